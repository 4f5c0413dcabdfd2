// Translation time against the statement's length: a WHERE of n conditions joined
// by AND, each of a kind that a pass rewrites (implicit conversions both ways, a
// date, a concatenation, a computed comparison), and a statement of 10 MB.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/db/sql/Translator.h"

namespace {

using namespace db;

// Stands in for a database: it knows the single table KORVA.T, and the column types it returns
// show the translator which comparisons mix types. Other names get an empty type.
struct TableCatalog : sql::Catalog {
    bool IsRoutine(std::string_view) const override { return false; }
    bool IsTableFunction(std::string_view) const override { return false; }
    FieldType RoutineResult(std::string_view) const override { return FieldType::Unknown; }
    std::string ColumnType(std::string_view table, std::string_view column) const override {
        if (table != "KORVA.T") return {};
        if (column == "ID") return "NUMBER(10)";
        if (column == "SITUACAO") return "VARCHAR2(1)";
        if (column == "NOME") return "VARCHAR2(40)";
        if (column == "DATA") return "DATE";
        return {};
    }
    // Keep these names in step with ColumnType, which holds the type of each.
    std::vector<std::string> Columns(std::string_view table) const override {
        if (table != "KORVA.T") return {};
        return {"ID", "SITUACAO", "NOME", "DATA"};
    }
};

const char* kConditions[] = {"T.ID = '5'", "T.SITUACAO = 5", "T.DATA >= '01/01/2024'", "T.NOME || 'x' = 'ax'",
                             "T.ID + 1 > 2"};

// Joins conditions until both the count and the byte minimum are reached, cycling through
// kConditions: n = 7 takes entry 2, the date. With both at zero the text would end at WHERE.
std::string Statement(size_t conditions, size_t minBytes = 0) {
    std::string s = "SELECT T.ID, T.NOME FROM KORVA.T T WHERE ";
    for (size_t n = 0; n < conditions || s.size() < minBytes; ++n) {
        if (n) s += " AND ";
        s += kConditions[n % std::size(kConditions)];
    }
    return s;
}

void TranslateAndConditions(benchmark::State& state) {
    TableCatalog catalog;
    const std::string sql = Statement(static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(sql::Translate(sql, catalog));
    // Bytes per second stays level across the three sizes if the time grows linearly with length.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(sql.size()));
}
BENCHMARK(TranslateAndConditions)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

void TranslateTenMegabytes(benchmark::State& state) {
    TableCatalog catalog;
    // A count of 0 leaves the byte minimum alone to end the loop, so the text stops at the first
    // whole condition that reaches 10,000,000 bytes.
    const std::string sql = Statement(0, 10 * 1000 * 1000);
    for (auto _ : state) benchmark::DoNotOptimize(sql::Translate(sql, catalog));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(sql.size()));
}
BENCHMARK(TranslateTenMegabytes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
