// Stand-ins of what closing a purchase invoice calls: its validation (the divergence rows),
// the reception divergences, the NF-e key's situation and the recipient's manifest, and the
// item lines in the remarks of its payable titles.
#include <string>
#include <vector>

#include "platform/core/Decimal.h"
#include "platform/core/Format.h"

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"

namespace database {

namespace {

using FT = db::FieldType;
using builders::Procedure;

// Where the item lines start in a title's remark: what comes before is the clerk's.
constexpr const char* kMarcaItens = " [ITENS] ";

// The invoice's payable titles: through its due dates, or by their own invoice column when
// it has no due-date rows.
constexpr const char* kTitulosNota =
    "SELECT T.SEQUENCIAL_TITULO_PAGAR, T.OBSERVACAO FROM KORVA_FIN.TITULO_PAGAR T "
    "WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT V.SEQUENCIAL_TITULO_PAGAR FROM KORVA_MAT.VENCIMENTOS_NOTA V "
    "WHERE V.SEQUENCIAL_NOTA_ENTRADA = :N) "
    "OR (T.SEQUENCIAL_NOTA_ENTRADA = :N AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.VENCIMENTOS_NOTA V2 "
    "WHERE V2.SEQUENCIAL_NOTA_ENTRADA = :N)) ORDER BY T.SEQUENCIAL_TITULO_PAGAR";

std::string SemItens(const std::string& observacao) {
    const size_t p = observacao.find(kMarcaItens);
    return p == std::string::npos ? observacao : observacao.substr(0, p);
}

// Every title's remark rewritten: the clerk's part, then the lines (none: the mark goes too).
void ReescreveObservacoes(db::RoutineCall& c, const std::string& linhas) {
    std::vector<std::pair<db::Value, std::string>> titulos;
    db::Binds n = builders::Chave("N", c.Arg(0));
    db::ExecResult r = c.engine.Execute(kTitulosNota, n);
    while (r.rows && r.rows->Next())
        titulos.emplace_back(r.rows->Get(0), r.rows->Get(1).IsText() ? r.rows->Get(1).Text() : "");
    for (const auto& [chave, observacao] : titulos) {
        std::string nova = SemItens(observacao);
        if (!linhas.empty()) nova += kMarcaItens + linhas;
        if (nova.size() > 1024) nova.resize(1024);
        db::Binds b{{"O", FT::String, db::ParamDir::In, nova.empty() ? db::Value() : db::Value(nova)},
                    {"T", FT::Integer, db::ParamDir::In, chave}};
        c.engine.Execute("UPDATE KORVA_FIN.TITULO_PAGAR SET OBSERVACAO = :O WHERE SEQUENCIAL_TITULO_PAGAR = :T", b);
    }
}

// One finding of the validation.
void Divergencia(db::RoutineCall& c, const db::Value& item, const char* tipo, const std::string& descricao,
                 const db::Value& a, const db::Value& b) {
    const db::Value id = builders::Scalar(c, "SELECT KORVA_MAT.SQ_NOTA_ENTRADA_DIVERGENCIA.NEXTVAL FROM DUAL", {});
    db::Binds binds{{"I", FT::Integer, db::ParamDir::In, id},
                    {"N", FT::Integer, db::ParamDir::In, c.Arg(0)},
                    {"IT", FT::Integer, db::ParamDir::In, item},
                    {"T", FT::String, db::ParamDir::In, db::Value(std::string(tipo))},
                    {"D", FT::String, db::ParamDir::In, db::Value(descricao)},
                    {"A", FT::Float, db::ParamDir::In, a},
                    {"B", FT::Float, db::ParamDir::In, b}};
    c.engine.Execute(
        "INSERT INTO KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA, "
        "SEQUENCIAL_ITEM_ENTRADA, TIPO, SITUACAO, DESCRICAO, VALOR_A, VALOR_B, DATA) "
        "VALUES (:I, :N, :IT, :T, 'P', :D, :A, :B, SYSDATE)",
        binds);
}

std::string Texto(const db::Value& v) {
    if (v.IsText()) return v.Text();
    if (v.IsInteger()) return std::to_string(v.Integer());
    if (v.IsFloat()) return core::FormatFloat("0.###", v.Float());
    return "";
}

std::string Dinheiro(const db::Value& v) { return core::FormatFloat("#,##0.00", builders::Number(v)); }

}  // namespace

void RegisterPkgFechamentoNotaEntrada(db::RoutineRegistry& registry) {
    // (invoice): its open findings made again; resolved ones and those an occurrence took up
    // stay. Mandatory ('O'): titles that do not add up to the invoice's total to the cent (when
    // it has titles), an item whose quantity passes what its delivered orders still had of the
    // material, an item priced above them. Warnings ('A'): an item without CFOP or without ICMS situation.
    registry.Register(Procedure(
        "KORVA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA", {{"P_SEQUENCIAL_NOTA_ENTRADA", FT::Integer}}, [](db::RoutineCall& c) {
            db::Binds n = builders::Chave("N", c.Arg(0));
            c.engine.Execute(
                "DELETE FROM KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND SITUACAO <> 'R' "
                "AND ID_NOTA_ENTRADA_DIVERGENCIA NOT IN (SELECT O.ID_NOTA_ENTRADA_DIVERGENCIA FROM "
                "KORVA_MAT.NOTA_ENTRADA_OCORR_ITEM O WHERE O.ID_NOTA_ENTRADA_DIVERGENCIA IS NOT NULL)",
                n);
            {
                // The supplier's titles through the invoice's due dates (the part each row took),
                // else by their own invoice column; the taxes withheld apart are paid by titles of
                // their own, so they count with the supplier's.
                db::Value titulos = builders::Scalar(
                    c,
                    "SELECT SUM(NVL(V.VALOR_PAGO, T.VALOR)) FROM KORVA_MAT.VENCIMENTOS_NOTA V, KORVA_FIN.TITULO_PAGAR T "
                    "WHERE V.SEQUENCIAL_NOTA_ENTRADA = :N AND T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR "
                    "AND T.SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL",
                    n);
                if (titulos.IsNull())
                    titulos = builders::Scalar(c,
                                               "SELECT SUM(NVL(T.VALOR, 0)) FROM KORVA_FIN.TITULO_PAGAR T WHERE "
                                               "T.SEQUENCIAL_NOTA_ENTRADA = :N AND T.SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL",
                                               n);
                if (!titulos.IsNull()) {
                    const db::Value total = builders::Scalar(
                        c, "SELECT NVL(VALOR_TOTAL, 0) FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", n);
                    const double retido = builders::Number(builders::Scalar(
                        c,
                        "SELECT NVL(SUM(T.IMPOSTO_CREDITADO), 0) FROM KORVA_MAT.TRIBUTACAO_ENTRADA T, KORVA_FIS.TIPO_IMPOSTO I "
                        "WHERE T.SEQUENCIAL_NOTA_ENTRADA = :N AND I.CODIGO_TIPO_IMPOSTO = T.TIPO_IMPOSTO AND "
                        "I.RETENCAO_FONTE = 1 AND ((I.GERA_TITULO_PAGAR = 1 AND I.CONSIDERA_VALOR_FINANCEIRO = 1) OR "
                        "I.GERA_TITULO_PAGAR = 0)",
                        n));
                    const double cobertos = core::RoundDecimal(builders::Number(titulos) + retido, 2);
                    if (core::RoundDecimal(builders::Number(total), 2) != cobertos)
                        Divergencia(c, db::Value(),
                                    "O", "Soma dos títulos a pagar (" + Dinheiro(db::Value(cobertos)) +
                                             ") difere do valor total da nota (" + Dinheiro(total) + ").",
                                    total, db::Value(cobertos));
                }
            }
            struct Achado {
                db::Value item, a, b;
                std::string descricao;
                const char* tipo;
            };
            std::vector<Achado> achados;
            {
                // What the delivered orders still had of the material before this invoice: what
                // they ask less what their other invoices, cancelled ones aside, brought of it;
                // and the highest price they agreed for it.
                db::ExecResult r = c.engine.Execute(
                    "SELECT I.SEQUENCIAL_ITEM_ENTRADA, I.CODIGO_MATERIAL, NVL(I.QUANTIDADE, 0), "
                    "(SELECT SUM(NVL(C.QUANTIDADE, 0)) FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE E, KORVA_MAT.ITEM_COMPRA C "
                    "WHERE E.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA AND C.ANO_ORDEM_COMPRA = E.ANO_ORDEM_COMPRA "
                    "AND C.NUMERO_ORDEM_COMPRA = E.NUMERO_ORDEM_COMPRA AND C.CODIGO_MATERIAL = I.CODIGO_MATERIAL), "
                    "I.CODIGO_NATUREZA_OPERACAO, I.CODIGO_SITUACAO_TRIBUTARIA, "
                    "(SELECT SUM(NVL(O.QUANTIDADE, 0)) FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE E, "
                    "KORVA_MAT.ORDEM_COMPRA_ENTREGUE E2, KORVA_MAT.NOTA_ENTRADA N2, KORVA_MAT.ITEM_ENTRADA O "
                    "WHERE E.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA AND E2.ANO_ORDEM_COMPRA = E.ANO_ORDEM_COMPRA "
                    "AND E2.NUMERO_ORDEM_COMPRA = E.NUMERO_ORDEM_COMPRA "
                    "AND E2.SEQUENCIAL_NOTA_ENTRADA <> I.SEQUENCIAL_NOTA_ENTRADA "
                    "AND N2.SEQUENCIAL_NOTA_ENTRADA = E2.SEQUENCIAL_NOTA_ENTRADA AND NVL(N2.SITUACAO, 'A') <> 'C' "
                    "AND O.SEQUENCIAL_NOTA_ENTRADA = E2.SEQUENCIAL_NOTA_ENTRADA AND O.CODIGO_MATERIAL = I.CODIGO_MATERIAL), "
                    "NVL(I.VALOR_UNITARIO_ITEM, 0), "
                    "(SELECT MAX(C.VALOR_UNITARIO) FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE E, KORVA_MAT.ITEM_COMPRA C "
                    "WHERE E.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA AND C.ANO_ORDEM_COMPRA = E.ANO_ORDEM_COMPRA "
                    "AND C.NUMERO_ORDEM_COMPRA = E.NUMERO_ORDEM_COMPRA AND C.CODIGO_MATERIAL = I.CODIGO_MATERIAL) "
                    "FROM KORVA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA = :N ORDER BY I.SEQUENCIAL_ITEM_ENTRADA",
                    n);
                while (r.rows && r.rows->Next()) {
                    const db::Value item = r.rows->Get(0), material = r.rows->Get(1), quantidade = r.rows->Get(2),
                                    pedida = r.rows->Get(3), preco = r.rows->Get(7), precoOrdem = r.rows->Get(8);
                    if (!pedida.IsNull()) {
                        const db::Value saldo(
                            core::RoundDecimal(builders::Number(pedida) - builders::Number(r.rows->Get(6)), 3));
                        if (builders::Number(quantidade) > builders::Number(saldo))
                            achados.push_back({item, quantidade, saldo,
                                               "Quantidade do material " + Texto(material) + " (" + Texto(quantidade) +
                                                   ") maior que o saldo da ordem de compra entregue (" + Texto(saldo) +
                                                   ").",
                                               "O"});
                    }
                    // Prices to the order's four places: a supplier billing above it is a divergence.
                    if (!precoOrdem.IsNull() && core::RoundDecimal(builders::Number(preco), 4) >
                                                    core::RoundDecimal(builders::Number(precoOrdem), 4))
                        achados.push_back({item, preco, precoOrdem,
                                           "Preço unitário do material " + Texto(material) + " (" +
                                               core::FormatFloat("#,##0.00##", builders::Number(preco)) +
                                               ") maior que o da ordem de compra entregue (" +
                                               core::FormatFloat("#,##0.00##", builders::Number(precoOrdem)) + ").",
                                           "O"});
                    if (r.rows->Get(4).IsNull())
                        achados.push_back({item, {}, {}, "Item do material " + Texto(material) + " sem CFOP.", "A"});
                    if (r.rows->Get(5).IsNull() || Texto(r.rows->Get(5)).empty())
                        achados.push_back(
                            {item, {}, {}, "Item do material " + Texto(material) + " sem situação tributária (CST).", "A"});
                }
            }
            for (const Achado& a : achados) Divergencia(c, a.item, a.tipo, a.descricao, a.a, a.b);
        }));

    // (invoice): the physical reception against the invoice, one row per material of its items:
    // what was invoiced (pieces, and kilos where the item is entered in KG), what the
    // receptions of its number and series counted (products of the supplier's entity, a
    // composed one by its composition, one not counted by quantity one per line, a line
    // without pieces as one; materials; the return bulletins' batches), what its bulletins
    // invoiced again without the goods coming back, its stock adjustments (entry 'E', exit 'S';
    // kilos for a KG item, else pieces), what the outgoing invoice of its bulletins carried,
    // its complement invoices and its issued return invoices. Kilos count for KG items only.
    // The difference is what came in (reception and re-invoicing) less what the invoice stands
    // for (invoiced, complemented, less returned and adjusted on entry, plus adjusted on exit);
    // no tolerance is kept for a material (0). DIFERENCA_AJUSTE_MANUAL is the largest
    // difference between an item's quantity and what was counted of it by hand (null when no
    // item was counted); the closing refuses 1 or more.
    registry.Register(builders::QueryTableFunction(
        "KORVA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA", {{"P_SEQUENCIAL_NOTA_ENTRADA", FT::Integer}},
        {{"CODIGO_MATERIAL", FT::Integer},         {"DESCRICAO_MATERIAL", FT::String},
         {"UNIDADE_ENTRADA", FT::String},          {"TOLERANCIA", FT::Float},
         {"QTDE_NOTA", FT::Float},                 {"PESO_NOTA", FT::Float},
         {"QTDE_RECEPCAO", FT::Float},             {"PESO_RECEPCAO", FT::Float},
         {"QTDE_REFATURAMENTO", FT::Float},        {"PESO_REFATURAMENTO", FT::Float},
         {"AJUSTE_ENTRADA", FT::Float},            {"AJUSTE_ENTRADA_PC", FT::Float},
         {"AJUSTE_SAIDA", FT::Float},              {"AJUSTE_SAIDA_PC", FT::Float},
         {"QUANTIDADE_SAIDA", FT::Float},          {"PESO_SAIDA", FT::Float},
         {"PESO_NF_COMPLEMENTO", FT::Float},       {"QTDE_NF_COMPLEMENTO", FT::Float},
         {"PESO_NF_DEVOLUCAO", FT::Float},         {"QTDE_NF_DEVOLUCAO", FT::Float},
         {"DIFERENCA_QTDE", FT::Float},            {"DIFERENCA_PESO", FT::Float},
         {"COMO_RESOLVER", FT::String},            {"DIFERENCA_AJUSTE_MANUAL", FT::Float}},
        "SELECT D.CODIGO_MATERIAL, D.DESCRICAO_MATERIAL, D.UNIDADE_ENTRADA, D.TOLERANCIA, D.QTDE_NOTA, D.PESO_NOTA, "
        "D.QTDE_RECEPCAO, D.PESO_RECEPCAO, D.QTDE_REFATURAMENTO, D.PESO_REFATURAMENTO, D.AJUSTE_ENTRADA, "
        "D.AJUSTE_ENTRADA_PC, D.AJUSTE_SAIDA, D.AJUSTE_SAIDA_PC, D.QUANTIDADE_SAIDA, D.PESO_SAIDA, "
        "D.PESO_NF_COMPLEMENTO, D.QTDE_NF_COMPLEMENTO, D.PESO_NF_DEVOLUCAO, D.QTDE_NF_DEVOLUCAO, D.DIFERENCA_QTDE, "
        "D.DIFERENCA_PESO, "
        "CASE WHEN D.RECEBIDO IS NULL THEN 'Sem recepção física do produto para esta nota.' "
        "WHEN D.DIFERENCA_PESO < 0 OR D.DIFERENCA_QTDE < 0 "
        "THEN 'Recebido menos que o faturado: solicitar nota de devolução ou lançar ajuste de entrada.' "
        "WHEN D.DIFERENCA_PESO > 0 OR D.DIFERENCA_QTDE > 0 "
        "THEN 'Recebido mais que o faturado: solicitar nota complementar ou lançar ajuste de saída.' "
        "ELSE 'Sem diferença.' END COMO_RESOLVER, D.DIFERENCA_AJUSTE_MANUAL FROM ("
        "SELECT T.*, T.QTDE_RECEPCAO + T.QTDE_REFATURAMENTO - (T.QTDE_NOTA + T.QTDE_NF_COMPLEMENTO - "
        "T.QTDE_NF_DEVOLUCAO - T.AJUSTE_ENTRADA_PC + T.AJUSTE_SAIDA_PC) DIFERENCA_QTDE, "
        "T.PESO_RECEPCAO + T.PESO_REFATURAMENTO - (T.PESO_NOTA + T.PESO_NF_COMPLEMENTO - T.PESO_NF_DEVOLUCAO - "
        "T.AJUSTE_ENTRADA + T.AJUSTE_SAIDA) DIFERENCA_PESO FROM ("
        "SELECT A.CODIGO_MATERIAL, M.NOME DESCRICAO_MATERIAL, A.UNIDADE_ENTRADA, 0 TOLERANCIA, A.QTDE_NOTA, "
        "A.PESO_NOTA, NVL(X.QTDE_RECEPCAO, 0) QTDE_RECEPCAO, "
        "CASE WHEN A.UNIDADE_ENTRADA = 'KG' THEN NVL(X.PESO_RECEPCAO, 0) ELSE 0 END PESO_RECEPCAO, "
        "NVL(X.QTDE_REFATURAMENTO, 0) QTDE_REFATURAMENTO, "
        "CASE WHEN A.UNIDADE_ENTRADA = 'KG' THEN NVL(X.PESO_REFATURAMENTO, 0) ELSE 0 END PESO_REFATURAMENTO, "
        "CASE WHEN A.UNIDADE_ENTRADA = 'KG' THEN NVL(X.AJUSTE_ENTRADA, 0) ELSE 0 END AJUSTE_ENTRADA, "
        "CASE WHEN A.UNIDADE_ENTRADA = 'KG' THEN 0 ELSE NVL(X.AJUSTE_ENTRADA, 0) END AJUSTE_ENTRADA_PC, "
        "CASE WHEN A.UNIDADE_ENTRADA = 'KG' THEN NVL(X.AJUSTE_SAIDA, 0) ELSE 0 END AJUSTE_SAIDA, "
        "CASE WHEN A.UNIDADE_ENTRADA = 'KG' THEN 0 ELSE NVL(X.AJUSTE_SAIDA, 0) END AJUSTE_SAIDA_PC, "
        "NVL(X.QUANTIDADE_SAIDA, 0) QUANTIDADE_SAIDA, "
        "CASE WHEN A.UNIDADE_ENTRADA = 'KG' THEN NVL(X.PESO_SAIDA, 0) ELSE 0 END PESO_SAIDA, "
        "CASE WHEN A.UNIDADE_ENTRADA = 'KG' THEN NVL(X.PESO_NF_COMPLEMENTO, 0) ELSE 0 END PESO_NF_COMPLEMENTO, "
        "NVL(X.QTDE_NF_COMPLEMENTO, 0) QTDE_NF_COMPLEMENTO, "
        "CASE WHEN A.UNIDADE_ENTRADA = 'KG' THEN NVL(X.PESO_NF_DEVOLUCAO, 0) ELSE 0 END PESO_NF_DEVOLUCAO, "
        "NVL(X.QTDE_NF_DEVOLUCAO, 0) QTDE_NF_DEVOLUCAO, X.RECEBIDO, A.DIFERENCA_AJUSTE_MANUAL "
        "FROM (SELECT I.CODIGO_MATERIAL, MAX(I.UNIDADE_ENTRADA) UNIDADE_ENTRADA, "
        "SUM(CASE WHEN I.UNIDADE_ENTRADA = 'KG' THEN NVL(I.QUANTIDADE_UND, 0) ELSE NVL(I.QUANTIDADE, 0) END) QTDE_NOTA, "
        "SUM(CASE WHEN I.UNIDADE_ENTRADA = 'KG' THEN NVL(I.QUANTIDADE, 0) ELSE 0 END) PESO_NOTA, "
        "MAX(CASE WHEN I.QUANTIDADE_CONFERIDA IS NOT NULL THEN ABS(NVL(I.QUANTIDADE, 0) - I.QUANTIDADE_CONFERIDA) END) "
        "DIFERENCA_AJUSTE_MANUAL "
        "FROM KORVA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA = :P_SEQUENCIAL_NOTA_ENTRADA "
        "GROUP BY I.CODIGO_MATERIAL) A "
        "LEFT JOIN KORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = A.CODIGO_MATERIAL "
        "LEFT JOIN (SELECT MV.CODIGO_MATERIAL, "
        "SUM(CASE WHEN MV.ORIGEM = 'R' THEN MV.QTDE ELSE 0 END) QTDE_RECEPCAO, "
        "SUM(CASE WHEN MV.ORIGEM = 'R' THEN MV.PESO ELSE 0 END) PESO_RECEPCAO, "
        "SUM(CASE WHEN MV.ORIGEM = 'F' THEN MV.QTDE ELSE 0 END) QTDE_REFATURAMENTO, "
        "SUM(CASE WHEN MV.ORIGEM = 'F' THEN MV.PESO ELSE 0 END) PESO_REFATURAMENTO, "
        "SUM(CASE WHEN MV.ORIGEM = 'E' THEN MV.QTDE ELSE 0 END) AJUSTE_ENTRADA, "
        "SUM(CASE WHEN MV.ORIGEM = 'S' THEN MV.QTDE ELSE 0 END) AJUSTE_SAIDA, "
        "SUM(CASE WHEN MV.ORIGEM = 'O' THEN MV.QTDE ELSE 0 END) QUANTIDADE_SAIDA, "
        "SUM(CASE WHEN MV.ORIGEM = 'O' THEN MV.PESO ELSE 0 END) PESO_SAIDA, "
        "SUM(CASE WHEN MV.ORIGEM = 'C' THEN MV.QTDE ELSE 0 END) QTDE_NF_COMPLEMENTO, "
        "SUM(CASE WHEN MV.ORIGEM = 'C' THEN MV.PESO ELSE 0 END) PESO_NF_COMPLEMENTO, "
        "SUM(CASE WHEN MV.ORIGEM = 'D' THEN MV.QTDE ELSE 0 END) QTDE_NF_DEVOLUCAO, "
        "SUM(CASE WHEN MV.ORIGEM = 'D' THEN MV.PESO ELSE 0 END) PESO_NF_DEVOLUCAO, "
        "MAX(CASE WHEN MV.ORIGEM IN ('R', 'F') THEN 1 END) RECEBIDO "
        "FROM (SELECT 'R' ORIGEM, MP.CODIGO_MATERIAL, "
        "NVL((SELECT SUM(CP.QUANTIDADE) FROM KORVA_VEN.COMPOSICAO CP WHERE CP.SEQUENCIAL_PRODUTO = RI.SEQUENCIAL_PRODUTO), "
        "CASE WHEN P.APURACAO_QUANTIDADE_EXPEDIDA = 0 THEN 1 WHEN NVL(RI.QUANTIDADE, 0) = 0 THEN 1 "
        "ELSE RI.QUANTIDADE END) QTDE, NVL(RI.PESO, 0) PESO "
        "FROM KORVA_MAT.NOTA_ENTRADA N "
        "JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR "
        "JOIN KORVA_VEN.RECEPCAO_PRODUTO RP ON RP.NUMERO_NOTA_ENTRADA = N.NOTA_ENTRADA AND RP.SERIE = N.SERIE "
        "AND RP.ID_ENTIDADE = F.ID_ENTIDADE "
        "JOIN KORVA_VEN.ITEM_RECEPCAO_PRODUTO RI ON RI.ID_RECEPCAO_PRODUTO = RP.ID_RECEPCAO_PRODUTO "
        "JOIN KORVA_MAT.MATERIAL MP ON MP.SEQUENCIAL_PRODUTO = RI.SEQUENCIAL_PRODUTO "
        "LEFT JOIN KORVA_MAT.PRODUTO P ON P.SEQUENCIAL_PRODUTO = RI.SEQUENCIAL_PRODUTO "
        "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :P_SEQUENCIAL_NOTA_ENTRADA "
        "UNION ALL SELECT 'R', RM.CODIGO_MATERIAL, NVL(RM.QUANTIDADE, 0), NVL(RM.PESO, 0) "
        "FROM KORVA_MAT.NOTA_ENTRADA N "
        "JOIN KORVA_VEN.RECEPCAO_PRODUTO RP ON RP.NUMERO_NOTA_ENTRADA = N.NOTA_ENTRADA AND RP.SERIE = N.SERIE "
        "JOIN KORVA_VEN.ITEM_RECEPCAO_MATERIAL RM ON RM.ID_RECEPCAO_PRODUTO = RP.ID_RECEPCAO_PRODUTO "
        "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :P_SEQUENCIAL_NOTA_ENTRADA "
        "UNION ALL SELECT 'R', MP.CODIGO_MATERIAL, NVL(IL.QUANTIDADE, 0), NVL(IL.PESO, 0) "
        "FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV B "
        "JOIN KORVA_VEN.LOTE_DEVOLUCAO L ON L.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV "
        "JOIN KORVA_VEN.ITEM_LOTE_DEVOLUCAO IL ON IL.ID_LOTE_DEVOLUCAO = L.ID_LOTE_DEVOLUCAO "
        "JOIN KORVA_MAT.MATERIAL MP ON MP.SEQUENCIAL_PRODUTO = IL.SEQUENCIAL_PRODUTO "
        "WHERE B.SEQUENCIAL_NOTA_ENTRADA = :P_SEQUENCIAL_NOTA_ENTRADA "
        "UNION ALL SELECT 'F', MP.CODIGO_MATERIAL, NVL(IP.QUANTIDADE, 0), NVL(IP.PESO, 0) "
        "FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV B "
        "JOIN KORVA_VEN.BOLETIM_PEDIDO_REFATURADO BR ON BR.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV "
        "JOIN KORVA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = BR.SEQUENCIAL_PEDIDO "
        "JOIN KORVA_MAT.MATERIAL MP ON MP.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO "
        "WHERE B.SEQUENCIAL_NOTA_ENTRADA = :P_SEQUENCIAL_NOTA_ENTRADA AND B.REFATURAMENTO = 1 "
        "AND B.GERA_RECEPCAO_FISICA = 0 "
        "UNION ALL SELECT A.OPERACAO, A.CODIGO_MATERIAL, NVL(A.QUANTIDADE, 0), 0 "
        "FROM KORVA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE A "
        "WHERE A.SEQUENCIAL_NOTA_ENTRADA = :P_SEQUENCIAL_NOTA_ENTRADA AND A.OPERACAO IN ('E', 'S') "
        "UNION ALL SELECT 'O', MP.CODIGO_MATERIAL, NVL(S.QUANTIDADE, 0), NVL(S.PESO, 0) "
        "FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV B "
        "JOIN KORVA_VEN.ITEM_SAIDA_PRODUTO S ON S.SEQUENCIAL_NOTA_SAIDA = B.SEQUENCIAL_NOTA_SAIDA "
        "JOIN KORVA_MAT.MATERIAL MP ON MP.SEQUENCIAL_PRODUTO = S.SEQUENCIAL_PRODUTO "
        "WHERE B.SEQUENCIAL_NOTA_ENTRADA = :P_SEQUENCIAL_NOTA_ENTRADA "
        "UNION ALL SELECT 'C', I.CODIGO_MATERIAL, "
        "CASE WHEN I.UNIDADE_ENTRADA = 'KG' THEN NVL(I.QUANTIDADE_UND, 0) ELSE NVL(I.QUANTIDADE, 0) END, "
        "CASE WHEN I.UNIDADE_ENTRADA = 'KG' THEN NVL(I.QUANTIDADE, 0) ELSE 0 END "
        "FROM KORVA_MAT.NOTA_ENTRADA N "
        "JOIN KORVA_MAT.NOTA_ENTRADA C ON C.NOTA_COMPLEMENTO = N.NOTA_ENTRADA AND C.SERIE_COMPLEMENTO = N.SERIE "
        "AND C.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR "
        "JOIN KORVA_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_NOTA_ENTRADA = C.SEQUENCIAL_NOTA_ENTRADA "
        "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :P_SEQUENCIAL_NOTA_ENTRADA "
        "UNION ALL SELECT 'D', MP.CODIGO_MATERIAL, NVL(S.QUANTIDADE, 0), NVL(S.PESO, 0) "
        "FROM KORVA_MAT.ENTRADA_NOTA_DEVOLUCAO E "
        "JOIN KORVA_MAT.NOTA_DEVOLUCAO ND ON ND.SEQUENCIAL_NOTA_DEVOLUCAO = E.SEQUENCIAL_NOTA_DEVOLUCAO "
        "JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = ND.SEQUENCIAL_NOTA_SAIDA "
        "JOIN KORVA_VEN.ITEM_SAIDA_PRODUTO S ON S.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA "
        "JOIN KORVA_MAT.MATERIAL MP ON MP.SEQUENCIAL_PRODUTO = S.SEQUENCIAL_PRODUTO "
        "WHERE E.SEQUENCIAL_NOTA_ENTRADA = :P_SEQUENCIAL_NOTA_ENTRADA AND NS.SITUACAO = 'I') MV "
        "GROUP BY MV.CODIGO_MATERIAL) X ON X.CODIGO_MATERIAL = A.CODIGO_MATERIAL) T) D "
        "ORDER BY D.CODIGO_MATERIAL"));

    // (company, kind, key): the key's situation at the tax authority as the distribution last
    // reported it: "AUTORIZADA" when it holds no row or an authorised one ('1'), else
    // "<code>|<situation>" ("101|CANCELADA" for '3', "110|DENEGADA" for '2').
    registry.Register(builders::Function(
        "KORVA_FIS.PKG_MDE.FN_SITUACAO_CHAVE", FT::String,
        {{"PN_COD_EMPRESA", FT::String}, {"PV_TIPO_CONSULTA", FT::String}, {"PV_CHAVE", FT::String}},
        [](db::RoutineCall& c) {
            db::Binds b{{"C", FT::String, db::ParamDir::In, c.Arg(2)}};
            const db::Value s = builders::Scalar(
                c,
                "SELECT NVL(M.SITUACAO_NFE, M.SITUACAO) FROM KORVA_FIS.MDE_CONSULTARETORNO M WHERE M.CHAVE = :C "
                "ORDER BY M.ID_MDE_CONSULTARETORNO DESC",
                b);
            const std::string situacao = s.IsText() ? s.Text() : "";
            if (situacao == "3") c.result = db::Value(std::string("101|CANCELADA"));
            else if (situacao == "2") c.result = db::Value(std::string("110|DENEGADA"));
            else c.result = db::Value(std::string("100|AUTORIZADA"));
        }));

    // (invoice): its items, one "material x quantity" each, after the clerk's remark of every
    // payable title of the invoice; written again on each closing.
    registry.Register(Procedure(
        "KORVA_FIN.PKG_TITULO_PAGAR.CONCATENA_ITENS_OBS_TITULO", {{"P_SEQUENCIAL_NOTA_ENTRADA", FT::Integer}},
        [](db::RoutineCall& c) {
            std::string linhas;
            db::Binds n = builders::Chave("N", c.Arg(0));
            db::ExecResult r = c.engine.Execute(
                "SELECT I.CODIGO_MATERIAL, M.NOME, NVL(I.QUANTIDADE, 0) FROM KORVA_MAT.ITEM_ENTRADA I "
                "LEFT JOIN KORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL "
                "WHERE I.SEQUENCIAL_NOTA_ENTRADA = :N ORDER BY I.SEQUENCIAL_ITEM_ENTRADA",
                n);
            while (r.rows && r.rows->Next()) {
                if (!linhas.empty()) linhas += "; ";
                linhas += Texto(r.rows->Get(0)) + " " + Texto(r.rows->Get(1)) + " x " + Texto(r.rows->Get(2));
            }
            ReescreveObservacoes(c, linhas);
        }));
    // (invoice): the item lines taken out of its titles' remarks again.
    registry.Register(Procedure("KORVA_FIN.PKG_TITULO_PAGAR.APAGAR_ITENS_OBS_TITULO",
                                {{"P_SEQUENCIAL_NOTA_ENTRADA", FT::Integer}},
                                [](db::RoutineCall& c) { ReescreveObservacoes(c, ""); }));

    // (invoice): how its related purchase invoices decide its accounts: 1 when one of them has
    // cost-distribution rows (the accounts follow theirs), 2 when it has related purchase
    // invoices and none of them is distributed (the items' stock-expense account), 0 without
    // related purchase invoices.
    registry.Register(builders::QueryFunction(
        "KORVA_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA", FT::Integer, {{"P_SEQUENCIAL_NOTA_ENTRADA", FT::Integer}},
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D "
        "JOIN KORVA_MAT.NOTA_ENTRADA_CUSTO C ON C.SEQUENCIAL_NOTA_ENTRADA = D.NOTA_ENTRADA_RELACIONADA "
        "WHERE D.SEQUENCIAL_NOTA_ENTRADA = :P_SEQUENCIAL_NOTA_ENTRADA) THEN 1 "
        "WHEN EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D "
        "WHERE D.SEQUENCIAL_NOTA_ENTRADA = :P_SEQUENCIAL_NOTA_ENTRADA AND D.NOTA_ENTRADA_RELACIONADA IS NOT NULL) THEN 2 "
        "ELSE 0 END FROM DUAL"));
}

}  // namespace database
