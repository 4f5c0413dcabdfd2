// Translation time against the length of one construct: UNION chains, nested
// subqueries, CASE branches, IN lists and joins, each at n and 4n elements. Prints
// the growth of each and exits non-zero when one grows faster than linearly (a
// quadrupled length taking more than twice four times as long: room for noise on a
// shared machine, far below what a quadratic pass costs).
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <time.h>

#include "platform/db/sql/Translator.h"

namespace {

using namespace db;

struct TableCatalog : sql::Catalog {
    bool IsRoutine(std::string_view) const override { return false; }
    bool IsTableFunction(std::string_view) const override { return false; }
    FieldType RoutineResult(std::string_view) const override { return FieldType::Unknown; }
    std::string ColumnType(std::string_view table, std::string_view column) const override {
        if (table != "KORVA.T") return {};
        if (column == "ID") return "NUMBER(10)";
        if (column == "NOME") return "VARCHAR2(40)";
        return {};
    }
    std::vector<std::string> Columns(std::string_view table) const override {
        if (table != "KORVA.T") return {};
        return {"ID", "NOME"};
    }
};

std::string Unions(int n) {
    std::string s = "SELECT 1 N, 'a' S FROM DUAL";
    for (int i = 1; i < n; ++i) s += " UNION ALL SELECT " + std::to_string(i) + ", NOME FROM KORVA.T";
    return s;
}

// Subqueries nest within the nesting limit, so a long statement holds many nests.
std::string Subqueries(int n) {
    std::string s = "SELECT ID FROM KORVA.T WHERE 1 = 1";
    for (int i = 0; i < n; ++i)
        s += " AND ID IN (SELECT ID FROM KORVA.T WHERE ID IN (SELECT ID FROM KORVA.T WHERE NOME = 'x" +
             std::to_string(i) + "'))";
    return s;
}

std::string Cases(int n) {
    std::string s = "SELECT CASE";
    for (int i = 0; i < n; ++i) s += " WHEN ID = " + std::to_string(i) + " THEN NOME || '" + std::to_string(i) + "'";
    return s + " ELSE 'z' END FROM KORVA.T";
}

std::string InList(int n) {
    std::string s = "SELECT NOME FROM KORVA.T WHERE ID IN (0";
    for (int i = 1; i < n; ++i) s += ", " + std::to_string(i);
    return s + ")";
}

std::string Joins(int n) {
    std::string s = "SELECT T0.NOME FROM KORVA.T T0";
    for (int i = 1; i < n; ++i) s += ", KORVA.T T" + std::to_string(i);
    s += " WHERE T0.ID = 1";
    for (int i = 1; i < n; ++i) s += " AND T" + std::to_string(i) + ".ID(+) = T" + std::to_string(i - 1) + ".ID";
    return s;
}

// This thread's CPU time: on a shared machine the wall clock of a run of a few
// milliseconds mostly measures the waits for a core (a chain 4x as long was then
// reported 8-23x as slow while its CPU time grew 4x).
double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

double Seconds(const std::string& sql, const sql::Catalog& catalog) {
    const double start = ThreadSeconds();
    try {
        (void)sql::Translate(sql, catalog);
    } catch (const std::exception&) {
        // A refusal takes its time like a translation.
    }
    return ThreadSeconds() - start;
}

}  // namespace

int main() {
    struct Construct {
        const char* name;
        std::function<std::string(int)> make;
        int n;
    } constructs[] = {
        {"UNION chain", Unions, 100},  {"nested subqueries", Subqueries, 100}, {"CASE branches", Cases, 500},
        {"IN list", InList, 2000},     {"(+) joins", Joins, 50},
    };
    TableCatalog catalog;
    bool linear = true;
    std::printf("%-20s %8s %12s %8s %12s %7s\n", "construct", "n", "seconds", "4n", "seconds", "growth");
    for (auto& c : constructs) {
        // The least of several runs, the two lengths taken in turn, so that a busy moment
        // of a shared machine (caches and cores taken by others) weighs on both alike.
        const std::string shorter = c.make(c.n), longer = c.make(4 * c.n);
        double small = 1e9, large = 1e9;
        for (int run = 0; run < 5; ++run) {
            small = std::min(small, Seconds(shorter, catalog));
            large = std::min(large, Seconds(longer, catalog));
        }
        double growth = large / std::max(small, 1e-6);
        bool ok = growth <= 8.0;
        linear = linear && ok;
        std::printf("%-20s %8d %12.6f %8d %12.6f %7.1f%s\n", c.name, c.n, small, 4 * c.n, large, growth,
                    ok ? "" : "  above linear");
    }
    return linear ? 0 : 1;
}
