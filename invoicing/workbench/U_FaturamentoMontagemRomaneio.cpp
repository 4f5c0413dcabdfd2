// The load-list tab: the expedited orders on offer, the load list being built in two
// in-memory tables (header and orders), its loading order, transport data, and the save
// that binds the orders, checks customers and freight modalities and releases it, in one
// transaction.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "integrations/U_ExpedicaoNovoConsultaClienteSefaz.h"
#include "invoicing/workbench/U_Faturamento.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalValidacoes.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"
#include "shell/forms/U_Login_Confirmacao.h"

using ui::Make;
using FT = db::FieldType;

namespace {

// The columns of an order as the offer and a loaded load list show them; the weight
// differs between the two.
const char* const kColunasPedido[] = {
    "       P.CODIGO_EMPRESA, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.DATA_EMISSAO, P.DATA_ENTREGA,",
    "       (SELECT ROUND(NVL(SUM(I.VALOR_UNITARIO *",
    "               CASE WHEN I.TIPO_QUANTIDADE = 'U' AND PR.UNIDADE = 'KG' THEN",
    "                      CASE WHEN NVL(I.QUANTIDADE_PESO,0) <> 0 THEN I.QUANTIDADE_PESO",
    "                           ELSE I.QUANTIDADE * NVL(PR.PESO_LIQUIDO,0) END",
    "                    WHEN I.TIPO_QUANTIDADE = 'U' THEN",
    "                      CASE WHEN NVL(I.QUANTIDADE_EXPEDIDO,0) <> 0 THEN I.QUANTIDADE_EXPEDIDO ELSE I.QUANTIDADE "
    "END",
    "                    WHEN NVL(I.QUANTIDADE_PESO,0) <> 0 THEN I.QUANTIDADE_PESO",
    "                    ELSE I.QUANTIDADE END),0),2)",
    "          FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_MAT.PRODUTO PR",
    "         WHERE PR.SEQUENCIAL_PRODUTO(+) = I.SEQUENCIAL_PRODUTO",
    "           AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) VALOR_TOTAL,",
    "       P.CODIGO_CLIENTE,",
    "       SUBSTR(KORVA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(P.CODIGO_CLIENTE, P.CODIGO_EMPRESA),1,60) NOME_CLIENTE,",
    "       CL.ENDERECO||' - '||CL.NUMERO||' ,'||CL.CIDADE||'/'||CL.UF LOCAL_ENTREGA,",
    "       P.CODIGO_MODALIDADE_FRETE, P.SEQUENCIAL_REGIAO_VENDA, CL.CIDADE, CL.BAIRRO, P.ORDEM_CARREGAMENTO,",
    "       TC.COMPOSICAO,",
    "       NVL(M.QTDE,0) QTDE_MARCHANT,",
    "       V.QUANTIA_ITENS, V.COUNT_EXPEDIDO,",
};
// The marchant orders are counted once per company, sales team and day over the orders in
// no load list (a count per listed order read every order of the history each time).
const char* const kTabelasPedido[] = {
    "  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.V_PEDIDO_EXPEDICAO V, KORVA_VEN.CLIENTE CL,",
    "       KORVA_FIN.REPRESENTANTE R, KORVA_FIN.TIPO_COMISSAO TC,",
    "       (SELECT PM.CODIGO_EMPRESA, NVL(PM.CODIGO_EQUIPE_VENDA,0) CODIGO_EQUIPE_VENDA, PM.DATA_EMISSAO,",
    "               COUNT(*) QTDE",
    "          FROM KORVA_VEN.PEDIDO PM, KORVA_FIN.REPRESENTANTE RM, KORVA_FIN.TIPO_COMISSAO TM,",
    "               KORVA_VEN.CLIENTE CM",
    "         WHERE PM.SEQUENCIAL_ROMANEIO IS NULL AND PM.SITUACAO <> 'C'",
    "           AND RM.CODIGO_REPRESENTANTE = PM.CODIGO_REPRESENTANTE",
    "           AND TM.ID_TIPO_COMISSAO = RM.ID_TIPO_COMISSAO AND TM.COMPOSICAO = 'R'",
    "           AND CM.CODIGO_CLIENTE = PM.CODIGO_CLIENTE AND CM.ID_ENTIDADE = RM.ID_ENTIDADE",
    "         GROUP BY PM.CODIGO_EMPRESA, NVL(PM.CODIGO_EQUIPE_VENDA,0), PM.DATA_EMISSAO) M",
    " WHERE V.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
    "   AND CL.CODIGO_CLIENTE(+) = P.CODIGO_CLIENTE",
    "   AND R.CODIGO_REPRESENTANTE(+) = P.CODIGO_REPRESENTANTE",
    "   AND TC.ID_TIPO_COMISSAO(+) = R.ID_TIPO_COMISSAO",
    "   AND M.CODIGO_EMPRESA(+) = P.CODIGO_EMPRESA",
    "   AND M.CODIGO_EQUIPE_VENDA(+) = NVL(P.CODIGO_EQUIPE_VENDA,0)",
    "   AND M.DATA_EMISSAO(+) = P.DATA_EMISSAO",
};

struct CampoTmp {
    const char* nome;
    FT tipo;
    int tamanho;
};
const CampoTmp kCamposPedidoTmp[] = {
    {"SELECIONA", FT::Integer, 0},
    {"CODIGO_EMPRESA", FT::Float, 0},
    {"SEQUENCIAL_PEDIDO", FT::Float, 0},
    {"NUMERO_PEDIDO", FT::Float, 0},
    {"DATA_EMISSAO", FT::DateTime, 0},
    {"DATA_ENTREGA", FT::DateTime, 0},
    {"VALOR_TOTAL", FT::Float, 0},
    {"CODIGO_CLIENTE", FT::Float, 0},
    {"NOME_CLIENTE", FT::String, 100},
    {"LOCAL_ENTREGA", FT::String, 250},
    {"PESO_TOTAL_PEDIDO", FT::Float, 0},
    {"CODIGO_MODALIDADE_FRETE", FT::Float, 0},
    {"SEQUENCIAL_REGIAO_VENDA", FT::Float, 0},
    {"CIDADE", FT::String, 60},
    {"BAIRRO", FT::String, 60},
    {"ORDEM_CARREGAMENTO", FT::Integer, 0},
    {"COMPOSICAO", FT::String, 1},
    {"QTDE_MARCHANT", FT::Integer, 0},
    {"QUANTIA_ITENS", FT::Integer, 0},
    {"COUNT_EXPEDIDO", FT::Integer, 0},
};
const CampoTmp kCamposRomaneioTmp[] = {
    {"SEQUENCIAL_ROMANEIO", FT::Float, 0},
    {"CODIGO_EMPRESA", FT::Float, 0},
    {"DATA", FT::DateTime, 0},
    {"DATA_SAIDA", FT::DateTime, 0},
    {"SEQUENCIAL_REGIAO_VENDA", FT::Float, 0},
    {"USUARIO_VISTO", FT::String, 30},
    {"CODIGO_OBJETO_CUSTO", FT::String, 20},
    {"CODIGO_MODALIDADE_FRETE", FT::Float, 0},
    {"FRETE", FT::String, 20},
    {"NUMERO_LACRE", FT::String, 100},
    {"HORARIO_LACRE", FT::String, 5},
    {"OBSERVACOES", FT::String, 4000},
    {"UF_PLACA", FT::String, 2},
    {"PLACA_VEICULO", FT::String, 8},
    {"SEQUENCIAL_TRANSPORTADORA", FT::Float, 0},
    {"CODIGO_VEICULO", FT::Float, 0},
    {"CODIGO_MOTORISTA", FT::Float, 0},
    {"CODIGO_ENTREGADOR", FT::Float, 0},
    {"CODIGO_ENTREGADOR2", FT::Float, 0},
    {"ID_CTE_PEDIDO", FT::Float, 0},
    {"RAZAO_SOCIAL", FT::String, 100},
    {"MOTORISTA_NOME", FT::String, 100},
    {"ENTREGADOR_NOME", FT::String, 100},
    {"ENTREGADOR_NOME2", FT::String, 100},
    {"VEICULO_DESCRICAO", FT::String, 100},
    {"CAPACIDADE_CARGA", FT::Float, 0},
};

// Copies the same-named fields of the source's current row into the target's.
void CopiaCampos(db::DataSet* origem, db::DataSet* destino) {
    for (int i = 0; i < destino->FieldCount(); ++i) {
        db::Field* d = destino->Fields(i);
        if (db::Field* o = origem->FindField(d->FieldName())) {
            db::Value v = o->Value();
            // The seal time travels as "hh:nn" in the header.
            if (d->DataType() == FT::String && !v.IsNull() && !v.IsText()) {
                if (d->FieldName() == "HORARIO_LACRE") v = db::Value(core::FormatDateTime("hh:nn", o->AsDateTime()));
                else v = db::Value(o->AsString());
            }
            d->SetValue(v);
        }
    }
}

// Values with cents and weights with grams, in both order grids.
void FormataPedidos(db::DataSet* d) {
    if (db::Field* f = d->FindField("VALOR_TOTAL")) f->SetDisplayFormat(",0.00");
    if (db::Field* f = d->FindField("PESO_TOTAL_PEDIDO")) f->SetDisplayFormat(",0.000");
}

std::string Inteiro(double v) { return std::to_string(static_cast<std::int64_t>(v)); }

// Text parameters store Null when empty, as Oracle does.
void ParamTexto(db::Query* q, const char* nome, const std::string& texto) {
    db::Param* p = q->ParamByName(nome);
    p->SetDataType(FT::String);
    if (texto.empty()) p->Clear();
    else p->SetAsString(texto);
}

// A transport code typed as a floating-point number (Null when empty).
void ParamNumero(db::Query* q, const char* nome, db::Field* campo) {
    db::Param* p = q->ParamByName(nome);
    p->SetDataType(FT::Float);
    if (campo->IsNull() || campo->AsString().empty()) p->Clear();
    else p->SetAsFloat(campo->AsFloat());
}

// Seal time "hh:nn" as a date-time (Null when empty).
void ParamHorario(db::Query* q, const char* nome, const std::string& texto) {
    db::Param* p = q->ParamByName(nome);
    p->SetDataType(FT::DateTime);
    std::string t = core::Trim(texto);
    if (t.empty() || t == ":") {
        p->Clear();
        return;
    }
    p->SetAsDateTime(core::StrToTime(t));
}

}  // namespace

// ---- queries ------------------------------------------------------------------------------

