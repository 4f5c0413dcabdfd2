// The freight bills on the fixture database: the editor's arithmetic against amounts worked
// out by hand, the numbering, the generation from invoiced notes and the package's notes and
// titles, the list's actions, the cargo manifests, the note model rule, the two pre-printed
// layouts against golden files, and the windows through the robot.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "freight/ctrc/FreteCtrc.h"
#include "freight/ctrc/tests/FreteFixture.h"
#include "platform/core/Format.h"

namespace {

using namespace frete_ctrc;

// ---- arithmetic, worked out by hand --------------------------------------------------------

TEST(FreteConta, FreightValueIsWeightInTonnesTimesThePriceRoundedTwice) {
    // An empty valor means ValorDoFrete must return no value at all, which is not the same as
    // 0.00: the 1 kg row expects a zero that is present, the rows without weight or price expect
    // nothing.
    struct Caso {
        double peso, preco;
        std::optional<double> valor;
    };
    // Weights are in kilograms and prices are per tonne. The two small weights check the rounding
    // rule: 1 kg at 5.00 is 0.005 and gives 0.00, where rounding halves up would give 0.01.
    const Caso casos[] = {
        {2500, 80.00, 200.00},     // 2.5 t × 80.00
        {2505, 81.15, 203.28},     // 203.28075 → 203.281 → 203.28
        {1, 5.00, 0.00},           // 0.005: halves to even, not up
        {3, 5.00, 0.02},           // 0.015 → 0.02 (the even neighbour)
        {0, 80.00, std::nullopt},  // no weight: nothing changes
        {2500, 0, std::nullopt},   // no price
    };
    for (const Caso& c : casos) {
        // The weight marks the failing row in the output. 2,500 stands in two rows, so a failure
        // there has to be told apart by its price.
        SCOPED_TRACE(c.peso);
        const auto v = ValorDoFrete(c.peso, c.preco);
        // ASSERT leaves the test when one side has a value and the other has none, so the reads of
        // *v and *c.valor below happen when both are present.
        ASSERT_EQ(v.has_value(), c.valor.has_value());
        if (v) {
            // The amounts are compared as texts of two decimals, which keeps the binary tail of a
            // number such as 203.28 out of the comparison.
            EXPECT_EQ(core::FormatFloat("0.00", *v), core::FormatFloat("0.00", *c.valor));
        }
    }
}

TEST(FreteConta, TheIcmsIsTheBaseAtTheRateAndTheTotalCarriesItOnlyWhenThePayerPaysIt) {
    // 1,000.00 × 12 / 100 = 120.00. A zero base or a zero rate gives no value rather than a zero,
    // as the next two lines check, so a caller must test the result before reading it.
    EXPECT_EQ(*ValorIcms(1000.00, 12), 120.00);
    EXPECT_FALSE(ValorIcms(0, 12));
    EXPECT_FALSE(ValorIcms(1000.00, 0));
    // The amounts are filled by position: the freight value first, the ICMS last, and between them
    // the four charges that also enter the base. Reordering the fields of TValoresFrete would
    // silently change what this test adds up.
    const TValoresFrete v{1000.00, 0, 0, 0, 0, 120.00};
    EXPECT_EQ(CalculaTotal(v, false).base, 1000.00);
    EXPECT_EQ(CalculaTotal(v, false).total, 1000.00);
    EXPECT_EQ(CalculaTotal(v, true).total, 1120.00);
    // SEC/CAT typed after the rate: base and total move, the ICMS stays what it was.
    const TValoresFrete depois{1000.00, 35.50, 10.00, 12.50, 2.00, 120.00};
    // 1,000.00 + 35.50 + 10.00 + 12.50 + 2.00 = 1,060.00, and with the ICMS 1,180.00. Had the tax
    // been worked out again on the new base it would be 127.20 and the total 1,187.20. The
    // expected texts carry a decimal comma.
    EXPECT_EQ(core::FormatFloat("0.00", CalculaTotal(depois, false).base), "1060,00");
    EXPECT_EQ(core::FormatFloat("0.00", CalculaTotal(depois, true).total), "1180,00");
}

TEST(FreteConta, RemarksTakeTheInsuranceDataAndAreCutInSevenPieces) {
    // The carriage return and the line feed each become a blank, hence the two blanks after CARGA.
    // The empty fifth argument drops out together with its label, and responsible code 3 is
    // written out as DESTINATARIO.
    EXPECT_EQ(BlocoObservacoes("CARGA\r\nREFRIGERADA", "123", "SEGURA SA", "AP-9", "", "3"),
              "CARGA  REFRIGERADA RNTRC 123 SEGURADORA SEGURA SA APOLICE AP-9 RESPONSAVEL SEGURO DESTINATARIO");
    // With the insurance fields empty, responsible code 5 adds nothing by itself and the remark
    // comes back unchanged.
    EXPECT_EQ(BlocoObservacoes("SEM SEGURO", "", "", "", "", "5"), "SEM SEGURO");
    const std::string longa(400, 'X');
    // 400 characters go in and 390 come out: the first piece holds 54, the other six share the
    // remaining 336, and the last ten characters are dropped without an error.
    const std::vector<std::string> p = PedacosObservacao(longa);
    ASSERT_EQ(p.size(), 7u);
    EXPECT_EQ(p[0].size(), 54u);
    std::size_t total = 0;
    for (const std::string& s : p) total += s.size();
    EXPECT_EQ(total, 390u);
}

// ---- numbering -------------------------------------------------------------------------

class Numeracao : public FreteFixture {};

// The braces passed to ProximoNumero hold, in this order, whether the company uses CT-e, the
// environment (1 production, 2 homologation) and whether the company is numbered on its own.
TEST_F(Numeracao, ProductionTakesTheCteFunctionHomologationTheHighestPlusOneNeitherOne) {
    // Company 1's higher number, 41, stands in series U. That separates the two ways of counting:
    // by the CT-e series the next number is 41, over all of the company's bills it is 42.
    Bill(1, 1, {{"NUMERO_CTRC", 40}, {"SERIE", "1"}});
    Bill(2, 1, {{"NUMERO_CTRC", 41}, {"SERIE", "U"}});
    Bill(3, 2, {{"NUMERO_CTRC", 90}});
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET SERIE_CTE = '1' WHERE CODIGO_EMPRESA = 1");
    // Production with CT-e: the function counts the company's CT-e series only (40 + 1).
    EXPECT_EQ(ProximoNumero(1, {1, 1, 1}), 41);
    // Homologation, numbered per company: the company's highest (41) + 1.
    EXPECT_EQ(ProximoNumero(1, {1, 2, 1}), 42);
    // Homologation counted together: every company with 0 (company 2's 90 too).
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET CONTROLA_CTRC_EMPRESA = 0");
    // With the setting at 0 in each company the highest number is company 2's 90, so the next one
    // is 91.
    EXPECT_EQ(ProximoNumero(1, {1, 2, 0}), 91);
    // Company 2 counting on its own leaves the others' count.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET CONTROLA_CTRC_EMPRESA = 1 WHERE CODIGO_EMPRESA = 2");
    // The call is the same as the one that gave 91; the difference is company 2's stored setting.
    // Its 90 drops out, 41 is the highest left, and the result is 42. The other companies' share
    // in the count is therefore read from their own parameters, not from the argument.
    EXPECT_EQ(ProximoNumero(1, {1, 2, 0}), 42);
    // Neither production nor homologation.
    EXPECT_EQ(ProximoNumero(1, {0, 0, 1}), 1);
    // Using CT-e with environment 0 still counts as neither, so the number is 1 although company 1
    // already has bills 40 and 41.
    EXPECT_EQ(ProximoNumero(1, {1, 0, 1}), 1);
}

TEST_F(Numeracao, TheSeriesIsTheCteSeriesInProductionElseTheFreightCategorysElseU) {
    // Serie takes SERIE_CTE when CT-e is in use and the environment is production; the statement
    // sets both conditions together with the series.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET SERIE_CTE = '7', UTILIZA_CTE = 1, IDENTIFICACAO_AMBIENTE_CTE = 1 "
           "WHERE CODIGO_EMPRESA = 1");
    EXPECT_EQ(Serie(1), "7");
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET IDENTIFICACAO_AMBIENTE_CTE = 2 WHERE CODIGO_EMPRESA = 1");
    // SERIE_CTE is still 7 here, but it has no effect outside production. With no freight category
    // to turn to, the series falls back to U.
    EXPECT_EQ(Serie(1), "U");
    // Category 8 is there to be passed over: the parameters name category 9, so an X in the result
    // would mean the lookup had ignored the configured key.
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 8}, {"SERIE_CATEGORIA", "X"}});
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 9}, {"SERIE_CATEGORIA", "F"}});
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET CATEGORIA_FRETE_SAIDA = 9 WHERE CODIGO_EMPRESA = 1");
    EXPECT_EQ(Serie(1), "F");
}

// ---- generation --------------------------------------------------------------------------

class Geracao : public FreteFixture {};

TEST_F(Geracao, OneBillPerInvoiceWithTheWeightSharedAndThePriceAndTollApplied) {
    TComposicaoFrete c = Composicao();
    c.considerarPeso = 2500;  // 1,500 + 1,000 kg weighed: shared 1,500 / 1,000
    c.valorFrete = 80.00;
    // The notes' weight equals the weight considered, so the sharing leaves each invoice what it
    // weighed: 1,500 kg for 500 and 1,000 kg for 501. The whole toll of 12.50 goes on each bill
    // and is not shared.
    c.pesoNota = 2500;
    GeraFretes({500, 501}, c);
    // The generation puts the chosen invoices in KORVA.CLAUSULA_IN under key 1, one row for each,
    // and they are still there when it returns. Other steps use the same table under key 0, so the
    // key has to be part of each query on it.
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1"), "2");
    // Invoice 1001 (Dourados, MS, as the sender): 1,500 kg × 80 / t = 120.00 + toll 12.50.
    EXPECT_EQ(Linha(500), "1|1|1001|1500.000|120.00|12.50|132.50|5353|1001|1500.00|P|CARGA PADRAO");
    // Invoice 1002 (Cuiabá, MT): 1,000 kg = 80.00 + 12.50, CFOP across states.
    EXPECT_EQ(Linha(501), "2|1|1002|1000.000|80.00|12.50|92.50|6353|1002|2300.00|P|CARGA PADRAO");
    // Each bill also gets a row for its carried note, marked as the company's own invoice and
    // given model 55, the model that the editor's grid describes as NFe.
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_PEC.FRETE_CTRC_NOTA WHERE MODELO_NF = '55' AND NOTA_FISCAL_PROPRIA = 1"),
              "2");
    // Address, city, state and plate are read from the bill's own columns: the generation stores
    // them on the bill instead of leaving them to be looked up later.
    EXPECT_EQ(Texto("SELECT ENDERECO_DESTINATARIO || '/' || CIDADE_DESTINATARIO || '/' || UF_DESTINATARIO || '/' || "
                    "PLACA || '/' || UF_PLACA FROM KORVA_PEC.FRETE_CTRC WHERE SEQUENCIAL_NOTA_SAIDA = 501"),
              "RUA DAS PALMEIRAS 80/Cuiaba/MT/ABC1D23/MS");
}

TEST_F(Geracao, ANoteWithABillOrACarrierThatIsNotANumberWritesNothing) {
    // Gives invoice 500 its bill, so that the next call mixes a note that is already billed with
    // one that is free.
    GeraFretes({500}, Composicao());
    // The bill of 1001 exists: a second generation with it adds nothing, not even 1002's.
    EXPECT_THROW(GeraFretes({501, 500}, Composicao()), std::exception);
    // Invoice 501 stands first in the refused list, so a bill written before the refusal and not
    // undone would make this count 2.
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_PEC.FRETE_CTRC"), "1");
    // Its cancelled bill frees the note again.
    t.Exec("UPDATE KORVA_PEC.FRETE_CTRC SET SITUACAO = 'C'");
    // The carrier travels as text in the composition, so a value that is not a number gets as far
    // as GeraFretes. It has to fail there without leaving a bill: the count stays at 1, the
    // cancelled one.
    TComposicaoFrete c = Composicao();
    c.transportadora = "TRES";
    EXPECT_THROW(GeraFretes({500}, c), std::exception);
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_PEC.FRETE_CTRC"), "1");
    GeraFretes({500}, Composicao());
    // Cancelling keeps the row, so the new bill stands beside the cancelled one and the count is
    // 2.
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_PEC.FRETE_CTRC"), "2");
}

