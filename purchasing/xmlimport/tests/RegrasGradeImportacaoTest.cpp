// The master-data rules of the import windows' item grid as the clerk meets them: a linked
// order deciding a row's direct application and handing it its distribution, the rate
// columns following the PARA situation written, and the distribution's own searches.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "purchasing/xmlimport/JanelaImportacao.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "testing/supplier_xml/BaseImportacao.h"
#include "testing/supplier_xml/DocumentosTeste.h"
#include "testing/ui/Robot.h"

namespace {

using xmlimport_teste::Fixture;
using xmlimport_teste::R;
using Janela = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

class RegrasGradeImportacao : public ::testing::Test, protected xmlimport_teste::BaseImportacao {
protected:
    uitest::Robot robot;
    void SetUp() override { Cadastros(); }

    std::unique_ptr<Janela> Abre(const std::string& arquivo, const char* especie, const char* categoria) {
        auto f = std::make_unique<Janela>(ui::Application);
        f->CodigoEmpresa = 1;
        f->UfEmpresa = "MS";
        f->XMLDocument1 = Fixture(arquivo);
        f->ExecutaWS(especie);
        f->nEspecie = especie;
        f->CarregaDadosNotaFiscal();
        f->edt_Data->SetDate(core::EncodeDate(2024, 3, 18));
        f->edt_CategoriaEntrada->SetText(categoria);
        f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
        return f;
    }
    static void Escreve(db::DataSet& g, const char* campo, const std::string& v) {
        g.Edit();
        g.FieldByName(campo)->SetAsString(v);
        g.Post();
    }
    // The codes a search offers, in its order; the first is chosen.
    std::string Oferecidos(int tipo, const xmlimport::ContextoPesquisa& c) {
        std::string oferecidos;
        robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& d) {
            auto& p = static_cast<TF_PesquisaGlobal&>(d);
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                oferecidos += (oferecidos.empty() ? "" : " ") + p.Query->Fields(0)->AsString();
            p.Query->First();
            robot.Click(robot.Get(d, "B_OK"));
        });
        xmlimport::PesquisaPorTipo(tipo, c);
        return oferecidos;
    }
};

