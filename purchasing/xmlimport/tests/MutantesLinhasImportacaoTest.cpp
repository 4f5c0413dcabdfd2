// The item grid of an import reads its own entry category, beside decoy rows of the others:
// each test holds the rows of another category, supplier or company next to the ones the fill
// is about, and checks the fill took only its own.
#include <gtest/gtest.h>

#include <string>

#include "platform/db/Query.h"
#include "purchasing/xmlimport/LinhasImportacao.h"
#include "shell/GlobalSessao.h"
#include "testing/supplier_xml/BaseImportacao.h"
#include "testing/supplier_xml/DocumentosTeste.h"

namespace {

using namespace xmlimport;
using xmlimport_teste::Fixture;

class MutantesLinhasImportacao : public ::testing::Test, protected xmlimport_teste::BaseImportacao {
protected:
    void SetUp() override { Cadastros(); }
    // The NF-e of three packaging items of supplier 10 to company 1, filled under a category.
    GradeImportacao NfeTresItens(std::int64_t categoria, std::int64_t empresa = 1) {
        ContextoLinhas c;
        c.empresa = empresa;
        c.categoria = categoria;
        c.ufEmpresa = c.ufDestinatario = "MS";
        c.dataEntrada = core::EncodeDate(2024, 3, 18);
        c.emitente.idEntidade = 501;
        c.emitente.codigoFornecedor = 10;
        c.emitente.uf = "SP";
        c.cnpjEmitente = "02711845000110";
        GradeImportacao g;
        BuscaDeParaCategoria(g, LeDocumentoFornecedor(Fixture("nfe400_tres_itens.xml"), Especie::NFe), c);
        return g;
    }
};

// Category 5, registered first, asks for the auxiliary quantity; category 7 does not, and a
// grid filled under 7 does not ask for it either.
TEST_F(MutantesLinhasImportacao, TheGridTakesItsOwnCategorysSettings) {
    EXPECT_EQ(NfeTresItens(5).calculaQtd, 1);
    EXPECT_EQ(NfeTresItens(7).calculaQtd, 0);
}

// A unit typed for a row is the material's when the material converts to it: the box (1001)
// converts to CX; the tape (1003) does not, though the box does.
TEST_F(MutantesLinhasImportacao, ATypedUnitIsCheckedAgainstTheRowsOwnMaterial) {
    LinhaImportacao caixa, fita;
    caixa.produtoPara = "1001";
    fita.produtoPara = "1003";
    EXPECT_EQ(ValidaUnidadeMaterial(caixa, "CX"), "");
    EXPECT_EQ(ValidaUnidadeMaterial(fita, "CX"), "Unidade de Medida não cadastrada para este material!");
}

// A CT-e of a carrier of the company's own state takes a learned CFOP only of an entry
// nature of the state's kind: 1352 (DE) is taken, 1353 registered as another state's (FE)
// is refused though its first digit is the state's.
TEST_F(MutantesLinhasImportacao, ACteOfTheCompanysStateTakesALearnedCfopOfTheStatesKindOnly) {
    t.Insert("KORVA_MAT.NATUREZA_OPERACAO", {{"CODIGO_NATUREZA_OPERACAO", 1353}, {"OPERACAO", "E"}, {"TIPO_NATUREZA", "FE"}});
    auto preenche = [this](int para) {
        NovaQuery({"DELETE FROM KORVA_MAT.DEPARA_NATUREZA_OPERACAO WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 6"})->ExecSQL();
        t.Insert("KORVA_MAT.DEPARA_NATUREZA_OPERACAO", {{"SEQUENCIAL_CATEGORIA_ENTRADA", 6},
                                                        {"CODIGO_NATUREZA_OPERACAO_DE", 5352},
                                                        {"CODIGO_NATUREZA_OPERACAO_PARA", para}});
        ContextoLinhas c;
        c.empresa = 1;
        c.categoria = 6;
        c.ufEmpresa = c.ufDestinatario = "MS";
        c.dataEntrada = core::EncodeDate(2024, 3, 18);
        c.emitente.idEntidade = 601;
        c.emitente.codigoFornecedor = 20;
        c.emitente.uf = "MS";
        c.cnpjEmitente = "01543298000149";
        GradeImportacao g;
        BuscaDeParaCategoria(g, LeDocumentoFornecedor(Fixture("cte300_tres_componentes.xml"), Especie::CTe), c);
        return g.linhas.at(0).cfopPara;
    };
    EXPECT_EQ(preenche(1352), "1352");
    try {
        preenche(1353);
        ADD_FAILURE() << "1353 taken";
    } catch (const EDocumentoFornecedor& e) {
        EXPECT_EQ(e.Message(), "CFOP Inválido, ou não cadastrado!");
    }
}

// A direct order's item decides the box's application by its own type: 2024/302 bought it for
// stock ('E'); the same number of 2023, whose item came first and bought it for direct
// application ('A'), is another order.
TEST_F(MutantesLinhasImportacao, ADirectOrdersItemOfAnotherYearDecidesNothing) {
    int sequencia = 0;
    for (auto [ano, aplicacao] : {std::pair<int, const char*>{2023, "A"}, {2024, "E"}}) {
        t.Insert("KORVA_MAT.ORDEM_COMPRA", {{"ANO_ORDEM_COMPRA", ano}, {"NUMERO_ORDEM_COMPRA", 302}, {"CODIGO_EMPRESA", 1},
                                            {"CODIGO_FORNECEDOR", 10}, {"DIRETA", 1}});
        ++sequencia;
        t.Insert("KORVA_MAT.ITEM_COMPRA", {{"ANO_ORDEM_COMPRA", ano}, {"NUMERO_ORDEM_COMPRA", 302},
                                           {"SEQUENCIAL_ITEM_COMPRA", sequencia}, {"ID_ITEM_COMPRA", sequencia},
                                           {"CODIGO_MATERIAL", 1001}, {"VALOR_TOTAL", 100.0}, {"TIPO_APLICACAO", aplicacao}});
    }
    for (auto [ordem, aplicacao] : {std::pair<const char*, int>{"2024/302", 0}, {"2023/302", 1}}) {
        SCOPED_TRACE(ordem);
        LinhaImportacao l;
        l.produtoPara = "1001";
        l.unidadeMedida = "UN";
        AplicaMaterial(l, 1, {ordem});
        EXPECT_EQ(l.aplicacaoDireta, aplicacao);
    }
}

// The PIS/COFINS values a mapped situation gives follow the filling company's incidence:
// company 2, cumulative, takes 0.65 % and 3 % of the box's 497,00; company 1, registered first
// and non-cumulative, 1.65 % and 7.6 %. (The rate columns then show the situation's own rate,
// by the rule of the PARA column, whatever the incidence.)
TEST_F(MutantesLinhasImportacao, ThePisCofinsValuesFollowTheFillingCompanysIncidence) {
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 2}, {"CGC", "03456789000188"}, {"UF", "MS"},
                                   {"INCIDENCIA_TRIB_PIS_COFINS", 2}});
    t.Exec("UPDATE KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SET ALIQ_PIS_CUMULATIVO = 0.65, ALIQ_COFINS_CUMULATIVO = 3"
           " WHERE CODIGO_SITUACAO_PIS_COFINS = 50");
    const struct {
        std::int64_t empresa;
        const char *valorPis, *valorCofins;
    } casos[] = {{2, "3.23", "14.91"}, {1, "8.20", "37.77"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.empresa);
        const LinhaImportacao caixa = NfeTresItens(5, c.empresa).linhas.at(0);
        EXPECT_EQ(caixa.cofinsPara, "50");
        EXPECT_EQ(caixa.valorPIS, xmlimport_teste::R(c.valorPis));
        EXPECT_EQ(caixa.valorCofins, xmlimport_teste::R(c.valorCofins));
    }
}

