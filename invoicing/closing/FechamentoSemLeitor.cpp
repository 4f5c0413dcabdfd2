// The page "Pedido Sem Leitor" of companies outside meat packing: quantity and gross
// weight typed per item, written to the item at once, and the order marked shipped when
// all its items are.
#include <memory>

#include "invoicing/closing/U_Faturamento_Detalhe_Romaneio.h"
#include "invoicing/closing/U_Faturamento_Detalhe_Romaneio.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

// Parameters are set while the queries are closed, then both are opened for the same load list, so
// rows and totals belong together.
void TF_Faturamento_Detalhe_Romaneio::AbreSemLeitor() {
    const std::int64_t romaneio = contexto_.romaneio;
    Q_ItensSemLeitorLotavia->Close();
    Q_ItensSemLeitorLotavia->ParamByName("sequencial_romaneio")->SetAsInteger(romaneio);
    Q_ItensSemLeitorLotavia->Open();
    Q_TotalItensLotavia->Close();
    Q_TotalItensLotavia->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
    Q_TotalItensLotavia->Open();
}

void TF_Faturamento_Detalhe_Romaneio::Q_ItensSemLeitorLotaviaAfterOpen(db::DataSet* ds) {
    for (const char* c : {"peso_bruto", "peso_expedido", "peso_embalagem"})
        ds->FieldByName(c)->SetDisplayFormat(",0.000");
    ds->FieldByName("quantidade_expedida")->SetDisplayFormat(",0");
    // Ordered quantities by weight show their grams.
    db::DataSet* q = ds;
    // The format depends on the unit of the row being shown, which one display format for the
    // whole column cannot express. Unit "P" shows three decimals, other units none, and a null
    // quantity shows as blank.
    ds->FieldByName("quantidade_pedido")->OnGetText = [q](db::Field* f, std::string& text, bool) {
        text = f->IsNull()
                   ? std::string()
                   : core::FormatFloat(q->FieldByName("tipo_unidade_medida")->AsString() == "P" ? ",0.000" : ",0",
                                       f->AsFloat());
    };
}

// Rows come only from the query; aborting here keeps the user from adding one.
void TF_Faturamento_Detalhe_Romaneio::Q_ItensSemLeitorLotaviaBeforeInsert(db::DataSet*) { core::Abort(); }

// The typed gross weight less the packaging is the net weight; without a weight the
// quantity stands for both.
void TF_Faturamento_Detalhe_Romaneio::Q_ItensSemLeitorLotaviaBeforePost(db::DataSet* ds) {
    ds->FieldByName("peso_expedido")->SetValue(ds->FieldByName("peso_bruto")->Value());
    double quantidade = ds->FieldByName("QUANTIDADE_EXPEDIDA")->AsFloat();
    // Checked before the update below, so a refused quantity aborts the post with nothing written
    // to the item.
    if (quantidade <= 0) {
        ui::MessageDlg("Atenção! Quantidade não pode ser menor ou igual a zero. Por favor, verifique!", ui::mtWarning,
                       {ui::mbOK});
        core::Abort();
    }
    auto embalagem = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::PesoEmbalagem);
    embalagem->ParamByName("item")->SetAsInteger(ds->FieldByName("sequencial_item_pedido")->AsInteger());
    embalagem->Open();
    // The packaging weight is per unit. For quantity 10 at 0.25 each it is 2.5, so a gross weight
    // of 52.5 gives a net weight of 50; with gross weight 0, both are written as 10.
    double pe = quantidade * embalagem->FieldByName("PESO")->AsFloat();
    double peso = ds->FieldByName("peso_bruto")->AsFloat();
    auto u = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::GravaItemSemLeitor);
    u->ParamByName("peso_liquido")->SetAsFloat(peso == 0 ? quantidade : peso - pe);
    u->ParamByName("quantidade")->SetAsFloat(quantidade);
    u->ParamByName("peso_bruto")->SetAsFloat(peso == 0 ? quantidade : peso);
    u->ParamByName("item")->SetAsInteger(ds->FieldByName("sequencial_item_pedido")->AsInteger());
    u->ExecSQL();
    // The totals are read again only after the item's update has run, so they include it.
    Q_TotalItensLotavia->Close();
    Q_TotalItensLotavia->Open();
}