// A direct order whose item of the boxes is for direct application: linking it turns the
// row into one, and the order's cost rows (300 and 200 of 500) share the item's 500.00 − 5.00
// + 2.00: 298.20 and 198.80, each row with its account's and cost object's names.
TEST_F(RegrasGradeImportacao, LinkingADirectOrderOfDirectApplicationGivesTheRowItsDistribution) {
    t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 41}, {"DESCRICAO", "MANUTENCAO CAMARAS"}});
    t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 42}, {"DESCRICAO", "MATERIAL DE LIMPEZA"}});
    t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 501}, {"DESCRICAO", "ABATE"}});
    for (int numero : {40, 41}) {
        t.Insert("KORVA_MAT.ORDEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", numero},
                                            {"NUMERO_ORDEM", "OC-" + std::to_string(numero)}, {"CODIGO_EMPRESA", 1},
                                            {"CODIGO_FORNECEDOR", 10}, {"ENVIADA", 1}, {"APROVADO", "S"},
                                            {"DIRETA", 1}, {"VALOR_TOTAL", 500.0}});
        t.Insert("KORVA_MAT.ORDEM_COMPRA_FORMA_PAGAMENTO",
                 {{"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", numero}, {"PARCELA", 1}, {"DIAS", 30}});
        t.Insert("KORVA_MAT.ITEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", numero},
                                           {"SEQUENCIAL_ITEM_COMPRA", numero}, {"ID_ITEM_COMPRA", 900 + numero},
                                           {"CODIGO_MATERIAL", 1001}, {"QUANTIDADE", 50.0},
                                           {"QUANTIDADE_RECEBIDA", 0.0}, {"VALOR_TOTAL", 500.0}, {"APROVADO", 1},
                                           {"TIPO_APLICACAO", "A"}});
    }
    t.Insert("KORVA_MAT.ITEM_COMPRA_CUSTO",
             {{"ID_ITEM_COMPRA_CUSTO", 1}, {"ID_ITEM_COMPRA", 940}, {"CODIGO_EMPENHO", 41}, {"CODIGO_OBJETO_CUSTO", 501},
              {"VALOR", 300.0}});
    t.Insert("KORVA_MAT.ITEM_COMPRA_CUSTO",
             {{"ID_ITEM_COMPRA_CUSTO", 2}, {"ID_ITEM_COMPRA", 940}, {"CODIGO_EMPENHO", 42}, {"VALOR", 200.0}});
    // Order 41 would charge everything to 42.
    t.Insert("KORVA_MAT.ITEM_COMPRA_CUSTO",
             {{"ID_ITEM_COMPRA_CUSTO", 3}, {"ID_ITEM_COMPRA", 941}, {"CODIGO_EMPENHO", 42}, {"VALOR", 500.0}});

    auto f = Abre("nfe400_tres_itens.xml", "NFE", "5");
    db::DataSet& g = *f->RxMemoryData;
    g.SetRecNo(1);
    ASSERT_EQ(g.FieldByName("ProdutoPara")->AsString(), "1001");
    EXPECT_EQ(g.FieldByName("AplicacaoDireta")->AsInteger(), 0);
    EXPECT_FALSE(f->GBDistribuicao->Visible());
    auto escolhe = [&](const char* ordem) {
        robot.OnModal("TF_PesquisaGlobal", [&, ordem](ui::Form& d) {
            auto& p = static_cast<TF_PesquisaGlobal&>(d);
            ASSERT_TRUE(p.Query->Locate("Ordem Compra", db::Value(ordem)));
            robot.Click(robot.Get(d, "B_OK"));
        });
        f->b_add_ordemClick(f->b_add_ordem);
    };
    escolhe("2024/40");
    EXPECT_EQ(g.RecNo(), 1);
    EXPECT_EQ(g.FieldByName("AplicacaoDireta")->AsInteger(), 1);
    EXPECT_TRUE(f->GBDistribuicao->Visible());
    // The material has rows now: a second order adds none.
    escolhe("2024/41");
    db::DataSet& d = *f->RxMDistribuicaoCusto;
    d.SetFiltered(false);
    std::vector<std::string> linhas;
    for (d.First(); !d.Eof(); d.Next())
        linhas.push_back(d.FieldByName("ProdutoPara")->AsString() + " " + d.FieldByName("CodigoContaContabil")->AsString() +
                         " " + d.FieldByName("ContaContabil")->AsString() + " " +
                         d.FieldByName("CodigoObjetoCusto")->AsString() + " " + d.FieldByName("ObjetoCusto")->AsString() +
                         " " + d.FieldByName("Valor")->AsCurrency().ToString());
    EXPECT_EQ(linhas, (std::vector<std::string>{"1001 41 MANUTENCAO CAMARAS 501 ABATE " + R("298.20").ToString(),
                                                "1001 42 MATERIAL DE LIMPEZA   " + R("198.80").ToString()}));
    // The save takes the row as it shows.
    const xmlimport::DadosImportacao dados = f->DadosGravacao();
    EXPECT_EQ(dados.linhas[0].aplicacaoDireta, 1);
    EXPECT_EQ(dados.distribuicao.size(), 2u);
}

