// A banded view whose second band is built at run time (the quantities each store of a
// network receives, one column per chosen store): the band's columns stay on screen, at
// the widths the window gave, while values are typed and after each row is posted.
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/MemoryTable.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Input.h"
#include "platform/ui_qt/GridView.h"
#include "platform/ui_qt/QtRenderer.h"
#include "platform/ui_qt/QtUi.h"
#include "platform/ui_qt/tests/QtTestSupport.h"

namespace {

using namespace ui;

using qt_test::Pump;

constexpr int kLojas = 5;

class TF_Distribuicao : public Form {
public:
    explicit TF_Distribuicao(Component* owner) : Form(owner) {
        SetName("F_Distribuicao");
        SetCaption("Distribuição Rede");
        SetBounds(0, 0, 900, 260);
        Q = Own(std::make_unique<db::MemoryTable>(), "Q_ItemDistribuicaoRede");
        Q->AddFieldDef("CODIGO_PRODUTO", db::FieldType::String, 10);
        Q->AddFieldDef("DESCRICAO", db::FieldType::String, 40);
        Q->AddFieldDef("QUANTIDADE", db::FieldType::Float);
        Q->AddFieldDef("TOTAL_DISTRIBUIDO", db::FieldType::Float);
        for (int n = 1; n <= kLojas; ++n) Q->AddFieldDef("QUANTIDADE_" + std::to_string(n), db::FieldType::Float);
        Q->Open();
        Q->AppendRecord({"0101", "CARCACA BOVINA", 6250.0, 0.0});
        Q->AppendRecord({"0202", "CONTRAFILE", 48.75, 0.0});
        Q->First();
        DS = Own(std::make_unique<db::DataSource>(Q), "DS_ItemDistribuicaoRede");
        view = new GridBandedTableView(this);
        view->SetName("cxGridDistribuicaoRede");
        view->SetParent(this);
        view->SetBounds(8, 8, 880, 240);
        view->SetDataSource(DS);
        view->SetGoToNextCellOnEnter(true);
        view->AddBand("");
        view->AddBand("Distribuição");
        const struct {
            const char* field;
            const char* caption;
            int width;
        } fixos[] = {{"CODIGO_PRODUTO", "Produto", 60},
                     {"DESCRICAO", "Descrição", 221},
                     {"QUANTIDADE", "Qtde", 60},
                     {"TOTAL_DISTRIBUIDO", "Total   Distribuido", 190}};
        for (const auto& c : fixos) {
            GridColumn* col = MakeColumn(*view, c.field, c.field, c.caption, c.width);
            col->SetBandIndex(0);
        }
        for (int n = 1; n <= kLojas; ++n) {
            GridColumn* c = view->AddColumn("QUANTIDADE_" + std::to_string(n), "");
            c->SetBandIndex(1);
            c->SetWidth(100);
            c->SetVisible(false);
            quantidades.push_back(c);
        }
    }
    // What the window does on entering the tab: every store column hidden, the fixed band
    // 531 wide, then the stores' columns shown in a band 80 a store wide.
    void Monta(const std::vector<int>& lojas) {
        for (GridColumn* c : quantidades) c->SetVisible(false);
        view->Bands(0)->SetWidth(531);
        view->Bands(1)->SetVisible(false);
        for (int n : lojas) {
            GridColumn* c = quantidades[size_t(n - 1)];
            c->SetCaption(std::to_string(40 + n) + "\rLOJA " + std::to_string(n));
            c->SetVisible(true);
        }
        if (!lojas.empty()) {
            view->Bands(1)->SetVisible(true);
            view->Bands(1)->SetWidth(80 * int(lojas.size()));
        }
    }
    db::MemoryTable* Q;
    db::DataSource* DS;
    GridBandedTableView* view;
    std::vector<GridColumn*> quantidades;
};

class GridBandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application->OnException = [this](Component*, const std::exception& e) { errors.push_back(e.what()); };
        f = CreateForm<TF_Distribuicao>(nullptr);
        f->Show();
        Pump();
        gw = dynamic_cast<ui_qt::GridWidget*>(ui_qt::Current()->WidgetFor(*f->view));
        ASSERT_NE(gw, nullptr);
        table = gw->View();
    }
    void TearDown() override {
        if (f) FreeAndNil(f);
        Pump();
        Application->OnException = nullptr;
    }
    // The width each band takes on screen, from the header's sections under it.
    std::vector<int> BandWidths() {
        Pump();
        gw->Flush();
        std::vector<int> out;
        for (const auto& b : gw->Bands()) {
            int w = 0;
            for (int s = b.first; s <= b.last; ++s)
                if (!table->isColumnHidden(s)) w += table->horizontalHeader()->sectionSize(s);
            out.push_back(w);
        }
        return out;
    }
    // The captions of the columns the header shows, left to right.
    std::vector<std::string> Titles() {
        Pump();
        gw->Flush();
        std::vector<std::string> out;
        for (int s = 0; s < table->model()->columnCount(); ++s)
            if (!table->isColumnHidden(s) && table->horizontalHeader()->sectionSize(s) > 0)
                out.push_back(table->model()->headerData(s, Qt::Horizontal).toString().toStdString());
        return out;
    }
    void Type(int row, int col, const char* text) {
        const QPoint at = table->visualRect(table->model()->index(row, col)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
        Pump();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
        Pump();
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : table->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        ASSERT_NE(editor, nullptr);
        editor->setText(QString::fromUtf8(text));
        QTest::keyClick(editor, Qt::Key_Return);
        Pump();
    }

    TF_Distribuicao* f = nullptr;
    ui_qt::GridWidget* gw = nullptr;
    QTableView* table = nullptr;
    std::vector<std::string> errors;
};

