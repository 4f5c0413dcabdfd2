// The item form's import and remark controls (IvaIntermediarioItem.h): the IVA situation's
// search, the remark's ICMS, the import intermediary with its way of transport, the clearance
// state and the exporter.
#include "purchasing/items/IvaIntermediarioItem.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "purchasing/ValoresCampo.h"
#include "purchasing/items/IvaIntermediarioItem.sql.h"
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

TIvaIntermediarioItem::TIvaIntermediarioItem(TContextoIvaIntermediarioItem contexto) : c_(std::move(contexto)) {}

db::Field* TIvaIntermediarioItem::Item(const char* nome) const { return MainTable()->FieldByName(nome); }

void TIvaIntermediarioItem::B_RubroClick(ui::Component*) {
    if (c_.DBEditRubro->Showing() && c_.DBEditRubro->CanFocus()) c_.DBEditRubro->SetFocus();
    const Variant v =
        PesquisaGlobal2().Open(TextoPesquisaIva(IvaIntermediarioItem_sql::PesquisaRubro), 2, 1, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty() || !ItemEmEdicao()) return;
    Item("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(v.AsString());
    if (c_.saiRubro) c_.saiRubro();
}

void TIvaIntermediarioItem::DBEditRubroKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == kTeclaF3Iva && c_.B_Rubro->Enabled()) B_RubroClick(c_.B_Rubro);
}

// ---------------------------------------------------------------------------------------
// The ICMS of the supplier's document printed in the fiscal books' remark.

void TIvaIntermediarioItem::AbreCamposObsLivros(bool habilita) {
    for (ui::DBEdit* e : {c_.DBEditObsAliq, c_.DBEditCSTOBS, c_.DBEditObsAliqRed, c_.DBEditObsBase, c_.DBEditObsValor}) {
        e->SetEnabled(habilita);
        e->SetColor(habilita ? ui::clWindow : ui::clMenu);
    }
    c_.b_cst_obsicms->SetEnabled(habilita);
}

void TIvaIntermediarioItem::MostraObsLivros() {
    const bool marcado = MainTable() && MainTable()->Active() && !Item("IMPRIME_OBS_LIVROS")->IsNull() &&
                         Item("IMPRIME_OBS_LIVROS")->AsInteger() == 1;
    AbreCamposObsLivros(marcado);
    c_.DBText20ObsCst->SetCaption(marcado ? DescricaoCstObs() : std::string());
}

void TIvaIntermediarioItem::HabilitaObsLivrosICMS(bool habilita) {
    AbreCamposObsLivros(habilita);
    if (habilita) return;
    c_.DBText20ObsCst->SetCaption("");
    if (!ItemEmEdicao()) return;
    // Written only where they differ, so a clean item is not marked changed.
    for (const char* campo : {"IMPRIME_OBS_ALIQUOTA_ICMS", "IMPRIME_OBS_VALOR_ICMS", "IMPRIME_OBS_BASE_CALCULO_ICMS",
                              "IMPRIME_OBS_ALIQUOTA_REDUCAO", "IMPRIME_OBS_LIVROS"})
        if (db::Field* f = Item(campo); f->IsNull() || f->AsFloat() != 0) f->SetAsInteger(0);
    if (!Item("IMPRIME_OBS_CST_ICMS_NOTA")->IsNull()) Item("IMPRIME_OBS_CST_ICMS_NOTA")->Clear();
}

void TIvaIntermediarioItem::dbCheckImprimeObsLivrosClick(ui::Component*) {
    if (c_.formVisivel && c_.formVisivel()) HabilitaObsLivrosICMS(c_.dbCheckImprimeObsLivros->Checked());
}

std::string TIvaIntermediarioItem::DescricaoCstObs() {
    if (!MainTable() || !MainTable()->Active()) return {};
    const std::string codigo = Item("IMPRIME_OBS_CST_ICMS_NOTA")->AsString();
    if (codigo.empty()) return {};
    auto q = NovaQuery(IvaIntermediarioItem_sql::Q_DescricaoCstObs);
    q->ParamByName("codigo")->SetDataType(db::FieldType::String);
    q->ParamByName("codigo")->SetAsString(codigo);
    q->Open();
    return q->IsEmpty() ? std::string() : q->Fields(0)->AsString();
}

void TIvaIntermediarioItem::DBEditCSTOBSExit(ui::Component*) {
    c_.DBText20ObsCst->SetCaption(DescricaoCstObs());
    if (Item("IMPRIME_OBS_CST_ICMS_NOTA")->AsString().empty()) core::Abort();
}