TEST_F(Geracao, TheOtherCompanysInvoiceOfTheSameNumberIsItsOwnBill) {
    // Invoice 600 belongs to company 2 and bears the number 1001, as company 1's invoice 500 does.
    // The bill has to follow the invoice's key; a lookup by number could end in the wrong company.
    GeraFretes({600}, Composicao());
    EXPECT_EQ(Texto("SELECT CODIGO_EMPRESA || '/' || NOTA_SAIDA_TRANSPORTADA || '/' || SEQUENCIAL_NOTA_SAIDA "
                    "FROM KORVA_PEC.FRETE_CTRC"),
              "2/1001/600");
}

// ---- the package's notes and titles -----------------------------------------------------

class Titulos : public FreteFixture {
protected:
    // Key of the bill that SetUp generates. The tests hand it to the package calls, and their
    // queries on FRETE_CTRC need no condition because it is the only bill in the table.
    std::int64_t frete = 0;
    void SetUp() override {
        // The base class goes first: the generation below needs invoice 500 and the parameters
        // from the fixture's database.
        FreteFixture::SetUp();
        TComposicaoFrete c = Composicao();
        c.considerarPeso = 1500;
        c.valorFrete = 80;
        c.pesoNota = 1500;
        GeraFretes({500}, c);  // total 132.50
        // Exactly one bill exists at this point, so the query needs no condition to find its key.
        frete = t.Scalar("SELECT ID_FRETE_CTRC FROM KORVA_PEC.FRETE_CTRC").Integer();
    }
    // Stands in for a filled title dialog. The two sides carry different values (cost objects 11
    // and 12, accounts 2101 and 3101, due on the 20th and on the 25th), so a field that lands in
    // the wrong title shows up in Pagar or Receber.
    TDadosTitulo Dados() {
        TDadosTitulo d;
        d.objetoCusto = "11";
        d.empenhoPagar = "2101";
        d.observacao = "FRETE PAGAR";
        d.vencimentoPagar = core::EncodeDate(2027, 1, 20);
        d.objetoCustoReceber = "12";
        d.especieCobrancaReceber = "3";
        d.vencimentoReceber = core::EncodeDate(2027, 1, 25);
        d.observacaoReceber = "FRETE RECEBER";
        d.empenhoReceber = "3101";
        return d;
    }
    // Sums up the payable titles as count/amount/cost object/account/due date. An empty table
    // reads 0/0.00/0/0/-. Each value is a maximum of its own, so the parts describe one title only
    // while the count is 1.
    std::string Pagar() {
        return Texto("SELECT COUNT(*) || '/' || TO_CHAR(NVL(MAX(T.VALOR), 0), 'FM9999990.00') || '/' || NVL(MAX(T.CODIGO_OBJETO_CUSTO), 0) || '/' "
                     "|| NVL(MAX(T.CODIGO_EMPENHO), 0) || '/' || NVL(MAX(TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY')), '-') "
                     "FROM KORVA_FIN.TITULO_PAGAR T");
    }
    // The same summary for the receivable titles, with the client and the kind of charge in place
    // of the cost object and the account.
    std::string Receber() {
        return Texto("SELECT COUNT(*) || '/' || TO_CHAR(NVL(MAX(T.VALOR), 0), 'FM9999990.00') || '/' || NVL(MAX(T.CODIGO_CLIENTE), 0) || '/' "
                     "|| NVL(MAX(T.ID_ESPECIE_COBRANCA), 0) || '/' || NVL(MAX(TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY')), '-') "
                     "FROM KORVA_FIN.TITULO_RECEBER T");
    }
    // Count/total/supplier of the purchase notes. The supplier expected in these tests is 40, the
    // one the parameters name for freight titles.
    std::string Entrada() {
        return Texto("SELECT COUNT(*) || '/' || TO_CHAR(NVL(MAX(VALOR_TOTAL), 0), 'FM9999990.00') || '/' || NVL(MAX(CODIGO_FORNECEDOR), 0) "
                     "FROM KORVA_MAT.NOTA_ENTRADA");
    }
};

TEST_F(Titulos, TheSidesFollowTheConditionsAsTheListHandsThemToThePackage) {
    // The flags of TCondicoesFrete are, in order, coligada, terceiros and geraTitulo. The rows
    // agree with this rule: the payable side needs coligada or geraTitulo and no terceiros; the
    // receivable side needs terceiros, or coligada together with geraTitulo.
    struct Caso {
        TCondicoesFrete c;
        bool pagar, receber;
    };
    const Caso casos[] = {
        {{false, false, true}, true, false},   // title generation only
        {{true, false, false}, true, false},   // group freight only: the purchase note
        {{true, false, true}, true, true},     // group freight with title generation
        {{false, true, false}, false, true},   // an outside payer
        {{true, true, true}, false, true},     // outside payer wins the payable side
        {{false, false, false}, false, false},
    };
    for (const Caso& k : casos) {
        EXPECT_EQ(k.c.LadoPagar(), k.pagar);
        EXPECT_EQ(k.c.LadoReceber(), k.receber);
    }
}

TEST_F(Titulos, ThePayableSideMakesThePurchaseNoteAndItsTitleWhenTheNatureAsks) {
    // The conditions {false, false, true} open the payable side alone. The fourth argument, false
    // here, lets the call move the bill from P to I.
    GeraNotaFrete(frete, Dados(), {false, false, true}, false, Hoje());
    EXPECT_EQ(Entrada(), "1/132.50/40");
    EXPECT_EQ(Pagar(), "1/132.50/11/2101/20/01/2027");
    // The receivable data in Dados is filled in as well, yet no receivable title may come of it,
    // because the conditions close that side.
    EXPECT_EQ(Receber(), "0/0.00/0/0/-");
    EXPECT_EQ(Texto("SELECT SITUACAO FROM KORVA_PEC.FRETE_CTRC"), "I");
    // The nature without a payable title: the note alone, printed again after an undo.
    VoltaPendente(frete);
    // Both the note and its title are gone after VoltaPendente. Without this check a note left
    // over from the first run could pass for the one made below.
    EXPECT_EQ(Entrada() + " " + Pagar(), "0/0.00/0 0/0.00/0/0/-");
    // Cargo nature 2 makes no payable title in this fixture. The conditions passed below are the
    // same as before, so the nature alone accounts for the missing title.
    t.Exec("UPDATE KORVA_PEC.FRETE_CTRC SET ID_NATUREZA_CARGA = 2");
    // With the fourth argument true the purchase note is still made, but the bill remains P
    // instead of becoming I.
    GeraNotaFrete(frete, Dados(), {false, false, true}, true, Hoje());
    EXPECT_EQ(Entrada(), "1/132.50/40");
    EXPECT_EQ(Pagar(), "0/0.00/0/0/-");
    EXPECT_EQ(Texto("SELECT SITUACAO FROM KORVA_PEC.FRETE_CTRC"), "P");
}

TEST_F(Titulos, TheReceivableSideBillsThePayerAndTheOtherSideGoesAsZeros) {
    // Paid by the recipient (client 7 of entity 20).
    t.Exec("UPDATE KORVA_PEC.FRETE_CTRC SET QUEMPAGA = 1");
    GeraNotaFrete(frete, Dados(), {false, true, false}, false, Hoje());
    // The title names client 7, the client number of the paying entity 20, with charge kind 3 and
    // the receivable due date. Writing the entity number in its place would give 1/132.50/20.
    EXPECT_EQ(Receber(), "1/132.50/7/3/25/01/2027");
    // An outside payer closes the payable side: neither the purchase note nor its title is made,
    // although Dados carries their values.
    EXPECT_EQ(Entrada() + " " + Pagar(), "0/0.00/0 0/0.00/0/0/-");
    // Both sides, then a second run: what the first made is undone first, nothing twice.
    GeraNotaFrete(frete, Dados(), {true, false, true}, false, Hoje());
    // The repeated call has to replace what the first one made. If it merely added, the three
    // summaries below would begin with 2.
    GeraNotaFrete(frete, Dados(), {true, false, true}, false, Hoje());
    EXPECT_EQ(Entrada(), "1/132.50/40");
    EXPECT_EQ(Pagar(), "1/132.50/11/2101/20/01/2027");
    EXPECT_EQ(Receber(), "1/132.50/7/3/25/01/2027");
    // Cancelling takes them away with the bill.
    CancelaFrete(frete);
    EXPECT_EQ(Entrada() + " " + Pagar() + " " + Receber(), "0/0.00/0 0/0.00/0/0/- 0/0.00/0/0/-");
    // The cancellation also records the user who did it, next to the new situation.
    EXPECT_EQ(Texto("SELECT SITUACAO || '/' || USUARIO_CANCELAMENTO FROM KORVA_PEC.FRETE_CTRC"), "C/" + Usuario());
}

TEST_F(Titulos, AFailedPackageCallLeavesTheBillAndItsTitlesAsTheyWere) {
    GeraNotaFrete(frete, Dados(), {false, false, true}, false, Hoje());
    // Without a title supplier the package cannot make the purchase note. A second run undoes the
    // first one's work before it starts, so this failure comes at a moment when the earlier note
    // and title could already be gone.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET FORNECEDOR_TITULO_FRETE = NULL");
    EXPECT_THROW(GeraNotaFrete(frete, Dados(), {false, false, true}, false, Hoje()), std::exception);
    // The note and the title of the first run must still be there: the undoing and the new
    // generation succeed or fail together.
    EXPECT_EQ(Entrada(), "1/132.50/40");
    EXPECT_EQ(Pagar(), "1/132.50/11/2101/20/01/2027");
}

TEST_F(Titulos, ReleaseForChangeIsRefusedOnceTheCteIsAuthorised) {
    // With CT-e situation A the function returns false and writes nothing, so the bill still reads
    // released and pending.
    t.Exec("UPDATE KORVA_PEC.FRETE_CTRC SET LIBERADO = 1, SITUACAO_CTE = 'A'");
    EXPECT_FALSE(LiberaAlteracao(frete));
    EXPECT_EQ(Texto("SELECT LIBERADO || SITUACAO FROM KORVA_PEC.FRETE_CTRC"), "1P");
    // In situation D the same call succeeds: it takes the release back, returns the printed bill
    // to P and sets ALTERADO, which gives 0P1.
    t.Exec("UPDATE KORVA_PEC.FRETE_CTRC SET SITUACAO_CTE = 'D', SITUACAO = 'I'");
    EXPECT_TRUE(LiberaAlteracao(frete));
    EXPECT_EQ(Texto("SELECT LIBERADO || SITUACAO || ALTERADO FROM KORVA_PEC.FRETE_CTRC"), "0P1");
}

TEST_F(Titulos, TheConditionsOfGroupAndOutsidePayers) {
    // The sender (company 1's own entity) pays, and the title supplier is company 2: group.
    EXPECT_TRUE(Condicoes(frete).coligada);
    EXPECT_FALSE(Condicoes(frete).terceiros);
    // The recipient pays: an outside payer, titled only when the company asks for it.
    t.Exec("UPDATE KORVA_PEC.FRETE_CTRC SET QUEMPAGA = 1");
    // The title supplier has not changed. The group condition also depends on who pays, and the
    // recipient is not a company of the group.
    EXPECT_FALSE(Condicoes(frete).coligada);
    EXPECT_FALSE(Condicoes(frete).terceiros);
    // Another company's setting is not the bill's company's.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET GERAR_RECEBER_FRETE_TERCEIRO = 1 WHERE CODIGO_EMPRESA = 2");
    EXPECT_FALSE(Condicoes(frete).terceiros);
    // Without a WHERE the setting now reaches company 1, the bill's own company, and terceiros
    // turns true.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET GERAR_RECEBER_FRETE_TERCEIRO = 1");
    EXPECT_TRUE(Condicoes(frete).terceiros);
    // Paid by the sender, a company of the group: no outside payer, whoever receives.
    t.Exec("UPDATE KORVA_PEC.FRETE_CTRC SET QUEMPAGA = 0");
    EXPECT_FALSE(Condicoes(frete).terceiros);
    // A title supplier that is no company of the group is no group freight, whatever
    // supplier another company names.
    t.Insert("KORVA_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 41}, {"ID_ENTIDADE", 20}, {"RAZAO_SOCIAL", "MERCADO BOM PRECO LTDA"}});
    // Supplier 41 belongs to entity 20, the bill's recipient, which is no company of the group.
    // Company 2 gets supplier 40, the one that made the bill group freight at the start; it must
    // not count for a bill of company 1.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET FORNECEDOR_TITULO_FRETE = 41 WHERE CODIGO_EMPRESA = 1");
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET FORNECEDOR_TITULO_FRETE = 40 WHERE CODIGO_EMPRESA = 2");
    EXPECT_FALSE(Condicoes(frete).coligada);
    EXPECT_FALSE(Condicoes(frete).geraTitulo);
    // geraTitulo comes from CONFIG_KORVA and not from a company's parameters. It turns true here
    // while payer and supplier stay as they were.
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET GERAR_TITULO_FRETE_CTRC = 1");
    EXPECT_TRUE(Condicoes(frete).geraTitulo);
}

}  // namespace

