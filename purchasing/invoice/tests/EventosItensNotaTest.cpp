// The item events of the invoice form over the item fixture (invoice 1 of 1,000.00 with a
// discount of 50.00 and expenses of 30.00, warehouse 5, CFOP 2102, ICMS "000", IPI "03",
// PIS/COFINS "50"): the post checks, the write-through with the tax lines, select all, the
// recalculation of the header values over the items, the rounding rest, the discount field,
// the reception warehouse, the deletion's questions and dependants and the taxes page.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>

#include "platform/core/Format.h"
#include "purchasing/EstadoImportacao.h"
#include "purchasing/invoice/BoletinsNota.h"
#include "purchasing/invoice/DistribuicaoFinanceira.h"
#include "purchasing/invoice/HistoricoEquipamentoNota.h"
#include "purchasing/invoice/tests/BaseNotaAberta.h"
#include "purchasing/items/ConsultasNotaItem.h"
#include "purchasing/items/tests/BaseItens.h"

namespace {

class EventosItens : public ::testing::Test, protected compras_teste::BaseItens {
protected:
    // A stored item of invoice 1 of material 1001 in warehouse 5, taxed (ICMS 12 %).
    void ItemGravado(std::int64_t chave, double valor, const testing_db::Row& extra = {}) {
        t.Insert("KORVA_MAT.ITEM_ENTRADA", compras_teste::ItemTributado(chave, valor, extra));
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
         [&] { q->FieldByName("CODIGO_PAIS")->SetAsInteger(5860); Poe("ICMS_DIFERIDO", 101); }, nullptr},
        {"CIAP of 48 instalments at its base",
         [&] {
             Poe("GERAR_CIAP_BEM", 1);
             Poe("VALOR_BASE_CIAP_BEM", 100);
             Poe("VALOR_ORIGINAL_CIAP_BEM", 100);
             Poe("NUMERO_PARCELA_CIAP_BEM", 48);
             t.Exec("BEGIN KORVA_MAT.PKG_ITEM_ENTRADA_BEM_CIAP.GERAR_PARCELA_ITEM_ENTRADA(71, 48, 100, 0); END;");
         },
         nullptr},
        {"CIAP of 47 instalments at its base",
         [&] {
             Poe("GERAR_CIAP_BEM", 1);
             Poe("VALOR_BASE_CIAP_BEM", 100);
             Poe("VALOR_ORIGINAL_CIAP_BEM", 100);
             Poe("NUMERO_PARCELA_CIAP_BEM", 47);
             t.Exec("BEGIN KORVA_MAT.PKG_ITEM_ENTRADA_BEM_CIAP.GERAR_PARCELA_ITEM_ENTRADA(71, 47, 100, 0); END;");
         },
         "O Valor Original do CIAP tem que ser maior que o Valor Base do Ciap, pois a Quantidade de Parcelas é menor "
         "que 48. Por Favor Verifique!"},
        {"a warehouse of another company", [&] { Poe("CODIGO_ALMOXARIFADO", 6); },
         "ATENÇÃO: O almoxarifado 6 não pertence a empresa 1, ou não pertence ao material 1001! Por favor, verifique! "},
        {"a situation that reduces the base, without the reduction",
         [&] {
             itens->FieldByName("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString("020");
             Poe("REDUCAO_ICMS", 0);
         },
         "Atenção! Para CST de ICMS que utilize Redução da Base de Cálculo, é necessário informar a Aliquota de Redução."},
        {"a situation that reduces the base, with the reduction",
         [&] {
             itens->FieldByName("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString("020");
             Poe("REDUCAO_ICMS", 10);
         },
         nullptr},
    };
    t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA", {{"CODIGO_SITUACAO_TRIBUTARIA", "020"}, {"DESCRICAO", "COM REDUCAO"},
                                               {"CODIGO_TIPO_TRIBUTACAO", 1}, {"CODIGO_TIPO_REDUCAO", 1}});
    f->controle_patrimonial = 1;
    f->vOperacaoControlePatrimonial = "T";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        q->FieldByName("CODIGO_PAIS")->SetAsInteger(1058);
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
    Item("SEQUENCIAL_NOTA_SAIDA")->SetAsInteger(81);  // the storage remittance it settles
    itens->Post();
    EXPECT_FALSE(itens->UpdatesPending());
    EXPECT_EQ(t.Scalar("SELECT DETALHES FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 71").Text(),
              "PECAS INTEIRAS");
    EXPECT_EQ(Valor("SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 71"), 81);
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
    // Another invoice's item, changed by hand and with a discount of its own: neither asks
    // this invoice's question nor keeps its discount from the items.
    ItemGravado(61, 100, {{"SEQUENCIAL_NOTA_ENTRADA", 2}, {"TRIBUTACAO_ALTERADA_MANUAL", 1}, {"VALOR_DESCONTO_ITEM", 5}});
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
    t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET QUANTIDADE_UND = 0 WHERE SEQUENCIAL_ITEM_ENTRADA = 73");
    // Another invoice's item, larger and with a share of its own, counts in none of these sums
    // and takes neither the rest nor a new unit value.
    Nota(2, {{"TOTAL_PRODUTOS", 500.0}});
    ItemGravado(60, 500, {{"SEQUENCIAL_NOTA_ENTRADA", 2}, {"DESCONTO_NOTA", 5}, {"ACRESCIMO_NOTA", 5}});
    t.Insert("KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA", {{"ID_OBJETO_CUSTO_ITEM_ENTRADA", 1}, {"SEQUENCIAL_NOTA_ENTRADA", 1},
                                                     {"CODIGO_MATERIAL", 1001}, {"CODIGO_ALMOXARIFADO", 5}, {"VALOR", 100}});
    // Distributions of another invoice, material and warehouse are not the item's.
    t.Insert("KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA", {{"ID_OBJETO_CUSTO_ITEM_ENTRADA", 2}, {"SEQUENCIAL_NOTA_ENTRADA", 2},
                                                     {"CODIGO_MATERIAL", 1001}, {"CODIGO_ALMOXARIFADO", 5}, {"VALOR", 40}});
    t.Insert("KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA", {{"ID_OBJETO_CUSTO_ITEM_ENTRADA", 3}, {"SEQUENCIAL_NOTA_ENTRADA", 1},
                                                     {"CODIGO_MATERIAL", 1002}, {"CODIGO_ALMOXARIFADO", 5}, {"VALOR", 40}});
    t.Insert("KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA", {{"ID_OBJETO_CUSTO_ITEM_ENTRADA", 4}, {"SEQUENCIAL_NOTA_ENTRADA", 1},
                                                     {"CODIGO_MATERIAL", 1001}, {"CODIGO_ALMOXARIFADO", 6}, {"VALOR", 40}});
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 300, DESCONTOS = 0, DESPESAS_ACESSORIAS = 0 "
           "WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    // Another invoice's products total is not this one's.
    Nota(0, {{"TOTAL_PRODUTOS", 999.0}});
    l->btnLocalizaClick(l->btnLocaliza);
    Abre(1);
    Valores(300, 0, 0, 300, 0.01, 0);
    d->RecalculaImpostoItens();
    EXPECT_EQ(DoItem(71, "DESCONTO_NOTA"), 0.01);
    EXPECT_EQ(DoItem(72, "DESCONTO_NOTA"), 0);
    EXPECT_EQ(DoItem(73, "DESCONTO_NOTA"), 0);
    EXPECT_EQ(Valor("SELECT VALOR FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = 1"), 99.99);
    EXPECT_EQ(Valor("SELECT SUM(VALOR) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA > 1"), 120);
    EXPECT_EQ(DoItem(60, "DESCONTO_NOTA"), 5);
    EXPECT_EQ(DoItem(60, "VALOR_UNITARIO"), 50);
    // The unit values with the discount: the material's three items cost 300.00 less 36.00
    // of credited ICMS; over 10 kg each, and over 1 for the item without a quantity.
    EXPECT_EQ(DoItem(71, "VALOR_UNITARIO"), 26.4);
    EXPECT_EQ(DoItem(73, "VALOR_UNITARIO"), 264);
    // Items that do not add up to the invoice get no rest at all.
    t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET DESCONTO_NOTA = 0");
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 301 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    d->AjustaArredondamentoRateio(0.01, 0, 1);
    EXPECT_EQ(DoItem(71, "DESCONTO_NOTA"), 0);
    // A distribution already at the item's new value stays, though the item's retained ICMS
    // would count in the difference.
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 300 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET VALOR_ICMS_ST_RETIDO = 5 WHERE SEQUENCIAL_ITEM_ENTRADA = 71");
    t.Exec("UPDATE KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET VALOR = 99.99 WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = 1");
    d->AjustaArredondamentoRateio(0.01, 0, 1);
    EXPECT_EQ(DoItem(71, "DESCONTO_NOTA"), 0.01);
    EXPECT_EQ(Valor("SELECT VALOR FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = 1"), 99.99);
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
    f->Consultas->configurarCampoDesconto("N", 0, 0);
    EXPECT_FALSE(d->DBEdit8->Enabled());
    EXPECT_EQ(q->FieldByName("DESCONTOS")->AsFloat(), 50);
    f->Consultas->configurarCampoDesconto("S", 0, 0);
    EXPECT_EQ(q->FieldByName("DESCONTOS")->AsFloat(), 15);
    // Item 71's new discount of 2.50 in place of its stored 10.00.
    f->Consultas->configurarCampoDesconto("S", 2.5, 71);
    EXPECT_EQ(q->FieldByName("DESCONTOS")->AsFloat(), 7.5);
    f->Consultas->configurarCampoDesconto("S", 0, 71);
    EXPECT_EQ(q->FieldByName("DESCONTOS")->AsFloat(), 5);
    t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET VALOR_DESCONTO_ITEM = 0");
    f->Consultas->configurarCampoDesconto("S", 0, 0);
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
    // Another invoice's item (first by key) of a material the reception also counted.
    ItemGravado(60, 100, {{"SEQUENCIAL_NOTA_ENTRADA", 2}, {"CODIGO_MATERIAL", 1003}});
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 504}, {"CODIGO_MATERIAL", 1003}, {"DESCRICAO", "EMBALAGEM"}});
    t.Insert("KORVA_VEN.ITEM_RECEPCAO_PRODUTO", {{"ID_ITEM_RECEPCAO_PRODUTO", 2}, {"ID_RECEPCAO_PRODUTO", 9},
                                                 {"SEQUENCIAL_PRODUTO", 504}, {"CODIGO_ALMOXARIFADO", 6}});
    Abre(1);
    d->AbreItens();
    f->MainTable = itens;
    EXPECT_TRUE(f->Consultas->ValidaNotaAlmoxarifado());  // the invoice names no reception yet
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET ID_RECEPCAO_PRODUTO = 9 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    robot.ExpectMessage(ui::mtError, "O Almoxarifado: " + f->DBEdit11->Text() + " - " + f->DBText3->Caption() +
                                         " está Divergente do Almoxarifado 6 - ALMOXARIFADO FILIAL Informado nos Itens "
                                         "da Nota: 5001 Série: 1 Emitida Dia: " +
                                         core::DateToStr(compras_teste::Dia(9, 3)) + " Por Favor, Verifique o Almoxarifado!");
    EXPECT_TRUE(Aborta([&] { f->Consultas->ValidaNotaAlmoxarifado(); }));
    EXPECT_EQ(robot.PendingExpectations(), 0);
    t.Exec("UPDATE KORVA_VEN.ITEM_RECEPCAO_PRODUTO SET CODIGO_ALMOXARIFADO = 5");
    EXPECT_TRUE(f->Consultas->ValidaNotaAlmoxarifado());
    t.Exec("UPDATE KORVA_VEN.ITEM_RECEPCAO_PRODUTO SET CODIGO_ALMOXARIFADO = 6");
    // The received product turns out another material's; another product of 1001 came in no reception.
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 503}, {"CODIGO_MATERIAL", 1001}, {"DESCRICAO", "CARNE CX"}});
    t.Exec("UPDATE KORVA_MAT.PRODUTO SET CODIGO_MATERIAL = 1003 WHERE SEQUENCIAL_PRODUTO = 501");
    EXPECT_TRUE(f->Consultas->ValidaNotaAlmoxarifado());
}

