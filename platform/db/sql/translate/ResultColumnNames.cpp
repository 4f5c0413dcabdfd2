// Pass "result-column-names". Oracle reports an unaliased expression by its text,
// upper case and without blanks; aliases and names get upper-cased later.
#include "platform/db/sql/translate/Passes.h"
#include "platform/db/sql/translate/Types.h"

#include "platform/core/Text.h"

namespace db::sql::translate {

namespace {

// An unaliased expression's heading: its text without blanks, words upper case, 30
// characters at most.
std::string Heading(const Tokens& t, size_t from, size_t to) {
    std::string h;
    for (size_t i = from; i < to; ++i) {
        Token k = t[i];
        k.before.clear();
        if (k.kind == Tok::Word || k.kind == Tok::Bind) k.text = core::UpperCase(k.text);
        h += Generate(Tokens{k});
    }
    return h.size() > 30 ? h.substr(0, 30) : h;
}

}  // namespace

void NameResultColumns(Tokens& t, Context&) {
    size_t s = 0;
    while (s < t.size() && !t[s].IsWord("SELECT")) {
        if (!t[s].IsOp("(")) return;  // only queries
        ++s;
    }
    if (s >= t.size()) return;
    Block b = ScanBlock(t, s);
    auto items = SelectItems(t, b);
    for (size_t n = items.size(); n-- > 0;) {
        auto [a, e] = items[n];
        if (a >= e || HasAlias(t, a, e)) continue;
        std::string h;
        if (IsPlainColumn(t, a, e)) {
            // Pseudo-columns become calls: they keep the name Oracle gives them.
            std::string last = t[e - 1].kind == Tok::Word ? core::UpperCase(t[e - 1].text) : std::string();
            bool pseudo = (e == a + 1 &&
                           (last == "ROWNUM" || last == "SYSDATE" || last == "SYSTIMESTAMP" || last == "CURRENT_DATE" ||
                            last == "USER" || last == "UID" || last == "SESSIONTIMEZONE")) ||
                          (e > a + 1 && (last == "NEXTVAL" || last == "CURRVAL"));
            if (!pseudo) continue;
            h = last;
        } else {
            h = Heading(t, a, e);
        }
        t.insert(t.begin() + e, {W("AS"), Q(h)});
    }
}

}  // namespace db::sql::translate
