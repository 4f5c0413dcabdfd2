/*
 * Exercises the session, lookup, sequence, SQL-text, query and transaction helpers of the shell.
 * Tests on the Sessao fixture seed rows through its test database and then call helpers such as
 * BuscaValor, which take no connection and so reach that database and its session through shared
 * state. The text tests work on plain strings and on queries that are never opened. The last tests
 * build a data module: one adopts the connection handed over by the fixture, the other opens a
 * database file of its own.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/core/Exceptions.h"
#include "platform/db/Errors.h"
#include "platform/db/Routines.h"
#include "shell/GlobalSessao.h"
#include "shell/U_DataModule_Library.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/db/Linhas.h"

namespace {

// gtest builds a new fixture object for each test, so t is constructed before and destroyed after
// every test body.
class Sessao : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
};

TEST_F(Sessao, SessionAndCompany) {
    t.Database().Session().SetUser("MARIA");
    EXPECT_EQ(UsuarioAtual(), "MARIA");
    EXPECT_EQ(CodigoUsuarioAtual(), t.Database().Session().Uid());
    // With no company set on the session the helper answers null, not 0, so the order of these
    // lines matters.
    EXPECT_TRUE(EmpresaAtual().IsNull());
    // The company goes in as the floating-point 3.0, yet the helper must hand it back as an
    // integer variant.
    t.Database().Session().SetCompany(db::Value(3.0));
    EXPECT_EQ(EmpresaAtual().VarType(), varInteger);
    EXPECT_EQ(EmpresaAtual().AsInteger(), 3);

    testing_db::Empresa(t, 3, "FRIG", {{"RAZAO_SOCIAL", "Frigorífico São João"}});
    // Only the plain letters are raised to upper case: the í and ã of the seeded name stay as they
    // were.
    EXPECT_EQ(RazaoSocialEmpresa(3), "FRIGORíFICO SãO JOãO");
    // Company 9 has no row, which gives an empty text and no exception.
    EXPECT_EQ(RazaoSocialEmpresa(9), "");
    EXPECT_EQ(RamoAtividadeEmpresa(3), "FRIG");
    EXPECT_EQ(RamoAtividadeEmpresa(9), "");
    // Tracing starts only after the lookups above, so the trace can hold nothing but statements
    // run by the next two calls.
    t.Database().SetTracing(true);
    EXPECT_EQ(RazaoSocialEmpresa(0), "<Todas>");
    EXPECT_EQ(RazaoSocialEmpresa(-1), "<Todas>");
    EXPECT_TRUE(t.Database().Trace().empty());  // no statement for "<Todas>"

    // The empty answer must not be remembered: the row inserted next has to be seen by the
    // following call, which also raises it to upper case.
    EXPECT_EQ(NomeClienteInstalacao(), "");
    t.Insert("KORVA.PARAMETERS", {{"NAME", "frigo sul"}});
    EXPECT_EQ(NomeClienteInstalacao(), "FRIGO SUL");
}

TEST_F(Sessao, ServerClockAndLogo) {
    // The clock stays fixed while this object lives, so the server time can be compared with one
    // exact moment.
    core::ScopedClock clock(core::EncodeDateTime(2024, 5, 10, 14, 30, 0));
    EXPECT_DOUBLE_EQ(DataHoraServidor(), core::EncodeDateTime(2024, 5, 10, 14, 30, 0));
    // No company is set yet, and the answer is a null pointer that callers have to check.
    EXPECT_EQ(LogotipoEmpresa(), nullptr);
    // The logo belongs to the company of the session, so both the company and its row must be in
    // place before the next call.
    t.Database().Session().SetCompany(db::Value(1));
    testing_db::Empresa(t, 1, "FRIG", {{"LOGOTIPO", db::Value(db::Blob{'B', 'M', 1, 2})}});
    auto logo = LogotipoEmpresa();
    // ASSERT ends the test here on a null pointer; an EXPECT would go on and dereference it.
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->Bytes, (db::Blob{'B', 'M', 1, 2}));
}

TEST_F(Sessao, Configuration) {
    EXPECT_TRUE(LeConfiguracao("ativa_log_auditoria").IsNull());  // no row yet
    // One row holds the settings as columns. A setting is asked for by its column name, here in
    // lower case, and the variant carries either a number or a text.
    t.Insert("KORVA.CONFIG_KORVA",
             {{"ATIVA_LOG_AUDITORIA", 0}, {"MASCARA_CNPJ", "99.999.999/9999-99"}, {"CODIGO_PAIS_EMPRESA", 1058}});
    EXPECT_EQ(LeConfiguracao("ativa_log_auditoria").AsInteger(), 0);
    EXPECT_EQ(LeConfiguracao("mascara_cnpj").AsString(), "99.999.999/9999-99");
    EXPECT_EQ(LeConfiguracao("codigo_pais_empresa").AsInteger(), 1058);
    // An unknown column throws, unlike a missing row, which gives null.
    EXPECT_THROW(LeConfiguracao("coluna_que_nao_existe"), core::Exception);
    // A name read from a setting never becomes SQL of its own.
    EXPECT_THROW(LeConfiguracao("1 FROM DUAL; DELETE KORVA.CONFIG_KORVA --"), core::Exception);
    EXPECT_THROW(LeConfiguracao("ativa_log_auditoria, (select 1 from dual)"), core::Exception);
}

TEST_F(Sessao, Lookups) {
    // Entity 2 has a null name and is inactive; the count and the record lookup below depend on
    // it.
    t.InsertRows("KORVA_VEN.ENTIDADE", {{{"ID_ENTIDADE", 1}, {"NOME", "Açougue Central"}, {"ATIVA", 1}},
                                        {{"ID_ENTIDADE", 2}, {"NOME", db::Value()}, {"ATIVA", 0}}});
    // A null result and an empty text both read as "" through AsString, so the null flag is what
    // tells them apart.
    struct Case {
        Variant key;
        std::string cond;
        std::string expected;
        bool null;
    };
    // The key may be a number or its text. The extra condition narrows the match: entity 1 has
    // ATIVA 1, so asking for ATIVA = 0 finds nothing and gives null.
    const Case cases[] = {
        {Variant(1), "", "Açougue Central", false},
        {Variant("1"), "", "Açougue Central", false},
        {Variant(1), "ATIVA = 0", "", true},
        {Variant(3), "", "", true},
        {Variant::Null(), "", "", true},  // binds an empty text: no row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.AsString() + " " + c.cond);
        Variant v = BuscaValor("KORVA_VEN.ENTIDADE", "NOME", "ID_ENTIDADE", c.key, c.cond);
        EXPECT_EQ(v.IsNull(), c.null);
        EXPECT_EQ(v.AsString(), c.expected);
    }
    // A key value is only ever a bound value: text that is no number fails as Oracle does.
    EXPECT_THROW(BuscaValor("KORVA_VEN.ENTIDADE", "NOME", "ID_ENTIDADE", "1' OR '1'='1"), db::EDatabaseError);
    // NOME is a text column, so this value is compared as ordinary text, equals no name and gives
    // null rather than an error.
    EXPECT_TRUE(BuscaValor("KORVA_VEN.ENTIDADE", "NOME", "NOME", "x' OR '1'='1").IsNull());
    // Expressions of the system's own code stay usable.
    EXPECT_EQ(BuscaValor("KORVA_VEN.ENTIDADE", "COUNT(1)", "ATIVA", 0).AsInteger(), 1);

    auto reg = BuscaRegistro("KORVA_VEN.ENTIDADE", "*", "ID_ENTIDADE", 2);
    // The two assertions guard what follows: reg is dereferenced and its first item is read by
    // position.
    ASSERT_NE(reg, nullptr);
    ASSERT_GE(reg->Count(), 3);  // one parameter per column; other windows add columns
    EXPECT_EQ(reg->Items(0)->Name(), "ID_ENTIDADE");
    EXPECT_EQ(reg->Items(0)->AsString(), "2");
    EXPECT_EQ(reg->ParamByName("NOME")->AsString(), "");
    EXPECT_EQ(reg->ParamByName("NOME")->ParamType(), db::ParamDir::InOut);
    // No matching row is reported as a null pointer, not as an empty parameter list.
    EXPECT_EQ(BuscaRegistro("KORVA_VEN.ENTIDADE", "*", "ID_ENTIDADE", 7), nullptr);
}

// The table and key column of a lookup are names, never a statement's text.
TEST_F(Sessao, ALookupRunsOnlyAPlainTableAndKeyName) {
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 1}, {"NOME", "Açougue Central"}, {"ATIVA", 1}});
    // Blanks around the table name and lower case are accepted; only the shape of the name is
    // restricted.
    EXPECT_EQ(BuscaValor(" korva_ven.entidade ", "NOME", "ID_ENTIDADE", 1).AsString(), "Açougue Central");
    // Each pair spoils one thing: text after the table name, an expression in place of the key
    // column, or an empty table name.
    const std::pair<std::string, std::string> ruins[] = {
        {"KORVA_VEN.ENTIDADE WHERE 1 = 1 --", "ID_ENTIDADE"},
        {"KORVA_VEN.ENTIDADE", "ID_ENTIDADE = ID_ENTIDADE OR ID_ENTIDADE"},
        {"", "ID_ENTIDADE"},
    };
    for (const auto& [tabela, chave] : ruins) {
        SCOPED_TRACE(tabela + " / " + chave);
        EXPECT_THROW(BuscaValor(tabela, "NOME", chave, 1), db::EDatabaseError);
        EXPECT_THROW(BuscaRegistro(tabela, "NOME", chave, 1), db::EDatabaseError);
    }
}

TEST_F(Sessao, Sequences) {
    // Both spellings must reach the same sequence. The second call gives 2 because blanks and
    // letter case are ignored; if they counted, the name would not continue from 1.
    EXPECT_DOUBLE_EQ(ProximaSequencia("  KORVA_VEN.SQ_ROMANEIO "), 1);
    EXPECT_DOUBLE_EQ(ProximaSequencia("korva_ven.sq_romaneio"), 2);
    struct Case {
        std::string name, message;
    };
    // The message repeats the name without its outer blanks, and a name with SQL after it is
    // reported in the same way as a missing sequence.
    const Case bad[] = {
        {" KORVA_VEN.SQ_NADA ", "Sequence KORVA_VEN.SQ_NADA não existe!"},
        {"KORVA_VEN.SQ_ROMANEIO.NEXTVAL FROM DUAL --",
         "Sequence KORVA_VEN.SQ_ROMANEIO.NEXTVAL FROM DUAL -- não existe!"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.name);
        try {
            ProximaSequencia(c.name);
            // Reached only when the call did not throw; without it a wrongly accepted name would
            // pass unnoticed.
            ADD_FAILURE();
        } catch (const core::Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

TEST_F(Sessao, PackageMessages) {
    // For ORA-20001 the code in front and the stack line after the break are dropped, leaving just
    // the raised text. The ORA-00001 message below comes back whole.
    EXPECT_EQ(MensagemErroPacote("ORA-20001: Pedido bloqueado\nORA-06512: at line 1"), "Pedido bloqueado");
    EXPECT_EQ(MensagemErroPacote("ORA-00001: unique constraint violated"), "ORA-00001: unique constraint violated");
}

TEST(SessaoTexto, SubstituiTexto) {
    struct Case {
        std::string t, s, r, expected;
    };
    // An empty search text changes nothing. Matching runs from the left without overlap: in "aaa"
    // the first two letters become "b" and the single one left stays, giving "ba".
    const Case cases[] = {
        {"a.b.c", ".", "..", "a..b..c"},  // the replacement is not scanned again
        {"abc", "", "x", "abc"},
        {"AbA", "a", "x", "AbA"},  // case-sensitive
        {"aaa", "aa", "b", "ba"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(SubstituiTexto(c.t, c.s, c.r), c.expected);
    }
}

TEST(SessaoTexto, JuntaLinhas) {
    // Outer blanks go, and no line break survives. Two breaks and the blank before FROM end as two
    // blanks, so words of neighbouring lines never run together.
    EXPECT_EQ(JuntaLinhas("  SELECT *\r\n\r\n FROM DUAL  \r\n"), "SELECT *  FROM DUAL");
    EXPECT_EQ(JuntaLinhas(""), "");
}

TEST(SessaoTexto, AtivaBlocosSQL) {
    // This query has no connection and is never opened; only its SQL text is used.
    db::Query q;
    // An active block stands between two closed comments, NAME(I) and NAME(F), so its text is live
    // SQL. Switched off, it becomes one single comment with NAME(R) at both ends, and each colon
    // inside is doubled, even the one in 'HH24:MI'.
    q.SQL().SetText(
        "SELECT * FROM X WHERE 1 = 1\n"
        "/*FILTRO(I)*/ AND A = :A AND H = TO_CHAR(D, 'HH24:MI') /*FILTRO(F)*/\n"
        "/*DATA(R) AND D = ::D DATA(R)*/\n"
        "/*FILTRO(I)*/ AND B = :B /*FILTRO(F)*/\n");
    // Read back from the query instead of reusing the literal, because Text() ends its lines with
    // \r\n where the literal has \n.
    const std::string original = q.SQL().Text();

    AtivaBlocosSQL(&q, {"FILTRO"}, false);
    EXPECT_EQ(q.SQL().Text(),
              "SELECT * FROM X WHERE 1 = 1\r\n"
              "/*FILTRO(R) AND A = ::A AND H = TO_CHAR(D, 'HH24::MI') FILTRO(R)*/\r\n"
              "/*DATA(R) AND D = ::D DATA(R)*/\r\n"
              "/*FILTRO(R) AND B = ::B FILTRO(R)*/\r\n");
    // A second pass must leave the colons alone; doubling again would turn ::A into ::::A and the
    // block could not be restored.
    AtivaBlocosSQL(&q, {"FILTRO"}, false);  // already off: unchanged
    // NENHUM names no block in the text and must simply be passed over.
    AtivaBlocosSQL(&q, {"FILTRO", "DATA", "NENHUM"}, true);
    EXPECT_EQ(q.SQL().Text(),
              "SELECT * FROM X WHERE 1 = 1\r\n"
              "/*FILTRO(I)*/ AND A = :A AND H = TO_CHAR(D, 'HH24:MI') /*FILTRO(F)*/\r\n"
              "/*DATA(I)*/ AND D = :D /*DATA(F)*/\r\n"
              "/*FILTRO(I)*/ AND B = :B /*FILTRO(F)*/\r\n");
    // FILTRO is on again by now, so switching DATA off has to bring back the starting text
    // exactly.
    AtivaBlocosSQL(&q, {"DATA"}, false);
    EXPECT_EQ(q.SQL().Text(), original);

    // An end marker before its start neither cuts the text nor loops.
    db::Query r;
    r.SQL().SetText("X FILTRO(R)*/ Y /*FILTRO(R) Z");
    AtivaBlocosSQL(&r, {"FILTRO"}, true);
    EXPECT_EQ(r.SQL().Text(), "X FILTRO(R)*/ Y /*FILTRO(R) Z\r\n");
}

