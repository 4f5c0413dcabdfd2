// The load lists of the invoicing tab: the queries of the workbench, the load-list
// statement with its derived states, the grid's colours and selection, and the checks
// a load-list row passes when it is posted.
#include <cmath>

#include "invoicing/workbench/U_Faturamento.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/U_Global.h"

namespace {

// Level 1 counts the orders per master load list, level 2 is the load list with its
// names and counts, level 3 derives the state; the outer level keeps the states asked for.
// The invoice of an order is its remittance order's when it has one; that match is
// written as two indexed comparisons instead of NVL(remittance, order) = order, which
// would read every invoice once per order. The current MDF-e (V_MDFE's rule) is read per
// load list through the manifests' index; joining the view would group every manifest
// of the history on each refresh.
const char* const kRomaneioSQL[] = {
    "SELECT /*PRG# 4405*/ X.* FROM (",
    "SELECT V.*,",
    "       NVL(V.POSSUI_ROMANEIO_TRANSBORDO,0) POSSUI_TRANSBORDO,",
    "       0 SELECAO_EDOC,",
    "       ((NVL(V.VALOR_FRETE,0) * NVL(V.CAPACIDADE_CARGA,0)) + NVL(V.DESPESA_ADICIONAL_PEDIDO,0)) "
    "TOTAL_FRETE_ROMANEIO,",
    "       DECODE(V.MULTI_CTE,'I','Integrado','Pendente') SITUACAO_MULTI_CTE,",
    "       CASE",
    "         WHEN ((V.PEDIDOS_FATURADOS < V.PEDIDOS) AND (V.PLACA_VEICULO IS NOT NULL) AND (V.UF_PLACA IS NOT NULL) "
    "AND (V.NUMERO_LACRE IS NOT NULL))",
    "           OR (( V.USUARIO_LIBERACAO_FATURAMENTO IS NOT NULL ) and (V.DATA_FATURAMENTO IS NULL)) THEN 'A'",
    "         WHEN (V.PEDIDOS_FATURADOS < V.PEDIDOS) AND (V.CODIGO_MODALIDADE_FRETE = 9) AND (V.NUMERO_LACRE IS NOT "
    "NULL) THEN 'A'",
    "         WHEN (V.PEDIDOS_FATURADOS < V.PEDIDOS) AND ((V.PLACA_VEICULO IS NULL) OR (V.UF_PLACA IS NULL) OR "
    "(V.NUMERO_LACRE IS NULL)) THEN 'P'",
    "         WHEN (V.NOTAS_IMPRESSAS < V.NOTAS_FISCAIS) THEN 'F'",
    "         WHEN ((V.NOTAS_IMPRESSAS > 0) AND (V.NOTAS_IMPRESSAS >= V.NOTAS_FISCAIS)) THEN 'I'",
    "         WHEN (V.PEDIDOS_FATURADOS >= V.PEDIDOS) THEN 'F'",
    "         ELSE 'P'",
    "       END TIPO_ROMANEIO",
    "  FROM (",
    "SELECT R.*,",
    "       TRIM(PS.PLACA)||' - '||TO_CHAR(PS.DATA_TARA,'DD/MM/YYYY HH24:mi:ss') DESCRICAO_PESAGEM,",
    "       CASE WHEN E.RAMO_ATIVIDADE = 'AGRI' THEN",
    "              (SELECT MAX(CL.RAZAO_SOCIAL) FROM KORVA_VEN.PEDIDO PC, KORVA_VEN.CLIENTE CL",
    "                WHERE PC.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND CL.CODIGO_CLIENTE = PC.CODIGO_CLIENTE)",
    "            ELSE SUBSTR(R.OBSERVACOES,1,1024) END OBSERVACOES_ROMANEIO,",
    "       TRUNC(R.DATA) DATA_ROMANEIO,",
    "       RV.DESCRICAO DESCRICAO_REGIAO_VENDA,",
    "       PD.PEDIDOS_FATURADOS, PD.PEDIDOS, PD.OBRIGA_CONFERENCIA_PESAGEM, PD.NOTAS_FISCAIS, PD.NOTAS_IMPRESSAS,",
    "       PD.QUANTIDADE_BOLETOS, PD.QUANTIDADE_DUPLICATAS, PD.DESPESA_ADICIONAL_PEDIDO,",
    "       (SELECT CASE WHEN COUNT(1) = SUM(IM.INTEGRADO) THEN 'I' ELSE 'P' END",
    "          FROM KORVA_VEN.ITEM_MULTICTE IM WHERE IM.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) MULTI_CTE,",
    "       (SELECT COUNT(*) FROM KORVA_VEN.PEDIDO PM, KORVA_VEN.CLIENTE CM, KORVA_FIN.REPRESENTANTE RP, "
    "KORVA_FIN.TIPO_COMISSAO TC",
    "         WHERE PM.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND CM.CODIGO_CLIENTE = PM.CODIGO_CLIENTE",
    "           AND RP.CODIGO_REPRESENTANTE = PM.CODIGO_REPRESENTANTE AND RP.ID_ENTIDADE = CM.ID_ENTIDADE",
    "           AND TC.ID_TIPO_COMISSAO = RP.ID_TIPO_COMISSAO AND TC.COMPOSICAO = 'R') MARCHANT,",
    "       NVL(EQ.CAPACIDADE_CARGA,0) CAPACIDADE_CARGA,",
    "       T.RAZAO_SOCIAL,",
    "       E.RAMO_ATIVIDADE,",
    "       FM.NOME MOTORISTA_NOME, FE.NOME ENTREGADOR_NOME, FE2.NOME ENTREGADOR_NOME2,",
    "       SUBSTR(KORVA_FRO.DESCRICAO_EQUIPAMENTO(R.CODIGO_VEICULO),1,100) VEICULO_DESCRICAO,",
    "       SE.CODIGO_SETOR_ENTREGA, SE.DESCRICAO DESCRICAO_SETOR_ENTREGA,",
    "       CASE WHEN NVL(PA.ATIVAR_INTEGRACAO_MULTI_CTE,0) = 1 THEN",
    "              (SELECT COUNT(*) FROM KORVA_VEN.ITEM_MULTICTE IC",
    "                WHERE IC.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND IC.CTE_CHAVE_ACESSO IS NOT NULL)",
    "            WHEN NVL(T.GERAR_CONHECIMENTO_TRANSPORTE,0) = 0 THEN 0",
    "            ELSE (SELECT COUNT(DISTINCT C.ID_CTE) FROM KORVA_FIS.CTE C, KORVA_FIS.CTE_VIAGEM_PEDIDO CV, "
    "KORVA_MAT.NOTA_SAIDA NC",
    "                   WHERE CV.ID_CTE = C.ID_CTE AND NC.SEQUENCIAL_NOTA_SAIDA = CV.SEQUENCIAL_NOTA_SAIDA",
    "                     AND NC.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)",
    "       END QTD_CTE,",
    "       CASE WHEN NVL(PA.ATIVAR_INTEGRACAO_MULTI_CTE,0) = 1 THEN",
    "              (SELECT COUNT(*) FROM KORVA_VEN.ITEM_MULTICTE IA",
    "                WHERE IA.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND IA.CTE_CHAVE_ACESSO IS NOT NULL AND "
    "IA.CTE_SITUACAO = 'A')",
    "            WHEN NVL(T.GERAR_CONHECIMENTO_TRANSPORTE,0) = 0 THEN 0",
    "            ELSE (SELECT COUNT(DISTINCT C.ID_CTE) FROM KORVA_FIS.CTE C, KORVA_FIS.CTE_VIAGEM_PEDIDO CV, "
    "KORVA_MAT.NOTA_SAIDA NC",
    "                   WHERE CV.ID_CTE = C.ID_CTE AND NC.SEQUENCIAL_NOTA_SAIDA = CV.SEQUENCIAL_NOTA_SAIDA",
    "                     AND NC.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND C.SITUACAO = 'A')",
    "       END QTD_CTE_AUTORIZADOS,",
    "       A.ID_ARMAZEM_EXPORTACAO || ' - ' || A.NOME DESC_ARMAZEM,",
    "       NE.NOTA_ENTRADA, NE.DATA_EMISSAO,",
    "       (SELECT MAX(CK.FORMA_FATURAMENTO) FROM KORVA.CONFIG_KORVA CK) FORMA_FATURAMENTO,",
    "       PR.CODIGO_PRODUTO, PR.DESCRICAO DESC_PRODUTO,",
    "       (SELECT MAX(NF.DATA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA NF WHERE NF.SEQUENCIAL_ROMANEIO = "
    "R.SEQUENCIAL_ROMANEIO) DATA_FATURAMENTO,",
    "       CASE WHEN R.SEQUENCIAL_TRANSPORTADORA IS NULL THEN NULL",
    "            WHEN NVL(T.GERA_MDFE_AUTOMATICO,0) = 1 THEN 'Sim' ELSE 'Não' END GERA_MDFE_AUTOMATICO,",
    "       (SELECT MAX(MD.ID_MDFE) FROM KORVA_FIS.MDFE MD",
    "         WHERE MD.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND NVL(MD.SITUACAO,'X') <> 'C') ID_MDFE,",
    "       CASE WHEN EXISTS (SELECT 1 FROM KORVA_VEN.ROMANEIO RG WHERE RG.SEQUENCIAL_ROMANEIO_MESTRE = "
    "R.SEQUENCIAL_ROMANEIO)",
    "            THEN 1 ELSE 0 END RM,",
    "       E.CEP PRODUTO_PREDOMINANTE_CEP,",
    "       CASE PA.LAYOUT_INTEGRACAO",
    "         WHEN 'P' THEN DECODE(R.STATUS_MONITORAMENTO,'0','Pendente','1','Carregamento Confirmado','2','Viagem em "
    "Liberacao','3','Viagem Liberada','Pendente')",
    "         WHEN 'T' THEN "
    "DECODE(R.STATUS_MONITORAMENTO,'0','Pendente','1','Agendada','2','Efetivada','3','Cancelada','Pendente')",
    "         WHEN 'X' THEN",
    "           CASE WHEN NVL(R.ID_INTEGRACAO_RAVEX,0) = 0 THEN 'Pendente'",
    "                WHEN R.ID_INTEGRACAO_RAVEX > 0 AND R.ID_VIAGEM_MONITORAMENTO > 0",
    "                 AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.PEDIDO PX WHERE PX.SEQUENCIAL_ROMANEIO = "
    "R.SEQUENCIAL_ROMANEIO",
    "                                    AND PX.ID_INTEGRACAO_RAVEX IS NULL AND PX.ID_ENTREGA_MONITORAMENTO IS NULL)",
    "                 AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA NX, KORVA_NFE.NOTA_FISCAL FX",
    "                                  WHERE NX.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND FX.ID_NOTA_FISCAL = "
    "NX.ID_NOTA_FISCAL",
    "                                    AND (FX.ID_INTEGRACAO_MONITORAMENTO IS NULL",
    "                                         OR EXISTS (SELECT 1 FROM KORVA_NFE.ITEM_NOTA IX WHERE IX.ID_NOTA_FISCAL "
    "= FX.ID_NOTA_FISCAL",
    "                                                       AND IX.ID_INTEGRACAO_MONITORAMENTO IS NULL)))",
    "                THEN 'Enviada' ELSE 'Pendente' END",
    "         ELSE NULL",
    "       END MONITORAMENTO",
    "  FROM KORVA_VEN.ROMANEIO R",
    "  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA",
    "  LEFT JOIN (",
    "SELECT NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE,RO.SEQUENCIAL_ROMANEIO) SEQUENCIAL_ROMANEIO,",
    "       SUM(DECODE(EC.TIPO,'CA',1,0)) QUANTIDADE_DUPLICATAS,",
    "       SUM(DECODE(EC.TIPO,'CO',1,0)) QUANTIDADE_BOLETOS,",
    "       SUM(CASE WHEN PEDIDO.SITUACAO = 'F' THEN",
    "                  CASE WHEN PEDIDO.REENTREGA = 0 THEN 1",
    "                       ELSE (SELECT COUNT(*) FROM KORVA_VEN.CONTROLE_PEDIDO_ENTREGAS CE",
    "                              WHERE CE.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO AND CE.SITUACAO = 'F'",
    "                                AND CE.SEQUENCIAL_ROMANEIO_REENTREGA = RO.SEQUENCIAL_ROMANEIO) END",
    "                ELSE 0 END) PEDIDOS_FATURADOS,",
    "       SUM(CASE WHEN PEDIDO.SITUACAO <> 'C' THEN 1 ELSE 0 END) PEDIDOS,",
    "       SUM(NVL(PEDIDO.DESPESA_ADICIONAL,0)) DESPESA_ADICIONAL_PEDIDO,",
    "       SUM(CASE WHEN NVL(PEDIDO.REENTREGA,0) = 0 THEN",
    "                  (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA NS",
    "                    WHERE (NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM = PEDIDO.SEQUENCIAL_PEDIDO",
    "                           OR (NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM IS NULL AND NS.SEQUENCIAL_PEDIDO = "
    "PEDIDO.SEQUENCIAL_PEDIDO))",
    "                      AND NVL(NS.ORIGEM,'X') <> 'M')",
    "                ELSE (SELECT COUNT(*) FROM KORVA_VEN.CONTROLE_PEDIDO_ENTREGAS CE",
    "                       WHERE CE.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO AND CE.SITUACAO = 'F'",
    "                         AND CE.SEQUENCIAL_ROMANEIO_REENTREGA = RO.SEQUENCIAL_ROMANEIO) END) NOTAS_FISCAIS,",
    "       SUM(CASE WHEN NVL(PEDIDO.REENTREGA,0) = 0 THEN",
    "                  (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA NS",
    "                    WHERE (NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM = PEDIDO.SEQUENCIAL_PEDIDO",
    "                           OR (NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM IS NULL AND NS.SEQUENCIAL_PEDIDO = "
    "PEDIDO.SEQUENCIAL_PEDIDO))",
    "                      AND NVL(NS.ORIGEM,'X') <> 'M'",
    "                      AND (NS.SITUACAO IN ('C','R','I')",
    "                           OR (NS.SITUACAO = 'G' AND NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL,1) <> 0)))",
    "                ELSE (SELECT COUNT(*) FROM KORVA_VEN.CONTROLE_PEDIDO_ENTREGAS CE",
    "                       WHERE CE.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO AND CE.SITUACAO = 'F'",
    "                         AND CE.SEQUENCIAL_ROMANEIO_REENTREGA = RO.SEQUENCIAL_ROMANEIO) END) NOTAS_IMPRESSAS,",
    "       MAX(NVL(CP.OBRIGA_CONFERENCIA_PESAGEM,0)) OBRIGA_CONFERENCIA_PESAGEM",
    "  FROM KORVA_VEN.PEDIDO",
    "  JOIN KORVA_VEN.ROMANEIO RO ON RO.SEQUENCIAL_ROMANEIO = PEDIDO.SEQUENCIAL_ROMANEIO",
    "  LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA",
    "  LEFT JOIN KORVA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO",
    " WHERE RO.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL",
    "   AND EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO IP",
    "                WHERE IP.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO AND QUANTIDADE_FATURAR > 0)",
    // Only orders whose master load list can be listed: the others' invoice counts would
    // never be joined (a third of the whole history's orders).
    "   AND EXISTS (SELECT 1 FROM KORVA_VEN.ROMANEIO RL",
    "                WHERE RL.SEQUENCIAL_ROMANEIO = NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE,RO.SEQUENCIAL_ROMANEIO)",
    "                  AND RL.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA,0,RL.CODIGO_EMPRESA,:CODIGO_EMPRESA)",
    "                  AND RL.SITUACAO <> 'C' AND NVL(RL.TRANSBORDO_CARGA,0) = 0)",
    " GROUP BY NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE,RO.SEQUENCIAL_ROMANEIO)",
    "       ) PD ON PD.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
    "  LEFT JOIN KORVA_PEC.PESAGEM PS ON PS.ID_PESAGEM = R.ID_PESAGEM",
    "  LEFT JOIN KORVA_FIN.REGIAO_VENDA RV ON RV.CODIGO_REGIAO_VENDA = R.CODIGO_REGIAO_VENDA",
    "  LEFT JOIN KORVA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO",
    "  LEFT JOIN KORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA",
    "  LEFT JOIN KORVA_RH.FUNCIONARIO FM ON FM.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA",
    "  LEFT JOIN KORVA_RH.FUNCIONARIO FE ON FE.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR",
    "  LEFT JOIN KORVA_RH.FUNCIONARIO FE2 ON FE2.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR2",
    "  LEFT JOIN KORVA_VEN.SETOR_ENTREGA SE ON SE.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA",
    "  LEFT JOIN KORVA_VEN.ARMAZEM_EXPORTACAO A ON A.ID_ARMAZEM_EXPORTACAO = R.ID_ARMAZEM_EXPORTACAO",
    "  LEFT JOIN KORVA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = R.SEQUENCIAL_NOTA_ENTRADA",
    "  LEFT JOIN KORVA_MAT.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = R.SQ_PRODUTO_PREDOMINANTE",
    "  LEFT JOIN KORVA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = R.CODIGO_EMPRESA",
    " WHERE NVL(R.TRANSBORDO_CARGA,0) = 0",
    "   AND R.SITUACAO <> 'C'",
    "   AND R.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL",
    "   AND R.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA,0,R.CODIGO_EMPRESA,:CODIGO_EMPRESA)",
    "   AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.PEDIDO PV, KORVA_MAT.NOTA_SAIDA NV, KORVA_MAT.NOTA_DEVOLUCAO DV",
    "                    WHERE PV.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
    "                      AND NV.SEQUENCIAL_PEDIDO = PV.SEQUENCIAL_PEDIDO",
    "                      AND DV.SEQUENCIAL_NOTA_SAIDA = NV.SEQUENCIAL_NOTA_SAIDA)",
    "       ) V",
    " WHERE V.PEDIDOS > 0",
    "       ) X",
    " WHERE (:PENDENTES = 1 AND X.TIPO_ROMANEIO = 'P')",
    "    OR (:APTOS = 1 AND X.TIPO_ROMANEIO = 'A')",
    "    OR (:FATURADOS = 1 AND X.TIPO_ROMANEIO = 'F')",
    "    OR (:AURORIZADOS = 1 AND X.TIPO_ROMANEIO = 'I')",
    " ORDER BY X.DATA, X.SEQUENCIAL_ROMANEIO DESC",
};

const char* const kCamposUpdRomaneio[] = {
    "PLACA_VEICULO",
    "UF_PLACA",
    "NUMERO_LACRE",
    "NUMERO_CERTIFICADO",
    "SEQUENCIAL_TRANSPORTADORA",
    "QUANTIDADE_GANCHO",
    "QUANTIDADE_GANCHEIRA",
    "CODIGO_VEICULO",
    "CODIGO_MOTORISTA",
    "CODIGO_ENTREGADOR",
    "CODIGO_ENTREGADOR2",
    "FRETE",
    "VALOR_FRETE_TABELA",
    "HORARIO_LACRE",
    "NUMERO_CONTAINER",
    "NUMERO_LACRE_AGENCIA",
    "PLACA_CARRETA",
    "PLACA_CARRETA2",
    "CARREGAMENTO",
    "ID_SETOR_ENTREGA",
    "PAGAR_DESCARGA",
    "PAGAR_ENTREGA",
    "DESPESA_ADICIONAL_FRETE",
    "JUSTIFICATIVA_ALTERACAO_FRETE",
    "USUARIO_FECHAMENTO_FRETE",
    "DATA_FECHAMENTO_FRETE",
    "ID_PESAGEM",
    "QUANTIDADE_PALLET",
    "ID_CTE_PEDIDO",
    "SELO_FISCAL_NUMERO",
    "SELO_FISCAL_DIGITO",
    "SELO_FISCAL_SERIE",
    "SEQUENCIAL_NOTA_ENTRADA",
    "LACRE_NAVIO",
    "LACRE_INSPECAO",
    "CODIGO_MODALIDADE_FRETE",
    "VALOR_DESCARGA",
    "VALOR_PEDAGIO",
    "VALOR_SEGURO",
    "SQ_PRODUTO_PREDOMINANTE",
    "TIPO_CARGA",
    "CEP_INICIAL",
    "CEP_FINAL",
    "DATA_LIBERACAO_FATURAMENTO",
    "USUARIO_LIBERACAO_FATURAMENTO",
    "ID_TIPO_OPERACAO_TRANSP",
};

std::string Texto(const db::Value& v) {
    if (v.IsNull()) return "";
    if (v.IsText()) return v.Text();
    if (v.IsInteger()) return std::to_string(v.Integer());
    if (v.IsFloat()) return core::FloatToStr(v.Float());
    return "";
}

// Marks come back as integers or floats depending on how they were written.
bool Igual(const db::Value& a, const db::Value& b) {
    if (a.IsNumber() && b.IsNumber())
        return (a.IsInteger() ? double(a.Integer()) : a.Float()) == (b.IsInteger() ? double(b.Integer()) : b.Float());
    return a == b;
}

bool FreteProprio(int modalidade) { return modalidade == 2 || modalidade == 9; }

// Null and not above zero are "not set" for the keys of the parties.
bool Informado(db::Field* f) { return !f->IsNull() && f->AsFloat() > 0; }

}  // namespace

