// The item grid of an import filled from the fixtures against a small register: what the
// category learned, the supplier's product codes, the material's units, factor and warehouse,
// the CT-e components with and without a learned parameter, the entry-tax rules, and the
// checks of a PARA code.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Text.h"
#include "purchasing/xmlimport/LinhasImportacao.h"
#include "testing/supplier_xml/BaseImportacao.h"
#include "testing/supplier_xml/DocumentosTeste.h"

namespace {

using namespace xmlimport;
using core::Currency;
using xmlimport_teste::Fixture;
using xmlimport_teste::R;

class LinhasImportacao : public ::testing::Test, protected xmlimport_teste::BaseImportacao {
protected:
    void SetUp() override { Cadastros(); }
    ContextoLinhas Contexto(std::int64_t categoria, const std::string& ufEmitente = "SP") {
        ContextoLinhas c;
        c.empresa = 1;
        c.categoria = categoria;
        c.ufEmpresa = c.ufDestinatario = "MS";
        c.dataEntrada = core::EncodeDate(2024, 3, 18);
        c.emitente.idEntidade = 501;
        c.emitente.codigoFornecedor = 10;
        c.emitente.nome = "Embalagens Serra Azul Ltda";
        c.emitente.uf = ufEmitente;
        c.cnpjEmitente = "02711845000110";
        return c;
    }
    GradeImportacao Preenche(const std::string& xml, Especie e, const ContextoLinhas& c) {
        GradeImportacao g;
        BuscaDeParaCategoria(g, LeDocumentoFornecedor(xml, e), c);
        return g;
    }
};

TEST_F(LinhasImportacao, NFeRowsFromWhatTheCategoryLearned) {
    const GradeImportacao g = Preenche(Fixture("nfe400_tres_itens.xml"), Especie::NFe, Contexto(5));
    ASSERT_EQ(g.linhas.size(), 3u);
    EXPECT_EQ(g.calculaQtd, 1);
    EXPECT_TRUE(g.permiteAlterarAliqPISCOFINS);
    EXPECT_FALSE(g.mostraRegras);

    const LinhaImportacao& a = g.linhas[0];
    EXPECT_EQ(a.idItem, 1);
    EXPECT_EQ(a.produtoPara, "1001");
    EXPECT_EQ(a.descricaoProdutoPara, "CAIXA PAPELAO 40X30 PARDA");
    EXPECT_EQ(a.unidadeEstoque, "UN");
    EXPECT_EQ(a.unidadeMaterial, "CX");  // the material converts to the XML's unit
    ASSERT_TRUE(a.fatorConversao);
    EXPECT_EQ(*a.fatorConversao, 12);
    EXPECT_EQ(a.quantidadeConvertida, 600);
    EXPECT_EQ(a.codigoAlmoxarifado, 1);
    EXPECT_EQ(a.idClassificacaoFiscal, 71);  // the mapped material's own
    EXPECT_EQ(a.produtoValorLiquido, R("497.00"));  // 500.00 - 5.00 + 2.00
    EXPECT_EQ(a.cfopDe, "6101");
    EXPECT_EQ(a.cfopPara, "2101");
    EXPECT_EQ(a.icmsDe, "000");
    EXPECT_EQ(a.icmsPara, "000");
    EXPECT_EQ(a.ipiDe, "53");
    EXPECT_EQ(a.ipiPara, "053");
    EXPECT_EQ(a.cofinsDe, "01");
    EXPECT_EQ(a.cofinsPara, "50");
    EXPECT_EQ(a.aliquotaPis, R("1.65"));
    EXPECT_EQ(a.valorPIS, R("8.20"));     // 1.65 % of 497.00 = 8.2005
    EXPECT_EQ(a.valorCofins, R("37.77"));  // 7.6 % of 497.00 = 37.772
    EXPECT_EQ(a.valorIcms, R("59.64"));
    EXPECT_FALSE(a.formatoIcmsStRetido);

    const LinhaImportacao& st = g.linhas[1];
    EXPECT_EQ(st.produtoPara, "");  // no supplier code learned
    EXPECT_EQ(st.cfopPara, "2401");
    EXPECT_EQ(st.icmsPara, "010");
    EXPECT_EQ(st.ipiPara, "050");
    EXPECT_EQ(st.valorIPI, R("100.00"));
    EXPECT_EQ(st.produtoValorLiquido, R("1100.00"));
    EXPECT_EQ(st.baseCalculoPIS, Currency());  // a zero PIS base does not take the IPI
    EXPECT_EQ(st.valorIcmsST, R("157.20"));
    EXPECT_EQ(st.valorIcmsStRetido, R("157.20"));
    EXPECT_EQ(st.baseCalculoIcmsST, R("1540.00"));
    EXPECT_EQ(st.formatoIcmsStRetido, 1);
    EXPECT_EQ(st.cofinsPara, "70");
    EXPECT_EQ(st.aliquotaPis, Currency());

    const LinhaImportacao& red = g.linhas[2];
    EXPECT_EQ(red.icmsPara, "020");
    EXPECT_EQ(red.reducaoIcms, R("10.00"));
    EXPECT_EQ(ValidaReducaoIcms(red), "");
}

// A description longer than the grid's 40 keeps its first 40 characters: the byte count fell
// inside the "Ç" of this one and left half a letter in the grid.
TEST_F(LinhasImportacao, ALongDescriptionKeepsWholeCharacters) {
    std::string x = Fixture("nfe400_tres_itens.xml");
    x = core::StringReplace(x, "<xProd>CAIXA PAPELAO 40X30</xProd>",
                            "<xProd>CAIXA DE PAPELÃO ONDULADO REFORÇADOS ÇÃO TAMPA</xProd>", {});
    const GradeImportacao g = Preenche(x, Especie::NFe, Contexto(5));
    ASSERT_FALSE(g.linhas.empty());
    EXPECT_EQ(g.linhas[0].produtoDescricao, "CAIXA DE PAPELÃO ONDULADO REFORÇADOS ÇÃO");
}

TEST_F(LinhasImportacao, PisBaseTakesTheIpiAndDefaultsFillEmptyBases) {
    // The second item taxed for PIS on 1000.00: its base grows by the IPI, the COFINS base not.
    std::string x = Fixture("nfe400_tres_itens.xml");
    x.replace(x.find("<PISNT><CST>06</CST></PISNT>"), 28,
              "<PISAliq><CST>01</CST><vBC>1000.00</vBC><pPIS>1.6500</pPIS><vPIS>16.50</vPIS></PISAliq>");
    x.replace(x.find("<COFINSNT><CST>06</CST></COFINSNT>"), 34,
              "<COFINSAliq><CST>01</CST><vBC>1000.00</vBC><pCOFINS>7.6000</pCOFINS><vCOFINS>76.00</vCOFINS></COFINSAliq>");
    const LinhaImportacao st = Preenche(x, Especie::NFe, Contexto(5)).linhas[1];
    EXPECT_EQ(st.baseCalculoPIS, R("1100.00"));
    EXPECT_EQ(st.baseCalculoCofins, R("1000.00"));
    // A default rate of 1.65 on a net 100.00 with no PIS base: base 100.00, value 1.65.
    t.Insert("KORVA_MAT.DEPARA_ST_PIS_COFINS",
             {{"SEQUENCIAL_CATEGORIA_ENTRADA", 7}, {"CODIGO_ST_PIS_COFINS_DE", "06"}, {"CODIGO_ST_PIS_COFINS_PARA", 50}});
    xmlimport_teste::NFeGerada n;
    n.itens = {{"Z9", "100.00"}};
    const GradeImportacao g = Preenche(xmlimport_teste::GeraNFe(n), Especie::NFe, Contexto(7));
    EXPECT_EQ(g.linhas[0].baseCalculoPIS, R("100.00"));
    EXPECT_EQ(g.linhas[0].valorPIS, R("1.65"));
    EXPECT_EQ(g.linhas[0].valorCofins, R("7.60"));
    EXPECT_EQ(g.linhas[0].cofinsPara, "50");
    EXPECT_TRUE(g.permiteAlterarAliqPISCOFINS);
    // Nothing learned for category 7: the PARA codes stay empty.
    EXPECT_EQ(g.linhas[0].cfopPara, "");
    EXPECT_EQ(g.linhas[0].icmsPara, "");
}

TEST_F(LinhasImportacao, IpiOfAnItemWithoutGroupFromTheLastEntry) {
    std::string x = Fixture("nfe400_tres_itens.xml");
    const auto ipi = x.find("<IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI>");
    x.erase(ipi, std::string("<IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI>").size());
    EXPECT_EQ(Preenche(x, Especie::NFe, Contexto(5)).linhas[0].ipiPara, "");
    // Entries of the material by the supplier: the latest one under the PARA nature counts; the
    // supplier's later invoice without the material, another nature or another supplier's
    // entry do not.
    auto nota = [&](int seq, int fornecedor, const char* data) {
        t.Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
               "DATA_ENTRADA) VALUES (" + std::to_string(seq) + ", 1, " + std::to_string(fornecedor) + ", TO_DATE('" +
               data + "', 'DD/MM/YYYY'))");
    };
    nota(1, 10, "01/02/2024");
    nota(2, 10, "01/03/2024");
    nota(3, 11, "10/03/2024");
    nota(4, 10, "20/01/2024");
    auto item = [&](int nota, int seq, int material, int nat, const char* ipi) {
        t.Insert("KORVA_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", nota}, {"SEQUENCIAL_ITEM_ENTRADA", seq},
                                            {"CODIGO_MATERIAL", material}, {"CODIGO_NATUREZA_OPERACAO", nat},
                                            {"SITUACAO_TRIBUTARIA_IPI", ipi}});
    };
    item(4, 1, 1001, 2101, "053");
    item(1, 2, 1001, 2101, "050");
    item(2, 3, 1003, 2101, "053");  // another material
    item(2, 5, 1001, 2102, "053");  // another nature
    item(3, 6, 1001, 2101, "053");  // another supplier
    EXPECT_EQ(Preenche(x, Especie::NFe, Contexto(5)).linhas[0].ipiPara, "050");
}

