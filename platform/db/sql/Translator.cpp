#include "platform/db/sql/Translator.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <deque>
#include <map>
#include <unordered_map>

#include "platform/core/Text.h"
#include "platform/db/sql/FunctionTable.h"

namespace db::sql {

namespace {

Token W(std::string text, std::string before = " ") { return Token{Tok::Word, std::move(text), std::move(before), -1}; }
Token O(std::string text, std::string before = "") { return Token{Tok::Op, std::move(text), std::move(before), -1}; }
Token Q(std::string text, std::string before = " ") {
    return Token{Tok::Quoted, std::move(text), std::move(before), -1};
}
Token S(std::string text, std::string before = " ") {
    return Token{Tok::String, std::move(text), std::move(before), -1};
}

bool IsEnd(const Token& t) { return t.kind == Tok::End || t.IsOp(";"); }

struct Context {
    std::string_view source;
    const Catalog& catalog;
    const TranslateOptions& options;
    Translation& out;
};

}  // namespace

void RejectDatabaseLinks(const Tokens& t, std::string_view source) {
    for (const Token& k : t)
        if (k.IsOp("@"))
            throw Ora(2019, "connection description for remote database not found", std::string(source), k.pos);
}

void Untranslatable(std::string_view source, int position, const std::string& why) {
    std::string text = why;
    if (position >= 0) text += " (at offset " + std::to_string(position) + ")";
    throw Ora(6550, text, std::string(source), position);
}

bool IsSchemaName(std::string_view w) {
    std::string u = core::UpperCase(w);
    if (u == "KORVA") return true;
    if (u.size() > 6 && u.compare(0, 6, "KORVA_") == 0) {
        for (size_t i = 6; i < u.size(); ++i)
            if (!std::isalpha(static_cast<unsigned char>(u[i]))) return false;
        return true;
    }
    return false;
}

std::string TableKey(const std::vector<std::string>& parts) {
    std::string key;
    for (auto& p : parts) {
        if (!key.empty()) key += '.';
        key += p;
    }
    return key;
}

size_t MatchParen(const Tokens& t, size_t open) {
    int depth = 0;
    for (size_t i = open; i < t.size(); ++i) {
        if (t[i].IsOp("(")) ++depth;
        else if (t[i].IsOp(")") && --depth == 0) return i;
    }
    return std::string::npos;
}

namespace {

size_t MatchParenBack(const Tokens& t, size_t close) {
    int depth = 0;
    for (size_t i = close + 1; i-- > 0;) {
        if (t[i].IsOp(")")) ++depth;
        else if (t[i].IsOp("(") && --depth == 0) return i;
    }
    return std::string::npos;
}

size_t MatchCaseEnd(const Tokens& t, size_t caseAt) {
    int depth = 0;
    for (size_t i = caseAt; i < t.size(); ++i) {
        if (t[i].IsWord("CASE")) ++depth;
        else if (t[i].IsWord("END") && --depth == 0) return i;
    }
    return std::string::npos;
}

size_t MatchCaseBack(const Tokens& t, size_t endAt) {
    int depth = 0;
    for (size_t i = endAt + 1; i-- > 0;) {
        if (t[i].IsWord("END")) ++depth;
        else if (t[i].IsWord("CASE") && --depth == 0) return i;
    }
    return std::string::npos;
}

bool IsName(const Token& t) { return t.kind == Tok::Word || t.kind == Tok::Quoted; }

// ---------------------------------------------------------------------------
// Operand boundaries. SQLite binds || tighter than * and /, so an operand of
// those is one term: a literal, a (qualified) name, a call with its OVER (...),
// a parenthesised expression or a CASE ... END, with unary signs in front.

size_t TermEnd(const Tokens& t, size_t i) {  // returns one past the term
    while (t[i].IsOp("-") || t[i].IsOp("+")) ++i;
    if (t[i].IsWord("CASE")) {
        size_t e = MatchCaseEnd(t, i);
        return e == std::string::npos ? i + 1 : e + 1;
    }
    size_t e;
    if (t[i].IsOp("(")) {
        e = MatchParen(t, i);
        e = e == std::string::npos ? i + 1 : e + 1;
    } else if (IsName(t[i])) {
        e = i + 1;
        while (t[e].IsOp(".") && (IsName(t[e + 1]) || t[e + 1].IsOp("*"))) e += 2;
        if (t[e].IsOp("(")) {
            size_t c = MatchParen(t, e);
            e = c == std::string::npos ? e + 1 : c + 1;
            if (t[e].IsWord("OVER") && t[e + 1].IsOp("(")) {
                size_t c2 = MatchParen(t, e + 1);
                e = c2 == std::string::npos ? e + 2 : c2 + 1;
            }
        }
    } else {
        e = i + 1;
    }
    return e;
}

bool IsReservedWord(const Token& k);

size_t TermStart(const Tokens& t, size_t last) {  // last = index of the term's last token
    size_t s;
    if (t[last].IsOp(")")) {
        s = MatchParenBack(t, last);
        if (s == std::string::npos) return last;
        // OVER (...) belongs to the call before it.
        if (s > 0 && t[s - 1].IsWord("OVER") && s > 1 && t[s - 2].IsOp(")")) {
            s = MatchParenBack(t, s - 2);
            if (s == std::string::npos) return last;
        }
        if (s > 0 && IsName(t[s - 1]) && !IsReservedWord(t[s - 1])) s = s - 1;
    } else if (t[last].IsWord("END")) {
        s = MatchCaseBack(t, last);
        if (s == std::string::npos) return last;
        return s;
    } else {
        s = last;
    }
    while (s >= 2 && t[s - 1].IsOp(".") && IsName(t[s - 2])) s -= 2;
    return s;
}

// ---------------------------------------------------------------------------
// Query blocks: a SELECT and the positions of its clauses at its own depth.

struct Block {
    size_t select = 0, from = 0, where = 0, group = 0, having = 0, order = 0, end = 0;
    bool compound = false;  // a set operator follows or precedes at the same depth
};

bool IsSetOp(const Token& t) {
    return t.IsWord("UNION") || t.IsWord("INTERSECT") || t.IsWord("MINUS") || t.IsWord("EXCEPT");
}

Block ScanBlock(const Tokens& t, size_t select) {
    Block b;
    b.select = select;
    int depth = 0;
    size_t i = select + 1;
    for (; i < t.size(); ++i) {
        const Token& k = t[i];
        if (k.IsOp("(")) {
            ++depth;
            continue;
        }
        if (k.IsOp(")")) {
            if (depth == 0) break;
            --depth;
            continue;
        }
        if (depth) continue;
        if (IsEnd(k)) break;
        if (k.IsWord("FROM") && !b.from) b.from = i;
        else if (k.IsWord("WHERE") && !b.where) b.where = i;
        else if (k.IsWord("GROUP") && t[i + 1].IsWord("BY")) b.group = i;
        else if (k.IsWord("HAVING")) b.having = i;
        else if (k.IsWord("ORDER") && t[i + 1].IsWord("BY")) b.order = i;
        else if (IsSetOp(k)) {
            b.compound = true;
            break;
        }
    }
    b.end = i;
    if (select > 0 && IsSetOp(t[select - 1])) b.compound = true;
    if (select > 1 && t[select - 1].IsWord("ALL") && IsSetOp(t[select - 2])) b.compound = true;
    return b;
}

// End of the clause starting at `at` (the next clause keyword or the block end).
size_t ClauseEnd(const Block& b, size_t at) {
    size_t e = b.end;
    for (size_t p : {b.from, b.where, b.group, b.having, b.order})
        if (p > at && p < e) e = p;
    return e;
}

std::vector<size_t> SelectPositions(const Tokens& t) {
    std::vector<size_t> v;
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].IsWord("SELECT")) v.push_back(i);
    return v;
}

// Splits [from, to) at depth-0 occurrences of `sep` (",", or the word AND, which
// skips the AND of a BETWEEN).
std::vector<std::pair<size_t, size_t>> Split(const Tokens& t, size_t from, size_t to, std::string_view sep) {
    std::vector<std::pair<size_t, size_t>> parts;
    int depth = 0;
    size_t start = from;
    bool between = false;
    for (size_t i = from; i < to; ++i) {
        if (t[i].IsOp("(")) ++depth;
        else if (t[i].IsOp(")")) --depth;
        else if (depth == 0) {
            if (t[i].IsWord("BETWEEN")) between = true;
            bool hit = sep == "," ? t[i].IsOp(",") : t[i].IsWord(sep);
            if (hit && sep == "AND" && between) {
                between = false;
                continue;
            }
            if (hit) {
                parts.emplace_back(start, i);
                start = i + 1;
            }
        }
    }
    parts.emplace_back(start, to);
    return parts;
}

Tokens Slice(const Tokens& t, size_t from, size_t to) { return Tokens(t.begin() + from, t.begin() + to); }

// Insertions a pass decides on while it reads the tokens as they stand, all made in
// one sweep when it ends: inserting as it goes would move the rest of the statement
// every time. Of the wraps that start at one token the later decided is the outer
// one and takes the token's leading blanks; those that end at one token close in
// the order they were decided.
class Edits {
public:
    void Wrap(size_t a, size_t e, Tokens prefix, Tokens suffix) {
        Add(a, true, true, std::move(prefix));
        Add(e, false, false, std::move(suffix));
        wrapped_.insert({a, e});
    }
    // Tokens put in front of t[at], which keeps its blanks.
    void Insert(size_t at, Tokens tokens) { Add(at, true, false, std::move(tokens)); }
    bool Wrapped(size_t a, size_t e) const { return wrapped_.count({a, e}) > 0; }

    void Apply(Tokens& t) {
        if (list_.empty()) return;
        std::stable_sort(list_.begin(), list_.end(), [](const Item& x, const Item& y) {
            if (x.at != y.at) return x.at < y.at;
            if (x.front != y.front) return !x.front;  // what closes before what opens
            return x.front ? x.seq > y.seq : x.seq < y.seq;
        });
        size_t added = 0;
        for (auto& item : list_) added += item.tokens.size();
        Tokens out;
        out.reserve(t.size() + added);
        size_t k = 0;
        for (size_t x = 0; x <= t.size(); ++x) {
            for (; k < list_.size() && list_[k].at == x; ++k) {
                Item& item = list_[k];
                if (item.takeBlanks && x < t.size()) {
                    item.tokens[0].before = t[x].before;
                    t[x].before = "";
                }
                for (auto& tok : item.tokens) out.push_back(std::move(tok));
            }
            if (x < t.size()) out.push_back(std::move(t[x]));
        }
        t = std::move(out);
        list_.clear();
        wrapped_.clear();
    }

private:
    struct Item {
        size_t at;
        bool front;       // in front of t[at] (else: right after t[at - 1])
        bool takeBlanks;  // its first token takes t[at]'s leading blanks
        size_t seq;
        Tokens tokens;
    };
    void Add(size_t at, bool front, bool takeBlanks, Tokens tokens) {
        if (!tokens.empty()) list_.push_back({at, front, takeBlanks, list_.size(), std::move(tokens)});
    }
    std::vector<Item> list_;
    std::set<std::pair<size_t, size_t>> wrapped_;
};

// ---------------------------------------------------------------------------
// Pass: the empty string is NULL (Oracle stores and compares '' as NULL).
void EmptyStringIsNull(Tokens& t, Context&) {
    for (auto& k : t)
        if (k.kind == Tok::String && k.text.empty()) {
            k.kind = Tok::Word;
            k.text = "NULL";
        }
}

// Pass: unsupported constructs fail here, with their position, instead of running wrong.
// The functions are ones the system never calls; SQLite would fail on them with a
// syntax error or an unknown name that says nothing of why.
void RejectUnsupported(Tokens& t, Context& c) {
    RejectDatabaseLinks(t, c.source);
    for (size_t i = 0; i < t.size(); ++i) {
        const Token& k = t[i];
        bool call = i + 1 < t.size() && t[i + 1].IsOp("(") && (i == 0 || !t[i - 1].IsOp("."));
        bool function = call && (k.IsWord("EXTRACT") || k.IsWord("LISTAGG") || k.IsWord("WM_CONCAT") ||
                                 (k.kind == Tok::Word && core::UpperCase(k.text).rfind("REGEXP_", 0) == 0));
        if ((k.IsWord("CONNECT") && t[i + 1].IsWord("BY")) || k.IsWord("MERGE") || (k.IsWord("RETURNING") && i > 0) ||
            (k.IsWord("FOR") && t[i + 1].IsWord("UPDATE")) || function)
            Untranslatable(c.source, k.pos,
                           "construct not supported by the embedded engine: " + core::UpperCase(k.text));
    }
}

// Pass: result column names. Oracle reports an unaliased expression by its text,
// upper case and without blanks; aliases and names get upper-cased later.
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

bool HasAlias(const Tokens& t, size_t from, size_t to) {
    if (to - from < 2) return false;
    const Token& last = t[to - 1];
    const Token& prev = t[to - 2];
    if (!IsName(last)) return false;
    if (prev.IsWord("AS")) return true;
    if (prev.IsOp(".")) return false;
    if (last.kind == Tok::Word && (last.IsWord("END") || last.IsWord("NULL"))) return false;
    return prev.kind == Tok::Word || prev.kind == Tok::Quoted || prev.kind == Tok::Number || prev.kind == Tok::String ||
           prev.kind == Tok::Bind || prev.IsOp(")") || prev.IsOp("(+)");
}

bool IsPlainColumn(const Tokens& t, size_t from, size_t to) {
    if (to - from == 1) return IsName(t[from]) || t[from].IsOp("*");
    // alias.col, schema.table.col, alias.*
    for (size_t i = from; i < to; ++i) {
        bool even = (i - from) % 2 == 0;
        if (even ? !(IsName(t[i]) || (i + 1 == to && t[i].IsOp("*"))) : !t[i].IsOp(".")) return false;
    }
    return (to - from) % 2 == 1;
}

