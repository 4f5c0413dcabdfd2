// Filter dialogs: the texts a well-formed input produces, typed values that stay
// values, and the refusal of conditions that would change what the query does.
#include <gtest/gtest.h>

#include <memory>

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Grids.h"
#include "shell/dialogs/C_FiltroGlobal.h"
#include "shell/dialogs/C_FiltroGlobal2.h"
#include "shell/dialogs/CondicaoLivre.h"
#include "shell/dialogs/Dialogos.h"
#include "shell/forms/C_EntryGrid2.h"
#include "shell/forms/C_EntryGrid5.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

using namespace ui;

// The expected texts below embed this string unchanged, as the inner query of a SELECT * FROM (
// ... ) X wrapper.
const char* kInicial =
    "SELECT SEQUENCIAL_ROMANEIO, DATA, SITUACAO FROM KORVA_VEN.ROMANEIO WHERE CODIGO_EMPRESA = :EMPRESA";

// Browse window for the free-condition filter. It owns its query and data source and lends the
// query to the base class through MainTable. EMPRESA is bound to 1, so row 5 of the fixture, which
// belongs to company 2, must stay out of each filtered result.
class TF_Romaneios2 : public TF_EntryGrid2 {
public:
    explicit TF_Romaneios2(Component* owner) : TF_EntryGrid2(owner) {
        SetCaption("Romaneios");
        Q = std::make_unique<db::Query>();
        Q->SetDatabaseName("Data_Base");
        Q->SQL().SetText(kInicial);
        Q->ParamByName("EMPRESA")->SetAsInteger(1);
        DS = std::make_unique<db::DataSource>(Q.get());
        MainTable = Q.get();
        Grid = new DBGrid(this);
        Grid->SetName("Grid");
        Grid->SetParent(this);
        Grid->SetDataSource(DS.get());
    }
    // Declared before DS, which holds a pointer to it: members are destroyed in reverse order, so
    // the data source goes first.
    std::unique_ptr<db::Query> Q;
    std::unique_ptr<db::DataSource> DS;
};

// Browse window for the criteria filter, using the query its base class supplies. It has no
// company condition, so row 5 counts here. The marker comments in the SQL name the WHERE and ORDER
// BY places, and the tests check that the order part outlives a change of criteria.
class TF_Romaneios5 : public TF_EntryGrid5 {
public:
    explicit TF_Romaneios5(Component* owner) : TF_EntryGrid5(owner) {
        MainTable->SQL().SetText(
            "SELECT SEQUENCIAL_ROMANEIO, DATA, SITUACAO FROM KORVA_VEN.ROMANEIO\n/* Clausula WHERE */\n"
            "/* Clausula ORDER BY */\nORDER BY SEQUENCIAL_ROMANEIO");
    }
};

// Collects the first column in cursor order, so comparing the result checks the sorting as well as
// the rows. It moves the cursor and leaves it on the first row.
std::vector<int> Ids(db::DataSet& q) {
    std::vector<int> ids;
    for (q.First(); !q.Eof(); q.Next()) ids.push_back(int(q.Fields(0)->AsInteger()));
    q.First();
    return ids;
}

