#pragma once
// What the tax authority checks in a document before it authorises it, as the fake
// document-manager server applies it to every NF-e, CT-e and MDF-e of a lot: the fields
// each group must carry, the check digits of the key and of the parties' CNPJ/CPF, the
// NCM and CFOP of the items, and the sums that make the note's totals. A refusal carries
// the authority's code and text, as the server relays them on the consult line.
//
// The readers take any text: whatever arrives, they answer a refusal or nothing, and never
// throw.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fake_edoc {

struct Recusa {
    std::string situacao = "REJEITADA";  // the server's word: REJEITADA, DENEGADA
    std::string cstat;
    std::string motivo;   // the authority's text ("Rejeição: ...")
    std::string detalhe;  // what failed (a field, two sums), for whoever reads the fake's record
};

// The authority's text for a code the fake answers; empty for a code it does not know.
// `chave` and `recibo` fill the codes whose text names them (204, 539).
std::string TextoDoCodigo(const std::string& cstat, const std::string& chave = {}, const std::string& recibo = {});
// A refusal with the code's own text ("DENEGADA" for the codes of a denial, 301 and 302).
Recusa RecusaDoCodigo(const std::string& cstat, std::string detalhe = {});

// Check digits as the authority computes them (modulo 11).
bool CnpjValido(const std::string& cnpj);
bool CpfValido(const std::string& cpf);
bool ChaveValida(const std::string& chave);  // 44 digits, the last one right

// One document of a lot: its own text, its key and its number as the key writes them.
struct DocumentoLote {
    std::string tipo;   // "nfe", "cte", "mdfe"
    std::string chave;  // 44 digits, or empty when the text names none
    std::string texto;
};
// The documents of a lot's TX2 text for the kind of the request ("nfe", "cte", "mdfe";
// other kinds: the 44-digit runs of the text, each a document without checks).
std::vector<DocumentoLote> DocumentosDoLote(const std::string& texto, const std::string& tipo);

// The authority's checks of one document; nothing when it would be authorised. The
// number already taken by another key is the server's state and is checked by it.
std::optional<Recusa> VerificaNFe(const std::string& documento);
std::optional<Recusa> VerificaCTe(const std::string& documento);
std::optional<Recusa> VerificaMDFe(const std::string& documento);
std::optional<Recusa> Verifica(const DocumentoLote& documento);

// The issuer's CNPJ (a CPF as the key pads it), the model, the series and the number of a
// document, from its key (from an NF-e's fields when it has none); empty when missing.
struct Numeracao {
    std::string emitente;
    std::string modelo;
    std::string serie;
    std::string numero;
};
Numeracao NumeracaoDe(const DocumentoLote& documento);
// An NF-e's fields as its TX2 groups them, names in capitals: the note's own and each
// item's (their parts' fields apart); nothing for a text that is no TX2 of one NF-e.
struct CamposNFe {
    std::map<std::string, std::string> nota;
    std::vector<std::map<std::string, std::string>> itens;
};
std::optional<CamposNFe> LeCamposNFe(const std::string& documento);

// A number as numbers compare: "000004471" is 4471 ("0" for zeros alone); other texts as they are.
std::string SemZerosAEsquerda(const std::string& numero);

}  // namespace fake_edoc
