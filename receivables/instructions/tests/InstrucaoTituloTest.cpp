// Collection instructions without their window: a type's checks, the complement a goods
// return gives, the confirmation's rows, its effect on the titles (a rebate, a new due
// date, undone on deletion), the fine and interest of a species change, a batch written
// whole or not at all, and the return mode inside the caller's transaction.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/db/Transaction.h"
#include "receivables/instructions/InstrucaoTitulo.h"
#include "testing/db/DatabaseFixture.h"

namespace {

using instrucoes::ContextoDevolucao;
using instrucoes::InstrucaoPendente;

// Titles 100 (1000.00, due 15/03/2024) and 101 (500.00, due 20/03/2024), typed by hand
// ('D') on bank 1, of order 900. Types: 1 new due date ('D', changes the title), 2 rebate
// ('V', changes the title), 3 species change ('I'), 4 protest (no complement), 5 given only
// by user OUTRO. Species 2 is bank collection ("CO") on bank 237, interest 0.033 a day and
// fine 2.
class InstrucaoTituloTest : public ::testing::Test {
protected:
    // Googletest builds a new fixture object for each test, so database handle, user and date are
    // not carried over between tests.
    testing_db::TestDatabase t;
    std::string usuario;
    const core::TDateTime hoje = core::EncodeDate(2024, 3, 13);