// Every test gets a fresh fixture with the same five rows. The dates lie on both sides of the
// edges of March 2024: rows 2 and 3 are its first and last day, rows 1 and 4 fall outside. Row 3
// has a lone quote as SITUACAO, to catch a literal built without escaping. Exceptions that reach
// Application are kept in errors instead of being shown.
struct FiltroTest : ::testing::Test {
    testing_db::TestDatabase db;
    uitest::Robot robot;
    std::vector<std::string> errors;
    void SetUp() override {
        Application->OnException = [this](Component*, const std::exception& e) { errors.push_back(e.what()); };
        dialogs::InstalaDialogos();
        db.InsertRows("KORVA_VEN.ROMANEIO",
                      {{{"SEQUENCIAL_ROMANEIO", 1}, {"CODIGO_EMPRESA", 1}, {"DATA", "28/02/2024"}, {"SITUACAO", "A"}},
                       {{"SEQUENCIAL_ROMANEIO", 2}, {"CODIGO_EMPRESA", 1}, {"DATA", "01/03/2024"}, {"SITUACAO", "F"}},
                       {{"SEQUENCIAL_ROMANEIO", 3}, {"CODIGO_EMPRESA", 1}, {"DATA", "31/03/2024"}, {"SITUACAO", "'"}},
                       {{"SEQUENCIAL_ROMANEIO", 4}, {"CODIGO_EMPRESA", 1}, {"DATA", "01/04/2024"}, {"SITUACAO", "A"}},
                       {{"SEQUENCIAL_ROMANEIO", 5}, {"CODIGO_EMPRESA", 2}, {"DATA", "15/03/2024"}, {"SITUACAO", "A"}}});
    }
    // The handler captures this fixture, so it must not outlive the test.
    void TearDown() override { Application->OnException = nullptr; }
};

// ---- the free-condition dialog -----------------------------------------------------------------

TEST_F(FiltroTest, TextsOfTheOkStep) {
    // The condition typed by the user and the extra one each get their own parentheses before
    // being joined with AND, so an OR inside one cannot absorb the other. Blanks around the typed
    // text are dropped. In the order list a descending field arrives as "DATA desc" inside one
    // pair of quotes and leaves as "DATA" desc, with the direction outside the name.
    struct Caso {
        const char* memo;
        const char* extra;
        const char* ordem;
        std::string texto;
    } casos[] = {
        {"", "", "", std::string("SELECT * FROM ( ") + kInicial + ") X"},
        {"SITUACAO = 'A'", "", "", std::string("SELECT * FROM ( ") + kInicial + ") X where (SITUACAO = 'A')"},
        {"", "DATA IS NOT NULL", "", std::string("SELECT * FROM ( ") + kInicial + ") X where (DATA IS NOT NULL)"},
        {" SITUACAO = 'A' ", "DATA IS NOT NULL", "",
         std::string("SELECT * FROM ( ") + kInicial + ") X where (SITUACAO = 'A') AND (DATA IS NOT NULL)"},
        {"", "", "SITUACAO,\"DATA desc\"",
         std::string("SELECT * FROM ( ") + kInicial + ") X/* Clausula ORDER BY */ order by SITUACAO,\"DATA\" desc"},
    };
    db::Query q;
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText(kInicial);
    q.ParamByName("EMPRESA")->SetAsInteger(1);
    q.Open();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.memo + std::string("|") + c.extra + "|" + c.ordem);
        // The request takes the extra condition before the typed one, although the resulting text
        // puts the typed one first. No modal handler is registered, so the result has to come back
        // without a dialog being operated.
        forms::FiltroGlobalPedido p{kInicial, c.extra, c.memo, c.ordem, true};
        auto r = dialogs::ExecutaFiltroGlobal(q, p);
        EXPECT_EQ(r.Texto, c.texto);
        // The parameter of the inner query comes back with the text, once, so its value can be
        // bound again after the SQL is replaced.
        ASSERT_EQ(r.ParametersValues.size(), 1u);
        EXPECT_EQ(r.ParametersValues[0].nome, "EMPRESA");
    }
}

