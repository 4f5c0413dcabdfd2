// Stand-ins of what the collection instructions call: who may give an instruction type
// (KORVA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO), a goods return's link to the
// instructions it gave (KORVA_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO), a title's
// current portfolio (KORVA_FIN.CARTEIRA_ATUAL), and what the database's trigger does to the
// title when an instruction of a title-changing type is given or deleted
// (PKG_INSTRUCAO_COBRANCA.ATUALIZA_TITULO, DESFAZ_ATUALIZACAO_TITULO): the engine has no
// triggers, so the write steps call these in their own transaction.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"

namespace database {

namespace {

using FT = db::FieldType;
using builders::Chave;
using builders::Number;
using builders::Scalar;
using builders::Text;

// An amount as the instruction's complement holds it: "1.234,56", "70,5" or "70.5".
bool LeValor(std::string t, double& valor) {
    while (!t.empty() && t.front() == ' ') t.erase(t.begin());
    while (!t.empty() && t.back() == ' ') t.pop_back();
    if (t.find(',') != std::string::npos) {
        std::string s;
        for (char ch : t)
            if (ch != '.') s += ch == ',' ? '.' : ch;
        t = s;
    }
    if (t.empty()) return false;
    try {
        size_t fim = 0;
        valor = std::stod(t, &fim);
        return fim == t.size();
    } catch (...) {
        return false;
    }
}

// A date as "DD/MM/YYYY", the complement of a due-date instruction.
bool LeData(const std::string& t, int& d, int& m, int& a) {
    if (t.size() != 10 || t[2] != '/' || t[5] != '/') return false;
    try {
        d = std::stoi(t.substr(0, 2));
        m = std::stoi(t.substr(3, 2));
        a = std::stoi(t.substr(6, 4));
    } catch (...) {
        return false;
    }
    return d >= 1 && d <= 31 && m >= 1 && m <= 12 && a > 1900;
}

}  // namespace

void RegisterPkgInstrucaoCobranca(db::RoutineRegistry& registry) {
    // 1 when the session's user may give the type: a type with no users listed is open to
    // everyone, one with users only to them.
    registry.Register(builders::QueryFunction(
        "KORVA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO", FT::Integer, {{"P_CODIGO", FT::Integer}},
        "SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM KORVA_FIN.INSTRUCAO_COBRANCA_USUARIO U "
        "WHERE U.CODIGO_INSTRUCAO_COBRANCA = :P_CODIGO) OR EXISTS (SELECT 1 FROM "
        "KORVA_FIN.INSTRUCAO_COBRANCA_USUARIO U WHERE U.CODIGO_INSTRUCAO_COBRANCA = :P_CODIGO "
        "AND U.USERNAME = USER) THEN 1 ELSE 0 END FROM DUAL"));
    // The portfolio the title is in: its newest row.
    registry.Register(builders::QueryFunction(
        "KORVA_FIN.CARTEIRA_ATUAL", FT::Float, {{"P_SEQUENCIAL", FT::Integer}},
        "SELECT MAX(C.CODIGO_CARTEIRA) FROM KORVA_FIN.CARTEIRA_TITULO_RECEBER C "
        "WHERE C.SEQUENCIAL_TITULO_RECEBER = :P_SEQUENCIAL AND C.DATA = (SELECT MAX(X.DATA) FROM "
        "KORVA_FIN.CARTEIRA_TITULO_RECEBER X WHERE X.SEQUENCIAL_TITULO_RECEBER = :P_SEQUENCIAL)"));
    registry.Register(builders::Procedure(
        "KORVA_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO",
        {{"P_ID_DEVOLUCAO_PEDIDO", FT::Integer}, {"P_SEQUENCIAL_INSTRUCAO", FT::Integer}}, [](db::RoutineCall& c) {
            db::Binds b = Chave("D", c.Arg(0));
            b.push_back({"I", FT::Float, db::ParamDir::In, c.Arg(1)});
            builders::Exec(c,
                           "INSERT INTO KORVA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO (ID_DEVOLUCAO_PEDIDO, "
                           "SEQUENCIAL_INSTRUCAO_RECEBER) VALUES (:D, :I)",
                           b);
        }));
    // The goods-return wizard's record of a return: one row, its key from the sequence.
    registry.Register(builders::Procedure(
        "KORVA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO",
        {{"P_SEQUENCIAL_PEDIDO", FT::Integer},
         {"P_SEQUENCIAL_NOTA_SAIDA", FT::Integer},
         {"P_CODIGO_MOTIVO_DEVOLUCAO", FT::Integer},
         {"P_TIPO_DEVOLUCAO", FT::String},
         {"P_SEQUENCIAL_PEDIDO_ABATIMENTO", FT::Integer},
         {"P_ID_DEVOLUCAO_PEDIDO", FT::Integer, db::ParamDir::Out}},
        [](db::RoutineCall& c) {
            if (Number(c.Arg(0)) <= 0) c.Raise(20001, "Pedido devolvido não informado.");
            const db::Value id = Scalar(c, "SELECT KORVA_VEN.SQ_DEVOLUCAO_PEDIDO.NEXTVAL FROM DUAL", {});
            db::Binds b = Chave("ID", id);
            b.push_back({"P", FT::Float, db::ParamDir::In, c.Arg(0)});
            b.push_back({"N", FT::Float, db::ParamDir::In, c.Arg(1)});
            b.push_back({"M", FT::Float, db::ParamDir::In, c.Arg(2)});
            b.push_back({"T", FT::String, db::ParamDir::In, c.Arg(3)});
            b.push_back({"A", FT::Float, db::ParamDir::In, c.Arg(4)});
            builders::Exec(c,
                           "INSERT INTO KORVA_VEN.DEVOLUCAO_PEDIDO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO, "
                           "DATA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA, CODIGO_MOTIVO_DEVOLUCAO, TIPO_DEVOLUCAO, "
                           "SEQUENCIAL_PEDIDO_ABATIMENTO, USUARIO) VALUES (:ID, :P, SYSDATE, :N, :M, :T, :A, USER)",
                           b);
            c.args[5] = id;
        }));
    // One returned product applied to the returned order. The call names the product, not
    // the item, and an order may carry the product on several items: the quantity given back
    // fills them in their order, each up to what it shipped (its quantity less what was
    // already given back), and every item it reaches gets the discount, the reason and the
    // return type (the first alone when nothing is given back). A product the order does not
    // have, or more than its items shipped, is refused and nothing is written.
    registry.Register(builders::Procedure(
        "KORVA_VEN.PKG_DEVOLUCAO_PEDIDO.ATUALIZA_PEDIDO",
        {{"P_ID_DEVOLUCAO_PEDIDO", FT::Integer},
         {"P_SEQUENCIAL_PEDIDO", FT::Integer},
         {"P_CODIGO_MOTIVO_DEVOLUCAO", FT::Integer},
         {"P_SEQUENCIAL_PRODUTO", FT::Integer},
         {"P_TIPO_DEVOLUCAO", FT::String},
         {"P_DESCONTO", FT::Float},
         {"P_QUANTIDADE_DEVOLVIDA", FT::Float},
         {"P_SEQUENCIAL_PEDIDO_ABATIMENTO", FT::Integer}},
        [](db::RoutineCall& c) {
            db::Binds chave = Chave("P", c.Arg(1));
            chave.push_back({"PR", FT::Float, db::ParamDir::In, c.Arg(3)});
            // Quantities in thousandths, as the columns keep them.
            const auto milesimos = [](double q) { return static_cast<long long>(std::llround(q * 1000)); };
            struct TItem {
                db::Value chave;
                long long livre;
            };
            std::vector<TItem> itens;
            db::ExecResult r = c.engine.Execute(
                "SELECT SEQUENCIAL_ITEM_PEDIDO, NVL(QUANTIDADE, 0) - NVL(QUANTIDADE_DEVOLVIDA, 0) "
                "FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P AND SEQUENCIAL_PRODUTO = :PR "
                "ORDER BY SEQUENCIAL_ITEM_PEDIDO",
                chave);
            while (r.rows && r.rows->Next()) itens.push_back({r.rows->Get(0), std::max(0LL, milesimos(Number(r.rows->Get(1))))});
            if (itens.empty())
                c.Raise(20001, "O produto " + Text(c.Arg(3)) + " não pertence ao pedido " + Text(c.Arg(1)) + ".");
            long long falta = std::max(0LL, milesimos(Number(c.Arg(6))));
            std::vector<std::pair<db::Value, long long>> partes;
            for (const TItem& i : itens) {
                if (falta == 0) break;
                const long long parte = std::min(falta, i.livre);
                if (parte == 0) continue;
                partes.push_back({i.chave, parte});
                falta -= parte;
            }
            if (falta > 0)
                c.Raise(20001, "A quantidade devolvida do produto " + Text(c.Arg(3)) +
                                   " é maior que a quantidade expedida no pedido " + Text(c.Arg(1)) + ".");
            if (partes.empty()) partes.push_back({itens.front().chave, 0});
            for (const auto& [item, parte] : partes) {
                db::Binds b = Chave("I", item);
                b.push_back({"Q", FT::Float, db::ParamDir::In, db::Value(static_cast<double>(parte) / 1000)});
                b.push_back({"D", FT::Float, db::ParamDir::In, c.Arg(5)});
                b.push_back({"M", FT::Float, db::ParamDir::In, c.Arg(2)});
                b.push_back({"T", FT::String, db::ParamDir::In, c.Arg(4)});
                builders::Exec(c,
                               "UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_DEVOLVIDA = NVL(QUANTIDADE_DEVOLVIDA, 0) + "
                               ":Q, DESCONTO = :D, CODIGO_MOTIVO_DEVOLUCAO = :M, TIPO_DEVOLUCAO = :T "
                               "WHERE SEQUENCIAL_ITEM_PEDIDO = :I",
                               b);
            }
        }));
    // A title-changing type ('V' a rebate of the complement on the value, 'D' the due date
    // set to the complement) changes the open title and keeps what it replaced.
    registry.Register(builders::Procedure(
        "KORVA_FIN.PKG_INSTRUCAO_COBRANCA.ATUALIZA_TITULO", {{"P_SEQUENCIAL_INSTRUCAO", FT::Integer}},
        [](db::RoutineCall& c) {
            db::Binds i = Chave("I", c.Arg(0));
            db::ExecResult r = c.engine.Execute(
                "SELECT C.CAMPO_MODIFICACAO, I.COMPLEMENTO, T.VALOR, TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY'), "
                "T.SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.INSTRUCAO_TITULO I, KORVA_FIN.INSTRUCAO_COBRANCA C, "
                "KORVA_FIN.TITULO_RECEBER T WHERE C.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA "
                "AND T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER AND NVL(C.ATUALIZA_TITULO, 0) = 1 "
                "AND T.DATA_BAIXA IS NULL AND I.SEQUENCIAL_INSTRUCAO_RECEBER = :I",
                i);
            if (!r.rows || !r.rows->Next()) return;
            const std::string campo = Text(r.rows->Get(0));
            const std::string complemento = Text(r.rows->Get(1));
            db::Binds b = Chave("I", c.Arg(0));
            b.push_back({"T", FT::Float, db::ParamDir::In, r.rows->Get(4)});
            if (campo == "V") {
                double abatimento = 0;
                if (!LeValor(complemento, abatimento))
                    c.Raise(20001, "Complemento da instrução não é um valor: " + complemento);
                const double anterior = Number(r.rows->Get(2));
                if (abatimento > anterior + 0.005)
                    c.Raise(20001, "O abatimento é maior que o valor do título!");
                b.push_back({"V", FT::Float, db::ParamDir::In, db::Value(abatimento)});
                builders::Exec(c,
                               "UPDATE KORVA_FIN.INSTRUCAO_TITULO SET CONTEUDO_ANTERIOR = (SELECT TO_CHAR(T.VALOR) "
                               "FROM KORVA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :T) "
                               "WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :I",
                               b);
                builders::Exec(c,
                               "UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR = ROUND(VALOR - :V, 2) "
                               "WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                               b);
            } else if (campo == "D") {
                int d = 0, m = 0, a = 0;
                if (!LeData(complemento, d, m, a))
                    c.Raise(20001, "Complemento da instrução não é uma data: " + complemento);
                b.push_back({"V", FT::String, db::ParamDir::In, db::Value(complemento)});
                builders::Exec(c,
                               "UPDATE KORVA_FIN.INSTRUCAO_TITULO SET CONTEUDO_ANTERIOR = (SELECT "
                               "TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY') FROM KORVA_FIN.TITULO_RECEBER T "
                               "WHERE T.SEQUENCIAL_TITULO_RECEBER = :T) WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :I",
                               b);
                builders::Exec(c,
                               "UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = TO_DATE(:V, 'DD/MM/YYYY') "
                               "WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                               b);
            }
        }));
    // Before an instruction of a title-changing type is deleted: the title gets back what
    // the instruction replaced.
    registry.Register(builders::Procedure(
        "KORVA_FIN.PKG_INSTRUCAO_COBRANCA.DESFAZ_ATUALIZACAO_TITULO", {{"P_SEQUENCIAL_INSTRUCAO", FT::Integer}},
        [](db::RoutineCall& c) {
            db::Binds i = Chave("I", c.Arg(0));
            db::ExecResult r = c.engine.Execute(
                "SELECT C.CAMPO_MODIFICACAO, I.CONTEUDO_ANTERIOR, I.SEQUENCIAL_TITULO_RECEBER "
                "FROM KORVA_FIN.INSTRUCAO_TITULO I, KORVA_FIN.INSTRUCAO_COBRANCA C "
                "WHERE C.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA AND NVL(C.ATUALIZA_TITULO, 0) = 1 "
                "AND I.CONTEUDO_ANTERIOR IS NOT NULL AND I.SEQUENCIAL_INSTRUCAO_RECEBER = :I",
                i);
            if (!r.rows || !r.rows->Next()) return;
            const std::string campo = Text(r.rows->Get(0));
            db::Binds b = Chave("T", r.rows->Get(2));
            b.push_back({"V", FT::String, db::ParamDir::In, db::Value(Text(r.rows->Get(1)))});
            if (campo == "V") {
                double anterior = 0;
                if (!LeValor(Text(r.rows->Get(1)), anterior)) return;
                b.back() = {"V", FT::Float, db::ParamDir::In, db::Value(anterior)};
                builders::Exec(c, "UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR = :V WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                               b);
            } else if (campo == "D") {
                builders::Exec(c,
                               "UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = TO_DATE(:V, 'DD/MM/YYYY') "
                               "WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                               b);
            }
        }));
}

}  // namespace database
