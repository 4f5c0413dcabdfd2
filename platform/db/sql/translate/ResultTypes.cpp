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
    size_t from = s + 1;
    if (t[from].IsWord("DISTINCT") || t[from].IsWord("ALL") || t[from].IsWord("UNIQUE")) ++from;
    auto bindName = [&](const Token& k) -> std::string {
        if (k.kind != Tok::Op || k.text.size() < 2 || k.text[0] != '?') return {};
        size_t n = static_cast<size_t>(std::stoul(k.text.substr(1)));
        if (n == 0 || n > c.out.params.size() || c.out.params[n - 1][0] == '$') return {};
        return c.out.params[n - 1];
    };
    size_t n = 0;
    for (auto [a, e] : Split(t, from, b.from ? b.from : b.end, ",")) {
        size_t end = HasAlias(t, a, e) ? (t[e - 2].IsWord("AS") ? e - 2 : e - 1) : e;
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
