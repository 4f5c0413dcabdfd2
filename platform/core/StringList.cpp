#include "platform/core/StringList.h"

#include "platform/core/FileWrite.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace core {
namespace {

bool Blank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// BeginUpdate/EndUpdate for a scope, so a throwing Add still closes the update.
class UpdateScope {
public:
    explicit UpdateScope(StringList& list) : list_(list) { list_.BeginUpdate(); }
    ~UpdateScope() { list_.EndUpdate(); }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

private:
    StringList& list_;
};

}  // namespace

StringList::StringList(std::initializer_list<std::string> lines) : items_(lines) {}

int StringList::Compare(std::string_view a, std::string_view b) const {
    return caseSensitive_ ? CompareStr(a, b) : CompareText(a, b);
}

void StringList::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

void StringList::Changing() {
    if (updateCount_ == 0 || !changedInUpdate_) {
        if (OnChanging) OnChanging(*this);
    }
}

void StringList::Changed() {
    if (updateCount_ > 0) {
        changedInUpdate_ = true;
    } else if (OnChange) {
        OnChange(*this);
    }
}

void StringList::BeginUpdate() {
    if (updateCount_++ == 0) changedInUpdate_ = false;
}

void StringList::EndUpdate() {
    if (updateCount_ == 0) return;
    if (--updateCount_ == 0 && changedInUpdate_) {
        changedInUpdate_ = false;
        Changed();
    }
}

const std::string& StringList::Strings(int index) const {
    CheckIndex(index);
    return items_[index];
}

void StringList::SetStrings(int index, std::string value) {
    if (sorted_) throw EStringListError("Operation not allowed on sorted list");
    ReplaceLine(index, std::move(value));
}

void StringList::ReplaceLine(int index, std::string s) {
    CheckIndex(index);
    if (sorted_) {  // keeps the order: out and back in
        UpdateScope update(*this);
        Delete(index);
        Add(std::move(s));
        return;
    }
    Changing();
    items_[index] = std::move(s);
    Changed();
}

void StringList::InsertItem(int index, std::string s) {
    Changing();
    items_.insert(items_.begin() + index, std::move(s));
    Changed();
}

int StringList::Add(std::string s) {
    int index = Count();
    if (sorted_ && Find(s, index)) {
        if (duplicates_ == dupIgnore) return index;
        if (duplicates_ == dupError) throw EStringListError("String list does not allow duplicates");
    }
    InsertItem(index, std::move(s));
    return index;
}

void StringList::AddStrings(const StringList& other) {
    UpdateScope update(*this);
    for (const auto& s : other.items_) Add(s);
}

void StringList::Insert(int index, std::string s) {
    if (sorted_) throw EStringListError("Operation not allowed on sorted list");
    if (index < 0 || index > Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    InsertItem(index, std::move(s));
}

void StringList::Delete(int index) {
    CheckIndex(index);
    Changing();
    items_.erase(items_.begin() + index);
    Changed();
}

void StringList::Clear() {
    if (items_.empty()) return;
    Changing();
    items_.clear();
    Changed();
}

void StringList::Exchange(int a, int b) {
    if (sorted_) throw EStringListError("Operation not allowed on sorted list");
    CheckIndex(a);
    CheckIndex(b);
    Changing();
    std::swap(items_[a], items_[b]);
    Changed();
}

void StringList::Move(int from, int to) {
    if (from == to) return;
    CheckIndex(from);
    CheckIndex(to);
    if (sorted_) throw EStringListError("Operation not allowed on sorted list");
    UpdateScope update(*this);
    std::string s = items_[from];
    Delete(from);
    Insert(to, std::move(s));
}

void StringList::Assign(const StringList& other) {
    if (&other == this) return;
    UpdateScope update(*this);
    Clear();
    nameValueSeparator_ = other.nameValueSeparator_;
    delimiter_ = other.delimiter_;
    quoteChar_ = other.quoteChar_;
    strictDelimiter_ = other.strictDelimiter_;
    lineBreak_ = other.lineBreak_;
    for (const auto& s : other.items_) Add(s);
}

int StringList::IndexOf(std::string_view s) const {
    if (sorted_) {
        int index;
        return Find(s, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (Compare(items_[i], s) == 0) return i;
    return -1;
}

bool StringList::Find(std::string_view s, int& index) const {
    const auto it = std::lower_bound(items_.begin(), items_.end(), s,
                                     [this](const std::string& a, std::string_view b) { return Compare(a, b) < 0; });
    index = static_cast<int>(it - items_.begin());
    return it != items_.end() && Compare(*it, s) == 0;
}

void StringList::Sort() {
    if (Count() < 2) return;
    Changing();
    std::stable_sort(items_.begin(), items_.end(),
                     [this](const std::string& a, const std::string& b) { return Compare(a, b) < 0; });
    Changed();
}

void StringList::SetSorted(bool value) {
    if (value == sorted_) return;
    if (value) Sort();
    sorted_ = value;
}

void StringList::SetCaseSensitive(bool value) {
    if (value == caseSensitive_) return;
    caseSensitive_ = value;
    if (sorted_) Sort();
}

std::string StringList::Text() const {
    std::string out;
    for (const auto& s : items_) {
        out += s;
        out += lineBreak_;
    }
    return out;
}

void StringList::SetText(std::string_view text) {
    UpdateScope update(*this);
    Clear();
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        Add(std::string(text.substr(start, i - start)));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) Add(std::string(text.substr(start)));
}

std::string StringList::Names(int index) const {
    const std::string& s = Strings(index);
    const auto p = s.find(nameValueSeparator_);
    return p == std::string::npos ? std::string() : s.substr(0, p);
}

std::string StringList::ValueFromIndex(int index) const {
    const std::string& s = Strings(index);
    const auto p = s.find(nameValueSeparator_);
    return p == std::string::npos ? std::string() : s.substr(p + 1);
}

void StringList::SetValueFromIndex(int index, std::string_view value) {
    if (value.empty()) {
        Delete(index);
    } else {
        ReplaceLine(index, Names(index) + nameValueSeparator_ + std::string(value));
    }
}

int StringList::IndexOfName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i) {
        const std::string_view s = items_[i];
        const auto p = s.find(nameValueSeparator_);
        // Case mapping never changes byte lengths, so only names of the same length can match.
        if (p == name.size() && Compare(s.substr(0, p), name) == 0) return i;
    }
    return -1;
}

