// Nelpora's forms on the fixture's notes: both members against their goldens in one job,
// the numbering of a one-job run (recorded only once the job says it printed, every note
// renumbered), the printed number past 999999, the remark area's start by item lines, the
// remarks wrapped at 61, the slaughter statement and the northern due dates.
#include "layouts/nota_saida/Nelpora.h"
#include "database/routines/Builders.h"
#include "layouts/kit/Blocos.h"
#include "layouts/tests/NotasFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Routines.h"
#include "platform/print/TextRenderer.h"
#include "shell/GlobalListas.h"
#include "shell/Variant.h"

namespace layouts_testes {
namespace {

// Prints notes on Nelpora's two forms and checks the paper, the recorded numbers and the sequence.
// SetUp prepares the seal, Chave0 selects the notes, Rodada describes the run, and
// layouts::nelpora::Imprime prints it into the fixture's job, its second argument choosing the
// northern form. Ultimo, Estado and Sequencia then read the outcome from the sink and the
// database. The plain tests at the end need no database: they check the helpers that format
// product codes and note numbers and that cut or pad text.
class Nelpora : public NotasFixture {
protected:
    // The base SetUp has to run first, since the updates change rows it loads. GoogleTest calls
    // only the most derived SetUp and does not chain them.
    void SetUp() override {
        NotasFixture::SetUp();
        t.Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_SELO_FISCAL = 1 WHERE CODIGO_EMPRESA = 1");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SELO_FISCAL = 'SF-0042' WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    }
    // The run only points at the fixture's job, which has to outlive it. Its dialogo is left
    // unset, and such a run prints without asking. With controla at 0 numbers come from the
    // sequence; otherwise they start at inicial.
    layouts::nelpora::TRodada Rodada(double controla = 0, std::int64_t inicial = 0) {
        layouts::nelpora::TRodada r;
        r.controlaFormulario = controla;
        r.numeroInicial = inicial;
        r.job = &job;
        // City, state and CNPJ for the slaughter statement, printed as "PIRELNA/MS - CNPJ
        // 01.111.111/0001-11". The first serves company 1, the second company 2.
        r.ajustes.primeira = {"PIRELNA", "MS", "01.111.111/0001-11"};
        r.ajustes.segunda = {"SALVETA", "GO", "02.222.222/0001-22"};
        return r;
    }
    const print::PrintDocument& Ultimo() { return impressao.Sink().Documents().back(); }
    // The kind is left out here, so a fresh note 1 reads "G 1 -" and a printed one "I 1235 1".
    std::string Estado(int nota) {
        return Texto("SELECT SITUACAO || ' ' || NOTA_SAIDA || ' ' || NVL(SERIE, '-') FROM KORVA_MAT.NOTA_SAIDA "
                     "WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
    }
    std::string Sequencia(int empresa = 1) {
        return Texto("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = " + std::to_string(empresa));
    }
};

TEST_F(Nelpora, BothMembersPrintTheNotesInOneJobAndMatchTheirGoldens) {
    for (bool norte : {false, true}) {
        SCOPED_TRACE(norte ? "norte" : "nelpora");
        // Puts notes, sequence and titles back before each form, so both passes draw 1235 and
        // 1236. Without this the second form would go on from 1236 and miss the expected numbers.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G', SERIE = NULL, NOTA_SAIDA = SEQUENCIAL_NOTA_SAIDA");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1234 WHERE CODIGO_EMPRESA = 1");
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '1-' || SEQUENCIAL_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER < 4");
        // Given in reverse on purpose: the run has to follow the stored numbers and not the order
        // of selection.
        Chave0({2, 1});
        const std::size_t antes = impressao.Sink().Documents().size();
        EXPECT_EQ(layouts::nelpora::Imprime(Rodada(), norte), 1236);
        ASSERT_EQ(impressao.Sink().Documents().size(), antes + 1) << "one job for the whole run";
        const print::PrintDocument& d = Ultimo();
        ASSERT_EQ(d.pages.size(), 2u);
        Goldens(norte ? "nelpora_norte" : "nelpora", d);
        // In stored-number order: the complete note first.
        EXPECT_EQ(Estado(kNotaCompleta) + "," + Estado(kNotaPessoa), "I 1235 1,I 1236 1");
        EXPECT_EQ(Sequencia(), "1236");
        EXPECT_EQ(Texto("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1"), "1235-1");
        const int r = norte ? 1 : 0;  // the northern blocks sit a row higher
        EXPECT_EQ(Em(d, 3 - r, 86, 6), "001235");
        // The last argument is the page, counted from 0, so this is the second note of the job.
        EXPECT_EQ(Em(d, 3 - r, 86, 6, 1), "001236");
        EXPECT_EQ(Em(d, 11 - r, 62, 18), "11.222.333/0001-81");
        EXPECT_EQ(Em(d, 11 - r, 62, 14, 1), "123.456.789-09");
        EXPECT_EQ(Em(d, 16 - r, 10, 40), "ESTA NF ACOMPANHA SELO FISCAL N. SF-0042");
        // Row 14 on both forms: this cell does not move up with r as its neighbours do.
        EXPECT_EQ(Em(d, 14, 86, 5), "10:00");
        // Products from row 19 (northern 23): 12,345 kg x 19,90 = 245,67 right-aligned in 10.
        const int item = norte ? 23 : 19;
        // The items go the other way from the other blocks: the northern form starts them four
        // rows lower, not one higher.
        EXPECT_EQ(Em(d, item, 1, 5), "  101");
        EXPECT_EQ(Em(d, item, 83, 10), "    245,67");
        EXPECT_EQ(Em(d, item + 1, 83, 10), "    276,17");
        EXPECT_EQ(Em(d, item + 2, 83, 10), "     60,00");
        // The three items above, 245,67 + 276,17 + 60,00, make 581,84; the freight of 25,50 brings
        // the total two rows below to 607,34.
        EXPECT_EQ(Em(d, 41 - r, 82, 6), "581,84");
        EXPECT_EQ(Em(d, 43 - r, 82, 6), "607,34");
        EXPECT_EQ(Em(d, 43 - r, 8, 5), "25,50");
        // The last item row's quantity of 4 makes the species "DIVERSOS".
        EXPECT_EQ(Em(d, 50 - r, 20, 8), "DIVERSOS");
        // 12,345 + 8,5 + 20 = 40,845 kg net.
        EXPECT_EQ(Em(d, 50 - r, 84, 6), "40,845");
        EXPECT_EQ(core::TrimRight(Linha(d, 58 - r)), "PIRELNA/MS - CNPJ 01.111.111/0001-11");
        EXPECT_EQ(Em(d, 62 - r, 86, 6), "001235");
        EXPECT_EQ(Em(d, 64 - r, 75, 9), "R$ 607,34");
    }
}

TEST_F(Nelpora, EachNoteOfKeyZeroOnceWithItsOwnRowsAndTheFirmsOfItsCompanies) {
    // Second rows everywhere the selection joins, so a missing join doubles the note.
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 4}, {"DESCRICAO", "BONIFICACAO"},
                                            {"SERIE_CATEGORIA", "2"}, {"ESPECIE_CATEGORIA", "NB"}});
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 2}, {"CODIGO_EMPRESA", 1}, {"SITUACAO", "F"}, {"PLACA_VEICULO", "ZZZ9Z99"}});
    for (int c : {1, 2})
        t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", c}, {"RAZAO_SOCIAL", c == 1 ? "RAPIDO SUL" : "FRIO NORTE"},
                                              {"CGC", c == 1 ? "11111111000111" : "22222222000122"}});
    // The printed note gets the second carrier, so a form that simply took the first one would
    // show RAPIDO SUL on row 46.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_TRANSPORTADORA = 2 WHERE SEQUENCIAL_NOTA_SAIDA = 2");
    // The statement's firm from the company's own row when the settings leave it empty.
    t.Exec("UPDATE KORVA_FIS.EMPRESA SET CGC = '33444555000166', UF = 'MS' WHERE CODIGO_EMPRESA = 1");
    testing_db::Empresa(t, 2, "FRIG", {{"RAZAO_SOCIAL", "FENDRIX"}, {"CODIGO_PAIS", 1058}, {"CGC", "77888999000100"}, {"UF", "GO"}});
    Chave0({kNotaPessoa});
    InsereClausulaIn(1, Variant(std::int64_t(kNotaCompleta)));  // another list's key
    layouts::nelpora::TRodada r = Rodada();
    // Clearing the settings forces the CNPJ to come from EMPRESA: the 33444555000166 stored above
    // is expected as 33.444.555/0001-66.
    r.ajustes = {};
    EXPECT_EQ(layouts::nelpora::Imprime(r, false), 1235);
    const print::PrintDocument& d = Ultimo();
    ASSERT_EQ(d.pages.size(), 1u);
    // Note 1 sits under key 1, so it must be neither printed nor numbered.
    EXPECT_EQ(Estado(kNotaCompleta), "G 1 -");
    // NF is the kind of the note's own category; NB would mean that the category added above had
    // been joined in.
    EXPECT_EQ(Texto("SELECT ESPECIE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 2"), "NF");
    EXPECT_EQ(Em(d, 46, 2, 10), "FRIO NORTE");
    // The plate of the note's own load. ZZZ9Z99 belongs to the second one, inserted above.
    EXPECT_EQ(Em(d, 46, 59, 7), "ABC1D23");
    EXPECT_EQ(Em(d, 46, 75, 18), "22.222.222/0001-22");
    EXPECT_EQ(core::TrimRight(Linha(d, 58)), "PIRELNA/MS - CNPJ 33.444.555/0001-66");
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 2 WHERE SEQUENCIAL_NOTA_SAIDA = 2");
    Chave0({kNotaPessoa});
    // Form control with a typed number, because this test gives company 2 no sequence to draw
    // from.
    r.controlaFormulario = r.numeroInicial = 5000;
    layouts::nelpora::Imprime(r, false);
    EXPECT_EQ(core::TrimRight(Linha(Ultimo(), 58)), "SALVETA/GO - CNPJ 77.888.999/0001-00");
}

