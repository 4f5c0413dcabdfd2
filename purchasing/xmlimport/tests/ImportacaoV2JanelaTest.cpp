// The older layouts' import window (NF-e 3.10, CT-e 2.00) driven as its callers drive it: the
// load's differences from the current window, the grid rules of this generation, and the save
// with its boxes, its whole-unit totals and "Importação não realizada!".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "purchasing/received/DocumentosRecebidos.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "testing/supplier_xml/BaseImportacao.h"
#include "testing/supplier_xml/DocumentosTeste.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"
#include "testing/ui/Robot.h"

namespace {

using core::Currency;
using xmlimport_teste::Fixture;
using xmlimport_teste::R;

class ImportacaoV2Janela : public ::testing::Test, protected xmlimport_teste::BaseImportacao {
protected:
    uitest::Robot robot;

    void SetUp() override { Cadastros(); }
    void TearDown() override {
        TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::AtualizaNotaEntradaImportada() = nullptr;
        TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::AbreNotaEntradaImportada() = nullptr;
    }

    std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo> Abre(const std::string& arquivo, const char* especie) {
        auto f = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>(ui::Application);
        f->CodigoEmpresa = 1;
        f->UfEmpresa = "MS";
        f->XMLDocument1 = Fixture(arquivo);
        f->nEspecie = especie;
        f->ExecutaWS(especie);
        f->FormShowImportacao(f.get());
        return f;
    }
    // The dates and the category as the unseen callers give them.
    static void Categoria(TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo& f, const char* categoria) {
        f.edt_Data->SetDate(core::EncodeDate(2024, 3, 18));
        f.edt_CategoriaEntrada->SetText(categoria);
        f.edt_CategoriaEntradaExit(f.edt_CategoriaEntrada);
    }
    // The NF-e 3.10's two items name an order: the first category merges the references and
    // revalidates every row, so the tape, which nothing maps, gets the material's box.
    void CategoriaComOrdens(TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo& f, const char* categoria) {
        robot.ExpectMessage(" - Material não existe ou está bloqueado!");
        Categoria(f, categoria);
    }
    static void Grade(TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo& f, int linha, const char* campo, const std::string& valor) {
        DigitaNaGrade(*f.RxMemoryData, linha, campo, valor);
    }
    std::int64_t Conta(const std::string& sql) { return t.Scalar(sql).Integer(); }
    static std::string Celula(TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo& f, int linha, const char* campo) {
        db::DataSet& g = *f.RxMemoryData;
        g.First();
        for (int i = 1; i < linha; ++i) g.Next();
        return g.FieldByName(campo)->IsNull() ? std::string("<nulo>") : g.FieldByName(campo)->AsString();
    }
    double Numero(const std::string& sql) {
        const db::Value v = t.Scalar(sql);
        return v.IsInteger() ? static_cast<double>(v.Integer()) : v.Float();
    }
};

TEST_F(ImportacaoV2Janela, NFe310LoadsOneVolumeItsInstalmentsWholeAndItsOrders) {
    auto f = Abre("nfe310_dois_itens.xml", "NFE");
    EXPECT_EQ(f->Caption(), "Importação de XML CTe 2.00 e NFe 3.10");
    EXPECT_EQ(f->vTipoDocumento, "NFe");
    EXPECT_EQ(f->codigo_fornecedor, 10);
    EXPECT_EQ(f->L_Documento->Caption(), "54321");
    EXPECT_EQ(f->L_Valor->Caption(), "1678.60");
    EXPECT_EQ(f->PesoBruto, "52.000");
    EXPECT_EQ(f->PesoLiquido, "50.000");
    EXPECT_EQ(f->EspVol, "CAIXA");
    EXPECT_EQ(f->cxGrid1DBBandedTableView1->Height(), 262);
    EXPECT_TRUE(f->Memo_OrdemCompra->Visible());
    EXPECT_TRUE(f->B_LimpaOC->Visible());
    EXPECT_FALSE(f->grpDocReferenciados->Visible());
    // Both instalments at the XML's values, and no advance column.
    ASSERT_EQ(f->RxMTitulos->RecordCount(), 2);
    EXPECT_EQ(f->RxMTitulos->FindField("AdiantamentoDescricao"), nullptr);
    Currency soma;
    for (const auto& x : f->Titulos().linhas) soma += *x.valor;
    EXPECT_EQ(soma, R("1678.60"));

    CategoriaComOrdens(*f, "5");
    ASSERT_EQ(f->Grade().linhas.size(), 2u);
    EXPECT_EQ(f->Grade().linhas[0].produtoPara, "1001");
    EXPECT_EQ(f->Grade().linhas[1].produtoPara, "");
    const auto& l1 = f->Grade().linhas[0];
    const auto& l2 = f->Grade().linhas[1];
    // ICMS20 with pRedBC 10: rate, base, value and its reduction, as the newest window reads it.
    EXPECT_EQ(l1.icmsDe, "020");
    EXPECT_EQ(l1.aliquotaIcms, Currency(12));
    EXPECT_EQ(l1.baseCalculoIcms, R("447.30"));
    EXPECT_EQ(l1.reducaoIcms, Currency(10));
    // 500 - 5 + 2; the IPI of item 2 (100) is in neither its net value nor its PIS base.
    EXPECT_EQ(l1.produtoValorLiquido, Currency(497));
    EXPECT_EQ(l2.produtoValorLiquido, Currency(1000));
    EXPECT_EQ(l2.valorIPI, Currency(100));
    EXPECT_EQ(l2.baseCalculoPIS, Currency());
    // pRedBCST of ICMS10 is not read, nor the retained ST.
    EXPECT_EQ(l2.aliquotaRedIcmsStRetido, Currency());
    EXPECT_FALSE(l2.formatoIcmsStRetido.has_value());
    // The same order on both items gives two references.
    EXPECT_EQ(f->OrdensCompra(), (std::vector<std::string>{"2024/118", "2024/118"}));
    // PIS/COFINS mapped without default rates: the XML's 1,65 and 7,6 stay.
    EXPECT_EQ(l1.cofinsPara, "50");
    EXPECT_EQ(l1.aliquotaPis, R("1.6500"));
}

TEST_F(ImportacaoV2Janela, EachGenerationTakesOnlyItsOwnLayouts) {
    // The envelope says 3.10, the document 4.00: routed and read as 4.00.
    const std::string variante = Fixture("nfe310_400_variante.xml");
    EXPECT_EQ(recebidos::VersaoXml(variante, "NFE"), "4.00");
    EXPECT_EQ(xmlimport::LeDocumentoFornecedor(variante, xmlimport::Especie::NFe).versao, "4.00");
    {
        auto f = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>(ui::Application);
        f->CodigoEmpresa = 1;
        f->XMLDocument1 = variante;
        f->nEspecie = "NFE";
        f->ExecutaWS("NFE");
        try {
            f->FormShowImportacao(f.get());
            FAIL() << "a 4.00 document was taken";
        } catch (const xmlimport::EDocumentoFornecedor& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with("Versão de XML não suportada!")) << e.what();
        }
    }
    // The current window refuses the 3.10 and the 2.00 the older one takes.
    for (auto [arquivo, especie] : {std::pair<const char*, const char*>{"nfe310_dois_itens.xml", "NFE"},
                                    {"cte200_duas_nfe.xml", "CTE"}}) {
        auto v3 = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(ui::Application);
        v3->CodigoEmpresa = 1;
        v3->XMLDocument1 = Fixture(arquivo);
        v3->nEspecie = especie;
        v3->ExecutaWS(especie);
        EXPECT_THROW(v3->CarregaDadosNotaFiscal(), xmlimport::EDocumentoFornecedor) << arquivo;
        EXPECT_NO_THROW(Abre(arquivo, especie)) << arquivo;
    }
}