TEST_F(Sessao, QueriesOnTheSharedConnection) {
    t.InsertRows("KORVA_VEN.ENTIDADE", {{{"ID_ENTIDADE", 1}, {"NOME", "A"}},
                                        {{"ID_ENTIDADE", 2}, {"NOME", "B"}},
                                        {{"ID_ENTIDADE", 3}, {"NOME", "C"}}});
    db::Query* q = nullptr;
    // AbreQuery finds q null, creates the query, stores it in q and returns the same pointer.
    db::Query* r = AbreQuery(q, "SELECT ID_ENTIDADE, NOME FROM KORVA_VEN.ENTIDADE ORDER BY ID_ENTIDADE");
    // The caller owns the new query. It can be wrapped only after the call has set q, and it is
    // destroyed before the fixture's database.
    std::unique_ptr<db::Query> owned(q);
    EXPECT_EQ(r, q);
    EXPECT_EQ(q->RecordCount(), 3);
    // Moving off the first row makes the next check meaningful: ID 2 after the reopen shows that
    // the position was restored by key.
    q->Next();
    ReabreQuery(q, "ID_ENTIDADE");
    EXPECT_EQ(q->FieldByName("ID_ENTIDADE")->AsInteger(), 2);

    // A record counts as altered only once a field differs. Browsing, a bare Edit and a bare
    // Insert all give false, and a null query does too.
    EXPECT_FALSE(RegistroAlterado(q));
    q->Edit();
    EXPECT_FALSE(RegistroAlterado(q));
    q->FieldByName("NOME")->SetAsString("B2");
    EXPECT_TRUE(RegistroAlterado(q));
    q->Cancel();
    q->Insert();
    EXPECT_FALSE(RegistroAlterado(q));
    q->FieldByName("ID_ENTIDADE")->SetAsInteger(9);
    EXPECT_TRUE(RegistroAlterado(q));
    q->Cancel();
    EXPECT_FALSE(RegistroAlterado(nullptr));

    // The new text takes effect with the Open below; descending order puts ID 3 first.
    SubstituiNoSQL(q, "ORDER BY ID_ENTIDADE", "ORDER BY ID_ENTIDADE DESC");
    q->Open();
    EXPECT_EQ(q->FieldByName("ID_ENTIDADE")->AsInteger(), 3);
}

