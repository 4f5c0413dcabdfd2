// The oldest import window's save: the supplier links it learns (found through the issuer's
// CNPJ, the code kept as its digits, a CT-e's components linked without code) and a refusal
// inside its transaction, which shows its box and stops quietly with everything undone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Field.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "purchasing/xmlimport/tests/JanelaAntigaTeste.h"
#include "testing/supplier_xml/BaseImportacao.h"
#include "testing/ui/Robot.h"

namespace {

using Janela = TF_Nota_Entrada_DE_PARA_Produtos;

class ImportacaoAntigaVinculos : public ::testing::Test, protected xmlimport_teste::BaseImportacao {
protected:
    uitest::Robot robot;

    void SetUp() override { Cadastros(); }

    // EMBALAGENS SERRA AZUL's NF-e 2.00: both rows "CX-40", mapped to material 1001.
    std::unique_ptr<Janela> NFe() {
        auto f = xmlimport_teste::AbreJanelaAntiga("nfe200_dois_itens.xml", "NFE");
        xmlimport_teste::CategoriaJanelaAntiga(*f, "5");
        xmlimport_teste::TituloJanelaAntiga(*f, "50.00");
        return f;
    }
    // The NF-e again, no invoice written yet: its grid mapped by the code as the XML writes it,
    // then every link gone, for the save to meet the ones a case makes.
    std::unique_ptr<Janela> NFeSemVinculos() {
        t.Exec("DELETE FROM KORVA_FIN.TITULO_PAGAR");
        t.Exec("DELETE FROM KORVA_MAT.ITEM_ENTRADA");
        t.Exec("DELETE FROM KORVA_MAT.NOTA_ENTRADA");
        t.Exec("DELETE FROM KORVA_MAT.MATERIAL_FORNECEDOR");
        Vinculo(1, 10, "CX-40", 1001);
        auto f = NFe();
        t.Exec("DELETE FROM KORVA_MAT.MATERIAL_FORNECEDOR");
        return f;
    }
    void Grava(Janela& f) {
        robot.ExpectMessage("Dados Importados com sucesso.");
        f.B_GravaClick(f.B_Grava);
        ASSERT_GT(f.SequencialGravado, 0);
    }
    void Vinculo(std::int64_t seq, std::int64_t fornecedor, const char* codigo, std::int64_t material) {
        t.Insert("KORVA_MAT.MATERIAL_FORNECEDOR", {{"SEQUENCIAL_MATERIAL_FORNECEDOR", seq},
                                                  {"CODIGO_FORNECEDOR", fornecedor},
                                                  {"CODIGO_MATERIAL_FORNECEDOR", codigo},
                                                  {"CODIGO_MATERIAL", material}});
    }
    // The code of a supplier's one link of a material: "-" when it has none, "" without link.
    std::string Codigos(std::int64_t fornecedor, std::int64_t material) {
        const std::string onde = " FROM KORVA_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_FORNECEDOR = " +
                                 std::to_string(fornecedor) + " AND CODIGO_MATERIAL = " + std::to_string(material);
        const std::int64_t n = Conta("SELECT COUNT(*)" + onde);
        if (n != 1) return n == 0 ? "" : std::to_string(n) + " links";
        return t.Scalar("SELECT NVL(CODIGO_MATERIAL_FORNECEDOR, '-')" + onde).Text();
    }
    std::int64_t Conta(const std::string& sql) { return t.Scalar(sql).Integer(); }
};

// The issuer's link of the material is found through its CNPJ and keeps only the digits of
// "CX-40": a new link is "40", a stored "99" becomes "40", a stored "CX-40" is the same text
// and stays. The carrier's link of the same material and the issuer's link of another
// material are someone else's and stay as they were, the latter's "40" beside the new one.
TEST_F(ImportacaoAntigaVinculos, TheIssuersLinkKeepsTheDigitsOfTheSuppliersCode) {
    struct Caso {
        const char* guardado;  // the issuer's link of 1001 before the save; none when null
        const char* depois;
    };
    for (const Caso c : {Caso{nullptr, "40"}, {"99", "40"}, {"CX-40", "CX-40"}, {"40", "40"}}) {
        auto f = NFeSemVinculos();
        // The carrier's (another CNPJ) link of 1001, first by its sequence.
        Vinculo(5, 20, "777", 1001);
        if (c.guardado) Vinculo(50, 10, c.guardado, 1001);
        // The issuer's link of another material, whose code has the same digits.
        Vinculo(60, 10, "40", 1003);
        Grava(*f);
        EXPECT_EQ(Codigos(10, 1001), c.depois) << (c.guardado ? c.guardado : "none");
        EXPECT_EQ(Codigos(20, 1001), "777");
        EXPECT_EQ(Codigos(10, 1003), "40");
    }
    // The new link: the next sequence, the material's name and its own unit.
    auto f = NFeSemVinculos();
    Grava(*f);
    const std::string link = " FROM KORVA_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_FORNECEDOR = 10 AND CODIGO_MATERIAL = 1001";
    EXPECT_GT(Conta("SELECT SEQUENCIAL_MATERIAL_FORNECEDOR" + link), 0);
    EXPECT_EQ(t.Scalar("SELECT CODIGO_UNIDADE_MEDIDA" + link).Text(),
              t.Scalar("SELECT CODIGO_UNIDADE_MEDIDA FROM KORVA_MAT.MATERIAL WHERE CODIGO_MATERIAL = 1001").Text());
    EXPECT_FALSE(t.Scalar("SELECT DESCRICAO" + link).IsNull());
}

// A CT-e's components have no supplier code: each mapped material is linked to the carrier
// without one; the issuer of the NF-e it carries is not the CT-e's and learns nothing.
TEST_F(ImportacaoAntigaVinculos, ACTesComponentsAreLinkedWithoutCode) {
    t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET NOTA_COMPLEMENTO = 1 WHERE NUMERO_CATEGORIA = 6");
    auto f = xmlimport_teste::AbreCTeMapeado();
    Grava(*f);
    EXPECT_EQ(Codigos(20, 1001), "-");
    EXPECT_EQ(Codigos(20, 1003), "-");
    EXPECT_EQ(Codigos(10, 1003), "");
    EXPECT_EQ(Codigos(10, 1001), "CX-40");
}

// A refusal met inside the save's transaction (the warehouse the material does not allow,
// the unit not registered as typed) shows its one box and stops quietly: no error window
// follows, and the links already learned are undone with the invoice.
TEST_F(ImportacaoAntigaVinculos, ARefusalInsideTheSaveShowsOnlyItsBoxAndUndoesTheLinks) {
    struct Caso {
        const char *muda, *desfaz;  // the material's unit, before the grid takes it
        std::int64_t almoxarifado;  // typed on the rows, 0 for the material's own
        const char *caption, *mensagem;
    };
    for (const Caso c :
         {Caso{"", "", 3, "Informação",
               "ATENÇÃO: O almoxarifado 3 não está permitido para o material/produto 1001!\nVerifique no Cadastro "
               "de Materiais, aba Estoque, os almoxarifados permitidos."},
          {"UPDATE KORVA_MAT.MATERIAL SET CODIGO_UNIDADE_MEDIDA = 'un' WHERE CODIGO_MATERIAL = 1001",
           "UPDATE KORVA_MAT.MATERIAL SET CODIGO_UNIDADE_MEDIDA = 'UN' WHERE CODIGO_MATERIAL = 1001", 0, "Nota Entrada",
           "Unidade de Medida informada não existe! Por Favor verifique!"}}) {
        if (*c.muda) t.Exec(c.muda);
        auto f = NFe();
        if (c.almoxarifado != 0) {
            db::DataSet& g = *f->RxMemoryData;
            f->Confere = false;
            for (g.First(); !g.Eof(); g.Next()) {
                g.Edit();
                g.FieldByName("CodigoAlmoxarifado")->SetAsInteger(c.almoxarifado);
                g.Post();
            }
            f->Confere = true;
        }
        // The save would learn the issuer's link of 1001 first.
        t.Exec("DELETE FROM KORVA_MAT.MATERIAL_FORNECEDOR");
        const std::size_t caixas = robot.Messages().size();
        robot.ExpectMessage(ui::mtInformation, c.mensagem);
        EXPECT_THROW(f->B_GravaClick(f->B_Grava), core::EAbort) << c.caption;
        ASSERT_EQ(robot.Messages().size(), caixas + 1) << c.caption;
        EXPECT_EQ(robot.Messages().back().caption, c.caption);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA"), 0) << c.caption;
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.MATERIAL_FORNECEDOR"), 0) << c.caption;
        if (*c.desfaz) t.Exec(c.desfaz);
        Vinculo(1, 10, "CX-40", 1001);
    }
}

// The oldest save's own checks: the PARA codes asked field by field (the first field any row
// lacks, whichever row), the product's box captioned "informação"; an inactive issuer in an
// error dialog, its text ending in a blank; a title of another supplier asks nothing.
TEST_F(ImportacaoAntigaVinculos, TheChecksAreTheOldestWindowsOwn) {
    struct Caso {
        const char *primeira, *segunda;  // the PARA field each row lacks
        const char *caption, *mensagem;
    };
    for (const Caso c : {Caso{"IpiPara", "CfopPara", "Informação", "Existe campo Para do CFOP que deve ser informado."},
                         {"CofinsPara", "IcmsPara", "Informação", "Existe campo Para do ICMS que deve ser informado."},
                         {"IpiPara", "ProdutoPara", "informação", "Existe campo Para do produto que deve ser informado."}}) {
        auto f = NFe();
        db::DataSet& g = *f->RxMemoryData;
        f->Confere = false;
        g.First();
        g.Edit();
        g.FieldByName(c.primeira)->SetAsString("");
        g.Post();
        g.Next();
        g.Edit();
        g.FieldByName(c.segunda)->SetAsString("");
        g.Post();
        f->Confere = true;
        robot.ExpectMessage(ui::mtInformation, c.mensagem);
        EXPECT_THROW(f->B_GravaClick(f->B_Grava), core::EAbort) << c.mensagem;
        ASSERT_FALSE(robot.Messages().empty());
        EXPECT_EQ(robot.Messages().back().caption, c.caption) << c.mensagem;
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA"), 0);
    }
    // The issuer made inactive after the load.
    {
        auto f = NFe();
        t.Exec("UPDATE KORVA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 501");
        robot.ExpectMessage(ui::mtError,
                            "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
        EXPECT_THROW(f->B_GravaClick(f->B_Grava), core::EAbort);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA"), 0);
        t.Exec("UPDATE KORVA_VEN.ENTIDADE SET ATIVA = 1 WHERE ID_ENTIDADE = 501");
    }
    // The title billed by the carrier instead: saved without a question.
    auto f = NFe();
    db::DataSet& titulos = *f->RxMTitulos;
    titulos.First();
    titulos.Edit();
    titulos.FieldByName("Fornecedor")->SetAsInteger(20);
    titulos.Post();
    Grava(*f);
    EXPECT_EQ(Conta("SELECT CODIGO_FORNECEDOR FROM KORVA_FIN.TITULO_PAGAR"), 20);
}

// The CT-e's carried documents show, in this order, their model, number, emission date,
// species, series and key.
TEST_F(ImportacaoAntigaVinculos, TheCarriedDocumentsShowTheirModelFirst) {
    auto f = xmlimport_teste::AbreJanelaAntiga("cte104_tres_documentos.xml", "CTE");
    std::vector<std::string> colunas;
    for (int i = 0; i < f->cxGridDBTableView1->ColumnCount(); ++i)
        colunas.push_back(f->cxGridDBTableView1->Columns(i)->Caption() + ":" +
                          f->cxGridDBTableView1->Columns(i)->FieldName());
    EXPECT_EQ(colunas, (std::vector<std::string>{"Modelo:Mod", "Nota:Nota", "Data Emissão:DataEmissao",
                                                 "Espécie:especie", "Série:serie", "Chave Acesso:chaveacesso"}));
    std::vector<std::string> modelos;
    db::DataSet& d = *f->RxMemoryDocRelacionados;
    for (d.First(); !d.Eof(); d.Next())
        modelos.push_back(d.FieldByName("Mod")->AsString() + "/" + d.FieldByName("especie")->AsString());
    std::sort(modelos.begin(), modelos.end());
    EXPECT_EQ(modelos, (std::vector<std::string>{"01/NF", "04/NFP", "NFe/NFe"}));
}

}  // namespace
