// Stand-ins of the routines the invoicing workbench calls from its queries: company
// access, the company's billing date, the equipment description, digits of a
// document number and the balance of a CT-e order.
#include <string>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"

namespace database {

using FT = db::FieldType;
using builders::QueryFunction;

void RegisterFaturamento(db::RoutineRegistry& registry) {
    // 1 when the session's user may work in the company: users listed in
    // KORVA.USUARIO_EMPRESA only in theirs, users not listed there in every one.
    registry.Register(QueryFunction(
        "KORVA.PERMISSAO_EMPRESA", FT::Integer, {{"P_CODIGO_EMPRESA", FT::Integer}},
        "SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM KORVA.USUARIO_EMPRESA WHERE UPPER(USERNAME) = UPPER(USER)) "
        "THEN 1 WHEN EXISTS (SELECT 1 FROM KORVA.USUARIO_EMPRESA WHERE UPPER(USERNAME) = UPPER(USER) "
        "AND CODIGO_EMPRESA = :P_CODIGO_EMPRESA) THEN 1 ELSE 0 END FROM DUAL"));
    // The day the company invoices on: the server's date (whole day). The billing-date
    // control keeps its own closed days apart and does not change this date.
    registry.Register(QueryFunction("KORVA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO", FT::Date,
                                    {{"P_CODIGO_EMPRESA", FT::Integer}}, "SELECT TRUNC(SYSDATE) FROM DUAL"));
    // "<description> - <plate>" of a vehicle (the description alone without a plate).
    registry.Register(QueryFunction(
        "KORVA_FRO.DESCRICAO_EQUIPAMENTO", FT::String, {{"P_CODIGO_EQUIPAMENTO", FT::Integer}},
        "SELECT DESCRICAO || NVL2(PLACA, ' - ' || PLACA, NULL) FROM KORVA_FRO.EQUIPAMENTO "
        "WHERE CODIGO_EQUIPAMENTO = :P_CODIGO_EQUIPAMENTO"));
    // The state of a fleet plate (written with or without "-", blanks and "."), null when
    // the fleet has no such plate.
    registry.Register(QueryFunction(
        "KORVA_FRO.PKG_EQUIPAMENTO.UF_PLACA", FT::String, {{"P_PLACA", FT::String}},
        "SELECT MAX(UF_PLACA) FROM KORVA_FRO.EQUIPAMENTO WHERE REPLACE(REPLACE(REPLACE(UPPER(PLACA), '-', ''), ' ', ''), "
        "'.', '') = REPLACE(REPLACE(REPLACE(UPPER(:P_PLACA), '-', ''), ' ', ''), '.', '')"));
    // The digits of a CNPJ, CPF, postal code...: null when there are none. TRANSLATE
    // keeps the ten digits and drops every other character the text holds.
    registry.Register(QueryFunction("KORVA.SO_NUMERO", FT::String, {{"P_TEXTO", FT::String}},
                                    "SELECT TRANSLATE(:P_TEXTO, '0123456789' || :P_TEXTO, '0123456789') FROM DUAL"));
    // What is left of a CT-e order: its value less the authorised transport documents
    // issued against it.
    registry.Register(QueryFunction(
        "KORVA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE", FT::Float, {{"P_ID_CTE_PEDIDO", FT::Integer}},
        "SELECT NVL(MAX(CP.VALOR),0) - (SELECT NVL(SUM(C.VALOR),0) FROM KORVA_FIS.CTE C "
        "WHERE C.ID_CTE_PEDIDO = :P_ID_CTE_PEDIDO AND C.SITUACAO = 'A') "
        "FROM KORVA_FIS.CTE_PEDIDO CP WHERE CP.ID_CTE_PEDIDO = :P_ID_CTE_PEDIDO"));
}

}  // namespace database
