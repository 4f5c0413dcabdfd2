// The quarvio return invoices on the fixture's returns: each form against its goldens,
// the body, references and remarks at their limits, the recording only once the job
// printed, the router and what the owner must offer.
#include <memory>

#include "layouts/nota_devolucao/Quarvio.h"
#include "layouts/nota_saida/Quarvio.h"
#include "layouts/nota_devolucao/Devolucao.sql.h"
#include "layouts/nota_devolucao/DevolucaoLotavia.sql.h"
#include "layouts/tests/NotasFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/print/TextRenderer.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/Variant.h"

namespace layouts_testes {
namespace {

namespace dev = layouts::devolucao;

// The host's return list as the layouts see it: its list under a cursor, its print dialog
// and the property chosen.
class DonoRural : public ui::Component, public dev::IPropriedadeRural {
public:
    // The layouts look the owner's parts up by name, so these names are part of the contract: an
    // owner without Q_Devolucao or PrintDialog1 is refused with a message that quotes the missing
    // name. Both objects are created with this component as their owner.
    DonoRural() {
        SetName("F_Devolucao_Nota_Saida");
        lista = NovaQuery(this, "Q_Devolucao",
                          {"SELECT ID_DEVOLUCAO_CLIENTE FROM KORVA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = :ID"});
        auto* d = new ui::PrintDialog(this);
        d->SetName("PrintDialog1");
    }
    // Whatever stands in propriedade at the time of the print is what the layout gets, so a test
    // can switch the property between two prints on the same owner.
    std::int64_t vIdPropriedadeRural() const override { return propriedade; }
    // Puts the list's cursor on one return by closing the query, binding the new key and opening
    // it again. The router test depends on this, because the router picks its form from the
    // current return; the selection to print comes separately from key 0.
    void Atual(int devolucao) {
        lista->Close();
        lista->ParamByName("ID")->SetAsInteger(devolucao);
        lista->Open();
    }
    db::Query* lista;
    // 0 stands for no property chosen, and the customer's own address prints then, just as for a
    // key that matches no property.
    std::int64_t propriedade = 0;
};

class NotaDevolucao : public NotasFixture {
protected:
    void SetUp() override {
        NotasFixture::SetUp();
        Devolucoes();
    }
    // Prints key 0 on the form; the job as delivered (or as last composed).
    const print::PrintDocument& Imprime(dev::quarvio::Forma forma, const std::vector<int>& devolucoes) {
        // The selection has to be in place before the run, since ImprimeDevolucoes receives only
        // the window and the layout and takes the returns from key 0.
        Chave0(devolucoes);
        dev::ImprimeDevolucoes(dev::LeJanela(&dono, &job), dev::quarvio::Layout(forma));
        // The reference points into the shared job, so a later print with the same job can change
        // what it shows. Check the cells before printing again, or copy the document first.
        return job.Documento();
    }
    // Reads situation and entry note number as one text, with '-' for a null: "I 3301" is a
    // recorded return, "G -" one with a situation but no number, "- -" one with neither.
    std::string Estado(int devolucao) {
        return Texto("SELECT NVL(SITUACAO, '-') || ' ' || NVL(TO_CHAR(NUMERO_NOTA_ENTRADA), '-') FROM "
                     "KORVA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = " + std::to_string(devolucao));
    }
    std::string Sequencia(int empresa) {
        return Texto("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = " +
                     std::to_string(empresa));
    }
    // Outgoing notes 301.. of company 4 numbered 60001.., each with one item of product 1.
    std::vector<int> NotasReferidas(int n) {
        std::vector<int> notas;
        for (int i = 0; i < n; ++i) {
            // Keys above 300 keep these notes apart from the fixture's own, so a test can delete
            // them with a plain "> 300" before it calls this again. A second call without that
            // delete would insert the same keys twice.
            const int seq = 301 + i;
            // The day is 1 + i % 9, so it stays a single digit behind the fixed "0": i = 8 gives
            // 09/03/2024 and i = 9 starts again at 01/03/2024.
            t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", seq}, {"NOTA_SAIDA", 60001 + i}, {"CODIGO_EMPRESA", 4},
                                              {"CODIGO_CLIENTE", 10}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"SITUACAO", "I"},
                                              {"DATA_EMISSAO", "0" + std::to_string(1 + i % 9) + "/03/2024"}});
            t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", 3000 + i}, {"SEQUENCIAL_NOTA_SAIDA", seq},
                                                      {"SEQUENCIAL_PRODUTO", 1}, {"QUANTIDADE", 1}, {"PESO", 1}, {"VALOR_UNITARIO", 10}});
            notas.push_back(seq);
        }
        return notas;
    }
    DonoRural dono;
};

