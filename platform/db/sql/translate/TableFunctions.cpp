// Pass "table-functions". TABLE(pkg.f(args)) is a table-valued function call.
#include "platform/db/sql/translate/Passes.h"
#include "platform/db/sql/translate/Types.h"

#include "platform/core/Text.h"

namespace db::sql::translate {

void TableFunctions(Tokens& t, Context& c) {
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (!t[i].IsWord("TABLE") || !t[i + 1].IsOp("(")) continue;
        if (i > 0 && (t[i - 1].IsWord("CREATE") || t[i - 1].IsWord("TEMPORARY") || t[i - 1].IsWord("LOCK") ||
                      t[i - 1].IsWord("DROP") || t[i - 1].IsWord("ALTER") || t[i - 1].IsWord("TRUNCATE")))
            continue;
        size_t close = MatchParen(t, i + 1);
        // Name chain then ( args ).
        size_t j = i + 2;
        std::vector<std::string> parts;
        while (IsName(t[j])) {
            parts.push_back(core::UpperCase(t[j].text));
            if (t[j + 1].IsOp(".")) j += 2;
            else break;
        }
        std::string name = TableKey(parts);
        if (parts.empty() || !c.catalog.IsTableFunction(name))
            Untranslatable(c.source, t[i].pos, "TABLE() of something that is not a registered table function");
        c.out.routines.push_back(name);
        std::string before = t[i].before;
        Tokens call{Q(name, before)};
        if (t[j + 1].IsOp("(")) {
            NamedArguments(t, j + 1, name, c);
            close = MatchParen(t, i + 1);
            size_t argsClose = MatchParen(t, j + 1);
            auto args = Slice(t, j + 1, argsClose + 1);
            call.insert(call.end(), args.begin(), args.end());
        } else {
            call.push_back(O("("));
            call.push_back(O(")"));
        }
        t.erase(t.begin() + i, t.begin() + close + 1);
        t.insert(t.begin() + i, call.begin(), call.end());
    }
}

}  // namespace db::sql::translate
