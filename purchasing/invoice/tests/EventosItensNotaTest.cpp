// The item events of the invoice form over the item fixture (invoice 1 of 1,000.00 with a
// discount of 50.00 and expenses of 30.00, warehouse 5, CFOP 2102, ICMS "000", IPI "03",
// PIS/COFINS "50"): the post checks, the write-through with the tax lines, select all, the
// recalculation of the header values over the items, the rounding rest, the discount field,
// the reception warehouse, the deletion's questions and dependants and the taxes page.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Format.h"
#include "purchasing/EstadoImportacao.h"
#include "purchasing/items/tests/BaseItens.h"

namespace {

class EventosItens : public ::testing::Test, protected compras_teste::BaseItens {
protected:
    // A stored item of invoice 1 of material 1001 in warehouse 5, taxed (ICMS 12 %).
    void ItemGravado(int chave, double valor, const testing_db::Row& extra = {}) {
        testing_db::Row r{{"SEQUENCIAL_ITEM_ENTRADA", chave},   {"SEQUENCIAL_NOTA_ENTRADA", 1},
                          {"CODIGO_MATERIAL", 1001},            {"CODIGO_ALMOXARIFADO", 5},
                          {"UNIDADE_ENTRADA", "KG"},            {"CODIGO_NATUREZA_OPERACAO", 2102},
                          {"CODIGO_SITUACAO_TRIBUTARIA", "000"}, {"SITUACAO_TRIBUTARIA_IPI", "03"},
                          {"SITUACAO_TRIBUTARIA_PIS", "50"},    {"CODIGO_BASE_CREDITO", 1},
                          {"CODIGO_TIPO_CREDITO", 101},         {"QUANTIDADE_UND", 10},
                          {"QUANTIDADE_CONVERSAO", 10},         {"QUANTIDADE", 10},
                          {"VALOR_UNITARIO_ITEM", valor / 10},  {"VALOR_MERCADORIA", valor},
                          {"VALOR_TOTAL", valor},               {"VALOR_UNITARIO", valor / 10},
                          {"ICMS", 12},                         {"CODIGO_TIPO_TRIBUTACAO", 1},
                          {"CREDITA_ICMS", 1},                  {"TRIBUTACAO_ALTERADA_MANUAL", 0},
                          {"BASE_CALCULO_ICMS", valor},         {"VALOR_ICMS_NFE", valor * 0.12},
                          {"ALIQUOTA_PERCENTUAL_PIS", 1.65},    {"ALIQUOTA_PERCENTUAL_COFINS", 7.6},
                          {"BASE_CALCULO_PIS", valor},          {"VALOR_PIS_NFE", valor * 0.0165},
                          {"BASE_CALCULO_COFINS", valor},       {"VALOR_COFINS_NFE", valor * 0.076}};
        testing_db::Junta(r, extra);
        t.Insert("KORVA_MAT.ITEM_ENTRADA", r);
    }
    double Valor(const std::string& sql) { return Numero(t.Scalar(sql)); }
    double DoItem(int chave, const char* coluna) {
        return Valor(std::string("SELECT ") + coluna + " FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = " +
                     std::to_string(chave));
    }
    // base/value of the invoice's automatic line of a tax ("" when it has none).
    std::string Linha(int imposto) {
        const db::Value v = t.Scalar(
            "SELECT TO_CHAR(BASE_CALCULO) || '/' || TO_CHAR(IMPOSTO_CALCULADO) || '/' || TO_CHAR(IMPOSTO_CREDITADO) "
            "FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1 AND ORIGEM = 'A' AND TIPO_IMPOSTO = " +
            std::to_string(imposto));
        return v.IsNull() ? "" : v.Text();
    }
    double Linhas() { return Valor("SELECT COUNT(*) FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1"); }
    // The header's amounts as typed: the old ones, then the edits left with the new ones.
    void Valores(double produtosAntes, double descontoAntes, double despesasAntes, double produtos, double desconto,
                 double despesas) {
        d->old_total_produtos = produtosAntes;
        d->old_descontos = descontoAntes;
        d->old_despesas_acessorias = despesasAntes;
        q->FieldByName("TOTAL_PRODUTOS")->SetAsFloat(produtos);
        q->FieldByName("DESCONTOS")->SetAsFloat(desconto);
        q->FieldByName("DESPESAS_ACESSORIAS")->SetAsFloat(despesas);
        d->new_total_produtos = produtos;
        d->new_despesas_acessorias = despesas;
    }
    bool Recusado(const std::function<void()>& passo) { return Aborta(passo); }
};

// The item check as a table of its edges: each case on item 71 in edit, the check run alone.
TEST_F(EventosItens, ThePostCheckChain) {
    ItemGravado(71, 600);
    Abre(1);
    d->AbreItens();
    f->MainTable = itens;
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        const char* mensagem;  // nullptr: passes
    };
    const Caso casos[] = {
        {"a tick only", [&] { Poe("SELECIONADO", 1); Poe("QUANTIDADE_UND", 0); }, nullptr},
        {"no stock quantity", [&] { Poe("QUANTIDADE_UND", 0); },
         "Quantidade de estoque deve ser maior que ZERO!\rVerifique a quantidade de compra ou o fator de "
         "conversão(Cadastro do Material) da unidade de medida informada!"},
        {"deferral 100", [&] { Poe("ICMS_DIFERIDO", 100); }, nullptr},
        {"deferral 0", [&] { Poe("ICMS_DIFERIDO", 0); }, nullptr},
        {"deferral 100.01",
         [&] { Poe("ICMS_DIFERIDO", 100.01); },
         "Atenção! O Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!"},
        {"deferral -1", [&] { Poe("ICMS_DIFERIDO", -1); },
         "Atenção! O Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor verifique!"},
        {"foreign invoice skips the Brazilian codes",
         [&] { q->FieldByName("CODIGO_PAIS")->SetAsFloat(5860); Poe("ICMS_DIFERIDO", 101); }, nullptr},
        {"CIAP of 48 instalments at its base",
         [&] {
             Poe("GERAR_CIAP_BEM", 1);
             Poe("VALOR_BASE_CIAP_BEM", 100);
             Poe("VALOR_ORIGINAL_CIAP_BEM", 100);
             Poe("NUMERO_PARCELA_CIAP_BEM", 48);
         },
         nullptr},
        {"CIAP of 47 instalments at its base",
         [&] {
             Poe("GERAR_CIAP_BEM", 1);
             Poe("VALOR_BASE_CIAP_BEM", 100);
             Poe("VALOR_ORIGINAL_CIAP_BEM", 100);
             Poe("NUMERO_PARCELA_CIAP_BEM", 47);
         },
         "O Valor Original do CIAP tem que ser maior que o Valor Base do Ciap, pois a Quantidade de Parcelas é menor "
         "que 48. Por Favor Verifique!"},
        {"a warehouse of another company", [&] { Poe("CODIGO_ALMOXARIFADO", 6); },
         "ATENÇÃO: O almoxarifado 6 não pertence a empresa 1, ou não pertence ao material 1001! Por favor, verifique! "},
    };
    f->controle_patrimonial = 1;
    f->vOperacaoControlePatrimonial = "T";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        q->FieldByName("CODIGO_PAIS")->SetAsFloat(1058);
        itens->Edit();
        c.prepara();
        if (c.mensagem) robot.ExpectMessage(ui::mtError, c.mensagem);
        const bool recusado = Recusado([&] { d->Q_Item_EntradaBeforePost(itens); });
        EXPECT_EQ(recusado, c.mensagem != nullptr);
        EXPECT_EQ(robot.PendingExpectations(), 0);
        itens->Cancel();
    }
    // In the multi CT-e import a refusal is the import's error, not a box.
    compras::ImportacaoMultiCTe = true;
    itens->Edit();
    Poe("ICMS_DIFERIDO", 101);
    try {
        d->Q_Item_EntradaBeforePost(itens);
        ADD_FAILURE() << "not refused";
    } catch (const core::EAbort&) {
        ADD_FAILURE() << "aborted without the import's error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Multi CTe importado com inconsistências.");
    }
    compras::ImportacaoMultiCTe = false;
    itens->Cancel();
}

