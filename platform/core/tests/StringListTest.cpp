/*
 * Pins down the behaviour of StringList: indexes, text and delimited forms, name=value lines,
 * sorting, change events and files. Most tests build a small list, apply one operation and compare
 * the whole content through Lines. Several tests run their steps on one list in sequence, so the
 * expected indexes and counts depend on the lines left by the steps before.
 */
#include "platform/core/StringList.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace core {
namespace {

// Copies the list into a vector, so that a test compares all lines and their order in one
// expectation. Braced V values inside the macros need parentheses around them, since the
// preprocessor would split them at the commas.
std::vector<std::string> Lines(const StringList& list) { return {list.begin(), list.end()}; }
using V = std::vector<std::string>;

// Add returns the index of the new line. Text ends each line with CRLF, the last one included, so
// a list with lines never yields a text without a final break, while a cleared list yields an
// empty one.
TEST(StringList, AddInsertDeleteAndText) {
    StringList list;
    EXPECT_EQ(list.Add("SELECT *"), 0);
    EXPECT_EQ(list.Add("FROM KORVA_VEN.ROMANEIO"), 1);
    list.Insert(0, "/* U_Faturamento */");
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0], "/* U_Faturamento */");
    EXPECT_EQ(list.Text(), "/* U_Faturamento */\r\nSELECT *\r\nFROM KORVA_VEN.ROMANEIO\r\n");
    list.Delete(0);
    list.SetStrings(0, "SELECT 1");
    EXPECT_EQ(list.Strings(0), "SELECT 1");
    EXPECT_THROW(list.Strings(5), EListError);
    EXPECT_THROW(list.Delete(-1), EListError);
    list.Clear();
    EXPECT_EQ(list.Text(), "");
}

