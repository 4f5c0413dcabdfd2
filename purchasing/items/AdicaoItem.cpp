// The item form's import additions (AdicaoItem.h).
#include "purchasing/items/AdicaoItem.h"

#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "purchasing/invoice/LinhasSql.h"
#include "purchasing/items/AdicaoItem.sql.h"
#include "purchasing/items/U_NotaEntradaDetalheItemAdicao_Novo.h"
#include "shell/GlobalSessao.h"

// The context is taken by value and moved in; its item and editor callbacks are called at each
// use, because the form sets up what they return only later.
TAdicaoItem::TAdicaoItem(TContextoAdicaoItem contexto) : c_(std::move(contexto)) {}

db::Field* TAdicaoItem::Item(const char* nome) const { return c_.item()->FieldByName(nome); }

// Opens or reopens the list for the item the form stands on. The statements are loaded the first
// time only, when the query's SQL is still empty; later calls just bind the key again.
void TAdicaoItem::AbreAdicoes() {
    if (c_.Q_Adicao->SQL().Count() == 0) {
        compras::CarregaSql(c_.Q_Adicao->SQL(), AdicaoItem_sql::Q_Adicao);
        compras::CarregaSql(c_.Upd_Adiciao->InsertSQL(), AdicaoItem_sql::Upd_Adiciao_InsertSQL);
        compras::CarregaSql(c_.Upd_Adiciao->ModifySQL(), AdicaoItem_sql::Upd_Adiciao_ModifySQL);
        compras::CarregaSql(c_.Upd_Adiciao->DeleteSQL(), AdicaoItem_sql::Upd_Adiciao_DeleteSQL);
    }
    // Closed first so that Open runs the query again with the new key instead of keeping the rows
    // already read.
    c_.Q_Adicao->Close();
    c_.Q_Adicao->ParamByName("sequencial_item_entrada")->SetDataType(db::FieldType::Integer);
    db::Field* item = Item("SEQUENCIAL_ITEM_ENTRADA");
    // An item with no key yet binds 0 rather than null.
    c_.Q_Adicao->ParamByName("sequencial_item_entrada")->SetAsInteger(item->IsNull() ? 0 : item->AsInteger());
    c_.Q_Adicao->Open();
}

void TAdicaoItem::SpeedButton12Click(ui::Component*) {
    if (ItemEmEdicao()) c_.gravaItem();
    // Tested after the save, so the button's state is read as the save left it.
    if (!c_.SpeedButton12->Enabled()) return;
    // The editor inserts into this query, so it has to be open by now.
    if (!c_.Q_Adicao->Active()) AbreAdicoes();
    c_.editor()->NovoRegistro(c_.Q_Adicao);
    // The new row was inserted where the cursor stood: read again, in number order.
    AbreAdicoes();
}

void TAdicaoItem::SpeedButton13Click(ui::Component*) {
    // Checked here as well as on the button, because a double click on the grid calls this handler
    // directly, even with the button disabled or no row listed.
    if (!c_.SpeedButton13->Enabled() || !c_.Q_Adicao->Active() || c_.Q_Adicao->IsEmpty()) return;
    c_.editor()->AlteraRegistro(c_.Q_Adicao);
}

void TAdicaoItem::SpeedButton14Click(ui::Component*) {
    if (!c_.SpeedButton14->Enabled() || !c_.Q_Adicao->Active() || c_.Q_Adicao->IsEmpty()) return;
    c_.editor()->ExcluiRegistro(c_.Q_Adicao, true);
}

void TAdicaoItem::cxGrid2DBTableView1DblClick(ui::Component*) { SpeedButton13Click(c_.SpeedButton13); }

void TAdicaoItem::Q_AdicaoAfterOpen(db::DataSet* DataSet) {
    if (db::Field* f = DataSet->FindField("DESCONTO")) f->SetDisplayFormat("###,###,##0.00");
    // The maker is typed by its supplier code; the name follows it.
    for (const char* campo : {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FABRICANTE"})
        if (db::Field* f = DataSet->FindField(campo)) f->SetReadOnly(false);
}

// Gives the new row its own key and the link to its item. The item's key is read here, which is
// why the add button saves an item in edit before inserting.
void TAdicaoItem::Q_AdicaoAfterInsert(db::DataSet* DataSet) {
    DataSet->FieldByName("ID_ITEM_ENTRADA_ADICAO")->SetAsInteger(ProximaSequencia("KORVA_MAT.SQ_ITEM_ENTRADA_ADICAO"));
    DataSet->FieldByName("SEQUENCIAL_ITEM_ENTRADA")->SetAsInteger(Item("SEQUENCIAL_ITEM_ENTRADA")->AsInteger());
}

void TAdicaoItem::Q_AdicaoBeforePost(db::DataSet* DataSet) {
    // Warns, puts the cursor back and aborts the post. Abort leaves by exception, so a row missing
    // both fields gets only the message about the number.
    const auto recusa = [this](const char* texto) {
        ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK});
        // The editor keeps the row: the cursor goes back to its first field.
        TF_NotaEntradaDetalheItemAdicao_Novo* editor = c_.editor ? c_.editor() : nullptr;
        if (editor && editor->DBEdit1->Showing() && editor->DBEdit1->CanFocus()) editor->DBEdit1->SetFocus();
        core::Abort();
    };
    if (DataSet->FieldByName("NUMERO_ADICAO")->IsNull()) recusa("O campo número adição deve ser informado!");
    if (DataSet->FieldByName("CODIGO_FABRICANTE")->IsNull()) recusa("Código do Fabricante inválido ou não informado!");
}
