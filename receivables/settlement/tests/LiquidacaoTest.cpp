// The settlement without its windows: the amounts a write-off proposes, the database's
// values and rules on the receipts (a title leaves the open titles when its receipts cover
// it and comes back when they go), the write steps of every kind and their cancellations,
// the refusals, and the CMC-7 line.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/db/Routines.h"
#include "platform/db/Transaction.h"
#include "receivables/settlement/Liquidacao.h"
#include "receivables/settlement/Liquidacao.sql.h"
#include "shell/GlobalListas.h"
#include "testing/db/DatabaseFixture.h"

namespace {

using core::EncodeDate;
using namespace liquidacao;

// Company 1 (branch 2 keeps the accounts), customers 10 and 11. Titles: 100 "NF100-1"
// 1.000,00 due 10/03/2024 (fine 20,00, interest 1,50 a day), 101 "NF101-1" 50,00 and 102
// "NF102-1" 70,00 of customer 10 due 20/03/2024, 103 "NF103-1" 300,00 of customer 11 with a
// 2% discount up to 15/03/2024 and a rebate of 10,00. Types: 1 "A VISTA" D, 2 "BANCO" B,
// 3 "CHEQUE" C, 4 "CONVERSAO" V, 5 "OUTRO" X; type 2 may not settle species 7.
class Liquidacao : public ::testing::Test {
protected:
    // Memory storage serves the tests that work through one connection. DuasEstacoes passes File,
    // because its tests open further connections to the same database.
    explicit Liquidacao(testing_db::Storage storage = testing_db::Storage::Memory) : t(storage) {}
    testing_db::TestDatabase t;

    void SetUp() override {
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM"}});
        // This row ties company 1 to company 2. It is why account 3101, kept under company 2, is
        // found for company 1, while 3102 under company 9 is not.
        t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 2}, {"CODIGO_EMPRESA_FILIAL", 1}});
        t.Insert("KORVA_FIS.CONTA_CONTABIL",
                 {{"CODIGO_CONTA_CONTABIL", 501}, {"CODIGO_EMPRESA", 2}, {"CONTA", 3101}, {"DESCRICAO", "JUROS"}});
        t.Insert("KORVA_FIS.CONTA_CONTABIL",
                 {{"CODIGO_CONTA_CONTABIL", 502}, {"CODIGO_EMPRESA", 9}, {"CONTA", 3102}, {"DESCRICAO", "OUTRA"}});
        Tipo(1, "A VISTA", "D");
        Tipo(2, "BANCO", "B");
        Tipo(3, "CHEQUE", "C");
        Tipo(4, "CONVERSAO", "V");
        Tipo(5, "OUTRO", "X");
        // The pair is read by RecusaEspecieCobranca, a check made apart from the save: tests below
        // write title 100, of species 7, with type 2 through GravaBaixaBanco without calling it
        // first.
        t.Insert("KORVA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA", {{"CODIGO_TIPO_BAIXA", 2}, {"ID_ESPECIE_COBRANCA", 7}});
        Titulo(100, "NF100-1", 10, 1000.0, "10/03/2024");
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET MULTA = 20, MORA_DIARIA = 1.5, ID_ESPECIE_COBRANCA = 7 "
               "WHERE SEQUENCIAL_TITULO_RECEBER = 100");
        Titulo(101, "NF101-1", 10, 50.0, "20/03/2024");
        Titulo(102, "NF102-1", 10, 70.0, "20/03/2024");
        Titulo(103, "NF103-1", 11, 300.0, "20/03/2024");
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DESCONTO = 2, DATA_DESCONTO = TO_DATE('15/03/2024', "
               "'DD/MM/YYYY'), ABATIMENTO = 10 WHERE SEQUENCIAL_TITULO_RECEBER = 103");
    }

    // RECEBER = 1 makes the type one that LeTipoBaixa returns. The letter in TIPO is what
    // RecusaTipo judges: C passes and X is refused.
    void Tipo(int codigo, const char* descricao, const char* tipo) {
        t.Insert("KORVA_FIN.TIPO_BAIXA",
                 {{"CODIGO_TIPO_BAIXA", codigo}, {"DESCRICAO", descricao}, {"TIPO", tipo}, {"RECEBER", 1}});
    }

    // Fine, interest, discount, rebate and species are left out here; SetUp adds them by UPDATE to
    // titles 100 and 103. Titles 101 and 102 therefore have a value and nothing else that could
    // change what they owe.
    void Titulo(int chave, const char* numero, int cliente, double valor, const char* vencimento) {
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", chave},
                                              {"NUMERO_TITULO", numero},
                                              {"CODIGO_EMPRESA", 1},
                                              {"CODIGO_EMPRESA_LOCAL", 1},
                                              {"CODIGO_CLIENTE", cliente},
                                              {"ORIGEM", "D"},
                                              {"VALOR", valor},
                                              {"DATA_EMISSAO", "01/03/2024"},
                                              {"DATA_VENCIMENTO", vencimento}});
    }

    // The open titles' keys, in order.
    std::string Abertos() {
        // LISTAGG over no rows gives NULL, returned as an empty string, so a test can compare with
        // "" when no title is open. The order is that of the numeric keys, which puts a newly
        // saved destination title after 103.
        const db::Value v = t.Scalar(
            "SELECT LISTAGG(SEQUENCIAL_TITULO_RECEBER, ',') WITHIN GROUP (ORDER BY SEQUENCIAL_TITULO_RECEBER) "
            "FROM KORVA_FIN.V_TITULO_RECEBER_ABERTO");
        return v.IsNull() ? "" : v.Text();
    }
    // NULL becomes the word NULL, so a missing value can be told from a text. A floating value
    // comes out with the six decimals of std::to_string, which is why computed amounts are
    // compared through Centavos.
    std::string Texto(const std::string& sql) {
        const db::Value v = t.Scalar(sql);
        return v.IsNull() ? "NULL" : v.IsText() ? v.Text() : v.IsInteger() ? std::to_string(v.Integer()) : std::to_string(v.Float());
    }
    // An amount the database answers, in cents.
    long long Centavos(const std::string& sql) {
        // The inner parentheses let the argument be either an expression or a whole SELECT, which
        // then stands as a scalar subquery. A floating answer is moved half a unit away from zero
        // before the cast, because the cast truncates: 449.9999 would otherwise become 449 and not
        // 450.
        const db::Value v = t.Scalar("SELECT ROUND((" + sql + ") * 100) FROM DUAL");
        return v.IsInteger() ? v.Integer() : static_cast<long long>(v.Float() + (v.Float() < 0 ? -0.5 : 0.5));
    }

    // The work table holding this row alone.
    static void Sozinha(const LinhaTrabalho& l) {
        // A bank, cheque or conversion save settles the titles of the rows it finds in the work
        // table, so a row left from an earlier step would be settled too.
        EsvaziaTrabalho();
        GravaLinha(l, 1);
    }

    // The net is given by the caller, not computed: a test that adds 24.50 to a gross of 400.00
    // must pass 424.50 itself. The fixed day, 13/03/2024, is three days after title 100 falls due
    // and still inside the discount period of title 103.
    static LinhaTrabalho Linha(std::int64_t titulo, std::int64_t tipo, double bruto, double liquido) {
        LinhaTrabalho l;
        l.titulo = titulo;
        l.tipoBaixa = tipo;
        l.bruto = bruto;
        l.liquido = liquido;
        l.data = EncodeDate(2024, 3, 13);
        return l;
    }
};