void TF_Faturamento::CriaConsultasRomaneio() {
    Q_PedidosExpedidos->SQL().Add("SELECT /*PRG# 4405*/ 0 SELECIONA,");
    for (const char* l : kColunasPedido) Q_PedidosExpedidos->SQL().Add(l);
    for (const char* l :
         {"       (SELECT NVL(SUM(CASE WHEN NVL(I.QUANTIDADE_PESO,0) <> 0 THEN I.QUANTIDADE_PESO",
          "                            WHEN I.TIPO_QUANTIDADE = 'U' THEN I.QUANTIDADE * NVL(PR.PESO_LIQUIDO,0)",
          "                            ELSE NVL(I.QUANTIDADE,0) END),0)",
          "          FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_MAT.PRODUTO PR",
          "         WHERE PR.SEQUENCIAL_PRODUTO(+) = I.SEQUENCIAL_PRODUTO",
          "           AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) PESO_TOTAL_PEDIDO"})
        Q_PedidosExpedidos->SQL().Add(l);
    for (const char* l : kTabelasPedido) Q_PedidosExpedidos->SQL().Add(l);
    for (const char* l :
         {"   AND P.SITUACAO = 'A'", "   AND V.EXPEDIDO = 1", "   AND P.SEQUENCIAL_ROMANEIO IS NULL",
          "   AND V.QUANTIA_ITENS = V.COUNT_EXPEDIDO", "/*FILTRO_ADICIONADOS*/", " ORDER BY P.SEQUENCIAL_PEDIDO DESC"})
        Q_PedidosExpedidos->SQL().Add(l);
    Q_PedidosExpedidos->SetCachedUpdates(true);
    DS_PedidosParaRomanear = NovaFonte(this, "DS_PedidosParaRomanear", Q_PedidosExpedidos);

    Q_BuscaPedidosRomaneio = NovaQuery(this, "Q_BuscaPedidosRomaneio");
    Q_BuscaPedidosRomaneio->SQL().Add("SELECT /*PRG# 4405*/ 0 SELECIONA,");
    for (const char* l : kColunasPedido) Q_BuscaPedidosRomaneio->SQL().Add(l);
    Q_BuscaPedidosRomaneio->SQL().Add(
        "       KORVA_VEN.CALCULA_PESO_ITENS_PEDIDO(P.SEQUENCIAL_PEDIDO) PESO_TOTAL_PEDIDO");
    for (const char* l : kTabelasPedido) Q_BuscaPedidosRomaneio->SQL().Add(l);
    for (const char* l : {"   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                          "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA", " ORDER BY P.ORDEM_CARREGAMENTO"})
        Q_BuscaPedidosRomaneio->SQL().Add(l);

    Q_Pedido_RomaneioTMP = Own(std::make_unique<db::MemoryTable>(), "Q_Pedido_RomaneioTMP");
    Q_Pedido_RomaneioTMP->SetName("Q_Pedido_RomaneioTMP");
    for (const CampoTmp& c : kCamposPedidoTmp) Q_Pedido_RomaneioTMP->AddFieldDef(c.nome, c.tipo, c.tamanho);
    DS_Pedido_RomaneioTMP = NovaFonte(this, "DS_Pedido_RomaneioTMP", Q_Pedido_RomaneioTMP);
    Q_RomaneioTMP = Own(std::make_unique<db::MemoryTable>(), "Q_RomaneioTMP");
    Q_RomaneioTMP->SetName("Q_RomaneioTMP");
    for (const CampoTmp& c : kCamposRomaneioTmp) Q_RomaneioTMP->AddFieldDef(c.nome, c.tipo, c.tamanho);
    Q_RomaneioTMP->Open();
    DS_RomaneioTMP = NovaFonte(this, "DS_RomaneioTMP", Q_RomaneioTMP);

    // A load list counts with the load lists it is the master of; only orders with an
    // item to invoice count. The state is pending or apt exactly while some order is not
    // invoiced or the plate state or the seal is missing.
    Q_RomaneiosNaoFaturados = NovaQuery(
        this, "Q_RomaneiosNaoFaturados",
        {"SELECT /*PRG# 4405*/ 'Novo' SEQUENCIAL_ROMANEIO, TO_DATE(NULL) DATA_ROMANEIO, TO_NUMBER(NULL) PEDIDOS,",
         "       TO_CHAR(NULL) OBSERVACOES, TO_NUMBER(NULL) CODIGO_EMPRESA, 1 ORDEM, 0 NUMERO",
         "  FROM DUAL",
         "UNION ALL",
         "SELECT TO_CHAR(X.SEQUENCIAL_ROMANEIO), X.DATA_ROMANEIO, X.PEDIDOS, X.OBSERVACOES, X.CODIGO_EMPRESA, 2,",
         "       X.SEQUENCIAL_ROMANEIO",
         "  FROM (SELECT R.SEQUENCIAL_ROMANEIO, R.CODIGO_EMPRESA, TRUNC(R.DATA) DATA_ROMANEIO, R.OBSERVACOES,",
         "               R.UF_PLACA, R.NUMERO_LACRE,",
         "               (SELECT COUNT(*) FROM KORVA_VEN.PEDIDO P",
         "                 WHERE (P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
         "                        OR P.SEQUENCIAL_ROMANEIO IN (SELECT M.SEQUENCIAL_ROMANEIO FROM KORVA_VEN.ROMANEIO M",
         "                                                      WHERE M.SEQUENCIAL_ROMANEIO_MESTRE = "
         "R.SEQUENCIAL_ROMANEIO))",
         "                   AND P.SITUACAO <> 'C'",
         "                   AND EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = "
         "P.SEQUENCIAL_PEDIDO",
         "                                  AND I.QUANTIDADE_FATURAR > 0)) PEDIDOS,",
         "               (SELECT COUNT(*) FROM KORVA_VEN.PEDIDO P",
         "                 WHERE (P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
         "                        OR P.SEQUENCIAL_ROMANEIO IN (SELECT M.SEQUENCIAL_ROMANEIO FROM KORVA_VEN.ROMANEIO M",
         "                                                      WHERE M.SEQUENCIAL_ROMANEIO_MESTRE = "
         "R.SEQUENCIAL_ROMANEIO))",
         "                   AND P.SITUACAO = 'F'",
         "                   AND EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = "
         "P.SEQUENCIAL_PEDIDO",
         "                                  AND I.QUANTIDADE_FATURAR > 0)) PEDIDOS_FATURADOS",
         "          FROM KORVA_VEN.ROMANEIO R",
         "         WHERE (:CODIGO_EMPRESA = 0 OR R.CODIGO_EMPRESA = :CODIGO_EMPRESA)",
         "           AND NVL(R.SITUACAO,'A') <> 'C'",
         "           AND NVL(R.TRANSBORDO_CARGA,0) = 0",
         "           AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.PEDIDO P, KORVA_MAT.NOTA_SAIDA N, "
         "KORVA_MAT.NOTA_DEVOLUCAO D",
         "                            WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
         "                              AND N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
         "                              AND D.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)) X",
         " WHERE X.PEDIDOS > 0",
         "   AND (X.PEDIDOS_FATURADOS < X.PEDIDOS OR X.UF_PLACA IS NULL OR X.NUMERO_LACRE IS NULL)",
         " ORDER BY 6, 2 DESC, 7 DESC"});
    DS_RomaneiosNaoFaturados = NovaFonte(this, "DS_RomaneiosNaoFaturados", Q_RomaneiosNaoFaturados);

    Q_BuscaRomaneio =
        NovaQuery(this, "Q_BuscaRomaneio",
                  {"SELECT /*PRG# 4405*/ R.*, T.RAZAO_SOCIAL, FM.NOME MOTORISTA_NOME, FE.NOME ENTREGADOR_NOME,",
                   "       FE2.NOME ENTREGADOR_NOME2,",
                   "       SUBSTR(KORVA_FRO.DESCRICAO_EQUIPAMENTO(R.CODIGO_VEICULO),1,100) VEICULO_DESCRICAO",
                   "  FROM KORVA_VEN.ROMANEIO R, KORVA_VEN.TRANSPORTADORA T, KORVA_RH.FUNCIONARIO FM,",
                   "       KORVA_RH.FUNCIONARIO FE, KORVA_RH.FUNCIONARIO FE2",
                   " WHERE T.SEQUENCIAL_TRANSPORTADORA(+) = R.SEQUENCIAL_TRANSPORTADORA",
                   "   AND FM.CODIGO_FUNCIONARIO(+) = R.CODIGO_MOTORISTA",
                   "   AND FE.CODIGO_FUNCIONARIO(+) = R.CODIGO_ENTREGADOR",
                   "   AND FE2.CODIGO_FUNCIONARIO(+) = R.CODIGO_ENTREGADOR2",
                   "   AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO", "   AND R.CODIGO_EMPRESA = :CODIGO_EMPRESA"});

    Q_AtualizaRomaneio = NovaQuery(
        this, "Q_AtualizaRomaneio",
        {"UPDATE /*PRG# 4405*/ KORVA_VEN.ROMANEIO", "   SET EXPEDIDO = 1,", "       DATA = :DATA,",
         "       DATA_SAIDA = :DATA_SAIDA,", "       CODIGO_MODALIDADE_FRETE = :CODIGO_MODALIDADE_FRETE,",
         "       NUMERO_LACRE = :NUMERO_LACRE,", "       HORARIO_LACRE = :HORARIO_LACRE,",
         "       OBSERVACOES = :OBSERVACOES,", "       SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA,",
         "       CODIGO_VEICULO = :CODIGO_VEICULO,", "       CODIGO_MOTORISTA = :CODIGO_MOTORISTA,",
         "       CODIGO_ENTREGADOR = :CODIGO_ENTREGADOR,", "       CODIGO_ENTREGADOR2 = :CODIGO_ENTREGADOR2,",
         "       PLACA_VEICULO = :PLACA_VEICULO,", "       UF_PLACA = :UF_PLACA",
         " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"});
    // The orders of a load list from the last loaded to the first: they are numbered
    // 1, 2, 3... in that order.
    Q_Inverte_Ordem = NovaQuery(this, "Q_Inverte_Ordem",
                                {"SELECT /*PRG# 4405*/ P.SEQUENCIAL_PEDIDO FROM KORVA_VEN.PEDIDO P",
                                 " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                                 " ORDER BY P.ORDEM_CARREGAMENTO DESC, P.SEQUENCIAL_PEDIDO DESC"});
    Q_ModalidadePadrao =
        NovaQuery(this, "Q_ModalidadePadrao",
                  {"SELECT /*PRG# 4405*/ M.CODIGO_MODALIDADE_FRETE,",
                   "       M.CODIGO_MODALIDADE_FRETE||' - '||SUBSTR(M.DESCRICAO,1,120) DESC_MODALIDADE",
                   "  FROM KORVA_FIS.MODALIDADE_FRETE_NFE M",
                   " WHERE (TO_NUMBER(SUBSTR(:VERSAO_XML_NFE,1,1)) > 3 OR M.CODIGO_MODALIDADE_FRETE IN (0,1,2,3,4,9))",
                   " ORDER BY 2"});
    DS_ModalidadePadrao = NovaFonte(this, "DS_ModalidadePadrao", Q_ModalidadePadrao);
    Q_UF = NovaQuery(this, "Q_UF",
                     {"SELECT /*PRG# 4405*/ UF FROM (SELECT TO_CHAR(NULL) UF, 0 ORDEM FROM DUAL", " UNION ALL",
                      " SELECT E.UF, 1 FROM KORVA_MAT.ESTADO E WHERE E.UF <> '.')", " ORDER BY ORDEM, UF"});
    DS_UF = NovaFonte(this, "DS_UF", Q_UF);
    Q_VerificaPermissao =
        NovaQuery(this, "Q_VerificaPermissao",
                  {"SELECT /*PRG# 0263*/ VISUALIZAR_PEDIDOS, VISUALIZA_PEDIDOS_USUARIO, ALTERAR_PEDIDOS,",
                   "       ALTERA_PEDIDO_APROVADO, CANCELAR_PEDIDO, VISUALIZAR_REGIOES", "  FROM KORVA_RH.FUNCIONARIO",
                   " WHERE USERNAME LIKE :USUARIO"});
}

// ---- components ---------------------------------------------------------------------------

void TF_Faturamento::CriaAbaRomaneio() {
    pnlBackgroudPedidoRomaneio = Make<ui::Panel>(this, "pnlBackgroudPedidoRomaneio", tbsRomaneio);
    pnlBackgroudPedidoRomaneio->SetAlign(ui::TAlign::alClient);
    pnlBackgroudPedidoRomaneio->SetBevelOuter(ui::Panel::TBevelCut::bvNone);
    pnlRomaneioPedidosExpedido = Make<ui::Panel>(this, "pnlRomaneioPedidosExpedido", pnlBackgroudPedidoRomaneio);
    pnlRomaneioPedidosExpedido->SetAlign(ui::TAlign::alLeft);
    pnlRomaneioPedidosExpedido->SetWidth(560);
    auto* esq = pnlRomaneioPedidosExpedido;
    lblPedidosExpedidos = Make<ui::Label>(this, "lblPedidosExpedidos", esq, "&Pedidos Expedidos", {6, 4, 200, 15});
    lblPedidosExpedidos->SetAlign(ui::TAlign::alTop);
    pnlSelecaoPedidosExpedidos = Make<ui::Panel>(this, "pnlSelecaoPedidosExpedidos", esq);
    pnlSelecaoPedidosExpedidos->SetAlign(ui::TAlign::alBottom);
    pnlSelecaoPedidosExpedidos->SetHeight(30);
    pnlSelecaoPedidosExpedidos->SetBevelOuter(ui::Panel::TBevelCut::bvNone);
    auto selecao = [this](ui::WinControl* pai, const char* name, const char* caption, const char* hint, int left) {
        auto* b = Make<ui::SpeedButton>(this, name, pai, caption, {left, 3, 120, 24});
        b->SetHint(hint);
        b->SetShowHint(true);
        return b;
    };
    SpeedButton4 = selecao(pnlSelecaoPedidosExpedidos, "SpeedButton4", "Selecionar Todos", "Selecionar Todos", 4);
    SpeedButton5 = selecao(pnlSelecaoPedidosExpedidos, "SpeedButton5", "Desmarcar Todos", "Desmarcar Todos", 128);
    SpeedButton6 = selecao(pnlSelecaoPedidosExpedidos, "SpeedButton6", "Inverter Seleção", "Inverter Seleção", 252);

    auto grade = [this](const char* name, ui::WinControl* pai, db::DataSource* ds) {
        auto* g = Make<ui::GridTableView>(this, name, pai);
        g->SetAlign(ui::TAlign::alClient);
        g->SetDataSource(ds);
        g->SetAllowInserting(false);
        g->SetAllowDeleting(false);
        g->SetShowGroupByBox(false);
        return g;
    };
    auto col = [](ui::GridTableView* g, const char* field, const char* caption, int width) {
        return ui::MakeColumn(*g, std::string(g->Name()) + field, field, caption, width);
    };
    viewPedidosExpedidos = grade("viewPedidosExpedidos", esq, DS_PedidosParaRomanear);
    grdPedidosExpedidos = viewPedidosExpedidos;
    {
        auto* g = viewPedidosExpedidos;
        viewPedidosExpedidosSELECIONA = col(g, "SELECIONA", "", 24);
        viewPedidosExpedidosSELECIONA->SetReadOnly(false);
        viewPedidosExpedidosSELECIONA->SetEditor(ui::ColumnEditor::Check);
        viewPedidosExpedidosSELECIONA->SetCheckValues("1", "0");
        viewPedidosExpedidosSEQUENCIAL_PEDIDO = col(g, "SEQUENCIAL_PEDIDO", "Pedido", 60);
        col(g, "DATA_EMISSAO", "Emissão", 76);
        col(g, "DATA_ENTREGA", "Entrega", 76);
        col(g, "VALOR_TOTAL", "Valor", 80);
        col(g, "CODIGO_CLIENTE", "Cliente", 56);
        viewPedidosExpedidosNOME_CLIENTE = col(g, "NOME_CLIENTE", "Razão Social", 200);
        col(g, "LOCAL_ENTREGA", "Local de Entrega", 220);
        col(g, "PESO_TOTAL_PEDIDO", "Peso Bruto", 80);
        col(g, "CODIGO_MODALIDADE_FRETE", "Frete", 40);
        col(g, "CIDADE", "Cidade", 120);
        col(g, "BAIRRO", "Bairro", 120);
        col(g, "COMPOSICAO", "", 20)->SetVisible(false);
        col(g, "QTDE_MARCHANT", "", 20)->SetVisible(false);
    }

    pnlSelecaoRomaneio = Make<ui::Panel>(this, "pnlSelecaoRomaneio", pnlBackgroudPedidoRomaneio);
    pnlSelecaoRomaneio->SetAlign(ui::TAlign::alLeft);
    pnlSelecaoRomaneio->SetWidth(44);
    pnlSelecaoRomaneio->SetBevelOuter(ui::Panel::TBevelCut::bvNone);
    btnAdicionar = Make<ui::Button>(this, "btnAdicionar", pnlSelecaoRomaneio, ">", {6, 120, 32, 32});
    btnAdicionar->SetHint("Adicionar os pedidos selecionados ao Romaneio");
    btnRemover = Make<ui::Button>(this, "btnRemover", pnlSelecaoRomaneio, "<", {6, 160, 32, 32});
    btnRemover->SetHint("Remover os pedidos selecionados do Romaneio");

    pnlRomaneioPedidoSelecionado = Make<ui::Panel>(this, "pnlRomaneioPedidoSelecionado", pnlBackgroudPedidoRomaneio);
    pnlRomaneioPedidoSelecionado->SetAlign(ui::TAlign::alClient);
    pnlRomaneioPedidoSelecionado->SetBevelOuter(ui::Panel::TBevelCut::bvNone);
    auto* dir = pnlRomaneioPedidoSelecionado;
    pnlRomaneioTopo = Make<ui::Panel>(this, "pnlRomaneioTopo", dir);
    pnlRomaneioTopo->SetAlign(ui::TAlign::alTop);
    pnlRomaneioTopo->SetHeight(34);
    pnlRomaneioTopo->SetBevelOuter(ui::Panel::TBevelCut::bvNone);
    lblNumeroRomaneio = Make<ui::Label>(this, "lblNumeroRomaneio", pnlRomaneioTopo, "&Romaneio", {4, 9, 130, 15});
    edtRomaneio = Make<ui::Edit>(this, "edtRomaneio", pnlRomaneioTopo, {136, 5, 80, 23});
    edtRomaneio->SetReadOnly(true);
    edtRomaneio->SetText("Novo");
    ComboRomaneio = Make<ui::DBLookupComboBox>(this, "ComboRomaneio", pnlRomaneioTopo, {220, 5, 140, 23});
    ComboRomaneio->SetListSource(DS_RomaneiosNaoFaturados);
    ComboRomaneio->SetKeyField("SEQUENCIAL_ROMANEIO");
    ComboRomaneio->SetListField("SEQUENCIAL_ROMANEIO");
    btnCancelaRomaneio = Make<ui::Button>(this, "btnCancelaRomaneio", pnlRomaneioTopo, "&Cancela", {366, 3, 80, 28});
    btnGravaRomaneio = Make<ui::Button>(this, "btnGravaRomaneio", pnlRomaneioTopo, "&Grava", {450, 3, 80, 28});

    pgcRomaneio = Make<ui::PageControl>(this, "pgcRomaneio", dir);
    pgcRomaneio->SetAlign(ui::TAlign::alBottom);
    pgcRomaneio->SetHeight(200);
    tbsRomaneioPedidos = Make<ui::TabSheet>(this, "tbsRomaneioPedidos", nullptr);
    tbsRomaneioPedidos->SetPageControl(pgcRomaneio);
    tbsRomaneioPedidos->SetCaption(" Romaneio ");
    tbsRomaneioTransporte = Make<ui::TabSheet>(this, "tbsRomaneioTransporte", nullptr);
    tbsRomaneioTransporte->SetPageControl(pgcRomaneio);
    tbsRomaneioTransporte->SetCaption(" Transporte ");
    auto rotulo = [this](ui::WinControl* pai, const char* texto, int left, int top, int width) {
        Make<ui::Label>(
            this, std::string("lbl") + std::to_string(left) + "_" + std::to_string(top) + std::string(pai->Name()), pai,
            texto, {left, top, width, 15});
    };
    auto edit = [this](const char* name, ui::WinControl* pai, const char* campo, int left, int top, int width) {
        auto* e = Make<ui::DBEdit>(this, name, pai, {left, top, width, 23});
        e->SetDataSource(DS_RomaneioTMP);
        e->SetDataField(campo);
        return e;
    };
    auto* pr = tbsRomaneioPedidos;
    rotulo(pr, "Data Romaneio", 8, 6, 100);
    deDataRomaneio = Make<ui::DBDateEdit>(this, "deDataRomaneio", pr, {8, 24, 110, 23});
    deDataRomaneio->SetDataSource(DS_RomaneioTMP);
    deDataRomaneio->SetDataField("DATA");
    rotulo(pr, "Modalidade Frete", 124, 6, 120);
    dblkModalidadeFrete = Make<ui::DBLookupComboBox>(this, "dblkModalidadeFrete", pr, {124, 24, 260, 23});
    dblkModalidadeFrete->SetDataSource(DS_RomaneioTMP);
    dblkModalidadeFrete->SetDataField("CODIGO_MODALIDADE_FRETE");
    dblkModalidadeFrete->SetListSource(DS_ModalidadePadrao);
    dblkModalidadeFrete->SetKeyField("CODIGO_MODALIDADE_FRETE");
    dblkModalidadeFrete->SetListField("DESC_MODALIDADE");
    rotulo(pr, "Data Saída", 390, 6, 100);
    deDataSaida = Make<ui::DBDateEdit>(this, "deDataSaida", pr, {390, 24, 110, 23});
    deDataSaida->SetDataSource(DS_RomaneioTMP);
    deDataSaida->SetDataField("DATA_SAIDA");
    rotulo(pr, "Lacre", 8, 52, 100);
    dbeLacre = edit("dbeLacre", pr, "NUMERO_LACRE", 8, 70, 200);
    rotulo(pr, "Horário Lacre", 214, 52, 100);
    teHorarioLacre = edit("teHorarioLacre", pr, "HORARIO_LACRE", 214, 70, 60);
    rotulo(pr, "Observações", 8, 98, 100);
    mmObservacoes = Make<ui::DBMemo>(this, "mmObservacoes", pr, {8, 116, 492, 50});
    mmObservacoes->SetDataSource(DS_RomaneioTMP);
    mmObservacoes->SetDataField("OBSERVACOES");

    auto* pt = tbsRomaneioTransporte;
    rotulo(pt, "Placa Veículo / UF", 8, 6, 120);
    DBEdit1 = edit("DBEdit1", pt, "PLACA_VEICULO", 8, 24, 90);
    DBEdit1->SetCharCase(ui::TCharCase::ecUpperCase);
    cmbUF = Make<ui::DBLookupComboBox>(this, "cmbUF", pt, {102, 24, 60, 23});
    cmbUF->SetDataSource(DS_RomaneioTMP);
    cmbUF->SetDataField("UF_PLACA");
    cmbUF->SetListSource(DS_UF);
    cmbUF->SetKeyField("UF");
    cmbUF->SetListField("UF");
    auto linha = [&](const char* texto, int top, const char* nomeEdit, const char* campo, const char* nomeBotao,
                     const char* nomeTexto, const char* campoNome, ui::DBEdit*& e, ui::SpeedButton*& b,
                     ui::DBText*& t) {
        rotulo(pt, texto, 180, top + 4, 90);
        e = edit(nomeEdit, pt, campo, 272, top, 70);
        b = Make<ui::SpeedButton>(this, nomeBotao, pt, "...", {344, top, 24, 23});
        t = Make<ui::DBText>(this, nomeTexto, pt, {372, top + 4, 300, 15});
        t->SetDataSource(DS_RomaneioTMP);
        t->SetDataField(campoNome);
    };
    linha("Transportadora", 4, "DBEdit2", "SEQUENCIAL_TRANSPORTADORA", "b_transportadora", "DBText5", "RAZAO_SOCIAL",
          DBEdit2, b_transportadora, DBText5);
    linha("Veículo", 32, "DBEdit7", "CODIGO_VEICULO", "b_veiculo", "DBText4", "VEICULO_DESCRICAO", DBEdit7, b_veiculo,
          DBText4);
    linha("Motorista", 60, "DBEdit8", "CODIGO_MOTORISTA", "b_motorista", "DBText6", "MOTORISTA_NOME", DBEdit8,
          b_motorista, DBText6);
    linha("Entregador 1", 88, "DBEdit9", "CODIGO_ENTREGADOR", "b_entregador", "DBText10", "ENTREGADOR_NOME", DBEdit9,
          b_entregador, DBText10);
    linha("Entregador 2", 116, "DBE_Entregador2", "CODIGO_ENTREGADOR2", "b_entregador2", "DBText13", "ENTREGADOR_NOME2",
          DBE_Entregador2, b_entregador2, DBText13);

    pnlSelecaoPedidosRomaneio = Make<ui::Panel>(this, "pnlSelecaoPedidosRomaneio", dir);
    pnlSelecaoPedidosRomaneio->SetAlign(ui::TAlign::alBottom);
    pnlSelecaoPedidosRomaneio->SetHeight(30);
    pnlSelecaoPedidosRomaneio->SetBevelOuter(ui::Panel::TBevelCut::bvNone);
    SpeedButton3 = selecao(pnlSelecaoPedidosRomaneio, "SpeedButton3", "Selecionar Todos", "Selecionar Todos", 4);
    SpeedButton7 = selecao(pnlSelecaoPedidosRomaneio, "SpeedButton7", "Desmarcar Todos", "Desmarcar Todos", 128);
    SpeedButton8 = selecao(pnlSelecaoPedidosRomaneio, "SpeedButton8", "Inverter Seleção", "Inverter Seleção", 252);
    pnlOrdemRomaneio = Make<ui::Panel>(this, "pnlOrdemRomaneio", dir);
    pnlOrdemRomaneio->SetAlign(ui::TAlign::alRight);
    pnlOrdemRomaneio->SetWidth(36);
    pnlOrdemRomaneio->SetBevelOuter(ui::Panel::TBevelCut::bvNone);
    btnOrdemUp = Make<ui::SpeedButton>(this, "btnOrdemUp", pnlOrdemRomaneio, "▲", {4, 60, 28, 28});
    btnOrdemUp->SetHint("Subir na ordem de carregamento");
    btnOrdemDown = Make<ui::SpeedButton>(this, "btnOrdemDown", pnlOrdemRomaneio, "▼", {4, 92, 28, 28});
    btnOrdemDown->SetHint("Descer na ordem de carregamento");

    viewRomaneio = grade("viewRomaneio", dir, DS_Pedido_RomaneioTMP);
    grdRomaneio = viewRomaneio;
    {
        auto* g = viewRomaneio;
        g->SetShowFooter(true);
        viewRomaneioSELECIONA = col(g, "SELECIONA", "", 24);
        viewRomaneioSELECIONA->SetReadOnly(false);
        viewRomaneioSELECIONA->SetEditor(ui::ColumnEditor::Check);
        viewRomaneioSELECIONA->SetCheckValues("1", "0");
        viewRomaneioSEQUENCIAL_PEDIDO = col(g, "SEQUENCIAL_PEDIDO", "Pedido", 60);
        viewRomaneioSEQUENCIAL_PEDIDO->SetFooter(ui::FooterKind::Count);
        col(g, "DATA_EMISSAO", "Emissão", 76);
        col(g, "DATA_ENTREGA", "Entrega", 76);
        viewRomaneioVALOR_TOTAL = col(g, "VALOR_TOTAL", "Valor", 80);
        viewRomaneioVALOR_TOTAL->SetFooter(ui::FooterKind::Sum, "###,###,##0.000");
        col(g, "CODIGO_CLIENTE", "Cliente", 56);
        viewRomaneioNOME_CLIENTE = col(g, "NOME_CLIENTE", "Razão Social", 200);
        col(g, "LOCAL_ENTREGA", "Local de Entrega", 220);
        col(g, "CODIGO_MODALIDADE_FRETE", "Frete", 40);
        col(g, "CIDADE", "Cidade", 120);
        col(g, "BAIRRO", "Bairro", 120);
        viewRomaneioPESO_TOTAL_PEDIDO = col(g, "PESO_TOTAL_PEDIDO", "Peso Bruto", 90);
        viewRomaneioPESO_TOTAL_PEDIDO->SetFooter(ui::FooterKind::Sum, "###,###,##0.000");
        viewRomaneioORDEM_CARREGAMENTO = col(g, "ORDEM_CARREGAMENTO", "Ordem", 50);
        viewRomaneioORDEM_CARREGAMENTO->SetSortOrder(ui::TSortOrder::soAscending);
        viewRomaneioORDEM_CARREGAMENTO->SetSortIndex(0);
    }
    HabilitaEdicaoRomaneio(false);
}

void TF_Faturamento::LigaEventosRomaneio() {
    ComboRomaneio->OnCloseUp = [this](ui::Component* s) { ComboRomaneioPropertiesCloseUp(s); };
    btnAdicionar->OnClick = [this](ui::Component* s) { btnAdicionarClick(s); };
    btnRemover->OnClick = [this](ui::Component* s) { btnRemoverClick(s); };
    btnOrdemUp->OnClick = [this](ui::Component* s) { btnOrdemUpClick(s); };
    btnOrdemDown->OnClick = [this](ui::Component* s) { btnOrdemDownClick(s); };
    btnGravaRomaneio->OnClick = [this](ui::Component* s) { btnGravaRomaneioClick(s); };
    btnCancelaRomaneio->OnClick = [this](ui::Component* s) { btnCancelaRomaneioClick(s); };
    DBEdit2->OnExit = [this](ui::Component* s) { DBEdit2Exit(s); };
    DBEdit7->OnExit = [this](ui::Component* s) { DBEdit7Exit(s); };
    DBEdit8->OnExit = [this](ui::Component* s) { DBEdit8Exit(s); };
    DBEdit9->OnExit = [this](ui::Component* s) { DBEdit9Exit(s); };
    DBE_Entregador2->OnExit = [this](ui::Component* s) { DBE_Entregador2Exit(s); };
    struct Par {
        ui::DBEdit* edit;
        ui::SpeedButton* botao;
    };
    for (Par p : {Par{DBEdit2, b_transportadora}, Par{DBEdit7, b_veiculo}, Par{DBEdit8, b_motorista},
                  Par{DBEdit9, b_entregador}, Par{DBE_Entregador2, b_entregador2}}) {
        ui::SpeedButton* botao = p.botao;
        p.edit->OnKeyDown = [botao](ui::Component*, ui::Word& k, ui::ShiftState) {
            if (k == ui::VK_F3) botao->Click();
        };
    }
    b_transportadora->OnClick = [this](ui::Component* s) { b_transportadoraClick(s); };
    b_veiculo->OnClick = [this](ui::Component* s) { b_veiculoClick(s); };
    b_motorista->OnClick = [this](ui::Component* s) { b_motoristaClick(s); };
    b_entregador->OnClick = [this](ui::Component* s) { b_entregadorClick(s); };
    b_entregador2->OnClick = [this](ui::Component* s) { b_entregador2Click(s); };
    SpeedButton4->OnClick = [this](ui::Component*) { MarcaSelecao(viewPedidosExpedidos, Q_PedidosExpedidos, 1); };
    SpeedButton5->OnClick = [this](ui::Component*) { MarcaSelecao(viewPedidosExpedidos, Q_PedidosExpedidos, 0); };
    SpeedButton6->OnClick = [this](ui::Component*) { MarcaSelecao(viewPedidosExpedidos, Q_PedidosExpedidos, -1); };
    SpeedButton3->OnClick = [this](ui::Component*) { MarcaSelecao(viewRomaneio, Q_Pedido_RomaneioTMP, 1); };
    SpeedButton7->OnClick = [this](ui::Component*) { MarcaSelecao(viewRomaneio, Q_Pedido_RomaneioTMP, 0); };
    SpeedButton8->OnClick = [this](ui::Component*) { MarcaSelecao(viewRomaneio, Q_Pedido_RomaneioTMP, -1); };
    Q_RomaneioTMP->OnNewRecord = [this](db::DataSet* d) { Q_RomaneioTMPNewRecord(d); };
    Q_RomaneioTMP->AfterEdit = [this](db::DataSet* d) { Q_RomaneioTMPAfterEdit(d); };
    Q_BuscaRomaneio->BeforeOpen = [this](db::DataSet* d) { Q_BuscaRomaneioBeforeOpen(d); };
    Q_BuscaPedidosRomaneio->BeforeOpen = [this](db::DataSet* d) { Q_BuscaPedidosRomaneioBeforeOpen(d); };
    Q_RomaneiosNaoFaturados->BeforeOpen = [this](db::DataSet* d) { Q_RomaneiosNaoFaturadosBeforeOpen(d); };
    viewRomaneioPESO_TOTAL_PEDIDO->OnGetFooterText = [](ui::GridColumn*, std::string& t) {
        if (!t.empty()) t += " KG";
    };
    viewRomaneioSEQUENCIAL_PEDIDO->OnGetFooterText = [](ui::GridColumn*, std::string& t) {
        if (t == "0") t.clear();
        else t += " Pedidos";
    };
}

// ---- helpers ------------------------------------------------------------------------------

void TF_Faturamento::HabilitaEdicaoRomaneio(bool habilita) {
    std::vector<ui::Control*> controles = {btnGravaRomaneio,
                                           btnCancelaRomaneio,
                                           SpeedButton3,
                                           SpeedButton7,
                                           SpeedButton8,
                                           deDataRomaneio,
                                           dblkModalidadeFrete,
                                           deDataSaida,
                                           dbeLacre,
                                           teHorarioLacre,
                                           mmObservacoes,
                                           cmbUF,
                                           DBEdit1,
                                           DBEdit2,
                                           DBEdit7,
                                           DBEdit8,
                                           DBEdit9,
                                           DBE_Entregador2,
                                           b_transportadora,
                                           b_veiculo,
                                           b_motorista,
                                           b_entregador,
                                           b_entregador2,
                                           DBText5,
                                           DBText4,
                                           DBText6,
                                           DBText10,
                                           DBText13};
    for (ui::Control* c : controles) c->SetEnabled(habilita);
    for (ui::Control* c :
         std::vector<ui::Control*>{deDataRomaneio, dblkModalidadeFrete, deDataSaida, dbeLacre, teHorarioLacre,
                                   mmObservacoes, DBEdit1, DBEdit2, DBEdit7, DBEdit8, DBEdit9, DBE_Entregador2})
        c->SetColor(habilita ? ui::clWindow : ui::clMenu);
    viewRomaneio->SetAllowEditing(habilita);
}

void TF_Faturamento::RenumeraOrdemCarregamento() {
    if (!Q_Pedido_RomaneioTMP->Active()) return;
    // In the order the grid shows them (by loading order), numbered again from 1.
    const std::vector<db::Bookmark> linhas = viewRomaneio->DisplayRows();
    int n = 0;
    Q_Pedido_RomaneioTMP->DisableControls();
    for (db::Bookmark b : linhas) {
        Q_Pedido_RomaneioTMP->GotoBookmark(b);
        Q_Pedido_RomaneioTMP->Edit();
        Q_Pedido_RomaneioTMP->FieldByName("ORDEM_CARREGAMENTO")->SetAsInteger(++n);
        Q_Pedido_RomaneioTMP->Post();
    }
    Q_Pedido_RomaneioTMP->EnableControls();
    Q_Pedido_RomaneioTMP->First();
}

void TF_Faturamento::RemovePedidosSemNumero() {
    if (!Q_Pedido_RomaneioTMP->Active()) return;
    Q_Pedido_RomaneioTMP->First();
    while (!Q_Pedido_RomaneioTMP->Eof()) {
        if (Q_Pedido_RomaneioTMP->FieldByName("SEQUENCIAL_PEDIDO")->IsNull()) Q_Pedido_RomaneioTMP->Delete();
        else Q_Pedido_RomaneioTMP->Next();
    }
    Q_Pedido_RomaneioTMP->First();
}

// The keys are written as integers: nothing but digits reaches the statement.
std::string TF_Faturamento::ListaPedidosRomaneio() {
    std::string lista;
    if (!Q_Pedido_RomaneioTMP->Active()) return lista;
    db::Bookmark atual = Q_Pedido_RomaneioTMP->IsEmpty() ? 0 : Q_Pedido_RomaneioTMP->GetBookmark();
    for (Q_Pedido_RomaneioTMP->First(); !Q_Pedido_RomaneioTMP->Eof(); Q_Pedido_RomaneioTMP->Next()) {
        db::Field* f = Q_Pedido_RomaneioTMP->FieldByName("SEQUENCIAL_PEDIDO");
        if (f->IsNull()) continue;
        if (!lista.empty()) lista += ",";
        lista += Inteiro(f->AsFloat());
    }
    if (atual) Q_Pedido_RomaneioTMP->GotoBookmark(atual);
    return lista;
}

int TF_Faturamento::ContaPedidosSelecionados() {
    pedidoMarchant.clear();
    qtde_marchant = 0;
    int n = 0;
    if (!Q_PedidosExpedidos->Active()) return 0;
    const int linhas = viewPedidosExpedidos->RowCount();
    ui::GridColumn* composicao = viewPedidosExpedidos->ColumnByField("COMPOSICAO");
    ui::GridColumn* marchant = viewPedidosExpedidos->ColumnByField("QTDE_MARCHANT");
    for (int i = 0; i < linhas; ++i) {
        if (viewPedidosExpedidos->CellText(i, viewPedidosExpedidosSELECIONA) != "1") continue;
        ++n;
        int qtde = 0;
        core::TryStrToInt(viewPedidosExpedidos->CellText(i, marchant), qtde);
        if (viewPedidosExpedidos->CellText(i, composicao) == "R" && qtde > 0) {
            ++qtde_marchant;
            if (!pedidoMarchant.empty()) pedidoMarchant += ", ";
            pedidoMarchant += viewPedidosExpedidos->CellText(i, viewPedidosExpedidosSEQUENCIAL_PEDIDO);
        }
    }
    return n;
}

int TF_Faturamento::ContaPedidosRomaneioSelecionados() {
    if (!Q_Pedido_RomaneioTMP->Active()) return 0;
    int n = 0;
    const int linhas = viewRomaneio->RowCount();
    for (int i = 0; i < linhas; ++i)
        if (viewRomaneio->CellText(i, viewRomaneioSELECIONA) == "1") ++n;
    return n;
}

Variant TF_Faturamento::ObjetoCustoPedido(double pedido) {
    auto q = NovaQuery(
        {"SELECT /*PRG# 0231*/ CODIGO_OBJETO_CUSTO", "  FROM KORVA_VEN.CATEGORIA_PEDIDO C, KORVA_VEN.PEDIDO P",
         " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO",
         "   AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO", "   AND C.CODIGO_OBJETO_CUSTO         IS NOT NULL"});
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsFloat(pedido);
    q->Open();
    if (q->IsEmpty()) return Variant(std::string());
    return Variant(q->FieldByName("CODIGO_OBJETO_CUSTO")->AsString());
}

void TF_Faturamento::CarregaPermissoesUsuario() {
    Q_VerificaPermissao->Close();
    Q_VerificaPermissao->ParamByName("USUARIO")->SetAsString(UsuarioAtual());
    Q_VerificaPermissao->Open();
}

void TF_Faturamento::MarcaSelecao(ui::DBGrid* grade, db::DataSet* dados, int modo) {
    if (!dados->Active() || dados->IsEmpty()) return;
    db::Bookmark atual = dados->GetBookmark();
    const std::vector<db::Bookmark> linhas = grade->DisplayRows();
    db::Field* marca = dados->FieldByName("SELECIONA");
    dados->DisableControls();
    try {
        for (db::Bookmark b : linhas) {
            dados->GotoBookmark(b);
            int valor = modo >= 0 ? modo : (marca->AsString() == "1" ? 0 : 1);
            if (marca->AsString() == std::to_string(valor)) continue;
            dados->Edit();
            marca->SetAsInteger(valor);
            dados->Post();
        }
        dados->GotoBookmark(atual);
    } catch (...) {
        dados->EnableControls();
        throw;
    }
    dados->EnableControls();
}

// ---- tab, offer, choice -------------------------------------------------------------------

void TF_Faturamento::PreparaAbaRomaneio() {
    pnlRomaneioPedidosExpedido->SetWidth(pnlBackgroudPedidoRomaneio->Width() / 2);
    edtRomaneio->SetText("Novo");
    Q_Pedido_RomaneioTMP->Close();
    Q_Pedido_RomaneioTMP->Open();
    FormataPedidos(Q_Pedido_RomaneioTMP);
    AtualizaPedidosExpedidos();
    std::string titulo = ParametroStr("DESC_NOME_CLIENTE");
    if (titulo.empty()) titulo = "Nome Fantasia";
    viewPedidosExpedidosNOME_CLIENTE->SetCaption(titulo);
    viewRomaneioNOME_CLIENTE->SetCaption(titulo);
    Q_ModalidadePadrao->Close();
    std::string versao = ParametroStr("VERSAO_XML_NFE");
    Q_ModalidadePadrao->ParamByName("VERSAO_XML_NFE")->SetAsString(versao.empty() ? "3.10" : versao);
    Q_ModalidadePadrao->Open();
    Q_UF->Close();
    Q_UF->Open();
    Q_RomaneiosNaoFaturados->Close();
    Q_RomaneiosNaoFaturados->Open();
    HabilitaEdicaoRomaneio(!Q_Pedido_RomaneioTMP->IsEmpty());
}

void TF_Faturamento::AtualizaPedidosExpedidos() {
    Q_PedidosExpedidos->Close();
    Q_PedidosExpedidos->SQL().SetText(PedidosExpedidosSQL);
    std::string lista = ListaPedidosRomaneio();
    if (!lista.empty())
        SubstituiNoSQL(Q_PedidosExpedidos, "/*FILTRO_ADICIONADOS*/",
                       " AND P.SEQUENCIAL_PEDIDO NOT IN ( " + lista + " )");
    Q_PedidosExpedidos->Open();
    FormataPedidos(Q_PedidosExpedidos);
}

void TF_Faturamento::Q_RomaneiosNaoFaturadosBeforeOpen(db::DataSet*) {
    Q_RomaneiosNaoFaturados->ParamByName("CODIGO_EMPRESA")->SetAsFloat(EmpresaEscolhida());
}

void TF_Faturamento::ComboRomaneioPropertiesCloseUp(ui::Component*) {
    lblNumeroRomaneio->SetCaption("&Romaneio");
    edtRomaneio->SetText(Q_RomaneiosNaoFaturados->FieldByName("SEQUENCIAL_ROMANEIO")->AsString());
    CarregaRomaneio();
    AtualizaPedidosExpedidos();
    HabilitaEdicaoRomaneio(!Q_Pedido_RomaneioTMP->IsEmpty());
}

void TF_Faturamento::CarregaRomaneio() {
    Q_RomaneioTMP->Close();
    Q_RomaneioTMP->Open();
    Q_Pedido_RomaneioTMP->Close();
    Q_Pedido_RomaneioTMP->Open();
    FormataPedidos(Q_Pedido_RomaneioTMP);
    if (edtRomaneio->Text() == "Novo") return;
    Q_BuscaRomaneio->Close();
    Q_BuscaRomaneio->Open();
    for (Q_BuscaRomaneio->First(); !Q_BuscaRomaneio->Eof(); Q_BuscaRomaneio->Next()) {
        Q_RomaneioTMP->Append();
        CopiaCampos(Q_BuscaRomaneio, Q_RomaneioTMP);
        Q_RomaneioTMP->Post();
    }
    Q_BuscaPedidosRomaneio->Close();
    Q_BuscaPedidosRomaneio->Open();
    for (Q_BuscaPedidosRomaneio->First(); !Q_BuscaPedidosRomaneio->Eof(); Q_BuscaPedidosRomaneio->Next()) {
        Q_Pedido_RomaneioTMP->Append();
        CopiaCampos(Q_BuscaPedidosRomaneio, Q_Pedido_RomaneioTMP);
        Q_Pedido_RomaneioTMP->Post();
    }
    Q_Pedido_RomaneioTMP->First();
}

void TF_Faturamento::Q_BuscaRomaneioBeforeOpen(db::DataSet*) {
    Q_BuscaRomaneio->ParamByName("CODIGO_EMPRESA")
        ->SetAsFloat(Q_RomaneiosNaoFaturados->FieldByName("CODIGO_EMPRESA")->AsFloat());
    Q_BuscaRomaneio->ParamByName("SEQUENCIAL_ROMANEIO")
        ->SetAsFloat(core::StrToFloat(Q_RomaneiosNaoFaturados->FieldByName("SEQUENCIAL_ROMANEIO")->AsString()));
}

void TF_Faturamento::Q_BuscaPedidosRomaneioBeforeOpen(db::DataSet*) {
    for (const char* p : {"CODIGO_EMPRESA", "SEQUENCIAL_ROMANEIO"})
        Q_BuscaPedidosRomaneio->ParamByName(p)->SetValue(Q_BuscaRomaneio->ParamByName(p)->Value());
}

void TF_Faturamento::Q_RomaneioTMPNewRecord(db::DataSet* DataSet) {
    if (DataSet->FieldByName("CODIGO_MODALIDADE_FRETE")->IsNull() && Q_ModalidadePadrao->Active() &&
        !Q_ModalidadePadrao->IsEmpty())
        DataSet->FieldByName("CODIGO_MODALIDADE_FRETE")
            ->SetValue(Q_ModalidadePadrao->FieldByName("CODIGO_MODALIDADE_FRETE")->Value());
}

void TF_Faturamento::Q_RomaneioTMPAfterEdit(db::DataSet*) {
    HabilitaEdicaoRomaneio(Q_Pedido_RomaneioTMP->Active() && !Q_Pedido_RomaneioTMP->IsEmpty());
}

// ---- adding, removing, loading order ------------------------------------------------------

void TF_Faturamento::btnAdicionarClick(ui::Component*) {
    const int selecionados = ContaPedidosSelecionados();
    if (selecionados == 0) {
        ui::MessageDlg("Não foi selecionado nenhum pedido para adicionar o Romaneio.", ui::mtWarning, {ui::mbOK});
        core::Abort();
    }
    if (qtde_marchant > 0 && (qtde_marchant != selecionados || selecionados > 1) &&
        ui::MessageDlg("É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant. Ao "
                       "continuar, os pedidos " +
                           pedidoMarchant + " não serão incluidos no romaneio. Deseja Continuar?",
                       ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
        core::Abort();
    if (!Q_RomaneioTMP->Active()) Q_RomaneioTMP->Open();
    ordem = 1;
    sequencial_romaneio.clear();
    const bool novo = edtRomaneio->Text() == "Novo";
    if (novo && Q_RomaneioTMP->IsEmpty()) {
        db::DataSet* p = Q_PedidosExpedidos;
        std::string frete;
        if (!p->FieldByName("CODIGO_MODALIDADE_FRETE")->IsNull()) {
            frete = p->FieldByName("CODIGO_MODALIDADE_FRETE")->AsString();
        } else {
            auto q =
                NovaQuery({"SELECT /*PRG# 0231*/ P.FRETE_PADRAO FROM KORVA_VEN.PARAMETROS P WHERE "
                           "P.CODIGO_EMPRESA = :CODIGO_EMPRESA"});
            q->ParamByName("CODIGO_EMPRESA")->SetAsFloat(p->FieldByName("CODIGO_EMPRESA")->AsFloat());
            q->Open();
            frete = q->IsEmpty() ? "0" : q->FieldByName("FRETE_PADRAO")->AsString();
        }
        Q_RomaneioTMP->Insert();
        Q_RomaneioTMP->FieldByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(ProximaSequencia("Korva_Ven.SQ_Romaneio"));
        Q_RomaneioTMP->FieldByName("CODIGO_EMPRESA")->SetAsFloat(p->FieldByName("CODIGO_EMPRESA")->AsFloat());
        Q_RomaneioTMP->FieldByName("DATA")->SetAsDateTime(DataHoraServidor());
        Q_RomaneioTMP->FieldByName("DATA_SAIDA")->SetValue(p->FieldByName("DATA_EMISSAO")->Value());
        Q_RomaneioTMP->FieldByName("USUARIO_VISTO")->SetAsString(UsuarioAtual());
        Q_RomaneioTMP->FieldByName("SEQUENCIAL_REGIAO_VENDA")
            ->SetValue(p->FieldByName("SEQUENCIAL_REGIAO_VENDA")->Value());
        Q_RomaneioTMP->FieldByName("FRETE")->SetAsString(frete);
        Variant objeto = ObjetoCustoPedido(p->FieldByName("SEQUENCIAL_PEDIDO")->AsFloat());
        if (!objeto.AsString().empty())
            Q_RomaneioTMP->FieldByName("CODIGO_OBJETO_CUSTO")->SetAsString(objeto.AsString());
        Q_RomaneioTMP->Post();
        sequencial_romaneio = Inteiro(Q_RomaneioTMP->FieldByName("SEQUENCIAL_ROMANEIO")->AsFloat());
        lblNumeroRomaneio->SetCaption("&Romaneio  - " + sequencial_romaneio);
    }
    sequencial_romaneio = Inteiro(Q_RomaneioTMP->FieldByName("SEQUENCIAL_ROMANEIO")->AsFloat());
    if (!Q_Pedido_RomaneioTMP->Active()) {
        Q_Pedido_RomaneioTMP->Open();
        FormataPedidos(Q_Pedido_RomaneioTMP);
    }
    auto maximo =
        NovaQuery({"SELECT NVL(MAX(P.ORDEM_CARREGAMENTO),0) ORDEM FROM KORVA_VEN.PEDIDO P WHERE "
                   "P.Sequencial_Romaneio = :Sequencial_Romaneio"});
    maximo->ParamByName("Sequencial_Romaneio")
        ->SetAsFloat(Q_RomaneioTMP->FieldByName("SEQUENCIAL_ROMANEIO")->AsFloat());
    maximo->Open();
    int ordem_carregamento = int(maximo->FieldByName("ORDEM")->AsInteger());

    // The ticked rows as the grid shows them, first to last.
    std::vector<db::Value> marcados;
    const int linhas = viewPedidosExpedidos->RowCount();
    for (int i = 0; i < linhas; ++i)
        if (viewPedidosExpedidos->CellText(i, viewPedidosExpedidosSELECIONA) == "1")
            marcados.push_back(
                db::Value(core::StrToFloat(viewPedidosExpedidos->CellText(i, viewPedidosExpedidosSEQUENCIAL_PEDIDO))));
    for (const db::Value& chave : marcados) {
        if (!Q_PedidosExpedidos->Locate("SEQUENCIAL_PEDIDO", chave)) continue;
        if (Q_PedidosExpedidos->FieldByName("COMPOSICAO")->AsString() == "R" &&
            Q_PedidosExpedidos->FieldByName("QTDE_MARCHANT")->AsInteger() > 0)
            continue;
        ++ordem_carregamento;
        Q_Pedido_RomaneioTMP->Append();
        CopiaCampos(Q_PedidosExpedidos, Q_Pedido_RomaneioTMP);
        Q_Pedido_RomaneioTMP->FieldByName("ORDEM_CARREGAMENTO")->SetAsInteger(ordem_carregamento);
        Q_Pedido_RomaneioTMP->FieldByName("SELECIONA")->SetAsInteger(0);
        Q_Pedido_RomaneioTMP->Post();
        if (edtRomaneio->Text() == "Novo") continue;
        try {
            auto u = NovaQuery(
                {"update /*PRG# 0231*/ korva_ven.pedido set ", "     sequencial_romaneio = :sequencial_romaneio, ",
                 "     usuario_inclusao_romaneio = :usuario_inclusao_romaneio,",
                 "     data_inclusao_romaneio = :data_inclusao_romaneio, ",
                 "     ordem_carregamento = :ordem_carregamento ", "where sequencial_pedido = :sequencial_pedido"});
            u->ParamByName("sequencial_romaneio")->SetAsFloat(core::StrToFloat(edtRomaneio->Text()));
            u->ParamByName("usuario_inclusao_romaneio")->SetAsString(UsuarioAtual());
            u->ParamByName("data_inclusao_romaneio")->SetAsDateTime(DataHoraServidor());
            u->ParamByName("ordem_carregamento")->SetAsInteger(ordem_carregamento);
            u->ParamByName("sequencial_pedido")->SetValue(chave);
            u->ExecSQL();
        } catch (const std::exception& e) {
            Q_Pedido_RomaneioTMP->Delete();
            ui::MessageDlg(e.what(), ui::mtWarning, {ui::mbOK});
        }
    }
    RenumeraOrdemCarregamento();
    RemovePedidosSemNumero();
    Q_RomaneiosNaoFaturados->Close();
    Q_RomaneiosNaoFaturados->Open();
    AtualizaPedidosExpedidos();
    HabilitaEdicaoRomaneio(!Q_Pedido_RomaneioTMP->IsEmpty());
}

void TF_Faturamento::btnRemoverClick(ui::Component*) {
    if (ContaPedidosRomaneioSelecionados() == 0) {
        ui::MessageDlg("Não foi selecionado um pedido para remover do Romaneio.", ui::mtWarning, {ui::mbOK});
        core::Abort();
    }
    std::vector<db::Value> marcados;
    const int linhas = viewRomaneio->RowCount();
    for (int i = linhas - 1; i >= 0; --i)
        if (viewRomaneio->CellText(i, viewRomaneioSELECIONA) == "1")
            marcados.push_back(db::Value(core::StrToFloat(viewRomaneio->CellText(i, viewRomaneioSEQUENCIAL_PEDIDO))));
    for (const db::Value& chave : marcados) {
        if (!Q_Pedido_RomaneioTMP->Locate("SEQUENCIAL_PEDIDO", chave)) continue;
        if (edtRomaneio->Text() != "Novo") {
            try {
                auto u = NovaQuery({"update /*PRG# 0231*/ korva_ven.pedido set ", "     sequencial_romaneio = null, ",
                                    "     usuario_inclusao_romaneio = null,", "     data_inclusao_romaneio = null ",
                                    "where sequencial_pedido = :sequencial_pedido"});
                u->ParamByName("sequencial_pedido")->SetValue(chave);
                u->ExecSQL();
            } catch (const std::exception& e) {
                ui::MessageDlg(e.what(), ui::mtWarning, {ui::mbOK});
            }
        }
        Q_Pedido_RomaneioTMP->Delete();
    }
    RenumeraOrdemCarregamento();
    Q_RomaneiosNaoFaturados->Close();
    Q_RomaneiosNaoFaturados->Open();
    AtualizaPedidosExpedidos();
    HabilitaEdicaoRomaneio(!Q_Pedido_RomaneioTMP->IsEmpty());
}

void TF_Faturamento::MoveOrdemCarregamento(int passo) {
    db::MemoryTable* t = Q_Pedido_RomaneioTMP;
    if (!t->Active() || t->RecordCount() <= 1) return;
    const int total = t->RecordCount();
    db::Bookmark movido = t->GetBookmark();
    const int o = int(t->FieldByName("ORDEM_CARREGAMENTO")->AsInteger());
    const int destino = o + passo;
    if (destino < 1 || destino > total) return;
    t->DisableControls();
    if (t->Locate("ORDEM_CARREGAMENTO", db::Value(destino))) {
        t->Edit();
        t->FieldByName("ORDEM_CARREGAMENTO")->SetAsInteger(o);
        t->Post();
    }
    t->GotoBookmark(movido);
    t->Edit();
    t->FieldByName("ORDEM_CARREGAMENTO")->SetAsInteger(destino);
    t->Post();
    t->EnableControls();
    t->GotoBookmark(movido);
}

void TF_Faturamento::btnOrdemUpClick(ui::Component*) { MoveOrdemCarregamento(-1); }
void TF_Faturamento::btnOrdemDownClick(ui::Component*) { MoveOrdemCarregamento(1); }

// ---- saving and cancelling ----------------------------------------------------------------

void TF_Faturamento::btnGravaRomaneioClick(ui::Component*) {
    if (!Q_Pedido_RomaneioTMP->Active() || Q_Pedido_RomaneioTMP->IsEmpty()) {
        ui::MessageDlg("Não há pedidos selecionados.", ui::mtWarning, {ui::mbOK});
        core::Abort();
    }
    if (ui::MessageDlg("Deseja liberar o Romaneio para o Faturamento?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) !=
        ui::mrYes)
        return;
    Q_RomaneioTMP->DisableControls();
    Q_Pedido_RomaneioTMP->DisableControls();
    struct Reativa {
        TF_Faturamento* f;
        ~Reativa() {
            f->Q_RomaneioTMP->EnableControls();
            f->Q_Pedido_RomaneioTMP->EnableControls();
        }
    } reativa{this};
    db::Database* banco = Q_AtualizaRomaneio->Database();
    if (!banco->InTransaction()) banco->StartTransaction();
    try {
        GravaRomaneio();
    } catch (...) {
        if (banco->InTransaction()) banco->Rollback();
        HabilitaEdicaoRomaneio(true);
        throw;
    }
    if (banco->InTransaction()) banco->Commit();
    pgcRomaneio->SetActivePageIndex(0);
    Q_Pedido_RomaneioTMP->Close();
    AtualizaPedidosExpedidos();
    Q_RomaneiosNaoFaturados->Close();
    Q_RomaneiosNaoFaturados->Open();
    Q_RomaneioTMP->Close();
    lblNumeroRomaneio->SetCaption("&Romaneio");
    edtRomaneio->SetText("Novo");
    HabilitaEdicaoRomaneio(false);
}

// Steps 5 to 11 of the save, inside the transaction; any stop raises.
void TF_Faturamento::GravaRomaneio() {
    db::DataSet* h = Q_RomaneioTMP;
    if (h->Editing()) h->Post();
    const double numero = h->FieldByName("SEQUENCIAL_ROMANEIO")->AsFloat();
    sequencial_romaneio = Inteiro(numero);
    auto texto = [h](const char* c) { return h->FieldByName(c)->AsString(); };
    if (edtRomaneio->Text() == "Novo") {
        CarregaPermissoesUsuario();
        const bool altera =
            !Q_VerificaPermissao->IsEmpty() && Q_VerificaPermissao->FieldByName("ALTERAR_PEDIDOS")->AsInteger() == 1;
        std::unique_ptr<db::Query> ins;
        if (!altera) {
            ins = NovaQuery({"Insert /*PRG# 0231*/ Into Korva_Ven.Romaneio",
                             "(Sequencial_Romaneio, Codigo_Empresa, Data, Data_Saida, Sequencial_Regiao_Venda, "
                             "Usuario_Visto, codigo_objeto_custo, codigo_modalidade_frete)",
                             "values(:Sequencial_Romaneio, :Codigo_Empresa, SYSDATE, :Data_Saida, "
                             ":Sequencial_Regiao_Venda, :Usuario_Visto, :codigo_objeto_custo, :frete)"});
            ParamTexto(ins.get(), "frete", texto("FRETE"));
        } else {
            ins =
                NovaQuery({" Insert /*PRG# 0231*/ Into Korva_Ven.Romaneio",
                           "(Sequencial_Romaneio, Codigo_Empresa, Data, Data_Saida, Sequencial_Regiao_Venda, "
                           "Usuario_Visto, codigo_objeto_custo, codigo_modalidade_frete,",
                           "frete, numero_lacre, horario_lacre, observacoes, uf_placa, placa_veiculo, "
                           "sequencial_transportadora, codigo_veiculo, codigo_motorista, codigo_entregador, "
                           "codigo_entregador2 )",
                           "values(:Sequencial_Romaneio, :Codigo_Empresa, :Data, :Data_Saida, "
                           ":Sequencial_Regiao_Venda, :Usuario_Visto, :codigo_objeto_custo, :codigo_modalidade_frete,",
                           ":frete, :numero_lacre, :horario_lacre, :observacoes, :uf_placa, :placa_veiculo, "
                           ":sequencial_transportadora, :codigo_veiculo, :codigo_motorista, :codigo_entregador, "
                           ":codigo_entregador2 )"});
            ins->ParamByName("Data")->SetAsDateTime(h->FieldByName("DATA")->AsDateTime());
            ParamNumero(ins.get(), "codigo_modalidade_frete", h->FieldByName("CODIGO_MODALIDADE_FRETE"));
            ParamTexto(ins.get(), "frete", texto("FRETE"));
            ParamTexto(ins.get(), "numero_lacre", texto("NUMERO_LACRE"));
            ParamHorario(ins.get(), "horario_lacre", texto("HORARIO_LACRE"));
            ParamTexto(ins.get(), "observacoes", texto("OBSERVACOES"));
            ParamTexto(ins.get(), "uf_placa", texto("UF_PLACA"));
            ParamTexto(ins.get(), "placa_veiculo", texto("PLACA_VEICULO"));
            for (const char* c : {"sequencial_transportadora", "codigo_veiculo", "codigo_motorista",
                                  "codigo_entregador", "codigo_entregador2"})
                ParamNumero(ins.get(), c, h->FieldByName(core::UpperCase(c)));
        }
        ins->ParamByName("Sequencial_Romaneio")->SetAsFloat(numero);
        ins->ParamByName("Codigo_Empresa")->SetAsFloat(h->FieldByName("CODIGO_EMPRESA")->AsFloat());
        ins->ParamByName("Data_Saida")->SetDataType(FT::DateTime);
        ins->ParamByName("Data_Saida")->SetValue(h->FieldByName("DATA_SAIDA")->Value());
        ParamNumero(ins.get(), "Sequencial_Regiao_Venda", h->FieldByName("SEQUENCIAL_REGIAO_VENDA"));
        ins->ParamByName("Usuario_Visto")->SetAsString(UsuarioAtual());
        ParamTexto(ins.get(), "codigo_objeto_custo", texto("CODIGO_OBJETO_CUSTO"));
        ins->ExecSQL();
        lblNumeroRomaneio->SetCaption("&Romaneio  - " + sequencial_romaneio);
    }

    for (Q_Pedido_RomaneioTMP->First(); !Q_Pedido_RomaneioTMP->Eof(); Q_Pedido_RomaneioTMP->Next()) {
        db::DataSet* p = Q_Pedido_RomaneioTMP;
        if (!ValidaClienteInadimplente(p->FieldByName("CODIGO_EMPRESA")->AsFloat(),
                                       p->FieldByName("CODIGO_CLIENTE")->AsFloat()))
            continue;
        auto u = NovaQuery(
            {"update /*PRG# 0231*/ korva_ven.pedido set ", "     sequencial_romaneio = :sequencial_romaneio, ",
             "     usuario_inclusao_romaneio = :usuario_inclusao_romaneio,",
             "     data_inclusao_romaneio = :data_inclusao_romaneio, ",
             "     ordem_carregamento = :ordem_carregamento ", "where sequencial_pedido = :sequencial_pedido"});
        u->ParamByName("sequencial_romaneio")->SetAsFloat(numero);
        u->ParamByName("usuario_inclusao_romaneio")->SetAsString(usuarioInclusaoRomaneio);
        u->ParamByName("data_inclusao_romaneio")->SetAsDateTime(dataInclusaoRomaneio);
        u->ParamByName("ordem_carregamento")->SetAsInteger(p->FieldByName("ORDEM_CARREGAMENTO")->AsInteger());
        u->ParamByName("sequencial_pedido")->SetAsFloat(p->FieldByName("SEQUENCIAL_PEDIDO")->AsFloat());
        u->ExecSQL();
    }

    if (!ValidaModalidadeFreteRomaneio(numero)) core::Abort();

    {
        std::unique_ptr<TF_ExpedicaoNovoConsultaClienteSefaz> consulta(new TF_ExpedicaoNovoConsultaClienteSefaz(this));
        consulta->gerenciaConsultaClienteSefaz(numero);
        if (consulta->bloqueado) {
            ui::MessageDlg("OPERAÇÃO NÃO PERMITIDA! O Romaneio (" + sequencial_romaneio +
                               ") possui Cliente(s) Bloqueado(s). \r" + consulta->sMsg,
                           ui::mtError, {ui::mbOK});
            core::Abort();
        }
        if (consulta->qtdeNaoConsultado > 0) {
            if (ui::MessageDlg("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio "
                               "para Expedição?",
                               ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
                core::Abort();
            if (!consulta->validarPedidosSemConsulta()) core::Abort();
        }
    }

    auto param = NovaQuery({" select /*PRG# 0231*/ utiliza_ordem_entrega ", "   from korva_ven.parametros  ",
                            "  where codigo_empresa = :codigo_empresa "});
    param->ParamByName("codigo_empresa")->SetAsFloat(EmpresaEscolhida());
    param->Open();
    if (param->IsEmpty()) {
        ui::MessageDlg("É necessário configurar o tipo da ordem do romaneio \rno programa de parâmetros de vendas. ",
                       ui::mtWarning, {ui::mbOK});
        core::Abort();
    }
    if (param->FieldByName("utiliza_ordem_entrega")->AsInteger() == 1) {
        Q_Inverte_Ordem->Close();
        Q_Inverte_Ordem->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(numero);
        Q_Inverte_Ordem->Open();
        auto u = NovaQuery({"UPDATE /*PRG# 4405*/ KORVA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = :ORDEM",
                            " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"});
        int n = 0;
        for (Q_Inverte_Ordem->First(); !Q_Inverte_Ordem->Eof(); Q_Inverte_Ordem->Next()) {
            u->ParamByName("ORDEM")->SetAsInteger(++n);
            u->ParamByName("SEQUENCIAL_PEDIDO")
                ->SetAsFloat(Q_Inverte_Ordem->FieldByName("SEQUENCIAL_PEDIDO")->AsFloat());
            u->ExecSQL();
        }
        Q_Inverte_Ordem->Close();
    }

    db::Query* a = Q_AtualizaRomaneio;
    a->ParamByName("DATA")->SetDataType(FT::DateTime);
    a->ParamByName("DATA")->SetValue(h->FieldByName("DATA")->Value());
    a->ParamByName("DATA_SAIDA")->SetDataType(FT::DateTime);
    a->ParamByName("DATA_SAIDA")->SetValue(h->FieldByName("DATA_SAIDA")->Value());
    ParamHorario(a, "HORARIO_LACRE", texto("HORARIO_LACRE"));
    for (const char* c :
         {"CODIGO_MODALIDADE_FRETE", "NUMERO_LACRE", "OBSERVACOES", "SEQUENCIAL_TRANSPORTADORA", "CODIGO_VEICULO",
          "CODIGO_MOTORISTA", "CODIGO_ENTREGADOR", "CODIGO_ENTREGADOR2", "PLACA_VEICULO", "UF_PLACA"}) {
        db::Field* f = h->FieldByName(c);
        ParamTexto(a, c,
                   f->IsNull() ? std::string() : (f->DataType() == FT::Float ? Inteiro(f->AsFloat()) : f->AsString()));
    }
    a->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(numero);
    a->ExecSQL();
}

bool TF_Faturamento::ValidaClienteInadimplente(double empresa_, double cliente) {
    auto q = NovaQuery(
        {"SELECT /*PRG# 0231*/ T.CODIGO_CLIENTE, C.RAZAO_SOCIAL, T.NUMERO_TITULO NUMERO, T.DATA_VENCIMENTO, T.VALOR",
         "  FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.ESPECIE_COBRANCA E, KORVA_VEN.CLIENTE C",
         " WHERE E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA",
         "   AND E.TIPO IN ('CO','CA')",
         "   AND C.CODIGO_CLIENTE = T.CODIGO_CLIENTE",
         "   AND T.CODIGO_CLIENTE = :CODIGO_CLIENTE",
         "   AND T.DATA_BAIXA IS NULL",
         "   AND T.DATA_VENCIMENTO < TRUNC(SYSDATE)",
         "   AND T.CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA",
         "   AND (SELECT NVL(MAX(P.VALIDA_CLIENTE_DEV_ROMANEIO),0) FROM KORVA_VEN.PARAMETROS P",
         "         WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA) = 1",
         "UNION",
         "SELECT CP.CODIGO_CLIENTE, C.RAZAO_SOCIAL, TO_CHAR(CP.NUMERO_CHEQUE), CP.VENCIMENTO, CP.VALOR",
         "  FROM KORVA_FIN.CHEQUE_PRE CP, KORVA_FIN.MOVIMENTO_CHEQUE_PRE M, KORVA_FIN.MOTIVO_DEVOLUCAO MD,",
         "       KORVA_VEN.CLIENTE C",
         " WHERE M.ID_CHEQUE_PRE = CP.ID_CHEQUE_PRE",
         "   AND M.TIPO = 2",
         "   AND MD.ID_MOTIVO_DEVOLUCAO = M.ID_MOTIVO_DEVOLUCAO",
         "   AND C.CODIGO_CLIENTE = CP.CODIGO_CLIENTE",
         "   AND CP.CODIGO_CLIENTE = :CODIGO_CLIENTE",
         "   AND CP.DATA_BAIXA IS NULL",
         "   AND CP.CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA",
         "   AND (SELECT NVL(MAX(P.VALIDA_CLIENTE_DEV_ROMANEIO),0) FROM KORVA_VEN.PARAMETROS P",
         "         WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA) = 1",
         " ORDER BY 4"});
    q->ParamByName("CODIGO_CLIENTE")->SetAsFloat(cliente);
    q->ParamByName("CODIGO_EMPRESA")->SetAsFloat(empresa_);
    q->Open();
    if (q->IsEmpty()) {
        usuarioInclusaoRomaneio = UsuarioAtual();
        dataInclusaoRomaneio = DataHoraServidor();
        return true;
    }
    std::string texto = "O cliente \"" + q->Fields(0)->AsString() + " - " + q->Fields(1)->AsString() +
                        "\" possui título vencido desde " + core::DateToStr(q->Fields(3)->AsDateTime()) +
                        ". Confirma a inclusão deste pedido no Romaneio?";
    if (ui::Application->MessageBox(texto, ".:Aviso:.", ui::MB_ICONQUESTION | ui::MB_YESNO) != ui::IDYES) return false;
    std::unique_ptr<TF_Login_Confirmacao> login(new TF_Login_Confirmacao(this));
    login->ShowModal();
    if (!login->conectou) return false;
    if (!login->permiteClienteDevRomaneio()) {
        ui::Application->MessageBox(
            "O usuário informado não possue permissão para incluir Cliente Inadimplente na Montagem de Romaneio!",
            ".:Aviso:.", ui::MB_ICONERROR);
        return false;
    }
    usuarioInclusaoRomaneio = login->current_user;
    dataInclusaoRomaneio = DataHoraServidor();
    return true;
}

bool TF_Faturamento::ValidaModalidadeFreteRomaneio(double romaneio) {
    if (ParametroInt("VALIDAR_TIPO_FRETE_ROMANEIO") == 0) return true;
    auto q = NovaQuery({" select p.codigo_modalidade_frete ", "       ,count(*) over() Registros ",
                        "   from korva_ven.pedido p ", "  where p.sequencial_romaneio = :sequencial_romaneio ",
                        " group by p.codigo_modalidade_frete "});
    q->ParamByName("sequencial_romaneio")->SetAsFloat(romaneio);
    q->Open();
    if (!q->IsEmpty() && q->FieldByName("Registros")->AsInteger() != 1) {
        ui::Application->MessageBox(
            "Atenção!\rNão podem ser misturados em um mesmo Romaneio pedidos com Modalidades de Frete diferentes. "
            "Verifique!",
            "Atenção", ui::MB_ICONWARNING);
        return false;
    }
    return true;
}

void TF_Faturamento::btnCancelaRomaneioClick(ui::Component*) {
    if (ui::MessageDlg("Deseja cancelar a liberação do Romaneio?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) !=
        ui::mrYes)
        return;
    Q_RomaneioTMP->Close();
    Q_Pedido_RomaneioTMP->Close();
    lblNumeroRomaneio->SetCaption("&Romaneio");
    edtRomaneio->SetText("Novo");
    HabilitaEdicaoRomaneio(false);
    AtualizaPedidosExpedidos();
}

// ---- transport data -----------------------------------------------------------------------

void TF_Faturamento::DBEdit2Exit(ui::Component*) {
    db::DataSet* h = Q_RomaneioTMP;
    if (!h->Editing()) return;
    if (h->FieldByName("SEQUENCIAL_TRANSPORTADORA")->IsNull()) {
        h->FieldByName("RAZAO_SOCIAL")->Clear();
        h->FieldByName("ID_CTE_PEDIDO")->Clear();
        return;
    }
    auto q = NovaQuery({"select t.razao_social,", "       t.gerar_conhecimento_transporte, t.id_entidade ",
                        "  from korva_ven.transportadora t",
                        " where t.sequencial_transportadora = :sequencial_transportadora"});
    q->ParamByName("sequencial_transportadora")->SetAsFloat(h->FieldByName("SEQUENCIAL_TRANSPORTADORA")->AsFloat());
    q->Open();
    if (q->IsEmpty()) {
        h->FieldByName("RAZAO_SOCIAL")->Clear();
        h->FieldByName("ID_CTE_PEDIDO")->Clear();
        return;
    }
    h->FieldByName("RAZAO_SOCIAL")->SetAsString(q->FieldByName("razao_social")->AsString());
    if (EntidadeAtiva(q->FieldByName("id_entidade")->AsFloat()) != 1) {
        ui::MessageDlg(
            "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de "
            "Entidades! ",
            ui::mtError, {ui::mbOK});
        core::Abort();
    }
}

void TF_Faturamento::DBEdit7Exit(ui::Component*) {
    db::DataSet* h = Q_RomaneioTMP;
    if (!h->Editing()) return;
    if (core::Trim(DBEdit7->Text()).empty()) {
        h->FieldByName("VEICULO_DESCRICAO")->Clear();
        return;
    }
    const double codigo = h->FieldByName("CODIGO_VEICULO")->AsFloat();
    if (codigo != vCodigoVeiculoOld) {
        vCodigoVeiculoOld = codigo;
        auto q =
            NovaQuery({"SELECT /*PRG#4407*/ substr(korva_fro.descricao_equipamento(:codigo),1,30) Descricao , "
                       "e.capacidade_carga, e.ativo_inativo ",
                       "  FROM KORVA_FRO.EQUIPAMENTO E        ", " WHERE CODIGO_EQUIPAMENTO = :CODIGO   "});
        q->ParamByName("CODIGO")->SetAsInteger(std::int64_t(codigo));
        q->Open();
        if (q->IsEmpty()) {
            ui::MessageDlg("Atenção! Veículo não localizado. Verifique!", ui::mtWarning, {ui::mbOK});
            core::Abort();
        }
        if (q->FieldByName("ATIVO_INATIVO")->AsString() != "A") {
            ui::MessageDlg("Atenção! Veículo encontra-se Inativo no sistema. Verifique!", ui::mtWarning, {ui::mbOK});
            core::Abort();
        }
        h->FieldByName("VEICULO_DESCRICAO")->SetAsString(q->FieldByName("Descricao")->AsString());
        h->FieldByName("CAPACIDADE_CARGA")->SetValue(q->FieldByName("capacidade_carga")->Value());
        if (DBEdit8->CanFocus()) DBEdit8->SetFocus();
    }
    if (!core::Trim(DBEdit8->Text()).empty() || !core::Trim(DBEdit9->Text()).empty()) return;
    auto c = NovaQuery({"SELECT /*PRG#4407*/ NVL(PE.CODIGO_MOTORISTA,0) CODIGO_MOTORISTA, FM.NOME MOTORISTA_NOME,",
                        "       NVL(PE.CODIGO_ENTREGADOR,0) CODIGO_ENTREGADOR, FE.NOME ENTREGADOR_NOME,",
                        "       nvl(e.placa_carreta,e.numero_placa) PLACA, e.uf_placa, E.CAPACIDADE_CARGA",
                        "  FROM KORVA_VEN.PARAMETRO_EQUIPAMENTO PE, KORVA_FRO.EQUIPAMENTO E,",
                        "       KORVA_RH.FUNCIONARIO FM, KORVA_RH.FUNCIONARIO FE",
                        " WHERE E.CODIGO_EQUIPAMENTO = PE.CODIGO_EQUIPAMENTO",
                        "   AND FM.CODIGO_FUNCIONARIO(+) = PE.CODIGO_MOTORISTA",
                        "   AND FE.CODIGO_FUNCIONARIO(+) = PE.CODIGO_ENTREGADOR",
                        "   AND PE.CODIGO_EQUIPAMENTO = :CODIGO_EQUIPAMENTO"});
    c->ParamByName("CODIGO_EQUIPAMENTO")->SetAsFloat(core::StrToFloat(core::Trim(DBEdit7->Text())));
    c->Open();
    const double motorista = c->IsEmpty() ? 0 : c->FieldByName("CODIGO_MOTORISTA")->AsFloat();
    const double entregador = c->IsEmpty() ? 0 : c->FieldByName("CODIGO_ENTREGADOR")->AsFloat();
    auto placaDaTripulacao = [&] {
        if (!h->FieldByName("PLACA_VEICULO")->AsString().empty()) return;
        h->FieldByName("PLACA_VEICULO")->SetValue(c->FieldByName("PLACA")->Value());
        h->FieldByName("UF_PLACA")->SetValue(c->FieldByName("uf_placa")->Value());
    };
    if (c->IsEmpty() || (motorista == 0 && entregador == 0)) {
        for (const char* f : {"CODIGO_MOTORISTA", "CODIGO_ENTREGADOR", "MOTORISTA_NOME", "ENTREGADOR_NOME"})
            h->FieldByName(f)->Clear();
        if (h->FieldByName("PLACA_VEICULO")->AsString().empty()) {
            auto p = NovaQuery({"SELECT /*PRG#4407*/ nvl(e.placa_carreta,e.numero_placa)  PLACA, e.uf_placa ",
                                "FROM KORVA_FRO.EQUIPAMENTO E", "WHERE E.CODIGO_EQUIPAMENTO = :CODIGO_EQUIPAMENTO"});
            p->ParamByName("CODIGO_EQUIPAMENTO")->SetAsFloat(codigo);
            p->Open();
            if (!p->IsEmpty()) {
                h->FieldByName("PLACA_VEICULO")->SetValue(p->FieldByName("PLACA")->Value());
                h->FieldByName("UF_PLACA")->SetValue(p->FieldByName("uf_placa")->Value());
            }
        }
        return;
    }
    h->FieldByName("CODIGO_MOTORISTA")->SetAsFloat(motorista);
    DBEdit8Exit(DBEdit8);
    if (entregador == 0) {
        h->FieldByName("CODIGO_ENTREGADOR")->Clear();
        DBEdit9Exit(DBEdit9);
        h->FieldByName("ENTREGADOR_NOME")->Clear();
    } else {
        h->FieldByName("CODIGO_ENTREGADOR")->SetAsFloat(entregador);
        DBEdit9Exit(DBEdit9);
    }
    placaDaTripulacao();
}

void TF_Faturamento::ConsultaPessoa(ui::DBEdit*, const char* campoCodigo, const char* campoNome, ui::DBText*,
                                    const char* mensagem) {
    db::DataSet* h = Q_RomaneioTMP;
    if (!h->Editing()) return;
    db::Field* codigo = h->FieldByName(campoCodigo);
    if (codigo->IsNull()) {
        h->FieldByName(campoNome)->Clear();
        return;
    }
    Variant nome = BuscaValor("KORVA_RH.FUNCIONARIO", "NOME", "CODIGO_FUNCIONARIO", Variant(codigo->AsFloat()));
    h->FieldByName(campoNome)->SetAsString(nome.IsNull() ? std::string() : nome.AsString());
    if (nome.IsNull() || nome.AsString().empty()) return;
    Variant entidade =
        BuscaValor("KORVA_RH.FUNCIONARIO", "ID_ENTIDADE", "CODIGO_FUNCIONARIO", Variant(codigo->AsFloat()));
    if (!entidade.IsNull() && EntidadeAtiva(entidade.AsFloat()) != 1) {
        ui::MessageDlg(mensagem, ui::mtError, {ui::mbOK});
        core::Abort();
    }
}

void TF_Faturamento::DBEdit8Exit(ui::Component*) {
    ConsultaPessoa(DBEdit8, "CODIGO_MOTORISTA", "MOTORISTA_NOME", DBText6,
                   "Atenção! Esse Motorista encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ");
}
void TF_Faturamento::DBEdit9Exit(ui::Component*) {
    ConsultaPessoa(DBEdit9, "CODIGO_ENTREGADOR", "ENTREGADOR_NOME", DBText10,
                   "Atenção! Esse Entregador 1 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ");
}
void TF_Faturamento::DBE_Entregador2Exit(ui::Component*) {
    ConsultaPessoa(DBE_Entregador2, "CODIGO_ENTREGADOR2", "ENTREGADOR_NOME2", DBText13,
                   "Atenção! Esse Entregador 2 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ");
}

void TF_Faturamento::PesquisaTransporte(ui::DBEdit* edit, const char* campo, bool veiculo, const std::string& sql) {
    db::DataSet* h = Q_RomaneioTMP;
    if (!h->Active()) return;
    if (!h->Editing()) h->Edit();
    if (edit->CanFocus()) edit->SetFocus();
    Variant v;
    if (veiculo) {
        v = F_PesquisaGlobal5->Open(sql, 2, 1, 3, pgWordSearch);
    } else {
        F_PesquisaGlobal->Query->Close();
        F_PesquisaGlobal->Query->SQL().SetText(sql);
        F_PesquisaGlobal->ResultField = 2;
        F_PesquisaGlobal->WordSearch = true;
        v = F_PesquisaGlobal->Open();
    }
    if (v.IsNull()) return;
    h->FieldByName(campo)->SetAsFloat(v.AsFloat());
    edit->OnExit(edit);
}

namespace {
std::string PesquisaFuncionarios() {
    return "SELECT /*PRG#4407*/ f.Nome Nome, f.codigo_funcionario Código FROM KORVA_RH.funcionario f, "
           "korva_ven.v_entidade e WHERE f.id_entidade = e.id_entidade and f.nome like :wordsearch";
}
}  // namespace

void TF_Faturamento::b_transportadoraClick(ui::Component*) {
    PesquisaTransporte(DBEdit2, "SEQUENCIAL_TRANSPORTADORA", false,
                       "SELECT /*PRG#4407*/ t.Razao_Social \"Razão Social\", t.Sequencial_Transportadora Código "
                       "FROM KORVA_VEN.Transportadora t, korva_ven.v_entidade e "
                       " WHERE t.id_entidade = e.id_entidade and t.razao_social like :wordsearch ");
}
void TF_Faturamento::b_veiculoClick(ui::Component*) {
    PesquisaTransporte(
        DBEdit7, "CODIGO_VEICULO", true,
        "SELECT DISTINCT /*PRG#4407*/ substr(KORVA_FRO.DESCRICAO_EQUIPAMENTO(e.codigo_equipamento),1,30) "
        "\"Descrição\", e.codigo_equipamento \"Código\", REPLACE(e.NUMERO_PLACA,'-',' ') \"Placa\", "
        "f.nome \"Motorista\", DECODE(e.CONDICAO_EQUIPAMENTO,'P','Próprio','Terceiro') \"Transporte\" "
        "FROM KORVA_FRO.equipamento e, korva_ven.parametro_equipamento pe, korva_rh.funcionario f "
        "WHERE pe.codigo_equipamento(+) = e.codigo_equipamento "
        "AND f.codigo_funcionario(+) = pe.codigo_motorista AND e.ATIVO_INATIVO = 'A'");
}
void TF_Faturamento::b_motoristaClick(ui::Component*) {
    PesquisaTransporte(DBEdit8, "CODIGO_MOTORISTA", false, PesquisaFuncionarios());
}
void TF_Faturamento::b_entregadorClick(ui::Component*) {
    PesquisaTransporte(DBEdit9, "CODIGO_ENTREGADOR", false, PesquisaFuncionarios());
}
void TF_Faturamento::b_entregador2Click(ui::Component*) {
    PesquisaTransporte(DBE_Entregador2, "CODIGO_ENTREGADOR2", false, PesquisaFuncionarios());
}