// A posted item is written at once and the automatic lines follow the items: 600.00 and
// 400.00 at ICMS 12 % and IPI 5 % make one ICMS line of 1,000.00 / 120.00 and one IPI line
// of 50.00; a typed line stays. Select all and unselect all post every row once and
// regenerate nothing.
TEST_F(EventosItens, AfterPostTheItemIsWrittenAndTheTaxLinesRebuilt) {
    ItemGravado(71, 600, {{"BASE_CALCULO_ICMS", 600}, {"VALOR_ICMS_NFE", 72}, {"BASE_CALCULO_IPI", 600},
                          {"IPI", 5}, {"VALOR_IPI_NFE", 30}, {"CREDITA_IPI", 0}});
    ItemGravado(72, 400, {{"BASE_CALCULO_ICMS", 400}, {"VALOR_ICMS_NFE", 48}, {"BASE_CALCULO_IPI", 400},
                          {"IPI", 5}, {"VALOR_IPI_NFE", 20}, {"CREDITA_IPI", 0}});
    t.Insert("KORVA_MAT.TRIBUTACAO_ENTRADA", {{"ID_TRIBUTACAO_ENTRADA", 1}, {"SEQUENCIAL_NOTA_ENTRADA", 1},
                                              {"TIPO_IMPOSTO", 5}, {"ORIGEM", "M"}, {"BASE_CALCULO", 10}});
    t.Insert("KORVA_MAT.TRIBUTACAO_ENTRADA", {{"ID_TRIBUTACAO_ENTRADA", 2}, {"SEQUENCIAL_NOTA_ENTRADA", 1},
                                              {"TIPO_IMPOSTO", 1}, {"ORIGEM", "A"}, {"BASE_CALCULO", 1}});
    Abre(1);
    d->AbreItens();
    f->MainTable = itens;
    // Ticks first: nothing checked (item 72 loses its warehouse), nothing regenerated.
    t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET CODIGO_ALMOXARIFADO = 0 WHERE SEQUENCIAL_ITEM_ENTRADA = 72");
    d->AbreItens();
    d->b_MarcarTodosClick(d->b_MarcarTodos);
    EXPECT_EQ(d->QuantidadeItensSelecionados(), 2);
    d->b_DesmarcarTodosClick(d->b_DesmarcarTodos);
    EXPECT_EQ(d->QuantidadeItensSelecionados(), 0);
    EXPECT_FALSE(d->vSelecao);
    EXPECT_EQ(Linha(1), "1//");
    t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET CODIGO_ALMOXARIFADO = 5 WHERE SEQUENCIAL_ITEM_ENTRADA = 72");
    d->AbreItens();
    // The clerk changes item 71's details and posts it.
    ASSERT_TRUE(itens->Locate("SEQUENCIAL_ITEM_ENTRADA", db::Value(71)));
    itens->Edit();
    Item("DETALHES")->SetAsString("PECAS INTEIRAS");
    itens->Post();
    EXPECT_FALSE(itens->UpdatesPending());
    EXPECT_EQ(t.Scalar("SELECT DETALHES FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 71").Text(),
              "PECAS INTEIRAS");
    EXPECT_EQ(Linha(1), "1000/120/120");
    EXPECT_EQ(Linha(2), "1000/50/0");
    EXPECT_EQ(Linha(3), "1000/16,5/0");
    EXPECT_EQ(Linhas(), 5);  // ICMS, IPI, PIS, COFINS and the typed line
    EXPECT_EQ(Valor("SELECT BASE_CALCULO FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE ID_TRIBUTACAO_ENTRADA = 1"), 10);
}