// The goldens cover the whole page; the single cells below pin the values that can be worked out
// by hand, and the last checks read back what the print wrote to the database.
TEST_F(NotaDevolucao, TheColveraFormMatchesItsGoldensAndRecordsTheReturnOnceItPrinted) {
    const print::PrintDocument& d = Imprime(dev::quarvio::Forma::Colvera, {kDevolucaoColvera});
    // An assertion rather than an expectation, as the cell checks below make no sense without
    // exactly one delivered document and its page.
    ASSERT_EQ(impressao.Sink().Documents().size(), 1u);
    ASSERT_EQ(d.pages.size(), 1u);
    Goldens("devolucao_colvera", d);
    EXPECT_EQ(Em(d, 3, 100, 2), "XX");
    // The window is 41 columns wide on purpose: the text fills 40 and the blank in the last one
    // shows that it was cut there.
    EXPECT_EQ(Em(d, 8, 5, 41), "DEVOLUÇÃO DE VENDA DE PRODUÇÃO DO ESTABE ") << "the first 40 characters";
    EXPECT_EQ(Em(d, 8, 48, 4), "1202");
    EXPECT_EQ(Em(d, 11, 5, 26), "510 - ACOUGUE BOA CARNE LT");
    EXPECT_EQ(Em(d, 11, 92, 18), "11.222.333/0001-81");
    // By hand: 5,125 kg x 19,90 = 101,9875 -> 101,99; 3,250 kg x 32,49 = 105,5925 -> 105,59.
    EXPECT_EQ(Em(d, 22, 6, 7), "    101");
    EXPECT_EQ(Em(d, 22, 68, 7), "    002") << "the quantity in \"00#.###\"";
    EXPECT_EQ(Em(d, 22, 91, 7), "  5,125");
    EXPECT_EQ(Em(d, 22, 104, 10), "     19,90");
    EXPECT_EQ(Em(d, 22, 122, 10), "    101,99");
    EXPECT_EQ(Em(d, 22, 134, 4), "0,0") << "the colvera note's customer is abroad: its region's line";
    EXPECT_EQ(Em(d, 22, 78, 3), "041");
    EXPECT_EQ(Em(d, 23, 122, 10), "    105,59");
    EXPECT_EQ(Em(d, 23, 134, 4), "12,0");
    // The promotional discount of the colvera note (its special one is not listed).
    EXPECT_EQ(Em(d, 24, 16, 34), "DESCONTO PROMOCIONAL.....:  10.00%");
    EXPECT_EQ(Em(d, 24, 122, 10), "      5,00");
    EXPECT_EQ(core::Trim(Linha(d, 25)), "ENTREGAR PELA MANHA") << "the complete note's body remark, first line";
    EXPECT_EQ(core::Trim(Linha(d, 26)), "PORTARIA 2 - DOCA 4");
    EXPECT_EQ(core::Trim(Linha(d, 27)), "") << "one empty row below the body";
    EXPECT_EQ(core::Trim(Linha(d, 28)), "DEVOLUCAO POR AVARIA CAIXAS AMASSADAS");
    // The goods total is the sum of the two rounded rows: 101,99 + 105,59 = 207,58. Adding the
    // unrounded products, 101,9875 + 105,5925, would give 207,58 as well, so this cell alone does
    // not tell the two ways apart.
    EXPECT_EQ(Em(d, 43, 21, 6), "207,58");
    EXPECT_EQ(Em(d, 43, 126, 6), "207,58");
    EXPECT_EQ(Em(d, 45, 21, 4), "0,00") << "the freight box the form never fills";
    EXPECT_EQ(Em(d, 45, 75, 4), "1,50");
    EXPECT_EQ(Em(d, 45, 101, 4), "1,25");
    // The goods less the promotional discount: 207,58 - 5,00 = 202,58. The 1,50 and 1,25 printed
    // on the same row are not added in.
    EXPECT_EQ(Em(d, 45, 126, 6), "202,58");
    EXPECT_EQ(Em(d, 48, 89, 1), "1") << "freight paid by the issuer ('C')";
    EXPECT_EQ(Em(d, 52, 100, 9), "    9,875");
    EXPECT_EQ(Em(d, 55, 5, 30), "ENTRADA DEVOLUCAO REFERENTE A:");
    EXPECT_EQ(core::Trim(Linha(d, 56)), "NOTA FISCAL Nro. 3 EMITIDA EM: 13/03/2024");
    EXPECT_EQ(core::Trim(Linha(d, 57)), "NOTA FISCAL Nro. 1 EMITIDA EM: 13/03/2024");
    // The lower listing: products only, the discount's and the remark's rows empty.
    EXPECT_EQ(Em(d, 72, 122, 10), "    101,99");
    EXPECT_EQ(Em(d, 73, 101, 7), "  3,250");
    EXPECT_EQ(core::Trim(Linha(d, 74)), "");
    EXPECT_EQ(Estado(kDevolucaoColvera), "I 3301");
    EXPECT_EQ(Sequencia(4), "3301") << "the series set to the number, lower than before or not";
    // Only that return and that company's series.
    EXPECT_EQ(Estado(kDevolucaoSenvara) + "," + Estado(kDevolucaoCancelada), "- -,C -");
    EXPECT_EQ(Sequencia(1) + "," + Sequencia(5), "1234,700");
}

TEST_F(NotaDevolucao, TheReturnListsItsInvoicesDiscountsAsTheInvoiceDoes) {
    // The colvera note on its own outgoing form: its promotional discount's row, the special
    // one left out; the return of it on the same form prints the same row.
    Chave0({kNotaColvera});
    layouts::TResultadoRodada r;
    layouts::ImprimeNotas(Janela(kNotaColvera), layouts::quarvio::Layout(layouts::quarvio::Forma::Colvera), r);
    // A copy, because the return is printed next through the same sink and a reference into its
    // list of documents might not survive that.
    const print::PrintDocument saida = impressao.Sink().Documents().back();
    const std::string rotulo = "DESCONTO PROMOCIONAL.....:  10.00%";
    int linha = 0;
    // The outgoing form's row is searched for instead of fixed, as only the columns matter here.
    // The loop stops at the first match, and linha still 0 afterwards means the label was not
    // printed at all.
    for (int l = 1; l <= 96 && !linha; ++l)
        if (Em(saida, l, 16, 34) == rotulo) linha = l;
    ASSERT_NE(linha, 0) << print::RenderPlainText(saida);
    EXPECT_EQ(Em(saida, linha, 122, 10), "      5,00");
    // "1.00%" does not occur inside "10.00%", so the promotional row cannot trip this check.
    EXPECT_EQ(print::RenderPlainText(saida).find("1.00%"), std::string::npos);
    const print::PrintDocument& d = Imprime(dev::quarvio::Forma::Colvera, {kDevolucaoColvera});
    EXPECT_EQ(Em(d, 24, 16, 34), rotulo);
    EXPECT_EQ(Em(d, 24, 122, 10), "      5,00");
    EXPECT_EQ(print::RenderPlainText(d).find("1.00%"), std::string::npos);
}

