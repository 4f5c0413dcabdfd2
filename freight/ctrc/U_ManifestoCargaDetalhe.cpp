/*
 * Edits one cargo manifest and turns the invoice numbers noted on its freight bill into items. The
 * form writes through DS into the list's own data set, so the list must outlive it. A typed or
 * searched bill number goes through edFreteExit, which resolves it to the bill's id. Generating
 * items saves the manifest first, runs GeraItens in its own transaction and then reloads the grid.
 */
#include "freight/ctrc/U_ManifestoCargaDetalhe.h"

#include <sstream>

#include "freight/ctrc/FreteCtrc.h"
#include "freight/ctrc/U_ManifestoCarga.h"
#include "freight/ctrc/U_ManifestoCargaDetalhe.sql.h"
#include "platform/core/Format.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

TF_ManifestoCargaDetalhe* F_ManifestoCargaDetalhe = nullptr;

namespace manifesto_carga {

namespace sql = U_ManifestoCargaDetalhe_sql;

// An unknown number gives id 0 and empty notes, which b_GeraItensClick answers with its message.
TFreteManifesto ProcuraFrete(std::int64_t empresa, std::int64_t numeroCtrc) {
    auto q = NovaQuery(sql::ProcuraFrete);
    q->ParamByName("NUMERO_CTRC")->SetAsInteger(numeroCtrc);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    q->Open();
    if (q->IsEmpty()) return {};
    return {q->FieldByName("ID_FRETE_CTRC")->AsInteger(), q->FieldByName("NOTAS_MANIFESTO")->AsString()};
}

std::int64_t ProximoNumero() {
    auto q = NovaQuery(sql::ProximoNumero);
    q->Open();
    return q->FieldByName("NUMERO")->AsInteger();
}

// Loads the bill's invoice numbers into IN list 3, then adds the items with one statement. Notes
// of "1001, 1002,,12A" load 1001 and 1002. The result counts inserted rows, so it can be lower
// than the count of numbers loaded.
std::int64_t GeraItens(std::int64_t manifesto, std::int64_t frete) {
    const TFreteManifesto f = [&] {
        auto q = NovaQuery({"SELECT ID_FRETE_CTRC, NOTAS_MANIFESTO FROM KORVA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :F"});
        q->ParamByName("F")->SetAsInteger(frete);
        q->Open();
        return q->IsEmpty() ? TFreteManifesto{}
                            : TFreteManifesto{frete, q->FieldByName("NOTAS_MANIFESTO")->AsString()};
    }();
    std::int64_t feitos = 0;
    auto q = NovaQuery();
    // Borrows the database of q, so q must be declared first and outlive it.
    db::Transaction t(*q->Database());
    // Numbers left under key 3 by an earlier run would otherwise count for this bill too.
    LimpaClausulaIn(3);
    // The list's entries are numbers, bound one by one; anything else in it is skipped.
    std::stringstream lista(f.notas);
    std::string item;
    while (std::getline(lista, item, ',')) {
        item = core::Trim(item);
        // The digit test has to precede stoll, which would read "12A" as 12 instead of rejecting
        // it.
        if (item.empty() || item.find_first_not_of("0123456789") != std::string::npos) continue;
        InsereClausulaIn(3, Variant(static_cast<std::int64_t>(std::stoll(item))));
    }
    auto g = NovaQuery(sql::GeraItens);
    g->ParamByName("ID_FRETE_CTRC")->SetAsInteger(frete);
    g->ParamByName("ID_MANIFESTO_CARGA")->SetAsInteger(manifesto);
    g->ExecSQL();
    feitos = g->RowsAffected();
    // Emptied before the commit, so this run's numbers do not stay behind under key 3.
    LimpaClausulaIn(3);
    t.Commit();
    return feitos;
}

}  // namespace manifesto_carga

namespace {

// Windows virtual key codes: F1 is 112, so F3 is 112 + 2 and F8 is 112 + 7.
constexpr ui::Word kF3 = 114;
constexpr ui::Word kF8 = 119;

void Linhas(core::StringList& destino, const std::vector<std::string>& texto) {
    destino.Clear();
    for (const std::string& l : texto) destino.Add(l);
}

}  // namespace

TF_ManifestoCargaDetalhe::TF_ManifestoCargaDetalhe(ui::Component* AOwner, TF_ManifestoCarga* lista)
    : TF_DetailGrid2(AOwner), lista_(lista) {
    CriaComponentes(this);
    if (lista_) DS->SetDataSet(lista_->Q_ManifestoCarga);
    // Only the delete statement is loaded, because items are added by GeraItens and not through
    // Q_Itens.
    Linhas(Upd_Itens->DeleteSQL(), manifesto_carga::sql::Upd_Itens_DeleteSQL);
    Q_Itens->SetCachedUpdates(true);
}

TF_ManifestoCargaDetalhe* TF_ManifestoCargaDetalhe::Exemplo(ui::Component* AOwner) {
    return ui::CreateForm<TF_ManifestoCargaDetalhe>(AOwner, F_ManifestoCargaDetalhe, nullptr);
}

