/*
 * Turns keys, clicks and grid gestures into calls on the controls, each run through
 * Application->Dispatch. Keys pass from PressKeyChar into KeyPath within a single dispatch. Most
 * mouse-style functions first test Usable, then move the focus in a dispatch of its own, then
 * dispatch the action, so the exit handling of the old control is over before the action starts.
 * The actions capture locals by reference, which relies on Dispatch running them before it
 * returns.
 */
#include "platform/ui/Input.h"

#include "platform/ui/Application.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace ui::input {

namespace {

// Depth-first in child order: a match nested in an early panel wins over a later direct child.
// Hidden and disabled buttons are passed over, so a second default button can take the place of a
// disabled first one.
Button* FindButton(const WinControl& root, bool wantDefault) {
    for (Control* c : root.ChildControls()) {
        if (auto* b = dynamic_cast<Button*>(c))
            if ((wantDefault ? b->Default() : b->Cancel()) && b->Showing() && b->Enabled()) return b;
        if (auto* w = dynamic_cast<WinControl*>(c))
            if (Button* b = FindButton(*w, wantDefault)) return b;
    }
    return nullptr;
}

// One hidden or disabled ancestor is enough to refuse: an enabled button on a disabled panel is
// not usable.
bool Usable(const Control& c) {
    for (const Control* p = &c; p; p = p->Parent())
        if (!p->Visible() || !p->Enabled()) return false;
    return true;
}

void KeyPath(Form& form, Word key, ShiftState shift, Char ch) {
    // Kept for the whole path: the later steps compare it with the active control to notice that a
    // handler moved the focus.
    Control* focused = form.ActiveControl();
    Control* target = focused ? focused : &form;

    // 1. pop-up-menu shortcuts, from the focused control outwards
    const TShortCut sc = ShortCut(key, shift);
    // IsShortCut has already clicked the item when it returns true, so the key ends here, with no
    // key-down, character or key-up events.
    for (Control* c = target; c; c = c->Parent())
        if (PopupMenu* m = c->GetPopupMenu(); m && m->IsShortCut(sc)) return;

    // 2. dialog keys
    const bool plain = !(shift & (ssCtrl | ssAlt));
    if (key == VK_TAB && plain && !target->WantsTab()) {
        form.SelectNext(focused, !(shift & ssShift), true);
        return;
    }
    // A focused button wins over the default one. With neither, Enter falls through to the key
    // events, as Esc does without a cancel button.
    if (key == VK_RETURN && plain && !target->WantsReturn()) {
        if (auto* b = dynamic_cast<Button*>(target)) {
            b->Click();
            return;
        }
        if (Button* b = FindButton(form, true)) {
            b->Click();
            return;
        }
    }
    if (key == VK_ESCAPE && plain && !target->WantsEscape()) {
        if (Button* b = FindButton(form, false)) {
            b->Click();
            return;
        }
    }

    // 3. key down: the form first when it previews keys
    // (A character with no key of its own, like "ç", skips the key events.)
    if (key != 0) {
        // The handlers get a copy they can change: a replaced key is what the next handler and
        // DefaultKeyDown see, and a zeroed one ends the path, character and key-up included.
        Word k = key;
        if (target != &form && form.KeyPreview() && form.OnKeyDown) form.OnKeyDown(&form, k, shift);
        if (k == 0) return;
        if (target->OnKeyDown) target->OnKeyDown(target, k, shift);
        if (k == 0) return;
        // The handlers may have moved the focus or closed the window.
        if (form.ActiveControl() != focused && focused) return;
        target->DefaultKeyDown(k, shift);
    }

    // 4. the character
    if (ch != 0) {
        Char c = ch;
        if (target != &form && form.KeyPreview() && form.OnKeyPress) form.OnKeyPress(&form, c);
        if (c != 0 && target->OnKeyPress) target->OnKeyPress(target, c);
        // A handler that moved the focus during OnKeyPress keeps the character from being typed
        // into the control just left.
        if (c != 0 && (form.ActiveControl() == focused || !focused)) target->DefaultKeyPress(c);
    }

    // 5. key up
    if (key == 0) return;
    // Starts again from the original key, so neither a replacement made in OnKeyDown nor a
    // character zeroed in OnKeyPress affects it. It goes to the same target even if the focus
    // moved during the character step.
    Word u = key;
    if (target != &form && form.KeyPreview() && form.OnKeyUp) form.OnKeyUp(&form, u, shift);
    if (u != 0 && target->OnKeyUp) target->OnKeyUp(target, u, shift);
}

}  // namespace