// A material typed into a row takes every mapped row again from the register: one made of
// direct application since turns so, one blocked since is told and left without material,
// and the clerk stays on the row typed.
TEST_F(RegrasGradeImportacao, ATypedMaterialTakesEveryMappedRowAgain) {
    t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", 1003}, {"UNIDADE_MEDIDA_CONVERSAO", "UN"}, {"FATOR", 1}});
    auto f = Abre("nfe400_tres_itens.xml", "NFE", "5");
    db::DataSet& g = *f->RxMemoryData;
    g.SetRecNo(2);
    Escreve(g, "ProdutoPara", "1003");
    g.SetRecNo(1);
    ASSERT_EQ(g.FieldByName("ProdutoPara")->AsString(), "1001");
    ASSERT_EQ(g.FieldByName("AplicacaoDireta")->AsInteger(), 0);
    t.Exec("UPDATE KORVA_MAT.MATERIAL SET APLICACAO_DIRETA = 1 WHERE CODIGO_MATERIAL = 1001");
    t.Exec("UPDATE KORVA_MAT.MATERIAL SET SITUACAO = 'B' WHERE CODIGO_MATERIAL = 1003");
    robot.ExpectMessage(ui::mtInformation, "Material não existe ou está bloqueado!");
    g.SetRecNo(3);
    Escreve(g, "ProdutoPara", "1000");
    EXPECT_EQ(robot.PendingExpectations(), 0);
    EXPECT_EQ(g.RecNo(), 3);
    EXPECT_EQ(g.FieldByName("DescricaoProdutoPara")->AsString(), "PAPEL KRAFT");
    struct Linha {
        int linha;
        const char* material;
        const char* descricao;
        int direta;
    };
    for (const Linha& l : {Linha{1, "1001", "CAIXA PAPELAO 40X30 PARDA", 1}, {2, "", "", 0}, {3, "1000", "PAPEL KRAFT", 0}}) {
        SCOPED_TRACE(l.linha);
        g.SetRecNo(l.linha);
        EXPECT_EQ(g.FieldByName("ProdutoPara")->AsString(), l.material);
        EXPECT_EQ(g.FieldByName("DescricaoProdutoPara")->AsString(), l.descricao);
        if (*l.material) {
            EXPECT_EQ(g.FieldByName("AplicacaoDireta")->AsInteger(), l.direta);
        }
    }
    // The save reads the rows as they now stand.
    const xmlimport::DadosImportacao d = f->DadosGravacao();
    EXPECT_EQ(d.linhas[0].aplicacaoDireta, 1);
    EXPECT_EQ(d.linhas[1].produtoPara, "");
}

// A CT-e's rates are typed while the PARA situation is taxed; another situation sets them to
// 0 and locks them. An NF-e's rates are the XML's.
TEST_F(RegrasGradeImportacao, TheRateColumnsFollowThePARASituation) {
    t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA_IPI", {{"CODIGO_SITUACAO_IPI", "052"}, {"OPERACAO", "E"},
                                                    {"CODIGO_TIPO_TRIBUTACAO", 2}});
    auto f = Abre("cte300_tres_componentes.xml", "CTE", "6");
    db::DataSet& g = *f->RxMemoryData;
    ui::GridColumn& icms = *f->cxGrid1DBBandedTableView1AliquotaIcms;
    ui::GridColumn& ipi = *f->cxGrid1DBBandedTableView1AliquotaIPI;
    ui::GridColumn& pis = *f->cxGrid1DBBandedTableView1AliquotaPis;
    ui::GridColumn& cofins = *f->cxGrid1DBBandedTableView1AliquotaCofins;
    g.First();
    g.Edit();
    for (const char* c : {"AliquotaIcms", "AliquotaIPI", "AliquotaPis", "AliquotaCofins"})
        g.FieldByName(c)->SetAsCurrency(R("7.50"));
    g.Post();

    Escreve(g, "IcmsPara", "040");
    EXPECT_EQ(g.FieldByName("AliquotaIcms")->AsCurrency(), core::Currency());
    EXPECT_TRUE(icms.ReadOnly());
    Escreve(g, "IcmsPara", "000");
    EXPECT_FALSE(icms.ReadOnly());
    Escreve(g, "AliquotaIcms", "12");

    Escreve(g, "IpiPara", "052");
    EXPECT_EQ(g.FieldByName("AliquotaIPI")->AsCurrency(), core::Currency());
    EXPECT_TRUE(ipi.ReadOnly());
    Escreve(g, "IpiPara", "050");
    EXPECT_FALSE(ipi.ReadOnly());

    Escreve(g, "CofinsPara", "70");
    EXPECT_EQ(g.FieldByName("AliquotaPis")->AsCurrency(), core::Currency());
    EXPECT_EQ(g.FieldByName("AliquotaCofins")->AsCurrency(), core::Currency());
    EXPECT_TRUE(pis.ReadOnly());
    EXPECT_TRUE(cofins.ReadOnly());
    Escreve(g, "CofinsPara", "50");
    EXPECT_FALSE(pis.ReadOnly());
    EXPECT_FALSE(cofins.ReadOnly());
    // The rate typed reaches the save.
    EXPECT_EQ(f->DadosGravacao().linhas[0].aliquotaIcms, core::Currency(12));
    f.reset();

    auto n = Abre("nfe400_tres_itens.xml", "NFE", "5");
    db::DataSet& gn = *n->RxMemoryData;
    gn.First();
    const core::Currency xml = gn.FieldByName("AliquotaIcms")->AsCurrency();
    Escreve(gn, "IcmsPara", "000");
    EXPECT_TRUE(n->cxGrid1DBBandedTableView1AliquotaIcms->ReadOnly());
    EXPECT_EQ(gn.FieldByName("AliquotaIcms")->AsCurrency(), xml);
    // The fill gave this NF-e the situation's default PIS/COFINS rates: those stay typable.
    ASSERT_TRUE(n->Grade().permiteAlterarAliqPISCOFINS);
    Escreve(gn, "CofinsPara", "50");
    EXPECT_FALSE(n->cxGrid1DBBandedTableView1AliquotaPis->ReadOnly());
    EXPECT_FALSE(n->cxGrid1DBBandedTableView1AliquotaCofins->ReadOnly());
}

