// The oldest layouts' import window between the load and the save: a material is received in
// its own unit and only the supplier's unit gives it a factor; typed orders that do not buy a
// material leave its row without warehouse and direct application; and the save takes the
// supplier's unit, the factor and the stock quantity the clerk left in the grid.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "purchasing/xmlimport/tests/JanelaAntigaTeste.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"
#include "testing/supplier_xml/BaseImportacao.h"
#include "testing/supplier_xml/DocumentosTeste.h"
#include "testing/ui/Robot.h"

namespace {

using Janela = TF_Nota_Entrada_DE_PARA_Produtos;

class ImportacaoAntigaGrade : public ::testing::Test, protected xmlimport_teste::BaseImportacao {
protected:
    uitest::Robot robot;

    void SetUp() override { Cadastros(); }

    std::unique_ptr<Janela> Abre(const std::string& arquivo, const char* especie) {
        return xmlimport_teste::AbreJanelaAntiga(arquivo, especie);
    }
    static void Categoria(Janela& f, const char* categoria) { xmlimport_teste::CategoriaJanelaAntiga(f, categoria); }
    // The NF-e's one title valued as its items, then "&Importar": the written items' rows.
    std::string GravaComTitulo(Janela& f, const char* valor) {
        xmlimport_teste::TituloJanelaAntiga(f, valor);
        robot.ExpectMessage("Dados Importados com sucesso.");
        f.B_GravaClick(f.B_Grava);
        EXPECT_GT(f.SequencialGravado, 0);
        return " FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(f.SequencialGravado);
    }
    // The clerk types into the grid's row as the grid writes a cell: the field set, the row posted.
    static void Digita(Janela& f, int linha, const char* campo, const std::string& valor) {
        DigitaNaGrade(*f.RxMemoryData, linha, campo, valor);
    }
    static std::string Celula(Janela& f, int linha, const char* campo) {
        db::DataSet& g = *f.RxMemoryData;
        g.First();
        for (int i = 1; i < linha; ++i) g.Next();
        return g.FieldByName(campo)->IsNull() ? std::string("<nulo>") : g.FieldByName(campo)->AsString();
    }
    std::string Texto(const std::string& sql) {
        const db::Value v = t.Scalar(sql);
        return v.IsNull() ? std::string("<nulo>") : v.Text();
    }
    double Numero(const std::string& sql) {
        const db::Value v = t.Scalar(sql);
        return v.IsInteger() ? static_cast<double>(v.Integer()) : v.Float();
    }
    std::int64_t Notas() { return t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA").Integer(); }
};

// The boxes come in CX, which material 1001 (kept in UN) converts at 12: the row shows the
// material's own UN with the factor of the supplier's CX. A factor of 10 typed into both rows
// makes (3 + 2) x 10 = 50 units, the invoice's item says so in UN, and the CX conversion
// learns the 10 (it would stay 12, and the item 60, if the save read the load's rows).
TEST_F(ImportacaoAntigaGrade, TheMaterialsOwnUnitReceivesAndATypedFactorIsSaved) {
    auto f = Abre("nfe200_dois_itens.xml", "NFE");
    Categoria(*f, "5");
    ASSERT_EQ(f->RxMemoryData->RecordCount(), 2);
    for (int linha : {1, 2}) {
        EXPECT_EQ(Celula(*f, linha, "UnidadeMedida"), "CX");
        EXPECT_EQ(Celula(*f, linha, "UnidadeMaterial"), "UN");
        EXPECT_EQ(Celula(*f, linha, "FatorConversao"), "12");
    }
    EXPECT_EQ(Celula(*f, 1, "QuantidadeConvertida"), "36");
    for (int linha : {1, 2}) Digita(*f, linha, "FatorConversao", "10");
    EXPECT_EQ(Celula(*f, 1, "QuantidadeConvertida"), "30");
    EXPECT_EQ(Celula(*f, 2, "QuantidadeConvertida"), "20");

    const std::string item = GravaComTitulo(*f, "50.00");
    EXPECT_EQ(Numero("SELECT QUANTIDADE" + item), 50.0);
    EXPECT_EQ(Numero("SELECT QUANTIDADE_CONVERSAO" + item), 5.0);
    EXPECT_EQ(Texto("SELECT UNIDADE_ENTRADA" + item), "UN");
    EXPECT_EQ(Texto("SELECT CODIGO_UNIDADE_MEDIDA" + item), "UN");
    EXPECT_EQ(Numero("SELECT FATOR FROM KORVA_MAT.CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = 1001 AND "
                     "UNIDADE_MEDIDA_CONVERSAO = 'CX'"),
              10.0);
}

// The CT-e 1.04's freight (580.00) and toll (40.00) have no unit of their own, and category 6 is
// no complement's: they need a quantity. Each row mapped to its material, then what the clerk
// types into the grid decides what is written.
struct CasoComponente {
    const char *unidade, *fator;  // as typed, with a decimal comma
    const char* recebe;           // the freight's receiving unit typed over the material's own
    bool grava;
    const char* quantidade;   // of each item
    std::int64_t conversoes;  // the components' UN conversions learned at the factor typed
    const char* entradas;     // the freight's and the toll's UNIDADE_ENTRADA
};

void PrintTo(const CasoComponente& c, std::ostream* os) {
    *os << "unidade '" << c.unidade << "', fator '" << c.fator << "', recebe '" << c.recebe << "'";
}

class ImportacaoAntigaComponente : public ImportacaoAntigaGrade,
                                   public ::testing::WithParamInterface<CasoComponente> {};

TEST_P(ImportacaoAntigaComponente, SavesWithTheUnitAndFactorTypedIntoTheGrid) {
    const CasoComponente& c = GetParam();
    xmlimport::EsqueceParametrosCteGravados();
    // The tape converts its own UN: no factor for a component, whose unit is none.
    t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", 1003}, {"UNIDADE_MEDIDA_CONVERSAO", "UN"}, {"FATOR", 1}});
    auto f = xmlimport_teste::AbreCTeMapeado();
    ASSERT_EQ(f->RxMemoryData->RecordCount(), 2);
    for (int linha : {1, 2}) {
        EXPECT_EQ(Celula(*f, linha, "QuantidadeConvertida"), "<nulo>");
        if (*c.unidade) Digita(*f, linha, "UnidadeMedida", c.unidade);
        if (*c.fator) Digita(*f, linha, "FatorConversao", c.fator);
        if (*c.recebe && linha == 1) Digita(*f, linha, "UnidadeMaterial", c.recebe);
    }
    if (!c.grava) {
        robot.ExpectMessage("Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é necessário "
                            "que a quantidade esteja preenchida! Por Favor Verifique os itens!");
        EXPECT_THROW(f->B_GravaClick(f->B_Grava), core::Exception);
        EXPECT_EQ(Notas(), 0);
        return;
    }
    robot.ExpectMessage("Dados Importados com sucesso.");
    f->B_GravaClick(f->B_Grava);
    ASSERT_GT(f->SequencialGravado, 0);
    const std::string itens =
        " FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(f->SequencialGravado);
    EXPECT_EQ(Numero("SELECT COUNT(*)" + itens + " AND QUANTIDADE = " + c.quantidade), 2.0);
    EXPECT_EQ(Texto("SELECT MAX(CASE WHEN CODIGO_MATERIAL = 1001 THEN UNIDADE_ENTRADA END) || '/' || "
                    "MAX(CASE WHEN CODIGO_MATERIAL = 1003 THEN UNIDADE_ENTRADA END)" + itens),
              c.entradas);
    // The unit the item is counted in is the receiving one too.
    EXPECT_EQ(Numero("SELECT COUNT(*)" + itens + " AND CODIGO_UNIDADE_MEDIDA = UNIDADE_ENTRADA"), 2.0);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_MAT.CONVERSAO_UNIDADE WHERE UNIDADE_MEDIDA_CONVERSAO = 'UN' "
                     "AND CODIGO_MATERIAL IN (1001, 1003) AND FATOR = 2.5"),
              static_cast<double>(c.conversoes));
}

