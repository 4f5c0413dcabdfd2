#pragma once
// Control-state helpers over a window's control tree: enabling and disabling input
// controls (optionally remembering which by a tag), switching edits between editable
// and read-only, bringing a control into view on its tab, ordering a tool bar by tag,
// and exporting a grid to a spreadsheet (always written as .xlsx).
#include <string>

namespace ui {
class Control;
class WinControl;
class ToolBar;
class DBGrid;
}  // namespace ui

void HabilitaControles(ui::WinControl* container, bool habilita);
void HabilitaControlesTag(ui::WinControl* container, bool habilita, int tag);
// 1 editable, anything else read-only.
void HabilitaEdicaoContainer(ui::WinControl* container, int editavel);
// Acts only on the exact classes it knows (a class derived from TEdit is left alone).
void HabilitaEdicaoControle(ui::Control* controle, bool editavel);
void HabilitaEdicao(ui::Control* controle, bool editavel);
void FocaControle(ui::Control* controle);
void OrganizaBotoesToolBar(ui::ToolBar* toolBar);
void ExportaGridExcel(ui::DBGrid* grid);
// The chosen file, "" when cancelled or when the user will not replace it.
std::string EscolheArquivoExportacao();