// Deleting an item asks about printed labels and reception adjustments (No keeps it) and
// then takes its additions, assets, asset locations and CIAP instalments, not another item's.
TEST_F(EventosItens, DeletingAnItemAsksAndTakesItsDependants) {
    ItemGravado(71, 600);
    ItemGravado(72, 400);
    t.Insert("KORVA_MAT.LOTE_VALIDADE", {{"ID_LOTE_VALIDADE", 1}, {"SEQUENCIAL_ITEM_ENTRADA", 71}, {"ETIQUETA_IMPRESSA", 1}});
    t.Insert("KORVA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE",
             {{"ID_CONTA_CORRENTE_ESTOQUE_AJUSTE", 1}, {"SEQUENCIAL_NOTA_ENTRADA", 1}, {"CODIGO_MATERIAL", 1001}});
    // Adjustments of another invoice, and of another material of this one, are not item 73's.
    ItemGravado(73, 100, {{"CODIGO_MATERIAL", 1003}});
    t.Insert("KORVA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE",
             {{"ID_CONTA_CORRENTE_ESTOQUE_AJUSTE", 2}, {"SEQUENCIAL_NOTA_ENTRADA", 2}, {"CODIGO_MATERIAL", 1003}});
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
    // Item 72's batch has no printed labels: only the reception adjustment is asked about.
    t.Insert("KORVA_MAT.LOTE_VALIDADE", {{"ID_LOTE_VALIDADE", 2}, {"SEQUENCIAL_ITEM_ENTRADA", 72}, {"ETIQUETA_IMPRESSA", 0}});
    ASSERT_TRUE(itens->Locate("SEQUENCIAL_ITEM_ENTRADA", db::Value(72)));
    robot.ExpectMessage(ui::mtConfirmation, ajuste, ui::mrYes);
    EXPECT_FALSE(Aborta([&] { d->Q_Item_EntradaBeforeDelete(itens); }));
    EXPECT_EQ(robot.PendingExpectations(), 0);
    EXPECT_EQ(dependentes(72), 0);
    // Item 73 (material 1003) has no adjustment of its own on this invoice: nothing is asked.
    ASSERT_TRUE(itens->Locate("SEQUENCIAL_ITEM_ENTRADA", db::Value(73)));
    EXPECT_FALSE(Aborta([&] { d->Q_Item_EntradaBeforeDelete(itens); }));
    EXPECT_EQ(robot.PendingExpectations(), 0);
}