// A zero value suppresses the amount but not the row. The blank window of 40 columns from 100
// takes in the value column at 122 as well as the cells to its right.
TEST_F(NotaDevolucao, ADiscountOfNothingPrintsItsTextWithoutAValue) {
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_DESCONTO SET VALOR = 0 WHERE ID_NOTA_SAIDA_DESCONTO = 1");
    const print::PrintDocument& d = Imprime(dev::quarvio::Forma::Colvera, {kDevolucaoColvera});
    EXPECT_EQ(Em(d, 24, 16, 34), "DESCONTO PROMOCIONAL.....:  10.00%");
    EXPECT_EQ(core::Trim(Em(d, 24, 100, 40)), "");
}

TEST_F(NotaDevolucao, OnlyKeyZerosReturnsPrint) {
    // A second return is selected under key 1. It must neither add a page nor be recorded, which
    // is why both the page count and its state are checked.
    InsereClausulaIn(1, Variant(std::int64_t(kDevolucaoSenvara)));
    const print::PrintDocument& d = Imprime(dev::quarvio::Forma::Colvera, {kDevolucaoColvera});
    EXPECT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(Estado(kDevolucaoSenvara), "- -");
}

TEST_F(NotaDevolucao, UnderMetodoCTheDocumentIsTheEntitysWithoutItsPunctuation) {
    // The entity's document is stored with its punctuation and differs from the customer's, so the
    // printed number shows which of the two was used. The marks are put in by position, so dots
    // left in the stored text would shift the digits into the wrong groups.
    t.Exec("UPDATE KORVA_VEN.ENTIDADE SET CPF_CNPJ = '98.765.432/0001-10' WHERE ID_ENTIDADE = 910");
    for (auto [metodo, documento] : {std::pair{"METODO_C", "98.765.432/0001-10"}, std::pair{"METODO_A", "11.222.333/0001-81"}}) {
        SCOPED_TRACE(metodo);
        // The method is switched between two prints of the same return, so the run has to read the
        // setting anew each time.
        t.Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = '") + metodo + "'");
        const print::PrintDocument& d = Imprime(dev::quarvio::Forma::Colvera, {kDevolucaoColvera});
        EXPECT_EQ(Em(d, 11, 92, 18), documento);
    }
}

TEST_F(NotaDevolucao, TheSenvaraFormMatchesItsGoldens) {
    const print::PrintDocument& d = Imprime(dev::quarvio::Forma::Senvara, {kDevolucaoSenvara});
    ASSERT_EQ(impressao.Sink().Documents().size(), 1u);
    Goldens("devolucao_senvara", d);
    EXPECT_EQ(Em(d, 2, 85, 2), "XX");
    // The mask's marks print even when there are no digits to put between them, the same result
    // DocumentoDevolucao gives for type J and an empty text.
    EXPECT_EQ(Em(d, 11, 88, 4), "../-") << "a customer abroad has no document";
    EXPECT_EQ(core::Trim(Em(d, 15, 81, 10)), "") << "nor state";
    // By hand: 4 boxes sold by the unit x 15,00 = 60,00.
    EXPECT_EQ(Em(d, 21, 72, 7), "    004");
    EXPECT_EQ(Em(d, 21, 118, 10), "     60,00");
    EXPECT_EQ(Em(d, 21, 83, 3), "041");
    // Three separate cells joined into one text, each of them "0,00".
    EXPECT_EQ(Em(d, 39, 75, 4) + Em(d, 39, 101, 4) + Em(d, 41, 46, 4), "0,000,000,00");
    EXPECT_EQ(Em(d, 44, 5, 9), "O PROPRIO");
    EXPECT_EQ(Em(d, 45, 89, 1), "2");
    // The colvera check reads the weight as 9 characters, "    9,875"; this one needs 10, and
    // padding on the left must not shorten it.
    EXPECT_EQ(Em(d, 49, 100, 10), "12.345,500") << "wider than its 9 columns, never cut";
    // On this form the references begin above the heading: rows 51 to 54 come first, then the
    // heading on row 55, then the rows below it.
    EXPECT_EQ(Em(d, 51, 5, 30), "NOTA FISCAL Nro. 4 EMITIDA EM:");
    EXPECT_EQ(Em(d, 55, 5, 30), "ENTRADA DEVOLUCAO REFERENTE A:");
    EXPECT_EQ(Estado(kDevolucaoSenvara), "I 7701");
}