void NameResultColumns(Tokens& t, Context&) {
    size_t s = 0;
    while (s < t.size() && !t[s].IsWord("SELECT")) {
        if (!t[s].IsOp("(")) return;  // only queries
        ++s;
    }
    if (s >= t.size()) return;
    Block b = ScanBlock(t, s);
    size_t from = s + 1;
    if (t[from].IsWord("DISTINCT") || t[from].IsWord("ALL") || t[from].IsWord("UNIQUE")) ++from;
    size_t to = b.from ? b.from : b.end;
    auto items = Split(t, from, to, ",");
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

// ---------------------------------------------------------------------------
// Pass: (+) outer joins become LEFT JOINs. The (+) side is the optional table;
// its conditions move into the ON of its join, placed after the tables they use.

struct FromItem {
    size_t a, e;
    std::vector<std::string> names;  // upper-case names that qualify its columns
    std::string table;               // catalog key when it is a plain table
};

FromItem DescribeFromItem(const Tokens& t, size_t a, size_t e) {
    FromItem it{a, e, {}, {}};
    std::vector<std::string> parts;
    size_t i = a;
    if (t[i].IsOp("(")) {
        i = MatchParen(t, i) + 1;
    } else if (t[i].IsWord("TABLE") && t[i + 1].IsOp("(")) {
        i = MatchParen(t, i + 1) + 1;
    } else {
        while (i < e && IsName(t[i])) {
            parts.push_back(t[i].kind == Tok::Word ? core::UpperCase(t[i].text) : t[i].text);
            if (t[i + 1].IsOp(".") && i + 2 < e) i += 2;
            else {
                ++i;
                break;
            }
        }
    }
    if (i < e && t[i].IsWord("AS")) ++i;
    if (i < e && IsName(t[i])) it.names.push_back(t[i].kind == Tok::Word ? core::UpperCase(t[i].text) : t[i].text);
    if (!parts.empty()) {
        it.table = TableKey(parts);
        if (it.names.empty()) {
            it.names.push_back(parts.back());
            it.names.push_back(it.table);
        }
    }
    return it;
}

// Upper-case qualifiers used in [a, e): "X" in X.COL, "S.T" in S.T.COL.
std::set<std::string> Qualifiers(const Tokens& t, size_t a, size_t e) {
    std::set<std::string> q;
    for (size_t i = a; i < e; ++i) {
        if (!IsName(t[i]) || (i > a && t[i - 1].IsOp("."))) continue;
        if (!t[i + 1].IsOp(".")) continue;
        std::vector<std::string> parts;
        size_t j = i;
        while (IsName(t[j])) {
            parts.push_back(t[j].kind == Tok::Word ? core::UpperCase(t[j].text) : t[j].text);
            if (t[j + 1].IsOp(".")) j += 2;
            else break;
        }
        parts.pop_back();
        for (size_t n = 1; n <= parts.size(); ++n)
            q.insert(TableKey(std::vector<std::string>(parts.begin(), parts.begin() + n)));
        q.insert(TableKey(parts));
    }
    return q;
}

int ItemFor(const std::vector<FromItem>& items, const std::string& name) {
    for (size_t i = 0; i < items.size(); ++i)
        for (auto& n : items[i].names)
            if (n == name) return static_cast<int>(i);
    return -1;
}

void OuterJoinsInBlock(Tokens& t, size_t select, Context& c) {
    Block b = ScanBlock(t, select);
    if (!b.from || !b.where) return;
    // A WHERE written before its FROM is no query the rewrite below could keep in order.
    if (b.where < b.from) throw Ora(933, "SQL command not properly ended", std::string(c.source), t[b.where].pos);
    size_t whereEnd = ClauseEnd(b, b.where);
    bool any = false;
    for (size_t i = b.where; i < whereEnd; ++i)
        if (t[i].IsOp("(+)")) any = true;
    if (!any) return;
    size_t fromEnd = ClauseEnd(b, b.from);
    for (size_t i = b.from; i < fromEnd; ++i)
        if (t[i].IsWord("JOIN")) Untranslatable(c.source, t[i].pos, "(+) mixed with JOIN syntax");

    std::vector<FromItem> items;
    for (auto [a, e] : Split(t, b.from + 1, fromEnd, ",")) items.push_back(DescribeFromItem(t, a, e));

    auto conj = Split(t, b.where + 1, whereEnd, "AND");
    {
        int depth = 0;
        for (size_t i = b.where + 1; i < whereEnd; ++i) {
            if (t[i].IsOp("(")) ++depth;
            else if (t[i].IsOp(")")) --depth;
            else if (depth == 0 && t[i].IsWord("OR"))
                throw Ora(1719, "outer join operator (+) not allowed in operand of OR or IN", std::string(c.source),
                          t[i].pos);
        }
    }
    std::map<int, std::vector<Tokens>> joinConds;  // optional item -> its conditions
    std::map<int, std::set<int>> needs;            // optional item -> items its conditions use
    std::vector<Tokens> keep;
    for (auto [a, e] : conj) {
        int optional = -1;
        bool marked = false;
        for (size_t i = a; i < e; ++i) {
            if (!t[i].IsOp("(+)")) continue;
            marked = true;
            // The column in front of (+): NAME or Q.NAME or S.T.NAME.
            size_t last = i - 1;
            size_t s = TermStart(t, last);
            std::vector<std::string> parts;
            for (size_t j = s; j <= last; j += 2)
                parts.push_back(t[j].kind == Tok::Word ? core::UpperCase(t[j].text) : t[j].text);
            int item = -1;
            if (parts.size() >= 2) {
                parts.pop_back();
                item = ItemFor(items, TableKey(parts));
            } else if (!parts.empty()) {
                for (size_t n = 0; n < items.size(); ++n)
                    if (!items[n].table.empty() && !c.catalog.ColumnType(items[n].table, parts[0]).empty())
                        item = static_cast<int>(n);
            }
            if (item < 0) Untranslatable(c.source, t[i].pos, "cannot tell which table (+) makes optional");
            if (optional >= 0 && optional != item)
                throw Ora(1468, "a predicate may reference only one outer-joined table", std::string(c.source),
                          t[i].pos);
            optional = item;
        }
        if (!marked) {
            keep.push_back(Slice(t, a, e));
            continue;
        }
        Tokens cond;
        for (size_t i = a; i < e; ++i)
            if (!t[i].IsOp("(+)")) cond.push_back(t[i]);
        for (auto& q : Qualifiers(t, a, e)) {
            int n = ItemFor(items, q);
            if (n >= 0 && n != optional) needs[optional].insert(n);
        }
        joinConds[optional].push_back(std::move(cond));
    }

    // Required tables first, in the order written; then each optional table once
    // every table its conditions use is in place.
    Tokens rebuilt{t[b.from]};
    std::vector<bool> placed(items.size(), false);
    bool first = true;
    for (size_t n = 0; n < items.size(); ++n) {
        if (joinConds.count(static_cast<int>(n))) continue;
        if (!first) rebuilt.push_back(O(","));
        auto part = Slice(t, items[n].a, items[n].e);
        rebuilt.insert(rebuilt.end(), part.begin(), part.end());
        placed[n] = true;
        first = false;
    }
    for (size_t guard = 0; guard <= items.size(); ++guard) {
        bool progress = false;
        for (auto& [n, conds] : joinConds) {
            if (placed[n]) continue;
            bool ready = true;
            for (int d : needs[n]) ready = ready && placed[d];
            if (!ready) continue;
            if (first) Untranslatable(c.source, t[b.from].pos, "every table of the FROM is outer-joined");
            rebuilt.push_back(W("LEFT"));
            rebuilt.push_back(W("JOIN"));
            auto part = Slice(t, items[n].a, items[n].e);
            if (!part.empty()) part[0].before = " ";
            rebuilt.insert(rebuilt.end(), part.begin(), part.end());
            rebuilt.push_back(W("ON"));
            for (size_t k = 0; k < conds.size(); ++k) {
                if (k) rebuilt.push_back(W("AND"));
                rebuilt.push_back(O("(", " "));
                rebuilt.insert(rebuilt.end(), conds[k].begin(), conds[k].end());
                rebuilt.push_back(O(")"));
            }
            placed[n] = true;
            progress = true;
        }
        if (!progress) break;
    }
    for (auto& [n, conds] : joinConds)
        if (!placed[n]) Untranslatable(c.source, t[b.from].pos, "outer joins (+) form a cycle");
    if (!keep.empty()) {
        rebuilt.push_back(t[b.where]);
        for (size_t k = 0; k < keep.size(); ++k) {
            if (k) rebuilt.push_back(W("AND"));
            rebuilt.insert(rebuilt.end(), keep[k].begin(), keep[k].end());
        }
    }
    t.erase(t.begin() + b.from, t.begin() + whereEnd);
    t.insert(t.begin() + b.from, rebuilt.begin(), rebuilt.end());
}

void OuterJoins(Tokens& t, Context& c) {
    auto sel = SelectPositions(t);
    for (size_t n = sel.size(); n-- > 0;) OuterJoinsInBlock(t, sel[n], c);
    for (auto& k : t)
        if (k.IsOp("(+)")) Untranslatable(c.source, k.pos, "(+) outside a WHERE condition");
}

// ---------------------------------------------------------------------------
// Pass: ROWNUM. A "ROWNUM = 1 / <= n / < n" condition takes the first rows the
// query finds (before any ORDER BY, as Oracle numbers them); ROWNUM as a value
// numbers the rows in the order they are found.

bool IsAggregateName(const Token& k) {
    static const char* names[] = {"COUNT", "SUM", "MAX", "MIN", "AVG"};
    for (auto n : names)
        if (k.IsWord(n)) return true;
    return false;
}

void RownumInBlock(Tokens& t, size_t select, Context& c) {
    Block b = ScanBlock(t, select);
    if (!b.where) return;
    // The rewrite cuts the block at its clauses: they must stand in the order SQL has them.
    for (auto [early, late] : {std::pair{b.from, b.where}, {b.where, b.order}, {b.from, b.order}})
        if (early && late && early > late)
            throw Ora(933, "SQL command not properly ended", std::string(c.source), t[late].pos);
    size_t whereEnd = ClauseEnd(b, b.where);
    auto conj = Split(t, b.where + 1, whereEnd, "AND");
    for (size_t n = 0; n < conj.size(); ++n) {
        auto [a, e] = conj[n];
        bool has = false;
        for (size_t i = a; i < e; ++i) has = has || t[i].IsWord("ROWNUM");
        if (!has) continue;
        // "ROWNUM <= n OR x" is no limit: the OR would end up inside the LIMIT.
        for (size_t i = a, depth = 0; i < e; ++i) {
            if (t[i].IsOp("(")) ++depth;
            else if (t[i].IsOp(")")) --depth;
            else if (depth == 0 && t[i].IsWord("OR")) Untranslatable(c.source, t[i].pos, "ROWNUM with OR");
        }
        Tokens limit;
        // "n >= ROWNUM" is "ROWNUM <= n".
        if (t[e - 1].IsWord("ROWNUM") && e - a >= 3 && !t[a].IsWord("ROWNUM")) {
            static const std::pair<const char*, const char*> mirror[] = {{"=", "="}, {">=", "<="}, {">", "<"}};
            for (auto [from, to] : mirror)
                if (t[e - 2].IsOp(from)) {
                    Tokens cond{t[e - 1], O(to, " ")};
                    cond[0].before = t[a].before;
                    auto value = Slice(t, a, e - 2);
                    if (!value.empty()) value[0].before = " ";
                    cond.insert(cond.end(), value.begin(), value.end());
                    t.erase(t.begin() + a, t.begin() + e);
                    t.insert(t.begin() + a, cond.begin(), cond.end());
                    break;
                }
        }
        if (t[a].IsWord("ROWNUM") && e - a >= 3 && (t[a + 1].IsOp("=") || t[a + 1].IsOp("<=") || t[a + 1].IsOp("<"))) {
            limit = Slice(t, a + 2, e);
            if (t[a + 1].IsOp("=")) {
                // ROWNUM = n finds no row for any n but 1: the first row is numbered 1 and fails.
                if (!(limit.size() == 1 && limit[0].kind == Tok::Number && limit[0].text == "1")) {
                    if (limit.size() != 1 || limit[0].kind != Tok::Number)
                        Untranslatable(c.source, t[a].pos, "ROWNUM = expression");
                    limit = {Token{Tok::Number, "0", " ", -1}};
                }
            } else if (t[a + 1].IsOp("<")) {
                limit.insert(limit.begin(), O("(", " "));
                limit.push_back(O(")"));
                limit.push_back(O("-", " "));
                limit.push_back(Token{Tok::Number, "1", " ", -1});
            }
        } else {
            Untranslatable(c.source, t[a].pos, "this ROWNUM condition");
        }
        if (!limit.empty()) limit[0].before = " ";
        // Grouped queries number their rows before grouping: the first n rows that
        // pass the rest of the WHERE go on to the grouping.
        bool grouped = b.group != 0 || t[select + 1].IsWord("DISTINCT") || t[select + 1].IsWord("UNIQUE");
        for (size_t i = select; i < (b.from ? b.from : b.end) && !grouped; ++i)
            if (IsAggregateName(t[i]) && t[i + 1].IsOp("(")) grouped = true;
        if (grouped) {
            Tokens cond{W("CASE", t[a].before), W("WHEN"), O("(", " ")};
            bool any = false;
            for (size_t m = 0; m < conj.size(); ++m) {
                if (m == n) continue;
                if (any) cond.push_back(W("AND"));
                auto part = Slice(t, conj[m].first, conj[m].second);
                cond.push_back(O("(", " "));
                cond.insert(cond.end(), part.begin(), part.end());
                cond.push_back(O(")"));
                any = true;
            }
            if (!any) cond.push_back(Token{Tok::Number, "1", "", -1});
            cond.push_back(O(")"));
            cond.push_back(W("THEN"));
            cond.push_back(W("ORA_ROWNUM_LE"));
            cond.push_back(O("("));
            cond.insert(cond.end(), limit.begin(), limit.end());
            cond.push_back(O(","));
            cond.push_back(Token{Tok::Number, std::to_string(a), " ", -1});
            // Tied to every table of the FROM, so it runs on joined rows only.
            for (auto [fa, fe] : Split(t, b.from + 1, ClauseEnd(b, b.from), ",")) {
                for (size_t k = fa; k < fe; ++k) {
                    bool start = k == fa || t[k - 1].IsWord("JOIN");
                    if (!start) continue;
                    size_t ke = k;
                    while (ke < fe && !t[ke].IsWord("ON") && !t[ke].IsWord("LEFT") && !t[ke].IsWord("JOIN") &&
                           !t[ke].IsWord("INNER"))
                        ++ke;
                    FromItem it = DescribeFromItem(t, k, ke);
                    if (it.names.empty()) continue;
                    const std::string& q = it.names.front();
                    cond.push_back(O(","));
                    if (q.find('.') != std::string::npos) {
                        // SCHEMA.TABLE written without an alias: named by its parts.
                        auto dot = q.find('.');
                        cond.push_back(W(q.substr(0, dot), " "));
                        cond.push_back(O("."));
                        cond.push_back(W(q.substr(dot + 1), ""));
                    } else {
                        cond.push_back(Token{Tok::Word, q, " ", -1});
                    }
                    cond.push_back(O("."));
                    cond.push_back(W("ROWID", ""));
                }
            }
            cond.push_back(O(")"));
            cond.push_back(W("ELSE"));
            cond.push_back(Token{Tok::Number, "0", " ", -1});
            cond.push_back(W("END"));
            t.erase(t.begin() + a, t.begin() + e);
            t.insert(t.begin() + a, cond.begin(), cond.end());
            return;
        }
        // Remove the condition (with its AND).
        size_t ra = a, re = e;
        if (n > 0) ra = conj[n - 1].second;            // the AND before
        else if (conj.size() > 1) re = conj[1].first;  // the AND after
        else ra = b.where;                             // the whole WHERE
        Tokens orderPart;
        if (b.order) {
            orderPart = Slice(t, b.order, b.end);
            // Outside the inner query only the result's column names are visible.
            for (size_t i = 2; i + 1 < orderPart.size(); ++i)
                if (orderPart[i].IsOp(".") && IsName(orderPart[i - 1])) {
                    std::string before = orderPart[i - 1].before;
                    orderPart.erase(orderPart.begin() + i - 1, orderPart.begin() + i + 1);
                    orderPart[i - 1].before = before;
                    --i;
                }
        }
        size_t end = b.order ? b.order : b.end;
        Tokens inner = Slice(t, select, end);
        size_t relA = ra - select, relE = re - select;
        inner.erase(inner.begin() + relA, inner.begin() + relE);
        Tokens rebuilt;
        if (b.order || b.compound) {
            // ORDER BY terms the select list does not show are carried out as hidden columns.
            Tokens outerList{O("*", " ")};
            if (b.order && !b.compound) {
                size_t listFrom = select + 1;
                if (t[listFrom].IsWord("DISTINCT") || t[listFrom].IsWord("UNIQUE") || t[listFrom].IsWord("ALL"))
                    ++listFrom;
                std::vector<std::string> names;
                bool star = false;
                for (auto [ia, ie] : Split(t, listFrom, b.from ? b.from : end, ",")) {
                    if (ia >= ie || t[ie - 1].IsOp("*")) star = true;
                    else if (HasAlias(t, ia, ie) || IsPlainColumn(t, ia, ie))
                        names.push_back(t[ie - 1].kind == Tok::Word ? core::UpperCase(t[ie - 1].text) : t[ie - 1].text);
                    else names.push_back("");
                }
                Tokens hidden;
                Tokens newOrder{orderPart[0], orderPart[1]};
                auto orderItems = Split(t, b.order + 2, b.end, ",");
                for (size_t n = 0; n < orderItems.size(); ++n) {
                    auto [oa, oe] = orderItems[n];
                    size_t ee = oe;
                    while (ee > oa &&
                           (t[ee - 1].IsWord("ASC") || t[ee - 1].IsWord("DESC") || t[ee - 1].IsWord("FIRST") ||
                            t[ee - 1].IsWord("LAST") || t[ee - 1].IsWord("NULLS")))
                        --ee;
                    if (n) newOrder.push_back(O(","));
                    Tokens expr = Slice(t, oa, ee), rest = Slice(t, ee, oe);
                    std::string last =
                        ee > oa && IsName(t[ee - 1])
                            ? (t[ee - 1].kind == Tok::Word ? core::UpperCase(t[ee - 1].text) : t[ee - 1].text)
                            : std::string();
                    bool shown =
                        (ee == oa + 1 && t[oa].kind == Tok::Number) ||
                        (IsPlainColumn(t, oa, ee) && std::find(names.begin(), names.end(), last) != names.end());
                    if (shown || star) {
                        // Outside the inner query only the result's names are visible.
                        Tokens name = ee == oa + 1 || !IsPlainColumn(t, oa, ee) ? expr : Tokens{t[ee - 1]};
                        if (!name.empty()) name[0].before = " ";
                        newOrder.insert(newOrder.end(), name.begin(), name.end());
                    } else {
                        std::string h = "ORA$ORDER" + std::to_string(n + 1);
                        hidden.push_back(O(","));
                        if (!expr.empty()) expr[0].before = " ";
                        hidden.insert(hidden.end(), expr.begin(), expr.end());
                        hidden.push_back(W("AS"));
                        hidden.push_back(Q(h));
                        newOrder.push_back(Q(h));
                    }
                    newOrder.insert(newOrder.end(), rest.begin(), rest.end());
                }
                // The outer query lists the shown columns by name: an unnamed expression
                // (only in an inner query) keeps the sort as written.
                bool named = std::find(names.begin(), names.end(), std::string()) == names.end();
                if (!hidden.empty() && !star && named) {
                    size_t at = b.from ? b.from - select : inner.size();
                    inner.insert(inner.begin() + at, hidden.begin(), hidden.end());
                    outerList.clear();
                    for (size_t n = 0; n < names.size(); ++n) {
                        if (n) outerList.push_back(O(","));
                        outerList.push_back(Q(names[n]));
                    }
                    orderPart = newOrder;
                }
            }
            rebuilt = {W("SELECT", t[select].before)};
            rebuilt.insert(rebuilt.end(), outerList.begin(), outerList.end());
            rebuilt.push_back(W("FROM"));
            rebuilt.push_back(O("(", " "));
            inner[0].before = "";
            rebuilt.insert(rebuilt.end(), inner.begin(), inner.end());
            rebuilt.push_back(W("LIMIT"));
            rebuilt.insert(rebuilt.end(), limit.begin(), limit.end());
            // OFFSET keeps SQLite from flattening the limit into the sorted query.
            rebuilt.push_back(W("OFFSET"));
            rebuilt.push_back(Token{Tok::Number, "0", " ", -1});
            rebuilt.push_back(O(")"));
            rebuilt.insert(rebuilt.end(), orderPart.begin(), orderPart.end());
        } else {
            rebuilt = inner;
            rebuilt.push_back(W("LIMIT"));
            rebuilt.insert(rebuilt.end(), limit.begin(), limit.end());
        }
        t.erase(t.begin() + select, t.begin() + b.end);
        t.insert(t.begin() + select, rebuilt.begin(), rebuilt.end());
        return;  // one ROWNUM condition per block
    }
}

// UPDATE / DELETE ... WHERE ROWNUM <= n: the first n rows the rest of the WHERE finds.
void RownumInDml(Tokens& t, Context& c) {
    size_t where = 0, tableFrom = 1, tableEnd = 0;
    int depth = 0;
    for (size_t i = 1; i < t.size() && !IsEnd(t[i]); ++i) {
        if (t[i].IsOp("(")) ++depth;
        else if (t[i].IsOp(")")) --depth;
        else if (depth == 0 && t[i].IsWord("SET") && !tableEnd) tableEnd = i;
        else if (depth == 0 && t[i].IsWord("WHERE")) {
            where = i;
            break;
        }
    }
    if (!where) return;
    if (t[0].IsWord("UPDATE") && !tableEnd) throw Ora(971, "missing SET keyword", std::string(c.source), t[where].pos);
    if (t[0].IsWord("DELETE")) {
        if (t[1].IsWord("FROM")) tableFrom = 2;
        tableEnd = where;
    }
    size_t whereEnd = where;
    while (!IsEnd(t[whereEnd])) ++whereEnd;
    auto conj = Split(t, where + 1, whereEnd, "AND");
    for (size_t n = 0; n < conj.size(); ++n) {
        auto [a, e] = conj[n];
        if (!t[a].IsWord("ROWNUM") || e - a < 3) continue;
        Tokens limit = Slice(t, a + 2, e);
        if (t[a + 1].IsOp("=")) {
            if (!(limit.size() == 1 && limit[0].kind == Tok::Number))
                Untranslatable(c.source, t[a].pos, "ROWNUM = expression");
            if (limit[0].text != "1") limit = {Token{Tok::Number, "0", " ", -1}};
        } else if (t[a + 1].IsOp("<")) {
            limit.insert(limit.begin(), O("(", " "));
            limit.push_back(O(")"));
            limit.push_back(O("-", " "));
            limit.push_back(Token{Tok::Number, "1", " ", -1});
        } else if (!t[a + 1].IsOp("<=")) {
            Untranslatable(c.source, t[a].pos, "this ROWNUM condition");
        }
        limit[0].before = " ";
        Tokens sub{W("ROWID", t[a].before), W("IN"), O("(", " "), W("SELECT", ""), W("ROWID"), W("FROM")};
        Tokens table = Slice(t, tableFrom, tableEnd);
        if (!table.empty()) table[0].before = " ";
        sub.insert(sub.end(), table.begin(), table.end());
        bool any = false;
        for (size_t m = 0; m < conj.size(); ++m) {
            if (m == n) continue;
            sub.push_back(W(any ? "AND" : "WHERE"));
            sub.push_back(O("(", " "));
            auto part = Slice(t, conj[m].first, conj[m].second);
            sub.insert(sub.end(), part.begin(), part.end());
            sub.push_back(O(")"));
            any = true;
        }
        sub.push_back(W("LIMIT"));
        sub.insert(sub.end(), limit.begin(), limit.end());
        sub.push_back(O(")"));
        t.erase(t.begin() + a, t.begin() + e);
        t.insert(t.begin() + a, sub.begin(), sub.end());
        return;
    }
}

void Rownum(Tokens& t, Context& c) {
    if (t[0].IsWord("UPDATE") || t[0].IsWord("DELETE")) RownumInDml(t, c);
    auto sel = SelectPositions(t);
    for (size_t n = sel.size(); n-- > 0;) RownumInBlock(t, sel[n], c);
    // What is left is ROWNUM as a value.
    for (size_t i = 0; i < t.size(); ++i) {
        if (!t[i].IsWord("ROWNUM") || (i > 0 && t[i - 1].IsOp("."))) continue;
        // Inside an aggregate's arguments the rows are numbered before grouping.
        bool inAggregate = false, inSelect = false;
        int depth = 0;
        for (size_t j = i; j-- > 0;) {
            if (t[j].IsOp(")")) ++depth;
            else if (t[j].IsOp("(")) {
                if (depth == 0) {
                    if (j > 0 && IsAggregateName(t[j - 1])) inAggregate = true;
                    if (j > 0 && t[j - 1].IsWord("SELECT")) {
                        inSelect = true;
                        break;
                    }
                } else {
                    --depth;
                }
            } else if (depth == 0 && t[j].IsWord("SELECT")) {
                inSelect = true;
                break;
            }
        }
        // In UPDATE / DELETE the rows are numbered as they are changed: the counter.
        if (!inSelect) inAggregate = true;
        std::string before = t[i].before;
        if (inAggregate) {
            t[i] = W("ORA_ROWNUM", before);
            t.insert(t.begin() + i + 1, {O("("), O(")")});
        } else {
            t[i] = W("ROW_NUMBER", before);
            t.insert(t.begin() + i + 1, {O("("), O(")"), W("OVER"), O("(", " "), O(")")});
        }
    }
}

// ---------------------------------------------------------------------------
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

int ParamIndex(Translation& out, const std::string& name) {
    for (size_t i = 0; i < out.params.size(); ++i)
        if (out.params[i] == name) return static_cast<int>(i + 1);
    out.params.push_back(name);
    return static_cast<int>(out.params.size());
}

Token Param(Translation& out, const std::string& name, std::string before) {
    return Token{Tok::Op, "?" + std::to_string(ParamIndex(out, name)), std::move(before), -1};
}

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
            std::string p = t[a].kind == Tok::Word ? core::UpperCase(t[a].text) : t[a].text;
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

bool IsColumnInScope(const Tokens& t, size_t pos, const std::string& column, const Catalog& cat);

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
            parts.push_back(t[j].kind == Tok::Word ? core::UpperCase(t[j].text) : t[j].text);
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

// Pass: a folded "SCHEMA.TABLE" in FROM, JOIN, UPDATE or DELETE gets its object
// name as alias, so TABLE.COL and SCHEMA.TABLE.COL keep working as in Oracle.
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

// Pass: TABLE(pkg.f(args)) is a table-valued function call.
void TableFunctions(Tokens& t, Context& c) {
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (!t[i].IsWord("TABLE") || !t[i + 1].IsOp("(")) continue;
        if (i > 0 && (t[i - 1].IsWord("CREATE") || t[i - 1].IsWord("TEMPORARY") || t[i - 1].IsWord("LOCK") ||
                      t[i - 1].IsWord("DROP") || t[i - 1].IsWord("ALTER") || t[i - 1].IsWord("TRUNCATE")))
            continue;
        size_t close = MatchParen(t, i + 1);
        if (close == std::string::npos) Untranslatable(c.source, t[i].pos, "unbalanced TABLE(");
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

// ---------------------------------------------------------------------------
// Pass: DML shapes SQLite spells differently.
void DmlShapes(Tokens& t, Context& c) {
    size_t i = 0;
    if (t[i].IsWord("DELETE")) {
        // DELETE [FROM] table [alias] WHERE ...: Oracle lets FROM go and takes the alias bare.
        size_t n = i + 1;
        if (!t[n].IsWord("FROM")) t.insert(t.begin() + n, W("FROM"));
        n += 1;
        while (t[n + 1].IsOp(".")) n += 2;
        if (IsName(t[n + 1]) && !t[n + 1].IsWord("WHERE") && !t[n + 1].IsWord("AS"))
            t.insert(t.begin() + n + 1, W("AS"));
        return;
    }
    if (t[i].IsWord("UPDATE")) {
        size_t n = i + 1;
        while (t[n + 1].IsOp(".")) n += 2;
        std::vector<std::string> qualifiers;
        qualifiers.push_back(t[n].kind == Tok::Word ? core::UpperCase(t[n].text) : t[n].text);
        if (IsName(t[n + 1]) && !t[n + 1].IsWord("SET")) {
            if (t[n + 1].IsWord("AS")) {
                ++n;
            } else {
                t.insert(t.begin() + n + 1, W("AS"));
                ++n;
            }
            qualifiers.push_back(core::UpperCase(t[n + 1].text));
        }
        // SET targets lose their qualifier: "SET T.X = ..." → "SET X = ...".
        size_t set = n + 1;
        while (set < t.size() && !t[set].IsWord("SET")) ++set;
        if (set >= t.size()) Untranslatable(c.source, t[0].pos, "UPDATE without SET");
        size_t end = set + 1;
        int depth = 0;
        bool target = true;
        for (; end < t.size(); ++end) {
            if (t[end].IsOp("(")) ++depth;
            else if (t[end].IsOp(")")) --depth;
            else if (depth == 0 && (t[end].IsWord("WHERE") || IsEnd(t[end]))) break;
            if (depth == 0 && t[end].IsOp(",")) {
                target = true;
                continue;
            }
            if (target && depth == 0 && IsName(t[end])) {
                size_t k = end;
                while (t[k + 1].IsOp(".") && IsName(t[k + 2])) k += 2;
                if (k > end) {
                    std::string before = t[end].before;
                    t.erase(t.begin() + end, t.begin() + k);
                    t[end].before = before;
                }
                target = false;
            } else if (target && t[end].IsOp("(")) {
                target = false;  // (a, b) = (select ...)
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Pass: "/" divides as decimals, and a zero divisor is ORA-01476.
void Division(Tokens& t, Context&) {
    Edits edits;
    for (size_t i = 0; i < t.size(); ++i) {
        if (!t[i].IsOp("/")) continue;
        size_t end = TermEnd(t, i + 1);
        edits.Insert(i, {O("*", " "), Token{Tok::Number, "1.0", " ", -1}});
        edits.Insert(i + 1, {W("ORA_DIVISOR", " "), O("(")});
        edits.Wrap(end, end, {}, {O(")")});
    }
    edits.Apply(t);
}

// ---------------------------------------------------------------------------
// Pass: a value written into a NUMBER column is stored as Oracle stores it:
// NUMBER(p,s) rounded to s decimals (halves away from zero), INTEGER to a whole
// number, a plain NUMBER to its 15 significant digits (`ORA_NUMBER_STORE`). The
// precision itself is the column's CHECK (ORA-01438), so every path is held to it.

// The precision and scale a declared NUMBER type stores with (0, 0: a plain
// NUMBER); false for the types that are not NUMBER.
bool StoredScale(std::string_view declared, int& precision, int& scale) {
    std::string d = core::UpperCase(declared);
    precision = scale = 0;
    if (d.rfind("INT", 0) == 0) return precision = 38, true;
    if (d.rfind("NUMBER", 0) != 0 && d.rfind("NUMERIC", 0) != 0 && d.rfind("DECIMAL", 0) != 0) return false;
    ColumnInfo info;
    DeclaredType(d, &info);
    precision = info.precision, scale = info.scale;
    return true;
}

// A literal the column takes as written: nothing to round.
bool StoresAsWritten(const Token& k, int precision, int scale) {
    if (k.IsWord("NULL")) return true;
    if (k.kind != Tok::Number || k.text.find_first_of("eE") != std::string::npos) return false;
    auto dot = k.text.find('.');
    size_t decimals = dot == std::string::npos ? 0 : k.text.size() - dot - 1;
    return precision == 0 ? k.text.size() <= 16 : static_cast<int>(decimals) <= scale;
}

void WrapStored(Tokens& t, size_t a, size_t e, const std::string& declared) {
    int precision, scale;
    if (a >= e || !StoredScale(declared, precision, scale)) return;
    if (e == a + 1 && StoresAsWritten(t[a], precision, scale)) return;
    std::string before = t[a].before;
    t[a].before = "";
    t.insert(t.begin() + e, {O(","), Token{Tok::Number, std::to_string(precision), " ", -1}, O(","),
                             Token{Tok::Number, std::to_string(scale), " ", -1}, O(")")});
    t.insert(t.begin() + a, {W("ORA_NUMBER_STORE", before), O("(")});
}

// The table a statement writes, from its name tokens at i (folded or not); i moves past them.
std::string WrittenTable(const Tokens& t, size_t& i) {
    std::vector<std::string> parts;
    while (IsName(t[i])) {
        parts.push_back(t[i].kind == Tok::Word ? core::UpperCase(t[i].text) : t[i].text);
        if (!t[i + 1].IsOp(".")) {
            ++i;
            break;
        }
        i += 2;
    }
    return TableKey(parts);
}

void NumberColumns(Tokens& t, Context& c) {
    const Catalog& cat = c.catalog;
    if (t[0].IsWord("UPDATE")) {
        size_t i = 1;
        std::string table = WrittenTable(t, i);
        while (i < t.size() && !t[i].IsWord("SET") && !IsEnd(t[i])) ++i;
        if (i >= t.size() || !t[i].IsWord("SET")) return;
        size_t end = i + 1;
        for (int depth = 0; end < t.size(); ++end) {
            if (t[end].IsOp("(")) ++depth;
            else if (t[end].IsOp(")")) --depth;
            else if (depth == 0 && (t[end].IsWord("WHERE") || IsEnd(t[end]))) break;
        }
        auto items = Split(t, i + 1, end, ",");
        for (size_t n = items.size(); n-- > 0;) {
            auto [a, e] = items[n];
            if (e < a + 3 || !IsName(t[a]) || !t[a + 1].IsOp("=")) continue;  // (a, b) = (SELECT ...)
            std::string column = t[a].kind == Tok::Word ? core::UpperCase(t[a].text) : t[a].text;
            WrapStored(t, a + 2, e, cat.ColumnType(table, column));
        }
        return;
    }
    if (!t[0].IsWord("INSERT") || !t[1].IsWord("INTO")) return;
    size_t i = 2;
    std::string table = WrittenTable(t, i);
    if (IsName(t[i]) && !t[i].IsWord("VALUES") && !t[i].IsWord("SELECT")) ++i;  // alias
    std::vector<std::string> columns;
    if (t[i].IsOp("(") && !t[i + 1].IsWord("SELECT")) {
        size_t close = MatchParen(t, i);
        for (auto [a, e] : Split(t, i + 1, close, ","))
            columns.push_back(t[e - 1].kind == Tok::Word ? core::UpperCase(t[e - 1].text) : t[e - 1].text);
        i = close + 1;
    } else {
        columns = cat.Columns(table);
    }
    std::vector<std::pair<size_t, size_t>> values;
    if (t[i].IsWord("VALUES") && t[i + 1].IsOp("(")) {
        values = Split(t, i + 2, MatchParen(t, i + 1), ",");
    } else {
        while (t[i].IsOp("(")) ++i;
        if (!t[i].IsWord("SELECT")) return;
        Block b = ScanBlock(t, i);
        if (b.compound) return;
        size_t from = i + 1;
        if (t[from].IsWord("DISTINCT") || t[from].IsWord("ALL")) ++from;
        for (auto [a, e] : Split(t, from, b.from ? b.from : b.end, ",")) {
            if (HasAlias(t, a, e)) e = t[e - 2].IsWord("AS") ? e - 2 : e - 1;
            values.emplace_back(a, e);
        }
    }
    if (values.size() != columns.size()) return;
    for (size_t n = values.size(); n-- > 0;)
        WrapStored(t, values[n].first, values[n].second, cat.ColumnType(table, columns[n]));
}

// Pass: Oracle sorts NULLs as the largest value: last ascending, first descending.
void NullsOrder(Tokens& t, Context&) {
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (!(t[i].IsWord("ORDER") && t[i + 1].IsWord("BY"))) continue;
        size_t end = i + 2;
        int depth = 0;
        for (; end < t.size(); ++end) {
            if (t[end].IsOp("(")) ++depth;
            else if (t[end].IsOp(")")) {
                if (depth == 0) break;
                --depth;
            } else if (depth == 0 && (IsEnd(t[end]) || t[end].IsWord("LIMIT") || t[end].IsWord("ROWS") ||
                                      t[end].IsWord("RANGE") || t[end].IsWord("OFFSET") || IsSetOp(t[end])))
                break;
        }
        auto items = Split(t, i + 2, end, ",");
        for (size_t n = items.size(); n-- > 0;) {
            auto [a, e] = items[n];
            bool has = false;
            for (size_t k = a; k < e; ++k) has = has || t[k].IsWord("NULLS");
            if (has || a >= e) continue;
            bool desc = t[e - 1].IsWord("DESC");
            t.insert(t.begin() + e, {W("NULLS"), W(desc ? "FIRST" : "LAST")});
        }
    }
}

// ---------------------------------------------------------------------------
// Result types: an expression that hides a date (TRUNC(d), MAX(d), d + 1, SYSDATE)
// still reports one, from the function table and the catalog's declared types.

using ColumnList = std::vector<std::pair<std::string, FieldType>>;

struct Scope {
    std::map<std::string, std::string> tables;  // qualifier -> catalog key
    std::map<std::string, ColumnList> views;    // qualifier -> an inline view's columns
};

bool IsDate(FieldType f) { return f == FieldType::Date || f == FieldType::DateTime; }

FieldType ExprType(const Tokens& t, size_t a, size_t e, const Scope& s, const Catalog& cat);
bool BlockColumns(const Tokens& t, size_t select, const Scope& outer, const Catalog& cat, ColumnList& out);

// The type of a CASE: its first result whose type is known.
FieldType CaseType(const Tokens& t, size_t a, size_t end, const Scope& s, const Catalog& cat) {
    int depth = 0;
    size_t from = 0;
    for (size_t i = a + 1; i <= end; ++i) {
        const Token& k = t[i];
        bool stop = depth == 0 && (k.IsWord("WHEN") || k.IsWord("ELSE") || i == end);
        if (stop && from) {
            FieldType f = ExprType(t, from, i, s, cat);
            if (f != FieldType::Unknown) return f;
            from = 0;
        }
        if (depth == 0 && (k.IsWord("THEN") || k.IsWord("ELSE"))) from = i + 1;
        if (k.IsOp("(") || k.IsWord("CASE")) ++depth;
        else if (k.IsOp(")") || k.IsWord("END")) --depth;
    }
    return FieldType::Unknown;
}

FieldType TermType(const Tokens& t, size_t a, size_t e, const Scope& s, const Catalog& cat) {
    if (a >= e) return FieldType::Unknown;
    const Token& k = t[a];
    if (k.IsOp("(") && MatchParen(t, a) == e - 1) {
        if (t[a + 1].IsWord("SELECT")) {
            // A scalar subquery is its one column.
            ColumnList cols;
            if (BlockColumns(t, a + 1, s, cat, cols) && !cols.empty()) return cols[0].second;
            return FieldType::Unknown;
        }
        return ExprType(t, a + 1, e - 1, s, cat);
    }
    if (k.IsWord("CASE") && MatchCaseEnd(t, a) == e - 1) return CaseType(t, a, e - 1, s, cat);
    if (k.kind == Tok::String) return FieldType::String;
    if (k.kind == Tok::Number) return k.text.find('.') == std::string::npos ? FieldType::Integer : FieldType::Float;
    if (IsName(k) && e > a + 1 && t[a + 1].IsOp("(")) {
        std::string name = k.kind == Tok::Quoted ? k.text : core::UpperCase(k.text);
        size_t close = MatchParen(t, a + 1);
        auto args = Split(t, a + 2, close, ",");
        if (const SqlFunction* f = FindSqlFunction(name)) {
            auto argType = [&](size_t n) {
                return n < args.size() ? ExprType(t, args[n].first, args[n].second, s, cat) : FieldType::Unknown;
            };
            switch (f->result) {
                case ResultRule::Fixed: return f->type;
                case ResultRule::FirstArg: {
                    FieldType at = argType(0);
                    if (at == FieldType::Unknown) at = argType(1);
                    return at == FieldType::Unknown ? f->type : at;
                }
                case ResultRule::DayOrNumber: {
                    FieldType at = argType(0);
                    if (IsDate(at)) return FieldType::Date;
                    return at == FieldType::Unknown ? f->type : at;
                }
                case ResultRule::DateOfDate: return argType(0) == FieldType::Date ? FieldType::Date : f->type;
                case ResultRule::SecondArg: return argType(1);
                case ResultRule::DecodeResults:
                    for (size_t n = 2; n < args.size(); n += 2) {
                        FieldType r = argType(n);
                        if (r != FieldType::Unknown) return r;
                    }
                    if (args.size() % 2 == 0) return argType(args.size() - 1);
                    return FieldType::Unknown;
            }
        }
        if (cat.IsRoutine(name)) return cat.RoutineResult(name);
        return FieldType::Unknown;
    }
    if (IsName(k)) {
        std::vector<std::string> parts;
        for (size_t i = a; i < e; i += 2)
            parts.push_back(t[i].kind == Tok::Word ? core::UpperCase(t[i].text) : t[i].text);
        std::string column = parts.back();
        parts.pop_back();
        auto inView = [&](const ColumnList& cols) {
            for (auto& [n, f] : cols)
                if (n == column) return f;
            return FieldType::Unknown;
        };
        if (parts.empty()) {
            for (auto& [q, table] : s.tables) {
                auto d = cat.ColumnType(table, column);
                if (!d.empty()) return DeclaredType(d);
            }
            for (auto& [q, cols] : s.views)
                if (FieldType f = inView(cols); f != FieldType::Unknown) return f;
            return FieldType::Unknown;
        }
        if (auto v = s.views.find(TableKey(parts)); v != s.views.end()) return inView(v->second);
        auto it = s.tables.find(TableKey(parts));
        if (it == s.tables.end()) return FieldType::Unknown;
        return DeclaredType(cat.ColumnType(it->second, column));
    }
    return FieldType::Unknown;
}

FieldType ExprType(const Tokens& t, size_t a, size_t e, const Scope& s, const Catalog& cat) {
    // Terms joined by + and -: a date plus or minus days is a date, date minus date is days.
    FieldType result = FieldType::Unknown;
    size_t i = a;
    std::string op;
    bool first = true;
    while (i < e) {
        size_t te = std::min(TermEnd(t, i), e);
        FieldType ft = TermType(t, i, te, s, cat);
        if (first) result = ft;
        else if (op == "-" && IsDate(result) && IsDate(ft)) result = FieldType::Float;
        else if (IsDate(result)) result = FieldType::DateTime;
        else if (op == "+" && IsDate(ft)) result = FieldType::DateTime;
        else if (op == "*" || op == "/") result = FieldType::Float;
        else if (op == "||") result = FieldType::String;
        else if (result == FieldType::Integer && ft == FieldType::Float) result = FieldType::Float;
        first = false;
        if (te >= e) break;
        op = t[te].text;
        if (!(t[te].kind == Tok::Op)) return result;
        i = te + 1;
    }
    return result;
}

// The FROM items of a block in order; items may be "A LEFT JOIN B ON ...".
std::vector<FromItem> FromItems(const Tokens& t, const Block& b) {
    std::vector<FromItem> items;
    if (!b.from) return items;
    for (auto [a, e] : Split(t, b.from + 1, ClauseEnd(b, b.from), ",")) {
        size_t i = a;
        while (i < e) {
            size_t ie = i;
            int depth = 0;
            for (; ie < e; ++ie) {
                if (t[ie].IsOp("(")) ++depth;
                else if (t[ie].IsOp(")")) --depth;
                else if (depth == 0 && (t[ie].IsWord("JOIN") || t[ie].IsWord("ON") || t[ie].IsWord("LEFT") ||
                                        t[ie].IsWord("INNER") || t[ie].IsWord("CROSS") || t[ie].IsWord("RIGHT")))
                    break;
            }
            items.push_back(DescribeFromItem(t, i, ie));
            for (depth = 0; ie < e; ++ie) {
                if (t[ie].IsOp("(")) ++depth;
                else if (t[ie].IsOp(")")) --depth;
                else if (depth == 0 && t[ie].IsWord("JOIN")) break;
            }
            i = ie + 1;
        }
    }
    return items;
}

// An inline view's columns, when the item is one.
bool ViewColumns(const Tokens& t, const FromItem& it, const Scope& outer, const Catalog& cat, ColumnList& out) {
    size_t s = it.a;
    while (t[s].IsOp("(")) ++s;
    return s > it.a && t[s].IsWord("SELECT") && BlockColumns(t, s, outer, cat, out);
}

// `inside`: a position within the statement; a view that holds it is not looked into
// (its own columns are not visible inside it), which spares typing the whole statement.
void AddFromItems(const Tokens& t, const Block& b, Scope& scope, const Catalog& cat,
                  size_t inside = std::string::npos) {
    const Scope outer = scope;
    for (const FromItem& it : FromItems(t, b)) {
        if (!it.table.empty()) {
            for (auto& n : it.names) scope.tables[n] = it.table;
        } else if (!(inside >= it.a && inside < it.e)) {
            // An inline view without an alias answers to its columns' names only.
            ColumnList cols;
            if (ViewColumns(t, it, outer, cat, cols))
                scope.views[it.names.empty() ? "#" + std::to_string(it.a) : it.names.front()] = std::move(cols);
        }
    }
}

// The name a select item's column gets, as the engine will report it.
std::string ItemName(const Tokens& t, size_t e) {
    const Token& k = t[e - 1];
    return k.kind == Tok::Word ? core::UpperCase(k.text) : k.text;
}

// The names and types of a query block's result columns, stars expanded through the
// catalog and inline views, the first typed branch of a set operation winning.
bool BlockColumns(const Tokens& t, size_t select, const Scope& outer, const Catalog& cat, ColumnList& out) {
    Block b = ScanBlock(t, select);
    Scope scope = outer;
    AddFromItems(t, b, scope, cat);
    std::vector<FromItem> items = FromItems(t, b);
    auto expand = [&](const FromItem& it) {
        if (!it.table.empty()) {
            auto names = cat.Columns(it.table);
            for (auto& n : names) out.emplace_back(n, DeclaredType(cat.ColumnType(it.table, n)));
            return !names.empty();
        }
        if (it.names.empty()) return ViewColumns(t, it, outer, cat, out);
        auto v = scope.views.find(it.names.front());
        if (v == scope.views.end()) return false;
        out.insert(out.end(), v->second.begin(), v->second.end());
        return true;
    };
    size_t from = select + 1;
    if (t[from].IsWord("DISTINCT") || t[from].IsWord("ALL") || t[from].IsWord("UNIQUE")) ++from;
    for (auto [a, e] : Split(t, from, b.from ? b.from : b.end, ",")) {
        if (a >= e) return false;
        if (t[e - 1].IsOp("*")) {
            if (e - a == 1) {
                for (auto& it : items)
                    if (!expand(it)) return false;
                continue;
            }
            std::vector<std::string> parts;
            for (size_t i = a; i + 1 < e; i += 2)
                parts.push_back(t[i].kind == Tok::Word ? core::UpperCase(t[i].text) : t[i].text);
            int n = ItemFor(items, TableKey(parts));
            if (n < 0 || !expand(items[n])) return false;
            continue;
        }
        size_t end = e;
        if (HasAlias(t, a, e)) end = t[e - 2].IsWord("AS") ? e - 2 : e - 1;
        out.emplace_back(ItemName(t, e), ExprType(t, a, end, scope, cat));
    }
    // UNION and the like: a column untyped in the first branch takes a later one's type.
    for (size_t next = b.end; b.compound && IsSetOp(t[next]);) {
        size_t s = next + 1;
        if (t[s].IsWord("ALL")) ++s;
        while (t[s].IsOp("(")) ++s;
        if (!t[s].IsWord("SELECT")) break;
        ColumnList more;
        if (!BlockColumns(t, s, outer, cat, more) || more.size() != out.size()) break;
        for (size_t n = 0; n < out.size(); ++n)
            if (out[n].second == FieldType::Unknown) out[n].second = more[n].second;
        next = ScanBlock(t, s).end;
    }
    return true;
}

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

// ---------------------------------------------------------------------------
// Operator chains. Oracle gives || the precedence of binary + and - (left to
// right), with * and / binding tighter; SQLite binds || tightest of all. A chain
// is the run of terms joined by + - * / || around one operator.

bool IsReservedWord(const Token& k) {
    static const char* words[] = {"SELECT", "FROM",     "WHERE", "AND",   "OR",      "NOT",    "WHEN",  "THEN",
                                  "ELSE",   "IN",       "IS",    "LIKE",  "BETWEEN", "BY",     "ON",    "SET",
                                  "VALUES", "DISTINCT", "AS",    "CASE",  "RETURN",  "HAVING", "UNION", "ALL",
                                  "EXISTS", "INTO",     "ORDER", "GROUP", "ESCAPE",  "PRIOR",  "ANY",   "SOME"};
    if (k.kind != Tok::Word) return false;
    for (auto w : words)
        if (k.IsWord(w)) return true;
    return false;
}

bool IsBindParam(const Token& k) { return k.kind == Tok::Op && !k.text.empty() && k.text[0] == '?'; }

// A bind is typed only when the statement runs: in a text context it goes through
// ORA_BIND_TEXT with its declared type beside it ("#NAME" binds the type), which
// turns a DATE bind into text in the session's date format. Block locals carry no
// declared type and stay as they are.
// With `edits` the wrap waits for the end of the pass; without, it is made in `t`.
bool WrapBindAsText(Tokens& t, size_t a, size_t e, Translation& out, Edits* edits = nullptr) {
    if (e != a + 1 || !IsBindParam(t[a])) return false;
    size_t index = static_cast<size_t>(std::stoul(t[a].text.substr(1)));
    if (index == 0 || index > out.params.size()) return false;
    const std::string name = out.params[index - 1];
    if (name[0] == '$') return false;
    Token type = Param(out, "#" + name, " ");
    if (edits) {
        edits->Wrap(a, e, {W("ORA_BIND_TEXT", ""), O("(")}, {O(","), type, O(")")});
        return true;
    }
    std::string before = t[a].before;
    t[a].before = "";
    t.insert(t.begin() + a + 1, {O(","), type, O(")")});
    t.insert(t.begin() + a, {W("ORA_BIND_TEXT", before), O("(")});
    return true;
}

// A token that can end an operand (so a following + or - is binary).
bool EndsOperand(const Token& k) {
    if (k.kind == Tok::Word) return !IsReservedWord(k);
    return k.kind == Tok::Quoted || k.kind == Tok::String || k.kind == Tok::Number || k.kind == Tok::Bind ||
           IsBindParam(k) || k.IsOp(")") || k.IsOp("*");  // "*" in COUNT(*) never precedes an operator
}

// A token that can begin an operand.
bool StartsOperand(const Token& k) {
    if (k.kind == Tok::Word) return !IsReservedWord(k) || k.IsWord("CASE");
    return k.kind == Tok::Quoted || k.kind == Tok::String || k.kind == Tok::Number || k.kind == Tok::Bind ||
           IsBindParam(k) || k.IsOp("(") || k.IsOp("-") || k.IsOp("+");
}

bool IsChainOp(const Token& k) { return k.IsOp("+") || k.IsOp("-") || k.IsOp("*") || k.IsOp("/") || k.IsOp("||"); }

// First token of the chain whose last token is `last`.
size_t ChainStart(const Tokens& t, size_t last) {
    size_t s = TermStart(t, last);
    while (s > 0) {
        const Token& p = t[s - 1];
        if (!IsChainOp(p)) break;
        bool unary = (p.IsOp("+") || p.IsOp("-")) && (s < 2 || !EndsOperand(t[s - 2]));
        if (unary) {
            --s;
            continue;
        }
        if (s < 2) break;
        s = TermStart(t, s - 2);
    }
    return s;
}

// One past the chain that starts at `first`.
size_t ChainEnd(const Tokens& t, size_t first) {
    size_t e = TermEnd(t, first);
    while (e < t.size() && IsChainOp(t[e]) && t[e + 1].kind != Tok::End) e = TermEnd(t, e + 1);
    return e;
}

// The tables visible at a position: every enclosing query block's FROM (inner
// names win) and the target of the DML statement.
Scope ScopeAt(const Tokens& t, size_t pos, const Catalog& cat) {
    Scope scope;
    if (t[0].IsWord("UPDATE") || t[0].IsWord("DELETE") || t[0].IsWord("INSERT")) {
        size_t i = 1;
        while (i < t.size() && (t[i].IsWord("FROM") || t[i].IsWord("INTO"))) ++i;
        size_t e = i;
        while (e < t.size() && !t[e].IsOp("(") && !t[e].IsWord("SET") && !t[e].IsWord("WHERE") &&
               !t[e].IsWord("VALUES") && !t[e].IsWord("SELECT") && !IsEnd(t[e]))
            ++e;
        FromItem it = DescribeFromItem(t, i, e);
        if (!it.table.empty()) {
            for (auto& n : it.names) scope.tables[n] = it.table;
            scope.tables[it.table] = it.table;
        }
    }
    for (size_t s : SelectPositions(t)) {
        if (s > pos) break;
        Block b = ScanBlock(t, s);
        if (pos < b.end) AddFromItems(t, b, scope, cat, pos);
    }
    return scope;
}

// The scopes a pass asks for, worked out once when it starts: a sweep finds the
// innermost query block of every token, and each block's scope is its enclosing
// blocks' FROM items and its own. A pass that asks at every operator then costs
// the length of the statement, not its square. Tokens are found again by their
// place in the source text, which the insertions of the pass do not move; a token
// the pass made itself, or one copied into two blocks, takes the long way.
class ScopeIndex {
public:
    ScopeIndex(const Tokens& t, const Catalog& cat) : cat_(cat) {
        // Outside every block: the DML statement's target (ScopeAt(t, 0) would add a block starting at 0).
        const Scope top = t[0].IsWord("SELECT") ? Scope{} : ScopeAt(t, 0, cat);
        struct Open {
            size_t id;
            int depth;
        };
        std::vector<Open> open;
        std::vector<size_t> parent{0}, select{0};
        std::vector<int> at(t.size(), 0);
        int depth = 0;
        for (size_t i = 0; i < t.size(); ++i) {
            const Token& k = t[i];
            while (!open.empty() && depth == open.back().depth && i > select[open.back().id] &&
                   (k.IsOp(")") || IsEnd(k) || IsSetOp(k)))
                open.pop_back();
            if (k.IsWord("SELECT")) {
                parent.push_back(open.empty() ? 0 : open.back().id);
                select.push_back(i);
                open.push_back({select.size() - 1, depth});
            }
            at[i] = static_cast<int>(open.empty() ? 0 : open.back().id);
            if (k.IsOp("(")) ++depth;
            else if (k.IsOp(")")) --depth;
        }
        // Each block: its ancestors' items (a view that holds it not looked into), then its own.
        std::vector<Block> blocks(select.size());
        for (size_t id = 1; id < select.size(); ++id) blocks[id] = ScanBlock(t, select[id]);
        scopes_.resize(select.size());
        scopes_[0] = top;
        for (size_t id = 1; id < select.size(); ++id) {
            std::vector<size_t> chain;
            for (size_t a = id; a != 0; a = parent[a]) chain.push_back(a);
            Scope scope = top;
            for (size_t n = chain.size(); n-- > 0;) AddFromItems(t, blocks[chain[n]], scope, cat, select[id] + 1);
            scopes_[id] = std::move(scope);
        }
        at_ = at;
        byPos_.reserve(t.size());
        for (size_t i = 0; i < t.size(); ++i) {
            if (t[i].pos < 0) continue;
            auto [it, added] = byPos_.emplace(t[i].pos, at[i]);
            if (!added && it->second != at[i]) it->second = -1;
        }
    }

    const Scope& At(const Tokens& t, size_t pos) {
        // While the pass has inserted nothing yet, the sweep's own answer for the token
        // holds, also for tokens a rewrite copied (same source place, other blocks).
        if (t.size() == at_.size()) return scopes_[at_[pos]];
        if (t[pos].pos >= 0)
            if (auto it = byPos_.find(t[pos].pos); it != byPos_.end() && it->second >= 0) return scopes_[it->second];
        // Kept apart, so a scope handed out earlier stays as it was (the concatenation pass nests calls).
        slow_.push_back(ScopeAt(t, pos, cat_));
        return slow_.back();
    }

private:
    const Catalog& cat_;
    std::vector<Scope> scopes_;
    std::unordered_map<int, int> byPos_;
    std::vector<int> at_;  // the innermost block of each token when the pass started
    std::deque<Scope> slow_;
};

std::string DmlTable(const Tokens& t);

bool IsColumnInScope(const Tokens& t, size_t pos, const std::string& column, const Catalog& cat) {
    Scope scope;
    if (t[0].IsWord("INSERT")) {
        // Only the column list names the target's columns; VALUES sees no table.
        size_t open = 2;
        while (open < t.size() && !t[open].IsOp("(") && !t[open].IsWord("VALUES") && !t[open].IsWord("SELECT")) ++open;
        if (t[open].IsOp("(") && pos > open && pos < MatchParen(t, open))
            return !cat.ColumnType(DmlTable(t), column).empty();
    } else if (t[0].IsWord("UPDATE") || t[0].IsWord("DELETE")) {
        scope = ScopeAt(t, 0, cat);
    }
    for (size_t s : SelectPositions(t)) {
        if (s > pos) break;
        Block b = ScanBlock(t, s);
        if (pos < b.end) AddFromItems(t, b, scope, cat, pos);
    }
    for (auto& [q, table] : scope.tables)
        if (!cat.ColumnType(table, column).empty()) return true;
    for (auto& [q, cols] : scope.views)
        for (auto& [n, f] : cols)
            if (n == column) return true;
    return false;
}

// ---------------------------------------------------------------------------
// Pass: implicit conversions. Oracle converts text to the type of the other
// operand with the session's NLS settings: a text compared with, inserted into or
// assigned to a DATE or NUMBER becomes one (ORA-01722 / ORA-018xx when it cannot),
// and a DATE where text is expected becomes text in the session's date format.

enum class Want { None, Date, Number };

Want WantFor(FieldType f) {
    if (IsDate(f)) return Want::Date;
    if (f == FieldType::Integer || f == FieldType::Float || f == FieldType::Currency) return Want::Number;
    return Want::None;
}

// Wraps [a, e) in a conversion to `want` when it is text: a bind (typed only at
// run time) or an expression of text type. Returns the new end.
void ConvertOperand(const Tokens& t, size_t a, size_t e, Want want, const Scope& scope, const Catalog& cat,
                    Edits& edits) {
    if (want == Want::None || a >= e) return;
    bool text = (e == a + 1 && (IsBindParam(t[a]) || t[a].kind == Tok::Bind)) ||
                ExprType(t, a, e, scope, cat) == FieldType::String;
    if (!text) return;
    edits.Wrap(a, e, {W(want == Want::Date ? "ORA_IMPLICIT_DATE" : "ORA_IMPLICIT_NUMBER", ""), O("(")}, {O(")")});
}

bool IsComparison(const Token& k) {
    return k.IsOp("=") || k.IsOp("<>") || k.IsOp("<") || k.IsOp(">") || k.IsOp("<=") || k.IsOp(">=");
}

// Functions that take text first: a date given there is first turned into text.
bool TakesText(const Token& k) {
    if (k.kind != Tok::Word) return false;
    const SqlFunction* f = FindSqlFunction(core::UpperCase(k.text));
    return f && f->Has(kTakesText);
}

void WrapDateAsText(size_t a, size_t e, Edits& edits) {
    edits.Wrap(a, e, {W("ORA_TO_CHAR_DATE", ""), O("(")}, {O(")")});
}

// Wraps [a, e) so that it is text when it goes into a VARCHAR2: a date by the session's
// date format, a number by its numeric characters, a bind by its declared type.
void ConvertToText(const Tokens& t, size_t a, size_t e, const Scope& scope, Context& c, Edits& edits) {
    if (a >= e) return;
    FieldType type = ExprType(t, a, e, scope, c.catalog);
    bool bind = e == a + 1 && IsBindParam(t[a]);
    if (type == FieldType::String || (t[a].IsWord("NULL") && e == a + 1)) return;
    Tokens close{O(")")};
    if (bind) {
        size_t index = static_cast<size_t>(std::stoul(t[a].text.substr(1)));
        const std::string name = index >= 1 && index <= c.out.params.size() ? c.out.params[index - 1] : "$";
        if (name[0] != '$') close = {O(","), Param(c.out, "#" + name, " "), O(")")};
    }
    edits.Wrap(a, e, {W(IsDate(type) ? "ORA_TO_CHAR_DATE" : "ORA_IMPLICIT_TEXT", ""), O("(")}, std::move(close));
}

// The UPDATE target table.
std::string DmlTable(const Tokens& t) {
    size_t i = 1;
    while (i < t.size() && (t[i].IsWord("FROM") || t[i].IsWord("INTO"))) ++i;
    size_t e = i;
    while (e < t.size() && !t[e].IsOp("(") && !t[e].IsWord("SET") && !t[e].IsWord("WHERE") && !IsEnd(t[e])) ++e;
    return DescribeFromItem(t, i, e).table;
}

// One past the value assigned at `from` (the next "," or WHERE at its depth).
size_t AssignedValueEnd(const Tokens& t, size_t from) {
    int depth = 0;
    size_t e = from;
    for (; e < t.size() && !IsEnd(t[e]); ++e) {
        if (t[e].IsOp("(")) ++depth;
        else if (t[e].IsOp(")")) {
            if (depth-- == 0) break;
        } else if (depth == 0 && (t[e].IsOp(",") || t[e].IsWord("WHERE"))) break;
    }
    return e;
}

// A VARCHAR2 operand meeting numbers: Oracle converts the text to a number. Against a
// bind the conversion waits for the bind's declared type.
void TextMeetsNumbers(const Tokens& t, size_t ls, size_t le, const std::vector<std::pair<size_t, size_t>>& others,
                      const Scope& scope, Context& c, Edits& edits) {
    if (ExprType(t, ls, le, scope, c.catalog) != FieldType::String) return;
    std::string bind;
    bool number = false;
    for (auto [a, e] : others) {
        if (WantFor(ExprType(t, a, e, scope, c.catalog)) == Want::Number) number = true;
        else if (e == a + 1 && IsBindParam(t[a]) && bind.empty()) {
            size_t index = static_cast<size_t>(std::stoul(t[a].text.substr(1)));
            if (index >= 1 && index <= c.out.params.size() && c.out.params[index - 1][0] != '$')
                bind = c.out.params[index - 1];
        }
    }
    if (!number && bind.empty()) return;
    Tokens close{O(")")};
    if (!number) close = {O(","), Param(c.out, "#" + bind, " "), O(")")};
    edits.Wrap(ls, le, {W("ORA_IMPLICIT_NUMBER", ""), O("(")}, std::move(close));
}

void InsertedValues(const Tokens& t, Context& c, ScopeIndex& scopes, Edits& edits);

void ImplicitConversions(Tokens& t, Context& c) {
    ScopeIndex scopes(t, c.catalog);
    Edits edits;
    const Catalog& cat = c.catalog;
    const std::string target = t[0].IsWord("UPDATE") ? DmlTable(t) : std::string();
    // Which "=" assign a column in the SET list, found in one sweep.
    std::vector<bool> assigns(t.size(), false);
    if (!target.empty()) {
        int depth = 0;
        bool inSet = false;
        for (size_t i = 1; i < t.size(); ++i) {
            assigns[i] = i >= 2 && depth == 0 && inSet && t[i].IsOp("=") && IsName(t[i - 1]) &&
                         (t[i - 2].IsWord("SET") || t[i - 2].IsOp(","));
            if (t[i].IsOp("(")) ++depth;
            else if (t[i].IsOp(")")) --depth;
            else if (depth == 0 && t[i].IsWord("SET")) inSet = true;
            else if (depth == 0 && t[i].IsWord("WHERE")) inSet = false;
        }
    }
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        const Token& k = t[i];
        // SET column = value: the value takes the column's type.
        if (assigns[i]) {
            std::string column = t[i - 1].kind == Tok::Word ? core::UpperCase(t[i - 1].text) : t[i - 1].text;
            FieldType ft = DeclaredType(cat.ColumnType(target, column));
            size_t re = AssignedValueEnd(t, i + 1);
            const Scope& scope = scopes.At(t, i);
            if (ft == FieldType::String) ConvertToText(t, i + 1, re, scope, c, edits);
            else ConvertOperand(t, i + 1, re, WantFor(ft), scope, cat, edits);
            continue;
        }
        // TO_CHAR(date) and text functions of a date use the session's date format.
        if ((k.IsWord("TO_CHAR") || TakesText(k)) && t[i + 1].IsOp("(") && !t[i - 1].IsOp(".")) {
            size_t close = MatchParen(t, i + 1);
            if (close == std::string::npos) continue;
            auto args = Split(t, i + 2, close, ",");
            if (k.IsWord("TO_CHAR") && args.size() != 1) continue;
            const Scope& scope = scopes.At(t, i);
            if (WrapBindAsText(t, args[0].first, args[0].second, c.out, &edits)) continue;
            if (!IsDate(ExprType(t, args[0].first, args[0].second, scope, cat))) continue;
            if (k.IsWord("TO_CHAR")) t[i].text = "ORA_TO_CHAR_DATE";
            else WrapDateAsText(args[0].first, args[0].second, edits);
            continue;
        }
        if (IsComparison(k)) {
            size_t ls = ChainStart(t, i - 1), re = ChainEnd(t, i + 1);
            const Scope& scope = scopes.At(t, i);
            FieldType lt = ExprType(t, ls, i, scope, cat), rt = ExprType(t, i + 1, re, scope, cat);
            if (WantFor(lt) != Want::None) {
                ConvertOperand(t, i + 1, re, WantFor(lt), scope, cat, edits);
            } else if (WantFor(rt) != Want::None) {
                ConvertOperand(t, ls, i, WantFor(rt), scope, cat, edits);
            } else if (lt == FieldType::String && re == i + 2 && IsBindParam(t[i + 1])) {
                TextMeetsNumbers(t, ls, i, {{i + 1, re}}, scope, c, edits);
            } else if (rt == FieldType::String && i == ls + 1 && IsBindParam(t[ls])) {
                TextMeetsNumbers(t, i + 1, re, {{ls, i}}, scope, c, edits);
            }
            continue;
        }
        if (k.IsWord("BETWEEN")) {
            size_t le = t[i - 1].IsWord("NOT") ? i - 1 : i;
            size_t ls = ChainStart(t, le - 1);
            const Scope& scope = scopes.At(t, i);
            Want want = WantFor(ExprType(t, ls, le, scope, cat));
            size_t lo = ChainEnd(t, i + 1);
            if (want == Want::None) {
                if (t[lo].IsWord("AND"))
                    TextMeetsNumbers(t, ls, le, {{i + 1, lo}, {lo + 1, ChainEnd(t, lo + 1)}}, scope, c, edits);
                continue;
            }
            ConvertOperand(t, i + 1, lo, want, scope, cat, edits);
            if (t[lo].IsWord("AND")) ConvertOperand(t, lo + 1, ChainEnd(t, lo + 1), want, scope, cat, edits);
            continue;
        }
        if (k.IsWord("IN") && t[i + 1].IsOp("(") && !t[i + 2].IsWord("SELECT")) {
            size_t ls = ChainStart(t, i - 1);
            if (ls < i && t[i - 1].IsWord("NOT")) continue;  // NOT IN: the operand ends before NOT
            const Scope& scope = scopes.At(t, i);
            Want want = WantFor(ExprType(t, ls, i, scope, cat));
            size_t close = MatchParen(t, i + 1);
            auto items = Split(t, i + 2, close, ",");
            if (want == Want::None) {
                TextMeetsNumbers(t, ls, i, items, scope, c, edits);
                continue;
            }
            for (size_t n = items.size(); n-- > 0;)
                ConvertOperand(t, items[n].first, items[n].second, want, scope, cat, edits);
        }
    }
    // NOT IN: the same, with the operand before NOT.
    for (size_t i = 2; i + 2 < t.size(); ++i) {
        if (!(t[i].IsWord("IN") && t[i - 1].IsWord("NOT") && t[i + 1].IsOp("(") && !t[i + 2].IsWord("SELECT")))
            continue;
        size_t ls = ChainStart(t, i - 2);
        const Scope& scope = scopes.At(t, i);
        Want want = WantFor(ExprType(t, ls, i - 1, scope, cat));
        auto items = Split(t, i + 2, MatchParen(t, i + 1), ",");
        if (want == Want::None) {
            TextMeetsNumbers(t, ls, i - 1, items, scope, c, edits);
            continue;
        }
        for (size_t n = items.size(); n-- > 0;)
            ConvertOperand(t, items[n].first, items[n].second, want, scope, cat, edits);
    }
    InsertedValues(t, c, scopes, edits);
    edits.Apply(t);
}

// INSERT: each value takes the type of its column.
void InsertedValues(const Tokens& t, Context& c, ScopeIndex& scopes, Edits& edits) {
    const Catalog& cat = c.catalog;
    if (!t[0].IsWord("INSERT") || !t[1].IsWord("INTO")) return;
    size_t i = 2;
    std::string table = WrittenTable(t, i);
    if (IsName(t[i]) && !t[i].IsWord("VALUES") && !t[i].IsWord("SELECT")) ++i;  // alias
    std::vector<std::string> columns;
    if (t[i].IsOp("(")) {
        size_t close = MatchParen(t, i);
        for (auto [a, e] : Split(t, i + 1, close, ","))
            columns.push_back(t[e - 1].kind == Tok::Word ? core::UpperCase(t[e - 1].text) : t[e - 1].text);
        i = close + 1;
    } else {
        columns = cat.Columns(table);
    }
    std::vector<std::pair<size_t, size_t>> values;
    size_t valuesAt = i;
    if (t[i].IsWord("VALUES") && t[i + 1].IsOp("(")) {
        values = Split(t, i + 2, MatchParen(t, i + 1), ",");
    } else {
        while (t[valuesAt].IsOp("(")) ++valuesAt;
        if (!t[valuesAt].IsWord("SELECT")) return;
        Block b = ScanBlock(t, valuesAt);
        if (b.compound) return;
        size_t from = valuesAt + 1;
        if (t[from].IsWord("DISTINCT") || t[from].IsWord("ALL")) ++from;
        for (auto [a, e] : Split(t, from, b.from ? b.from : b.end, ",")) {
            if (HasAlias(t, a, e)) e = t[e - 2].IsWord("AS") ? e - 2 : e - 1;
            values.emplace_back(a, e);
        }
    }
    if (values.size() != columns.size()) return;
    const Scope& scope = scopes.At(t, valuesAt);
    for (size_t n = values.size(); n-- > 0;) {
        FieldType ft = DeclaredType(cat.ColumnType(table, columns[n]));
        if (ft == FieldType::String) ConvertToText(t, values[n].first, values[n].second, scope, c, edits);
        else ConvertOperand(t, values[n].first, values[n].second, WantFor(ft), scope, cat, edits);
    }
}

// The tokens of [from, to) with every chain that holds "||" rewritten; an operand
// is rewritten on its own first, so a chain inside it (in parentheses, a CASE) is
// too. Written out in order, each token copied once per level of chains around it.
Tokens Concatenated(const Tokens& t, size_t from, size_t to, ScopeIndex& scopes, Context& c) {
    Tokens out;
    std::vector<size_t> at;  // out.size() when t[from + n] was reached
    at.reserve(to - from);
    for (size_t i = from; i < to;) {
        if (!t[i].IsOp("||")) {
            at.push_back(out.size());
            out.push_back(t[i++]);
            continue;
        }
        size_t start = std::max(ChainStart(t, i - 1), from), end = std::min(ChainEnd(t, i + 1), to);
        // Operands of the chain at its own level and the operator in front of each.
        std::vector<std::pair<size_t, size_t>> operands;
        std::vector<std::string> ops;
        size_t a = start;
        for (size_t k = start; k < end;) {
            size_t te = TermEnd(t, k);
            if (te >= end) break;
            const Token& op = t[te];
            if (op.IsOp("+") || op.IsOp("-") || op.IsOp("||")) {
                operands.emplace_back(a, te);
                ops.push_back(op.text);
                a = te + 1;
            }
            k = te + 1;
        }
        operands.emplace_back(a, end);
        // A "||" the chain does not take has an operand missing: rewriting would not end.
        if (std::find(ops.begin(), ops.end(), "||") == ops.end())
            throw Ora(936, "missing expression", std::string(c.source), t[i].pos);
        const Scope& scope = scopes.At(t, i);
        auto piece = [&](size_t a, size_t e) {
            Tokens p = Concatenated(t, a, e, scopes, c);
            if (!p.empty()) p[0].before = " ";
            return p;
        };
        auto asText = [&](Tokens p, FieldType type) {
            if (WrapBindAsText(p, 0, p.size(), c.out)) return p;
            if (!IsDate(type)) return p;
            Tokens w{W("ORA_TO_CHAR_DATE", ""), O("(")};
            p[0].before = "";
            w.insert(w.end(), p.begin(), p.end());
            w.push_back(O(")"));
            return w;
        };
        Tokens acc = piece(operands[0].first, operands[0].second);
        acc[0].before = "";
        bool concatOpen = false;  // acc is ORA_CONCAT( ... without its ")"
        for (size_t n = 1; n < operands.size(); ++n) {
            Tokens next = piece(operands[n].first, operands[n].second);
            FieldType nextType = ExprType(t, operands[n].first, operands[n].second, scope, c.catalog);
            if (ops[n - 1] == "||") {
                if (!concatOpen) {
                    FieldType accType = ExprType(t, start, operands[n - 1].second, scope, c.catalog);
                    Tokens call{W("ORA_CONCAT", ""), O("(")};
                    Tokens first = asText(acc, accType);
                    call.insert(call.end(), first.begin(), first.end());
                    acc = std::move(call);
                    concatOpen = true;
                }
                acc.push_back(O(","));
                Tokens arg = asText(next, nextType);
                acc.insert(acc.end(), arg.begin(), arg.end());
            } else {
                if (concatOpen) acc.push_back(O(")"));
                concatOpen = false;
                acc.push_back(O(ops[n - 1], " "));
                acc.insert(acc.end(), next.begin(), next.end());
            }
        }
        if (concatOpen) acc.push_back(O(")"));
        acc[0].before = t[start].before;
        // What was written of the chain's first operand goes: the chain replaces it.
        out.resize(at[start - from]);
        at.resize(start - from);
        for (size_t k = start; k < end; ++k) at.push_back(out.size());
        for (auto& k : acc) out.push_back(std::move(k));
        i = end;
    }
    return out;
}

// Pass: || skips NULL operands and gives NULL when nothing is left; a DATE
// operand is text in the session's date format. The chain around each || is
// rebuilt left to right, so "a + b || c" concatenates the sum.
void Concatenation(Tokens& t, Context& c) {
    ScopeIndex scopes(t, c.catalog);
    t = Concatenated(t, 0, t.size(), scopes, c);
}

// ---------------------------------------------------------------------------
// Pass: text in arithmetic. Oracle turns a text operand of + - * / into a number
// by the session's NLS ('12,5' + 1 is 13.5); SQLite reads the leading digits only.
// Only operands that can hold text are wrapped: binds (with their declared type, so
// a DATE bind keeps its day number), text expressions, and NVL/DECODE-like calls
// that may hand one of those on. Numbers and dates pass unchanged when the
// statement runs, and an operand typed as a date is never touched.

bool IsArithmetic(const Tokens& t, size_t i) {
    const Token& k = t[i];
    if (i == 0 || !(k.IsOp("+") || k.IsOp("-") || k.IsOp("*") || k.IsOp("/"))) return false;
    const Token& p = t[i - 1];
    if (p.IsOp("*") || p.IsWord("LIMIT") || p.IsWord("OFFSET")) return false;
    return EndsOperand(p);
}

bool MayBeText(const Tokens& t, size_t a, size_t e, const Scope& s, const Catalog& cat) {
    if (a >= e) return false;
    if (e == a + 1 && IsBindParam(t[a])) return true;
    FieldType type = ExprType(t, a, e, s, cat);
    if (type == FieldType::String) return true;
    if (IsDate(type) || TermEnd(t, a) != e) return false;
    if (t[a].IsOp("(")) return MayBeText(t, a + 1, e - 1, s, cat);
    if (!IsName(t[a]) || !t[a + 1].IsOp("(")) return false;
    // Calls that return one of their arguments: NVL(:A, 0) is :A when it is set.
    const SqlFunction* f = t[a].kind == Tok::Word ? FindSqlFunction(core::UpperCase(t[a].text)) : nullptr;
    if (!f || !f->Has(kHandsOn) || MatchParen(t, a + 1) != e - 1) return false;
    auto args = Split(t, a + 2, e - 1, ",");
    for (size_t n = 0; n < args.size(); ++n)
        if (f->IsResultArg(n, args.size()) && MayBeText(t, args[n].first, args[n].second, s, cat)) return true;
    return false;
}

// Wraps [a, e) in ORA_NUMBER_OPERAND (once: "a + b + c" meets b twice); a bind gets
// its declared type beside it.
void WrapNumberOperand(const Tokens& t, size_t a, size_t e, Translation& out, Edits& edits) {
    if (edits.Wrapped(a, e)) return;
    Tokens close{O(")")};
    if (e == a + 1 && IsBindParam(t[a])) {
        size_t index = static_cast<size_t>(std::stoul(t[a].text.substr(1)));
        const std::string name = index >= 1 && index <= out.params.size() ? out.params[index - 1] : std::string("$");
        if (name[0] != '$' && name[0] != '#') close = {O(","), Param(out, "#" + name, " "), O(")")};
    }
    edits.Wrap(a, e, {W("ORA_NUMBER_OPERAND", ""), O("(")}, std::move(close));
}

void ArithmeticOperands(Tokens& t, Context& c) {
    ScopeIndex scopes(t, c.catalog);
    Edits edits;
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        if (!IsArithmetic(t, i)) continue;
        const Scope& scope = scopes.At(t, i);
        size_t rs = i + 1;
        while (t[rs].IsOp("-") || t[rs].IsOp("+")) ++rs;
        size_t re = TermEnd(t, rs);
        if (MayBeText(t, rs, re, scope, c.catalog)) WrapNumberOperand(t, rs, re, c.out, edits);
        size_t ls = TermStart(t, i - 1);
        if (MayBeText(t, ls, i, scope, c.catalog)) WrapNumberOperand(t, ls, i, c.out, edits);
    }
    edits.Apply(t);
}

// Pass: date minus date is a number of days in whole seconds, as Oracle keeps dates,
// so TRUNC((d2 - d1) * 1440) gives whole minutes.
void DateDifferences(Tokens& t, Context& c) {
    ScopeIndex scopes(t, c.catalog);
    Edits edits;
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        if (!t[i].IsOp("-") || !EndsOperand(t[i - 1])) continue;
        size_t ls = TermStart(t, i - 1), re = TermEnd(t, i + 1);
        if (ls > 0 && (t[ls - 1].IsOp("-") || t[ls - 1].IsOp("*") || t[ls - 1].IsOp("/"))) continue;
        if (t[re].IsOp("*") || t[re].IsOp("/")) continue;
        const Scope& scope = scopes.At(t, i);
        if (!IsDate(ExprType(t, ls, i, scope, c.catalog)) || !IsDate(ExprType(t, i + 1, re, scope, c.catalog)))
            continue;
        edits.Wrap(ls, re, {O("(", ""), W("ROUND", ""), O("("), O("(")},
                   {O(")"), O("*", " "), Token{Tok::Number, "86400", " ", -1}, O(")"), O("/", " "),
                    Token{Tok::Number, "86400.0", " ", -1}, O(")")});
        i = re - 1;
    }
    edits.Apply(t);
}

// ---------------------------------------------------------------------------
// DDL: Oracle types are kept as declared (so the column types read back right);
// VARCHAR2 lengths become named CHECK constraints that the engine turns into
// ORA-12899; physical attributes (TABLESPACE, STORAGE...) are dropped.

// Pass: arithmetic that is compared compares its decimal value. A double sum or
// product of amounts carries binary noise (0.1 + 0.2 is 0.30000000000000004);
// Oracle's NUMBER has none, so the side of a comparison that computes is taken to
// its 15 significant digits (`ORA_DECIMAL`) and 0.1 + 0.2 = 0.3 holds (also in
// BETWEEN and IN lists). Dates are left alone.

bool Computes(const Tokens& t, size_t a, size_t e) {
    for (size_t i = a + 1; i < e; ++i)
        if ((t[i].IsOp("+") || t[i].IsOp("-") || t[i].IsOp("*") || t[i].IsOp("/")) && EndsOperand(t[i - 1]))
            return true;
    return false;
}

// Wraps [a, e) when it computes.
void DecimalOperand(const Tokens& t, size_t a, size_t e, Edits& edits) {
    if (a >= e || !Computes(t, a, e)) return;
    edits.Wrap(a, e, {W("ORA_DECIMAL", ""), O("(")}, {O(")")});
}

void DecimalComparisons(Tokens& t, Context& c) {
    ScopeIndex scopes(t, c.catalog);
    Edits edits;
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        bool in = t[i].IsWord("IN") && t[i + 1].IsOp("(") && !t[i + 2].IsWord("SELECT");
        bool between = t[i].IsWord("BETWEEN");
        if (!in && !between && !IsComparison(t[i]) && !t[i].IsOp("!=")) continue;
        size_t le = (in || between) && t[i - 1].IsWord("NOT") ? i - 1 : i;
        if (le == 0) continue;
        // The operands, left first.
        std::vector<std::pair<size_t, size_t>> operands{{ChainStart(t, le - 1), le}};
        if (in) {
            for (auto item : Split(t, i + 2, MatchParen(t, i + 1), ",")) operands.push_back(item);
        } else {
            size_t re = ChainEnd(t, i + 1);
            operands.emplace_back(i + 1, re);
            if (between && t[re].IsWord("AND")) operands.emplace_back(re + 1, ChainEnd(t, re + 1));
        }
        bool computes = false;
        for (auto [a, e] : operands) computes = computes || Computes(t, a, e);
        if (!computes) continue;
        // Day numbers with a time of day are not decimals: date comparisons stay as written.
        const Scope& scope = scopes.At(t, i);
        bool date = false;
        for (auto [a, e] : operands) date = date || IsDate(ExprType(t, a, e, scope, c.catalog));
        if (date) continue;
        for (size_t n = operands.size(); n-- > 1;) DecimalOperand(t, operands[n].first, operands[n].second, edits);
        DecimalOperand(t, operands[0].first, operands[0].second, edits);
    }
    edits.Apply(t);
}

// A whole number written in DDL ("INCREMENT BY -1").
std::int64_t IntegerAt(const Tokens& t, size_t k, std::string_view source) {
    bool negative = t[k].IsOp("-");
    if (negative || t[k].IsOp("+")) ++k;
    const Token& n = t[k];
    std::int64_t v = 0;
    const char* end = n.text.data() + n.text.size();
    auto [p, ec] = std::from_chars(n.text.data(), end, v);
    if (n.kind != Tok::Number || ec != std::errc() || p != end)
        throw Ora(1722, "invalid number", std::string(source), n.pos);
    return negative ? -v : v;
}

std::string ObjectName(Tokens& t, size_t& i, std::string_view source) {
    if (!IsName(t[i])) throw Ora(903, "invalid table name", std::string(source), t[i].pos);
    std::vector<std::string> parts;
    while (IsName(t[i])) {
        parts.push_back(t[i].kind == Tok::Word ? core::UpperCase(t[i].text) : t[i].text);
        if (t[i + 1].IsOp(".")) i += 2;
        else break;
    }
    ++i;
    return TableKey(parts);
}

void RemoveEnable(Tokens& t, size_t a, size_t e) {
    for (size_t i = e; i-- > a;)
        if (t[i].IsWord("ENABLE") || t[i].IsWord("NOVALIDATE") || (t[i].IsWord("USING") && t[i + 1].IsWord("INDEX")))
            t.erase(t.begin() + i, t.begin() + (t[i].IsWord("USING") ? i + 2 : i + 1));
}

// The constraint catalogue: Oracle reports a violated constraint by its name
// ("ORA-00001: unique constraint (KORVA.PK_X) violated"), SQLite by its columns,
// so every key of the DDL is recorded with its name; unnamed ones get a SYS_C name.
std::string SqlText(const std::string& v) {
    std::string out = "'";
    for (char ch : v) out += ch == '\'' ? std::string("''") : std::string(1, ch);
    return out + "'";
}

std::string RecordConstraint(const std::string& table, const std::string& name, char type,
                             const std::vector<std::string>& columns, const std::string& refTable = {},
                             const std::vector<std::string>& refColumns = {}) {
    auto join = [](const std::vector<std::string>& v) {
        std::string s;
        for (auto& x : v) s += (s.empty() ? "" : ",") + x;
        return s;
    };
    std::string nameSql =
        name.empty() ? "'SYS_C' || printf('%07d', (SELECT COUNT(*) + 1 FROM \"ORA$CONSTRAINTS\"))" : SqlText(name);
    return "INSERT INTO \"ORA$CONSTRAINTS\" VALUES (" + SqlText(table) + ", " + nameSql + ", '" + std::string(1, type) +
           "', " + SqlText(join(columns)) + ", " + SqlText(refTable) + ", " + SqlText(join(refColumns)) + ")";
}

// Upper-case names of a "(A, B)" list starting at `open`; `i` ends past the ")".
std::vector<std::string> NameList(const Tokens& d, size_t open, size_t& i) {
    std::vector<std::string> names;
    i = open;
    if (!d[open].IsOp("(")) return names;
    size_t close = MatchParen(d, open);
    for (size_t k = open + 1; k < close; ++k)
        if (IsName(d[k])) names.push_back(d[k].kind == Tok::Word ? core::UpperCase(d[k].text) : d[k].text);
    i = close + 1;
    return names;
}

// Keys declared in one column or table constraint definition (tokens as written).
void CollectConstraints(const Tokens& d, const std::string& table, const std::string& column,
                        std::vector<std::string>& out) {
    std::string name;
    for (size_t k = 0; k < d.size() && d[k].kind != Tok::End;) {
        if (d[k].IsWord("CONSTRAINT") && IsName(d[k + 1])) {
            name = d[k + 1].kind == Tok::Word ? core::UpperCase(d[k + 1].text) : d[k + 1].text;
            k += 2;
            continue;
        }
        size_t next = k + 1;
        if (d[k].IsWord("PRIMARY") && d[k + 1].IsWord("KEY")) {
            auto cols = NameList(d, k + 2, next);
            out.push_back(RecordConstraint(table, name, 'P', column.empty() ? cols : std::vector<std::string>{column}));
            name.clear();
        } else if (d[k].IsWord("UNIQUE")) {
            auto cols = NameList(d, k + 1, next);
            out.push_back(RecordConstraint(table, name, 'U', column.empty() ? cols : std::vector<std::string>{column}));
            name.clear();
        } else if (d[k].IsWord("FOREIGN") && d[k + 1].IsWord("KEY") || d[k].IsWord("REFERENCES")) {
            std::vector<std::string> cols{column};
            size_t r = k;
            if (d[k].IsWord("FOREIGN")) {
                cols = NameList(d, k + 2, r);
                if (!d[r].IsWord("REFERENCES")) return;
            }
            ++r;
            std::vector<std::string> parts;
            while (IsName(d[r])) {
                parts.push_back(d[r].kind == Tok::Word ? core::UpperCase(d[r].text) : d[r].text);
                if (d[r + 1].IsOp(".")) r += 2;
                else {
                    ++r;
                    break;
                }
            }
            auto refCols = NameList(d, r, next);
            out.push_back(RecordConstraint(table, name, 'R', cols, TableKey(parts), refCols));
            name.clear();
        } else if (d[k].IsWord("CHECK") && d[k + 1].IsOp("(")) {
            next = MatchParen(d, k + 1) + 1;
            if (!name.empty()) out.push_back(RecordConstraint(table, name, 'C', {column}));
            name.clear();
        } else if (d[k].IsWord("NOT") && d[k + 1].IsWord("NULL")) {
            next = k + 2;
            name.clear();
        }
        k = next;
    }
}

// NUMBER(p[,s]) holds p digits, s of them decimals: a value that needs more after
// rounding to s is ORA-01438 (the column's precision CHECK). Empty for other types.
std::string PrecisionCheck(const Tokens& d, const std::string& col) {
    bool number = d[1].IsWord("NUMBER") || d[1].IsWord("NUMERIC") || d[1].IsWord("DECIMAL");
    if (!number || d.size() < 5 || !d[2].IsOp("(") || d[3].kind != Tok::Number) return {};
    std::string scale = "0";
    if (d[4].IsOp(",") && d.size() > 6 && d[5].kind == Tok::Number && d[6].IsOp(")")) scale = d[5].text;
    else if (!d[4].IsOp(")")) return {};
    return "CONSTRAINT \"ORA01438$" + col + "\" CHECK (ORA_CHECK_PRECISION(\"" + col + "\", " + d[3].text + ", " +
           scale + "))";
}

Translation CreateTable(Tokens& t, size_t at, bool temporary, Context& c) {
    size_t i = at;
    std::string name = ObjectName(t, i, c.source);
    if (!t[i].IsOp("(")) Untranslatable(c.source, t[i].pos, "CREATE TABLE without a column list (AS SELECT)");
    size_t close = MatchParen(t, i);
    std::vector<std::string> checks, keys;
    auto defs = Split(t, i + 1, close, ",");
    std::string body;
    for (auto [a, e] : defs) {
        Tokens d = Slice(t, a, e);
        d.push_back(Token{Tok::End, "", "", -1});
        bool constraint = d[0].IsWord("CONSTRAINT") || d[0].IsWord("PRIMARY") || d[0].IsWord("FOREIGN") ||
                          d[0].IsWord("UNIQUE") || d[0].IsWord("CHECK");
        RemoveEnable(d, 0, d.size() - 1);
        if (constraint) CollectConstraints(d, name, "", keys);
        if (!constraint && IsName(d[0])) {
            std::string col = d[0].kind == Tok::Word ? core::UpperCase(d[0].text) : d[0].text;
            CollectConstraints(Tokens(d.begin() + 2, d.end()), name, col, keys);
            // TYPE(n [CHAR|BYTE]) → TYPE(n)
            if (d.size() > 3 && d[2].IsOp("(")) {
                size_t pc = MatchParen(d, 2);
                for (size_t k = pc; k-- > 3;)
                    if (d[k].IsWord("CHAR") || d[k].IsWord("BYTE")) d.erase(d.begin() + k);
                pc = MatchParen(d, 2);
                bool varchar = d[1].IsWord("VARCHAR2") || d[1].IsWord("VARCHAR") || d[1].IsWord("CHAR") ||
                               d[1].IsWord("NVARCHAR2") || d[1].IsWord("NCHAR");
                if (varchar && pc == 4 && d[3].kind == Tok::Number)
                    checks.push_back("CONSTRAINT \"ORA12899$" + col + "$" + d[3].text +
                                     "\" CHECK (ORA_CHECK_LENGTH(\"" + col + "\", " + d[3].text + ", " +
                                     SqlText(name + "." + col) + "))");
                std::string precision = PrecisionCheck(d, col);
                if (!precision.empty()) checks.push_back(precision);
            }
            // DEFAULT SYSDATE / USER need parentheses in SQLite.
            for (size_t k = 0; k + 1 < d.size(); ++k)
                if (d[k].IsWord("DEFAULT") && d[k + 1].kind == Tok::Word && !d[k + 1].IsWord("NULL")) {
                    size_t ve = k + 2;
                    if (d[ve].IsOp("(")) ve = MatchParen(d, ve) + 1;
                    d.insert(d.begin() + ve, O(")"));
                    d.insert(d.begin() + k + 1, O("(", " "));
                    break;
                }
            // The type word stays as declared, for ColumnInfo.
            d[0].text = col;
            if (d[0].kind == Tok::Word) {
                d[0].kind = Tok::Quoted;
            }
            std::string keepType = Generate(d, 1, d.size());
            Tokens rest(d.begin(), d.end());
            // Translate DEFAULT expressions through the name pass (SYSDATE, sequences).
            Context inner{c.source, c.catalog, c.options, c.out};
            Names(rest, inner);
            // but the type name keeps its case
            rest[1] = d[1];
            body += (body.empty() ? "" : ",") + std::string("\n  ") + Generate(rest);
            (void)keepType;
            continue;
        }
        Context inner{c.source, c.catalog, c.options, c.out};
        Names(d, inner);
        if (!d.empty()) d[0].before = "";
        body += (body.empty() ? "" : ",") + std::string("\n  ") + Generate(d);
    }
    for (auto& ck : checks) body += ",\n  " + ck;
    Translation out;
    out.kind = temporary ? StatementKind::TempTable : StatementKind::Ddl;
    out.tables.push_back(name);
    out.text = std::string(temporary ? "CREATE TEMP TABLE \"" : "CREATE TABLE \"") + name + "\" (" + body + "\n)";
    out.after.push_back("DELETE FROM \"ORA$CONSTRAINTS\" WHERE TABLE_NAME = " + SqlText(name));
    out.after.insert(out.after.end(), keys.begin(), keys.end());
    return out;
}

Translation Ddl(Tokens& t, Context& c) {
    size_t i = 1;
    bool orReplace = false;
    if (t[i].IsWord("OR") && t[i + 1].IsWord("REPLACE")) {
        orReplace = true;
        i += 2;
    }
    bool create = t[0].IsWord("CREATE");
    if (create && t[i].IsWord("GLOBAL") && t[i + 1].IsWord("TEMPORARY") && t[i + 2].IsWord("TABLE")) {
        return CreateTable(t, i + 3, true, c);
    }
    if (create && t[i].IsWord("TABLE")) return CreateTable(t, i + 1, false, c);
    if (create && t[i].IsWord("SEQUENCE")) {
        ++i;
        Translation out;
        out.kind = StatementKind::Sequence;
        out.sequence = ObjectName(t, i, c.source);
        for (; !IsEnd(t[i]); ++i) {
            auto number = [&](size_t k) { return IntegerAt(t, k, c.source); };
            if (t[i].IsWord("START") && t[i + 1].IsWord("WITH")) out.start = number(i + 2);
            if (t[i].IsWord("INCREMENT") && t[i + 1].IsWord("BY")) out.increment = number(i + 2);
        }
        return out;
    }
    if (t[0].IsWord("DROP") && t[i].IsWord("SEQUENCE")) {
        ++i;
        Translation out;
        out.kind = StatementKind::Sequence;
        out.drop = true;
        out.sequence = ObjectName(t, i, c.source);
        return out;
    }
    if (create && t[i].IsWord("VIEW")) {
        ++i;
        std::string name = ObjectName(t, i, c.source);
        size_t as = i;
        Tokens cols;
        if (t[as].IsOp("(")) {
            size_t pc = MatchParen(t, as);
            cols = Slice(t, as, pc + 1);
            as = pc + 1;
        }
        if (!t[as].IsWord("AS")) Untranslatable(c.source, t[as].pos, "CREATE VIEW without AS");
        Tokens query = Slice(t, as + 1, t.size());
        Translation q = TranslateTokens(std::move(query), c.source, c.catalog, c.options);
        Translation out;
        out.kind = StatementKind::Ddl;
        out.tables.push_back(name);
        out.routines = q.routines;
        for (auto& k : cols)
            if (k.kind == Tok::Word) k.text = core::UpperCase(k.text);
        out.text = (orReplace ? "DROP VIEW IF EXISTS \"" + name + "\";\n" : std::string()) + "CREATE VIEW \"" + name +
                   "\"" + Generate(cols) + " AS" + q.text;
        if (!q.params.empty()) Untranslatable(c.source, -1, "bind variable in a view");
        return out;
    }
    if (create && (t[i].IsWord("INDEX") || (t[i].IsWord("UNIQUE") && t[i + 1].IsWord("INDEX")))) {
        bool unique = t[i].IsWord("UNIQUE");
        i += unique ? 2 : 1;
        std::string name = ObjectName(t, i, c.source);
        if (!t[i].IsWord("ON")) Untranslatable(c.source, t[i].pos, "CREATE INDEX without ON");
        ++i;
        std::string table = ObjectName(t, i, c.source);
        if (!t[i].IsOp("(")) throw Ora(906, "missing left parenthesis", std::string(c.source), t[i].pos);
        size_t pc = MatchParen(t, i);
        Tokens cols = Slice(t, i, pc + 1);
        Context inner{c.source, c.catalog, c.options, c.out};
        cols.push_back(Token{Tok::End, "", "", -1});
        Names(cols, inner);
        cols.pop_back();
        Translation out;
        out.kind = StatementKind::Ddl;
        out.tables.push_back(table);
        out.text = std::string("CREATE ") + (unique ? "UNIQUE " : "") + "INDEX \"" + name + "\" ON \"" + table + "\"" +
                   Generate(cols);
        if (unique) {
            size_t k = 0;
            auto names = NameList(cols, 0, k);
            out.after.push_back(RecordConstraint(table, name.substr(name.rfind('.') + 1), 'U', names));
        }
        return out;
    }
    if (t[0].IsWord("DROP") && (t[i].IsWord("TABLE") || t[i].IsWord("VIEW") || t[i].IsWord("INDEX"))) {
        std::string what = core::UpperCase(t[i].text);
        ++i;
        std::string name = ObjectName(t, i, c.source);
        Translation out;
        out.kind = StatementKind::Ddl;
        out.tables.push_back(name);
        out.text = "DROP " + what + " \"" + name + "\"";
        if (what == "TABLE") out.after.push_back("DELETE FROM \"ORA$CONSTRAINTS\" WHERE TABLE_NAME = " + SqlText(name));
        if (what == "INDEX")
            out.after.push_back("DELETE FROM \"ORA$CONSTRAINTS\" WHERE TYPE = 'U' AND NAME = " +
                                SqlText(name.substr(name.rfind('.') + 1)));
        return out;
    }
    if (t[0].IsWord("ALTER") && t[i].IsWord("TABLE")) {
        ++i;
        std::string name = ObjectName(t, i, c.source);
        if (t[i].IsWord("ADD")) {
            // ADD col TYPE ... or ADD (col TYPE ..., col TYPE ...): one SQLite ALTER per column.
            size_t from = i + 1, to = t.size();
            while (to > from && (t[to - 1].kind == Tok::End || t[to - 1].IsOp(";"))) --to;
            if (t[from].IsOp("(")) {
                size_t close = MatchParen(t, from);
                if (close == std::string::npos) Untranslatable(c.source, t[from].pos, "unbalanced ALTER TABLE ADD (");
                to = close;
                ++from;
            }
            Translation out;
            out.kind = StatementKind::Ddl;
            out.tables.push_back(name);
            for (auto [a, e] : Split(t, from, to, ",")) {
                if (e <= a || !IsName(t[a])) throw Ora(904, "invalid identifier", std::string(c.source), t[a].pos);
                Tokens col = Slice(t, a, e);
                col.push_back(Token{Tok::End, "", "", -1});
                if (col[0].kind == Tok::Word) col[0].text = core::UpperCase(col[0].text);
                col[0].before = " ";
                std::string check;
                bool varchar = col.size() > 4 &&
                               (col[1].IsWord("VARCHAR2") || col[1].IsWord("VARCHAR") || col[1].IsWord("CHAR")) &&
                               col[2].IsOp("(") && col[3].kind == Tok::Number;
                if (varchar)
                    check = " CONSTRAINT \"ORA12899$" + col[0].text + "$" + col[3].text +
                            "\" CHECK (ORA_CHECK_LENGTH(\"" + col[0].text + "\", " + col[3].text + ", " +
                            SqlText(name + "." + col[0].text) + "))";
                std::string precision = PrecisionCheck(col, col[0].text);
                if (!precision.empty()) check += " " + precision;
                for (size_t k = col.size() - 1; k-- > 3;)
                    if (col[k].IsWord("CHAR") || col[k].IsWord("BYTE")) col.erase(col.begin() + k);
                std::string sql = "ALTER TABLE \"" + name + "\" ADD COLUMN" + Generate(col) + check;
                if (out.text.empty()) out.text = sql;
                else out.after.push_back(sql);
            }
            return out;
        }
        Untranslatable(c.source, t[i].pos, "ALTER TABLE form not supported");
    }
    if (t[0].IsWord("TRUNCATE") && t[1].IsWord("TABLE")) {
        i = 2;
        std::string name = ObjectName(t, i, c.source);
        Translation out;
        out.kind = StatementKind::Ddl;
        out.tables.push_back(name);
        out.text = "DELETE FROM \"" + name + "\"";
        return out;
    }
    if (t[0].IsWord("COMMENT") || t[0].IsWord("GRANT") || t[0].IsWord("REVOKE")) {
        Translation out;
        out.kind = StatementKind::NoOp;
        return out;
    }
    Untranslatable(c.source, t[0].pos, "DDL not supported: " + Generate(t, 0, std::min<size_t>(t.size(), 3)));
}

// ---------------------------------------------------------------------------
// The shape every pass relies on, checked before any of them runs: parentheses
// that match, nesting within a limit (the passes recurse into parentheses and
// CASE), both operands of "||", and a name after each qualifier's ".".
// The list also ends in a few End tokens, so that looking a few tokens ahead
// from the last one reads End instead of past the list.

constexpr size_t kEndPadding = 4;

void PadEnd(Tokens& t) {
    int pos = t.empty() ? 0 : t.back().pos;
    size_t ends = 0;
    while (ends < t.size() && t[t.size() - 1 - ends].kind == Tok::End) ++ends;
    for (; ends < kEndPadding; ++ends) t.push_back(Token{Tok::End, "", "", pos});
}

void CheckShape(const Tokens& t, std::string_view source) {
    std::vector<size_t> open;
    size_t cases = 0;
    auto deeper = [&](const Token& k) {
        if (open.size() + cases > kMaxNesting)
            Untranslatable(source, k.pos, "expression nested deeper than " + std::to_string(kMaxNesting) + " levels");
    };
    for (size_t i = 0; i < t.size(); ++i) {
        const Token& k = t[i];
        if (k.IsOp("(")) {
            open.push_back(i);
            deeper(k);
        } else if (k.IsOp(")")) {
            if (open.empty()) throw Ora(933, "SQL command not properly ended", std::string(source), k.pos);
            open.pop_back();
        } else if (k.IsWord("CASE")) {
            ++cases;
            deeper(k);
        } else if (k.IsWord("END") && cases > 0) {
            --cases;
        } else if (k.IsOp("||")) {
            bool left = i > 0 && EndsOperand(t[i - 1]) && !t[i - 1].IsOp("*");
            bool right = i + 1 < t.size() && StartsOperand(t[i + 1]);
            if (!left || !right) throw Ora(936, "missing expression", std::string(source), k.pos);
        } else if (k.IsOp(".") && i > 0 && IsName(t[i - 1])) {
            const Token& next = t[i + 1];
            if (!((IsName(next) && !IsReservedWord(next)) || next.IsOp("*")))
                throw Ora(1747, "invalid user.table.column, table.column, or column name", std::string(source),
                          k.pos);
        }
    }
    if (!open.empty()) throw Ora(907, "missing right parenthesis", std::string(source), t[open.back()].pos);
}

using Pass = void (*)(Tokens&, Context&);
struct NamedPass {
    const char* name;
    Pass pass;
};

// The order matters: structure first (joins, ROWNUM) while names are as written,
// then names, then operators whose operands are now plain terms.
constexpr NamedPass kPasses[] = {
    {"reject-unsupported", RejectUnsupported},      // constructs with no stand-in fail loudly
    {"empty-string-is-null", EmptyStringIsNull},    // '' is NULL in Oracle
    {"result-column-names", NameResultColumns},     // unaliased expressions are named by their text
    {"outer-joins", OuterJoins},                    // (+) → LEFT JOIN
    {"rownum", Rownum},                             // ROWNUM filters → LIMIT, values → row numbers
    {"table-functions", TableFunctions},            // TABLE(f(x)) → table-valued function
    {"names", Names},                               // schemas, routines, sequences, pseudo-columns, binds
    {"dml-shapes", DmlShapes},                      // DELETE without FROM, UPDATE alias, qualified SET
    {"table-aliases", TableAliases},                // "S.T" answers to T.COL and S.T.COL
    {"implicit-conversions", ImplicitConversions},  // text meets DATE/NUMBER: converted by NLS
    {"concatenation", Concatenation},               // || skips NULLs
    {"arithmetic-operands", ArithmeticOperands},    // text in + - * / converts by NLS
    {"date-differences", DateDifferences},          // date - date: days in whole seconds
    {"division", Division},                         // decimal division, ORA-01476
    {"decimal-comparisons", DecimalComparisons},    // computed amounts compare as decimals
    {"number-columns", NumberColumns},              // NUMBER(p,s) stores its scale
    {"nulls-order", NullsOrder},                    // NULLs sort as the largest value
};

}  // namespace

