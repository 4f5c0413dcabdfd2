// Base windows: Enter navigation per class, Esc, the title-click sorts and the
// field flags, driven through the robot on the fixture database.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Input.h"
#include "shell/forms/C_Consult_Form.h"
#include "shell/forms/C_Consult_Form5.h"
#include "shell/forms/C_Filter.h"
#include "shell/forms/C_Filter5.h"
#include "shell/forms/C_Form.h"
#include "shell/forms/C_Form5.h"
#include "shell/forms/C_Global_Form7.h"
#include "shell/forms/FormFrame.h"
#include "shell/forms/TitleSort.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

using namespace ui;

// A small descendant of any base window: two edits around a memo, then a grid of
// three columns over the employees.
template <class Base>
class Amostra : public Base {
public:
    // The creation order Edit1, Memo1, Edit2, Grid is the order the Enter tests expect the focus
    // to follow. The query is left closed, so a test that needs rows or fields opens it itself.
    explicit Amostra(Component* owner) : Base(owner) {
        Edit1 = Make<Edit>("Edit1");
        Memo1 = Make<Memo>("Memo1");
        Edit2 = Make<Edit>("Edit2");
        Grid = Make<DBGrid>("DBGrid1");
        Q = std::make_unique<db::Query>();
        Q->SetDatabaseName("Data_Base");
        Q->SQL().SetText("SELECT CODIGO_FUNCIONARIO, NOME, USUARIO FROM KORVA_RH.FUNCIONARIO");
        DS = std::make_unique<db::DataSource>(Q.get());
        Grid->SetDataSource(DS.get());
        for (const char* f : {"CODIGO_FUNCIONARIO", "NOME", "USUARIO"}) Grid->AddColumn(f);
    }
    // The form is passed as owner and frees the control, which is why the members below are plain
    // pointers.
    template <class T>
    T* Make(const char* name) {
        auto* c = new T(this);
        c->SetName(name);
        c->SetParent(this);
        return c;
    }
    Edit *Edit1, *Edit2;
    Memo* Memo1;
    DBGrid* Grid;
    // Declared before DS so that it is destroyed after it: the data source holds a pointer to this
    // query.
    std::unique_ptr<db::Query> Q;
    std::unique_ptr<db::DataSource> DS;
};

// A new fixture is built for each test, so rows, robot state and collected errors do not carry
// over.
struct BaseFormsTest : ::testing::Test {
    testing_db::TestDatabase db;
    uitest::Robot robot;
    std::vector<std::string> errors;
    void SetUp() override {
        // Exceptions reported to the application are only collected here and fail nothing by
        // themselves; a test has to check that errors is empty. The lambda captures the fixture,
        // so TearDown must remove it before the fixture is gone.
        Application->OnException = [this](Component*, const std::exception& e) { errors.push_back(e.what()); };
        db.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1}, {"NOME", "ANA"}, {"USUARIO", "ANA"}});
        db.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 2}, {"NOME", "BRUNO"}, {"USUARIO", "BRUNO"}});
    }
    void TearDown() override { Application->OnException = nullptr; }
};

// memoKeeps tells which of two behaviours the class has: Enter in a memo adds a line break and
// stays, or moves on and leaves the text untouched.
template <class Base>
void EnterCases(uitest::Robot& robot, bool memoKeeps) {
    // A temporary window is built just to ask its class name, so that a failure tells which base
    // it came from.
    SCOPED_TRACE(Base(nullptr).ClassName());
    auto* f = CreateForm<Amostra<Base>>(Application);
    f->Q->Open();
    f->Show();

    robot.Focus(*f->Edit1);
    robot.Press(VK_RETURN);
    EXPECT_EQ(f->ActiveControl(), f->Memo1) << "an edit moves on";

    robot.Press(VK_RETURN);
    if (memoKeeps) {
        EXPECT_EQ(f->ActiveControl(), f->Memo1);
        EXPECT_NE(f->Memo1->Text().find('\n'), std::string::npos) << "the memo took a line break";
    } else {
        EXPECT_EQ(f->ActiveControl(), f->Edit2);
        EXPECT_EQ(f->Memo1->Text(), "");
    }

    // Focus is set explicitly because the memo branch leaves it in different places. Starting at
    // column 1 of 0 to 2, the first Enter reaches 2 and the second wraps to 0, with the focus
    // staying in the grid.
    robot.Focus(*f->Grid);
    f->Grid->SetSelectedIndex(1);
    robot.Press(VK_RETURN);
    EXPECT_EQ(f->ActiveControl(), f->Grid);
    EXPECT_EQ(f->Grid->SelectedIndex(), 2);
    robot.Press(VK_RETURN);
    EXPECT_EQ(f->Grid->SelectedIndex(), 0) << "the last column wraps to the first";
    Free(f);
}

