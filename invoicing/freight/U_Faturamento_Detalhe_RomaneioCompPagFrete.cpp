#include "invoicing/freight/U_Faturamento_Detalhe_RomaneioCompPagFrete.h"

#include <memory>

#include "platform/core/Text.h"
#include "platform/ui/Make.h"
#include "shell/GlobalSessao.h"

using ui::Make;

TF_Faturamento_Detalhe_RomaneioCompPagFrete* F_Faturamento_Detalhe_RomaneioCompPagFrete = nullptr;

TF_Faturamento_Detalhe_RomaneioCompPagFrete::TF_Faturamento_Detalhe_RomaneioCompPagFrete(ui::Component* AOwner)
    : TF_DetailGrid5(AOwner) {
    SetName("F_Faturamento_Detalhe_RomaneioCompPagFrete");
    SetCaption("Detalhes Componentes do Pagamento do Frete");
    SetBounds(0, 0, 460, 200);
    Q_Tipo = NovaQuery(this, "Q_Tipo",
                       {"SELECT /*PRG#4407*/ CODIGO, DESCRICAO, CODIGO || ' - ' || DESCRICAO DESCRITIVO",
                        "  FROM KORVA_FIS.V_TIPO_COMPONENTE_FRETE", " ORDER BY CODIGO"});
    DS_Tipo = NovaFonte(this, "DS_Tipo", Q_Tipo);
    DS_Componente = NovaFonte(this, "DS_Componente", nullptr);
    Make<ui::Label>(this, "lblTipo", this, "Tipo", {12, 40, 120, 15});
    DBLK_Tipo = Make<ui::DBLookupComboBox>(this, "DBLK_Tipo", this, {140, 36, 300, 23});
    DBLK_Tipo->SetListSource(DS_Tipo);
    DBLK_Tipo->SetKeyField("CODIGO");
    DBLK_Tipo->SetListField("DESCRITIVO");
    DBLK_Tipo->SetDataSource(DS_Componente);
    DBLK_Tipo->SetDataField("TIPO_COMPONENTE");
    Make<ui::Label>(this, "lblValor", this, "Valor Componente", {12, 70, 120, 15});
    DBEValor = Make<ui::DBEdit>(this, "DBEValor", this, {140, 66, 120, 23});
    DBEValor->SetDataSource(DS_Componente);
    DBEValor->SetDataField("VALOR_COMPONENTE");
    Make<ui::Label>(this, "lblDescricao", this, "Descrição", {12, 100, 120, 15});
    DBEDescricao = Make<ui::DBEdit>(this, "DBEDescricao", this, {140, 96, 300, 23});
    DBEDescricao->SetDataSource(DS_Componente);
    DBEDescricao->SetDataField("DESCRICAO");
    DBEDescricao->SetEnabled(false);
    OnShow = [this](ui::Component* s) { FormShow(s); };
    DBLK_Tipo->OnCloseUp = [this](ui::Component* s) { DBLK_TipoCloseUp(s); };
    FormCreate(this);
    FirstTabField = DBLK_Tipo;
}

void TF_Faturamento_Detalhe_RomaneioCompPagFrete::FormShow(ui::Component* Sender) {
    Q_Tipo->Close();
    Q_Tipo->Open();
    DS_Componente->SetDataSet(MainTable);
    DBLK_TipoCloseUp(DBLK_Tipo);
    TF_DetailGrid5::FormShow(Sender);
}

// Only "Outros" (99) is described; any other type loses its description.
void TF_Faturamento_Detalhe_RomaneioCompPagFrete::DBLK_TipoCloseUp(ui::Component*) {
    const bool outros = MainTable->FieldByName("TIPO_COMPONENTE")->AsString() == "99";
    DBEDescricao->SetEnabled(outros);
    db::Field* descricao = MainTable->FieldByName("DESCRICAO");
    if (!outros && !descricao->IsNull() && MainTable->Editing()) descricao->Clear();
}

std::string ConfereComponentePagFrete(db::DataSet* c) {
    if (core::Trim(c->FieldByName("TIPO_COMPONENTE")->AsString()).empty())
        return "É necessário informar o Tipo do Componente. Por favor, verifique!";
    if (c->FieldByName("VALOR_COMPONENTE")->IsNull())
        return "É necessário informar o Valor do Componente. Por favor, verifique!";
    if (c->FieldByName("TIPO_COMPONENTE")->AsString() == "99" &&
        core::Trim(c->FieldByName("DESCRICAO")->AsString()).empty())
        return "É necessário informar a Descrição. Por favor, verifique!";
    return "";
}
