#pragma once
// The conference page's own pages as a class of their own: the invoice's divergences, the ones
// handed to the purchasing console and not resolved yet, what the console resolved, and the
// physical reception's divergences. The console's two lists are read only where the company
// works with it; their rows come from the validation and the console, never from this window.
// The queries, pages and grids stay on the invoice form, which hands them over with the header
// in TContextoConferenciaPaginas.
#include <functional>

namespace db {
class DataSet;
class Field;
class Query;
}  // namespace db
namespace ui {
class Button;
class Component;
class GridBandedTableView;
class GridColumn;
class GridTableView;
class PageControl;
class TabSheet;
struct CellStyle;
}  // namespace ui

// What the invoice form hands its conference pages.
struct TContextoConferenciaPaginas {
    db::Query* cabecalho = nullptr;           // the invoice header (the form's MainTable)
    std::function<int()> consoleDivergencia;  // 1 where the company works with the console
    // The reception grid is laid out for a return: the invoice asks for return reports and its
    // conference page is the one shown.
    std::function<bool()> devolucao;
    std::function<int()> larguraColunaProduto;  // the reception grid's product column, as designed
    db::Query* Q_Compra = nullptr;
    db::Query* Q_DivergenciaCompra = nullptr;
    db::Query* Q_ItensOcorencias = nullptr;
    db::Query* Q_DivergenciaRecepcaoFisica = nullptr;
    db::Query* Q_DivergenciaRecepcaoFisicaDet = nullptr;
    ui::PageControl* pgcConferencia = nullptr;
    ui::TabSheet* tbsDivergenciaNota = nullptr;
    ui::TabSheet* tbsDivergenciaCompra = nullptr;
    ui::TabSheet* tbsDivergenciaResolvida = nullptr;
    ui::Button* b_EnviarAnalise = nullptr;
    ui::GridBandedTableView* view_ItensOcorrencias = nullptr;
    ui::GridTableView* cxGridDBTableView1 = nullptr;  // the console's pending divergences
    ui::GridBandedTableView* view_RecepcaoFisica = nullptr;
    ui::GridColumn* RecepcaoFisicaDBDifPeso = nullptr;
    ui::GridColumn* RecepcaoFisicaDBQtdeSaida = nullptr;
    ui::GridColumn* RecepcaoFisicaDBPesoSaida = nullptr;
    ui::GridColumn* RecepcaoFisicaDBQtdeCompl = nullptr;
    ui::GridColumn* RecepcaoFisicaDBPesoCompl = nullptr;
    ui::GridColumn* RecepcaoFisicaDBQtdeDev = nullptr;
    ui::GridColumn* RecepcaoFisicaDBPesoDev = nullptr;
    ui::GridColumn* RecepcaoFisicaDBProduto = nullptr;
    ui::GridColumn* RecepcaoFisicaDBTolerancia = nullptr;
};

class TConferenciaPaginas {
public:
    explicit TConferenciaPaginas(TContextoConferenciaPaginas contexto);

    void ReabreDivergenciasCompra();
    // The conference tab shows the console's pages only where the company works with it.
    void MostraPaginasConsole();
    // The invoice's divergences, those handed to the purchasing console and those it resolved
    // (the last two only read with the console).
    void pgcConferenciaChange(ui::Component* Sender);
    void Q_CompraBeforeOpen(db::DataSet* DataSet);
    // A mandatory divergence in red; the selected row white on dark blue.
    void view_ConferenciaCustomDrawCell(ui::Component* Sender, ui::GridColumn* Column, ui::CellStyle& Style);
    // The physical reception against the invoice: its formats, and a weight short in red bold.
    void Q_DivergenciaRecepcaoFisicaAfterOpen(db::DataSet* DataSet);
    void view_RecepcaoFisicaCustomDrawCell(ui::Component* Sender, ui::GridColumn* Column, ui::CellStyle& Style);
    // The reception grid's columns for a return (its outgoing invoice) or another invoice
    // (complements and returns).
    void ArrumaRecepcaoFisica();
    // The reception read again, the products under their materials after it.
    void ReabreRecepcaoFisica();
    // The products under each material: their formats, and every material that has some opened.
    void Q_DivergenciaRecepcaoFisicaDetAfterOpen(db::DataSet* DataSet);
    // The invoice has a composed item (the products level is shown only then).
    bool existemItensCompostos();

private:
    TContextoConferenciaPaginas c_;
    db::Field* Campo(const char* nome) const;
};
