/*
 * Edits one component row of a freight payment and supplies the checks that row must pass before
 * it is posted. Showing the window reloads the types, binds the inherited MainTable to the
 * controls and applies the type rule. The checks use only the dataset they are given, so they need
 * no open window.
 */
#include "invoicing/freight/U_Faturamento_Detalhe_RomaneioCompPagFrete.h"

#include "platform/core/Text.h"

TF_Faturamento_Detalhe_RomaneioCompPagFrete* F_Faturamento_Detalhe_RomaneioCompPagFrete = nullptr;

TF_Faturamento_Detalhe_RomaneioCompPagFrete::TF_Faturamento_Detalhe_RomaneioCompPagFrete(ui::Component* AOwner)
    : TF_DetailGrid5(AOwner) {
    CriaComponentes(this);
    FormCreate(this);
    FirstTabField = DBLK_Tipo;
}

void TF_Faturamento_Detalhe_RomaneioCompPagFrete::FormShow(ui::Component* Sender) {
    Q_Tipo->Close();
    Q_Tipo->Open();
    DS_Componente->SetDataSet(MainTable);
    // Called by hand so that DBEDescricao matches the loaded row before the type list is touched.
    DBLK_TipoCloseUp(DBLK_Tipo);
    TF_DetailGrid5::FormShow(Sender);
}

// Only "Outros" (99) is described; any other type loses its description.
void TF_Faturamento_Detalhe_RomaneioCompPagFrete::DBLK_TipoCloseUp(ui::Component*) {
    if (!MainTable) return;  // opened with no component to edit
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
    // A description of blanks counts as missing, because the text is trimmed first.
    if (c->FieldByName("TIPO_COMPONENTE")->AsString() == "99" &&
        core::Trim(c->FieldByName("DESCRICAO")->AsString()).empty())
        return "É necessário informar a Descrição. Por favor, verifique!";
    return "";
}
