// Halvero's form on the fixture's notes: its cells and goldens, the preview every note goes
// through (recorded only once printed from it), the port of the billing type, the forms a
// long body takes, the instalments three to a row, the public body's ICMS and the seal of a
// load's later orders.
#include "layouts/nota_saida/Halvero.h"
#include "layouts/tests/NotasFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/print/TextRenderer.h"

namespace layouts_testes {
namespace {

// The text placed at (row, column) of a page, as the layout placed it (its font's narrower
// characters overlap the next field on the text pages); "" where nothing starts there.
std::string Campo(const print::PrintDocument& d, int linha, int coluna, int pagina = 0) {
    std::string texto;
    for (const print::PrintOp& op : d.pages.at(static_cast<std::size_t>(pagina)).ops)
        if (op.kind == print::PrintOp::Kind::Text && op.row == linha && op.col == coluna) texto = op.text;
    return texto;
}

class Halvero : public NotasFixture {
protected:
    void SetUp() override {
        NotasFixture::SetUp();
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 4000 + SEQUENCIAL_NOTA_SAIDA");
        for (int tipo : {3, 4, 5})
            t.Insert("KORVA_VEN.TIPO_FATURAMENTO", {{"ID_TIPO_FATURAMENTO", tipo}, {"DESCRICAO", "TIPO"},
                                                    {"PORTA_IMPRESSORA", "LPT" + std::to_string(tipo - 1)}});
        impressao.Policy().SetPressPrintInPreview(true);
    }
    // The documents printed from the previews of one run.
    std::vector<print::PrintDocument> Executa(const std::vector<int>& notas) {
        Chave0(notas);
        const std::size_t antes = impressao.Sink().Documents().size();
        ultimoNumero = layouts::halvero::Imprime(Janela(notas.front()));
        const auto& d = impressao.Sink().Documents();
        return {d.begin() + static_cast<std::ptrdiff_t>(antes), d.end()};
    }
    std::string Estado(int nota) {
        return Texto("SELECT SITUACAO || ' ' || NOTA_SAIDA || ' ' || NVL(SERIE, '-') FROM KORVA_MAT.NOTA_SAIDA "
                     "WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
    }
    std::int64_t ultimoNumero = 0;
};

TEST_F(Halvero, EachNoteInItsOwnJobOnTheFormsCellsAndItsGoldens) {
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_SELO_FISCAL = 1 WHERE CODIGO_EMPRESA = 1");
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SELO_FISCAL = 'SF-0042' WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = 1, CODIGO_REPRESENTANTE = 7 WHERE SEQUENCIAL_PEDIDO = 1");
    t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 7}, {"NOME_FANTASIA", "ANA VENDAS"}, {"FONE", "(67) 9999-0000"}});
    const std::vector<print::PrintDocument> d = Executa({1, 2});
    ASSERT_EQ(d.size(), 2u) << "one job a note";
    EXPECT_EQ(impressao.Policy().PreviewsShown().size(), 2u) << "every note through the preview";
    EXPECT_EQ(ultimoNumero, 4002);
    Goldens("halvero", d[0]);
    EXPECT_EQ(Estado(1) + "," + Estado(2), "I 4001 1,I 4002 1");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE DATA_IMPRESSAO_NOTA IS NOT NULL"), "2");
    struct Celula {
        int linha, coluna;
        std::string texto;
    } celulas[] = {
        {6, 52, "XX"},
        {6, 70, "004001"},
        {11, 28, "5.101"},
        {14, 2, "10 - AÇOUGUE BOA CARNE LTDA"},
        {14, 53, "11.222.333/0001-81"},
        {14, 73, "13/03/2024"},
        {16, 62, "79000-000"},
        {18, 2, "CAMPO GRANDE"},
        {18, 49, "SP"},
        {18, 53, "110042490114"},
        {19, 14, "ESTA NF ACOMPANHA SELO FISCAL N. SF-0042"},
        // Three titles on row 21: due date and value.
        {21, 8, "12/04/2024"},
        {21, 19, "    202,45"},
        {21, 34, "13/05/2024"},
        {21, 60, "12/06/2024"},
        {21, 71, "    202,44"},
        // A product by the kilo shows its pieces after its name and its weight as quantity:
        // 12,345 kg x 19,90 = 245,67; the one by the unit its boxes.
        {25, 2, "  101"},
        {25, 8, "PICANHA BOVINA RESFR - 003"},
        {25, 31, "5101"},
        {25, 36, "A"},
        {25, 40, "000"},
        {25, 44, "KG"},
        {25, 45, "      12,345"},
        {25, 55, "    19,90"},
        {25, 65, "    245,67"},
        {25, 76, "12"},
        {26, 65, "    276,17"},
        {27, 8, "LINGUIÇA TOSCANA CAIXA 5 KG"},
        {27, 45, "       4,000"},
        {27, 65, "     60,00"},
        // The seal of the load's first order, the body remark joined.
        {28, 8, "NUMERO DO LACRE..........:  L-778"},
        {29, 2, "ENTREGAR PELA MANHÃ PORTARIA 2 - DOCA 4"},
        {47, 3, "    581,84"},
        {47, 20, "     69,82"},
        {47, 70, "    581,84"},
        {49, 3, "     25,50"},
        {49, 70, "    607,34"},
        {52, 2, "O PROPRIO"},
        {52, 50, "1"},
        {56, 6, "18"},
        {56, 19, "CAIXAS"},
        {56, 33, "QUARVIO"},
        {56, 70, "     24,85"},
        {57, 13, "Vendedor: ANA VENDAS(67) 9999-0000"},
        {58, 7, "7001"},
        {58, 28, "7"},
        {58, 35, "Seq.001"},
        {69, 24, "10 - AÇOUGUE BOA CARNE LTDA"},
        {69, 57, "    607,34"},
        {69, 71, "004001"},
    };
    for (const Celula& c : celulas) {
        SCOPED_TRACE(std::to_string(c.linha) + "," + std::to_string(c.coluna));
        // A right-aligned field starts where its text ends at its column's width.
        const std::string t = core::TrimLeft(c.texto);
        EXPECT_EQ(Campo(d[0], c.linha, c.coluna + core::Length(c.texto) - core::Length(t)), t);
    }
    // The gross weight only abroad; one form: no sheet line nor authorization.
    EXPECT_EQ(core::Trim(Em(d[0], 56, 56, 10)), "");
    EXPECT_EQ(core::Trim(Linha(d[0], 65)), "");
    EXPECT_EQ(core::Trim(Linha(d[0], 37)), "");
    EXPECT_EQ(Em(d[1], 14, 53, 14), "123.456.789-09");
    EXPECT_EQ(Em(d[1], 6, 70, 6), "004002");
}

