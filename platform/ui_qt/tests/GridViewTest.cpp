// Data grids on the offscreen platform: what the table shows comes from the model's
// grid, and what the user does to it (clicks, ticks, typed values, title clicks,
// group toggles) reaches the model as the robot's actions do.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "platform/db/MemoryTable.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grids.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui_qt/GridView.h"
#include "platform/ui_qt/QtRenderer.h"
#include "platform/ui_qt/QtUi.h"
#include "platform/ui_qt/tests/QtTestSupport.h"

namespace {

using namespace ui;

using qt_test::Pump;

class TF_Itens : public Form {
public:
    explicit TF_Itens(Component* owner, bool banded = false) : Form(owner) {
        SetName("F_Itens");
        SetCaption("Itens do romaneio");
        SetBounds(0, 0, 520, 320);
        Q = Own(std::make_unique<db::MemoryTable>(), "Q_Itens");
        Q->AddFieldDef("PEDIDO", db::FieldType::Integer);
        Q->AddFieldDef("PRODUTO", db::FieldType::String, 30);
        Q->AddFieldDef("PESO", db::FieldType::Float);
        Q->AddFieldDef("SEL", db::FieldType::String, 1);
        Q->Open();
        for (auto [p, prod, peso] : {std::tuple{20, "PICANHA", 10.0},
                                     {10, "COSTELA", 200.0},
                                     {20, "ALCATRA", 5.5},
                                     {10, "ACEM", 50.0},
                                     {30, "CUPIM", 1.0}})
            Q->AppendRecord({p, prod, peso, "0"});
        Q->First();
        DS = Own(std::make_unique<db::DataSource>(Q), "DS_Itens");
        edtBusca = new Edit(this);
        edtBusca->SetName("edtBusca");
        edtBusca->SetParent(this);
        edtBusca->SetBounds(8, 8, 120, 21);
        if (banded) {
            auto* b = new GridBandedTableView(this);
            b->AddBand("Pedido");
            b->AddBand("Carga");
            view = b;
        } else {
            view = new GridTableView(this);
        }
        view->SetName("cxGrid1DBTableView1");
        view->SetParent(this);
        view->SetBounds(8, 40, 500, 260);
        view->SetDataSource(DS);
        colPedido = view->AddColumn("PEDIDO", "Pedido");
        colProduto = view->AddColumn("PRODUTO", "Produto");
        colPeso = view->AddColumn("PESO", "Peso");
        colSel = view->AddColumn("SEL", "Sel");
        colSel->SetCheckValues("1", "0");
        colPeso->SetAlignment(TAlignment::taRightJustify);
        if (banded) {
            colPedido->SetBandIndex(0);
            colProduto->SetBandIndex(0);
            colPeso->SetBandIndex(1);
            colSel->SetBandIndex(1);
        }
    }
    db::MemoryTable* Q;
    db::DataSource* DS;
    Edit* edtBusca;
    DBGrid* view;
    GridColumn *colPedido, *colProduto, *colPeso, *colSel;
};

class GridViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application->OnException = [this](Component*, const std::exception& e) { errors.push_back(e.what()); };
    }
    void TearDown() override {
        if (f) FreeAndNil(f);
        Pump();
        Application->OnException = nullptr;
    }
    void Show(bool banded = false) {
        f = CreateForm<TF_Itens>(nullptr, banded);
        f->Show();
        Pump();
        gw = dynamic_cast<ui_qt::GridWidget*>(ui_qt::Current()->WidgetFor(*f->view));
        ASSERT_NE(gw, nullptr);
        gw->Flush();
        table = gw->View();
    }
    // Each line as shown: group rows by their caption, data rows by the product.
    std::vector<std::string> Shown() {
        Pump();
        std::vector<std::string> out;
        auto* m = table->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            const QString first = m->index(r, 0).data().toString();
            const QString product = m->index(r, 1).data().toString();
            out.push_back((product.isEmpty() ? first.trimmed() : product).toStdString());
        }
        return out;
    }
    QLineEdit* OpenEditor() {
        for (QLineEdit* e : table->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) return e;
        return nullptr;
    }
    QPoint CellCenter(int row, int col) { return table->visualRect(table->model()->index(row, col)).center(); }
    void ClickCell(int row, int col, Qt::KeyboardModifiers mods = {}) {
        QTest::mouseClick(table->viewport(), Qt::LeftButton, mods, CellCenter(row, col));
        Pump();
    }
    // Two clicks on a cell (the second, on the focused cell, opens its editor): the combo shown.
    QComboBox* OpenComboEditor(int row, int col) {
        ClickCell(row, col);
        ClickCell(row, col);
        QComboBox* combo = nullptr;
        for (QComboBox* c : table->viewport()->findChildren<QComboBox*>())
            if (c->isVisible()) combo = c;
        return combo;
    }

    TF_Itens* f = nullptr;
    ui_qt::GridWidget* gw = nullptr;
    QTableView* table = nullptr;
    std::vector<std::string> errors;
};