// A break closes a line and does not open another, so "a\r\n" is one line and "\r\n" is one empty
// line. CRLF counts as a single break, otherwise "b\r\nc" would gain an empty line in between.
TEST(StringList, SetTextSplitsOnAnyLineBreak) {
    const struct {
        const char* text;
        V lines;
    } cases[] = {
        {"a\nb\r\nc\rd", {"a", "b", "c", "d"}},
        {"a\r\n", {"a"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"", {}},
        {"\r\n", {""}},
        {"só uma", {"só uma"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        StringList list;
        list.SetText(c.text);
        EXPECT_EQ(Lines(list), c.lines);
    }
}

TEST(StringList, NameValueLines) {
    StringList list;
    // Names match without regard to case, and the first separator ends the name, so URL keeps
    // "a=b" as its value. The last line has no separator: its name and value are empty and
    // IndexOfName does not find it.
    list.SetText("NOME=João\r\nIDADE=30\r\nURL=a=b\r\nSEM_IGUAL");
    EXPECT_EQ(list.Values("nome"), "João");
    EXPECT_EQ(list.Values("URL"), "a=b");
    EXPECT_EQ(list.Values("X"), "");
    EXPECT_EQ(list.Names(1), "IDADE");
    EXPECT_EQ(list.Names(3), "");
    EXPECT_EQ(list.ValueFromIndex(1), "30");
    EXPECT_EQ(list.ValueFromIndex(3), "");
    EXPECT_EQ(list.IndexOfName("idade"), 1);
    EXPECT_EQ(list.IndexOfName("SEM_IGUAL"), -1);
    list.SetValues("IDADE", "31");
    EXPECT_EQ(list[1], "IDADE=31");
    // A name that is not there is added at the end, here as the fifth line.
    list.SetValues("NOVO", "1");
    EXPECT_EQ(list[4], "NOVO=1");
    // Setting an empty value removes the line, so the count goes from five back to four. For an
    // unknown name there is nothing to remove, and no line "INEXISTENTE=" appears.
    list.SetValues("NOME", "");
    EXPECT_EQ(list.IndexOfName("NOME"), -1);
    EXPECT_EQ(list.Count(), 4);
    list.SetValues("INEXISTENTE", "");
    EXPECT_EQ(list.Count(), 4);
    // With NOME gone, IDADE has moved to index 0; only the part after the separator is replaced.
    list.SetValueFromIndex(0, "32");
    EXPECT_EQ(list[0], "IDADE=32");

    StringList colon;
    colon.SetNameValueSeparator(':');
    colon.Add("Host:localhost");
    EXPECT_EQ(colon.Values("host"), "localhost");
}

TEST(StringList, SortedInsertAndDuplicates) {
    StringList list;
    list.SetSorted(true);
    EXPECT_EQ(list.Add("carne"), 0);
    // Add returns the place the order gives the line, not the end: "abate" takes index 0 and
    // pushes "carne" to 1, and "boi" then goes between them.
    EXPECT_EQ(list.Add("abate"), 0);
    EXPECT_EQ(list.Add("boi"), 1);
    EXPECT_EQ(Lines(list), (V{"abate", "boi", "carne"}));
    EXPECT_EQ(list.Add("BOI"), 1);  // dupIgnore (default): the existing index, nothing added
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.IndexOf("CARNE"), 2);
    // The order decides where a line stands, so a sorted list refuses operations that name a
    // position.
    EXPECT_THROW(list.Insert(0, "x"), EStringListError);
    EXPECT_THROW(list.SetStrings(0, "x"), EStringListError);

    list.SetDuplicates(dupAccept);
    list.Add("boi");
    EXPECT_EQ(list.Count(), 4);
    list.SetDuplicates(dupError);
    // The refused line leaves the list as it was, with the four lines from before.
    EXPECT_THROW(list.Add("abate"), EStringListError);
    EXPECT_EQ(list.Count(), 4);

    StringList unsorted{"c", "a", "b", "a"};
    unsorted.SetDuplicates(dupError);  // classic: only sorted lists look for duplicates
    unsorted.Add("a");
    EXPECT_EQ(unsorted.Count(), 5);
    unsorted.SetDuplicates(dupAccept);
    // Turning sorting on orders the lines already there and keeps the repeated ones.
    unsorted.SetSorted(true);
    EXPECT_EQ(Lines(unsorted), (V{"a", "a", "a", "b", "c"}));
}

// By default the search ignores case, accented letters included, and returns the first match, so
// "ABC" finds index 0. Once case counts, only the exact spelling at index 1 matches.
TEST(StringList, CaseSensitivity) {
    StringList list{"Abc", "abc"};
    EXPECT_EQ(list.IndexOf("ABC"), 0);
    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf("ABC"), -1);
    EXPECT_EQ(list.IndexOf("abc"), 1);
    StringList accents{"AÇÃO"};
    EXPECT_EQ(accents.IndexOf("ação"), 0);
}

// The steps run in order on one list, and some depend on the step before: "Clear empty" expects no
// event because "Clear" has just emptied the list. Each expected number holds for both events, so
// OnChanging and OnChange must come in pairs.
TEST(StringList, OnChangeFiresAfterEveryChange) {
    StringList list;
    int changes = 0, changing = 0;
    list.OnChange = [&](StringList& sender) {
        EXPECT_EQ(&sender, &list);
        ++changes;
    };
    list.OnChanging = [&](StringList&) { ++changing; };
    const struct {
        const char* what;
        std::function<void()> action;
        int expected;
    } steps[] = {
        {"Add", [&] { list.Add("a"); }, 1},
        {"Insert", [&] { list.Insert(0, "b"); }, 1},
        {"SetStrings", [&] { list.SetStrings(0, "c"); }, 1},
        {"Delete", [&] { list.Delete(0); }, 1},
        {"SetText", [&] { list.SetText("x\r\ny\r\nz"); }, 1},
        {"SetValues", [&] { list.SetValues("K", "V"); }, 1},
        {"Clear", [&] { list.Clear(); }, 1},
        {"Clear empty", [&] { list.Clear(); }, 0},
        {"Update with changes",
         [&] {
             // Updates nest. The inner EndUpdate fires nothing, and the outermost one reports the
             // three additions as one change.
             list.BeginUpdate();
             list.Add("1");
             list.Add("2");
             list.BeginUpdate();
             list.Add("3");
             list.EndUpdate();
             list.EndUpdate();
         },
         1},
        {"Update without changes",
         [&] {
             list.BeginUpdate();
             list.EndUpdate();
         },
         0},
        {"Sort on SetSorted", [&] { list.SetSorted(true); }, 1},
        {"Assign",
         [&] {
             list.Assign(StringList{"q", "p"});
         },
         1},
        {"SetCommaText", [&] { list.SetCommaText("a,b"); }, 1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        changes = changing = 0;
        step.action();
        EXPECT_EQ(changes, step.expected);
        EXPECT_EQ(changing, step.expected);
    }
}

// The second "a" is refused while SetText is in the middle of its update. The update must still be
// closed, since a count left above zero would hold back later events, and the lines added before
// the failure are reported once.
TEST(StringList, UpdateClosesEvenWhenAnAddThrows) {
    StringList list;
    list.SetSorted(true);
    list.SetDuplicates(dupError);
    int changes = 0;
    list.OnChange = [&](StringList&) { ++changes; };
    EXPECT_THROW(list.SetText("a\nb\na"), EStringListError);
    EXPECT_EQ(list.UpdateCount(), 0);
    EXPECT_EQ(changes, 1);
}

// An item with a blank or a quote is quoted and its quotes are doubled, so d"e becomes "d""e". An
// empty item at the end shows only as the trailing comma, and parsing must bring it back as a
// fourth line.
TEST(StringList, DelimitedAndCommaText) {
    StringList list{"a", "b c", "d\"e", ""};
    EXPECT_EQ(list.CommaText(), "a,\"b c\",\"d\"\"e\",");
    const struct {
        const char* text;
        V lines;
    } cases[] = {
        {"a, \"b c\" ,\"d\"\"e\",", {"a", "b c", "d\"e", ""}},
        {"a b,c", {"a", "b", "c"}},  // blanks split when not strict, as classic
        {"", {}},
        {"\"\"", {""}},
        {"x,,y", {"x", "", "y"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        StringList parsed;
        parsed.SetCommaText(c.text);
        EXPECT_EQ(Lines(parsed), c.lines);
    }
    // A single empty line is written as a pair of quotes, because an empty text would read back as
    // a list without lines.
    StringList single{""};
    EXPECT_EQ(single.CommaText(), "\"\"");

    StringList strict;
    strict.SetDelimiter(';');
    strict.SetStrictDelimiter(true);
    // In strict mode only the delimiter splits, so "a b" stays whole. The single quotes are plain
    // text until they become the quote character; then the item is quoted and each inner quote
    // doubled, which gives '''x'''.
    strict.SetDelimitedText("a b;c;'x'");
    EXPECT_EQ(Lines(strict), (V{"a b", "c", "'x'"}));
    EXPECT_EQ(strict.DelimitedText(), "a b;c;'x'");
    strict.SetQuoteChar('\'');
    EXPECT_EQ(strict.DelimitedText(), "a b;c;'''x'''");
}

TEST(StringList, AssignIterationExchangeMove) {
    StringList source{"1", "2", "3"};
    source.SetDelimiter('|');
    StringList copy;
    copy.Assign(source);
    EXPECT_EQ(Lines(copy), (V{"1", "2", "3"}));
    EXPECT_EQ(copy.Delimiter(), '|');
    std::string joined;
    for (const auto& s : copy) joined += s;
    EXPECT_EQ(joined, "123");
    // Exchange swaps two lines, giving 3, 2, 1. Move takes the line out and puts it back so that
    // it ends at the target index: "3" goes to the end and the others close up to 2, 1, 3.
    copy.Exchange(0, 2);
    EXPECT_EQ(Lines(copy), (V{"3", "2", "1"}));
    copy.Move(0, 2);
    EXPECT_EQ(Lines(copy), (V{"2", "1", "3"}));
}

TEST(StringList, Files) {
    const auto dir = std::filesystem::temp_directory_path() / "korva_core_stringlist";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "lines.txt").string();

    StringList list{"Frigorífico", "Ação"};
    list.SaveToFile(path);
    StringList loaded;
    loaded.LoadFromFile(path);
    EXPECT_EQ(Lines(loaded), Lines(list));

    list.SaveToFile(path, TextEncoding::Latin1);
    std::ifstream raw(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    // Each accented letter must be a single byte in this encoding. The literal is split after \xED
    // because the "f" that follows is a hex digit and would be read as part of the escape.
    EXPECT_EQ(bytes,
              "Frigor\xED"
              "fico\r\nA\xE7\xE3o\r\n");
    loaded.LoadFromFile(path);  // Latin-1 is recognised and converted
    EXPECT_EQ(Lines(loaded), Lines(list));

    // The unnamed stream closes at the end of the statement, so the bytes are in the file before
    // it is loaded. The first three are the UTF-8 byte order mark, which must not end up in the
    // first line.
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF"
                                             "linha 1\nlinha 2";
    loaded.LoadFromFile(path);
    EXPECT_EQ(Lines(loaded), (V{"linha 1", "linha 2"}));

    EXPECT_THROW(loaded.LoadFromFile((dir / "missing.txt").string()), EFOpenError);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace core
