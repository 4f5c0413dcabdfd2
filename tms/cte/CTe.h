#pragma once
// The CT-e endpoint of the transport-management service ("CTe.svc"): its contract unit
// (the tables beside this file, compiled into CTe.contrato.h: the registry, the
// enumerations, the typed views and the ICTe interface) and GetICTe, which binds the interface
// on a document SOAP client as every endpoint of the service is bound (tms/Endereco.h).
#include <memory>
#include <string>

#include "platform/net/SoapDocumento.h"
#include "tms/cte/CTe.contrato.h"

namespace tms::cte {

// The service file the window appends to the configured base address.
inline constexpr const char* kArquivoServico = "CTe.svc";

// ICTe on `cliente` (a new SOAP 1.2 client when none is given), bound by the address. An
// empty address and binding through the WSDL are refused in words; so is a client of
// another unit. A client given is never changed but for its address.
std::unique_ptr<ICTe> GetICTe(bool usarWsdl, const std::string& endereco,
                              std::shared_ptr<net::ClienteSoapDocumento> cliente = nullptr);

}  // namespace tms::cte
