#pragma once
// TF_Nota_Entrada_Detalhe_Anexos_Novo ("Detalhes Anexos"): the editor of one attachment row of
// the invoice form's list. The file is chosen, never typed: its full path waits in
// arquivoAnexado until the row is saved (the list's post hook stores its bytes and empties it)
// and is forgotten on each show, so a choice left behind by a cancelled row is never stored.
#include <string>

#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Anexos_Novo.form.h"
#include "shell/forms/C_DetailGrid5.h"

class TF_Nota_Entrada_Detalhe_Anexos_Novo : public TF_DetailGrid5,
                                            public TF_Nota_Entrada_Detalhe_Anexos_Novo_Componentes {
    friend struct TF_Nota_Entrada_Detalhe_Anexos_Novo_Componentes;

public:
    explicit TF_Nota_Entrada_Detalhe_Anexos_Novo(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Nota_Entrada_Detalhe_Anexos_Novo"; }
    static TF_Nota_Entrada_Detalhe_Anexos_Novo* Exemplo(ui::Component* AOwner) {
        return new TF_Nota_Entrada_Detalhe_Anexos_Novo(AOwner);
    }

    // The full path of the file chosen since the last show; empty when none.
    std::string arquivoAnexado;

    void FormShow(ui::Component* Sender);
    void B_AnexoClick(ui::Component* Sender);
    void B_NovoClick(ui::Component* Sender);
    void edtArquivoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
};