TEST(SessaoGeral, IIfNvlAndStation) {
    EXPECT_EQ(IIf(true, 1, 2).AsInteger(), 1);
    // A numeric 0 counts as false, so the second value is chosen.
    EXPECT_EQ(IIf(0, "a", "b").AsString(), "b");
    EXPECT_EQ(Nvl(Variant::Null(), 5).AsInteger(), 5);
    // Nvl replaces null only; 0 is a value and is kept.
    EXPECT_EQ(Nvl(0, 5).AsInteger(), 0);
    EXPECT_TRUE(TemPermissao("print", "F_Qualquer"));

    struct Case {
        const char* client;
        bool usesClient;
    };
    const Case cases[] = {{"caixa-03", true}, {"Console", false}, {"abc", false},
                          {"  ", false},      {"pc?1", false},    {"MS Sans Serif", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.client);
        // The last argument makes setenv overwrite, so each case replaces the name left by the one
        // before.
        setenv("ClientName", c.client, 1);
        std::string name = NomeEstacao();
        // A name that is not used gives way to one that depends on the machine, so the test can
        // only require it to be different.
        if (c.usesClient) EXPECT_EQ(name, "CAIXA-03");
        else EXPECT_NE(name, MaiusculasASCII(c.client));
    }
    // The environment belongs to the whole process; a name left behind would reach later tests.
    unsetenv("ClientName");
}

}  // namespace