std::string StringList::Values(std::string_view name) const {
    const int i = IndexOfName(name);
    return i < 0 ? std::string() : ValueFromIndex(i);
}

void StringList::SetValues(std::string_view name, std::string_view value) {
    const int i = IndexOfName(name);
    if (value.empty()) {
        if (i >= 0) Delete(i);
        return;
    }
    std::string line = std::string(name) + nameValueSeparator_ + std::string(value);
    if (i < 0) {
        Add(std::move(line));
    } else {
        ReplaceLine(i, std::move(line));
    }
}

std::string StringList::DelimitedWith(char delimiter, char quote) const {
    if (Count() == 1 && items_[0].empty()) return std::string(2, quote);
    std::string out;
    for (int i = 0; i < Count(); ++i) {
        const std::string& s = items_[i];
        const bool needsQuotes = std::any_of(s.begin(), s.end(), [&](char c) {
            return c == quote || c == delimiter || (!strictDelimiter_ && Blank(c));
        });
        if (i > 0) out += delimiter;
        out += needsQuotes ? QuotedStr(s, quote) : s;
    }
    return out;
}

void StringList::SetDelimitedWith(std::string_view text, char delimiter, char quote) {
    UpdateScope update(*this);
    Clear();
    const std::size_t n = text.size();
    std::size_t i = 0;
    auto skipBlanks = [&] {
        if (!strictDelimiter_)
            while (i < n && Blank(text[i])) ++i;
    };
    skipBlanks();
    while (i < n) {
        std::string s;
        if (text[i] == quote) {
            for (++i; i < n; ++i) {
                if (text[i] != quote) {
                    s += text[i];
                } else if (i + 1 < n && text[i + 1] == quote) {
                    s += quote;
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
        } else {
            const std::size_t start = i;
            while (i < n && (strictDelimiter_ || !Blank(text[i])) && text[i] != delimiter) ++i;
            s = text.substr(start, i - start);
        }
        Add(std::move(s));
        skipBlanks();
        if (i < n && text[i] == delimiter) {
            if (i + 1 == n) Add(std::string());
            ++i;
            skipBlanks();
        }
    }
}

std::string StringList::DelimitedText() const { return DelimitedWith(delimiter_, quoteChar_); }
void StringList::SetDelimitedText(std::string_view text) { SetDelimitedWith(text, delimiter_, quoteChar_); }
std::string StringList::CommaText() const { return DelimitedWith(',', '"'); }
void StringList::SetCommaText(std::string_view text) { SetDelimitedWith(text, ',', '"'); }

void StringList::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EFOpenError("Cannot open file \"" + path + "\"");
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
    SetText(ToUtf8Guess(bytes));
}

void StringList::SaveToFile(const std::string& path, TextEncoding encoding) const {
    const std::string text = Text();
    WriteWholeFile(path, encoding == TextEncoding::Latin1 ? Utf8ToLatin1(text) : text);
}

}  // namespace core
