#pragma once
// TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada ("Titulo Pagar Detalhe Anexos Nota Entrada"):
// the attachments of one purchase invoice and of its titles, read only. The editor's
// " &Anexos" creates it for the tab's current invoice and shows it only when it has rows; a
// click on "Arquivo" opens the file as the title's own attachments are opened (Anexos.h).
#include <cstdint>

#include "payables/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.form.h"
#include "shell/forms/C_Form.h"

class TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada : public TF_Single_Form,
                                                    public TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada_Componentes {
    friend struct TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada_Componentes;

public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada"; }
    static TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada* Exemplo(ui::Component* AOwner);

    // Opens the invoice's attachments; false when there are none.
    bool AbreNota(std::int64_t sequencialNotaEntrada);
    void cxGridAnexosDBTVCellClick(ui::Component* Sender, ui::GridColumn* Column);
};
