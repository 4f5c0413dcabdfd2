// The belmira group's forms on the fixture's notes, by their cells: the header, a product
// row and the closing blocks; the carry-over at 14 item rows (13 on belmirast) with the
// amounts carried and brought, the starred boxes and the page lines; the port of each
// note's billing type; the routing of company 6 to tessaro's form; the series; and the
// note recorded only once its job printed.
#include "layouts/nota_saida/Belmira.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "database/routines/Builders.h"
#include "layouts/tests/NotasFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/Routines.h"
#include "platform/print/Delivery.h"
#include "platform/print/PrintError.h"
#include "platform/print/TextRenderer.h"

namespace layouts_testes {
namespace {

using layouts::belmira::Forma;

// Holds what the tests below share: a run of the layout that hands back only its own documents, a
// note's recorded state as one string, and a cell read back without its padding. Printing leaves a
// note at SITUACAO 'I', so a test that prints the same note twice puts it back to 'G' in between.
class Belmira : public NotasFixture {
protected:
    // The base set-up comes first, because the updates need its rows. Numbering starts at 4000, so
    // note 1 prints as 004001 and can't be mistaken for its key. The notes that NotaDeItens adds
    // later keep their own small number.
    void SetUp() override {
        NotasFixture::SetUp();
        // This touches only the rows present now, and the same goes for the series below: a
        // company whose parameters are added inside a test keeps the series given there.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 4000 + SEQUENCIAL_NOTA_SAIDA");
        t.Exec("UPDATE KORVA_VEN.PARAMETROS SET SERIE = '2'");
        // The port is the type less one: type 3 gets LPT2, type 4 LPT3 and type 5 LPT4. The port
        // tests rely on this pairing.
        for (int tipo : {3, 4, 5})
            t.Insert("KORVA_VEN.TIPO_FATURAMENTO", {{"ID_TIPO_FATURAMENTO", tipo}, {"DESCRICAO", "TIPO"},
                                                    {"PORTA_IMPRESSORA", "LPT" + std::to_string(tipo - 1)}});
    }
    // The notes' documents of one run, one per note.
    std::vector<print::PrintDocument> Executa(Forma forma, const std::vector<int>& notas, int atual = 0,
                                              bool confirma = true) {
        // The notes of the run are set before the window opens on one of them. With atual left at
        // 0 the window stands on the first of notas, so that list must not be empty.
        Chave0(notas);
        // Counted before the run, because the sink goes on collecting over the whole test. Only
        // what comes after this mark belongs to the run, and it's returned as copies that stay
        // valid while later runs add to the sink.
        const std::size_t antes = impressao.Sink().Documents().size();
        layouts::belmira::Imprime(forma, Janela(atual ? atual : notas.front()), [confirma] { return confirma; });
        const auto& d = impressao.Sink().Documents();
        return {d.begin() + static_cast<std::ptrdiff_t>(antes), d.end()};
    }
    // Gives for instance "G 4001 -" before printing and "I 4001 2" once recorded with series 2.
    // NVL makes a missing series visible as a dash, since Oracle would join a null as nothing.
    std::string Estado(int nota) {
        return Texto("SELECT SITUACAO || ' ' || NOTA_SAIDA || ' ' || NVL(SERIE, '-') FROM KORVA_MAT.NOTA_SAIDA "
                     "WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
    }
    // Only the right side is trimmed, so leading blanks still count and a right-aligned number is
    // checked with its alignment. A blank cell comes back as "". Pages count from zero: pagina 1
    // is the second form.
    static std::string Celula(const print::PrintDocument& d, int linha, int coluna, int n, int pagina = 0) {
        return core::TrimRight(Em(d, linha, coluna, n, pagina));
    }
};

TEST_F(Belmira, TheCompleteNoteOnBothFormsByItsCells) {
    // Both the company's switch and the note's own seal number are set here; the sentence checked
    // under the header is built from that number.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_SELO_FISCAL = 1 WHERE CODIGO_EMPRESA = 1");
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SELO_FISCAL = 'SF-0042' WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    struct Caso {
        Forma forma;
        int linha, coluna;
        std::string texto;
    };
    const std::string selo = "ESTA NF ACOMPANHA SELO FISCAL N. SF-0042";
    // Rows and columns as they stand on each form. The figures hang together: products 581,84 plus
    // 25,50 give the total 607,34, and 12 % of the base 581,84 is 69,8208, printed 69,82. The
    // second item stands one row below the first, on row 21 for belmira and 26 for belmirast.
    const Caso casos[] = {
        {Forma::Belmira, 4, 106, "XX"},
        {Forma::Belmira, 4, 144, "004001"},
        {Forma::Belmira, 9, 49, "5.101"},
        {Forma::Belmira, 12, 2, "10 - AÇOUGUE BOA CARNE LTDA"},
        {Forma::Belmira, 12, 104, "11.222.333/0001-81"},
        {Forma::Belmira, 12, 148, "13/03/2024"},
        {Forma::Belmira, 16, 95, "SP"},
        {Forma::Belmira, 16, 106, "110042490114"},
        {Forma::Belmira, 17, 10, selo},
        // 8,500 kg of alcatra at 32,49 = 276,165 -> 276,17; two pieces.
        {Forma::Belmira, 21, 2, "    202"},
        {Forma::Belmira, 21, 12, "ALCATRA BOVINA EMBALADA A VÁCUO"},
        {Forma::Belmira, 21, 58, "   8,50"},
        {Forma::Belmira, 21, 70, "A"},
        {Forma::Belmira, 21, 75, "000"},
        {Forma::Belmira, 21, 81, "KG"},
        {Forma::Belmira, 21, 87, "    002"},
        {Forma::Belmira, 21, 100, "     32,49"},
        {Forma::Belmira, 21, 120, "    276,17"},
        {Forma::Belmira, 21, 136, "12,0"},
        {Forma::Belmira, 23, 12, "NUMERO DO LACRE..........:  L-778"},
        // The body remark, line by line at column 2, without accents.
        {Forma::Belmira, 24, 2, "ENTREGAR PELA MANHA"},
        {Forma::Belmira, 25, 2, "PORTARIA 2 - DOCA 4"},
        {Forma::Belmira, 26, 2, "NCM: 02013000 / 16010000"},
        {Forma::Belmira, 38, 40, "PEDIDO SUJEITO A CONFERÊNCIA NA ENTREGA."},
        {Forma::Belmira, 39, 12, "581,84"},
        {Forma::Belmira, 39, 80, "0,00"},
        {Forma::Belmira, 39, 138, "581,84"},
        {Forma::Belmira, 41, 12, "25,50"},
        {Forma::Belmira, 41, 138, "607,34"},
        {Forma::Belmira, 44, 2, "O PROPRIO"},
        {Forma::Belmira, 44, 99, "1"},
        {Forma::Belmira, 48, 12, "18"},
        {Forma::Belmira, 48, 20, "CAIXAS"},
        {Forma::Belmira, 48, 50, "QUARVIO"},
        {Forma::Belmira, 48, 116, "27,85"},
        {Forma::Belmira, 48, 142, "24,85"},
        {Forma::Belmira, 49, 30, "Pedido No. - 7001"},
        {Forma::Belmira, 50, 2, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"},
        {Forma::Belmira, 51, 2, "   5101        581,84 ICMS NORMAL                     69,82     12,00"},
        // The guideline price of the picanha (21,50 over 19,90): 12,345 kg x 21,50 =
        // 265,4175 less 245,67 = 19,7475; no tax group, no ICMS.
        {Forma::Belmira, 52, 2, "Pauta Fiscal:   Produto   Base Calculo   ICMS"},
        {Forma::Belmira, 53, 16, "   0101            19,75   0,00"},
        {Forma::Belmira, 57, 2, "A-02013000      B-16010000"},
        {Forma::Belmira, 61, 30, "Cliente: 10 - AÇOUGUE BOA CARNE LTDA"},
        {Forma::Belmira, 61, 95, "Valor Total: 607,34"},
        {Forma::Belmira, 62, 144, "004001"},
        {Forma::Belmirast, 8, 102, "XX"},
        {Forma::Belmirast, 4, 144, "004001"},
        {Forma::Belmirast, 17, 104, "11.222.333/0001-81"},
        {Forma::Belmirast, 19, 148, "13/03/2024"},
        {Forma::Belmirast, 22, 10, selo},
        {Forma::Belmirast, 26, 2, "    202"},
        {Forma::Belmirast, 26, 72, "   8,50"},
        {Forma::Belmirast, 26, 83, "A"},
        {Forma::Belmirast, 26, 99, "    002"},
        {Forma::Belmirast, 26, 119, "     32,49"},
        {Forma::Belmirast, 26, 145, "    276,17"},
        {Forma::Belmirast, 26, 156, "12,0"},
        {Forma::Belmirast, 29, 3, "ENTREGAR PELA MANHA"},
        {Forma::Belmirast, 42, 138, "581,84"},
        {Forma::Belmirast, 44, 138, "607,34"},
        {Forma::Belmirast, 47, 2, "O PROPRIO"},
        {Forma::Belmirast, 51, 12, "18"},
        {Forma::Belmirast, 52, 30, "Pedido No. - 7001"},
        {Forma::Belmirast, 53, 2, "Nat. Op. Base Calculo ICMS"},
        {Forma::Belmirast, 55, 2, "Pauta Fiscal:"},
        {Forma::Belmirast, 60, 2, "A-02013000"},
        {Forma::Belmirast, 63, 63, "Cliente: 10 - AÇOUGUE BOA CARNE LTDA"},
        {Forma::Belmirast, 63, 115, "Total: 607,34"},
        {Forma::Belmirast, 63, 144, "004001"},
    };
    for (Forma forma : {Forma::Belmira, Forma::Belmirast}) {
        // The first pass leaves the note at "I 4001 2". Without this reset the state check at the
        // end of the second pass would hold even if belmirast recorded nothing.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 1");
        const auto d = Executa(forma, {kNotaCompleta});
        ASSERT_EQ(d.size(), 1u);
        ASSERT_EQ(d[0].pages.size(), 1u);
        for (const Caso& c : casos) {
            if (c.forma != forma) continue;
            SCOPED_TRACE("row " + std::to_string(c.linha) + " column " + std::to_string(c.coluna));
            // The cell is read exactly as wide as the expected text, so what follows it on the row
            // isn't compared; a longer text with the same start passes. On a failure the row is
            // shown too.
            EXPECT_EQ(Celula(d[0], c.linha, c.coluna, core::Length(c.texto)), c.texto) << Linha(d[0], c.linha);
        }
        Goldens(forma == Forma::Belmira ? "belmira" : "belmirast", d[0]);
        EXPECT_EQ(Estado(kNotaCompleta), "I 4001 2");
    }
}

TEST_F(Belmira, AFormHoldsFourteenItemRowsAndTheNextGoesOverWithTheAmountCarried) {
    // Each product is 1 kg at 10,00; the load's seal is the last item row.
    const struct {
        // produtos leaves out the seal, so a case has produtos + 1 item rows. folhas is the number
        // of forms really printed, which can be more than the total named in the page line.
        Forma forma;
        int produtos;
        std::size_t folhas;
        int linhaTransportar;  // on the first form; 0: none
        const char* paginaFinal;
    } casos[] = {
        {Forma::Belmira, 13, 1, 0, ""},  // 14 rows
        {Forma::Belmira, 14, 2, 34, "Folha 02 / 02"},
        // 27 rows: still 2 pages by the count, but the 27th fills the second form, which
        // goes on; the third carries the header and the closing blocks.
        {Forma::Belmira, 26, 3, 34, "Folha 02 / 02"},
        {Forma::Belmirast, 12, 1, 0, ""},  // 13 rows
        {Forma::Belmirast, 13, 2, 38, "Folha 02 / 02"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.produtos + 1) + " rows");
        // The same note is filled again for each case, with the number of products as the only
        // change. At 10,00 a product, the amount carried is ten times the item rows printed so
        // far.
        NotaDeItens(kNotaCheia, c.produtos);
        const auto d = Executa(c.forma, {kNotaCheia});
        ASSERT_EQ(d.size(), 1u);
        const print::PrintDocument& p = d[0];
        ASSERT_EQ(p.pages.size(), c.folhas);
        const bool belmira = c.forma == Forma::Belmira;
        // The rows that differ between the forms: the page line, the first item row (where the
        // amount brought stands on a later form) and the products' total. Belmira's items run from
        // row 20 to 33 and belmirast's from 25 to 37, which puts the carry on row 34 or 38.
        const int folha = belmira ? 56 : 52, deTransporte = belmira ? 20 : 25, totais = belmira ? 39 : 42;
        // With nothing carried there is neither a carry row nor a second page to read, so the
        // checks below would look at row 0 and at a page that isn't there.
        if (!c.linhaTransportar) {
            EXPECT_EQ(print::RenderPlainText(p).find("Folha"), std::string::npos) << "no page line on a single form";
            continue;
        }
        // The item rows of a first form. They are all products here, since the seal comes last, so
        // belmira carries 14 x 10,00 = 140,00 and belmirast 130,00. With 14 products on belmira
        // only the seal goes over, and the amount carried already equals the final total.
        const int n = belmira ? 14 : 13;
        const std::string carregado = core::FormatFloat("0", 10.0 * n) + ",00";
        EXPECT_EQ(Celula(p, c.linhaTransportar, 28, 40), "A TRANSPORTAR....    " + carregado);
        // The row just above the carry still holds a product, so the carry has its own row and
        // takes none from the items.
        EXPECT_EQ(Celula(p, c.linhaTransportar - 1, 2, 7), "    101") << "the form's last item row";
        EXPECT_EQ(Celula(p, belmira ? 36 : 39, 12, 60), "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
        // A form that goes on must not show figures that look final. The boxes starred here and
        // below are those where the complete note has its products' total 581,84, its total
        // 607,34, the text O PROPRIO and the figure 24,85.
        EXPECT_EQ(Celula(p, totais, 12, 6), "******");
        EXPECT_EQ(Celula(p, totais + 2, 138, 6), "******");
        EXPECT_EQ(Celula(p, belmira ? 44 : 47, 2, 16), std::string(16, '*'));
        EXPECT_EQ(Celula(p, belmira ? 48 : 51, 142, 7), std::string(7, '*'));
        EXPECT_EQ(Celula(p, folha, 2, 40), "Folha 01 / 02 - Continua...");
        // The next form: the header again, the amount brought, then the rows.
        EXPECT_EQ(Celula(p, 4, 144, 6, 1), "000007");
        EXPECT_EQ(Celula(p, deTransporte, 10, 40, 1), "DE TRANSPORTE .....  " + carregado);
        // The closing figures are looked for on the last form only, whether that is the second or
        // the third.
        const std::size_t ultima = c.folhas - 1;
        // The total is that of the whole note, not of the last form: 26 products give 260,00
        // although the third form has no item row.
        EXPECT_EQ(Celula(p, totais, 138, 6, static_cast<int>(ultima)), core::FormatFloat("0", 10.0 * c.produtos) + ",00");
        // Thirteen columns are just the length of "Folha 02 / 02". In the three-form case the
        // third page repeats number 02, because the total comes from the row count: 27 rows into
        // 14 makes two, while the amount brought takes one row of the second form.
        EXPECT_EQ(Celula(p, belmira ? 56 : 52, 2, 13, static_cast<int>(ultima)), c.paginaFinal);
        if (c.folhas == 3) {
            // The second form's 13 rows after the amount brought fill it: carried again; the
            // third has no row left to bring the amount to, only the closing blocks.
            EXPECT_EQ(Celula(p, 34, 28, 40, 1), "A TRANSPORTAR....    260,00");
            EXPECT_EQ(Celula(p, 56, 2, 40, 1), "Folha 02 / 02 - Continua...");
            EXPECT_EQ(Celula(p, 20, 2, 13, 2), "NCM: 02013000");
        }
    }
    // Two long notes in one run: each counts its pages from one.
    NotaDeItens(kNotaCheia, 14);
    // The second note has the same 14 products and so also needs two forms. If the page count ran
    // on from one note to the next, the second document would not start at 01.
    NotaDeItens(8, 14);
    const auto d = Executa(Forma::Belmira, {8, kNotaCheia});
    ASSERT_EQ(d.size(), 2u);
    for (const auto& doc : d) EXPECT_EQ(Celula(doc, 56, 2, 40), "Folha 01 / 02 - Continua...");
}

TEST_F(Belmira, EachNotePrintsOnThePortOfItsBillingType) {
    // The person's note a shipment "NS" of category 99, the complete note a sale.
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 99}, {"DESCRICAO", "REMESSA"},
                                            {"SERIE_CATEGORIA", "1"}, {"ESPECIE_CATEGORIA", "NF"}});
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ESPECIE = 'NS', SEQUENCIAL_CATEGORIA_PEDIDO = 99 WHERE SEQUENCIAL_NOTA_SAIDA = 2");
    // Each document sent adds one target, so the targets from this mark on pair up with the
    // documents in d.
    const std::size_t antes = impressao.Sink().Targets().size();
    const auto d = Executa(Forma::Belmira, {kNotaCompleta, kNotaPessoa});
    ASSERT_EQ(d.size(), 2u);
    const auto& alvos = impressao.Sink().Targets();
    ASSERT_EQ(alvos.size(), antes + 2);
    // The sale takes type 3 and its LPT2, the shipment type 4 and its LPT3. Belmira writes
    // straight to the port, without the spooler.
    EXPECT_EQ(alvos[antes].port, "LPT2");
    EXPECT_FALSE(alvos[antes].useSpooler);
    EXPECT_EQ(alvos[antes + 1].port, "LPT3");
    // The same cell holds QUARVIO for the complete note, which is a sale.
    EXPECT_EQ(Celula(d[1], 48, 50, 10), "") << "no brand on a shipment";
    // A billing type without a port: the warning before its job opens; the notes before it
    // stay printed and recorded, the rest are not printed.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G', SERIE = NULL");
    // Type 4 belongs to the shipment, the second of the three notes. The sale before it still
    // finds its port, and the third note shows that the run stops instead of skipping to the next.
    t.Exec("DELETE FROM KORVA_VEN.TIPO_FATURAMENTO WHERE ID_TIPO_FATURAMENTO = 4");
    Chave0({kNotaCompleta, kNotaPessoa, kNotaSuframa});
    robot.ExpectMessage(ui::mtWarning, "Não há cadastro de porta para impressão para o tipo de faturamento.");
    const std::size_t documentos = impressao.Sink().Documents().size();
    EXPECT_THROW(layouts::belmira::Imprime(Forma::Belmira, Janela(kNotaCompleta)), core::EAbort);
    // Only the first note's document was added. The job must also be closed after the abort, or
    // the next run would meet one still open.
    EXPECT_EQ(impressao.Sink().Documents().size(), documentos + 1);
    EXPECT_FALSE(job.Aberto());
    EXPECT_EQ(Estado(kNotaCompleta) + "," + Estado(kNotaPessoa) + "," + Estado(kNotaSuframa),
              "I 4001 2,G 4002 -,G 4005 -");
    // Belmirast asks the set-up after each Abrir and prints through the print manager.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
    Executa(Forma::Belmirast, {kNotaCompleta});
    EXPECT_EQ(impressao.Sink().Targets().back().port, "LPT2");
    EXPECT_TRUE(impressao.Sink().Targets().back().useSpooler);
}

TEST_F(Belmira, ABelmirastShipmentOfCategory99AnnouncesTheCompanysNewRegistration) {
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 99}, {"DESCRICAO", "REMESSA"},
                                            {"SERIE_CATEGORIA", "1"}, {"ESPECIE_CATEGORIA", "NF"}});
    // Each part of the address gets a value of its own, so the lines below show which field goes
    // where, down to the joined "CENTRO - DOURADOS/MS - CEP: 79800-000".
    t.Exec("UPDATE KORVA_FIS.EMPRESA SET INSCRICAO_ESTADUAL = '283000111', ENDERECO = 'AV. BELMIRA', NUMERO = '900', "
           "BAIRRO = 'CENTRO', CIDADE = 'DOURADOS', UF = 'MS', CEP = '79800-000' WHERE CODIGO_EMPRESA = 1");
    // The announcement needs both the kind 'NS' and category 99; the note is otherwise the
    // complete one, whose guideline prices would stand on row 55.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ESPECIE = 'NS', SEQUENCIAL_CATEGORIA_PEDIDO = 99 WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    const auto d = Executa(Forma::Belmirast, {kNotaCompleta});
    ASSERT_EQ(d.size(), 1u);
    // After the summary's one line: the three lines, and no guideline prices.
    EXPECT_EQ(Celula(d[0], 54, 2, 7), "   5101");
    EXPECT_EQ(Celula(d[0], 55, 2, 40), "NOVA INSCRICAO ESTADUAL: 283000111");
    EXPECT_EQ(Celula(d[0], 56, 2, 40), "NOVO ENDERECO: AV. BELMIRA, 900");
    EXPECT_EQ(Celula(d[0], 57, 2, 50), "CENTRO - DOURADOS/MS - CEP: 79800-000");
    // The whole text is searched, not only row 55, so the guideline block can't merely have moved
    // further down.
    EXPECT_EQ(print::RenderPlainText(d[0]).find("Pauta Fiscal"), std::string::npos);
    // Belmira's form has no such lines: its guideline prices as ever.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    const auto b = Executa(Forma::Belmira, {kNotaCompleta});
    EXPECT_NE(print::RenderPlainText(b[0]).find("Pauta Fiscal"), std::string::npos);
}

