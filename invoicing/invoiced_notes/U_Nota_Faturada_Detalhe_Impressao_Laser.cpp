// The bank-slip window's laser path: one plain-paper slip per open collection title of the
// chosen invoices, through the boleto component (receivables/boleto).
#include "invoicing/invoiced_notes/U_Nota_Faturada_Detalhe_Impressao.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"

void TF_Nota_Faturada_Detalhe_Impressao::B_ImpressaoLaserClick(ui::Component*) {
    if (CurrencyEdit1->Value() == 0) {
        ui::MessageDlg("Não é possível imprimir os boletos para o banco 000!!!", ui::mtInformation, {ui::mbOK});
        core::Abort();
    }
}