// The memo behaviour does not follow the generation number: TF_Single_Form5 and TFilter keep Enter
// in the memo, while TF_Single_Form, TFilter5 and TCF_Global_Form7 move on.
TEST_F(BaseFormsTest, EnterMovesOnPerClassMemosAndGrids) {
    EnterCases<TF_Single_Form>(robot, false);
    EnterCases<TF_Single_Form5>(robot, true);
    EnterCases<TFilter>(robot, true);
    EnterCases<TFilter5>(robot, false);
    EnterCases<TCF_Global_Form7>(robot, false);
    EXPECT_TRUE(errors.empty());
}

TEST_F(BaseFormsTest, Filter5WithoutFocusIgnoresEnterAndEndsWithModalResults) {
    auto* f = CreateForm<Amostra<TFilter5>>(Application);
    struct Case {
        const char* button;
        TModalResult result;
    } cases[] = {{"SpeedButton2", mrOk}, {"SpeedButton1", mrCancel}};
    // The same window is shown once per button, so this also covers a second ShowModal after the
    // first has ended.
    for (auto& c : cases) {
        SCOPED_TRACE(c.button);
        int exits = 0;
        f->Edit1->OnExit = [&](Component*) { ++exits; };
        // Registered before ShowModal, which does not return until the window ends; the steps run
        // while it is open. The sample does not override ClassName, so it is found under its
        // base's name.
        robot.OnModal("TFilter5", [&](Form& form) {
            robot.Focus(*f->Edit1);
            robot.Click(robot.Get(form, c.button));
        });
        EXPECT_EQ(f->ShowModal(), c.result);
        // Exactly one exit is wanted: none would lose the value being typed, and two would hand it
        // over twice.
        EXPECT_EQ(exits, 1) << "the focused editor handed over its value first";
        // The handler refers to exits, which ends with this pass of the loop, so it must be gone
        // before the window is shown again.
        f->Edit1->OnExit = nullptr;
    }
    // No focused control: Enter does nothing.
    robot.OnModal("TFilter5", [&](Form& form) {
        input::Run(&form, [&] { form.SetActiveControl(nullptr); });
        robot.Press(VK_RETURN);
        EXPECT_EQ(form.ActiveControl(), nullptr);
        // Since Enter is expected to do nothing here, the window has to be ended by hand or
        // ShowModal would never return.
        form.SetModalResult(mrCancel);
    });
    f->ShowModal();
    Free(f);
}

TEST_F(BaseFormsTest, EscClosesSingleWindowsThroughSair) {
    // Wraps the button's own handler to count calls and then runs it. A count of 1 with the window
    // hidden shows that Esc went through the button's click and did not close the form by another
    // way. The helper also frees the form.
    auto single = [&](Form* f, SpeedButton* sair) {
        int clicks = 0;
        auto previous = sair->OnClick;
        sair->OnClick = [&](Component* s) {
            ++clicks;
            previous(s);
        };
        robot.Press(VK_ESCAPE);
        EXPECT_FALSE(f->Visible());
        EXPECT_EQ(clicks, 1);
        Free(f);
    };
    {
        auto* f = CreateForm<Amostra<TF_Single_Form>>(Application);
        f->Show();
        robot.Focus(*f->Edit1);
        single(f, f->B_Sair);
    }
    {
        auto* f = CreateForm<Amostra<TF_Single_Form5>>(Application);
        f->Show();
        // No control is focused by the test this time, so Esc has to work with whatever focus Show
        // left.
        single(f, f->B_Sair);
    }
    // Modal, the window ends with Cancel.
    auto* f = CreateForm<Amostra<TF_Single_Form5>>(Application);
    robot.OnModal("TF_Single_Form5", [&](Form&) { robot.Press(VK_ESCAPE); });
    EXPECT_EQ(f->ShowModal(), mrCancel);
    Free(f);
}

