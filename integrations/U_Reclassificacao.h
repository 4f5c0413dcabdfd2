#pragma once
// TReclassificacao: the post of a reclassification (stock of one product shipped or taken in
// as another) to the web-hook API "BrivaltoWebhooks", resource "Reclassificacao", through
// `integrations::TConexao`: a load list's ("FAT"), a purchase invoice's ("NF"), a
// reclassification production table's ("OP") and a boning table's ("EP").
#include <string>

#include "platform/net/Http.h"

// The post's arguments by name: its callers list them in different orders.
struct TArgumentosReclassificacao {
    std::string AId_Reclassificacao;   // the record's key as text
    std::string AOperacao;             // "I", "U" or "D": only the log word and "operacao"
    std::string ATipoReclassificacao;  // "FAT" a load list, "NF" a purchase invoice, "OP", "EP"
    std::string AJsonRetorno;          // "N": the API's status read
};

class TReclassificacao {
public:
    explicit TReclassificacao(net::OpcoesHttp opcoes = {}) : opcoes_(std::move(opcoes)) {}
    // "OK" when there was nothing to send or the API accepted; otherwise the error text.
    std::string Post_Reclassificacao(const std::string& AId_Reclassificacao, const std::string& AOperacao,
                                     const std::string& AJsonRetorno, const std::string& ATipoReclassificacao);
    std::string Post_Reclassificacao(const TArgumentosReclassificacao& argumentos);

private:
    net::OpcoesHttp opcoes_;
};
