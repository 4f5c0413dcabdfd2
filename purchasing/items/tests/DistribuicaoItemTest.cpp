// An item's financial distribution: a new share proposes what is left (the item's total less
// its share of the invoice discount), is stored through the share editor and locks the
// material; nothing more is offered once all is distributed; a share above the item's value
// is refused to the cent; the unified chart's account decides the cost object; an
// apportionment table shares the item in cents, the last share taking the rest; deleting a
// share frees its trip expense.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "purchasing/items/DistribuicaoItem.h"
#include "purchasing/items/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"
#include "purchasing/items/tests/BaseItens.h"

namespace {

class DistribuicaoItem : public ::testing::Test, protected compras_teste::BaseItens {
protected:
    DistribuicaoItem() {
        t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1");
        t.Insert("KORVA_GER.GRUPO_EMPENHO", {{"CODIGO_GRUPO_EMPENHO", 1}, {"DESCRICAO", "DESPESAS INDUSTRIAIS"}, {"TIPO", "D"}});
        t.Insert("KORVA_GER.GRUPO_EMPENHO", {{"CODIGO_GRUPO_EMPENHO", 2}, {"DESCRICAO", "RECEITAS"}, {"TIPO", "R"}});
        t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 7}, {"DESCRICAO", "MANUTENCAO FRIGORIFICO"}, {"CODIGO_GRUPO_EMPENHO", 1}});
        t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 8}, {"DESCRICAO", "MATERIAL DE LIMPEZA"}, {"CODIGO_GRUPO_EMPENHO", 1}});
        t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 9}, {"DESCRICAO", "VENDA DE SEBO"}, {"CODIGO_GRUPO_EMPENHO", 2}});
        t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 501}, {"DESCRICAO", "ABATE"}});
        t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 502}, {"DESCRICAO", "DESOSSA"}});
        t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 503}, {"DESCRICAO", "EXPEDICAO"}});
        t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 10}, {"DESCRICAO", "FRETES SOBRE COMPRAS"}, {"CODIGO_GRUPO_EMPENHO", 1}});
        // Without the unified chart the user's cost object 501 opens accounts 7 and 8 to him.
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 42}, {"NOME", "ANA CUSTOS"}, {"USERNAME", usuario}});
        t.Insert("KORVA_GER.OBJETO_CUSTO_FUNCIONARIO", {{"CODIGO_OBJETO_CUSTO", 501}, {"CODIGO_FUNCIONARIO", 42}});
        for (auto [chave, empenho] : {std::pair{1, 7}, {2, 8}})
            t.Insert("KORVA_GER.EMPENHO_CONTA", {{"ID_EMPENHO_CONTA", chave}, {"CODIGO_EMPENHO", empenho},
                                                 {"CODIGO_EMPRESA", 1}, {"CODIGO_OBJETO_CUSTO", 501}});
        // The unified chart: account 7 takes "ABATE" and "DESOSSA", 8 only "ABATE", 9 is
        // revenue, 10 has no cost centre.
        for (auto [chave, conta, centro] : {std::tuple{11, 7, 1}, {12, 8, 1}, {13, 9, 1}, {14, 10, 0}})
            t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", chave}, {"CODIGO_EMPRESA", 1},
                                                  {"CONTA", conta}, {"POSSUI_CENTRO_CUSTO", centro}});
        // Accounts the unified chart refuses: 12 has no accounting account, 13 is inactive, 14
        // not financial, 15 of company 4 (head office of company 2 only), 17 not of the last
        // level; 16 of company 3, company 1's head office, is taken.
        for (auto [empenho, ativo, financeiro] : {std::tuple{12, 1, 1}, {13, 0, 1}, {14, 1, 0}, {15, 1, 1}, {16, 1, 1}, {17, 1, 1}})
            t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", empenho}, {"DESCRICAO", "CONTA " + std::to_string(empenho)},
                                           {"CODIGO_GRUPO_EMPENHO", 1}, {"ATIVO", ativo}, {"TIPO_EMPENHO_FINANCEIRO", financeiro}});
        for (auto [chave, empresa, conta] : {std::tuple{15, 1, 13}, {16, 1, 14}, {17, 4, 15}, {18, 3, 16}, {19, 1, 17}})
            t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", chave}, {"CODIGO_EMPRESA", empresa}, {"CONTA", conta}});
        t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 20}, {"CODIGO_EMPRESA", 1}, {"CONTA", 1701},
                                              {"CONTA_SUPERIOR", 19}});
        // 18 of company 1 takes only "DESOSSA"; 19 is of company 3 (company 1's head office)
        // and takes only "EXPEDICAO"; 20 of company 4 (another company's head office) too.
        for (auto [empenho, chave, empresa, objeto] : {std::tuple{18, 21, 1, 502}, {19, 22, 3, 503}, {20, 23, 4, 503}}) {
            t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", empenho}, {"DESCRICAO", "CONTA " + std::to_string(empenho)},
                                           {"CODIGO_GRUPO_EMPENHO", 1}});
            t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", chave}, {"CODIGO_EMPRESA", empresa},
                                                  {"CONTA", empenho}, {"POSSUI_CENTRO_CUSTO", 1}});
            t.Insert("KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO", {{"CODIGO_CONTA_CONTABIL", chave}, {"CODIGO_OBJETO_CUSTO", objeto}});
        }
        t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 4}, {"CODIGO_EMPRESA_FILIAL", 2}});
        t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 3}, {"CODIGO_EMPRESA_FILIAL", 1}});
        // An inactive cost object account 7 still lists.
        t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 504}, {"DESCRICAO", "GRAXARIA DESATIVADA"}, {"ATIVO", 0}});
        for (auto [conta, objeto] : {std::pair{11, 501}, {11, 502}, {12, 501}, {11, 504}})
            t.Insert("KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO", {{"CODIGO_CONTA_CONTABIL", conta}, {"CODIGO_OBJETO_CUSTO", objeto}});
        // As the invoice's save leaves it: its shares of the invoice's discount and expenses.
        ItemGuardado({{"DESCONTO_NOTA", 50}, {"DESPESAS_ACESSORIAS", 30}});
    }
    // The stored item opened, `passo` run, the form closed without saving; the invoice form
    // then says the shares (`rateio`) do not add up to what the item asks (`nota`).
    void NoItemComRateio(const std::function<void()>& passo, const std::string& rateio, const std::string& nota) {
        Abre(1);
        robot.OnModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form&) {
            passo();
            robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
            robot.ExpectMessage(ui::mtWarning, "O total do rateio custo ( " + rateio + " ) não confere com o \nvalor da nota ( " +
                                                   nota + " ) !");
            robot.Click(*f->B_Sair);
        });
        d->b_modifica_itemClick(d->b_modifica_item);
        EXPECT_EQ(robot.PendingExpectations(), 0);
    }
    // Category 6 (listed after category 1, which asks for none) asks each share of invoice 1
    // for a maintenance order: open orders 801 and 802, closed 803; invoice 1 delivers order
    // 2024/1 of process 9, whose requests were for 802 and for no order; invoice 2 delivers
    // 2024/2 of process 10, for 801, as were last year's processes 9 and 10.
    void OrdensManutencao() {
        Categoria(6, "COMPRA MANUTENCAO", {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"OBJETO_CUSTO_ITEM_NOTA_ENTRADA", 1},
                                           {"EXIGE_OS_MNT_APLICACAO_DIRETA", 1}, {"TIPO_OS_APLICACAO_DIRETA", "M"},
                                           {"ESTOQUE", 1}, {"CREDITA_ICMS", 1}, {"CREDITA_IPI", 0}});
        t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_ENTRADA = 6 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
        // The entry-tax rules are category 1's: this one types its taxes.
        t.Exec("UPDATE KORVA.CONFIG_KORVA SET INICIO_IMPOSTO_ENTRADA_AUTO = NULL");
        l->btnLocalizaClick(l->btnLocaliza);
        for (auto [ordem, descricao, dia, fechada] : {std::tuple{801, "TROCA ROLAMENTO NORIA", 1, false},
                                                      {802, "REVISAO COMPRESSOR", 5, false}, {803, "PINTURA CAMARA", 7, true}}) {
            testing_db::Row r{{"SEQUENCIAL_ORDEM_SERVICO", ordem}, {"DESCRICAO_ORDEM_SERVICO", descricao},
                              {"DATA_ABERTURA", compras_teste::Dia(dia, 3)}};
            if (fechada) r.push_back({"DATA_ENCERRAMENTO", compras_teste::Dia(8, 3)});
            t.Insert("KORVA_MAN.ORDEM_SERVICO", r);
        }
        Nota(2);
        for (auto [numero, processo, nota] : {std::tuple{1, 9, 1}, {2, 10, 2}}) {
            t.Insert("KORVA_MAT.PROCESSO_COMPRA", {{"ANO_PROCESSO_COMPRA", 2024}, {"NUMERO_PROCESSO_COMPRA", processo}});
            t.Insert("KORVA_MAT.ORDEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", numero},
                                                {"ANO_PROCESSO_COMPRA", 2024}, {"NUMERO_PROCESSO_COMPRA", processo}});
            t.Insert("KORVA_MAT.ORDEM_COMPRA_ENTREGUE", {{"SEQUENCIAL_NOTA_ENTRADA", nota}, {"ANO_ORDEM_COMPRA", 2024},
                                                         {"NUMERO_ORDEM_COMPRA", numero}});
        }
        // Last year's processes 9 and 10 and order 1 (of process 10, delivered on no invoice) were
        // for 801 too.
        for (int processo : {9, 10})
            t.Insert("KORVA_MAT.PROCESSO_COMPRA", {{"ANO_PROCESSO_COMPRA", 2023}, {"NUMERO_PROCESSO_COMPRA", processo}});
        t.Insert("KORVA_MAT.ORDEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2023}, {"NUMERO_ORDEM_COMPRA", 1}, {"ANO_PROCESSO_COMPRA", 2023},
                                            {"NUMERO_PROCESSO_COMPRA", 10}});
        for (auto [id, ano, processo, ordem] :
             {std::tuple{1, 2024, 10, 801}, {2, 2024, 9, 0}, {3, 2024, 9, 802}, {4, 2023, 9, 801}, {5, 2023, 10, 801}}) {
            testing_db::Row r{{"ID_SOLICITACAO_COMPRA", id}, {"ANO_PROCESSO_COMPRA", ano}, {"NUMERO_PROCESSO_COMPRA", processo}};
            if (ordem) r.push_back({"SEQUENCIAL_ORDEM_SERVICO", ordem});
            t.Insert("KORVA_MAT.SOLICITACAO_COMPRA", r);
        }
    }
    double Soma(const std::string& sql) { return Numero(t.Scalar(sql)); }
    void Parte(int id, double valor, int empenho = 7, int objeto = 501) {
        t.Insert("KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA",
                 {{"ID_OBJETO_CUSTO_ITEM_ENTRADA", 900 + id}, {"SEQUENCIAL_NOTA_ENTRADA", 1}, {"CODIGO_MATERIAL", 1001},
                  {"CODIGO_ALMOXARIFADO", 5}, {"CODIGO_EMPENHO", empenho}, {"CODIGO_OBJETO_CUSTO", objeto},
                  {"VALOR", valor}});
    }
    db::Query* Partes() { return f->Q_Objeto_Custo_Empenho; }
    // A share posted straight on the distribution: true when the post was refused.
    bool PostaParte(double valor, int empenho, int objeto = 0) {
        Partes()->Append();
        Partes()->FieldByName("CODIGO_EMPENHO")->SetAsInteger(empenho);
        Partes()->FieldByName("VALOR")->SetAsFloat(valor);
        if (objeto) Partes()->FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(objeto);
        const bool recusada = Aborta([&] { Partes()->Post(); });
        if (recusada) Partes()->Cancel();
        else Partes()->CancelUpdates();
        return recusada;
    }
};

