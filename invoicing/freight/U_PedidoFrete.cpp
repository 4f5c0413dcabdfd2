/*
 * Works out the ICMS retained on the freight of interstate orders and stores it on each order. One
 * exact integer formula gives the value, both for a single order's preview and for the pass over a
 * whole load list. The pass reads the per-order query, picks base, rate and CFOP for each row and
 * writes through a statement of its own, so the query must be reopened to show the result. The
 * per-order statement is joined into one text and used twice inside that query, for the rows and
 * for their totals.
 */
#include "invoicing/freight/U_PedidoFrete.h"

#include <cstdint>
#include <memory>
#include <string>

#include "invoicing/freight/U_PedidoFrete.sql.h"
#include "platform/core/Currency.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

// Base and rate as ten-thousandths (their columns hold at most four decimals), so the
// product is an exact integer of 10^-8 and the cent is rounded once.
double ValorRetencaoICMSFrete(double base, double aliquota) {
    // 128 bits are needed: a base of 10^9 at 100 % is 10^13 × 10^6 = 10^19, more than a 64-bit
    // integer holds.
    const __int128 produto =
        static_cast<__int128>(core::Currency(base).Raw()) * static_cast<__int128>(core::Currency(aliquota).Raw());
    // value = produto / 10^10; cents = produto / 10^8.
    const __int128 divisor = 100000000;
    // For 50 % of 0.25, 2500 × 500000 = 1250000000 gives 12 cents and a rest of 50000000, exactly
    // half; 12 is even and stays, so the result is 0.12. Division truncates toward zero and the
    // rest takes the product's sign, so a negative rest is turned positive for the comparison and
    // the correction then goes away from zero.
    __int128 centavos = produto / divisor;
    __int128 resto = produto % divisor;
    const bool negativo = produto < 0;
    if (negativo) resto = -resto;
    if (resto * 2 > divisor || (resto * 2 == divisor && (centavos % 2 != 0))) centavos += negativo ? -1 : 1;
    return static_cast<double>(static_cast<std::int64_t>(centavos)) / 100.0;
}

Variant TPedidoFrete::CalcularManualRetencaoICMSFrete(bool pGravar) {
    const double valor = ValorRetencaoICMSFrete(FBase, FAliquota);
    if (pGravar) {
        auto q = NovaQuery(U_PedidoFrete_sql::GravaRetencao);
        q->ParamByName("FRETE_BASE_ICMS_RETENCAO")->SetAsFloat(FBase);
        q->ParamByName("FRETE_ALIQUOTA_ICMS_RETENCAO")->SetAsFloat(FAliquota);
        q->ParamByName("FRETE_VALOR_ICMS_RETENCAO")->SetAsFloat(valor);
        q->ParamByName("FRETE_CFOP_RETENCAO")->SetAsInteger(FCFOP);
        q->ParamByName("FRETE_VALOR_SERVICO_RETENCAO")->SetAsFloat(FBase);
        q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(FSeqPedido);
        q->ExecSQL();
    }
    return Variant(valor);
}

bool ReterICMSFrete(const Variant& possuiPedidoInterestadual, const Variant& retencaoIcmsFrete, const Variant& frete) {
    // NULL and empty become 0, so a missing parameter means no retention.
    auto numero = [](const Variant& v) { return v.IsNull() || v.IsEmpty() ? 0.0 : v.AsFloat(); };
    return numero(possuiPedidoInterestadual) >= 1 && numero(retencaoIcmsFrete) == 1 && !frete.IsNull() &&
           frete.AsString() == "E";
}

namespace {

// One row per order of the load list: its freight columns, customer, category, the
// vehicle's capacity and the order's gross weight (weighed, else the quantity to invoice).
// One line, as the query file's pieces follow one another.
std::string Pedidos() {
    std::string texto;
    for (const std::string& parte : U_PedidoFrete_sql::Pedidos) texto += parte;
    return texto;
}

}  // namespace

std::string SqlPedidosFrete() { return Pedidos(); }

void FormatosPedidoFrete(db::DataSet* q) {
    for (const char* campo : {"VALOR_FRETE", "VALOR_FRETE_PAGAR"})
        q->FieldByName(campo)->SetDisplayFormat("#,###,###,##0.0000");
    for (const char* campo :
         {"DESPESA_ADICIONAL", "PESO_BRUTO", "FRETE_PEDIDO", "FRETE_BASE_ICMS_RETENCAO", "FRETE_VALOR_ICMS_RETENCAO",
          "FRETE_VALOR_SERVICO_RETENCAO", "TOTAL_FRETE_PAGAR", "DESPESA_ADICIONAL_TOTAL"})
        q->FieldByName(campo)->SetDisplayFormat("#,###,###,##0.00");
    q->FieldByName("FRETE_ALIQUOTA_ICMS_RETENCAO")->SetDisplayFormat("#0.00");
}

