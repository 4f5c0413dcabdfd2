#include "platform/db/sql/translate/Passes.h"
#include "platform/db/sql/translate/Types.h"

#include "platform/core/Text.h"
#include <cstdio>
#include <optional>

namespace db::sql::translate {

namespace {

// Pass: names. SCHEMA.OBJECT folds into one quoted table name; routines become
// calls of registered functions (parentheses added when written without);
// SEQ.NEXTVAL reads the sequence table; pseudo-columns come from the session;
// binds and block locals become numbered parameters; words go upper case.

struct PseudoColumn {
    const char* name;
    const char* call;
};
constexpr PseudoColumn kPseudo[] = {
    {"SYSDATE", "ORA_SYSDATE"},
    {"SYSTIMESTAMP", "ORA_SYSDATE"},
    {"CURRENT_DATE", "ORA_SYSDATE"},
    {"USER", "ORA_USER"},
    {"UID", "ORA_UID"},
    {"SESSIONTIMEZONE", "ORA_SESSIONTIMEZONE"},
};

// Oracle spellings with a different SQLite name.
struct Rename {
    const char* oracle;
    const char* sqlite;
};
constexpr Rename kOperators[] = {{"!=", "<>"}, {"^=", "<>"}};
constexpr Rename kWords[] = {{"MINUS", "EXCEPT"}};

// A value as a SQL literal (a routine's default put where a named call skipped it).
Token Literal(const Value& v) {
    if (v.IsNull() || (v.IsText() && v.Text().empty())) return W("NULL", "");
    if (v.IsInteger()) return Token{Tok::Number, std::to_string(v.Integer()), "", -1};
    if (v.IsFloat()) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", v.Float());
        return Token{Tok::Number, buf, "", -1};
    }
    if (v.IsText()) return S(v.Text(), "");
    return W("NULL", "");
}

}  // namespace

// Named notation, "f(p_a => 1, p_b => 2)", which SQLite does not have: the
// arguments are put in declaration order, a skipped one gets its default, and
// trailing ones left out are filled by the call itself.
void NamedArguments(Tokens& t, size_t open, const std::string& name, Context& c) {
    size_t close = MatchParen(t, open);
    if (close == std::string::npos) return;
    auto args = Split(t, open + 1, close, ",");
    bool named = false;
    for (auto [a, e] : args) named = named || (e - a > 2 && IsName(t[a]) && t[a + 1].IsOp("=>"));
    if (!named) return;
    auto decl = c.catalog.Declaration(name);
    auto wrong = [&](int pos) {
        throw Ora(6550, "PLS-00306: wrong number or types of arguments in call to '" + name + "'",
                  std::string(c.source), pos);
    };
    if (!decl) wrong(t[open].pos);
    std::vector<std::optional<Tokens>> given(decl->params.size());
    bool seenNamed = false;
    for (size_t n = 0; n < args.size(); ++n) {
        auto [a, e] = args[n];
        size_t at = n;
        if (e - a > 2 && IsName(t[a]) && t[a + 1].IsOp("=>")) {
            seenNamed = true;
            std::string p = UpperName(t[a]);
            at = decl->params.size();
            for (size_t k = 0; k < decl->params.size(); ++k)
                if (core::SameText(decl->params[k].name, p)) at = k;
            a += 2;
        } else if (seenNamed) {
            wrong(t[a].pos);  // positional after named
        }
        if (at >= decl->params.size() || given[at]) wrong(t[a].pos);
        given[at] = Slice(t, a, e);
        if (!given[at]->empty()) given[at]->front().before = at ? " " : "";
    }
    size_t last = given.size();
    while (last > 0 && !given[last - 1]) --last;
    Tokens out;
    for (size_t k = 0; k < last; ++k) {
        if (k) out.push_back(O(","));
        if (given[k]) {
            out.insert(out.end(), given[k]->begin(), given[k]->end());
        } else {
            if (!decl->params[k].defaultValue) wrong(t[open].pos);
            Token lit = Literal(*decl->params[k].defaultValue);
            lit.before = k ? " " : "";
            out.push_back(lit);
        }
    }
    t.erase(t.begin() + open + 1, t.begin() + close);
    t.insert(t.begin() + open + 1, out.begin(), out.end());
}