TEST(PropostaLinha, AmountsFollowTheSettingsAndTheBaseDay) {
    ParametrosRecebimento todos;
    // The fine is routed to both additions, so a late title shows it twice: 20.00 + 4.50 = 24.50
    // in addition 1 and 20.00 in addition 2.
    todos.acrescimo1Multa = todos.acrescimo1Mora = todos.acrescimo2Multa = true;
    todos.desconto1Desconto = todos.desconto2Abatimento = true;
    TituloAberto t;
    t.chave = 7;
    t.valorAberto = 300;
    t.valorAtualizado = 284;
    t.multa = 20;
    t.mora = 4.5;
    t.desconto = 2;
    t.dataDesconto = EncodeDate(2024, 3, 15);
    t.abatimento = 10;
    struct Caso {
        const char* nome;
        // The days late decide the fine and the interest; the base day decides the discount. The
        // cases "um dia depois" and "atrasado" share the base 16/03 and differ only here, and only
        // the second gets additions.
        int diasAtraso;
        core::TDateTime base;
        bool semDataDesconto;
        double acrescimo1, acrescimo2, desconto1, desconto2;
    } casos[] = {
        // 2% of 300,00 on the discount day; the rebate goes to discount 2 whatever the day.
        {"no dia do desconto", 0, EncodeDate(2024, 3, 15), false, 0, 0, 6, 10},
        {"um dia depois", 0, EncodeDate(2024, 3, 16), false, 0, 0, 0, 10},
        {"sem data de desconto", 0, EncodeDate(2024, 3, 1), true, 0, 0, 0, 10},
        // Past due: fine and interest into addition 1, the fine again into addition 2.
        {"atrasado", 3, EncodeDate(2024, 3, 16), false, 24.5, 20, 0, 10},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TituloAberto x = t;
        x.diasAtraso = c.diasAtraso;
        // Without a limit day the 2% is not granted at all, even on 01/03, which would be inside
        // the period ending 15/03.
        if (c.semDataDesconto) x.dataDesconto.reset();
        const LinhaTrabalho l = PropoeLinha(x, todos, 4, c.base, false);
        EXPECT_EQ(l.bruto, 300);
        // The net is taken from valorAtualizado and not worked out from the proposed parts. In the
        // case "atrasado" those parts would give 300 + 24.50 + 20 - 10 = 334.50, yet 284 is
        // expected.
        EXPECT_EQ(l.liquido, 284);
        // The amounts here are whole numbers or halves, which a double holds exactly, so they are
        // compared without a tolerance.
        EXPECT_EQ(l.acrescimo1, c.acrescimo1);
        EXPECT_EQ(l.acrescimo2, c.acrescimo2);
        EXPECT_EQ(l.desconto1, c.desconto1);
        EXPECT_EQ(l.desconto2, c.desconto2);
        EXPECT_EQ(l.tipoBaixa, 4);
        EXPECT_EQ(l.data, c.base);
    }
    // No flag, nothing routed even past due; a full return proposes nothing at all.
    TituloAberto atrasado = t;
    atrasado.diasAtraso = 5;
    // Default settings have every routing flag off, so the five days late, the fine and the rebate
    // of this title leave no trace in the four amounts.
    const LinhaTrabalho nada = PropoeLinha(atrasado, ParametrosRecebimento{}, 4, EncodeDate(2024, 3, 14), false);
    EXPECT_EQ(nada.acrescimo1 + nada.acrescimo2 + nada.desconto1 + nada.desconto2, 0);
    ParametrosRecebimento contas = todos;
    // An account is set for addition 1 so that the full return below can show that it drops the
    // account along with the amounts.
    contas.contaAcrescimo1 = 3101;
    const LinhaTrabalho integral = PropoeLinha(atrasado, contas, 1, EncodeDate(2024, 3, 14), true);
    EXPECT_EQ(integral.bruto + integral.liquido + integral.acrescimo1 + integral.desconto2, 0);
    EXPECT_EQ(integral.contaCA1, 0);
    // The title key is still carried. The row has to name its title, because a full return is
    // saved as a receipt of 0 that settles it.
    EXPECT_EQ(integral.titulo, 7);
}

TEST(PropostaLinha, TheEditorsArithmeticBothWays) {
    LinhaTrabalho l;
    l.bruto = 100;
    l.acrescimo1 = 5;
    l.acrescimo2 = 2;
    l.desconto1 = 3;
    l.desconto2 = 1;
    // Net = gross + additions - discounts: 100 + 5 + 2 - 3 - 1 = 103.
    CalculaLiquido(l);
    EXPECT_EQ(l.liquido, 103);
    // Gross is cleared first, so the 100 expected below can only come from the inverse sum: 103 -
    // 5 - 2 + 3 + 1.
    l.bruto = 0;
    CalculaBruto(l);
    EXPECT_EQ(l.bruto, 100);
    // An addition of 0 needs no account; one above 0 does.
    EXPECT_FALSE(RecusaContas(LinhaTrabalho{}));
    // All four amounts are above 0 and no account is set. The refusal names the first one missing,
    // in the order addition 1, addition 2, discount 1, discount 2.
    ASSERT_TRUE(RecusaContas(l));
    EXPECT_EQ(RecusaContas(l)->mensagem, "Falta Conta Acréscimo 1 !");
    // The value 1 stands for no account in any table: this check asks only whether the number
    // differs from 0 and needs no database.
    l.contaCA1 = l.contaCA2 = l.contaCD1 = 1;
    EXPECT_EQ(RecusaContas(l)->mensagem, "Falta Conta Desconto 2 !");
}

TEST_F(Liquidacao, TheDatabaseValuesOnTheBaseDay) {
    // Title 100 on 13/03: 3 days late, fine 20,00, interest 3 x 1,50.
    EXPECT_EQ(Centavos("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(100, TO_DATE('13/03/2024','DD/MM/YYYY'))"), 2000);
    EXPECT_EQ(Centavos("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_MORA(100, TO_DATE('13/03/2024','DD/MM/YYYY'))"), 450);
    // Open value plus fine plus interest: 1,000.00 + 20.00 + 4.50 = 1,024.50. Later tests use this
    // amount as the net of a full payment of title 100.
    EXPECT_EQ(Centavos("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(100, TO_DATE('13/03/2024','DD/MM/YYYY'))"), 102450);
    // On its due day nothing is added.
    EXPECT_EQ(Centavos("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(100, TO_DATE('10/03/2024','DD/MM/YYYY'))"), 0);
    EXPECT_EQ(Centavos("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_MORA(100, TO_DATE('10/03/2024','DD/MM/YYYY'))"), 0);
    // Title 103: 300,00 less 2% (6,00) up to 15/03 and the rebate of 10,00.
    EXPECT_EQ(Centavos("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(103, TO_DATE('15/03/2024','DD/MM/YYYY'))"), 28400);
    // One day past the limit the 6.00 is gone and the rebate stays: 300.00 - 10.00 = 290.00. The
    // title falls due on 20/03, so no fine or interest enters yet.
    EXPECT_EQ(Centavos("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(103, TO_DATE('16/03/2024','DD/MM/YYYY'))"), 29000);
    // VALOR_ABERTO takes no day and leaves discount and rebate out: it is the title's value less
    // the gross received.
    EXPECT_EQ(Centavos("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(103)"), 30000);
}

// Title 100 paid in part on 13/03: 400,00 with the fine (20,00) and three days' interest (4,50)
// as additions. What is left (600,00) owes no fine again, and interest only from that day on,
// on what is left: on 23/03 ten days of 1,50 x 600 / 1.000 = 9,00.
TEST_F(Liquidacao, AfterAPartPaymentTheFineIsNotChargedAgainAndInterestRunsOnTheRest) {
    // The gross of 400.00 is what comes off the title. The 24.50 of additions is in the net alone,
    // so 600.00 stays open and not 575.50.
    LinhaTrabalho l = Linha(100, 1, 400, 424.5);
    l.acrescimo1 = 24.5;
    l.contaCA1 = 501;
    GravaLinha(l, 1);
    GravaBaixaDireta(t.Database(), 100);
    EXPECT_EQ(Abertos(), "100,101,102,103");
    EXPECT_EQ(Centavos("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(100)"), 60000);
    EXPECT_EQ(Centavos("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(100, TO_DATE('13/03/2024','DD/MM/YYYY'))"), 0);
    // Interest on the rest counts days from the receipt, so on the receipt's own day it is 0,
    // although the title is three days past due.
    EXPECT_EQ(Centavos("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_MORA(100, TO_DATE('13/03/2024','DD/MM/YYYY'))"), 0);
    EXPECT_EQ(Centavos("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(100, TO_DATE('13/03/2024','DD/MM/YYYY'))"), 60000);
    EXPECT_EQ(Centavos("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(100, TO_DATE('23/03/2024','DD/MM/YYYY'))"), 0);
    EXPECT_EQ(Centavos("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_MORA(100, TO_DATE('23/03/2024','DD/MM/YYYY'))"), 900);
    // 600.00 + 0 + 9.00 = 609.00. Ten days are counted, from 13/03 to 23/03, and not the thirteen
    // since the due day.
    EXPECT_EQ(Centavos("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(100, TO_DATE('23/03/2024','DD/MM/YYYY'))"), 60900);
}