// Works out again whether the whole order is shipped. The item was already written in BeforePost,
// so the counts read here include it.
void TF_Faturamento_Detalhe_Romaneio::Q_ItensSemLeitorLotaviaAfterPost(db::DataSet* ds) {
    const std::int64_t pedido = ds->FieldByName("sequencial_pedido")->AsInteger();
    Q_VerificaItensSemLeitorLotavia->Close();
    Q_VerificaItensSemLeitorLotavia->ParamByName("sequencial_romaneio")->SetAsInteger(contexto_.romaneio);
    Q_VerificaItensSemLeitorLotavia->ParamByName("sequencial_pedido")->SetAsInteger(pedido);
    Q_VerificaItensSemLeitorLotavia->Open();
    bool faltam = Q_VerificaItensSemLeitorLotavia->FieldByName("total")->AsInteger() >
                  Q_VerificaItensSemLeitorLotavia->FieldByName("total_expedido")->AsInteger();
    Q_Pedido->Close();
    Q_Pedido->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
    Q_Pedido->Open();
    Q_Pedido->Edit();
    // Written in both directions: an order marked shipped goes back to 0 when an item is still
    // missing.
    Q_Pedido->FieldByName("EXPEDIDO")->SetAsInteger(faltam ? 0 : 1);
    Q_Pedido->Post();
    Q_Pedido->ApplyUpdates();
    Q_Pedido->CommitUpdates();
    ReabreItensSemLeitorLotavia();
}

void TF_Faturamento_Detalhe_Romaneio::ReabreItensSemLeitorLotavia() {
    // The key is read before Close, because the current row is lost with it; Locate then returns
    // to the same item.
    db::Value item = Q_ItensSemLeitorLotavia->FieldByName("sequencial_item_pedido")->Value();
    Q_ItensSemLeitorLotavia->Close();
    Q_ItensSemLeitorLotavia->Open();
    Q_ItensSemLeitorLotavia->Locate("sequencial_item_pedido", item);
}

void TF_Faturamento_Detalhe_Romaneio::Q_TotalItensLotaviaAfterOpen(db::DataSet* ds) {
    ds->FieldByName("quantidade_pedido_und")->SetDisplayFormat(",0");
    ds->FieldByName("quantidade_expedido_und")->SetDisplayFormat(",0.00");
    ds->FieldByName("quantidade_pedido_peso")->SetDisplayFormat(",0.000");
    ds->FieldByName("quantidade_expedido_peso")->SetDisplayFormat(",0.000");
}

// Every row is posted again (each post writes its item); a row with quantity 0 or less
// stops the walk with its warning.
void TF_Faturamento_Detalhe_Romaneio::AtualizaItensSemLeitorLotavia() {
    // Does nothing unless this page is the one shown.
    if (PageControl1->ActivePage() != TabPedidoSemLeitorLotavia) return;
    AbreSemLeitor();
    // The count is taken once, because the set is closed and opened again during the loop.
    int n = Q_ItensSemLeitorLotavia->RecordCount();
    for (int i = 0; i < n; ++i) {
        // Each post reopens the set through AfterPost, so the position is rebuilt from the first
        // row: for i = 2, First and two Next reach the third row. This relies on the query
        // returning its rows in the same order each time.
        Q_ItensSemLeitorLotavia->First();
        for (int k = 0; k < i; ++k) Q_ItensSemLeitorLotavia->Next();
        Q_ItensSemLeitorLotavia->Edit();
        // The post is wanted for its handlers, which write the item, the totals and the order's
        // shipped mark. If BeforePost aborts, the rows before this one have already been written.
        Q_ItensSemLeitorLotavia->Post();
    }
    Q_TotalItensLotavia->First();
}
