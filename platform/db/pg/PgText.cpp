#include "platform/db/pg/PgText.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/Text.h"
#include "platform/db/pg/PgEngine.h"
#include "platform/db/sql/Tokenizer.h"

namespace db::pg {

namespace {

bool IdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#'; }

// The first words of a statement, upper case, past blanks, comments and parentheses.
std::vector<std::string> FirstWords(std::string_view s, size_t count) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < s.size() && words.size() < count) {
        char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c)) || c == '(') {
            ++i;
        } else if (s.substr(i, 2) == "--") {
            auto e = s.find('\n', i);
            i = e == std::string_view::npos ? s.size() : e + 1;
        } else if (s.substr(i, 2) == "/*") {
            auto e = s.find("*/", i + 2);
            i = e == std::string_view::npos ? s.size() : e + 2;
        } else if (IdentStart(c)) {
            size_t b = i;
            while (i < s.size() && IdentChar(s[i])) ++i;
            words.push_back(core::UpperCase(s.substr(b, i - b)));
        } else {
            break;
        }
    }
    return words;
}

std::string Render(const sql::Token& t) {
    switch (t.kind) {
        case sql::Tok::Quoted: return "\"" + t.text + "\"";
        case sql::Tok::String: {
            std::string out = "'";
            for (char c : t.text) out += c == '\'' ? std::string("''") : std::string(1, c);
            return out + "'";
        }
        case sql::Tok::Bind: return ":" + t.text;
        default: return t.text;
    }
}

std::string Upper(const std::string& s) { return core::UpperCase(s); }

// "korva_ven", "pk_romaneio" -> "KORVA_VEN.PK_ROMANEIO"
std::string Dotted(const std::string& schema, const std::string& name) {
    return schema.empty() ? Upper(name) : Upper(schema) + "." + Upper(name);
}

std::string OracleQuoted(const std::vector<std::string>& parts) {
    std::string out;
    for (auto& p : parts)
        if (!p.empty()) out += (out.empty() ? "\"" : ".\"") + Upper(p) + "\"";
    return out;
}

}  // namespace

Kind KindOf(std::string_view sql) {
    auto w = FirstWords(sql, 3);
    if (w.empty()) return Kind::Other;
    const std::string& a = w[0];
    if (a == "SELECT" || a == "WITH") return Kind::Query;
    if (a == "INSERT" || a == "UPDATE" || a == "DELETE" || a == "MERGE") return Kind::Dml;
    if (a == "BEGIN" || a == "DECLARE") return Kind::Block;
    if (a == "LOCK") return Kind::LockTable;
    if (a == "COMMIT") return Kind::Commit;
    if (a == "ROLLBACK") return w.size() > 1 && w[1] == "TO" ? Kind::Other : Kind::Rollback;
    if (a == "ALTER" && w.size() > 1 && w[1] == "SESSION") return Kind::Session;
    if (a == "SET" && w.size() > 1 && w[1] == "ROLE") return Kind::NoOp;
    if (a == "CREATE" || a == "DROP" || a == "ALTER" || a == "TRUNCATE" || a == "COMMENT") return Kind::Ddl;
    return Kind::Other;
}