// A part paid before the due day carried no fine: the rest owes it whole after the due day,
// and the interest from the due day on what is left (13/03: 3 x 1,50 x 700 / 1.000 = 3,15).
TEST_F(Liquidacao, APartPaidOnTimeLeavesTheFineAndTheInterestFromTheDueDay) {
    LinhaTrabalho l = Linha(100, 1, 300, 300);
    // The receipt's day, before the due day of 10/03, is what leaves the fine and the interest
    // from the due day standing. In the test above, a receipt dated after it had already carried
    // them.
    l.data = EncodeDate(2024, 3, 8);
    GravaLinha(l, 1);
    GravaBaixaDireta(t.Database(), 100);
    // The fine is not reduced in proportion to what is left: 20.00 in full, not 14.00 for the
    // 700.00 still open. The interest is reduced.
    EXPECT_EQ(Centavos("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(100, TO_DATE('13/03/2024','DD/MM/YYYY'))"), 2000);
    EXPECT_EQ(Centavos("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_MORA(100, TO_DATE('13/03/2024','DD/MM/YYYY'))"), 315);
    // 700.00 + 20.00 + 3.15 = 723.15.
    EXPECT_EQ(Centavos("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(100, TO_DATE('13/03/2024','DD/MM/YYYY'))"), 72315);
}

// Title 103 (300,00, 2% up to 15/03, rebate 10,00) paid in part on 13/03. A part without
// discounts leaves the whole rebate: 200,00 - 2% (4,00) - 10,00 = 186,00. A part that took
// the early-payment discount and the rebate (2,00 + 10,00) leaves none of the rebate: 100,00 -
// 2,00 = 98,00, never 88,00 with the rebate granted again.
TEST_F(Liquidacao, TheRebateIsGrantedOnceWhateverThePartsPaid) {
    // On 13/03 the 2% still holds and the title is not yet due, so discount and rebate alone move
    // the value.
    const std::string atualizado = "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(103, TO_DATE('13/03/2024','DD/MM/YYYY'))";
    const std::string abatimento = "SELECT ABATIMENTO FROM KORVA_FIN.V_TITULO_RECEBER_ABERTO WHERE SEQUENCIAL_TITULO_RECEBER = 103";
    EXPECT_EQ(Centavos(atualizado), 28400);
    LinhaTrabalho l = Linha(103, 1, 100, 100);
    GravaLinha(l, 1);
    GravaBaixaDireta(t.Database(), 103);
    EXPECT_EQ(Centavos(atualizado), 18600);
    // The view's ABATIMENTO is the rebate still to be granted, not the one entered on the title:
    // 10.00 here and 0 after the second part.
    EXPECT_EQ(Centavos(abatimento), 1000);
    l = Linha(103, 1, 100, 88);
    // One discount amount holds both grants, the 2.00 for early payment on this part and the
    // rebate of 10.00. The rebate counts as used by what the discount exceeds the 2%: 12.00 - 2.00
    // = 10.00.
    l.desconto1 = 12;
    l.contaCD1 = 501;
    EsvaziaTrabalho();
    GravaLinha(l, 1);
    GravaBaixaDireta(t.Database(), 103);
    // 300.00 less two gross parts of 100.00. The 12.00 of discount lowers the money received, not
    // what the part settles.
    EXPECT_EQ(Centavos("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(103)"), 10000);
    EXPECT_EQ(Centavos(atualizado), 9800);
    EXPECT_EQ(Centavos(abatimento), 0);
    EXPECT_EQ(Centavos("SELECT DESCONTO1 FROM KORVA_FIN.V_TITULO_RECEBER_ABERTO WHERE SEQUENCIAL_TITULO_RECEBER = 103"), 0);
}

TEST_F(Liquidacao, TypesAndRefusals) {
    ASSERT_TRUE(LeTipoBaixa(1));
    EXPECT_EQ(LeTipoBaixa(1)->tipo, "D");
    EXPECT_FALSE(RecusaTipo(*LeTipoBaixa(3)));
    ASSERT_TRUE(RecusaTipo(*LeTipoBaixa(5)));
    // The comparison stops after the line break, leaving the rest of the message free. The length
    // is in bytes: the accented letter takes two in UTF-8, which makes 26 for 25 characters.
    EXPECT_EQ(RecusaTipo(*LeTipoBaixa(5))->mensagem.substr(0, 26), "Tipo de baixa inválida !\n");
    // Not receivable, or listed for other users only: not offered.
    t.Exec("UPDATE KORVA_FIN.TIPO_BAIXA SET RECEBER = 0 WHERE CODIGO_TIPO_BAIXA = 3");
    EXPECT_FALSE(LeTipoBaixa(3));
    // A type with no row in this table is open to all users, as type 1 was above. The first row
    // closes it to anyone not listed.
    t.Insert("KORVA_FIN.TIPO_BAIXA_USUARIO", {{"CODIGO_TIPO_BAIXA", 4}, {"USERNAME", "OUTRO"}});
    EXPECT_FALSE(LeTipoBaixa(4));
    // KORVA is the user of the fixture's session, so this second row brings the type back for the
    // test. The row of the other user does not stand in its way.
    t.Insert("KORVA_FIN.TIPO_BAIXA_USUARIO", {{"CODIGO_TIPO_BAIXA", 4}, {"USERNAME", "KORVA"}});
    EXPECT_TRUE(LeTipoBaixa(4));
    // The species check names only the marked titles of the forbidden species, for that type.
    EXPECT_FALSE(RecusaEspecieCobranca(2, {101, 102}));
    // Only key list 1 is the marked titles.
    LimpaClausulaIn(2);
    // Title 100, of the forbidden species, is put in list 2 while the call below marks 101 alone.
    // A query that did not filter by list number would pick up 100 and refuse.
    InsereClausulaIn(2, Variant(100.0));
    EXPECT_FALSE(RecusaEspecieCobranca(2, {101}));
    // Type 1 has no forbidden species, so title 100 passes with it; the species alone is no reason
    // to refuse.
    EXPECT_FALSE(RecusaEspecieCobranca(1, {100, 101}));
    ASSERT_TRUE(RecusaEspecieCobranca(2, {100, 101}));
    EXPECT_EQ(RecusaEspecieCobranca(2, {100, 101})->mensagem,
              "O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) título(s): NF100-1!");
    // No settings row for the company: another company's do not stand in for them.
    EXPECT_FALSE(LeParametros(1));
    // Company 2 is the one whose accounts company 1 may use, yet its settings are not borrowed:
    // LeParametros still finds nothing for company 1.
    t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 2}, {"REC_ACRESCIMO1", 501}, {"REC_ACRESCIMO1_MULTA", 1}});
    EXPECT_FALSE(LeParametros(1));
    t.Insert("KORVA_FIS.CONTA_CONTABIL",
             {{"CODIGO_CONTA_CONTABIL", 503}, {"CODIGO_EMPRESA", 1}, {"CONTA", 3103}, {"DESCRICAO", "TERCEIRA"}});
    // The settings store account codes, 502 and 503, while LeParametros answers with account
    // numbers, 3102 and 3103. Account 502 belongs to company 9 and its number is still found, so
    // this lookup goes by code and not by company.
    t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"REC_ACRESCIMO1", 502}, {"REC_DESCONTO2", 503},
                                      {"REC_ACRESCIMO1_MORA", 1}});
    ASSERT_TRUE(LeParametros(1));
    // Each account is its own code's number; one not set has none.
    EXPECT_EQ(LeParametros(1)->contaAcrescimo1, 3102);
    EXPECT_EQ(LeParametros(1)->contaDesconto2, 3103);
    // An account that is not set reads as 0, the value RecusaContas takes for a missing account.
    EXPECT_EQ(LeParametros(1)->contaAcrescimo2, 0);
    EXPECT_EQ(LeParametros(1)->contaDesconto1, 0);
    EXPECT_TRUE(LeParametros(1)->acrescimo1Mora);
    // The column REC_ACRESCIMO1_MULTA was left out of the insert, and a flag without a value reads
    // as off.
    EXPECT_FALSE(LeParametros(1)->acrescimo1Multa);
}

