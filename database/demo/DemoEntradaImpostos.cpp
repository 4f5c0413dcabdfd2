// Materials bought for consumption and the automatic entry taxes of their purchases, added by
// SQL after the other rows (no draw): four materials in their stock unit, each bought in a
// larger one (a box of a thousand bags, a sack of 25 kg of salt, a box of 20 litres of
// detergent, a bundle of 25 boxes), one of them blocked; their stock in warehouse 1; the ICMS,
// IPI and PIS/COFINS rules of the consumption-purchase category (105) from São Paulo and
// within Mato Grosso do Sul, a rule for any NCM and rules for one NCM of one priority and
// another, one of them already expired, so the lookups have something to choose; and the
// automatic entry taxes on since a month before today. Keys no row holds.
#include <cstdint>
#include <string>
#include <vector>

#include "database/demo/DemoSql.h"

namespace demo {

namespace {

struct Material {
    const char* descricao;
    const char* ncm;
    const char* unidade;  // the stock unit
    const char* compra;   // the unit it is bought in
    double fator;         // stock units in one purchase unit
    const char* situacao;  // 'D' available, 'B' blocked
};

const std::vector<Material> kMateriais{
    {"SACO PLASTICO PARA EMBALAGEM A VACUO 30X40", "39232190", "UN", "CX", 1000, "D"},
    {"SAL GROSSO PARA SALGA", "25010019", "KG", "SC", 25, "D"},
    {"DETERGENTE ALCALINO CLORADO", "34029039", "L", "CX", 20, "D"},
    {"CAIXA DE PAPELAO 60X40 (FORA DE LINHA)", "48191000", "UN", "FD", 25, "B"}};

constexpr int kCategoriaConsumo = 105;

db::Bind Nulo(const char* nome) { return {nome, db::FieldType::Float, db::ParamDir::In, db::Value()}; }
db::Bind Opcional(const char* nome, std::int64_t v) { return v ? BindNumero(nome, double(v)) : Nulo(nome); }
db::Bind DataOpcional(const char* nome, double hoje, int dias) {
    return dias ? BindData(nome, hoje + dias) : db::Bind{nome, db::FieldType::DateTime, db::ParamDir::In, db::Value()};
}

}  // namespace

void ImpostosEntrada(db::Engine& e, double hoje) {
    if (Escalar(e, "SELECT 1 FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA WHERE NUMERO_CATEGORIA = 105").IsNull()) return;
    for (const auto& [u, d] : std::vector<std::pair<const char*, const char*>>{
             {"UN", "UNIDADE"}, {"CX", "CAIXA"}, {"L", "LITRO"}, {"FD", "FARDO"}, {"SC", "SACO"}})
        Executa(e,
                "INSERT INTO KORVA_MAT.UNIDADE_MEDIDA (UNIDADE, DESCRICAO) SELECT :U, :D FROM DUAL WHERE NOT EXISTS "
                "(SELECT 1 FROM KORVA_MAT.UNIDADE_MEDIDA WHERE UNIDADE = :U)",
                {BindTexto("U", u), BindTexto("D", d)});
    const std::vector<std::int64_t> codigos =
        ChavesLivres(e, "KORVA_MAT.MATERIAL", "CODIGO_MATERIAL", kMateriais.size());
    const std::vector<std::int64_t> ncms =
        ChavesLivres(e, "KORVA_FIS.CLASSIFICACAO_FISCAL", "ID_CLASSIFICACAO_FISCAL", kMateriais.size());
    for (size_t k = 0; k < kMateriais.size(); ++k) {
        const Material& m = kMateriais[k];
        Executa(e, "INSERT INTO KORVA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM) VALUES (:I, :N)",
                {BindChave("I", ncms[k]), BindTexto("N", m.ncm)});
        Executa(e,
                "INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
                "ID_CLASSIFICACAO_FISCAL, CODIGO_ALMOXARIFADO, SITUACAO, TIPO_MATERIAL) "
                "VALUES (:M, :D, :D, :U, :I, 1, :S, 'M')",
                {BindChave("M", codigos[k]), BindTexto("D", m.descricao), BindTexto("U", m.unidade),
                 BindChave("I", ncms[k]), BindTexto("S", m.situacao)});
        Executa(e, "INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, ATIVO) VALUES (:M, 1, '1')",
                {BindChave("M", codigos[k])});
        // The stock unit counts one; the purchase unit its content.
        Executa(e,
                "INSERT INTO KORVA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR, "
                "UNIDADE_COMPRA) VALUES (:M, :U, 1, 0)",
                {BindChave("M", codigos[k]), BindTexto("U", m.unidade)});
        Executa(e,
                "INSERT INTO KORVA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR, "
                "UNIDADE_COMPRA) VALUES (:M, :U, :F, 1)",
                {BindChave("M", codigos[k]), BindTexto("U", m.compra), BindNumero("F", m.fator)});
    }
    const std::int64_t sal = ncms[1], detergente = ncms[2];

    // Consumption purchases take CFOP 1556 within the state and 2556 from outside it.
    for (const auto& [c, d] : std::vector<std::pair<int, const char*>>{
             {1556, "COMPRA DE MATERIAL PARA USO OU CONSUMO"}, {2556, "COMPRA DE MATERIAL PARA USO OU CONSUMO"}})
        Executa(e,
                "INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, NOME) SELECT :C, :D, :D "
                "FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM KORVA_MAT.NATUREZA_OPERACAO WHERE "
                "CODIGO_NATUREZA_OPERACAO = :C)",
                {BindNumero("C", c), BindTexto("D", d)});
    for (const auto& [c, d] : std::vector<std::pair<const char*, const char*>>{
             {"020", "COM REDUCAO DE BASE DE CALCULO"}, {"090", "OUTRAS"}})
        Executa(e,
                "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO) SELECT :C, :D FROM "
                "DUAL WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIS.SITUACAO_TRIBUTARIA WHERE "
                "CODIGO_SITUACAO_TRIBUTARIA = :C)",
                {BindTexto("C", c), BindTexto("D", d)});

    // ICMS: any NCM from SP (12 %, no credit) and within MS (17 %); the salt from SP had 7 %
    // until a month ago and has 12 % on a base reduced by a third since, in two rules of
    // the same priority (the lower key wins).
    struct Icms {
        const char* origem;
        std::int64_t ncm;
        int desde, ate;  // days from today; 0 for open
        int cfop;
        const char* cst;
        double aliquota, reducao;
    };
    const std::vector<Icms> icms{{"SP", 0, -365, 0, 2556, "090", 12, 0},
                                 {"MS", 0, -365, 0, 1556, "090", 17, 0},
                                 {"SP", sal, -365, -31, 2556, "090", 7, 0},
                                 {"SP", sal, -30, 0, 2556, "020", 12, 33.33},
                                 {"SP", sal, -30, 0, 2556, "090", 7, 0}};
    const std::vector<std::int64_t> chavesIcms =
        ChavesLivres(e, "KORVA_FIS.PARAMETRO_IMP_ENT_ICMS", "ID_PARAMETRO_IMP_ENT_ICMS", icms.size());
    for (size_t k = 0; k < icms.size(); ++k) {
        const Icms& r = icms[k];
        Executa(e,
                "INSERT INTO KORVA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, "
                "UF_ORIGEM, UF_DESTINO, ID_CLASSIFICACAO_FISCAL, DATA_INICIAL, DATA_FINAL, CODIGO_NATUREZA_OPERACAO, "
                "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, ALIQUOTA_REDUCAO, CREDITA_ICMS, USUARIO_CRIACAO, DATA_CRIACAO) "
                "VALUES (:I, :C, :O, 'MS', :N, :DI, :DF, :CF, :CST, :A, :R, 0, 'DEMO', :H)",
                {BindChave("I", chavesIcms[k]), BindChave("C", kCategoriaConsumo), BindTexto("O", r.origem),
                 Opcional("N", r.ncm), DataOpcional("DI", hoje, r.desde), DataOpcional("DF", hoje, r.ate),
                 BindNumero("CF", r.cfop), BindTexto("CST", r.cst), BindNumero("A", r.aliquota),
                 BindNumero("R", r.reducao), BindData("H", hoje - 365)});
    }
    // IPI: none credited; the detergent's own rule replaced one that ended two months ago.
    struct Ipi {
        std::int64_t ncm;
        int desde, ate;
        const char* cst;
        double aliquota;
    };
    const std::vector<Ipi> ipi{{0, -365, 0, "49", 0}, {detergente, -365, -61, "49", 5}, {detergente, -60, 0, "49", 0}};
    const std::vector<std::int64_t> chavesIpi =
        ChavesLivres(e, "KORVA_FIS.PARAMETRO_IMP_ENT_IPI", "ID_PARAMETRO_IMP_ENT_IPI", ipi.size());
    for (size_t k = 0; k < ipi.size(); ++k)
        Executa(e,
                "INSERT INTO KORVA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, "
                "ID_CLASSIFICACAO_FISCAL, DATA_INICIAL, DATA_FINAL, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, CREDITA_IPI, "
                "USUARIO_CRIACAO, DATA_CRIACAO) VALUES (:I, :C, :N, :DI, :DF, :CST, :A, 0, 'DEMO', :H)",
                {BindChave("I", chavesIpi[k]), BindChave("C", kCategoriaConsumo), Opcional("N", ipi[k].ncm),
                 DataOpcional("DI", hoje, ipi[k].desde), DataOpcional("DF", hoje, ipi[k].ate),
                 BindTexto("CST", ipi[k].cst), BindNumero("A", ipi[k].aliquota), BindData("H", hoje - 365)});
    // PIS/COFINS: consumption gives no credit (CST 70); the salt has a rule of its own.
    struct PisCofins {
        std::int64_t ncm;
        const char* cst;
        double pis, cofins;
    };
    const std::vector<PisCofins> pis{{0, "70", 0, 0}, {sal, "73", 0, 0}};
    const std::vector<std::int64_t> chavesPis =
        ChavesLivres(e, "KORVA_FIS.PARAMETRO_IMP_ENT_PISCOFINS", "ID_PARAMETRO_IMP_ENT_PISCOFINS", pis.size());
    for (size_t k = 0; k < pis.size(); ++k)
        Executa(e,
                "INSERT INTO KORVA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, "
                "SEQUENCIAL_CATEGORIA_ENTRADA, ID_CLASSIFICACAO_FISCAL, DATA_INICIAL, CODIGO_SITUACAO_TRIBUTARIA, "
                "ALIQUOTA_PIS, ALIQUOTA_COFINS, CREDITA_PIS, CREDITA_COFINS, USUARIO_CRIACAO, DATA_CRIACAO) "
                "VALUES (:I, :C, :N, :DI, :CST, :P, :CO, 0, 0, 'DEMO', :H)",
                {BindChave("I", chavesPis[k]), BindChave("C", kCategoriaConsumo), Opcional("N", pis[k].ncm),
                 BindData("DI", hoje - 365), BindTexto("CST", pis[k].cst), BindNumero("P", pis[k].pis),
                 BindNumero("CO", pis[k].cofins), BindData("H", hoje - 365)});

    Executa(e, "UPDATE KORVA.CONFIG_KORVA SET INICIO_IMPOSTO_ENTRADA_AUTO = :D WHERE INICIO_IMPOSTO_ENTRADA_AUTO IS NULL",
            {BindData("D", hoje - 30)});
    Executa(e, "UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = 1058 WHERE CODIGO_PAIS_EMPRESA IS NULL");
}

}  // namespace demo
