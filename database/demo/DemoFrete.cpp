// The demo's sale freight, written by SQL alone after every draw so no drawn row moves:
// fleet types and the vehicles' type, the delivery sectors' distance and the customers'
// sector, one destination price table (a value type per sector, a value per fleet type, two
// km bands and a weight band each), the carriers' freight calculation for every company, the
// outgoing natures of the freight ICMS retention, and the soap works doing the freight of its
// emitter's-freight load lists in the closing window, with retention on interstate orders, by
// hand, the agribusiness company from the carrier's setup.
#include <string>

#include "database/demo/DemoDatabase.h"
#include "database/demo/DemoSql.h"

namespace demo {

void FretesDemo(db::Engine& engine) {
    const char* const comandos[] = {
        // Fleet types by what they carry; every vehicle takes the smallest type that holds its load.
        "INSERT INTO KORVA_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO, CAPACIDADE_KG) VALUES (1, 'TOCO', 12000)",
        "INSERT INTO KORVA_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO, CAPACIDADE_KG) VALUES (2, 'TRUCK', 20000)",
        "INSERT INTO KORVA_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO, CAPACIDADE_KG) VALUES (3, 'CARRETA', 32000)",
        "UPDATE KORVA_FRO.EQUIPAMENTO SET CODIGO_TIPO = CASE WHEN CAPACIDADE_CARGA <= 12000 THEN 1 "
        "WHEN CAPACIDADE_CARGA <= 20000 THEN 2 ELSE 3 END",
        "UPDATE KORVA_VEN.SETOR_ENTREGA SET DISTANCIA_KM = CASE ID_SETOR_ENTREGA WHEN 1 THEN 85 "
        "WHEN 2 THEN 240 WHEN 3 THEN 410 ELSE 620 END",
        "UPDATE KORVA_VEN.CLIENTE SET ID_SETOR_ENTREGA = MOD(CODIGO_CLIENTE, 4) + 1",
        // One destination table: per kg to the centre, fixed with bonuses to the north, per km
        // to the south, a fixed value to the east.
        "INSERT INTO KORVA_VEN.PRECO_FRETE_DESTINO (ID_PRECO_FRETE_DESTINO, DESCRICAO) "
        "VALUES (1, 'TABELA DESTINOS 2024')",
        "INSERT INTO KORVA_VEN.PRECO_FRETE_DESTINO_ITEM (ID_PRECO_FRETE_DESTINO_ITEM, ID_PRECO_FRETE_DESTINO, "
        "ID_SETOR_ENTREGA, TIPO_VALOR) SELECT ID_SETOR_ENTREGA, 1, ID_SETOR_ENTREGA, CASE ID_SETOR_ENTREGA "
        "WHEN 1 THEN 'P' WHEN 2 THEN 'FB' WHEN 3 THEN 'M' ELSE 'F' END FROM KORVA_VEN.SETOR_ENTREGA",
        "INSERT INTO KORVA_VEN.PRECO_FRETE_DESTINO_FROTA (ID_PRECO_FRETE_DESTINO_ITEM, TIPO_FROTA, VALOR, PESO_MAXIMO) "
        "SELECT I.ID_PRECO_FRETE_DESTINO_ITEM, T.CODIGO_TIPO, CASE I.TIPO_VALOR "
        "WHEN 'P' THEN 0.08 + 0.02 * T.CODIGO_TIPO WHEN 'FB' THEN 1400 + 1200 * T.CODIGO_TIPO "
        "WHEN 'M' THEN 2.5 + 1.5 * T.CODIGO_TIPO ELSE 1800 + 1500 * T.CODIGO_TIPO END, "
        "CASE WHEN I.TIPO_VALOR = 'FB' THEN T.CAPACIDADE_KG * 0.6 END "
        "FROM KORVA_VEN.PRECO_FRETE_DESTINO_ITEM I, KORVA_FRO.TIPO_FROTA T",
        "INSERT INTO KORVA_VEN.PRECO_FRETE_FAIXA_KM (ID_PRECO_FRETE_DESTINO_ITEM, TIPO_FROTA, FAIXA_KM_INICIAL, "
        "FAIXA_KM_FINAL, FATOR, TIPO, VALOR_BONUS_KM, VALOR_BONUS_KM_PESO) "
        "SELECT ID_PRECO_FRETE_DESTINO_ITEM, TIPO_FROTA, 0, 199.99, 1, 'C', 0, 0 "
        "FROM KORVA_VEN.PRECO_FRETE_DESTINO_FROTA",
        "INSERT INTO KORVA_VEN.PRECO_FRETE_FAIXA_KM (ID_PRECO_FRETE_DESTINO_ITEM, TIPO_FROTA, FAIXA_KM_INICIAL, "
        "FAIXA_KM_FINAL, FATOR, TIPO, VALOR_BONUS_KM, VALOR_BONUS_KM_PESO) "
        "SELECT ID_PRECO_FRETE_DESTINO_ITEM, TIPO_FROTA, 200, 9999, 1.15, 'R', 2.5, 0.8 "
        "FROM KORVA_VEN.PRECO_FRETE_DESTINO_FROTA",
        "INSERT INTO KORVA_VEN.PRECO_FRETE_FAIXA_KG (ID_PRECO_FRETE_DESTINO_ITEM, TIPO_FROTA, FAIXA_KG_INICIAL, "
        "FAIXA_KG_FINAL, VALOR) SELECT ID_PRECO_FRETE_DESTINO_ITEM, TIPO_FROTA, 0, 99999, VALOR "
        "FROM KORVA_VEN.PRECO_FRETE_DESTINO_FROTA",
        // Every carrier's freight for every company: unloading per ton and a toll the freight
        // dialog may change.
        "INSERT INTO KORVA_VEN.CALCULO_FRETE (ID_CALCULO_FRETE, DESCRICAO, UTILIZA_DESPESAS_PEDAGIO, "
        "UTILIZA_DESPESAS_SEGURO, UTILIZA_DESPESAS_DESCARGA, UTILIZA_DESPESAS_ADICIONAIS, VALOR_PEDAGIO, "
        "VALOR_SEGURO, VALOR_DESPESAS_ADICIONAIS, VALOR_DESCARGA_TONELADA, VALOR_ENTREGA, QUANTIDADE_ENTREGA, "
        "PERMITE_ALTERAR_PEDAGIO, PERMITE_ALTERAR_SEGURO, PERMITE_ALTERAR_DESCARGA, PERMITE_ALTERAR_DESP_ADICIO, "
        "DESCONSIDERAR_CAPACIDADE, ID_PRECO_FRETE_DESTINO) "
        "VALUES (1, 'FRETE POR DESTINO', 1, 0, 1, 0, 45, 0, 0, 18, 3500, 3, 1, 0, 0, 0, 0, 1)",
        "INSERT INTO KORVA_VEN.TRANSPORTADORA_FRETE_VENDA (CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA, "
        "ID_CALCULO_FRETE, ID_CALCULO_TRANSBORDO) SELECT E.CODIGO_EMPRESA, T.SEQUENCIAL_TRANSPORTADORA, 1, 1 "
        "FROM KORVA_FIS.EMPRESA E, KORVA_VEN.TRANSPORTADORA T",
        // The natures of the freight ICMS retention (outgoing) and one incoming, which the
        // search leaves out.
        "INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, NOME, OPERACAO) "
        "VALUES (6352, 'PREST. SERV. TRANSPORTE A ESTAB. INDUSTRIAL', "
        "'Prestacao de servico de transporte a estabelecimento industrial', 'S')",
        "INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, NOME, OPERACAO) "
        "VALUES (6353, 'PREST. SERV. TRANSPORTE A ESTAB. COMERCIAL', "
        "'Prestacao de servico de transporte a estabelecimento comercial', 'S')",
        "INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, NOME, OPERACAO) "
        "VALUES (2352, 'AQUISICAO DE SERV. DE TRANSPORTE', 'Aquisicao de servico de transporte', 'E')",
        // The soap works closes the freight of its emitter's-freight load lists before invoicing
        // them, by hand (manual mode), and retains 12 % ICMS on the freight of interstate orders.
        "UPDATE KORVA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 1, RETENCAO_ICMS_FRETE = 1, "
        "RETENCAO_ICMS_FRETE_ALIQUOTA = 12, RETENCAO_ICMS_FRETE_CFOP = 6352 WHERE CODIGO_EMPRESA = 2",
        "UPDATE KORVA_VEN.ROMANEIO SET FRETE = 'E' WHERE CODIGO_EMPRESA = 2 AND CODIGO_MODALIDADE_FRETE = 0 "
        "AND SITUACAO = 'A'",
        // What their orders charge the customer per kilogram of freight.
        "UPDATE KORVA_VEN.PEDIDO SET VALOR_FRETE = 0.015 WHERE SEQUENCIAL_ROMANEIO IN (SELECT SEQUENCIAL_ROMANEIO "
        "FROM KORVA_VEN.ROMANEIO WHERE CODIGO_EMPRESA = 2 AND CODIGO_MODALIDADE_FRETE = 0 AND SITUACAO = 'A')",
        // The agribusiness company does the same in automatic mode: the carrier's setup gives the
        // table value and the extras, the package the freight.
        "UPDATE KORVA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 1, CALCULA_FRETE_AUTOMATICO = 1 "
        "WHERE CODIGO_EMPRESA = 3",
        // The session's database user (KORVA) may close and reopen the sale freight; it is
        // still refused CT-e, as it was without an employee row.
        "INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, CODIGO_EMPRESA, USERNAME, "
        "PERMITE_FECHAMENTO_FRETE_VENDA, CTE_PERMITIR_FATURAR) "
        "SELECT MAX(CODIGO_FUNCIONARIO) + 1, 'ANALISTA DE FRETES', 2, 'KORVA', 1, 0 FROM KORVA_RH.FUNCIONARIO",
    };
    for (const char* sql : comandos) Executa(engine, sql);
}

}  // namespace demo
