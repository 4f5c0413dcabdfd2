// An item's fixed assets: the CIAP instalments and their check against the credit, the
// instalment proposals, the assets a new item becomes (codes, quantity), the first asset kept
// in step, the spread over locations, and an item's value shared by an apportionment table.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "purchasing/items/PatrimonioGradesItem.h"
#include "purchasing/items/PatrimonioItem.h"
#include "purchasing/items/tests/BaseItens.h"

namespace {

double NumeroPatrimonio(const db::Value& v) {
    if (v.IsInteger()) return static_cast<double>(v.Integer());
    if (v.IsFloat()) return v.Float();
    return 0;
}

class PatrimonioItem : public ::testing::Test, protected compras_teste::BaseItens {
protected:
    explicit PatrimonioItem(const char* operacao = "A") {
        t.Exec(std::string("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 1, "
                           "OPERACAO_CONTROLE_PATRIMONIAL = '") +
               operacao + "' WHERE NUMERO_CATEGORIA = 1");
        Abre(1);
        NovoItem();
        Material(1001);
        f->vImpostoEntradaAutomatico = false;
        item = Item("SEQUENCIAL_ITEM_ENTRADA")->AsInteger();
    }
    std::int64_t item = 0;
    std::string Item_() const { return std::to_string(item); }
    void GeraParcelas(int n, double credito) {
        t.Exec("BEGIN KORVA_MAT.PKG_ITEM_ENTRADA_BEM_CIAP.GERAR_PARCELA_ITEM_ENTRADA(" + Item_() + ", " +
               std::to_string(n) + ", " + core::DecimalText(credito) + ", 0); END;");
    }
    double Soma(const std::string& sql) { return NumeroPatrimonio(t.Scalar(sql)); }
    void Ciap(double credito, int parcelas) {
        Poe("GERAR_CIAP_BEM", 1);
        Poe("VALOR_BASE_CIAP_BEM", credito);
        Poe("NUMERO_PARCELA_CIAP_BEM", parcelas);
    }
};

// The procedure splits the credit to the fourth decimal, the last instalment taking what
// rounding left: 1,000.00 over 48 is 47 x 20.8333 and 20.8349; 1,200.00 is 25.0000 each.
// Made again, the old rows go.
TEST_F(PatrimonioItem, TheInstalmentsAddUpToTheCredit) {
    struct Caso {
        int n;
        double credito, parcela, ultima;
    };
    for (const Caso& c : {Caso{48, 1000.00, 20.8333, 20.8349}, Caso{48, 1200.00, 25.0, 25.0},
                          Caso{12, 1200.00, 100.0, 100.0}, Caso{7, 100.00, 14.2857, 14.2858}}) {
        SCOPED_TRACE(c.credito);
        GeraParcelas(c.n, c.credito);
        const std::string de = " FROM KORVA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = " + Item_();
        EXPECT_EQ(Soma("SELECT COUNT(*)" + de), c.n);
        EXPECT_EQ(Soma("SELECT COUNT(*)" + de + " AND VALOR = " + core::DecimalText(c.parcela) +
                       " AND NUMERO_PARCELA < " + std::to_string(c.n)),
                  c.n - 1);
        EXPECT_DOUBLE_EQ(Soma("SELECT VALOR" + de + " AND NUMERO_PARCELA = " + std::to_string(c.n)), c.ultima);
        EXPECT_DOUBLE_EQ(Soma("SELECT SUM(VALOR)" + de), c.credito);
    }
    t.Insert("KORVA_MAT.ITEM_ENTRADA_BEM_CIAP", {{"ID_ITEM_ENTRADA_BEM_CIAP", 900}, {"SEQUENCIAL_ITEM_ENTRADA", item + 1},
                                                 {"NUMERO_PARCELA", 1}, {"VALOR", 5}});
    GeraParcelas(3, 30);
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA_BEM_CIAP"), 4) << "another item's stay";
}

// Missing instalments, a wrong count and a sum off at the fourth decimal are refused with
// their texts; matching ones pass; an item that wants no CIAP, and a category with another
// operation, are not checked.
TEST_F(PatrimonioItem, TheCiapCheckRefusesInstalmentsThatDoNotMatch) {
    Ciap(1000, 48);
    robot.ExpectMessage(ui::mtInformation,
                        "As parcelas do CIAP não foram geradas. \rPor favor, verifique na aba CIAP dentro da aba Patrimônio!");
    EXPECT_FALSE(f->Patrimonio->validaSomaParcelaCIAPBem());
    GeraParcelas(47, 1000);
    robot.ExpectMessage(ui::mtInformation,
                        "A quantidade de parcelas do CIAP não confere com o número de parcelas informado. \rPor favor, "
                        "verifique na aba CIAP dentro da aba Patrimônio!");
    EXPECT_FALSE(f->Patrimonio->validaSomaParcelaCIAPBem());
    GeraParcelas(48, 1000);
    t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA_BEM_CIAP SET VALOR = 20.8350 WHERE NUMERO_PARCELA = 48");
    robot.ExpectMessage(ui::mtInformation,
                        "A Soma das parcelas do CIAP (R$ 1.000,00) não confere com o valor do Crédito (R$ 1.000,00). "
                        "\rPor favor, verifique os valores na aba CIAP dentro da aba Patrimônio!");
    EXPECT_FALSE(f->Patrimonio->validaSomaParcelaCIAPBem());
    EXPECT_EQ(robot.PendingExpectations(), 0);
    t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA_BEM_CIAP SET VALOR = 20.8349 WHERE NUMERO_PARCELA = 48");
    EXPECT_TRUE(f->Patrimonio->validaSomaParcelaCIAPBem());
    // Closing the form asks the same: a mismatch keeps it open.
    t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA_BEM_CIAP SET VALOR = 20.8350 WHERE NUMERO_PARCELA = 48");
    robot.ExpectMessage(ui::mtInformation,
                        "A Soma das parcelas do CIAP (R$ 1.000,00) não confere com o valor do Crédito (R$ 1.000,00). "
                        "\rPor favor, verifique os valores na aba CIAP dentro da aba Patrimônio!");
    ui::TCloseAction acao = ui::TCloseAction::caHide;
    f->FormClose(f, acao);
    EXPECT_EQ(acao, ui::TCloseAction::caNone);
    EXPECT_EQ(robot.PendingExpectations(), 0);
    GeraParcelas(0, 1000);
    Poe("GERAR_CIAP_BEM", 0);
    EXPECT_TRUE(f->Patrimonio->validaSomaParcelaCIAPBem());
    Poe("GERAR_CIAP_BEM", 1);
    f->vOperacaoControlePatrimonial = "C";
    EXPECT_TRUE(f->Patrimonio->validaSomaParcelaCIAPBem());
}

// Ticking "Gerar CIAP" on an operation other than 'T' fixes 48 instalments and hides their
// number; the credit copies into the original value. The unit ICMS must stay below the
// item's unit price.
TEST_F(PatrimonioItem, TheCiapBoxFixes48InstalmentsOutsideOperationT) {
    Poe("GERAR_CIAP_BEM", 1);
    f->Patrimonio->cbGerarCIAPClick(f->cbGerarCIAP);
    EXPECT_EQ(N("NUMERO_PARCELA_CIAP_BEM"), 48);
    EXPECT_FALSE(f->cbNumeroParcela->Visible());
    EXPECT_TRUE(f->bGerarParcelas->Visible());
    Poe("VALOR_BASE_CIAP_BEM", 1200);
    f->Patrimonio->DBValorCreditoExit(f->DBValorCredito);
    EXPECT_EQ(N("VALOR_ORIGINAL_CIAP_BEM"), 1200);
    Poe("VALOR_UNITARIO_ITEM", 1200);
    robot.ExpectMessage(ui::mtError, "ATENÇÃO! O valor ICMS unitário do CIAP 1.200,00 (Aba Patrimônio) deve ser menor "
                                     "que o valor unitário do item 1.200,00");
    EXPECT_TRUE(Aborta([&] { f->Patrimonio->GravaItemPatrimonio(true); }));
    EXPECT_EQ(robot.PendingExpectations(), 0);
    // Neither count nor credit: "Gerar Parcelas" refuses before storing anything.
    Item("NUMERO_PARCELA_CIAP_BEM")->Clear();
    robot.ExpectMessage(ui::mtError, "O número de parcelas do CIAP deve ser informado. Por favor verifique!");
    EXPECT_TRUE(Aborta([&] { f->Patrimonio->bGerarParcelasClick(f->bGerarParcelas); }));
    Poe("NUMERO_PARCELA_CIAP_BEM", 48);
    Poe("VALOR_BASE_CIAP_BEM", 0);
    robot.ExpectMessage(ui::mtError, "O Valor Crédito do CIAP deve ser maior que zero. Por favor verifique!");
    EXPECT_TRUE(Aborta([&] { f->Patrimonio->bGerarParcelasClick(f->bGerarParcelas); }));
    EXPECT_EQ(robot.PendingExpectations(), 0);
}

class PatrimonioItemT : public PatrimonioItem {
protected:
    PatrimonioItemT() : PatrimonioItem("T") {}
};

// With 'T' the number is free: 12 of 1,200.00 proposes 100.00, 7 keeps every decimal.
TEST_F(PatrimonioItemT, OperationTLetsTheNumberBeChosen) {
    Poe("GERAR_CIAP_BEM", 1);
    f->Patrimonio->cbGerarCIAPClick(f->cbGerarCIAP);
    EXPECT_TRUE(Item("NUMERO_PARCELA_CIAP_BEM")->IsNull());
    EXPECT_TRUE(f->cbNumeroParcela->Visible());
    Poe("VALOR_BASE_CIAP_BEM", 1200);
    Poe("NUMERO_PARCELA_CIAP_BEM", 12);
    f->Patrimonio->cbNumeroParcelaChange(f->cbNumeroParcela);
    EXPECT_EQ(f->edtValorParcela->Text(), "100");
    Poe("NUMERO_PARCELA_CIAP_BEM", 7);
    f->Patrimonio->cbNumeroParcelaChange(f->cbNumeroParcela);
    EXPECT_EQ(f->edtValorParcela->Text().substr(0, 12), "171,42857142");
}

// A new item of five units makes five assets from its first code; a code another item's asset
// holds (in any company) gives way to the next free one, 1 on an empty table; made again after
// the quantity fell to 3, three remain, each with its unit row.
TEST_F(PatrimonioItem, ANewItemBecomesOneAssetPerUnit) {
    Poe("QUANTIDADE_UND", 5);
    Poe("VALOR_UNITARIO_ITEM", 2500);
    Item("DESCRICAO_BEM")->SetAsString("DESOSSADEIRA");
    f->Patrimonio->codBemNew.clear();
    EXPECT_TRUE(f->Patrimonio->GerarBem());
    EXPECT_EQ(N("CODIGO_BEM_INICIAL"), 1) << "the first code of an empty table";
    const std::string doItem = " WHERE SEQUENCIAL_ITEM_ENTRADA = " + Item_();
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_FIS.BEM" + doItem + " AND CODIGO_EMPRESA = 1 AND DESCRICAO = "
                   "'DESOSSADEIRA' AND VALOR_AQUISICAO = 2500"),
              5);
    EXPECT_EQ(Soma("SELECT MAX(CODIGO_BEM) FROM KORVA_FIS.BEM"), 5);
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA_BEM" + doItem + " AND ID_BEM IS NOT NULL"), 5);
    // Another item's asset 40 (in company 2) takes the code typed.
    t.Insert("KORVA_FIS.BEM", {{"ID_BEM", 800}, {"CODIGO_EMPRESA", 2}, {"CODIGO_BEM", 40}, {"SEQUENCIAL_ITEM_ENTRADA", 7}});
    Poe("QUANTIDADE_UND", 3);
    f->Patrimonio->codBemNew = "40";
    f->Patrimonio->GerarBem();
    EXPECT_EQ(N("CODIGO_BEM_INICIAL"), 41);
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_FIS.BEM" + doItem), 3);
    EXPECT_EQ(Soma("SELECT MIN(CODIGO_BEM) FROM KORVA_FIS.BEM" + doItem), 41);
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA_BEM" + doItem), 3);
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_FIS.BEM WHERE ID_BEM = 800"), 1);
    // A free code typed is kept.
    f->Patrimonio->codBemNew = "70";
    f->Patrimonio->GerarBem();
    EXPECT_EQ(Soma("SELECT MIN(CODIGO_BEM) FROM KORVA_FIS.BEM" + doItem), 70);
    // Stored silently while new, the item gets its assets at its next post, once.
    t.Exec("DELETE FROM KORVA_FIS.BEM");
    Poe("QUANTIDADE_UND", 2);
    f->Patrimonio->atualizaDadosBemPatrimonio();
    f->Patrimonio->atualizaDadosBemPatrimonio();
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_FIS.BEM" + doItem), 2);
    // Nothing typed on the tab and no CIAP: nothing happens.
    t.Exec("DELETE FROM KORVA_FIS.BEM");
    Item("DESCRICAO_BEM")->Clear();
    f->Patrimonio->GerarBem();
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_FIS.BEM"), 0);
}

