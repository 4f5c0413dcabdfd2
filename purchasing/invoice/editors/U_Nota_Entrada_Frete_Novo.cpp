/*
 * Edits one freight line that ties a supplier's invoice to the invoice in the header. The supplier
 * comes first: DBEdit1Exit fills in its name and opens the invoice search. The user then types or
 * picks an invoice number, which is not yet the key. Save and New both pass through
 * ObtemSequencialNota, which turns the number into SEQUENCIAL_NOTA_ENTRADA before the base class
 * handles the click. MainTable must be set before the form is shown, while the header may be null.
 */
#include "purchasing/invoice/editors/U_Nota_Entrada_Frete_Novo.h"

#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/FretesNota.sql.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

namespace {

// This search takes its statement as one text, so the lines are joined; the newline after each
// keeps the last word of one from running into the first of the next.
std::string TextoPesquisaFrete(const std::vector<std::string>& linhas) {
    std::string texto;
    for (const std::string& l : linhas) texto += l + "\n";
    return texto;
}

// The typed number, refused as the conversion error beyond a 32-bit whole number's range.
std::int64_t NumeroNotaFrete(const std::string& texto) {
    const std::string t = core::Trim(texto);
    std::int64_t n = 0;
    // Parsed as 64 bits first so that the range can be tested: 3000000000 converts but lies above
    // 2147483647 and is refused. The message quotes the text as typed, not the trimmed copy.
    if (!core::TryStrToInt64(t, n) || n < INT32_MIN || n > INT32_MAX)
        throw core::EConvertError("'" + texto + "' não é um valor inteiro válido");
    return n;
}

}  // namespace

// Only the pointer to the header query is kept, so the query must outlive the form's use of it.
TF_Nota_Entrada_Frete_Novo::TF_Nota_Entrada_Frete_Novo(ui::Component* AOwner, db::Query* cabecalho)
    : TF_DetailGrid2(AOwner), cabecalho_(cabecalho) {
    CriaComponentes(this);
    TF_DetailGrid2::FormCreate(this);
    FirstTabField = DBEdit1;
}

TF_Nota_Entrada_Frete_Novo* TF_Nota_Entrada_Frete_Novo::Exemplo(ui::Component* AOwner) {
    db::Query* linhas = NovaQuery(AOwner, "Q_Frete_Nota", FretesNota_sql::Q_Frete_Nota);
    linhas->ParamByName("sequencial_nota_entrada")->SetAsInteger(0);
    linhas->Open();
    auto* f = new TF_Nota_Entrada_Frete_Novo(AOwner, nullptr);
    f->MainTable = linhas;
    return f;
}

// Read from the header on each call, so the searches follow its current row; with no header the
// company is 0.
std::int64_t TF_Nota_Entrada_Frete_Novo::Empresa() const {
    return cabecalho_ ? cabecalho_->FieldByName("CODIGO_EMPRESA")->AsInteger() : 0;
}

void TF_Nota_Entrada_Frete_Novo::FormShow(ui::Component* Sender) {
    DS_Frete->SetDataSet(MainTable);
    FirstTabField = DBEdit1;
    // The invoice search filters by supplier, so its button stays off until DBEdit1Exit finds
    // something typed there.
    b_Nota->SetEnabled(false);
    TF_DetailGrid2::FormShow(Sender);
}

void TF_Nota_Entrada_Frete_Novo::DBEdit1KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) b_fornecedorClick(b_fornecedor);
}

