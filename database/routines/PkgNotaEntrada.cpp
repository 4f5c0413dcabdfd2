// Stand-ins of what the purchase-invoice entry calls: the session's purchase-invoice mark
// and the captions and colours of the windows' situations.
#include <string>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"

namespace database {

namespace {

using FT = db::FieldType;
using builders::Function;
using builders::Procedure;

// The package variable the mark lives in: one per session, like the package's state.
constexpr const char* kNotaSuprimento = "PKG_NOTA_ENTRADA.NOTA_SUPRIMENTO";

}  // namespace

void RegisterPkgNotaEntrada(db::RoutineRegistry& registry) {
    // (year, number) of a purchase order: its approval kind ('E' special, 'N' normal) and
    // level; null for an order without a row.
    registry.Register(builders::QueryFunction(
        "KORVA_MAT.TIPO_ALCADA", FT::String, {{"P_ANO", FT::Float}, {"P_NUMERO", FT::Float}},
        "SELECT A.TIPO_ALCADA FROM KORVA_MAT.ORDEM_COMPRA_ALCADA A WHERE A.ANO_ORDEM_COMPRA = :P_ANO "
        "AND A.NUMERO_ORDEM_COMPRA = :P_NUMERO"));
    registry.Register(builders::QueryFunction(
        "KORVA_MAT.SEQUENCIAL_ALCADA", FT::Float, {{"P_ANO", FT::Float}, {"P_NUMERO", FT::Float}},
        "SELECT A.SEQUENCIAL_ALCADA FROM KORVA_MAT.ORDEM_COMPRA_ALCADA A WHERE A.ANO_ORDEM_COMPRA = :P_ANO "
        "AND A.NUMERO_ORDEM_COMPRA = :P_NUMERO"));
    // (material, day, company): the average cost in force on that day; null before the first.
    registry.Register(builders::QueryFunction(
        "KORVA_MAT.CUSTO_MEDIO", FT::Float,
        {{"P_MATERIAL", FT::Float}, {"P_DATA", FT::Date}, {"P_EMPRESA", FT::Float}},
        "SELECT C.CUSTO_MEDIO FROM KORVA_MAT.CUSTO_MEDIO_MATERIAL C WHERE C.CODIGO_MATERIAL = :P_MATERIAL "
        "AND C.CODIGO_EMPRESA = :P_EMPRESA AND C.DATA = (SELECT MAX(D.DATA) FROM KORVA_MAT.CUSTO_MEDIO_MATERIAL D "
        "WHERE D.CODIGO_MATERIAL = :P_MATERIAL AND D.CODIGO_EMPRESA = :P_EMPRESA AND D.DATA <= :P_DATA)"));
    // 1 while a purchase-invoice list is open on the connection, 0 after it closed.
    registry.Register(Procedure("KORVA_MAT.PKG_NOTA_ENTRADA.SET_NOTA_SUPRIMENTO", {{"P_NOTA_SUPRIMENTO", FT::Float}},
                                [](db::RoutineCall& c) {
                                    c.session.SetVar(kNotaSuprimento,
                                                     db::Value(static_cast<std::int64_t>(builders::Number(c.Arg(0)))));
                                }));
    // Null until a list set it.
    registry.Register(Function("KORVA_MAT.PKG_NOTA_ENTRADA.GET_NOTA_SUPRIMENTO", FT::Integer, {},
                               [](db::RoutineCall& c) { c.result = c.session.Var(kNotaSuprimento); }));
    // (in-out situation code, out colour name): the caption and colour of the code's row of
    // KORVA_NFE.SITUACAO_TELA; a code without a row gets neither (null).
    registry.Register(Procedure(
        "KORVA_NFE.DESCRICAO_SITUACAO_TELAS",
        {{"SITUACAO", FT::String, db::ParamDir::InOut}, {"COR_LABEL", FT::String, db::ParamDir::Out}},
        [](db::RoutineCall& c) {
            db::Binds b{{"S", FT::String, db::ParamDir::In, c.Arg(0)}};
            db::ExecResult r =
                c.engine.Execute("SELECT DESCRICAO, COR_LABEL FROM KORVA_NFE.SITUACAO_TELA WHERE SITUACAO = :S", b);
            if (!r.rows || !r.rows->Next()) {
                c.args[0] = db::Value();
                c.args[1] = db::Value();
                return;
            }
            c.args[0] = r.rows->Get(0);
            c.args[1] = r.rows->Get(1);
        }));
}

}  // namespace database
