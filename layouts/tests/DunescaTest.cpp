// The dunesca, varenha and pelunda forms on the fixture's notes, by their cells: the header,
// the first four instalments under the note's new number, a product row, the remarks, the
// totals, the carrier or driver and the additional data; a SUFRAMA customer and one abroad;
// the body guard at 20 lines; and the numbering with the recording once the job printed.
#include "layouts/nota_saida/Dunesca.h"

#include "layouts/tests/NotasFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/print/TextRenderer.h"

namespace layouts_testes {
namespace {

using layouts::dunesca::Firma;

// Runs the notes through ImprimeNotas and reads back both sides of the result: the cells of the
// delivered jobs, and the state, number and series left in the database. Confere prints one note
// on the three firms' forms from the same starting state, while the tests on numbering and on the
// body guard set that state themselves.
class Dunesca : public NotasFixture {
protected:
    // The notes printed in one run; their delivered jobs, one per note printed.
    std::vector<print::PrintDocument> Executa(Firma firma, const std::vector<int>& notas, double controla = 0,
                                              std::int64_t inicial = 0) {
        // Janela gets only the first note, so the whole list has to be handed over by Chave0
        // before the run.
        Chave0(notas);
        // The sink keeps the documents of earlier runs; the count taken here lets the return cut
        // out those of this run.
        const std::size_t antes = impressao.Sink().Documents().size();
        // Cleared so that a number left by an earlier run is not taken for this one's.
        resultado = {};
        layouts::ImprimeNotas(Janela(notas.front(), controla, inicial), layouts::dunesca::Layout(firma), resultado);
        const auto& d = impressao.Sink().Documents();
        return {d.begin() + static_cast<std::ptrdiff_t>(antes), d.end()};
    }
    // Only blanks on the right are dropped. A right-aligned cell keeps those on its left, so
    // expected texts carry them, as in "    245,67", and none may end in a blank.
    static std::string Celula(const print::PrintDocument& d, int linha, int coluna, int n) {
        return core::TrimRight(Em(d, linha, coluna, n));
    }
    std::string Estado(int nota) {
        return Texto("SELECT SITUACAO || ' ' || NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                     std::to_string(nota));
    }
    std::string Sequencia() { return Texto("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1"); }
    layouts::TResultadoRodada resultado;

    struct Caso {
        Firma firma;
        int linha, coluna;
        std::string texto;
    };
    // A delivered run records the note, its titles and the series, so all three are put back
    // before each firm; otherwise the second firm would print the number the first one recorded.
    // It returns void because the ASSERT macros need that, and a failed one leaves this method but
    // not the test that called it.
    void Confere(int nota, const std::vector<Caso>& casos, const char* golden = nullptr) {
        for (Firma firma : {Firma::Dunesca, Firma::Varenha, Firma::Pelunda}) {
            t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G', NOTA_SAIDA = SEQUENCIAL_NOTA_SAIDA");
            t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1234 WHERE CODIGO_EMPRESA = 1");
            // Everything before the dash is replaced by 1: "1235-2" becomes "1-2", the
            // instalment's own part being kept.
            t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '1' || SUBSTR(NUMERO_TITULO, INSTR(NUMERO_TITULO, '-')) "
                   "WHERE SEQUENCIAL_TITULO_RECEBER <= 3");
            const auto d = Executa(firma, {nota});
            ASSERT_EQ(d.size(), 1u);
            ASSERT_EQ(d[0].pages.size(), 1u);
            for (const Caso& c : casos) {
                if (c.firma != firma) continue;
                SCOPED_TRACE("firm " + std::to_string(static_cast<int>(firma)) + " row " + std::to_string(c.linha) +
                             " column " + std::to_string(c.coluna));
                // The read is as wide as the expected text, so a text may be only the beginning of
                // what the row holds from that column. The whole row is added to a failure, which
                // shows a cell that has merely moved.
                EXPECT_EQ(Celula(d[0], c.linha, c.coluna, core::Length(c.texto)), c.texto) << Linha(d[0], c.linha);
            }
            if (golden) {
                // Indexed by the value of Firma, so the names have to stand in the order of that
                // enumeration.
                const char* nomes[] = {"dunesca", "varenha", "pelunda"};
                Goldens(std::string(nomes[static_cast<int>(firma)]) + golden, d[0]);
            }
        }
    }
};

TEST_F(Dunesca, TheCompleteNoteOnEachFirmsFormByItsCells) {
    // Pelunda's driver is an employee with an entity of his own.
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 950}, {"NOME", "CARLOS MOTORISTA"}, {"CPF_CNPJ", "98765432100"},
                                    {"TIPO_ENTIDADE", "F"}});
    // The driver's name and document are then read through the employee's entity: Pelunda prints
    // CARLOS MOTORISTA and, for 98765432100, 987.654.321-00 on row 67.
    t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET ID_ENTIDADE = 950 WHERE CODIGO_FUNCIONARIO = 50");
    const std::string natureza = "VENDA DE PRODUÇÃO DO ESTABELECIMENTO FRI";
    // One table serves the three forms, which place the same figures differently: the first
    // product is on row 35 for Dunesca, 32 for Varenha and 34 for Pelunda. The figures bear each
    // other out. The series at 1234 gives 1235, seen in the header as 001235 and in the
    // instalments as 1235-1 to 1235-3; 581,84 at 12% is 69,82; 581,84 + 25,50 is 607,34, which the
    // three instalments share, the last one a cent lower.
    Confere(kNotaCompleta,
            {
                {Firma::Dunesca, 6, 108, "XX"},
                {Firma::Dunesca, 4, 106, "001235"},
                {Firma::Dunesca, 14, 12, natureza},
                {Firma::Dunesca, 14, 58, "5.101"},
                {Firma::Dunesca, 18, 12, "10 - AÇOUGUE BOA CARNE LTDA"},
                {Firma::Dunesca, 18, 110, "11.222.333/0001-81"},
                {Firma::Dunesca, 18, 149, "13/03/2024"},
                {Firma::Dunesca, 20, 149, "13/03/2024"},
                {Firma::Dunesca, 21, 12, "RUA DAS PALMEIRAS, 120"},
                {Firma::Dunesca, 23, 97, "SP"},
                {Firma::Dunesca, 23, 104, "110042490114"},
                // The instalments under the number the note takes.
                {Firma::Dunesca, 26, 59, "              1235-1"},
                {Firma::Dunesca, 26, 85, "              1235-2"},
                {Firma::Dunesca, 26, 113, "              1235-3"},
                {Firma::Dunesca, 26, 139, ""},
                {Firma::Dunesca, 28, 59, "          12/04/2024"},
                {Firma::Dunesca, 29, 59, "              202,45"},
                {Firma::Dunesca, 29, 113, "              202,44"},
                {Firma::Dunesca, 35, 11, "    101"},
                {Firma::Dunesca, 35, 20, "PICANHA BOVINA RESFRIADA"},
                {Firma::Dunesca, 35, 79, "    003"},
                {Firma::Dunesca, 35, 91, "000"},
                {Firma::Dunesca, 35, 99, "KG"},
                {Firma::Dunesca, 35, 109, "  12,35"},
                {Firma::Dunesca, 35, 124, "     19,90"},
                {Firma::Dunesca, 35, 145, "    245,67"},
                {Firma::Dunesca, 35, 157, "12,0"},
                {Firma::Dunesca, 36, 145, "    276,17"},
                {Firma::Dunesca, 38, 20, "NUMERO DO LACRE..........:  L-778"},
                {Firma::Dunesca, 39, 20, "ENTREGAR PELA MANHA"},
                {Firma::Dunesca, 40, 20, "PORTARIA 2 - DOCA 4"},
                // The note's remark in pieces of 133 from the row after the body.
                {Firma::Dunesca, 41, 20, "PEDIDO SUJEITO A CONFERENCIA NA ENTREGA. XXXX"},
                {Firma::Dunesca, 42, 20, "XXXXXXXX"},
                {Firma::Dunesca, 43, 20, "YYYY"},
                {Firma::Dunesca, 61, 23, "581,84"},
                {Firma::Dunesca, 61, 52, "69,82"},
                {Firma::Dunesca, 61, 83, "0,00"},
                {Firma::Dunesca, 61, 141, "581,84"},
                {Firma::Dunesca, 64, 23, "25,50"},
                {Firma::Dunesca, 64, 141, "607,34"},
                {Firma::Dunesca, 68, 12, "O PROPRIO"},
                {Firma::Dunesca, 68, 99, "1"},
                {Firma::Dunesca, 73, 15, "18"},
                {Firma::Dunesca, 73, 28, "CAIXAS"},
                {Firma::Dunesca, 73, 59, "QUARVIO"},
                {Firma::Dunesca, 73, 120, "27,85"},
                {Firma::Dunesca, 73, 141, "24,85"},
                {Firma::Dunesca, 75, 23, "Pedido No. - 7001"},
                {Firma::Dunesca, 78, 97, "Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota"},
                // The summary's fields end where the next begins: each keeps its digits.
                {Firma::Dunesca, 79, 98, "   5101"},
                {Firma::Dunesca, 79, 110, "581,84"},
                {Firma::Dunesca, 79, 117, "ICMS NORMAL"},
                {Firma::Dunesca, 79, 142, "69,82"},
                {Firma::Dunesca, 79, 152, "12,00"},
                // The picanha's guideline price of 21,50 is above its 19,90.
                {Firma::Dunesca, 78, 12, "Pauta Fiscal:"},
                {Firma::Dunesca, 79, 12, "Produto   Valor Pauta"},
                {Firma::Dunesca, 80, 12, "   0101         21,50"},
                {Firma::Dunesca, 85, 97, "A-02013000      B-16010000"},
                {Firma::Varenha, 6, 108, ""},
                {Firma::Varenha, 1, 127, "001235"},
                {Firma::Varenha, 11, 12, natureza},
                {Firma::Varenha, 15, 110, "11.222.333/0001-81"},
                {Firma::Varenha, 18, 149, "13/03/2024"},
                {Firma::Varenha, 20, 104, "110042490114"},
                {Firma::Varenha, 23, 59, "              1235-1"},
                {Firma::Varenha, 24, 59, "          12/04/2024"},
                {Firma::Varenha, 26, 59, "              202,45"},
                {Firma::Varenha, 32, 11, "    101"},
                {Firma::Varenha, 58, 141, "581,84"},
                {Firma::Varenha, 61, 141, "607,34"},
                {Firma::Varenha, 65, 102, "1"},
                {Firma::Varenha, 70, 15, "18"},
                {Firma::Varenha, 71, 43, "Pedido No. - 7001"},
                {Firma::Varenha, 75, 97, "Nat. Op. Base Calc. ICMS"},
                {Firma::Varenha, 76, 98, "   5101"},
                {Firma::Varenha, 75, 12, "Pauta Fiscal:"},
                {Firma::Varenha, 77, 12, "   0101         21,50"},
                {Firma::Varenha, 82, 97, "A-02013000"},
                {Firma::Pelunda, 7, 106, "001235"},
                {Firma::Pelunda, 13, 12, natureza},
                {Firma::Pelunda, 17, 110, "11.222.333/0001-81"},
                {Firma::Pelunda, 19, 149, "13/03/2024"},
                {Firma::Pelunda, 22, 104, "110042490114"},
                {Firma::Pelunda, 25, 59, "              1235-1"},
                {Firma::Pelunda, 27, 59, "          12/04/2024"},
                {Firma::Pelunda, 28, 59, "              202,45"},
                {Firma::Pelunda, 34, 10, "    101"},
                {Firma::Pelunda, 34, 98, "KG"},
                {Firma::Pelunda, 34, 115, "     19,90"},
                {Firma::Pelunda, 34, 143, "    245,67"},
                {Firma::Pelunda, 34, 156, "12,0"},
                {Firma::Pelunda, 60, 83, "0,00"},
                {Firma::Pelunda, 63, 141, "607,34"},
                {Firma::Pelunda, 67, 12, "CARLOS MOTORISTA"},
                {Firma::Pelunda, 67, 99, "1"},
                {Firma::Pelunda, 67, 133, "987.654.321-00"},
                {Firma::Pelunda, 68, 12, ""},
                {Firma::Pelunda, 72, 15, "18"},
                {Firma::Pelunda, 72, 45, "CAIXAS"},
                {Firma::Pelunda, 72, 125, "27,85"},
                {Firma::Pelunda, 72, 145, "24,85"},
                {Firma::Pelunda, 76, 10, "Pedido No. - 7001"},
                {Firma::Pelunda, 78, 12, "Pauta Fiscal:"},
                {Firma::Pelunda, 78, 97, ""},
                {Firma::Pelunda, 85, 97, ""},
            },
            "");
}

