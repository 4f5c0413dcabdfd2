// Vastrel's form on the fixture's notes: its cells and goldens, the forms a long line list
// takes, the numbering with and without form control (recorded only once the job printed),
// the instalments in the titles' index and the selection the window hands over.
#include "layouts/nota_saida/Vastrel.h"
#include "layouts/tests/NotasFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/print/TextRenderer.h"

namespace layouts_testes {
namespace {

using layouts::vastrel::Imprime;
using layouts::vastrel::TRodada;

class Vastrel : public NotasFixture {
protected:
    TRodada Rodada(const std::string& clausula, double controla = 0, std::int64_t inicial = 0) {
        return {clausula, controla, inicial, &job, {}};
    }
    std::string Estado(int nota) {
        return Texto("SELECT SITUACAO || ' ' || NOTA_SAIDA || ' ' || NVL(SERIE, '-') FROM KORVA_MAT.NOTA_SAIDA "
                     "WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
    }
    std::string Sequencia(int empresa = 1) {
        return Texto("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = " +
                     std::to_string(empresa));
    }
    // A box of the order of `nota` taken out of stock by entry `conta`.
    void Estoque(int nota, int conta) {
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", conta}, {"SEQUENCIAL_PEDIDO", nota}, {"SEQUENCIAL_PRODUTO", 1}});
        t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", conta}, {"SEQUENCIAL_ITEM_PEDIDO", conta},
                                                {"SEQUENCIAL_CONTA_CORRENTE", conta}});
        t.Insert("KORVA_VEN.CONTA_CORRENTE_PRODUTO", {{"SEQUENCIAL_CONTA_CORRENTE", conta}, {"SEQUENCIAL_PRODUTO", 1},
                                                      {"OPERACAO", "S"}});
    }
    std::string Documento(int conta) {
        return Texto("SELECT DOCUMENTO FROM KORVA_VEN.CONTA_CORRENTE_PRODUTO WHERE SEQUENCIAL_CONTA_CORRENTE = " +
                     std::to_string(conta));
    }
    const print::PrintDocument& Ultimo() { return impressao.Sink().Documents().back(); }
};

TEST_F(Vastrel, TheSelectionPrintsInOneJobOnTheFormsCellsAndMatchesItsGoldens) {
    Estoque(kNotaCompleta, 70);
    Estoque(kNotaPessoa, 71);
    // The window lists the keys in its own order; the forms follow the stored numbers.
    EXPECT_EQ(Imprime(Rodada("2,1")), 1236);
    ASSERT_EQ(impressao.Sink().Documents().size(), 1u) << "one job for the whole selection";
    const print::PrintDocument& d = Ultimo();
    ASSERT_EQ(d.pages.size(), 2u);
    Goldens("vastrel", d);
    EXPECT_EQ(Estado(kNotaCompleta) + "," + Estado(kNotaPessoa), "I 1235 1,I 1236 1");
    EXPECT_EQ(Sequencia(), "1236");
    EXPECT_EQ(Documento(70) + "," + Documento(71), "1235,1236");
    EXPECT_EQ(Texto("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1"), "1235-1");
    struct Celula {
        int pagina, linha, coluna;
        std::string texto;
    } celulas[] = {
        {0, 2, 63, "XX"},
        {0, 7, 34, "5101"},
        {0, 10, 2, "AÇOUGUE BOA CARNE LTDA"},
        {0, 10, 64, "11.222.333/0001-81"},
        {0, 10, 87, "13/03/2024"},
        {0, 12, 2, "RUA DAS PALMEIRAS 120"},
        {0, 12, 48, "CENTRO"},
        {0, 12, 73, "79000-000"},
        {0, 12, 87, "13/03/2024"},
        {0, 14, 2, "CAMPO GRANDE"},
        {0, 14, 60, "SP"},
        {0, 14, 64, "110042490114"},
        {1, 10, 64, "123.456.789-09"},
        // Three titles under the number they will carry: two rows, then the second group.
        {0, 17, 2, "1235-1"},
        {0, 17, 17, "12/04/2024"},
        {0, 17, 31, "         202,45"},
        {0, 18, 2, "1235-2"},
        {0, 18, 31, "         202,45"},
        {0, 17, 50, "1235-3"},
        {0, 17, 65, "12/06/2024"},
        {0, 17, 78, "               202,44"},
        // 12,345 kg x 19,90 = 245,6655 -> 245,67; 8,5 x 32,49 = 276,165 -> 276,17; 4 boxes by
        // the unit x 15,00.
        {0, 21, 2, "0101"},
        {0, 21, 48, "000"},
        {0, 21, 52, "KG"},
        {0, 21, 55, "  3,00"},
        {0, 21, 65, "   19,900000"},
        {0, 21, 79, "        245,67"},
        {0, 21, 94, "12%"},
        {0, 22, 79, "        276,17"},
        {0, 23, 55, "  4,00"},
        {0, 23, 79, "         60,00"},
        // The note's remark joined on one line from row 34; the order and registration.
        {0, 34, 2, "PEDIDO SUJEITO A CONFERÊNCIA NA ENTREGA. XXX"},
        {0, 39, 8, "Nr. Pedido: 7001"},
        {0, 40, 78, "REG.MAPA: MS-004417"},
        {0, 42, 3, "581,84"},
        {0, 42, 22, "69,82"},
        {0, 42, 50, "0,00"},
        {0, 42, 82, "581,84"},
        {0, 44, 3, "25,50"},
        {0, 44, 82, "607,34"},
        // No carrier: the issuer carries, the document is the CNPJ mask alone.
        {0, 47, 58, "1"},
        {0, 47, 60, "ABC1D23"},
        {0, 47, 75, "../-"},
        {0, 51, 10, "18"},
        {0, 51, 20, "CAIXAS"},
        {0, 51, 72, "   27,845"},
        {0, 51, 85, "   24,845"},
    };
    for (const Celula& c : celulas) {
        SCOPED_TRACE(std::to_string(c.pagina) + ":" + std::to_string(c.linha) + "," + std::to_string(c.coluna));
        EXPECT_EQ(Em(d, c.linha, c.coluna, core::Length(c.texto), c.pagina), c.texto);
    }
    const std::string texto = print::RenderPlainText(d);
    EXPECT_NE(texto.find("O PROPRIO - CARLOS MOTORISTA"), std::string::npos);
    EXPECT_NE(texto.find("PICANHA BOVINA RESFRIADA/"), std::string::npos) << texto;
    for (const std::string& peca : layouts::vastrel::Declaracao({}))
        EXPECT_NE(texto.find(core::Trim(peca)), std::string::npos) << peca;
}

TEST_F(Vastrel, ThePackagingDeclarationIsCutIntoSevenPiecesWithoutAccents) {
    const std::vector<std::string> pecas = layouts::vastrel::Declaracao({});
    ASSERT_EQ(pecas.size(), 7u);
    EXPECT_EQ(pecas[0], "Declaramos que o(s) produto(s) esta(ao) adequadamente embala");
    EXPECT_EQ(pecas[1], "do(s) e acondicionado(s) para suportar os riscos de carregam");
    int total = 0;
    for (const std::string& p : pecas) total += core::Length(p);
    EXPECT_EQ(total, 374);
    EXPECT_EQ(pecas[6], "300-1234 (SAC)");
}

TEST_F(Vastrel, ALongListCarriesItsTotalOverFifteenLinesAForm) {
    struct Caso {
        int itens;
        std::size_t paginas;
    } casos[] = {{15, 1}, {16, 1}, {17, 2}, {31, 3}, {32, 3}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        NotaDeItens(kNotaCheia, c.itens);
        Imprime(Rodada("7"));
        const print::PrintDocument& d = Ultimo();
        ASSERT_EQ(d.pages.size(), c.paginas);
        // Each item is 1 kg at 10,00.
        EXPECT_EQ(Em(d, 21, 79, 14), "         10,00");
        const std::string ultima = std::to_string(10 * c.itens) + ",00";
        EXPECT_EQ(core::Trim(Em(d, 44, 82, 10, static_cast<int>(c.paginas) - 1)), ultima);
        if (c.paginas == 1) {
            EXPECT_EQ(print::RenderPlainText(d).find("A TRANSPORTAR"), std::string::npos);
            EXPECT_EQ(Em(d, 20 + c.itens, 2, 4), "0101");
        } else {
            // Sixteen lines on the first form, a blank row, the amount carried; the stars
            // over the totals and carrier, the header again, the amount brought.
            EXPECT_EQ(Em(d, 36, 2, 4), "0101");
            EXPECT_EQ(Linha(d, 37), "");
            EXPECT_EQ(Em(d, 38, 28, 27), "A TRANSPORTAR....    160,00");
            EXPECT_EQ(Em(d, 42, 8, 6), "******");
            EXPECT_EQ(Em(d, 49, 48, 16), std::string(16, '*'));
            EXPECT_EQ(Em(d, 39, 8, 12), "Nr. Pedido: ");
            EXPECT_EQ(Em(d, 10, 2, 22, 1), "AÇOUGUE BOA CARNE LTDA");
            EXPECT_EQ(Em(d, 22, 1, 27, 1), "DE TRANSPORTE .....  160,00");
            EXPECT_EQ(Em(d, 23, 79, 14, 1), "         10,00");
            EXPECT_EQ(core::Trim(Em(d, 17, 2, 20, 1)), "") << "the instalments only on the first form";
        }
        if (c.paginas == 3) {
            // After the amount brought a form holds fifteen lines; with 31 the totals stand
            // alone on a form that shows the header.
            EXPECT_EQ(Em(d, 37, 79, 14, 1), "         10,00");
            EXPECT_EQ(Em(d, 39, 28, 27, 1), "A TRANSPORTAR....    310,00");
            EXPECT_EQ(Em(d, 22, 1, 27, 2), c.itens == 32 ? "DE TRANSPORTE .....  310,00" : "");
        }
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 7");
    }
}

TEST_F(Vastrel, ABatchRemarkTakesTheRowsBelowItsProductBrokenAt55) {
    // Twelve boxes of the picanha of batches 100001 to 100012: "Lote: 100001, ..." is 101
    // characters; the alcatra's one batch fits a row.
    for (int i = 1; i <= 12; ++i)
        t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE", {{"ID_ITEM_SAIDA_PRODUTO_LOTE", i}, {"ID_ITEM_SAIDA_PRODUTO", 10},
                                                       {"PESO", 1}, {"ID_LOTE", 100000 + i}});
    t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE", {{"ID_ITEM_SAIDA_PRODUTO_LOTE", 20}, {"ID_ITEM_SAIDA_PRODUTO", 11},
                                                   {"PESO", 1}, {"ID_LOTE", 7}});
    t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE", {{"ID_ITEM_SAIDA_PRODUTO_LOTE", 21}, {"ID_ITEM_SAIDA_PRODUTO", 11},
                                                   {"PESO", 1}, {"ID_LOTE", 7}});
    Imprime(Rodada("2"));
    const std::string texto = print::RenderPlainText(Ultimo());
    EXPECT_EQ(Em(Ultimo(), 21, 2, 4), "0101");
    EXPECT_NE(Linha(Ultimo(), 22).find("Lote: 100001, 100002, 100003, 100004, 100005, 100006, 1"), std::string::npos)
        << texto;
    EXPECT_NE(Linha(Ultimo(), 23).find("00007, 100008, 100009, 100010, 100011, 100012"), std::string::npos) << texto;
    EXPECT_EQ(Em(Ultimo(), 24, 2, 4), "0202");
    EXPECT_NE(Linha(Ultimo(), 25).find("Lote: 7"), std::string::npos) << texto;
    EXPECT_EQ(core::Trim(Em(Ultimo(), 25, 2, 4)), "");
}

