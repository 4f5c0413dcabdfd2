// What a purchase invoice's payable title takes from the orders behind it: the expense
// account of the delivered orders' purchase requests, the contract discount of a return's
// sales orders, the due date their payment terms suggest and the cost line of a title stored
// at once. Amounts worked out by hand. Invoice 2 of company 1 is of supplier 10 (account 111),
// entered 10/03/2024 and issued 09/03/2024; it delivers orders 2024/1 and 2024/2 of supplier
// 10. Invoice 3 is a decoy of the same supplier.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Format.h"
#include "platform/db/Transaction.h"
#include "purchasing/invoice/TitulosNota.h"
#include "purchasing/invoice/VencimentosNota.h"
#include "purchasing/tests/BaseCompras.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"

namespace {

using compras_teste::Dia;

class TitulosOrdensNota : public ::testing::Test, protected compras_teste::BaseCompras {
protected:
    TF_Nota_Entrada_Novo* l = nullptr;
    TF_Nota_Entrada_Detalhe_Novo* d = nullptr;

    TitulosOrdensNota() {
        t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET SEQUENCIAL_ESPECIE_TITULO = 12");
        t.Insert("KORVA_FIN.ESPECIE_TITULO", {{"SEQUENCIAL_ESPECIE_TITULO", 12}, {"CODIGO_ESPECIE", "NP"},
                                              {"DESCRICAO", "PROMISSORIA"}});
        t.Insert("KORVA_FIN.ESPECIE_TITULO_USUARIO", {{"ID_ESPECIE_TITULO", 12}, {"USUARIO", usuario}});
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1}, {"USERNAME", usuario}, {"VISUALIZAR_TITULO_PAGAR", 1}});
        t.Insert("KORVA_MAT.PARAMETRO_MATERIAIS", {{"CODIGO_EMPRESA", 1}, {"SEQUENCIAL_ESPECIE_DEFAULT", 12}});
        t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET CODIGO_EMPENHO = 111 WHERE CODIGO_FORNECEDOR = 10");
        Nota(2, {{"VALOR_TOTAL", 1000.0}});
        Nota(3, {{"VALOR_TOTAL", 1000.0}});
        Ordem(2024, 1, 600.00, 0);
        Ordem(2024, 2, 400.00, 900);
        // Orders no invoice here delivers: 2023/1 and 2023/2 share numbers with 2024's; 2024/3
        // comes from a process without requests.
        Ordem(2023, 1, 100.00, 950);
        Ordem(2023, 2, 50.00, 0);
        Ordem(2024, 3, 70.00, 990);
        // The requests each order's process gathered (each order has the process of its own
        // year and number): 2024/1's names no account; 2024/2's 777 and then 555; 2023/1's
        // 555; 2023/2's none and then 777.
        for (auto [id, ano, processo, conta] : {std::tuple{1, 2024, 1, 0}, {3, 2024, 2, 777}, {4, 2024, 2, 555},
                                                {2, 2023, 1, 555}, {5, 2023, 2, 0}, {6, 2023, 2, 777}}) {
            testing_db::Row r{{"ID_SOLICITACAO_COMPRA", id}, {"ANO_PROCESSO_COMPRA", ano},
                              {"NUMERO_PROCESSO_COMPRA", processo}, {"CODIGO_EMPRESA", 1}, {"USUARIO", "COMPRAS1"}};
            if (conta) r.push_back({"CODIGO_EMPENHO", conta});
            t.Insert("KORVA_MAT.SOLICITACAO_COMPRA", r);
        }
        for (auto [ano, numero] : {std::pair{2024, 1}, {2024, 2}})
            t.Insert("KORVA_MAT.ORDEM_COMPRA_ENTREGUE",
                     {{"SEQUENCIAL_NOTA_ENTRADA", 2}, {"ANO_ORDEM_COMPRA", ano}, {"NUMERO_ORDEM_COMPRA", numero}});
    }
    ~TitulosOrdensNota() override {
        if (l) ui::FreeAndNil(F_Nota_Entrada_Novo);
    }

    void Ordem(int ano, int numero, double total, int conta) {
        testing_db::Row r{{"ANO_ORDEM_COMPRA", ano}, {"NUMERO_ORDEM_COMPRA", numero},
                          {"NUMERO_ORDEM", "OC-" + std::to_string(ano) + "-" + std::to_string(numero)},
                          {"CODIGO_EMPRESA", 1}, {"CODIGO_FORNECEDOR", 10}, {"VALOR_TOTAL", total},
                          {"ANO_PROCESSO_COMPRA", ano}, {"NUMERO_PROCESSO_COMPRA", numero}};
        if (conta) r.push_back({"CODIGO_EMPENHO", conta});
        t.Insert("KORVA_MAT.ORDEM_COMPRA", r);
    }
    std::string Texto(const std::string& sql) {
        const db::Value v = t.Scalar(sql);
        if (v.IsNull()) return "-";
        if (v.IsText()) return v.Text();
        return core::FormatFloat("0.##", Numero(v));
    }
    void Abre(int n) {
        AbreNaLista(l, d, n);
        d->b_add_vencimento->SetEnabled(true);
    }
    // "Adiciona" through the payables editor, the due date typed and saved.
    void AdicionaPeloEditor() {
        robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form& f) {
            auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(f);
            robot.Replace(*e.DBDateEdit2, "10/04/2024");
            robot.Focus(*e.DBDateEdit3);
            robot.Click(*e.B_Grava);
        });
        ASSERT_TRUE(Clica([&] { d->Vencimentos->b_add_vencimentoClick(d->b_add_vencimento); }));
    }
    std::string DoTitulo(const std::string& coluna, int nota = 2) {
        return Texto("SELECT " + coluna + " FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                     std::to_string(nota));
    }
};

