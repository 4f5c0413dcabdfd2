// Stand-ins of what the payables windows call of KORVA_FIN.PKG_TITULO_PAGAR and of the
// payable-title and supplier functions: each is one query, so it runs the same on both
// engines. On a day D a title has paid what its payments dated up to D add up to; it is
// open for its value less the rebate and that, never below 0, until it is settled; and
// its updated value is the open value with the fine and the daily interest of the days
// past its current due date (none on the due date itself).
#include <string>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"

namespace database {

using FT = db::FieldType;
using builders::QueryFunction;

namespace {

// What was paid of the title up to the day, as one scalar subquery on :P_SEQUENCIAL and :P_DATA.
const std::string kPago =
    "(SELECT NVL(SUM(P.VALOR), 0) FROM KORVA_FIN.PAGAMENTO_TITULO P "
    "WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND TRUNC(P.DATA_PAGAMENTO) <= TRUNC(:P_DATA))";

const std::string kAberto = "CASE WHEN T.DATA_BAIXA IS NOT NULL THEN 0 ELSE GREATEST(NVL(T.VALOR, 0) - "
                            "GREATEST(NVL(T.ABATIMENTO, 0), 0) - " + kPago + ", 0) END";

}  // namespace

void RegisterPkgTituloPagar(db::RoutineRegistry& registry) {
    const std::vector<db::RoutineParam> tituloDia = {{"P_SEQUENCIAL", FT::Integer}, {"P_DATA", FT::Date}};
    registry.Register(QueryFunction("KORVA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO", FT::Float, tituloDia,
                                    "SELECT " + kPago +
                                        " FROM KORVA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :P_SEQUENCIAL"));
    registry.Register(QueryFunction("KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO", FT::Float, tituloDia,
                                    "SELECT " + kAberto +
                                        " FROM KORVA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :P_SEQUENCIAL"));
    registry.Register(QueryFunction(
        "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO", FT::Float, tituloDia,
        "SELECT CASE WHEN T.DATA_BAIXA IS NOT NULL THEN 0 "
        "WHEN T.DATA_VENCIMENTO IS NOT NULL AND TRUNC(:P_DATA) > TRUNC(T.DATA_VENCIMENTO) THEN " + kAberto +
            " + NVL(T.MULTA, 0) + NVL(T.MORA_DIARIA, 0) * (TRUNC(:P_DATA) - TRUNC(T.DATA_VENCIMENTO)) "
            "ELSE " + kAberto + " END "
            "FROM KORVA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :P_SEQUENCIAL"));
    // Whom the title pays, as its lists show it: the favoured party, else the supplier,
    // else the customer of a goods-return title.
    registry.Register(QueryFunction(
        "KORVA_FIN.DESCRICAO_TITULO", FT::String, {{"P_SEQUENCIAL", FT::Integer}},
        "SELECT COALESCE((SELECT F.RAZAO_SOCIAL FROM KORVA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = "
        "T.CODIGO_FAVORECIDO), (SELECT F.RAZAO_SOCIAL FROM KORVA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = "
        "T.CODIGO_FORNECEDOR), (SELECT C.RAZAO_SOCIAL FROM KORVA_VEN.CLIENTE C WHERE C.CODIGO_CLIENTE = "
        "T.CODIGO_CLIENTE)) FROM KORVA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :P_SEQUENCIAL"));
    // A supplier's situation for operations: 'B' while blocked, else its register situation.
    registry.Register(QueryFunction("KORVA_MAT.SITUACAO_FORNECEDOR", FT::String, {{"P_CODIGO_FORNECEDOR", FT::Integer}},
                                    "SELECT CASE WHEN NVL(F.BLOQUEADO, 0) = 1 THEN 'B' ELSE F.SITUACAO END "
                                    "FROM KORVA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = :P_CODIGO_FORNECEDOR"));
}

}  // namespace database
