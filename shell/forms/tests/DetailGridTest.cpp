// Record editors: save inside a transaction, a failing commit procedure rolled back,
// close with Yes/No/Cancel, delete with and without the question, read-only mode.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Routines.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Input.h"
#include "shell/forms/C_DetailGrid2.h"
#include "shell/forms/C_DetailGrid5.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

using namespace ui;

// A small editor of employees on either generation.
template <class Base>
class TF_Funcionario : public Base {
public:
    // The edit reaches its data only through DS, which has no dataset until Liga is called.
    // Handlers are set here as lambdas, so the counters below see each event before or around the
    // base class's own handling.
    explicit TF_Funcionario(Component* owner) : Base(owner) {
        this->SetName("F_Funcionario");
        DS = std::make_unique<db::DataSource>();
        edtNome = new DBEdit(this);
        edtNome->SetName("edtNome");
        edtNome->SetParent(this);
        edtNome->SetDataSource(DS.get());
        edtNome->SetDataField("NOME");
        Grid = new DBGrid(this);
        Grid->SetName("DBGrid1");
        Grid->SetParent(this);
        edtNome->OnExit = [this](Component*) { ++exits; };
        this->OnCreate = [this](Component* s) { FormCreate(s); };
        // Counts first and then hands over to the base handler, so a base form that puts its own
        // show handler in place of this one, or runs it again, shows up as a difference in the
        // count.
        this->OnShow = [this](Component* s) {
            ++shows;
            Base::FormShow(s);
        };
    }
    // The base part runs first; the first field and the commit hook are set on top of what it
    // prepared.
    void FormCreate(Component* s) {
        Base::FormCreate(s);
        this->FirstTabField = edtNome;
        // Stands in for the commit procedure. The flag is recorded before the throw, so a failed
        // attempt counts too: one failure followed by a success leaves {false, false}. The
        // argument is true for a deletion and false for a save.
        this->OnCommit = [this](bool isDelete) {
            commits.push_back(isDelete);
            if (failCommit) throw core::Exception("ORA-20001: falha no commit");
        };
    }
    // Needed wherever the edit has to show or change the row. The deletion tests may skip it,
    // because ExcluiRegistro is given the query itself.
    void Liga(db::Query* q) { DS->SetDataSet(q); }
    DBEdit* edtNome;
    DBGrid* Grid;
    std::unique_ptr<db::DataSource> DS;
    int exits = 0, shows = 0;
    bool failCommit = false;
    std::vector<bool> commits;
};

// Each test starts with one stored row, key 1 and name ANA, and with Q open on it under cached
// updates. Q is declared after db and so is destroyed before it.
struct DetailGridTest : ::testing::Test {
    testing_db::TestDatabase db;
    uitest::Robot robot;
    db::Query Q;
    std::vector<std::string> errors;
    void SetUp() override {
        // Exceptions that reach the application's handler, such as one raised by a robot click,
        // end up in this list, so a test can go on after them and check the text later.
        Application->OnException = [this](Component*, const std::exception& e) { errors.push_back(e.what()); };
        db.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1}, {"NOME", "ANA"}, {"USUARIO", "ANA"}});
        Q.SetDatabaseName("Data_Base");
        Q.SQL().SetText("SELECT CODIGO_FUNCIONARIO, NOME, USUARIO FROM KORVA_RH.FUNCIONARIO ORDER BY 1");
        Q.SetCachedUpdates(true);
        Q.SetUpdateTableName("KORVA_RH.FUNCIONARIO");
        // Every new row gets key 2. A test that stores one must delete it before inserting again,
        // and Nome(2) tells whether the new row reached the database.
        Q.OnNewRecord = [](db::DataSet* d) { d->FieldByName("CODIGO_FUNCIONARIO")->SetAsInteger(2); };
        Q.Open();
    }
    // The handler holds a pointer to this fixture, which does not outlive the test.
    void TearDown() override { Application->OnException = nullptr; }
    std::string Nome(int codigo) {
        db::Value v =
            db.Scalar("SELECT NOME FROM KORVA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = " + std::to_string(codigo));
        return v.IsNull() ? "<none>" : v.Text();
    }
};

