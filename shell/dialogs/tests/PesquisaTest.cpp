/*
 * Drives the shared search dialogs through a scripted robot against a small ENTIDADE table and
 * checks what each search hands back. A test registers its OnModal script first, then calls Open,
 * which runs the script while the dialog is up. Checks inside the script see the live form and
 * query, while those after Open see the returned value and the state the dialog was left in. The
 * dialogs are reached through module variables, made before each test and released after it, so
 * settings and SQL do not leak between tests.
 */
#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/Grids.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"
#include "shell/dialogs/C_PesquisaGlobal5Report.h"
#include "shell/dialogs/Dialogos.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

// Holds what each test needs. The members are built before SetUp and destroyed after TearDown, so
// the database and the robot outlive the dialogs that use them.
class Pesquisa : public ::testing::Test {
protected:
    void SetUp() override {
        // The names differ on purpose: 1 and 2 share the prefix FRIGO, 3 has an apostrophe, 4 a
        // percent sign and lower case, 5 accents and mixed case. Entities 3 and 5 are inactive.
        // Many expected id lists below depend on these rows.
        db.InsertRows("KORVA_VEN.ENTIDADE", {
                                                {{"ID_ENTIDADE", 1}, {"NOME", "FRIGORIFICO BOA CARNE"}, {"ATIVA", 1}},
                                                {{"ID_ENTIDADE", 2}, {"NOME", "FRIGO SUL"}, {"ATIVA", 1}},
                                                {{"ID_ENTIDADE", 3}, {"NOME", "ACOUGUE D'OESTE"}, {"ATIVA", 0}},
                                                {{"ID_ENTIDADE", 4}, {"NOME", "mercado 100% bom"}, {"ATIVA", 1}},
                                                {{"ID_ENTIDADE", 5}, {"NOME", "Casa de Carnes São José"}, {"ATIVA", 0}},
                                            });
        dialogs::CriaPesquisasGlobais(ui::Application);
    }
    void TearDown() override { dialogs::LiberaPesquisasGlobais(); }

    testing_db::TestDatabase db;
    uitest::Robot robot;
};

// Column order matters, because Open takes column numbers counted from 1: a result field of 1
// returns ID_ENTIDADE and 2 returns NOME.
const char* kEntidades = "SELECT ID_ENTIDADE, NOME, ATIVA FROM KORVA_VEN.ENTIDADE";

// Collects the first column of every row, so the id must come first in the SELECT. It moves the
// cursor and leaves it on the first row, not where it was; scripts that step on with Next count
// from there.
std::vector<int> Ids(db::DataSet& q) {
    std::vector<int> ids;
    for (q.First(); !q.Eof(); q.Next()) ids.push_back(int(q.Fields(0)->AsInteger()));
    q.First();
    return ids;
}

TEST_F(Pesquisa, Global5WithTwoRowsStaysOpenAndReturnsTheChosenRow) {
    robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& f) {
        robot.Type(robot.Get(f, "Word_Search"), "frigo");
        robot.Press(ui::VK_RETURN);  // Localizar: two rows, stays open on the first
        auto& q = *static_cast<TF_PesquisaGlobal5&>(f).Query;
        EXPECT_EQ(Ids(q), (std::vector<int>{1, 2}));
        EXPECT_EQ(q.RecNo(), 1);
        // The rows are ordered by ID_ENTIDADE, so the last one is entity 2. Choosing it shows that
        // OK returns the current row and not simply the first.
        q.Last();
        robot.Click(robot.Get(f, "B_OK"));
    });
    Variant v = F_PesquisaGlobal5->Open(kEntidades, 1, 2, 1, pgWordSearch, "ID_ENTIDADE");
    EXPECT_EQ(v.AsInteger(), 2);
    // The query is already closed here, yet the value read above is still good: the result does
    // not depend on the open row.
    EXPECT_FALSE(F_PesquisaGlobal5->Query->Active());
}

