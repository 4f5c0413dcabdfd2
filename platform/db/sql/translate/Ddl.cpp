// DDL. Oracle types are kept as declared (so the column types read back right);
// VARCHAR2 lengths become named CHECK constraints that the engine turns into
// ORA-12899, NUMBER precisions ones it turns into ORA-01438; physical attributes
// (TABLESPACE, STORAGE...) are dropped; every key is recorded under its name.
#include <charconv>

#include "platform/db/sql/translate/Passes.h"
#include "platform/db/sql/translate/Statement.h"
#include "platform/db/sql/translate/Types.h"

#include "platform/core/Text.h"

namespace db::sql::translate {

namespace {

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

// SQLite's unique index holds any number of keys with a NULL in them; Oracle's leaves out
// only a key that is all NULL, and in the others a NULL meets a NULL as one value. Beside
// a unique key of several columns, a unique index of its keys that are partly NULL, each
// NULL made a value no column holds; named "<index>$NULOS" so an error names the key.
std::string PartlyNullKeys(const std::string& table, const std::string& index, const std::vector<std::string>& cols) {
    if (cols.size() < 2) return {};
    std::string values, someNull, someValue;
    for (auto& col : cols) {
        std::string q = "\"" + col + "\"";
        values += (values.empty() ? "" : ", ") + ("COALESCE(" + q + ", X'00')");
        someNull += (someNull.empty() ? "" : " OR ") + q + " IS NULL";
        someValue += (someValue.empty() ? "" : " OR ") + q + " IS NOT NULL";
    }
    return "CREATE UNIQUE INDEX \"" + index + "$NULOS\" ON \"" + table + "\" (" + values + ") WHERE (" + someNull +
           ") AND (" + someValue + ")";
}

// The qualified name of a constraint of `table` named `name`, which lives in the table's schema.
std::string InTablesSchema(const std::string& table, const std::string& name) {
    auto dot = table.rfind('.');
    return dot == std::string::npos ? name : table.substr(0, dot + 1) + name;
}

// Upper-case names of a "(A, B)" list starting at `open`; `i` ends past the ")".
std::vector<std::string> NameList(const Tokens& d, size_t open, size_t& i) {
    std::vector<std::string> names;
    i = open;
    if (!d[open].IsOp("(")) return names;
    size_t close = MatchParen(d, open);
    for (size_t k = open + 1; k < close; ++k)
        if (IsName(d[k])) names.push_back(UpperName(d[k]));
    i = close + 1;
    return names;
}

// [FOREIGN KEY (cols)] REFERENCES table (cols) at k; `next` ends past it. False for a
// FOREIGN KEY without its REFERENCES.
bool ForeignKey(const Tokens& d, size_t k, const std::string& table, const std::string& name, const std::string& column,
                std::vector<std::string>& out, size_t& next) {
    std::vector<std::string> cols{column};
    size_t r = k;
    if (d[k].IsWord("FOREIGN")) {
        cols = NameList(d, k + 2, r);
        if (!d[r].IsWord("REFERENCES")) return false;
    }
    ++r;
    std::string refTable = WrittenTable(d, r);
    auto refCols = NameList(d, r, next);
    out.push_back(RecordConstraint(table, name, 'R', cols, refTable, refCols));
    return true;
}

// Keys declared in one column or table constraint definition (tokens as written).
void CollectConstraints(const Tokens& d, const std::string& table, const std::string& column,
                        std::vector<std::string>& out) {
    std::string name;
    for (size_t k = 0; k < d.size() && d[k].kind != Tok::End;) {
        if (d[k].IsWord("CONSTRAINT") && IsName(d[k + 1])) {
            name = UpperName(d[k + 1]);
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
            // A key the DDL left unnamed gets its name when it runs: only a named one has its twin.
            if (column.empty() && !name.empty())
                if (auto twin = PartlyNullKeys(table, InTablesSchema(table, name), cols); !twin.empty())
                    out.push_back(twin);
            name.clear();
        } else if ((d[k].IsWord("FOREIGN") && d[k + 1].IsWord("KEY")) || d[k].IsWord("REFERENCES")) {
            if (!ForeignKey(d, k, table, name, column, out, next)) return;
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

// VARCHAR2(n) holds n characters: the CHECK the engine reports as ORA-12899.
std::string LengthCheck(const std::string& table, const std::string& col, const std::string& length) {
    return "CONSTRAINT \"ORA12899$" + col + "$" + length + "\" CHECK (ORA_CHECK_LENGTH(\"" + col + "\", " + length +
           ", " + SqlText(table + "." + col) + "))";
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

// TYPE(n [CHAR|BYTE]) is TYPE(n); the length and precision become CHECKs.
void SizedType(Tokens& d, const std::string& table, const std::string& col, std::vector<std::string>& checks) {
    if (d.size() <= 3 || !d[2].IsOp("(")) return;
    size_t pc = MatchParen(d, 2);
    for (size_t k = pc; k-- > 3;)
        if (d[k].IsWord("CHAR") || d[k].IsWord("BYTE")) d.erase(d.begin() + k);
    pc = MatchParen(d, 2);
    bool varchar = d[1].IsWord("VARCHAR2") || d[1].IsWord("VARCHAR") || d[1].IsWord("CHAR") ||
                   d[1].IsWord("NVARCHAR2") || d[1].IsWord("NCHAR");
    if (varchar && pc == 4 && d[3].kind == Tok::Number) checks.push_back(LengthCheck(table, col, d[3].text));
    std::string precision = PrecisionCheck(d, col);
    if (!precision.empty()) checks.push_back(precision);
}

// DEFAULT SYSDATE / USER / SCHEMA.SEQUENCE.NEXTVAL need parentheses in SQLite.
void ParenthesiseDefault(Tokens& d) {
    for (size_t k = 0; k + 1 < d.size(); ++k)
        if (d[k].IsWord("DEFAULT") && d[k + 1].kind == Tok::Word && !d[k + 1].IsWord("NULL")) {
            size_t ve = k + 2;
            while (ve + 1 < d.size() && d[ve].IsOp(".") && d[ve + 1].kind == Tok::Word) ve += 2;
            if (d[ve].IsOp("(")) ve = MatchParen(d, ve) + 1;
            d.insert(d.begin() + ve, O(")"));
            d.insert(d.begin() + k + 1, O("(", " "));
            return;
        }
}

// One column of CREATE TABLE: its name quoted, its type as declared (for ColumnInfo),
// its DEFAULT through the names pass (SYSDATE, sequences). The row key is INTEGER to
// SQLite (so it is the row's own key, one B-tree search away), and its declared type
// goes to `declared` for the catalogue.
std::string ColumnDefinition(Tokens& d, const std::string& table, std::vector<std::string>& checks,
                             std::vector<std::string>& keys, Context& c, bool rowKey, std::string& declared) {
    std::string col = UpperName(d[0]);
    CollectConstraints(Tokens(d.begin() + 2, d.end()), table, col, keys);
    SizedType(d, table, col, checks);
    ParenthesiseDefault(d);
    d[0].text = col;
    d[0].kind = Tok::Quoted;
    Tokens typed = d;
    Names(typed, c);
    typed[1] = d[1];  // the type name keeps its case
    if (rowKey && !typed[2].IsOp("(")) {
        declared = typed[1].text;  // INTEGER, which SQLite keeps as the row key as it stands
    } else if (rowKey) {
        size_t pc = MatchParen(typed, 2);
        Tokens type = Slice(typed, 1, pc + 1);
        type[0].before = "";
        declared = Generate(type);
        typed.erase(typed.begin() + 2, typed.begin() + static_cast<std::ptrdiff_t>(pc + 1));
        typed[1].text = "INTEGER";
    }
    return Generate(typed);
}

// NUMBER(p) or NUMBER(p,0) with p up to 18: every value it holds is a 64-bit integer,
// which SQLite's row key holds exactly. INTEGER too: SQLite makes a key declared so its
// row key whatever we do, so its values are checked as the others' are (to 64 bits).
bool IntegerType(const Tokens& d) {
    if (d[1].kind == Tok::Word && core::UpperCase(d[1].text) == "INTEGER") return !d[2].IsOp("(");
    bool number = d[1].IsWord("NUMBER") || d[1].IsWord("NUMERIC") || d[1].IsWord("DECIMAL");
    if (!number || !d[2].IsOp("(") || d[3].kind != Tok::Number) return false;
    if (d[3].text.find_first_not_of("0123456789") != std::string::npos || d[3].text.size() > 2) return false;
    int precision = std::stoi(d[3].text);
    if (precision < 1 || precision > 18) return false;
    if (d[4].IsOp(")")) return true;
    return d[4].IsOp(",") && d[5].kind == Tok::Number && d[5].text == "0" && d[6].IsOp(")");
}

// The column of CREATE TABLE that becomes SQLite's row key: the one column of the
// primary key, of an integer type, ascending, without a DEFAULT (SQLite would number a
// row that leaves the key out instead of taking the default). Empty when none.
std::string RowKeyColumn(const Tokens& t, size_t open) {
    std::string key;
    int keys = 0;
    std::vector<std::pair<size_t, size_t>> items = Split(t, open + 1, MatchParen(t, open), ",");
    for (auto [a, e] : items) {
        for (size_t k = a; k + 1 < e; ++k) {
            if (!t[k].IsWord("PRIMARY") || !t[k + 1].IsWord("KEY")) continue;
            ++keys;
            bool constraint = t[a].IsWord("CONSTRAINT") || t[a].IsWord("PRIMARY");
            if (!constraint) {
                key = UpperName(t[a]);
            } else if (k + 2 < e && t[k + 2].IsOp("(")) {
                size_t close = MatchParen(t, k + 2);
                if (close == k + 4 && IsName(t[k + 3])) key = UpperName(t[k + 3]);
            }
        }
    }
    if (keys != 1 || key.empty()) return {};
    for (auto [a, e] : items) {
        if (!IsName(t[a]) || t[a].IsWord("CONSTRAINT") || t[a].IsWord("PRIMARY") || UpperName(t[a]) != key) continue;
        Tokens d = Slice(t, a, e);
        for (int n = 0; n < 8; ++n) d.push_back(Token{Tok::End, "", "", -1});
        for (size_t k = 1; k < d.size(); ++k)
            if (d[k].IsWord("DEFAULT")) return {};
        return IntegerType(d) ? key : std::string();
    }
    return {};
}

Translation CreateTable(Tokens& t, size_t at, bool temporary, Context& c);

// The declared type of a column a query makes of a value of type `f`.
std::string DeclaredFor(FieldType f) {
    switch (f) {
        case FieldType::Integer:
        case FieldType::Float:
        case FieldType::Currency:
        case FieldType::Boolean: return "NUMBER";
        case FieldType::Date:
        case FieldType::DateTime: return "DATE";
        case FieldType::Memo: return "CLOB";
        case FieldType::Blob: return "BLOB";
        default: return "VARCHAR2(4000)";
    }
}

// The declared type of a plain column [a, e) of a block whose FROM items are in `s`;
// empty when it is no column of a table of the catalog.
std::string DeclaredColumn(const Tokens& q, size_t a, size_t e, const Scope& s, const Catalog& cat) {
    std::string column = UpperName(q[e - 1]);
    std::vector<std::string> parts;
    for (size_t k = a; k + 1 < e; k += 2) parts.push_back(UpperName(q[k]));
    if (!parts.empty()) {
        auto it = s.tables.find(TableKey(parts));
        return it == s.tables.end() ? std::string() : cat.ColumnType(it->second, column);
    }
    for (auto& [qualifier, table] : s.tables)
        if (auto d = cat.ColumnType(table, column); !d.empty()) return d;
    return {};
}

}  // namespace

std::vector<std::pair<std::string, std::string>> QueryTableColumns(const Tokens& q, const std::vector<std::string>& names,
                                                                   Context& c) {
    size_t select = SkipWith(q, 0);
    while (q[select].IsOp("(")) ++select;
    if (!q[select].IsWord("SELECT")) throw Ora(928, "missing SELECT keyword", std::string(c.source), q[select].pos);
    Block b = ScanBlock(q, select);
    Scope s;
    AddWithQueries(q, s, c.catalog);
    AddFromItems(q, b, s, c.catalog);
    std::vector<std::pair<std::string, std::string>> out;
    Ranges items = SelectItems(q, b);
    bool star = false;
    for (auto [a, e] : items) star = star || (a < e && q[e - 1].IsOp("*"));
    if (star) {
        // The columns a star stands for: by name, each with its table's declared type.
        ColumnList typed;
        if (!BlockColumns(q, select, Scope{}, c.catalog, typed))
            Untranslatable(c.source, q[select].pos, "CREATE TABLE AS SELECT * of columns the translator cannot see");
        for (auto& [column, type] : typed) {
            std::string declared;
            for (auto& [qualifier, table] : s.tables)
                if (declared.empty()) declared = c.catalog.ColumnType(table, column);
            out.emplace_back(column, declared.empty() ? DeclaredFor(type) : declared);
        }
        items.clear();
    }
    for (auto [a, e] : items) {
        size_t to = WithoutAlias(q, a, e);
        std::string name;
        if (HasAlias(q, a, e)) name = UpperName(q[e - 1]);
        else if (IsPlainColumn(q, a, to)) name = UpperName(q[to - 1]);
        else if (names.empty())
            throw Ora(998, "must name this expression with a column alias", std::string(c.source), q[a].pos);
        std::string declared = IsPlainColumn(q, a, to) ? DeclaredColumn(q, a, to, s, c.catalog) : std::string();
        if (to == a + 1 && q[a].IsWord("ROWNUM")) declared = "NUMBER";
        if (declared.empty()) {
            Scope scope = ScopeAt(q, a, c.catalog);
            declared = DeclaredFor(ExprType(q, a, to, scope, c.catalog));
        }
        out.emplace_back(name, declared);
    }
    if (!names.empty()) {
        if (names.size() != out.size())
            throw Ora(1730, "invalid number of column names specified", std::string(c.source), q[select].pos);
        for (size_t n = 0; n < names.size(); ++n) out[n].first = names[n];
    }
    return out;
}

namespace {

// CREATE TABLE name [(names)] AS query: the table of the query's columns (see
// QueryTableColumns), written then as INSERT INTO name (names) query writes its rows.
Translation CreateTableAsQuery(Tokens& t, size_t i, const std::string& name, bool temporary, Context& c) {
    std::vector<std::string> names;
    size_t as = i;
    if (t[i].IsOp("(")) names = NameList(t, i, as);
    Tokens q(t.begin() + static_cast<std::ptrdiff_t>(as + 1), t.end());
    auto columns = QueryTableColumns(q, names, c);
    std::string table, list;
    for (size_t a = 0; a <= name.size();) {
        size_t dot = std::min(name.find('.', a), name.size());
        table += (table.empty() ? "\"" : ".\"") + name.substr(a, dot - a) + "\"";
        a = dot + 1;
    }
    std::string ddl = table + " (";
    for (size_t n = 0; n < columns.size(); ++n) {
        ddl += (n ? ", \"" : "\"") + columns[n].first + "\" " + columns[n].second;
        list += (n ? ", \"" : "\"") + columns[n].first + "\"";
    }
    Tokens d = Tokenize(ddl + ")");
    Translation out = CreateTable(d, 0, temporary, c);
    while (!q.empty() && q.back().kind == Tok::End) q.pop_back();
    Translation rows = Translate("INSERT INTO " + table + " (" + list + ")" + Generate(q), c.catalog, c.options);
    if (!rows.params.empty()) throw Ora(1027, "bind variables not allowed for data definition operations", std::string(c.source), -1);
    out.after.push_back(rows.text);
    out.after.insert(out.after.end(), rows.after.begin(), rows.after.end());
    out.routines = rows.routines;
    return out;
}

Translation CreateTable(Tokens& t, size_t at, bool temporary, Context& c) {
    size_t i = at;
    std::string name = ObjectName(t, i, c.source);
    if (t[i].IsWord("AS") || (t[i].IsOp("(") && t[MatchParen(t, i) + 1].IsWord("AS")))
        return CreateTableAsQuery(t, i, name, temporary, c);
    if (!t[i].IsOp("(")) throw Ora(906, "missing left parenthesis", std::string(c.source), t[i].pos);
    std::vector<std::string> checks, keys;
    std::string body, rowKey = temporary ? std::string() : RowKeyColumn(t, i), declared;
    for (auto [a, e] : Split(t, i + 1, MatchParen(t, i), ",")) {
        Tokens d = Slice(t, a, e);
        d.push_back(Token{Tok::End, "", "", -1});
        bool constraint = d[0].IsWord("CONSTRAINT") || d[0].IsWord("PRIMARY") || d[0].IsWord("FOREIGN") ||
                          d[0].IsWord("UNIQUE") || d[0].IsWord("CHECK");
        RemoveEnable(d, 0, d.size() - 1);
        std::string sql;
        if (!constraint && IsName(d[0])) {
            sql = ColumnDefinition(d, name, checks, keys, c, UpperName(d[0]) == rowKey, declared);
        } else {
            if (constraint) CollectConstraints(d, name, "", keys);
            Names(d, c);
            d[0].before = "";
            sql = Generate(d);
        }
        body += (body.empty() ? "" : ",") + std::string("\n  ") + sql;
    }
    for (auto& ck : checks) body += ",\n  " + ck;
    Translation out;
    out.kind = temporary ? StatementKind::TempTable : StatementKind::Ddl;
    out.tables.push_back(name);
    out.text = std::string(temporary ? "CREATE TEMP TABLE \"" : "CREATE TABLE \"") + name + "\" (" + body + "\n)";
    out.after.push_back("DELETE FROM \"ORA$CONSTRAINTS\" WHERE TABLE_NAME = " + SqlText(name));
    out.after.insert(out.after.end(), keys.begin(), keys.end());
    if (!temporary) out.after.push_back("DELETE FROM \"ORA$ROW_KEYS\" WHERE TABLE_NAME = " + SqlText(name));
    if (!declared.empty())
        out.after.push_back("INSERT INTO \"ORA$ROW_KEYS\" VALUES (" + SqlText(name) + ", " + SqlText(rowKey) + ", " +
                            SqlText(declared) + ")");
    return out;
}

Translation Object(StatementKind kind, const std::string& name) {
    Translation out;
    out.kind = kind;
    out.tables.push_back(name);
    return out;
}

// A MAXVALUE / MINVALUE: one past what a 64-bit number holds (Oracle's default is
// 28 nines) limits nothing.
std::optional<std::int64_t> LimitAt(const Tokens& t, size_t k, std::string_view source) {
    size_t n = t[k].IsOp("-") || t[k].IsOp("+") ? k + 1 : k;
    if (t[n].kind == Tok::Number && t[n].text.find_first_not_of("0123456789") == std::string::npos &&
        t[n].text.size() > 18)
        return std::nullopt;
    return IntegerAt(t, k, source);
}

Translation CreateSequence(Tokens& t, size_t i, Context& c) {
    Translation out;
    out.kind = StatementKind::Sequence;
    out.sequence = ObjectName(t, i, c.source);
    bool started = false;
    for (; !IsEnd(t[i]); ++i) {
        if (t[i].IsWord("START") && t[i + 1].IsWord("WITH")) out.start = IntegerAt(t, i + 2, c.source), started = true;
        if (t[i].IsWord("INCREMENT") && t[i + 1].IsWord("BY")) out.increment = IntegerAt(t, i + 2, c.source);
        if (t[i].IsWord("MAXVALUE")) out.maxValue = LimitAt(t, i + 1, c.source);
        if (t[i].IsWord("MINVALUE")) out.minValue = LimitAt(t, i + 1, c.source);
        if (t[i].IsWord("CYCLE")) out.cycle = true;
    }
    if (out.increment == 0) throw Ora(4002, "INCREMENT must be a non-zero integer", std::string(c.source), -1);
    // Without START WITH an ascending sequence starts at its minimum, a descending one at its maximum.
    if (!started) {
        if (out.increment > 0) out.start = out.minValue.value_or(1);
        else out.start = out.maxValue.value_or(-1);
    }
    if (out.minValue && out.maxValue && *out.minValue >= *out.maxValue)
        throw Ora(4004, "MINVALUE must be less than MAXVALUE", std::string(c.source), -1);
    if (out.maxValue && out.start > *out.maxValue)
        throw Ora(4008, "START WITH cannot be more than MAXVALUE", std::string(c.source), -1);
    if (out.minValue && out.start < *out.minValue)
        throw Ora(4006, "START WITH cannot be less than MINVALUE", std::string(c.source), -1);
    if (out.cycle && !(out.increment > 0 ? out.maxValue : out.minValue))
        throw Ora(4015,
                  std::string(out.increment > 0 ? "ascending sequences that CYCLE must specify MAXVALUE"
                                                : "descending sequences that CYCLE must specify MINVALUE"),
                  std::string(c.source), -1);
    return out;
}

Translation DropSequence(Tokens& t, size_t i, Context& c) {
    Translation out;
    out.kind = StatementKind::Sequence;
    out.drop = true;
    out.sequence = ObjectName(t, i, c.source);
    return out;
}

// The view's query is translated as a statement of its own.
Translation CreateView(Tokens& t, size_t i, bool orReplace, Context& c) {
    std::string name = ObjectName(t, i, c.source);
    size_t as = i;
    Tokens cols;
    if (t[as].IsOp("(")) {
        size_t pc = MatchParen(t, as);
        cols = Slice(t, as, pc + 1);
        as = pc + 1;
    }
    if (!t[as].IsWord("AS")) Untranslatable(c.source, t[as].pos, "CREATE VIEW without AS");
    Translation q = TranslateTokens(Slice(t, as + 1, t.size()), c.source, c.catalog, c.options);
    Translation out = Object(StatementKind::Ddl, name);
    out.routines = q.routines;
    for (auto& k : cols)
        if (k.kind == Tok::Word) k.text = core::UpperCase(k.text);
    out.text = (orReplace ? "DROP VIEW IF EXISTS \"" + name + "\";\n" : std::string()) + "CREATE VIEW \"" + name +
               "\"" + Generate(cols) + " AS" + q.text;
    if (!q.params.empty()) Untranslatable(c.source, -1, "bind variable in a view");
    return out;
}

Translation CreateIndex(Tokens& t, size_t i, bool unique, Context& c) {
    std::string name = ObjectName(t, i, c.source);
    if (!t[i].IsWord("ON")) Untranslatable(c.source, t[i].pos, "CREATE INDEX without ON");
    ++i;
    std::string table = ObjectName(t, i, c.source);
    if (!t[i].IsOp("(")) throw Ora(906, "missing left parenthesis", std::string(c.source), t[i].pos);
    Tokens cols = Slice(t, i, MatchParen(t, i) + 1);
    cols.push_back(Token{Tok::End, "", "", -1});
    Names(cols, c);
    cols.pop_back();
    Translation out = Object(StatementKind::Ddl, table);
    out.text = std::string("CREATE ") + (unique ? "UNIQUE " : "") + "INDEX \"" + name + "\" ON \"" + table + "\"" +
               Generate(cols);
    if (unique) {
        size_t k = 0;
        auto names = NameList(cols, 0, k);
        out.after.push_back(RecordConstraint(table, name.substr(name.rfind('.') + 1), 'U', names));
        // Only a list of plain columns: an expression's NULL is not judged.
        if (names.size() * 2 == cols.size() - 1)
            if (auto twin = PartlyNullKeys(table, name, names); !twin.empty()) out.after.push_back(twin);
    }
    return out;
}

// DROP TABLE / VIEW / INDEX, and the keys recorded with it.
Translation DropObject(Tokens& t, size_t i, Context& c) {
    std::string what = core::UpperCase(t[i].text);
    ++i;
    std::string name = ObjectName(t, i, c.source);
    Translation out = Object(StatementKind::Ddl, name);
    out.text = "DROP " + what + " \"" + name + "\"";
    if (what == "TABLE") {
        out.after.push_back("DELETE FROM \"ORA$CONSTRAINTS\" WHERE TABLE_NAME = " + SqlText(name));
        out.after.push_back("DELETE FROM \"ORA$ROW_KEYS\" WHERE TABLE_NAME = " + SqlText(name));
    }
    if (what == "INDEX") {
        out.after.push_back("DELETE FROM \"ORA$CONSTRAINTS\" WHERE TYPE = 'U' AND NAME = " +
                            SqlText(name.substr(name.rfind('.') + 1)));
        out.after.push_back("DROP INDEX IF EXISTS \"" + name + "$NULOS\"");
    }
    return out;
}

// One column of ALTER TABLE ADD as SQLite's ALTER TABLE ... ADD COLUMN.
std::string AddedColumn(const Tokens& t, size_t a, size_t e, const std::string& name, Context& c) {
    if (e <= a || !IsName(t[a])) throw Ora(904, "invalid identifier", std::string(c.source), t[a].pos);
    Tokens col = Slice(t, a, e);
    col.push_back(Token{Tok::End, "", "", -1});
    if (col[0].kind == Tok::Word) col[0].text = core::UpperCase(col[0].text);
    col[0].before = " ";
    std::string check;
    bool varchar = col.size() > 4 && (col[1].IsWord("VARCHAR2") || col[1].IsWord("VARCHAR") || col[1].IsWord("CHAR")) &&
                   col[2].IsOp("(") && col[3].kind == Tok::Number;
    if (varchar) check = " " + LengthCheck(name, col[0].text, col[3].text);
    std::string precision = PrecisionCheck(col, col[0].text);
    if (!precision.empty()) check += " " + precision;
    for (size_t k = col.size() - 1; k-- > 3;)
        if (col[k].IsWord("CHAR") || col[k].IsWord("BYTE")) col.erase(col.begin() + k);
    return "ALTER TABLE \"" + name + "\" ADD COLUMN" + Generate(col) + check;
}

// ADD col TYPE ... or ADD (col TYPE ..., col TYPE ...): one SQLite ALTER per column.
Translation AlterTableAdd(Tokens& t, size_t i, const std::string& name, Context& c) {
    size_t from = i + 1, to = t.size();
    while (to > from && t[to - 1].kind == Tok::End) --to;
    if (t[from].IsOp("(")) to = MatchParen(t, from++);
    Translation out = Object(StatementKind::Ddl, name);
    for (auto [a, e] : Split(t, from, to, ",")) {
        std::string sql = AddedColumn(t, a, e, name, c);
        if (out.text.empty()) out.text = sql;
        else out.after.push_back(sql);
    }
    return out;
}

}  // namespace

void CheckSequence(Tokens& t, size_t i, Context& c) { CreateSequence(t, i, c); }

std::string ObjectName(Tokens& t, size_t& i, std::string_view source) {
    if (!IsName(t[i])) throw Ora(903, "invalid table name", std::string(source), t[i].pos);
    std::vector<std::string> parts;
    while (IsName(t[i])) {
        parts.push_back(UpperName(t[i]));
        if (t[i + 1].IsOp(".")) i += 2;
        else break;
    }
    ++i;
    return TableKey(parts);
}

Translation Ddl(Tokens& t, Context& c) {
    size_t i = 1;
    bool orReplace = t[i].IsWord("OR") && t[i + 1].IsWord("REPLACE");
    if (orReplace) i += 2;
    bool create = t[0].IsWord("CREATE");
    if (create && t[i].IsWord("GLOBAL") && t[i + 1].IsWord("TEMPORARY") && t[i + 2].IsWord("TABLE"))
        return CreateTable(t, i + 3, true, c);
    if (create && t[i].IsWord("TABLE")) return CreateTable(t, i + 1, false, c);
    if (create && t[i].IsWord("SEQUENCE")) return CreateSequence(t, i + 1, c);
    if (t[0].IsWord("DROP") && t[i].IsWord("SEQUENCE")) return DropSequence(t, i + 1, c);
    if (create && t[i].IsWord("VIEW")) return CreateView(t, i + 1, orReplace, c);
    if (create && t[i].IsWord("INDEX")) return CreateIndex(t, i + 1, false, c);
    if (create && t[i].IsWord("UNIQUE") && t[i + 1].IsWord("INDEX")) return CreateIndex(t, i + 2, true, c);
    if (t[0].IsWord("DROP") && (t[i].IsWord("TABLE") || t[i].IsWord("VIEW") || t[i].IsWord("INDEX")))
        return DropObject(t, i, c);
    if (t[0].IsWord("ALTER") && t[i].IsWord("TABLE")) {
        ++i;
        std::string name = ObjectName(t, i, c.source);
        if (t[i].IsWord("ADD")) return AlterTableAdd(t, i, name, c);
        Untranslatable(c.source, t[i].pos, "ALTER TABLE form not supported");
    }
    if (t[0].IsWord("TRUNCATE") && t[1].IsWord("TABLE")) {
        i = 2;
        std::string name = ObjectName(t, i, c.source);
        Translation out = Object(StatementKind::Ddl, name);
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

}  // namespace db::sql::translate
