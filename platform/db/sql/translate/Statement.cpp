#include "platform/db/sql/translate/Statement.h"

#include <optional>

#include "platform/core/Text.h"

namespace db::sql::translate {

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

size_t SelectListStart(const Tokens& t, size_t select, bool unique) {
    size_t from = select + 1;
    if (t[from].IsWord("DISTINCT") || t[from].IsWord("ALL") || (unique && t[from].IsWord("UNIQUE"))) ++from;
    return from;
}

Ranges SelectItems(const Tokens& t, const Block& b, bool unique) {
    return Split(t, SelectListStart(t, b.select, unique), b.from ? b.from : b.end, ",");
}

bool HasAlias(const Tokens& t, size_t from, size_t to) {
    if (to - from < 2) return false;
    const Token& last = t[to - 1];
    const Token& prev = t[to - 2];
    if (!IsName(last)) return false;
    if (prev.IsWord("AS")) return true;
    if (prev.IsOp(".")) return false;
    if (last.IsWord("END") || last.IsWord("NULL")) return false;
    return prev.kind == Tok::Word || prev.kind == Tok::Quoted || prev.kind == Tok::Number || prev.kind == Tok::String ||
           prev.kind == Tok::Bind || prev.IsOp(")") || prev.IsOp("(+)");
}

size_t WithoutAlias(const Tokens& t, size_t from, size_t to) {
    if (!HasAlias(t, from, to)) return to;
    return t[to - 2].IsWord("AS") ? to - 2 : to - 1;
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
            parts.push_back(UpperName(t[i]));
            if (t[i + 1].IsOp(".") && i + 2 < e) i += 2;
            else {
                ++i;
                break;
            }
        }
    }
    if (i < e && t[i].IsWord("AS")) ++i;
    if (i < e && IsName(t[i])) it.names.push_back(UpperName(t[i]));
    if (!parts.empty()) {
        it.table = TableKey(parts);
        if (it.names.empty()) {
            it.names.push_back(parts.back());
            it.names.push_back(it.table);
        }
    }
    return it;
}

int ItemFor(const std::vector<FromItem>& items, const std::string& name) {
    for (size_t i = 0; i < items.size(); ++i)
        for (auto& n : items[i].names)
            if (n == name) return static_cast<int>(i);
    return -1;
}

std::string WrittenTable(const Tokens& t, size_t& i) {
    std::vector<std::string> parts;
    while (IsName(t[i])) {
        parts.push_back(UpperName(t[i]));
        if (!t[i + 1].IsOp(".")) {
            ++i;
            break;
        }
        i += 2;
    }
    return TableKey(parts);
}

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

std::string DmlTable(const Tokens& t) {
    size_t i = 1;
    while (i < t.size() && (t[i].IsWord("FROM") || t[i].IsWord("INTO"))) ++i;
    size_t e = i;
    while (e < t.size() && !t[e].IsOp("(") && !t[e].IsWord("SET") && !t[e].IsWord("WHERE") && !IsEnd(t[e])) ++e;
    return DescribeFromItem(t, i, e).table;
}

size_t SkipWith(const Tokens& t, size_t i) {
    if (!t[i].IsWord("WITH")) return i;
    ++i;
    while (IsName(t[i])) {
        size_t as = t[i + 1].IsOp("(") ? MatchParen(t, i + 1) + 1 : i + 1;
        if (as >= t.size() || !t[as].IsWord("AS") || !t[as + 1].IsOp("(")) return as;
        i = MatchParen(t, as + 1);
        if (i == std::string::npos || !t[++i].IsOp(",")) break;
        ++i;
    }
    return i;
}

bool PlainQuery(const Tokens& t, size_t select, Ranges& values) {
    if (!t[select].IsWord("SELECT")) return false;
    Block b = ScanBlock(t, select);
    if (b.compound) return false;
    values.clear();
    for (auto [a, e] : SelectItems(t, b, false)) {
        if (a >= e || t[e - 1].IsOp("*")) return false;
        values.emplace_back(a, WithoutAlias(t, a, e));
    }
    return true;
}

std::vector<Ranges> RowsQueryBranches(const Tokens& t, size_t with) {
    std::vector<Ranges> branches;
    if (!t[with].IsWord("WITH") || t[with + 1].kind != Tok::Quoted || t[with + 1].text != "ORA$ROWS" ||
        !t[with + 2].IsOp("("))
        return branches;
    size_t s = SkipWith(t, MatchParen(t, with + 2) + 3);
    for (;;) {
        while (t[s].IsOp("(")) ++s;
        if (!t[s].IsWord("SELECT")) break;
        Block b = ScanBlock(t, s);
        Ranges items;
        for (auto [a, e] : SelectItems(t, b, false)) items.emplace_back(a, WithoutAlias(t, a, e));
        branches.push_back(std::move(items));
        if (!IsSetOp(t[b.end])) break;
        s = b.end + 1;
        if (t[s].IsWord("ALL")) ++s;
    }
    return branches;
}

