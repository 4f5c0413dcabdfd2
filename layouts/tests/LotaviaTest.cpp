// Lotavia's forms on the fixture's notes: both members against their goldens, the pages a
// long item list takes, the numbering of a one-job run (recorded only once the job says it
// printed) and the selection text the window hands over.
#include "layouts/nota_saida/Lotavia.h"
#include "layouts/tests/NotasFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/print/TextRenderer.h"

namespace layouts_testes {
namespace {

using layouts::lotavia::Imprime;
using layouts::lotavia::TRodada;

class Lotavia : public NotasFixture {
protected:
    TRodada Rodada(const std::string& clausula, double controla = 0, std::int64_t inicial = 0) {
        return {clausula, controla, inicial, &job, {}};
    }
    std::string Estado(int nota) {
        return Texto("SELECT SITUACAO || ' ' || NOTA_SAIDA || ' ' || NVL(SERIE, '-') FROM KORVA_MAT.NOTA_SAIDA "
                     "WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
    }
    std::string Sequencia(int empresa = 1) {
        return Texto("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = " + std::to_string(empresa));
    }
};

TEST_F(Lotavia, BothMembersPrintTheSelectionInOneJobAndMatchTheirGoldens) {
    for (bool novo : {false, true}) {
        SCOPED_TRACE(novo ? "novo" : "antigo");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G', SERIE = NULL, NOTA_SAIDA = SEQUENCIAL_NOTA_SAIDA");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1234 WHERE CODIGO_EMPRESA = 1");
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '1-' || SEQUENCIAL_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER < 4");
        const std::size_t antes = impressao.Sink().Documents().size();
        // The window lists the keys in its own order; the forms follow the stored numbers.
        EXPECT_EQ(Imprime(Rodada("2,1"), novo), 1236);
        ASSERT_EQ(impressao.Sink().Documents().size(), antes + 1) << "one job for the whole selection";
        const print::PrintDocument& d = impressao.Sink().Documents().back();
        ASSERT_EQ(d.pages.size(), 2u);
        Goldens(novo ? "lotavia_novo" : "lotavia", d);
        EXPECT_EQ(Estado(kNotaCompleta) + "," + Estado(kNotaPessoa), "I 1235 1,I 1236 1");
        EXPECT_EQ(Sequencia(), "1236");
        EXPECT_EQ(Em(d, 3, 130, 4), "1235");
        EXPECT_EQ(Em(d, 3, 130, 4, 1), "1236");
        // A company's CNPJ mask, a person's CPF mask.
        EXPECT_EQ(Em(d, 11, 101, 18), "11.222.333/0001-81");
        EXPECT_EQ(Em(d, 11, 101, 14, 1), "123.456.789-09");
        // The first title with the number it will carry.
        EXPECT_EQ(Em(d, 16, 45, 43), "Titulo : 1235-1  VENC : 12/04/2024 Valor : ");
        // 12,345 kg x 19,90 = 245,6655 -> 245,67; 8,5 x 32,49 = 276,165 -> 276,17.
        const int total = novo ? 111 : 122;
        EXPECT_EQ(Em(d, 19, total, 11), "     245,67");
        EXPECT_EQ(Em(d, 20, total, 11), "     276,17");
        if (!novo) {
            EXPECT_EQ(Em(d, 19, 95, 10), "    12,345");
        }
        EXPECT_EQ(Em(d, 41, 105, 21), "               581,84");
        EXPECT_EQ(Em(d, 43, 105, 21), "               607,34");
        EXPECT_EQ(Em(d, 53, 78, 29), "CODIGO DO POSTO FISCAL: 384-7");
        EXPECT_EQ(Em(d, 64, 124, 4), "1235");
    }
}

TEST_F(Lotavia, EachNoteOnceWithItsOwnCarrierRepresentativeAndDiscounts) {
    // Second rows everywhere the selection joins, so a missing join doubles the note.
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 4}, {"DESCRICAO", "BONIFICACAO"},
                                            {"SERIE_CATEGORIA", "2"}, {"ESPECIE_CATEGORIA", "NB"}});
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 2}, {"CODIGO_EMPRESA", 1}, {"SITUACAO", "F"}, {"PLACA_VEICULO", "ZZZ9Z99"}});
    for (int r : {1, 2})
        t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", r}, {"NOME_FANTASIA", r == 1 ? "ANA VENDAS" : "BETO VENDAS"}});
    for (int c : {1, 2})
        t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", c}, {"RAZAO_SOCIAL", c == 1 ? "RAPIDO SUL" : "FRIO NORTE"},
                                              {"CGC", c == 1 ? "11111111000111" : "22222222000122"}});
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 2 WHERE SEQUENCIAL_PEDIDO = 2");
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_TRANSPORTADORA = 2 WHERE SEQUENCIAL_NOTA_SAIDA = 2");
    t.Insert("KORVA_MAT.NOTA_SAIDA_DESCONTO",
             {{"ID_NOTA_SAIDA_DESCONTO", 1}, {"SEQUENCIAL_NOTA_SAIDA", kNotaPessoa}, {"TIPO", "CO"}, {"VALOR", 10.5}});
    t.Insert("KORVA_MAT.NOTA_SAIDA_DESCONTO",
             {{"ID_NOTA_SAIDA_DESCONTO", 2}, {"SEQUENCIAL_NOTA_SAIDA", kNotaVencida}, {"TIPO", "CO"}, {"VALOR", 99}});
    Imprime(Rodada("2"), false);
    const print::PrintDocument& d = impressao.Sink().Documents().back();
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(Em(d, 46, 24, 10), "FRIO NORTE");
    EXPECT_EQ(Em(d, 46, 95, 7), "ABC1D23");
    EXPECT_EQ(Em(d, 59, 78, 13), "2-BETO VENDAS");
    // Two products, then the note's one discount (two units), nothing of the other note's.
    EXPECT_EQ(Em(d, 21, 33, 18), "DESCONTO CONCEDIDO");
    EXPECT_EQ(Em(d, 21, 101, 11), "      10,50");
    EXPECT_EQ(Linha(d, 22), "");
    EXPECT_EQ(print::RenderPlainText(d).find("99,00"), std::string::npos);
}

