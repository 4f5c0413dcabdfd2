#include "platform/db/sql/Functions.h"

#include <algorithm>
#include <limits>
#include <cmath>
#include <cstring>
#include <iterator>

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"

#include "platform/db/sql/FunctionTable.h"
#include "platform/db/sql/OracleFormat.h"
#include "platform/db/sql/Tokenizer.h"

namespace db::sql {

Value FromSqlite(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER: return Value(static_cast<std::int64_t>(sqlite3_value_int64(v)));
        case SQLITE_FLOAT: return Value(sqlite3_value_double(v));
        case SQLITE_TEXT:
            return Value(std::string(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v)));
        case SQLITE_BLOB: {
            auto p = static_cast<const std::uint8_t*>(sqlite3_value_blob(v));
            return Value(Blob(p, p + sqlite3_value_bytes(v)));
        }
        default: return Value();
    }
}

void ToSqlite(sqlite3_context* ctx, const Value& v) {
    if (v.IsNull()) sqlite3_result_null(ctx);
    else if (v.IsInteger()) sqlite3_result_int64(ctx, v.Integer());
    else if (v.IsFloat()) sqlite3_result_double(ctx, v.Float());
    else if (v.IsText()) {
        // Oracle has no empty string.
        if (v.Text().empty()) sqlite3_result_null(ctx);
        else sqlite3_result_text(ctx, v.Text().data(), static_cast<int>(v.Text().size()), SQLITE_TRANSIENT);
    } else sqlite3_result_blob(ctx, v.Bytes().data(), static_cast<int>(v.Bytes().size()), SQLITE_TRANSIENT);
}

namespace {

FunctionHost& Host(sqlite3_context* ctx) { return static_cast<FunctionHost*>(sqlite3_user_data(ctx))->Active(); }
const NlsSettings& Nls(sqlite3_context* ctx) { return Host(ctx).session->Nls(); }

bool IsNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

std::string Text(sqlite3_value* v) {
    const unsigned char* t = sqlite3_value_text(v);
    return t ? std::string(reinterpret_cast<const char*>(t), sqlite3_value_bytes(v)) : std::string();
}

void ResultText(sqlite3_context* ctx, const std::string& s) {
    if (s.empty()) sqlite3_result_null(ctx);
    else sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

// NUMBER has no infinity and no NaN: a computation that makes one overflowed
// (ORA-01426), or took an argument out of its range (ORA-01428, SQRT(-1)).
EngineError NotANumber(double v) {
    if (std::isnan(v)) return Ora(1428, "argument is out of range");
    return Ora(1426, "numeric overflow");
}
double Finite(double v) {
    if (!std::isfinite(v)) throw NotANumber(v);
    return v;
}

// A number in an Oracle text context; text arguments keep their own text.
std::string AsText(sqlite3_context* ctx, sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER: return std::to_string(sqlite3_value_int64(v));
        case SQLITE_FLOAT: return NumberToText(Finite(sqlite3_value_double(v)), Nls(ctx));
        case SQLITE_NULL: return {};
        default: return Text(v);
    }
}

// A text in an Oracle number context converts by the session's NLS (ORA-01722 when it cannot).
double AsNumber(sqlite3_context* ctx, sqlite3_value* v) {
    int t = sqlite3_value_type(v);
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) return Finite(sqlite3_value_double(v));
    std::string s = Text(v);
    try {
        return CharToNumber(s, "", Nls(ctx));
    } catch (const EngineError&) {
        // A text that is a plain C number (from a text column holding "12.5") still counts.
        char* end = nullptr;
        double d = std::strtod(s.c_str(), &end);
        if (!s.empty() && end && *end == '\0') return d;
        throw;
    }
}

