/*
 * Settles the selected titles with cheques that are written to the database as soon as each one is
 * entered, so the dialog has to remember what it wrote. The keys in cheques_ are that memory: OK
 * passes them to the receipt writing and then forgets them, and Cancel deletes those cheques.
 * After each cheque change the list is reopened, which also refreshes the totals and decides
 * whether another cheque may be added. The account must have been accepted before the first
 * cheque, since its key is stored in the cheque.
 */
#include "receivables/settlement/U_Recebimento_Titulo_Cheque.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/core/Exceptions.h"
#include "platform/core/Decimal.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "receivables/settlement/Liquidacao.h"
#include "receivables/settlement/U_Recebimento_Titulo_Banco.h"
#include "receivables/settlement/U_Recebimento_Titulo_Banco.sql.h"
#include "receivables/settlement/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "receivables/settlement/U_Recebimento_Titulo_Cheque.sql.h"
#include "receivables/settlement/U_Recebimento_Titulo_Cheque_Detalhe.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/FiltroSeams.h"

TF_Recebimento_Titulo_Cheque* F_Recebimento_Titulo_Cheque = nullptr;

namespace banco_sql = U_Recebimento_Titulo_Banco_sql;

namespace {

// Walks the whole set and returns to the bookmark, so the row selected in the grid stays selected.
// A null, closed or empty set sums to 0.
double Soma(db::Query* q, const char* campo) {
    double total = 0;
    if (!q || !q->Active() || q->IsEmpty()) return 0;
    const db::Bookmark b = q->GetBookmark();
    for (q->First(); !q->Eof(); q->Next()) total += q->FieldByName(campo)->AsFloat();
    q->GotoBookmark(b);
    return total;
}

std::string NomeCliente(std::int64_t cliente) {
    return BuscaValor("KORVA_VEN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", Variant(static_cast<double>(cliente))).AsString();
}

// Keeps a missing date distinct from a real one, so a cheque without a due date is shown blank
// when it is changed.
std::optional<core::TDateTime> DataOuNada(db::Query& q, const char* campo) {
    db::Field* f = q.FieldByName(campo);
    if (f->IsNull()) return std::nullopt;
    return f->AsDateTime();
}

// The cheque of the list's current row.
liquidacao::Cheque ChequeAtual(db::Query& q) {
    // The detail dialog starts from this record and replaces only what the clerk can edit. A field
    // left out here would therefore reach AlteraCheque with its default instead of the stored
    // value.
    liquidacao::Cheque c;
    auto inteiro = [&q](const char* campo) { return q.FieldByName(campo)->AsInteger(); };
    auto texto = [&q](const char* campo) { return q.FieldByName(campo)->AsString(); };
    c.sequencial = inteiro("SEQUENCIAL_CHEQUE_PRE");
    c.cliente = inteiro("CODIGO_CLIENTE");
    c.empenho = inteiro("CODIGO_EMPENHO");
    c.tipoBaixa = inteiro("CODIGO_TIPO_BAIXA");
    c.banco = inteiro("CODIGO_BANCO");
    c.empresa = inteiro("CODIGO_EMPRESA");
    c.local = inteiro("CODIGO_EMPRESA_LOCAL");
    c.contaCorrente = inteiro("SEQUENCIAL_CONTA_CORRENTE");
    c.representante = inteiro("CODIGO_REPRESENTANTE");
    c.especieTitulo = inteiro("SEQUENCIAL_ESPECIE_TITULO");
    c.agencia = texto("CODIGO_AGENCIA");
    c.conta = texto("NUMERO_CONTA");
    c.numero = texto("NUMERO_CHEQUE");
    c.codigoBarra = texto("CODIGO_BARRA");
    c.portador = texto("PORTADOR");
    c.valor = q.FieldByName("VALOR")->AsFloat();
    c.data = q.FieldByName("DATA")->AsDateTime();
    c.vencimentoOriginal = DataOuNada(q, "VENCIMENTO_ORIGINAL");
    c.vencimento = DataOuNada(q, "VENCIMENTO");
    return c;
}

}  // namespace

