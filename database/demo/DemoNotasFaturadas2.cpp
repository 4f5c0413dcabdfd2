// The agribusiness company's agronomic prescriptions: an agronomist with an open ART (and
// one whose ART is closed), crops, pests and application forms, and three crop-protection
// products sold in 20-litre drums with what they are prescribed for. A printed note of the
// company (the latest, some days old, of a customer with a rural property) is made the sale
// of those drums, its order's items bought for soy and corn, one without a crop: each item
// keeps its quantity and price, so the note's totals stay. No prescription is issued yet:
// "&Receituário" on that note issues them. No order, load list or note is added, so no key
// the sessions expect moves.
#include <cstdint>
#include <string>
#include <vector>

#include "database/demo/DemoDatabase.h"
#include "database/demo/DemoSql.h"

namespace demo {

namespace {

}  // namespace

void NotasFaturadasAgro(db::Engine& e) {
    const std::string empresa = N(kEmpresaAgro);
    // The model: the company's last printed note of a load list to a customer with a rural
    // property, issued before the last two days (whose load lists the sessions count).
    const std::string elegiveis =
        "FROM KORVA_MAT.NOTA_SAIDA N WHERE N.CODIGO_EMPRESA = " + empresa +
        " AND N.SITUACAO = 'I' AND N.SEQUENCIAL_ROMANEIO > 0 AND N.SEQUENCIAL_PEDIDO > 0"
        " AND EXISTS (SELECT 1 FROM KORVA_AGR.PROPRIEDADE_RURAL R WHERE R.CODIGO_CLIENTE = N.CODIGO_CLIENTE)"
        " AND N.DATA_EMISSAO < (SELECT MAX(U.DATA_EMISSAO) - 2 FROM KORVA_MAT.NOTA_SAIDA U"
        "                        WHERE U.CODIGO_EMPRESA = " + empresa + ")";
    const std::int64_t modelo = Chave64(Escalar(e, "SELECT MIN(N.SEQUENCIAL_NOTA_SAIDA) " + elegiveis +
                                                       " AND N.DATA_EMISSAO = (SELECT MAX(N.DATA_EMISSAO) " +
                                                       elegiveis + ")"));
    if (modelo == 0) return;
    const std::string m = N(modelo);

    Executa(e, "INSERT INTO KORVA_AGR.AGRONOMO (ID_AGRONOMO, NOME, CPF, CREA, VISTO, ENDERECO, BAIRRO, CIDADE, UF) "
               "VALUES (1, 'RICARDO MENDES DE OLIVEIRA', '" + Cpf("529982247") + "', 'MS-10234/D', 'VISTO 0077/MS', "
               "'RUA MARCELINO PIRES 1450', 'CENTRO', 'Dourados', 'MS')");
    Executa(e, "INSERT INTO KORVA_AGR.AGRONOMO (ID_AGRONOMO, NOME, CPF, CREA, VISTO, ENDERECO, BAIRRO, CIDADE, UF) "
               "VALUES (2, 'PAULA REGINA SOUZA', '" + Cpf("111444777") + "', 'MS-08811/D', NULL, "
               "'AV. WEIMAR GONCALVES TORRES 300', 'JARDIM AMERICA', 'Dourados', 'MS')");
    Executa(e, "INSERT INTO KORVA_AGR.AGRONOMO_ART (ID_AGRONOMO_ART, ID_AGRONOMO, NUMERO_ART, ENCERRADO) VALUES "
               "(1, 1, 1320250001, 1)");
    Executa(e, "INSERT INTO KORVA_AGR.AGRONOMO_ART (ID_AGRONOMO_ART, ID_AGRONOMO, NUMERO_ART, ENCERRADO) VALUES "
               "(2, 1, 1320260014, 0)");
    Executa(e, "INSERT INTO KORVA_AGR.AGRONOMO_ART (ID_AGRONOMO_ART, ID_AGRONOMO, NUMERO_ART, ENCERRADO) VALUES "
               "(3, 2, 1320240107, 1)");
    const char* culturas[] = {"SOJA", "MILHO", "ALGODAO"};
    for (int i = 0; i < 3; ++i)
        Executa(e, "INSERT INTO KORVA_AGR.CULTURA (ID_CULTURA, DESCRICAO) VALUES (" + N(i + 1) + ", '" + culturas[i] + "')");
    Executa(e, "INSERT INTO KORVA_AGR.PRAGA (ID_PRAGA, NOME_COMUM, NOME_CIENTIFICO) VALUES "
               "(1, 'FERRUGEM ASIÁTICA', 'Phakopsora pachyrhizi')");
    Executa(e, "INSERT INTO KORVA_AGR.PRAGA (ID_PRAGA, NOME_COMUM, NOME_CIENTIFICO) VALUES "
               "(2, 'CERCOSPORIOSE', 'Cercospora zeae-maydis')");
    Executa(e, "INSERT INTO KORVA_AGR.PRAGA (ID_PRAGA, NOME_COMUM, NOME_CIENTIFICO) VALUES "
               "(3, 'BUVA', 'Conyza bonariensis')");
    Executa(e, "INSERT INTO KORVA_AGR.MODALIDADE_APLICACAO (ID_MODALIDADE_APLICACAO, DESCRICAO) VALUES (1, 'TERRESTRE')");
    Executa(e, "INSERT INTO KORVA_AGR.MODALIDADE_APLICACAO (ID_MODALIDADE_APLICACAO, DESCRICAO) VALUES (2, 'AÉREA')");
    if (Numero(Escalar(e, "SELECT COUNT(*) FROM KORVA_MAT.UNIDADE_MEDIDA WHERE UNIDADE = 'HA'")) == 0)
        Executa(e, "INSERT INTO KORVA_MAT.UNIDADE_MEDIDA (UNIDADE, DESCRICAO) VALUES ('HA', 'HECTARE')");

    // The products: three materials sold by the 20-litre drum, each its own base product.
    const std::vector<std::int64_t> materiais = ChavesLivres(e, "KORVA_MAT.MATERIAL", "CODIGO_MATERIAL", 3);
    const std::vector<std::int64_t> produtos = ChavesLivres(e, "KORVA_MAT.PRODUTO", "SEQUENCIAL_PRODUTO", 3);
    if (Numero(Escalar(e, "SELECT COUNT(*) FROM KORVA_MAT.UNIDADE_MEDIDA WHERE UNIDADE = 'BD'")) == 0)
        Executa(e, "INSERT INTO KORVA_MAT.UNIDADE_MEDIDA (UNIDADE, DESCRICAO) VALUES ('BD', 'BOMBONA 20 L')");
    const struct {
        const char *codigo, *material, *descricao, *ncm;
    } catalogo[] = {{"AG-1020", "FUNGICIDA AZOXISTROBINA + CIPROCONAZOL", "FUNGICIDA PRIORI XTRA BOMBONA 20L", "38089299"},
                    {"AG-2020", "HERBICIDA GLIFOSATO 480", "HERBICIDA GLIFOSATO 480 BOMBONA 20L", "38089329"},
                    {"AG-3020", "ADJUVANTE ESPALHANTE ADESIVO", "ESPALHANTE ADESIVO BOMBONA 20L", "34024200"}};
    for (int i = 0; i < 3; ++i) {
        Executa(e, "INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, NOME, CODIGO_UNIDADE_MEDIDA, "
                   "TIPO_MATERIAL, SITUACAO) VALUES (" + N(materiais[std::size_t(i)]) + ", '" + catalogo[i].material +
                   "', '" + catalogo[i].material + "', 'BD', 'M', 'D')");
        // Its NCM (fungicides and herbicides 3808, the spreader 3402), and the ICMS group and
        // PIS/COFINS situation of the model's first product, which the company sells everywhere.
        Executa(e, "INSERT INTO KORVA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM) SELECT X.ID, '" +
                       std::string(catalogo[i].ncm) + "' FROM (SELECT NVL(MAX(ID_CLASSIFICACAO_FISCAL), 0) + 1 ID FROM "
                       "KORVA_FIS.CLASSIFICACAO_FISCAL) X WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIS.CLASSIFICACAO_FISCAL "
                       "WHERE CODIGO_NCM = '" + catalogo[i].ncm + "')");
        Executa(e, "INSERT INTO KORVA_MAT.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE, "
                   "QUANTIDADE_CAIXA, METODO_CONVERSAO_UNIDADE, CODIGO_MATERIAL, TIPO_UNIDADE_EXPEDICAO, "
                   "ID_CLASSIFICACAO_FISCAL, SEQUENCIAL_GRUPO_ICMS, CODIGO_SITUACAO_PIS_COFINS) SELECT " +
                       N(produtos[std::size_t(i)]) + ", '" + catalogo[i].codigo + "', '" + catalogo[i].descricao +
                       "', 'BD', 1, 'M', " + N(materiais[std::size_t(i)]) + ", 'U', "
                       "(SELECT MIN(C.ID_CLASSIFICACAO_FISCAL) FROM KORVA_FIS.CLASSIFICACAO_FISCAL C WHERE C.CODIGO_NCM = '" +
                       catalogo[i].ncm + "'), P.SEQUENCIAL_GRUPO_ICMS, P.CODIGO_SITUACAO_PIS_COFINS "
                       "FROM KORVA_MAT.PRODUTO P WHERE P.SEQUENCIAL_PRODUTO = (SELECT I.SEQUENCIAL_PRODUTO "
                       "FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = " + m +
                       " AND I.ID_ITEM_SAIDA_PRODUTO = (SELECT MIN(J.ID_ITEM_SAIDA_PRODUTO) FROM "
                       "KORVA_VEN.ITEM_SAIDA_PRODUTO J WHERE J.SEQUENCIAL_NOTA_SAIDA = " + m + "))");
    }

    // What they are prescribed for, doses in drums a hectare: the fungicide on soy (0,3 l)
    // and corn (0,4 l), the herbicide on soy (2,5 l) and on cotton, which nobody buys it for.
    const std::string manejo =
        "Aplicar de forma preventiva ou no aparecimento dos primeiros sintomas.\r\n"
        "Intervalo de 14 a 21 dias entre as aplicações, no máximo 2 aplicações por ciclo.\r\n"
        "Alternar com produtos de outro mecanismo de ação para evitar resistência.";
    const std::string recomendacao =
        "Utilizar equipamento de proteção individual: macacão, luvas, botas, óculos e máscara.\r\n"
        "Não aplicar com ventos acima de 10 km/h nem nas horas mais quentes do dia.\r\n"
        "Devolver as embalagens vazias, após a tríplice lavagem, no posto indicado na nota fiscal.";
    const struct {
        int id, produto, cultura, praga, modalidade;
        const char *dose, *formulacao, *concentracao, *epoca, *intervalo;
        int aplicacoes;
    } receitas[] = {
        {1, 0, 1, 1, 1, "0.015", "SUSPENSÃO CONCENTRADA", "200 + 80 G/L", "R1 A R5, PREVENTIVO", "30 DIAS", 2},
        {2, 0, 2, 2, 2, "0.02", "SUSPENSÃO CONCENTRADA", "200 + 80 G/L", "V8 AO PENDOAMENTO", "45 DIAS", 2},
        {3, 1, 1, 3, 1, "0.125", "CONCENTRADO SOLÚVEL", "480 G/L", "PRÉ-PLANTIO, DESSECAÇÃO", "NÃO DETERMINADO", 1},
        {4, 1, 3, 3, 1, "0.1", "CONCENTRADO SOLÚVEL", "480 G/L", "PRÉ-PLANTIO", "NÃO DETERMINADO", 1},
    };
    for (const auto& r : receitas)
        Executa(e, "INSERT INTO KORVA_AGR.RECEITUARIO (ID_RECEITUARIO, SEQUENCIAL_PRODUTO, ID_CULTURA, ID_PRAGA, "
                   "ID_MODALIDADE_APLICACAO, DOSE, UNIDADE_DOSE, UNIDADE_MEDIDA_AREA, NUMERO_APLICACAO, FORMULACAO, "
                   "CONCENTRACAO, EPOCA_APLICACAO, INTERVALO_SEGURANCA, MANEJO, RECOMENDACAO) VALUES (" +
                       N(r.id) + ", " + N(produtos[std::size_t(r.produto)]) + ", " + N(r.cultura) + ", " + N(r.praga) +
                       ", " + N(r.modalidade) + ", " + r.dose + ", 'BD', 'HA', " + N(r.aplicacoes) + ", '" +
                       r.formulacao + "', '" + r.concentracao + "', '" + r.epoca + "', '" + r.intervalo + "', '" +
                       manejo + "', '" + recomendacao + "')");

    // The model's order items, in key order, become the fungicide for soy, the herbicide for
    // soy, the spreader without a crop and the fungicide for corn (then the spreader again);
    // each note item takes the product of the order item it was invoiced from (same product
    // and quantity).
    struct Papel {
        int produto, cultura;
    };
    const Papel papeis[] = {{0, 1}, {1, 1}, {2, 0}, {0, 2}};
    struct Item {
        std::int64_t chave, produto;
        double quantidade;
    };
    auto itens = [&](const std::string& sql) {
        std::vector<Item> out;
        db::Binds nenhum;
        db::ExecResult r = e.Execute(sql, nenhum);
        while (r.rows && r.rows->Next())
            out.push_back({Chave64(r.rows->Get(0)), Chave64(r.rows->Get(1)), Numero(r.rows->Get(2))});
        return out;
    };
    const std::vector<Item> pedido = itens(
        "SELECT I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PRODUTO, I.QUANTIDADE FROM KORVA_VEN.ITEM_PEDIDO I, "
        "KORVA_MAT.NOTA_SAIDA M WHERE M.SEQUENCIAL_NOTA_SAIDA = " + m + " AND I.SEQUENCIAL_PEDIDO = M.SEQUENCIAL_PEDIDO "
        "ORDER BY I.SEQUENCIAL_ITEM_PEDIDO");
    const std::vector<Item> nota = itens(
        "SELECT ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_PRODUTO, QUANTIDADE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO "
        "WHERE SEQUENCIAL_NOTA_SAIDA = " + m + " ORDER BY ID_ITEM_SAIDA_PRODUTO");
    std::vector<bool> usado(pedido.size(), false);
    for (std::size_t i = 0; i < pedido.size(); ++i) {
        const Papel p = i < 4 ? papeis[i] : Papel{2, 0};
        const std::string novo = N(produtos[std::size_t(p.produto)]);
        Executa(e, "UPDATE KORVA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = " + novo + ", ID_CULTURA = " +
                       (p.cultura ? N(p.cultura) : std::string("NULL")) +
                       " WHERE SEQUENCIAL_ITEM_PEDIDO = " + N(pedido[i].chave));
        for (std::size_t k = 0; k < nota.size(); ++k) {
            if (usado[k] || nota[k].produto != pedido[i].produto || nota[k].quantidade != pedido[i].quantidade) continue;
            usado[k] = true;
            Executa(e, "UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET SEQUENCIAL_PRODUTO = " + novo +
                           ", CODIGO_UNIDADE_MEDIDA = 'BD' WHERE ID_ITEM_SAIDA_PRODUTO = " + N(nota[k].chave));
            break;
        }
    }
}

}  // namespace demo
