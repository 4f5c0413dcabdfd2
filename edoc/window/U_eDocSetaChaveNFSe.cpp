/*
 * Takes the key typed for an NFS-e, applies it to the database with today's date and shows the
 * reply.
 */
#include "edoc/window/U_eDocSetaChaveNFSe.h"

#include "edoc/nfse/EnvioNFSe.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/ui/Dialogs.h"

TF_eDocSetaChaveNFSe* F_eDocSetaChaveNFSe = nullptr;

TF_eDocSetaChaveNFSe::TF_eDocSetaChaveNFSe(ui::Component* AOwner, db::Database* banco, const std::string& numero)
    : TF_Single_Form5(AOwner), banco_(banco) {
    CriaComponentes(this);
    edNFSe->SetText(numero);
}

void TF_eDocSetaChaveNFSe::B_SairClick(ui::Component*) {
    const std::string chave = edChave->Text();
    // A key of 7 characters is refused and one of 8 goes on; a missing number or database gives
    // the same message.
    if (chave.size() < 8 || edNFSe->Text().empty() || !banco_) {
        ui::MessageDlg("Informe a chave!", ui::mtWarning, {ui::mbOK});
        return;
    }
    const std::string resposta =
        edoc::nfse::aplicarChaveNFSe(*banco_, chave, edNFSe->Text(), core::FormatDateTime("dd/mm/yyyy", core::Now()));
    ui::MessageDlg(resposta, ui::mtInformation, {ui::mbOK});
    // Stays false when applying the key throws.
    aplicada = true;
    SetModalResult(ui::mrOk);
    Close();
}
