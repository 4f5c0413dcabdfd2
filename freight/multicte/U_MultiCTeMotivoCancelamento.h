#pragma once
// TF_MultiCTeMotivoCancelamento: the reason for cancelling a load at the
// transport-management service, at least 20 characters with its line breaks.
#include <string>

#include "freight/multicte/U_MultiCTeMotivoCancelamento.form.h"
#include "shell/forms/C_Form5.h"

class TF_MultiCTeMotivoCancelamento : public TF_Single_Form5, public TF_MultiCTeMotivoCancelamento_Componentes {
    friend struct TF_MultiCTeMotivoCancelamento_Componentes;

public:
    explicit TF_MultiCTeMotivoCancelamento(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_MultiCTeMotivoCancelamento"; }

    // The text's lines, each followed by a carriage return and a line feed.
    std::string Motivo() const;
    void B_ConfirmarClick(ui::Component* Sender = nullptr);

private:
    void FormShow(ui::Component* Sender);
};

extern TF_MultiCTeMotivoCancelamento* F_MultiCTeMotivoCancelamento;
