// Grid views: grouping with group summaries, sorting, detail levels, bands, best fit,
// per-row editors and hints, and Enter moving between cells.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/Exceptions.h"
#include "platform/db/MemoryTable.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Input.h"
#include "testing/ui/Robot.h"

namespace {

using namespace ui;

// Grid behaviour is checked against one small order-items form with five in-memory records and
// four columns. A shared fixture builds and shows that form afresh for a test, and the tests then
// set up grouping, sorting, editors or extra master views on it and compare texts, row indexes and
// dataset state. Row numbers count data rows in display order, which equals dataset order until a
// test sorts, groups or filters. A derived fixture adds scroll counters and event handlers that
// read the dataset, to show whether a grid operation moved the cursor. Step tables run in sequence
// on the same form, so later expectations often depend on the state earlier steps left.
class TF_Pedidos : public Form {
public:
    // Field definitions must come before Fill, which opens the dataset and appends five-value-free
    // rows by position. The order of the AddColumn calls matters too: Pedido, Produto, Peso and
    // Sel become columns 0 to 3, and tests rely on that for ExportRows()[n][1] and for
    // SelectedIndex().
    explicit TF_Pedidos(Component* owner) : Form(owner) {
        Q = Own(std::make_unique<db::MemoryTable>(), "Q_Itens");
        Q->AddFieldDef("PEDIDO", db::FieldType::Integer);
        Q->AddFieldDef("PRODUTO", db::FieldType::String, 30);
        Q->AddFieldDef("PESO", db::FieldType::Float);
        Q->AddFieldDef("SEL", db::FieldType::String, 1);
        Fill();
        DS = Own(std::make_unique<db::DataSource>(Q), "DS_Itens");
        view = new GridTableView(this);
        view->SetName("cxGrid1DBTableView1");
        view->SetParent(this);
        view->SetDataSource(DS);
        colPedido = view->AddColumn("PEDIDO", "Pedido");
        colProduto = view->AddColumn("PRODUTO", "Produto");
        colPeso = view->AddColumn("PESO", "Peso");
        colSel = view->AddColumn("SEL", "Sel");
    }
    // Opens the items; dataset order differs from the grouped order on purpose.
    void Fill() {
        // Also called by the grouping test after a Close. The rows do not pile up across that
        // reopening: the total of order 10 is still 250,00 afterwards, not 500,00.
        Q->Open();
        for (auto [p, prod, peso] : {std::tuple{20, "PICANHA", 10.0},
                                     {10, "COSTELA", 200.0},
                                     {20, "ALCATRA", 5.5},
                                     {10, "ACEM", 50.0},
                                     {30, "PICANHA", 1.0}})
            Q->AppendRecord({p, prod, peso, "0"});
        // Appending leaves the cursor elsewhere than the tests expect to start, so it goes back to
        // record 1. Checks such as RecNo() == 1 and the first Enter moves depend on this starting
        // row.
        Q->First();
    }
    // Plain pointers into objects that the form owns, through Own or through the owner passed to
    // the constructor. They must not be used once the form is freed.
    db::MemoryTable* Q;
    db::DataSource* DS;
    GridTableView* view;
    GridColumn *colPedido, *colProduto, *colPeso, *colSel;
};

struct GridTest : ::testing::Test {
    uitest::Robot robot;
    // Owned by Application, not by the fixture. A test that frees the form itself sets this to
    // null afterwards.
    TF_Pedidos* f = nullptr;
    void SetUp() override {
        f = CreateForm<TF_Pedidos>(Application);
        f->Show();
    }
    // Renders the visible rows as text: two spaces per level, then "+ " or "- " with the group
    // text for a group row, or the product for a data row. With one grouping level a data row has
    // level 1, so ACEM becomes "  ACEM".
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (auto& r : f->view->ViewRows()) {
            std::string indent(size_t(r.level) * 2, ' ');
            if (r.group) out.push_back(indent + (r.expanded ? "- " : "+ ") + GridTableView::GroupRowText(r));
            else out.push_back(indent + f->view->CellText(r.dataIndex, f->colProduto));
        }
        return out;
    }
};

TEST_F(GridTest, GroupingOrdersTheRowsAndExpandsAndCollapsesByGroup) {
    auto& v = *f->view;
    f->colPedido->SetGroupIndex(0);
    f->colProduto->SetSortOrder(TSortOrder::soAscending);
    // The pattern is written with a point for decimals, but the text comes out with a decimal
    // comma: 250 gives "250,00". The event below then receives that finished text by reference and
    // appends to it.
    f->colPeso->SetGroupFooter(FooterKind::Sum, "#,##0.00");
    f->colPeso->OnGetGroupFooterText = [](GridColumn*, std::string& t) { t += " KG"; };
    std::vector<std::string> events;
    v.OnGroupRowExpanded = [&](Component*, const std::string& k) { events.push_back("+" + k); };
    v.OnGroupRowCollapsed = [&](Component*, const std::string& k) { events.push_back("-" + k); };

    // Grouped and sorted: display order is by order number, then product.
    std::vector<std::string> products;
    // RowCount and CellText work on data rows and do not depend on expansion: all five products
    // are read here while the three groups are still collapsed.
    for (int i = 0; i < v.RowCount(); ++i) products.push_back(v.CellText(i, f->colProduto));
    EXPECT_EQ(products, (std::vector<std::string>{"ACEM", "COSTELA", "ALCATRA", "PICANHA", "PICANHA"}));
    // Row 0 of an export holds the captions, so [1][1] is the Produto cell of the first data row.
    // Collapsed groups do not keep their rows out of the export.
    EXPECT_EQ(v.ExportRows()[1][1], "ACEM");

    struct Step {
        std::function<void()> act;
        std::vector<std::string> lines;
    } steps[] = {
        {[] {}, {"+ Pedido : 10", "+ Pedido : 20", "+ Pedido : 30"}},  // collapsed at first
        {[&] { v.SetGroupExpanded("20", true); },
         {"+ Pedido : 10", "- Pedido : 20", "  ALCATRA", "  PICANHA", "+ Pedido : 30"}},
        {[&] { v.FullExpand(); },
         {"- Pedido : 10", "  ACEM", "  COSTELA", "- Pedido : 20", "  ALCATRA", "  PICANHA", "- Pedido : 30",
          "  PICANHA"}},
        {[&] { v.SetGroupExpanded("10", false); },
         {"+ Pedido : 10", "- Pedido : 20", "  ALCATRA", "  PICANHA", "- Pedido : 30", "  PICANHA"}},
        // A reopened dataset starts collapsed again.
        {[&] {
             // Closing and refilling discards the expansion state, although orders 20 and 30 were
             // open just before. The grouping and sorting settings on the columns survive it.
             f->Q->Close();
             f->Fill();
         },
         {"+ Pedido : 10", "+ Pedido : 20", "+ Pedido : 30"}},
    };
    // Steps build on each other: collapsing "10" in the fourth step only makes sense after the
    // full expansion in the third.
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        steps[i].act();
        EXPECT_EQ(Lines(), steps[i].lines);
    }
    // Just the two SetGroupExpanded calls are reported. FullExpand and the collapse caused by
    // reopening the dataset raise neither event.
    EXPECT_EQ(events, (std::vector<std::string>{"+20", "-10"}));
    // Group summaries count the group's rows whether shown or not.
    EXPECT_EQ(v.GroupFooterText("10", f->colPeso), "250,00 KG");
    // Order 20 holds 10.0 and 5.5, which makes 15,50 even though its group is collapsed again at
    // this point.
    EXPECT_EQ(v.GroupFooterText("20", f->colPeso), "15,50 KG");
    EXPECT_EQ(f->Q->RecNo(), 1);  // computing the view does not move the dataset
}

