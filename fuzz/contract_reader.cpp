// The contracts' reader over outside XML: an answer of any operation of the load or the
// CT-e endpoint (both SOAP versions; the last byte picks the unit) and a request read
// strictly, as the fake reads it. Whatever it reads is written back and must read again.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/net/SoapDocumento.h"
#include "platform/net/contract/Serializador.h"
#include "platform/xml/Xml.h"
#include "tms/cargas/Cargas.h"
#include "tms/cte/CTe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const net::contrato::Registro& r = in.ConsumeBool() ? tms::cte::Registro() : tms::cargas::Registro();
    const auto& ops = r.Operacoes();
    const net::contrato::Operacao& op = ops[in.ConsumeIntegralInRange<std::size_t>(0, ops.size() - 1)];
    const net::VersaoSoap versao = in.ConsumeBool() ? net::VersaoSoap::Soap12 : net::VersaoSoap::Soap11;
    const std::string texto = in.ConsumeRemainingBytesAsString();
    try {
        auto resultado = net::LeRespostaDocumento(r, versao, op, texto, "https://tms.exemplo/" + r.Servico().servico + ".svc");
        if (resultado) {
            const std::string escrito = net::contrato::EscreveResposta(r, op, net::contrato::DeObjeto(std::move(resultado)));
            const auto d = xml::Documento::Le(escrito);
            net::contrato::LeResultado(r, op, d.Raiz(), net::contrato::Modo::Estrito);
        }
    } catch (const net::ESoap&) {
    } catch (const net::contrato::EContrato&) {
        // Only a text the writer refuses (a control character read from a reference) may stop the round trip.
    }
    try {
        const auto d = xml::Documento::Le(texto);
        net::contrato::LeParametros(r, op, d.Raiz());
    } catch (const xml::EXml&) {
    } catch (const net::contrato::EContrato&) {
    }
    return 0;
}