// Invoice 1: goods 1,000.00 of 1,000.00 with a discount of 50.00 and no item discount, so the
// item's share of it is 50.00; with its 30.00 of expenses 980.00 is left. The share proposes it, is stored with the
// account the editor named, locks the material; a second "Adiciona" is refused.
TEST_F(DistribuicaoItem, ANewShareTakesTheBalanceAndNothingIsOfferedOnceAllIsDistributed) {
    // A decoy: another invoice without discount, whose item (of a lower key, so listed first
    // wherever the invoice is lost) carries one of its own.
    Nota(2, {{"TOTAL_PRODUTOS", 500.0}, {"DESCONTOS", 0.0}, {"VALOR_TOTAL", 495.0}});
    t.Insert("KORVA_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", 69}, {"SEQUENCIAL_NOTA_ENTRADA", 2},
                                        {"CODIGO_MATERIAL", 1001}, {"CODIGO_ALMOXARIFADO", 5}, {"VALOR_MERCADORIA", 500},
                                        {"VALOR_TOTAL", 495}, {"VALOR_DESCONTO_ITEM", 5}});
    NoItem([&] {
        ASSERT_TRUE(f->TabSheet2->TabVisible());
        EXPECT_DOUBLE_EQ(f->Q_Total_Custo->FieldByName("A_DISTRIBUIR")->AsFloat(), 980.00);
        EXPECT_DOUBLE_EQ(f->Q_Total_Custo->FieldByName("VALOR_DISTRIBUIDO")->AsFloat(), 0);
        EXPECT_TRUE(f->DBEdit1->Enabled());
        robot.OnModal("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo", [&](ui::Form&) {
            TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo& j = *f->F_Objeto_Custo;
            EXPECT_EQ(Partes()->State(), db::DataSetState::Insert);
            EXPECT_DOUBLE_EQ(Partes()->FieldByName("VALOR")->AsFloat(), 980.00);
            EXPECT_FALSE(j.DBEdit4->Visible()) << "the category asks for no asset";
            EXPECT_EQ(j.DBEdit1->Top(), 48);
            robot.Replace(*j.DBEdit2, "8");
            robot.Focus(*j.DBEdit3);
            EXPECT_EQ(Partes()->FieldByName("DESCRICAO_EMPENHO")->AsString(), "MATERIAL DE LIMPEZA");
            robot.Click(*j.B_Grava);
        });
        f->Distribuicao->b_add_obj_custo_empenhoClick(f->b_add_obj_custo_empenho);
        EXPECT_EQ(Partes()->RecordCount(), 1);
        EXPECT_DOUBLE_EQ(f->Q_Total_Custo->FieldByName("A_DISTRIBUIR")->AsFloat(), 0);
        EXPECT_DOUBLE_EQ(f->Q_Total_Custo->FieldByName("VALOR_DISTRIBUIDO")->AsFloat(), 980.00);
        EXPECT_FALSE(f->DBEdit1->Enabled());
        EXPECT_FALSE(f->b_fornecedor->Enabled());
        robot.ExpectMessage(ui::mtWarning, "Não há mais Saldo a ser Distribuído!!!");
        EXPECT_TRUE(Aborta([&] { f->Distribuicao->b_add_obj_custo_empenhoClick(f->b_add_obj_custo_empenho); }));
        EXPECT_EQ(robot.PendingExpectations(), 0);
    });
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1 AND "
                   "CODIGO_MATERIAL = 1001 AND CODIGO_ALMOXARIFADO = 5 AND CODIGO_EMPENHO = 8 AND VALOR = 980"),
              1);
}

