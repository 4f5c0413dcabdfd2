// Stand-ins of the routines the invoicing workbench calls from its queries: company
// access, the company's billing date, the equipment description, digits of a
// document number and the balance of a CT-e order.
#include <cmath>
#include <string>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"

namespace database {

using FT = db::FieldType;
using builders::Function;
using builders::Number;
using builders::Scalar;
using builders::Text;

void RegisterFaturamento(db::RoutineRegistry& registry) {
    // 1 when the session's user may work in the company: users listed in
    // KORVA.USUARIO_EMPRESA only in theirs, users not listed there in every one.
    registry.Register(
        Function("KORVA.PERMISSAO_EMPRESA", FT::Integer, {{"P_CODIGO_EMPRESA", FT::Float}}, [](db::RoutineCall& c) {
            db::Value usuario(c.session.User());
            db::Value listadas =
                Scalar(c, "SELECT COUNT(*) FROM KORVA.USUARIO_EMPRESA WHERE UPPER(USERNAME) = UPPER(:U)",
                       {{"U", FT::String, db::ParamDir::In, usuario}});
            if (Number(listadas) == 0) {
                c.result = db::Value(1);
                return;
            }
            db::Value minha =
                Scalar(c,
                       "SELECT COUNT(*) FROM KORVA.USUARIO_EMPRESA WHERE "
                       "UPPER(USERNAME) = UPPER(:U) AND CODIGO_EMPRESA = :E",
                       {{"U", FT::String, db::ParamDir::In, usuario}, {"E", FT::Float, db::ParamDir::In, c.Arg(0)}});
            c.result = db::Value(Number(minha) > 0 ? 1 : 0);
        }));
    // The day the company invoices on: the server's date (whole day). The billing-date
    // control keeps its own closed days apart and does not change this date.
    registry.Register(Function("KORVA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO", FT::Date, {{"P_CODIGO_EMPRESA", FT::Float}},
                               [](db::RoutineCall& c) { c.result = db::Value(std::floor(c.session.SysDate())); }));
    // "<description> - <plate>" of a vehicle (the description alone without a plate).
    registry.Register(Function(
        "KORVA_FRO.DESCRICAO_EQUIPAMENTO", FT::String, {{"P_CODIGO_EQUIPAMENTO", FT::Float}}, [](db::RoutineCall& c) {
            if (c.Arg(0).IsNull()) return;
            db::Binds b{{"C", FT::Float, db::ParamDir::In, c.Arg(0)}};
            db::ExecResult r =
                c.engine.Execute("SELECT DESCRICAO, PLACA FROM KORVA_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = :C", b);
            if (!r.rows || !r.rows->Next()) return;
            std::string d = Text(r.rows->Get(0)), placa = Text(r.rows->Get(1));
            std::string t = placa.empty() ? d : d + " - " + placa;
            if (!t.empty()) c.result = db::Value(t);
        }));
    // The digits of a CNPJ, CPF, postal code...: null when there are none.
    registry.Register(Function("KORVA.SO_NUMERO", FT::String, {{"P_TEXTO", FT::String}}, [](db::RoutineCall& c) {
        std::string d;
        for (char ch : Text(c.Arg(0)))
            if (ch >= '0' && ch <= '9') d += ch;
        if (!d.empty()) c.result = db::Value(d);
    }));
    // What is left of a CT-e order: its value less the authorised transport documents
    // issued against it.
    registry.Register(Function("KORVA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE", FT::Float, {{"P_ID_CTE_PEDIDO", FT::Float}},
                               [](db::RoutineCall& c) {
                                   db::Binds b{{"P", FT::Float, db::ParamDir::In, c.Arg(0)}};
                                   db::Value v =
                                       Scalar(c,
                                              "SELECT NVL(MAX(CP.VALOR),0) - (SELECT NVL(SUM(C.VALOR),0) FROM "
                                              "KORVA_FIS.CTE C WHERE C.ID_CTE_PEDIDO = :P AND C.SITUACAO = 'A') "
                                              "FROM KORVA_FIS.CTE_PEDIDO CP WHERE CP.ID_CTE_PEDIDO = :P",
                                              b);
                                   c.result = db::Value(Number(v));
                               }));
}

}  // namespace database