void TF_Faturamento::CriaConsultas() {
    Q_Empresa = NovaQuery(
        this, "Q_Empresa",
        {"SELECT /*PRG# 4405*/ EMPRESA.CODIGO_EMPRESA,",
         "       '('||to_char(codigo_empresa,'09')||') '||razao_social RAZAO_SOCIAL,", "       PAIS.CODIGO_PAIS",
         "  FROM KORVA_FIS.EMPRESA, KORVA_FIS.PAIS", " WHERE EMPRESA.CODIGO_PAIS = PAIS.CODIGO_PAIS(+)",
         "   AND KORVA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1", " UNION", "SELECT 0, '<Todas>', 55 FROM DUAL",
         " ORDER BY 2"});
    DS_Empresa = NovaFonte(this, "DS_Empresa", Q_Empresa);

    Q_Parametros = NovaQuery(
        this, "Q_Parametros",
        {"SELECT /*PRG# 4405*/ P.DISTRIBUICAO_MARCHANT, P.CONFERIR_PESAGEM, P.FECHAMENTO_EXPEDICAO,",
         "       P.DESCONTO_ABATIMENTO_BOLETO, P.FECHAMENTO_FRETE_FATURAMENTO, P.CALCULA_FRETE_AUTOMATICO,",
         "       P.PESO_MAXIMO_BALANCAO, P.PESO_MINIMO_BALANCAO, P.SOLICITA_PLACA_EXPEDICAO,",
         "       P.DESABILITAR_PESAGEM_BALANCAO, P.PESQUISA_AUTOMATICA_ROMANEIO, P.INCLUIR_LINHA_DIGITAVEL_DANFE,",
         "       P.ATIVAR_CONTROLE_DT_FATURAMENTO, P.DATA_INICIO_CONTROLE_FAT,",
         "       NVL(P.EXPEDICAO_MANUAL_SIMPLIFICADA,0) EXPEDICAO_MANUAL_SIMPLIFICADA,", "       P.TIPO_NOME_CLIENTE,",
         "       DECODE(P.TIPO_NOME_CLIENTE,'R','Razão Social','Nome Fantasia') DESC_NOME_CLIENTE,",
         "       NVL(P.VERSAO_XML_NFE,'3.10') VERSAO_XML_NFE, P.VALIDAR_TIPO_FRETE_ROMANEIO,",
         "       NVL(P.HORA_SAIDA_FATURAMENTO,0) HORA_SAIDA_FATURAMENTO, P.TIPO_CARGA, P.SEQ_PRODUTO_PREDOMINANTE,",
         "       NVL(P.PREENCHER_CEP_AUTOMATICAMENTE,0) PREENCHER_CEP_AUTOMATICAMENTE,",
         "       NVL(P.ATIVAR_INTEGRACAO_MULTI_CTE,0) ATIVAR_INTEGRACAO_MULTI_CTE, P.CONSISTE_EXPED_PESO_LIQUIDO,",
         "       NVL(P.UTILIZA_MONITORAMENTO_VIAGEM,0) UTILIZA_MONITORAMENTO_VIAGEM, P.LAYOUT_INTEGRACAO,",
         "       P.ID_API_CARGA_PATHFIND, P.ID_API_CARGA_TRAFEGUS, P.ID_API_RAVEX, P.ID_EMPRESA_RAVEX,",
         "       P.ID_EMBARCADOR_RAVEX", "  FROM KORVA_VEN.PARAMETROS P", " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"});

    Q_Romaneio = NovaQuery(this, "Q_Romaneio");
    for (const char* linha : kRomaneioSQL) Q_Romaneio->SQL().Add(linha);
    Upd_Romaneio = NovaAtualizacao(this, "Upd_Romaneio", Q_Romaneio);
    Upd_Romaneio->ModifySQL().Add("UPDATE /*PRG# 4405*/ KORVA_VEN.ROMANEIO");
    bool primeiro = true;
    for (const char* campo : kCamposUpdRomaneio) {
        Upd_Romaneio->ModifySQL().Add(std::string(primeiro ? "   SET " : "       ") + campo + " = :" + campo +
                                      (campo == kCamposUpdRomaneio[std::size(kCamposUpdRomaneio) - 1] ? "" : ","));
        primeiro = false;
    }
    Upd_Romaneio->ModifySQL().Add(" WHERE SEQUENCIAL_ROMANEIO = :OLD_SEQUENCIAL_ROMANEIO");
    DS_Romaneio = NovaFonte(this, "DS_Romaneio", Q_Romaneio);

    Q_ObservacaoFaturamento = NovaQuery(
        this, "Q_ObservacaoFaturamento",
        {"SELECT /*PRG# 4405*/ P.NUMERO_PEDIDO, SUBSTR(P.OBSERVACAO_NOTA,1,1024) OBSERVACAO_NOTA",
         "  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ROMANEIO R", " WHERE R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO",
         "   AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO", "   AND P.OBSERVACAO_NOTA IS NOT NULL",
         " ORDER BY P.NUMERO_PEDIDO"});
    Q_ObservacaoFaturamento->SetDataSource(DS_Romaneio);
    DS_ObservacaoFaturamento = NovaFonte(this, "DS_ObservacaoFaturamento", Q_ObservacaoFaturamento);

    // Load-list building writes its statement; the workbench keeps the first one.
    Q_PedidosExpedidos = NovaQuery(this, "Q_PedidosExpedidos");
}