void Names(Tokens& t, Context& c) {
    struct Replacement {
        size_t first, last;
        Tokens with;
    };
    std::vector<Replacement> replacements;
    std::set<std::string> nextvals;
    const auto* locals = c.options.locals;
    const auto* records = c.options.records;
    for (size_t i = 0; i < t.size(); ++i) {
        Token& k = t[i];
        if (k.kind == Tok::Bind) {
            t[i] = Param(c.out, k.text, k.before);
            continue;
        }
        if (k.kind == Tok::Op) {
            for (auto& r : kOperators)
                if (k.text == r.oracle) k.text = r.sqlite;
            continue;
        }
        if (!IsName(k) || (i > 0 && t[i - 1].IsOp("."))) continue;
        // A quoted name alone is the user's own identifier (or one folded already).
        if (k.kind == Tok::Quoted && !t[i + 1].IsOp(".")) continue;
        // The dotted chain starting here.
        std::vector<std::string> parts;
        size_t j = i;
        for (;;) {
            parts.push_back(UpperName(t[j]));
            if (t[j + 1].IsOp(".") && IsName(t[j + 2])) j += 2;
            else break;
        }
        size_t last = j;
        bool call = t[last + 1].IsOp("(");
        std::string before = k.before;
        // Replacements are put in place in one sweep at the end: erasing and inserting at
        // each name cost the square of the statement's length. Nothing below looks back
        // further than a "." the replacements never end with.
        auto replace = [&](Tokens with) {
            if (!with.empty()) with[0].before = before;
            replacements.push_back({i, last, std::move(with)});
            i = last;
        };
        // A column alias right after AS is only a name.
        if (i > 0 && t[i - 1].IsWord("AS")) {
            if (k.kind == Tok::Word) k.text = core::UpperCase(k.text);
            continue;
        }
        if (parts.size() == 1 && k.kind == Tok::Word) {
            const std::string& w = parts[0];
            // Inside SQL a column of the statement's tables wins over a local of the same name.
            if (locals && locals->count(w) && !call && !IsColumnInScope(t, i, w, c.catalog)) {
                replace({Param(c.out, "$" + w, "")});
                continue;
            }
            bool pseudo = false;
            for (auto& p : kPseudo)
                if (w == p.name && !call) {
                    replace({W(p.call, ""), O("("), O(")")});
                    pseudo = true;
                }
            if (pseudo) continue;
            for (auto& r : kWords)
                if (w == r.oracle) k.text = r.sqlite;
            if (k.kind == Tok::Word && k.text != "EXCEPT") k.text = w;
            continue;
        }
        if (parts.size() >= 2 && (parts.back() == "NEXTVAL" || parts.back() == "CURRVAL")) {
            std::vector<std::string> seq(parts.begin(), parts.end() - 1);
            // A row takes one number however often it names NEXTVAL: the later ones read it.
            bool next = parts.back() == "NEXTVAL" && nextvals.insert(TableKey(seq)).second;
            replace({W(next ? "ORA_NEXTVAL" : "ORA_CURRVAL", ""), O("("), S(TableKey(seq), ""), O(")")});
            continue;
        }
        if (records && parts.size() == 2 && records->count(parts[0])) {
            replace({Param(c.out, "$" + parts[0] + "." + parts[1], "")});
            continue;
        }
        std::string full = TableKey(parts);
        if (c.catalog.IsRoutine(full)) {
            c.out.routines.push_back(full);
            if (call) NamedArguments(t, last + 1, full, c);
            Tokens with{Q(full, "")};
            if (!call) {
                with.push_back(O("("));
                with.push_back(O(")"));
            }
            replace(with);
            continue;
        }
        if (IsSchemaName(parts[0])) {
            if (parts.size() == 2 && parts[1] == "DUAL") {
                replace({W("DUAL", "")});
            } else if (parts.size() == 2) {
                // "INSERT INTO S.T (cols)" and "REFERENCES S.T (cols)" are tables, not calls.
                replace({Q(full, "")});
            } else if (parts.size() == 3) {
                if (call) Untranslatable(c.source, k.pos, "unknown routine " + full);
                // Tables are aliased by their object name (see TableAliases).
                replace({W(parts[1], ""), O("."), W(parts[2], "")});
            } else {
                Untranslatable(c.source, k.pos, "name with too many parts: " + full);
            }
            continue;
        }
        if (call) Untranslatable(c.source, k.pos, "unknown routine " + full);
        // alias.column: keep the chain, upper case the plain words.
        for (size_t n = i; n <= last; n += 2)
            if (t[n].kind == Tok::Word) t[n].text = core::UpperCase(t[n].text);
        i = last;
    }
    if (replacements.empty()) return;
    Tokens out;
    out.reserve(t.size());
    size_t from = 0;
    for (auto& r : replacements) {
        out.insert(out.end(), std::make_move_iterator(t.begin() + from), std::make_move_iterator(t.begin() + r.first));
        out.insert(out.end(), std::make_move_iterator(r.with.begin()), std::make_move_iterator(r.with.end()));
        from = r.last + 1;
    }
    out.insert(out.end(), std::make_move_iterator(t.begin() + from), std::make_move_iterator(t.end()));
    t = std::move(out);
}

}  // namespace db::sql::translate
