#pragma once
// The MDF-e endpoint ("MDFe.svc") of the loopback transport-management service: each
// load's manifests as a test scripts them, served by BuscarMDFesPorCarga a page at a time
// (from `inicio`, at most `limite`), with the PDF when the request asks for PDF or Todos
// and the XML when it asks for XML or Todos. NumeroTotalDeRegistro is the load's count; a
// load with nothing scripted gets an empty page.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testing/fake_tms/FakeTms.h"
#include "testing/fake_tms/PaginasPorCarga.h"

namespace fake_tms {

struct ManifestoFake {
    std::int32_t numero = 0, serie = 0, protocolo = 0;
    std::string chave;
    std::string dataEmissao;  // text, as the service sends it
    std::string status = "Autorizado";
    std::string pdf;  // the PDF's bytes; travels as base64 text
    std::string xml;
};

class MDFeFake {
public:
    // Registers `unidade` (the MDF-e unit) under "MDFe.svc" with its behaviour.
    MDFeFake(FakeTms& fake, const net::contrato::Registro& unidade);
    ~MDFeFake();

    // `totalDeclarado`: a count other than the load's, for an answer that claims more than
    // it holds.
    void DefineManifestos(std::int32_t protocoloCarga, std::vector<ManifestoFake> manifestos,
                          std::optional<std::int32_t> totalDeclarado = std::nullopt);

private:
    std::unique_ptr<PaginasPorCarga<ManifestoFake>> paginas_;
};

}  // namespace fake_tms
