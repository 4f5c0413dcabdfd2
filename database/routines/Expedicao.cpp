// Stand-ins of the routines the expedition and load-list building call from their
// queries: the customer's name as the company shows it, whether a material is a virtual
// composition (an order's weight is PkgPedido's).
#include <string>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"

namespace database {

using FT = db::FieldType;

void RegisterExpedicao(db::RoutineRegistry& registry) {
    // The legal name when the company's TIPO_NOME_CLIENTE is 'R', else the trade name
    // (the legal name when the customer has none).
    registry.Register(builders::QueryFunction(
        "KORVA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE", FT::String,
        {{"P_CODIGO_CLIENTE", FT::Integer}, {"P_CODIGO_EMPRESA", FT::Integer}},
        "SELECT CASE WHEN (SELECT MAX(P.TIPO_NOME_CLIENTE) FROM KORVA_VEN.PARAMETROS P"
        "                   WHERE P.CODIGO_EMPRESA = :P_CODIGO_EMPRESA) = 'R' THEN C.RAZAO_SOCIAL"
        "            ELSE NVL(C.NOME_FANTASIA, C.RAZAO_SOCIAL) END"
        "  FROM KORVA_VEN.CLIENTE C WHERE C.CODIGO_CLIENTE = :P_CODIGO_CLIENTE"));
    // 1 when a product of the material is made of other products (it ships as its parts,
    // whether or not the product itself is flagged to load as a composition), else 0.
    registry.Register(builders::QueryFunction(
        "KORVA_MAT.COMPOSICAO_VIRTUAL", FT::Float, {{"P_CODIGO_MATERIAL", FT::Integer}},
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM KORVA_MAT.PRODUTO PR, KORVA_VEN.COMPOSICAO C"
        "                          WHERE PR.CODIGO_MATERIAL = :P_CODIGO_MATERIAL"
        "                            AND C.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO) THEN 1 ELSE 0 END FROM DUAL"));
}

}  // namespace database