// Pedido gets level 1 and Produto level 0, so the group index decides the nesting and not the
// order in which the columns stand in the view.
TEST_F(GridTest, NestedGroupsKeepTheirKeysPerLevel) {
    auto& v = *f->view;
    f->colPedido->SetGroupIndex(1);
    f->colProduto->SetGroupIndex(0);
    f->colPeso->SetGroupFooter(FooterKind::Count);
    v.FullExpand();
    // A copy taken while everything is expanded. The size check at the end compares against it
    // after the outer group has been collapsed.
    auto rows = v.ViewRows();
    std::vector<std::string> keys;
    for (auto& r : rows)
        if (r.group) keys.push_back(std::to_string(r.level) + ":" + r.groupKey);
    // A nested group's key is the outer key, the character \x1f and its own value, so order 20
    // under ALCATRA and order 20 under PICANHA stay distinct. The literals are split after \x1f
    // because a hex escape takes in every hex digit that follows, and "\x1f10" would be read as a
    // single escape.
    EXPECT_EQ(keys, (std::vector<std::string>{"0:ACEM",
                                              "1:ACEM\x1f"
                                              "10",
                                              "0:ALCATRA",
                                              "1:ALCATRA\x1f"
                                              "20",
                                              "0:COSTELA",
                                              "1:COSTELA\x1f"
                                              "10",
                                              "0:PICANHA",
                                              "1:PICANHA\x1f"
                                              "20",
                                              "1:PICANHA\x1f"
                                              "30"}));
    // The outer key alone addresses the whole outer group: PICANHA occurs once in order 20 and
    // once in order 30, so Count gives 2 across both inner groups.
    EXPECT_EQ(v.GroupFooterText("PICANHA", f->colPeso), "2");
    // Collapsing the outer group hides the inner groups under it.
    v.SetGroupExpanded("PICANHA", false);
    // Four lines disappear: the inner groups 20 and 30 and one data row under each. The PICANHA
    // group row itself stays.
    EXPECT_EQ(v.ViewRows().size(), rows.size() - 4);
}

// Columns dragged into the group-by box and back out: the levels stay numbered from 0.
TEST_F(GridTest, DraggingColumnsIntoAndOutOfTheGroupByBoxRenumbersTheLevels) {
    auto& v = *f->view;
    // Writes the grouping columns in level order with the index each one reports, so a gap or a
    // duplicate in the numbering shows up in the text as well as a wrong order.
    auto levels = [&] {
        std::string out;
        for (GridColumn* c : v.GroupingColumns()) out += c->Caption() + std::to_string(c->GroupIndex()) + " ";
        return out;
    };
    // A place is the wanted position among the grouping columns, and -1 takes the column out. Each
    // row starts from the previous result: putting Peso at 1 pushes Produto from 1 to 2, and
    // moving Produto to 0 then shifts the other two down by one.
    struct Step {
        GridColumn* column;
        int place;
        const char* levels;
    } steps[] = {
        {f->colPedido, 0, "Pedido0 "},
        {f->colProduto, 9, "Pedido0 Produto1 "},  // past the end appends
        {f->colPeso, 1, "Pedido0 Peso1 Produto2 "},
        {f->colProduto, 0, "Produto0 Pedido1 Peso2 "},  // a grouped column moves
        {f->colPedido, -1, "Produto0 Peso1 "},
        {f->colSel, -1, "Produto0 Peso1 "},  // one that was not grouped stays out
    };
    for (const Step& s : steps) {
        v.UserGroupColumn(s.column, s.place);
        EXPECT_EQ(levels(), s.levels);
    }
    EXPECT_EQ(f->colPedido->GroupIndex(), -1);
    // After the last step Produto is the outer level, so the first line is its lowest value,
    // collapsed.
    EXPECT_EQ(Lines().front(), "+ Produto : ACEM");
}

