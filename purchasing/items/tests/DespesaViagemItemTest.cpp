// The trip-expense window: which expenses it lists, the selection and its total, the search
// (the typed value always bound), and "Grava": every selected expense a share of the item and
// linked to it, all of them or none.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "purchasing/items/U_Nota_Entrada_Detalhe_Item_Despesa_Novo.h"
#include "purchasing/items/tests/BaseItens.h"
#include "shell/dialogs/Dialogos.h"

namespace {

double NumeroViagem(const db::Value& v) {
    if (v.IsInteger()) return static_cast<double>(v.Integer());
    if (v.IsFloat()) return v.Float();
    return 0;
}

class DespesaViagem : public ::testing::Test, protected compras_teste::BaseCompras {
protected:
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Item_Despesa_Novo> w;

    DespesaViagem() {
        dialogs::InstalaDialogos();
        t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 1}, {"CODIGO_EMPRESA", 1}, {"CONTA", 3110101},
                                              {"DESCRICAO", "COMBUSTIVEIS E LUBRIFICANTES"}});
        t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 2}, {"CODIGO_EMPRESA", 2}, {"CONTA", 3110102},
                                              {"DESCRICAO", "PEDAGIOS"}});
        t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 7}, {"DESCRICAO", "COMBUSTIVEL FROTA"}, {"CODIGO_CONTA_CONTABIL", 1}});
        t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 501}, {"DESCRICAO", "FROTA PROPRIA"}});
        // Another vehicle and cost object no expense names: each expense is listed once.
        t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 502}, {"DESCRICAO", "ADMINISTRATIVO"}});
        t.Insert("KORVA_FIS.BEM", {{"ID_BEM", 61}, {"CODIGO_EMPRESA", 1}, {"CODIGO_BEM", 61}, {"DESCRICAO", "CAMINHAO TOCO XYZ9K87"}});
        t.Insert("KORVA_FIS.BEM", {{"ID_BEM", 60}, {"CODIGO_EMPRESA", 1}, {"CODIGO_BEM", 60}, {"DESCRICAO", "CAMINHAO FRIGORIFICO ABC1D23"}});
        t.Insert("KORVA_FIS.CTE_VIAGEM", {{"ID_CTE_VIAGEM", 1}, {"CODIGO_EMPRESA", 1}});
        // Three of supplier 10 on company 1's account; one on company 2's, one already
        // distributed and one of another supplier, none of which is listed.
        Despesa(1, 10, 1, 420.5, 80);
        Despesa(2, 10, 1, 130.25, 25);
        Despesa(3, 10, 1, 49.25, 10);
        Despesa(4, 10, 2, 70, 0);
        Despesa(5, 10, 1, 55, 0, 99);
        Despesa(6, 11, 1, 33, 0);
        w = std::make_unique<TF_Nota_Entrada_Detalhe_Item_Despesa_Novo>(ui::Application, TItemDespesa{1, 1001, 5});
        w->Abre(1, 10);
        w->FormShow(w.get());
    }
    void Despesa(int id, int fornecedor, int conta, double valor, double litros, int parte = 0) {
        testing_db::Row r{{"ID_CTE_VIAGEM_DESPESA", id}, {"ID_CTE_VIAGEM", 1}, {"CODIGO_FORNECEDOR", fornecedor},
                          {"ID_BEM", 60}, {"CODIGO_CONTA_CONTABIL", conta}, {"CODIGO_OBJETO_CUSTO", 501},
                          {"QUANTIDADE", litros}, {"DESPESA_VALOR", valor}};
        if (parte) r.push_back({"ID_OBJETO_CUSTO_ITEM_ENTRADA", parte});
        t.Insert("KORVA_FIS.CTE_VIAGEM_DESPESA", r);
    }
    double Soma(const std::string& sql) { return NumeroViagem(t.Scalar(sql)); }
    db::Query* Q() { return w->Q_ViagemDespesa; }
    void Marca(int id) {
        ASSERT_TRUE(Q()->Locate("ID_CTE_VIAGEM_DESPESA", db::Value(id)));
        Q()->Edit();
        Q()->FieldByName("SELECIONADO")->SetAsInteger(1);
        Q()->Post();
    }
};

// Only the supplier's undistributed expenses of the company's accounts are listed; selecting
// all totals them, inverting leaves none; the field list opens on "Cód. Veiculo".
TEST_F(DespesaViagem, ListsTheSuppliersFreeExpensesAndTotalsTheSelection) {
    EXPECT_EQ(Q()->RecordCount(), 3);
    EXPECT_EQ(w->ComboCampo->Text(), "Cód. Veiculo");
    EXPECT_EQ(w->ComboBox2->Text(), "Contendo");
    w->btnMarcarTodosImportarClick(w->btnMarcarTodosImportar);
    EXPECT_DOUBLE_EQ(w->TotalSelecionado(), 600.00);
    EXPECT_EQ(w->lblTotal->Caption(), "600,00");
    w->btnInverterTodosImportarClick(w->btnInverterTodosImportar);
    EXPECT_DOUBLE_EQ(w->TotalSelecionado(), 0);
    Marca(2);
    w->btnInverterTodosImportarClick(w->btnInverterTodosImportar);
    EXPECT_DOUBLE_EQ(w->TotalSelecionado(), 469.75);
    w->btnDesmarcarTodosImportarClick(w->btnDesmarcarTodosImportar);
    EXPECT_EQ(w->lblTotal->Caption(), "0,00");
}