Marked MarkBinds(std::string_view s, const std::set<std::string>& privateTables) {
    Marked out;
    std::string& o = out.text;
    o.reserve(s.size() + 8);
    auto param = [&](std::string name) {
        for (size_t i = 0; i < out.params.size(); ++i)
            if (out.params[i] == name) return i + 1;
        out.params.push_back(std::move(name));
        return out.params.size();
    };
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c == '\'') {
            // E'...' strings take backslash escapes.
            bool escapes =
                !o.empty() && (o.back() == 'E' || o.back() == 'e') && (o.size() < 2 || !IdentChar(o[o.size() - 2]));
            size_t b = i++;
            while (i < s.size()) {
                if (escapes && s[i] == '\\') {
                    i += 2;
                } else if (s[i] == '\'') {
                    if (i + 1 < s.size() && s[i + 1] == '\'') i += 2;
                    else break;
                } else {
                    ++i;
                }
            }
            i = std::min(s.size(), i + 1);
            o.append(s.substr(b, i - b));
        } else if (c == '"') {
            size_t b = i++;
            while (i < s.size() && !(s[i] == '"' && (i + 1 >= s.size() || s[i + 1] != '"'))) i += s[i] == '"' ? 2 : 1;
            i = std::min(s.size(), i + 1);
            o.append(s.substr(b, i - b));
        } else if (s.substr(i, 2) == "--") {
            auto e = s.find('\n', i);
            e = e == std::string_view::npos ? s.size() : e;
            o.append(s.substr(i, e - i));
            i = e;
        } else if (s.substr(i, 2) == "/*") {
            auto e = s.find("*/", i + 2);
            e = e == std::string_view::npos ? s.size() : e + 2;
            o.append(s.substr(i, e - i));
            i = e;
        } else if (c == '$' && i + 1 < s.size() && (IdentStart(s[i + 1]) || s[i + 1] == '$') &&
                   (o.empty() || !IdentChar(o.back()))) {
            // A dollar quote: $$...$$ or $tag$...$tag$.
            size_t t = i + 1;
            while (t < s.size() && (std::isalnum(static_cast<unsigned char>(s[t])) || s[t] == '_')) ++t;
            if (t < s.size() && s[t] == '$') {
                std::string_view tag = s.substr(i, t + 1 - i);
                auto e = s.find(tag, t + 1);
                e = e == std::string_view::npos ? s.size() : e + tag.size();
                o.append(s.substr(i, e - i));
                i = e;
            } else {
                o += c;
                ++i;
            }
        } else if (c == ':' && i + 1 < s.size() && (s[i + 1] == ':' || s[i + 1] == '=')) {
            o.append(s.substr(i, 2));
            i += 2;
        } else if (c == ':' && i + 1 < s.size() && IdentChar(s[i + 1]) && s[i + 1] != '$' && s[i + 1] != '#') {
            size_t b = ++i;
            while (i < s.size() && IdentChar(s[i])) ++i;
            o += "$" + std::to_string(param(Upper(std::string(s.substr(b, i - b)))));
        } else if (IdentStart(c) && (o.empty() || !IdentChar(o.back()))) {
            size_t b = i;
            while (i < s.size() && IdentChar(s[i])) ++i;
            std::string_view first = s.substr(b, i - b);
            if (!privateTables.empty() && i + 1 < s.size() && s[i] == '.' && IdentStart(s[i + 1])) {
                size_t e = i + 1;
                while (e < s.size() && IdentChar(s[e])) ++e;
                std::string_view second = s.substr(i + 1, e - i - 1);
                if (privateTables.count(Upper(std::string(first)) + "." + Upper(std::string(second)))) {
                    o += "pg_temp.";
                    o.append(second);
                    i = e;
                    continue;
                }
            }
            o.append(first);
        } else {
            o += c;
            ++i;
        }
    }
    return out;
}