// ---- after open, buttons, colours ---------------------------------------------------------

void TF_Faturamento::Q_RomaneioAfterOpen(db::DataSet* DataSet) {
    auto formato = [DataSet](const char* campo, const char* mascara) {
        if (db::Field* f = DataSet->FindField(campo)) f->SetDisplayFormat(mascara);
    };
    formato("QUANTIDADE_GANCHO", "##,##0");
    formato("QUANTIDADE_PALLET", "##,##0");
    formato("VALOR_FRETE", "##,##0.0000");
    formato("VALOR_FRETE_TABELA", "##,##0.0000");
    for (const char* campo : {"DESPESA_ADICIONAL_PEDIDO", "TOTAL_FRETE_ROMANEIO", "VALOR_DESCARGA", "VALOR_PEDAGIO",
                              "VALOR_SEGURO", "CAPACIDADE_CARGA"})
        formato(campo, "##,##0.00");
    formato("DESPESA_ADICIONAL_FRETE", ",0.00");
    if (db::Field* f = DataSet->FindField("DATA_ROMANEIO")) f->SetDisplayFormat("dd/mm/yyyy");
    if (db::Field* f = DataSet->FindField("DATA_FATURAMENTO")) f->SetDisplayFormat("dd/mm/yyyy hh:nn");

    // Under "<Todas>" the current company row is 0, which has no parameters.
    AbreParametros(Q_Empresa->FieldByName("CODIGO_EMPRESA")->AsFloat());
    if (!DataSet->IsEmpty()) {
        b_ordem_entrega->SetEnabled(true);
        DataSet->First();
        if (DataSet->FieldByName("NOTAS_FISCAIS")->AsFloat() <= 0)
            empresa = DataSet->FieldByName("CODIGO_EMPRESA")->AsFloat();
    } else {
        b_ordem_entrega->SetEnabled(false);
    }
}

