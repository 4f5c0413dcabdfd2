// The goods-return wizard through the robot, on the payables' fixture (companies, species,
// supplier 100 "CARNES SUL LTDA") with a returned sale: order 50 of client 10 by agent 5,
// invoiced as note 500, its picanha and alcatra items; returned 12.5 kg of picanha with a
// 3 % discount and 4 kg of alcatra with 1.5 %. Paths per return kind, the record of the
// return and its refusals, the instruction preset, the payable title of the return, the
// grouped order without group rows, and the return detail's commission tabs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "payables/tests/Titulos.h"
#include "platform/db/MemoryTable.h"
#include "receivables/instructions/U_Instrucao_Titulo.h"
#include "returns/orders/U_DevolucaoDigitacaoPedido.h"
#include "returns/wizard/U_AprovacaoTituloPagarDetalhe.h"
#include "returns/wizard/U_DevolucaoMercadoriaAssistente.h"
#include "returns/wizard/U_DevolucaoMercadoriaAssistente.sql.h"
#include "shell/GlobalSessao.h"

namespace {

using titulos_teste::TextoDe;

// Sets up one returned sale and a context filled the way the returns window fills it. A test
// adjusts the context, plays a script through `Mostra`, then compares what the context and the
// tables hold. The context lives as long as the test, so two wizard runs in one test share it,
// with whatever the first run wrote back.
class Assistente : public titulos_teste::Titulos {
public:
    std::unique_ptr<db::MemoryTable> itens = std::make_unique<db::MemoryTable>();
    TContextoAssistente contexto;
    // Counts the calls of `retiraItem`, which shows how many items the wizard took out one by one.
    int retiradas = 0;

    void SetUp() override {
        Titulos::SetUp();
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 10}, {"RAZAO_SOCIAL", "ACOUGUE BOM CORTE LTDA"}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 11}, {"RAZAO_SOCIAL", "MERCADO PAMPA LTDA"}});
        // Agent 6 goes in before agent 5, so a lookup that forgot its key condition would tend to
        // meet MARIA VENDAS instead of the returned order's agent.
        t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 6}, {"NOME", "MARIA VENDAS"}});
        t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 5}, {"NOME", "JOAO REPRESENTACOES"}});
        // Another company's instructions, read first when the company is not asked.
        t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 2}, {"ID_PARAMETRO", 2}, {"CODIGO_INSTRUCAO_PARCIAL", 21},
                                          {"CODIGO_INSTRUCAO_INTEGRAL", 22}, {"CODIGO_BONIFICACAO", 23},
                                          {"CLASSIFICACAO_SEM_ENVIO", 24}, {"DEVOLUCAO_OUTRA_VENDA_S_ENVIO", 25}});
        // Category 1 has no operation and category 2 has "B". RetornoDeBonificacao moves order 50
        // between them to get the two ways out of page 0.
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"DESCRICAO", "VENDA"}});
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO",
                 {{"SEQUENCIAL_CATEGORIA_PEDIDO", 2}, {"DESCRICAO", "BONIFICACAO"}, {"OPERACAO", "B"}});
        // Order 40 of another client and agent comes first in every table.
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 40}, {"NUMERO_PEDIDO", "40"}, {"CODIGO_EMPRESA", 1},
                                      {"CODIGO_CLIENTE", 11}, {"CODIGO_REPRESENTANTE", 6},
                                      {"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"SITUACAO", "F"}});
        // Orders 60 and 61 share client 10 and agent 5 with the returned order, so they can stand
        // as its group order and as the order its value is abated from.
        for (int p : {50, 60, 61})
            t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", p}, {"NUMERO_PEDIDO", std::to_string(p)},
                                          {"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", 10}, {"CODIGO_REPRESENTANTE", 5},
                                          {"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"SITUACAO", "F"}});
        // Order 62 differs from order 50 in its client and order 63, below, in its agent. Each
        // therefore misses exactly one condition of the abatement search, and a dropped condition
        // shows up as an extra order.
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 62}, {"NUMERO_PEDIDO", "62"}, {"CODIGO_EMPRESA", 1},
                                      {"CODIGO_CLIENTE", 11}, {"CODIGO_REPRESENTANTE", 5},
                                      {"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"SITUACAO", "F"}});
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 63}, {"NUMERO_PEDIDO", "63"}, {"CODIGO_EMPRESA", 1},
                                      {"CODIGO_CLIENTE", 10}, {"CODIGO_REPRESENTANTE", 6},
                                      {"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"SITUACAO", "F"}});
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 101}, {"CODIGO_PRODUTO", "1010"},
                                       {"DESCRICAO", "PICANHA BOVINA KG"}});
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 102}, {"CODIGO_PRODUTO", "2020"},
                                       {"DESCRICAO", "ALCATRA BOVINA KG"}});
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 5001}, {"SEQUENCIAL_PEDIDO", 50},
                                           {"SEQUENCIAL_PRODUTO", 101}, {"QUANTIDADE", 40}, {"VALOR_UNITARIO", 59.90}});
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 5002}, {"SEQUENCIAL_PEDIDO", 50},
                                           {"SEQUENCIAL_PRODUTO", 102}, {"QUANTIDADE", 30}, {"VALOR_UNITARIO", 42.50}});
        // The invoice total agrees with the two items: 40 × 59.90 = 2,396.00 and 30 × 42.50 =
        // 1,275.00, together 3,671.00.
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 500}, {"NOTA_SAIDA", 1500}, {"CODIGO_EMPRESA", 1},
                                          {"SEQUENCIAL_PEDIDO", 50}, {"VALOR_TOTAL", 3671.00}});
        t.Insert("KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA",
                 {{"ID_MOTIVO_DEVOLUCAO_VENDA", 1}, {"DESCRICAO", "AVARIA NA ENTREGA"}, {"ATIVO", 1}});
        // Each parameter has a code of its own, 11 to 15 here against 21 to 25 for company 2, so
        // the number a test gets back tells both the column and the company it was read from.
        t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"ID_PARAMETRO", 1}, {"CODIGO_INSTRUCAO_PARCIAL", 11},
                                          {"CODIGO_INSTRUCAO_INTEGRAL", 12}, {"CODIGO_BONIFICACAO", 13},
                                          {"CLASSIFICACAO_SEM_ENVIO", 14}, {"DEVOLUCAO_OUTRA_VENDA_S_ENVIO", 15}});
        const char* nomes[] = {"ABATIMENTO", "DEVOLUCAO INTEGRAL", "BONIFICACAO", "CLASSIFICACAO", "OUTRA VENDA"};
        // The names follow the order of the parameters, so code 11 + 3 = 14 is "CLASSIFICACAO".
        // The instruction window shows code and name together, and tests compare both.
        for (int i = 0; i < 5; ++i)
            t.Insert("KORVA_FIN.INSTRUCAO_COBRANCA", {{"CODIGO_INSTRUCAO_COBRANCA", 11 + i}, {"DESCRICAO", nomes[i]}});

        itens->AddFieldDef("SEQUENCIAL_PRODUTO", db::FieldType::Integer);
        itens->AddFieldDef("QUANTIDADE", db::FieldType::Float);
        itens->AddFieldDef("DESCONTO", db::FieldType::Float);
        itens->Open();
        // Both quantities stay under what the order shipped, 12.5 of 40 and 4 of 30, so the update
        // accepts them as they are.
        itens->AppendRecord({db::Value(std::int64_t(101)), db::Value(12.5), db::Value(3.0)});
        itens->AppendRecord({db::Value(std::int64_t(102)), db::Value(4.0), db::Value(1.5)});
        itens->First();
        contexto.devolucao.empresa = 1;
        contexto.devolucao.pedidoDevolvido = 50;
        contexto.devolucao.notaDevolvida = 500;
        contexto.devolucao.cliente = 10;
        contexto.clienteFornecedor = 100;
        // A free value, not worked out from the items (12.5 × 59.90 alone is 748.75). Finding
        // 371.25 on the payable title therefore proves that it came from the context.
        contexto.valorDevolucao = 371.25;
        contexto.itensDevolvidos = itens.get();
        // Deletes the current row, so the wizard can call it repeatedly until the table is empty.
        // The lambda reaches the fixture's own table and counter through `this`.
        contexto.retiraItem = [this] {
            ++retiradas;
            itens->Delete();
        };
        // A title counts as open while it has no settlement date. The relation to the order is
        // tested with IN rather than a join, so a title with several relation rows still comes out
        // once. The open value is simply the title's value here, with no abatement taken off.
        contexto.sqlTitulosAbertos =
            "SELECT T.SEQUENCIAL_TITULO_RECEBER CHAVE, T.NUMERO_TITULO NUMERO, T.VALOR, T.ABATIMENTO, "
            "T.NUMERO_TITULO_BANCO, T.DATA_VENCIMENTO VENCIMENTO, '' FAVORECIDO, T.VALOR VALOR_ABERTO "
            "FROM KORVA_FIN.TITULO_RECEBER T WHERE T.DATA_BAIXA IS NULL AND T.SEQUENCIAL_TITULO_RECEBER IN "
            "(SELECT R.SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
            "WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";
    }

    // A number can come back from the database as an integer or as a float, depending on the
    // expression, so both are brought to one integer type for the comparisons.
    std::int64_t Conta(const std::string& sql) {
        const db::Value v = t.Scalar(sql);
        return v.IsInteger() ? v.Integer() : std::int64_t(v.Float());
    }
    std::string Texto(const std::string& sql) { return TextoDe(t.Scalar(sql)); }

    // Shows the wizard for the return kind and scope, playing `roteiro` on it.
    void Mostra(int tipo, int abrangencia, std::function<void(TF_DevolucaoMercadoriaAssistente&)> roteiro) {
        // Kind and scope are set before the window is built, because it works on this same context
        // by reference.
        contexto.tipo = tipo;
        contexto.abrangencia = abrangencia;
        std::unique_ptr<TF_DevolucaoMercadoriaAssistente> w(new TF_DevolucaoMercadoriaAssistente(ui::Application, contexto));
        // The script is registered before ShowModal, which returns only when the window closes.
        // The script must therefore end by closing it, through a Conclude or a Cancel button.
        // Capturing by reference is enough, since window and script both outlive the call.
        robot.OnModal("TF_DevolucaoMercadoriaAssistente", [&](ui::Form&) { roteiro(*w); });
        // The window is freed when this helper returns, so anything checked after `Mostra` has to
        // come from the context or the tables, not from the controls.
        w->ShowModal();
    }
    // The reason typed on page 6 and Forward.
    void Motivo(TF_DevolucaoMercadoriaAssistente& w, const char* codigo = "1") {
        // Return makes the wizard look the reason up and fill its description. The click on
        // `Avancar6` is left to the test, because several of them check the page between the two.
        robot.Replace(*w.CurrencyEdit1, codigo);
        robot.Press(*w.CurrencyEdit1, ui::VK_RETURN);
    }
    void Atualiza(TF_DevolucaoMercadoriaAssistente& w) {
        // Both dialogs are announced before the click, in the order they appear, because the click
        // does not return until they are answered. This suits a successful update only; the test
        // of refusals scripts its own answers.
        robot.ExpectMessage(ui::mtConfirmation, "Confirma atualização do pedido? ", ui::mrYes);
        robot.ExpectMessage(ui::mtInformation, "Processamento Concluído!");
        robot.Click(*w.B_GerarPedido);
    }
    // The instruction window of the step: what it shows, then closed.
    void FechaInstrucao(std::string* preset = nullptr, bool* travada = nullptr) {
        // The lambda runs after this helper has returned, so it copies the two pointers instead of
        // referring to the parameters. The strings and flags they point to belong to the test and
        // must still exist when the instruction window opens.
        robot.OnModal("TF_Instrucao_Titulo", [=, this](ui::Form& f) {
            auto& i = static_cast<TF_Instrucao_Titulo&>(f);
            if (preset) *preset = i.Edit_Instrucao->Text() + " " + i.Lb_Instrucao->Caption();
            // Locked means all three ways to choose something else are disabled; a single enabled
            // control makes the flag false.
            if (travada) *travada = !i.B_Pesquisa->Enabled() && !i.ComboBox1->Enabled() && !i.b_seleciona->Enabled();
            // The window is left without giving an instruction. For the wizard, having opened it
            // is enough to enable the Conclude button.
            robot.Click(*i.B_Sair);
        });
    }
};

