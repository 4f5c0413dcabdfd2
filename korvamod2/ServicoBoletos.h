#pragma once
// The document manager's boleto service of this module: the generation, send and view of its
// documents' boletos through the boleto window of receivables (registration at the
// boleto-registration service and the trade bills stay unavailable). Set at module start.
namespace korvamod2 {

void DefineServicoBoletos();

}  // namespace korvamod2
