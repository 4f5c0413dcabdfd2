// Stand-ins of what a purchase invoice that delivers purchase orders calls when it is
// written: the orders' received quantities, and the transfer orders' box counts.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"

namespace database {

namespace {

using FT = db::FieldType;
using builders::Procedure;

// What the invoices that deliver an order brought of each of its materials: the invoices that
// settle their orders as they are written (entered before the day orders started being
// settled at the closing, or all while no such day is set), cancelled ones left out.
constexpr const char* kEntregueOrdem =
    "SELECT I.CODIGO_MATERIAL, SUM(NVL(I.QUANTIDADE, 0)) FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE E "
    "JOIN KORVA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA "
    "JOIN KORVA_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA "
    "WHERE E.ANO_ORDEM_COMPRA = :A AND E.NUMERO_ORDEM_COMPRA = :O AND NVL(N.SITUACAO, 'A') <> 'C' "
    "AND NOT EXISTS (SELECT 1 FROM KORVA.CONFIG_KORVA C WHERE C.INICIO_BAIXA_OC_FECHAMENTO IS NOT NULL "
    "AND N.DATA_ENTRADA >= C.INICIO_BAIXA_OC_FECHAMENTO) "
    "GROUP BY I.CODIGO_MATERIAL";

}  // namespace

void RegisterPkgEntregaOrdemCompra(db::RoutineRegistry& registry) {
    // (invoice): each order the invoice delivers gets its received quantities counted again
    // from every invoice that delivers it, so a second call changes nothing. A material's
    // quantity fills the order's items of it in their order, each up to what it asked; the
    // last one takes what is left over. An invoice delivering two orders of one material
    // counts its quantity for each.
    registry.Register(Procedure(
        "KORVA_MAT.PKG_NOTA_ENTRADA.ATUALIZAORDEMCOMPRA", {{"P_SEQUENCIAL_NOTA_ENTRADA", FT::Integer}},
        [](db::RoutineCall& c) {
            std::vector<std::pair<db::Value, db::Value>> ordens;
            {
                db::Binds n = builders::Chave("N", c.Arg(0));
                db::ExecResult r = c.engine.Execute(
                    "SELECT ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE "
                    "WHERE SEQUENCIAL_NOTA_ENTRADA = :N ORDER BY ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA",
                    n);
                while (r.rows && r.rows->Next()) ordens.emplace_back(r.rows->Get(0), r.rows->Get(1));
            }
            for (const auto& [ano, numero] : ordens) {
                db::Binds chave = builders::Chave("A", ano);
                const db::Binds o = builders::Chave("O", numero);
                chave.insert(chave.end(), o.begin(), o.end());
                std::vector<std::pair<db::Value, double>> entregue;
                {
                    db::ExecResult r = c.engine.Execute(kEntregueOrdem, chave);
                    while (r.rows && r.rows->Next())
                        entregue.emplace_back(r.rows->Get(0), builders::Number(r.rows->Get(1)));
                }
                for (const auto& [material, quantidade] : entregue) {
                    db::Binds m = chave;
                    const db::Binds b = builders::Chave("M", material);
                    m.insert(m.end(), b.begin(), b.end());
                    std::vector<std::pair<db::Value, double>> itens;
                    {
                        db::ExecResult r = c.engine.Execute(
                            "SELECT SEQUENCIAL_ITEM_COMPRA, NVL(QUANTIDADE, 0) FROM KORVA_MAT.ITEM_COMPRA "
                            "WHERE ANO_ORDEM_COMPRA = :A AND NUMERO_ORDEM_COMPRA = :O AND CODIGO_MATERIAL = :M "
                            "ORDER BY SEQUENCIAL_ITEM_COMPRA",
                            m);
                        while (r.rows && r.rows->Next())
                            itens.emplace_back(r.rows->Get(0), builders::Number(r.rows->Get(1)));
                    }
                    double resta = quantidade;
                    for (std::size_t i = 0; i < itens.size(); ++i) {
                        const double parte = i + 1 == itens.size() ? resta : std::min(resta, itens[i].second);
                        resta -= parte;
                        db::Binds u = chave;
                        u.push_back({"Q", FT::Float, db::ParamDir::In, db::Value(parte)});
                        const db::Binds s = builders::Chave("S", itens[i].first);
                        u.insert(u.end(), s.begin(), s.end());
                        builders::Exec(
                            c,
                            "UPDATE KORVA_MAT.ITEM_COMPRA SET QUANTIDADE_RECEBIDA = :Q WHERE "
                            "ANO_ORDEM_COMPRA = :A AND NUMERO_ORDEM_COMPRA = :O AND SEQUENCIAL_ITEM_COMPRA = :S",
                            u);
                    }
                }
            }
        }));

    // (invoice): the slaughter transfer orders keep no box count of purchase invoices in this
    // schema, so there is nothing to bring up to date; the call is kept as the saves make it.
    registry.Register(Procedure("KORVA_PCP.PKG_ORDEM_TRANSFERENCIA.ATUALIZA_QTDE_CX_NOTA_ENTRADA",
                                {{"P_SEQUENCIAL_NOTA_ENTRADA", FT::Integer}}, [](db::RoutineCall&) {}));
}

}  // namespace database