TEST(TipoDevolucao, CodigoPorTipoEQuebraDePeso) {
    // The string is indexed by kind: position 1 is "R", 3 and 4 are "B", 8 is "O" and the rest
    // "D". With the weight-loss mark the expected code is "Q" at every position. The function is
    // static, so neither window nor fixture is needed.
    const char* esperado = "DRDBBDDDO";
    for (int k = 0; k <= 8; ++k) {
        EXPECT_EQ(TF_DevolucaoMercadoriaAssistente::TipoDevolucao(k, false), std::string(1, esperado[k])) << k;
        EXPECT_EQ(TF_DevolucaoMercadoriaAssistente::TipoDevolucao(k, true), "Q") << k;
    }
}

// The instruction each kind, scope and weight-loss mark presets.
TEST_F(Assistente, InstrucaoPorTipo) {
    // Scope chooses between 11 and 12 for kinds 0 and 1. The weight-loss mark turns kind 0 from 11
    // to 14 but leaves kind 1 at 12, as the last row shows. Kinds 6, 3, 4 and 8 have a parameter
    // of their own, checked here under one scope each, and kinds 2, 5 and 7 preset nothing, which
    // is 0.
    const struct {
        int tipo, abrangencia;
        bool quebra;
        std::int64_t instrucao;
    } casos[] = {{0, 0, false, 11}, {0, 1, false, 12}, {1, 0, false, 11}, {1, 1, false, 12}, {0, 0, true, 14},
                 {6, 1, false, 14}, {3, 0, false, 13}, {4, 1, false, 13}, {8, 0, false, 15}, {2, 0, false, 0},
                 {5, 0, false, 0},  {7, 1, false, 0},  {1, 1, true, 12}};
    for (const auto& c : casos) {
        contexto.tipo = c.tipo;
        contexto.abrangencia = c.abrangencia;
        contexto.quebraPeso = c.quebra;
        // The window is built but not shown: the preset depends on the context and the company's
        // parameters, not on a page having been opened. A new one is made per case, so no case
        // inherits state from the one before.
        std::unique_ptr<TF_DevolucaoMercadoriaAssistente> w(new TF_DevolucaoMercadoriaAssistente(ui::Application, contexto));
        EXPECT_EQ(w->InstrucaoPreset(), c.instrucao) << c.tipo << "/" << c.abrangencia << "/" << c.quebra;
    }
}

