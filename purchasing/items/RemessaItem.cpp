// The item's outgoing storage remittance (RemessaItem.h).
#include "purchasing/items/RemessaItem.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/items/RemessaItem.sql.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

namespace {

constexpr ui::Word kF3Remessa = 114;

}  // namespace

TRemessaItem::TRemessaItem(TContextoRemessaItem contexto) : c_(std::move(contexto)) {}

db::Field* TRemessaItem::Item(const char* nome) const { return c_.item()->FieldByName(nome); }

db::Field* TRemessaItem::Nota(const char* nome) const { return c_.notaEntrada->FieldByName(nome); }

// The search is filtered by the invoice's supplier and the item's material. A choice is stored
// only while the item row is in edit, then goes through the exit handler, so a picked number
// passes the same check as a typed one and gets its key.
void TRemessaItem::btnNotaRemessaClick(ui::Component*) {
    // The F3 key calls this handler directly, so the button's enabled state has to be tested here
    // as well.
    if (!c_.btnNotaRemessa->Enabled()) return;
    if (c_.edtNotaRemessa->Showing() && c_.edtNotaRemessa->CanFocus()) c_.edtNotaRemessa->SetFocus();
    std::string texto;
    for (const std::string& l : RemessaItem_sql::PesquisaNotaRemessa) texto += l + "\n";
    const Variant v = PesquisaGlobal2().Open(
        texto,
        {{"codigo_fornecedor", Variant(Nota("CODIGO_FORNECEDOR")->AsInteger())},
         {"codigo_material", Variant(Item("CODIGO_MATERIAL")->AsInteger())}},
        1, 1, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty() || !ItemEmEdicao()) return;
    Item("NOTA_REMESSA")->SetAsString(v.AsString());
    edtNotaRemessaExit(c_.edtNotaRemessa);
}

// Keeps NOTA_REMESSA and SEQUENCIAL_NOTA_SAIDA as a pair: the key is cleared with a blank number,
// cleared when no note matches, and otherwise replaced by the first column of the row found.
void TRemessaItem::edtNotaRemessaExit(ui::Component*) {
    if (!ItemEmEdicao()) return;
    db::Field* nota = Item("NOTA_REMESSA");
    db::Field* chave = Item("SEQUENCIAL_NOTA_SAIDA");
    if (nota->IsNull() || core::Trim(nota->AsString()).empty()) {
        chave->Clear();
        return;
    }
    auto q = NovaQuery(RemessaItem_sql::Q_NotaRemessa);
    // Supplier and material are bound under the same names as in the search; the typed number is
    // added as an integer.
    for (auto [nome, valor] : {std::pair{"codigo_fornecedor", Nota("CODIGO_FORNECEDOR")->AsInteger()},
                               {"nota_saida", nota->AsInteger()},
                               {"codigo_material", Item("CODIGO_MATERIAL")->AsInteger()}}) {
        q->ParamByName(nome)->SetDataType(db::FieldType::Integer);
        q->ParamByName(nome)->SetAsInteger(valor);
    }
    q->Open();
    // The key is cleared before Abort, which must not return: the assignment below would otherwise
    // read a missing row.
    if (q->IsEmpty() || q->Fields(0)->IsNull()) {
        ui::MessageDlg("Atenção! Nota Remessa não localizada. Por favor verifique.", ui::mtInformation, {ui::mbOK});
        chave->Clear();
        core::Abort();
    }
    chave->SetAsInteger(q->Fields(0)->AsInteger());
}

void TRemessaItem::edtNotaRemessaKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == kF3Remessa) btnNotaRemessaClick(c_.btnNotaRemessa);
}