TEST_F(Belmira, TheRemarksAndTheGuidelinePricesByTheirTaxGroup) {
    Devolucoes();  // the products' ICMS group: 12 % for the customers of the notes' region
    // Belmira prints the note's remarks from row 34 only when the products are not the ICMS base.
    auto d = Executa(Forma::Belmira, {kNotaCompleta});
    EXPECT_EQ(Celula(d[0], 34, 2, 10), "") << "products 581,84 = base 581,84";
    // A total of 600 no longer equals the base of 581,84, and that difference alone brings out the
    // remarks. The state goes back to 'G' for the second run.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G', TOTAL_PRODUTOS = 600 WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    // The group's line reduces the base by 10 %: the picanha's 12,345 kg x 21,50 = 265,4175
    // less its 245,67 is 19,7475, less 10 % 17,77275 -> 17,77, whose 12 % is 2,13.
    t.Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET REDUCAO = 10 WHERE ID_ITEM_GRUPO_ICMS = 1");
    d = Executa(Forma::Belmira, {kNotaCompleta});
    // The remark is printed without accents here, while the same sentence on row 38 of the
    // complete note keeps them.
    EXPECT_EQ(Celula(d[0], 34, 2, 40), "PEDIDO SUJEITO A CONFERENCIA NA ENTREGA.");
    EXPECT_EQ(Celula(d[0], 36, 2, 10), std::string(10, 'Y'));
    EXPECT_EQ(Celula(d[0], 53, 16, 31), "   0101            17,77   2,13");
    // Tessaro's remarks are the items' tax-group remarks: one of the special regime only for a
    // customer under it.
    testing_db::Empresa(t, 6, "FRIG", {{"RAZAO_SOCIAL", "TESSARO ALIMENTOS"}, {"CODIGO_PAIS", 1058}});
    t.Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = 'ICMS CONFORME DECRETO 49.113', "
           "REGIME_RICMS_DECRETO_49113 = 1 WHERE ID_ITEM_GRUPO_ICMS = 1");
    // Regime 0 must leave the cell blank and regime 1 show the remark. std::pair deduces const
    // char* for both literals; as char arrays of different lengths they would give two types, and
    // the list would not compile.
    for (const auto& [regime, texto] : {std::pair{0, ""}, std::pair{1, "ICMS CONFORME DECRETO 49.113"}}) {
        t.Exec("UPDATE KORVA_VEN.CLIENTE SET REGIME_RICMS_DECRETO_49113 = " + std::to_string(regime) +
               " WHERE CODIGO_CLIENTE = 10");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 1");
        d = Executa(Forma::Tessaro, {kNotaCompleta});
        EXPECT_EQ(Celula(d[0], 36, 3, 40), texto) << regime;
    }
}

