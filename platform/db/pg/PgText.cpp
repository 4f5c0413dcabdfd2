#include "platform/db/pg/PgText.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/Text.h"
#include "platform/db/sql/Tokenizer.h"
#include "platform/db/sql/Translator.h"

namespace db::pg {

namespace {

bool IdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#'; }

bool IsUpdate(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && (std::isspace(static_cast<unsigned char>(s[i])) || s[i] == '(')) ++i;
    return s.size() - i >= 6 && core::SameText(s.substr(i, 6), "UPDATE") && (s.size() - i == 6 || !IdentChar(s[i + 6]));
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

std::string LocalTables(std::string_view s, const std::set<std::string>& privateTables) {
    if (privateTables.empty()) return std::string(s);
    std::string o;
    o.reserve(s.size() + 8);
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c == '\'' || c == '"') {
            // A literal or a quoted name; E'...' strings take backslash escapes.
            bool escapes = c == '\'' && !o.empty() && (o.back() == 'E' || o.back() == 'e') &&
                           (o.size() < 2 || !IdentChar(o[o.size() - 2]));
            size_t b = i++;
            while (i < s.size()) {
                if (escapes && s[i] == '\\') {
                    i += 2;
                } else if (s[i] == c) {
                    if (i + 1 < s.size() && s[i + 1] == c) i += 2;
                    else break;
                } else {
                    ++i;
                }
            }
            i = std::min(s.size(), i + 1);
            o.append(s.substr(b, i - b));
        } else if (s.substr(i, 2) == "--" || s.substr(i, 2) == "/*") {
            bool line = s[i] == '-';
            auto e = s.find(line ? "\n" : "*/", i + 2);
            e = e == std::string_view::npos ? s.size() : e + (line ? 0 : 2);
            o.append(s.substr(i, e - i));
            i = e;
        } else if (c == '$' && i + 1 < s.size() && (IdentStart(s[i + 1]) || s[i + 1] == '$') &&
                   (o.empty() || !IdentChar(o.back()))) {
            // A dollar quote: $$...$$ or $tag$...$tag$.
            size_t t = i + 1;
            while (t < s.size() && (std::isalnum(static_cast<unsigned char>(s[t])) || s[t] == '_')) ++t;
            size_t e = i + 1;
            if (t < s.size() && s[t] == '$') {
                std::string_view tag = s.substr(i, t + 1 - i);
                e = s.find(tag, t + 1);
                e = e == std::string_view::npos ? s.size() : e + tag.size();
            }
            o.append(s.substr(i, e - i));
            i = e;
        } else if (IdentStart(c) && (o.empty() || !IdentChar(o.back()))) {
            size_t b = i;
            while (i < s.size() && IdentChar(s[i])) ++i;
            std::string_view first = s.substr(b, i - b);
            if (i + 1 < s.size() && s[i] == '.' && IdentStart(s[i + 1])) {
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
    return o;
}

DdlObject ObjectOf(std::string_view oracle) {
    sql::Tokens t = sql::Tokenize(oracle);
    DdlObject d;
    auto word = [&](size_t k, std::string_view w) { return k < t.size() && t[k].IsWord(w); };
    if (!word(0, "CREATE")) return d;
    size_t i = 1;
    if (word(i, "OR") && word(i + 1, "REPLACE")) i += 2;
    if (word(i, "GLOBAL") && word(i + 1, "TEMPORARY")) d.privateTable = true, i += 2;
    if (word(i, "UNIQUE")) ++i;
    if (word(i, "FORCE")) ++i;
    if (!(word(i, "TABLE") || word(i, "INDEX") || word(i, "VIEW") || word(i, "SEQUENCE"))) return {};
    ++i;
    if (i >= t.size() || !(t[i].Is(sql::Tok::Word) || t[i].Is(sql::Tok::Quoted))) return {};
    std::string a = Upper(t[i].text);
    if (i + 2 < t.size() && t[i + 1].IsOp(".")) {
        d.schema = a;
        d.object = a + "." + Upper(t[i + 2].text);
    } else {
        d.object = a;
    }
    return d;
}

std::string OracleType(std::string_view type) {
    std::string t(type);
    auto args = [&](const char* prefix) -> std::optional<std::string> {
        size_t n = std::strlen(prefix);
        if (t.compare(0, n, prefix) != 0) return std::nullopt;
        auto open = t.find('(', n);
        return open == std::string::npos ? std::string() : t.substr(open, t.find(')', open) + 1 - open);
    };
    if (auto a = args("character varying")) return "VARCHAR2" + *a;
    if (auto a = args("character")) return "CHAR" + *a;
    if (auto a = args("numeric")) {
        // NUMBER(10,0) is written NUMBER(10).
        if (a->size() > 4 && a->compare(a->size() - 3, 3, ",0)") == 0) a->erase(a->size() - 3, 2);
        return "NUMBER" + *a;
    }
    if (t.rfind("timestamp", 0) == 0 || t == "date") return "DATE";
    if (t == "text") return "CLOB";
    if (t == "bytea") return "BLOB";
    if (t == "smallint" || t == "integer" || t == "bigint") return "INTEGER";
    if (t == "double precision" || t == "real") return "FLOAT";
    return core::UpperCase(t);
}

EngineError OraFromServer(const ServerError& e, const std::string& oracle) {
    const std::string& st = e.sqlstate;
    // The twin of a unique key of several columns, which holds its partly NULL keys, is the key.
    std::string key = e.constraint;
    if (key.size() > 6 && core::SameText(std::string_view(key).substr(key.size() - 6), "$NULOS")) key.resize(key.size() - 6);
    std::string constraint = Dotted(e.schema, key);
    // A stand-in routine on the server raises the application's own errors as text.
    if (e.message.rfind("ORA-", 0) == 0 && e.message.size() > 9 && e.message[9] == ':') {
        int code = std::atoi(e.message.c_str() + 4);
        if (code > 0) return EngineError(code, e.message, oracle);
    }
    if (st == "23505") return Ora(1, "unique constraint (" + constraint + ") violated", oracle);
    if (st == "23502") {
        std::string column = OracleQuoted({e.schema, e.table, e.column});
        if (IsUpdate(oracle)) return Ora(1407, "cannot update (" + column + ") to NULL", oracle);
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
    // The server's words for what Oracle refuses with a code of its own.
    auto says = [&](const char* words) { return e.message.find(words) != std::string::npos; };
    if (st == "42P01") {
        // relation "s.t" does not exist: a sequence the statement names as s.t.NEXTVAL or CURRVAL.
        auto q = e.message.find('"');
        std::string what = q == std::string::npos ? std::string() : e.message.substr(q + 1, e.message.find('"', q + 1) - q - 1);
        std::string upper = Upper(oracle);
        if (!what.empty() && (upper.find(Upper(what) + ".NEXTVAL") != std::string::npos ||
                              upper.find(Upper(what) + ".CURRVAL") != std::string::npos))
            return Ora(2289, "sequence does not exist", oracle);
        // missing FROM-clause entry for table "x": a qualifier the query has no table of.
        if (says("missing FROM-clause entry")) return Ora(904, "\"" + Upper(what) + "\": invalid identifier", oracle);
        return Ora(942, "table or view does not exist (" + e.message + ")", oracle);
    }
    if (st == "2200H") {
        // nextval: reached maximum value of sequence "sq_limite" (10)
        auto q = e.message.find('"');
        std::string name = q == std::string::npos ? std::string() : Upper(e.message.substr(q + 1, e.message.find('"', q + 1) - q - 1));
        return Ora(8004, "sequence " + name + ".NEXTVAL " + (says("minimum") ? "goes below MINVALUE" : "exceeds MAXVALUE") +
                             " and cannot be instantiated",
                   oracle);
    }
    if (st == "22023" && says("cannot be greater than MAXVALUE")) return Ora(4008, "START WITH cannot be more than MAXVALUE", oracle);
    if (st == "22023" && says("cannot be less than MINVALUE")) return Ora(4006, "START WITH cannot be less than MINVALUE", oracle);
    if (st == "22023" && says("must be less than MAXVALUE")) return Ora(4004, "MINVALUE must be less than MAXVALUE", oracle);
    if (st == "2201F") return Ora(1428, "argument is out of range", oracle);
    if (st == "42702") return Ora(918, "column ambiguously defined", oracle);
    if (st == "42P10" && says("not in select list"))
        return Ora(1785, "ORDER BY item must be the number of a SELECT-list expression", oracle);
    if (st == "42803" && says("aggregate functions are not allowed")) return Ora(934, "group function is not allowed here", oracle);
    if (st == "42601" && (says("more expressions than target columns") || says("subquery has too many columns")))
        return Ora(913, "too many values", oracle);
    if (st == "42601" && says("more target columns than expressions")) return Ora(947, "not enough values", oracle);
    if (st == "42601" && says("multiple decimal points")) return Ora(1481, "invalid number format model", oracle);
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
    if (st == "42601") {
        // 'syntax error at or near "X"': X may be words left over after a whole statement.
        const std::string at = "syntax error at or near \"";
        if (e.message.rfind(at, 0) == 0 && e.message.size() > at.size() + 1 && e.message.back() == '"')
            return sql::SyntaxError(oracle, std::string_view(e.message).substr(at.size(), e.message.size() - at.size() - 1),
                                    e.message);
        return Ora(900, "invalid SQL statement (" + e.message + ")", oracle);
    }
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
