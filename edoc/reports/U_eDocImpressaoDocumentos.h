#pragma once
// TF_eDocImpressaoDocumentos ("Impressão de Documentos"): the side documents of the CT-e in
// key list 16 — freight letter, fuel orders, service contract, declarations. Contracts and
// declarations are document models (TF_ImprimeDocumento, the CT-e in key list 17); the
// letter and the fuel report are the document manager's, reached through its context.
#include <functional>
#include <string>

#include "edoc/reports/U_eDocImpressaoDocumentos.form.h"
#include "shell/dialogs/C_Print_Form.h"

namespace print {
class PrintSink;
}

struct TContextoImpressaoDocumentos {
    // The document manager's freight-letter command and fuel report; true prints.
    std::function<void(bool imprimir)> imprimeCartaFrete;
    std::function<void(bool imprimir)> previewAbastecimentoViagem;
    // Where printed models go (the print session's when null).
    print::PrintSink* sink = nullptr;
};

class TF_eDocImpressaoDocumentos : public TF_Print_Form5, public TF_eDocImpressaoDocumentos_Componentes {
    friend struct TF_eDocImpressaoDocumentos_Componentes;

public:
    TF_eDocImpressaoDocumentos(ui::Component* AOwner, TContextoImpressaoDocumentos contexto);
    static TF_eDocImpressaoDocumentos* Exemplo(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_eDocImpressaoDocumentos"; }

    // The office suite found when the dialog was shown ("OPENOFFICE" or "NENHUM").
    const std::string& Software() const { return software_; }
    // The run of View (visualiza) or Print over the boxes checked.
    void Executa(bool visualiza);

private:
    TContextoImpressaoDocumentos contexto_;
    std::string software_ = "NENHUM";
    int cont_ = 0;  // model documents produced by the current run

    void FormShow(ui::Component* Sender);
    void B_VisualizaClick(ui::Component* Sender);
};

extern TF_eDocImpressaoDocumentos* F_eDocImpressaoDocumentos;
