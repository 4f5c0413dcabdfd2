// Stand-ins the hand-made outgoing invoices call: the note's tax computation and totals
// (TRIBUTACAO, TributacaoSaida.cpp), its titles from a payment condition, undoing a load
// list's invoicing, cancelling one note of an order, the counts of a load
// list's notes and orders, and the next electronic-invoice number of a company.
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
using builders::Exec;
using builders::Function;
using builders::Inteiro;
using builders::Number;
using builders::Procedure;
using builders::QueryFunction;
using builders::Scalar;
using builders::Text;

// The note's taxes and totals from its items, with its order's freight.
void Tributacao(db::RoutineCall& c) {
    const db::Value nota = c.Arg(0);
    if (Number(nota) == 0) return;
    TributaNotaSaida(c, nota, true);
}

// The load list's live notes (of one order :P, or all when it is null), the ones an undo
// cancels, closing the statement's "IN (".
std::string NotasVivas(const char* sql, const char* fecha = ")") {
    return std::string(sql) +
           "SELECT N.SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA N "
           " WHERE N.SEQUENCIAL_ROMANEIO = :R AND NVL(N.SITUACAO,'G') NOT IN ('C','R')"
           "   AND (:P IS NULL OR N.SEQUENCIAL_PEDIDO = :P)" +
           fecha;
}

// The load list's notes are cancelled (kept for the record) with their typed NF-e, their
// receivable titles removed as deleting a note removes them, the boxes they took free
// again and its orders open, without a billing date. A note whose NF-e left typing (sent
// or authorised) or whose title was settled cannot be taken back here: the undo refuses
// before touching anything, or a new run would bill the customer twice.
void DesfazerFaturamento(db::RoutineCall& c) {
    const db::Binds chaves = {{"R", db::FieldType::Float, db::ParamDir::In, c.Arg(0)},
                              {"P", db::FieldType::Float, db::ParamDir::In, c.Arg(1)}};
    const db::Value transmitida =
        Scalar(c,
               NotasVivas("SELECT MIN(N.NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA N, KORVA_NFE.NOTA_FISCAL F "
                          " WHERE F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND NVL(F.SITUACAO,'D') NOT IN ('D','C') "
                          "   AND N.SEQUENCIAL_NOTA_SAIDA IN (")
                   .c_str(),
               chaves);
    if (!transmitida.IsNull())
        c.Raise(20003, "Nota Fiscal " + Text(transmitida) + " já transmitida! Não é permitido desfazer o faturamento!");
    const db::Value baixada = Scalar(c,
                                     NotasVivas("SELECT MIN(T.NUMERO_TITULO) FROM KORVA_FIN.TITULO_RECEBER T, "
                                                "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT "
                                                " WHERE T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER "
                                                "   AND T.DATA_BAIXA IS NOT NULL AND RT.SEQUENCIAL_NOTA_SAIDA IN (")
                                         .c_str(),
                                     chaves);
    if (!baixada.IsNull())
        c.Raise(20004, "Título " + Text(baixada) + " já baixado! Não é permitido desfazer o faturamento!");
    Exec(c,
         NotasVivas("DELETE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN ("
                    "SELECT RT.SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT "
                    " WHERE RT.SEQUENCIAL_NOTA_SAIDA IN (",
                    "))"),
         chaves);
    Exec(c, NotasVivas("DELETE FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA IN ("),
         chaves);
    Exec(c,
         NotasVivas("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL IN ("
                    "SELECT N.ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA IN (",
                    "))"),
         chaves);
    Exec(c,
         "UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE L SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL "
         " WHERE L.ID_ITEM_SAIDA_PRODUTO IN (SELECT I.ID_ITEM_SAIDA_PRODUTO "
         "   FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_MAT.NOTA_SAIDA N "
         "  WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND N.SEQUENCIAL_ROMANEIO = :R"
         "    AND (:P IS NULL OR N.SEQUENCIAL_PEDIDO = :P))",
         chaves);
    Exec(c, NotasVivas("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA IN ("),
         chaves);
    Exec(c,
         "UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'A', DATA_FATURAMENTO = NULL "
         "WHERE SEQUENCIAL_ROMANEIO = :R AND SITUACAO = 'F' AND (:P IS NULL OR SEQUENCIAL_PEDIDO = :P)",
         chaves);
}

