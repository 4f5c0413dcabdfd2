// What the save of an imported NF-e learns touches only the rows it is about: the supplier's
// links of its own codes, the unit factors of the item's material and unit, the code mappings
// of the entry category the invoice is saved under. Each test holds decoy rows beside the
// ones the save reads or writes, and checks the decoys are left as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "purchasing/xmlimport/CargaDocumentoFornecedor.h"
#include "purchasing/xmlimport/ConfereDocumentoFornecedor.h"
#include "purchasing/xmlimport/GravaImportacao.h"
#include "purchasing/xmlimport/LinhasImportacao.h"
#include "shell/GlobalSessao.h"
#include "testing/supplier_xml/BaseImportacao.h"
#include "testing/supplier_xml/DocumentosTeste.h"

namespace {

using namespace xmlimport;
using xmlimport_teste::Fixture;

class MutantesGravaImportacao : public ::testing::Test, protected xmlimport_teste::BaseImportacao {
protected:
    void SetUp() override {
        Cadastros();
        t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", 1003}, {"UNIDADE_MEDIDA_CONVERSAO", "UN"}, {"FATOR", 1}});
        t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", 1000}, {"UNIDADE_MEDIDA_CONVERSAO", "PCT"}, {"FATOR", 2.5}});
    }

    // The NF-e of three items loaded under category 5 for supplier 10, the tape (1003) and the
    // kraft paper (1000) picked for the rows the category did not know, its titles as the XML
    // gives them; the conferring left to the caller's list.
    DadosImportacao NfeTresItens() {
        DadosImportacao d;
        d.xml = Fixture("nfe400_tres_itens.xml");
        d.chaveAberta = "35240302711845000110550010000123451876543210";
        d.empresa = 1;
        d.ufEmpresa = "MS";
        d.categoria = 5;
        d.dataEntrada = core::EncodeDate(2024, 3, 18);
        d.dataEmissao = core::EncodeDate(2024, 3, 15);
        const DocumentoFornecedor doc = ConfereDocumentoFornecedor(d.xml, d.especie, 1, d.chaveAberta);
        d.emitente = BuscaEmitente(10, doc.emitente.cnpj);
        ContextoLinhas c;
        c.empresa = 1;
        c.categoria = 5;
        c.ufEmpresa = c.ufDestinatario = "MS";
        c.dataEntrada = *d.dataEntrada;
        c.emitente = d.emitente;
        c.cnpjEmitente = doc.emitente.cnpj;
        GradeImportacao g;
        BuscaDeParaCategoria(g, doc, c);
        d.linhas = g.linhas;
        for (auto [linha, material] : {std::pair<int, const char*>{1, "1003"}, {2, "1000"}}) {
            d.linhas[linha].produtoPara = material;
            AplicaMaterial(d.linhas[linha], 1);
        }
        TitulosImportacao tt;
        GeraParcelas(tt, doc, 10, "EMBALAGENS SERRA AZUL LTDA", std::nullopt);
        d.titulos = tt.linhas;
        d.confere = [](std::int64_t) {};
        return d;
    }

