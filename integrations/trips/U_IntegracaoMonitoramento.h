#pragma once
// The trip of an invoiced load list at the SOAP trip-monitoring provider (Ravex, layout "R"
// of KORVA_VEN.PARAMETROS): `ImportarViagem` sends it with its deliveries, invoices and
// items, `CancelarViagem` calls it off. Beside each call a copy of what was sent (the
// password left empty) and of what was answered is kept on the load list with its
// monitoring status. Everything runs on the shared connection ("Data_Base"), every value
// bound, without a transaction of its own.
//
// Numbers travel with a point whatever the workstation's format, and the process's number
// format is left alone. Dates go as the database holds them, ISO with milliseconds and "Z",
// and the stored copies show them as sent.
#include <cstdint>
#include <string>

#include "integrations/contracts/Ravex.contrato.h"
#include "platform/net/Http.h"

namespace integrations::viagens {

// The two operations; their names are the operation elements of the stored copies.
enum class TServico : std::uint8_t { ImportarViagem, CancelarViagem };
enum class TTipoEnvelope : std::uint8_t { Requisicao, Resposta };

struct TEnvioMonitoramento {
    std::string xmlEnvio, xmlRetorno;
    int codigo = -1;  // the answer's Id; -1 when no answer came
    std::string mensagem;
};

struct TCancelamentoMonitoramento {
    int codigo = -1;
    std::string mensagem, xmlRetorno;
};

// The provider's calls: TLS (an empty CA file takes [Monitoramento] Certificado of the
// installation's settings) and bounds, at most kTempoLimiteSegundos.
struct TOpcoesMonitoramento {
    net::OpcoesHttp http;
};

// Nothing happens (code -1, no message) for a company without the provider; missing settings
// give their message; any failure "Falha no envio do XML. Erro: " and its text.
TEnvioMonitoramento EnviarViagemMonitoramento(std::int64_t codigoEmpresa, std::int64_t romaneio, bool gravar,
                                              const TOpcoesMonitoramento& opcoes = {});
TCancelamentoMonitoramento CancelarViagemMonitoramento(std::int64_t idViagem, const std::string& identificador,
                                                       const std::string& cnpj, bool gravar, std::int64_t codigoEmpresa,
                                                       const TOpcoesMonitoramento& opcoes = {});

// The trip of a load list from the database. Raises when a value cannot go (an empty
// number the trip requires).
void GerarXmlViagem(integrations::ravex::Viagem& viagem, std::int64_t romaneio);

// The stored copy of a request (the operation with Login, an empty Senha and the object) or
// of an answer ("<Op>Response" holding the answer's fields).
std::string GerarEnvelopeXml(const net::contrato::Objeto& objeto, const std::string& login, TServico servico,
                             TTipoEnvelope tipo, const std::string& espaco);

void GravarEnvioMonitoramento(const std::string& xmlEnvio, const std::string& xmlRetorno, std::int64_t protocolo,
                              std::int64_t romaneio);
void GravarCancelamentoMonitoramento(int codigo, std::int64_t romaneio);

}  // namespace integrations::viagens
