// The item form through the invoice form, on the fixture database: "Adiciona" saves the header
// and opens the item form for a new item, the material fills the item and its automatic taxes,
// a blocked material and a missing rule are reported, the check before every item post, and
// the defaults a new item takes from the category, the installation and the item created last.
#include <gtest/gtest.h>

#include <string>

#include "purchasing/items/U_MsgRegraNaoLocalizada.h"
#include "purchasing/items/LoteValidadeItem.h"
#include "purchasing/items/tests/BaseItens.h"

namespace {

class ItemNotaEntrada : public ::testing::Test, protected compras_teste::BaseItens {
protected:
    db::Value Coluna(const std::string& coluna, int item) {
        return t.Scalar("SELECT " + coluna + " FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = " +
                        std::to_string(item));
    }
    // 5 kg of material 1001 at 20.00 typed into the new item, the books' remark ticked and
    // filled (CST 090, 7 %, no reduction, base 100.00, ICMS 7.00).
    void ItemComObsLivros() {
        robot.Replace(*f->DBEdit1, "1001");
        robot.Focus(*f->DBEdit13);
        Item("CODIGO_UNIDADE_MEDIDA")->SetAsString("KG");
        robot.Replace(*f->DBEdit13, "5");
        robot.Replace(*f->DBEdit3, "20");
        robot.Click(*f->dbCheckImprimeObsLivros);
        EXPECT_TRUE(f->DBEditCSTOBS->Enabled());
        robot.Replace(*f->DBEditCSTOBS, "090");
        robot.Replace(*f->DBEditObsAliq, "7");
        robot.Replace(*f->DBEditObsAliqRed, "0");
        robot.Replace(*f->DBEditObsBase, "100");
        robot.Replace(*f->DBEditObsValor, "7");
        robot.Focus(*f->DBEdit46);
    }
    void ItemGravado(int chave, const testing_db::Row& extra) {
        testing_db::Row r{{"SEQUENCIAL_ITEM_ENTRADA", chave}, {"SEQUENCIAL_NOTA_ENTRADA", 1}, {"CODIGO_MATERIAL", 1001}};
        testing_db::Junta(r, extra);
        t.Insert("KORVA_MAT.ITEM_ENTRADA", r);
    }
};

// "Adiciona": the header is saved and stays in edit, the item form opens on a new row; the
// material typed fills name, unit, NCM and warehouse and takes the rules' CFOP, CST, rate and
// credits, their edits locked; 25 kg at 24.00 make 600.00 and its ICMS over the invoice's
// shares (30.00 off, 18.00 on: base 588.00, ICMS 70.56); "&Grava" stores the item.
TEST_F(ItemNotaEntrada, AddingAnItemSavesTheHeaderAndStoresTheItemWithItsRules) {
    Abre(1);
    int chave = 0;
    robot.OnModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form&) {
        EXPECT_EQ(q->State(), db::DataSetState::Edit);
        EXPECT_EQ(itens->State(), db::DataSetState::Insert);
        chave = static_cast<int>(Item("SEQUENCIAL_ITEM_ENTRADA")->AsInteger());
        EXPECT_GT(chave, 0);
        EXPECT_EQ(Item("SITUACAO_TRIBUTARIA_PIS")->AsString(), "70");
        robot.Replace(*f->DBEdit1, "1001");
        robot.Focus(*f->DBEdit13);
        EXPECT_EQ(Item("NOME_MATERIAL")->AsString(), "CARNE BOVINA DESOSSADA");
        EXPECT_EQ(Item("UNIDADE_ENTRADA")->AsString(), "KG");
        EXPECT_EQ(Item("DESC_UNIDADE_ENTRADA")->AsString(), "QUILOGRAMA");
        EXPECT_EQ(Item("CODIGO_UNIDADE_MEDIDA")->AsString(), "CX");  // the purchase unit
        EXPECT_EQ(Item("CODIGO_NCM")->AsString(), "0201.30.00");
        EXPECT_EQ(N("CODIGO_ALMOXARIFADO"), 5);
        EXPECT_EQ(Item("NOME_ALMOXARIFADO")->AsString(), "ALMOXARIFADO CENTRAL");
        EXPECT_EQ(N("CODIGO_NATUREZA_OPERACAO"), 2102);
        EXPECT_EQ(Item("DESCRICAO_NATUREZA_OPERACAO")->AsString(), "COMPRA PARA COMERCIALIZACAO FORA DO ESTADO");
        EXPECT_EQ(Item("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), "000");
        EXPECT_EQ(N("ICMS"), 12);
        EXPECT_EQ(N("ID_PARAMETRO_IMP_ENT_ICMS"), 31);
        EXPECT_EQ(N("ID_PARAMETRO_IMP_ENT_IPI"), 41);
        EXPECT_EQ(N("ID_PARAMETRO_IMP_ENT_PISCOFINS"), 51);
        EXPECT_EQ(Item("SITUACAO_TRIBUTARIA_IPI")->AsString(), "03");
        EXPECT_EQ(Item("SITUACAO_TRIBUTARIA_PIS")->AsString(), "50");
        EXPECT_EQ(N("CREDITA_PIS"), 1);
        EXPECT_FALSE(f->DBEdit18->Enabled());
        EXPECT_FALSE(f->DBEdit4->Enabled());
        EXPECT_FALSE(f->cbIcms->Enabled());
        EXPECT_FALSE(f->cbPis->Enabled());
        EXPECT_TRUE(f->btnVisualizaRegrasImpostos->Visible());
        // Typed in the stock unit this time: 25 kg.
        Item("CODIGO_UNIDADE_MEDIDA")->SetAsString("KG");
        robot.Replace(*f->DBEdit13, "25");
        robot.Replace(*f->DBEdit3, "24");
        robot.Focus(*f->DBEdit46);
        EXPECT_DOUBLE_EQ(N("QUANTIDADE_UND"), 25);
        EXPECT_DOUBLE_EQ(N("VALOR_MERCADORIA"), 600.00);
        robot.Click(*f->B_Grava);
    });
    d->b_add_itemClick(d->b_add_item);  // the invoice form is driven hidden
    EXPECT_EQ(robot.PendingExpectations(), 0);
    ASSERT_GT(chave, 0);
    EXPECT_EQ(Numero(Coluna("SEQUENCIAL_NOTA_ENTRADA", chave)), 1);
    EXPECT_EQ(Numero(Coluna("CODIGO_NATUREZA_OPERACAO", chave)), 2102);
    EXPECT_EQ(Coluna("CODIGO_SITUACAO_TRIBUTARIA", chave).Text(), "000");
    EXPECT_DOUBLE_EQ(Numero(Coluna("VALOR_MERCADORIA", chave)), 600.00);
    EXPECT_DOUBLE_EQ(Numero(Coluna("BASE_CALCULO_ICMS", chave)), 588.00);
    EXPECT_DOUBLE_EQ(Numero(Coluna("VALOR_ICMS_NFE", chave)), 70.56);
    EXPECT_DOUBLE_EQ(Numero(Coluna("QUANTIDADE", chave)), 25);
    EXPECT_EQ(Coluna("SITUACAO_TRIBUTARIA_COFINS", chave).Text(), "50");
    // The grid shows the stored item.
    EXPECT_EQ(itens->RecordCount(), 1);
    EXPECT_EQ(itens->State(), db::DataSetState::Browse);
}

// "Modifica" opens the stored item with its material locked; a changed price is stored.
TEST_F(ItemNotaEntrada, ChangingAnItemKeepsItsMaterialAndStoresTheNewValues) {
    ItemGravado(70, {{"QUANTIDADE_CONVERSAO", 10}, {"QUANTIDADE_UND", 10}, {"VALOR_UNITARIO_ITEM", 10},
                     {"VALOR_MERCADORIA", 100}, {"UNIDADE_ENTRADA", "KG"}, {"CODIGO_ALMOXARIFADO", 5}});
    Abre(1);
    robot.OnModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form&) {
        EXPECT_EQ(itens->State(), db::DataSetState::Edit);
        EXPECT_TRUE(Item("CODIGO_MATERIAL")->ReadOnly());
        EXPECT_FALSE(f->b_fornecedor->Enabled());
        robot.Replace(*f->DBEdit3, "12,5");
        robot.Focus(*f->DBEdit46);
        robot.Click(*f->B_Grava);
    });
    d->b_modifica_itemClick(d->b_modifica_item);
    EXPECT_DOUBLE_EQ(Numero(Coluna("VALOR_MERCADORIA", 70)), 125.00);
    EXPECT_FALSE(Item("CODIGO_MATERIAL")->ReadOnly());
}

