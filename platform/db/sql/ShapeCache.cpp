#include "platform/db/sql/ShapeCache.h"

#include <sqlite3.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>

namespace db::sql {

namespace {

// Past these the shapes are forgotten and learnt again; a statement this long is
// translated on its own (no script repeats one).
constexpr size_t kMaxShapes = 4096;
constexpr size_t kMaxShapeText = 64 * 1024;
// The key marks a literal's class with this byte, so a text holding it has no shape.
constexpr char kMark = '\x01';
// The stand-ins for texts are private-use characters U+E000 + slot: UTF-8 0xEE 0x80.. 0x80..
constexpr unsigned char kStandInLead = 0xEE;
constexpr size_t kMaxSlots = 4096;

// The C library's classes as the "C" locale and every UTF-8 one have them, without a
// call per character (isspace and isalnum were a fifth of a script's scan). A byte past
// ASCII is part of a name either way; the template check catches any other reading.
constexpr bool Space(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr bool Letter(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
constexpr bool Digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IdentStart(unsigned char c) { return Letter(c) || c == '_' || c >= 0x80; }
constexpr bool IdentPart(unsigned char c) {
    return Letter(c) || Digit(static_cast<char>(c)) || c == '_' || c == '$' || c == '#' || c >= 0x80;
}

// The same classes as one table, for the scan's inner loops (a text's names and blanks
// are most of its bytes).
enum : unsigned char { kSpaceClass = 1, kIdentStartClass = 2, kIdentPartClass = 4 };
struct ClassTable {
    unsigned char of[256] = {};
    constexpr ClassTable() {
        for (int c = 0; c < 256; ++c) {
            auto u = static_cast<unsigned char>(c);
            of[c] = static_cast<unsigned char>((Space(u) ? kSpaceClass : 0) | (IdentStart(u) ? kIdentStartClass : 0) |
                                               (IdentPart(u) ? kIdentPartClass : 0));
        }
    }
};
constexpr ClassTable kClasses;

// Characters of a quoted literal's content ('' counts once), counted up to `most`: a text's
// class asks only whether it has one character.
size_t CharactersOf(std::string_view quoted, size_t most = std::numeric_limits<size_t>::max()) {
    size_t n = 0;
    for (size_t i = 1; i + 1 < quoted.size() && n < most; ++i) {
        unsigned char c = static_cast<unsigned char>(quoted[i]);
        if (c == '\'') ++i;  // the doubled quote
        n += (c & 0xC0) != 0x80;
    }
    return n;
}

// The end of a number starting at i, by the tokenizer's rule.
size_t NumberEnd(std::string_view s, size_t i) {
    const size_t n = s.size();
    while (i < n && Digit(s[i])) ++i;
    if (i < n && s[i] == '.' && !(i + 1 < n && s[i + 1] == '.')) {
        ++i;
        while (i < n && Digit(s[i])) ++i;
    }
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < n && Digit(s[j])) {
            i = j;
            while (i < n && Digit(s[i])) ++i;
        }
    }
    return i;
}

std::string StandInCharacter(size_t slot) {
    unsigned cp = 0xE000u + static_cast<unsigned>(slot);
    std::string s(3, '\0');
    s[0] = static_cast<char>(0xE0 | (cp >> 12));
    s[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return s;
}

// A number with the literal's layout, found in neither translation nor among the
// other stand-ins, so that wherever it comes out it is this literal.
std::string NumberStandIn(std::string_view literal, std::string_view firstLiteral, size_t slot,
                          const std::string& firstText, const std::string& text,
                          const std::unordered_map<std::string, size_t>& taken) {
    for (std::uint64_t attempt = 0; attempt < 64; ++attempt) {
        std::uint64_t x = (slot + 1) * 0x9E3779B97F4A7C15ull + attempt * 0xBF58476D1CE4E5B9ull;
        std::string d(literal);
        for (size_t i = 0; i < d.size(); ++i) {
            if (!Digit(d[i])) continue;
            x = x * 6364136223846793005ull + 1442695040888963407ull;
            unsigned v = static_cast<unsigned>((x >> 33) % 10);
            if (i == 0 && v == 0) v = 1 + static_cast<unsigned>((x >> 40) % 9);
            d[i] = static_cast<char>('0' + v);
        }
        if (d != literal && d != firstLiteral && firstText.find(d) == std::string::npos &&
            text.find(d) == std::string::npos && !taken.count(d))
            return d;
    }
    return {};
}

bool HoldsStandIn(std::string_view s, const std::unordered_map<std::string, size_t>& numbers) {
    if (s.find(static_cast<char>(kStandInLead)) != std::string_view::npos) return true;
    for (auto& [n, slot] : numbers)
        if (s.find(n) != std::string_view::npos) return true;
    return false;
}

}  // namespace

bool ScanLiterals(std::string_view s, LiteralScan& out) {
    out.key.clear();
    out.literals.clear();
    if (std::memchr(s.data(), kMark, s.size())) return false;
    const size_t n = s.size();
    size_t i = 0, copied = 0;
    auto lift = [&](size_t start, char kind) {
        const char mark[2] = {kMark, kind};
        out.key.append(s.data() + copied, start - copied);
        out.key.append(mark, 2);
        if (kind == 'N')
            for (size_t d = start; d < i; ++d) out.key.push_back(Digit(s[d]) ? 'd' : s[d]);
        out.literals.push_back(s.substr(start, i - start));
        copied = i;
    };
    const unsigned char* classes = kClasses.of;
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        const unsigned char cls = classes[c];
        if (cls & kIdentStartClass) {
            ++i;
            while (i < n && (classes[static_cast<unsigned char>(s[i])] & kIdentPartClass)) ++i;
        } else if (cls & kSpaceClass) {
            ++i;
        } else if (c == '-' && i + 1 < n && s[i + 1] == '-') {
            size_t e = s.find('\n', i);
            i = e == std::string_view::npos ? n : e;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            size_t e = s.find("*/", i + 2);
            if (e == std::string_view::npos) return false;
            i = e + 2;
        } else if (c == '\'') {
            size_t start = i++;
            for (;;) {
                const void* q = i < n ? std::memchr(s.data() + i, '\'', n - i) : nullptr;
                if (!q) return false;
                i = static_cast<size_t>(static_cast<const char*>(q) - s.data()) + 1;
                if (i < n && s[i] == '\'') {
                    ++i;  // the doubled quote
                    continue;
                }
                break;
            }
            // '' is NULL, and stays in the shape.
            if (i - start > 2) lift(start, CharactersOf(s.substr(start, i - start), 2) == 1 ? 'C' : 'S');
        } else if (c == '"') {
            size_t e = s.find('"', i + 1);
            if (e == std::string_view::npos) return false;
            i = e + 1;
        } else if (Digit(static_cast<char>(c)) || (c == '.' && i + 1 < n && Digit(s[i + 1]))) {
            size_t start = i;
            i = NumberEnd(s, i);
            // A single digit may be a position (ORDER BY 2) or a first row (ROWNUM = 1).
            if (i - start > 1) lift(start, 'N');
        } else if (c == ':') {
            if (i + 2 < n && s[i + 1] == ':' && s[i + 2] == '=') i += 3;
            else if (i + 1 < n && (s[i + 1] == ':' || s[i + 1] == '=')) i += 2;
            else if (i + 1 < n && IdentPart(static_cast<unsigned char>(s[i + 1]))) {
                ++i;
                while (i < n && IdentPart(static_cast<unsigned char>(s[i]))) ++i;
            } else {
                ++i;
            }
        } else if (c == '.' && i + 1 < n && s[i + 1] == '.') {
            i += 2;  // "..": its second dot starts no number
        } else {
            ++i;
        }
    }
    out.key.append(s.substr(copied));
    return true;
}

namespace {

// The literals of `s` when it is a text of the shape whose key is `key`: the text between
// its literals as the key has it, each literal where the key has one and of its class, read
// by ScanLiterals' rules. What this accepts ScanLiterals would give the same key: the text
// up to each literal is the key's, so the scan reaches it in the same state, and a literal
// ends where the same rules end it. False says nothing (the text may have another shape).
bool ScanAs(std::string_view s, std::string_view key, const std::vector<size_t>& marks,
            std::vector<std::string_view>& literals) {
    literals.clear();
    const size_t n = s.size();
    size_t i = 0, k = 0;
    for (size_t next = 0;; ++next) {
        const size_t m = next < marks.size() ? marks[next] : std::string_view::npos;
        const size_t fixed = (m == std::string_view::npos ? key.size() : m) - k;
        if (n - i < fixed || std::memcmp(s.data() + i, key.data() + k, fixed) != 0) return false;
        i += fixed;
        if (m == std::string_view::npos) return i == n;
        if (m + 1 >= key.size()) return false;
        const char kind = key[m + 1];
        k = m + 2;
        const size_t start = i;
        if (kind == 'N') {
            if (i >= n || !(Digit(s[i]) || (s[i] == '.' && i + 1 < n && Digit(s[i + 1])))) return false;
            i = NumberEnd(s, i);
            if (i - start < 2 || key.size() - k < i - start) return false;
            for (size_t d = start; d < i; ++d, ++k)
                if (key[k] != (Digit(s[d]) ? 'd' : s[d])) return false;
        } else {
            if (i >= n || s[i] != '\'') return false;
            for (++i;;) {
                const void* q = i < n ? std::memchr(s.data() + i, '\'', n - i) : nullptr;
                if (!q) return false;
                i = static_cast<size_t>(static_cast<const char*>(q) - s.data()) + 1;
                if (i < n && s[i] == '\'') {
                    ++i;
                    continue;
                }
                break;
            }
            if (i - start <= 2 || (CharactersOf(s.substr(start, i - start), 2) == 1 ? 'C' : 'S') != kind) return false;
            // The key's byte in a literal leaves the text without a shape (ScanLiterals' rule);
            // the text between literals is the key's own, which has none.
            if (std::memchr(s.data() + start, kMark, i - start)) return false;
        }
        literals.push_back(s.substr(start, i - start));
    }
}

}  // namespace

bool SameApartFromText(const Translation& a, const Translation& b) {
    return a.kind == b.kind && a.params == b.params && a.columnTypes == b.columnTypes &&
           a.columnBinds == b.columnBinds && a.after == b.after && a.routines == b.routines && a.tables == b.tables &&
           a.sequence == b.sequence && a.start == b.start && a.increment == b.increment &&
           a.maxValue == b.maxValue && a.minValue == b.minValue && a.cycle == b.cycle && a.drop == b.drop &&
           a.settings == b.settings;
}

void ShapeCache::Clear() {
    for (auto& [key, s] : shapes_)
        if (s.bound) {
            if (s.bound->idle) sqlite3_finalize(s.bound->idle), s.bound->idle = nullptr;
            s.bound->plain.Finalize();
        }
    shapes_.clear();
    lastShape_ = nullptr;
    scannedAt_ = nullptr;
}

bool ShapeCache::Scan(std::string_view oracle) {
    if (scannedAt_ == oracle.data() && scannedSize_ == oracle.size()) {
        scannedAt_ = nullptr;
        return scannedOk_;
    }
    scannedAt_ = nullptr;
    return oracle.size() <= kMaxShapeText && ScanLiterals(oracle, scan_) && !scan_.literals.empty();
}

ShapeCache::Shape* ShapeCache::Find(const std::string& key) {
    if (lastShape_ && lastShape_->first == key) return &lastShape_->second;
    auto it = shapes_.find(key);
    if (it == shapes_.end()) return nullptr;
    lastShape_ = &*it;
    lastMarks_.clear();
    for (size_t m = key.find(kMark); m != std::string::npos; m = key.find(kMark, m + 2)) lastMarks_.push_back(m);
    return &it->second;
}

std::shared_ptr<BoundShape> ShapeCache::Bound(std::string_view oracle, BoundLiterals& values) {
    // A script's next line is most likely of the last line's shape: read as that shape,
    // no key is built or hashed.
    if (lastShape_ && lastShape_->second.state == Shape::Templated && lastShape_->second.bound &&
        oracle.size() <= kMaxShapeText && ScanAs(oracle, lastShape_->first, lastMarks_, scan_.literals) &&
        !scan_.literals.empty()) {
        if (Values(*lastShape_->second.bound, oracle, scan_.literals, values)) {
            scannedAt_ = nullptr;
            return lastShape_->second.bound;
        }
        scan_.key = lastShape_->first;  // for the Translate that follows
        scannedOk_ = true;
        scannedAt_ = oracle.data();
        scannedSize_ = oracle.size();
        return nullptr;
    }
    scannedOk_ = oracle.size() <= kMaxShapeText && ScanLiterals(oracle, scan_) && !scan_.literals.empty();
    scannedAt_ = oracle.data();
    scannedSize_ = oracle.size();
    if (!scannedOk_) return nullptr;
    Shape* s = Find(scan_.key);
    if (!s || s->state != Shape::Templated || !s->bound || !Values(*s->bound, oracle, scan_.literals, values)) return nullptr;
    scannedAt_ = nullptr;  // done with: nothing to translate
    return s->bound;
}

std::string ShapeCache::FilledText(std::string_view oracle, const std::string& otherwise) {
    LiteralScan scan;
    if (!ScanLiterals(oracle, scan)) return otherwise;
    auto it = shapes_.find(scan.key);
    if (it == shapes_.end() || it->second.state != Shape::Templated || scan.literals.size() != it->second.slots.size())
        return otherwise;
    return Fill(it->second, scan.literals);
}

bool ShapeCache::Templated(std::string_view text) const {
    LiteralScan scan;
    if (!ScanLiterals(text, scan)) return false;
    auto it = shapes_.find(scan.key);
    return it != shapes_.end() && it->second.state == Shape::Templated;
}

std::string ShapeCache::Fill(const Shape& s, const std::vector<std::string_view>& literals) {
    size_t size = s.fixed.size();
    for (auto& [end, slot] : s.slots) size += literals[slot].size();
    std::string text;
    text.reserve(size);
    size_t at = 0;
    for (auto& [end, slot] : s.slots) {
        text.append(s.fixed, at, end - at);
        text.append(literals[slot]);
        at = end;
    }
    text.append(s.fixed, at);
    return text;
}

BoundShape::~BoundShape() {
    if (idle) sqlite3_finalize(idle);
    plain.Finalize();
}

void PlainForm::Finalize() {
    if (idle) sqlite3_finalize(idle), idle = nullptr;
}

namespace {

// A reader of the engine's own calls in a translated text: names, "?N", numbers and
// quoted names, blanks between them.
struct CallReader {
    std::string_view s;
    size_t i;
    void Blanks() {
        while (i < s.size() && s[i] == ' ') ++i;
    }
    bool Take(std::string_view word) {
        if (s.substr(i, word.size()) != word) return false;
        i += word.size();
        return true;
    }
    bool Comma() {
        Blanks();
        if (!Take(",")) return false;
        Blanks();
        return true;
    }
    bool Number(std::int64_t& n) {
        size_t start = i;
        if (i < s.size() && s[i] == '-') ++i;
        while (i < s.size() && Digit(s[i])) ++i;
        return i > start && std::from_chars(s.data() + start, s.data() + i, n).ec == std::errc();
    }
    bool Quoted() {
        if (!Take("'")) return false;
        for (;;) {
            size_t q = s.find('\'', i);
            if (q == std::string_view::npos) return false;
            i = q + 1;
            if (i < s.size() && s[i] == '\'') ++i;
            else return true;
        }
    }
    // "?N" or "ORA_IMPLICIT_NUMBER(?N)"; `wrapped` says which.
    bool Param(int& n, bool& wrapped) {
        wrapped = Take("ORA_IMPLICIT_NUMBER(");
        std::int64_t v = 0;
        if (!Take("?") || !Number(v) || v <= 0 || v > 32766) return false;
        n = static_cast<int>(v);
        return !wrapped || Take(")");
    }
};

}  // namespace

void PlainForm::Make(const std::string& full, const std::function<const Value*(int)>& first) {
    made = true;
    text.clear();
    params.clear();
    std::string out;
    size_t copied = 0;
    const size_t n = full.size();
    for (size_t i = 0; i < n;) {
        char c = full[i];
        if (c == '\'' || c == '"') {
            size_t e = i + 1;
            for (;;) {
                e = full.find(c, e);
                if (e == std::string::npos) return;  // not a text of ours: leave it whole
                if (e + 1 < n && full[e + 1] == c) {
                    e += 2;
                    continue;
                }
                break;
            }
            i = e + 1;
            continue;
        }
        if (c != 'O' || (i > 0 && IdentPart(static_cast<unsigned char>(full[i - 1])))) {
            ++i;
            continue;
        }
        CallReader r{full, i};
        int number = 0;
        bool wrapped = false;
        std::int64_t precision = 0, scale = 0, updating = 0;
        Param found{};
        bool rounds = false;  // the value keeps its ORA_NUMBER_STORE
        if (r.Take("ORA_ROW_KEY(") && r.Param(number, wrapped) && r.Comma() && r.Number(precision) && r.Comma() &&
            r.Number(scale) && r.Comma() && r.Quoted() && r.Comma() && r.Number(updating) && (r.Blanks(), r.Take(")"))) {
            std::int64_t limit = std::numeric_limits<std::int64_t>::max();
            if (precision >= 1 && precision <= 18)
                for (limit = 1; precision-- > 0;) limit *= 10;
            found = {number, kKey, limit};
        } else if (r = CallReader{full, i}; r.Take("ORA_NUMBER_STORE(") && r.Param(number, wrapped) && wrapped &&
                                            r.Comma() && r.Number(precision) && r.Comma() && r.Number(scale) &&
                                            scale >= 0 && (r.Blanks(), r.Take(")"))) {
            const Value* v = first(number);
            rounds = !v || !(v->IsNull() || v->IsInteger());
            found = {number, rounds ? kNumber : kWhole, 0};
        } else if (r = CallReader{full, i}; r.Param(number, wrapped) && wrapped) {
            found = {number, kNumber, 0};
        } else {
            ++i;
            continue;
        }
        // A parameter taken out once stands once: the need is for that one place.
        for (auto& p : params)
            if (p.number == number) return params.clear();
        params.push_back(found);
        out.append(full, copied, i - copied);
        if (rounds) {
            out += "ORA_NUMBER_STORE(?" + std::to_string(number) + ", " + std::to_string(precision) + ", " +
                   std::to_string(scale) + ")";
        } else {
            out += '?';
            out += std::to_string(number);
        }
        i = copied = r.i;
    }
    if (params.empty()) return;
    out.append(full, copied);
    text = std::move(out);
}

// The statement with parameters, for an INSERT ... VALUES whose every literal comes out
// inside VALUES and nothing in it is a query.
std::shared_ptr<BoundShape> ShapeCache::Bind(const Shape& s, const std::vector<std::string_view>& literals) {
    if (s.base.kind != StatementKind::Dml || s.slots.empty()) return nullptr;
    std::string upper = s.fixed;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    size_t start = upper.find_first_not_of(" \t\r\n");
    size_t values = upper.find("VALUES");
    if (start == std::string::npos || upper.compare(start, 6, "INSERT") != 0 || values == std::string::npos ||
        upper.find("SELECT") != std::string::npos || upper.find("RETURNING") != std::string::npos)
        return nullptr;
    auto b = std::make_shared<BoundShape>();
    b->firstParam = static_cast<int>(s.base.params.size()) + 1;
    b->readsDecimals = ReadsDecimalsAsSqlite();
    for (std::string_view literal : literals) {
        if (literal[0] == '\'') b->kinds.push_back(BoundShape::kText);
        else if (literal.find_first_not_of("0123456789") == std::string_view::npos) b->kinds.push_back(BoundShape::kInteger);
        else b->kinds.push_back(BoundShape::kReal);
    }
    size_t at = 0;
    for (auto& [end, slot] : s.slots) {
        if (end < values + 6) return nullptr;
        b->text.append(s.fixed, at, end - at);
        const bool real = b->kinds[slot] == BoundShape::kReal;
        if (real) b->text += "CAST(";
        b->text += '?';
        b->text += std::to_string(b->firstParam + static_cast<int>(slot));
        if (real) b->text += " AS REAL)";
        at = end;
    }
    b->text.append(s.fixed, at);
    b->base = s.base;
    b->base.text = b->text;
    return b;
}

namespace {

// The powers of ten SQLite's reading divides by, exact in long double up to 10^27.
struct TenPowers {
    long double of[18] = {};
    constexpr TenPowers() {
        of[0] = 1;
        for (int i = 1; i < 18; ++i) of[i] = of[i - 1] * 10;
    }
};
constexpr TenPowers kTenPowers;

// The reading itself; false when the literal is not digits with at most one point.
bool DecimalInLongDouble(std::string_view literal, double& value) {
    if (literal.size() > 18) return false;
    const char* p = literal.data();
    const char* const end = p + literal.size();
    std::int64_t s = 0;  // at most 17 digits: no overflow, and exact in long double
    int digits = 0, decimals = 0;
    for (; p < end && Digit(*p); ++p, ++digits) s = s * 10 + (*p - '0');
    if (p < end && *p == '.')
        for (++p; p < end && Digit(*p); ++p, ++decimals) s = s * 10 + (*p - '0');
    if (p != end || digits + decimals == 0 || digits + decimals > 17) return false;
    // SQLite takes out the significand's trailing zeros first: the quotient is the same
    // exact number, so its rounding to long double and then to double is too.
    value = static_cast<double>(static_cast<long double>(s) / kTenPowers.of[decimals]);
    return true;
}

// Whether the linked SQLite reads such literals so: its version's reading (3.43 changed
// it) and, on this machine, texts whose double rounding differs from the correctly rounded
// value, with plain ones, each read by SQLite itself and compared bit for bit.
bool SqliteReadsDecimalsInLongDouble() {
    const int version = sqlite3_libversion_number();
    if (version < 3030000 || version >= 3043000 || std::numeric_limits<long double>::digits != 64) return false;
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(":memory:", &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(h);
        return false;
    }
    sqlite3_stmt* st = nullptr;
    bool same = sqlite3_prepare_v2(h, "SELECT CAST(?1 AS REAL)", -1, &st, nullptr) == SQLITE_OK;
    for (const char* probe : {"0.002877", "0.023859", "0.044908", "0.011227", "12.50", "0.1", "997.99", "12.", ".5",
                              "00.30", "0.0", "12345678901234.567"}) {
        if (!same) break;
        double ours = 0;
        sqlite3_bind_text(st, 1, probe, -1, SQLITE_STATIC);
        same = DecimalInLongDouble(probe, ours) && sqlite3_step(st) == SQLITE_ROW &&
               sqlite3_column_type(st, 0) == SQLITE_FLOAT;
        if (same) {
            double theirs = sqlite3_column_double(st, 0);
            same = std::memcmp(&ours, &theirs, sizeof ours) == 0;
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return same;
}

}  // namespace

bool ReadsDecimalsAsSqlite() {
    static const bool kSame = SqliteReadsDecimalsInLongDouble();
    return kSame;
}

bool ReadDecimalAsSqlite(std::string_view literal, double& value) {
    return ReadsDecimalsAsSqlite() && DecimalInLongDouble(literal, value);
}

// A text's literals as its shape's statement binds them; false when one has no such value
// (an integer past 64 bits, which SQLite reads as a real): the text then runs as written.
bool ShapeCache::Values(const BoundShape& b, std::string_view oracle, const std::vector<std::string_view>& literals,
                        BoundLiterals& out) {
    out.items.resize(literals.size());
    out.unquoted.clear();
    for (size_t i = 0; i < literals.size(); ++i) {
        std::string_view literal = literals[i];
        BoundLiterals::Item& item = out.items[i];
        item = {b.kinds[i], false, false, static_cast<std::uint32_t>(literal.data() - oracle.data()),
                static_cast<std::uint32_t>(literal.size()), {0}};
        switch (item.kind) {
            case BoundShape::kText: {
                std::string_view inside = literal.substr(1, literal.size() - 2);
                ++item.at;
                item.size -= 2;
                if (!std::memchr(inside.data(), '\'', inside.size())) break;
                item.unquoted = true;
                item.at = static_cast<std::uint32_t>(out.unquoted.size());
                for (size_t k = 0;;) {
                    size_t q = inside.find('\'', k);
                    if (q == std::string_view::npos) {
                        out.unquoted.append(inside, k);
                        break;
                    }
                    out.unquoted.append(inside, k, q + 1 - k);  // one of the doubled quote
                    k = q + 2;
                }
                item.size = static_cast<std::uint32_t>(out.unquoted.size() - item.at);
                break;
            }
            case BoundShape::kInteger: {
                if (literal.size() <= 18) {  // no overflow: read digit by digit
                    std::int64_t v = 0;
                    for (char c : literal) {
                        if (!Digit(c)) return false;
                        v = v * 10 + (c - '0');
                    }
                    item.integer = v;
                    break;
                }
                auto [end, ec] = std::from_chars(literal.data(), literal.data() + literal.size(), item.integer);
                if (ec != std::errc() || end != literal.data() + literal.size()) return false;
                break;
            }
            case BoundShape::kReal: item.read = b.readsDecimals && DecimalInLongDouble(literal, item.real); break;
        }
    }
    out.text.assign(oracle);
    return true;
}

Value BoundLiterals::ValueOf(size_t k) const {
    const Item& i = items[k];
    if (i.kind == BoundShape::kInteger) return Value(i.integer);
    return Value(std::string(Span(i)));
}

Translation ShapeCache::Translate(std::string_view oracle, Translator translate, void* context, Shaped* shaped) {
    if (shaped) *shaped = Shaped{};
    if (!Scan(oracle)) return translate(context, oracle);
    if (shaped) shaped->literals = true;
    if (shapes_.size() >= kMaxShapes) Clear();
    auto [it, fresh] = shapes_.try_emplace(scan_.key);
    Shape& s = it->second;
    if (fresh) {
        std::vector<std::string_view> found = scan_.literals;
        Translation a;
        try {
            a = translate(context, oracle);
        } catch (...) {
            if (lastShape_ == &*it) lastShape_ = nullptr;
            shapes_.erase(it);
            throw;
        }
        // Only queries and DML: the other kinds are run from their text or hold it.
        if (a.kind != StatementKind::Query && a.kind != StatementKind::Dml) {
            s.state = Shape::Refused;
            return a;
        }
        s.first = a;
        s.literals.assign(found.begin(), found.end());
        return a;
    }
    switch (s.state) {
        case Shape::Templated: {
            Translation t = s.base;
            t.text = Fill(s, scan_.literals);
            if (shaped && s.bound && Values(*s.bound, oracle, scan_.literals, shaped->values)) shaped->bound = s.bound;
            return t;
        }
        case Shape::Refused: return translate(context, oracle);
        case Shape::Seen: break;
    }
    std::vector<std::string_view> found = scan_.literals;
    Translation b;
    try {
        b = translate(context, oracle);
    } catch (...) {
        // The first text translated and this one does not: its literals decide.
        s.state = Shape::Refused;
        s.first = {};
        s.literals.clear();
        throw;
    }
    s.state = MakeTemplate(s, oracle, b, found, translate, context) ? Shape::Templated : Shape::Refused;
    s.first = {};
    s.literals.clear();
    if (s.state == Shape::Refused) s.fixed.clear(), s.slots.clear();
    return b;
}

bool ShapeCache::MakeTemplate(Shape& s, std::string_view oracle, const Translation& current,
                              const std::vector<std::string_view>& literals, Translator translate, void* context) {
    const std::string& firstText = s.first.text;
    if (!SameApartFromText(s.first, current) || literals.size() > kMaxSlots || literals.size() != s.literals.size())
        return false;
    const char lead = static_cast<char>(kStandInLead);
    if (firstText.find(lead) != std::string::npos || current.text.find(lead) != std::string::npos) return false;
    // The statement again with a stand-in for each literal, of the literal's class.
    std::unordered_map<std::string, size_t> texts, numbers;
    std::string probe;
    size_t at = 0;
    for (size_t slot = 0; slot < literals.size(); ++slot) {
        std::string_view literal = literals[slot];
        size_t offset = static_cast<size_t>(literal.data() - oracle.data());
        probe.append(oracle.substr(at, offset - at));
        at = offset + literal.size();
        if (literal[0] == '\'') {
            std::string standIn = StandInCharacter(slot);
            if (CharactersOf(literal) > 1) standIn += standIn;
            probe += '\'' + standIn + '\'';
            texts.emplace(std::move(standIn), slot);
        } else {
            std::string standIn = NumberStandIn(literal, s.literals[slot], slot, firstText, current.text, numbers);
            if (standIn.empty()) return false;
            probe += standIn;
            numbers.emplace(std::move(standIn), slot);
        }
    }
    probe.append(oracle.substr(at));
    Translation p;
    try {
        p = translate(context, probe);
    } catch (const EngineError&) {
        return false;
    }
    if (!SameApartFromText(p, current) || !Slots(p.text, texts, numbers, s)) return false;
    // The template must give back both translations made from real texts.
    std::vector<std::string_view> first(s.literals.begin(), s.literals.end());
    if (Fill(s, first) != firstText || Fill(s, literals) != current.text) return false;
    s.base = current;
    s.base.text.clear();
    s.bound = Bind(s, literals);
    return true;
}

// Cuts the stand-ins' translation into fixed text and slots. A stand-in must come out
// as a literal of its own; one inside a name, a comment or a longer text (an
// unaliased column's heading is its expression's text) refuses the shape.
bool ShapeCache::Slots(const std::string& out, const std::unordered_map<std::string, size_t>& texts,
                       const std::unordered_map<std::string, size_t>& numbers, Shape& s) {
    s.fixed.clear();
    s.slots.clear();
    const size_t n = out.size();
    size_t i = 0, copied = 0;
    auto slot = [&](size_t from, size_t to, size_t literal) {
        s.fixed.append(out, copied, from - copied);
        s.slots.emplace_back(s.fixed.size(), literal);
        copied = to;
    };
    auto plain = [&](size_t from, size_t to) { return !HoldsStandIn(std::string_view(out).substr(from, to - from), numbers); };
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (c == '\'') {
            size_t start = i++;
            std::string content;
            for (;;) {
                if (i >= n) return false;
                if (out[i] == '\'') {
                    if (i + 1 < n && out[i + 1] == '\'') {
                        content += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                content += out[i++];
            }
            if (content.find(static_cast<char>(kStandInLead)) != std::string::npos) {
                auto it = texts.find(content);
                if (it == texts.end()) return false;
                slot(start, i, it->second);
            } else if (!plain(start, i)) {
                return false;
            }
        } else if (c == '"' || c == '`' || c == '[') {
            char close = c == '[' ? ']' : static_cast<char>(c);
            size_t e = out.find(close, i + 1);
            while (e != std::string::npos && close != ']' && e + 1 < n && out[e + 1] == close) e = out.find(close, e + 2);
            if (e == std::string::npos || !plain(i, e + 1)) return false;
            i = e + 1;
        } else if (c == '-' && i + 1 < n && out[i + 1] == '-') {
            size_t e = out.find('\n', i);
            if (e == std::string::npos) e = n;
            if (!plain(i, e)) return false;
            i = e;
        } else if (c == '/' && i + 1 < n && out[i + 1] == '*') {
            size_t e = out.find("*/", i + 2);
            e = e == std::string::npos ? n : e + 2;
            if (!plain(i, e)) return false;
            i = e;
        } else if (Digit(static_cast<char>(c)) || (c == '.' && i + 1 < n && Digit(out[i + 1]))) {
            size_t start = i;
            i = NumberEnd(out, i);
            auto it = numbers.find(out.substr(start, i - start));
            if (it != numbers.end()) slot(start, i, it->second);
        } else if (IdentStart(c) || c == '$' || c == '?' || c == ':' || c == '@') {
            size_t start = i++;
            while (i < n && IdentPart(static_cast<unsigned char>(out[i]))) ++i;
            if (!plain(start, i)) return false;
        } else {
            ++i;
        }
    }
    s.fixed.append(out, copied, n - copied);
    return true;
}

}  // namespace db::sql