TEST_F(GridViewTest, ShowsTheRowsColumnsAndStylesOfTheModel) {
    f = nullptr;
    Show();
    f->view->OnCustomDrawCell = [this](Component*, GridColumn*, CellStyle& s) {
        if (f->Q->FieldByName("PESO")->AsFloat() > 100) {
            s.color = clRed;
            s.fontStyle = fsBold;
        }
    };
    f->colPeso->SetFooter(FooterKind::Sum, "#,##0.00");
    f->view->OnGetCellHint = [this](Component*, GridColumn*, std::string& h) {
        h = "Pedido " + f->Q->FieldByName("PEDIDO")->AsString();
    };
    Pump();
    auto* m = table->model();
    ASSERT_EQ(m->columnCount(), 4);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Produto");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"PICANHA", "COSTELA", "ALCATRA", "ACEM", "CUPIM"}));
    EXPECT_EQ(m->index(2, 2).data().toString(), "5,5");
    EXPECT_TRUE(m->index(2, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    // The custom-draw callback was asked with the dataset on each row.
    EXPECT_EQ(m->index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_TRUE(m->index(1, 0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(m->index(3, 0).data(Qt::FontRole).isValid());
    EXPECT_EQ(m->index(4, 1).data(Qt::ToolTipRole).toString(), "Pedido 30");
    // Check columns show a box, not the stored text.
    EXPECT_EQ(m->index(0, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_FALSE(m->index(0, 3).data().isValid());
    EXPECT_EQ(gw->FooterTexts(), (std::vector<QString>{"", "", "266,50", ""}));
    EXPECT_TRUE(gw->FooterShown());
    // The dataset is where it was, and the focused row is its current row.
    EXPECT_EQ(f->Q->RecNo(), 1);
    EXPECT_EQ(table->currentIndex().row(), 0);
    f->Q->Next();
    f->Q->Next();
    EXPECT_EQ(table->currentIndex().row(), 2);
    EXPECT_TRUE(errors.empty());
}

// Freeing a shown window takes Qt's focus off its grid while the window closes; the
// form's draw handler belongs to a class already destroyed by then and must not run.
TEST_F(GridViewTest, FreeingTheWindowRunsNoHandlerOfTheFormBeingFreed) {
    Show();
    TF_Itens* form = f;
    int calls = 0, whileFreed = 0;
    f->view->OnCustomDrawCell = [&](Component*, GridColumn*, CellStyle&) {
        ++calls;
        if (form->Destroying()) ++whileFreed;
    };
    f->Q->Next();
    table->setFocus();
    Pump();
    f->edtBusca->SetFocus();
    Pump();
    ASSERT_GT(calls, 0);  // the focus moving out of the grid reads its selected row again
    table->setFocus();
    Pump();
    FreeAndNil(f);
    Pump();
    EXPECT_EQ(whileFreed, 0);
}

TEST_F(GridViewTest, ClicksTicksAndTitleClicksGoToTheModel) {
    Show();
    std::vector<std::string> events;
    f->view->OnTitleClick = [&](Component*, GridColumn* c) { events.push_back("title " + c->Caption()); };
    f->view->OnCellClick = [&](Component*, GridColumn* c) { events.push_back("cell " + c->Caption()); };
    f->view->OnDblClick = [&](Component*) { events.push_back("dbl " + f->Q->FieldByName("PRODUTO")->AsString()); };

    ClickCell(3, 1);
    EXPECT_EQ(f->ActiveControl(), f->view);
    EXPECT_EQ(f->Q->FieldByName("PRODUTO")->AsString(), "ACEM");
    EXPECT_EQ(table->currentIndex(), table->model()->index(3, 1));

    // A tick on the check column posts at once.
    ClickCell(1, 3);
    EXPECT_EQ(f->Q->FieldByName("PRODUTO")->AsString(), "COSTELA");
    EXPECT_EQ(f->Q->FieldByName("SEL")->AsString(), "1");
    EXPECT_EQ(f->Q->State(), db::DataSetState::Browse);
    EXPECT_EQ(table->model()->index(1, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, CellCenter(4, 1));
    Pump();
    const QHeaderView* h = table->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(2) + 5, h->height() / 2));
    Pump();
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 2),
              (std::vector<std::string>{"cell Produto", "cell Sel"}));
    // A double click is a click on the cell, then the grid's double click, once.
    EXPECT_EQ(std::count(events.begin(), events.end(), "dbl CUPIM"), 1);
    EXPECT_EQ(events.back(), "title Peso");
    EXPECT_TRUE(errors.empty());
}

TEST_F(GridViewTest, ARefusedExitKeepsTheGridFromTakingTheClick) {
    Show();
    int clicks = 0;
    f->view->OnCellClick = [&](Component*, GridColumn*) { ++clicks; };
    f->edtBusca->OnExit = [](Component*) { core::Abort(); };
    f->edtBusca->SetFocus();
    Pump();
    ClickCell(2, 1);
    EXPECT_EQ(f->ActiveControl(), f->edtBusca);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(f->Q->RecNo(), 1);
}

TEST_F(GridViewTest, MultiSelectionFollowsTheModelsBookmarks) {
    Show();
    f->view->SetMultiSelect(true);
    ClickCell(0, 1);
    ClickCell(2, 1, Qt::ControlModifier);
    EXPECT_EQ(f->view->SelCount(), 2);
    // Shift+click: from the last plain or Ctrl click to here, in display order.
    ClickCell(4, 1, Qt::ShiftModifier);
    std::vector<std::string> picked;
    for (db::Bookmark b : f->view->SelectedRows()) {
        f->Q->GotoBookmark(b);
        picked.push_back(f->Q->FieldByName("PRODUTO")->AsString());
    }
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(picked, (std::vector<std::string>{"ACEM", "ALCATRA", "CUPIM"}));
    f->view->ClearSelection();
    f->Q->First();
    Pump();
    EXPECT_TRUE(gw->LineHighlighted(0));  // the focused row
    EXPECT_FALSE(gw->LineHighlighted(2));
}

// Columns take their field's alignment unless they set one; the titles stay when no
// row is left.
TEST_F(GridViewTest, AlignmentByFieldTypeAndTitlesWithoutRows) {
    Show();
    f->colPeso->SetAlignment(TAlignment::taCenter);
    Pump();
    auto* m = table->model();
    struct {
        int column;
        Qt::Alignment horizontal;
        const char* why;
    } cases[] = {{0, Qt::AlignRight, "integer field"},
                 {1, Qt::AlignLeft, "text field"},
                 {2, Qt::AlignHCenter, "the column's own alignment wins"}};
    for (const auto& c : cases) {
        const auto cell = m->index(0, c.column).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        EXPECT_EQ(cell & Qt::AlignHorizontal_Mask, c.horizontal) << c.why;
    }

    f->Q->SetFilter("PEDIDO = 99");
    f->Q->SetFiltered(true);
    Pump();
    gw->Flush();
    ASSERT_EQ(m->rowCount(), 0);
    std::vector<QString> titles;
    for (int c = 0; c < m->columnCount(); ++c) titles.push_back(m->headerData(c, Qt::Horizontal).toString());
    EXPECT_EQ(titles, (std::vector<QString>{"Pedido", "Produto", "Peso", "Sel"}));
    f->Q->Close();
    Pump();
    gw->Flush();
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Produto");
}

// The focused row looks as the draw handler paints a selected row (not in the desktop's
// highlight), and only while the grid has the focus: read from a screenshot's pixels.
TEST_F(GridViewTest, TheFocusedRowTakesTheDrawHandlersColoursOnlyWithTheFocus) {
    Show();
    const QColor marinho(10, 36, 106);
    f->view->OnCustomDrawCell = [this](Component*, GridColumn*, CellStyle& s) {
        if (f->view->RowDrawnSelected(f->Q->GetBookmark())) {
            s.fontColor = clWhite;
            s.color = RGB(10, 36, 106);
        }
    };
    f->Q->Next();
    f->view->SetFocus();
    Pump();
    QTemporaryDir dir;
    auto pixel = [&](int row) {
        const std::string path = QDir(dir.path()).filePath("grid.png").toStdString();
        EXPECT_TRUE(ui_qt::SaveScreenshot(*f, path));
        QImage img(QString::fromStdString(path));
        const QRect cell = table->visualRect(table->model()->index(row, 1));
        const QPoint at = table->viewport()->mapTo(table->window(), cell.topLeft() + QPoint(2, 2));
        if (const char* keep = getenv("KORVA_KEEP_SCREENSHOTS"))
            img.save(QString::fromUtf8(keep) + QString("/grid-focus-%1.png").arg(f->view->Focused()));
        return img.pixelColor(at);
    };
    EXPECT_EQ(pixel(1), marinho);
    EXPECT_NE(pixel(0), marinho);
    f->Q->Next();
    Pump();
    EXPECT_EQ(pixel(2), marinho);
    EXPECT_NE(pixel(1), marinho);

    f->edtBusca->SetFocus();
    Pump();
    for (int row : {0, 1, 2}) {
        const QColor c = pixel(row);
        EXPECT_NE(c, marinho) << row;
        EXPECT_NE(c, table->palette().color(QPalette::Highlight)) << row;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(GridViewTest, TypedValuesGoThroughTheColumnsValidation) {
    Show();
    f->colPeso->OnValidate = [](GridColumn*, std::string& value, std::string& error, bool& refused) {
        if (value.starts_with("-")) {
            refused = true;
            error = "Peso negativo";
        }
    };
    ClickCell(2, 2);  // focus the cell
    struct Case {
        const char* typed;
        double peso;
        const char* error;
    } cases[] = {{"7,25", 7.25, nullptr}, {"-1", 7.25, "Peso negativo"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        errors.clear();
        ClickCell(2, 2);  // a click on the focused cell opens its editor
        QLineEdit* editor = OpenEditor();
        ASSERT_NE(editor, nullptr);
        editor->setText(c.typed);
        QTest::keyClick(editor, Qt::Key_Return);
        Pump();
        EXPECT_DOUBLE_EQ(f->Q->FieldByName("PESO")->AsFloat(), c.peso);
        if (c.error) EXPECT_EQ(errors, std::vector<std::string>{c.error});
        else EXPECT_TRUE(errors.empty());
        EXPECT_EQ(table->model()->index(2, 2).data().toString(), "7,25");
    }
    // Moving to another row posts the typed value.
    ClickCell(0, 1);
    EXPECT_EQ(f->Q->State(), db::DataSetState::Browse);
    f->Q->Locate("PRODUTO", {db::Value("ALCATRA")});
    EXPECT_EQ(f->Q->FieldByName("PESO")->AsFloat(), 7.25);
}

TEST_F(GridViewTest, GroupRowsExpandOnClickAndCarryTheirFooters) {
    Show();
    f->colPedido->SetGroupIndex(0);
    f->colPeso->SetGroupFooter(FooterKind::Sum, "#,##0.00");
    Pump();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"+ Pedido : 10", "+ Pedido : 20", "+ Pedido : 30"}));
    ClickCell(1, 0);
    EXPECT_TRUE(f->view->GroupExpanded("20"));
    // The data rows of the group, then its footer with the group's sum under Peso.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"+ Pedido : 10", "\u2212 Pedido : 20", "PICANHA", "ALCATRA", "",
                                                 "+ Pedido : 30"}));
    EXPECT_EQ(table->model()->index(4, 2).data().toString(), "15,50");
    EXPECT_EQ(table->columnSpan(0, 0), 4);
    ClickCell(1, 0);
    EXPECT_EQ(Shown().size(), 3u);
}

TEST_F(GridViewTest, BandedHeadersAndAScreenshotThatIsNotBlank) {
    Show(true);
    f->colPeso->SetFooter(FooterKind::Sum, "#,##0.00");
    f->view->OnCustomDrawCell = [this](Component*, GridColumn*, CellStyle& s) {
        if (f->Q->FieldByName("PEDIDO")->AsInteger() == 10) s.color = clYellow;
    };
    Pump();
    ASSERT_EQ(gw->Bands().size(), 2u);
    EXPECT_EQ(gw->Bands()[0].caption, "Pedido");
    EXPECT_EQ(gw->Bands()[0].first, 0);
    EXPECT_EQ(gw->Bands()[0].last, 1);
    EXPECT_EQ(gw->Bands()[1].first, 2);
    EXPECT_EQ(gw->Bands()[1].last, 3);

    QTemporaryDir dir;
    const std::string path = QDir(dir.path()).filePath("grid.png").toStdString();
    ASSERT_TRUE(ui_qt::SaveScreenshot(*f, path));
    QImage img(QString::fromStdString(path));
    ASSERT_FALSE(img.isNull());
    // The yellow rows of order 10 are there.
    bool yellow = false;
    for (int y = 0; y < img.height() && !yellow; ++y)
        for (int x = 0; x < img.width() && !yellow; ++x) yellow = img.pixelColor(x, y) == QColor(Qt::yellow);
    EXPECT_TRUE(yellow);
    if (const char* keep = getenv("KORVA_KEEP_SCREENSHOTS")) img.save(QString::fromUtf8(keep) + "/grid-banded.png");
}

TEST_F(GridViewTest, KeysMoveTheDataSetThroughTheModel) {
    Show();
    ClickCell(0, 1);
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Down);
    Pump();
    EXPECT_EQ(f->Q->RecNo(), 3);
    EXPECT_EQ(table->currentIndex().row(), 2);
    // Space ticks the focused check cell; typing on a cell opens its editor with the key.
    QTest::keyClick(table, Qt::Key_Right);
    QTest::keyClick(table, Qt::Key_Right);
    QTest::keyClick(table, Qt::Key_Space);
    Pump();
    EXPECT_EQ(f->Q->FieldByName("SEL")->AsString(), "1");
    QTest::keyClick(table, Qt::Key_Left);
    QTest::keyClick(table, Qt::Key_9);
    Pump();
    QLineEdit* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "9");
    QTest::keyClick(editor, Qt::Key_Return);
    Pump();
    EXPECT_EQ(f->Q->FieldByName("PESO")->AsFloat(), 9.0);
}