// ---- layouts against golden pages ---------------------------------------------------------

#include "freight/ctrc/FreteCtrc.sql.h"
#include "freight/ctrc/U_Fretes_CTRC.sql.h"
#include "platform/print/EscPRenderer.h"
#include "platform/print/PdfRenderer.h"
#include "platform/print/PrintPolicy.h"
#include "platform/print/RDprint.h"
#include "platform/print/TextRenderer.h"
#include "platform/print/tests/GoldenFile.h"
#include "platform/print/tests/PdfInspect.h"

namespace {

// Prints the two layouts without a printer and compares the resulting document with stored golden
// files. The tests insert their bills first, then open the query and hand its rows to the print
// functions.
class Impressos : public FreteFixture {
protected:
    // In force for as long as the fixture object lives. GoogleTest builds a new fixture object for
    // each test, so no captured output passes from one test to the next.
    print::ScopedHeadlessPrinting impressao;

    // Checks one document in four forms: the text pages, the log of print operations, the ESC/P
    // stream and the texts found in the PDF. CompareWithGolden gives an empty text on a match.
    // EXPECT lets the remaining comparisons run after a difference, so one run shows which of the
    // forms changed.
    void Compara(const print::PrintDocument& doc, const std::string& nome) {
        const char* pasta = KORVA_FREIGHT_GOLDEN_DIR;
        EXPECT_EQ(print::testing::CompareWithGolden(pasta, nome + ".txt", print::RenderTextPages(doc)), "");
        EXPECT_EQ(print::testing::CompareWithGolden(pasta, nome + ".oplog", print::RenderOpLog(doc)), "");
        EXPECT_EQ(print::testing::CompareWithGolden(pasta, nome + ".escp", print::RenderEscP(doc)), "");
        // The PDF is compared by the texts read back from it, page by page, and not byte by byte.
        // The separator line makes a text that slipped to another page show as a difference.
        std::string texto;
        for (const auto& pagina : print::testing::InspectPdf(print::RenderPdf(doc))) {
            texto += "--- page\n";
            for (const std::string& s : pagina.texts) texto += s + "\n";
        }
        EXPECT_EQ(print::testing::CompareWithGolden(pasta, nome + ".pdf.txt", texto), "");
    }
    // Opens the list's own SQL for company 1 and December 2026, with the parameters of the three
    // situations all filled in so that none is filtered out. The caller owns the query and has to
    // keep it open while printing, because ImprimeFrete prints from its current row.
    std::unique_ptr<db::Query> Fretes() {
        auto q = NovaQuery(U_Fretes_CTRC_sql::Q_Fretes);
        q->ParamByName("EMPRESA")->SetAsInteger(1);
        q->ParamByName("Pendentes")->SetAsString("P");
        q->ParamByName("Impressos")->SetAsString("I");
        q->ParamByName("Cancelados")->SetAsString("C");
        q->ParamByName("DATA_INICIAL")->SetAsDateTime(core::EncodeDate(2026, 12, 1));
        q->ParamByName("DATA_FINAL")->SetAsDateTime(core::EncodeDate(2026, 12, 31));
        q->Open();
        return q;
    }
};

TEST_F(Impressos, TheFreightBillOnItsFormWithTheRemarksCutAt390AndNoIcmsAtRateZero) {
    // 200 characters of remark and the insurance data make a block of 423.
    std::string observacao;
    // Each round adds five characters, OBS0 to OBS9 with a blank, and forty rounds make exactly
    // 200. The running digit shows on the golden page where the text was cut.
    for (int i = 0; observacao.size() < 200; ++i) observacao += "OBS" + std::to_string(i % 10) + " ";
    observacao.resize(200);
    // A long insurer name, which helps to push the remark block past the 390 characters that fit.
    const std::string seguradora = "COMPANHIA DE SEGUROS DE CARGAS REFRIGERADAS DO CENTRO OESTE";
    // The amounts agree with one another: 2.5 t at 80.00 make the subtotal of 200.00, and the toll
    // brings base and total to 212.50. Rate and ICMS are zero, the case in which the form shows no
    // ICMS.
    Bill(1, 1, {{"NUMERO_CTRC", 123}, {"CODIGO_FRETE", 7}, {"ID_ENTIDADE_CONSIGNATARIO", 21},
                {"NOME_CONSIGNATARIO", "ACOUGUE CENTRAL LTDA - FILIAL DO CENTRO DA CIDADE DE CUIABA"},
                {"ENDERECO_CONSIGNATARIO", "RUA DAS PALMEIRAS 80"}, {"CIDADE_CONSIGNATARIO", "Cuiaba"},
                {"UF_CONSIGNATARIO", "MT"}, {"CPF_CNPJ_CONSIGNATARIO", "44.555.666/0001-81"},
                {"QTDE_VOLUMES", 30}, {"ESPECIE", "CAIXA"}, {"PESO_FATURA", 1500}, {"TOTAL_FATURA", 1500},
                {"NOTA_SAIDA_TRANSPORTADA", 1001}, {"MARCA_VEICULO", "VOLVO"}, {"PLACA", "ABC1D23"},
                {"ID_CIDADE_PLACA", 1}, {"PESO_FRETE", 2500}, {"VALOR_SUBTOTAL", 200}, {"VALOR_PEDAGIO", 12.5},
                {"VALOR_TOTAL", 212.5}, {"BASE_CALCULO", 212.5}, {"ALIQUOTA", 0}, {"VALOR_ICMS", 0},
                {"OBSERVACAO", observacao}, {"NUMERO_RNTRC", "12345678901234567890"}, {"SEGURADORA", seguradora},
                {"NUMERO_APOLICE", "APOLICE-0001-2026-CARGA-FRIO"}, {"AVERBACAO", "AVERB-2026-000123-MS-MT-DOURADOS-CUIABA"},
                {"RESPONSAVEL_SEGURO", 5}});
    // The counterpart with tax: 12% of 1,000.00 is 120.00, and because the recipient pays
    // (QUEMPAGA 1) the total carries it, 1,120.00.
    Bill(2, 1, {{"NUMERO_CTRC", 124}, {"QUEMPAGA", 1}, {"ID_ENTIDADE_DESTINATARIO", 21}, {"PESO_FRETE", 1000},
                {"VALOR_SUBTOTAL", 1000}, {"BASE_CALCULO", 1000}, {"ALIQUOTA", 12}, {"VALOR_ICMS", 120},
                {"VALOR_TOTAL", 1120}, {"OBSERVACAO", "CARGA REFRIGERADA"}, {"NUMERO_RNTRC", "12345678"},
                {"SEGURADORA", "SEGURA SA"}, {"NUMERO_APOLICE", "AP-9"}, {"RESPONSAVEL_SEGURO", 5},
                {"PROPRIEDADE_RURAL_REMETENTE", 1}, {"ID_PROPRIEDADE_REMETENTE", 1}});
    // The second bill leaves a rural property without a CNPJ of its own: its owner's document.
    t.Insert("KORVA_AGR.PROPRIEDADE_RURAL", {{"ID_PROPRIEDADE_RURAL", 1}, {"ID_ENTIDADE", 21}, {"NOME", "FAZENDA SANTA RITA"},
                                             {"CIDADE", "Dourados"}, {"UF", "MS"}, {"INSCRICAO_PRODUTOR", "PR-123"}});
    // Property 2 has a CNPJ and another owner, but neither bill refers to it. Its name or number
    // on the page would mean the join had taken the wrong property.
    t.Insert("KORVA_AGR.PROPRIEDADE_RURAL", {{"ID_PROPRIEDADE_RURAL", 2}, {"ID_ENTIDADE", 20}, {"NOME", "SITIO BOA VISTA"},
                                             {"CIDADE", "Corumba"}, {"UF", "MS"}, {"CNPJ", "55.666.777/0001-81"}});
    // Opened after the bills and properties are in place, since it has to return both bills.
    auto q = Fretes();
    print::TRDprint rd("RDprint1");
    // The job's settings have to be made before Abrir starts it; the manifest below follows the
    // same order.
    PreparaJobFrete(rd);
    rd.Abrir();
    ImprimeFrete(rd, *q, "Campo Grande");
    q->Next();
    // ImprimeFrete prints the query's current row on the current page and moves neither. Between
    // two bills the caller therefore advances both, the query with Next and the paper with
    // Novapagina; leaving one out would repeat a bill or print two on one form.
    rd.Novapagina();
    ImprimeFrete(rd, *q, "Campo Grande");
    // The document is held by value and taken before Descarta ends the job, so it can still be
    // compared afterwards.
    const print::PrintDocument doc = rd.Documento();
    rd.Descarta();
    // ASSERT, because pages[0] is read further down.
    ASSERT_EQ(doc.pages.size(), 2u);
    Compara(doc, "frete_ctrc");
    // Page 1: the block's first 390 characters only.
    const std::string bloco = BlocoObservacoes(observacao, "12345678901234567890", seguradora,
                                               "APOLICE-0001-2026-CARGA-FRIO", "AVERB-2026-000123-MS-MT-DOURADOS-CUIABA", "5");
    // A check on the test's own data: with a block of 390 characters or fewer, the comparison
    // below would pass without anything having been cut.
    ASSERT_GT(bloco.size(), 390u);
    std::string impresso;
    // The seven pieces of the remark stand on rows 40 to 46. Joining their texts in the order they
    // were printed gives back one string without line breaks, which can be held against the start
    // of the block.
    for (const print::PrintOp& o : doc.pages[0].ops)
        if (o.kind == print::PrintOp::Kind::Text && o.row >= 40 && o.row <= 46) impresso += o.text;
    EXPECT_EQ(impresso, bloco.substr(0, 390));
}

TEST_F(Impressos, AManifestOfFortyItemsPrintsThirtyThreeOnThePageAndSevenOnTheNext) {
    Bill(1, 1, {{"NUMERO_CTRC", 321}, {"PLACA", "ABC1D23"}});
    t.Insert("KORVA_PEC.MANIFESTO_CARGA", {{"ID_MANIFESTO_CARGA", 1}, {"NUMERO_MANIFESTO", 45}, {"SITUACAO", "G"},
                                           {"ID_FRETE_CTRC", 1}, {"CODIGO_EMPRESA", 1},
                                           {"OBSERVACAO", "ENTREGAR NA DOCA 3"}});
    // The invoices alternate between customers 8 and 7, and their values rise by 10.25 from 100.00
    // to 499.75. No two lines are alike, so an item lost, repeated or out of order at the page
    // break changes the golden page.
    for (int i = 0; i < 40; ++i) {
        const int nota = 700 + i;
        Nota(nota, 2000 + i, 1, i % 2 ? 7 : 8, 100.00 + i * 10.25, {{1000 + i, 10, 1}});
        t.Insert("KORVA_PEC.ITEM_MANIFESTO_CARGA",
                 {{"ID_ITEM_MANIFESTO_CARGA", i + 1}, {"SEQUENCIAL_NOTA_SAIDA", nota}, {"ID_MANIFESTO_CARGA", 1}});
    }
    // Another bill's manifest and item stay off this one's.
    Bill(2, 1, {{"NUMERO_CTRC", 322}, {"PLACA", "XYZ9K87"}});
    t.Insert("KORVA_PEC.MANIFESTO_CARGA", {{"ID_MANIFESTO_CARGA", 2}, {"NUMERO_MANIFESTO", 46}, {"SITUACAO", "G"},
                                           {"ID_FRETE_CTRC", 2}, {"CODIGO_EMPRESA", 1}});
    t.Insert("KORVA_PEC.ITEM_MANIFESTO_CARGA",
             {{"ID_ITEM_MANIFESTO_CARGA", 99}, {"SEQUENCIAL_NOTA_SAIDA", 500}, {"ID_MANIFESTO_CARGA", 2}});
    auto q = NovaQuery(FreteCtrc_sql::Q_Relatorio);
    // The report is selected by the bill's key, and the manifest is reached through the bill.
    q->ParamByName("ID_FRETE_CTRC")->SetAsInteger(1);
    q->Open();
    print::TRDprint rd("RDprint");
    PreparaJobManifesto(rd);
    rd.Abrir();
    // The printing date is passed in and fixed, so the golden files do not change with the day of
    // the run. One call covers all forty items: unlike the freight bill, the manifest turns its
    // own page, after 33 items.
    ImprimeManifesto(rd, *q, "Campo Grande", core::EncodeDate(2026, 12, 15));
    const print::PrintDocument doc = rd.Documento();
    rd.Descarta();
    ASSERT_EQ(doc.pages.size(), 2u);
    Compara(doc, "manifesto_carga");
}

}  // namespace

