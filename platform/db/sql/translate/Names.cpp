// Pass "names". Oracle names objects SCHEMA.OBJECT and calls routines with or
// without parentheses; here SCHEMA.OBJECT folds into one quoted table name, routines
// become calls of registered functions, SEQ.NEXTVAL reads the sequence table,
// pseudo-columns come from the session, binds and block locals become numbered
// parameters and words go upper case.
#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/db/sql/translate/Passes.h"
#include "platform/db/sql/translate/Types.h"

#include "platform/core/Text.h"

namespace db::sql::translate {

namespace {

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
    if (v.IsInteger()) return N(std::to_string(v.Integer()), "");
    if (v.IsFloat()) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", v.Float());
        return N(buf, "");
    }
    if (v.IsText()) return S(v.Text(), "");
    return W("NULL", "");
}

bool IsNamedArgument(const Tokens& t, Range arg) {
    auto [a, e] = arg;
    return e - a > 2 && IsName(t[a]) && t[a + 1].IsOp("=>");
}

[[noreturn]] void WrongArguments(const std::string& name, Context& c, int pos) {
    throw Ora(6550, "PLS-00306: wrong number or types of arguments in call to '" + name + "'", std::string(c.source),
              pos);
}

using Given = std::vector<std::optional<Tokens>>;

// Each parameter's argument as written, by name or by place (positional ones first).
Given ArgumentsByParameter(const Tokens& t, const Ranges& args, const Routine& decl, const std::string& name,
                           Context& c) {
    Given given(decl.params.size());
    bool seenNamed = false;
    for (size_t n = 0; n < args.size(); ++n) {
        auto [a, e] = args[n];
        size_t at = n;
        if (IsNamedArgument(t, args[n])) {
            seenNamed = true;
            std::string p = UpperName(t[a]);
            at = decl.params.size();
            for (size_t k = 0; k < decl.params.size(); ++k)
                if (core::SameText(decl.params[k].name, p)) at = k;
            a += 2;
        } else if (seenNamed) {
            WrongArguments(name, c, t[a].pos);  // positional after named
        }
        if (at >= decl.params.size() || given[at]) WrongArguments(name, c, t[a].pos);
        given[at] = Slice(t, a, e);
        if (!given[at]->empty()) given[at]->front().before = at ? " " : "";
    }
    return given;
}

// The arguments in declaration order up to the last one given, a skipped one by its default.
Tokens ArgumentsInOrder(const Given& given, const Routine& decl, const std::string& name, Context& c, int pos) {
    size_t last = given.size();
    while (last > 0 && !given[last - 1]) --last;
    Tokens out;
    for (size_t k = 0; k < last; ++k) {
        if (k) out.push_back(O(","));
        if (given[k]) {
            out.insert(out.end(), given[k]->begin(), given[k]->end());
        } else {
            if (!decl.params[k].defaultValue) WrongArguments(name, c, pos);
            Token lit = Literal(*decl.params[k].defaultValue);
            lit.before = k ? " " : "";
            out.push_back(lit);
        }
    }
    return out;
}

}  // namespace

// Named notation, "f(p_a => 1, p_b => 2)", which SQLite does not have: the
// arguments are put in declaration order, a skipped one gets its default, and
// trailing ones left out are filled by the call itself.
void NamedArguments(Tokens& t, size_t open, const std::string& name, Context& c) {
    size_t close = MatchParen(t, open);
    auto args = Split(t, open + 1, close, ",");
    if (std::none_of(args.begin(), args.end(), [&](Range arg) { return IsNamedArgument(t, arg); })) return;
    auto decl = c.catalog.Declaration(name);
    if (!decl) WrongArguments(name, c, t[open].pos);
    Tokens out = ArgumentsInOrder(ArgumentsByParameter(t, args, *decl, name, c), *decl, name, c, t[open].pos);
    t.erase(t.begin() + open + 1, t.begin() + close);
    t.insert(t.begin() + open + 1, out.begin(), out.end());
}

namespace {

// A dotted name as written: its parts (upper case), its first and last token, and
// whether a "(" follows it.
struct Chain {
    std::vector<std::string> parts;
    size_t first = 0, last = 0;
    bool call = false;
};

// Names are replaced in one sweep at the end: erasing and inserting at each name cost
// the square of the statement's length. Nothing looks back further than a "." the
// replacements never end with.
class NameFolder {
public:
    NameFolder(Tokens& t, Context& c) : t_(t), c_(c), withNext_(NextvalSequences(t)) {}

    void Run() {
        for (size_t i = 0; i < t_.size(); ++i) {
            Token& k = t_[i];
            if (k.kind == Tok::Bind) {
                k = Param(c_.out, k.text, k.before);
                continue;
            }
            if (k.kind == Tok::Op) {
                for (auto& r : kOperators)
                    if (k.text == r.oracle) k.text = r.sqlite;
                continue;
            }
            if (!IsName(k) || (i > 0 && t_[i - 1].IsOp("."))) continue;
            // A quoted name alone is the user's own identifier (or one folded already).
            if (k.kind == Tok::Quoted && !t_[i + 1].IsOp(".")) continue;
            // A column alias right after AS is only a name.
            if (i > 0 && t_[i - 1].IsWord("AS")) {
                if (k.kind == Tok::Word) k.text = core::UpperCase(k.text);
                continue;
            }
            Chain chain = ReadChain(i);
            Fold(chain);
            i = chain.last;
        }
        Apply();
    }

private:
    Chain ReadChain(size_t i) const {
        Chain chain;
        chain.first = i;
        size_t j = i;
        for (;;) {
            chain.parts.push_back(UpperName(t_[j]));
            if (t_[j + 1].IsOp(".") && IsName(t_[j + 2])) j += 2;
            else break;
        }
        chain.last = j;
        chain.call = t_[j + 1].IsOp("(");
        return chain;
    }