// Orders as master rows, their items as the detail level found by the order number.
class TF_Pedidos : public Form {
public:
    explicit TF_Pedidos(Component* owner, bool keyed) : Form(owner) {
        SetBounds(0, 0, 520, 320);
        P = Own(std::make_unique<db::MemoryTable>(), "Q_Pedidos");
        P->AddFieldDef("NUMERO", db::FieldType::Integer);
        P->Open();
        for (int n : {10, 20, 30}) P->AppendRecord({n});
        P->First();
        DP = Own(std::make_unique<db::DataSource>(P), "DS_Pedidos");
        I = Own(std::make_unique<db::MemoryTable>(), "Q_Itens");
        I->AddFieldDef("PEDIDO", db::FieldType::Integer);
        I->AddFieldDef("PRODUTO", db::FieldType::String, 30);
        I->Open();
        for (auto [p, prod] : {std::pair{20, "PICANHA"}, {10, "COSTELA"}, {20, "ALCATRA"}}) I->AppendRecord({p, prod});
        DI = Own(std::make_unique<db::DataSource>(I), "DS_Itens");
        master = new GridTableView(this);
        master->SetParent(this);
        master->SetBounds(0, 0, 500, 300);
        master->SetDataSource(DP);
        master->AddColumn("NUMERO", "Pedido")->SetWidth(200);
        items = new GridTableView(this);
        items->SetDataSource(DI);
        items->AddColumn("PRODUTO", "Produto");
        level = keyed ? master->AddDetailLevel(items, "NUMERO", "PEDIDO") : master->AddDetailLevel(items);
    }
    db::MemoryTable *P, *I;
    db::DataSource *DP, *DI;
    GridTableView *master, *items;
    GridLevel* level;
};

