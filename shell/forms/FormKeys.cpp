/*
 * Turns Enter into a move to the next control. The checks run in order, and a return before the
 * key is cleared leaves the Enter to the focused control.
 */
#include "shell/forms/FormKeys.h"

#include "platform/ui/Grids.h"
#include "platform/ui/StdCtrls.h"

namespace forms {

void NavegaEnter(ui::Form& form, ui::Char& key, EnterRule rule) {
    if (key != ui::Char(13)) return;
    ui::Control* focused = form.ActiveControl();
    if (rule.onlyWithFocus && !focused) return;
    if (rule.gridRule) {
        if (auto* grid = dynamic_cast<ui::DBGrid*>(focused)) {
            // The grid walks its columns and gets the Enter too.
            const int count = int(grid->VisibleColumns().size());
            // Wraps round: with 3 columns, index 2 goes back to 0.
            if (count > 0) grid->SetSelectedIndex(grid->SelectedIndex() + 1 >= count ? 0 : grid->SelectedIndex() + 1);
            return;
        }
    }
    if (rule.memoKeepsEnter && dynamic_cast<ui::Memo*>(focused)) return;
    // Cleared before the move, so the Enter stays consumed even if SelectNext raises.
    key = 0;
    if (rule.onlyWithFocus) {
        try {
            form.SelectNext(focused, true, true);
        } catch (...) {}
        return;
    }
    form.SelectNext(focused, true, true);
}

}  // namespace forms