template <class Base>
void SavesTypedValueOnce(DetailGridTest& t, const char* cls) {
    SCOPED_TRACE(cls);
    auto* f = CreateForm<TF_Funcionario<Base>>(Application);
    f->Liga(&t.Q);
    // The script has to be registered before NovoRegistro, since that call opens the modal window
    // and returns only when it has closed. The checks inside the script therefore run while the
    // editor is open, those after the call once it is gone.
    t.robot.OnModal(cls, [&](Form&) {
        EXPECT_EQ(f->ActiveControl(), f->edtNome) << "the first field has the focus";
        t.robot.Type(*f->edtNome, "CARLOS");
        t.robot.Click(*f->B_Grava);
    });
    f->NovoRegistro(&t.Q);
    EXPECT_EQ(t.Nome(2), "CARLOS");
    EXPECT_EQ(f->exits, 1) << "the edit's exit handler ran exactly once";
    // One entry means one run of the commit hook, and false means that it was told of a save, not
    // a deletion.
    EXPECT_EQ(f->commits, std::vector<bool>{false});
    EXPECT_FALSE(t.Q.UpdatesPending());
    EXPECT_FALSE(t.db.Database().InTransaction());
    Free(f);
    // The next call inserts key 2 again, so the row is removed and Q reopened to forget it as
    // well.
    t.db.Exec("DELETE FROM KORVA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 2");
    t.Q.Close();
    t.Q.Open();
}

// Both generations must pass the same script; the helper cleans up after itself, so they can share
// one fixture.
TEST_F(DetailGridTest, SaveWritesTheTypedValueInsideOneTransaction) {
    SavesTypedValueOnce<TF_DetailGrid2>(*this, "TF_DetailGrid2");
    SavesTypedValueOnce<TF_DetailGrid5>(*this, "TF_DetailGrid5");
    EXPECT_TRUE(errors.empty());
}

TEST_F(DetailGridTest, FailingCommitProcedureRollsBackAndKeepsTheRowInEdit) {
    auto* f = CreateForm<TF_Funcionario<TF_DetailGrid5>>(Application);
    f->Liga(&Q);
    // Stays set for the whole test, so no save can succeed and the only way out of the window is
    // to discard.
    f->failCommit = true;
    robot.OnModal("TF_DetailGrid5", [&](Form&) {
        robot.Type(*f->edtNome, "CARLOS");
        // The exception does not come out of this click; it goes to the application's handler,
        // which is why the script can continue and the error is looked up after the window has
        // closed.
        robot.Click(*f->B_Grava);
        EXPECT_TRUE(f->Visible()) << "the editor stays open";
        // The row began as an insert but is in Edit after the failure, with the typed text still
        // in the field, so the user could save again without typing.
        EXPECT_EQ(Q.State(), db::DataSetState::Edit);
        EXPECT_EQ(Q.FieldByName("NOME")->AsString(), "CARLOS");
        EXPECT_EQ(Nome(2), "<none>") << "the row was rolled back";
        EXPECT_FALSE(db.Database().InTransaction());
        // The user corrects nothing and leaves without saving.
        robot.ExpectMessage(mtConfirmation, "Dados alterados. Deseja gravar o registro?", mrNo);
        // The expected message has to be known before this click, because the question opens
        // during it. Answering No drops the row.
        robot.Click(*f->B_Sair);
    });
    f->NovoRegistro(&Q);
    // An assert, because the next line reads the first element and would be out of bounds on an
    // empty list.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "ORA-20001: falha no commit");
    EXPECT_EQ(Nome(2), "<none>");
    EXPECT_FALSE(Q.UpdatesPending());
    // Only ANA is left: discarding also took the unsaved row out of Q, not just out of the pending
    // updates.
    EXPECT_EQ(Q.RecordCount(), 1);
    Free(f);
}

