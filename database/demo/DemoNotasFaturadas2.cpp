// The agribusiness company's agronomic prescriptions: an agronomist with an open ART (and
// one whose ART is closed), crops, pests and application forms, the prescriptions of two
// crop-protection products, and a printed note of a load list of its own that sells them
// (a fungicide in 5-litre cans bought for soy and for corn, a herbicide by the litre bought
// for soy, and a spreader bought without a crop, which gets no prescription). No
// prescription is issued yet: "&Receituário" of that load list issues them.
#include <cstdint>
#include <string>
#include <vector>

#include "database/demo/DemoDatabase.h"
#include "database/demo/DemoSql.h"

namespace demo {

namespace {

std::string N(std::int64_t v) { return std::to_string(v); }

// The sequence hands out keys after the largest of the table's column.
void PassaSequencia(db::Engine& e, const std::string& tabela, const std::string& coluna, const std::string& sequencia) {
    const double maior = Numero(Escalar(e, "SELECT NVL(MAX(" + coluna + "), 0) FROM " + tabela));
    while (Numero(Escalar(e, "SELECT " + sequencia + ".NEXTVAL FROM DUAL")) < maior) {
    }
}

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
    for (const char* u : {"L", "GL"})
        if (Numero(Escalar(e, std::string("SELECT COUNT(*) FROM KORVA_MAT.UNIDADE_MEDIDA WHERE UNIDADE = '") + u + "'")) == 0)
            Executa(e, std::string("INSERT INTO KORVA_MAT.UNIDADE_MEDIDA (UNIDADE, DESCRICAO) VALUES ('") + u + "', '" +
                           (u[0] == 'L' ? "LITRO" : "GALAO") + "')");

    // The products: two materials sold by the litre, the fungicide also in 5-litre cans.
    const std::vector<std::int64_t> materiais = ChavesLivres(e, "KORVA_MAT.MATERIAL", "CODIGO_MATERIAL", 3);
    const std::vector<std::int64_t> produtos = ChavesLivres(e, "KORVA_MAT.PRODUTO", "SEQUENCIAL_PRODUTO", 4);
    const char* nomesMaterial[] = {"FUNGICIDA AZOXISTROBINA + CIPROCONAZOL", "HERBICIDA GLIFOSATO 480",
                                   "ADJUVANTE ESPALHANTE ADESIVO"};
    for (int i = 0; i < 3; ++i)
        Executa(e, "INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, NOME, CODIGO_UNIDADE_MEDIDA, "
                   "TIPO_MATERIAL, SITUACAO) VALUES (" + N(materiais[std::size_t(i)]) + ", '" + nomesMaterial[i] +
                   "', '" + nomesMaterial[i] + "', 'L', 'M', 'D')");
    const struct {
        const char* codigo;
        const char* descricao;
        int material;
        double caixa;
        const char* unidade;
    } catalogo[] = {{"AG-1001", "FUNGICIDA PRIORI XTRA 1L", 0, 1, "L"},
                    {"AG-1005", "FUNGICIDA PRIORI XTRA GALAO 5L", 0, 5, "GL"},
                    {"AG-2001", "HERBICIDA GLIFOSATO 480 1L", 1, 1, "L"},
                    {"AG-3001", "ESPALHANTE ADESIVO 1L", 2, 1, "L"}};
    for (int i = 0; i < 4; ++i)
        Executa(e, "INSERT INTO KORVA_MAT.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE, "
                   "QUANTIDADE_CAIXA, METODO_CONVERSAO_UNIDADE, CODIGO_MATERIAL, TIPO_UNIDADE_EXPEDICAO) VALUES (" +
                       N(produtos[std::size_t(i)]) + ", '" + catalogo[i].codigo + "', '" + catalogo[i].descricao +
                       "', '" + catalogo[i].unidade + "', " + N(std::int64_t(catalogo[i].caixa)) + ", 'M', " +
                       N(materiais[std::size_t(catalogo[i].material)]) + ", 'U')");

