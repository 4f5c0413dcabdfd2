// The item form's and the items page's lookups, each against rows that would be taken if
// one of its conditions were lost: warehouses of other companies, inactive or of another
// material; other suppliers' codes; other categories, natures and companies; the searches.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>

#include "purchasing/xmlimport/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "purchasing/items/ConsultasNotaItem.h"
#include "purchasing/items/DifalDesoneracaoItem.h"
#include "purchasing/items/RetencoesItem.h"
#include "purchasing/items/tests/BaseItens.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

namespace {

class ConsultasItem : public ::testing::Test, protected compras_teste::BaseItens {
protected:
    void Almoxarifado(int codigo, const char* nome, int empresa) {
        t.Insert("KORVA_MAT.ALMOXARIFADO", {{"CODIGO_ALMOXARIFADO", codigo}, {"DESCRICAO", nome}, {"CODIGO_EMPRESA", empresa}});
    }
    void Estoque(int material, int almoxarifado, const char* ativo) {
        t.Insert("KORVA_MAT.ESTOQUE", {{"CODIGO_MATERIAL", material}, {"CODIGO_ALMOXARIFADO", almoxarifado}, {"ATIVO", ativo}});
    }
};

// A material whose own warehouse is another company's takes the lowest active warehouse of the
// company where it is kept: not an inactive one, another company's or another material's.
// Its own warehouse, when it is the company's, comes first.
TEST_F(ConsultasItem, TheDefaultWarehouseIsTheCompanysActiveOneOfTheMaterial) {
    Almoxarifado(1, "DEPOSITO DE OUTRO MATERIAL", 1);
    Almoxarifado(2, "DEPOSITO DA FILIAL", 2);
    Almoxarifado(3, "DEPOSITO DESATIVADO", 1);
    Almoxarifado(7, "CAMARA FRIA 7", 1);
    Material(1004, "CARNE SUINA", 77, 0, "D");
    t.Exec("UPDATE KORVA_MAT.MATERIAL SET CODIGO_ALMOXARIFADO = 6 WHERE CODIGO_MATERIAL = 1004");
    Estoque(1001, 1, "1");
    Estoque(1004, 2, "1");
    Estoque(1004, 3, "0");
    Estoque(1004, 7, "1");
    Abre(1);
    NovoItem();
    Material(1004);
    EXPECT_EQ(N("CODIGO_ALMOXARIFADO"), 7);
    EXPECT_EQ(Item("NOME_ALMOXARIFADO")->AsString(), "CAMARA FRIA 7");
    itens->Cancel();
    NovoItem();
    Material(1001);
    EXPECT_EQ(N("CODIGO_ALMOXARIFADO"), 5);
    // The unit combo lists the material's own units.
    t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", 1002}, {"UNIDADE_MEDIDA_CONVERSAO", "KG"}, {"FATOR", 1}});
    EXPECT_EQ(f->Q_Unidade->RecordCount(), 2);
}

// The warehouse exit: a warehouse of another company, or inactive for the material, is refused
// with its text and the name stays empty.
TEST_F(ConsultasItem, TheWarehouseExitRefusesAnotherCompanysOrAnInactiveOne) {
    Estoque(1001, 6, "1");
    Almoxarifado(8, "DEPOSITO PARADO", 1);
    Estoque(1001, 8, "0");
    Almoxarifado(9, "DEPOSITO SEM O MATERIAL", 1);
    Estoque(1002, 9, "1");
    Abre(1);
    NovoItem();
    Material(1001);
    struct Caso {
        int almoxarifado;
        const char* mensagem;
    };
    const Caso casos[] = {
        {6, "ATENÇÃO: O almoxarifado 6 não pertence a empresa 1, ou não pertence ao material 1001! Por favor, verifique! "},
        {8, "Operação não permitida! Almoxarifado 8 desativado para o Material 1001! Verifique o cadastro de Materiais!"},
        {9, "ATENÇÃO: O almoxarifado 9 não pertence a empresa 1, ou não pertence ao material 1001! Por favor, verifique! "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.almoxarifado);
        Poe("CODIGO_ALMOXARIFADO", c.almoxarifado);
        robot.ExpectMessage(ui::mtError, c.mensagem);
        EXPECT_TRUE(Aborta([&] { f->DBEdit11Exit(f->DBEdit11); }));
        EXPECT_EQ(robot.PendingExpectations(), 0);
    }
    Poe("CODIGO_ALMOXARIFADO", 5);
    f->DBEdit11Exit(f->DBEdit11);
    EXPECT_EQ(Item("NOME_ALMOXARIFADO")->AsString(), "ALMOXARIFADO CENTRAL");
}

// The supplier's own code finds the material of the header's supplier, not another's.
TEST_F(ConsultasItem, TheSuppliersCodeFindsItsOwnMaterial) {
    t.Insert("KORVA_MAT.MATERIAL_FORNECEDOR",
             {{"CODIGO_FORNECEDOR", 13}, {"CODIGO_MATERIAL_FORNECEDOR", "FRI-001"}, {"CODIGO_MATERIAL", 1003}});
    t.Insert("KORVA_MAT.MATERIAL_FORNECEDOR",
             {{"CODIGO_FORNECEDOR", 10}, {"CODIGO_MATERIAL_FORNECEDOR", "FRI-002"}, {"CODIGO_MATERIAL", 1001}});
    t.Insert("KORVA_MAT.MATERIAL_FORNECEDOR",
             {{"CODIGO_FORNECEDOR", 10}, {"CODIGO_MATERIAL_FORNECEDOR", "FRI-001"}, {"CODIGO_MATERIAL", 1002}});
    Abre(1);
    NovoItem();
    f->Edit1->SetText("FRI-001");
    f->Edit1Exit(f->Edit1);
    EXPECT_EQ(N("CODIGO_MATERIAL"), 1002);
    EXPECT_EQ(Item("NOME_MATERIAL")->AsString(), "SEBO BOVINO INDUSTRIAL");
    EXPECT_EQ(Item("CODIGO_MATERIAL_FORNECEDOR")->AsString(), "FRI-001");
    EXPECT_EQ(N("CODIGO_ALMOXARIFADO"), 5);
    f->Edit1->SetText("XYZ");
    robot.ExpectMessage(ui::mtError, "Código Material Fornecedor não Cadastrado !");
    f->Edit1Exit(f->Edit1);
}

// The company's automatic cost discount, not another company's; none for a product under
// PIS/COFINS substitution.
TEST_F(ConsultasItem, TheCostDiscountIsTheCompanysUnlessThePisCofinsIsBySubstitution) {
    t.Insert("KORVA_MAT.PARAMETRO_MATERIAIS", {{"CODIGO_EMPRESA", 2}, {"DESCONTO_AUTOMATICO_CUSTO", 1},
                                               {"PERCENTUAL_DESCONTO_CUSTO", 9}});
    t.Insert("KORVA_MAT.PARAMETRO_MATERIAIS", {{"CODIGO_EMPRESA", 1}, {"DESCONTO_AUTOMATICO_CUSTO", 1},
                                               {"PERCENTUAL_DESCONTO_CUSTO", 3}});
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 500}, {"DESCRICAO", "SEBO"}, {"SUBSTITUICAO_PIS_COFINS", 1}});
    t.Exec("UPDATE KORVA_MAT.MATERIAL SET SEQUENCIAL_PRODUTO = 500 WHERE CODIGO_MATERIAL = 1002");
    t.Exec("DELETE FROM KORVA_FIS.PARAMETRO_IMP_ENT_IPI");  // no rule dialog for tallow here
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET INICIO_IMPOSTO_ENTRADA_AUTO = NULL");
    Abre(1);
    NovoItem();
    Material(1001);
    EXPECT_DOUBLE_EQ(N("PERCENTUAL_DESCONTO_ITEM"), 3);
    itens->Cancel();
    NovoItem();
    robot.ExpectMessage(ui::mtInformation, "Código informado pertence a um material Bloqueado, verifique!");
    Material(1002);
    EXPECT_DOUBLE_EQ(N("PERCENTUAL_DESCONTO_ITEM"), 0);
}

