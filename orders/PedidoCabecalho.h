#pragma once
// The rules of the order header that do not need the window: the one way values are
// written into lookup statements, the category statement of each category filter, the
// price-table checks, the two limit tests and the readiness gate's order of flags.
#include <optional>
#include <string>

namespace pedidos {

// Lookup statements get values only through these: a number is written from a numeric
// value (a typed text that is not a number raises EConvertError) and a text is quoted
// with its quotes doubled.
std::string LiteralNumero(double valor);
std::string LiteralNumero(const std::string& texto);
std::string LiteralTexto(const std::string& texto);

// The categories a new order may take under the company's category filter (0 the
// representative's, 1 the customer's, 2 and 3 both, representative's or customer's
// first), active and open to the company, columns "Código", "Descrição", "Padrão" and
// ORIGEM. With `categoria` only that one. No statement for any other filter.
std::optional<std::string> SqlCategorias(int filtro, double representante, double cliente, double empresa,
                                         std::optional<double> categoria = std::nullopt);

// The price tables open to the order: the customer's own, or only when it has none the
// representative's; restricted to the company when tables are kept per company. Columns
// "Descrição", "Número", TIPO_PRECO, VARIACAO_UNIDADE_VENDIDA, TIPO_QTDE_NEGOCIADA, PADRAO and
// ORIGEM ('C' the customer's, 'R' the representative's).
std::string SqlTabelasPreco(double cliente, double representante, bool descentralizada, double empresa,
                            std::optional<double> numero = std::nullopt);

// Whether the latest occurrence of the table of that number (and company, when tables
// are kept per company) is 'B'.
bool TabelaBloqueada(double numero, bool descentralizada, double empresa);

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
bool CondicaoAutorizada(double condicao, double cliente, double empresa);
// The condition lookup's filter on P (KORVA_VEN.CONDICAO_PAGAMENTO): both rules at once.
std::string CondicoesDoPedido(double cliente, double empresa, double tabela);
bool CondicaoNaTabela(double condicao, double tabela);
// The order's default species: the customer's own permitted species (its default first),
// else the species of its latest invoiced order of that category and company, else the
// company's default (0 when none).
double BuscaEspecieCobrancaPadrao(double condicao, double categoria, double cliente, double empresa);

// Whether the category has its customers looked up at the tax authority: yes for 0 and
// when the flag is null; no for a flag 0 or a category that does not exist.
bool AtivaConsultaSEFAZ(double categoria);
// A store-network parent: not derived, distributed, and some order derived from it.
bool PedidoDistribuidoComFilhos(double pedido, bool derivado, int distribuicaoRede);
// The one sales team of the session user that has the representative as member (0: any
// member); empty when none or several.
std::string BuscaEquipeVendaPadrao(double representante);

// Two decimals, a half in the third going up (2.345 gives 2.35).
double Truncar(double valor);

}  // namespace pedidos
