/*
 * Keeps an invoice's financial distribution: the rows that share its total among commitments and
 * cost objects, their totals, and the checks a row must pass to be stored. Abre binds the header's
 * key and opens the rows and then the totals; opening the totals also decides whether the due-date
 * buttons may be used, so commands that change rows end by reading the totals again. Adding and
 * changing save a header in edit first and then hand the row to Editor. RecusaLinha judges a row
 * before its post, and a refusal aborts it. State is shared through the header query, the open
 * totals and the header account's query.
 */
#include "purchasing/invoice/DistribuicaoFinanceira.h"

#include <algorithm>

#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/CamposNota.h"
#include "purchasing/invoice/DistribuicaoFinanceira.sql.h"
#include "purchasing/invoice/LinhasSql.h"
#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Custo_Novo.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

namespace distribuicao_fin {

bool EmEdicao(const db::DataSet& d) {
    return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}

// Never returns: Abort raises an exception, so callers use this as a guard and write no return
// after it.
[[noreturn]] void Informa(const std::string& texto) {
    ui::MessageDlg(texto, ui::mtInformation, {ui::mbOK});
    core::Abort();
}

std::string Usuario() { return core::UpperCase(core::Trim(UsuarioAtual())); }

// A null, empty or blank setting reads as 0, so an approval setting that was not filled in counts
// as off.
int ConfiguracaoInteira(const char* nome) {
    const Variant v = LeConfiguracao(nome);
    return v.IsNull() || v.IsEmpty() || core::Trim(v.AsString()).empty() ? 0 : static_cast<int>(v.AsInteger());
}

}  // namespace distribuicao_fin

using namespace distribuicao_fin;

TDistribuicaoFinanceira::TDistribuicaoFinanceira(ui::Component* dono, ui::WinControl* pagina,
                                                 TContextoDistribuicaoFinanceira contexto)
    : contexto_(std::move(contexto)) {
    // Must come first: the update statements and the editor below use components that exist only
    // after this call.
    CriaComponentes(this, dono, pagina);
    compras::CarregaSql(UPD_DistribuicaoCusto->InsertSQL(),
                        DistribuicaoFinanceira_sql::UPD_DistribuicaoCusto_InsertSQL);
    compras::CarregaSql(UPD_DistribuicaoCusto->ModifySQL(),
                        DistribuicaoFinanceira_sql::UPD_DistribuicaoCusto_ModifySQL);
    compras::CarregaSql(UPD_DistribuicaoCusto->DeleteSQL(),
                        DistribuicaoFinanceira_sql::UPD_DistribuicaoCusto_DeleteSQL);
    // The window is given dono as its owner and is not deleted by this class.
    Editor = new TF_Nota_Entrada_Detalhe_Custo_Novo(dono, contexto_.cabecalho, DS_Total_Custo);
}

TDistribuicaoFinanceira::~TDistribuicaoFinanceira() = default;

// Read from the header at each call, so a query bound after the header moves takes the new
// invoice.
std::int64_t TDistribuicaoFinanceira::Chave() const { return Cabecalho("SEQUENCIAL_NOTA_ENTRADA")->AsInteger(); }
std::int64_t TDistribuicaoFinanceira::Empresa() const { return Cabecalho("CODIGO_EMPRESA")->AsInteger(); }

void TDistribuicaoFinanceira::Abre() {
    // Closed before the key is bound so that the opening runs for the current invoice. The key
    // stays bound, and later reopenings of this query rely on it.
    Q_DistribuicaoCusto->Close();
    Q_DistribuicaoCusto->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(Chave());
    Q_DistribuicaoCusto->Open();
    AbreTotais();
}

