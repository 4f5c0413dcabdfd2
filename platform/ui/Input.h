#pragma once
// User input into the model: what a person does with mouse and keyboard, each
// run as one action through the dispatcher. The Qt renderer forwards its events
// here; the test robot drives the same functions, so tests walk the paths users do.
//
// A key goes, in order: to the pop-up-menu shortcuts of the focused control and
// its parents (nearest first, the form's menu last); to the dialog keys (Tab moves
// on, Enter clicks the focused or default button, Esc the cancel button) unless the
// control wants the key; to the form's OnKeyDown when it previews keys, then the
// control's; then, for a character, the form's and the control's OnKeyPress and the
// control's own typing; finally OnKeyUp. A handler that zeroes the key stops it.

#include <optional>
#include <string>

#include "platform/ui/Control.h"

namespace ui {

class Form;
class ComboBox;
class RadioGroup;
class ListBox;
class PageControl;
class TabSheet;
class DBGrid;
class GridColumn;
struct CellPopup;
class CustomDateEdit;

namespace input {

// The character a key produces with that shift state (0 for none).
Char KeyChar(Word key, ShiftState shift);

// A key on the focused control of `form` (or the form itself with no focus).
void PressKey(Form& form, Word key, ShiftState shift = 0);
// As PressKey with an explicit character (typing text).
void PressKeyChar(Form& form, Word key, ShiftState shift, Char ch);
// Types text into the focused control, one key per character.
void TypeText(Form& form, const std::string& text);

// A mouse click: a windowed control takes the focus first (so the exit protocol of
// the focused control runs and may refuse); check boxes toggle, radio buttons check.
// Returns false when the control is disabled or hidden (nothing happens).
bool Click(Control& control);
bool DblClick(Control& control);
// Moves the focus as a click or Tab would; false when the exit refused it.
bool Focus(Control& control);

bool SelectItem(ComboBox& combo, int index);
bool SelectItem(RadioGroup& group, int index);
bool SelectItem(ListBox& list, int index);
bool SelectPage(PageControl& pages, TabSheet& page);

// Grids: the grid takes the focus first (the focused control's exit may refuse),
// then the action runs. False when nothing happened.
bool ClickCell(DBGrid& grid, int row, GridColumn* column, ShiftState shift = 0);
bool DblClickCell(DBGrid& grid, int row, GridColumn* column);
bool ToggleCheck(DBGrid& grid, int row, GridColumn* column);
bool EditCell(DBGrid& grid, int row, GridColumn* column, const std::string& text);
bool ClickCellButton(DBGrid& grid, int row, GridColumn* column);
// A memo cell's pop-up opened (its drop-down): what it shows, none when nothing opened.
std::optional<CellPopup> OpenCellPopup(DBGrid& grid, int row, GridColumn* column);
bool ClickTitle(DBGrid& grid, GridColumn* column);
// The header filter: keep the rows whose cell in the column shows the text; none clears it.
bool FilterColumn(DBGrid& grid, GridColumn* column, const std::optional<std::string>& text);
bool ExpandGroup(DBGrid& grid, const std::string& groupKey, bool expanded);
bool ExpandMasterRow(DBGrid& grid, int row, bool expanded);
// The ellipsis button of a button edit (plain or data-aware).
bool ClickEditButton(Control& edit, int buttonIndex = 0);
// A day picked from a date edit's calendar.
bool PickDate(CustomDateEdit& edit, double date);

// Runs any action as one user action (timers, renderer callbacks).
void Run(Component* sender, const std::function<void()>& action);

}  // namespace input
}  // namespace ui