// Each selected expense becomes a share of the item with the account's commitment, its cost
// object, vehicle and litres; a value changed in the grid goes to the share only; the expenses
// are linked; what was not selected stays free.
TEST_F(DespesaViagem, GravaMakesOneSharePerSelectedExpense) {
    Marca(1);
    Marca(3);
    Q()->Edit();
    Q()->FieldByName("DESPESA_VALOR")->SetAsFloat(45);
    Q()->Post();
    w->btnGravarClick(w->btnGravar);
    const std::string partes = " FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1 AND "
                               "CODIGO_MATERIAL = 1001 AND CODIGO_ALMOXARIFADO = 5 AND CODIGO_EMPENHO = 7 AND "
                               "CODIGO_OBJETO_CUSTO = 501 AND ID_BEM = 60";
    EXPECT_EQ(Soma("SELECT COUNT(*)" + partes), 2);
    EXPECT_DOUBLE_EQ(Soma("SELECT SUM(VALOR)" + partes), 465.50);
    EXPECT_DOUBLE_EQ(Soma("SELECT SUM(QUANTIDADE_COMBUSTIVEL)" + partes), 90);
    EXPECT_DOUBLE_EQ(Soma("SELECT DESPESA_VALOR FROM KORVA_FIS.CTE_VIAGEM_DESPESA WHERE ID_CTE_VIAGEM_DESPESA = 3"), 49.25);
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_FIS.CTE_VIAGEM_DESPESA D JOIN KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O "
                   "ON O.ID_OBJETO_CUSTO_ITEM_ENTRADA = D.ID_OBJETO_CUSTO_ITEM_ENTRADA WHERE D.ID_CTE_VIAGEM_DESPESA IN (1, 3) "
                   "AND O.VALOR = CASE D.ID_CTE_VIAGEM_DESPESA WHEN 1 THEN 420.5 ELSE 45 END"),
              2);
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_FIS.CTE_VIAGEM_DESPESA WHERE ID_CTE_VIAGEM_DESPESA = 2 AND "
                   "ID_OBJETO_CUSTO_ITEM_ENTRADA IS NULL"),
              1);
    // Deleting a share frees its expense.
    const auto parte = static_cast<std::int64_t>(
        Soma("SELECT ID_OBJETO_CUSTO_ITEM_ENTRADA FROM KORVA_FIS.CTE_VIAGEM_DESPESA WHERE ID_CTE_VIAGEM_DESPESA = 1"));
    TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::LiberaDespesa(parte);
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_FIS.CTE_VIAGEM_DESPESA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA IS NULL"), 4);
}

// A failure on the third share leaves no share and no expense linked: all or nothing.
// Nothing selected stores nothing.
TEST_F(DespesaViagem, AFailureLeavesNoShareAndEveryExpenseFree) {
    // The key the sequence hands out third is taken already.
    t.Insert("KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA", {{"ID_OBJETO_CUSTO_ITEM_ENTRADA", 3}, {"SEQUENCIAL_NOTA_ENTRADA", 2},
                                                     {"CODIGO_MATERIAL", 1002}, {"VALOR", 1}});
    w->btnMarcarTodosImportarClick(w->btnMarcarTodosImportar);
    EXPECT_ANY_THROW(w->btnGravarClick(w->btnGravar));
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA"), 1);
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_FIS.CTE_VIAGEM_DESPESA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA IS NULL"), 5);
    w->Abre(1, 10);
    w->btnGravarClick(w->btnGravar);
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA"), 1);
}

// The typed text is bound: a quote narrows the rows and leaves the statement as any other text
// does; a number column refuses text with "Valor Inválido!"; "Finalizado" on a text column
// ends the pattern; an empty text lists all again.
TEST_F(DespesaViagem, TheSearchBindsWhatIsTyped) {
    w->ComboCampo->SetItemIndex(3);  // "Descrição Veiculo"
    w->edPesquisa->SetText("ABC1D23' OR '1'='1");
    w->btnLocalizarClick(w->btnLocalizar);
    EXPECT_EQ(Q()->RecordCount(), 0);
    const std::string comAspas = Q()->SQL().Text();
    EXPECT_EQ(comAspas.find('\''), std::string::npos);
    w->edPesquisa->SetText("abc1d23");
    w->ComboBox2->SetItemIndex(2);  // "Finalizado"
    w->btnLocalizarClick(w->btnLocalizar);
    EXPECT_EQ(Q()->RecordCount(), 3);
    EXPECT_EQ(Q()->SQL().Text(), comAspas);
    w->edPesquisa->SetText("frigor");
    w->btnLocalizarClick(w->btnLocalizar);
    EXPECT_EQ(Q()->RecordCount(), 0) << "the same condition with another value is bound again";
    w->ComboCampo->SetItemIndex(8);  // "Valor Despesa"
    w->ComboBox2->SetItemIndex(6);   // ">"
    w->edPesquisa->SetText("100");
    w->btnLocalizarClick(w->btnLocalizar);
    EXPECT_EQ(Q()->RecordCount(), 2);
    w->edPesquisa->SetText("cem");
    robot.ExpectMessage(ui::mtError, "Valor Inválido!");
    EXPECT_ANY_THROW(w->btnLocalizarClick(w->btnLocalizar));
    EXPECT_EQ(robot.PendingExpectations(), 0);
    w->edPesquisa->SetText("");
    w->btnLocalizarClick(w->btnLocalizar);
    EXPECT_EQ(Q()->RecordCount(), 3);
}

}  // namespace