TF_Recebimento_Titulo_Cheque::TF_Recebimento_Titulo_Cheque(ui::Component* AOwner, TContextoLiquidacaoDialogo contexto)
    : TFilter(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
    DBGrid1->SetDataSource(contexto_.dsTrabalho);
    // Both detail windows are created with this dialog as owner. The receipt-line one receives the
    // company function and can ask again, while the cheque one receives the company number as it
    // is now.
    detalhe_ = new TF_Recebimento_Titulo_Banco_Detalhe(this, {contexto_.dsTrabalho, contexto_.empresa, contexto_.devolucao});
    detalheCheque = new TF_Recebimento_Titulo_Cheque_Detalhe(this, contexto_.empresa ? contexto_.empresa() : 0);
    B_OK->OnClick = [this](ui::Component* s) { OKClick(s); };
    B_Cancela->OnClick = [this](ui::Component* s) { CancelaClick(s); };
}

TF_Recebimento_Titulo_Cheque* TF_Recebimento_Titulo_Cheque::Exemplo(ui::Component* AOwner) {
    return new TF_Recebimento_Titulo_Cheque(AOwner, {});
}

void TF_Recebimento_Titulo_Cheque::Executa(ui::Component* AOwner, const TContextoLiquidacaoDialogo& contexto) {
    std::unique_ptr<TF_Recebimento_Titulo_Cheque> f(new TF_Recebimento_Titulo_Cheque(AOwner, contexto));
    F_Recebimento_Titulo_Cheque = f.get();
    auto s = NovaQuery(U_Recebimento_Titulo_Cheque_sql::Q_Sequencia);
    s->Open();
    // Read once, before any cheque of this dialog is saved, and passed unchanged at each
    // reopening. Reading it again later would move the list's starting mark while cheques are
    // being entered.
    f->ultimaSequencia_ = s->FieldByName("sequence")->AsInteger();
    f->AbreCheques();
    // Must be set before ShowModal, because FormShow and OutroCheque compare it with "N". The
    // Totais run inside AbreCheques above still saw it empty; FormShow sets the buttons again.
    f->operacao_cheque = "N";
    f->ShowModal();
    // The dialog is destroyed when this function returns, so the global must not keep pointing to
    // it.
    F_Recebimento_Titulo_Cheque = nullptr;
}

// Closing and reopening loses the current row; a caller that wants to stay on a cheque has to
// locate it again. The display formats are applied after each opening.
void TF_Recebimento_Titulo_Cheque::AbreCheques() {
    Q_Cheque_Pre->Close();
    Q_Cheque_Pre->ParamByName("DATA")->SetAsDateTime(contexto_.dataBase);
    Q_Cheque_Pre->ParamByName("ultima_sequence")->SetAsInteger(ultimaSequencia_);
    Q_Cheque_Pre->Open();
    for (const char* c : {"VALOR", "VALOR_BAIXADO", "ACRESCIMO", "DESCONTO"})
        Q_Cheque_Pre->FieldByName(c)->SetDisplayFormat("##,###,##0.00");
    Totais();
}

// Summing doubles can leave a residue, as 0.1 + 0.2 gives 0.30000000000000004; rounding brings it
// back to 0.30 before it is shown, proposed or compared. Cheque values are instead rounded one by
// one when the clerk confirms them.
double TF_Recebimento_Titulo_Cheque::TotalTitulos() const { return core::RoundDecimal(Soma(contexto_.trabalho, "VALOR_LIQUIDO"), 2); }
double TF_Recebimento_Titulo_Cheque::TotalCheques() const { return Soma(Q_Cheque_Pre, "VALOR"); }

void TF_Recebimento_Titulo_Cheque::Totais() {
    lbTotalTitulos->SetCaption(core::FormatFloat(",0.00", TotalTitulos()));
    lbTotalCheque->SetCaption(core::FormatFloat(",0.00", TotalCheques()));
    b_adiciona->SetEnabled(OutroCheque(0));
}

void TF_Recebimento_Titulo_Cheque::FormShow(ui::Component*) {
    const bool novo = operacao_cheque == "N";
    b_adiciona->SetEnabled(novo);
    b_exclui->SetEnabled(novo);
    b_exclui_cheque->SetEnabled(novo);
    auto t = NovaQuery(banco_sql::Q_TipoBaixa);
    t->ParamByName("tipo_baixa")->SetAsInteger(contexto_.tipoBaixa);
    t->Open();
    if (!t->IsEmpty() && !t->FieldByName("numero_conta")->IsNull()) {
        Edit3->SetText(t->FieldByName("numero_conta")->AsString());
        // A refused default account gives no message at this point. seq_conta stays 0, so adding a
        // cheque is refused until the clerk picks a valid account.
        if (!VerificaConta(false)) return;
    }
    // The account is locked only when the write-off type exists and its flag is 0.
    const bool altera = t->IsEmpty() || t->FieldByName("permite_alterar_conta")->AsInteger() != 0;
    Edit3->SetEnabled(altera);
    b_conta->SetEnabled(altera);
    Totais();
}