// The PIS and COFINS rates of a nature of operation for the item's company (a remark without
// company serves all), times the presumed credit of the material's classification.
TEST_F(ConsultasItem, ThePisCofinsRateTakesThePresumedCredit) {
    t.Exec("UPDATE KORVA_FIS.CLASSIFICACAO_FISCAL SET CREDITO_PRESUMIDO_PIS_COFINS = 50 WHERE ID_CLASSIFICACAO_FISCAL = 77");
    // The packaging's product has a classification of its own, of 20 %.
    t.Insert("KORVA_FIS.CLASSIFICACAO_FISCAL", {{"ID_CLASSIFICACAO_FISCAL", 79}, {"CODIGO_NCM", "3923.21.90"},
                                                {"CREDITO_PRESUMIDO_PIS_COFINS", 20}});
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 600}, {"DESCRICAO", "EMBALAGEM"}, {"ID_CLASSIFICACAO_FISCAL", 79}});
    t.Exec("UPDATE KORVA_MAT.MATERIAL SET SEQUENCIAL_PRODUTO = 600 WHERE CODIGO_MATERIAL = 1003");
    auto obs = [this](int id, int natureza, int tipo, const db::Value& empresa, double aliquota, const char* texto) {
        t.Insert("KORVA_MAT.OBSERVACAO_IMPOSTO",
                 {{"ID_OBSERVACAO_IMPOSTO", id}, {"SEQUENCIAL_NATUREZA_OPERACAO", natureza}, {"CODIGO_TIPO_IMPOSTO", tipo},
                  {"CODIGO_TIPO_TRIBUTACAO", 1}, {"CODIGO_EMPRESA", empresa}, {"ALIQUOTA", aliquota},
                  {"OBSERVACAO", texto}});
    };
    obs(1, 2102, 3, db::Value(2), 9, "PIS DA FILIAL");
    obs(2, 1102, 3, db::Value(), 5, "PIS DE OUTRA NATUREZA");
    obs(3, 2102, 4, db::Value(), 7.6, "COFINS");
    obs(4, 2102, 3, db::Value(), 1.65, "PIS");
    Abre(1);
    NovoItem();
    Poe("CODIGO_MATERIAL", 1001);
    Poe("CODIGO_NATUREZA_OPERACAO", 2102);
    Poe("CODIGO_EMPRESA", 1);
    EXPECT_NEAR(f->BuscaAliquotaPisCofins(itens, 3), 0.5 * 0.0165, 1e-12);
    EXPECT_NEAR(f->BuscaAliquotaPisCofins(itens, 4), 0.5 * 0.076, 1e-12);
    Poe("CODIGO_MATERIAL", 1003);  // the product's classification first
    EXPECT_NEAR(f->BuscaAliquotaPisCofins(itens, 3), 0.2 * 0.0165, 1e-12);
    Poe("CODIGO_MATERIAL", 1002);  // no presumed credit
    EXPECT_NEAR(f->BuscaAliquotaPisCofins(itens, 3), 0.0165, 1e-12);
    Poe("CODIGO_EMPRESA", 2);
    EXPECT_NEAR(f->BuscaAliquotaPisCofins(itens, 3), 0.09, 1e-12);
    // The invoice form's remark, by the same keys.
    EXPECT_EQ(d->Observacao_Imposto(2102, 3, 1, 1).AsString(), "PIS");
    EXPECT_EQ(d->Observacao_Imposto(2102, 3, 1, 2).AsString(), "PIS DA FILIAL");
    EXPECT_EQ(d->Observacao_Imposto(2102, 4, 1, 1).AsString(), "COFINS");
    EXPECT_EQ(d->Observacao_Imposto(2102, 4, 2, 1).AsString(), "");
    EXPECT_EQ(d->Observacao_Imposto(1102, 3, 1, 1).AsString(), "PIS DE OUTRA NATUREZA");
}