// What the user types is checked before it reaches the query.
TEST_F(FiltroTest, FreeConditionsAreSingleConditionsOverTheQuerysColumns) {
    const std::vector<std::string> colunas{"SEQUENCIAL_ROMANEIO", "DATA", "SITUACAO"};
    // The accepted cases show what may be used: the query's own columns, quoted or not, the
    // wrapper's alias X, literals, and functions such as UPPER and TO_DATE. Balanced parentheses
    // are not enough: "1 = 1) OR (1 = 1" placed in where ( ... ) would become two separate groups,
    // and an extra condition joined with AND would then bind to the second alone.
    struct Caso {
        const char* condicao;
        bool aceita;
    } casos[] = {
        {"SITUACAO = 'A' AND DATA >= TO_DATE('01/03/2024', 'DD-MM-YYYY')", true},
        {"\"SITUACAO\" like '%A%' OR ( X.SEQUENCIAL_ROMANEIO IN (1, 2) )", true},
        {"UPPER(SITUACAO) = 'A' AND SITUACAO IS NOT NULL", true},
        {"SITUACAO = 'A'; DELETE FROM KORVA_VEN.ROMANEIO", false},
        {"SITUACAO = 'A' -- e o resto", false},
        {"SITUACAO = 'A' /* x */", false},
        {"SEQUENCIAL_ROMANEIO IN (SELECT ID_ENTIDADE FROM KORVA_VEN.ENTIDADE)", false},
        {"1 = 1) UNION SELECT 1, SYSDATE, 'x' FROM DUAL --", false},
        {"1 = 1) OR (1 = 1", false},
        {"KORVA.PKG_KORVA.GET_NO_INSERT() = 0", false},
        {"SENHA = 'x'", false},
        {"SEQUENCIAL_ROMANEIO = :EMPRESA", false},
        {"E.NOME = 'x'", false},
        {"SITUACAO = 'sem fim", false},
        // Refused by the translator: these once froze the window.
        {"SITUACAO = - || 'x'", false},
        {"(|| 'x')", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.condicao);
        // An empty answer means accepted. Otherwise the text is the reason, which is printed when
        // the expectation fails.
        EXPECT_EQ(dialogs::ValidaCondicaoLivre(c.condicao, colunas).empty(), c.aceita)
            << dialogs::ValidaCondicaoLivre(c.condicao, colunas);
    }
}

TEST_F(FiltroTest, OrderTextQuotesDescendingFieldsAndRefusesUnknownOnes) {
    // The " desc" suffix is taken off before the name is looked up among the known fields, so
    // "DATA desc" matches DATA.
    EXPECT_EQ(dialogs::TextoOrdem({"NOME", "DATA desc"}, {"NOME", "DATA"}), "NOME,\"DATA\" desc");
    // An unknown name throws instead of being skipped, so no partial order text is returned.
    EXPECT_THROW(dialogs::TextoOrdem({"NOME; DROP"}, {"NOME"}), core::Exception);
}

TEST_F(FiltroTest, BrowseFilterWithTheButtonsFiltersAndRemembers) {
    auto* f = CreateForm<TF_Romaneios2>(Application);
    f->Show();
    // The script is registered before B_Filtro is clicked, because that click does not return
    // until the dialog closes. Inside it, each expected input or message is likewise queued before
    // the click that triggers it.
    robot.OnModal("TF_FiltroGlobal", [&](Form& d) {
        auto& g = static_cast<TF_FiltroGlobal&>(d);
        robot.Select(*g.ListFieldWhere, g.ListFieldWhere->Items().IndexOf("SITUACAO"));
        // The quote must be doubled inside the literal, which gives '''' in the memo and finds row
        // 3.
        robot.ExpectInput("", std::string("'"));
        robot.Click(*g.SpeedButton3);
        robot.Click(*g.SpeedButton8);  // OU
        robot.Select(*g.ListFieldWhere, g.ListFieldWhere->Items().IndexOf("DATA"));
        // Month 13 does not exist. The refusal must leave the memo untouched: the expected text
        // further down has no trace of this date.
        robot.ExpectInput("", std::string("31/13/2024"));
        robot.ExpectMessage(mtError, "Data Inválida!\n\rEstilo válido : DD/MM/AAAA");
        robot.Click(*g.SpeedButton16);
        // The period button asks twice, first for the start and then for the end.
        robot.ExpectInput("", std::string("01/03/2024"));
        robot.ExpectInput("", std::string("31/03/2024"));
        robot.Click(*g.SpeedButton12);  // Período
        EXPECT_EQ(g.MemoWhere->Text(),
                  " \"SITUACAO\" = '''' OR  \"DATA\" BETWEEN TO_DATE('01/03/2024', 'DD-MM-YYYY') AND "
                  "TO_DATE('31/03/2024', 'DD-MM-YYYY')");
        robot.SelectPage(*g.PageControl1, *g.TabSheet2);
        robot.Select(*g.ListFieldOrder, g.ListFieldOrder->Items().IndexOf("SEQUENCIAL_ROMANEIO"));
        // Ticked before the field is added, so the entry goes into the order list as descending.
        robot.Click(*g.ckDesc);
        robot.Click(*g.B_adiciona);
        robot.Click(*g.B_OK);
    });
    robot.Click(*f->B_Filtro);
    EXPECT_TRUE(errors.empty());
    // The quote finds row 3 and the period finds rows 2 and 3. Row 5 also falls in March but
    // belongs to company 2, so the EMPRESA value must have survived the filter. Descending order
    // gives 3, 2.
    EXPECT_EQ(Ids(*f->MainTable), (std::vector<int>{3, 2}));
    // The remembered order keeps desc inside the quotes, the same form the filter request takes as
    // its order input.
    EXPECT_EQ(f->ULTIMO_ORDER_BY_Filtro, "\"SEQUENCIAL_ROMANEIO desc\"");
    Free(f);
}