// ---- the windows through the robot -------------------------------------------------------

#include "freight/ctrc/U_Frete_CTRC_Nota.h"
#include "freight/ctrc/U_Fretes_CTRC.h"
#include "freight/ctrc/U_Fretes_CTRC_Detalhe.h"
#include "freight/ctrc/U_Fretes_CTRC_Titulo.h"
#include "freight/ctrc/U_GerarFrete.h"
#include "freight/ctrc/U_ManifestoCarga.h"
#include "freight/ctrc/U_ManifestoCargaDetalhe.h"
#include "freight/ctrc/U_ManifestoCargaDetalhe.sql.h"
#include "freight/ctrc/U_Nota_Faturada_CTRC.h"
#include "platform/ui/Application.h"
#include "testing/ui/Robot.h"
#include "freight/ctrc/tests/ListaFretes.h"

namespace {

// Drives the windows as a user would. A modal window holds the call that opens it until it is
// closed, so OnModal and ExpectMessage must be registered before the click that leads to them; a
// handler registered after the click would come too late.
class Janelas : public FreteFixture {
protected:
    uitest::Robot robot;
    print::ScopedHeadlessPrinting impressao;

    void SetUp() override {
        FreteFixture::SetUp();
        // The clock is set to a day in December 2026, the month the list is filtered on, so
        // whatever the windows take from the current time does not depend on the day of the run.
        robot.SetNow(core::EncodeDateTime(2026, 12, 15, 10, 0, 0, 0));
        // Without a WHERE this reaches all cargo natures. A test that needs a nature without a
        // payable title sets it back to 0 itself.
        t.Exec("UPDATE KORVA_PEC.NATUREZA_CARGA SET INCLUI_TITULO_PAGAR = 1");
    }
    // The list of company 1 for December, all situations, shown; the steps run inside.
    void Lista(const std::function<void(TF_Fretes_CTRC&)>& passos) { ListaDeDezembro(robot, passos, true); }
    // Marks the rows the grid displays, by bookmark. Bills kept out by the list's filter are not
    // marked.
    void SelecionaTodos(TF_Fretes_CTRC& l) {
        for (db::Bookmark b : l.Grid1->DisplayRows()) l.Grid1->SelectRow(b, true);
    }
    // One letter for each bill in key order, without a company filter: PI means that the first
    // bill is pending and the second printed.
    std::string Situacoes() {
        return Texto("SELECT LISTAGG(SITUACAO, '') WITHIN GROUP (ORDER BY ID_FRETE_CTRC) FROM KORVA_PEC.FRETE_CTRC");
    }
};

// "Gerar CTRC" from the options dialog: the composition from the notes, then the list.
TEST_F(Janelas, TheGenerationComposesTheSelectedNotesAndOpensTheList) {
    // The second number beside each invoice is its order, 0 here because the composition by hand
    // does not work from orders; the automatic one below passes 31 and 32 in that place.
    TContextoCTRC c{1, "E", {{500, 0, 1}, {501, 0, 1}}, 1};
    auto* o = ui::CreateForm<TF_Nota_Faturada_CTRC>(ui::Application, F_Nota_Faturada_CTRC, c);
    robot.OnModal("TF_Nota_Faturada_CTRC", [&](ui::Form& f) {
        // Index 1 chooses the generation. The test that edits existing bills leaves the group
        // untouched and the same button then opens the list.
        robot.Select(*o->RadioGroup1, 1);
        // The inner window's steps are registered while the outer one is running and before
        // SpeedButton2 is clicked, because that click returns after the inner window has closed.
        robot.OnModal("TF_GerarFrete", [&](ui::Form& g) {
            auto& w = static_cast<TF_GerarFrete&>(g);
            // The sender is the company's own entity and stays so.
            EXPECT_EQ(w.NumEdit1->Value(), 10);
            EXPECT_FALSE(w.NumEdit1->Enabled());
            EXPECT_EQ(w.lblNomeRemetente->Caption(), "FRIGORIFICO SUL LTDA");
            EXPECT_EQ(w.RadioGroup1->ItemIndex(), 0);  // the load list's freight "E": paid
            EXPECT_EQ(w.NumEdit4->Value(), 2500);      // 1,500 + 1,000 kg
            EXPECT_EQ(w.NumEdit7->Value(), 90);        // 20 + 30 + 40 items
            w.NumEdit2->SetValue(5);
            // Setting a value from code does not leave the field, so the exit handler is called
            // directly. It is what fetches the price of 80 and the name of freight type 5; the
            // carrier's field works the same way below.
            w.NumEdit2Exit(w.NumEdit2);
            EXPECT_EQ(w.NumEdit6->Value(), 80);
            EXPECT_EQ(w.lblTipoFrete->Caption(), "FARINHA");
            w.NumEdit3->SetValue(1);
            w.Edit1->SetText("3");
            w.Edit1Exit(w.Edit1);
            EXPECT_EQ(w.lblNomeTransportadora->Caption(), "TRANSPORTES RAPIDO LTDA");
            w.b_obs_transporteClick(nullptr);
            EXPECT_EQ(w.Memo1->Text(),
                      "TRANSPORTE SUBCONTRATADO COM TRANSPORTES RAPIDO LTDA, PROPRIETARIA DO VEICULO MARCA VOLVO, "
                      "PLACA ABC1D23, UF MS");
            // After generating, the window opens the list on top of itself. Closing the list at
            // once lets the click on SpeedButton1 return.
            robot.OnModal("TF_Fretes_CTRC", [&](ui::Form& l) { l.Close(); });
            robot.Click(*w.SpeedButton1);
        });
        robot.Click(*o->SpeedButton2);
        (void)f;
    });
    o->ShowModal();
    // CreateForm stored the form in the global variable. It is freed after ShowModal has returned,
    // and the variable is cleared for the next test.
    ui::FreeAndNil(F_Nota_Faturada_CTRC);
    // The same two rows that the direct call of GeraFretes gives in the generation test: the
    // window has to hand over the same weights, price and toll.
    EXPECT_EQ(Linha(500), "1|1|1001|1500.000|120.00|12.50|132.50|5353|1001|1500.00|P|CARGA PADRAO");
    EXPECT_EQ(Linha(501), "2|1|1002|1000.000|80.00|12.50|92.50|6353|1002|2300.00|P|CARGA PADRAO");
}

// Automatic composition: the load list's orders and carrier, not the invoices'.
TEST_F(Janelas, TheAutomaticCompositionTakesTheLoadListsOrdersAndCarrier) {
    // This parameter of the company switches the window to the automatic composition and swaps the
    // group boxes that are visible.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 1 WHERE CODIGO_EMPRESA = 1");
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 1}, {"CODIGO_PRODUTO", "0202"}, {"TARA_PRODUCAO", 0.5},
                                   {"EMBALAGEM_INDIVIDUAL", 0.1}, {"QUANTIDADE_EMBALAGEM", 4}});
    testing_db::Pedido(t, 31, {{"SEQUENCIAL_ROMANEIO", 1}, {"CODIGO_CLIENTE", 7}, {"VALOR_FRETE", 150}},
                       {{{"SEQUENCIAL_PRODUTO", 1}, {"QUANTIDADE_PESO", 1000}, {"QUANTIDADE_FATURAR", 10}}});
    testing_db::Pedido(t, 32, {{"SEQUENCIAL_ROMANEIO", 1}, {"CODIGO_CLIENTE", 8}, {"VALOR_FRETE", 90}},
                       {{{"SEQUENCIAL_PRODUTO", 1}, {"QUANTIDADE_PESO", 500}, {"QUANTIDADE_FATURAR", 5}}});
    // An order of the load list that is not among the notes' does not count.
    testing_db::Pedido(t, 33, {{"SEQUENCIAL_ROMANEIO", 1}, {"CODIGO_CLIENTE", 8}, {"VALOR_FRETE", 999}},
                       {{{"SEQUENCIAL_PRODUTO", 1}, {"QUANTIDADE_PESO", 9999}, {"QUANTIDADE_FATURAR", 1}}});
    t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 9}, {"RAZAO_SOCIAL", "OUTRA TRANSPORTADORA"}});
    // With carrier 9 on the invoices, the 3 expected in Edit1 below has to come from the load
    // list.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_TRANSPORTADORA = 9");
    auto* g = ui::CreateForm<TF_GerarFrete>(ui::Application, F_GerarFrete,
                                            TContextoCTRC{1, "F", {{500, 31, 1}, {501, 32, 1}}, 1});
    robot.OnModal("TF_GerarFrete", [&](ui::Form& f) {
        EXPECT_TRUE(g->Automatico());
        EXPECT_TRUE(g->gbAutomatico->Visible());
        EXPECT_FALSE(g->gbManual->Visible());
        // Gross weight: 1,000 + (0.1 × 4 + 0.5) × 10 = 1,009; 500 + 0.9 × 5 = 504.5.
        EXPECT_EQ(core::FormatFloat("0.000", g->NumEdit5->Value()), "1513,500");
        // 150 + 90 = 240, the freight of orders 31 and 32. Order 33 with its 999 is on the same
        // load list but is not named in the context.
        EXPECT_EQ(g->NumEdit6->Value(), 240);
        EXPECT_EQ(g->Edit1->Text(), "3");
        // Load list freight F selects index 1, where E selected index 0 in the test before.
        EXPECT_EQ(g->RadioGroup1->ItemIndex(), 1);
        robot.Select(*g->cxRadioGroup1, 2);
        g->NumEdit9->SetValue(2);
        const TComposicaoFrete c = g->Composicao();
        // The freight type is the chosen index plus one: index 2 gives type 3. The price per tonne
        // stays 0, because this composition takes its freight from the orders' amounts.
        EXPECT_EQ(c.tipoFrete, 3);
        EXPECT_EQ(c.natureza, 2);
        EXPECT_EQ(c.precoFrete, 0);
        // The order numbers of the context stand under key 0 of the shared key list, which is what
        // keeps order 33 out of the sums.
        EXPECT_EQ(Texto("SELECT LISTAGG(NUMERO, ',') WITHIN GROUP (ORDER BY NUMERO) FROM KORVA.CLAUSULA_IN "
                        "WHERE CHAVE = 0"),
                  "31,32");
        f.Close();
    });
    g->ShowModal();
    ui::FreeAndNil(F_GerarFrete);
}

// Previewing three bills: three pages, no dialog, no package call, no change of situation.
TEST_F(Janelas, PreviewingThreeBillsShowsThreePagesAndChangesNothing) {
    // Title generation is switched on so that the absence of dialog and purchase note is owed to
    // the preview and not to the configuration.
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET GERAR_TITULO_FRETE_CTRC = 1");
    Bill(1, 1);
    Bill(2, 1);
    Bill(3, 1);
    Lista([&](TF_Fretes_CTRC& l) {
        SelecionaTodos(l);
        robot.Click(*l.B_Visualiza);
    });
    // The three bills make one preview of three pages, not three previews. ASSERT protects the
    // index on the next line.
    ASSERT_EQ(impressao.Policy().Previewed().size(), 1u);
    EXPECT_EQ(impressao.Policy().Previewed()[0].pages.size(), 3u);
    // Documents in the sink have gone to the printer, those under Previewed were shown. A preview
    // must not appear in both.
    EXPECT_TRUE(impressao.Sink().Documents().empty());
    EXPECT_EQ(Situacoes(), "PPP");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA"), "0");
}