void TDistribuicaoFinanceira::AbreTotais() {
    // Reopening is what refreshes the figures and, through the after-open handler, the due-date
    // buttons. The label takes the total from the header as it stands, edits not yet saved
    // included.
    Q_Total_Custo->Close();
    Q_Total_Custo->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(Chave());
    Q_Total_Custo->Open();
    lblValorNotaValor->SetCaption(core::FormatFloat(",0.00", Cabecalho("VALOR_TOTAL")->AsCurrency().ToDouble()));
}

// ---- the grid ------------------------------------------------------------------------------

void TDistribuicaoFinanceira::Q_DistribuicaoCustoAfterOpen(db::DataSet* DataSet) {
    DataSet->FieldByName("VALOR")->SetDisplayFormat(",0.00");
    // Up to ten rows show without scrolling; never below 115 pixels.
    auto* caixa = dynamic_cast<ui::Control*>(pnBotoesCusto->Parent());
    if (!caixa) return;
    int altura = alturaAba / 2;
    const int linhas = DataSet->RecordCount();
    // Three rows give 22 + 20 + 60 - 2 = 100 pixels plus the two panels' heights; ten rows or more
    // give 240 plus the panels. An empty list keeps half of alturaAba.
    if (linhas > 0)
        altura = 22 + pnTotaisCusto->Height() + pnBotoesCusto->Height() + 20 + std::min(linhas, 10) * 20 - 2;
    caixa->SetHeight(std::max(altura, 115));
}

void TDistribuicaoFinanceira::Q_DistribuicaoCustoAfterScroll(db::DataSet* DataSet) {
    // On an invoice in situation F nothing is recalculated, and the delete button and menu item
    // keep the state they had.
    if (Cabecalho("SITUACAO")->AsString() == "F") return;
    AbreTotais();
    // Rows of origin A come from the item's distribution and cannot be deleted here. An empty list
    // disables the button and the menu item too.
    const bool manual = !DataSet->IsEmpty() && DataSet->FieldByName("ORIGEM")->AsString() != "A";
    b_ExcluiCusto->SetEnabled(manual);
    MenuItem5->SetEnabled(manual);
}

void TDistribuicaoFinanceira::Q_DistribuicaoCustoAfterInsert(db::DataSet* DataSet) {
    // The key is drawn when the row is inserted, not when it is posted, so a cancelled row leaves
    // a gap in the sequence.
    DataSet->FieldByName("ID_NOTA_ENTRADA_CUSTO")->SetAsInteger(ProximaSequencia("KORVA_MAT.SQ_NOTA_ENTRADA_CUSTO"));
    DataSet->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(Chave());
    // Origin M is what lets the after-scroll handler enable deletion for this row.
    DataSet->FieldByName("ORIGEM")->SetAsString("M");
    // Read again so that the proposal counts the rows already stored: of 1,000.00 with 700.00
    // distributed it offers 300.00; with 1,050.00 distributed it offers -50.00.
    AbreTotais();
    // The whole rest is proposed, negative when the invoice is over-distributed.
    DataSet->FieldByName("VALOR")->SetAsCurrency(Q_Total_Custo->FieldByName("A_DISTRIBUIR")->AsCurrency());
}

