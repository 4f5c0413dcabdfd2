#include <gtest/gtest.h>

#include "platform/print/Extenso.h"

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
    };
    TExtenso extenso;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        extenso.SetValue(c.value);
        EXPECT_EQ(extenso.Text(), c.text);
    }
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
