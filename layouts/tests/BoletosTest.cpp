// The five pre-printed slip forms on the fixture's titles: their goldens, the slip numbers
// counted up in title order, Bradesco's fee line, the cooperative's notes, the geometry a
// form leaves on the job, and titles recorded only after the job printed.
#include "invoicing/invoiced_notes/BoletoTitulos.h"
#include "invoicing/invoiced_notes/U_Nota_Faturada_Detalhe_Impressao.sql.h"
#include "layouts/boleto/Boletos.h"
#include "layouts/tests/NotasFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "shell/GlobalSessao.h"

namespace layouts_testes {
namespace {

using layouts::boleto::Membro;

// Each test runs one path: SetUp gives the note's three titles a bank, payer and collection
// species, Titulos prepares a query over them, and ImprimeBoletos prints it on the fixture's job.
// The result is then read back from two sides, the printed cells through Ultimo and the recorded
// state through Estado. A test changes its rows before it asks for the query.
class Boletos : public NotasFixture {
protected:
    void SetUp() override {
        // The base set-up runs first because the UPDATEs below change its order, company and
        // titles; without those rows they would match nothing.
        NotasFixture::SetUp();
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 237}, {"NOME", "BRADESCO"}});
        t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", 1}, {"NOME", "CAMPO GRANDE"}, {"UF", "MS"}});
        t.Insert("KORVA_FIN.CEP", {{"CEP", "79000-000"}, {"CODIGO_CIDADE", 1}});
        // The minimum of 15 and the fee of 2,50 decide the Bradesco fee line. The 0,33% a day
        // agrees with the titles' stored interest: 202,45 x 0,0033 = 0,668 -> 0,67.
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 5}, {"DESCRICAO", "BOLETO BRADESCO"}, {"TIPO", "CO"},
                                                {"CODIGO_BANCO", 237}, {"PERCENTUAL_MORA_DIARIA", 0.33},
                                                {"VALOR_MINIMO", 15}, {"TAXA_ADICIONAL", 2.5}});
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 5, CODIGO_REPRESENTANTE = 31 WHERE SEQUENCIAL_PEDIDO = 1");
        t.Exec("UPDATE KORVA_FIS.EMPRESA SET CGC = '12.345.678/0001-95' WHERE CODIGO_EMPRESA = 1");
        // The note's three instalments, with a discount of 2% on the first until 05/04/2024.
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 237, CODIGO_CLIENTE = 10, DATA_EMISSAO = "
               "TO_DATE('13/03/2024','DD/MM/YYYY'), MORA_DIARIA = 0.67, DESCONTO = 0 WHERE SEQUENCIAL_TITULO_RECEBER IN (1, 2, 3)");
        // This must follow the UPDATE above, which sets DESCONTO to 0 on all three titles and
        // would wipe the 2%.
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DESCONTO = 2, DATA_DESCONTO = TO_DATE('05/04/2024','DD/MM/YYYY') "
               "WHERE SEQUENCIAL_TITULO_RECEBER = 1");
        // Title 2 has two notes lines for the cooperative.
        t.Insert("KORVA_FIN.TITULO_RECEBER_OBSERVACAO", {{"ID_TITULO_RECEBER_OBSERVACAO", 1}, {"SEQUENCIAL_TITULO_RECEBER", 2},
                                                         {"OBSERVACAO2", "1235"}});
        t.Insert("KORVA_FIN.TITULO_RECEBER_OBSERVACAO", {{"ID_TITULO_RECEBER_OBSERVACAO", 2}, {"SEQUENCIAL_TITULO_RECEBER", 2},
                                                         {"OBSERVACAO2", "1236"}});
        // Code 0 keeps the cooperative's notes off by default; a test that wants them sets another
        // code.
        t.Exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_COOPERATIVA = 0");
    }
    // The fixture owns the query and replaces it on each call, so an earlier pointer is dead after
    // the next one. `primeiro` is the first slip number; `banco` narrows the titles to one bank,
    // with 0 leaving bank 237's titles in.
    db::Query* Titulos(std::int64_t primeiro = 500, std::int64_t banco = 0, core::TDateTime dataBase = 0) {
        q = NovaQuery({});
        boletos_nota::PreparaTitulos(*q, U_Nota_Faturada_Detalhe_Impressao_sql::Q_Impressao_Boleto, false, "1", primeiro,
                                     banco, dataBase);
        return q.get();
    }
    // The query is prepared anew for each print. Titles already recorded by an earlier print come
    // up again, which lets one test print several forms in a row.
    layouts::boleto::TResultadoBoletos Imprime(Membro m, std::int64_t primeiro = 500) {
        return layouts::boleto::ImprimeBoletos(*Titulos(primeiro), job, m);
    }
    // State and slip number in one string. The separating blank stays when there is no number, so
    // an unprinted title reads "G " with the blank at its end.
    std::string Estado(int titulo) {
        return Texto("SELECT SITUACAO || ' ' || NUMERO_TITULO_BANCO FROM KORVA_FIN.TITULO_RECEBER WHERE "
                     "SEQUENCIAL_TITULO_RECEBER = " + std::to_string(titulo));
    }
    // Call it only after a job was delivered: back() on an empty list is undefined.
    const print::PrintDocument& Ultimo() { return impressao.Sink().Documents().back(); }
    std::unique_ptr<db::Query> q;
};

