#include "returns/labels/U_DevolucaoExportacaoProdutosManual.h"

#include "returns/labels/U_DevolucaoExportacaoProdutosManual.sql.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

namespace sql = U_DevolucaoExportacaoProdutosManual_sql;

TF_DevolucaoExportacaoProdutosManual::TF_DevolucaoExportacaoProdutosManual(ui::Component* AOwner)
    : TF_Single_Form(AOwner) {
    CriaComponentes(this);
    Q_Item_Pedido->SetCachedUpdates(true);
    // The list takes no new rows: an appended one goes at once.
    Q_Item_Pedido->AfterInsert = [](db::DataSet* d) { d->Cancel(); };
    Q_Item_Pedido->AfterPost = [this](db::DataSet* d) { Q_Item_PedidoAfterPost(d); };
    Q_Item_Pedido->AfterOpen = [](db::DataSet* d) {
        for (const char* c : {"QUANTIDADE_EXPEDIDO", "QUANTIDADE_PESO"})
            if (db::Field* f = d->FindField(c)) f->SetDisplayFormat(",0.00");
    };
}

void TF_DevolucaoExportacaoProdutosManual::FormShow(ui::Component*) {
    auto q = NovaQuery(sql::PedidoDaLista);
    q->Open();
    EditPedido->SetAsInteger(q->Eof() || q->Fields(0)->IsNull() ? 0 : q->Fields(0)->AsInteger());
    EditPedidoExit(EditPedido);
}

void TF_DevolucaoExportacaoProdutosManual::EditPedidoExit(ui::Component*) {
    if (Q_Item_Pedido->Active() && Q_Item_Pedido->Editing()) Q_Item_Pedido->Post();
    const std::int64_t pedido = EditPedido->AsInteger();
    if (pedido == 0) return;
    auto c = NovaQuery(sql::Cliente);
    c->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
    c->Open();
    if (c->Eof()) return;
    lblCliente->SetCaption(c->FieldByName("RAZAO_SOCIAL")->AsString());
    Q_Item_Pedido->Close();
    Q_Item_Pedido->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
    Q_Item_Pedido->Open();
}

void TF_DevolucaoExportacaoProdutosManual::b_pedidoClick(ui::Component*) {
    if (EditPedido->CanFocus() && Visible()) EditPedido->SetFocus();
    std::string texto;
    for (const std::string& l : sql::PesquisaPedido) texto += l + "\n";
    const Variant v = PesquisaComCodigos(texto, {}, 1, 1, 1);
    if (v.IsNull()) return;
    EditPedido->SetAsInteger(v.AsInteger());
    EditPedidoExit(EditPedido);
}

void TF_DevolucaoExportacaoProdutosManual::Q_Item_PedidoAfterPost(db::DataSet* d) {
    auto u = NovaQuery(sql::Upd_Item);
    u->ParamByName("QUANTIDADE_EXPEDIDO")->SetAsFloat(d->FieldByName("QUANTIDADE_EXPEDIDO")->AsFloat());
    u->ParamByName("QUANTIDADE_PESO")->SetAsFloat(d->FieldByName("QUANTIDADE_PESO")->AsFloat());
    u->ParamByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsInteger(d->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger());
    u->ExecSQL();
    d->CommitUpdates();
}

void TF_DevolucaoExportacaoProdutosManual::FormClose(ui::Component*, ui::TCloseAction&) {
    if (Q_Item_Pedido->Active() && Q_Item_Pedido->Editing()) Q_Item_Pedido->Post();
}

// The two typed columns stand out from the read-only ones.
void TF_DevolucaoExportacaoProdutosManual::GridItensDrawCell(ui::Component*, ui::GridColumn* Column, ui::CellStyle& Style) {
    if (Column == colQuantidade || Column == colPeso) Style.color = ui::clInfoBk;
}
