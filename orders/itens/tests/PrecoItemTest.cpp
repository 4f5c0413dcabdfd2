// The value rules of an order item: price cascade with its labels, averages, totals and
// their rounding, the save's price checks against the band and its ceiling, the
// commission right and the shipped-quantity floor.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "orders/itens/PrecoItem.h"

namespace {

using pedidos::FaixaPreco;

TEST(PrecoItem, DecimalHelpersRoundHalfEvenAndTruncateOnDecimalDigits) {
    struct Caso {
        double x, r4, t4, r2;
    };
    const std::vector<Caso> casos{
        {10.00005, 10.0000, 10.0000, 10.00},  // half to even at the fourth decimal
        {10.00015, 10.0002, 10.0001, 10.00},
        {0.125, 0.125, 0.125, 0.12},          // a cent half goes to the even neighbour
        {0.135, 0.135, 0.135, 0.14},
        {2.67549999, 2.6755, 2.6754, 2.68},
        {-1.23456, -1.2346, -1.2345, -1.23},  // truncation goes toward zero
        {0.00004, 0.0000, 0.0000, 0.00},
    };
    for (const Caso& c : casos) {
        // The trace adds the row's input to a failure message. The EXPECT checks are non-fatal, so
        // one bad row does not hide the ones after it.
        SCOPED_TRACE(c.x);
        EXPECT_DOUBLE_EQ(pedidos::r4(c.x), c.r4);
        EXPECT_DOUBLE_EQ(pedidos::t4(c.x), c.t4);
        EXPECT_DOUBLE_EQ(pedidos::r2(c.x), c.r2);
    }
}

// The price is picked by precedence, not by being the lowest: a release of 11.25 wins over an
// agreement of 10, and an agreement of 10.1 wins over a promotion of 9.9. Without any of those
// three, the minimum is used if present, then the table price.
TEST(PrecoItem, CascadeOfPricesAndLabels) {
    struct Caso {
        const char* nome;
        FaixaPreco faixa;
        double preco;
        std::string descricao;
    };
    // The argument order is not the order of precedence. A zero means that price is absent, which
    // is how a row switches a step of the cascade off.
    auto faixa = [](double minimo, double tabela, double liberado, double promocao, double acordo) {
        FaixaPreco f;
        f.precoMinimo = minimo;
        f.precoTabela = tabela;
        f.precoLiberado = liberado;
        f.precoPromocao = promocao;
        f.precoAcordo = acordo;
        return f;
    };
    // The label shows the minimum in place of the table price when there is one: with a minimum of
    // 1234.5 and a table price of 1300, a released item reads 1.234,5000. A price taken from the
    // minimum or the table carries an empty label. 12.34565 becomes 12.3456 because the tie goes
    // to the even 6.
    const std::vector<Caso> casos{
        {"released beats agreement", faixa(0, 12.5, 11.25, 0, 10), 11.25,
         "(*Preço Liberado*) - Valor Tabela: 12,5000"},
        {"agreement beats promotion", faixa(0, 12.5, 0, 9.9, 10.1), 10.1,
         "(*Acordo Comercial sobre Preço Tabela*) - Valor Tabela: 12,5000"},
        {"promotion alone", faixa(0, 12.5, 0, 9.9, 0), 9.9, "(*Preço Promocional*) - Valor Tabela: 12,5000"},
        {"table price rounded, no label", faixa(0, 12.34565, 0, 0, 0), 12.3456, ""},
        {"minimum stands for the table", faixa(11.4, 12.5, 0, 0, 0), 11.4, ""},
        {"label quotes the minimum", faixa(1234.5, 1300, 1200, 0, 0), 1200,
         "(*Preço Liberado*) - Valor Tabela: 1.234,5000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const pedidos::PrecoUnitario p = pedidos::EscolhePreco(c.faixa);
        EXPECT_DOUBLE_EQ(p.preco, c.preco);
        EXPECT_EQ(p.descricao, c.descricao);
    }
}

TEST(PrecoItem, WeightPerUnitForTheLookup) {
    struct Caso {
        const char* texto;
        double peso;
    };
    // The text uses a decimal comma. Zero, negative, empty and non-numeric weights fall back to 1
    // rather than being passed on.
    const std::vector<Caso> casos{{"2,500", 2.5}, {"0", 1}, {"", 1}, {"abc", 1}, {"-3", 1}, {"0,000", 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_DOUBLE_EQ(pedidos::PesoPorUnidade(c.texto), c.peso);
    }
}

TEST(PrecoItem, AveragesOfBothMeasureTypes) {
    struct Caso {
        const char* nome;
        bool expedido;
        const char* tipo;
        const char* unidade;
        double peso, quantidade;
        long mediaQuantidade;
        double xPeso;
        std::string descricao, texto;
    };
    // Type P reports a unit count and type U an average weight, with mediaQuantidade left at 0.
    // The estimated count is quantity over weight: 10 / 3 gives 3, and 10 / 4 = 2.5 gives 3,
    // unlike the half-even rule for prices. A positive quantity counts as at least 1 unit, but
    // zero weight yields 0 instead of a division. For a CX product the text shows 0,000 although
    // xPeso still holds 2.5.
    const std::vector<Caso> casos{
        {"10 kg at 3 kg a unit", false, "P", "KG", 3, 10, 3, 3, "Unidade Média :", "3"},
        {"0.2 kg still one unit", false, "P", "KG", 3, 0.2, 1, 3, "Unidade Média :", "1"},
        {"half up at the unit", false, "P", "KG", 4, 10, 3, 4, "Unidade Média :", "3"},
        {"no weight, no units", false, "P", "KG", 0, 10, 0, 0, "Unidade Média :", "0"},
        {"units of a kilo product", false, "U", "KG", 2.5, 10, 0, 2.5, "Peso Médio :", "2,500"},
        {"units of a box product", false, "U", "CX", 2.5, 10, 0, 2.5, "Peso Médio :", "0,000"},
        {"shipped by weight", true, "P", "KG", 95.4, 11.6, 12, 95.4, "Unidade Média :", "12"},
        {"shipped units of kilo product", true, "U", "KG", 26.1, 9, 0, 2.9, "Peso Médio :", "2,900"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The same two numbers mean different things on each branch. The estimate takes peso as
        // the weight of one unit; the shipped figures take it as the total, so type U in KG gives
        // 26.1 / 9 = 2.9. Shipped type P does not divide: the count is the quantity 11.6 rounded
        // to 12, and xPeso keeps 95.4.
        const pedidos::Media m = c.expedido ? pedidos::MediaExpedida(c.tipo, c.unidade, c.peso, c.quantidade)
                                            : pedidos::MediaEstimada(c.tipo, c.unidade, c.peso, c.quantidade);
        EXPECT_EQ(m.mediaQuantidade, c.mediaQuantidade);
        EXPECT_DOUBLE_EQ(m.xPeso, c.xPeso);
        EXPECT_EQ(m.descricao, c.descricao);
        EXPECT_EQ(m.texto, c.texto);
    }
}

TEST(PrecoItem, ItemTotals) {
    struct Caso {
        const char* nome;
        const char* tipo;
        const char* unidade;
        double quantidade, preco, xPeso, desconto;
        bool semArredondar;
        double total;
    };
    // The average weight enters the total only for type U sold in KG: 10 * 2.5 * 4 = 100, against
    // 10 * 4 = 40 for CX. Type P ignores it, as its quantity is already in kilos. The discount is
    // a percentage: 100 * 10 less 2.5% is 975.
    const std::vector<Caso> casos{
        {"units priced per kilo", "U", "KG", 10, 4, 2.5, 0, false, 100},
        {"units of a box product", "U", "CX", 10, 4, 2.5, 0, false, 40},
        {"kilos", "P", "KG", 48.9, 147.95, 3, 0, false, 7234.76},  // 7234.755 to the even cent
        {"exact half cent to even", "P", "KG", 1, 0.125, 0, 0, false, 0.12},
        {"discount percent", "P", "KG", 100, 10, 0, 2.5, false, 975},
        {"foreign table keeps the digits", "P", "KG", 1, 0.125, 0, 0, true, 0.125},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_DOUBLE_EQ(pedidos::ValorTotalItem(c.tipo, c.unidade, c.quantidade, c.preco, c.xPeso, c.desconto,
                                                 c.semArredondar),
                         c.total);
    }
}

TEST(PrecoItem, PriceChecksOfTheSave) {
    struct Caso {
        const char* nome;
        FaixaPreco faixa;
        double preco;
        pedidos::RegrasPreco regras;
        // An empty optional means the price was accepted; otherwise it holds the exact message for
        // the user.
        std::optional<std::string> recusa;
        // Tells whether the maximum price still has to be checked. It is expected true where the
        // table rules are on and the price is accepted, except when selling below the table is
        // allowed.
        bool verificaMaximo;
    };
    FaixaPreco liberado;
    liberado.precoLiberado = 10.0001;
    // A minimum above the release shows that the release is the floor applied here: 10.0001 is
    // accepted although it is under 11.
    liberado.precoMinimo = 11;
    FaixaPreco acordo;
    acordo.precoAcordo = 9.5;
    FaixaPreco minimo;
    minimo.precoMinimo = 8.25;
    minimo.precoMinimoTabela = 9;
    FaixaPreco base;
    base.tabelaPrecoBase = 4;
    base.numeroTabelaBase = 104;
    // These are value copies, so the order matters: a field set on base after this line would not
    // reach the bands derived from it.
    FaixaPreco baseComProduto = base;
    baseComProduto.sequencialProdutoBase = 7;
    baseComProduto.precoBase = 12;
    baseComProduto.precoTabela = 11;
    baseComProduto.precoPromocao = 11.5;
    FaixaPreco baseLiberado = baseComProduto;
    baseLiberado.precoLiberado = 10.00019;

    pedidos::RegrasPreco desconto;
    desconto.condicaoDescontoAcrescer = 1;
    pedidos::RegrasPreco tabela;
    tabela.utilizaTabelaPreco = true;
    tabela.codigoProduto = "1020";
    pedidos::RegrasPreco tabelaFifo = tabela;
    tabelaFifo.campanhaFifo = 3;
    pedidos::RegrasPreco abaixo = tabela;
    abaixo.itemAbaixoTabela = 1;

    // The price is truncated, not rounded, before it meets the floor: 10.00009 becomes 10.0000 and
    // is refused against 10.0001, where rounding would let it pass. The base release is truncated
    // too, so 10.00019 counts as 10.0001. That release also overrides the promotion of 11.5, which
    // otherwise refuses 11.4. A base table without a sequencialProdutoBase is refused whatever the
    // price, and the message quotes numeroTabelaBase, 104, not the key 4.
    const std::vector<Caso> casos{
        {"t4 makes 10.00005 fall under a release of 10.0001", liberado, 10.00005, desconto,
         "Valor unitário não pode ser menor que 10,0001 !", false},
        {"the release itself passes", liberado, 10.0001, desconto, std::nullopt, false},
        {"agreement floor", acordo, 9.4999, desconto, "Valor unitário não pode ser menor que 9,5000 !", false},
        {"minimum of the table", minimo, 8.2499, tabela, "Valor unitário não pode ser menor que 8,2500 !", false},
        {"minimum reached", minimo, 8.25, tabela, std::nullopt, true},
        {"a campaign item is not refused", minimo, 1, tabelaFifo, std::nullopt, true},
        {"below the table allowed", minimo, 0.00004, abaixo, std::nullopt, false},
        {"product missing on the base table", base, 20, tabela,
         "O Produto 1020 não está informado na Tabela Base 104 .Verifique!", false},
        {"promotion above the price", baseComProduto, 11.4, tabela,
         "Valor unitário não pode ser menor que 11,5000 !", false},
        {"table above the price", baseComProduto, 11.6, tabela, std::nullopt, true},
        {"base release truncated", baseLiberado, 10.0001, tabela, std::nullopt, true},
        {"base release refuses below", baseLiberado, 10.00009, tabela,
         "Valor unitário não pode ser menor que 10,0001 !", false},
        {"no price tables", minimo, 1, pedidos::RegrasPreco{}, std::nullopt, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const pedidos::ChecagemPreco r = pedidos::ChecaPrecoTabela(c.faixa, c.preco, c.regras);
        EXPECT_EQ(r.recusa, c.recusa);
        EXPECT_EQ(r.verificaMaximo, c.verificaMaximo);
    }
    // What a passing band fills in.
    const pedidos::ChecagemPreco ok = pedidos::ChecaPrecoTabela(minimo, 9, tabela);
    EXPECT_EQ(ok.valorUnitarioTabela, 9);
    EXPECT_EQ(ok.valorUnitarioMinimo, 8.25);
    // The price here is 1, so the 9 expected next must come from precoMinimoTabela and not from
    // the price typed. With itemAbaixoTabela set, the minimum of 8.25 is not handed back.
    const pedidos::ChecagemPreco abaixoOk = pedidos::ChecaPrecoTabela(minimo, 1, abaixo);
    EXPECT_EQ(abaixoOk.valorUnitarioTabela, 9);
    EXPECT_FALSE(abaixoOk.valorUnitarioMinimo);
}

TEST(PrecoItem, FifoFloor) {
    FaixaPreco f;
    f.precoFifo = 7.12355;  // 7.1236 at four decimals
    EXPECT_EQ(pedidos::ChecaPisoFifo(f, 7.1235, 3),
              "Valor unitário não pode ser menor que o valor cadastrado na Campanha Fifo (R$ 7,1236 ) !");
    // A price equal to the stored floor must pass. Truncating it to 7.1235 while the floor is
    // rounded to 7.1236 would wrongly refuse it.
    EXPECT_FALSE(pedidos::ChecaPisoFifo(f, 7.12355, 3));
    EXPECT_FALSE(pedidos::ChecaPisoFifo(f, 1, 0));  // no campaign, no floor
}

TEST(PrecoItem, PriceCeiling) {
    using D = pedidos::DecisaoPrecoMaximo;
    struct Caso {
        const char* nome;
        double unitario, liberado, maximo, campanha;
        bool aprovacao, metodoO;
        D::Tipo tipo;
        std::string mensagem;
    };
    // The ceiling is the larger of release and maximum: 13 over 12 gives 13, while a release of 10
    // leaves it at 12. The price is compared at four decimals, so 12.00004 counts as 12. A
    // campaign item passes at any of these prices, and approval replaces refusal only when metodoO
    // is off.
    const std::vector<Caso> casos{
        {"below the maximum", 10, 0, 12, 0, false, false, D::Passa, ""},
        {"above, refused", 12.5, 0, 12, 0, false, false, D::Recusa, "O valor máximo permitido é de R$ 12,0000"},
        {"above, sent for approval", 12.5, 0, 12, 0, true, false, D::Aprovacao,
         "O valor máximo permitido é de R$ 12,0000. O Pedido será enviado para Aprovação!"},
        {"approval not under method O", 12.5, 0, 12, 0, true, true, D::Recusa,
         "O valor máximo permitido é de R$ 12,0000"},
        {"release raises the ceiling", 12.5, 13, 12, 0, false, false, D::Passa, ""},
        {"release never lowers it", 11, 10, 12, 0, false, false, D::Passa, ""},
        {"release above max still a ceiling", 13.5, 13, 12, 0, false, false, D::Recusa,
         "O valor máximo permitido é de R$ 13,0000"},
        {"campaign items pass", 20, 0, 12, 4, false, false, D::Passa, ""},
        {"zero price passes", 0, 0, 0, 0, false, false, D::Passa, ""},
        {"equal after rounding", 12.00004, 0, 12, 0, false, false, D::Passa, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The second argument is held at 0, so these rows speak only for the ceiling built from
        // release and maximum.
        const D d = pedidos::ValidaPrecoMaximo(c.unitario, 0, c.liberado, c.maximo, c.campanha, c.aprovacao, c.metodoO);
        EXPECT_EQ(d.tipo, c.tipo);
        EXPECT_EQ(d.mensagem, c.mensagem);
    }
}

TEST(PrecoItem, CommissionRightAndShippedFloor) {
    struct Comissao {
        int visualiza, modo;
        double valor, anterior;
        bool recusa;
    };
    // Mode 1 forbids raising the commission above the previous value (4 over 3 is refused), and
    // mode 0 forbids lowering it (2 under 3 is refused). Mode 2 lets 9 over 3 through, and with
    // visualiza at 0 the lowering that mode 0 would refuse is accepted.
    const std::vector<Comissao> comissoes{{1, 1, 2, 3, false}, {1, 1, 4, 3, true}, {1, 0, 2, 3, true},
                                          {1, 0, 4, 3, false}, {0, 0, 2, 3, false}, {1, 2, 9, 3, false}};
    for (const Comissao& c : comissoes) {
        SCOPED_TRACE(std::to_string(c.modo) + " " + std::to_string(c.valor));
        EXPECT_EQ(pedidos::RecusaComissao(c.visualiza, c.modo, c.valor, c.anterior).has_value(), c.recusa);
    }
    // Type P is measured against the shipped weight, the third argument, and type U against the
    // shipped units, the fourth. The message quotes whichever was used, with three decimals.
    EXPECT_EQ(pedidos::RecusaExpedicao("P", 90, 95.5, 4),
              "Este Item está Expedido. Somente quantidades maiores do que a expedida (95,500) serão aceitas.");
    EXPECT_FALSE(pedidos::RecusaExpedicao("P", 96, 95.5, 4));
    EXPECT_EQ(pedidos::RecusaExpedicao("U", 3, 95.5, 4),
              "Este Item está Expedido. Somente quantidades maiores do que a expedida (4,000) serão aceitas.");
    // With no units shipped there is nothing to hold the quantity to: 5 is accepted even though
    // the shipped weight is 95.5, because type U does not look at it.
    EXPECT_FALSE(pedidos::RecusaExpedicao("U", 5, 95.5, 0));
}

}  // namespace