// The older window switches ICMS and PIS/COFINS alike and shows every rate with two decimals.
TEST_F(RegrasGradeImportacao, TheOlderWindowSwitchesItsRatesToo) {
    auto f = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>(ui::Application);
    f->CodigoEmpresa = 1;
    f->UfEmpresa = "MS";
    f->XMLDocument1 = Fixture("cte200_duas_nfe.xml");
    f->nEspecie = "CTE";
    f->ExecutaWS("CTE");
    f->FormShowImportacao(f.get());
    f->edt_Data->SetDate(core::EncodeDate(2024, 3, 18));
    f->edt_CategoriaEntrada->SetText("6");
    f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
    db::DataSet& g = *f->RxMemoryData;
    ASSERT_FALSE(g.IsEmpty());
    EXPECT_EQ(g.FieldByName("AliquotaPis")->DisplayFormat(), ",00.00");
    Escreve(g, "CofinsPara", "70");
    EXPECT_TRUE(f->cxGrid1DBBandedTableView1AliquotaCofins->ReadOnly());
    EXPECT_EQ(g.FieldByName("AliquotaCofins")->AsCurrency(), core::Currency());
    Escreve(g, "IcmsPara", "040");
    EXPECT_TRUE(f->cxGrid1DBBandedTableView1AliquotaIcms->ReadOnly());
}

