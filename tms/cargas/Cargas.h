#pragma once
// The load endpoint of the transport-management service ("Cargas.svc"): its contract unit
// (the tables beside this file, compiled into Cargas.contrato.h: the registry, the
// enumerations, the typed views and the ICargas interface) and GetICargas, which binds the
// interface on a document SOAP client.
#include <memory>
#include <string>

#include "platform/net/SoapDocumento.h"
#include "tms/cargas/Cargas.contrato.h"

namespace tms::cargas {

// The service file the window appends to the configured base address.
inline constexpr const char* kArquivoServico = "Cargas.svc";

// ICargas on `cliente` (a new SOAP 1.2 client when none is given), bound by the address.
// An empty address is refused in words: no endpoint is built in. The service description
// (WSDL) is never fetched: binding through it is refused too. A client of another unit
// cannot give ICargas; a client given is never changed but for its address.
std::unique_ptr<ICargas> GetICargas(bool usarWsdl, const std::string& endereco,
                                    std::shared_ptr<net::ClienteSoapDocumento> cliente = nullptr);

}  // namespace tms::cargas