namespace {

TEST_F(Sessao, TransactionsOfTheSecondConnectionKind) {
    TTransactionDesc td;
    td.IsolationLevel = xilSerializable;
    IniciaTransacao(t.Database(), td);
    EXPECT_TRUE(t.Database().InTransaction());
    // The session variable holds the level as a number, which shows that the description given at
    // the start was applied.
    EXPECT_EQ(t.Database().Session().Var("TRANSACTION_ISOLATION"),
              db::Value(static_cast<std::int64_t>(xilSerializable)));
    t.Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE) VALUES (1)");
    DesfazTransacao(t.Database(), td);
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_VEN.ENTIDADE"), db::Value(0));
    // The same description serves again once the earlier transaction has been undone.
    IniciaTransacao(t.Database(), td);
    t.Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE) VALUES (2)");
    ConfirmaTransacao(t.Database(), td);
    EXPECT_FALSE(t.Database().InTransaction());
    // Row 1 went with the rollback, so only the committed row 2 is counted.
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_VEN.ENTIDADE"), db::Value(1));
}

TEST_F(Sessao, DataModuleSetsTheCompany) {
    TDataModule_Library dm;
    EXPECT_EQ(dm.Database1->Name(), "Database1");
    dm.Database1->SetDatabaseName("Data_Base_Modulo");  // the fixture holds "Data_Base" here
    const db::Connection conexao = t.Database().HandOver();
    dm.Database1->Adopt(&conexao);
    // Each call opens a new query, so the company is read from the database package and not from
    // anything kept in the module.
    auto empresa = [&] {
        db::Query q(dm.Database1);
        q.SQL().Add("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual");
        q.Open();
        return q.FieldByName("EMPRESA")->AsInteger();
    };
    dm.SetEmpresa(7);
    EXPECT_EQ(empresa(), 7);
    // Locals are destroyed in reverse order, conexao before dm, so the module lets go of the
    // connection while it still exists.
    dm.Database1->Adopt(nullptr);
}