    void SetUp() override {
        // The connected database user, read rather than fixed, because the permission tests need a
        // name that differs from OUTRO and matches the session.
        usuario = t.Scalar("SELECT USER FROM DUAL").Text();
        Tipo(1, "PRORROGAR VENCIMENTO", "D", 1, "D");
        Tipo(2, "ABATIMENTO", "V", 1, "N");
        Tipo(3, "ALTERA ESPECIE", "I", 0, "C");
        Tipo(4, "PROTESTAR", "", 0, "");
        Tipo(5, "BAIXAR", "", 0, "");
        // A single listing row is enough to close type 5 to everyone not listed. Types 1 to 4 have
        // no such row and stay open to any user.
        t.Insert("KORVA_FIN.INSTRUCAO_COBRANCA_USUARIO", {{"CODIGO_INSTRUCAO_COBRANCA", 5}, {"USERNAME", "OUTRO"}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 2},
                                                {"DESCRICAO", "BOLETO"},
                                                {"TIPO", "CO"},
                                                {"CODIGO_BANCO", 237},
                                                {"PERCENTUAL_MORA_DIARIA", 0.033},
                                                {"MULTA", 2.0}});
        // Fine and daily interest are left out of the titles, so a null read later means that no
        // charge was written.
        Titulo(100, "NF100-1", 1000.0, "15/03/2024");
        Titulo(101, "NF101-1", 500.0, "20/03/2024");
        for (int titulo : {100, 101})
            t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                     {{"SEQUENCIAL_TITULO_RECEBER", titulo}, {"SEQUENCIAL_PEDIDO", 900}});
    }

    // The complement flag follows from the kind: "D" stores 1, an empty kind stores 0. The kind
    // must therefore be a valid string and never a null pointer, since its first character is
    // read.
    void Tipo(int codigo, const char* descricao, const char* campo, int atualiza, const char* complemento) {
        t.Insert("KORVA_FIN.INSTRUCAO_COBRANCA", {{"CODIGO_INSTRUCAO_COBRANCA", codigo},
                                                  {"DESCRICAO", descricao},
                                                  {"CAMPO_MODIFICACAO", campo},
                                                  {"ATUALIZA_TITULO", atualiza},
                                                  {"COMPLEMENTO", *complemento ? 1 : 0},
                                                  {"TIPO_COMPLEMENTO", complemento}});
    }

    // Both due dates start equal, so a test can move the current one and then see the first date
    // come back when the instruction is deleted.
    void Titulo(int chave, const char* numero, double valor, const char* vencimento) {
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", chave},
                                              {"NUMERO_TITULO", numero},
                                              {"CODIGO_EMPRESA", 1},
                                              {"ORIGEM", "D"},
                                              {"CODIGO_BANCO", 1},
                                              {"VALOR", valor},
                                              {"DATA_EMISSAO", "01/03/2024"},
                                              {"DATA_VENCIMENTO", vencimento},
                                              {"DATA_VENCIMENTO_ORIGINAL", vencimento}});
    }

    // Builds a pending row without touching the database. The remark is derived from the code
    // (code 2 gives "obs 2"), which lets the stored rows be matched to their source. Species 0 is
    // used for every type except the species change.
    InstrucaoPendente Pendente(int titulo, int codigo, const std::string& complemento, int especie = 0) {
        InstrucaoPendente p;
        p.titulo = titulo;
        p.codigo = codigo;
        p.data = hoje;
        p.complemento = complemento;
        p.observacao = "obs " + std::to_string(codigo);
        p.especieCobranca = especie;
        return p;
    }

    // The column text is pasted into the statement, so callers may pass a whole expression such as
    // a TO_CHAR or NVL call and compare the result as text.
    std::string DoTitulo(const std::string& coluna, int titulo) {
        return t.Scalar("SELECT " + coluna + " FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                        std::to_string(titulo))
            .Text();
    }

    // An amount of the title in cents (ten-thousandths for the daily interest).
    long long Centavos(const std::string& coluna, int titulo, int casas = 2) {
        // Any number of places other than 2 selects ten-thousandths: 0.165 becomes 1650, while
        // 500.00 in cents becomes 50000.
        const std::string fator = casas == 2 ? "100" : "10000";
        const db::Value v = t.Scalar("SELECT ROUND(" + coluna + " * " + fator +
                                     ") FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                                     std::to_string(titulo));
        // The rounded number may arrive as an integer or as a float. Both end as a whole number,
        // so the tests compare exactly and need no tolerance.
        return v.IsInteger() ? v.Integer() : static_cast<long long>(std::llround(v.Float()));
    }

    // Counts the instructions of all titles, including rows a test inserted directly.
    long long Instrucoes() { return t.Scalar("SELECT COUNT(*) FROM KORVA_FIN.INSTRUCAO_TITULO").Integer(); }
};

// LeTipoInstrucao returns a refusal, or nothing when the type is accepted, and fills the type
// passed to it. The assertions on the result come first because the lines after them dereference
// the refusal or read the filled type.
TEST_F(InstrucaoTituloTest, TipoDesconhecidoOuDeOutroUsuarioERecusado) {
    instrucoes::TipoInstrucao tipo;
    auto r = instrucoes::LeTipoInstrucao(99, usuario, tipo);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->tipo, instrucoes::RecusaTitulo::Tipo::Erro);
    EXPECT_EQ(r->mensagem, "Instrução cobrança inválida !");
    r = instrucoes::LeTipoInstrucao(5, usuario, tipo);
    ASSERT_TRUE(r);
    // An unknown code is an error, while a missing permission is reported as information, so the
    // two refusals stay distinguishable.
    EXPECT_EQ(r->tipo, instrucoes::RecusaTitulo::Tipo::Informacao);
    EXPECT_EQ(r->mensagem, "Operação não permitida! Usuário: \"" + usuario +
                               "\", não tem permissão na instrução de cobrança: \"BAIXAR\".  Por favor, verifique");
    // Listed, the user may give it.
    t.Insert("KORVA_FIN.INSTRUCAO_COBRANCA_USUARIO", {{"CODIGO_INSTRUCAO_COBRANCA", 5}, {"USERNAME", usuario}});
    // The row for OUTRO is still there; a listing may hold several users, and being one of them is
    // enough.
    EXPECT_FALSE(instrucoes::LeTipoInstrucao(5, usuario, tipo));
    ASSERT_FALSE(instrucoes::LeTipoInstrucao(3, usuario, tipo));
    EXPECT_TRUE(tipo.AlteraEspecie());
    // Type 3 asks for a complement, so it is not fixed. Type 4 has none, so its complement counts
    // as fixed.
    EXPECT_FALSE(tipo.ComplementoFixo());
    ASSERT_FALSE(instrucoes::LeTipoInstrucao(4, usuario, tipo));
    EXPECT_EQ(tipo.descricao, "PROTESTAR");
    EXPECT_TRUE(tipo.ComplementoFixo());
}

