// The integrations' last rows, after every other part of the demo: the customer check's
// and the postal-code lookup's sequences moved past the keys the demo wrote by hand (so a
// block, an occurrence or a new city gets a free key), and the checkout operations the
// card sales' document manager and the order form use beside the five the checkout's API
// row already has.
#include <string>

#include "database/demo/DemoSql.h"

namespace demo {

namespace {

void AvancaSequencia(db::Engine& e, const std::string& sequencia, const std::string& tabela, const std::string& coluna) {
    const double maior = Numero(Escalar(e, "SELECT NVL(MAX(" + coluna + "), 0) FROM " + tabela));
    while (Numero(Escalar(e, "SELECT " + sequencia + ".NEXTVAL FROM DUAL")) < maior) {
    }
}

}  // namespace

void Integracoes2(db::Engine& e) {
    AvancaSequencia(e, "KORVA_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE", "KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE",
                    "ID_HISTORICO_BLOQUEIO");
    AvancaSequencia(e, "KORVA_FIN.SQ_OCORRENCIA_CLIENTE", "KORVA_FIN.OCORRENCIA_CLIENTE", "SEQUENCIAL_OCORRENCIA_CLIENTE");
    AvancaSequencia(e, "KORVA_FIN.SQ_CIDADE", "KORVA_FIN.CIDADE", "CODIGO_CIDADE");

    if (Numero(Escalar(e, "SELECT COUNT(*) FROM KORVA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 1")) == 0) return;
    const struct {
        const char* nome;
        const char* caminho;
    } recursos[] = {{"AtualizarLinkPagamento", "products"},
                    {"ConsultarLinkPagamento", "products"},
                    {"CapturarTransacao", "orders"},
                    {"ConsultarPagamentoCheckoutOrderNumber", "orders"}};
    const std::vector<std::int64_t> chaves =
        ChavesLivres(e, "KORVA_MAT.INTEGRACAO_RECURSO", "ID_INTEGRACAO_RECURSO", std::size(recursos));
    for (size_t k = 0; k < std::size(recursos); ++k)
        Executa(e,
                "INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
                "STORED_PROCEDURE) VALUES (:R, 1, :N, :C)",
                {BindChave("R", chaves[k]), BindTexto("N", recursos[k].nome), BindTexto("C", recursos[k].caminho)});
}

}  // namespace demo