TEST_F(Nelpora, NotesAreRecordedOnlyOnceTheJobPrinted) {
    struct Caso {
        const char* nome;
        // What the case does to the run: a sink that refuses the job, a preview in place of
        // printing, and the answer given in the dialog.
        bool desligada, preview, confirma;
        // Only the refusal by the printer raises; a preview and a declined dialog end quietly,
        // although they record nothing either.
        bool lanca;
        std::size_t documentos;  // delivered
        const char* estados;
        const char* sequencia;
    } casos[] = {
        {"entregue", false, false, true, false, 1, "I 1235 1,I 1236 1", "1236"},
        {"recusada pela impressora", true, false, true, true, 0, "G 1 -,G 2 -", "1234"},
        {"mostrada", false, true, true, false, 0, "G 1 -,G 2 -", "1234"},
        {"dialogo cancelado", false, false, false, false, 0, "G 1 -,G 2 -", "1234"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G', SERIE = NULL, NOTA_SAIDA = SEQUENCIAL_NOTA_SAIDA");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1234 WHERE CODIGO_EMPRESA = 1");
        const std::size_t antes = impressao.Sink().Documents().size();
        Chave0({1, 2});
        // A null sink returns the job to the fixture's own, so the refusing sink of one case does
        // not stay for the next.
        job.SetSink(c.desligada ? std::make_shared<Desligada>() : nullptr);
        job.OpcoesPreview().SetPreview(c.preview);
        layouts::nelpora::TRodada r = Rodada();
        bool perguntou = false;
        // Captures by reference, which holds because the run ends within the same pass. The flag
        // shows that the dialog was asked in each case, also where nothing gets delivered.
        r.dialogo = [&] {
            perguntou = true;
            return c.confirma;
        };
        if (c.lanca) EXPECT_THROW(layouts::nelpora::Imprime(r, false), core::Exception);
        else layouts::nelpora::Imprime(r, false);
        EXPECT_TRUE(perguntou);
        EXPECT_EQ(impressao.Sink().Documents().size(), antes + c.documentos);
        EXPECT_EQ(Estado(kNotaCompleta) + "," + Estado(kNotaPessoa), c.estados);
        EXPECT_EQ(Sequencia(), c.sequencia);
        if (c.preview) {
            // The preview shows the numbers the notes would take, one after the other.
            ASSERT_FALSE(impressao.Policy().Previewed().empty());
            // The second page shows 001236, yet the sequence checked above is still 1234: numbers
            // in a preview are shown and not used up.
            EXPECT_EQ(Em(impressao.Policy().Previewed().back(), 3, 86, 6, 1), "001236");
        }
        if (!c.confirma) {
            EXPECT_FALSE(job.Aberto()) << "an unconfirmed dialog opens no job";
            EXPECT_TRUE(impressao.Policy().Previewed().empty() || !c.preview);
        }
    }
    // Undoes what the table left on the job, so that the missing sequence is the one thing that
    // can stop the next run.
    job.SetSink(nullptr);
    job.OpcoesPreview().SetPreview(false);
    // A note that stops the run (company 5 has no sequence) drops the job undelivered and
    // gives back the number drawn for the note before it.
    t.Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 5");
    // Note 1 comes first and draws 1235; note 4, of company 5, then finds no sequence. This shows
    // that notes already numbered in the same job are undone too.
    Chave0({1, 4});
    // Has to be announced before the run, which shows the message first and then ends by EAbort.
    robot.ExpectMessage("Não há sequência de notas cadastrada para a empresa 5.");
    const std::size_t antes = impressao.Sink().Documents().size();
    EXPECT_THROW(layouts::nelpora::Imprime(Rodada(), false), core::EAbort);
    EXPECT_EQ(impressao.Sink().Documents().size(), antes);
    EXPECT_EQ(Estado(kNotaCompleta), "G 1 -");
    EXPECT_EQ(Sequencia(), "1234");
}

TEST_F(Nelpora, AReprintDrawsANewNumberAndTheTypedNumberMovesOn) {
    // A note already printed as 900. A reprint must not keep that number but take 1235, the next
    // in the sequence.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I', NOTA_SAIDA = 900 WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    Chave0({1});
    EXPECT_EQ(layouts::nelpora::Imprime(Rodada(), false), 1235);
    EXPECT_EQ(Estado(kNotaCompleta), "I 1235 1");
    EXPECT_EQ(Sequencia(), "1235");
    // The second title follows the reprint as well, with its instalment kept after the dash.
    EXPECT_EQ(Texto("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 2"), "1235-2");
    // The typed number, in stored-number order: the person's note (2) before the other (1235).
    Chave0({1, 2});
    // Typed 5000 for two notes: they take 5000 and 5001, and 5002 comes back as the next number to
    // type.
    EXPECT_EQ(layouts::nelpora::Imprime(Rodada(5000, 5000), true), 5002);
    EXPECT_EQ(Estado(kNotaCompleta) + "," + Estado(kNotaPessoa), "I 5001 1,I 5000 1");
    // Typed numbers move the sequence too. It ends on the last one used, so a later run without
    // form control goes on from there.
    EXPECT_EQ(Sequencia(), "5001");
}

TEST_F(Nelpora, TheNumberPastNineHundredNinetyNineThousand) {
    // One form has room for six digits and shows what lies beyond a million: 1000042 prints as
    // 000042. After 999999 it goes on at 1000001 and leaves out 1000000, which would print as
    // 000000. The northern form prints all seven digits and leaves nothing out.
    struct Caso {
        bool norte;
        double sequencia;
        // The number on paper and the number in the database, kept apart because from a million on
        // they differ on the first form.
        const char* impresso, *gravado;
    } casos[] = {{false, 999998, "999999", "999999"},
                 {false, 999999, "000001", "1000001"},
                 {false, 1000041, "000042", "1000042"},
                 {true, 999999, "1000000", "1000000"},
                 {true, 1000000, "1000001", "1000001"}};
    for (const Caso& c : casos) {
        // The format "0" writes the double without decimals, so it can go both into the trace and
        // into the SQL as a whole number.
        SCOPED_TRACE(std::string(c.norte ? "norte " : "") + core::FormatFloat("0", c.sequencia));
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = " + core::FormatFloat("0", c.sequencia) +
               " WHERE CODIGO_EMPRESA = 1");
        Chave0({1});
        layouts::nelpora::Imprime(Rodada(), c.norte);
        const int r = c.norte ? 1 : 0;
        // Seven columns are read, one more than the number needs on the first form, so that a
        // seventh digit would be seen; Trim removes the blank where there is none.
        EXPECT_EQ(core::Trim(Em(Ultimo(), 3 - r, 86, 7)), c.impresso);
        EXPECT_EQ(core::Trim(Em(Ultimo(), 62 - r, 86, 7)), c.impresso);
        EXPECT_EQ(Texto("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1"), c.gravado);
        EXPECT_EQ(Sequencia(), c.gravado);
    }
}

