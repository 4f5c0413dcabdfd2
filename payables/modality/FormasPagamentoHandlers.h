#pragma once
// The payment-form lists of the modality window: a fixed list's choice runs its bank's
// handler (FormasFixas.h) and lays the tab out; a database list's choice keeps its caption
// and runs the layout rules, whose page and field rules (BancosLista.h) do the rest. The lists
// stay on the window, which hands them over with the line in TContextoListasFormas.
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace db {
class Query;
}  // namespace db
namespace ui {
class Component;
class WinControl;
}  // namespace ui

namespace modalidade {

class TAlvoRegras;

// What the modality window hands its payment-form lists.
struct TContextoListasFormas {
    TAlvoRegras* janela = nullptr;  // the window as the rules see it
    std::function<ui::Component*(std::string_view)> componente;  // the window's component by name
    std::function<db::Query*()> linhas;                           // the window's MainTable, on the line
    std::function<db::Query*()> formasBanco;                      // Q_ModalidadePagFor, the bank's forms
    std::function<int()> bancoModalidade;                         // the line's paying bank
    std::function<std::string()> leiaute;                         // the paying bank's remittance layout
    std::function<ui::WinControl*()> semLista;                    // the header's bank edit
    std::function<void()> mostraPaginaPropria;
    std::function<void()> regrasModalidadeBanco;
};

class TListasFormas {
public:
    explicit TListasFormas(TContextoListasFormas contexto) : contexto_(std::move(contexto)) {}

    // The fixed lists' items, from the catalogue of each bank's forms.
    void Preenche();
    // A fixed list's choice: its bank's handler, then the tab laid out.
    void FormaPagamentoChange(ui::Component* Sender);
    // A database list's choice: the form and its caption into the line, the rules run.
    void FormaListaChange(ui::Component* Sender);
    // The payment-form list of the bank tab shown (the header's bank edit when none).
    ui::WinControl* DescricaoModalidade() const;

private:
    TContextoListasFormas contexto_;
};

}  // namespace modalidade
