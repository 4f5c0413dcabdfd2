// The item grid's quantity and reduction columns of the newest import window: the stock and
// purchase quantities are typed only under a return or complement category, the boxes or
// pieces column shows for a category that counts them, and "% Redução" shows for a taxed
// supplier situation that reduces the base and takes a value only for a PARA ICMS that
// reduces it. The DE/PARA tax columns give up the focus while the entry-tax rules fill them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "testing/supplier_xml/BaseImportacao.h"
#include "testing/supplier_xml/DocumentosTeste.h"
#include "testing/ui/Robot.h"

namespace {

using xmlimport_teste::Fixture;
using Janela = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

// Runs the import window against a test database by calling its event handlers directly, then
// reads the result from the grid columns, the in-memory rows and, at the end, the saved items. The
// tests open the window through one helper that loads the same NF-e, sets the date and enters
// category 5. Changes made to the tables afterwards show once a handler runs again, so each step
// updates a table or field first and then calls the category or date handler. Rows are addressed
// by their position, which makes the current record part of the state shared between helpers and
// tests.
class ColunasImportacao : public ::testing::Test, protected xmlimport_teste::BaseImportacao {
protected:
    uitest::Robot robot;

    void SetUp() override {
        Cadastros();
        // Situation 070, taxed, is one of the two that the reduction test expects to be accepted.
        t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA", {{"CODIGO_SITUACAO_TRIBUTARIA", "070"}, {"CODIGO_TIPO_TRIBUTACAO", 1}});
    }

    // The NF-e of the three packaging items (ICMS 000, 010 and 020) under category 5.
    std::unique_ptr<Janela> Abre() {
        auto f = std::make_unique<Janela>(ui::Application);
        CarregaNfeTresItens(*f);
        // A date after 1 March 2024, which the focus test sets as the start of the entry-tax
        // rules.
        f->edt_Data->SetDate(core::EncodeDate(2024, 3, 18));
        Categoria(*f, "5");
        return f;
    }
    static void Categoria(Janela& f, const char* numero) {
        f.edt_CategoriaEntrada->SetText(numero);
        // The exit handler is called by hand because no focus leaves the edit here. It is what
        // reads the category again and sets up the columns.
        f.edt_CategoriaEntradaExit(f.edt_CategoriaEntrada);
    }
    // The reduction typed into a row; the refusal's text, "" when taken.
    static std::string Reducao(Janela& f, int linha, const char* icmsPara, double reducao) {
        db::DataSet& g = *f.RxMemoryData;
        g.SetRecNo(linha);
        g.Edit();
        // The ICMS goes in before the reduction, which is judged against it at the moment the
        // value is set.
        g.FieldByName("IcmsPara")->SetAsString(icmsPara);
        try {
            g.FieldByName("ReducaoIcms")->SetAsFloat(reducao);
        } catch (const xmlimport::EDocumentoFornecedor& e) {
            // A refusal returns before Post, so the row is still being edited and the caller has
            // to cancel it.
            return e.what();
        }
        g.Post();
        return {};
    }
};

TEST_F(ColunasImportacao, QuantitiesAreTypedOnlyUnderAReturnOrComplementAndBoxesShowWhereCounted) {
    auto f = Abre();
    // The starting point under category 5: both quantities locked and the boxes column hidden.
    EXPECT_TRUE(f->cxGrid1DBBandedTableView1QuantidadeConvertida->ReadOnly());
    EXPECT_TRUE(f->cxGrid1DBBandedTableView1QuantidadeCompra->ReadOnly());
    EXPECT_FALSE(f->cxGrid1DBBandedTableView1QtdeCxPc->Visible());
    // Every later category reconfigures the columns over the same rows.
    for (auto [devolucao, complemento, caixa, editavel] :
         {std::tuple{1, 0, 0, true}, {0, 1, 1, true}, {0, 0, 1, false}, {1, 1, 0, true}, {0, 0, 0, false}}) {
        // Category 7 is rewritten in place, so entering the same number again has to read the
        // table anew. The quantities open for a return, a complement or both, and the boxes column
        // follows its own flag. The last case locks and hides again after an open one.
        t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET DEVOLUCAO = " + std::to_string(devolucao) +
               ", NOTA_COMPLEMENTO = " + std::to_string(complemento) +
               ", UTILIZA_QUANTIDADE_CAIXA = " + std::to_string(caixa) + " WHERE NUMERO_CATEGORIA = 7");
        Categoria(*f, "7");
        SCOPED_TRACE(std::to_string(devolucao) + "/" + std::to_string(complemento) + "/" + std::to_string(caixa));
        EXPECT_EQ(f->cxGrid1DBBandedTableView1QuantidadeConvertida->ReadOnly(), !editavel);
        EXPECT_EQ(f->cxGrid1DBBandedTableView1QuantidadeCompra->ReadOnly(), !editavel);
        EXPECT_EQ(f->cxGrid1DBBandedTableView1QtdeCxPc->Visible(), caixa == 1);
        // Setting up the columns again neither reloads nor loses rows.
        EXPECT_EQ(f->RxMemoryData->RecordCount(), 3);
    }
}

