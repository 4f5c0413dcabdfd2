#pragma once
// The seam to a real toolkit. The model tells an attached renderer about every
// property change, structure change and focus move; the renderer mirrors them and
// feeds user input back through ui/Input.h. Without a renderer nothing is drawn
// and nothing is slower than a null check.

#include <string>

#include "platform/ui/Types.h"

namespace ui {

class Component;
class Control;
class Form;

enum class Prop {
    Caption,
    Text,
    Visible,
    Enabled,
    ReadOnly,
    Color,
    Font,
    Hint,
    Bounds,
    Align,
    TabOrder,
    Items,
    ItemIndex,
    Checked,
    Value,
    Lines,
    ActivePage,
    TabVisible,
    Position,
    Max,
    Min,
    WindowState,
    Cursor,
    ModalResult,
    Selection,
    Columns,
    Rows,
    FocusedRow,
    Footer,
    Style,
    PasswordChar,
    CharCase,
    MaxLength,
    Glyph,
    Other,
    // Added later; appended so that the values above keep theirs.
    EditMask,
    Kind,
    Expanded,
    Bands
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void ControlCreated(Component& control) = 0;
    virtual void ControlDestroyed(Component& control) = 0;
    virtual void ParentChanged(Control& control) = 0;
    // Controls, menu items, menus, grid columns and timers all report here.
    virtual void PropertyChanged(Component& component, Prop prop) = 0;
    // A pop-up menu asked to appear at a screen point.
    virtual void PopupRequested(Component& menu, int x, int y) = 0;
    virtual void FocusChanged(Form& form, Control* focused) = 0;
    virtual void FormShown(Form& form, bool modal) = 0;
    virtual void FormHidden(Form& form) = 0;
    // The width in pixels of a text in a font (best fit); -1 leaves it to the model's estimate.
    virtual int TextWidth(const TFont& font, const std::string& text) {
        (void)font;
        (void)text;
        return -1;
    }
    // A form is whole: its most derived constructor is done (CreateForm, before
    // OnCreate; or its first show when it was made without CreateForm). Unlike
    // ControlCreated, everything of it and its children can be read now.
    virtual void ControlReady(Control& control) { (void)control; }
};

// The renderer every control reports to (null headless).
Renderer* CurrentRenderer();
void SetRenderer(Renderer* renderer);

}  // namespace ui