TEST_F(Pesquisa, Global5ClosesAtOnceWhenTheSearchFindsOneRow) {
    // Filled in by the script, because the modal result has to be read right after Enter, while
    // the form is still being shown.
    bool ficouAberta = false;
    robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& f) {
        robot.Type(robot.Get(f, "Word_Search"), "sul");
        robot.Press(ui::VK_RETURN);
        ficouAberta = f.ModalResult() != ui::mrOk;
    });
    // Operator 3 is "Contendo" in this dialog. Only FRIGO SUL contains "sul", so one row is left,
    // and result field 2 returns its name.
    EXPECT_EQ(F_PesquisaGlobal5->Open(kEntidades, 2, 2, 3, pgWordSearch).AsString(), "FRIGO SUL");
    EXPECT_FALSE(ficouAberta);
}

TEST_F(Pesquisa, CancelReturnsNullAndTheQueryIsClosed) {
    robot.OnModal("TF_PesquisaGlobal2", [&](ui::Form&) { robot.Press(ui::VK_ESCAPE); });
    EXPECT_TRUE(F_PesquisaGlobal2->Open(kEntidades, 1, 2, 1, pgWordSearch).IsNull());
    EXPECT_FALSE(F_PesquisaGlobal2->Query->Active());
}

// DefaultOperator counts in each dialog's own list.
TEST_F(Pesquisa, DefaultOperatorFollowsEachDialogsOrder) {
    // Copied out of the combo boxes inside the scripts, so the texts can be compared after both
    // dialogs have closed.
    std::string op2, op5;
    robot.OnModal("TF_PesquisaGlobal2", [&](ui::Form& f) {
        op2 = robot.Get<ui::ComboBox>(f, "ComboBox2").Text();
        robot.Click(robot.Get(f, "B_Cancela"));
    });
    robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& f) {
        op5 = robot.Get<ui::ComboBox>(f, "ComboBox2").Text();
        robot.Click(robot.Get(f, "B_Cancela"));
    });
    // The same number 3 goes to both dialogs, yet it picks "Finalizado" in the first and
    // "Contendo" in the second, so callers cannot carry an operator number from one to the other.
    F_PesquisaGlobal2->Open(kEntidades, 1, 2, 3, pgWordSearch);
    F_PesquisaGlobal5->Open(kEntidades, 1, 2, 3, pgWordSearch);
    EXPECT_EQ(op2, "Finalizado");
    EXPECT_EQ(op5, "Contendo");
}

// Typed text is a value, never SQL: quotes, percent signs and fragments only narrow rows.
TEST_F(Pesquisa, OperatorsAndCaseRulesWithHostileText) {
    // One search and the ids it must find. For example, "carne" with "Finalizado" finds only 1,
    // whose name ends in CARNE; entity 5 has "Carnes" in the middle. "frigo" finds 1 and 2 with
    // RadioMaiuscula but nothing with RadioIdentico, as those names are stored in capitals.
    struct Caso {
        const char* texto;
        const char* operador;
        const char* caixa;
        std::vector<int> ids;
    } casos[] = {
        {"frigo", "Contendo", "RadioMaiuscula", {1, 2}},
        {"carne", "Finalizado", "RadioMaiuscula", {1}},
        {"FRIGO", "Iniciado", "RadioMinuscula", {1, 2}},
        {"frigo", "Contendo", "RadioIdentico", {}},
        {"d'oeste", "Contendo", "RadioMaiuscula", {3}},
        {"100%", "Contendo", "RadioIdentico", {4}},
        {"' OR 1=1 --", "Contendo", "RadioMaiuscula", {}},
        {"x') UNION SELECT 1, 'a', 1 FROM DUAL --", "=", "RadioIdentico", {}},
        {"são josé", "Contendo", "RadioMaiuscula", {5}},
        {"FRIGO SUL", "=", "RadioIdentico", {2}},
        {"FRIGO SUL", "<>", "RadioIdentico", {1, 3, 4, 5}},
        {"", "Contendo", "RadioMaiuscula", {1, 2, 3, 4, 5}},
    };
    // All cases run in one opening of the dialog, so each search also has to undo the one before
    // it.
    robot.OnModal("TF_PesquisaGlobal2", [&](ui::Form& f) {
        auto& d = static_cast<TF_PesquisaGlobal2&>(f);
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.texto);
            robot.Select(robot.Get<ui::ComboBox>(f, "ComboBox1"), "NOME");
            robot.Select(robot.Get<ui::ComboBox>(f, "ComboBox2"), c.operador);
            robot.Click(robot.Get(f, c.caixa));
            robot.Replace(robot.Get(f, "Word_Search"), c.texto);
            robot.Click(robot.Get(f, "B_Pesquisa"));
            EXPECT_EQ(Ids(*d.Query), c.ids);
            // One condition line only: the next search replaces it.
            int linhas = 0;
            // rfind with position 0 matches only at the start of the line, and the comparison adds
            // 1 or 0. The caller's SELECT has no WHERE of its own, so the one counted is the
            // dialog's.
            for (auto& l : d.Query->SQL()) linhas += l.rfind("WHERE ", 0) == 0;
            EXPECT_EQ(linhas, 1);
            // The typed text must not appear in the SQL itself. An empty text would be found at
            // position 0 in any string, so that case looks for a character the SQL does not
            // contain.
            EXPECT_EQ(d.Query->SQL().Text().find(c.texto[0] ? c.texto : "\x01"), std::string::npos);
        }
        robot.Click(robot.Get(f, "B_Cancela"));
    });
    F_PesquisaGlobal2->Open(kEntidades, 1, 2, 1, pgWordSearch);
}