// Recalculation: a products total changed alone moves no item; a discount of 50.00 over
// 600.00 and 400.00 gives 30.00 and 20.00 with their ICMS again (570.00 -> 68.40,
// 380.00 -> 45.60) and the ICMS line of 950.00 / 114.00.
TEST_F(EventosItens, TheHeaderValuesAreSpreadOverTheItemsAgain) {
    ItemGravado(71, 600, {{"DESCONTO_NOTA", 7}});
    ItemGravado(72, 400, {{"DESCONTO_NOTA", 3}});
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET DESCONTOS = 0, DESPESAS_ACESSORIAS = 0 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    l->btnLocalizaClick(l->btnLocaliza);
    Abre(1);
    Valores(900, 0, 0, 1000, 0, 0);
    d->RecalculaImpostoItens();
    EXPECT_EQ(DoItem(71, "DESCONTO_NOTA"), 7);
    EXPECT_EQ(Linhas(), 0);
    Valores(1000, 0, 0, 1000, 50, 0);
    d->RecalculaImpostoItens();
    EXPECT_EQ(DoItem(71, "DESCONTO_NOTA"), 30);
    EXPECT_EQ(DoItem(72, "DESCONTO_NOTA"), 20);
    EXPECT_EQ(DoItem(71, "BASE_CALCULO_ICMS"), 570);
    EXPECT_EQ(DoItem(71, "VALOR_ICMS_NFE"), 68.40);
    EXPECT_EQ(DoItem(72, "VALOR_ICMS_NFE"), 45.60);
    EXPECT_EQ(Linha(1), "950/114/114");
    EXPECT_EQ(d->old_descontos, 50);
    // Expenses of 30.00 go 18.00 and 12.00, in both of the item's expense columns.
    Valores(1000, 50, 0, 1000, 50, 30);
    d->RecalculaImpostoItens();
    EXPECT_EQ(DoItem(71, "DESPESAS_ACESSORIAS"), 18);
    EXPECT_EQ(DoItem(71, "ACRESCIMO_NOTA"), 18);
    EXPECT_EQ(DoItem(72, "ACRESCIMO_NOTA"), 12);
}