// The taxes page makes the lines of an invoice without any, once; the lock of the header's
// identity follows the items.
TEST_F(EventosItens, TheTaxesPageGeneratesTheLinesOnce) {
    ItemGravado(71, 600, {{"BASE_CALCULO_ICMS", 600}, {"VALOR_ICMS_NFE", 72}});
    // Another invoice's tax line and title are not this one's: they neither stop its lines
    // nor lock its header.
    Nota(2);
    t.Insert("KORVA_MAT.TRIBUTACAO_ENTRADA", {{"ID_TRIBUTACAO_ENTRADA", 800}, {"SEQUENCIAL_NOTA_ENTRADA", 2},
                                              {"TIPO_IMPOSTO", 1}, {"ORIGEM", "M"}, {"BASE_CALCULO", 10}});
    t.Insert("KORVA_FIN.TITULO_PAGAR", {{"SEQUENCIAL_TITULO_PAGAR", 800}, {"SEQUENCIAL_NOTA_ENTRADA", 2}, {"VALOR", 10.0}});
    Abre(1);
    d->PageControl1->SetActivePage(d->TabSheetImpostos);
    d->PageControl1Change(d->PageControl1);
    EXPECT_EQ(Linha(1), "600/72/72");
    t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET BASE_CALCULO_ICMS = 500");
    d->PageControl1Change(d->PageControl1);
    EXPECT_EQ(Linha(1), "600/72/72");
    EXPECT_FALSE(d->DBDateEdit1->Enabled());
    t.Exec("DELETE FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    d->AbreItens();
    d->habilitaDesabilitaCampos();
    EXPECT_TRUE(d->DBDateEdit1->Enabled());
    // With the setting on, the items page of an invoice without items makes one from each
    // ICMS line (the typed IPI line makes none), once.
    d->GERAR_ITEM_ENTRADA = 1;
    t.Insert("KORVA_MAT.TRIBUTACAO_ENTRADA", {{"ID_TRIBUTACAO_ENTRADA", 900}, {"SEQUENCIAL_NOTA_ENTRADA", 1},
                                              {"TIPO_IMPOSTO", 2}, {"ORIGEM", "M"}, {"BASE_CALCULO", 10}});
    d->PageControl1->SetActivePage(d->TabSheetItens);
    d->PageControl1Change(d->PageControl1);
    EXPECT_EQ(itens->RecordCount(), 1);
    EXPECT_EQ(N("VALOR_MERCADORIA"), 600);
    EXPECT_EQ(N("VALOR_ICMS_NFE"), 72);
    d->PageControl1Change(d->PageControl1);
    EXPECT_EQ(itens->RecordCount(), 1);
}

// The invoice's weights from its items: kilos weigh themselves, a box item whose product does
// not count what it ships weighs its boxes at the product's net weight, one that counts
// weighs its quantity; the tare once per item; an item without product adds nothing.
// Net 100 + 5 x 20 + 30 = 230 kg; gross adds 2 x 0,5 + 1,2 + 0,3 = 2,5 kg of tare.
TEST_F(EventosItens, TheWeightsComeFromTheItems) {
    t.Insert("KORVA_VEN.EMBALAGEM", {{"ID_EMBALAGEM", 7}, {"DESCRICAO", "CAIXA PAPELAO"}, {"PESO", 1.2}});
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 601}, {"CODIGO_MATERIAL", 1001}});
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 602}, {"CODIGO_MATERIAL", 1002}, {"APURACAO_QUANTIDADE_EXPEDIDA", 0},
                                   {"PESO_LIQUIDO", 20}, {"QUANTIDADE_EMBALAGEM", 2}, {"EMBALAGEM_INDIVIDUAL", 0.5},
                                   {"ID_EMBALAGEM", 7}, {"EMBALAGEM_COLETIVA", 0.3}});
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 603}, {"CODIGO_MATERIAL", 1003}, {"APURACAO_QUANTIDADE_EXPEDIDA", 1},
                                   {"PESO_LIQUIDO", 50}});
    ItemGravado(71, 600, {{"QUANTIDADE", 100}, {"CODIGO_UNIDADE_MEDIDA", "KG"}});
    ItemGravado(72, 400, {{"CODIGO_MATERIAL", 1002}, {"QUANTIDADE", 40}, {"QUANTIDADE_CAIXA", 5},
                          {"CODIGO_UNIDADE_MEDIDA", "CX"}, {"UNIDADE_ENTRADA", "CX"}});
    ItemGravado(73, 300, {{"CODIGO_MATERIAL", 1003}, {"QUANTIDADE", 30}, {"QUANTIDADE_CAIXA", 3},
                          {"CODIGO_UNIDADE_MEDIDA", "CX"}, {"UNIDADE_ENTRADA", "CX"}});
    ItemGravado(74, 100, {{"CODIGO_MATERIAL", 1009}, {"QUANTIDADE", 1000}});
    ItemGravado(75, 100, {{"SEQUENCIAL_NOTA_ENTRADA", 2}, {"QUANTIDADE", 1000}});
    Abre(1);
    d->PesoNota();
    EXPECT_EQ(q->FieldByName("PESO_LIQUIDO")->AsFloat(), 230);
    EXPECT_EQ(q->FieldByName("PESO_BRUTO")->AsFloat(), 232.5);
    // A box item without its boxes weighs its quantity at the product's weight.
    t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET QUANTIDADE_CAIXA = NULL WHERE SEQUENCIAL_ITEM_ENTRADA = 72");
    d->PesoNota();
    EXPECT_EQ(q->FieldByName("PESO_LIQUIDO")->AsFloat(), 100 + 40 * 20 + 30);
}