TEST_F(ColunasImportacao, ReductionColumnFollowsTheCurrentRowsSupplierSituation) {
    // 020 reduces the base; 010 would, but is not taxed.
    t.Exec("UPDATE KORVA_FIS.SITUACAO_TRIBUTARIA SET CODIGO_TIPO_REDUCAO = 1"
           " WHERE CODIGO_SITUACAO_TRIBUTARIA IN ('020', '010')");
    t.Exec("UPDATE KORVA_FIS.SITUACAO_TRIBUTARIA SET CODIGO_TIPO_TRIBUTACAO = 2 WHERE CODIGO_SITUACAO_TRIBUTARIA = '010'");
    auto f = Abre();
    // Rows 1, 2 and 3 carry 000, 010 and 020. Row 3 comes first and last to show that the column
    // returns after being hidden.
    for (auto [linha, visivel] : {std::pair{3, true}, {1, false}, {2, false}, {3, true}}) {
        // The row is chosen before the category is entered, because the handler looks at the
        // current row's situation.
        f->RxMemoryData->SetRecNo(linha);
        Categoria(*f, "5");
        SCOPED_TRACE(linha);
        EXPECT_EQ(f->cxGrid1DBBandedTableView1ReducaoIcms->Visible(), visivel);
    }
    // A taxed situation that stops reducing drops the reduction of the row being edited.
    EXPECT_EQ(Reducao(*f, 3, "020", 10), "");
    EXPECT_EQ(f->RxMemoryData->FieldByName("ReducaoIcms")->AsFloat(), 10);
    t.Exec("UPDATE KORVA_FIS.SITUACAO_TRIBUTARIA SET CODIGO_TIPO_REDUCAO = 0 WHERE CODIGO_SITUACAO_TRIBUTARIA = '020'");
    // The row is opened for editing first, so that the handler can write the zero into it.
    f->RxMemoryData->Edit();
    Categoria(*f, "5");
    EXPECT_FALSE(f->cxGrid1DBBandedTableView1ReducaoIcms->Visible());
    EXPECT_EQ(f->RxMemoryData->FieldByName("ReducaoIcms")->AsFloat(), 0);
}