TEST_F(Nelpora, TheBodyRemarksStartByTheNumberOfItemLines) {
    struct Caso {
        // Item count, then the first row of the remarks on each form. The rows do not simply grow
        // with the count: ten items start them at 29 on the first form, against 35 for nine and 36
        // for eleven.
        int itens, nelpora, norte;
    } casos[] = {{9, 35, 34}, {10, 29, 33}, {11, 36, 35}, {12, 36, 35}, {13, 37, 36}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        NotaDeItens(kNotaCheia, c.itens);
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'ENTREGA NA DOCA 4' WHERE SEQUENCIAL_NOTA_SAIDA = 7");
        for (bool norte : {false, true}) {
            Chave0({kNotaCheia});
            // The second pass prints the same note again, this time on the northern form. The
            // typed 5000 serves both, so the numbering plays no part in what is checked.
            layouts::nelpora::Imprime(Rodada(5000, 5000), norte);
            const int linha = norte ? c.norte : c.nelpora;
            EXPECT_EQ(Em(Ultimo(), linha, 11, 17), "ENTREGA NA DOCA 4") << (norte ? "norte" : "nelpora");
        }
    }
}

TEST_F(Nelpora, RemarksWrapAtSixtyOneAndTheAreaDropsWhatDoesNotFit) {
    // 130 characters in words of 4 and a blank: three lines of at most 61.
    std::string curto;
    // 26 words of four letters with 25 blanks between them make 104 + 25 = 129 characters; the E
    // added below gives 130 and a last word of five.
    for (int i = 0; i < 26; ++i) curto += (i ? " " : "") + std::string("ABCD");
    ASSERT_EQ(core::Length(curto), 129);
    curto += "E";
    const std::vector<std::string> linhas = layouts::QuebraTexto(curto, 61);
    // Twelve words take 48 + 11 = 59 characters and a thirteenth would need 64, so the words fall
    // into lines of 12, 12 and 2.
    ASSERT_EQ(linhas.size(), 3u);
    for (const std::string& l : linhas) EXPECT_LE(core::Length(l), 61);
    EXPECT_EQ(linhas[0], "ABCD ABCD ABCD ABCD ABCD ABCD ABCD ABCD ABCD ABCD ABCD ABCD");  // 12 words: 59
    // A word longer than the width is neither cut nor dropped: it stands whole on its own line,
    // past the 61.
    EXPECT_EQ(layouts::QuebraTexto(std::string(70, 'Z'), 61), std::vector<std::string>{std::string(70, 'Z')});
    // A tab counts as a blank and is printed as one.
    EXPECT_EQ(layouts::QuebraTexto("A\tB", 61), std::vector<std::string>{"A B"});

    // The remarks come to five lines, three from the text, then the Q's, then FIM, which cannot
    // join a line already past 61. The area has four rows, so one line has to go.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = '" + curto + "', OBSERVACOES = '" + curto + " " +
           std::string(70, 'Q') + " FIM' WHERE SEQUENCIAL_NOTA_SAIDA = 2");
    Chave0({kNotaPessoa});
    layouts::nelpora::Imprime(Rodada(5000, 5000), false);
    const print::PrintDocument& d = Ultimo();
    // Two items: the body remarks from row 35, the text without blanks whole.
    EXPECT_EQ(core::TrimRight(Em(d, 35, 11, 70)), linhas[0]);
    EXPECT_EQ(core::TrimRight(Em(d, 37, 11, 70)), linhas[2]);
    // The note's remarks at rows 53 to 56: three wrapped lines and the unbroken word; "FIM" dropped.
    EXPECT_EQ(core::TrimRight(Em(d, 53, 2, 70)), linhas[0]);
    EXPECT_EQ(core::TrimRight(Em(d, 54, 2, 70)), linhas[1]);
    EXPECT_EQ(core::TrimRight(Em(d, 55, 2, 70)), linhas[2]);
    EXPECT_EQ(core::TrimRight(Em(d, 56, 2, 80)), std::string(70, 'Q'));
    // The row right below the remarks belongs to the slaughter statement. If the fifth line were
    // printed, it would land here.
    EXPECT_EQ(core::TrimRight(Linha(d, 57)), "GADO ABATIDO NO FRIGOIFICO NELPORA LTDA");
}