TEST_F(LinhasImportacao, CTeComponentsLearnedOrNot) {
    const GradeImportacao g = Preenche(Fixture("cte300_tres_componentes.xml"), Especie::CTe, Contexto(6, "MS"));
    ASSERT_EQ(g.linhas.size(), 3u);
    const char* nomes[] = {"FRETE PESO", "PEDAGIO", "GRIS"};
    const char* valores[] = {"1200.00", "100.00", "200.00"};
    // The CT-e's 180.00 of ICMS shared by value (1200/1500, 100/1500), the last the rest.
    const char* icms[] = {"144.00", "12.00", "24.00"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(nomes[i]);
        const LinhaImportacao& l = g.linhas[i];
        EXPECT_EQ(l.idItem, i);
        EXPECT_EQ(l.produtoDescricao, nomes[i]);
        EXPECT_EQ(l.produtoValor, R(valores[i]));
        EXPECT_EQ(l.produtoQtde, Currency(1));
        EXPECT_EQ(l.produtoPara, "");
        EXPECT_EQ(l.unidadeMedida, "");
        EXPECT_EQ(l.cfopDe, "5352");
        EXPECT_EQ(l.icmsDe, "00");
        EXPECT_EQ(l.aliquotaPis, Currency());
        EXPECT_EQ(l.cofinsPara, "");
        EXPECT_EQ(l.valorIcms, R(icms[i]));
    }
    // Three equal components of an ICMS that does not split in cents: the last takes the cent.
    std::string x = Fixture("cte300_tres_componentes.xml");
    for (const char* v : {"1200.00", "100.00", "200.00"})
        x = core::StringReplace(x, std::string("<vComp>") + v + "</vComp>", "<vComp>500.00</vComp>", core::rfReplaceAll);
    x = core::StringReplace(x, "<vICMS>180.00</vICMS>", "<vICMS>100.00</vICMS>", core::rfReplaceAll);
    const GradeImportacao iguais = Preenche(x, Especie::CTe, Contexto(6, "MS"));
    ASSERT_EQ(iguais.linhas.size(), 3u);
    EXPECT_EQ(iguais.linhas[0].valorIcms, R("33.33"));
    EXPECT_EQ(iguais.linhas[1].valorIcms, R("33.33"));
    EXPECT_EQ(iguais.linhas[2].valorIcms, R("33.34"));
    // Each component takes the IPI situation the one before settled.
    EXPECT_EQ(g.linhas[0].ipiDe, "");
    EXPECT_EQ(g.linhas[1].ipiDe, "053");
    // No component: one FRETE row of the whole service.
    const GradeImportacao f = Preenche(Fixture("cte300_icms90.xml"), Especie::CTe, Contexto(6, "MS"));
    ASSERT_EQ(f.linhas.size(), 1u);
    EXPECT_EQ(f.linhas[0].produtoDescricao, "FRETE");
    EXPECT_EQ(f.linhas[0].produtoValor, R("1500.00"));
    EXPECT_EQ(f.linhas[0].icmsDe, "90");
    EXPECT_EQ(f.linhas[0].valorIcmsST, R("14.40"));
    // A parameter stored in mixed case is found for the upper-cased component.
    t.Insert("KORVA_MAT.PARAMETRO_IMPORT_XML_CTE",
             {{"ID_PARAMETRO_IMPORT_XML_CTE", 1}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 6}, {"MATERIAL_DESCRICAO_DE", "Pedagio"},
              {"CODIGO_MATERIAL", 2001}, {"UNIDADE_MEDIDA", "UN"}, {"CST_ICMS", "040"}, {"ALIQUOTA_ICMS", 12},
              {"CST_IPI", "053"}, {"CST_PIS_COFINS", 70}, {"ALIQUOTA_PIS", 0}, {"ALIQUOTA_COFINS", 0}});
    const GradeImportacao a = Preenche(Fixture("cte300_tres_componentes.xml"), Especie::CTe, Contexto(6, "MS"));
    const LinhaImportacao& p = a.linhas[1];
    EXPECT_EQ(p.produtoPara, "2001");
    EXPECT_EQ(p.descricaoProdutoPara, "Pedagio");
    EXPECT_EQ(p.idClassificacaoFiscal, 71);  // the parameter's material's
    EXPECT_EQ(p.unidadeMedida, "UN");
    EXPECT_EQ(p.icmsPara, "040");
    EXPECT_EQ(p.aliquotaIcms, Currency());  // 040 is not taxed: a CT-e row keeps no rate
    EXPECT_EQ(p.ipiPara, "053");
    EXPECT_EQ(p.cofinsPara, "70");
    EXPECT_EQ(a.linhas[0].produtoPara, "");
}