TEST_F(Vastrel, NotesAreNumberedAndRecordedOnlyOnceTheJobPrinted) {
    Estoque(kNotaCompleta, 70);
    Estoque(kNotaPessoa, 71);
    struct Caso {
        const char* nome;
        double controla;
        bool entregue;
        const char* estados;
        const char* sequencia;
        const char* documentos;
        std::int64_t janela;
    } casos[] = {
        {"sequencia, entregue", 0, true, "I 1235 1,I 1236 1", "1236", "1235,1236", 1236},
        {"sequencia, recusada", 0, false, "G 1 -,G 2 -", "1234", "-,-", 0},
        // Under form control the notes keep their numbers on the series 'U'; the typed number
        // moves on by two a note.
        {"formulario, entregue", 1, true, "I 1 U,I 2 U", "1234", "500,502", 504},
        {"formulario, recusada", 1, false, "G 1 -,G 2 -", "1234", "-,-", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G', SERIE = NULL, NOTA_SAIDA = SEQUENCIAL_NOTA_SAIDA");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1234 WHERE CODIGO_EMPRESA = 1");
        t.Exec("UPDATE KORVA_VEN.CONTA_CORRENTE_PRODUTO SET DOCUMENTO = NULL");
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '1-' || SEQUENCIAL_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER < 4");
        auto desligada = std::make_shared<Desligada>();
        job.SetSink(c.entregue ? nullptr : desligada);
        if (c.entregue) {
            EXPECT_EQ(Imprime(Rodada("1,2", c.controla, 500)), c.janela);
        } else {
            EXPECT_THROW(Imprime(Rodada("1,2", c.controla, 500)), core::Exception);
        }
        job.SetSink(nullptr);
        EXPECT_EQ(Estado(kNotaCompleta) + "," + Estado(kNotaPessoa), c.estados);
        EXPECT_EQ(Estado(kNotaSuframa), "G 5 -") << "a note outside the selection";
        EXPECT_EQ(Sequencia(), c.sequencia);
        const std::string d70 = Documento(70), d71 = Documento(71);
        EXPECT_EQ((d70.empty() ? "-" : d70) + "," + (d71.empty() ? "-" : d71), c.documentos);
        EXPECT_EQ(Texto("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1"),
                  std::string(c.controla == 0 && c.entregue ? "1235-1" : "1-1"));
    }
}

TEST_F(Vastrel, APrintedNoteKeepsItsNumberAShownJobRecordsNothingAndSixZerosAreSkipped) {
    Estoque(kNotaCompleta, 70);
    // Printed before under 900: printed again, its stock entries take its number, the
    // sequence is not touched; the other note takes the next.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = '1', NOTA_SAIDA = 900 WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    // In number order the reprint comes last: the window keeps its number.
    EXPECT_EQ(Imprime(Rodada("1,2")), 900);
    EXPECT_EQ(Estado(kNotaCompleta) + "," + Estado(kNotaPessoa), "I 900 1,I 1235 1");
    EXPECT_EQ(Documento(70), "900");
    EXPECT_EQ(Sequencia(), "1235");
    // Shown in preview and closed: nothing recorded or reserved.
    job.OpcoesPreview().SetPreview(true);
    Imprime(Rodada("5,6"));
    job.OpcoesPreview().SetPreview(false);
    ASSERT_EQ(impressao.Policy().Previewed().size(), 1u);
    EXPECT_EQ(Estado(kNotaSuframa) + "," + Estado(kNotaVencida), "G 5 -,G 6 -");
    EXPECT_EQ(Sequencia(), "1235");
    // A number whose last six digits are zeros is passed over.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1999999 WHERE CODIGO_EMPRESA = 1");
    Imprime(Rodada("5"));
    EXPECT_EQ(Estado(kNotaSuframa), "I 2000001 1");
    EXPECT_EQ(Sequencia(), "2000001");
}

TEST_F(Vastrel, TheInstalmentsAreInTheTitlesIndex) {
    t.Insert("KORVA_FIN.INDICE", {{"CODIGO_INDICE", 1}, {"DESCRICAO", "Real"}});
    t.Insert("KORVA_FIN.INDICE", {{"CODIGO_INDICE", 2}, {"DESCRICAO", "DOLAR"}});
    t.Insert("KORVA_FIN.COTACAO_INDICE", {{"CODIGO_INDICE", 2}, {"DATA", "12/03/2024"}, {"VALOR", 4.9731}});
    t.Insert("KORVA_FIN.COTACAO_INDICE", {{"CODIGO_INDICE", 2}, {"DATA", "14/03/2024"}, {"VALOR", 9}});
    struct Caso {
        const char* nome;
        const char* indice;
        const char* primeira;
        const char* terceira;
    } casos[] = {
        {"sem indice", "NULL", "         202,45", "               202,44"},
        {"real", "1", "         202,45", "               202,44"},
        // The day before the issue: 202,45 x 4,9731 = 1.006,804... ; 202,44 x 4,9731 = 1.006,7544.
        {"dolar", "2", "       1.006,80", "             1.006,75"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec(std::string("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_INDICE = ") + c.indice);
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 1");
        Imprime(Rodada("1"));
        EXPECT_EQ(Em(Ultimo(), 17, 31, 15), c.primeira);
        EXPECT_EQ(Em(Ultimo(), 17, 78, 21), c.terceira);
    }
}

TEST_F(Vastrel, ARuralPropertyAndACarriersEntityPrintWhereTheFormSays) {
    t.Insert("KORVA_AGR.PROPRIEDADE_RURAL", {{"ID_PROPRIEDADE_RURAL", 3}, {"CODIGO_CLIENTE", 11}, {"NOME", "FAZENDA BOA VISTA"},
                                             {"ENDERECO", "ESTRADA MS-080 KM 12"}, {"CIDADE", "ROCHEDO"}, {"UF", "MS"},
                                             {"CEP", "79450-000"}, {"INSCRICAO_ESTADUAL", "283001122"}});
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 60}, {"NOME", "JOSE FRETEIRO"}, {"TIPO_ENTIDADE", "F"},
                                    {"CPF_CNPJ", "987.654.321-00"}});
    t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 8}, {"ID_ENTIDADE", 60}, {"RAZAO_SOCIAL", "JOSE FRETEIRO"},
                                          {"CGC", "11111111000111"}, {"ENDERECO", "RUA B"}, {"NUMERO", "9"}});
    t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 9}, {"RAZAO_SOCIAL", "SEM ENTIDADE LTDA"},
                                          {"CGC", "22.333.444/0001-55"}});
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 3, SEQUENCIAL_TRANSPORTADORA = 8 WHERE SEQUENCIAL_NOTA_SAIDA = 2");
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_TRANSPORTADORA = 9 WHERE SEQUENCIAL_NOTA_SAIDA = 5");
    Imprime(Rodada("2,5"));
    const print::PrintDocument& d = Ultimo();
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(Em(d, 12, 2, 38), "FAZENDA BOA VISTA-ESTRADA MS-080 KM 12");
    EXPECT_EQ(Em(d, 12, 48, 6), "      ");
    EXPECT_EQ(Em(d, 14, 2, 7), "ROCHEDO");
    EXPECT_EQ(Em(d, 14, 60, 2), "MS");
    EXPECT_EQ(Em(d, 14, 64, 9), "283001122");
    // The customer's own document stays.
    EXPECT_EQ(Em(d, 10, 64, 14), "123.456.789-09");
    EXPECT_EQ(Em(d, 47, 75, 14), "987.654.321-00");
    EXPECT_EQ(Em(d, 49, 4, 7), "RUA B 9");
    // A carrier without its entity: its own CNPJ.
    EXPECT_EQ(Em(d, 47, 75, 18, 1), "22.333.444/0001-55");
}

