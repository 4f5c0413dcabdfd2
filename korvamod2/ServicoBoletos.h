#pragma once
// The document manager's boleto service of this module: the generation, send and view of its
// documents' boletos and the standard trade bills through the boleto window of receivables,
// and the "PM"/"PA" titles registered at the boleto-registration service. Set at module start.
namespace korvamod2 {

void DefineServicoBoletos();

}  // namespace korvamod2
