/*
 * Edits one cost allocation line: its commitment, cost object and history. FormShow reads the
 * chart setting and locks or frees controls to suit the row. Codes reach the row by typing or
 * through a search, and both ways end in the edit's exit handler, which looks the code up and
 * fills in the description. With the unified chart, verifica_conta_contabil loads Q_ContaContabil,
 * which then decides whether the cost object is fixed, free or absent and steers the cost-object
 * list. B_GravaClick refuses a line without a commitment before saving.
 */
#include "payables/U_Titulo_Pagar_Detalhe_Custo.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "payables/TituloPagar.h"
#include "payables/U_Titulo_Pagar_Detalhe_Custo.sql.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalControles.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

TF_Titulo_Pagar_Detalhe_Custo::TF_Titulo_Pagar_Detalhe_Custo(ui::Component* AOwner, db::Query* linhas, db::Query* totais,
                                                             db::DataSet* titulo)
    : TF_DetailGrid2(AOwner), titulo(titulo), totais_(totais) {
    CriaComponentes(this);
    DS_Custo->SetDataSet(linhas);
    DS_Total->SetDataSet(totais);
    B_Grava->OnClick = [this](ui::Component* s) { B_GravaClick(s); };
    FirstTabField = DBEdit1;
    Q_ContaContabil->SQL().Clear();
    for (const std::string& l : U_Titulo_Pagar_Detalhe_Custo_sql::Q_ContaContabil) Q_ContaContabil->SQL().Add(l);
}

// Both queries are null here; FormShow allows for that by testing MainTable and totais_ before
// reading them.
TF_Titulo_Pagar_Detalhe_Custo* TF_Titulo_Pagar_Detalhe_Custo::Exemplo(ui::Component* AOwner) {
    return new TF_Titulo_Pagar_Detalhe_Custo(AOwner, nullptr, nullptr);
}

void TF_Titulo_Pagar_Detalhe_Custo::FormShow(ui::Component* Sender) {
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow(Sender);
    B_Grava->SetEnabled(true);
    Grava1->SetEnabled(true);
    const Variant plano = LeConfiguracao("PLANO_CONTAS_UNIFICADO");
    // A missing setting counts as 0, the chart that is not unified. Later choices of SQL and
    // messages compare this value with 1.
    plano_contas_unificado = plano.IsNull() || plano.IsEmpty() ? 0 : static_cast<int>(plano.AsFloat());
    // A line the database generated keeps its commitment and cost object.
    const bool gerada = MainTable && MainTable->FieldByName("ORIGEM")->AsString() == "A";
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit3, DBEdit2, b_empenho, b_objeto})
        c->SetEnabled(!gerada);
    // Clears a lock that TravaObjeto may have left at an earlier show; with it still set,
    // DBEdit2Exit would take its display-only path.
    DBEdit2->SetReadOnly(false);
    if (MainTable) {
        if (MainTable->State() == db::DataSetState::Insert) lblConta->SetCaption("");
        else DBEdit2Exit(DBEdit2);
        // DBEdit2Exit can itself move a browsing row to Edit, so the state is tested after that
        // call.
        if (MainTable->State() == db::DataSetState::Edit && plano_contas_unificado == 1)
            verifica_conta_contabil(Codigo("CODIGO_EMPENHO"));
    }
    const bool unificado = plano_contas_unificado == 1;
    lblEmpenho->SetCaption(unificado ? "Conta Contábil" : "Empenho");
    lblConta->SetVisible(!unificado);
    auto historico = NovaQuery(U_Titulo_Pagar_Detalhe_Custo_sql::VisualizaHistorico);
    historico->Open();
    pnlHistorico->SetVisible(!historico->IsEmpty() && historico->Fields(0)->AsFloat() == 1);
    const bool comTotal = totais_ && totais_->Active() && !totais_->IsEmpty();
    // The stored remainder wins when the totals query is open and has a row; otherwise the whole
    // title value is still to be distributed.
    lblValorADistribuir->SetCaption(core::FormatFloat(
        "##,###,##0.00", comTotal ? totais_->FieldByName("A_DISTRIBUIR")->AsFloat() : valorTitulo));
    // Comes last because the steps above enable B_Grava, which a read-only title must not offer.
    if (somenteLeitura) {
        HabilitaControles(gbDestino, false);
        DBEdit1->SetEnabled(false);
        B_Novo->SetEnabled(false);
        B_Grava->SetEnabled(false);
    }
}