TEST_F(LinhasImportacao, ABlockedMaterialStopsTheFill) {
    t.Insert("KORVA_MAT.MATERIAL_FORNECEDOR",
             {{"CODIGO_FORNECEDOR", 10}, {"CODIGO_MATERIAL_FORNECEDOR", "BAND-22"}, {"CODIGO_MATERIAL", 1002}});
    GradeImportacao g;
    try {
        BuscaDeParaCategoria(g, LeDocumentoFornecedor(Fixture("nfe400_tres_itens.xml"), Especie::NFe), Contexto(5));
        ADD_FAILURE();
    } catch (const EDocumentoFornecedor& e) {
        EXPECT_EQ(e.Message(), "Material não existe ou está bloqueado!");
    }
    ASSERT_EQ(g.linhas.size(), 3u);  // the rows before stay; the refused one has no material
    EXPECT_EQ(g.linhas[0].produtoPara, "1001");
    EXPECT_EQ(g.linhas[2].produtoPara, "");
    EXPECT_EQ(g.linhas[2].descricaoProdutoPara, "");
}

TEST_F(LinhasImportacao, WarehouseOfTheCompanyHoldingTheMaterial) {
    LinhaImportacao l;
    l.produtoPara = "1003";  // its own warehouse is another company's; the company keeps it in 5
    l.unidadeMedida = "cx";   // another material converts to CX, this one not
    AplicaMaterial(l, 1);
    EXPECT_EQ(l.codigoAlmoxarifado, 5);
    EXPECT_EQ(l.unidadeMaterial, "UN");
    EXPECT_FALSE(l.fatorConversao);
    LinhaImportacao sem;
    sem.produtoPara = "1002";
    EXPECT_THROW(AplicaMaterial(sem, 1), EDocumentoFornecedor);
    EXPECT_EQ(sem.produtoPara, "");
}