// Kind 5 only cancels: Forward does nothing, the page's Cancel asks nothing, the returned
// items are taken out one by one.
TEST_F(Assistente, DevolucaoRejeitadaSoCancela) {
    Mostra(5, 0, [&](TF_DevolucaoMercadoriaAssistente& w) {
        EXPECT_EQ(w.Notebook1->ActivePage(), w.Pagina6);
        // Read while the window is open, because the wizard writes this mark into the context for
        // the returns window.
        EXPECT_EQ(contexto.assistenteAtivo, 1);
        Motivo(w);
        EXPECT_EQ(w.LbDescricaoMotivo->Caption(), "AVARIA NA ENTREGA");
        robot.Click(*w.Avancar6);
        EXPECT_EQ(w.Notebook1->ActivePage(), w.Pagina6);
        // No dialog is announced before this click, unlike the Cancel buttons of the other pages,
        // whose warning has to be answered first.
        robot.Click(*w.Cancelar6);
    });
    EXPECT_FALSE(contexto.concluido);
    // Two items were returned, so emptying the table takes two calls.
    EXPECT_EQ(retiradas, 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO"), 0);
}

// Kind 2 starts on page 5; Conclude waits for the instruction window; no return is recorded.
TEST_F(Assistente, InstrucoesComecamNaPaginaCinco) {
    std::string preset;
    Mostra(2, 0, [&](TF_DevolucaoMercadoriaAssistente& w) {
        EXPECT_EQ(w.Notebook1->ActivePage(), w.Pagina5);
        // Page 5 is the first page of this kind, so there is nothing to go back to.
        EXPECT_FALSE(w.Voltar5->Enabled());
        EXPECT_FALSE(w.Concluir5->Enabled());
        FechaInstrucao(&preset);
        robot.Click(*w.B_Instrucao5);
        EXPECT_TRUE(w.Concluir5->Enabled());
        robot.Click(*w.Concluir5);
    });
    EXPECT_TRUE(contexto.concluido);
    // The text is code, blank, name. With no instruction the code is empty, which leaves the blank
    // at the front.
    EXPECT_EQ(preset, " < Nenhum >");  // kind 2 presets nothing
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO"), 0);
}

// Kind 0: reason, the record of the return with each returned item on the order, the
// abatement instruction preset and locked to the order's titles, conclude.
TEST_F(Assistente, DevolucaoRegistraAtualizaEInstrui) {
    std::string preset;
    bool travada = false;
    Mostra(0, 0, [&](TF_DevolucaoMercadoriaAssistente& w) {
        EXPECT_FALSE(w.Avancar6->Enabled());
        // A reason of 0 counts as none: the message appears and Forward stays disabled. It is
        // announced before the key press that triggers it.
        robot.ExpectMessage(ui::mtInformation, "É necessário informar o motivo da Devolução! ");
        Motivo(w, "0");
        EXPECT_FALSE(w.Avancar6->Enabled());
        Motivo(w, "77");  // unknown: no description, Forward all the same
        EXPECT_EQ(w.LbDescricaoMotivo->Caption(), "");
        // Typing 1 over the unknown 77 matters for the record below, which must carry reason 1.
        Motivo(w);
        robot.Click(*w.Avancar6);
        EXPECT_EQ(w.Notebook1->ActivePage(), w.Pagina0);
        // Forward on page 0 waits for the update, since the later pages build on the recorded
        // return.
        EXPECT_FALSE(w.Avancar0->Enabled());
        Atualiza(w);
        // Once the return is recorded, neither the update button nor Back stays enabled, since
        // running the update a second time would insert another return.
        EXPECT_FALSE(w.B_GerarPedido->Enabled());
        EXPECT_FALSE(w.Voltar0->Enabled());
        robot.Click(*w.Avancar0);
        EXPECT_EQ(w.Notebook1->ActivePage(), w.Pagina1);
        // Page 1 is the last page for kind 0, so its button concludes. For kind 4 the same button
        // reads "&Avançar >" and leads on to page 7.
        EXPECT_EQ(w.Concluir1->Caption(), "&Concluir");
        EXPECT_FALSE(w.Concluir1->Enabled());
        FechaInstrucao(&preset, &travada);
        robot.Click(*w.B_Instrucao1);
        EXPECT_TRUE(w.Concluir1->Enabled());
        EXPECT_FALSE(w.Voltar1->Enabled());
        robot.Click(*w.Concluir1);
    });
    EXPECT_TRUE(contexto.concluido);
    EXPECT_EQ(preset, "11 ABATIMENTO");
    EXPECT_TRUE(travada);
    // A fatal check, because the key is built into the query below; with 0 that query would only
    // report a confusing mismatch.
    ASSERT_NE(contexto.devolucao.idDevolucao, 0);
    const std::string id = std::to_string(contexto.devolucao.idDevolucao);
    // One string covers the whole row: order 50, note 500, reason 1, type "D" and no abatement
    // order. NVL turns the missing order into 0, because a null joined with || would vanish
    // without a trace.
    EXPECT_EQ(Texto("SELECT SEQUENCIAL_PEDIDO || '/' || SEQUENCIAL_NOTA_SAIDA || '/' || CODIGO_MOTIVO_DEVOLUCAO || '/' || "
                    "TIPO_DEVOLUCAO || '/' || NVL(SEQUENCIAL_PEDIDO_ABATIMENTO, 0) FROM KORVA_VEN.DEVOLUCAO_PEDIDO "
                    "WHERE ID_DEVOLUCAO_PEDIDO = " + id),
              "50/500/1/D/0");
    // The fixed format makes the text independent of the session's decimal sign: 12.5 reads
    // "12.500" and 3 reads "3.000".
    EXPECT_EQ(Texto("SELECT TO_CHAR(QUANTIDADE_DEVOLVIDA, 'FM990.000') || '/' || TO_CHAR(DESCONTO, 'FM990.000') || "
                    "'/' || TIPO_DEVOLUCAO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 5001"),
              "12.500/3.000/D");
    // The second returned row has its own check, since stopping after the first one would still
    // leave item 5001 correct.
    EXPECT_EQ(Texto("SELECT TO_CHAR(QUANTIDADE_DEVOLVIDA, 'FM990.000') FROM KORVA_VEN.ITEM_PEDIDO WHERE "
                    "SEQUENCIAL_ITEM_PEDIDO = 5002"),
              "4.000");
}

// The update refused, or failed on a product the order does not have: nothing of it stays,
// the button stays enabled, and the confirmed retry records the return again.
TEST_F(Assistente, AtualizacaoRecusadaOuFalhaPodeSerRepetida) {
    Mostra(0, 0, [&](TF_DevolucaoMercadoriaAssistente& w) {
        Motivo(w);
        robot.Click(*w.Avancar6);
        // Answering No leaves the page as it was: the button can be pressed again and Forward is
        // still closed.
        robot.ExpectMessage(ui::mtConfirmation, "Confirma atualização do pedido? ", ui::mrNo);
        robot.Click(*w.B_GerarPedido);
        EXPECT_TRUE(w.B_GerarPedido->Enabled());
        EXPECT_FALSE(w.Avancar0->Enabled());
        // A third returned product the order never had: the package refuses it.
        itens->AppendRecord({db::Value(std::int64_t(999)), db::Value(1.0), db::Value(0.0)});
        robot.ExpectMessage(ui::mtConfirmation, "Confirma atualização do pedido? ", ui::mrYes);
        robot.Click(*w.B_GerarPedido);
        EXPECT_TRUE(w.B_GerarPedido->Enabled());
        EXPECT_FALSE(w.Avancar0->Enabled());
        EXPECT_TRUE(w.Voltar0->Enabled());
        // Product 999 is the third row, so the return and the updates of products 101 and 102 had
        // already run when it was refused. Zero returns and zero returned quantities show that all
        // of them were rolled back together.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO"), 0);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE QUANTIDADE_DEVOLVIDA IS NOT NULL"), 0);
        // The failed run may have left the cursor on another row, so it is moved to the end
        // explicitly before the refused product is deleted.
        itens->Last();
        itens->Delete();
        Atualiza(w);
        EXPECT_TRUE(w.Avancar0->Enabled());
        // The same warning comes twice: No keeps the window open with its state, Yes closes it.
        // The visibility check between them tells the two apart.
        robot.ExpectMessage(ui::mtWarning, "Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? ",
                            ui::mrNo);
        robot.Click(*w.Cancelar0);
        EXPECT_TRUE(w.Visible());
        robot.ExpectMessage(ui::mtWarning, "Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? ",
                            ui::mrYes);
        robot.Click(*w.Cancelar0);
    });
    EXPECT_FALSE(contexto.concluido);
    // The failed attempt took a key too: INCLUI_DEVOLUCAO ran twice, one return stayed.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO"), 1);
    EXPECT_EQ(contexto.devolucao.idDevolucao, 2);
}

// Order 50 carries its picanha on two items, 40 (5001) and, added here, 25 (5003): the
// quantity given back fills them in their order, each up to what it shipped. Through the
// wizard with one returned row per item, as the returns window lists them; then the table
// of the wizard's own statement: one row over both items, a part already given back, a row
// of nothing (the first item takes the discount), and more than both shipped (refused,
// nothing written).
TEST_F(Assistente, ProdutoDeDoisItensRepartidoNaOrdem) {
    // With this item the order has room for 40 + 25 = 65 of product 101. Its key is above 5001, so
    // it is filled second.
    t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 5003}, {"SEQUENCIAL_PEDIDO", 50},
                                       {"SEQUENCIAL_PRODUTO", 101}, {"QUANTIDADE", 25}, {"VALOR_UNITARIO", 59.90}});
    // Another order's picanha, on a lower key, is no room for this return.
    t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 4999}, {"SEQUENCIAL_PEDIDO", 60},
                                       {"SEQUENCIAL_PRODUTO", 101}, {"QUANTIDADE", 100}, {"VALOR_UNITARIO", 59.90}});
    // Prints every item of order 50 on one line in key order, as key=quantity/discount. A null
    // shows as "-", which keeps an untouched item apart from one that was written with 0.000.
    const auto devolvido = [this] {
        return Texto("SELECT LISTAGG(SEQUENCIAL_ITEM_PEDIDO || '=' || NVL(TO_CHAR(QUANTIDADE_DEVOLVIDA, 'FM990.000'), "
                     "'-') || '/' || NVL(TO_CHAR(DESCONTO, 'FM990.0'), '-'), ' ') WITHIN GROUP (ORDER BY "
                     "SEQUENCIAL_ITEM_PEDIDO) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 50");
    };
    // The fixture's two rows are replaced by two rows of the same product. Deleting moves on to
    // the next row, so the loop ends with an empty table.
    itens->First();
    while (!itens->IsEmpty()) itens->Delete();
    itens->AppendRecord({db::Value(std::int64_t(101)), db::Value(40.0), db::Value(3.0)});
    // The update runs once per returned row. The first row fills item 5001 with its 40; this one
    // finds no room left there and goes to 5003 with its 25.
    itens->AppendRecord({db::Value(std::int64_t(101)), db::Value(25.0), db::Value(3.0)});
    Mostra(0, 0, [&](TF_DevolucaoMercadoriaAssistente& w) {
        Motivo(w);
        robot.Click(*w.Avancar6);
        Atualiza(w);
        EXPECT_EQ(devolvido(), "5001=40.000/3.0 5002=-/- 5003=25.000/3.0");
        robot.ExpectMessage(ui::mtWarning, "Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? ",
                            ui::mrYes);
        robot.Click(*w.Cancelar0);
    });
    // How a quantity is spread: with 30 already on 5001 there is room for 10, so of 20.5 the first
    // item takes 10 (making 40) and 5003 the other 10.5. With 5001 already full, all 25 go to 5003
    // and 5001 keeps its null discount, because an item that receives nothing is not written. A
    // quantity of 0 is the exception and still puts the discount on the first item. 65.001 exceeds
    // the 65 shipped and is refused whole.
    const struct {
        const char* nome;
        const char* antes;  // already given back on 5001
        double quantidade;
        std::string esperado;
    } casos[] = {
        {"uma linha pelos dois itens", "NULL", 65, "5001=40.000/2.0 5002=-/- 5003=25.000/2.0"},
        {"parte já devolvida", "30", 20.5, "5001=40.000/2.0 5002=-/- 5003=10.500/2.0"},
        {"cabe no primeiro", "NULL", 12.5, "5001=12.500/2.0 5002=-/- 5003=-/-"},
        {"nada devolvido", "NULL", 0, "5001=0.000/2.0 5002=-/- 5003=-/-"},
        {"mais que os dois expediram", "NULL", 65.001, "5001=-/- 5002=-/- 5003=-/-"},
        {"primeiro já todo devolvido", "40", 25, "5001=40.000/- 5002=-/- 5003=25.000/2.0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The wizard's run and the previous case leave quantities behind that would count as
        // already given back, so both columns are emptied before the case sets its own start.
        t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_DEVOLVIDA = NULL, DESCONTO = NULL WHERE SEQUENCIAL_PEDIDO = 50");
        // The starting quantity is kept as SQL text, so NULL and a number can go into the
        // statement the same way.
        t.Exec(std::string("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_DEVOLVIDA = ") + c.antes +
               " WHERE SEQUENCIAL_ITEM_PEDIDO = 5001");
        auto a = NovaQuery(U_DevolucaoMercadoriaAssistente_sql::ATUALIZA_PEDIDO);
        a->ParamByName("ID_DEVOLUCAO")->SetAsInteger(1);
        a->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(50);
        a->ParamByName("MOTIVO")->SetAsInteger(1);
        a->ParamByName("SEQUENCIAL_PRODUTO")->SetAsInteger(101);
        a->ParamByName("TIPO_DEVOLUCAO")->SetAsString("D");
        a->ParamByName("DESCONTO")->SetAsFloat(2);
        a->ParamByName("QUANTIDADE")->SetAsFloat(c.quantidade);
        // A null carries no type of its own, so the parameter is given one before it is cleared.
        a->ParamByName("ABATIMENTO")->SetDataType(db::FieldType::Float);
        a->ParamByName("ABATIMENTO")->Clear();
        // 65 is the room of both items together, so only the 65.001 case takes this branch.
        if (c.quantidade > 65) {
            try {
                a->ExecSQL();
                // Reached only when the statement did not throw. The failure is recorded without
                // leaving the test, so the remaining cases still run.
                ADD_FAILURE() << "aceitou";
            } catch (const std::exception& e) {
                // The text is searched for rather than compared whole, because a database error
                // can put its own code and position around the message.
                EXPECT_NE(std::string(e.what()).find("A quantidade devolvida do produto 101 é maior que a quantidade "
                                                     "expedida no pedido 50."),
                          std::string::npos)
                    << e.what();
            }
        } else {
            a->ExecSQL();
        }
        // Checked after a refusal too, where it shows that neither item kept a partial quantity.
        EXPECT_EQ(devolvido(), c.esperado);
    }
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 4999 AND "
                    "QUANTIDADE_DEVOLVIDA IS NULL"),
              1);
}