TEST_F(Liquidacao, WorkRowsKeepAccountsOfTheCompanyOrItsHeadAndOnlyForAmounts) {
    LinhaTrabalho l = Linha(100, 1, 1000, 1024.5);
    l.acrescimo1 = 24.5;
    l.contaCA1 = 3101;  // branch 2's account: found for company 1
    l.desconto1 = 3;
    l.contaCD1 = 3102;  // company 9's: none
    l.contaCA2 = 3101;  // amount 0: stored as none
    // The row in memory holds account numbers and the table holds codes. GravaLinha translates on
    // the way in, 3101 to 501, searching for company 1, its second argument.
    GravaLinha(l, 1);
    EXPECT_EQ(Texto("SELECT CONTA_ACRESCIMO1 FROM KORVA_FIN.WORK_RECEBIMENTO"), "501");
    EXPECT_EQ(Texto("SELECT CONTA_DESCONTO1 FROM KORVA_FIN.WORK_RECEBIMENTO"), "NULL");
    EXPECT_EQ(Texto("SELECT CONTA_ACRESCIMO2 FROM KORVA_FIN.WORK_RECEBIMENTO"), "NULL");
    EXPECT_EQ(CodigoConta(3101, 2), 501);
    // Company 3 has neither the account nor a tie to a company that has it. The answer is then 0,
    // not an error.
    EXPECT_EQ(CodigoConta(3101, 3), 0);
    ASSERT_EQ(LinhasTrabalho().size(), 1u);
    // Reading translates back: code 501 returns as number 3101, so a row can be saved and read
    // again without change.
    EXPECT_EQ(LinhasTrabalho()[0].contaCA1, 3101);
    EXPECT_EQ(LinhasTrabalho()[0].liquido, 1024.5);
    EsvaziaTrabalho();
    EXPECT_TRUE(LinhasTrabalho().empty());
}

TEST_F(Liquidacao, ADirectWriteOffSettlesTheTitleAndItsCancellationReopensIt) {
    // The session's user is written to USUARIO_BAIXA by the save, so it has to be set beforehand.
    t.Database().Session().SetUser("CAIXA");
    GravaLinha(Linha(100, 1, 1000, 1024.5), 1);
    GravaLinha(Linha(101, 1, 50, 50), 1);
    // The direct save settles the title it is given and no other. The row of 101 stays in the work
    // table without a receipt, which the count of 1 below confirms.
    const std::int64_t recebimento = GravaBaixaDireta(t.Database(), 100);
    EXPECT_EQ(Abertos(), "101,102,103");
    // The day is the work row's, 13/03, not the day of the run. VALOR_RECEBIDO holds the gross of
    // 1,000.00; the 1,024.50 actually paid is kept on the receipt as VALOR_LIQUIDO.
    EXPECT_EQ(Texto("SELECT TO_CHAR(DATA_BAIXA, 'DD/MM/YYYY') || ' ' || CODIGO_TIPO_BAIXA || ' ' || USUARIO_BAIXA || ' ' "
                    "|| VALOR_RECEBIDO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 100"),
              "13/03/2024 1 CAIXA 1000");
    EXPECT_EQ(Centavos("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(100)"), 100000);
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE VALOR_LIQUIDO = 1024.5 "
                    "AND SEQUENCIAL_TITULO_RECEBER = 100"),
              "1");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_FATURA"), "1");
    // A settlement is identified by its kind and the key its save returned. For a direct one that
    // is the receipt's key, for the others the movement's, the cheque's or the conversion's.
    CancelaBaixa(t.Database(), {Baixa::Tipo::Direta, recebimento});
    EXPECT_EQ(Abertos(), "100,101,102,103");
    EXPECT_EQ(Texto("SELECT NVL(TO_CHAR(DATA_BAIXA), 'aberto') || ' ' || NVL(USUARIO_BAIXA, '-') || ' ' || VALOR_RECEBIDO "
                    "FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 100"),
              "aberto - 0");
}

TEST_F(Liquidacao, AFullReturnsZeroReceiptStillSettles) {
    // Gross and net are both 0 while the title is worth 70.00. Comparing the sum received with the
    // value would leave it open, so the zero receipt has to settle by itself.
    LinhaTrabalho zero = Linha(102, 1, 0, 0);
    GravaLinha(zero, 1);
    GravaBaixaDireta(t.Database(), 102);
    EXPECT_EQ(Abertos(), "100,101,103");
}

TEST_F(Liquidacao, ABankSettlementIsOneMovementOfTheNetSumAndOneReceiptPerTitle) {
    GravaLinha(Linha(101, 2, 50, 50), 1);
    GravaLinha(Linha(102, 2, 70, 70), 1);
    // No amount is given to the movement: GravaBaixaBanco sums the nets of the work rows, 50.00 +
    // 70.00 = 120.00.
    Movimento m;
    m.contaCorrente = 8;
    m.historico = 12;
    m.especie = "DEP";
    m.documento = "DIVERSOS";
    m.empresa = 1;
    // The movement's day differs from the 13/03 of the work rows. The receipts are expected on
    // 14/03, so a bank settlement takes its date from the movement.
    m.data = EncodeDate(2024, 3, 14);
    const std::int64_t mov = GravaBaixaBanco(t.Database(), m);
    EXPECT_EQ(Texto("SELECT COUNT(*) || ' ' || SUM(VALOR) || ' ' || MAX(ORIGEM) FROM KORVA_FIN.MOVIMENTO_BANCARIO"),
              "1 120 R");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = " +
                    std::to_string(mov) + " AND DATA = TO_DATE('14/03/2024', 'DD/MM/YYYY')"),
              "2");
    EXPECT_EQ(Abertos(), "100,103");
    // A document counts as repeated when account, number and kind all match. The three calls after
    // this one change one of them at a time, and each change clears it.
    EXPECT_TRUE(DocumentoRepetido(8, "DIVERSOS", "DEP"));
    EXPECT_FALSE(DocumentoRepetido(8, "DIVERSOS", "CHQ"));
    EXPECT_FALSE(DocumentoRepetido(9, "DIVERSOS", "DEP"));
    EXPECT_FALSE(DocumentoRepetido(8, "OUTRO", "DEP"));
    // One title cancelled: the movement keeps the other's net amount.
    EXPECT_FALSE(CancelaTituloBanco(t.Database(), mov, 101));
    EXPECT_EQ(Centavos("(SELECT VALOR FROM KORVA_FIN.MOVIMENTO_BANCARIO)"), 7000);
    EXPECT_EQ(Abertos(), "100,101,103");
    // The last one: the movement goes.
    EXPECT_TRUE(CancelaTituloBanco(t.Database(), mov, 102));
    // The true returned above says that the movement went with its last receipt. While another
    // receipt remains the answer is false, and the movement's value drops by the cancelled net:
    // 120.00 - 50.00 = 70.00.
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_FIN.MOVIMENTO_BANCARIO"), "0");
    EXPECT_EQ(Abertos(), "100,101,102,103");
}