TEST_F(Lotavia, ALongListCarriesItsTotalOverToFurtherForms) {
    struct Caso {
        int itens;
        std::size_t paginas;
    } casos[] = {{20, 1}, {21, 2}, {38, 2}, {39, 3}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        NotaDeItens(kNotaCheia, c.itens);
        Imprime(Rodada("7"), false);
        const print::PrintDocument& d = impressao.Sink().Documents().back();
        ASSERT_EQ(d.pages.size(), c.paginas);
        // Twenty units on the first form; each item is 1 kg at 10,00.
        EXPECT_EQ(Em(d, 38, 122, 11), "      10,00");
        if (c.paginas == 1) {
            EXPECT_EQ(print::RenderPlainText(d).find("A TRANSPORTAR"), std::string::npos);
            continue;
        }
        EXPECT_EQ(Em(d, 39, 32, 27), "A TRANSPORTAR....    200,00");
        EXPECT_EQ(Em(d, 41, 24, 6), "******");
        EXPECT_EQ(Em(d, 19, 32, 27, 1), "DE TRANSPORTE .....  200,00");
        EXPECT_EQ(Em(d, 20, 122, 11, 1), "      10,00");
        // After a transport line a form holds 19 units.
        if (c.paginas == 3) {
            EXPECT_EQ(Em(d, 39, 32, 27, 1), "A TRANSPORTAR....    390,00");
        }
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 7");
    }
}

