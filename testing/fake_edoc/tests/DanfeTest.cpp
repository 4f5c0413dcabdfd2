// The DANFE the fake draws for an NF-e it holds: what a reader finds on the page, the key
// as bars, and the numbers as a Brazilian reader writes them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testing/fake_edoc/Danfe.h"
#include "testing/fake_edoc/NotaExemplo.h"

namespace {

namespace fs = std::filesystem;

struct Arquivos {
    fs::path pasta = fs::temp_directory_path() / ("danfe-" + std::to_string(::getpid()));
    Arquivos() { fs::create_directories(pasta); }
    ~Arquivos() { fs::remove_all(pasta); }
    fs::path Grava(const std::string& nome, const std::string& bytes) const {
        std::ofstream(pasta / nome, std::ios::binary) << bytes;
        return pasta / nome;
    }
};

std::string Saida(const std::string& comando) {
    std::string s;
    if (FILE* p = ::popen(comando.c_str(), "r")) {
        char b[4096];
        for (size_t n; (n = std::fread(b, 1, sizeof b, p)) > 0;) s.append(b, n);
        ::pclose(p);
    }
    return s;
}

const fake_edoc::ProtocoloDanfe kAutorizada{"50261212345678000195550010000044711000044718", "135000000000007",
                                            "17/12/2026 08:31:00", "AUTORIZADA"};

TEST(Danfe, ShowsTheNoteItWasSent) {
    Arquivos a;
    const fs::path pdf = a.Grava("nota.pdf", fake_edoc::DanfeDaNFe(fake_edoc_testes::kNota, kAutorizada));
    EXPECT_EQ(Saida("pdfinfo '" + pdf.string() + "' | sed -n 's/^Pages: *//p'"), "1\n");
    const std::string texto = Saida("pdftotext -layout '" + pdf.string() + "' -");
    for (const char* esperado : {
             "DANFE", "Nº 4471", "5026 1212 3456 7800 0195 5500 1000 0044 7110 0004 4718",
             "135000000000007 - 17/12/2026 08:31:00", "FRIGORIFICO BOA CARNE LTDA", "12.345.678/0001-95",
             "VENDA DE PRODUCAO DO ESTABELECIMENTO", "17/12/2026 08:30:00",
             // The totals of the example: products 27.385,95 + 5.708,60, freight, discount.
             "33.094,55", "120,00", "20,00", "33.194,55"}) {
        SCOPED_TRACE(esperado);
        EXPECT_NE(texto.find(esperado), std::string::npos) << texto;
    }
}

// The key is drawn as Code 128 bars: 44 digits go in code set C as 22 pairs between the
// start and the check symbol, three bars each, and the stop's four: 76 bars across.
TEST(Danfe, DrawsTheKeyAsCode128) {
    Arquivos a;
    const fs::path pdf = a.Grava("nota.pdf", fake_edoc::DanfeDaNFe(fake_edoc_testes::kNota, kAutorizada));
    ASSERT_EQ(std::system(("pdftoppm -r 300 -gray '" + pdf.string() + "' '" + (a.pasta / "p").string() + "'").c_str()), 0);
    std::ifstream f(a.pasta / "p-1.pgm", std::ios::binary);
    std::string magica;
    int largura = 0, altura = 0, maximo = 0;
    f >> magica >> largura >> altura >> maximo;
    f.get();
    ASSERT_EQ(magica, "P5");
    std::vector<unsigned char> px(static_cast<size_t>(largura) * altura);
    f.read(reinterpret_cast<char*>(px.data()), static_cast<std::streamsize>(px.size()));
    // A row through the middle of the bars, between the key box's left line and the page's frame
    // (points: the bars from 336 to 569, 6 to 46 below the top margin of 20).
    const double escala = 300.0 / 72;
    const int y = static_cast<int>(46 * escala), de = static_cast<int>(333 * escala), ate = static_cast<int>(572 * escala);
    int barras = 0;
    bool escuro = false;
    for (int x = de; x < ate; ++x) {
        const bool e = px[static_cast<size_t>(y) * largura + x] < 128;
        if (e && !escuro) ++barras;
        escuro = e;
    }
    EXPECT_EQ(barras, 76);
}

TEST(Danfe, WritesNumbersAsABrazilianReaderDoes) {
    struct Caso {
        const char* valor;
        int casas;
        const char* esperado;
    } casos[] = {
        {"4266.23", 2, "4.266,23"},         {"42.5300000000", 4, "42,5300"}, {"49.1750", 3, "49,175"},
        {"0.005", 2, "0,01"},               {"999.995", 2, "1.000,00"},     {"1234567", 2, "1.234.567,00"},
        {"-7.5", 2, "-7,50"},               {"12", 0, "12"},                {"abc", 2, "abc"},
        {"2135.2068", 2, "2.135,21"},       {"146.3987", 2, "146,40"},
    };
    for (const Caso& c : casos) EXPECT_EQ(fake_edoc::NumeroBrasileiro(c.valor, c.casas), c.esperado) << c.valor;
    EXPECT_EQ(fake_edoc::ChaveEmGrupos("50240311444777000161550010000005131000007812"),
              "5024 0311 4447 7700 0161 5500 1000 0005 1310 0000 7812");
}

}  // namespace