TEST_F(Liquidacao, APartialBankReceiptLeavesTheTitleOpenAndCancellingTheMovementReopensAll) {
    GravaLinha(Linha(100, 2, 400, 400), 1);
    GravaLinha(Linha(101, 2, 50, 50), 1);
    Movimento m;
    m.contaCorrente = 8;
    m.data = EncodeDate(2024, 3, 13);
    const std::int64_t mov = GravaBaixaBanco(t.Database(), m);
    // One movement can settle one title and leave another open: 101 is paid in full, while 100
    // received 400.00 of 1,000.00.
    EXPECT_EQ(Abertos(), "100,102,103");
    EXPECT_EQ(Centavos("SELECT VALOR_ABERTO FROM KORVA_FIN.V_TITULO_RECEBER_ABERTO WHERE SEQUENCIAL_TITULO_RECEBER = 100"),
              60000);
    // What the invoices and CT-e cancellation ask before undoing a title: received so far.
    EXPECT_EQ(Centavos("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(100)"), 40000);
    // Cancelling by the movement's key takes all its receipts at once, unlike CancelaTituloBanco,
    // which takes one title out. Title 101 reopens and title 100 goes back to its full value.
    CancelaBaixa(t.Database(), {Baixa::Tipo::Banco, mov});
    EXPECT_EQ(Abertos(), "100,101,102,103");
    EXPECT_EQ(Centavos("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(100)"), 0);
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_FIN.MOVIMENTO_BANCARIO"), "0");
    EXPECT_EQ(Centavos("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(100)"), 100000);
}

TEST_F(Liquidacao, ChequesMustAddUpToTheCentAndPayEveryTitle) {
    // The sums are compared to the cent: 150.004 passes as 150.00, and 149.99 is refused.
    EXPECT_FALSE(RecusaTotaisCheque(150.00, 75.00 + 75.004));
    ASSERT_TRUE(RecusaTotaisCheque(150.00, 75.00 + 74.99));
    EXPECT_EQ(RecusaTotaisCheque(150.00, 149.99)->tipo, Recusa::Tipo::Aviso);
    GravaLinha(Linha(101, 3, 50, 50), 1);
    GravaLinha(Linha(102, 3, 70, 70), 1);
    Cheque c;
    c.cliente = 10;
    c.banco = 237;
    c.agencia = "1234";
    c.conta = "567890";
    c.numero = "000625";
    c.valor = 120;
    c.data = EncodeDate(2024, 3, 13);
    c.vencimento = EncodeDate(2024, 4, 13);
    // Agency code 1234 exists in banks 1 and 237. A search by code alone could return 70; bank and
    // code together give 72.
    t.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", 70}, {"CODIGO_BANCO", 1}, {"CODIGO_AGENCIA", "1234"}});
    t.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", 71}, {"CODIGO_BANCO", 237}, {"CODIGO_AGENCIA", "9999"}});
    t.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", 72}, {"CODIGO_BANCO", 237}, {"CODIGO_AGENCIA", "1234"}});
    // The cheque is saved before the settlement and has no receipts yet. GravaBaixaCheque later
    // receives its key and ties it to the receipts.
    const std::int64_t cheque = GravaCheque(t.Database(), c);
    // The agency of the cheque's own bank.
    EXPECT_EQ(Texto("SELECT SEQUENCIAL_AGENCIA FROM KORVA_FIN.CHEQUE_PRE"), "72");
    // ID_CHEQUE_PRE repeats the row's own key, and the number is stored without its leading zeros:
    // 000625 becomes 625.
    EXPECT_EQ(Texto("SELECT ID_CHEQUE_PRE || ' ' || NUMERO_CHEQUE || ' ' || TO_CHAR(VENCIMENTO, 'DD/MM/YYYY') "
                    "FROM KORVA_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = " + std::to_string(cheque)),
              std::to_string(cheque) + " 625 13/04/2024");
    GravaBaixaCheque(t.Database(), {cheque});
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE"), "2");
    // There is one link for each receipt and cheque: two titles paid by one cheque give two links
    // to the same cheque.
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_FIN.LINK_RECEBIMENTO_CHEQUE WHERE SEQUENCIAL_CHEQUE_PRE = " +
                    std::to_string(cheque)),
              "2");
    EXPECT_EQ(Abertos(), "100,103");
    EXPECT_EQ(Centavos("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(102)"), 7000);
    // The history's cancellation removes the cheque with its receipts; the titles reopen.
    CancelaBaixa(t.Database(), {Baixa::Tipo::Cheque, cheque});
    EXPECT_EQ(Abertos(), "100,101,102,103");
    // Counts cannot be negative, so a sum of 0 proves that all three tables are empty.
    EXPECT_EQ(Texto("SELECT (SELECT COUNT(*) FROM KORVA_FIN.CHEQUE_PRE) + (SELECT COUNT(*) FROM "
                    "KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE) + (SELECT COUNT(*) FROM KORVA_FIN.LINK_RECEBIMENTO_CHEQUE) "
                    "FROM DUAL"),
              "0");
    // An abandoned settlement deletes the cheques saved in it.
    const std::int64_t a = GravaCheque(t.Database(), c), b = GravaCheque(t.Database(), c);
    // These cheques have no receipts or links, so deleting them leaves the titles as they are.
    ExcluiCheques(t.Database(), {a, b});
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_FIN.CHEQUE_PRE"), "0");
}

TEST_F(Liquidacao, AConversionSettlesItsOriginsAndItsCancellationRemovesTheDestinations) {
    EXPECT_EQ(ValorNovoTitulo(1000, 0), 1000);
    // What is still to be covered by new titles: 1,000.00 less the 400.00 already placed. Once the
    // destinations cover the total, the next one is proposed with 0.
    EXPECT_EQ(ValorNovoTitulo(1000, 400), 600);
    EXPECT_EQ(ValorNovoTitulo(1000, 1000), 0);
    EXPECT_FALSE(RecusaTotaisConversao(2, 1, 120, 120.004));
    ASSERT_TRUE(RecusaTotaisConversao(2, 1, 120, 119.99));
    // Totals that agree are not enough: 0 equals 0 here, yet with no titles on either side the
    // conversion is refused.
    EXPECT_EQ(RecusaTotaisConversao(0, 0, 0, 0)->mensagem, "Dados inválidos ! Processo Cancelado.");
    // Two customers may not be converted together.
    GravaLinha(Linha(101, 4, 50, 50), 1);
    // Title 103 belongs to customer 11 and 101 to customer 10. RecusaClientes takes no arguments:
    // it finds the customers through the rows in the work table.
    GravaLinha(Linha(103, 4, 300, 284), 1);
    ASSERT_TRUE(RecusaClientes());
    EXPECT_EQ(RecusaClientes()->mensagem, "ATENÇÃO: Os titulos devem ser do mesmo cliente !");
    EsvaziaTrabalho();
    GravaLinha(Linha(101, 4, 50, 50), 1);
    GravaLinha(Linha(102, 4, 70, 70), 1);
    EXPECT_FALSE(RecusaClientes());
    TituloDestino d;
    d.empresa = 1;
    d.cliente = 10;
    d.emissao = EncodeDate(2024, 3, 13);
    d.vencimento = EncodeDate(2024, 4, 13);
    d.valor = 120;
    // Destination titles are saved before the conversion exists, each call making a new title even
    // from the same data. GravaConversao then receives the keys of those that were kept.
    const std::int64_t outro = GravaTituloDestino(t.Database(), d);
    const std::int64_t destino = GravaTituloDestino(t.Database(), d);
    // An abandoned destination goes alone.
    ExcluiTitulosDestino(t.Database(), {outro});
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (" +
                    std::to_string(outro) + ", " + std::to_string(destino) + ")"),
              "1");
    const std::int64_t conversao = GravaConversao(t.Database(), EncodeDate(2024, 3, 13), 10, {destino});
    EXPECT_EQ(Abertos(), "100,103," + std::to_string(destino));
    // The origins are settled by receipts in the same table as the direct write-offs, one for each
    // title, marked with the conversion's type 4.
    EXPECT_EQ(Texto("SELECT COUNT(*) || ' ' || SUM(VALOR_BRUTO) || ' ' || MIN(CODIGO_TIPO_BAIXA) FROM "
                    "KORVA_FIN.RECEBIMENTO_FATURA"),
              "2 120 4");
    // Three items: the two origins and the one destination. The cancellation can tell from them
    // which titles to reopen and which to delete.
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_CONVERSAO = " +
                    std::to_string(conversao)),
              "3");
    CancelaBaixa(t.Database(), {Baixa::Tipo::Conversao, conversao});
    EXPECT_EQ(Abertos(), "100,101,102,103");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                    std::to_string(destino)),
              "0");
    EXPECT_EQ(Texto("SELECT (SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_FATURA) + (SELECT COUNT(*) FROM "
                    "KORVA_FIN.CONVERSAO_TITULO_RECEBER) FROM DUAL"),
              "0");
}

