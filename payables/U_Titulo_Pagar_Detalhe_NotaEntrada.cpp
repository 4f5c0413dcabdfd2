// The payable-title editor's tab "Nota Entrada" ("Compensação" for an advance title): the
// title's purchase invoices, an advance's balance and the titles it paid, the invoice's due
// dates and its attachments. Nothing here writes.
#include <cstdint>

#include "payables/NotaEntradaTitulo.sql.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "payables/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

namespace {

// A window created for one use and released after it, also when it fails.
template <class Janela, class Uso>
void UmaVez(Uso uso) {
    // The pointer is raw, so both the normal path and the catch must release it; the bare throw
    // hands the same exception on to the caller.
    Janela* f = ui::CreateForm<Janela>(ui::Application);
    try {
        uso(*f);
    } catch (...) {
        ui::Free(f);
        throw;
    }
    ui::Free(f);
}

void MostraValor(ui::Label* l, db::DataSet* q, const char* campo) {
    // Q_Total stays closed for a title that is not an advance, and the caption then goes blank
    // instead of keeping the last advance's amount.
    l->SetCaption(q->Active() && !q->IsEmpty() ? q->FieldByName(campo)->DisplayText() : "");
}

}  // namespace

void TF_Titulo_Pagar_Detalhe::AbreNotaEntrada() {
    for (auto [q, linhas] : {std::pair{Q_NotaEntrada, &NotaEntradaTitulo_sql::Q_NotaEntrada},
                             std::pair{Q_Total, &NotaEntradaTitulo_sql::Q_Total},
                             std::pair{Q_TipoBaixa, &NotaEntradaTitulo_sql::Q_TipoBaixa}}) {
        // A query that already has text is left alone, so opening the tab again does not append
        // the same lines twice.
        if (q->SQL().Count() > 0) continue;
        for (const std::string& l : *linhas) q->SQL().Add(l);
    }
    const std::int64_t chave = Campo("SEQUENCIAL_TITULO_PAGAR")->AsInteger();
    Q_NotaEntrada->Close();
    // No parameter is bound here: Q_NotaEntradaBeforeOpen supplies the title's key, unlike the two
    // queries below.
    Q_NotaEntrada->Open();
    // Trimmed because the code may come padded: "A  " still marks an advance.
    const bool adiantamento = core::Trim(Campo("ORIGEM")->AsString()) == "A";
    pnlCompensacao->SetVisible(adiantamento);
    gbTipoBaixa->SetVisible(adiantamento);
    // Closed whatever the title is, so that an ordinary title shown after an advance does not
    // inherit its rows.
    Q_Total->Close();
    Q_TipoBaixa->Close();
    if (adiantamento) {
        Q_Total->ParamByName("CHAVE")->SetAsInteger(chave);
        Q_Total->Open();
        Q_TipoBaixa->ParamByName("CHAVE")->SetAsInteger(chave);
        Q_TipoBaixa->Open();
    }
    // With several advance values the panel shows the first row's.
    MostraValor(lblValorTituloAdiantamentoValor, Q_Total, "VALOR_ADIANTAMENTO");
    MostraValor(lblCompensadoValor, Q_Total, "T_COMPENSADO");
    MostraValor(lblRessarcidoValor, Q_Total, "T_RESARCIDO");
    MostraValor(lblSaldoValor, Q_Total, "SALDO");
}

void TF_Titulo_Pagar_Detalhe::Q_NotaEntradaBeforeOpen(db::DataSet*) {
    // Reading the key at opening time means any reopening follows the title that is current then.
    Q_NotaEntrada->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(Campo("SEQUENCIAL_TITULO_PAGAR")->AsInteger());
}

void TF_Titulo_Pagar_Detalhe::Q_NotaEntradaAfterOpen(db::DataSet* DataSet) {
    for (const char* c : {"VALOR_TOTAL", "VALOR_PAGO", "ADIANTAMENTO"}) Q_NotaEntrada->FieldByName(c)->SetDisplayFormat(",0.00");
    // Calls the scroll handler directly, so the attachments button is also set after an opening
    // that finds no rows.
    Q_NotaEntradaAfterScroll(DataSet);
}

void TF_Titulo_Pagar_Detalhe::Q_NotaEntradaAfterScroll(db::DataSet*) {
    B_AnexosNotaEntrada->SetEnabled(!Q_NotaEntrada->IsEmpty());
}

// The formats must be set before AbreNotaEntrada copies the displayed text into the balance
// labels.
void TF_Titulo_Pagar_Detalhe::Q_TotalAfterOpen(db::DataSet*) {
    for (const char* c : {"SALDO", "VALOR_ADIANTAMENTO", "T_RESARCIDO", "T_COMPENSADO"})
        Q_Total->FieldByName(c)->SetDisplayFormat("##,###,##0.00");
}

void TF_Titulo_Pagar_Detalhe::Q_TipoBaixaAfterOpen(db::DataSet*) {
    Q_TipoBaixa->FieldByName("VALOR_PAGO")->SetDisplayFormat(",0.00");
}

void TF_Titulo_Pagar_Detalhe::SpeedButton6Click(ui::Component*) {
    if (!Q_NotaEntrada->Active() || Q_NotaEntrada->IsEmpty()) return;
    const std::int64_t nota = Q_NotaEntrada->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
    // Keys start at 1; a row without a usable invoice key opens no window.
    if (nota < 1) return;
    UmaVez<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>([nota](TF_Titulo_Pagar_Vencimentos_Notas_Entrada& janela) {
        // Has to precede ShowModal: the window opens its query in FormShow, and the query's
        // BeforeOpen reads this key.
        janela.pb_Sequencial_Nota_Entrada = nota;
        janela.ShowModal();
    });
}

void TF_Titulo_Pagar_Detalhe::Vencimentos1Click(ui::Component*) {
    // Goes through the button, so the menu item obeys its enabled state and shares its checks.
    if (SpeedButton6->Enabled()) SpeedButton6->Click();
}

void TF_Titulo_Pagar_Detalhe::B_AnexosNotaEntradaClick(ui::Component*) {
    // The state is tested again because the handler can be called without a click on the button.
    if (!B_AnexosNotaEntrada->Enabled() || !Q_NotaEntrada->Active() || Q_NotaEntrada->IsEmpty()) return;
    const std::int64_t nota = Q_NotaEntrada->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
    UmaVez<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada>([nota](TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada& janela) {
        // AbreNota has to run before the show, since its result decides between the window and the
        // message. On false the window is released without having been shown.
        if (janela.AbreNota(nota)) janela.ShowModal();
        else ui::MessageDlg("ATENÇÃO! A Nota Fiscal selecionada não possue anexos.", ui::mtWarning, {ui::mbOK});
    });
}
