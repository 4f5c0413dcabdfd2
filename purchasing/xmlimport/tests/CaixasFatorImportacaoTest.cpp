// The newest import window's boxes, factor and grouping columns: the boxes or pieces counted
// on an item's first row are saved with the item, a factor typed in "Fator" gives the purchase
// and stock quantities (three decimals, halves to even) and reaches the save, a receiving unit
// chosen by its search brings the material's factor for it (a unit the material does not
// convert is refused), and a row marked "Agrupar Qtde*" gives its item its own quantity. Also
// what a category and a typed PIS/COFINS situation bring: the category's search, its service
// flag and transport modality on the header, the situation's rates and the net value as base.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"
#include "testing/supplier_xml/BaseImportacao.h"
#include "testing/supplier_xml/DocumentosTeste.h"
#include "testing/ui/Robot.h"

namespace {

using Janela = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

class CaixasFatorImportacao : public ::testing::Test, protected xmlimport_teste::BaseImportacao {
protected:
    uitest::Robot robot;

    void SetUp() override {
        Cadastros();
        // Category 5 counts boxes; the tape comes in units or in packs of ten.
        t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET UTILIZA_QUANTIDADE_CAIXA = 1 WHERE NUMERO_CATEGORIA = 5");
        t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", 1003}, {"UNIDADE_MEDIDA_CONVERSAO", "UN"}, {"FATOR", 1}});
        t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", 1003}, {"UNIDADE_MEDIDA_CONVERSAO", "PCT"}, {"FATOR", 10}});
    }

