#pragma once
// TF_DigitacaoPedido: the order list of order entry. Least form: what the invoicing
// workbench uses of it, the main query with its filter markers, never shown.
#include <string>

#include "orders/U_DigitacaoPedido.form.h"
#include "shell/forms/C_Form.h"

class TF_DigitacaoPedido : public TF_Single_Form, public TF_DigitacaoPedido_Componentes {
public:
    explicit TF_DigitacaoPedido(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_DigitacaoPedido"; }

    // "CA": opened from the load-list side, which lets the detail add, alter and delete
    // items not yet expedited.
    std::string origem;
};