void TF_Faturamento::AtualizaBotoesRomaneio() {
    b_frete->SetVisible(false);
    Frete1->SetVisible(false);
    b_faturar->SetCaption("&Faturar");
    b_faturar->SetHint("Gerar Notas Fiscais para os Pedidos do Romaneio");
    if (!Q_Romaneio->Active() || Q_Romaneio->IsEmpty()) return;
    std::string ramo = RamoAtividadeEmpresa(Q_Romaneio->FieldByName("codigo_empresa")->AsFloat());
    if (ramo != "FRIG" && ramo != "SOAP") return;
    if (Q_Romaneio->FieldByName("marchant")->AsFloat() <= 0 && Q_Romaneio->FieldByName("distribuir")->AsString() != "C")
        b_distribuir->SetVisible(false);
    else b_distribuir->SetVisible(Q_Romaneio->FieldByName("tipo_romaneio")->AsString() == "P");
}

void TF_Faturamento::cxGrid1DBTableView1FocusedRecordChanged(ui::Component*) { AtualizaBotoesRomaneio(); }

void TF_Faturamento::cxGrid1DBTableView1CustomDrawCell(ui::Component*, ui::GridColumn*, ui::CellStyle& Style) {
    Style.fontColor = ui::clBlack;
    std::string tipo = Q_Romaneio->FieldByName("TIPO_ROMANEIO")->AsString();
    if (tipo == "A") Style.fontColor = cbAptosFaturar->Font().Color;
    else if (tipo == "P") Style.fontColor = cbPendentes->Font().Color;
    else if (tipo == "F") Style.fontColor = cbFaturados->Font().Color;
    else if (tipo == "I") Style.fontColor = cbAutorizados->Font().Color;
    if (cxGrid1DBTableView1->RowDrawnSelected(Q_Romaneio->GetBookmark())) {
        Style.fontColor = ui::clWhite;
        Style.color = ui::RGB(10, 36, 106);
    }
}

