/*
 * Fills a test database with a small, fixed set of company, supplier, material and tax rows, and
 * drives an import window and its grids the way a clerk would. Cadastros writes the rows, using
 * Material for each material. The static helpers work only on the window or data set they are
 * given, so the codes they type match something only if Cadastros ran first. CarregaNfeTresItens
 * loads the document, and EscolheMateriais and DigitaNaGrade then edit its rows.
 */
#pragma once
// The register the import tests and the window's pictures share: company 1 in MS, entry
// categories 5 (goods, with what it learned of the supplier's codes), 6 (freight, interstate
// allowed) and 7 (nothing learned), the supplier of the fixtures, materials, units and
// conversions, natures of operation and the tax situations.
#include "platform/db/DataSet.h"
#include <string>

#include "platform/db/Field.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/supplier_xml/DocumentosTeste.h"

namespace xmlimport_teste {

class BaseImportacao {
protected:
    // Protected, so that derived tests can add rows of their own. Cadastros and Material write
    // through it; the static helpers do not touch it.
    testing_db::TestDatabase t;

    // The keys are fixed, so call it once per database: a second call would insert the same rows
    // again.
    void Cadastros() {
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"CGC", "03456789000188"}, {"UF", "MS"}});
        t.Insert("KORVA_MAT.CATEGORIA_NOTA_ENTRADA",
                 {{"NUMERO_CATEGORIA", 5}, {"DESCRICAO", "COMPRA DE EMBALAGENS"}, {"INFORMAR_QTDE_AUX_MOV_ESTOQUE", 1}});
        t.Insert("KORVA_MAT.CATEGORIA_NOTA_ENTRADA", {{"NUMERO_CATEGORIA", 6}, {"DESCRICAO", "FRETE SOBRE COMPRAS"},
                                                      {"PERMITIR_TRANSP_INTERESTADUAL", 1}});
        // Category 7 gets no conversion rows at all below, which makes it the case where nothing
        // can be translated.
        t.Insert("KORVA_MAT.CATEGORIA_NOTA_ENTRADA", {{"NUMERO_CATEGORIA", 7}, {"DESCRICAO", "OUTRAS ENTRADAS"}});
        // The supplier is held in two tables joined by ID_ENTIDADE 501, with the same tax number
        // in both. Its state is SP and the company's is MS, so its goods cross a state border.
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 501}, {"NOME", "EMBALAGENS SERRA AZUL LTDA"}, {"UF", "SP"},
                                        {"CPF_CNPJ", "02711845000110"}});
        t.Insert("KORVA_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 10}, {"ID_ENTIDADE", 501}, {"CGC", "02711845000110"}});
        // The carrier is in MS, the same state as the company, unlike supplier 10.
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 601}, {"NOME", "TRANSPORTES RIO CLARO LTDA"}, {"UF", "MS"},
                                        {"CPF_CNPJ", "01543298000149"}});
        t.Insert("KORVA_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 20}, {"ID_ENTIDADE", 601}, {"CGC", "01543298000149"}});
        // Warehouses 1 and 5 belong to company 1, 3 and 9 to company 2, so a material can point at
        // a warehouse the importing company does not own.
        t.Insert("KORVA_MAT.ALMOXARIFADO", {{"CODIGO_ALMOXARIFADO", 1}, {"DESCRICAO", "EMBALAGENS"}, {"CODIGO_EMPRESA", 1}});
        t.Insert("KORVA_MAT.ALMOXARIFADO", {{"CODIGO_ALMOXARIFADO", 3}, {"DESCRICAO", "FILIAL"}, {"CODIGO_EMPRESA", 2}});
        t.Insert("KORVA_MAT.ALMOXARIFADO", {{"CODIGO_ALMOXARIFADO", 5}, {"DESCRICAO", "EXPEDICAO"}, {"CODIGO_EMPRESA", 1}});
        t.Insert("KORVA_MAT.ALMOXARIFADO", {{"CODIGO_ALMOXARIFADO", 9}, {"DESCRICAO", "OUTRA EMPRESA"}, {"CODIGO_EMPRESA", 2}});
        for (const char* u : {"UN", "CX", "KG", "PCT"}) t.Insert("KORVA_MAT.UNIDADE_MEDIDA", {{"UNIDADE", u}});
        Material(1000, "PAPEL KRAFT", "KG", 1);
        Material(1001, "CAIXA PAPELAO 40X30 PARDA", "UN", 1);
        // The one material with situation "B"; the others take the default "D". Its warehouse, 9,
        // belongs to company 2.
        Material(1002, "BANDEJA ISOPOR 22CM", "PCT", 9, "B");
        // Its own warehouse is 9, of company 2, but the stock rows below put it in 5 and 3. For
        // company 1 only warehouse 5 fits.
        Material(1003, "FITA ADESIVA 45MM", "UN", 9);
        Material(2001, "FRETE SOBRE COMPRAS", "UN", 1);
        // 1003 is kept in the company's 5 and the branch's 3; 1001 in the company's 1.
        t.Insert("KORVA_MAT.ESTOQUE", {{"CODIGO_MATERIAL", 1003}, {"CODIGO_ALMOXARIFADO", 5}});
        t.Insert("KORVA_MAT.ESTOQUE", {{"CODIGO_MATERIAL", 1003}, {"CODIGO_ALMOXARIFADO", 3}});
        t.Insert("KORVA_MAT.ESTOQUE", {{"CODIGO_MATERIAL", 1001}, {"CODIGO_ALMOXARIFADO", 1}});
        // Material 1001 is kept in UN and has a factor of 12 for CX. It is the only material with
        // a conversion.
        t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", 1001}, {"UNIDADE_MEDIDA_CONVERSAO", "CX"}, {"FATOR", 12}});
        // The only supplier code on record: CX-40 from supplier 10 means material 1001. Any other
        // code of that supplier has to be picked by hand.
        t.Insert("KORVA_MAT.MATERIAL_FORNECEDOR",
                 {{"CODIGO_FORNECEDOR", 10}, {"CODIGO_MATERIAL_FORNECEDOR", "CX-40"}, {"CODIGO_MATERIAL", 1001}});
        // The first pair is spelled out to fix the element type; the bare braces after it could
        // not be deduced alone.
        for (auto [c, tipo] : {std::pair<int, const char*>{2101, "FE"}, {2401, "FE"}, {1102, "DE"}, {2102, "FE"},
                               {1352, "DE"}, {2352, "FE"}})
            t.Insert("KORVA_MAT.NATUREZA_OPERACAO",
                     {{"CODIGO_NATUREZA_OPERACAO", c}, {"OPERACAO", "E"}, {"TIPO_NATUREZA", tipo}});
        // Only category 5 translates natures, 6101 to 2101 and 6401 to 2401. Both targets are
        // among the natures inserted above; the other four are there without a translation.
        for (auto [de, para] : {std::pair<int, int>{6101, 2101}, {6401, 2401}})
            t.Insert("KORVA_MAT.DEPARA_NATUREZA_OPERACAO",
                     {{"SEQUENCIAL_CATEGORIA_ENTRADA", 5}, {"CODIGO_NATUREZA_OPERACAO_DE", de},
                      {"CODIGO_NATUREZA_OPERACAO_PARA", para}});
        // Each of these situations translates to itself for category 5.
        for (const char* st : {"000", "010", "020", "090"}) {
            t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA", {{"CODIGO_SITUACAO_TRIBUTARIA", st}, {"CODIGO_TIPO_TRIBUTACAO", 1}});
            t.Insert("KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA",
                     {{"SEQUENCIAL_CATEGORIA_ENTRADA", 5}, {"CODIGO_ST_DE", st}, {"CODIGO_ST_PARA", st}});
        }
        // Situation 040 exists but has no translation row, so category 5 knows the code only as a
        // register entry.
        t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA", {{"CODIGO_SITUACAO_TRIBUTARIA", "040"}, {"CODIGO_TIPO_TRIBUTACAO", 2}});
        for (const char* ipi : {"053", "050"}) {
            t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA_IPI",
                     {{"CODIGO_SITUACAO_IPI", ipi}, {"OPERACAO", "E"}, {"CODIGO_TIPO_TRIBUTACAO", 1}});
            t.Insert("KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI",
                     {{"SEQUENCIAL_CATEGORIA_ENTRADA", 5}, {"CODIGO_SITUACAO_IPI_DE", ipi}, {"CODIGO_SITUACAO_IPI_PARA", ipi}});
        }
        // Situation 50 carries the rates 1.65 and 7.6, while 70 below has none. The translations
        // lead "01" to 50 and "06" to 70, so both kinds can be reached.
        t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS",
                 {{"CODIGO_SITUACAO_PIS_COFINS", 50}, {"OPERACAO", "E"}, {"CODIGO_TIPO_TRIBUTACAO", 1},
                  {"ALIQ_PIS_NAO_CUMULATIVO", 1.65}, {"ALIQ_COFINS_NAO_CUMULATIVO", 7.6}});
        t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS",
                 {{"CODIGO_SITUACAO_PIS_COFINS", 70}, {"OPERACAO", "E"}, {"CODIGO_TIPO_TRIBUTACAO", 2}});
        t.Insert("KORVA_MAT.DEPARA_ST_PIS_COFINS",
                 {{"SEQUENCIAL_CATEGORIA_ENTRADA", 5}, {"CODIGO_ST_PIS_COFINS_DE", "01"}, {"CODIGO_ST_PIS_COFINS_PARA", 50}});
        t.Insert("KORVA_MAT.DEPARA_ST_PIS_COFINS",
                 {{"SEQUENCIAL_CATEGORIA_ENTRADA", 5}, {"CODIGO_ST_PIS_COFINS_DE", "06"}, {"CODIGO_ST_PIS_COFINS_PARA", 70}});
    }
    // The clerk's picks in the NF-e of three items for the two rows the category did not know:
    // the tape (1003) and the kraft paper (1000), each row posted.
    static void EscolheMateriais(db::DataSet& grade) {
        // Rows count from 1. Row 1 is left as the import filled it, and each row is posted before
        // the cursor moves to the next.
        for (auto [linha, material] : {std::pair<int, const char*>{2, "1003"}, {3, "1000"}}) {
            grade.SetRecNo(linha);
            grade.Edit();
            grade.FieldByName("ProdutoPara")->SetAsString(material);
            grade.Post();
        }
    }
    // The clerk types into the grid's row as the grid writes a cell: the field set, the row posted.
    static void DigitaNaGrade(db::DataSet& g, int linha, const char* campo, const std::string& valor) {
        // Walks from the first row with linha - 1 steps, so linha 1 does not move and linha 3
        // moves twice.
        g.First();
        for (int i = 1; i < linha; ++i) g.Next();
        g.Edit();
        g.FieldByName(campo)->SetAsString(valor);
        g.Post();
    }
    // The current window over the NF-e of the three packaging items, company 1 in MS, loaded.
    template <class Janela>
    static void CarregaNfeTresItens(Janela& f) {
        // Works for any window type with these members. Company and state come first and agree
        // with the company row of Cadastros; the document is in place before ExecutaWS, and the
        // kind and key before CarregaDadosNotaFiscal, which takes no arguments.
        f.CodigoEmpresa = 1;
        f.UfEmpresa = "MS";
        f.XMLDocument1 = Fixture("nfe400_tres_itens.xml");
        f.ExecutaWS("NFE");
        f.nEspecie = "NFE";
        // The key contains 02711845000110, the tax number of supplier 10 in Cadastros.
        f.nChaveAcesso = "35240302711845000110550010000123451876543210";
        f.CarregaDadosNotaFiscal();
    }
    // Each material has a fiscal classification of its own: 70 + its last digit.
    void Material(int codigo, const char* nome, const char* unidade, int almox, const char* situacao = "D") {
        // The classification comes from the last digit: 1003 gives 73 and 1000 gives 70. Codes
        // ending alike get the same one, as 1001 and 2001 do with 71. The warehouse set here is
        // the material's own; stock rows are inserted separately.
        t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", codigo}, {"NOME", nome}, {"CODIGO_UNIDADE_MEDIDA", unidade},
                                        {"SITUACAO", situacao}, {"CODIGO_ALMOXARIFADO", almox},
                                        {"ID_CLASSIFICACAO_FISCAL", 70 + codigo % 10}});
    }
};

}  // namespace xmlimport_teste
