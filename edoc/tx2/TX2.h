#pragma once
// The TX2 text the document-manager server takes: field lines ("name=value") grouped by
// keyword lines, one query per block, the column aliases being the field names. Here the
// general rules (field lines of a row, the lot number) and the NF-e writer: header,
// references, invoice, export, observations, XML authorisations, items with their import
// declarations and exports, and the payment groups.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "edoc/manager/U_eDocRegistros.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"

namespace db {
class DataSet;
}

namespace edoc::tx2 {

// Appends the current row of the query as field lines: every column but the last, nulls
// skipped, the value's lines trimmed and joined by one blank, then trimmed.
void escreverCamposTX2(core::StringList& lista, const db::DataSet& query);

// The next lot number (KORVA_NFE.SQ_NUMERO_LOTE), written as the line "NumLote=<n>".
std::int64_t gerarNumeroLote(core::StringList& lista);

// What the writer takes from the window beyond the note.
struct ContextoTX2 {
    // The first letter of the environment the server's last status showed ("P" none).
    std::string ambiente = "P";
    // The user's e-document printer, empty for the server's default.
    std::string impressoraEdoc;
    // The technical responsible's CSRT code, from a protected installation setting; none
    // when it is not configured there.
    std::optional<std::string> codigoCSRT;
    // The e-mail lines of the note (recipients, subject, text, PDF flag), which the
    // window adds before the note's last line; may be empty.
    std::function<void(TNFe&)> adicionarEmail;
    // The running log (black lines); may be empty.
    std::function<void(const std::string&)> log;
    // The environment as the window shows it ("Produção", "Homologação"), for messages.
    std::string descricaoAmbiente;
    // A note the writer refuses goes back to entry through this; may be empty.
    std::function<void(std::int64_t id_nota)> voltarDigitacao;
};

// The technical responsible's hash of a note: with the CSRT code, the layout's Base64 of
// the SHA-1 of the code followed by the key; without it, the 40 hexadecimal digits of the
// SHA-1 of the setting's text followed by the key.
std::string hashCSRT(const std::optional<std::string>& codigoCSRT, const std::string& envia_hash_resp_tecnico,
                     const std::string& chave);

// The TX2 of the note `nfe.id_nota`: fills `nfe.NFe` with its lines ("INCLUIR" ...
// "SALVAR") and `nfe.chave_acesso` with its key, and stores the text on the note. Raises
// core::Exception with the user's text when the key is missing or a check refuses the
// note; database errors pass on.
void gerarTX2NFe(TNFe& nfe, const ContextoTX2& contexto);

// The company of a note (0 for a note without one); database errors pass on.
std::int64_t empresaDaNotaFiscal(std::int64_t id_nota);

// Stores the text on the note (KORVA_NFE.NOTA_FISCAL.ARQUIVO_TX2) and the key it was sent
// under when the note has none yet; never fails the send.
void gravarTX2NFe(const TNFe& nfe);

}  // namespace edoc::tx2