void TDistribuicaoFinanceira::Q_Total_CustoAfterOpen(db::DataSet* DataSet) {
    for (const char* c : {"VALOR_DISTRIBUIDO", "A_DISTRIBUIR"}) DataSet->FieldByName(c)->SetDisplayFormat(",0.00");
    const Variant inicio = LeConfiguracao("Data_Sistema_Custo_NE");
    db::Field* entrada = Cabecalho("DATA_ENTRADA");
    // With no start date set, no entry date, or an entry before the start, the buttons are left as
    // they are. An entry on the start date itself is already subject to the rules below.
    if (inicio.IsNull() || inicio.IsEmpty() || entrada->IsNull() || inicio.AsDateTime() > entrada->AsDateTime()) return;
    // Any difference counts, an excess as much as a shortage. Totals without a row count as no
    // balance.
    const bool saldo = !DataSet->IsEmpty() && DataSet->FieldByName("A_DISTRIBUIR")->AsCurrency() != core::Currency();
    // A callback that was not supplied reads as 0, that is, no credit.
    const bool semCredito =
        (contexto_.creditoIcmsAtivoPermanente ? contexto_.creditoIcmsAtivoPermanente() : 0) == 0;
    // The context's controls are optional, hence the null test.
    auto liga = [](ui::Control* c, bool v) {
        if (c) c->SetEnabled(v);
    };
    if (saldo) {
        // Titles wait until the distribution adds up to the invoice.
        liga(contexto_.addVencimento, false);
        liga(contexto_.modificaVencimento, false);
        liga(contexto_.excluiVencimento, false);
        for (ui::MenuItem* m :
             {contexto_.adicionaVencimento, contexto_.modificaVencimentoMenu, contexto_.excluiVencimentoMenu})
            if (m) m->SetEnabled(false);
    } else if (Cabecalho("SITUACAO")->AsString() != "F" &&
               (contexto_.obrigatorioTituloPagar ? contexto_.obrigatorioTituloPagar() : 0) != 2) {
        // The distribution is complete and the invoice is open to changes: the three buttons come
        // back together, unless the ICMS credit setting is on.
        liga(contexto_.addVencimento, semCredito);
        liga(contexto_.modificaVencimento, semCredito);
        liga(contexto_.excluiVencimento, semCredito);
    } else {
        // Reached with nothing left to distribute when the situation is F or the payable-title
        // setting is 2: titles are neither added nor removed, and changing one depends on the ICMS
        // credit setting alone.
        liga(contexto_.addVencimento, false);
        liga(contexto_.excluiVencimento, false);
        liga(contexto_.modificaVencimento, semCredito);
    }
}

// ---- commands ------------------------------------------------------------------------------

bool TDistribuicaoFinanceira::AntesDoSistemaCusto() {
    const Variant inicio = LeConfiguracao("Data_Sistema_Custo_NE");
    db::Field* entrada = Cabecalho("DATA_ENTRADA");
    // True means the command must stop, and the user has been told. A missing date on either side
    // does not block; with a start on the 10th, an entry on the 9th is refused and one on the 10th
    // goes on.
    if (inicio.IsNull() || inicio.IsEmpty() || entrada->IsNull() || !(inicio.AsDateTime() > entrada->AsDateTime()))
        return false;
    ui::MessageDlg("Data de Entrada menor que a Data do Sistema de Custo!!!", ui::mtWarning, {ui::mbOK});
    return true;
}

void TDistribuicaoFinanceira::PreparaCabecalho() {
    db::Query& c = *contexto_.cabecalho;
    // A header that is only being viewed is left alone. One in edit is saved before the rows are
    // worked on, then put back in edit if the save took it out, so the user can go on typing.
    if (!EmEdicao(c)) return;
    if (contexto_.gravaCabecalho) contexto_.gravaCabecalho();
    if (!EmEdicao(c)) c.Edit();
}

void TDistribuicaoFinanceira::Direitos(Variant& permiteExcluir, Variant& alterarDistribuicao) {
    auto q = NovaQuery(DistribuicaoFinanceira_sql::DireitoDistribuicao);
    q->ParamByName("USUARIO")->SetAsString(Usuario());
    q->Open();
    // Null and 0 are kept apart because callers read them differently: a null permiteExcluir
    // denies as 0 does, while a null alterarDistribuicao does not deny. A user without a row gets
    // both null.
    permiteExcluir = Variant::Null();
    alterarDistribuicao = Variant::Null();
    if (q->IsEmpty()) return;
    if (!q->Fields(0)->IsNull()) permiteExcluir = Variant(q->Fields(0)->AsInteger());
    if (!q->Fields(1)->IsNull()) alterarDistribuicao = Variant(q->Fields(1)->AsInteger());
}

