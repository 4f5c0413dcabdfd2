// The invoice form's financial distribution: the proposed value of a new row, when a row may
// be added, changed or deleted, the checks of a row's save in classic mode and under the
// unified chart (with the invoice's referenced-account rule), the header's account locking
// its cost object, and a row typed in the editor stored with the totals following it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/Format.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/ContaCustoNota.h"
#include "purchasing/invoice/DistribuicaoFinanceira.h"
#include "purchasing/invoice/FretesNota.h"
#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Custo_Novo.h"
#include "purchasing/invoice/editors/U_Nota_Entrada_Frete_Novo.h"
#include "purchasing/tests/BaseCompras.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"
#include "shell/dialogs/Dialogos.h"
#include "shell/dialogs/tests/PesquisaLiberada.h"

namespace {


class DistribuicaoFinanceira : public ::testing::Test, protected compras_teste::BaseCompras {
protected:
    TF_Nota_Entrada_Novo* l = nullptr;
    TF_Nota_Entrada_Detalhe_Novo* d = nullptr;

    DistribuicaoFinanceira() {
        Nota(1, {{"VALOR_TOTAL", 1000.0}});
        Nota(2, {{"VALOR_TOTAL", 0.0}});
        // The user may change and delete distributions; JOAO may not.
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 50}, {"NOME", "USUARIO DO TESTE"}, {"USERNAME", usuario},
                                          {"PERMITE_EXCLUIR_DISTRIB_FIN", 1}, {"ALTERAR_DISTRIBUICAO", 1}});
        // Groups: expenses, non-operating, revenue.
        for (auto [g, tipo] : {std::pair{1, "D"}, {2, "I"}, {3, "R"}})
            t.Insert("KORVA_GER.GRUPO_EMPENHO", {{"CODIGO_GRUPO_EMPENHO", g}, {"DESCRICAO", std::string("GRUPO ") + tipo},
                                                 {"TIPO", tipo}});
        Empenho(3100, "DESPESAS COM FRETES", 1);
        Empenho(3200, "MATERIAL DE EMBALAGEM", 2);
        Empenho(4100, "RECEITA DE VENDAS", 3);
        // Cost objects: 7 and 9 the user's, 8 someone else's.
        for (auto [o, nome] : {std::pair{7, "ABATE"}, {8, "DESOSSA"}, {9, "EXPEDICAO"}})
            t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", o}, {"DESCRICAO", nome}, {"ATIVO", 1}});
        for (int o : {7, 9})
            t.Insert("KORVA_GER.OBJETO_CUSTO_FUNCIONARIO", {{"CODIGO_OBJETO_CUSTO", o}, {"CODIGO_FUNCIONARIO", 50}});
        t.Insert("KORVA_GER.OBJETO_CUSTO_FUNCIONARIO", {{"CODIGO_OBJETO_CUSTO", 8}, {"CODIGO_FUNCIONARIO", 40}});
        // Commitment 3100 may be charged to 7 and 8 in company 1, to 9 only in company 2.
        int id = 1;
        for (auto [e, empresa, o] : {std::tuple{3100, 1, 7}, {3100, 1, 8}, {3100, 2, 9}, {3200, 1, 7}})
            t.Insert("KORVA_GER.EMPENHO_CONTA", {{"ID_EMPENHO_CONTA", id++}, {"CODIGO_EMPENHO", e},
                                                 {"CODIGO_EMPRESA", empresa}, {"CODIGO_OBJETO_CUSTO", o}});
        // Accounts of company 1: 3100 and 3200 leaves, 3000 their parent; 3300 of company 3.
        Conta(30, 3000, 1, "DESPESAS", 0);
        Conta(31, 3100, 1, "DESPESAS COM FRETES", 30);
        Conta(32, 3200, 1, "MATERIAL DE EMBALAGEM", 30);
        Conta(33, 3300, 3, "DESPESAS DE OUTRA EMPRESA", 0);
        t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 10}, {"DESCRICAO", "PARADO"}, {"ATIVO", 0}});
    }
    ~DistribuicaoFinanceira() override { ui::FreeAndNil(F_Nota_Entrada_Novo); }

    void Empenho(int codigo, const char* descricao, int grupo) {
        t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", codigo}, {"DESCRICAO", descricao},
                                       {"CODIGO_GRUPO_EMPENHO", grupo}, {"ATIVO", 1}, {"TIPO_EMPENHO_FINANCEIRO", 1}});
    }
    void Conta(int chave, int conta, int empresa, const char* descricao, int superior) {
        testing_db::Row r{{"CODIGO_CONTA_CONTABIL", chave}, {"CONTA", conta}, {"CODIGO_EMPRESA", empresa},
                          {"DESCRICAO", descricao}, {"POSSUI_CENTRO_CUSTO", 1}, {"ATIVA", 1}};
        if (superior) r.push_back({"CONTA_SUPERIOR", superior});
        t.Insert("KORVA_FIS.CONTA_CONTABIL", r);
    }
    int linhaId = 100;
    void Linha(int nota, double valor, const char* origem = "M", int empenho = 3100) {
        t.Insert("KORVA_MAT.NOTA_ENTRADA_CUSTO", {{"ID_NOTA_ENTRADA_CUSTO", linhaId++}, {"SEQUENCIAL_NOTA_ENTRADA", nota},
                                                 {"CODIGO_EMPENHO", empenho}, {"CODIGO_OBJETO_CUSTO", 7},
                                                 {"VALOR", valor}, {"ORIGEM", origem}});
    }
    void Abre(int nota) {
        l = Lista();
        d = l->Detalhe();
        ASSERT_TRUE(l->Q_Nota_Entrada->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(nota)));
        d->FormShow(d);
    }
    TDistribuicaoFinanceira& Pagina() { return *d->Distribuicao; }
    TF_Nota_Entrada_Detalhe_Custo_Novo& Janela() { return *Pagina().Editor; }
    // Invoice 1's cost editor shown on a new row of its distribution.
    TF_Nota_Entrada_Detalhe_Custo_Novo& EditorComLinhaNova() {
        Abre(1);
        TF_Nota_Entrada_Detalhe_Custo_Novo& e = Janela();
        e.MainTable = Pagina().Q_DistribuicaoCusto;
        e.vchecaFormShow = true;
        e.MainTable->Append();
        e.DS_Custo->SetDataSet(e.MainTable);
        e.Show();
        return e;
    }
    std::string Valor(const char* campo) {
        return core::FormatFloat("0.00", Pagina().Q_Total_Custo->FieldByName(campo)->AsCurrency().ToDouble());
    }
    // A row of invoice 1 as the editor would post it, checked without the editor.
    TDistribuicaoFinanceira::TRecusa Verifica(const testing_db::Row& campos) {
        db::Query& q = *Pagina().Q_DistribuicaoCusto;
        q.Append();
        for (const auto& [nome, valor] : campos) q.FieldByName(nome)->SetAsVariant(valor);
        auto r = Pagina().RecusaLinha(q);
        q.Cancel();
        return r;
    }
};