// A cancellation settles again only the titles of what it cancels: a title another clerk
// settled keeps its write-off as that clerk left it.
TEST_F(Liquidacao, ACancellationLeavesOtherTitlesWriteOffsAsTheirClerkLeftThem) {
    const auto quem = [this](int titulo) {
        return Texto("SELECT USUARIO_BAIXA FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                     std::to_string(titulo));
    };
    Movimento m;
    m.contaCorrente = 8;
    m.data = EncodeDate(2024, 3, 13);
    // Titles 101 and 102 are settled as ANA, then 103 and 100 as CAIXA, who also cancels. A
    // cancellation that settled all covered titles again would put CAIXA on the first two.
    t.Database().Session().SetUser("ANA");
    GravaLinha(Linha(101, 1, 50, 50), 1);
    GravaBaixaDireta(t.Database(), 101);
    // The bank save takes the rows it finds, so the row of 101 is cleared first; otherwise it
    // could enter the movement of 102.
    EsvaziaTrabalho();
    GravaLinha(Linha(102, 2, 70, 70), 1);
    GravaBaixaBanco(t.Database(), m);
    t.Database().Session().SetUser("CAIXA");
    EsvaziaTrabalho();
    GravaLinha(Linha(103, 1, 300, 300), 1);
    const std::int64_t direta = GravaBaixaDireta(t.Database(), 103);
    EsvaziaTrabalho();
    GravaLinha(Linha(100, 2, 1000, 1000), 1);
    const std::int64_t banco = GravaBaixaBanco(t.Database(), m);
    // With all four titles settled, one reopened or settled again by mistake would show in the
    // checks below.
    EXPECT_EQ(Abertos(), "");
    CancelaBaixa(t.Database(), {Baixa::Tipo::Direta, direta});
    CancelaBaixa(t.Database(), {Baixa::Tipo::Banco, banco});
    EXPECT_EQ(Abertos(), "100,103");
    EXPECT_EQ(quem(101), "ANA");
    EXPECT_EQ(quem(102), "ANA");
}

// Each kind's cancellation touches its own settlement only: a second one of the same kind,
// written before, keeps its receipts, records and settled titles.
TEST_F(Liquidacao, CancellingOneSettlementLeavesTheOthersWhole) {
    const auto contagem = [this](const char* tabela) {
        return Texto(std::string("SELECT COUNT(*) FROM KORVA_FIN.") + tabela);
    };
    {
        // The blocks run on the same database, and each ends with its settlements undone for the
        // next one. The trace names the kind when a check fails.
        SCOPED_TRACE("direct");
        GravaLinha(Linha(100, 1, 1000, 1000), 1);
        GravaLinha(Linha(101, 1, 50, 50), 1);
        const std::int64_t primeiro = GravaBaixaDireta(t.Database(), 100);
        GravaBaixaDireta(t.Database(), 101);
        CancelaBaixa(t.Database(), {Baixa::Tipo::Direta, primeiro});
        EXPECT_EQ(Abertos(), "100,102,103");
        EXPECT_EQ(Texto("SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.RECEBIMENTO_FATURA"), "101");
        // The second write-off has served its purpose. It is removed by hand, receipt and title
        // together, so that the bank block starts with all four titles open.
        t.Exec("DELETE FROM KORVA_FIN.RECEBIMENTO_FATURA");
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = NULL, VALOR_RECEBIDO = 0");
    }
    {
        SCOPED_TRACE("bank");
        Movimento m;
        m.contaCorrente = 8;
        m.data = EncodeDate(2024, 3, 13);
        EsvaziaTrabalho();
        GravaLinha(Linha(100, 2, 400, 400), 1);
        GravaLinha(Linha(101, 2, 50, 50), 1);
        const std::int64_t um = GravaBaixaBanco(t.Database(), m);
        EsvaziaTrabalho();
        GravaLinha(Linha(100, 2, 300, 300), 1);
        GravaLinha(Linha(102, 2, 70, 70), 1);
        // Title 100 is now in both movements, with 400.00 and 300.00, and 300.00 of it is still
        // open. This overlap shows whether a cancellation goes by title alone or by movement and
        // title.
        const std::int64_t dois = GravaBaixaBanco(t.Database(), m);
        EXPECT_EQ(Abertos(), "100,103");
        // Title 100 out of the first movement: its receipt in the second stays, each
        // movement keeps its own net sum, the other titles stay settled.
        EXPECT_FALSE(CancelaTituloBanco(t.Database(), um, 100));
        EXPECT_EQ(Texto("SELECT LISTAGG(SEQUENCIAL_MOVIMENTO_BANCARIO || ':' || SEQUENCIAL_TITULO_RECEBER, ',') WITHIN "
                        "GROUP (ORDER BY SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER) FROM "
                        "KORVA_FIN.RECEBIMENTO_TITULO"),
                  std::to_string(um) + ":101," + std::to_string(dois) + ":100," + std::to_string(dois) + ":102");
        // First movement: 450.00 - 400.00 = 50.00. Second: 300.00 + 70.00 = 370.00, unchanged
        // although it also holds title 100.
        EXPECT_EQ(Texto("SELECT LISTAGG(VALOR, ',') WITHIN GROUP (ORDER BY SEQUENCIAL_MOVIMENTO_BANCARIO) FROM "
                        "KORVA_FIN.MOVIMENTO_BANCARIO"),
                  "50,370");
        EXPECT_EQ(Abertos(), "100,103");
        // The second movement cancelled whole: the first stays with its receipt.
        CancelaBaixa(t.Database(), {Baixa::Tipo::Banco, dois});
        // Title 102 reopens because its one receipt was in the second movement; 101 stays settled
        // by the first.
        EXPECT_EQ(Abertos(), "100,102,103");
        EXPECT_EQ(Texto("SELECT SEQUENCIAL_MOVIMENTO_BANCARIO FROM KORVA_FIN.MOVIMENTO_BANCARIO"), std::to_string(um));
        EXPECT_EQ(contagem("RECEBIMENTO_TITULO"), "1");
        CancelaBaixa(t.Database(), {Baixa::Tipo::Banco, um});
    }
    {
        SCOPED_TRACE("cheque");
        Cheque c;
        c.cliente = 10;
        c.banco = 237;
        c.data = EncodeDate(2024, 3, 13);
        c.vencimento = EncodeDate(2024, 4, 13);
        // One title paid by one cheque of its amount.
        const auto baixa = [&](std::int64_t titulo, double valor) {
            // The cheque record is shared by the calls through the capture, so its amount is set
            // anew each time, before it is saved.
            Sozinha(Linha(titulo, 3, valor, valor));
            c.valor = valor;
            const std::int64_t cheque = GravaCheque(t.Database(), c);
            GravaBaixaCheque(t.Database(), {cheque});
            return cheque;
        };
        const std::int64_t um = baixa(101, 50), dois = baixa(102, 70);
        CancelaBaixa(t.Database(), {Baixa::Tipo::Cheque, um});
        EXPECT_EQ(Abertos(), "100,101,103");
        EXPECT_EQ(Texto("SELECT SEQUENCIAL_CHEQUE_PRE FROM KORVA_FIN.CHEQUE_PRE"), std::to_string(dois));
        EXPECT_EQ(contagem("RECEBIMENTO_TITULO_CHEQUE") + " " + contagem("LINK_RECEBIMENTO_CHEQUE"), "1 1");
        // An abandoned settlement's cheque goes alone.
        const std::int64_t abandonado = GravaCheque(t.Database(), c);
        // This cheque has the same data as the second one, whose 70.00 is still in the shared
        // record. Only the key tells them apart, so a deletion by any other field would take both.
        ExcluiCheques(t.Database(), {abandonado});
        EXPECT_EQ(Texto("SELECT SEQUENCIAL_CHEQUE_PRE FROM KORVA_FIN.CHEQUE_PRE"), std::to_string(dois));
        CancelaBaixa(t.Database(), {Baixa::Tipo::Cheque, dois});
    }
    {
        SCOPED_TRACE("conversion");
        TituloDestino d;
        d.empresa = 1;
        d.cliente = 10;
        d.emissao = EncodeDate(2024, 3, 13);
        d.vencimento = EncodeDate(2024, 4, 13);
        // One title converted into one destination of its amount.
        std::int64_t destino = 0;
        const auto converte = [&](std::int64_t titulo, double valor) {
            Sozinha(Linha(titulo, 4, valor, valor));
            d.valor = valor;
            // The destination's key leaves the lambda through the captured variable, since the
            // return value is the conversion's key. The next call overwrites it, so it is copied
            // right after the second conversion.
            destino = GravaTituloDestino(t.Database(), d);
            return GravaConversao(t.Database(), EncodeDate(2024, 3, 13), 10, {destino});
        };
        const std::int64_t um = converte(101, 50), dois = converte(102, 70);
        const std::int64_t destinoDois = destino;
        CancelaBaixa(t.Database(), {Baixa::Tipo::Conversao, um});
        // The destination of the second conversion is still an open title, and its origin, 102, is
        // still settled.
        EXPECT_EQ(Abertos(), "100,101,103," + std::to_string(destinoDois));
        EXPECT_EQ(Texto("SELECT SEQUENCIAL_CONVERSAO FROM KORVA_FIN.CONVERSAO_TITULO_RECEBER"), std::to_string(dois));
        EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_CONVERSAO = " +
                        std::to_string(dois)),
                  "2");
        // The count without a filter shows that the first conversion left no items behind: the two
        // that remain are the origin and the destination of the second.
        EXPECT_EQ(contagem("ITEM_CONVERSAO_RECEBER"), "2");
    }
}