bool IsNumeric(sqlite3_value* v) {
    int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

void ResultNumber(sqlite3_context* ctx, double v) {
    if (!std::isfinite(v)) return sqlite3_result_error(ctx, NotANumber(v).what(), -1);
    if (std::floor(v) == v && std::fabs(v) < 9e15) sqlite3_result_int64(ctx, static_cast<std::int64_t>(v));
    else sqlite3_result_double(ctx, v);
}

// A text made a number: a whole one of 64 bits as that integer (a key past 2^53 keeps
// every digit), any other through CharToNumber.
void ResultNumberText(sqlite3_context* ctx, const std::string& text, std::string_view mask) {
    std::int64_t whole = 0;
    if (WholeNumberText(text, whole)) {
        if (!mask.empty()) CharToNumber(text, mask, Nls(ctx));  // the mask's places judge it still
        return sqlite3_result_int64(ctx, whole);
    }
    ResultNumber(ctx, CharToNumber(text, mask, Nls(ctx)));
}

// UTF-8 helpers: Oracle's string functions count characters.
std::vector<std::string> Chars(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// Where each character of `s` begins, by the rule Chars splits with; empty when every
// byte is ASCII (each byte a character), which the string functions read without it.
bool CharStarts(const std::string& s, std::vector<size_t>& starts) {
    size_t i = 0;
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
    if (i == s.size()) return false;
    starts.clear();
    for (size_t k = 0; k < i; ++k) starts.push_back(k);
    while (i < s.size()) {
        unsigned char c = s[i];
        starts.push_back(i);
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    }
    return true;
}

std::string Join(const std::vector<std::string>& v, size_t from, size_t to) {
    std::string s;
    for (size_t i = from; i < to && i < v.size(); ++i) s += v[i];
    return s;
}

// Every function body runs under this guard: EngineErrors become SQLite errors
// whose text keeps the ORA code, which the engine reads back.
template <typename F>
void Guard(sqlite3_context* ctx, F&& f) {
    try {
        f();
    } catch (const EngineError& e) {
        // PL/SQL's own conversions fail with VALUE_ERROR; SQL's with INVALID_NUMBER.
        if (e.Code() == 1722 && Host(ctx).procedural)
            return sqlite3_result_error(
                ctx, Ora(6502, "PL/SQL: numeric or value error: character to number conversion error").what(), -1);
        sqlite3_result_error(ctx, e.what(), -1);
    } catch (const core::EConvertError& e) {
        // A day number past the calendar (years 1..9999) is Oracle's year error.
        std::string what = e.what();
        if (what.rfind("Date out of the supported range", 0) == 0 ||
            what.rfind("Invalid argument to date encode", 0) == 0)
            what = Ora(1841, "(full) year must be between -4713 and +9999, and not be 0").what();
        sqlite3_result_error(ctx, what.c_str(), -1);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// A VARCHAR2 holds 4000 characters in SQL and 32767 in PL/SQL: a text built past that
// is refused, as Oracle refuses it, instead of growing as far as memory goes.
constexpr double kSqlTextLimit = 4000, kPlsqlTextLimit = 32767;

void CheckTextLength(sqlite3_context* ctx, double chars) {
    if (Host(ctx).plsql) {
        if (chars > kPlsqlTextLimit)
            throw Ora(6502, "PL/SQL: numeric or value error: character string buffer too small");
    } else if (chars > kSqlTextLimit) {
        throw Ora(1489, "result of string concatenation is too long");
    }
}

size_t CharCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// A count or position argument as a whole number, held within `limit` either way
// (a double past the range of long has no whole value to cast to).
long WholeArg(double v, double limit = 1e15) {
    if (std::isnan(v)) return 0;
    return static_cast<long>(std::clamp(v, -limit, limit));
}

#define FN(name) void name(sqlite3_context* ctx, int argc, sqlite3_value** argv)
#define UNUSED (void)argc, (void)argv

FN(OraConcat) {
    Guard(ctx, [&] {
        std::string s;
        size_t chars = 0;
        for (int i = 0; i < argc; ++i) {
            std::string part = AsText(ctx, argv[i]);
            chars += CharCount(part);
            CheckTextLength(ctx, static_cast<double>(chars));
            s += part;
        }
        ResultText(ctx, s);
    });
}

// a / b as Oracle's NUMBER has it: the quotient's significant digits, not the binary
// double's (10 / 3 * 3 is 9,99..., and TRUNC keeps it below 10); a zero divisor is ORA-01476.
// The double nearest the quotient's 15 significant digits: r / 10^k of the rounded
// 15-digit integer r, which a division of two exact doubles gives correctly rounded.
// Per row, so without the digits' rendering DecimalValue makes; the rare quotient
// out of this range takes it.
double QuotientDigits(double q) {
    static constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    double m = std::fabs(q);
    if (!(m >= 1e-7 && m < 1e14)) return core::DecimalValue(q);
    int k = 14 - static_cast<int>(std::floor(std::log10(m)));
    k = std::clamp(k, 1, 22);
    // log10 rounds up just below a power of ten: the scaled value says which k it is.
    double p = m * kTens[k];
    if (p >= 1e15 && k > 1) p = m * kTens[--k];
    else if (p < 1e14 && k < 22) p = m * kTens[++k];
    // p rounded to a whole number by the exact product's fraction: p itself is rounded
    // near a half (its ulp is up to 1/8); the product's error is exact (Dekker's product).
    auto split = [](double x, double& hi, double& lo) {
        double c = 134217729.0 * x;
        hi = c - (c - x);
        lo = x - hi;
    };
    double mh, ml, th, tl;
    split(m, mh, ml);
    split(kTens[k], th, tl);
    double error = ((mh * th - p) + mh * tl + ml * th) + ml * tl;
    double r = std::round(p), d = (p - r) + error;
    // An exact half goes to the even digit, as the rendering of DecimalValue takes it.
    auto odd = [](double x) { return std::floor(x * 0.5) * 2 != x; };
    if (d > 0.5 || (d == 0.5 && odd(r))) r += 1;
    else if (d < -0.5 || (d == -0.5 && odd(r))) r -= 1;
    double v = r / kTens[k];
    return q < 0 ? -v : v;
}

FN(OraQuotient) {
    UNUSED;
    Guard(ctx, [&] {
        if (IsNull(argv[0]) || IsNull(argv[1])) return sqlite3_result_null(ctx);
        double b = AsNumber(ctx, argv[1]);
        if (b == 0) throw Ora(1476, "divisor is equal to zero");
        ResultNumber(ctx, QuotientDigits(AsNumber(ctx, argv[0]) / b));
    });
}

FN(OraSysdate) {
    UNUSED;
    sqlite3_result_double(ctx, Host(ctx).session->SysDate());
}
FN(OraUser) {
    UNUSED;
    ResultText(ctx, Host(ctx).session->User());
}
FN(OraSessionTimeZone) {
    UNUSED;
    ResultText(ctx, Host(ctx).session->Nls().timeZone);
}
FN(OraUid) {
    UNUSED;
    sqlite3_result_int64(ctx, Host(ctx).session->Uid());
}
FN(OraRownum) {
    UNUSED;
    sqlite3_result_int64(ctx, ++Host(ctx).rownum);
}

// ROWNUM <= n on a grouped query: true for the first n rows that reach it. It is
// called only once the rest of the WHERE holds, so rows are numbered as Oracle
// numbers them, before grouping. Arguments after the id tie it to every table.
FN(OraRownumLe) {
    Guard(ctx, [&] {
        if (argc < 2 || IsNull(argv[0])) return sqlite3_result_int(ctx, 0);
        double limit = AsNumber(ctx, argv[0]);
        std::int64_t& seen = Host(ctx).rownumLimits[sqlite3_value_int64(argv[1])];
        if (seen >= limit) return sqlite3_result_int(ctx, 0);
        ++seen;
        sqlite3_result_int(ctx, seen <= limit);
    });
}

FN(OraNextval) {
    UNUSED;
    Guard(ctx, [&] { sqlite3_result_int64(ctx, Host(ctx).sequence(core::UpperCase(Text(argv[0])), true)); });
}
FN(OraCurrval) {
    UNUSED;
    Guard(ctx, [&] { sqlite3_result_int64(ctx, Host(ctx).sequence(core::UpperCase(Text(argv[0])), false)); });
}

FN(Nvl) {
    UNUSED;
    sqlite3_result_value(ctx, IsNull(argv[0]) ? argv[1] : argv[0]);
}
FN(Nvl2) {
    UNUSED;
    sqlite3_result_value(ctx, IsNull(argv[0]) ? argv[2] : argv[1]);
}

// DECODE compares with the type of the first search value, and NULL matches NULL.
// Numbers compare by their decimal value, as "=" does: a sum of amounts carries binary
// noise that Oracle's NUMBER has not (439,13 + 9424,41 is 9863,54).
FN(Decode) {
    Guard(ctx, [&] {
        if (argc < 3) throw Ora(938, "not enough arguments for function");
        sqlite3_value* e = argv[0];
        bool numeric = IsNumeric(argv[1]);
        int i = 1;
        for (; i + 1 < argc; i += 2) {
            sqlite3_value* s = argv[i];
            bool match;
            if (IsNull(e) || IsNull(s)) match = IsNull(e) && IsNull(s);
            else if (numeric) match = core::DecimalValue(AsNumber(ctx, e)) == core::DecimalValue(AsNumber(ctx, s));
            else match = AsText(ctx, e) == AsText(ctx, s);
            if (match) {
                sqlite3_result_value(ctx, argv[i + 1]);
                return;
            }
        }
        if (i < argc) sqlite3_result_value(ctx, argv[i]);
        else sqlite3_result_null(ctx);
    });
}

// DECODE's key of a value (its expression or a search value) by the first search value's
// type: a simple CASE over the keys finds what DECODE finds. NULL is a key of its own (an
// empty blob: no text or number equals it), numbers compare on their decimal digits.
FN(DecodeKey) {
    UNUSED;
    Guard(ctx, [&] {
        sqlite3_value* v = argv[0];
        if (IsNull(v)) return sqlite3_result_zeroblob(ctx, 0);
        if (!IsNumeric(argv[1])) return ResultText(ctx, AsText(ctx, v));
        if (sqlite3_value_type(v) == SQLITE_INTEGER) return sqlite3_result_int64(ctx, sqlite3_value_int64(v));
        std::int64_t whole = 0;
        if (sqlite3_value_type(v) == SQLITE_TEXT && WholeNumberText(Text(v), whole))
            return sqlite3_result_int64(ctx, whole);
        sqlite3_result_double(ctx, core::DecimalValue(AsNumber(ctx, v)));
    });
}

// The sign and currency elements of a number model: S first or last, MI or PR last,
// L (the local currency, "R$") first, around a plain number model. Returns false when
// the mask is no such model (a date mask ending in MI, say).
bool IsNumberMask(const std::string& mask);

bool SignedNumberToChar(double v, const std::string& mask, const NlsSettings& nls, std::string& out) {
    std::string m = UpperMask(mask);
    bool fm = m.rfind("FM", 0) == 0;
    if (fm) m.erase(0, 2);
    enum { None, LeadS, TrailS, Mi, Pr } sign = None;
    bool currency = false;
    if (!m.empty() && m[0] == 'S') sign = LeadS, m.erase(0, 1);
    if (!m.empty() && m[0] == 'L') currency = true, m.erase(0, 1);
    if (sign == None && m.size() > 1 && m.back() == 'S') sign = TrailS, m.pop_back();
    else if (sign == None && m.size() > 2 && m.compare(m.size() - 2, 2, "MI") == 0) sign = Mi, m.resize(m.size() - 2);
    else if (sign == None && m.size() > 2 && m.compare(m.size() - 2, 2, "PR") == 0) sign = Pr, m.resize(m.size() - 2);
    if (sign == None && !currency) return false;
    if (!IsNumberMask(m)) {
        // "HH24:MI" ends like a sign element too: only a number model left over is one.
        if (m.find_first_of("90") != std::string::npos && m.find_first_not_of("90DG.,") == std::string::npos)
            throw Ora(1481, "invalid number format model");
        return false;
    }
    bool negative = v < 0;
    std::string body = NumberToChar(std::fabs(v), (fm ? "FM" : "") + m, nls);
    if (!fm && !body.empty() && body[0] == ' ') body.erase(0, 1);  // the sign's place
    size_t digits = body.find_first_not_of(' ');
    if (digits == std::string::npos) digits = body.size();
    std::string pad = body.substr(0, digits), number = body.substr(digits);
    if (currency) number = "R$" + number;
    switch (sign) {
        case LeadS: number = (negative ? "-" : "+") + number; break;
        case TrailS: number += negative ? "-" : "+"; break;
        case Mi: number += negative ? "-" : (fm ? "" : " "); break;
        case Pr:
            if (negative) number = "<" + number + ">";
            else if (!fm) pad = " " + pad, number += " ";
            break;
        case None:
            if (negative) number = "-" + number;
            else if (!fm) pad = " " + pad;
            break;
    }
    out = pad + number;
    return true;
}

bool IsNumberMask(const std::string& mask) {
    std::string m = UpperMask(mask);
    if (m.rfind("FM", 0) == 0) m.erase(0, 2);
    if (m.empty()) return false;
    for (char c : m)
        if (!std::strchr("90DG.,", c)) return false;
    // 'DD' is the day of the month: a number model has digits.
    return m.find_first_of("90") != std::string::npos;
}

enum class MaskKind { Number, Date };
struct KnownMask {
    MaskKind kind;
    NumberModel number;  // a number model, read
    DateModel date;      // a date mask, read
};

// The NLS argument of TO_CHAR, TO_NUMBER and TO_DATE ("NLS_NUMERIC_CHARACTERS = '.,'
// NLS_DATE_LANGUAGE = ENGLISH"): the session's settings with those changed for the call.
// A parameter of another name, or characters that are not two, is ORA-12702. Without
// one the session's own settings, not copied: TO_CHAR runs per row of a listing.
const NlsSettings& CallNls(sqlite3_context* ctx, sqlite3_value* param, NlsSettings& nls,
                           std::string* language = nullptr) {
    if (!param || IsNull(param)) return Nls(ctx);
    nls = Nls(ctx);
    std::string p = Text(param);
    auto bad = [] { return Ora(12702, "invalid NLS parameter string used in SQL function"); };
    size_t i = 0;
    auto blanks = [&] {
        while (i < p.size() && std::isspace(static_cast<unsigned char>(p[i]))) ++i;
    };
    for (blanks(); i < p.size(); blanks()) {
        size_t start = i;
        while (i < p.size() && (std::isalnum(static_cast<unsigned char>(p[i])) || p[i] == '_')) ++i;
        std::string name = core::UpperCase(p.substr(start, i - start));
        blanks();
        if (name.empty() || i >= p.size() || p[i] != '=') throw bad();
        ++i;
        blanks();
        std::string value;
        if (i < p.size() && p[i] == '\'') {
            size_t close = p.find('\'', i + 1);
            if (close == std::string::npos) throw bad();
            value = p.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            start = i;
            while (i < p.size() && !std::isspace(static_cast<unsigned char>(p[i]))) ++i;
            value = p.substr(start, i - start);
        }
        if (name == "NLS_NUMERIC_CHARACTERS") {
            if (value.size() != 2 || value[0] == value[1]) throw bad();
            nls.decimalSeparator = value[0];
            nls.groupSeparator = value[1];
        } else if (name == "NLS_DATE_LANGUAGE") {
            nls.dateLanguage = core::UpperCase(value);
            if (language) *language = nls.dateLanguage;
        } else if (name != "NLS_CURRENCY" && name != "NLS_ISO_CURRENCY") {
            throw bad();
        }
    }
    return nls;
}

FN(ToChar) {
    Guard(ctx, [&] {
        if (IsNull(argv[0])) return sqlite3_result_null(ctx);
        if (argc == 1 || IsNull(argv[1])) {
            if (argc > 1) return sqlite3_result_null(ctx);
            return ResultText(ctx, AsText(ctx, argv[0]));
        }
        std::string lang;
        NlsSettings own;
        const NlsSettings& nls = CallNls(ctx, argc > 2 ? argv[2] : nullptr, own, &lang);
        // What kind of mask it is is worked out once per statement when the mask is a
        // constant (SQLite keeps the note with the argument): a date mask then goes
        // straight to the date's text for every row, and the mask is not read again.
        auto* known = static_cast<KnownMask*>(sqlite3_get_auxdata(ctx, 1));
        auto note = [&](KnownMask m) {
            if (!known) sqlite3_set_auxdata(ctx, 1, new KnownMask(std::move(m)), [](void* p) { delete static_cast<KnownMask*>(p); });
        };
        if (known && known->kind == MaskKind::Date && IsNumeric(argv[0])) {
            // Built in a buffer kept from row to row: a listing's date is past the
            // string's own 15 characters, and SQLite copies the text anyway.
            thread_local std::string text;
            text.clear();
            AppendDateToChar(text, sqlite3_value_double(argv[0]), known->date, nls, lang);
            return ResultText(ctx, text);
        }
        if (known && known->kind == MaskKind::Number) {
            thread_local std::string text;
            NumberToChar(AsNumber(ctx, argv[0]), known->number, nls, text);
            return ResultText(ctx, text);
        }
        std::string mask = Text(argv[1]);
        if (IsNumberMask(mask)) {
            // The value first, then the model: a text that is no number reports first, as always.
            double v = AsNumber(ctx, argv[0]);
            NumberModel model = ParseNumberModel(mask);
            ResultText(ctx, NumberToChar(v, model, nls));
            return note(KnownMask{MaskKind::Number, std::move(model), {}});
        }
        if (std::string signedText; SignedNumberToChar(AsNumber(ctx, argv[0]), mask, nls, signedText))
            return ResultText(ctx, signedText);
        double day = IsNumeric(argv[0]) ? sqlite3_value_double(argv[0])
                                        : CharToDate(Text(argv[0]), "", nls, Host(ctx).session->SysDate());
        // The value first, then the mask, as always: a text that is no date reports first.
        DateModel model = ParseDateModel(mask);
        std::string text = DateToChar(day, model, nls, lang);
        note(KnownMask{MaskKind::Date, {}, std::move(model)});
        ResultText(ctx, text);
    });
}

// The NLS_DATE_FORMAT the engine uses when a date is turned into text implicitly.
FN(ToCharDate) {
    UNUSED;
    Guard(ctx, [&] {
        if (IsNull(argv[0])) return sqlite3_result_null(ctx);
        if (!IsNumeric(argv[0])) return sqlite3_result_value(ctx, argv[0]);
        ResultText(ctx, DateToChar(sqlite3_value_double(argv[0]), "", Nls(ctx)));
    });
}

// Text meeting a DATE or NUMBER converts by the session's NLS settings, as
// Oracle's implicit conversions do; numbers (and dates, which are numbers) pass.
FN(ImplicitDate) {
    UNUSED;
    Guard(ctx, [&] {
        if (IsNull(argv[0]) || IsNumeric(argv[0])) return sqlite3_result_value(ctx, argv[0]);
        sqlite3_result_double(ctx, CharToDate(Text(argv[0]), "", Nls(ctx), Host(ctx).session->SysDate()));
    });
}

// With a second argument, the declared type of the bind on the other side: the text
// converts only when that bind is a number.
FN(ImplicitNumber) {
    Guard(ctx, [&] {
        if (IsNull(argv[0]) || IsNumeric(argv[0])) return sqlite3_result_value(ctx, argv[0]);
        if (argc > 1) {
            auto type = static_cast<FieldType>(sqlite3_value_int(argv[1]));
            if (type != FieldType::Integer && type != FieldType::Float && type != FieldType::Currency)
                return sqlite3_result_value(ctx, argv[0]);
        }
        ResultNumberText(ctx, Text(argv[0]), "");
    });
}

// A number (or, with a bind's declared type beside it, a date) written into text
// becomes text by the session's NLS settings; text passes.
FN(ImplicitText) {
    Guard(ctx, [&] {
        if (IsNull(argv[0]) || !IsNumeric(argv[0])) return sqlite3_result_value(ctx, argv[0]);
        auto type = argc > 1 ? static_cast<FieldType>(sqlite3_value_int(argv[1])) : FieldType::Unknown;
        if (type == FieldType::Date || type == FieldType::DateTime)
            return ResultText(ctx, DateToChar(sqlite3_value_double(argv[0]), "", Nls(ctx)));
        ResultText(ctx, AsText(ctx, argv[0]));
    });
}

// A text operand of + - * / becomes a number by the session's NLS; numbers and
// dates pass. A bind comes with its declared type: a DATE bind given as text is a date.
FN(NumberOperand) {
    Guard(ctx, [&] {
        if (IsNull(argv[0]) || IsNumeric(argv[0])) return sqlite3_result_value(ctx, argv[0]);
        auto type = argc > 1 ? static_cast<FieldType>(sqlite3_value_int(argv[1])) : FieldType::Unknown;
        if (type == FieldType::Date || type == FieldType::DateTime)
            return sqlite3_result_double(ctx, CharToDate(Text(argv[0]), "", Nls(ctx), Host(ctx).session->SysDate()));
        ResultNumber(ctx, AsNumber(ctx, argv[0]));
    });
}

// The VARCHAR2 length check of a column, with Oracle's text:
// ORA-12899: value too large for column "S"."T"."C" (actual: 12, maximum: 10)
FN(CheckLength) {
    UNUSED;
    Guard(ctx, [&] {
        if (IsNull(argv[0])) return sqlite3_result_int(ctx, 1);
        auto maximum = static_cast<size_t>(sqlite3_value_int64(argv[1]));
        // Every row written checks each of its texts: one that has no more bytes than the
        // limit has no more characters either, and is let through without counting them.
        if (sqlite3_value_type(argv[0]) == SQLITE_TEXT && static_cast<size_t>(sqlite3_value_bytes(argv[0])) <= maximum)
            return sqlite3_result_int(ctx, 1);
        size_t actual = Chars(AsText(ctx, argv[0])).size();
        if (actual <= maximum) return sqlite3_result_int(ctx, 1);
        std::string quoted = "\"";
        for (char ch : Text(argv[2])) quoted += ch == '.' ? std::string("\".\"") : std::string(1, ch);
        quoted += "\"";
        throw Ora(12899, "value too large for column " + quoted + " (actual: " + std::to_string(actual) +
                             ", maximum: " + std::to_string(maximum) + ")");
    });
}

// A value written into a NUMBER column: NUMBER(p,s) rounds to s decimals (halves
// away from zero, on the value's decimal digits), a plain NUMBER (0, 0) keeps its
// 15 significant digits. Text converts by the session's NLS (ORA-01722).
FN(NumberStore) {
    UNUSED;
    Guard(ctx, [&] {
        if (IsNull(argv[0])) return sqlite3_result_null(ctx);
        int precision = sqlite3_value_int(argv[1]), scale = sqlite3_value_int(argv[2]);
        if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && scale >= 0) return sqlite3_result_value(ctx, argv[0]);
        double v = AsNumber(ctx, argv[0]);
        ResultNumber(ctx, precision == 0 && scale == 0 ? core::DecimalValue(v) : core::RoundDecimal(v, scale));
    });
}

// A value written into a table's row key (`ORA_ROW_KEY(v, p, s, 'S.T.C', updating)`).
// SQLite numbers a row whose row key is NULL, so NULL is refused here as Oracle
// refuses it (ORA-01400, ORA-01407 in an UPDATE); the value is stored as NUMBER(p)
// stores it, and held to p digits here, before SQLite would refuse a number past
// 64 bits with its own error.
FN(RowKey) {
    UNUSED;
    Guard(ctx, [&] {
        if (IsNull(argv[0])) {
            std::string quoted = "(\"";
            for (char ch : Text(argv[3])) quoted += ch == '.' ? std::string("\".\"") : std::string(1, ch);
            quoted += "\")";
            if (sqlite3_value_int(argv[4])) throw Ora(1407, "cannot update " + quoted + " to NULL");
            throw Ora(1400, "cannot insert NULL into " + quoted);
        }
        // Row keys are NUMBER(p) and NUMBER(p,0) with p up to 18, and INTEGER (38), which
        // the row key holds to 64 bits.
        int precision = sqlite3_value_int(argv[1]), scale = sqlite3_value_int(argv[2]);
        std::int64_t limit = std::numeric_limits<std::int64_t>::max();
        if (precision >= 1 && precision <= 18)
            for (limit = 1; precision-- > 0;) limit *= 10;
        if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
            std::int64_t v = sqlite3_value_int64(argv[0]);
            if (v <= -limit || v >= limit)
                throw Ora(1438, "value larger than specified precision allowed for this column");
            return sqlite3_result_int64(ctx, v);
        }
        double v = core::RoundDecimal(AsNumber(ctx, argv[0]), scale);
        if (!(std::fabs(v) < static_cast<double>(limit)))
            throw Ora(1438, "value larger than specified precision allowed for this column");
        sqlite3_result_int64(ctx, static_cast<std::int64_t>(v));
    });
}

constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
// 1 / kTens[n], as the division gives it (each the double nearest 10^-n), without a division per row.
constexpr double kTenths[] = {1e0,   1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                              1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15};

// A computed number taken to its 15 significant digits, as NUMBER holds it.
FN(DecimalFn) {
    UNUSED;
    if (sqlite3_value_type(argv[0]) != SQLITE_FLOAT) return sqlite3_result_value(ctx, argv[0]);
    double v = sqlite3_value_double(argv[0]);
    if (!std::isfinite(v)) return sqlite3_result_error(ctx, NotANumber(v).what(), -1);
    sqlite3_result_double(ctx, core::DecimalValue(v));
}

// The precision CHECK of a NUMBER(p,s) column: more than p - s digits before the
// point, once rounded to s decimals, is ORA-01438.
FN(CheckPrecision) {
    UNUSED;
    Guard(ctx, [&] {
        int type = sqlite3_value_type(argv[0]);
        if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) return sqlite3_result_int(ctx, 1);
        int precision = sqlite3_value_int(argv[1]), scale = sqlite3_value_int(argv[2]);
        int digits = precision - scale;
        // Every row written checks each of its numbers, and nearly all are far below the
        // limit: rounding to s decimals moves a value by half a unit of 10^-s at most, so
        // one a whole unit below the limit stays below it (for p <= 15 the subtraction is
        // off by less than a fifth of that unit). Only the rest are rounded to be sure.
        const double value = sqlite3_value_double(argv[0]);
        if (precision <= 15 && scale >= 0 && digits >= 0 && std::fabs(value) < kTens[digits] - kTenths[scale])
            return sqlite3_result_int(ctx, 1);
        double v = core::RoundDecimal(value, scale);
        double limit = digits >= 0 && digits <= 15 ? kTens[digits] : std::pow(10.0, digits);
        if (std::fabs(v) < limit) return sqlite3_result_int(ctx, 1);
        throw Ora(1438, "value larger than specified precision allowed for this column");
    });
}

// SUM and AVG of amounts as exact decimals: while every value is a decimal of at
// most 15 digits (what NUMBER columns hold), they are added as whole units of
// 10^-scale, so 0.1 + 0.2 + 0.3 is 0.6 and a sum of NUMBER(15,2) values equals
// its decimal sum. A value with no such decimal (1/3) turns the sum into a
// compensated double sum, taken to 15 significant digits at the end.
// Packed to SQLite's 8-byte alignment of aggregate memory (an __int128 asks for 16), so
// the state is worked on where SQLite keeps it, not copied out and back per row.
struct __attribute__((packed, aligned(8))) ExactSum {
    __int128 units;        // the sum in units of 10^-scale
    double approx, carry;  // Neumaier's sum of the same values
    std::int64_t count;
    int scale;
    bool inexact;   // a value had no short decimal: approx + carry is the sum
    bool fraction;  // a value was not an integer: the sum is a Float
};

constexpr __int128 kUnitsLimit = static_cast<__int128>(1e36);

__int128 Pow10(int n) {
    __int128 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

void AddUnits(ExactSum& s, __int128 k, int scale) {
    if (scale > s.scale) {
        s.units *= Pow10(scale - s.scale);
        s.scale = scale;
    } else {
        k *= Pow10(s.scale - scale);
    }
    s.units += k;
    if (s.units > kUnitsLimit || s.units < -kUnitsLimit) s.inexact = true;
}

// The group's state, zeroed at its first row; with `bytes` 0, null when it had none.
ExactSum* SumState(sqlite3_context* ctx, int bytes) {
    return static_cast<ExactSum*>(sqlite3_aggregate_context(ctx, bytes));
}

void Accumulate(sqlite3_context* ctx, sqlite3_value* arg, int sign) {
    int type = sqlite3_value_type(arg);
    if (type == SQLITE_NULL) return;
    ExactSum* s = SumState(ctx, sizeof(ExactSum));
    if (!s) return sqlite3_result_error_nomem(ctx);
    double v;
    if (type == SQLITE_INTEGER) {
        std::int64_t i = sqlite3_value_int64(arg);
        v = static_cast<double>(i);
        if (!s->inexact) AddUnits(*s, static_cast<__int128>(i) * sign, 0);
    } else {
        v = type == SQLITE_FLOAT ? Finite(sqlite3_value_double(arg)) : AsNumber(ctx, arg);
        s->fraction = true;
        // The decimals of v: the sum's own scale first, which fits nearly every amount.
        double k = 0;
        auto fits = [&](int places) {
            double scaled = v * kTens[places];
            if (!(std::fabs(scaled) < 1e15)) return false;
            k = std::nearbyint(scaled);
            return k / kTens[places] == v;
        };
        int places = s->scale;
        if (!fits(places))
            for (places = 0; places <= 15 && !fits(places);) ++places;
        // |k| < 1e15: through 64 bits, not the library's conversion of a double to 128.
        if (places <= 15 && !s->inexact) AddUnits(*s, static_cast<__int128>(static_cast<std::int64_t>(k)) * sign, places);
        if (places > 15) s->inexact = true;
    }
    // Neumaier: the part of each addition the double could not hold goes to carry.
    v *= sign;
    double t = s->approx + v;
    s->carry += std::fabs(s->approx) >= std::fabs(v) ? (s->approx - t) + v : (v - t) + s->approx;
    s->approx = t;
    s->count += sign;
}

double SumOf(const ExactSum& s) {
    if (s.inexact) return core::DecimalValue(s.approx + s.carry);
    __int128 magnitude = s.units < 0 ? -s.units : s.units;
    if (magnitude < (static_cast<__int128>(1) << 53) && s.scale <= 15)
        return static_cast<double>(s.units) / kTens[s.scale];  // exact operands, one rounding
    std::string digits;
    for (; magnitude > 0; magnitude /= 10) digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
    std::string text = (s.units < 0 ? "-" : "") + digits + "e-" + std::to_string(s.scale);
    return std::strtod(text.c_str(), nullptr);
}

void SumResult(sqlite3_context* ctx, bool average) {
    const ExactSum* s = SumState(ctx, 0);
    if (!s || s->count == 0) return sqlite3_result_null(ctx);
    double sum = s->inexact ? s->approx : SumOf(*s);  // the carry of an overflowed sum is NaN
    if (!std::isfinite(sum)) return sqlite3_result_error(ctx, Ora(1426, "numeric overflow").what(), -1);
    if (average) return sqlite3_result_double(ctx, core::DecimalValue(SumOf(*s) / static_cast<double>(s->count)));
    bool whole = !s->inexact && !s->fraction && s->scale == 0 && s->units >= INT64_MIN && s->units <= INT64_MAX;
    if (whole) return sqlite3_result_int64(ctx, static_cast<std::int64_t>(s->units));
    sqlite3_result_double(ctx, SumOf(*s));
}

void SumStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    Guard(ctx, [&] { Accumulate(ctx, argv[0], 1); });
}
void SumInverse(sqlite3_context* ctx, int, sqlite3_value** argv) {
    Guard(ctx, [&] { Accumulate(ctx, argv[0], -1); });
}
void SumValue(sqlite3_context* ctx) { SumResult(ctx, false); }
void AvgValue(sqlite3_context* ctx) { SumResult(ctx, true); }

// A subquery's value: its one row's, NULL for none, ORA-01427 on a second row.
struct OneRow {
    sqlite3_value* value;
    std::int64_t rows;
};
void OneRowStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* s = static_cast<OneRow*>(sqlite3_aggregate_context(ctx, sizeof(OneRow)));
    if (!s) return sqlite3_result_error_nomem(ctx);
    if (++s->rows > 1) {
        std::string what = Ora(1427, "single-row subquery returns more than one row").what();
        return sqlite3_result_error(ctx, what.c_str(), -1);
    }
    s->value = sqlite3_value_dup(argv[0]);
}
void OneRowFinal(sqlite3_context* ctx) {
    auto* s = static_cast<OneRow*>(sqlite3_aggregate_context(ctx, 0));
    if (!s || !s->value) return sqlite3_result_null(ctx);
    sqlite3_result_value(ctx, s->value);
    sqlite3_value_free(s->value);
    s->value = nullptr;
}
const SqlAggregate kOneRow{OneRowStep, OneRowFinal, nullptr, nullptr};