TEST_F(LinhasImportacao, EntryTaxRulesReplaceTheLearnedCodes) {
    ContextoLinhas c = Contexto(5);
    c.automatico = true;
    try {
        Preenche(Fixture("nfe400_tres_itens.xml"), Especie::NFe, c);
        ADD_FAILURE();
    } catch (const EDocumentoFornecedor& e) {
        EXPECT_EQ(e.Message(),
                  "Ocorreu um erro ao buscar as Regras de Impostos de ICMS: \rNão foi encontrado uma Regra de impostos "
                  "de ICMS para entrada desse produto: \r Produto: 1001 - CAIXA PAPELAO 40X30 PARDA\r Categoria: 5 - "
                  "COMPRA DE EMBALAGENS\r UF Origem: SP\r UF Destino: MS\r Natureza: 0\r Enquadramento: Nulo\r Data "
                  "Entrada: 18/03/2024");
    }
    t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_ICMS",
             {{"ID_PARAMETRO_IMP_ENT_ICMS", 31}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 5}, {"UF_ORIGEM", "SP"}, {"UF_DESTINO", "MS"},
              {"CODIGO_NATUREZA_OPERACAO", 2102}, {"CODIGO_SITUACAO_TRIBUTARIA", "090"}, {"ALIQUOTA", 7},
              {"FORMATO_ICMS_ST_RETIDO", 2}});
    try {
        Preenche(Fixture("nfe400_tres_itens.xml"), Especie::NFe, c);
        ADD_FAILURE();
    } catch (const EDocumentoFornecedor& e) {
        EXPECT_EQ(e.Message().substr(0, 57), "Ocorreu um erro ao buscar as Regras de Impostos de IPI: \r");
        EXPECT_NE(e.Message().find("\rClassificação Fiscal: 71"), std::string::npos);
    }
    t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_IPI", {{"ID_PARAMETRO_IMP_ENT_IPI", 32}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 5},
                                                 {"CODIGO_SITUACAO_TRIBUTARIA", "053"}, {"ALIQUOTA", 0}});
    t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_PISCOFINS",
             {{"ID_PARAMETRO_IMP_ENT_PISCOFINS", 33}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 5},
              {"CODIGO_SITUACAO_TRIBUTARIA", "50"}, {"ALIQUOTA_PIS", 1.65}, {"ALIQUOTA_COFINS", 7.6}});
    const GradeImportacao g = Preenche(Fixture("nfe400_tres_itens.xml"), Especie::NFe, c);
    ASSERT_EQ(g.linhas.size(), 3u);
    EXPECT_TRUE(g.mostraRegras);
    const LinhaImportacao& st = g.linhas[1];
    EXPECT_EQ(st.idParametroICMS, 31);
    EXPECT_EQ(st.idParametroIPI, 32);
    EXPECT_EQ(st.idParametroPISCOFINS, 33);
    EXPECT_EQ(st.cfopPara, "2102");
    EXPECT_EQ(st.icmsPara, "090");
    EXPECT_EQ(st.aliquotaIcms, R("7"));
    EXPECT_EQ(st.formatoIcmsStRetido, 2);
    EXPECT_EQ(st.cofinsPara, "50");
    EXPECT_EQ(st.aliquotaCofins, R("7.6"));
    // The XML's retained ST is kept beside the rule.
    EXPECT_EQ(st.valorIcmsStRetido, R("157.20"));
    EXPECT_EQ(st.valorIcms, Currency());
}

