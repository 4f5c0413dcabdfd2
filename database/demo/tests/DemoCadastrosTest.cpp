// The demo's parties, products and keys as the tax authority checks them: the check digits
// are worked out here again, from the Receita's and the NF-e manual's rules, not through
// the generator's helpers.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "database/Schema.h"
#include "database/demo/DemoDatabase.h"
#include "database/demo/tests/DemoCopia.h"
#include "database/routines/Routines.h"
#include "platform/core/DateTime.h"
#include "platform/db/sql/SqliteEngine.h"

namespace {

std::unique_ptr<db::Engine> Demo() {
    auto e = demo_tests::DemoCopiado({demo::Size::Small, 7, core::EncodeDate(2024, 3, 13)});
    return e;
}

std::string Texto(const db::Value& v) {
    if (v.IsNull()) return "";
    if (v.IsText()) return v.Text();
    if (v.IsInteger()) return std::to_string(v.Integer());
    return std::to_string(static_cast<long long>(v.Float()));
}

std::vector<std::vector<std::string>> Linhas(db::Engine& e, const std::string& sql) {
    db::Binds nenhum;
    auto r = e.Execute(sql, nenhum);
    std::vector<std::vector<std::string>> linhas;
    while (r.rows->Next()) {
        std::vector<std::string> l;
        for (size_t i = 0; i < r.rows->Columns().size(); ++i) l.push_back(Texto(r.rows->Get(int(i))));
        linhas.push_back(l);
    }
    return linhas;
}

bool SoDigitos(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

// Σ digit × weight, then 11 - remainder, 0 when that is 10 or 11.
int Modulo11(const std::string& d, const std::vector<int>& pesos) {
    int soma = 0;
    for (size_t i = 0; i < pesos.size(); ++i) soma += (d[i] - '0') * pesos[i];
    const int dv = 11 - soma % 11;
    return dv >= 10 ? 0 : dv;
}

bool CnpjValido(const std::string& d) {
    if (d.size() != 14 || !SoDigitos(d) || d.find_first_not_of(d[0]) == std::string::npos) return false;
    return Modulo11(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == d[12] - '0' &&
           Modulo11(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == d[13] - '0';
}

bool CpfValido(const std::string& d) {
    if (d.size() != 11 || !SoDigitos(d) || d.find_first_not_of(d[0]) == std::string::npos) return false;
    return Modulo11(d, {10, 9, 8, 7, 6, 5, 4, 3, 2}) == d[9] - '0' &&
           Modulo11(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}) == d[10] - '0';
}

// The access key's digit: weights 2 to 9 from the right over the first 43 digits.
bool ChaveValida(const std::string& k) {
    if (k.size() != 44 || !SoDigitos(k)) return false;
    std::vector<int> pesos(43);
    for (int i = 0; i < 43; ++i) pesos[size_t(42 - i)] = 2 + i % 8;
    return Modulo11(k, pesos) == k[43] - '0';
}

const std::map<std::string, std::string> kCodigoUf{{"MS", "50"}, {"MT", "51"}, {"GO", "52"},
                                                   {"SP", "35"}, {"PR", "41"}, {"MG", "31"}};

// Every party of the demo: a valid CNPJ (14 digits) or CPF (11), stored as its digits. A
// foreign maker (entity kind 'E') has neither.
TEST(DemoCadastros, EveryPartyHasAValidDocumentStoredAsDigits) {
    auto e = Demo();
    const struct {
        const char* quem;
        const char* sql;
    } partes[] = {
        {"entidade", "SELECT ID_ENTIDADE, CPF_CNPJ FROM KORVA_VEN.ENTIDADE WHERE NVL(TIPO_ENTIDADE, '-') <> 'E'"},
        {"cliente", "SELECT CODIGO_CLIENTE, CGC FROM KORVA_VEN.CLIENTE"},
        {"transportadora", "SELECT SEQUENCIAL_TRANSPORTADORA, CGC FROM KORVA_VEN.TRANSPORTADORA"},
        {"empresa", "SELECT CODIGO_EMPRESA, CGC FROM KORVA_FIS.EMPRESA"},
        {"fornecedor", "SELECT F.CODIGO_FORNECEDOR, E.CPF_CNPJ FROM KORVA_MAT.FORNECEDOR F LEFT JOIN "
                       "KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE WHERE NVL(E.TIPO_ENTIDADE, '-') <> 'E'"},
    };
    int cnpjs = 0, cpfs = 0;
    for (const auto& p : partes) {
        const auto linhas = Linhas(*e, p.sql);
        EXPECT_FALSE(linhas.empty()) << p.quem;
        for (const auto& l : linhas) {
            const std::string& d = l[1];
            EXPECT_TRUE(CnpjValido(d) || CpfValido(d)) << p.quem << " " << l[0] << ": '" << d << "'";
            (d.size() == 14 ? cnpjs : cpfs)++;
        }
    }
    EXPECT_GT(cnpjs, 0);
    EXPECT_GT(cpfs, 0) << "natural persons among the customers and the staff";
    // A carrier's and a customer's entity carry the party's own document.
    EXPECT_EQ(Linhas(*e, "SELECT COUNT(*) FROM KORVA_VEN.CLIENTE C, KORVA_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = "
                         "C.ID_ENTIDADE AND E.CPF_CNPJ <> C.CGC")[0][0],
              "0");
    EXPECT_EQ(Linhas(*e, "SELECT COUNT(*) FROM KORVA_VEN.TRANSPORTADORA T LEFT JOIN KORVA_VEN.ENTIDADE E ON "
                         "E.ID_ENTIDADE = T.ID_ENTIDADE WHERE NVL(E.CPF_CNPJ, '-') <> T.CGC")[0][0],
              "0");
}

// Every address is whole, and its postal code leads to its own town, whose IBGE code has
// seven digits and begins with the state's code. A foreign maker's address is abroad.
TEST(DemoCadastros, EveryAddressIsWholeAndItsPostalCodeLeadsToItsTown) {
    auto e = Demo();
    const char* enderecos[] = {
        ("SELECT 'entidade ' || ID_ENTIDADE, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, UF FROM KORVA_VEN.ENTIDADE "
         "WHERE NVL(TIPO_ENTIDADE, '-') <> 'E'"),
        "SELECT 'cliente ' || CODIGO_CLIENTE, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, UF FROM KORVA_VEN.CLIENTE",
        "SELECT 'empresa ' || CODIGO_EMPRESA, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, UF FROM KORVA_FIS.EMPRESA",
    };
    for (const char* sql : enderecos) {
        for (const auto& l : Linhas(*e, sql)) {
            SCOPED_TRACE(l[0]);
            for (size_t i = 1; i < l.size(); ++i) EXPECT_FALSE(l[i].empty()) << "column " << i;
            const auto cidade = Linhas(*e, "SELECT CI.NOME, CI.UF, CI.CODIGO_MUNICIPIO_IBGE FROM KORVA_FIN.CEP C, "
                                           "KORVA_FIN.CIDADE CI WHERE CI.CODIGO_CIDADE = C.CODIGO_CIDADE AND C.CEP = '" +
                                               l[4] + "'");
            ASSERT_EQ(cidade.size(), 1u) << "postal code " << l[4];
            EXPECT_EQ(cidade[0][0], l[5]);
            EXPECT_EQ(cidade[0][1], l[6]);
            ASSERT_EQ(cidade[0][2].size(), 7u);
            EXPECT_EQ(cidade[0][2].substr(0, 2), kCodigoUf.at(l[6]));
        }
    }
    // Customers and carriers have their state registration; so has every company.
    EXPECT_EQ(Linhas(*e, "SELECT (SELECT COUNT(*) FROM KORVA_VEN.CLIENTE WHERE INSCRICAO_ESTADUAL IS NULL) + "
                         "(SELECT COUNT(*) FROM KORVA_VEN.TRANSPORTADORA WHERE INSCRICAO_ESTADUAL IS NULL) + "
                         "(SELECT COUNT(*) FROM KORVA_FIS.EMPRESA WHERE INSCRICAO_ESTADUAL IS NULL) FROM DUAL")[0][0],
              "0");
    // The issuer of each NF-e company as its parameters name it: its district, its town's
    // IBGE code and a tax regime.
    for (const auto& l : Linhas(*e, "SELECT P.CODIGO_EMPRESA, P.BAIRRO, P.CODIGO_MUNICIPIO, CI.CODIGO_MUNICIPIO_IBGE, "
                                    "P.CODIGO_REGIME_TRIBUTARIO FROM KORVA_NFE.PARAMETROS P, KORVA_FIS.EMPRESA E, "
                                    "KORVA_FIN.CEP C, KORVA_FIN.CIDADE CI WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
                                    "AND C.CEP = E.CEP AND CI.CODIGO_CIDADE = C.CODIGO_CIDADE")) {
        SCOPED_TRACE("empresa " + l[0]);
        EXPECT_FALSE(l[1].empty());
        EXPECT_EQ(l[2], l[3]);
        EXPECT_EQ(l[4], "3");
    }
    EXPECT_EQ(Linhas(*e, "SELECT COUNT(*) FROM KORVA_NFE.PARAMETROS")[0][0], "4");
}

// Products: an NCM of 8 digits, an ICMS group row (its situation the national origin 0
// first) for every category and region they may be sold to (not the freight-exit one), a PIS and COFINS situation
// the table knows, and one product whose NCM carries IPI, made by the one company that
// pays it.
TEST(DemoCadastros, EveryProductHasItsNcmAndTaxes) {
    auto e = Demo();
    for (const auto& l : Linhas(*e, "SELECT P.CODIGO_PRODUTO, C.CODIGO_NCM, (SELECT COUNT(*) FROM "
                                    "KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S WHERE S.CODIGO_SITUACAO_PIS_COFINS = "
                                    "P.CODIGO_SITUACAO_PIS_COFINS AND S.OPERACAO = 'S'), "
                                    "(SELECT COUNT(*) FROM KORVA_VEN.CATEGORIA_PEDIDO K, "
                                    "(SELECT DISTINCT CODIGO_REGIAO_UF R FROM KORVA_MAT.ESTADO) X WHERE "
                                    "NVL(K.REGISTRO_70, 0) = 0 AND NOT EXISTS "
                                    "(SELECT 1 FROM KORVA_VEN.ITEM_GRUPO_ICMS G WHERE G.SEQUENCIAL_GRUPO_ICMS = "
                                    "P.SEQUENCIAL_GRUPO_ICMS AND G.SEQUENCIAL_CATEGORIA_PEDIDO = "
                                    "K.SEQUENCIAL_CATEGORIA_PEDIDO AND G.DESTINO = X.R AND "
                                    "SUBSTR(G.CODIGO_SITUACAO_TRIBUTARIA, 1, 1) = '0' AND "
                                    "LENGTH(G.CODIGO_SITUACAO_TRIBUTARIA) = 3 AND G.CODIGO_NATUREZA_OPERACAO > 5000)) "
                                    "FROM KORVA_MAT.PRODUTO P LEFT JOIN KORVA_FIS.CLASSIFICACAO_FISCAL C ON "
                                    "C.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL")) {
        SCOPED_TRACE(l[0]);
        EXPECT_TRUE(l[1].size() == 8 && SoDigitos(l[1])) << l[1];
        EXPECT_EQ(l[2], "1") << "PIS and COFINS situation";
        EXPECT_EQ(l[3], "0") << "categories and regions without an ICMS row";
    }
    EXPECT_EQ(Linhas(*e, "SELECT P.CODIGO_PRODUTO || ' ' || TO_CHAR(C.ALIQUOTA_IPI) FROM KORVA_MAT.PRODUTO P, "
                         "KORVA_FIS.CLASSIFICACAO_FISCAL C WHERE C.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL "
                         "AND C.ALIQUOTA_IPI > 0"),
              (std::vector<std::vector<std::string>>{{"5001 5"}}));
    EXPECT_EQ(Linhas(*e, "SELECT CODIGO_EMPRESA FROM KORVA_FIS.EMPRESA WHERE INCIDE_IPI = 1"),
              (std::vector<std::vector<std::string>>{{"2"}}));
    EXPECT_EQ(Linhas(*e, "SELECT COUNT(*) FROM KORVA_MAT.ESTADO WHERE CODIGO_REGIAO_UF IS NULL")[0][0], "0");
}

// Every key the demo wrote for a document is well formed: the issuer's state, the month of
// issue, the issuer's CNPJ, the model, series and number, the emission form, the code and
// the check digit; and every note has its issue date and time and its category's series.
TEST(DemoCadastros, EveryKeyIsWellFormedAndEveryNoteHasItsIssueDate) {
    auto e = Demo();
    const struct {
        const char* documento;
        const char* modelo;
        const char* sql;  // key, issuer's state, issue date, issuer's CNPJ, series, number, form
    } documentos[] = {
        {"NF-e", "55",
         "SELECT N.CHAVE_ACESSO, E.UF, TO_CHAR(N.DATA_EMISSAO, 'YYMM'), E.CGC, N.SERIE, N.NUMERO_DOCUMENTO, "
         "N.FORMA_EMISSAO FROM KORVA_NFE.NOTA_FISCAL N, KORVA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
         "AND N.CHAVE_ACESSO IS NOT NULL"},
        {"CT-e", "57",
         "SELECT C.CHAVE_ACESSO, E.UF, TO_CHAR(C.DATA_EMISSAO, 'YYMM'), E.CGC, C.SERIE, C.NUMERO_DOCUMENTO, "
         "C.FORMA_EMISSAO FROM KORVA_FIS.CTE C, KORVA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = C.CODIGO_EMPRESA"},
        {"MDF-e", "58",
         "SELECT M.CHAVE_ACESSO, E.UF, TO_CHAR(M.DATA_EMISSAO, 'YYMM'), E.CGC, M.SERIE, M.NUMERO_MDFE, "
         "M.FORMA_EMISSAO FROM KORVA_FIS.MDFE M, KORVA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = M.CODIGO_EMPRESA"},
    };
    for (const auto& d : documentos) {
        const auto linhas = Linhas(*e, d.sql);
        EXPECT_GT(linhas.size(), 10u) << d.documento;
        for (const auto& l : linhas) {
            const std::string& k = l[0];
            SCOPED_TRACE(std::string(d.documento) + " " + k);
            ASSERT_TRUE(ChaveValida(k));
            EXPECT_EQ(k.substr(0, 2), kCodigoUf.at(l[1]));
            EXPECT_EQ(k.substr(2, 4), l[2]);
            EXPECT_EQ(k.substr(6, 14), l[3]);
            EXPECT_EQ(k.substr(20, 2), d.modelo);
            EXPECT_EQ(std::stoi(k.substr(22, 3)), std::stoi(l[4]));
            EXPECT_EQ(std::stoll(k.substr(25, 9)), std::stoll(l[5]));
            EXPECT_EQ(k.substr(34, 1), l[6]);
        }
    }
    // The authorised notes' keys are the ones the document manager would have had back.
    EXPECT_EQ(Linhas(*e, "SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE SITUACAO IN ('A', 'C', 'G') AND "
                         "(CHAVE_ACESSO IS NULL OR SUBSTR(CHAVE_ACESSO, 36, 8) <> SENHA_CHAVE_ACESSO OR "
                         "DV_CHAVE_ACESSO <> TO_NUMBER(SUBSTR(CHAVE_ACESSO, 44, 1)))")[0][0],
              "0");
    // Issued with its date and time (the TX2's dhEmi), in its category's series, and sent
    // to its customer's document and town.
    const auto notas = Linhas(*e, "SELECT COUNT(*), SUM(CASE WHEN N.DATA_EMISSAO IS NOT NULL AND N.DATA_EMISSAO <> "
                         "TRUNC(N.DATA_EMISSAO) AND F.DATA_EMISSAO = N.DATA_EMISSAO AND N.SERIE = K.SERIE_CATEGORIA "
                         "AND F.SERIE = N.SERIE AND F.CPF_CNPJ_DEST = C.CGC AND F.CODIGO_MUNICIPIO_DEST IS NOT NULL "
                         "THEN 1 ELSE 0 END) FROM KORVA_MAT.NOTA_SAIDA N, KORVA_NFE.NOTA_FISCAL F, "
                         "KORVA_VEN.PEDIDO P, KORVA_VEN.CATEGORIA_PEDIDO K, KORVA_VEN.CLIENTE C "
                         "WHERE F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO "
                         "AND K.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO "
                         "AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE AND N.ORIGEM = 'A'");
    // Every note of the invoice run but one generated and not yet sent, or cancelled before it was.
    EXPECT_EQ(notas[0][0], Linhas(*e, "SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE ORIGEM = 'A' AND NOT "
                                      "(SITUACAO IN ('G', 'C') AND ID_NOTA_FISCAL IS NULL)")[0][0]);
    EXPECT_EQ(notas[0][1], notas[0][0]);
    // A note still to be sent has its NF-e items, one for each of its items, so the document
    // manager sends its goods.
    EXPECT_EQ(Linhas(*e, "SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_MAT.NOTA_SAIDA N, "
                         "KORVA_NFE.NOTA_FISCAL F WHERE N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA AND "
                         "F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND F.SITUACAO IN ('D', 'P') AND N.ORIGEM = 'A' AND "
                         "NOT EXISTS (SELECT 1 FROM KORVA_NFE.ITEM_NOTA T WHERE T.ID_NOTA_FISCAL = F.ID_NOTA_FISCAL "
                         "AND T.ID_ITEM_ORIGEM = I.ID_ITEM_SAIDA_PRODUTO)")[0][0],
              "0");
    EXPECT_GT(std::stoi(Linhas(*e, "SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE SITUACAO IN ('D', 'P') AND "
                                   "ORIGEM = 'F'")[0][0]),
              10);
}

// Every item of an order's note takes the operation of its product's ICMS group row for
// the order's category and the customer's region, as the six tables join (the free notes
// without an order give their items their own).
TEST(DemoCadastros, EachItemTakesTheOperationOfItsGroupForTheCategoryAndRegion) {
    auto e = Demo();
    const std::string grupo =
        "(SELECT MAX(G.CODIGO_NATUREZA_OPERACAO) FROM KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.PEDIDO P, "
        "KORVA_VEN.CLIENTE C, KORVA_MAT.ESTADO E, KORVA_MAT.PRODUTO PR, KORVA_VEN.ITEM_GRUPO_ICMS G "
        "WHERE N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA AND P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO "
        "AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE AND E.UF = C.UF AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "AND G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS "
        "AND G.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO AND G.DESTINO = E.CODIGO_REGIAO_UF)";
    const auto l = Linhas(*e, "SELECT COUNT(*), SUM(CASE WHEN NVL(I.CODIGO_NATUREZA_OPERACAO, -1) = NVL(" + grupo +
                                  ", -1) THEN 0 ELSE 1 END), COUNT(DISTINCT I.CODIGO_NATUREZA_OPERACAO) "
                                  "FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I WHERE EXISTS (SELECT 1 FROM "
                                  "KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA "
                                  "AND N.SEQUENCIAL_PEDIDO IS NOT NULL)");
    EXPECT_GT(std::stoi(l[0][0]), 100);
    EXPECT_EQ(l[0][1], "0") << "items whose operation is not their group's";
    EXPECT_GT(std::stoi(l[0][2]), 1) << "operations of more than one region";
}

}  // namespace