// A code that is not a material is refused; a blocked one is said and taken. Tallow's NCM has
// no ICMS rule: the dialog names only that rule and the rule fields are cleared and locked.
TEST_F(ItemNotaEntrada, ABlockedMaterialIsSaidAndAMissingRuleIsShownAlone) {
    Abre(1);
    NovoItem();
    robot.ExpectMessage(ui::mtError, "Código Informado não é um material cadastrado!");
    EXPECT_TRUE(Aborta([&] { Material(9999); }));
    robot.ExpectMessage(ui::mtInformation, "Código informado pertence a um material Bloqueado, verifique!");
    bool mostrou = false;
    robot.OnModal("TF_MsgRegraNaoLocalizada", [&](ui::Form& janela) {
        mostrou = true;
        auto& m = static_cast<TF_MsgRegraNaoLocalizada&>(janela);
        EXPECT_TRUE(m.gbICMS->Visible());
        EXPECT_FALSE(m.gbIPI->Visible());
        EXPECT_FALSE(m.gbPISCOFINS->Visible());
        EXPECT_EQ(m.gbICMS->Top(), 0);
        EXPECT_EQ(m.DBText5->Caption(), "SP");
        EXPECT_EQ(m.DBText6->Caption(), "MS");
        EXPECT_EQ(m.DBText7->Caption(), "1501.10.00");
        EXPECT_EQ(m.DBEdit6->Text(), "Fabricante");
        EXPECT_EQ(m.DBEdit7->Text(), "Consumidor");
        robot.Click(*m.cxButton1);
    });
    Material(1002);
    EXPECT_TRUE(mostrou);
    EXPECT_EQ(F_MsgRegraNaoLocalizada, nullptr);
    EXPECT_EQ(Item("NOME_MATERIAL")->AsString(), "SEBO BOVINO INDUSTRIAL");
    for (const char* campo : {"CODIGO_NATUREZA_OPERACAO", "CODIGO_SITUACAO_TRIBUTARIA", "ICMS", "SITUACAO_TRIBUTARIA_IPI",
                              "SITUACAO_TRIBUTARIA_PIS", "ID_PARAMETRO_IMP_ENT_IPI"}) {
        SCOPED_TRACE(campo);
        EXPECT_TRUE(Item(campo)->IsNull());
    }
    for (ui::Control* c : {static_cast<ui::Control*>(f->DBEdit18), static_cast<ui::Control*>(f->DBEdit20),
                           static_cast<ui::Control*>(f->DBEdit4), static_cast<ui::Control*>(f->DBEdit38),
                           static_cast<ui::Control*>(f->DBEdit51)})
        EXPECT_FALSE(c->Enabled());
    // A material without a warehouse is refused.
    itens->Cancel();
    NovoItem();
    robot.ExpectMessage(ui::mtError, "Este material não possui almoxarifado !");
    EXPECT_TRUE(Aborta([&] { Material(1003); }));
}