// A changed item updates its first asset in its company only; the other assets keep theirs.
// The asset-code exit refuses a code another item's asset holds in the same company only.
TEST_F(PatrimonioItem, AChangedItemUpdatesItsFirstAsset) {
    for (auto [id, empresa, codigo] : {std::tuple{1, 1, 10}, {2, 1, 11}, {3, 2, 10}})
        t.Insert("KORVA_FIS.BEM", {{"ID_BEM", id}, {"CODIGO_EMPRESA", empresa}, {"CODIGO_BEM", codigo},
                                   {"DESCRICAO", "ANTIGA"}, {"SEQUENCIAL_ITEM_ENTRADA", id == 3 ? 9 : item}});
    Poe("CODIGO_EMPRESA", 1);
    Poe("CODIGO_BEM_INICIAL", 10);
    Item("DESCRICAO_BEM")->SetAsString("SERRA DE FITA");
    Poe("VALOR_UNITARIO_ITEM", 3200.5);
    f->Patrimonio->atualizaDadosBemPatrimonio();
    EXPECT_EQ(t.Scalar("SELECT DESCRICAO FROM KORVA_FIS.BEM WHERE ID_BEM = 1").Text(), "SERRA DE FITA");
    EXPECT_DOUBLE_EQ(Soma("SELECT VALOR_AQUISICAO FROM KORVA_FIS.BEM WHERE ID_BEM = 1"), 3200.5);
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_FIS.BEM WHERE DESCRICAO = 'ANTIGA'"), 2);
    Poe("CODIGO_BEM_INICIAL", 99);
    f->Patrimonio->atualizaDadosBemPatrimonio();
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_FIS.BEM WHERE DESCRICAO = 'ANTIGA'"), 2) << "no asset of code 99";

    t.Insert("KORVA_FIS.BEM", {{"ID_BEM", 4}, {"CODIGO_EMPRESA", 1}, {"CODIGO_BEM", 20}, {"SEQUENCIAL_ITEM_ENTRADA", 9}});
    Poe("CODIGO_BEM_INICIAL", 20);
    robot.ExpectMessage(ui::mtInformation, "O Código do Bem informado já existe! Por favor verifique");
    EXPECT_TRUE(Aborta([&] { f->Patrimonio->DBEdit34Exit(f->DBEdit34); }));
    EXPECT_EQ(robot.PendingExpectations(), 0);
    Poe("CODIGO_BEM_INICIAL", 10);
    EXPECT_FALSE(Aborta([&] { f->Patrimonio->DBEdit34Exit(f->DBEdit34); })) << "company 2's code 10 and the item's own";
    EXPECT_EQ(f->Patrimonio->codBemNew, "10");
}