TEST_F(InstrucaoTituloTest, ConfirmarGravaCadaPendenteComSeuEfeito) {
    const auto chaves = instrucoes::ConfirmaInstrucoes(
        t.Database(), {Pendente(100, 2, "70,00"), Pendente(101, 4, "."), Pendente(101, 1, "05/04/2024")}, {}, nullptr);
    // The keys come back in the order of the batch. The deletions below rely on this: the first
    // key is the rebate, the third the new due date.
    ASSERT_EQ(chaves.size(), 3u);
    // The instruction's user column holds the numeric database user id, not the user name.
    const std::string uid = t.Scalar("SELECT TO_CHAR(UID) FROM DUAL").Text();
    // Joins all rows in key order into one text, so one comparison checks content, order and the
    // absence of extra rows. The NVL makes a null account visible, since Oracle would otherwise
    // join it as nothing.
    EXPECT_EQ(t.Scalar("SELECT LISTAGG(SEQUENCIAL_TITULO_RECEBER || ':' || CODIGO_INSTRUCAO_COBRANCA || ':' || "
                       "COMPLEMENTO || ':' || OBSERVACAO || ':' || TO_CHAR(DATA, 'DD/MM/YYYY') || ':' || USUARIO || ':' "
                       "|| NVL(TO_CHAR(SEQ_CONTA_CORRENTE), 'nulo'), ' ') WITHIN GROUP (ORDER BY "
                       "SEQUENCIAL_INSTRUCAO_RECEBER) FROM KORVA_FIN.INSTRUCAO_TITULO")
                  .Text(),
              "100:2:70,00:obs 2:13/03/2024:" + uid + ":nulo 101:4:.:obs 4:13/03/2024:" + uid +
                  ":nulo 101:1:05/04/2024:obs 1:13/03/2024:" + uid + ":nulo");
    // The rebate lowers title 100 by 70.00; the new due date moves 101; the protest changes nothing.
    EXPECT_EQ(Centavos("VALOR", 100), 93000);
    // Title 101 got a protest and a new due date, and neither may touch its amount.
    EXPECT_EQ(Centavos("VALOR", 101), 50000);
    EXPECT_EQ(DoTitulo("TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY')", 101), "05/04/2024");
    EXPECT_EQ(DoTitulo("TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY')", 100), "15/03/2024");

    // Deleting gives each title back what its instruction changed.
    instrucoes::ExcluiInstrucao(t.Database(), chaves[0]);
    instrucoes::ExcluiInstrucao(t.Database(), chaves[2]);
    EXPECT_EQ(Centavos("VALOR", 100), 100000);
    EXPECT_EQ(DoTitulo("TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY')", 101), "20/03/2024");
    // The protest on title 101 was not deleted and is the one row left.
    EXPECT_EQ(Instrucoes(), 1);
}

TEST_F(InstrucaoTituloTest, AbatimentoComCentavosEMaiorQueOTitulo) {
    instrucoes::ConfirmaInstrucoes(t.Database(), {Pendente(100, 2, "0,01"), Pendente(101, 2, "499,99")},
                                   {}, nullptr);
    // 1000.00 less 0.01 leaves 99999 cents, and 500.00 less 499.99 leaves a single cent. A rebate
    // may thus take a title down to its last cent without rounding loss.
    EXPECT_EQ(Centavos("VALOR", 100), 99999);
    EXPECT_EQ(Centavos("VALOR", 101), 1);
    // Above what is left of the title: refused, nothing of the batch written.
    EXPECT_ANY_THROW(instrucoes::ConfirmaInstrucoes(t.Database(), {Pendente(100, 4, "."), Pendente(101, 2, "0,02")}, {},
                                                    nullptr));
    // The two rows are those of the first batch. The protest on title 100 was acceptable by
    // itself, yet it went with the refused rebate of 0.02 against the 0.01 left.
    EXPECT_EQ(Instrucoes(), 2);
    EXPECT_EQ(Centavos("VALOR", 101), 1);
}

TEST_F(InstrucaoTituloTest, FalhaNaSegundaGravacaoNaoDeixaNenhuma) {
    // The second pending row takes a key another instruction already holds.
    const std::int64_t proxima = t.Scalar("SELECT KORVA_FIN.SQ_INSTRUCAO_TITULO.NEXTVAL FROM DUAL").Integer();
    // Reading the sequence used up one number, so the batch's rows take the next two. If the
    // number read was 10, the first row gets 11 and the second collides with the 12 inserted here.
    t.Insert("KORVA_FIN.INSTRUCAO_TITULO", {{"SEQUENCIAL_INSTRUCAO_RECEBER", proxima + 2},
                                            {"SEQUENCIAL_TITULO_RECEBER", 999},
                                            {"CODIGO_INSTRUCAO_COBRANCA", 4}});
    EXPECT_ANY_THROW(instrucoes::ConfirmaInstrucoes(t.Database(), {Pendente(100, 2, "70,00"), Pendente(101, 4, ".")},
                                                    {}, nullptr));
    // The one row is the blocking instruction inserted above.
    EXPECT_EQ(Instrucoes(), 1);
    EXPECT_EQ(Centavos("VALOR", 100), 100000);  // the first row's rebate went with it
}