// The shares may reach the item's goods, expenses, IPI, freight and ST (1,000.00 + 30.00)
// less the other shares (400.00 of item 70; 50.00 of another material and 70.00 of another
// invoice count for nothing), not one cent more; the proposal also takes the discount off.
TEST_F(DistribuicaoItem, AShareAboveWhatIsLeftIsRefusedToTheCent) {
    Parte(1, 400);
    t.Insert("KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA", {{"ID_OBJETO_CUSTO_ITEM_ENTRADA", 902}, {"SEQUENCIAL_NOTA_ENTRADA", 1},
                                                     {"CODIGO_MATERIAL", 1002}, {"CODIGO_ALMOXARIFADO", 5},
                                                     {"CODIGO_EMPENHO", 7}, {"VALOR", 50}});
    t.Insert("KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA", {{"ID_OBJETO_CUSTO_ITEM_ENTRADA", 903}, {"SEQUENCIAL_NOTA_ENTRADA", 2},
                                                     {"CODIGO_MATERIAL", 1001}, {"CODIGO_ALMOXARIFADO", 5},
                                                     {"CODIGO_EMPENHO", 7}, {"VALOR", 70}});
    NoItemComRateio(
        [&] {
            ASSERT_EQ(Partes()->RecordCount(), 1);
            // 1,000.00 + 30.00 − 50.00 − 400.00.
            EXPECT_DOUBLE_EQ(f->Q_Total_Custo->FieldByName("A_DISTRIBUIR")->AsFloat(), 580.00);
            struct Caso {
                double valor;
                bool recusada;
            };
            for (const Caso& c : {Caso{630.00, false}, Caso{630.01, true}, Caso{629.99, false}}) {
                SCOPED_TRACE(c.valor);
                if (c.recusada) robot.ExpectMessage(ui::mtWarning, "Valor maior que saldo a ser Distribuído!!!");
                EXPECT_EQ(PostaParte(c.valor, 7), c.recusada);
                EXPECT_EQ(robot.PendingExpectations(), 0);
            }
        },
        "400,00", "980,00");
}

// With the unified chart, account 8 (one cost object, with cost centre) fills "ABATE" and
// locks it; account 10 (no cost centre) clears and locks it; account 7 (two) leaves it open.
// At the post, a cost object the account does not take and a revenue account are refused.
TEST_F(DistribuicaoItem, TheUnifiedChartsAccountDecidesTheCostObject) {
    NoItemComRateio([&] {
        // Turned on once the invoice form is open: the editor reads it on every showing.
        t.Exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1");
        robot.OnModal("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo", [&](ui::Form&) {
            TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo& j = *f->F_Objeto_Custo;
            EXPECT_EQ(j.plano_contas_unificado, 1);
            const auto conta = [&](const char* codigo) {
                robot.Replace(*j.DBEdit2, codigo);
                robot.Focus(*j.DBEdit3);
            };
            conta("8");
            EXPECT_EQ(Partes()->FieldByName("CODIGO_OBJETO_CUSTO")->AsInteger(), 501);
            EXPECT_EQ(Partes()->FieldByName("DESCRICAO_OBJETO_CUSTO")->AsString(), "ABATE");
            EXPECT_TRUE(j.DBEdit1->ReadOnly());
            EXPECT_FALSE(j.b_objeto_custo->Enabled());
            conta("10");
            EXPECT_TRUE(Partes()->FieldByName("CODIGO_OBJETO_CUSTO")->IsNull());
            EXPECT_TRUE(j.DBEdit1->ReadOnly());
            // The single object is named by its own description; the head office's account is
            // the company's.
            conta("18");
            EXPECT_EQ(Partes()->FieldByName("CODIGO_OBJETO_CUSTO")->AsInteger(), 502);
            EXPECT_EQ(Partes()->FieldByName("DESCRICAO_OBJETO_CUSTO")->AsString(), "DESOSSA");
            conta("19");
            EXPECT_EQ(Partes()->FieldByName("CODIGO_OBJETO_CUSTO")->AsInteger(), 503);
            EXPECT_EQ(Partes()->FieldByName("DESCRICAO_OBJETO_CUSTO")->AsString(), "EXPEDICAO");
            // Another company's head office: refused, and its cost object is not taken.
            conta("18");
            robot.ExpectMessage(ui::mtWarning,
                                "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada "
                                "como visível para o módulo financeiro! Verifique o cadastro de Conta Contábil!");
            robot.Replace(*j.DBEdit2, "20");
            EXPECT_FALSE(robot.TryFocus(*j.DBEdit3));
            EXPECT_EQ(robot.PendingExpectations(), 0);
            EXPECT_NE(Partes()->FieldByName("CODIGO_OBJETO_CUSTO")->AsInteger(), 503);
            conta("7");
            EXPECT_FALSE(j.DBEdit1->ReadOnly());
            EXPECT_TRUE(j.b_objeto_custo->Enabled());
            // "EXPEDICAO" is the user's but not among account 7's objects.
            t.Insert("KORVA_GER.OBJETO_CUSTO_FUNCIONARIO", {{"CODIGO_OBJETO_CUSTO", 503}, {"CODIGO_FUNCIONARIO", 42}});
            robot.ExpectMessage(ui::mtWarning, "Objeto Custo não cadastrado ou não permitido para o usuário ou não está Ativo!");
            robot.Replace(*j.DBEdit1, "503");
            EXPECT_FALSE(robot.TryFocus(*j.DBEdit3));
            EXPECT_EQ(robot.PendingExpectations(), 0);
            robot.Replace(*j.DBEdit1, "501");
            robot.Focus(*j.DBEdit3);
            Partes()->FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(502);
            Partes()->FieldByName("VALOR")->SetAsFloat(300);
            robot.Click(*j.B_Grava);
        });
        f->Distribuicao->b_add_obj_custo_empenhoClick(f->b_add_obj_custo_empenho);
        EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE CODIGO_EMPENHO = 7 AND "
                       "CODIGO_OBJETO_CUSTO = 502 AND VALOR = 300"),
                  1);
        // Straight posts, the editor's unified chart still on.
        robot.ExpectMessage(ui::mtError, "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ");
        EXPECT_TRUE(PostaParte(100, 7, 503));
        robot.ExpectMessage(ui::mtError, "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ");
        EXPECT_TRUE(PostaParte(100, 7, 504));
        for (int empenho : {9, 12, 13, 14, 15, 17}) {
            SCOPED_TRACE(empenho);
            robot.ExpectMessage(ui::mtError,
                                "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
                                "É necessário configurá-la no cadastro de Plano de Contas! ");
            EXPECT_TRUE(PostaParte(100, empenho, empenho == 9 ? 501 : 0));
            EXPECT_EQ(robot.PendingExpectations(), 0);
        }
        EXPECT_FALSE(PostaParte(100, 7, 501));
        EXPECT_FALSE(PostaParte(100, 16));
        // Without cost centre the typed cost object is dropped silently.
        Partes()->Append();
        Partes()->FieldByName("CODIGO_EMPENHO")->SetAsInteger(10);
        Partes()->FieldByName("VALOR")->SetAsFloat(50);
        Partes()->FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(503);
        Partes()->Post();
        EXPECT_TRUE(Partes()->FieldByName("CODIGO_OBJETO_CUSTO")->IsNull());
        Partes()->CancelUpdates();
    }, "300,00", "980,00");
}