// The sales package's cancellation of one note of an order: the note becomes 'C' and
// leaves the load list's loaded rows; with a reprint asked (P_REIMPRIMIR_NOTA = 1) the
// order is marked so that the next run generates the note again. The order's own
// situation is the caller's (it cancels the order when no valid note of it remains).
// What the note billed goes with it: its open receivable titles are written off by a
// cancellation (a direct write-off of nothing under the first write-off type of kind 'N'),
// so that no boleto is listed or printed for them again, and its NF-e still in typing
// becomes 'C', out of the document manager's sending. An NF-e the authority has (sent or
// authorised) is cancelled there first; on a company without NF-e the printed paper note
// ('A') is cancelled here. A note already cancelled, or with a title received in part or
// whole, is refused before anything is written.
void CancelarNotaSaida(db::RoutineCall& c) {
    const db::Binds chaves = {{"P", db::FieldType::Float, db::ParamDir::In, c.Arg(0)},
                              {"N", db::FieldType::Float, db::ParamDir::In, c.Arg(1)},
                              {"R", db::FieldType::Float, db::ParamDir::In, c.Arg(2)}};
    db::Binds nota = Chave("N", c.Arg(1));
    // The note's row is taken first: a second clerk's cancellation waits here and then
    // finds it cancelled.
    if (c.engine
            .Execute("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = :N "
                     "AND NVL(SITUACAO, 'G') <> 'C'",
                     nota)
            .rowsAffected == 0) {
        const db::Value numero =
            Scalar(c, "SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N", nota);
        c.Raise(20005, numero.IsNull() ? "Nota fiscal não encontrada!"
                                       : "Nota Fiscal " + Text(numero) + " já está cancelada!");
    }
    const db::Value recebido = Scalar(c,
                                      "SELECT MIN(T.NUMERO_TITULO) FROM KORVA_FIN.TITULO_RECEBER T, "
                                      "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT "
                                      "WHERE T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER "
                                      "AND RT.SEQUENCIAL_NOTA_SAIDA = :N "
                                      "AND (T.DATA_BAIXA IS NOT NULL OR NVL(T.VALOR_RECEBIDO, 0) <> 0)",
                                      nota);
    if (!recebido.IsNull())
        c.Raise(20004, "Título " + Text(recebido) + " já recebido! Não é permitido cancelar a nota fiscal!");
    db::ExecResult nfe = c.engine.Execute(
        "SELECT F.NUMERO_DOCUMENTO, NVL(F.SITUACAO, 'D'), NVL(P.UTILIZA_NFE, 0), N.NOTA_SAIDA "
        "FROM KORVA_MAT.NOTA_SAIDA N JOIN KORVA_NFE.NOTA_FISCAL F ON F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL "
        "LEFT JOIN KORVA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
        "WHERE N.SEQUENCIAL_NOTA_SAIDA = :N",
        nota);
    if (nfe.rows && nfe.rows->Next()) {
        const std::string situacao = Text(nfe.rows->Get(1));
        const bool eletronica = Number(nfe.rows->Get(2)) == 1;
        std::string numero = Text(nfe.rows->Get(0));
        if (numero.empty()) numero = Text(nfe.rows->Get(3));
        if (situacao == "P")
            c.Raise(20006, "A NF-e " + numero +
                               " está em processamento! Resolva-a no Gerenciador de Documentos antes de cancelar a "
                               "nota fiscal!");
        if (situacao == "A" && eletronica)
            c.Raise(20006, "A NF-e " + numero +
                               " está autorizada! Cancele-a no Gerenciador de Documentos antes de cancelar a nota "
                               "fiscal!");
    }
    Exec(c,
         "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'C', DATA_CANCELAMENTO = SYSDATE, "
         "JUSTIFICATIVA_CANCELAMENTO = (SELECT N.OBSERVACOES_LIVROS_FISCAIS FROM KORVA_MAT.NOTA_SAIDA N "
         "WHERE N.SEQUENCIAL_NOTA_SAIDA = :N) "
         "WHERE ID_NOTA_FISCAL = (SELECT N.ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = :N) "
         "AND NVL(SITUACAO, 'D') IN ('D', 'A')",
         nota);
    std::vector<db::Value> titulos;
    {
        db::ExecResult r = c.engine.Execute(
            "SELECT T.SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.TITULO_RECEBER T, "
            "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT "
            "WHERE T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER AND RT.SEQUENCIAL_NOTA_SAIDA = :N "
            "AND T.DATA_BAIXA IS NULL ORDER BY T.SEQUENCIAL_TITULO_RECEBER",
            nota);
        while (r.rows && r.rows->Next()) titulos.push_back(r.rows->Get(0));
    }
    for (const db::Value& titulo : titulos) {
        Exec(c,
             "INSERT INTO KORVA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
             "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, "
             "OBSERVACAO) "
             "SELECT KORVA_FIN.SQ_RECEBIMENTO_FATURA.NEXTVAL, :T, (SELECT MIN(B.CODIGO_TIPO_BAIXA) FROM "
             "KORVA_FIN.TIPO_BAIXA B WHERE B.TIPO = 'N' AND NVL(B.RECEBER, 0) = 1), 0, 0, 0, 0, 0, 0, TRUNC(SYSDATE), "
             "'CANCELAMENTO DA NOTA FISCAL ' || N.NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA N "
             "WHERE N.SEQUENCIAL_NOTA_SAIDA = :N",
             {{"T", FT::Integer, db::ParamDir::In, titulo}, {"N", FT::Float, db::ParamDir::In, c.Arg(1)}});
        AtualizaBaixaTituloReceber(c, titulo);
    }
    Exec(c, "DELETE FROM KORVA_VEN.ITEM_ROMANEIO WHERE SEQUENCIAL_NOTA_SAIDA = :N", chaves);
    Exec(c, "UPDATE KORVA_VEN.PEDIDO SET REIMPRIMIR_NOTA = 1 WHERE SEQUENCIAL_PEDIDO = :P AND :R = 1", chaves);
}

