/*
 * Fills the demo database for kEmpresaOutros, the company that prints its notes on paper. Two
 * layout texts held as constants are stored as blobs, one as the note form of that company's order
 * categories and one as a report model with its parameter and query. Control then narrows to one
 * sealed load list, and each of its orders becomes a fiscal note, an outgoing note and the note's
 * items, linked by keys computed here. The load lists, orders, order items and customers must be
 * in the database beforehand, since everything is selected from them. Without a sealed load list
 * only the layouts and the report model are written.
 */
#include "database/demo/DemoLayouts.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "database/demo/DemoPesagem.h"
#include "database/demo/DemoSql.h"

namespace demo {

namespace {

// The feed company's note: a 180 x 180 mm pre-printed form (docs/templates.md).
const char* kNotaBalcao = R"(KORVA-MODELO 1
# Nota de balcão da nutrição animal, formulário pré-impresso de 180 x 180 mm.
relatorio nome="NOTA BALCAO 180X180" pipeline=RBpp_NotaFiscal
pagina largura=180 altura=180 margens=6,6,6,6
banda titulo altura=34
  campo x=0 y=0 largura=110 altura=6 campo=RAZAO_SOCIAL_EMIT tamanho=11 negrito=1
  rotulo x=120 y=0 largura=20 altura=6 texto=NOTA
  campo x=140 y=0 largura=28 altura=6 campo=NUMERO_DOCUMENTO formato=000000 alinhamento=direita negrito=1
  campo x=0 y=8 largura=80 altura=5 campo=DESC_NATUREZA_OPERACAO
  campo x=120 y=8 largura=48 altura=5 campo=DATA_EMISSAO formato=dd/mm/yyyy alinhamento=direita
  campo x=0 y=16 largura=120 altura=5 campo=NOME_DEST negrito=1
  campo x=120 y=16 largura=48 altura=5 campo=CNPJ_CPF_DEST_DV alinhamento=direita
  campo x=0 y=22 largura=168 altura=5 campo=ENDERECO_NUMERO_DEST
  linha_h x=0 y=31 largura=168 altura=0
banda detalhe altura=0
subdetalhe pipeline=RBpp_ItemNota
banda sub_cabecalho altura=6
  rotulo x=0 y=0 largura=20 altura=5 texto=CÓDIGO negrito=1
  rotulo x=22 y=0 largura=80 altura=5 texto=DESCRIÇÃO negrito=1
  rotulo x=104 y=0 largura=10 altura=5 texto=UN negrito=1
  rotulo x=116 y=0 largura=20 altura=5 texto=QTDE alinhamento=direita negrito=1
  rotulo x=140 y=0 largura=28 altura=5 texto=TOTAL alinhamento=direita negrito=1
banda sub_detalhe altura=5
  campo x=0 y=0 largura=20 altura=5 pipeline=RBpp_ItemNota campo=CODIGO_PRODUTO
  campo x=22 y=0 largura=80 altura=5 pipeline=RBpp_ItemNota campo=DESCRICAO recorta=1
  campo x=104 y=0 largura=10 altura=5 pipeline=RBpp_ItemNota campo=UNIDADE_MEDIDA
  campo x=116 y=0 largura=20 altura=5 pipeline=RBpp_ItemNota campo=QUANTIDADE alinhamento=direita
  campo x=140 y=0 largura=28 altura=5 pipeline=RBpp_ItemNota campo=TOTAL_ITEM alinhamento=direita
banda sumario altura=18
  linha_h x=0 y=1 largura=168 altura=0
  rotulo x=100 y=3 largura=36 altura=5 texto="TOTAL DA NOTA" negrito=1
  campo x=140 y=3 largura=28 altura=5 campo=VALOR_TOTAL_TEXTO alinhamento=direita negrito=1
  campo x=0 y=10 largura=168 altura=5 campo=RODAPE tamanho=8
)";

// A thin wrapper that keeps the calls below short. It holds the engine by reference, so it must
// not outlive the engine; here it lives only for the one call.
struct Sql {
    db::Engine& e;
    // The binds come by value and are moved on, so a caller passing a named list keeps its own
    // copy, while statements without parameters pass nothing.
    void Exec(const std::string& sql, db::Binds binds = {}) { Executa(e, sql, std::move(binds)); }
    // The value passes through a double, which is exact for whole numbers up to 2^53; rounding
    // rather than truncating keeps a value such as 41.9999999 at 42.
    std::int64_t Int(const std::string& sql) { return std::llround(Numero(Escalar(e, sql))); }
};

// The commitment term the carrier's driver signs for the load lists he takes.
const char* kTermo = R"(KORVA-MODELO 1
relatorio nome="TERMO DE COMPROMISSO" pipeline=RBpp_ROMANEIOS
pagina largura=210 altura=297 margens=15,15,15,15
banda titulo altura=24
  rotulo x=0 y=0 largura=180 altura=8 texto="TERMO DE COMPROMISSO" tamanho=14 negrito=1 alinhamento=centro
  memo x=0 y=10 largura=180 altura=10 texto="O motorista abaixo assume a guarda da carga dos romaneios relacionados até a entrega aos destinatários."
banda detalhe altura=7
  rotulo x=0 y=0 largura=25 altura=5 texto=Romaneio
  campo x=25 y=0 largura=25 altura=5 campo=SEQUENCIAL_ROMANEIO negrito=1
  rotulo x=55 y=0 largura=15 altura=5 texto=Placa
  campo x=70 y=0 largura=25 altura=5 campo=PLACA_VEICULO
  rotulo x=100 y=0 largura=20 altura=5 texto=Motorista
  campo x=120 y=0 largura=60 altura=5 campo=MOTORISTA recorta=1
banda sumario altura=30
  linha_h x=40 y=22 largura=100 altura=0
  rotulo x=40 y=24 largura=100 altura=5 texto="Assinatura do motorista" alinhamento=centro
)";