// A bulletin invoice takes only the bulletins' materials, and the weight-loss flag of the
// bulletin's own reason: material 1001 came back on an order item of this invoice's bulletin
// (reason with weight loss); 1002 only on another invoice's bulletin.
TEST_F(EventosItens, ABulletinItemMustBeOneOfTheBulletinsMaterials) {
    ItemGravado(71, 600);
    t.Insert("KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA", {{"ID_MOTIVO_DEVOLUCAO_VENDA", 1}, {"DESCRICAO", "AVARIA"}, {"QUEBRA_PESO", 0}});
    t.Insert("KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA", {{"ID_MOTIVO_DEVOLUCAO_VENDA", 2}, {"DESCRICAO", "QUEBRA"}, {"QUEBRA_PESO", 1}});
    for (auto [produto, material] : {std::pair{701, 1002}, {702, 1001}, {703, 1003}})
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", produto}, {"CODIGO_MATERIAL", material}});
    // Order items 801 (product 701, 1002), 802 (702, 1001) and 803 (703, 1003).
    for (auto [item, produto] : {std::pair{801, 701}, {802, 702}, {803, 703}})
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", item}, {"SEQUENCIAL_PEDIDO", 1}, {"SEQUENCIAL_PRODUTO", produto}});
    // Bulletin 91 of invoice 2 (reason 1) holds 801 and 803; 92 of invoice 1 (reason 2) holds 802.
    t.Insert("KORVA_VEN.BOLETIM_OCORRENCIA_DEV", {{"ID_BOLETIM_OCORRENCIA_DEV", 91}, {"SEQUENCIAL_NOTA_ENTRADA", 2},
                                                  {"ID_MOTIVO_DEVOLUCAO_VENDA", 1}});
    t.Insert("KORVA_VEN.BOLETIM_OCORRENCIA_DEV", {{"ID_BOLETIM_OCORRENCIA_DEV", 92}, {"SEQUENCIAL_NOTA_ENTRADA", 1},
                                                  {"ID_MOTIVO_DEVOLUCAO_VENDA", 2}});
    for (auto [id, bo, item] : {std::tuple{1, 91, 801}, {2, 92, 802}, {3, 91, 803}})
        t.Insert("KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM",
                 {{"ID_BOLETIM_OCORRENCIA_DEV_ITEM", id}, {"ID_BOLETIM_OCORRENCIA_DEV", bo}, {"SEQUENCIAL_ITEM_PEDIDO", item}});
    Abre(1);
    d->AbreItens();
    f->MainTable = itens;
    d->solicita_boletim_ocorrencia = 1;
    itens->Edit();
    EXPECT_FALSE(Aborta([&] { d->Q_Item_EntradaBeforePost(itens); }));
    EXPECT_EQ(d->quebraPeso, 1);
    itens->Cancel();
    for (int material : {1002, 1003}) {
        SCOPED_TRACE(material);
        t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET CODIGO_MATERIAL = " + std::to_string(material));
        if (material == 1003)  // kept nowhere yet
            t.Insert("KORVA_MAT.ESTOQUE", {{"CODIGO_MATERIAL", material}, {"CODIGO_ALMOXARIFADO", 5}, {"ATIVO", "1"}});
        d->AbreItens();
        itens->Edit();
        robot.ExpectMessage(ui::mtError, "O Material deverá pertencer ao Boletim de Ocorrência selecionado! ");
        EXPECT_TRUE(Aborta([&] { d->Q_Item_EntradaBeforePost(itens); }));
        EXPECT_EQ(robot.PendingExpectations(), 0);
        itens->Cancel();
    }
}