TEST_F(FiltroTest, RefusedOrBrokenConditionKeepsTheDialogOpenAndTheQueryAsItWas) {
    auto* f = CreateForm<TF_Romaneios2>(Application);
    f->Show();
    const std::string antes = f->MainTable->SQL().Text();
    robot.OnModal("TF_FiltroGlobal", [&](Form& d) {
        auto& g = static_cast<TF_FiltroGlobal&>(d);
        // A second statement, a syntax error and a subquery all end the same way: a message, and
        // the dialog still open with mrNone so that the text can be corrected. SetText replaces
        // the whole memo, so the cases do not build on each other.
        for (const char* memo : {"SITUACAO = 'A'; DELETE FROM KORVA_VEN.ROMANEIO", "SITUACAO = = 'A'",
                                 "SEQUENCIAL_ROMANEIO IN (SELECT 1 FROM DUAL)"}) {
            SCOPED_TRACE(memo);
            g.MemoWhere->SetText(memo);
            robot.ExpectMessageContaining("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r");
            robot.Click(*g.B_OK);
            EXPECT_TRUE(g.Visible());
            EXPECT_EQ(g.ModalResult(), mrNone);
        }
        robot.Click(*g.B_Cancela);
    });
    robot.Click(*f->B_Filtro);
    EXPECT_EQ(f->MainTable->SQL().Text(), antes);
    // Still five rows, so the DELETE typed in the first case never ran.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO").Integer(), 5);
    Free(f);
}

TEST_F(FiltroTest, HiddenFilterWithABrokenExtraConditionEndsSilently) {
    auto* f = CreateForm<TF_Romaneios2>(Application);
    f->Show();
    const std::string antes = f->MainTable->SQL().Text();
    robot.ExpectMessageContaining("Erro no filtro!");
    // AplicaFiltro works without the dialog, so there is no window to keep open. The user sees the
    // message, and EAbort then stops the caller without a second report.
    EXPECT_THROW(f->AplicaFiltro("COLUNA_QUE_NAO_EXISTE = 1"), core::EAbort);
    EXPECT_EQ(f->MainTable->SQL().Text(), antes);
    // The failed attempt must not spoil the next one. Rows 1 and 4 match, while row 5 has the same
    // SITUACAO but another company.
    f->AplicaFiltro("SITUACAO = 'A'");
    EXPECT_EQ(Ids(*f->MainTable), (std::vector<int>{1, 4}));
    Free(f);
}

// ---- the criteria dialog -------------------------------------------------------------------------

void Criterio(db::DataSet& t, const char* con, const char* campo, const char* op, const char* v1, const char* v2 = "") {
    // Adds one posted criteria row, as the user would leave it. The values are written after the
    // operator because in the dialog a change of OPERADOR can clear them.
    t.Append();
    t.FieldByName("CONECTOR")->SetAsString(con);
    t.FieldByName("CAMPO")->SetAsString(campo);
    t.FieldByName("OPERADOR")->SetAsString(op);
    t.FieldByName("VALOR1")->SetAsString(v1);
    t.FieldByName("VALOR2")->SetAsString(v2);
    t.Post();
}

