#pragma once
// What the invoiced-note list hands the freight-bill windows: its selected notes, in
// selection order, each with its order and company, and the workbench's current load list
// with its freight-payer code.
#include <cstdint>
#include <string>
#include <vector>

struct TNotaFrete {
    std::int64_t sequencial = 0;  // SEQUENCIAL_NOTA_SAIDA
    std::int64_t pedido = 0;      // SEQUENCIAL_PEDIDO
    std::int64_t empresa = 0;     // CODIGO_EMPRESA
};

struct TContextoCTRC {
    std::int64_t romaneio = 0;   // sequencial_romaneio (0: none in hand)
    std::string frete;           // the load list's frete ("E": paid by the issuer)
    std::vector<TNotaFrete> notas;
    // The company of the list's current row (the last selected one).
    std::int64_t empresaAtual = 0;
};
