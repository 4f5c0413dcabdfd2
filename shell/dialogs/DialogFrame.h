#pragma once
// Builders the dialogs of this folder share: the OK/Cancel tool bar, the search
// query and grid, and reading a chosen row.
#include <memory>
#include <string>

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grids.h"
#include "platform/ui/StdCtrls.h"
#include "shell/Variant.h"

namespace dialogs {

struct BarraOkCancela {
    ui::Panel* painel;
    ui::ToolBar* barra;
    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
    ui::ToolButton* divisor;
};
// The white strip at the top with "&OK", "&Cancela" and a divider.
BarraOkCancela BarraPesquisa(ui::Form* form, const char* nomeBarra = "ToolBar1");

// The window's query component `nome` on "Data_Base", automatic calculated fields off, no text.
db::Query* NovaQueryPesquisa(ui::Component* dono, const std::string& nome);
// DBGrid1: read-only, bold titles, filling the rest of the window.
ui::DBGrid* GradePesquisa(ui::Form* form, db::DataSource* fonte);

// The query's field names into a drop-down list.
void PreencheCampos(ui::ComboBox& combo, const db::DataSet& dados);
// Field number `campo` (1-based) of the current row; Null without a row or field.
Variant ValorDoCampo(const db::DataSet& dados, int campo);

}  // namespace dialogs
