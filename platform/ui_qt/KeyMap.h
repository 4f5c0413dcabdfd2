#pragma once
// Qt key events as the model's keys: classic virtual-key codes, shift states and
// the typed character.

#include <QKeyEvent>

#include "platform/ui/Types.h"

namespace ui_qt {

struct ModelKey {
    ui::Word key = 0;  // 0: a key the model has no code for
    ui::ShiftState shift = 0;
    ui::Char ch = 0;  // the character typed, 0 for none
};

ui::ShiftState ToShift(Qt::KeyboardModifiers modifiers);
ModelKey ToModelKey(const QKeyEvent& event);

}  // namespace ui_qt