    // The NF-e of the boxes (1001, 50 CX of 12), the tape (400 UN) and the trays (20 PCT) under
    // category 5, shown as the clerk sees it.
    std::unique_ptr<Janela> Abre() {
        auto f = std::make_unique<Janela>(ui::Application);
        CarregaNfeTresItens(*f);
        f->edt_Data->SetDate(core::EncodeDate(2024, 3, 18));
        f->edt_CategoriaEntrada->SetText("5");
        f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
        f->vImportacaoSilenciosa = true;
        return f;
    }
    static ui::GridColumn* Coluna(Janela& f, const std::string& campo) {
        ui::DBGrid& g = *f.cxGrid1DBBandedTableView1;
        for (int i = 0; i < g.ColumnCount(); ++i)
            if (g.Columns(i)->FieldName() == campo) return g.Columns(i);
        return nullptr;
    }
    static int Linha(Janela& f, const char* de) {
        db::DataSet& g = *f.RxMemoryData;
        for (g.First(); !g.Eof(); g.Next())
            if (g.FieldByName("ProdutoDe")->AsString() == de) return g.RecNo();
        return 0;
    }
    // The clerk types into a cell as the grid takes it (rows counted from 0 there), the row
    // then left.
    static void Digita(Janela& f, const char* de, const char* campo, const std::string& texto) {
        f.cxGrid1DBBandedTableView1->UserEditCell(Linha(f, de) - 1, Coluna(f, campo), texto);
        if (f.RxMemoryData->State() == db::DataSetState::Edit) f.RxMemoryData->Post();
    }
    std::string Itens(std::int64_t nota) {
        auto q = NovaQuery({"SELECT CODIGO_MATERIAL, QUANTIDADE, VALOR_MERCADORIA, QUANTIDADE_CAIXA"
                            " FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                            std::to_string(nota) + " ORDER BY CODIGO_MATERIAL"});
        q->Open();
        std::string r;
        for (; !q->Eof(); q->Next())
            r += q->Fields(0)->AsString() + ":" + q->Fields(1)->AsString() + ":" + q->Fields(2)->AsString() + ":" +
                 (q->Fields(3)->IsNull() ? std::string("-") : q->Fields(3)->AsString()) + " ";
        return r;
    }
};

// The tape and the trays are one material: the item takes the boxes of its first row (the
// tape's 7, not the trays' 9 nor their sum); the boxes' item, counted on no row, none.
TEST_F(CaixasFatorImportacao, TheBoxesCountedOnAnItemsFirstRowAreSavedWithIt) {
    auto f = Abre();
    ASSERT_TRUE(f->cxGrid1DBBandedTableView1QtdeCxPc->Visible());
    for (auto [de, material] : {std::pair{"FT-ADES", "1003"}, {"BAND-22", "1003"}}) Digita(*f, de, "ProdutoPara", material);
    Digita(*f, "FT-ADES", "QtdeCxPc", "7");
    Digita(*f, "BAND-22", "QtdeCxPc", "9");
    const xmlimport::DadosImportacao d = f->DadosGravacao();
    ASSERT_EQ(d.linhas.size(), 3u);
    EXPECT_FALSE(d.linhas[static_cast<std::size_t>(Linha(*f, "CX-40") - 1)].qtdeCxPc.has_value());
    EXPECT_EQ(d.linhas[static_cast<std::size_t>(Linha(*f, "BAND-22") - 1)].qtdeCxPc, 9);
    f->B_GravaClick(f->B_Grava);
    ASSERT_GT(f->SequencialGravado, 0);
    // 400 UN of tape and 20 packs of ten trays: 600; 1,000.00 + 200.00.
    EXPECT_EQ(Itens(f->SequencialGravado), "1001:600:495:- 1003:600:1200:7 ");
}

// A marked row's quantity is its item's; its value still adds to the item's.
TEST_F(CaixasFatorImportacao, ARowMarkedToGroupGivesItsItemItsOwnQuantity) {
    auto f = Abre();
    for (auto [de, material] : {std::pair{"FT-ADES", "1003"}, {"BAND-22", "1003"}}) Digita(*f, de, "ProdutoPara", material);
    ui::GridColumn* agrupar = Coluna(*f, "AgruparMaterial");
    ASSERT_NE(agrupar, nullptr);
    EXPECT_EQ(agrupar->Caption(), "Agrupar Qtde*");
    f->cxGrid1DBBandedTableView1->UserToggleCheck(Linha(*f, "BAND-22") - 1, agrupar);
    const xmlimport::DadosImportacao d = f->DadosGravacao();
    for (auto [de, marcada] : {std::pair{"CX-40", false}, {"FT-ADES", false}, {"BAND-22", true}})
        EXPECT_EQ(d.linhas[static_cast<std::size_t>(Linha(*f, de) - 1)].agruparMaterial, marcada) << de;
    EXPECT_EQ(f->Label8->Caption(), "*Agrupar Qtde: Não somar a quantidade ao fazer a importação");
    f->B_GravaClick(f->B_Grava);
    ASSERT_GT(f->SequencialGravado, 0);
    EXPECT_EQ(Itens(f->SequencialGravado), "1001:600:495:- 1003:200:1200:- ");
}

// "Fator" typed: the purchase quantity is the supplier's, the stock quantity the supplier's
// times the factor to three decimals with halves to even, the row posted; the save writes the
// stock quantity and teaches the material's conversion of the supplier's unit the factor.
TEST_F(CaixasFatorImportacao, AFactorTypedGivesTheQuantitiesAndReachesTheSave) {
    t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", 1000}, {"UNIDADE_MEDIDA_CONVERSAO", "PCT"}, {"FATOR", 1}});
    auto f = Abre();
    Digita(*f, "FT-ADES", "ProdutoPara", "1003");
    Digita(*f, "BAND-22", "ProdutoPara", "1000");
    db::DataSet& g = *f->RxMemoryData;
    // Each row shows the factor of its material's conversion for the supplier's unit, the
    // material's stock unit and the supplier's unit price.
    for (auto [de, fator, compra, estoque, unitario] :
         {std::tuple{"CX-40", 12.0, 50.0, "UN", 10.0}, {"BAND-22", 1.0, 20.0, "KG", 10.0}}) {
        g.SetRecNo(Linha(*f, de));
        EXPECT_DOUBLE_EQ(g.FieldByName("FatorConversao")->AsFloat(), fator) << de;
        EXPECT_DOUBLE_EQ(g.FieldByName("QuantidadeCompra")->AsFloat(), compra) << de;
        EXPECT_EQ(g.FieldByName("UnidadeEstoque")->AsString(), estoque) << de;
        EXPECT_DOUBLE_EQ(g.FieldByName("ProdutoUnitario")->AsFloat(), unitario) << de;
    }
    // 20 packs: 20 × 0.123425 = 2.4685 halves to 2.468; 20 × 0.123475 = 2.4695 to 2.470.
    for (auto [fator, estoque] : {std::pair<const char*, double>{"0,123425", 2.468}, {"0,123475", 2.470}, {"2,5", 50}}) {
        SCOPED_TRACE(fator);
        f->cxGrid1DBBandedTableView1->UserEditCell(Linha(*f, "BAND-22") - 1, Coluna(*f, "FatorConversao"), fator);
        EXPECT_EQ(g.State(), db::DataSetState::Browse);
        EXPECT_DOUBLE_EQ(g.FieldByName("QuantidadeCompra")->AsFloat(), 20);
        EXPECT_DOUBLE_EQ(g.FieldByName("QuantidadeConvertida")->AsFloat(), estoque);
    }
    f->B_GravaClick(f->B_Grava);
    ASSERT_GT(f->SequencialGravado, 0);
    EXPECT_EQ(Itens(f->SequencialGravado), "1000:50:200:- 1001:600:495:- 1003:400:1000:- ");
    auto q = NovaQuery({"SELECT FATOR FROM KORVA_MAT.CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = 1000"
                        " AND UNIDADE_MEDIDA_CONVERSAO = 'PCT'"});
    q->Open();
    ASSERT_FALSE(q->IsEmpty());
    EXPECT_DOUBLE_EQ(q->Fields(0)->AsFloat(), 2.5);
}

// The receiving unit's search (units the material converts) brings that unit's factor; a unit
// typed that the material does not convert is refused and the row keeps its own.
TEST_F(CaixasFatorImportacao, AUnitChosenBringsItsFactorAndAnUnconvertedOneIsRefused) {
    t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", 1001}, {"UNIDADE_MEDIDA_CONVERSAO", "PCT"}, {"FATOR", 6}});
    auto f = Abre();
    db::DataSet& g = *f->RxMemoryData;
    const int caixas = Linha(*f, "CX-40");
    EXPECT_THROW(f->cxGrid1DBBandedTableView1->UserEditCell(caixas - 1, Coluna(*f, "UnidadeMaterial"), "KG"),
                 xmlimport::EDocumentoFornecedor);
    g.Cancel();
    g.SetRecNo(caixas);
    EXPECT_EQ(g.FieldByName("UnidadeMaterial")->AsString(), "CX");
    std::string oferecidas;
    robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& d) {
        auto& p = static_cast<TF_PesquisaGlobal&>(d);
        for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) oferecidas += p.Query->Fields(0)->AsString() + " ";
        ASSERT_TRUE(p.Query->Locate("Código", db::Value(std::string("PCT"))));
        robot.Click(robot.Get(d, "B_OK"));
    });
    f->cxGrid1DBBandedTableView1->UserButtonClick(caixas - 1, Coluna(*f, "UnidadeMaterial"));
    EXPECT_EQ(oferecidas, "CX PCT ");
    EXPECT_EQ(g.State(), db::DataSetState::Browse);
    EXPECT_EQ(g.FieldByName("UnidadeMaterial")->AsString(), "PCT");
    EXPECT_DOUBLE_EQ(g.FieldByName("FatorConversao")->AsFloat(), 6);
    EXPECT_DOUBLE_EQ(g.FieldByName("QuantidadeConvertida")->AsFloat(), 300);
    // The public lookup upper-cases the unit; a unit without conversion changes nothing.
    for (auto [unidade, fator] : {std::pair{"cx", 12.0}, {"KG", 12.0}, {"pct", 6.0}}) {
        f->AtualizaFatorConversao("1001", unidade);
        EXPECT_DOUBLE_EQ(g.FieldByName("FatorConversao")->AsFloat(), fator) << unidade;
        EXPECT_EQ(g.State(), db::DataSetState::Browse);
    }
}