Ddl MapDdl(std::string_view oracle) {
    sql::Tokens t = sql::Tokenize(oracle);
    Ddl d;
    size_t i = 0;
    auto word = [&](size_t k, std::string_view w) { return k < t.size() && t[k].IsWord(w); };
    // The object's name after `at`: NAME or SCHEMA.NAME; `at` moves past it.
    auto name = [&](size_t& at, std::string& schema) {
        std::string a = Upper(t[at].text), b;
        if (at + 2 < t.size() && t[at + 1].IsOp(".")) {
            b = Upper(t[at + 2].text);
            at += 3;
            schema = a;
            return a + "." + b;
        }
        ++at;
        return a;
    };
    enum { Table, Temp, Index, View, Sequence, Other } what = Other;
    if (word(0, "CREATE")) {
        i = 1;
        if (word(i, "OR") && word(i + 1, "REPLACE")) i += 2;
        if (word(i, "GLOBAL") && word(i + 1, "TEMPORARY") && word(i + 2, "TABLE")) what = Temp, i += 3;
        else if (word(i, "TABLE")) what = Table, ++i;
        else if (word(i, "UNIQUE") && word(i + 1, "INDEX")) what = Index, i += 2;
        else if (word(i, "INDEX")) what = Index, ++i;
        else if (word(i, "VIEW")) what = View, ++i;
        else if (word(i, "SEQUENCE")) what = Sequence, ++i;
    }
    if (what == Other) {
        d.text = TraduzParaPostgres(oracle);
        return d;
    }
    size_t nameAt = i;
    d.object = name(i, d.schema);
    std::string out;
    if (what == View) {
        // The query is the statement text after AS, in the engine's words.
        while (i < t.size() && !t[i].IsWord("AS")) ++i;
        if (i >= t.size() || t[i].Is(sql::Tok::End)) {
            d.text = TraduzParaPostgres(oracle);
            return d;
        }
        for (size_t k = 0; k <= i; ++k) out += t[k].before + Render(t[k]);
        std::string_view query = oracle.substr(static_cast<size_t>(t[i + 1].pos));
        d.text = out + " " + TraduzParaPostgres(query);
        return d;
    }
    for (size_t k = 0; k < t.size(); ++k) {
        const sql::Token& tok = t[k];
        std::string text = Render(tok);
        std::string before = tok.before;
        if (what == Temp && k < nameAt) {
            // CREATE GLOBAL TEMPORARY TABLE S.N -> CREATE TEMP TABLE IF NOT EXISTS N
            if (k == 0) out += before + "CREATE TEMP TABLE IF NOT EXISTS";
            continue;
        }
        if (what == Temp && k >= nameAt && k < nameAt + (d.schema.empty() ? 1 : 3)) {
            if (k == nameAt + (d.schema.empty() ? 0 : 2)) out += " " + text;
            continue;
        }
        if (what == Index && k >= nameAt && k < nameAt + (d.schema.empty() ? 1 : 3)) {
            // An index lives in its table's schema: PostgreSQL takes no schema on its name.
            if (k == nameAt + (d.schema.empty() ? 0 : 2)) out += " " + text;
            continue;
        }
        if (what == Sequence && tok.Is(sql::Tok::Word)) {
            std::string w = Upper(tok.text);
            if (w == "NOCYCLE") text = "NO CYCLE";
            else if (w == "NOMAXVALUE") text = "NO MAXVALUE";
            else if (w == "NOMINVALUE") text = "NO MINVALUE";
            else if (w == "NOCACHE" || w == "NOORDER" || w == "ORDER") text.clear();
            else if ((w == "MAXVALUE" || w == "MINVALUE") && k + 1 < t.size() && t[k + 1].Is(sql::Tok::Number) &&
                     t[k + 1].text.size() > 18) {
                // Oracle's default limit of 28 nines is no limit at all.
                text = "NO " + w;
                ++k;
            }
            out += before + text;
            continue;
        }
        if ((what == Table || what == Temp) && tok.Is(sql::Tok::Word)) {
            std::string w = Upper(tok.text);
            bool typePlace =
                k > 0 && (t[k - 1].Is(sql::Tok::Word) || t[k - 1].Is(sql::Tok::Quoted)) && !t[k - 1].IsWord("DEFAULT");
            if (w == "SYSDATE") {
                text = "korva_engine.sysdate()";
            } else if (typePlace &&
                       (w == "VARCHAR2" || w == "NVARCHAR2" || w == "VARCHAR" || w == "CHAR" || w == "NCHAR")) {
                std::string type = (w == "CHAR" || w == "NCHAR") ? "char" : "varchar";
                if (k + 2 < t.size() && t[k + 1].IsOp("(") && t[k + 2].Is(sql::Tok::Number)) {
                    type += "(" + t[k + 2].text + ")";
                    k += 3;
                    while (k < t.size() && !t[k].IsOp(")")) ++k;  // BYTE / CHAR
                }
                text = type + " COLLATE \"C\"";
            } else if (typePlace && (w == "NUMBER" || w == "INTEGER" || w == "DECIMAL" || w == "NUMERIC")) {
                if (w == "INTEGER") text = "numeric(38,0)";
                else text = "numeric";
            } else if (typePlace && w == "DATE") {
                text = "timestamp(0)";
            } else if (typePlace && (w == "CLOB" || w == "NCLOB" || w == "LONG")) {
                text = "text";
            } else if (typePlace && (w == "BLOB" || w == "RAW")) {
                text = "bytea";
                if (k + 1 < t.size() && t[k + 1].IsOp("(")) {
                    while (k < t.size() && !t[k].IsOp(")")) ++k;
                }
            } else if (typePlace && w == "FLOAT") {
                text = "double precision";
            }
        }
        out += before + text;
    }
    while (!out.empty() && (std::isspace(static_cast<unsigned char>(out.back())) || out.back() == ';')) out.pop_back();
    if (what == Temp) {
        d.privateTable = true;
        d.sessionText = out;
    } else {
        d.text = out;
    }
    return d;
}

