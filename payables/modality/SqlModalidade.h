#pragma once
// What the modality window and its pieces share to search: a query file's statement as one
// text, each line ended (the lists and searches take it whole), and the module's word search
// as the bank windows open it.
#include <string>
#include <vector>

#include "payables/banks/RegrasBanco.h"
#include "shell/Variant.h"

namespace modalidade {

inline std::string TextoSql(const std::vector<std::string>& linhas) {
    std::string t;
    for (const std::string& l : linhas) t += l + "\n";
    return t;
}

// The chosen row's `resultado`th column, Null when cancelled.
inline Variant AbrePesquisa(const std::string& sql, int resultado, bool palavra) {
    return banco::Pesquisa(sql, resultado, palavra);
}

}  // namespace modalidade
