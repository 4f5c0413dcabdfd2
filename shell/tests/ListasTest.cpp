#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/db/Routines.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"
#include "shell/GlobalListas.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/files/TempDir.h"

namespace {

class Listas : public ::testing::Test {
protected:
    void TearDown() override { LogAuditoriaHabilitado = false; }
    testing_db::TestDatabase t;
};

TEST_F(Listas, KeyListColumnByKind) {
    core::ScopedFormatSettings keep('.', ',');  // as the weight import leaves it
    struct Case {
        Variant v;
        const char* column;
        std::string text;
        std::string stored;
    };
    const Case cases[] = {
        {Variant(15), "NUMERO", "TO_CHAR(NUMERO)", "15"},
        {Variant(2.5), "NUMERO", "TO_CHAR(NUMERO)", "2,5"},
        {Variant(core::Currency(1234.56)), "NUMERO", "TO_CHAR(NUMERO)", "1234,56"},
        {Variant::Date(core::EncodeDate(2024, 3, 1)), "DATA", "TO_CHAR(DATA, 'DD/MM/YYYY')", "01/03/2024"},
        {Variant("PED-1"), "CARACTER", "CARACTER", "PED-1"},
        {Variant::Typed(varSmallint, db::Value(3)), "NUMERO", "TO_CHAR(NUMERO)", "3"},
        // Keys are 64-bit: past 2^31 and past 2^53 they go whole.
        {Variant(std::int64_t{1} << 40), "NUMERO", "TO_CHAR(NUMERO)", "1099511627776"},
        {Variant(std::int64_t{9007199254740993}), "NUMERO", "TO_CHAR(NUMERO)", "9007199254740993"},
    };
    LimpaClausulaIn(5);  // an empty key is not an error
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column + std::string(" ") + c.stored);
        LimpaClausulaIn(5);
        InsereClausulaIn(5, c.v);
        EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 5 AND " + std::string(c.column) +
                           " IS NOT NULL"),
                  db::Value(1));
        EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 5"), db::Value(1));
        EXPECT_EQ(t.Scalar("SELECT " + c.text + " FROM KORVA.CLAUSULA_IN WHERE CHAVE = 5"), db::Value(c.stored));
    }
    const Variant invalid[] = {Variant(true), Variant::Null(), Variant()};
    for (const auto& v : invalid) {
        SCOPED_TRACE(VarTypeName(v.VarType()));
        try {
            InsereClausulaIn(6, v);
            ADD_FAILURE();
        } catch (const core::Exception& e) {
            EXPECT_EQ(e.Message(), "Tipo de dado inválido!");
        }
    }
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 6"), db::Value(0));
    // The reader convention: the key is written into the SQL text.
    InsereClausulaIn(7, 10);
    InsereClausulaIn(7, 11);
    EXPECT_EQ(t.Scalar("SELECT SUM(NUMERO) FROM KORVA.CLAUSULA_IN WHERE NUMERO in (select numero from "
                       "korva.clausula_in where chave = 7)"),
              db::Value(21));
}

TEST_F(Listas, AuditLogRules) {
    auto count = [&] { return t.Scalar("SELECT COUNT(*) FROM KORVA.LOG_KORVA"); };
    t.Database().Session().SetUser("JOAO");
    LogAuditoriaHabilitado = true;
    RegistraLogAuditoria("sem configuração", "insert", "F_X");
    EXPECT_EQ(count(), db::Value(0));  // no configuration row: Null writes nothing

    t.Insert("KORVA.CONFIG_KORVA", {{"ATIVA_LOG_AUDITORIA", 1}});
    RegistraLogAuditoria("desligado", "insert", "F_X");
    EXPECT_EQ(count(), db::Value(0));

    t.Exec("UPDATE KORVA.CONFIG_KORVA SET ATIVA_LOG_AUDITORIA = 0");
    LogAuditoriaHabilitado = false;
    RegistraLogAuditoria("antes da primeira janela", "insert", "F_X");
    EXPECT_EQ(count(), db::Value(0));

    LogAuditoriaHabilitado = true;
    RegistraLogAuditoria("Romaneio 12 liberado", "update", "F_Faturamento");
    EXPECT_EQ(count(), db::Value(1));
    EXPECT_EQ(t.Scalar("SELECT USUARIO || '|' || FORM || '|' || ACTION || '|' || OBSERVACAO FROM KORVA.LOG_KORVA"),
              db::Value("JOAO|F_Faturamento|update|Romaneio 12 liberado"));

    t.Database().Session().SetUser("KORVA");
    RegistraLogAuditoria("dono do esquema", "delete", "F_X");
    EXPECT_EQ(count(), db::Value(1));
}

// The block commits only after a successful insert: a failed one is swallowed and
// the session's pending work stays pending, for its owner to commit or roll back.
TEST_F(Listas, AFailedAuditInsertIsDropped) {
    t.Database().Session().SetUser("JOAO");
    t.Insert("KORVA.CONFIG_KORVA", {{"ATIVA_LOG_AUDITORIA", 0}});
    LogAuditoriaHabilitado = true;
    t.Exec("INSERT INTO KORVA.LOG_KORVA (USUARIO) VALUES ('x')");
    t.Exec("CREATE UNIQUE INDEX KORVA.UK_LOG_TESTE ON KORVA.LOG_KORVA (USUARIO)");
    t.Database().StartTransaction();
    t.Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (1, 'pendente')");
    t.Exec("UPDATE KORVA.LOG_KORVA SET USUARIO = 'JOAO'");
    EXPECT_NO_THROW(RegistraLogAuditoria("duplicado", "insert", "F_X"));  // ORA-00001 inside the block
    EXPECT_TRUE(t.Database().InTransaction());
    t.Database().Rollback();
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA.LOG_KORVA"), db::Value(1));
    EXPECT_EQ(t.Scalar("SELECT USUARIO FROM KORVA.LOG_KORVA"), db::Value("x"));
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_VEN.ENTIDADE"), db::Value(0));

    // A successful insert commits what the session had pending.
    t.Database().StartTransaction();
    t.Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (1, 'pendente')");
    RegistraLogAuditoria("ok", "insert", "F_X");
    t.Database().Rollback();
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_VEN.ENTIDADE"), db::Value(1));
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA.LOG_KORVA"), db::Value(2));
}