// Locations of 2 and 1 over three assets: the first two go to the first cost object, the third
// to the second; a location of quantity 0 takes every asset left; a location of a cost object
// that does not exist takes none.
TEST_F(PatrimonioItem, TheAssetsAreSpreadOverTheLocations) {
    for (int o : {501, 502, 503})
        t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", o}, {"DESCRICAO", "SETOR " + std::to_string(o)}});
    for (int i = 1; i <= 5; ++i)
        t.Insert("KORVA_FIS.BEM", {{"ID_BEM", i}, {"CODIGO_EMPRESA", 1}, {"CODIGO_BEM", 100 + i},
                                   {"SEQUENCIAL_ITEM_ENTRADA", item}});
    t.Insert("KORVA_FIS.BEM", {{"ID_BEM", 9}, {"CODIGO_EMPRESA", 1}, {"CODIGO_BEM", 99}, {"SEQUENCIAL_ITEM_ENTRADA", item + 1}});
    const auto local = [&](int id, int objeto, int quantidade) {
        t.Insert("KORVA_FIS.LOCALIZACAO_BEM", {{"ID_LOCALIZACAO_BEM", id}, {"SEQUENCIAL_ITEM_ENTRADA", item},
                                               {"CODIGO_OBJETO_CUSTO", objeto}, {"QUANTIDADE", quantidade}});
    };
    local(1, 501, 2);
    local(2, 777, 1);
    local(3, 502, 1);
    local(4, 503, 0);
    f->Patrimonio->DistribuiBensPorLocalizacao();
    const auto objeto = [&](int bem) {
        return Soma("SELECT NVL(CODIGO_OBJETO_CUSTO, 0) FROM KORVA_FIS.BEM WHERE ID_BEM = " + std::to_string(bem));
    };
    EXPECT_EQ(objeto(1), 501);
    EXPECT_EQ(objeto(2), 501);
    EXPECT_EQ(objeto(3), 502);
    EXPECT_EQ(objeto(4), 503);
    EXPECT_EQ(objeto(5), 503);
    EXPECT_EQ(objeto(9), 0) << "another item's asset";
}