TEST_F(GridTest, PerRowEditorsAndHintsAreAskedWithTheDataSetOnThatRow) {
    auto& v = *f->view;
    // Only light items get a check box; the others show text and cannot be ticked.
    v.OnGetProperties = [&](Component*, GridColumn* c, ColumnEditor& e) {
        // The handler takes no row argument and reads the dataset instead, so it depends on the
        // grid presenting the asked row there while the handler runs. Rows 0 and 4 weigh 10 and 1
        // and get a check box; row 1 weighs 200 and stays text.
        if (c == f->colSel) e = f->Q->FieldByName("PESO")->AsFloat() < 20 ? ColumnEditor::Check : ColumnEditor::Text;
    };
    v.OnGetCellHint = [&](Component*, GridColumn*, std::string& h) {
        h = "Pedido " + f->Q->FieldByName("PEDIDO")->AsString();
    };
    // Gives the stored texts for ticked and unticked. All records start with "0", so one accepted
    // toggle must leave "1".
    f->colSel->SetCheckValues("1", "0");
    struct Case {
        int row;
        ColumnEditor editor;
        const char* after;
    } cases[] = {{0, ColumnEditor::Check, "1"}, {1, ColumnEditor::Text, "0"}, {4, ColumnEditor::Check, "1"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(v.CellEditor(c.row, f->colSel), c.editor);
        // The per-row editor also governs the user's action: on row 1, where it is Text, the
        // toggle is ignored and the cell keeps "0".
        v.UserToggleCheck(c.row, f->colSel);
        EXPECT_EQ(v.CellText(c.row, f->colSel), c.after);
    }
    EXPECT_EQ(v.CellHint(1, f->colProduto), "Pedido 10");
}

TEST_F(GridTest, EnterMovesTheSelectedColumn) {
    auto& v = *f->view;
    // The base form's rule: on Enter in a grid the selected column moves right,
    // from the last one back to the first, and the grid still gets the key.
    f->SetKeyPreview(true);
    // With key preview on, the form sees the key before the grid. The handler leaves key as it is;
    // setting it to 0 would swallow the key, and the grid's own counter below would not reach 5.
    f->OnKeyPress = [&](Component*, Char& key) {
        if (key != 13) return;
        if (auto* g = dynamic_cast<DBGrid*>(f->ActiveControl())) {
            // Four visible columns give n = 4, so index 2 goes to 3 and index 3 wraps to 0.
            const int n = int(g->VisibleColumns().size());
            g->SetSelectedIndex(g->SelectedIndex() < n - 1 ? g->SelectedIndex() + 1 : 0);
        }
    };
    int gridKeys = 0;
    v.OnKeyPress = [&](Component*, Char& key) { gridKeys += key == 13; };
    robot.Focus(v);
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        robot.Press(VK_RETURN);
        seen.push_back(v.SelectedIndex());
    }
    // The selection starts at column 0, so five presses pass the last column once: 1, 2, 3, 0, 1.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1}));
    EXPECT_EQ(gridKeys, 5);

    // The view's own option: Enter goes to the next cell, then to the next row.
    f->OnKeyPress = nullptr;
    // The form's handler was removed first, otherwise it would move the selection as well as the
    // view's option. From column 3 of row 0, Enter has no next cell in the row and lands on column
    // 0 of row 1.
    v.SetGoToNextCellOnEnter(true);
    v.SetSelectedIndex(3);
    robot.Press(VK_RETURN);
    EXPECT_EQ(v.SelectedIndex(), 0);
    EXPECT_EQ(v.FocusedRow(), 1);
}

// The form's item view serves as the detail here, under a second view that lists the orders. Order
// 40 has no items on purpose, to cover an empty detail and a refused expansion.
TEST_F(GridTest, DetailLevelShowsTheRowsOfTheExpandedMaster) {
    auto* M = f->Own(std::make_unique<db::MemoryTable>(), "Q_Pedido");
    M->AddFieldDef("NUMERO", db::FieldType::Integer);
    M->AddFieldDef("CLIENTE", db::FieldType::String, 30);
    M->Open();
    M->AppendRecord({10, "FRIGO SUL"});
    M->AppendRecord({20, "CASA DE CARNES"});
    M->AppendRecord({40, "SEM ITENS"});
    M->First();
    auto* MS = f->Own(std::make_unique<db::DataSource>(M), "DS_Pedido");
    auto* master = new GridTableView(f);
    master->SetName("tvPedidos");
    master->SetParent(f);
    master->SetDataSource(MS);
    master->AddColumn("NUMERO", "Pedido");
    // Links the two by field: a detail row belongs to a master row when its PEDIDO equals the
    // master's NUMERO.
    auto* level = master->AddDetailLevel(f->view, "NUMERO", "PEDIDO");
    std::vector<int> opened;
    // Asked before a row opens, with the master dataset on that row: expanding rows 1 and 2
    // records 20 and 40. Setting allow to false keeps row 2 closed.
    master->OnDetailExpanding = [&](Component*, int row, bool& allow) {
        opened.push_back(int(M->FieldByName("NUMERO")->AsInteger()));
        allow = row != 2;  // the window refuses an order without items
    };
    // DetailRows hands out bookmarks, so the product is read by moving the detail dataset to each
    // one. This leaves that dataset on the last row read.
    auto products = [&](int row) {
        std::vector<std::string> out;
        for (db::Bookmark b : master->DetailRows(row, level)) {
            f->Q->GotoBookmark(b);
            out.push_back(f->Q->FieldByName("PRODUTO")->AsString());
        }
        return out;
    };
    // Within an order the rows keep dataset order, as the detail view is not sorted here: COSTELA
    // is record 2 and ACEM is record 4.
    EXPECT_EQ(products(0), (std::vector<std::string>{"COSTELA", "ACEM"}));
    EXPECT_EQ(products(1), (std::vector<std::string>{"PICANHA", "ALCATRA"}));
    EXPECT_TRUE(products(2).empty());
    master->SetMasterRowExpanded(1, true);
    master->SetMasterRowExpanded(2, true);
    EXPECT_EQ(opened, (std::vector<int>{20, 40}));
    EXPECT_TRUE(master->MasterRowExpanded(1));
    EXPECT_FALSE(master->MasterRowExpanded(2));
    // Expanding everything also opens row 2, whose single expansion the handler refused just
    // above.
    master->FullExpand();
    EXPECT_TRUE(master->MasterRowExpanded(0) && master->MasterRowExpanded(2));
    // A hidden level shows nothing.
    level->SetVisible(false);
    EXPECT_TRUE(products(0).empty());
}

// Columns are added as Peso, Pedido, Produto, an order that differs from the expected one, so the
// result can only come from the band and column indexes.
TEST(BandedGridTest, BandsOrderTheColumnsAndTakeTheirWidth) {
    uitest::Robot robot;
    auto* f = CreateForm<TF_Pedidos>(Application);
    auto* bv = new GridBandedTableView(f);
    bv->SetDataSource(f->DS);
    // AddBand returns the band's index, which is what SetBandIndex and Bands take.
    int ident = bv->AddBand("Identificação");
    int valores = bv->AddBand("Valores");
    auto* peso = bv->AddColumn("PESO", "Peso");
    auto* pedido = bv->AddColumn("PEDIDO", "Pedido");
    auto* produto = bv->AddColumn("PRODUTO", "Produto");
    peso->SetBandIndex(valores);
    pedido->SetBandIndex(ident);
    pedido->SetColIndex(0);
    produto->SetBandIndex(ident);
    produto->SetColIndex(1);
    pedido->SetWidth(50);
    produto->SetWidth(120);
    peso->SetWidth(70);
    auto layout = bv->BandLayout();
    ASSERT_EQ(layout.size(), 2u);
    EXPECT_EQ(layout[0].band->Caption(), "Identificação");
    // A band is as wide as its columns together: 50 for Pedido plus 120 for Produto.
    EXPECT_EQ(layout[0].width, 170);
    EXPECT_EQ(layout[0].columns, (std::vector<GridColumn*>{pedido, produto}));
    // Display order goes band by band, then by column index inside the band. Peso was added first
    // but comes last because its band is the second one.
    EXPECT_EQ(bv->VisibleColumns(), (std::vector<GridColumn*>{pedido, produto, peso}));
    EXPECT_EQ(bv->ExportRows()[0], (std::vector<std::string>{"Pedido", "Produto", "Peso"}));
    // Hiding a band hides its columns with it, though their own visibility is not touched.
    bv->Bands(ident)->SetVisible(false);
    EXPECT_EQ(bv->VisibleColumns(), (std::vector<GridColumn*>{peso}));
}

