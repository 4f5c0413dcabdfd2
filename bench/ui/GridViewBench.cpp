// A grouped and sorted grid view over 10,000 rows: the cost of laying out the
// view (display order, group rows) and of the cell texts a renderer asks for.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/db/MemoryTable.h"
#include "platform/ui/Application.h"
#include "platform/ui/Grids.h"

namespace {

struct GridFixture {
    ui::Form form{nullptr};
    db::MemoryTable table;
    db::DataSource source{&table};
    ui::GridTableView* view;
    ui::GridColumn *pedido, *produto, *peso;
    GridFixture() {
        table.AddFieldDef("PEDIDO", db::FieldType::Integer);
        table.AddFieldDef("PRODUTO", db::FieldType::String, 30);
        table.AddFieldDef("PESO", db::FieldType::Float);
        table.Open();
        for (int r = 0; r < 10000; ++r)
            table.AppendRecord({(r * 7919) % 100, "PRODUTO " + std::to_string(r % 37), r * 0.5});
        table.First();
        view = new ui::GridTableView(&form);
        view->SetParent(&form);
        view->SetDataSource(&source);
        pedido = view->AddColumn("PEDIDO", "Pedido");
        produto = view->AddColumn("PRODUTO", "Produto");
        peso = view->AddColumn("PESO", "Peso");
        pedido->SetGroupIndex(0);
        produto->SetSortOrder(ui::TSortOrder::soAscending);
        peso->SetGroupFooter(ui::FooterKind::Sum, "#,##0.00");
    }
};

void BM_GroupedViewRows(benchmark::State& state) {
    GridFixture f;
    f.view->FullExpand();
    for (auto _ : state) benchmark::DoNotOptimize(f.view->ViewRows().size());
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_GroupedViewRows)->Unit(benchmark::kMillisecond);

// One screen of a renderer: 30 rows of 3 cells.
void BM_GroupedScreenOfCells(benchmark::State& state) {
    GridFixture f;
    for (auto _ : state)
        for (int r = 0; r < 30; ++r)
            for (ui::GridColumn* c : {f.pedido, f.produto, f.peso}) benchmark::DoNotOptimize(f.view->CellText(r, c));
    state.SetItemsProcessed(state.iterations() * 90);
}
BENCHMARK(BM_GroupedScreenOfCells)->Unit(benchmark::kMillisecond);

void BM_GroupFooter(benchmark::State& state) {
    GridFixture f;
    for (auto _ : state) benchmark::DoNotOptimize(f.view->GroupFooterText("42", f.peso));
}
BENCHMARK(BM_GroupFooter)->Unit(benchmark::kMillisecond);

// The display order read afresh (as after every post): each row is read where it
// lies, with no scroll.
void BM_FreshDisplayOrder(benchmark::State& state) {
    GridFixture f;
    for (auto _ : state) {
        f.view->ClearFilters();  // drops the kept order
        benchmark::DoNotOptimize(f.view->RowCount());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FreshDisplayOrder)->Unit(benchmark::kMillisecond);

void BM_ExportAllRows(benchmark::State& state) {
    GridFixture f;
    for (auto _ : state) benchmark::DoNotOptimize(f.view->ExportRows().size());
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ExportAllRows)->Unit(benchmark::kMillisecond);

// Going to a bookmark far from the current row: a table lookup, not a search.
void BM_GotoBookmarkFarAway(benchmark::State& state) {
    GridFixture f;
    const db::Bookmark first = f.table.RecordBookmark(0), last = f.table.RecordBookmark(9999);
    for (auto _ : state) {
        f.table.GotoBookmark(last);
        f.table.GotoBookmark(first);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_GotoBookmarkFarAway);

}  // namespace
