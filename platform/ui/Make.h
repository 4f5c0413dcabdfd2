#pragma once
// A component in one line, the way a form file declares it: its class, owner, name and
// parent, and for a control where it stands and what it reads.
//
//   lblEmpresa = ui::Make<ui::Label>(this, "lblEmpresa", pnlTopo, "Empresa", {8, 10, 120, 15});
//   edtData = ui::Make<ui::DateEdit>(this, "edtData", pnlTopo, {4, 24, 110, 23});
//   Timer1 = ui::Make<ui::Timer>(this, "Timer1");
#include <string>
#include <type_traits>

#include "platform/ui/Control.h"

namespace ui {

// Where a control stands; a width or height of 0 keeps the control's own.
struct Bounds {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    void ApplyTo(Control& c) const { c.SetBounds(Left, Top, Width ? Width : c.Width(), Height ? Height : c.Height()); }
};

template <class T>
T* Make(Component* owner, const std::string& name, WinControl* parent = nullptr) {
    auto* c = new T(owner);
    c->SetName(name);
    if constexpr (std::is_base_of_v<Control, T>) {
        if (parent) c->SetParent(parent);
    }
    return c;
}

template <class T>
T* Make(Component* owner, const std::string& name, WinControl* parent, Bounds b) {
    T* c = Make<T>(owner, name, parent);
    b.ApplyTo(*c);
    return c;
}

// The caption comes with the bounds: a braced pair alone would read as either.
template <class T>
T* Make(Component* owner, const std::string& name, WinControl* parent, const std::string& caption, Bounds b) {
    T* c = Make<T>(owner, name, parent);
    c->SetCaption(caption);
    b.ApplyTo(*c);
    return c;
}

}  // namespace ui
