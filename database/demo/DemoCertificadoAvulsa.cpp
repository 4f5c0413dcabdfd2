// The frigorífico's printed standalone invoice for the certificates and transit guides, by
// SQL after every draw (no draw): typed by hand two days ago to a customer in another state
// (operation 6101, ICMS 12 %), seventeen groups of beef by the kilo:
// edible boxed cuts, inedible carcass pieces, offal left unclassified and offal typed without
// a product, each line's boxes or pieces and kilos as the scale read them, worth its kilos
// times its price to the cent. Its own series (3), so the invoice run's numbers stay; no
// NF-e row: NF-e keys follow one another and the invoice run takes the next, so one more
// here would move the key and access code of every NF-e a session issues. And the
// frigorífico's certificate footers print the company's data.
#include <cstdint>
#include <string>
#include <vector>

#include "database/demo/DemoDatabase.h"
#include "database/demo/DemoSql.h"

namespace demo {

namespace {

struct Grupo {
    const char* produto;  // null: typed without a product
    const char* descricao;
    std::int64_t volumes, gramas, centavos;  // price per kilo
    std::int64_t Valor() const { return (gramas * centavos + 500) / 1000; }
};

const std::vector<Grupo> kGrupos = {
    {"0201", "PICANHA BOVINA RESFRIADA", 14, 251340, 5490},
    {"0202", "CONTRAFILE BOVINO RESFRIADO", 18, 412785, 4290},
    {"0203", "ALCATRA BOVINA RESFRIADA", 16, 369120, 4250},
    {"0204", "FRALDINHA BOVINA RESFRIADA", 12, 268455, 3550},
    {"0301", "COSTELA BOVINA CONGELADA", 20, 498610, 2140},
    {"0101", "CARCACA BOVINA CASADA", 4, 1062300, 1980},
    {"0102", "DIANTEIRO BOVINO COM OSSO", 6, 587940, 1720},
    {"0103", "TRASEIRO BOVINO COM OSSO", 6, 702615, 2260},
    {"0401", "FIGADO BOVINO CONGELADO", 10, 183270, 890},
    {"0402", "BUCHO BOVINO CONGELADO", 8, 146835, 815},
    {nullptr, "LINGUA BOVINA CONGELADA", 6, 108450, 2450},
    {nullptr, "CORACAO BOVINO CONGELADO", 5, 92380, 980},
    {nullptr, "RABO BOVINO CONGELADO", 7, 131905, 2690},
    {nullptr, "RIM BOVINO CONGELADO", 4, 71260, 640},
    {nullptr, "MOCOTO BOVINO CONGELADO", 9, 164725, 730},
    {nullptr, "TENDAO BOVINO CONGELADO", 3, 54180, 1270},
    {nullptr, "AORTA BOVINA CONGELADA", 2, 36550, 520},
};

constexpr int kSerie = 3;
constexpr int kNumero = 1;
// A box weighs 0,45 kg empty; pieces go on hooks.
constexpr std::int64_t kTaraCaixaGramas = 450;

db::Bind ProdutoOuNulo(const char* nome, const char* v) {
    return {nome, db::FieldType::String, db::ParamDir::In, v ? db::Value(std::string(v)) : db::Value()};
}

}  // namespace

void CertificadoAvulsa(db::Engine& e, double hoje) {
    Executa(e, "UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 1 WHERE CODIGO_EMPRESA = :E",
            {BindChave("E", kEmpresaFrigorifico)});
    const std::int64_t cliente = Chave64(Escalar(
        e, "SELECT MIN(CODIGO_CLIENTE) FROM KORVA_VEN.CLIENTE WHERE UF = 'SP' AND TIPO_PESSOA = 'J'"));
    if (cliente == 0) return;
    std::int64_t produtos = 0, gramas = 0, tara = 0, volumes = 0;
    for (const Grupo& g : kGrupos) {
        produtos += g.Valor();
        gramas += g.gramas;
        volumes += g.volumes;
        if (!g.produto || std::string(g.produto).rfind("01", 0) != 0) tara += g.volumes * kTaraCaixaGramas;
    }
    const double data = hoje - 2;
    const std::int64_t sq = ChavesLivres(e, "KORVA_MAT.NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA", 1)[0];
    Executa(e,
            "INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, CODIGO_CLIENTE, "
            "SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, ORIGEM, SERIE, ESPECIE, DATA_EMISSAO, DATA_SAIDA, TIPO_FRETE, "
            "FRETE, TOTAL_PRODUTOS, VALOR_TOTAL, PESO_BRUTO, PESO_LIQUIDO, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, "
            "MARCA, OBSERVACOES_CORPO) "
            "VALUES (:S, :N, :E, :C, 1, 'I', 'M', :SE, 'NF', :D, :D, 'F', 0, :P, :P, :GB, :G, :V, 'DIVERSOS', "
            "'KORVA', 'CARGA RESFRIADA E CONGELADA - MANTER DE 0 A 7 GRAUS')",
            {BindChave("S", sq), BindNumero("N", kNumero), BindChave("E", kEmpresaFrigorifico),
             BindChave("C", cliente), BindTexto("SE", std::to_string(kSerie)), BindData("D", data),
             BindNumero("P", double(produtos) / 100), BindNumero("GB", double(gramas + tara) / 1000),
             BindNumero("G", double(gramas) / 1000), BindNumero("V", double(volumes))});
    const std::vector<std::int64_t> itens =
        ChavesLivres(e, "KORVA_MAT.ITEM_NOTA_SERVICO", "SEQUENCIAL_ITEM_NOTA_SERVICO", kGrupos.size());
    for (size_t k = 0; k < kGrupos.size(); ++k) {
        const Grupo& g = kGrupos[k];
        Executa(e,
                "INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, TIPO, "
                "CODIGO_PRODUTO, DESCRICAO, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL, UNIDADE, ALIQUOTA_ICMS, "
                "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ISSQN_NFE, CODIGO_NATUREZA_OPERACAO) "
                "VALUES (:K, :S, 'P', :PR, :DE, :Q, :G, :U, :V, 'KG', 12, '000', 0, '6101')",
                {BindChave("K", itens[k]), BindChave("S", sq), ProdutoOuNulo("PR", g.produto),
                 BindTexto("DE", g.descricao), BindNumero("Q", double(g.volumes)),
                 BindNumero("G", double(g.gramas) / 1000), BindNumero("U", double(g.centavos) / 100),
                 BindNumero("V", double(g.Valor()) / 100)});
    }
}

}  // namespace demo
