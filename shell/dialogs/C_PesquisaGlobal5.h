#pragma once
// TF_PesquisaGlobal5: the grid version of the SQL search, with an initial order,
// hidden ROWID columns and the automatic choice when a search finds one row.
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Grids.h"
#include "shell/Variant.h"
#include "shell/dialogs/C_PesquisaGlobal5.form.h"
#include "shell/dialogs/JanelaPesquisa.h"

class TF_PesquisaGlobal5 : public dialogs::JanelaPesquisaSql, public TF_PesquisaGlobal5_Componentes {
public:
    explicit TF_PesquisaGlobal5(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_PesquisaGlobal5"; }

    Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                 const std::string& OrderField = {});

    void B_LocalizaClick(ui::Component* Sender);
    void DBGrid1DblClick(ui::Component* Sender);
    void DBGrid1TitleClick(ui::Component* Sender, ui::GridColumn* Column);
    void Pesquisar1Click(ui::Component* Sender);
    void Localizar1Click(ui::Component* Sender);
    void Word_SearchKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void Word_SearchChange(ui::Component* Sender);
    void QueryAfterOpen(db::DataSet* DataSet);
    void FormShow(ui::Component* Sender);
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
// The shared search, created on first use for callers that run before the module's
// dialogs exist (tests, or a window opened on its own).
TF_PesquisaGlobal5& PesquisaGlobal5();

// The shared search (created on first use) as a word search over a statement whose codes
// are bound by name: the dialog keeps a parameter's value while it rewrites the statement,
// so no key is ever written into the text.
Variant PesquisaComCodigos(const std::string& sql, const std::vector<std::pair<std::string, Variant>>& codigos,
                           int resultado, int campo, int operador);
