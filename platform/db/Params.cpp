/*
 * Finds the ":NAME" marks in a statement's text, holds a value for each distinct name and trades
 * those values with the engine as binds. ParseSQL takes its result from a process-wide table of
 * short parsed texts, guarded by one mutex, and rebuilds the list from the names found. The
 * setters then give a Param its type and value, and ToBinds and FromBinds carry them out and back.
 * Marks and binds meet by upper-case name, so the parser and Param must both fold case through
 * core::UpperCase.
 */
#include "platform/db/Params.h"

#include <cctype>
#include <cmath>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"

namespace db {

namespace {

// A digit may come first, so ":1" is a mark too. Bytes from 0x80 up count as name characters,
// which keeps a multi-byte UTF-8 letter in one piece, and the cast is needed because isalnum is
// undefined for a negative char.
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#' ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool IsAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

std::string AsciiUpper(std::string_view s) {
    std::string u(s);
    for (char& c : u)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return u;
}

// Up to this many names a new one is compared with each.
constexpr size_t kNamesCompared = 16;

}  // namespace

// Marks are read the way the server would: literals, quoted names and comments are
// copied as they stand, "::" is a colon of the text, ":=" is PL/SQL assignment.
ParsedSql ParseSqlParams(std::string_view sql) {
    ParsedSql out;
    // Once a name is not ASCII this stays false, and it and the names after it are compared by
    // SameText, since AsciiUpper folds a-z alone.
    bool asciiOnly = true;
    std::unordered_set<std::string> upper;
    out.text.reserve(sql.size());
    size_t i = 0, n = sql.size();
    auto copyUntil = [&](size_t end) {
        out.text.append(sql.substr(i, end - i));
        i = end;
    };
    while (i < n) {
        char c = sql[i];
        if (c == '\'' || c == '"') {
            size_t j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    // A doubled quote belongs to the literal: in 'it''s :x' the scan steps over
                    // both quotes and :x stays text. A literal that does not close is copied to
                    // the end.
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            copyUntil(j < n ? j + 1 : n);
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            size_t j = sql.find('\n', i);
            copyUntil(j == std::string_view::npos ? n : j);
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            size_t j = sql.find("*/", i + 2);
            copyUntil(j == std::string_view::npos ? n : j + 2);
        } else if (c == ':') {
            if (i + 1 < n && sql[i + 1] == ':') {
                out.text += ':';
                i += 2;
                continue;
            }
            size_t j = i + 1;
            std::string name;
            if (j < n && sql[j] == '"') {
                size_t k = sql.find('"', j + 1);
                if (k == std::string_view::npos) {
                    copyUntil(n);
                    continue;
                }
                name = std::string(sql.substr(j + 1, k - j - 1));
                j = k + 1;
                out.text += ':';
                out.text += core::UpperCase(name);
                i = j;
            } else {
                while (j < n && IsNameChar(sql[j])) ++j;
                // No name follows, as in ":=": the colon alone is copied, and the "=" goes through
                // on the next pass.
                if (j == i + 1) {
                    out.text += ':';
                    ++i;
                    continue;
                }
                name = std::string(sql.substr(i + 1, j - i - 1));
                out.text += ':';
                out.text += core::UpperCase(name);
                i = j;
            }
            bool seen = false;
            const bool ascii = IsAscii(name);
            asciiOnly = asciiOnly && ascii;
            if (asciiOnly && out.names.size() >= kNamesCompared) {
                // A block's statement binds hundreds of names: an ASCII name is found by its
                // upper case (SameText on ASCII), not compared with each before it.
                if (upper.empty())
                    for (auto& existing : out.names) upper.insert(AsciiUpper(existing));
                seen = !upper.insert(AsciiUpper(name)).second;
            } else {
                for (auto& existing : out.names)
                    if (core::SameText(existing, name)) {
                        seen = true;
                        break;
                    }
            }
            // The first spelling is kept: ":id, :Id" gives one name, "id", and the text ":ID,
            // :ID".
            if (!seen) out.names.push_back(name);
        } else {
            ++i;
            out.text += c;
        }
    }
    return out;
}

namespace {

// Hashed by the text itself, found without a copy of it.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Texts made with their values in them would grow it without end: emptied when full. A
// long text (a script, a block) is read each time rather than held.
constexpr size_t kParsedTexts = 2048;
constexpr size_t kLongestParsedText = 16 * 1024;

// One for the process, not one per thread: a thread's own object with a destructor would
// keep a module that links this library loaded past dlclose, and the module loaded again
// would find its state of before.
struct ParsedTexts {
    std::mutex lock;
    std::unordered_map<std::string, std::shared_ptr<const ParsedSql>, TextHash, std::equal_to<>> texts;
};

ParsedTexts& Parsed() {
    static ParsedTexts parsed;
    return parsed;
}

}  // namespace

// The text is parsed with the lock released, so a slow parse does not hold up other threads. Two
// threads may then parse the same text at once: emplace keeps the first entry and the other thread
// returns its own equal result. Ownership is shared, so a result handed out outlives an emptying
// of the table.
std::shared_ptr<const ParsedSql> ParsedSqlParams(std::string_view sql) {
    if (sql.size() > kLongestParsedText) return std::make_shared<const ParsedSql>(ParseSqlParams(sql));
    ParsedTexts& parsed = Parsed();
    {
        std::lock_guard<std::mutex> hold(parsed.lock);
        auto it = parsed.texts.find(sql);
        if (it != parsed.texts.end()) return it->second;
    }
    auto made = std::make_shared<const ParsedSql>(ParseSqlParams(sql));
    std::lock_guard<std::mutex> hold(parsed.lock);
    if (parsed.texts.size() >= kParsedTexts) parsed.texts.clear();
    parsed.texts.emplace(std::string(sql), made);
    return made;
}

// upper_ is made from name_, not from the argument already moved away; this works because name_ is
// declared before upper_.
Param::Param(std::string name, ParamDir dir) : name_(std::move(name)), upper_(core::UpperCase(name_)), dir_(dir) {}

void Param::Set(FieldType t, db::Value v) {
    type_ = t;
    value_ = std::move(v);
    bound_ = true;
}

// A type already declared stays, whatever kind of value comes. Only an Unknown type is taken from
// the value, and a Null leaves it Unknown. With type Date, the float 45000.0 is still bound as a
// Date.
void Param::SetValue(const db::Value& v) {
    FieldType t = type_;
    if (t == FieldType::Unknown) {
        if (v.IsInteger()) t = FieldType::Integer;
        else if (v.IsFloat()) t = FieldType::Float;
        else if (v.IsText()) t = FieldType::String;
        else if (v.IsBlob()) t = FieldType::Blob;
    }
    if (v.IsText() && v.Text().empty()) Set(t, db::Value());
    else Set(t, v);
}

// A Null set on purpose: the parameter counts as bound and keeps its type.
void Param::Clear() {
    value_ = db::Value();
    bound_ = true;
}

void Param::SetAsString(const std::string& v) { Set(FieldType::String, v.empty() ? db::Value() : db::Value(v)); }
void Param::SetAsInteger(std::int64_t v) { Set(FieldType::Integer, db::Value(v)); }
void Param::SetAsFloat(double v) { Set(FieldType::Float, db::Value(v)); }
void Param::SetAsCurrency(core::Currency v) { Set(FieldType::Currency, db::Value(v.ToDouble())); }
void Param::SetAsDate(core::TDateTime v) { Set(FieldType::Date, db::Value(std::floor(v))); }
void Param::SetAsDateTime(core::TDateTime v) { Set(FieldType::DateTime, db::Value(v)); }
void Param::SetAsBoolean(bool v) { Set(FieldType::Boolean, db::Value(std::int64_t{v ? 1 : 0})); }
void Param::SetAsBlob(const Blob& v) { Set(FieldType::Blob, v.empty() ? db::Value() : db::Value(v)); }
void Param::SetAsBlob(const std::string& bytes) { SetAsBlob(Blob(bytes.begin(), bytes.end())); }
void Param::SetAsMemo(const std::string& v) { Set(FieldType::Memo, v.empty() ? db::Value() : db::Value(v)); }

void Param::AssignField(const Field& f) {
    FieldType t = f.DataType();
    Set(t, f.Value());
}

// The name stays. The bound flag is copied as well, so a parameter nobody set is still unbound
// after AssignValues.
void Param::Assign(const Param& other) {
    type_ = other.type_;
    value_ = other.value_;
    bound_ = other.bound_;
    dir_ = other.dir_;
}

std::string Param::AsString() const {
    if (value_.IsNull()) return {};
    if (value_.IsText()) return value_.Text();
    if (value_.IsInteger()) return core::IntToStr(value_.Integer());
    if (value_.IsFloat()) {
        // Dates are held as floats, so the type alone tells the number 45000.5 from the moment
        // 45000.5.
        if (type_ == FieldType::Date || type_ == FieldType::DateTime) return core::DateTimeToStr(value_.Float());
        return core::FloatToStr(value_.Float());
    }
    const Blob& b = value_.Bytes();
    return std::string(b.begin(), b.end());
}

std::int64_t Param::AsInteger() const {
    if (value_.IsNull()) return 0;
    if (value_.IsInteger()) return value_.Integer();
    if (value_.IsFloat()) return core::Round(value_.Float());
    return core::StrToInt64(AsString());
}

double Param::AsFloat() const {
    if (value_.IsNull()) return 0;
    if (value_.IsInteger()) return static_cast<double>(value_.Integer());
    if (value_.IsFloat()) return value_.Float();
    return core::StrToFloat(AsString());
}

core::TDateTime Param::AsDateTime() const {
    if (value_.IsNull()) return 0;
    if (value_.IsNumber()) return AsFloat();
    return core::StrToDateTime(AsString());
}

Param* Params::Items(int i) const {
    if (i < 0 || i >= Count()) throw EDatabaseError("List index out of bounds (" + std::to_string(i) + ")");
    return items_[static_cast<size_t>(i)].get();
}

Param* Params::FindParam(std::string_view name) const {
    for (auto& p : items_)
        if (core::SameText(p->Name(), name)) return p.get();
    return nullptr;
}

Param* Params::ParamByName(std::string_view name) const {
    if (Param* p = FindParam(name)) return p;
    throw EDatabaseError("Parameter '" + std::string(name) + "' not found");
}

// Each Param is allocated on its own, so the pointer returned stays valid while the list grows,
// until Clear or ParseSQL empties it. Duplicate names are not checked for; FindParam returns the
// first.
Param* Params::CreateParam(std::string name, FieldType type, ParamDir dir) {
    items_.push_back(std::make_unique<Param>(std::move(name), dir));
    items_.back()->SetDataType(type);
    return items_.back().get();
}

void Params::AssignValues(const Params& from) {
    for (auto& p : items_)
        if (Param* o = from.FindParam(p->Name())) p->Assign(*o);
}

std::string Params::ParseSQL(std::string_view sql) {
    std::shared_ptr<const ParsedSql> parsed = ParsedSqlParams(sql);
    items_.clear();
    for (auto& n : parsed->names) CreateParam(n);
    return parsed->text;
}

// Binds come in the order of the list; Query::BindsForRun relies on this to reach a bind by its
// parameter's index.
Binds Params::ToBinds() const {
    Binds binds;
    binds.reserve(items_.size());
    for (auto& p : items_) binds.push_back(Bind{p->UpperName(), p->DataType(), p->ParamType(), p->Value()});
    return binds;
}

// Values go in through SetValue, so a declared type stays, an empty text becomes Null and the
// parameter counts as bound from then on. A bind whose name is not in the list is passed over.
void Params::FromBinds(const Binds& binds) {
    for (auto& b : binds) {
        if (b.dir == ParamDir::In) continue;
        if (Param* p = FindParam(b.name)) {
            p->SetValue(b.value);
        }
    }
}

}  // namespace db
