#include "orders/U_DigitacaoPedidoDetalhe.h"

#include <memory>

#include "platform/ui/Make.h"
#include "shell/GlobalSessao.h"

using ui::Make;

TF_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe(ui::Component* AOwner) : TF_Single_Form(AOwner) {
    SetName("F_DigitacaoPedidoDetalhe");
    SetCaption("Detalhe Pedido");
    SetBounds(0, 0, 640, 260);
    SetPosition(ui::TPosition::poScreenCenter);
    DS_MainTable = Own(std::make_unique<db::DataSource>(nullptr), "DS_MainTable");
    DS_MainTable->SetName("DS_MainTable");
    DS_MainTable->SetAutoEdit(false);
    auto linha = [this](const char* rotulo, const char* nomeRotulo, int top, ui::Label*& lbl) {
        lbl = Make<ui::Label>(this, nomeRotulo, this, rotulo, {12, top, 90, 15});
    };
    auto texto = [this](const char* nome, const char* campo, int left, int top, int width) {
        auto* t = Make<ui::DBText>(this, nome, this, {left, top, width, 15});
        t->SetDataSource(DS_MainTable);
        t->SetDataField(campo);
        return t;
    };
    linha("Pedido", "lblPedido", 60, lblPedido);
    DBTPedido = texto("DBTPedido", "NUMERO_PEDIDO", 110, 60, 120);
    linha("Emissão", "lblEmissao", 84, lblEmissao);
    DBTEmissao = texto("DBTEmissao", "DATA_EMISSAO", 110, 84, 120);
    linha("Cliente", "lblCliente", 108, lblCliente);
    DBTCliente = texto("DBTCliente", "CODIGO_CLIENTE", 110, 108, 70);
    DBTNomeCliente = texto("DBTNomeCliente", "NOME_CLIENTE", 184, 108, 440);
    linha("Situação", "lblSituacao", 132, lblSituacao);
    DBTSituacao = texto("DBTSituacao", "SITUACAO", 110, 132, 40);
    lblAviso = Make<ui::Label>(this, "lblAviso", this, "A alteração de pedidos ainda não está disponível nesta tela.",
                               {12, 170, 600, 15});
    B_Novo = Make<ui::Button>(this, "B_Novo", this, "&Novo", {12, 200, 90, 28});
    B_Novo->SetEnabled(false);
    OnShow = [this](ui::Component* s) { FormShow(s); };
}

void TF_DigitacaoPedidoDetalhe::FormShow(ui::Component*) {
    DS_MainTable->SetDataSet(MainTable);
    B_Novo->SetEnabled(!FEdicaoDoRomaneio);
}
