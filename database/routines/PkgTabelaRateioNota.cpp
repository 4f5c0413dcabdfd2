// A stored distribution table applied to a purchase invoice: what is still to distribute of
// the invoice shared by the table's percentages.
#include <cmath>
#include <cstdint>
#include <vector>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"

namespace database {

namespace {
using FT = db::FieldType;
}  // namespace

void RegisterPkgTabelaRateioNota(db::RoutineRegistry& registry) {
    // (table, invoice): the invoice's total less its rows already stored, in cents, one 'M'
    // row per item of the table at its percentage (halves away from zero), the last taking
    // what rounding left. Rows already there are kept; nothing is written when nothing is left.
    registry.Register(builders::Procedure(
        "KORVA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_NOTA_ENTRADA_CUSTO",
        {{"P_ID_TABELA_RATEIO", FT::Integer}, {"P_SEQUENCIAL_NOTA_ENTRADA", FT::Integer}}, [](db::RoutineCall& c) {
            const db::Binds nota = builders::Chave("N", c.Arg(1));
            const db::Value resto = builders::Scalar(
                c,
                "SELECT N.VALOR_TOTAL - NVL((SELECT SUM(C.VALOR) FROM KORVA_MAT.NOTA_ENTRADA_CUSTO C "
                "WHERE C.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA), 0) "
                "FROM KORVA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :N",
                nota);
            if (resto.IsNull()) return;
            const std::int64_t centavos = std::llround(builders::Number(resto) * 100);
            if (centavos <= 0) return;
            struct Parte {
                db::Value empenho, objeto;
                std::int64_t percentual;  // in ten-thousandths of a per cent
            };
            std::vector<Parte> partes;
            db::Binds tabela = builders::Chave("T", c.Arg(0));
            db::ExecResult r = c.engine.Execute(
                "SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, NVL(PERCENTUAL, 0) FROM KORVA_GER.TABELA_RATEIO_ITEM "
                "WHERE ID_TABELA_RATEIO = :T ORDER BY ID_TABELA_RATEIO_ITEM",
                tabela);
            while (r.rows && r.rows->Next())
                partes.push_back({r.rows->Get(0), r.rows->Get(1),
                                  std::llround(builders::Number(r.rows->Get(2)) * 10000)});
            std::int64_t dado = 0;
            for (std::size_t i = 0; i < partes.size(); ++i) {
                const std::int64_t produto = centavos * partes[i].percentual;
                const std::int64_t parte = i + 1 < partes.size() ? (produto + 500000) / 1000000 : centavos - dado;
                dado += parte;
                db::Binds b = nota;
                b.push_back({"E", FT::Integer, db::ParamDir::In, partes[i].empenho});
                b.push_back({"O", FT::Integer, db::ParamDir::In, partes[i].objeto});
                b.push_back({"V", FT::Float, db::ParamDir::In, db::Value(static_cast<double>(parte) / 100.0)});
                builders::Exec(c,
                               "INSERT INTO KORVA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, "
                               "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, ORIGEM) "
                               "VALUES (KORVA_MAT.SQ_NOTA_ENTRADA_CUSTO.NEXTVAL, :N, :E, :O, :V, 'M')",
                               b);
            }
        }));
}

}  // namespace database