// ---- selection ----------------------------------------------------------------------------

int TF_Faturamento::QuantidadeRomaneiosSelecionados() {
    int n = 0;
    const int linhas = cxGrid1DBTableView1->RowCount();
    for (int i = 0; i < linhas; ++i)
        if (cxGrid1DBTableView1->CellText(i, cxRomaneio) == cxRomaneio->ValueChecked()) ++n;
    return n;
}

void TF_Faturamento::MarcaTodosRomaneios(int marca) {
    Q_Romaneio->Close();
    Q_Romaneio->Open();
    Q_Romaneio->First();
    // The rows as the grid shows them, each reached by its bookmark: one pass, however
    // many load lists the period holds.
    const std::vector<db::Bookmark> linhas = cxGrid1DBTableView1->DisplayRows();
    db::Field* selecao = Q_Romaneio->FieldByName("SELECAO_EDOC");
    Q_Romaneio->DisableControls();
    try {
        for (db::Bookmark linha : linhas) {
            Q_Romaneio->GotoBookmark(linha);
            Q_Romaneio->Edit();
            selecao->SetAsInteger(marca);
            Q_Romaneio->Post();
        }
    } catch (...) {
        Q_Romaneio->EnableControls();
        throw;
    }
    Q_Romaneio->EnableControls();
}