TEST_F(Boletos, EachFormMatchesItsGoldens) {
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_COOPERATIVA = 7");
    const struct {
        Membro membro;
        const char* nome;
    } formas[] = {{Membro::BancoDoBrasil, "boleto_banco_do_brasil"}, {Membro::Bradesco, "boleto_bradesco"},
                  {Membro::Credinosp, "boleto_credinosp"},        {Membro::Real, "boleto_real"},
                  {Membro::Meroka, "boleto_meroka"}};
    for (const auto& f : formas) {
        SCOPED_TRACE(f.nome);
        // Credinosp leaves eight lines per inch on the shared job, so without this reset the forms
        // after it in the list would print with its spacing.
        job.SetTamanhoQteLPP(print::TTamanhoQteLPP::Seis);
        Imprime(f.membro);
        Goldens(f.nome, Ultimo());
        // One page per title.
        EXPECT_EQ(Ultimo().pages.size(), 3u);
    }
}

TEST_F(Boletos, ThreeTitlesFromFiveHundredGetTheirNumbersInTitleOrderOncePrinted) {
    const auto r = Imprime(Membro::Bradesco);
    // Stops here when nothing printed, since the cells below need a delivered document.
    ASSERT_TRUE(r.impresso);
    EXPECT_EQ(Estado(1), "I 500");
    EXPECT_EQ(Estado(2), "I 501");
    EXPECT_EQ(Estado(3), "I 502");
    const print::PrintDocument& d = Ultimo();
    ASSERT_EQ(d.pages.size(), 3u);
    EXPECT_EQ(Em(d, 5, 13, 3), "1-1");
    // Em takes row, column, width and a page counted from 0, so page 2 is the third title: 500 +
    // 2.
    EXPECT_EQ(Em(d, 10, 1, 3, 2), "502");
    // 202,45 right-aligned to end in column 77.
    EXPECT_EQ(Em(d, 6, 72, 6), "202,45");
    // The discount: 2% of 202,45 = 4,049 -> 4,05 until 05/04/2024; the daily interest 0,67.
    EXPECT_EQ(Em(d, 8, 1, 7), "R$ 4,05");
    EXPECT_EQ(Em(d, 8, 23, 10), "05/04/2024");
    EXPECT_EQ(Em(d, 8, 35, 7), "R$ 0,67");
    EXPECT_EQ(Em(d, 17, 5, 29), "79000-000 - CAMPO GRANDE - MS");
}

// The slip number counts on as a whole number past the eleven digits, every digit printed
// and recorded, in thousands on the form.
TEST_F(Boletos, ALongSlipNumberKeepsEveryDigit) {
    // The count passes from eleven to twelve digits at the second title, and all these values are
    // beyond 32 bits.
    const auto r = Imprime(Membro::Bradesco, 99999999999);
    ASSERT_TRUE(r.impresso);
    ASSERT_EQ(r.titulos.size(), 3u);
    EXPECT_EQ(r.titulos[2].numero, 100000000001);
    EXPECT_EQ(Estado(1), "I 99999999999");
    EXPECT_EQ(Estado(3), "I 100000000001");
    EXPECT_EQ(Em(Ultimo(), 10, 1, 14, 0), "99.999.999.999");
    // One digit more than the first page's number, so the cell is read 15 columns wide instead of
    // 14, from the same first column.
    EXPECT_EQ(Em(Ultimo(), 10, 1, 15, 2), "100.000.000.001");
}