// LISTAGG: a group's texts joined in the order of its keys. SQLite has no ORDER BY inside
// an aggregate, so the call carries them: ORA_LISTAGG(text, sep, how1, key1, how2, key2...),
// `how` 1 for descending and 2 for NULLs first. The pairs are sorted in the last step.
struct ListAggState {
    struct Item {
        std::vector<sqlite3_value*> keys;
        std::string text;
    };
    std::vector<Item> items;
    std::vector<int> how;
    std::string sep;
    bool sepKnown = false;
    size_t chars = 0;
    ~ListAggState() {
        for (auto& i : items)
            for (auto* k : i.keys) sqlite3_value_free(k);
    }
};

// Keys as Oracle orders them (NULLs apart): numbers by value, texts by their bytes
// (binary order), numbers before texts.
int CompareKeys(sqlite3_value* a, sqlite3_value* b) {
    bool na = IsNumeric(a), nb = IsNumeric(b);
    if (na && nb) {
        if (sqlite3_value_type(a) == SQLITE_INTEGER && sqlite3_value_type(b) == SQLITE_INTEGER) {
            auto x = sqlite3_value_int64(a), y = sqlite3_value_int64(b);
            return x < y ? -1 : x > y;
        }
        double x = sqlite3_value_double(a), y = sqlite3_value_double(b);
        return x < y ? -1 : x > y;
    }
    if (na != nb) return na ? -1 : 1;
    int la = sqlite3_value_bytes(a), lb = sqlite3_value_bytes(b);
    const void* pa = sqlite3_value_type(a) == SQLITE_BLOB ? sqlite3_value_blob(a) : sqlite3_value_text(a);
    const void* pb = sqlite3_value_type(b) == SQLITE_BLOB ? sqlite3_value_blob(b) : sqlite3_value_text(b);
    int c = std::memcmp(pa, pb, static_cast<size_t>(std::min(la, lb)));
    if (c) return c;
    return la < lb ? -1 : la > lb;
}

