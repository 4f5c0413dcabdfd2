/*
 * Shows the order picked in the list, offers the companies it can go to and hands the move to a
 * database statement. The constructor stores the caller's data, FormShow fills the captions and
 * opens the company query, and B_ConfirmarClick reads the combo, asks the user, calls Move and
 * closes. The captions are display text: the statement gets just the order key and the destination
 * company.
 */
#include "orders/lista/U_DigitacaoPedidoMover.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

TF_DigitacaoPedidoMover* F_DigitacaoPedidoMover = nullptr;

TF_DigitacaoPedidoMover::TF_DigitacaoPedidoMover(ui::Component* AOwner, TDadosMoverPedido dados)
    : TF_Single_Form5(AOwner), dados_(std::move(dados)) {
    CriaComponentes(this);
}

void TF_DigitacaoPedidoMover::FormShow(ui::Component*) {
    B_Confirmar->SetLeft(0);  // first on the tool bar, then Sair
    txtEmpresa->SetCaption(dados_.empresaTexto);
    txtPedido->SetCaption(dados_.numeroPedido);
    txtAgente->SetCaption(dados_.agente);
    txtCliente->SetCaption(dados_.cliente);
    txtCategoria->SetCaption(dados_.categoria);
    txtTotal->SetCaption(dados_.total);
    Q_Empresa->Close();
    Q_Empresa->ParamByName("CODIGO_EMPRESA_ORIGEM")->SetAsInteger(dados_.empresa);
    Q_Empresa->Open();
    if (!Q_Empresa->IsEmpty()) {
        Q_Empresa->First();
        // The first company is preselected, so confirming at once moves the order there; with no
        // rows this step is skipped.
        ComboEmpresa->SetKeyValue(Q_Empresa->FieldByName("CODIGO_EMPRESA")->Value());
    }
}

void TF_DigitacaoPedidoMover::Move(std::int64_t empresaDestino) {
    auto q = NovaQuery(U_DigitacaoPedidoMover_sql::MoverPedido);
    q->ParamByName("SEQUENCIAL_PEDIDO_ORIGEM")->SetAsInteger(dados_.pedido);
    q->ParamByName("CODIGO_EMPRESA_DESTINO")->SetAsInteger(empresaDestino);
    q->ExecSQL();
}

void TF_DigitacaoPedidoMover::B_ConfirmarClick(ui::Component*) {
    const db::Value& v = ComboEmpresa->KeyValue();
    // Without a company to move to there is nothing to confirm.
    if (v.IsNull()) {
        ui::MessageDlg("Nenhuma empresa de destino disponível para mover o pedido.", ui::mtWarning, {ui::mbOK});
        core::Abort();
    }
    // The null key was refused above, so what remains is an integer or a floating value, the
    // latter cut to a whole code.
    const std::int64_t destino = v.IsInteger() ? v.Integer() : static_cast<std::int64_t>(v.Float());
    if (ui::MessageDlg("O Pedido " + dados_.numeroPedido + " será cancelado na Empresa " +
                           std::to_string(dados_.empresa) + " e será movido para a Empresa " +
                           std::to_string(destino) + ". Confirma a operação?",
                       ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    Move(destino);
    Close();
}