TEST_F(ColunasImportacao, ReductionIsTakenOnlyForAReducingIcmsAndARefusalIsClearedBackToTheIcms) {
    auto f = Abre();
    // Two refusals: this one for an ICMS that does not reduce the base, the next for a blank ICMS.
    const std::string outro = "Não é possível informar o % Redução para o ICMS Informado. Por Favor, Verifique!";
    const std::string sem = "Para informar uma % Redução é necessário informar o ICMS. Por Favor, Verifique!";
    for (auto [icms, reducao, erro] : {std::tuple<const char*, double, std::string>{"020", 10, ""},
                                       {"070", 33.33, ""},
                                       {"000", 10, outro},
                                       {"", 10, sem},
                                       {"000", 0, ""}}) {
        SCOPED_TRACE(std::string(icms) + " " + std::to_string(reducao));
        // The cases use row 1 in turn. A reduction of 0 passes even under 000, so the check
        // concerns a reduction actually given.
        EXPECT_EQ(Reducao(*f, 1, icms, reducao), erro);
        db::DataSet& g = *f->RxMemoryData;
        if (erro.empty()) {
            EXPECT_DOUBLE_EQ(g.FieldByName("ReducaoIcms")->AsFloat(), reducao);
            continue;
        }
        // After a refusal the field is null, not 0, and the focus is on the ICMS, the value to be
        // corrected.
        EXPECT_TRUE(g.FieldByName("ReducaoIcms")->IsNull());
        ASSERT_NE(f->cxGrid1DBBandedTableView1->FocusedColumn(), nullptr);
        EXPECT_EQ(f->cxGrid1DBBandedTableView1->FocusedColumn()->FieldName(), "IcmsPara");
        // Drops the ICMS typed but not posted, so that the next case starts from a row at rest.
        g.Cancel();
    }
}

TEST_F(ColunasImportacao, TaxColumnsGiveUpTheFocusWhileTheRulesFillThem) {
    auto f = Abre();
    ui::DBGrid& grade = *f->cxGrid1DBBandedTableView1;
    auto foco = [&grade] { return grade.FocusedColumn() ? grade.FocusedColumn()->FieldName() : std::string(); };
    // The selected index counts visible columns alone, so the position is searched for each time.
    // A field that is not visible leaves the focus where it was, which the ASSERT in the loop
    // catches.
    auto foca = [&grade](const std::string& campo) {
        const std::vector<ui::GridColumn*> v = grade.VisibleColumns();
        for (std::size_t i = 0; i < v.size(); ++i)
            if (v[i]->FieldName() == campo) grade.SetSelectedIndex(static_cast<int>(i));
    };
    // The load left the last switched column focused.
    EXPECT_EQ(foco(), "CofinsDe");
    // Inserted after the window was opened, so the date handler has to pick the start date up by
    // itself.
    t.Exec("INSERT INTO KORVA.CONFIG_KORVA (INICIO_IMPOSTO_ENTRADA_AUTO) VALUES (TO_DATE('01/03/2024', 'DD/MM/YYYY'))");
    // Before the start, the focus ends on CofinsDe. From the start on, a focused tax column hands
    // it to ProdutoValorLiquido, while ProdutoPara, not a tax column, keeps it.
    for (auto [data, antes, depois] :
         {std::tuple<int, const char*, const char*>{29, "ProdutoPara", "CofinsDe"},
          {18, "CfopDe", "ProdutoValorLiquido"},
          {18, "AliquotaCofins", "ProdutoValorLiquido"},
          {18, "ProdutoPara", "ProdutoPara"},
          {29, "ProdutoValorLiquido", "CofinsDe"}}) {
        SCOPED_TRACE(std::string(antes) + " " + std::to_string(data));
        foca(antes);
        ASSERT_EQ(foco(), antes);
        // The 29th of February falls before the rules' start.
        f->edt_Data->SetDate(data == 29 ? core::EncodeDate(2024, 2, 29) : core::EncodeDate(2024, 3, data));
        // The change handler is called after the date is set, since it works from the date in the
        // edit.
        f->edt_DataPropertiesChange(f->edt_Data);
        EXPECT_EQ(f->vImpostoEntradaAutomatico, data != 29);
        EXPECT_EQ(foco(), depois);
    }
}

