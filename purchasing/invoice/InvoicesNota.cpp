/*
 * Relates commercial invoices to a purchase invoice and keeps the sum of their values. A row is
 * chosen through the global search, filled by EscolheInvoice and tested for repetition before its
 * post; after each post or delete the cached change is written and the sum redone. The sum goes to
 * the form through the pointer in contexto_ and is compared with the header's total. The two
 * buttons save the header before they touch a row.
 */
#include "purchasing/invoice/InvoicesNota.h"

#include <cmath>

#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/GravaCache.h"
#include "purchasing/invoice/InvoicesNota.sql.h"
#include "purchasing/invoice/LinhasSql.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

namespace {

// Rounding, not truncating, matters here: 0.29 * 100 is slightly under 29 in floating point and
// would otherwise become 28 cents. Null counts as zero.
std::int64_t Centavos(const db::Field* f) { return f->IsNull() ? 0 : std::llround(f->AsFloat() * 100); }

}  // namespace

TInvoicesNota::TInvoicesNota(ui::Component* dono, ui::WinControl* pagina, TContextoInvoicesNota contexto)
    : contexto_(std::move(contexto)) {
    CriaComponentes(this, dono, pagina);
    compras::CarregaSql(Upd_NotaEntradaInvoice->InsertSQL(), InvoicesNota_sql::Upd_NotaEntradaInvoice_InsertSQL);
    compras::CarregaSql(Upd_NotaEntradaInvoice->ModifySQL(), InvoicesNota_sql::Upd_NotaEntradaInvoice_ModifySQL);
    compras::CarregaSql(Upd_NotaEntradaInvoice->DeleteSQL(), InvoicesNota_sql::Upd_NotaEntradaInvoice_DeleteSQL);
}

TInvoicesNota::~TInvoicesNota() = default;

std::int64_t TInvoicesNota::Chave() const {
    return contexto_.cabecalho->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
}

void TInvoicesNota::Abre() {
    Q_NotaEntradaInvoice->Close();
    Q_NotaEntradaInvoice->ParamByName("sequencial_nota_entrada")->SetAsInteger(Chave());
    Q_NotaEntradaInvoice->Open();
}

// Edit comes before the callback so that there is a header edit to save, and again after it so
// that the header stays open for changes. Without a callback only the edit state is ensured.
void TInvoicesNota::GravaCabecalho() {
    const db::DataSetState s = contexto_.cabecalho->State();
    if (s != db::DataSetState::Edit && s != db::DataSetState::Insert) contexto_.cabecalho->Edit();
    if (contexto_.gravaCabecalho) contexto_.gravaCabecalho();
    contexto_.cabecalho->Edit();
}

void TInvoicesNota::Q_NotaEntradaInvoiceAfterOpen(db::DataSet* DataSet) {
    DataSet->FieldByName("VALOR")->SetDisplayFormat("###,###,##0.00");
    SomaDespesas();
}

void TInvoicesNota::Q_NotaEntradaInvoiceAfterInsert(db::DataSet* DataSet) {
    DataSet->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(Chave());
    DataSet->FieldByName("ID_NOTA_ENTRADA_INVOICE")->SetAsInteger(ProximaSequencia("korva_mat.sq_nota_entrada_invoice"));
}

void TInvoicesNota::Q_NotaEntradaInvoiceBeforePost(db::DataSet* DataSet) {
    // The repetition test runs only while the tab is visible; with no abaVisivel callback it
    // always runs.
    if (contexto_.abaVisivel && !contexto_.abaVisivel()) return;
    const db::Field* invoice = DataSet->FieldByName("ID_INVOICE");
    // A row with no invoice chosen yet has nothing to repeat and may be posted.
    if (invoice->IsNull()) return;
    auto q = NovaQuery(InvoicesNota_sql::InvoiceRepetida);
    q->ParamByName("sequencial_nota_entrada")->SetAsInteger(Chave());
    q->ParamByName("id_invoice")->SetAsInteger(invoice->AsInteger());
    q->ParamByName("id_nota_entrada_invoice")->SetAsInteger(DataSet->FieldByName("ID_NOTA_ENTRADA_INVOICE")->AsInteger());
    q->Open();
    if (q->FieldByName("REPETIDAS")->AsInteger() > 0) {
        ui::MessageDlg("Operação não permitida ! Selecione uma invoice que não esteja relacionada para esta Nota de "
                       "Entrada !",
                       ui::mtWarning, {ui::mbOK});
        // Aborting here stops the post. In SpeedButton4Click the exception reaches the catch
        // block, which discards the new row.
        core::Abort();
    }
}

void TInvoicesNota::Grava() { compras::GravaCache(*Q_NotaEntradaInvoice); }

void TInvoicesNota::Q_NotaEntradaInvoiceAfterPost(db::DataSet*) {
    // The row is written before the sum is checked, so the box in SomaDespesas informs about a
    // stored row and does not hold it back.
    Grava();
    SomaDespesas();
}

void TInvoicesNota::Q_NotaEntradaInvoiceAfterDelete(db::DataSet*) {
    Grava();
    SomaDespesas();
}

