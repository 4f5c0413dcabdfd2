// Stand-in of the order's validation the order form's close calls before it closes an order.
#include <string>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"

namespace database {

using FT = db::FieldType;

void RegisterPkgPedidoFechamento(db::RoutineRegistry& registry) {
    // Why the order may not be closed, or null: it must exist, be neither cancelled nor
    // invoiced, hold items, each live item with a quantity and a price, and its customer
    // must not be blocked by the taxpayer consultation.
    registry.Register(builders::QueryFunction(
        "KORVA_VEN.PKG_PEDIDO.VALIDAR_PEDIDO", FT::String, {{"P_SEQUENCIAL_PEDIDO", FT::Integer}},
        "SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM KORVA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :P_SEQUENCIAL_PEDIDO) "
        "THEN 'Pedido não encontrado.' "
        "WHEN EXISTS (SELECT 1 FROM KORVA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :P_SEQUENCIAL_PEDIDO "
        "AND P.SITUACAO IN ('C', 'F')) THEN 'Pedido cancelado ou faturado não pode ser fechado.' "
        "WHEN NOT EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = :P_SEQUENCIAL_PEDIDO) "
        "THEN 'Pedido sem itens.' "
        "WHEN EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = :P_SEQUENCIAL_PEDIDO "
        "AND NVL(I.ROTULO, ' ') <> 'CANCELADO' AND (NVL(I.QUANTIDADE, 0) <= 0 OR NVL(I.VALOR_UNITARIO, 0) <= 0)) "
        "THEN 'Pedido com item sem quantidade ou sem preço.' "
        "WHEN EXISTS (SELECT 1 FROM KORVA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :P_SEQUENCIAL_PEDIDO "
        "AND P.SITUACAO_SINTEGRA = 'B') THEN 'Cliente não habilitado na SEFAZ: venda bloqueada.' END "
        "FROM DUAL"));
}

}  // namespace database
