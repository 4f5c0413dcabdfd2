/*
 * Tests component ownership and lookup by name, class names, the clearing of form variables,
 * shortcut text and the ui::Make helper. Each test builds its own components, mostly under an
 * owner that frees them, so no test depends on another's objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Make.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace {

struct Base {
    virtual ~Base() = default;
    int v = 1;
};
// Lets the lookup test store an object under one type and ask for it by its base.
struct Derived : Base {};

TEST(Component, OwnerFreesOwnedAndFindsByNameIgnoringCase) {
    // Created on the heap because ui::Free destroys it below. Component a is never deleted by the
    // test, so its notification firing shows that the owner freed it.
    auto* owner = new ui::Component(nullptr);
    auto* a = new ui::Component(owner);
    a->SetName("B_Sair");
    bool freed = false;
    a->AddFreeNotification([&](ui::Component*) { freed = true; });
    EXPECT_EQ(owner->FindComponent("b_sair"), a);
    EXPECT_EQ(owner->FindComponent("nope"), nullptr);
    auto* b = new ui::Component(owner);
    // The name differs from a's only in case, so it must clash. The refusal leaves b alive and
    // still owned, which is why the test deletes it itself.
    EXPECT_THROW(b->SetName("B_SAIR"), core::Exception);
    delete b;  // leaves the owner's list
    EXPECT_EQ(owner->ComponentCount(), 1);
    ui::Free(owner);
    EXPECT_TRUE(freed);
}

TEST(Component, OwnedObjectsAreFoundByNameAndBaseType) {
    ui::Component owner(nullptr);
    auto* d = owner.Own(std::make_unique<Derived>(), "Q_Romaneio");
    EXPECT_EQ(owner.FindObject<Derived>("q_romaneio"), d);
    EXPECT_EQ(owner.FindObject<Base>("Q_Romaneio"), d);
    // The name matches but the type is unrelated, so the lookup must give null and not a wrongly
    // typed pointer.
    EXPECT_EQ(owner.FindObject<std::string>("Q_Romaneio"), nullptr);
    EXPECT_EQ(owner.FindObject<Base>("other"), nullptr);
}

TEST(Component, ClassNamesAreExact) {
    // Owns the components made in the table and is itself the last case, so nothing there needs
    // deleting.
    ui::Form f(nullptr);
    struct Case {
        ui::Component* c;
        const char* name;
    } cases[] = {
        {new ui::SpeedButton(&f), "TSpeedButton"}, {new ui::Button(&f), "TButton"},
        {new ui::BitBtn(&f), "TBitBtn"},           {new ui::Edit(&f), "TEdit"},
        {new ui::MenuItem(&f), "TMenuItem"},       {new ui::Panel(&f), "TPanel"},
        {new ui::ToolButton(&f), "TToolButton"},   {&f, "TForm"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.c->ClassName(), c.name);
    }
}

TEST(Component, FormVariableIsClearedWhenTheFormIsFreed) {
    ui::Form* F_Teste = nullptr;
    ui::CreateForm<ui::Form>(ui::Application, F_Teste);
    ASSERT_NE(F_Teste, nullptr);
    ui::Free(F_Teste);
    // The test never assigns null itself, so the variable must have been cleared as a result of
    // freeing the form.
    EXPECT_EQ(F_Teste, nullptr);
}

TEST(ShortCuts, TextRoundTrips) {
    struct Case {
        const char* text;
        ui::Word key;
        ui::ShiftState shift;
    } cases[] = {
        {"Esc", ui::VK_ESCAPE, 0},
        {"Enter", ui::VK_RETURN, 0},
        {"Ctrl+S", 'S', ui::ssCtrl},
        {"Alt+Enter", ui::VK_RETURN, ui::ssAlt},
        {"F9", ui::VK_F9, 0},
        {"Ctrl+Del", ui::VK_DELETE, ui::ssCtrl},
        {"Ins", ui::VK_INSERT, 0},
        {"Alt+F4", ui::VK_F4, ui::ssAlt},
        {"Ctrl+Enter", ui::VK_RETURN, ui::ssCtrl},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        ui::TShortCut sc = ui::TextToShortCut(c.text);
        EXPECT_EQ(sc, ui::ShortCut(c.key, c.shift));
        // The text must come back letter for letter, so the table holds only the spellings
        // ShortCutToText prints. "Ctrl+Delete" would parse but return as "Ctrl+Del", and fail
        // here.
        EXPECT_EQ(ui::ShortCutToText(sc), c.text);
    }
    EXPECT_EQ(ui::TextToShortCut("Ctrl+"), ui::scNone);
    // One unknown modifier rejects the whole text; X is not accepted on its own.
    EXPECT_EQ(ui::TextToShortCut("Hyper+X"), ui::scNone);
}

// One line makes a named, owned, parented component; a bound of 0 keeps the control's
// own size, and a component that is not a control takes no parent.
TEST(Make, NameOwnerParentCaptionAndBounds) {
    ui::Form form(nullptr);
    auto* panel = ui::Make<ui::Panel>(&form, "Panel1", &form, {0, 0, 300, 200});
    auto* label = ui::Make<ui::Label>(&form, "lblEmpresa", panel, "Empresa", {8, 10, 120, 15});
    // Only left and top are given, so width and height stay 0 and the edit should keep its own
    // size.
    auto* edit = ui::Make<ui::Edit>(&form, "edtNome", panel, {8, 28});
    auto* menu = ui::Make<ui::PopupMenu>(&form, "PopupMenu1");
    EXPECT_EQ(form.FindComponent("lblEmpresa"), label);
    EXPECT_EQ(label->Parent(), panel);
    EXPECT_EQ(label->Caption(), "Empresa");
    EXPECT_EQ((std::vector<int>{label->Left(), label->Top(), label->Width(), label->Height()}),
              (std::vector<int>{8, 10, 120, 15}));
    // Supplies the expected default size, so the test still holds if the default of Edit changes.
    ui::Edit plain(nullptr);
    EXPECT_EQ((std::vector<int>{edit->Left(), edit->Top(), edit->Width(), edit->Height()}),
              (std::vector<int>{8, 28, plain.Width(), plain.Height()}));
    EXPECT_EQ(edit->Parent(), panel);
    // Checks the owner alone, since a popup menu has no parent to compare.
    EXPECT_EQ(menu->Owner(), &form);
}

}  // namespace