TEST_F(Nelpora, TheSlaughterStatementByCompanyAndCategory) {
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 210}, {"DESCRICAO", "TRANSFERENCIA"},
                                            {"SERIE_CATEGORIA", "1"}, {"ESPECIE_CATEGORIA", "NF"}});
    testing_db::Empresa(t, 2, "FRIG", {{"RAZAO_SOCIAL", "FENDRIX"}, {"CODIGO_PAIS", 1058}});
    testing_db::Empresa(t, 3, "FRIG", {{"RAZAO_SOCIAL", "OUTRA"}, {"CODIGO_PAIS", 1058}});
    // Category 210 takes the statement away from company 1 but not from company 2, and company 3
    // prints none, so neither company nor category decides alone.
    struct Caso {
        int empresa, categoria;
        const char* primeira;  // "" without a statement
        const char* segunda;
    } casos[] = {{1, 3, "GADO ABATIDO NO FRIGOIFICO NELPORA LTDA", "PIRELNA/MS - CNPJ 01.111.111/0001-11"},
                 {1, 210, "", ""},
                 {2, 210, "GADO ABATIDO NO FRIGORIFICO FENDRIX LTDA", "SALVETA/GO - CNPJ 02.222.222/0001-22"},
                 {3, 3, "", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.empresa) + "/" + std::to_string(c.categoria));
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = " + std::to_string(c.empresa) +
               ", SEQUENCIAL_CATEGORIA_PEDIDO = " + std::to_string(c.categoria) + " WHERE SEQUENCIAL_NOTA_SAIDA = 2");
        Chave0({kNotaPessoa});
        // Uses a typed number, since companies 2 and 3 are created here without a sequence.
        layouts::nelpora::Imprime(Rodada(5000, 5000), false);
        // Where no statement is due, both rows must be blank: the trimmed row is compared with an
        // empty text.
        EXPECT_EQ(core::TrimRight(Linha(Ultimo(), 57)), c.primeira);
        EXPECT_EQ(core::TrimRight(Linha(Ultimo(), 58)), c.segunda);
    }
}