TEST_F(ImportacaoV2Janela, CTe200CarriesItsDocumentsAndItsCfopRuleIsTheSuppliers) {
    auto f = Abre("cte200_duas_nfe.xml", "CTE");
    EXPECT_EQ(f->vTipoDocumento, "CTe");
    EXPECT_EQ(f->cxGrid1DBBandedTableView1->Height(), 135);
    EXPECT_FALSE(f->Memo_OrdemCompra->Visible());
    EXPECT_FALSE(f->Label2->Visible());
    EXPECT_FALSE(f->B_OrdemCompra->Visible());
    EXPECT_FALSE(f->btnPreview->Visible());
    EXPECT_TRUE(f->grpDocReferenciados->Visible());
    EXPECT_EQ(f->PesoBruto, "0");
    // toma03 names the sender, the company; the NF-e travel with the sender in 2.00.
    EXPECT_EQ(f->Documento().tomador.cnpj, xmlimport_teste::kCnpjEmpresa);
    ASSERT_EQ(f->Documento().documentos.size(), 2u);
    EXPECT_EQ(f->RxMemoryDocRelacionados->RecordCount(), 2);

    Categoria(*f, "6");
    ASSERT_FALSE(f->Grade().linhas.empty());
    // A CT-e of CFOP 6352 mapped to 1352: the supplier's CFOP rule, not the states'.
    xmlimport::LinhaImportacao l = f->Grade().linhas[0];
    l.cfopPara = "1352";
    EXPECT_EQ(xmlimport::ValidaCfopParaAnterior(l),
              "O CFOP informado 1352 está inválido para esta operação! Somente é permitido gravar CFOP de Entrada "
              "para utilização Fora do Estado! Por favor, verifique!");
    l.cfopPara = "02352";
    EXPECT_EQ(xmlimport::ValidaCfopParaAnterior(l), "");
    // A second category relabels and makes the titles again; the rows stay the first's.
    const std::size_t linhas = f->Grade().linhas.size();
    f->edt_CategoriaEntrada->SetText("99");
    f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
    EXPECT_EQ(f->lblCategoria->Caption(), "");
    EXPECT_EQ(f->old_Categoria, 6);
    EXPECT_EQ(f->Grade().linhas.size(), linhas);
}

// Without automatic entry taxes the tax columns take the focus in turn, "CofinsDe" last, and
// the rules' button stays hidden. A CT-e's IPI rate may be typed while its PARA situation is
// taxed; an untaxed one sets it to 0 and locks it; an NF-e's rate is the XML's.
TEST_F(ImportacaoV2Janela, TheTaxColumnsFocusAndTheIpiRateFollowsItsSituation) {
    t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA_IPI", {{"CODIGO_SITUACAO_IPI", "052"}, {"OPERACAO", "E"}, {"CODIGO_TIPO_TRIBUTACAO", 2}});
    auto f = Abre("cte200_duas_nfe.xml", "CTE");
    Categoria(*f, "6");
    ASSERT_NE(f->cxGrid1DBBandedTableView1->FocusedColumn(), nullptr);
    EXPECT_EQ(f->cxGrid1DBBandedTableView1->FocusedColumn()->FieldName(), "CofinsDe");
    EXPECT_FALSE(f->btnVisualizaRegrasImpostos->Visible());
    db::DataSet& g = *f->RxMemoryData;
    ASSERT_FALSE(g.IsEmpty());
    Grade(*f, 1, "AliquotaIPI", "5");
    Grade(*f, 1, "IpiPara", "050");
    EXPECT_FALSE(f->cxGrid1DBBandedTableView1AliquotaIPI->ReadOnly());
    EXPECT_EQ(Celula(*f, 1, "AliquotaIPI"), "5");
    Grade(*f, 1, "IpiPara", "052");
    EXPECT_TRUE(f->cxGrid1DBBandedTableView1AliquotaIPI->ReadOnly());
    EXPECT_EQ(Celula(*f, 1, "AliquotaIPI"), "0");
    f.reset();

    auto n = Abre("nfe310_dois_itens.xml", "NFE");
    CategoriaComOrdens(*n, "5");
    Grade(*n, 1, "IpiPara", "050");
    EXPECT_TRUE(n->cxGrid1DBBandedTableView1AliquotaIPI->ReadOnly());
}

// The category search (the button, or F3 in the edit) types the chosen category in and runs
// its exit, which fills the grid.
TEST_F(ImportacaoV2Janela, TheCategorySearchRunsTheCategoryExit) {
    auto f = Abre("nfe310_dois_itens.xml", "NFE");
    f->edt_Data->SetDate(core::EncodeDate(2024, 3, 18));
    robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& d) {
        auto& p = static_cast<TF_PesquisaGlobal5&>(d);
        ASSERT_TRUE(p.Query->Locate("Código", db::Value(5)));
        robot.Click(robot.Get(d, "B_OK"));
    });
    robot.ExpectMessage(" - Material não existe ou está bloqueado!");
    ui::Word f3 = ui::VK_F3;
    f->edt_CategoriaEntradaKeyDown(f->edt_CategoriaEntrada, f3, {});
    EXPECT_EQ(f->edt_CategoriaEntrada->Text(), "5");
    EXPECT_EQ(f->old_Categoria, 5);
    EXPECT_EQ(f->RxMemoryData->RecordCount(), 2);
}

TEST_F(ImportacaoV2Janela, AFirstCategoryNotRegisteredShowsItsBoxAndStops) {
    auto f = Abre("nfe310_dois_itens.xml", "NFE");
    robot.ExpectMessage(" - Categoria de entrada não cadastrada");
    EXPECT_THROW(Categoria(*f, "99"), core::Exception);
    EXPECT_EQ(f->old_Categoria, 0);
    EXPECT_EQ(f->RxMemoryData->RecordCount(), 0);
}