bool TDistribuicaoFinanceira::TituloAprovado(db::DataSet& t) const {
    // A title of origin P is not held as approved, even in situation A or V.
    const std::string s = t.FieldByName("SITUACAO_APROVACAO")->AsString();
    return (s == "A" || s == "V") && t.FieldByName("ORIGEM")->AsString() != "P";
}

void TDistribuicaoFinanceira::b_AdicionaCustoClick(ui::Component*) {
    // The button's state is the rule for the command, so it is tested here and not left to the
    // click alone.
    if (!b_AdicionaCusto->Enabled()) return;
    if (AntesDoSistemaCusto()) return;
    PreparaCabecalho();
    AbreTotais();
    const core::Currency resta = Q_Total_Custo->FieldByName("A_DISTRIBUIR")->AsCurrency();
    const core::Currency feito = Q_Total_Custo->FieldByName("VALOR_DISTRIBUIDO")->AsCurrency();
    // Both conditions are needed. With 1,000.00 wholly distributed the command stops; an invoice
    // of total 0 with no rows may still get one, and an over-distributed invoice goes on so that a
    // negative row can correct it.
    if (resta == core::Currency() && feito > core::Currency()) {
        ui::MessageDlg("Não há mais Saldo a ser Distribuído!!!", ui::mtWarning, {ui::mbOK});
        return;
    }
    Editor->NovoRegistro(Q_DistribuicaoCusto);
    AbreTotais();
}

void TDistribuicaoFinanceira::AbreEditorAlteracao() {
    db::Query& c = *contexto_.cabecalho;
    // A header in situation F is not saved from here. An exception from the save leaves this
    // method before the editor opens and is handled by b_ModificaCustoClick.
    if (EmEdicao(c) && Cabecalho("SITUACAO")->AsString() != "F") {
        if (contexto_.gravaCabecalho) contexto_.gravaCabecalho();
        if (!EmEdicao(c)) c.Edit();
    }
    Editor->vchecaFormShow = false;
    Editor->AlteraRegistro(Q_DistribuicaoCusto);
    AbreTotais();
}

void TDistribuicaoFinanceira::b_ModificaCustoClick(ui::Component*) {
    if (!Q_DistribuicaoCusto->Active() || Q_DistribuicaoCusto->IsEmpty()) return;
    // Any row returned means the distribution belongs to an item and must be changed there.
    Q_validaAlteracaoDistribuicao->Close();
    Q_validaAlteracaoDistribuicao->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(Chave());
    compras::LigaCodigoOuNulo(*Q_validaAlteracaoDistribuicao, "CODIGO_EMPENHO", Q_DistribuicaoCusto->FieldByName("CODIGO_EMPENHO"));
    Q_validaAlteracaoDistribuicao->Open();
    if (!Q_validaAlteracaoDistribuicao->IsEmpty())
        Informa("Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da distribuição do "
                "item. Por favor, altere a distribuição pelo item !");
    // The reasons tied to the row's origin are given before the button's state is looked at, so
    // the user learns why even when the button is disabled.
    if (Q_DistribuicaoCusto->FieldByName("ORIGEM")->AsString() == "A")
        Informa("Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da distribuição do "
                "item.\nCaso deseje alterá-lo, verifique as configurações de Conta Contábil e Objeto de Custo do "
                "Material!");
    if (!b_ModificaCusto->Enabled()) return;
    Variant permite, alterar;
    Direitos(permite, alterar);
    // The right to delete also governs changing: the first value of Direitos is tested in both
    // commands.
    if (permite.IsNull() || permite.AsInteger() == 0)
        Informa("Usuário não possui permissão para alterar a Distribuição Financeira !");
    // Without the callback, or with the titles closed, the approval test is skipped.
    db::DataSet* titulos = contexto_.titulos ? contexto_.titulos() : nullptr;
    if (ConfiguracaoInteira("APROVACAO_PAGAMENTO") == 1 && titulos && titulos->Active()) {
        // From the current title to the last; the walk leaves the titles at their end.
        while (!titulos->Eof()) {
            // One approved title is enough to refuse, but only for a user whose right is
            // explicitly 0.
            if (TituloAprovado(*titulos) && !alterar.IsNull() && alterar.AsInteger() == 0)
                Informa("Usuário não possui permissão para alterar a Distribuição Financeira de Títulos "
                        "Aprovados ou Vistados !");
            titulos->Next();
        }
    }
    try {
        AbreEditorAlteracao();
    } catch (const core::EAbort&) {
        // An abort is a deliberate stop whose message, if any, has been shown. It must be caught
        // before the general handler, which would show it as an error and open the editor again.
        throw;
    } catch (const std::exception& e) {
        // The header's save failed: its changes go, and the row is edited all the same.
        ui::MessageDlgCaption("Atenção", e.what(), ui::mtWarning, {ui::mbOK}, ui::mbOK);
        // Cancel drops the header's pending changes; Edit then reopens it on the stored values, so
        // the editor works over a header in edit as on the normal path.
        contexto_.cabecalho->Cancel();
        contexto_.cabecalho->Edit();
        Editor->vchecaFormShow = false;
        Editor->AlteraRegistro(Q_DistribuicaoCusto);
        AbreTotais();
    }
}