TEST_F(LinhasImportacao, CfopAndUnitChecks) {
    struct Caso {
        Especie especie;
        const char* cfopDe;
        const char* ufEmitente;
        const char* cfopPara;
        bool excecao;
        const char* onde;  // "" accepted
    } casos[] = {
        {Especie::NFe, "6101", "SP", "1102", false, "Fora do Estado"},
        {Especie::NFe, "6101", "SP", "2102", false, ""},
        {Especie::NFe, "5101", "MS", "2102", false, "Dentro do Estado"},
        {Especie::NFe, "7101", "EX", "2102", false, "em Exportação"},
        {Especie::NFe, "1201", "SP", "2102", false, ""},
        {Especie::CTe, "5352", "MS", "2352", false, "Dentro do Estado"},
        {Especie::CTe, "5352", "MS", "2352", true, ""},
        {Especie::CTe, "6352", "SP", "1352", false, "Fora do Estado"},
        {Especie::CTe, "6352", "SP", "2352", false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.cfopDe) + " " + c.ufEmitente + " " + c.cfopPara);
        LinhaImportacao l;
        l.cfopDe = c.cfopDe;
        l.cfopPara = c.cfopPara;
        const std::string m = ValidaCfopPara(c.especie, l, c.ufEmitente, "MS", c.excecao);
        if (*c.onde == '\0') {
            EXPECT_EQ(m, "");
        } else {
            EXPECT_EQ(m, std::string(" - O CFOP informado ") + c.cfopPara +
                             " está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para "
                             "utilização " + c.onde + "! Por favor, verifique!");
        }
    }
    EXPECT_EQ(DigitoCfopPermitido(Especie::CTe, "", "EX", "MS", false), 3);
    EXPECT_EQ(DigitoCfopPermitido(Especie::CTe, "", "MS", "MS", true), 0);
    // The exception needs both the category's switch and a row for the state.
    t.Insert("KORVA_MAT.CATEGORIA_EXCECAO_UF_CFOP", {{"UF", "MS"}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 6}});
    EXPECT_TRUE(ExcecaoInterestadual(6, true, "MS"));
    EXPECT_FALSE(ExcecaoInterestadual(6, false, "MS"));
    EXPECT_FALSE(ExcecaoInterestadual(6, true, "SP"));
    EXPECT_FALSE(ExcecaoInterestadual(5, true, "MS"));

    LinhaImportacao r;
    r.reducaoIcms = R("10");
    r.icmsPara = "000";
    EXPECT_EQ(ValidaReducaoIcms(r), "Não é possível informar o % Redução para o ICMS Informado. Por Favor, Verifique!");
    r.icmsPara = "";
    EXPECT_EQ(ValidaReducaoIcms(r), "Para informar uma % Redução é necessário informar o ICMS. Por Favor, Verifique!");
    r.icmsPara = "070";
    EXPECT_EQ(ValidaReducaoIcms(r), "");

    LinhaImportacao f;
    f.produtoQtde = R("2.5");
    AplicaFator(f, 12.0);
    EXPECT_EQ(f.quantidadeConvertida, 30.0);
    EXPECT_EQ(f.quantidadeCompra, 2.5);
    f.produtoQtde = R("0.0125");
    AplicaFator(f, 0.5);  // 0.00625: the half goes to the even digit
    EXPECT_EQ(f.quantidadeConvertida, 0.006);

    LinhaImportacao u;
    u.produtoPara = "1001";
    EXPECT_EQ(ValidaUnidadeMaterial(u, "CX"), "");
    EXPECT_EQ(ValidaUnidadeMaterial(u, "KG"), "Unidade de Medida não cadastrada para este material!");
    EXPECT_EQ(ValidaUnidadeMedida("pct"), "");
    EXPECT_EQ(ValidaUnidadeMedida("ZZ"), "Unidade de Medida informada não existe! Por Favor verifique!");
}