// Printing with title generation: a cancelled dialog prints nothing; a confirmed one prints
// and only then the package makes the note and titles and the bills are printed.
TEST_F(Janelas, PrintingAsksTheTitleDataAndRecordsOnlyWhatReachedThePrinter) {
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET GERAR_TITULO_FRETE_CTRC = 1");
    // Another nature fixes its payable account; the bill's does not.
    t.Exec("UPDATE KORVA_PEC.NATUREZA_CARGA SET CODIGO_EMPENHO_PAGAR = 2999 WHERE ID_NATUREZA_CARGA = 1");
    Bill(1, 1, {{"VALOR_TOTAL", 132.5}, {"ID_NATUREZA_CARGA", 2}});
    Bill(2, 1, {{"VALOR_TOTAL", 92.5}, {"ID_NATUREZA_CARGA", 2}});
    Lista([&](TF_Fretes_CTRC& l) {
        SelecionaTodos(l);
        // Cancelling the dialog leads straight to the information message, so both are registered
        // before the click on B_Imprime.
        robot.OnModal("TF_Fretes_CTRC_Titulo", [&](ui::Form& f) { robot.Click(*static_cast<TF_Fretes_CTRC_Titulo&>(f).B_Cancela); });
        robot.ExpectMessage(ui::mtInformation, "Processo Cancelado!\nO frete não será impresso.");
        robot.Click(*l.B_Imprime);
        EXPECT_TRUE(impressao.Sink().Documents().empty());
        // Both bills are still pending and nothing was printed, so the second attempt below starts
        // from the same state as the first.
        EXPECT_EQ(Situacoes(), "PP");

        robot.OnModal("TF_Fretes_CTRC_Titulo", [&](ui::Form& f) {
            auto& d = static_cast<TF_Fretes_CTRC_Titulo&>(f);
            EXPECT_TRUE(d.gbPagar->Visible());
            EXPECT_TRUE(d.gbReceber->Visible());
            EXPECT_EQ(d.gbPagar->Caption(), "Título a Pagar");
            // Both bills have nature 2. If the dialog looked at nature 1 instead, it would offer
            // the account 2999 set above.
            EXPECT_EQ(d.edContaPagar->Text(), "2101");
            // Bill 1 runs within MS: the account of freight inside the state.
            EXPECT_EQ(d.edContaReceber->Text(), "3101");
            EXPECT_EQ(d.edEspecie->Text(), "3");
            // Cost object and due date are typed in; the other fields keep what the dialog opened
            // with.
            d.edObjetoPagar->SetText("11");
            d.edVencPagar->SetDate(core::EncodeDate(2027, 1, 20));
            robot.Click(*d.B_OK);
        });
        robot.Click(*l.B_Imprime);
    });
    // Two bills printed together make one document with a page for each.
    ASSERT_EQ(impressao.Sink().Documents().size(), 1u);
    EXPECT_EQ(impressao.Sink().Documents()[0].pages.size(), 2u);
    EXPECT_EQ(Situacoes(), "II");
    // 132.50 + 92.50 = 225.00 in two titles: one confirmed dialog supplies the data for both
    // bills, and each still gets a title of its own.
    EXPECT_EQ(Texto("SELECT COUNT(*) || '/' || TO_CHAR(SUM(VALOR), 'FM9999990.00') FROM KORVA_FIN.TITULO_PAGAR"),
              "2/225.00");
}

// "imprime_ctrc" naming no layout of the family: the message, and nothing printed.
TEST_F(Janelas, AConfiguredLayoutThatIsNotThereGivesTheMessageAndPrintsNothing) {
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_CTRC = 'DBSync'");
    Bill(1, 1);
    Lista([&](TF_Fretes_CTRC& l) {
        SelecionaTodos(l);
        robot.ExpectMessage(ui::mtError,
                            "Não foi possível executar a impressão do(s) Conhecimento(s) de Transportes Rodoviário de "
                            "Cargas!");
        robot.Click(*l.B_Imprime);
    });
    EXPECT_TRUE(impressao.Sink().Documents().empty());
    // The situation changes after a successful print, so the bill is still pending when the layout
    // cannot be found.
    EXPECT_EQ(Situacoes(), "P");
}

// Cancel, back to pending, and the release for emission that needs carried notes.
TEST_F(Janelas, CancelBackToPendingAndReleaseForEmission) {
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_CTE = 1, IDENTIFICACAO_AMBIENTE_CTE = 2 WHERE CODIGO_EMPRESA = 1");
    Bill(1, 1, {{"SITUACAO", "I"}});
    Bill(2, 1, {{"SITUACAO", "P"}});
    Lista([&](TF_Fretes_CTRC& l) {
        // The button is there because the company uses CT-e, which the first statement of the test
        // switches on.
        EXPECT_TRUE(l.B_LiberaCTe->Visible());
        l.Q_Fretes->First();
        // The cursor and the mark are separate things in this list: printing works on the marked
        // rows, the release for emission on the row under the cursor. Setting both on the same
        // bill leaves no doubt about which one is meant.
        l.Grid1->SelectRow(l.Q_Fretes->GetBookmark(), true);
        robot.ExpectMessage(ui::mtConfirmation, "Deseja Realmente Cancelar o CTRC ???", ui::mrYes);
        robot.Click(*l.B_Cancelar);
        EXPECT_EQ(Situacoes(), "CP");
        // Cursor and mark are set again, so the second action does not depend on what the first
        // one left behind.
        l.Q_Fretes->First();
        l.Grid1->SelectRow(l.Q_Fretes->GetBookmark(), true);
        robot.ExpectMessage(ui::mtConfirmation, "Deseja Voltar o Frete para a Situação Pendente ???", ui::mrYes);
        robot.Click(*l.B_Liberar);
        // VoltaPendente's rule seen from the window: a cancelled bill can also be brought back to
        // P, not just a printed one.
        EXPECT_EQ(Situacoes(), "PP");
        // Bill 2 has no carried note: refused.
        l.Q_Fretes->Last();
        robot.ExpectMessage(ui::mtError,
                            "Não é possível liberar o CTRC para emissão, pois não há notas transportadas cadastradas!");
        robot.Click(*l.B_LiberaCTe);
        EXPECT_EQ(Texto("SELECT LIBERADO FROM KORVA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = 2"), "0");
    });
}

// The editor: a new bill's number and series, the remarks' room, read-only when released.
TEST_F(Janelas, TheEditorNumbersANewBillAndRefusesWhatTheSaveChecks) {
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_CTE = 1, IDENTIFICACAO_AMBIENTE_CTE = 2 WHERE CODIGO_EMPRESA = 1");
    Bill(1, 1, {{"NUMERO_CTRC", 57}});
    Lista([&](TF_Fretes_CTRC& l) {
        robot.OnModal("TF_Fretes_CTRC_Detalhe", [&](ui::Form& f) {
            auto& e = static_cast<TF_Fretes_CTRC_Detalhe&>(f);
            db::DataSet& d = *l.Q_Fretes;
            // 57 + 1 in homologation, numbered per company. The editor works directly on the
            // list's data set, which is why its fields are read through l.Q_Fretes.
            EXPECT_EQ(d.FieldByName("NUMERO_CTRC")->AsInteger(), 58);
            EXPECT_EQ(d.FieldByName("SERIE")->AsString(), "U");
            // 92 characters take the standard remark; 93 do not.
            d.FieldByName("OBSERVACAO")->SetAsString(std::string(92, 'A'));
            // 92 characters, the line break of two and the standard remark of 43 make 137
            // characters. With one character more the handler shows the message instead of
            // pasting.
            e.b_obs_padraoClick(nullptr);
            EXPECT_EQ(d.FieldByName("OBSERVACAO")->AsString(),
                      std::string(92, 'A') + "\r\nTRANSPORTE SOB RESPONSABILIDADE DO EMITENTE");
            d.FieldByName("OBSERVACAO")->SetAsString(std::string(93, 'A'));
            robot.ExpectMessage("Não há espaço suficiente para colar a Observação padrão!!!");
            e.b_obs_padraoClick(nullptr);
            // Saving from another page without a number brings "&CTRC" to the front.
            d.FieldByName("NUMERO_CTRC")->Clear();
            // The save is tried from the other page, so the check has to bring back the page that
            // holds the missing number; otherwise the message would point to a field the user
            // cannot see.
            e.PageControl1->SetActivePage(e.tsAdicionais);
            robot.ExpectMessage(ui::mtInformation, "É necessário Informar o número CTRC!");
            robot.Click(*e.B_Grava);
            EXPECT_EQ(e.PageControl1->ActivePage(), e.tsCTRC);
            // The new record is still unsaved when the window closes, which leads to this
            // question. Answering No discards it, and the count below stays at 1.
            robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
            f.Close();
        });
        robot.Click(*l.B_Novo);
        EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_PEC.FRETE_CTRC"), "1");
    });
}

TEST_F(Janelas, AReleasedBillOpensReadOnlyAndTheModelRuleHoldsForItsNotes) {
    Bill(1, 1, {{"LIBERADO", 1}});
    t.Insert("KORVA_PEC.FRETE_CTRC_NOTA", {{"ID_FRETE_CTRC_NOTA", 1}, {"ID_FRETE_CTRC", 1}, {"MODELO_NF", "55"},
                                           {"NOTA_FISCAL_PROPRIA", 1}, {"NUMERO_DOCUMENTO", 1001}});
    // An empty text means that the note may be added; anything else is the refusal to show to the
    // user. A further note of the model already present is accepted.
    EXPECT_EQ(RecusaModelo(1, "55"), "");
    EXPECT_EQ(RecusaModelo(1, "1A"),
              "Não é possível inserir a nota com a espécie informada, pois já existe(m) nota(s) cadastras com a "
              "espécie NFe!\rSomente é possível inserir notas com a mesma espécie.");
    // Bill 2 has no notes, so there is no kind to agree with and model 1A is accepted.
    EXPECT_EQ(RecusaModelo(2, "1A"), "");
    Lista([&](TF_Fretes_CTRC& l) {
        robot.OnModal("TF_Fretes_CTRC_Detalhe", [&](ui::Form& f) {
            auto& e = static_cast<TF_Fretes_CTRC_Detalhe&>(f);
            // Whole pages are disabled rather than single fields, so their contents can be read
            // but not changed. The notes can still be looked at, but the button that adds one is
            // disabled.
            EXPECT_FALSE(e.tsCTRC->Enabled());
            EXPECT_FALSE(e.tsAdicionais->Enabled());
            EXPECT_FALSE(e.b_nota_inclui->Enabled());
            EXPECT_EQ(e.Q_FreteCTRCNota->RecordCount(), 1);
            EXPECT_EQ(e.Q_FreteCTRCNota->FieldByName("MODELO_DESCRICAO")->AsString(), "NFe");
            f.Close();
        });
        robot.Click(*l.B_Altera);
    });
}

// ---- cargo manifests --------------------------------------------------------------------

class Manifestos : public FreteFixture {
protected:
    // Key of the manifest under test, the one SetUp inserts and GeraItens fills.
    std::int64_t manifesto = 1;
    void SetUp() override {
        FreteFixture::SetUp();
        // The bill carries 1001 and 1002 of company 1, series 1.
        Bill(1, 1, {{"NOTAS_MANIFESTO", "1001, 1002,x"}, {"SERIE_NF_TRANSPORTADA", "1"}});
        t.Insert("KORVA_PEC.MANIFESTO_CARGA",
                 {{"ID_MANIFESTO_CARGA", 1}, {"SITUACAO", "G"}, {"ID_FRETE_CTRC", 1}, {"CODIGO_EMPRESA", 1}});
        // 1002 of series 2 of company 1: not the bill's.
        Nota(502, 1002, 1, 8, 99.00, {});
        // The invoice is created first and moved to series 2 afterwards. It then shares its number
        // and company with 501 and differs in the series alone.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SERIE = '2' WHERE SEQUENCIAL_NOTA_SAIDA = 502");
        // 1003 of the company and series is not in the bill's list, though another key
        // list holds it.
        Nota(503, 1003, 1, 7, 50.00, {});
        // Leaves 1003 in the shared key list under key 0. GeraItens has to go by the numbers
        // written on the bill and not by whatever that table happens to hold.
        t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 0}, {"NUMERO", 1003}});
    }
    // Lists the items of all manifests together as invoice:value in invoice order, so an item in
    // the wrong manifest is not told apart here.
    std::string Itens() {
        return Texto("SELECT LISTAGG(SEQUENCIAL_NOTA_SAIDA || ':' || TO_CHAR(VALOR_NOTA, 'FM99990.00'), ',') "
                     "WITHIN GROUP (ORDER BY SEQUENCIAL_NOTA_SAIDA) FROM KORVA_PEC.ITEM_MANIFESTO_CARGA");
    }
};