TEST_F(Nelpora, TheNorthernMemberListsTheDueDatesOfACollectedOrder) {
    // The two kinds differ in TIPO, CO against CA, and only the order with the first one lists its
    // due dates.
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 7}, {"DESCRICAO", "COBRANCA"}, {"TIPO", "CO"}});
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 8}, {"DESCRICAO", "CARTEIRA"}, {"TIPO", "CA"}});
    testing_db::Empresa(t, 3, "FRIG", {{"RAZAO_SOCIAL", "OUTRA"}, {"CODIGO_PAIS", 1058}});
    struct Caso {
        // Company 1 has the dates on row 55 and company 3 on row 57, so the row depends on the
        // company as well.
        int especie, empresa, linha;  // linha 0: no due dates
    } casos[] = {{7, 1, 55}, {7, 3, 57}, {8, 1, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.especie) + "/" + std::to_string(c.empresa));
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = " + std::to_string(c.especie) + " WHERE SEQUENCIAL_PEDIDO = 1");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = " + std::to_string(c.empresa) + " WHERE SEQUENCIAL_NOTA_SAIDA = 1");
        Chave0({kNotaCompleta});
        layouts::nelpora::Imprime(Rodada(5000, 5000), true);
        const std::string texto = print::RenderPlainText(Ultimo());
        if (c.linha == 0) {
            // Searches the whole page and not one row, so the dates cannot have slipped to another
            // place.
            EXPECT_EQ(texto.find("Venc."), std::string::npos);
            continue;
        }
        EXPECT_EQ(core::TrimRight(Linha(Ultimo(), c.linha)), "Venc. 12/04/2024  13/05/2024  12/06/2024");
    }
}

