#pragma once
// The TX2 of an electronic cargo manifest (MDF-e): the lot header and the document, then
// its sub-blocks in the layout's order (loading towns, states crossed, unloading towns
// with the documents unloaded there, seals, the road modal, CIOT, drivers, trailers,
// toll vouchers, contractors, insurance with endorsements, freight payment, components,
// instalments). The statements are in U_eDocTX2MDFe.sql.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "edoc/manager/U_eDocRegistros.h"

namespace edoc::tx2 {

// What the MDF-e writer takes from its caller.
struct ContextoTX2MDFe {
    // The technical responsible's CSRT code, from a protected installation setting.
    std::optional<std::string> codigoCSRT;
    // Whether a technical note of the MDF-e layout ("2021.001" 1.01, "2021.002" 1.02,
    // "2022.001" 1.00) is in force for the manifest; none: no note is.
    std::function<bool(const std::string& nota, double versao, std::int64_t id_mdfe)> notaTecnicaVigente;
};

// The next lot number of MDF-e (KORVA_FIS.SQ_MDFE_NUMERO_LOTE).
std::int64_t gerarNumeroLoteMDFe();

// The TX2 of MDF-e `mdfe.id_mdfe` into a new `mdfe.MDFe`, its key into
// `mdfe.chave_acesso`, the text stored on the manifest. Raises core::Exception
// "Atenção! A Chave de acesso não foi gerada corretamente!" for a manifest without key
// (nothing stored); database errors pass on.
void gerarTX2MDFe(TMDFe& mdfe, std::int64_t numeroLote, const ContextoTX2MDFe& contexto = {});

// Stores the lines as one text in KORVA_FIS.MDFE.ARQUIVO_TX2; never fails the send.
void gravarTX2MDFe(const TMDFe& mdfe);

}  // namespace edoc::tx2
