// Quarvio's continuous standalone forms: each form's cells on the fixture's invoices (moved to
// company 3, which prints here), the body carried over by body lines, the route of companies 4
// and 5 and the recording once the job printed.
#include "layouts/nota_avulsa/Continuo.h"
#include "layouts/tests/AvulsaFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"

namespace layouts_testes {
namespace {

using Entrada = void (*)(ui::Component*, print::TRDprint*);

// Moves invoices 201 and 202 to company 3 on top of the shared fixture, so the Quarvio entry
// points print them instead of sending them on to another company's form.
class AvulsaContinuo : public FormaAvulsa {
protected:
    // The base set-up has to come first: both statements are UPDATEs, which change nothing when
    // the rows are not there yet.
    void SetUp() override {
        FormaAvulsa::SetUp();
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 3 WHERE SEQUENCIAL_NOTA_SAIDA IN (201, 202)");
        t.Exec("UPDATE KORVA_FIS.EMPRESA SET SIF = '1234' WHERE CODIGO_EMPRESA = 3");
    }
    const print::PrintDocument& Imprime(Entrada e, const std::vector<int>& notas) { return Roda(e, notas); }
};

TEST_F(AvulsaContinuo, TheContinuousFormPrintsItsCellsAndRecordsItsInvoicesOnceTheyPrinted) {
    const print::PrintDocument& d = Imprime(&ImprimeNotaAvulsaQuarvioContinuo, {kAvulsaColvera, kAvulsaEstrangeira});
    // Two invoices make one job: a single document with a page for each, and the printer set-up
    // asked once. The page count is an ASSERT because later checks read page index 1.
    ASSERT_EQ(impressao.Sink().Documents().size(), 1u);
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(impressao.Policy().SetupsAsked().size(), 1u);
    Goldens("avulsa_quarvio_continuo", d);
    // Em takes row, column and length, then a page index counted from 0; without the index it
    // reads the first page, here the colvera invoice.
    EXPECT_EQ(Em(d, 3, 103, 2) + "|" + Em(d, 4, 149, 6) + "|" + Em(d, 85, 149, 6) + "|" + Em(d, 10, 55, 5),
              "XX|004101|004101|5.101");
    EXPECT_EQ(Em(d, 13, 3, 28) + "|" + Em(d, 13, 104, 18) + "|" + Em(d, 15, 3, 21) + "|" + Em(d, 17, 95, 2) + "|" +
                  Em(d, 17, 103, 12),
              "510 - ACOUGUE BOA CARNE LTDA|11.222.333/0001-81|RUA DAS PALMEIRAS 120|SP|110042490114");
    EXPECT_EQ(Em(d, 20, 17, 20), "SEISCENTOS E SETENTA");
    // The instalments under the names the recording gives them.
    EXPECT_EQ(Em(d, 21, 107, 6) + "|" + Em(d, 22, 130, 10) + "|" + Em(d, 23, 149, 10),
              "4101-1|13/05/2024|    223,94");
    // By hand: 12,345 kg x 19,90 = 245,67.
    EXPECT_EQ(Em(d, 28, 2, 8) + "|" + Em(d, 28, 14, 24) + "|" + Em(d, 28, 61, 8) + "|" + Em(d, 28, 71, 1) + "|" +
                  Em(d, 28, 79, 3) + "|" + Em(d, 28, 89, 2) + "|" + Em(d, 28, 100, 10) + "|" + Em(d, 28, 120, 10) +
                  "|" + Em(d, 28, 140, 10) + "|" + Em(d, 28, 153, 4) + "|" + Em(d, 28, 157, 3),
              "    0101|PICANHA BOVINA RESFRIADA| 012,345|A|000|KG|     12,35|   19,9000|    245,67|12,0|0,0");
    // The service's description in four rows of 45; the remarks on the body rows after it.
    EXPECT_EQ(Em(d, 30, 14, 45) + "|" + core::Trim(Em(d, 33, 14, 45)),
              "SERVICO DE DESOSSA, TOALETE E PORCIONAMENTO D|NTO EM CAIXAS DE PAPELAO ONDULADO");
    // The service's description ends on row 33, which puts the remarks on 34 and 35. A change in
    // how descriptions wrap moves these rows and the CIF line on 36 as well.
    EXPECT_EQ(Em(d, 34, 7, 39) + "|" + Em(d, 35, 14, 52), "ENTREGAR PELA MANHÃ PORTARIA 2 - DOCA 4|"
                                                          "BASE DE CALCULO REDUZIDA CONFORME DECRETO 9.999/2024");
    EXPECT_EQ(Em(d, 36, 11, 24) + "|" + Em(d, 36, 78, 14), "VENDA SOB. CLAUSULA CIF.|FRETE R$ 35,00");
    // This sale is CIF, so its freight of 35,00 stands in the body and the freight box at row 59,
    // column 19 stays at 0,00. The foreign invoice on the next page fills that same box with
    // 20,00.
    EXPECT_EQ(Em(d, 57, 145, 6) + "|" + Em(d, 59, 19, 4) + "|" + Em(d, 59, 145, 6), "521,84|0,00|671,84");
    EXPECT_EQ(Em(d, 63, 3, 9) + "|" + Em(d, 63, 99, 1) + "|" + Em(d, 67, 11, 2) + "|" + Em(d, 67, 125, 10) + "|" +
                  Em(d, 67, 149, 10),
              "O PROPRIO|1|18|     22,85|     20,85");
    EXPECT_EQ(Em(d, 71, 3, 45), "MERCADORIA PRODUZIDA POR DRAVO ALIMENTOS S/A ");
    // Additional data break at 70 characters even inside a word. The tax summary shares row 72
    // from column 87, and its figures agree by hand: 521,84 x 12% = 62,62.
    EXPECT_EQ(Em(d, 72, 3, 70) + "|" + core::Trim(Em(d, 73, 3, 70)),
              "PEDIDO 7201 DO CLIENTE - CONFERIR OS LACRES NA ENTREGA. MERCADORIA INS|PECIONADA.");
    // Each summary field ends where the next begins: printed without the blanks that would wipe it.
    EXPECT_EQ(core::TrimRight(Em(d, 72, 87, 62)), "   5101     521,84     ICMS NORMAL           62,62      12,00");
    EXPECT_EQ(Em(d, 76, 88, 10), "A-02013000");
    EXPECT_EQ(Em(d, 85, 40, 37) + "|" + Em(d, 85, 108, 19), "Cliente: 510 - ACOUGUE BOA CARNE LTDA|Valor Total: 671,84");
    EXPECT_EQ(Em(d, 13, 104, 18, 1) + "|" + Em(d, 17, 103, 6, 1) + "|" + Em(d, 59, 19, 5, 1),
              "00.000.000/0000-00|ISENTO|20,00");
    // Both invoices go from G to I, the instalments swap the prefix 201- for the invoice number,
    // and company 3's sequence ends at 4102, the higher number. A run that fails to print leaves
    // that sequence at 300.
    EXPECT_EQ(Estado(kAvulsaColvera) + Estado(kAvulsaEstrangeira), "II");
    EXPECT_EQ(TitulosDe(kAvulsaColvera) + " " + Sequencia(3), "4101-1,4101-2,4101-3 4102");
}

TEST_F(AvulsaContinuo, DornelaAndOlvenaAtTheirOwnPlaces) {
    // Six instalments are more than Dornela prints: it stops at 4101-4, while Olvena goes on to
    // 4101-6.
    TrocaTitulos(kAvulsaColvera, {{"201-1", 100}, {"201-2", 100}, {"201-3", 100}, {"201-4", 100}, {"201-5", 100},
                                  {"201-6", 71.84}});
    struct Caso {
        Entrada entrada;
        const char* nome;
        layouts::TPos numero, numeroBase;
        int ultimoTitulo;  // the row of the last instalment printed
        const char* ultimo;
        // item is the row of the first body line; total and ipi are columns on that row.
        int item, total, ipi;  // ipi 0: none
        int classificacao;
    } casos[] = {
        {&ImprimeNotaAvulsaQuarvioDornela, "avulsa_quarvio_dornela", {1, 147}, {81, 147}, 25, "4101-4", 28, 110, 136, 73},
        {&ImprimeNotaAvulsaQuarvioOlvena, "avulsa_quarvio_olvena", {3, 147}, {83, 147}, 24, "4101-6", 27, 140, 0, 71},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The pass before has recorded this invoice, so its state and instalment names go back to
        // what they were. Otherwise the second form would get an invoice already at I, which is
        // only a reprint. On the first pass both updates leave the data as it is.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 201");
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = REPLACE(NUMERO_TITULO, '4101-', '201-')");
        const print::PrintDocument& d = Imprime(c.entrada, {kAvulsaColvera});
        Goldens(c.nome, d);
        EXPECT_EQ(Em(d, c.numero.linha, c.numero.coluna, 6) + Em(d, c.numeroBase.linha, c.numeroBase.coluna, 6),
                  "004101004101");
        EXPECT_EQ(core::Trim(Em(d, c.ultimoTitulo, 1, 160)).find(c.ultimo) != std::string::npos, true);
        EXPECT_EQ(core::Trim(Em(d, c.ultimoTitulo + 1, 1, 160)).find("4101-"), std::string::npos) << "no more";
        // The amount comes from the full quantity: 12,345 x 19,90 = 245,6655, printed as 245,67,
        // where the rounded 12,35 would give 245,765.
        EXPECT_EQ(Em(d, c.item, c.total, 10), "    245,67");
        if (c.ipi) {
            EXPECT_EQ(Em(d, c.item, c.ipi, 3), "0,0");
        }
        EXPECT_EQ(Em(d, c.classificacao, 3, 10), "A-02013000") << "one pair a row at column 3";
    }
    // Dornela: the nature's description in 20 cpi, no amount in words, no CIF line.
    const print::PrintDocument& d = Imprime(&ImprimeNotaAvulsaQuarvioDornela, {kAvulsaEstrangeira});
    EXPECT_EQ(Em(d, 9, 2, 5) + "|" + core::Trim(Em(d, 20, 17, 40)), "VENDA|");
    // Olvena: its number at 69, 108 and the amount in words from row 19.
    const print::PrintDocument& o = Imprime(&ImprimeNotaAvulsaQuarvioOlvena, {kAvulsaEstrangeira});
    EXPECT_EQ(Em(o, 69, 108, 6) + "|" + Em(o, 19, 17, 10), "004102|OITENTA E ");
}

TEST_F(AvulsaContinuo, ABodyLongerThanAFormGoesOnWithTheAmountCarried) {
    // The capacity follows from the rows: Quarvio fills 28 to 52, 25 lines, with the carry line on
    // 53; Dornela fills 28 to 51 and Olvena 27 to 50, 24 lines. For each form one case fills the
    // body exactly and another goes one line over.
    struct Caso {
        Entrada entrada;
        int itens;
        bool descricaoLonga;  // the last item's description on two rows
        int paginas;
        int linhaCarga;       // the carry line's row on the full form
        int linhaTrazida;     // the amount brought's row on the next
        const char* carregado;
        int codigo;           // the item code's column (right-aligned in 8)
        int totais, total;    // the first totals row, the invoice total's row
    } casos[] = {
        {&ImprimeNotaAvulsaQuarvioContinuo, 25, false, 1, 0, 0, "", 2, 57, 59},
        {&ImprimeNotaAvulsaQuarvioContinuo, 26, false, 2, 53, 28, "250,00", 2, 57, 59},  // on an item row: without it
        {&ImprimeNotaAvulsaQuarvioContinuo, 25, true, 2, 53, 28, "250,00", 2, 57, 59},   // on its description: with it
        {&ImprimeNotaAvulsaQuarvioDornela, 24, false, 1, 0, 0, "", 1, 53, 56},
        {&ImprimeNotaAvulsaQuarvioDornela, 25, false, 2, 52, 28, "240,00", 1, 53, 56},
        {&ImprimeNotaAvulsaQuarvioOlvena, 24, false, 1, 0, 0, "", 2, 52, 54},
        {&ImprimeNotaAvulsaQuarvioOlvena, 25, false, 2, 51, 27, "240,00", 2, 52, 54},
    };
    int seq = 680;
    for (const Caso& c : casos) {
        ++seq;
        SCOPED_TRACE(std::to_string(seq) + ": " + std::to_string(c.itens));
        Avulsa(seq, 3, 3000 + seq, c.itens);
        // Item ids start at seq * 100, so the last of 25 on invoice 683 is 68324. The first 45
        // characters of its description stay on row 52 and the R moves to the next form. Its
        // amount is already counted, so 25 x 10,00 = 250,00 is carried, the same as with 26 plain
        // items, where the 26th has not printed yet.
        if (c.descricaoLonga)
            t.Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = RPAD('P', 45, 'Q') || 'R' "
                   "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = " + std::to_string(seq * 100 + c.itens - 1));
        const print::PrintDocument& d = Imprime(c.entrada, {seq});
        ASSERT_EQ(static_cast<int>(d.pages.size()), c.paginas);
        EXPECT_EQ(Estado(seq), "I");
        // The zeros in a one-page case stand for no carry line and are never read as rows.
        if (c.paginas == 1) continue;
        EXPECT_EQ(Em(d, c.linhaCarga, 10, 28 + 6, 0), std::string("A TRANSPORTAR....           ") + c.carregado);
        EXPECT_EQ(Em(d, c.linhaTrazida, 10, 28 + 6, 1), std::string("DE TRANSPORTE....           ") + c.carregado);
        EXPECT_EQ(Em(d, c.linhaTrazida + 1, c.codigo, 8, 1), c.descricaoLonga ? std::string(8, ' ') : "    0101")
            << (c.descricaoLonga ? "the description's second row" : "the row that did not fit");
        const std::string total = core::FormatFloat("0", 10.0 * c.itens) + ",00";
        // The full form stars its totals and the last one shows the whole invoice: 26 items of
        // 10,00 give 260,00, not just the one item printed there.
        EXPECT_EQ(Em(d, c.totais, 145, 8, 0), "********") << "the totals starred";
        EXPECT_EQ(Em(d, c.total, 145, static_cast<int>(total.size()), 1), total) << "the totals on the last form";
    }
}

TEST_F(AvulsaContinuo, EveryClassificationPrintsFourToARowOrOneARow) {
    // Nine products of nine classifications on one invoice.
    Avulsa(690, 3, 3690, 9);
    // Each k ties one classification, one product and one item together: k = 1 gives L-02010001 on
    // item 69000, k = 9 gives T-02010009 on item 69008. k has to stay a single digit, as a second
    // one would lengthen the eight-digit NCM code.
    for (int k = 1; k <= 9; ++k) {
        t.Insert("KORVA_FIS.CLASSIFICACAO_FISCAL", {{"ID_CLASSIFICACAO_FISCAL", 900 + k}, {"CODIGO_NCM", "0201000" + std::to_string(k)},
                                                    {"CODIGO_CLASSIFICACAO", std::string(1, static_cast<char>('K' + k))}});
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 900 + k}, {"CODIGO_PRODUTO", "90" + std::to_string(k)},
                                       {"DESCRICAO", "CORTE"}, {"ID_CLASSIFICACAO_FISCAL", 900 + k}});
        t.Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET CODIGO_PRODUTO = '90" + std::to_string(k) +
               "' WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = " + std::to_string(69000 + k - 1));
    }
    const print::PrintDocument& c = Imprime(&ImprimeNotaAvulsaQuarvioContinuo, {690});
    // Pairs stand 16 columns apart, so the fourth is at 88 + 3 x 16 = 136, the fifth opens row 77
    // and the ninth opens row 78.
    EXPECT_EQ(Em(c, 76, 88, 10) + "|" + Em(c, 76, 136, 10) + "|" + Em(c, 77, 88, 10) + "|" + Em(c, 78, 88, 10),
              "L-02010001|O-02010004|P-02010005|T-02010009");
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 690");
    const print::PrintDocument& o = Imprime(&ImprimeNotaAvulsaQuarvioOlvena, {690});
    EXPECT_EQ(Em(o, 71, 3, 10) + "|" + Em(o, 79, 3, 10), "L-02010001|T-02010009");
}