// A PARA code the category learned must be one the company takes in: an entry nature, an
// entry IPI and PIS/COFINS situation.
TEST_F(LinhasImportacao, LearnedCodesOfExitsAreRefused) {
    t.Insert("KORVA_MAT.NATUREZA_OPERACAO", {{"CODIGO_NATUREZA_OPERACAO", 2949}, {"OPERACAO", "S"}, {"TIPO_NATUREZA", "FE"}});
    t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA_IPI", {{"CODIGO_SITUACAO_IPI", "099"}, {"OPERACAO", "S"}});
    t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS", {{"CODIGO_SITUACAO_PIS_COFINS", 49}, {"OPERACAO", "S"}});
    struct Caso {
        const char* tabela;
        testing_db::Row linha;
        const char* mensagem;
    } casos[] = {
        {"KORVA_MAT.DEPARA_NATUREZA_OPERACAO",
         {{"SEQUENCIAL_CATEGORIA_ENTRADA", 7}, {"CODIGO_NATUREZA_OPERACAO_DE", 6101}, {"CODIGO_NATUREZA_OPERACAO_PARA", 2949}},
         "CFOP Inválido, ou não cadastrado!"},
        {"KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA",
         {{"SEQUENCIAL_CATEGORIA_ENTRADA", 7}, {"CODIGO_ST_DE", "000"}, {"CODIGO_ST_PARA", "051"}},
         "ICMS inválido."},
        {"KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI",
         {{"SEQUENCIAL_CATEGORIA_ENTRADA", 7}, {"CODIGO_SITUACAO_IPI_DE", "053"}, {"CODIGO_SITUACAO_IPI_PARA", "099"}},
         "IPI inválido."},
        {"KORVA_MAT.DEPARA_ST_PIS_COFINS",
         {{"SEQUENCIAL_CATEGORIA_ENTRADA", 7}, {"CODIGO_ST_PIS_COFINS_DE", "06"}, {"CODIGO_ST_PIS_COFINS_PARA", 49}},
         "PIS/Cofins inválido."},
    };
    xmlimport_teste::NFeGerada n;
    n.itens = {{"Z9", "100.00"}};
    const std::string xml = xmlimport_teste::GeraNFe(n);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabela);
        t.Exec(std::string("DELETE FROM ") + c.tabela + " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 7");
        EXPECT_EQ(Preenche(xml, Especie::NFe, Contexto(7)).linhas.size(), 1u);  // nothing learned yet
        t.Insert(c.tabela, c.linha);
        try {
            Preenche(xml, Especie::NFe, Contexto(7));
            ADD_FAILURE();
        } catch (const EDocumentoFornecedor& e) {
            EXPECT_EQ(e.Message(), c.mensagem);
        }
        t.Exec(std::string("DELETE FROM ") + c.tabela + " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 7");
    }
}

}  // namespace

