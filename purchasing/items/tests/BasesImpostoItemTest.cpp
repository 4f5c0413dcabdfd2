// The switchboard's IPI, PIS/COFINS and ISS figures over values, and the ISS value's release
// box, with no window: each row worked by hand from an item of goods 1000.00, freight 20.00,
// IPI 100.00 and the invoice's shares of expenses 30.00 and discount 50.00.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "purchasing/items/BasesImpostoItem.h"
#include "purchasing/items/ValidacoesImpostoItem.h"

namespace {

std::string Opcional(const std::optional<double>& v) { return v ? std::to_string(*v) : "-"; }

std::string Descreve(const TBasesImpostoItem& b) {
    return "aliqIpi " + Opcional(b.aliquotaIpi) + " baseIpi " + Opcional(b.baseIpi) + " valorIpi " +
           Opcional(b.valorIpi) + " basePis " + Opcional(b.basePis) + " baseCofins " + Opcional(b.baseCofins) +
           " baseIss " + Opcional(b.baseIss) + " valorIss " + Opcional(b.valorIss);
}

TFigurasImpostoItem Item() {
    TFigurasImpostoItem f;
    f.mercadoria = 1000;
    f.frete = 20;
    f.valorIpi = 100;
    f.despesas = 30;
    f.descontoNota = 50;
    f.aliquotaIpi = 10;
    f.baseIpi = 777;  // as stored, for a value asked without its base
    f.aliquotaIss = 5;
    f.baseIss = 555;
    return f;
}

constexpr TAtualizaImpostoItem kTudo{true, true, true, true, true, true, true};
constexpr TAtualizaImpostoItem kSoValores{false, true, false, true, true, false, true};

TEST(BasesImpostoItem, TheBasesAndValuesOfEachCase) {
    struct Caso {
        const char* nome;
        bool semDesconto, complemento, calculaIpi;
        TAtualizaImpostoItem atualiza;
        TBasesImpostoItem esperado;
    };
    const Caso casos[] = {
        // IPI base 1000 + 30 - 50 + 20; PIS/COFINS the same; ISS 1000 + 30 - 50 (no freight).
        {"everything again", false, false, true, kTudo, {std::nullopt, 1000, 100, 1000, 1000, 980, 49}},
        // The box keeps the discount in the IPI and ISS bases only: 1050 and 1030.
        {"discount left out", true, false, true, kTudo, {std::nullopt, 1050, 105, 1000, 1000, 1030, 51.5}},
        // IPI not charged: rate and value 0, the IPI itself in the base: 30 + 1000 - 50 + 100 + 20.
        {"IPI not charged", false, false, false, kTudo, {0, 1100, 0, 1000, 1000, 980, 49}},
        // Values over the stored bases: 10 % of 777, 5 % of 555.
        {"values only", false, false, true, kSoValores, {std::nullopt, std::nullopt, 77.7, std::nullopt, std::nullopt,
                                                        std::nullopt, 27.75}},
        // A complement invoice keeps its PIS/COFINS bases.
        {"complement", false, true, true, kTudo, {std::nullopt, 1000, 100, std::nullopt, std::nullopt, 980, 49}},
        {"nothing asked", false, false, true, {}, {}},
        {"nothing asked, IPI not charged", false, false, false, {}, {0}},
    };
    for (const Caso& c : casos) {
        TFigurasImpostoItem f = Item();
        f.semDesconto = c.semDesconto;
        f.notaComplemento = c.complemento;
        const TBasesImpostoItem r = CalculaBasesImpostoItem(f, c.atualiza, c.calculaIpi);
        EXPECT_EQ(r, c.esperado) << c.nome << ": " << Descreve(r) << " instead of " << Descreve(c.esperado);
    }
}

// Values in cents: 2.5 % of 10.10 is 0.2525 and 3 % of 333.33 is 9.9999.
TEST(BasesImpostoItem, ValuesAreRoundedToCents) {
    TFigurasImpostoItem f{};
    f.aliquotaIss = 2.5;
    f.baseIss = 10.10;
    f.aliquotaIpi = 3;
    f.baseIpi = 333.33;
    const TBasesImpostoItem r = CalculaBasesImpostoItem(f, kSoValores, true);
    EXPECT_EQ(r.valorIss, std::optional<double>(0.25));
    EXPECT_EQ(r.valorIpi, std::optional<double>(10.00));
    EXPECT_EQ(CalculaPisCofinsItem(333.33, 0, 3, 0, true, true, kSoValores).valorPis, std::optional<double>(10.00));
}

TEST(BasesImpostoItem, PisAndCofinsValues) {
    struct Caso {
        const char* nome;
        bool icmsDestacado, calcula;
        TAtualizaImpostoItem atualiza;
        TPisCofinsItem esperado;
    };
    // PIS base 1000 at 1.65 %, COFINS base 900 at 7.6 %.
    const Caso casos[] = {
        // COFINS takes PIS's base: 7.6 % of 1000.
        {"both", false, true, kTudo, {false, 16.5, 1000, 76}},
        // A stated ICMS keeps COFINS's own (deducted) base: 7.6 % of 900.
        {"ICMS stated", true, true, kTudo, {false, 16.5, std::nullopt, 68.4}},
        {"PIS only", false, true, {false, false, false, true, false, false, false}, {false, 16.5}},
        {"COFINS only", false, true, {false, false, false, false, true, false, false},
         {false, std::nullopt, 1000, 76}},
        {"not charged", false, false, kTudo, {true}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CalculaPisCofinsItem(1000, 900, 1.65, 7.6, c.icmsDestacado, c.calcula, c.atualiza), c.esperado)
            << c.nome;
}

// The ISS value may be typed only over a base and a rate above zero.
TEST(LiberacaoISS, TheBoxByBaseAndRate) {
    struct Caso {
        double base, aliquota;
        bool marcada;
        TLiberacaoISS esperado;  // box enabled, box unticked, value typed by hand
    };
    const Caso casos[] = {
        {100, 5, true, {true, false, true}},   {100, 5, false, {true, false, false}},
        {0, 5, true, {false, true, false}},    {100, 0, true, {false, true, false}},
        {100, 0, false, {false, false, false}}, {-10, 5, true, {false, true, false}},
        {0.01, 0.01, true, {true, false, true}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DecideLiberacaoISS(c.base, c.aliquota, c.marcada), c.esperado)
            << "base " << c.base << " rate " << c.aliquota << " ticked " << c.marcada;
}

}  // namespace
