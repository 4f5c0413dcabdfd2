#pragma once
// The state the purchase-invoice windows share while a supplier's document is imported: one
// field per meaning, reachable under the names both families of windows give it (the list
// and the invoice form say ImportacaoAutomatica, the XML import vImportandoXML; the multi
// CT-e import ImportacaoMultiCTe, its silent save vImportacaoSilenciosa). The windows read
// and write it here, never through another window's globals.
#include <cstdint>

namespace compras {

struct TEstadoImportacao {
    // An import drives the invoice form: no questions, no party check.
    bool automatica = false;
    // The multi CT-e import saves without a user: refusals are raised and logged, not shown.
    bool silenciosa = false;
    // The closing that ends an import failed: the document went in with inconsistencies.
    bool inconsistente = false;
    // The key of the invoice the import just wrote, which the invoice form opens.
    std::int64_t sequenceNotaEntrada = 0;
};

// The one state of the module.
inline TEstadoImportacao& EstadoImportacao() {
    static TEstadoImportacao estado;
    return estado;
}

// Both names of each meaning.
inline bool& ImportacaoAutomatica = EstadoImportacao().automatica;
inline bool& vImportandoXML = EstadoImportacao().automatica;
inline bool& ImportacaoMultiCTe = EstadoImportacao().silenciosa;
inline bool& vImportacaoSilenciosa = EstadoImportacao().silenciosa;
inline bool& vImportacaoInconsistente = EstadoImportacao().inconsistente;
inline std::int64_t& SequenceNotaEntradaImportacao = EstadoImportacao().sequenceNotaEntrada;

}  // namespace compras
