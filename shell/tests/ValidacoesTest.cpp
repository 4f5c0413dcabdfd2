/*
 * Checks the validation and tax helpers for weighings, access keys, categories, permissions,
 * deferral and the ICMS of purchase items. The tests seed configuration and data rows in the
 * fixture's database and then call the free functions, which read those rows themselves. Where a
 * helper shows a message, the robot has to be told what to expect before the call. Rules that
 * depend on age run under a fixed clock, and the tax tests go through one Run method that fills in
 * the arguments they do not vary.
 */
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Routines.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Form.h"
#include "shell/GlobalValidacoes.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

class Validacoes : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    // Stands in for the user at message boxes; an expected message is registered before the call
    // that shows it.
    uitest::Robot robot;
};

TEST_F(Validacoes, Weighings) {
    // Today is fixed at 10 June 2024, 09:00; the ages of all the weighings below are counted from
    // it.
    core::ScopedClock clock(core::EncodeDateTime(2024, 6, 10, 9, 0, 0));
    t.InsertRows("KORVA_PEC.CATEGORIA_PESAGEM", {{{"ID_CATEGORIA_PESAGEM", 1}, {"CONFERE_FATURAMENTO", 1}},
                                                 {{"ID_CATEGORIA_PESAGEM", 2}, {"CONFERE_FATURAMENTO", 0}}});
    t.Insert("KORVA_VEN.PARAMETROS",
             {{"CODIGO_EMPRESA", 1}, {"PERMITE_PESAGEM_MULT_ROMANEIO", 0}, {"DESABILITAR_PESAGEM_BALANCAO", 0}});
    auto pesagem = [&](int id, const char* data, int cancelado, double tara, int categoria) {
        t.Insert("KORVA_PEC.PESAGEM", {{"ID_PESAGEM", id},
                                       {"CODIGO_EMPRESA", 1},
                                       {"DATA_CRIACAO", data},
                                       {"CANCELADO", cancelado},
                                       {"TARA", tara},
                                       {"ID_CATEGORIA_PESAGEM", categoria}});
    };
    pesagem(10, "10/06/2024", 0, 500, 1);  // fine
    pesagem(11, "06/06/2024", 0, 500, 1);  // four days old
    pesagem(12, "07/06/2024", 1, 0, 1);    // three days old, cancelled, no tare
    pesagem(13, "09/06/2024", 0, 500, 2);  // category not checked at invoicing
    pesagem(14, "09/06/2024", 0, 500, 1);  // on load list 2 as well
    pesagem(15, "09/06/2024", 0, 500, 1);  // shared with the child of list 5
    // Weighings 16 and 17 need an hour and minute, so they are written with TO_DATE instead of
    // through the lambda, which is given only days.
    t.Exec(
        "INSERT INTO KORVA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, DATA_CRIACAO, CANCELADO, TARA,"
        " ID_CATEGORIA_PESAGEM) VALUES (16, 1, TO_DATE('10/06/2024 08:30', 'DD/MM/YYYY HH24:MI'), 0, 500, 1)");
    t.Exec(
        "INSERT INTO KORVA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, DATA_CRIACAO, CANCELADO, TARA,"
        " ID_CATEGORIA_PESAGEM) VALUES (17, 1, TO_DATE('07/06/2024 23:59', 'DD/MM/YYYY HH24:MI'), 0, 500, 1)");
    // List 6 names list 5 as its master, and both carry weighing 15; list 2 alone carries 14.
    t.InsertRows("KORVA_VEN.ROMANEIO",
                 {{{"SEQUENCIAL_ROMANEIO", 2}, {"ID_PESAGEM", 14}},
                  {{"SEQUENCIAL_ROMANEIO", 5}, {"ID_PESAGEM", 15}},
                  {{"SEQUENCIAL_ROMANEIO", 6}, {"ID_PESAGEM", 15}, {"SEQUENCIAL_ROMANEIO_MESTRE", 5}}});
    struct Case {
        std::int64_t romaneio, pesagem;
        std::string expected;
    };
    // Faults add up, so weighing 12 yields two messages in a fixed order. Age counts calendar
    // days: 12 dates from 07/06 at 00:00, more than 72 hours back, and gets no age message, while
    // 11 from 06/06 does. A weighing may be shared between a master list and its child, but list 7
    // is outside that pair and is told of list 5.
    const Case cases[] = {
        {1, 10, ""},
        {1, 16, ""},  // made this morning
        {1, 17, ""},  // late on the third day back
        {1, 99, "A Pesagem informada não está cadastrada!\r\n"},
        {1, 11,
         "A Pesagem informada foi criada a mais de 3 dias e não pode ser utilizada! Efetue uma nova pesagem!\r\n"},
        {1, 12, "Esta Pesagem está cancelada!\r\nEsta Pesagem não possui a tara informada!\r\n"},
        {1, 13,
         "A categoria desta Pesagem não está configurada para estar disponível no Fechamento de Expedição! Verifique!"},
        {1, 14, "A Pesagem informada já está relacionada ao Romaneio: 2. Verifique!\r\n"},
        {2, 14, ""},
        {5, 15, ""},  // a child of 5 carries it
        {6, 15, ""},  // 6 is the child of a list that carries it
        {7, 15, "A Pesagem informada já está relacionada ao Romaneio: 5. Verifique!\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.romaneio) + "/" + std::to_string(c.pesagem));
        // The text comes back both as the return value and through out, and the two must agree.
        std::string out;
        EXPECT_EQ(ValidaPesagem(out, c.romaneio, c.pesagem), c.expected);
        EXPECT_EQ(out, c.expected);
    }
    // With both parameters set to 1, the two weighings refused above, one for its list and one for
    // its category, now pass.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET PERMITE_PESAGEM_MULT_ROMANEIO = 1, DESABILITAR_PESAGEM_BALANCAO = 1");
    std::string out;
    EXPECT_EQ(ValidaPesagem(out, 7, 15), "");
    EXPECT_EQ(ValidaPesagem(out, 1, 13), "");
}

TEST(ValidacoesChave, AccessKey) {
    // The 44 digits hold state 35, year and month 2401, the issuer's 14 digits, model 55, series
    // 001, number 000012345, then one digit, an eight-digit code and the check digit 8.
    const std::string key = "35240111222333000181550010000123451000123458";
    const core::TDateTime jan24 = core::EncodeDate(2024, 1, 15);
    const std::string head = "Divergencia entre Chave de Acesso e Informação Digitada na Nota: \r\n";
    const std::string tail = "Por Favor Corrija a Informação e Tente Novamente!";
    struct Case {
        std::string key;
        int uf;
        std::string doc, doc2;
        int numero, serie, modelo;
        core::TDateTime data;
        std::string expected;
    };
    // Checks run in stages: length, then check digit, and each of these ends the validation with
    // its own message. Fields are compared only when an issuer document is given, and every
    // difference is listed between head and tail. The document is reported only when both
    // documents are given and neither matches; in the last case, with series 890, even that gives
    // no message.
    const Case cases[] = {
        {key, 35, "11222333000181", "", 12345, 1, 55, jan24, ""},
        {key.substr(1), 35, "", "", 0, 0, 0, jan24, "Chave de Acesso deve possuir 44 dígitos\r\n"},
        // A wrong check digit is all that is said, even when other fields differ.
        {key.substr(0, 43) + "9", 41, "1", "2", 1, 2, 57, jan24, "Chave de Acesso Inválida!\r\n"},
        {key, 41, "", "", 1, 2, 57, jan24, ""},  // no issuer: no comparison
        {key, 41, "11222333000181", "", 12346, 2, 57, core::EncodeDate(2023, 2, 1),
         head +
             "   Estado inválido\r\n   Mês Inválido\r\n   Ano Inválido\r\n   Modelo inválido\r\n   Série inválida\r\n  "
             " Número inválido\r\n" +
             tail},
        {key, 35, "99999999000199", "88888888000188", 12345, 1, 55, jan24, head + "   CNPJ/CPF inválido\r\n" + tail},
        {key, 35, "99999999000199", "", 12345, 1, 55, jan24, ""},                // no second document
        {key, 35, "99999999000199", "11222333000181", 12345, 1, 55, jan24, ""},  // the second one matches
        {"35240111222333000181558900000123451000123457", 35, "99999999000199", "88888888000188", 12345, 890, 55, jan24,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Starting with leftover text proves that out is overwritten, even when the result is
        // empty.
        std::string out = "lixo";
        EXPECT_EQ(ValidaChaveAcesso(c.key, c.uf, c.doc, out, c.doc2, c.numero, c.serie, c.modelo, c.data), c.expected);
        EXPECT_EQ(out, c.expected);
    }
    std::string out;
    // A letter among the state digits is not turned into a message; the conversion error reaches
    // the caller.
    EXPECT_THROW(ValidaChaveAcesso("3X240111222333000181550010000123451000123458", 35, "1", out, "", 1, 1, 55, jan24),
                 core::EConvertError);
}

TEST_F(Validacoes, CategoriesEntitiesAndCnpj) {
    t.InsertRows("KORVA_VEN.CATEGORIA_PEDIDO", {{{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"ATIVA", 1}},
                                                {{"SEQUENCIAL_CATEGORIA_PEDIDO", 2}, {"ATIVA", 0}}});
    // Tracing begins after the inserts, so the empty trace below proves that code 0 is accepted
    // without any statement.
    t.Database().SetTracing(true);
    EXPECT_TRUE(CategoriaPedidoAtiva(0));
    EXPECT_TRUE(t.Database().Trace().empty());
    EXPECT_TRUE(CategoriaPedidoAtiva(1));
    // A category without a row and an inactive one both give false but differ in message and kind,
    // so each call has its own expectation.
    robot.ExpectMessage(ui::mtWarning, "Categoria não cadastrada!");
    EXPECT_FALSE(CategoriaPedidoAtiva(3));
    robot.ExpectMessage(ui::mtError, "Atenção! Esta categoria está desativada!");
    EXPECT_FALSE(CategoriaPedidoAtiva(2));
    EXPECT_EQ(robot.Messages().back().caption, "Atenção");

    t.InsertRows("KORVA_VEN.ENTIDADE", {{{"ID_ENTIDADE", 1}, {"ATIVA", 1}}, {{"ID_ENTIDADE", 2}, {"ATIVA", 0}}});
    EXPECT_EQ(EntidadeAtiva(1), 1);
    EXPECT_EQ(EntidadeAtiva(2), 0);
    // An entity that does not exist gives 0, the same answer as an inactive one.
    EXPECT_EQ(EntidadeAtiva(3), 0);

    struct Case {
        const char* cnpj;
        bool valid;
    };
    // Masked and bare digits are both accepted. All zeros would satisfy the check-digit
    // arithmetic, yet they must be refused. The last case has eleven digits, a CPF, and passes
    // too.
    const Case cases[] = {{"11.222.333/0001-81", true},
                          {"11222333000181", true},
                          {"11.222.333/0001-82", false},
                          {"99.999.999/9999-99", false},
                          {"00.000.000/0000-00", false},
                          {"abc", false},
                          {"", false},
                          {"529.982.247-25", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cnpj);
        EXPECT_EQ(CNPJValido(c.cnpj), c.valid);
    }
}

TEST_F(Validacoes, CteOnlyForPermittedUsers) {
    // The permission is looked up for the session user, so this name must equal the USERNAME
    // inserted below.
    t.Database().Session().SetUser("CARLOS");
    const std::string aviso =
        "O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de Funcionário aba \"Permissões\" sub-aba "
        "\"CTe\". "
        "Por Favor Verifique!";
    // The helper warns first and then throws EAbort. An expectation serves one message, so it is
    // registered again before the second refusal.
    robot.ExpectMessage(ui::mtWarning, aviso);
    EXPECT_THROW(VerificaPermissaoCTe(), core::EAbort);  // no employee row
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1}, {"USERNAME", "CARLOS"}});
    EXPECT_NO_THROW(VerificaPermissaoCTe());  // null counts as allowed
    t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET CTE_PERMITIR_FATURAR = 0");
    robot.ExpectMessage(ui::mtWarning, aviso);
    EXPECT_THROW(VerificaPermissaoCTe(), core::EAbort);
}

