// What purchase invoices tie themselves to, made after the rest of the demo: an expense
// contract of TRANSPORTES CERRADO (9004) renting a cold room, 3.200,00 a month, its first
// instalment paid and the next two open; two returns occurrence bulletins of the card order's
// customer, free for a return invoice to take in (one of an invoiced order, one of the card
// order); and the cattle purchase of the trips (DemoViagens.cpp) completed: the farm's owner a
// breeder, its order's date and value, its producer invoice's producer, series, species, date
// and value, and its reception's date and freight.
#include <cstdint>
#include <string>
#include <vector>

#include "database/demo/DemoSql.h"

namespace demo {

namespace {

void ContratoDespesa(db::Engine& e, double hoje) {
    const db::Value entidade = Escalar(e, "SELECT ID_ENTIDADE FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 9004");
    if (entidade.IsNull()) return;
    const std::int64_t tipo = ChavesLivres(e, "KORVA_FIN.TIPO_CONTRATO", "ID_TIPO_CONTRATO", 1)[0];
    Executa(e, "INSERT INTO KORVA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, DESCRICAO) VALUES (:T, 'LOCACAO')",
            {BindChave("T", tipo)});
    const std::int64_t contrato = ChavesLivres(e, "KORVA_FIN.CONTRATO", "ID_CONTRATO", 1)[0];
    Executa(e, "INSERT INTO KORVA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_EMPRESA, CODIGO_FORNECEDOR, DATA, "
               "DATA_VENCIMENTO, VALOR, DESCRICAO) VALUES (:C, :T, 1, 9004, :D, :V, 9600, "
               "'LOCACAO CAMARA FRIA 02 - CERRADO')",
            {BindChave("C", contrato), BindChave("T", tipo), BindData("D", hoje - 75), BindData("V", hoje + 45)});
    // Keys from the titles' sequence, as the payables window takes them: the holes below the
    // largest key are where the sequence would hand out the windows' next titles.
    std::int64_t titulos[3];
    for (std::int64_t& t : titulos) t = Chave64(Escalar(e, "SELECT KORVA_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL"));
    for (int p = 0; p < 3; ++p) {
        const double vencimento = hoje - 15 + 30.0 * p;
        Executa(e,
                "INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
                "NUMERO_TITULO, NUMERO_TITULO_BANCO, ORIGEM, CODIGO_FORNECEDOR, ID_CONTRATO, DATA_EMISSAO, "
                "DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, CODIGO_INDICE, TIPO_DESCONTO, MULTA, MORA_DIARIA, "
                "ABATIMENTO, DESCONTO, DESCONTO_DIARIO, VALOR_JUROS, JUROS_MULTA, JUROS_MORA, DESPESAS, TAXA_BOLETO, "
                "VALOR_DOCUMENTO, USUARIO_CRIACAO, DATA_CRIACAO, DATA_BAIXA) VALUES (:T, 1, 1, :N, :N, 'M', 9004, :C, "
                ":E, :V, :V, 3200, 1, 'P', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'KORVA', :E, :B)",
                {BindChave("T", titulos[p]), BindTexto("N", "LOC-CF02/" + std::to_string(p + 1)),
                 BindChave("C", contrato), BindData("E", hoje - 75), BindData("V", vencimento),
                 p == 0 ? BindData("B", vencimento) : db::Bind{"B", db::FieldType::DateTime, db::ParamDir::In, db::Value()}});
    }
}

void BoletinsDevolucao(db::Engine& e, double hoje) {
    // The card order and another order of its customer that went out on an invoice.
    const db::Value cartao = Escalar(e, "SELECT MAX(P.SEQUENCIAL_PEDIDO) FROM KORVA_VEN.PEDIDO P JOIN "
                                        "KORVA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA "
                                        "WHERE EC.TIPO = 'CT' AND P.CODIGO_EMPRESA = 1");
    if (cartao.IsNull()) return;
    const std::int64_t cliente = Chave64(
        Escalar(e, "SELECT CODIGO_CLIENTE FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P",
                {BindChave("P", Chave64(cartao))}));
    const db::Value faturado =
        Escalar(e, "SELECT MIN(N.SEQUENCIAL_PEDIDO) FROM KORVA_MAT.NOTA_SAIDA N WHERE N.CODIGO_CLIENTE = :C AND "
                   "N.SEQUENCIAL_PEDIDO IS NOT NULL AND N.SEQUENCIAL_PEDIDO <> :P AND N.SITUACAO NOT IN ('C', 'R')",
                {BindChave("C", cliente), BindChave("P", Chave64(cartao))});
    const db::Value produto = Escalar(e, "SELECT MIN(SEQUENCIAL_PRODUTO) FROM KORVA_MAT.PRODUTO");
    if (faturado.IsNull() || produto.IsNull()) return;
    const std::vector<std::int64_t> boletins =
        ChavesLivres(e, "KORVA_VEN.BOLETIM_OCORRENCIA_DEV", "ID_BOLETIM_OCORRENCIA_DEV", 2);
    const std::vector<std::int64_t> itens =
        ChavesLivres(e, "KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM", "ID_BOLETIM_OCORRENCIA_DEV_ITEM", 2);
    // Part of the invoiced order came back spoilt (36,40 kg at 21,90 = 797,16); a whole box of
    // the card order was refused at the door (12,85 kg at 34,60 = 444,61).
    struct Boletim {
        std::int64_t pedido;
        const char* operacao;
        double peso, preco;
    } const lista[] = {{Chave64(faturado), "P", 36.40, 21.90}, {Chave64(cartao), "I", 12.85, 34.60}};
    for (int i = 0; i < 2; ++i) {
        Executa(e, "INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, OPERACAO, "
                   "USUARIO, DATA, CODIGO_EMPRESA, CODIGO_CLIENTE, GERA_RECEPCAO_FISICA, NOTA_ENTRADA) "
                   "VALUES (:B, :P, :O, 'EXPEDICAO1', :D, 1, :C, 1, 0)",
                {BindChave("B", boletins[i]), BindChave("P", lista[i].pedido), BindTexto("O", lista[i].operacao),
                 BindData("D", hoje - 2 + i), BindChave("C", cliente)});
        Executa(e, "INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, "
                   "ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, "
                   "PESO, VALOR_UNITARIO) VALUES (:I, :B, :P, :R, 'KG', 1, :W, :V)",
                {BindChave("I", itens[i]), BindChave("B", boletins[i]), BindChave("P", lista[i].pedido),
                 BindChave("R", Chave64(produto)), BindNumero("W", lista[i].peso), BindNumero("V", lista[i].preco)});
    }
}

void NotaProdutorRecebimento(db::Engine& e, double hoje) {
    // The trips' producer invoice 000457: the farm's owner, series 1 of a producer's own
    // invoice, issued on the reception's day for 48.750,00; the cattle came in with 1.380,00
    // of freight.
    Executa(e, "UPDATE KORVA_PEC.NOTA_FISCAL_PRODUTOR SET SERIE = '1', ESPECIE = 'NFP', DATA_EMISSAO = :D, "
               "VALOR_TOTAL = 48750, ID_ENTIDADE = (SELECT O.ID_ENTIDADE_PROPRIETARIO FROM KORVA_PEC.ORDEM_COMPRA_GADO O "
               "WHERE O.ID_ORDEM_COMPRA_GADO = NOTA_FISCAL_PRODUTOR.ID_ORDEM_COMPRA_GADO) "
               "WHERE NUMERO_NOTA_FISCAL_PRODUTOR = '000457' AND DATA_EMISSAO IS NULL",
            {BindData("D", hoje - 4)});
    // The farm's owner is a breeder, under his own CPF.
    Executa(e, "INSERT INTO KORVA_PEC.PECUARISTA (ID_PECUARISTA, ID_ENTIDADE, POSSUI_CNPJ, CPF_CNPJ) "
               "SELECT :P, O.ID_ENTIDADE_PROPRIETARIO, 0, E.CPF_CNPJ FROM KORVA_PEC.ORDEM_COMPRA_GADO O "
               "JOIN KORVA_PEC.NOTA_FISCAL_PRODUTOR N ON N.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO "
               "JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO "
               "WHERE N.NUMERO_NOTA_FISCAL_PRODUTOR = '000457' AND NOT EXISTS (SELECT 1 FROM KORVA_PEC.PECUARISTA X "
               "WHERE X.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO)",
            {BindChave("P", ChavesLivres(e, "KORVA_PEC.PECUARISTA", "ID_PECUARISTA", 1)[0])});
    // The purchase order the cattle were bought on: issued two days before, at the invoice's value.
    Executa(e, "UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET DATA_EMISSAO = :D, VALOR_TOTAL = 48750 "
               "WHERE VALOR_TOTAL IS NULL AND ID_ORDEM_COMPRA_GADO IN (SELECT P.ID_ORDEM_COMPRA_GADO FROM "
               "KORVA_PEC.NOTA_FISCAL_PRODUTOR P WHERE P.NUMERO_NOTA_FISCAL_PRODUTOR = '000457')",
            {BindData("D", hoje - 6)});
    Executa(e, "UPDATE KORVA_PEC.RECEBIMENTO_GADO SET DATA_EMISSAO = :D, VALOR_FRETE = 1380 "
               "WHERE DATA_EMISSAO IS NULL AND ID_ORDEM_COMPRA_GADO IN (SELECT P.ID_ORDEM_COMPRA_GADO FROM "
               "KORVA_PEC.NOTA_FISCAL_PRODUTOR P WHERE P.NUMERO_NOTA_FISCAL_PRODUTOR = '000457')",
            {BindData("D", hoje - 4)});
}

}  // namespace

void DocumentosNota(db::Engine& e, double hoje) {
    ContratoDespesa(e, hoje);
    BoletinsDevolucao(e, hoje);
    NotaProdutorRecebimento(e, hoje);
}

}  // namespace demo