TEST_F(NotaDevolucao, OnlyAReturnNeitherPrintedNorCancelledIsRecordedAndOnlyWhenTheJobPrinted) {
    struct Caso {
        // The empty text is turned into a real NULL by the update below, so that "no situation" is
        // tested as its own case beside 'G'.
        const char* situacao;  // "" null
        enum { Imprime, Falha, Previa } entrega;
        // What the return and company 4's series must read after the run. The series starts each
        // case at 500, so "500" means it was left alone and "3301" that the return was recorded.
        const char* estado, *sequencia;
    } casos[] = {
        {"G", Caso::Imprime, "I 3301", "3301"}, {"", Caso::Imprime, "I 3301", "3301"},
        {"I", Caso::Imprime, "I 3301", "500"},  {"C", Caso::Imprime, "C -", "500"},
        {"G", Caso::Falha, "G -", "500"},       {"G", Caso::Previa, "G -", "500"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.situacao) + " " + std::to_string(c.entrega));
        // Each case starts from a known row, since the case before may have recorded it. The
        // number is filled in only for 'I', the state an earlier successful print would have left
        // behind.
        t.Exec("UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = " + (*c.situacao ? "'" + std::string(c.situacao) + "'"
                                                                                   : std::string("NULL")) +
               ", NUMERO_NOTA_ENTRADA = " + (std::string(c.situacao) == "I" ? "3301" : "NULL") +
               " WHERE ID_DEVOLUCAO_CLIENTE = 101");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 500 WHERE CODIGO_EMPRESA = 4");
        // A null sink puts the job back on the fixture's own one; Desligada makes the delivery
        // fail after the page has been composed.
        job.SetSink(c.entrega == Caso::Falha ? std::make_shared<Desligada>() : nullptr);
        // A preview composes the same page without putting it on paper, so it has to leave the
        // return unrecorded even though no error is raised.
        job.OpcoesPreview().SetPreview(c.entrega == Caso::Previa);
        if (c.entrega == Caso::Falha)
            EXPECT_THROW(Imprime(dev::quarvio::Forma::Colvera, {kDevolucaoColvera}), core::Exception);
        else Imprime(dev::quarvio::Forma::Colvera, {kDevolucaoColvera});
        // The page is there in each of the six cases, the failed delivery included. What differs
        // is only whether the return is recorded afterwards.
        EXPECT_EQ(job.Documento().pages.size(), 1u) << "printed again, whatever its situation";
        EXPECT_EQ(Estado(kDevolucaoColvera), c.estado);
        EXPECT_EQ(Sequencia(4), c.sequencia);
    }
    // The job is shared through the fixture, so the sink and the preview flag are set back once
    // the last case is done.
    job.SetSink(nullptr);
    job.OpcoesPreview().SetPreview(false);
}

TEST_F(NotaDevolucao, AReturnIsRecordedOnlyAfterItsJobSaidPrinted) {
    // The printer refuses the job of two returns: neither is recorded, also not the first.
    job.SetSink(std::make_shared<Desligada>());
    // Two returns in one job: recording each one as its page is composed would leave the first
    // marked as printed when the delivery fails.
    EXPECT_THROW(Imprime(dev::quarvio::Forma::Colvera, {kDevolucaoColvera, kDevolucaoSenvara}), core::Exception);
    EXPECT_EQ(Estado(kDevolucaoColvera) + "," + Estado(kDevolucaoSenvara), "G -,- -");
    EXPECT_EQ(Sequencia(4) + "," + Sequencia(5), "500,700");
    job.SetSink(nullptr);
    // Printed: both, each at its own company's series, one page each in one job.
    const print::PrintDocument& d = Imprime(dev::quarvio::Forma::Colvera, {kDevolucaoColvera, kDevolucaoSenvara});
    EXPECT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(impressao.Sink().Documents().size(), 1u);
    EXPECT_EQ(Estado(kDevolucaoColvera) + "," + Estado(kDevolucaoSenvara), "I 3301,I 7701");
    EXPECT_EQ(Sequencia(4) + "," + Sequencia(5), "3301,7701");
    // A cancelled set-up ends the run before anything is read or printed.
    t.Exec("UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'G'");
    // Only the next set-up is cancelled. The cancel comes out as EAbort, while a refusing printer
    // shows up as a core::Exception.
    impressao.Policy().CancelNextSetup();
    EXPECT_THROW(Imprime(dev::quarvio::Forma::Colvera, {kDevolucaoColvera}), core::EAbort);
    EXPECT_EQ(impressao.Sink().Documents().size(), 1u);
    // The update above reset the situation but not the number, so 3301 is still there from the
    // earlier print; the 'G' proves that the cancelled run recorded nothing.
    EXPECT_EQ(Estado(kDevolucaoColvera), "G 3301");
}

// The limit is 20 counted lines. Items count one each, and so does the entry note's one-piece
// remark; the invoice's body remark counts one even when it has two lines. So 19 items with a
// two-line remark make 20 and pass, while 20 items with it make 21 and fail.
TEST_F(NotaDevolucao, TwentyBodyLinesPassAndTheTwentyFirstDropsTheWholeJob) {
    struct Caso {
        int itens;
        const char* observacao;  // the entry note's, one piece
        bool remarkDeDuasLinhas;  // the invoice's body remark, whose second line is not counted
        bool passa;
    } casos[] = {{20, nullptr, false, true}, {19, "UMA LINHA", false, true}, {21, nullptr, false, false},
                 {20, "UMA LINHA", false, false}, {19, nullptr, true, true}, {20, nullptr, true, false}};
    // Only the items and remarks here: the colvera note's discount row would count too.
    t.Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA_DESCONTO");
    int id = 200;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.itens) + (c.observacao ? " + obs" : "") + (c.remarkDeDuasLinhas ? " + remark" : ""));
        ++id;
        // Each case gets a return of its own with a fresh key, so item counts do not mix and the
        // recorded number, 4000 + id, tells the cases apart: the first one expects "I 4201".
        Devolucao(id, 4, 4000 + id, 10, "G", {kNotaColvera}, c.itens);
        t.Exec(std::string("UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = ") +
               (c.remarkDeDuasLinhas ? "'LINHA 1' || CHR(13) || CHR(10) || 'LINHA 2'" : "NULL") +
               " WHERE SEQUENCIAL_NOTA_SAIDA = 3");
        if (c.observacao)
            t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET OBSERVACOES = '" + std::string(c.observacao) +
                   "' WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(id));
        const std::size_t antes = impressao.Sink().Documents().size();
        if (c.passa) {
            // The fixture's return, which fits, goes first. When the second one is too long, this
            // shows that the first is held back along with it.
            Imprime(dev::quarvio::Forma::Colvera, {kDevolucaoColvera, id});
            EXPECT_EQ(impressao.Sink().Documents().size(), antes + 1);
            EXPECT_EQ(Estado(id), "I " + std::to_string(4000 + id));
        } else {
            // The message must be announced to the robot before the run, because it appears during
            // the call. The run then ends with EAbort and not with an ordinary error.
            robot.ExpectMessage(ui::mtInformation, "A nota possui mais itens que o permitido!");
            EXPECT_THROW(Imprime(dev::quarvio::Forma::Colvera, {kDevolucaoColvera, id}), core::EAbort);
            EXPECT_EQ(impressao.Sink().Documents().size(), antes) << "the job never reaches paper";
            EXPECT_EQ(Estado(id), "G -");
            EXPECT_EQ(Estado(kDevolucaoColvera), "G -") << "nor the return before it in the job";
        }
        // A passing case records the first return as well, and the failing cases expect "G -" on
        // it, so it is set back after every round.
        t.Exec("UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'G', NUMERO_NOTA_ENTRADA = NULL WHERE ID_DEVOLUCAO_CLIENTE = 101");
    }
}