TEST_F(Validacoes, DatabaseFunctions) {
    core::ScopedClock clock(core::EncodeDateTime(2024, 6, 10, 9, 0, 0));
    // A due date equal to today gives 1; the day before gives 0.
    EXPECT_EQ(VerificaLiberacaoVencimento("123-1", "ANA", 1, 50, core::EncodeDate(2024, 6, 10)), 1);
    EXPECT_EQ(VerificaLiberacaoVencimento("123-1", "ANA", 1, 50, core::EncodeDate(2024, 6, 9)), 0);

    EXPECT_EQ(FormataNumeroTituloReceber("1500", "-", "00", 1, 2), "");  // the configuration row is the source
    t.Insert("KORVA.CONFIG_KORVA", {{"MOEDA_NACIONAL", 1}});
    // The fourth argument sets the shape of the suffix: "00" writes number 2 as two digits, 02,
    // while "A" writes number 3 as the third letter, C.
    EXPECT_EQ(FormataNumeroTituloReceber("1500", "-", "00", 1, 2), "1500-02");
    EXPECT_EQ(FormataNumeroTituloReceber("1500", "/", "A", 1, 3), "1500/C");

    t.InsertRows("KORVA_MAT.NATUREZA_OPERACAO", {{{"CODIGO_NATUREZA_OPERACAO", 1102},
                                                  {"TIPO_NATUREZA", "DE"},
                                                  {"OPERACAO_ST_DIEF", "21"},
                                                  {"OPERACAO_ST_DIEF_SEM", "20"}},
                                                 {{"CODIGO_NATUREZA_OPERACAO", 5102},
                                                  {"TIPO_NATUREZA", "SA"},
                                                  {"OPERACAO_ST_DIEF", "31"},
                                                  {"OPERACAO_ST_DIEF_SEM", "30"}}});
    // The last argument selects the column: 0 reads OPERACAO_ST_DIEF_SEM and gives 20, 12.5 reads
    // OPERACAO_ST_DIEF and gives 21. Operation 5102 is of type SA, which is not in the list, so
    // the result is null.
    EXPECT_EQ(OperacaoSTDief("'DE','FE'", 1102, 0).AsString(), "20");
    EXPECT_EQ(OperacaoSTDief("'DE','FE'", 1102, 12.5).AsString(), "21");
    EXPECT_TRUE(OperacaoSTDief("'DE','FE'", 5102, 1).IsNull());
}

