#pragma once
// What the JSON clients of the outside APIs (the checkout, the web hooks) write into
// KORVA_MAT.INTEGRACAO_LOG: the log word of an operation letter and the situation of a
// call by its HTTP status (10061: the connection was refused).
#include <string>

namespace integrations {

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
