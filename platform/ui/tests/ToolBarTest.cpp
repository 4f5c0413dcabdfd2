// Tool bars lay their buttons out themselves, as the classic one did.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

namespace {

using namespace ui;

// Changes buttons through ordinary control calls and compares the resulting row, written as one
// line of text. No test asks the bar for a layout, so it has to lay itself out again after each
// change. The step tables run in order on the same bar: a step starts from the row the one before
// it left, so moving or removing one changes what the later ones should expect. The form owns the
// bar and the buttons, and TearDown deletes whatever a test has not already freed.
struct ToolBarFixture : ::testing::Test {
    Form* form = new Form(nullptr);
    ToolBar* bar = nullptr;
    void SetUp() override {
        bar = new ToolBar(form);
        bar->SetParent(form);
        bar->SetBounds(0, 0, 600, 30);
    }
    void TearDown() override { delete form; }
    // The button joins the bar before it gets its size, so the bar must also follow a width set
    // after parenting.
    SpeedButton* Button(const char* name, int width) {
        auto* b = new SpeedButton(form);
        b->SetName(name);
        b->SetParent(bar);
        b->SetWidth(width);
        b->SetHeight(22);
        return b;
    }
    // "name@left" for every visible child, in the order laid out.
    std::string Layout() const {
        std::string out;
        // Walks the bar's own order rather than sorting by Left, so a wrong order shows up as well
        // as a wrong position.
        for (Control* c : bar->ButtonOrder()) {
            if (!c->Visible()) continue;
            if (!out.empty()) out += ' ';
            out += c->Name() + "@" + std::to_string(c->Left());
        }
        return out;
    }
};

TEST_F(ToolBarFixture, ButtonsFlowFromTheLeftAndFollowEveryChange) {
    auto* novo = Button("B_Novo", 70);
    auto* altera = Button("B_Altera", 70);
    auto* sair = Button("B_Sair", 87);
    EXPECT_EQ(Layout(), "B_Novo@0 B_Altera@70 B_Sair@140");
    EXPECT_EQ(sair->Top(), 0);

    struct Step {
        const char* what;
        std::function<void()> change;
        const char* expected;
    };
    // Filled in by the step that adds the button and used by later ones; the lambdas capture the
    // variable by reference and so see the new pointer.
    Control* exclui = nullptr;
    // Positions are running sums of the visible widths. With B_Novo widened to 100, B_Altera
    // starts at 100 and B_Sair at 170; B_Exclui, put at 170, goes before B_Sair and pushes it to
    // 170 + 70 = 240.
    const Step steps[] = {
        {"a hidden button takes no room", [&] { altera->Hide(); }, "B_Novo@0 B_Sair@70"},
        {"shown again it is back in its place", [&] { altera->Show(); }, "B_Novo@0 B_Altera@70 B_Sair@140"},
        {"a wider button pushes the rest", [&] { novo->SetWidth(100); }, "B_Novo@0 B_Altera@100 B_Sair@170"},
        {"a button added later goes last", [&] { exclui = Button("B_Exclui", 70); },
         "B_Novo@0 B_Altera@100 B_Sair@170 B_Exclui@257"},
        // Code that places a button puts it before the one standing where it was put.
        {"moved by code it takes that place", [&] { exclui->SetLeft(170); },
         "B_Novo@0 B_Altera@100 B_Exclui@170 B_Sair@240"},
        {"moved to the front", [&] { sair->SetLeft(0); }, "B_Sair@0 B_Novo@87 B_Altera@187 B_Exclui@257"},
        {"a freed button leaves no gap", [&] { delete altera; }, "B_Sair@0 B_Novo@87 B_Exclui@187"},
        {"one moved to another parent leaves", [&] { novo->SetParent(form); }, "B_Sair@0 B_Exclui@87"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        EXPECT_EQ(Layout(), s.expected);
    }
}

// Code that sets every button's position one after the other gets that order.
TEST_F(ToolBarFixture, PlacingButtonsOneByOneGivesThatOrder) {
    auto* a = Button("B_A", 50);
    auto* sair = Button("B_Sair", 60);
    auto* b = Button("B_B", 50);
    int x = 0;
    // The buttons were created as B_A, B_Sair, B_B. Placing B_B at 50, where B_Sair stands, puts
    // it in front and moves B_Sair to 100, which is just where the last call places it.
    for (Control* c : std::vector<Control*>{a, b, sair}) {
        c->SetBounds(x, 0, c->Width(), c->Height());
        x += c->Width();
    }
    EXPECT_EQ(Layout(), "B_A@0 B_B@50 B_Sair@100");
}

// A closing button keeps the end of the row for the buttons that come later, until
// code places it elsewhere; freed, it closes nothing.
TEST_F(ToolBarFixture, AClosingButtonStaysLastUntilPlacedByCode) {
    Button("B_Novo", 70);
    auto* sair = Button("B_Sair", 80);
    bar->SetClosingButton(sair);
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* expected;
    };
    // The closing role survives hiding: B_Mais is added while B_Sair is hidden and still ends up
    // before it. SetLeft ends the role, so B_Fim then goes behind B_Mais at 200 + 40 = 240.
    const Step steps[] = {
        {"a later button goes before it", [&] { Button("B_Extra", 50); }, "B_Novo@0 B_Extra@70 B_Sair@120"},
        {"hidden it still closes the row",
         [&] {
             sair->Hide();
             Button("B_Mais", 40);
         },
         "B_Novo@0 B_Extra@70 B_Mais@120"},
        {"shown again it is last", [&] { sair->Show(); }, "B_Novo@0 B_Extra@70 B_Mais@120 B_Sair@160"},
        {"placed by code it stays there", [&] { sair->SetLeft(0); }, "B_Sair@0 B_Novo@80 B_Extra@150 B_Mais@200"},
        {"and later buttons go last", [&] { Button("B_Fim", 30); },
         "B_Sair@0 B_Novo@80 B_Extra@150 B_Mais@200 B_Fim@240"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        EXPECT_EQ(Layout(), s.expected);
    }
    // SetLeft in the fourth step took the role away, not just the position.
    EXPECT_EQ(bar->ClosingButton(), nullptr);
    // Giving the role back moves the button to the end at once, without another change to the row.
    bar->SetClosingButton(sair);
    EXPECT_EQ(Layout(), "B_Novo@0 B_Extra@70 B_Mais@120 B_Fim@160 B_Sair@190");
    // The bar must drop its pointer when the button is freed, or the next button would be placed
    // against a dead one.
    delete sair;
    EXPECT_EQ(bar->ClosingButton(), nullptr);
    Button("B_Ultimo", 10);
    EXPECT_EQ(Layout(), "B_Novo@0 B_Extra@70 B_Mais@120 B_Fim@160 B_Ultimo@190");
}

// A button the form placed at its own Left stands there, apart from the row, and takes every
// Left code gives it later; it never covers the buttons before it, and those after it follow it.
TEST_F(ToolBarFixture, AButtonPlacedAtItsOwnLeftStandsThere) {
    Button("B_Novo", 70);
    Button("B_Grava", 70);
    auto* sair = Button("B_Sair", 80);
    bar->SetClosingButton(sair);
    // Added after the closing button was named, so it flows in before it, at 70 + 70 = 140.
    auto* protocolo = Button("btnProtocolo", 80);
    EXPECT_EQ(Layout(), "B_Novo@0 B_Grava@70 btnProtocolo@140 B_Sair@220");
    // -1 means the button has no Left of its own and flows with the row.
    EXPECT_EQ(bar->OwnLeft(protocolo), -1);
    // This takes the button out of the flow, so B_Sair closes up from 220 to 140.
    bar->KeepOwnLeft(protocolo, 510);
    EXPECT_EQ(bar->OwnLeft(protocolo), 510);
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* expected;
    };
    Control* fecha = nullptr;
    // The first step changes nothing: it checks the row as KeepOwnLeft alone left it. The button
    // stands at its own Left or at the end of the row, whichever is further right. With
    // b_conferir_nota 400 wide, B_Sair ends at 540 + 80 = 620, so the button moves there, but 510
    // is remembered and applies again once the row shrinks.
    const Step steps[] = {
        {"placed, it stands at its Left", [] {}, "B_Novo@0 B_Grava@70 B_Sair@140 btnProtocolo@510"},
        {"code moves it further right", [&] { protocolo->SetLeft(646); }, "B_Novo@0 B_Grava@70 B_Sair@140 btnProtocolo@646"},
        {"and back", [&] { protocolo->SetLeft(510); }, "B_Novo@0 B_Grava@70 B_Sair@140 btnProtocolo@510"},
        {"a later button flows before the closing one", [&] { fecha = Button("b_conferir_nota", 90); },
         "B_Novo@0 B_Grava@70 b_conferir_nota@140 B_Sair@230 btnProtocolo@510"},
        {"hidden it takes no room", [&] { protocolo->Hide(); }, "B_Novo@0 B_Grava@70 b_conferir_nota@140 B_Sair@230"},
        {"shown again it is at its Left", [&] { protocolo->Show(); },
         "B_Novo@0 B_Grava@70 b_conferir_nota@140 B_Sair@230 btnProtocolo@510"},
        {"the buttons before it grow past its Left: it follows them", [&] { fecha->SetWidth(400); },
         "B_Novo@0 B_Grava@70 b_conferir_nota@140 B_Sair@540 btnProtocolo@620"},
        {"they shrink: it is back at its Left", [&] { fecha->SetWidth(90); },
         "B_Novo@0 B_Grava@70 b_conferir_nota@140 B_Sair@230 btnProtocolo@510"},
        {"placed among the others, it goes before the one standing there", [&] { protocolo->SetLeft(70); },
         "B_Novo@0 btnProtocolo@70 B_Grava@150 b_conferir_nota@220 B_Sair@310"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        EXPECT_EQ(Layout(), s.expected);
    }
    delete protocolo;
    // The button was standing among the others at 70, so freeing it closes the gap and B_Grava
    // returns from 150 to 70.
    EXPECT_EQ(Layout(), "B_Novo@0 B_Grava@70 b_conferir_nota@140 B_Sair@230");
}

}  // namespace
