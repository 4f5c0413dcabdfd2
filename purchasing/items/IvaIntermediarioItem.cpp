// The item form's IVA page edits (the ICMS columns under the IVA's captions), the digits-only
// ICMS situation, the import intermediary with its way of transport, the clearance state
// and the exporter.
#include <string>

#include "platform/db/Field.h"
#include "purchasing/ValoresCampo.h"
#include "purchasing/items/IvaIntermediarioItem.sql.h"
#include "purchasing/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

namespace {

constexpr ui::Word kTeclaF3Iva = 114;

std::string TextoPesquisaIva(const std::vector<std::string>& linhas) {
    std::string t;
    for (const std::string& l : linhas) t += l + "\n";
    return t;
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Item_Novo::B_RubroClick(ui::Component*) {
    if (DBEditRubro->Showing() && DBEditRubro->CanFocus()) DBEditRubro->SetFocus();
    const Variant v =
        PesquisaGlobal2().Open(TextoPesquisaIva(IvaIntermediarioItem_sql::PesquisaRubro), 2, 1, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty() || !ItemEmEdicao()) return;
    Item("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(v.AsString());
    DBEditRubroExit(DBEditRubro);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditRubroKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == kTeclaF3Iva && B_Rubro->Enabled()) B_RubroClick(B_Rubro);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditBaseIVAExit(ui::Component*) {
    if (!ItemEmEdicao()) return;
    base_New = compras::NumeroDoCampo(Item("BASE_CALCULO_ICMS"));
    if (base_New != base_Old) {
        Atualiza a;
        a.valor = true;
        Recalcula(a);
        Item("TRIBUTACAO_ALTERADA_MANUAL")->SetAsFloat(1);
    } else {
        Recalcula({});
    }
    base_Old = base_New;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditAliquotaIVAExit(ui::Component* Sender) {
    if (!ItemEmEdicao()) return;
    Valor_Unitario(Sender);
    aliq_New = compras::NumeroDoCampo(Item("ICMS"));
    Atualiza a;
    a.valor = a.base = aliq_New != aliq_Old;
    Recalcula(a);
    aliq_Old = aliq_New;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditImpostoIVAExit(ui::Component*) {
    if (!ItemEmEdicao()) return;
    valor_icms_new = compras::NumeroDoCampo(Item("VALOR_ICMS_NFE"));
    if (valor_icms_new != valor_icms_old) Item("TRIBUTACAO_ALTERADA_MANUAL")->SetAsFloat(1);
    valor_icms_old = valor_icms_new;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit20KeyPress(ui::Component*, ui::Char& Key) {
    if ((Key < '0' || Key > '9') && Key != 8) Key = 0;
}

// ---------------------------------------------------------------------------------------
// The ICMS of the supplier's document printed in the fiscal books' remark.

void TF_Nota_Entrada_Detalhe_Item_Novo::AbreCamposObsLivros(bool habilita) {
    for (ui::DBEdit* e : {DBEditObsAliq, DBEditCSTOBS, DBEditObsAliqRed, DBEditObsBase, DBEditObsValor}) {
        e->SetEnabled(habilita);
        e->SetColor(habilita ? ui::clWindow : ui::clMenu);
    }
    b_cst_obsicms->SetEnabled(habilita);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::MostraObsLivros() {
    const bool marcado = MainTable && MainTable->Active() && !Item("IMPRIME_OBS_LIVROS")->IsNull() &&
                         Item("IMPRIME_OBS_LIVROS")->AsInteger() == 1;
    AbreCamposObsLivros(marcado);
    DBText20ObsCst->SetCaption(marcado ? DescricaoCstObs() : std::string());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaObsLivrosICMS(bool habilita) {
    AbreCamposObsLivros(habilita);
    if (habilita) return;
    DBText20ObsCst->SetCaption("");
    if (!ItemEmEdicao()) return;
    // Written only where they differ, so a clean item is not marked changed.
    for (const char* campo : {"IMPRIME_OBS_ALIQUOTA_ICMS", "IMPRIME_OBS_VALOR_ICMS", "IMPRIME_OBS_BASE_CALCULO_ICMS",
                              "IMPRIME_OBS_ALIQUOTA_REDUCAO", "IMPRIME_OBS_LIVROS"})
        if (db::Field* f = Item(campo); f->IsNull() || f->AsFloat() != 0) f->SetAsInteger(0);
    if (!Item("IMPRIME_OBS_CST_ICMS_NOTA")->IsNull()) Item("IMPRIME_OBS_CST_ICMS_NOTA")->Clear();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::dbCheckImprimeObsLivrosClick(ui::Component*) {
    if (Visible()) HabilitaObsLivrosICMS(dbCheckImprimeObsLivros->Checked());
}

std::string TF_Nota_Entrada_Detalhe_Item_Novo::DescricaoCstObs() {
    if (!MainTable || !MainTable->Active()) return {};
    const std::string codigo = Item("IMPRIME_OBS_CST_ICMS_NOTA")->AsString();
    if (codigo.empty()) return {};
    auto q = NovaQuery(IvaIntermediarioItem_sql::Q_DescricaoCstObs);
    q->ParamByName("codigo")->SetDataType(db::FieldType::String);
    q->ParamByName("codigo")->SetAsString(codigo);
    q->Open();
    return q->IsEmpty() ? std::string() : q->Fields(0)->AsString();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditCSTOBSExit(ui::Component*) {
    DBText20ObsCst->SetCaption(DescricaoCstObs());
    if (Item("IMPRIME_OBS_CST_ICMS_NOTA")->AsString().empty()) core::Abort();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_cst_obsicmsClick(ui::Component*) {
    if (DBEditCSTOBS->Showing() && DBEditCSTOBS->CanFocus()) DBEditCSTOBS->SetFocus();
    const Variant v =
        PesquisaGlobal2().Open(TextoPesquisaIva(IvaIntermediarioItem_sql::PesquisaRubro), 2, 1, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty() || !ItemEmEdicao()) return;
    Item("IMPRIME_OBS_CST_ICMS_NOTA")->SetAsString(v.AsString());
    DBEditCSTOBSExit(DBEditCSTOBS);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditCSTOBSKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    // As the form has it: the search follows the CFOP's button, open while the item can be edited.
    if (Key == kTeclaF3Iva && b_cfop->Enabled()) b_cst_obsicmsClick(b_cst_obsicms);
}

// ---------------------------------------------------------------------------------------
// The import intermediary.

void TF_Nota_Entrada_Detalhe_Item_Novo::MostraIntermediador(bool visivel) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{lbIntermediador, DBIntermediador, b_Intermediador,
                                                             DBTxtIntermediador})
        c->SetVisible(visivel);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::rgTipoIntermediadorClick(ui::Component*) {
    const int escolha = rgTipoIntermediador->ItemIndex();
    const bool intermediado = escolha == 1 || escolha == 2;
    MostraIntermediador(intermediado);
    if (intermediado || !ItemEmEdicao()) return;
    if (db::Field* nome = MainTable->FindField("NOME_INTERMEDIADOR"); nome && !nome->ReadOnly()) nome->Clear();
    if (!Item("IMPORT_ID_ENTIDADE_INTER")->IsNull()) Item("IMPORT_ID_ENTIDADE_INTER")->Clear();
    DBTxtIntermediador->SetCaption("");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::rgViaTransporteIntermediadorClick(ui::Component*) {
    const bool maritima = rgViaTransporteIntermediador->ItemIndex() == 0;
    DBEValorAdicionalRenovacao->SetVisible(maritima);
    lbValorAdicionalRenovacao->SetVisible(maritima);
    if (!maritima && ItemEmEdicao() && compras::NumeroDoCampo(Item("IMPORT_VALOR_ADICIONAL_RENOV")) != 0)
        Item("IMPORT_VALOR_ADICIONAL_RENOV")->SetAsFloat(0);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBIntermediadorExit(ui::Component*) {
    if (!ItemEmEdicao()) return;
    auto q = NovaQuery(IvaIntermediarioItem_sql::Q_Intermediador);
    q->ParamByName("id_entidade")->SetDataType(db::FieldType::String);
    q->ParamByName("id_entidade")->SetAsString(Item("IMPORT_ID_ENTIDADE_INTER")->AsString());
    q->Open();
    db::Field* nome = MainTable->FindField("NOME_INTERMEDIADOR");
    if (nome && nome->ReadOnly()) nome = nullptr;
    if (q->IsEmpty()) {
        if (nome) nome->Clear();
        if (!Item("IMPORT_ID_ENTIDADE_INTER")->IsNull()) Item("IMPORT_ID_ENTIDADE_INTER")->Clear();
        DBTxtIntermediador->SetCaption("");
        return;
    }
    if (nome) nome->SetAsString(q->FieldByName("NOME")->AsString());
    Item("IMPORT_ID_ENTIDADE_INTER")->SetAsInteger(q->FieldByName("ID_ENTIDADE")->AsInteger());
    DBTxtIntermediador->SetCaption(q->FieldByName("NOME")->AsString());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_IntermediadorClick(ui::Component*) {
    if (DBIntermediador->Showing() && DBIntermediador->CanFocus()) DBIntermediador->SetFocus();
    const Variant v = PesquisaGlobal2().Open(TextoPesquisaIva(IvaIntermediarioItem_sql::PesquisaIntermediador), 1, 2, 1,
                                             pgWordSearch);
    if (v.IsNull() || v.IsEmpty() || !ItemEmEdicao()) return;
    Item("IMPORT_ID_ENTIDADE_INTER")->SetAsString(v.AsString());
    DBIntermediadorExit(DBIntermediador);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBIntermediadorKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == kTeclaF3Iva && b_Intermediador->Enabled()) b_IntermediadorClick(b_Intermediador);
}

// ---------------------------------------------------------------------------------------
// The clearance state and the exporter.

void TF_Nota_Entrada_Detalhe_Item_Novo::B_UF_DesembaracaoClick(ui::Component*) {
    if (DBEdit66->Showing() && DBEdit66->CanFocus()) DBEdit66->SetFocus();
    const Variant v = PesquisaGlobal2().Open(TextoPesquisaIva(IvaIntermediarioItem_sql::PesquisaUFDesembaraco), 1, 1, 1,
                                             pgWordSearch);
    if (v.IsNull() || v.IsEmpty() || !ItemEmEdicao()) return;
    Item("UF_DESEMBARACO")->SetAsString(v.AsString());
    DBEdit66Exit(DBEdit66);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit66Exit(ui::Component*) {
    txtUFDesembaraco->SetCaption("");
    if (!MainTable || !MainTable->Active() || Item("UF_DESEMBARACO")->IsNull()) return;
    auto q = NovaQuery(IvaIntermediarioItem_sql::Q_UFDesembaraco);
    q->ParamByName("uf")->SetDataType(db::FieldType::String);
    q->ParamByName("uf")->SetAsString(Item("UF_DESEMBARACO")->AsString());
    q->Open();
    if (!q->IsEmpty()) txtUFDesembaraco->SetCaption(q->Fields(0)->AsString());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit66KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == kTeclaF3Iva && B_UF_Desembaracao->Enabled()) B_UF_DesembaracaoClick(B_UF_Desembaracao);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::B_exportadorClick(ui::Component*) {
    if (DBEdtExportador->Showing() && DBEdtExportador->CanFocus()) DBEdtExportador->SetFocus();
    const Variant v =
        PesquisaGlobal2().Open(TextoPesquisaIva(IvaIntermediarioItem_sql::PesquisaExportador), 1, 2, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty() || !ItemEmEdicao()) return;
    Item("CODIGO_FORNECEDOR_EXPORTADOR")->SetAsString(v.AsString());
    DBEdtExportadorExit(DBEdtExportador);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdtExportadorExit(ui::Component*) {
    if (!ItemEmEdicao()) return;
    auto q = NovaQuery(IvaIntermediarioItem_sql::Q_Exportador);
    {
        db::Field* f = Item("CODIGO_FORNECEDOR_EXPORTADOR");
        q->ParamByName("codigo_fornecedor")->SetAsInteger(f && !f->IsNull() ? f->AsInteger() : 0);
    }
    q->Open();
    // The typed code stays even when it is no active supplier's.
    if (q->IsEmpty() || Item("CODIGO_FORNECEDOR_EXPORTADOR")->IsNull()) {
        if (!Item("ID_ENTIDADE_EXPORTADOR")->IsNull()) Item("ID_ENTIDADE_EXPORTADOR")->Clear();
        txtExportador->SetCaption("");
        return;
    }
    Item("ID_ENTIDADE_EXPORTADOR")->SetAsInteger(q->FieldByName("ID_ENTIDADE")->AsInteger());
    txtExportador->SetCaption(q->FieldByName("RAZAO_SOCIAL")->AsString());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdtExportadorKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == kTeclaF3Iva && B_exportador->Enabled()) B_exportadorClick(B_exportador);
}

// What the stored item names: the intermediary, the exporter and the clearance state, shown
// when the form opens (their edits' exits only run when the clerk leaves them).
void TF_Nota_Entrada_Detalhe_Item_Novo::MostraNomesImportacao() {
    DBTxtIntermediador->SetCaption("");
    txtExportador->SetCaption("");
    if (!MainTable || !MainTable->Active()) return;
    if (db::Field* id = Item("IMPORT_ID_ENTIDADE_INTER"); !id->IsNull()) {
        auto q = NovaQuery(IvaIntermediarioItem_sql::Q_Intermediador);
        q->ParamByName("id_entidade")->SetDataType(db::FieldType::String);
        q->ParamByName("id_entidade")->SetAsString(id->AsString());
        q->Open();
        if (!q->IsEmpty()) DBTxtIntermediador->SetCaption(q->FieldByName("NOME")->AsString());
    }
    if (db::Field* id = Item("ID_ENTIDADE_EXPORTADOR"); !id->IsNull()) {
        auto q = NovaQuery(IvaIntermediarioItem_sql::Q_NomeExportador);
        q->ParamByName("id_entidade")->SetDataType(db::FieldType::Integer);
        q->ParamByName("id_entidade")->SetAsInteger(id->AsInteger());
        q->Open();
        if (!q->IsEmpty()) txtExportador->SetCaption(q->FieldByName("RAZAO_SOCIAL")->AsString());
    }
    DBEdit66Exit(DBEdit66);
}