// Table 3 of 60 % and 40 % over an item of 1,000.01 (1,020.01 − 50.00 of discount + 30.00 of
// expenses): 600.01 (600.006 to the cent) and the rest, 400.00; the shares typed before are
// replaced. A share with a trip expense, deleted,
// frees the expense and, the last one gone, the material.
TEST_F(DistribuicaoItem, AnApportionmentTableSharesTheItemAndDeletingAShareFreesItsExpense) {
    t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET VALOR_TOTAL = 1020.01 WHERE SEQUENCIAL_ITEM_ENTRADA = 70");
    t.Insert("KORVA_GER.TABELA_RATEIO", {{"ID_TABELA_RATEIO", 3}, {"DESCRICAO", "ABATE E DESOSSA"}});
    t.Insert("KORVA_GER.TABELA_RATEIO_ITEM", {{"ID_TABELA_RATEIO_ITEM", 1}, {"ID_TABELA_RATEIO", 3},
                                              {"CODIGO_EMPENHO", 7}, {"CODIGO_OBJETO_CUSTO", 501}, {"PERCENTUAL", 60}});
    t.Insert("KORVA_GER.TABELA_RATEIO_ITEM", {{"ID_TABELA_RATEIO_ITEM", 2}, {"ID_TABELA_RATEIO", 3},
                                              {"CODIGO_EMPENHO", 8}, {"CODIGO_OBJETO_CUSTO", 502}, {"PERCENTUAL", 40}});
    Parte(1, 123.45);
    NoItemComRateio([&] {
        f->Edit2->SetText("3");
        f->Distribuicao->Edit2Exit(f->Edit2);
        EXPECT_EQ(f->lblTabelaRateio->Caption(), "ABATE E DESOSSA");
        robot.ExpectMessage(ui::mtConfirmation, "Deseja incluir a Distribuição Financeira com base na Tabela ABATE E DESOSSA?",
                            ui::mrYes);
        f->Distribuicao->SpeedButton2Click(f->SpeedButton2);
        EXPECT_EQ(robot.PendingExpectations(), 0);
        ASSERT_EQ(Partes()->RecordCount(), 2);
        Partes()->First();
        EXPECT_EQ(Partes()->FieldByName("CODIGO_OBJETO_CUSTO")->AsInteger(), 501);
        EXPECT_EQ(Partes()->FieldByName("VALOR")->AsString(), "600,01");
        Partes()->Next();
        EXPECT_EQ(Partes()->FieldByName("VALOR")->AsString(), "400");
        EXPECT_FALSE(f->DBEdit1->Enabled());
        // An unknown table shows no description.
        f->Edit2->SetText("4");
        f->Distribuicao->Edit2Exit(f->Edit2);
        EXPECT_EQ(f->lblTabelaRateio->Caption(), "");

        const auto chave = Partes()->FieldByName("ID_OBJETO_CUSTO_ITEM_ENTRADA")->AsInteger();
        t.Insert("KORVA_FIS.CTE_VIAGEM", {{"ID_CTE_VIAGEM", 1}, {"CODIGO_EMPRESA", 1}});
        t.Insert("KORVA_FIS.CTE_VIAGEM_DESPESA", {{"ID_CTE_VIAGEM_DESPESA", 1}, {"ID_CTE_VIAGEM", 1},
                                                  {"ID_OBJETO_CUSTO_ITEM_ENTRADA", chave}, {"DESPESA_VALOR", 400}});
        for (int i = 0; i < 2; ++i) {
            robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
            Partes()->Last();
            f->Distribuicao->b_exc_obj_custo_empenhoClick(f->b_exc_obj_custo_empenho);
        }
        EXPECT_EQ(robot.PendingExpectations(), 0);
        EXPECT_TRUE(f->DBEdit1->Enabled());
    }, "0,00", "1.000,01");
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA"), 0);
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_FIS.CTE_VIAGEM_DESPESA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA IS NULL"), 1);
}


// "Modifica" opens the focused share in the editor; the value changed is stored on that share
// alone.
TEST_F(DistribuicaoItem, ModificaChangesOnlyTheFocusedShare) {
    Parte(1, 400);
    Parte(2, 300, 8, 501);
    NoItemComRateio(
        [&] {
            ASSERT_TRUE(Partes()->Locate("ID_OBJETO_CUSTO_ITEM_ENTRADA", db::Value(901)));
            robot.OnModal("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo", [&](ui::Form&) {
                EXPECT_EQ(Partes()->State(), db::DataSetState::Edit);
                EXPECT_DOUBLE_EQ(f->ValorAntigo, 400);
                Partes()->FieldByName("VALOR")->SetAsFloat(350);
                robot.Click(*f->F_Objeto_Custo->B_Grava);
            });
            f->Distribuicao->b_modify_obj_custo_empenhoClick(f->b_modify_obj_custo_empenho);
            EXPECT_DOUBLE_EQ(f->Q_Total_Custo->FieldByName("VALOR_DISTRIBUIDO")->AsFloat(), 650);
        },
        "650,00", "980,00");
    EXPECT_EQ(Soma("SELECT VALOR FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = 901"), 350);
    EXPECT_EQ(Soma("SELECT VALOR FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = 902"), 300);
}

// A category that asks for the asset of each share: none, one written off, or a cost object
// whose first asset is written off is refused; the asset is kept by its key. The written-off
// asset 59 of another cost object, the first of all, decides nothing.
TEST_F(DistribuicaoItem, AShareOfACategoryWithAssetsNeedsALiveAsset) {
    t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET INFORMAR_EQUIPAMENTO_ITEM = 1");
    const auto bem = [&](int id, int objeto, bool baixado) {
        testing_db::Row r{{"ID_BEM", id}, {"CODIGO_EMPRESA", 1}, {"CODIGO_BEM", id}, {"CODIGO_OBJETO_CUSTO", objeto},
                          {"DESCRICAO", "CAMARA FRIA " + std::to_string(id)}};
        if (baixado) r.push_back({"DATA_BAIXA", "01/01/2024"});
        t.Insert("KORVA_FIS.BEM", r);
        // Fleet equipment still in use, so the asset edit takes it.
        t.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", id}, {"ID_BEM", id}, {"ATIVO_INATIVO", "A"}});
    };
    // The focused cost object is checked on saving too: "DESOSSA" opened to the user on account 8.
    t.Insert("KORVA_GER.EMPENHO_CONTA", {{"ID_EMPENHO_CONTA", 3}, {"CODIGO_EMPENHO", 8}, {"CODIGO_EMPRESA", 1},
                                         {"CODIGO_OBJETO_CUSTO", 502}});
    t.Insert("KORVA_GER.OBJETO_CUSTO_FUNCIONARIO", {{"CODIGO_OBJETO_CUSTO", 502}, {"CODIGO_FUNCIONARIO", 42}});
    bem(59, 503, true);
    bem(60, 502, true);
    bem(61, 501, false);
    bem(62, 502, true);
    bem(63, 502, false);
    NoItem([&] {
        robot.OnModal("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo", [&](ui::Form&) {
            TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo& j = *f->F_Objeto_Custo;
            EXPECT_TRUE(j.DBEdit4->Visible());
            EXPECT_EQ(j.DBEdit1->Top(), 78) << "the cost object goes below the asset";
            Partes()->FieldByName("CODIGO_EMPENHO")->SetAsInteger(8);
            struct Caso {
                int bem, objeto;
                ui::TMsgDlgType tipo;
                const char* texto;
            };
            const Caso casos[] = {
                {0, 501, ui::mtWarning, "É obrigatório a escolha um patrimônio.!"},
                {60, 501, ui::mtError, "OPERAÇÃO NÃO PERMITIDA! O Bem informado já foi baixado. Por favor verifique."},
                {63, 502, ui::mtError,
                 "OPERAÇÃO NÃO PERMITIDA! O Objeto de Custo informado está vinculado a um Bem que já foi baixado. Por "
                 "favor verifique."},
            };
            for (const Caso& c : casos) {
                SCOPED_TRACE(c.texto);
                if (c.bem) Partes()->FieldByName("CODIGO_BEM")->SetAsInteger(c.bem);
                else Partes()->FieldByName("CODIGO_BEM")->Clear();
                Partes()->FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(c.objeto);
                robot.ExpectMessage(c.tipo, c.texto);
                robot.Click(*j.B_Grava);
                EXPECT_EQ(robot.PendingExpectations(), 0);
            }
            Partes()->FieldByName("CODIGO_BEM")->SetAsInteger(61);
            Partes()->FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(501);
            robot.Click(*j.B_Grava);
        });
        f->Distribuicao->b_add_obj_custo_empenhoClick(f->b_add_obj_custo_empenho);
        ASSERT_EQ(Partes()->RecordCount(), 1) << "the share is listed once beside the other assets";
        EXPECT_EQ(Partes()->FieldByName("CODIGO_BEM")->AsInteger(), 61);
    });
    EXPECT_EQ(Soma("SELECT ID_BEM FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE CODIGO_OBJETO_CUSTO = 501 AND VALOR = 980"), 61);
}