TEST_F(Halvero, ANoteIsRecordedOnlyWhenPrintedFromItsPreview) {
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 1, SERIE = '2' WHERE CODIGO_EMPRESA = 1");
    struct Caso {
        const char* nome;
        bool imprime;
        const char* estado;
    } casos[] = {{"fechada", false, "G 4001 -"}, {"impressa", true, "I 4001 2"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        impressao.Policy().SetPressPrintInPreview(c.imprime);
        EXPECT_EQ(Executa({1}).size(), c.imprime ? 1u : 0u);
        EXPECT_EQ(Estado(1), c.estado);
    }
    // Printed before: printed again, written again by nobody.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SERIE = '9' WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    EXPECT_EQ(Executa({1}).size(), 1u);
    EXPECT_EQ(Estado(1), "I 4001 9");
    // Each note takes its own company's series.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 1, SERIE = '4' WHERE CODIGO_EMPRESA = 4");
    EXPECT_EQ(Executa({3}).size(), 1u);
    EXPECT_EQ(Estado(3), "I 4003 4");
}

TEST_F(Halvero, EachNoteGoesToItsBillingTypesPortOrStopsBeforeItsJob) {
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ESPECIE = 'NS' WHERE SEQUENCIAL_NOTA_SAIDA = 2");
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 99 WHERE SEQUENCIAL_NOTA_SAIDA = 2");
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 99}, {"DESCRICAO", "REMESSA"}});
    const std::vector<print::PrintDocument> d = Executa({1, 2});
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(job.PortaComunicacao(), "LPT3") << "the shipment of category 99 on type 4's port";
    // No port for type 4: the note before it printed and is recorded, the note stops before its job.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G', SERIE = NULL");
    t.Exec("DELETE FROM KORVA_VEN.TIPO_FATURAMENTO WHERE ID_TIPO_FATURAMENTO = 4");
    robot.ExpectMessage("Não há cadastro de porta para impressão para o tipo de faturamento.");
    EXPECT_THROW(Executa({1, 2}), core::EAbort);
    EXPECT_EQ(Estado(1) + "," + Estado(2), "I 4001 1,G 4002 -");
}