// Colvera has five rows for the references, 56 to 60; senvara has nine, 51 to 54 and 56 to 60,
// around the heading on row 55. Invoices beyond that are left out without an error: two of the
// seven on colvera, the tenth on senvara.
TEST_F(NotaDevolucao, TheReferencedInvoicesFillTheRowsEachFormHas) {
    struct Caso {
        dev::quarvio::Forma forma;
        int notas;
        std::vector<int> linhas;  // rows with an invoice, in order
        int rotulo;
    } casos[] = {
        {dev::quarvio::Forma::Colvera, 7, {56, 57, 58, 59, 60}, 55},
        {dev::quarvio::Forma::Colvera, 1, {56}, 55},
        {dev::quarvio::Forma::Senvara, 10, {51, 52, 53, 54, 56, 57, 58, 59, 60}, 55},
        {dev::quarvio::Forma::Senvara, 1, {51}, 55},
    };
    int id = 300;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.notas);
        ++id;
        // NotasReferidas starts at key 301 each time, so the previous case's notes have to go
        // first, and their items before them because they refer to the notes.
        t.Exec("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA > 300");
        t.Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA > 300");
        // Situation 'I' marks the return as already printed, so the run prints it without
        // recording anything.
        Devolucao(id, 4, 5000 + id, 10, "I", NotasReferidas(c.notas));
        const print::PrintDocument& d = Imprime(c.forma, {id});
        EXPECT_EQ(Em(d, c.rotulo, 5, 30), "ENTRADA DEVOLUCAO REFERENTE A:");
        int n = 0;
        // Both forms are checked over rows 51 to 60, so an invoice that strayed into colvera's
        // rows above the heading would be noticed too.
        for (int l = 51; l <= 60; ++l) {
            if (l == c.rotulo) continue;
            const std::string linha = core::Trim(Linha(d, l));
            // n is both the next expected row's index and the invoice's position, so the rows must
            // hold 60001, 60002 and so on without a gap, in the order the return names them.
            if (n < static_cast<int>(c.linhas.size()) && c.linhas[static_cast<std::size_t>(n)] == l) {
                // 22 characters take in "NOTA FISCAL Nro. " (17) and the five digits; the date
                // behind them is left out of the comparison.
                EXPECT_EQ(linha.substr(0, 22), "NOTA FISCAL Nro. " + std::to_string(60001 + n)) << l;
                ++n;
            } else {
                EXPECT_EQ(linha.find("NOTA FISCAL"), std::string::npos) << l;
            }
        }
        EXPECT_EQ(n, static_cast<int>(c.linhas.size()));
    }
    // A return without referenced invoices leaves the heading out.
    Devolucao(399, 4, 5399, 10, "I", {});
    const print::PrintDocument& d = Imprime(dev::quarvio::Forma::Colvera, {399});
    EXPECT_EQ(core::Trim(Linha(d, 55)), "");
}

// Length 122 fills one piece exactly, 123 spills a single character into a second, and a null
// remark prints no piece at all.
TEST_F(NotaDevolucao, TheEntryNotesRemarksPrintInPiecesOf122) {
    struct Caso {
        int tamanho;
        std::vector<int> pedacos;
    } casos[] = {{122, {122}}, {123, {122, 1}}, {0, {}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tamanho);
        t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET OBSERVACOES = " +
               (c.tamanho ? "'" + std::string(static_cast<std::size_t>(c.tamanho), 'A') + "'" : std::string("NULL")) +
               " WHERE SEQUENCIAL_NOTA_ENTRADA = 102");
        const print::PrintDocument& d = Imprime(dev::quarvio::Forma::Senvara, {kDevolucaoSenvara});
        // One item on row 21, an empty row 22, the pieces from row 23 at column 16.
        EXPECT_EQ(core::Trim(Linha(d, 22)), "");
        // Three rows are read although no case has more than two pieces, so that the row below the
        // last one is shown to be empty.
        for (std::size_t i = 0; i < 3; ++i) {
            // The window of 130 columns is wider than a piece. A piece longer than 122 would
            // therefore be measured at its real length and not at the window's edge.
            const std::string pedaco = core::Trim(Em(d, 23 + static_cast<int>(i), 16, 130));
            EXPECT_EQ(core::Length(pedaco), i < c.pedacos.size() ? c.pedacos[i] : 0) << i;
        }
    }
    // Outer blanks are trimmed and each line break becomes one blank: the two breaks between the
    // words leave two, and the text stays a single piece.
    EXPECT_EQ(dev::PedacosObservacao("  UM\r\n\r\nDOIS  ", 122), std::vector<std::string>{"UM  DOIS"});
}