// A grid frees its levels, bands and columns while the lists that their free
// notifications edit still exist; a level outlives the detail view the window freed.
// (Under the address sanitizer a use of freed memory here fails the run.)
TEST_F(GridTest, FreeingGridsWithLevelsBandsAndDetailViewsInAnyOrder) {
    struct Case {
        const char* name;
        bool detailFirst;  // the window frees the detail view before the master
    };
    for (const Case c : {Case{"master first", false}, Case{"detail view first", true}}) {
        SCOPED_TRACE(c.name);
        auto* detail = new GridTableView(f);
        detail->SetDataSource(f->DS);
        detail->AddColumn("PRODUTO", "Produto");
        auto* master = new GridBandedTableView(f);
        master->SetParent(f);
        master->SetDataSource(f->DS);
        const int band = master->AddBand("Pedido");
        master->AddBand("Valores");
        master->AddColumn("PEDIDO", "Pedido")->SetBandIndex(band);
        GridLevel* level = master->AddDetailLevel(detail, "PEDIDO", "PEDIDO");
        // A second level on the same detail view, so that freeing the view has to release more
        // than one reference to it.
        master->AddDetailLevel(detail, "PEDIDO", "PEDIDO");
        if (c.detailFirst) {
            Free(detail);
            // The level belongs to the master and is still a valid object here. It has dropped its
            // pointer to the freed view, and asking for its rows gives an empty list.
            EXPECT_EQ(level->GridView(), nullptr);
            EXPECT_TRUE(master->DetailRows(0, level).empty());
            Free(master);
        } else {
            Free(master);
            Free(detail);
        }
    }
    // The form's own teardown frees what is left in the order it holds them.
    auto* master = new GridBandedTableView(f);
    master->AddBand("Pedido");
    master->AddDetailLevel(f->view, "PEDIDO", "PEDIDO");
    Free(f);
    // The form is gone, so the fixture must not keep a pointer to it.
    f = nullptr;
}

TEST_F(GridTest, BestFitTakesTheWidestOfCaptionCellsAndFooter) {
    auto& v = *f->view;
    // The footer has to be set before the fit, since it is the widest text of the Peso column:
    // "Total: 266,50" has 13 characters, against 4 for the caption.
    f->colPeso->SetFooter(FooterKind::Sum, "Total: #,##0.00");
    v.ApplyBestFit();
    // Headless estimate: 6 px a character at 8 pt, 12 px of margins.
    EXPECT_EQ(f->colPedido->Width(), 6 * 6 + 12);   // "Pedido"
    EXPECT_EQ(f->colProduto->Width(), 7 * 6 + 12);  // "PICANHA" / "COSTELA" / "Produto"
    EXPECT_EQ(f->colPeso->Width(), 13 * 6 + 12);    // "Total: 266,50"
    EXPECT_EQ(f->colSel->Width(), 3 * 6 + 12);      // "Sel"
    f->colSel->SetCheckValues("1", "0");
    f->colSel->SetCaption("");
    f->colSel->ApplyBestFit();
    // With the caption empty, a one-character cell such as "0" would come to 1 * 6 + 12 = 18 by
    // the estimate above, so the minimum of 20 for the box applies.
    EXPECT_EQ(f->colSel->Width(), 20);  // a check box is never narrower than its box
}

// Deleting asks first and happens only on mrOk; with deleting turned off the question is not even
// asked. The steps share one dataset, so the count stays at 4 after the confirmed deletion.
TEST_F(GridTest, DataOptionsDecideWhatKeysDoToTheRows) {
    auto& v = *f->view;
    robot.Focus(v);
    struct Step {
        std::function<void()> setup;
        Word key;
        ShiftState shift;
        int answer;  // to "Delete record?", 0 when not asked
        int records;
        db::DataSetState state;
    } steps[] = {
        {[] {}, VK_DELETE, ssCtrl, mrCancel, 5, db::DataSetState::Browse},
        {[] {}, VK_DELETE, ssCtrl, mrOk, 4, db::DataSetState::Browse},
        {[&] { v.SetAllowDeleting(false); }, VK_DELETE, ssCtrl, 0, 4, db::DataSetState::Browse},
        {[&] { v.SetAllowInserting(false); }, VK_INSERT, 0, 0, 4, db::DataSetState::Browse},
        {[&] { v.SetAllowInserting(true); }, VK_INSERT, 0, 0, 4, db::DataSetState::Insert},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        steps[i].setup();
        // The expected answer has to be registered before the key is pressed, because the question
        // comes up while the key is being handled.
        if (steps[i].answer) robot.ExpectMessage(mtConfirmation, "Delete record?", steps[i].answer);
        robot.Press(steps[i].key, steps[i].shift);
        // After the permitted Insert the dataset is in Insert state but still counts 4 records:
        // the new row is not posted yet.
        EXPECT_EQ(f->Q->RecordCount(), steps[i].records);
        EXPECT_EQ(f->Q->State(), steps[i].state);
    }
}

