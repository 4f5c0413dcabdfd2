#include "invoicing/freight/U_PedidoFrete.h"

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Currency.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

// Base and rate as ten-thousandths (their columns hold at most four decimals), so the
// product is an exact integer of 10^-8 and the cent is rounded once.
double ValorRetencaoICMSFrete(double base, double aliquota) {
    const __int128 produto =
        static_cast<__int128>(core::Currency(base).Raw()) * static_cast<__int128>(core::Currency(aliquota).Raw());
    // value = produto / 10^10; cents = produto / 10^8.
    const __int128 divisor = 100000000;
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
        auto q =
            NovaQuery({"UPDATE KORVA_VEN.PEDIDO SET", "       FRETE_BASE_ICMS_RETENCAO = :FRETE_BASE_ICMS_RETENCAO,",
                       "       FRETE_ALIQUOTA_ICMS_RETENCAO = :FRETE_ALIQUOTA_ICMS_RETENCAO,",
                       "       FRETE_VALOR_ICMS_RETENCAO = :FRETE_VALOR_ICMS_RETENCAO,",
                       "       FRETE_CFOP_RETENCAO = :FRETE_CFOP_RETENCAO,",
                       "       FRETE_VALOR_SERVICO_RETENCAO = :FRETE_VALOR_SERVICO_RETENCAO",
                       " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"});
        q->ParamByName("FRETE_BASE_ICMS_RETENCAO")->SetAsFloat(FBase);
        q->ParamByName("FRETE_ALIQUOTA_ICMS_RETENCAO")->SetAsFloat(FAliquota);
        q->ParamByName("FRETE_VALOR_ICMS_RETENCAO")->SetAsFloat(valor);
        q->ParamByName("FRETE_CFOP_RETENCAO")->SetAsFloat(FCFOP);
        q->ParamByName("FRETE_VALOR_SERVICO_RETENCAO")->SetAsFloat(FBase);
        q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsFloat(FSeqPedido);
        q->ExecSQL();
    }
    return Variant(valor);
}

bool ReterICMSFrete(const Variant& possuiPedidoInterestadual, const Variant& retencaoIcmsFrete, const Variant& frete) {
    auto numero = [](const Variant& v) { return v.IsNull() || v.IsEmpty() ? 0.0 : v.AsFloat(); };
    return numero(possuiPedidoInterestadual) >= 1 && numero(retencaoIcmsFrete) == 1 && !frete.IsNull() &&
           frete.AsString() == "E";
}

namespace {

// One row per order of the load list: its freight columns, customer, category, the
// vehicle's capacity and the order's gross weight (weighed, else the quantity to invoice).
const char* const kPedidos =
    "SELECT P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, C.RAZAO_SOCIAL CLIENTE, C.CIDADE CIDADE_CLIENTE,"
    "       C.UF UF_CLIENTE, R.FRETE, P.VALOR_FRETE, P.VALOR_FRETE_PAGAR,"
    "       P.COBRAR_FRETE_VENDA HABILITA_FRETE_CLIENTE, NVL(P.RATEIO_FRETE,1) RATEIO_FRETE, "
    "NVL(P.DESPESA_ADICIONAL,0) DESPESA_ADICIONAL, P.FRETE_BASE_ICMS_RETENCAO,"
    "       P.FRETE_ALIQUOTA_ICMS_RETENCAO, P.FRETE_VALOR_ICMS_RETENCAO, P.FRETE_CFOP_RETENCAO,"
    "       P.FRETE_VALOR_SERVICO_RETENCAO,"
    "       NVL((SELECT EQ.CAPACIDADE_CARGA FROM KORVA_FRO.EQUIPAMENTO EQ"
    "             WHERE EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO),0) CAPACIDADE_CARGA,"
    "       NVL((SELECT SUM(NVL(IP.QUANTIDADE_PESO_BRUTO, NVL(IP.QUANTIDADE_FATURAR,0)))"
    "              FROM KORVA_VEN.ITEM_PEDIDO IP WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO),0) PESO_BRUTO,"
    "       CP.DESCRICAO DESCRICAO_CATEGORIA,"
    "       CASE WHEN NVL(C.UF,' ') <> NVL(E.UF,' ') THEN 1 ELSE 0 END PEDIDO_INTERESTADUAL"
    "  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ROMANEIO R, KORVA_VEN.CLIENTE C, KORVA_FIS.EMPRESA E,"
    "       KORVA_VEN.CATEGORIA_PEDIDO CP"
    " WHERE R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"
    "   AND C.CODIGO_CLIENTE(+) = P.CODIGO_CLIENTE"
    "   AND E.CODIGO_EMPRESA(+) = P.CODIGO_EMPRESA"
    "   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO(+) = P.SEQUENCIAL_CATEGORIA_PEDIDO"
    "   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO";

}  // namespace

