#pragma once
// What the windowed tests share: letting Qt run what the model set in motion, and
// placing a control of the model on a form.
#include <QApplication>

#include "platform/ui/Control.h"
#include "platform/ui/Form.h"

namespace qt_test {

inline void Pump() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

template <class T>
T* Add(ui::Form* f, ui::WinControl* parent, const char* name, int l, int t, int w, int h) {
    auto* c = new T(f);
    c->SetName(name);
    c->SetParent(parent);
    c->SetBounds(l, t, w, h);
    return c;
}

}  // namespace qt_test
