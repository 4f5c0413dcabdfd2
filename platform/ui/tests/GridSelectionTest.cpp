// Grid columns' captions and the user's Shift+click row ranges.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/MemoryTable.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Input.h"
#include "testing/ui/Robot.h"

namespace {

using namespace ui;

class TF_Romaneios : public Form {
public:
    explicit TF_Romaneios(Component* owner) : Form(owner) {
        Q = Own(std::make_unique<db::MemoryTable>(), "Q_Romaneio");
        Q->AddFieldDef("ROMANEIO", db::FieldType::Integer);
        Q->AddFieldDef("SEL", db::FieldType::String, 1);
        Q->Open();
        // Dataset order differs from the display order (sorted by ROMANEIO).
        for (int r : {40, 10, 30, 20, 50}) Q->AppendRecord({r, "0"});
        Q->First();
        DS = Own(std::make_unique<db::DataSource>(Q), "DS_Romaneio");
        grid = new GridTableView(this);
        grid->SetParent(this);
        grid->SetDataSource(DS);
        grid->SetMultiSelect(true);
        colRomaneio = grid->AddColumn("ROMANEIO");
        colRomaneio->SetSortOrder(TSortOrder::soAscending);
        colSel = grid->AddColumn("SEL", "");
    }
    db::MemoryTable* Q;
    db::DataSource* DS;
    GridTableView* grid;
    GridColumn *colRomaneio, *colSel;
};

struct GridSelectionTest : ::testing::Test {
    uitest::Robot robot;
    TF_Romaneios* f = nullptr;
    void SetUp() override {
        f = CreateForm<TF_Romaneios>(Application);
        f->Show();
    }
    // The selected rows' numbers in selection order.
    std::string Selected() {
        std::string out;
        for (db::Bookmark b : f->grid->SelectedRows()) {
            f->grid->ReadRecord(b, [&] {
                if (!out.empty()) out += ' ';
                out += f->Q->FieldByName("ROMANEIO")->AsString();
            });
        }
        return out;
    }
};

TEST_F(GridSelectionTest, AColumnWithoutCaptionShowsItsFieldAndAnEmptyOneStaysEmpty) {
    EXPECT_EQ(f->colRomaneio->Caption(), "ROMANEIO");
    EXPECT_EQ(f->colSel->Caption(), "");
    EXPECT_EQ(f->grid->ExportRows().front(), (std::vector<std::string>{"ROMANEIO", ""}));
}

// the range of a Shift+click was made by the Qt renderer, so headless
// windows and the robot never saw it.
TEST_F(GridSelectionTest, ShiftClickSelectsTheRangeFromTheLastPlainClickInDisplayOrder) {
    struct Click {
        int row;
        ShiftState shift;
        const char* selected;
    };
    const Click clicks[] = {
        {1, 0, "20"},
        {3, ssShift, "20 30 40"},
        {0, ssShift, "20 10"},                    // the anchor stays: the range is re-made from it
        {4, ssCtrl, "20 10 50"},                  // Ctrl adds and moves the anchor
        {2, ssShift | ssCtrl, "20 10 50 40 30"},  // Ctrl+Shift adds the range to the rest
        {2, 0, "30"},
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(std::to_string(c.row) + " " + std::to_string(c.shift));
        ASSERT_TRUE(input::ClickCell(*f->grid, c.row, f->colRomaneio, c.shift));
        EXPECT_EQ(Selected(), c.selected);
    }
}

}  // namespace
