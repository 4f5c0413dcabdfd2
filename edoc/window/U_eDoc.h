#pragma once
// TF_eDoc: the document manager. Least form: it lists the documents a caller hands it in
// the key lists (the NF-e of the load lists in key 14, the MDF-e in key 16) and reaches
// no document-manager server: nothing is transmitted, printed or exported.
#include <string>

#include "edoc/window/U_eDoc.form.h"
#include "shell/forms/C_Form5.h"

class TF_eDoc : public TF_Single_Form5, public TF_eDoc_Componentes {
public:
    explicit TF_eDoc(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_eDoc"; }

    // Set by the invoicing workbench before gerenciarRomaneio.
    int vParametroDataFaturamento = 0;
    std::string vDataFaturamento;
    int vCodigoEmpresa = 0;

    // The NF-e of the load lists in key list 14, modal; the key list is emptied after.
    void gerenciarRomaneio();
    // The MDF-e whose ids are in key list 16, modal (a message when there is none).
    void gerenciarMDFe();
};

extern TF_eDoc* F_eDoc;
