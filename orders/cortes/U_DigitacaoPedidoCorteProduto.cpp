/*
 * Shows one order item and takes a cut quantity with its justification, then has the cut written.
 * `item_` is a copy handed over at construction, so the captions and the first check describe the
 * item as it was then, while the write step judges the stored one. The button and the Enter/Tab
 * shortcut end in the same click handler, where a refusal from either check reaches one switch.
 * The window closes itself only after an accepted cut.
 */
#include "orders/cortes/U_DigitacaoPedidoCorteProduto.h"

#include "orders/cortes/PedidoCortes.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

TF_DigitacaoPedidoCorteProduto* F_DigitacaoPedidoCorteProduto = nullptr;

TF_DigitacaoPedidoCorteProduto::TF_DigitacaoPedidoCorteProduto(ui::Component* AOwner, TItemCorte item)
    : TF_Single_Form5(AOwner), item_(std::move(item)) {
    CriaComponentes(this);
}

void TF_DigitacaoPedidoCorteProduto::FormShow(ui::Component*) {
    btnCortarProduto->SetLeft(0);
    // Anything but "P", an empty type included, is shown and typed as whole numbers; weight gets
    // three decimals in both the mask and the edit.
    const bool peso = item_.tipoUnidade == "P";
    const std::string mascara = peso ? "###,##0.000" : "###,##0";
    nedtQtdeCortar->SetDecimals(peso ? 3 : 0);
    // Both inputs are cleared on every show, so a window shown again does not offer the previous
    // cut's quantity or text.
    nedtQtdeCortar->SetValue(0);
    mmJustificativa->SetText("");
    const std::string unidade = " " + item_.descUnidade;
    txtProduto->SetCaption(item_.codigoProduto + " - " + item_.nome);
    txtQuantidade->SetCaption(core::FormatFloat(mascara, item_.quantidade) + unidade);
    txtValorUnitario->SetCaption(core::FormatFloat("###,##0.0000", item_.valorUnitario));
    txtQuantidadeOriginal->SetCaption(core::FormatFloat(mascara, item_.quantidadeOriginal) + unidade);
    txtQuantidadeCortada->SetCaption(core::FormatFloat(mascara, item_.quantidadeCorte) + unidade);
}

// Enter or Tab submits once both inputs are filled; before that the key does nothing here. A
// justification made only of blanks passes this test and is then refused by ChecaCorte as
// SemJustificativa.
void TF_DigitacaoPedidoCorteProduto::CamposKeyUp(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if ((Key == ui::VK_RETURN || Key == ui::VK_TAB) && nedtQtdeCortar->Value() > 0 &&
        !mmJustificativa->Text().empty())
        btnCortarProdutoClick(btnCortarProduto);
}

void TF_DigitacaoPedidoCorteProduto::btnCortarProdutoClick(ui::Component*) {
    const double corte = nedtQtdeCortar->Value();
    const std::string justificativa = mmJustificativa->Text();
    // The window's checks run on what it shows; the write step checks the stored item again.
    pedidos::RecusaCorte r =
        pedidos::ChecaCorte(corte, justificativa, item_.quantidadeOriginal, item_.quantidadeCorte);
    // The stored item may have been cut since `item_` was filled, so CortaItem can still refuse.
    // Its reason replaces `r` and is reported like a refusal of the window's own check. Other
    // exceptions are not caught here and leave the handler before Close.
    if (r == pedidos::RecusaCorte::Nenhuma) {
        try {
            pedidos::CortaItem(item_.item, corte, justificativa);
        } catch (const pedidos::ERecusaCorte& e) {
            r = e.motivo;
        }
    }
    switch (r) {
        case pedidos::RecusaCorte::Nenhuma:
            Close();
            return;
        case pedidos::RecusaCorte::AcimaDoOriginal:
            ui::MessageDlg(pedidos::MensagemRecusaCorte(r), ui::mtWarning, {ui::mbOK});
            return;
        case pedidos::RecusaCorte::SemJustificativa:
            ui::MessageDlg(pedidos::MensagemRecusaCorte(r), ui::mtInformation, {ui::mbOK});
            // The user is taken straight to the input that is missing; CanFocus guards against
            // focusing a control that cannot take it.
            if (mmJustificativa->CanFocus()) mmJustificativa->SetFocus();
            return;
        case pedidos::RecusaCorte::QuantidadeNaoPositiva:
            ui::MessageDlg(pedidos::MensagemRecusaCorte(r), ui::mtInformation, {ui::mbOK});
            return;
    }
}