TEST_F(TitulosOrdensNota, AnOrdersAccountIsItsProcesssFirstRequestThatNamesOne) {
    auto conta = [&](int numero, int ano) {
        return Texto("SELECT KORVA_MAT.F_EMPENHO_SOLICITACAO(" + std::to_string(numero) + ", " + std::to_string(ano) +
                     ") FROM DUAL");
    };
    EXPECT_EQ(conta(1, 2024), "-");  // its requests name none
    EXPECT_EQ(conta(2, 2024), "777");
    EXPECT_EQ(conta(1, 2023), "555");
    EXPECT_EQ(conta(2, 2023), "777");
    EXPECT_EQ(conta(3, 2024), "-");  // its process has no requests
    EXPECT_EQ(conta(4, 2024), "-");  // no such order
}

// The first order's requests name no account, the second's do: the title takes 777 (not
// the supplier's 111 nor the order's own 900); it is issued on the entry date, not today.
TEST_F(TitulosOrdensNota, TheTitleTakesTheAccountOfTheFirstOrderThatAnswersOne) {
    Abre(2);
    AdicionaPeloEditor();
    EXPECT_EQ(DoTitulo("CODIGO_EMPENHO"), "777");
    EXPECT_EQ(DoTitulo("TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY')"), "10/03/2024");
    EXPECT_EQ(DoTitulo("VALOR"), "1000");
    // Without orders the supplier's account stays.
    Abre(3);
    AdicionaPeloEditor();
    EXPECT_EQ(DoTitulo("CODIGO_EMPENHO", 3), "111");
}

