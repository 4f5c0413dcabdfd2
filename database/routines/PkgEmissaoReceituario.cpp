// KORVA_AGR.PKG_EMISSAO_RECEITUARIO.IMPRIME_RECEITUARIO(agronomist, note): the prescriptions
// of one invoiced note signed by one agronomist. An item is prescribed what its material's
// base product (box quantity 1, in the material's unit) is registered for on the crop its
// order bought that product for; each prescription takes the next number of the
// agronomist's open ART. A prescription already issued for an item is not issued again.
#include <string>
#include <vector>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"

namespace database {

namespace {

using FT = db::FieldType;
using builders::Chave;
using builders::Exec;
using builders::Number;
using builders::Procedure;
using builders::Scalar;

void ImprimeReceituario(db::RoutineCall& c) {
    const db::Value art = Scalar(c,
                                 "SELECT MAX(T.ID_AGRONOMO_ART) FROM KORVA_AGR.AGRONOMO_ART T "
                                 " WHERE T.ID_AGRONOMO = :A AND NVL(T.ENCERRADO, 0) = 0",
                                 Chave("A", c.Arg(0)));
    if (art.IsNull()) c.Raise(20001, "O agrônomo não possui ART em aberto!");
    db::Binds nota = Chave("N", c.Arg(1));
    db::ExecResult r = c.engine.Execute(
        "SELECT DISTINCT I.ID_ITEM_SAIDA_PRODUTO, R.ID_RECEITUARIO "
        "  FROM KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_MAT.PRODUTO P, "
        "       KORVA_MAT.MATERIAL M, KORVA_MAT.PRODUTO PR, KORVA_VEN.ITEM_PEDIDO IP, KORVA_AGR.RECEITUARIO R "
        " WHERE N.SEQUENCIAL_NOTA_SAIDA = :N AND I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA "
        "   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND M.CODIGO_MATERIAL = P.CODIGO_MATERIAL "
        "   AND PR.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND PR.UNIDADE = M.CODIGO_UNIDADE_MEDIDA "
        "   AND PR.QUANTIDADE_CAIXA = 1 "
        "   AND IP.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO AND IP.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO "
        "   AND R.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO AND R.ID_CULTURA = IP.ID_CULTURA "
        "   AND NOT EXISTS (SELECT 1 FROM KORVA_AGR.EMISSAO_RECEITUARIO E "
        "                    WHERE E.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO "
        "                      AND E.ID_RECEITUARIO = R.ID_RECEITUARIO) "
        " ORDER BY I.ID_ITEM_SAIDA_PRODUTO, R.ID_RECEITUARIO",
        nota);
    std::vector<std::pair<db::Value, db::Value>> emitir;
    while (r.rows && r.rows->Next()) emitir.emplace_back(r.rows->Get(0), r.rows->Get(1));
    double numero = Number(Scalar(c,
                                  "SELECT NVL(MAX(E.NUMERO_RECEITA), 0) FROM KORVA_AGR.EMISSAO_RECEITUARIO E "
                                  " WHERE E.ID_AGRONOMO_ART = :T",
                                  Chave("T", art)));
    for (const auto& [item, receituario] : emitir) {
        numero += 1;
        Exec(c,
             "INSERT INTO KORVA_AGR.EMISSAO_RECEITUARIO (ID_EMISSAO_RECEITUARIO, ID_RECEITUARIO, "
             "ID_ITEM_SAIDA_PRODUTO, ID_AGRONOMO_ART, NUMERO_RECEITA, DATA_EMISSAO) "
             "VALUES (KORVA_AGR.SQ_EMISSAO_RECEITUARIO.NEXTVAL, :R, :I, :T, :NUMERO, SYSDATE)",
             {{"R", FT::Float, db::ParamDir::In, receituario},
              {"I", FT::Float, db::ParamDir::In, item},
              {"T", FT::Float, db::ParamDir::In, art},
              {"NUMERO", FT::Float, db::ParamDir::In, db::Value(numero)}});
    }
}

}  // namespace

void RegisterPkgEmissaoReceituario(db::RoutineRegistry& registry) {
    registry.Register(Procedure("KORVA_AGR.PKG_EMISSAO_RECEITUARIO.IMPRIME_RECEITUARIO",
                                {{"P_ID_AGRONOMO", FT::Integer}, {"P_SEQUENCIAL_NOTA_SAIDA", FT::Integer}},
                                ImprimeReceituario));
}

}  // namespace database