// detail levels were not drawn; an expanded order shows its items under it.
TEST_F(GridViewTest, ExpandedMasterRowsShowTheirDetailRows) {
    auto* p = CreateForm<TF_Pedidos>(nullptr, true);
    p->Show();
    Pump();
    auto* pw = dynamic_cast<ui_qt::GridWidget*>(ui_qt::Current()->WidgetFor(*p->master));
    ASSERT_NE(pw, nullptr);
    pw->Flush();
    auto lines = [&] {
        Pump();
        pw->Flush();
        std::vector<std::string> out;
        for (const ui_qt::GridLine& l : pw->Lines()) {
            if (l.kind == ui_qt::GridLine::Detail) {
                std::string d = "  [";
                for (auto& row : l.detail) d += row[0].toStdString() + (&row == &l.detail.back() ? "" : " ");
                out.push_back(d + "]");
            } else {
                out.push_back(pw->View()->model()->index(int(out.size()), 0).data().toString().toStdString());
            }
        }
        return out;
    };
    EXPECT_EQ(lines(), (std::vector<std::string>{"+ 10", "+ 20", "+ 30"}));
    // A click on the expander of order 20.
    const QRect cell = pw->View()->visualRect(pw->View()->model()->index(1, 0));
    QTest::mouseClick(pw->View()->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 3, cell.center().y()));
    EXPECT_TRUE(p->master->MasterRowExpanded(1));
    EXPECT_EQ(lines(), (std::vector<std::string>{"+ 10", "\u2212 20", "  [Produto PICANHA ALCATRA]", "+ 30"}));
    // Everything expanded; the dataset has not been moved to draw them.
    p->P->First();
    p->master->FullExpand();
    EXPECT_EQ(lines(), (std::vector<std::string>{"\u2212 10", "  [Produto COSTELA]", "\u2212 20",
                                                 "  [Produto PICANHA ALCATRA]", "\u2212 30", "  [Produto]"}));
    EXPECT_EQ(p->P->FieldByName("NUMERO")->AsInteger(), 10);
    EXPECT_GT(pw->View()->rowHeight(1), pw->View()->rowHeight(0));
    if (const char* keep = getenv("KORVA_KEEP_SCREENSHOTS"))
        ui_qt::SaveScreenshot(*p, std::string(keep) + "/grid-detail.png");
    delete p;
    Pump();
}