// A new row proposes what is left of the invoice's value, negative when over-distributed.
TEST_F(DistribuicaoFinanceira, ANewRowProposesWhatIsLeftEvenWhenNegative) {
    struct Caso {
        std::vector<double> linhas;
        const char* proposto;
    } casos[] = {{{}, "1000,00"}, {{600.00}, "400,00"}, {{350.25, 249.75}, "400,00"}, {{600.00, 450.00}, "-50,00"}};
    int nota = 10;
    for (const Caso& c : casos) {
        Nota(nota, {{"VALOR_TOTAL", 1000.0}});
        for (double v : c.linhas) Linha(nota, v);
        Abre(nota);
        db::Query& q = *Pagina().Q_DistribuicaoCusto;
        q.Append();
        EXPECT_EQ(core::FormatFloat("0.00", q.FieldByName("VALOR")->AsCurrency().ToDouble()), c.proposto);
        EXPECT_EQ(q.FieldByName("ORIGEM")->AsString(), "M");
        EXPECT_EQ(q.FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger(), nota);
        q.Cancel();
        ui::FreeAndNil(F_Nota_Entrada_Novo);
        ++nota;
    }
}

// Adding: an invoice of 0 with nothing distributed still takes a row; once its value is all
// distributed, no more; an invoice entered before the cost system takes none.
TEST_F(DistribuicaoFinanceira, AddingNeedsSomethingLeftAndAnInvoiceInTheCostSystem) {
    int aberturas = 0;
    robot.OnModal("TF_Nota_Entrada_Detalhe_Custo_Novo", [&](ui::Form&) {
        ++aberturas;
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*Janela().B_Sair);
    });
    Abre(2);  // 0.00, nothing distributed
    Pagina().b_AdicionaCustoClick(nullptr);
    EXPECT_EQ(aberturas, 1);
    ui::FreeAndNil(F_Nota_Entrada_Novo);

    Linha(1, 600.00);
    Linha(1, 400.00);
    Abre(1);
    robot.ExpectMessage(ui::mtWarning, "Não há mais Saldo a ser Distribuído!!!");
    Pagina().b_AdicionaCustoClick(nullptr);
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(robot.PendingExpectations(), 0);
    ui::FreeAndNil(F_Nota_Entrada_Novo);

    t.Exec("DELETE FROM KORVA_MAT.NOTA_ENTRADA_CUSTO");
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET DATA_SISTEMA_CUSTO_NE = TO_DATE('11/03/2024', 'DD/MM/YYYY')");
    Abre(1);  // entered on 10/03
    robot.ExpectMessage(ui::mtWarning, "Data de Entrada menor que a Data do Sistema de Custo!!!");
    Pagina().b_AdicionaCustoClick(nullptr);
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(robot.PendingExpectations(), 0);
}

