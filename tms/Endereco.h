#pragma once
// The one binding of every endpoint of the transport-management service (cargas, NF-e,
// MDF-e, ...): the unit's client, checked and given its address. Each unit's Get<I> wraps
// the result in its own interface class.
#include <memory>
#include <string>

#include "platform/net/SoapDocumento.h"
#include "platform/net/contract/Registro.h"

namespace tms {

// `cliente` (a new SOAP 1.2 client of `unidade` when none is given) bound to `endereco`.
// An empty address is refused in words, naming `descricao` ("de cargas") and the service
// file: no endpoint is built in. Binding through the service description (WSDL) is refused
// too: it is never fetched. A client of another unit is refused. A client given keeps its
// own settings and only gets the address.
std::shared_ptr<net::ClienteSoapDocumento> LigaServico(const net::contrato::Registro& unidade,
                                                       const std::string& descricao, const std::string& arquivoServico,
                                                       bool usarWsdl, const std::string& endereco,
                                                       std::shared_ptr<net::ClienteSoapDocumento> cliente);

}  // namespace tms