// A click on a detail row goes to the detail view: its record and column, its events;
// the grid control has the focus and the master row follows.
TEST_F(GridViewTest, DetailRowsTakeClicksForTheDetailView) {
    auto* p = CreateForm<TF_Pedidos>(nullptr, true);
    auto* busca = new Edit(p);
    busca->SetParent(p);
    busca->SetBounds(0, 302, 100, 16);
    p->Show();
    Pump();
    auto* pw = dynamic_cast<ui_qt::GridWidget*>(ui_qt::Current()->WidgetFor(*p->master));
    ASSERT_NE(pw, nullptr);
    std::vector<std::string> events;
    p->items->OnCellClick = [&](Component*, GridColumn* c) {
        events.push_back("cell " + c->Caption() + " " + p->I->FieldByName("PRODUTO")->AsString());
    };
    p->items->OnDblClick = [&](Component*) { events.push_back("dbl " + p->I->FieldByName("PRODUTO")->AsString()); };
    p->P->Last();
    p->master->FullExpand();
    Pump();
    pw->Flush();
    // Order 20's detail table is the fourth line: captions, PICANHA, ALCATRA.
    ASSERT_EQ(pw->Lines()[3].kind, ui_qt::GridLine::Detail);
    auto click = [&](int record, bool dbl = false) {
        const QPoint at = pw->DetailCellRect(3, record, 0).center();
        if (dbl) QTest::mouseDClick(pw->View()->viewport(), Qt::LeftButton, {}, at);
        else QTest::mouseClick(pw->View()->viewport(), Qt::LeftButton, {}, at);
        Pump();
        pw->Flush();
    };

    // A refused exit keeps the click from the detail view too.
    busca->OnExit = [](Component*) { core::Abort(); };
    busca->SetFocus();
    Pump();
    click(2);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(p->P->FieldByName("NUMERO")->AsInteger(), 30);
    busca->OnExit = nullptr;

    click(2);
    EXPECT_EQ(p->ActiveControl(), p->master);
    EXPECT_EQ(p->I->FieldByName("PRODUTO")->AsString(), "ALCATRA");
    EXPECT_EQ(p->P->FieldByName("NUMERO")->AsInteger(), 20);
    EXPECT_EQ(events, std::vector<std::string>{"cell Produto ALCATRA"});
    const ui_qt::GridLine& d = pw->Lines()[3];
    EXPECT_FALSE(pw->DetailRecordHighlighted(d, 0));
    EXPECT_TRUE(pw->DetailRecordHighlighted(d, 1));
    // Captions are no record.
    events.clear();
    click(0);
    EXPECT_TRUE(events.empty());
    click(1, true);
    EXPECT_EQ(p->I->FieldByName("PRODUTO")->AsString(), "PICANHA");
    EXPECT_EQ(std::count(events.begin(), events.end(), "dbl PICANHA"), 1);
    // Back on a master row, the detail row is no longer the focused one.
    const QRect master = pw->View()->visualRect(pw->IndexOf(0, 0));
    QTest::mouseClick(pw->View()->viewport(), Qt::LeftButton, {}, QPoint(master.right() - 5, master.center().y()));
    Pump();
    EXPECT_EQ(p->P->FieldByName("NUMERO")->AsInteger(), 10);
    EXPECT_FALSE(pw->DetailRecordHighlighted(pw->Lines()[3], 0));
    EXPECT_TRUE(errors.empty());
    delete p;
    Pump();
}

TEST_F(GridViewTest, ComboCellsOfferTheColumnsItems) {
    Show();
    f->colProduto->SetEditor(ColumnEditor::Combo);
    f->colProduto->Items().Add("FRALDINHA");
    f->colProduto->Items().Add("MAMINHA");
    Pump();
    QComboBox* combo = OpenComboEditor(0, 1);
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), "MAMINHA");
    combo->setCurrentIndex(1);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    Pump();
    EXPECT_EQ(f->Q->FieldByName("PRODUTO")->AsString(), "MAMINHA");
}