namespace {

// The older window's grid: a tax rule missing for the second of three items is told in two
// boxes and the rows go on; that item keeps what the failed block would have written empty,
// the third is built, and the window is asked to close.
TEST_F(LinhasImportacao, TheOlderWindowGoesOnPastAMissingRule) {
    t.Insert("KORVA_MAT.MATERIAL_FORNECEDOR",
             {{"CODIGO_FORNECEDOR", 10}, {"CODIGO_MATERIAL_FORNECEDOR", "BAND-22"}, {"CODIGO_MATERIAL", 1000}});
    // ICMS rules for the boxes' and the trays' classifications only; the tape has none.
    for (auto [id, classificacao] : {std::pair{41, 71}, {42, 70}})
        t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_ICMS",
                 {{"ID_PARAMETRO_IMP_ENT_ICMS", id}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 5}, {"UF_ORIGEM", "SP"},
                  {"UF_DESTINO", "MS"}, {"CODIGO_NATUREZA_OPERACAO", 2102}, {"CODIGO_SITUACAO_TRIBUTARIA", "020"},
                  {"ALIQUOTA", 12}, {"ALIQUOTA_REDUCAO", 10}, {"ID_CLASSIFICACAO_FISCAL", classificacao}});
    t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_IPI", {{"ID_PARAMETRO_IMP_ENT_IPI", 32}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 5},
                                                 {"CODIGO_SITUACAO_TRIBUTARIA", "053"}, {"ALIQUOTA", 0}});
    t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_PISCOFINS",
             {{"ID_PARAMETRO_IMP_ENT_PISCOFINS", 33}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 5},
              {"CODIGO_SITUACAO_TRIBUTARIA", "50"}, {"ALIQUOTA_PIS", 1.65}, {"ALIQUOTA_COFINS", 7.6}});
    ContextoLinhas c = Contexto(5);
    c.automatico = true;
    c.geracaoAnterior = true;
    std::vector<std::string> caixas;
    c.avisa = [&](const std::string& m) { caixas.push_back(m); };
    const GradeImportacao g = Preenche(Fixture("nfe400_tres_itens.xml"), Especie::NFe, c);
    ASSERT_EQ(g.linhas.size(), 3u);
    ASSERT_EQ(caixas.size(), 2u);
    EXPECT_TRUE(caixas[0].starts_with("Não foi encontrado uma Regra de impostos de ICMS para entrada desse produto: "))
        << caixas[0];
    EXPECT_EQ(caixas[1], "Ocorreu um erro ao buscar as Regras de Impostos de ICMS: \rOperation aborted");
    EXPECT_TRUE(g.fechar);
    const LinhaImportacao& fita = g.linhas[1];
    EXPECT_EQ(fita.cfopPara, "");
    EXPECT_EQ(fita.icmsPara, "");
    EXPECT_EQ(fita.aliquotaIcms, Currency());
    EXPECT_EQ(fita.ipiPara, "053");
    EXPECT_EQ(fita.cofinsPara, "50");
    // The rule's reduction reaches an NF-e row; no retained ST is taken from the XML.
    const LinhaImportacao& bandeja = g.linhas[2];
    EXPECT_EQ(bandeja.icmsPara, "020");
    EXPECT_EQ(bandeja.reducaoIcms, R("10"));
    EXPECT_EQ(g.linhas[0].cfopPara, "2102");
    EXPECT_EQ(g.linhas[1].valorIcmsStRetido, Currency());
}

}  // namespace

namespace {

// A CT-e component found in the import parameters, with automatic taxes on and no IPI rule:
// the older window keeps the parameter's IPI situation and rate in the row.
TEST_F(LinhasImportacao, TheOlderWindowKeepsTheParametersWhereARuleFails) {
    t.Insert("KORVA_MAT.PARAMETRO_IMPORT_XML_CTE",
             {{"ID_PARAMETRO_IMPORT_XML_CTE", 1}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 6}, {"MATERIAL_DESCRICAO_DE", "PEDAGIO"},
              {"CODIGO_MATERIAL", 2001}, {"UNIDADE_MEDIDA", "UN"}, {"CST_ICMS", "040"}, {"ALIQUOTA_ICMS", 12},
              {"CST_IPI", "050"}, {"ALIQUOTA_IPI", 5}, {"CST_PIS_COFINS", 70}, {"ALIQUOTA_PIS", 0},
              {"ALIQUOTA_COFINS", 0}});
    t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_ICMS",
             {{"ID_PARAMETRO_IMP_ENT_ICMS", 41}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 6}, {"UF_ORIGEM", "MS"},
              {"UF_DESTINO", "MS"}, {"CODIGO_NATUREZA_OPERACAO", 1352}, {"ALIQUOTA_REDUCAO", 10},
              {"CODIGO_SITUACAO_TRIBUTARIA", "090"}, {"ALIQUOTA", 7}});
    t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_PISCOFINS",
             {{"ID_PARAMETRO_IMP_ENT_PISCOFINS", 33}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 6},
              {"CODIGO_SITUACAO_TRIBUTARIA", "50"}, {"ALIQUOTA_PIS", 1.65}, {"ALIQUOTA_COFINS", 7.6}});
    for (bool anterior : {false, true}) {
        SCOPED_TRACE(anterior);
        ContextoLinhas c = Contexto(6, "MS");
        c.automatico = true;
        c.geracaoAnterior = anterior;
        c.avisa = [](const std::string&) {};
        GradeImportacao g;
        try {
            g = Preenche(Fixture("cte300_tres_componentes.xml"), Especie::CTe, c);
        } catch (const EDocumentoFornecedor&) {
            // The current window stops at the missing IPI rule.
            EXPECT_FALSE(anterior);
            continue;
        }
        ASSERT_TRUE(anterior);
        const LinhaImportacao& p = g.linhas[1];
        EXPECT_EQ(p.produtoPara, "2001");
        EXPECT_EQ(p.ipiPara, "050");
        EXPECT_EQ(p.aliquotaIPI, Currency(5));
        // The rules that exist overwrite the parameter's.
        EXPECT_EQ(p.icmsPara, "090");
        EXPECT_EQ(p.aliquotaIcms, Currency(7));
        EXPECT_EQ(p.cofinsPara, "50");
        // A CT-e row gets no reduction from the rule.
        EXPECT_EQ(p.reducaoIcms, Currency());
        EXPECT_TRUE(g.fechar);
    }
}

}  // namespace

