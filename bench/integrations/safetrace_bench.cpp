// The traceability export of one load list of 20 orders and 2,000 boxes, as a frigorífico
// ships a day's cuts to a supermarket group: four stores of the group in the service, five
// orders each, 100 boxes an order over five products. The boxes come from eight production
// tables: six deboned here from three cattle purchases of twelve animals each, two from the
// quarters another unit (company 3, through its configured link) slaughtered. Odd orders
// carry a box of the other unit's tables, so their raw material is read there. Each round
// builds, stores and delivers every order to the stand-in library (which answers "OK").
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "integrations/safetrace/U_IntegracaoSafeTrace.h"
#include "testing/db/DatabaseFixture.h"

namespace {

namespace st = integrations::safetrace;

// Measures a whole traceability export, repeated over one fixed data set. Exportacao owns two
// databases, this company's and the other unit's, and its constructor fills both by way of Especie
// and Compra, then adds customers, products, production tables, orders and boxes. The benchmark
// exports once untimed and counts the boxes in the stored XML, and enters the timed loop only if
// all 2,000 are there. These constants drive both the seeding and that check.
constexpr int kPedidos = 20, kCaixasPorPedido = 100, kRomaneio = 812;

// A cattle purchase of twelve animals from one farm, slaughtered in lot `lote` by `empresa`:
// registrations `primeiro` .. `primeiro` + 11.
void Compra(testing_db::TestDatabase& t, int lote, int empresa, int primeiro, const std::string& fazenda) {
    // Every id below is the lot plus a fixed offset, so purchases do not collide. The postal code
    // takes only the lot's last digit to stay at eight digits, so lots in one database must differ
    // in that digit: lots 1 and 11 would both give 78460001.
    const std::string cep = "7846000" + std::to_string(lote % 10);
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 4000 + lote}, {"NOME", "PECUARISTA " + std::to_string(lote)},
                                    {"CPF_CNPJ", "123.456.789-09"}});
    t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", 300 + lote}, {"NOME", "NOBRES"}, {"UF", "MT"},
                                  {"LATITUDE", "-14.72"}, {"LONGITUDE", "-56.32"}});
    t.Insert("KORVA_FIN.CEP", {{"CEP", cep}, {"CODIGO_CIDADE", 300 + lote}});
    t.Insert("KORVA_AGR.PROPRIEDADE_RURAL", {{"ID_PROPRIEDADE_RURAL", 200 + lote}, {"NOME", fazenda}, {"CEP", cep},
                                             {"ID_ENTIDADE", 4000 + lote}, {"NIRF", "1234567-8"},
                                             {"NUMERO_CAR", "MT-5106000-ABCD"}});
    // The purchase order is the hub: the producer's invoice, the receipt and the slaughter lot all
    // point to 100 + lote, and it leads on to the farm and its owner.
    t.Insert("KORVA_PEC.ORDEM_COMPRA_GADO", {{"ID_ORDEM_COMPRA_GADO", 100 + lote}, {"ID_PROPRIEDADE_RURAL", 200 + lote},
                                             {"ID_ENTIDADE_PROPRIETARIO", 4000 + lote}});
    t.Insert("KORVA_PEC.NOTA_FISCAL_PRODUTOR", {{"ID_NOTA_FISCAL_PRODUTOR", lote}, {"ID_ORDEM_COMPRA_GADO", 100 + lote},
                                                {"NUMERO_NOTA_FISCAL_PRODUTOR", "00012" + std::to_string(lote % 10)}});
    t.Insert("KORVA_PEC.GTA", {{"ID_GTA", lote}, {"NUMERO_GTA", "MT-77889" + std::to_string(lote % 10)}});
    t.Insert("KORVA_PEC.RECEBIMENTO_GADO", {{"ID_RECEBIMENTO_GADO", lote}, {"ID_ORDEM_COMPRA_GADO", 100 + lote},
                                            {"ID_GTA", lote}});
    t.Insert("KORVA_PEC.ITEM_RECEBIMENTO_GADO", {{"ID_ITEM_RECEBIMENTO_GADO", lote}, {"ID_RECEBIMENTO_GADO", lote},
                                                 {"ID_ESPECIE_GADO", 1}});
    t.Insert("KORVA_PEC.LOTE_ABATE", {{"ID_LOTE_ABATE", lote}, {"DATA", "02/03/2026 06:15"}, {"SEQUENCIA", lote},
                                      {"ID_ORDEM_COMPRA_GADO", 100 + lote}});
    // Registration ids are the caller's to keep apart, so starts in the same database must be at
    // least 12 apart. SEQUENCIA_ABATE restarts at 1 for each lot: with primeiro = 13, registration
    // 15 is third.
    for (int r = primeiro; r < primeiro + 12; ++r) {
        // The remainder r % 3 varies the animals: r = 3 is F with 2 teeth, r = 4 is M with 4 and r
        // = 5 is M with 6. A lot of twelve therefore has four F and eight M.
        t.Insert("KORVA_PEC.REGISTRO_ABATE", {{"ID_REGISTRO_ABATE", r}, {"CODIGO_EMPRESA", empresa}, {"ID_LOTE_ABATE", lote},
                                              {"SEQUENCIA_ABATE", r - primeiro + 1}, {"SEXO", r % 3 ? "M" : "F"},
                                              {"NUMERO_DENTES", 2 + 2 * (r % 3)}, {"ID_QUALIDADE_CARCACA", 1}});
        // The two weights run on cycles of nine and seven so that they vary independently: r = 10
        // gives 129.0 and 129.5.
        t.Insert("KORVA_PEC.CARCACA_PESAGEM", {{"ID_CARCACA_PESAGEM", r}, {"ID_REGISTRO_ABATE", r},
                                               {"PESO1", 128.0 + r % 9}, {"PESO2", 126.5 + r % 7}});
    }
}