// Rows of the items' distribution are never changed or deleted here, nor is a typed row whose
// commitment the items' cost objects use; a user without the right changes nothing.
TEST_F(DistribuicaoFinanceira, ItemRowsAndRowsWithoutTheRightStayAsTheyAre) {
    Linha(1, 300.00, "A", 3100);
    Linha(1, 200.00, "M", 3200);
    Abre(1);
    db::Query& q = *Pagina().Q_DistribuicaoCusto;
    q.First();
    EXPECT_FALSE(Pagina().b_ExcluiCusto->Enabled());
    EXPECT_FALSE(Pagina().MenuItem5->Enabled());
    robot.ExpectMessage(ui::mtInformation,
                        "Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da distribuição "
                        "do item.\nCaso deseje alterá-lo, verifique as configurações de Conta Contábil e Objeto de "
                        "Custo do Material!");
    EXPECT_FALSE(Clica([&] { Pagina().b_ModificaCustoClick(nullptr); }));
    q.Next();
    EXPECT_TRUE(Pagina().b_ExcluiCusto->Enabled());

    // The items' cost objects use 3200 too: the typed row is changed through the item.
    t.Insert("KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA", {{"ID_OBJETO_CUSTO_ITEM_ENTRADA", 1}, {"SEQUENCIAL_NOTA_ENTRADA", 1},
                                                     {"CODIGO_EMPENHO", 3200}, {"CODIGO_OBJETO_CUSTO", 7}});
    robot.ExpectMessage(ui::mtInformation,
                        "Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da distribuição "
                        "do item. Por favor, altere a distribuição pelo item !");
    EXPECT_FALSE(Clica([&] { Pagina().b_ModificaCustoClick(nullptr); }));
    t.Exec("DELETE FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA");

    t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 0 WHERE CODIGO_FUNCIONARIO = 50");
    robot.ExpectMessage(ui::mtInformation, "Usuário não possui permissão para alterar a Distribuição Financeira !");
    EXPECT_FALSE(Clica([&] { Pagina().b_ModificaCustoClick(nullptr); }));
    robot.ExpectMessage(ui::mtInformation, "Usuário não possui permissão para excluir a Distribuição Financeira !");
    EXPECT_FALSE(Clica([&] { Pagina().b_ExcluiCustoClick(nullptr); }));
    EXPECT_EQ(robot.PendingExpectations(), 0);
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_CUSTO").Integer(), 2);
}

// Classic mode: each check of a row's save, first failure only; a sound row takes the key of
// its typed account.
TEST_F(DistribuicaoFinanceira, ClassicRowChecks) {
    // Company 3's accounts serve company 2's branches, not company 1.
    t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 3}, {"CODIGO_EMPRESA_FILIAL", 2}});
    Abre(1);
    struct Caso {
        testing_db::Row campos;
        std::string recusa;
    } casos[] = {
        {{{"CODIGO_EMPENHO", 3100}, {"CODIGO_OBJETO_CUSTO", 8}},
         "Objeto Custo e Empenho não cadastrados ou não permitido para o usuário!"},
        {{{"CODIGO_EMPENHO", 3100}, {"CODIGO_OBJETO_CUSTO", 9}},  // the user's, but of company 2
         "Objeto Custo e Empenho não cadastrados ou não permitido para o usuário!"},
        {{{"CODIGO_EMPENHO", 4100}},
         "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !"},
        {{{"CODIGO_EMPENHO", 3100}, {"CODIGO_OBJETO_CUSTO", 7}, {"CONTA", 3300}}, "Conta Contábil inválida !"},
        {{{"CODIGO_EMPENHO", 3100}, {"CODIGO_OBJETO_CUSTO", 7}, {"CONTA", 3000}},
         "Conta Contábil não é do último nível !"},
        {{{"CODIGO_EMPENHO", 3200}, {"CODIGO_OBJETO_CUSTO", 7}, {"CONTA", 3200}}, ""},
        {{{"CODIGO_EMPENHO", 3100}, {"CODIGO_OBJETO_CUSTO", 7}}, ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(Verifica(c.campos).mensagem, c.recusa) << testing::PrintToString(c.recusa);
    db::Query& q = *Pagina().Q_DistribuicaoCusto;
    q.Append();
    q.FieldByName("CODIGO_EMPENHO")->SetAsInteger(3200);
    q.FieldByName("CONTA")->SetAsInteger(3200);
    EXPECT_EQ(Pagina().RecusaLinha(q).mensagem, "");
    EXPECT_EQ(q.FieldByName("CODIGO_CONTA_CONTABIL")->AsInteger(), 32);
    q.Cancel();
}

// Unified chart: the commitment is the account; with the invoice's rule 2 only the stock
// expense account of its items' groups is accepted, whatever the user may charge.
TEST_F(DistribuicaoFinanceira, UnifiedChartWithStockExpenseRuleRefusesOtherAccounts) {
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1");
    t.Insert("KORVA_MAT.GRUPO", {{"CODIGO_GRUPO", 5}, {"NOME", "EMBALAGENS"}});
    t.Insert("KORVA_MAT.GRUPO", {{"CODIGO_GRUPO", 6}, {"NOME", "FRETES"}});
    t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", 900}, {"DESCRICAO", "CAIXA PAPELAO 30KG"}, {"CODIGO_GRUPO", 5}});
    t.Insert("KORVA_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", 1}, {"SEQUENCIAL_NOTA_ENTRADA", 1},
                                        {"CODIGO_MATERIAL", 900}, {"VALOR_TOTAL", 1000.0}});
    // Group 5 books to 3200 in company 1 (and to 3100 in company 2); group 6 to 3100.
    t.Insert("KORVA_MAT.GRUPO_CONTA_CONTABIL", {{"CODIGO_EMPRESA", 1}, {"CODIGO_GRUPO", 5}, {"CONTA_DESPESA_ESTOQUE", 32}});
    t.Insert("KORVA_MAT.GRUPO_CONTA_CONTABIL", {{"CODIGO_EMPRESA", 2}, {"CODIGO_GRUPO", 5}, {"CONTA_DESPESA_ESTOQUE", 31}});
    t.Insert("KORVA_MAT.GRUPO_CONTA_CONTABIL", {{"CODIGO_EMPRESA", 1}, {"CODIGO_GRUPO", 6}, {"CONTA_DESPESA_ESTOQUE", 31}});
    Abre(1);
    Janela().plano_contas_unificado = 1;
    Janela().MainTable = Pagina().Q_DistribuicaoCusto;  // as the editor's save has it
    const std::string invalida =
        "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
        "configurá-la no cadastro de Plano de Contas! ";
    struct Caso {
        int referenciada, empenho;
        std::string recusa;
    } casos[] = {{0, 3100, ""}, {0, 3200, ""}, {2, 3200, ""}, {2, 3100, invalida}, {3, 3100, ""}};
    for (const Caso& c : casos) {
        Pagina().referenciada = c.referenciada;
        EXPECT_EQ(Verifica({{"CODIGO_EMPENHO", c.empenho}, {"CODIGO_OBJETO_CUSTO", 7}}).mensagem, c.recusa)
            << c.referenciada << " " << c.empenho;
    }
}