// The distribution check: the item's own distribution (invoice, material, warehouse) against
// its total less its share of the discount, plus freight and expenses: 600 − 30 + 18 = 588,00.
TEST_F(ConsultasItem, TheDistributionCheckComparesTheItemsOwnShares) {
    auto rateio = [this](int id, int nota, int material, int almoxarifado, double valor) {
        t.Insert("KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA", {{"ID_OBJETO_CUSTO_ITEM_ENTRADA", id}, {"SEQUENCIAL_NOTA_ENTRADA", nota},
                                                        {"CODIGO_MATERIAL", material}, {"CODIGO_ALMOXARIFADO", almoxarifado},
                                                        {"VALOR", valor}});
    };
    rateio(1, 1, 1001, 5, 588);
    rateio(2, 2, 1001, 5, 100);
    rateio(3, 1, 1002, 5, 100);
    rateio(4, 1, 1001, 6, 100);
    Abre(1);
    NovoItem();
    Poe("CODIGO_MATERIAL", 1001);
    Poe("CODIGO_ALMOXARIFADO", 5);
    Poe("VALOR_MERCADORIA", 600);
    Poe("VALOR_TOTAL", 600);
    Poe("DESCONTO_NOTA", 30);
    Poe("DESPESAS_ACESSORIAS", 18);
    EXPECT_TRUE(d->Verifica_RateioItem());
    Poe("VALOR_FRETE", 12);
    robot.ExpectMessage(ui::mtWarning, "O total do rateio custo ( 588,00 ) não confere com o \nvalor da nota ( 600,00 ) !");
    EXPECT_TRUE(d->Verifica_RateioItem());
    EXPECT_EQ(robot.PendingExpectations(), 0);
    // The category test of the invoice's own category.
    t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET VALIDAR_EMISSAO_ORDEM_COMPRA = 1 WHERE NUMERO_CATEGORIA <> 1");
    EXPECT_FALSE(d->validar_emissao_compra());
    t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET VALIDAR_EMISSAO_ORDEM_COMPRA = 1 WHERE NUMERO_CATEGORIA = 1");
    EXPECT_TRUE(d->validar_emissao_compra());
}