TEST_F(NotaDevolucao, TheRoutinesEveryUnitBinds) {
    // The right-justified text.
    EXPECT_EQ(dev::EspacosEsquerdaKit("abc", 5), "  abc");
    // A text already wider than asked for comes back whole; the width is a minimum and not a
    // limit.
    EXPECT_EQ(dev::EspacosEsquerdaKit("abcdef", 5), "abcdef");
    // A leading blank counts as part of the text: " ab" is three characters long and gets two more
    // in front.
    EXPECT_EQ(dev::EspacosEsquerdaKit(" ab", 5), "   ab");
    // The multi-line printer from row 30.
    struct Caso {
        std::string texto;
        std::vector<std::string> linhas;  // rows 30, 31
        // The row the caller's counter stands on afterwards. It moves on once per line break, also
        // when nothing follows the break, so "SO UMA" with a trailing break ends on 31 while "SEM
        // QUEBRA" stays on 30.
        int fim;
    } casos[] = {
        {"SEM QUEBRA", {"SEM QUEBRA", ""}, 30},
        {"UMA\r\nDUAS", {"UMA", "DUAS"}, 31},
        {"SO UMA\r\n", {"SO UMA", ""}, 31},
        {"AÇÃO\r\nfim", {"ACAO", "fim"}, 31},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // Each case composes in a job of its own, which is dropped at the end without being
        // printed, so rows 30 and 31 start out empty.
        print::TRDprint j;
        j.SetTamanhoQteLinhas(66);
        j.Abrir();
        int linha = 30;
        // linha goes in as the first row and comes back advanced, which lets a caller go on
        // printing below the text. The last case also shows that accents are taken off while upper
        // and lower case stay as they are.
        dev::ImprimeLinhasKit(j, c.texto, linha, 16);
        EXPECT_EQ(linha, c.fim);
        EXPECT_EQ(core::Trim(Linha(j.Documento(), 30)), c.linhas[0]);
        EXPECT_EQ(core::Trim(Linha(j.Documento(), 31)), c.linhas[1]);
        j.Descarta();
    }
    // The customer's document by position.
    struct Doc {
        // Type J is cut into groups of 2, 3, 3, 4 and 2, type F into 3, 3, 3 and 2. Type E goes
        // the way of F: "123" fills the first group and the rest leaves only its marks, "123..-".
        // Nothing checks the number of digits.
        const char* tipo, *cgc, *impresso;
    } docs[] = {{"F", "12345678901", "123.456.789-01"}, {"J", "12345678000199", "12.345.678/0001-99"},
                {"J", "", "../-"}, {"F", "", "..-"}, {"E", "123", "123..-"}};
    for (const Doc& d : docs) EXPECT_EQ(dev::DocumentoDevolucao(d.tipo, d.cgc), d.impresso) << d.cgc;
}

TEST_F(NotaDevolucao, ThePropertyChosenOnTheListStandsForTheCustomersAddress) {
    dono.propriedade = 1;
    const print::PrintDocument& d = Imprime(dev::quarvio::Forma::Colvera, {kDevolucaoColvera});
    EXPECT_EQ(Em(d, 13, 5, 2), "0 ") << "a property without street prints 0";
    EXPECT_EQ(Em(d, 13, 81, 10), "ZONA RURAL");
    EXPECT_EQ(Em(d, 13, 104, 9), "79190-000");
    EXPECT_EQ(Em(d, 15, 5, 7), "TERENOS");
    EXPECT_EQ(Em(d, 15, 83, 2), "MS");
    EXPECT_EQ(Em(d, 15, 92, 9), "283012345");
    // No such property, or none chosen: the customer's own.
    for (std::int64_t p : {0, 77}) {
        dono.propriedade = p;
        const print::PrintDocument& c = Imprime(dev::quarvio::Forma::Colvera, {kDevolucaoColvera});
        EXPECT_EQ(Em(c, 13, 5, 21), "RUA DAS PALMEIRAS 120");
        EXPECT_EQ(Em(c, 15, 83, 2), "SP");
        EXPECT_EQ(Em(c, 15, 92, 12), "110042490114");
    }
}

TEST_F(NotaDevolucao, AConfirmingFormRunsOnlyAfterTheOwnersPrintDialog) {
    dev::TLayoutDevolucao confirma = dev::quarvio::Layout(dev::quarvio::Forma::Colvera);
    // The flag is set on a copy of the colvera layout, so the form itself stays the same and only
    // the question beforehand is added.
    confirma.confirma = true;
    Chave0({kDevolucaoColvera});
    // This answers the owner's print dialog, which is separate from the job's own set-up. Refusing
    // here simply returns, without the EAbort that a cancelled job set-up raises.
    robot.ExpectPrintSetup(false);
    dev::ImprimeDevolucoes(dev::LeJanela(&dono, &job), confirma);
    EXPECT_TRUE(impressao.Policy().SetupsAsked().empty()) << "no job opened";
    EXPECT_EQ(Estado(kDevolucaoColvera), "G -");
    robot.ExpectPrintSetup(true);
    dev::ImprimeDevolucoes(dev::LeJanela(&dono, &job), confirma);
    EXPECT_EQ(impressao.Sink().Documents().size(), 1u);
    EXPECT_EQ(Estado(kDevolucaoColvera), "I 3301");
}