void TF_Faturamento::InverteSelecaoRomaneios() {
    if (Q_Romaneio->IsEmpty()) return;
    int registro = Q_Romaneio->RecNo();
    const std::vector<db::Bookmark> linhas = cxGrid1DBTableView1->DisplayRows();
    db::Field* marca = Q_Romaneio->FieldByName("SELECAO_EDOC");
    Q_Romaneio->DisableControls();
    auto restaura = [&] {
        Q_Romaneio->SetRecNo(registro);
        Q_Romaneio->EnableControls();
    };
    try {
        for (db::Bookmark linha : linhas) {
            Q_Romaneio->GotoBookmark(linha);
            Q_Romaneio->Edit();
            marca->SetAsInteger(marca->AsInteger() == 1 ? 0 : 1);
            Q_Romaneio->Post();
        }
    } catch (...) {
        if (Q_Romaneio->State() == db::DataSetState::Edit) Q_Romaneio->Cancel();
        restaura();
        throw;
    }
    restaura();
}

void TF_Faturamento::b_SelecionarTodosClick(ui::Component*) { MarcaTodosRomaneios(1); }
void TF_Faturamento::b_DesmarcarTodosClick(ui::Component*) { MarcaTodosRomaneios(0); }
void TF_Faturamento::b_InverterSelecaoClick(ui::Component*) { InverteSelecaoRomaneios(); }

void TF_Faturamento::cxRomaneioPropertiesEditValueChanged(ui::Component*, ui::GridColumn*) { grava_romaneio = false; }

void TF_Faturamento::ReabreRomaneios(double romaneio) {
    Q_Romaneio->DisableControls();
    try {
        if (romaneio == 0 && !Q_Romaneio->IsEmpty())
            romaneio = Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsFloat();
        Q_Romaneio->Close();
        Q_Romaneio->Open();
        Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", db::Value(romaneio));
    } catch (...) {
        Q_Romaneio->EnableControls();
        throw;
    }
    Q_Romaneio->EnableControls();
}

// ---- the checks of a posted load list ------------------------------------------------------

void TF_Faturamento::Recusa(const std::string& texto, ui::TMsgDlgType tipo) {
    ui::MessageDlg(texto, tipo, {ui::mbOK});
    core::Abort();
}

bool TF_Faturamento::VerificaTransportadoraTerceira(double transportadora) {
    auto q = NovaQuery({"SELECT /*PRG# 4405*/ t.sequencial_transportadora", "  FROM korva_ven.transportadora t",
                        " WHERE t.sequencial_transportadora = :sequencial_transportadora",
                        "   AND NOT EXISTS (SELECT * ", "                     FROM korva_fis.empresa e",
                        "                    WHERE korva.so_numero(t.cgc) = korva.so_numero(e.cgc))"});
    q->ParamByName("sequencial_transportadora")->SetAsFloat(transportadora);
    q->Open();
    bool terceira = !q->IsEmpty();
    auto c = NovaQuery({"SELECT /*PRG# 4405*/ t.gerar_conhecimento_transporte", "  FROM korva_ven.transportadora t",
                        " WHERE t.sequencial_transportadora = :sequencial_transportadora"});
    c->ParamByName("sequencial_transportadora")->SetAsFloat(transportadora);
    c->Open();
    transp_conhecimento_tr = c->IsEmpty() ? 0 : c->FieldByName("gerar_conhecimento_transporte")->AsFloat();
    return terceira;
}

