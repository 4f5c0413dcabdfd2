#pragma once
// TF_PesquisaGlobal: the word search over a query the caller prepares itself, with
// a parameter named "WordSearch" that the dialog fills from the typed text.
#include <string>
#include <vector>

#include "platform/ui/Grids.h"
#include "shell/Variant.h"
#include "shell/dialogs/C_PesquisaGlobal.form.h"
#include "shell/dialogs/JanelaPesquisa.h"

class TF_PesquisaGlobal : public dialogs::JanelaPesquisa, public TF_PesquisaGlobal_Componentes {
public:
    explicit TF_PesquisaGlobal(ui::Component* AOwner);
    // The module's dialog, freed with its owner, leaves no dangling pointer behind.
    ~TF_PesquisaGlobal() override;
    const char* ClassName() const override { return "TF_PesquisaGlobal"; }
    // Over a small statement of its own, for the whole-tree test.
    static TF_PesquisaGlobal* Exemplo(ui::Component* AOwner);

    int ResultField = 1;
    bool WordSearch = false;

    Variant Open();
    // Open over the caller's statement `sql`, its "WordSearch" parameter filled from the
    // typed text when `palavras`: the chosen row's column `resultado`, null when cancelled.
    Variant Pesquisa(const std::vector<std::string>& sql, int resultado, bool palavras = true);
    Variant GetResults(int index) const;

    void B_PesquisaClick(ui::Component* Sender);
    void DBGrid1DblClick(ui::Component* Sender);
    void DBGrid1TitleClick(ui::Component* Sender, ui::GridColumn* Column);
    void Pesquisar1Click(ui::Component* Sender);
    void Pesquisar2Click(ui::Component* Sender);
    void FormShow(ui::Component* Sender);

private:
    void PreencheParametro();
    std::vector<Variant> Results;
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;
// The module's word search, made on first use (for callers that run before the module's
// dialogs exist) with the variable cleared when the dialog is freed, so whoever frees it
// leaves no dangling pointer for the next search.
TF_PesquisaGlobal& PesquisaGlobal();
