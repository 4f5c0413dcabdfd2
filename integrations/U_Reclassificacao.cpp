#include "integrations/U_Reclassificacao.h"

std::string TReclassificacao::Post_Reclassificacao(const std::string& AId_Reclassificacao, const std::string&,
                                                   const std::string&, const std::string&) {
    // Never "OK": the caller must not take a notice that was not sent for a sent one.
    return "O envio da reclassificação do romaneio " + AId_Reclassificacao +
           " ao WebHooks ainda não está disponível nesta instalação.";
}
