#pragma once
// The one-page DANFE the fake server renders for an NF-e it holds, from the TX2 it was
// sent: the access key as a Code-128 bar code and in groups of four, the issuer, the
// recipient, the items with NCM, CFOP, quantities and values, the totals and the
// authorisation protocol. No tax-authority layout is claimed: it shows a user and a test
// the note that was authorised.
#include <string>

namespace fake_edoc {

struct ProtocoloDanfe {
    std::string chave;
    std::string protocolo;        // empty while not authorised
    std::string dataAutorizacao;  // "dd/MM/yyyy HH:mm:ss"
    std::string situacao;         // the server's word (AUTORIZADA, CANCELADA, ...)
};

// The PDF's bytes; a text that is no TX2 of one NF-e still gives a page with the key.
std::string DanfeDaNFe(const std::string& tx2, const ProtocoloDanfe& protocolo);

// "4266.23" as a Brazilian reader writes it with `casas` decimals ("4.266,23"); a text
// that is not a number is kept as it is.
std::string NumeroBrasileiro(const std::string& valor, int casas);
// The key in groups of four digits.
std::string ChaveEmGrupos(const std::string& chave);

}  // namespace fake_edoc
