#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/print/Extenso.h"
#include "platform/print/PrintError.h"

namespace print {
namespace {

TEST(Extenso, Wording) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0.00, "zero reais"},
        {0.01, "um centavo"},
        {0.10, "dez centavos"},
        {1.00, "um real"},
        {1.01, "um real e um centavo"},
        {2.00, "dois reais"},
        {16.00, "dezesseis reais"},
        {21.00, "vinte e um reais"},
        {100.00, "cem reais"},
        {101.00, "cento e um reais"},
        {1000.00, "mil reais"},
        {1050.00, "mil e cinquenta reais"},
        {1200.00, "mil e duzentos reais"},
        {1230.00, "mil duzentos e trinta reais"},
        {2001.00, "dois mil e um reais"},
        {100000.00, "cem mil reais"},
        {1000000.00, "um milhão de reais"},
        {2000000.00, "dois milhões de reais"},
        {1000001.00, "um milhão e um reais"},
        {1500000.00, "um milhão e quinhentos mil reais"},
        {1234567.89,
         "um milhão duzentos e trinta e quatro mil quinhentos e sessenta e sete reais e oitenta e nove centavos"},
        {1000000000.00, "um bilhão de reais"},
        {12.345, "doze reais e trinta e cinco centavos"},  // half up to cents
        {0.999, "um real"},
        {-5.50, "menos cinco reais e cinquenta centavos"},
        // A third decimal rounds half up from the digits the value prints with,
        // not from its binary approximation (1.005 is 1.00499999... in a double).
        {1.005, "um real e um centavo"},
        {0.005, "um centavo"},
        {0.015, "dois centavos"},
        {2.675, "dois reais e sessenta e oito centavos"},
        {1.004, "um real"},
        {1234.565, "mil duzentos e trinta e quatro reais e cinquenta e sete centavos"},
        {0.1 + 0.2, "trinta centavos"},
        // The largest amount a NUMBER(15,2) column holds, to the cent.
        {9999999999999.99,
         "nove trilhões novecentos e noventa e nove bilhões novecentos e noventa e nove milhões novecentos e "
         "noventa e nove mil novecentos e noventa e nove reais e noventa e nove centavos"},
        {-9999999999999.99,
         "menos nove trilhões novecentos e noventa e nove bilhões novecentos e noventa e nove milhões novecentos e "
         "noventa e nove mil novecentos e noventa e nove reais e noventa e nove centavos"},
        {1000000000000.01, "um trilhão de reais e um centavo"},
        // However small a value, it rounds to cents like any other.
        {1e-62, "zero reais"},
        {1e-70, "zero reais"},
        {-1e-300, "zero reais"},
        {std::numeric_limits<double>::denorm_min(), "zero reais"},
        {0.0049999, "zero reais"},
    };
    TExtenso extenso;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        extenso.SetValue(c.value);
        EXPECT_EQ(extenso.Text(), c.text);
    }
}

TEST(Extenso, RefusesWhatItCannotWrite) {
    const double refused[] = {std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              10000000000000.0,
                              -10000000000000.0,
                              1e300};
    TExtenso extenso;
    for (double v : refused) {
        SCOPED_TRACE(v);
        extenso.SetValue(v);
        try {
            extenso.Text();
            ADD_FAILURE() << "accepted";
        } catch (const PrintError& e) {
            EXPECT_NE(std::string(e.what()).find("extenso"), std::string::npos) << e.what();
        }
    }
}

TEST(Extenso, FormLinesNeverCutAWord) {
    TExtenso extenso;
    extenso.SetValue(1234567.89);
    std::string text = extenso.Text();
    for (std::size_t width : {10u, 25u, 40u, 60u}) {
        SCOPED_TRACE(width);
        std::vector<std::string> lines = extenso.Linhas(width);
        std::string joined;
        for (const std::string& line : lines) {
            EXPECT_FALSE(line.empty());
            EXPECT_NE(line.front(), ' ');
            EXPECT_NE(line.back(), ' ');
            // Characters, not bytes: "milhão" is six characters wide.
            std::size_t chars = 0;
            for (unsigned char c : line) chars += (c & 0xC0) != 0x80;
            EXPECT_LE(chars, width) << line;
            joined += (joined.empty() ? "" : " ") + line;
        }
        EXPECT_EQ(joined, text);  // every word whole, in order
    }
    EXPECT_EQ(QuebraEmLinhas("um milhão de reais", 9), (std::vector<std::string>{"um milhão", "de reais"}));
    // A word longer than the line stands alone rather than being cut.
    EXPECT_EQ(QuebraEmLinhas("cento quatrocentos", 5), (std::vector<std::string>{"cento", "quatrocentos"}));
}

TEST(Extenso, BlankCurrencyWordsGivePlainNumbers) {
    TExtenso extenso;
    extenso.SetMoedaSingular(" ");
    extenso.SetMoedaPlural(" ");
    extenso.SetCentavoSingular(" ");
    extenso.SetCentavoPlural(" ");
    struct Case {
        double value;
        const char* text;
    } cases[] = {{1, "um"}, {15, "quinze"}, {2025, "dois mil e vinte e cinco"}, {2000000, "dois milhões"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        extenso.SetValue(c.value);
        EXPECT_EQ(extenso.Text(), c.text);
    }
}

}  // namespace
}  // namespace print
