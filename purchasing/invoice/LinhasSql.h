#pragma once
// A query file's statement, given as its lines: loaded into an update object, or as one text
// for the searches and lookups that take it whole.
#include <string>
#include <vector>

#include "platform/core/StringList.h"

namespace compras {

inline void CarregaSql(core::StringList& destino, const std::vector<std::string>& linhas) {
    destino.Clear();
    for (const std::string& l : linhas) destino.Add(l);
}

inline std::string TextoSql(const std::vector<std::string>& linhas) {
    std::string t;
    for (const std::string& l : linhas) t += l + "\n";
    return t;
}

}  // namespace compras
