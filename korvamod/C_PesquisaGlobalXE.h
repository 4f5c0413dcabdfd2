#pragma once
// TF_PesquisaGlobalXE: the order-entry library's dataset search over a caller's SQL. The
// rows come from the shared connection; one predicate narrows them (the value bound as a
// parameter), a title click sorts them, and OK gives one field of the chosen row.
#include <string>

#include "korvamod/C_PesquisaGlobalXE.form.h"
#include "shell/Variant.h"
#include "shell/dialogs/JanelaPesquisa.h"

class TF_PesquisaGlobalXE : public dialogs::JanelaPesquisaSql, public TF_PesquisaGlobalXE_Componentes {
    friend struct TF_PesquisaGlobalXE_Componentes;

public:
    explicit TF_PesquisaGlobalXE(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_PesquisaGlobalXE"; }

    // Result: the field ResultField (1-based) of the chosen row, Null on cancel.
    void Open(const std::string& SQL, int ResultField, Variant& Result, const std::string& OrderField, pgStyle Style,
              int DefaultOperator, int DefaultField);

    void B_LocalizaClick(ui::Component* Sender);

private:
    void DBGrid1DblClick(ui::Component* Sender);
    void DBGrid1TitleClick(ui::Component* Sender, ui::GridColumn* Column);
    void Pesquisar1Click(ui::Component* Sender);
    void Localizar1Click(ui::Component* Sender);
    void Word_SearchKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void Word_SearchChange(ui::Component* Sender);
    void QueryAfterOpen(db::DataSet* DataSet);
    void FormShow(ui::Component* Sender);
};

extern TF_PesquisaGlobalXE* F_PesquisaGlobalXE;