// The note's receivable titles from a payment condition: one per instalment, due its days
// after the note's issue, numbered note-instalment, the note's total split in cents with
// what is left over on the last one; each linked to the note and its order, of origin 'F',
// issued by the note's company for itself, with the species of title and ledger item its
// species of charge names (what the title editor joins).
void GeraTitulo(db::RoutineCall& c) {
    const db::Binds nota = Chave("N", c.Arg(0));
    db::Binds condicao = Chave("C", c.Arg(3));
    db::ExecResult parcelas = c.engine.Execute(
        "SELECT PARCELA, NVL(DIAS, 0) DIAS FROM KORVA_VEN.PARCELA_CONDICAO WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :C "
        "ORDER BY PARCELA",
        condicao);
    std::vector<std::pair<std::int64_t, std::int64_t>> lista;
    while (parcelas.rows && parcelas.rows->Next())
        lista.emplace_back(Inteiro(parcelas.rows->Get(0)), Inteiro(parcelas.rows->Get(1)));
    if (lista.empty()) lista.emplace_back(1, 0);
    const std::int64_t total = std::llround(
        Number(Scalar(c, "SELECT NVL(VALOR_TOTAL, 0) * 100 FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                      nota)));
    const std::int64_t n = std::int64_t(lista.size());
    const std::int64_t parte = total / n;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const std::int64_t centavos = i + 1 == lista.size() ? total - parte * (n - 1) : parte;
        const db::Value chave = Scalar(c, "SELECT KORVA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL", {});
        const db::Binds b = {{"T", FT::Integer, db::ParamDir::In, chave},
                             {"N", FT::Integer, db::ParamDir::In, c.Arg(0)},
                             {"A", FT::Integer, db::ParamDir::In, c.Arg(1)},
                             {"E", FT::Integer, db::ParamDir::In, c.Arg(2)},
                             {"P", FT::Float, db::ParamDir::In, db::Value(lista[i].first)},
                             {"D", FT::Float, db::ParamDir::In, db::Value(lista[i].second)},
                             {"V", FT::Float, db::ParamDir::In, db::Value(double(centavos) / 100)}};
        Exec(c,
             "INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_EMPRESA, "
             "CODIGO_EMPRESA_LOCAL, ID_ESPECIE_COBRANCA, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, "
             "DATA_VENCIMENTO_ORIGINAL, SITUACAO, CODIGO_CLIENTE, ORIGEM, MANUAL, SEQUENCIAL_NOTA_SAIDA, "
             "CODIGO_REPRESENTANTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO) "
             "SELECT :T, N.NOTA_SAIDA || '-' || :P, N.CODIGO_EMPRESA, N.CODIGO_EMPRESA, :E, :V, N.DATA_EMISSAO, "
             "N.DATA_EMISSAO + :D, N.DATA_EMISSAO + :D, 'G', N.CODIGO_CLIENTE, 'F', 0, N.SEQUENCIAL_NOTA_SAIDA, :A, "
             "ES.CODIGO_EMPENHO, ES.SEQUENCIAL_ESPECIE_TITULO "
             "FROM KORVA_MAT.NOTA_SAIDA N LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA ES ON ES.ID_ESPECIE_COBRANCA = :E "
             "WHERE N.SEQUENCIAL_NOTA_SAIDA = :N",
             b);
        Exec(c,
             "INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, "
             "SEQUENCIAL_PEDIDO) SELECT :T, N.SEQUENCIAL_NOTA_SAIDA, N.SEQUENCIAL_PEDIDO FROM KORVA_MAT.NOTA_SAIDA N "
             "WHERE N.SEQUENCIAL_NOTA_SAIDA = :N",
             b);
    }
}

void QuantidadeNotas(db::RoutineCall& c) {
    c.result = Scalar(c,
                      "SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = :R "
                      "AND NVL(SITUACAO,'G') NOT IN ('C','R')",
                      Chave("R", c.Arg(0)));
}

void QuantidadePedidos(db::RoutineCall& c) {
    c.result = Scalar(c,
                      "SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :R "
                      "AND NVL(SITUACAO,'A') NOT IN ('C','CA')",
                      Chave("R", c.Arg(0)));
}

}  // namespace

void RegisterGeraNotaSaida(db::RoutineRegistry& registry) {
    registry.Register(
        Procedure("KORVA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO", {{"P_SEQUENCIAL_NOTA_SAIDA", FT::Integer}}, Tributacao));
    registry.Register(Procedure("KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO",
                                {{"P_SEQUENCIAL_ROMANEIO", FT::Integer},
                                 {"P_SEQUENCIAL_PEDIDO", FT::Integer, db::ParamDir::In, db::Value()}},
                                DesfazerFaturamento));
    registry.Register(Procedure("KORVA_VEN.PKG_NOTA_SAIDA.GERA_TITULO",
                                {{"P_SEQUENCIAL_NOTA_SAIDA", FT::Integer},
                                 {"P_CODIGO_REPRESENTANTE", FT::Integer},
                                 {"P_ID_ESPECIE_COBRANCA", FT::Integer},
                                 {"P_SEQUENCIAL_CONDICAO_PAGAMENTO", FT::Integer}},
                                GeraTitulo));
    registry.Register(Procedure("KORVA_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA",
                                {{"P_SEQUENCIAL_PEDIDO", FT::Integer},
                                 {"P_SEQUENCIAL_NOTA_SAIDA", FT::Integer},
                                 {"P_REIMPRIMIR_NOTA", FT::Float}},
                                CancelarNotaSaida));
    registry.Register(Function("KORVA_VEN.QUANTIDADE_NOTAS_ROMANEIO", FT::Float, {{"P_SEQUENCIAL_ROMANEIO", FT::Integer}},
                               QuantidadeNotas));
    registry.Register(Function("KORVA_VEN.QUANTIDADE_PEDIDOS_ROMANEIO", FT::Float,
                               {{"P_SEQUENCIAL_ROMANEIO", FT::Integer}}, QuantidadePedidos));
    // The company's next own-issue number, one counter for every type ("NS" outgoing, "NE"
    // own entry, "DS" return, "NEP" producer's note): above the outgoing notes but the
    // provisional ones of species 'NF', and above the entry notes it issued itself (ORIGEM 'D').
    registry.Register(QueryFunction(
        "KORVA_MAT.GERAR_NUMERO_NFE", FT::Float, {{"P_CODIGO_EMPRESA", FT::Integer}, {"P_TIPO", FT::String}},
        "SELECT NVL(MAX(U.NUMERO), 0) + 1 FROM ("
        "SELECT S.NOTA_SAIDA NUMERO FROM KORVA_MAT.NOTA_SAIDA S "
        "WHERE S.CODIGO_EMPRESA = :P_CODIGO_EMPRESA AND NVL(S.ESPECIE, ' ') <> 'NF' "
        "UNION ALL SELECT E.NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA E "
        "WHERE E.CODIGO_EMPRESA = :P_CODIGO_EMPRESA AND E.ORIGEM = 'D') U"));
    // A note's nature of operation is its first item's (by item key), and its description
    // the nature's; the IPI is the sum of its items' IPI.
    registry.Register(QueryFunction(
        "KORVA_VEN.CODIGO_NATUREZA", FT::Integer, {{"P_SEQUENCIAL_NOTA_SAIDA", FT::Integer}},
        "SELECT MAX(I.CODIGO_NATUREZA_OPERACAO) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I "
        "WHERE I.SEQUENCIAL_NOTA_SAIDA = :P_SEQUENCIAL_NOTA_SAIDA AND I.ID_ITEM_SAIDA_PRODUTO = "
        "(SELECT MIN(J.ID_ITEM_SAIDA_PRODUTO) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO J "
        "WHERE J.SEQUENCIAL_NOTA_SAIDA = :P_SEQUENCIAL_NOTA_SAIDA)"));
    registry.Register(QueryFunction(
        "KORVA_VEN.DESCRICAO_NATUREZA", FT::String, {{"P_SEQUENCIAL_NOTA_SAIDA", FT::Integer}},
        "SELECT MAX(N.DESCRICAO) FROM KORVA_MAT.NATUREZA_OPERACAO N, KORVA_VEN.ITEM_SAIDA_PRODUTO I "
        "WHERE N.CODIGO_NATUREZA_OPERACAO = I.CODIGO_NATUREZA_OPERACAO "
        "AND I.SEQUENCIAL_NOTA_SAIDA = :P_SEQUENCIAL_NOTA_SAIDA AND I.ID_ITEM_SAIDA_PRODUTO = "
        "(SELECT MIN(J.ID_ITEM_SAIDA_PRODUTO) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO J "
        "WHERE J.SEQUENCIAL_NOTA_SAIDA = :P_SEQUENCIAL_NOTA_SAIDA)"));
    registry.Register(QueryFunction("KORVA_FIS.VALOR_IPI", FT::Float, {{"P_SEQUENCIAL_NOTA_SAIDA", FT::Integer}},
                                    "SELECT NVL(SUM(I.VALOR_IPI_NFE),0) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I "
                                    "WHERE I.SEQUENCIAL_NOTA_SAIDA = :P_SEQUENCIAL_NOTA_SAIDA"));
}

}  // namespace database