Translation TranslateTokens(Tokens t, std::string_view source, const Catalog& catalog,
                            const TranslateOptions& options) {
    Translation out;
    Context c{source, catalog, options, out};
    PadEnd(t);
    CheckShape(t, source);
    // A single trailing ';' ends the statement.
    size_t first = 0;
    while (first < t.size() && t[first].IsOp("(")) ++first;
    const Token& k = t[first];
    auto endsAt = [&]() {
        for (size_t i = 0; i < t.size(); ++i)
            if (t[i].IsOp(";")) {
                for (size_t j = i + 1; j < t.size(); ++j)
                    if (t[j].kind != Tok::End) Untranslatable(source, t[j].pos, "more than one statement in one text");
                t.erase(t.begin() + i);
                return;
            }
    };
    if (k.IsWord("BEGIN") || k.IsWord("DECLARE")) {
        out.kind = StatementKind::Block;
        return out;
    }
    if (k.IsWord("CREATE")) {
        // Stored code has C++ stand-ins; its body's ';' must not read as a second statement.
        size_t w = first + 1;
        if (t[w].IsWord("OR") && t[w + 1].IsWord("REPLACE")) w += 2;
        static const char* code[] = {"TRIGGER", "PROCEDURE", "FUNCTION", "PACKAGE", "TYPE"};
        for (auto n : code)
            if (t[w].IsWord(n))
                Untranslatable(source, t[w].pos, "DDL not supported: CREATE " + core::UpperCase(t[w].text));
    }
    endsAt();
    if (k.IsWord("COMMIT")) {
        out.kind = StatementKind::Commit;
        return out;
    }
    if (k.IsWord("ROLLBACK")) {
        out.kind = StatementKind::Rollback;
        return out;
    }
    if (k.IsWord("SET") && t[1].IsWord("ROLE")) {
        out.kind = StatementKind::NoOp;
        return out;
    }
    if (k.IsWord("ALTER") && t[1].IsWord("SESSION") && t[2].IsWord("SET")) {
        out.kind = StatementKind::Session;
        for (size_t i = 3; t[i].kind == Tok::Word && t[i + 1].IsOp("=");) {
            if (t[i + 2].kind != Tok::String && t[i + 2].kind != Tok::Word && t[i + 2].kind != Tok::Number)
                Untranslatable(source, t[i + 2].pos, "ALTER SESSION value");
            out.settings.emplace_back(core::UpperCase(t[i].text), t[i + 2].text);
            i += 3;
        }
        return out;
    }
    if (k.IsWord("LOCK") && t[1].IsWord("TABLE")) {
        out.kind = StatementKind::LockTable;
        size_t i = 2;
        for (;;) {
            out.tables.push_back(ObjectName(t, i, source));
            if (t[i].IsOp(",")) ++i;
            else break;
        }
        if (!t[i].IsWord("IN")) Untranslatable(source, t[i].pos, "LOCK TABLE without IN ... MODE");
        return out;
    }
    if (k.IsWord("CREATE") || k.IsWord("DROP") || k.IsWord("ALTER") || k.IsWord("TRUNCATE") || k.IsWord("COMMENT") ||
        k.IsWord("GRANT") || k.IsWord("REVOKE")) {
        RejectUnsupported(t, c);
        EmptyStringIsNull(t, c);
        Translation d = Ddl(t, c);
        d.params = out.params;
        for (auto& r : out.routines) d.routines.push_back(r);
        return d;
    }
    if (k.IsWord("SELECT") || k.IsWord("WITH")) out.kind = StatementKind::Query;
    else if (k.IsWord("INSERT") || k.IsWord("UPDATE") || k.IsWord("DELETE")) out.kind = StatementKind::Dml;
    else Untranslatable(source, k.pos, "statement not supported: " + core::UpperCase(k.text));

    for (auto& p : kPasses) {
        p.pass(t, c);
        if (std::string_view(p.name) == "table-functions" && out.kind == StatementKind::Query) {
            // Typing reads the names as written, before they are folded.
        }
    }
    if (out.kind == StatementKind::Query) {
        // Types are read from the final text, where joins are explicit and names folded.
        Tokens typed = t;
        for (auto& tk : typed)
            if (tk.kind == Tok::Quoted) tk.kind = Tok::Word, tk.text = tk.text;  // folded names read as one word
        ColumnTypes(typed, c);
    }
    out.text = Generate(t);
    return out;
}