// Walks all rows with the grid's controls disabled, then returns to the row the user was on.
// Integer cents keep the comparison exact: rows of 10.10 and 20.20 give 3030, equal to a total of
// 30.30 and so accepted. A closed or empty dataset yields zero, which is still handed to the form
// and never warns.
void TInvoicesNota::SomaDespesas() {
    // Summed in cents from the rows, as the grid's footer shows them.
    std::int64_t soma = 0;
    db::Query* q = Q_NotaEntradaInvoice;
    if (q->Active() && !q->IsEmpty()) {
        const db::Bookmark marca = q->GetBookmark();
        q->DisableControls();
        q->First();
        while (!q->Eof()) {
            soma += Centavos(q->FieldByName("VALOR"));
            q->Next();
        }
        q->GotoBookmark(marca);
        q->EnableControls();
    }
    if (contexto_.valorTotalInvoice) *contexto_.valorTotalInvoice = static_cast<double>(soma) / 100.0;
    if (soma > 0 && soma > Centavos(contexto_.cabecalho->FieldByName("VALOR_TOTAL"))) {
        ui::MessageDlg("A soma das despesas por Invoice não pode ultrapassar o Valor Total da Nota! ", ui::mtError,
                       {ui::mbOK});
        if (cxGrid1DBTableView1->Showing() && cxGrid1DBTableView1->CanFocus()) cxGrid1DBTableView1->SetFocus();
    }
}

void TInvoicesNota::SpeedButton4Click(ui::Component*) {
    if (!SpeedButton4->Enabled()) return;
    GravaCabecalho();
    // Opened only after the header save, since Abre filters by the header's key.
    if (!Q_NotaEntradaInvoice->Active()) Abre();
    if (cxGrid1DBTableView1->Showing() && cxGrid1DBTableView1->CanFocus()) cxGrid1DBTableView1->SetFocus();
    Q_NotaEntradaInvoice->Insert();
    cxGrid1DBTableView1->SetSelectedIndex(0);
    // The grid shows stored rows only: the new row's commercial invoice is searched at once
    // and the row stored with it, its value then typed in the grid. No choice, or one the
    // invoice has already, leaves no row behind.
    try {
        const Variant v = PesquisaGlobal5().Open(compras::TextoSql(InvoicesNota_sql::PesquisaInvoice), 1, 2, 3, pgWordSearch);
        if (v.IsNull() || v.IsEmpty()) {
            Q_NotaEntradaInvoice->Cancel();
            return;
        }
        EscolheInvoice(v.AsInteger());
        // The post brings the repetition test, the write and the new sum, so the row is complete
        // before its value is typed.
        Q_NotaEntradaInvoice->Post();
    } catch (...) {
        // Once the row has left the insert state there is no insertion to cancel; the exception
        // goes on to the caller either way.
        if (Q_NotaEntradaInvoice->State() == db::DataSetState::Insert) Q_NotaEntradaInvoice->Cancel();
        throw;
    }
    cxGrid1DBTableView1->SetSelectedIndex(3);
}

void TInvoicesNota::SpeedButton6Click(ui::Component*) {
    if (!SpeedButton6->Enabled() || !Q_NotaEntradaInvoice->Active() || Q_NotaEntradaInvoice->IsEmpty()) return;
    // The header is saved before the question, so answering No keeps the row but not the header's
    // earlier unsaved state.
    GravaCabecalho();
    if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    Q_NotaEntradaInvoice->Delete();
}

// Sets the key and copies the three descriptive fields from Q_Invoice, reopened for that key. An
// insertion in progress is kept as it is; a browsed row is put in edit first. Posting is left to
// the caller.
void TInvoicesNota::EscolheInvoice(std::int64_t idInvoice) {
    db::Query* q = Q_NotaEntradaInvoice;
    if (q->State() != db::DataSetState::Edit && q->State() != db::DataSetState::Insert) q->Edit();
    q->FieldByName("ID_INVOICE")->SetAsInteger(idInvoice);
    Q_Invoice->Close();
    Q_Invoice->ParamByName("id_invoice")->SetAsInteger(idInvoice);
    Q_Invoice->Open();
    for (const char* campo : {"NUMERO_INVOICE", "ID_ORDEM_VENDA", "DESCRICAO"})
        q->FieldByName(campo)->SetValue(Q_Invoice->FieldByName(campo)->Value());
}

void TInvoicesNota::cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick(ui::GridColumn*) {
    if (!Q_NotaEntradaInvoice->Active() || Q_NotaEntradaInvoice->IsEmpty()) return;
    const Variant v = PesquisaGlobal5().Open(compras::TextoSql(InvoicesNota_sql::PesquisaInvoice), 1, 2, 3, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    // The changed row stays in edit here, so the repetition test comes only when it is posted.
    EscolheInvoice(v.AsInteger());
}

void TInvoicesNota::cxGrid1DBTableView1KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    // F3 opens the same search as the column's button, but only with the focus on that column.
    if (Key == ui::VK_F3 && cxGrid1DBTableView1->FocusedColumn() == cxGrid1DBTableView1NUMERO_INVOICE)
        cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick(cxGrid1DBTableView1NUMERO_INVOICE);
}