// Without the unified chart the editor takes only the active financial expense accounts of a
// group 'D'/'I' linked for the company to a cost object of the user, and only the user's
// active cost objects linked to the account.
TEST_F(DistribuicaoItem, TheEditorOffersOnlyTheUsersAccountsAndCostObjects) {
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 43}, {"NOME", "PEDRO OUTRO"}, {"USERNAME", "OUTRO"}});
    for (auto [objeto, funcionario] : {std::pair{502, 42}, {503, 43}, {504, 42}})
        t.Insert("KORVA_GER.OBJETO_CUSTO_FUNCIONARIO", {{"CODIGO_OBJETO_CUSTO", objeto}, {"CODIGO_FUNCIONARIO", funcionario}});
    // Accounts 13 (inactive) and 14 (not financial) are linked to the user's object too.
    // Account 9 is revenue, 12 opened only through another user's object, 10 opened to no one
    // of company 1.
    for (auto [chave, empenho, objeto] :
         {std::tuple{11, 9, 501}, {12, 12, 503}, {13, 13, 501}, {14, 14, 501}, {15, 8, 503}, {16, 8, 504}})
        t.Insert("KORVA_GER.EMPENHO_CONTA", {{"ID_EMPENHO_CONTA", chave}, {"CODIGO_EMPENHO", empenho}, {"CODIGO_EMPRESA", 1},
                                             {"CODIGO_OBJETO_CUSTO", objeto}});
    // 10 is opened to the user's object for company 2 only.
    t.Insert("KORVA_GER.EMPENHO_CONTA", {{"ID_EMPENHO_CONTA", 17}, {"CODIGO_EMPENHO", 10}, {"CODIGO_EMPRESA", 2},
                                         {"CODIGO_OBJETO_CUSTO", 501}});
    NoItem([&] {
        robot.OnModal("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo", [&](ui::Form&) {
            TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo& j = *f->F_Objeto_Custo;
            for (const char* conta : {"9", "10", "12", "13", "14"}) {
                SCOPED_TRACE(conta);
                robot.ExpectMessage(ui::mtWarning,
                                    "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode "
                                    "não estar ativo ou não ser um empenho financeiro! Verifique no cadastro de empenho!");
                robot.Replace(*j.DBEdit2, conta);
                EXPECT_FALSE(robot.TryFocus(*j.DBEdit3)) << "the refusal keeps the cursor";
                EXPECT_EQ(robot.PendingExpectations(), 0);
            }
            robot.Replace(*j.DBEdit2, "8");
            robot.Focus(*j.DBEdit3);
            EXPECT_EQ(Partes()->FieldByName("DESCRICAO_EMPENHO")->AsString(), "MATERIAL DE LIMPEZA");
            // 502 is the user's but not of account 8; 503 of account 8 but another user's;
            // 504 inactive.
            for (const char* objeto : {"502", "503", "504"}) {
                SCOPED_TRACE(objeto);
                robot.ExpectMessage(ui::mtWarning, "Objeto Custo não cadastrado ou não permitido para o usuário ou não está Ativo!");
                robot.Replace(*j.DBEdit1, objeto);
                EXPECT_FALSE(robot.TryFocus(*j.DBEdit3)) << "the refusal keeps the cursor";
                EXPECT_EQ(robot.PendingExpectations(), 0);
            }
            robot.Replace(*j.DBEdit1, "501");
            robot.Focus(*j.DBEdit3);
            EXPECT_EQ(Partes()->FieldByName("DESCRICAO_OBJETO_CUSTO")->AsString(), "ABATE");
            robot.Click(*j.B_Grava);
        });
        f->Distribuicao->b_add_obj_custo_empenhoClick(f->b_add_obj_custo_empenho);
    });
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE CODIGO_EMPENHO = 8 AND CODIGO_OBJETO_CUSTO = 501"), 1);
}

// The asset search offers the active fleet equipment and the industrial objects, whatever
// their company; the asset typed must be one of them in the company's group: its own
// (company 1), its branch's (5), its head office's (3) and that office's other branch (6),
// never companies 2 and 4. A register asset that is neither, or inactive equipment, is
// refused. A trip expense of no share of this item locks nothing.
TEST_F(DistribuicaoItem, TheEditorOffersTheGroupsAssetsAndLocksOnlyOnTheItemsExpenses) {
    t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET INFORMAR_EQUIPAMENTO_ITEM = 1");
    t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 1}, {"CODIGO_EMPRESA_FILIAL", 5}});
    t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 3}, {"CODIGO_EMPRESA_FILIAL", 6}});
    for (int empresa : {1, 2, 3, 4, 5, 6}) {
        t.Insert("KORVA_FIS.BEM", {{"ID_BEM", 70 + empresa}, {"CODIGO_EMPRESA", empresa}, {"CODIGO_BEM", 700 + empresa},
                                   {"DESCRICAO", "CAMINHAO DA EMPRESA " + std::to_string(empresa)}});
        t.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", 60 + empresa}, {"ID_BEM", 70 + empresa},
                                           {"PLACA", "ABC1D0" + std::to_string(empresa)}, {"ATIVO_INATIVO", "A"}});
    }
    // 707 equipment put out of use, 708 and 710 industrial objects (of companies 2 and 1),
    // 709 only in the register.
    for (auto [bem, descricao] : {std::pair{707, "CAMINHAO VENDIDO"}, {708, "MOINHO DA EMPRESA 2"},
                                  {709, "TERRENO"}, {710, "SERRA DE CARCACA"}})
        t.Insert("KORVA_FIS.BEM", {{"ID_BEM", bem - 630}, {"CODIGO_EMPRESA", bem == 708 ? 2 : 1}, {"CODIGO_BEM", bem},
                                   {"DESCRICAO", descricao}});
    t.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", 67}, {"ID_BEM", 77}, {"PLACA", "VEN0D07"}, {"ATIVO_INATIVO", "I"}});
    for (auto [objeto, bem] : {std::pair{1, 78}, {2, 80}})
        t.Insert("KORVA_MAN.OBJETO_INDUSTRIA", {{"ID_OBJETO_INDUSTRIA", objeto}, {"ID_BEM", bem}});
    Parte(1, 400);
    t.Insert("KORVA_FIS.CTE_VIAGEM", {{"ID_CTE_VIAGEM", 1}, {"CODIGO_EMPRESA", 1}});
    t.Insert("KORVA_FIS.CTE_VIAGEM_DESPESA", {{"ID_CTE_VIAGEM_DESPESA", 1}, {"ID_CTE_VIAGEM", 1}, {"DESPESA_VALOR", 20}});
    std::string bens, placas;
    struct Caso {
        int bem;
        const char* recusa;
    };
    const Caso casos[] = {{701, nullptr},
                          {705, nullptr},
                          {703, nullptr},
                          {706, nullptr},
                          {710, nullptr},
                          {702, "ATENÇÃO: O Bem não foi localizado !"},
                          {704, "ATENÇÃO: O Bem não foi localizado !"},
                          {708, "ATENÇÃO: O Bem não foi localizado !"},
                          {709, "ATENÇÃO: O Bem não foi localizado !"},
                          {707, "ATENÇÃO: O Bem encontra-se Inativo no sistema. Verifique!"}};
    std::vector<std::string> aceitos;
    NoItemComRateio(
        [&] {
            ASSERT_TRUE(Partes()->Locate("ID_OBJETO_CUSTO_ITEM_ENTRADA", db::Value(901)));
            robot.OnModal("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo", [&](ui::Form&) {
                TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo& j = *f->F_Objeto_Custo;
                EXPECT_TRUE(j.DBEdit2->Enabled()) << "no expense of the item's shares";
                EXPECT_TRUE(j.b_empenho->Enabled());
                robot.OnModal("TF_PesquisaGlobal2", [&](ui::Form& janela) {
                    auto& p = static_cast<TF_PesquisaGlobal2&>(janela);
                    for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) {
                        bens += p.Query->FieldByName("Código")->AsString() + ";";
                        placas += p.Query->FieldByName("Placa")->AsString() + ";";
                    }
                    robot.Click(robot.Get(janela, "B_Cancela"));
                });
                j.b_equipamentoClick(j.b_equipamento);
                for (const Caso& c : casos) {
                    SCOPED_TRACE(c.bem);
                    j.MainTable->FieldByName("CODIGO_BEM")->SetAsInteger(c.bem);
                    if (c.recusa) robot.ExpectMessage(ui::mtError, c.recusa);
                    EXPECT_EQ(Aborta([&] { j.DBEdit4Exit(j.DBEdit4); }), c.recusa != nullptr);
                    if (!c.recusa) aceitos.push_back(j.MainTable->FieldByName("DESCRICAO_BEM")->AsString());
                }
                EXPECT_EQ(robot.PendingExpectations(), 0);
                j.MainTable->FieldByName("CODIGO_BEM")->SetAsInteger(701);
                robot.Click(*j.B_Grava);
            });
            f->Distribuicao->b_modify_obj_custo_empenhoClick(f->b_modify_obj_custo_empenho);
        },
        "400,00", "980,00");
    EXPECT_EQ(bens, "701;702;703;704;705;706;708;710;") << "ordered by description";
    EXPECT_EQ(placas, "ABC1D01;ABC1D02;ABC1D03;ABC1D04;ABC1D05;ABC1D06;;;");
    EXPECT_EQ(aceitos, (std::vector<std::string>{"CAMINHAO DA EMPRESA 1", "CAMINHAO DA EMPRESA 5", "CAMINHAO DA EMPRESA 3",
                                                 "CAMINHAO DA EMPRESA 6", "SERRA DE CARCACA"}));
}