// Uses the bank dialog's check on this dialog's own edit and labels. A key of 0 means no usable
// account.
bool TF_Recebimento_Titulo_Cheque::VerificaConta(bool avisa) {
    seq_conta = TF_Recebimento_Titulo_Banco::VerificaConta(*Edit3, *lbNomeConta, *lbBanco, *lbAgencia, contexto_, avisa);
    return seq_conta != 0;
}

void TF_Recebimento_Titulo_Cheque::Edit3Exit(ui::Component*) {
    if (!core::Trim(Edit3->Text()).empty()) VerificaConta(true);
}

void TF_Recebimento_Titulo_Cheque::b_contaClick(ui::Component*) {
    TF_Recebimento_Titulo_Banco::PesquisaConta(*Edit3, contexto_.tipoBaixa);
    // Checked after the search so that the key and the three labels match the number now in the
    // edit.
    VerificaConta(true);
}

void TF_Recebimento_Titulo_Cheque::b_modificaClick(ui::Component*) {
    if (!contexto_.trabalho || contexto_.trabalho->IsEmpty()) return;
    detalhe_->AlteraRegistro(contexto_.trabalho);
    Totais();
}

void TF_Recebimento_Titulo_Cheque::b_excluiClick(ui::Component*) {
    if (!b_exclui->Enabled() || !contexto_.trabalho || contexto_.trabalho->IsEmpty()) return;
    detalhe_->ExcluiRegistro(contexto_.trabalho);
    // Removing a title changes more than the sum: going from two titles to one lifts the
    // single-cheque limit, and Totais enables the button accordingly.
    Totais();
}

void TF_Recebimento_Titulo_Cheque::b_adicionaClick(ui::Component*) {
    // The button state is tested because this handler is also called directly, after a cheque that
    // asked for another one.
    if (!b_adiciona->Enabled() || !contexto_.trabalho || contexto_.trabalho->IsEmpty()) return;
    operacao = "N";
    if (seq_conta == 0) {
        ui::MessageDlg("Número de Conta Corrente Inválido !", ui::mtError, {ui::mbOK});
        if (Edit3->CanFocus()) Edit3->SetFocus();
        core::Abort();
    }
    db::Query* w = contexto_.trabalho;
    // Client, commitment and representative come from the current work row, so with several titles
    // the selected one supplies them.
    liquidacao::Cheque base;
    base.cliente = w->FieldByName("CODIGO_CLIENTE")->AsInteger();
    base.empenho = w->FieldByName("CODIGO_EMPENHO")->AsInteger();
    base.representante = w->FieldByName("CODIGO_REPRESENTANTE")->AsInteger();
    base.tipoBaixa = contexto_.tipoBaixa;
    base.empresa = base.local = contexto_.empresa ? contexto_.empresa() : 0;
    base.contaCorrente = seq_conta;
    base.data = contexto_.dataBase;
    // The first cheque proposes the titles' whole net sum.
    if (Q_Cheque_Pre->IsEmpty()) base.valor = TotalTitulos();
    auto e = NovaQuery(U_Recebimento_Titulo_Cheque_sql::Q_EspecieCheque);
    e->ParamByName("EMPRESA")->SetAsInteger(base.empresa);
    e->Open();
    if (!e->IsEmpty()) base.especieTitulo = e->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->AsInteger();
    // Counts the cheque about to be entered. With three titles and an empty list, 0 + 1 >= 1
    // already rules out a further one; with a single title it stays allowed.
    detalheCheque->b_novo->SetEnabled(OutroCheque(1));
    const auto cheque = detalheCheque->Novo(base, NomeCliente(base.cliente));
    if (!cheque) return;
    // Saved at once, with its key kept so that Cancel can delete it. Reopening the list afterwards
    // makes the new cheque count in the totals.
    cheques_.push_back(liquidacao::GravaCheque(*w->Database(), *cheque));
    AbreCheques();
    // Calls itself for the next cheque, which passes all the checks again against the refreshed
    // list.
    if (detalheCheque->PediuOutro()) b_adicionaClick(b_adiciona);
}

