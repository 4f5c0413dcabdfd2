// The support schema of the PostgreSQL target: what translated text relies on and
// the server lacks. Its operators and functions shadow PostgreSQL's own of the same
// argument types because the session's search path puts `korva_ora` before
// `pg_catalog`; their bodies name the built-ins they stand on by `pg_catalog` so
// they never call themselves. The session's values are settings the engine keeps:
// korva.clock (the pinned clock, 'YYYY-MM-DD HH24:MI:SS', empty for the server's),
// korva.user, korva.uid, korva.nls_date_format, korva.nls_numeric_characters (decimal, then group).
#include <string>
#include <vector>

#include "platform/db/sql/Translator.h"

namespace db::sql {

namespace {

// An operator made once; a second run of the script finds it there.
std::string Operator(const std::string& name, const std::string& left, const std::string& right,
                     const std::string& function) {
    return "DO $$ BEGIN CREATE OPERATOR korva_ora." + name + " (LEFTARG = " + left + ", RIGHTARG = " + right +
           ", FUNCTION = korva_ora." + function + "); EXCEPTION WHEN duplicate_function THEN NULL; END $$";
}

std::vector<std::string> Build() {
    std::vector<std::string> s = {
        "CREATE EXTENSION IF NOT EXISTS orafce",
        "CREATE SCHEMA IF NOT EXISTS korva_ora",
    };
    for (const char* schema : {"KORVA", "KORVA_VEN", "KORVA_MAT", "KORVA_FIN", "KORVA_FIS", "KORVA_NFE", "KORVA_PEC",
                               "KORVA_GER", "KORVA_RH", "KORVA_PDV", "KORVA_PCP", "KORVA_FRO", "KORVA_COOP",
                               "KORVA_AGR", "KORVA_ACAD", "KORVA_MAN"})
        s.push_back(std::string("CREATE SCHEMA IF NOT EXISTS ") + schema);
    const std::vector<std::string> functions = {
        // The session's values.
        "korva_ora.setting(name text, fallback text) RETURNS text LANGUAGE sql STABLE AS $$ "
        "SELECT COALESCE(NULLIF(pg_catalog.current_setting(name, true), ''), fallback) $$",
        "korva_ora.sysdate() RETURNS timestamp(0) LANGUAGE sql STABLE AS $$ "
        "SELECT COALESCE(NULLIF(pg_catalog.current_setting('korva.clock', true), '')::timestamp(0), "
        "LOCALTIMESTAMP(0)) $$",
        "korva_ora.ora_user() RETURNS text LANGUAGE sql STABLE AS $$ "
        "SELECT korva_ora.setting('korva.user', pg_catalog.upper(session_user::text)) $$",
        "korva_ora.ora_uid() RETURNS integer LANGUAGE sql STABLE AS $$ "
        "SELECT korva_ora.setting('korva.uid', '100')::integer $$",
        "korva_ora.sessiontimezone() RETURNS text LANGUAGE sql STABLE AS $$ "
        "SELECT korva_ora.setting('korva.time_zone', '-03:00') $$",
        // A value as Oracle writes it into text: numbers without a leading zero or
        // trailing zeros, with the session's decimal character; dates in the session's format.
        "korva_ora.ora_text(v text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT v $$",
        "korva_ora.ora_text(v numeric) RETURNS text LANGUAGE sql STABLE AS $$ "
        "SELECT pg_catalog.translate(pg_catalog.regexp_replace(pg_catalog.trim_scale(v)::text, '^(-?)0\\.', '\\1.'), "
        "'.', pg_catalog.substr(korva_ora.setting('korva.nls_numeric_characters', ',.'), 1, 1)) $$",
        "korva_ora.ora_text(v double precision) RETURNS text LANGUAGE sql STABLE AS $$ "
        "SELECT korva_ora.ora_text(v::numeric) $$",
        "korva_ora.ora_text(v timestamp) RETURNS text LANGUAGE sql STABLE AS $$ "
        "SELECT pg_catalog.to_char(v, korva_ora.setting('korva.nls_date_format', 'DD/MM/YYYY')) $$",
        "korva_ora.ora_text(v anynonarray) RETURNS text LANGUAGE sql STABLE AS $$ SELECT v::text $$",
        // LISTAGG's joined text, refused past VARCHAR2's 4000 characters as Oracle refuses it.
        "korva_ora.listagg_text(v text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$ BEGIN "
        "IF pg_catalog.length(v) > 4000 THEN "
        "RAISE EXCEPTION 'ORA-01489: result of string concatenation is too long'; END IF; RETURN v; END $$",
        // TO_CHAR and TO_NUMBER by the session's decimal and group characters (D and G
        // of a mask; a '.' or ',' written in a mask stays what it is only without them).
        "korva_ora.to_char(v numeric, mask text) RETURNS text LANGUAGE sql STABLE AS $$ "
        "SELECT CASE WHEN mask ~* '[DG]' THEN pg_catalog.translate(pg_catalog.to_char(v, mask), '.,', "
        "korva_ora.setting('korva.nls_numeric_characters', ',.')) ELSE pg_catalog.to_char(v, mask) END $$",
        "korva_ora.to_char(v double precision, mask text) RETURNS text LANGUAGE sql STABLE AS $$ "
        "SELECT korva_ora.to_char(v::numeric, mask) $$",
        "korva_ora.to_char(v integer, mask text) RETURNS text LANGUAGE sql STABLE AS $$ "
        "SELECT korva_ora.to_char(v::numeric, mask) $$",
        "korva_ora.to_char(v bigint, mask text) RETURNS text LANGUAGE sql STABLE AS $$ "
        "SELECT korva_ora.to_char(v::numeric, mask) $$",
        "korva_ora.to_char(v numeric) RETURNS text LANGUAGE sql STABLE AS $$ SELECT korva_ora.ora_text(v) $$",
        "korva_ora.to_char(v double precision) RETURNS text LANGUAGE sql STABLE AS $$ SELECT korva_ora.ora_text(v) $$",
        "korva_ora.to_char(v timestamp) RETURNS text LANGUAGE sql STABLE AS $$ SELECT korva_ora.ora_text(v) $$",
        "korva_ora.to_char(v text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT v $$",
        // With the NLS parameters of the call ('NLS_NUMERIC_CHARACTERS = '',.'''): its
        // decimal and group characters in place of the session's.
        "korva_ora.to_char(v numeric, mask text, nls text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ "
        "SELECT CASE WHEN mask ~* '[DG]' AND nls ~* 'NLS_NUMERIC_CHARACTERS' THEN "
        "pg_catalog.translate(pg_catalog.to_char(v, mask), '.,', "
        "pg_catalog.substring(nls, '''(..)''')) ELSE pg_catalog.to_char(v, mask) END $$",
        "korva_ora.to_char(v double precision, mask text, nls text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ "
        "SELECT korva_ora.to_char(v::numeric, mask, nls) $$",
        "korva_ora.to_char(v bigint, mask text, nls text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ "
        "SELECT korva_ora.to_char(v::numeric, mask, nls) $$",
        "korva_ora.to_char(v timestamp, mask text, nls text) RETURNS text LANGUAGE sql STABLE AS $$ "
        "SELECT pg_catalog.to_char(v, mask) $$",
        "korva_ora.to_number(v text) RETURNS numeric LANGUAGE sql STABLE AS $$ "
        "SELECT pg_catalog.translate(pg_catalog.btrim(v), "
        "pg_catalog.substr(korva_ora.setting('korva.nls_numeric_characters', ',.'), 1, 1) || '.', "
        "'.' || pg_catalog.substr(korva_ora.setting('korva.nls_numeric_characters', ',.'), 1, 1))::numeric $$",
        "korva_ora.to_number(v numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT v $$",
        // REPLACE with nothing to put in ('' is NULL) removes what it finds; with nothing
        // to find it gives the text back.
        "korva_ora.replace(s text, f text, r text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ "
        "SELECT CASE WHEN f IS NULL THEN s ELSE NULLIF(pg_catalog.replace(s, f, COALESCE(r, '')), '') END $$",
        "korva_ora.replace(s text, f text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ "
        "SELECT korva_ora.replace(s, f, NULL) $$",
        // LENGTH of a number counts its text.
        "korva_ora.length(v numeric) RETURNS integer LANGUAGE sql STABLE AS $$ "
        "SELECT pg_catalog.length(korva_ora.ora_text(v)) $$",
        // || skips NULLs, and what it makes of nothing is NULL ('' is NULL).
        "korva_ora.concat(a text, b text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ "
        "SELECT NULLIF(pg_catalog.textcat(COALESCE(a, ''), COALESCE(b, '')), '') $$",
        "korva_ora.concat(a text, b anynonarray) RETURNS text LANGUAGE sql STABLE AS $$ "
        "SELECT korva_ora.concat(a, korva_ora.ora_text(b)) $$",
        "korva_ora.concat(a anynonarray, b text) RETURNS text LANGUAGE sql STABLE AS $$ "
        "SELECT korva_ora.concat(korva_ora.ora_text(a), b) $$",
        // Date arithmetic counts days: a date plus a number, a date minus a date.
        "korva_ora.add_days(d timestamp, n numeric) RETURNS timestamp LANGUAGE sql IMMUTABLE AS $$ "
        "SELECT (d OPERATOR(pg_catalog.+) pg_catalog.make_interval(secs => (n * 86400)::double precision))"
        "::timestamp(0) $$",
        "korva_ora.days_between(a timestamp, b timestamp) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ "
        "SELECT EXTRACT(epoch FROM a OPERATOR(pg_catalog.-) b) OPERATOR(pg_catalog./) 86400 $$",
        // ROUND of a double rounds its decimal, halves away from zero.
        "korva_ora.round(v double precision) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ "
        "SELECT pg_catalog.round(v::numeric) $$",
        "korva_ora.round(v double precision, places integer) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ "
        "SELECT pg_catalog.round(v::numeric, places) $$",
        // The places may come as a NUMBER column or expression: their whole part counts.
        "korva_ora.round(v numeric, places numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ "
        "SELECT pg_catalog.round(v, pg_catalog.trunc(places)::integer) $$",
        "korva_ora.round(v double precision, places numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ "
        "SELECT pg_catalog.round(v::numeric, pg_catalog.trunc(places)::integer) $$",
    };
    for (auto& f : functions) s.push_back("CREATE OR REPLACE FUNCTION " + f);
    auto function = [&](const std::string& f) { s.push_back("CREATE OR REPLACE FUNCTION korva_ora." + f); };
    for (const char* n : {"integer", "bigint", "double precision"})
        function(std::string("add_days(d timestamp, n ") + n +
                 ") RETURNS timestamp LANGUAGE sql IMMUTABLE AS $$ SELECT korva_ora.add_days(d, n::numeric) $$");
    for (const char* n : {"numeric", "integer", "bigint", "double precision"}) {
        function(std::string("add_days(n ") + n +
                 ", d timestamp) RETURNS timestamp LANGUAGE sql IMMUTABLE AS $$ SELECT korva_ora.add_days(d, n::numeric) $$");
        function(std::string("subtract_days(d timestamp, n ") + n +
                 ") RETURNS timestamp LANGUAGE sql IMMUTABLE AS $$ SELECT korva_ora.add_days(d, -(n::numeric)) $$");
    }
    // Letters change case as the embedded engine changes them (ASCII and Latin-1, whose
    // accented letters the C collation leaves as they are); INITCAP starts a word after
    // anything but an ASCII letter or digit or a letter outside ASCII.
    const std::string lower = "àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþÿ", upper = "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞŸ";
    function("upper(v text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT pg_catalog.translate(pg_catalog.upper(v), '" +
             lower + "', '" + upper + "') $$");
    function("lower(v text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT pg_catalog.translate(pg_catalog.lower(v), '" +
             upper + "', '" + lower + "') $$");
    function("initcap(v text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$ DECLARE "
             "l text := korva_ora.lower(v); r text := ''; ch text; word_start boolean := true; BEGIN "
             "IF v IS NULL THEN RETURN NULL; END IF; "
             "FOR i IN 1 .. pg_catalog.length(l) LOOP ch := pg_catalog.substr(l, i, 1); "
             "IF ch OPERATOR(pg_catalog.~) '^[A-Za-z0-9]$' OR pg_catalog.octet_length(ch) > 1 THEN "
             "IF word_start THEN ch := korva_ora.upper(ch); END IF; word_start := false; "
             "ELSE word_start := true; END IF; r := r OPERATOR(pg_catalog.||) ch; END LOOP; RETURN r; END $$");
    // Text functions given a number work on the number's text, as Oracle converts it.
    for (const char* f : {"upper", "lower", "ltrim", "rtrim"})
        function(std::string(f) + "(v numeric) RETURNS text LANGUAGE sql STABLE AS $$ SELECT pg_catalog." + f +
                 "(korva_ora.ora_text(v)) $$");
    // The length may come as a decimal (a bound number): its whole part counts.
    // A number's whole-number length has its own form, so a call with one finds it first.
    for (const char* f : {"lpad", "rpad"})
        for (auto [v, n] : {std::pair{"numeric", "integer"}, {"numeric", "numeric"}, {"text", "numeric"}}) {
            std::string value = std::string(v) == "text" ? "v" : "korva_ora.ora_text(v)";
            std::string args = std::string("(v ") + v + ", n " + n;
            function(f + args + ") RETURNS text LANGUAGE sql STABLE AS $$ SELECT pg_catalog." + f + "(" + value +
                     ", pg_catalog.trunc(n)::integer) $$");
            function(f + args + ", p text) RETURNS text LANGUAGE sql STABLE AS $$ SELECT pg_catalog." + f + "(" +
                     value + ", pg_catalog.trunc(n)::integer, p) $$");
        }
    function("substr(v numeric, a integer) RETURNS text LANGUAGE sql STABLE AS $$ "
             "SELECT substr(korva_ora.ora_text(v), a) $$");
    function("substr(v numeric, a integer, n integer) RETURNS text LANGUAGE sql STABLE AS $$ "
             "SELECT substr(korva_ora.ora_text(v), a, n) $$");
    // Whole numbers divide as decimals, as NUMBER does.
    for (const char* a : {"smallint", "integer", "bigint"})
        for (const char* b : {"smallint", "integer", "bigint"})
            function(std::string("divide(a ") + a + ", b " + b +
                     ") RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT a::numeric OPERATOR(pg_catalog./) b::numeric $$");
    s.push_back(Operator("||", "text", "text", "concat"));
    s.push_back(Operator("||", "text", "anynonarray", "concat"));
    s.push_back(Operator("||", "anynonarray", "text", "concat"));
    for (const char* n : {"numeric", "integer", "bigint", "double precision"}) {
        s.push_back(Operator("+", "timestamp", n, "add_days"));
        s.push_back(Operator("+", n, "timestamp", "add_days"));
        s.push_back(Operator("-", "timestamp", n, "subtract_days"));
    }
    s.push_back(Operator("-", "timestamp", "timestamp", "days_between"));
    // Text compared with a number is read as a number by the session's NLS, as Oracle
    // does (so '00' = 0; text that is no number is an error).
    const std::pair<const char*, const char*> comparisons[] = {{"=", "eq"}, {"<>", "ne"}, {"<", "lt"},
                                                               {"<=", "le"}, {">", "gt"}, {">=", "ge"}};
    for (auto [op, name] : comparisons) {
        std::string o = std::string("OPERATOR(pg_catalog.") + op + ")";
        function(std::string("text_") + name + "_number(a text, b numeric) RETURNS boolean LANGUAGE sql STABLE AS $$ " +
                 "SELECT korva_ora.to_number(a) " + o + " b $$");
        function(std::string("number_") + name + "_text(a numeric, b text) RETURNS boolean LANGUAGE sql STABLE AS $$ " +
                 "SELECT a " + o + " korva_ora.to_number(b) $$");
        s.push_back(Operator(op, "text", "numeric", std::string("text_") + name + "_number"));
        s.push_back(Operator(op, "numeric", "text", std::string("number_") + name + "_text"));
    }
    for (const char* a : {"smallint", "integer", "bigint"})
        for (const char* b : {"smallint", "integer", "bigint"}) s.push_back(Operator("/", a, b, "divide"));
    return s;
}

}  // namespace

const std::vector<std::string>& PostgresSupportSql() {
    static const std::vector<std::string> script = Build();
    return script;
}

}  // namespace db::sql