// Before the automatic taxes' day, or for a return, the rules are not asked: nothing is locked.
TEST_F(ItemNotaEntrada, BeforeTheRulesDayTheTaxesAreTyped) {
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET INICIO_IMPOSTO_ENTRADA_AUTO = TO_DATE('11/03/2024', 'DD/MM/YYYY')");
    Abre(1);
    NovoItem();
    Material(1001);
    EXPECT_FALSE(f->vImpostoEntradaAutomatico);
    EXPECT_FALSE(f->btnVisualizaRegrasImpostos->Visible());
    EXPECT_TRUE(f->DBEdit18->Enabled());
    EXPECT_TRUE(Item("ID_PARAMETRO_IMP_ENT_ICMS")->IsNull());
}

// The check before every item post, as one table: each refusal's text, nothing posted; a
// category that refunds ST skips them all; a situation without ST clears the ST fields.
TEST_F(ItemNotaEntrada, TheItemCheckRefusesIncompleteSubstitution) {
    Abre(1);
    struct Caso {
        const char* cst;
        testing_db::Row valores;
        const char* mensagem;  // null: passes
    };
    const Caso casos[] = {
        {"010", {{"BASE_CALCULO_ICMS_ST", 0}, {"ALIQUOTA_ICMS_ST", 17}, {"VALOR_ICMS_ST", 10}}, "Informe Base Calculo ICMS ST "},
        {"010", {{"BASE_CALCULO_ICMS_ST", 100}, {"ALIQUOTA_ICMS_ST", 0}, {"VALOR_ICMS_ST", 10}}, "Informe Aliquota ICMS ST "},
        {"010", {{"BASE_CALCULO_ICMS_ST", 100}, {"ALIQUOTA_ICMS_ST", 17}, {"VALOR_ICMS_ST", 0}}, "Informe Valor ICMS ST "},
        {"010", {{"BASE_CALCULO_ICMS_ST", 100}, {"ALIQUOTA_ICMS_ST", 17}, {"VALOR_ICMS_ST", 10}, {"FORMATO_ICMS_ST_RETIDO", 1}},
         nullptr},
        {"000", {{"VALOR_ICMS_ST", 10}},
         "Quando ICMS ST Sem Aproveitamento de Crédito e for informado o valor de ICMS ST, é Obrigatório Informar o Formato!"},
        {"000", {{"FORMATO_ICMS_ST_RETIDO", 2}, {"BASE_CALCULO_ICMS_ST_RETIDO", 0}, {"ALIQUOTA_ICMS_ST_RETIDO", 17},
                 {"VALOR_ICMS_ST_RETIDO", 5}},
         "Quando ICMS ST Sem Aproveitamento de Crédito e Formato ICMS/ST Apurado no Momento da Entrada no "
         "Estabecimento, é Obrigatório Informar Base de Calculo, Aliquota e Valor!"},
        {"000", {{"FORMATO_ICMS_ST_RETIDO", 1}, {"VALOR_ICMS_ST_RETIDO", 0}},
         "Quando ICMS ST Sem Aproveitamento de Crédito e for informado o Formato, é Obrigatório Informar o valor de ICMS ST!"},
        {"000", {{"FORMATO_ICMS_ST_RETIDO", 2}, {"BASE_CALCULO_ICMS_ST_RETIDO", 100}, {"ALIQUOTA_ICMS_ST_RETIDO", 17},
                 {"VALOR_ICMS_ST_RETIDO", 5}, {"VALOR_ICMS_ST", 8}, {"BASE_CALCULO_ICMS_ST", 50}},
         nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.cst) + " " + (c.mensagem ? c.mensagem : "passes"));
        NovoItem();
        Item("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(c.cst);
        for (const auto& [campo, valor] : c.valores) Item(campo.c_str())->SetValue(valor);
        if (c.mensagem) robot.ExpectMessage(ui::mtError, c.mensagem);
        EXPECT_EQ(Aborta([&] { d->BeforePostItemEntrada(); }), c.mensagem != nullptr);
        EXPECT_EQ(robot.PendingExpectations(), 0);
        if (!c.mensagem && std::string(c.cst) == "000") {
            // Without ST: its base is gone, and format 2 takes no ST value of its own.
            EXPECT_DOUBLE_EQ(N("BASE_CALCULO_ICMS_ST"), 0);
            EXPECT_DOUBLE_EQ(N("VALOR_ICMS_ST"), 0);
        }
        if (!c.mensagem && std::string(c.cst) == "010") {
            EXPECT_TRUE(Item("FORMATO_ICMS_ST_RETIDO")->IsNull());
        }
        itens->Cancel();
    }
    // A category refunding ST checks none of it.
    t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET RESSARCIMENTO_ST = 1 WHERE NUMERO_CATEGORIA = 1");
    NovoItem();
    Poe("CODIGO_MATERIAL", 1001);
    Item("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString("010");
    EXPECT_FALSE(Aborta([&] { d->BeforePostItemEntrada(); }));
    // PIS/COFINS: COFINS follows PIS; a unit the material has no conversion for keeps the quantity.
    Item("SITUACAO_TRIBUTARIA_PIS")->SetAsString("50");
    Poe("ALIQUOTA_PERCENTUAL_PIS", 1.65);
    Poe("BASE_CALCULO_PIS", 400);
    Poe("QUANTIDADE_CONVERSAO", 3);
    Poe("QUANTIDADE_UND", 60);
    Item("UNIDADE_ENTRADA")->SetAsString("TON");
    d->BeforePostItemEntrada();
    EXPECT_EQ(Item("SITUACAO_TRIBUTARIA_COFINS")->AsString(), "50");
    EXPECT_DOUBLE_EQ(N("ALIQUOTA_PIS"), 1.65);
    EXPECT_DOUBLE_EQ(N("BASE_CALCULO_COFINS"), 400);
    EXPECT_DOUBLE_EQ(N("QUANTIDADE"), 3);
    Item("UNIDADE_ENTRADA")->SetAsString("CX");
    EXPECT_EQ(Numero(t.Scalar("SELECT KORVA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA(1001, 60, 'CX') FROM DUAL")), 1200);
    d->BeforePostItemEntrada();
    EXPECT_DOUBLE_EQ(N("QUANTIDADE"), 1200);
}

// A new item takes the nature and CST of the item created last, not of the grid's row; the
// category's credits; IPI CST "003" only for an installation in country 5860 (or a company
// abroad), none for a Brazilian one.
TEST_F(ItemNotaEntrada, ANewItemTakesTheLastItemsCodesAndTheCountrysIPISituation) {
    ItemGravado(80, {{"CODIGO_NATUREZA_OPERACAO", 2102}, {"CODIGO_SITUACAO_TRIBUTARIA", "090"}});
    ItemGravado(60, {{"CODIGO_NATUREZA_OPERACAO", 1102}, {"CODIGO_SITUACAO_TRIBUTARIA", "000"}});
    t.Insert("KORVA_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", 90}, {"SEQUENCIAL_NOTA_ENTRADA", 2},
                                        {"CODIGO_NATUREZA_OPERACAO", 1102}, {"CODIGO_SITUACAO_TRIBUTARIA", "010"}});
    Abre(1);
    itens->First();
    EXPECT_EQ(N("SEQUENCIAL_ITEM_ENTRADA"), 60);
    NovoItem();
    EXPECT_EQ(N("CODIGO_NATUREZA_OPERACAO"), 2102);
    EXPECT_EQ(Item("DESCRICAO_NATUREZA_OPERACAO")->AsString(), "COMPRA PARA COMERCIALIZACAO FORA DO ESTADO");
    EXPECT_EQ(Item("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), "090");
    EXPECT_EQ(N("CREDITA_ICMS"), 1);
    EXPECT_EQ(N("CREDITA_IPI"), 0);
    EXPECT_TRUE(Item("SITUACAO_TRIBUTARIA_IPI")->IsNull());
    EXPECT_EQ(Item("SITUACAO_TRIBUTARIA_COFINS")->AsString(), "70");
    itens->Cancel();
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = 5860");
    NovoItem();
    EXPECT_EQ(Item("SITUACAO_TRIBUTARIA_IPI")->AsString(), "003");
    EXPECT_TRUE(f->TabIVA->TabVisible());
    EXPECT_FALSE(f->cbIcms->Visible());
    itens->Cancel();
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = 1058");
    t.Exec("UPDATE KORVA_FIS.EMPRESA SET CODIGO_PAIS = 5860 WHERE CODIGO_EMPRESA = 1");
    q->Cancel();
    l->btnLocalizaClick(l->btnLocaliza);
    Abre(1);
    NovoItem();
    EXPECT_EQ(Item("SITUACAO_TRIBUTARIA_IPI")->AsString(), "003");
    EXPECT_FALSE(f->GroupBox1->Visible());
}

// An installation in Paraguay (5860) takes a material's IVA parameters: nature 1102, "rubro"
// 090 with its description, "inciso", "casilla" and the 10 % rate, the IVA edits locked; a
// material without all five is said and its edits open again for the clerk to type them.
TEST_F(ItemNotaEntrada, AParaguayanItemTakesTheMaterialsIvaParameters) {
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = 5860, INICIO_IMPOSTO_ENTRADA_AUTO = NULL");
    t.Exec("UPDATE KORVA_MAT.MATERIAL SET IVA_CODIGO_CFOP = 1102, IVA_RUBRO = '090', IVA_INCISO = 'A1', IVA_CAIXA = '12', "
           "IVA_ALIQUOTA = 10 WHERE CODIGO_MATERIAL = 1001");
    Abre(1);
    NovoItem();
    EXPECT_TRUE(f->TabIVA->TabVisible());
    Material(1001);
    EXPECT_EQ(N("CODIGO_NATUREZA_OPERACAO"), 1102);
    EXPECT_EQ(Item("DESCRICAO_NATUREZA_OPERACAO")->AsString(), "COMPRA PARA COMERCIALIZACAO");
    EXPECT_EQ(Item("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), "090");
    EXPECT_EQ(Item("DESCRICAO_SITUACAO_TRIBUTARIA")->AsString(), "090");
    EXPECT_EQ(Item("IVA_INCISO")->AsString(), "A1");
    EXPECT_EQ(Item("IVA_CAIXA")->AsString(), "12");
    EXPECT_DOUBLE_EQ(N("ICMS"), 10);
    for (ui::Control* c : std::initializer_list<ui::Control*>{f->DBEdit18, f->b_cfop, f->DBEditRubro, f->B_Rubro,
                                                               f->DBEditInciso, f->DBEditCasilla, f->DBEditBaseIVA,
                                                               f->DBEditAliquotaIVA, f->DBEditImpostoIVA}) {
        SCOPED_TRACE(c->Name());
        EXPECT_FALSE(c->Enabled());
    }
    // Any of the five missing is as none: said, nothing taken, the edits open again.
    for (const char* coluna : {"IVA_CODIGO_CFOP", "IVA_RUBRO", "IVA_INCISO", "IVA_CAIXA", "IVA_ALIQUOTA"}) {
        SCOPED_TRACE(coluna);
        itens->Cancel();
        t.Exec("UPDATE KORVA_MAT.MATERIAL SET IVA_CODIGO_CFOP = 1102, IVA_RUBRO = '090', IVA_INCISO = 'A1', IVA_CAIXA = '12', "
               "IVA_ALIQUOTA = 10 WHERE CODIGO_MATERIAL = 1001");
        t.Exec(std::string("UPDATE KORVA_MAT.MATERIAL SET ") + coluna + " = NULL WHERE CODIGO_MATERIAL = 1001");
        NovoItem();
        robot.ExpectMessage(ui::mtError, "ATENÇÃO! \rO Produto informado 1001 - CARNE BOVINA DESOSSADA\r não possui "
                                         "Parametros IVA cadastrado para o mesmo! Por favor, verifique!");
        Material(1001);
        EXPECT_EQ(robot.PendingExpectations(), 0);
        EXPECT_TRUE(Item("IVA_INCISO")->IsNull());
        EXPECT_TRUE(Item("CODIGO_SITUACAO_TRIBUTARIA")->IsNull());
        EXPECT_TRUE(f->DBEditInciso->Enabled());
    }
    // Outside Paraguay the material's IVA is not read.
    itens->Cancel();
    t.Exec("UPDATE KORVA_MAT.MATERIAL SET IVA_ALIQUOTA = 10, IVA_CAIXA = '12' WHERE CODIGO_MATERIAL = 1001");
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = 1058");
    NovoItem();
    Material(1001);
    EXPECT_TRUE(Item("IVA_INCISO")->IsNull());
}

// The batch page shows for a batch-controlled item of an invoice that moves its batches, with
// the item's batch total (2 boxes of 12 kg: 24,000).
TEST_F(ItemNotaEntrada, TheBatchPageShowsTheItemsBatchTotal) {
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 501}, {"CODIGO_MATERIAL", 1001}, {"QUANTIDADE_CAIXA", 12},
                                   {"METODO_CONVERSAO_UNIDADE", "M"}});
    t.Insert("KORVA_MAT.LOTE_VALIDADE", {{"ID_LOTE_VALIDADE", 1}, {"SEQUENCIAL_ITEM_ENTRADA", 70}, {"SEQUENCIAL_PRODUTO", 501},
                                         {"QUANTIDADE", 2}});
    struct Caso {
        const char* lote;
        const char* situacao;
        bool visivel;
    };
    const Caso casos[] = {{"S", "D", true}, {"N", "D", false}, {"S", "C", false}, {"S", "R", false}, {"S", "O", false}};
    ItemGravado(70, {{"UTILIZA_LOTE_VALIDADE", "S"}, {"UNIDADE_ENTRADA", "KG"}});
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.lote) + c.situacao);
        t.Exec(std::string("UPDATE KORVA_MAT.ITEM_ENTRADA SET UTILIZA_LOTE_VALIDADE = '") + c.lote + "'");
        t.Exec(std::string("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = '") + c.situacao +
               "' WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
        q->Cancel();
        l->btnLocalizaClick(l->btnLocaliza);
        ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
        d->AbreItens();
        f->MainTable = itens;
        itens->Edit();
        f->FormShow(f);
        EXPECT_EQ(f->TabLoteValidade->TabVisible(), c.visivel);
        EXPECT_EQ(f->Lotes->DBTxtTotalLote->Caption(), "24,000");
        itens->Cancel();
    }
}