// The distribution's searches: the accounts the material's group may charge (its own, else
// its list, or all when it allows every consumption account; active, of an expense or
// non-operating group), and the user's active cost objects, only the account's own when it
// has several for the company.
TEST_F(RegrasGradeImportacao, TheDistributionSearchesAccountsOfTheGroupAndTheUsersCostObjects) {
    t.Insert("KORVA_GER.GRUPO_EMPENHO", {{"CODIGO_GRUPO_EMPENHO", 1}, {"DESCRICAO", "DESPESAS"}, {"TIPO", "D"}});
    t.Insert("KORVA_GER.GRUPO_EMPENHO", {{"CODIGO_GRUPO_EMPENHO", 2}, {"DESCRICAO", "RECEITAS"}, {"TIPO", "R"}});
    t.Insert("KORVA_GER.GRUPO_EMPENHO", {{"CODIGO_GRUPO_EMPENHO", 3}, {"DESCRICAO", "NAO OPERACIONAIS"}, {"TIPO", "I"}});
    for (auto [conta, grupo, ativo] : {std::tuple{41, 1, 1}, {42, 1, 1}, {43, 1, 0}, {44, 2, 1}, {45, 3, 1}})
        t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", conta}, {"DESCRICAO", "CONTA " + std::to_string(conta)},
                                       {"CODIGO_GRUPO_EMPENHO", grupo}, {"ATIVO", ativo}});
    t.Insert("KORVA_MAT.GRUPO", {{"CODIGO_GRUPO", 1}, {"NOME", "EMBALAGENS"}, {"CODIGO_EMPENHO", 41}});
    t.Insert("KORVA_MAT.GRUPO", {{"CODIGO_GRUPO", 2}, {"NOME", "PAPEIS"}});
    t.Insert("KORVA_MAT.GRUPO", {{"CODIGO_GRUPO", 3}, {"NOME", "CONSUMO"}, {"PERMITE_TODAS_CONTAS_CONSUMO", 1}});
    // Group 1's list does not count while it has an account of its own; group 3's list is
    // not group 2's.
    for (auto [grupo, conta] : {std::pair{1, 45}, {2, 42}, {2, 45}, {2, 44}, {3, 41}})
        t.Insert("KORVA_MAT.GRUPO_OBJETO_EMPENHO", {{"CODIGO_GRUPO", grupo}, {"CODIGO_EMPENHO", conta}});
    for (auto [material, grupo] : {std::pair{1001, 1}, {1000, 2}, {1003, 3}})
        t.Exec("UPDATE KORVA_MAT.MATERIAL SET CODIGO_GRUPO = " + std::to_string(grupo) +
               " WHERE CODIGO_MATERIAL = " + std::to_string(material));
    xmlimport::ContextoPesquisa c;
    c.empresa = 1;
    for (auto [material, contas] : {std::pair{"1001", "41"}, {"1000", "42 45"}, {"1003", "41 42 45"}}) {
        c.produtoPara = material;
        EXPECT_EQ(Oferecidos(8, c), contas) << material;
    }

    const std::string usuario = t.Scalar("SELECT USER FROM DUAL").Text();
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 7}, {"NOME", "ANA CUSTOS"}, {"USERNAME", usuario}});
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 8}, {"NOME", "PEDRO OUTRO"}, {"USERNAME", "OUTRO"}});
    for (auto [objeto, ativo] : {std::pair{501, 1}, {502, 1}, {503, 1}, {504, 0}, {505, 1}})
        t.Insert("KORVA_GER.OBJETO_CUSTO",
                 {{"CODIGO_OBJETO_CUSTO", objeto}, {"DESCRICAO", "OBJETO " + std::to_string(objeto)}, {"ATIVO", ativo}});
    for (auto [objeto, funcionario] : {std::pair{501, 7}, {502, 7}, {504, 7}, {505, 7}, {503, 8}})
        t.Insert("KORVA_GER.OBJETO_CUSTO_FUNCIONARIO", {{"CODIGO_OBJETO_CUSTO", objeto}, {"CODIGO_FUNCIONARIO", funcionario}});
    // Account 41 has two cost objects of its own for the company (and 505 for another), 42
    // one, 45 two of another company.
    int id = 0;
    for (auto [conta, empresa, objeto] :
         {std::tuple{41, 1, 501}, {41, 1, 502}, {41, 2, 505}, {42, 1, 505}, {45, 2, 501}, {45, 2, 502}})
        t.Insert("KORVA_GER.EMPENHO_CONTA", {{"ID_EMPENHO_CONTA", ++id}, {"CODIGO_EMPENHO", conta},
                                             {"CODIGO_EMPRESA", empresa}, {"CODIGO_OBJETO_CUSTO", objeto}});
    for (auto [conta, objetos] : {std::pair{41, "501 502"}, {42, "501 502 505"}, {45, "501 502 505"}}) {
        c.conta = conta;
        EXPECT_EQ(Oferecidos(9, c), objetos) << conta;
    }
}

}  // namespace