// A category named after the first one: its credits, box quantities and import page are its
// own; a new item's CIAP instalments are 0 whatever the stored items have.
TEST_F(ConsultasItem, TheItemReadsItsOwnCategoryAndItsOwnRows) {
    Categoria(30, "COMPRA COM CAIXAS IMPORTADA", {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"CREDITA_ICMS", 0}, {"CREDITA_IPI", 1},
                                                 {"UTILIZA_QUANTIDADE_CAIXA", 1}, {"IMPORTACAO", 1}, {"ESTOQUE", 1}});
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_ENTRADA = 30 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    t.Insert("KORVA_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", 80}, {"SEQUENCIAL_NOTA_ENTRADA", 1},
                                        {"CODIGO_MATERIAL", 1001}, {"CODIGO_ALMOXARIFADO", 5}, {"UNIDADE_ENTRADA", "KG"},
                                        {"CODIGO_NATUREZA_OPERACAO", 2102}, {"NUMERO_PARCELA_CIAP_BEM", 48}});
    t.Insert("KORVA_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", 81}, {"SEQUENCIAL_NOTA_ENTRADA", 2},
                                        {"CODIGO_MATERIAL", 1002}, {"NUMERO_PARCELA_CIAP_BEM", 12}});
    l->btnLocalizaClick(l->btnLocaliza);
    Abre(1);
    // One row of its own, with its names.
    EXPECT_EQ(itens->RecordCount(), 1);
    EXPECT_EQ(Item("NOME_MATERIAL")->AsString(), "CARNE BOVINA DESOSSADA");
    EXPECT_EQ(Item("NOME_ALMOXARIFADO")->AsString(), "ALMOXARIFADO CENTRAL");
    EXPECT_EQ(Item("DESC_UNIDADE_ENTRADA")->AsString(), "QUILOGRAMA");
    EXPECT_EQ(Item("DESCRICAO_NATUREZA_OPERACAO")->AsString(), "COMPRA PARA COMERCIALIZACAO FORA DO ESTADO");
    NovoItem();
    EXPECT_EQ(N("CREDITA_ICMS"), 0);
    EXPECT_EQ(N("CREDITA_IPI"), 1);
    EXPECT_EQ(N("TIPO_DI"), 0);
    EXPECT_EQ(N("NUMERO_PARCELA_CIAP_BEM"), 0);
    EXPECT_TRUE(f->DBEdit19->Visible());
    EXPECT_TRUE(f->TS_Importacao->TabVisible());
}

