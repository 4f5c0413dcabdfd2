#pragma once
// The fuel orders of CT-e trips ("Ordem de Abastecimento"): one block per order of the
// trips that carry a CT-e of key list 5, with the issuer's heading and logo, the supplier,
// the vehicle, the trip's first driver and what to fill; a divider under every other order
// from the first.
namespace print {
class PrintSink;
}

// Prints (to `sink`, the session's when null) or previews the report; false after the
// warning "Não foi Encontrado Dados para a Impressão!" when there is no order.
bool ImprimeAbastecimentoViagem(bool imprimir, print::PrintSink* sink = nullptr);