// The highest contract discount of the return bulletins' order items, when the company takes
// it and it is worth a cent on the invoice's total.
TEST_F(TitulosOrdensNota, TheContractDiscountOfTheReturnedOrders) {
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET GERA_DESC_TIT_ACORDO_COMERCIAL = 1 WHERE CODIGO_EMPRESA = 1");
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 2}, {"GERA_DESC_TIT_ACORDO_COMERCIAL", 0}});
    // Bulletin 1 of invoice 2 returns order 70 (items 2.5 % and 1 %); bulletin 2 is a
    // re-delivery of order 71 (9 %); bulletin 3, of invoice 3, returns order 72 (8 %).
    for (auto [id, nota, pedido, operacao] :
         {std::tuple{1, 2, 70, "P"}, {2, 2, 71, "R"}, {3, 3, 72, "I"}, {4, 2, 0, "I"}}) {
        testing_db::Row r{{"ID_BOLETIM_OCORRENCIA_DEV", id}, {"SEQUENCIAL_NOTA_ENTRADA", nota}, {"OPERACAO", operacao}};
        if (pedido) r.push_back({"SEQUENCIAL_PEDIDO", pedido});  // bulletin 4 names no order
        t.Insert("KORVA_VEN.BOLETIM_OCORRENCIA_DEV", r);
    }
    // The orders whose payment conditions suggest the due date: the returned ones only.
    EXPECT_EQ(compras::PedidosBoletinsNota(2), std::vector<std::int64_t>{70});
    EXPECT_EQ(compras::PedidosBoletinsNota(3), std::vector<std::int64_t>{72});
    for (auto [item, pedido, desconto] : {std::tuple{1, 70, 2.5}, {2, 70, 1.0}, {3, 71, 9.0}, {4, 72, 8.0}})
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", item},
                                           {"SEQUENCIAL_PEDIDO", pedido},
                                           {"DESCONTO_CONTRATUAL", desconto}});
    EXPECT_DOUBLE_EQ(compras::DescontoContratualNota(2, 1, 1000.00), 2.5);
    EXPECT_DOUBLE_EQ(compras::DescontoContratualNota(3, 1, 1000.00), 8.0);
    EXPECT_DOUBLE_EQ(compras::DescontoContratualNota(2, 2, 1000.00), 0.0);  // the company does not take it
    EXPECT_DOUBLE_EQ(compras::DescontoContratualNota(1, 1, 1000.00), 0.0);  // no bulletin
    // 2.5 % of 0.30 is 0.0075, a cent once rounded; of 0.20 it is 0.005, which rounds to
    // the even 0.00: nothing.
    EXPECT_DOUBLE_EQ(compras::DescontoContratualNota(2, 1, 0.30), 2.5);
    EXPECT_DOUBLE_EQ(compras::DescontoContratualNota(2, 1, 0.20), 0.0);

    Abre(2);
    AdicionaPeloEditor();
    EXPECT_EQ(DoTitulo("DESCONTO"), "2,5");
    EXPECT_EQ(DoTitulo("TIPO_DESCONTO"), "P");
    // The due date proposed (the entry date, 10/03) is earlier than the server's day.
    EXPECT_EQ(DoTitulo("TO_CHAR(DATA_DESCONTO, 'DD/MM/YYYY')"),
              core::FormatDateTime("dd/mm/yyyy", core::DateOf(DataHoraServidor())));
}