// A code's link counts only for a material in the register. The supplier's code FT-ADES and
// the CT-e's learned GRIS are linked to 1009, which no longer exists: their rows are left for
// the clerk to choose, the fill goes on, and the rows linked to registered materials (CX-40 to
// the box, PEDAGIO to the freight material, each given an NCM no other material has) take
// those materials and their NCMs.
TEST_F(MutantesLinhasImportacao, ALinkToAMaterialNotInTheRegisterLeavesTheRowToTheClerk) {
    t.Exec("UPDATE KORVA_MAT.MATERIAL SET ID_CLASSIFICACAO_FISCAL = 91 WHERE CODIGO_MATERIAL = 1001");
    t.Exec("UPDATE KORVA_MAT.MATERIAL SET ID_CLASSIFICACAO_FISCAL = 92 WHERE CODIGO_MATERIAL = 2001");
    t.Insert("KORVA_MAT.MATERIAL_FORNECEDOR",
             {{"CODIGO_FORNECEDOR", 10}, {"CODIGO_MATERIAL_FORNECEDOR", "FT-ADES"}, {"CODIGO_MATERIAL", 1009}});
    const GradeImportacao nfe = NfeTresItens(5);
    ASSERT_EQ(nfe.linhas.size(), 3u);
    EXPECT_EQ(nfe.linhas[0].produtoPara, "1001");
    EXPECT_EQ(nfe.linhas[0].idClassificacaoFiscal, 91);
    EXPECT_EQ(nfe.linhas[1].produtoPara, "");

    int id = 0;
    for (auto [componente, material] : {std::pair<const char*, int>{"PEDAGIO", 2001}, {"GRIS", 1009}})
        t.Insert("KORVA_MAT.PARAMETRO_IMPORT_XML_CTE",
                 {{"ID_PARAMETRO_IMPORT_XML_CTE", ++id}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 6},
                  {"MATERIAL_DESCRICAO_DE", componente}, {"CODIGO_MATERIAL", material}, {"UNIDADE_MEDIDA", "UN"},
                  {"CST_ICMS", "040"}, {"CST_IPI", "053"}, {"CST_PIS_COFINS", 70}});
    ContextoLinhas c;
    c.empresa = 1;
    c.categoria = 6;
    c.ufEmpresa = c.ufDestinatario = "MS";
    c.dataEntrada = core::EncodeDate(2024, 3, 18);
    c.emitente.idEntidade = 601;
    c.emitente.codigoFornecedor = 20;
    c.emitente.uf = "MS";
    c.cnpjEmitente = "01543298000149";
    GradeImportacao cte;
    BuscaDeParaCategoria(cte, LeDocumentoFornecedor(Fixture("cte300_tres_componentes.xml"), Especie::CTe), c);
    ASSERT_EQ(cte.linhas.size(), 3u);
    EXPECT_EQ(cte.linhas[1].produtoPara, "2001");
    EXPECT_EQ(cte.linhas[1].idClassificacaoFiscal, 92);
    EXPECT_EQ(cte.linhas[2].produtoPara, "");
}

}  // namespace