// One cent of discount over three items of 100.00 lands on the first of them by key, and the
// unit values take the discount; the cost distribution of that item follows.
TEST_F(EventosItens, TheRoundingRestGoesToTheLargestItem) {
    for (int k : {73, 71, 72}) ItemGravado(k, 100);
    t.Insert("KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA", {{"ID_OBJETO_CUSTO_ITEM_ENTRADA", 1}, {"SEQUENCIAL_NOTA_ENTRADA", 1},
                                                     {"CODIGO_MATERIAL", 1001}, {"CODIGO_ALMOXARIFADO", 5}, {"VALOR", 100}});
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 300, DESCONTOS = 0, DESPESAS_ACESSORIAS = 0 "
           "WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    l->btnLocalizaClick(l->btnLocaliza);
    Abre(1);
    Valores(300, 0, 0, 300, 0.01, 0);
    d->RecalculaImpostoItens();
    EXPECT_EQ(DoItem(71, "DESCONTO_NOTA"), 0.01);
    EXPECT_EQ(DoItem(72, "DESCONTO_NOTA"), 0);
    EXPECT_EQ(DoItem(73, "DESCONTO_NOTA"), 0);
    EXPECT_EQ(Valor("SELECT VALOR FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = 1"), 99.99);
    // Items that do not add up to the invoice get no rest at all.
    t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET DESCONTO_NOTA = 0");
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 301 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    d->AjustaArredondamentoRateio(0.01, 0, 1);
    EXPECT_EQ(DoItem(71, "DESCONTO_NOTA"), 0);
}

// An item whose taxes were changed by hand: "No" puts all three amounts back.
TEST_F(EventosItens, NoKeepsTheItemsChangedByHandAndRestoresTheAmounts) {
    ItemGravado(71, 600, {{"TRIBUTACAO_ALTERADA_MANUAL", 1}, {"DESCONTO_NOTA", 30}});
    ItemGravado(72, 400);
    Abre(1);
    Valores(1000, 50, 30, 1200, 60, 40);
    robot.ExpectMessage(ui::mtWarning,
                        "Existem tributações que foram alteradas manualmente, devido a essa alteração as tributações "
                        "serão reprocessadas e as alterações manuais serão perdidas, deseja continuar?",
                        ui::mrNo);
    d->RecalculaImpostoItens();
    EXPECT_EQ(robot.PendingExpectations(), 0);
    EXPECT_EQ(q->FieldByName("TOTAL_PRODUTOS")->AsFloat(), 1000);
    EXPECT_EQ(q->FieldByName("DESCONTOS")->AsFloat(), 50);
    EXPECT_EQ(q->FieldByName("DESPESAS_ACESSORIAS")->AsFloat(), 30);
    EXPECT_EQ(DoItem(71, "DESCONTO_NOTA"), 30);
    EXPECT_EQ(DoItem(71, "TRIBUTACAO_ALTERADA_MANUAL"), 1);
}