// A PARA code typed that the company does not have, or of the wrong group, shows its own box
// and stops silently, the row keeping its code; a material not available shows its box and
// leaves the row without material, with no stop.
TEST_F(ImportacaoV2Janela, TypedCodesAreRefusedWithTheirBoxes) {
    auto f = Abre("nfe310_dois_itens.xml", "NFE");
    CategoriaComOrdens(*f, "5");
    db::DataSet& g = *f->RxMemoryData;
    g.First();
    const std::string cfop = g.FieldByName("CfopPara")->AsString();
    g.Edit();
    struct Caso {
        const char *campo, *valor, *mensagem;
    } casos[] = {{"IcmsPara", "051", " - ICMS inválido."},
                 {"IpiPara", "099", " - IPI inválido."},
                 {"CofinsPara", "99", " - PIS/Cofins inválido."},
                 {"CfopPara", "1102",
                  "O CFOP informado 1102 está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para "
                  "utilização Fora do Estado! Por favor, verifique!"},
                 {"CfopPara", "2999", "CFOP Inválido, ou não cadastrado!"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        robot.ExpectMessage(c.mensagem);
        EXPECT_THROW(g.FieldByName(c.campo)->SetAsString(c.valor), core::EAbort);
    }
    EXPECT_EQ(g.FieldByName("CfopPara")->AsString(), cfop);
    g.FieldByName("CfopPara")->SetAsString("2102");
    robot.ExpectMessage(" - Material não existe ou está bloqueado!");
    g.FieldByName("ProdutoPara")->SetAsString("9999");
    EXPECT_EQ(g.FieldByName("ProdutoPara")->AsString(), "");
    EXPECT_EQ(g.FieldByName("DescricaoProdutoPara")->AsString(), "");
    g.Post();
    EXPECT_EQ(g.FieldByName("CfopPara")->AsString(), "2102");
}

// The distribution of a direct-application item: shown by the grid's scroll, each refusal
// its box and a silent stop.
TEST_F(ImportacaoV2Janela, TheDistributionRefusesWithItsBoxes) {
    t.Exec("UPDATE KORVA_MAT.MATERIAL SET APLICACAO_DIRETA = 1 WHERE CODIGO_MATERIAL = 1003");
    auto f = Abre("nfe310_dois_itens.xml", "NFE");
    CategoriaComOrdens(*f, "5");
    Grade(*f, 2, "ProdutoPara", "1003");
    db::DataSet& g = *f->RxMemoryData;
    g.First();
    EXPECT_FALSE(f->GBDistribuicao->Visible());
    g.Next();
    EXPECT_TRUE(f->GBDistribuicao->Visible());
    // The object column focused first: the new row's account column takes it.
    f->cxGridDBDistribuicaoFinanceira->SetSelectedIndex(2);
    f->BIncluirDistribuicaoClick(nullptr);
    db::DataSet& d = *f->RxMDistribuicaoCusto;
    ASSERT_EQ(d.RecordCount(), 1);
    ASSERT_NE(f->cxGridDBDistribuicaoFinanceira->FocusedColumn(), nullptr);
    EXPECT_EQ(f->cxGridDBDistribuicaoFinanceira->FocusedColumn()->FieldName(), "CodigoContaContabil");
    d.Edit();
    robot.ExpectMessage(" - Conta Contábil não existe!");
    EXPECT_THROW(d.FieldByName("CodigoContaContabil")->SetAsInteger(3100), core::EAbort);
    t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 1}, {"CODIGO_EMPRESA", 1}, {"CONTA", 3100},
                                          {"DESCRICAO", "MATERIAL DE CONSUMO"}});
    d.FieldByName("CodigoContaContabil")->SetAsInteger(3100);
    robot.ExpectMessage(" - Objeto de Custo não existe!");
    EXPECT_THROW(d.FieldByName("CodigoObjetoCusto")->SetAsString("7"), core::EAbort);
    robot.ExpectMessage(ui::mtError, "É necessário informar o Valor! ");
    EXPECT_THROW(d.Post(), core::EAbort);
    d.FieldByName("Valor")->SetAsCurrency(R("10.00"));
    d.Post();
    EXPECT_EQ(f->DadosGravacao().distribuicao.size(), 1u);
    // The first item's material has none of them.
    g.First();
    EXPECT_FALSE(f->GBDistribuicao->Visible());
}

class ImportacaoV2Gravacao : public ImportacaoV2Janela {
protected:
    std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo> Pronta() {
        if (Conta("SELECT COUNT(*) FROM KORVA_MAT.CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = 1003") == 0)
            t.Insert("KORVA_MAT.CONVERSAO_UNIDADE",
                     {{"CODIGO_MATERIAL", 1003}, {"UNIDADE_MEDIDA_CONVERSAO", "UN"}, {"FATOR", 1}});
        auto f = Abre("nfe310_dois_itens.xml", "NFE");
        CategoriaComOrdens(*f, "5");
        // The tape the supplier calls FT-ADES is the company's 1003.
        Grade(*f, 2, "ProdutoPara", "1003");
        return f;
    }
    std::int64_t Notas() { return Conta("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA"); }
    // The tape of direct application, bought by order 2024/118 for accounts 41 and 42 alike;
    // order 2024/119 buys `material` for account 43.
    void OrdensDaFita(std::int64_t material) {
        t.Exec("UPDATE KORVA_MAT.MATERIAL SET APLICACAO_DIRETA = 1 WHERE CODIGO_MATERIAL = 1003");
        for (int numero : {118, 119})
            t.Insert("KORVA_MAT.ORDEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", numero},
                                                {"NUMERO_ORDEM", "OC-" + std::to_string(numero)}, {"CODIGO_EMPRESA", 1},
                                                {"CODIGO_FORNECEDOR", 10}, {"ENVIADA", 1}, {"APROVADO", "S"}});
        int id = 900;
        for (const auto& [numero, m, empenho] :
             {std::tuple<int, std::int64_t, int>{118, 1003, 41}, {118, 1003, 42}, {119, material, 43}}) {
            ++id;
            t.Insert("KORVA_MAT.ITEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", numero},
                                               {"SEQUENCIAL_ITEM_COMPRA", id}, {"ID_ITEM_COMPRA", id},
                                               {"CODIGO_MATERIAL", m}, {"QUANTIDADE", 10.0},
                                               {"QUANTIDADE_RECEBIDA", 0.0}, {"VALOR_TOTAL", 250.0}, {"APROVADO", 1}});
            t.Insert("KORVA_MAT.SOLICITACAO_COMPRA",
                     {{"ID_SOLICITACAO_COMPRA", id}, {"ID_ITEM_COMPRA", id}, {"CODIGO_EMPENHO", empenho}});
        }
    }
};