TEST_F(Validacoes, DeferralField) {
    t.InsertRows("KORVA_FIS.SITUACAO_TRIBUTARIA", {{{"CODIGO_SITUACAO_TRIBUTARIA", "051"}, {"DIFERIMENTO", 1}},
                                                   {{"CODIGO_SITUACAO_TRIBUTARIA", "000"}, {"DIFERIMENTO", 0}}});
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 1}, {"ATIVA", 7}});
    db::Query q(&t.Database());
    q.SQL().Add("SELECT ID_ENTIDADE, ATIVA FROM KORVA_VEN.ENTIDADE");
    q.Open();
    // The query has to be in edit state, because the helper writes to the field bound to the
    // control.
    q.Edit();
    db::DataSource ds;
    ds.SetDataSet(&q);
    ui::Form form(nullptr);
    auto* edit = new ui::DBEdit(&form);
    edit->SetParent(&form);
    edit->SetDataSource(&ds);
    edit->SetDataField("ATIVA");

    // With -1 the flag is read from the table by code. 051 has deferral 1, so the edit is enabled
    // and white, and the field keeps its 7.
    HabilitaCampoDiferimento("051", edit, -1);
    EXPECT_TRUE(edit->Enabled());
    EXPECT_EQ(edit->Color(), ui::clWhite);
    EXPECT_EQ(q.FieldByName("ATIVA")->AsInteger(), 7);
    // Code 000 has no deferral: the control is greyed out and the field behind it is set to 0, so
    // the old value is lost.
    HabilitaCampoDiferimento("000", edit, -1);
    EXPECT_FALSE(edit->Enabled());
    EXPECT_EQ(edit->Color(), ui::clMenu);
    EXPECT_EQ(q.FieldByName("ATIVA")->AsInteger(), 0);
    HabilitaCampoDiferimento("", edit, 1);  // an empty code keeps the flag as given
    EXPECT_TRUE(edit->Enabled());
    // An unknown code cannot supply the flag and throws, unlike the empty code above, which came
    // with a flag of 1.
    EXPECT_THROW(HabilitaCampoDiferimento("999", edit, -1), core::EConvertError);
}