// A return's category asks no rules; an invoice of a client (no supplier) looks the rules up by
// the client's entity.
TEST_F(ConsultasItem, TheRulesGoByTheInvoicesOwnCategoryAndEntity) {
    // One rule of the NCM per entity; the one of no issuer has the lowest id, so an entity lost
    // on the way would fall back to it.
    for (auto [id, entidade] : {std::pair{42, 555}, {43, 110}, {44, 103}, {45, 100}})
        t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_IPI", {{"ID_PARAMETRO_IMP_ENT_IPI", id}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 1},
                                                     {"ID_CLASSIFICACAO_FISCAL", 77}, {"ID_ENTIDADE", entidade},
                                                     {"CODIGO_SITUACAO_TRIBUTARIA", "49"}});
    // A client has no establishment nature: the category's ICMS rule for any nature serves it.
    t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_ICMS", {{"ID_PARAMETRO_IMP_ENT_ICMS", 32}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 1},
                                                  {"UF_ORIGEM", "SP"}, {"UF_DESTINO", "MS"}, {"ALIQUOTA", 7}});
    Nota(4, {{"SEQUENCIAL_CATEGORIA_ENTRADA", 3}});
    l->btnLocalizaClick(l->btnLocaliza);
    Abre(1);
    NovoItem();
    Material(1001);
    EXPECT_EQ(N("ID_PARAMETRO_IMP_ENT_IPI"), 45);
    itens->Cancel();
    q->Cancel();
    // Supplier 13's entity is not the first one.
    Abre(1);
    q->FieldByName("CODIGO_FORNECEDOR")->SetAsInteger(13);
    NovoItem();
    Material(1001);
    EXPECT_EQ(N("ID_PARAMETRO_IMP_ENT_IPI"), 44);
    itens->Cancel();
    q->Cancel();
    // The same invoice typed for client 10 (entity 110), without a supplier.
    Abre(1);
    q->FieldByName("CODIGO_FORNECEDOR")->Clear();
    q->FieldByName("CODIGO_CLIENTE")->SetAsInteger(10);
    q->FieldByName("NATUREZA_ESTABELECIMENTO")->SetAsFloat(0);
    NovoItem();
    Material(1001);
    EXPECT_EQ(N("ID_PARAMETRO_IMP_ENT_IPI"), 43);
    itens->Cancel();
    q->Cancel();
    Abre(4);
    NovoItem();
    Material(1001);
    EXPECT_FALSE(f->vImpostoEntradaAutomatico);
    EXPECT_TRUE(Item("ID_PARAMETRO_IMP_ENT_ICMS")->IsNull());
}