// Kind 4: a bonus category closes at Forward; another category goes on to the receivable title.
TEST_F(Assistente, RetornoDeBonificacao) {
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 2 WHERE SEQUENCIAL_PEDIDO = 50");
    Mostra(4, 0, [&](TF_DevolucaoMercadoriaAssistente& w) {
        Motivo(w);
        robot.Click(*w.Avancar6);
        Atualiza(w);
        // For a bonus category this click itself concludes and closes the window, which is why the
        // script has no Conclude after it.
        robot.Click(*w.Avancar0);
    });
    EXPECT_TRUE(contexto.concluido);
    // Read before the second run, while there is a single return in the table; a later scalar
    // query without a condition would have two rows to choose from.
    EXPECT_EQ(Texto("SELECT TIPO_DEVOLUCAO FROM KORVA_VEN.DEVOLUCAO_PEDIDO"), "B");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.INSTRUCAO_TITULO"), 0);

    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 1 WHERE SEQUENCIAL_PEDIDO = 50");
    // The first run left the mark true in the shared context. Without this line the last check
    // would not be about the second run alone.
    contexto.concluido = false;
    Mostra(4, 0, [&](TF_DevolucaoMercadoriaAssistente& w) {
        Motivo(w);
        robot.Click(*w.Avancar6);
        Atualiza(w);
        robot.Click(*w.Avancar0);
        EXPECT_EQ(w.Notebook1->ActivePage(), w.Pagina1);
        EXPECT_EQ(w.Concluir1->Caption(), "&Avançar >");
        FechaInstrucao();
        robot.Click(*w.B_Instrucao1);
        robot.Click(*w.Concluir1);
        // Here the instruction page leads on to page 7 instead of closing, and Conclude there
        // stays disabled while no receivable title has been made.
        EXPECT_EQ(w.Notebook1->ActivePage(), w.Pagina7);
        EXPECT_FALSE(w.Concluir7->Enabled());
        robot.ExpectMessage(ui::mtWarning, "Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? ",
                            ui::mrYes);
        robot.Click(*w.Cancelar7);
    });
    EXPECT_FALSE(contexto.concluido);
}