INSTANTIATE_TEST_SUITE_P(Casos, ImportacaoAntigaComponente,
                         ::testing::Values(CasoComponente{"", "", "", false, "0", 0, ""},
                                           CasoComponente{"", "1", "", true, "1", 0, "UN/UN"},
                                           CasoComponente{"UN", "2,5", "CX", true, "2.5", 2, "CX/UN"}));

// The order decides the boxes' warehouse and direct application only when it buys them: a
// request of direct application in warehouse 5 gives 5 and 1; an order of the tape alone
// leaves the row with neither (0 and 0); without orders the material's own warehouse 1.
TEST_F(ImportacaoAntigaGrade, TypedOrdersThatDoNotBuyTheMaterialLeaveItWithoutWarehouse) {
    for (auto [ordem, material, id] : {std::tuple{15, 1001, 801}, {16, 1003, 802}}) {
        t.Insert("KORVA_MAT.ORDEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", ordem},
                                            {"CODIGO_EMPRESA", 1}, {"CODIGO_FORNECEDOR", 10}});
        t.Insert("KORVA_MAT.ITEM_COMPRA", {{"ID_ITEM_COMPRA", id}, {"ANO_ORDEM_COMPRA", 2024},
                                           {"NUMERO_ORDEM_COMPRA", ordem}, {"SEQUENCIAL_ITEM_COMPRA", 1},
                                           {"CODIGO_MATERIAL", material}, {"QUANTIDADE", 1}, {"VALOR_TOTAL", 1.0}});
        t.Insert("KORVA_MAT.SOLICITACAO_COMPRA",
                 {{"ID_SOLICITACAO_COMPRA", id}, {"ID_ITEM_COMPRA", id}, {"TIPO", 2}, {"CODIGO_ALMOXARIFADO", 5}});
    }
    struct Caso {
        const char* ordem;
        const char *almoxarifado, *aplicacao;
    };
    const Caso casos[] = {{"", "1", "0"}, {"2024/16", "0", "0"}, {"2024/15", "5", "1"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ordem);
        // Typed before the category, the rows are built with the order; typed after, the
        // current row follows it.
        for (bool antes : {true, false}) {
            auto f = Abre("nfe200_dois_itens.xml", "NFE");
            if (antes && *c.ordem) f->AdicionaOrdemCompra(c.ordem);
            Categoria(*f, "5");
            if (!antes && *c.ordem) f->AdicionaOrdemCompra(c.ordem);
            EXPECT_EQ(Celula(*f, 1, "ProdutoPara"), "1001");
            EXPECT_EQ(Celula(*f, 1, "CodigoAlmoxarifado"), c.almoxarifado) << antes;
            EXPECT_EQ(Celula(*f, 1, "AplicacaoDireta"), c.aplicacao) << antes;
        }
    }
}