Char KeyChar(Word key, ShiftState shift) {
    const bool ctrl = shift & ssCtrl, alt = shift & ssAlt, sh = shift & ssShift;
    if (alt) return 0;
    if (key >= 'A' && key <= 'Z') {
        // Ctrl+letter gives the control codes 1 to 26: Ctrl+C is 67 - 65 + 1 = 3.
        if (ctrl) return Char(key - 'A' + 1);
        return sh ? Char(key) : Char(key + 32);
    }
    // Must follow the letters, which have their own Ctrl result; Ctrl with any other key gives no
    // character.
    if (ctrl) return 0;
    if (key >= '0' && key <= '9') return Char(key);
    switch (key) {
        case VK_RETURN: return 13;
        case VK_ESCAPE: return 27;
        case VK_BACK: return 8;
        case VK_TAB: return 9;
        case VK_SPACE: return U' ';
        default: return 0;
    }
}

void PressKey(Form& form, Word key, ShiftState shift) { PressKeyChar(form, key, shift, KeyChar(key, shift)); }

void PressKeyChar(Form& form, Word key, ShiftState shift, Char ch) {
    Application->Dispatch(form.ActiveControl() ? static_cast<Component*>(form.ActiveControl()) : &form,
                          [&] { KeyPath(form, key, shift, ch); });
}

void TypeText(Form& form, const std::string& text) {
    // Each character is a dispatch of its own and looks up the active control again, so if a
    // handler moves the focus midway, the rest of the text lands in the new control.
    for (Char ch : ToUtf32(text)) {
        Word key = CharToVirtualKey(ch);
        ShiftState shift = (ch >= U'A' && ch <= U'Z') ? ShiftState(ssShift) : ShiftState(0);
        PressKeyChar(form, key, shift, ch);
    }
}

bool Focus(Control& control) {
    Form* form = control.ParentForm();
    if (!form || !control.CanFocus()) return false;
    Application->Dispatch(&control, [&] { control.SetFocus(); });
    // Asks the form where the focus ended up, since handlers run by SetFocus can refuse the move
    // or send it elsewhere.
    return form->ActiveControl() == &control;
}

bool Click(Control& control) {
    if (!Usable(control)) return false;
    // A control that cannot take the focus is still clicked; the focus then stays where it was.
    if (control.CanFocus() && !control.Focused()) {
        if (!Focus(control)) return false;  // the old control kept the focus
    }
    // Tested again because the focus change ran handlers that may have disabled or hidden this
    // control.
    if (!Usable(control)) return false;
    Application->Dispatch(&control, [&] {
        // A radio button is always asked for true, so clicking it twice never asks to uncheck it.
        if (auto* cb = dynamic_cast<CheckBox*>(&control)) cb->Toggle();
        else if (auto* rb = dynamic_cast<RadioButton*>(&control)) rb->SetChecked(true);
        else control.Click();
    });
    return true;
}

bool DblClick(Control& control) {
    if (!Usable(control)) return false;
    if (control.CanFocus() && !control.Focused() && !Focus(control)) return false;
    Application->Dispatch(&control, [&] { control.DoDblClick(); });
    return true;
}

bool SelectItem(ComboBox& combo, int index) {
    if (!Usable(combo)) return false;
    // Unlike Click, there is no CanFocus escape: a combo that cannot take the focus makes Focus
    // return false and nothing is selected. The same holds for the group and the list.
    if (!combo.Focused() && !Focus(combo)) return false;
    Application->Dispatch(&combo, [&] {
        // Opened before selecting, so anything that fills the list on opening has run by the time
        // the index is used.
        combo.DropDown();
        combo.UserSelect(index);
    });
    return true;
}

bool SelectItem(RadioGroup& group, int index) {
    if (!Usable(group)) return false;
    if (!group.Focused() && !Focus(group)) return false;
    Application->Dispatch(&group, [&] { group.UserSelect(index); });
    return true;
}

bool SelectItem(ListBox& list, int index) {
    if (!Usable(list)) return false;
    if (!list.Focused() && !Focus(list)) return false;
    Application->Dispatch(&list, [&] { list.UserSelect(index); });
    return true;
}

