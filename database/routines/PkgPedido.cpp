// Stand-ins of the routines order entry calls: cancelling and moving an order, the
// selling units of a quantity, whether an order's prices wait for release, the weight of
// an order and moving it in its load list's loading order, and the dates of the boxes it
// shipped as the load certificates print them.
#include <cmath>
#include <string>
#include <vector>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"
#include "platform/core/DateTime.h"

namespace database {

using FT = db::FieldType;
using builders::Chave;
using builders::Colunas;
using builders::CopiaLinha;
using builders::Function;
using builders::Number;
using builders::Procedure;
using builders::Scalar;

void RegisterPkgPedido(db::RoutineRegistry& registry) {
    // Cancels the order: state 'C', the date and reason given, the session's user.
    registry.Register(Procedure(
        "KORVA_VEN.PKG_PEDIDO.CANCELAR",
        {{"P_SEQUENCIAL_PEDIDO", FT::Integer}, {"P_DATA", FT::DateTime}, {"P_SEQUENCIAL_MOTIVO", FT::Integer}},
        [](db::RoutineCall& c) {
            db::Value existe = Scalar(c, "SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P",
                                      Chave("P", c.Arg(0)));
            if (Number(existe) == 0) c.Raise(20001, "Pedido " + builders::Text(c.Arg(0)) + " não encontrado.");
            db::Binds b{{"P", FT::Float, db::ParamDir::In, c.Arg(0)},
                        {"D", FT::DateTime, db::ParamDir::In, c.Arg(1)},
                        {"M", FT::Float, db::ParamDir::In, c.Arg(2)},
                        {"U", FT::String, db::ParamDir::In, db::Value(c.session.User())}};
            c.engine.Execute(
                "UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'C', DATA_CANCELAMENTO = :D, "
                "SEQUENCIAL_MOTIVO_CANCELAMENTO = :M, USUARIO_CANCELAMENTO = :U WHERE SEQUENCIAL_PEDIDO = :P",
                b);
        }));
    // Moves the order to another company: a copy there under a new key (and number) with
    // its items, pointing back to the original, which is cancelled here.
    registry.Register(Procedure(
        "KORVA_VEN.PKG_PEDIDO.MOVER_PEDIDO_EMPRESA",
        {{"P_SEQUENCIAL_PEDIDO", FT::Integer}, {"P_CODIGO_EMPRESA_DESTINO", FT::Integer}}, [](db::RoutineCall& c) {
            if (c.Arg(1).IsNull()) c.Raise(20002, "Empresa de destino não informada.");
            db::Value origem = Scalar(c, "SELECT CODIGO_EMPRESA FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P",
                                      Chave("P", c.Arg(0)));
            if (origem.IsNull()) c.Raise(20001, "Pedido " + builders::Text(c.Arg(0)) + " não encontrado.");
            if (builders::Inteiro(origem) == builders::Inteiro(c.Arg(1))) c.Raise(20003, "O pedido já pertence à empresa de destino.");
            // The sequence's next value not taken yet (orders typed elsewhere may hold keys).
            db::Value novo;
            do {
                novo = Scalar(c, "SELECT KORVA_VEN.SQ_PEDIDO.NEXTVAL FROM DUAL", {});
            } while (Number(Scalar(c, "SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P",
                                   Chave("P", novo))) > 0);
            db::Binds b{{"P", FT::Float, db::ParamDir::In, c.Arg(0)},
                        {"N", FT::Float, db::ParamDir::In, novo},
                        {"E", FT::Float, db::ParamDir::In, c.Arg(1)}};
            c.engine.Execute(CopiaLinha(Colunas(c, "KORVA_VEN.PEDIDO"), "KORVA_VEN.PEDIDO",
                                        {{"SEQUENCIAL_PEDIDO", ":N"},
                                         {"NUMERO_PEDIDO", ":N"},
                                         {"CODIGO_EMPRESA", ":E"},
                                         {"SEQUENCIAL_PEDIDO_ORIGEM", ":P"},
                                         {"SEQUENCIAL_ROMANEIO", "NULL"}},
                                        "SEQUENCIAL_PEDIDO = :P"),
                             b);
            std::vector<db::Value> itens;
            {
                db::Binds k = Chave("P", c.Arg(0));
                db::ExecResult r = c.engine.Execute(
                    "SELECT SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P "
                    "ORDER BY SEQUENCIAL_ITEM_PEDIDO",
                    k);
                while (r.rows && r.rows->Next()) itens.push_back(r.rows->Get(0));
            }
            const std::vector<std::string> colunasItem = Colunas(c, "KORVA_VEN.ITEM_PEDIDO");
            for (const db::Value& item : itens) {
                // From the sequence the item editor keys its items with, past any key taken.
                db::Value chave;
                do {
                    chave = Scalar(c, "SELECT KORVA_VEN.SQ_ITEM_PEDIDO.NEXTVAL FROM DUAL", {});
                } while (Number(Scalar(c, "SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :K",
                                       Chave("K", chave))) > 0);
                db::Binds bi{{"I", FT::Float, db::ParamDir::In, item},
                             {"K", FT::Float, db::ParamDir::In, chave},
                             {"N", FT::Float, db::ParamDir::In, novo}};
                c.engine.Execute(CopiaLinha(colunasItem, "KORVA_VEN.ITEM_PEDIDO",
                                            {{"SEQUENCIAL_ITEM_PEDIDO", ":K"}, {"SEQUENCIAL_PEDIDO", ":N"}},
                                            "SEQUENCIAL_ITEM_PEDIDO = :I"),
                                 bi);
            }
            db::Binds bc{{"P", FT::Float, db::ParamDir::In, c.Arg(0)},
                         {"U", FT::String, db::ParamDir::In, db::Value(c.session.User())}};
            c.engine.Execute(
                "UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'C', DATA_CANCELAMENTO = SYSDATE, USUARIO_CANCELAMENTO = :U "
                "WHERE SEQUENCIAL_PEDIDO = :P",
                bc);
        }));
    // The selling units of a quantity of a product on a price table: the quantity over
    // the table's unit factor for the product, the quantity itself without one.
    registry.Register(builders::QueryFunction(
        "KORVA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR", FT::Float,
        {{"P_SEQUENCIAL_TABELA_PRECO", FT::Integer}, {"P_SEQUENCIAL_PRODUTO", FT::Integer}, {"P_QUANTIDADE", FT::Float}},
        "SELECT :P_QUANTIDADE / CASE WHEN MAX(FATOR_UNIDADE) > 0 THEN MAX(FATOR_UNIDADE) ELSE 1 END "
        "FROM KORVA_VEN.ITEM_PRECO "
        "WHERE SEQUENCIAL_TABELA_PRECO = :P_SEQUENCIAL_TABELA_PRECO AND SEQUENCIAL_PRODUTO = :P_SEQUENCIAL_PRODUTO"));
    // 1 when an item of the order is priced below its price table (its price waits for
    // release), else 0. The other arguments are the order's header, as the callers pass it.
    std::vector<db::RoutineParam> params{{"P_SEQUENCIAL_PEDIDO", FT::Integer}};
    for (const char* p : {"P_SEQUENCIAL_TABELA_PRECO", "P_CODIGO_EMPRESA", "P_CODIGO_CLIENTE",
                          "P_SEQUENCIAL_CONDICAO_PAGAMENTO", "P_DATA_EMISSAO", "P_SEQUENCIAL_REGIAO_VENDA",
                          "P_CODIGO_REPRESENTANTE", "P_ID_ESPECIE_COBRANCA", "P_ID_SECAO_COMERCIAL",
                          "P_QUANTIDADE_PREVISTA"})
        params.push_back({p, std::string(p) == "P_DATA_EMISSAO"          ? FT::DateTime
                             : std::string(p) == "P_QUANTIDADE_PREVISTA" ? FT::Float
                                                                         : FT::Integer});
    registry.Register(builders::QueryFunction(
        "KORVA_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO", FT::Integer, params,
        "SELECT CASE WHEN COUNT(*) > 0 THEN 1 ELSE 0 END "
        "FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PRECO T"
        " WHERE I.SEQUENCIAL_PEDIDO = :P_SEQUENCIAL_PEDIDO AND P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO"
        "   AND T.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO"
        "   AND T.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
        "   AND I.VALOR_UNITARIO < T.VALOR"));
    // The due dates an order's titles will have, as text: the delivery date plus each
    // instalment's days of the payment condition, in instalment order; a condition without
    // instalments falls due on the delivery date itself, as the invoice's titles do.
    registry.Register(builders::QueryFunction(
        "KORVA_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS", FT::String,
        {{"P_DATA_ENTREGA", FT::DateTime}, {"P_SEQUENCIAL_CONDICAO_PAGAMENTO", FT::Integer}, {"P_CODIGO_EMPRESA", FT::Integer}},
        "SELECT LISTAGG(TO_CHAR(TRUNC(:P_DATA_ENTREGA) + X.DIAS, 'DD/MM/YYYY'), ' - ') WITHIN GROUP (ORDER BY X.PARCELA) "
        "FROM (SELECT PARCELA, NVL(DIAS, 0) DIAS FROM KORVA_VEN.PARCELA_CONDICAO"
        "       WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :P_SEQUENCIAL_CONDICAO_PAGAMENTO"
        "      UNION ALL"
        "      SELECT 1 PARCELA, 0 DIAS FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM KORVA_VEN.PARCELA_CONDICAO"
        "       WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :P_SEQUENCIAL_CONDICAO_PAGAMENTO)) X "
        "WHERE :P_DATA_ENTREGA IS NOT NULL"));
    // The first business day from the date on: Saturdays, Sundays and the holidays of
    // KORVA_FIN.FERIADO (the company's, or every company's) move to the next day that is
    // none of them, within two weeks. 01/01/1900 was a Monday.
    registry.Register(builders::QueryFunction(
        "KORVA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO", FT::DateTime,
        {{"P_CODIGO_EMPRESA", FT::Integer}, {"P_DATA", FT::DateTime}},
        "SELECT MIN(TRUNC(:P_DATA) + X.N) FROM (SELECT 0 N FROM DUAL UNION ALL SELECT 1 N FROM DUAL UNION ALL SELECT 2 N FROM DUAL UNION ALL SELECT 3 N FROM DUAL UNION ALL SELECT 4 N FROM DUAL UNION ALL SELECT 5 N FROM DUAL UNION ALL SELECT 6 N FROM DUAL UNION ALL SELECT 7 N FROM DUAL UNION ALL SELECT 8 N FROM DUAL UNION ALL SELECT 9 N FROM DUAL UNION ALL SELECT 10 N FROM DUAL UNION ALL SELECT 11 N FROM DUAL UNION ALL SELECT 12 N FROM DUAL UNION ALL SELECT 13 N FROM DUAL UNION ALL SELECT 14 N FROM DUAL) X"
        " WHERE MOD(TRUNC(:P_DATA) + X.N - TO_DATE('01/01/1900', 'dd/mm/yyyy'), 7) NOT IN (5, 6)"
        "   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.FERIADO F WHERE F.DATA = TRUNC(:P_DATA) + X.N"
        "                      AND (F.CODIGO_EMPRESA IS NULL OR F.CODIGO_EMPRESA = :P_CODIGO_EMPRESA))"));
    // 1 when the species may be used with the condition: the condition lists it, or lists
    // no species at all.
    registry.Register(builders::QueryFunction(
        "KORVA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA", FT::Integer,
        {{"P_ID_ESPECIE_COBRANCA", FT::Integer}, {"P_SEQUENCIAL_CONDICAO_PAGAMENTO", FT::Integer}},
        "SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM KORVA_VEN.CONDICAO_PAGAMENTO_ESPECIE "
        "WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :P_SEQUENCIAL_CONDICAO_PAGAMENTO) OR EXISTS (SELECT 1 FROM "
        "KORVA_VEN.CONDICAO_PAGAMENTO_ESPECIE WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :P_SEQUENCIAL_CONDICAO_PAGAMENTO "
        "AND ID_ESPECIE_COBRANCA = :P_ID_ESPECIE_COBRANCA) THEN 1 ELSE 0 END FROM DUAL"));
    // A delivery place as one line: street and number, district, city - state; the
    // customer's own address when no place is named (null place).
    registry.Register(builders::QueryFunction(
        "KORVA_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA", FT::String,
        {{"P_CODIGO_CLIENTE", FT::Integer}, {"P_SEQUENCIAL_LOCAL_ENTREGA", FT::Integer}},
        "SELECT MAX(X.TEXTO) FROM (SELECT L.ENDERECO || ' ' || L.NUMERO || ', ' || L.BAIRRO || ', ' || L.CIDADE"
        "                                 || ' - ' || L.UF TEXTO"
        "                            FROM KORVA_FIN.LOCAL_ENTREGA L"
        "                           WHERE L.CODIGO_CLIENTE = :P_CODIGO_CLIENTE"
        "                             AND L.SEQUENCIAL_LOCAL_ENTREGA = :P_SEQUENCIAL_LOCAL_ENTREGA"
        "                          UNION ALL"
        "                          SELECT C.ENDERECO || ' ' || C.NUMERO || ', ' || C.BAIRRO || ', ' || C.CIDADE"
        "                                 || ' - ' || C.UF TEXTO"
        "                            FROM KORVA_VEN.CLIENTE C"
        "                           WHERE C.CODIGO_CLIENTE = :P_CODIGO_CLIENTE"
        "                             AND :P_SEQUENCIAL_LOCAL_ENTREGA IS NULL) X"));
    // The discounts of the commercial agreements an order's keys match (an empty key of an
    // agreement matches any order): the highest of each, 0 without an agreement.
    for (const char* coluna : {"DESCONTO_PROMOCIONAL", "DESCONTO_PROMOCIONAL_ATE", "DESCONTO_ESPECIAL",
                               "DESCONTO_ESPECIAL_ATE", "DESCONTO_FINANCEIRO", "DESCONTO_FINANCEIRO_ATE"}) {
        registry.Register(builders::QueryFunction(
            std::string("KORVA_VEN.PKG_CONDICAO_DESCONTO.") + coluna, FT::Float,
            {{"P_CODIGO_EMPRESA", FT::Integer},
             {"P_CODIGO_REPRESENTANTE", FT::Integer},
             {"P_CODIGO_CLIENTE", FT::Integer},
             {"P_ID_ESPECIE_COBRANCA", FT::Integer},
             {"P_SEQUENCIAL_CONDICAO_PAGAMENTO", FT::Integer}},
            std::string("SELECT NVL(MAX(D.") + coluna + "), 0) FROM KORVA_VEN.CONDICAO_DESCONTO D"
            " WHERE (D.CODIGO_EMPRESA IS NULL OR D.CODIGO_EMPRESA = :P_CODIGO_EMPRESA)"
            "   AND (D.CODIGO_REPRESENTANTE IS NULL OR D.CODIGO_REPRESENTANTE = :P_CODIGO_REPRESENTANTE)"
            "   AND (D.CODIGO_CLIENTE IS NULL OR D.CODIGO_CLIENTE = :P_CODIGO_CLIENTE)"
            "   AND (D.ID_ESPECIE_COBRANCA IS NULL OR D.ID_ESPECIE_COBRANCA = :P_ID_ESPECIE_COBRANCA)"
            "   AND (D.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL"
            "        OR D.SEQUENCIAL_CONDICAO_PAGAMENTO = :P_SEQUENCIAL_CONDICAO_PAGAMENTO)"));
    }
    // The weight of an order: items sold by weight ('P') count their quantity, the others
    // their quantity times the product's gross weight.
    registry.Register(builders::QueryFunction(
        "KORVA_VEN.CALCULA_PESO_ITENS_PEDIDO", FT::Float, {{"P_SEQUENCIAL_PEDIDO", FT::Integer}},
        "SELECT NVL(SUM(NVL(DECODE(I.TIPO_UNIDADE_MEDIDA, 'P', I.QUANTIDADE, PR.PESO_BRUTO * I.QUANTIDADE), 0)), 0) "
        "FROM KORVA_VEN.ITEM_PEDIDO I LEFT JOIN KORVA_MAT.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "WHERE I.SEQUENCIAL_PEDIDO = :P_SEQUENCIAL_PEDIDO"));
    // One place earlier (ADIANTA) or later (RETARDA) in the load list's loading order: the
    // order swaps positions with its neighbour; at either end nothing changes.
    auto troca = [](db::RoutineCall& c, int passo) {
        db::Binds k{{"R", FT::Float, db::ParamDir::In, c.Arg(0)}, {"P", FT::Float, db::ParamDir::In, c.Arg(1)}};
        const double atual = Number(Scalar(
            c, "SELECT NVL(MAX(ORDEM_CARREGAMENTO), 0) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P "
               "AND SEQUENCIAL_ROMANEIO = :R",
            k));
        const double alvo = atual + passo;
        if (atual <= 0 || alvo <= 0) return;
        db::Binds b{{"R", FT::Float, db::ParamDir::In, c.Arg(0)},
                    {"P", FT::Float, db::ParamDir::In, c.Arg(1)},
                    {"A", FT::Float, db::ParamDir::In, db::Value(atual)},
                    {"N", FT::Float, db::ParamDir::In, db::Value(alvo)}};
        const double vizinhos = Number(Scalar(
            c, "SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :R AND ORDEM_CARREGAMENTO = :N "
               "AND SEQUENCIAL_PEDIDO <> :P AND :A > 0",
            b));
        if (vizinhos == 0) return;
        c.engine.Execute("UPDATE KORVA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = :A WHERE SEQUENCIAL_ROMANEIO = :R "
                         "AND ORDEM_CARREGAMENTO = :N AND SEQUENCIAL_PEDIDO <> :P",
                         b);
        c.engine.Execute("UPDATE KORVA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = :N WHERE SEQUENCIAL_PEDIDO = :P AND "
                         "SEQUENCIAL_ROMANEIO = :R AND :A > 0",
                         b);
    };
    const std::vector<db::RoutineParam> ordem{{"P_SEQUENCIAL_ROMANEIO", FT::Integer}, {"P_SEQUENCIAL_PEDIDO", FT::Integer}};
    registry.Register(Procedure("KORVA_VEN.PKG_PEDIDO.ADIANTA_ORDEM_CARREGAMENTO", ordem,
                                [troca](db::RoutineCall& c) { troca(c, -1); }));
    registry.Register(Procedure("KORVA_VEN.PKG_PEDIDO.RETARDA_ORDEM_CARREGAMENTO", ordem,
                                [troca](db::RoutineCall& c) { troca(c, 1); }));
    // The production and validity dates of the boxes an order shipped of one product, as
    // the load certificates print them under the item: the first and last of each, null
    // when the order shipped no box of it. The kind (1 on the certificates) is not read.
    registry.Register(builders::QueryFunction(
        "KORVA_VEN.PKG_PEDIDO.DATA_PRODUCAO_VALIDADE_CERTF", FT::String,
        {{"P_SEQUENCIAL_PEDIDO", FT::Integer}, {"P_TIPO", FT::Float}, {"P_SEQUENCIAL_PRODUTO", FT::Integer}},
        "SELECT CASE WHEN COUNT(LE.ID_LOTE_ENTRADA) = 0 THEN NULL ELSE "
        "'PRODUCAO: ' || TO_CHAR(MIN(LE.DATA_PRODUCAO), 'DD/MM/YYYY') || ' A ' || "
        "TO_CHAR(MAX(LE.DATA_PRODUCAO), 'DD/MM/YYYY') || ' VALIDADE: ' || "
        "TO_CHAR(MIN(LE.DATA_VALIDADE), 'DD/MM/YYYY') || ' A ' || TO_CHAR(MAX(LE.DATA_VALIDADE), 'DD/MM/YYYY') END "
        "FROM KORVA_VEN.ITEM_PEDIDO IP "
        "JOIN KORVA_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO "
        "JOIN KORVA_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE "
        "WHERE IP.SEQUENCIAL_PEDIDO = :P_SEQUENCIAL_PEDIDO AND IP.SEQUENCIAL_PRODUTO = :P_SEQUENCIAL_PRODUTO"));
}

}  // namespace database