TEST_F(Belmira, ThePortsJobGoesToTheDeviceTheStationMapsItToAndAnUnmappedOneIsRefused) {
    // The station maps LPT2 (sales) to a device; LPT3 (shipments) to none.
    const std::filesystem::path pasta = std::filesystem::path(::testing::TempDir()) / "belmira_portas";
    std::filesystem::create_directories(pasta);
    const std::string lp = (pasta / "lp1").string();
    // Creates the file empty, so whatever is read from it later was written by the print job.
    std::ofstream(lp).close();
    print::PrintSettings ajustes;
    ajustes.ports["LPT2"] = lp;
    // From here the jobs go to the mapped file instead of the sink that keeps documents, which is
    // why the result of Executa is not used and the file is read back.
    job.SetSink(std::make_shared<print::SettingsSink>(ajustes));
    Executa(Forma::Belmira, {kNotaCompleta});
    // Read as binary, so that no line end is translated and the form's bytes come back as written.
    std::ifstream entrada(lp, std::ios::binary);
    std::stringstream bytes;
    bytes << entrada.rdbuf();
    EXPECT_NE(bytes.str().find("004001"), std::string::npos) << "the form's bytes on the mapped device";
    EXPECT_EQ(Estado(kNotaCompleta), "I 4001 2");
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 99}, {"DESCRICAO", "REMESSA"}});
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ESPECIE = 'NS', SEQUENCIAL_CATEGORIA_PEDIDO = 99 WHERE SEQUENCIAL_NOTA_SAIDA = 2");
    Chave0({kNotaPessoa});
    // Type 4 has its port LPT3 in the database, so there is no warning and no EAbort as for a
    // missing port. The refusal comes from the station's settings, as a PrintError.
    EXPECT_THROW(layouts::belmira::Imprime(Forma::Belmira, Janela(kNotaPessoa)), print::PrintError);
    EXPECT_EQ(Estado(kNotaPessoa), "G 4002 -") << "refused by the station, not recorded";
    // The sink is taken off before its file is deleted. The checks above are EXPECTs, which don't
    // leave the test when they fail, so this clean-up is still reached.
    job.SetSink(nullptr);
    std::filesystem::remove_all(pasta);
}