// "..." and F3 in the category list the categories; the one chosen is taken as if typed.
TEST_F(CaixasFatorImportacao, TheCategorysSearchTakesTheCodeChosen) {
    auto f = std::make_unique<Janela>(ui::Application);
    CarregaNfeTresItens(*f);
    f->edt_Data->SetDate(core::EncodeDate(2024, 3, 18));
    std::vector<std::string> oferecidas;
    auto escolhe = [&](std::int64_t codigo) {
        robot.OnModal("TF_PesquisaGlobal5", [&, codigo](ui::Form& d) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(d);
            oferecidas.clear();
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                oferecidas.push_back(p.Query->Fields(0)->AsString() + " " + p.Query->Fields(1)->AsString());
            if (codigo == 0) {
                robot.Click(*p.B_Cancela);
                return;
            }
            ASSERT_TRUE(p.Query->Locate(p.Query->Fields(0)->FieldName(), db::Value(codigo)));
            robot.Click(*p.B_OK);
        });
    };
    escolhe(0);
    f->b_PesquisaClick(f->b_Pesquisa);
    EXPECT_EQ(oferecidas, (std::vector<std::string>{"5 COMPRA DE EMBALAGENS", "6 FRETE SOBRE COMPRAS", "7 OUTRAS ENTRADAS"}));
    EXPECT_EQ(f->edt_CategoriaEntrada->Text(), "");
    EXPECT_TRUE(f->RxMemoryData->IsEmpty());
    escolhe(5);
    ui::Word f3 = ui::VK_F3;
    f->edt_CategoriaEntradaKeyDown(f->edt_CategoriaEntrada, f3, {});
    EXPECT_EQ(f->edt_CategoriaEntrada->Text(), "5");
    EXPECT_EQ(f->lblCategoria->Caption(), "COMPRA DE EMBALAGENS");
    EXPECT_EQ(f->RxMemoryData->RecordCount(), 3);
}

