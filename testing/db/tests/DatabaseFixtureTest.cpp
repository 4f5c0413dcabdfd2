#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Connect.h"
#include "testing/db/DatabaseFixture.h"

namespace {

TEST(TestDatabase, EachTestStartsFresh) {
    {
        testing_db::TestDatabase t;
        t.Insert("KORVA_FIS.EMPRESA",
                 {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "Frigorifico"}, {"RAMO_ATIVIDADE", "FRIG"}});
        EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_FIS.EMPRESA"), db::Value(1));
    }
    testing_db::TestDatabase t;
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_FIS.EMPRESA"), db::Value(0));
}

TEST(TestDatabase, DatesAsTextAndSessionCompany) {
    testing_db::TestDatabase t;
    t.Insert("KORVA.LOG_KORVA", {{"USUARIO", "KORVA"}, {"DATA", "31/01/2024 10:30"}, {"ACAO", "x"}});
    db::Query q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT DATA FROM KORVA.LOG_KORVA");
    q.Open();
    EXPECT_EQ(q.FieldByName("DATA")->AsString(), "31/01/2024 10:30:00");

    db::StoredProc set(&t.Database());
    set.SetStoredProcName("KORVA.PKG_KORVA.SET_EMPRESA");
    set.Prepare();
    set.Params().Items(0)->SetAsFloat(7);
    set.ExecProc();
    EXPECT_EQ(t.Scalar("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual"), db::Value(7));
}

}  // namespace

namespace {

// The key-list table hands keys from one window to the next: two sessions never see
// each other's lists, also while one of them holds a transaction.
TEST(TestDatabase, KeyListsArePrivateToEachConnection) {
    testing_db::TestDatabase t(testing_db::Storage::File);
    auto second = t.Database().OpenSecondConnection();
    auto keys = [](db::Database& d, int chave, const std::string& data) {
        db::Query q(&d);
        q.SQL().Add("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO, DATA) VALUES (:CHAVE, :NUMERO, :DATA)");
        q.ParamByName("CHAVE")->SetAsInteger(chave);
        q.ParamByName("NUMERO")->SetAsInteger(chave * 10);
        q.ParamByName("DATA")->SetDataType(db::FieldType::Date);
        q.ParamByName("DATA")->SetAsString(data);  // dates bound as text convert
        q.ExecSQL();
    };
    auto count = [](db::Database& d) {
        db::Query q(&d);
        q.SQL().Add("SELECT COUNT(*) N, MAX(DATA) ULTIMA FROM KORVA.CLAUSULA_IN");
        q.Open();
        return std::make_pair(q.FieldByName("N")->AsInteger(), q.FieldByName("ULTIMA")->AsString());
    };
    keys(t.Database(), 1, "01/02/2024");
    t.Database().StartTransaction();
    keys(t.Database(), 2, "02/02/2024");
    keys(*second, 3, "03/02/2024");
    EXPECT_EQ(count(t.Database()), std::make_pair(std::int64_t{2}, std::string("02/02/2024")));
    EXPECT_EQ(count(*second), std::make_pair(std::int64_t{1}, std::string("03/02/2024")));
    t.Database().Rollback();
    EXPECT_EQ(count(t.Database()).first, 1);
    EXPECT_EQ(count(*second).first, 1);
}

TEST(TestDatabase, SecondConnectionLogRowsOutliveTheWindowsRollback) {
    testing_db::TestDatabase t(testing_db::Storage::File);
    auto second = t.Database().OpenSecondConnection();
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "Frigorifico"}});
    t.Database().StartTransaction();
    t.Exec("UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = 'Outro' WHERE CODIGO_EMPRESA = 1");
    db::Binds b{{"ACAO", db::FieldType::String, db::ParamDir::In, db::Value("webhook recebido")}};
    second->Execute("INSERT INTO KORVA.LOG_KORVA (USUARIO, DATA, ACAO) VALUES (USER, SYSDATE, :ACAO)", b);
    t.Database().Rollback();
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA.LOG_KORVA WHERE ACAO = 'webhook recebido'"), db::Value(1));
    EXPECT_EQ(t.Scalar("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA"), db::Value("Frigorifico"));
}

}  // namespace