    // What each base product is prescribed for: the fungicide on soy and corn, the herbicide
    // on soy (and on cotton, which nobody buys it for here).
    const std::string manejoFungicida =
        "Aplicar de forma preventiva ou no aparecimento dos primeiros sintomas.\r\n"
        "Intervalo de 14 a 21 dias entre as aplicações, no máximo 2 aplicações por ciclo.\r\n"
        "Alternar com fungicidas de outro mecanismo de ação para evitar resistência.";
    const std::string recomendacao =
        "Utilizar equipamento de proteção individual: macacão, luvas, botas, óculos e máscara.\r\n"
        "Não aplicar com ventos acima de 10 km/h nem nas horas mais quentes do dia.\r\n"
        "Devolver as embalagens vazias, após a tríplice lavagem, no posto indicado na nota fiscal.";
    const struct {
        int id, produto, cultura, praga, modalidade;
        const char *dose, *unidade, *formulacao, *concentracao, *epoca, *intervalo;
        int aplicacoes;
        const std::string& manejo;
    } receitas[] = {
        {1, 0, 1, 1, 1, "0.3", "L", "SUSPENSÃO CONCENTRADA", "200 + 80 G/L", "R1 A R5, PREVENTIVO", "30 DIAS", 2,
         manejoFungicida},
        {2, 0, 2, 2, 2, "0.3", "L", "SUSPENSÃO CONCENTRADA", "200 + 80 G/L", "V8 AO PENDOAMENTO", "45 DIAS", 2,
         manejoFungicida},
        {3, 2, 1, 3, 1, "2.5", "L", "CONCENTRADO SOLÚVEL", "480 G/L", "PRÉ-PLANTIO, DESSECAÇÃO", "NÃO DETERMINADO", 1,
         manejoFungicida},
        {4, 2, 3, 3, 1, "2", "L", "CONCENTRADO SOLÚVEL", "480 G/L", "PRÉ-PLANTIO", "NÃO DETERMINADO", 1,
         manejoFungicida},
    };
    for (const auto& r : receitas)
        Executa(e, "INSERT INTO KORVA_AGR.RECEITUARIO (ID_RECEITUARIO, SEQUENCIAL_PRODUTO, ID_CULTURA, ID_PRAGA, "
                   "ID_MODALIDADE_APLICACAO, DOSE, UNIDADE_DOSE, UNIDADE_MEDIDA_AREA, NUMERO_APLICACAO, FORMULACAO, "
                   "CONCENTRACAO, EPOCA_APLICACAO, INTERVALO_SEGURANCA, MANEJO, RECOMENDACAO) VALUES (" +
                       N(r.id) + ", " + N(produtos[std::size_t(r.produto)]) + ", " + N(r.cultura) + ", " + N(r.praga) +
                       ", " + N(r.modalidade) + ", " + r.dose + ", '" + r.unidade + "', 'HA', " + N(r.aplicacoes) +
                       ", '" + r.formulacao + "', '" + r.concentracao + "', '" + r.epoca + "', '" + r.intervalo +
                       "', '" + r.manejo + "', '" + recomendacao + "')");

