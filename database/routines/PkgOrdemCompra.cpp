// Purchase orders: the text of an order's payment terms, the invoice items an order
// delivers, and the expense account its purchase requests name.
#include <string>
#include <vector>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"

namespace database {

namespace {
using FT = db::FieldType;
}  // namespace

void GeraItensOrdemCompra(db::RoutineCall& c, const std::function<db::Value()>& novaChave) {
    const db::Value nota = c.Arg(0), ano = c.Arg(1), ordem = c.Arg(2);
    // What is still to arrive of each approved item, at the order's price; the invoice's
    // company, and the material's unit and warehouse.
    db::Binds binds = builders::Chave("N", nota);
    db::Binds chave = builders::Chave("A", ano);
    binds.push_back(chave[0]);
    chave = builders::Chave("O", ordem);
    binds.push_back(chave[0]);
    db::ExecResult r = c.engine.Execute(
        "SELECT I.CODIGO_MATERIAL, NVL(I.QUANTIDADE, 0) - NVL(I.QUANTIDADE_RECEBIDA, 0), NVL(I.VALOR_UNITARIO, 0), "
        "ROUND((NVL(I.QUANTIDADE, 0) - NVL(I.QUANTIDADE_RECEBIDA, 0)) * NVL(I.VALOR_UNITARIO, 0), 2), "
        "M.CODIGO_UNIDADE_MEDIDA, M.CODIGO_ALMOXARIFADO, N.CODIGO_EMPRESA "
        "FROM KORVA_MAT.ITEM_COMPRA I "
        "JOIN KORVA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = :N "
        "LEFT JOIN KORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL "
        "WHERE I.ANO_ORDEM_COMPRA = :A AND I.NUMERO_ORDEM_COMPRA = :O AND I.APROVADO = 1 "
        "AND NVL(I.QUANTIDADE_RECEBIDA, 0) < NVL(I.QUANTIDADE, 0) "
        "ORDER BY I.SEQUENCIAL_ITEM_COMPRA",
        binds);
    std::vector<std::vector<db::Value>> linhas;
    while (r.rows && r.rows->Next()) {
        std::vector<db::Value> l;
        for (int i = 0; i < 7; ++i) l.push_back(r.rows->Get(i));
        linhas.push_back(std::move(l));
    }
    for (const auto& l : linhas) {
        db::Binds b{{"I", FT::Integer, db::ParamDir::In, novaChave()}, {"N", FT::Integer, db::ParamDir::In, nota},
                    {"M", FT::Integer, db::ParamDir::In, l[0]},       {"Q", FT::Float, db::ParamDir::In, l[1]},
                    {"P", FT::Float, db::ParamDir::In, l[2]},         {"T", FT::Float, db::ParamDir::In, l[3]},
                    {"U", FT::String, db::ParamDir::In, l[4]},        {"W", FT::Integer, db::ParamDir::In, l[5]},
                    {"E", FT::Integer, db::ParamDir::In, l[6]}};
        builders::Exec(c,
                       "INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                       "CODIGO_MATERIAL, QUANTIDADE, QUANTIDADE_UND, QUANTIDADE_CONVERSAO, VALOR_UNITARIO_ITEM, "
                       "VALOR_UNITARIO, VALOR_MERCADORIA, VALOR_TOTAL, CODIGO_UNIDADE_MEDIDA, UNIDADE_ENTRADA, "
                       "CODIGO_ALMOXARIFADO, CODIGO_EMPRESA) "
                       "VALUES (:I, :N, :M, :Q, :Q, :Q, :P, :P, :T, :T, :U, :U, :W, :E)",
                       b);
    }
}

void RegisterPkgOrdemCompra(db::RoutineRegistry& registry) {
    // (number, year) of an order: its instalments' days joined by "/" with " DIAS" after
    // them ("30/60/90 DIAS"); null for an order without instalments.
    registry.Register(builders::QueryFunction(
        "KORVA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO", FT::String,
        {{"P_NUMERO_ORDEM_COMPRA", FT::Integer}, {"P_ANO_ORDEM_COMPRA", FT::Integer}},
        "SELECT CASE WHEN COUNT(*) = 0 THEN NULL "
        "ELSE LISTAGG(TO_CHAR(F.DIAS), '/') WITHIN GROUP (ORDER BY F.PARCELA) || ' DIAS' END "
        "FROM KORVA_MAT.ORDEM_COMPRA_FORMA_PAGAMENTO F WHERE F.NUMERO_ORDEM_COMPRA = :P_NUMERO_ORDEM_COMPRA "
        "AND F.ANO_ORDEM_COMPRA = :P_ANO_ORDEM_COMPRA"));
    // (number, year) of an order: the expense account of the first purchase request (by key)
    // of the order's purchase process that names one; null when none does.
    registry.Register(builders::QueryFunction(
        "KORVA_MAT.F_EMPENHO_SOLICITACAO", FT::Integer,
        {{"P_NUMERO_ORDEM_COMPRA", FT::Integer}, {"P_ANO_ORDEM_COMPRA", FT::Integer}},
        "SELECT S.CODIGO_EMPENHO FROM KORVA_MAT.ORDEM_COMPRA O "
        "JOIN KORVA_MAT.SOLICITACAO_COMPRA S ON S.ANO_PROCESSO_COMPRA = O.ANO_PROCESSO_COMPRA "
        "AND S.NUMERO_PROCESSO_COMPRA = O.NUMERO_PROCESSO_COMPRA "
        "WHERE O.NUMERO_ORDEM_COMPRA = :P_NUMERO_ORDEM_COMPRA AND O.ANO_ORDEM_COMPRA = :P_ANO_ORDEM_COMPRA "
        "AND S.CODIGO_EMPENHO IS NOT NULL ORDER BY S.ID_SOLICITACAO_COMPRA"));
}

}  // namespace database