TEST_F(ImportacaoV2Gravacao, WritesTheOpenInvoiceWithoutIpiInTheItemsAndOpensIt) {
    auto f = Pronta();
    // The list is refreshed under the panel "Aguarde, criando nota!" at 400, 264, before the
    // closing box; the invoice is opened after it.
    std::int64_t listada = 0, aberta = 0;
    bool painel = false;
    TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::AtualizaNotaEntradaImportada() = [&](std::int64_t seq) {
        listada = seq;
        painel = f->pnlGerandoNota->Visible() && f->pnlGerandoNota->Left() == 400 && f->pnlGerandoNota->Top() == 264;
        robot.ExpectMessage("Documento 54321 - Dados Importados com sucesso.");
    };
    TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::AbreNotaEntradaImportada() = [&](std::int64_t seq) { aberta = seq; };
    f->B_GravaClick(f->B_Grava);
    ASSERT_GT(f->SequencialGravado, 0);
    EXPECT_EQ(listada, f->SequencialGravado);
    EXPECT_EQ(aberta, f->SequencialGravado);
    EXPECT_TRUE(painel);
    EXPECT_FALSE(f->pnlGerandoNota->Visible());
    const std::string seq = std::to_string(f->SequencialGravado);
    EXPECT_EQ(t.Scalar("SELECT CONFERIDA FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + seq).Text(),
              "N");
    EXPECT_EQ(Numero("SELECT VALOR_TOTAL FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + seq),
              1678.60);
    EXPECT_EQ(Numero("SELECT PESO_BRUTO FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + seq),
              52.0);
    // 1000 of tape: its 100 of IPI stays out of the item's total; 500 - 5 of boxes.
    EXPECT_EQ(Numero("SELECT SUM(VALOR_TOTAL) FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + seq),
              1495.0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR"), 2);
    // Neither item adds its IPI to its ICMS base.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA WHERE DESTACA_IPI_BASE_CALCULO_ICMS = 0 AND "
                    "SEQUENCIAL_NOTA_ENTRADA = " + seq),
              2);
    // The XML, under 5,000 characters, stored with the invoice.
    EXPECT_EQ(Conta("SELECT LENGTH(ARQUIVO_XML) FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + seq),
              static_cast<std::int64_t>(Fixture("nfe310_dois_itens.xml").size()));
}

// A base the XML left out (the boxes' IPI, the tape's PIS) comes from the base rule, and the
// save then recomputes the items' average unit costs inside its transaction.
TEST_F(ImportacaoV2Gravacao, ABaseFromTheRuleRecomputesTheAverageCosts) {
    auto f = Pronta();
    robot.ExpectMessage("Documento 54321 - Dados Importados com sucesso.");
    f->B_GravaClick(f->B_Grava);
    ASSERT_GT(f->SequencialGravado, 0);
    EXPECT_TRUE(f->geraCustoMedio);
    const std::string seq = std::to_string(f->SequencialGravado);
    // The tape, 400 UN: 1,000.00 less its 66.66 % of the note's 5.00 discount (3.33), plus
    // that of its 2.00 of expenses (1.33), its 100.00 of IPI credited back, and 12 % of
    // ICMS on 996.67 (119.60): 878.40 / 400 = 2.196 (the save alone wrote 1,000 / 400).
    EXPECT_DOUBLE_EQ(Numero("SELECT VALOR_UNITARIO FROM KORVA_MAT.ITEM_ENTRADA WHERE CODIGO_MATERIAL = 1003"
                            " AND SEQUENCIAL_NOTA_ENTRADA = " + seq),
                     2.196);
    // The boxes, 600 UN, keep the XML's 10 % reduction: 500.00 less their 33.33 % of the
    // discount (1.67), plus that of the expenses (0.67), less 12 % of ICMS on 90 % of 498.33
    // (448.50: 53.82, not the 59.80 of the whole base) and their PIS and COFINS (8.20, 37.77):
    // 399.21 / 600 = 0.6654.
    EXPECT_EQ(Numero("SELECT REDUCAO_ICMS FROM KORVA_MAT.ITEM_ENTRADA WHERE CODIGO_MATERIAL = 1001"
                     " AND SEQUENCIAL_NOTA_ENTRADA = " + seq),
              10.0);
    EXPECT_DOUBLE_EQ(Numero("SELECT VALOR_UNITARIO FROM KORVA_MAT.ITEM_ENTRADA WHERE CODIGO_MATERIAL = 1001"
                            " AND SEQUENCIAL_NOTA_ENTRADA = " + seq),
                     0.6654);
}

TEST_F(ImportacaoV2Gravacao, RefusalsShowTheirBoxAndWriteNothing) {
    {
        auto f = Pronta();
        f->edt_Data->Clear();
        robot.ExpectMessage(" - Operação não realizada! Data Entrada deve ser informada");
        // Unseen, no field takes the focus: the caller gets the reason.
        try {
            f->B_GravaClick(f->B_Grava);
            FAIL();
        } catch (const core::Exception& e) {
            EXPECT_EQ(std::string(e.what()), " - Operação não realizada! Data Entrada deve ser informada");
        }
    }
    {
        // A registered nature of three digits passes the grid's check; the save refuses it.
        t.Insert("KORVA_MAT.NATUREZA_OPERACAO", {{"CODIGO_NATUREZA_OPERACAO", 210}, {"OPERACAO", "E"}, {"TIPO_NATUREZA", "FE"}});
        auto f = Pronta();
        Grade(*f, 1, "CfopPara", "210");
        robot.ExpectMessage(" - O Campo CFOP Para 210 não pode ser menor que 4 dígitos.");
        try {
            f->B_GravaClick(f->B_Grava);
            FAIL();
        } catch (const core::Exception& e) {
            EXPECT_EQ(std::string(e.what()), "Importação não realizada!\r\rOperation aborted");
        }
    }
    EXPECT_EQ(Notas(), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR"), 0);
}

// The material's unit is looked up as the rows hold it: the registered "UN" is not "un".
TEST_F(ImportacaoV2Gravacao, TheMaterialsUnitIsLookedUpAsTheRowsHoldIt) {
    for (const bool minusculas : {true, false}) {
        auto f = Pronta();
        xmlimport::DadosImportacao d = f->DadosGravacao();
        if (minusculas)
            for (xmlimport::LinhaImportacao& l : d.linhas) l.unidadeMaterial = core::LowerCase(l.unidadeMaterial);
        std::string aviso;
        d.avisa = [&](const std::string& texto, bool) { aviso = texto; };
        if (minusculas) {
            EXPECT_THROW(xmlimport::GravaImportacao(d), core::Exception);
            EXPECT_EQ(aviso, " - Unidade de Medida informada não existe! Por Favor verifique!");
            EXPECT_EQ(Notas(), 0);
        } else {
            EXPECT_GT(xmlimport::GravaImportacao(d).sequencialNota, 0);
        }
    }
}

// The boxes come in CX, which material 1001 (kept in UN) converts at 12: the row is received in
// CX with the factor 12, 600 UN in stock. The clerk types 10: the row shows 50 CX bought and
// 500 UN, and the save writes the item as the grid shows it and teaches the CX conversion the
// 10 (the load's rows would write 600 and keep the 12).
TEST_F(ImportacaoV2Gravacao, ATypedFactorIsSavedAsTheGridShowsIt) {
    auto f = Pronta();
    EXPECT_EQ(Celula(*f, 1, "UnidadeMaterial"), "CX");
    EXPECT_EQ(Celula(*f, 1, "UnidadeEstoque"), "UN");
    EXPECT_EQ(Celula(*f, 1, "FatorConversao"), "12");
    EXPECT_EQ(Celula(*f, 1, "QuantidadeConvertida"), "600");
    EXPECT_EQ(Celula(*f, 1, "ProdutoUnitario"), "10");
    Grade(*f, 1, "FatorConversao", "10");
    EXPECT_EQ(Celula(*f, 1, "QuantidadeCompra"), "50");
    EXPECT_EQ(Celula(*f, 1, "QuantidadeConvertida"), "500");
    robot.ExpectMessage("Documento 54321 - Dados Importados com sucesso.");
    f->B_GravaClick(f->B_Grava);
    ASSERT_GT(f->SequencialGravado, 0);
    const std::string item = " FROM KORVA_MAT.ITEM_ENTRADA WHERE CODIGO_MATERIAL = 1001 AND SEQUENCIAL_NOTA_ENTRADA = " +
                             std::to_string(f->SequencialGravado);
    EXPECT_EQ(Numero("SELECT QUANTIDADE" + item), 500.0);
    EXPECT_EQ(Numero("SELECT QUANTIDADE_CONVERSAO" + item), 50.0);
    EXPECT_EQ(Numero("SELECT FATOR FROM KORVA_MAT.CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = 1001 AND "
                     "UNIDADE_MEDIDA_CONVERSAO = 'CX'"),
              10.0);
}

// A receiving unit chosen with the column's button brings the material's factor for it, the
// unit as it is registered: "pc" converts 1001 at 6, which the upper-cased "PC" would not find.
TEST_F(ImportacaoV2Gravacao, AUnitChosenWithTheButtonBringsItsFactorAsRegistered) {
    t.Insert("KORVA_MAT.UNIDADE_MEDIDA", {{"UNIDADE", "pc"}, {"DESCRICAO", "PACOTE"}});
    t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", 1001}, {"UNIDADE_MEDIDA_CONVERSAO", "pc"}, {"FATOR", 6}});
    auto f = Pronta();
    ui::GridColumn* unidade = nullptr;
    for (int i = 0; i < f->cxGrid1DBBandedTableView1->ColumnCount(); ++i)
        if (f->cxGrid1DBBandedTableView1->Columns(i)->FieldName() == "UnidadeMaterial")
            unidade = f->cxGrid1DBBandedTableView1->Columns(i);
    ASSERT_NE(unidade, nullptr);
    f->RxMemoryData->First();
    robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& d) {
        auto& p = static_cast<TF_PesquisaGlobal&>(d);
        ASSERT_TRUE(p.Query->Locate("Código", db::Value("pc")));
        robot.Click(robot.Get(d, "B_OK"));
    });
    unidade->OnButtonClick(unidade);
    EXPECT_EQ(Celula(*f, 1, "UnidadeMaterial"), "pc");
    EXPECT_EQ(Celula(*f, 1, "FatorConversao"), "6");
    EXPECT_EQ(Celula(*f, 1, "QuantidadeConvertida"), "300");
}

// A direct-application material chosen with the button gets the linked orders' distribution
// in the grid at once: the NF-e names order 2024/118, which charges the tape to accounts 41
// and 42 alike, 500.00 each of its 1,000.00 (no IPI shared). Order 2024/119, which the NF-e
// does not name, buys the tape for account 43: a decoy.
TEST_F(ImportacaoV2Gravacao, AMaterialChosenWithTheButtonGetsTheOrdersDistribution) {
    OrdensDaFita(1003);
    if (Conta("SELECT COUNT(*) FROM KORVA_MAT.CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = 1003") == 0)
        t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", 1003}, {"UNIDADE_MEDIDA_CONVERSAO", "UN"}, {"FATOR", 1}});
    auto f = Abre("nfe310_dois_itens.xml", "NFE");
    CategoriaComOrdens(*f, "5");
    ASSERT_EQ(f->LinhasOrdemCompra(), (std::vector<std::string>{"2024/118"}));
    ui::GridColumn* material = nullptr;
    for (int i = 0; i < f->cxGrid1DBBandedTableView1->ColumnCount(); ++i)
        if (f->cxGrid1DBBandedTableView1->Columns(i)->FieldName() == "ProdutoPara")
            material = f->cxGrid1DBBandedTableView1->Columns(i);
    ASSERT_NE(material, nullptr);
    f->RxMemoryData->Last();
    robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& d) {
        auto& p = static_cast<TF_PesquisaGlobal&>(d);
        ASSERT_TRUE(p.Query->Locate("Código Material", db::Value(1003)));
        robot.Click(robot.Get(d, "B_OK"));
    });
    material->OnButtonClick(material);
    EXPECT_EQ(Celula(*f, 2, "AplicacaoDireta"), "1");
    EXPECT_TRUE(f->GBDistribuicao->Visible());
    db::DataSet& d = *f->RxMDistribuicaoCusto;
    d.SetFiltered(false);
    std::vector<std::string> linhas;
    for (d.First(); !d.Eof(); d.Next())
        linhas.push_back(d.FieldByName("CodigoContaContabil")->AsString() + " " + d.FieldByName("Valor")->AsString());
    EXPECT_EQ(linhas, (std::vector<std::string>{"41 500", "42 500"}));
}

// The boxes received in the material's own UN: their stock quantity is still the CX's 600.
// A category that asks no auxiliary quantity stores as QUANTIDADE_UND the 50 CX times the
// purchase factor of UN (1, no conversion); one that asks for it stores the grid's 600.
class ImportacaoV2QuantidadeUnd : public ImportacaoV2Gravacao, public ::testing::WithParamInterface<int> {};

TEST_P(ImportacaoV2QuantidadeUnd, TheItemsQuantityInItsUnitFollowsTheCategory) {
    t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET INFORMAR_QTDE_AUX_MOV_ESTOQUE = " + std::to_string(GetParam()) +
           " WHERE NUMERO_CATEGORIA = 5");
    auto f = Pronta();
    Grade(*f, 1, "UnidadeMaterial", "UN");
    robot.ExpectMessage("Documento 54321 - Dados Importados com sucesso.");
    f->B_GravaClick(f->B_Grava);
    ASSERT_GT(f->SequencialGravado, 0);
    const std::string item = " FROM KORVA_MAT.ITEM_ENTRADA WHERE CODIGO_MATERIAL = 1001 AND SEQUENCIAL_NOTA_ENTRADA = " +
                             std::to_string(f->SequencialGravado);
    EXPECT_EQ(Numero("SELECT QUANTIDADE" + item), 600.0);
    EXPECT_EQ(Numero("SELECT QUANTIDADE_UND" + item), GetParam() == 0 ? 50.0 : 600.0);
}