TEST_F(Lotavia, NotesAreRecordedOnlyOnceTheJobPrinted) {
    // Refused by the printer: nothing recorded, both numbers back in the sequence.
    auto desligada = std::make_shared<Desligada>();
    job.SetSink(desligada);
    EXPECT_THROW(Imprime(Rodada("1,2"), false), core::Exception);
    EXPECT_EQ(Estado(kNotaCompleta) + "," + Estado(kNotaPessoa), "G 1 -,G 2 -");
    EXPECT_EQ(Sequencia(), "1234");
    EXPECT_EQ(Texto("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1"), "1-1");
    job.SetSink(nullptr);
    // Shown in preview: the numbers the next print will take, nothing recorded or reserved.
    job.OpcoesPreview().SetPreview(true);
    EXPECT_EQ(Imprime(Rodada("1,2"), false), 1235);
    ASSERT_EQ(impressao.Policy().Previewed().size(), 1u);
    EXPECT_EQ(Em(impressao.Policy().Previewed().back(), 3, 130, 4), "1235");
    EXPECT_EQ(Estado(kNotaCompleta) + "," + Estado(kNotaPessoa), "G 1 -,G 2 -");
    EXPECT_EQ(Sequencia(), "1234");
    job.OpcoesPreview().SetPreview(false);
    // A note that stops the run (company 5 has no sequence) drops the job undelivered and
    // gives back the number drawn for the note before it.
    t.Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 5");
    robot.ExpectMessage("Não há sequência de notas cadastrada para a empresa 5.");
    EXPECT_THROW(Imprime(Rodada("1,4"), false), core::EAbort);
    EXPECT_EQ(job.Resultado().situacao, print::TResultadoImpressao::Situacao::Cancelado);
    EXPECT_TRUE(impressao.Sink().Documents().empty());
    EXPECT_EQ(Estado(kNotaCompleta), "G 1 -");
    EXPECT_EQ(Sequencia(), "1234");
    // Delivered: a printed note keeps its number and leaves the sequence alone.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I', NOTA_SAIDA = 900 WHERE SEQUENCIAL_NOTA_SAIDA = 2");
    // The window keeps the number of the last note printed, in stored-number order.
    EXPECT_EQ(Imprime(Rodada("1,2"), false), 900);
    EXPECT_EQ(Estado(kNotaCompleta) + "," + Estado(kNotaPessoa), "I 1235 1,I 900 -");
    EXPECT_EQ(Sequencia(), "1235");
    EXPECT_NE(print::RenderPlainText(impressao.Sink().Documents().back()).find("900"), std::string::npos);
}

TEST_F(Lotavia, TheNumberNeverPrintsSixZeros) {
    struct Caso {
        double sequencia;
        const char* impresso, *gravado;
    } casos[] = {{999998, "999999", "999999"}, {999999, "000001", "1000001"}, {1000000, "000001", "1000001"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sequencia);
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 1");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = " + core::FormatFloat("0", c.sequencia) +
               " WHERE CODIGO_EMPRESA = 1");
        Imprime(Rodada("1"), false);
        EXPECT_EQ(Em(impressao.Sink().Documents().back(), 3, 130, 7), c.impresso);
        EXPECT_EQ(Texto("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1"), c.gravado);
        EXPECT_EQ(Sequencia(), c.gravado);
    }
}

TEST_F(Lotavia, TheTypedNumberMovesOnByEachRecordedNote) {
    EXPECT_EQ(Imprime(Rodada("1,2", 5000, 5000), false), 5002);
    EXPECT_EQ(Estado(kNotaCompleta) + "," + Estado(kNotaPessoa), "I 5000 1,I 5001 1");
    EXPECT_EQ(Sequencia(), "5001");
}

TEST_F(Lotavia, TheSelectionMustBeACommaListOfNumbers) {
    EXPECT_EQ(layouts::lotavia::Chaves(""), std::vector<std::int64_t>{});
    EXPECT_EQ(layouts::lotavia::Chaves("1, 22,333"), (std::vector<std::int64_t>{1, 22, 333}));
    // An empty selection prints nothing and writes nothing.
    EXPECT_EQ(Imprime(Rodada(""), false), 0);
    EXPECT_TRUE(impressao.Sink().Documents().empty());
    EXPECT_EQ(Sequencia(), "1234");
    for (const char* ruim : {"1,,2", "1)", "1 OR 1=1", "-1", "1,", "1.5"}) {
        SCOPED_TRACE(ruim);
        robot.ExpectMessage(std::string("A seleção de notas não é uma lista de números: ") + ruim);
        EXPECT_THROW(Imprime(Rodada(ruim), false), core::EAbort);
    }
    EXPECT_TRUE(impressao.Sink().Documents().empty());
    EXPECT_EQ(Estado(kNotaCompleta), "G 1 -");
}

