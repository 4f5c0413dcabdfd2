/*
 * Lists the advance titles of one supplier and company and attaches the selected ones to an
 * invoice. The context given to the constructor supplies the keys for the whole life of the form.
 * AbreTitulos loads the list, SpeedButton1Click walks it and hands each selected, settled title to
 * VinculaAdiantamento, which caps the amount and writes. After a full walk the list is read again
 * and the invoice form is told through the context's callback.
 */
#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Titulo_Adiantamento.h"

#include <algorithm>

#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Titulo_Adiantamento.sql.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/C_EntryGrid2.h"

TF_Nota_Entrada_Detalhe_Titulo_Adiantamento* F_Nota_Entrada_Detalhe_Titulo_Adiantamento = nullptr;

namespace {

// The transaction needs the database object the queries run on, so it is taken from a fresh query;
// a query without one raises an exception naming the database.
db::Database& Banco() {
    auto q = NovaQuery();
    db::Database* d = q->Database();
    if (!d) throw core::Exception("Database not assigned: " + q->DatabaseName());
    return *d;
}

}  // namespace

TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::TF_Nota_Entrada_Detalhe_Titulo_Adiantamento(
    ui::Component* AOwner, TContextoTituloAdiantamento contexto)
    : TF_Single_Form(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
}

TF_Nota_Entrada_Detalhe_Titulo_Adiantamento* TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::Exemplo(ui::Component* AOwner) {
    auto* f = ui::detail::FinishCreate(new TF_Nota_Entrada_Detalhe_Titulo_Adiantamento(AOwner, {}));
    f->AbreTitulos();
    return f;
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::AbreTitulos() {
    // Closed first so that the new parameters take effect on Open. The same method serves the
    // first load and the refresh after titles were attached.
    Q_Titulo_Adiantamento->Close();
    Q_Titulo_Adiantamento->ParamByName("CGC_FORNECEDOR")->SetAsString(contexto_.cgcFornecedor);
    Q_Titulo_Adiantamento->ParamByName("CODIGO_EMPRESA")->SetAsInteger(contexto_.empresa);
    Q_Titulo_Adiantamento->Open();
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::Q_Titulo_AdiantamentoAfterOpen(db::DataSet*) {
    // Changes only how the amounts are shown; VALOR_ABERTO keeps its full value and is rounded
    // when the title is attached.
    for (const char* c : {"VALOR", "VALOR_ABERTO", "RESSARCIMENTO_ABERTO"})
        Q_Titulo_Adiantamento->FieldByName(c)->SetDisplayFormat(",0.00");
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::DBGrid1TitleClick(ui::Component*, ui::GridColumn* Column) {
    CliqueTituloGrid(DBGrid1, Column);
}

// The title is tied to the invoice for what it has open, up to what the invoice lacks, so the
// due dates never cover more than the total; an invoice already covered takes nothing more.
bool TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::VinculaAdiantamento(std::int64_t nota, std::int64_t fornecedor,
                                                                      std::int64_t titulo, double aberto) {
    // Read anew on each call, not once per click, because the title attached just before may have
    // used up part of what was lacking.
    auto r = NovaQuery(U_Nota_Entrada_Detalhe_Titulo_Adiantamento_sql::RestoNota);
    r->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(nota);
    r->Open();
    const double resto = r->IsEmpty() ? 0 : core::RoundDecimal(r->Fields(0)->AsFloat(), 2);
    // Both sides are rounded to cents before they are compared. A title with 500.00 open on an
    // invoice lacking 300.00 gives 300.00; if the invoice lacks 0 or less, the method leaves here
    // before a transaction is begun.
    const double valor = std::min(core::RoundDecimal(aberto, 2), resto);
    if (valor <= 0) return false;
    db::Transaction t(Banco());
    {
        auto u = NovaQuery(U_Nota_Entrada_Detalhe_Titulo_Adiantamento_sql::VinculaTitulo);
        u->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(nota);
        u->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(titulo);
        u->ExecSQL();
    }
    auto v = NovaQuery(U_Nota_Entrada_Detalhe_Titulo_Adiantamento_sql::InsereVencimento);
    v->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(nota);
    v->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(titulo);
    v->ParamByName("CODIGO_FORNECEDOR")->SetAsInteger(fornecedor);
    v->ParamByName("VALOR_PAGO")->SetAsFloat(valor);
    v->ExecSQL();
    // Commits only after both statements have run, so a title is not tied to the invoice without
    // its due line.
    t.Commit();
    return true;
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::SpeedButton1Click(ui::Component*) {
    db::Query* q = Q_Titulo_Adiantamento;
    if (DBGrid1->SelCount() == 0) {
        ui::MessageDlg("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !", ui::mtError, {ui::mbOK});
        if (DBGrid1->Showing() && DBGrid1->CanFocus()) DBGrid1->SetFocus();
        return;
    }
    for (q->First(); !q->Eof(); q->Next()) {
        // The walk moves the query's own cursor, and the bookmark of the current row tells whether
        // the grid has it selected.
        if (!DBGrid1->RowSelected(q->GetBookmark())) continue;
        // Tested as each title is reached, not for the whole selection beforehand: with the first
        // and third settled and the second not, the first is attached and the third is never
        // reached.
        if (q->FieldByName("DATA_BAIXA")->IsNull()) {
            ui::MessageDlg("O adiantamento não está liquidado! Efetue a liquidação deste título (" +
                               q->FieldByName("NUMERO_TITULO")->AsString() +
                               ") para poder inclui-lo nos Vencimentos desta Nota!",
                           ui::mtError, {ui::mbOK});
            return;
        }
        VinculaAdiantamento(contexto_.nota, contexto_.fornecedor,
                            q->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger(),
                            q->FieldByName("VALOR_ABERTO")->AsFloat());
    }
    q->First();
    // The selection refers to rows of the result about to be closed, so it is emptied before the
    // list is read again.
    DBGrid1->ClearSelection();
    AbreTitulos();
    // The callback is optional, and calling an empty std::function would throw.
    if (contexto_.reabreTitulosNota) contexto_.reabreTitulosNota();
}
