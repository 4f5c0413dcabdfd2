#include "platform/db/sql/translate/Types.h"

#include <algorithm>

#include "platform/core/Text.h"
#include "platform/db/sql/FunctionTable.h"

namespace db::sql::translate {

namespace {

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

// A function's result by its rule in the function table, from its arguments' types.
FieldType FunctionResult(const SqlFunction& f, const Tokens& t, const Ranges& args, const Scope& s,
                         const Catalog& cat) {
    auto argType = [&](size_t n) {
        return n < args.size() ? ExprType(t, args[n].first, args[n].second, s, cat) : FieldType::Unknown;
    };
    switch (f.result) {
        case ResultRule::Fixed: return f.type;
        case ResultRule::FirstArg: {
            FieldType at = argType(0);
            if (at == FieldType::Unknown) at = argType(1);
            return at == FieldType::Unknown ? f.type : at;
        }
        case ResultRule::DayOrNumber: {
            FieldType at = argType(0);
            if (IsDate(at)) return FieldType::Date;
            return at == FieldType::Unknown ? f.type : at;
        }
        case ResultRule::DateOfDate: return argType(0) == FieldType::Date ? FieldType::Date : f.type;
        case ResultRule::SecondArg: return argType(1);
        case ResultRule::DecodeResults:
            for (size_t n = 2; n < args.size(); n += 2) {
                FieldType r = argType(n);
                if (r != FieldType::Unknown) return r;
            }
            if (args.size() % 2 == 0) return argType(args.size() - 1);
            return FieldType::Unknown;
    }
    return FieldType::Unknown;
}

// NAME(args): a function of the table, or a registered routine.
FieldType CallType(const Tokens& t, size_t a, const Scope& s, const Catalog& cat) {
    std::string name = UpperName(t[a]);
    auto args = Split(t, a + 2, MatchParen(t, a + 1), ",");
    if (const SqlFunction* f = FindSqlFunction(name)) return FunctionResult(*f, t, args, s, cat);
    if (cat.IsRoutine(name)) return cat.RoutineResult(name);
    return FieldType::Unknown;
}

// COL or Q.COL: a column of a table or an inline view in scope.
FieldType NameType(const Tokens& t, size_t a, size_t e, const Scope& s, const Catalog& cat) {
    std::vector<std::string> parts;
    for (size_t i = a; i < e; i += 2) parts.push_back(UpperName(t[i]));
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
    if (IsName(k) && e > a + 1 && t[a + 1].IsOp("(")) return CallType(t, a, s, cat);
    if (IsName(k)) return NameType(t, a, e, s, cat);
    return FieldType::Unknown;
}

}  // namespace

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

namespace {

// An inline view's columns, when the item is one.
bool ViewColumns(const Tokens& t, const FromItem& it, const Scope& outer, const Catalog& cat, ColumnList& out) {
    size_t s = it.a;
    while (t[s].IsOp("(")) ++s;
    return s > it.a && t[s].IsWord("SELECT") && BlockColumns(t, s, outer, cat, out);
}

}  // namespace

void AddFromItems(const Tokens& t, const Block& b, Scope& scope, const Catalog& cat, size_t inside) {
    const Scope outer = scope;
    for (const FromItem& it : FromItems(t, b)) {
        if (auto w = it.table.empty() ? scope.ctes.end() : scope.ctes.find(it.table); w != scope.ctes.end()) {
            for (auto& n : it.names) scope.views[n] = w->second;
        } else if (!it.table.empty()) {
            for (auto& n : it.names) scope.tables[n] = it.table;
        } else if (!(inside >= it.a && inside < it.e)) {
            // An inline view without an alias answers to its columns' names only.
            ColumnList cols;
            if (ViewColumns(t, it, outer, cat, cols))
                scope.views[it.names.empty() ? "#" + std::to_string(it.a) : it.names.front()] = std::move(cols);
        }
    }
}

namespace {

// The name a select item's column gets, as the engine will report it.
std::string ItemName(const Tokens& t, size_t e) {
    const Token& k = t[e - 1];
    return UpperName(k);
}

}  // namespace

namespace {

// One branch's columns, without the set operation's later branches.
bool BranchColumns(const Tokens& t, const Block& b, const Scope& outer, const Catalog& cat, ColumnList& out) {
    Scope scope = outer;
    AddFromItems(t, b, scope, cat);
    std::vector<FromItem> items = FromItems(t, b);
    auto expand = [&](const FromItem& it) {
        if (auto w = it.table.empty() ? scope.ctes.end() : scope.ctes.find(it.table); w != scope.ctes.end()) {
            out.insert(out.end(), w->second.begin(), w->second.end());
            return true;
        }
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
    for (auto [a, e] : SelectItems(t, b)) {
        if (a >= e) return false;
        if (t[e - 1].IsOp("*")) {
            if (e - a == 1) {
                for (auto& it : items)
                    if (!expand(it)) return false;
                continue;
            }
            std::vector<std::string> parts;
            for (size_t i = a; i + 1 < e; i += 2) parts.push_back(UpperName(t[i]));
            int n = ItemFor(items, TableKey(parts));
            if (n < 0 || !expand(items[n])) return false;
            continue;
        }
        out.emplace_back(ItemName(t, e), ExprType(t, a, WithoutAlias(t, a, e), scope, cat));
    }
    return true;
}

}  // namespace

bool BlockColumns(const Tokens& t, size_t select, const Scope& outer, const Catalog& cat, ColumnList& out) {
    Block b = ScanBlock(t, select);
    if (!BranchColumns(t, b, outer, cat, out)) return false;
    // UNION and the like: a column untyped in the first branch takes a later one's type.
    // Each later branch is read on its own, once, so a long chain costs its length.
    for (size_t next = b.end; b.compound && IsSetOp(t[next]);) {
        size_t s = next + 1;
        if (t[s].IsWord("ALL")) ++s;
        while (t[s].IsOp("(")) ++s;
        if (!t[s].IsWord("SELECT")) break;
        Block branch = ScanBlock(t, s);
        ColumnList more;
        if (!BranchColumns(t, branch, outer, cat, more) || more.size() != out.size()) break;
        for (size_t n = 0; n < out.size(); ++n)
            if (out[n].second == FieldType::Unknown) out[n].second = more[n].second;
        next = branch.end;
    }
    return true;
}

namespace {

// One sweep over the WITH clauses, each query typed with what the sweeps before
// found; false when nothing changed. Returns the number of clauses in `clauses`.
bool AddWithClauses(const Tokens& t, Scope& scope, const Catalog& cat, size_t& clauses) {
    bool added = false;
    clauses = 0;
    for (size_t w = 0; w < t.size(); ++w) {
        if (!t[w].IsWord("WITH") || !IsName(t[w + 1])) continue;
        ++clauses;
        for (size_t i = w + 1; IsName(t[i]);) {
            std::string name = UpperName(t[i]);
            Ranges names;
            size_t as = i + 1;
            if (t[as].IsOp("(")) {
                size_t close = MatchParen(t, as);
                if (close == std::string::npos) return added;
                names = Split(t, as + 1, close, ",");
                as = close + 1;
            }
            if (!t[as].IsWord("AS") || !t[as + 1].IsOp("(")) break;
            size_t close = MatchParen(t, as + 1), select = as + 2;
            if (close == std::string::npos) return added;
            while (t[select].IsOp("(")) ++select;
            select = SkipWith(t, select);
            // Earlier queries of the clause are visible to the later ones.
            ColumnList cols;
            if (t[select].IsWord("SELECT") && BlockColumns(t, select, scope, cat, cols)) {
                if (!names.empty() && names.size() == cols.size())
                    for (size_t n = 0; n < names.size(); ++n) cols[n].first = UpperName(t[names[n].first]);
                auto [at, fresh] = scope.ctes.try_emplace(name, cols);
                if (!fresh && at->second != cols) at->second = std::move(cols), fresh = true;
                added = added || fresh;
            }
            if (!t[close + 1].IsOp(",")) break;
            i = close + 2;
        }
    }
    return added;
}

}  // namespace

// A query may read one of a WITH written inside it or after it, which a later sweep
// types: sweeps go on while they learn something, once more than there are clauses at most.
void AddWithQueries(const Tokens& t, Scope& scope, const Catalog& cat) {
    size_t clauses = 0;
    for (size_t sweep = 0; AddWithClauses(t, scope, cat, clauses) && sweep <= clauses; ++sweep) {}
}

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
    AddWithQueries(t, scope, cat);
    for (size_t s : SelectPositions(t)) {
        if (s > pos) break;
        Block b = ScanBlock(t, s);
        if (pos < b.end) AddFromItems(t, b, scope, cat, pos);
    }
    return scope;
}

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

ScopeIndex::ScopeIndex(const Tokens& t, const Catalog& cat) : cat_(cat) {
    std::vector<size_t> parent{0}, select{0};
    FindBlocks(t, parent, select);
    ScopeBlocks(t, parent, select);
    IndexPositions(t);
}

// One sweep: each token's innermost block (0: outside every block), each block's
// SELECT and the block around it.
void ScopeIndex::FindBlocks(const Tokens& t, std::vector<size_t>& parent, std::vector<size_t>& select) {
    struct Open {
        size_t id;
        int depth;
    };
    std::vector<Open> open;
    at_.assign(t.size(), 0);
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
        at_[i] = static_cast<int>(open.empty() ? 0 : open.back().id);
        if (k.IsOp("(")) ++depth;
        else if (k.IsOp(")")) --depth;
    }
}