TEST_F(NotaDevolucao, TheNextNumberIsDrawnForAReturnToRecordAndGivenBackWhenTheJobDoesNotPrint) {
    dev::TLayoutDevolucao proximo = dev::quarvio::Layout(dev::quarvio::Forma::Colvera);
    // With this flag a return still to be recorded gets its company's next series number, 501
    // after 500, in place of the 3301 it is recorded under on the plain form.
    proximo.proximoNumero = true;
    // Imprime builds the layout from the form, so a changed layout needs this shorter way: the
    // selection first, then the run.
    auto imprime = [&](const std::vector<int>& devolucoes) {
        Chave0(devolucoes);
        dev::ImprimeDevolucoes(dev::LeJanela(&dono, &job), proximo);
    };
    // Refused by the printer: the numbers go back, nothing is recorded.
    job.SetSink(std::make_shared<Desligada>());
    EXPECT_THROW(imprime({kDevolucaoColvera, kDevolucaoImpressa}), core::Exception);
    // The series is back at 500. A number used up by a failed delivery would leave a gap, and the
    // next print would then start at 502.
    EXPECT_EQ(Sequencia(4) + " " + Estado(kDevolucaoColvera), "500 G -");
    job.SetSink(nullptr);
    // Printed: company 4's next (500 + 1) for the unprinted return; the printed one keeps its own.
    imprime({kDevolucaoColvera, kDevolucaoImpressa});
    const print::PrintDocument& d = job.Documento();
    ASSERT_EQ(d.pages.size(), 2u);
    // The last argument is the page, counted from 0. The number prints with six digits and leading
    // zeros, so 501 becomes 000501.
    EXPECT_EQ(Em(d, 3, 120, 6, 0), "000501");
    EXPECT_EQ(Em(d, 3, 120, 6, 1), "008800");
    // The drawn number has to agree in three places: on the paper, on the return and in the
    // series. Company 1's series stays at 1234.
    EXPECT_EQ(Estado(kDevolucaoColvera) + ", " + Sequencia(4) + ", " + Sequencia(1), "I 501, 501, 1234");
}

TEST_F(NotaDevolucao, AnEmptySelectionOpensAndClosesTheJobWithoutAPage) {
    Imprime(dev::quarvio::Forma::Colvera, {});
    EXPECT_TRUE(impressao.Sink().Documents().empty());
    EXPECT_FALSE(job.Aberto());
    // The set-up is asked even though there is nothing to print, because the job is opened before
    // the empty selection is noticed.
    EXPECT_EQ(impressao.Policy().SetupsAsked().size(), 1u);
    // The one return counted is the fixture's already printed one, so the empty run has recorded
    // none.
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_CLIENTE WHERE SITUACAO = 'I'"), "1");
    EXPECT_EQ(Sequencia(4), "500");
}

TEST_F(NotaDevolucao, TheRouterHandsTheWholeRunToThePlantOfTheCurrentReturn) {
    struct Caso {
        // Company 4 leads to colvera; the other companies tried, and a return without an invoice,
        // lead to senvara.
        int empresa;  // of the current return's invoice; 0: it refers to none
        bool colvera;
    } casos[] = {{4, true}, {5, false}, {3, false}, {7, false}, {0, false}};
    int id = 500;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.empresa);
        ++id;
        Devolucao(id, 1, 9000 + id, 10, "I", c.empresa ? std::vector<int>{kNotaCompleta} : std::vector<int>{});
        if (c.empresa) t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = " + std::to_string(c.empresa) +
                              " WHERE SEQUENCIAL_NOTA_SAIDA = 1");
        // The senvara return is selected as well but is not the current one, so it must not
        // influence the form. It prints on whichever form the current return calls for.
        Chave0({id, kDevolucaoSenvara});
        dono.Atual(id);
        ImprimeNotaDevolucaoQuarvioContinuo(&dono, &job);
        const print::PrintDocument& d = job.Documento();
        ASSERT_EQ(d.pages.size(), 2u) << "the whole selection on the one form";
        // The two forms have their "XX" in different places, row 3 column 100 and row 2 column 85,
        // so the pair of checks shows that exactly one of them was used.
        EXPECT_EQ(Em(d, 3, 100, 2) == "XX", c.colvera);
        EXPECT_EQ(Em(d, 2, 85, 2) == "XX", !c.colvera);
    }
    // The company cannot be read: the message, and nothing prints.
    const std::size_t antes = impressao.Sink().Documents().size();
    robot.ExpectMessage("Nota Fiscal não encontrada para impressão.");
    // The lookup of the company is passed in as a function, which lets the test make it fail. The
    // error is turned into the message and does not leave ImprimeRoteada, so no exception is
    // expected here.
    dev::quarvio::ImprimeRoteada(dev::LeJanela(&dono, &job), [](std::int64_t) -> std::int64_t {
        throw core::Exception("ORA-03113: end-of-file on communication channel");
    });
    EXPECT_EQ(impressao.Sink().Documents().size(), antes);
    EXPECT_FALSE(job.Aberto());
}

TEST_F(NotaDevolucao, AnOwnerWithoutTheListOrTheDialogIsRefusedBeforeAnythingOpens) {
    ui::Component semNada;
    semNada.SetName("F_Outra");
    // A try block instead of EXPECT_THROW, because the wording matters: it has to name both the
    // window and the part that is missing.
    try {
        ImprimeNotaDevolucaoQuarvioColvera(&semNada, &job);
        ADD_FAILURE() << "not refused";
    } catch (const core::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "A janela F_Outra não tem a lista de devoluções Q_Devolucao.");
    }
    // With the list in place the same window gets as far as the missing dialog, which shows that
    // the list is checked first.
    NovaQuery(&semNada, "Q_Devolucao", {"SELECT 1 ID_DEVOLUCAO_CLIENTE FROM DUAL"});
    try {
        ImprimeNotaDevolucaoQuarvioContinuo(&semNada, &job);
        ADD_FAILURE() << "not refused";
    } catch (const core::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "A janela F_Outra não tem o diálogo de impressão PrintDialog1.");
    }
    // A complete owner does not help when there is no job to print on; this is refused as well,
    // before any set-up is asked.
    EXPECT_THROW(ImprimeNotaDevolucaoQuarvioSenvara(&dono, nullptr), core::Exception);
    EXPECT_TRUE(impressao.Policy().SetupsAsked().empty());
    EXPECT_FALSE(job.Aberto());
}

