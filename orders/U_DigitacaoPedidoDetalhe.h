#pragma once
// TF_DigitacaoPedidoDetalhe: the order detail of order entry. Least form: it shows the
// caller's order read-only and closes.
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_Form.h"

class TF_DigitacaoPedidoDetalhe : public TF_Single_Form {
public:
    explicit TF_DigitacaoPedidoDetalhe(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_DigitacaoPedidoDetalhe"; }

    // The list window's open main query, set by the caller before it is opened.
    db::Query* MainTable = nullptr;
    // Opened from a load-list context: "&Novo" stays disabled once the order is closed.
    bool FEdicaoDoRomaneio = false;

    ui::Button* B_Novo;
    ui::Label *lblPedido, *lblEmissao, *lblCliente, *lblSituacao, *lblAviso;
    ui::DBText *DBTPedido, *DBTEmissao, *DBTCliente, *DBTNomeCliente, *DBTSituacao;
    db::DataSource* DS_MainTable;

    void FormShow(ui::Component* Sender);
};
