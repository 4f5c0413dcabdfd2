#pragma once
// An update object's statement loaded from the lines of a query file.
#include <string>
#include <vector>

#include "platform/core/StringList.h"

namespace compras {

inline void CarregaSql(core::StringList& destino, const std::vector<std::string>& linhas) {
    destino.Clear();
    for (const std::string& l : linhas) destino.Add(l);
}

}  // namespace compras