// The weight-loss mark gives "Q" whatever the kind; a grouped order without group rows
// records the returned invoice.
TEST_F(Assistente, QuebraDePesoEPedidoAgrupadoSemGrupo) {
    // Both marks are set at once because they touch different things: the first decides the type
    // code recorded, the second where the invoice is looked for.
    contexto.quebraPeso = true;
    contexto.pedidoAgrupado = true;
    Mostra(3, 0, [&](TF_DevolucaoMercadoriaAssistente& w) {
        Motivo(w);
        robot.Click(*w.Avancar6);
        Atualiza(w);
        robot.Click(*w.Avancar0);
        std::string preset;
        FechaInstrucao(&preset);
        robot.Click(*w.B_Instrucao1);
        // The bonus instruction stays although the weight-loss mark is set; the mark changes the
        // recorded type to "Q" but not the preset of kind 3.
        EXPECT_EQ(preset, "13 BONIFICACAO");
        robot.Click(*w.Concluir1);
    });
    EXPECT_EQ(Texto("SELECT TIPO_DEVOLUCAO || '/' || SEQUENCIAL_NOTA_SAIDA FROM KORVA_VEN.DEVOLUCAO_PEDIDO"), "Q/500");
    // With a group row whose order has titles, its invoice is the return's. Order 40's group
    // (another order's, with a title) and order 61's title are not the return's.
    t.Insert("KORVA_VEN.DISTRIBUICAO_PEDIDO", {{"ID_DISTRIBUICAO_PEDIDO", 2}, {"SEQUENCIAL_PEDIDO", 40}});
    // Group 2 belongs to order 40 and contains order 62, so it is complete, with an invoice and a
    // title, yet has no link to order 50.
    t.Insert("KORVA_VEN.ITEM_DISTRIBUICAO_PEDIDO",
             {{"ID_ITEM_DISTRIBUICAO_PEDIDO", 2}, {"SEQUENCIAL_PEDIDO", 62}, {"ID_DISTRIBUICAO_PEDIDO", 2}});
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 400}, {"NOTA_SAIDA", 1400}, {"CODIGO_EMPRESA", 1},
                                      {"SEQUENCIAL_PEDIDO", 40}});
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 4}, {"CODIGO_EMPRESA", 1}, {"VALOR", 100}});
    t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 4}, {"SEQUENCIAL_PEDIDO", 40}});
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 5}, {"CODIGO_EMPRESA", 1}, {"VALOR", 100}});
    t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 5}, {"SEQUENCIAL_PEDIDO", 61}});
    // Group 1 ties the orders together: its header names order 60, its item row the returned order
    // 50. The titles and the invoice are therefore looked for under order 60.
    t.Insert("KORVA_VEN.DISTRIBUICAO_PEDIDO", {{"ID_DISTRIBUICAO_PEDIDO", 1}, {"SEQUENCIAL_PEDIDO", 60}});
    t.Insert("KORVA_VEN.ITEM_DISTRIBUICAO_PEDIDO",
             {{"ID_ITEM_DISTRIBUICAO_PEDIDO", 1}, {"SEQUENCIAL_PEDIDO", 50}, {"ID_DISTRIBUICAO_PEDIDO", 1}});
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 600}, {"NOTA_SAIDA", 1600}, {"CODIGO_EMPRESA", 1},
                                      {"SEQUENCIAL_PEDIDO", 60}});
    std::unique_ptr<TF_DevolucaoMercadoriaAssistente> w(new TF_DevolucaoMercadoriaAssistente(ui::Application, contexto));
    // The return is recorded directly, without showing the window. Order 60 has invoice 600 but no
    // title yet, so the returned invoice is used again and the count for 500 goes from one to two.
    w->GravaDevolucao();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO WHERE SEQUENCIAL_NOTA_SAIDA = 500"), 2)
        << "no title on the group order yet";
    // The one thing that changes between the two calls is this title on order 60, so it alone
    // accounts for the switch to invoice 600.
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 1}, {"CODIGO_EMPRESA", 1}, {"VALOR", 3671}});
    t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 1}, {"SEQUENCIAL_PEDIDO", 60}});
    // The same window object is used again, which also shows that the group order is looked up on
    // every call and not remembered from the first.
    w->GravaDevolucao();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO WHERE SEQUENCIAL_NOTA_SAIDA = 600"), 1);
}

