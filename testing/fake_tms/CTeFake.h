#pragma once
// The CT-e endpoint ("CTe.svc") of the loopback transport-management service: each load's
// CT-e as a test scripts them, served by BuscarCTesPorCarga a page at a time (from
// `inicio`, at most `limite`), with the PDF when the request asks for PDF or Todos and the
// XML when it asks for XML or Todos. A CT-e scripted without one of them never carries it.
// NumeroTotalDeRegistro is the load's count unless the script declares another; a load
// with nothing scripted gets an empty page.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testing/fake_tms/FakeTms.h"
#include "testing/fake_tms/PaginasPorCarga.h"

namespace fake_tms {

struct ConhecimentoFake {
    std::int32_t numero = 0, serie = 0, protocolo = 0;
    std::string chave;
    std::string dataEmissao;              // text, as the service sends it
    std::string situacao = "Autorizada";  // SituacaoCTeSefaz, by name
    std::vector<std::int32_t> protocolosDePedidos;
    std::optional<std::string> pdf;  // the PDF's bytes; travels as base64 text
    std::optional<std::string> xml;
};

class CTeFake {
public:
    // Registers `unidade` (the CT-e unit) under "CTe.svc" with its behaviour.
    CTeFake(FakeTms& fake, const net::contrato::Registro& unidade);
    ~CTeFake();

    void DefineCTes(std::int32_t protocoloCarga, std::vector<ConhecimentoFake> ctes,
                    std::optional<std::int32_t> totalDeclarado = std::nullopt);

private:
    std::unique_ptr<PaginasPorCarga<ConhecimentoFake>> paginas_;
};

}  // namespace fake_tms
