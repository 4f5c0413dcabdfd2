// Data-aware edits and grids over an in-memory table.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/db/MemoryTable.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Grids.h"
#include "testing/ui/Robot.h"

namespace {

using namespace ui;

// Checks that edits and a grid stay in step with one in-memory table of three rows. The form
// builds the table, a data source over it and the controls bound to that source, and the fixture
// shows a new form for each test. A test then moves the dataset or types and clicks as a user
// would, and reads back both the control and the field. The controls share the dataset's current
// record and its state, so a step made through one of them shows in the others. Exceptions that
// reach the application's handler are collected, so refusals can be counted.
class TF_Romaneio : public Form {
public:
    explicit TF_Romaneio(Component* owner) : Form(owner) {
        SetName("F_Romaneio");
        Q = Own(std::make_unique<db::MemoryTable>(), "Q_Romaneio");
        // The order of these definitions is the order of the values given to AppendRecord below:
        // NUMERO, CLIENTE, PESO, SEL.
        Q->AddFieldDef("NUMERO", db::FieldType::Integer);
        Q->AddFieldDef("CLIENTE", db::FieldType::String, 40);
        Q->AddFieldDef("PESO", db::FieldType::Float);
        Q->AddFieldDef("SEL", db::FieldType::String, 1);
        Q->Open();
        for (auto [n, c, p] : {std::tuple{1, "FRIGO SUL", 1500.5}, {2, "AÇOUGUE BOI", 320.0}, {3, "FRIGO SUL", 80.25}})
            Q->AppendRecord({n, c, p, "0"});
        // Appending moves through the rows, so the cursor is put back on row 1, FRIGO SUL, where
        // the tests start.
        Q->First();
        DS = Own(std::make_unique<db::DataSource>(Q), "DS_Romaneio");
        dbeCliente = new DBEdit(this);
        dbeCliente->SetName("dbeCliente");
        dbeCliente->SetParent(this);
        dbeCliente->SetDataSource(DS);
        dbeCliente->SetDataField("CLIENTE");
        dbePeso = new DBEdit(this);
        dbePeso->SetName("dbePeso");
        dbePeso->SetParent(this);
        dbePeso->SetDataSource(DS);
        dbePeso->SetDataField("PESO");
        grid = new GridTableView(this);
        grid->SetName("cxGrid1DBTableView1");
        grid->SetParent(this);
        grid->SetDataSource(DS);
        colSel = grid->AddColumn("SEL", "");
        // The check state is kept as text in a one-character field; the rows all start at "0",
        // unchecked.
        colSel->SetCheckValues("1", "0");
        grid->AddColumn("NUMERO", "Romaneio");
        colCliente = grid->AddColumn("CLIENTE", "Cliente");
        colPeso = grid->AddColumn("PESO", "Peso");
        // The pattern is written with a comma for thousands and a point for decimals but shows the
        // other way round: 1500.5 + 320 + 80.25 gives 1.900,75.
        colPeso->SetFooter(FooterKind::Sum, "#,##0.00");
    }
    const char* ClassName() const override { return "TF_Romaneio"; }
    db::MemoryTable* Q;
    db::DataSource* DS;
    DBEdit *dbeCliente, *dbePeso;
    GridTableView* grid;
    GridColumn *colSel, *colCliente, *colPeso;
};

struct DataAwareTest : ::testing::Test {
    uitest::Robot robot;
    TF_Romaneio* f = nullptr;
    std::vector<std::string> errors;
    void SetUp() override {
        // Installed before the form exists, so what the application reports from then on lands in
        // errors.
        Application->OnException = [this](Component*, const std::exception& e) { errors.push_back(e.what()); };
        f = CreateForm<TF_Romaneio>(Application);
        f->Show();
    }
};

TEST_F(DataAwareTest, EditsFollowScrollsAndAutoEditOnTyping) {
    EXPECT_EQ(f->dbeCliente->Text(), "FRIGO SUL");
    f->Q->Next();
    EXPECT_EQ(f->dbeCliente->Text(), "AÇOUGUE BOI");
    EXPECT_EQ(f->Q->State(), db::DataSetState::Browse);
    robot.Replace(*f->dbeCliente, "CASA DE CARNES");
    EXPECT_EQ(f->Q->State(), db::DataSetState::Edit);
    // Not yet in the field: it goes there when the focus leaves, before OnExit.
    EXPECT_EQ(f->Q->FieldByName("CLIENTE")->AsString(), "AÇOUGUE BOI");
    std::string seenInExit;
    // The handler reads the field and not the edit, so the text it sees shows that the write came
    // before OnExit.
    f->dbeCliente->OnExit = [&](Component*) { seenInExit = f->Q->FieldByName("CLIENTE")->AsString(); };
    robot.Focus(*f->dbePeso);
    EXPECT_EQ(seenInExit, "CASA DE CARNES");
    // Without auto-edit the keys do nothing.
    f->Q->Cancel();
    // The Cancel above dropped CASA DE CARNES and went back to Browse, so the checks below see
    // only the effect of the typed X.
    f->DS->SetAutoEdit(false);
    robot.Type(*f->dbeCliente, "X");
    EXPECT_EQ(f->Q->State(), db::DataSetState::Browse);
    EXPECT_EQ(f->dbeCliente->Text(), "AÇOUGUE BOI");
}

TEST_F(DataAwareTest, AFieldThatRefusesTheTextKeepsTheFocusAndTheText) {
    // PESO is a Float field, so "12a" cannot be stored. The refusal is reported once and the text
    // stays for the user to correct.
    robot.Replace(*f->dbePeso, "12a");
    EXPECT_FALSE(robot.TryFocus(*f->dbeCliente));
    EXPECT_EQ(f->ActiveControl(), f->dbePeso);
    EXPECT_EQ(f->dbePeso->Text(), "12a");
    EXPECT_EQ(errors.size(), 1u);
    // The comma is the decimal separator here, so this text is stored as 12.5 and the focus may
    // leave.
    robot.Replace(*f->dbePeso, "12,5");
    robot.Focus(*f->dbeCliente);
    EXPECT_DOUBLE_EQ(f->Q->FieldByName("PESO")->AsFloat(), 12.5);
}

TEST_F(DataAwareTest, GridCheckColumnPostsAtOnceAndSelectionKeepsItsOrder) {
    auto& g = *f->grid;
    int changed = 0;
    g.OnEditValueChanged = [&](Component*, GridColumn*) { ++changed; };
    // Row numbers count from 0, so this is AÇOUGUE BOI. SEL is read from the current record
    // afterwards, which works because the toggle leaves the clicked row current; another row would
    // still hold "0".
    g.UserToggleCheck(1, f->colSel);
    EXPECT_EQ(f->Q->State(), db::DataSetState::Browse);  // posted
    EXPECT_EQ(f->Q->FieldByName("SEL")->AsString(), "1");
    EXPECT_EQ(changed, 1);
    g.UserToggleCheck(1, f->colSel);
    EXPECT_EQ(f->Q->FieldByName("SEL")->AsString(), "0");

    g.SetMultiSelect(true);
    // Taken before the clicks, so that the expected selection can be written by display position.
    auto rows = g.DisplayRows();
    g.UserClickCell(2, f->colCliente);
    g.UserClickCell(0, f->colCliente, ssCtrl);
    // The order is that of the clicks, not of the table: row 2 was clicked first, then row 0.
    EXPECT_EQ(g.SelectedRows(), (std::vector<db::Bookmark>{rows[2], rows[0]}));
    g.UserClickCell(2, f->colCliente, ssCtrl);  // Ctrl+click again deselects
    EXPECT_EQ(g.SelectedRows(), (std::vector<db::Bookmark>{rows[0]}));
}

TEST_F(DataAwareTest, FootersAndExportFollowTheColumnFilter) {
    auto& g = *f->grid;
    f->colPeso->OnGetFooterText = [](GridColumn*, std::string& t) { t += " KG"; };
    // The total covers just the rows that pass the filter: for FRIGO SUL 1500.5 + 80.25 = 1580.75.
    // A filter that matches nothing gives a sum of zero, not an empty footer.
    struct Case {
        const char* filter;
        std::string footer;
        size_t rows;
    } cases[] = {{nullptr, "1.900,75 KG", 3}, {"FRIGO SUL", "1.580,75 KG", 2}, {"NINGUÉM", "0,00 KG", 0}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.filter ? c.filter : "no filter");
        if (c.filter) g.SetColumnFilterValue(f->colCliente, c.filter);
        else g.ClearFilters();
        EXPECT_EQ(g.FooterText(f->colPeso), c.footer);
        auto out = g.ExportRows();
        // One row more than the filter leaves, for the captions. It is an ASSERT because out[0] is
        // read next.
        ASSERT_EQ(out.size(), c.rows + 1);
        EXPECT_EQ(out[0], (std::vector<std::string>{"", "Romaneio", "Cliente",
                                                    "Peso"}));  // the check column was given an empty caption
    }
    g.ClearFilters();
    // Row style from the callback, evaluated on the row being drawn.
    g.OnCustomDrawCell = [&](Component*, GridColumn*, CellStyle& s) {
        // The current record must be the row being drawn while this runs. With the limit of 100,
        // row 2 (80.25) is struck out and row 0 (1500.5) is not.
        if (f->Q->FieldByName("PESO")->AsFloat() < 100) s.fontStyle = fsStrikeOut;
    };
    EXPECT_EQ(g.RowStyle(2, f->colCliente).fontStyle, FontStyles(fsStrikeOut));
    EXPECT_EQ(g.RowStyle(0, f->colCliente).fontStyle, 0u);
    // RecNo counts from 1, unlike the row numbers passed to RowStyle.
    EXPECT_EQ(f->Q->RecNo(), 1);  // drawing does not move the dataset
}

}  // namespace
