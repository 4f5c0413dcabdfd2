#pragma once
// TF_Titulo_Pagar_Vencimentos_Notas_Entrada ("Vencimentos da Nota de Entrada"): the titles
// and due dates of one purchase invoice, read only. The editor's "&Vencimentos" creates it for
// the invoice of the tab's current row, shows it modally and releases it.
#include <cstdint>

#include "payables/U_Titulo_Pagar_Vencimentos_Notas_Entrada.form.h"
#include "shell/forms/C_Form5.h"

class TF_Titulo_Pagar_Vencimentos_Notas_Entrada : public TF_Single_Form5,
                                                  public TF_Titulo_Pagar_Vencimentos_Notas_Entrada_Componentes {
    friend struct TF_Titulo_Pagar_Vencimentos_Notas_Entrada_Componentes;

public:
    explicit TF_Titulo_Pagar_Vencimentos_Notas_Entrada(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Titulo_Pagar_Vencimentos_Notas_Entrada"; }
    static TF_Titulo_Pagar_Vencimentos_Notas_Entrada* Exemplo(ui::Component* AOwner) {
        return new TF_Titulo_Pagar_Vencimentos_Notas_Entrada(AOwner);
    }

    std::int64_t pb_Sequencial_Nota_Entrada = 0;  // the invoice, set before the show

    void FormShow(ui::Component* Sender);
    void Q_VencimentosNotaEntradaBeforeOpen(db::DataSet* DataSet);
    void Q_VencimentosNotaEntradaAfterOpen(db::DataSet* DataSet);
};
