// The cancellation dialog: its components in U_Nota_Fiscal_Cancela.form, its writing in
// EdicaoNotas.cpp.
#include "invoicing/invoiced_notes/U_Nota_Fiscal_Cancela.h"

#include <utility>

#include "platform/ui/Dialogs.h"

// Asks for a confirmation and then cancels the note it was given. The context is fixed when the
// dialog is built; OK completes a copy of it with the reason and the reprint choice and hands that
// to CancelaNota.
TF_Nota_Fiscal_Cancela* F_Nota_Fiscal_Cancela = nullptr;

TF_Nota_Fiscal_Cancela::TF_Nota_Fiscal_Cancela(ui::Component* AOwner, TContextoCancelaNota contexto)
    : TFilter(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
}

TF_Nota_Fiscal_Cancela* TF_Nota_Fiscal_Cancela::Exemplo(ui::Component* AOwner) {
    TContextoCancelaNota c;
    c.nota.nota = 1;
    c.nota.pedido = 1;
    c.nota.situacao = "I";
    c.nota.ramo = "FRIG";
    return ui::CreateForm<TF_Nota_Fiscal_Cancela>(AOwner, F_Nota_Fiscal_Cancela, std::move(c));
}

void TF_Nota_Fiscal_Cancela::FormShow(ui::Component*) {
    CheckBox1->SetChecked(false);
    // Reprint starts unticked on each showing and can be ticked only when the note's situation and
    // calculation allow it.
    CheckBox1->SetEnabled(notas_faturadas::PodeReimprimir(contexto_.nota.situacao, contexto_.nota.calculo));
}

void TF_Nota_Fiscal_Cancela::FormClose(ui::Component*, ui::TCloseAction&) {
    if (contexto_.recarrega) contexto_.recarrega();
}

void TF_Nota_Fiscal_Cancela::B_OKClick(ui::Component* Sender) {
    TFilter::B_OKClick(Sender);
    if (ui::MessageDlg("Confirma o cancelamento da Nota de Saida!", ui::mtInformation, {ui::mbYes, ui::mbNo}) !=
        ui::mrYes)
        return;
    notas_faturadas::TCancelamento c = contexto_.nota;
    c.motivo = Edit1->Text();
    c.reimprimir = CheckBox1->Checked();
    notas_faturadas::CancelaNota(c);
    // Reached only when CancelaNota returns; if it throws, the flag stays false.
    cancelou = true;
    ui::MessageDlg("Cancelamento Concluído!", ui::mtInformation, {ui::mbOK});
}