TEST_F(AvulsaContinuo, CompaniesFourAndFiveGoWholeToTheirPlantsForms) {
    struct Caso {
        std::vector<int> notas;
        // Position of this form's exit mark; 0 where the invoices leave for another form, whose
        // cells are not checked here.
        int xxLinha, xxColuna;
        bool aborta;
    } casos[] = {{{kAvulsaSenvara}, 0, 0, true}, {{kAvulsaColvera, kAvulsaAutomatica}, 0, 0, true},
                 {{kAvulsaDravo}, 3, 103, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.notas.front());
        // Company 4's form reads the colvera invoice as company 4's again.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 4 WHERE SEQUENCIAL_NOTA_SAIDA = 201");
        // The entry point takes no invoice list, so the selection is handed over before the call.
        Chave0(c.notas);
        const std::size_t antes = impressao.Sink().Documents().size();
        if (c.aborta) EXPECT_THROW(ImprimeNotaAvulsaQuarvioContinuo(&dono, &job), core::EAbort) << "silent after the branch";
        else ImprimeNotaAvulsaQuarvioContinuo(&dono, &job);
        ASSERT_EQ(impressao.Sink().Documents().size(), antes + 1);
        EXPECT_EQ(Estado(c.notas.front()), "I");
        if (c.xxLinha) {
            EXPECT_EQ(Em(job.Documento(), c.xxLinha, c.xxColuna, 2), "XX");
        }
    }
}

