#include "integrations/U_Reclassificacao.h"

std::string TReclassificacao::Post_Reclassificacao(const std::string& AId_Reclassificacao, const std::string& AOperacao,
                                                   const std::string& AJsonRetorno,
                                                   const std::string& ATipoReclassificacao) {
    return Post_Reclassificacao(TArgumentosReclassificacao{.AId_Reclassificacao = AId_Reclassificacao,
                                                           .AOperacao = AOperacao,
                                                           .ATipoReclassificacao = ATipoReclassificacao,
                                                           .AJsonRetorno = AJsonRetorno});
}

std::string TReclassificacao::Post_Reclassificacao(const TArgumentosReclassificacao& a) {
    // Never "OK": the caller must not take a notice that was not sent for a sent one. The
    // text names the record it was given, so the caller's failure reads right.
    const std::string registro =
        a.ATipoReclassificacao == "NF" ? "da nota de entrada " : "do romaneio ";
    return "O envio da reclassificação " + registro + a.AId_Reclassificacao +
           " ao WebHooks ainda não está disponível nesta instalação.";
}
