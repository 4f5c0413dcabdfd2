// KORVA_VEN.PKG_NOTA_SAIDA.CALCULA_PESO_B(note): the weights of a note invoiced by the
// piece (invoicing method B), from its weighed boxes. An item with boxes weighs what they
// weigh together; an item without boxes keeps its weight. The note's net weight is then
// the sum of its items' weights. The caller's transaction holds the writes.
#include "database/routines/Builders.h"
#include "database/routines/Routines.h"

namespace database {

namespace {

using FT = db::FieldType;
using builders::Exec;
using builders::Procedure;

void CalculaPesoB(db::RoutineCall& c) {
    const db::Binds nota = {{"N", FT::Integer, db::ParamDir::In, c.Arg(0)}};
    Exec(c,
         "UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO I "
         "   SET PESO = (SELECT SUM(L.PESO) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE L "
         "                WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO) "
         " WHERE I.SEQUENCIAL_NOTA_SAIDA = :N "
         "   AND EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE L "
         "                WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO)",
         nota);
    Exec(c,
         "UPDATE KORVA_MAT.NOTA_SAIDA N "
         "   SET PESO_LIQUIDO = (SELECT NVL(SUM(I.PESO), 0) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I "
         "                        WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) "
         " WHERE N.SEQUENCIAL_NOTA_SAIDA = :N",
         nota);
}

}  // namespace

void RegisterPkgNotaSaidaPeso(db::RoutineRegistry& registry) {
    registry.Register(Procedure("KORVA_VEN.PKG_NOTA_SAIDA.CALCULA_PESO_B", {{"P_SEQUENCIAL_NOTA_SAIDA", FT::Integer}},
                                CalculaPesoB));
}

}  // namespace database