TEST_F(Lotavia, ARuralPropertyOwnLoadAndFreightIcmsPrintAsTheirColumnsSay) {
    // The person's note goes to a property with its own CNPJ; another property must not be read.
    t.Insert("KORVA_AGR.PROPRIEDADE_RURAL", {{"ID_PROPRIEDADE_RURAL", 1}, {"NOME", "FAZENDA BOA VISTA"},
                                             {"ENDERECO", "ESTRADA MS-080 KM 12"}, {"BAIRRO", "ZONA RURAL"},
                                             {"CIDADE", "TERENOS"}, {"UF", "MS"}, {"CEP", "79190-000"},
                                             {"FONE", "(67) 3246-1000"}, {"INSCRICAO_ESTADUAL", "283445566"},
                                             {"CNPJ", "33.444.555/0001-66"}});
    t.Insert("KORVA_AGR.PROPRIEDADE_RURAL", {{"ID_PROPRIEDADE_RURAL", 2}, {"NOME", "SITIO VIZINHO"}, {"ENDERECO", "ESTRADA 2"},
                                             {"CNPJ", "99.999.999/0001-91"}});
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 1, VALOR_ICMS_FRETE = 14.4 WHERE SEQUENCIAL_NOTA_SAIDA = 2");
    t.Exec("UPDATE KORVA_VEN.ROMANEIO SET TIPO_TRANSPORTE = 'PR' WHERE SEQUENCIAL_ROMANEIO = 1");
    struct Caso {
        bool novo;
        const char* documento;
    } casos[] = {{false, "334.445.550-00"}, {true, "33.444.555/0001-66"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.novo ? "novo" : "antigo");
        Imprime(Rodada("2", 5000, 5000), c.novo);
        const print::PrintDocument& d = impressao.Sink().Documents().back();
        ASSERT_EQ(d.pages.size(), 1u) << "the note once, with its own property";
        // The older member keeps the person's mask over the property's digits.
        EXPECT_EQ(core::TrimRight(Em(d, 11, 101, 18)), c.documento);
        EXPECT_EQ(core::TrimRight(Em(d, 13, 24, 40)), "ESTRADA MS-080 KM 12");
        EXPECT_EQ(core::TrimRight(Em(d, 13, 81, 20)), "ZONA RURAL");
        EXPECT_EQ(Em(d, 13, 109, 9), "79190-000");
        EXPECT_EQ(core::TrimRight(Em(d, 15, 24, 20)), "TERENOS");
        EXPECT_EQ(Em(d, 15, 75, 14), "(67) 3246-1000");
        EXPECT_EQ(Em(d, 15, 92, 2), "MS");
        EXPECT_EQ(Em(d, 15, 102, 9), "283445566");
        // The company's own load: no freight type.
        EXPECT_EQ(Em(d, 44, 65, 13), "CARGA PROPRIA");
        EXPECT_EQ(core::Trim(Em(d, 46, 91, 3)), "");
        EXPECT_EQ(core::TrimRight(Em(d, 58, 24, 60)), "ICMS do Frete R$ 14,40 , a ser recolhido em conta");
        EXPECT_EQ(core::TrimRight(Em(d, 59, 24, 10)), " grafica.");
    }
    // A property without a CNPJ leaves the customer's; another kind of transport prints the freight type.
    t.Exec("UPDATE KORVA_AGR.PROPRIEDADE_RURAL SET CNPJ = NULL, UF = NULL WHERE ID_PROPRIEDADE_RURAL = 1");
    t.Exec("UPDATE KORVA_VEN.ROMANEIO SET TIPO_TRANSPORTE = 'TE' WHERE SEQUENCIAL_ROMANEIO = 1");
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET VALOR_ICMS_FRETE = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 2");
    Imprime(Rodada("2", 5000, 5000), true);
    const print::PrintDocument& d = impressao.Sink().Documents().back();
    EXPECT_EQ(Em(d, 11, 101, 14), "123.456.789-09");
    EXPECT_EQ(Em(d, 15, 92, 2), "SP");
    EXPECT_EQ(core::TrimRight(Em(d, 44, 65, 13)), "");
    EXPECT_EQ(Em(d, 46, 91, 1), "1");
    EXPECT_EQ(core::TrimRight(Linha(d, 58)), "");
}

}  // namespace
}  // namespace layouts_testes
