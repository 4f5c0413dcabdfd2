#pragma once
// TAbaExpedicao: the expedition tab of the workbench. One order at a time, its bulk-shipped
// items with what was sold beside what was expedited; each item row is written as soon as
// it is posted and concluding flags every item of the order as expedited. Its components
// are the frame U_FaturamentoExpedicao.form, put on the workbench's tab page and owned by
// the workbench.
#include <cstdint>
#include <functional>

#include "invoicing/workbench/U_FaturamentoExpedicao.form.h"

namespace db {
class Database;
}

// What the workbench hands its expedition tab.
struct TContextoAbaExpedicao {
    db::Database* banco = nullptr;  // the connection the tab writes on
    // The company chosen on the workbench; 0 stands for every one.
    std::function<std::int64_t()> empresa;
    // An order was concluded: the workbench brings its billing-date state up to date.
    std::function<void()> pedidoConcluido;
};

class TAbaExpedicao : public TAbaExpedicao_Componentes {
    friend struct TAbaExpedicao_Componentes;

public:
    // Builds the tab's components on `aba`, owned by `dono` (the workbench).
    TAbaExpedicao(ui::Component* dono, ui::WinControl* aba, TContextoAbaExpedicao contexto);

    // The grid and its one view are one control here.
    ui::GridBandedTableView* grdPedidoExpedicao = nullptr;

    void FocaPedidoExpedicao();
    // Concluding (the button, or F5 anywhere on the workbench): asks, then flags.
    void btnConcluirExpedicaoClick(ui::Component* Sender);
    // The write of concluding, without a word on screen: every item of the order expedited.
    void ConcluiExpedicao(std::int64_t pedido);

private:
    ui::Component* dono_;
    TContextoAbaExpedicao contexto_;

    void LimpaPedidoExpedicao();

    void btnLocalizaPedidosClick(ui::Component* Sender);
    void edtPedidoExpedicaoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void Q_PedidoAfterScroll(db::DataSet* DataSet);
    void Q_Item_PedidoAfterOpen(db::DataSet* DataSet);
    void Q_Item_PedidoBeforePost(db::DataSet* DataSet);
    void Q_Item_PedidoAfterPost(db::DataSet* DataSet);
    void btnEditarPedidoClick(ui::Component* Sender);
    void viewPedidoExpedicaoEditValueChanged(ui::Component* Sender, ui::GridColumn* Column);
    void viewPedidoExpedicaoCustomDrawCell(ui::Component* Sender, ui::GridColumn* Column, ui::CellStyle& Style);
};
