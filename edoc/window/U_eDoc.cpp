// The document manager, least form: the load-list tab and the MDF-e tab over the key
// lists the caller fills.
#include "edoc/window/U_eDoc.h"

#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

TF_eDoc* F_eDoc = nullptr;

TF_eDoc::TF_eDoc(ui::Component* AOwner) : TF_Single_Form5(AOwner) { CriaComponentes(this); }

void TF_eDoc::gerenciarRomaneio() {
    // The key list is the caller's hand-over: it goes when the window closes, whatever happened.
    struct Esvazia {
        ~Esvazia() {
            try {
                NovaQuery(U_eDoc_sql::EsvaziaChaves)->ExecSQL();
            } catch (...) {}
        }
    } esvazia;
    tbsMDFe->SetTabVisible(false);
    tbsRomaneio->SetTabVisible(true);
    pgcDocumentos->SetActivePage(tbsRomaneio);
    Q_NotasRomaneio->Close();
    Q_NotasRomaneio->Open();
    ShowModal();
}

void TF_eDoc::gerenciarMDFe() {
    Q_MDFe->Close();
    Q_MDFe->Open();
    if (Q_MDFe->IsEmpty()) {
        ui::MessageDlg("Nenhum documento eletrônico (Próprio) a ser gerenciado", ui::mtInformation, {ui::mbOK});
        return;
    }
    tbsRomaneio->SetTabVisible(false);
    tbsMDFe->SetTabVisible(true);
    pgcDocumentos->SetActivePage(tbsMDFe);
    ShowModal();
}