// The missing-rule dialog's words for the header's codes, and its fixed size.
TEST_F(ItemNotaEntrada, TheMissingRuleDialogNamesTheHeadersCodes) {
    struct Caso {
        int natureza, enquadramento;
        const char* textoNatureza;
        const char* textoEnquadramento;
    };
    const Caso casos[] = {{3, 2, "Operador Logístico", "Simples Nacional"}, {1, 1, "Distribuidor", "Consumidor"},
                          {4, 0, "Importador", ""}, {9, 7, "", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.textoNatureza);
        t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET NATUREZA_ESTABELECIMENTO = " + std::to_string(c.natureza) +
               ", ENQUADRAMENTO = " + std::to_string(c.enquadramento) + " WHERE CODIGO_FORNECEDOR = 10");
        l->btnLocalizaClick(l->btnLocaliza);
        ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
        TF_MsgRegraNaoLocalizada m(nullptr, l->DS_Nota_Entrada, d->DS_Item_Entrada);
        robot.OnModal("TF_MsgRegraNaoLocalizada", [&](ui::Form&) {
            EXPECT_EQ(m.DBEdit6->Text(), c.textoNatureza);
            EXPECT_EQ(m.DBEdit7->Text(), c.textoEnquadramento);
            EXPECT_EQ(m.DBEdit15->Text(), c.textoEnquadramento);
            EXPECT_FALSE(m.gbICMS->Visible());
            EXPECT_TRUE(m.gbIPI->Visible());
            EXPECT_EQ(m.gbIPI->Top(), 0);
            EXPECT_EQ(m.gbPISCOFINS->Top(), m.gbIPI->Height());
            robot.Click(*m.cxButton1);
        });
        m.ChamaTela(false, true, true);
        int w = 800, h = 800;
        bool redimensiona = true;
        m.FormCanResize(&m, w, h, redimensiona);
        EXPECT_FALSE(redimensiona);
    }
}

}  // namespace

