// Stand-ins of the routines the expedition and load-list building call from their
// queries: the customer's name as the company shows it, and the weight of an order.
#include <string>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"

namespace database {

using FT = db::FieldType;
using builders::Function;
using builders::Scalar;

void RegisterExpedicao(db::RoutineRegistry& registry) {
    // The legal name when the company's TIPO_NOME_CLIENTE is 'R', else the trade name
    // (the legal name when the customer has none).
    registry.Register(builders::QueryFunction(
        "KORVA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE", FT::String,
        {{"P_CODIGO_CLIENTE", FT::Float}, {"P_CODIGO_EMPRESA", FT::Float}},
        "SELECT CASE WHEN (SELECT MAX(P.TIPO_NOME_CLIENTE) FROM KORVA_VEN.PARAMETROS P"
        "                   WHERE P.CODIGO_EMPRESA = :P_CODIGO_EMPRESA) = 'R' THEN C.RAZAO_SOCIAL"
        "            ELSE NVL(C.NOME_FANTASIA, C.RAZAO_SOCIAL) END"
        "  FROM KORVA_VEN.CLIENTE C WHERE C.CODIGO_CLIENTE = :P_CODIGO_CLIENTE"));
    // The order's gross weight: per item the shipped weight, or without one the quantity
    // times the product's net weight for unit items and the quantity itself otherwise.
    registry.Register(Function(
        "KORVA_VEN.CALCULA_PESO_ITENS_PEDIDO", FT::Float, {{"P_SEQUENCIAL_PEDIDO", FT::Float}}, [](db::RoutineCall& c) {
            c.result =
                Scalar(c,
                       "SELECT NVL(SUM(CASE WHEN NVL(I.QUANTIDADE_PESO,0) <> 0 THEN I.QUANTIDADE_PESO"
                       "                    WHEN I.TIPO_QUANTIDADE = 'U' THEN I.QUANTIDADE * NVL(PR.PESO_LIQUIDO,0)"
                       "                    ELSE NVL(I.QUANTIDADE,0) END),0)"
                       "  FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_MAT.PRODUTO PR"
                       " WHERE PR.SEQUENCIAL_PRODUTO(+) = I.SEQUENCIAL_PRODUTO"
                       "   AND I.SEQUENCIAL_PEDIDO = :P",
                       {{"P", FT::Float, db::ParamDir::In, c.Arg(0)}});
        }));
}

}  // namespace database