TEST_F(Dunesca, ASuframaCustomerAndOneAbroadGetNeitherSummaryNorGuidelinePrices) {
    // The SUFRAMA registration prints from column 12 in the additional data; on Dunesca it takes
    // row 79, where the complete note has the heading of its guideline list.
    Confere(kNotaSuframa, {
                              {Firma::Dunesca, 35, 145, "    245,67"},
                              {Firma::Dunesca, 35, 157, ""},
                              {Firma::Dunesca, 79, 12, "CADASTRO SUFRAMA Nº 200100300"},
                              {Firma::Dunesca, 78, 12, ""},
                              {Firma::Dunesca, 78, 97, ""},
                              {Firma::Varenha, 76, 12, "CADASTRO SUFRAMA Nº 200100300"},
                              {Firma::Pelunda, 34, 156, ""},
                              {Firma::Pelunda, 76, 10, "Pedido No. - 7005"},
                              {Firma::Pelunda, 77, 12, "CADASTRO SUFRAMA Nº 200100300"},
                          });
    // The foreigner of company 4 ("E", state "EX"): the foreigner's document, no
    // registration, no ICMS summary and no guideline list.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 3");
    // The move to company 1 puts the note on the series that Confere sets to 1234. The zeros and
    // ISENTO stand where another customer has a document and a registration, while the product row
    // keeps its rate of 12,0. The cells named are Dunesca's, but the other two forms are printed
    // as well and must each give one job of one page.
    Confere(kNotaColvera, {
                              {Firma::Dunesca, 18, 110, "00.000.000/0000-00"},
                              {Firma::Dunesca, 23, 104, "ISENTO"},
                              {Firma::Dunesca, 35, 157, "12,0"},
                              {Firma::Dunesca, 78, 12, ""},
                              {Firma::Dunesca, 78, 97, ""},
                              {Firma::Dunesca, 79, 12, ""},
                          });
}