void TDistribuicaoFinanceira::b_ExcluiCustoClick(ui::Component*) {
    // Rows of origin A are kept from deletion by the button's state, set as the list scrolls; that
    // state has to be current when this runs.
    if (!b_ExcluiCusto->Enabled() || !Q_DistribuicaoCusto->Active() || Q_DistribuicaoCusto->IsEmpty()) return;
    Variant permite, alterar;
    Direitos(permite, alterar);
    if (permite.IsNull() || permite.AsInteger() == 0)
        Informa("Usuário não possui permissão para excluir a Distribuição Financeira !");
    db::DataSet* titulos = contexto_.titulos ? contexto_.titulos() : nullptr;
    // The empty test comes before TituloAprovado because that reads fields of the current title.
    if (ConfiguracaoInteira("APROVACAO_PAGAMENTO") == 1 && titulos && titulos->Active() &&
        !titulos->IsEmpty() && TituloAprovado(*titulos) && !alterar.IsNull() && alterar.AsInteger() == 0)
        Informa("Usuário não possui permissão para excluir a Distribuição Financeira de Títulos Aprovados ou "
                "Vistados !");
    Editor->ExcluiRegistro(Q_DistribuicaoCusto);
    AbreTotais();
}

// Goes through the button's handler, so a double click meets the same checks as the button.
void TDistribuicaoFinanceira::view_DistribuicaoCustoDblClick(ui::Component*) { b_ModificaCustoClick(b_ModificaCusto); }

// ---- the distribution table ------------------------------------------------------------------

void TDistribuicaoFinanceira::SpeedButton2Click(ui::Component*) {
    if (Edit2->Showing() && Edit2->CanFocus()) Edit2->SetFocus();
    std::string texto;
    for (const std::string& l : DistribuicaoFinanceira_sql::PesquisaTabelaRateio) texto += l + "\n";
    const Variant v = PesquisaGlobal5().Open(texto, 1, 2, 1, pgWordSearch);
    // A search closed without a choice leaves the typed table and its description as they were.
    if (v.IsNull() || v.IsEmpty()) return;
    Edit2->SetText(v.AsString());
    // Called directly because setting the text does not make the control lose focus, and the
    // description would stay that of the previous table.
    Edit2Exit(Edit2);
}

