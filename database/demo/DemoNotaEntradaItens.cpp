// Hand-typed purchase invoices item by item, by SQL after every draw (no draw): three open
// invoices of company 2 from supplier 9001 (30001 of 1 item, 30030 of 30 and 30300 of 300),
// each with a discount of 2 % and accessory expenses of 1 % of its products spread over its
// items by their goods value (cents, halves to the even cent, the rest on the largest item,
// the first by key among equals), the item's ICMS at 12 % of its goods plus its expenses less
// its discount. The goods of 30030 were received (a physical reception) in another warehouse
// than the one its items name. Beef cuts of the company's cold room, in kilos.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "database/demo/DemoSql.h"

namespace demo {

namespace {

// a * b / c in cents, halves to the even cent.
long long Parte(long long a, long long b, long long c) {
    if (c == 0) return 0;
    const long long n = a * b, q = n / c, r = n % c;
    if (2 * r > c || (2 * r == c && q % 2 != 0)) return q + 1;
    return q;
}

}  // namespace

// Entered 75 days ago: the list opens on the last 60 days, where the sessions find company 2's
// own invoices as they were; the clerk widens the period to reach these.
void NotaEntradaItens(db::Engine& e, double hoje) {
    if (Escalar(e, "SELECT 1 FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 9001").IsNull()) return;
    const char* const cortes[] = {"PICANHA BOVINA RESFRIADA", "ALCATRA BOVINA RESFRIADA", "CONTRAFILE BOVINO RESFRIADO",
                                  "PATINHO BOVINO RESFRIADO", "COXAO MOLE BOVINO RESFRIADO", "FRALDINHA BOVINA RESFRIADA",
                                  "MAMINHA BOVINA RESFRIADA", "CUPIM BOVINO RESFRIADO", "MUSCULO BOVINO CONGELADO",
                                  "ACEM BOVINO CONGELADO"};
    const size_t nCortes = sizeof(cortes) / sizeof(cortes[0]);
    const std::vector<std::int64_t> almox = ChavesLivres(e, "KORVA_MAT.ALMOXARIFADO", "CODIGO_ALMOXARIFADO", 2);
    Executa(e, "INSERT INTO KORVA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, TIPO_ALMOXARIFADO, CODIGO_EMPRESA) "
               "VALUES (:A, 'CAMARA FRIA FILIAL', 'P', 2)",
            {BindChave("A", almox[0])});
    Executa(e, "INSERT INTO KORVA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, TIPO_ALMOXARIFADO, CODIGO_EMPRESA) "
               "VALUES (:A, 'DOCA DE RECEPCAO FILIAL', 'P', 2)",
            {BindChave("A", almox[1])});
    const std::vector<std::int64_t> materiais = ChavesLivres(e, "KORVA_MAT.MATERIAL", "CODIGO_MATERIAL", nCortes);
    const std::vector<std::int64_t> produtos = ChavesLivres(e, "KORVA_MAT.PRODUTO", "SEQUENCIAL_PRODUTO", nCortes);
    for (size_t k = 0; k < nCortes; ++k) {
        Executa(e,
                "INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
                "CODIGO_ALMOXARIFADO, SITUACAO, TIPO_MATERIAL) VALUES (:M, :D, :D, 'KG', :A, 'D', 'M')",
                {BindChave("M", materiais[k]), BindTexto("D", cortes[k]), BindChave("A", almox[0])});
        Executa(e, "INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, ATIVO) VALUES (:M, :A, '1')",
                {BindChave("M", materiais[k]), BindChave("A", almox[0])});
        // The fiscal classification, ICMS group and PIS/COFINS situation of the plant's own
        // contrafilé: beef cuts are taxed alike.
        Executa(e, "INSERT INTO KORVA_MAT.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE, CODIGO_MATERIAL, "
                   "PESO_LIQUIDO, ID_CLASSIFICACAO_FISCAL, SEQUENCIAL_GRUPO_ICMS, CODIGO_SITUACAO_PIS_COFINS) "
                   "SELECT :P, :C, :D, 'KG', :M, 1, B.ID_CLASSIFICACAO_FISCAL, B.SEQUENCIAL_GRUPO_ICMS, "
                   "B.CODIGO_SITUACAO_PIS_COFINS FROM KORVA_MAT.PRODUTO B WHERE B.SEQUENCIAL_PRODUTO = "
                   "(SELECT MIN(SEQUENCIAL_PRODUTO) FROM KORVA_MAT.PRODUTO WHERE CODIGO_PRODUTO = '0202')",
                {BindChave("P", produtos[k]), BindTexto("C", "NE" + std::to_string(k + 1)),
                 BindTexto("D", cortes[k]), BindChave("M", materiais[k])});
    }

    const int tamanhos[] = {1, 30, 300};
    const std::vector<std::int64_t> notas = ChavesLivres(e, "KORVA_MAT.NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA", 3);
    const std::vector<std::int64_t> itens = ChavesLivres(e, "KORVA_MAT.ITEM_ENTRADA", "SEQUENCIAL_ITEM_ENTRADA", 331);
    const std::vector<std::int64_t> recepcao = ChavesLivres(e, "KORVA_VEN.RECEPCAO_PRODUTO", "ID_RECEPCAO_PRODUTO", 1);
    const std::vector<std::int64_t> itensRecepcao =
        ChavesLivres(e, "KORVA_VEN.ITEM_RECEPCAO_PRODUTO", "ID_ITEM_RECEPCAO_PRODUTO", nCortes);
    size_t proximoItem = 0;
    for (int n = 0; n < 3; ++n) {
        const int quantos = tamanhos[n];
        // Whole kilos at prices in cents: every goods value is exact.
        std::vector<long long> valores, quilos, precos;
        long long total = 0;
        for (int k = 0; k < quantos; ++k) {
            quilos.push_back(10 + (k * 7) % 40);
            precos.push_back(1890 + (k % 9) * 235);
            valores.push_back(quilos.back() * precos.back());
            total += valores.back();
        }
        const long long desconto = Parte(total, 2, 100), despesas = Parte(total, 1, 100);
        std::vector<long long> partesDesconto, partesDespesas;
        long long somaDesconto = 0, somaDespesas = 0;
        size_t maior = 0;
        for (int k = 0; k < quantos; ++k) {
            partesDesconto.push_back(Parte(valores[k], desconto, total));
            partesDespesas.push_back(Parte(valores[k], despesas, total));
            somaDesconto += partesDesconto.back();
            somaDespesas += partesDespesas.back();
            if (valores[k] > valores[maior]) maior = size_t(k);
        }
        partesDesconto[maior] += desconto - somaDesconto;
        partesDespesas[maior] += despesas - somaDespesas;
        const std::int64_t nota = notas[size_t(n)];
        const double centavos = 100;
        Executa(e,
                "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                "SEQUENCIAL_CATEGORIA_ENTRADA, ID_MODELO_DOCUMENTO_EFD, NOTA_ENTRADA, SERIE, ESPECIE, DATA_EMISSAO, "
                "DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, DESCONTOS, FRETE, DESPESAS_ACESSORIAS, VALOR_IPI, "
                "VALOR_SERVICO, SUBSTITUICAO_ICMS, SITUACAO, ORIGEM, CONFERIDA, TIPO_FRETE, CODIGO_INDICE, IMPORTADA, "
                "RATEIO_MANUAL, VOUCHER, VOUCHER_UTILIZADO, TIPO_DOCUMENTOS_RELACIONADOS, ID_RECEPCAO_PRODUTO) VALUES "
                "(:K, 2, 9001, 105, 1, :N, '1', 'NF', :D, :D, :T, :V, :DS, 0, :DA, 0, 0, 0, 'A', 'M', 'S', 'C', 1, 0, "
                "0, 0, 0, 'NE', :R)",
                {BindChave("K", nota), BindNumero("N", 30000 + quantos), BindData("D", hoje - 75),
                 BindNumero("T", double(total) / centavos),
                 BindNumero("V", double(total - desconto + despesas) / centavos),
                 BindNumero("DS", double(desconto) / centavos), BindNumero("DA", double(despesas) / centavos),
                 quantos == 30 ? BindChave("R", recepcao[0])
                               : db::Bind{"R", db::FieldType::Float, db::ParamDir::In, db::Value()}});
        for (int k = 0; k < quantos; ++k) {
            const size_t corte = size_t(k) % nCortes;
            const long long base = valores[k] + partesDespesas[k] - partesDesconto[k];
            const long long icms = Parte(base, 12, 100);
            Executa(e,
                    "INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
                    "CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, UNIDADE_ENTRADA, CODIGO_UNIDADE_MEDIDA, "
                    "CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_IPI, "
                    "SITUACAO_TRIBUTARIA_PIS, SITUACAO_TRIBUTARIA_COFINS, QUANTIDADE_UND, QUANTIDADE_CONVERSAO, "
                    "QUANTIDADE, VALOR_UNITARIO_ITEM, VALOR_MERCADORIA, VALOR_TOTAL, DESCONTO_NOTA, DESPESAS_ACESSORIAS, "
                    "ACRESCIMO_NOTA, ICMS, CODIGO_TIPO_TRIBUTACAO, CREDITA_ICMS, BASE_CALCULO_ICMS, VALOR_ICMS_NFE, "
                    "VALOR_UNITARIO, TRIBUTACAO_ALTERADA_MANUAL, VALOR_DESCONTO_ITEM) VALUES (:I, :N, 2, :M, :A, 'KG', "
                    "'KG', 1102, '000', '03', '50', '50', :Q, :Q, :Q, :P, :V, :V, :DS, :DA, :DA, 12, 1, 1, :B, :IC, :U, 0, 0)",
                    {BindChave("I", itens[proximoItem++]), BindChave("N", nota),
                     BindChave("M", materiais[corte]), BindChave("A", almox[0]),
                     BindNumero("Q", double(quilos[k])), BindNumero("P", double(precos[k]) / centavos),
                     BindNumero("V", double(valores[k]) / centavos), BindNumero("DS", double(partesDesconto[k]) / centavos),
                     BindNumero("DA", double(partesDespesas[k]) / centavos), BindNumero("B", double(base) / centavos),
                     BindNumero("IC", double(icms) / centavos),
                     BindNumero("U", double(base - icms) / centavos / double(quilos[k]))});
        }
    }
    // The invoice form's next invoice and item come after these.
    for (const auto& [sequencia, tabela, coluna] :
         {std::tuple{"KORVA_MAT.SQ_NOTA_ENTRADA", "KORVA_MAT.NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA"},
          std::tuple{"KORVA_MAT.SQ_ITEM_ENTRADA", "KORVA_MAT.ITEM_ENTRADA", "SEQUENCIAL_ITEM_ENTRADA"}}) {
        SequenciaAlem(e, sequencia, Chave64(Escalar(e, std::string("SELECT NVL(MAX(") + coluna + "), 0) FROM " + tabela)));
    }
    // 30030's goods counted at the receiving dock, not in the cold room its items name.
    Executa(e, "INSERT INTO KORVA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, TIPO_RECEPCAO, DATA_RECEPCAO, CODIGO_EMPRESA, "
               "NUMERO_NOTA_ENTRADA, SERIE, TIPO_DOCUMENTO) VALUES (:R, 'N', :D, 2, 30030, '1', 'N')",
            {BindChave("R", recepcao[0]), BindData("D", hoje - 75)});
    for (size_t k = 0; k < nCortes; ++k)
        Executa(e, "INSERT INTO KORVA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
                   "SEQUENCIAL_PRODUTO, PESO, CODIGO_ALMOXARIFADO) VALUES (:I, :R, :P, :Q, :A)",
                {BindChave("I", itensRecepcao[k]), BindChave("R", recepcao[0]),
                 BindChave("P", produtos[k]), BindNumero("Q", double(30 * (10 + k))),
                 BindChave("A", almox[1])});
}

}  // namespace demo