    // The rows of a query, each as its columns joined by '|'.
    std::vector<std::string> Textos(const std::string& sql) {
        auto q = NovaQuery({sql});
        q->Open();
        std::vector<std::string> r;
        for (; !q->Eof(); q->Next()) {
            std::string s;
            for (int i = 0; i < q->FieldCount(); ++i) s += (i ? "|" : "") + q->Fields(i)->AsString();
            r.push_back(s);
        }
        return r;
    }
    void Executa(const std::string& sql) { NovaQuery({sql})->ExecSQL(); }
    void Link(std::int64_t fornecedor, const char* codigo, std::int64_t material, std::int64_t sequencial,
              const char* descricao) {
        t.Insert("KORVA_MAT.MATERIAL_FORNECEDOR",
                 {{"SEQUENCIAL_MATERIAL_FORNECEDOR", sequencial}, {"CODIGO_FORNECEDOR", fornecedor},
                  {"CODIGO_MATERIAL_FORNECEDOR", codigo}, {"CODIGO_MATERIAL", material}, {"DESCRICAO", descricao}});
    }
};

// The supplier's codes FT-ADES (tape, 1003) and BAND-22 (kraft paper, 1000): the carrier's
// links of the same materials and of the same code are not the supplier's; the supplier's own
// link of a code already on its material stays the row it was.
TEST_F(MutantesGravaImportacao, TheSuppliersLinksAreLearnedBesideAnotherSuppliersOfTheSameMaterialOrCode) {
    Link(20, "FITA-20", 1003, 3, "FITA DO TRANSPORTADOR");      // another supplier's link of the tape
    Link(20, "FT-ADES", 1002, 4, "BANDEJA DO TRANSPORTADOR");   // another supplier's link of the same code
    Link(10, "BAND-22", 1000, 5, "PAPEL KRAFT DO FORNECEDOR");  // the supplier's link already there
    GravaImportacao(NfeTresItens());
    EXPECT_EQ(Textos("SELECT CODIGO_FORNECEDOR, CODIGO_MATERIAL_FORNECEDOR, CODIGO_MATERIAL, COALESCE(DESCRICAO, '-')"
                     " FROM KORVA_MAT.MATERIAL_FORNECEDOR ORDER BY CODIGO_FORNECEDOR, CODIGO_MATERIAL_FORNECEDOR"),
              (std::vector<std::string>{"10|BAND-22|1000|PAPEL KRAFT DO FORNECEDOR", "10|CX-40|1001|-",
                                        "10|FT-ADES|1003|FITA ADESIVA 45MM", "20|FITA-20|1003|FITA DO TRANSPORTADOR",
                                        "20|FT-ADES|1002|BANDEJA DO TRANSPORTADOR"}));
}

// The factors the rows give (CX 12 of the box, UN 1 of the tape, PCT 2.5 of the paper) are
// written to their own material and unit: the tray's CX and the box's KG keep theirs.
TEST_F(MutantesGravaImportacao, AUnitFactorIsWrittenToItsMaterialAndUnitOnly) {
    t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", 1002}, {"UNIDADE_MEDIDA_CONVERSAO", "CX"}, {"FATOR", 6}});
    t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", 1001}, {"UNIDADE_MEDIDA_CONVERSAO", "KG"}, {"FATOR", 3}});
    DadosImportacao d = NfeTresItens();
    d.linhas[0].fatorConversao = 10;  // the clerk's 10 for the box's CX
    GravaImportacao(d);
    EXPECT_EQ(Textos("SELECT CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR FROM KORVA_MAT.CONVERSAO_UNIDADE"
                     " ORDER BY CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO"),
              (std::vector<std::string>{"1000|PCT|2,5", "1001|CX|10", "1001|KG|3", "1002|CX|6", "1003|UN|1"}));
}

// What category 5 maps the XML's codes to is learned under 5: a code category 5 lost is
// learned again though category 7 maps it, one it holds is rewritten in 5 only, and category
// 7's own mappings of the same codes, like category 5's of a code this NF-e does not carry,
// keep what they map to.
TEST_F(MutantesGravaImportacao, TheCodesMappingsAreLearnedUnderTheInvoicesCategoryOnly) {
    DadosImportacao d = NfeTresItens();
    for (auto [de, para] : {std::pair<int, int>{6101, 2102}, {6401, 2102}})
        t.Insert("KORVA_MAT.DEPARA_NATUREZA_OPERACAO", {{"SEQUENCIAL_CATEGORIA_ENTRADA", 7},
                                                        {"CODIGO_NATUREZA_OPERACAO_DE", de},
                                                        {"CODIGO_NATUREZA_OPERACAO_PARA", para}});
    t.Insert("KORVA_MAT.DEPARA_NATUREZA_OPERACAO", {{"SEQUENCIAL_CATEGORIA_ENTRADA", 5},
                                                    {"CODIGO_NATUREZA_OPERACAO_DE", 5101},
                                                    {"CODIGO_NATUREZA_OPERACAO_PARA", 1102}});
    for (const char* de : {"010", "020"})
        t.Insert("KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA",
                 {{"SEQUENCIAL_CATEGORIA_ENTRADA", 7}, {"CODIGO_ST_DE", de}, {"CODIGO_ST_PARA", "090"}});
    for (auto [de, para] : {std::pair<const char*, const char*>{"050", "053"}, {"053", "050"}})
        t.Insert("KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI",
                 {{"SEQUENCIAL_CATEGORIA_ENTRADA", 7}, {"CODIGO_SITUACAO_IPI_DE", de}, {"CODIGO_SITUACAO_IPI_PARA", para}});
    for (auto [de, para] : {std::pair<const char*, int>{"01", 70}, {"06", 50}})
        t.Insert("KORVA_MAT.DEPARA_ST_PIS_COFINS",
                 {{"SEQUENCIAL_CATEGORIA_ENTRADA", 7}, {"CODIGO_ST_PIS_COFINS_DE", de}, {"CODIGO_ST_PIS_COFINS_PARA", para}});
    // Category 5 forgets, after the load, what it mapped the tape's codes to.
    Executa("DELETE FROM KORVA_MAT.DEPARA_NATUREZA_OPERACAO WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 5"
            " AND CODIGO_NATUREZA_OPERACAO_DE = 6401");
    Executa("DELETE FROM KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 5 AND CODIGO_ST_DE = '010'");
    Executa("DELETE FROM KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 5"
            " AND CODIGO_SITUACAO_IPI_DE = '050'");
    Executa("DELETE FROM KORVA_MAT.DEPARA_ST_PIS_COFINS WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 5 AND CODIGO_ST_PIS_COFINS_DE = '06'");
    GravaImportacao(d);
    EXPECT_EQ(Textos("SELECT SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_NATUREZA_OPERACAO_DE, CODIGO_NATUREZA_OPERACAO_PARA"
                     " FROM KORVA_MAT.DEPARA_NATUREZA_OPERACAO ORDER BY 1, 2"),
              (std::vector<std::string>{"5|5101|1102", "5|6101|2101", "5|6401|2401", "7|6101|2102", "7|6401|2102"}));
    EXPECT_EQ(Textos("SELECT SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_DE, CODIGO_ST_PARA"
                     " FROM KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA ORDER BY 1, 2"),
              (std::vector<std::string>{"5|000|000", "5|010|010", "5|020|020", "5|090|090", "7|010|090", "7|020|090"}));
    EXPECT_EQ(Textos("SELECT SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_SITUACAO_IPI_DE, CODIGO_SITUACAO_IPI_PARA"
                     " FROM KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI ORDER BY 1, 2"),
              (std::vector<std::string>{"5|050|050", "5|053|053", "7|050|053", "7|053|050"}));
    EXPECT_EQ(Textos("SELECT SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_PIS_COFINS_DE, CODIGO_ST_PIS_COFINS_PARA"
                     " FROM KORVA_MAT.DEPARA_ST_PIS_COFINS ORDER BY 1, 2"),
              (std::vector<std::string>{"5|01|50", "5|06|70", "7|01|70", "7|06|50"}));
}

// Each item's situations are read by their own codes. The tape's IPI 050 registered as of
// another taxation type credits nothing (its 10 % of 1000,00 otherwise), the box's 053 before
// it is a credit with its base; the paper's ICMS 020 so registered credits nothing, while 000
// before it and the tape's 010 credit.
TEST_F(MutantesGravaImportacao, EachItemsTaxSituationsAreReadByTheirOwnCodes) {
    Executa("UPDATE KORVA_FIS.SITUACAO_TRIBUTARIA_IPI SET CODIGO_TIPO_TRIBUTACAO = 2 WHERE CODIGO_SITUACAO_IPI = '050'");
    Executa("UPDATE KORVA_FIS.SITUACAO_TRIBUTARIA SET CODIGO_TIPO_TRIBUTACAO = 2 WHERE CODIGO_SITUACAO_TRIBUTARIA = '020'");
    const std::string n = std::to_string(GravaImportacao(NfeTresItens()).sequencialNota);
    EXPECT_EQ(Textos("SELECT CODIGO_MATERIAL, SITUACAO_TRIBUTARIA_IPI, CREDITA_IPI, COALESCE(BASE_CALCULO_IPI, 0),"
                     " COALESCE(ALIQUOTA_IPI_NFE, 0), CODIGO_SITUACAO_TRIBUTARIA, CREDITA_ICMS"
                     " FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + n + " ORDER BY CODIGO_MATERIAL"),
              (std::vector<std::string>{"1000|53|1|200|0|020|0", "1001|53|1|497|0|000|1", "1003|50|0|0|0|010|1"}));
}

// The register holds the IPI situations in two digits, as the tax authority gives them: the
// box's "003" of a learned mapping (or "3") is the entry not taxed "03", stored so and crediting
// nothing, where reading "003" against the register found nothing and credited its IPI.
TEST_F(MutantesGravaImportacao, AnIpiSituationIsStoredAndLookedUpInItsTwoDigits) {
    Executa("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, CODIGO_TIPO_TRIBUTACAO)"
            " VALUES ('03', 'E', 2)");
    for (const char* para : {"003", "3"}) {
        SCOPED_TRACE(para);
        Executa("DELETE FROM KORVA_MAT.ITEM_ENTRADA");
        Executa("DELETE FROM KORVA_FIN.TITULO_PAGAR");
        Executa("DELETE FROM KORVA_MAT.VENCIMENTOS_NOTA");
        Executa("DELETE FROM KORVA_MAT.NOTA_ENTRADA");
        DadosImportacao d = NfeTresItens();
        for (LinhaImportacao& l : d.linhas) l.ipiPara = para;
        const std::string n = std::to_string(GravaImportacao(d).sequencialNota);
        EXPECT_EQ(Textos("SELECT DISTINCT SITUACAO_TRIBUTARIA_IPI, CREDITA_IPI, COALESCE(ALIQUOTA_IPI_NFE, 0),"
                         " COALESCE(BASE_CALCULO_IPI, 0) FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + n),
                  (std::vector<std::string>{"03|0|0|0"}));
    }
}

// The titles take the user's collection place in the company (not another user's there, nor
// the user's in another company) and the company's default kind of title, not another's: the
// invoice of company 2, the branch under the same CNPJ, beside company 1's rows.
TEST_F(MutantesGravaImportacao, TheTitlesTakeTheUsersPlaceAndTheKindOfTheirCompany) {
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 2}, {"CGC", "03456789000188"}, {"UF", "MS"}});
    const std::string eu = t.Scalar("SELECT USER FROM DUAL").Text();
    t.Insert("KORVA_FIN.PARAMETRO_LOCAL_COBRANCA", {{"CODIGO_EMPRESA", 2}, {"USUARIO", "OUTRO"}, {"CODIGO_EMPRESA_LOCAL", 8}});
    t.Insert("KORVA_FIN.PARAMETRO_LOCAL_COBRANCA", {{"CODIGO_EMPRESA", 1}, {"USUARIO", eu}, {"CODIGO_EMPRESA_LOCAL", 9}});
    t.Insert("KORVA_FIN.PARAMETRO_LOCAL_COBRANCA", {{"CODIGO_EMPRESA", 2}, {"USUARIO", eu}, {"CODIGO_EMPRESA_LOCAL", 7}});
    t.Insert("KORVA_MAT.PARAMETRO_MATERIAIS", {{"CODIGO_EMPRESA", 1}, {"SEQUENCIAL_ESPECIE_DEFAULT", 4}});
    t.Insert("KORVA_MAT.PARAMETRO_MATERIAIS", {{"CODIGO_EMPRESA", 2}, {"SEQUENCIAL_ESPECIE_DEFAULT", 3}});
    DadosImportacao d = NfeTresItens();
    d.empresa = 2;
    const std::string n = std::to_string(GravaImportacao(d).sequencialNota);
    EXPECT_EQ(Textos("SELECT NUMERO_TITULO, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, SEQUENCIAL_ESPECIE_TITULO"
                     " FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = " + n + " ORDER BY NUMERO_TITULO"),
              (std::vector<std::string>{"12345-1|2|7|3", "12345-2|2|7|3", "12345-3|2|7|3"}));
}

}  // namespace
