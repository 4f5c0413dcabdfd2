#include "platform/ui_qt/KeyMap.h"

#include "platform/ui/Input.h"

namespace ui_qt {

namespace {

struct KeyRow {
    int qt;
    ui::Word vk;
};

// Keys whose Qt code differs from the classic virtual-key code.
constexpr KeyRow kKeys[] = {
    {Qt::Key_Backspace, ui::VK_BACK},  {Qt::Key_Tab, ui::VK_TAB},       {Qt::Key_Backtab, ui::VK_TAB},
    {Qt::Key_Return, ui::VK_RETURN},   {Qt::Key_Enter, ui::VK_RETURN},  {Qt::Key_Shift, ui::VK_SHIFT},
    {Qt::Key_Control, ui::VK_CONTROL}, {Qt::Key_Alt, ui::VK_MENU},      {Qt::Key_Escape, ui::VK_ESCAPE},
    {Qt::Key_Space, ui::VK_SPACE},     {Qt::Key_PageUp, ui::VK_PRIOR},  {Qt::Key_PageDown, ui::VK_NEXT},
    {Qt::Key_End, ui::VK_END},         {Qt::Key_Home, ui::VK_HOME},     {Qt::Key_Left, ui::VK_LEFT},
    {Qt::Key_Up, ui::VK_UP},           {Qt::Key_Right, ui::VK_RIGHT},   {Qt::Key_Down, ui::VK_DOWN},
    {Qt::Key_Insert, ui::VK_INSERT},   {Qt::Key_Delete, ui::VK_DELETE},
};

}  // namespace

ui::ShiftState ToShift(Qt::KeyboardModifiers m) {
    ui::ShiftState s = 0;
    if (m & Qt::ShiftModifier) s |= ui::ssShift;
    if (m & Qt::ControlModifier) s |= ui::ssCtrl;
    if (m & Qt::AltModifier) s |= ui::ssAlt;
    return s;
}

ModelKey ToModelKey(const QKeyEvent& e) {
    ModelKey k;
    k.shift = ToShift(e.modifiers());
    const int q = e.key();
    if (q == Qt::Key_Backtab) k.shift |= ui::ssShift;
    for (const KeyRow& row : kKeys)
        if (row.qt == q) k.key = row.vk;
    if (!k.key) {
        if ((q >= Qt::Key_A && q <= Qt::Key_Z) || (q >= Qt::Key_0 && q <= Qt::Key_9)) k.key = ui::Word(q);
        else if (q >= Qt::Key_F1 && q <= Qt::Key_F12) k.key = ui::Word(ui::VK_F1 + (q - Qt::Key_F1));
    }
    // The character: what Qt says was typed, except with Ctrl, where the classic
    // control codes (Ctrl+A = 1) are what handlers compare against.
    const QString text = e.text();
    if (k.shift & ui::ssCtrl) {
        k.ch = k.key ? ui::input::KeyChar(k.key, k.shift) : 0;
    } else if (!text.isEmpty()) {
        const QList<uint> ucs = text.toUcs4();
        if (!ucs.isEmpty()) k.ch = ui::Char(ucs.front());
    } else if (k.key) {
        k.ch = ui::input::KeyChar(k.key, k.shift);
    }
    if (k.ch == 127) k.ch = 0;  // Delete is a key, not a character
    if (!k.key && k.ch) k.key = ui::CharToVirtualKey(k.ch);
    return k;
}

}  // namespace ui_qt