// The rules dialog shows each rule with its category, supplier and NCM, one line per field.
TEST_F(ConsultasItem, TheRulesDialogShowsTheRulesItWasGiven) {
    t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_ICMS",
             {{"ID_PARAMETRO_IMP_ENT_ICMS", 61}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 4}, {"UF_ORIGEM", "SP"},
              {"UF_DESTINO", "MS"}, {"NATUREZA_ESTABELECIMENTO", 3}, {"ID_CLASSIFICACAO_FISCAL", 78}, {"ALIQUOTA", 7},
              {"DIFAL_FORMA_CALCULO", "D"}});
    t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_IPI", {{"ID_PARAMETRO_IMP_ENT_IPI", 62}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 4},
                                                 {"ID_ENTIDADE", 103}, {"ID_CLASSIFICACAO_FISCAL", 78}, {"ALIQUOTA", 5}});
    t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_PISCOFINS",
             {{"ID_PARAMETRO_IMP_ENT_PISCOFINS", 63}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 4}, {"ID_ENTIDADE", 103},
              {"ENQUADRAMENTO_ESTABELECIMENTO", 3}, {"ID_CLASSIFICACAO_FISCAL", 78}, {"ALIQUOTA_PIS", 1.65}});
    auto* r = F_Nota_Entrada_Detalhe_Item_RegrasImposto;
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Owner(), f);
    std::string icms, ipi, pis;
    auto junta = [](ui::ListBox* l) {
        std::string s;
        for (int i = 0; i < l->Items().Count(); ++i) s += l->Items()[i] + "|";
        return s;
    };
    robot.OnModal("TF_Nota_Entrada_Detalhe_Item_RegrasImposto", [&](ui::Form&) {
        icms = junta(r->lbICMS);
        ipi = junta(r->lbIPI);
        pis = junta(r->lbPISCOFINS);
        robot.Click(*r->B_Sair);
    });
    r->ChamaTela(61, 62, 63);
    for (const char* linha : {"Código Regra: 61|", "Categoria: COMPRA RESTRITA|", "Natureza: Operador Logístico|",
                              "NCM: 1501.10.00|", "Alíquota: 7,00|", "Forma Cálculo: Base Dupla (Por Dentro)|"})
        EXPECT_NE(icms.find(linha), std::string::npos) << linha << " in " << icms;
    for (const char* linha : {"Código Regra: 62|", "Categoria: COMPRA RESTRITA|", "Razão Social: D'AVILA = CIA LTDA|",
                              "NCM: 1501.10.00|"})
        EXPECT_NE(ipi.find(linha), std::string::npos) << linha << " in " << ipi;
    for (const char* linha : {"Categoria: COMPRA RESTRITA|", "Enquadramento: Consumidor Final|", "NCM: 1501.10.00|",
                              "Razão Social: D'AVILA = CIA LTDA|", "Alíquota PIS: 1,65|"})
        EXPECT_NE(pis.find(linha), std::string::npos) << linha << " in " << pis;
    // An id without a rule shows an empty list.
    robot.OnModal("TF_Nota_Entrada_Detalhe_Item_RegrasImposto", [&](ui::Form&) {
        EXPECT_EQ(r->lbICMS->Items().Count(), 0);
        robot.Click(*r->B_Sair);
    });
    r->ChamaTela(0, 0, 0);
}

// The searches: the material search offers the supplier's codes when the installation keeps
// them; the warehouse search the company's warehouses where the material is active.
TEST_F(ConsultasItem, TheSearchesOfferTheCompanysWarehousesAndTheSuppliersCodes) {
    ui::CreateForm<TF_PesquisaGlobal>(ui::Application, F_PesquisaGlobal);
    ui::CreateForm<TF_PesquisaGlobal2>(ui::Application, F_PesquisaGlobal2);
    struct Libera {
        ~Libera() {
            ui::FreeAndNil(F_PesquisaGlobal);
            ui::FreeAndNil(F_PesquisaGlobal2);
        }
    } libera;
    Almoxarifado(8, "DEPOSITO PARADO", 1);
    Estoque(1001, 8, "0");
    Estoque(1001, 6, "1");
    Almoxarifado(9, "DEPOSITO DO SEBO", 1);
    Estoque(1002, 9, "1");
    Abre(1);
    NovoItem();
    Material(1001);
    std::string oferecidos;
    robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& janela) {
        auto& p = static_cast<TF_PesquisaGlobal&>(janela);
        for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) oferecidos += p.Query->Fields(1)->AsString() + " ";
        robot.Click(robot.Get(janela, "B_Cancela"));
    });
    f->b_almoxarifadoClick(f->b_almoxarifado);
    EXPECT_EQ(oferecidos, "5 ");
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET UTILIZA_MATERIAL_FORNECEDOR = 1");
    for (int produto : {500, 501}) t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", produto}, {"DESCRICAO", "PRODUTO"}});
    t.Exec("UPDATE KORVA_MAT.MATERIAL SET SEQUENCIAL_PRODUTO = 501 WHERE CODIGO_MATERIAL = 1001");
    t.Insert("KORVA_MAT.MATERIAL_FORNECEDOR",
             {{"CODIGO_FORNECEDOR", 10}, {"CODIGO_MATERIAL_FORNECEDOR", "FRI-001"}, {"CODIGO_MATERIAL", 1001}});
    t.Insert("KORVA_MAT.MATERIAL_FORNECEDOR",
             {{"CODIGO_FORNECEDOR", 13}, {"CODIGO_MATERIAL_FORNECEDOR", "AVI-002"}, {"CODIGO_MATERIAL", 1002}});
    itens->Cancel();
    NovoItem();
    std::string materiais;
    robot.OnModal("TF_PesquisaGlobal2", [&](ui::Form& janela) {
        auto& p = static_cast<TF_PesquisaGlobal2&>(janela);
        for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
            materiais += p.Query->FieldByName("Código")->AsString() + "/" + p.Query->FieldByName("Código Fornecedor")->AsString() + " ";
        ASSERT_TRUE(p.Query->Locate("Código", db::Value(1001)));
        robot.Click(*p.B_OK);
    });
    f->b_fornecedorClick(f->b_fornecedor);
    EXPECT_EQ(materiais, "1001/FRI-001 1003/ ");
    EXPECT_EQ(Item("NOME_MATERIAL")->AsString(), "CARNE BOVINA DESOSSADA");
}

}  // namespace