bool SelectPage(PageControl& pages, TabSheet& page) {
    if (!Usable(pages)) return false;
    Application->Dispatch(&pages, [&] { pages.UserSelectPage(&page); });
    // The result is the page actually active afterwards, so a refused change gives false and
    // choosing the current page gives true.
    return pages.ActivePage() == &page;
}

namespace {
// Focus first (unless the grid already has it), then the action.
bool OnGrid(DBGrid& grid, const std::function<void()>& action) {
    if (!Usable(grid)) return false;
    if (grid.CanFocus() && !grid.Focused() && !Focus(grid)) return false;
    Application->Dispatch(&grid, action);
    return true;
}
}  // namespace

bool ClickCell(DBGrid& grid, int row, GridColumn* column, ShiftState shift) {
    return OnGrid(grid, [&] { grid.UserClickCell(row, column, shift); });
}

bool DblClickCell(DBGrid& grid, int row, GridColumn* column) {
    return OnGrid(grid, [&] { grid.UserDblClickCell(row, column); });
}

bool ToggleCheck(DBGrid& grid, int row, GridColumn* column) {
    return OnGrid(grid, [&] { grid.UserToggleCheck(row, column); });
}

bool EditCell(DBGrid& grid, int row, GridColumn* column, const std::string& text) {
    return OnGrid(grid, [&] { grid.UserEditCell(row, column, text); });
}

bool ClickCellButton(DBGrid& grid, int row, GridColumn* column) {
    return OnGrid(grid, [&] { grid.UserButtonClick(row, column); });
}

std::optional<CellPopup> OpenCellPopup(DBGrid& grid, int row, GridColumn* column) {
    std::optional<CellPopup> popup;
    // The result of OnGrid can be ignored: when the action never ran, popup is still empty.
    OnGrid(grid, [&] { popup = grid.UserOpenPopup(row, column); });
    return popup;
}

// Titles, filters and expanders act without asking for the focus, so no exit check can refuse them
// here.
bool ClickTitle(DBGrid& grid, GridColumn* column) {
    if (!Usable(grid)) return false;
    Application->Dispatch(&grid, [&] { grid.UserClickTitle(column); });
    return true;
}

bool FilterColumn(DBGrid& grid, GridColumn* column, const std::optional<std::string>& text) {
    if (!Usable(grid)) return false;
    Application->Dispatch(&grid, [&] {
        // An empty string is still a text and sets a filter value; only nullopt clears the filter.
        if (text) grid.SetColumnFilterValue(column, *text);
        else grid.SetColumnFilter(column, nullptr);
    });
    return true;
}

bool ExpandGroup(DBGrid& grid, const std::string& groupKey, bool expanded) {
    if (!Usable(grid)) return false;
    Application->Dispatch(&grid, [&] { grid.SetGroupExpanded(groupKey, expanded); });
    return true;
}

bool ExpandMasterRow(DBGrid& grid, int row, bool expanded) {
    if (!Usable(grid)) return false;
    Application->Dispatch(&grid, [&] { grid.SetMasterRowExpanded(row, expanded); });
    return true;
}

bool ClickEditButton(Control& edit, int buttonIndex) {
    auto* be = dynamic_cast<ButtonEdit*>(&edit);
    auto* dbe = dynamic_cast<DBButtonEdit*>(&edit);
    // The two button classes are tried separately; any other control is refused before the focus
    // is touched.
    if ((!be && !dbe) || !Usable(edit)) return false;
    if (edit.CanFocus() && !edit.Focused() && !Focus(edit)) return false;
    Application->Dispatch(&edit, [&] {
        if (be) be->UserButtonClick(buttonIndex);
        else dbe->UserButtonClick(buttonIndex);
    });
    return true;
}

bool PickDate(CustomDateEdit& edit, double date) {
    if (!Usable(edit)) return false;
    if (edit.CanFocus() && !edit.Focused() && !Focus(edit)) return false;
    Application->Dispatch(&edit, [&] { edit.UserPickDate(date); });
    return true;
}

// No Usable test and no focus change: the caller decides whether the action may run.
void Run(Component* sender, const std::function<void()>& action) { Application->Dispatch(sender, action); }

}  // namespace ui::input