INSTANTIATE_TEST_SUITE_P(Categoria, ImportacaoV2QuantidadeUnd, ::testing::Values(0, 1));

// The tape mapped to the boxes' material too: one item of 1001 whose values are both rows'
// (495.00 + 1,000.00) and whose quantity is both rows' added, or the marked row's alone when
// the tape is marked "Agrupar Qtde*".
class ImportacaoV2Agrupamento : public ImportacaoV2Gravacao, public ::testing::WithParamInterface<bool> {};

TEST_P(ImportacaoV2Agrupamento, AMarkedRowGivesTheItemItsQuantityNotAddedToIt) {
    const bool marcada = GetParam();
    auto f = Pronta();
    Grade(*f, 2, "ProdutoPara", "1001");
    if (marcada) Grade(*f, 2, "AgruparMaterial", "True");
    const double caixas = std::stod(Celula(*f, 1, "QuantidadeConvertida"));
    const double fitas = std::stod(Celula(*f, 2, "QuantidadeConvertida"));
    ASSERT_GT(fitas, 0);
    robot.ExpectMessage("Documento 54321 - Dados Importados com sucesso.");
    f->B_GravaClick(f->B_Grava);
    ASSERT_GT(f->SequencialGravado, 0);
    const std::string item =
        " FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(f->SequencialGravado);
    EXPECT_EQ(Conta("SELECT COUNT(*)" + item), 1);
    EXPECT_EQ(Numero("SELECT VALOR_TOTAL" + item), 1495.0);
    EXPECT_EQ(Numero("SELECT QUANTIDADE" + item), marcada ? fitas : caixas + fitas);
}

INSTANTIATE_TEST_SUITE_P(Marca, ImportacaoV2Agrupamento, ::testing::Bool());

TEST_F(ImportacaoV2Gravacao, MaturitiesAreComparedInWholeUnits) {
    // The note is 1.678,60, 1.679 in whole units: 1.679,40 rounds there too, 1.679,60 not.
    struct Caso {
        const char* segunda;
        bool passa;
    };
    // Refused first: the one that passes writes the key.
    for (const Caso c : {Caso{"840.30", false}, Caso{"840.10", true}}) {
        auto f = Pronta();
        xmlimport::DadosImportacao d = f->DadosGravacao();
        d.titulos[1].valor = R(c.segunda);
        // The boxes' unit typed in lower case: no conversion holds it.
        d.linhas[0].unidadeMedida = "cx";
        std::string aviso;
        d.avisa = [&](const std::string& texto, bool) { aviso = texto; };
        if (c.passa) {
            EXPECT_GT(xmlimport::GravaImportacao(d).sequencialNota, 0) << c.segunda;
        } else {
            EXPECT_THROW(xmlimport::GravaImportacao(d), core::Exception) << c.segunda;
            EXPECT_EQ(aviso, " - Valor dos Títulos não confere com os itens da nota.");
        }
    }
    EXPECT_EQ(Notas(), 1);
    // Made as typed, beside the upper-case one.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = 1001 "
                    "AND UNIDADE_MEDIDA_CONVERSAO = 'cx'"),
              1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = 1001"), 2);
}

