/*
 * Turns a price band and the figures typed for an item into prices, averages, totals and refusals,
 * without touching a window or a data set. Values come in as plain arguments and results go back
 * as structures or optional texts, where an empty optional means that nothing was refused. No
 * state is kept between calls. Price comparisons are made on values brought to four decimals, so
 * that digits nobody sees do not decide a refusal. The table check leaves the ceiling to the
 * caller, by raising a flag in its result.
 */
#include "orders/itens/PrecoItem.h"

#include <cmath>

#include "platform/core/Decimal.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"

namespace pedidos {

// RoundTo takes a power of ten, hence the sign change: two decimals are passed as -2. TruncDecimal
// below takes the count of decimals as it is.
double arredondaCasas(int casas, double x) { return core::RoundTo(x, -casas); }

double truncaCasas(int casas, double x) { return core::TruncDecimal(x, casas); }

namespace {

std::string Quatro(double x) { return core::FormatFloat("###,###,##0.0000", x); }

// "%.4F": fixed, four decimals, no thousands separator.
std::string Fixo4(double x) { return core::FormatFloat("0.0000", x); }

}  // namespace

// Rounding comes before the tests against zero, so a price of 0.00004 counts as absent. With
// minimum 9, table 10 and promotion 8.5 the result is 8.5, and the label quotes 9 as the table
// value.
PrecoUnitario EscolhePreco(const FaixaPreco& f) {
    const double minimo = r4(f.precoMinimo), tabela = r4(f.precoTabela), liberado = r4(f.precoLiberado),
                 promocao = r4(f.precoPromocao), acordo = r4(f.precoAcordo);
    PrecoUnitario p;
    p.precoTabela = minimo > 0 ? minimo : tabela;
    if (liberado > 0) {
        p.descricao = "(*Preço Liberado*) - Valor Tabela: " + Quatro(p.precoTabela);
        p.preco = liberado;
        return p;
    }
    if (acordo > 0) {
        p.descricao = "(*Acordo Comercial sobre Preço Tabela*) - Valor Tabela: " + Quatro(p.precoTabela);
        p.preco = acordo;
        return p;
    }
    if (promocao > 0) {
        p.descricao = "(*Preço Promocional*) - Valor Tabela: " + Quatro(p.precoTabela);
        p.preco = promocao;
        return p;
    }
    // The description stays empty here, which leaves the label under the price blank.
    p.preco = p.precoTabela;
    return p;
}

double PesoPorUnidade(const std::string& textoMedia) {
    double a = 0;
    if (!core::TryStrToFloat(textoMedia, a, core::Settings())) return 1;
    return a > 0 ? a : 1;
}

// The shipped count must not be zero when a unit of a product in KG is averaged; CalculaPesoMedio
// checks that before calling. 250 kg shipped in 20 units give 12.5 per unit.
Media MediaExpedida(const std::string& tipoUnidade, const std::string& unidadeProduto, double pesoExpedido,
                    double quantidadeExpedida) {
    Media m;
    m.xPeso = m.mediaPeso = pesoExpedido;
    if (tipoUnidade != "U") {
        m.descricao = "Unidade Média :";
        m.mediaQuantidade = static_cast<long>(core::Round(quantidadeExpedida));
        m.texto = core::FormatFloat(",0", static_cast<double>(m.mediaQuantidade));
    } else {
        m.descricao = "Peso Médio :";
        // For a product not measured in KG, xPeso keeps the total shipped weight. ValorTotalItem
        // does not multiply by it in that case.
        if (unidadeProduto != "KG") m.texto = "0,000";
        else {
            m.xPeso = core::DecimalValue(pesoExpedido / quantidadeExpedida);
            m.texto = core::FormatFloat(",0.000", m.xPeso);
        }
    }
    return m;
}

Media MediaEstimada(const std::string& tipoUnidade, const std::string& unidadeProduto, double peso,
                    double quantidade) {
    Media m;
    m.xPeso = m.mediaPeso = peso;
    if (tipoUnidade != "U") {
        m.descricao = "Unidade Média :";
        // Without an estimated weight or a quantity there is nothing to divide, and the count
        // stays 0 instead of being raised to one.
        if (peso <= 0 || quantidade <= 0) m.mediaQuantidade = 0;
        else {
            // Half up on the value carried with four decimals; never less than one unit.
            const double q = core::RoundDecimal(quantidade / peso, 4);
            // 100 kg at 12.5 kg per unit give 8 units; 3 kg give 0.24, which rounds to 0 and is
            // then raised to 1.
            m.mediaQuantidade = static_cast<long>(std::floor(q + 0.5));
            if (m.mediaQuantidade == 0) m.mediaQuantidade = 1;
        }
        m.texto = core::FormatFloat(",0", static_cast<double>(m.mediaQuantidade));
    } else {
        m.descricao = "Peso Médio :";
        m.texto = unidadeProduto == "KG" ? core::FormatFloat(",0.000", m.xPeso) : "0,000";
    }
    return m;
}

// Ten units at 5.00 per kilo and 12.5 kg each make 625; a 4 percent discount takes 25 and leaves
// 600. Items sold by weight skip the factor, since their quantity is already in kilos.
double ValorTotalItem(const std::string& tipoUnidade, const std::string& unidadeProduto, double quantidade,
                      double valorUnitario, double xPeso, double desconto, bool semArredondar) {
    double g = quantidade * valorUnitario;
    if (tipoUnidade != "P" && unidadeProduto == "KG") g = g * xPeso;
    g = core::DecimalValue(g);
    const double t = core::DecimalValue(g - core::DecimalValue(desconto / 100 * g));
    return semArredondar ? t : r2(t);
}

std::optional<std::string> ChecaPisoFifo(const FaixaPreco& faixa, double valorUnitario, double campanhaFifo) {
    if (campanhaFifo <= 0) return std::nullopt;
    const double piso = faixa.precoFifo;
    // Both sides are rounded to four decimals, so 9.99996 meets a floor of 10. A band with a zero
    // floor refuses nothing.
    if (piso > 0 && r4(valorUnitario) < r4(piso))
        return "Valor unitário não pode ser menor que o valor cadastrado na Campanha Fifo (R$ " + Fixo4(piso) + " ) !";
    return std::nullopt;
}

// The rules are tried in a fixed order and the first that applies ends the check: items allowed
// below the table, the order's discount condition, tables switched off, then the base table or the
// minimum price. Only the last path fills the minimum column and asks for the ceiling check.
ChecagemPreco ChecaPrecoTabela(const FaixaPreco& f, double valorUnitario, const RegrasPreco& regras) {
    ChecagemPreco c;
    const bool semCampanha = regras.campanhaFifo == 0;
    // Truncated before rounding, so 9.99996 becomes 9.9999 and falls below a reference of 10.
    const double p = r4(t4(valorUnitario));
    // Returns false for an item in a FIFO campaign, so the callers' conditions fail and the check
    // goes on without a refusal. The campaign has its own floor in ChecaPisoFifo.
    auto recusa = [&](double referencia) {
        if (semCampanha) c.recusa = "Valor unitário não pode ser menor que " + Fixo4(referencia) + " !";
        return semCampanha;
    };
    if (regras.itemAbaixoTabela != 0) {
        c.valorUnitarioTabela = f.precoMinimoTabela;
        return c;
    }
    if (regras.condicaoDescontoAcrescer == 1) {
        if (f.precoLiberado > 0) {
            c.pesoMinimoNegociado = f.pesoMinimoNegociado;
            if (r4(f.precoLiberado) > p && recusa(r4(f.precoLiberado))) return c;
        } else if (r4(f.precoAcordo) > p && recusa(r4(f.precoAcordo))) {
            return c;
        }
        return c;
    }
    if (!regras.utilizaTabelaPreco) return c;
    if (f.tabelaPrecoBase != 0) {
        // No key for the product in the base table means that no base price can be compared, so
        // the save is refused whatever the price.
        if (!f.sequencialProdutoBase) {
            c.recusa = "O Produto " + regras.codigoProduto + " não está informado na Tabela Base " +
                       std::to_string(f.numeroTabelaBase) + " .Verifique!";
            c.focaProduto = true;
            return c;
        }
        // Being under the base price is not enough for a refusal. With base 10, table 9.5 and no
        // released or promotional price, 9.7 is accepted and 9.4 is refused. A released price,
        // when there is one, takes the place of both references.
        if (r4(f.precoBase) > p) {
            if (f.precoLiberado <= 0) {
                if (f.precoPromocao > 0 && r4(f.precoPromocao) > r4(valorUnitario) && recusa(r4(f.precoPromocao)))
                    return c;
                if (r4(f.precoTabela) > p && recusa(r4(f.precoTabela))) return c;
            } else {
                c.pesoMinimoNegociado = f.pesoMinimoNegociado;
                const double liberado = r4(t4(f.precoLiberado));
                if (liberado > p && recusa(liberado)) return c;
            }
        }
    } else if (r4(f.precoMinimo) > r4(valorUnitario) && recusa(r4(f.precoMinimo))) {
        return c;
    }
    c.pesoMinimoNegociado = f.pesoMinimoNegociado;
    c.valorUnitarioTabela = f.precoMinimoTabela;
    c.valorUnitarioMinimo = f.precoMinimo;
    c.verificaMaximo = true;
    return c;
}

DecisaoPrecoMaximo ValidaPrecoMaximo(double valorUnitario, double /*precoTabela*/, double precoLiberado,
                                     double precoMaximo, double campanhaFifo, bool necessitaAprovacao,
                                     bool metodoO) {
    DecisaoPrecoMaximo d;
    const double unitario = r4(valorUnitario), liberado = r4(precoLiberado), maximo = r4(precoMaximo);
    // A zero price, a campaign item or a price within the ceiling needs no decision. Past this
    // point only a higher released price can let it through: ceiling 12 and released 15 accept 14
    // and stop 16.
    if (unitario == 0 || campanhaFifo != 0 || unitario <= maximo) return d;
    const double limite = liberado > 0 ? liberado : maximo;
    if (unitario <= limite) return d;
    const std::string texto =
        "O valor máximo permitido é de " + core::Settings().CurrencyString + " " + Quatro(limite);
    if (necessitaAprovacao && !metodoO) {
        d.tipo = DecisaoPrecoMaximo::Aprovacao;
        d.mensagem = texto + ". O Pedido será enviado para Aprovação!";
    } else {
        d.tipo = DecisaoPrecoMaximo::Recusa;
        d.mensagem = texto;
    }
    return d;
}

// Mode 0 forbids lowering and mode 1 forbids raising; another mode sets no limit. With a previous
// 3 percent, mode 0 refuses 2.5 and accepts 3.5.
std::optional<std::string> RecusaComissao(int permiteVisualizar, int modoAlteracao, double valor,
                                          double comissaoAnterior) {
    if (permiteVisualizar != 1) return std::nullopt;
    if (modoAlteracao == 0 && valor < comissaoAnterior)
        return std::string("Usuário não possui permissão para reduzir o percentual de comissão!");
    if (modoAlteracao == 1 && valor > comissaoAnterior)
        return std::string("Usuário não possui permissão para aumentar o percentual de comissão!");
    return std::nullopt;
}

std::optional<std::string> RecusaExpedicao(const std::string& tipoUnidade, double quantidade, double pesoExpedido,
                                           double unidadesExpedidas) {
    const double expedido = tipoUnidade != "U" ? pesoExpedido : unidadesExpedidas;
    // Nothing shipped sets no floor, and a quantity equal to the shipped one passes.
    if (expedido > 0 && quantidade < expedido)
        return "Este Item está Expedido. Somente quantidades maiores do que a expedida (" +
               core::FormatFloat("###,###,##0.000", expedido) + ") serão aceitas.";
    return std::nullopt;
}

}  // namespace pedidos