TEST_F(InstrucaoTituloTest, TrocaDeEspecieCobraMultaEMoraDaEspecie) {
    // Each case pairs the interest and fine methods with the charges they must give on the same
    // title and species. The two methods are independent settings: under the same name, interest
    // is taken as an amount and the fine as a percentage.
    struct Caso {
        // The fine's method is written in lower case in the first case and still has to be
        // recognised.
        const char *mora, *multa;
        long long multaCentavos, moraDecimosMilesimos;  // of title 101 (500.00)
    } casos[] = {
        {"METODO_C", "metodo_c", 1000, 330},  // interest 0.033 as stated; fine 2% of 500.00 = 10.00
        {"", "", 200, 1650},                  // interest 0.033% of 500.00 = 0.165; fine 2.00 as stated
    };
    // Another species, keyed ahead, with charges of its own.
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 1}, {"DESCRICAO", "OUTRA"}, {"TIPO", "CO"},
                                            {"CODIGO_BANCO", 341}, {"PERCENTUAL_MORA_DIARIA", 0.5}, {"MULTA", 9.0}});
    for (const Caso& c : casos) {
        // Clears the charges of the previous case, so that its figures cannot stand in for ones
        // the current case failed to write.
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET MULTA = NULL, MORA_DIARIA = NULL");
        // The species travels in the pending row's own field, the last argument. The rates must
        // come from that species: reading species 1 would give a fine based on 9.0 and interest
        // based on 0.5.
        instrucoes::ConfirmaInstrucoes(t.Database(), {Pendente(101, 3, "2", 2)}, {c.mora, c.multa}, nullptr);
        EXPECT_EQ(Centavos("MULTA", 101), c.multaCentavos) << c.mora;
        EXPECT_EQ(Centavos("MORA_DIARIA", 101, 4), c.moraDecimosMilesimos) << c.mora;
        // The other title keeps its charges.
        EXPECT_EQ(DoTitulo("NVL(TO_CHAR(MULTA), 'nulo')", 100), "nulo") << c.mora;
    }
    // A title already on the species' bank, or not typed by hand, keeps its charges.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET MULTA = NULL, MORA_DIARIA = NULL, CODIGO_BANCO = 237 "
           "WHERE SEQUENCIAL_TITULO_RECEBER = 101");
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET MULTA = NULL, MORA_DIARIA = NULL, ORIGEM = 'F' "
           "WHERE SEQUENCIAL_TITULO_RECEBER = 100");
    // Each title misses one condition here: 101 is typed by hand but already on bank 237, while
    // 100 is still on bank 1 but has another origin. The confirmation itself succeeds; only the
    // charges are left alone.
    instrucoes::ConfirmaInstrucoes(t.Database(), {Pendente(101, 3, "2", 2), Pendente(100, 3, "2", 2)}, {}, nullptr);
    EXPECT_EQ(DoTitulo("NVL(TO_CHAR(MULTA), 'nulo')", 101), "nulo");
    EXPECT_EQ(DoTitulo("NVL(TO_CHAR(MULTA), 'nulo')", 100), "nulo");
    // Nor does a settled title.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET ORIGEM = 'D', CODIGO_BANCO = 1, DATA_BAIXA = "
           "TO_DATE('01/03/2024', 'DD/MM/YYYY') WHERE SEQUENCIAL_TITULO_RECEBER = 100");
    // Origin and bank are back to values that would be charged, so the settlement date is the one
    // reason left for the fine to stay null.
    instrucoes::ConfirmaInstrucoes(t.Database(), {Pendente(100, 3, "2", 2)}, {}, nullptr);
    EXPECT_EQ(DoTitulo("NVL(TO_CHAR(MULTA), 'nulo')", 100), "nulo");
}

