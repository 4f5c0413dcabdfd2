// Browse windows: rights to buttons, filters that never pile up, the sort column
// handed to the next filter, buttons following the rows, the one-row refresh.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Text.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Routines.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Input.h"
#include "shell/GlobalListas.h"
#include "shell/forms/C_EntryGrid2.h"
#include "shell/forms/C_EntryGrid5.h"
#include "shell/forms/FiltroSeams.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

using namespace ui;

// Builds its own query and grid and hands the query to the base class through MainTable. Q owns
// the query, so MainTable is only a pointer to it; DS, declared later, is destroyed before the
// query it refers to.
class TF_Funcionarios2 : public TF_EntryGrid2 {
public:
    explicit TF_Funcionarios2(Component* owner) : TF_EntryGrid2(owner) {
        SetCaption("Funcionários");
        Q = std::make_unique<db::Query>();
        Q->SetDatabaseName("Data_Base");
        Q->SQL().SetText("SELECT CODIGO_FUNCIONARIO, NOME FROM KORVA_RH.FUNCIONARIO WHERE CODIGO_EMPRESA = :EMPRESA");
        // Both rows of the fixture belong to company 1, so the unfiltered window shows two. The
        // filter test relies on this parameter surviving a change of the SQL text.
        Q->ParamByName("EMPRESA")->SetAsInteger(1);
        Q->SetCachedUpdates(true);
        DS = std::make_unique<db::DataSource>(Q.get());
        MainTable = Q.get();
        Grid = new DBGrid(this);
        Grid->SetName("Grid");
        Grid->SetParent(this);
        Grid->SetDataSource(DS.get());
        Grid->AddColumn("CODIGO_FUNCIONARIO");
        Grid->AddColumn("NOME");
        // Passes title clicks to the base class, which does the sorting and remembers the column.
        Grid->OnTitleClick = [this](Component*, GridColumn* c) { OnCliqueTitulo(c); };
    }
    std::unique_ptr<db::Query> Q;
    std::unique_ptr<db::DataSource> DS;
};

// Here the base class already supplies MainTable, so only the text and the table to write to are
// set. The table name matters to the test that deletes rows through MainTable.
class TF_Funcionarios5 : public TF_EntryGrid5 {
public:
    explicit TF_Funcionarios5(Component* owner) : TF_EntryGrid5(owner) {
        MainTable->SQL().SetText("SELECT CODIGO_FUNCIONARIO, NOME FROM KORVA_RH.FUNCIONARIO ORDER BY 1");
        MainTable->SetUpdateTableName("KORVA_RH.FUNCIONARIO");
    }
};

struct EntryGridTest : ::testing::Test {
    testing_db::TestDatabase db;
    uitest::Robot robot;
    std::vector<std::string> errors;
    void SetUp() override {
        Application->OnException = [this](Component*, const std::exception& e) { errors.push_back(e.what()); };
        db.InsertRows("KORVA_RH.FUNCIONARIO", {{{"CODIGO_FUNCIONARIO", 1}, {"NOME", "ANA"}, {"CODIGO_EMPRESA", 1}},
                                               {{"CODIGO_FUNCIONARIO", 2}, {"NOME", "BRUNO"}, {"CODIGO_EMPRESA", 1}}});
    }
    // The runners are installed outside the fixture and hold references to local variables of a
    // test, so they must be gone before the next test opens a filter.
    void TearDown() override {
        Application->OnException = nullptr;
        forms::SetFiltroGlobalRunner(nullptr);
        forms::SetFiltroGlobal2Runner(nullptr);
    }
    // Adds the package prefix, so NO_INSERT sets PKG_KORVA.NO_INSERT. An empty value means null,
    // which forbids nothing.
    void Direito(const char* nome, db::Value v) { db.Database().Session().SetVar(std::string("PKG_KORVA.") + nome, v); }
};

