// Result column types, read from the final tokens after the passes: Oracle reports
// a date for an expression that hides one, and a bind's column takes the bind's type.
#include "platform/db/sql/translate/Passes.h"
#include "platform/db/sql/translate/Types.h"

#include "platform/core/Text.h"

namespace db::sql::translate {

void ColumnTypes(const Tokens& t, Context& c) {
    size_t s = 0;
    while (s < t.size() && t[s].IsOp("(")) ++s;
    if (!t[s].IsWord("SELECT")) return;
    ColumnList cols;
    // When a star cannot be expanded the engine types every column from the declarations.
    if (!BlockColumns(t, s, Scope{}, c.catalog, cols)) return;
    for (auto& [name, type] : cols) c.out.columnTypes.push_back(type);
    // A bind alone, or a date minus a bind, has the type the bind is given at run time.
    Block b = ScanBlock(t, s);
    Scope scope;
    AddFromItems(t, b, scope, c.catalog);
    auto bindName = [&](const Token& k) { return BindName(k, c.out); };
    size_t n = 0;
    for (auto [a, e] : SelectItems(t, b)) {
        size_t end = WithoutAlias(t, a, e);
        std::string rule;
        if (end == a + 1 && !bindName(t[a]).empty()) {
            rule = "=" + bindName(t[a]);
        } else if (end > a + 2) {
            // The bind may sit in ORA_NUMBER_OPERAND(?n, ?m) by now.
            size_t ts = TermStart(t, end - 1);
            std::string name = ts + 1 == end                                               ? bindName(t[ts])
                               : t[ts].IsWord("ORA_NUMBER_OPERAND") && t[ts + 1].IsOp("(") ? bindName(t[ts + 2])
                                                                                           : std::string();
            if (ts > a + 1 && t[ts - 1].IsOp("-") && !name.empty() && IsDate(ExprType(t, a, ts - 1, scope, c.catalog)))
                rule = "-" + name;
        }
        if (!rule.empty()) {
            c.out.columnBinds.resize(cols.size());
            if (n < cols.size()) c.out.columnBinds[n] = rule;
        }
        ++n;
    }
}

}  // namespace db::sql::translate