namespace {

// The books' remark: a stored item with its box ticked opens with the five fields open and the
// situation's description; a changed value is stored; unticked, the fields close and their
// values go (stored as 0 and no situation). A new item stores the five fields it is given.
TEST_F(ItemNotaEntrada, TheBooksRemarkOpensWithItsBoxAndIsStored) {
    ItemGravado(70, {{"QUANTIDADE_CONVERSAO", 10}, {"QUANTIDADE_UND", 10}, {"VALOR_UNITARIO_ITEM", 10},
                     {"VALOR_MERCADORIA", 100}, {"UNIDADE_ENTRADA", "KG"}, {"CODIGO_ALMOXARIFADO", 5},
                     {"CODIGO_NATUREZA_OPERACAO", 2102}, {"CODIGO_SITUACAO_TRIBUTARIA", "090"},
                     {"SITUACAO_TRIBUTARIA_IPI", "03"}, {"SITUACAO_TRIBUTARIA_PIS", "50"},
                     {"SITUACAO_TRIBUTARIA_COFINS", "50"}, {"BASE_CALCULO_PIS", 100}, {"BASE_CALCULO_COFINS", 100},
                     {"ALIQUOTA_PERCENTUAL_PIS", 1.65}, {"ALIQUOTA_PERCENTUAL_COFINS", 7.6}, {"VALOR_PIS_NFE", 1.65},
                     {"VALOR_COFINS_NFE", 7.6}, {"IMPRIME_OBS_LIVROS", 1},
                     {"IMPRIME_OBS_CST_ICMS_NOTA", "000"}, {"IMPRIME_OBS_ALIQUOTA_ICMS", 12},
                     {"IMPRIME_OBS_ALIQUOTA_REDUCAO", 0}, {"IMPRIME_OBS_BASE_CALCULO_ICMS", 100},
                     {"IMPRIME_OBS_VALOR_ICMS", 12}});
    t.Exec("UPDATE KORVA_FIS.SITUACAO_TRIBUTARIA SET DESCRICAO = 'TRIBUTADA INTEGRALMENTE' "
           "WHERE CODIGO_SITUACAO_TRIBUTARIA = '000'");
    Abre(1);
    robot.OnModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form&) {
        for (ui::Control* c : std::initializer_list<ui::Control*>{f->DBEditCSTOBS, f->DBEditObsAliq, f->DBEditObsAliqRed,
                                                                 f->DBEditObsBase, f->DBEditObsValor, f->b_cst_obsicms})
            EXPECT_TRUE(c->Enabled()) << c->Name();
        EXPECT_EQ(f->DBText20ObsCst->Caption(), "TRIBUTADA INTEGRALMENTE");
        robot.Replace(*f->DBEditObsValor, "13,5");
        robot.Focus(*f->DBEdit46);
        robot.Click(*f->B_Grava);
    });
    d->b_modifica_itemClick(d->b_modifica_item);
    EXPECT_EQ(robot.PendingExpectations(), 0);
    EXPECT_DOUBLE_EQ(Numero(Coluna("IMPRIME_OBS_VALOR_ICMS", 70)), 13.50);
    EXPECT_EQ(Coluna("IMPRIME_OBS_CST_ICMS_NOTA", 70).Text(), "000");

    robot.OnModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form&) {
        robot.Click(*f->dbCheckImprimeObsLivros);
        EXPECT_FALSE(f->DBEditCSTOBS->Enabled());
        EXPECT_FALSE(f->b_cst_obsicms->Enabled());
        EXPECT_EQ(f->DBText20ObsCst->Caption(), "");
        EXPECT_TRUE(Item("IMPRIME_OBS_CST_ICMS_NOTA")->IsNull());
        robot.Click(*f->B_Grava);
    });
    d->b_modifica_itemClick(d->b_modifica_item);
    EXPECT_EQ(robot.PendingExpectations(), 0);
    for (const char* c : {"IMPRIME_OBS_LIVROS", "IMPRIME_OBS_ALIQUOTA_ICMS", "IMPRIME_OBS_ALIQUOTA_REDUCAO",
                          "IMPRIME_OBS_BASE_CALCULO_ICMS", "IMPRIME_OBS_VALOR_ICMS"})
        EXPECT_EQ(Numero(Coluna(c, 70)), 0) << c;
    EXPECT_TRUE(Coluna("IMPRIME_OBS_CST_ICMS_NOTA", 70).IsNull());

    int chave = 0;
    robot.OnModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form&) {
        chave = static_cast<int>(Item("SEQUENCIAL_ITEM_ENTRADA")->AsInteger());
        EXPECT_FALSE(f->DBEditCSTOBS->Enabled()) << "a new item's remark starts closed";
        ItemComObsLivros();
        robot.Click(*f->B_Grava);
    });
    d->b_add_itemClick(d->b_add_item);
    EXPECT_EQ(robot.PendingExpectations(), 0);
    ASSERT_GT(chave, 0);
    EXPECT_EQ(Numero(Coluna("IMPRIME_OBS_LIVROS", chave)), 1);
    EXPECT_EQ(Coluna("IMPRIME_OBS_CST_ICMS_NOTA", chave).Text(), "090");
    EXPECT_DOUBLE_EQ(Numero(Coluna("IMPRIME_OBS_ALIQUOTA_ICMS", chave)), 7);
    EXPECT_DOUBLE_EQ(Numero(Coluna("IMPRIME_OBS_BASE_CALCULO_ICMS", chave)), 100);
    EXPECT_DOUBLE_EQ(Numero(Coluna("IMPRIME_OBS_VALOR_ICMS", chave)), 7);
}