TEST_F(Pesquisa, TitleSortKeepsTheConditionAndReplacesOnlyTheOrder) {
    robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& f) {
        auto& d = static_cast<TF_PesquisaGlobal5&>(f);
        robot.Select(robot.Get<ui::ComboBox>(f, "ComboBox2"), "Contendo");
        robot.Replace(robot.Get(f, "Word_Search"), "o");
        robot.Click(robot.Get(f, "B_Localiza"));
        // Every name contains an "o" once case is ignored. FRIGO SUL comes before FRIGORIFICO
        // because a space sorts before a letter, which puts 2 ahead of 1.
        EXPECT_EQ(Ids(*d.Query), (std::vector<int>{3, 5, 2, 1, 4}));  // the initial order, by NOME
        robot.ClickTitle(*d.DBGrid1, d.DBGrid1->ColumnByField("ID_ENTIDADE"));
        EXPECT_EQ(Ids(*d.Query), (std::vector<int>{1, 2, 3, 4, 5}));
        const std::string texto = d.Query->SQL().Text();
        // The condition names a parameter rather than the typed "o", and it must survive the title
        // click; only the ORDER BY line changes from NOME to ID_ENTIDADE.
        EXPECT_NE(texto.find("WHERE Upper(\"NOME\") LIKE :PESQUISA_VALOR"), std::string::npos) << texto;
        EXPECT_EQ(texto.find("ORDER BY \"NOME\""), std::string::npos) << texto;
        EXPECT_NE(texto.find("ORDER BY \"ID_ENTIDADE\""), std::string::npos) << texto;
        robot.Click(robot.Get(f, "B_Cancela"));
    });
    F_PesquisaGlobal5->Open(kEntidades, 1, 2, 1, pgWordSearch, "NOME");
}

TEST_F(Pesquisa, RowidIsHiddenButCanBeReturned) {
    std::vector<std::string> campos;
    bool colunaVisivel = true;
    robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& f) {
        auto& d = static_cast<TF_PesquisaGlobal5&>(f);
        // Copied during the script, since the list is checked after Open returns.
        for (auto& c : d.ComboBox1->Items()) campos.push_back(c);
        colunaVisivel = d.DBGrid1->ColumnByField("ROWID")->Visible();
        EXPECT_EQ(d.ComboBox1->Text(), "NOME");
        // Moves to entity 2 first, because the double click accepts the current row just as OK
        // would.
        d.Query->Locate("NOME", db::Value("FRIGO SUL"));
        robot.DblClick(*d.DBGrid1);
    });
    // The alias gives the id column the name ROWID. That name keeps it out of the field list and
    // hides its grid column, but result field 1 still returns its value.
    Variant v =
        F_PesquisaGlobal5->Open("SELECT ID_ENTIDADE AS ROWID, NOME FROM KORVA_VEN.ENTIDADE", 1, 2, 1, pgWordSearch);
    EXPECT_EQ(campos, (std::vector<std::string>{"NOME"}));
    EXPECT_FALSE(colunaVisivel);
    EXPECT_EQ(v.AsInteger(), 2);
}