TEST_F(EntryGridTest, FirstGenerationRightsToButtons) {
    // Only the value 1 takes a right away: null, 0 and 2 leave the buttons as they are. A missing
    // update right changes the caption and does not disable anything.
    struct Case {
        const char* name;
        db::Value insert, update, del;
        bool novo;
        const char* altera;
        bool exclui;
    } cases[] = {
        {"null allows", {}, {}, {}, true, "&Altera", true},
        {"zero allows", 0, 0, 0, true, "&Altera", true},
        {"no insert", 1, 0, 0, false, "&Altera", true},
        {"no update shows Visualiza", 0, 1, 0, true, "&Visualiza", true},
        {"no delete", 0, 0, 1, true, "&Altera", false},
        {"only exactly 1 forbids", 2, 2, 2, true, "&Altera", true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three are set in each case, so no restriction carries over from the case before, and
        // they are in place before the form is created.
        Direito("NO_INSERT", c.insert);
        Direito("NO_UPDATE", c.update);
        Direito("NO_DELETE", c.del);
        // Cleared first, so that finding it true afterwards proves that creating the form switched
        // it on.
        LogAuditoriaHabilitado = false;
        auto* f = CreateForm<TF_Funcionarios2>(Application);
        EXPECT_TRUE(LogAuditoriaHabilitado) << "a browse window switches the audit log on";
        f->Show();
        EXPECT_EQ(f->B_Novo->Enabled(), c.novo);
        EXPECT_EQ(f->Novo1->Enabled(), c.novo);
        EXPECT_EQ(f->B_Altera->Caption(), c.altera);
        EXPECT_EQ(f->B_Exclui->Enabled(), c.exclui);
        EXPECT_EQ(f->Exclui1->Enabled(), c.exclui);
        EXPECT_TRUE(f->MainTable->Active());
        // The form sets no filter table of its own, so filters must default to the main one.
        EXPECT_EQ(f->MainTableFiltro, f->MainTable);
        Free(f);
    }
    // A global that would otherwise stay on for later tests.
    LogAuditoriaHabilitado = false;
}

TEST_F(EntryGridTest, FiltersStartFromTheInitialTextAndReopenOnlyOnChange) {
    auto* f = CreateForm<TF_Funcionarios2>(Application);
    f->Show();
    // Holds the latest request the form sent, so the test can check what the dialog would have
    // been given.
    forms::FiltroGlobalPedido visto;
    std::string resposta;
    // Takes the place of the filter dialog. An empty answer returns the current text unchanged,
    // which is how a cancel is played; order and extra condition are echoed, so the form gets back
    // what it sent.
    forms::SetFiltroGlobalRunner([&](db::Query& q, const forms::FiltroGlobalPedido& p) {
        visto = p;
        forms::FiltroGlobalResposta r;
        r.Texto = resposta.empty() ? q.SQL().Text() : resposta;
        r.Criterio = "NOME = 'ANA'";
        r.OrdemCommaText = p.OrdemCommaText;
        r.CONDICAO_EXTRA = p.CONDICAO_EXTRA;
        r.ParametersValues = {{db::Value(1), "EMPRESA", db::FieldType::Integer}};
        return r;
    });
    int opens = 0;
    // Attached after Show, so the first opening of the table is not counted.
    f->MainTable->AfterOpen = [&](db::DataSet*) { ++opens; };
    // Copied before any filter runs, to compare with each request and to build the new texts.
    const std::string inicial = f->SQL_INICIAL_Filtro;

    struct Case {
        const char* name;
        std::string texto;  // empty: the dialog was cancelled
        int opens;
    } cases[] = {
        {"cancel", "", 0},
        {"only letter case differs", core::LowerCase(f->MainTable->SQL().Text()), 0},
        {"a new condition", "SELECT * FROM ( " + inicial + ") X where (NOME = 'ANA')", 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        opens = 0;
        resposta = c.texto;
        robot.Click(*f->B_Filtro);
        // Zero for the lower-case text shows that the comparison with the current SQL ignores
        // case; the wrapped text differs in content and opens the table once.
        EXPECT_EQ(opens, c.opens);
        EXPECT_EQ(visto.SQL_MAINTABLE, inicial) << "every filter starts from the initial text";
    }
    // Of ANA and BRUNO only ANA meets the last condition.
    EXPECT_EQ(f->MainTable->RecordCount(), 1);
    EXPECT_EQ(f->GetCriterioFiltro(), "NOME = 'ANA'");
    EXPECT_EQ(f->MainTable->ParamByName("EMPRESA")->AsInteger(), 1) << "parameters come back by name";

    // A title-click sort is the chosen order the next dialog shows.
    input::Run(f->Grid, [&] { f->Grid->UserClickTitle(f->Grid->Columns(1)); });
    // Columns count from zero, so the clicked column 1 is NOME, and it is kept in quotes.
    EXPECT_EQ(f->ULTIMO_ORDER_BY_Filtro, "\"NOME\"");
    // Back to the cancel answer: only the request matters for this click, not a new text.
    resposta.clear();
    robot.Click(*f->B_Filtro);
    EXPECT_EQ(visto.OrdemCommaText, "\"NOME\"");

    // The hidden form keeps the extra condition it applied.
    resposta = "SELECT * FROM ( " + inicial + ") X where (CODIGO_FUNCIONARIO = 2)";
    // The runner builds no SQL, so the filtered text was prepared above. The condition itself
    // travels in the request, comes back in the answer and is kept by the form.
    input::Run(f, [&] { f->AplicaFiltro("CODIGO_FUNCIONARIO = 2"); });
    EXPECT_TRUE(visto.Oculto);
    EXPECT_EQ(f->ULTIMA_CONDICAO_EXTRA, "CODIGO_FUNCIONARIO = 2");
    EXPECT_TRUE(errors.empty());
    Free(f);
}

TEST_F(EntryGridTest, SecondGenerationButtonsFollowRightsAndRows) {
    // With rows present only deletion is blocked, which separates the effect of the right from
    // that of an empty table.
    Direito("NO_DELETE", 1);
    auto* f = CreateForm<TF_Funcionarios5>(Application);
    f->Show();
    EXPECT_TRUE(f->B_Novo->Enabled());
    EXPECT_TRUE(f->B_Altera->Enabled());
    EXPECT_TRUE(f->B_Print->Enabled());
    EXPECT_FALSE(f->B_Exclui->Enabled());
    EXPECT_FALSE(f->Exclui1->Enabled());
    EXPECT_TRUE(f->Altera1->Enabled());

    Direito("NO_DELETE", {});
    // The form is kept and only shown again, so the rights must be read at each show and not just
    // at creation.
    f->Hide();
    f->Show();
    EXPECT_TRUE(f->B_Exclui->Enabled());
    while (!f->MainTable->IsEmpty()) f->MainTable->Delete();
    // The casts give the list one element type, since the buttons need not share a class. With no
    // rows left there is nothing to change, delete or print.
    for (Control* b : {(Control*)f->B_Altera, (Control*)f->B_Exclui, (Control*)f->B_Print}) {
        SCOPED_TRACE(b->Name());
        EXPECT_FALSE(b->Enabled());
    }
    EXPECT_FALSE(f->Imprime1->Enabled());
    // New does not depend on rows; otherwise an empty table could not receive its first one.
    EXPECT_TRUE(f->B_Novo->Enabled());
    Free(f);
}

TEST_F(EntryGridTest, CriteriaRowsComeBackOnlyAfterOk) {
    auto* f = CreateForm<TF_Funcionarios5>(Application);
    f->Show();
    // The one criterion in place before the dialog opens; the counts below start from it.
    f->Q_Criterio_Filtro2->AppendRecord({"E", "NOME", "IGUAL", "ANA", db::Value()});
    struct Case {
        const char* name;
        bool ok;
        int rows;
    } cases[] = {{"cancel keeps the old rows", false, 1}, {"ok takes the dialog's rows", true, 2}};
    // Cancel has to come first: the runner expects to find one row each time, and after the
    // accepted case there are two.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        forms::SetFiltroGlobal2Runner([&](Component*, db::Query&, db::MemoryTable& criterios) {
            EXPECT_EQ(criterios.RecordCount(), 1);
            // The row is added in both cases. After the cancelled one it must have vanished from
            // the form's table, or the count there would be 2.
            criterios.AppendRecord({"OU", "CODIGO_FUNCIONARIO", "MAIOR", "0", db::Value()});
            return c.ok;
        });
        robot.Click(*f->B_Filtro);
        EXPECT_EQ(f->Q_Criterio_Filtro2->RecordCount(), c.rows);
        if (c.ok) break;
    }
    Free(f);
}