db::Query* CriaQ_PedidoFrete(ui::Component* owner) {
    namespace sql = U_PedidoFrete_sql;
    const std::string pedidos = Pedidos();
    db::Query* q = NovaQuery(owner, "Q_PedidoFrete");
    for (const std::string& linha : sql::Q_PedidoFrete_Colunas) q->SQL().Add(linha);
    // Both subqueries use the same text, so the totals in T cover the same rows as B.
    q->SQL().Add("  FROM (" + pedidos + ") B,");
    for (const std::string& linha : sql::Q_PedidoFrete_Totais) q->SQL().Add(linha);
    q->SQL().Add("          FROM (" + pedidos + ")) T");
    q->SQL().Add(" ORDER BY B.NUMERO_PEDIDO");
    auto* upd = NovaAtualizacao(owner, "Upd_PedidoFrete", q);
    for (const std::string& linha : sql::Upd_PedidoFrete_ModifySQL) upd->ModifySQL().Add(linha);
    q->AfterOpen = [](db::DataSet* d) { FormatosPedidoFrete(d); };
    return q;
}

bool ConfereCFOPRetencao(db::DataSet* Q_PedidoFrete, const Variant& cfop) {
    if (!BuscaValor("KORVA_MAT.NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO", cfop)
             .IsNull())
        return true;
    // A field can be cleared only while the row is in edit or insert; the row is left in that
    // state for the caller to post or cancel.
    if (Q_PedidoFrete->State() != db::DataSetState::Edit && Q_PedidoFrete->State() != db::DataSetState::Insert)
        Q_PedidoFrete->Edit();
    Q_PedidoFrete->FieldByName("FRETE_CFOP_RETENCAO")->Clear();
    ui::MessageDlg("O cfop informado não foi encontrado, por favor verifique!", ui::mtError, {ui::mbOK});
    return false;
}

void CarregaPedidoFrete(TPedidoFrete& pedido, db::DataSet* Q_PedidoFrete) {
    auto valor = [&](const char* campo) {
        db::Field* f = Q_PedidoFrete->FieldByName(campo);
        return f->IsNull() ? 0.0 : f->AsFloat();
    };
    pedido.FSeqPedido = Q_PedidoFrete->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger();
    pedido.FBase = valor("FRETE_BASE_ICMS_RETENCAO");
    pedido.FAliquota = valor("FRETE_ALIQUOTA_ICMS_RETENCAO");
    pedido.FCFOP = Q_PedidoFrete->FieldByName("FRETE_CFOP_RETENCAO")->AsInteger();
}

void RetencaoICMSFretePedidos(db::Query* Q_PedidoFrete, TPedidoFrete& pedido, const Variant& aliquotaPadrao,
                              const Variant& cfopPadrao) {
    auto valor = [&](const char* campo) {
        db::Field* f = Q_PedidoFrete->FieldByName(campo);
        return f->IsNull() ? 0.0 : f->AsFloat();
    };
    auto padrao = [](const Variant& v) { return v.IsNull() || v.IsEmpty() ? 0.0 : v.AsFloat(); };
    auto codigoPadrao = [](const Variant& v) { return v.IsNull() || v.IsEmpty() ? std::int64_t{0} : v.AsInteger(); };
    // The cursor is moved and not put back, and pedido is left holding the inputs of the last
    // interstate order.
    for (Q_PedidoFrete->First(); !Q_PedidoFrete->Eof(); Q_PedidoFrete->Next()) {
        if (valor("PEDIDO_INTERESTADUAL") != 1) continue;
        pedido.FSeqPedido = Q_PedidoFrete->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger();
        pedido.FBase = valor("FRETE_PEDIDO");
        const double aliquota = valor("FRETE_ALIQUOTA_ICMS_RETENCAO");
        // Only a rate above 0 counts as the order's own, so a stored 0 or NULL takes the company's
        // default, and a missing default gives 0.
        pedido.FAliquota = aliquota > 0 ? aliquota : padrao(aliquotaPadrao);
        const std::int64_t cfop = Q_PedidoFrete->FieldByName("FRETE_CFOP_RETENCAO")->AsInteger();
        pedido.FCFOP = cfop > 0 ? cfop : codigoPadrao(cfopPadrao);
        pedido.CalcularManualRetencaoICMSFrete(true);
    }
    Q_PedidoFrete->Close();
    Q_PedidoFrete->Open();
}