// An asset by company and code; 0 when there is none.
// What the check fills in on its way: the aggregated asset by its code, and the DIEF
// operation of a CFOP changed in this edit (with or without ST); an import through an
// intermediary must name it.
TEST_F(EventosItens, ThePostFillsTheAggregatedAssetAndTheDiefOperation) {
    t.Exec("UPDATE KORVA_MAT.NATUREZA_OPERACAO SET OPERACAO_ST_DIEF = 'ST11', OPERACAO_ST_DIEF_SEM = 'SEM11' "
           "WHERE CODIGO_NATUREZA_OPERACAO = 1102");
    t.Exec("UPDATE KORVA_MAT.NATUREZA_OPERACAO SET OPERACAO_ST_DIEF = 'ST21', OPERACAO_ST_DIEF_SEM = 'SEM21' "
           "WHERE CODIGO_NATUREZA_OPERACAO = 2102");
    t.Insert("KORVA_FIS.BEM", {{"ID_BEM", 11}, {"CODIGO_EMPRESA", 1}, {"CODIGO_BEM", 500}, {"DESCRICAO", "CAMARA FRIA 2"}});
    // Asset 501 is another company's.
    t.Insert("KORVA_FIS.BEM", {{"ID_BEM", 12}, {"CODIGO_EMPRESA", 2}, {"CODIGO_BEM", 501}, {"DESCRICAO", "FILIAL"}});
    ItemGravado(71, 600, {{"ID_AGREGADO", 99}, {"OPERACAO_ST_DIEF", "MANUAL"}});
    Abre(1);
    d->AbreItens();
    f->MainTable = itens;
    q->FieldByName("CODIGO_PAIS")->SetAsInteger(1058);
    auto passa = [&] {
        EXPECT_FALSE(Recusado([&] { d->Q_Item_EntradaBeforePost(itens); }));
    };
    auto texto = [&](const char* campo) { return itens->FieldByName(campo)->AsString(); };
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        const char* agregado, *descricao, *dief;
    };
    const Caso casos[] = {
        {"no aggregate clears what was there; the CFOP kept keeps the operation", [] {}, "", "", "MANUAL"},
        {"an aggregate by its code", [&] { Poe("CODIGO_AGREGADO", 500); }, "11", "CAMARA FRIA 2", "MANUAL"},
        {"another company's code keeps the aggregate", [&] { Poe("CODIGO_AGREGADO", 501); }, "99", "", "MANUAL"},
        {"a new CFOP without ST", [&] { Poe("CODIGO_NATUREZA_OPERACAO", 1102); }, "", "", "SEM11"},
        {"a new CFOP with ST", [&] { Poe("CODIGO_NATUREZA_OPERACAO", 1102); Poe("VALOR_ICMS_ST_RETIDO", 5); }, "",
         "", "ST11"},
        {"a new CFOP with an operation chosen in the same edit",
         [&] { Poe("CODIGO_NATUREZA_OPERACAO", 1102); itens->FieldByName("OPERACAO_ST_DIEF")->SetAsString("ESCOLHIDA"); },
         "", "", "ESCOLHIDA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        itens->Edit();
        c.prepara();
        passa();
        EXPECT_EQ(texto("ID_AGREGADO"), c.agregado);
        EXPECT_EQ(texto("DESC_AGREGADO"), c.descricao);
        EXPECT_EQ(texto("OPERACAO_ST_DIEF"), c.dief);
        itens->Cancel();
    }
    // An import on account and order, or by order, names its intermediary.
    for (int tipo : {2, 3}) {
        itens->Edit();
        Poe("IMPORT_TIPO_INTERMEDIADOR", tipo);
        robot.ExpectMessage(ui::mtWarning,
                            "Campo Intermediador não informado.(Aba Importação / Intermediador) \rPor favor, verifique!");
        EXPECT_TRUE(Recusado([&] { d->Q_Item_EntradaBeforePost(itens); }));
        EXPECT_EQ(robot.PendingExpectations(), 0);
        Poe("IMPORT_ID_ENTIDADE_INTER", 1);
        passa();
        itens->Cancel();
    }
    itens->Edit();
    Poe("IMPORT_TIPO_INTERMEDIADOR", 1);
    passa();
    itens->Cancel();
}