// Kind 7: the payable title of the return gets the context's company, client as supplier
// and value; only a saved title is tied to the return.
TEST_F(Assistente, TituloAPagarDaDevolucao) {
    Mostra(7, 0, [&](TF_DevolucaoMercadoriaAssistente& w) {
        Motivo(w);
        robot.Click(*w.Avancar6);
        Atualiza(w);
        // Closed without saving: nothing is tied and the page can try again.
        robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form& f) {
            robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
            robot.Click(*static_cast<TF_Titulo_Pagar_Detalhe&>(f).B_Sair);
        });
        robot.Click(*w.Avancar0);
        // With nothing saved the page is where it was: the button still advances, Cancel is still
        // open, and neither a title nor a tie exists.
        EXPECT_EQ(w.Avancar0->Caption(), "&Avançar");
        EXPECT_TRUE(w.Cancelar0->Enabled());
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO_PAGAR"), 0);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR"), 0);
        robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            // The title number is the one field typed by hand, since company, supplier and value
            // come from the context.
            robot.Replace(*d.DBEdit1, "DEV-50");
            robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
            robot.Click(*d.B_Grava);
        });
        robot.Click(*w.Avancar0);
        // A saved title turns the button into Conclude and closes the way back: Cancel and the
        // update button are both disabled.
        EXPECT_EQ(w.Avancar0->Caption(), "&Concluir");
        EXPECT_FALSE(w.Cancelar0->Enabled());
        EXPECT_FALSE(w.B_GerarPedido->Enabled());
        robot.Click(*w.Avancar0);
    });
    EXPECT_TRUE(contexto.concluido);
    ASSERT_NE(contexto.devolucao.idDevolucao, 0);
    // The title is reached through the row that ties it to the return, so one comparison proves
    // both the tie and the values: company 1, supplier 100, 371.25 and the typed number.
    EXPECT_EQ(Texto("SELECT T.CODIGO_EMPRESA || '/' || T.CODIGO_FORNECEDOR || '/' || TO_CHAR(T.VALOR, 'FM99990.00') || "
                    "'/' || T.NUMERO_TITULO FROM KORVA_FIN.TITULO_PAGAR T JOIN KORVA_VEN.DEVOLUCAO_PEDIDO_PAGAR D ON "
                    "D.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR WHERE D.ID_DEVOLUCAO_PEDIDO = " +
                    std::to_string(contexto.devolucao.idDevolucao)),
              "1/100/371.25/DEV-50");
}

// The tie alone: each call its own row (the sequence's key) of its return and title.
TEST_F(Assistente, LigacaoDoTituloAPagarUmaLinhaPorChamada) {
    // The function is static and gets plain keys, so it runs here without a window. Neither return
    // 30 nor title 700 is inserted by this test.
    TF_DevolucaoMercadoriaAssistente::LigaTituloPagar(30, 700);
    TF_DevolucaoMercadoriaAssistente::LigaTituloPagar(31, 701);
    // The leading 2 counts distinct keys, so two rows sharing one would show as 1. The pairs after
    // it are sorted by return, which keeps the text the same whatever order the rows are read in.
    EXPECT_EQ(Texto("SELECT COUNT(DISTINCT ID_DEVOLUCAO_PEDIDO_PAGAR) || ' ' || LISTAGG(ID_DEVOLUCAO_PEDIDO || ':' || "
                    "SEQUENCIAL_TITULO_PAGAR, ' ') WITHIN GROUP (ORDER BY ID_DEVOLUCAO_PEDIDO) FROM "
                    "KORVA_VEN.DEVOLUCAO_PEDIDO_PAGAR"),
              "2 30:700 31:701");
}

// Kind 8: the abatement order must be the client's and agent's with an open title.
TEST_F(Assistente, PedidoDeAbatimento) {
    // Of the candidates only order 61 meets every condition. Order 60 has the right client and
    // agent, but its title carries a settlement date.
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 2}, {"CODIGO_EMPRESA", 1}, {"VALOR", 980}});
    t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 2}, {"SEQUENCIAL_PEDIDO", 61}});
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 3}, {"CODIGO_EMPRESA", 1}, {"VALOR", 980},
                                          {"DATA_BAIXA", "01/03/2024"}});
    t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 3}, {"SEQUENCIAL_PEDIDO", 60}});
    for (int p : {62, 63}) {  // open titles, but of another client or another agent
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", p}, {"CODIGO_EMPRESA", 1}, {"VALOR", 500}});
        t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", p}, {"SEQUENCIAL_PEDIDO", p}});
    }
    {
        namespace sql = U_DevolucaoMercadoriaAssistente_sql;
        // The search statement is run by itself first, apart from the page: it should list the
        // same single order that the field accepts when typed.
        auto q = NovaQuery(sql::PesquisaPedidoAbatimento);
        q->ParamByName("CODIGO_CLIENTE")->SetAsInteger(10);
        q->ParamByName("CODIGO_REPRESENTANTE")->SetAsInteger(5);
        q->Open();
        std::string pedidos;
        for (; !q->Eof(); q->Next()) pedidos += q->Fields(0)->AsString() + " ";
        // The comparison covers the whole list, so a second order would fail it as well. The blank
        // at the end is the separator added after each key.
        EXPECT_EQ(pedidos, "61 ");
        auto m = NovaQuery(sql::PesquisaMotivo);
        m->Open();
        EXPECT_EQ(m->RecordCount(), 1);
        EXPECT_EQ(m->Fields(1)->AsString(), "AVARIA NA ENTREGA");
    }
    Mostra(8, 0, [&](TF_DevolucaoMercadoriaAssistente& w) {
        Motivo(w);
        robot.Click(*w.Avancar6);
        // Kind 8 puts page 10 between the reason and the update, because the abatement order has
        // to be known when the return is recorded.
        EXPECT_EQ(w.Notebook1->ActivePage(), w.Pagina10);
        EXPECT_FALSE(w.Avancar10->Enabled());
        w.CurrencyEdit2->SetValue(60);  // its only title is settled
        // Setting the value from code does not leave the field, so its exit handler, which checks
        // the order, is called by hand.
        w.CurrencyEdit2->OnExit(w.CurrencyEdit2);
        EXPECT_FALSE(w.Avancar10->Enabled());
        // Trying the refused orders before the accepted one shows that Forward opens for order 61
        // and not merely for any number typed.
        for (int outro : {62, 63}) {
            w.CurrencyEdit2->SetValue(outro);
            w.CurrencyEdit2->OnExit(w.CurrencyEdit2);
            EXPECT_FALSE(w.Avancar10->Enabled()) << outro;
        }
        w.CurrencyEdit2->SetValue(61);
        w.CurrencyEdit2->OnExit(w.CurrencyEdit2);
        EXPECT_TRUE(w.Avancar10->Enabled());
        robot.Click(*w.Avancar10);
        Atualiza(w);
        robot.Click(*w.Avancar0);
        // After the update kind 8 goes to page 5 for its instruction, not to page 1 as kind 0
        // does.
        EXPECT_EQ(w.Notebook1->ActivePage(), w.Pagina5);
        std::string preset;
        FechaInstrucao(&preset);
        robot.Click(*w.B_Instrucao5);
        EXPECT_EQ(preset, "15 OUTRA VENDA");
        robot.Click(*w.Concluir5);
    });
    EXPECT_EQ(Texto("SELECT TIPO_DEVOLUCAO || '/' || SEQUENCIAL_PEDIDO_ABATIMENTO FROM KORVA_VEN.DEVOLUCAO_PEDIDO"), "O/61");
}