TEST_F(Belmira, ACompanyWithoutSeriesIsRefusedAfterTheNoteIsLaidOutAndTheNextRunWorks) {
    // Only company 1 loses its series, and the expected warning names that company.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET SERIE = NULL WHERE CODIGO_EMPRESA = 1");
    Chave0({kNotaCompleta});
    robot.ExpectMessage(ui::mtWarning, "É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba "
                                       "Faturamento, para a empresa 1.");
    const std::size_t antes = impressao.Sink().Documents().size();
    EXPECT_THROW(layouts::belmira::Imprime(Forma::Belmira, Janela(kNotaCompleta)), core::EAbort);
    EXPECT_EQ(impressao.Sink().Documents().size(), antes) << "the refused note's job is dropped";
    EXPECT_FALSE(job.Aberto());
    // The refused note keeps state and series untouched, so the run below needs no reset to 'G'.
    EXPECT_EQ(Estado(kNotaCompleta), "G 4001 -");
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET SERIE = '3' WHERE CODIGO_EMPRESA = 1");
    EXPECT_EQ(Executa(Forma::Belmira, {kNotaCompleta}).size(), 1u);
    // Series 3 instead of the 2 from the set-up shows that the parameter is read again for the new
    // run.
    EXPECT_EQ(Estado(kNotaCompleta), "I 4001 3");
}

