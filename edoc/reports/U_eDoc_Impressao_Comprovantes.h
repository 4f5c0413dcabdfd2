#pragma once
// TF_eDoc_Impressao_Comprovantes ("Impressão Comprovantes"): "Comprovante de Entrega" and
// "Relação de Canhotos", both checked at first; Visualiza and Imprime need one checked and
// close with OK (vVisualiza tells which), Sair closes with Cancel.
#include <string>
#include <vector>

#include "edoc/reports/U_eDoc_Impressao_Comprovantes.form.h"
#include "shell/dialogs/C_Print_Form.h"

class TF_eDoc_Impressao_Comprovantes : public TF_Print_Form5, public TF_eDoc_Impressao_Comprovantes_Componentes {
    friend struct TF_eDoc_Impressao_Comprovantes_Componentes;

public:
    explicit TF_eDoc_Impressao_Comprovantes(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_eDoc_Impressao_Comprovantes"; }

    bool vVisualiza = false;

private:
    void Escolhe(bool visualiza);
    void B_VisualizaClick(ui::Component* Sender);
    void B_ImprimeClick(ui::Component* Sender);
    void B_SairClick(ui::Component* Sender);
};

extern TF_eDoc_Impressao_Comprovantes* F_eDoc_Impressao_Comprovantes;

namespace print {
class PrintSink;
}

// The receipts button of the document manager over its selected notes (in key list 1):
// every note must be authorised, cancelled, denied (situations A, C), issued in a
// contingency form, or a document without fiscal validity (`semValidadeFiscal`), else
// the numbers of those that are not are named and nothing prints; then the dialog and,
// on OK, the receipts (13 lines a chunk) and the stub list.
struct TNotaComprovante {
    std::int64_t idNotaFiscal = 0;
    std::string numero, situacao;
    int formaEmissao = 1;
    bool semValidadeFiscal = false;
};
void ImprimeComprovantes(ui::Component* dono, const std::vector<TNotaComprovante>& notas,
                         print::PrintSink* sink = nullptr);
