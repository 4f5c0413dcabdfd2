// The item's outgoing storage remittance: the notes it may settle offered, and the typed
// number checked against them and kept with the note's key.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/items/RemessaItem.sql.h"
#include "purchasing/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

namespace {

constexpr ui::Word kF3Remessa = 114;

}  // namespace

void TF_Nota_Entrada_Detalhe_Item_Novo::btnNotaRemessaClick(ui::Component*) {
    if (!btnNotaRemessa->Enabled()) return;
    if (edtNotaRemessa->Showing() && edtNotaRemessa->CanFocus()) edtNotaRemessa->SetFocus();
    std::string texto;
    for (const std::string& l : RemessaItem_sql::PesquisaNotaRemessa) texto += l + "\n";
    const Variant v = PesquisaGlobal2().Open(
        texto,
        {{"codigo_fornecedor", Variant(Nota("CODIGO_FORNECEDOR")->AsInteger())},
         {"codigo_material", Variant(Item("CODIGO_MATERIAL")->AsInteger())}},
        1, 1, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty() || !ItemEmEdicao()) return;
    Item("NOTA_REMESSA")->SetAsString(v.AsString());
    edtNotaRemessaExit(edtNotaRemessa);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtNotaRemessaExit(ui::Component*) {
    if (!ItemEmEdicao()) return;
    db::Field* nota = Item("NOTA_REMESSA");
    db::Field* chave = Item("SEQUENCIAL_NOTA_SAIDA");
    if (nota->IsNull() || core::Trim(nota->AsString()).empty()) {
        chave->Clear();
        return;
    }
    auto q = NovaQuery(RemessaItem_sql::Q_NotaRemessa);
    for (auto [nome, valor] : {std::pair{"codigo_fornecedor", Nota("CODIGO_FORNECEDOR")->AsInteger()},
                               {"nota_saida", nota->AsInteger()},
                               {"codigo_material", Item("CODIGO_MATERIAL")->AsInteger()}}) {
        q->ParamByName(nome)->SetDataType(db::FieldType::Integer);
        q->ParamByName(nome)->SetAsInteger(valor);
    }
    q->Open();
    if (q->IsEmpty() || q->Fields(0)->IsNull()) {
        ui::MessageDlg("Atenção! Nota Remessa não localizada. Por favor verifique.", ui::mtInformation, {ui::mbOK});
        chave->Clear();
        core::Abort();
    }
    chave->SetAsInteger(q->Fields(0)->AsInteger());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtNotaRemessaKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == kF3Remessa) btnNotaRemessaClick(btnNotaRemessa);
}