// Each block: its ancestors' items (a view that holds it not looked into), then its own.
void ScopeIndex::ScopeBlocks(const Tokens& t, const std::vector<size_t>& parent, const std::vector<size_t>& select) {
    // Outside every block: the DML statement's target (ScopeAt(t, 0) would add a block starting at 0).
    Scope top;
    if (t[0].IsWord("SELECT")) AddWithQueries(t, top, cat_);
    else top = ScopeAt(t, 0, cat_);
    std::vector<Block> blocks(select.size());
    for (size_t id = 1; id < select.size(); ++id) blocks[id] = ScanBlock(t, select[id]);
    scopes_.resize(select.size());
    scopes_[0] = top;
    // What a block inherits: its ancestors' items, each seen from inside the block. A block
    // opens after its parent, so the parent's inheritance is worked out first; the item of
    // an ancestor that holds the block holds all its descendants too (a subquery is one
    // bracketed item or in none), so one inheritance serves the whole subtree, and a
    // statement of nested subqueries costs its blocks, not their depths.
    std::vector<Scope> inherited(select.size());
    for (size_t id = 1; id < select.size(); ++id) {
        const size_t p = parent[id];
        Scope scope = p == 0 ? top : inherited[p];
        if (p != 0) AddFromItems(t, blocks[p], scope, cat_, select[id] + 1);
        inherited[id] = scope;
        AddFromItems(t, blocks[id], scope, cat_, select[id] + 1);
        scopes_[id] = std::move(scope);
    }
}

// Tokens by their place in the source text; a place copied into two blocks answers none.
void ScopeIndex::IndexPositions(const Tokens& t) {
    byPos_.reserve(t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].pos < 0) continue;
        auto [it, added] = byPos_.emplace(t[i].pos, at_[i]);
        if (!added && it->second != at_[i]) it->second = -1;
    }
}

const Scope& ScopeIndex::At(const Tokens& t, size_t pos) {
    // While the pass has inserted nothing yet, the sweep's own answer for the token
    // holds, also for tokens a rewrite copied (same source place, other blocks).
    if (t.size() == at_.size()) return scopes_[at_[pos]];
    if (t[pos].pos >= 0)
        if (auto it = byPos_.find(t[pos].pos); it != byPos_.end() && it->second >= 0) return scopes_[it->second];
    // Kept apart, so a scope handed out earlier stays as it was (the concatenation pass nests calls).
    slow_.push_back(ScopeAt(t, pos, cat_));
    return slow_.back();
}

}  // namespace db::sql::translate
