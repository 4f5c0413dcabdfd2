#pragma once
// The payable-title editor's read-only history tabs: "Histórico Pagamento" with its currency
// panels and print, "Hist. Cancelamento Baixa", "Histórico Cancelamento PagFor" and "Títulos
// de Adiantamento", reopened at each show of the title. The queries and controls stay where
// the editor's form lays them out; the editor hands them over, under the form's names, in
// TContextoHistoricoTitulo, and its handlers call THistoricoTitulo.
#include <functional>
#include <memory>
#include <string>

namespace db {
class DataSet;
class Query;
}  // namespace db
namespace ui {
struct CellStyle;
class Component;
class GridColumn;
class GridTableView;
class Label;
class Panel;
class SpeedButton;
class TabSheet;
}  // namespace ui
namespace historico_pagamento {
class TRelatorioHistorico;
}

// What the editor hands its history tabs.
struct TContextoHistoricoTitulo {
    std::function<db::Query*()> titulo;  // the list's title query, on the title being edited
    db::Query* Q_Baixa = nullptr;
    db::Query* Q_ConfigKorva = nullptr;
    db::Query* Q_Resumo = nullptr;
    db::Query* Q_HistoricoCancelamento = nullptr;
    db::Query* Q_HistoricoCancelamentoPagFor = nullptr;
    db::Query* Q_TitulosAdiantamento = nullptr;
    ui::SpeedButton* b_imprimir = nullptr;
    ui::GridTableView* DBGrid1 = nullptr;
    ui::TabSheet* TabSheet7 = nullptr;  // "Histórico Cancelamento PagFor"
    ui::TabSheet* tabTitulosAdiantamento = nullptr;
    ui::Label* lblTotalPagoValor = nullptr;
    // The currency panels: captions, then the rows' values per panel.
    ui::Panel *pnlLegenda = nullptr, *pnlNacional = nullptr, *pnlCotacao = nullptr, *pnlEstrangeira = nullptr;
    ui::Label *lbMoedaNacional = nullptr, *lbMoedaEstrangeira = nullptr, *LbNacional = nullptr,
              *LbEstrangeira1 = nullptr, *LbEstrangeira2 = nullptr, *lbAberto = nullptr;
    ui::Label *lbValorOriginal = nullptr, *lbValorAtualizado = nullptr, *lbValorNacional = nullptr,
              *lbValorEstrangeira1 = nullptr, *lbValorEstrangeira2 = nullptr, *lbValorAberto = nullptr;
    ui::Label *lbCotacaoOriginal = nullptr, *lbCotacaoAtualizado = nullptr, *lbCotacaoAberto = nullptr;
    ui::Label *lbDolarOriginal = nullptr, *lbDolarAtualizado = nullptr, *lbDolarNacional = nullptr,
              *lbDolarEstrangeira1 = nullptr, *lbDolarEstrangeira2 = nullptr, *lbDolarAberto = nullptr;
};

class THistoricoTitulo {
public:
    // Gives the tabs' queries their statements.
    explicit THistoricoTitulo(TContextoHistoricoTitulo contexto);
    ~THistoricoTitulo();

    // Reads the title's history, cancellations and advance titles again.
    void Abre();
    // The tab "Histórico Pagamento" shown: the panels by the title's currency, and the rate of
    // today zeroed when nothing is open (written into the title too while `emEdicao`).
    void Mostra(bool emEdicao);
    // The designed captions, so that the next show appends its symbols to them afresh.
    void RestauraLegendas();

    void Q_BaixaAfterOpen(db::DataSet* DataSet);
    void Q_ResumoAfterOpen(db::DataSet* DataSet);
    void Q_HistoricoCancelamentoAfterOpen(db::DataSet* DataSet);
    void Q_TitulosAdiantamentoAfterOpen(db::DataSet* DataSet);
    void DBGrid1DrawColumnCell(ui::Component* Sender, ui::GridColumn* Column, ui::CellStyle& Style);
    void dbgHistoricoCancelamentoPagForDrawColumnCell(ui::Component* Sender, ui::GridColumn* Column,
                                                      ui::CellStyle& Style);
    void b_imprimirClick(ui::Component* Sender);
    void MenuItem6Click(ui::Component* Sender);

private:
    TContextoHistoricoTitulo form_;
    std::string sql_baixa;
    bool cotacaoZerada_ = false;
    // The history's report, made at the first print and kept while the editor lives.
    std::unique_ptr<historico_pagamento::TRelatorioHistorico> RB_Relatorio;

    db::Query* T() const { return form_.titulo(); }
    void MoedasDoHistorico();
    void AjustaPaineisMoeda(bool estrangeira);
    // The foreign panels for a title not in the national currency, captioned with its symbol.
    void PaineisPelaMoeda();
    void MostraTotaisHistorico();
};