// The document's order references and the orders chosen make the memo: a reference that is
// not a year and a number of an order links nothing. The save then charges the
// direct-application tape 50/50 as its order bought it, without its 100.00 of IPI.
TEST_F(ImportacaoV2Gravacao, TheOrderMemoChargesADirectApplicationItemWithoutItsIpi) {
    OrdensDaFita(1001);
    EXPECT_EQ(xmlimport::NumeroOrdemCompra("2024/118"), "2024/118");
    EXPECT_EQ(xmlimport::NumeroOrdemCompra("2024-00118"), "2024/118");
    // Order 120 of another year is not 2024's.
    t.Insert("KORVA_MAT.ORDEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2023}, {"NUMERO_ORDEM_COMPRA", 120}, {"CODIGO_EMPRESA", 1},
                                        {"CODIGO_FORNECEDOR", 10}});
    for (const char* nenhuma : {"COT-2024/118", "2024/120", "2024", ""})
        EXPECT_EQ(xmlimport::NumeroOrdemCompra(nenhuma), "") << nenhuma;
    EXPECT_EQ(xmlimport::ConsolidaOrdensCompra({"2024/119", "2024/118", " "}, {"2024/118", "COT-9", "2024/118"}),
              (std::vector<std::string>{"2024/118", "2024/119"}));

    auto f = Abre("nfe310_dois_itens.xml", "NFE");
    // An order chosen before the category is folded with the document's two references.
    robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& d) {
        auto& p = static_cast<TF_PesquisaGlobal&>(d);
        ASSERT_TRUE(p.Query->Locate("Ordem Compra", db::Value("2024/119")));
        robot.Click(robot.Get(d, "B_OK"));
    });
    f->B_OrdemCompraClick(f->B_OrdemCompra);
    EXPECT_EQ(f->LinhasOrdemCompra(), (std::vector<std::string>{"2024/119"}));
    CategoriaComOrdens(*f, "5");
    EXPECT_EQ(f->LinhasOrdemCompra(), (std::vector<std::string>{"2024/118", "2024/119"}));
    if (Conta("SELECT COUNT(*) FROM KORVA_MAT.CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = 1003") == 0)
        t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", 1003}, {"UNIDADE_MEDIDA_CONVERSAO", "UN"}, {"FATOR", 1}});
    Grade(*f, 2, "ProdutoPara", "1003");
    robot.ExpectMessage("Documento 54321 - Dados Importados com sucesso.");
    f->B_GravaClick(f->B_Grava);
    ASSERT_GT(f->SequencialGravado, 0);
    const std::string seq = std::to_string(f->SequencialGravado);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE CODIGO_MATERIAL = 1003 AND VALOR = 500"
                    " AND CODIGO_EMPENHO IN (41, 42) AND SEQUENCIAL_NOTA_ENTRADA = " + seq),
              2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + seq), 2);
}

// The titles' local company of this generation, two levels: the user's own for the company,
// else the company's local company for payables, else the company; another user's row,
// the user's row of another company and another company's settings are decoys.
struct CasoEmpresaLocal {
    bool doUsuario, daEmpresa;
    std::int64_t local;
};

class ImportacaoV2EmpresaLocal : public ImportacaoV2Gravacao, public ::testing::WithParamInterface<CasoEmpresaLocal> {};

TEST_P(ImportacaoV2EmpresaLocal, TheTitlesTakeTheUsersLocalCompanyElseTheCompanysForPayables) {
    const CasoEmpresaLocal& c = GetParam();
    const std::string eu = t.Scalar("SELECT USER FROM DUAL").Text();
    t.Insert("KORVA_FIN.PARAMETRO_LOCAL_COBRANCA", {{"CODIGO_EMPRESA", 1}, {"USUARIO", "OUTRO"}, {"CODIGO_EMPRESA_LOCAL", 8}});
    t.Insert("KORVA_FIN.PARAMETRO_LOCAL_COBRANCA", {{"CODIGO_EMPRESA", 2}, {"USUARIO", eu}, {"CODIGO_EMPRESA_LOCAL", 9}});
    t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 2}, {"CODIGO_EMPRESA_LOCAL_TIT_PAGAR", 4}});
    if (c.doUsuario)
        t.Insert("KORVA_FIN.PARAMETRO_LOCAL_COBRANCA", {{"CODIGO_EMPRESA", 1}, {"USUARIO", eu}, {"CODIGO_EMPRESA_LOCAL", 7}});
    if (c.daEmpresa) t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"CODIGO_EMPRESA_LOCAL_TIT_PAGAR", 3}});
    auto f = Pronta();
    robot.ExpectMessage("Documento 54321 - Dados Importados com sucesso.");
    f->B_GravaClick(f->B_Grava);
    ASSERT_GT(f->SequencialGravado, 0);
    const std::string titulos =
        " FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(f->SequencialGravado);
    EXPECT_EQ(Conta("SELECT COUNT(*)" + titulos), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*)" + titulos + " AND CODIGO_EMPRESA_LOCAL = " + std::to_string(c.local)), 2);
}

INSTANTIATE_TEST_SUITE_P(Casos, ImportacaoV2EmpresaLocal,
                         ::testing::Values(CasoEmpresaLocal{true, true, 7}, CasoEmpresaLocal{false, true, 3},
                                           CasoEmpresaLocal{false, false, 1}),
                         [](const ::testing::TestParamInfo<CasoEmpresaLocal>& i) {
                             return std::string(i.param.doUsuario ? "DoUsuario" : "SemUsuario") +
                                    (i.param.daEmpresa ? "ComEmpresa" : "SemEmpresa");
                         });

}  // namespace

namespace {

// The boxes' stock quantity cleared in the grid: every category but a complement asks for it,
// a return's too; a complement writes the item without it.
struct CasoSemQuantidade {
    int devolucao, complemento;
    bool recusa;
};

class ImportacaoV2SemQuantidade : public ImportacaoV2Gravacao, public ::testing::WithParamInterface<CasoSemQuantidade> {};

TEST_P(ImportacaoV2SemQuantidade, OnlyAComplementWritesAnItemWithoutQuantity) {
    const CasoSemQuantidade& c = GetParam();
    t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET DEVOLUCAO = " + std::to_string(c.devolucao) +
           ", NOTA_COMPLEMENTO = " + std::to_string(c.complemento) + " WHERE NUMERO_CATEGORIA = 5");
    // A return is the customer's: the supplier's entity is one too.
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 77}, {"ID_ENTIDADE", 501}});
    auto f = Pronta();
    Grade(*f, 1, "QuantidadeConvertida", "0");
    if (c.recusa) {
        robot.ExpectMessage(" - Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é necessário que "
                            "a quantidade esteja preenchida! Por Favor Verifique os itens!");
        try {
            f->B_GravaClick(f->B_Grava);
            FAIL();
        } catch (const core::Exception& e) {
            EXPECT_EQ(std::string(e.what()), "Importação não realizada!\r\rOperation aborted");
        }
        EXPECT_EQ(Notas(), 0);
    } else {
        robot.ExpectMessage("Documento 54321 - Dados Importados com sucesso.");
        f->B_GravaClick(f->B_Grava);
        EXPECT_GT(f->SequencialGravado, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Categorias, ImportacaoV2SemQuantidade,
                         ::testing::Values(CasoSemQuantidade{0, 0, true}, CasoSemQuantidade{1, 0, true},
                                           CasoSemQuantidade{0, 1, false}),
                         [](const ::testing::TestParamInfo<CasoSemQuantidade>& i) {
                             return std::string(i.param.devolucao ? "Devolucao" : "") +
                                    (i.param.complemento ? "Complemento" : "") +
                                    (i.param.devolucao || i.param.complemento ? "" : "Normal");
                         });

}  // namespace

namespace {

// A later category only renames the invoice's: 8, a return category, typed after the boxes'
// purchase category 5 is written as the invoice's, but the save keeps the row of 5, so the
// invoice stays the supplier's and asks for no customer (under 8's own row it would refuse).
// A number without a category is still refused before anything is written.
TEST_F(ImportacaoV2Gravacao, ALaterCategoryNamesTheInvoicesButTheFirstsRowHolds) {
    t.Insert("KORVA_MAT.CATEGORIA_NOTA_ENTRADA", {{"NUMERO_CATEGORIA", 8}, {"DESCRICAO", "DEVOLUCAO"}, {"DEVOLUCAO", 1}});
    {
        auto f = Pronta();
        f->edt_CategoriaEntrada->SetText("99");
        f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
        EXPECT_EQ(f->lblCategoria->Caption(), "");
        robot.ExpectMessage(" - Categoria de entrada não cadastrada");
        EXPECT_THROW(f->B_GravaClick(f->B_Grava), core::Exception);
        EXPECT_EQ(Notas(), 0);
    }
    auto f = Pronta();
    f->edt_CategoriaEntrada->SetText("8");
    f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
    EXPECT_EQ(f->lblCategoria->Caption(), "DEVOLUCAO");
    EXPECT_EQ(f->old_Categoria, 5);
    robot.ExpectMessage("Documento 54321 - Dados Importados com sucesso.");
    f->B_GravaClick(f->B_Grava);
    ASSERT_GT(f->SequencialGravado, 0);
    const std::string nota = " FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(f->SequencialGravado);
    EXPECT_EQ(Conta("SELECT SEQUENCIAL_CATEGORIA_ENTRADA" + nota), 8);
    EXPECT_EQ(Conta("SELECT CODIGO_FORNECEDOR" + nota), 10);
}

}  // namespace

