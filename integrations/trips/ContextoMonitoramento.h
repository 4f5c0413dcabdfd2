#pragma once
// What the trip-monitoring window is handed by its opener: the company and load list, the
// opener's running log (the document manager's while it shows one), the route-planning
// window's current order and vehicle, and the seams of the provider calls.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/net/Http.h"
#include "platform/ui/Types.h"

namespace integrations::viagens {

// The route-planning window lives outside this module; its current order, customer type,
// default freight and vehicle reach the route-planning commands through this.
class Roteirizacao {
public:
    virtual ~Roteirizacao() = default;
    virtual std::int64_t PedidoAtual() const = 0;      // sequencial_pedido
    virtual std::string TipoClienteAtual() const = 0;  // DESCRICAO_TIPO_CLIENTE
    virtual std::string FretePadrao() const = 0;       // FRETE_PADRAO
    virtual std::int64_t VeiculoAtual() const = 0;     // CODIGO
};

using LinhaLog = std::function<void(const std::string& texto, ui::TColor cor)>;

struct TContextoMonitoramento {
    std::int64_t codigoEmpresa = 0;
    std::int64_t sequencialRomaneio = 0;
    // Where the log lines go instead of the window's memo; empty: the memo.
    LinhaLog log;
    const Roteirizacao* roteirizacao = nullptr;
    // The provider calls' TLS and bounds; an empty CA file takes [Monitoramento] Certificado
    // of the installation's settings (else the system's trust store). Calls are bounded to
    // kTempoLimiteSegundos whatever is asked.
    net::OpcoesHttp opcoes;
    // The id Trafegus gave the system ("X-App-Trafegus"); empty: [Monitoramento]
    // AplicacaoTrafegus of the installation's settings. Never in the code.
    std::string aplicacaoTrafegus;
    // The local offset from UTC in minutes, for the Trafegus trip dates; empty: the system's.
    std::function<int()> fusoMinutos;
};

inline constexpr long kTempoLimiteSegundos = 10;

}  // namespace integrations::viagens