TEST_F(Belmira, ANoteIsRecordedOnlyOnceItsJobPrinted) {
    // desligada stands for a printer that refuses the job, preview for a job only shown. estados
    // holds both notes after the run, and impressao the print date of order 1, with a dash for
    // none.
    const struct {
        const char* nome;
        bool desligada, preview;
        const char* estados;
        const char* impressao;
    } casos[] = {
        {"entregue", false, false, "I 4001 2,I 4002 2", "13/03/2024"},
        {"recusada pela impressora", true, false, "G 4001 -,G 4002 -", "-"},
        {"mostrada", false, true, "G 4001 -,G 4002 -", "-"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // State, series and the order's print date are all cleared, or the values recorded by the
        // first case would still be there in the two that must record nothing.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G', SERIE = NULL");
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = NULL");
        Chave0({kNotaCompleta, kNotaPessoa});
        job.SetSink(c.desligada ? std::make_shared<Desligada>() : nullptr);
        job.OpcoesPreview().SetPreview(c.preview);
        // A refusal reaches the caller as an exception, and the second note stays at 'G' as well.
        // Otherwise the result is 4002, the number of the last note, even when the notes were only
        // shown and nothing was recorded.
        if (c.desligada) EXPECT_THROW(layouts::belmira::Imprime(Forma::Belmira, Janela(kNotaCompleta)), core::Exception);
        else EXPECT_EQ(layouts::belmira::Imprime(Forma::Belmira, Janela(kNotaCompleta)), 4002);
        EXPECT_EQ(Estado(kNotaCompleta) + "," + Estado(kNotaPessoa), c.estados);
        EXPECT_EQ(Texto("SELECT NVL(TO_CHAR(DATA_IMPRESSAO_NOTA, 'DD/MM/YYYY'), '-') FROM KORVA_VEN.PEDIDO "
                        "WHERE SEQUENCIAL_PEDIDO = 1"),
                  c.impressao);
    }
    // The last case leaves the preview on; it is switched off again here, and the sink taken off.
    job.SetSink(nullptr);
    job.OpcoesPreview().SetPreview(false);
}

TEST_F(Belmira, ARunWhoseCurrentNoteIsOfCompanySixPrintsWhollyOnTessarosForm) {
    testing_db::Empresa(t, 6, "FRIG", {{"RAZAO_SOCIAL", "TESSARO ALIMENTOS"}, {"CODIGO_PAIS", 1058}});
    // Added after the set-up gave every series the value 2, so company 6 keeps its own 6. The
    // check of the recorded states depends on the two being different.
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 6}, {"SERIE", "6"}});
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 6 WHERE SEQUENCIAL_NOTA_SAIDA = 2");
    // The cursor on company 6's note: both notes on tessaro's form, after the print dialog.
    Chave0({kNotaCompleta, kNotaPessoa});
    const std::size_t antes = impressao.Sink().Documents().size();
    // The EAbort is expected although both notes print: after handing the run to tessaro's form,
    // belmira's own run ends there.
    EXPECT_THROW(layouts::belmira::Imprime(Forma::Belmira, Janela(kNotaPessoa), [] { return true; }), core::EAbort);
    const auto& docs = impressao.Sink().Documents();
    ASSERT_EQ(docs.size(), antes + 2);
    // The first document is the complete note, which is still of company 1, so its layout shows
    // that the note under the cursor decides for the whole run. d refers into the sink's list and
    // is read only before the next run.
    const print::PrintDocument& d = docs[antes];
    EXPECT_EQ(Celula(d, 4, 108, 2), "XX");
    EXPECT_EQ(Celula(d, 12, 5, 30), "10 - AÇOUGUE BOA CARNE LTDA");
    EXPECT_EQ(Celula(d, 20, 6, 7), "    101");
    EXPECT_EQ(Celula(d, 20, 22, 24), "PICANHA BOVINA RESFRIADA");
    EXPECT_EQ(Celula(d, 20, 135, 2), "12");
    EXPECT_EQ(Celula(d, 20, 142, 2), "0");
    EXPECT_EQ(Celula(d, 50, 30, 20), "Pedido No. - 7001");
    EXPECT_EQ(Celula(d, 51, 3, 26), "Nat. Op. Base Calculo ICMS");
    // Three instalments: the first date's title is the first, so only its date.
    EXPECT_EQ(Celula(d, 56, 5, 60), "Data Vencimento: 12/04/2024");
    EXPECT_EQ(Celula(d, 57, 3, 10), "A-02013000");
    EXPECT_EQ(Celula(d, 61, 31, 40), "Cliente: 10 - AÇOUGUE BOA CARNE LTDA");
    EXPECT_EQ(Celula(d, 62, 142, 6), "004001");
    // The form is shared but the series is not: each note is recorded with that of its own
    // company, 2 and 6.
    EXPECT_EQ(Estado(kNotaCompleta) + "," + Estado(kNotaPessoa), "I 4001 2,I 4002 6");
    EXPECT_TRUE(impressao.Sink().Targets().back().useSpooler);
    Goldens("belmira_tessaro", d);
    // The dialog cancelled: nothing printed, nothing recorded.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
    EXPECT_THROW(layouts::belmira::Imprime(Forma::Belmira, Janela(kNotaPessoa), [] { return false; }), core::EAbort);
    EXPECT_EQ(impressao.Sink().Documents().size(), antes + 2);
    // Series 2 remains from the run before, since only the state was reset; the 'G' is what shows
    // that the cancelled run recorded nothing.
    EXPECT_EQ(Estado(kNotaCompleta), "G 4001 2");
    // The cursor on another company's note: belmira prints them all itself.
    EXPECT_EQ(Executa(Forma::Belmira, {kNotaCompleta, kNotaPessoa}, kNotaCompleta).size(), 2u);
    EXPECT_EQ(Celula(impressao.Sink().Documents().back(), 4, 106, 2), "XX");
}