// The item list's tools: the quick search by code or name start (letters in a code search
// empty the box), the selection column locked while an item is typed, and "Histórico OC"
// only for a material of a purchase order linked to this invoice.
TEST_F(EventosItens, TheItemListSearchSelectionLockAndOrderHistoryButton) {
    ItemGravado(71, 600);
    ItemGravado(72, 400, {{"CODIGO_MATERIAL", 1002}});
    ItemGravado(73, 100, {{"CODIGO_MATERIAL", 1003}});
    // Order 2025/40 went into invoice 1 and holds 1002; order 2025/41 holds 1003 but went into
    // another invoice.
    t.Insert("KORVA_MAT.ORDEM_COMPRA_ENTREGUE", {{"SEQUENCIAL_NOTA_ENTRADA", 1}, {"ANO_ORDEM_COMPRA", 2025},
                                                 {"NUMERO_ORDEM_COMPRA", 40}});
    t.Insert("KORVA_MAT.ORDEM_COMPRA_ENTREGUE", {{"SEQUENCIAL_NOTA_ENTRADA", 2}, {"ANO_ORDEM_COMPRA", 2025},
                                                 {"NUMERO_ORDEM_COMPRA", 41}});
    t.Insert("KORVA_MAT.ITEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2025}, {"NUMERO_ORDEM_COMPRA", 40},
                                       {"SEQUENCIAL_ITEM_COMPRA", 1}, {"CODIGO_MATERIAL", 1002}});
    t.Insert("KORVA_MAT.ITEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", 40},
                                       {"SEQUENCIAL_ITEM_COMPRA", 1}, {"CODIGO_MATERIAL", 1001}});
    t.Insert("KORVA_MAT.ITEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2025}, {"NUMERO_ORDEM_COMPRA", 41},
                                       {"SEQUENCIAL_ITEM_COMPRA", 1}, {"CODIGO_MATERIAL", 1003}});
    Abre(1);
    d->PageControl1->SetActivePage(d->TabSheetItens);
    d->PageControl1Change(d->PageControl1);
    EXPECT_EQ(d->cbCampoPesq->ItemIndex(), 0);
    auto material = [&] { return itens->FieldByName("CODIGO_MATERIAL")->AsInteger(); };
    auto busca = [&](int campo, const std::string& texto) {
        d->cbCampoPesq->SetItemIndex(campo);
        d->cbCampoPesqClick(d->cbCampoPesq);
        d->edtPesq->SetText(texto);
    };
    struct Caso {
        int campo;
        const char* texto;
        std::int64_t material;  // where the list stands
        const char* caixa;      // what the box holds afterwards
    };
    const Caso casos[] = {
        {0, "1002", 1002, "1002"}, {0, "1003", 1003, "1003"}, {0, "10a", 1003, ""},
        {1, "carne", 1001, "carne"}, {1, "SEBO B", 1002, "SEBO B"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        busca(c.campo, c.texto);
        EXPECT_EQ(material(), c.material);
        EXPECT_EQ(d->edtPesq->Text(), c.caixa);
    }
    // Each row reached shows the button for its own material only.
    for (auto [item, mostra] : {std::pair{71, false}, {72, true}, {73, false}}) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(itens->Locate("SEQUENCIAL_ITEM_ENTRADA", db::Value(item)));
        EXPECT_EQ(d->b_Historico_OC->Visible(), mostra);
    }
    d->view_ItensEntradaGroupRowCollapsed(d->grd_ItensEntrada, "");
    EXPECT_FALSE(d->b_Historico_OC->Visible());
    // A tick column that cannot be clicked while the row is typed.
    ui::GridColumn* sel = d->grd_ItensEntrada->ColumnByField("SELECIONADO");
    itens->Edit();
    EXPECT_TRUE(sel->ReadOnly());
    itens->Cancel();
    EXPECT_FALSE(sel->ReadOnly());
    // Leaving and coming back starts the search again by code.
    busca(1, "sebo");
    d->PageControl1->SetActivePage(d->TabSheetItens);
    d->PageControl1Change(d->PageControl1);
    EXPECT_EQ(d->cbCampoPesq->ItemIndex(), 0);
    EXPECT_EQ(d->edtPesq->Text(), "");
}

