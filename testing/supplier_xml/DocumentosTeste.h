#pragma once
// Supplier documents for the tests, the demo and the measures: the fixtures on disk, access
// keys with their check digit, and an NF-e 4.00 of N items made to order with consistent
// totals (vNF = vProd + vST + vIPI + vFrete + vOutro - vDesc).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Currency.h"

namespace xmlimport_teste {

// An amount written as the XML writes it ("1234.56").
inline core::Currency R(const char* v) {
    core::Currency c;
    core::Currency::TryParse(v, '.', c);
    return c;
}

// The 44-digit key of these 43 digits (modulus 11, weights 2 to 9 from the right).
std::string ComDigito(std::string_view chave43);
// cUF, AAMM 2403, the issuer in 14 places, model, series, number, emission 1 and the code.
std::string Chave(std::string_view uf, std::string_view emitente, std::string_view modelo, int serie,
                  std::int64_t numero, std::string_view codigo = "12345678");

inline constexpr const char* kCnpjEmpresa = "03456789000188";
inline constexpr const char* kCnpjFornecedor = "02711845000110";
inline constexpr const char* kCnpjTransportadora = "01543298000149";
inline constexpr const char* kCpfProdutor = "12345678909";
inline constexpr const char* kCnpjOutraEmpresa = "04567812000174";

// A fixture's bytes, as stored.
std::string Fixture(std::string_view nome);

struct ItemGerado {
    std::string codigo;
    std::string valor = "100.00";  // vProd, with two decimals
};

struct NFeGerada {
    std::int64_t numero = 1;
    std::string emitente = kCnpjFornecedor, destinatario = kCnpjEmpresa;
    std::vector<ItemGerado> itens;
    // vDup of each instalment; none makes no cobr group.
    std::vector<std::string> duplicatas;
};

// An NF-e 4.00 of the given items, all ICMS00 at 12 % and IPINT, CFOP 6101.
std::string GeraNFe(const NFeGerada& nota);
// Its key.
std::string ChaveNFe(const NFeGerada& nota);
// N items of 30.00 + i cents each: codes "P0001".. and the total of their values.
NFeGerada NFeDeItens(std::int64_t numero, int itens);

// An NF-e the import must refuse, made from an authorised one (nfeProc with its protNFe),
// and the beginning of the refusal.
struct NFeNaoAutorizada {
    std::string nome, texto, recusa;
};
// The seven ways a file is not an authorisation of its key: no protNFe, a bare <NFe>, the
// protocol of a cancellation (101), a protocol of another key, the test environment, a
// wrong and a missing namespace.
std::vector<NFeNaoAutorizada> NFesNaoAutorizadas(const std::string& autorizada, const std::string& chave);

}  // namespace xmlimport_teste
