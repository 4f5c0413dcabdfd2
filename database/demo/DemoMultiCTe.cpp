// The transport-management service (MultiCTe) of the frigorífico, added by SQL after the
// draws (no draw of its own, so the rows the seed gave stay as they were): its API row
// (the address and token are the installation's: a run points them at its service) with
// the eight operations it logs, company 1's branch code there, the sale operation type,
// and one load list ready to go to the service: the frigorífico's latest printed load list
// of exactly three authorised NF-e, its vehicle with two trailers of the fleet, driver and
// helper with their CPFs, the carrier's RNTRC, each NF-e's XML and its items as ordered.
// The workbench's "&Multi CTe" stays hidden until a run switches the integration on.
#include <string>

#include "database/demo/DemoSql.h"

namespace demo {

namespace {

constexpr int kApiMultiCTe = 60;

}  // namespace

void MultiCTe(db::Engine& e) {
    Executa(e, "INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, TOKEN) VALUES (" +
                   N(kApiMultiCTe) + ", 'MultiCTe', 'https://multicte.invalid/ZIZ.WebService', NULL)");
    const char* const operacoes[] = {"AdicionarCarga",      "BuscarSituacaoCarga",  "SolicitarCancelamentoDaCarga",
                                     "ConsultarDetalhesCancelamentoDaCarga", "EnviarArquivoXMLNFe",
                                     "IntegrarNotasFiscais", "BuscarCTesPorCarga",   "BuscarMDFesPorCarga"};
    int recurso = kApiMultiCTe * 10;
    for (const char* op : operacoes)
        Executa(e, "INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO) "
                   "VALUES (" + N(++recurso) + ", " + N(kApiMultiCTe) + ", '" + op + "')");
    Executa(e, "UPDATE KORVA_VEN.PARAMETROS SET ID_INTEGRACAO_API_MULTI_CTE = " + N(kApiMultiCTe) +
                   ", CODIGO_FILIAL_INTEG_MULTI_CTE = 1 WHERE CODIGO_EMPRESA = 1");
    Executa(e, "INSERT INTO KORVA_VEN.TIPO_OPERACAO_TRANSP (ID_TIPO_OPERACAO_TRANSP, DESCRICAO, "
               "CODIGO_INTEGRACAO_MULTICTE) VALUES (1, 'VENDA DE PRODUCAO', 'VENDA')");
    Executa(e, "INSERT INTO KORVA_VEN.TIPO_CONSERVACAO (ID_TIPO_CONSERVACAO, DESCRICAO) VALUES (1, 'RESFRIADO')");
    Executa(e, "INSERT INTO KORVA_VEN.TIPO_CONSERVACAO (ID_TIPO_CONSERVACAO, DESCRICAO) VALUES (2, 'CONGELADO')");
    Executa(e, "UPDATE KORVA_MAT.PRODUTO SET ID_TIPO_CONSERVACAO = 1 WHERE ID_TIPO_CONSERVACAO IS NULL");

    const std::int64_t romaneio = Chave64(Escalar(
        e, "SELECT MIN(R.SEQUENCIAL_ROMANEIO) FROM KORVA_VEN.ROMANEIO R WHERE R.CODIGO_EMPRESA = 1 "
           "AND R.SEQUENCIAL_TRANSPORTADORA IS NOT NULL AND R.PLACA_VEICULO IS NOT NULL "
           "AND 3 = (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA NS JOIN KORVA_NFE.NOTA_FISCAL NF "
           "ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO "
           "AND NS.SITUACAO = 'I' AND NF.SITUACAO = 'A') "
           "AND 3 = (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) "
           "AND TRUNC(R.DATA) = (SELECT MAX(TRUNC(R2.DATA)) FROM KORVA_VEN.ROMANEIO R2 WHERE R2.CODIGO_EMPRESA = 1 "
           "AND R2.SEQUENCIAL_TRANSPORTADORA IS NOT NULL AND R2.PLACA_VEICULO IS NOT NULL "
           "AND 3 = (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA NS JOIN KORVA_NFE.NOTA_FISCAL NF "
           "ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL WHERE NS.SEQUENCIAL_ROMANEIO = R2.SEQUENCIAL_ROMANEIO "
           "AND NS.SITUACAO = 'I' AND NF.SITUACAO = 'A') "
           "AND 3 = (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_ROMANEIO = R2.SEQUENCIAL_ROMANEIO))"));
    if (!romaneio) return;
    const std::string r = N(romaneio);
    // Two trailers of the fleet behind the load list's vehicle: a box and a curtain-sider.
    const std::int64_t equipamento = Chave64(Escalar(e, "SELECT NVL(MAX(CODIGO_EQUIPAMENTO), 0) FROM KORVA_FRO.EQUIPAMENTO"));
    const std::int64_t tipo = Chave64(Escalar(e, "SELECT NVL(MAX(CODIGO_TIPO), 0) FROM KORVA_FRO.TIPO_FROTA"));
    Executa(e, "INSERT INTO KORVA_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO) VALUES (" + N(tipo + 1) + ", 'CARRETA BAU')");
    Executa(e, "INSERT INTO KORVA_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO) VALUES (" + N(tipo + 2) + ", 'CARRETA SIDER')");
    Executa(e, "INSERT INTO KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, PLACA, UF_PLACA, CAPACIDADE_CARGA, "
               "CODIGO_TIPO, TIPO_CARROCERIA, RNTRC, RENAVAM) VALUES (" + N(equipamento + 1) + ", 'CARRETA BAU', "
               "'MCT1A01', 'MS', 27000, " + N(tipo + 1) + ", '02', '48123456', '01234567891')");
    Executa(e, "INSERT INTO KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, PLACA, UF_PLACA, CAPACIDADE_CARGA, "
               "CODIGO_TIPO, TIPO_CARROCERIA, RNTRC, RENAVAM) VALUES (" + N(equipamento + 2) + ", 'CARRETA SIDER', "
               "'MCT1A02', 'MS', 27000, " + N(tipo + 2) + ", '05', '48123456', '01234567892')");
    // The trailers run with the load list's driver and helper, as the tractor does.
    for (int i = 1; i <= 2; ++i)
        Executa(e, "INSERT INTO KORVA_VEN.PARAMETRO_EQUIPAMENTO (CODIGO_EQUIPAMENTO, CODIGO_MOTORISTA, CODIGO_ENTREGADOR) "
                   "SELECT " + N(equipamento + i) + ", CODIGO_MOTORISTA, CODIGO_ENTREGADOR FROM KORVA_VEN.ROMANEIO "
                   "WHERE SEQUENCIAL_ROMANEIO = " + r);
    Executa(e, "UPDATE KORVA_FRO.EQUIPAMENTO SET TIPO_CARROCERIA = '00', RNTRC = '48123456', RENAVAM = '01234567890' "
               "WHERE REPLACE(PLACA, ' ', '') = (SELECT REPLACE(PLACA_VEICULO, ' ', '') FROM KORVA_VEN.ROMANEIO "
               "WHERE SEQUENCIAL_ROMANEIO = " + r + ")");
    Executa(e, "UPDATE KORVA_VEN.ROMANEIO SET PLACA_CARRETA = 'MCT1A01', PLACA_CARRETA2 = 'MCT1A02', "
               "ID_TIPO_OPERACAO_TRANSP = 1, TIPO_TRANSPORTE = 'TE', KM_INICIAL = 120400, KM_FINAL = 120812 "
               "WHERE SEQUENCIAL_ROMANEIO = " + r);
    Executa(e, "UPDATE KORVA_VEN.TRANSPORTADORA SET RNTRC = '48123456' WHERE SEQUENCIAL_TRANSPORTADORA = "
               "(SELECT SEQUENCIAL_TRANSPORTADORA FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + r + ")");
    // Each NF-e's XML as the authority returned it, and its items as ordered.
    Executa(e, "UPDATE KORVA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = '<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
               "versao=\"4.00\"><NFe><infNFe Id=\"NFe' || CHAVE_ACESSO || '\" versao=\"4.00\"><ide><nNF>' || "
               "NUMERO_DOCUMENTO || '</nNF></ide></infNFe></NFe></nfeProc>' WHERE ID_NOTA_FISCAL IN (SELECT "
               "ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = " + r + ")");
    const std::int64_t item = Chave64(Escalar(e, "SELECT NVL(MAX(ID_ITEM_NOTA), 0) FROM KORVA_NFE.ITEM_NOTA"));
    Executa(e, "INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_MATERIAL, "
               "CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_COMERCIAL, UNIDADE_COMERCIAL, "
               "VALOR_UNITARIO, VALOR_TOTAL, CFOP) "
               "SELECT " + N(item) + " + I.SEQUENCIAL_ITEM_PEDIDO, NS.ID_NOTA_FISCAL, "
               "(SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO J WHERE J.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO "
               "AND J.SEQUENCIAL_ITEM_PEDIDO <= I.SEQUENCIAL_ITEM_PEDIDO), PR.CODIGO_MATERIAL, PR.CODIGO_PRODUTO, "
               "PR.DESCRICAO, PR.UNIDADE, I.QUANTIDADE, I.QUANTIDADE, PR.UNIDADE, I.VALOR_UNITARIO, "
               "ROUND(I.QUANTIDADE * I.VALOR_UNITARIO, 2), 5101 "
               "FROM KORVA_MAT.NOTA_SAIDA NS JOIN KORVA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO "
               "JOIN KORVA_MAT.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
               "WHERE NS.SEQUENCIAL_ROMANEIO = " + r +
               " AND NOT EXISTS (SELECT 1 FROM KORVA_NFE.ITEM_NOTA X WHERE X.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL)");
}

}  // namespace demo
