// Sarvona's form on the fixture's notes: its goldens, one job per note under the stored
// number, the carry-over at 17 units with the page marks, a body remark line by line, the
// export block of a customer abroad, the series, and the note recorded only once its job
// printed.
#include "layouts/nota_saida/Sarvona.h"

#include "database/routines/Builders.h"
#include "layouts/tests/NotasFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/Routines.h"
#include "platform/print/TextRenderer.h"

namespace layouts_testes {
namespace {

// A printer that takes the first job and refuses the next.
class SegundaRecusada : public print::PrintSink {
public:
    // Keeps only a reference to the sink it wraps, so that sink has to outlive this object. The
    // last test wraps the fixture's own sink, which is how the job that gets through still shows
    // up in the documents it counts.
    explicit SegundaRecusada(print::PrintSink& destino) : destino_(destino) {}
    void Deliver(const print::PrintDocument& d, const Target& alvo) override {
        // The comparison sees the count before the increment: 0 on the first call, which passes,
        // and 1 or more afterwards, which throws. The throw comes before the forwarding, so a
        // refused job leaves no document in the wrapped sink.
        if (entregues_++ > 0) throw core::Exception("impressora desligada");
        destino_.Deliver(d, alvo);
    }
    void DeliverPdf(const std::string& arquivo, const std::string& nome, const Target& alvo) override {
        if (entregues_++ > 0) throw core::Exception("impressora desligada");
        destino_.DeliverPdf(arquivo, nome, alvo);
    }

private:
    print::PrintSink& destino_;
    // Shared by Deliver and DeliverPdf, so a text job followed by a PDF job also counts as first
    // and second.
    int entregues_ = 0;
};

// Each test prepares rows through the fixture, runs the layout and reads cells back from the
// delivered documents and states back from the tables. Em takes row, column and length, with an
// optional page index that starts at 0 and defaults to the first page; Linha takes a whole row in
// the same way.
class Sarvona : public NotasFixture {
protected:
    void SetUp() override {
        NotasFixture::SetUp();
        // Moves the stored numbers away from the sequence keys, so note 1 is 4001 and a layout
        // that printed the key instead would be caught. It touches only the rows present at this
        // point: a note built later with NotaDeItens keeps its own number, which is why note 7
        // prints 000007 further down.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 4000 + SEQUENCIAL_NOTA_SAIDA");
    }
    layouts::sarvona::TRodada Rodada(bool confirma = true) {
        layouts::sarvona::TRodada r;
        // The number Imprime hands back when the dialog is not confirmed. 77 lies far from the
        // 4001 and up of the stored numbers, so the two outcomes cannot be mistaken for each
        // other.
        r.numeroInicial = 77;
        r.job = &job;
        // Captures the answer by value, because the function object is called after this method
        // has returned and its parameter is gone.
        r.dialogo = [confirma] { return confirma; };
        return r;
    }
    // The notes' documents of the last run, one per note.
    std::vector<print::PrintDocument> Executa(const std::vector<int>& notas) {
        // The TRodada built below carries no note keys, so the selection has to be in place before
        // Imprime runs.
        Chave0(notas);
        // The sink keeps the documents of earlier runs in the same test. Remembering the size
        // beforehand lets the return take only what this run added, and it returns copies, so one
        // run's result stays usable after the next.
        const std::size_t antes = impressao.Sink().Documents().size();
        layouts::sarvona::Imprime(Rodada());
        const auto& d = impressao.Sink().Documents();
        return {d.begin() + static_cast<std::ptrdiff_t>(antes), d.end()};
    }
    // Joins situation, stored number and series into one text such as "I 4001 1", so a single
    // comparison covers all three. NVL turns a series not yet written into "-", as in "G 4001 -".
    std::string Estado(int nota) {
        return Texto("SELECT SITUACAO || ' ' || NOTA_SAIDA || ' ' || NVL(SERIE, '-') FROM KORVA_MAT.NOTA_SAIDA "
                     "WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
    }
    // Takes the order's key, not the note's. A date not yet written reads as "-".
    std::string Impressao(int pedido) {
        return Texto("SELECT NVL(TO_CHAR(DATA_IMPRESSAO_NOTA, 'DD/MM/YYYY'), '-') FROM KORVA_VEN.PEDIDO "
                     "WHERE SEQUENCIAL_PEDIDO = " + std::to_string(pedido));
    }
};

TEST_F(Sarvona, EachNotePrintsInItsOwnJobUnderItsStoredNumberAndMatchesTheGoldens) {
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_SELO_FISCAL = 1 WHERE CODIGO_EMPRESA = 1");
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SELO_FISCAL = 'SF-0042' WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    // The keys go in with note 2 ahead of note 1, so finding 4001 in the first document below
    // proves that the run sorts by stored number and does not follow the order of selection.
    Chave0({kNotaPessoa, kNotaCompleta});
    const std::size_t antes = impressao.Sink().Documents().size();
    EXPECT_EQ(layouts::sarvona::Imprime(Rodada()), 4002) << "the window keeps the last note's stored number";
    const auto& docs = impressao.Sink().Documents();
    // An ASSERT and not an EXPECT, because the lines below index docs[antes] and docs[antes + 1]
    // and would read past the end if a job were missing.
    ASSERT_EQ(docs.size(), antes + 2) << "one job per note";
    const print::PrintDocument& d = docs[antes];  // stored-number order: 4001 first
    ASSERT_EQ(d.pages.size(), 1u);
    Goldens("sarvona", d);
    EXPECT_EQ(Em(d, 3, 144, 6), "004001");
    EXPECT_EQ(Em(d, 8, 56, 5), "5.101");
    EXPECT_EQ(Em(d, 11, 104, 18), "11.222.333/0001-81");
    EXPECT_EQ(Em(d, 11, 146, 10), "13/03/2024");
    EXPECT_EQ(Em(d, 15, 106, 12), "110042490114");
    EXPECT_EQ(Em(d, 16, 10, 40), "ESTA NF ACOMPANHA SELO FISCAL N. SF-0042");
    // A kilo product: its pieces after the description, 12,345 kg at 91 and 245,67 (12,345 x 19,90).
    EXPECT_EQ(Em(d, 19, 2, 7), "    101");
    EXPECT_EQ(core::TrimRight(Em(d, 19, 14, 50)), "PICANHA BOVINA RESFRIADA - 003");
    EXPECT_EQ(Em(d, 19, 91, 12), "      12,345");
    EXPECT_EQ(Em(d, 19, 106, 10), "   19,9000");
    EXPECT_EQ(Em(d, 19, 126, 10), "    245,67");
    EXPECT_EQ(Em(d, 19, 140, 4), "12,0");
    // A box billed by the unit: the quantity at 94, no weight.
    EXPECT_EQ(core::Trim(Em(d, 21, 91, 14)), "004");
    EXPECT_EQ(Em(d, 21, 126, 10), "     60,00");
    EXPECT_EQ(core::TrimRight(Em(d, 22, 14, 40)), "NUMERO DO LACRE..........:  L-778");
    // The body remark's two lines each on its own row.
    EXPECT_EQ(core::TrimRight(Linha(d, 23)), "ENTREGAR PELA MANHÃ");
    EXPECT_EQ(core::TrimRight(Linha(d, 24)), "PORTARIA 2 - DOCA 4");
    // The three totals hang together: products 581,84 plus 25,50 give 607,34. The summary row
    // further down applies 12 % to the same 581,84, which is 69,8208 and prints as 69,82.
    EXPECT_EQ(Em(d, 42, 138, 6), "581,84");
    EXPECT_EQ(Em(d, 44, 12, 5), "25,50");
    EXPECT_EQ(Em(d, 44, 138, 6), "607,34");
    EXPECT_EQ(Em(d, 51, 5, 2), "18");
    EXPECT_EQ(Em(d, 52, 30, 17), "Pedido No. - 7001");
    EXPECT_EQ(core::TrimRight(Linha(d, 54)), "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
    EXPECT_EQ(core::TrimRight(Linha(d, 55)),
              "   5101        581,84 ICMS NORMAL                     69,82     12,00");
    EXPECT_EQ(core::TrimRight(Linha(d, 56)), "A-02013000       B-16010000");
    EXPECT_EQ(core::TrimRight(Em(d, 63, 40, 60)), "Cliente: 10 - AÇOUGUE BOA CARNE LTDA");
    EXPECT_EQ(Em(d, 63, 105, 19), "Valor Total: 607,34");
    EXPECT_EQ(Em(docs[antes + 1], 3, 144, 6), "004002");
    // The second note's customer is a person, so the same cell that held a CNPJ mask on the first
    // form takes the shorter CPF mask here.
    EXPECT_EQ(Em(docs[antes + 1], 11, 104, 14), "123.456.789-09");
    EXPECT_EQ(Estado(kNotaCompleta) + "," + Estado(kNotaPessoa), "I 4001 1,I 4002 1");
    EXPECT_EQ(Impressao(kNotaCompleta), "13/03/2024");
}

TEST_F(Sarvona, SeventeenUnitsFitAPageAndTheEighteenthCarriesOver) {
    // The load's seal adds one row to the products.
    NotaDeItens(kNotaCheia, 16);
    // 16 products fill rows 19 to 34 and the seal takes row 35, the 17th unit, so everything still
    // fits on one form.
    auto d = Executa({kNotaCheia});
    ASSERT_EQ(d.size(), 1u);
    ASSERT_EQ(d[0].pages.size(), 1u);
    EXPECT_EQ(core::TrimRight(Em(d[0], 35, 14, 40)), "NUMERO DO LACRE..........:  L-778");
    EXPECT_EQ(core::TrimRight(Linha(d[0], 39)), "") << "no authorisation on a single page";

    NotaDeItens(kNotaCheia, 17);
    d = Executa({kNotaCheia});
    // The 17 products now fill rows 19 to 35 by themselves, and the seal, as the 18th unit, is
    // what forces the second form.
    ASSERT_EQ(d[0].pages.size(), 2u);
    // Refers into d, so it is bound only after d has been assigned the second run; another
    // assignment to d would leave it dangling.
    const print::PrintDocument& p = d[0];
    EXPECT_EQ(Em(p, 35, 2, 7), "    101") << "the 17th row";
    // The amount carried is the sum of the products already printed, 17 x 10,00 = 170,00. The same
    // figure comes back in the foot of this page and on the first product row of the next.
    EXPECT_EQ(core::TrimRight(Em(p, 36, 28, 40)), "A TRANSPORTAR....    170,00");
    EXPECT_EQ(core::TrimRight(Linha(p, 39)), "           EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
    // A page that continues shows asterisks where the totals would stand; the figures themselves
    // are expected only on the last page.
    EXPECT_EQ(Em(p, 42, 12, 6), "******");
    EXPECT_EQ(Em(p, 47, 2, 16), std::string(16, '*'));
    EXPECT_EQ(core::TrimRight(Linha(p, 59)), " Folha 01 / 02 - Continua...");
    EXPECT_EQ(Em(p, 63, 105, 19), "Valor Total: 170,00");
    // The next form: the header again (the issue date at 148) and the amount carried.
    EXPECT_EQ(Em(p, 3, 144, 6, 1), "000007");
    EXPECT_EQ(Em(p, 11, 148, 10, 1), "13/03/2024");
    EXPECT_EQ(core::TrimRight(Em(p, 19, 10, 40, 1)), "DE TRANSPORTE .....  170,00");
    EXPECT_EQ(core::TrimRight(Em(p, 20, 14, 40, 1)), "NUMERO DO LACRE..........:  L-778");
    EXPECT_EQ(core::TrimRight(Linha(p, 39, 1)), "           EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
    EXPECT_EQ(Em(p, 42, 138, 6, 1), "170,00");
    // No ICMS summary rows: the last page's mark takes the row after the heading.
    EXPECT_EQ(core::TrimRight(Linha(p, 55, 1)), " Folha 02 / 02");
    EXPECT_EQ(Em(p, 56, 1, 10, 1), "A-02013000");
    Goldens("sarvona_transporte", p);
}

TEST_F(Sarvona, EveryNoteOfARunNumbersItsPagesFromOne) {
    // With more than 17 units each, both notes need two forms. A page counter carried over from
    // one note to the next would head the second document with Folha 03 in place of 01.
    NotaDeItens(kNotaCheia, 20);
    NotaDeItens(8, 20);
    const auto d = Executa({8, kNotaCheia});
    ASSERT_EQ(d.size(), 2u);
    for (const auto& doc : d) {
        ASSERT_EQ(doc.pages.size(), 2u);
        EXPECT_EQ(core::TrimRight(Linha(doc, 59)), " Folha 01 / 02 - Continua...");
    }
}

TEST_F(Sarvona, ABodyRemarkOfThreeLinesTakesThreeRowsAndThreeUnits) {
    NotaDeItens(kNotaCheia, 13);
    // The text ends in a line break on purpose. Were that break counted as a fourth, empty line,
    // the note would reach 18 units and the single page expected below would become two.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'DOCA 1' || CHR(13) || CHR(10) || 'DOCA 2' || CHR(13) || "
           "CHR(10) || 'DOCA 3' || CHR(13) || CHR(10) WHERE SEQUENCIAL_NOTA_SAIDA = 7");
    // 13 products, the seal and three lines: 17 units on one page.
    auto d = Executa({kNotaCheia});
    ASSERT_EQ(d[0].pages.size(), 1u);
    EXPECT_EQ(core::TrimRight(Em(d[0], 32, 14, 40)), "NUMERO DO LACRE..........:  L-778");
    EXPECT_EQ(core::TrimRight(Linha(d[0], 33)), "DOCA 1");
    EXPECT_EQ(core::TrimRight(Linha(d[0], 34)), "DOCA 2");
    EXPECT_EQ(core::TrimRight(Linha(d[0], 35)), "DOCA 3");
    // One more product: the third line is the 18th unit and goes to the next form.
    NotaDeItens(kNotaCheia, 14);
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'DOCA 1' || CHR(13) || CHR(10) || 'DOCA 2' || CHR(13) || "
           "CHR(10) || 'DOCA 3' || CHR(13) || CHR(10) WHERE SEQUENCIAL_NOTA_SAIDA = 7");
    d = Executa({kNotaCheia});
    ASSERT_EQ(d[0].pages.size(), 2u);
    EXPECT_EQ(core::TrimRight(Linha(d[0], 35)), "DOCA 2");
    // 14 products x 10,00. The seal and the remark lines take up units but add nothing to the
    // amount.
    EXPECT_EQ(core::TrimRight(Em(d[0], 36, 28, 40)), "A TRANSPORTAR....    140,00");
    EXPECT_EQ(core::TrimRight(Em(d[0], 19, 10, 40, 1)), "DE TRANSPORTE .....  140,00");
    EXPECT_EQ(core::TrimRight(Linha(d[0], 20, 1)), "DOCA 3");
}

TEST_F(Sarvona, ACustomerAbroadGetsTheExportBlockInsteadOfTheSummary) {
    // Production planning's contract, as an installation that keeps one answers.
    auto& registro = db::RoutineRegistry::Default();
    const auto padrao = registro.Find("KORVA_PCP.NUMERO_CONTRATO");
    // Checked before anything is replaced, since putting the routine back dereferences padrao.
    ASSERT_TRUE(padrao);
    registro.Register(database::builders::QueryFunction("KORVA_PCP.NUMERO_CONTRATO", db::FieldType::String,
                                                        {{"P_SEQUENCIAL_NOTA_SAIDA", db::FieldType::Float}},
                                                        "SELECT 'CT-2024/17' FROM DUAL"));
    // Two carriage returns and a line feed stand between the sentences, and the expected text has
    // a single space there. The accents are expected to be gone as well.
    const std::string observacao = "EMBARQUE NO PORTO DE PARANAGUÁ, CONTÊINER REFRIGERADO" + std::string(2, '\r') +
                                   "\nDESTINO ASSUNÇÃO " + std::string(100, 'Z');
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET OBSERVACAO_NOTA = '" + observacao + "' WHERE SEQUENCIAL_PEDIDO = 3");
    const auto d = Executa({kNotaColvera});
    // Done straight after the run and ahead of the ASSERT below, because a failed ASSERT leaves
    // the test at once and would skip it.
    registro.Register(*padrao);
    ASSERT_EQ(d.size(), 1u);
    const print::PrintDocument& p = d[0];
    // Customer "E": the foreigner's tax number and no registration.
    EXPECT_EQ(Em(p, 11, 104, 18), "00.000.000/0000-00");
    EXPECT_EQ(Em(p, 15, 106, 6), "ISENTO");
    EXPECT_EQ(Em(p, 52, 60, 10), "CT-2024/17");
    const std::string junto = "EMBARQUE NO PORTO DE PARANAGUA, CONTEINER REFRIGERADO DESTINO ASSUNCAO " + std::string(100, 'Z');
    // The joined text has 171 characters, 71 of words and 100 of Z, cut every 79 without regard to
    // words: rows 54 and 55 take 79 each and row 56 the remaining 13.
    EXPECT_EQ(core::TrimRight(Linha(p, 54)), junto.substr(0, 79));
    EXPECT_EQ(core::TrimRight(Linha(p, 55)), junto.substr(79, 79));
    EXPECT_EQ(core::TrimRight(Linha(p, 56)), junto.substr(158));
    EXPECT_EQ(core::TrimRight(Linha(p, 57)), "");
    EXPECT_EQ(Em(p, 59, 1, 10), "A-02013000") << "the classifications after row 58";
    // Without contract or remark the block stays empty; the stand-in has no contract.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET OBSERVACAO_NOTA = NULL WHERE SEQUENCIAL_PEDIDO = 3");
    const auto e = Executa({kNotaColvera});
    EXPECT_EQ(core::TrimRight(Em(e[0], 52, 60, 20)), "");
    EXPECT_EQ(core::TrimRight(Linha(e[0], 54)), "");
    // A customer at home with a base percentage gets neither.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET PERCENTUAL_BASE = 10 WHERE CODIGO_EMPRESA = 1");
    // This customer is not abroad, so the base percentage alone has to suppress the summary on row
    // 54 without bringing in the export block. The classifications then move up to row 38.
    const auto f = Executa({kNotaCompleta});
    EXPECT_EQ(core::TrimRight(Linha(f[0], 54)), "");
    EXPECT_EQ(Em(f[0], 38, 1, 10), "A-02013000") << "the classifications after the remarks' row";
}

TEST_F(Sarvona, TheCarrierByItsKindAndTheRemarksWhenTheBaseIsReduced) {
    // The mask follows the digits: 14 take the CNPJ form, 11 the CPF form, and a lone dot is
    // printed as it stands.
    struct Caso {
        const char* cgc;
        const char* impresso;
    } casos[] = {{"33444555000166", "33.444.555/0001-66"}, {"12345678909", "123.456.789-09"}, {".", "."}};
    t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 1}, {"RAZAO_SOCIAL", "TRANSPORTES RIO BRILHANTE LTDA"}});
    // A second carrier that no note uses. Its tax number would appear in the cell if the carrier
    // were not looked up by the note's own key.
    t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 2}, {"RAZAO_SOCIAL", "OUTRA"}, {"CGC", "99999999000199"}});
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_TRANSPORTADORA = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 2");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cgc);
        t.Exec(std::string("UPDATE KORVA_VEN.TRANSPORTADORA SET CGC = '") + c.cgc + "' WHERE SEQUENCIAL_TRANSPORTADORA = 1");
        const auto d = Executa({kNotaPessoa});
        EXPECT_EQ(core::TrimRight(Em(d[0], 47, 128, 20)), c.impresso);
        EXPECT_EQ(core::TrimRight(Em(d[0], 47, 1, 40)), "TRANSPORTES RIO BRILHANTE LTDA");
    }
    // The note's remarks print from row 37 in pieces of 152 only when the products and the
    // ICMS base differ.
    const std::string remark = std::string(152, 'A') + std::string(10, 'B');
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES = '" + remark + "' WHERE SEQUENCIAL_NOTA_SAIDA = 2");
    auto d = Executa({kNotaPessoa});
    EXPECT_EQ(core::TrimRight(Linha(d[0], 37)), "") << "products 521,84 = base 521,84";
    // Changes the product total alone and leaves the base at 521,84, so the difference is the one
    // thing that can make the remark appear. Its 162 characters then split into 152 and 10.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = 600 WHERE SEQUENCIAL_NOTA_SAIDA = 2");
    d = Executa({kNotaPessoa});
    EXPECT_EQ(core::TrimRight(Linha(d[0], 37)), std::string(152, 'A'));
    EXPECT_EQ(core::TrimRight(Linha(d[0], 38)), std::string(10, 'B'));
}

