#pragma once
// The MDF-e endpoint of the transport-management service ("MDFe.svc"): its contract unit
// (the tables beside this file, compiled into MDFe.contrato.h: the registry, the
// enumerations, the typed views and the IMDFe interface) and GetIMDFe, which binds the interface
// on a document SOAP client as every endpoint of the service is bound (tms/Endereco.h).
#include <memory>
#include <string>

#include "platform/net/SoapDocumento.h"
#include "tms/mdfe/MDFe.contrato.h"

namespace tms::mdfe {

// The service file the window appends to the configured base address.
inline constexpr const char* kArquivoServico = "MDFe.svc";

// IMDFe on `cliente` (a new SOAP 1.2 client when none is given), bound by the address. An
// empty address and binding through the WSDL are refused in words; so is a client of
// another unit. A client given is never changed but for its address.
std::unique_ptr<IMDFe> GetIMDFe(bool usarWsdl, const std::string& endereco,
                                std::shared_ptr<net::ClienteSoapDocumento> cliente = nullptr);

}  // namespace tms::mdfe
