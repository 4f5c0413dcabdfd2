// Meroka's form on the fixture's notes: its cells and golden on the list's geometry, the print
// dialog, the numbering (a reprint renumbered; recorded only once the job printed), the item
// columns with and without the IPI, the discount and remark rows by the item count, the tax
// summary's shapes and the closing lines of the soap line and company 6.
#include "layouts/nota_saida/Meroka.h"
#include "layouts/tests/NotasFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/Routines.h"
#include "platform/print/TextRenderer.h"

namespace layouts_testes {
namespace {

using layouts::meroka::TRodada;

// Prints notes on Meroka's form and reads the result back, the cells from the document the test
// sink received and the numbering from the database. A test first sets parameters and notes by
// SQL, then calls the fixture's Imprime, which selects the notes through key 0 and starts the run,
// and last compares cells by row and column. Estado and Ultimo give the two views of the outcome,
// the stored record and the paper. Tests that print in a loop put the notes back to G between
// runs.
class Meroka : public NotasFixture {
protected:
    // Returns what the run returns: the last number drawn from the sequence (1236 for two notes
    // after 1234), the next number to type under form control (502 after 500 and 501), or inicial
    // as it came when the dialog is declined. With atual at 0 the list stands on the first of
    // notas, so notas must not be empty.
    std::int64_t Imprime(const std::vector<int>& notas, double controla = 0, std::int64_t inicial = 0,
                         bool confirma = true, int atual = 0) {
        Chave0(notas);
        return layouts::meroka::Imprime(
            TRodada{Janela(atual ? atual : notas.front(), controla, inicial), [confirma] { return confirma; }});
    }
    std::string Estado(int nota) {
        // Situation, number, series and kind in one text, so one comparison covers the whole
        // record. NVL shows a missing series or kind as a dash: "G 1 - -" before printing, "I 1235
        // 1 NF" after.
        return Texto("SELECT SITUACAO || ' ' || NOTA_SAIDA || ' ' || NVL(SERIE, '-') || ' ' || NVL(ESPECIE, '-') "
                     "FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
    }
    // The last document delivered. After a run that was refused or declined this would still be
    // the one from an earlier run, so such runs are checked by the count instead.
    const print::PrintDocument& Ultimo() { return impressao.Sink().Documents().back(); }
};

TEST_F(Meroka, TheNotesOfKeyZeroInOneJobOnTheFormsCells) {
    // Both settings feed cells checked below: the mark XX at 8,105 and the seal line on row 24,
    // which takes its number from the note's own SELO_FISCAL.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_SELO_FISCAL = 1, IMPRIME_TIPO_NOTA = 1 WHERE CODIGO_EMPRESA = 1");
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SELO_FISCAL = 'SF-0042' WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    EXPECT_EQ(Imprime({1, 2}), 1236);
    ASSERT_EQ(impressao.Sink().Documents().size(), 1u);
    const print::PrintDocument& d = Ultimo();
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(d.pages[0].lines, 72);
    EXPECT_EQ(d.pages[0].columns, 170);
    Goldens("meroka", d);
    // Recorded with the category's series and kind, titles renumbered.
    EXPECT_EQ(Estado(1) + "," + Estado(2), "I 1235 1 NF,I 1236 1 NF");
    // The title's number is built from the new note number and the instalment, so it has to move
    // from the old number together with the note.
    EXPECT_EQ(Texto("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1"), "1235-1");
    // The amounts hang together: the items 245,67 + 276,17 + 60,00 make 581,84, 12 % of that is
    // 69,82, and with the freight of 25,50 the note comes to 607,34.
    struct Celula {
        int linha, coluna;
        std::string texto;
    } celulas[] = {
        {8, 105, "XX"},
        {14, 48, "5101"},
        {17, 5, "10 - AÇOUGUE BOA CARNE LTDA"},
        {17, 115, "11.222.333/0001-81"},
        {17, 150, "13/03/2024"},
        {19, 85, "CENTRO"},
        {19, 128, "79000-000"},
        {21, 98, "SP"},
        {21, 120, "110042490114"},
        {24, 9, "ESTA NF ACOMPANHA SELO FISCAL N. SF-0042"},
        {26, 65, "NCM"},
        // Weighed at the price less the item's discount (none here): 12,345 x 19,90 = 245,67;
        // by the unit: 4 x 15,00.
        {28, 5, "    101"},
        {28, 15, "PICANHA BOVINA RESFRIADA"},
        {28, 60, "02013000"},
        {28, 77, "      12,345"},
        {28, 92, "000"},
        {28, 97, "KG"},
        {28, 105, "    003"},
        {28, 121, "     19,90"},
        {28, 147, "    245,67"},
        {28, 159, "12,00"},
        {30, 147, "     60,00"},
        // Three products: remarks from row 39, the body remark in pieces of 150.
        {39, 9, "ENTREGAR PELA MANHÃ PORTARIA 2 - DOCA 4"},
        {40, 9, "PEDIDO SUJEITO A CONFERÊNCIA NA ENTREGA. XXX"},
        {45, 26, "581,84"},
        {45, 60, "69,82"},
        {45, 85, "0,00"},
        {45, 120, "0,00"},
        {45, 148, "581,84"},
        {47, 26, "0,00"},
        {47, 148, "607,34"},
        {50, 9, "O PROPRIO"},
        {50, 94, "1"},
        {54, 20, "18"},
        {54, 34, "CAIXAS"},
        {54, 130, "27,845"},
        {54, 152, "40,845"},
    };
    for (const Celula& c : celulas) {
        SCOPED_TRACE(std::to_string(c.linha) + "," + std::to_string(c.coluna));
        // Reads as many characters as the expected text has, so whatever follows it on the row is
        // not looked at. The leading blanks in texts such as "    101" check that the value is
        // aligned to the right.
        EXPECT_EQ(Em(d, c.linha, c.coluna, core::Length(c.texto)), c.texto);
    }
    const std::string texto = print::RenderPlainText(d);
    EXPECT_NE(texto.find("FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO."), std::string::npos);
    EXPECT_EQ(texto.find("BASE ICMS(R$"), std::string::npos) << "only company 6";
    // The last argument is the page, counted from 0: this is the second note, made out to a
    // person, with a CPF in the CNPJ's place and ISENTO as the registration.
    EXPECT_EQ(Em(d, 17, 115, 14, 1), "123.456.789-09");
    EXPECT_EQ(Em(d, 21, 120, 6, 1), "ISENTO");
}

TEST_F(Meroka, EveryNoteIsNumberedAReprintTooAndRecordedOnlyOnceTheJobPrinted) {
    // Note 2 goes in as already printed under 900, so the run mixes a first print and a reprint.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = '1', ESPECIE = 'NF', NOTA_SAIDA = 900 "
           "WHERE SEQUENCIAL_NOTA_SAIDA = 2");
    auto desligada = std::make_shared<Desligada>();
    job.SetSink(desligada);
    EXPECT_THROW(Imprime({1, 2}), core::Exception);
    // Without a sink of its own the job delivers to the fixture's again, so the run below can
    // succeed.
    job.SetSink(nullptr);
    // Nothing of the failed run is kept: note 1 has its old number, note 2 its 900, and the
    // sequence is back at 1234. The next run therefore starts at 1235 again.
    EXPECT_EQ(Estado(1) + "," + Estado(2), "G 1 - -,I 900 1 NF");
    EXPECT_EQ(Texto("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1"), "1234");
    EXPECT_EQ(Imprime({1, 2}), 1236);
    EXPECT_EQ(Estado(1) + "," + Estado(2), "I 1235 1 NF,I 1236 1 NF");
    // Under form control the typed number, one up a note; the dialog declined does nothing.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
    EXPECT_EQ(Imprime({1, 2}, 1, 500), 502);
    EXPECT_EQ(Estado(1) + "," + Estado(2), "I 500 1 NF,I 501 1 NF");
    const std::size_t antes = impressao.Sink().Documents().size();
    EXPECT_EQ(Imprime({1}, 0, 77, false), 77);
    EXPECT_EQ(impressao.Sink().Documents().size(), antes);
}

TEST_F(Meroka, TheDiscountAndRemarksStartByTheItemCount) {
    struct Caso {
        // Number of items, first row of the discount block and first row of the remarks. The rows
        // do not rise steadily, 35, 38, 36, 36 and 37, hence a case for each count. With 11 and 12
        // items the remarks share row 39 with the total, 36 + 3, at columns 9 and 121.
        int itens, desconto, observacoes;
        const char* valor;  // 5 % of ten reais an item
    } casos[] = {{9, 35, 39, "4,50"}, {10, 38, 42, "5,00"}, {11, 36, 39, "5,50"}, {12, 36, 39, "6,00"}, {13, 37, 41, "6,50"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        NotaDeItens(kNotaCheia, c.itens);
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = 5 WHERE SEQUENCIAL_PEDIDO = 7");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'CONFERIR NA ENTREGA' WHERE SEQUENCIAL_NOTA_SAIDA = 7");
        Imprime({7});
        const print::PrintDocument& d = Ultimo();
        // Each item is worth ten reais: 13 items give 130,00 and a discount of 6,50. The text is
        // built without a thousands separator, which holds up to 99 items.
        const std::string total = std::to_string(10 * c.itens) + ",00";
        EXPECT_EQ(Em(d, c.desconto, 121, 19), "SUBTOTAL.........: ");
        EXPECT_EQ(core::Trim(Em(d, c.desconto, 147, 10)), total);
        // 5 % of the products.
        EXPECT_EQ(Em(d, c.desconto + 1, 121, 16), "DESCONTO (5,00%)");
        EXPECT_EQ(core::Trim(Em(d, c.desconto + 1, 147, 10)), c.valor);
        EXPECT_EQ(Em(d, c.desconto + 3, 121, 19), "VALOR TOTAL......: ");
        EXPECT_EQ(Em(d, c.observacoes, 9, 19), "CONFERIR NA ENTREGA");
        // Back to G, so the next count starts from a note that has not been printed.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
    }
}

TEST_F(Meroka, TheIpiColumnsMoveTheItemAndTotalsColumns) {
    // With the IPI printed, its rate and value take columns 148 and 154 and the others move left:
    // the quantity from 77 to 70, the amount from 147 to 127, the ICMS rate from 159 to 142.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_IPI_NOTA = 1 WHERE CODIGO_EMPRESA = 1");
    // 12,28 is 5 % of the item's 245,67, so rate and value agree with each other.
    t.Exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET ALIQUOTA_IPI_NFE = 5, VALOR_IPI_NFE = 12.28 WHERE ID_ITEM_SAIDA_PRODUTO = 1");
    Imprime({1});
    const print::PrintDocument& d = Ultimo();
    EXPECT_EQ(Em(d, 28, 70, 12), "      12,345");
    EXPECT_EQ(Em(d, 28, 127, 10), "    245,67");
    EXPECT_EQ(Em(d, 28, 142, 5), "12,00");
    EXPECT_EQ(Em(d, 28, 148, 4), "5,00");
    EXPECT_EQ(Em(d, 28, 154, 8), "   12,28");
    EXPECT_EQ(Em(d, 45, 116, 4), "0,00");
}

TEST_F(Meroka, TheTaxSummaryByTheCompanysFreightSettings) {
    struct Caso {
        const char* nome;
        // 0 leaves the freight out of the summary's business. With 1 the summary either takes it
        // off the products or turns into the transport service block, depending on percentual.
        int imprimeFrete;
        // Share of the freight that forms the base. 50 makes 12,75 of the 25,50, and 12 % of that
        // is the 1,53 retained; 0 keeps the ordinary summary.
        double percentual;
        int serosa;
        // Row and text, read from column 10 on.
        std::vector<std::pair<int, std::string>> celulas;
    } casos[] = {
        {"resumo", 0, 0, 0,
         {{57, "Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota"},
          {58, "   5101        581,84 ICMS NORMAL                     69,82     12,00"}}},
        // Net of the freight: 581,84 - 25,50 = 556,34; 69,82 - 12 % of 25,50 = 66,76.
        {"resumo sem o frete", 1, 0, 0,
         {{58, "   5101        556,34 ICMS NORMAL                     66,76     12,00"},
          {59, "Base Cálculo FRETE:     25,50   Valor ICMS Frete:    3,06 Aliq: 12,00"}}},
        // To another state: half the freight is the base, 12 % of it retained.
        {"transporte", 1, 50, 0,
         {{57, "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)"},
          {58, "VALOR DA PRESTACAO R$               25,50"},
          {59, "BASE DE CALCULO    R$               12,75"},
          {60, "ICMS A SER RETIDO  R$                1,53"},
          {61, "RESPONSAVEL PELO ICMS - ZENTARA EXPORT. DE ALIM. E LOGISTICA LTDA"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
        // Both settings are written in each pass, so no case inherits them from the one before.
        t.Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_FRETE_NOTA = " + std::to_string(c.imprimeFrete) +
               ", PERCENTUAL_BASE = " + std::to_string(c.percentual) + " WHERE CODIGO_EMPRESA = 1");
        Imprime({1});
        for (const auto& [linha, texto] : c.celulas) EXPECT_EQ(Em(Ultimo(), linha, 10, core::Length(texto)), texto) << linha;
    }
}

TEST_F(Meroka, TheConnectionsCompanyParametersAndTheListsCurrentNoteDecide) {
    // Working in company 5, whose parameters print the exit mark and the transport service.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_TIPO_NOTA = 3, IMPRIME_FRETE_NOTA = 1, PERCENTUAL_BASE = 50 "
           "WHERE CODIGO_EMPRESA = 5");
    // Note 1 belongs to company 1, whose mark is switched off here. The XX checked below can
    // therefore come only from the parameters of company 5, the one connected.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_TIPO_NOTA = 0 WHERE CODIGO_EMPRESA = 1");
    t.Database().Session().SetCompany(db::Value(5));
    // The list stands on a note carried FOB: nobody is named responsible for the freight's ICMS.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET TIPO_FRETE = 'F' WHERE SEQUENCIAL_NOTA_SAIDA = 2");
    // Prints note 1 while the list stands on note 2. Only note 2 was made FOB, so the missing
    // RESPONSAVEL line shows that the freight type is taken from the current note and not from the
    // one printed.
    Imprime({1}, 0, 0, true, 2);
    const print::PrintDocument& d = Ultimo();
    EXPECT_EQ(Em(d, 8, 105, 2), "XX");
    EXPECT_EQ(Em(d, 57, 10, 21), "SERVICO DE TRANSPORTE");
    EXPECT_EQ(print::RenderPlainText(d).find("RESPONSAVEL PELO ICMS"), std::string::npos);
}

TEST_F(Meroka, ANoteOfCompanySixInTheSoapLineClosesWithItsBaseAndTheRetentionText) {
    testing_db::Empresa(t, 6, "SOAP", {{"RAZAO_SOCIAL", "SABOARIA SEIS"}, {"CODIGO_PAIS", 1058}});
    // The company's sequence stands at 60, so the note must be recorded as 61.
    t.Insert("KORVA_MAT.NOTA_SAIDA_SEQUENCIA", {{"CODIGO_EMPRESA", 6}, {"SEQUENCIA_NOTA", 60}});
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 6 WHERE SEQUENCIAL_NOTA_SAIDA IN (1, 2)");
    // Another note's tax and another tax of the note are not the note's ICMS base.
    t.Insert("KORVA_FIS.TRIBUTACAO_SAIDA", {{"ID_TRIBUTACAO_SAIDA", 2}, {"SEQUENCIAL_NOTA_SAIDA", kNotaPessoa}, {"TIPO_IMPOSTO", 1},
                                            {"TIPO_TRIBUTACAO", 1}, {"BASE_CALCULO", 521.84}, {"ALIQUOTA", 12},
                                            {"IMPOSTO_DEBITADO", 62.62}});
    // Same note, but another kind of tax. If either row were added in, the base printed would no
    // longer be 581,84.
    t.Insert("KORVA_FIS.TRIBUTACAO_SAIDA", {{"ID_TRIBUTACAO_SAIDA", 3}, {"SEQUENCIAL_NOTA_SAIDA", kNotaCompleta},
                                            {"TIPO_IMPOSTO", 2}, {"TIPO_TRIBUTACAO", 1}, {"BASE_CALCULO", 1000},
                                            {"ALIQUOTA", 5}, {"IMPOSTO_DEBITADO", 50}});
    // Without a WHERE this switches the freight off for each company in the table, so neither the
    // note's company nor the connected one can bring the transport block into these rows.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_FRETE_NOTA = 0");
    Imprime({1});
    const print::PrintDocument& d = Ultimo();
    EXPECT_EQ(Em(d, 59, 10, 22), "BASE ICMS(R$ 581,84)");
    EXPECT_EQ(Em(d, 60, 10, 22), "O DESTINATARIO DEVERA,");
    EXPECT_EQ(Em(d, 62, 10, 9), "DO RICMS.");
    EXPECT_EQ(Em(d, 63, 10, 15), "FAVOR DEVOLVER ");
    EXPECT_EQ(Em(d, 64, 10, 17), "Pedido No. - 7001");
    EXPECT_EQ(Estado(1), "I 61 1 NF");
}

}  // namespace
}  // namespace layouts_testes
