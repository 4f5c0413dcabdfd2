#pragma once
// TF_Faturamento_Detalhe_Romaneio_Frete ("Valor Frete"): the freight of an open load list
// changed by hand, with its justification. A record editor on the workbench's Q_Romaneio,
// opened by the closing window's "&Alterar" after another user confirmed; the carrier's
// setup tells which of the extras it may change.
#include "platform/db/DataSource.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_DetailGrid5.h"

class TF_Faturamento_Detalhe_Romaneio;

class TF_Faturamento_Detalhe_Romaneio_Frete : public TF_DetailGrid5 {
public:
    explicit TF_Faturamento_Detalhe_Romaneio_Frete(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Faturamento_Detalhe_Romaneio_Frete"; }

    ui::Label *lblValorFrete, *lblDescarga, *lblJustificativa, *lblPedagio, *lblSeguro, *lblDespesa;
    ui::DBEdit *edtValorFrete, *edtDescarga, *edtPedagio, *edtSeguro, *edtDespesa;
    ui::DBMemo* memJustificativa;
    db::DataSource* DS_Romaneio;
    // The closing window that opened it (its flags, labels and container check).
    TF_Faturamento_Detalhe_Romaneio* Fechamento = nullptr;

    void FormShow(ui::Component* Sender);
    void edtValorFreteExit(ui::Component* Sender);
};

extern TF_Faturamento_Detalhe_Romaneio_Frete* F_Faturamento_Detalhe_Romaneio_Frete;
