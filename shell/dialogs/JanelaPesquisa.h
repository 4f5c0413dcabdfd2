#pragma once
// What the search dialogs have in common: the OK/Cancel strip, the query and its
// source, the search panel with the typed text, the two pop-up menus and the
// answers of OK and Cancel. The SQL searches add the field, operator and case rule.
// Each dialog's form file makes the components (the members here with `Kind @Member`).
#include <string>
#include <vector>

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "shell/dialogs/PesquisaComum.h"

namespace dialogs {

class JanelaPesquisa : public ui::Form {
public:
    using ui::Form::Form;

    ui::Panel* Panel_ToolBar = nullptr;
    ui::SpeedButton* B_OK = nullptr;
    ui::SpeedButton* B_Cancela = nullptr;
    ui::ToolButton* ToolButton1 = nullptr;
    ui::SpeedButton* B_Tabela = nullptr;
    ui::Panel* Panel1 = nullptr;
    ui::Edit* Word_Search = nullptr;
    db::DataSource* DataSource1 = nullptr;
    db::Query* Query = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem* Pesquisar1 = nullptr;
    ui::MenuItem* OK1 = nullptr;
    ui::MenuItem* Cancela1 = nullptr;
    ui::PopupMenu* PopupMenu2 = nullptr;

    void B_OKClick(ui::Component* Sender);
    void B_CancelaClick(ui::Component* Sender);
    void OK1Click(ui::Component* Sender);
    void Cancela1Click(ui::Component* Sender);

};

// The searches over a caller's SQL: a field, an operator and a case rule.
class JanelaPesquisaSql : public JanelaPesquisa {
public:
    using JanelaPesquisa::JanelaPesquisa;

    ui::ComboBox* ComboBox1 = nullptr;
    ui::ComboBox* ComboBox2 = nullptr;
    ui::RadioButton* RadioMaiuscula = nullptr;
    ui::RadioButton* RadioMinuscula = nullptr;
    ui::RadioButton* RadioIdentico = nullptr;

    std::string Predicado(const std::string& operador, const std::string& valor) {
        return dialogs::Predicado(operador, valor);
    }

protected:
    RegraCaixa Regra() const;
    // Opens the caller's SQL (ordered by the field named, if any) and sets the search up: a
    // word search gets the field list and the defaults (tag 1), otherwise the search panel
    // and the dialog's `localiza` button are hidden (tag 0).
    void AbreConsulta(const std::string& sql, const std::string& campoOrdem, bool porPalavra, ui::Control& localiza,
                      int campoPadrao, int operadorPadrao);
};

// A search grid's columns made again for the open query, ROWID among them hidden.
void ColunasDaPesquisa(ui::DBGrid& grid);

// The disabled "&Localizar" button of the searches that find inside the grid.
ui::SpeedButton* BotaoLocaliza(ui::Component* owner, ui::ToolBar* barra);

// On show: the typed text selected when the search panel is up, otherwise the grid.
void FocoInicial(bool comBusca, ui::Edit& busca, ui::Control& grade);

// Closes the dialog's query whichever way Open leaves.
class FechaAoSair {
public:
    explicit FechaAoSair(db::Query* q) : q_(q) {}
    ~FechaAoSair() { q_->Close(); }
    FechaAoSair(const FechaAoSair&) = delete;
    FechaAoSair& operator=(const FechaAoSair&) = delete;

private:
    db::Query* q_;
};

}  // namespace dialogs