// Each firm goes through both sides of the limit on the same note: 19 products and the seal make
// 20 lines and print, 20 products and the seal make 21 and stop.
TEST_F(Dunesca, TwentyBodyLinesPrintAndATwentyFirstStopsTheRun) {
    for (Firma firma : {Firma::Dunesca, Firma::Varenha, Firma::Pelunda}) {
        SCOPED_TRACE(static_cast<int>(firma));
        // Products and the load's seal: 20 lines.
        NotaDeItens(kNotaCheia, 19);
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1234 WHERE CODIGO_EMPRESA = 1");
        ASSERT_EQ(Executa(firma, {kNotaCheia}).size(), 1u);
        EXPECT_EQ(Estado(kNotaCheia), "I 1235");
        // Building the note again also puts it back to G with number 7; the 1235 recorded just
        // before would otherwise still be there below.
        NotaDeItens(kNotaCheia, 20);
        Chave0({kNotaCheia});
        robot.ExpectMessage(ui::mtInformation, "A nota possui mais itens que o permitido!");
        const std::size_t antes = impressao.Sink().Documents().size();
        EXPECT_THROW(layouts::ImprimeNotas(Janela(kNotaCheia), layouts::dunesca::Layout(firma), resultado), core::EAbort);
        EXPECT_EQ(impressao.Sink().Documents().size(), antes);
        EXPECT_FALSE(job.Aberto());
        EXPECT_EQ(Estado(kNotaCheia), "G 7");
        // 1235 is the number of the 20-line note printed before; the longer note leaves no trace
        // in the series.
        EXPECT_EQ(Sequencia(), "1235") << "the number drawn for it goes back";
    }
    // The note's remark counts its printed pieces: 19 lines and two pieces are 21.
    NotaDeItens(kNotaCheia, 18);
    // At 133 characters a piece, 140 make pieces of 133 and 7. With 18 products and the seal that
    // is 21; counted as a single line the remark would bring only 20 and the note would print.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES = '" + std::string(140, 'R') + "' WHERE SEQUENCIAL_NOTA_SAIDA = 7");
    Chave0({kNotaCheia});
    robot.ExpectMessage(ui::mtInformation, "A nota possui mais itens que o permitido!");
    EXPECT_THROW(layouts::ImprimeNotas(Janela(kNotaCheia), layouts::dunesca::Layout(Firma::Dunesca), resultado),
                 core::EAbort);
}