ListAggState* ListAggOf(sqlite3_context* ctx) {
    auto** slot = static_cast<ListAggState**>(sqlite3_aggregate_context(ctx, sizeof(ListAggState*)));
    if (!slot) return nullptr;
    if (!*slot) *slot = new ListAggState;
    return *slot;
}

void ListAggStep(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    Guard(ctx, [&] {
        if (argc < 4 || argc % 2) throw Ora(909, "invalid number of arguments");
        ListAggState* s = ListAggOf(ctx);
        if (!s) return sqlite3_result_error_nomem(ctx);
        if (!s->sepKnown) {
            s->sep = AsText(ctx, argv[1]);
            for (int n = 2; n < argc; n += 2) s->how.push_back(sqlite3_value_int(argv[n]));
            s->sepKnown = true;
        }
        if (IsNull(argv[0])) return;
        std::string text = AsText(ctx, argv[0]);
        // The values alone past the limit: the joined text is too long whatever the order.
        s->chars += CharCount(text);
        CheckTextLength(ctx, static_cast<double>(s->chars));
        ListAggState::Item item;
        item.text = std::move(text);
        for (int n = 3; n < argc; n += 2) item.keys.push_back(sqlite3_value_dup(argv[n]));
        s->items.push_back(std::move(item));
    });
}

