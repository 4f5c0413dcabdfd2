// The nosso-numero range warning: the message, the note on how to silence it, Ok.
#include "invoicing/workbench/U_MensagemNossoNumero.h"

#include "platform/ui/Make.h"

using ui::Make;

// Builds a centred message box in code, with the fixed note already written and lblMensagem left
// without text for whoever shows the window.
TF_MensagemNossoNumero* F_MensagemNossoNumero = nullptr;

TF_MensagemNossoNumero::TF_MensagemNossoNumero(ui::Component* AOwner) : TF_Single_Form5(AOwner) {
    SetName("F_MensagemNossoNumero");
    SetCaption("Limite da Faixa de Nosso Número atingido ...");
    SetBounds(0, 0, 470, 300);
    SetPosition(ui::TPosition::poScreenCenter);
    // B_Sair comes from the base form; only its caption changes here.
    B_Sair->SetCaption("&Ok");
    lblMensagem = Make<ui::Label>(this, "lblMensagem", this, {12, 56, 440, 120});
    // With automatic sizing off, the label keeps its 440 by 120 box, within which a long message
    // wraps and is centred.
    lblMensagem->SetAutoSize(false);
    lblMensagem->SetAlignment(ui::TAlignment::taCenter);
    lblMensagem->SetWordWrap(true);
    Label1 = Make<ui::Label>(this, "Label1", this, {12, 190, 440, 60});
    Label1->SetAutoSize(false);
    Label1->SetAlignment(ui::TAlignment::taCenter);
    Label1->SetWordWrap(true);
    Label1->SetCaption(
        "Observação: Caso não deseje visualizar esta mensagem até que se atualize \r\n"
        "a Faixa de números válidos, acesse o cadastro de Contas Correntes \r\n"
        "e desmarque a opção de \"Exibir aviso de término da faixa\".");
}
