#pragma once
// TReclassificacao: the web-hook client that reports reclassifications (a load list's, or a
// purchase invoice's composed stock items). Least form: the web-hook service is not reached
// yet, so every post answers why.
#include <string>

// The post's arguments by name: its callers list them in different orders.
struct TArgumentosReclassificacao {
    std::string AId_Reclassificacao;   // the record's key as text
    std::string AOperacao;             // "I" or "D"
    std::string ATipoReclassificacao;  // "NF" a purchase invoice; a load list's otherwise
    std::string AJsonRetorno;
};

class TReclassificacao {
public:
    // "OK" once the notice was accepted; otherwise the error text.
    std::string Post_Reclassificacao(const std::string& AId_Reclassificacao, const std::string& AOperacao,
                                     const std::string& AJsonRetorno, const std::string& ATipoReclassificacao);
    std::string Post_Reclassificacao(const TArgumentosReclassificacao& argumentos);
};