// The accounts a list offers, as a set of their codes (second column).
std::set<int> Codigos(std::unique_ptr<db::Query> q) {
    std::set<int> r;
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) r.insert(static_cast<int>(q->Fields(1)->AsInteger()));
    return r;
}

constexpr const char* kContaForaDoGrupo =
    "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou pode não estar no grupo famila deste "
    "material! Verifique o cadastro de Conta Contábil!";

// A direct application takes the accounts of its material's group: group 30's own account 7
// (its list naming 8 does not count), group 31's list (8; 9 is revenue, 13 inactive, 10 on
// another group's list), every active consumption account for group 32. The check of one
// account asks no group type (9 passes on 31's list) but keeps the rest.
TEST_F(DistribuicaoItem, ADirectApplicationOffersItsMaterialGroupsAccounts) {
    t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET APLICACAO_DIRETA = '1'");
    t.Insert("KORVA_MAT.GRUPO", {{"CODIGO_GRUPO", 30}, {"NOME", "MANUTENCAO"}, {"CODIGO_EMPENHO", 7}});
    t.Insert("KORVA_MAT.GRUPO", {{"CODIGO_GRUPO", 31}, {"NOME", "LIMPEZA"}});
    t.Insert("KORVA_MAT.GRUPO", {{"CODIGO_GRUPO", 32}, {"NOME", "USO E CONSUMO"}, {"PERMITE_TODAS_CONTAS_CONSUMO", 1}});
    t.Insert("KORVA_MAT.GRUPO", {{"CODIGO_GRUPO", 33}, {"NOME", "FRETES"}});
    for (auto [grupo, empenho] : {std::pair{30, 8}, {31, 8}, {31, 9}, {31, 13}, {33, 10}})
        t.Insert("KORVA_MAT.GRUPO_OBJETO_EMPENHO", {{"CODIGO_GRUPO", grupo}, {"CODIGO_EMPENHO", empenho}});
    // Another material's group allows every account.
    t.Exec("UPDATE KORVA_MAT.MATERIAL SET CODIGO_GRUPO = 32 WHERE CODIGO_MATERIAL = 1003");
    NoItem([&] {
        ASSERT_TRUE(f->cbTipoAplicacao->Checked());
        TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo& j = *f->F_Objeto_Custo;
        struct Caso {
            int grupo;
            std::set<int> lista, aceitas, recusadas;
        };
        const Caso casos[] = {
            {30, {7}, {7}, {8, 10}},
            {31, {8}, {8, 9}, {7, 10, 13}},
            {32, {7, 8, 10, 12, 14, 15, 16, 17, 18, 19, 20}, {9, 14}, {13}},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.grupo);
            t.Exec("UPDATE KORVA_MAT.MATERIAL SET CODIGO_GRUPO = " + std::to_string(c.grupo) + " WHERE CODIGO_MATERIAL = 1001");
            EXPECT_EQ(Codigos(j.ListaContas(0)), c.lista);
            for (int conta : c.aceitas) EXPECT_EQ(Codigos(j.ListaContas(conta)), std::set<int>{conta}) << conta;
            for (int conta : c.recusadas) EXPECT_TRUE(Codigos(j.ListaContas(conta)).empty()) << conta;
        }
        t.Exec("UPDATE KORVA_MAT.MATERIAL SET CODIGO_GRUPO = 30 WHERE CODIGO_MATERIAL = 1001");
        robot.OnModal("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo", [&](ui::Form&) {
            robot.ExpectMessage(ui::mtWarning, kContaForaDoGrupo);
            robot.Replace(*j.DBEdit2, "8");
            EXPECT_FALSE(robot.TryFocus(*j.DBEdit3)) << "the refusal keeps the cursor";
            EXPECT_EQ(robot.PendingExpectations(), 0);
            robot.Replace(*j.DBEdit2, "7");
            robot.Focus(*j.DBEdit3);
            EXPECT_EQ(Partes()->FieldByName("DESCRICAO_EMPENHO")->AsString(), "MANUTENCAO FRIGORIFICO");
            robot.Click(*j.B_Grava);
        });
        f->Distribuicao->b_add_obj_custo_empenhoClick(f->b_add_obj_custo_empenho);
    });
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE CODIGO_EMPENHO = 7"), 1);
}

// Invoice 1 relates invoice 2, whose distribution used ledger account 12 (commitment 8's);
// invoice 4 relates 3, distributed on 11 (commitment 7's), and invoice 1 itself has a cost
// row on 11: every list keeps to commitment 8. With invoice 2 undistributed the lists keep
// to the stock-expense account company 1 gives the group of invoice 1's material (12 again;
// company 2's and the group of a material on another invoice name 11), and the item's check
// of a stored share refuses account 7.
TEST_F(DistribuicaoItem, RelatedInvoicesDecideTheAccountsOfEveryList) {
    t.Exec("UPDATE KORVA_GER.EMPENHO SET CODIGO_CONTA_CONTABIL = 11 WHERE CODIGO_EMPENHO = 7");
    t.Exec("UPDATE KORVA_GER.EMPENHO SET CODIGO_CONTA_CONTABIL = 12 WHERE CODIGO_EMPENHO = 8");
    t.Insert("KORVA_MAT.GRUPO", {{"CODIGO_GRUPO", 32}, {"NOME", "USO E CONSUMO"}, {"PERMITE_TODAS_CONTAS_CONSUMO", 1}});
    t.Insert("KORVA_MAT.GRUPO", {{"CODIGO_GRUPO", 33}, {"NOME", "EMBALAGENS"}, {"PERMITE_TODAS_CONTAS_CONSUMO", 1}});
    t.Exec("UPDATE KORVA_MAT.MATERIAL SET CODIGO_GRUPO = 32 WHERE CODIGO_MATERIAL = 1001");
    t.Exec("UPDATE KORVA_MAT.MATERIAL SET CODIGO_GRUPO = 33 WHERE CODIGO_MATERIAL = 1003");
    for (int nota : {2, 3, 4}) Nota(nota);
    t.Insert("KORVA_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", 71}, {"SEQUENCIAL_NOTA_ENTRADA", 4}, {"CODIGO_MATERIAL", 1003}});
    for (auto [id, nota, relacionada] : {std::tuple{1, 1, 2}, {2, 4, 3}})
        t.Insert("KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS", {{"ID_NOTA_ENTRADA_DOCUMENTOS", id}, {"SEQUENCIAL_NOTA_ENTRADA", nota},
                                                       {"TIPO", "E"}, {"NOTA_ENTRADA_RELACIONADA", relacionada}});
    for (auto [id, nota, conta] : {std::tuple{1, 2, 12}, {2, 3, 11}, {3, 1, 11}})
        t.Insert("KORVA_MAT.NOTA_ENTRADA_CUSTO", {{"ID_NOTA_ENTRADA_CUSTO", id}, {"SEQUENCIAL_NOTA_ENTRADA", nota},
                                                  {"CODIGO_EMPENHO", conta == 11 ? 7 : 8}, {"CODIGO_CONTA_CONTABIL", conta},
                                                  {"VALOR", 100}});
    for (auto [empresa, grupo, conta] : {std::tuple{1, 32, 12}, {2, 32, 11}, {1, 33, 11}})
        t.Insert("KORVA_MAT.GRUPO_CONTA_CONTABIL", {{"CODIGO_EMPRESA", empresa}, {"CODIGO_GRUPO", grupo},
                                                    {"CONTA_DESPESA_ESTOQUE", conta}});
    NoItemComRateio([&] {
        TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo& j = *f->F_Objeto_Custo;
        const auto listas = [&](const char* como) {
            SCOPED_TRACE(como);
            j.plano_contas_unificado = 0;
            EXPECT_EQ(Codigos(j.ListaContas(0)), std::set<int>{8}) << "the user's";
            j.plano_contas_unificado = 1;
            EXPECT_EQ(Codigos(j.ListaContas(0)), std::set<int>{8}) << "the unified chart's";
            EXPECT_TRUE(Codigos(j.ListaContas(7)).empty());
            f->cbTipoAplicacao->SetChecked(true);
            EXPECT_EQ(Codigos(j.ListaContas(0)), std::set<int>{8}) << "the direct application's";
            f->cbTipoAplicacao->SetChecked(false);
        };
        listas("related invoice distributed");
        t.Exec("DELETE FROM KORVA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 2");
        listas("related invoice not distributed");
        j.plano_contas_unificado = 1;
        f->Distribuicao->AbreDistribuicao();
        // As the editor holds it once it has been shown.
        j.MainTable = Partes();
        robot.ExpectMessage(ui::mtError,
                            "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
                            "É necessário configurá-la no cadastro de Plano de Contas! ");
        EXPECT_TRUE(PostaParte(100, 7, 501));
        EXPECT_FALSE(PostaParte(100, 8, 501));
        j.plano_contas_unificado = 0;
    }, "0,00", "980,00");
}