TEST_F(Belmira, ACustomerAbroadGetsTheExportBlockInsteadOfTheSummary) {
    auto& registro = db::RoutineRegistry::Default();
    // The registered routine is kept so that it can be put back; the assertion comes before the
    // replacement because padrao is dereferenced later.
    const auto padrao = registro.Find("KORVA_PCP.NUMERO_CONTRATO");
    ASSERT_TRUE(padrao);
    // Replaces the routine with a query that gives a fixed contract number whatever the note, so
    // the cell can be checked exactly.
    registro.Register(database::builders::QueryFunction("KORVA_PCP.NUMERO_CONTRATO", db::FieldType::String,
                                                        {{"P_SEQUENCIAL_NOTA_SAIDA", db::FieldType::Float}},
                                                        "SELECT 'CT-2024/17' FROM DUAL"));
    // The order's containers ship under an invoice of a sales order in dollars.
    t.Insert("KORVA_FIN.INDICE", {{"CODIGO_INDICE", 2}, {"DESCRICAO", "DOLAR"}});
    // The currency is reached step by step: the container of order 3 names invoice 1, that names
    // sales order 1, and that names index 2, DOLAR. The rate stands on the container, and 5.1234
    // prints as 5,123.
    t.Insert("KORVA_VEN.ORDEM_VENDA", {{"ID_ORDEM_VENDA", 1}, {"CODIGO_INDICE", 2}});
    t.Insert("KORVA_VEN.INVOICE", {{"ID_INVOICE", 1}, {"ID_ORDEM_VENDA", 1}});
    t.Insert("KORVA_VEN.CONTAINER", {{"ID_CONTAINER", 1}, {"SEQUENCIAL_PEDIDO", 3}, {"ID_INVOICE", 1},
                                     {"VALOR_TAXA_CAMBIO", 5.1234}});
    t.Insert("KORVA_VEN.CONTAINER_PRODUTO", {{"ID_CONTAINER_PRODUTO", 1}, {"ID_CONTAINER", 1}, {"SEQUENCIAL_PRODUTO", 1}});
    // Has accents, a line break and far more text than the block can hold, so that cleaning,
    // joining and cutting all show in one remark.
    const std::string observacao = "EMBARQUE NO PORTO DE PARANAGUÁ, CONTÊINER REFRIGERADO" + std::string(1, '\r') +
                                   "\nDESTINO " + std::string(600, 'Z');
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET OBSERVACAO_NOTA = '" + observacao + "' WHERE SEQUENCIAL_PEDIDO = 3");
    // The text as printed: accents gone and the line break dropped without a blank, hence
    // REFRIGERADODESTINO. It is plain ASCII, so substr counts the same as printed columns. At 661
    // characters it exceeds both belmira's 3 x 73 = 219 and belmirast's 7 x 73 = 511.
    const std::string junto = "EMBARQUE NO PORTO DE PARANAGUA, CONTEINER REFRIGERADODESTINO " + std::string(600, 'Z');
    const auto b = Executa(Forma::Belmira, {kNotaColvera});
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 3");
    const auto st = Executa(Forma::Belmirast, {kNotaColvera});
    // Put back before the first assertion on the results, since a failed ASSERT leaves the test at
    // once and later tests would then find the fixed contract number.
    registro.Register(*padrao);
    ASSERT_EQ(b.size(), 1u);
    const print::PrintDocument& d = b[0];
    EXPECT_EQ(Celula(d, 12, 104, 18), "00.000.000/0000-00");
    EXPECT_EQ(Celula(d, 16, 106, 6), "ISENTO");
    EXPECT_EQ(Celula(d, 49, 60, 10), "CT-2024/17");
    // The pieces are cut every 73 characters without regard to words: the first takes the 61
    // characters up to the Zs and 12 of the Zs.
    EXPECT_EQ(Celula(d, 50, 2, 73), junto.substr(0, 73));
    EXPECT_EQ(Celula(d, 51, 2, 73), junto.substr(73, 73));
    EXPECT_EQ(Celula(d, 52, 2, 73), junto.substr(146, 73));
    // The exchange rate in three decimals after its text.
    EXPECT_EQ(Celula(d, 53, 2, 30), "COTACAO DOLAR R$5,123");
    EXPECT_EQ(Celula(d, 54, 2, 30), "") << "three pieces only";
    EXPECT_EQ(print::RenderPlainText(d).find("Nat. Op."), std::string::npos);
    EXPECT_EQ(print::RenderPlainText(d).find("Pauta Fiscal"), std::string::npos);
    EXPECT_EQ(Celula(d, 59, 2, 10), "A-02013000") << "the classifications after row 58";
    // Belmirast: seven pieces from row 53, the rate over the third.
    ASSERT_EQ(st.size(), 1u);
    EXPECT_EQ(Celula(st[0], 52, 60, 10), "CT-2024/17");
    EXPECT_EQ(Celula(st[0], 53, 2, 73), junto.substr(0, 73));
    // The rate is 21 characters long and covers the start of the third piece. The seventh piece
    // begins at 6 x 73 = 438 and stands on row 59, so the classifications start on row 60.
    EXPECT_EQ(Celula(st[0], 55, 2, 21), "COTACAO DOLAR R$5,123");
    EXPECT_EQ(Celula(st[0], 59, 2, 73), junto.substr(438, 73));
    EXPECT_EQ(Celula(st[0], 60, 2, 10), "A-02013000");
}