TEST_F(Listas, PreferencesPerUserAndWindow) {
    ui::Form form(nullptr);
    auto* grupo = new ui::GroupBox(&form);
    grupo->SetParent(&form);
    auto* painel = new ui::Panel(&form);
    painel->SetParent(grupo);
    auto box = [&](const char* name, ui::WinControl* parent, bool checked) {
        auto* c = new ui::CheckBox(&form);
        c->SetName(name);
        c->SetParent(parent);
        c->SetChecked(checked);
        return c;
    };
    auto* a = box("CB_Abertos", grupo, true);
    auto* b = box("CB_Fechados", painel, false);
    auto* c = box("CB_Cancelados", painel, true);

    t.Database().Session().SetUser("ANA");
    CarregaPreferenciaUsuario("F_Faturamento", grupo);  // never saved: unchanged
    EXPECT_TRUE(a->Checked());
    EXPECT_FALSE(b->Checked());

    GravaPreferenciaUsuario("F_Faturamento", grupo);
    a->SetChecked(false);
    b->SetChecked(true);
    c->SetChecked(false);
    GravaPreferenciaUsuario("F_Faturamento", grupo);  // the second save updates the row
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA.PREFERENCIA_USUARIO"), db::Value(1));

    a->SetChecked(true);
    b->SetChecked(false);
    c->SetChecked(true);
    auto* novo = box("CB_Novo", painel, true);  // added after the save: keeps its state
    CarregaPreferenciaUsuario("F_Faturamento", grupo);
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(b->Checked());
    EXPECT_FALSE(c->Checked());
    EXPECT_TRUE(novo->Checked());

    // Another user sees nothing of ANA's.
    t.Database().Session().SetUser("BIA");
    CarregaPreferenciaUsuario("F_Faturamento", grupo);
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(novo->Checked());

    // An unreadable value leaves that box alone and the walk goes on.
    t.Database().Session().SetUser("ANA");
    db::Query upd(&t.Database());
    upd.SQL().Add("UPDATE KORVA.PREFERENCIA_USUARIO SET PREFERENCIA = :P");
    upd.ParamByName("P")->SetAsBlob(
        std::string("[CB_Abertos]\r\nChecked=talvez\r\n[CB_Fechados]\r\nChecked=False\r\n"));
    upd.ExecSQL();
    CarregaPreferenciaUsuario("F_Faturamento", grupo);
    EXPECT_FALSE(a->Checked());
    EXPECT_FALSE(b->Checked());
}

TEST_F(Listas, PreferencesFileStaysInTheUsersPrivateFolder) {
    testing_files::TempDir tmp{"korva_pref"};
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string antes = runtime ? runtime : "";
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", tmp.path.c_str(), 1);
    ui::Form form(nullptr);
    auto* grupo = new ui::GroupBox(&form);
    grupo->SetParent(&form);
    CarregaPreferenciaUsuario("F_Faturamento", grupo);
    const std::filesystem::path pasta = tmp.path / ("korva-" + std::to_string(::getuid()));
    EXPECT_FALSE(std::filesystem::exists(tmp.path / "F_Faturamento.INI"));  // not in the shared folder
    EXPECT_TRUE(std::filesystem::exists(pasta / "F_Faturamento.INI"));
    struct stat st {};
    ASSERT_EQ(::stat(pasta.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A folder left open to others is closed again before use.
    ::chmod(pasta.c_str(), 0777);
    CarregaPreferenciaUsuario("F_Faturamento", grupo);
    ASSERT_EQ(::stat(pasta.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    unsetenv("TMPDIR");
    if (!antes.empty()) setenv("XDG_RUNTIME_DIR", antes.c_str(), 1);
}

TEST_F(Listas, IntegrationResources) {
    t.InsertRows("KORVA_MAT.INTEGRACAO_API",
                 {{{"ID_INTEGRACAO_API", 1}, {"NOME", "Brivalto Webhooks Prod"}, {"URL", "https://h"}},
                  {{"ID_INTEGRACAO_API", 2}, {"NOME", "SemUrl"}, {"URL", db::Value()}}});
    t.InsertRows("KORVA_MAT.INTEGRACAO_RECURSO",
                 {{{"ID_INTEGRACAO_RECURSO", 1}, {"ID_INTEGRACAO_API", 1}, {"NOME_RECURSO", "Reclassificacao"}},
                  {{"ID_INTEGRACAO_RECURSO", 2}, {"ID_INTEGRACAO_API", 2}, {"NOME_RECURSO", "Outro"}}});
    struct Case {
        const char* api;
        const char* recurso;
        bool expected;
    };
    const Case cases[] = {
        {"BrivaltoWebhooks", "Reclassificacao", false},  // not a substring of "Brivalto Webhooks Prod"
        {"webhooks", "RECLASSIFICACAO", true},
        {"Brivalto", "Reclassifica", false},  // the resource matches in full
        {"SemUrl", "Outro", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.api) + "/" + c.recurso);
        EXPECT_EQ(RecursoIntegracaoHabilitado(c.api, c.recurso), c.expected);
    }
}

}  // namespace
