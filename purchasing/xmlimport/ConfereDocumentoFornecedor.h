#pragma once
// What a supplier document must be before anything of it is written: readable XML of a layout
// the import takes, an NF-e authorised for its own key in production, a sound access key of
// its own issuer (the key it was opened for), sent to the company, and not yet entered. Every path that brings a document in (the import window,
// the list's tabs, the source window) goes through here first.
#include <cstdint>
#include <string>
#include <string_view>

#include "purchasing/xmlimport/DocumentoFornecedor.h"

namespace xmlimport {

// 44 digits whose last is the modulus-11 digit of the other 43.
bool ChaveAcessoValida(std::string_view chave);

// The layouts a window takes: the current generation (NF-e 4.00, CT-e 3.00/4.00), the
// older one (NF-e 3.10, CT-e 2.00, and the CT-e 4.00 of the company's load lists) or the
// oldest (NF-e 2.00, also written "2.0", and CT-e 1.04).
enum class Geracao { Atual, Anterior, Antiga };

// Reads and checks the document for the company; raises EDocumentoFornecedor with the
// Portuguese reason and writes nothing. `chaveAberta` is the key the caller opened the file
// for ("" when it had none).
DocumentoFornecedor ConfereDocumentoFornecedor(std::string_view texto, Especie especie, std::int64_t empresa,
                                               std::string_view chaveAberta, Geracao geracao = Geracao::Atual);

}  // namespace xmlimport