TEST_F(Liquidacao, InsideACallersTransactionNothingIsCommitted) {
    GravaLinha(Linha(100, 1, 1000, 1000), 1);
    {
        // The caller's transaction is opened first, and the save works inside it.
        db::Transaction assistente(t.Database());
        GravaBaixaDireta(t.Database(), 100);
        // Within the transaction the title already counts as settled, so the caller sees the
        // effect of the save before deciding on it.
        EXPECT_EQ(Abertos(), "101,102,103");
        // The rollback has to undo the save as well. If GravaBaixaDireta had committed on its own,
        // title 100 would stay settled and its receipt would remain.
        assistente.Rollback();
    }
    EXPECT_EQ(Abertos(), "100,101,102,103");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_FATURA"), "0");
}

// Two workstations, each a connection (and a session, with its own work rows) of its own.
class DuasEstacoes : public Liquidacao {
protected:
    // File storage gives the second connection, and the separate processes further down, the same
    // database to open.
    DuasEstacoes() : Liquidacao(testing_db::Storage::File) {}
    void SetUp() override {
        Liquidacao::SetUp();
        segunda = t.Database().OpenSecondConnection();
    }
    std::unique_ptr<db::Database> segunda;

    // What the second station does, its queries on its own connection.
    void NaSegunda(const std::function<void()>& f) {
        // The names are put back by a destructor, so the first connection is restored even when f
        // throws. Functions that take no database, such as GravaLinha and EsvaziaTrabalho, work on
        // the connection named Data_Base.
        struct Volta {
            db::Database &a, &b;
            ~Volta() {
                // The second connection gives the name up before the first takes it back, so the
                // two do not hold it at once. The swap below keeps the same order.
                b.SetDatabaseName("");
                a.SetDatabaseName("Data_Base");
            }
        } volta{t.Database(), *segunda};
        t.Database().SetDatabaseName("Estacao_1");
        segunda->SetDatabaseName("Data_Base");
        f();
    }
    // The refusal a save ended with; empty when it saved.
    static std::string Recusada(const std::function<void()>& grava) {
        // Only TituloAlterado counts as a refusal. Any other exception passes through and fails
        // the test, so an unexpected error is not mistaken for a refusal in words.
        try {
            grava();
        } catch (const TituloAlterado& e) {
            return e.Message();
        }
        return "";
    }
};

// One title settled twice from two workstations, the receipts counted twice.
TEST_F(DuasEstacoes, ATitlePreparedAtBothIsSettledOnceAndTheSecondSaveIsRefusedInWords) {
    const std::string refaca = "\nNada foi gravado: pesquise os títulos novamente.";
    Movimento m;
    m.contaCorrente = 8;
    m.data = EncodeDate(2024, 3, 13);
    Cheque c;
    c.cliente = 10;
    c.banco = 237;
    c.data = EncodeDate(2024, 3, 13);
    TituloDestino d;
    d.empresa = 1;
    d.cliente = 10;
    d.emissao = EncodeDate(2024, 3, 13);
    d.vencimento = EncodeDate(2024, 4, 13);
    d.valor = 50;
    const struct {
        const char* nome;
        std::int64_t tipo;
        // In the part case the first station receives 30.00 of the 50.00. The title stays open
        // with 20.00, so the second station's 50.00 is refused for its amount and not as already
        // settled.
        double primeiro;  // gross of the first station's receipt
        std::function<void(db::Database&)> grava;
        const char* recusa;
        // Receipts, movements and conversions are counted. A bank save writes a receipt and a
        // movement, and a conversion a receipt and its record: 2 each. Cheques are left out,
        // because the second station saves its cheque before the settlement is refused.
        const char* linhas;  // receipts and records the first save wrote
    } casos[] = {
        {"direct", 1, 50, [](db::Database& e) { GravaBaixaDireta(e, 101); },
         "O título NF101-1 já foi baixado em outra estação!", "1"},
        {"bank", 2, 50, [&](db::Database& e) { GravaBaixaBanco(e, m); },
         "O título NF101-1 já foi baixado em outra estação!", "2"},
        {"bank after a part", 2, 30, [&](db::Database& e) { GravaBaixaBanco(e, m); },
         "O recebimento de 50,00 do título NF101-1 ultrapassa o valor em aberto de 20,00!", "2"},
        {"cheque", 3, 50, [&](db::Database& e) {
             c.valor = 50;
             GravaBaixaCheque(e, {GravaCheque(e, c)});
         },
         "O título NF101-1 já foi baixado em outra estação!", "1"},
        {"conversion", 4, 50, [&](db::Database& e) { GravaConversao(e, m.data, 10, {GravaTituloDestino(e, d)}); },
         "O título NF101-1 já foi baixado em outra estação!", "2"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        // Both stations list the title open and write their work rows.
        Sozinha(Linha(101, k.tipo, k.primeiro, k.primeiro));
        // The second station prepares its row before the first one saves. Each session has its own
        // work rows, so emptying the table here leaves the first station's row in place.
        NaSegunda([&] { Sozinha(Linha(101, k.tipo, 50, 50)); });
        // An empty text means that the first save went through; otherwise the refusal expected of
        // the second would prove nothing.
        EXPECT_EQ(Recusada([&] { k.grava(t.Database()); }), "");
        std::string recusa;
        NaSegunda([&] { recusa = Recusada([&] { k.grava(*segunda); }); });
        EXPECT_EQ(recusa, k.recusa + refaca);
        // The title holds the first station's gross alone: 3,000 cents in the part case and 5,000
        // in the others, with nothing added by the refused save.
        EXPECT_EQ(Centavos("(SELECT VALOR_RECEBIDO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 101)"),
                  static_cast<long long>(k.primeiro * 100));
        EXPECT_EQ(Texto("SELECT (SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_FATURA) + (SELECT COUNT(*) FROM "
                        "KORVA_FIN.RECEBIMENTO_TITULO) + (SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE) + "
                        "(SELECT COUNT(*) FROM KORVA_FIN.MOVIMENTO_BANCARIO) + (SELECT COUNT(*) FROM "
                        "KORVA_FIN.CONVERSAO_TITULO_RECEBER) FROM DUAL"),
                  k.linhas);
        // Movements, cheques and conversions are deleted after the rows that hold their keys.
        for (const char* tabela : {"RECEBIMENTO_FATURA", "RECEBIMENTO_TITULO", "RECEBIMENTO_TITULO_CHEQUE",
                                   "LINK_RECEBIMENTO_CHEQUE", "CHEQUE_PRE", "MOVIMENTO_BANCARIO",
                                   "ITEM_CONVERSAO_RECEBER", "CONVERSAO_TITULO_RECEBER"})
            t.Exec(std::string("DELETE FROM KORVA_FIN.") + tabela);
        // Keys above 103 are the destination titles made by the conversion case. With them gone
        // and title 101 open again, the table of cases can go on.
        t.Exec("DELETE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER > 103");
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = NULL, CODIGO_TIPO_BAIXA = NULL, "
               "USUARIO_BAIXA = NULL, VALOR_RECEBIDO = 0");
    }
}