TEST_F(Halvero, ElevenRowsAFormALongerBodyCarriedOver) {
    struct Caso {
        int itens;
        std::size_t paginas;
    } casos[] = {{11, 1}, {12, 2}, {22, 2}, {23, 3}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        // The load's seal takes the last body row: the rows are the products and it.
        NotaDeItens(kNotaCheia, c.itens - 1);
        const std::vector<print::PrintDocument> docs = Executa({kNotaCheia});
        ASSERT_EQ(docs.size(), 1u);
        const print::PrintDocument& d = docs[0];
        ASSERT_EQ(d.pages.size(), c.paginas);
        const int ultima = static_cast<int>(c.paginas) - 1;
        EXPECT_EQ(core::Trim(Em(d, 49, 70, 10, ultima)), std::to_string(10 * (c.itens - 1)) + ",00");
        if (c.paginas == 1) {
            EXPECT_EQ(Em(d, 34, 65, 10), "     10,00");
            EXPECT_EQ(Em(d, 35, 8, 15), "NUMERO DO LACRE");
            EXPECT_EQ(core::Trim(Linha(d, 65)), "");
            continue;
        }
        // The first form ends with the amount carried on row 36, its boxes starred, its
        // sheet line; the next opens with the amount brought on row 25, items from 26.
        EXPECT_EQ(Em(d, 35, 65, 10), "     10,00");
        EXPECT_EQ(Em(d, 36, 8, 56), "A TRANSPORTAR" + std::string(43, '.'));
        EXPECT_EQ(Em(d, 36, 66, 9), "   110,00");
        EXPECT_EQ(Em(d, 37, 8, 56), "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
        EXPECT_EQ(Em(d, 47, 2, 10), std::string(10, '*'));
        EXPECT_EQ(Em(d, 65, 13, 27), "Folha 01 / " + std::string(c.paginas == 2 ? "02" : "03") + " - Continua...");
        EXPECT_EQ(Em(d, 69, 71, 6), "000007");
        EXPECT_EQ(Em(d, 14, 2, 5, 1), "10 - ");
        EXPECT_EQ(Em(d, 25, 8, 56, 1), "DE TRANSPORTE" + std::string(43, '.'));
        EXPECT_EQ(Em(d, 25, 65, 10, 1), "    110,00");
        EXPECT_EQ(Em(d, 26, 8, 15, 1), c.itens == 12 ? "NUMERO DO LACRE" : "PICANHA BOVINA ");
        EXPECT_EQ(core::Trim(Em(d, 21, 8, 10, 1)), "") << "the instalments only on the first form";
        if (c.itens == 22) {
            EXPECT_EQ(Em(d, 35, 65, 10, 1), "     10,00");
            EXPECT_EQ(Em(d, 36, 8, 15, 1), "NUMERO DO LACRE");
            EXPECT_EQ(Em(d, 65, 13, 13, 1), "Folha 02 / 02");
            EXPECT_EQ(Em(d, 37, 8, 20, 1), "EMISSAO AUTORIZADA P");
        }
        if (c.itens == 23) {
            EXPECT_EQ(Em(d, 65, 13, 13, 2), "Folha 03 / 03");
        }
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
    }
}

TEST_F(Halvero, TheInstalmentsThreeToARow) {
    for (int i = 4; i <= 7; ++i) {
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 20 + i}, {"NUMERO_TITULO", "1-" + std::to_string(i)},
                                              {"VALOR", 1234567.89}, {"DATA_VENCIMENTO", "2" + std::to_string(i) + "/06/2024"},
                                              {"SITUACAO", "G"}});
        t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 20 + i},
                                                             {"SEQUENCIAL_PEDIDO", kNotaCompleta},
                                                             {"SEQUENCIAL_NOTA_SAIDA", kNotaCompleta}});
    }
    const print::PrintDocument d = Executa({1}).at(0);
    EXPECT_EQ(Em(d, 21, 71, 10), "    202,44");
    // Titles 4 to 6 on row 22, the seventh on row 23; a value wider than its ten columns
    // starts at its column.
    EXPECT_EQ(Em(d, 22, 8, 23), "24/06/2024 1.234.567,89");
    EXPECT_EQ(Em(d, 22, 34, 23), "25/06/2024 1.234.567,89");
    EXPECT_EQ(Em(d, 22, 60, 23), "26/06/2024 1.234.567,89");
    EXPECT_EQ(Em(d, 23, 8, 23), "27/06/2024 1.234.567,89");
    EXPECT_EQ(core::Trim(Em(d, 23, 34, 40)), "");
}

