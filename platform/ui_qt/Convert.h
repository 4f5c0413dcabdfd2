#pragma once
// Small conversions between the model's values and Qt's: text, colours, fonts,
// accelerators and caret positions.

#include <QColor>
#include <QFont>
#include <QString>

#include <string>

#include "platform/ui/Types.h"

namespace ui_qt {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline std::string S(const QString& s) { return s.toStdString(); }

// False for system colours, clNone and clDefault: the widget keeps its palette.
bool ToQColor(ui::TColor color, QColor& out);
QFont ToQFont(const ui::TFont& font, const QFont& base);
// "&Sair" as a plain text ("Sair"); "&&" stays one "&".
QString StripAccel(const QString& text);

// Caret positions: the model counts code points (a memo's line breaks are
// "\r\n"), Qt counts UTF-16 units of its own text (line breaks "\n").
QString ModelToQtText(const std::string& text);
int ModelToQtPos(const std::string& modelText, int pos);
int QtToModelPos(const std::string& modelText, int qtPos);

}  // namespace ui_qt
