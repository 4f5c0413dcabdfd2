// Stand-ins of what the settlement of receivable titles relies on in the database: a
// title's fine, interest, open and updated values on a base day
// (KORVA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA, VALOR_MORA, VALOR_ABERTO, VALOR_ATUALIZADO), what
// was settled up to a day and what was cancelled (VALOR_LIQUIDADO, VALOR_CANCELADO), its
// open value in its profit-and-loss index (KORVA_FIN.VALOR_TITULO_LUCRO_PERDA),
// who may use a write-off type and which bank accounts it may move
// (KORVA_FIN.PKG_TIPO_BAIXA), and the rules the database's triggers keep: receipts that
// cover a title settle it and deleting them reopens it (PKG_TITULO_RECEBER.ATUALIZA_BAIXA),
// a recorded conversion settles its origins with kind-V receipts and undoing it removes
// its destination titles (PKG_CONVERSAO_RECEBER.REGISTRA, DESFAZ), and a cheque goes with
// its receipts (PKG_CHEQUE_PRE.EXCLUIR). The engine has no triggers: the write steps call
// these in their own transaction.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"
#include "platform/core/Decimal.h"

namespace database {

namespace {

using FT = db::FieldType;
using builders::Chave;
using builders::Number;
using builders::QueryFunction;

// The title's due date passed on the base day.
const std::string kAtrasado = "T.DATA_VENCIMENTO IS NOT NULL AND TRUNC(:P_DATA_BASE) > TRUNC(T.DATA_VENCIMENTO)";
const std::string kAberto = "(NVL(T.VALOR, 0) - NVL(T.VALOR_RECEBIDO, 0))";
// What the title's receipts of one table charged as additions, and the day of its last one
// (the due day when none came later).
std::string AcrescimosEm(const char* tabela) {
    return std::string("(SELECT NVL(SUM(NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0)), 0) FROM ") + tabela +
           " R WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)";
}
std::string UltimoEm(const char* tabela) {
    return std::string("NVL((SELECT TRUNC(MAX(R.DATA)) FROM ") + tabela +
           " R WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER), TRUNC(T.DATA_VENCIMENTO))";
}
const std::string kAcrescimosCobrados = "(" + AcrescimosEm("KORVA_FIN.RECEBIMENTO_FATURA") + " + " +
                                        AcrescimosEm("KORVA_FIN.RECEBIMENTO_TITULO") + " + " +
                                        AcrescimosEm("KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE") + ")";
// The rebate still to grant, as the open-title view keeps it (what earlier receipts gave as
// discounts is not given again); none once the title is settled.
const std::string kAbatimento =
    "NVL((SELECT V.ABATIMENTO FROM KORVA_FIN.V_TITULO_RECEBER_ABERTO V "
    "WHERE V.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER), 0)";
// Interest runs from the due day, or from the last receipt after it.
const std::string kInicioMora = "GREATEST(TRUNC(T.DATA_VENCIMENTO), " + UltimoEm("KORVA_FIN.RECEBIMENTO_FATURA") + ", " +
                                UltimoEm("KORVA_FIN.RECEBIMENTO_TITULO") + ", " +
                                UltimoEm("KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE") + ")";
// The fixed fine once per title: what earlier receipts charged as additions is not charged
// again. The daily interest (an amount for the whole value) on what is left, for the days
// since.
const std::string kMulta = "CASE WHEN " + kAtrasado + " THEN GREATEST(NVL(T.MULTA, 0) - " + kAcrescimosCobrados +
                           ", 0) ELSE 0 END";
const std::string kMora = "CASE WHEN " + kAtrasado + " AND NVL(T.VALOR, 0) <> 0 AND TRUNC(:P_DATA_BASE) > " +
                          kInicioMora + " THEN ROUND(NVL(T.MORA_DIARIA, 0) * " + "(NVL(T.VALOR, 0) - NVL(T.VALOR_RECEBIDO, 0))" +
                          " / T.VALOR * (TRUNC(:P_DATA_BASE) - " + kInicioMora + "), 2) ELSE 0 END";
// The early-payment discount: a percentage of the open value up to its day.
const std::string kDesconto =
    "CASE WHEN T.DATA_DESCONTO IS NOT NULL AND TRUNC(:P_DATA_BASE) <= TRUNC(T.DATA_DESCONTO) "
    "THEN ROUND(NVL(T.DESCONTO, 0) / 100 * " + kAberto + ", 2) ELSE 0 END";
const std::string kDoTitulo = " FROM KORVA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :P_SEQUENCIAL";

// The title's receipts of every kind (bind :key the title): day, type, gross amount and
// whether it is a direct write-off.
std::string Recebimentos(const std::string& key) {
    return "SELECT R.DATA, R.CODIGO_TIPO_BAIXA, R.VALOR_BRUTO, 1 DIRETO FROM KORVA_FIN.RECEBIMENTO_FATURA R "
           "WHERE R.SEQUENCIAL_TITULO_RECEBER = :" + key +
           " UNION ALL SELECT R.DATA, R.CODIGO_TIPO_BAIXA, R.VALOR_BRUTO, 0 FROM KORVA_FIN.RECEBIMENTO_TITULO R "
           "WHERE R.SEQUENCIAL_TITULO_RECEBER = :" + key +
           " UNION ALL SELECT R.DATA, R.CODIGO_TIPO_BAIXA, R.VALOR_BRUTO, 0 FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE R "
           "WHERE R.SEQUENCIAL_TITULO_RECEBER = :" + key;
}
const std::string kRecebimentos = Recebimentos("T");

void AtualizaBaixa(db::RoutineCall& c, const db::Value& titulo) {
    db::Binds t = Chave("T", titulo);
    const db::Value valor = builders::Scalar(
        c, "SELECT NVL(VALOR, 0) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T", t);
    if (valor.IsNull()) return;
    double recebido = 0, ultimaData = 0;
    bool algum = false;
    db::Value tipo;
    db::ExecResult r = c.engine.Execute(kRecebimentos, t);
    while (r.rows && r.rows->Next()) {
        recebido = core::RoundDecimal(recebido + Number(r.rows->Get(2)), 2);
        const double dia = Number(r.rows->Get(0));
        if (!algum || dia >= ultimaData) {
            ultimaData = dia;
            tipo = r.rows->Get(1);
        }
        algum = true;
    }
    // Receipts settle the title when they reach its value (a conversion's receipt is what was
    // open); a smaller cash or payroll receipt leaves the rest open. A cancellation closes it
    // whatever its amount, and so does a direct receipt of 0 (a full return).
    const bool fecha =
        Number(builders::Scalar(c,
                                "SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_FATURA R WHERE R.SEQUENCIAL_TITULO_RECEBER = :T "
                                "AND (NVL(R.VALOR_BRUTO, 0) = 0 OR EXISTS (SELECT 1 FROM KORVA_FIN.TIPO_BAIXA B "
                                "WHERE B.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA AND B.TIPO = 'N'))",
                                t)) > 0;
    const bool liquidado = algum && (fecha || recebido >= core::RoundDecimal(Number(valor), 2));
    db::Binds b = t;
    b.push_back({"RECEBIDO", FT::Float, db::ParamDir::In, db::Value(recebido)});
    b.push_back({"DATA", FT::DateTime, db::ParamDir::In, liquidado ? db::Value(std::floor(ultimaData)) : db::Value()});
    b.push_back({"TIPO", FT::Float, db::ParamDir::In, liquidado ? tipo : db::Value()});
    b.push_back({"LIQUIDADO", FT::Integer, db::ParamDir::In, db::Value(liquidado ? 1 : 0)});
    builders::Exec(c,
                   "UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = :RECEBIDO, DATA_BAIXA = :DATA, "
                   "CODIGO_TIPO_BAIXA = :TIPO, USUARIO_BAIXA = CASE WHEN :LIQUIDADO = 1 THEN USER ELSE NULL END "
                   "WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                   b);
}

std::vector<db::Value> Coluna(db::RoutineCall& c, const char* sql, db::Binds b) {
    std::vector<db::Value> v;
    db::ExecResult r = c.engine.Execute(sql, b);
    while (r.rows && r.rows->Next()) v.push_back(r.rows->Get(0));
    return v;
}

// The origin titles of a conversion.
std::vector<db::Value> Origens(db::RoutineCall& c, const db::Binds& conversao) {
    return Coluna(c,
                  "SELECT I.SEQUENCIAL_TITULO_ORIGEM FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER I "
                  "WHERE I.SEQUENCIAL_CONVERSAO = :C AND I.SEQUENCIAL_TITULO_ORIGEM IS NOT NULL",
                  conversao);
}

}  // namespace

void AtualizaBaixaTituloReceber(db::RoutineCall& c, const db::Value& titulo) { AtualizaBaixa(c, titulo); }

void RegisterPkgLiquidacao(db::RoutineRegistry& registry) {
    const std::vector<db::RoutineParam> tituloDia = {{"P_SEQUENCIAL", FT::Integer}, {"P_DATA_BASE", FT::Date}};
    registry.Register(QueryFunction("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", FT::Float, {{"P_SEQUENCIAL", FT::Integer}},
                                    "SELECT " + kAberto + kDoTitulo));
    registry.Register(
        QueryFunction("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA", FT::Float, tituloDia, "SELECT " + kMulta + kDoTitulo));
    registry.Register(
        QueryFunction("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_MORA", FT::Float, tituloDia, "SELECT " + kMora + kDoTitulo));
    // What settles the title on the base day: open, plus fine and interest, less the
    // early-payment discount and the rebate still to grant.
    registry.Register(QueryFunction("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO", FT::Float, tituloDia,
                                    "SELECT ROUND(" + kAberto + " + " + kMulta + " + " + kMora + " - " + kDesconto +
                                        " - " + kAbatimento + ", 2)" + kDoTitulo));
    // What was received of a title: its settlement's receipts of every kind (gross, as
    // ATUALIZA_BAIXA sums them) and the receipts recorded with the title itself; 0 when none.
    registry.Register(QueryFunction(
        "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS", FT::Float, {{"P_SEQUENCIAL_TITULO_RECEBER", FT::Integer}},
        "SELECT NVL(SUM(X.VALOR_BRUTO), 0) FROM (" + Recebimentos("P_SEQUENCIAL_TITULO_RECEBER") +
            " UNION ALL SELECT NULL, NULL, R.VALOR, 0 FROM KORVA_FIN.RECEBIMENTO_TITULO_RECEBER R"
            " WHERE R.SEQUENCIAL_TITULO_RECEBER = :P_SEQUENCIAL_TITULO_RECEBER) X"));
    // What was settled of a title up to a day, in its own currency: the gross of its
    // receipts of every kind dated on or before the day (the index names the title's
    // currency, in which receipts are kept). 0 when none.
    registry.Register(QueryFunction(
        "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO", FT::Float,
        {{"P_SEQUENCIAL", FT::Integer}, {"P_DATA", FT::Date}, {"P_CODIGO_INDICE", FT::Integer}},
        "SELECT NVL(SUM(X.VALOR_BRUTO), 0) FROM (" + Recebimentos("P_SEQUENCIAL") +
            ") X WHERE X.DATA IS NULL OR TRUNC(X.DATA) <= TRUNC(:P_DATA)"));
    // What of a title's settlements was cancelled: the sum of its cancelled write-offs.
    registry.Register(QueryFunction("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO", FT::Float,
                                    {{"P_SEQUENCIAL", FT::Integer}},
                                    "SELECT NVL(SUM(C.VALOR), 0) FROM KORVA_FIN.CANCELAMENTO_BAIXA_RECEBER C "
                                    "WHERE C.SEQUENCIAL_TITULO_RECEBER = :P_SEQUENCIAL"));
    // A title's open value in its profit-and-loss index on a day, to the cent; null without
    // a quotation.
    registry.Register(QueryFunction("KORVA_FIN.VALOR_TITULO_LUCRO_PERDA", FT::Float,
                                    {{"P_SEQUENCIAL", FT::Integer}, {"P_DATA", FT::Date}},
                                    "SELECT ROUND(" + kAberto +
                                        " * KORVA_FIN.VALOR_INDICE(T.CODIGO_INDICE_LUCRO_PERDA, :P_DATA), 2)" +
                                        kDoTitulo));
    // 1 when the session's user may use the type: a type with no users listed is open to all.
    registry.Register(QueryFunction(
        "KORVA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO", FT::Integer, {{"P_CODIGO", FT::Integer}},
        "SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM KORVA_FIN.TIPO_BAIXA_USUARIO U "
        "WHERE U.CODIGO_TIPO_BAIXA = :P_CODIGO) OR EXISTS (SELECT 1 FROM KORVA_FIN.TIPO_BAIXA_USUARIO U "
        "WHERE U.CODIGO_TIPO_BAIXA = :P_CODIGO AND U.USERNAME = USER) THEN 1 ELSE 0 END FROM DUAL"));
    // 1 when the type may move the account: its own account, any when it names none or lets
    // the clerk change it.
    registry.Register(QueryFunction(
        "KORVA_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE", FT::Integer, {{"P_TIPO", FT::Float}, {"P_CONTA", FT::Integer}},
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM KORVA_FIN.TIPO_BAIXA B WHERE B.CODIGO_TIPO_BAIXA = :P_TIPO "
        "AND (B.SEQUENCIAL_CONTA_CORRENTE IS NULL OR B.SEQUENCIAL_CONTA_CORRENTE = :P_CONTA "
        "OR NVL(B.PERMITE_ALTERAR_CONTA, 0) <> 0)) THEN 1 ELSE 0 END FROM DUAL"));
    // The title's settlement from its receipts: VALOR_RECEBIDO their gross sum; settled
    // (DATA_BAIXA the newest receipt's day, its type, the user) once they cover the value
    // or one of them is a direct write-off; open again otherwise.
    registry.Register(builders::Procedure("KORVA_FIN.PKG_TITULO_RECEBER.ATUALIZA_BAIXA",
                                          {{"P_SEQUENCIAL_TITULO_RECEBER", FT::Integer}},
                                          [](db::RoutineCall& c) { AtualizaBaixa(c, c.Arg(0)); }));
    // A recorded conversion: each origin title gets a receipt of its open value under the
    // type it was converted with, on the conversion's day, and is settled.
    registry.Register(builders::Procedure(
        "KORVA_FIN.PKG_CONVERSAO_RECEBER.REGISTRA", {{"P_SEQUENCIAL_CONVERSAO", FT::Integer}}, [](db::RoutineCall& c) {
            const db::Binds conv = Chave("C", c.Arg(0));
            for (const db::Value& titulo :
                 Origens(c, conv)) {
                db::Binds b = conv;
                b.push_back({"T", FT::Float, db::ParamDir::In, titulo});
                builders::Exec(
                    c,
                    "INSERT INTO KORVA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
                    "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA) "
                    "SELECT KORVA_FIN.SQ_RECEBIMENTO_FATURA.NEXTVAL, T.SEQUENCIAL_TITULO_RECEBER, I.TIPO_BAIXA, "
                    "NVL(T.VALOR, 0) - NVL(T.VALOR_RECEBIDO, 0), NVL(T.VALOR, 0) - NVL(T.VALOR_RECEBIDO, 0), 0, 0, 0, 0, "
                    "C.DATA FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.ITEM_CONVERSAO_RECEBER I, "
                    "KORVA_FIN.CONVERSAO_TITULO_RECEBER C WHERE T.SEQUENCIAL_TITULO_RECEBER = :T "
                    "AND I.SEQUENCIAL_TITULO_ORIGEM = T.SEQUENCIAL_TITULO_RECEBER AND I.SEQUENCIAL_CONVERSAO = :C "
                    "AND C.SEQUENCIAL_CONVERSAO = I.SEQUENCIAL_CONVERSAO",
                    b);
                AtualizaBaixa(c, titulo);
            }
        }));
    // Before a conversion's rows are deleted: its origins' kind-V receipts go and the
    // origins are open again; its destination titles are removed.
    registry.Register(builders::Procedure(
        "KORVA_FIN.PKG_CONVERSAO_RECEBER.DESFAZ", {{"P_SEQUENCIAL_CONVERSAO", FT::Integer}}, [](db::RoutineCall& c) {
            const db::Binds conv = Chave("C", c.Arg(0));
            for (const db::Value& titulo :
                 Origens(c, conv)) {
                const db::Binds t = Chave("T", titulo);
                builders::Exec(c,
                               "DELETE FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = :T "
                               "AND CODIGO_TIPO_BAIXA IN (SELECT B.CODIGO_TIPO_BAIXA FROM KORVA_FIN.TIPO_BAIXA B "
                               "WHERE B.TIPO = 'V')",
                               t);
                AtualizaBaixa(c, titulo);
            }
            builders::Exec(c,
                           "DELETE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT "
                           "I.SEQUENCIAL_TITULO_DESTINO FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER I WHERE "
                           "I.SEQUENCIAL_CONVERSAO = :C AND I.SEQUENCIAL_TITULO_DESTINO IS NOT NULL)",
                           conv);
        }));
    // A cheque removed with its links and the cheque receipts no other cheque pays; their
    // titles are open again unless other receipts still cover them.
    registry.Register(builders::Procedure(
        "KORVA_FIN.PKG_CHEQUE_PRE.EXCLUIR", {{"P_SEQUENCIAL_CHEQUE_PRE", FT::Integer}}, [](db::RoutineCall& c) {
            const db::Binds ch = Chave("CH", c.Arg(0));
            std::set<double> titulos;
            for (const db::Value& t :
                 Coluna(c,
                        "SELECT R.SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE R, "
                        "KORVA_FIN.LINK_RECEBIMENTO_CHEQUE L WHERE L.ID_RECEBIMENTO_TITULO_CHEQUE = "
                        "R.ID_RECEBIMENTO_TITULO_CHEQUE AND L.SEQUENCIAL_CHEQUE_PRE = :CH",
                        ch))
                titulos.insert(Number(t));
            const std::vector<db::Value> recebimentos =
                Coluna(c,
                       "SELECT L.ID_RECEBIMENTO_TITULO_CHEQUE FROM KORVA_FIN.LINK_RECEBIMENTO_CHEQUE L "
                       "WHERE L.SEQUENCIAL_CHEQUE_PRE = :CH",
                       ch);
            builders::Exec(c, "DELETE FROM KORVA_FIN.LINK_RECEBIMENTO_CHEQUE WHERE SEQUENCIAL_CHEQUE_PRE = :CH", ch);
            for (const db::Value& r : recebimentos)
                builders::Exec(c,
                               "DELETE FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE WHERE ID_RECEBIMENTO_TITULO_CHEQUE = :R "
                               "AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.LINK_RECEBIMENTO_CHEQUE L "
                               "WHERE L.ID_RECEBIMENTO_TITULO_CHEQUE = :R)",
                               Chave("R", r));
            builders::Exec(c, "DELETE FROM KORVA_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = :CH", ch);
            for (double t : titulos) AtualizaBaixa(c, db::Value(t));
        }));
}

}  // namespace database
