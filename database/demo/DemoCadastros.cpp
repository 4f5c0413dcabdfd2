// The parties and products as the tax authority reads them, by SQL after every draw (no
// draw of its own, so the rows the seed gave stay as they were): the towns with their
// IBGE codes and postal codes, every entity with its party's document, registration and
// full address, the companies' NF-e issuer data and tax regime, the products' NCM,
// ICMS group, PIS and COFINS situation, and the IPI of their NCM.
#include "database/demo/DemoCadastros.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "database/demo/DemoDatabase.h"
#include "database/demo/DemoPesagem.h"
#include "database/demo/DemoSql.h"

namespace demo {

namespace {

std::vector<std::int64_t> Chaves(db::Engine& e, const std::string& sql) {
    std::vector<std::int64_t> r;
    db::Binds nenhum;
    db::ExecResult q = e.Execute(sql, nenhum);
    while (q.rows && q.rows->Next()) r.push_back(Chave64(q.rows->Get(0)));
    return r;
}

}  // namespace

void CadastraCeps(db::Engine& e) {
    const char* partes[] = {"KORVA_FIS.EMPRESA",         "KORVA_VEN.CLIENTE", "KORVA_VEN.ENTIDADE",
                            "KORVA_AGR.PROPRIEDADE_RURAL", "KORVA_FIN.LOCAL_ENTREGA"};
    for (const char* t : partes)
        Executa(e, std::string("INSERT INTO KORVA_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE) SELECT P.CEP, MIN(P.ENDERECO), "
                               "MIN(CI.CODIGO_CIDADE) FROM ") +
                       t + " P, KORVA_FIN.CIDADE CI WHERE P.CEP IS NOT NULL AND CI.NOME = P.CIDADE AND CI.UF = P.UF "
                           "AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.CEP X WHERE X.CEP = P.CEP) GROUP BY P.CEP");
}

const std::vector<Municipio>& Municipios() {
    static const std::vector<Municipio> m{
        {"CAMPO GRANDE", "MS", 5002704, "79002"},     {"DOURADOS", "MS", 5003702, "79804"},
        {"TRES LAGOAS", "MS", 5008305, "79601"},      {"CUIABA", "MT", 5103403, "78005"},
        {"RONDONOPOLIS", "MT", 5107602, "78700"},     {"GOIANIA", "GO", 5208707, "74003"},
        {"RIO VERDE", "GO", 5218805, "75901"},        {"SAO PAULO", "SP", 3550308, "01001"},
        {"CAMPINAS", "SP", 3509502, "13010"},         {"LONDRINA", "PR", 4113700, "86010"},
        {"UBERLANDIA", "MG", 3170206, "38400"},       {"PRESIDENTE PRUDENTE", "SP", 3541406, "19010"},
        {"SAO GABRIEL DO OESTE", "MS", 5007695, "79490"}};
    return m;
}

std::string PrefixoCep(const std::string& cidade) {
    std::string s = "DECODE(" + cidade;
    for (const Municipio& m : Municipios()) s += std::string(", '") + m.nome + "', '" + m.cep + "'";
    return s + ", '79002')";
}

std::string InscricaoMs(const std::string& numero) {
    // Weights 9 to 2 over the eight digits; a remainder below 2 gives 0.
    const std::string base = "('28' || LPAD(TO_CHAR(MOD(" + numero + ", 1000000)), 6, '0'))";
    std::string soma;
    for (int i = 0; i < 8; ++i)
        soma += std::string(i ? " + " : "") + "TO_NUMBER(SUBSTR(" + base + ", " + std::to_string(i + 1) + ", 1)) * " +
                std::to_string(9 - i);
    return base + " || TO_CHAR(CASE WHEN MOD(" + soma + ", 11) < 2 THEN 0 ELSE 11 - MOD(" + soma + ", 11) END)";
}

void CadastraMunicipios(db::Engine& e) {
    int codigo = 0;
    for (const Municipio& m : Municipios())
        Executa(e, "INSERT INTO KORVA_FIN.CIDADE (CODIGO_CIDADE, NOME, UF, CODIGO_MUNICIPIO_IBGE) VALUES (" +
                       N(++codigo) + ", '" + m.nome + "', '" + m.uf + "', " + N(m.ibge) + ")");
}

void GruposIcms(db::Engine& e) {
    // ICMS by the product's group, the order's category and the customer's region: the
    // state itself (1, 17 %), the Centre-West (2) and the other states (3). The companies
    // are all in MS, and the interstate table gives 7 % only to the South and South-East
    // (but ES) selling to the North, North-East, Centre-West and ES: from the Centre-West
    // every other state pays 12 %. Sales of own production (5101/6101), gifts (5910/6910),
    // sales bound for export (5501/6501, not taxed).
    Executa(e, "UPDATE KORVA_MAT.ESTADO SET CODIGO_REGIAO_UF = CASE WHEN UF = 'MS' THEN 1 WHEN UF IN ('MT', 'GO', "
               "'DF') THEN 2 ELSE 3 END");
    // Groups: 1 beef, 2 soap and its by-products, 3 grain, 4 feed.
    Executa(e, "UPDATE KORVA_MAT.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = CASE WHEN TIPO_CLASSIFICACAO IN ('CCO', 'SOS', "
               "'MIU') THEN 1 WHEN TIPO_CLASSIFICACAO IN ('ACA', 'MPR') THEN 2 WHEN TIPO_CLASSIFICACAO = 'GRA' THEN 3 "
               "ELSE 4 END");
    Executa(e, "INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, "
               "SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA) "
               "SELECT 100 * C.SEQUENCIAL_CATEGORIA_PEDIDO + 10 * G.GRUPO + R.REGIAO, G.GRUPO, "
               "C.SEQUENCIAL_CATEGORIA_PEDIDO, R.REGIAO, CASE WHEN C.SUB_OPERACAO = 'EXP' THEN '041' ELSE '000' END, "
               "CASE WHEN C.SUB_OPERACAO = 'EXP' THEN 5501 WHEN C.DESCRICAO LIKE 'BONIFICACAO%' THEN 5910 ELSE 5101 END "
               "+ DECODE(R.REGIAO, 1, 0, 1000), CASE WHEN C.SUB_OPERACAO = 'EXP' THEN 0 ELSE DECODE(R.REGIAO, 1, 17, 12) "
               "END FROM KORVA_VEN.CATEGORIA_PEDIDO C, (SELECT 1 GRUPO FROM DUAL UNION ALL SELECT 2 FROM DUAL "
               "UNION ALL SELECT 3 FROM DUAL UNION ALL SELECT 4 FROM DUAL) G, (SELECT 1 REGIAO FROM DUAL UNION ALL "
               "SELECT 2 FROM DUAL UNION ALL SELECT 3 FROM DUAL) R WHERE NOT EXISTS (SELECT 1 FROM "
               "KORVA_VEN.ITEM_GRUPO_ICMS X WHERE X.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO)");
}

// The natures of operation the sales use, so a note prints its nature's text.
void NaturezasSaida(db::Engine& e) {
    const struct {
        int cfop;
        const char* descricao;
    } naturezas[] = {{5101, "VENDA DE PRODUCAO DO ESTABELECIMENTO"},
                     {5102, "VENDA DE MERCADORIA ADQUIRIDA DE TERCEIROS"},
                     {5501, "REMESSA DE PRODUCAO COM FIM ESPECIFICO DE EXPORTACAO"},
                     {5910, "REMESSA EM BONIFICACAO, DOACAO OU BRINDE"},
                     {5933, "PRESTACAO DE SERVICO TRIBUTADO PELO ISSQN"},
                     {6101, "VENDA DE PRODUCAO DO ESTABELECIMENTO FORA DO ESTADO"},
                     {6102, "VENDA DE MERCADORIA ADQUIRIDA DE TERCEIROS FORA DO ESTADO"},
                     {6501, "REMESSA DE PRODUCAO COM FIM ESPECIFICO DE EXPORTACAO FORA DO ESTADO"},
                     {6910, "REMESSA EM BONIFICACAO, DOACAO OU BRINDE FORA DO ESTADO"}};
    for (const auto& n : naturezas)
        Executa(e,
                "INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, NOME, OPERACAO) "
                "SELECT :C, :D, :D, 'S' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM KORVA_MAT.NATUREZA_OPERACAO "
                "WHERE CODIGO_NATUREZA_OPERACAO = :C)",
                {BindChave("C", n.cfop), BindTexto("D", n.descricao)});
}

void TributosProdutos(db::Engine& e) {
    GruposIcms(e);
    NaturezasSaida(e);
    // Each product's NCM (8 digits): beef by cut, bone and cold; offal; the soap works'
    // soaps, tallow and glycerine; grain and meal; the other business's feed and salt.
    const struct {
        const char *ncm, *produtos;
    } ncms[] = {{"02011000", "'0101'"},
                {"02012010", "'0102'"},
                {"02012020", "'0103'"},
                {"02013000", "'0201', '0202', '0203', '0204'"},
                {"02022090", "'0301'"},
                {"02062200", "'0401'"},
                {"02062990", "'0402'"},
                {"34011190", "'5001'"},
                {"34011900", "'5003'"},
                {"15021019", "'5002'"},
                {"15200010", "'5004'"},
                {"12019000", "'7001'"},
                {"10059010", "'7002'"},
                {"23040010", "'7003'"},
                {"23099090", "'9001', '9002', '9003', '9004'"}};
    for (const auto& n : ncms) {
        const std::string ncm = std::string("'") + n.ncm + "'";
        Executa(e, "INSERT INTO KORVA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM) SELECT X.ID, " +
                       ncm + " FROM (SELECT NVL(MAX(ID_CLASSIFICACAO_FISCAL), 0) + 1 ID FROM "
                       "KORVA_FIS.CLASSIFICACAO_FISCAL) X WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIS.CLASSIFICACAO_FISCAL "
                       "WHERE CODIGO_NCM = " + ncm + ")");
        Executa(e, "UPDATE KORVA_MAT.PRODUTO SET ID_CLASSIFICACAO_FISCAL = (SELECT MIN(ID_CLASSIFICACAO_FISCAL) FROM "
                   "KORVA_FIS.CLASSIFICACAO_FISCAL WHERE CODIGO_NCM = " + ncm + ") WHERE ID_CLASSIFICACAO_FISCAL IS "
                   "NULL AND CODIGO_PRODUTO IN (" + n.produtos + ")");
    }
    // PIS and COFINS: the soap works' sales are taxed at the rates of its incidence (01,
    // every company non-cumulative); beef, grain and feed go at rate zero (06). IPI: only the
    // soap works pays it, on the NCM of its glycerine bar soap (5 %), and the installation
    // recovers it. The origin is the ICMS situation's first digit (0, national).
    Executa(e, "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, "
               "OPERACAO, CODIGO_TIPO_TRIBUTACAO, ALIQ_PIS_NAO_CUMULATIVO, ALIQ_PIS_CUMULATIVO, "
               "ALIQ_COFINS_NAO_CUMULATIVO, ALIQ_COFINS_CUMULATIVO) SELECT 1, 'OPERACAO TRIBUTAVEL COM ALIQUOTA "
               "BASICA', 'S', 1, 1.65, 0.65, 7.6, 3 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM "
               "KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = 1)");
    Executa(e, "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, "
               "OPERACAO, CODIGO_TIPO_TRIBUTACAO) SELECT 6, 'OPERACAO TRIBUTAVEL A ALIQUOTA ZERO', 'S', 2 FROM DUAL "
               "WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE "
               "CODIGO_SITUACAO_PIS_COFINS = 6)");
    Executa(e, "UPDATE KORVA_MAT.PRODUTO SET CODIGO_SITUACAO_PIS_COFINS = DECODE(SEQUENCIAL_GRUPO_ICMS, 2, 1, 6) "
               "WHERE CODIGO_SITUACAO_PIS_COFINS IS NULL");
    Executa(e, "UPDATE KORVA_FIS.EMPRESA SET INCIDE_IPI = DECODE(CODIGO_EMPRESA, " + N(kEmpresaSaboaria) +
                   ", 1, 0), INCIDENCIA_TRIB_PIS_COFINS = 1");
    Executa(e, "UPDATE KORVA_FIS.CLASSIFICACAO_FISCAL SET ALIQUOTA_IPI = DECODE(CODIGO_NCM, '34011190', 5, 0)");
    Executa(e, "UPDATE KORVA.CONFIG_KORVA SET RECUPERA_IPI = 1");
}

void CadastrosFiscais(db::Engine& e) {
    // The companies drawn after the first three (the distributor, the other business) work
    // in Campo Grande; every company has its trade name, district and registration.
    Executa(e, "UPDATE KORVA_FIS.EMPRESA SET ENDERECO = 'AV. CONSUL ASSAF TRAD', NUMERO = TO_CHAR(1000 + 10 * "
               "CODIGO_EMPRESA), CIDADE = 'CAMPO GRANDE', UF = 'MS', FONE = '(67) 3345-' || LPAD(CODIGO_EMPRESA, 4, '0') "
               "WHERE ENDERECO IS NULL");
    Executa(e, "UPDATE KORVA_FIS.EMPRESA SET BAIRRO = DECODE(CODIGO_EMPRESA, 1, 'NUCLEO INDUSTRIAL', 2, "
               "'DISTRITO INDUSTRIAL', 3, 'ZONA RURAL', 'JARDIM VERANEIO'), NOME_FANTASIA = NVL(NOME_FANTASIA, "
               "SUBSTR(RAZAO_SOCIAL, 1, 60)), TIPO_PESSOA = 'J'");
    Executa(e, "UPDATE KORVA_FIS.EMPRESA SET INSCRICAO_ESTADUAL = " + InscricaoMs("CODIGO_EMPRESA * 7") +
                   " WHERE INSCRICAO_ESTADUAL IS NULL");
    // The issuer as its NF-e names it: trade name, district, town, regime normal (3).
    Executa(e, "UPDATE KORVA_NFE.PARAMETROS P SET (NOME_FANTASIA, BAIRRO, CODIGO_MUNICIPIO) = (SELECT "
               "E.NOME_FANTASIA, E.BAIRRO, CI.CODIGO_MUNICIPIO_IBGE FROM KORVA_FIS.EMPRESA E, KORVA_FIN.CIDADE CI "
               "WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND CI.NOME = E.CIDADE AND CI.UF = E.UF), "
               "CODIGO_REGIME_TRIBUTARIO = 3, VERSAO_PROCEDIMENTO = NVL(VERSAO_PROCEDIMENTO, 'KORVA 2.0')");

    // Carriers: the number of their address and their registration; the two fleets of
    // the companies themselves get an entity of their own, as every carrier has one.
    Executa(e, "UPDATE KORVA_VEN.TRANSPORTADORA SET NUMERO = NVL(NUMERO, TO_CHAR(100 * SEQUENCIAL_TRANSPORTADORA)), "
               "ENDERECO = NVL(ENDERECO, 'AV. DOS CAMINHONEIROS'), CIDADE = NVL(CIDADE, 'CAMPO GRANDE'), "
               "UF = NVL(UF, 'MS')");
    Executa(e, "UPDATE KORVA_VEN.TRANSPORTADORA SET INSCRICAO_ESTADUAL = " +
                   InscricaoMs("SEQUENCIAL_TRANSPORTADORA * 31") + " WHERE INSCRICAO_ESTADUAL IS NULL");
    for (std::int64_t t : Chaves(e, "SELECT SEQUENCIAL_TRANSPORTADORA FROM KORVA_VEN.TRANSPORTADORA "
                                    "WHERE ID_ENTIDADE IS NULL ORDER BY 1")) {
        const std::string id = N(Chave64(Escalar(e, "SELECT NVL(MAX(ID_ENTIDADE), 0) + 1 FROM KORVA_VEN.ENTIDADE")));
        Executa(e, "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) SELECT " + id + ", " +
                       id + ", RAZAO_SOCIAL, 1 FROM KORVA_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = " +
                       N(double(t)));
        Executa(e, "UPDATE KORVA_VEN.TRANSPORTADORA SET ID_ENTIDADE = " + id +
                       " WHERE SEQUENCIAL_TRANSPORTADORA = " + N(double(t)));
    }

    // A customer added after the draws (a network's store) has its own registration.
    Executa(e, "UPDATE KORVA_VEN.CLIENTE SET INSCRICAO_ESTADUAL = " + InscricaoMs("CODIGO_CLIENTE * 13") +
                   " WHERE INSCRICAO_ESTADUAL IS NULL");
    // Each entity takes its customer's (else its carrier's) document, registration and
    // address where it has none of its own.
    const std::string cliente = "FROM KORVA_VEN.CLIENTE C WHERE C.CODIGO_CLIENTE = (SELECT MIN(C2.CODIGO_CLIENTE) FROM "
                                "KORVA_VEN.CLIENTE C2 WHERE C2.ID_ENTIDADE = E.ID_ENTIDADE)";
    Executa(e, "UPDATE KORVA_VEN.ENTIDADE E SET (CPF_CNPJ, RG_INSCRICAO, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, UF, "
               "FONE) = (SELECT NVL(E.CPF_CNPJ, C.CGC), NVL(E.RG_INSCRICAO, C.INSCRICAO_ESTADUAL), NVL(E.ENDERECO, "
               "C.ENDERECO), NVL(E.NUMERO, C.NUMERO), NVL(E.BAIRRO, C.BAIRRO), NVL(E.CEP, C.CEP), NVL(E.CIDADE, "
               "C.CIDADE), NVL(E.UF, C.UF), NVL(E.FONE, C.FONE) " + cliente + ") "
               "WHERE EXISTS (SELECT 1 FROM KORVA_VEN.CLIENTE C WHERE C.ID_ENTIDADE = E.ID_ENTIDADE)");
    Executa(e, "UPDATE KORVA_VEN.ENTIDADE E SET (CPF_CNPJ, RG_INSCRICAO, ENDERECO, NUMERO, CIDADE, UF) = (SELECT "
               "NVL(E.CPF_CNPJ, T.CGC), NVL(E.RG_INSCRICAO, T.INSCRICAO_ESTADUAL), NVL(E.ENDERECO, T.ENDERECO), "
               "NVL(E.NUMERO, T.NUMERO), NVL(E.CIDADE, T.CIDADE), NVL(E.UF, T.UF) FROM KORVA_VEN.TRANSPORTADORA T "
               "WHERE T.SEQUENCIAL_TRANSPORTADORA = (SELECT MIN(T2.SEQUENCIAL_TRANSPORTADORA) FROM "
               "KORVA_VEN.TRANSPORTADORA T2 WHERE T2.ID_ENTIDADE = E.ID_ENTIDADE)) "
               "WHERE EXISTS (SELECT 1 FROM KORVA_VEN.TRANSPORTADORA T WHERE T.ID_ENTIDADE = E.ID_ENTIDADE)");
    // The others (agents, staff, drivers, suppliers) live in Campo Grande unless they
    // have a town; a supplier is a company (a CNPJ), anyone else a person (a CPF).
    Executa(e, "UPDATE KORVA_VEN.ENTIDADE SET ENDERECO = NVL(ENDERECO, 'RUA DAS PAINEIRAS'), NUMERO = NVL(NUMERO, "
               "TO_CHAR(ID_ENTIDADE)), CIDADE = NVL(CIDADE, 'CAMPO GRANDE'), UF = NVL(UF, 'MS')");
    Executa(e, "UPDATE KORVA_VEN.ENTIDADE SET BAIRRO = DECODE(MOD(ID_ENTIDADE, 3), 0, 'CENTRO', 1, 'MONTE CASTELO', "
               "'VILA PLANALTO') WHERE BAIRRO IS NULL");
    Executa(e, "UPDATE KORVA_VEN.ENTIDADE SET CEP = " + PrefixoCep("CIDADE") +
                   " || '-' || LPAD(TO_CHAR(500 + MOD(ID_ENTIDADE, 500)), 3, '0') WHERE CEP IS NULL");
    for (std::int64_t id : Chaves(e, "SELECT ID_ENTIDADE FROM KORVA_VEN.ENTIDADE WHERE CPF_CNPJ IS NULL ORDER BY 1")) {
        const bool fornecedor =
            Numero(Escalar(e, "SELECT COUNT(*) FROM KORVA_MAT.FORNECEDOR WHERE ID_ENTIDADE = :ID",
                           {{"ID", db::FieldType::Integer, db::ParamDir::In, db::Value(id)}})) > 0;
        const std::string n = std::to_string(id % 10000000);
        const std::string doc = fornecedor ? Cnpj("6" + std::string(7 - n.size(), '0') + n)
                                           : Cpf("4" + std::string(8 - std::min<size_t>(8, n.size()), '0') + n);
        Executa(e, "UPDATE KORVA_VEN.ENTIDADE SET CPF_CNPJ = :D WHERE ID_ENTIDADE = :ID",
                {{"D", db::FieldType::String, db::ParamDir::In, db::Value(doc)},
                 {"ID", db::FieldType::Integer, db::ParamDir::In, db::Value(id)}});
    }
    Executa(e, "UPDATE KORVA_VEN.ENTIDADE E SET RG_INSCRICAO = " + InscricaoMs("ID_ENTIDADE * 17") +
                   " WHERE RG_INSCRICAO IS NULL AND EXISTS (SELECT 1 FROM KORVA_MAT.FORNECEDOR F "
                   "WHERE F.ID_ENTIDADE = E.ID_ENTIDADE)");
    CadastraCeps(e);

    // Every category issues its notes in series 1 unless it has a series of its own.
    Executa(e, "UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET SERIE_CATEGORIA = '1' WHERE SERIE_CATEGORIA IS NULL");

    TributosProdutos(e);
}

}  // namespace demo