// Closing the form: locations of 2 + 1 (and one of a cost object that is gone) against a
// purchase of 4 are asked about; No keeps the form open and spreads nothing, Yes spreads
// them. Adding up to the purchase, nothing is asked.
TEST_F(PatrimonioItem, ClosingAsksWhenTheLocationsDoNotHoldThePurchase) {
    for (int o : {501, 502})
        t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", o}, {"DESCRICAO", "SETOR " + std::to_string(o)}});
    for (int i = 1; i <= 4; ++i)
        t.Insert("KORVA_FIS.BEM", {{"ID_BEM", i}, {"CODIGO_EMPRESA", 1}, {"CODIGO_BEM", 100 + i},
                                   {"SEQUENCIAL_ITEM_ENTRADA", item}});
    const auto local = [&](int id, int objeto, int quantidade) {
        t.Insert("KORVA_FIS.LOCALIZACAO_BEM", {{"ID_LOCALIZACAO_BEM", id}, {"SEQUENCIAL_ITEM_ENTRADA", item},
                                               {"CODIGO_OBJETO_CUSTO", objeto}, {"QUANTIDADE", quantidade}});
    };
    local(1, 501, 2);
    local(2, 502, 1);
    local(3, 777, 1);
    Poe("QUANTIDADE_CONVERSAO", 4);
    f->TabSheet1->SetTabVisible(true);
    const char* pergunta = "A soma das quantidades informada na aba Patrimônio->Localização->Objeto Custo deverá ser "
                           "igual a quantidade Compra do Item da Nota! Deseja continuar?";
    const auto objeto = [&](int bem) {
        return Soma("SELECT NVL(CODIGO_OBJETO_CUSTO, 0) FROM KORVA_FIS.BEM WHERE ID_BEM = " + std::to_string(bem));
    };
    ui::TCloseAction acao = ui::TCloseAction::caHide;
    robot.ExpectMessage(ui::mtConfirmation, pergunta, ui::mrNo);
    f->FormClose(f, acao);
    EXPECT_EQ(robot.PendingExpectations(), 0);
    EXPECT_EQ(acao, ui::TCloseAction::caNone);
    EXPECT_EQ(objeto(1), 0) << "nothing spread";

    robot.ExpectMessage(ui::mtConfirmation, pergunta, ui::mrYes);
    robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrCancel);
    acao = ui::TCloseAction::caHide;
    f->FormClose(f, acao);
    EXPECT_EQ(robot.PendingExpectations(), 0);
    EXPECT_EQ(objeto(1), 501);
    EXPECT_EQ(objeto(3), 502);

    Poe("QUANTIDADE_CONVERSAO", 3);
    robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrCancel);
    f->FormClose(f, acao);
    EXPECT_EQ(robot.PendingExpectations(), 0) << "2 + 1 hold a purchase of 3: nothing asked";
}