void TIvaIntermediarioItem::b_cst_obsicmsClick(ui::Component*) {
    if (c_.DBEditCSTOBS->Showing() && c_.DBEditCSTOBS->CanFocus()) c_.DBEditCSTOBS->SetFocus();
    const Variant v =
        PesquisaGlobal2().Open(TextoPesquisaIva(IvaIntermediarioItem_sql::PesquisaRubro), 2, 1, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty() || !ItemEmEdicao()) return;
    Item("IMPRIME_OBS_CST_ICMS_NOTA")->SetAsString(v.AsString());
    DBEditCSTOBSExit(c_.DBEditCSTOBS);
}

void TIvaIntermediarioItem::DBEditCSTOBSKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    // As the form has it: the search follows the CFOP's button, open while the item can be edited.
    if (Key == kTeclaF3Iva && c_.b_cfop->Enabled()) b_cst_obsicmsClick(c_.b_cst_obsicms);
}

// ---------------------------------------------------------------------------------------
// The import intermediary.

void TIvaIntermediarioItem::MostraIntermediador(bool visivel) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{c_.lbIntermediador, c_.DBIntermediador, c_.b_Intermediador,
                                                             c_.DBTxtIntermediador})
        c->SetVisible(visivel);
}

void TIvaIntermediarioItem::rgTipoIntermediadorClick(ui::Component*) {
    const int escolha = c_.rgTipoIntermediador->ItemIndex();
    const bool intermediado = escolha == 1 || escolha == 2;
    MostraIntermediador(intermediado);
    if (intermediado || !ItemEmEdicao()) return;
    if (db::Field* nome = MainTable()->FindField("NOME_INTERMEDIADOR"); nome && !nome->ReadOnly()) nome->Clear();
    if (!Item("IMPORT_ID_ENTIDADE_INTER")->IsNull()) Item("IMPORT_ID_ENTIDADE_INTER")->Clear();
    c_.DBTxtIntermediador->SetCaption("");
}

void TIvaIntermediarioItem::rgViaTransporteIntermediadorClick(ui::Component*) {
    const bool maritima = c_.rgViaTransporteIntermediador->ItemIndex() == 0;
    c_.DBEValorAdicionalRenovacao->SetVisible(maritima);
    c_.lbValorAdicionalRenovacao->SetVisible(maritima);
    if (!maritima && ItemEmEdicao() && compras::NumeroDoCampo(Item("IMPORT_VALOR_ADICIONAL_RENOV")) != 0)
        Item("IMPORT_VALOR_ADICIONAL_RENOV")->SetAsFloat(0);
}

void TIvaIntermediarioItem::DBIntermediadorExit(ui::Component*) {
    if (!ItemEmEdicao()) return;
    auto q = NovaQuery(IvaIntermediarioItem_sql::Q_Intermediador);
    q->ParamByName("id_entidade")->SetDataType(db::FieldType::String);
    q->ParamByName("id_entidade")->SetAsString(Item("IMPORT_ID_ENTIDADE_INTER")->AsString());
    q->Open();
    db::Field* nome = MainTable()->FindField("NOME_INTERMEDIADOR");
    if (nome && nome->ReadOnly()) nome = nullptr;
    if (q->IsEmpty()) {
        if (nome) nome->Clear();
        if (!Item("IMPORT_ID_ENTIDADE_INTER")->IsNull()) Item("IMPORT_ID_ENTIDADE_INTER")->Clear();
        c_.DBTxtIntermediador->SetCaption("");
        return;
    }
    if (nome) nome->SetAsString(q->FieldByName("NOME")->AsString());
    Item("IMPORT_ID_ENTIDADE_INTER")->SetAsInteger(q->FieldByName("ID_ENTIDADE")->AsInteger());
    c_.DBTxtIntermediador->SetCaption(q->FieldByName("NOME")->AsString());
}

void TIvaIntermediarioItem::b_IntermediadorClick(ui::Component*) {
    if (c_.DBIntermediador->Showing() && c_.DBIntermediador->CanFocus()) c_.DBIntermediador->SetFocus();
    const Variant v = PesquisaGlobal2().Open(TextoPesquisaIva(IvaIntermediarioItem_sql::PesquisaIntermediador), 1, 2, 1,
                                             pgWordSearch);
    if (v.IsNull() || v.IsEmpty() || !ItemEmEdicao()) return;
    Item("IMPORT_ID_ENTIDADE_INTER")->SetAsString(v.AsString());
    DBIntermediadorExit(c_.DBIntermediador);
}

