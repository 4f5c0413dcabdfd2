#pragma once
// TF_Titulo_Pagar_Detalhe_Custo ("Distribuição Financeira"): one cost allocation line of the
// title editor's line query, with what is distributed and left to distribute. The editor
// creates it with itself and hands it its line and totals queries; the line's save rules
// run at the post of the editor's query (CustoTitulo.h).
#include "payables/U_Titulo_Pagar_Detalhe_Custo.form.h"
#include "shell/forms/C_DetailGrid2.h"

class TF_Titulo_Pagar_Detalhe_Custo : public TF_DetailGrid2, public TF_Titulo_Pagar_Detalhe_Custo_Componentes {
    friend struct TF_Titulo_Pagar_Detalhe_Custo_Componentes;

public:
    TF_Titulo_Pagar_Detalhe_Custo(ui::Component* AOwner, db::Query* linhas, db::Query* totais);
    const char* ClassName() const override { return "TF_Titulo_Pagar_Detalhe_Custo"; }
    static TF_Titulo_Pagar_Detalhe_Custo* Exemplo(ui::Component* AOwner);

    bool somenteLeitura = false;  // the title's purchase invoice is closed
    bool devolucao = false;       // returns mode: the save joins the wizard's transaction
    double valorTitulo = 0;       // shown as "A Distribuir" while nothing is stored

    void FormShow(ui::Component* Sender);
    void B_GravaClick(ui::Component* Sender);

private:
    db::Query* totais_;
};