// A service category's invoice has its products' total as the service value and no products'
// total; the category's transport modality goes on the header. Another category takes both
// off again.
TEST_F(CaixasFatorImportacao, TheCategorysServiceFlagAndTransportModalityReachTheHeader) {
    t.Insert("KORVA_MAT.MODALIDADE_TRANSPORTE", {{"ID_MODALIDADE_TRANSPORTE", 3}, {"CODIGO_MODALIDADE_TRANSPORTE", "01"},
                                                {"DESCRICAO_MODALIDADE_TRANSP", "RODOVIARIO"}});
    t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET SERVICOS = 1, ID_MODALIDADE_TRANSPORTE = 3 WHERE NUMERO_CATEGORIA = 7");
    auto f = Abre();
    for (auto [de, material] : {std::pair{"FT-ADES", "1003"}, {"BAND-22", "1003"}}) Digita(*f, de, "ProdutoPara", material);
    EXPECT_FALSE(f->vCategoriaServico);
    EXPECT_EQ(f->vIdModalidadeTransporte, 0);
    f->edt_CategoriaEntrada->SetText("7");
    f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
    EXPECT_TRUE(f->vCategoriaServico);
    EXPECT_EQ(f->vIdModalidadeTransporte, 3);
    const xmlimport::DadosImportacao d = f->DadosGravacao();
    EXPECT_TRUE(d.categoriaServico);
    EXPECT_EQ(d.idModalidadeTransporte, 3);
    f->B_GravaClick(f->B_Grava);
    ASSERT_GT(f->SequencialGravado, 0);
    auto q = NovaQuery({"SELECT TOTAL_PRODUTOS, VALOR_SERVICO, ID_MODALIDADE_TRANSPORTE FROM KORVA_MAT.NOTA_ENTRADA"
                        " WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(f->SequencialGravado)});
    q->Open();
    EXPECT_DOUBLE_EQ(q->Fields(0)->AsFloat(), 0);
    EXPECT_DOUBLE_EQ(q->Fields(1)->AsFloat(), 1700);
    EXPECT_EQ(q->Fields(2)->AsInteger(), 3);
    f->edt_CategoriaEntrada->SetText("5");
    f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
    EXPECT_FALSE(f->vCategoriaServico);
    EXPECT_EQ(f->vIdModalidadeTransporte, 0);
}

// The tape's supplier sent it without PIS/COFINS (06, mapped to the untaxed 70): the clerk types
// the taxed 50, whose rates come in and whose base is the row's net value; typing 70 again
// gives 0. The save credits what the grid shows.
TEST_F(CaixasFatorImportacao, APisCofinsSituationTypedBringsItsRatesAndTheNetValueAsBase) {
    t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", 1000}, {"UNIDADE_MEDIDA_CONVERSAO", "PCT"}, {"FATOR", 1}});
    auto f = Abre();
    Digita(*f, "FT-ADES", "ProdutoPara", "1003");
    Digita(*f, "BAND-22", "ProdutoPara", "1000");
    db::DataSet& g = *f->RxMemoryData;
    const int fita = Linha(*f, "FT-ADES");
    g.SetRecNo(fita);
    ASSERT_EQ(g.FieldByName("CofinsPara")->AsString(), "70");
    const core::Currency liquido = g.FieldByName("ProdutoValorLiquido")->AsCurrency();
    for (auto [situacao, pis, cofins] : {std::tuple{"50", 1.65, 7.6}, {"70", 0.0, 0.0}, {"50", 1.65, 7.6}}) {
        SCOPED_TRACE(situacao);
        Digita(*f, "FT-ADES", "CofinsPara", situacao);
        g.SetRecNo(fita);
        EXPECT_DOUBLE_EQ(g.FieldByName("AliquotaPis")->AsFloat(), pis);
        EXPECT_DOUBLE_EQ(g.FieldByName("AliquotaCofins")->AsFloat(), cofins);
    }
    f->B_GravaClick(f->B_Grava);
    ASSERT_GT(f->SequencialGravado, 0);
    auto q = NovaQuery({"SELECT CREDITA_PIS, ALIQUOTA_PIS, ALIQUOTA_COFINS, BASE_CALCULO_PIS, BASE_CALCULO_COFINS"
                        " FROM KORVA_MAT.ITEM_ENTRADA WHERE CODIGO_MATERIAL = 1003 AND SEQUENCIAL_NOTA_ENTRADA = " +
                        std::to_string(f->SequencialGravado)});
    q->Open();
    ASSERT_FALSE(q->IsEmpty());
    EXPECT_EQ(q->Fields(0)->AsInteger(), 1);
    EXPECT_DOUBLE_EQ(q->Fields(1)->AsFloat(), 1.65);
    EXPECT_DOUBLE_EQ(q->Fields(2)->AsFloat(), 7.6);
    EXPECT_EQ(q->Fields(3)->AsCurrency(), liquido);
    EXPECT_EQ(q->Fields(4)->AsCurrency(), liquido);
}

}  // namespace