void TF_Titulo_Pagar_Detalhe_Custo::B_GravaClick(ui::Component* Sender) {
    ExecutaOnExit();
    if (core::Trim(MainTable->FieldByName("CODIGO_EMPENHO")->AsString()).empty()) {
        ui::MessageDlg("Cadastre um empenho válido!", ui::mtInformation, {ui::mbOK});
        if (DBEdit3->CanFocus()) DBEdit3->SetFocus();
        // No return follows, so Abort itself has to leave the handler; otherwise the save below
        // would run with a blank commitment.
        core::Abort();
    }
    if (!devolucao) {
        TF_DetailGrid2::B_GravaClick(Sender);
        return;
    }
    // Returns mode bypasses the inherited save: the row goes through GravaNaTransacao and the form
    // closes after this one line.
    titulos::GravaNaTransacao(*MainTable);
    Close();
}

namespace {

namespace custo_sql = U_Titulo_Pagar_Detalhe_Custo_sql;

// Null and empty values both become an empty string, so callers need a single empty() test.
std::string Aparado(const Variant& v) { return v.IsNull() || v.IsEmpty() ? std::string() : core::Trim(v.AsString()); }

// The code typed in an edit; -1 for a text that is not a whole number (no such code).
std::int64_t CodigoDigitado(const std::string& texto) {
    // At most 18 digits are accepted, which always fit in 64 bits, so stoll cannot overflow. " 042
    // " gives 42, while "", "-5", "12a" and a 19-digit text give -1.
    const std::string t = core::Trim(texto);
    if (t.empty() || t.size() > 18 || t.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoll(t);
}

}  // namespace

// Gives 0 when no title was handed over or its data set is closed; the queries below then run with
// company 0.
std::int64_t TF_Titulo_Pagar_Detalhe_Custo::Empresa() const {
    return titulo && titulo->Active() ? titulo->FieldByName("CODIGO_EMPRESA")->AsInteger() : 0;
}

// Reads the code stored in the row, with 0 for null or blank. CodigoDigitado reads typed text
// instead and answers -1 when it is unusable.
std::int64_t TF_Titulo_Pagar_Detalhe_Custo::Codigo(const char* campo) const {
    db::Field* f = MainTable->FieldByName(campo);
    return f->IsNull() || core::Trim(f->AsString()).empty() ? 0 : f->AsInteger();
}

// Runs before the handlers write fields, because a browsing row does not accept changes. A row
// being inserted keeps its Insert state.
void TF_Titulo_Pagar_Detalhe_Custo::EmEdicao() {
    if (MainTable->State() != db::DataSetState::Edit && MainTable->State() != db::DataSetState::Insert)
        MainTable->Edit();
}

// The edit becomes read-only rather than disabled, and DBEdit2Exit tests for that. The disabled
// button also stops F3, since CodigoKeyDown checks it.
void TF_Titulo_Pagar_Detalhe_Custo::TravaObjeto(bool trava) {
    b_objeto->SetEnabled(!trava);
    DBEdit2->SetReadOnly(trava);
}

// The account the commitment is for the company: its only cost object is the line's, an
// account with a cost centre lets the user choose, one without (or no account) has none.
void TF_Titulo_Pagar_Detalhe_Custo::verifica_conta_contabil(std::int64_t empenho) {
    Q_ContaContabil->Close();
    Q_ContaContabil->ParamByName("CODIGO_EMPENHO")->SetAsInteger(empenho);
    Q_ContaContabil->ParamByName("CODIGO_EMPRESA")->SetAsInteger(Empresa());
    Q_ContaContabil->Open();
    EmEdicao();
    const bool conta = !Q_ContaContabil->IsEmpty();
    const double centro = conta ? Q_ContaContabil->FieldByName("POSSUI_CENTRO_CUSTO")->AsFloat() : 0;
    const double objetos = conta ? Q_ContaContabil->FieldByName("POSSUI_OBJETO_CUSTO")->AsFloat() : 0;
    // With centre 1 and one cost object the line takes that object and is locked. Centre 1 with 3
    // objects leaves the choice open, and centre 0, or no account found, clears the object and
    // locks it.
    if (centro == 1 && objetos == 1) {
        MainTable->FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(Q_ContaContabil->FieldByName("CODIGO_OBJETO_CUSTO")->AsInteger());
        MainTable->FieldByName("DESCRICAO_OBJETO_CUSTO")->SetAsString(Q_ContaContabil->FieldByName("DESCRICAO")->AsString());
        TravaObjeto(true);
    } else if (centro != 0) {
        // A generated line is left as FormShow set it; unlocking here would enable its cost-object
        // button again.
        if (MainTable->FieldByName("ORIGEM")->AsString() != "A") TravaObjeto(false);
    } else {
        MainTable->FieldByName("CODIGO_OBJETO_CUSTO")->Clear();
        MainTable->FieldByName("DESCRICAO_OBJETO_CUSTO")->Clear();
        TravaObjeto(true);
    }
}

// The search passes 0 and DBEdit3Exit passes the typed code, so both use the same SQL for what may
// be chosen. The query is returned unopened and owned by the caller.
std::unique_ptr<db::Query> TF_Titulo_Pagar_Detalhe_Custo::ListaEmpenhos(std::int64_t empenho) {
    auto q = NovaQuery(plano_contas_unificado == 1 ? custo_sql::PesquisaEmpenhoUnificado : custo_sql::PesquisaEmpenho);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(Empresa());
    q->ParamByName("CODIGO_EMPENHO")->SetAsInteger(empenho);
    return q;
}

std::unique_ptr<db::Query> TF_Titulo_Pagar_Detalhe_Custo::ListaObjetos(std::int64_t objeto) {
    const bool unificado = plano_contas_unificado == 1;
    auto q = NovaQuery(unificado ? custo_sql::PesquisaObjetoUnificado : custo_sql::PesquisaObjeto);
    q->ParamByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(objeto);
    if (unificado) {
        // Relies on the row verifica_conta_contabil left in Q_ContaContabil, so callers run that
        // first under the unified chart. An account with 3 cost objects binds VARIOS 1 and its own
        // code; one with a single object, or a closed query, binds 0 and 0.
        const bool varios = Q_ContaContabil->Active() && !Q_ContaContabil->IsEmpty() &&
                            Q_ContaContabil->FieldByName("POSSUI_OBJETO_CUSTO")->AsFloat() > 1;
        q->ParamByName("VARIOS")->SetAsInteger(varios ? 1 : 0);
        q->ParamByName("CODIGO_CONTA_CONTABIL")->SetAsInteger(
            varios ? Q_ContaContabil->FieldByName("CODIGO_CONTA_CONTABIL")->AsInteger() : 0);
    } else {
        // Uses the commitment as it stands in the edit, not the row's value; text that is no whole
        // number binds -1.
        q->ParamByName("CODIGO_EMPENHO")->SetAsInteger(CodigoDigitado(DBEdit3->Text()));
        q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(Empresa());
    }
    return q;
}

// The searches list only what the user may choose; a choice runs the edit's exit.
void TF_Titulo_Pagar_Detalhe_Custo::Escolhe(ui::WinControl* edit, const char* campo, std::unique_ptr<db::Query> lista,
                                            int resultado, int campoPadrao, int operador) {
    // The search receives SQL text and not the query object, so the parameters are copied out by
    // name, keeping nulls as null.
    std::vector<std::pair<std::string, Variant>> binds;
    for (int i = 0; i < lista->Params().Count(); ++i) {
        db::Param* p = lista->Params().Items(i);
        binds.push_back({p->Name(), p->IsNull() ? Variant() : Variant(p->AsInteger())});
    }
    const Variant v = PesquisaGlobal2().Open(lista->SQL().Text(), binds, resultado, campoPadrao, operador, pgWordSearch);
    // An empty result leaves the row untouched and does not put it into edit.
    if (v.IsNull() || v.IsEmpty()) return;
    EmEdicao();
    // The field is written before the exit runs, because the exits read the code from the edit's
    // text.
    MainTable->FieldByName(campo)->SetAsString(v.AsString());
    if (edit->OnExit) edit->OnExit(edit);
}

void TF_Titulo_Pagar_Detalhe_Custo::b_objetoClick(ui::Component*) {
    if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
    // Reloads Q_ContaContabil for the row's commitment, since ListaObjetos reads it to narrow the
    // list.
    if (plano_contas_unificado == 1) verifica_conta_contabil(Codigo("CODIGO_EMPENHO"));
    Escolhe(DBEdit2, "CODIGO_OBJETO_CUSTO", ListaObjetos(0), 2, 1, 1);
}

void TF_Titulo_Pagar_Detalhe_Custo::b_empenhoClick(ui::Component*) {
    if (DBEdit3->CanFocus()) DBEdit3->SetFocus();
    Escolhe(DBEdit3, "CODIGO_EMPENHO", ListaEmpenhos(0), 2, 1, 1);
}

void TF_Titulo_Pagar_Detalhe_Custo::btn_historicoClick(ui::Component*) {
    std::string texto;
    for (const std::string& l : custo_sql::PesquisaHistorico) texto += l + "\n";
    const Variant v = PesquisaGlobal2().Open(texto, 1, 2, 3, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    EmEdicao();
    MainTable->FieldByName("CODIGO_HISTORICO")->SetAsString(v.AsString());
    // The exit fills in the history's description and key for the chosen code.
    DBEdit4Exit(DBEdit4);
}

void TF_Titulo_Pagar_Detalhe_Custo::CodigoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    // F3 acts through the button that belongs to the edit, so a disabled button also blocks the
    // key.
    if (Key != ui::VK_F3) return;
    if (Sender == DBEdit2 && b_objeto->Enabled()) b_objeto->Click();
    else if (Sender == DBEdit3 && b_empenho->Enabled()) b_empenho->Click();
    else if (Sender == DBEdit4 && btn_historico->Enabled()) btn_historico->Click();
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit3Exit(ui::Component*) {
    const std::string codigo = core::Trim(DBEdit3->Text());
    // A blank code passes here without a message; B_GravaClick refuses it at the save.
    if (!DBEdit3->Enabled() || codigo.empty()) return;
    const std::int64_t empenho = CodigoDigitado(codigo);
    if (plano_contas_unificado == 1) verifica_conta_contabil(empenho);
    auto q = ListaEmpenhos(empenho);
    q->Open();
    if (q->IsEmpty()) {
        ui::MessageDlg(plano_contas_unificado == 1 ? kContaInvalida : kEmpenhoInvalido, ui::mtWarning, {ui::mbOK});
        if (DBEdit3->CanFocus()) DBEdit3->SetFocus();
        core::Abort();
    }
    EmEdicao();
    // Typed code 120 with a first column of " Energia " is stored as "(120) Energia".
    MainTable->FieldByName("DESCRICAO_EMPENHO")->SetAsString("(" + codigo + ") " + core::Trim(q->Fields(0)->AsString()));
}

// Shows the account for the typed commitment, the company and the given cost object, and blanks
// the label when no row matches. FormShow hides that label under the unified chart.
void TF_Titulo_Pagar_Detalhe_Custo::MostraConta(std::int64_t objeto) {
    auto q = NovaQuery(custo_sql::ContaDoEmpenho);
    q->ParamByName("CODIGO_EMPENHO")->SetAsInteger(CodigoDigitado(DBEdit3->Text()));
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(Empresa());
    q->ParamByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(objeto);
    q->Open();
    lblConta->SetCaption(q->IsEmpty() ? "" : Aparado(Variant(q->Fields(0)->AsString())));
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit2Exit(ui::Component*) {
    // A locked cost object only shows the account of its link.
    if (!DBEdit2->Enabled() || DBEdit2->ReadOnly()) {
        MostraConta(Codigo("CODIGO_OBJETO_CUSTO"));
        return;
    }
    if (core::Trim(DBEdit2->Text()).empty()) return;
    // This may replace the row's cost object, so DBEdit2 is read for the lookup only afterwards.
    if (plano_contas_unificado == 1) verifica_conta_contabil(CodigoDigitado(DBEdit3->Text()));
    auto q = ListaObjetos(CodigoDigitado(DBEdit2->Text()));
    q->Open();
    if (q->IsEmpty()) {
        ui::MessageDlg(plano_contas_unificado == 1 ? kObjetoContaInvalido : kObjetoEmpenhoInvalido, ui::mtWarning,
                       {ui::mbOK});
        if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
        core::Abort();
    }
    EmEdicao();
    MainTable->FieldByName("DESCRICAO_OBJETO_CUSTO")->SetAsString(q->Fields(0)->AsString());
    MostraConta(CodigoDigitado(DBEdit2->Text()));
}

// The history's description; its key follows the typed code, so a code typed without the
// search is stored too.
void TF_Titulo_Pagar_Detalhe_Custo::DBEdit4Exit(ui::Component*) {
    const Variant codigo = Variant(core::Trim(DBEdit4->Text()));
    EmEdicao();
    // A blank code skips both lookups. An unknown one is not refused, unlike in the other two
    // exits: the description becomes empty and the key is cleared.
    const Variant descricao = Aparado(codigo).empty() ? Variant() : BuscaValor("KORVA_FIS.HISTORICO", "DESCRICAO", "CODIGO_HISTORICO", codigo);
    const Variant id = Aparado(codigo).empty() ? Variant() : BuscaValor("KORVA_FIS.HISTORICO", "ID_HISTORICO", "CODIGO_HISTORICO", codigo);
    MainTable->FieldByName("DESCRICAO_HISTORICO")->SetAsString(Aparado(descricao));
    // Clearing keeps the key of a previously entered history from staying beside a code that has
    // none.
    if (id.IsNull() || id.IsEmpty()) MainTable->FieldByName("ID_HISTORICO")->Clear();
    else MainTable->FieldByName("ID_HISTORICO")->SetAsInteger(id.AsInteger());
}