// The role's password reaches the database quoted, whatever it holds, and never
// shows in the trace or in an error; one that cannot be quoted is refused by name
// of the setting, not by its value.
TEST_F(Sessao, TheRolePasswordStaysOutOfTracesAndErrors) {
    // The process id keeps test runs that go on at the same time from sharing one file.
    const std::string arquivo = ::testing::TempDir() + "korva_papel_" + std::to_string(::getpid()) + ".db";
    struct Caso {
        const char* senha;
        const char* recusa;  // the error, when the password is refused
    } casos[] = {
        {"se'gr;edo--", nullptr},
        {"x'; DELETE FROM DUAL; --", nullptr},
        {"se\"gr;edo", "A senha do papel da aplicação (KORVA_SENHA_PAPEL) contém aspas duplas"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.senha);
        // Removing the file first makes each case start without the database of the case before.
        std::remove(arquivo.c_str());
        ::setenv("KORVA_SENHA_PAPEL", c.senha, 1);
        TDataModule_Library dm;
        dm.Database1->SetDatabaseName("Data_Base_Papel");
        dm.Database1->Params().SetText("DATABASE NAME=" + arquivo);
        // Tracing must be on before Open, or the role statement sent while connecting would not be
        // recorded.
        dm.Database1->SetTracing(true);
        std::string erro;
        try {
            // Open may fail in any case, so the error is kept as text and judged below instead of
            // ending the test.
            dm.Database1->Open();
        } catch (const std::exception& e) {
            erro = e.what();
        }
        const std::string senha = c.senha;
        EXPECT_EQ(erro.find(senha), std::string::npos) << erro;
        bool papel = false;
        // Within this loop t is a trace entry and hides the fixture's database of the same name.
        for (const auto& t : dm.Database1->Trace()) {
            EXPECT_EQ(t.oracleText.find(senha), std::string::npos) << t.oracleText;
            EXPECT_EQ(t.engineText.find(senha), std::string::npos) << t.engineText;
            EXPECT_EQ(t.error.find(senha), std::string::npos) << t.error;
            // rfind with position 0 tests only the start of the text. The statement must be traced
            // with asterisks where the password would be.
            if (t.oracleText.rfind("SET ROLE KORVA_USER IDENTIFIED BY ***", 0) == 0) papel = true;
        }
        // A refused password stops the opening before any role statement is traced and leaves the
        // database disconnected.
        if (c.recusa) {
            EXPECT_EQ(erro.rfind(c.recusa, 0), 0u) << erro;
            EXPECT_FALSE(papel);
            EXPECT_FALSE(dm.Database1->Connected());
        } else {
            EXPECT_TRUE(papel);
            // Opening may still report some other error here, but none that mentions the role
            // statement.
            EXPECT_EQ(erro.find("SET ROLE"), std::string::npos) << erro;
        }
        dm.Database1->Close();
    }
    ::unsetenv("KORVA_SENHA_PAPEL");
    std::remove(arquivo.c_str());
}

}  // namespace