TEST_F(Manifestos, ItemsAreTheBillsInvoicesOfItsCompanyAndSeriesEachOnce) {
    // The bill's list reads "1001, 1002,x": the blank before 1002 is ignored and the x yields no
    // item, which leaves two. The return value is the number of items added.
    EXPECT_EQ(manifesto_carga::GeraItens(manifesto, 1), 2);
    // Company 2's 1001 and the series-2 1002 stay out.
    EXPECT_EQ(Itens(), "500:1500.00,501:2300.00");
    // Running it again adds nothing, because invoices already in the manifest are skipped.
    EXPECT_EQ(manifesto_carga::GeraItens(manifesto, 1), 0);
    EXPECT_EQ(Itens(), "500:1500.00,501:2300.00");
}

TEST_F(Manifestos, AnInvoiceAlreadyInTheManifestIsLeftButAnotherManifestsIsNot) {
    t.Insert("KORVA_PEC.MANIFESTO_CARGA", {{"ID_MANIFESTO_CARGA", 2}, {"SITUACAO", "G"}, {"ID_FRETE_CTRC", 1}, {"CODIGO_EMPRESA", 1}});
    t.Insert("KORVA_PEC.ITEM_MANIFESTO_CARGA", {{"ID_ITEM_MANIFESTO_CARGA", 90}, {"SEQUENCIAL_NOTA_SAIDA", 500},
                                                {"VALOR_NOTA", 1500}, {"ID_MANIFESTO_CARGA", 2}});
    t.Insert("KORVA_PEC.ITEM_MANIFESTO_CARGA", {{"ID_ITEM_MANIFESTO_CARGA", 91}, {"SEQUENCIAL_NOTA_SAIDA", 501},
                                                {"VALOR_NOTA", 2300}, {"ID_MANIFESTO_CARGA", 1}});
    // Invoice 501 is already in manifest 1 and is skipped; 500 stands in manifest 2 alone, which
    // does not count, so it is the one item added.
    EXPECT_EQ(manifesto_carga::GeraItens(manifesto, 1), 1);
    EXPECT_EQ(Texto("SELECT LISTAGG(SEQUENCIAL_NOTA_SAIDA, ',') WITHIN GROUP (ORDER BY SEQUENCIAL_NOTA_SAIDA) "
                    "FROM KORVA_PEC.ITEM_MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA = 1"),
              "500,501");
    // The editor's items: the manifest's own, with invoice and customer.
    auto q = NovaQuery(U_ManifestoCargaDetalhe_sql::Q_Itens);
    q->ParamByName("ID_MANIFESTO_CARGA")->SetAsInteger(1);
    q->Open();
    std::string itens;
    for (; !q->Eof(); q->Next())
        itens += q->FieldByName("NOTA_SAIDA")->AsString() + ":" + q->FieldByName("RAZAO_SOCIAL")->AsString() + " ";
    EXPECT_EQ(itens, "1001:MERCADO BOM PRECO LTDA 1002:ACOUGUE CENTRAL LTDA ");
}

TEST_F(Manifestos, TheEditorDeletesTheItemUnderTheCursorOnly) {
    t.Insert("KORVA_PEC.ITEM_MANIFESTO_CARGA", {{"ID_ITEM_MANIFESTO_CARGA", 1}, {"SEQUENCIAL_NOTA_SAIDA", 500},
                                                {"VALOR_NOTA", 1500}, {"ID_MANIFESTO_CARGA", 1}});
    t.Insert("KORVA_PEC.ITEM_MANIFESTO_CARGA", {{"ID_ITEM_MANIFESTO_CARGA", 2}, {"SEQUENCIAL_NOTA_SAIDA", 501},
                                                {"VALOR_NOTA", 2300}, {"ID_MANIFESTO_CARGA", 1}});
    uitest::Robot robot;
    auto* m = ui::CreateForm<TF_ManifestoCarga>(ui::Application, F_ManifestoCarga, TContextoManifesto{1, 1, 1});
    // The window is not shown here, so Atualizar is called by hand to load its list before the
    // editor is opened from it.
    m->Atualizar();
    robot.OnModal("TF_ManifestoCargaDetalhe", [&](ui::Form& f) {
        auto& e = static_cast<TF_ManifestoCargaDetalhe&>(f);
        EXPECT_EQ(e.Q_Itens->RecordCount(), 2);
        // Puts the cursor on item 1. The deletion goes by the cursor, and item 2 has to survive
        // it.
        e.Q_Itens->First();
        robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
        robot.Click(*e.b_Exclui);
        f.Close();
    });
    // With no window on the screen to click in, the handler is called directly. It opens the
    // editor and returns when the steps above have closed it.
    m->B_AlteraClick(nullptr);
    ui::FreeAndNil(F_ManifestoCarga);
    EXPECT_EQ(Texto("SELECT LISTAGG(ID_ITEM_MANIFESTO_CARGA, ',') WITHIN GROUP (ORDER BY 1) FROM KORVA_PEC.ITEM_MANIFESTO_CARGA"),
              "2");
}

TEST_F(Manifestos, APrintedManifestTakesNoItemsAndTheNumberRunsAcrossCompanies) {
    t.Exec("UPDATE KORVA_PEC.MANIFESTO_CARGA SET SITUACAO = 'I'");
    EXPECT_EQ(manifesto_carga::GeraItens(manifesto, 1), 0);
    // The only manifest so far has no number, so the numbering starts at 1.
    EXPECT_EQ(manifesto_carga::ProximoNumero(), 1);
    // The highest number, 17, belongs to company 2, yet the next manifest of whichever company
    // gets 18.
    t.Insert("KORVA_PEC.MANIFESTO_CARGA", {{"ID_MANIFESTO_CARGA", 2}, {"NUMERO_MANIFESTO", 17}, {"CODIGO_EMPRESA", 2}});
    EXPECT_EQ(manifesto_carga::ProximoNumero(), 18);
    // The bill of a number within the manifest's company only.
    Bill(2, 2, {{"NUMERO_CTRC", 1}});
    // Bills 1 and 2 both have number 1. The company in the first argument decides which of them is
    // found.
    EXPECT_EQ(manifesto_carga::ProcuraFrete(1, 1).id, 1);
    EXPECT_EQ(manifesto_carga::ProcuraFrete(2, 1).id, 2);
    // An id of 0 means not found; no exception is thrown for an unknown number.
    EXPECT_EQ(manifesto_carga::ProcuraFrete(1, 99).id, 0);
}

TEST_F(Manifestos, PrintingTheManifestMarksItPrinted) {
    t.Insert("KORVA_PEC.ITEM_MANIFESTO_CARGA", {{"ID_ITEM_MANIFESTO_CARGA", 1}, {"SEQUENCIAL_NOTA_SAIDA", 500},
                                                {"VALOR_NOTA", 1500}, {"ID_MANIFESTO_CARGA", 1}});
    uitest::Robot robot;
    print::ScopedHeadlessPrinting impressao;
    t.Exec("UPDATE KORVA_PEC.FRETE_CTRC SET SITUACAO = 'I'");
    auto* l = ui::CreateForm<TF_Fretes_CTRC>(ui::Application, F_Fretes_CTRC, TContextoFretes{});
    robot.OnModal("TF_Fretes_CTRC", [&](ui::Form& f) {
        // The empty context presets nothing, so company, period and situation are filled in by
        // hand. FiltrarTipo then applies them, and only after that is there a row to mark.
        l->DBLookupComboBox1->SetKeyValue(db::Value(1.0));
        l->DataInicial->SetDate(core::EncodeDate(2026, 12, 1));
        l->DataFinal->SetDate(core::EncodeDate(2026, 12, 31));
        l->cbImpressos->SetChecked(true);
        l->FiltrarTipo();
        l->Grid1->SelectRow(l->Q_Fretes->GetBookmark(), true);
        robot.Click(*l->B_ImprimeManifesto);
        f.Close();
    });
    l->ShowModal();
    ui::FreeAndNil(F_Fretes_CTRC);
    ASSERT_EQ(impressao.Sink().Documents().size(), 1u);
    EXPECT_EQ(Texto("SELECT SITUACAO FROM KORVA_PEC.MANIFESTO_CARGA"), "I");
}

}  // namespace

namespace {

// "Libera&r p/ Emissão" with title generation: the dialog, the notes and titles generated
// without printing, and only the bill under the cursor released.
TEST_F(Janelas, ReleasingForEmissionGeneratesTheTitlesAndReleasesOnlyTheBillUnderTheCursor) {
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_CTE = 1, IDENTIFICACAO_AMBIENTE_CTE = 2 WHERE CODIGO_EMPRESA = 1");
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET GERAR_TITULO_FRETE_CTRC = 1");
    Bill(1, 1, {{"VALOR_TOTAL", 132.5}});
    Bill(2, 1, {{"VALOR_TOTAL", 92.5}});
    // Bill 1 gets a carried note, without which the release would be refused before the dialog is
    // reached.
    t.Insert("KORVA_PEC.FRETE_CTRC_NOTA", {{"ID_FRETE_CTRC_NOTA", 1}, {"ID_FRETE_CTRC", 1}, {"MODELO_NF", "55"},
                                           {"NOTA_FISCAL_PROPRIA", 1}, {"SEQUENCIAL_NOTA_SAIDA", 500}});
    Lista([&](TF_Fretes_CTRC& l) {
        l.Q_Fretes->First();
        l.Grid1->SelectRow(l.Q_Fretes->GetBookmark(), true);
        robot.OnModal("TF_Fretes_CTRC_Titulo", [&](ui::Form& f) {
            auto& d = static_cast<TF_Fretes_CTRC_Titulo&>(f);
            d.edObjetoPagar->SetText("11");
            d.edVencPagar->SetDate(core::EncodeDate(2027, 1, 20));
            robot.Click(*d.B_OK);
        });
        robot.Click(*l.B_LiberaCTe);
    });
    // Each entry reads released, CT-e situation, bill situation. Bill 1 becomes 1DP: released, but
    // still pending because nothing was printed. Bill 2 stays 0DP.
    EXPECT_EQ(Texto("SELECT LISTAGG(LIBERADO || SITUACAO_CTE || SITUACAO, ',') WITHIN GROUP (ORDER BY ID_FRETE_CTRC) "
                    "FROM KORVA_PEC.FRETE_CTRC"),
              "1DP,0DP");
    // One title of 132.50, the total of the marked bill; bill 2's 92.50 brings none.
    EXPECT_EQ(Texto("SELECT COUNT(*) || '/' || TO_CHAR(SUM(VALOR), 'FM9999990.00') FROM KORVA_FIN.TITULO_PAGAR"),
              "1/132.50");
}

// A bill whose payable title was paid keeps it: "&Cancelar" and "&Liberar" refuse in words,
// and no second payable is made for the same bill.
TEST_F(Janelas, APaidPayableTitleRefusesTheCancelAndTheReleaseAndStays) {
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET GERAR_TITULO_FRETE_CTRC = 1");
    Bill(1, 1, {{"VALOR_TOTAL", 142.5}, {"ID_NATUREZA_CARGA", 2}});
    // Count, sum and highest key in one text. The key is there because a title deleted and made
    // again with the same amount would leave count and sum unchanged.
    const std::string titulos =
        "SELECT COUNT(*) || '/' || TO_CHAR(SUM(VALOR), 'FM9999990.00') || '/' || MAX(SEQUENCIAL_TITULO_PAGAR) "
        "FROM KORVA_FIN.TITULO_PAGAR";
    // The title made when the bill is printed.
    Lista([&](TF_Fretes_CTRC& l) {
        SelecionaTodos(l);
        robot.OnModal("TF_Fretes_CTRC_Titulo", [&](ui::Form& f) {
            auto& d = static_cast<TF_Fretes_CTRC_Titulo&>(f);
            d.edObjetoPagar->SetText("11");
            d.edVencPagar->SetDate(core::EncodeDate(2027, 1, 20));
            robot.Click(*d.B_OK);
        });
        robot.Click(*l.B_Imprime);
    });
    ASSERT_EQ(Situacoes(), "I");
    // The state right after printing, kept as the reference that each refused action is compared
    // with.
    const std::string feito = Texto(titulos);
    ASSERT_EQ(feito.substr(0, 9), "1/142.50/");
    // The bill holds the key of its payable title. The statements below need that key, while the
    // refusal quotes the title's number, read next.
    const std::string titulo = Texto("SELECT SEQUENCIAL_TITULO_PAGAR FROM KORVA_PEC.FRETE_CTRC");
    const std::string numero = Texto("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_PAGAR");
    // The package's refusal as the list shows it.
    const std::string recusa = "ORA-20001: O título a pagar " + numero + " do frete já foi pago! Estorne o pagamento antes.";
    // Four separate marks of a payment: a row in either payment table, a settlement date, or a
    // paid amount on the title. Each of them has to be enough for the refusal.
    struct Pagamento {
        const char* nome;
        const char* sql;  // {T}: the title's key
    } pagamentos[] = {
        {"uma parcela paga", "INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, "
                             "DATA_PAGAMENTO, VALOR) VALUES (1, {T}, SYSDATE, 50)"},
        {"baixa direta", "INSERT INTO KORVA_FIN.PAGAMENTO_FATURA (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, DATA, "
                         "VALOR_BRUTO) VALUES (1, {T}, SYSDATE, 142.5)"},
        {"baixado", "UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_BAIXA = SYSDATE WHERE SEQUENCIAL_TITULO_PAGAR = {T}"},
        {"valor pago", "UPDATE KORVA_FIN.TITULO_PAGAR SET VALOR_PAGO = 142.5 WHERE SEQUENCIAL_TITULO_PAGAR = {T}"},
    };
    for (const Pagamento& p : pagamentos) {
        SCOPED_TRACE(p.nome);
        // Wipes the traces of the round before, so that each refusal is owed to the one kind of
        // payment under test.
        t.Exec("DELETE FROM KORVA_FIN.PAGAMENTO_TITULO");
        t.Exec("DELETE FROM KORVA_FIN.PAGAMENTO_FATURA");
        t.Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_BAIXA = NULL, VALOR_PAGO = NULL");
        std::string sql = p.sql;
        // Replaces one {T}, three characters long. Each of the four statements contains exactly
        // one; a second one would stay in the SQL.
        sql.replace(sql.find("{T}"), 3, titulo);
        t.Exec(sql);
        Lista([&](TF_Fretes_CTRC& l) {
            l.Q_Fretes->First();
            l.Grid1->SelectRow(l.Q_Fretes->GetBookmark(), true);
            robot.ExpectMessage(ui::mtConfirmation, "Deseja Realmente Cancelar o CTRC ???", ui::mrYes);
            // The confirmation is answered Yes, so the refusal that follows comes from the package
            // and not from the user.
            robot.ExpectMessage(ui::mtError, recusa);
            robot.Click(*l.B_Cancelar);
            l.Q_Fretes->First();
            l.Grid1->SelectRow(l.Q_Fretes->GetBookmark(), true);
            robot.ExpectMessage(ui::mtConfirmation, "Deseja Voltar o Frete para a Situação Pendente ???", ui::mrYes);
            robot.ExpectMessage(ui::mtError, recusa);
            robot.Click(*l.B_Liberar);
        });
        EXPECT_EQ(Texto(titulos), feito);
        // The bill is still printed and still points to the same title: the refused steps were not
        // carried out in part.
        EXPECT_EQ(Texto("SELECT SITUACAO || '/' || SEQUENCIAL_TITULO_PAGAR FROM KORVA_PEC.FRETE_CTRC"), "I/" + titulo);
    }
    // Without a payment the cancellation takes the title with the bill.
    t.Exec("DELETE FROM KORVA_FIN.PAGAMENTO_TITULO");
    // The last round left a paid amount on the title. The other payment table needs no deletion
    // here, because the rounds after its own have already emptied it.
    t.Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_BAIXA = NULL, VALOR_PAGO = NULL");
    Lista([&](TF_Fretes_CTRC& l) {
        l.Q_Fretes->First();
        l.Grid1->SelectRow(l.Q_Fretes->GetBookmark(), true);
        robot.ExpectMessage(ui::mtConfirmation, "Deseja Realmente Cancelar o CTRC ???", ui::mrYes);
        robot.Click(*l.B_Cancelar);
    });
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR"), "0");
    EXPECT_EQ(Situacoes(), "C");
}

}  // namespace