// The visible tool-bar buttons of a window, in the order they stand.
std::string Barra(const ToolBar& bar) {
    // Hidden buttons are skipped and take no room. Each visible one must start where the one
    // before ended: widths 70 and 50 need lefts 0 and 70, and a third would start at 120. A gap or
    // overlap fails here, whatever the returned names are.
    std::string out;
    int x = 0;
    for (Control* c : bar.ButtonOrder()) {
        if (!c->Visible()) continue;
        EXPECT_EQ(c->Left(), x) << c->Name();
        x += c->Width();
        out += (out.empty() ? "" : " ") + c->Name();
    }
    return out;
}

// A descendant's buttons go before the inherited Sair; a show handler that places Sair
// by code has its way.
template <class Base>
void SairCases(const std::string& inherited) {
    SCOPED_TRACE(Base(nullptr).ClassName());
    // The blank is added only when there are inherited names, so an empty list gives "B_Extra
    // B_Sair" with no leading space.
    const std::string antes = inherited.empty() ? "" : inherited + " ";
    auto* f = CreateForm<Amostra<Base>>(Application);
    forms::ToolBarButton(f, "B_Extra", f->ToolBar1, "E&xtra", "", 70);
    f->Show();
    EXPECT_EQ(Barra(*f->ToolBar1), antes + "B_Extra B_Sair");
    Free(f);

    // A fresh window is needed, as showing the first one has already arranged its bar. OnShow is
    // set before Show, and the position it gives to Sair must survive the arranging, with the
    // other buttons keeping their order behind it.
    f = CreateForm<Amostra<Base>>(Application);
    forms::ToolBarButton(f, "B_Extra", f->ToolBar1, "E&xtra", "", 70);
    f->OnShow = [f](Component*) { f->B_Sair->SetLeft(0); };
    f->Show();
    EXPECT_EQ(Barra(*f->ToolBar1), "B_Sair " + antes + "B_Extra");
    Free(f);
}

// The expected names include separators as well as buttons, because Barra lists every visible
// control on the bar. Adding a visible control to one of these bases means changing its list here.
TEST_F(BaseFormsTest, SairClosesTheToolBarOfTheBaseWindows) {
    SairCases<TF_Single_Form>("");
    SairCases<TF_Consult_Form>("b_detalhe b_imprime ToolButton1");
    SairCases<TF_Single_Form5>("Panel_Separator_1");
    SairCases<TF_Consult_Form5>("Panel_Separator_1 ToolButton1 b_detalhe b_imprime B_Localiza");
}