// A table of 60/40 on 1,000.01 gives 600.01 and 400.00; of three parts on 100.00 the last
// takes the cent rounding left. The item's old shares go; another material's stay.
TEST_F(PatrimonioItem, AnApportionmentTableSharesTheItemsValue) {
    t.Insert("KORVA_GER.TABELA_RATEIO", {{"ID_TABELA_RATEIO", 1}, {"DESCRICAO", "ADMINISTRATIVO"}});
    t.Insert("KORVA_GER.TABELA_RATEIO", {{"ID_TABELA_RATEIO", 2}, {"DESCRICAO", "TRES SETORES"}});
    int id = 1;
    for (auto [tabela, objeto, pct] : {std::tuple{1, 501, 60.0}, {1, 502, 40.0}, {2, 501, 33.3333}, {2, 502, 33.3333},
                                       {2, 503, 33.3334}})
        t.Insert("KORVA_GER.TABELA_RATEIO_ITEM", {{"ID_TABELA_RATEIO_ITEM", id++}, {"ID_TABELA_RATEIO", tabela},
                                                  {"CODIGO_EMPENHO", 7}, {"CODIGO_OBJETO_CUSTO", objeto},
                                                  {"PERCENTUAL", pct}});
    t.Insert("KORVA_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", 950}, {"SEQUENCIAL_NOTA_ENTRADA", 1},
                                        {"CODIGO_MATERIAL", 1001}, {"CODIGO_ALMOXARIFADO", 5}, {"VALOR_TOTAL", 900.01},
                                        {"DESPESAS_ACESSORIAS", 60}, {"VALOR_FRETE", 40}});
    t.Insert("KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA", {{"ID_OBJETO_CUSTO_ITEM_ENTRADA", 90}, {"SEQUENCIAL_NOTA_ENTRADA", 1},
                                                     {"CODIGO_MATERIAL", 1001}, {"CODIGO_ALMOXARIFADO", 5}, {"VALOR", 5}});
    t.Insert("KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA", {{"ID_OBJETO_CUSTO_ITEM_ENTRADA", 91}, {"SEQUENCIAL_NOTA_ENTRADA", 1},
                                                     {"CODIGO_MATERIAL", 1002}, {"CODIGO_ALMOXARIFADO", 5}, {"VALOR", 5}});
    const auto aplica = [&](int tabela) {
        t.Exec("BEGIN KORVA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_DISTRIBUICAO_ENTRADA(" + std::to_string(tabela) +
               ", 5, 1001, 1); END;");
    };
    const auto parte = [&](int objeto) {
        return Soma("SELECT VALOR FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE CODIGO_MATERIAL = 1001 AND "
                    "CODIGO_OBJETO_CUSTO = " +
                    std::to_string(objeto));
    };
    aplica(1);
    EXPECT_DOUBLE_EQ(parte(501), 600.01);
    EXPECT_DOUBLE_EQ(parte(502), 400.00);
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA"), 3);
    t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET VALOR_TOTAL = 0, DESPESAS_ACESSORIAS = 100, VALOR_FRETE = 0 "
           "WHERE SEQUENCIAL_ITEM_ENTRADA = 950");
    aplica(2);
    EXPECT_DOUBLE_EQ(parte(501), 33.33);
    EXPECT_DOUBLE_EQ(parte(502), 33.33);
    EXPECT_DOUBLE_EQ(parte(503), 33.34);
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = 91"), 1);
}