std::string SqlPedidosFrete() { return kPedidos; }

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
    const std::string pedidos = kPedidos;
    db::Query* q = NovaQuery(owner, "Q_PedidoFrete");
    for (const std::string& linha :
         {std::string("SELECT /*PRG#4407*/ B.*, T.POSSUI_PEDIDO_INTERESTADUAL, T.PESO_BRUTO_TOTAL,"),
          std::string("       T.DESPESA_ADICIONAL_TOTAL, T.TOTAL_FRETE_PAGAR,"),
          std::string("       NVL(B.VALOR_FRETE,0) * B.CAPACIDADE_CARGA TOTAL_FRETE_ROMANEIO,"),
          std::string("       T.COBRAR_FRETE_VENDA,"), std::string("       ROUND(CASE WHEN B.PESO_BRUTO = 0 THEN 0"),
          std::string("                  WHEN T.PESO_BRUTO_TOTAL > B.CAPACIDADE_CARGA"),
          std::string("                  THEN NVL(B.VALOR_FRETE,0) * B.PESO_BRUTO + B.DESPESA_ADICIONAL"),
          std::string("                  ELSE ROUND((NVL(B.VALOR_FRETE,0) * B.CAPACIDADE_CARGA / T.PESO_BRUTO_TOTAL)"),
          std::string("                             * B.PESO_BRUTO + B.DESPESA_ADICIONAL, 2) END, 2) FRETE_PEDIDO"),
          "  FROM (" + pedidos + ") B,",
          std::string("       (SELECT SUM(PEDIDO_INTERESTADUAL) POSSUI_PEDIDO_INTERESTADUAL,"),
          std::string(
              "               SUM(PESO_BRUTO) PESO_BRUTO_TOTAL, SUM(DESPESA_ADICIONAL) DESPESA_ADICIONAL_TOTAL,"),
          std::string("               SUM(VALOR_FRETE_PAGAR) TOTAL_FRETE_PAGAR,"),
          std::string("               MAX(HABILITA_FRETE_CLIENTE) COBRAR_FRETE_VENDA"),
          "          FROM (" + pedidos + ")) T", std::string(" ORDER BY B.NUMERO_PEDIDO")})
        q->SQL().Add(linha);
    auto* upd = NovaAtualizacao(owner, "Upd_PedidoFrete", q);
    for (const char* linha :
         {"UPDATE /*PRG#4407*/ KORVA_VEN.PEDIDO", "   SET DESPESA_ADICIONAL = :DESPESA_ADICIONAL,",
          "       FRETE_BASE_ICMS_RETENCAO = :FRETE_BASE_ICMS_RETENCAO,",
          "       FRETE_ALIQUOTA_ICMS_RETENCAO = :FRETE_ALIQUOTA_ICMS_RETENCAO,",
          "       FRETE_VALOR_ICMS_RETENCAO = :FRETE_VALOR_ICMS_RETENCAO,",
          "       FRETE_CFOP_RETENCAO = :FRETE_CFOP_RETENCAO,",
          "       FRETE_VALOR_SERVICO_RETENCAO = :FRETE_VALOR_SERVICO_RETENCAO,", "       VALOR_FRETE = :VALOR_FRETE,",
          "       RATEIO_FRETE = :RATEIO_FRETE", " WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO"})
        upd->ModifySQL().Add(linha);
    q->AfterOpen = [](db::DataSet* d) { FormatosPedidoFrete(d); };
    return q;
}

bool ConfereCFOPRetencao(db::DataSet* Q_PedidoFrete, const Variant& cfop) {
    if (!BuscaValor("KORVA_MAT.NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO", cfop)
             .IsNull())
        return true;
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
    pedido.FSeqPedido = valor("SEQUENCIAL_PEDIDO");
    pedido.FBase = valor("FRETE_BASE_ICMS_RETENCAO");
    pedido.FAliquota = valor("FRETE_ALIQUOTA_ICMS_RETENCAO");
    pedido.FCFOP = valor("FRETE_CFOP_RETENCAO");
}

void RetencaoICMSFretePedidos(db::Query* Q_PedidoFrete, TPedidoFrete& pedido, const Variant& aliquotaPadrao,
                              const Variant& cfopPadrao) {
    auto valor = [&](const char* campo) {
        db::Field* f = Q_PedidoFrete->FieldByName(campo);
        return f->IsNull() ? 0.0 : f->AsFloat();
    };
    auto padrao = [](const Variant& v) { return v.IsNull() || v.IsEmpty() ? 0.0 : v.AsFloat(); };
    for (Q_PedidoFrete->First(); !Q_PedidoFrete->Eof(); Q_PedidoFrete->Next()) {
        if (valor("PEDIDO_INTERESTADUAL") != 1) continue;
        pedido.FSeqPedido = valor("SEQUENCIAL_PEDIDO");
        pedido.FBase = valor("FRETE_PEDIDO");
        const double aliquota = valor("FRETE_ALIQUOTA_ICMS_RETENCAO");
        pedido.FAliquota = aliquota > 0 ? aliquota : padrao(aliquotaPadrao);
        const double cfop = valor("FRETE_CFOP_RETENCAO");
        pedido.FCFOP = cfop > 0 ? cfop : padrao(cfopPadrao);
        pedido.CalcularManualRetencaoICMSFrete(true);
    }
    Q_PedidoFrete->Close();
    Q_PedidoFrete->Open();
}