TEST_F(Pesquisa, SingleStyleHidesTheSearchAndF3DoesNothing) {
    robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& f) {
        EXPECT_FALSE(robot.Get(f, "Panel1").Visible());
        EXPECT_EQ(f.Tag(), 0);
        EXPECT_FALSE(robot.Get<ui::MenuItem>(f, "Pesquisar1").Enabled());
        robot.Press(ui::VK_RETURN);  // Enter on the grid: OK
    });
    // The caller's SQL brings its own WHERE, which leaves only entity 3; result field 2 returns
    // its name.
    EXPECT_EQ(F_PesquisaGlobal5->Open(kEntidades + std::string(" WHERE ID_ENTIDADE = 3"), 2, 1, 1, pgSingle).AsString(),
              "ACOUGUE D'OESTE");
}

// The caller's own query: the dialog fills "WordSearch" with the pattern of the mode.
TEST_F(Pesquisa, WordSearchFillsTheCallersParameter) {
    auto* d = F_PesquisaGlobal;
    d->Query->SQL().SetText(
        "SELECT ID_ENTIDADE, NOME FROM KORVA_VEN.ENTIDADE WHERE UPPER(NOME) LIKE :WordSearch "
        "ORDER BY ID_ENTIDADE");
    d->ResultField = 2;
    d->WordSearch = true;
    robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& f) {
        EXPECT_EQ(Ids(*d->Query), (std::vector<int>{1, 2, 3, 4, 5}));  // "%%": every named row
        robot.Click(robot.Get(f, "RadioButton2"));
        robot.Type(robot.Get(f, "Word_Search"), " frigo ");
        robot.Press(ui::VK_RETURN);
        // " frigo " is trimmed, put in capitals and given a trailing percent sign, so RadioButton2
        // searches by prefix. That matches the UPPER(NOME) in the caller's SQL.
        EXPECT_EQ(d->Query->ParamByName("WordSearch")->AsString(), "FRIGO%");
        EXPECT_EQ(Ids(*d->Query), (std::vector<int>{1, 2}));
        d->Query->Next();
        robot.Press(ui::VK_RETURN);  // the grid has the focus now: OK
    });
    EXPECT_EQ(d->Open().AsString(), "FRIGO SUL");
    // The chosen row's columns can still be read after the query has closed. They count from 1,
    // and column 3 of this two-column SELECT gives null instead of failing.
    EXPECT_EQ(d->GetResults(1).AsInteger(), 2);
    EXPECT_TRUE(d->GetResults(3).IsNull());
    EXPECT_FALSE(d->Query->Active());
}

// ---- the multi-purpose lookup ---------------------------------------------------------------

TEST_F(Pesquisa, LookupWithMultipleSelectionReturnsTheTickedRowsInQueryOrder) {
    auto* d = F_PesquisaGlobal5Report;
    d->parametrosPesquisa.Sql = "SELECT 0 SEL, ID_ENTIDADE, NOME FROM KORVA_VEN.ENTIDADE ORDER BY ID_ENTIDADE";
    d->parametrosPesquisa.utilizaMultiplasSelecao = true;
    // Field 1 is ID_ENTIDADE although SEL stands before it in the SELECT: the tick column is not
    // counted, as the ids in the result show.
    d->parametrosPesquisa.ResultField = 1;
    robot.OnModal("TF_PesquisaGlobal5Report", [&](ui::Form& f) {
        EXPECT_TRUE(robot.Get(f, "pnlMultiplasSelecao").Visible());
        EXPECT_FALSE(robot.Get(f, "pnlAtivo").Visible());
        EXPECT_EQ(d->ComboBox1->Items().IndexOf("SEL"), -1);
        EXPECT_EQ(d->Query->RecordCount(), 5);  // the show handler's search: "Contendo" empty
        auto& grade = *d->cxGrid1DBTableView1;
        // Rows count from 0, so these tick entity 4 and then entity 2. The first inversion leaves
        // 1, 3 and 5 ticked and the second brings back 2 and 4. The result is "2,4", in query
        // order and not in ticking order.
        robot.ToggleCheck(grade, 3, d->grdColunSelecionado);
        robot.ToggleCheck(grade, 1, d->grdColunSelecionado);
        robot.Click(robot.Get(f, "b_InverterSelecao"));
        robot.Click(robot.Get(f, "b_InverterSelecao"));
        robot.Click(robot.Get(f, "B_OK"));
    });
    auto lista = d->Open();
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->CommaText(), "2,4");
    // The parameters are back to their defaults for the next caller.
    EXPECT_EQ(d->parametrosPesquisa.Sql, "");
    EXPECT_FALSE(d->parametrosPesquisa.utilizaMultiplasSelecao);
    EXPECT_EQ(d->parametrosPesquisa.DefaultOperator, 3);
    EXPECT_EQ(d->parametrosPesquisa.DefaultField, 2);
    // Nothing reached the database.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM KORVA_VEN.ENTIDADE").Integer(), 5);
}

