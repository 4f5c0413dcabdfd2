#pragma once
// The value rules of one order item, apart from any window or data set: the decimal
// helpers the price checks use, the unit price a price band gives (and the label that
// says where it came from), the average weight or units, the item's total, the price
// checks of the save against the band and its ceiling, the commission right and the
// shipped-quantity floor. The item window and the save rules feed them what they read.
#include <cstdint>
#include <optional>
#include <string>

namespace pedidos {

// x rounded to `casas` decimals, halves to the even neighbour, on the number's decimal
// digits (as typed), never on its binary noise.
double arredondaCasas(int casas, double x);
// x truncated toward zero to `casas` decimals, on its decimal digits.
double truncaCasas(int casas, double x);
inline double r4(double x) { return arredondaCasas(4, x); }
inline double t4(double x) { return truncaCasas(4, x); }
inline double r2(double x) { return arredondaCasas(2, x); }

// One row of the price lookup (KORVA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO).
struct FaixaPreco {
    int vendaLiberada = 0;
    double precoFifo = 0, precoTabela = 0, precoMinimo = 0, precoMinimoTabela = 0, precoMaximo = 0;
    double precoLiberado = 0, precoAcordo = 0, precoPromocao = 0, precoBase = 0;
    std::int64_t tabelaPrecoBase = 0, numeroTabelaBase = 0;
    std::optional<std::int64_t> sequencialProdutoBase;
    double pesoMinimoNegociado = 0;
};

// What RetornaPrecoUnitario gives: the price, the label under it and the table price
// the label quotes.
struct PrecoUnitario {
    double preco = 0;
    std::string descricao;
    double precoTabela = 0;
};
// Released price, else agreement price, else promotional price, else the table price (the
// minimum when there is one); every price rounded to four decimals first.
PrecoUnitario EscolhePreco(const FaixaPreco& faixa);

// The weight per unit the lookup uses: the average label's text as a number when above
// 0, else 1 (also for a text that does not convert).
double PesoPorUnidade(const std::string& textoMedia);

// The average of an item: weight per unit (`xPeso`), total weight (`MediaPeso`), whole
// units (`MediaQuantidade`) and the two labels.
struct Media {
    double xPeso = 0, mediaPeso = 0;
    long mediaQuantidade = 0;
    std::string descricao;  // lbDescMedia
    std::string texto;      // lbMedia
};
// A shipped item: its shipped weight and count.
Media MediaExpedida(const std::string& tipoUnidade, const std::string& unidadeProduto, double pesoExpedido,
                    double quantidadeExpedida);
// An item not shipped: `peso` is the estimate of one unit's weight (0 when none).
Media MediaEstimada(const std::string& tipoUnidade, const std::string& unidadeProduto, double peso,
                    double quantidade);

// The item's total: quantity × price (× the weight per unit for units of a product priced
// per kilo), less the discount percent; to the cent, halves to even, unless `semArredondar`
// (a foreign-currency table of country 5860).
double ValorTotalItem(const std::string& tipoUnidade, const std::string& unidadeProduto, double quantidade,
                      double valorUnitario, double xPeso, double desconto, bool semArredondar);

// What the price check of the save decided: a refusal (its text, and whether the cursor
// goes to the product rather than the price), or the columns the band fills.
struct ChecagemPreco {
    std::optional<std::string> recusa;
    bool focaProduto = false;
    std::optional<double> valorUnitarioTabela, valorUnitarioMinimo, pesoMinimoNegociado;
    bool verificaMaximo = false;  // the ceiling check follows
};
struct RegrasPreco {
    int itemAbaixoTabela = 0;        // KORVA_VEN.PARAMETROS.ITEM_PEDIDO_ABAIXO_TABELA
    int condicaoDescontoAcrescer = 0; // the order's CONDICAO_DESCONTO_ACRESCER
    bool utilizaTabelaPreco = false;  // installation setting UTILIZA_TABELA_PRECO = 1
    double campanhaFifo = 0;          // the item's ID_CAMPANHA_FIFO
    std::string codigoProduto;
};
ChecagemPreco ChecaPrecoTabela(const FaixaPreco& faixa, double valorUnitario, const RegrasPreco& regras);
// The FIFO campaign floor: the refusal text when the price is below it.
std::optional<std::string> ChecaPisoFifo(const FaixaPreco& faixa, double valorUnitario, double campanhaFifo);

// The ceiling (ValidaPrecoMaximo): passes, warns and lets the order go for approval, or
// refuses. The released price raises the ceiling; it never lowers it.
struct DecisaoPrecoMaximo {
    enum Tipo { Passa, Aprovacao, Recusa } tipo = Passa;
    std::string mensagem;
};
DecisaoPrecoMaximo ValidaPrecoMaximo(double valorUnitario, double precoTabela, double precoLiberado,
                                     double precoMaximo, double campanhaFifo, bool necessitaAprovacao,
                                     bool metodoO);

// May the user give the item this commission? The refusal's text when not.
std::optional<std::string> RecusaComissao(int permiteVisualizar, int modoAlteracao, double valor,
                                          double comissaoAnterior);

// The text of the error for a quantity below what was already shipped (weight for
// items not sold by the unit, units for those that are), or nothing.
std::optional<std::string> RecusaExpedicao(const std::string& tipoUnidade, double quantidade, double pesoExpedido,
                                           double unidadesExpedidas);

}  // namespace pedidos