TEST_F(GridTest, InPlaceEditEventsHyperlinksAndAlternatingRows) {
    auto& v = *f->view;
    std::vector<std::string> log;
    v.OnInitEdit = [&](Component*, GridColumn* c) { log.push_back("init " + c->FieldName()); };
    v.OnEditChanged = [&](Component*, GridColumn* c) { log.push_back("changed " + c->FieldName()); };
    v.OnEditValueChanged = [&](Component*, GridColumn* c) { log.push_back("value " + c->FieldName()); };
    // The column arrives as an argument, but the row does not: the handler reads it from the
    // dataset, which stands on row 2 (ALCATRA) during the call.
    v.OnEditKeyDown = [&](Component*, GridColumn* c, Word& key, ShiftState) {
        if (key == VK_F3) log.push_back("search " + f->Q->FieldByName("PRODUTO")->AsString());
        (void)c;
    };
    robot.EditCell(v, 1, f->colPeso, "12,5");
    // The handler receives the key by reference and may change it, so a variable is needed and not
    // the constant.
    Word k = VK_F3;
    input::Run(&v, [&] { v.UserEditKeyDown(2, f->colProduto, k, 0); });
    // One edit of one cell gives the three events in this order, each once. The F3 line comes from
    // the direct key call on another column.
    EXPECT_EQ(log, (std::vector<std::string>{"init PESO", "changed PESO", "value PESO", "search ALCATRA"}));
    // No editing: the cell keeps its value and no event runs.
    v.SetAllowEditing(false);
    robot.EditCell(v, 0, f->colPeso, "1");
    // The refused edit adds nothing, so the log still has its four entries.
    EXPECT_EQ(log.size(), 4u);

    f->colProduto->SetEditor(ColumnEditor::Hyperlink);
    robot.ClickCell(v, 0, f->colProduto);
    ASSERT_EQ(robot.ShellCalls().size(), 1u);
    // Clicking a hyperlink cell launches the cell's own text as the target.
    EXPECT_EQ(robot.ShellCalls()[0].target, "PICANHA");

    v.SetContentOddColor(RGB(255, 255, 255));
    v.SetContentEvenColor(TColor(11796479));
    // Odd and even count from one: row index 0 is the first row and takes the odd colour, index 1
    // the even one.
    EXPECT_EQ(v.RowStyle(0, f->colPeso).color, RGB(255, 255, 255));
    EXPECT_EQ(v.RowStyle(1, f->colPeso).color, TColor(11796479));
}

// Reading the grid while a row is being edited must not post the pending edit,
// and the order follows the data once the edit is posted.
TEST_F(GridTest, ReadingTheViewNeverPostsAPendingEdit) {
    auto& v = *f->view;
    f->colProduto->SetSortOrder(TSortOrder::soAscending);
    f->colPeso->SetFooter(FooterKind::Sum, "0.0");
    EXPECT_EQ(v.CellText(0, f->colProduto), "ACEM");  // a renderer has drawn it
    EXPECT_EQ(v.FooterText(f->colPeso), "266,5");
    // Sorted, the rows are ACEM, ALCATRA, COSTELA, PICANHA, PICANHA. The two equal products keep
    // dataset order, so record 1 (10 kg) is at index 3, before record 5 (1 kg).
    f->Q->First();  // PICANHA 10 kg, shown fourth
    f->Q->Edit();
    f->Q->FieldByName("PRODUTO")->SetAsString("AAA");
    f->Q->FieldByName("PESO")->SetAsFloat(1000);
    // All the reads run while this array is being initialised, one after another with the edit
    // pending. The loop below merely compares the collected texts.
    struct Read {
        const char* what;
        std::string got, want;
    } reads[] = {
        {"other row", v.CellText(0, f->colProduto), "ACEM"},
        {"edited row, live", v.CellText(3, f->colProduto), "AAA"},
        {"footer as before", v.FooterText(f->colPeso), "266,5"},
        {"export reads every row, the edited one as typed", v.ExportRows()[4][1], "AAA"},
    };
    for (auto& r : reads) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.got, r.want);
    }
    EXPECT_EQ(f->Q->State(), db::DataSetState::Edit);
    f->Q->Post();
    // Posting re-sorts the view: "AAA" comes before "ACEM" and moves from index 3 to index 0.
    EXPECT_EQ(v.CellText(0, f->colProduto), "AAA");
    // The 10 kg became 1000, so the sum is 266.5 - 10 + 1000 = 1256.5.
    EXPECT_EQ(v.FooterText(f->colPeso), "1256,5");
}