// The cases run in order on the same two notes, over the source of the number, sequence or typed,
// and the fate of the job, delivered, refused or only shown. Only a delivered job changes the
// notes and the series, and typed numbers leave the series at 1234 even then.
TEST_F(Dunesca, TheNumberComesFromTheSequenceOrTheTypedOneAndIsRecordedOnlyWhenItsJobPrinted) {
    const struct {
        const char* nome;
        double controla;
        bool desligada, preview;
        const char* numeros;  // printed on each job
        const char* estados;
        const char* sequencia;
        // The numeroInicial left by the run. From the series it is the last number drawn, 1236
        // after 1235 and 1236; shown only, it is 1235, as the series goes back. Typed, it is the
        // next one: 500 and 501 are used, 502 is left.
        std::int64_t janela;
    } casos[] = {
        {"sequência, entregue", 0, false, false, "001235 001236", "I 1235,I 1236", "1236", 1236},
        {"sequência, recusada", 0, true, false, "", "G 1,G 2", "1234", 0},
        {"sequência, mostrada", 0, false, true, "", "G 1,G 2", "1234", 1235},
        {"digitado, entregue", 1, false, false, "000500 000501", "I 500,I 501", "1234", 502},
        {"digitado, recusada", 1, true, false, "", "G 1,G 2", "1234", 500},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G', NOTA_SAIDA = SEQUENCIAL_NOTA_SAIDA");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1234 WHERE CODIGO_EMPRESA = 1");
        // With a null sink the job goes back to delivering where Executa reads its documents.
        job.SetSink(c.desligada ? std::make_shared<Desligada>() : nullptr);
        job.OpcoesPreview().SetPreview(c.preview);
        std::vector<print::PrintDocument> d;
        if (c.desligada) {
            // 500 is passed in every case, yet with form control 0 the forms show 001235: the
            // typed number counts only with form control 1.
            EXPECT_THROW(Executa(Firma::Dunesca, {kNotaCompleta, kNotaPessoa}, c.controla, 500), core::Exception);
        } else {
            d = Executa(Firma::Dunesca, {kNotaCompleta, kNotaPessoa}, c.controla, 500);
        }
        std::string numeros;
        if (!c.preview)
            for (const auto& doc : d) numeros += (numeros.empty() ? "" : " ") + Celula(doc, 4, 106, 6);
        EXPECT_EQ(numeros, c.numeros);
        EXPECT_EQ(Estado(kNotaCompleta) + "," + Estado(kNotaPessoa), c.estados);
        EXPECT_EQ(Sequencia(), c.sequencia);
        // A refused run ends by an exception, and the number in the table is then not compared.
        if (!c.desligada) {
            EXPECT_EQ(resultado.numeroInicial, c.janela);
        }
    }
    // The job belongs to the fixture and keeps its settings; the run below needs a delivering sink
    // and no preview.
    job.SetSink(nullptr);
    job.OpcoesPreview().SetPreview(false);
    // The titles take the recorded number; a note printed before keeps its own number with
    // the form control off, draws none and is not recorded again.
    EXPECT_EQ(Texto("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1"), "500-1");
    // The number is set in the note alone: its title still reads 500-1 from the typed run
    // delivered above.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I', NOTA_SAIDA = 4321 WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    const auto d = Executa(Firma::Dunesca, {kNotaCompleta});
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(Celula(d[0], 4, 106, 6), "004321");
    // The instalment takes the note's 4321 in place of the 500 stored in the title.
    EXPECT_EQ(Celula(d[0], 26, 59, 20), "              4321-1");
    EXPECT_EQ(Estado(kNotaCompleta), "I 4321");
    EXPECT_EQ(Sequencia(), "1234");
}

}  // namespace
}  // namespace layouts_testes
