#pragma once
// TF_Faturamento_Detalhe_Romaneio_Frete ("Valor Frete"): the freight of an open load list
// changed by hand, with its justification. A record editor on the workbench's Q_Romaneio,
// opened by the closing window's "&Alterar" after another user confirmed; the carrier's
// setup tells which of the extras it may change.
#include <functional>

#include "invoicing/freight/U_Faturamento_Detalhe_Romaneio_Frete.form.h"
#include "shell/forms/C_DetailGrid5.h"

// What the closing window hands the editor.
struct TContextoRomaneioFrete {
    // The automatic values of the load list's carrier; its LABEL_FRETE names the table value.
    db::Query* valoresTela = nullptr;
    // Which extras the carrier's setup lets the user change.
    bool permiteDescarga = false, permitePedagio = false, permiteSeguro = false, permiteDespesa = false;
    // The container check of the closing window, run when the table value is left.
    std::function<void()> validaFreteContainer;
};

class TF_Faturamento_Detalhe_Romaneio_Frete : public TF_DetailGrid5,
                                              public TF_Faturamento_Detalhe_Romaneio_Frete_Componentes {
    friend struct TF_Faturamento_Detalhe_Romaneio_Frete_Componentes;

public:
    TF_Faturamento_Detalhe_Romaneio_Frete(ui::Component* AOwner, TContextoRomaneioFrete contexto);
    const char* ClassName() const override { return "TF_Faturamento_Detalhe_Romaneio_Frete"; }
    // The editor over an empty context, for the tests that open every window.
    static TF_Faturamento_Detalhe_Romaneio_Frete* Exemplo(ui::Component* AOwner);

    void FormShow(ui::Component* Sender);
    void edtValorFreteExit(ui::Component* Sender);

private:
    TContextoRomaneioFrete contexto_;
};

extern TF_Faturamento_Detalhe_Romaneio_Frete* F_Faturamento_Detalhe_Romaneio_Frete;