void ListAggFinal(sqlite3_context* ctx) {
    auto** slot = static_cast<ListAggState**>(sqlite3_aggregate_context(ctx, 0));
    ListAggState* s = slot ? *slot : nullptr;
    if (!s) return sqlite3_result_null(ctx);
    *slot = nullptr;
    Guard(ctx, [&] {
        auto before = [&](const ListAggState::Item& x, const ListAggState::Item& y) {
            for (size_t k = 0; k < s->how.size() && k < x.keys.size(); ++k) {
                bool xn = IsNull(x.keys[k]), yn = IsNull(y.keys[k]);
                bool desc = s->how[k] & 1, nullsFirst = s->how[k] & 2;
                if (xn || yn) {
                    if (xn == yn) continue;
                    return xn == nullsFirst;
                }
                int c = CompareKeys(x.keys[k], y.keys[k]);
                if (c) return desc ? c > 0 : c < 0;
            }
            return false;
        };
        std::stable_sort(s->items.begin(), s->items.end(), before);
        std::string out;
        for (size_t n = 0; n < s->items.size(); ++n) out += (n ? s->sep : std::string()) + s->items[n].text;
        CheckTextLength(ctx, static_cast<double>(CharCount(out)));
        ResultText(ctx, out);
    });
    delete s;
}
const SqlAggregate kListAgg{ListAggStep, ListAggFinal, nullptr, nullptr};

const SqlAggregate kExactSum{SumStep, SumValue, SumValue, SumInverse};
// A SUM or AVG taken in two steps, for a grouped join summed first by the join's key
// (the translator's group placement): ORA_SUM_STATE is the exact sum of a part as its
// state (a blob; NULL when the part had no value), ORA_SUM_MERGE and ORA_AVG_MERGE add
// the parts' states and end as SUM and AVG do. The parts' units are added whole, so the answer is
// the one SUM gives on all the rows at once, with no rounding between the steps.
void SumStateFinal(sqlite3_context* ctx) {
    const ExactSum* s = SumState(ctx, 0);
    if (!s || s->count == 0) return sqlite3_result_null(ctx);
    sqlite3_result_blob(ctx, s, sizeof *s, SQLITE_TRANSIENT);
}
void SumMergeStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return;
    ExactSum part;
    if (sqlite3_value_type(argv[0]) != SQLITE_BLOB || sqlite3_value_bytes(argv[0]) != sizeof part)
        return sqlite3_result_error(ctx, "ORA_SUM_MERGE takes what ORA_SUM_STATE gives", -1);
    std::memcpy(&part, sqlite3_value_blob(argv[0]), sizeof part);
    ExactSum* s = SumState(ctx, sizeof(ExactSum));
    if (!s) return sqlite3_result_error_nomem(ctx);
    ExactSum& state = *s;
    state.inexact = state.inexact || part.inexact;
    if (!state.inexact) AddUnits(state, part.units, part.scale);
    state.fraction = state.fraction || part.fraction;
    double t = state.approx + part.approx;
    state.carry += (std::fabs(state.approx) >= std::fabs(part.approx) ? (state.approx - t) + part.approx
                                                                       : (part.approx - t) + state.approx) +
                   part.carry;
    state.approx = t;
    state.count += part.count;
}
const SqlAggregate kSumState{SumStep, SumStateFinal, nullptr, nullptr};
const SqlAggregate kSumMerge{SumMergeStep, SumValue, nullptr, nullptr};
const SqlAggregate kAvgMerge{SumMergeStep, AvgValue, nullptr, nullptr};

const SqlAggregate kExactAvg{SumStep, AvgValue, AvgValue, SumInverse};

FN(ToDate) {
    Guard(ctx, [&] {
        if (IsNull(argv[0])) return sqlite3_result_null(ctx);
        std::string mask = argc > 1 && !IsNull(argv[1]) ? Text(argv[1]) : "";
        if (IsNumeric(argv[0])) {
            // A date given where text is expected goes through the session format and
            // back, as Oracle does: the time of day goes when the format has none.
            double d = sqlite3_value_double(argv[0]);
            std::string f = mask.empty() ? Nls(ctx).dateFormat : mask;
            if (core::UpperCase(f).find("HH") == std::string::npos) d = std::floor(d);
            return sqlite3_result_double(ctx, d);
        }
        // Without a mask the session's date format is the mask, and holds no more than it says.
        NlsSettings own;
        const NlsSettings& nls = CallNls(ctx, argc > 2 ? argv[2] : nullptr, own);
        if (mask.empty()) mask = nls.dateFormat;
        sqlite3_result_double(ctx, CharToDate(Text(argv[0]), mask, nls, Host(ctx).session->SysDate()));
    });
}

FN(ToNumber) {
    Guard(ctx, [&] {
        if (IsNull(argv[0])) return sqlite3_result_null(ctx);
        if (IsNumeric(argv[0])) return sqlite3_result_value(ctx, argv[0]);
        std::string mask = argc > 1 && !IsNull(argv[1]) ? Text(argv[1]) : "";
        if (argc < 3) return ResultNumberText(ctx, Text(argv[0]), mask);
        NlsSettings own;
        ResultNumber(ctx, CharToNumber(Text(argv[0]), mask, CallNls(ctx, argv[2], own)));
    });
}

// TRUNC and ROUND: a text second argument is a date unit, a number is decimal places.
void TruncRound(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool round) {
    Guard(ctx, [&] {
        if (IsNull(argv[0]) || (argc > 1 && IsNull(argv[1]))) return sqlite3_result_null(ctx);
        double v = AsNumber(ctx, argv[0]);
        if (argc > 1 && sqlite3_value_type(argv[1]) == SQLITE_TEXT) {
            std::string unit = Text(argv[1]);
            bool numeric = !unit.empty() && (std::isdigit(static_cast<unsigned char>(unit[0])) || unit[0] == '-');
            if (!numeric) return sqlite3_result_double(ctx, TruncDate(v, unit, round));
        }
        int places = argc > 1 ? static_cast<int>(WholeArg(AsNumber(ctx, argv[1]), 1000)) : 0;
        double r = round ? core::RoundDecimal(v, places) : core::TruncDecimal(v, places);
        if (places <= 0 || sqlite3_value_type(argv[0]) == SQLITE_INTEGER) ResultNumber(ctx, r);
        else sqlite3_result_double(ctx, r);
    });
}
FN(Trunc) { TruncRound(ctx, argc, argv, false); }
FN(Round) { TruncRound(ctx, argc, argv, true); }

