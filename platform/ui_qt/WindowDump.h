#pragma once
// What a window shows, as text: a host's --dump writes it beside each screenshot
// so tests can check a window's contents without reading pixels.
//
//   form     <name>  <caption>
//   control  <name>  <widget class>  <text>      (every visible named control)
//   grid     <name>  <rows>
//   columns  <caption> ...                       (the columns shown, in order)
//   row      <cell> ...                          (every row the grid holds, "[x]"/"[ ]" for ticks)
//
// Fields are separated by tabs; tabs and line breaks inside texts become spaces.
// A grid's rows are read from what the view holds for all its rows, not from the
// part that fits on the screen.

#include <QString>

class QWidget;

namespace ui_qt {

QString DescribeWindow(QWidget* window);

}  // namespace ui_qt