// "&Novo" stores the item and begins the next one in the window on the screen: that one starts
// with the books' remark box locked and the remark closed; the item the invoice form opened
// the window with could tick it, and the next opening frees the box again.
TEST_F(ItemNotaEntrada, ANewItemBegunInTheShowingWindowStartsWithTheRemarkBoxLocked) {
    Abre(1);
    int primeiro = 0;
    robot.OnModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form&) {
        primeiro = static_cast<int>(Item("SEQUENCIAL_ITEM_ENTRADA")->AsInteger());
        EXPECT_TRUE(f->dbCheckImprimeObsLivros->Enabled());
        ItemComObsLivros();
        robot.Click(*f->B_Novo);
        EXPECT_NE(Item("SEQUENCIAL_ITEM_ENTRADA")->AsInteger(), primeiro) << "a new item is begun";
        EXPECT_FALSE(f->dbCheckImprimeObsLivros->Enabled());
        EXPECT_FALSE(f->DBEditCSTOBS->Enabled());
        EXPECT_FALSE(f->b_cst_obsicms->Enabled());
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*f->B_Sair);
    });
    d->b_add_itemClick(d->b_add_item);
    ASSERT_GT(primeiro, 0);
    EXPECT_EQ(Numero(Coluna("IMPRIME_OBS_LIVROS", primeiro)), 1);
    robot.OnModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form&) {
        EXPECT_TRUE(f->dbCheckImprimeObsLivros->Enabled());
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*f->B_Sair);
    });
    d->b_add_itemClick(d->b_add_item);
    EXPECT_EQ(robot.PendingExpectations(), 0);
}

}  // namespace