// Under the unified chart the account's settings rule the cost object: one tied object is
// forced, none asked clears it, an object outside the account's list is refused.
TEST_F(DistribuicaoFinanceira, UnifiedChartAccountRulesTheCostObject) {
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1");
    // 3100 may be charged to 7 or 8, 3000 to 7 alone; 3200 asks for none.
    for (auto [conta, objeto] : {std::pair{31, 7}, {31, 8}, {30, 7}})
        t.Insert("KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO", {{"CODIGO_CONTA_CONTABIL", conta}, {"CODIGO_OBJETO_CUSTO", objeto}});
    t.Exec("UPDATE KORVA_FIS.CONTA_CONTABIL SET POSSUI_CENTRO_CUSTO = 0 WHERE CODIGO_CONTA_CONTABIL = 32");
    Abre(1);
    Janela().plano_contas_unificado = 1;
    Janela().MainTable = Pagina().Q_DistribuicaoCusto;  // as the editor's save has it
    EXPECT_EQ(Verifica({{"CODIGO_EMPENHO", 3100}, {"CODIGO_OBJETO_CUSTO", 9}}).mensagem,
              "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ");
    EXPECT_EQ(Verifica({{"CODIGO_EMPENHO", 3100}, {"CODIGO_OBJETO_CUSTO", 7}}).mensagem, "");
    // A new row takes the one object of its account, and loses it to an account that asks none.
    db::Query& q = *Pagina().Q_DistribuicaoCusto;
    q.Append();
    q.FieldByName("CODIGO_EMPENHO")->SetAsInteger(3200);
    q.FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(7);
    EXPECT_EQ(Pagina().RecusaLinha(q).mensagem, "");
    EXPECT_TRUE(q.FieldByName("CODIGO_OBJETO_CUSTO")->IsNull());
    q.Cancel();
    // A stored row whose account is not changed keeps its object, and is refused for it.
    Linha(1, 100.00, "M", 3200);
    Pagina().Abre();
    q.First();
    q.Edit();
    Janela().old_conta = Janela().new_conta = 3200;
    EXPECT_EQ(Pagina().RecusaLinha(q).mensagem,
              "Objeto de Custo não Permitido! A Conta Contábil 3200 não requer Objeto de Custo! Verifique o Cadastro "
              "de Plano de Contas !");
    q.Cancel();

    // The header's account: one tied object fills and locks it; an account that asks none clears it.
    db::Query& h = *d->MainTable;
    Pagina().verifica_conta_contabil(Variant(3000));
    EXPECT_EQ(h.FieldByName("CODIGO_OBJETO_CUSTO")->AsInteger(), 7);
    Pagina().verifica_conta_contabil(Variant(3200));
    EXPECT_TRUE(h.FieldByName("CODIGO_OBJETO_CUSTO")->IsNull());
    h.Cancel();
}