// Inserts the carcass quality and species that Compra refers to by id 1. Each database needs its
// own copy, since the other unit's purchase is stored apart from the local ones.
void Especie(testing_db::TestDatabase& t) {
    t.Insert("KORVA_PEC.QUALIDADE_CARCACA", {{"ID_QUALIDADE_CARCACA", 1}, {"DESCRICAO", "MEDIANA"}});
    t.Insert("KORVA_PEC.GRUPO_ESPECIE", {{"ID_GRUPO_ESPECIE", 1}, {"DESCRICAO", "BOVINO"}});
    t.Insert("KORVA_PEC.ESPECIE_GADO", {{"ID_ESPECIE_GADO", 1}, {"ID_GRUPO_ESPECIE", 1}});
}

// Holds the seeded databases and the options for the export, so that one object can be exported
// again and again and its stored result inspected. Building it is expensive and happens outside
// the timed loop.
class Exportacao {
public:
    // Both databases are kept in files, because the export reaches the second one by a connection
    // string and not through this object.
    Exportacao() : t(testing_db::Storage::File), unidade(testing_db::Storage::File) {
        unidade.Database().SetDatabaseName("SafeTraceBenchUnidade3");
        ::setenv("KORVA_SAFETRACE_USUARIO", "frigorifico", 1);
        ::setenv("KORVA_SAFETRACE_SENHA", "s3nh@-rastreio", 1);
        ::unsetenv("KORVA_SAFETRACE_REGISTRO");
        ::unsetenv("KORVA_SAFETRACE_RESPOSTAS");
        opcoes.biblioteca = KORVA_FAKE_SAFETRACE;
        // The key must equal the DBLINK value in the KORVA.UNIDADE row for company 3 below; that
        // name is how the link leads to this connection string.
        opcoes.unidades["LNK_UNIDADE3"] = "DATABASE NAME=" + unidade.Database().Params().Values("DATABASE NAME");
        // Notices are discarded, so an export has nobody to wait for and prints nothing.
        opcoes.avisar = [](const std::string&) {};

        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"INTEGRA_SAFE_TRACE", 1},
                                          {"URL_SAFE_TRACE", "https://rastreio.exemplo.com.br/ws"},
                                          {"USUARIO_SAFE_TRACE", "frigorifico"}, {"SENHA_SAFE_TRACE", "s3nh@-rastreio"},
                                          {"DESTINATARIO_SAFE_TRACE", "qualidade@frigo.com.br"}});
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO KORVA LTDA"},
                                       {"CGC", "12.045.078/0001-01"}, {"SIF", "1234"}, {"UF", "MS"},
                                       {"CIDADE", "CAMPO GRANDE"}});
        unidade.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 3}, {"RAZAO_SOCIAL", "FRIGORIFICO NORTE LTDA"},
                                             {"CGC", "45.997.418/0001-53"}, {"SIF", "4321"}, {"UF", "MT"},
                                             {"CIDADE", "CUIABA"}});
        t.Insert("KORVA.UNIDADE", {{"ID_UNIDADE", 10}, {"CODIGO_EMPRESA", 3}, {"DESCRICAO", "NORTE"},
                                   {"DBLINK", "LNK_UNIDADE3"}});
        Especie(t);
        Especie(unidade);
        // The starts 1, 13 and 25 give this company registrations 1 to 36 without overlap. The
        // other unit's purchase begins at 101, so a registration number alone shows which database
        // it belongs to.
        Compra(t, 1, 1, 1, "FAZENDA BOA VISTA");
        Compra(t, 2, 1, 13, "FAZENDA SAO JOAO");
        Compra(t, 3, 1, 25, "FAZENDA TRES IRMAOS");
        Compra(unidade, 4, 3, 101, "FAZENDA SANTA RITA");

        // The group: a head office and three stores under its CNPJ root, all in the service.
        const char* cnpjs[] = {"33000167000101", "33000167000292", "33000167000373", "33000167000454"};
        // Customer 7 + c and its finance record meet through entity 70 + c. All four carry the
        // first CNPJ as their head office, the first one being its own.
        for (int c = 0; c < 4; ++c) {
            t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 7 + c}, {"ID_ENTIDADE", 70 + c}, {"CGC", cnpjs[c]},
                                           {"CGC_MATRIZ", cnpjs[0]}});
            t.Insert("KORVA_FIN.CLIENTE", {{"ID_ENTIDADE", 70 + c}, {"ATIVO_SAFE_TRACE", 1}});
        }
        const char* produtos[] = {"CONTRAFILE BOVINO RESFRIADO KG", "PICANHA BOVINA RESFRIADA KG",
                                  "ALCATRA BOVINA RESFRIADA KG", "FRALDINHA BOVINA RESFRIADA KG",
                                  "ACEM BOVINO RESFRIADO KG"};
        const char* eans[] = {"7898114000012", "7898114000029", "7898114000036", "7898114000043", "7898114000050"};
        for (int p = 0; p < 5; ++p) {
            t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 100 + p}, {"DESCRICAO", produtos[p]}});
            t.Insert("KORVA_VEN.PRODUTO_EAN", {{"ID_PRODUTO_EAN", 1 + p}, {"SEQUENCIAL_PRODUTO", 100 + p},
                                               {"CODIGO_EMPRESA", 1}, {"CODIGO_EAN", eans[p]},
                                               {"PADRAO_CODIGO_BARRA", "13"}});
        }
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", kRomaneio}, {"CODIGO_EMPRESA", 1}});

        // Production tables 70-75 deboned here, each from the quarters of six animals; 76 and 77
        // from quarters received from company 3.
        t.Insert("KORVA_PCP.FAMILIA", {{"ID_FAMILIA", 1}, {"DESCRICAO", "DIANTEIRO"}});
        t.Insert("KORVA_PCP.FAMILIA", {{"ID_FAMILIA", 2}, {"DESCRICAO", "TRASEIRO"}});
        int pesagem = 7000, lote = 600, quarteio = 1;
        // Tables alternate between the two families, even numbers in family 1 and odd in family 2.
        // Each has one production order, numbered ten times the table, such as 730 for table 73.
        for (int tabela = 70; tabela <= 77; ++tabela) {
            t.Insert("KORVA_PCP.TABELA_PCP", {{"ID_TABELA_PCP", tabela}, {"ID_FAMILIA", 1 + tabela % 2}});
            t.Insert("KORVA_PCP.ORDEM_PRODUCAO", {{"ID_ORDEM_PRODUCAO", tabela * 10}, {"ID_TABELA_PCP", tabela}});
            const bool recebida = tabela >= 76;
            for (int a = 0; a < 6; ++a) {
                // Local tables take six consecutive animals: table 70 has 1 to 6 and table 75 has
                // 31 to 36, so the 36 are each used once. Received tables do the same from 101:
                // table 76 has 101 to 106 and table 77 has 107 to 112, registrations found only in
                // the other unit's database.
                const int registro = recebida ? 101 + (tabela - 76) * 6 + a : 1 + ((tabela - 70) * 6 + a) % 36;
                ++lote;
                t.Insert("KORVA_PCP.LOTE_ENTRADA", {{"ID_LOTE_ENTRADA", lote}, {"CODIGO_SIF", recebida ? "4321" : "1234"}});
                t.Insert("KORVA_PEC.PESAGEM_DESOSSA", {{"ID_PESAGEM_DESOSSA", ++pesagem}, {"ID_ORDEM_PRODUCAO", tabela * 10},
                                                       {"ID_LOTE_ENTRADA", lote}, {"ID_REGISTRO_ABATE", registro},
                                                       {"DATA_MOVIMENTO", "03/03/2026 08:00"}});
                t.Insert("KORVA_PCP.QUARTEIO", {{"ID_QUARTEIO", quarteio++}, {"ID_LOTE_ENTRADA", lote},
                                                {"ID_REGISTRO_ABATE", registro}, {"BANDA", 1 + a % 2}});
                // This row names company 3 as the origin of the lot. Locally deboned lots get
                // none, which is what tells the two kinds apart besides the SIF code.
                if (recebida)
                    t.Insert("KORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO", {{"ID_CONSISTENCIA_ITEM_RECEPCAO", lote},
                                                                      {"ID_LOTE_ENTRADA", lote},
                                                                      {"CODIGO_EMPRESA_ORIGEM", 3}});
            }
        }

        // The orders, their invoices and boxes of 8 to 30 kg.
        int item = 0;
        // Customers are taken in rotation, so orders 901, 905, 909, 913 and 917 all go to customer
        // 7.
        for (int o = 0; o < kPedidos; ++o) {
            const int pedido = 901 + o, cliente = 7 + o % 4;
            t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", pedido}, {"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", cliente},
                                          {"SEQUENCIAL_ROMANEIO", kRomaneio}});
            t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", pedido}, {"NOTA_SAIDA", 4501 + o},
                                              {"SEQUENCIAL_PEDIDO", pedido}, {"SEQUENCIAL_ROMANEIO", kRomaneio},
                                              {"SITUACAO", "I"}, {"CODIGO_CLIENTE", cliente}});
            for (int k = 0; k < kCaixasPorPedido; ++k) {
                ++item;
                // Only the first box of an odd o comes from the other unit: o = 1 uses table 76, o
                // = 3 uses 77 and o = 5 uses 76 again. Other boxes cycle through three
                // neighbouring local tables, wrapping after 75: o = 4 uses 74, 75 and 70.
                const int tabela = k == 0 && o % 2 ? 76 + o / 2 % 2 : 70 + (o + k % 3) % 6;
                // Each order has 20 boxes of each of the five products, and each box is an order
                // item of its own.
                t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", item}, {"SEQUENCIAL_PEDIDO", pedido},
                                                   {"SEQUENCIAL_PRODUTO", 100 + k % 5}});
                // Weights run from 8.00 to 29.99 in a fixed pattern: item 1 weighs 8.37 and item
                // 60 weighs 8.20, since 2220 % 2200 leaves 20.
                t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", item}, {"SEQUENCIAL_ITEM_PEDIDO", item},
                                                        {"PESO", 8 + (item * 37 % 2200) / 100.0}});
                // Boxes share this table with the deboning lots 601 to 648, and the 10000 offset
                // keeps their ids apart; plain item numbers would meet them at 601. The box number
                // has 15 digits, hence the 64-bit literal.
                t.Insert("KORVA_PCP.LOTE_ENTRADA",
                         {{"ID_LOTE_ENTRADA", 10000 + item}, {"ID_ITEM_PEDIDO_LOTE", item},
                          {"NUMERO_CAIXA", std::to_string(100000000000000LL + item)}, {"ID_TABELA_PCP", tabela},
                          {"DATA_PRODUCAO", "05/03/2026 13:45:10"}, {"DATA_ABATE", "02/03/2026"},
                          {"CODIGO_SIF", "1234"}, {"ID_PALLET_EXPEDICAO", 1 + item / 40}});
            }
        }
    }

    void Exporta() { st::ExportarSafeTrace(true, kRomaneio, 1, opcoes); }
    // Counts the box elements in the stored XML of every order. An order with no text adds
    // nothing, so a missing export shows up as a total that is too low. Searching again from i + 1
    // steps past the match just found.
    long long Caixas() {
        long long n = 0;
        for (int o = 0; o < kPedidos; ++o) {
            const db::Value v = t.Scalar("SELECT XML_REMESSA FROM KORVA_VEN.SAFETRACE_PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                                         std::to_string(901 + o));
            if (!v.IsText()) continue;
            const std::string x = v.Text();
            for (auto i = x.find("<caixa>"); i != std::string::npos; i = x.find("<caixa>", i + 1)) ++n;
        }
        return n;
    }
    // Counts the raw material entries of order 902, the first order with a box from the other
    // unit's tables, so the figure includes what was read there. It gives 0 when no XML is stored.
    long long Entradas() {
        const db::Value v = t.Scalar("SELECT XML_REMESSA FROM KORVA_VEN.SAFETRACE_PEDIDO WHERE SEQUENCIAL_PEDIDO = 902");
        const std::string x = v.IsText() ? v.Text() : "";
        long long n = 0;
        for (auto i = x.find("<entrada>"); i != std::string::npos; i = x.find("<entrada>", i + 1)) ++n;
        return n;
    }

private:
    testing_db::TestDatabase t;
    testing_db::TestDatabase unidade;
    st::TOpcoesSafeTrace opcoes;
};

void BM_ExportacaoSafeTrace(benchmark::State& state) {
    Exportacao e;
    // The untimed first export turns a failure into a reported error and leaves its XML stored for
    // the count. The timed rounds that follow are thus all repeat exports of orders already
    // stored.
    try {
        e.Exporta();
    } catch (const std::exception& x) {
        state.SkipWithError(x.what());
        return;
    }
    const long long caixas = e.Caixas();
    if (caixas != kPedidos * kCaixasPorPedido) {
        state.SkipWithError(("caixas no XML: " + std::to_string(caixas)).c_str());
        return;
    }
    for (auto _ : state) e.Exporta();
    state.counters["caixas"] = double(caixas);
    // Read after the loop, so it describes the XML left by the last round.
    state.counters["entradas_902"] = double(e.Entradas());
    // The value is the boxes of one round; the flag multiplies it by the iterations and divides by
    // the time, so rounds of half a second would show 4,000 boxes per second.
    state.counters["caixas/s"] = benchmark::Counter(double(caixas), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ExportacaoSafeTrace)->Unit(benchmark::kMillisecond);

}  // namespace