namespace {

// On a server each test's database is a copy of its own (KORVA_TEST_DB): nothing is given back.
bool OnServer() {
    const char* name = std::getenv("KORVA_TEST_DB");
    return name && *name;
}

// What a test leaves behind in its database is gone for the next one, which is given the
// same connection back (the schema it read kept): committed rows, a session-private
// table's rows, a table made by the test, sequence numbers committed and numbers handed
// out in a transaction rolled back.
TEST(TestDatabase, TheNextTestOnTheSameConnectionSeesNothingOfTheLastOne) {
    if (OnServer()) GTEST_SKIP() << "a server's copies";
    void* first = nullptr;
    {
        testing_db::TestDatabase t;
        first = t.Database().HandOver().session;
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "Frigorifico"}});
        t.Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 10)");
        t.Exec("CREATE TABLE KORVA.RESTO_DE_TESTE (N NUMBER(5))");
        t.Exec("INSERT INTO KORVA.RESTO_DE_TESTE (N) VALUES (1)");
        EXPECT_EQ(t.Scalar("SELECT KORVA.SQ_NOTIFICACAO.NEXTVAL FROM DUAL"), db::Value(1));
        t.Database().StartTransaction();
        EXPECT_EQ(t.Scalar("SELECT KORVA.SQ_NOTIFICACAO_ANEXO.NEXTVAL FROM DUAL"), db::Value(1));
        t.Database().Rollback();
    }
    testing_db::TestDatabase t;
    ASSERT_EQ(t.Database().HandOver().session, first) << "the connection was not given back";
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_FIS.EMPRESA"), db::Value(0));
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN"), db::Value(0));
    EXPECT_THROW(t.Scalar("SELECT COUNT(*) FROM KORVA.RESTO_DE_TESTE"), db::EDatabaseError);
    EXPECT_EQ(t.Scalar("SELECT KORVA.SQ_NOTIFICACAO.NEXTVAL FROM DUAL"), db::Value(1));
    EXPECT_EQ(t.Scalar("SELECT KORVA.SQ_NOTIFICACAO_ANEXO.NEXTVAL FROM DUAL"), db::Value(1));
    // In memory still: no file a second connection could open.
    try {
        t.Database().OpenSecondConnection();
        ADD_FAILURE() << "a second connection was opened";
    } catch (const db::EDatabaseError& e) {
        EXPECT_NE(e.Message().find("an in-memory database has no second connection"), std::string::npos) << e.Message();
    }
}

// A connection something still holds when its test ends is never given to the next test.
TEST(TestDatabase, AConnectionAnEngineStillHoldsIsNotGivenBack) {
    if (OnServer()) GTEST_SKIP() << "a server's copies";
    void* first = nullptr;
    std::unique_ptr<db::Engine> kept;
    {
        testing_db::TestDatabase t;
        first = t.Database().HandOver().session;
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "Frigorifico"}});
        kept = db::AdoptConnection(t.Database().HandOver());
    }
    testing_db::TestDatabase t;
    EXPECT_NE(t.Database().HandOver().session, first);
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_FIS.EMPRESA"), db::Value(0));
    db::Binds none;
    auto rows = kept->Execute("SELECT COUNT(*) FROM KORVA_FIS.EMPRESA", none).rows;
    ASSERT_TRUE(rows && rows->Next());
    EXPECT_EQ(rows->Get(0), db::Value(1));
}

// A database in a file starts from the same schema, whatever the tests in memory did.
TEST(TestDatabase, AFileDatabaseStartsFromTheSchema) {
    {
        testing_db::TestDatabase t;
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "Frigorifico"}});
    }
    testing_db::TestDatabase t(testing_db::Storage::File);
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_FIS.EMPRESA"), db::Value(0));
    EXPECT_EQ(t.Scalar("SELECT KORVA.SQ_NOTIFICACAO.NEXTVAL FROM DUAL"), db::Value(1));
    EXPECT_NO_THROW(t.Database().OpenSecondConnection());
}

}  // namespace
