/*
 * Fills a fixture database with invoices that share one customer, one load list and one set of
 * products, while each gets its own order, items and instalments. The shared rows go in first,
 * then a loop derives every per-note key from the note's number. The keys are fixed, so a second
 * call on the same database would insert them again.
 */
#include "bench/layouts/notas_bench.h"

#include <string>

#include "platform/db/Routines.h"
#include "shell/GlobalListas.h"
#include "shell/Variant.h"
#include "testing/db/Linhas.h"

namespace bench_layouts {

// `sequencia` should be no lower than `notas`: the notes are stored under numbers 1 to `notas`,
// and with 100 notes and 1000 the numbers drawn next, from 1001 on, meet none of them.
void NotasDeQuarvio(testing_db::TestDatabase& t, int notas, int sequencia, std::string* clausula) {
    t.Database().Session().SetCompany(db::Value(1));
    testing_db::Empresa(t, 1, "FRIG", {{"RAZAO_SOCIAL", "FRIGORIFICO UM S/A"}, {"SIF", "1234"}});
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"IMPRIME_FRETE_NOTA", 1}, {"PERCENTUAL_BASE", 0}});
    t.Insert("KORVA_MAT.NOTA_SAIDA_SEQUENCIA", {{"CODIGO_EMPRESA", 1}, {"SEQUENCIA_NOTA", sequencia}});
    t.Insert("KORVA.CONFIG_KORVA", {{"CONTROLA_FORMULARIO", 0}, {"TABELA_PAUTA", 9}});
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"SERIE_CATEGORIA", "1"}, {"ESPECIE_CATEGORIA", "NF"}});
    t.Insert("KORVA_FIS.CLASSIFICACAO_FISCAL", {{"ID_CLASSIFICACAO_FISCAL", 1}, {"CODIGO_NCM", "02013000"}, {"CODIGO_CLASSIFICACAO", "A"}});
    // The items below refer to products 1 to 18, so more than 20 items a note would need more
    // products here.
    for (int p = 1; p <= 20; ++p)
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", p}, {"CODIGO_PRODUTO", std::to_string(100 + p)},
                                       {"DESCRICAO", "CORTE BOVINO RESFRIADO " + std::to_string(p)}, {"UNIDADE", "KG"},
                                       {"ID_CLASSIFICACAO_FISCAL", 1}});
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 50}, {"NOME", "CARLOS MOTORISTA"}});
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 1}, {"CODIGO_EMPRESA", 1}, {"PLACA_VEICULO", "ABC1D23"}, {"CODIGO_MOTORISTA", 50}});
    testing_db::Cliente(t, 10, "SP", {{"TIPO_PESSOA", "J"}, {"RAZAO_SOCIAL", "ACOUGUE BOA CARNE LTDA"}, {"CGC", "11222333000181"}});
    for (int n = 1; n <= notas; ++n) {
        testing_db::Pedido(t, n, {{"CODIGO_CLIENTE", 10}, {"SEQUENCIAL_ROMANEIO", 1}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 3}});
        // Order and note share the key n, and the total of 4179 is the three instalments of 1393.
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", n}, {"NOTA_SAIDA", n}, {"CODIGO_EMPRESA", 1},
                                          {"SEQUENCIAL_ROMANEIO", 1}, {"SEQUENCIAL_PEDIDO", n}, {"CODIGO_CLIENTE", 10},
                                          {"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"SITUACAO", "G"}, {"DATA_EMISSAO", "13/03/2024"},
                                          {"OBSERVACOES", "PEDIDO SUJEITO A CONFERENCIA NA ENTREGA"},
                                          {"TOTAL_PRODUTOS", 4179}, {"VALOR_TOTAL", 4179}});
        // Item keys leave room for 99 a note: note 2 takes 201 to 218. Weights run from 10.625 to
        // 189.125, keeping three decimals in use.
        for (int i = 1; i <= 18; ++i)
            t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", n * 100 + i}, {"SEQUENCIAL_NOTA_SAIDA", n},
                                                      {"SEQUENCIAL_PRODUTO", i}, {"QUANTIDADE", 2}, {"PESO", 10.5 * i + 0.125},
                                                      {"VALOR_UNITARIO", 19.9}, {"CODIGO_SITUACAO_TRIBUTARIA", "000"},
                                                      {"CODIGO_UNIDADE_MEDIDA", "KG"}, {"ALIQUOTA_ICMS_NFE", 12}});
        for (int parcela = 1; parcela <= 3; ++parcela) {
            // Note 12 gets titles 121 to 123; a tenth instalment would run into note 13's range.
            const int titulo = n * 10 + parcela;
            t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", titulo}, {"NUMERO_TITULO", std::to_string(n) + "-" + std::to_string(parcela)},
                                                  {"VALOR", 1393}, {"DATA_VENCIMENTO", "12/04/2024"}});
            t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", titulo}, {"SEQUENCIAL_PEDIDO", n}, {"SEQUENCIAL_NOTA_SAIDA", n}});
        }
        InsereClausulaIn(0, Variant(std::int64_t(n)));
        // Appends without clearing, so the caller's string should start empty; three notes give
        // "1,2,3".
        if (clausula) *clausula += (n > 1 ? "," : "") + std::to_string(n);
    }
}

}  // namespace bench_layouts