// A row typed in the editor is stored, and the totals follow: 1,000.00 as 600.00 + 400.00.
TEST_F(DistribuicaoFinanceira, RowsTypedInTheEditorAreStoredAndAddUp) {
    Abre(1);
    auto adiciona = [&](double valor) {
        robot.OnModal("TF_Nota_Entrada_Detalhe_Custo_Novo", [&, valor](ui::Form&) {
            TF_Nota_Entrada_Detalhe_Custo_Novo& e = Janela();
            e.MainTable->FieldByName("VALOR")->SetAsCurrency(core::Currency(valor));
            e.MainTable->FieldByName("CODIGO_EMPENHO")->SetAsInteger(3100);
            e.MainTable->FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(7);
            robot.Click(*e.B_Grava);
            robot.Click(*e.B_Sair);
        });
        Pagina().b_AdicionaCustoClick(nullptr);
    };
    adiciona(600.00);
    EXPECT_EQ(Valor("VALOR_DISTRIBUIDO"), "600,00");
    EXPECT_EQ(Valor("A_DISTRIBUIR"), "400,00");
    adiciona(400.00);
    EXPECT_EQ(Valor("VALOR_DISTRIBUIDO"), "1000,00");
    EXPECT_EQ(Valor("A_DISTRIBUIR"), "0,00");
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 1 AND "
                       "ORIGEM = 'M' AND CODIGO_EMPENHO = 3100 AND CODIGO_OBJETO_CUSTO = 7 AND VALOR IN (600, 400)")
                  .Integer(),
              2);
    EXPECT_EQ(Numero(t.Scalar("SELECT SUM(VALOR) FROM KORVA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 1")),
              1000.0);
}

// Changing and deleting touch only the row chosen.
TEST_F(DistribuicaoFinanceira, ChangingAndDeletingTouchOnlyTheChosenRow) {
    Linha(1, 600.00);
    Linha(1, 400.00);
    Linha(2, 50.00);
    Abre(1);
    db::Query& q = *Pagina().Q_DistribuicaoCusto;
    q.First();
    robot.OnModal("TF_Nota_Entrada_Detalhe_Custo_Novo", [&](ui::Form&) {
        Janela().MainTable->FieldByName("VALOR")->SetAsCurrency(core::Currency(550.0));
        robot.Click(*Janela().B_Grava);
    });
    Pagina().b_ModificaCustoClick(nullptr);
    EXPECT_EQ(Valor("VALOR_DISTRIBUIDO"), "950,00");
    auto valor = [&](int id) {
        return Numero(t.Scalar("SELECT VALOR FROM KORVA_MAT.NOTA_ENTRADA_CUSTO WHERE ID_NOTA_ENTRADA_CUSTO = " +
                               std::to_string(id)));
    };
    EXPECT_EQ(valor(100), 550.0);
    EXPECT_EQ(valor(101), 400.0);
    EXPECT_EQ(valor(102), 50.0);
    ASSERT_TRUE(q.Locate("ID_NOTA_ENTRADA_CUSTO", db::Value(101)));
    robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
    Pagina().b_ExcluiCustoClick(nullptr);
    EXPECT_EQ(robot.PendingExpectations(), 0);
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_CUSTO").Integer(), 2);
    EXPECT_EQ(valor(100), 550.0);
    EXPECT_EQ(valor(102), 50.0);
    EXPECT_EQ(Valor("A_DISTRIBUIR"), "450,00");
}