std::optional<UpdateShape> ReadUpdate(const Tokens& t) {
    if (!t[0].IsWord("UPDATE")) return std::nullopt;
    UpdateShape shape;
    size_t i = 1;
    shape.table = WrittenTable(t, i);
    while (i < t.size() && !t[i].IsWord("SET") && !IsEnd(t[i])) ++i;
    if (shape.table.empty() || i >= t.size() || !t[i].IsWord("SET")) return std::nullopt;
    size_t end = i + 1;
    for (int depth = 0; end < t.size(); ++end) {
        if (t[end].IsOp("(")) ++depth;
        else if (t[end].IsOp(")")) --depth;
        else if (depth == 0 && (t[end].IsWord("WHERE") || IsEnd(t[end]))) break;
    }
    for (auto [a, e] : Split(t, i + 1, end, ",")) {
        if (e > a + 1 && IsName(t[a]) && t[a + 1].IsOp("=")) {
            shape.assignments.push_back({a, {a + 2, e}});
            shape.rowsQuery.push_back(0);
            continue;
        }
        // (a, b) = (query): the query's items go into the columns one by one.
        size_t close = t[a].IsOp("(") ? MatchParen(t, a) : std::string::npos;
        if (close == std::string::npos || close + 2 >= e || !t[close + 1].IsOp("=") || !t[close + 2].IsOp("(")) {
            shape.unread.push_back({a, e});
            continue;
        }
        shape.rows.push_back({a, e});
        Ranges items;
        if (!PlainQuery(t, SkipWith(t, close + 3), items)) continue;
        auto columns = Split(t, a + 1, close, ",");
        if (items.size() != columns.size()) continue;
        for (size_t n = 0; n < columns.size(); ++n)
            if (columns[n].second == columns[n].first + 1 && IsName(t[columns[n].first])) {
                shape.assignments.push_back({columns[n].first, items[n]});
                shape.rowsQuery.push_back(close + 3);
            }
    }
    return shape;
}

std::optional<InsertShape> ReadInsertTarget(const Tokens& t, const Catalog& catalog) {
    if (!t[0].IsWord("INSERT") || !t[1].IsWord("INTO")) return std::nullopt;
    InsertShape shape;
    size_t i = 2;
    shape.table = WrittenTable(t, i);
    if (IsName(t[i]) && !t[i].IsWord("VALUES") && !t[i].IsWord("SELECT") && !t[i].IsWord("WITH")) ++i;  // alias
    bool query = t[i].IsOp("(") && (t[i + 1].IsWord("SELECT") || t[i + 1].IsWord("WITH") || t[i + 1].IsOp("("));
    if (t[i].IsOp("(") && !query) {
        size_t close = MatchParen(t, i);
        for (auto [a, e] : Split(t, i + 1, close, ",")) shape.columns.push_back(UpperName(t[e - 1]));
        i = close + 1;
    } else {
        shape.columns = catalog.Columns(shape.table);
    }
    shape.source = i;
    return shape;
}

std::vector<Ranges> ValuesRows(const Tokens& t, size_t values, size_t& end) {
    std::vector<Ranges> rows;
    end = values + 1;
    while (t[end].IsOp("(")) {
        size_t close = MatchParen(t, end);
        if (close == std::string::npos) break;
        rows.push_back(Split(t, end + 1, close, ","));
        end = close + 1;
        if (!t[end].IsOp(",") || !t[end + 1].IsOp("(")) break;
        ++end;
    }
    return rows;
}

std::optional<InsertShape> ReadInsert(const Tokens& t, const Catalog& catalog) {
    auto shape = ReadInsertTarget(t, catalog);
    if (!shape) return std::nullopt;
    size_t i = shape->source;
    if (t[i].IsWord("VALUES")) {
        shape->valuesAt = i;
        size_t end;
        for (const Ranges& row : ValuesRows(t, i, end)) {
            if (row.size() != shape->columns.size()) return std::nullopt;
            shape->values.insert(shape->values.end(), row.begin(), row.end());
        }
        if (shape->values.empty()) return std::nullopt;
        return shape;
    } else {
        shape->valuesAt = SkipWith(t, i);
        if (!PlainQuery(t, shape->valuesAt, shape->values)) return std::nullopt;
    }
    if (shape->values.size() != shape->columns.size()) return std::nullopt;
    return shape;
}

}  // namespace db::sql::translate
