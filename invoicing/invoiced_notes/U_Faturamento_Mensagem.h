#pragma once
// TF_Faturamento_Mensagem: the confirmation box of the note action (no border, no title).
// `confirma` is true only after "&Sim"; the second button and, while "&Sim" is hidden,
// Enter close it unconfirmed.
#include "invoicing/invoiced_notes/U_Faturamento_Mensagem.form.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

class TF_Faturamento_Mensagem : public ui::Form, public TF_Faturamento_Mensagem_Componentes {
    friend struct TF_Faturamento_Mensagem_Componentes;

public:
    explicit TF_Faturamento_Mensagem(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Faturamento_Mensagem"; }

    bool confirma = false;

private:
    void BitBtn3Click(ui::Component* Sender);
    void BitBtn2Click(ui::Component* Sender);
    void FormKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
};
