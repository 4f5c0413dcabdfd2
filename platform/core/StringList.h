#pragma once
// The classic text list: lines with name=value access, sorting, duplicates
// policy, delimited text, files, and an OnChange event fired after every change
// made outside BeginUpdate/EndUpdate (and once at the closing EndUpdate when
// something changed inside). Queries keep their SQL in one and close on change.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// What Add does on a sorted list when the line is already there.
enum class DuplicateMode { dupIgnore, dupAccept, dupError };
using enum DuplicateMode;

enum class TextEncoding { Utf8, Latin1 };

class StringList {
public:
    using Event = std::function<void(StringList& sender)>;
    using const_iterator = std::vector<std::string>::const_iterator;

    StringList() = default;
    StringList(std::initializer_list<std::string> lines);
    StringList(const StringList&) = delete;  // use Assign: events are not copied
    StringList& operator=(const StringList&) = delete;
    StringList(StringList&&) = default;
    StringList& operator=(StringList&&) = default;

    Event OnChanging;  // before a change
    Event OnChange;    // after a change

    // Lines
    int Count() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    const std::string& Strings(int index) const;
    void SetStrings(int index, std::string value);  // not allowed on a sorted list
    const std::string& operator[](int index) const { return Strings(index); }
    int Add(std::string s);  // its index (a sorted list's existing one when ignored as a duplicate)
    void AddStrings(const StringList& other);
    void Insert(int index, std::string s);  // not allowed on a sorted list
    void Delete(int index);
    void Clear();
    void Exchange(int a, int b);
    void Move(int from, int to);
    void Assign(const StringList& other);  // lines and delimiter settings
    int IndexOf(std::string_view s) const;
    bool Find(std::string_view s, int& index) const;  // binary search of a sorted list
    void Sort();

    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    // Whole text: lines each followed by LineBreak (CR LF); SetText splits on CR LF, LF or CR.
    std::string Text() const;
    void SetText(std::string_view text);
    const std::string& LineBreak() const { return lineBreak_; }
    void SetLineBreak(std::string value) { lineBreak_ = std::move(value); }

    // name=value lines
    std::string Names(int index) const;
    std::string ValueFromIndex(int index) const;
    void SetValueFromIndex(int index, std::string_view value);
    int IndexOfName(std::string_view name) const;
    std::string Values(std::string_view name) const;
    void SetValues(std::string_view name, std::string_view value);  // "" deletes the line
    char NameValueSeparator() const { return nameValueSeparator_; }
    void SetNameValueSeparator(char c) { nameValueSeparator_ = c; }

    // Delimited text
    std::string DelimitedText() const;
    void SetDelimitedText(std::string_view text);
    std::string CommaText() const;  // delimiter ',' and quote '"'
    void SetCommaText(std::string_view text);
    char Delimiter() const { return delimiter_; }
    void SetDelimiter(char c) { delimiter_ = c; }
    char QuoteChar() const { return quoteChar_; }
    void SetQuoteChar(char c) { quoteChar_ = c; }
    bool StrictDelimiter() const { return strictDelimiter_; }
    void SetStrictDelimiter(bool value) { strictDelimiter_ = value; }

    // Behaviour
    bool Sorted() const { return sorted_; }
    void SetSorted(bool value);
    DuplicateMode Duplicates() const { return duplicates_; }  // sorted lists only, as classic
    void SetDuplicates(DuplicateMode value) { duplicates_ = value; }
    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool value);

    // Files: loading reads UTF-8 (BOM dropped) and falls back to Latin-1; saving writes Text().
    void LoadFromFile(const std::string& path);
    void SaveToFile(const std::string& path, TextEncoding encoding = TextEncoding::Utf8) const;

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }

private:
    int Compare(std::string_view a, std::string_view b) const;
    void CheckIndex(int index) const;
    void Changing();
    void Changed();
    void InsertItem(int index, std::string s);
    void ReplaceLine(int index, std::string s);
    std::string DelimitedWith(char delimiter, char quote) const;
    void SetDelimitedWith(std::string_view text, char delimiter, char quote);

    std::vector<std::string> items_;
    std::string lineBreak_ = "\r\n";
    char nameValueSeparator_ = '=';
    char delimiter_ = ',';
    char quoteChar_ = '"';
    bool strictDelimiter_ = false;
    bool sorted_ = false;
    bool caseSensitive_ = false;
    DuplicateMode duplicates_ = dupIgnore;
    int updateCount_ = 0;
    bool changedInUpdate_ = false;
};

}  // namespace core