class Icms : public Validacoes {
protected:
    // The first three members go in and may come back changed; the other three are results only.
    struct Result {
        double aliquota, reducao, base, desconto, despesa, icms;
    };
    Result Run(double aliquota, double reducao, double base, double descNota, double valorItem, double totalNota,
               double despNota, int geral, int tipo, int recalcula = 0, int descontoNaoReduz = 0, double deducao = 0) {
        // The results start at -1, so one that the calculation never wrote cannot be mistaken for
        // a real 0.
        Result r{aliquota, reducao, base, -1, -1, -1};
        // The first three arguments and the three results are passed from r itself, so changes
        // made by the calculation land in the returned copy.
        CalculaICMSItemEntrada(r.aliquota, r.reducao, r.base, descNota, valorItem, totalNota, despNota, 0, 0, geral, 0,
                               r.desconto, r.despesa, r.icms, recalcula, 1, 1, 1, descontoNaoReduz, tipo, deducao);
        return r;
    }
};

TEST_F(Icms, AnInstallationWithoutItsCountryIsDomestic) {
    t.Insert("KORVA.CONFIG_KORVA", {{"MOEDA_NACIONAL", 1}});
    // The same figures as in the Paths test, where the country is configured: 50 less a discount
    // share of 2.50 is 47.50, and 12% of that is 5.70.
    Result g = Run(12, 0, 0, 10, 50, 200, 0, 1, 2);
    EXPECT_DOUBLE_EQ(g.base, 47.5);
    EXPECT_DOUBLE_EQ(g.icms, 5.7);
}