namespace {

// The database's routines the item asks, as their stand-ins answer: a material's block, the
// purchase unit's factor, and the item's shares of the invoice's 50.00 discount and 30.00
// expenses (600.00 of 1,000.00: 30.00 and 18.00; nothing to share without a products total).
TEST_F(ConsultasItem, TheRoutinesTheItemAsksAnswerFromTheirRows) {
    EXPECT_EQ(Numero(t.Scalar("SELECT KORVA.VERIFICA_BLOQUEIO(1002, 'M') FROM DUAL")), 1);
    EXPECT_EQ(Numero(t.Scalar("SELECT KORVA.VERIFICA_BLOQUEIO(1001, 'M') FROM DUAL")), 0);
    EXPECT_EQ(Numero(t.Scalar("SELECT KORVA_MAT.F_FATOR_CONVERSAO_COMPRA(1001, 'CX') FROM DUAL")), 20);
    EXPECT_EQ(Numero(t.Scalar("SELECT KORVA_MAT.F_FATOR_CONVERSAO_COMPRA(1001, 'TN') FROM DUAL")), 1);
    EXPECT_EQ(t.Scalar("SELECT KORVA_MAT.F_UNIDADE_COMPRA(1, 1001) FROM DUAL").Text(), "CX");
    EXPECT_EQ(t.Scalar("SELECT KORVA_MAT.F_UNIDADE_COMPRA(1, 1002) FROM DUAL").Text(), "KG");
    auto rateio = NovaQuery({"BEGIN KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.RATEIO_DESCONTO_ACRESCIMO(:N, :I, :V, :D, :A); END;"});
    auto roda = [&](std::int64_t nota, double valor) {
        for (const char* p : {"N", "I", "V", "D", "A"}) rateio->ParamByName(p)->SetDataType(db::FieldType::Float);
        rateio->ParamByName("N")->SetDataType(db::FieldType::Integer);
        rateio->ParamByName("N")->SetAsInteger(nota);
        rateio->ParamByName("I")->SetAsFloat(0);
        rateio->ParamByName("V")->SetAsFloat(valor);
        rateio->ParamByName("D")->SetParamType(db::ParamDir::InOut);
        rateio->ParamByName("A")->SetParamType(db::ParamDir::InOut);
        rateio->ParamByName("D")->SetAsFloat(0);
        rateio->ParamByName("A")->SetAsFloat(0);
        rateio->ExecSQL();
        return std::pair{rateio->ParamByName("D")->AsFloat(), rateio->ParamByName("A")->AsFloat()};
    };
    EXPECT_EQ(roda(1, 600), (std::pair{30.0, 18.0}));
    Nota(9, {{"TOTAL_PRODUTOS", 0.0}, {"DESCONTOS", 50.0}});
    EXPECT_EQ(roda(9, 600), (std::pair{0.0, 0.0}));
}

}  // namespace

