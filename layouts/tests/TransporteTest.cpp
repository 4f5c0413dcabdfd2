// The one carry-over, planned without a job: when a form is full, when the amount carried
// and brought print, how the pages are counted, the forms that break by their line count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layouts/kit/Transporte.h"

namespace layouts_testes {
namespace {

using layouts::TPassoTransporte;
using layouts::TRegraTransporte;
using layouts::TTransportador;

// "I<row>" an item, "D<row>:<total>" brought, "A<row>:<total>" carried, "Q<form>/<forms>".
std::string Passos(const TTransportador& t) {
    std::string s;
    for (const TPassoTransporte& p : t.Passos()) {
        if (!s.empty()) s += " ";
        switch (p.tipo) {
            case TPassoTransporte::Tipo::Item: s += "I" + std::to_string(p.linha); break;
            case TPassoTransporte::Tipo::DeTransporte: s += "D" + std::to_string(p.linha) + ":" + std::to_string(static_cast<int>(p.total)); break;
            case TPassoTransporte::Tipo::ATransportar: s += "A" + std::to_string(p.linha) + ":" + std::to_string(static_cast<int>(p.total)); break;
            case TPassoTransporte::Tipo::Quebra: s += "Q" + std::to_string(p.pagina) + "/" + std::to_string(p.paginas); break;
        }
    }
    return s;
}

// Lines of the values given, each one unit, the form checked after each line.
std::string Plano(const TRegraTransporte& r, const std::vector<double>& valores, int quebras = -1) {
    TTransportador t(r, static_cast<int>(valores.size()));
    int linha = 10, n = 0;
    for (double v : valores) {
        t.AbreLinha(linha);
        t.Item(linha, n++);
        t.Conta(1, v);
        t.FechaSeCheia(linha, quebras < 0 ? t.Paginas() > 1 : quebras > 0, nullptr);
    }
    return Passos(t);
}

TEST(UmTransporte, AFullFormCarriesItsAmountAndTheNextBringsIt) {
    TRegraTransporte r;
    r.porPagina = 2;
    r.linhaContinuacao = 20;
    struct Caso {
        const char* nome;
        TRegraTransporte regra;
        std::vector<double> valores;
        const char* passos;
    } casos[] = {
        // Two a form, one less once a form opened with the amount brought; past the count
        // of pages (three) the last carried line goes on the same form.
        {"cinco linhas", r, {10, 20, 30, 40, 50},
         "I11 I12 A13:30 Q1/3 D21:30 I22 A23:60 Q2/3 D21:60 I22 A23:100 Q3/3 D21:100 I22 A23:150"},
        // A document of one form never carries.
        {"uma folha", r, {10, 20}, "I11 I12"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Plano(c.regra, c.valores), c.passos) << c.nome;
    // Pages reckoned by fewer units than a form holds: the return forms' first form holds
    // one line more.
    TRegraTransporte devolucao = r;
    devolucao.porPagina = 3;
    devolucao.paginasPor = 2;
    EXPECT_EQ(Plano(devolucao, {1, 2, 3, 4}), "I11 I12 I13 A14:6 Q1/2 D21:6 I22");
}

TEST(UmTransporte, TheAmountBroughtOnlyOnceThereIsOneOrAlsoBelowZero) {
    TRegraTransporte r;
    r.porPagina = 1;
    r.linhaContinuacao = 20;
    // A form of a zero or negative amount brings nothing forward...
    EXPECT_EQ(Plano(r, {0, 5}, 1), "I11 A12:0 Q1/2 I21 A22:5 Q2/2");
    EXPECT_EQ(Plano(r, {-5, 5}, 1), "I11 A12:-5 Q1/2 I21 A22:0 Q2/2");
    // ...unless the form brings a negative one too (never a zero).
    r.trazNegativo = true;
    EXPECT_EQ(Plano(r, {-5, 5}, 1), "I11 A12:-5 Q1/2 D21:-5 I22 A23:0 Q2/2");
    EXPECT_EQ(Plano(r, {0, 5}, 1), "I11 A12:0 Q1/2 I21 A22:5 Q2/2");
}

TEST(UmTransporte, AFormThatCountsItsLinesBreaksPastItsLimitAndBringsAtOnce) {
    TRegraTransporte r;
    r.porPagina = 2;
    r.linhaContinuacao = 26;
    for (bool soComTotal : {false, true}) {
        SCOPED_TRACE(soComTotal);
        r.soComTotal = soComTotal;
        TTransportador t(r, 0);
        int linha = 30, contadas = 0, quebras = 0;
        for (int i = 0; i < 3; ++i) {
            linha++;
            contadas++;
            t.QuebraNoLimite(linha, contadas, [&](int, int) { ++quebras; });
            t.Item(linha, i);
        }
        EXPECT_EQ(quebras, 1);
        EXPECT_EQ(contadas, 2);
        // Without an amount the form that prints only amounts prints neither line.
        EXPECT_EQ(Passos(t), soComTotal ? "I31 I32 Q1/0 I28" : "I31 I32 A33:0 Q1/0 D27:0 I28");
        t.Conta(0, 12);
        EXPECT_TRUE(t.Carrega(40));
        EXPECT_TRUE(t.Traz(41));
    }
}

}  // namespace
}  // namespace layouts_testes
