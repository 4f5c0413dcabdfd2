#pragma once
// TReclassificacao: the web-hook client that reports a load list's reclassifications.
// Least form: the web-hook service is not reached yet, so every post answers why.
#include <string>

class TReclassificacao {
public:
    // "OK" once the notice was accepted; otherwise the error text.
    std::string Post_Reclassificacao(const std::string& AId_Reclassificacao, const std::string& AOperacao,
                                     const std::string& AJsonRetorno, const std::string& ATipoReclassificacao);
};
