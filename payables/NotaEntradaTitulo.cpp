/*
 * Shows the purchase invoices behind the title being edited and, when the title is an advance, its
 * balance and the payments made with it. Abre drives the tab: it loads the statements once,
 * reopens the queries for the current title and fills the balance labels. The invoice query gets
 * its key in its BeforeOpen handler, while the two advance queries get theirs in Abre. The click
 * handlers take the invoice from the current row and open a modal window that lives for that one
 * use.
 */
#include "payables/NotaEntradaTitulo.h"

#include <cstdint>
#include <utility>

#include "payables/NotaEntradaTitulo.sql.h"
#include "payables/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "payables/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

namespace {

// A window created for one use and released after it, also when it fails.
template <class Janela, class Uso>
void UmaVez(Uso uso) {
    Janela* f = ui::CreateForm<Janela>(ui::Application);
    try {
        // The window is freed on both paths, and the exception is thrown on afterwards, so the
        // caller still sees the failure.
        uso(*f);
    } catch (...) {
        ui::Free(f);
        throw;
    }
    ui::Free(f);
}

void MostraValor(ui::Label* l, db::DataSet* q, const char* campo) {
    // A closed query gives a blank caption, which is how the balance labels empty for a title that
    // is not an advance.
    l->SetCaption(q->Active() && !q->IsEmpty() ? q->FieldByName(campo)->DisplayText() : "");
}

}  // namespace

TNotaEntradaTitulo::TNotaEntradaTitulo(TContextoNotaEntradaTitulo contexto) : form_(std::move(contexto)) {}

void TNotaEntradaTitulo::Abre() {
    for (auto [q, linhas] : {std::pair{form_.Q_NotaEntrada, &NotaEntradaTitulo_sql::Q_NotaEntrada},
                             std::pair{form_.Q_Total, &NotaEntradaTitulo_sql::Q_Total},
                             std::pair{form_.Q_TipoBaixa, &NotaEntradaTitulo_sql::Q_TipoBaixa}}) {
        // A query that already has text keeps it, so the lines are added at the first Abre and not
        // doubled at the next ones.
        if (q->SQL().Count() > 0) continue;
        for (const std::string& l : *linhas) q->SQL().Add(l);
    }
    const std::int64_t chave = T()->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger();
    form_.Q_NotaEntrada->Close();
    // No parameter is set here: Q_NotaEntradaBeforeOpen binds the title's key as the query opens.
    form_.Q_NotaEntrada->Open();
    // Trimmed so that a padded "A " still counts as an advance.
    const bool adiantamento = core::Trim(T()->FieldByName("ORIGEM")->AsString()) == "A";
    form_.pnlCompensacao->SetVisible(adiantamento);
    form_.gbTipoBaixa->SetVisible(adiantamento);
    // Both are closed whatever the title is; otherwise the balance of an advance shown before
    // would stay on the tab.
    form_.Q_Total->Close();
    form_.Q_TipoBaixa->Close();
    if (adiantamento) {
        form_.Q_Total->ParamByName("CHAVE")->SetAsInteger(chave);
        form_.Q_Total->Open();
        form_.Q_TipoBaixa->ParamByName("CHAVE")->SetAsInteger(chave);
        form_.Q_TipoBaixa->Open();
    }
    // With several advance values the panel shows the first row's.
    MostraValor(form_.lblValorTituloAdiantamentoValor, form_.Q_Total, "VALOR_ADIANTAMENTO");
    MostraValor(form_.lblCompensadoValor, form_.Q_Total, "T_COMPENSADO");
    MostraValor(form_.lblRessarcidoValor, form_.Q_Total, "T_RESARCIDO");
    MostraValor(form_.lblSaldoValor, form_.Q_Total, "SALDO");
}

void TNotaEntradaTitulo::Q_NotaEntradaBeforeOpen(db::DataSet*) {
    form_.Q_NotaEntrada->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(T()->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger());
}

void TNotaEntradaTitulo::Q_NotaEntradaAfterOpen(db::DataSet* DataSet) {
    for (const char* c : {"VALOR_TOTAL", "VALOR_PAGO", "ADIANTAMENTO"}) form_.Q_NotaEntrada->FieldByName(c)->SetDisplayFormat(",0.00");
    // Called directly so that the attachments button is right after each opening, also when the
    // result has no rows.
    Q_NotaEntradaAfterScroll(DataSet);
}

void TNotaEntradaTitulo::Q_NotaEntradaAfterScroll(db::DataSet*) {
    form_.B_AnexosNotaEntrada->SetEnabled(!form_.Q_NotaEntrada->IsEmpty());
}

void TNotaEntradaTitulo::Q_TotalAfterOpen(db::DataSet*) {
    for (const char* c : {"SALDO", "VALOR_ADIANTAMENTO", "T_RESARCIDO", "T_COMPENSADO"})
        form_.Q_Total->FieldByName(c)->SetDisplayFormat("##,###,##0.00");
}

void TNotaEntradaTitulo::Q_TipoBaixaAfterOpen(db::DataSet*) {
    form_.Q_TipoBaixa->FieldByName("VALOR_PAGO")->SetDisplayFormat(",0.00");
}

void TNotaEntradaTitulo::SpeedButton6Click(ui::Component*) {
    if (!form_.Q_NotaEntrada->Active() || form_.Q_NotaEntrada->IsEmpty()) return;
    const std::int64_t nota = form_.Q_NotaEntrada->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
    // Keys start at 1 here; a row with a lower one opens no window.
    if (nota < 1) return;
    UmaVez<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>([nota](TF_Titulo_Pagar_Vencimentos_Notas_Entrada& janela) {
        // The key must be in place before ShowModal, which returns only once the window is closed;
        // UmaVez then frees it.
        janela.pb_Sequencial_Nota_Entrada = nota;
        janela.ShowModal();
    });
}

void TNotaEntradaTitulo::Vencimentos1Click(ui::Component*) {
    // Goes through the button's own Click, so the menu follows its enabled state and its handler.
    if (form_.SpeedButton6->Enabled()) form_.SpeedButton6->Click();
}

void TNotaEntradaTitulo::B_AnexosNotaEntradaClick(ui::Component*) {
    if (!form_.B_AnexosNotaEntrada->Enabled() || !form_.Q_NotaEntrada->Active() || form_.Q_NotaEntrada->IsEmpty()) return;
    const std::int64_t nota = form_.Q_NotaEntrada->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
    UmaVez<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada>([nota](TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada& janela) {
        // AbreNota runs before anything is shown. When it returns false the window never appears,
        // the warning takes its place, and UmaVez still releases the form.
        if (janela.AbreNota(nota)) janela.ShowModal();
        else ui::MessageDlg("ATENÇÃO! A Nota Fiscal selecionada não possue anexos.", ui::mtWarning, {ui::mbOK});
    });
}