namespace {

using FormItem = TF_Nota_Entrada_Detalhe_Item_Novo;

// The lookups take their company, material, category, supplier and item keys whole, as the
// columns hold them; none goes through a double.
static_assert(std::is_same_v<decltype(&FormItem::BuscaAliquotaObservacaoImposto), double (FormItem::*)(int, std::int64_t, std::int64_t)>);
static_assert(std::is_same_v<decltype(&TConsultasNotaItem::configurarCampoDesconto),
                             void (TConsultasNotaItem::*)(const std::string&, double, std::int64_t)>);
static_assert(std::is_same_v<decltype(&TConsultasNotaItem::BuscaSituacaoMaterial),
                             std::string (TConsultasNotaItem::*)(std::int64_t)>);
static_assert(std::is_same_v<decltype(&FormItem::SituacaoMaterial), void (FormItem::*)(std::int64_t, std::string&)>);
static_assert(std::is_same_v<decltype(&TDifalDesoneracaoItem::PossuiBeneficioICMS),
                             bool (TDifalDesoneracaoItem::*)(const std::string&, std::int64_t)>);
static_assert(std::is_same_v<decltype(&TDifalDesoneracaoItem::BuscaCodigoAjusteDesoneracao),
                             std::string (TDifalDesoneracaoItem::*)(const std::string&, std::int64_t)>);
static_assert(std::is_same_v<decltype(&TDifalDesoneracaoItem::ExigeBeneficioFiscalICMS),
                             int (TDifalDesoneracaoItem::*)(std::int64_t)>);
static_assert(std::is_same_v<decltype(&TRetencoesItem::InformaProcessosPrevidencia),
                             void (TRetencoesItem::*)(int, const char*, std::int64_t, std::int64_t)>);
static_assert(std::is_same_v<decltype(&FormItem::LiminarExclusaoIcmsBasePis), int (FormItem::*)(std::int64_t)>);

// Ten-digit keys (past a 32-bit integer) find their own rows and not their neighbours'.
TEST_F(ConsultasItem, TenDigitKeysFindTheirOwnRows) {
    constexpr std::int64_t kChave = 4000000001;
    t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", kChave}, {"NOME", "MATERIAL DE CHAVE LONGA"},
                                    {"CODIGO_UNIDADE_MEDIDA", "KG"}, {"ID_CLASSIFICACAO_FISCAL", 77},
                                    {"SITUACAO", "B"}, {"TIPO_MATERIAL", "M"}});
    t.Insert("KORVA_FIS.EMPRESA_BENEFICIO_ICMS", {{"ID_EMPRESA_BENEFICIO_ICMS", 1}, {"CODIGO_EMPRESA", kChave},
                                                  {"CODIGO_SITUACAO_TRIBUTARIA", "000"}, {"CODIGO_BENEFICIO", "MS800001"}});
    t.Insert("KORVA_MAT.CATEGORIA_AJUSTES_EFD", {{"ID_CATEGORIA_AJUSTES_EFD", 1}, {"SEQUENCIAL_CATEGORIA_ENTRADA", kChave},
                                                 {"UF", "MS"}, {"FINALIDADE", "ID"}, {"CODIGO_AJUSTE", "MS10000001"}});
    EXPECT_EQ(f->Consultas->BuscaSituacaoMaterial(kChave), "B");
    EXPECT_EQ(f->Consultas->BuscaSituacaoMaterial(kChave + 1), "");
    EXPECT_TRUE(f->DifalDesoneracao->PossuiBeneficioICMS("000", kChave));
    EXPECT_FALSE(f->DifalDesoneracao->PossuiBeneficioICMS("000", kChave - 1));
    EXPECT_EQ(f->DifalDesoneracao->BuscaCodigoAjusteDesoneracao("MS", kChave), "MS10000001");
    EXPECT_EQ(f->DifalDesoneracao->BuscaCodigoAjusteDesoneracao("MS", kChave + 1), "");
}

}  // namespace
