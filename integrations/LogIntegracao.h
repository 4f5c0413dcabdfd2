#pragma once
// What the JSON clients of the outside APIs (the checkout, the web hooks) share: a
// statement on their own connection, and what they write into KORVA_MAT.INTEGRACAO_LOG
// (the log word of an operation letter, the situation of a call by its HTTP status;
// 10061: the connection was refused).
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Query.h"

namespace integrations {

// A named statement on the client's own connection.
inline std::unique_ptr<db::Query> Comando(db::Database& banco, const std::vector<std::string>& linhas) {
    auto q = std::make_unique<db::Query>(&banco);
    for (const auto& l : linhas) q->SQL().Add(l);
    return q;
}

inline const char* PalavraLog(const std::string& letra) {
    switch (letra.empty() ? ' ' : letra[0]) {
        case 'I': return "INCLUSÃO";
        case 'U': return "ALTERAÇÃO";
        case 'G': return "CONSULTA";
        case 'D': return "EXCLUSÃO";
        default: return "PATCH";
    }
}

struct SituacaoLog {
    const char* situacao;
    const char* mensagem;  // the resource's ULTIMA_MENSAGEM
    int resolve;           // 1: still to be resolved
};

inline SituacaoLog Situacao(int status) {
    if (status >= 200 && status <= 299) return {"Integração Concluida", "Integração OK", 0};
    if (status >= 300 && status <= 414) return {"Integração Pendente (Cliente)", "Integração com pendências", 1};
    if (status >= 500 && status <= 511) return {"Integração Pendente (Servidor)", "Integração com pendências", 1};
    if (status == 10061) return {"Conexão Recusada (Servidor não está online)", "Não Houve Integração", 1};
    return {"ERRO DESCONHECIDO", "Integração com pendências", 1};
}

inline constexpr int kConexaoRecusada = 10061;

}  // namespace integrations