// Both box rows make one item, which takes the first row's codes and warehouse: the second
// row's warehouse 5 (where the boxes are not kept) and its CFOP 2102 typed over are not the
// item's.
TEST_F(ImportacaoAntigaGrade, AnItemTakesTheCodesAndWarehouseOfItsFirstRow) {
    auto f = Abre("nfe200_dois_itens.xml", "NFE");
    Categoria(*f, "5");
    Digita(*f, 2, "CodigoAlmoxarifado", "5");
    Digita(*f, 2, "CfopPara", "2102");
    EXPECT_EQ(Celula(*f, 2, "CfopPara"), "2102");
    const std::string item = GravaComTitulo(*f, "50.00");
    EXPECT_EQ(Texto("SELECT COUNT(*) || '/' || MAX(CODIGO_ALMOXARIFADO) || '/' || MAX(CODIGO_NATUREZA_OPERACAO)" + item),
              "1/1/2101");
}

// A CFOP typed over the learned 2101 brings its nature's default IPI situation: 2102's 053; 2401
// has none and the row keeps the learned 050; 2352's 099 is not registered, shows its box and
// leaves 050. The decoy 2101 defaults to 050 too, and the load does not apply defaults.
TEST_F(ImportacaoAntigaGrade, ATypedCfopBringsItsNaturesDefaultIpi) {
    for (auto [cfop, ipi] : {std::pair{2101, "050"}, {2102, "053"}, {2352, "099"}})
        t.Exec("UPDATE KORVA_MAT.NATUREZA_OPERACAO SET CST_PADRAO_IPI = '" + std::string(ipi) +
               "' WHERE CODIGO_NATUREZA_OPERACAO = " + std::to_string(cfop));
    t.Exec("UPDATE KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI SET CODIGO_SITUACAO_IPI_PARA = '053' "
           "WHERE CODIGO_SITUACAO_IPI_DE = '050'");
    struct Caso {
        const char *cfop, *ipi;
    };
    for (const Caso c : {Caso{"2102", "053"}, Caso{"2401", "050"}}) {
        auto f = Abre("nfe200_dois_itens.xml", "NFE");
        Categoria(*f, "5");
        // Learned: the XML's 50 goes to 053 here, whatever 2101 would say.
        ASSERT_EQ(Celula(*f, 1, "IpiPara"), "053");
        Digita(*f, 1, "IpiPara", "050");
        Digita(*f, 1, "CfopPara", c.cfop);
        EXPECT_EQ(Celula(*f, 1, "IpiPara"), c.ipi) << c.cfop;
    }
    auto f = Abre("nfe200_dois_itens.xml", "NFE");
    Categoria(*f, "5");
    Digita(*f, 1, "IpiPara", "050");
    db::DataSet& g = *f->RxMemoryData;
    g.First();
    g.Edit();
    robot.ExpectMessage("IPI inválido.");
    EXPECT_THROW(g.FieldByName("CfopPara")->SetAsString("2352"), core::EAbort);
    EXPECT_EQ(g.FieldByName("IpiPara")->AsString(), "050");
}

