/*
 * Registers small routines whose answers follow from their arguments, the session's company and
 * its clock, so a case can state the exact value it expects. Each body reads its input with c.Arg
 * and answers through c.result in a function, c.args in a procedure's out parameters, or c.rows in
 * a table function. The bodies keep nothing between calls: SET_EMPRESA and GET_EMPRESA meet only
 * in the session. Several formulas weight their arguments by position, so an argument bound to the
 * wrong parameter shows up as a different number.
 */
#pragma once
// The stored-routine stand-ins the SQL case files call, for every engine that runs them.
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/db/Routines.h"

namespace sqltest {

// Null, text and other non-numeric values count as 0, so the formulas below need no null checks of
// their own.
inline double Number(const db::Value& v) {
    return v.IsInteger() ? static_cast<double>(v.Integer()) : v.IsFloat() ? v.Float() : 0;
}

// Stand-ins with the shapes the system calls: a zero-argument function, a
// procedure setting session state, one with an out parameter, a table function.
inline void RegisterCaseRoutines(db::RoutineRegistry& r) {
    using namespace db;
    r.Register({"KORVA.PKG_KORVA.GET_EMPRESA", RoutineKind::Function, {}, FieldType::Integer, {}, [](RoutineCall& c) {
                    c.result = c.session.Company();
                }});
    r.Register({"KORVA.PKG_KORVA.SET_EMPRESA",
                RoutineKind::Procedure,
                {{"P_EMPRESA"}},
                FieldType::Unknown,
                {},
                [](RoutineCall& c) { c.session.SetCompany(c.Arg(0)); }});
    // Keeps the digits in their order: '12.345-6' gives '123456'. The bytes of accented UTF-8
    // letters lie outside '0' to '9' and drop out. A number passed as a number is not turned into
    // text, so it yields no digits.
    r.Register({"KORVA.SO_NUMERO", RoutineKind::Function, {{"P_TEXTO"}}, FieldType::String, {}, [](RoutineCall& c) {
                    std::string o;
                    if (c.Arg(0).IsText())
                        for (char ch : c.Arg(0).Text())
                            if (ch >= '0' && ch <= '9') o += ch;
                    c.result = o;
                }});
    r.Register({"KORVA.VALIDAR", RoutineKind::Function, {{"P_VALOR"}}, FieldType::String, {}, [](RoutineCall& c) {
                    // The limit itself passes: 5 leaves c.result unset, 5.01 and 6 give the
                    // message. Null and text leave it unset too.
                    if (c.Arg(0).IsNumber() && (c.Arg(0).IsInteger() ? c.Arg(0).Integer() : c.Arg(0).Float()) > 5)
                        c.result = "Valor acima do limite";
                }});
    r.Register({"KORVA.DOBRA",
                RoutineKind::Procedure,
                {{"P_VALOR"}, {"P_RESULTADO", FieldType::Integer, ParamDir::Out}},
                FieldType::Unknown,
                {},
                [](RoutineCall& c) {
                    // Out parameters are written by position, here P_RESULTADO at index 1. Both
                    // branches of the conditional take the type double, so an integer 4 reaches
                    // Value as 8.0.
                    c.args[1] = Value(c.Arg(0).IsInteger() ? c.Arg(0).Integer() * 2 : c.Arg(0).Float() * 2);
                }});
    r.Register({"KORVA.FALHA", RoutineKind::Procedure, {}, FieldType::Unknown, {}, [](RoutineCall& c) {
                    // Oracle leaves -20000 to -20999 to application errors, so this cannot be
                    // mistaken for an error of the engine's own.
                    c.Raise(-20005, "Falha do pacote");
                }});
    Routine tf{"KORVA.PKG_TESTE.PPL_NUMEROS", RoutineKind::TableFunction, {{"P_ATE"}}, FieldType::Unknown, {}, {}};
    tf.columns = {ColumnInfo{"NUMERO", FieldType::Integer}, ColumnInfo{"DOBRO", FieldType::Integer}};
    tf.body = [](RoutineCall& c) {
        // A fractional limit is cut, not rounded: 2.9 gives the rows (1, 2) and (2, 4). Zero or a
        // negative limit gives no rows.
        auto last = c.Arg(0).IsInteger() ? c.Arg(0).Integer() : static_cast<std::int64_t>(c.Arg(0).Float());
        for (std::int64_t n = 1; n <= last; ++n) c.rows.push_back({Value(n), Value(n * 2)});
    };
    r.Register(tf);

    // The call shapes of the routines list: a function in every schema, defaults
    // left out or skipped by name, a date result, a flag tested in IF, an in/out
    // procedure, parameter names with '#', a zero-argument procedure.
    for (const char* schema :
         {"KORVA", "KORVA_VEN", "KORVA_MAT", "KORVA_FIN", "KORVA_FIS", "KORVA_NFE", "KORVA_PEC", "KORVA_GER",
          "KORVA_RH", "KORVA_PDV", "KORVA_PCP", "KORVA_FRO", "KORVA_COOP", "KORVA_AGR", "KORVA_ACAD", "KORVA_MAN"}) {
        // The body captures this string by value because it runs after the loop turn has ended,
        // when a reference would dangle. The schema in the answer tells which of the same-named
        // functions ran: KORVA_FIN's gives 'KORVA_FIN:a' for 'a'.
        std::string s = schema;
        r.Register(
            {s + ".PKG_ECO.ECO", RoutineKind::Function, {{"P_VALOR"}}, FieldType::String, {}, [s](RoutineCall& c) {
                 c.result = s + ":" + (c.Arg(0).IsText() ? c.Arg(0).Text() : "?");
             }});
    }
    // The fourth field of a parameter is its default, which lets a call leave it out: P_DATA falls
    // back to null, meaning no reduction, and P_INDICE to 1. P_TITULO has none.
    r.Register({"KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO",
                RoutineKind::Function,
                {{"P_TITULO"},
                 {"P_DATA", FieldType::DateTime, ParamDir::In, Value()},
                 {"P_INDICE", FieldType::Integer, ParamDir::In, Value(1)}},
                FieldType::Float,
                {},
                [](RoutineCall& c) {
                    // 100 per title, a tenth off when a date is given, times the index.
                    double v = 100.0 * (c.Arg(0).IsNull() ? 0 : 1) * (c.Arg(1).IsNull() ? 1 : 0.9);
                    // A title alone gives 100; with a date and index 2 it gives 100 * 0.9 * 2 =
                    // 180. A null title gives 0.
                    c.result = Value(v * Number(c.Arg(2)));
                }});
    // Dates are day counts with the time as a fraction, so the floor takes today's midnight and
    // P_DIAS moves it by whole days.
    r.Register({"KORVA_PDV.DATAVIGENCIANOTATECNICA",
                RoutineKind::Function,
                {{"P_DIAS"}},
                FieldType::Date,
                {},
                [](RoutineCall& c) { c.result = Value(std::floor(c.session.SysDate()) + Number(c.Arg(0))); }});
    r.Register({"KORVA.PKG_TESTE.EH_PAR", RoutineKind::Function, {{"P_N"}}, FieldType::Boolean, {}, [](RoutineCall& c) {
                    // The flag is the integer 1 or 0. The cast drops the fraction first, so 2.9
                    // counts as 2 and is even; null counts as 0 and is even too.
                    c.result = Value(static_cast<std::int64_t>(Number(c.Arg(0))) % 2 == 0 ? 1 : 0);
                }});
    r.Register({"KORVA_NFE.DESCRICAO_SITUACAO_TELAS",
                RoutineKind::Procedure,
                {{"P_SITUACAO", FieldType::String, ParamDir::InOut}, {"P_COR", FieldType::Integer, ParamDir::Out}},
                FieldType::Unknown,
                {},
                [](RoutineCall& c) {
                    // Decided before the writes below, since args[0] is both the input and the
                    // first output. Only an exact 'A' is authorised; 'a' and null are pending.
                    bool ok = c.Arg(0).IsText() && c.Arg(0).Text() == "A";
                    c.args[0] = Value(ok ? "AUTORIZADA" : "PENDENTE");
                    c.args[1] = Value(ok ? 32768 : 255);
                }});
    // The first argument weighs ten times the second, so 2 and 5 give 25 and the same values
    // swapped give 52.
    r.Register({"KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.EXCLUI_TRIBUTACAO",
                RoutineKind::Procedure,
                {{"NOTA_ENTRADA#"}, {"NATUREZA#"}, {"LINHAS#", FieldType::Integer, ParamDir::Out}},
                FieldType::Unknown,
                {},
                [](RoutineCall& c) { c.args[2] = Value(Number(c.Arg(0)) * 10 + Number(c.Arg(1))); }});
    r.Register({"KORVA.SET_NLS_PARAMETERS", RoutineKind::Procedure, {}, FieldType::Unknown, {}, [](RoutineCall& c) {
                    NlsSettings nls;
                    // Hands over a default-built set as a whole, not single changed settings.
                    c.session.SetNls(nls);
                }});
    Routine saldo{"KORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL",
                  RoutineKind::TableFunction,
                  {{"P_MATERIAL"}, {"P_EMPRESA"}, {"P_LOTE", FieldType::Integer, ParamDir::In, Value(0)}},
                  FieldType::Unknown,
                  {},
                  {}};
    saldo.columns = {ColumnInfo{"QTDE_DISPONIVEL_PRODUCAO", FieldType::Float},
                     ColumnInfo{"DATA_SALDO", FieldType::Date}};
    saldo.body = [](RoutineCall& c) {
        // One row whatever the arguments: material 10 with lot 3 gives 18, and with the lot left
        // out 15.
        c.rows.push_back({Value(Number(c.Arg(0)) * 1.5 + Number(c.Arg(2))), Value(std::floor(c.session.SysDate()))});
    };
    r.Register(saldo);
    // The fifteen parameters of the price table's row function; weights show the order.
    Routine preco{
        "KORVA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO", RoutineKind::TableFunction, {}, FieldType::Unknown, {}, {}};
    // Named P_1 to P_15, none with a default. The body's loop reads the same fifteen, so the two
    // bounds must change together.
    for (int n = 1; n <= 15; ++n) preco.params.push_back({"P_" + std::to_string(n)});
    preco.columns = {ColumnInfo{"VALOR_UNITARIO", FieldType::Float}};
    preco.body = [](RoutineCall& c) {
        double sum = 0;
        // Each argument is multiplied by its one-based position: 1 and 2 in the first two places
        // add 5, swapped they add 4.
        for (size_t n = 0; n < 15; ++n) sum += Number(c.Arg(n)) * static_cast<double>(n + 1);
        c.rows.push_back({Value(sum)});
    };
    r.Register(preco);
}

}  // namespace sqltest
