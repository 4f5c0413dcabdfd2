#pragma once
// TF_DigitacaoPedidoDetalhe: the order detail of order entry. Least form: it shows the
// caller's order read-only and closes.
#include "orders/U_DigitacaoPedidoDetalhe.form.h"
#include "shell/forms/C_Form.h"

class TF_DigitacaoPedidoDetalhe : public TF_Single_Form, public TF_DigitacaoPedidoDetalhe_Componentes {
    friend struct TF_DigitacaoPedidoDetalhe_Componentes;

public:
    explicit TF_DigitacaoPedidoDetalhe(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_DigitacaoPedidoDetalhe"; }

    // The list window's open main query, set by the caller before it is opened.
    db::Query* MainTable = nullptr;
    // Opened from a load-list context: "&Novo" stays disabled once the order is closed.
    bool FEdicaoDoRomaneio = false;

    void FormShow(ui::Component* Sender);
};