// Without an active manifest it binds 0 and still opens Q_Itens.
void TF_ManifestoCargaDetalhe::CarregaItens() {
    Q_Itens->Close();
    db::DataSet* m = DS->DataSet();
    Q_Itens->ParamByName("ID_MANIFESTO_CARGA")->SetAsInteger(
        m && m->Active() ? m->FieldByName("ID_MANIFESTO_CARGA")->AsInteger() : 0);
    Q_Itens->Open();
}

void TF_ManifestoCargaDetalhe::FormShow(ui::Component* Sender) {
    FirstTabField = edNumero;
    TF_DetailGrid2::FormShow(Sender);
    db::DataSet* m = DS->DataSet();
    if (!m || !m->Active()) return;
    // A manifest opened for change keeps its number; only a new one draws the next.
    if (m->State() == db::DataSetState::Insert)
        m->FieldByName("NUMERO_MANIFESTO")->SetAsInteger(manifesto_carga::ProximoNumero());
    // edFreteExit writes this edit back to the row, so it must start with the row's own number.
    edFrete->SetAsInteger(m->FieldByName("NUMERO_CTRC")->AsInteger());
    CarregaItens();
    if (m->FieldByName("DATA_EMISSAO")->IsNull()) m->FieldByName("DATA_EMISSAO")->SetAsDateTime(core::Date());
}

void TF_ManifestoCargaDetalhe::FormClose(ui::Component* Sender, ui::TCloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
    // When the close was refused the list must not reload, since that would close the data set
    // still being edited.
    if (lista_ && Action != ui::TCloseAction::caNone) lista_->Atualizar();
}

void TF_ManifestoCargaDetalhe::edFreteExit(ui::Component*) {
    db::DataSet* m = DS->DataSet();
    if (!m || !lista_) return;
    const manifesto_carga::TFreteManifesto f =
        manifesto_carga::ProcuraFrete(lista_->Contexto().empresa, edFrete->AsInteger());
    notas = f.notas;
    // Fields can be written only in an edit state; a row being inserted or edited already is in
    // one.
    if (m->State() == db::DataSetState::Browse) m->Edit();
    m->FieldByName("ID_FRETE_CTRC")->SetAsInteger(f.id);
    m->FieldByName("NUMERO_CTRC")->SetAsInteger(edFrete->AsInteger());
}

void TF_ManifestoCargaDetalhe::b_FreteClick(ui::Component*) {
    if (!lista_) return;
    const Variant v =
        PesquisaGlobal2().Open(frete_ctrc::Texto(U_ManifestoCargaDetalhe_sql::PesquisaFrete),
                               {{"CODIGO_EMPRESA", Variant(lista_->Contexto().empresa)}}, 2, 4, 1, pgWordSearch);
    // A cancelled search leaves the bill as it was.
    if (v.IsNull() || v.IsEmpty()) return;
    edFrete->SetAsInteger(v.AsInteger());
    // Setting the edit from code is not leaving it, so the lookup is called by hand.
    edFreteExit(edFrete);
}

void TF_ManifestoCargaDetalhe::b_GeraItensClick(ui::Component*) {
    db::DataSet* m = DS->DataSet();
    if (!m || !lista_) return;
    // F8 can arrive while the cursor is still in edFrete, before its exit has run.
    edFreteExit(edFrete);
    // The manifest is saved before its items are generated, as they refer to its key. A bill
    // without notes therefore still leaves the manifest saved and back in edit.
    Grava();
    m->Edit();
    const manifesto_carga::TFreteManifesto f =
        manifesto_carga::ProcuraFrete(lista_->Contexto().empresa, edFrete->AsInteger());
    notas = f.notas;
    if (core::Trim(f.notas).empty()) {
        ui::MessageDlg("Nenhuma Nota Fiscal Encontrada para o Frete Informado!", ui::mtInformation, {ui::mbOK});
        return;
    }
    manifesto_carga::GeraItens(m->FieldByName("ID_MANIFESTO_CARGA")->AsInteger(), f.id);
    CarregaItens();
}

void TF_ManifestoCargaDetalhe::b_ExcluiClick(ui::Component*) {
    if (Q_Itens->IsEmpty()) return;
    ExcluiRegistro(Q_Itens);
    CarregaItens();
}

void TF_ManifestoCargaDetalhe::FormKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Key == kF8) b_GeraItensClick(Sender);
    else if (Key == kF3 && ActiveControl() == edFrete) b_FreteClick(Sender);
}

// Key is a reference, so the changed character is the one entered: 'c' becomes 'C'. Accented
// letters lie outside a to z and pass unchanged.
void TF_ManifestoCargaDetalhe::ObservacaoKeyPress(ui::Component*, ui::Char& Key) {
    if (Key >= 'a' && Key <= 'z') Key = static_cast<ui::Char>(Key - 'a' + 'A');
}