TEST_F(Vastrel, EachNoteTakesItsOwnRemarksLinesAndIndexWhateverElseTheRegistersHold) {
    Devolucoes();  // the products' ICMS group: lines of other regions, groups and categories
    t.Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = 'ICMS DIFERIDO' WHERE ID_ITEM_GRUPO_ICMS = 1");
    t.Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = 'OUTRA REGIAO' WHERE ID_ITEM_GRUPO_ICMS = 2");
    t.Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = 'OUTRO GRUPO' WHERE ID_ITEM_GRUPO_ICMS = 4");
    t.Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = 'OUTRA CATEGORIA' WHERE ID_ITEM_GRUPO_ICMS = 3");
    t.Exec("UPDATE KORVA_MAT.PRODUTO SET SUBSTITUICAO_PIS_COFINS = 1, SEQUENCIAL_GRUPO_ICMS = 2 WHERE SEQUENCIAL_PRODUTO = 3");
    // A line of the note's group, region and category without a remark.
    t.Insert("KORVA_VEN.ITEM_GRUPO_ICMS", {{"ID_ITEM_GRUPO_ICMS", 5}, {"SEQUENCIAL_GRUPO_ICMS", 1}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 3},
                                           {"DESTINO", 3}, {"CODIGO_SITUACAO_TRIBUTARIA", "000"}});
    // Second rows everywhere the note query joins.
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 8}, {"DESCRICAO", "BONIFICACAO"},
                                            {"SERIE_CATEGORIA", "2"}, {"ESPECIE_CATEGORIA", "NB"}});
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 2}, {"CODIGO_EMPRESA", 1}, {"SITUACAO", "F"}, {"PLACA_VEICULO", "ZZZ9Z99"}});
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 51}, {"NOME", "OUTRO MOTORISTA"}});
    t.Insert("KORVA_AGR.PROPRIEDADE_RURAL", {{"ID_PROPRIEDADE_RURAL", 9}, {"CODIGO_CLIENTE", 12}, {"NOME", "FAZENDA ALHEIA"},
                                             {"UF", "EX"}});
    t.Insert("KORVA_MAT.NOTA_SAIDA_DESCONTO", {{"ID_NOTA_SAIDA_DESCONTO", 5}, {"SEQUENCIAL_NOTA_SAIDA", kNotaPessoa},
                                               {"TIPO", "CO"}, {"PERCENTUAL", 1}, {"VALOR", 5}});
    Imprime(Rodada("1,2"));
    const print::PrintDocument& d = Ultimo();
    ASSERT_EQ(d.pages.size(), 2u) << "each note once";
    // The line of each product's group for the customer's region and the order's category, the
    // PIS statement of the product under substitution, the note's own remark; no other line.
    EXPECT_EQ(Em(d, 34, 2, 17), "(1) ICMS DIFERIDO");
    EXPECT_EQ(Em(d, 35, 2, 15), "(2) OUTRO GRUPO");
    EXPECT_EQ(Em(d, 36, 2, 56), "* Pis e Cofins recolhido antecipado conf. Lei 10.147/00");
    EXPECT_EQ(Em(d, 37, 2, 6), "PEDIDO");
    EXPECT_EQ(core::Trim(Linha(d, 38)), "");
    EXPECT_EQ(Em(d, 12, 2, 21), "RUA DAS PALMEIRAS 120");
    EXPECT_NE(print::RenderPlainText(d).find("O PROPRIO - CARLOS MOTORISTA"), std::string::npos);
    EXPECT_EQ(Em(d, 34, 2, 17, 1), "(1) ICMS DIFERIDO");
    EXPECT_EQ(core::Trim(Linha(d, 35, 1)), "") << "nor the other note's";
    for (const char* outra : {"OUTRA REGIAO", "OUTRA CATEGORIA", "FAZENDA ALHEIA", "OUTRO MOTORISTA"})
        EXPECT_EQ(print::RenderPlainText(d).find(outra), std::string::npos) << outra;
    // Sixteen lines: fifteen products and the tax remark fit one form; another note's
    // discount and a remark the note has not are no lines of it.
    NotaDeItens(kNotaCheia, 15);
    Imprime(Rodada("7"));
    EXPECT_EQ(Ultimo().pages.size(), 1u);
    EXPECT_EQ(Em(Ultimo(), 34, 2, 17), "(1) ICMS DIFERIDO");
    // The index of the note's own order's titles: another order's dollar does not touch it.
    QuatroParcelas();
    t.Insert("KORVA_FIN.INDICE", {{"CODIGO_INDICE", 2}, {"DESCRICAO", "DOLAR"}});
    t.Insert("KORVA_FIN.COTACAO_INDICE", {{"CODIGO_INDICE", 2}, {"DATA", "12/03/2024"}, {"VALOR", 4.9731}});
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 2 WHERE SEQUENCIAL_TITULO_RECEBER < 4");
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
    Imprime(Rodada("2"));
    EXPECT_EQ(Em(Ultimo(), 17, 31, 15), "   1.234.567,89");
}

TEST_F(Vastrel, AnEmptySelectionPrintsNothingAndOnlyAListOfNumbersReachesTheQuery) {
    EXPECT_EQ(Imprime(Rodada("", 0, 77)), 77);
    EXPECT_TRUE(impressao.Sink().Documents().empty());
    robot.ExpectMessage("A seleção de notas não é uma lista de números: 1) OR (1=1");
    EXPECT_THROW(Imprime(Rodada("1) OR (1=1")), core::EAbort);
    EXPECT_TRUE(impressao.Sink().Documents().empty());
    EXPECT_EQ(Estado(kNotaCompleta), "G 1 -");
}

}  // namespace
}  // namespace layouts_testes