// The invoice's category (6, listed after category 1, which asks for none) asks each share
// for a maintenance order: a new share proposes the first order the requests behind the
// invoice's purchase orders were made for (802; 801 is another invoice's) with the item's
// quantity; the search lists the open orders newest first; an order of no request of the
// invoice, no order and no quantity are refused on saving; a number no order has is cleared.
TEST_F(DistribuicaoItem, ACategoryAskingForMaintenanceOrdersProposesTheInvoicesOrder) {
    OrdensManutencao();
    std::string lista;
    NoItem([&] {
        robot.OnModal("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo", [&](ui::Form& janela) {
            TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo& j = *f->F_Objeto_Custo;
            EXPECT_TRUE(j.grpManutencaoIndustrial->Visible());
            EXPECT_FALSE(j.gpOrdemServicoFrotas->Visible());
            EXPECT_EQ(janela.Height(), 276 + j.grpManutencaoIndustrial->Height());
            EXPECT_EQ(Partes()->FieldByName("NUM_OS_MANUTENCAO_INDUSTRIAL")->AsInteger(), 802);
            EXPECT_EQ(Partes()->FieldByName("QUANTIDADE_OS_MANUTENCAO")->AsFloat(), 100);
            EXPECT_EQ(Partes()->FieldByName("DESC_ORDEM_SERVICO")->AsString(), "REVISAO COMPRESSOR");
            robot.OnModal("TF_PesquisaGlobal2", [&](ui::Form& busca) {
                auto& p = static_cast<TF_PesquisaGlobal2&>(busca);
                for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                    lista += p.Query->Fields(0)->AsString() + ";";
                robot.Click(robot.Get(busca, "B_Cancela"));
            });
            j.b_pesquisaOrdemServicoFrotasClick(j.b_pesquisaOrdemServicoFrotas);
            robot.Replace(*j.DBEdit2, "8");
            robot.Focus(*j.DBEdit3);
            struct Caso {
                int ordem;
                double quantidade;
                const char* texto;
            };
            const Caso casos[] = {
                {0, 100, "Atenção! A categoria exige que seja informada a ordem de serviço na distribuição financeira do item!"},
                {802, 0,
                 "Atenção! A categoria exige que seja informada a quantidade executada da ordem de serviço na distribuição "
                 "financeira do item!"},
                {801, 100,
                 "Atenção! A categoria exige que seja informada a ordem de serviço na distribuição financeira do item que "
                 "esteja relacionado com as Orden(s) de Compra(s) informado(s) na Nota de Entrada!"},
            };
            for (const Caso& c : casos) {
                SCOPED_TRACE(c.texto);
                Partes()->FieldByName("NUM_OS_MANUTENCAO_INDUSTRIAL")->SetAsInteger(c.ordem);
                Partes()->FieldByName("QUANTIDADE_OS_MANUTENCAO")->SetAsFloat(c.quantidade);
                robot.ExpectMessage(ui::mtWarning, c.texto);
                robot.Click(*j.B_Grava);
                EXPECT_EQ(robot.PendingExpectations(), 0);
            }
            robot.Replace(*j.DBEditNROS, "999");
            robot.Focus(*j.DBEditQTOS);
            EXPECT_TRUE(Partes()->FieldByName("NUM_OS_MANUTENCAO_INDUSTRIAL")->IsNull());
            EXPECT_TRUE(Partes()->FieldByName("DESC_ORDEM_SERVICO")->IsNull());
            robot.Replace(*j.DBEditNROS, "802");
            robot.Focus(*j.DBEditQTOS);
            Partes()->FieldByName("QUANTIDADE_OS_MANUTENCAO")->SetAsFloat(100);
            robot.Click(*j.B_Grava);
        });
        f->Distribuicao->b_add_obj_custo_empenhoClick(f->b_add_obj_custo_empenho);
        EXPECT_EQ(Partes()->FieldByName("DESC_ORDEM_SERVICO")->AsString(), "REVISAO COMPRESSOR");
    });
    EXPECT_EQ(lista, "802;801;");
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE NUM_OS_MANUTENCAO_INDUSTRIAL = 802 "
                   "AND QUANTIDADE_OS_MANUTENCAO = 100"),
              1);
}

// When the requests behind the invoice's orders name no maintenance order, any order with its
// quantity passes (801 is of no request of this invoice).
TEST_F(DistribuicaoItem, WithoutOrdersOnTheInvoicesRequestsAnyMaintenanceOrderPasses) {
    OrdensManutencao();
    t.Exec("DELETE FROM KORVA_MAT.SOLICITACAO_COMPRA WHERE ID_SOLICITACAO_COMPRA = 3");
    NoItem([&] {
        robot.OnModal("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo", [&](ui::Form&) {
            TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo& j = *f->F_Objeto_Custo;
            EXPECT_TRUE(Partes()->FieldByName("NUM_OS_MANUTENCAO_INDUSTRIAL")->IsNull()) << "nothing to propose";
            robot.Replace(*j.DBEdit2, "8");
            robot.Focus(*j.DBEdit3);
            robot.Replace(*j.DBEditNROS, "801");
            robot.Focus(*j.DBEditQTOS);
            robot.Replace(*j.DBEditQTOS, "100");
            robot.Focus(*j.DBEdit3);
            robot.Click(*j.B_Grava);
        });
        f->Distribuicao->b_add_obj_custo_empenhoClick(f->b_add_obj_custo_empenho);
    });
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE NUM_OS_MANUTENCAO_INDUSTRIAL = 801"), 1);
}