TEST_F(Nelpora, TheStateRegistrationPrintsAsTheDatabaseFormatsIt) {
    // As stored with this installation's function; an installation that masks by state
    // gets its own text on both forms, given the registration, person type and state.
    Chave0({kNotaCompleta});
    layouts::nelpora::Imprime(Rodada(5000, 5000), false);
    EXPECT_EQ(Em(Ultimo(), 15, 62, 12), "110042490114");
    auto& registro = db::RoutineRegistry::Default();
    // The registry is shared by the whole process, so the routine found here is kept and
    // registered again at the end. Left replaced, it would change the registration text in tests
    // that run later.
    const auto padrao = registro.Find("KORVA.FORMATA_RG_INSCRICAO");
    ASSERT_TRUE(padrao);
    registro.Register(database::builders::QueryFunction(
        "KORVA.FORMATA_RG_INSCRICAO", db::FieldType::String,
        {{"P_INSCRICAO", db::FieldType::String}, {"P_TIPO_PESSOA", db::FieldType::String}, {"P_UF", db::FieldType::String}},
        "SELECT :P_UF || '/' || :P_TIPO_PESSOA || ' ' || SUBSTR(:P_INSCRICAO, 1, 3) || '.' || SUBSTR(:P_INSCRICAO, 4, 3) FROM DUAL"));
    for (bool norte : {false, true}) {
        Chave0({kNotaCompleta});
        layouts::nelpora::Imprime(Rodada(5000, 5000), norte);
        EXPECT_EQ(core::TrimRight(Em(Ultimo(), norte ? 14 : 15, 62, 20)), "SP/J 110.042");
    }
    registro.Register(*padrao);
}

