#pragma once
// What the trip-monitoring tests read back: the running log's lines as the window handed
// them, and one text per integration-log row.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Format.h"
#include "platform/ui/Types.h"
#include "testing/db/DatabaseFixture.h"

namespace monitoramento_teste {

using Linhas = std::vector<std::pair<std::string, ui::TColor>>;

inline std::string Texto(const db::Value& v) {
    if (v.IsText()) return v.Text();
    if (v.IsInteger()) return std::to_string(v.Integer());
    return v.IsNull() ? std::string() : core::FloatToStr(v.Float());
}

inline std::vector<std::string> Vermelhas(const Linhas& linhas) {
    std::vector<std::string> r;
    for (const auto& [texto, cor] : linhas)
        if (cor == ui::clRed) r.push_back(texto);
    return r;
}

inline bool Disse(const Linhas& linhas, const std::string& texto, ui::TColor cor) {
    for (const auto& l : linhas)
        if (l.first == texto && l.second == cor) return true;
    return false;
}

// `expressao` (over the row's columns) of each integration-log row, oldest first.
inline std::vector<std::string> LinhasDoLog(testing_db::TestDatabase& t, const std::string& expressao) {
    std::vector<std::string> r;
    const std::string todos = Texto(t.Scalar("SELECT LISTAGG(" + expressao +
                                             ", ';') WITHIN GROUP (ORDER BY ID_INTEGRACAO_LOG) FROM "
                                             "KORVA_MAT.INTEGRACAO_LOG"));
    size_t i = 0;
    while (!todos.empty() && i <= todos.size()) {
        const auto j = todos.find(';', i);
        r.push_back(todos.substr(i, j == std::string::npos ? std::string::npos : j - i));
        if (j == std::string::npos) break;
        i = j + 1;
    }
    return r;
}

}  // namespace monitoramento_teste