    void Fold(const Chain& chain) {
        const auto& parts = chain.parts;
        if (parts.size() == 1 && t_[chain.first].kind == Tok::Word) return FoldWord(chain);
        if (parts.size() >= 2 && (parts.back() == "NEXTVAL" || parts.back() == "CURRVAL")) return Sequence(chain);
        const auto* records = c_.options.records;
        if (records && parts.size() == 2 && records->count(parts[0]))
            return Replace(chain, {Param(c_.out, "$" + parts[0] + "." + parts[1], "")});
        std::string full = TableKey(parts);
        if (c_.catalog.IsRoutine(full)) return Routine(chain, full);
        if (IsSchemaName(parts[0])) return SchemaObject(chain, full);
        if (chain.call) Untranslatable(c_.source, t_[chain.first].pos, "unknown routine " + full);
        // alias.column: keep the chain, upper case the plain words.
        for (size_t n = chain.first; n <= chain.last; n += 2)
            if (t_[n].kind == Tok::Word) t_[n].text = core::UpperCase(t_[n].text);
    }

    // A block local, typed by its declaration: the local holds a value of that type
    // already, and the call that passes it on tells the other passes what it is.
    Tokens Local(const std::string& w) {
        Token param = Param(c_.out, "$" + w, "");
        const auto* types = c_.options.localTypes;
        auto it = types ? types->find(w) : decltype(types->end()){};
        if (!types || it == types->end()) return {param};
        const char* typed = it->second == FieldType::String ? "ORA_IMPLICIT_TEXT"
                            : it->second == FieldType::Date || it->second == FieldType::DateTime
                                ? "ORA_IMPLICIT_DATE"
                                : "ORA_IMPLICIT_NUMBER";
        return {W(typed, ""), O("("), param, O(")")};
    }

    // A plain word: a block local, a pseudo-column, or a word upper-cased.
    void FoldWord(const Chain& chain) {
        const std::string& w = chain.parts[0];
        const auto* locals = c_.options.locals;
        // Inside SQL a column of the statement's tables wins over a local of the same name.
        if (locals && locals->count(w) && !chain.call && !IsColumnInScope(t_, chain.first, w, c_.catalog))
            return Replace(chain, Local(w));
        for (auto& p : kPseudo)
            if (w == p.name && !chain.call) return Replace(chain, {W(p.call, ""), O("("), O(")")});
        Token& k = t_[chain.first];
        k.text = w;
        for (auto& r : kWords)
            if (w == r.oracle) k.text = r.sqlite;
    }

    // A row takes one number however often it names the sequence: its first reference
    // (CURRVAL too) takes it when the row names NEXTVAL, the later ones read it.
    void Sequence(const Chain& chain) {
        std::string seq = TableKey(std::vector<std::string>(chain.parts.begin(), chain.parts.end() - 1));
        bool next = (chain.parts.back() == "NEXTVAL" || withNext_.count(seq)) && nextvals_.insert(seq).second;
        Replace(chain, {W(next ? "ORA_NEXTVAL" : "ORA_CURRVAL", ""), O("("), S(seq, ""), O(")")});
    }

    // A registered routine: its quoted name, called with parentheses.
    void Routine(const Chain& chain, const std::string& full) {
        c_.out.routines.push_back(full);
        if (chain.call) NamedArguments(t_, chain.last + 1, full, c_);
        Tokens with{Q(full, "")};
        if (!chain.call) {
            with.push_back(O("("));
            with.push_back(O(")"));
        }
        Replace(chain, std::move(with));
    }

    // SCHEMA.TABLE folds into "SCHEMA.TABLE"; SCHEMA.TABLE.COLUMN is TABLE.COLUMN,
    // since tables are aliased by their object name (see the table-aliases pass).
    void SchemaObject(const Chain& chain, const std::string& full) {
        const auto& parts = chain.parts;
        int pos = t_[chain.first].pos;
        if (parts.size() == 2 && parts[1] == "DUAL") {
            Replace(chain, {W("DUAL", "")});
        } else if (parts.size() == 2) {
            // "INSERT INTO S.T (cols)" and "REFERENCES S.T (cols)" are tables, not calls.
            Replace(chain, {Q(full, "")});
        } else if (parts.size() == 3) {
            if (chain.call) Untranslatable(c_.source, pos, "unknown routine " + full);
            Replace(chain, {W(parts[1], ""), O("."), W(parts[2], "")});
        } else {
            Untranslatable(c_.source, pos, "name with too many parts: " + full);
        }
    }

    void Replace(const Chain& chain, Tokens with) {
        with[0].before = t_[chain.first].before;
        replacements_.push_back({chain.first, chain.last, std::move(with)});
    }

    void Apply() {
        if (replacements_.empty()) return;
        Tokens out;
        out.reserve(t_.size());
        size_t from = 0;
        for (auto& r : replacements_) {
            out.insert(out.end(), std::make_move_iterator(t_.begin() + from),
                       std::make_move_iterator(t_.begin() + r.first));
            out.insert(out.end(), std::make_move_iterator(r.with.begin()), std::make_move_iterator(r.with.end()));
            from = r.last + 1;
        }
        out.insert(out.end(), std::make_move_iterator(t_.begin() + from), std::make_move_iterator(t_.end()));
        t_ = std::move(out);
    }

    struct Replacement {
        size_t first, last;
        Tokens with;
    };
    Tokens& t_;
    Context& c_;
    std::vector<Replacement> replacements_;
    std::set<std::string> nextvals_;
    std::set<std::string> withNext_;
};

}  // namespace

void Names(Tokens& t, Context& c) { NameFolder(t, c).Run(); }

}  // namespace db::sql::translate