// Every page change reads again how the related purchase invoices decide the accounts: none
// related 0; related ones without distribution 2; one of them distributed 1. Related
// documents that are no purchase invoice, or another invoice's relations, do not count.
TEST_F(EventosItens, EachPageChangeReadsTheRelatedInvoicesRestriction) {
    Abre(1);
    auto referenciada = [&] {
        d->PageControl1->SetActivePage(d->TabSheetItens);
        d->PageControl1Change(d->PageControl1);
        return d->Q_VerificaNotasReferenciadas->FieldByName("REFERENCIADA")->AsInteger();
    };
    auto relaciona = [&](int id, int nota, const db::Value& relacionada) {
        t.Insert("KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS", {{"ID_NOTA_ENTRADA_DOCUMENTOS", id}, {"SEQUENCIAL_NOTA_ENTRADA", nota},
                                                       {"NOTA_ENTRADA_RELACIONADA", relacionada}});
    };
    relaciona(1, 1, db::Value());  // an outgoing note or load list, no purchase invoice
    relaciona(2, 2, db::Value(std::int64_t{3}));
    t.Insert("KORVA_MAT.NOTA_ENTRADA_CUSTO", {{"ID_NOTA_ENTRADA_CUSTO", 1}, {"SEQUENCIAL_NOTA_ENTRADA", 3}});
    EXPECT_EQ(referenciada(), 0);
    relaciona(3, 1, db::Value(std::int64_t{4}));
    EXPECT_EQ(referenciada(), 2);
    relaciona(4, 1, db::Value(std::int64_t{3}));
    EXPECT_EQ(referenciada(), 1);
    // Items lock the entry date; on an invoice that was new when the form opened only its
    // titles keep it locked after a page change.
    ItemGravado(71, 600);
    referenciada();
    EXPECT_FALSE(d->DBDateEdit1->Enabled());
    d->auxT = 0;
    referenciada();
    EXPECT_TRUE(d->DBDateEdit1->Enabled());
    EXPECT_FALSE(d->DBDateEdit1->ReadOnly());
}

TEST_F(EventosItens, TheAssetIsFoundByCompanyAndCode) {
    t.Insert("KORVA_FIS.BEM", {{"ID_BEM", 11}, {"CODIGO_EMPRESA", 1}, {"CODIGO_BEM", 500}});
    t.Insert("KORVA_FIS.BEM", {{"ID_BEM", 12}, {"CODIGO_EMPRESA", 2}, {"CODIGO_BEM", 501}});
    EXPECT_EQ(f->Consultas->BuscaIdBem(1, 500), 11);
    EXPECT_EQ(f->Consultas->BuscaIdBem(2, 500), 0);
    EXPECT_EQ(f->Consultas->BuscaIdBem(1, 501), 0);
    EXPECT_EQ(f->Consultas->BuscaSituacaoMaterial(1002), "B");
    EXPECT_EQ(f->Consultas->BuscaSituacaoMaterial(4711), "");
}