// A lookup column: the cell holds a key of the list and shows its text; the drop list offers the
// list's rows; a choice stores its row's key. The list is read where it lies (it never scrolls)
// and a list opened again shows its new texts.
TEST_F(GridTest, ALookupColumnShowsItsListsTextAndStoresTheChosenKey) {
    auto* lista = f->Own(std::make_unique<db::MemoryTable>(), "Q_Pedidos");
    lista->AddFieldDef("CODIGO", db::FieldType::Integer);
    lista->AddFieldDef("NOME", db::FieldType::String, 20);
    lista->Open();
    // A row with a null key and an empty text is what lets the user clear the cell: choosing ""
    // finds this row and stores null.
    lista->AppendRecord({db::Value(), ""});
    lista->AppendRecord({10, "DEZ"});
    lista->AppendRecord({20, "VINTE"});
    lista->First();
    int rolagens = 0;
    // Attached after First(), so the count starts at zero and covers what the grid does with the
    // list.
    lista->AfterScroll = [&](db::DataSet*) { ++rolagens; };
    auto* fonte = f->Own(std::make_unique<db::DataSource>(lista), "DS_Pedidos");
    auto& v = *f->view;
    GridColumn* c = f->colPedido;
    EXPECT_EQ(c->Editor(), ColumnEditor::Text);
    c->SetListSource(fonte);
    c->SetKeyFieldNames("CODIGO");
    c->SetListFieldNames("NOME");
    // The column turned from a text editor into a lookup through the list source and its two field
    // names; SetEditor was not called.
    EXPECT_EQ(c->Editor(), ColumnEditor::Lookup);
    EXPECT_EQ(c->ListItems(), (std::vector<std::string>{"", "DEZ", "VINTE"}));
    // Dataset order: 20, 10, 20, 10, 30 (no such key: nothing shown).
    auto textos = [&] {
        std::vector<std::string> out;
        for (int r = 0; r < v.RowCount(); ++r) out.push_back(v.CellText(r, c));
        return out;
    };
    EXPECT_EQ(textos(), (std::vector<std::string>{"VINTE", "DEZ", "VINTE", "DEZ", ""}));
    EXPECT_EQ(v.ExportRows()[1][0], "VINTE");
    // The filter offers shown texts and not keys, without repeats. The empty entry stands for
    // order 30, whose key the list lacks.
    EXPECT_EQ(v.ColumnFilterValues(c), (std::vector<std::string>{"", "DEZ", "VINTE"}));
    struct Caso {
        int row;
        std::string text;
        std::optional<std::int64_t> key;  // none: refused, the cell as it was
    };
    for (const Caso& k : {Caso{0, "DEZ", 10}, Caso{4, "VINTE", 20}, Caso{1, "", std::nullopt}, Caso{2, "CINCO", {}},
                          Caso{3, "10", {}}}) {
        SCOPED_TRACE(k.text);
        const std::string antes = v.CellText(k.row, c);
        // The key alone cannot tell a refusal from a choice of the empty row, since both carry no
        // value, so refusals are recognised by text. "10" is refused although it is a key of the
        // list: typed input is matched with the list's texts.
        const bool recusa = k.text == "CINCO" || k.text == "10";
        if (recusa) {
            EXPECT_THROW(v.UserEditCell(k.row, c, k.text), core::Exception);
        } else {
            v.UserEditCell(k.row, c, k.text);
        }
        // An accepted edit may still be pending, and GotoRow below moves the dataset, so it is
        // posted explicitly first.
        if (f->Q->State() != db::DataSetState::Browse) f->Q->Post();
        // Puts the dataset on the edited row, so that the field read next is the stored key of
        // that row.
        v.GotoRow(k.row);
        db::Field* pedido = f->Q->FieldByName("PEDIDO");
        if (recusa) {
            EXPECT_EQ(v.CellText(k.row, c), antes);
            continue;
        }
        EXPECT_EQ(pedido->IsNull(), !k.key);
        if (k.key) {
            EXPECT_EQ(pedido->AsInteger(), *k.key);
        }
        EXPECT_EQ(v.CellText(k.row, c), k.text);
    }
    EXPECT_EQ(rolagens, 0);
    // Checked before the list is moved on purpose below: neither showing texts nor looking up
    // choices may have left its first record.
    EXPECT_EQ(lista->RecNo(), 1);
    // The list changes: the cells show its texts now.
    lista->Last();
    lista->Edit();
    lista->FieldByName("NOME")->SetAsString("VINTE KG");
    lista->Post();
    // Row 0 was changed to key 10 in the first case, so the list's new text does not affect it.
    // Row 2 kept key 20 because "CINCO" was refused, and it shows the new text without being
    // touched.
    EXPECT_EQ(v.CellText(0, c), "DEZ");
    EXPECT_EQ(v.CellText(2, c), "VINTE KG");
}

// Keys are whole 64-bit numbers: two past a double's precision are still two rows of the list.
TEST_F(GridTest, LookupKeysPastADoublesPrecisionStayApart) {
    // 2^53 is 9007199254740992, and the next integer has no double of its own: converted, it
    // rounds back to 2^53. A comparison through doubles would therefore match the first list row
    // for both keys and show "PAR" where "IMPAR" is due.
    constexpr std::int64_t par = std::int64_t(1) << 53, impar = par + 1;
    auto* lista = f->Own(std::make_unique<db::MemoryTable>(), "Q_Lotes");
    lista->AddFieldDef("CODIGO", db::FieldType::Integer);
    lista->AddFieldDef("NOME", db::FieldType::String, 20);
    lista->Open();
    lista->AppendRecord({par, "PAR"});
    lista->AppendRecord({impar, "IMPAR"});
    auto* fonte = f->Own(std::make_unique<db::DataSource>(lista), "DS_Lotes");
    auto& v = *f->view;
    GridColumn* c = f->colPedido;
    c->SetListSource(fonte);
    c->SetKeyFieldNames("CODIGO");
    c->SetListFieldNames("NOME");
    v.GotoRow(0);
    f->Q->Edit();
    f->Q->FieldByName("PEDIDO")->SetAsInteger(impar);
    f->Q->Post();
    EXPECT_EQ(v.CellText(0, c), "IMPAR");
    // The opposite direction: the text picks the list row and its key is stored, again exact to
    // the last digit.
    v.UserEditCell(0, c, "PAR");
    f->Q->Post();
    EXPECT_EQ(f->Q->FieldByName("PEDIDO")->AsInteger(), par);
    EXPECT_EQ(v.CellText(0, c), "PAR");
}

// Titles: each column's alignment, and the view's colours for all of them.
TEST_F(GridTest, HeaderAlignmentIsTheColumnsAndColoursTheViews) {
    auto& v = *f->view;
    // The float column aligns its cells to the right by default, while its title starts on the
    // left; changing one leaves the other alone.
    EXPECT_EQ(f->colPeso->HeaderAlignment(), TAlignment::taLeftJustify);  // whatever the cells' alignment
    EXPECT_EQ(f->colPeso->Alignment(), TAlignment::taRightJustify);
    EXPECT_EQ(v.HeaderStyle(), CellStyle{});
    f->colPeso->SetHeaderAlignment(TAlignment::taCenter);
    EXPECT_EQ(f->colPeso->HeaderAlignment(), TAlignment::taCenter);
    EXPECT_EQ(f->colPeso->Alignment(), TAlignment::taRightJustify);
    v.SetHeaderStyle({RGB(255, 255, 204), clBlack, 0});
    EXPECT_EQ(v.HeaderStyle().color, RGB(255, 255, 204));
    EXPECT_EQ(v.HeaderStyle().fontColor, clBlack);
}