TEST_F(Belmira, TessaroPassesOverASealRowWithoutANumber) {
    testing_db::Empresa(t, 6, "FRIG", {{"RAZAO_SOCIAL", "TESSARO ALIMENTOS"}, {"CODIGO_PAIS", 1058}});
    // A lone dot is treated as no number, so the seal row exists in the data but has nothing to
    // print.
    t.Exec("UPDATE KORVA_VEN.ROMANEIO SET NUMERO_LACRE = '.' WHERE SEQUENCIAL_ROMANEIO = 1");
    // 15 products and the empty seal: 15 rows counted, one form.
    NotaDeItens(kNotaCheia, 15);
    auto d = Executa(Forma::Tessaro, {kNotaCheia});
    ASSERT_EQ(d[0].pages.size(), 1u);
    // The 15 products fill rows 20 to 34. The remark follows directly on row 35, where a printed
    // seal would have stood.
    EXPECT_EQ(Celula(d[0], 35, 2, 13), "NCM: 02013000") << "the seal row is not printed";
    NotaDeItens(kNotaCheia, 16);
    d = Executa(Forma::Tessaro, {kNotaCheia});
    ASSERT_EQ(d[0].pages.size(), 2u);
    // With 16 products the first form carries 15 x 10,00 = 150,00, on the same row 35 that held
    // the remark before.
    EXPECT_EQ(Celula(d[0], 35, 28, 40), "A TRANSPORTAR....    150,00");
    EXPECT_EQ(Celula(d[0], 56, 3, 40), "Folha 01 / 02 - Continua...");
    // The last form has its page line at column 45, not 3. Twenty columns are read for a text of
    // 13, so a "- Continua..." after it would show up here.
    EXPECT_EQ(Celula(d[0], 56, 45, 20, 1), "Folha 02 / 02");
}

}  // namespace
}  // namespace layouts_testes