// The invoice's discount edit is open only while the items carry no discount of their own;
// "S" writes the items' sum into DESCONTOS, leaving out the item named.
TEST_F(EventosItens, TheDiscountEditFollowsTheItemsOwnDiscounts) {
    ItemGravado(71, 600);
    ItemGravado(72, 400);
    Abre(1);
    EXPECT_TRUE(d->DBEdit8->Enabled());
    EXPECT_EQ(q->FieldByName("DESCONTOS")->AsFloat(), 50);
    t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET VALOR_DESCONTO_ITEM = 10 WHERE SEQUENCIAL_ITEM_ENTRADA = 71");
    t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET VALOR_DESCONTO_ITEM = 5 WHERE SEQUENCIAL_ITEM_ENTRADA = 72");
    f->configurarCampoDesconto("N", 0, 0);
    EXPECT_FALSE(d->DBEdit8->Enabled());
    EXPECT_EQ(q->FieldByName("DESCONTOS")->AsFloat(), 50);
    f->configurarCampoDesconto("S", 0, 0);
    EXPECT_EQ(q->FieldByName("DESCONTOS")->AsFloat(), 15);
    // Item 71's new discount of 2.50 in place of its stored 10.00.
    f->configurarCampoDesconto("S", 2.5, 71);
    EXPECT_EQ(q->FieldByName("DESCONTOS")->AsFloat(), 7.5);
    f->configurarCampoDesconto("S", 0, 71);
    EXPECT_EQ(q->FieldByName("DESCONTOS")->AsFloat(), 5);
    t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET VALOR_DESCONTO_ITEM = 0");
    f->configurarCampoDesconto("S", 0, 0);
    EXPECT_TRUE(d->DBEdit8->Enabled());
    EXPECT_EQ(q->FieldByName("DESCONTOS")->AsFloat(), 0);
}

// The goods of the invoice were received in warehouse 6: an item of the same material in
// warehouse 5 is refused, another material or no reception passes.
TEST_F(EventosItens, TheReceptionWarehouseMustBeTheItems) {
    ItemGravado(71, 600);
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 501}, {"CODIGO_MATERIAL", 1001}, {"DESCRICAO", "CARNE"}});
    t.Insert("KORVA_VEN.RECEPCAO_PRODUTO", {{"ID_RECEPCAO_PRODUTO", 9}, {"CODIGO_EMPRESA", 1}});
    t.Insert("KORVA_VEN.ITEM_RECEPCAO_PRODUTO", {{"ID_ITEM_RECEPCAO_PRODUTO", 1}, {"ID_RECEPCAO_PRODUTO", 9},
                                                 {"SEQUENCIAL_PRODUTO", 501}, {"CODIGO_ALMOXARIFADO", 6}});
    Abre(1);
    d->AbreItens();
    f->MainTable = itens;
    EXPECT_TRUE(f->ValidaNotaAlmoxarifado());  // the invoice names no reception yet
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET ID_RECEPCAO_PRODUTO = 9 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    robot.ExpectMessage(ui::mtError, "O Almoxarifado: " + f->DBEdit11->Text() + " - " + f->DBText3->Caption() +
                                         " está Divergente do Almoxarifado 6 - ALMOXARIFADO FILIAL Informado nos Itens "
                                         "da Nota: 5001 Série: 1 Emitida Dia: " +
                                         core::DateToStr(compras_teste::Dia(9, 3)) + " Por Favor, Verifique o Almoxarifado!");
    EXPECT_TRUE(Aborta([&] { f->ValidaNotaAlmoxarifado(); }));
    EXPECT_EQ(robot.PendingExpectations(), 0);
    t.Exec("UPDATE KORVA_VEN.ITEM_RECEPCAO_PRODUTO SET CODIGO_ALMOXARIFADO = 5");
    EXPECT_TRUE(f->ValidaNotaAlmoxarifado());
    t.Exec("UPDATE KORVA_VEN.ITEM_RECEPCAO_PRODUTO SET CODIGO_ALMOXARIFADO = 6");
    t.Exec("UPDATE KORVA_MAT.PRODUTO SET CODIGO_MATERIAL = 1003");
    EXPECT_TRUE(f->ValidaNotaAlmoxarifado());
}