TEST_F(Icms, Paths) {
    t.Insert("KORVA.CONFIG_KORVA", {{"CODIGO_PAIS_EMPRESA", 1058}, {"MOEDA_NACIONAL", 1}});
    // Discount 10 over 200 for an item of 50: a share of 2.50.
    Result g = Run(12, 0, 0, 10, 50, 200, 0, 1, 2);
    EXPECT_DOUBLE_EQ(g.desconto, 2.5);
    EXPECT_DOUBLE_EQ(g.despesa, 0);
    EXPECT_DOUBLE_EQ(g.base, 47.5);
    EXPECT_DOUBLE_EQ(g.icms, 5.7);
    // The discount flag keeps the base whole; a reduction of 10% and a value deduction of 50%.
    Result d = Run(12, 10, 0, 10, 50, 200, 20, 1, 2, 0, 1, 50);
    // The expense is shared like the discount: 20 * 50 / 200 = 5. It joins the base, 50 + 5 = 55,
    // before the 10% reduction is taken off.
    EXPECT_DOUBLE_EQ(d.despesa, 5);
    EXPECT_DOUBLE_EQ(d.base, 49.5);  // 55 - 5.5
    // 12% of 49.5 is 5.94, and the deduction of 50% halves it.
    EXPECT_DOUBLE_EQ(d.icms, 5.94 * 0.5);
    // A base already there is kept unless asked to recompute.
    EXPECT_DOUBLE_EQ(Run(12, 0, 30, 0, 50, 200, 0, 1, 2).base, 30);
    // The same call with the recompute flag replaces the given base of 30 by the item value of 50.
    EXPECT_DOUBLE_EQ(Run(12, 0, 30, 0, 50, 200, 0, 1, 2, 1).base, 50);
    // Exempt: rate, reduction and value all 0.
    Result e = Run(12, 10, 0, 0, 50, 200, 0, 0, 0);
    // Rate 12 and reduction 10 went in and are overwritten with 0, while the base is still
    // computed from the item.
    EXPECT_DOUBLE_EQ(e.aliquota, 0);
    EXPECT_DOUBLE_EQ(e.reducao, 0);
    EXPECT_DOUBLE_EQ(e.icms, 0);
    EXPECT_DOUBLE_EQ(e.base, 50);
    // Value only: the base is not touched.
    Result v = Run(18, 0, 100, 0, 50, 200, 0, 0, 1);
    EXPECT_DOUBLE_EQ(v.base, 100);
    // 18% of the given base of 100; the item value of 50 plays no part.
    EXPECT_DOUBLE_EQ(v.icms, 18);
    // No products total: nothing to share, no division by zero.
    Result z = Run(12, 0, 0, 10, 50, 0, 5, 1, 2);
    EXPECT_DOUBLE_EQ(z.desconto, 0);
    // Neither the discount of 10 nor the expense of 5 reaches the base, which stays at the item
    // value.
    EXPECT_DOUBLE_EQ(z.base, 50);
}

