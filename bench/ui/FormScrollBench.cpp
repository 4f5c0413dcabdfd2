// A form of 300 controls with 20 data-aware edits over a 10,000-row table:
// the cost of one scroll (every bound edit reloads its text).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/db/MemoryTable.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Builds the form, the table and the data source that both benchmarks scroll, one anew for each
// benchmark function. The table is filled and put on its first row before any edit is bound, so
// loading the rows reaches no control. Moving the table then drives the edits through the source.
struct Fixture {
    ui::Form form{nullptr};
    db::MemoryTable table;
    db::DataSource source{&table};
    Fixture() {
        // Even columns are strings and odd ones floats, and the row values below must follow the
        // same parity. Row 3 holds "ROW 3" in C0 and 3 * 1.5 + 1 = 5.5 in C1.
        for (int i = 0; i < 20; ++i)
            table.AddFieldDef("C" + std::to_string(i), i % 2 ? db::FieldType::Float : db::FieldType::String, 30);
        table.Open();
        for (int r = 0; r < 10000; ++r) {
            std::vector<db::Value> row;
            for (int i = 0; i < 20; ++i)
                row.push_back(i % 2 ? db::Value(r * 1.5 + i) : db::Value("ROW " + std::to_string(r)));
            table.AppendRecord(row);
        }
        table.First();
        auto* panel = new ui::Panel(&form);
        panel->SetParent(&form);
        for (int i = 0; i < 280; ++i) {
            // The cast gives both branches a common type; Label* and Edit* alone would not
            // compile.
            ui::Control* c = i % 2 ? static_cast<ui::Control*>(new ui::Label(&form)) : new ui::Edit(&form);
            c->SetParent(panel);
        }
        for (int i = 0; i < 20; ++i) {
            auto* e = new ui::DBEdit(&form);
            e->SetParent(&form);
            e->SetDataSource(&source);
            e->SetDataField("C" + std::to_string(i));
        }
    }
};

void BM_ScrollWithTwentyBoundEdits(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        f.table.Next();
        // Wraps to the first row, so the loop can run for more passes than there are rows.
        if (f.table.Eof()) f.table.First();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScrollWithTwentyBoundEdits);

void BM_ScrollTenThousandRows(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        for (f.table.First(); !f.table.Eof(); f.table.Next()) {}
    }
    // One pass walks the whole table, so items are rows, not passes.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ScrollTenThousandRows)->Unit(benchmark::kMillisecond);

}  // namespace
