#pragma once
// TF_IntegracaoPedidosRoteirizacao: a stand-in of the host's route-planning window, for the
// scripted sessions (no window of this system opens it; `executa_roteiro` takes its name as
// the entry). It is what the trip-monitoring window's route-planning commands read: the
// current order and its customer's type, the current vehicle, the company's default freight
// and the Ravex route of the current imported load list.
#include <cstdint>
#include <string>

#include "integrations/trips/ContextoMonitoramento.h"
#include "integrations/trips/host/U_IntegracaoPedidosRoteirizacao.form.h"
#include "platform/ui/Form.h"

class TF_IntegracaoPedidosRoteirizacao : public ui::Form,
                                         public TF_IntegracaoPedidosRoteirizacao_Componentes,
                                         public integrations::viagens::Roteirizacao {
    friend struct TF_IntegracaoPedidosRoteirizacao_Componentes;

public:
    TF_IntegracaoPedidosRoteirizacao(ui::Component* AOwner, std::int64_t codigoEmpresa);
    const char* ClassName() const override { return "TF_IntegracaoPedidosRoteirizacao"; }
    static TF_IntegracaoPedidosRoteirizacao* Exemplo(ui::Component* AOwner) {
        return new TF_IntegracaoPedidosRoteirizacao(AOwner, 1);
    }

    std::int64_t PedidoAtual() const override;
    std::string TipoClienteAtual() const override;
    std::string FretePadrao() const override;
    std::int64_t VeiculoAtual() const override;
    // The Ravex route of the current imported load list (0: none), which "Cancelar Rotas" cancels.
    std::int64_t RotaAtual() const;

    // The provider calls' TLS and bounds handed to the monitoring window (a test's fake
    // names its certificate; empty: the installation's settings).
    net::OpcoesHttp opcoes;

    // Every list read again (after a command may have made or attached something).
    void Abre();

private:
    void FormShow(ui::Component* Sender);
    void FormKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void btnMonitoramentoClick(ui::Component* Sender);
    void btnSairClick(ui::Component* Sender);

    std::int64_t codigoEmpresa_;
};

extern TF_IntegracaoPedidosRoteirizacao* F_IntegracaoPedidosRoteirizacao;