TEST_F(AvulsaContinuo, NothingIsRecordedUnlessTheJobPrinted) {
    for (Entrada e : {&ImprimeNotaAvulsaQuarvioContinuo, &ImprimeNotaAvulsaQuarvioDornela, &ImprimeNotaAvulsaQuarvioOlvena}) {
        // With this sink the print throws before anything is recorded, which is why one invoice
        // can serve the three forms in turn without a reset.
        job.SetSink(std::make_shared<Desligada>());
        EXPECT_THROW(Roda(e, {kAvulsaColvera}), core::Exception);
        job.SetSink(nullptr);
        EXPECT_EQ(Estado(kAvulsaColvera) + " " + TitulosDe(kAvulsaColvera) + " " + Sequencia(3), "G 201-1,201-2,201-3 300");
    }
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 3 WHERE SEQUENCIAL_NOTA_SAIDA = 204");
    EXPECT_EQ(Em(Imprime(&ImprimeNotaAvulsaQuarvioContinuo, {kAvulsaImpressa}), 4, 149, 6), "007050");
    // Had the reprint been recorded, the sequence would have moved to 7050; it stays at 300.
    EXPECT_EQ(Estado(kAvulsaImpressa) + " " + TitulosDe(kAvulsaImpressa) + " " + Sequencia(3), "I 7050-1 300");
}

}  // namespace
}  // namespace layouts_testes