EngineError OraFromServer(const ServerError& e, const std::string& oracle, Kind kind) {
    const std::string& st = e.sqlstate;
    std::string constraint = Dotted(e.schema, e.constraint);
    // A stand-in routine on the server raises the application's own errors as text.
    if (e.message.rfind("ORA-", 0) == 0 && e.message.size() > 9 && e.message[9] == ':') {
        int code = std::atoi(e.message.c_str() + 4);
        if (code > 0) return EngineError(code, e.message, oracle);
    }
    if (st == "23505") return Ora(1, "unique constraint (" + constraint + ") violated", oracle);
    if (st == "23502") {
        std::string column = OracleQuoted({e.schema, e.table, e.column});
        if (kind == Kind::Dml && KindOf(oracle) == Kind::Dml && FirstWords(oracle, 1)[0] == "UPDATE")
            return Ora(1407, "cannot update (" + column + ") to NULL", oracle);
        return Ora(1400, "cannot insert NULL into (" + column + ")", oracle);
    }
    if (st == "22001") {
        // "value too long for type character varying(3)": the limit is all the server tells.
        std::string max;
        auto open = e.message.rfind('('), close = e.message.rfind(')');
        if (open != std::string::npos && close != std::string::npos && close > open)
            max = e.message.substr(open + 1, close - open - 1);
        std::string column = e.column.empty() ? std::string() : OracleQuoted({e.schema, e.table, e.column}) + " ";
        return Ora(12899, "value too large for column " + column + "(maximum: " + max + ")", oracle);
    }
    if (st == "23503") {
        if (e.message.rfind("update or delete on table", 0) == 0)
            return Ora(2292, "integrity constraint (" + constraint + ") violated - child record found", oracle);
        return Ora(2291, "integrity constraint (" + constraint + ") violated - parent key not found", oracle);
    }
    if (st == "23514") return Ora(2290, "check constraint (" + constraint + ") violated", oracle);
    if (st == "55P03") return Ora(54, "resource busy and acquire with NOWAIT specified or timeout expired", oracle);
    if (st == "22012") return Ora(1476, "divisor is equal to zero", oracle);
    if (st == "40P01") return Ora(60, "deadlock detected while waiting for resource", oracle);
    if (st == "40001") return Ora(8177, "can't serialize access for this transaction", oracle);
    if (st == "42P01") return Ora(942, "table or view does not exist (" + e.message + ")", oracle);
    if (st == "42703" || st == "42883") {
        // column "x" does not exist / function f(integer) does not exist
        std::string what;
        auto q = e.message.find('"');
        if (q != std::string::npos) what = e.message.substr(q + 1, e.message.find('"', q + 1) - q - 1);
        else if (auto f = e.message.find("function "); f != std::string::npos)
            what = e.message.substr(f + 9, e.message.find('(', f) - f - 9);
        return Ora(904, "\"" + Upper(what) + "\": invalid identifier", oracle);
    }
    if (st == "42P07" || st == "42710") return Ora(955, "name is already used by an existing object", oracle);
    if (st == "21000") return Ora(1427, "single-row subquery returns more than one row", oracle);
    if (st == "22003") return Ora(1438, "value larger than specified precision allowed for this column", oracle);
    if (st == "22P02") return Ora(1722, "invalid number", oracle);
    if (st == "22007" || st == "22008") return Ora(1861, "literal does not match format string", oracle);
    if (st == "42601") return Ora(900, "invalid SQL statement (" + e.message + ")", oracle);
    if (st == "42501") return Ora(1031, "insufficient privileges", oracle);
    if (st == "28P01" || st == "28000") return Ora(1017, "invalid username/password; logon denied", oracle);
    if (st == "57014") return Ora(1013, "user requested cancel of current operation", oracle);
    if (st.rfind("08", 0) == 0 || st == "57P01") return Ora(3113, "end-of-file on communication channel", oracle);
    // What Oracle has no word for keeps the server's words and state.
    return Ora(600, "internal error code, arguments: [" + st + "], [" + e.message + "]", oracle);
}

std::string TimestampText(double day) {
    std::int64_t ms = core::DateTimeToMilliseconds(day);
    std::int64_t s = ms >= 0 ? (ms + 500) / 1000 : -((-ms + 499) / 1000);
    int y, mo, d, h, mi, se, msec;
    core::DecodeDateTime(core::MillisecondsToDateTime(s * 1000), y, mo, d, h, mi, se, msec);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, se);
    return buf;
}

std::optional<double> ParseTimestamp(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    double sec = 0;
    std::string s(text);
    int n = std::sscanf(s.c_str(), "%d-%d-%d %d:%d:%lf", &y, &mo, &d, &h, &mi, &sec);
    if (n != 3 && n != 6) return std::nullopt;
    double date;
    if (!core::TryEncodeDate(y, mo, d, date)) return std::nullopt;
    if (n == 3) return date;
    int whole = static_cast<int>(sec);
    int ms = static_cast<int>(std::lround((sec - whole) * 1000));
    if (ms == 1000) ms = 999;
    double time;
    if (!core::TryEncodeTime(h, mi, whole, ms, time)) return std::nullopt;
    return core::ComposeDateTime(date, time);
}

std::string NumberText(double value) { return core::DecimalText(value, '.'); }

}  // namespace db::pg