// A lookup cell shows its list's text and edits with the list's rows only; the titles take the
// column's alignment and the view's colours.
TEST_F(GridViewTest, LookupCellsOfferTheListAndTitlesTakeTheirStyle) {
    Show();
    auto* lista = f->Own(std::make_unique<db::MemoryTable>(), "Q_Pedidos");
    lista->AddFieldDef("CODIGO", db::FieldType::Integer);
    lista->AddFieldDef("NOME", db::FieldType::String, 20);
    lista->Open();
    for (auto [c, n] : {std::pair{10, "DEZ"}, {20, "VINTE"}, {30, "TRINTA"}}) lista->AppendRecord({c, n});
    auto* fonte = f->Own(std::make_unique<db::DataSource>(lista), "DS_Pedidos");
    f->colPedido->SetListSource(fonte);
    f->colPedido->SetKeyFieldNames("CODIGO");
    f->colPedido->SetListFieldNames("NOME");
    f->colPedido->SetHeaderAlignment(TAlignment::taCenter);
    f->view->SetHeaderStyle({RGB(255, 255, 204), clBlack, 0});
    Pump();
    gw->Flush();
    auto* m = table->model();
    EXPECT_EQ(m->index(0, 0).data().toString(), "VINTE");
    EXPECT_EQ(m->index(1, 0).data().toString(), "DEZ");
    EXPECT_EQ(Qt::Alignment(m->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_EQ(Qt::Alignment(m->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
    EXPECT_EQ(m->headerData(2, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 204));
    EXPECT_EQ(m->headerData(2, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));
    QComboBox* combo = OpenComboEditor(0, 0);
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEditable());
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentText(), "VINTE");
    combo->setCurrentIndex(2);
    table->setFocus();  // leaving the editor commits the choice
    Pump();
    if (f->Q->State() != db::DataSetState::Browse) f->Q->Post();
    EXPECT_EQ(f->Q->FieldByName("PEDIDO")->AsInteger(), 30);
    Pump();
    gw->Flush();
    EXPECT_EQ(m->index(0, 0).data().toString(), "TRINTA");
    EXPECT_TRUE(errors.empty());
}

// A memo cell with a pop-up: a click on the focused cell (or F2) opens its whole text at the
// column's pop-up width with both bars, read-only on a read-only grid and not committed by Esc;
// on an editable one the changed text goes to the cell as the pop-up closes; the screenshot
// shows it over the window.
TEST_F(GridViewTest, PopupMemoCellsShowTheWholeTextAndEditOnlyWhereTheCellMay) {
    Show();
    f->Q->Edit();
    f->Q->FieldByName("PRODUTO")->SetAsString("PICANHA MATURADA\nLOTE 7");
    f->Q->Post();
    f->colProduto->SetEditor(ColumnEditor::Memo);
    f->colProduto->SetPopupWidth(300);
    f->colProduto->SetPopupScrollBars(TScrollStyle::ssBoth);
    f->view->SetReadOnly(true);
    Pump();
    gw->Flush();
    auto popup = [&]() -> QPlainTextEdit* {
        QWidget* p = gw->Popup();
        return p ? p->findChild<QPlainTextEdit*>() : nullptr;
    };
    ClickCell(0, 1);
    EXPECT_EQ(popup(), nullptr) << "the first click only focuses the cell";
    ClickCell(0, 1);
    QPlainTextEdit* t = popup();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(gw->Popup()->width(), 300);
    EXPECT_EQ(t->toPlainText(), "PICANHA MATURADA\nLOTE 7");
    EXPECT_TRUE(t->isReadOnly());
    EXPECT_EQ(t->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(t->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(t->lineWrapMode(), QPlainTextEdit::NoWrap);
    // Under the cell, from its left edge
    const QRect cell = table->visualRect(table->model()->index(0, 1));
    // (the platform may still set a window off by its frame)
    EXPECT_LE((gw->Popup()->pos() - table->viewport()->mapToGlobal(cell.bottomLeft())).manhattanLength(), 4);
    QTemporaryDir dir;
    const QString shot = dir.filePath(QStringLiteral("popup.png"));
    ASSERT_TRUE(ui_qt::SaveScreenshot(*f, shot.toStdString()));
    const QImage image(shot);
    const QPoint inside = gw->Popup()->mapToGlobal(QPoint(gw->Popup()->width() / 2, 3)) -
                          ui_qt::Current()->WidgetFor(*f)->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(image.pixelColor(inside), gw->Popup()->grab().toImage().pixelColor(gw->Popup()->width() / 2, 3));
    gw->Popup()->close();
    Pump();
    EXPECT_EQ(gw->Popup(), nullptr);

    // Editable: the text typed goes back to the cell as the pop-up closes; Esc keeps the old one.
    f->view->SetReadOnly(false);
    Pump();
    gw->Flush();
    for (bool esc : {true, false}) {
        SCOPED_TRACE(esc ? "Esc" : "closed");
        ClickCell(0, 1);
        QTest::keyClick(table, Qt::Key_F2);
        Pump();
        t = popup();
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->isReadOnly());
        t->setPlainText(QStringLiteral("FRALDINHA\nLOTE 8"));
        if (esc) QTest::keyClick(t, Qt::Key_Escape);
        else gw->Popup()->close();
        Pump();
        EXPECT_EQ(gw->Popup(), nullptr);
        if (f->Q->State() != db::DataSetState::Browse) f->Q->Post();
        EXPECT_EQ(f->Q->FieldByName("PRODUTO")->AsString(), esc ? "PICANHA MATURADA\nLOTE 7" : "FRALDINHA\r\nLOTE 8");
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(GridViewTest, TableViewsShowTheGroupByBoxUnlessTold) {
    Show();
    auto* box = gw->findChild<QWidget*>(QStringLiteral("groupByBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(gw->GroupByBoxShown());
    EXPECT_TRUE(box->isVisible());
    f->view->SetShowGroupByBox(false);
    Pump();
    EXPECT_FALSE(gw->GroupByBoxShown());
    EXPECT_FALSE(box->isVisible());
}

// A band whose columns lie on two rows: each record takes two table rows, each column its
// place in them, and the titles stand in the same places.
TEST_F(GridViewTest, BandsWithColumnsOnSeveralRowsDrawEachRecordOnThoseRows) {
    Show(true);
    std::vector<std::string> titles;
    f->view->OnTitleClick = [&](Component*, GridColumn* c) { titles.push_back(c->Caption()); };
    // Band "Pedido": Pedido and Peso above, Produto below across both; band "Carga": Sel.
    struct Spot {
        GridColumn* column;
        int band, row, col, width;
    } spots[] = {{f->colPedido, 0, 0, 0, 60},
                 {f->colPeso, 0, 0, 1, 100},
                 {f->colProduto, 0, 1, 0, 160},
                 {f->colSel, 1, 0, 0, 40}};
    for (const Spot& s : spots) {
        s.column->SetBandIndex(s.band);
        s.column->SetRowIndex(s.row);
        s.column->SetColIndex(s.col);
        s.column->SetWidth(s.width);
    }
    Pump();
    gw->Flush();
    ASSERT_EQ(gw->BlockRows(), 2);
    EXPECT_EQ(gw->SlotCount(), 3);
    EXPECT_EQ(table->model()->rowCount(), 10);
    struct Cell {
        int row, slot;
        const char* text;
        int rowSpan, columnSpan;
    } cells[] = {
        {0, 0, "20", 1, 1}, {0, 1, "10", 1, 1},      {1, 0, "PICANHA", 1, 2},
        {2, 0, "10", 1, 1}, {3, 0, "COSTELA", 1, 2}, {0, 2, "", 2, 1},  // the one-row band fills the block
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.slot));
        EXPECT_EQ(table->model()->index(c.row, c.slot).data().toString(), c.text);
        EXPECT_EQ(table->rowSpan(c.row, c.slot), c.rowSpan);
        EXPECT_EQ(table->columnSpan(c.row, c.slot), c.columnSpan);
    }
    EXPECT_EQ(table->horizontalHeader()->sectionSize(0), 60);
    EXPECT_EQ(table->horizontalHeader()->sectionSize(1), 100);
    EXPECT_EQ(gw->Bands()[0].last, 1);
    EXPECT_EQ(gw->Bands()[1].first, 2);
    // The titles: a strip of two rows, Produto under Pedido and Peso.
    EXPECT_FALSE(table->horizontalHeader()->isVisible());
    const QRect pedido = gw->TitleRect(0), peso = gw->TitleRect(1), produto = gw->TitleRect(2);
    EXPECT_EQ(produto.top(), pedido.bottom() + 1);
    EXPECT_EQ(produto.left(), pedido.left());
    EXPECT_EQ(produto.right(), peso.right());
    auto* strip = gw->findChild<QWidget*>(QStringLiteral("titleStrip"));
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->isVisible());
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->mapFrom(gw, produto.center()));
    Pump();
    EXPECT_EQ(titles, std::vector<std::string>{"Produto"});
    // A title of the strip dragged into the group-by box groups as a header's does.
    auto* box = gw->findChild<QWidget*>(QStringLiteral("groupByBox"));
    QTest::mousePress(strip, Qt::LeftButton, {}, strip->mapFrom(gw, pedido.center()));
    QTest::mouseMove(strip, strip->mapFrom(gw, box->geometry().center() + QPoint(0, 6)));
    QTest::mouseMove(strip, strip->mapFrom(gw, box->geometry().center()));
    QTest::mouseRelease(strip, Qt::LeftButton, {}, strip->mapFrom(gw, box->geometry().center()));
    Pump();
    EXPECT_EQ(f->view->GroupingColumns(), std::vector<GridColumn*>{f->colPedido});
    EXPECT_EQ(titles.size(), 1u);
    f->view->UserGroupColumn(f->colPedido, -1);
    Pump();
    gw->Flush();

    // A click on the lower row of the third record: its row and its column.
    ClickCell(5, 0);
    EXPECT_EQ(f->Q->FieldByName("PRODUTO")->AsString(), "ALCATRA");
    EXPECT_EQ(f->view->FocusedColumn(), f->colProduto);
    EXPECT_EQ(table->currentIndex(), table->model()->index(5, 0));
    EXPECT_TRUE(gw->LineHighlighted(2));
    // The upper row's cell edits its own column.
    ClickCell(4, 1);
    ClickCell(4, 1);
    QLineEdit* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    editor->setText("7,5");
    QTest::keyClick(editor, Qt::Key_Return);
    Pump();
    EXPECT_DOUBLE_EQ(f->Q->FieldByName("PESO")->AsFloat(), 7.5);
    EXPECT_EQ(f->Q->FieldByName("PRODUTO")->AsString(), "ALCATRA");
    EXPECT_TRUE(errors.empty());
    if (const char* keep = getenv("KORVA_KEEP_SCREENSHOTS"))
        ui_qt::SaveScreenshot(*f, std::string(keep) + "/grid-rows.png");
}

// Grouping by dragging: a title dropped on the group-by box groups by its column, where
// it is dropped among the others; a grouped column's button dropped outside ungroups it.
TEST_F(GridViewTest, TitlesDraggedIntoTheGroupByBoxGroupAndDraggedOutUngroup) {
    Show();
    std::vector<std::string> titles;
    f->view->OnTitleClick = [&](Component*, GridColumn* c) { titles.push_back(c->Caption()); };
    auto* box = gw->findChild<QWidget*>(QStringLiteral("groupByBox"));
    ASSERT_NE(box, nullptr);
    QWidget* header = table->horizontalHeader()->viewport();
    // Press on a widget, move and release at a point of the grid (the pressed widget keeps the mouse).
    auto drag = [&](QWidget* from, QPoint start, QPoint to) {
        QTest::mousePress(from, Qt::LeftButton, {}, from->mapFrom(gw, start));
        QTest::mouseMove(from, from->mapFrom(gw, (start + to) / 2));
        QTest::mouseMove(from, from->mapFrom(gw, to));
        QTest::mouseRelease(from, Qt::LeftButton, {}, from->mapFrom(gw, to));
        Pump();
        gw->Flush();
    };
    auto grouped = [&] {
        std::string out;
        for (GridColumn* c : f->view->GroupingColumns()) out += c->Caption() + " ";
        return out;
    };
    const QPoint inBox = box->geometry().center();
    drag(header, gw->TitleRect(0).center(), inBox);
    EXPECT_EQ(grouped(), "Pedido ");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"+ Pedido : 10", "+ Pedido : 20", "+ Pedido : 30"}));
    EXPECT_TRUE(titles.empty());  // a drag is no title click
    // Left of the Pedido button, then right of it.
    drag(header, gw->TitleRect(2).center(), QPoint(gw->GroupButtonRect(0).left() + 1, inBox.y()));
    EXPECT_EQ(grouped(), "Peso Pedido ");
    drag(header, gw->TitleRect(1).center(), QPoint(gw->GroupButtonRect(1).right() + 20, inBox.y()));
    EXPECT_EQ(grouped(), "Peso Pedido Produto ");
    // Out of the box: ungrouped; within it: moved.
    drag(box, gw->GroupButtonRect(0).center(), table->geometry().center());
    EXPECT_EQ(grouped(), "Pedido Produto ");
    drag(box, gw->GroupButtonRect(1).center(), QPoint(gw->GroupButtonRect(0).left() + 1, inBox.y()));
    EXPECT_EQ(grouped(), "Produto Pedido ");
    // A title dropped back on the titles changes nothing; a click is still a title click.
    drag(header, gw->TitleRect(2).center(), gw->TitleRect(3).center());
    EXPECT_EQ(grouped(), "Produto Pedido ");
    QTest::mouseClick(header, Qt::LeftButton, {}, header->mapFrom(gw, gw->TitleRect(3).center()));
    Pump();
    EXPECT_EQ(titles, std::vector<std::string>{"Sel"});
    // Without the box nothing is grouped by a drop there.
    f->view->SetShowGroupByBox(false);
    Pump();
    drag(header, gw->TitleRect(2).center(), inBox);
    EXPECT_EQ(grouped(), "Produto Pedido ");
    EXPECT_TRUE(errors.empty());
}

}  // namespace