void TF_Faturamento::Q_RomaneioBeforePost(db::DataSet* ds) {
    bool fechamentoAberto = JanelaFechamento.Form != nullptr;
    db::Field* lacre = ds->FieldByName("NUMERO_LACRE");
    std::string lacreAntigo = Texto(lacre->OldValue());
    if (grava_romaneio && frete && lacre->AsString() != lacreAntigo && !lacre->AsString().empty() &&
        ds->FieldByName("USUARIO_LIBERACAO_FATURAMENTO")->AsString().empty())
        Recusa("Atenção! É Necessário fazer o Encerramento do Frete, caso informado o número do lacre!", ui::mtWarning);

    if (fechamentoAberto && grava_romaneio) {
        if (ParametroInt("ATIVAR_INTEGRACAO_MULTI_CTE") != 1) ds->FieldByName("ID_TIPO_OPERACAO_TRANSP")->Clear();
        else if (ds->FieldByName("ID_TIPO_OPERACAO_TRANSP")->AsFloat() <= 0)
            Recusa("Operação não permitida! É obrigatório informar o Tipo Operação. Por favor verifique.",
                   ui::mtInformation);
    }

    // A tick of the selection goes through without the checks.
    db::Field* selecao = ds->FieldByName("selecao_edoc");
    if (!Igual(selecao->Value(), selecao->OldValue())) return;

    if (fechamentoAberto) ValidaFechamento(ds);

    if (ds->FieldByName("local_expedicao")->AsString() == "A" &&
        !ds->FieldByName("sequencial_nota_entrada")->IsNull()) {
        auto q = NovaQuery(
            {"SELECT /*PRG# 4405*/ NE.SEQUENCIAL_NOTA_ENTRADA",
             "  FROM KORVA_MAT.NOTA_ENTRADA NE, KORVA_MAT.FORNECEDOR F, KORVA_VEN.ENTIDADE EN,",
             "       KORVA_VEN.ARMAZEM_EXPORTACAO A", " WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
             "   AND NE.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR", "   AND F.ID_ENTIDADE = EN.ID_ENTIDADE",
             "   AND EN.ID_ENTIDADE = A.ID_ENTIDADE", "   AND A.ID_ARMAZEM_EXPORTACAO = :ID_ARMAZEM_EXPORTACAO",
             "   AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.ROMANEIO RO",
             "                    WHERE RO.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA",
             "                      AND RO.SEQUENCIAL_ROMANEIO <> :SEQUENCIAL_ROMANEIO)"});
        q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsFloat(ds->FieldByName("sequencial_nota_entrada")->AsFloat());
        q->ParamByName("ID_ARMAZEM_EXPORTACAO")->SetAsFloat(ds->FieldByName("ID_ARMAZEM_EXPORTACAO")->AsFloat());
        q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(ds->FieldByName("SEQUENCIAL_ROMANEIO")->AsFloat());
        q->Open();
        if (q->IsEmpty())
            Recusa(
                "Nota Fiscal de Retorno não pertence ao Administrador do Armazém ou está vinculada a outro "
                "Romaneio! ",
                ui::mtError);
    }

    if (GravandoFreteRomaneio &&
        core::Length(core::Trim(ds->FieldByName("JUSTIFICATIVA_ALTERACAO_FRETE")->AsString())) < 15)
        Recusa("É Necessário informar uma Justificativa maior que 15 caracteres", ui::mtWarning);

    if (!FreteProprio(int(ds->FieldByName("CODIGO_MODALIDADE_FRETE")->AsInteger()))) ValidaPartes(ds);
    ValidaVeiculo(ds);
}

void TF_Faturamento::ValidaFechamento(db::DataSet* ds) {
    int modalidade = int(ds->FieldByName("CODIGO_MODALIDADE_FRETE")->AsInteger());
    double romaneio = ds->FieldByName("SEQUENCIAL_ROMANEIO")->AsFloat();
    if (grava_romaneio) {
        db::Field* lacre = ds->FieldByName("NUMERO_LACRE");
        if (Texto(lacre->OldValue()).empty() && !lacre->AsString().empty()) {
            auto q = NovaQuery({"SELECT /*PRG # 4405*/ COUNT(*) QTD_PEDIDOS", "  FROM KORVA_VEN.PEDIDO P",
                                " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO", "   AND P.EXPEDIDO = 0"});
            q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(romaneio);
            q->Open();
            if (q->FieldByName("QTD_PEDIDOS")->AsInteger() > 0) {
                ui::Application->MessageBox(
                    "Não é permitido gravar o número do lacre no romaneio, pois existem pedidos que não foram "
                    "encerrados na Expedição. Por favor, verifique!",
                    ".:: Advertência ::.", ui::MB_ICONWARNING);
                if (JanelaFechamento.FocaNumeroLacre) JanelaFechamento.FocaNumeroLacre();
                core::Abort();
            }
        }
        if (!FreteProprio(modalidade) && (ds->FieldByName("SEQUENCIAL_TRANSPORTADORA")->IsNull() ||
                                          ds->FieldByName("SEQUENCIAL_TRANSPORTADORA")->AsString().empty()))
            Recusa("É necessário selecionar a Transportadora !", ui::mtError);
        double ganchos = ds->FieldByName("QUANTIDADE_GANCHO")->AsFloat();
        if (ganchos != 0) {
            auto q = NovaQuery({"SELECT /*PRG# 4405*/ QUANTIDADE FROM (",
                                "SELECT SUM(IP.QUANTIDADE_EXPEDIDO) QUANTIDADE",
                                "  FROM KORVA_VEN.PEDIDO PD, KORVA_VEN.ITEM_PEDIDO IP, KORVA_MAT.PRODUTO PR",
                                " WHERE PD.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                                "   AND IP.SEQUENCIAL_PEDIDO = PD.SEQUENCIAL_PEDIDO",
                                "   AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
                                "   AND PD.EXPEDIDO = 1",
                                "   AND IP.EXPEDIDO = 1",
                                "   AND PR.TIPO_CLASSIFICACAO = 'CCO'",
                                "   AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO_LOTE L",
                                "                    WHERE L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO)",
                                ") WHERE QUANTIDADE > 0",
                                "UNION ALL",
                                "SELECT QUANTIDADE FROM (",
                                "SELECT count(ipl.id_item_pedido_lote) QUANTIDADE",
                                "  FROM KORVA_VEN.PEDIDO PD, KORVA_VEN.ITEM_PEDIDO IP, KORVA_MAT.PRODUTO PR,",
                                "       KORVA_VEN.ITEM_PEDIDO_LOTE IPL",
                                " WHERE PD.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                                "   AND IP.SEQUENCIAL_PEDIDO = PD.SEQUENCIAL_PEDIDO",
                                "   AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
                                "   AND IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO",
                                "   AND PD.EXPEDIDO = 1",
                                "   AND IP.EXPEDIDO = 1",
                                "   AND PR.TIPO_CLASSIFICACAO = 'CCO'",
                                ") WHERE QUANTIDADE > 0"});
            q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(romaneio);
            q->Open();
            if (q->IsEmpty())
                Recusa(
                    "Operação não permitida! Foi informado a quantidade de ganchos, mas o romaneio não possui "
                    "carregamento de carne com osso!",
                    ui::mtError);
            double carga = std::fabs(q->FieldByName("QUANTIDADE")->AsFloat());
            if (std::fabs(ganchos) > carga)
                Recusa("Operação não permitida! Quantidade de ganchos maior que o carregamento de carne c/ osso (" +
                           core::FloatToStr(carga) + ")!",
                       ui::mtError);
        }
        if (!FreteProprio(modalidade) && ParametroInt("SOLICITA_PLACA_EXPEDICAO") == 1 &&
            ds->FieldByName("ID_PESAGEM")->IsNull()) {
            ui::Application->MessageBox("É necessário informar uma pesagem para este romaneio.", "Faturamento",
                                        ui::MB_ICONERROR);
            core::Abort();
        }
    }

    db::Field* setor = ds->FieldByName("ID_SETOR_ENTREGA");
    if (FreteProprio(modalidade) || ds->FieldByName("CODIGO_SETOR_ENTREGA")->IsNull()) setor->Clear();
    else
        setor->SetAsVariant(
            BuscaValor("korva_ven.setor_entrega", "id_setor_entrega", "codigo_setor_entrega",
                       Variant::FromValue(ds->FieldByName("CODIGO_SETOR_ENTREGA")->Value(), db::FieldType::Float))
                .ToValue());

    bool semPedidoCTe = ds->FieldByName("id_cte_pedido")->IsNull();
    if (JanelaFechamento.Form->Visible() && !FreteProprio(modalidade) &&
        VerificaTransportadoraTerceira(ds->FieldByName("sequencial_transportadora")->AsFloat()) &&
        transp_conhecimento_tr == 1 && semPedidoCTe) {
        ui::MessageDlg(
            "Atenção! A Transportadora informada está parametrizada para gerar Conhecimento de "
            "Transporte.\nÉ necessário informar o Pedido CT-e. ",
            ui::mtInformation, {ui::mbOK});
        if (JanelaFechamento.FocaPedidoCTe) JanelaFechamento.FocaPedidoCTe();
        core::Abort();
    }

    if (!FreteProprio(modalidade) && !semPedidoCTe) {
        auto q = NovaQuery({"SELECT /*PRG# 4405*/ CP.SITUACAO, T.SEQUENCIAL_TRANSPORTADORA,",
                            "       korva_fis.pkg_cte_pedido.saldo_pedido_cte(cp.id_cte_pedido) saldo",
                            "  FROM KORVA_FIS.CTE_PEDIDO CP, KORVA_VEN.TRANSPORTADORA T",
                            " WHERE cp.id_emitente = t.id_entidade", "   AND CP.ID_CTE_PEDIDO = :ID_CTE_PEDIDO"});
        q->ParamByName("ID_CTE_PEDIDO")->SetAsFloat(ds->FieldByName("id_cte_pedido")->AsFloat());
        q->Open();
        auto recusaCTe = [this](const std::string& texto, ui::TMsgDlgType tipo) {
            ui::MessageDlg(texto, tipo, {ui::mbOK});
            if (JanelaFechamento.FocaPedidoCTe) JanelaFechamento.FocaPedidoCTe();
            core::Abort();
        };
        if (q->IsEmpty()) recusaCTe("Atenção! Pedido CT-e não cadastrado.", ui::mtInformation);
        if (q->FieldByName("SEQUENCIAL_TRANSPORTADORA")->AsFloat() !=
            ds->FieldByName("SEQUENCIAL_TRANSPORTADORA")->AsFloat())
            recusaCTe("Atenção! O emitente do Pedido CT-e é diferente da transportadora informada.",
                      ui::mtConfirmation);
        std::string situacao = q->FieldByName("SITUACAO")->AsString();
        if (situacao == "F") recusaCTe("Atenção! O Pedido CT-e informado já está Fechado.", ui::mtConfirmation);
        if (situacao == "C") recusaCTe("Atenção! O Pedido CT-e informado foi Cancelado.", ui::mtConfirmation);
        if (q->FieldByName("saldo")->AsFloat() <= 0)
            recusaCTe("Atenção! O Saldo do Pedido CT-e deve ser maior que zero.", ui::mtInformation);
    }
}