// The asset-history page reads the invoice's notes; the financial page saves an open invoice
// first (a closed one is never saved by it) and, for an invoice of the cost system, has the
// database distribute its freight by what it carries. Invoice 1 (980,00, entered 10/03)
// carries invoices 2 and 3: 2 distributed 600,00 to commitment 7 / object 1 and 300,00 to
// commitment 8, 3 another 100,00 to 7 / 1; 20,00 were typed on invoice 1 by hand and 5,00 are
// an older automatic line. The 960,00 left go 700 : 300, so 672,00 and 288,00.
TEST_F(EventosItens, TheAssetAndFinancialPagesReadAndDistribute) {
    Nota(2);
    Nota(3);
    for (auto [id, nota] : {std::pair{1, 2}, {2, 3}})
        t.Insert("KORVA_MAT.FRETE_NOTA_ENTRADA",
                 {{"SEQUENCIAL_FRETE_NOTA_ENTRADA", id}, {"SEQUENCIAL_NOTA_FRETE", 1}, {"SEQUENCIAL_NOTA_ENTRADA", nota}});
    auto linha = [&](int id, int nota, int empenho, const db::Value& objeto, double valor, const char* origem) {
        t.Insert("KORVA_MAT.NOTA_ENTRADA_CUSTO", {{"ID_NOTA_ENTRADA_CUSTO", 9000 + id}, {"SEQUENCIAL_NOTA_ENTRADA", nota},
                                                  {"CODIGO_EMPENHO", empenho}, {"CODIGO_OBJETO_CUSTO", objeto},
                                                  {"VALOR", valor}, {"ORIGEM", origem}});
    };
    linha(1, 2, 7, db::Value(std::int64_t{1}), 600, "A");
    linha(2, 2, 8, db::Value(), 300, "M");
    linha(3, 3, 7, db::Value(std::int64_t{1}), 100, "M");
    linha(4, 1, 9, db::Value(), 20, "M");
    linha(5, 1, 7, db::Value(std::int64_t{1}), 5, "A");
    auto distribuicao = [&] {
        std::string s;
        for (int e : {7, 8, 9}) {
            const db::Value v = t.Scalar("SELECT TO_CHAR(SUM(VALOR)) || '/' || MIN(ORIGEM) FROM KORVA_MAT.NOTA_ENTRADA_CUSTO "
                                         "WHERE SEQUENCIAL_NOTA_ENTRADA = 1 AND CODIGO_EMPENHO = " +
                                         std::to_string(e));
            s += (s.empty() ? "" : " ") + (v.IsNull() || v.Text() == "/" ? std::string("-") : v.Text());
        }
        return s;
    };
    Abre(1);
    t.Insert("KORVA_MAT.HISTORICO_NOTA_EQUIPAMENTO", {{"ID_HISTORICO_NOTA_EQUIPAMENTO", 1}, {"ID_BEM", 3},
                                                      {"SEQUENCIAL_NOTA_ENTRADA", 1}, {"OBSERVACOES", "TROCA DO MOTOR"}});
    d->PageControl1->SetActivePage(d->TabSheetEquipamento);
    d->PageControl1Change(d->PageControl1);
    EXPECT_EQ(d->HistoricoEquipamento->Q_HistoricoEquip->RecordCount(), 1);

    // A day after the entry date the invoice is not of the cost system: nothing generated.
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET DATA_SISTEMA_CUSTO_NE = TO_DATE('11/03/2024', 'DD/MM/YYYY')");
    q->FieldByName("OBSERVACOES")->SetAsString("CONFERIR FRETE");
    d->PageControl1->SetActivePage(d->TabSheetCusto);
    d->PageControl1Change(d->PageControl1);
    EXPECT_FALSE(d->GrCusto->Visible());
    EXPECT_EQ(distribuicao(), "5/A - 20/M");
    EXPECT_EQ(t.Scalar("SELECT OBSERVACOES FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1").Text(),
              "CONFERIR FRETE");
    // From the entry date on it is.
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET DATA_SISTEMA_CUSTO_NE = TO_DATE('10/03/2024', 'DD/MM/YYYY')");
    d->PageControl1Change(d->PageControl1);
    EXPECT_TRUE(d->GrCusto->Visible());
    EXPECT_EQ(distribuicao(), "672/A 288/A 20/M");
    EXPECT_EQ(d->Distribuicao->Q_DistribuicaoCusto->RecordCount(), 3);
    // A closed invoice is not saved by the page.
    q->FieldByName("SITUACAO")->SetAsString("F");
    q->FieldByName("OBSERVACOES")->SetAsString("NAO GRAVAR");
    d->PageControl1Change(d->PageControl1);
    EXPECT_EQ(t.Scalar("SELECT OBSERVACOES FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1").Text(),
              "CONFERIR FRETE");
    q->Cancel();
}

// A return's products value is typed anew on entering it, unless a bulletin is linked: its
// goods are the value then, and the clerk is told.
TEST_F(EventosItens, AReturnsProductsAreTypedAnewOnlyWithoutABulletin) {
    Abre(1);
    d->FsolicitarBoletimOcorrencia = 1;
    d->DBEdit7Enter(d->DBEdit7);
    EXPECT_EQ(d->old_total_produtos, 1000);
    EXPECT_EQ(q->FieldByName("TOTAL_PRODUTOS")->AsFloat(), 0);
    q->FieldByName("TOTAL_PRODUTOS")->SetAsFloat(1000);
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 770}, {"SEQUENCIAL_PEDIDO", 77}, {"NOTA_SAIDA", 9770}});
    t.Exec("UPDATE KORVA_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = 1 WHERE ID_BOLETIM_OCORRENCIA_DEV = 600");
    d->Boletins->Abre();
    robot.ExpectMessage(ui::mtWarning, "Não é possível alterar o \"Valor Produtos\", pois existe Boletim de Ocorrencia "
                                       "vinculado na Nota de Entrada ");
    d->DBEdit7Enter(d->DBEdit7);
    EXPECT_EQ(robot.PendingExpectations(), 0);
    EXPECT_EQ(q->FieldByName("TOTAL_PRODUTOS")->AsFloat(), 1000);
    q->Cancel();
}

}  // namespace
