/*
 * Declares a modal yes/no window whose text is given at construction and whose answer is its modal
 * result.
 */
#pragma once
// TF_ReimpressaoCartaFrete: the question before freight letters printed before are
// printed again, with the draft-mode box.
#include <string>

#include "edoc/reports/U_ReimpressaoCartaFrete.form.h"
#include "platform/ui/Form.h"

class TF_ReimpressaoCartaFrete : public ui::Form, public TF_ReimpressaoCartaFrete_Componentes {
    friend struct TF_ReimpressaoCartaFrete_Componentes;

public:
    TF_ReimpressaoCartaFrete(ui::Component* AOwner, const std::string& texto);
    // Builds the window around a sample question, without needing any freight letter; the \r
    // splits the text into two lines.
    static TF_ReimpressaoCartaFrete* Exemplo(ui::Component* AOwner) {
        return new TF_ReimpressaoCartaFrete(AOwner, "Carta Frete  Nº [100012] já impressa.\rDeseja reimprimir?");
    }
    const char* ClassName() const override { return "TF_ReimpressaoCartaFrete"; }

private:
    void btnSimClick(ui::Component* Sender);
    void btnNaoClick(ui::Component* Sender);
};

extern TF_ReimpressaoCartaFrete* F_ReimpressaoCartaFrete;