TEST_F(Boletos, AnIndexedTitleAndTheOriginalDueDatePrintAsTheSpeciesSays) {
    // Index 2 quoted 1,5 on 01/03/2024 and 9 after the base date: 202,45 x 1,5 = 303,675,
    // printed 303,68; its 2% discount 6,0735 -> 6,07. The species prints original due dates.
    t.Insert("KORVA_FIN.COTACAO_INDICE", {{"CODIGO_INDICE", 2}, {"DATA", "01/03/2024"}, {"VALOR", 1.5}});
    // Dated after the base date, so it must be passed over; used by mistake it would give 202,45 x
    // 9 = 1.822,05.
    t.Insert("KORVA_FIN.COTACAO_INDICE", {{"CODIGO_INDICE", 2}, {"DATA", "20/03/2024"}, {"VALOR", 9}});
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 2, DATA_VENCIMENTO_ORIGINAL = "
           "TO_DATE('10/04/2024','DD/MM/YYYY') WHERE SEQUENCIAL_TITULO_RECEBER = 1");
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 1 WHERE SEQUENCIAL_TITULO_RECEBER = 2");
    t.Exec("UPDATE KORVA_FIN.ESPECIE_COBRANCA SET IMPRESSAO_VENCIMENTO_FAT = 'O' WHERE ID_ESPECIE_COBRANCA = 5");
    // The base date, 13/03/2024, lies between the two quotations. Imprime has no parameter for it,
    // hence the direct call.
    layouts::boleto::ImprimeBoletos(*Titulos(500, 0, core::EncodeDate(2024, 3, 13)), job, Membro::Bradesco);
    const print::PrintDocument& d = Ultimo();
    EXPECT_EQ(Em(d, 6, 72, 6), "303,68");
    EXPECT_EQ(Em(d, 8, 1, 7), "R$ 6,07");
    EXPECT_EQ(Em(d, 1, 68, 10), "10/04/2024");
    // Index 1 is the currency itself; a title without an original date prints none.
    EXPECT_EQ(Em(d, 6, 72, 6, 1), "202,45");
    EXPECT_EQ(Em(d, 1, 68, 10, 1), "");
}

TEST_F(Boletos, APayerWithABillingAddressAndItsOwnInterestPrintsThem) {
    // Client 10 is the payer on all three titles. With USA_MORA_PROPRIA set, its own percentage
    // takes the place of the 0,67 stored on the title.
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET ENDERECO_COBRANCA = 'AV COBRANCA', NUMERO_COBRANCA = '9', BAIRRO_COBRANCA = "
           "'VILA', CEP_COBRANCA = '79000-000', USA_MORA_PROPRIA = 1, PERCENTUAL_MORA_DIARIA = 0.5 WHERE CODIGO_CLIENTE = 10");
    Imprime(Membro::Meroka);
    const print::PrintDocument& d = Ultimo();
    EXPECT_EQ(Em(d, 17, 9, 20), "AV COBRANCA 9 - VILA");
    // 0,5% a day of 202,45 = 1,01225 -> 1,01.
    EXPECT_EQ(Em(d, 9, 36, 7), "R$ 1,01");
}

TEST_F(Boletos, BradescoPrintsTheFeeOnlyBelowTheSpeciesMinimum) {
    // The three values lie below, above and exactly at the species' minimum of 15, which shows
    // that the comparison is strict.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR = 10 WHERE SEQUENCIAL_TITULO_RECEBER = 1");
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR = 20 WHERE SEQUENCIAL_TITULO_RECEBER = 2");
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR = 15 WHERE SEQUENCIAL_TITULO_RECEBER = 3");
    Imprime(Membro::Bradesco);
    // The text has 20 characters in a window of 30: Em returns it without the trailing blanks.
    EXPECT_EQ(Em(Ultimo(), 13, 1, 30, 0), "Taxa Adicional: 2,50");
    EXPECT_EQ(Linha(Ultimo(), 13, 1), "");
    EXPECT_EQ(Linha(Ultimo(), 13, 2), "");  // at the minimum itself: no fee
}

