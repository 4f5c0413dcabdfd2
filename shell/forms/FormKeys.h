#pragma once
// The Enter-key navigation every base window gives its descendants through the
// form's key preview: Enter moves on to the next control, a data grid walks its
// columns, and (per class) a memo keeps the Enter as a line break.
#include "platform/ui/Form.h"

namespace forms {

struct EnterRule {
    bool memoKeepsEnter = false;
    bool gridRule = true;        // false: a grid is left like any other control
    bool onlyWithFocus = false;  // nothing without a focused control, errors swallowed
};

void NavegaEnter(ui::Form& form, ui::Char& key, EnterRule rule);

}  // namespace forms