// The save takes the title before it reads it: a station that reads while another's save
// of the title is still open waits for it and sees its receipt.
TEST_F(DuasEstacoes, TheSecondSaveWaitsForTheFirstAndReadsWhatItCommitted) {
    // Two plain connections below the settlement's functions, so that the test decides when the
    // first transaction ends.
    std::unique_ptr<db::Engine> um = t.Database().Engine().OpenSibling(), dois = t.Database().Engine().OpenSibling();
    const auto binds = [] { return db::Binds{{"TITULO", db::FieldType::Integer, db::ParamDir::In, db::Value(101)}}; };
    // The lock statement is the settlement's own, not a copy. The namespace is written out because
    // the fixture's Texto would be found first.
    const std::string trava = liquidacao::Texto(Liquidacao_sql::TravaTitulo);
    um->StartTransaction();
    db::Binds b = binds();
    // The first connection takes the title before the thread starts, which fixes who waits for
    // whom.
    um->Execute(trava, b);
    std::string visto;
    std::thread outra([&] {
        dois->StartTransaction();
        db::Binds x = binds();
        // The second connection waits here until the first commits. Reading only after the lock is
        // what makes it see the receipt.
        dois->Execute(trava, x);
        db::Binds y = binds();
        db::ExecResult r = dois->Execute(liquidacao::Texto(Liquidacao_sql::Q_TituloTravado), y);
        // The column at index 3 is empty while the title is open and filled once it is written
        // off.
        if (r.rows && r.rows->Next()) visto = r.rows->Get(3).IsNull() ? "aberto" : "baixado";
        dois->Rollback();
    });
    // This gives the thread time to reach the lock while the first transaction is still open.
    // Without a lock it would read the title as open during the pause. If the thread starts late,
    // it simply locks after the commit and the result is the same.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    db::Binds s = binds();
    um->Execute("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = TRUNC(SYSDATE), VALOR_RECEBIDO = VALOR "
                "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO",
                s);
    um->Commit();
    // The text the thread writes is read only after the join, so the two threads do not touch it
    // at the same time.
    outra.join();
    EXPECT_EQ(visto, "baixado");
}

// Two workstations as two processes, each with its connection, its work row and the title
// listed open, pressing "Baixar" at the same moment: one receipt, the other refused.
TEST_F(DuasEstacoes, TwoProcessesSavingTheSameTitleAtOnceWriteOneReceipt) {
    // The second connection is closed before the fork, because the child processes open their own
    // and must not inherit one in use.
    segunda.reset();
    // One pipe for the stations to say they are ready, one for the parent to release them, and one
    // for their outcomes.
    int pronto[2], vai[2], resultado[2];
    ASSERT_EQ(pipe(pronto), 0);
    ASSERT_EQ(pipe(vai), 0);
    ASSERT_EQ(pipe(resultado), 0);
    std::vector<pid_t> estacoes;
    for (int i = 0; i < 2; ++i) {
        const pid_t p = ::fork();
        ASSERT_GE(p, 0);
        if (p > 0) {
            estacoes.push_back(p);
            continue;
        }
        // The station: a connection of its own named as the system's, nothing of the
        // parent's connection used (its destructors never run here).
        char r = 'E';
        try {
            db::Database estacao;
            estacao.AttachEngine(t.Database().Engine().OpenSibling());
            estacao.Session() = t.Database().Session();
            // After the fork this changes the child's copy alone: the parent keeps its connection
            // under its name. The name has to be free before the station's own connection takes
            // it.
            t.Database().SetDatabaseName("");
            estacao.SetDatabaseName("Data_Base");
            Sozinha(Linha(101, 1, 50, 50));
            (void)!write(pronto[1], "p", 1);
            // The station stops here with its work row written until the parent sends a byte, so
            // that both begin to save as close together as possible.
            char go = 0;
            (void)!read(vai[0], &go, 1);
            try {
                GravaBaixaDireta(estacao, 101);
                r = 'G';
            } catch (const TituloAlterado&) {
                r = 'R';
            }
        } catch (...) {
        }
        (void)!write(resultado[1], &r, 1);
        // The process ends without running destructors or exit handlers, so the child does not
        // close the connection inherited from the parent or go on with the remaining tests.
        _exit(0);
    }
    // Both stations have to report before either is released; otherwise the first could finish its
    // save before the second had prepared its row.
    for (int i = 0; i < 2; ++i) {
        char c = 0;
        ASSERT_EQ(read(pronto[0], &c, 1), 1);
    }
    // Two bytes, one for each station's read, sent in a single write.
    ASSERT_EQ(write(vai[1], "vv", 2), 2);
    std::string desfechos;
    for (int i = 0; i < 2; ++i) {
        char c = 0;
        ASSERT_EQ(read(resultado[0], &c, 1), 1);
        desfechos += c;
    }
    for (pid_t p : estacoes) waitpid(p, nullptr, 0);
    // Either station may win, and the outcomes arrive in any order. Sorted, one save and one
    // refusal read GR whoever was first.
    std::sort(desfechos.begin(), desfechos.end());
    EXPECT_EQ(desfechos, "GR") << "G: saved, R: refused in words, E: failed otherwise";
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 101"), "1");
    // One receipt's 50.00, not 100.00: the refused station added nothing to the title either.
    EXPECT_EQ(Centavos("(SELECT VALOR_RECEBIDO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 101)"),
              5000);
}

TEST(LinhaCMC7, TheLineOfTheExampleTypedOrWithSeparators) {
    // Bank 237, agency 1234, digit 5, clearing 018, cheque 000625, type 5, digit 7,
    // account 1234567890, digit 1.
    for (const char* texto : {"237123450180006255712345678901", "<23712345<0180006255>712345678901:"}) {
        SCOPED_TRACE(texto);
        // The parts have 3, 4, 1, 3, 6, 1, 1, 10 and 1 digits, 30 in all. The second text has the
        // same digits broken up by separators, which are skipped before the digits are divided.
        const auto l = LeCMC7(texto);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->banco, "237");
        EXPECT_EQ(l->agencia, "1234");
        EXPECT_EQ(l->cheque, "000625");
        // The account field has ten digits, 1234567890, and its last six are kept.
        EXPECT_EQ(l->conta, "567890");
        // The code is the 30 digits without separators, so a line read with them and one typed
        // without give the same value.
        EXPECT_EQ(l->codigo, "237123450180006255712345678901");
    }
    EXPECT_FALSE(LeCMC7("23712345018000625571234567890"));   // 29 digits
    EXPECT_FALSE(LeCMC7("2371234501800062557123456789012"));  // 31
    // Thirty characters, but the last is a letter. It is not dropped like a separator or taken as
    // a digit, so the line is refused.
    EXPECT_FALSE(LeCMC7("23712345018000625571234567890X"));
}

}  // namespace