// The save takes what the grid shows: the quantities typed under a complement, the receiving unit
// and the reduction typed by the clerk.
TEST_F(ColunasImportacao, TheSaveTakesTheUnitsQuantitiesAndReductionTheGridShows) {
    // Set before the window opens, because opening it already enters category 5.
    t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET NOTA_COMPLEMENTO = 1 WHERE NUMERO_CATEGORIA = 5");
    t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", 1003}, {"UNIDADE_MEDIDA_CONVERSAO", "UN"}, {"FATOR", 1}});
    t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", 1000}, {"UNIDADE_MEDIDA_CONVERSAO", "PCT"}, {"FATOR", 2.5}});
    auto f = Abre();
    f->vImportacaoSilenciosa = true;
    EscolheMateriais(*f->RxMemoryData);
    db::DataSet& g = *f->RxMemoryData;
    // Finds a row by the supplier's product code and leaves it as the current one, which the reads
    // after the call depend on. It returns 0 when there is no such row.
    auto linha = [&g](const char* de) {
        for (g.First(); !g.Eof(); g.Next())
            if (g.FieldByName("ProdutoDe")->AsString() == de) return g.RecNo();
        return 0;
    };
    g.SetRecNo(linha("CX-40"));
    EXPECT_DOUBLE_EQ(g.FieldByName("QuantidadeConvertida")->AsFloat(), 600);  // 50 boxes of 12
    EXPECT_DOUBLE_EQ(g.FieldByName("QuantidadeCompra")->AsFloat(), 50);
    g.Edit();
    g.FieldByName("UnidadeMaterial")->SetAsString("CX");
    // 55 and 48 differ from the loaded 600 and 50 and from each other, so neither a recalculation
    // nor a swap of the two could pass.
    g.FieldByName("QuantidadeConvertida")->SetAsFloat(55);
    g.FieldByName("QuantidadeCompra")->SetAsFloat(48);
    g.Post();
    const int bandeja = linha("BAND-22");
    ASSERT_EQ(g.FieldByName("IcmsPara")->AsString(), "020");
    EXPECT_EQ(Reducao(*f, bandeja, "020", 10), "");
    const int caixas = linha("CX-40");
    const xmlimport::DadosImportacao d = f->DadosGravacao();
    ASSERT_EQ(d.linhas.size(), 3u);
    // Record numbers start at 1 and the vector at 0, hence the minus one.
    const xmlimport::LinhaImportacao& cx = d.linhas[static_cast<std::size_t>(caixas - 1)];
    EXPECT_EQ(cx.unidadeMaterial, "CX");
    EXPECT_DOUBLE_EQ(cx.quantidadeConvertida, 55);
    EXPECT_DOUBLE_EQ(cx.quantidadeCompra, 48);
    EXPECT_EQ(d.linhas[static_cast<std::size_t>(bandeja - 1)].reducaoIcms, core::Currency(10));
    f->B_GravaClick(f->B_Grava);
    // The query below needs the sequence of the saved entry, so the test stops if there is none.
    ASSERT_GT(f->SequencialGravado, 0);
    auto q = NovaQuery({"SELECT CODIGO_MATERIAL, QUANTIDADE, CODIGO_UNIDADE_MEDIDA, NVL(REDUCAO_ICMS, 0)"
                        " FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                        std::to_string(f->SequencialGravado) + " ORDER BY CODIGO_MATERIAL"});
    q->Open();
    // Each item becomes material:quantity:unit:reduction and a space. std::to_string writes six
    // decimals, which is why 55 is looked for as 55.000000.
    std::string itens;
    for (; !q->Eof(); q->Next())
        itens += q->Fields(0)->AsString() + ":" + std::to_string(q->Fields(1)->AsFloat()) + ":" +
                 q->Fields(2)->AsString() + ":" + std::to_string(q->Fields(3)->AsFloat()) + " ";
    // The stored quantity is the converted 55 in CX, not the purchase quantity of 48.
    EXPECT_NE(itens.find("1001:55.000000:CX:0.000000"), std::string::npos) << itens;
    // The trailing space ties the 10 to the reduction, the last part of an item; a quantity is
    // followed by a colon.
    EXPECT_NE(itens.find(":10.000000 "), std::string::npos) << itens;
}

}  // namespace
