#pragma once
// What the outgoing-invoice forms print alike: money in the forms' mask, and the note's key.
#include <cstdint>
#include <string>

#include "layouts/kit/Blocos.h"

namespace layouts {

inline constexpr const char* kMoeda = "###,###,##0.00";

// A column of the row in the money mask.
inline std::string Dinheiro(const TLinha& l, const char* coluna) { return Mascara(kMoeda, l.Numero(coluna)); }

inline std::int64_t ChaveDaNota(const TLinha& nota) { return nota.Chave("SEQUENCIAL_NOTA_SAIDA"); }

}  // namespace layouts