TEST_F(Icms, TaxContainedInTheAmount) {
    t.Insert("KORVA.CONFIG_KORVA", {{"CODIGO_PAIS_EMPRESA", 5860}, {"MOEDA_NACIONAL", 1}});
    // The currency of the note decides the rounding: index 1 equals MOEDA_NACIONAL, so this note
    // is in the national currency.
    t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 1}, {"CODIGO_INDICE", 1}});
    // The tax is taken out of the amount, not added: at 10% it is one eleventh. The amount 1100.4
    // counts as 1100, so tax 100 and base 1000 together give 1100.
    Result n = Run(10, 0, 0, 0, 1100.4, 1100.4, 0, 1, 2);
    EXPECT_DOUBLE_EQ(n.icms, 100);  // 1100 / 11, whole units in the national currency
    EXPECT_DOUBLE_EQ(n.base, 1000);
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET CODIGO_INDICE = 2");
    // One eleventh of 110.55 is 10.05, and the rest, 100.50, is the base, both kept to the cent.
    Result f = Run(10, 0, 0, 0, 110.55, 110.55, 0, 1, 2);
    EXPECT_DOUBLE_EQ(f.icms, 10.05);  // cents in a foreign currency
    EXPECT_DOUBLE_EQ(f.base, 100.5);
    // A rate of 0 gives no tax.
    EXPECT_DOUBLE_EQ(Run(0, 0, 0, 0, 110, 110, 0, 1, 2).icms, 0);
}

TEST_F(Icms, RoundingRestGoesToTheLargestItem) {
    // The note's discount of 10 is split over three items at 3.33 each, 9.99 in all, so one cent
    // is left to place.
    t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 1}, {"DESCONTO_NOTA", 10}});
    t.InsertRows("KORVA_MAT.ITEM_ENTRADA", {{{"SEQUENCIAL_ITEM_ENTRADA", 1},
                                             {"SEQUENCIAL_NOTA_ENTRADA", 1},
                                             {"VALOR_TOTAL", 100},
                                             {"DESCONTO_NOTA", 3.33}},
                                            {{"SEQUENCIAL_ITEM_ENTRADA", 2},
                                             {"SEQUENCIAL_NOTA_ENTRADA", 1},
                                             {"VALOR_TOTAL", 100},
                                             {"DESCONTO_NOTA", 3.33}},
                                            {{"SEQUENCIAL_ITEM_ENTRADA", 3},
                                             {"SEQUENCIAL_NOTA_ENTRADA", 1},
                                             {"VALOR_TOTAL", 101},
                                             {"DESCONTO_NOTA", 3.33}}});
    double desc = 3.33, desp = 0;
    // Item 1 is worth 100 and item 3 is worth 101, so its share stays as it was.
    AjustaRateioDescontoDespesa(desc, desp, 100, 10, 0, 1, 1);  // not the largest
    EXPECT_DOUBLE_EQ(desc, 3.33);
    // Item 3 has the highest value and takes the missing cent: 3.33 + 0.01 = 3.34. The expense has
    // no rest and remains 0.
    AjustaRateioDescontoDespesa(desc, desp, 101, 10, 0, 3, 1);
    EXPECT_DOUBLE_EQ(desc, 3.34);
    EXPECT_DOUBLE_EQ(desp, 0);
    double alone = 3.33;
    AjustaRateioDescontoDespesa(alone, desp, 101, 10, 0, 3, 2);  // no other items: nothing
    EXPECT_DOUBLE_EQ(alone, 3.33);
}

}  // namespace