TEST_F(GridBandsTest, TheStoresBandShowsWhileARowIsTypedAndAfterItIsPosted) {
    const std::vector<std::string> fixos = {"Produto", "Descrição", "Qtde", "Total   Distribuido"};
    f->Monta({});
    EXPECT_EQ(BandWidths(), std::vector<int>{531});
    EXPECT_EQ(Titles(), fixos);

    // The stores come and a quantity is typed at once, before the event loop is back: the
    // row being edited does not keep the stores' columns off the screen.
    f->Monta({1, 2, 3});
    ASSERT_TRUE(input::EditCell(*f->view, 0, f->quantidades[0], "2500"));
    EXPECT_EQ(f->Q->State(), db::DataSetState::Edit);
    std::vector<std::string> titulos = fixos;
    for (const char* t : {"41\nLOJA 1", "42\nLOJA 2", "43\nLOJA 3"}) titulos.push_back(t);
    EXPECT_EQ(Titles(), titulos);
    EXPECT_EQ(BandWidths(), (std::vector<int>{531, 240}));
    EXPECT_EQ(table->model()->index(0, 4).data().toString(), "2500");

    // Typed in the table's editor and posted by moving to the next row.
    Type(0, 5, "2000");
    EXPECT_EQ(f->Q->State(), db::DataSetState::Edit);
    EXPECT_EQ(Titles(), titulos);
    QTest::keyClick(table, Qt::Key_Down);
    Pump();
    EXPECT_EQ(f->Q->State(), db::DataSetState::Browse);
    EXPECT_EQ(f->Q->RecNo(), 2);
    EXPECT_EQ(Titles(), titulos);
    EXPECT_EQ(BandWidths(), (std::vector<int>{531, 240}));

    // A store taken away while a row is typed, then the post.
    Type(1, 4, "20");
    f->Monta({1, 3});
    titulos.erase(titulos.begin() + 5);
    EXPECT_EQ(Titles(), titulos);
    EXPECT_EQ(BandWidths(), (std::vector<int>{531, 160}));
    f->Q->Post();
    EXPECT_EQ(Titles(), titulos);
    EXPECT_EQ(BandWidths(), (std::vector<int>{531, 160}));
    f->Q->First();
    EXPECT_DOUBLE_EQ(f->Q->FieldByName("QUANTIDADE_1")->AsFloat(), 2500.0);
    EXPECT_DOUBLE_EQ(f->Q->FieldByName("QUANTIDADE_2")->AsFloat(), 2000.0);
    EXPECT_TRUE(errors.empty()) << errors.front();

    QTemporaryDir dir;
    const std::string path = QDir(dir.path()).filePath("bands.png").toStdString();
    ASSERT_TRUE(ui_qt::SaveScreenshot(*f, path));
    if (const char* keep = getenv("KORVA_KEEP_SCREENSHOTS"))
        QImage(QString::fromStdString(path)).save(QString::fromUtf8(keep) + "/grid-bands-posted.png");
}

// The order form's total column is 80 wide: its caption goes on two lines at its blanks
// rather than being cut at both ends; captions that fit, and one-word captions, stay.
TEST_F(GridBandsTest, ACaptionWiderThanItsColumnBreaksAtItsBlanks) {
    f->view->Columns(3)->SetWidth(80);
    f->Monta({1});
    const std::vector<std::string> titulos = Titles();
    ASSERT_EQ(titulos.size(), 5u);
    EXPECT_EQ(titulos[2], "Qtde");
    EXPECT_EQ(titulos[3], "Total\nDistribuido");
    EXPECT_EQ(titulos[4], "41\nLOJA 1");
    f->view->Columns(2)->SetCaption("Quantidadeprevistadoitem");
    f->view->Columns(2)->SetWidth(20);
    f->Monta({1});
    EXPECT_EQ(Titles()[2], "Quantidadeprevistadoitem");
}

}  // namespace
