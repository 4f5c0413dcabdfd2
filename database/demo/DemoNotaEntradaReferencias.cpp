// What a purchase invoice points to, by SQL after every draw: the open freight CT-e of
// company 1 (FRETE SOBRE COMPRAS) carries the three goods invoices of the company entered
// last on or before its own entry date; and the consumption invoice of company 1 (400 L of
// chlorinated alkaline detergent at 7,2514, 2.900,56) was charged whole to the cold-room
// compressor, an asset of the shipping cost object, with a note about the cleaning it paid.
// Orders that earlier rows link to invoices without their own row get one: the invoice's
// company and supplier, issued on the link's date, worth their items, sent, approved and
// written off on that date (they were delivered, so no search offers them again).
#include <cstdint>
#include <vector>

#include "database/demo/DemoSql.h"

namespace demo {

void NotaEntradaReferencias(db::Engine& e) {
    Executa(e,
            "INSERT INTO KORVA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, CODIGO_EMPRESA, "
            "CODIGO_FORNECEDOR, DATA_EMISSAO, VALOR_TOTAL, VALOR_DESCONTOS, IPI, VALOR_ACRESCIMOS, ENVIADA, APROVADO, "
            "DATA_BAIXA) "
            "SELECT E.ANO_ORDEM_COMPRA, E.NUMERO_ORDEM_COMPRA, 'OC-' || E.ANO_ORDEM_COMPRA || '-' || "
            "LPAD(TO_CHAR(E.NUMERO_ORDEM_COMPRA), 4, '0'), MIN(N.CODIGO_EMPRESA), MIN(N.CODIGO_FORNECEDOR), "
            "MIN(NVL(E.DATA_EMISSAO, N.DATA_EMISSAO)), "
            "NVL((SELECT SUM(ROUND(NVL(I.QUANTIDADE, 0) * NVL(I.VALOR_UNITARIO, 0), 2)) FROM KORVA_MAT.ITEM_COMPRA I "
            "WHERE I.ANO_ORDEM_COMPRA = E.ANO_ORDEM_COMPRA AND I.NUMERO_ORDEM_COMPRA = E.NUMERO_ORDEM_COMPRA), 0), "
            "0, 0, 0, 1, 'S', MIN(NVL(E.DATA_EMISSAO, N.DATA_EMISSAO)) "
            "FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE E, KORVA_MAT.NOTA_ENTRADA N "
            "WHERE N.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA AND NOT EXISTS (SELECT 1 FROM "
            "KORVA_MAT.ORDEM_COMPRA O WHERE O.ANO_ORDEM_COMPRA = E.ANO_ORDEM_COMPRA AND "
            "O.NUMERO_ORDEM_COMPRA = E.NUMERO_ORDEM_COMPRA) "
            "GROUP BY E.ANO_ORDEM_COMPRA, E.NUMERO_ORDEM_COMPRA");
    const db::Value frete = Escalar(
        e, "SELECT MIN(N.SEQUENCIAL_NOTA_ENTRADA) FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.CATEGORIA_NOTA_ENTRADA C "
           "WHERE C.NUMERO_CATEGORIA = N.SEQUENCIAL_CATEGORIA_ENTRADA AND C.EH_FRETE = 1 AND N.CODIGO_EMPRESA = 1 "
           "AND N.SITUACAO = 'A'");
    if (!frete.IsNull()) {
        db::Binds chave{BindChave("F", Chave64(frete))};
        db::ExecResult r = e.Execute(
            "SELECT N.SEQUENCIAL_NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.CATEGORIA_NOTA_ENTRADA C, "
            "KORVA_MAT.NOTA_ENTRADA F WHERE F.SEQUENCIAL_NOTA_ENTRADA = :F AND N.CODIGO_EMPRESA = F.CODIGO_EMPRESA "
            "AND C.NUMERO_CATEGORIA = N.SEQUENCIAL_CATEGORIA_ENTRADA AND NVL(C.EH_FRETE, 0) = 0 "
            "AND N.DATA_ENTRADA <= F.DATA_ENTRADA ORDER BY N.DATA_ENTRADA DESC, N.SEQUENCIAL_NOTA_ENTRADA",
            chave);
        std::vector<std::int64_t> carregadas;
        while (r.rows && r.rows->Next() && carregadas.size() < 3) carregadas.push_back(Chave64(r.rows->Get(0)));
        for (std::int64_t nota : carregadas)
            Executa(e, "INSERT INTO KORVA_MAT.FRETE_NOTA_ENTRADA (SEQUENCIAL_FRETE_NOTA_ENTRADA, SEQUENCIAL_NOTA_FRETE, "
                       "SEQUENCIAL_NOTA_ENTRADA) VALUES (KORVA_MAT.SQ_FRETE_NOTA_ENTRADA.NEXTVAL, :F, :N)",
                    {BindChave("F", Chave64(frete)), BindChave("N", nota)});
    }

    const db::Value consumo = Escalar(
        e, "SELECT MIN(N.SEQUENCIAL_NOTA_ENTRADA) FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.CATEGORIA_NOTA_ENTRADA C "
           "WHERE C.NUMERO_CATEGORIA = N.SEQUENCIAL_CATEGORIA_ENTRADA AND C.DESCRICAO = 'COMPRA DE MATERIAL DE CONSUMO' "
           "AND N.CODIGO_EMPRESA = 1 AND N.VALOR_TOTAL = 2900.56 AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.ITEM_ENTRADA I "
           "WHERE I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)");
    const db::Value detergente =
        Escalar(e, "SELECT MIN(CODIGO_MATERIAL) FROM KORVA_MAT.MATERIAL WHERE NOME = 'DETERGENTE ALCALINO CLORADO'");
    const db::Value expedicao =
        Escalar(e, "SELECT MIN(CODIGO_OBJETO_CUSTO) FROM KORVA_GER.OBJETO_CUSTO WHERE DESCRICAO = 'EXPEDICAO'");
    if (consumo.IsNull() || detergente.IsNull() || expedicao.IsNull()) return;
    const std::int64_t nota = Chave64(consumo);
    // Past every item, and the sequence past it, so a clerk's next item takes a key no item holds.
    const std::int64_t item =
        1 + Chave64(Escalar(e, "SELECT NVL(MAX(SEQUENCIAL_ITEM_ENTRADA), 0) FROM KORVA_MAT.ITEM_ENTRADA"));
    while (Chave64(Escalar(e, "SELECT KORVA_MAT.SQ_ITEM_ENTRADA.NEXTVAL FROM DUAL")) < item) {
    }
    // The asset and its cost row from their sequences, which the windows draw from next.
    const std::int64_t bem = Chave64(Escalar(e, "SELECT KORVA_FIS.SQ_BEM.NEXTVAL FROM DUAL"));
    const std::int64_t custo = Chave64(Escalar(e, "SELECT KORVA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA.NEXTVAL FROM DUAL"));
    Executa(e,
            "INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
            "CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, UNIDADE_ENTRADA, CODIGO_UNIDADE_MEDIDA, CODIGO_NATUREZA_OPERACAO, "
            "CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS, SITUACAO_TRIBUTARIA_COFINS, "
            "QUANTIDADE_UND, QUANTIDADE_CONVERSAO, QUANTIDADE, VALOR_UNITARIO_ITEM, VALOR_MERCADORIA, VALOR_TOTAL, "
            "VALOR_UNITARIO, DESCONTO_NOTA, DESPESAS_ACESSORIAS, TRIBUTACAO_ALTERADA_MANUAL, VALOR_DESCONTO_ITEM) "
            "VALUES (:I, :N, 1, :M, 1, 'L', 'L', 1556, '090', '03', '98', '98', 400, 400, 400, 7.2514, 2900.56, "
            "2900.56, 7.2514, 0, 0, 0, 0)",
            {BindChave("I", item), BindChave("N", nota), BindChave("M", Chave64(detergente))});
    Executa(e, "INSERT INTO KORVA_FIS.BEM (ID_BEM, CODIGO_EMPRESA, CODIGO_BEM, DESCRICAO) "
               "VALUES (:B, 1, 3001, 'COMPRESSOR PARAFUSO CAMARA FRIA 3')",
            {BindChave("B", bem)});
    Executa(e, "INSERT INTO KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
               "CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_OBJETO_CUSTO, VALOR, ID_BEM) "
               "VALUES (:C, :N, :M, 1, :O, 2900.56, :B)",
            {BindChave("C", custo), BindChave("N", nota), BindChave("M", Chave64(detergente)),
             BindChave("O", Chave64(expedicao)), BindChave("B", bem)});
    Executa(e, "INSERT INTO KORVA_MAT.HISTORICO_NOTA_EQUIPAMENTO (ID_HISTORICO_NOTA_EQUIPAMENTO, ID_BEM, "
               "SEQUENCIAL_NOTA_ENTRADA, OBSERVACOES) VALUES (KORVA_MAT.SQ_HISTORICO_NOTA_EQUIPAMENTO.NEXTVAL, :B, :N, "
               "'Limpeza quimica do condensador apos a parada de fevereiro; 400 L de detergente alcalino clorado.')",
            {BindChave("B", bem), BindChave("N", nota)});
}

}  // namespace demo
