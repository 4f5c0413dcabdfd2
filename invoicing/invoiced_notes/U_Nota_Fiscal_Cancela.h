#pragma once
// TF_Nota_Fiscal_Cancela ("Cancelamento de Nota Fiscal de Saída"): cancels the list's
// current note. The list creates it per click with the note and the load list as they
// stand (TCancelamento without reason and reprint) and how to reload itself; OK asks,
// then the whole cancellation is one transaction (notas_faturadas::CancelaNota).
#include <functional>

#include "invoicing/invoiced_notes/EdicaoNotas.h"
#include "invoicing/invoiced_notes/U_Nota_Fiscal_Cancela.form.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_Filter.h"

struct TContextoCancelaNota {
    notas_faturadas::TCancelamento nota;
    // Reloads the list's notes; runs whenever the dialog closes.
    std::function<void()> recarrega;
};

class TF_Nota_Fiscal_Cancela : public TFilter, public TF_Nota_Fiscal_Cancela_Componentes {
    friend struct TF_Nota_Fiscal_Cancela_Componentes;

public:
    TF_Nota_Fiscal_Cancela(ui::Component* AOwner, TContextoCancelaNota contexto);
    const char* ClassName() const override { return "TF_Nota_Fiscal_Cancela"; }
    static TF_Nota_Fiscal_Cancela* Exemplo(ui::Component* AOwner);

    // True once the cancellation was written.
    bool cancelou = false;

private:
    TContextoCancelaNota contexto_;
    void FormShow(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void B_OKClick(ui::Component* Sender);
};

extern TF_Nota_Fiscal_Cancela* F_Nota_Fiscal_Cancela;