void TIvaIntermediarioItem::DBIntermediadorKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == kTeclaF3Iva && c_.b_Intermediador->Enabled()) b_IntermediadorClick(c_.b_Intermediador);
}

// ---------------------------------------------------------------------------------------
// The clearance state and the exporter.

void TIvaIntermediarioItem::B_UF_DesembaracaoClick(ui::Component*) {
    if (c_.DBEdit66->Showing() && c_.DBEdit66->CanFocus()) c_.DBEdit66->SetFocus();
    const Variant v = PesquisaGlobal2().Open(TextoPesquisaIva(IvaIntermediarioItem_sql::PesquisaUFDesembaraco), 1, 1, 1,
                                             pgWordSearch);
    if (v.IsNull() || v.IsEmpty() || !ItemEmEdicao()) return;
    Item("UF_DESEMBARACO")->SetAsString(v.AsString());
    DBEdit66Exit(c_.DBEdit66);
}

void TIvaIntermediarioItem::DBEdit66Exit(ui::Component*) {
    c_.txtUFDesembaraco->SetCaption("");
    if (!MainTable() || !MainTable()->Active() || Item("UF_DESEMBARACO")->IsNull()) return;
    auto q = NovaQuery(IvaIntermediarioItem_sql::Q_UFDesembaraco);
    q->ParamByName("uf")->SetDataType(db::FieldType::String);
    q->ParamByName("uf")->SetAsString(Item("UF_DESEMBARACO")->AsString());
    q->Open();
    if (!q->IsEmpty()) c_.txtUFDesembaraco->SetCaption(q->Fields(0)->AsString());
}

void TIvaIntermediarioItem::DBEdit66KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == kTeclaF3Iva && c_.B_UF_Desembaracao->Enabled()) B_UF_DesembaracaoClick(c_.B_UF_Desembaracao);
}

void TIvaIntermediarioItem::B_exportadorClick(ui::Component*) {
    if (c_.DBEdtExportador->Showing() && c_.DBEdtExportador->CanFocus()) c_.DBEdtExportador->SetFocus();
    const Variant v =
        PesquisaGlobal2().Open(TextoPesquisaIva(IvaIntermediarioItem_sql::PesquisaExportador), 1, 2, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty() || !ItemEmEdicao()) return;
    Item("CODIGO_FORNECEDOR_EXPORTADOR")->SetAsString(v.AsString());
    DBEdtExportadorExit(c_.DBEdtExportador);
}

void TIvaIntermediarioItem::DBEdtExportadorExit(ui::Component*) {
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
        c_.txtExportador->SetCaption("");
        return;
    }
    Item("ID_ENTIDADE_EXPORTADOR")->SetAsInteger(q->FieldByName("ID_ENTIDADE")->AsInteger());
    c_.txtExportador->SetCaption(q->FieldByName("RAZAO_SOCIAL")->AsString());
}

void TIvaIntermediarioItem::DBEdtExportadorKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == kTeclaF3Iva && c_.B_exportador->Enabled()) B_exportadorClick(c_.B_exportador);
}

// What the stored item names: the intermediary, the exporter and the clearance state, shown
// when the form opens (their edits' exits only run when the clerk leaves them).
void TIvaIntermediarioItem::MostraNomesImportacao() {
    c_.DBTxtIntermediador->SetCaption("");
    c_.txtExportador->SetCaption("");
    if (!MainTable() || !MainTable()->Active()) return;
    if (db::Field* id = Item("IMPORT_ID_ENTIDADE_INTER"); !id->IsNull()) {
        auto q = NovaQuery(IvaIntermediarioItem_sql::Q_Intermediador);
        q->ParamByName("id_entidade")->SetDataType(db::FieldType::String);
        q->ParamByName("id_entidade")->SetAsString(id->AsString());
        q->Open();
        if (!q->IsEmpty()) c_.DBTxtIntermediador->SetCaption(q->FieldByName("NOME")->AsString());
    }
    if (db::Field* id = Item("ID_ENTIDADE_EXPORTADOR"); !id->IsNull()) {
        auto q = NovaQuery(IvaIntermediarioItem_sql::Q_NomeExportador);
        q->ParamByName("id_entidade")->SetDataType(db::FieldType::Integer);
        q->ParamByName("id_entidade")->SetAsInteger(id->AsInteger());
        q->Open();
        if (!q->IsEmpty()) c_.txtExportador->SetCaption(q->FieldByName("RAZAO_SOCIAL")->AsString());
    }
    DBEdit66Exit(c_.DBEdit66);
}
