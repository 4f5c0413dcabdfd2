// Stand-in of KORVA_VEN.PKG_SUPPLIER_PAY, the supplier-financing platform as the
// document manager reaches it: the order's transaction code is its pre-authorisation,
// the invoicing marks the note's titles with it, and a cancellation is dated on the note.
// A refusal is an application error whose text the user reads.
#include <string>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"

namespace database {

using FT = db::FieldType;
using builders::Procedure;
using builders::Scalar;
using builders::Text;

namespace {

db::Binds Nota(const db::Value& id) { return builders::Chave("ID", id); }

// The transaction of the note's order; a note without one has nothing to finance.
std::string Transacao(db::RoutineCall& c) {
    const db::Value pedido = Scalar(c,
                                    "SELECT MAX(NS.SEQUENCIAL_PEDIDO) FROM KORVA_MAT.NOTA_SAIDA NS"
                                    " WHERE NS.ID_NOTA_FISCAL = :ID",
                                    Nota(c.Arg(0)));
    if (pedido.IsNull()) c.Raise(20001, "Supplier Pay: nota fiscal " + Text(c.Arg(0)) + " sem pedido.");
    const db::Value codigo =
        Scalar(c, "SELECT SUPPLIER_CODIGO_TRANSACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :ID",
               builders::Chave("ID", pedido));
    if (codigo.IsNull() || Text(codigo).empty())
        c.Raise(20001, "Supplier Pay: o pedido " + Text(pedido) + " não possui pré-autorização.");
    return Text(codigo);
}

}  // namespace

void RegisterPkgSupplierPay(db::RoutineRegistry& registry) {
    const std::vector<db::RoutineParam> nota = {{"P_ID_NOTA_FISCAL", FT::Integer}};
    registry.Register(
        Procedure("KORVA_VEN.PKG_SUPPLIER_PAY.REVALIDARPREAUTORIZACAO", nota, [](db::RoutineCall& c) { Transacao(c); }));
    // The titles of the note's invoice are the platform's to collect from now on.
    registry.Register(Procedure("KORVA_VEN.PKG_SUPPLIER_PAY.ENVIARFATURAMENTO", nota, [](db::RoutineCall& c) {
        db::Binds b = Nota(c.Arg(0));
        b.push_back({"CODIGO", FT::String, db::ParamDir::In, db::Value(Transacao(c))});
        builders::Exec(c,
                       "UPDATE KORVA_FIN.TITULO_RECEBER SET SUPPLIER_CODIGO_AUTORIZACAO = :CODIGO"
                       " WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT RT.SEQUENCIAL_TITULO_RECEBER"
                       "   FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT, KORVA_MAT.NOTA_SAIDA NS"
                       "  WHERE RT.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND NS.ID_NOTA_FISCAL = :ID)",
                       b);
    }));
    // The platform issues the boletos of titles it was given; the others cannot be asked.
    registry.Register(Procedure("KORVA_VEN.PKG_SUPPLIER_PAY.SOLICITARBOLETOS", nota, [](db::RoutineCall& c) {
        Transacao(c);
        if (builders::Number(Scalar(c,
                                    "SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER T,"
                                    " KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT, KORVA_MAT.NOTA_SAIDA NS"
                                    " WHERE T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER"
                                    "   AND RT.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"
                                    "   AND NS.ID_NOTA_FISCAL = :ID AND T.SUPPLIER_CODIGO_AUTORIZACAO IS NULL",
                                    Nota(c.Arg(0)))) > 0)
            c.Raise(20001, "Supplier Pay: faturamento da nota fiscal " + Text(c.Arg(0)) + " não enviado.");
    }));
    registry.Register(Procedure("KORVA_VEN.PKG_SUPPLIER_PAY.CANCELARFATURAMENTO", nota, [](db::RoutineCall& c) {
        Transacao(c);
        builders::Exec(c,
                       "UPDATE KORVA_NFE.NOTA_FISCAL SET SUPPLIER_PAY_DATA_CANCELADA = SYSDATE"
                       " WHERE ID_NOTA_FISCAL = :ID",
                       Nota(c.Arg(0)));
    }));
}

}  // namespace database