// A category with depreciation at 10 % sets the rate and a life of 10 years and locks both; one
// at rate 0 leaves them to be typed (a rate of 0 typed is a life of 0, 20 % is 5 years); a
// category without depreciation, or none at all, hides the tab.
TEST_F(PatrimonioItem, TheCategoryDecidesTheDepreciation) {
    t.Insert("KORVA_FIS.CATEGORIA", {{"ID_CATEGORIA", 1}, {"DESCRICAO", "MAQUINAS INDUSTRIAIS"},
                                     {"CALCULAR_DEPRECIACAO", 1}, {"TAXA_DEPRECIACAO", 10}});
    t.Insert("KORVA_FIS.CATEGORIA", {{"ID_CATEGORIA", 2}, {"DESCRICAO", "EDIFICACOES"}, {"CALCULAR_DEPRECIACAO", 1},
                                     {"TAXA_DEPRECIACAO", 0}});
    t.Insert("KORVA_FIS.CATEGORIA", {{"ID_CATEGORIA", 3}, {"DESCRICAO", "TERRENOS"}, {"CALCULAR_DEPRECIACAO", 0}});
    const auto categoria = [&](int c) {
        Poe("ID_CATEGORIA_BEM", c);
        f->Patrimonio->DBEdit22Exit(f->DBEdit22);
    };
    categoria(1);
    EXPECT_TRUE(f->TabSheet4->TabVisible());
    EXPECT_EQ(N("TAXA_DEPRECIACAO_BEM"), 10);
    EXPECT_EQ(N("VIDA_UTIL_BEM"), 10);
    EXPECT_EQ(N("CALCULAR_DEPRECIACAO"), 1);
    EXPECT_FALSE(f->DBEdit31->Enabled());
    EXPECT_EQ(f->lblDescCategoria->Caption(), "MAQUINAS INDUSTRIAIS");
    categoria(2);
    EXPECT_TRUE(f->DBEdit31->Enabled());
    Poe("TAXA_DEPRECIACAO_BEM", 20);
    f->Patrimonio->DBEdit31Exit(f->DBEdit31);
    EXPECT_EQ(N("VIDA_UTIL_BEM"), 5);
    Poe("TAXA_DEPRECIACAO_BEM", 0);
    f->Patrimonio->DBEdit31Exit(f->DBEdit31);
    EXPECT_EQ(N("VIDA_UTIL_BEM"), 0);
    categoria(3);
    EXPECT_FALSE(f->TabSheet4->TabVisible());
    categoria(9);
    EXPECT_FALSE(f->TabSheet4->TabVisible());
    EXPECT_EQ(f->lblDescCategoria->Caption(), "");
}