TEST_F(Halvero, APublicBodysSalePrintsTheIcmsLeftOutAndLaterOrdersNoSeal) {
    Devolucoes();
    t.Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET VENDA_ORGAO_PUBLICO = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3");
    t.Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET REDUCAO = 10 WHERE ID_ITEM_GRUPO_ICMS = 1");
    // The order is loaded second: its seal row stays empty and keeps its row.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = 2 WHERE SEQUENCIAL_PEDIDO = 1");
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = 1 WHERE SEQUENCIAL_PEDIDO = 2");
    const print::PrintDocument d = Executa({1}).at(0);
    // (245,67 - 24,57) x 12 % = 26,53; (276,17 - 27,62) x 12 % = 29,83; (60 - 6) x 12 % = 6,48.
    EXPECT_EQ(Em(d, 59, 2, 34), "Valor do ICMS descontado R$ 62,84");
    EXPECT_EQ(core::Trim(Linha(d, 28)), "");
    EXPECT_EQ(Em(d, 29, 2, 19), "ENTREGAR PELA MANHÃ");
    EXPECT_EQ(Em(d, 58, 35, 7), "Seq.002");
}

TEST_F(Halvero, TheRemarksPrintOnlyWhenTheProductsAreNotTheIcmsBaseThenTheClassifications) {
    struct Caso {
        double produtos;
        int classificacoes;
    } casos[] = {{581.84, 60}, {600.00, 63}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.produtos);
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G', TOTAL_PRODUTOS = " + std::to_string(c.produtos) +
               " WHERE SEQUENCIAL_NOTA_SAIDA = 1");
        const print::PrintDocument d = Executa({1}).at(0);
        EXPECT_EQ(Em(d, c.classificacoes, 2, 10), "A-02013000");
        EXPECT_EQ(Campo(d, c.classificacoes, 18), "B-16010000");
        if (c.classificacoes == 60) continue;
        // The remark in pieces of 70 without accents; the rest past 210 is not printed.
        EXPECT_EQ(Campo(d, 60, 2), "PEDIDO SUJEITO A CONFERENCIA NA ENTREGA. " + std::string(29, 'X'));
        EXPECT_EQ(Campo(d, 61, 2), std::string(70, 'X'));
        EXPECT_EQ(Campo(d, 62, 2), std::string(51, 'X') + " " + std::string(18, 'Y'));
    }
}

TEST_F(Halvero, AForeignCustomerHasTheZeroDocumentAndIsExempt) {
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET TIPO_PESSOA = 'E', CGC = NULL WHERE CODIGO_CLIENTE = 11");
    const print::PrintDocument d = Executa({2}).at(0);
    EXPECT_EQ(Em(d, 14, 53, 18), "00.000.000/0000-00");
    EXPECT_EQ(Em(d, 18, 53, 6), "ISENTO");
}

}  // namespace
}  // namespace layouts_testes