// A layout typed in the designer and never saved: the list shows it, no category uses it.
const char* kSemModelo = "NOTA BALCAO 3 VIAS";

}  // namespace

// Meant for a single run on a fresh demo database: the report model goes in under the fixed key 1,
// and a second run would insert the same keys again.
void NotasEmPapel(db::Engine& engine, Summary& summary) {
    Sql s{engine};
    const std::string layout(kNotaBalcao);
    // The bytes are copied as they stand, accents and line breaks included. Binding them also
    // keeps the long text out of the SQL literal, where its size and any quote would matter.
    db::Binds b{{"L", db::FieldType::Blob, db::ParamDir::In, db::Value(db::Blob(layout.begin(), layout.end()))}};
    // This insert has to come before the next one: the category update below takes
    // MIN(ID_LAYOUT_NOTA_FISCAL), which is this form only while it holds the lowest key in the
    // table.
    s.Exec(
        "INSERT INTO KORVA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT) "
        "VALUES (KORVA_FIS.SQ_LAYOUT_NOTA_FISCAL.NEXTVAL, 'NOTA BALCAO 180X180', :L)",
        b);
    // LAYOUT is left out, so the row carries a description only. The name is joined into the SQL
    // text as it is and must not contain a single quote.
    s.Exec(std::string("INSERT INTO KORVA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO) "
                       "VALUES (KORVA_FIS.SQ_LAYOUT_NOTA_FISCAL.NEXTVAL, '") +
           kSemModelo + "')");
    // The category of the company's orders prints on the form; companies with NF-e never
    // look at it.
    s.Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET ID_LAYOUT_NOTA_FISCAL = (SELECT MIN(ID_LAYOUT_NOTA_FISCAL) "
           "FROM KORVA_FIS.LAYOUT_NOTA_FISCAL) WHERE SEQUENCIAL_CATEGORIA_PEDIDO IN (SELECT DISTINCT "
           "P.SEQUENCIAL_CATEGORIA_PEDIDO FROM KORVA_VEN.PEDIDO P WHERE P.CODIGO_EMPRESA = " +
           N(kEmpresaOutros) + ")");

    // The commitment term, a report model the sales clerk's document group sees, set as every
    // company's term.
    const std::string termo(kTermo);
    db::Binds m{{"M", db::FieldType::Blob, db::ParamDir::In, db::Value(db::Blob(termo.begin(), termo.end()))}};
    // The rows from here on form a chain of fixed keys: the user joins group 1, folder 1 belongs
    // to group 1, model 1 sits in folder 1, and the parameter and the query point to model 1.
    // Changing one key means changing those that refer to it.
    s.Exec("INSERT INTO KORVA.GRUPO_DOCUMENTO_USUARIO (ID_GRUPO_DOCUMENTO, USUARIO) VALUES (1, '" +
           std::string(kUsuarioVendas) + "')");
    s.Exec("INSERT INTO KORVA.GRUPO_DOCUMENTO_PASTA (ID_GRUPO_DOCUMENTO_PASTA, ID_GRUPO_DOCUMENTO) VALUES (1, 1)");
    s.Exec("INSERT INTO KORVA.MODELO_DOCUMENTO (ID_MODELO_DOCUMENTO, DESCRICAO, TIPO, MODELO, "
           "ID_GRUPO_DOCUMENTO_PASTA) VALUES (1, 'TERMO DE COMPROMISSO', 'R', :M, 1)",
           m);
    s.Exec("INSERT INTO KORVA.MODELO_DOCUMENTO_PARAMETRO (ID_MODELO_DOCUMENTO, NOME, LABEL, TIPO, TAMANHO, ORDEM, "
           "PARAMETRO_INTERNO) VALUES (1, 'SEQUENCIAL_ROMANEIO', 'Romaneios', 'Lista de Valores', 120, 30, 0)");
    // The columns must keep the names the term's fields print: SEQUENCIAL_ROMANEIO, PLACA_VEICULO
    // and MOTORISTA, the last an alias that takes the employee's name or, without one, the name
    // written on the load list. The chosen load lists are read as text from CLAUSULA_IN under key
    // 30, hence the TO_CHAR; with no rows there the query returns nothing. The command is itself
    // inside a SQL literal, so a quote added to it must be doubled.
    s.Exec("INSERT INTO KORVA.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, "
           "COMANDO_SQL, PESQUISA) VALUES (1, 1, 'ROMANEIOS', 'SELECT R.SEQUENCIAL_ROMANEIO, R.PLACA_VEICULO, "
           "NVL(M.NOME, R.NOME_MOTORISTA) MOTORISTA FROM KORVA_VEN.ROMANEIO R LEFT JOIN KORVA_RH.FUNCIONARIO M "
           "ON M.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA WHERE TO_CHAR(R.SEQUENCIAL_ROMANEIO) IN (SELECT CI.CARACTER FROM KORVA.CLAUSULA_IN CI "
           "WHERE CI.CHAVE = 30) ORDER BY R.SEQUENCIAL_ROMANEIO', 0)");
    // There is no WHERE, so the term reaches the parameter rows that exist at this moment; a
    // company added later would not have it.
    s.Exec("UPDATE KORVA_VEN.PARAMETROS SET ID_DOCUMENTO_TERMO_COMPROMISSO = 1");

    // Yesterday's closed load list, invoiced on paper: one note in typing per order, typed by
    // the clerk (origin 'M': the invoice run wrote no item rows of its own), its items as
    // ordered (bags or kilos), the value the order's and the weight the bags'.
    const std::int64_t romaneio =
        s.Int("SELECT MIN(SEQUENCIAL_ROMANEIO) FROM KORVA_VEN.ROMANEIO WHERE CODIGO_EMPRESA = " + N(kEmpresaOutros) +
              " AND NUMERO_LACRE IS NOT NULL");
    // Leaving here keeps the layouts and the term already written, and the invoice count in the
    // summary stays unchanged.
    if (!romaneio) return;
    const std::int64_t primeiroPedido =
        s.Int("SELECT MIN(SEQUENCIAL_PEDIDO) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = " + N(romaneio));
    const std::int64_t ultimoPedido =
        s.Int("SELECT MAX(SEQUENCIAL_PEDIDO) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = " + N(romaneio));
    // Note keys continue from the highest in each table, read once before the loop and counted up
    // in memory.
    std::int64_t nota = s.Int("SELECT NVL(MAX(ID_NOTA_FISCAL), 0) FROM KORVA_NFE.NOTA_FISCAL");
    std::int64_t saida = s.Int("SELECT NVL(MAX(SEQUENCIAL_NOTA_SAIDA), 0) FROM KORVA_MAT.NOTA_SAIDA");
    // This base stays fixed during the loop. Adding the order item's own unique key keeps the new
    // keys apart: with a base of 900, order item 37 becomes 937.
    const std::int64_t item = s.Int("SELECT NVL(MAX(ID_ITEM_NOTA), 0) FROM KORVA_NFE.ITEM_NOTA");
    std::int64_t numero = 4100;
    // The loop steps through every key between the first and the last order, so it relies on the
    // load list's orders having consecutive keys.
    for (std::int64_t pedido = primeiroPedido; pedido <= ultimoPedido; ++pedido) {
        // The three counters move together before use, so the first note is number 4101 and each
        // order has one key in both note tables.
        ++nota, ++saida, ++numero;
        const std::string p = N(pedido);
        // SEQUENCIAL_NOTA already holds the key the outgoing note receives in the next statement,
        // which links the two both ways. The weights are summed in subqueries because joining the
        // items would give one note row per item. The LEFT JOIN keeps an order whose customer is
        // not found, with the recipient's fields null.
        s.Exec(
            "INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, ESPECIE, "
            "MODELO, SITUACAO, FORMA_EMISSAO, TIPO_DOCUMENTO, ORIGEM, SEQUENCIAL_NOTA, ID_ENTIDADE_DEST, NOME_DEST, "
            "CPF_CNPJ_DEST, ENDERECO_DEST, NUMERO_DEST, CIDADE_DEST, UF_DEST, DATA_CRIACAO, DATA_EMISSAO, "
            "DATA_SAIDA_ENTRADA, USUARIO_CRIACAO, NATUREZA_OPERACAO, VALOR_PRODUTOS, VALOR_TOTAL, PESO_LIQUIDO, "
            "PESO_BRUTO) "
            "SELECT " + N(nota) + ", P.CODIGO_EMPRESA, " + N(numero) +
            ", '1', 'NF', '01', 'D', 1, 1, 'A', " + N(saida) +
            ", C.CODIGO_CLIENTE, C.RAZAO_SOCIAL, C.CGC, C.ENDERECO, '100', C.CIDADE, C.UF, R.DATA, TRUNC(R.DATA), "
            "R.DATA, 'FATURAMENTO', '5101 VENDA DE PRODUCAO DO ESTABELECIMENTO', P.VALOR_TOTAL, P.VALOR_TOTAL, "
            "(SELECT SUM(I.QUANTIDADE_PESO) FROM KORVA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO), "
            "(SELECT SUM(I.QUANTIDADE_PESO_BRUTO) FROM KORVA_VEN.ITEM_PEDIDO I "
            "WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) "
            "FROM KORVA_VEN.PEDIDO P JOIN KORVA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO "
            "LEFT JOIN KORVA_VEN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE WHERE P.SEQUENCIAL_PEDIDO = " + p);
        // Must follow the insert above, because dates and weights are read back from that row;
        // this keeps both notes equal. Each table is pinned to one key, so the join without a
        // condition between them gives a single row.
        s.Exec(
            "INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
            "ID_NOTA_FISCAL, SITUACAO, ORIGEM, DATA_SAIDA, DATA_EMISSAO, SEQUENCIAL_PEDIDO, SERIE, ESPECIE, VALOR_TOTAL, "
            "TOTAL_PRODUTOS, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, PESO_BRUTO, PESO_LIQUIDO) "
            "SELECT " + N(saida) + ", " + N(numero) + ", P.CODIGO_EMPRESA, P.SEQUENCIAL_ROMANEIO, " + N(nota) +
            ", 'A', 'M', N.DATA_SAIDA_ENTRADA, N.DATA_EMISSAO, P.SEQUENCIAL_PEDIDO, '1', 'NF', P.VALOR_TOTAL, "
            "P.VALOR_TOTAL, P.CODIGO_CLIENTE, P.SEQUENCIAL_CATEGORIA_PEDIDO, N.PESO_BRUTO, N.PESO_LIQUIDO "
            "FROM KORVA_VEN.PEDIDO P, KORVA_NFE.NOTA_FISCAL N WHERE N.ID_NOTA_FISCAL = " + N(nota) +
            " AND P.SEQUENCIAL_PEDIDO = " + p);
        // NUMERO_ITEM counts the order's items with a key up to this one, so items 37, 40 and 41
        // are numbered 1, 2 and 3 whatever the gaps.
        s.Exec(
            "INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_MATERIAL, "
            "CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_COMERCIAL, UNIDADE_COMERCIAL, "
            "VALOR_UNITARIO, VALOR_TOTAL, CFOP) "
            "SELECT " + N(item) + " + I.SEQUENCIAL_ITEM_PEDIDO, " + N(nota) +
            ", (SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO J WHERE J.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO "
            "AND J.SEQUENCIAL_ITEM_PEDIDO <= I.SEQUENCIAL_ITEM_PEDIDO), PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, "
            "PR.DESCRICAO, PR.UNIDADE, I.QUANTIDADE, I.QUANTIDADE, PR.UNIDADE, I.VALOR_UNITARIO, "
            "ROUND(I.QUANTIDADE * I.VALOR_UNITARIO, 2), 5101 "
            "FROM KORVA_VEN.ITEM_PEDIDO I JOIN KORVA_MAT.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
            "WHERE I.SEQUENCIAL_PEDIDO = " + p);
    }
    s.Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_ROMANEIO = " + N(romaneio));
    s.Exec("UPDATE KORVA_VEN.ROMANEIO SET SITUACAO = 'F' WHERE SEQUENCIAL_ROMANEIO = " + N(romaneio));
    // Both ends count: orders 501 to 503 add three invoices.
    summary.invoices += int(ultimoPedido - primeiroPedido + 1);
}

}  // namespace demo
