#pragma once
// The module's word search over one of the folder's statements: the chosen row's column
// `resultado`, or null when the search is cancelled.
#include <string>
#include <vector>

#include "shell/Variant.h"
#include "shell/dialogs/C_PesquisaGlobal.h"

namespace notas_faturadas {

inline Variant PesquisaPalavras(const std::vector<std::string>& sql, int resultado) {
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL().Clear();
    for (const std::string& l : sql) F_PesquisaGlobal->Query->SQL().Add(l);
    F_PesquisaGlobal->WordSearch = true;
    F_PesquisaGlobal->ResultField = resultado;
    return F_PesquisaGlobal->Open();
}

}  // namespace notas_faturadas