TEST_F(InstrucaoTituloTest, DevolucaoGravaNaTransacaoDoAssistente) {
    // Passing this context instead of a null pointer is what makes the confirmation join the
    // caller's transaction and link its rows to return 77.
    ContextoDevolucao d;
    d.idDevolucaoPedido = 77;
    {
        // Must be opened before the confirmation and is never committed. Leaving the inner block
        // destroys it, which rolls back everything written since.
        db::Transaction assistente(t.Database());
        const auto chaves =
            instrucoes::ConfirmaInstrucoes(t.Database(), {Pendente(100, 2, "70"), Pendente(101, 2, "30")}, {}, &d);
        ASSERT_EQ(chaves.size(), 2u);
        // One link row per instruction ties the batch to the return. It is visible here because
        // the query runs inside the still open transaction.
        EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO WHERE ID_DEVOLUCAO_PEDIDO = 77")
                      .Integer(),
                  2);
        // The batch also leaves its title numbers in CLAUSULA_IN under key 5, one row per title.
        EXPECT_EQ(t.Scalar("SELECT LISTAGG(NUMERO, ',') WITHIN GROUP (ORDER BY NUMERO) FROM KORVA.CLAUSULA_IN "
                           "WHERE CHAVE = 5")
                      .Text(),
                  "100,101");
        EXPECT_EQ(Centavos("VALOR", 100), 93000);
        // The wizard gives up: nothing of the window's stays.
    }
    // These checks have to stand outside the block: inside it the same queries would still see the
    // uncommitted rows.
    EXPECT_EQ(Instrucoes(), 0);
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO").Integer(), 0);
    EXPECT_EQ(Centavos("VALOR", 100), 100000);
}

TEST_F(InstrucaoTituloTest, FechamentoDaDevolucaoConfereOTotal) {
    // Another order's title with a rebate of its own.
    Titulo(102, "NF102-1", 200.0, "20/03/2024");
    // Linked to order 901, so neither the total nor the deletion for order 900 may reach this
    // title.
    t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 102}, {"SEQUENCIAL_PEDIDO", 901}});
    instrucoes::ConfirmaInstrucoes(t.Database(), {Pendente(102, 2, "20,00")}, {}, nullptr);
    ContextoDevolucao d;
    d.tipoDevolucao = 0;
    // These values together make the closing question applicable: an ungrouped full return of type
    // 0 whose composition is not "O". Further down, one of them is changed at a time.
    d.integral = true;
    d.pedido = 900;
    d.codigoInstrucaoIntegral = 2;
    d.totalDesconto = 80;
    instrucoes::ConfirmaInstrucoes(t.Database(), {Pendente(100, 2, "50,00"), Pendente(101, 2, "30,00")}, {}, nullptr);
    // An instruction of another type on the order's titles is not the return's.
    instrucoes::ConfirmaInstrucoes(t.Database(), {Pendente(100, 3, "2", 2)}, {}, nullptr);
    // No question means that the rebates of type 2 on the order's titles match the return's total.
    EXPECT_FALSE(instrucoes::PerguntaFechamentoDevolucao(d));  // 50 + 30 = 80, the other order's 20 apart
    d.totalDesconto = 1234.5;
    // Falling back to an empty text makes a missing question fail the comparison instead of
    // dereferencing an empty result.
    EXPECT_EQ(instrucoes::PerguntaFechamentoDevolucao(d).value_or(""),
              "Valor da Instrução (R$ 80,00) não confere com o Valor Total da Devolução (R$ 1.234,50). Deseja Continuar!");
    // Not asked for a grouped order, a partial return or composition "O".
    for (auto muda : {+[](ContextoDevolucao& c) { c.pedidoAgrupado = true; },
                      +[](ContextoDevolucao& c) { c.integral = false; },
                      +[](ContextoDevolucao& c) { c.composicao = "O"; },
                      +[](ContextoDevolucao& c) { c.tipoDevolucao = 3; }}) {
        // Each variant starts from a copy whose totals still disagree (80.00 against 1,234.50), so
        // the silence can only come from the single field changed. The plus sign before each
        // lambda turns it into a plain function pointer, giving the list one common type.
        ContextoDevolucao outro = d;
        muda(outro);
        EXPECT_FALSE(instrucoes::PerguntaFechamentoDevolucao(outro));
    }
    // "No": the order's instructions go, and the titles get their values back.
    instrucoes::ExcluiInstrucoesDoPedido(t.Database(), 900);
    EXPECT_EQ(Centavos("VALOR", 100), 100000);
    EXPECT_EQ(Centavos("VALOR", 101), 50000);
    // The other order's instruction and its rebate stay.
    EXPECT_EQ(Instrucoes(), 1);
    // 200.00 less its own rebate of 20.00 is still 180.00.
    EXPECT_EQ(Centavos("VALOR", 102), 18000);
}