// The commit procedure fails once, the user saves again: the row is written then,
// with or without cached updates on the query (without them the first post would
// have marked the row unchanged and the second save written nothing).
template <class Base>
void SavesAgainAfterAFailedCommit(DetailGridTest& t, const char* cls, bool cached, bool insert) {
    SCOPED_TRACE(std::string(cls) + (cached ? ", cached" : ", not cached") + (insert ? ", new" : ", change"));
    // The query is closed while the cache setting changes. Reopening also drops whatever the
    // previous combination left in it, which is why the cleanup at the end of this helper need not
    // reopen.
    t.Q.Close();
    t.Q.SetCachedUpdates(cached);
    t.Q.Open();
    // The helper runs eight times in one fixture and expects exactly one error per run.
    t.errors.clear();
    auto* f = CreateForm<TF_Funcionario<Base>>(Application);
    f->Liga(&t.Q);
    f->failCommit = true;
    // A new row takes key 2 from OnNewRecord; a change works on ANA, key 1. All checks on stored
    // data below use this key.
    const int codigo = insert ? 2 : 1;
    t.robot.OnModal(cls, [&](Form&) {
        // Replaces instead of typing, because in the change case the edit already holds ANA.
        t.robot.Replace(*f->edtNome, "CARLOS");
        t.robot.Click(*f->B_Grava);
        EXPECT_TRUE(f->Visible());
        EXPECT_EQ(t.Nome(codigo), insert ? "<none>" : "ANA") << "rolled back";
        // Nothing is typed again before the second click, so that save depends entirely on the
        // value and the modified state that the failed one left in the row.
        f->failCommit = false;
        t.robot.Click(*f->B_Grava);
    });
    if (insert) f->NovoRegistro(&t.Q);
    else f->AlteraRegistro(&t.Q);
    EXPECT_EQ(t.errors, std::vector<std::string>{"ORA-20001: falha no commit"});
    EXPECT_EQ(t.Nome(codigo), "CARLOS");
    // The first entry is the attempt that threw, the second the one that went through.
    EXPECT_EQ(f->commits, (std::vector<bool>{false, false}));
    EXPECT_FALSE(t.Q.UpdatesPending());
    EXPECT_EQ(t.Q.CachedUpdates(), cached) << "the query keeps its own setting";
    EXPECT_FALSE(t.db.Database().InTransaction());
    Free(f);
    // Undoes both variants without asking which one ran: after a change there is no row 2 to
    // delete, and after an insert row 1 already holds ANA.
    t.db.Exec("DELETE FROM KORVA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 2");
    t.db.Exec("UPDATE KORVA_RH.FUNCIONARIO SET NOME = 'ANA' WHERE CODIGO_FUNCIONARIO = 1");
}

TEST_F(DetailGridTest, SavingAgainAfterAFailedCommitWritesTheRow) {
    // Two cache settings, new or changed row, and two generations make eight runs.
    for (bool cached : {true, false})
        for (bool insert : {true, false}) {
            SavesAgainAfterAFailedCommit<TF_DetailGrid2>(*this, "TF_DetailGrid2", cached, insert);
            SavesAgainAfterAFailedCommit<TF_DetailGrid5>(*this, "TF_DetailGrid5", cached, insert);
        }
}

// Without cached updates a failed save that the user abandons leaves the query as the
// database is, and a failed deletion keeps the row.
TEST_F(DetailGridTest, AbandonedSaveAndFailedDeleteWithoutCachedUpdates) {
    Q.Close();
    Q.SetCachedUpdates(false);
    Q.Open();
    auto* f = CreateForm<TF_Funcionario<TF_DetailGrid5>>(Application);
    f->Liga(&Q);
    f->failCommit = true;
    robot.OnModal("TF_DetailGrid5", [&](Form&) {
        robot.Replace(*f->edtNome, "CARLOS");
        // This save fails, so the window stays open with CARLOS in the row, and the next click has
        // to answer the question about it.
        robot.Click(*f->B_Grava);
        robot.ExpectMessage(mtConfirmation, "Dados alterados. Deseja gravar o registro?", mrNo);
        robot.Click(*f->B_Sair);
    });
    f->AlteraRegistro(&Q);
    EXPECT_EQ(Nome(1), "ANA");
    // Q must show ANA again, matching the table. A leftover CARLOS would be a value that was never
    // committed.
    EXPECT_EQ(Q.FieldByName("NOME")->AsString(), "ANA");
    EXPECT_FALSE(Q.UpdatesPending());
    EXPECT_FALSE(Q.CachedUpdates());
    // The hook still fails. Called directly and not through a click, the deletion throws to its
    // caller instead of filling the error list. With the question switched off, the last argument
    // serves as the answer.
    EXPECT_THROW(f->ExcluiRegistro(&Q, false, mrYes), core::Exception);
    EXPECT_EQ(Nome(1), "ANA");
    EXPECT_EQ(Q.RecordCount(), 1) << "the row is still shown";
    // Checked again after the deletion, so neither failing path may leave the query with a changed
    // setting.
    EXPECT_FALSE(Q.CachedUpdates());
    Free(f);
}

