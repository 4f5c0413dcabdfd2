// The order form's minimum prices: the price band of one item (AbrePrecoMinimo), the
// "Preço Mínimo" column of the item grid, and the negotiated quantity's exit.
#include <cmath>
#include <map>
#include <memory>

#include "orders/itens/PedidoItens.sql.h"
#include "orders/itens/PrecoItem.h"
#include "orders/pedido/U_DigitacaoPedidoDetalhe.h"
#include "platform/core/Format.h"
#include "platform/db/Query.h"
#include "shell/GlobalSessao.h"

// The query object is created on the first call and reused, so the returned pointer stays owned by
// the form. The next call closes and refills it: a caller must read the row it needs before asking
// for another price.
db::Query* TF_DigitacaoPedidoDetalhe::AbrePrecoMinimo(std::int64_t tabela, std::int64_t produto, std::int64_t empresa,
                                                      std::int64_t cliente, std::int64_t condicao, std::int64_t linha,
                                                      std::int64_t regiao, std::int64_t representante,
                                                      std::int64_t especie, std::int64_t secao, double peso,
                                                      double quantidade, std::int64_t item, std::int64_t campanha,
                                                      core::TDateTime data) {
    if (!Q_PPL_TABELA_PRECO) Q_PPL_TABELA_PRECO = NovaQuery(PedidoItens_sql::Q_PPL_TABELA_PRECO);
    db::Query* q = Q_PPL_TABELA_PRECO.get();
    q->Close();
    const std::pair<const char*, std::int64_t> chaves[] = {
        {"SEQ_TABELA_PRECO", tabela},         {"SEQ_PRODUTO", produto},
        {"CODIGO_EMPRESA", empresa},          {"CODIGO_CLIENTE", cliente},
        {"SEQ_CONDICAO_PAGAMENTO", condicao}, {"SEQUENCIAL_LINHA", linha},
        {"SEQUENCIAL_REGIAO_VENDA", regiao},  {"CODIGO_REPRESENTANTE", representante},
        {"SEQ_ESPECIE_COBRANCA", especie},    {"ID_SECAO_COMERCIAL", secao},
        {"SEQUENCIAL_ITEM_PEDIDO", item},     {"ID_CAMPANHA_FIFO", campanha}};
    // Keys are bound as integers so no digit is lost. Only the weight, the quantity and the date
    // below go through floating point.
    for (const auto& [nome, valor] : chaves) q->ParamByName(nome)->SetAsInteger(valor);
    q->ParamByName("PESO")->SetAsFloat(peso);
    q->ParamByName("QUANTIDADE_PREVISTA")->SetAsFloat(quantidade);
    q->ParamByName("DATA")->SetAsDateTime(data);
    q->Open();
    return q;
}

