/*
 * Fills a test database with linked rows under fixed keys, so a test can name invoice 500 or
 * entity 20 directly. Carrega comes first and writes the base set, using Entidade and Nota for the
 * repeated shapes. Nota and Bill can then be called again to add invoices and bills that point at
 * those base rows. The methods write through one shared database reference and keep no other
 * state, so an added row needs a key the base set has not taken.
 */
#pragma once
// The freight bills' demo rows for the tests and the screenshots: company 1 (a meat plant in
// Campo Grande, MS) and company 2 (a tannery of the group in Cuiabá, MT) with their entities;
// two customers of company 1's load list 1 (Dourados, MS and Cuiabá, MT) with weighed
// invoices 1001 and 1002, and company 2's invoice 1001 of the same number; the freight
// parameters, a carrier, natures of cargo with and without payable titles, and a freight
// price of 80.00 per tonne with a toll.
#include <string>
#include <tuple>
#include <vector>

#include "testing/db/DatabaseFixture.h"
#include "testing/db/Linhas.h"

// Holds only a reference, so the database must be built before this object and outlive it.
struct DadosFrete {
    testing_db::TestDatabase& t;

    // Meant for one call per database: the keys are fixed, and a second call would insert the same
    // rows again.
    void Carrega() {
        // Both switches start at 0, so a test that needs either one on has to change this row
        // first.
        t.Insert("KORVA.CONFIG_KORVA", {{"ATIVA_LOG_AUDITORIA", 0}, {"GERAR_TITULO_FRETE_CTRC", 0}});
        testing_db::Empresa(t, 1, "FRIG",
                            {{"RAZAO_SOCIAL", "FRIGORIFICO SUL LTDA"}, {"CGC", "11.222.333/0001-81"},
                             {"CIDADE", "Campo Grande"}, {"UF", "MS"}});
        testing_db::Empresa(t, 2, "OUTR",
                            {{"RAZAO_SOCIAL", "CURTUME NORTE LTDA"}, {"CGC", "22.333.444/0001-81"},
                             {"CIDADE", "Cuiaba"}, {"UF", "MT"}});
        Entidade(10, "FRIGORIFICO SUL LTDA", "11.222.333/0001-81", "AV. INDUSTRIAL", "500", "Campo Grande", "MS");
        // The same document as company 2's, but without punctuation, so the two agree only when
        // the digits alone are compared. Entity 10 repeats company 1's document exactly as it is
        // written there.
        Entidade(11, "CURTUME NORTE LTDA", "22333444000181", "RUA DO COURO", "12", "Cuiaba", "MT");
        Entidade(20, "MERCADO BOM PRECO LTDA", "33.444.555/0001-81", "AV. BRASIL", "55", "Dourados", "MS");
        Entidade(21, "ACOUGUE CENTRAL LTDA", "44.555.666/0001-81", "RUA DAS PALMEIRAS", "80", "Cuiaba", "MT");
        // Invoices name the customer and bills name the entity, so ID_ENTIDADE is the link between
        // them: customer 7 is entity 20, customer 8 is entity 21.
        testing_db::Cliente(t, 7, "MS", {{"ID_ENTIDADE", 20}, {"RAZAO_SOCIAL", "MERCADO BOM PRECO LTDA"}});
        testing_db::Cliente(t, 8, "MT", {{"ID_ENTIDADE", 21}, {"RAZAO_SOCIAL", "ACOUGUE CENTRAL LTDA"}});
        t.Insert("KORVA_MAT.ESTADO", {{"UF", "MS"}, {"NOME", "MATO GROSSO DO SUL"}, {"CODIGO_REGIAO_UF", 5}});
        t.Insert("KORVA_MAT.ESTADO", {{"UF", "MT"}, {"NOME", "MATO GROSSO"}, {"CODIGO_REGIAO_UF", 5}});
        // Selects company 1 by its key, so it stays after the company rows.
        t.Exec("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;");
        t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", 1}, {"NOME", "CAMPO GRANDE"}, {"UF", "MS"}});
        t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", 2}, {"NOME", "DOURADOS"}, {"UF", "MS"}});
        t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", 3}, {"NOME", "CUIABA"}, {"UF", "MT"}});
        // The freight titles' supplier is the group's tannery.
        t.Insert("KORVA_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 40}, {"ID_ENTIDADE", 11}, {"RAZAO_SOCIAL", "CURTUME NORTE LTDA"}});
        // The codes here must match rows inserted elsewhere in this method: supplier 40 above, and
        // accounts 2101, 3101 and 3102 and collection kind 3 below. Changing one side alone breaks
        // the link.
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1},
                                          {"FORNECEDOR_FRETE", 40},
                                          {"FORNECEDOR_TITULO_FRETE", 40},
                                          {"CFOP_FRETE_DE", 5353},
                                          {"CFOP_FRETE_FE", 6353},
                                          {"CONTROLA_CTRC_EMPRESA", 1},
                                          {"SERIE_NOTA_FRETE", "U"},
                                          {"ESPECIE_NOTA_FRETE", "CTRC"},
                                          {"OBSERVACAO_CTRC", "TRANSPORTE SOB RESPONSABILIDADE DO EMITENTE"},
                                          {"ESPECIE_COBRANCA_FRETE", 3},
                                          {"EMPENHO_FRETE", 2101},
                                          {"EMPENHO_RECEBER_DE_FRETE", 3101},
                                          {"EMPENHO_RECEBER_FE_FRETE", 3102}});
        // Company 2 gets only the supplier and the control flag; its CFOPs, series and accounts
        // are not given, so a test that bills for company 2 must supply what it needs.
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 2}, {"FORNECEDOR_FRETE", 40}, {"CONTROLA_CTRC_EMPRESA", 1}});
        // The titles' accounts: freight paid, freight received within and across states.
        t.Insert("KORVA_GER.GRUPO_EMPENHO", {{"CODIGO_GRUPO_EMPENHO", 1}, {"DESCRICAO", "RECEITAS"}, {"TIPO", "R"}});
        t.Insert("KORVA_GER.GRUPO_EMPENHO", {{"CODIGO_GRUPO_EMPENHO", 3}, {"DESCRICAO", "DESPESAS"}, {"TIPO", "D"}});
        // std::tuple deduces the names as const char*, so the three entries share one type in
        // spite of their different lengths. Account 2101 falls under expense group 3, the two
        // receipt accounts under revenue group 1.
        for (auto [codigo, nome, grupo] : {std::tuple{2101, "FRETES SOBRE COMPRAS", 3},
                                           std::tuple{3101, "FRETES RECEBIDOS DENTRO DO ESTADO", 1},
                                           std::tuple{3102, "FRETES RECEBIDOS FORA DO ESTADO", 1}})
            t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", codigo}, {"DESCRICAO", nome},
                                           {"CODIGO_GRUPO_EMPENHO", grupo}, {"ATIVO", 1},
                                           {"TIPO_EMPENHO_FINANCEIRO", 1}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 3}, {"DESCRICAO", "BOLETO BANCARIO"}});
        t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 11}, {"DESCRICAO", "EXPEDICAO"}, {"ATIVO", 1}});
        t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 12}, {"DESCRICAO", "TRANSPORTE PROPRIO"}, {"ATIVO", 1}});
        t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 13}, {"DESCRICAO", "CURTUME"}, {"ATIVO", 1}});
        // Key 3 is the carrier of load list 1 and, as the text "3", of the fixture's Composicao.
        t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 3},
                                              {"RAZAO_SOCIAL", "TRANSPORTES RAPIDO LTDA"},
                                              {"CGC", "55.666.777/0001-81"},
                                              {"ACEITA_OBS_SUBCONTRATO", 1}});
        // The two natures differ in INCLUI_TITULO_PAGAR, which gives tests one case on each side
        // of that choice.
        t.Insert("KORVA_PEC.NATUREZA_CARGA", {{"ID_NATUREZA_CARGA", 1}, {"DESCRICAO", "CARGA PADRAO"}, {"INCLUI_TITULO_PAGAR", 1}});
        t.Insert("KORVA_PEC.NATUREZA_CARGA", {{"ID_NATUREZA_CARGA", 2}, {"DESCRICAO", "SEBO INDUSTRIAL"}, {"INCLUI_TITULO_PAGAR", 0}});
        // Worked example for load list 1: 1,500 kg plus 1,000 kg is 2.5 tonnes, times 80.00 gives
        // 200.00, and the toll of 12.50 brings it to 212.50.
        t.Insert("KORVA_PEC.PRECO_FRETE", {{"ID_PRECO_FRETE", 5},
                                           {"CODIGO_EMPRESA", 1},
                                           {"COMPLEMENTO_CIDADE", "DOURADOS / CUIABA"},
                                           {"TIPO_FRETE", "2"},
                                           {"VALOR_FRETE", 80.00},
                                           {"VALOR_PEDAGIO", 12.50}});
        // The load list below repeats this vehicle's key 77, plate and plate state, so change them
        // together.
        t.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", 77}, {"DESCRICAO", "CAVALO MECANICO"},
                                           {"NUMERO_PLACA", "ABC1D23"}, {"UF_PLACA", "MS"}, {"MARCA", "VOLVO"},
                                           {"RNTRC", "12345678"}});
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 1}, {"CODIGO_EMPRESA", 1}, {"PLACA_VEICULO", "ABC1D23"},
                                        {"UF_PLACA", "MS"}, {"CODIGO_VEICULO", 77}, {"FRETE", "E"},
                                        {"SEQUENCIAL_TRANSPORTADORA", 3}});
        // Weighed boxes: 1001 carries 1,500 kg, 1002 1,000 kg; company 2's 1001 200 kg.
        Nota(500, 1001, 1, 7, 1500.00, {{1, 600.000, 20}, {2, 900.000, 30}});
        // Customer 8 is in MT while the load list's other invoice stays in MS, so one load covers
        // a delivery within the state and one across states.
        Nota(501, 1002, 1, 8, 2300.00, {{3, 1000.000, 40}});
        // Invoice number 1001 now exists twice, under keys 500 and 600. A lookup by number must
        // also filter by company, or it finds both.
        Nota(600, 1001, 2, 7, 310.00, {{4, 200.000, 8}});
    }

    // The document is stored just as passed, with or without punctuation. Each entity gets the
    // same RG_INSCRICAO, so that column cannot tell them apart.
    void Entidade(int id, const char* nome, const char* doc, const char* endereco, const char* numero,
                  const char* cidade, const char* uf) {
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", id},
                                        {"NOME", nome},
                                        {"CPF_CNPJ", doc},
                                        {"ENDERECO", endereco},
                                        {"NUMERO", numero},
                                        {"CIDADE", cidade},
                                        {"UF", uf},
                                        {"RG_INSCRICAO", "28.123.456-7"}});
    }
    // The key is the item row's own ID and does not restart with each invoice: the base set uses 1
    // to 4 across three invoices. The weight is in kilograms.
    struct Item {
        int chave;
        double peso, quantidade;
    };
    // The first argument is the row's key and the second the printed number, as in 500 and 1001;
    // items and bills link by the key.
    void Nota(int chave, int numero, int empresa, int cliente, double total, std::vector<Item> itens) {
        // Company 1's invoices go on load list 1 and those of another company on 2, which keeps
        // them out of load list 1. The one total fills both value columns, so products and invoice
        // agree. Volumes are ten per item row: two items give 20, and an empty list gives 0.
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", chave},
                                          {"NOTA_SAIDA", numero},
                                          {"CODIGO_EMPRESA", empresa},
                                          {"SEQUENCIAL_ROMANEIO", empresa == 1 ? 1 : 2},
                                          {"CODIGO_CLIENTE", cliente},
                                          {"SITUACAO", "I"},
                                          {"SERIE", "1"},
                                          {"VALOR_TOTAL", total},
                                          {"TOTAL_PRODUTOS", total},
                                          {"QUANTIDADE_VOLUMES", static_cast<int>(itens.size()) * 10},
                                          {"ESPECIE_VOLUMES", "CAIXA"},
                                          {"DATA_EMISSAO", "14/12/2026"}});
        // The header has no weight column filled, so the invoice's weight is the sum of these
        // rows: 600 and 900 make 1,500 kg for key 500.
        for (const Item& i : itens)
            t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", i.chave},
                                                      {"SEQUENCIAL_NOTA_SAIDA", chave},
                                                      {"PESO", i.peso},
                                                      {"QUANTIDADE", i.quantidade}});
    }
    // A bill written directly, with the parties and nature it needs to be listed, paid by its
// recipient (no company of the group).
    void Bill(int id, int empresa, const testing_db::Row& extra = {}) {
        // The parties, nature and cities are keys from Carrega, which must have run. The bill
        // number defaults to the ID, and no invoice is linked unless the caller passes
        // SEQUENCIAL_NOTA_SAIDA.
        testing_db::Row r{{"ID_FRETE_CTRC", id},
                          {"CODIGO_EMPRESA", empresa},
                          {"NUMERO_CTRC", id},
                          {"SERIE", "U"},
                          {"DATA_EMISSAO", "15/12/2026"},
                          {"SITUACAO", "P"},
                          {"QUEMPAGA", 1},
                          {"ID_ENTIDADE_REMETENTE", 10},
                          {"ID_ENTIDADE_DESTINATARIO", 20},
                          {"ID_NATUREZA_CARGA", 1},
                          {"ID_CIDADE_COLETA", 1},
                          {"ID_CIDADE_ENTREGA", 2}};
        // Merged before the insert, so a caller can replace a default such as NUMERO_CTRC or add a
        // column such as PESO_FRETE.
        testing_db::Junta(r, extra);
        t.Insert("KORVA_PEC.FRETE_CTRC", r);
    }

};