namespace {

// With orders in the memo the material search lists their items first, each with its order;
// order 2024/119, which buys the boxes but is not in the memo, lists none. Without orders it
// lists the materials alone.
TEST_F(ImportacaoV2Gravacao, TheMaterialSearchListsTheMemosOrdersItemsFirst) {
    OrdensDaFita(1001);
    auto f = Abre("nfe310_dois_itens.xml", "NFE");
    CategoriaComOrdens(*f, "5");
    ASSERT_EQ(f->LinhasOrdemCompra(), (std::vector<std::string>{"2024/118"}));
    ui::GridColumn* material = nullptr;
    for (int i = 0; i < f->cxGrid1DBBandedTableView1->ColumnCount(); ++i)
        if (f->cxGrid1DBBandedTableView1->Columns(i)->FieldName() == "ProdutoPara")
            material = f->cxGrid1DBBandedTableView1->Columns(i);
    ASSERT_NE(material, nullptr);
    std::vector<std::string> primeiras;
    bool comColuna = false;
    auto lista = [&](ui::Form& d) {
        auto& p = static_cast<TF_PesquisaGlobal&>(d);
        db::DataSet& q = *p.Query;
        comColuna = q.FindField("Ordem Compra") != nullptr;
        primeiras.clear();
        for (q.First(); !q.Eof() && primeiras.size() < 3; q.Next())
            primeiras.push_back(q.FieldByName("Código Material")->AsString() +
                                (comColuna ? " " + q.FieldByName("Ordem Compra")->AsString() : std::string()));
        robot.Click(robot.Get(d, "B_Cancela"));
    };
    f->RxMemoryData->First();
    robot.OnModal("TF_PesquisaGlobal", lista);
    material->OnButtonClick(material);
    ASSERT_TRUE(comColuna);
    // The tape twice (two request lines of the order), then every material without order.
    EXPECT_EQ(primeiras, (std::vector<std::string>{"1003 2024/118", "1003 2024/118", "1000 "}));

    f->B_LimpaOCClick(f->B_LimpaOC);
    robot.OnModal("TF_PesquisaGlobal", lista);
    material->OnButtonClick(material);
    EXPECT_FALSE(comColuna);
}

}  // namespace

namespace {

// The item grid's header: the supplier's item, the material it is received as, then DE and
// PARA of each tax.
TEST_F(ImportacaoV2Janela, TheItemGridShowsItsBandsAndColumns) {
    auto f = Abre("nfe310_dois_itens.xml", "NFE");
    // This version's form lays its item grid out in bands.
    auto* bandas = dynamic_cast<ui::GridBandedTableView*>(f->cxGrid1DBBandedTableView1);
    ASSERT_NE(bandas, nullptr);
    std::vector<std::string> cabecalho;
    for (const auto& b : bandas->BandLayout()) {
        std::string linha = b.band->Caption() + ":";
        for (const ui::GridColumn* c : b.columns) linha += " " + c->FieldName() + "=" + c->Caption();
        cabecalho.push_back(linha);
    }
    EXPECT_EQ(cabecalho,
              (std::vector<std::string>{
                  "Itens: ProdutoDe=Código ProdutoDescricao=Descrição ProdutoQtde=Qtde ProdutoUnitario=Unitário "
                  "ProdutoValor=Valor Bruto ProdutoValorLiquido=Valor Líquido UnidadeMedida=Und",
                  "Material: ProdutoPara=Código DescricaoProdutoPara=Descrição UnidadeMaterial=Und "
                  "QuantidadeCompra=Qtde Compra FatorConversao=Fator UnidadeEstoque=Und Estoque "
                  "QuantidadeConvertida=Qtde Estoque AplicacaoDireta=Ap.D CodigoAlmoxarifado=Almox "
                  "AgruparMaterial=Agrupar Qtde*",
                  "CFOP: CfopDe=DE CfopPara=PARA", "ICMS: IcmsDe=DE IcmsPara=PARA AliquotaIcms=Alíq.",
                  "IPI: IpiDe=DE IpiPara=PARA AliquotaIPI=Alíq.",
                  "PIS/COFINS: CofinsDe=DE CofinsPara=PARA AliquotaPis=Alíq.PIS AliquotaCofins=Alíq.COF"}));
    // "Qtde Compra" and "Qtde Estoque" are never typed.
    for (const ui::GridColumn* c : f->cxGrid1DBBandedTableView1->VisibleColumns()) {
        if (c->FieldName() == "QuantidadeCompra" || c->FieldName() == "QuantidadeConvertida") {
            EXPECT_TRUE(c->ReadOnly()) << c->FieldName();
        }
    }
}

}  // namespace

namespace {

// The entry-tax rules are on from 01/03/2024: the window decides once, at show time. Shown
// with no entry date it keeps them off, also once 18/03 is typed and the category taken;
// shown with that date already in, it takes them.
TEST_F(ImportacaoV2Janela, TheEntryTaxRulesAreDecidedOnlyAtShowTime) {
    t.Insert("KORVA.CONFIG_KORVA", {{"INICIO_IMPOSTO_ENTRADA_AUTO", core::EncodeDate(2024, 3, 1)}});
    auto f = Abre("cte200_duas_nfe.xml", "CTE");
    EXPECT_FALSE(f->vImpostoEntradaAutomatico);
    Categoria(*f, "6");
    EXPECT_FALSE(f->vImpostoEntradaAutomatico);
    EXPECT_FALSE(f->btnVisualizaRegrasImpostos->Visible());
    f.reset();

    auto g = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>(ui::Application);
    g->CodigoEmpresa = 1;
    g->XMLDocument1 = Fixture("cte200_duas_nfe.xml");
    g->nEspecie = "CTE";
    g->ExecutaWS("CTE");
    g->edt_Data->SetDate(core::EncodeDate(2024, 3, 18));
    g->FormShowImportacao(g.get());
    EXPECT_TRUE(g->vImpostoEntradaAutomatico);
}

}  // namespace

namespace {

// The boxes' warehouse typed in the grid as 9, which does not keep material 1001: the save
// refuses it with the warehouse's box, its two lines parted by a carriage return and a line
// feed, and writes nothing.
TEST_F(ImportacaoV2Gravacao, AWarehouseTypedThatDoesNotKeepTheMaterialIsRefused) {
    auto f = Pronta();
    Grade(*f, 1, "CodigoAlmoxarifado", "9");
    robot.ExpectMessage("ATENÇÃO: O almoxarifado 9 não está permitido para o material/produto 1001!\r\nVerifique no "
                        "Cadastro de Materiais, aba Estoque, os almoxarifados permitidos.");
    try {
        f->B_GravaClick(f->B_Grava);
        FAIL();
    } catch (const core::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Importação não realizada!\r\rOperation aborted");
    }
    EXPECT_EQ(Notas(), 0);
}

}  // namespace