// A date argument: text given for it is read by the session's date format, as Oracle
// reads it ('15/02/2024'; '31/02/2024' is ORA-01839).
double AsDate(sqlite3_context* ctx, sqlite3_value* v) {
    if (IsNumeric(v)) return Finite(sqlite3_value_double(v));
    return CharToDate(Text(v), "", Nls(ctx), Host(ctx).session->SysDate());
}

FN(AddMonthsFn) {
    UNUSED;
    Guard(ctx, [&] {
        if (IsNull(argv[0]) || IsNull(argv[1])) return sqlite3_result_null(ctx);
        sqlite3_result_double(
            ctx, AddMonths(AsDate(ctx, argv[0]), static_cast<int>(WholeArg(AsNumber(ctx, argv[1]), 1e9))));
    });
}
FN(LastDayFn) {
    UNUSED;
    Guard(ctx, [&] {
        if (IsNull(argv[0])) return sqlite3_result_null(ctx);
        sqlite3_result_double(ctx, LastDay(AsDate(ctx, argv[0])));
    });
}
FN(NextDayFn) {
    UNUSED;
    Guard(ctx, [&] {
        if (IsNull(argv[0]) || IsNull(argv[1])) return sqlite3_result_null(ctx);
        sqlite3_result_double(ctx, NextDay(AsDate(ctx, argv[0]), AsText(ctx, argv[1]), Nls(ctx)));
    });
}
FN(MonthsBetween) {
    UNUSED;
    Guard(ctx, [&] {
        if (IsNull(argv[0]) || IsNull(argv[1])) return sqlite3_result_null(ctx);
        double a = AsDate(ctx, argv[0]), b = AsDate(ctx, argv[1]);
        int ya, ma, da, yb, mb, db;
        core::DecodeDate(a, ya, ma, da);
        core::DecodeDate(b, yb, mb, db);
        double months = (ya - yb) * 12 + (ma - mb);
        bool bothLast = da == core::DaysInAMonth(ya, ma) && db == core::DaysInAMonth(yb, mb);
        if (da != db && !bothLast) months += ((a - std::floor(a) + da) - (b - std::floor(b) + db)) / 31.0;
        sqlite3_result_double(ctx, months);
    });
}

void Pad(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left) {
    Guard(ctx, [&] {
        if (IsNull(argv[0]) || IsNull(argv[1]) || (argc > 2 && IsNull(argv[2]))) return sqlite3_result_null(ctx);
        auto s = Chars(AsText(ctx, argv[0]));
        double want = AsNumber(ctx, argv[1]);
        if (!(want >= 1)) return sqlite3_result_null(ctx);
        CheckTextLength(ctx, std::trunc(want));
        long n = WholeArg(want);
        auto pad = Chars(argc > 2 ? AsText(ctx, argv[2]) : " ");
        if (static_cast<long>(s.size()) >= n) return ResultText(ctx, Join(s, 0, n));
        std::vector<std::string> fill;
        for (size_t i = 0; static_cast<long>(fill.size() + s.size()) < n; ++i) fill.push_back(pad[i % pad.size()]);
        ResultText(ctx, left ? Join(fill, 0, fill.size()) + Join(s, 0, s.size())
                             : Join(s, 0, s.size()) + Join(fill, 0, fill.size()));
    });
}
FN(Lpad) { Pad(ctx, argc, argv, true); }
FN(Rpad) { Pad(ctx, argc, argv, false); }

// SUBSTR: position 0 counts as 1, negative positions count from the end.
FN(Substr) {
    Guard(ctx, [&] {
        for (int i = 0; i < argc; ++i)
            if (IsNull(argv[i])) return sqlite3_result_null(ctx);
        // Per row of a query: the characters' byte offsets, not a string for each.
        const std::string s = AsText(ctx, argv[0]);
        std::vector<size_t> starts;  // filled only for a text that is not all ASCII
        const bool wide = CharStarts(s, starts);
        long len = static_cast<long>(wide ? starts.size() : s.size());
        long pos = WholeArg(AsNumber(ctx, argv[1]));
        if (pos == 0) pos = 1;
        if (pos < 0) pos = len + pos + 1;
        if (pos < 1 || pos > len) return sqlite3_result_null(ctx);
        long count = argc > 2 ? WholeArg(AsNumber(ctx, argv[2])) : len;
        if (count < 1) return sqlite3_result_null(ctx);
        const long end = std::min(len, pos - 1 + count);
        const size_t from = wide ? starts[static_cast<size_t>(pos - 1)] : static_cast<size_t>(pos - 1);
        const size_t to = end == len ? s.size() : wide ? starts[static_cast<size_t>(end)] : static_cast<size_t>(end);
        sqlite3_result_text(ctx, s.data() + from, static_cast<int>(to - from), SQLITE_TRANSIENT);
    });
}

FN(Instr) {
    Guard(ctx, [&] {
        for (int i = 0; i < argc; ++i)
            if (IsNull(argv[i])) return sqlite3_result_null(ctx);
        const std::string text = AsText(ctx, argv[0]), search = AsText(ctx, argv[1]);
        long pos = argc > 2 ? WholeArg(AsNumber(ctx, argv[2])) : 1;
        long nth = argc > 3 ? WholeArg(AsNumber(ctx, argv[3])) : 1;
        if (pos == 0 || nth <= 0) return sqlite3_result_int64(ctx, 0);
        // ASCII on both sides (a key's dash, a code): each byte a character, searched
        // without a string made for each.
        std::vector<size_t> starts;
        if (!CharStarts(text, starts) && !CharStarts(search, starts)) {
            const long len = static_cast<long>(text.size()), sl = static_cast<long>(search.size());
            long found = 0;
            if (pos > 0) {
                for (long i = pos - 1; i <= len - sl; ++i)
                    if (text.compare(static_cast<size_t>(i), static_cast<size_t>(sl), search) == 0 && ++found == nth)
                        return sqlite3_result_int64(ctx, i + 1);
            } else {
                for (long i = len + pos; i >= 0; --i)
                    if (i + sl <= len && text.compare(static_cast<size_t>(i), static_cast<size_t>(sl), search) == 0 &&
                        ++found == nth)
                        return sqlite3_result_int64(ctx, i + 1);
            }
            return sqlite3_result_int64(ctx, 0);
        }
        auto s = Chars(text);
        auto sub = Chars(search);
        long len = static_cast<long>(s.size()), sl = static_cast<long>(sub.size());
        auto at = [&](long i) {
            for (long k = 0; k < sl; ++k)
                if (i + k >= len || s[i + k] != sub[k]) return false;
            return true;
        };
        long found = 0;
        if (pos > 0) {
            for (long i = pos - 1; i <= len - sl; ++i)
                if (at(i) && ++found == nth) return sqlite3_result_int64(ctx, i + 1);
        } else {
            for (long i = len + pos; i >= 0; --i)
                if (at(i) && ++found == nth) return sqlite3_result_int64(ctx, i + 1);
        }
        sqlite3_result_int64(ctx, 0);
    });
}

// REPLACE: a NULL replacement removes the text; a NULL search changes nothing.
FN(Replace) {
    Guard(ctx, [&] {
        if (IsNull(argv[0])) return sqlite3_result_null(ctx);
        std::string s = AsText(ctx, argv[0]);
        std::string from = IsNull(argv[1]) ? "" : AsText(ctx, argv[1]);
        std::string to = argc > 2 && !IsNull(argv[2]) ? AsText(ctx, argv[2]) : "";
        if (from.empty()) return ResultText(ctx, s);
        std::string out;
        for (size_t i = 0;;) {
            size_t f = s.find(from, i);
            if (f == std::string::npos) {
                out += s.substr(i);
                break;
            }
            out += s.substr(i, f - i) + to;
            i = f + from.size();
            // Each replacement may grow the text: stop as soon as it is too long.
            if (out.size() > kSqlTextLimit) CheckTextLength(ctx, static_cast<double>(CharCount(out)));
        }
        CheckTextLength(ctx, static_cast<double>(CharCount(out)));
        ResultText(ctx, out);
    });
}

// TRANSLATE: characters of `from` without a counterpart in `to` are deleted.
FN(Translate) {
    UNUSED;
    Guard(ctx, [&] {
        for (int i = 0; i < 3; ++i)
            if (IsNull(argv[i])) return sqlite3_result_null(ctx);
        const std::string text = AsText(ctx, argv[0]), fromText = AsText(ctx, argv[1]), toText = AsText(ctx, argv[2]);
        // All ASCII (a CNPJ's digits kept, say): each byte maps through a table of the first
        // place it has in `from`, without a string made for each character.
        std::vector<size_t> starts;
        if (!CharStarts(text, starts) && !CharStarts(fromText, starts) && !CharStarts(toText, starts)) {
            int first[128];
            std::fill(std::begin(first), std::end(first), -1);
            for (size_t k = fromText.size(); k-- > 0;) first[static_cast<unsigned char>(fromText[k])] = static_cast<int>(k);
            std::string out;
            for (char c : text) {
                const int k = first[static_cast<unsigned char>(c)];
                if (k < 0) out += c;
                else if (static_cast<size_t>(k) < toText.size()) out += toText[static_cast<size_t>(k)];
            }
            return ResultText(ctx, out);
        }
        auto s = Chars(text);
        auto from = Chars(fromText);
        auto to = Chars(toText);
        std::string out;
        for (auto& c : s) {
            size_t k = 0;
            while (k < from.size() && from[k] != c) ++k;
            if (k == from.size()) out += c;
            else if (k < to.size()) out += to[k];
        }
        ResultText(ctx, out);
    });
}