// Unified chart: a row's cost object must be active, the user's and fit a leaf account of the
// company (or of its head company) that takes it, when the header's account has several
// objects ('U'); the row's own account must take the object and be visible to finance ('V');
// both under the invoice's referenced-account rule (1 the related invoice's accounts, 2 the
// stock-expense accounts of its items' groups, this company's).
TEST_F(DistribuicaoFinanceira, UnifiedChartRowChecksByAccountAndReferencedRule) {
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1");
    t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 11}, {"DESCRICAO", "GRAXARIA"}, {"ATIVO", 1}});
    for (int o : {10, 11}) t.Insert("KORVA_GER.OBJETO_CUSTO_FUNCIONARIO", {{"CODIGO_OBJETO_CUSTO", o}, {"CODIGO_FUNCIONARIO", 50}});
    // Company 1 is a branch of 2, and 2 of 3.
    t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 2}, {"CODIGO_EMPRESA_FILIAL", 1}});
    t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 3}, {"CODIGO_EMPRESA_FILIAL", 2}});
    for (int e : {3000, 3300, 3500, 3700}) Empenho(e, "DESPESAS", 1);
    t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 3800}, {"DESCRICAO", "PARADO"}, {"CODIGO_GRUPO_EMPENHO", 1},
                                   {"ATIVO", 0}, {"TIPO_EMPENHO_FINANCEIRO", 1}});
    t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 3850}, {"DESCRICAO", "PROVISAO"}, {"CODIGO_GRUPO_EMPENHO", 1},
                                   {"ATIVO", 1}, {"TIPO_EMPENHO_FINANCEIRO", 0}});
    Conta(35, 3500, 2, "FRETES DA MATRIZ", 0);
    Conta(37, 3700, 2, "FRETES DE TERCEIROS", 0);
    Conta(38, 3800, 1, "PARADO", 0);
    Conta(39, 3850, 1, "PROVISAO", 0);
    // 3100 takes 7, 9 and 10; 3500 takes 11; the others any.
    for (auto [conta, o] : {std::pair{31, 7}, {31, 9}, {31, 10}, {35, 11}})
        t.Insert("KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO", {{"CODIGO_CONTA_CONTABIL", conta}, {"CODIGO_OBJETO_CUSTO", o}});
    // Invoice 1 relates invoice 2, distributed to 3200; invoice 4 relates 3, distributed to 3700.
    for (auto [id, nota, relacionada] : {std::tuple{1, 1, 2}, {2, 4, 3}})
        t.Insert("KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS", {{"ID_NOTA_ENTRADA_DOCUMENTOS", id}, {"SEQUENCIAL_NOTA_ENTRADA", nota},
                                                      {"NOTA_ENTRADA_RELACIONADA", relacionada}});
    Linha(2, 10.00, "M", 3200);
    Linha(3, 10.00, "M", 3700);
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA_CUSTO SET CODIGO_CONTA_CONTABIL = CASE SEQUENCIAL_NOTA_ENTRADA WHEN 2 THEN 32 "
           "ELSE 37 END");
    // Invoice 1's item is of group 5 (company 1 books it to 3500, company 2 to 3200); invoice
    // 3's of group 6 (3700).
    t.Insert("KORVA_MAT.GRUPO", {{"CODIGO_GRUPO", 5}, {"NOME", "EMBALAGENS"}});
    t.Insert("KORVA_MAT.GRUPO", {{"CODIGO_GRUPO", 6}, {"NOME", "LIMPEZA"}});
    t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", 900}, {"DESCRICAO", "CAIXA PAPELAO 30KG"}, {"CODIGO_GRUPO", 5}});
    t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", 901}, {"DESCRICAO", "DETERGENTE 5L"}, {"CODIGO_GRUPO", 6}});
    for (auto [item, nota, material] : {std::tuple{1, 1, 900}, {2, 3, 901}})
        t.Insert("KORVA_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", item}, {"SEQUENCIAL_NOTA_ENTRADA", nota},
                                            {"CODIGO_MATERIAL", material}, {"VALOR_TOTAL", 10.0}});
    for (auto [empresa, grupo, conta] : {std::tuple{1, 5, 35}, {2, 5, 32}, {1, 6, 37}})
        t.Insert("KORVA_MAT.GRUPO_CONTA_CONTABIL",
                 {{"CODIGO_EMPRESA", empresa}, {"CODIGO_GRUPO", grupo}, {"CONTA_DESPESA_ESTOQUE", conta}});
    Abre(1);
    Janela().MainTable = Pagina().Q_DistribuicaoCusto;  // as the editor's save has it
    const std::string usuario = "Objeto Custo e Conta Contábil não cadastrados ou não permitido para o usuário!";
    const std::string invalida =
        "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
        "configurá-la no cadastro de Plano de Contas! ";
    const std::string daConta = "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ";
    struct Caso {
        char modo;
        int referenciada, empenho, objeto;
        std::string recusa;
    } casos[] = {
        {'U', 0, 3100, 7, ""},       {'U', 0, 3100, 10, usuario},  // inactive
        {'U', 0, 3200, 7, ""},       {'U', 0, 3200, 8, usuario},   // any object of the user's
        {'U', 0, 3100, 11, usuario},                               // the user's, not the account's
        {'U', 0, 3500, 11, ""},                                    // the head company's account
        {'U', 0, 3300, 7, usuario},                                // no branch of company 3
        {'U', 0, 3000, 7, usuario},                                // not a leaf
        {'U', 1, 3200, 7, ""},       {'U', 1, 3700, 7, usuario},
        {'U', 2, 3500, 11, ""},      {'U', 2, 3700, 7, usuario},   {'U', 2, 3200, 7, usuario},
        {'V', 0, 3200, 0, ""},       {'V', 0, 3100, 10, daConta},  // inactive
        {'V', 0, 3800, 0, invalida}, {'V', 0, 3850, 0, invalida},  // inactive, not financial
        {'V', 0, 3700, 0, ""},       {'V', 0, 3300, 0, invalida},  {'V', 0, 3000, 0, invalida},
        {'V', 1, 3200, 0, ""},       {'V', 1, 3700, 0, invalida},
        {'V', 2, 3500, 11, ""},      {'V', 2, 3700, 0, invalida},
    };
    for (const Caso& c : casos) {
        if (c.modo == 'U') {
            Janela().plano_contas_unificado = 0;
            Pagina().verifica_conta_contabil(Variant(3100));  // the header's account: three objects
            d->MainTable->Cancel();
        } else {
            Janela().plano_contas_unificado = 1;
            Pagina().Q_ContaContabilNota->Close();
        }
        Pagina().referenciada = c.referenciada;
        testing_db::Row campos{{"CODIGO_EMPENHO", c.empenho}};
        if (c.objeto) campos.push_back({"CODIGO_OBJETO_CUSTO", c.objeto});
        EXPECT_EQ(Verifica(campos).mensagem, c.recusa) << c.modo << " " << c.referenciada << " " << c.empenho << " "
                                                       << c.objeto;
    }
}