// ---- the return detail --------------------------------------------------------------------

class DetalheDevolucao : public Assistente {
public:
    // Adds what the return detail reads: title 7 on order 50, both items already returned, an
    // instruction and the two commission species. The items are marked by SQL rather than through
    // the wizard, so these tests do not depend on its pages.
    void SetUp() override {
        Assistente::SetUp();
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 7}, {"NUMERO_TITULO", "1500-1"},
                                              {"CODIGO_EMPRESA", 1}, {"CODIGO_REPRESENTANTE", 5}, {"VALOR", 3671}});
        t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 7}, {"SEQUENCIAL_PEDIDO", 50}});
        t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET DESCONTO = 3, QUANTIDADE_DEVOLVIDA = 12.5, TIPO_DEVOLUCAO = 'D', "
               "CODIGO_MOTIVO_DEVOLUCAO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = 5001");
        // Item 5002 has an unknown type code and no reason. It must still be listed, so a reason
        // lookup that dropped unmatched items would change the row counts below.
        t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET DESCONTO = 1.5, QUANTIDADE_DEVOLVIDA = 4, TIPO_DEVOLUCAO = 'X' "
               "WHERE SEQUENCIAL_ITEM_PEDIDO = 5002");
        // Title 6 of order 61, by agent 6, with its note, instruction and commission entry:
        // none of it is title 7's.
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 6}, {"NUMERO_TITULO", "1600-1"},
                                              {"CODIGO_EMPRESA", 1}, {"CODIGO_REPRESENTANTE", 6}, {"VALOR", 900}});
        t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 6}, {"SEQUENCIAL_PEDIDO", 61}});
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 610}, {"NOTA_SAIDA", 1610}, {"CODIGO_EMPRESA", 1},
                                          {"SEQUENCIAL_PEDIDO", 61}});
        t.Insert("KORVA_FIN.INSTRUCAO_TITULO", {{"SEQUENCIAL_INSTRUCAO_RECEBER", 1}, {"CODIGO_INSTRUCAO_COBRANCA", 12},
                                                {"SEQUENCIAL_TITULO_RECEBER", 6}, {"DATA", "12/03/2024"}});
        t.Insert("KORVA_FIN.INSTRUCAO_TITULO", {{"SEQUENCIAL_INSTRUCAO_RECEBER", 2}, {"CODIGO_INSTRUCAO_COBRANCA", 11},
                                                {"SEQUENCIAL_TITULO_RECEBER", 7}, {"DATA", "13/03/2024"},
                                                {"COMPLEMENTO", "7,09"}});
        // A debit of another agent and order. If it were not filtered out, the reversal of 7.09
        // would show as 8.59.
        t.Insert("KORVA_FIN.CONTA_CORRENTE_AGENTE", {{"ID_CONTA_CORRENTE_AGENTE", 90}, {"CODIGO_REPRESENTANTE", 6},
                                                     {"SEQUENCIAL_PEDIDO", 61}, {"OPERACAO", "D"}, {"VALOR_BASE", 50},
                                                     {"VALOR_COMISSAO", 1.5}});
        t.Insert("KORVA_FIN.ESPECIE_COMISSAO", {{"ID_ESPECIE_COMISSAO", 1}, {"DESCRICAO", "VENDA"}, {"OPERACAO", "C"}});
        t.Insert("KORVA_FIN.ESPECIE_COMISSAO", {{"ID_ESPECIE_COMISSAO", 2}, {"DESCRICAO", "ESTORNO"}, {"OPERACAO", "D"}});
    }
    // Adds a commission entry of agent 5 on order 50. A species of 0 is stored as null, which
    // gives the tests an entry without species.
    void Entrada(int id, int especie, const char* operacao, double base, double aliquota, double valor) {
        t.Insert("KORVA_FIN.CONTA_CORRENTE_AGENTE",
                 {{"ID_CONTA_CORRENTE_AGENTE", id}, {"CODIGO_REPRESENTANTE", 5}, {"SEQUENCIAL_PEDIDO", 50},
                  {"ID_ESPECIE_COMISSAO", especie ? db::Value(especie) : db::Value()}, {"OPERACAO", operacao},
                  {"VALOR_BASE", base}, {"ALIQUOTA_COMISSAO", aliquota}, {"VALOR_COMISSAO", valor},
                  {"DATA_CRIACAO", "10/03/2024"}, {"USUARIO", "ANA"}});
    }
    std::unique_ptr<TF_AprovacaoTituloPagarDetalhe> Detalhe() {
        std::unique_ptr<TF_AprovacaoTituloPagarDetalhe> d(new TF_AprovacaoTituloPagarDetalhe(ui::Application, {7, 1, 0}));
        // Shown without blocking, so the test can read captions and queries while the window is
        // open. The caller owns it, and every call opens the queries afresh on the rows of that
        // moment.
        d->Show();
        return d;
    }
};

// The commission reversal as the window shows it: a credit of 3 % over 1,200.00 (36.00)
// and a reversal of 7.09; each returned item once per qualifying (reversal) entry.
TEST_F(DetalheDevolucao, TotaisDaComissao) {
    // The credits add up to 800 + 400 = 1,200.00 and 24 + 12 = 36.00. The reversal is 3 % of
    // 236.33, 7.0899 rounded to 7.09, and its base stays out of the total, which would otherwise
    // read 1.436,33.
    Entrada(1, 1, "C", 800.00, 3, 24.00);
    Entrada(2, 1, "C", 400.00, 3, 12.00);
    Entrada(3, 2, "D", 236.33, 3, 7.09);
    auto d = Detalhe();
    EXPECT_EQ(d->Q_Detalhes->RecordCount(), 1);
    EXPECT_EQ(d->txtPedido->Caption(), "50");
    EXPECT_EQ(d->txtNota->Caption(), "1500");
    EXPECT_EQ(d->txtAgente->Caption(), "00000005 - JOAO REPRESENTACOES");
    EXPECT_EQ(d->txtTitulo->Caption(), "1500-1");
    EXPECT_EQ(d->txtTotalBase->Caption(), "1.200,00");
    EXPECT_EQ(d->txtComissao->Caption(), "36,00");
    EXPECT_EQ(d->txtExtorno->Caption(), "7,09");
    EXPECT_EQ(d->Q_ContaCorrente->RecordCount(), 3);
    // The account lists all three entries, but the items are listed per qualifying entry: two
    // items times one reversal gives two rows. The check is fatal because the next lines read
    // those rows.
    ASSERT_EQ(d->Q_Comissao->RecordCount(), 2);
    d->Q_Comissao->First();
    EXPECT_EQ(d->Q_Comissao->FieldByName("TIPO")->AsString(), "Devolução");
    EXPECT_EQ(d->Q_Comissao->FieldByName("MOTIVO")->AsString(), "AVARIA NA ENTREGA");
    EXPECT_EQ(d->Q_Comissao->FieldByName("DESCONTO_COMISSAO")->DisplayText(), "7,09");
    // The total is the discounts of both items added, 3 + 1.5, and it appears on the row of the
    // first item.
    EXPECT_EQ(d->Q_Comissao->FieldByName("DESCONTO_TOTAL")->DisplayText(), "4,50");
    d->Q_Comissao->Next();
    EXPECT_EQ(d->Q_Comissao->FieldByName("TIPO")->AsString(), "");  // a code outside D, B, Q, R
    EXPECT_EQ(d->PageControl1->ActivePage(), d->tsInstrucoes);
    ASSERT_EQ(d->Q_Instrucao->RecordCount(), 1);
    EXPECT_EQ(d->Q_Instrucao->FieldByName("DESCRICAO")->AsString(), "ABATIMENTO");
    d->Q_ContaCorrente->First();
    EXPECT_EQ(d->Q_ContaCorrente->FieldByName("TIPO")->AsString(), "C");
    d->Q_ContaCorrente->Last();
    EXPECT_EQ(d->Q_ContaCorrente->FieldByName("TIPO")->AsString(), "D");
    EXPECT_TRUE(d->b_imprime->Enabled());
}