// Asks the price lookup once for each item row and hands the formatted results to the grid in one
// map. Rows are read by number through RecordValue, with no First or Next on the data set the grid
// shows.
void TF_DigitacaoPedidoDetalhe::AtualizaPrecoMinimoGrid() {
    // A closed order leaves before the lookups, so whatever the column already shows stays as it
    // is.
    if (!MainTable || !MainTable->Active() || !itens_ || Campo("FECHADO") > 0) return;
    db::Query* itens = itens_->Q_Item_Pedido;
    if (!itens->Active()) return;
    if (Campo("VARIACAO_UNIDADE_VENDIDA") > 0) itens_->pnlMensagemGrid->SetVisible(false);
    const bool mix = QtdeNegociadaMix();
    auto coluna = [&](const char* nome) { return itens->FieldByName(nome)->Index(); };
    auto numero = [&](int linha, int campo) {
        const db::Value v = itens->RecordValue(linha, campo);
        if (v.IsNull()) return 0.0;
        return v.IsInteger() ? static_cast<double>(v.Integer()) : v.Float();
    };
    // Keys read whole: a key past 2^53 has no double.
    auto chave = [&](int linha, int campo) {
        const db::Value v = itens->RecordValue(linha, campo);
        if (v.IsNull()) return std::int64_t{0};
        return v.IsInteger() ? v.Integer() : static_cast<std::int64_t>(v.Float());
    };
    // Column positions are found once, before the loop, because RecordValue takes an index and not
    // a name.
    const int cTabela = coluna("SEQUENCIAL_TABELA_PRECO"), cProduto = coluna("SEQUENCIAL_PRODUTO"),
              cLinha = coluna("SEQUENCIAL_LINHA"), cItem = coluna("SEQUENCIAL_ITEM_PEDIDO"),
              cCampanha = coluna("ID_CAMPANHA_FIFO"), cTotal = coluna("TOTAL_QUANTIDADE_ITEM"),
              cFator = coluna("QUANTIDADE_ITEM_FATOR");
    std::map<std::int64_t, std::string> precos;
    for (int i = 0; i < itens->RecordCount(); ++i) {
        double quantidade = numero(i, cFator);
        // With a negotiated mix the larger of the planned and the ordered quantity picks the band:
        // planned 500 and ordered 320 asks for 500, ordered 620 asks for 620. Otherwise the row's
        // own factor quantity is used.
        if (mix) {
            const double total = numero(i, cTotal);
            quantidade = Campo("QUANTIDADE_PREVISTA") >= total ? Campo("QUANTIDADE_PREVISTA") : total;
        }
        const std::int64_t tabela =
            itens->RecordValue(i, cTabela).IsNull() ? CampoChave("SEQUENCIAL_TABELA_PRECO") : chave(i, cTabela);
        // The 0 is the weight: here the band is chosen by quantity alone.
        db::Query* faixa = AbrePrecoMinimo(
            tabela, chave(i, cProduto), CampoChave("CODIGO_EMPRESA"), CampoChave("CODIGO_CLIENTE"),
            CampoChave("SEQUENCIAL_CONDICAO_PAGAMENTO"), chave(i, cLinha), CampoChave("SEQUENCIAL_REGIAO_VENDA"),
            CampoChave("CODIGO_REPRESENTANTE"), CampoChave("ID_ESPECIE_COBRANCA"), CampoChave("ID_SECAO_COMERCIAL"), 0,
            quantidade, chave(i, cItem), chave(i, cCampanha), Campo("DATA_EMISSAO"));
        // No row from the lookup shows as a zero price, not as a blank cell.
        const double minimo = faixa->IsEmpty() ? 0 : faixa->FieldByName("PRECO_MINIMO")->AsFloat();
        // The item key links the text to its row. Rows with a null key all read as 0 and share one
        // entry, the last one read.
        precos[chave(i, cItem)] = core::FormatFloat("###,##0.0000", minimo);
    }
    itens_->MostraPrecosMinimos(std::move(precos));
}

// Works out what is left of the negotiated quantity, then refreshes the minimum prices, which
// depend on the same planned quantity.
void TF_DigitacaoPedidoDetalhe::edtQuantidadePrevistaExit(ui::Component*) {
    if (!MainTable || !MainTable->Active() || !QtdeNegociadaMix()) return;
    // The remaining quantity is written below, and a data set in Browse state does not accept a
    // field write.
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    double total = 0;
    if (itens_ && itens_->Q_Item_Pedido->Active() && !itens_->Q_Item_Pedido->IsEmpty())
        total = itens_->Q_Item_Pedido->FieldByName("TOTAL_QUANTIDADE_ITEM")->AsFloat();
    const double prevista = Campo("QUANTIDADE_PREVISTA");
    // The ordered total is rounded to a whole number, halves to even: planned 100 and ordered 62.5
    // leaves 100 - 62 = 38. Ordered 120 would give -20 and is stored as 0.
    const double restante = prevista - pedidos::arredondaCasas(0, total);
    MainTable->FieldByName("RESTANTE_MIX_PRODUTO")->SetAsFloat(restante < 0 ? 0 : restante);
    QuantidadePrevista_OK = prevista > 0;
    VerificaProntidao();
    AtualizaPrecoMinimoGrid();
}