// Classic mode: an inactive object is refused though the user and the commitment have it.
TEST_F(DistribuicaoFinanceira, ClassicInactiveObjectIsRefused) {
    t.Insert("KORVA_GER.OBJETO_CUSTO_FUNCIONARIO", {{"CODIGO_OBJETO_CUSTO", 10}, {"CODIGO_FUNCIONARIO", 50}});
    t.Insert("KORVA_GER.EMPENHO_CONTA", {{"ID_EMPENHO_CONTA", 90}, {"CODIGO_EMPENHO", 3100}, {"CODIGO_EMPRESA", 1},
                                         {"CODIGO_OBJETO_CUSTO", 10}});
    Abre(1);
    EXPECT_EQ(Verifica({{"CODIGO_EMPENHO", 3100}, {"CODIGO_OBJETO_CUSTO", 10}}).mensagem,
              "Objeto Custo e Empenho não cadastrados ou não permitido para o usuário!");
}

// A typed row is changed through the item only when the items of this invoice use its
// commitment: another invoice's items or another commitment leave it free.
TEST_F(DistribuicaoFinanceira, OnlyThisInvoicesItemsOfTheSameCommitmentLockARow) {
    Linha(1, 200.00, "M", 3200);
    t.Insert("KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA", {{"ID_OBJETO_CUSTO_ITEM_ENTRADA", 1}, {"SEQUENCIAL_NOTA_ENTRADA", 2},
                                                     {"CODIGO_EMPENHO", 3200}, {"CODIGO_OBJETO_CUSTO", 7}});
    t.Insert("KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA", {{"ID_OBJETO_CUSTO_ITEM_ENTRADA", 2}, {"SEQUENCIAL_NOTA_ENTRADA", 1},
                                                     {"CODIGO_EMPENHO", 3100}, {"CODIGO_OBJETO_CUSTO", 7}});
    Abre(1);
    int aberturas = 0;
    robot.OnModal("TF_Nota_Entrada_Detalhe_Custo_Novo", [&](ui::Form&) {
        ++aberturas;
        robot.Click(*Janela().B_Sair);
    });
    Pagina().b_ModificaCustoClick(nullptr);
    EXPECT_EQ(aberturas, 1);
}

// The account data of a commitment: of the company or of its head company, its one object
// only when it has exactly one.
TEST_F(DistribuicaoFinanceira, AccountDataOfACommitment) {
    t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 2}, {"CODIGO_EMPRESA_FILIAL", 1}});
    t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 3}, {"CODIGO_EMPRESA_FILIAL", 2}});
    Conta(35, 3500, 2, "FRETES DA MATRIZ", 0);
    for (auto [conta, o] : {std::pair{31, 7}, {31, 9}, {35, 7}, {33, 7}})
        t.Insert("KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO", {{"CODIGO_CONTA_CONTABIL", conta}, {"CODIGO_OBJETO_CUSTO", o}});
    Abre(1);
    db::Query& q = *Pagina().Q_ContaContabilNota;
    struct Caso {
        int empenho;
        std::string linha;  // conta, objects tied, the one object, its name
    } casos[] = {{3100, "31 2  "}, {3500, "35 1 7 ABATE"}, {3300, ""}, {3200, "32 0  "}};
    for (const Caso& c : casos) {
        Pagina().verifica_conta_contabil(Variant(c.empenho));
        std::string linha;
        if (!q.IsEmpty())
            linha = q.FieldByName("CODIGO_CONTA_CONTABIL")->AsString() + " " +
                    std::to_string(q.FieldByName("POSSUI_OBJETO_CUSTO")->AsInteger()) + " " +
                    q.FieldByName("CODIGO_OBJETO_CUSTO")->AsString() + " " + q.FieldByName("DESCRICAO")->AsString();
        EXPECT_EQ(linha, c.linha) << c.empenho;
        d->MainTable->Cancel();
    }
}