namespace {

// Each refusal of the save as the window shows it, by its icon.
TEST_F(ImportacaoV2Janela, EachRefusalOfTheSaveHasItsIcon) {
    struct Caso {
        const char* texto;
        bool antes;
        ui::TMsgDlgType icone;
    } casos[] = {
        {" - Operação não realizada! Data Entrada deve ser informada", true, ui::mtInformation},
        {" - O Campo CFOP Para 210 não pode ser menor que 4 dígitos.", false, ui::mtWarning},
        {"O CFOP informado 1102 está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para "
         "utilização Fora do Estado! Por favor, verifique!",
         false, ui::mtWarning},
        {"Valor da Distribuição Financeira não confere com os itens da nota. Item:1003", false, ui::mtWarning},
        {xmlimport::kFornecedorInativoDialogo, false, ui::mtError},
        {"ATENÇÃO: O almoxarifado 9 não está permitido para o material/produto 1001!", false, ui::mtInformation},
        {" - Unidade de Medida informada não existe! Por Favor verifique!", false, ui::mtInformation},
        {" - Existe campo Para do produto que deve ser informado.", false, ui::mtInformation},
        {" - Valor dos Títulos não confere com os itens da nota.", false, ui::mtInformation},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        robot.ExpectMessage(c.icone, c.texto);
        TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::MostraRecusa(c.texto, c.antes);
    }
}

// The supplier's entity inactivated after the load: the save refuses it in an error dialog,
// the text without a leading " - ", and writes nothing.
TEST_F(ImportacaoV2Gravacao, AnInactiveSupplierIsRefusedInAnErrorDialog) {
    auto f = Pronta();
    t.Exec("UPDATE KORVA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 501");
    robot.ExpectMessage(ui::mtError, "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
                                     "Entidades! ");
    try {
        f->B_GravaClick(f->B_Grava);
        FAIL();
    } catch (const core::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Importação não realizada!\r\rOperation aborted");
    }
    EXPECT_EQ(Notas(), 0);
}

}  // namespace

namespace {

// The invoice window failing to open after the commit: the clerk is told the import's failure
// with the cause, and the invoice stays written.
TEST_F(ImportacaoV2Gravacao, AFailureAfterTheCommitIsToldAsTheImportsAndKeepsTheInvoice) {
    auto f = Pronta();
    TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::AbreNotaEntradaImportada() = [](std::int64_t) { throw core::Exception("Nota em uso por outro usuário"); };
    robot.ExpectMessage("Documento 54321 - Dados Importados com sucesso.");
    try {
        f->B_GravaClick(f->B_Grava);
        FAIL();
    } catch (const core::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Importação não realizada!\r\rNota em uso por outro usuário");
    }
    EXPECT_EQ(Notas(), 1);
    EXPECT_GT(f->SequencialGravado, 0);
}

}  // namespace

namespace {

// The direct-application tape, 1,000.00 net, charged by hand to account 3100: its distribution
// is compared in whole units, so 999.70 passes and 999.40 is refused in a warning naming only
// the material.
TEST_F(ImportacaoV2Gravacao, TheDistributionIsComparedWithTheItemsInWholeUnits) {
    t.Exec("UPDATE KORVA_MAT.MATERIAL SET APLICACAO_DIRETA = 1 WHERE CODIGO_MATERIAL = 1003");
    t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 1}, {"CODIGO_EMPRESA", 1}, {"CONTA", 3100},
                                          {"DESCRICAO", "MATERIAL DE CONSUMO"}});
    // Refused first: the one that passes writes the key.
    for (const auto& [valor, passa] : {std::pair{"999.40", false}, {"999.70", true}}) {
        SCOPED_TRACE(valor);
        auto f = Pronta();
        f->RxMemoryData->Last();
        f->BIncluirDistribuicaoClick(nullptr);
        db::DataSet& d = *f->RxMDistribuicaoCusto;
        d.Edit();
        d.FieldByName("CodigoContaContabil")->SetAsInteger(3100);
        d.FieldByName("Valor")->SetAsCurrency(R(valor));
        d.Post();
        if (passa) {
            robot.ExpectMessage("Documento 54321 - Dados Importados com sucesso.");
            f->B_GravaClick(f->B_Grava);
            EXPECT_GT(f->SequencialGravado, 0);
            continue;
        }
        robot.ExpectMessage(ui::mtWarning, "Valor da Distribuição Financeira não confere com os itens da nota. Item:1003");
        try {
            f->B_GravaClick(f->B_Grava);
            FAIL();
        } catch (const core::Exception& e) {
            EXPECT_EQ(std::string(e.what()), "Importação não realizada!\r\rOperation aborted");
        }
        EXPECT_EQ(Notas(), 0);
    }
}

}  // namespace

namespace {

// The tape mapped to the boxes' material, the boxes' row reduced by 20 % and the tape's by 30 %:
// the one item takes the reduction of its later row, not a sum or the first.
TEST_F(ImportacaoV2Gravacao, AGroupedItemTakesTheReductionOfItsLaterRow) {
    auto f = Pronta();
    Grade(*f, 2, "ProdutoPara", "1001");
    xmlimport::DadosImportacao d = f->DadosGravacao();
    ASSERT_EQ(d.linhas.size(), 2u);
    d.linhas[0].reducaoIcms = Currency(20);
    d.linhas[1].reducaoIcms = Currency(30);
    d.avisa = [](const std::string&, bool) {};
    const std::int64_t seq = xmlimport::GravaImportacao(d).sequencialNota;
    ASSERT_GT(seq, 0);
    EXPECT_EQ(Numero("SELECT REDUCAO_ICMS FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                     std::to_string(seq)),
              30.0);
}

}  // namespace

namespace {

// An issuer the register does not hold: the load's box, then the silent stop that reaches an
// unseen caller; nothing of the grid or the titles is made.
TEST_F(ImportacaoV2Janela, AnIssuerWithoutEntityStopsTheLoadWithItsBox) {
    t.Exec("UPDATE KORVA_VEN.ENTIDADE SET CPF_CNPJ = '99999999000191' WHERE ID_ENTIDADE = 501");
    t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET CGC = '99999999000191' WHERE CODIGO_FORNECEDOR = 10");
    auto f = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>(ui::Application);
    f->CodigoEmpresa = 1;
    f->XMLDocument1 = Fixture("nfe310_dois_itens.xml");
    f->nEspecie = "NFE";
    f->ExecutaWS("NFE");
    robot.ExpectMessage(ui::mtInformation, "Entidade não cadastrada");
    EXPECT_THROW(f->FormShowImportacao(f.get()), core::EAbort);
    EXPECT_EQ(f->RxMTitulos->RecordCount(), 0);
    EXPECT_EQ(f->codigo_fornecedor, 0);
}

}  // namespace

namespace {

// A CT-e 2.00 whose invoice node has no original value: one title row without value, nothing
// taken from the service's components.
TEST_F(ImportacaoV2Janela, ACteInvoiceWithoutOriginalValueGivesATitleWithoutValue) {
    std::string xml = Fixture("cte200_duas_nfe.xml");
    const std::size_t carga = xml.find("<infCarga>");
    ASSERT_NE(carga, std::string::npos);
    xml.insert(carga, "<cobr><fat><nFat>77</nFat><vLiq>850.00</vLiq></fat></cobr>");
    auto f = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>(ui::Application);
    f->CodigoEmpresa = 1;
    f->UfEmpresa = "MS";
    f->XMLDocument1 = xml;
    f->nEspecie = "CTE";
    f->ExecutaWS("CTE");
    f->FormShowImportacao(f.get());
    ASSERT_EQ(f->RxMTitulos->RecordCount(), 1);
    f->RxMTitulos->First();
    EXPECT_TRUE(f->RxMTitulos->FieldByName("Valor")->IsNull());
    EXPECT_EQ(f->RxMTitulos->FieldByName("Fornecedor")->AsInteger(), 20);
}

}  // namespace
