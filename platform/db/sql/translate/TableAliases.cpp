// Pass "table-aliases". A folded "SCHEMA.TABLE" in FROM, JOIN, UPDATE or DELETE gets its object
// name as alias, so TABLE.COL and SCHEMA.TABLE.COL keep working as in Oracle.
#include "platform/db/sql/translate/Passes.h"
#include "platform/db/sql/translate/Types.h"

#include "platform/core/Text.h"

namespace db::sql::translate {

void TableAliases(Tokens& t, Context&) {
    // The aliases go in after the sweep, in one copy: inserting each in place would
    // move the rest of the statement once per table.
    std::vector<size_t> at;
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
        at.push_back(i);
    }
    if (at.empty()) return;
    Tokens out;
    out.reserve(t.size() + 2 * at.size());
    size_t next = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        out.push_back(std::move(t[i]));
        if (next < at.size() && at[next] == i) {
            const std::string& text = out.back().text;
            std::string object = text.substr(text.rfind('.') + 1);
            out.push_back(W("AS"));
            out.push_back(W(object));
            ++next;
        }
    }
    t = std::move(out);
}

}  // namespace db::sql::translate