// The editor's three searches offer what its exits accept: the user's commitments in the
// company (classic) or the company's leaf accounts of an expense or non-operating group
// (unified), the user's cost objects tied to the commitment, and the company's active leaf
// accounts; the choice goes on the row and is checked as if typed.
TEST_F(DistribuicaoFinanceira, TheEditorsSearchesOfferWhatItsExitsAccept) {
    dialogs::CriaPesquisasGlobais(ui::Application);
    TF_Nota_Entrada_Detalhe_Custo_Novo& e = EditorComLinhaNova();
    std::vector<std::string> oferecidos;
    // The code is the second column, the account's number the first.
    auto pesquisa = [&](const std::function<void()>& clica, const char* escolha, int coluna = 1) {
        robot.OnModal("TF_PesquisaGlobal2", [&, escolha, coluna](ui::Form& f) {
            auto& q = *static_cast<TF_PesquisaGlobal2&>(f).Query;
            oferecidos.clear();
            for (q.First(); !q.Eof(); q.Next()) oferecidos.push_back(q.Fields(coluna)->AsString());
            ASSERT_TRUE(q.Locate(q.Fields(coluna)->FieldName(), db::Value(escolha)));
            robot.Click(robot.Get(f, "B_OK"));
        });
        clica();
    };
    using L = std::vector<std::string>;
    e.plano_contas_unificado = 0;
    pesquisa([&] { e.b_empenhoClick(nullptr); }, "3100");
    EXPECT_EQ(oferecidos, (L{"3100", "3200"}));
    EXPECT_EQ(e.MainTable->FieldByName("DESCRICAO_EMPENHO")->AsString(), "DESPESAS COM FRETES");
    pesquisa([&] { e.b_ObjetoCustoClick(nullptr); }, "7");
    EXPECT_EQ(oferecidos, (L{"7"}));  // 9 is the user's but not the commitment's; 8 not the user's
    EXPECT_EQ(e.MainTable->FieldByName("DESCRICAO_OBJETO_CUSTO")->AsString(), "ABATE");
    pesquisa([&] { e.b_ContaContabilClick(nullptr); }, "3200", 0);
    EXPECT_EQ(oferecidos, (L{"3100", "3200"}));  // 3000 has children, 3300 is another company's
    EXPECT_EQ(e.MainTable->FieldByName("CODIGO_CONTA_CONTABIL")->AsInteger(), 32);
    e.plano_contas_unificado = 1;
    pesquisa([&] { e.b_empenhoClick(nullptr); }, "3200");
    EXPECT_EQ(oferecidos, (L{"3100", "3200"}));
    e.MainTable->Cancel();
    e.Hide();
    dialogs::LiberaPesquisasGlobais();
}

// The cost and freight editors' searches and the header's account and cost object make the
// shared dialog again once the one they showed was freed elsewhere.
TEST_F(DistribuicaoFinanceira, ASearchAfterItsDialogWasFreedMakesANewOne) {
    TF_Nota_Entrada_Detalhe_Custo_Novo& e = EditorComLinhaNova();
    TF_Nota_Entrada_Frete_Novo& frete = *d->FretesNota->Editor;
    frete.MainTable = d->FretesNota->Q_Frete_Nota;
    frete.FormShow(&frete);
    if (frete.MainTable->State() == db::DataSetState::Browse) frete.MainTable->Append();
    frete.MainTable->FieldByName("CODIGO_FORNECEDOR")->SetAsInteger(10);
    struct Caso {
        const char* nome;
        std::function<void()> pesquisa;
    };
    // The freight editor's handlers focus its edits: they run with it shown.
    const auto Mostrando = [](ui::Form& janela, const std::function<void()>& passo) {
        janela.Show();
        passo();
        janela.Hide();
    };
    const Caso segunda[] = {
        {"cost's commitment", [&] { e.b_empenhoClick(nullptr); }},
        {"cost's cost object", [&] { e.b_ObjetoCustoClick(nullptr); }},
        {"cost's account", [&] { e.b_ContaContabilClick(nullptr); }},
        {"freight's supplier", [&] { Mostrando(frete, [&] { frete.b_fornecedorClick(nullptr); }); }},
        {"freight's invoice", [&] { Mostrando(frete, [&] { frete.b_NotaClick(nullptr); }); }},
    };
    for (const Caso& c : segunda) {
        SCOPED_TRACE(c.nome);
        dialogs_teste::PesquisaDepoisDeLiberada(robot, F_PesquisaGlobal2, "TF_PesquisaGlobal2", c.pesquisa);
    }
    const Caso primeira[] = {
        {"header's commitment", [&] { d->ContaCusto->b_empenhoClick(nullptr); }},
        {"header's cost object", [&] { d->ContaCusto->b_objeto_custoClick(nullptr); }},
    };
    for (const Caso& c : primeira) {
        SCOPED_TRACE(c.nome);
        dialogs_teste::PesquisaDepoisDeLiberada(robot, F_PesquisaGlobal, "TF_PesquisaGlobal", c.pesquisa);
    }
    frete.MainTable->Cancel();
    e.MainTable->Cancel();
    e.Hide();
    dialogs::LiberaPesquisasGlobais();
}

}  // namespace