TEST_F(Boletos, TheCooperativeNotesNeedTheInstallationsCode) {
    for (int codigo : {0, 7}) {
        SCOPED_TRACE(codigo);
        t.Exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_COOPERATIVA = " + std::to_string(codigo));
        // Both of title 2's rows are joined with "/" behind a single prefix.
        EXPECT_EQ(layouts::boleto::NotasCooperativa(*Titulos(), 2), codigo ? "Nota Fiscal: 1235/1236" : "");
        // A title without rows gives an empty text, not a bare prefix, even with the code set.
        EXPECT_EQ(layouts::boleto::NotasCooperativa(*Titulos(), 1), "");
    }
    // 166 characters: 55 on the first line, the next 111 on the second.
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_COOPERATIVA = 7");
    // With the lengths set here the whole text is 13 + 76 + 1 + 80 = 170 characters, four more
    // than the two lines hold, so the last four B's are cut.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER_OBSERVACAO SET OBSERVACAO2 = '" + std::string(76, 'A') +
           "' WHERE ID_TITULO_RECEBER_OBSERVACAO = 1");
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER_OBSERVACAO SET OBSERVACAO2 = '" + std::string(80, 'B') +
           "' WHERE ID_TITULO_RECEBER_OBSERVACAO = 2");
    Imprime(Membro::Real);
    // "Nota Fiscal: " is 13 long: 42 A's on the first line; 34 A's, "/" and 76 B's on the second.
    const print::PrintDocument& d = Ultimo();
    // Page 1 is title 2, the one with the notes.
    EXPECT_EQ(Linha(d, 12, 1), "Nota Fiscal: " + std::string(42, 'A'));
    EXPECT_EQ(Linha(d, 13, 1), std::string(34, 'A') + "/" + std::string(76, 'B'));
}

TEST_F(Boletos, CredinospLeavesEightLinesPerInchOnTheJob) {
    job.SetTamanhoQteLPP(print::TTamanhoQteLPP::Seis);
    Imprime(Membro::Credinosp);
    EXPECT_EQ(job.TamanhoQteLPP(), print::TTamanhoQteLPP::Oito);
    EXPECT_EQ(job.TamanhoQteLinhas(), 32);
    Imprime(Membro::Bradesco, 600);
    // Bradesco sets its own line count but not the spacing, so it inherits what Credinosp left.
    EXPECT_EQ(job.TamanhoQteLPP(), print::TTamanhoQteLPP::Oito);
    EXPECT_EQ(job.TamanhoQteLinhas(), 24);
}

TEST_F(Boletos, NothingIsRecordedUnlessTheJobPrinted) {
    // `lanca` separates the two ways a print fails: a printer error comes out as an exception,
    // while a cancelled set-up or a closed preview returns normally with `impresso` false.
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        bool lanca;
    } casos[] = {
        {"printer off", [this] { job.SetSink(std::make_shared<Desligada>()); }, true},
        {"set-up cancelled", [this] { impressao.Policy().CancelNextSetup(); }, false},
        {"preview closed", [this] { impressao.Policy().AnswerNextSetup(true); }, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The first case's sink is not put back, so the later two must stop before delivery to
        // return without throwing.
        c.prepara();
        if (c.lanca)
            EXPECT_THROW(Imprime(Membro::BancoDoBrasil), core::Exception);
        else
            EXPECT_FALSE(Imprime(Membro::BancoDoBrasil).impresso);
        // All three titles are checked after each case, so a recording that stopped halfway would
        // show too.
        for (int ti : {1, 2, 3}) EXPECT_EQ(Estado(ti), "G ");
    }
}

TEST_F(Boletos, AnEmptyQueryWritesNothing) {
    // The titles belong to bank 237, so asking for 341 selects none.
    const auto r = layouts::boleto::ImprimeBoletos(*Titulos(500, 341), job, Membro::Bradesco);
    EXPECT_FALSE(r.impresso);
    EXPECT_TRUE(r.titulos.empty());
    // With no title to print the job is not left open.
    EXPECT_FALSE(job.Aberto());
    EXPECT_EQ(Estado(1), "G ");
}

}  // namespace
}  // namespace layouts_testes