TEST_F(DetailGridTest, CloseWithChangesAsksYesNoCancel) {
    // The field closes tells whether the first answer ends the window. Where it does not, a second
    // round answers No, so the stored name is ANA for Cancel as well.
    struct Case {
        const char* name;
        int answer;
        bool closes;
        std::string stored;
    } cases[] = {
        {"yes saves", mrYes, true, "ANA MARIA"},
        {"no discards", mrNo, true, "ANA"},
        {"cancel keeps the window open", mrCancel, false, "ANA"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* f = CreateForm<TF_Funcionario<TF_DetailGrid2>>(Application);
        f->Liga(&Q);
        Q.First();
        bool stillOpen = false;
        robot.OnModal("TF_DetailGrid2", [&](Form&) {
            robot.Replace(*f->edtNome, "ANA MARIA");
            robot.Press(VK_TAB);  // this generation asks only about what reached the field
            robot.ExpectMessage(mtConfirmation, "Dados alterados. Deseja gravar o registro?", c.answer);
            robot.Press(VK_ESCAPE);
        });
        // Runs only if the window is still there after Cancel. It sets the flag as proof and
        // leaves with No, as otherwise the modal call would not return.
        if (!c.closes)
            robot.OnModal("TF_DetailGrid2", [&](Form&) {
                stillOpen = true;
                robot.ExpectMessage(mtConfirmation, "Dados alterados. Deseja gravar o registro?", mrNo);
                robot.Press(VK_ESCAPE);
            });
        f->AlteraRegistro(&Q);
        EXPECT_EQ(stillOpen, !c.closes);
        EXPECT_EQ(Nome(1), c.stored);
        EXPECT_FALSE(Q.UpdatesPending());
        Free(f);
        // The Yes case stores ANA MARIA, while the cases after it expect to start from ANA. Q is
        // reopened to read the restored name.
        db.Exec("UPDATE KORVA_RH.FUNCIONARIO SET NOME = 'ANA' WHERE CODIGO_FUNCIONARIO = 1");
        Q.Close();
        Q.Open();
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(DetailGridTest, DeleteAsksOrTakesTheGivenAnswer) {
    // The first generation here takes no arguments and always asks. The other one either asks or
    // takes the answer from the caller: 6 deletes, 7 keeps the row.
    struct Case {
        const char* name;
        bool gen5, pergunta;
        int resposta;  // the dialog's answer, or Retorno
        bool deleted;
    } cases[] = {
        {"gen 2, yes", false, true, mrYes, true},       {"gen 2, no", false, true, mrNo, false},
        {"gen 5, asked, yes", true, true, mrYes, true}, {"gen 5, not asked, 6", true, false, 6, true},
        {"gen 5, not asked, 7", true, false, 7, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rereads the row that the previous case may have deleted and put back directly in the
        // table.
        Q.Close();
        Q.Open();
        if (c.pergunta)
            robot.ExpectMessage(mtConfirmation, c.gen5 ? "Deseja excluir registro?" : "Deseja excluir registro?",
                                c.resposta);
        if (c.gen5) {
            auto* f = CreateForm<TF_Funcionario<TF_DetailGrid5>>(Application);
            f->ExcluiRegistro(&Q, c.pergunta, c.resposta);
            // A refused deletion must not reach the commit hook at all, so the list is empty and
            // does not hold a false.
            EXPECT_EQ(f->commits, c.deleted ? std::vector<bool>{true} : std::vector<bool>{});
            Free(f);
        } else {
            auto* f = CreateForm<TF_Funcionario<TF_DetailGrid2>>(Application);
            f->ExcluiRegistro(&Q);
            Free(f);
        }
        EXPECT_EQ(Nome(1), c.deleted ? "<none>" : "ANA");
        // Three of the five cases remove row 1; it is put back so that the next one has something
        // to delete.
        if (c.deleted)
            db.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1}, {"NOME", "ANA"}, {"USUARIO", "ANA"}});
    }
}

// The counterpart, with cached updates on, of the failed deletion above: the table, the rows in Q
// and the pending updates must all return to their earlier state.
TEST_F(DetailGridTest, FailedDeleteRollsBackAndCancelsTheCache) {
    auto* f = CreateForm<TF_Funcionario<TF_DetailGrid5>>(Application);
    f->failCommit = true;
    EXPECT_THROW(f->ExcluiRegistro(&Q, false, mrYes), core::Exception);
    EXPECT_EQ(Nome(1), "ANA");
    EXPECT_EQ(Q.RecordCount(), 1) << "the deleted row is back in the cache";
    EXPECT_FALSE(Q.UpdatesPending());
    EXPECT_FALSE(db.Database().InTransaction());
    Free(f);
}

TEST_F(DetailGridTest, ReadOnlyModeLocksUntilTheNextNew) {
    // Set before the form exists, so the lock is in force from its first opening.
    db.Database().Session().SetVar("PKG_KORVA.NO_UPDATE", db::Value(1));
    auto* f = CreateForm<TF_Funcionario<TF_DetailGrid5>>(Application);
    f->Liga(&Q);
    robot.OnModal("TF_DetailGrid5", [&](Form&) {
        EXPECT_FALSE(f->B_Novo->Enabled());
        EXPECT_FALSE(f->B_Grava->Enabled());
        // The exit button and menu item stay usable; the script needs the button to leave the
        // window.
        EXPECT_TRUE(f->B_Sair->Enabled());
        EXPECT_FALSE(f->Novo1->Enabled());
        EXPECT_FALSE(f->Modifica1->Enabled());
        EXPECT_TRUE(f->Sair1->Enabled());
        EXPECT_TRUE(f->Grid->ReadOnly());
        EXPECT_TRUE(f->edtNome->Enabled()) << "edits are not touched";
        robot.Click(*f->B_Sair);
    });
    f->AlteraRegistro(&Q);
    // The flag outlives the call, so the next opening starts from an already locked form.
    EXPECT_TRUE(f->NO_Update);
    // A second read-only opening must not record the locked states as the originals.
    robot.OnModal("TF_DetailGrid5", [&](Form&) { robot.Click(*f->B_Sair); });
    f->AlteraRegistro(&Q);

    // A null value lifts the restriction. Had the second opening saved the locked states, the
    // buttons would stay disabled in the script below.
    db.Database().Session().SetVar("PKG_KORVA.NO_UPDATE", db::Value());
    const int showsBefore = f->shows;
    robot.OnModal("TF_DetailGrid5", [&](Form&) {
        EXPECT_TRUE(f->B_Novo->Enabled());
        EXPECT_TRUE(f->B_Grava->Enabled());
        EXPECT_TRUE(f->Novo1->Enabled());
        EXPECT_FALSE(f->Grid->ReadOnly());
        // Nothing is typed, yet leaving a new record raises the question here, so the script has
        // to answer it.
        robot.ExpectMessage(mtConfirmation, "Dados alterados. Deseja gravar o registro?", mrNo);
        robot.Click(*f->B_Sair);
    });
    f->NovoRegistro(&Q);
    EXPECT_EQ(f->shows, showsBefore + 1) << "the show handler came back";
    EXPECT_EQ(f->SavedCount(), 0);
    Free(f);
}

TEST_F(DetailGridTest, NewSavesStartsAnotherRowAndRerunsShow) {
    auto* f = CreateForm<TF_Funcionario<TF_DetailGrid2>>(Application);
    f->Liga(&Q);
    int shows = 0;
    robot.OnModal("TF_DetailGrid2", [&](Form&) {
        // Taken inside the window, after the opening itself was counted, so that the later
        // difference is due to the New button alone.
        shows = f->shows;
        robot.Type(*f->edtNome, "CARLOS");
        // One click does two things: it stores CARLOS under key 2 and puts Q into another insert,
        // with the window still open.
        robot.Click(*f->B_Novo);
        EXPECT_EQ(Nome(2), "CARLOS");
        EXPECT_EQ(Q.State(), db::DataSetState::Insert);
        EXPECT_EQ(f->shows, shows + 1);
        // The second row also received key 2 from OnNewRecord; it is discarded here and never sent
        // to the table.
        robot.ExpectMessage(mtConfirmation, "Dados alterados. Deseja gravar o registro?", mrNo);
        robot.Click(*f->B_Sair);
    });
    f->NovoRegistro(&Q);
    EXPECT_EQ(Q.State(), db::DataSetState::Browse) << "the pending insert was cancelled";
    EXPECT_TRUE(errors.empty());
    Free(f);
}

TEST_F(DetailGridTest, ConsultationDisablesSaveAndNewForTheCall) {
    auto* f = CreateForm<TF_Funcionario<TF_DetailGrid5>>(Application);
    f->Liga(&Q);
    f->B_Novo->SetEnabled(false);  // a descendant's own choice survives the call
    robot.OnModal("TF_DetailGrid5", [&](Form&) {
        EXPECT_FALSE(f->B_Grava->Enabled());
        EXPECT_FALSE(f->Grava1->Enabled());
        robot.Click(*f->B_Sair);
    });
    f->ConsultaRegistro(&Q);
    // What was enabled before the call is enabled again, while New, disabled beforehand, stays so.
    // Simply enabling everything at the end would fail the last check.
    EXPECT_TRUE(f->B_Grava->Enabled());
    EXPECT_TRUE(f->Grava1->Enabled());
    EXPECT_FALSE(f->B_Novo->Enabled());
    Free(f);
}

}  // namespace