TEST_F(FiltroTest, CriteriaLinesBindEveryValue) {
    // The values never appear in the text, which has placeholders alone. Wildcards go into the
    // bound value, so CONTENDO turns x'y into %x'y%. DENTRO splits at commas and trims each part:
    // "A, F,'" gives three values and three placeholders. NULO ignores both values.
    struct Caso {
        const char* op;
        const char* v1;
        const char* v2;
        const char* texto;
        std::vector<std::string> valores;
    } casos[] = {
        {"IGUAL", " A ", "", "AND  \"SITUACAO\" = :FILTRO_1", {"A"}},
        {"CONTENDO", "x'y", "", "AND  \"SITUACAO\" LIKE :FILTRO_1", {"%x'y%"}},
        {"INICIADO", "A", "", "AND  \"SITUACAO\" LIKE :FILTRO_1", {"A%"}},
        {"FINALIZADO", "A", "", "AND  \"SITUACAO\" LIKE :FILTRO_1", {"%A"}},
        {"ENTRE", "1", "2", "AND  \"SITUACAO\" BETWEEN :FILTRO_1 AND :FILTRO_2", {"1", "2"}},
        {"NULO", "x", "y", "AND  \"SITUACAO\" IS NULL", {}},
        {"DENTRO", "A, F,'", "", "AND  \"SITUACAO\" IN (:FILTRO_1, :FILTRO_2, :FILTRO_3)", {"A", "F", "'"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.op);
        // Restarted at 0 for each case, so the first placeholder is FILTRO_1.
        int indice = 0;
        auto l = dialogs::MontaLinhaCriterio("E", "SITUACAO", c.op, c.v1, c.v2, false, indice);
        EXPECT_EQ(l.texto, c.texto);
        EXPECT_EQ(l.valores, c.valores);
    }
    int indice = 0;
    // The operator is part of the SQL text and cannot be bound, so a name outside the known ones
    // must throw.
    EXPECT_THROW(dialogs::MontaLinhaCriterio("E", "SITUACAO", "= 1 OR 1 =", "", "", true, indice), core::Exception);
}

TEST_F(FiltroTest, CriteriaFilterAppliesAndComesBack) {
    auto* f = CreateForm<TF_Romaneios5>(Application);
    f->Show();
    Criterio(*f->Q_Criterio_Filtro2, "E", "DATA", "ENTRE", "01/03/2024", "31/03/2024");
    Criterio(*f->Q_Criterio_Filtro2, "E", "SITUACAO", "DIFERENTE", "F");
    // The rows were put in the window's own table beforehand and the dialog starts from them, so
    // the script has nothing to do but confirm.
    robot.OnModal("TF_FiltroGlobal2", [&](Form& d) { robot.Click(robot.Get(d, "B_OK")); });
    robot.Click(*f->B_Filtro);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
    // March keeps rows 2, 3 and 5, then DIFERENTE F removes row 2.
    EXPECT_EQ(Ids(*f->MainTable), (std::vector<int>{3, 5}));
    const std::string texto = f->MainTable->SQL().Text();
    EXPECT_NE(texto.find("ORDER BY SEQUENCIAL_ROMANEIO"), std::string::npos) << texto;
    // The year is absent from the SQL because the dates travel as bound values.
    EXPECT_EQ(texto.find("2024"), std::string::npos) << texto;

    // Without rows the earlier criteria go and the order part stays.
    f->Q_Criterio_Filtro2->EmptyTable();
    robot.OnModal("TF_FiltroGlobal2", [&](Form& d) {
        EXPECT_EQ(static_cast<TF_FiltroGlobal2&>(d).Q_Criterio->RecordCount(), 0);
        robot.Click(robot.Get(d, "B_OK"));
    });
    robot.Click(*f->B_Filtro);
    EXPECT_EQ(Ids(*f->MainTable), (std::vector<int>{1, 2, 3, 4, 5}));
    Free(f);
}

TEST_F(FiltroTest, CriteriaWithBadValuesLeaveTheQueryAlone) {
    auto* f = CreateForm<TF_Romaneios5>(Application);
    f->Show();
    const std::string antes = f->MainTable->SQL().Text();
    // MAIOR on a date column needs a date, and "ontem" is not one. This dialog's message says
    // "Formato válido", where the free-condition dialog says "Estilo válido".
    Criterio(*f->Q_Criterio_Filtro2, "E", "DATA", "MAIOR", "ontem");
    robot.OnModal("TF_FiltroGlobal2", [&](Form& d) { robot.Click(robot.Get(d, "B_OK")); });
    robot.ExpectMessage(mtError, "Data Inválida!\n\rFormato válido : DD/MM/AAAA");
    robot.Click(*f->B_Filtro);
    EXPECT_EQ(f->MainTable->SQL().Text(), antes);

    f->Q_Criterio_Filtro2->EmptyTable();
    // The value is fine this time but the column is not in the query, which gives the general
    // criteria message instead of the date one.
    Criterio(*f->Q_Criterio_Filtro2, "E", "NAO_EXISTE", "IGUAL", "1");
    robot.OnModal("TF_FiltroGlobal2", [&](Form& d) { robot.Click(robot.Get(d, "B_OK")); });
    robot.ExpectMessage(mtError, "Erro no Critério de Seleção!");
    robot.Click(*f->B_Filtro);
    EXPECT_EQ(f->MainTable->SQL().Text(), antes);
    EXPECT_EQ(Ids(*f->MainTable), (std::vector<int>{1, 2, 3, 4, 5}));
    // The rows were not taken back after the failure.
    EXPECT_EQ(f->Q_Criterio_Filtro2->RecordCount(), 1);
    Free(f);
}

TEST_F(FiltroTest, NewCriterionRowDefaultsAndOperatorChanges) {
    auto* f = CreateForm<TF_Romaneios5>(Application);
    f->Show();
    robot.OnModal("TF_FiltroGlobal2", [&](Form& d) {
        auto& g = static_cast<TF_FiltroGlobal2&>(d);
        // Inserting through the navigator fills the defaults: connector E, operator IGUAL and the
        // first column of the query.
        g.DBNavigator1->BtnClick(nbInsert);
        EXPECT_EQ(g.Q_Criterio->FieldByName("CONECTOR")->AsString(), "E");
        EXPECT_EQ(g.Q_Criterio->FieldByName("OPERADOR")->AsString(), "IGUAL");
        EXPECT_EQ(g.Q_Criterio->FieldByName("CAMPO")->AsString(), "SEQUENCIAL_ROMANEIO");
        g.Q_Criterio->FieldByName("VALOR1")->SetAsString("1");
        g.Q_Criterio->FieldByName("VALOR2")->SetAsString("2");
        // MAIOR takes one value, so the second is cleared. NULO takes none, so the first goes too.
        g.Q_Criterio->FieldByName("OPERADOR")->SetAsString("MAIOR");
        EXPECT_TRUE(g.Q_Criterio->FieldByName("VALOR2")->IsNull());
        g.Q_Criterio->FieldByName("OPERADOR")->SetAsString("NULO");
        EXPECT_TRUE(g.Q_Criterio->FieldByName("VALOR1")->IsNull());
        // The click moves into the edit before its read-only state is looked at.
        robot.Click(*g.DBEdit1);
        EXPECT_TRUE(g.DBEdit1->ReadOnly());
        robot.Click(*g.B_Cancela);
    });
    robot.Click(*f->B_Filtro);
    // Cancelling discards the inserted row: the dialog works apart from the window's table, which
    // is still empty.
    EXPECT_EQ(f->Q_Criterio_Filtro2->RecordCount(), 0);
    Free(f);
}

}  // namespace