// Deleting an item asks about printed labels and reception adjustments (No keeps it) and
// then takes its additions, assets, asset locations and CIAP instalments, not another item's.
TEST_F(EventosItens, DeletingAnItemAsksAndTakesItsDependants) {
    ItemGravado(71, 600);
    ItemGravado(72, 400);
    t.Insert("KORVA_MAT.LOTE_VALIDADE", {{"ID_LOTE_VALIDADE", 1}, {"SEQUENCIAL_ITEM_ENTRADA", 71}, {"ETIQUETA_IMPRESSA", 1}});
    t.Insert("KORVA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE",
             {{"ID_CONTA_CORRENTE_ESTOQUE_AJUSTE", 1}, {"SEQUENCIAL_NOTA_ENTRADA", 1}, {"CODIGO_MATERIAL", 1001}});
    for (int item : {71, 72}) {
        t.Insert("KORVA_MAT.ITEM_ENTRADA_ADICAO", {{"ID_ITEM_ENTRADA_ADICAO", item}, {"SEQUENCIAL_ITEM_ENTRADA", item}});
        t.Insert("KORVA_MAT.ITEM_ENTRADA_BEM", {{"ID_ITEM_ENTRADA_BEM", item}, {"SEQUENCIAL_ITEM_ENTRADA", item}});
        t.Insert("KORVA_FIS.LOCALIZACAO_BEM", {{"ID_LOCALIZACAO_BEM", item}, {"SEQUENCIAL_ITEM_ENTRADA", item}});
        t.Insert("KORVA_MAT.ITEM_ENTRADA_BEM_CIAP", {{"ID_ITEM_ENTRADA_BEM_CIAP", item}, {"SEQUENCIAL_ITEM_ENTRADA", item}});
    }
    Abre(1);
    d->AbreItens();
    ASSERT_TRUE(itens->Locate("SEQUENCIAL_ITEM_ENTRADA", db::Value(71)));
    const std::string etiquetas =
        "Atenção!Existem etiquetas impressas para o lote de validade!Se confirmar a exclusão as etiquetas deverão ser "
        "substituídas!Deseja continuar?";
    const std::string ajuste =
        "Atenção! Este item possui ajuste de recepção física, e caso seja excluído o ajuste será excluído também. Deseja "
        "Continuar?";
    auto dependentes = [&](int item) {
        double n = 0;
        for (const char* tabela : {"KORVA_MAT.ITEM_ENTRADA_ADICAO", "KORVA_MAT.ITEM_ENTRADA_BEM", "KORVA_FIS.LOCALIZACAO_BEM",
                                   "KORVA_MAT.ITEM_ENTRADA_BEM_CIAP"})
            n += Valor(std::string("SELECT COUNT(*) FROM ") + tabela + " WHERE SEQUENCIAL_ITEM_ENTRADA = " + std::to_string(item));
        return n;
    };
    struct Caso {
        ui::TModalResult etiquetas, ajuste;
        bool removidos;
    };
    for (const Caso& c : {Caso{ui::mrNo, ui::mrNone, false}, {ui::mrYes, ui::mrNo, false}, {ui::mrYes, ui::mrYes, true}}) {
        robot.ExpectMessage(ui::mtConfirmation, etiquetas, c.etiquetas);
        if (c.ajuste != ui::mrNone) robot.ExpectMessage(ui::mtConfirmation, ajuste, c.ajuste);
        EXPECT_EQ(Aborta([&] { d->Q_Item_EntradaBeforeDelete(itens); }), !c.removidos);
        EXPECT_EQ(robot.PendingExpectations(), 0);
        EXPECT_EQ(dependentes(71), c.removidos ? 0 : 4);
    }
    EXPECT_EQ(dependentes(72), 4);
}

// The taxes page makes the lines of an invoice without any, once; the lock of the header's
// identity follows the items.
TEST_F(EventosItens, TheTaxesPageGeneratesTheLinesOnce) {
    ItemGravado(71, 600, {{"BASE_CALCULO_ICMS", 600}, {"VALOR_ICMS_NFE", 72}});
    Abre(1);
    d->PageControl1->SetActivePage(d->TabSheetImpostos);
    d->PageControl1Change(d->PageControl1);
    EXPECT_EQ(Linha(1), "600/72/72");
    t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET BASE_CALCULO_ICMS = 500");
    d->PageControl1Change(d->PageControl1);
    EXPECT_EQ(Linha(1), "600/72/72");
    EXPECT_FALSE(d->DBDateEdit1->Enabled());
    t.Exec("DELETE FROM KORVA_MAT.ITEM_ENTRADA");
    d->AbreItens();
    d->habilitaDesabilitaCampos();
    EXPECT_TRUE(d->DBDateEdit1->Enabled());
}

}  // namespace
