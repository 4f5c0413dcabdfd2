#pragma once
// The rules of the order header that do not need the window: the one way values are
// written into the lookup statements still built from text, the category statement of
// each category filter, the price-table checks, the two limit tests and the readiness
// gate's order of flags. Their statements are in PedidoCabecalho.sql.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shell/Variant.h"

namespace db {
class Query;
}

namespace pedidos {

// Lookup statements get values only through these: a number is written from a numeric
// value (a typed text that is not a number raises EConvertError) and a text is quoted
// with its quotes doubled.
std::string LiteralNumero(double valor);
std::string LiteralNumero(const std::string& texto);
std::string LiteralTexto(const std::string& texto);

// A statement of PedidoCabecalho.sql with its values bound by name: opened here, or handed
// to the lookup dialog (PesquisaComCodigos), so no value is ever written into its text.
struct ConsultaPedido {
    std::vector<std::string> texto;
    std::vector<std::pair<std::string, std::int64_t>> valores;
    std::string Texto() const;
    // The values as the lookup dialog binds them.
    std::vector<std::pair<std::string, Variant>> Codigos() const;
};
// The statement opened with its values bound as integers.
std::unique_ptr<db::Query> AbreConsulta(const ConsultaPedido& consulta);

// The categories a new order may take under the company's category filter (0 the
// representative's, 1 the customer's, 2 and 3 both, representative's or customer's
// first), active and open to the company, columns "Código", "Descrição", "Padrão" and
// ORIGEM. With `categoria` only that one. No statement for any other filter.
std::optional<ConsultaPedido> ConsultaCategorias(int filtro, std::int64_t representante, std::int64_t cliente,
                                                 std::int64_t empresa,
                                                 std::optional<std::int64_t> categoria = std::nullopt);

// The price tables open to the order: the customer's own, or only when it has none the
// representative's; restricted to the company when tables are kept per company. Columns
// "Descrição", "Número", TIPO_PRECO, VARIACAO_UNIDADE_VENDIDA, TIPO_QTDE_NEGOCIADA, PADRAO and
// ORIGEM ('C' the customer's, 'R' the representative's).
ConsultaPedido ConsultaTabelasPreco(std::int64_t cliente, std::int64_t representante, bool descentralizada,
                                    std::int64_t empresa, std::optional<std::int64_t> numero = std::nullopt);

// Whether the latest occurrence of the table of that number (and company, when tables
// are kept per company) is 'B'.
bool TabelaBloqueada(std::int64_t numero, bool descentralizada, std::int64_t empresa);

// The order limit in force: the customer's when above 0; at exactly 0 the network's when
// above 0; a negative limit means none (0).
double LimitePedidoVigente(double limiteCliente, double limiteRede);
// Card orders ('CT') never exceed; a limit of 0 means no limit.
bool ExcedeLimitePedido(const std::string& tipoEspecie, double limite, double valorPedido, double valorPendente);
// Exceeded only when both the category and the customer block by limit and the pending
// value is above what is available.
bool ExcedeLimiteCredito(const std::string& tipoEspecie, int bloqueioCategoria, int bloqueioCliente,
                         double valorPendente, double disponivel);

// The header's readiness flags, in the order the gate checks them.
struct Prontidao {
    bool cliente = false, secao = false, categoria = false, tabelaPreco = false, condicaoPagamento = false,
         especiePagamento = false, notaDevolucao = false, dataEntrega = false, quantidadePrevista = false;
};
// The index (0..8, the order above) of the first flag not set; -1 when the header is ready.
int PrimeiraPendencia(const Prontidao& p);

// Payment terms. The condition is open to the customer when its situation lists it (for
// every company or the order's) and the condition has instalments; it belongs to the
// price table as a 'CA' table's condition, a 'CO' table's priced condition, or any
// condition of a 'UN' table.
bool CondicaoAutorizada(std::int64_t condicao, std::int64_t cliente, std::int64_t empresa);
// The conditions the order may take (both rules at once), columns SEQUENCIAL_CONDICAO_PAGAMENTO,
// CODIGO_CONDICAO_PAGAMENTO and DESCRICAO; of those the customer situation's main ones; and
// the lookup over them ("Descrição", "Código").
ConsultaPedido ConsultaCondicoes(std::int64_t cliente, std::int64_t empresa, std::int64_t tabela);
ConsultaPedido ConsultaCondicoesPrincipais(std::int64_t cliente, std::int64_t empresa, std::int64_t tabela);
ConsultaPedido PesquisaCondicoes(std::int64_t cliente, std::int64_t empresa, std::int64_t tabela);
bool CondicaoNaTabela(std::int64_t condicao, std::int64_t tabela);
// The order's default species: the customer's own permitted species (its default first),
// else the species of its latest invoiced order of that category and company, else the
// company's default (0 when none).
std::int64_t BuscaEspecieCobrancaPadrao(std::int64_t condicao, std::int64_t categoria, std::int64_t cliente,
                                        std::int64_t empresa);

// Whether the category has its customers looked up at the tax authority: yes for 0 and
// when the flag is null; no for a flag 0 or a category that does not exist.
bool AtivaConsultaSEFAZ(std::int64_t categoria);
// A store-network parent: not derived, distributed, and some order derived from it.
bool PedidoDistribuidoComFilhos(std::int64_t pedido, bool derivado, int distribuicaoRede);
// The one sales team of the session user that has the representative as member (0: any
// member); empty when none or several.
std::string BuscaEquipeVendaPadrao(std::int64_t representante);

// Two decimals, a half in the third going up (2.345 gives 2.35).
double Truncar(double valor);

}  // namespace pedidos
