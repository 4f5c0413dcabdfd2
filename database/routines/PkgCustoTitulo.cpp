// Stand-ins of what the payables editor calls around a title's cost allocation, its
// occurrences and its invoice: the allocation made from the purchase invoice or from a
// stored allocation table, the ledger account behind a commitment, whether an account has
// children, whether the user may use an occurrence type, what was paid of a title, the
// purchase orders an invoice delivers and a freight invoice's distribution by what it carries.
// The functions are one query each, so they run the same on both engines.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"
#include "platform/core/Decimal.h"

namespace database {

using FT = db::FieldType;
using builders::Exec;
using builders::Inteiro;
using builders::Number;
using builders::Procedure;
using builders::QueryFunction;
using builders::Scalar;

namespace {

std::int64_t ProximaLinhaCusto(db::RoutineCall& c) {
    return Inteiro(Scalar(c, "SELECT KORVA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL FROM DUAL", {}));
}

void InsereLinhaCusto(db::RoutineCall& c, const db::Value& titulo, const db::Value& empenho, const db::Value& objeto,
                      double valor) {
    Exec(c,
         "INSERT INTO KORVA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, "
         "CODIGO_OBJETO_CUSTO, VALOR, ORIGEM) VALUES (:ID, :TITULO, :EMPENHO, :OBJETO, :VALOR, 'A')",
         {{"ID", FT::Integer, db::ParamDir::In, db::Value(ProximaLinhaCusto(c))},
          {"TITULO", FT::Integer, db::ParamDir::In, titulo},
          {"EMPENHO", FT::Integer, db::ParamDir::In, empenho},
          {"OBJETO", FT::Integer, db::ParamDir::In, objeto},
          {"VALOR", FT::Float, db::ParamDir::In, db::Value(valor)}});
}

double ValorTitulo(db::RoutineCall& c, const db::Value& titulo) {
    return Number(Scalar(c, "SELECT VALOR FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                         builders::Chave("T", titulo)));
}

}  // namespace

void RegisterPkgCustoTitulo(db::RoutineRegistry& registry) {
    // (invoice, title, due date): the title's generated lines become one line of the
    // invoice's commitment and cost object for the title's whole value; lines typed by hand
    // stay. An invoice without a commitment generates nothing.
    registry.Register(Procedure(
        "KORVA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR",
        {{"P_SEQUENCIAL_NOTA_ENTRADA", FT::Integer}, {"P_SEQUENCIAL_TITULO_PAGAR", FT::Integer}, {"P_DATA_VENCIMENTO", FT::Date}},
        [](db::RoutineCall& c) {
            db::Binds nota = builders::Chave("N", c.Arg(0));
            db::ExecResult r = c.engine.Execute(
                "SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                nota);
            if (!r.rows || !r.rows->Next()) return;
            const db::Value empenho = r.rows->Get(0), objeto = r.rows->Get(1);
            if (empenho.IsNull() || builders::Text(empenho).empty()) return;
            Exec(c, "DELETE FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T AND ORIGEM = 'A'",
                 builders::Chave("T", c.Arg(1)));
            InsereLinhaCusto(c, c.Arg(1), db::Value(Number(empenho)), objeto, ValorTitulo(c, c.Arg(1)));
        }));
    // (table, title): one line per item of the table, its share of the title's value rounded
    // to the cent; the last item takes what the rounding left, so the lines add up to the value.
    registry.Register(Procedure(
        "KORVA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR",
        {{"P_ID_TABELA_RATEIO", FT::Integer}, {"P_SEQUENCIAL_TITULO_PAGAR", FT::Integer}}, [](db::RoutineCall& c) {
            db::Binds tabela = builders::Chave("T", c.Arg(0));
            db::ExecResult r = c.engine.Execute(
                "SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL FROM KORVA_GER.TABELA_RATEIO_ITEM "
                "WHERE ID_TABELA_RATEIO = :T ORDER BY ID_TABELA_RATEIO_ITEM",
                tabela);
            struct Item {
                db::Value empenho, objeto;
                double percentual;
            };
            std::vector<Item> itens;
            while (r.rows && r.rows->Next()) itens.push_back({r.rows->Get(0), r.rows->Get(1), Number(r.rows->Get(2))});
            const double valor = ValorTitulo(c, c.Arg(1));
            double distribuido = 0;
            for (size_t i = 0; i < itens.size(); ++i) {
                const double parte = i + 1 == itens.size()
                                         ? core::RoundDecimal(valor - distribuido, 2)
                                         : core::RoundDecimal(valor * itens[i].percentual / 100.0, 2);
                distribuido = core::DecimalValue(distribuido + parte);
                InsereLinhaCusto(c, c.Arg(1), itens[i].empenho, itens[i].objeto, parte);
            }
        }));
    // 1 when some account names the account as its parent, else 0.
    registry.Register(QueryFunction("KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS", FT::Float,
                                    {{"P_CODIGO_CONTA_CONTABIL", FT::Integer}},
                                    "SELECT DECODE(COUNT(*), 0, 0, 1) FROM KORVA_FIS.CONTA_CONTABIL F "
                                    "WHERE F.CONTA_SUPERIOR = :P_CODIGO_CONTA_CONTABIL"));
    // The ledger account a commitment is booked to for the company and cost object (an
    // empty object matches the commitment's link without one); null when it has none.
    registry.Register(QueryFunction(
        "KORVA_FIN.PROCURA_CONTA_EMPENHO", FT::Integer,
        {{"P_CODIGO_EMPENHO", FT::Integer}, {"P_CODIGO_EMPRESA", FT::Integer}, {"P_CODIGO_OBJETO_CUSTO", FT::Integer}},
        "SELECT MIN(E.CODIGO_CONTA_CONTABIL) FROM KORVA_GER.EMPENHO_CONTA E "
        "WHERE E.CODIGO_EMPENHO = :P_CODIGO_EMPENHO AND E.CODIGO_EMPRESA = :P_CODIGO_EMPRESA "
        "AND NVL(E.CODIGO_OBJETO_CUSTO, 0) = NVL(:P_CODIGO_OBJETO_CUSTO, 0)"));
    // 1 when the connected user may use the occurrence type: a type granted to nobody is
    // open to all, one granted to some users only to them.
    registry.Register(QueryFunction(
        "KORVA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO", FT::Float, {{"P_ID_OCORRENCIA_PAGAR", FT::Integer}},
        "SELECT CASE WHEN COUNT(*) = 0 THEN 1 WHEN SUM(DECODE(U.USUARIO, UPPER(TRIM(USER)), 1, 0)) > 0 THEN 1 "
        "ELSE 0 END FROM KORVA_FIN.OCORRENCIA_PAGAR_USUARIO U WHERE U.ID_OCORRENCIA_PAGAR = :P_ID_OCORRENCIA_PAGAR"));
    // The purchase orders the invoice delivers as one text, "number/year" by year and number,
    // separated by ", "; empty (null) when it delivers none.
    registry.Register(QueryFunction(
        "KORVA_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA", FT::String,
        {{"P_SEQUENCIAL_NOTA_ENTRADA", FT::Integer}},
        "SELECT LISTAGG(O.NUMERO_ORDEM_COMPRA || '/' || O.ANO_ORDEM_COMPRA, ', ') "
        "WITHIN GROUP (ORDER BY O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA) "
        "FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE O WHERE O.SEQUENCIAL_NOTA_ENTRADA = :P_SEQUENCIAL_NOTA_ENTRADA"));
    // (invoice): a freight invoice's distribution follows what it carries. Its automatic lines
    // ('A') are made again from the lines of the invoices it carries, summed by commitment, cost
    // object and account; each sum takes its share of what the lines typed by hand leave of the
    // freight invoice's value, in cents, the last one what the rounding left. An invoice that
    // carries nothing distributed, or has nothing left to share, keeps only its typed lines.
    registry.Register(Procedure(
        "KORVA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_NOTA_FRETE", {{"P_SEQUENCIAL_NOTA_ENTRADA", FT::Integer}},
        [](db::RoutineCall& c) {
            db::Binds nota = builders::Chave("N", c.Arg(0));
            auto centavos = [](const db::Value& v) { return static_cast<std::int64_t>(std::llround(Number(v) * 100)); };
            Exec(c, "DELETE FROM KORVA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND ORIGEM = 'A'", nota);
            const std::int64_t aRatear =
                centavos(Scalar(c, "SELECT NVL(VALOR_TOTAL, 0) FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                                nota)) -
                centavos(Scalar(c, "SELECT NVL(SUM(VALOR), 0) FROM KORVA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                                nota));
            if (aRatear <= 0) return;
            struct Linha {
                db::Value empenho, objeto, conta;
                std::int64_t base;
            };
            std::vector<Linha> linhas;
            std::int64_t total = 0;
            db::ExecResult r = c.engine.Execute(
                "SELECT C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO, C.CODIGO_CONTA_CONTABIL, SUM(C.VALOR) "
                "FROM KORVA_MAT.FRETE_NOTA_ENTRADA F "
                "JOIN KORVA_MAT.NOTA_ENTRADA_CUSTO C ON C.SEQUENCIAL_NOTA_ENTRADA = F.SEQUENCIAL_NOTA_ENTRADA "
                "WHERE F.SEQUENCIAL_NOTA_FRETE = :N "
                "GROUP BY C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO, C.CODIGO_CONTA_CONTABIL "
                "ORDER BY NVL(C.CODIGO_EMPENHO, 0), NVL(C.CODIGO_OBJETO_CUSTO, 0), NVL(C.CODIGO_CONTA_CONTABIL, 0)",
                nota);
            while (r.rows && r.rows->Next()) {
                const std::int64_t base = centavos(r.rows->Get(3));
                if (base <= 0) continue;
                linhas.push_back({r.rows->Get(0), r.rows->Get(1), r.rows->Get(2), base});
                total += base;
            }
            std::int64_t distribuido = 0;
            for (size_t i = 0; i < linhas.size(); ++i) {
                // Half a cent up: the share of a whole number of cents, rounded.
                const std::int64_t parte =
                    i + 1 == linhas.size()
                        ? aRatear - distribuido
                        : static_cast<std::int64_t>((static_cast<__int128>(aRatear) * linhas[i].base * 2 + total) /
                                                    (static_cast<__int128>(total) * 2));
                distribuido += parte;
                Exec(c,
                     "INSERT INTO KORVA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, "
                     "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, VALOR, ORIGEM) "
                     "VALUES (KORVA_MAT.SQ_NOTA_ENTRADA_CUSTO.NEXTVAL, :N, :E, :O, :C, :V, 'A')",
                     {{"N", FT::Integer, db::ParamDir::In, c.Arg(0)},
                      {"E", FT::Integer, db::ParamDir::In, linhas[i].empenho},
                      {"O", FT::Integer, db::ParamDir::In, linhas[i].objeto},
                      {"C", FT::Integer, db::ParamDir::In, linhas[i].conta},
                      {"V", FT::Float, db::ParamDir::In, db::Value(static_cast<double>(parte) / 100.0)}});
            }
        }));
    // What was paid of the title, all payments.
    registry.Register(QueryFunction("KORVA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO", FT::Float, {{"P_SEQUENCIAL", FT::Integer}},
                                    "SELECT NVL(SUM(P.VALOR), 0) FROM KORVA_FIN.PAGAMENTO_TITULO P "
                                    "WHERE P.SEQUENCIAL_TITULO_PAGAR = :P_SEQUENCIAL"));
}

}  // namespace database