// A memo column with a pop-up width opens the row's whole text there, read-only wherever the cell
// may not be edited; without a width, or on a row whose editor is another, nothing opens.
TEST_F(GridTest, AMemoPopupShowsTheWholeTextReadOnlyWhereTheCellIs) {
    auto& v = *f->view;
    GridColumn* c = f->colProduto;
    f->Q->Last();
    f->Q->Edit();
    f->Q->FieldByName("PRODUTO")->SetAsString("PICANHA\r\nMATURADA");
    f->Q->Post();
    // Back to the first row, away from the row whose pop-up is opened, so the text cannot simply
    // come from the current record.
    f->Q->First();
    c->SetEditor(ColumnEditor::Memo);
    // Row 4 is the record just edited, since the view is neither sorted nor grouped.
    EXPECT_FALSE(input::OpenCellPopup(v, 4, c)) << "no width: the memo edits in the cell";
    c->SetPopupWidth(643);
    c->SetPopupScrollBars(TScrollStyle::ssBoth);
    struct Caso {
        const char* nome;
        std::function<void()> arma;
        bool somenteLeitura;
    };
    const Caso casos[] = {
        {"editable", [] {}, false},
        {"read-only column", [&] { c->SetReadOnly(true); }, true},
        {"read-only view", [&] { v.SetReadOnly(true); }, true},
        {"editing off", [&] { v.SetAllowEditing(false); }, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // All three switches are reset before a case arms its own, so each case shows that a
        // single one is enough to make the pop-up read-only.
        c->SetReadOnly(false);
        v.SetReadOnly(false);
        v.SetAllowEditing(true);
        caso.arma();
        // Starts from another row so that the FocusedRow check below proves that opening the
        // pop-up moved the focus to row 4.
        v.GotoRow(0);
        auto p = input::OpenCellPopup(v, 4, c);
        // Stops the test when nothing opened, because p is dereferenced right after.
        ASSERT_TRUE(p);
        EXPECT_EQ(p->text, "PICANHA\r\nMATURADA");
        EXPECT_EQ(p->width, 643);
        EXPECT_EQ(p->scrollBars, TScrollStyle::ssBoth);
        EXPECT_EQ(p->readOnly, caso.somenteLeitura);
        EXPECT_EQ(v.FocusedRow(), 4);
    }
    // A row whose editor is not the memo has no pop-up, nor a row that is not there.
    v.OnGetProperties = [&](Component*, GridColumn*, ColumnEditor& e) {
        if (f->Q->FieldByName("PEDIDO")->AsInteger() == 10) e = ColumnEditor::Text;
    };
    // Row 1 belongs to order 10, for which the handler answers Text; row 0 belongs to order 20 and
    // keeps the column's memo. Index 5 is one past the last of the five rows, and Peso has no memo
    // editor.
    EXPECT_FALSE(input::OpenCellPopup(v, 1, c));
    EXPECT_TRUE(input::OpenCellPopup(v, 0, c));
    EXPECT_FALSE(input::OpenCellPopup(v, 5, c));
    EXPECT_FALSE(input::OpenCellPopup(v, 0, f->colPeso));
}

// Windows re-open detail queries in AfterScroll, taking it as "the user moved to
// another row": everything the grid reads for itself must leave the dataset where it
// is, and only the user's moves may scroll it, once each.
struct GridScrollTest : GridTest {
    // Calls of the item dataset's scroll events since the last reset. Both are counted, so a
    // scroll that starts without finishing would also show.
    int before = 0, after = 0;
    std::vector<std::string> drawn;
    // The base SetUp must run first, as it creates the form that the handlers are attached to. The
    // handlers read fields of the current record, so a grid that calls them with the dataset on a
    // wrong row gives wrong texts.
    void SetUp() override {
        GridTest::SetUp();
        f->Q->BeforeScroll = [this](db::DataSet*) { ++before; };
        f->Q->AfterScroll = [this](db::DataSet*) { ++after; };
        auto& v = *f->view;
        f->colPeso->SetFooter(FooterKind::Sum, "0.0");
        f->colPeso->SetGroupFooter(FooterKind::Max, "0.0");
        v.OnCustomDrawCell = [this](Component*, GridColumn* c, CellStyle& st) {
            if (c != f->colPeso) return;
            drawn.push_back(f->Q->FieldByName("PRODUTO")->AsString());
            // With the given weights only COSTELA, at 200, is drawn in red.
            if (f->Q->FieldByName("PESO")->AsFloat() > 100) st.fontColor = clRed;
        };
        v.OnGetProperties = [this](Component*, GridColumn*, ColumnEditor& e) {
            if (f->Q->FieldByName("PEDIDO")->AsInteger() == 30) e = ColumnEditor::Button;
        };
        v.OnGetCellHint = [this](Component*, GridColumn*, std::string& h) {
            h = f->Q->FieldByName("PRODUTO")->AsString();
        };
        f->Q->Next();  // on COSTELA, the second row
        // The Next() above is itself a scroll, so the counters are cleared after it.
        before = after = 0;
    }
};

TEST_F(GridScrollTest, ReadingTheViewNeverScrollsTheDataSet) {
    auto& v = *f->view;
    // Imitates a renderer by asking for everything it would need: group text and summary, each
    // cell, style, editor and hint. A data row reads as its cells with ";", then "red" or "btn"
    // where they apply, then the hint in brackets.
    auto draw = [&] {
        std::string out;
        for (auto& r : v.ViewRows()) {
            if (r.group) {
                out += DBGrid::GroupRowText(r) + " max " + v.GroupFooterText(r.groupKey, f->colPeso) + "|";
                continue;
            }
            for (GridColumn* c : v.VisibleColumns()) out += v.CellText(r.dataIndex, c) + ";";
            out += v.RowStyle(r.dataIndex, f->colPeso).fontColor == clRed ? "red" : "";
            out += v.CellEditor(r.dataIndex, f->colProduto) == ColumnEditor::Button ? "btn" : "";
            out += "(" + v.CellHint(r.dataIndex, f->colPeso) + ")|";
        }
        return out + "sum " + v.FooterText(f->colPeso);
    };
    // The settings accumulate from case to case: the sort stays on under the grouping, and the
    // filter then applies to the grouped view.
    struct Case {
        const char* what;
        std::function<std::string()> read;
        std::string want;
    } cases[] = {
        {"draw in dataset order", draw,
         "20;PICANHA;10;0;(PICANHA)|10;COSTELA;200;0;red(COSTELA)|20;ALCATRA;5,5;0;(ALCATRA)|10;ACEM;50;0;(ACEM)|"
         "30;PICANHA;1;0;btn(PICANHA)|sum 266,5"},
        {"sort",
         [&] {
             f->colProduto->SetSortOrder(TSortOrder::soAscending);
             return v.CellText(0, f->colProduto);
         },
         "ACEM"},
        {"group",
         [&] {
             f->colPedido->SetGroupIndex(0);
             v.FullExpand();
             return draw();
         },
         "Pedido : 10 max 200,0|10;ACEM;50;0;(ACEM)|10;COSTELA;200;0;red(COSTELA)|"
         "Pedido : 20 max 10,0|20;ALCATRA;5,5;0;(ALCATRA)|20;PICANHA;10;0;(PICANHA)|"
         "Pedido : 30 max 1,0|30;PICANHA;1;0;btn(PICANHA)|sum 266,5"},
        {"column filter",
         [&] {
             // Summaries follow the filter: just the two PICANHA rows remain, group 10 vanishes,
             // and the sum is 10 + 1 = 11,0.
             v.SetColumnFilterValue(f->colProduto, "PICANHA");
             return draw();
         },
         "Pedido : 20 max 10,0|20;PICANHA;10;0;(PICANHA)|Pedido : 30 max 1,0|30;PICANHA;1;0;btn(PICANHA)|sum 11,0"},
        {"header filter's texts",
         [&] {
             std::string out;
             // The offered orders are limited by the filter on the other column: 10 is missing
             // because no PICANHA row has it. "P" without "Q" shows that the product column alone
             // counts as filtered.
             for (const std::string& t : v.ColumnFilterValues(f->colPedido)) out += t + ";";
             return out + (v.ColumnFiltered(f->colProduto) ? "P" : "") + (v.ColumnFiltered(f->colPedido) ? "Q" : "");
         },
         "20;30;P"},
        {"export",
         [&] {
             std::string out;
             for (auto& line : v.ExportRows()) out += line[1] + ";";
             return out;
         },
         "Produto;PICANHA;PICANHA;"},
        {"best fit and focused row",
         [&] {
             v.ApplyBestFit();
             // The dataset is still on COSTELA, which the filter hides, so no row has the focus
             // and the answer is -1. The cursor is not moved to a visible row instead.
             return std::to_string(v.FocusedRow());
         },
         "-1"},
        {"filter cleared",
         [&] {
             // With all rows back, group 10 lists ACEM and then COSTELA, which makes the unmoved
             // record display row 1.
             v.ClearFilters();
             return std::to_string(v.FocusedRow());
         },
         "1"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.read(), c.want);
        EXPECT_EQ(before, 0);
        EXPECT_EQ(after, 0);
        EXPECT_EQ(f->Q->FieldByName("PRODUTO")->AsString(), "COSTELA");
    }
    // Confirms that the draw handler really ran; otherwise the zero counts above would say nothing
    // about reads made from within it.
    EXPECT_FALSE(drawn.empty());
}

TEST_F(GridScrollTest, APendingEditStaysPendingWhileEverythingIsRead) {
    auto& v = *f->view;
    f->colPedido->SetGroupIndex(0);
    v.FullExpand();
    f->Q->Edit();
    // Changes COSTELA from 200 to 7 without posting. The maximum of order 10 is then ACEM's 50;
    // the old value would still give 200,0.
    f->Q->FieldByName("PESO")->SetAsFloat(7);
    int posts = 0;
    f->Q->BeforePost = [&](db::DataSet*) { ++posts; };
    // Fetching the style runs the custom draw handler, which reads fields on rows other than the
    // one being edited.
    for (auto& r : v.ViewRows())
        if (!r.group) v.RowStyle(r.dataIndex, f->colPeso);
    EXPECT_EQ(v.GroupFooterText("10", f->colPeso), "50,0");  // COSTELA as typed
    // The caption line plus five data rows.
    EXPECT_EQ(v.ExportRows().size(), 6u);
    // None of the three counters can be negative, so a zero sum means each of them is zero.
    EXPECT_EQ(posts + before + after, 0);
    EXPECT_EQ(f->Q->State(), db::DataSetState::Edit);
    EXPECT_TRUE(f->Q->Modified());
}

TEST_F(GridScrollTest, OnlyTheUsersMovesScrollOnceEach) {
    auto& v = *f->view;
    // Each case continues from the row the previous one left, beginning on COSTELA at row 1. Rows
    // 4 and 0 are both PICANHA, so for the check tick it is the scroll count, not the product,
    // that shows the move.
    struct Case {
        const char* what;
        std::function<void()> act;
        int scrolls;
        const char* product;
    } cases[] = {
        {"click another row", [&] { robot.ClickCell(v, 3, f->colProduto); }, 1, "ACEM"},
        {"click the same row", [&] { robot.ClickCell(v, 3, f->colPeso); }, 0, "ACEM"},
        {"arrow down",
         [&] {
             // Keys go to the focused control, so the grid needs the focus before the arrow is
             // pressed. The next case relies on it still having it.
             robot.Focus(v);
             robot.Press(VK_DOWN);
         },
         1, "PICANHA"},
        {"arrow down at the end", [&] { robot.Press(VK_DOWN); }, 0, "PICANHA"},
        {"tick a check on another row",
         [&] {
             f->colSel->SetCheckValues("1", "0");
             robot.ToggleCheck(v, 0, f->colSel);
         },
         1, "PICANHA"},
        {"draw after the moves",
         [&] {
             v.ExportRows();
             v.FooterText(f->colPeso);
         },
         0, "PICANHA"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset per case, so that a count of 1 means one scroll for this move and not a running
        // total.
        before = after = 0;
        c.act();
        EXPECT_EQ(before, c.scrolls);
        EXPECT_EQ(after, c.scrolls);
        EXPECT_EQ(f->Q->FieldByName("PRODUTO")->AsString(), c.product);
    }
}

// Detail rows found by key read the master row where it lies.
TEST_F(GridScrollTest, KeyedDetailRowsLeaveTheMasterWhereItIs) {
    auto* M = f->Own(std::make_unique<db::MemoryTable>(), "Q_Pedido");
    M->AddFieldDef("NUMERO", db::FieldType::Integer);
    M->Open();
    for (int n : {10, 20, 30}) M->AppendRecord({n});
    M->First();
    int masterScrolls = 0;
    // Attached after First(), which would otherwise be counted as a scroll.
    M->AfterScroll = [&](db::DataSet*) { ++masterScrolls; };
    auto* MS = f->Own(std::make_unique<db::DataSource>(M), "DS_Pedido");
    auto* master = new GridTableView(f);
    master->SetParent(f);
    master->SetDataSource(MS);
    master->AddColumn("NUMERO", "Pedido");
    auto* level = master->AddDetailLevel(f->view, "NUMERO", "PEDIDO");
    // The key is taken from master row 1, order 20, while the master dataset stays on its first
    // record, order 10. Both orders have two items, so the next check with order 30 and its single
    // item is the one that tells a wrong row apart.
    EXPECT_EQ(master->DetailRows(1, level).size(), 2u);
    EXPECT_EQ(master->DetailRows(2, level).size(), 1u);
    // Covers both sides: the master's own scrolls and those of the item dataset counted by the
    // fixture.
    EXPECT_EQ(masterScrolls + after, 0);
    EXPECT_EQ(M->RecNo(), 1);
}

}  // namespace