// Works on plain values without the database fixture: the title's amount, its rebate so far and
// the open amount are passed in.
TEST(InstrucaoDevolucao, ComplementoPorCaso) {
    struct Caso {
        const char* nome;
        ContextoDevolucao d;
        double valor, abatimento, aberto;
        const char* esperado;
    };
    // Fills all totals with different figures before applying the case's change, so a result shows
    // which total was used.
    auto ctx = [](auto muda) {
        ContextoDevolucao c;
        c.totalDesconto = 80;
        c.totalDesconto2 = 1000.5;
        c.totalValorIcmsSt = 234.06;
        c.totalGeral = 55.5;
        muda(c);
        return c;
    };
    // Composition "O" rounds its own amount to cents. A grouped order takes the discount of 80,
    // capped at value less rebate: 110 - 30 = 80 still fits, 100 - 30 gives 70. Full returns and
    // type 3 take 1000.50 + 234.06 = 1234.56, capped at the open amount, so 1000.25 open gives
    // 1000,25. Any other return takes the general total. The expected texts also pin the format:
    // the uncapped sum has a thousands separator, the capped one does not.
    const Caso casos[] = {
        {"composicao O, meio centavo acima", ctx([](auto& c) { c.composicao = "O"; c.descontoSobrepreco = 10.125; }), 0, 0, 0, "10,13"},
        {"composicao O, abaixo", ctx([](auto& c) { c.composicao = "O"; c.descontoSobrepreco = 10.124; }), 0, 0, 0, "10,12"},
        {"agrupado, cabe", ctx([](auto& c) { c.pedidoAgrupado = true; }), 200, 30, 0, "80"},
        {"agrupado, no limite", ctx([](auto& c) { c.pedidoAgrupado = true; }), 110, 30, 0, "80"},
        {"agrupado, nao cabe", ctx([](auto& c) { c.pedidoAgrupado = true; }), 100, 30, 0, "70"},
        {"integral, aberto cobre", ctx([](auto& c) { c.integral = true; }), 0, 0, 2000, "1.234,56"},
        {"bonificacao, aberto menor", ctx([](auto& c) { c.tipoDevolucao = 3; }), 0, 0, 1000.25, "1000,25"},
        {"parcial", ctx([](auto&) {}), 0, 0, 0, "55,5"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(instrucoes::ComplementoDevolucao(c.d, c.valor, c.abatimento, c.aberto), c.esperado) << c.nome;
}

TEST(InstrucaoDevolucao, InstrucaoPorTipoDeDevolucao) {
    // The eight codes are filled by position and all differ, so the result identifies the field
    // that was read. Reordering the structure's fields would silently change what these cases
    // test.
    instrucoes::InstrucoesDevolucao p{11, 12, 21, 22, 31, 32, 41, 42};
    struct Caso {
        int tipo;
        bool integral, quebra, eletronica;
        std::int64_t esperado;
    } casos[] = {
        {0, false, false, true, 11}, {0, false, false, false, 21}, {1, true, false, true, 12},
        {1, true, false, false, 22}, {6, false, false, true, 31},  {6, true, false, false, 32},
        {0, true, true, true, 31},   {8, false, false, true, 41},  {8, false, false, false, 42},
        {3, false, false, true, 0},  {2, true, false, true, 0},
    };
    // Types 0 and 1 choose the group by the electronic flag and the code within it by full or
    // partial return: full and electronic gives 12. Types 6 and 8 look at the electronic flag
    // alone. Types 2 and 3 have no instruction and give 0.
    for (const Caso& c : casos) {
        ContextoDevolucao d;
        d.tipoDevolucao = c.tipo;
        d.integral = c.integral;
        // A weight loss outranks the return type: type 0, full and electronic, gives 31 like type
        // 6 and not 12.
        d.quebraPeso = c.quebra;
        EXPECT_EQ(instrucoes::InstrucaoDaDevolucao(d, p, c.eletronica), c.esperado) << c.tipo << c.integral << c.quebra;
    }
}

}  // namespace