// A category asking for the fleet's order shows its group; the search wants the asset first;
// only an open order of the asset's own equipment is taken (903 is another vehicle's, 902
// closed), and its opening day is shown.
TEST_F(DistribuicaoItem, AFleetOrderMustBeAnOpenOrderOfTheSharesAsset) {
    t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET EXIGE_OS_MNT_APLICACAO_DIRETA = 1, TIPO_OS_APLICACAO_DIRETA = 'F'");
    for (auto [bem, equipamento, placa] : {std::tuple{81, 41, "QAB1C23"}, {82, 42, "QAB4D56"}}) {
        t.Insert("KORVA_FIS.BEM", {{"ID_BEM", bem}, {"CODIGO_EMPRESA", 1}, {"CODIGO_BEM", bem + 700},
                                   {"DESCRICAO", std::string("CAMINHAO ") + placa}});
        t.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", equipamento}, {"DESCRICAO", placa}, {"PLACA", placa},
                                           {"ID_BEM", bem}});
    }
    for (auto [ordem, equipamento, dia, fechada] : {std::tuple{901, 41, 4, false}, {902, 41, 6, true}, {903, 42, 7, false}}) {
        testing_db::Row r{{"NUMERO_ORDEM_SERVICO", ordem}, {"CODIGO_EQUIPAMENTO", equipamento}, {"DATA_ABERTURA", compras_teste::Dia(dia, 3)}};
        if (fechada) r.push_back({"DATA_ENCERRAMENTO", compras_teste::Dia(8, 3)});
        t.Insert("KORVA_FRO.ORDEM_SERVICO", r);
    }
    std::string lista;
    NoItem([&] {
        robot.OnModal("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo", [&](ui::Form&) {
            TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo& j = *f->F_Objeto_Custo;
            EXPECT_TRUE(j.gpOrdemServicoFrotas->Visible());
            EXPECT_FALSE(j.grpManutencaoIndustrial->Visible());
            robot.ExpectMessage(ui::mtWarning, "É Necessário Infromar o Bem!");
            robot.Click(*j.b_OrdemServicoFrotas);
            EXPECT_EQ(robot.PendingExpectations(), 0);
            Partes()->FieldByName("CODIGO_BEM")->SetAsInteger(781);
            robot.OnModal("TF_PesquisaGlobal2", [&](ui::Form& busca) {
                auto& p = static_cast<TF_PesquisaGlobal2&>(busca);
                for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                    lista += p.Query->Fields(0)->AsString() + ";";
                robot.Click(robot.Get(busca, "B_Cancela"));
            });
            j.b_OrdemServicoFrotasClick(j.b_OrdemServicoFrotas);
            for (const char* ordem : {"903", "902"}) {
                SCOPED_TRACE(ordem);
                robot.ExpectMessage(ui::mtWarning, "ATENÇÃO! Ordem de Serviço não localizado. Por favor verifique.");
                robot.Replace(*j.DBEdit6, ordem);
                EXPECT_FALSE(robot.TryFocus(*j.DBEdit5));
                EXPECT_EQ(robot.PendingExpectations(), 0);
                EXPECT_TRUE(Partes()->FieldByName("NUM_OS_FROTAS")->IsNull());
            }
            robot.Replace(*j.DBEdit6, "901");
            robot.Focus(*j.DBEdit5);
            EXPECT_EQ(Partes()->FieldByName("DESC_ORDEM_SERVICO")->AsString(), "04/03/2024");
            robot.Replace(*j.DBEdit2, "8");
            robot.Focus(*j.DBEdit3);
            robot.Click(*j.B_Grava);
        });
        f->Distribuicao->b_add_obj_custo_empenhoClick(f->b_add_obj_custo_empenho);
        ASSERT_EQ(Partes()->RecordCount(), 1) << "the share is listed once beside the other orders";
        EXPECT_EQ(Partes()->FieldByName("DESC_ORDEM_SERVICO")->AsString(), "04/03/2024");
    });
    EXPECT_EQ(lista, "901;");
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE NUM_OS_FROTAS = 901"), 1);
}

}  // namespace

// Fuel is the group and family the company's fleet settings name: only then, and only on a
// category that asks for the equipment, does the page show the fuel columns and the editor
// its "Frotas" group (352 pixels high, else 276), whose quantity and odometer a share needs.
// Another family, another group, another company's settings or the category not asking hide
// them. The service-order columns follow the category's maintenance orders.
TEST_F(DistribuicaoItem, FuelOfTheCompanysFleetAsksItsQuantityAndOdometer) {
    struct Caso {
        const char* nome;
        int grupo, familia, empresa, informa, ordens;
        bool combustivel;
    };
    const Caso casos[] = {
        {"the fleet's fuel", 40, 2, 1, 1, 0, true},
        {"another family", 40, 3, 1, 1, 0, false},
        {"another group", 41, 2, 1, 1, 0, false},
        {"another company's settings", 40, 2, 2, 1, 0, false},
        {"the category does not ask for the equipment", 40, 2, 1, 0, 0, false},
    };
    t.Insert("KORVA_FIS.BEM", {{"ID_BEM", 61}, {"CODIGO_EMPRESA", 1}, {"CODIGO_BEM", 61}, {"DESCRICAO", "CAMINHAO ABC1D23"}});
    t.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", 61}, {"ID_BEM", 61}, {"PLACA", "ABC1D23"}, {"ATIVO_INATIVO", "A"}});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec("DELETE FROM KORVA_FRO.PARAMETRO_EMPRESA");
        t.Insert("KORVA_FRO.PARAMETRO_EMPRESA",
                 {{"CODIGO_EMPRESA", c.empresa}, {"CODIGO_GRUPO_COMBUSTIVEL", 40}, {"CODIGO_FAMILIA_COMBUSTIVEL", 2}});
        t.Exec("UPDATE KORVA_MAT.MATERIAL SET CODIGO_GRUPO = " + std::to_string(c.grupo) +
               ", CODIGO_FAMILIA = " + std::to_string(c.familia) + " WHERE CODIGO_MATERIAL = 1001");
        t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET INFORMAR_EQUIPAMENTO_ITEM = " + std::to_string(c.informa) +
               ", EXIGE_OS_MNT_APLICACAO_DIRETA = " + std::to_string(c.ordens));
        l->btnLocalizaClick(l->btnLocaliza);
        NoItem([&] {
            f->Distribuicao->TabSheet2Show(f->TabSheet2);
            for (const char* campo : {"QUANTIDADE_COMBUSTIVEL", "KM_ATUAL"})
                EXPECT_EQ(f->DBGridDistribuicao->ColumnByField(campo)->Visible(), c.combustivel) << campo;
            for (const char* campo : {"NUM_OS_SERVICO", "QUANTIDADE_OS_MANUTENCAO"})
                EXPECT_EQ(f->DBGridDistribuicao->ColumnByField(campo)->Visible(), c.ordens == 1) << campo;
            robot.OnModal("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo", [&](ui::Form&) {
                TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo& j = *f->F_Objeto_Custo;
                EXPECT_EQ(j.gpbFrotas->Visible(), c.combustivel);
                if (c.ordens == 0) {
                    EXPECT_EQ(j.Height(), c.combustivel ? 352 : 276);
                }
                Partes()->FieldByName("CODIGO_EMPENHO")->SetAsInteger(8);
                Partes()->FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(501);
                if (c.informa == 1) Partes()->FieldByName("CODIGO_BEM")->SetAsInteger(61);
                if (c.combustivel) {
                    EXPECT_EQ(j.gpbFrotas->Top(), 245);
                    for (auto [quantidade, km] : {std::pair{0.0, 182000.0}, {120.0, 0.0}}) {
                        Partes()->FieldByName("QUANTIDADE_COMBUSTIVEL")->SetAsFloat(quantidade);
                        Partes()->FieldByName("KM_ATUAL")->SetAsFloat(km);
                        robot.ExpectMessage(ui::mtWarning, "O Material pertence a um Grupo da Família combustível. \rOs "
                                                           "campos Quantidade e KM Atual são obrigatórios!");
                        robot.Click(*j.B_Grava);
                        EXPECT_EQ(robot.PendingExpectations(), 0);
                    }
                    Partes()->FieldByName("QUANTIDADE_COMBUSTIVEL")->SetAsFloat(120);
                    Partes()->FieldByName("KM_ATUAL")->SetAsFloat(182000);
                }
                robot.Click(*j.B_Grava);
            });
            f->Distribuicao->b_add_obj_custo_empenhoClick(f->b_add_obj_custo_empenho);
        });
        EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE QUANTIDADE_COMBUSTIVEL = 120 AND "
                       "KM_ATUAL = 182000"),
                  c.combustivel ? 1 : 0);
        t.Exec("DELETE FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA");
    }
}
