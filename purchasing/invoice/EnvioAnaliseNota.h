#pragma once
// The invoice handed to the purchasing console for the analysis of its divergences, and taken
// back, as a class of its own: "Enviar para Análise" / "Desfazer Envio", each one statement
// outside the save, then the header read again. The button, the close button and its menu item
// stay on the invoice form, which hands them over, with the header and its screen state, in
// TContextoEnvioAnaliseNota.
#include <functional>

namespace db {
class Field;
class Query;
}  // namespace db
namespace ui {
class Button;
class Component;
class MenuItem;
class SpeedButton;
}  // namespace ui

// What the invoice form hands its hand-over for analysis.
struct TContextoEnvioAnaliseNota {
    std::function<db::Query*()> cabecalho;  // the form's MainTable, on the invoice header
    // The form's screen state: HabilitaTela and ativaDesativaTela (open: editable).
    std::function<void(bool)> habilitaTela;
    std::function<void(bool)> ativaDesativaTela;
    ui::Button* b_EnviarAnalise = nullptr;
    ui::SpeedButton* b_conferir_nota = nullptr;
    ui::MenuItem* FecharNota1 = nullptr;
};

class TEnvioAnaliseNota {
public:
    explicit TEnvioAnaliseNota(TContextoEnvioAnaliseNota contexto);

    void b_EnviarAnaliseClick(ui::Component* Sender);
    // The header read again on its row; one opened by "&Altera" is in edit again.
    void RecarregaNota();

private:
    TContextoEnvioAnaliseNota c_;
    db::Field* Campo(const char* nome) const;
};