// The CIAP page lists the item's instalments from the invoice's entry month on, a month apart,
// with their total; their values are typed only on an operation 'T'. The serial and plate page
// numbers the item's units, shows their asset codes and stores a typed serial at once; it adds
// and removes no unit.
TEST_F(PatrimonioItem, TheCiapAndSerialPagesListTheItemsRows) {
    GeraParcelas(48, 1000);
    t.Insert("KORVA_MAT.ITEM_ENTRADA_BEM_CIAP", {{"ID_ITEM_ENTRADA_BEM_CIAP", 900}, {"SEQUENCIAL_ITEM_ENTRADA", item + 1},
                                                 {"NUMERO_PARCELA", 1}, {"VALOR", 5}});
    f->pcPatrimonio->SetActivePage(f->tsCiap);
    f->Grades->pcPatrimonioChange(f->pcPatrimonio);
    db::Query* ciap = f->Q_CiapBem;
    ASSERT_EQ(ciap->RecordCount(), 48);
    const core::TDateTime entrada = q->FieldByName("DATA_ENTRADA")->AsDateTime();
    int ano = 0, mes = 0, dia = 0;
    core::DecodeDate(entrada, ano, mes, dia);
    const auto doisDigitos = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    EXPECT_EQ(ciap->FieldByName("ANO")->AsString(), std::to_string(ano));
    EXPECT_EQ(ciap->FieldByName("MES")->AsString(), doisDigitos(mes));
    ciap->Locate("NUMERO_PARCELA", db::Value(13));
    EXPECT_EQ(ciap->FieldByName("ANO")->AsString(), std::to_string(ano + 1)) << "a year later";
    EXPECT_EQ(ciap->FieldByName("MES")->AsString(), doisDigitos(mes));
    EXPECT_DOUBLE_EQ(ciap->FieldByName("TOTAL_PARCELAS")->AsFloat(), 1000) << "the item's own instalments";
    EXPECT_TRUE(f->cxgCiapVALOR->ReadOnly()) << "operation 'A' keeps 48 equal instalments";
    f->vOperacaoControlePatrimonial = "T";
    f->Grades->pcPatrimonioChange(f->pcPatrimonio);
    EXPECT_FALSE(f->cxgCiapVALOR->ReadOnly());
    ciap->Locate("NUMERO_PARCELA", db::Value(48));
    ciap->Edit();
    ciap->FieldByName("VALOR")->SetAsFloat(20.8333);
    ciap->Post();
    EXPECT_DOUBLE_EQ(Soma("SELECT SUM(VALOR) FROM KORVA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE NUMERO_PARCELA > 0 AND "
                          "SEQUENCIAL_ITEM_ENTRADA = " + Item_()),
                     999.9984)
        << "stored at once";
    q->FieldByName("SITUACAO")->SetAsString("F");
    f->Grades->pcPatrimonioChange(f->pcPatrimonio);
    EXPECT_TRUE(f->cxgCiapVALOR->ReadOnly());
    q->FieldByName("SITUACAO")->SetAsString("A");

    t.Insert("KORVA_FIS.BEM", {{"ID_BEM", 7}, {"CODIGO_EMPRESA", 1}, {"CODIGO_BEM", 1207}, {"SEQUENCIAL_ITEM_ENTRADA", item}});
    t.Insert("KORVA_FIS.BEM", {{"ID_BEM", 8}, {"CODIGO_EMPRESA", 1}, {"CODIGO_BEM", 1208}, {"SEQUENCIAL_ITEM_ENTRADA", item + 1}});
    for (auto [id, bem, dono] : {std::tuple{31, 7, item}, {32, 0, item}, {33, 0, item + 1}}) {
        testing_db::Row r{{"ID_ITEM_ENTRADA_BEM", id}, {"SEQUENCIAL_ITEM_ENTRADA", dono}};
        if (bem) r.push_back({"ID_BEM", bem});
        t.Insert("KORVA_MAT.ITEM_ENTRADA_BEM", r);
    }
    f->pcPatrimonio->SetActivePage(f->tsSeriePlaca);
    f->Grades->pcPatrimonioChange(f->pcPatrimonio);
    db::Query* serie = f->Q_SeriePlaca;
    ASSERT_EQ(serie->RecordCount(), 2);
    EXPECT_EQ(serie->FieldByName("SEQ")->AsInteger(), 1);
    EXPECT_EQ(serie->FieldByName("CODIGO_BEM")->AsInteger(), 1207);
    EXPECT_FALSE(f->dbgSeriePlaca->ReadOnly());
    serie->Last();
    EXPECT_EQ(serie->FieldByName("SEQ")->AsInteger(), 2);
    EXPECT_TRUE(serie->FieldByName("CODIGO_BEM")->IsNull()) << "a unit without its asset yet";
    serie->Edit();
    serie->FieldByName("NUMERO_SERIE")->SetAsString("SF-2024-0002");
    serie->Post();
    EXPECT_EQ(t.Scalar("SELECT NUMERO_SERIE FROM KORVA_MAT.ITEM_ENTRADA_BEM WHERE ID_ITEM_ENTRADA_BEM = 32").Text(),
              "SF-2024-0002");
    EXPECT_TRUE(t.Scalar("SELECT NUMERO_SERIE FROM KORVA_MAT.ITEM_ENTRADA_BEM WHERE ID_ITEM_ENTRADA_BEM = 31").IsNull());
    EXPECT_TRUE(Aborta([&] { serie->Append(); }));
    EXPECT_TRUE(Aborta([&] { serie->Delete(); }));
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA_BEM"), 3);
}

