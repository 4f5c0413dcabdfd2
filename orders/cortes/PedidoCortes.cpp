/*
 * Cuts quantities from order items and later discards those cuts or gives them back to an order.
 * CortaItem checks a cut against the stored item and writes it; DescartaCortes and RecuperaCortes
 * work on a list of items, which reaches their SQL through the IN-clause key 19. Each of the three
 * does its reads and writes in one transaction and commits at the end. ChecaCorte and
 * QuantidadeResgatavel hold the rules and touch no database.
 */
#include "orders/cortes/PedidoCortes.h"

#include <algorithm>

#include "orders/cortes/U_DigitacaoPedidoCorteProduto.sql.h"
#include "orders/cortes/U_DigitacaoPedidoListaCortesProdutos.sql.h"
#include "platform/core/Decimal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"

namespace pedidos {

// The first failing rule decides, so a zero cut without a reason reports the quantity. The limit
// is what is left of the original: with 10 ordered and 4 already cut, 6 passes and 7 is refused.
RecusaCorte ChecaCorte(double corte, const std::string& justificativa, double original, double jaCortado) {
    if (corte <= 0) return RecusaCorte::QuantidadeNaoPositiva;
    if (justificativa.find_first_not_of(" \t\r\n") == std::string::npos) return RecusaCorte::SemJustificativa;
    // In doubles 10 - 9.9 falls just short of 0.1, so both sides go through DecimalValue before
    // they are compared.
    if (core::DecimalValue(corte) > core::DecimalValue(original - jaCortado)) return RecusaCorte::AcimaDoOriginal;
    return RecusaCorte::Nenhuma;
}

const char* MensagemRecusaCorte(RecusaCorte r) {
    switch (r) {
        case RecusaCorte::QuantidadeNaoPositiva:
            return "A quantidade à cortar deve ser maior que zero!";
        case RecusaCorte::SemJustificativa:
            return "A Justificativa deve ser preenchida!";
        case RecusaCorte::AcimaDoOriginal:
            return "Operação não permitida! A Quantidade de Corte não pode ser maior que a Quantidade Original do item "
                   "do pedido!";
        case RecusaCorte::Nenhuma:
            break;
    }
    return "";
}

void CortaItem(std::int64_t item, double corte, const std::string& justificativa) {
    // Runs no SQL of its own; it only lends the transaction its database.
    auto conexao = NovaQuery();
    db::Transaction t(*conexao->Database());
    auto q = NovaQuery(U_DigitacaoPedidoCorteProduto_sql::Q_Item);
    q->ParamByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsInteger(item);
    q->Open();
    // An unknown item is left without an error, and nothing is written.
    if (q->IsEmpty()) return;
    const double quantidade = q->FieldByName("QUANTIDADE")->AsFloat();
    const double original = q->FieldByName("QUANTIDADE_ORIGINAL")->AsFloat();
    const double jaCortado = q->FieldByName("QUANTIDADE_CORTE")->AsFloat();
    q->Close();
    const RecusaCorte r = ChecaCorte(corte, justificativa, original, jaCortado);
    // Leaves before the update and the commit, so a refused cut changes nothing.
    if (r != RecusaCorte::Nenhuma) throw ERecusaCorte{r};
    auto u = NovaQuery(U_DigitacaoPedidoCorteProduto_sql::Cortar);
    // The limit was checked against the original quantity, not the current one, hence the floor:
    // with 3 left of 10, a cut of 5 gives 0, not -2.
    const double resta = std::max(0.0, core::DecimalValue(quantidade - corte));
    u->ParamByName("QUANTIDADE")->SetAsFloat(resta);
    // Nothing left of the item: it counts as expedited.
    u->ParamByName("EXPEDIDO")->SetAsInteger(resta == 0 ? 1 : 0);
    u->ParamByName("QUANTIDADE_CORTE")->SetAsFloat(core::DecimalValue(jaCortado + corte));
    u->ParamByName("JUSTIFICATIVA_CORTE")->SetAsString(justificativa.substr(0, 100));
    u->ParamByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsInteger(item);
    u->ExecSQL();
    t.Commit();
}

namespace {

void PoeNaChave19(const std::vector<std::int64_t>& itens) {
    // Whatever an earlier call left under the key must go first, or the next statement would act
    // on those items too.
    LimpaClausulaIn(19);
    for (std::int64_t i : itens) InsereClausulaIn(19, Variant(i));
}

}  // namespace

void DescartaCortes(const std::vector<std::int64_t>& itens) {
    auto conexao = NovaQuery();
    db::Transaction t(*conexao->Database());
    PoeNaChave19(itens);
    NovaQuery(U_DigitacaoPedidoListaCortesProdutos_sql::Descartar)->ExecSQL();
    t.Commit();
}

// Nothing comes back unless the open amount and both stocks are above zero, even though only one
// stock sets the limit. With 10 open, 2 boxes and 7.5 kg: 7.5 for a weight item, 2 for any other.
double QuantidadeResgatavel(char tipoUnidade, double aberto, double disponivelCaixa, double disponivelPeso) {
    if (aberto <= 0 || disponivelCaixa <= 0 || disponivelPeso <= 0) return 0;
    return std::min(aberto, tipoUnidade == 'P' ? disponivelPeso : disponivelCaixa);
}

// Gives back as much of each cut as the stock allows, into the given order, and returns the
// amounts in the order of itens.
std::vector<double> RecuperaCortes(std::int64_t pedido, const std::vector<std::int64_t>& itens) {
    auto conexao = NovaQuery();
    db::Transaction t(*conexao->Database());
    PoeNaChave19(itens);
    auto c = NovaQuery(U_DigitacaoPedidoListaCortesProdutos_sql::CortesARecuperar);
    c->Open();
    auto doProduto = NovaQuery(U_DigitacaoPedidoListaCortesProdutos_sql::ItensDoProduto);
    auto soma = NovaQuery(U_DigitacaoPedidoListaCortesProdutos_sql::SomaItem);
    auto insere = NovaQuery(U_DigitacaoPedidoListaCortesProdutos_sql::InsereItem);
    auto marca = NovaQuery(U_DigitacaoPedidoListaCortesProdutos_sql::MarcaResgate);
    std::vector<std::pair<std::int64_t, double>> resgates;
    for (c->First(); !c->Eof(); c->Next()) {
        const std::string tipo = c->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString();
        const char unidade = tipo == "P" ? 'P' : 'U';
        const double pesoMedio = c->FieldByName("PESO_MEDIO_ESTOQUE")->AsFloat();
        const double resgate =
            QuantidadeResgatavel(unidade, c->FieldByName("ABERTO")->AsFloat(), c->FieldByName("DISPONIVEL_CAIXA")->AsFloat(),
                                 c->FieldByName("DISPONIVEL_PESO")->AsFloat());
        // Recorded before the skip below, so a cut with nothing to give back is still listed with
        // 0; the mark at the end of the pass also takes its item from here.
        resgates.emplace_back(c->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger(), resgate);
        if (resgate <= 0) continue;
        const std::int64_t produto = c->FieldByName("SEQUENCIAL_PRODUTO")->AsInteger();
        // Looked up afresh for each cut, so a second cut of the same product can find the item an
        // earlier pass inserted.
        doProduto->Close();
        doProduto->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
        doProduto->ParamByName("SEQUENCIAL_PRODUTO")->SetAsInteger(produto);
        doProduto->Open();
        if (doProduto->IsEmpty()) {
            insere->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
            insere->ParamByName("SEQUENCIAL_PRODUTO")->SetAsInteger(produto);
            insere->ParamByName("QUANTIDADE")->SetAsFloat(resgate);
            insere->ParamByName("VALOR_UNITARIO")->SetValue(c->FieldByName("VALOR_UNITARIO")->Value());
            insere->ParamByName("MODO_EMBARQUE")->SetValue(c->FieldByName("MODO_EMBARQUE")->Value());
            insere->ParamByName("VALOR_UNITARIO_TABELA")->SetValue(c->FieldByName("VALOR_UNITARIO_TABELA")->Value());
            insere->ParamByName("TIPO_UNIDADE_MEDIDA")->SetAsString(tipo);
            insere->ParamByName("PESO_MEDIO_ESTOQUE")->SetValue(c->FieldByName("PESO_MEDIO_ESTOQUE")->Value());
            insere->ExecSQL();
        } else {
            // The order's first item of the product takes the amount, in its own unit (two
            // items of the product must not both grow by it): kilos of a unit cut by the
            // stock average, whole units of a weight cut (never more than the kilos given back).
            const bool alvoPeso = doProduto->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString() == "P";
            double acrescimo = resgate;
            // For example, 3 units at an average of 12.345 kg add 37.035 kg.
            if (alvoPeso && unidade != 'P') acrescimo = core::RoundDecimal(resgate * pesoMedio, 3);
            // For example, 25 kg at an average of 10 kg is 2.5 and adds 2 units. Without an
            // average there is nothing to divide by, and 0 is added.
            if (!alvoPeso && unidade == 'P')
                acrescimo = pesoMedio > 0 ? core::TruncDecimal(core::DecimalValue(resgate / pesoMedio), 0) : 0;
            const double nova = core::DecimalValue(doProduto->FieldByName("QUANTIDADE")->AsFloat() + acrescimo);
            soma->ParamByName("QUANTIDADE")->SetAsFloat(nova);
            soma->ParamByName("EXPEDIDO")->SetAsInteger(nova == 0 ? 1 : 0);
            soma->ParamByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsInteger(doProduto->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger());
            soma->ExecSQL();
        }
        // Adds to what earlier rescues already gave back, in the cut's own unit, not the converted
        // amount.
        marca->ParamByName("QUANTIDADE_RESGATADA")->SetAsFloat(core::DecimalValue(c->FieldByName("RESGATADA")->AsFloat() + resgate));
        marca->ParamByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsInteger(resgates.back().first);
        marca->ExecSQL();
    }
    c->Close();
    t.Commit();
    std::vector<double> porItem;
    // One result for each requested item: an item the query did not return gets 0, and one listed
    // twice gets the same amount twice.
    for (std::int64_t i : itens) {
        double r = 0;
        for (const auto& [item, v] : resgates)
            if (item == i) r = v;
        porItem.push_back(r);
    }
    return porItem;
}

}  // namespace pedidos

namespace pedidos {

// An empty text means that the item is not in expedition and may be cut; otherwise the text names
// the product for the user.
std::string RecusaItemEmExpedicao(std::int64_t item) {
    auto q = NovaQuery(U_DigitacaoPedidoCorteProduto_sql::ItemEmExpedicao);
    q->ParamByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsInteger(item);
    q->Open();
    if (q->IsEmpty()) return {};
    return "ATENÇÃO: O produto " + q->FieldByName("CODIGO_PRODUTO")->AsString() + " - " +
           q->FieldByName("DESCRICAO")->AsString() +
           " encontra-se em expedição! Não será possível realizar o corte de produtos.";
}

}  // namespace pedidos
