// The support schema of the PostgreSQL target: what translated text relies on and
// the server lacks. Its operators and functions shadow PostgreSQL's own of the same
// argument types because the session's search path puts `korva_ora` before
// `pg_catalog`; their bodies name the built-ins they stand on by `pg_catalog` so
// they never call themselves. The session's values are settings the engine keeps:
// korva.clock (the pinned clock, 'YYYY-MM-DD HH24:MI:SS', empty for the server's),
// korva.user, korva.uid, korva.nls_date_format, korva.nls_numeric_characters (decimal, then group).
#include <string>
#include <tuple>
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
        // GREATEST and LEAST are NULL when any argument is (the server's skip NULLs).
        "korva_ora.greatest(VARIADIC v anycompatiblearray) RETURNS anycompatible LANGUAGE sql IMMUTABLE AS $$ "
        "SELECT CASE WHEN pg_catalog.array_position(v, NULL) IS NULL THEN "
        "(SELECT pg_catalog.max(x) FROM pg_catalog.unnest(v) x) END $$",
        "korva_ora.least(VARIADIC v anycompatiblearray) RETURNS anycompatible LANGUAGE sql IMMUTABLE AS $$ "
        "SELECT CASE WHEN pg_catalog.array_position(v, NULL) IS NULL THEN "
        "(SELECT pg_catalog.min(x) FROM pg_catalog.unnest(v) x) END $$",
        // NEXT_DAY by the day's name in the session's language (its first three letters
        // decide, 'SEGUNDA' is Monday); orafce's knows only English names.
        "korva_ora.next_day(d timestamp, day text) RETURNS timestamp LANGUAGE plpgsql STABLE AS $$ DECLARE "
        "n text := pg_catalog.substr(korva_ora.upper(pg_catalog.btrim(day)), 1, 3); ahead int; "
        "names text[] := CASE WHEN korva_ora.setting('korva.nls_date_language', 'PORTUGUESE') ~* '(ENGLISH|AMERICAN)' "
        "THEN ARRAY['SUN','MON','TUE','WED','THU','FRI','SAT'] ELSE ARRAY['DOM','SEG','TER','QUA','QUI','SEX','SÁB'] END; "
        "BEGIN IF d IS NULL OR day IS NULL THEN RETURN NULL; END IF; "
        "IF n = 'SAB' AND names[1] = 'DOM' THEN n := 'SÁB'; END IF; "
        "FOR k IN 1 .. 7 LOOP IF n = names[k] THEN "
        "ahead := (k - 1 - pg_catalog.date_part('dow', d)::int + 7) % 7; "
        "RETURN d OPERATOR(pg_catalog.+) (CASE WHEN ahead = 0 THEN 7 ELSE ahead END * interval '1 day'); END IF; END LOOP; "
        "RAISE EXCEPTION 'ORA-01846: not a valid day of the week'; END $$",
        "korva_ora.next_day(d date, day text) RETURNS timestamp LANGUAGE sql STABLE AS $$ "
        "SELECT korva_ora.next_day(d::timestamp, day) $$",
        // LISTAGG's joined text, refused past VARCHAR2's 4000 characters as Oracle refuses it.
        "korva_ora.listagg_text(v text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$ BEGIN "
        "IF pg_catalog.length(v) > 4000 THEN "
        "RAISE EXCEPTION 'ORA-01489: result of string concatenation is too long'; END IF; RETURN v; END $$",
        // TO_CHAR and TO_NUMBER by the session's decimal and group characters (D and G
        // of a mask; a '.' or ',' written in a mask stays what it is only without them).
        // A number by a model of 9, 0, G, D, ',' and '.' (FM first or not) as Oracle writes
        // it: a place for the sign, '#' past the model's digits, '.' a period whatever the
        // NLS, a zero integer part shown only where a 0 asks for it. dch and gch: the
        // characters D and G stand for.
        "korva_ora.number_text(v numeric, mask text, dch text, gch text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$ "
        "DECLARE m text := pg_catalog.upper(mask); fm boolean := false; d int; intpat text; fracpat text; "
        "places int; slots int; firstzero int; r numeric; intd text; frac text; neg boolean; o text[]; "
        "digit int; c text; res text; lead int; n int; "
        "BEGIN IF v IS NULL THEN RETURN NULL; END IF; "
        "IF pg_catalog.substr(m, 1, 2) = 'FM' THEN fm := true; m := pg_catalog.substr(m, 3); END IF; "
        "d := pg_catalog.strpos(pg_catalog.translate(m, 'D', '.'), '.'); "
        "intpat := CASE WHEN d > 0 THEN pg_catalog.substr(m, 1, d - 1) ELSE m END; "
        "fracpat := CASE WHEN d > 0 THEN pg_catalog.substr(m, d + 1) ELSE '' END; "
        "IF intpat !~ '^[90G,]*$' OR fracpat !~ '^[90]*$' THEN "
        "RAISE EXCEPTION 'ORA-01481: invalid number format model'; END IF; "
        "slots := pg_catalog.length(pg_catalog.translate(intpat, 'G,', '')); "
        "firstzero := pg_catalog.strpos(intpat, '0'); places := pg_catalog.length(fracpat); "
        "r := pg_catalog.round(pg_catalog.abs(v), places); "
        "intd := CASE WHEN pg_catalog.trunc(r) = 0 THEN '' ELSE pg_catalog.trunc(r)::text END; "
        "IF intd = '' AND places = 0 THEN intd := '0'; END IF; "
        "frac := pg_catalog.rpad(pg_catalog.split_part(r::text, '.', 2), places, '0'); "
        "neg := v < 0 AND r <> 0; "
        "IF pg_catalog.length(intd) > slots THEN RETURN pg_catalog.repeat('#', pg_catalog.length(m) + 1); END IF; "
        "o := pg_catalog.array_fill(' '::text, ARRAY[GREATEST(pg_catalog.length(intpat), 1)]); "
        "digit := pg_catalog.length(intd); "
        "FOR p IN REVERSE pg_catalog.length(intpat) .. 1 LOOP c := pg_catalog.substr(intpat, p, 1); "
        "IF c IN ('9', '0') THEN "
        "IF digit >= 1 THEN o[p] := pg_catalog.substr(intd, digit, 1); digit := digit - 1; "
        "ELSIF firstzero > 0 AND p >= firstzero THEN o[p] := '0'; END IF; "
        "ELSIF digit >= 1 OR (firstzero > 0 AND p > firstzero) THEN "
        "o[p] := CASE WHEN c = 'G' THEN gch ELSE ',' END; END IF; END LOOP; "
        "res := CASE WHEN pg_catalog.length(intpat) = 0 THEN '' ELSE pg_catalog.array_to_string(o, '') END; "
        "IF d > 0 THEN res := res || CASE WHEN pg_catalog.substr(m, d, 1) = 'D' THEN dch ELSE '.' END; "
        "n := places; IF fm THEN WHILE n > 0 AND pg_catalog.substr(fracpat, n, 1) = '9' "
        "AND pg_catalog.substr(frac, n, 1) = '0' LOOP n := n - 1; END LOOP; END IF; "
        "res := res || pg_catalog.substr(frac, 1, n); END IF; "
        "lead := pg_catalog.length(res) - pg_catalog.length(pg_catalog.ltrim(res, ' ')); "
        "IF neg THEN IF lead = 0 THEN res := '-' || res; "
        "ELSE res := overlay(res placing '-' from lead for 1); END IF; END IF; "
        "IF fm THEN RETURN NULLIF(pg_catalog.ltrim(res, ' '), ''); END IF; "
        "IF NOT neg OR lead <> 0 THEN res := ' ' || res; END IF; "
        "RETURN res; END $$",
        "korva_ora.to_char(v numeric, mask text) RETURNS text LANGUAGE sql STABLE AS $$ "
        "SELECT CASE WHEN mask ~* '^(FM)?[90GD,.]+$' THEN korva_ora.number_text(v, mask, "
        "pg_catalog.substr(korva_ora.setting('korva.nls_numeric_characters', ',.'), 1, 1), "
        "pg_catalog.substr(korva_ora.setting('korva.nls_numeric_characters', ',.'), 2, 1)) "
        "WHEN mask ~* '[DG]' THEN pg_catalog.translate(pg_catalog.to_char(v, mask), '.,', "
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
        "korva_ora.to_char(v numeric, mask text, nls text) RETURNS text LANGUAGE sql STABLE AS $$ "
        "SELECT CASE WHEN mask ~* '^(FM)?[90GD,.]+$' THEN "
        "korva_ora.number_text(v, mask, pg_catalog.substr(c, 1, 1), pg_catalog.substr(c, 2, 1)) "
        "WHEN mask ~* '[DG]' AND nls ~* 'NLS_NUMERIC_CHARACTERS' THEN "
        "pg_catalog.translate(pg_catalog.to_char(v, mask), '.,', "
        "pg_catalog.substring(nls, '''(..)''')) ELSE pg_catalog.to_char(v, mask) END "
        "FROM (SELECT COALESCE(pg_catalog.substring(nls, '(?i)NLS_NUMERIC_CHARACTERS\\s*=\\s*''(..)'''), "
        "korva_ora.setting('korva.nls_numeric_characters', ',.')) c) n $$",
        "korva_ora.to_char(v double precision, mask text, nls text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ "
        "SELECT korva_ora.to_char(v::numeric, mask, nls) $$",
        "korva_ora.to_char(v bigint, mask text, nls text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ "
        "SELECT korva_ora.to_char(v::numeric, mask, nls) $$",
        "korva_ora.to_number(v text) RETURNS numeric LANGUAGE sql STABLE AS $$ "
        "SELECT pg_catalog.translate(pg_catalog.btrim(v), "
        "pg_catalog.substr(korva_ora.setting('korva.nls_numeric_characters', ',.'), 1, 1) || '.', "
        "'.' || pg_catalog.substr(korva_ora.setting('korva.nls_numeric_characters', ',.'), 1, 1))::numeric $$",
        "korva_ora.to_number(v numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT v $$",
        // With a mask: D and G are the session's decimal and group characters; without
        // them a '.' is the decimal point and ',' groups.
        // A model of digits holds no more digits than it has places, before and after its
        // decimal character: TO_NUMBER('12345,6', '999D9') is ORA-01722. t: the number's text
        // with a point for its decimal character and no group characters.
        "korva_ora.masked_number(t text, mask text) RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$ "
        "DECLARE m text := pg_catalog.upper(mask); d int; ip text; fp text; u text := pg_catalog.ltrim(t, '+-'); "
        "BEGIN IF t IS NULL THEN RETURN NULL; END IF; "
        "IF pg_catalog.substr(m, 1, 2) = 'FM' THEN m := pg_catalog.substr(m, 3); END IF; "
        "IF m ~ '^[90GD,.]+$' THEN d := pg_catalog.strpos(pg_catalog.translate(m, 'D', '.'), '.'); "
        "ip := CASE WHEN d > 0 THEN pg_catalog.substr(m, 1, d - 1) ELSE m END; "
        "fp := CASE WHEN d > 0 THEN pg_catalog.substr(m, d + 1) ELSE '' END; "
        "IF pg_catalog.length(pg_catalog.split_part(u, '.', 1)) > pg_catalog.length(pg_catalog.translate(ip, 'G,', '')) "
        "OR pg_catalog.length(pg_catalog.split_part(u, '.', 2)) > pg_catalog.length(fp) THEN "
        "RAISE EXCEPTION 'ORA-01722: invalid number'; END IF; END IF; "
        "RETURN t::numeric; END $$",
        "korva_ora.to_number(v text, mask text) RETURNS numeric LANGUAGE sql STABLE AS $$ "
        "SELECT korva_ora.masked_number(CASE WHEN mask ~* '[DG]' THEN pg_catalog.translate(pg_catalog.replace(pg_catalog.btrim(v), "
        "pg_catalog.substr(korva_ora.setting('korva.nls_numeric_characters', ',.'), 2, 1), ''), "
        "pg_catalog.substr(korva_ora.setting('korva.nls_numeric_characters', ',.'), 1, 1), '.') "
        "ELSE pg_catalog.replace(pg_catalog.btrim(v), ',', '') END, mask) $$",
        "korva_ora.to_number(v numeric, mask text) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT v $$",
        // The NLS argument sets the call's decimal and group characters
        // (NLS_NUMERIC_CHARACTERS = '.,'); TO_DATE reads either language's names anyway.
        "korva_ora.nls_numeric(nls text) RETURNS text LANGUAGE sql STABLE AS $$ "
        "SELECT COALESCE(pg_catalog.substring(nls, '(?i)NLS_NUMERIC_CHARACTERS\\s*=\\s*''(..)'''), "
        "korva_ora.setting('korva.nls_numeric_characters', ',.')) $$",
        "korva_ora.to_number(v text, mask text, nls text) RETURNS numeric LANGUAGE sql STABLE AS $$ "
        "SELECT korva_ora.masked_number(CASE WHEN mask ~* '[DG]' THEN pg_catalog.translate(pg_catalog.replace(pg_catalog.btrim(v), "
        "pg_catalog.substr(c, 2, 1), ''), pg_catalog.substr(c, 1, 1), '.') "
        "ELSE pg_catalog.replace(pg_catalog.btrim(v), ',', '') END, mask) FROM (SELECT korva_ora.nls_numeric(nls) c) n $$",
        "korva_ora.to_number(v numeric, mask text, nls text) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT v $$",
        // TO_DATE reads the text element by element as Oracle does: blanks skipped, any
        // punctuation for any, missing trailing elements taken from today (day 1), and
        // Oracle's errors for what no calendar has. Without a mask, the session's format;
        // read implicitly, the time may follow it.
        "korva_ora.ora_to_date(v text, mask text, defaulted boolean) RETURNS timestamp(0) LANGUAGE plpgsql STABLE AS $$ "
        "DECLARE now timestamp := korva_ora.sysdate(); "
        "cy int := pg_catalog.date_part('year', now)::int; y int := cy; "
        "mo int := pg_catalog.date_part('month', now)::int; d int := 1; h int := 0; mi int := 0; s int := 0; "
        "pm boolean := false; twelve boolean := false; p int := 1; i int := 1; n int := pg_catalog.length(v); "
        "m text := pg_catalog.upper(mask); ml int := pg_catalog.length(mask); el text; num text; w int; ch text; "
        "months text[] := ARRAY['JANEIRO','FEVEREIRO','MARÇO','ABRIL','MAIO','JUNHO','JULHO','AGOSTO','SETEMBRO',"
        "'OUTUBRO','NOVEMBRO','DEZEMBRO']; "
        "english text[] := ARRAY['JANUARY','FEBRUARY','MARCH','APRIL','MAY','JUNE','JULY','AUGUST','SEPTEMBER',"
        "'OCTOBER','NOVEMBER','DECEMBER']; found boolean; len int; e int; "
        "BEGIN "
        "IF v IS NULL OR mask IS NULL THEN RETURN NULL; END IF; "
        "WHILE i <= ml LOOP "
        "WHILE p <= n AND pg_catalog.substr(v, p, 1) = ' ' LOOP p := p + 1; END LOOP; "
        "EXIT WHEN p > n; "
        "IF pg_catalog.substr(m, i, 1) = '\"' THEN "
        "e := pg_catalog.strpos(pg_catalog.substr(mask, i + 1), '\"'); "
        "IF pg_catalog.substr(v, p, e - 1) <> pg_catalog.substr(mask, i + 1, e - 1) THEN "
        "RAISE EXCEPTION 'ORA-01861: literal does not match format string'; END IF; "
        "p := p + e - 1; i := i + e + 1; CONTINUE; END IF; "
        "el := pg_catalog.substring(pg_catalog.substr(m, i), "
        "'^(YYYY|RRRR|HH24|HH12|MONTH|MON|DAY|DDD|DY|YY|RR|MM|DD|HH|MI|SS|AM|PM|FM|Q|D|Y)'); "
        "IF el IS NULL THEN ch := pg_catalog.substr(m, i, 1); i := i + 1; "
        "IF ch = ' ' THEN CONTINUE; END IF; "
        "IF pg_catalog.substr(v, p, 1) !~ '^[[:alnum:]]$' THEN p := p + 1; "
        "ELSIF ch ~ '^[[:alnum:]]$' THEN RAISE EXCEPTION 'ORA-01821: date format not recognized'; END IF; "
        "CONTINUE; END IF; "
        "i := i + pg_catalog.length(el); "
        "CONTINUE WHEN el = 'FM'; "
        "IF el IN ('YYYY','RRRR','YY','RR','MM','DD','HH24','HH','HH12','MI','SS') THEN "
        "w := CASE WHEN el IN ('YYYY','RRRR') THEN 4 ELSE 2 END; "
        "num := pg_catalog.substring(pg_catalog.substr(v, p), ('^[-+]?[0-9]{1,' || w || '}')); "
        "IF num IS NULL OR num !~ '[0-9]' THEN "
        "RAISE EXCEPTION 'ORA-01858: a non-numeric character was found where a numeric was expected'; END IF; "
        "p := p + pg_catalog.length(num); "
        "IF el = 'YYYY' THEN y := num::int; "
        "ELSIF el = 'RRRR' THEN y := num::int; "
        "IF pg_catalog.length(pg_catalog.ltrim(num, '+-')) <= 2 THEN y := y + CASE WHEN y < 50 THEN 2000 ELSE 1900 END; END IF; "
        "ELSIF el = 'YY' THEN y := cy / 100 * 100 + num::int; "
        "ELSIF el = 'RR' THEN y := CASE WHEN num::int < 50 THEN CASE WHEN cy % 100 < 50 THEN cy / 100 * 100 + num::int "
        "ELSE cy / 100 * 100 + 100 + num::int END ELSE CASE WHEN cy % 100 < 50 THEN cy / 100 * 100 - 100 + num::int "
        "ELSE cy / 100 * 100 + num::int END END; "
        "ELSIF el = 'MM' THEN mo := num::int; ELSIF el = 'DD' THEN d := num::int; "
        "ELSIF el = 'HH24' THEN h := num::int; ELSIF el IN ('HH','HH12') THEN h := num::int; twelve := true; "
        "ELSIF el = 'MI' THEN mi := num::int; ELSE s := num::int; END IF; "
        "ELSIF el IN ('AM','PM') THEN pm := pg_catalog.upper(pg_catalog.substr(v, p, 2)) = 'PM'; p := p + 2; "
        "ELSIF el IN ('MON','MONTH') THEN found := false; "
        "FOR k IN 1 .. 12 LOOP "
        "len := CASE WHEN el = 'MON' THEN 3 ELSE pg_catalog.length(months[k]) END; "
        "IF korva_ora.upper(pg_catalog.substr(v, p, len)) = pg_catalog.substr(months[k], 1, len) THEN "
        "mo := k; p := p + len; found := true; EXIT; END IF; "
        "len := CASE WHEN el = 'MON' THEN 3 ELSE pg_catalog.length(english[k]) END; "
        "IF pg_catalog.upper(pg_catalog.substr(v, p, len)) = pg_catalog.substr(english[k], 1, len) THEN "
        "mo := k; p := p + len; found := true; EXIT; END IF; END LOOP; "
        "IF NOT found THEN RAISE EXCEPTION 'ORA-01843: not a valid month'; END IF; "
        "ELSE RAISE EXCEPTION 'ORA-01821: date format not recognized'; END IF; "
        "END LOOP; "
        "WHILE p <= n AND pg_catalog.substr(v, p, 1) = ' ' LOOP p := p + 1; END LOOP; "
        "IF p <= n THEN "
        "IF defaulted AND pg_catalog.strpos(m, 'HH') = 0 THEN "
        "RETURN korva_ora.ora_to_date(v, mask || ' HH24:MI:SS', false); END IF; "
        "RAISE EXCEPTION 'ORA-01830: date format picture ends before converting entire input string'; END IF; "
        "IF twelve THEN IF h < 1 OR h > 12 THEN RAISE EXCEPTION 'ORA-01849: hour must be between 1 and 12'; END IF; "
        "h := h % 12 + CASE WHEN pm THEN 12 ELSE 0 END; END IF; "
        "IF mo < 1 OR mo > 12 THEN RAISE EXCEPTION 'ORA-01843: not a valid month'; END IF; "
        "IF y < 1 OR y > 9999 THEN "
        "RAISE EXCEPTION 'ORA-01841: (full) year must be between -4713 and +9999, and not be 0'; END IF; "
        "IF d < 1 OR d > 31 THEN "
        "RAISE EXCEPTION 'ORA-01847: day of month must be between 1 and last day of month'; END IF; "
        "IF d > pg_catalog.date_part('day', pg_catalog.make_date(y, mo, 1) + interval '1 month' - interval '1 day') THEN "
        "RAISE EXCEPTION 'ORA-01839: date not valid for month specified'; END IF; "
        "IF h < 0 OR h > 23 THEN RAISE EXCEPTION 'ORA-01850: hour must be between 0 and 23'; END IF; "
        "IF mi < 0 OR mi > 59 THEN RAISE EXCEPTION 'ORA-01851: minutes must be between 0 and 59'; END IF; "
        "IF s < 0 OR s > 59 THEN RAISE EXCEPTION 'ORA-01852: seconds must be between 0 and 59'; END IF; "
        "RETURN pg_catalog.make_timestamp(y, mo, d, h, mi, s); END $$",
        "korva_ora.to_date(v text, mask text) RETURNS timestamp(0) LANGUAGE sql STABLE AS $$ "
        "SELECT korva_ora.ora_to_date(v, mask, false) $$",
        "korva_ora.to_date(v text, mask text, nls text) RETURNS timestamp(0) LANGUAGE sql STABLE AS $$ "
        "SELECT korva_ora.ora_to_date(v, mask, false) $$",
        "korva_ora.to_date(v text) RETURNS timestamp(0) LANGUAGE sql STABLE AS $$ "
        "SELECT korva_ora.ora_to_date(v, korva_ora.setting('korva.nls_date_format', 'DD/MM/YYYY'), false) $$",
        // A date given to TO_DATE is first its text in the session's format.
        "korva_ora.to_date(v timestamp) RETURNS timestamp(0) LANGUAGE sql STABLE AS $$ "
        "SELECT korva_ora.to_date(korva_ora.ora_text(v)) $$",
        "korva_ora.to_date(v timestamp, mask text) RETURNS timestamp(0) LANGUAGE sql STABLE AS $$ "
        "SELECT korva_ora.to_date(korva_ora.ora_text(v), mask) $$",
        // A value written into or compared with a NUMBER or DATE column: text is read by
        // the session's NLS, a number or a date stays what it is.
        "korva_ora.implicit_number(v text) RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT korva_ora.to_number(v) $$",
        "korva_ora.implicit_number(v numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT v $$",
        "korva_ora.implicit_date(v text) RETURNS timestamp(0) LANGUAGE sql STABLE AS $$ "
        "SELECT korva_ora.ora_to_date(v, korva_ora.setting('korva.nls_date_format', 'DD/MM/YYYY'), true) $$",
        "korva_ora.implicit_date(v timestamp) RETURNS timestamp LANGUAGE sql IMMUTABLE AS $$ SELECT v $$",
        // A date as text by a mask: Oracle's month and day names (Portuguese unless the
        // language is English), in the case the element is written (MONTH, Month, month),
        // the month's name padded to nine unless FM, which toggles. Masks without names
        // or FM are the server's own TO_CHAR, which writes the numbers as Oracle does.
        "korva_ora.date_text(v timestamp, mask text, language text) RETURNS text LANGUAGE plpgsql STABLE AS $$ "
        "DECLARE r text := ''; i int := 1; m text := pg_catalog.upper(mask); ml int := pg_catalog.length(mask); "
        "el text; written text; fm boolean := false; name text; e int; "
        "en boolean := language ~* '(AMERICAN|ENGLISH)'; "
        "months text[] := CASE WHEN en THEN ARRAY['JANUARY','FEBRUARY','MARCH','APRIL','MAY','JUNE','JULY','AUGUST',"
        "'SEPTEMBER','OCTOBER','NOVEMBER','DECEMBER'] ELSE ARRAY['JANEIRO','FEVEREIRO','MARÇO','ABRIL','MAIO','JUNHO',"
        "'JULHO','AGOSTO','SETEMBRO','OUTUBRO','NOVEMBRO','DEZEMBRO'] END; "
        "days text[] := CASE WHEN en THEN ARRAY['SUNDAY','MONDAY','TUESDAY','WEDNESDAY','THURSDAY','FRIDAY','SATURDAY'] "
        "ELSE ARRAY['DOMINGO','SEGUNDA-FEIRA','TERÇA-FEIRA','QUARTA-FEIRA','QUINTA-FEIRA','SEXTA-FEIRA','SÁBADO'] END; "
        "BEGIN "
        "IF v IS NULL THEN RETURN NULL; END IF; "
        "WHILE i <= ml LOOP "
        "IF pg_catalog.substr(m, i, 1) = '\"' THEN "
        "e := pg_catalog.strpos(pg_catalog.substr(mask, i + 1), '\"'); "
        "IF e = 0 THEN RAISE EXCEPTION 'ORA-01861: literal does not match format string'; END IF; "
        "r := r || pg_catalog.substr(mask, i + 1, e - 1); i := i + e + 1; CONTINUE; END IF; "
        "el := pg_catalog.substring(pg_catalog.substr(m, i), "
        "'^(YYYY|RRRR|HH24|HH12|MONTH|MON|DAY|DDD|DY|YY|RR|MM|DD|HH|MI|SS|AM|PM|FM|Q|D|Y)'); "
        "IF el IS NULL THEN "
        "IF pg_catalog.substr(m, i, 1) ~ '^[[:alnum:]]$' THEN "
        "RAISE EXCEPTION 'ORA-01821: date format not recognized'; END IF; "
        "r := r || pg_catalog.substr(mask, i, 1); i := i + 1; CONTINUE; END IF; "
        "written := pg_catalog.substr(mask, i, pg_catalog.length(el)); i := i + pg_catalog.length(el); "
        "IF el = 'FM' THEN fm := NOT fm; CONTINUE; END IF; "
        "IF el IN ('MONTH','MON','DAY','DY') THEN "
        "name := CASE WHEN el IN ('MONTH','MON') THEN months[pg_catalog.date_part('month', v)::int] "
        "ELSE days[pg_catalog.date_part('dow', v)::int + 1] END; "
        "IF el IN ('MON','DY') THEN name := pg_catalog.substr(name, 1, 3); "
        "ELSIF el = 'MONTH' AND NOT fm THEN name := pg_catalog.rpad(name, 9); END IF; "
        "IF written ~ '^[a-z]' THEN name := korva_ora.lower(name); "
        "ELSIF pg_catalog.length(written) > 1 AND pg_catalog.substr(written, 2, 1) ~ '^[a-z]$' THEN "
        "name := pg_catalog.substr(name, 1, 1) || korva_ora.lower(pg_catalog.substr(name, 2)); END IF; "
        "r := r || name; "
        "ELSIF el IN ('YY','RR') THEN r := r || pg_catalog.to_char(v, 'YY'); "
        "ELSIF el = 'RRRR' THEN r := r || pg_catalog.to_char(v, CASE WHEN fm THEN 'FMYYYY' ELSE 'YYYY' END); "
        "ELSIF el IN ('AM','PM','Q','D','Y') THEN r := r || pg_catalog.to_char(v, el); "
        "ELSE r := r || pg_catalog.to_char(v, CASE WHEN fm THEN 'FM' ELSE '' END || el); END IF; "
        "END LOOP; RETURN r; END $$",
        "korva_ora.to_char(v timestamp, mask text) RETURNS text LANGUAGE sql STABLE AS $$ "
        "SELECT CASE WHEN mask ~* '(MON|DAY|DY|FM|RR)' THEN "
        "korva_ora.date_text(v, mask, korva_ora.setting('korva.nls_date_language', 'BRAZILIAN PORTUGUESE')) "
        "ELSE pg_catalog.to_char(v, mask) END $$",
        "korva_ora.to_char(v timestamp, mask text, nls text) RETURNS text LANGUAGE sql STABLE AS $$ "
        "SELECT korva_ora.date_text(v, mask, COALESCE(pg_catalog.substring(nls, '(?i)NLS_DATE_LANGUAGE *= *''?([A-Za-z ]+)'), "
        "korva_ora.setting('korva.nls_date_language', 'BRAZILIAN PORTUGUESE'))) $$",
        // REPLACE with nothing to put in ('' is NULL) removes what it finds; with nothing
        // to find it gives the text back.
        "korva_ora.replace(s text, f text, r text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ "
        "SELECT CASE WHEN f IS NULL THEN s ELSE NULLIF(pg_catalog.replace(s, f, COALESCE(r, '')), '') END $$",
        "korva_ora.replace(s text, f text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ "
        "SELECT korva_ora.replace(s, f, NULL) $$",
        // REPLACE of a number works on its text by the session's NLS (REPLACE(1.5, ',', '.')).
        "korva_ora.replace(s numeric, f text, r text) RETURNS text LANGUAGE sql STABLE AS $$ "
        "SELECT korva_ora.replace(korva_ora.ora_text(s), f, r) $$",
        "korva_ora.replace(s numeric, f text) RETURNS text LANGUAGE sql STABLE AS $$ "
        "SELECT korva_ora.replace(korva_ora.ora_text(s), f, NULL) $$",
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
        // Text given to ROUND is a number by the session's NLS, as Oracle converts it.
        "korva_ora.round(v text) RETURNS numeric LANGUAGE sql STABLE AS $$ "
        "SELECT pg_catalog.round(korva_ora.to_number(v)) $$",
        "korva_ora.round(v text, places numeric) RETURNS numeric LANGUAGE sql STABLE AS $$ "
        "SELECT korva_ora.round(korva_ora.to_number(v), places) $$",
        "korva_ora.round(v text, places integer) RETURNS numeric LANGUAGE sql STABLE AS $$ "
        "SELECT korva_ora.round(korva_ora.to_number(v), places) $$",
        "korva_ora.round(v text, places text) RETURNS numeric LANGUAGE sql STABLE AS $$ "
        "SELECT korva_ora.round(korva_ora.to_number(v), korva_ora.to_number(places)) $$",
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
    // Text in arithmetic is read as a number by the session's NLS (TO_CHAR(d, 'DD') + 0),
    // as Oracle converts it; text that is no number is ORA-01722.
    const std::pair<const char*, const char*> arithmetic[] = {{"+", "plus"}, {"-", "minus"}, {"*", "times"}, {"/", "over"}};
    for (auto [op, name] : arithmetic) {
        std::string o = std::string("OPERATOR(pg_catalog.") + op + ")";
        for (auto [a, b, left, right] :
             {std::tuple{"text", "numeric", "korva_ora.to_number(a)", "b"},
              std::tuple{"numeric", "text", "a", "korva_ora.to_number(b)"},
              std::tuple{"text", "text", "korva_ora.to_number(a)", "korva_ora.to_number(b)"}}) {
            std::string fn = std::string(a) + "_" + name + "_" + b;
            function(fn + "(a " + a + ", b " + b + ") RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT " + left + " " +
                     o + " " + right + " $$");
            s.push_back(Operator(op, a, b, fn));
        }
    }
    // A date compared with text reads the text by the session's date format.
    for (auto [op, name] : comparisons) {
        std::string o = std::string("OPERATOR(pg_catalog.") + op + ")";
        function(std::string("date_") + name + "_text(a timestamp, b text) RETURNS boolean LANGUAGE sql STABLE AS $$ " +
                 "SELECT a " + o + " korva_ora.to_date(b) $$");
        function(std::string("text_") + name + "_date(a text, b timestamp) RETURNS boolean LANGUAGE sql STABLE AS $$ " +
                 "SELECT korva_ora.to_date(a) " + o + " b $$");
        s.push_back(Operator(op, "timestamp", "text", std::string("date_") + name + "_text"));
        s.push_back(Operator(op, "text", "timestamp", std::string("text_") + name + "_date"));
    }
    // ADD_MONTHS with a computed count (ROWNUM - 1 is a bigint, a NUMBER column a
    // numeric; a whole number
    // still finds orafce's): its whole part, the time of day kept.
    function(std::string("add_months(d timestamp, n numeric") +
                 ") RETURNS timestamp(0) LANGUAGE sql STABLE AS $$ SELECT (oracle.add_months(d::date, "
                 "pg_catalog.trunc(n)::integer) OPERATOR(pg_catalog.+) (d OPERATOR(pg_catalog.-) d::date))::timestamp(0) $$");
    // The sequences as Oracle's dictionary shows them, LAST_NUMBER the number NEXTVAL hands
    // out next (a sequence without a cache).
    s.push_back(
        "CREATE OR REPLACE VIEW korva_ora.all_sequences AS "
        "SELECT pg_catalog.upper(schemaname::text)::varchar(128) sequence_owner, "
        "pg_catalog.upper(sequencename::text)::varchar(128) sequence_name, min_value::numeric min_value, "
        "max_value::numeric max_value, increment_by::numeric increment_by, "
        "(CASE WHEN last_value IS NULL THEN start_value ELSE last_value + increment_by END)::numeric last_number "
        "FROM pg_catalog.pg_sequences");
    return s;
}

}  // namespace

const std::vector<std::string>& PostgresSupportSql() {
    static const std::vector<std::string> script = Build();
    return script;
}

}  // namespace db::sql