TEST_F(EntryGridTest, RowRefreshSendsOnlyTheHarmlessStatement) {
    auto* f = CreateForm<TF_Funcionarios2>(Application);
    // Local to the test while the query keeps a pointer to it, so the form is freed before this
    // goes out of scope.
    db::UpdateSQL upd;
    upd.ModifySQL().SetText(
        "UPDATE KORVA_RH.FUNCIONARIO SET NOME = :NOME WHERE CODIGO_FUNCIONARIO = :OLD_CODIGO_FUNCIONARIO");
    f->Q->SetUpdateObject(&upd);
    f->Show();
    // Changes the row behind the form's back; Q holds the old name until the refresh.
    db.Exec("UPDATE KORVA_RH.FUNCIONARIO SET NOME = 'ANA PAULA' WHERE CODIGO_FUNCIONARIO = 1");
    // Switched on only now, so the direct update above is not in the trace searched below.
    db.Database().SetTracing(true);
    f->AtualizaValueFields("CODIGO_FUNCIONARIO");
    EXPECT_EQ(f->Q->FieldByName("NOME")->AsString(), "ANA PAULA");
    EXPECT_FALSE(f->Q->UpdatesPending());
    // The text searched for is part of the real update statement, so finding it would mean that
    // the refresh had written to the table.
    for (auto& t : db.Database().Trace()) EXPECT_EQ(t.oracleText.find("KORVA_RH.FUNCIONARIO SET"), std::string::npos);
    EXPECT_NE(upd.ModifySQL().Text().find("SET NOME = :NOME"), std::string::npos) << "the update statement came back";

    // A key gone from the server: nothing changes, nothing is written.
    db.Exec("DELETE FROM KORVA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 1");
    // Drops the statements of the first refresh, because the second check is stricter and accepts
    // no UPDATE at all.
    db.Database().ClearTrace();
    f->AtualizaValueFields("CODIGO_FUNCIONARIO");
    // The shown row keeps its last known name although the stored one is gone.
    EXPECT_EQ(f->Q->FieldByName("NOME")->AsString(), "ANA PAULA");
    for (auto& t : db.Database().Trace()) EXPECT_EQ(t.oracleText.find("UPDATE"), std::string::npos);
    Free(f);
}

}  // namespace