// The locations page lists the item's locations of existing cost objects; a typed cost object
// takes its description (none for an inactive one); each row is written at once, a total above
// the item's purchase quantity is said and kept; a deleted row goes at once.
TEST_F(PatrimonioItem, TheLocationsPageKeepsTheItemsLocations) {
    t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 501}, {"DESCRICAO", "DESOSSA"}, {"ATIVO", 1}});
    t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 502}, {"DESCRICAO", "ABATE"}, {"ATIVO", 1}});
    t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 503}, {"DESCRICAO", "DESATIVADO"}, {"ATIVO", 0}});
    for (auto [id, dono, objeto] : {std::tuple{901, item, 501}, {902, item, 777}, {903, item + 1, 502}})
        t.Insert("KORVA_FIS.LOCALIZACAO_BEM", {{"ID_LOCALIZACAO_BEM", id}, {"SEQUENCIAL_ITEM_ENTRADA", dono},
                                               {"CODIGO_OBJETO_CUSTO", objeto}, {"QUANTIDADE", 1}});
    Poe("QUANTIDADE_CONVERSAO", 3);
    f->pcPatrimonio->SetActivePage(f->tsLocalizacao);
    f->Grades->pcPatrimonioChange(f->pcPatrimonio);
    db::Query* l = f->Q_Localizacao_Bem;
    ASSERT_EQ(l->RecordCount(), 1) << "another item's and an unknown cost object's are not listed";
    EXPECT_EQ(l->FieldByName("DESCRICAO")->AsString(), "DESOSSA");
    l->Append();
    EXPECT_EQ(l->FieldByName("SEQUENCIAL_ITEM_ENTRADA")->AsInteger(), item);
    EXPECT_GT(l->FieldByName("ID_LOCALIZACAO_BEM")->AsInteger(), 0);
    // The row being inserted is not shown by the grid yet: its cell's check is run as typing would.
    const auto digita = [&](std::string texto) {
        std::string erro;
        bool falha = false;
        f->Grades->cxGrid1DBTableView1CODIGO_OBJETO_CUSTOPropertiesValidate(f->cxGrid1DBTableView1CODIGO_OBJETO_CUSTO, texto, erro,
                                                                    falha);
    };
    digita("503");
    EXPECT_TRUE(l->FieldByName("DESCRICAO")->IsNull()) << "an inactive cost object";
    // The search offers the active cost objects.
    robot.OnModal("TF_PesquisaGlobal2", [&](ui::Form& p) {
        auto& grade = robot.Get<ui::DBGrid>(p, "DBGrid1");
        EXPECT_EQ(grade.RowCount(), 2) << "503 is inactive";
        grade.GotoRow(0);
        robot.Click(robot.Get(p, "B_OK"));
    });
    f->Grades->cxGrid1DBTableView1CODIGO_OBJETO_CUSTOPropertiesButtonClick(f->cxGrid1DBTableView1CODIGO_OBJETO_CUSTO);
    EXPECT_EQ(l->FieldByName("CODIGO_OBJETO_CUSTO")->AsInteger(), 502) << "ABATE comes first by name";
    digita("501");
    EXPECT_EQ(l->FieldByName("DESCRICAO")->AsString(), "DESOSSA");
    digita("502");
    EXPECT_EQ(l->FieldByName("DESCRICAO")->AsString(), "ABATE");
    l->FieldByName("QUANTIDADE")->SetAsFloat(3);
    robot.ExpectMessage(ui::mtError, "A soma das quantidades não poderá ultrapassar a quantidade Compra do Item da Nota! ");
    l->Post();
    EXPECT_EQ(robot.PendingExpectations(), 0);
    EXPECT_DOUBLE_EQ(f->Grades->qtde_objeto, 4);
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_FIS.LOCALIZACAO_BEM WHERE CODIGO_OBJETO_CUSTO = 502"), 2) << "kept";
    l->Edit();
    l->FieldByName("QUANTIDADE")->SetAsFloat(2);
    l->Post();
    EXPECT_DOUBLE_EQ(f->Grades->qtde_objeto, 3);
    EXPECT_EQ(Soma("SELECT QUANTIDADE FROM KORVA_FIS.LOCALIZACAO_BEM WHERE ID_LOCALIZACAO_BEM = 901"), 1);
    l->First();
    l->Delete();
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_FIS.LOCALIZACAO_BEM WHERE ID_LOCALIZACAO_BEM = 901"), 0);
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_FIS.LOCALIZACAO_BEM"), 3);
}

}  // namespace
