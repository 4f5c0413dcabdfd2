#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "shell/GlobalDigitos.h"

namespace {

TEST(Digitos, BoletoBarcode) {
    struct Case {
        std::string barcode;
        bool valid;
    };
    const Case cases[] = {
        {"00197123400000100000000001234567800000123417", true},
        {"00196123400000100000000001234567800000123417", false},
        // Weighted remainder 0: the digit is 1.
        {"00191123400000100000000000000000000000000002", true},
        {"00190123400000100000000000000000000000000002", false},
        {"0019712340000010000000000123456780000012341", false},  // 43 digits
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.barcode);
        EXPECT_EQ(ValidaCodigoBarras(c.barcode), c.valid);
    }
    EXPECT_THROW(ValidaCodigoBarras("0019712340000010000000000123456780000012341X"), core::EConvertError);
}

TEST(Digitos, TypedLineChecksTheThreeFields) {
    const std::string good = "00190000090123456780600001234178712340000010000";
    EXPECT_TRUE(ValidaLinhaDigitavel(good));
    for (std::size_t pos : {9u, 20u, 31u}) {
        std::string bad = good;
        bad[pos] = bad[pos] == '9' ? '0' : static_cast<char>(bad[pos] + 1);
        SCOPED_TRACE(pos);
        EXPECT_FALSE(ValidaLinhaDigitavel(bad));
    }
    std::string otherGeneral = good;
    otherGeneral[32] = '1';  // the general digit is not judged here
    EXPECT_TRUE(ValidaLinhaDigitavel(otherGeneral));
    EXPECT_FALSE(ValidaLinhaDigitavel(good.substr(1)));
}

TEST(Digitos, Modulo11) {
    struct Case {
        std::string n;
        int w;
        bool plain;
        std::string d;
    };
    const Case cases[] = {
        {"3524011122233300018155001000012345100012345", 9, false, "8"},
        {"109", 9, false, "0"},
        {"109", 9, true, "0"},
        {"1", 9, true, "2"},
        {"5", 9, false, "1"},  // remainder 10
        {"5", 9, true, "10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(DigitoModulo11(c.n, c.w, c.plain), c.d);
    }
    EXPECT_THROW(DigitoModulo11("12a", 9, false), core::EConvertError);
}

TEST(Digitos, Modulo10e11SkipsNonDigits) {
    struct Case {
        std::string n;
        int m10, m11;
    };
    const Case cases[] = {
        {"8260000000", 2, 6}, {"836200000005", 5, 4}, {"12.345-6", 6, 0}, {"0000", 0, 0}, {"abc", 0, 0}, {"", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(DigitoModulo10e11(c.n, 10), c.m10);
        EXPECT_EQ(DigitoModulo10e11(c.n, 11), c.m11);
        EXPECT_EQ(DigitoModulo10e11(c.n, 7), 0);
    }
}

TEST(Digitos, BradescoAccount) {
    struct Case {
        std::string n, d;
    };
    const Case cases[] = {{"1234", "3"}, {"0", "0"}, {"", "0"}, {"12345", "5"}, {"3000", "7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(DigitoContaBradesco(c.n), c.d);
    }
}

TEST(Digitos, Sha1AndRadix64) {
    EXPECT_EQ(SHA1Hexa(SHA1Texto("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(SHA1Hexa(SHA1Texto("")), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    // 56 bytes: the length no longer fits after the marker and takes an extra block.
    EXPECT_EQ(SHA1Hexa(SHA1Texto("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    EXPECT_EQ(Codifica64("A"), "GG");
    EXPECT_EQ(Codifica64(""), "");
    EXPECT_EQ(Codifica64("abc"), "OM9Z");  // 24 bits, no padding
    EXPECT_EQ(Codifica64("ab"), "OM8");
}

}  // namespace