// With one title the count of cheques does not matter. With three titles an empty list gives 0 >=
// 1, so a cheque may be added; once one is listed, 1 >= 1 closes it. A null or closed work set
// counts as no titles.
bool TF_Recebimento_Titulo_Cheque::OutroCheque(int novos) const {
    const int titulos = contexto_.trabalho && contexto_.trabalho->Active() ? contexto_.trabalho->RecordCount() : 0;
    return operacao_cheque == "N" && !(titulos > 1 && Q_Cheque_Pre->RecordCount() + novos >= 1);
}

void TF_Recebimento_Titulo_Cheque::b_modifica_chequeClick(ui::Component*) {
    if (!Q_Cheque_Pre->Active() || Q_Cheque_Pre->IsEmpty()) return;
    operacao = "A";
    const liquidacao::Cheque atual = ChequeAtual(*Q_Cheque_Pre);
    // The cheque being changed is already in the list, so nothing is added to the count.
    detalheCheque->b_novo->SetEnabled(OutroCheque(0));
    const auto cheque = detalheCheque->Altera(atual, NomeCliente(atual.cliente));
    if (!cheque) return;
    liquidacao::AlteraCheque(*Q_Cheque_Pre->Database(), *cheque);
    AbreCheques();
    // The reopened list starts at its own first row; this returns the clerk to the cheque just
    // changed.
    Q_Cheque_Pre->Locate("SEQUENCIAL_CHEQUE_PRE", db::Value(cheque->sequencial));
    if (detalheCheque->PediuOutro()) b_adicionaClick(b_adiciona);
}

void TF_Recebimento_Titulo_Cheque::b_exclui_chequeClick(ui::Component*) {
    if (!b_exclui_cheque->Enabled() || !Q_Cheque_Pre->Active() || Q_Cheque_Pre->IsEmpty()) return;
    if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    const std::int64_t c = Q_Cheque_Pre->FieldByName("SEQUENCIAL_CHEQUE_PRE")->AsInteger();
    liquidacao::ExcluiCheques(*Q_Cheque_Pre->Database(), {c});
    // The key leaves the memory too, otherwise OK would link, or Cancel would delete, a cheque
    // that no longer exists.
    cheques_.erase(std::remove(cheques_.begin(), cheques_.end(), c), cheques_.end());
    AbreCheques();
}

void TF_Recebimento_Titulo_Cheque::FormKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    // F4 reaches no control here.
    if (Key == ui::VK_F4) Key = 0;
}

void TF_Recebimento_Titulo_Cheque::OKClick(ui::Component*) {
    // Compared before anything is written, so a difference between titles and cheques leaves the
    // list open for correction.
    if (auto r = liquidacao::RecusaTotaisCheque(TotalTitulos(), TotalCheques())) {
        ui::MessageDlg(r->mensagem, ui::mtWarning, {ui::mbOK});
        core::Abort();
    }
    try {
        liquidacao::GravaBaixaCheque(*contexto_.trabalho->Database(), cheques_);
    } catch (const liquidacao::TituloAlterado& e) {
        // The cheques saved for it pay nothing now: they go as when the settlement is abandoned.
        ui::MessageDlg(e.Message(), ui::mtWarning, {ui::mbOK});
        // Deletes the saved cheques and closes with the cancel result; the caller's refresh comes
        // after that. Other exceptions pass through with cheques_ still filled, so the dialog
        // keeps track of them.
        CancelaClick(this);
        if (contexto_.reativa) contexto_.reativa();
        return;
    }
    // From here the cheques belong to written receipts. Emptying the list means a later
    // CancelaClick has nothing to delete.
    cheques_.clear();
    if (contexto_.reativa) contexto_.reativa();
    SetModalResult(ui::mrOk);
}

// Also serves OKClick when a title was changed meanwhile. With no cheque saved it does not touch
// the database.
void TF_Recebimento_Titulo_Cheque::CancelaClick(ui::Component*) {
    if (!cheques_.empty()) liquidacao::ExcluiCheques(*Q_Cheque_Pre->Database(), cheques_);
    cheques_.clear();
    SetModalResult(ui::mrCancel);
}
