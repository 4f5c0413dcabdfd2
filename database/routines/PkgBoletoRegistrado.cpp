// Stand-ins of what the receivable title editor's boleto actions call: whether a title holds
// its company's withdrawal-from-bank instruction (KORVA_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO),
// and the supplementary or substitute title made from a title and undone again
// (GERA_TITULO_COMPLEMENTAR, EXCLUI_TITULO_COMPLEMENTAR): the new title is the destination of
// a boleto conversion ('B') whose origin is the source title, with the source's parties and
// the number, account, species, bank, due date and value (updated "VT" or open "VA") given;
// and the temporary title a credit-bureau (PEFIN) boleto is made on
// (KORVA_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN): the item's company, number, bank number,
// dates, value and collection species, the parties, bank and account of its first title, and
// a link to that title's invoice and order.
#include <string>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"

namespace database {

namespace {

using FT = db::FieldType;
using builders::Chave;
using builders::Number;
using builders::Scalar;

// The sequence's next key that no row of the table holds yet (rows keyed by hand before the
// sequence was used are stepped over).
std::int64_t ProximaChaveLivre(db::RoutineCall& c, const std::string& sequencia, const std::string& tabela,
                               const std::string& coluna) {
    // Each pass draws a new sequence value, so a value that is already in use is given up for good
    // and the loop ends only on a free one: if the sequence gives 41 and a row has key 41, the
    // next pass tries 42 and returns it. The sequence, table and column names become part of the
    // SQL text, because names cannot be bound, so callers must pass fixed names and never input.
    for (;;) {
        const std::int64_t k = builders::Inteiro(Scalar(c, ("SELECT " + sequencia + ".NEXTVAL FROM DUAL").c_str(), {}));
        // A null here means the query found no row with this key, which is what makes the key
        // free.
        if (Scalar(c, ("SELECT 1 FROM " + tabela + " WHERE " + coluna + " = :K").c_str(), Chave("K", db::Value(k)))
                .IsNull())
            return k;
    }
}

}  // namespace

// The bodies below read their arguments by position with c.Arg(n), so a parameter list and the
// indexes in its body must change together.
void RegisterPkgBoletoRegistrado(db::RoutineRegistry& registry) {
    // The instruction code compared is the one in the parameters row of the title's own company.
    // EXISTS turns every miss into 0, whether the title, the parameters row or the instruction is
    // absent, so the caller gets 1 or 0 and never null.
    registry.Register(builders::QueryFunction(
        "KORVA_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO", FT::Float, {{"P_SEQUENCIAL_TITULO_RECEBER", FT::Integer}},
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM KORVA_FIN.TITULO_RECEBER T, KORVA_VEN.PARAMETROS P, "
        "KORVA_FIN.INSTRUCAO_TITULO I WHERE T.SEQUENCIAL_TITULO_RECEBER = :P_SEQUENCIAL_TITULO_RECEBER "
        "AND P.CODIGO_EMPRESA = T.CODIGO_EMPRESA AND I.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
        "AND I.CODIGO_INSTRUCAO_COBRANCA = P.CODIGO_INSTRUCAO_CANCELAMENTO) THEN 1 ELSE 0 END FROM DUAL"));
    // The steps are: check the source, draw the keys, insert the new title, insert the conversion,
    // then insert its two items. EXCLUI_TITULO_COMPLEMENTAR finds the new title again only through
    // those items.
    registry.Register(builders::Procedure(
        "KORVA_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR",
        {{"P_SEQUENCIAL_TITULO_RECEBER", FT::Integer}, {"P_NUMERO_TITULO", FT::String}, {"P_CONTA_CONTABIL", FT::Integer},
         {"P_ESPECIE_COBRANCA", FT::Integer}, {"P_BANCO", FT::Integer}, {"P_CONTA_CORRENTE", FT::Integer},
         {"P_DATA_VENCIMENTO", FT::Date}, {"P_ORIGEM_PROCESSO", FT::String}, {"P_TIPO_VALOR", FT::String}},
        [](db::RoutineCall& c) {
            const db::Binds origem = Chave("T", c.Arg(0));
            // This has to come first. The title and conversion inserts select from the source row
            // and would add nothing, without an error, if it did not exist, while the item inserts
            // select from DUAL and would still add their rows.
            if (Scalar(c, "SELECT 1 FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T", origem).IsNull())
                c.Raise(20001, "Título a receber de origem não encontrado!");
            // The key is drawn ahead of the insert because two statements need it: the title
            // itself and the conversion item that names it as destination.
            const std::int64_t novo =
                ProximaChaveLivre(c, "KORVA_FIN.SQ_TITULO_RECEBER", "KORVA_FIN.TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER");
            const std::int64_t conversao = ProximaChaveLivre(c, "KORVA_FIN.SQ_CONVERSAO_TITULO_RECEBER",
                                                       "KORVA_FIN.CONVERSAO_TITULO_RECEBER", "SEQUENCIAL_CONVERSAO");
            // This holds SQL text, not an amount. It is spliced into the select list below, where
            // T is the source title, so the database computes the value while copying the row.
            // Only these two fixed texts can get in; any argument other than exactly "VA" takes
            // the value updated to today.
            const std::string valor = builders::Text(c.Arg(8)) == "VA"
                                          ? "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER)"
                                          : "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER, TRUNC(SYSDATE))";
            db::Binds b = {{"T", FT::Integer, db::ParamDir::In, c.Arg(0)},
                           {"N", FT::Integer, db::ParamDir::In, db::Value(novo)},
                           {"NUMERO", FT::String, db::ParamDir::In, c.Arg(1)},
                           {"EMPENHO", FT::Integer, db::ParamDir::In, c.Arg(2)},
                           {"ESPECIE", FT::Integer, db::ParamDir::In, c.Arg(3)},
                           {"BANCO", FT::Integer, db::ParamDir::In, c.Arg(4)},
                           {"CONTA", FT::Integer, db::ParamDir::In, c.Arg(5)},
                           {"VENCIMENTO", FT::Date, db::ParamDir::In, c.Arg(6)}};
            // Columns and select list match by position, so a column added to one needs its
            // expression at the same place in the other. VENCIMENTO is bound once and fills both
            // the original and the current due date, and the issue date is today without a time.
            builders::Exec(c,
                           "INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_EMPRESA, "
                           "CODIGO_EMPRESA_LOCAL, SEQUENCIAL_ESPECIE_TITULO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
                           "CODIGO_INDICE, ORIGEM, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, ID_ESPECIE_COBRANCA, CODIGO_BANCO, "
                           "SEQUENCIAL_CONTA_CORRENTE, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, "
                           "MULTA, MORA_DIARIA, SITUACAO) "
                           "SELECT :N, :NUMERO, T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL, T.SEQUENCIAL_ESPECIE_TITULO, "
                           "T.CODIGO_CLIENTE, T.CODIGO_REPRESENTANTE, T.CODIGO_INDICE, T.ORIGEM, :EMPENHO, "
                           "T.CODIGO_OBJETO_CUSTO, :ESPECIE, :BANCO, :CONTA, TRUNC(SYSDATE), :VENCIMENTO, :VENCIMENTO, " +
                               valor + ", T.MULTA, T.MORA_DIARIA, 'G' FROM KORVA_FIN.TITULO_RECEBER T "
                                       "WHERE T.SEQUENCIAL_TITULO_RECEBER = :T",
                           b);
            // One set of binds serves the conversion and its items. The conversion insert names
            // only C and T; N is there for the destination item.
            const db::Binds conv = {{"C", FT::Integer, db::ParamDir::In, db::Value(conversao)},
                                    {"T", FT::Integer, db::ParamDir::In, c.Arg(0)},
                                    {"N", FT::Integer, db::ParamDir::In, db::Value(novo)}};
            builders::Exec(c,
                           "INSERT INTO KORVA_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, CODIGO_EMPRESA, DATA, "
                           "USUARIO, CODIGO_CLIENTE) SELECT :C, T.CODIGO_EMPRESA, SYSDATE, USER, T.CODIGO_CLIENTE "
                           "FROM KORVA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :T",
                           conv);
            // Two rows are written, each filling one of the two title columns. With source 10, new
            // title 55 and conversion 7, the first pass stores origin 10 and the second
            // destination 55, both under conversion 7.
            for (const char* coluna : {"SEQUENCIAL_TITULO_ORIGEM", "SEQUENCIAL_TITULO_DESTINO"}) {
                // A fresh copy for each pass keeps the shared set free of I, so the second row
                // does not carry the first row's key as well.
                db::Binds item = conv;
                item.push_back({"I", FT::Integer, db::ParamDir::In,
                                db::Value(ProximaChaveLivre(c, "KORVA_FIN.SQ_ITEM_CONVERSAO_RECEBER",
                                                            "KORVA_FIN.ITEM_CONVERSAO_RECEBER", "SEQUENCIAL_ITEM_CONVERSAO"))});
                builders::Exec(c,
                               std::string("INSERT INTO KORVA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, "
                                           "SEQUENCIAL_CONVERSAO, ") + coluna + ", ORIGEM) SELECT :I, :C, " +
                                   (std::string(coluna) == "SEQUENCIAL_TITULO_ORIGEM" ? ":T" : ":N") + ", 'B' FROM DUAL",
                               item);
            }
        }));
    registry.Register(builders::Function(
        "KORVA_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN", FT::Integer, {{"P_ID_SERASA_PEFIN_ITEM", FT::Integer}},
        [](db::RoutineCall& c) {
            const db::Binds item = Chave("I", c.Arg(0));
            // MIN settles which title counts as the first, the one with the lowest key. Being an
            // aggregate, it still returns one row when the item has no titles, and that null is
            // what the next check catches.
            const db::Value origem =
                Scalar(c,
                       "SELECT MIN(O.SEQUENCIAL_TITULO_RECEBER) FROM KORVA_FIN.SERASA_PEFIN_ITEM_TITULO O "
                       "WHERE O.ID_SERASA_PEFIN_ITEM = :I",
                       item);
            if (origem.IsNull()) c.Raise(20001, "O item do Serasa PEFIN não possui título de origem!");
            const std::int64_t novo =
                ProximaChaveLivre(c, "KORVA_FIN.SQ_TITULO_RECEBER", "KORVA_FIN.TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER");
            const db::Binds b = {{"I", FT::Integer, db::ParamDir::In, c.Arg(0)},
                                 {"T", FT::Integer, db::ParamDir::In, origem},
                                 {"N", FT::Integer, db::ParamDir::In, db::Value(novo)}};
            builders::Exec(c,
                           "INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, "
                           "NUMERO_TITULO_BANCO, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, SEQUENCIAL_ESPECIE_TITULO, "
                           "CODIGO_CLIENTE, CODIGO_REPRESENTANTE, CODIGO_INDICE, ORIGEM, CODIGO_EMPENHO, "
                           "ID_ESPECIE_COBRANCA, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, DATA_EMISSAO, "
                           "DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, MULTA, MORA_DIARIA, SITUACAO) "
                           "SELECT :N, P.NUMERO_TITULO, P.NUMERO_TITULO_BANCO, P.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL, "
                           "T.SEQUENCIAL_ESPECIE_TITULO, T.CODIGO_CLIENTE, T.CODIGO_REPRESENTANTE, T.CODIGO_INDICE, 'D', "
                           "T.CODIGO_EMPENHO, P.ID_ESPECIE_COBRANCA, T.CODIGO_BANCO, T.SEQUENCIAL_CONTA_CORRENTE, "
                           "P.DATA_EMISSAO, P.DATA_VENCIMENTO, P.DATA_VENCIMENTO, P.VALOR_BOLETO, T.MULTA, T.MORA_DIARIA, "
                           "'G' FROM KORVA_FIN.SERASA_PEFIN_ITEM P, KORVA_FIN.TITULO_RECEBER T "
                           "WHERE P.ID_SERASA_PEFIN_ITEM = :I AND T.SEQUENCIAL_TITULO_RECEBER = :T",
                           b);
            // Linked to the first title's invoice and order, as a boleto is made for a linked title.
            db::Binds r = b;
            // R goes into the copy only, so b stays as it was for the update of the item further
            // down.
            r.push_back({"R", FT::Integer, db::ParamDir::In,
                         db::Value(ProximaChaveLivre(c, "KORVA_FIN.SQ_RELACIONAMENTO_TITULO_RECEB",
                                                     "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", "SEQUENCIAL_RELACIONAMENTO"))});
            // With MIN and no GROUP BY this select gives exactly one row. A first title without
            // links still gets a link row, with null invoice and order, and several links collapse
            // into one with the lowest invoice and the lowest order, each taken on its own.
            builders::Exec(c,
                           "INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                           "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, SEQUENCIAL_RELACIONAMENTO) "
                           "SELECT :N, MIN(R.SEQUENCIAL_NOTA_SAIDA), MIN(R.SEQUENCIAL_PEDIDO), :R "
                           "FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_TITULO_RECEBER = :T",
                           r);
            // This records the generated title on the item, and runs after the title and its link
            // have been inserted.
            builders::Exec(c,
                           "UPDATE KORVA_FIN.SERASA_PEFIN_ITEM SET SEQUENCIAL_TITULO_GERADO = :N "
                           "WHERE ID_SERASA_PEFIN_ITEM = :I",
                           b);
            // The function's return value is handed back through c.result: the key of the new
            // title, the same one just stored on the item.
            c.result = db::Value(novo);
        }));
    // The argument is the source title, not the generated one. All titles made from it through 'B'
    // conversions go at once, and a source without any deletes nothing and raises no error.
    registry.Register(builders::Procedure(
        "KORVA_FIN.PKG_TITULO_RECEBER.EXCLUI_TITULO_COMPLEMENTAR", {{"P_SEQUENCIAL_TITULO_RECEBER", FT::Integer}},
        [](db::RoutineCall& c) {
            const db::Binds origem = Chave("T", c.Arg(0));
            // This subquery is shared by the three deletes and finds the conversions through their
            // origin items, so those rows must stay until the last delete.
            const std::string conversoes =
                "(SELECT O.SEQUENCIAL_CONVERSAO FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER O "
                "WHERE O.SEQUENCIAL_TITULO_ORIGEM = :T AND O.ORIGEM = 'B')";
            // The inner select also meets the origin items, whose destination is null, and IN
            // simply never matches a null. For source 10 with conversion 7 and new title 55 the
            // list is null and 55, so 55 is deleted and 10 stays.
            builders::Exec(c,
                           "DELETE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT "
                           "D.SEQUENCIAL_TITULO_DESTINO FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER D WHERE "
                           "D.SEQUENCIAL_CONVERSAO IN " + conversoes + ")",
                           origem);
            builders::Exec(c, "DELETE FROM KORVA_FIN.CONVERSAO_TITULO_RECEBER WHERE SEQUENCIAL_CONVERSAO IN " + conversoes,
                           origem);
            // Items go last because both deletes above look them up. Matching on the conversion
            // key removes the origin and the destination row together, though the subquery itself
            // sees only the origin one.
            builders::Exec(c, "DELETE FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_CONVERSAO IN " + conversoes,
                           origem);
        }));
}

}  // namespace database