// Which entries list the items: none at all lists each once with 0; two qualifying ones
// (a reversal and an entry without species) list each twice; only credits list none.
TEST_F(DetalheDevolucao, ItensPorEntradaDeComissao) {
    {
        // The inner block closes this window before any entry is added. With no entries at all the
        // total's caption stays blank instead of showing a zero.
        auto d = Detalhe();
        EXPECT_EQ(d->Q_Comissao->RecordCount(), 2);
        EXPECT_EQ(d->Q_Comissao->FieldByName("DESCONTO_COMISSAO")->AsFloat(), 0);
        EXPECT_EQ(d->txtTotalBase->Caption(), "");
        EXPECT_EQ(d->Q_ContaCorrente->RecordCount(), 0);
    }
    Entrada(1, 1, "C", 1200.00, 3, 36.00);
    // A credit alone does not qualify, so the list goes from two rows to none as soon as the first
    // entry exists.
    EXPECT_EQ(Detalhe()->Q_Comissao->RecordCount(), 0);
    Entrada(2, 2, "D", 236.33, 3, 7.09);
    Entrada(3, 0, "D", 100.00, 3, 3.00);
    // Two items times two qualifying entries gives four rows; the credit of entry 1 adds none.
    EXPECT_EQ(Detalhe()->Q_Comissao->RecordCount(), 4);
    // An item without a discount was not returned.
    t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET DESCONTO = 0 WHERE SEQUENCIAL_ITEM_PEDIDO = 5002");
    // One item remains, listed once for each of the two qualifying entries.
    EXPECT_EQ(Detalhe()->Q_Comissao->RecordCount(), 2);
}

// The return type's caption per code, and each item once whatever the reasons registered.
TEST_F(DetalheDevolucao, TipoDaDevolucao) {
    // A second reason is registered so that a join without its condition would double the items;
    // the count has to stay at 2 for every code.
    t.Insert("KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA",
             {{"ID_MOTIVO_DEVOLUCAO_VENDA", 2}, {"DESCRICAO", "QUEBRA DE PESO"}, {"ATIVO", 1}});
    const std::pair<const char*, const char*> tipos[] = {
        {"D", "Devolução"}, {"B", "Bonificação"}, {"Q", "Quebra de Peso"}, {"R", "Refaturamento"}, {"O", ""}};
    for (const auto& [codigo, texto] : tipos) {
        t.Exec(std::string("UPDATE KORVA_VEN.ITEM_PEDIDO SET TIPO_DEVOLUCAO = '") + codigo +
               "' WHERE SEQUENCIAL_ITEM_PEDIDO = 5001");
        auto d = Detalhe();
        ASSERT_EQ(d->Q_Comissao->RecordCount(), 2) << codigo;
        // The first row is item 5001, the one whose code was just changed; item 5002 keeps its
        // unknown code and an empty caption throughout.
        d->Q_Comissao->First();
        EXPECT_EQ(d->Q_Comissao->FieldByName("TIPO")->AsString(), texto) << codigo;
    }
}

// Mode 1 (the return-order editor's order): "&Pedido" is disabled.
TEST_F(DetalheDevolucao, ModoHistoricoSemPedido) {
    std::unique_ptr<TF_AprovacaoTituloPagarDetalhe> d(new TF_AprovacaoTituloPagarDetalhe(ui::Application, {7, 1, 50}));
    // Set between construction and Show, because the window has to know its mode by the time it
    // opens.
    d->titulo_historico = true;
    d->Show();
    EXPECT_FALSE(d->b_imprime->Enabled());
    EXPECT_EQ(d->Q_Comissao->RecordCount(), 2);
}

// The return-order editor opened from an order history: "&Devolução" shows the return
// detail in mode 1, on the history's title and the editor's order, "&Pedido" disabled.
TEST_F(DetalheDevolucao, DevolucaoDoEditorAbreODetalhe) {
    Entrada(1, 2, "D", 236.33, 3, 7.09);
    devolucao::TContextoDevolucao devolvida;
    devolvida.empresa = 1;
    devolvida.pedidoDevolvido = 50;
    devolucao::TPedidoDevolucao registro(nullptr, devolvida);
    // The order is loaded before the editor is built on this record.
    registro.Abre(50);
    std::unique_ptr<TF_DevolucaoDigitacaoPedido> editor(new TF_DevolucaoDigitacaoPedido(ui::Application, registro, devolvida));
    // These two fields stand for the order history: the flag goes with the visible "&Devolução"
    // button, and the title is the one the detail must open on.
    editor->Historico_Pedido = true;
    editor->TituloHistorico = 7;
    // The checks on the detail sit in a handler that runs only if the window opens. Without this
    // flag they would be skipped silently and the test would still pass.
    bool mostrou = false;
    robot.OnModal("TF_DevolucaoDigitacaoPedido", [&](ui::Form&) {
        ASSERT_TRUE(editor->b_devolucao->Visible());
        // Registered from inside the editor's script, just before the click that opens the detail,
        // because the two modal windows are nested.
        robot.OnModal("TF_AprovacaoTituloPagarDetalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_AprovacaoTituloPagarDetalhe&>(f);
            mostrou = true;
            EXPECT_TRUE(d.titulo_historico);
            EXPECT_EQ(d.Pedido(), 50);
            EXPECT_EQ(d.txtTitulo->Caption(), "1500-1");
            EXPECT_FALSE(d.b_imprime->Enabled());
            EXPECT_EQ(d.Q_Comissao->RecordCount(), 2);
            EXPECT_EQ(d.txtExtorno->Caption(), "7,09");
            // The inner window closes first; only then does the click on `b_devolucao` return and
            // the editor can be closed in turn.
            robot.Click(*d.B_Sair);
        });
        robot.Click(*editor->b_devolucao);
        robot.Click(*editor->B_Sair);
    });
    // Opens the editor modally on the loaded record and returns once the script has closed it, so
    // the flag is final when it is checked.
    editor->AlteraRegistro(registro.Q_Pedido);
    EXPECT_TRUE(mostrou);
}

}  // namespace