TEST_F(BaseFormsTest, SortTextsAtTheMarkers) {
    using forms::OrdenaTextoBrowse2;
    using forms::OrdenaTextoBrowse5;
    using forms::OrdenaTextoConsulta;
    // The SQL text itself carries the sort state from click to click. In browse 2 with directions,
    // NOME goes from no order to ASC, then DESC, then ASC again, while a click on CODIGO starts at
    // ASC. Without a marker the consult sort appends both markers and the order, whereas browse 2
    // wraps the whole select as X. A quote inside a column name is doubled, so A"B becomes "A""B".
    struct Case {
        const char* name;
        std::function<void(core::StringList&)> sort;
        std::string before, after;
    } cases[] = {
        {"consult, no marker", [](auto& s) { OrdenaTextoConsulta(s, "NOME"); }, "SELECT * FROM T\n",
         "SELECT * FROM T\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"NOME\"\n"},
        {"consult, second click replaces the last two lines", [](auto& s) { OrdenaTextoConsulta(s, "CODIGO"); },
         "SELECT * FROM T\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"NOME\"\n",
         "SELECT * FROM T\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"CODIGO\"\n"},
        {"consult, quote in the name doubled", [](auto& s) { OrdenaTextoConsulta(s, "A\"B"); },
         "SELECT 1 \"A\"\"B\" FROM DUAL\n",
         "SELECT 1 \"A\"\"B\" FROM DUAL\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"A\"\"B\"\n"},
        {"browse 5, where marker kept", [](auto& s) { OrdenaTextoBrowse5(s, "NOME"); },
         "SELECT * FROM T\n/* Clausula WHERE */\nWHERE X = 1\n",
         "SELECT * FROM T\n/* Clausula WHERE */\nWHERE X = 1\n/* Clausula ORDER BY */\nORDER BY \"NOME\"\n"},
        {"browse 5, table view direction", [](auto& s) { OrdenaTextoBrowse5(s, "NOME", " DESC"); },
         "SELECT * FROM T\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"NOME\" ASC\n",
         "SELECT * FROM T\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"NOME\" DESC\n"},
        {"browse 2, no marker wraps", [](auto& s) { OrdenaTextoBrowse2(s, "NOME", true); }, "SELECT * FROM T\n",
         "SELECT * FROM (SELECT * FROM T\n) X\n/* Clausula ORDER BY */\nORDER BY \"NOME\" ASC /* ORDER ASC */\n"},
        {"browse 2, same column flips", [](auto& s) { OrdenaTextoBrowse2(s, "NOME", true); },
         "SELECT * FROM T\n/* Clausula ORDER BY */\nORDER BY \"NOME\" ASC /* ORDER ASC */\n",
         "SELECT * FROM T\n/* Clausula ORDER BY */\nORDER BY \"NOME\" DESC /* ORDER DESC */\n"},
        {"browse 2, descending flips back", [](auto& s) { OrdenaTextoBrowse2(s, "NOME", true); },
         "SELECT * FROM T\n/* Clausula ORDER BY */\nORDER BY \"NOME\" DESC /* ORDER DESC */\n",
         "SELECT * FROM T\n/* Clausula ORDER BY */\nORDER BY \"NOME\" ASC /* ORDER ASC */\n"},
        {"browse 2, another column ascends", [](auto& s) { OrdenaTextoBrowse2(s, "CODIGO", true); },
         "SELECT * FROM T\n/* Clausula ORDER BY */\nORDER BY \"NOME\" ASC /* ORDER ASC */\n",
         "SELECT * FROM T\n/* Clausula ORDER BY */\nORDER BY \"CODIGO\" ASC /* ORDER ASC */\n"},
        {"browse 2 plain, no direction", [](auto& s) { OrdenaTextoBrowse2(s, "NOME", false); },
         "SELECT * FROM T\n/* Clausula ORDER BY */\nORDER BY \"X\"\n",
         "SELECT * FROM T\n/* Clausula ORDER BY */\nORDER BY \"NOME\"\n"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::StringList sql;
        // Fixes the separator, so that Text() gives the same string on every platform; it also
        // ends the last line with a break, which is why the expected texts end in one.
        sql.SetLineBreak("\n");
        sql.SetText(c.before);
        c.sort(sql);
        EXPECT_EQ(sql.Text(), c.after);
    }
}

TEST_F(BaseFormsTest, SearchSortWithoutMarkers) {
    // Here the order is found in the plain text. No order becomes ASC and ASC becomes DESC, but an
    // order on just that column with no direction is removed altogether. The double blanks before
    // where and order are part of the expected result, since whole strings are compared.
    struct Case {
        const char* name;
        std::string before, after;
    } cases[] = {
        {"plain", "select * from t\n", "select * from t\n order by \"NOME\" ASC /* ORDER ASC */"},
        {"with condition", "select * from t where a = :a\n",
         "select * from t  where a = :a order by \"NOME\" ASC /* ORDER ASC */"},
        {"toggles to descending", "select * from t order by \"NOME\" ASC /* ORDER ASC */\n",
         "select * from t  order by \"NOME\" DESC /* ORDER DESC */"},
        {"exactly that column: the order goes", "select * from t where a = 1 order by \"NOME\"\n",
         "select * from t  where a = 1"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(forms::OrdenaTextoPesquisa(c.before, "NOME"), c.after);
    }
}

TEST_F(BaseFormsTest, TitleClickReopensTheQueryAndSearchSortFallsBack) {
    auto* f = CreateForm<Amostra<TF_Consult_Form5>>(Application);
    f->Grid->OnTitleClick = [f](Component*, GridColumn* c) { f->CliqueTitulo(c); };
    f->Q->Open();
    // Moves to the second employee first, so that record 1 after the click proves the query was
    // reopened and not merely left where it was.
    f->Q->Last();
    input::Run(f->Grid, [&] { f->Grid->UserClickTitle(f->Grid->Columns(1)); });
    EXPECT_TRUE(f->Q->Active());
    EXPECT_EQ(f->Q->RecNo(), 1);
    EXPECT_EQ(f->Q->SQL()[f->Q->SQL().Count() - 1], "ORDER BY \"NOME\"");
    // The last cursor recorded must be the default one, so a busy cursor cannot stay behind after
    // the sort.
    EXPECT_EQ(robot.cursors.back(), TCursor::crDefault);

    // The marker-less sort on a column the query does not have: message, old text, abort.
    f->Q->SQL().SetText("SELECT CODIGO_FUNCIONARIO, NOME FROM KORVA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO > :C");
    // Of the two employees only code 2 is above 1, which gives the single record checked at the
    // end.
    f->Q->ParamByName("C")->SetAsInteger(1);
    f->Q->Open();
    // Read back from the list and not repeated as a literal, because the list may add a line break
    // to the text it was given.
    const std::string old = f->Q->SQL().Text();
    // The grid accepts a column the select lacks; the failure comes only when the query is opened
    // with the new order.
    GridColumn* bad = f->Grid->AddColumn("NAO_EXISTE");
    robot.ExpectMessage(mtError, "Erro no filtro!");
    input::Run(f->Grid, [&] { forms::OrdenaGridPesquisa(f->Grid, bad); });
    EXPECT_EQ(f->Q->SQL().Text(), old);
    EXPECT_TRUE(f->Q->Active());
    // Had the parameter been lost, the comparison with null would match no row and the count would
    // be 0.
    EXPECT_EQ(f->Q->RecordCount(), 1) << "the parameter came back with the old text";
    // The abort must end the click quietly: the user sees the one message, and nothing more
    // reaches the application's handler.
    EXPECT_TRUE(errors.empty());
    Free(f);
}

TEST_F(BaseFormsTest, FieldFlagsOfTheThirdGeneration) {
    auto* f = CreateForm<Amostra<TCF_Global_Form7>>(Application);
    f->Q->Open();
    // The lower-case name shows that fields are matched ignoring case. Fields left out of the list
    // are changed too: NOME ends with pfInUpdate alone, so it takes no part in the where clause of
    // an update.
    f->SetFlagKey(f->Q.get(), {"CODIGO_FUNCIONARIO", "usuario"});
    EXPECT_EQ(f->Q->FieldByName("CODIGO_FUNCIONARIO")->ProviderFlags(), db::pfInUpdate | db::pfInWhere | db::pfInKey);
    EXPECT_EQ(f->Q->FieldByName("USUARIO")->ProviderFlags(), db::pfInUpdate | db::pfInWhere | db::pfInKey);
    EXPECT_EQ(f->Q->FieldByName("NOME")->ProviderFlags(), db::pfInUpdate);

    // Set to true first, so that the check below proves SetFlagField cleared it and did not just
    // find it false.
    f->Q->FieldByName("NOME")->SetRequired(true);
    f->SetFlagField(f->Q.get(), {"NOME"}, db::pfHidden);
    // The given flags replace the old ones and are not added to them: the pfInUpdate that NOME had
    // is gone.
    EXPECT_EQ(f->Q->FieldByName("NOME")->ProviderFlags(), db::pfHidden);
    EXPECT_FALSE(f->Q->FieldByName("NOME")->Required());
    // An unknown field name raises an exception instead of being skipped, even with no flags to
    // set.
    EXPECT_THROW(f->SetFlagField(f->Q.get(), {"NADA"}, 0), std::exception);
    Free(f);
}

}  // namespace
