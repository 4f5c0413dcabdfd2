// The order form's store-network distribution: the flag "Distribuição Rede", its tab with
// the grid (TDistribuicaoRede), the store dialog, and what the cut and the closing call.
#include <initializer_list>
#include <memory>

#include "orders/rede/DistribuicaoRede.h"
#include "orders/pedido/U_DigitacaoPedidoDetalhe.h"
#include "orders/rede/U_DigitacaoPedidoDetalhesRedeLojas.h"
#include "platform/ui/Dialogs.h"

TDistribuicaoRede* TF_DigitacaoPedidoDetalhe::DistribuicaoRede() {
    if (!distribuicao_) {
        TContextoDistribuicaoRede c;
        c.pedido = [this] { return CampoChave("SEQUENCIAL_PEDIDO"); };
        c.cancelado = [this] { return Texto("SITUACAO") == "C"; };
        c.escolheLojas = [this] { btnDestinosClick(nullptr); };
        distribuicao_ = std::make_unique<TDistribuicaoRede>(this, tabDistribuicaoRede, std::move(c));
    }
    return distribuicao_.get();
}

void TF_DigitacaoPedidoDetalhe::ExibeLimitesRede() {
    if (!MainTable || !MainTable->Active()) return;
    const bool derivado = !MainTable->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull();
    const bool rede = pedidos::ClienteEmRede(CampoChave("CODIGO_CLIENTE"));
    // A branch of a network is judged by the network's figures; its own debt still shows.
    for (ui::Control* c : std::initializer_list<ui::Control*>{dbLimitePedidoC, dbLimiteCreditoC, dbToleranciaC,
                                                              dbPedidosPendentesC, dbSaldoC})
        c->SetVisible(!rede);
    for (ui::Control* c : std::initializer_list<ui::Control*>{lblColunaRede, dbLimitePedidoR, dbLimiteCreditoR,
                                                              dbToleranciaR, dbDebitoR, dbPedidosPendentesR, dbSaldoR})
        c->SetVisible(rede);
    if (rede) {
        ckbDistribuicaoRede->SetEnabled(!derivado);
        return;
    }
    // A customer outside a network never distributes: the box goes off with its tab. A new
    // order drops a flag ticked before its customer came; a stored order keeps its flag (and
    // rows), which only the user's unticking and a save remove.
    configurandoRede_ = true;
    ckbDistribuicaoRede->SetChecked(false);
    configurandoRede_ = false;
    ckbDistribuicaoRede->SetEnabled(false);
    if (MainTable->State() == db::DataSetState::Insert && Campo("DISTRIBUICAO_REDE") == 1)
        MainTable->FieldByName("DISTRIBUICAO_REDE")->SetAsInteger(0);
    DistribuicaoRede()->Fecha();
    tabDistribuicaoRede->SetTabVisible(false);
}

void TF_DigitacaoPedidoDetalhe::ConfiguraDistribuicaoRede() {
    TDistribuicaoRede* rede = DistribuicaoRede();
    const bool ativo = MainTable && MainTable->Active();
    const bool distribuido = ativo && Campo("DISTRIBUICAO_REDE") == 1;
    configurandoRede_ = true;
    ckbDistribuicaoRede->SetChecked(distribuido);
    configurandoRede_ = false;
    if (distribuido) rede->Abre();
    else rede->Fecha();
    tabDistribuicaoRede->SetTabVisible(distribuido);
    // The quantities are typed only while the order is open.
    const std::string condicao = ativo ? Texto("CONDICAO_PEDIDO") : std::string();
    rede->HabilitaQuantidades(ativo && Campo("FECHADO") != 1 && condicao != "FATURADO" && condicao != "CANCELADO" &&
                              Campo("PEDIDO_REFATURADO") != 1);
}

void TF_DigitacaoPedidoDetalhe::ckbDistribuicaoRedeClick(ui::Component*) {
    if (configurandoRede_ || !ckbDistribuicaoRede->Enabled() || !MainTable || !MainTable->Active()) return;
    const bool marcado = ckbDistribuicaoRede->Checked();
    if (EmEdicao()) MainTable->FieldByName("DISTRIBUICAO_REDE")->SetAsInteger(marcado ? 1 : 0);
    // The rows themselves go only when the header is saved with the flag off.
    if (marcado) DistribuicaoRede()->Abre();
    else DistribuicaoRede()->Fecha();
    tabDistribuicaoRede->SetTabVisible(marcado);
}

void TF_DigitacaoPedidoDetalhe::PreparaDistribuicaoRede() {
    pedidos::PreparaDistribuicaoRede(CampoChave("SEQUENCIAL_PEDIDO"), Texto("SITUACAO") == "C");
}

void TF_DigitacaoPedidoDetalhe::montaGridDistribuicao() { DistribuicaoRede()->montaGridDistribuicao(); }

double TF_DigitacaoPedidoDetalhe::calculaTotalDistribuido(const std::string& novoValor, int coluna) {
    return DistribuicaoRede()->calculaTotalDistribuido(novoValor, coluna);
}

void TF_DigitacaoPedidoDetalhe::btnDestinosClick(ui::Component*) {
    // The dialog reads the order's rows: a header being typed is stored first.
    if (EmEdicao()) {
        Grava();
        if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    }
    {
        std::unique_ptr<TF_DigitacaoPedidoDetalhesRedeLojas> dialogo(
            new TF_DigitacaoPedidoDetalhesRedeLojas(this, {CampoChave("SEQUENCIAL_PEDIDO")}));
        try {
            dialogo->ShowModal();
        } catch (...) {
            dialogo.reset();
            montaGridDistribuicao();
            throw;
        }
    }
    montaGridDistribuicao();
}

bool TF_DigitacaoPedidoDetalhe::PermiteCorteItem(std::int64_t sequencialItemPedido) {
    return pedidos::PermiteCorteItem(sequencialItemPedido, [](const std::string& texto) {
        ui::MessageDlg(texto, ui::mtInformation, {ui::mbOK});
    });
}

void TF_DigitacaoPedidoDetalhe::PostaDistribuicaoPendente() {
    if (Campo("DISTRIBUICAO_REDE") == 1 && distribuicao_) distribuicao_->PostaPendente();
}