namespace {

// The orders the document delivers decide a mapped material's warehouse and direct
// application: a direct order by its item's application type, a normal one by the purchase
// request the item was bought from. 1001 is kept in the company's 1, not of direct application.
TEST_F(LinhasImportacao, TheLinkedOrdersDecideTheWarehouseAndDirectApplication) {
    auto ordem = [&](int ano, int numero, int direta) {
        t.Insert("KORVA_MAT.ORDEM_COMPRA", {{"ANO_ORDEM_COMPRA", ano}, {"NUMERO_ORDEM_COMPRA", numero},
                                            {"CODIGO_EMPRESA", 1}, {"CODIGO_FORNECEDOR", 10}, {"DIRETA", direta}});
    };
    int sequencia = 0;
    auto item = [&](int ano, int numero, int material, const char* aplicacao) {
        ++sequencia;
        testing_db::Row r{{"ANO_ORDEM_COMPRA", ano},           {"NUMERO_ORDEM_COMPRA", numero},
                  {"SEQUENCIAL_ITEM_COMPRA", sequencia}, {"ID_ITEM_COMPRA", sequencia},
                  {"CODIGO_MATERIAL", material},         {"VALOR_TOTAL", 100.0}};
        if (aplicacao) r.push_back({"TIPO_APLICACAO", aplicacao});
        t.Insert("KORVA_MAT.ITEM_COMPRA", r);
        return sequencia;
    };
    auto solicitacao = [&](int idItem, std::optional<int> tipo, std::optional<int> almoxarifado) {
        testing_db::Row r{{"ID_SOLICITACAO_COMPRA", idItem}, {"ID_ITEM_COMPRA", idItem}, {"CODIGO_MATERIAL", 1001}};
        if (tipo) r.push_back({"TIPO", *tipo});
        if (almoxarifado) r.push_back({"CODIGO_ALMOXARIFADO", *almoxarifado});
        t.Insert("KORVA_MAT.SOLICITACAO_COMPRA", r);
    };
    // Direct orders. 301's first item is the tape's (a decoy of another material).
    ordem(2024, 301, 1);
    item(2024, 301, 1003, "E");
    item(2024, 301, 1001, "A");
    ordem(2024, 302, 1);
    item(2024, 302, 1001, "E");
    ordem(2024, 303, 1);
    item(2024, 303, 1001, nullptr);
    // Normal orders; 2023/304, bought for direct application into 5, is another year's.
    ordem(2023, 304, 0);
    solicitacao(item(2023, 304, 1001, nullptr), 2, 5);
    ordem(2024, 304, 0);
    solicitacao(item(2024, 304, 1003, nullptr), 2, 5);
    solicitacao(item(2024, 304, 1001, nullptr), 1, std::nullopt);
    ordem(2024, 305, 0);
    solicitacao(item(2024, 305, 1001, nullptr), 2, 5);
    ordem(2024, 306, 0);
    item(2024, 306, 1001, nullptr);

    struct Caso {
        int material, aplicacaoPropria;
        std::vector<std::string> ordens;
        int aplicacao;
        std::int64_t almoxarifado;
    } casos[] = {
        {1001, 0, {}, 0, 1},
        {1001, 0, {"2024/301"}, 1, 1},
        {1001, 1, {"2024/302"}, 0, 1},
        {1001, 1, {"2024/303"}, 1, 1},
        {1001, 1, {"2024/304"}, 0, 1},
        {1001, 0, {"2024/305"}, 1, 5},
        // An item bought without a request keeps the material's rule.
        {1001, 1, {"2024/306"}, 1, 1},
        // A line that names no order, then an order that does not buy the material.
        {1001, 0, {"COT-9", "2024/999", "2024/305"}, 1, 5},
        // The tape's own warehouse is another company's: the direct order does not decide,
        // and the company's warehouse that keeps it is taken.
        {1003, 0, {"2024/301"}, 0, 5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.material) + " " + (c.ordens.empty() ? "" : c.ordens.back()));
        t.Exec("UPDATE KORVA_MAT.MATERIAL SET APLICACAO_DIRETA = " + std::to_string(c.aplicacaoPropria));
        LinhaImportacao l;
        l.produtoPara = std::to_string(c.material);
        l.unidadeMedida = "UN";
        AplicaMaterial(l, 1, c.ordens);
        EXPECT_EQ(l.aplicacaoDireta, c.aplicacao);
        EXPECT_EQ(l.codigoAlmoxarifado, c.almoxarifado);
    }
}

}  // namespace