namespace {

// "Editar CTRC": the list preset on the bills of the load list's notes only, from the company
// and day of its first bill.
TEST_F(Janelas, EditingTheLoadListsBillsPresetsTheListOnThem) {
    Bill(1, 2, {{"SEQUENCIAL_NOTA_SAIDA", 600}, {"DATA_EMISSAO", "01/12/2026"}});  // load list 2
    // Of the load list's bills this is the earliest, so its company and its day become the preset.
    // Bill 1 is earlier, but belongs to the other load list.
    Bill(2, 1, {{"SEQUENCIAL_NOTA_SAIDA", 500}, {"DATA_EMISSAO", "10/12/2026"}});
    Bill(3, 1, {{"SEQUENCIAL_NOTA_SAIDA", 501}, {"DATA_EMISSAO", "12/12/2026"}, {"SITUACAO", "I"}});
    Bill(4, 1, {{"DATA_EMISSAO", "11/12/2026"}});  // no note of the load list
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 2}, {"CODIGO_EMPRESA", 2}});
    auto* o = ui::CreateForm<TF_Nota_Faturada_CTRC>(ui::Application, F_Nota_Faturada_CTRC,
                                                    TContextoCTRC{1, "E", {{500, 0, 1}}, 1});
    robot.OnModal("TF_Nota_Faturada_CTRC", [&](ui::Form&) {
        robot.OnModal("TF_Fretes_CTRC", [&](ui::Form& f) {
            auto& l = static_cast<TF_Fretes_CTRC&>(f);
            EXPECT_TRUE(l.editar_frete);
            EXPECT_EQ(l.Empresa(), 1);
            EXPECT_EQ(core::FormatDateTime("dd/mm/yyyy", l.DataInicial->Date()), "10/12/2026");
            // Bill 3 is printed, so without this box ticked the filter would hide it.
            EXPECT_TRUE(l.cbImpressos->Checked());
            std::string numeros;
            for (l.Q_Fretes->First(); !l.Q_Fretes->Eof(); l.Q_Fretes->Next())
                numeros += l.Q_Fretes->FieldByName("NUMERO_CTRC")->AsString() + " ";
            // The context names invoice 500 alone, yet bill 3 of invoice 501 is listed too: the
            // preset goes by the load list and not by the invoices handed over. Bill 4 is within
            // the period but is linked to no invoice, so it stays out.
            EXPECT_EQ(numeros, "2 3 ");
            f.Close();
        });
        robot.Click(*o->SpeedButton2);
    });
    o->ShowModal();
    ui::FreeAndNil(F_Nota_Faturada_CTRC);
}

// An own NF-e typed by number takes the access key of that number in the bill's company.
TEST_F(Janelas, AnOwnNoteTypedByNumberTakesItsCompanysAccessKey) {
    // Two invoices bear the number 1001, one in each company. The wrong company's key has the
    // lower ID, so a search by number that took the first row would return the twos.
    t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 1}, {"NUMERO_DOCUMENTO", 1001}, {"CHAVE_ACESSO", std::string(44, '2')}});
    t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 2}, {"NUMERO_DOCUMENTO", 1001}, {"CHAVE_ACESSO", std::string(44, '1')}});
    t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 3}, {"NUMERO_DOCUMENTO", 1002}, {"CHAVE_ACESSO", std::string(44, '3')}});
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 2 WHERE SEQUENCIAL_NOTA_SAIDA = 500");
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 600");
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 3 WHERE SEQUENCIAL_NOTA_SAIDA = 501");
    t.Insert("KORVA_MAT.NATUREZA_OPERACAO", {{"CODIGO_NATUREZA_OPERACAO", 6353}, {"OPERACAO", "S"},
                                             {"NOME", "Prestacao de servico de transporte a estabelecimento comercial"}});
    Bill(1, 1, {{"CODIGO_NATUREZA_OPERACAO", 6353}});
    Lista([&](TF_Fretes_CTRC& l) {
        robot.OnModal("TF_Fretes_CTRC_Detalhe", [&](ui::Form& f) {
            auto& e = static_cast<TF_Fretes_CTRC_Detalhe&>(f);
            robot.OnModal("TF_Frete_CTRC_Nota", [&](ui::Form& n) {
                auto& w = static_cast<TF_Frete_CTRC_Nota&>(n);
                db::DataSet& d = *e.Q_FreteCTRCNota;
                d.FieldByName("NUMERO_DOCUMENTO")->SetAsInteger(1001);
                // The handler runs when the user leaves the number field. Setting the field from
                // code does not trigger it, so it is called directly; it fills in both the access
                // key and the invoice's key.
                w.edNumeroExit(nullptr);
                EXPECT_EQ(d.FieldByName("CHAVE_ACESSO")->AsString(), std::string(44, '1'));
                EXPECT_EQ(d.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger(), 500);
                robot.Click(*w.B_Grava);
            });
            robot.SelectPage(*e.PageControl1, *e.tsNota);
            robot.Click(*e.b_nota_inclui);
            // The invoice's key is saved with its number, so later steps can find the invoice
            // again without searching by number.
            EXPECT_EQ(Texto("SELECT NUMERO_DOCUMENTO || '/' || SEQUENCIAL_NOTA_SAIDA FROM KORVA_PEC.FRETE_CTRC_NOTA"),
                      "1001/500");
            f.Close();
        });
        robot.Click(*l.B_Altera);
    });
}

}  // namespace

namespace {

// Saving and deleting through the list's data set touch the bill under the cursor only.
TEST_F(Janelas, SavingAndDeletingABillLeaveTheOthersAsTheyWere) {
    t.Insert("KORVA_MAT.NATUREZA_OPERACAO", {{"CODIGO_NATUREZA_OPERACAO", 6353}, {"OPERACAO", "S"}});
    // The bills start with different amounts, so a save that reached both of them, or the wrong
    // one, shows in the list below.
    Bill(1, 1, {{"CODIGO_NATUREZA_OPERACAO", 6353}, {"VALOR_SEC_CAT", 1}});
    Bill(2, 1, {{"CODIGO_NATUREZA_OPERACAO", 6353}, {"VALOR_SEC_CAT", 2}});
    Lista([&](TF_Fretes_CTRC& l) {
        l.Q_Fretes->First();
        robot.OnModal("TF_Fretes_CTRC_Detalhe", [&](ui::Form& f) {
            auto& e = static_cast<TF_Fretes_CTRC_Detalhe&>(f);
            // The value is changed in the list's data set, the one the editor is bound to, and
            // B_Grava writes it to the database.
            l.Q_Fretes->FieldByName("VALOR_SEC_CAT")->SetAsFloat(10);
            robot.Click(*e.B_Grava);
        });
        robot.Click(*l.B_Altera);
        EXPECT_EQ(Texto("SELECT LISTAGG(VALOR_SEC_CAT, ',') WITHIN GROUP (ORDER BY ID_FRETE_CTRC) FROM KORVA_PEC.FRETE_CTRC"),
                  "10,2");
        l.Q_Fretes->First();
        l.Grid1->SelectRow(l.Q_Fretes->GetBookmark(), true);
        robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
        robot.Click(*l.B_Exclui);
    });
    EXPECT_EQ(Texto("SELECT LISTAGG(ID_FRETE_CTRC, ',') WITHIN GROUP (ORDER BY 1) FROM KORVA_PEC.FRETE_CTRC"), "2");
}

// The deletion: of the chosen bills only the pending ones go, each by the write step; the step
// alone deletes its bill only.
TEST_F(Janelas, OnlyTheChosenPendingBillsAreDeleted) {
    Bill(1, 1);
    Bill(2, 1, {{"SITUACAO", "I"}});
    Bill(3, 1);
    Bill(4, 1);
    Lista([&](TF_Fretes_CTRC& l) {
        // Marks bills 1 to 3 and leaves out bill 4, which is pending and therefore would go if the
        // mark were ignored.
        for (l.Q_Fretes->First(); !l.Q_Fretes->Eof(); l.Q_Fretes->Next())
            if (l.Q_Fretes->FieldByName("ID_FRETE_CTRC")->AsInteger() != 4)
                l.Grid1->SelectRow(l.Q_Fretes->GetBookmark(), true);
        EXPECT_EQ(l.Q_Fretes->RecordCount(), 4);
        // The loop has run the data set to its end. Locate brings the cursor back to a pending
        // bill before the click.
        ASSERT_TRUE(l.Q_Fretes->Locate("ID_FRETE_CTRC", db::Value(1)));
        robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
        robot.Click(*l.B_Exclui);
    });
    // Of the three marked bills, 1 and 3 are gone. Bill 2 stays because it is printed, bill 4
    // because it was not marked.
    EXPECT_EQ(Texto("SELECT LISTAGG(ID_FRETE_CTRC, ',') WITHIN GROUP (ORDER BY 1) FROM KORVA_PEC.FRETE_CTRC"), "2,4");
    // The write step called directly, without list, mark or question: it takes the key and deletes
    // that bill.
    ExcluiFrete(4);
    EXPECT_EQ(Texto("SELECT LISTAGG(ID_FRETE_CTRC, ',') WITHIN GROUP (ORDER BY 1) FROM KORVA_PEC.FRETE_CTRC"), "2");
}

}  // namespace