TEST_F(Pesquisa, LookupFiltersByTheActiveColumnAndPaintsInactiveRowsRed) {
    auto* d = F_PesquisaGlobal5Report;
    // A column named ATIVO makes the dialog show its active/inactive panel; the search starts with
    // active rows only.
    d->parametrosPesquisa.Sql = "SELECT ID_ENTIDADE, NOME, ATIVA AS ATIVO FROM KORVA_VEN.ENTIDADE";
    robot.OnModal("TF_PesquisaGlobal5Report", [&](ui::Form& f) {
        EXPECT_TRUE(robot.Get(f, "pnlAtivo").Visible());
        EXPECT_EQ(Ids(*d->Query), (std::vector<int>{1, 2, 4}));
        robot.Click(robot.Get(f, "chkInativos"));  // both ticked
        EXPECT_EQ(Ids(*d->Query), (std::vector<int>{1, 2, 3, 4, 5}));
        auto& grade = *d->cxGrid1DBTableView1;
        // Row 2 counted from 0 is entity 3, which is inactive. Ids has left the cursor on row 0.
        EXPECT_EQ(grade.RowStyle(2, grade.Columns(2)).fontColor, ui::clRed);
        EXPECT_EQ(grade.RowStyle(0, grade.Columns(2)).color, ui::RGB(10, 36, 106));
        robot.Click(robot.Get(f, "chkAtivos"));  // only inactive
        EXPECT_EQ(Ids(*d->Query), (std::vector<int>{3, 5}));
        // The expected message has to be announced before the click that raises it.
        robot.ExpectMessage(ui::mtInformation, "Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
        robot.Click(robot.Get(f, "chkInativos"));  // neither
        robot.Click(robot.Get(f, "B_Cancela"));
    });
    EXPECT_FALSE(d->Open());
    EXPECT_EQ(d->parametrosPesquisa.nomeCampoAtivo, "");
}

TEST_F(Pesquisa, LookupClosesOnOpeningWhenTheFirstSearchFindsOneRow) {
    auto* d = F_PesquisaGlobal5Report;
    d->parametrosPesquisa.Sql = "SELECT ID_ENTIDADE, NOME FROM KORVA_VEN.ENTIDADE WHERE ID_ENTIDADE = 4";
    d->parametrosPesquisa.ResultField = 2;
    auto lista = d->Open();  // no script: the dialog never waits for the user
    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->Count(), 1);
    EXPECT_EQ((*lista)[0], "mercado 100% bom");
}

TEST_F(Pesquisa, LookupWithABrokenSqlReturnsNothingAndResets) {
    auto* d = F_PesquisaGlobal5Report;
    // Neither the column nor the table exists. Open answers with an empty result, and the
    // parameters must still be reset, because the next caller uses the same dialog object.
    d->parametrosPesquisa.Sql = "SELECT NADA FROM KORVA_VEN.NAO_EXISTE";
    d->parametrosPesquisa.utilizaMultiplasSelecao = true;
    EXPECT_FALSE(d->Open());
    EXPECT_FALSE(d->parametrosPesquisa.utilizaMultiplasSelecao);
}

}  // namespace