FN(Chr) {
    UNUSED;
    Guard(ctx, [&] {
        if (IsNull(argv[0])) return sqlite3_result_null(ctx);
        long n = WholeArg(AsNumber(ctx, argv[0]));
        std::string s;
        if (n < 0x80) s = std::string(1, static_cast<char>(n));
        else if (n < 0x800) s = {static_cast<char>(0xC0 | (n >> 6)), static_cast<char>(0x80 | (n & 0x3F))};
        else
            s = {static_cast<char>(0xE0 | (n >> 12)), static_cast<char>(0x80 | ((n >> 6) & 0x3F)),
                 static_cast<char>(0x80 | (n & 0x3F))};
        if (n == 0) return sqlite3_result_text(ctx, "\0", 1, SQLITE_TRANSIENT);
        ResultText(ctx, s);
    });
}

void TrimImpl(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left, bool right) {
    Guard(ctx, [&] {
        if (IsNull(argv[0]) || (argc > 1 && IsNull(argv[1]))) return sqlite3_result_null(ctx);
        auto s = Chars(AsText(ctx, argv[0]));
        auto set = Chars(argc > 1 ? AsText(ctx, argv[1]) : " ");
        auto in = [&](const std::string& c) { return std::find(set.begin(), set.end(), c) != set.end(); };
        size_t a = 0, b = s.size();
        if (left)
            while (a < b && in(s[a])) ++a;
        if (right)
            while (b > a && in(s[b - 1])) --b;
        ResultText(ctx, Join(s, a, b));
    });
}
FN(Trim) { TrimImpl(ctx, argc, argv, true, true); }
FN(Ltrim) { TrimImpl(ctx, argc, argv, true, false); }
FN(Rtrim) { TrimImpl(ctx, argc, argv, false, true); }

FN(UpperFn) {
    UNUSED;
    if (IsNull(argv[0])) return sqlite3_result_null(ctx);
    Guard(ctx, [&] { ResultText(ctx, core::UpperCase(AsText(ctx, argv[0]))); });
}
FN(LowerFn) {
    UNUSED;
    if (IsNull(argv[0])) return sqlite3_result_null(ctx);
    Guard(ctx, [&] { ResultText(ctx, core::LowerCase(AsText(ctx, argv[0]))); });
}
FN(Initcap) {
    UNUSED;
    if (IsNull(argv[0])) return sqlite3_result_null(ctx);
    Guard(ctx, [&] {
        auto s = Chars(core::LowerCase(AsText(ctx, argv[0])));
        bool start = true;
        for (auto& c : s) {
            bool alnum = c.size() > 1 || std::isalnum(static_cast<unsigned char>(c[0]));
            if (start && alnum) c = core::UpperCase(c);
            start = !alnum;
        }
        ResultText(ctx, Join(s, 0, s.size()));
    });
}

void Extreme(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool greatest) {
    Guard(ctx, [&] {
        for (int i = 0; i < argc; ++i)
            if (IsNull(argv[i])) return sqlite3_result_null(ctx);
        int best = 0;
        bool numeric = IsNumeric(argv[0]);
        for (int i = 1; i < argc; ++i) {
            bool better;
            if (numeric)
                better = greatest ? AsNumber(ctx, argv[i]) > AsNumber(ctx, argv[best])
                                  : AsNumber(ctx, argv[i]) < AsNumber(ctx, argv[best]);
            else
                better = greatest ? AsText(ctx, argv[i]) > AsText(ctx, argv[best])
                                  : AsText(ctx, argv[i]) < AsText(ctx, argv[best]);
            if (better) best = i;
        }
        sqlite3_result_value(ctx, argv[best]);
    });
}
FN(Greatest) { Extreme(ctx, argc, argv, true); }
FN(Least) { Extreme(ctx, argc, argv, false); }

template <double (*F)(double)>
void Math1(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (IsNull(argv[0])) return sqlite3_result_null(ctx);
    Guard(ctx, [&] { ResultNumber(ctx, F(AsNumber(ctx, argv[0]))); });
}
double Sign(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }
double Abs(double v) { return std::fabs(v); }
// CEIL and FLOOR of the number's 15 digits, as ROUND and TRUNC: 2.1 / 0.3 is 7, not
// the 7.000000000000001 a double makes of it.
double Ceil(double v) { return std::ceil(core::DecimalValue(v)); }
double Floor(double v) { return std::floor(core::DecimalValue(v)); }

// Decimals after the point in a number's 15 digits.
int Scale(double v) {
    auto d = core::DecimalDigitsOf(v);
    return std::max(0, static_cast<int>(d.digits.size()) - d.exponent);
}

// a - b * TRUNC(a / b) on the decimals: the quotient's 15 digits are truncated, and the
// remainder has no more decimals than a or b (MOD(0.3, 0.1) is 0).
FN(Mod) {
    UNUSED;
    Guard(ctx, [&] {
        if (IsNull(argv[0]) || IsNull(argv[1])) return sqlite3_result_null(ctx);
        double a = core::DecimalValue(AsNumber(ctx, argv[0])), b = core::DecimalValue(AsNumber(ctx, argv[1]));
        if (b == 0) return ResultNumber(ctx, a);
        double r = a - b * std::trunc(core::DecimalValue(a / b));
        ResultNumber(ctx, core::RoundDecimal(r, std::max(Scale(a), Scale(b))));
    });
}

// Oracle counts characters, and a number's text has no leading zero (LENGTH(0.5) is 2).
FN(LengthFn) {
    UNUSED;
    Guard(ctx, [&] {
        switch (sqlite3_value_type(argv[0])) {
            case SQLITE_NULL: return sqlite3_result_null(ctx);
            case SQLITE_BLOB: return sqlite3_result_int64(ctx, sqlite3_value_bytes(argv[0]));
            case SQLITE_TEXT: {
                auto* p = sqlite3_value_text(argv[0]);
                int n = sqlite3_value_bytes(argv[0]);
                std::int64_t chars = 0;
                for (int i = 0; i < n; ++i) chars += (p[i] & 0xC0) != 0x80;
                return sqlite3_result_int64(ctx, chars);
            }
            default: sqlite3_result_int64(ctx, static_cast<std::int64_t>(CharCount(AsText(ctx, argv[0]))));
        }
    });
}
FN(Power) {
    UNUSED;
    Guard(ctx, [&] {
        if (IsNull(argv[0]) || IsNull(argv[1])) return sqlite3_result_null(ctx);
        ResultNumber(ctx, std::pow(AsNumber(ctx, argv[0]), AsNumber(ctx, argv[1])));
    });
}
FN(Ascii) {
    UNUSED;
    if (IsNull(argv[0])) return sqlite3_result_null(ctx);
    std::string s = Text(argv[0]);
    sqlite3_result_int(ctx, s.empty() ? 0 : static_cast<unsigned char>(s[0]));
}

// A bind in a text context, with its declared type: a DATE bind becomes text in
// the session's date format; anything else is left to the context.
FN(BindText) {
    UNUSED;
    Guard(ctx, [&] {
        auto type = static_cast<FieldType>(sqlite3_value_int(argv[1]));
        bool date = type == FieldType::Date || type == FieldType::DateTime;
        if (!date || !IsNumeric(argv[0])) return sqlite3_result_value(ctx, argv[0]);
        ResultText(ctx, DateToChar(sqlite3_value_double(argv[0]), "", Nls(ctx)));
    });
}

// Handed to the next engine as a typed pointer, which SQL text cannot forge.
void OraConnection(sqlite3_context* ctx, int, sqlite3_value**) {
    auto* own = static_cast<FunctionHost*>(sqlite3_user_data(ctx));
    sqlite3_result_pointer(ctx, own->connection, "korva-connection", nullptr);
}

constexpr unsigned kPure = kDeterministic;
constexpr unsigned kText = kTakesText;
constexpr unsigned kFree = kFreeFilter;
using R = ResultRule;
using T = FieldType;