namespace {

// The list shows each bill once with its own carrier, driver and ICMS situation; the company
// box only the companies the user may work in; the parameters only with the company's own
// freight supplier.
TEST_F(Janelas, TheListJoinsEachBillToItsOwnRowsAndTheCompanysParametersToItsSupplier) {
    t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA", {{"CODIGO_SITUACAO_TRIBUTARIA", "000"}, {"DESCRICAO", "TRIBUTADA INTEGRALMENTE"}});
    t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA", {{"CODIGO_SITUACAO_TRIBUTARIA", "040"}, {"DESCRICAO", "ISENTA"}});
    t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 9}, {"RAZAO_SOCIAL", "OUTRA TRANSPORTADORA"}});
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 8}, {"NOME", "PEDRO MOTORISTA"}, {"ID_ENTIDADE", 20}});
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 9}, {"NOME", "JOAO MOTORISTA"}, {"ID_ENTIDADE", 21}});
    // A second supplier, which the company does not use for freight. If the parameters were joined
    // to suppliers without the key, they would come back twice.
    t.Insert("KORVA_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 41}, {"ID_ENTIDADE", 20}, {"RAZAO_SOCIAL", "MERCADO BOM PRECO LTDA"}});
    t.Insert("KORVA.USUARIO_EMPRESA", {{"USERNAME", Usuario()}, {"CODIGO_EMPRESA", 1}});
    // The keys cross on purpose: 9 is the driver of the first bill and the carrier of the second.
    // A join on the wrong column would show a wrong name instead of none.
    Bill(1, 1, {{"SITUACAO_TRIBUTACAO_ICMS", "000"}, {"TRANSPORTADORA", 3}, {"CODIGO_MOTORISTA", 9}});
    Bill(2, 1, {{"SITUACAO_TRIBUTACAO_ICMS", "040"}, {"TRANSPORTADORA", 9}, {"CODIGO_MOTORISTA", 8}});
    Lista([&](TF_Fretes_CTRC& l) {
        db::DataSet& d = *l.Q_Fretes;
        std::vector<std::string> linhas;
        for (d.First(); !d.Eof(); d.Next())
            linhas.push_back(d.FieldByName("ID_FRETE_CTRC")->AsString() + " " +
                             d.FieldByName("DESCRICAO_SITUACAO_ICMS")->AsString() + " / " +
                             d.FieldByName("RAZAO_SOCIAL_TRANSPORTADORA")->AsString() + " / " +
                             d.FieldByName("NOME_MOTORISTA")->AsString() + " " +
                             d.FieldByName("CPF_MOTORISTA")->AsString());
        EXPECT_EQ(linhas, (std::vector<std::string>{
                              "1 TRIBUTADA INTEGRALMENTE / TRANSPORTES RAPIDO LTDA / JOAO MOTORISTA 44.555.666/0001-81",
                              "2 ISENTA / OUTRA TRANSPORTADORA / PEDRO MOTORISTA 33.444.555/0001-81"}));
        // The user is linked to company 1 alone, so the box offers one company although the
        // database holds two.
        EXPECT_EQ(l.Q_Empresa->RecordCount(), 1);
        EXPECT_EQ(l.Q_Parametros->RecordCount(), 1);
        // The entity belongs to the freight supplier named in the parameters; supplier 41 would
        // bring 20.
        EXPECT_EQ(l.Q_Parametros->FieldByName("ID_ENTIDADE")->AsInteger(), 11);
        // A freight supplier that is not registered: the company's parameters read as none.
        t.Exec("UPDATE KORVA_VEN.PARAMETROS SET FORNECEDOR_FRETE = 99, UTILIZA_CTE = 1 WHERE CODIGO_EMPRESA = 1");
        l.AbreParametros();
        // UTILIZA_CTE is 1 in the table, but the join to supplier 99 finds no row, and Parametro
        // reads a missing row as 0. A wrong freight supplier thus switches off the company's other
        // settings as well.
        EXPECT_EQ(l.Parametro("UTILIZA_CTE"), 0);
        EXPECT_EQ(l.Parametro("CONTROLA_CTRC_EMPRESA"), 0);
    });
}

// Group freight without a payable cost object: refused only when the bill's own nature of
// cargo makes a payable title.
TEST_F(Janelas, GroupFreightWithoutCostObjectIsRefusedOnlyWhenTheBillsNatureMakesAPayableTitle) {
    t.Exec("UPDATE KORVA_PEC.NATUREZA_CARGA SET INCLUI_TITULO_PAGAR = 0 WHERE ID_NATUREZA_CARGA = 2");
    // The sender, company 1's own entity, pays; the titles' supplier is company 2.
    Bill(1, 1, {{"QUEMPAGA", 0}, {"ID_NATUREZA_CARGA", 1}, {"VALOR_TOTAL", 132.5}});
    Bill(2, 1, {{"QUEMPAGA", 0}, {"ID_NATUREZA_CARGA", 2}, {"VALOR_TOTAL", 92.5}});
    // Makes sure the accepted bill really is group freight; otherwise its printing would prove
    // nothing about the nature.
    ASSERT_TRUE(Condicoes(2).coligada);
    // Finds the bill, marks it, prints it with the dialog confirmed as it opened, and takes the
    // mark off again so the next call prints its own bill alone. The loop ends when the key is
    // found, so the bill has to be in the list.
    auto imprime = [&](TF_Fretes_CTRC& l, int frete) {
        for (l.Q_Fretes->First(); l.Q_Fretes->FieldByName("ID_FRETE_CTRC")->AsInteger() != frete;) l.Q_Fretes->Next();
        l.Grid1->SelectRow(l.Q_Fretes->GetBookmark(), true);
        robot.OnModal("TF_Fretes_CTRC_Titulo", [&](ui::Form& f) { robot.Click(*static_cast<TF_Fretes_CTRC_Titulo&>(f).B_OK); });
        robot.Click(*l.B_Imprime);
        l.Grid1->SelectRow(l.Q_Fretes->GetBookmark(), false);
    };
    Lista([&](TF_Fretes_CTRC& l) {
        robot.ExpectMessage(ui::mtError,
                            "Objeto de custo do Titulo a Pagar/Nota Entrada não informado!\nO frete não será impresso.");
        imprime(l, 1);
        EXPECT_EQ(Situacoes(), "PP");
        // The same steps with the same empty cost object, and no message registered: nature 2
        // makes no payable title, so the bill goes through.
        imprime(l, 2);
    });
    EXPECT_EQ(Situacoes(), "PI");
}

// The notes grid shows the access key of each own NF-e's own invoice.
TEST_F(Janelas, TheNotesGridShowsTheAccessKeyOfTheNotesOwnInvoice) {
    t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 1}, {"SEQUENCIAL_NOTA", 500},
                                       {"CHAVE_ACESSO", "50261211222333000181550010000010011000010010"}});
    t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 2}, {"SEQUENCIAL_NOTA", 501},
                                       {"CHAVE_ACESSO", "50261211222333000181550010000010021000010025"}});
    Bill(1, 1);
    // The note is linked to invoice 501 and not to the first one, so a grid that ignored the link
    // and took the first access key would be noticed.
    t.Insert("KORVA_PEC.FRETE_CTRC_NOTA", {{"ID_FRETE_CTRC_NOTA", 1}, {"ID_FRETE_CTRC", 1}, {"MODELO_NF", "55"},
                                           {"NOTA_FISCAL_PROPRIA", 1}, {"SEQUENCIAL_NOTA_SAIDA", 501},
                                           {"NUMERO_DOCUMENTO", 1002}});
    Lista([&](TF_Fretes_CTRC& l) {
        robot.OnModal("TF_Fretes_CTRC_Detalhe", [&](ui::Form& f) {
            auto& e = static_cast<TF_Fretes_CTRC_Detalhe&>(f);
            EXPECT_EQ(e.Q_FreteCTRCNota->RecordCount(), 1);
            EXPECT_EQ(e.Q_FreteCTRCNota->FieldByName("CHAVE_ACESSO")->AsString(),
                      "50261211222333000181550010000010021000010025");
            f.Close();
        });
        robot.Click(*l.B_Altera);
    });
}

}  // namespace

namespace {

// The manifest list shows each manifest once with its own bill's number, total and parties;
// changing or deleting one leaves the other.
TEST_F(Manifestos, TheListShowsEachManifestWithItsOwnBillAndDeletesOneAlone) {
    // The second bill differs in number, recipient and total. Each column of the two lines
    // compared below can then be traced to one bill.
    Bill(2, 1, {{"NUMERO_CTRC", 77}, {"ID_ENTIDADE_DESTINATARIO", 21}, {"VALOR_TOTAL", 310.5}});
    t.Exec("UPDATE KORVA_PEC.FRETE_CTRC SET VALOR_TOTAL = 212.5 WHERE ID_FRETE_CTRC = 1");
    t.Exec("UPDATE KORVA_PEC.MANIFESTO_CARGA SET NUMERO_MANIFESTO = 1");
    t.Insert("KORVA_PEC.MANIFESTO_CARGA", {{"ID_MANIFESTO_CARGA", 2}, {"NUMERO_MANIFESTO", 2}, {"SITUACAO", "G"},
                                           {"ID_FRETE_CTRC", 2}, {"CODIGO_EMPRESA", 1}});
    uitest::Robot robot;
    auto* m = ui::CreateForm<TF_ManifestoCarga>(ui::Application, F_ManifestoCarga, TContextoManifesto{1, 1, 1});
    // Loads the list by hand, since the window is created but not shown.
    m->Atualizar();
    std::vector<std::string> linhas;
    db::DataSet& q = *m->Q_ManifestoCarga;
    for (q.First(); !q.Eof(); q.Next())
        linhas.push_back(q.FieldByName("NUMERO_MANIFESTO")->AsString() + " " + q.FieldByName("NUMERO_CTRC")->AsString() +
                         " " + core::FormatFloat("0.00", q.FieldByName("VALOR_TOTAL")->AsFloat()) + " " +
                         q.FieldByName("REMETENTE")->AsString() + " > " + q.FieldByName("DESTINATARIO")->AsString());
    EXPECT_EQ(linhas, (std::vector<std::string>{"1 1 212,50 FRIGORIFICO SUL LTDA > MERCADO BOM PRECO LTDA",
                                                "2 77 310,50 FRIGORIFICO SUL LTDA > ACOUGUE CENTRAL LTDA"}));
    // A change is the manifest's own.
    q.Last();
    robot.OnModal("TF_ManifestoCargaDetalhe", [&](ui::Form& f) {
        // The detail window edits the current row of the manifest list's data set, so the text is
        // put into q and B_Grava saves it.
        q.FieldByName("OBSERVACAO")->SetAsString("carga paletizada");
        robot.Click(*static_cast<TF_ManifestoCargaDetalhe&>(f).B_Grava);
        f.Close();
    });
    m->B_AlteraClick(nullptr);
    // The remark typed in small letters is stored in capitals. The dash for manifest 1 shows that
    // its remark is still null.
    EXPECT_EQ(Texto("SELECT LISTAGG(ID_MANIFESTO_CARGA || ':' || NVL(OBSERVACAO, '-'), ',') WITHIN GROUP (ORDER BY 1) "
                    "FROM KORVA_PEC.MANIFESTO_CARGA"),
              "1:-,2:CARGA PALETIZADA");
    // Moves from the manifest just changed to the other one, which is then the one deleted.
    q.First();
    robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
    m->B_ExcluiClick(nullptr);
    ui::FreeAndNil(F_ManifestoCarga);
    EXPECT_EQ(Texto("SELECT LISTAGG(ID_MANIFESTO_CARGA, ',') WITHIN GROUP (ORDER BY 1) FROM KORVA_PEC.MANIFESTO_CARGA"), "2");
}

}  // namespace