// Every form prints a numeric product code without its leading zeros; a code longer than a
// double holds (past 2^53, or past any 64-bit number) keeps its last digits.
TEST(CodigoDoProduto, ANumericCodePrintsEveryDigitAndAnyOtherTextAsStored) {
    // 9007199254740993 is 2^53 + 1, which a double would turn into ...992, and the longer codes
    // lie past the signed 64-bit range. "0101" loses its zero, but "0101-A" keeps it, as it is not
    // a number.
    const struct {
        // Gives the width for short codes and does not cut long ones: sixteen digits come through
        // a mask of seven.
        const char* mascara;
        const char* codigo;
        const char* impresso;
    } casos[] = {
        {"#####", "0101", "101"},
        {"#######", "9007199254740993", "9007199254740993"},
        {"######", "12345678901234567890", "12345678901234567890"},
        {"#####", "0012345678901234567899", "12345678901234567899"},
        {"####", "-7", "-7"},
        {"#####", "C01", "C01"},
        {"#######", "0101-A", "0101-A"},
    };
    for (const auto& c : casos) EXPECT_EQ(layouts::CodigoProduto(c.mascara, c.codigo), c.impresso) << c.codigo;
    // Dropping the zeros of "000" would leave nothing to print, so a code of zeros goes by the
    // mask, and the mask's own result is the expected value.
    EXPECT_EQ(layouts::CodigoProduto("#####", "000"), layouts::Mascara("#####", 0)) << "zero as the mask prints it";
}

// A note's number on the forms: six digits at least, every digit of a longer one.
TEST(NumeroFormulario, SixDigitsAtLeastAndEveryDigitKept) {
    EXPECT_EQ(layouts::NumeroFormulario(1235), "001235");
    EXPECT_EQ(layouts::NumeroFormulario(0), "000000");
    EXPECT_EQ(layouts::NumeroFormulario(123456789), "123456789");
    // 2^53 + 1 again: the last digit would be lost if the number passed through a double on its
    // way.
    EXPECT_EQ(layouts::NumeroFormulario(9007199254740993), "9007199254740993");
}

// The forms cut and pad by characters, not bytes: an accented description fills its column
// as a plain one does.
TEST(CortaEPreenche, CountCharacters) {
    const struct {
        const char* texto;
        // Counted in characters. AÇÃO has four, though UTF-8 needs six bytes for it, so padding to
        // 6 adds two blanks where counting bytes would add none.
        int n;
        const char* cortado;
        // Padding only adds on the left and does not shorten: "1.234,50" with a width of 0 comes
        // back whole, while Corta leaves nothing of it.
        const char* preenchido;
    } casos[] = {
        {"AÇÃO", 2, "AÇ", "AÇÃO"},
        {"AÇÃO", 6, "AÇÃO", "  AÇÃO"},
        {"FRIGORIFICO SÃO JOÃO", 14, "FRIGORIFICO SÃ", "FRIGORIFICO SÃO JOÃO"},
        {"FRIGORIFICO SÃO JOÃO", 22, "FRIGORIFICO SÃO JOÃO", "  FRIGORIFICO SÃO JOÃO"},
        {"1.234,50", 10, "1.234,50", "  1.234,50"},
        {"1.234,50", 0, "", "1.234,50"},
        {"", 3, "", "   "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.texto << " " << c.n);
        EXPECT_EQ(layouts::Corta(c.texto, c.n), c.cortado);
        EXPECT_EQ(layouts::PreencheEsquerdaKit(c.texto, c.n), c.preenchido);
    }
}

}  // namespace
}  // namespace layouts_testes