// Source 1: the delivered orders' process terms with the order's supplier, the earliest date
// not before the issue date; without terms the company's minimum. Source 0: the fewest days of
// the payment conditions of the orders under key 70.
TEST_F(TitulosOrdensNota, TheOrdersPaymentTermsSuggestTheDueDate) {
    for (auto [codigo, dias] : {std::tuple{1, 28}, {2, 14}, {3, 7}, {4, -5}, {5, 3}, {6, 5}})
        t.Insert("KORVA_MAT.FORMA_PAGAMENTO", {{"CODIGO_FORMA_PAGAMENTO", codigo}, {"DIAS", dias}});
    for (auto [ano, processo, fornecedor, forma] : {std::tuple{2024, 1, 10, 1}, {2024, 2, 10, 2}, {2024, 2, 11, 3},
                                                    {2024, 1, 10, 4}, {2023, 1, 10, 5}, {2024, 3, 10, 6}})
        t.Insert("KORVA_MAT.PAGAMENTO_COMPRA", {{"ANO_PROCESSO_COMPRA", ano},
                                                {"NUMERO_PROCESSO_COMPRA", processo},
                                                {"CODIGO_FORNECEDOR", fornecedor},
                                                {"CODIGO_FORMA_PAGAMENTO", forma}});
    t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"DIAS_MINIMO_VENCIMENTO", 10}});
    // 14 days (order 2024/2's own supplier), not 7 (another supplier of the process), -5
    // (before the issue date), 3 nor 5 (orders 2023/1 and 2024/3, not delivered by the invoice).
    EXPECT_EQ(compras::SugestaoVencimento(1, 2, 1, Dia(9, 3)), "23/03/2024");
    EXPECT_EQ(compras::SugestaoVencimento(1, 3, 1, Dia(9, 3)), "19/03/2024");  // the minimum term
    EXPECT_EQ(compras::SugestaoVencimento(1, 3, 2, Dia(9, 3)), "");
    EXPECT_TRUE(compras::NotaTemOrdens(2));
    EXPECT_FALSE(compras::NotaTemOrdens(3));

    t.Insert("KORVA_VEN.CONDICAO_PAGAMENTO", {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 5}});
    t.Insert("KORVA_VEN.CONDICAO_PAGAMENTO", {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 6}});
    for (auto [condicao, parcela, dias] : {std::tuple{5, 1, 21}, {5, 2, 42}, {6, 1, 5}})
        t.Insert("KORVA_VEN.PARCELA_CONDICAO",
                 {{"SEQUENCIAL_CONDICAO_PAGAMENTO", condicao}, {"PARCELA", parcela}, {"DIAS", dias}});
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 70}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", 5}});
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 71}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", 6}});
    LimpaClausulaIn(70);
    InsereClausulaIn(70, Variant(std::int64_t{70}));
    InsereClausulaIn(71, Variant(std::int64_t{71}));  // another key: not read
    EXPECT_EQ(compras::SugestaoVencimento(0, 2, 1, Dia(9, 3)), "30/03/2024");
    LimpaClausulaIn(70);
    EXPECT_EQ(compras::SugestaoVencimento(0, 2, 1, Dia(9, 3)), "");
}

// A title of 500.00 stored at once on the invoice of 1,000.00: order 2024/1 has no account,
// 2024/2 (400.00, account 900) gives the line 400 / 1,000 x 500 = 200.00 on the company's
// cost object 31.
TEST_F(TitulosOrdensNota, ATitleStoredAtOnceTakesTheOrdersCostLine) {
    t.Exec("UPDATE KORVA_FIS.EMPRESA SET CODIGO_OBJETO_CUSTO = 31 WHERE CODIGO_EMPRESA = 1");
    t.Exec("UPDATE KORVA_FIS.EMPRESA SET CODIGO_OBJETO_CUSTO = 32 WHERE CODIGO_EMPRESA = 2");
    for (auto [titulo, empresa] : {std::pair{81, 1}, {82, 3}})
        t.Insert("KORVA_FIN.TITULO_PAGAR", {{"SEQUENCIAL_TITULO_PAGAR", titulo}, {"SEQUENCIAL_NOTA_ENTRADA", 2},
                                            {"CODIGO_EMPRESA", empresa}, {"VALOR", 500.0}});
    auto linhas = [&](int titulo) {
        return Texto("SELECT COUNT(*) FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = " +
                     std::to_string(titulo));
    };
    // Without the cut-off date nothing is written.
    EXPECT_FALSE(compras::GeraCustoTituloOrdem(2, 81, Dia(10, 3), 1000.00));
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET DATA_SISTEMA_CUSTO_NE = TO_DATE('10/03/2024', 'DD/MM/YYYY')");
    EXPECT_FALSE(compras::GeraCustoTituloOrdem(2, 81, Dia(9, 3), 1000.00));  // entered before it
    EXPECT_FALSE(compras::GeraCustoTituloOrdem(2, 81, Dia(10, 3), 0.00));
    EXPECT_FALSE(compras::GeraCustoTituloOrdem(2, 82, Dia(10, 3), 1000.00));  // its company has no cost object
    EXPECT_FALSE(compras::GeraCustoTituloOrdem(3, 81, Dia(10, 3), 1000.00));  // an invoice without orders
    EXPECT_EQ(linhas(81), "0");
    ASSERT_TRUE(compras::GeraCustoTituloOrdem(2, 81, Dia(10, 3), 1000.00));
    EXPECT_EQ(linhas(81), "1");
    const std::string linha = " FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 81";
    EXPECT_EQ(Texto("SELECT CODIGO_EMPENHO" + linha), "900");
    EXPECT_EQ(Texto("SELECT CODIGO_OBJETO_CUSTO" + linha), "31");
    EXPECT_EQ(Texto("SELECT VALOR" + linha), "200");
    // Invoice 4 delivers 2024/4 (no account) and 2024/5 (250.00, account 995): its line is
    // 250 / 1,000 x 500 = 125.00 of 2024/5's, not of an order it does not deliver.
    Nota(4, {{"VALOR_TOTAL", 1000.0}});
    Ordem(2024, 4, 100.00, 0);
    Ordem(2024, 5, 250.00, 995);
    for (int numero : {4, 5})
        t.Insert("KORVA_MAT.ORDEM_COMPRA_ENTREGUE",
                 {{"SEQUENCIAL_NOTA_ENTRADA", 4}, {"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", numero}});
    t.Insert("KORVA_FIN.TITULO_PAGAR", {{"SEQUENCIAL_TITULO_PAGAR", 83}, {"SEQUENCIAL_NOTA_ENTRADA", 4},
                                        {"CODIGO_EMPRESA", 1}, {"VALOR", 500.0}});
    ASSERT_TRUE(compras::GeraCustoTituloOrdem(4, 83, Dia(10, 3), 1000.00));
    const std::string outra = " FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 83";
    EXPECT_EQ(Texto("SELECT CODIGO_EMPENHO || ' ' || TO_CHAR(VALOR, 'FM9990.00')" + outra), "995 125.00");
}

