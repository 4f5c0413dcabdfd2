// KORVA_AGR.PKG_EMISSAO_RECEITUARIO.IMPRIME_RECEITUARIO(agronomist, note): the prescriptions
// of one invoiced note signed by one agronomist. A note item keeps no link to the order item
// it was invoiced from, so the note's items of a base product (its material's product of box
// quantity 1, in the material's unit) and the order's items of that product are paired, each
// in key order, the first with the first; the last note item also takes the order items past
// it (one note item may carry several). An item is prescribed what the base product is
// registered for on the crops of its own order items only (an order item without a crop
// gives none): two items of one product bought for two crops get one prescription each,
// not both twice. Each prescription takes the next number of the agronomist's open ART; a
// prescription already issued for an item is not issued again.
#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"

namespace database {

namespace {

using FT = db::FieldType;
using builders::Chave;
using builders::Exec;
using builders::Inteiro;
using builders::Procedure;
using builders::Scalar;

db::Bind Inteira(const char* nome, std::int64_t v) { return {nome, FT::Integer, db::ParamDir::In, db::Value(v)}; }

void ImprimeReceituario(db::RoutineCall& c) {
    const db::Value art = Scalar(c,
                                 "SELECT MAX(T.ID_AGRONOMO_ART) FROM KORVA_AGR.AGRONOMO_ART T "
                                 " WHERE T.ID_AGRONOMO = :A AND NVL(T.ENCERRADO, 0) = 0",
                                 Chave("A", c.Arg(0)));
    if (art.IsNull()) c.Raise(20001, "O agrônomo não possui ART em aberto!");
    const std::int64_t idArt = Inteiro(art);
    db::Binds nota = Chave("N", c.Arg(1));

    // The crops the order bought each base product for, in the order's key order.
    std::map<std::int64_t, std::vector<db::Value>> culturas;
    db::ExecResult pedido = c.engine.Execute(
        "SELECT IP.SEQUENCIAL_PRODUTO, IP.ID_CULTURA FROM KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.ITEM_PEDIDO IP "
        " WHERE N.SEQUENCIAL_NOTA_SAIDA = :N AND IP.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO "
        " ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO",
        nota);
    while (pedido.rows && pedido.rows->Next())
        culturas[Inteiro(pedido.rows->Get(0))].push_back(pedido.rows->Get(1));

    // The note's items by the base product they are sold as, in key order.
    std::map<std::int64_t, std::vector<std::int64_t>> itensDoProduto;
    db::ExecResult itens = c.engine.Execute(
        "SELECT DISTINCT I.ID_ITEM_SAIDA_PRODUTO, PR.SEQUENCIAL_PRODUTO "
        "  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_MAT.PRODUTO P, KORVA_MAT.MATERIAL M, KORVA_MAT.PRODUTO PR "
        " WHERE I.SEQUENCIAL_NOTA_SAIDA = :N AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "   AND M.CODIGO_MATERIAL = P.CODIGO_MATERIAL AND PR.CODIGO_MATERIAL = M.CODIGO_MATERIAL "
        "   AND PR.UNIDADE = M.CODIGO_UNIDADE_MEDIDA AND PR.QUANTIDADE_CAIXA = 1 "
        " ORDER BY I.ID_ITEM_SAIDA_PRODUTO, PR.SEQUENCIAL_PRODUTO",
        nota);
    while (itens.rows && itens.rows->Next())
        itensDoProduto[Inteiro(itens.rows->Get(1))].push_back(Inteiro(itens.rows->Get(0)));

    // The k-th item with the k-th order item of its product; the last item also with the
    // order items past it (a note item may carry several order items of one product).
    struct Par {
        std::int64_t item, produto, cultura;
    };
    std::vector<Par> pares;
    for (const auto& [produto, doProduto] : itensDoProduto) {
        auto pedidos = culturas.find(produto);
        if (pedidos == culturas.end()) continue;
        for (std::size_t k = 0; k < pedidos->second.size(); ++k) {
            const db::Value& cultura = pedidos->second[k];
            if (!cultura.IsNull()) pares.push_back({doProduto[std::min(k, doProduto.size() - 1)], produto, Inteiro(cultura)});
        }
    }

    std::vector<std::pair<std::int64_t, std::int64_t>> emitir;  // item, prescription
    for (const Par& p : pares) {
        db::Binds binds{Inteira("P", p.produto), Inteira("C", p.cultura), Inteira("I", p.item)};
        db::ExecResult r = c.engine.Execute(
            "SELECT R.ID_RECEITUARIO FROM KORVA_AGR.RECEITUARIO R "
            " WHERE R.SEQUENCIAL_PRODUTO = :P AND R.ID_CULTURA = :C "
            "   AND NOT EXISTS (SELECT 1 FROM KORVA_AGR.EMISSAO_RECEITUARIO E "
            "                    WHERE E.ID_ITEM_SAIDA_PRODUTO = :I AND E.ID_RECEITUARIO = R.ID_RECEITUARIO)",
            binds);
        while (r.rows && r.rows->Next()) emitir.emplace_back(p.item, Inteiro(r.rows->Get(0)));
    }
    std::sort(emitir.begin(), emitir.end());
    emitir.erase(std::unique(emitir.begin(), emitir.end()), emitir.end());

    std::int64_t numero = Inteiro(Scalar(c,
                                         "SELECT NVL(MAX(E.NUMERO_RECEITA), 0) FROM KORVA_AGR.EMISSAO_RECEITUARIO E "
                                         " WHERE E.ID_AGRONOMO_ART = :T",
                                         Chave("T", art)));
    for (const auto& [item, receituario] : emitir)
        Exec(c,
             "INSERT INTO KORVA_AGR.EMISSAO_RECEITUARIO (ID_EMISSAO_RECEITUARIO, ID_RECEITUARIO, "
             "ID_ITEM_SAIDA_PRODUTO, ID_AGRONOMO_ART, NUMERO_RECEITA, DATA_EMISSAO) "
             "VALUES (KORVA_AGR.SQ_EMISSAO_RECEITUARIO.NEXTVAL, :R, :I, :T, :NUMERO, SYSDATE)",
             {Inteira("R", receituario), Inteira("I", item), Inteira("T", idArt), Inteira("NUMERO", ++numero)});
}

}  // namespace

void RegisterPkgEmissaoReceituario(db::RoutineRegistry& registry) {
    registry.Register(Procedure("KORVA_AGR.PKG_EMISSAO_RECEITUARIO.IMPRIME_RECEITUARIO",
                                {{"P_ID_AGRONOMO", FT::Integer}, {"P_SEQUENCIAL_NOTA_SAIDA", FT::Integer}},
                                ImprimeReceituario));
}

}  // namespace database