namespace {

// A situation code the register does not hold, typed and left with one Tab: its refusal is
// said once and the focus stays in the edit (ICMS and IPI alike).
TEST_F(ItemNotaEntrada, AWrongSituationIsRefusedOnceForOneTab) {
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET INICIO_IMPOSTO_ENTRADA_AUTO = TO_DATE('11/03/2024', 'DD/MM/YYYY')");
    Abre(1);
    std::vector<std::string> vistos;
    robot.OnModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form&) {
        robot.Replace(*f->DBEdit1, "1001");
        robot.Focus(*f->DBEdit13);
        for (ui::DBEdit* e : {f->DBEdit20, f->DBEdit38}) {
            if (e == f->DBEdit38) robot.SelectPage(*f->PageControl4, *f->TabSheet12);
            const std::size_t antes = robot.Messages().size();
            robot.Replace(*e, e == f->DBEdit20 ? "999" : "77");
            robot.ExpectMessage(ui::mtError, e == f->DBEdit20
                                                 ? "Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!"
                                                 : "Código Situação Tributária de IPI não cadastrado. Por Favor verifique!");
            robot.Press(ui::VK_TAB);
            EXPECT_EQ(robot.PendingExpectations(), 0);
            const std::size_t depois = robot.Messages().size();
            vistos.push_back(std::to_string(depois - antes));
            EXPECT_EQ(f->ActiveControl(), e);
            robot.Replace(*e, "");
        }
        itens->Cancel();
        robot.Click(*f->B_Sair);
    });
    d->b_add_itemClick(d->b_add_item);
    EXPECT_EQ(vistos, (std::vector<std::string>{"1", "1"}));
}

}  // namespace