void TF_Nota_Entrada_Frete_Novo::b_fornecedorClick(ui::Component*) {
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    const Variant v =
        PesquisaGlobal2().Open(TextoPesquisaFrete(FretesNota_sql::PesquisaFornecedor), 2, 1, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    // A row that is only being viewed has to enter Edit before the chosen supplier can be written.
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    Linha("CODIGO_FORNECEDOR")->SetAsInteger(v.AsInteger());
    // Writing the field does not move the focus out of the edit, so the exit is called directly to
    // fetch the name and open the invoice search.
    DBEdit1Exit(DBEdit1);
}

void TF_Nota_Entrada_Frete_Novo::DBEdit1Exit(ui::Component*) {
    const db::Field* f = Linha("CODIGO_FORNECEDOR");
    // A null supplier skips the lookup and is treated like a code that was not found.
    const Variant nome = f->IsNull() ? Variant::Null()
                                     : BuscaValor("KORVA_MAT.Fornecedor", "Razao_Social", "codigo_fornecedor",
                                                  Variant(static_cast<std::int64_t>(f->AsInteger())));
    if (MainTable->State() != db::DataSetState::Browse) {
        // The old name is emptied when the code finds nothing, so the line does not show one
        // supplier's code beside another's name.
        if (nome.IsNull() || nome.IsEmpty()) Linha("RAZAO_SOCIAL")->Clear();
        else Linha("RAZAO_SOCIAL")->SetAsString(nome.AsString());
    }
    // Depends on the typed text alone, not on whether a name was found.
    b_Nota->SetEnabled(!core::Trim(DBEdit1->Text()).empty());
}

void TF_Nota_Entrada_Frete_Novo::b_NotaClick(ui::Component*) {
    if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
    const db::Field* fornecedor = Linha("CODIGO_FORNECEDOR");
    const Variant v = PesquisaGlobal2().Open(
        TextoPesquisaFrete(FretesNota_sql::PesquisaNota),
        {{"CODIGO_FORNECEDOR",
          fornecedor->IsNull() ? Variant::Null() : Variant(static_cast<std::int64_t>(fornecedor->AsInteger()))},
         {"CODIGO_EMPRESA", Variant(static_cast<std::int64_t>(Empresa()))}},
        1, 2, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    // Only the visible number is stored here; the invoice's key is looked up when the line is
    // saved.
    Linha("NOTA_ENTRADA")->SetAsString(v.AsString());
}

void TF_Nota_Entrada_Frete_Novo::ObtemSequencialNota() {
    const std::string texto = DBEdit2->Text();
    // Taken from the edit's text, not from the field. A text that is not a whole number in range
    // throws here, before any query.
    const std::int64_t numero = NumeroNotaFrete(texto);
    const db::Field* fornecedor = Linha("CODIGO_FORNECEDOR");
    auto q = NovaQuery(FretesNota_sql::NotasDoNumero);
    q->ParamByName("NOTA_ENTRADA")->SetAsInteger(numero);
    if (fornecedor->IsNull()) q->ParamByName("CODIGO_FORNECEDOR")->Clear();
    else q->ParamByName("CODIGO_FORNECEDOR")->SetAsInteger(fornecedor->AsInteger());
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(Empresa());
    q->Open();
    if (q->IsEmpty()) return;
    // A number can belong to several invoices of the same supplier. With two matches the user is
    // asked to pick one, and the search returns the key itself; with exactly one match its key is
    // written directly at the end.
    if (q->RecordCount() > 1) {
        ui::Application->MessageBox("Existe  mais de uma Nota de Entrada com o Número " + texto +
                           " cadastrada para este Fornecedor\rPor favor clique em OK e selecione a Nota desejada",
                       "Atenção", ui::MB_OK | ui::MB_ICONWARNING);
        const Variant v =
            PesquisaGlobal2().Open(TextoPesquisaFrete(FretesNota_sql::PesquisaNotaDoNumero),
                                   {{"CODIGO_FORNECEDOR", Variant(static_cast<std::int64_t>(fornecedor->AsInteger()))},
                                    {"CODIGO_EMPRESA", Variant(static_cast<std::int64_t>(Empresa()))},
                                    {"NOTA_ENTRADA", Variant(static_cast<double>(numero))}},
                                   6, 2, 1, pgWordSearch);
        // Closing the search without a choice writes no key.
        if (!v.IsNull() && !v.IsEmpty()) Linha("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(v.AsInteger());
        return;
    }
    Linha("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(q->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
}

void TF_Nota_Entrada_Frete_Novo::B_GravaClick(ui::Component* Sender) {
    // The key has to be on the line before the base class saves it. If the number is refused, the
    // exception leaves this method and the save is not reached.
    ObtemSequencialNota();
    TF_DetailGrid2::B_GravaClick(Sender);
}

void TF_Nota_Entrada_Frete_Novo::B_NovoClick(ui::Component* Sender) {
    // New resolves the key first as well, so the line being left gets its invoice before the base
    // class moves on, and a refused number stops the click.
    ObtemSequencialNota();
    TF_DetailGrid2::B_NovoClick(Sender);
}