namespace {

// A long list is not copied into the table cell by cell: the rows shown first are read
// as the rows are taken, the others as they are painted, and each then shows its own
// record with its own style.
TEST_F(GridViewTest, ALongListReadsTheRowsItShowsNotEveryRow) {
    Show();
    int reads = 0;
    f->view->OnCustomDrawCell = [&](Component*, GridColumn* c, CellStyle& s) {
        if (c == f->colPedido) ++reads;
        if (f->Q->FieldByName("PEDIDO")->AsInteger() % 2 == 1) s.fontColor = clRed;
    };
    f->Q->DisableControls();
    for (int i = 0; i < 5000; ++i) f->Q->AppendRecord({1000 + i, "ITEM " + std::to_string(i), 1.5, "0"});
    f->Q->First();
    f->Q->EnableControls();
    gw->Flush();
    auto* m = table->model();
    ASSERT_EQ(m->rowCount(), 5005);
    EXPECT_LT(reads, 1000);
    for (int row : {5, 6, 4321, 5004}) {
        SCOPED_TRACE(row);
        const int before = reads;
        const QString product = m->index(row, 1).data().toString();
        const QString order = m->index(row, 0).data().toString();
        EXPECT_EQ(product.toStdString(), "ITEM " + std::to_string(row - 5));
        const bool odd = order.toInt() % 2 == 1;
        EXPECT_EQ(m->index(row, 0).data(Qt::ForegroundRole).value<QBrush>().color() == QColor(Qt::red), odd);
        m->index(row, 1).data();
        EXPECT_LE(reads - before, 1);  // read once, then kept
    }
    EXPECT_TRUE(errors.empty());
}

}  // namespace