// The line written by its own step: inside a caller's transaction it goes back with the caller's
// work; alone it stays.
TEST_F(TitulosOrdensNota, TheCostLineStepGoesWithTheCallersTransaction) {
    t.Exec("UPDATE KORVA_FIS.EMPRESA SET CODIGO_OBJETO_CUSTO = 31 WHERE CODIGO_EMPRESA = 1");
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET DATA_SISTEMA_CUSTO_NE = TO_DATE('10/03/2024', 'DD/MM/YYYY')");
    t.Insert("KORVA_FIN.TITULO_PAGAR", {{"SEQUENCIAL_TITULO_PAGAR", 81}, {"SEQUENCIAL_NOTA_ENTRADA", 2},
                                        {"CODIGO_EMPRESA", 1}, {"VALOR", 500.0}});
    const std::string linhas = "SELECT COUNT(*) FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 81";
    {
        db::Transaction chamador(t.Database());
        EXPECT_TRUE(compras::GravaCustoTituloOrdem(2, 81, Dia(10, 3), 1000.00));
    }
    EXPECT_EQ(Texto(linhas), "0");
    EXPECT_TRUE(compras::GravaCustoTituloOrdem(2, 81, Dia(10, 3), 1000.00));
    EXPECT_EQ(Texto(linhas), "1");
}

// With the setting that stores the title at once, the form writes the orders' cost line
// before the editor opens: 1,000.00 of title, 400 / 1,000 of it is 400.00.
TEST_F(TitulosOrdensNota, TheFormStoresTheTitleWithItsOrdersCostLine) {
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET INSERE_TITULO_AUTOMATICO_NF = 1, "
           "DATA_SISTEMA_CUSTO_NE = TO_DATE('01/03/2024', 'DD/MM/YYYY')");
    t.Exec("UPDATE KORVA_FIS.EMPRESA SET CODIGO_OBJETO_CUSTO = 31 WHERE CODIGO_EMPRESA = 1");
    Abre(2);
    robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form& f) {
        EXPECT_EQ(Texto("SELECT SUM(C.VALOR) FROM KORVA_FIN.CUSTO_TITULO_PAGAR C, KORVA_FIN.TITULO_PAGAR T "
                        "WHERE C.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND T.SEQUENCIAL_NOTA_ENTRADA = 2"),
                  "400");
        // Left without saving: the stored title stays.
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        f.SetModalResult(ui::mrCancel);
    });
    ASSERT_TRUE(Clica([&] { d->Vencimentos->b_add_vencimentoClick(d->b_add_vencimento); }));
    EXPECT_EQ(DoTitulo("COUNT(*)"), "1");
}

}  // namespace
