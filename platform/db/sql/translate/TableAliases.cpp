// Pass "table-aliases". A folded "SCHEMA.TABLE" in FROM, JOIN, UPDATE or DELETE gets its object
// name as alias, so TABLE.COL and SCHEMA.TABLE.COL keep working as in Oracle.
#include "platform/db/sql/translate/Passes.h"
#include "platform/db/sql/translate/Types.h"

#include "platform/core/Text.h"

namespace db::sql::translate {

void TableAliases(Tokens& t, Context&) {
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        const Token& k = t[i];
        if (k.kind != Tok::Quoted || k.text.find('.') == std::string::npos) continue;
        const Token& prev = t[i - 1];
        bool place = prev.IsWord("FROM") || prev.IsWord("JOIN") || prev.IsWord("UPDATE") || prev.IsOp(",");
        static const char* kNotAlias[] = {"SET",   "WHERE",  "LEFT",  "RIGHT", "INNER",  "JOIN",      "ON",    "GROUP",
                                          "ORDER", "HAVING", "UNION", "MINUS", "EXCEPT", "INTERSECT", "LIMIT", "CROSS"};
        bool aliased = IsName(t[i + 1]);
        for (auto w : kNotAlias) aliased = aliased && !t[i + 1].IsWord(w);
        if (!place || aliased || t[i + 1].IsOp("(")) continue;
        if (prev.IsOp(",")) {
            // Only commas of a FROM list: walk back to the clause keyword at this depth.
            int depth = 0;
            bool inFrom = false;
            for (size_t j = i; j-- > 0;) {
                if (t[j].IsOp(")")) ++depth;
                else if (t[j].IsOp("(")) {
                    if (depth-- == 0) break;
                } else if (depth == 0 && (t[j].IsWord("FROM") || t[j].IsWord("SELECT") || t[j].IsWord("WHERE") ||
                                          t[j].IsWord("SET") || t[j].IsWord("VALUES") || t[j].IsWord("BY"))) {
                    inFrom = t[j].IsWord("FROM");
                    break;
                }
            }
            if (!inFrom) continue;
        }
        std::string object = k.text.substr(k.text.rfind('.') + 1);
        t.insert(t.begin() + i + 1, {W("AS"), W(object)});
    }
}

}  // namespace db::sql::translate
