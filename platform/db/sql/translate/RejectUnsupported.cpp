// Pass "reject-unsupported". Unsupported constructs fail here, with their position,
// instead of running wrong. The functions are ones the system never calls; SQLite would
// fail on them with a syntax error or an unknown name that says nothing of why.
#include "platform/db/sql/translate/Passes.h"
#include "platform/db/sql/translate/Types.h"

#include "platform/core/Text.h"

namespace db::sql::translate {

void RejectUnsupported(Tokens& t, Context& c) {
    RejectDatabaseLinks(t, c.source);
    for (size_t i = 0; i < t.size(); ++i) {
        const Token& k = t[i];
        bool call = i + 1 < t.size() && t[i + 1].IsOp("(") && (i == 0 || !t[i - 1].IsOp("."));
        bool function = call && (k.IsWord("EXTRACT") || k.IsWord("WM_CONCAT") ||
                                 (k.kind == Tok::Word && core::UpperCase(k.text).rfind("REGEXP_", 0) == 0));
        std::string construct;
        if (k.IsWord("CONNECT") && t[i + 1].IsWord("BY")) construct = "CONNECT BY";
        else if (k.IsWord("FOR") && t[i + 1].IsWord("UPDATE")) construct = "FOR UPDATE";
        else if (k.IsWord("MERGE") || (k.IsWord("RETURNING") && i > 0) || function)
            construct = core::UpperCase(k.text);
        if (!construct.empty()) Untranslatable(c.source, k.pos, kNotSupported + construct);
    }
}

}  // namespace db::sql::translate
