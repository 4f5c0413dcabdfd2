#pragma once
// The TX2 of a road freight bill (CT-e) and the lot header that precedes the CT-e of a
// batch. The CT-e's own version (KORVA_FIS.V_CTE.VERSAO_MODAL: "3.00", "4.00", anything
// else the older 2.00) decides its layout; the statements are in U_eDocTX2CTe.sql.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "edoc/manager/U_eDocRegistros.h"
#include "platform/core/StringList.h"

namespace edoc::tx2 {

// What the CT-e writer takes from its caller.
struct ContextoTX2CTe {
    // The technical responsible's CSRT code, from a protected installation setting.
    std::optional<std::string> codigoCSRT;
    // Log lines of the recipients' check (red); may be empty.
    std::function<void(const std::string&)> logVermelho;
};

// The lot header of a batch: the next KORVA_FIS.SQ_CTE_NUMERO_LOTE, and unless the
// company's CT-e version (trimmed) is "4.00", which sends one CT-e at a time, the lines
// "incluirenviCTe", "idLote=<n>", "versao=<version as stored>", "salvarenviCTe".
std::int64_t incluirLoteCTe(core::StringList& lista, const std::string& versaoCteModal);

// The technical responsible's hash of a CT-e: with the CSRT code the layout's Base64 of
// SHA-1(code + key); without it the system's six-bit encoding (`Codifica64`, not
// Base64) of the 40 hexadecimal digits of SHA-1("1" + key).
std::string hashCSRTCTe(const std::optional<std::string>& codigoCSRT, const std::string& chave);

// The TX2 of CT-e `cte.id_cte` into `cte.CTe`, its key into `cte.chave_acesso`, and the
// text stored on the CT-e. Raises core::Exception "Atenção! A Chave de acesso não foi
// gerada corretamente!" for a CT-e without key; database errors pass on.
void gerarTX2CTe(TCTe& cte, const ContextoTX2CTe& contexto = {});

// Stores the text on the CT-e (KORVA_FIS.CTE.ARQUIVO_TX2); never fails the send.
void gravarTX2CTe(const TCTe& cte);

}  // namespace edoc::tx2
