// The item form's import additions: the item's additions listed on their page, each added,
// changed and deleted through its editor, and the checks before one is stored.
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/LinhasSql.h"
#include "purchasing/items/AdicaoItem.sql.h"
#include "purchasing/items/U_NotaEntradaDetalheItemAdicao_Novo.h"
#include "purchasing/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "shell/GlobalSessao.h"

namespace {

}  // namespace

void TF_Nota_Entrada_Detalhe_Item_Novo::AbreAdicoes() {
    if (Q_Adicao->SQL().Count() == 0) {
        compras::CarregaSql(Q_Adicao->SQL(), AdicaoItem_sql::Q_Adicao);
        compras::CarregaSql(Upd_Adiciao->InsertSQL(), AdicaoItem_sql::Upd_Adiciao_InsertSQL);
        compras::CarregaSql(Upd_Adiciao->ModifySQL(), AdicaoItem_sql::Upd_Adiciao_ModifySQL);
        compras::CarregaSql(Upd_Adiciao->DeleteSQL(), AdicaoItem_sql::Upd_Adiciao_DeleteSQL);
    }
    Q_Adicao->Close();
    Q_Adicao->ParamByName("sequencial_item_entrada")->SetDataType(db::FieldType::Integer);
    db::Field* item = Item("SEQUENCIAL_ITEM_ENTRADA");
    Q_Adicao->ParamByName("sequencial_item_entrada")->SetAsInteger(item->IsNull() ? 0 : item->AsInteger());
    Q_Adicao->Open();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton12Click(ui::Component*) {
    if (ItemEmEdicao()) GravaItemAgora();
    if (!SpeedButton12->Enabled()) return;
    if (!Q_Adicao->Active()) AbreAdicoes();
    F_Adicao->NovoRegistro(Q_Adicao);
    // The new row was inserted where the cursor stood: read again, in number order.
    AbreAdicoes();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton13Click(ui::Component*) {
    if (!SpeedButton13->Enabled() || !Q_Adicao->Active() || Q_Adicao->IsEmpty()) return;
    F_Adicao->AlteraRegistro(Q_Adicao);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton14Click(ui::Component*) {
    if (!SpeedButton14->Enabled() || !Q_Adicao->Active() || Q_Adicao->IsEmpty()) return;
    F_Adicao->ExcluiRegistro(Q_Adicao, true);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::cxGrid2DBTableView1DblClick(ui::Component*) { SpeedButton13Click(SpeedButton13); }

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_AdicaoAfterOpen(db::DataSet* DataSet) {
    if (db::Field* f = DataSet->FindField("DESCONTO")) f->SetDisplayFormat("###,###,##0.00");
    // The maker is typed by its supplier code; the name follows it.
    for (const char* campo : {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FABRICANTE"})
        if (db::Field* f = DataSet->FindField(campo)) f->SetReadOnly(false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_AdicaoAfterInsert(db::DataSet* DataSet) {
    DataSet->FieldByName("ID_ITEM_ENTRADA_ADICAO")->SetAsInteger(ProximaSequencia("KORVA_MAT.SQ_ITEM_ENTRADA_ADICAO"));
    DataSet->FieldByName("SEQUENCIAL_ITEM_ENTRADA")->SetAsInteger(Item("SEQUENCIAL_ITEM_ENTRADA")->AsInteger());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_AdicaoBeforePost(db::DataSet* DataSet) {
    const auto recusa = [this](const char* texto) {
        ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK});
        // The editor keeps the row: the cursor goes back to its first field.
        if (F_Adicao && F_Adicao->DBEdit1->Showing() && F_Adicao->DBEdit1->CanFocus()) F_Adicao->DBEdit1->SetFocus();
        core::Abort();
    };
    if (DataSet->FieldByName("NUMERO_ADICAO")->IsNull()) recusa("O campo número adição deve ser informado!");
    if (DataSet->FieldByName("CODIGO_FABRICANTE")->IsNull()) recusa("Código do Fabricante inválido ou não informado!");
}
