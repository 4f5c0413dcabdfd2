#pragma once
// TF_PesquisaGlobal2: search over a caller's SQL text, with a field, an operator and
// a case rule chosen by the user; the dialog writes the condition itself.
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Grids.h"
#include "shell/Variant.h"
#include "shell/dialogs/C_PesquisaGlobal2.form.h"
#include "shell/dialogs/JanelaPesquisa.h"

class TF_PesquisaGlobal2 : public dialogs::JanelaPesquisaSql, public TF_PesquisaGlobal2_Componentes {
public:
    explicit TF_PesquisaGlobal2(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_PesquisaGlobal2"; }

    // Null after Cancel; the value of field ResultField (1-based) of the chosen row after OK.
    Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);
    // The same with values bound to the named parameters of SQL (kept by every search).
    Variant Open(const std::string& SQL, const std::vector<std::pair<std::string, Variant>>& Params, int ResultField,
                 int DefaultField, int DefaultOperator, pgStyle Style);

    void B_PesquisaClick(ui::Component* Sender);
    void DBGrid1DblClick(ui::Component* Sender);
    void DBGrid1KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void DBGrid1TitleClick(ui::Component* Sender, ui::GridColumn* Column);
    void Pesquisar1Click(ui::Component* Sender);
    void Localizar1Click(ui::Component* Sender);
    void Word_SearchKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void FormShow(ui::Component* Sender);
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
// The module's SQL search, made on first use the same way: its variable is cleared when
// the dialog is freed, so the next search makes a new one.
TF_PesquisaGlobal2& PesquisaGlobal2();