// The SQL functions, one line each: name, arguments, body, flags, result type.
// Oracle names override SQLite's built-ins of the same name on this connection
// (substr, replace, trim...).
const SqlFunction kFunctions[] = {
    {"ORA_CONCAT", -1, -1, OraConcat, kPure, R::Fixed, T::String},
    {"CONCAT", 2, 2, OraConcat, kPure, R::Fixed, T::String},
    {"ORA_QUOTIENT", 2, 2, OraQuotient, kPure, R::Fixed, T::Float},
    {"ORA_SYSDATE", 0, 0, OraSysdate, 0, R::Fixed, T::DateTime},
    {"ORA_USER", 0, 0, OraUser, 0, R::Fixed, T::String},
    {"ORA_UID", 0, 0, OraUid, 0, R::Fixed, T::Integer},
    {"ORA_SESSIONTIMEZONE", 0, 0, OraSessionTimeZone, 0, R::Fixed, T::String},
    {"ORA_ROWNUM", 0, 0, OraRownum, 0, R::Fixed, T::Integer},
    {"ORA_ROWNUM_LE", -1, -1, OraRownumLe, 0, R::Fixed, T::Integer},
    {"ORA_NEXTVAL", 1, 1, OraNextval, 0, R::Fixed, T::Integer},
    {"ORA_CURRVAL", 1, 1, OraCurrval, 0, R::Fixed, T::Integer},
    {"ORA_TO_CHAR_DATE", 1, 1, ToCharDate, 0, R::Fixed, T::String},
    // The bind as it is, or a date bind as text: known only when it runs.
    {"ORA_BIND_TEXT", 2, 2, BindText, 0, R::Fixed, T::Unknown},
    {"ORA_IMPLICIT_DATE", 1, 1, ImplicitDate, 0, R::Fixed, T::DateTime},
    {"ORA_IMPLICIT_NUMBER", 1, 2, ImplicitNumber, 0, R::Fixed, T::Float},
    {"ORA_IMPLICIT_TEXT", 1, 2, ImplicitText, 0, R::Fixed, T::String},
    {"ORA_NUMBER_OPERAND", 1, 2, NumberOperand, 0, R::FirstArg, T::Unknown},
    {"ORA_CHECK_LENGTH", 3, 3, CheckLength, kPure, R::Fixed, T::Integer},
    {"ORA_CHECK_PRECISION", 3, 3, CheckPrecision, kPure, R::Fixed, T::Integer},
    {"ORA_NUMBER_STORE", 3, 3, NumberStore, kPure, R::FirstArg, T::Float},
    {"ORA_ROW_KEY", 5, 5, RowKey, kPure, R::FirstArg, T::Integer},
    {"ORA_DECIMAL", 1, 1, DecimalFn, kPure, R::FirstArg, T::Float},
    {"ORA_ONE_ROW", 1, 1, nullptr, 0, R::FirstArg, T::Unknown, &kOneRow},
    {"ORA_LISTAGG", -1, -1, nullptr, 0, R::Fixed, T::String, &kListAgg},
    {"NVL", 2, 2, Nvl, kPure | kHandsOn | kFree, R::FirstArg, T::Unknown},
    {"NVL2", 3, 3, Nvl2, kPure | kHandsOn | kFree, R::SecondArg, T::Unknown},
    {"DECODE", -1, -1, Decode, kPure | kHandsOn | kFree, R::DecodeResults, T::Unknown},
    {"ORA_DECODE_KEY", 2, 2, DecodeKey, kPure, R::FirstArg, T::Unknown},
    {"TO_CHAR", 1, 3, ToChar, kFree, R::Fixed, T::String},
    {"TO_DATE", 1, 3, ToDate, kFree, R::Fixed, T::DateTime},
    {"TO_NUMBER", 1, 3, ToNumber, kFree, R::Fixed, T::Float},
    {"TRUNC", 1, 2, Trunc, kFree, R::DayOrNumber, T::Float},
    {"ROUND", 1, 2, Round, kFree, R::DayOrNumber, T::Float},
    {"ADD_MONTHS", 2, 2, AddMonthsFn, kPure | kFree, R::DateOfDate, T::DateTime},
    {"LAST_DAY", 1, 1, LastDayFn, kPure | kFree, R::DateOfDate, T::DateTime},
    {"MONTHS_BETWEEN", 2, 2, MonthsBetween, kPure | kFree, R::Fixed, T::Float},
    // Not deterministic: the day's name is in the session's language.
    {"NEXT_DAY", 2, 2, NextDayFn, kFree, R::DateOfDate, T::DateTime},
    {"LPAD", 2, 3, Lpad, kPure | kText | kFree, R::Fixed, T::String},
    {"RPAD", 2, 3, Rpad, kPure | kText | kFree, R::Fixed, T::String},
    {"SUBSTR", 2, 3, Substr, kPure | kText | kFree, R::Fixed, T::String},
    {"INSTR", 2, 4, Instr, kPure | kText | kFree, R::Fixed, T::Integer},
    {"REPLACE", 2, 3, Replace, kPure | kText | kFree, R::Fixed, T::String},
    {"TRANSLATE", 3, 3, Translate, kPure | kText, R::Fixed, T::String},
    {"CHR", 1, 1, Chr, kPure, R::Fixed, T::String},
    {"ASCII", 1, 1, Ascii, kPure, R::Fixed, T::Integer},
    {"TRIM", 1, 1, Trim, kPure | kText | kFree, R::Fixed, T::String},
    {"LTRIM", 1, 2, Ltrim, kPure | kText | kFree, R::Fixed, T::String},
    {"RTRIM", 1, 2, Rtrim, kPure | kText | kFree, R::Fixed, T::String},
    {"UPPER", 1, 1, UpperFn, kPure | kText | kFree, R::Fixed, T::String},
    {"LOWER", 1, 1, LowerFn, kPure | kText | kFree, R::Fixed, T::String},
    {"INITCAP", 1, 1, Initcap, kPure | kText, R::Fixed, T::String},
    {"GREATEST", 1, -1, Greatest, kPure | kHandsOn | kFree, R::FirstArg, T::Unknown},
    {"LEAST", 1, -1, Least, kPure | kHandsOn | kFree, R::FirstArg, T::Unknown},
    {"ABS", 1, 1, Math1<Abs>, kPure | kFree, R::FirstArg, T::Float},
    {"CEIL", 1, 1, Math1<Ceil>, kPure | kFree, R::FirstArg, T::Float},
    {"FLOOR", 1, 1, Math1<Floor>, kPure | kFree, R::FirstArg, T::Float},
    {"SIGN", 1, 1, Math1<Sign>, kPure | kFree, R::Fixed, T::Integer},
    {"SQRT", 1, 1, Math1<std::sqrt>, kPure, R::Fixed, T::Float},
    {"MOD", 2, 2, Mod, kPure | kFree, R::FirstArg, T::Float},
    {"POWER", 2, 2, Power, kPure, R::Fixed, T::Float},
    // SQLite's own, which the system's SQL calls as Oracle would.
    {"LENGTH", 1, 1, LengthFn, kPure | kText | kFree, R::Fixed, T::Integer},
    {"COALESCE", 2, -1, nullptr, kHandsOn | kFree, R::FirstArg, T::Unknown},
    {"NULLIF", 2, 2, nullptr, kHandsOn | kFree, R::FirstArg, T::Unknown},
    {"MAX", 1, 1, nullptr, 0, R::FirstArg, T::Unknown},
    {"MIN", 1, 1, nullptr, 0, R::FirstArg, T::Unknown},
    {"COUNT", 0, 1, nullptr, 0, R::Fixed, T::Integer},
    {"SUM", 1, 1, nullptr, 0, R::Fixed, T::Float, &kExactSum},
    {"AVG", 1, 1, nullptr, 0, R::Fixed, T::Float, &kExactAvg},
    {"ORA_SUM_STATE", 1, 1, nullptr, 0, R::Fixed, T::Unknown, &kSumState},
    {"ORA_SUM_MERGE", 1, 1, nullptr, 0, R::Fixed, T::Float, &kSumMerge},
    {"ORA_AVG_MERGE", 1, 1, nullptr, 0, R::Fixed, T::Float, &kAvgMerge},
    {"ROW_NUMBER", 0, 0, nullptr, 0, R::Fixed, T::Integer},
};

}  // namespace

std::span<const SqlFunction> SqlFunctions() { return kFunctions; }

const SqlFunction* FindSqlFunction(std::string_view upperName) {
    for (const auto& f : kFunctions)
        if (upperName == f.name) return &f;
    return nullptr;
}

void RegisterOracleFunctions(sqlite3* db, FunctionHost* host, Registrations* done) {
    auto create = [&](const char* name, int n, int flags, void (*fn)(sqlite3_context*, int, sqlite3_value**)) {
        sqlite3_create_function_v2(db, name, n, flags, host, fn, nullptr, nullptr, nullptr);
        if (done) done->functions.emplace_back(name, n);
    };
    for (const auto& f : kFunctions) {
        if (f.aggregate) {
            const SqlAggregate& a = *f.aggregate;
            sqlite3_create_window_function(db, f.name, f.minArgs, SQLITE_UTF8 | SQLITE_DETERMINISTIC, host, a.step,
                                           a.final, a.value, a.inverse, nullptr);
            if (done) done->functions.emplace_back(f.name, f.minArgs);
            continue;
        }
        if (!f.body) continue;
        // Deterministic ones may sit in CHECK constraints, which the schema runs as innocuous.
        int flags = SQLITE_UTF8 | (f.Has(kDeterministic) ? SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS : 0);
        if (f.minArgs < 0) {
            create(f.name, -1, flags, f.body);
            continue;
        }
        for (int n = f.minArgs; n <= (f.maxArgs < 0 ? f.minArgs : f.maxArgs); ++n) create(f.name, n, flags, f.body);
        if (f.maxArgs < 0) create(f.name, -1, flags, f.body);
    }
    // The next engine to open on this handle finds the connection's state here.
    create("ORA$CONNECTION", 0, SQLITE_UTF8 | SQLITE_DIRECTONLY, OraConnection);
}

void Unregister(sqlite3* db, const Registrations& done) {
    for (const auto& [name, n] : done.functions)
        sqlite3_create_function_v2(db, name.c_str(), n, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
    for (const auto& name : done.modules) sqlite3_create_module_v2(db, name.c_str(), nullptr, nullptr, nullptr);
    // A table function's module stays referenced by the virtual tables it made until the
    // handle next prepares a statement; preparing one now lets them go while the code that
    // registered them is still there (a plug-in leaving the host's handle is unloaded next).
    if (!done.modules.empty()) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT 1", -1, &st, nullptr) == SQLITE_OK) sqlite3_finalize(st);
    }
}

}  // namespace db::sql
