#pragma once
// TF_Nota_Entrada_Detalhe_Custo_Novo ("Detalhes Distribuição Financeira"): the editor of one
// row of a purchase invoice's financial distribution. In classic mode the row names a
// commitment, a cost object allowed for it and the account the commitment proposes; under
// the unified chart ("plano_contas_unificado" 1) the commitment is the account itself and the
// account's settings require, force or forbid the cost object. The window is made once by
// the distribution page and reused, so its fields carry over from one row to the next.
#include <cstdint>
#include <string>

#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Custo_Novo.form.h"
#include "shell/Variant.h"
#include "shell/forms/C_DetailGrid2.h"

class TF_Nota_Entrada_Detalhe_Custo_Novo : public TF_DetailGrid2,
                                           public TF_Nota_Entrada_Detalhe_Custo_Novo_Componentes {
    friend struct TF_Nota_Entrada_Detalhe_Custo_Novo_Componentes;

public:
    // `cabecalho`: the invoice header; `totais`: the distribution's totals.
    TF_Nota_Entrada_Detalhe_Custo_Novo(ui::Component* AOwner, db::Query* cabecalho, db::DataSource* totais);
    const char* ClassName() const override { return "TF_Nota_Entrada_Detalhe_Custo_Novo"; }
    // Over an invoice's empty distribution and no header, for the whole-tree test.
    static TF_Nota_Entrada_Detalhe_Custo_Novo* Exemplo(ui::Component* AOwner);

    int plano_contas_unificado = 0;
    // Set at the first show; until then the exits check nothing.
    bool vchecaFormShow = false;
    // The commitment when the row was shown or its edit entered, and when it was left.
    double old_conta = 0, new_conta = 0;
    // The invoice's referenced-account rule (see the distribution page).
    int referenciada = 0;
    // The account data of the row's commitment, for the invoice's company.
    db::Query* Q_ContaContabil = nullptr;

    void verifica_conta_contabil(const Variant& codigo_empenho);
    void FormShow(ui::Component* Sender);
    void DBEdit2Enter(ui::Component* Sender);
    void DBEdit2Exit(ui::Component* Sender);
    void DBEdit1Exit(ui::Component* Sender);
    void DBEdit3Exit(ui::Component* Sender);
    // F3 in the commitment, cost-object or account edit: its search, when enabled.
    void EditKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void b_empenhoClick(ui::Component* Sender);
    void b_ObjetoCustoClick(ui::Component* Sender);
    void b_ContaContabilClick(ui::Component* Sender);

private:
    db::Query* cabecalho_;
    std::string Situacao() const;
    std::int64_t Empresa() const;
    std::int64_t Nota() const;
    db::Field* Linha(const char* nome) const { return MainTable->FieldByName(nome); }
    Variant Empenho() const {
        const db::Field* f = Linha("CODIGO_EMPENHO");
        return Variant::FromValue(f->Value(), f->DataType());
    }
    bool MudandoConta() const;
    void TravaObjeto(bool livre);
    void PropoeConta();
};