void TF_Faturamento::ValidaPartes(db::DataSet* ds) {
    struct Parte {
        const char* codigo;
        const char* nome;
        const char* tabela;
        const char* campo;
        const char* chave;
        const char* mensagem;
    };
    static const Parte partes[] = {
        {"SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL", "KORVA_VEN.transportadora", "id_entidade",
         "Sequencial_Transportadora",
         "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_MOTORISTA", "MOTORISTA_NOME", "KORVA_RH.FUNCIONARIO", "ID_ENTIDADE", "CODIGO_FUNCIONARIO",
         "Atenção! Esse Mototrista encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_ENTREGADOR", "ENTREGADOR_NOME", "KORVA_RH.FUNCIONARIO", "ID_ENTIDADE", "CODIGO_FUNCIONARIO",
         "Atenção! Esse Entregador 1 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_ENTREGADOR2", "ENTREGADOR_NOME2", "KORVA_RH.FUNCIONARIO", "ID_ENTIDADE", "CODIGO_FUNCIONARIO",
         "Atenção! Esse Entregador 2 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
    };
    for (const Parte& p : partes) {
        db::Field* codigo = ds->FieldByName(p.codigo);
        if (!Informado(codigo) || ds->FieldByName(p.nome)->AsString().empty()) continue;
        Variant entidade = BuscaValor(p.tabela, p.campo, p.chave, Variant(codigo->AsFloat()));
        // A party with no entity on record has nothing that could be inactive.
        if (entidade.IsNull() || entidade.IsEmpty()) continue;
        if (EntidadeAtiva(entidade.AsFloat()) != 1) Recusa(p.mensagem, ui::mtError);
    }
}

void TF_Faturamento::ValidaVeiculo(db::DataSet* ds) {
    db::Field* veiculo = ds->FieldByName("CODIGO_VEICULO");
    if (veiculo->IsNull()) return;
    auto q =
        NovaQuery({"SELECT substr(korva_fro.descricao_equipamento(:codigo),1,30) Descricao , e.capacidade_carga, "
                   "e.ativo_inativo",
                   "  FROM KORVA_FRO.EQUIPAMENTO E", " WHERE CODIGO_EQUIPAMENTO = :CODIGO"});
    q->ParamByName("CODIGO")->SetAsInteger(veiculo->AsInteger());
    q->Open();
    if (q->IsEmpty()) Recusa("Atenção! Veículo não localizado. Verifique!", ui::mtWarning);
    if (q->FieldByName("ativo_inativo")->AsString() != "A")
        Recusa("Atenção! Veículo encontra-se Inativo no sistema. Verifique!", ui::mtWarning);
}

void TF_Faturamento::Q_RomaneioAfterPost(db::DataSet* ds) {
    db::Field* selecao = ds->FieldByName("selecao_edoc");
    if (Igual(selecao->Value(), selecao->OldValue())) grava_romaneio = true;
}