    // A load list of its own with one order and its printed note, numbered after the
    // company's last of its series.
    const std::int64_t romaneio = ChavesLivres(e, "KORVA_VEN.ROMANEIO", "SEQUENCIAL_ROMANEIO", 1)[0];
    const std::int64_t pedido = ChavesLivres(e, "KORVA_VEN.PEDIDO", "SEQUENCIAL_PEDIDO", 1)[0];
    const std::int64_t nota = ChavesLivres(e, "KORVA_MAT.NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA", 1)[0];
    const std::vector<std::int64_t> itensPedido = ChavesLivres(e, "KORVA_VEN.ITEM_PEDIDO", "SEQUENCIAL_ITEM_PEDIDO", 4);
    const std::vector<std::int64_t> itensNota =
        ChavesLivres(e, "KORVA_VEN.ITEM_SAIDA_PRODUTO", "ID_ITEM_SAIDA_PRODUTO", 3);
    const std::int64_t numero = Chave64(Escalar(
        e, "SELECT MAX(N.NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA N, KORVA_MAT.NOTA_SAIDA M WHERE N.CODIGO_EMPRESA = " +
               empresa + " AND M.SEQUENCIAL_NOTA_SAIDA = " + m + " AND N.SERIE = M.SERIE")) + 1;
    Executa(e, "INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO, "
               "CODIGO_MODALIDADE_FRETE, CODIGO_REGIAO_VENDA, ID_SETOR_ENTREGA, USUARIO_INCLUSAO, DATA_INCLUSAO, "
               "SEQUENCIAL_TRANSPORTADORA, CODIGO_VEICULO, CODIGO_MOTORISTA, PLACA_VEICULO, UF_PLACA, NUMERO_LACRE, "
               "HORARIO_LACRE, LOCAL_EXPEDICAO) SELECT " + N(romaneio) + ", R.CODIGO_EMPRESA, R.DATA, R.SITUACAO, "
               "R.CODIGO_MODALIDADE_FRETE, R.CODIGO_REGIAO_VENDA, R.ID_SETOR_ENTREGA, R.USUARIO_INCLUSAO, "
               "R.DATA_INCLUSAO, R.SEQUENCIAL_TRANSPORTADORA, R.CODIGO_VEICULO, R.CODIGO_MOTORISTA, R.PLACA_VEICULO, "
               "R.UF_PLACA, 'L9' || " + N(romaneio) + ", R.HORARIO_LACRE, R.LOCAL_EXPEDICAO "
               "FROM KORVA_VEN.ROMANEIO R, KORVA_MAT.NOTA_SAIDA M "
               "WHERE M.SEQUENCIAL_NOTA_SAIDA = " + m + " AND R.SEQUENCIAL_ROMANEIO = M.SEQUENCIAL_ROMANEIO");
    Executa(e, "INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
               "CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, ID_ESPECIE_COBRANCA, "
               "DATA_PEDIDO, EXPEDIDO) SELECT " + N(pedido) + ", " + N(pedido) + ", P.CODIGO_EMPRESA, " + N(romaneio) +
               ", P.CODIGO_CLIENTE, P.CODIGO_REPRESENTANTE, P.SEQUENCIAL_CATEGORIA_PEDIDO, P.SITUACAO, "
               "P.ID_ESPECIE_COBRANCA, P.DATA_PEDIDO, P.EXPEDIDO FROM KORVA_VEN.PEDIDO P, KORVA_MAT.NOTA_SAIDA M "
               "WHERE M.SEQUENCIAL_NOTA_SAIDA = " + m + " AND P.SEQUENCIAL_PEDIDO = M.SEQUENCIAL_PEDIDO");
    // The order: 40 litres of fungicide for soy and 20 for corn (the cans), 60 litres of
    // herbicide for soy, 10 litres of spreader without a crop.
    const struct {
        int produto, cultura;
        double quantidade, preco;
    } pedidos[] = {{0, 1, 40, 189.9}, {0, 2, 20, 189.9}, {2, 1, 60, 32.5}, {3, 0, 10, 41.8}};
    for (int i = 0; i < 4; ++i)
        Executa(e, "INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                   "QUANTIDADE, QUANTIDADE_FATURAR, QUANTIDADE_EXPEDIDO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, "
                   "SITUACAO, EXPEDIDO, ID_CULTURA) VALUES (" + N(itensPedido[std::size_t(i)]) + ", " + N(pedido) +
                       ", " + N(produtos[std::size_t(pedidos[i].produto)]) + ", " + N(std::int64_t(pedidos[i].quantidade)) +
                       ", " + N(std::int64_t(pedidos[i].quantidade)) + ", " + N(std::int64_t(pedidos[i].quantidade)) +
                       ", " + std::to_string(pedidos[i].preco) + ", 'U', 'A', 1, " +
                       (pedidos[i].cultura ? N(pedidos[i].cultura) : std::string("NULL")) + ")");
    // The note sells the fungicide in 12 cans, the herbicide and the spreader by the litre:
    // 12 x 949,50 + 60 x 32,50 + 10 x 41,80 = 11.394,00 + 1.950,00 + 418,00 = 13.762,00.
    const struct {
        int produto;
        double quantidade, peso;
        const char* preco;
    } itens[] = {{1, 12, 60, "949.5"}, {2, 60, 60, "32.5"}, {3, 10, 10, "41.8"}};
    Executa(e, "INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, "
               "SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, ORIGEM, "
               "SERIE, ESPECIE, DATA_EMISSAO, DATA_SAIDA, TIPO_FRETE, SEQUENCIAL_TRANSPORTADORA, TOTAL_PRODUTOS, "
               "VALOR_TOTAL, PESO_BRUTO, PESO_LIQUIDO, QUANTIDADE_VOLUMES, ID_PROPRIEDADE_RURAL) SELECT " + N(nota) +
               ", " + N(numero) + ", M.CODIGO_EMPRESA, " + N(romaneio) + ", " + N(pedido) +
               ", M.CODIGO_CLIENTE, M.SEQUENCIAL_CATEGORIA_PEDIDO, 'I', M.ORIGEM, M.SERIE, M.ESPECIE, M.DATA_EMISSAO, "
               "M.DATA_SAIDA, M.TIPO_FRETE, M.SEQUENCIAL_TRANSPORTADORA, 13762, 13762, 142, 130, 23, "
               "(SELECT MIN(R.ID_PROPRIEDADE_RURAL) FROM KORVA_AGR.PROPRIEDADE_RURAL R "
               "  WHERE R.CODIGO_CLIENTE = M.CODIGO_CLIENTE) "
               "FROM KORVA_MAT.NOTA_SAIDA M WHERE M.SEQUENCIAL_NOTA_SAIDA = " + m);
    for (int i = 0; i < 3; ++i)
        Executa(e, "INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                   "SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, PESO, CODIGO_UNIDADE_MEDIDA, "
                   "CODIGO_NATUREZA_OPERACAO) SELECT " + N(itensNota[std::size_t(i)]) + ", " + N(nota) + ", " +
                       N(produtos[std::size_t(itens[i].produto)]) + ", " + N(std::int64_t(itens[i].quantidade)) + ", " +
                       itens[i].preco + ", 'U', " + N(std::int64_t(itens[i].peso)) + ", '" +
                       catalogo[itens[i].produto].unidade + "', MAX(I.CODIGO_NATUREZA_OPERACAO) "
                       "FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = " + m);
    PassaSequencia(e, "KORVA_VEN.ROMANEIO", "SEQUENCIAL_ROMANEIO", "KORVA_VEN.SQ_ROMANEIO");
    PassaSequencia(e, "KORVA_VEN.PEDIDO", "SEQUENCIAL_PEDIDO", "KORVA_VEN.SQ_PEDIDO");
    PassaSequencia(e, "KORVA_VEN.ITEM_PEDIDO", "SEQUENCIAL_ITEM_PEDIDO", "KORVA_VEN.SQ_ITEM_PEDIDO");
    PassaSequencia(e, "KORVA_VEN.ITEM_SAIDA_PRODUTO", "ID_ITEM_SAIDA_PRODUTO", "KORVA_VEN.SQ_ITEM_SAIDA_PRODUTO");
}

}  // namespace demo