void TDistribuicaoFinanceira::Edit2Exit(ui::Component*) {
    // Only a number names a table; the number is bound, never written into the statement.
    std::int64_t tabela = 0;
    const std::string texto = core::Trim(Edit2->Text());
    // "12" is looked up as table 12; "12a" or a blank runs no query and clears the description.
    const Variant descricao = core::TryStrToInt64(texto, tabela)
                                  ? BuscaValor("KORVA_GER.TABELA_RATEIO", "DESCRICAO", "ID_TABELA_RATEIO", Variant(tabela))
                                  : Variant::Null();
    Label39->SetCaption(descricao.IsNull() || descricao.IsEmpty() ? std::string() : descricao.AsString());
}

void TDistribuicaoFinanceira::Edit2KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3 && SpeedButton2->Enabled()) SpeedButton2Click(SpeedButton2);
}

void TDistribuicaoFinanceira::SpeedButton3Click(ui::Component*) {
    if (AntesDoSistemaCusto()) return;
    // The header is saved before the statement below, which works in the database and cannot see
    // edits still held on the screen.
    PreparaCabecalho();
    const std::string texto = core::Trim(Edit2->Text());
    // A blank table ends the command silently; text that is not a number gets a warning.
    if (texto.empty()) return;
    std::int64_t tabela = 0;
    if (!core::TryStrToInt64(texto, tabela)) {
        ui::MessageDlg("Tabela de Rateio inválida!", ui::mtWarning, {ui::mbOK});
        return;
    }
    // The name shown is the one Edit2Exit last looked up, while the statement is bound to the
    // number in the edit.
    if (ui::MessageDlg("Deseja incluir a Distribuição Financeira com base na Tabela " + Label39->Caption() + "?",
                       ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    auto q = NovaQuery(DistribuicaoFinanceira_sql::IncluiTabelaRateio);
    q->ParamByName("p_id_tabela_rateio")->SetAsInteger(tabela);
    q->ParamByName("p_sequencial_nota_entrada")->SetAsInteger(Chave());
    q->ExecSQL();
    // The rows were written by the statement and not through this query, so it must be reopened to
    // show them. It reuses the key bound by Abre, which must have run before.
    Q_DistribuicaoCusto->Close();
    Q_DistribuicaoCusto->Open();
    // The totals as the rows now stored make them (opening scrolls to no row here).
    AbreTotais();
}

// ---- the header's account ------------------------------------------------------------------

void TDistribuicaoFinanceira::verifica_conta_contabil(const Variant& codigo_empenho) {
    // The result is left open on purpose: RecusaLinha later reads from it how many cost objects
    // the header's account has.
    Q_ContaContabilNota->Close();
    AtribuiParametro(Q_ContaContabilNota->ParamByName("CODIGO_EMPENHO"), codigo_empenho);
    Q_ContaContabilNota->ParamByName("CODIGO_EMPRESA")->SetAsInteger(Empresa());
    Q_ContaContabilNota->Open();
    db::Query& c = *contexto_.cabecalho;
    // The branches below may write to the header's fields, which needs it in edit.
    if (!EmEdicao(c)) c.Edit();
    // The list's header carries the object's description only where its query names it.
    auto trava = [this](bool livre) {
        // The button is disabled, but the edit is made read only. A control that is absent, or is
        // not a bound edit, is passed over.
        if (contexto_.objetoCustoBotao) contexto_.objetoCustoBotao->SetEnabled(livre);
        if (auto* e = dynamic_cast<ui::DBEdit*>(contexto_.objetoCustoEdit)) e->SetReadOnly(!livre);
    };
    // An account that is not found gives 0 for both figures and so ends in the last branch, which
    // clears the object.
    const bool conta = !Q_ContaContabilNota->IsEmpty();
    const std::int64_t centro = conta ? Q_ContaContabilNota->FieldByName("POSSUI_CENTRO_CUSTO")->AsInteger() : 0;
    const std::int64_t objetos = conta ? Q_ContaContabilNota->FieldByName("POSSUI_OBJETO_CUSTO")->AsInteger() : 0;
    // With a cost centre and exactly one object there is nothing to choose: the object is filled
    // in and locked.
    if (centro == 1 && objetos == 1) {
        Cabecalho("CODIGO_OBJETO_CUSTO")->SetAsVariant(Q_ContaContabilNota->FieldByName("CODIGO_OBJETO_CUSTO")->Value());
        if (db::Field* d = contexto_.cabecalho->FindField("DESCRICAO_OBJETO_CUSTO"))
            d->SetAsVariant(Q_ContaContabilNota->FieldByName("DESCRICAO")->Value());
        trava(false);
    } else if (centro != 0) {
        // With a cost centre and, say, 3 objects the choice is the user's, so the field is
        // unlocked and its value kept. In situation F the lock stays as it was.
        if (Cabecalho("SITUACAO")->AsString() != "F") trava(true);
    } else {
        // An account without a cost centre takes no object, so one left from a previous account is
        // removed.
        Cabecalho("CODIGO_OBJETO_CUSTO")->Clear();
        if (db::Field* d = contexto_.cabecalho->FindField("DESCRICAO_OBJETO_CUSTO")) d->Clear();
        trava(false);
    }
}

// ---- the row's save ------------------------------------------------------------------------

TDistribuicaoFinanceira::TRecusa TDistribuicaoFinanceira::RecusaLinha(db::DataSet& linha) {
    // The checks run in order and the first refusal is returned: its text, whether it is an error
    // or a warning, and the control to focus, if any. An accepted row may leave here changed, as
    // step 3 writes the account's key on it.
    auto* ed = Editor;
    db::Field* empenho = linha.FieldByName("CODIGO_EMPENHO");
    db::Field* objeto = linha.FieldByName("CODIGO_OBJETO_CUSTO");
    const int unificado = Unificado();
    // 1. The cost object is the user's and fits the commitment.
    if (!empenho->IsNull() && !objeto->IsNull()) {
        auto q = NovaQuery(unificado == 0 ? DistribuicaoFinanceira_sql::ObjetoCustoEmpenho
                                          : DistribuicaoFinanceira_sql::ObjetoCustoConta);
        q->ParamByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(objeto->AsInteger());
        q->ParamByName("CODIGO_EMPENHO")->SetAsInteger(empenho->AsInteger());
        q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(Empresa());
        q->ParamByName("USUARIO")->SetAsString(Usuario());
        // These two parameters are bound only for ObjetoCustoConta, the statement used under the
        // unified chart.
        if (unificado != 0) {
            q->ParamByName("REFERENCIADA")->SetAsInteger(referenciada);
            q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(Chave());
        }
        q->Open();
        if (q->IsEmpty()) {
            if (unificado == 0)
                return {"Objeto Custo e Empenho não cadastrados ou não permitido para o usuário!", false, ed->DBEdit1};
            // Under the unified chart an empty result refuses only when the header's account has
            // more than one object. With 1 object, or with that query not open, the row goes on to
            // step 4.
            if (Q_ContaContabilNota->Active() && !Q_ContaContabilNota->IsEmpty() &&
                Q_ContaContabilNota->FieldByName("POSSUI_OBJETO_CUSTO")->AsInteger() > 1)
                return {"Objeto Custo e Conta Contábil não cadastrados ou não permitido para o usuário!", false,
                        ed->DBEdit1};
        }
    }
    // 2. The commitment's group is of expenses or not operational.
    if (!empenho->IsNull()) {
        auto q = NovaQuery(DistribuicaoFinanceira_sql::GrupoEmpenho);
        q->ParamByName("codigo_empenho")->SetAsInteger(empenho->AsInteger());
        q->Open();
        if (q->IsEmpty())
            return {"O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !", true,
                    nullptr};
    }
    // 3. The typed account: of the company, of the last level; its key goes on the row.
    db::Field* conta = linha.FieldByName("CONTA");
    // A blank account skips the step and leaves the key already on the row.
    if (!conta->IsNull() && !core::Trim(conta->AsString()).empty()) {
        auto q = NovaQuery(DistribuicaoFinanceira_sql::ContaDaEmpresa);
        q->ParamByName("CONTA")->SetAsInteger(conta->AsInteger());
        q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(Empresa());
        q->Open();
        if (q->IsEmpty()) return {"Conta Contábil inválida !", true, ed->DBEdit3};
        // An account with children only groups others, so postings go to the accounts below it.
        if (q->FieldByName("POSSUI_FILHOS")->AsInteger() == 1)
            return {"Conta Contábil não é do último nível !", true, ed->DBEdit3};
        // The user types CONTA, but the row is tied to the account by its key. The row is still in
        // edit before the post, so the field can be set here.
        linha.FieldByName("CODIGO_CONTA_CONTABIL")->SetAsInteger(q->FieldByName("CODIGO_CONTA_CONTABIL")->AsInteger());
    }
    // 4. Under the unified chart the account's own settings rule the cost object.
    if (ed->plano_contas_unificado == 1) {
        // Fills the editor's Q_ContaContabil for this row's commitment; the figures below are read
        // from it and would be those of another row without this call.
        ed->verifica_conta_contabil(Variant::FromValue(empenho->Value(), empenho->DataType()));
        db::Query& cc = *ed->Q_ContaContabil;
        // An account not found counts as having no objects and no cost centre, so a row that
        // carries an object is refused further down.
        const bool achou = !cc.IsEmpty();
        const std::int64_t objetos = achou ? cc.FieldByName("POSSUI_OBJETO_CUSTO")->AsInteger() : 0;
        const std::int64_t centro = achou ? cc.FieldByName("POSSUI_CENTRO_CUSTO")->AsInteger() : 0;
        // Where the account lists objects, the row's object must be one that ObjetoDaConta finds
        // for that account.
        if (objetos >= 1) {
            auto q = NovaQuery(DistribuicaoFinanceira_sql::ObjetoDaConta);
            compras::LigaCodigoOuNulo(*q, "CODIGO_OBJETO_CUSTO", objeto);
            q->ParamByName("CODIGO_CONTA_CONTABIL")->SetAsInteger(cc.FieldByName("CODIGO_CONTA_CONTABIL")->AsInteger());
            q->Open();
            if (q->IsEmpty())
                return {"Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ", true,
                        nullptr};
        }
        if (centro == 0 && !objeto->IsNull())
            return {"Objeto de Custo não Permitido! A Conta Contábil " + empenho->AsString() +
                        " não requer Objeto de Custo! Verifique o Cadastro de Plano de Contas !",
                    true, nullptr};
        // Last, the account must be visible for this company and invoice; a row without a
        // commitment has nothing to look up.
        if (!empenho->IsNull()) {
            auto q = NovaQuery(DistribuicaoFinanceira_sql::ContaVisivel);
            q->ParamByName("CODIGO_EMPENHO")->SetAsInteger(empenho->AsInteger());
            q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(Empresa());
            q->ParamByName("REFERENCIADA")->SetAsInteger(referenciada);
            q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(Chave());
            q->Open();
            if (q->IsEmpty())
                return {"Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
                        "necessário configurá-la no cadastro de Plano de Contas! ",
                        true, nullptr};
        }
    }
    // An empty message is the sign of acceptance that the before-post handler tests for.
    return {};
}

void TDistribuicaoFinanceira::Q_DistribuicaoCustoBeforePost(db::DataSet* DataSet) {
    const TRecusa r = RecusaLinha(*DataSet);
    if (r.mensagem.empty()) return;
    // The message comes before the focus, so the user closes it and lands on the field to correct.
    ui::MessageDlg(r.mensagem, r.erro ? ui::mtError : ui::mtWarning, {ui::mbOK});
    if (r.foco && r.foco->CanFocus()) r.foco->SetFocus();
    // The exception stops the post: nothing is stored and the row stays in edit with what was
    // typed.
    core::Abort();
}
