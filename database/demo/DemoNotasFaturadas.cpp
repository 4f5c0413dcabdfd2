// What the invoiced-note list reads of the demo, added by SQL after the draws: a load list
// of the soap plant whose notes are in every situation the list shows (printed, denied, a
// note cancelled before its NF-e and the denied order's note generated again, waiting to
// print), one of its orders billed in two titles; each company's paper-form
// sequence at its highest note number (the next form suggested is one the invoice run has
// not drawn); the companies' NF-e switch as the list reads it (the "OUTR" company 5
// prints on paper forms), the agribusiness company issuing in homologation, and Brazil's
// dialling code, by which the list checks an order's titles against its note.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "database/demo/DemoSql.h"

namespace demo {

namespace {

}  // namespace

// Made last, so no other part of the demo takes other keys for it. The soap plant's first
// load list with a denied note and two printed ones: another note of it cancelled before
// its NF-e and a new note for the denied order, numbered after the company's last of their
// series; the first printed note's order billed in two titles that add up to the note, of
// the ledger item of the sale of products, as the invoice run's.
void RomaneioMisto(db::Engine& e) {
    const std::int64_t romaneio = Chave64(Escalar(
        e, "SELECT MIN(R.SEQUENCIAL_ROMANEIO) FROM KORVA_MAT.NOTA_SAIDA R WHERE R.CODIGO_EMPRESA = 2 AND R.SITUACAO = 'R' "
           "AND (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA I WHERE I.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO "
           "AND I.SITUACAO = 'I') >= 2"));
    if (romaneio == 0) return;
    const std::string r = N(romaneio);
    const std::int64_t negada = Chave64(Escalar(
        e, "SELECT MIN(SEQUENCIAL_NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA WHERE SITUACAO = 'R' AND SEQUENCIAL_ROMANEIO = " + r));
    const std::int64_t impressa = Chave64(Escalar(
        e, "SELECT MAX(SEQUENCIAL_NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA WHERE SITUACAO = 'I' AND SEQUENCIAL_ROMANEIO = " + r));
    const std::int64_t primeira = Chave64(Escalar(
        e, "SELECT MIN(SEQUENCIAL_NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA WHERE SITUACAO = 'I' AND SEQUENCIAL_ROMANEIO = " + r));
    if (negada == 0 || impressa == 0 || primeira == impressa) return;
    const std::vector<std::int64_t> chaves = ChavesLivres(e, "KORVA_MAT.NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA", 2);
    // Numbered after the company's last in the model's series.
    const std::int64_t ultima = Chave64(Escalar(
        e, "SELECT MAX(N.NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA N, KORVA_MAT.NOTA_SAIDA M WHERE N.CODIGO_EMPRESA = 2 "
           "AND M.SEQUENCIAL_NOTA_SAIDA = " + N(impressa) + " AND N.SERIE = M.SERIE"));
    // Each copies its order's note: the cancelled one the last printed note's, the new one
    // the denied note's.
    const struct {
        std::int64_t chave, modelo, numero;
        const char* situacao;
    } novas[] = {{chaves[0], impressa, ultima + 1, "C"}, {chaves[1], negada, ultima + 2, "G"}};
    for (const auto& n : novas)
        Executa(e, "INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, "
                   "SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, ORIGEM, "
                   "SERIE, ESPECIE, DATA_EMISSAO, DATA_SAIDA, TIPO_FRETE, SEQUENCIAL_TRANSPORTADORA, TOTAL_PRODUTOS, "
                   "VALOR_TOTAL, PESO_BRUTO, PESO_LIQUIDO, QUANTIDADE_VOLUMES) SELECT " + N(n.chave) + ", " + N(n.numero) +
                   ", CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, '" +
                   n.situacao + "', ORIGEM, SERIE, ESPECIE, DATA_EMISSAO, DATA_SAIDA, TIPO_FRETE, "
                   "SEQUENCIAL_TRANSPORTADORA, TOTAL_PRODUTOS, VALOR_TOTAL, PESO_BRUTO, PESO_LIQUIDO, QUANTIDADE_VOLUMES "
                   "FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + N(n.modelo));
    // ... with its model's items.
    const char* const kColunasItem =
        "SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, VALOR_UNITARIO_PAUTA, TIPO_UNIDADE_MEDIDA, DESCONTO, PESO, "
        "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, SEQUENCIAL_CONTA_CORRENTE, CODIGO_UNIDADE_MEDIDA, "
        "MODALIDADE_ICMS, BASE_CALCULO_ICMS, ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE, ALIQUOTA_REDUCAO, MODALIDADE_ICMS_ST, "
        "BASE_CALCULO_ICMS_ST, ALIQUOTA_ICMS_ST, VALOR_ICMS_ST, SITUACAO_TRIBUTARIA_IPI, BASE_CALCULO_IPI, "
        "ALIQUOTA_IPI_NFE, VALOR_IPI_NFE, SITUACAO_TRIBUTARIA_PIS, BASE_CALCULO_PIS, ALIQUOTA_PERCENTUAL_PIS, "
        "VALOR_PIS_NFE, SITUACAO_TRIBUTARIA_COFINS, BASE_CALCULO_COFINS, ALIQUOTA_PERCENTUAL_COFINS, VALOR_COFINS_NFE, "
        "VALOR_FRETE, VALOR_DESCONTO";
    for (const auto& n : novas) {
        const std::string modelo = N(n.modelo);
        const auto itens = static_cast<size_t>(Chave64(
            Escalar(e, "SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = " + modelo)));
        const std::vector<std::int64_t> livres =
            ChavesLivres(e, "KORVA_VEN.ITEM_SAIDA_PRODUTO", "ID_ITEM_SAIDA_PRODUTO", itens);
        for (size_t i = 0; i < itens; ++i)
            Executa(e, "INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, " +
                           std::string(kColunasItem) + ") SELECT " + N(livres[i]) + ", " + N(n.chave) + ", " +
                           kColunasItem + " FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO = "
                           "(SELECT MIN(X.ID_ITEM_SAIDA_PRODUTO) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO X WHERE "
                           "X.SEQUENCIAL_NOTA_SAIDA = " + modelo + " AND (SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO Y "
                           "WHERE Y.SEQUENCIAL_NOTA_SAIDA = " + modelo + " AND Y.ID_ITEM_SAIDA_PRODUTO < "
                           "X.ID_ITEM_SAIDA_PRODUTO) = " + std::to_string(i) + ")");
    }
    // The order's titles: the note's total in two, what is left over on the second; their
    // trade bills generated, as the run leaves them.
    const db::Value total = Escalar(e, "SELECT VALOR_TOTAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + N(primeira));
    const std::int64_t centavos = std::llround(Numero(total) * 100);
    const std::int64_t primeiraParcela = centavos / 2, segundaParcela = centavos - primeiraParcela;
    const std::int64_t numero = Chave64(Escalar(e, "SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + N(primeira)));
    int parcela = 0;
    for (std::int64_t valor : {primeiraParcela, segundaParcela}) {
        ++parcela;
        const std::int64_t chave = Chave64(Escalar(e, "SELECT KORVA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL"));
        Executa(e, "INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_EMPRESA, "
                   "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, ORIGEM, MANUAL, "
                   "SITUACAO_APROVACAO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, USUARIO_CRIACAO, DATA_CRIACAO, SITUACAO, "
                   "SITUACAO_DUPLICATA) "
                   "SELECT " + N(chave) + ", '" + N(numero) + "-" + std::to_string(parcela) + "', CODIGO_EMPRESA, "
                   "CODIGO_EMPRESA, CODIGO_CLIENTE, 1, 1001, 'F', 0, 'A', " + N(valor / 100) + "." +
                       (valor % 100 < 10 ? "0" : "") + N(valor % 100) + ", DATA_EMISSAO, DATA_EMISSAO + " +
                       std::to_string(28 * parcela) + ", DATA_EMISSAO + " + std::to_string(28 * parcela) +
                       ", 'DEMO', DATA_EMISSAO, 'A', 'G' FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + N(primeira));
        Executa(e, "INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_RELACIONAMENTO, "
                   "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) SELECT "
                   "KORVA_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, " + N(chave) + ", SEQUENCIAL_NOTA_SAIDA, "
                   "SEQUENCIAL_PEDIDO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + N(primeira));
    }
}

void NotasFaturadas(db::Engine& e) {
    Executa(e, "INSERT INTO KORVA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) "
               "SELECT E.CODIGO_EMPRESA, (SELECT NVL(MAX(N.NOTA_SAIDA), 0) FROM KORVA_MAT.NOTA_SAIDA N "
               "WHERE N.CODIGO_EMPRESA = E.CODIGO_EMPRESA) FROM KORVA_FIS.EMPRESA E");
    Executa(e, "UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = (SELECT NVL(MAX(E.UTILIZA_NFE), 0) "
               "FROM KORVA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = KORVA_VEN.PARAMETROS.CODIGO_EMPRESA AND "
               "NVL(E.RAMO_ATIVIDADE, ' ') <> 'OUTR')");
    Executa(e, "UPDATE KORVA_FIS.PAIS SET CODIGO_DDI = '55' WHERE CODIGO_PAIS = 1058");
    // The agribusiness company issues in homologation, as the list and the invoice run read it.
    Executa(e, "UPDATE KORVA_VEN.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 2 WHERE CODIGO_EMPRESA = 3");
    Executa(e, "UPDATE KORVA_FIS.EMPRESA SET IDENTIFICACAO_AMBIENTE_NFE = 2 WHERE CODIGO_EMPRESA = 3");
    // The billing types whose invoices print on a port of their own: sales, the
    // shipments under category 99 and those under 150.
    Executa(e, "INSERT INTO KORVA_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, DESCRICAO, PORTA_IMPRESSORA) "
               "VALUES (3, 'VENDA', 'LPT2')");
    Executa(e, "INSERT INTO KORVA_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, DESCRICAO, PORTA_IMPRESSORA) "
               "VALUES (4, 'REMESSA', 'LPT3')");
    Executa(e, "INSERT INTO KORVA_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, DESCRICAO, PORTA_IMPRESSORA) "
               "VALUES (5, 'AMOSTRA', 'LPT3')");
}

}  // namespace demo