// The category's search lists every category by description; the one chosen, by the button or
// by F3 in the edit, is typed in and left, which builds the rows. Cancelled, nothing changes.
TEST_F(ImportacaoAntigaGrade, TheCategorySearchTypesTheChosenOneAndLeavesTheEdit) {
    auto f = Abre("nfe200_dois_itens.xml", "NFE");
    f->edt_Data->SetDate(core::EncodeDate(2024, 3, 18));
    std::vector<std::string> oferecidas;
    auto escolhe = [&](const char* codigo) {
        robot.OnModal("TF_PesquisaGlobal5", [&, codigo](ui::Form& d) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(d);
            oferecidas.clear();
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                oferecidas.push_back(p.Query->Fields(0)->AsString() + " " + p.Query->Fields(1)->AsString());
            if (!*codigo) {
                robot.Click(*p.B_Cancela);
                return;
            }
            ASSERT_TRUE(p.Query->Locate(p.Query->Fields(0)->FieldName(), db::Value(std::int64_t{std::stoll(codigo)})));
            robot.Click(*p.B_OK);
        });
    };
    escolhe("");
    f->b_PesquisaClick(f->b_Pesquisa);
    EXPECT_EQ(oferecidas, (std::vector<std::string>{"5 COMPRA DE EMBALAGENS", "6 FRETE SOBRE COMPRAS", "7 OUTRAS ENTRADAS"}));
    EXPECT_EQ(f->edt_CategoriaEntrada->Text(), "");
    EXPECT_TRUE(f->RxMemoryData->IsEmpty());
    escolhe("5");
    ui::Word f3 = ui::VK_F3;
    f->edt_CategoriaEntradaKeyDown(f->edt_CategoriaEntrada, f3, {});
    EXPECT_EQ(f->edt_CategoriaEntrada->Text(), "5");
    EXPECT_EQ(f->lblCategoria->Caption(), "COMPRA DE EMBALAGENS");
    EXPECT_EQ(f->RxMemoryData->RecordCount(), 2);
}

}  // namespace