TEST_F(Sarvona, ANoteIsRecordedWithItsSeriesOnlyOnceItsJobPrinted) {
    // One row per way a run can end. lanca says whether Imprime must throw, controla whether the
    // company's series is used, and documentos how many jobs must reach the sink; the two texts
    // are the states expected in the tables afterwards.
    struct Caso {
        const char* nome;
        bool desligada, preview, confirma, lanca;
        int controla;
        std::size_t documentos;
        const char* estados;
        const char* impressao;
    } casos[] = {
        {"entregue", false, false, true, false, 0, 2, "I 4001 1,I 4002 1", "13/03/2024"},
        {"série da empresa", false, false, true, false, 1, 2, "I 4001 7,I 4002 7", "13/03/2024"},
        {"recusada pela impressora", true, false, true, true, 0, 0, "G 4001 -,G 4002 -", "-"},
        {"mostrada", false, true, true, false, 0, 0, "G 4001 -,G 4002 -", "-"},
        {"dialogo cancelado", false, false, false, false, 0, 0, "G 4001 -,G 4002 -", "-"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G', SERIE = NULL");
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = NULL");
        // The company's series is 7 in every case and only the switch changes. With the switch at
        // 0 the notes are expected to get 1, with it at 1 they get 7.
        t.Exec("UPDATE KORVA_VEN.PARAMETROS SET SERIE = '7', CONTROLA_NUMERACAO_NOTA = " + std::to_string(c.controla));
        Chave0({1, 2});
        // A null sink sends the job back to the fixture's own sink, where the documents are
        // counted. Sink and preview option both stay on the job between runs, so both are set on
        // every pass.
        job.SetSink(c.desligada ? std::make_shared<Desligada>() : nullptr);
        job.OpcoesPreview().SetPreview(c.preview);
        const std::size_t antes = impressao.Sink().Documents().size();
        // A refusing printer surfaces as an exception out of Imprime. The other cases return: 4002
        // when the dialog was confirmed, even if the job was only shown, and the initial 77 when
        // it was not.
        if (c.lanca) EXPECT_THROW(layouts::sarvona::Imprime(Rodada(c.confirma)), core::Exception);
        else EXPECT_EQ(layouts::sarvona::Imprime(Rodada(c.confirma)), c.confirma ? 4002 : 77);
        EXPECT_EQ(impressao.Sink().Documents().size(), antes + c.documentos);
        EXPECT_EQ(Estado(kNotaCompleta) + "," + Estado(kNotaPessoa), c.estados);
        EXPECT_EQ(Impressao(kNotaCompleta), c.impressao);
        if (!c.confirma) {
            EXPECT_FALSE(job.Aberto()) << "an unconfirmed dialog opens no job";
        }
    }
    job.SetSink(nullptr);
    job.OpcoesPreview().SetPreview(false);
    // The printer refuses the second note: the first stays printed and recorded.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G', SERIE = NULL");
    auto segunda = std::make_shared<SegundaRecusada>(impressao.Sink());
    job.SetSink(segunda);
    Chave0({kNotaCompleta, kNotaColvera});
    const std::size_t antes = impressao.Sink().Documents().size();
    // The first job is delivered and its note recorded before the second is refused, so each note
    // is written on its own and not at the end of the run.
    EXPECT_THROW(layouts::sarvona::Imprime(Rodada()), core::Exception);
    job.SetSink(nullptr);
    EXPECT_EQ(impressao.Sink().Documents().size(), antes + 1);
    EXPECT_FALSE(job.Aberto());
    // The series is 1 and not 7 because the last case of the loop left CONTROLA_NUMERACAO_NOTA at
    // 0.
    EXPECT_EQ(Estado(kNotaCompleta) + "," + Estado(kNotaColvera), "I 4001 1,G 4003 -");
}

}  // namespace
}  // namespace layouts_testes
