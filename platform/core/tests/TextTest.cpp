/*
 * Checks the text functions on UTF-8 strings, with accented Portuguese words as the main material.
 * Positions, lengths and counts are in code points and start at 1, while DecodeCodePoint works
 * with byte offsets. Functions with Text in their name ignore case, and those ending in Str
 * respect it. The last test covers the conversions between UTF-8 and Latin-1.
 */
#include "platform/core/Text.h"

#include <gtest/gtest.h>

namespace core {
namespace {

// Each pair is tried in both directions, so a letter that maps up but not back down shows as a
// failure.
TEST(Text, CaseMappingHandlesLatin1Letters) {
    const struct {
        const char* lower;
        const char* upper;
    } cases[] = {
        {"ação", "AÇÃO"},
        {"áàâãä éèêë íìîï óòôõö úùûü ç ñ ý", "ÁÀÂÃÄ ÉÈÊË ÍÌÎÏ ÓÒÔÕÖ ÚÙÛÜ Ç Ñ Ý"},
        {"frigorífico são joão", "FRIGORÍFICO SÃO JOÃO"},
        {"abc-123 ÷ ×", "ABC-123 ÷ ×"},  // ÷ and × are not letters
        {"€ 10", "€ 10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lower);
        EXPECT_EQ(UpperCase(c.lower), c.upper);
        EXPECT_EQ(LowerCase(c.upper), c.lower);
        EXPECT_TRUE(SameText(c.lower, c.upper));
    }
    // Only case is ignored, never accents: "joão" and "joao" stay different.
    EXPECT_FALSE(SameText("joão", "joao"));
    EXPECT_LT(CompareText("abacate", "BANANA"), 0);
    EXPECT_GT(CompareStr("b", "a"), 0);
}

TEST(Text, Trim) {
    EXPECT_EQ(Trim("  \t a b \r\n"), "a b");
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a "), "  a");
    EXPECT_EQ(Trim(" ção "), "ção");
    EXPECT_EQ(Trim("   "), "");
}

TEST(Text, CodePointPositions) {
    EXPECT_EQ(Length("ação"), 4);
    EXPECT_EQ(Length("FRIGORIFICO SÃO JOÃO"), 20);  // a long ASCII run before the first accent
    // Eleven letters plus a lead byte without its continuation make twelve.
    EXPECT_EQ(Length("FRIGORIFICO\xC3"), 12);       // a cut sequence counts as one
    const struct {
        const char* sub;
        const char* text;
        int offset, expected;
    } pos[] = {
        {"ç", "ação", 1, 2}, {"o", "ação ação", 5, 9}, {"x", "abc", 1, 0},
        {"", "abc", 1, 0},   {"a", "abc", 0, 0},       {"ão", "ação", 1, 3},
    };
    // Results count from the start of the text, not from the offset: searching "o" in "ação ação"
    // from 5 skips the one at 4 and returns 9. An empty search text or an offset below 1 returns
    // 0.
    for (const auto& c : pos) {
        SCOPED_TRACE(testing::Message() << c.sub << " in " << c.text);
        EXPECT_EQ(Pos(c.sub, c.text, c.offset), c.expected);
    }
    const struct {
        const char* text;
        int index, count;
        const char* expected;
    } copies[] = {
        {"ação", 2, 2, "çã"},
        {"ação", 0, 2, "aç"},
        {"ação", -3, 1, "a"},
        {"ação", 10, 2, ""},
        {"ação", 3, 100, "ão"},
        {"ação", 1, 0, ""},
        {"ação", 2, -1, ""},
        {"FRIGORIFICO SÃO JOÃO", 1, 9, "FRIGORIFI"},
        {"FRIGORIFICO SÃO JOÃO", 1, 14, "FRIGORIFICO SÃ"},
        {"FRIGORIFICO SÃO JOÃO", 14, 5, "ÃO JO"},
        {"FRIGORIFICO SÃO JOÃO", 19, 3, "ÃO"},
    };
    // An index below 1 is read as 1 without shortening the count, so (0, 2) still gives "aç". A
    // count that reaches past the end stops there, and a count of zero or less gives an empty
    // text.
    for (const auto& c : copies) {
        SCOPED_TRACE(testing::Message() << c.text << " " << c.index << "," << c.count);
        EXPECT_EQ(Copy(c.text, c.index, c.count), c.expected);
    }
    EXPECT_EQ(LeftStr("ação", 2), "aç");
    EXPECT_EQ(RightStr("ação", 2), "ão");
    EXPECT_EQ(RightStr("ação", 10), "ação");
}

// Without rfReplaceAll only the first match is replaced. Replaced text is not searched again, so
// "aaa" with "a" to "aa" ends at six letters, and an empty search text changes nothing.
TEST(Text, StringReplace) {
    EXPECT_EQ(StringReplace("a-b-c", "-", "+"), "a+b-c");
    EXPECT_EQ(StringReplace("a-b-c", "-", "+", rfReplaceAll), "a+b+c");
    EXPECT_EQ(StringReplace("Ação AÇÃO ação", "ação", "x", rfReplaceAll | rfIgnoreCase), "x x x");
    EXPECT_EQ(StringReplace("Ação AÇÃO", "ação", "x"), "Ação AÇÃO");
    EXPECT_EQ(StringReplace("aaa", "a", "aa", rfReplaceAll), "aaaaaa");
    EXPECT_EQ(StringReplace("abc", "", "x", rfReplaceAll), "abc");
}

TEST(Text, Builders) {
    EXPECT_EQ(StringOfChar('-', 3), "---");
    EXPECT_EQ(StringOfChar('-', -1), "");
    EXPECT_EQ(StringOfChar("é", 2), "éé");
    EXPECT_EQ(DupeString("ab", 3), "ababab");
    EXPECT_EQ(QuotedStr("it's"), "'it''s'");
    EXPECT_EQ(QuotedStr(""), "''");
    EXPECT_EQ(DequotedStr("'it''s'"), "it's");
    EXPECT_EQ(DequotedStr("plain"), "plain");
    // The second argument is a minimum width: 255 is padded to four digits, while -1 keeps all the
    // digits of its type, eight for an int and sixteen for a 64-bit integer.
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    EXPECT_EQ(IntToHex(-1, 8), "FFFFFFFF");
    EXPECT_EQ(IntToHex(std::int64_t{-1}, 1), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(IntToHex(0, 0), "0");
}

TEST(Text, Matching) {
    EXPECT_TRUE(StartsText("ab", "ABC"));
    EXPECT_FALSE(StartsText("abcd", "ABC"));
    EXPECT_TRUE(EndsText("ÇÃO", "ação"));
    EXPECT_TRUE(ContainsText("Frigorífico", "RÍF"));
    EXPECT_FALSE(ContainsStr("Frigorífico", "RÍF"));
    EXPECT_TRUE(StartsStr("Fri", "Frigorífico"));
    EXPECT_TRUE(EndsStr("co", "Frigorífico"));
    // Each character of the second argument is a separator on its own, so ";;" yields an empty
    // part between "b" and "c".
    EXPECT_EQ(SplitString("a,b;;c", ",;"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_TRUE(SplitString("", ",").empty());
}

TEST(Utf8, CodePointsAndLatin1) {
    EXPECT_EQ(Latin1ToUtf8("\xE7\xE3o"), "ção");
    EXPECT_EQ(Utf8ToLatin1("ção"), "\xE7\xE3o");
    // The euro sign has no place in Latin-1 and turns into a question mark.
    EXPECT_EQ(Utf8ToLatin1("€5"), "?5");
    EXPECT_EQ(EncodeCodePoint(0x20AC), "€");
    EXPECT_EQ(EncodeCodePoint(0x1F600), "\xF0\x9F\x98\x80");
    std::size_t pos = 0;
    EXPECT_EQ(DecodeCodePoint("€a", pos), char32_t{0x20AC});
    // The position moves on by the three bytes the sign takes in UTF-8.
    EXPECT_EQ(pos, 3u);
    EXPECT_TRUE(IsValidUtf8("ação €"));
    // A two-byte lead must be followed by a continuation byte, and 0x28 is not one.
    EXPECT_FALSE(IsValidUtf8("\xC3\x28"));
    EXPECT_FALSE(IsValidUtf8("a\xE7\xE3o"));
    EXPECT_FALSE(IsValidUtf8("\xC0\x80"));  // overlong
    // Bytes that are not valid UTF-8 are taken as Latin-1 and converted; text that is already
    // valid stays untouched, so it is not encoded twice.
    EXPECT_EQ(ToUtf8Guess("a\xE7\xE3o"), "ação");
    EXPECT_EQ(ToUtf8Guess("ação"), "ação");
    EXPECT_EQ(Length("\xF0\x9F\x98\x80x"), 2);
}

}  // namespace
}  // namespace core