// The carry-over of the forms whose body runs over further forms, 13 item rows a page,
// items from row 30, a continued page's lines from row 25.
TEST(Transporte, ARunOfItemsOverPagesCarriesItsTotal) {
    using Tipo = dev::TPassoTransporte::Tipo;
    // Rows a page, the first item row on page 1, and the row above the first line of a continued
    // page: 24 makes that line fall on row 25.
    const dev::TTransporte t{13, 30, 24};
    // What a plan says, one word a step: I<row>, D<row>=total, A<row>=total, Q<page>/<pages>.
    auto plano = [&](const std::vector<double>& v) {
        std::string s;
        // The plan is worked out from the values alone and returned as a list of steps, so it can
        // be compared as text without composing a page.
        for (const dev::TPassoTransporte& p : dev::PlanoTransporte(v, t)) {
            if (!s.empty()) s += " ";
            switch (p.tipo) {
                case Tipo::Item: s += "I" + std::to_string(p.linha); break;
                case Tipo::DeTransporte: s += "D" + std::to_string(p.linha) + "=" + core::FormatFloat("0.00", p.total); break;
                case Tipo::ATransportar: s += "A" + std::to_string(p.linha) + "=" + core::FormatFloat("0.00", p.total); break;
                case Tipo::Quebra: s += "Q" + std::to_string(p.pagina) + "/" + std::to_string(p.paginas); break;
            }
        }
        return s;
    };
    auto itens = [](int n, double v) { return std::vector<double>(static_cast<std::size_t>(n), v); };
    // Both ends are included, so linhas(30, 42) stands for 13 item rows.
    auto linhas = [](int de, int ate) {
        std::string s;
        for (int l = de; l <= ate; ++l) s += (s.empty() ? "I" : " I") + std::to_string(l);
        return s;
    };
    // 13 rows fit one page.
    EXPECT_EQ(plano(itens(13, 1.5)), linhas(30, 42));
    // 14 rows: the break after the fourteenth (01 of 02), the second page without rows.
    EXPECT_EQ(plano(itens(14, 1.5)), linhas(30, 43) + " A44=21,00 Q1/2");
    // 27 rows: 14 on page 1, the carried total and 13 on page 2, the totals on page 3. By hand:
    // 14 x 0,10 = 1,40 carried; 27 x 0,10 = 2,70 at the second break.
    EXPECT_EQ(plano(itens(27, 0.1)), linhas(30, 43) + " A44=1,40 Q1/3 D25=1,40 " + linhas(26, 38) + " A39=2,70 Q2/3");
    // While nothing is carried (all rows 0) no "DE TRANSPORTE" opens a page and the first
    // row of value comes first on its own page.
    std::vector<double> zeros = itens(14, 0);
    // The fifteenth item falls on page 2. It takes row 25, which the carried total would have
    // used; after a total other than zero the items there start at row 26.
    zeros.push_back(2.5);
    EXPECT_EQ(plano(zeros), linhas(30, 43) + " A44=0,00 Q1/2 I25");
    // The pages are the rows divided by 13 and rounded up: 27 / 13 gives 3, and no rows give 0
    // pages rather than 1.
    EXPECT_EQ(dev::PaginasTransporte(27, 13), 3);
    EXPECT_EQ(dev::PaginasTransporte(0, 13), 0);
    EXPECT_EQ(dev::TextoDeTransporte(1234.5), "DE TRANSPORTE .....  1.234,50");
    EXPECT_EQ(dev::TextoATransportar(1234567.5), "A TRANSPORTAR....    1.234.567,50");
    EXPECT_EQ(dev::TextoFolha(1, 3, true), "Folha 01 / 03 - Continua...");
    EXPECT_EQ(dev::TextoFolha(3, 3, false), "Folha 03 / 03");
}

// A product the returned invoice bills on two lines (two prices): each returned item prints
// once, with the invoice's IPI of that product, on the frame's statement and lotavia's.
TEST_F(NotaDevolucao, AProductInvoicedOnTwoLinesPrintsEachReturnedItemOnce) {
    const std::vector<int> nota = NotasReferidas(1);
    // The second line of the same product has another price and carries the IPI: 5 % of 1 x 12,00
    // = 0,60. The first line, from NotasReferidas, is inserted without any IPI.
    t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", 3900}, {"SEQUENCIAL_NOTA_SAIDA", nota[0]},
                                              {"SEQUENCIAL_PRODUTO", 1}, {"QUANTIDADE", 1}, {"PESO", 1}, {"VALOR_UNITARIO", 12},
                                              {"ALIQUOTA_IPI_NFE", 5}, {"VALOR_IPI_NFE", 0.6}});
    // Two returned items against two invoice lines of the same product: joining them by product
    // alone would give 2 x 2 = 4 rows instead of two.
    Devolucao(950, 4, 70950, 10, "G", nota, 2);
    for (const auto* texto : {&Devolucao_sql::Q_Itens, &DevolucaoLotavia_sql::Q_ItensLotavia}) {
        const std::vector<layouts::TLinha> linhas = layouts::Consulta(*texto, {{"id_devolucao_cliente", db::Value(950)}});
        int itens = 0;
        for (const layouts::TLinha& l : linhas)
            if (l.Chave("ID_DEVOLUCAO_CLIENTE_ITEM") != 0) {
                ++itens;
                EXPECT_DOUBLE_EQ(l.Numero("VALOR_IPI"), 0.6);
            }
        EXPECT_EQ(itens, 2) << "the two returned items, each once";
    }
}

}  // namespace
}  // namespace layouts_testes