Translation Translate(std::string_view oracle, const Catalog& catalog, const TranslateOptions& options) {
    return TranslateTokens(Tokenize(oracle), oracle, catalog, options);
}

FieldType DeclaredType(std::string_view declared, ColumnInfo* info) {
    std::string d = core::UpperCase(declared);
    FieldType t = FieldType::Unknown;
    auto open = d.find('(');
    int a = 0, b = 0;
    if (open != std::string::npos) {
        a = std::atoi(d.c_str() + open + 1);
        auto comma = d.find(',', open);
        if (comma != std::string::npos) b = std::atoi(d.c_str() + comma + 1);
    }
    if (d.rfind("DATE", 0) == 0 || d.rfind("TIMESTAMP", 0) == 0) t = FieldType::DateTime;
    else if (d.find("CLOB") != std::string::npos || d == "LONG") t = FieldType::Memo;
    else if (d.find("CHAR") != std::string::npos) {
        t = FieldType::String;
        if (info) info->size = a;
    } else if (d.find("BLOB") != std::string::npos || d.find("RAW") != std::string::npos) t = FieldType::Blob;
    else if (d.rfind("INT", 0) == 0) t = FieldType::Integer;
    else if (d.rfind("NUMBER", 0) == 0 || d.rfind("NUMERIC", 0) == 0 || d.rfind("DECIMAL", 0) == 0) {
        if (open != std::string::npos && d.find('*') == std::string::npos) {
            t = b == 0 ? FieldType::Integer : FieldType::Float;
            if (info) info->precision = a, info->scale = b;
        } else {
            t = FieldType::Float;
        }
    } else if (d.rfind("FLOAT", 0) == 0 || d.rfind("REAL", 0) == 0 || d.rfind("DOUBLE", 0) == 0) t = FieldType::Float;
    return t;
}

}  // namespace db::sql
