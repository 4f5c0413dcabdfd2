// The return-order editor through the robot, as the wizard opens it: a new order of the
// return, its items from the returned goods, the price check of an item's save, "Grava"
// with its released load list, and leaving with unpriced items or without items.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "returns/orders/U_DevolucaoDigitacaoPedido.h"
#include "returns/orders/tests/Devolucao.h"
#include "platform/ui/Grids.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"
#include "shell/dialogs/Dialogos.h"
#include "shell/dialogs/tests/PesquisaLiberada.h"
#include "shell/GlobalListas.h"
#include "shell/Variant.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

// Fixture shared by the tests: a database filled with master data, the UI robot, and one order
// record with the editor opened over it. A test hands Abre a script, which runs inside the
// editor's modal loop, so Abre returns after the window has closed and checks on the tables come
// after it. Messages and dialogs are announced to the robot before the action that raises them,
// because that action does not return until they are answered.
class JanelaPedidoDevolucao : public ::testing::Test {
public:
    testing_db::TestDatabase t;
    uitest::Robot robot;
    // Filled by Abre and handed to both the record and the editor. It stays a member because the
    // delivery date test builds a second editor from it after the first one is gone.
    devolucao::TContextoDevolucao contexto;
    // The record outlives the modal window, so its pedido and Q_Pedido can still be read once Abre
    // has returned.
    std::unique_ptr<devolucao::TPedidoDevolucao> registro;
    // Set by Abre and still valid after the window closes, which lets the tests read efetivado and
    // romaneio. Where Abre is called again, the test deletes it and clears it first.
    TF_DevolucaoDigitacaoPedido* editor = nullptr;

    void SetUp() override {
        // The clock stands at 13 March 2024, 10:00, so results do not depend on the day of the
        // run. The delivery dates picked later, the 15th and the 18th, lie after it.
        robot.SetNow(core::EncodeDate(2024, 3, 13) + core::EncodeTime(10, 0, 0));
        t.Database().Session().SetCompany(db::Value(1));
        // The master data is tied to the database user the tests are connected as, trimmed and in
        // upper case. Tests that add teams or companies for the clerk build the name in the same
        // way, so that the rows match.
        devolucao_teste::Cadastros(t, core::UpperCase(core::Trim(t.Scalar("SELECT USER FROM DUAL").Text())));
    }
    // What the wizard does for "Gerar Pedido": key 0 emptied, the returned order read, the
    // editor created over the record and its new order.
    void Abre(const std::string& tipo, bool semFaturamento, std::function<void(TF_DevolucaoDigitacaoPedido&)> roteiro) {
        contexto = devolucao_teste::Devolucao(tipo, semFaturamento);
        // This replaces the record of an earlier call, while an editor keeps working over the
        // record it was built on. A test that calls Abre in a loop therefore deletes its editor at
        // the end of a turn.
        registro = std::make_unique<devolucao::TPedidoDevolucao>(nullptr, contexto);
        // Key 0 collects the orders that go on the load list. Rows left from an earlier opening
        // would otherwise be counted with this one.
        LimpaClausulaIn(0);
        registro->Abre(50);
        editor = new TF_DevolucaoDigitacaoPedido(ui::Application, *registro, contexto);
        // The handler has to be registered before NovoRegistro, which shows the window and blocks
        // until it closes. The script is copied into the handler and receives the editor itself
        // instead of the generic form.
        robot.OnModal("TF_DevolucaoDigitacaoPedido", [&, roteiro](ui::Form&) { roteiro(*editor); });
        editor->NovoRegistro(registro->Q_Pedido);
    }
    // Fills the codes an order needs before it can be posted. The agent comes before the client,
    // because the client, table and species are checked against the agent as their edits are left.
    void Cabecalho(TF_DevolucaoDigitacaoPedido& f) {
        robot.Replace(*f.dbRepresentante, "5");
        robot.Replace(*f.dbCliente, "10");
        robot.Replace(*f.dbCategoria, "1");
        robot.Replace(*f.dbTabelaPreco, "2");
        robot.Replace(*f.dbCondicao, "3");
        robot.Replace(*f.dbEspecie, "7");
        // Focus has to leave the species edit, or its exit code would not run and its description
        // would stay unread. The category takes the focus because its code is already valid.
        robot.Focus(*f.dbCategoria);
    }
    // Leaving a changed order without saving it.
    void SaiSemGravar(TF_DevolucaoDigitacaoPedido& f) {
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*f.B_Sair);
    }
    // For counts and keys: the first column of the first row as an integer.
    std::int64_t N(const std::string& sql) { return t.Scalar(sql).Integer(); }
    double D(const std::string& sql) {
        const db::Value v = t.Scalar(sql);
        // A numeric column may come back as an integer when it has no decimals, such as a quantity
        // of 12, so both kinds are accepted and turned into a double.
        return v.IsInteger() ? double(v.Integer()) : v.Float();
    }
    // Reads the number at the moment of the call. After "Novo" it names the second order, so a
    // test that still needs the first must keep its number beforehand.
    std::string Pedido() const { return std::to_string(registro->pedido); }
};

// A re-invoicing from header to load list. The total is followed through the item changes: it
// starts as 12.5 × 18.90 + 3 × 5 × 9.00 = 236.25 + 135.00 = 371.25 and falls to 361.80 when the
// rump steak goes down to 12.
TEST_F(JanelaPedidoDevolucao, ItensUmaVezPrecoAoCentavoEGravaComRomaneio) {
    Abre("R", false, [&](TF_DevolucaoDigitacaoPedido& f) {
        EXPECT_EQ(f.Caption(), "Digitação Pedido");
        EXPECT_TRUE(f.pnlRegiao->Visible());
        EXPECT_FALSE(f.pnlEquipe->Visible());
        EXPECT_FALSE(f.b_Composicao->Enabled());
        EXPECT_FALSE(f.b_devolucao->Visible());
        EXPECT_TRUE(f.colUnidadeFaturamento->Visible());
        // The order has its number as soon as the window opens, before anything is posted.
        EXPECT_EQ(f.txtNumeroPedido->Caption(), Pedido());
        Cabecalho(f);
        // Each code shows what it names.
        EXPECT_EQ(f.txtRepresentante->Caption(), "JOAO");
        EXPECT_EQ(f.txtCliente->Caption(), "BOM CORTE");
        EXPECT_EQ(f.txtTabela->Caption(), "TABELA SERRA");
        EXPECT_EQ(f.txtCondicao->Caption(), "28 DIAS");
        EXPECT_EQ(f.txtEspecie->Caption(), "BOLETO");
        EXPECT_EQ(registro->Q_Pedido->FieldByName("FORMA_PEDIDO")->AsString(), "N");
        // The button posts the header and then brings the returned goods. It is disabled
        // afterwards so that the same goods cannot be added twice, and the composition button
        // becomes usable because there are items now.
        robot.Click(*f.b_adiciona);
        EXPECT_FALSE(f.b_adiciona->Enabled());
        EXPECT_TRUE(f.b_Composicao->Enabled());
        ASSERT_EQ(f.Q_Item_Pedido->RecordCount(), 2);
        EXPECT_EQ(f.txtValorTotal->Caption(), "371,25");
        // The link between return 900 and the new order is written together with the items,
        // exactly once.
        EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE ID_DEVOLUCAO_PEDIDO = 900 "
                    "AND SEQUENCIAL_PEDIDO = " + Pedido()),
                  1);
        // The rump steak a cent below its minimum is refused with the minimum named.
        ASSERT_TRUE(f.Q_Item_Pedido->Locate("SEQUENCIAL_PRODUTO", db::Value(101)));
        f.Q_Item_Pedido->Edit();
        f.Q_Item_Pedido->FieldByName("VALOR_UNITARIO")->SetAsFloat(18.89);
        // The minimum is 18.90, so 18.89 is the nearest price that must fail. A comparison with a
        // tolerance of a cent would let it through.
        robot.ExpectMessage(ui::mtWarning, "Valor unitário não pode ser menor que 18,90 !");
        // The refusal aborts the post and the dataset stays in edit, which is why the next values
        // are set below without another Edit. The table still holds 18.90.
        EXPECT_THROW(f.Q_Item_Pedido->Post(), core::EAbort);
        EXPECT_DOUBLE_EQ(D("SELECT VALOR_UNITARIO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = 101 "
                                  "AND SEQUENCIAL_PEDIDO = " + Pedido()),
                         18.90);
        // At the minimum it is saved at once; a re-invoicing keeps the returned item's table value.
        f.Q_Item_Pedido->FieldByName("VALOR_UNITARIO")->SetAsFloat(18.90);
        f.Q_Item_Pedido->FieldByName("QUANTIDADE")->SetAsFloat(12.0);
        f.Q_Item_Pedido->Post();
        // The save must leave the cursor on the same item, even if the items are read again to
        // refresh the total.
        EXPECT_EQ(f.Q_Item_Pedido->FieldByName("SEQUENCIAL_PRODUTO")->AsInteger(), 101);
        EXPECT_DOUBLE_EQ(D("SELECT QUANTIDADE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = 101 "
                                  "AND SEQUENCIAL_PEDIDO = " + Pedido()),
                         12.0);
        EXPECT_DOUBLE_EQ(D("SELECT VALOR_UNITARIO_TABELA FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = 101 "
                                  "AND SEQUENCIAL_PEDIDO = " + Pedido()),
                         21.50);
        EXPECT_EQ(f.txtValorTotal->Caption(), "361,80");  // 12 × 18.90 + 3 × 5 × 9.00
        // The grid takes no new row.
        EXPECT_THROW(f.Q_Item_Pedido->Append(), core::EAbort);
        // "Grava" closes the window, so this ends the script and lets Abre return.
        robot.Click(*f.B_Grava);
    });
    EXPECT_TRUE(editor->efetivado);
    // Fatal on purpose: the two queries below use this number, and with 0 they would fail without
    // telling why.
    ASSERT_GT(editor->romaneio, 0);
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = " + std::to_string(editor->romaneio) +
                " AND SEQUENCIAL_PEDIDO = " + Pedido()),
              1);
    // The released flag and the vehicle plate are joined into one text, so a single comparison
    // covers both: released, with the plate taken over into the load list.
    EXPECT_EQ(t.Scalar("SELECT LIBERADO || ' ' || PLACA_VEICULO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " +
                       std::to_string(editor->romaneio)).Text(),
              "1 IAB1C23");
}

// Leaving with an unpriced item. With semFaturamento true three items come instead of two, and the
// question about zero prices follows. "No" must change nothing; "Yes" must remove the order, its
// items and its link to the return.
TEST_F(JanelaPedidoDevolucao, SemValorPerguntaUmaVezEExcluiComOVinculo) {
    Abre("D", true, [&](TF_DevolucaoDigitacaoPedido& f) {
        Cabecalho(f);
        robot.Click(*f.b_adiciona);
        ASSERT_EQ(f.Q_Item_Pedido->RecordCount(), 3);
        // No leaves the window open with everything as it was.
        robot.ExpectMessage(ui::mtConfirmation,
                            "Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. "
                            "Deseja continuar?",
                            ui::mrNo);
        // The window stays: the robot plays on in it.
        robot.OnModal("TF_DevolucaoDigitacaoPedido", [&](ui::Form&) {
            EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " + Pedido()), 3);
            robot.ExpectMessage(ui::mtConfirmation,
                                "Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será "
                                "excluído. Deseja continuar?",
                                ui::mrYes);
            // The second attempt is answered with "Yes", and this time the window closes and the
            // order is deleted.
            robot.Click(*editor->B_Sair);
        });
        robot.Click(*f.B_Sair);
    });
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + Pedido()), 0);
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " + Pedido()), 0);
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = " + Pedido()), 0);
    // A deleted order leaves nothing to load, so no load list may have been made.
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO"), 0);
}

// Deleting the items one by one and leaving without any. No question is expected, since no
// unpriced item is left, and the posted header and its link must still be removed.
TEST_F(JanelaPedidoDevolucao, SemItensSaiComOVinculoESemRomaneio) {
    Abre("D", false, [&](TF_DevolucaoDigitacaoPedido& f) {
        Cabecalho(f);
        robot.Click(*f.b_adiciona);
        // This button deletes the current item. One of the two returned goods is now missing, so
        // adding is allowed again at once and does not wait for the list to be empty.
        robot.Click(*f.SpeedButton4);
        EXPECT_TRUE(f.b_adiciona->Enabled());
        robot.Click(*f.SpeedButton4);
        EXPECT_EQ(f.Q_Item_Pedido->RecordCount(), 0);
        // "Adiciona Itens" again brings both back, then both go again.
        robot.Click(*f.b_adiciona);
        // Two again and not three or four: adding after a deletion brings back the returned goods
        // without duplicates.
        EXPECT_EQ(f.Q_Item_Pedido->RecordCount(), 2);
        robot.Click(*f.SpeedButton4);
        robot.Click(*f.SpeedButton4);
        robot.Click(*f.B_Sair);
    });
    // The header had already been posted when the items were added, so leaving has to delete a
    // stored row and not merely cancel an insert.
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + Pedido()), 0);
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO"), 0);
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO"), 0);
}

// A header refused by the post must leave no trace: no order, items, link or entry under key 0.
// The case needs a wrong pair of client and agent that the exit checks let through.
TEST_F(JanelaPedidoDevolucao, RecusaDaPostagemNaoGravaNada) {
    // No client belongs to an agent now, so client 10 fails as soon as it is compared with agent
    // 5.
    t.Exec("DELETE FROM KORVA_FIN.CLIENTE_REPRESENTANTE");
    Abre("D", false, [&](TF_DevolucaoDigitacaoPedido& f) {
        // Typed before the agent, the client is refused by the post.
        robot.Replace(*f.dbCliente, "10");
        robot.Focus(*f.dbCategoria);  // where leaving the client goes
        // Typing the agent afterwards does not check the client again. The wrong pair therefore
        // reaches the post, which is the last place to stop it.
        robot.Replace(*f.dbRepresentante, "5");
        robot.Replace(*f.dbCategoria, "1");
        robot.Replace(*f.dbTabelaPreco, "2");
        robot.Replace(*f.dbCondicao, "3");
        robot.Replace(*f.dbEspecie, "7");
        robot.Focus(*f.dbCategoria);
        robot.ExpectMessage(ui::mtError, "Esse Cliente não é desse Representante!");
        robot.Click(*f.b_adiciona);
        // Still enabled, because the post failed before the returned goods were added.
        EXPECT_TRUE(f.b_adiciona->Enabled());
        SaiSemGravar(f);
    });
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO"), 0);
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO"), 0);
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO"), 0);
    // The order number enters the list of key 0 with a successful post. A number left here by a
    // refused one would put a missing order on the load list.
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0"), 0);
}

// Runs the same order for two commission types and looks at the table value stored with the item:
// null for type 1, filled for type 2.
TEST_F(JanelaPedidoDevolucao, ValorDeTabelaDaComissaoSobreTabela) {
    // Without the price check the table value is the check's minimum, 0, only for an agent
    // whose commission is composed over the table.
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET UTILIZA_TABELA_PRECO = 0");
    const struct {
        int tipo;
        bool zero;
    } casos[] = {{1, false}, {2, true}};
    for (const auto& c : casos) {
        // Set before Abre, so that the new editor and record work with this type of commission.
        t.Exec("UPDATE KORVA_FIN.REPRESENTANTE SET ID_TIPO_COMISSAO = " + std::to_string(c.tipo) +
               " WHERE CODIGO_REPRESENTANTE = 5");
        Abre("D", false, [&](TF_DevolucaoDigitacaoPedido& f) {
            Cabecalho(f);
            robot.Click(*f.b_adiciona);
            ASSERT_TRUE(f.Q_Item_Pedido->Locate("SEQUENCIAL_PRODUTO", db::Value(101)));
            f.Q_Item_Pedido->Edit();
            // Below the 18.90 that the price check enforces elsewhere, so the post succeeds only
            // because the check is switched off.
            f.Q_Item_Pedido->FieldByName("VALOR_UNITARIO")->SetAsFloat(18.00);  // no check: passes
            f.Q_Item_Pedido->Post();
            robot.Click(*f.B_Grava);
        });
        // Pedido() still names the order of this turn, because the record is replaced by the next
        // Abre and not before.
        const db::Value v = t.Scalar("SELECT VALOR_UNITARIO_TABELA FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = 101 "
                                     "AND SEQUENCIAL_PEDIDO = " + Pedido());
        EXPECT_EQ(v.IsNull(), !c.zero) << c.tipo;
        // The editor works over the record that the next Abre replaces, so it has to go first. The
        // pointer is cleared so that nothing uses it in between.
        delete editor;
        editor = nullptr;
    }
}

// "Grava" with an unpriced item, answered with "Yes", deletes the order and leaves key 0 empty.
// The window still counts as saved, but romaneio stays 0, and neither order 70 nor the entry under
// key 1 may lead to a load list.
TEST_F(JanelaPedidoDevolucao, GravaSemPedidoRestanteNaoCriaRomaneio) {
    // Other orders exist, one of them under another key of the list.
    devolucao_teste::PedidoGravado(t, 70);
    Abre("D", true, [&](TF_DevolucaoDigitacaoPedido& f) {
        // Order 70 is listed under key 1. Code that looked at the list without its key would find
        // an order to load here.
        InsereClausulaIn(1, Variant(std::int64_t{70}));
        Cabecalho(f);
        robot.Click(*f.b_adiciona);
        robot.ExpectMessage(ui::mtConfirmation,
                            "Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. "
                            "Deseja continuar?",
                            ui::mrYes);
        robot.Click(*f.B_Grava);
    });
    // The deletion does not turn the save into a cancel: efetivado is true while romaneio is 0, so
    // a caller has to look at both.
    EXPECT_TRUE(editor->efetivado);
    EXPECT_EQ(editor->romaneio, 0);
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO"), 0);
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + Pedido()), 0);
}

// Checks what the edits do when they are left with a wrong code: a message comes and the focus
// does not move, which TryFocus reports as false. A corrected code then lets the focus go on.
TEST_F(JanelaPedidoDevolucao, SaidaDosCodigosRecusaCondicaoEEspecie) {
    // Species 8 exists but is tied to nobody, so the refusals below come from the missing link and
    // not from an unknown code.
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 8}, {"DESCRICAO", "CARTEIRA"}, {"TIPO", "CA"}});
    Abre("D", false, [&](TF_DevolucaoDigitacaoPedido& f) {
        robot.Replace(*f.dbRepresentante, "5");
        robot.Replace(*f.dbCliente, "10");
        robot.Focus(*f.dbCategoria);
        // The only condition of the client's situation came with the client.
        EXPECT_EQ(f.txtCondicao->Caption(), "28 DIAS");
        robot.Replace(*f.dbCondicao, "4");  // another situation's condition
        robot.ExpectMessage(ui::mtError, "Esta Condição de Pagamento não é autorizada para este Cliente!");
        EXPECT_FALSE(robot.TryFocus(*f.dbEspecie));
        robot.Replace(*f.dbCondicao, "3");
        // Typing here moves the focus out of the condition edit, so the corrected condition 3 is
        // checked and accepted on the way.
        robot.Replace(*f.dbEspecie, "8");  // not the agent's
        robot.ExpectMessage(ui::mtError, "Essa Espécie de Pagamento não é desse Representante!");
        EXPECT_FALSE(robot.TryFocus(*f.dbCategoria));
        EXPECT_EQ(f.txtEspecie->Caption(), "");  // a refused species names nothing
        // A client with species of its own is checked against them.
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA_CLIENTE", {{"CODIGO_CLIENTE", 10}, {"ID_ESPECIE_COBRANCA", 8}});
        robot.Replace(*f.dbEspecie, "7");
        // The form learns on leaving the client whether the client has species of its own. The row
        // was inserted after the first visit, so the client edit has to be entered and left once
        // more.
        robot.Focus(*f.dbCliente);
        robot.Focus(*f.dbCategoria);
        robot.Focus(*f.dbEspecie);
        // The same species 7 that passed as the agent's is refused now: once a client has its own
        // species, the agent's no longer count.
        robot.ExpectMessage(ui::mtError, "Essa Espécie de Pagamento não é autorizada para este Cliente!");
        EXPECT_FALSE(robot.TryFocus(*f.dbCategoria));
        robot.Replace(*f.dbEspecie, "8");
        robot.Focus(*f.dbCategoria);
        // A table that is not the agent's is refused.
        robot.Replace(*f.dbTabelaPreco, "99");
        robot.ExpectMessage(ui::mtError, "Essa Tabela de Preço não pertence a este Representante!");
        EXPECT_FALSE(robot.TryFocus(*f.dbCategoria));
        // The description is cleared with the refusal, so the window does not show the old table's
        // name beside a wrong code.
        EXPECT_EQ(f.txtTabela->Caption(), "");
        robot.Replace(*f.dbTabelaPreco, "2");
        robot.Focus(*f.dbCategoria);
        EXPECT_EQ(f.txtTabela->Caption(), "TABELA SERRA");
        SaiSemGravar(f);
    });
}

// With the agent known, a client of somebody else is refused on leaving the edit and not first by
// the post.
TEST_F(JanelaPedidoDevolucao, ClienteDeOutroAgenteRecusadoAoSair) {
    // Agent 5 loses its clients and gets client 11 alone, so 10 is the wrong code and 11 the right
    // one.
    t.Exec("DELETE FROM KORVA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 5");
    t.Insert("KORVA_FIN.CLIENTE_REPRESENTANTE", {{"CODIGO_CLIENTE", 11}, {"CODIGO_REPRESENTANTE", 5}});
    Abre("D", false, [&](TF_DevolucaoDigitacaoPedido& f) {
        robot.Replace(*f.dbRepresentante, "5");
        robot.Replace(*f.dbCliente, "10");
        robot.ExpectMessage(ui::mtError, "Esse Cliente não é desse Representante!");
        EXPECT_FALSE(robot.TryFocus(*f.dbTabelaPreco));
        // Unlike a refused table or species, a refused client keeps its name on the screen, so the
        // clerk sees whom the code names.
        EXPECT_EQ(f.txtCliente->Caption(), "BOM CORTE");
        robot.Replace(*f.dbCliente, "11");
        robot.Focus(*f.dbCategoria);
        EXPECT_EQ(f.txtCliente->Caption(), "PAMPA");
        SaiSemGravar(f);
    });
}

// Runs the exit code of the header's edits over a table of cases. With one row in a master, a
// lookup that ignored its code would still look right; with two or more it shows the wrong name.
TEST_F(JanelaPedidoDevolucao, CadaCodigoMostraOQueNomeia) {
    // Second rows of every master, so that each lookup shows the one its code names.
    const std::string usuario = core::UpperCase(core::Trim(t.Scalar("SELECT USER FROM DUAL").Text()));
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 2}, {"RAZAO_SOCIAL", "FILIAL LITORAL LTDA"}});
    t.Insert("KORVA_VEN.TABELA_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 3}, {"DESCRICAO", "TABELA LITORAL"}});
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 8}, {"DESCRICAO", "CARTEIRA"}, {"TIPO", "CA"}});
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA_REPRES", {{"CODIGO_REPRESENTANTE", 6}, {"ID_ESPECIE_COBRANCA", 8}});
    t.Insert("KORVA_VEN.SECAO_COMERCIAL", {{"ID_SECAO_COMERCIAL", 8}, {"DESCRICAO", "ACOUGUES"}});
    t.Insert("KORVA_VEN.SECAO_COMERCIAL", {{"ID_SECAO_COMERCIAL", 9}, {"DESCRICAO", "MERCADOS"}});
    t.Insert("KORVA_VEN.EQUIPE_VENDA", {{"ID_EQUIPE_VENDA", 3}, {"CODIGO_EQUIPE_VENDA", 30}, {"DESCRICAO", "DE OUTRO"}});
    t.Insert("KORVA_VEN.EQUIPE_VENDA", {{"ID_EQUIPE_VENDA", 4}, {"CODIGO_EQUIPE_VENDA", 40}, {"DESCRICAO", "SERRA"}});
    t.Insert("KORVA_VEN.EQUIPE_VENDA", {{"ID_EQUIPE_VENDA", 5}, {"CODIGO_EQUIPE_VENDA", 50}, {"DESCRICAO", "LITORAL"}});
    t.Insert("KORVA_VEN.EQUIPE_VENDA_USUARIO", {{"ID_EQUIPE_VENDA", 3}, {"USERNAME", "OUTRO_USUARIO"}});
    t.Insert("KORVA_VEN.EQUIPE_VENDA_USUARIO", {{"ID_EQUIPE_VENDA", 4}, {"USERNAME", usuario}});
    t.Insert("KORVA_VEN.EQUIPE_VENDA_USUARIO", {{"ID_EQUIPE_VENDA", 5}, {"USERNAME", usuario}});
    // Condition 4 goes with situation 2. Without this change, client 11 would be refused that
    // condition.
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET SEQUENCIAL_SITUACAO_CLIENTE = 2 WHERE CODIGO_CLIENTE = 11");
    t.Insert("KORVA_FIN.CLIENTE_REPRESENTANTE", {{"CODIGO_CLIENTE", 11}, {"CODIGO_REPRESENTANTE", 6}});
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 2}, {"CODIGO_REPRESENTANTE", 6}});
    t.Insert("KORVA_VEN.TABELA_PRECO_REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 6}, {"SEQUENCIAL_TABELA_PRECO", 3}});
    // Client 11 buys as a market (section 9, which sells by table 3); section 8 is not its.
    t.Insert("KORVA_VEN.SECAO_COMERCIAL_CLIENTE",
             {{"CODIGO_CLIENTE", 11}, {"ID_SECAO_COMERCIAL", 9}, {"SEQUENCIAL_TABELA_PRECO", 3}});
    Abre("D", false, [&](TF_DevolucaoDigitacaoPedido& f) {
        db::Query& p = *registro->Q_Pedido;
        // The cases build on one another, so their order matters: agent 6 is set before client 11,
        // and that client before the condition and the sections, which depend on it. Two rows with
        // the same code check two fields filled by the same exit.
        const struct {
            ui::DBEdit* edit;
            const char* campo;
            int valor;
            const char* mostrado;  // the field the lookup fills
            const char* texto;
        } casos[] = {
            {f.dbEmpresa, "CODIGO_EMPRESA", 2, "RAZAO_SOCIAL", "FILIAL LITORAL LTDA"},
            {f.dbRegiao, "SEQUENCIAL_REGIAO_VENDA", 6, "REGIAO_VENDA", "LITORAL"},
            {f.dbEquipeVenda, "CODIGO_EQUIPE_VENDA", 50, "DESCRICAO_EQUIPE_VENDA", "LITORAL"},
            {f.dbEquipeVenda, "CODIGO_EQUIPE_VENDA", 30, "DESCRICAO_EQUIPE_VENDA", ""},  // another user's
            {f.dbRepresentante, "CODIGO_REPRESENTANTE", 6, "NOME_FANTASIA_REPRESENTANTE", "MARIA"},
            {f.dbRepresentante, "CODIGO_REPRESENTANTE", 6, "CODIGO_ENTIDADE_REPRESENTANTE", "506"},
            {f.dbCliente, "CODIGO_CLIENTE", 11, "NOME_FANTASIA_CLIENTE", "PAMPA"},
            {f.dbCliente, "CODIGO_CLIENTE", 11, "CODIGO_ENTIDADE_CLIENTE", "511"},
            {f.dbCategoria, "SEQUENCIAL_CATEGORIA_PEDIDO", 2, "DESCRICAO_CATEGORIA", "BONIFICACAO"},
            {f.dbTabelaPreco, "SEQUENCIAL_TABELA_PRECO", 3, "DESCRICAO_TABELA_PRECO", "TABELA LITORAL"},
            {f.dbCondicao, "SEQUENCIAL_CONDICAO_PAGAMENTO", 4, "DESCRICAO_CONDICAO_PAGAMENTO", "60 DIAS"},
            {f.dbEspecie, "ID_ESPECIE_COBRANCA", 8, "DESCRICAO_ESPECIE_COBRANCA", "CARTEIRA"},
            {f.dbSecao, "ID_SECAO_COMERCIAL", 9, "DESCRICAO_SECAO_COMERCIAL", "MERCADOS"},
            {f.dbSecao, "ID_SECAO_COMERCIAL", 9, "DESCRICAO_TABELA_PRECO", "TABELA LITORAL"},
            {f.dbSecao, "ID_SECAO_COMERCIAL", 8, "DESCRICAO_SECAO_COMERCIAL", ""},  // not the client's
        };
        for (const auto& c : casos) {
            p.FieldByName(c.campo)->SetAsInteger(c.valor);
            // The exit handler is called directly, with the edit as its sender, after the value is
            // set in the field. This avoids the focus moves of the robot, which would run the
            // exits of other edits as well.
            c.edit->OnExit(c.edit);
            // The code and the value are printed on failure, because the cases share this line.
            EXPECT_EQ(p.FieldByName(c.mostrado)->AsString(), c.texto) << c.campo << " " << c.valor;
        }
        SaiSemGravar(f);
    });
}

// ---- the header's rules ---------------------------------------------------------------

TEST_F(JanelaPedidoDevolucao, ClienteTrazSuaTabelaCondicaoEEspeciePadrao) {
    // Client 10 buys by its own table 2 and pays by its default species 7 (of two).
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET SEQUENCIAL_TABELA_PRECO = 2 WHERE CODIGO_CLIENTE = 10");
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 8}, {"DESCRICAO", "CARTEIRA"}, {"TIPO", "CA"}});
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA_CLIENTE", {{"CODIGO_CLIENTE", 10}, {"ID_ESPECIE_COBRANCA", 7}, {"PADRAO", 1}});
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA_CLIENTE", {{"CODIGO_CLIENTE", 10}, {"ID_ESPECIE_COBRANCA", 8}, {"PADRAO", 0}});
    Abre("D", false, [&](TF_DevolucaoDigitacaoPedido& f) {
        EXPECT_TRUE(f.B_TabelaPreco->Enabled());
        robot.Replace(*f.dbRepresentante, "5");
        robot.Replace(*f.dbCliente, "10");
        robot.Focus(*f.dbCategoria);  // where leaving the client goes
        EXPECT_EQ(f.txtTabela->Caption(), "TABELA SERRA");
        // The client's table is binding: the edit is locked and its search disabled, so the clerk
        // cannot choose another.
        EXPECT_TRUE(f.dbTabelaPreco->ReadOnly());
        EXPECT_FALSE(f.B_TabelaPreco->Enabled());
        EXPECT_EQ(f.txtCondicao->Caption(), "28 DIAS");
        EXPECT_EQ(f.txtEspecie->Caption(), "BOLETO");
        // 1 tells that the client has species of its own, which makes later checks and searches
        // use them instead of the agent's.
        EXPECT_EQ(f.especie_pagamento_cliente, 1);
        // The client's own table is not checked against the agent's when posted.
        t.Exec("DELETE FROM KORVA_VEN.TABELA_PRECO_REPRESENTANTE");
        // The category is the one code the client does not bring here, so it is still typed.
        robot.Replace(*f.dbCategoria, "1");
        robot.Click(*f.b_adiciona);
        EXPECT_EQ(f.Q_Item_Pedido->RecordCount(), 2);
        robot.Click(*f.B_Grava);
    });
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_TABELA_PRECO = 2 AND "
                "SEQUENCIAL_CONDICAO_PAGAMENTO = 3 AND ID_ESPECIE_COBRANCA = 7 AND SEQUENCIAL_PEDIDO = " + Pedido()),
              1);
}

// The counterpart: where the client's data give no single answer, nothing may be guessed. The
// description stays empty for each of the three, and the table can still be chosen freely.
TEST_F(JanelaPedidoDevolucao, ClienteSemPadraoUnicoNaoPreencheNada) {
    // A cancelled own table, two conditions for its situation, two default species.
    t.Insert("KORVA_VEN.TABELA_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 3}, {"DESCRICAO", "ANTIGA"}, {"CANCELADO", 1}});
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET SEQUENCIAL_TABELA_PRECO = 3 WHERE CODIGO_CLIENTE = 10");
    // The client's situation already has condition 3. With 4 beside it there are two, and neither
    // is filled in.
    t.Insert("KORVA_FIN.CONDICAO_SITUACAO", {{"SEQUENCIAL_SITUACAO_CLIENTE", 1}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", 4}});
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 8}, {"DESCRICAO", "CARTEIRA"}, {"TIPO", "CA"}});
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA_CLIENTE", {{"CODIGO_CLIENTE", 10}, {"ID_ESPECIE_COBRANCA", 7}, {"PADRAO", 1}});
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA_CLIENTE", {{"CODIGO_CLIENTE", 10}, {"ID_ESPECIE_COBRANCA", 8}, {"PADRAO", 1}});
    Abre("D", false, [&](TF_DevolucaoDigitacaoPedido& f) {
        robot.Replace(*f.dbRepresentante, "5");
        robot.Replace(*f.dbCliente, "10");
        robot.Focus(*f.dbCategoria);
        EXPECT_EQ(f.txtTabela->Caption(), "");
        // A cancelled table does not count as the client's own, so it must not lock the edit
        // either.
        EXPECT_TRUE(f.B_TabelaPreco->Enabled());
        EXPECT_FALSE(f.dbTabelaPreco->ReadOnly());
        EXPECT_EQ(f.txtCondicao->Caption(), "");
        EXPECT_EQ(f.txtEspecie->Caption(), "");
        SaiSemGravar(f);
    });
}

// A client with commercial sections gets one more step: the section panel appears on leaving the
// client, and the section chosen there sets the price table.
TEST_F(JanelaPedidoDevolucao, ClienteComSecoesMostraOPainelEASecaoDaATabela) {
    t.Insert("KORVA_VEN.SECAO_COMERCIAL", {{"ID_SECAO_COMERCIAL", 9}, {"DESCRICAO", "MERCADOS"}});
    t.Insert("KORVA_VEN.SECAO_COMERCIAL_CLIENTE",
             {{"CODIGO_CLIENTE", 10}, {"ID_SECAO_COMERCIAL", 9}, {"SEQUENCIAL_TABELA_PRECO", 2}});
    Abre("D", false, [&](TF_DevolucaoDigitacaoPedido& f) {
        EXPECT_FALSE(f.pnlSecao->Visible());
        robot.Replace(*f.dbRepresentante, "5");
        robot.Replace(*f.dbCliente, "10");
        // False here does not mean a refused client: the focus was sent to the section instead of
        // the category, and no message is expected.
        EXPECT_FALSE(robot.TryFocus(*f.dbCategoria));  // the section comes next
        EXPECT_TRUE(f.pnlSecao->Visible());
        EXPECT_TRUE(f.dbSecao->Focused());
        robot.Replace(*f.dbSecao, "9");
        robot.Focus(*f.dbCategoria);
        EXPECT_EQ(f.txtSecao->Caption(), "MERCADOS");
        EXPECT_EQ(f.txtTabela->Caption(), "TABELA SERRA");
        // The field is checked as well as the description, because the order is saved from the
        // field.
        EXPECT_EQ(registro->Q_Pedido->FieldByName("SEQUENCIAL_TABELA_PRECO")->AsInteger(), 2);
        SaiSemGravar(f);
    });
}

// When the connected user is an agent, the editor fills in that agent by itself. Type V is held to
// it, while S and G may change it. In all three cases the user may go on with its own agent even
// though the team does not match.
TEST_F(JanelaPedidoDevolucao, UsuarioAgenteNoFiltroEquipe) {
    // The clerk is agent 6's employee (not the first entity); orders are entered by sales team,
    // and the clerk's team is one the agent is not in.
    t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET ID_ENTIDADE = 506");
    t.Insert("KORVA_VEN.EQUIPE_VENDA", {{"ID_EQUIPE_VENDA", 3}, {"CODIGO_EQUIPE_VENDA", 30}, {"DESCRICAO", "SERRA"}});
    t.Insert("KORVA_VEN.EQUIPE_VENDA_USUARIO",
             {{"ID_EQUIPE_VENDA", 3}, {"USERNAME", core::UpperCase(core::Trim(t.Scalar("SELECT USER FROM DUAL").Text()))}});
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E'");
    const struct {
        const char* tipo;
        bool livre;
    } casos[] = {{"V", false}, {"S", true}, {"G", true}};
    dialogs::CriaPesquisasGlobais(ui::Application);
    for (const auto& c : casos) {
        // The type is changed before Abre because the editor decides when it opens whether the
        // agent is locked.
        t.Exec(std::string("UPDATE KORVA_FIN.REPRESENTANTE SET TIPO_AGENTE = '") + c.tipo + "' WHERE CODIGO_REPRESENTANTE = 6");
        Abre("D", false, [&](TF_DevolucaoDigitacaoPedido& f) {
            EXPECT_TRUE(f.pnlEquipe->Visible());
            EXPECT_TRUE(f.vRepresentanteDigitando);
            EXPECT_EQ(f.vCodigoRepresentanteConectado, 6);
            EXPECT_EQ(f.txtRepresentante->Caption(), "MARIA") << c.tipo;
            EXPECT_EQ(registro->Q_Pedido->FieldByName("CODIGO_REPRESENTANTE")->AsInteger(), 6);
            // The entity 506 links the employee to agent 6, and the order stores it beside the
            // agent's code.
            EXPECT_EQ(registro->Q_Pedido->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE")->AsInteger(), 506);
            // An order typed by an agent is marked "S", where the clerk's order in the first test
            // is marked "N".
            EXPECT_EQ(registro->Q_Pedido->FieldByName("FORMA_PEDIDO")->AsString(), "S");
            EXPECT_EQ(f.dbRepresentante->ReadOnly(), !c.livre) << c.tipo;
            EXPECT_EQ(f.B_Representante->Enabled(), c.livre) << c.tipo;
            // A locked agent has no search: F3 opens nothing.
            if (!c.livre) robot.Press(*f.dbRepresentante, ui::VK_F3);
            else robot.Focus(*f.dbRepresentante);
            // Leaving its own agent warns an agent of another team, and lets it go on.
            robot.ExpectMessage(ui::mtWarning,
                                "Este representante não existe ou não está relacionado\ncom a Equipe de Venda informada !");
            // Focus and not TryFocus: the warning is shown, but the focus really moves. For a user
            // who is no agent, the same warning holds the focus back.
            robot.Focus(*f.dbCliente);
            SaiSemGravar(f);
        });
        delete editor;
        editor = nullptr;
    }
    // Frees the search dialogs made before the loop; the editors of the three turns shared them.
    dialogs::LiberaPesquisasGlobais();
}

// The user is an employee without an agent, so the agent stays empty and free to choose. By sales
// team the choice passes two conditions: the agent is in a team of the user, and in the team of
// the order if one is given.
TEST_F(JanelaPedidoDevolucao, UsuarioQueNaoEAgenteEscolheOAgente) {
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E'");
    // Another employee is agent 5; the clerk is none.
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 2}, {"USERNAME", "JOAO_AGENTE"}, {"ID_ENTIDADE", 505}});
    Abre("D", false, [&](TF_DevolucaoDigitacaoPedido& f) {
        EXPECT_FALSE(f.vRepresentanteDigitando);
        EXPECT_TRUE(registro->Q_Pedido->FieldByName("CODIGO_REPRESENTANTE")->IsNull());
        EXPECT_FALSE(f.dbRepresentante->ReadOnly());
        EXPECT_TRUE(f.B_Representante->Enabled());
        // By sales team, the agent must be of a team of the clerk's: agent 5 is only in
        // another user's team (50), the clerk's team 30 has agent 6.
        const std::string usuario = core::UpperCase(core::Trim(t.Scalar("SELECT USER FROM DUAL").Text()));
        const struct {
            int id, codigo;
            const char* usuario;
            int agente;
        } equipes[] = {{3, 30, usuario.c_str(), 6}, {4, 40, usuario.c_str(), 0}, {5, 50, "OUTRO_USUARIO", 5}};
        // Team 40 gets no member at first, as its agent is 0. That leaves agent 5 in the other
        // user's team 50 and nowhere else.
        for (const auto& e : equipes) {
            t.Insert("KORVA_VEN.EQUIPE_VENDA", {{"ID_EQUIPE_VENDA", e.id}, {"CODIGO_EQUIPE_VENDA", e.codigo}});
            t.Insert("KORVA_VEN.EQUIPE_VENDA_USUARIO", {{"ID_EQUIPE_VENDA", e.id}, {"USERNAME", e.usuario}});
            if (e.agente)
                t.Insert("KORVA_VEN.EQUIPE_VENDA_MEMBRO", {{"ID_EQUIPE_VENDA", e.id}, {"CODIGO_REPRESENTANTE", e.agente}});
        }
        robot.Replace(*f.dbRepresentante, "5");
        robot.ExpectMessage(ui::mtWarning,
                            "Este representante não existe ou não está relacionado\ncom a Equipe de Venda informada !");
        // The order has no team yet, so this refusal comes from the first condition: none of the
        // user's teams, 30 and 40, has agent 5.
        EXPECT_FALSE(robot.TryFocus(*f.dbCliente));
        // In the clerk's team 40 it is the clerk's, but not of the order's team 30.
        t.Insert("KORVA_VEN.EQUIPE_VENDA_MEMBRO", {{"ID_EQUIPE_VENDA", 4}, {"CODIGO_REPRESENTANTE", 5}});
        // Set in the field, so that the team edit's own exit does not run and only the agent's
        // check is at work.
        registro->Q_Pedido->FieldByName("CODIGO_EQUIPE_VENDA")->SetAsInteger(30);
        robot.ExpectMessage(ui::mtWarning,
                            "Este representante não existe ou não está relacionado\ncom a Equipe de Venda informada !");
        EXPECT_FALSE(robot.TryFocus(*f.dbCliente));
        registro->Q_Pedido->FieldByName("CODIGO_EQUIPE_VENDA")->SetAsInteger(40);
        // With the order in team 40, both conditions hold for agent 5 and the focus moves on.
        robot.Focus(*f.dbCliente);
        EXPECT_EQ(f.txtRepresentante->Caption(), "JOAO");
        SaiSemGravar(f);
    });
}

// A user who may not see all orders is held to the regions assigned to it: 6 is refused, 4 passes.
// Region 0 passes too and stands for no region, so it shows no name.
TEST_F(JanelaPedidoDevolucao, RegiaoDeQuemNaoVeTodosOsPedidos) {
    t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 0");
    t.Insert("KORVA_FIN.REGIAO_USUARIO", {{"CODIGO_REGIAO_VENDA", 6}, {"USUARIO", "OUTRO_USUARIO"}});
    Abre("D", false, [&](TF_DevolucaoDigitacaoPedido& f) {
        robot.Replace(*f.dbRegiao, "6");  // not one of the clerk's, but another user's
        // The focus is held without a message being expected, unlike the refusals of the other
        // codes.
        EXPECT_FALSE(robot.TryFocus(*f.dbRepresentante));
        EXPECT_EQ(f.txtRegiao->Caption(), "");
        robot.Replace(*f.dbRegiao, "4");
        robot.Focus(*f.dbRepresentante);
        EXPECT_EQ(f.txtRegiao->Caption(), "SERRA GAUCHA");
        robot.Replace(*f.dbRegiao, "0");
        robot.Focus(*f.dbRepresentante);
        EXPECT_EQ(f.txtRegiao->Caption(), "");
        SaiSemGravar(f);
    });
}

// The category edit follows vFiltroCategoriaVenda. The script starts with the agent's categories,
// then sets 1, where the client's decide alone, and 2, where either is enough.
TEST_F(JanelaPedidoDevolucao, CategoriaDeOutroAgenteRecusadaAoSair) {
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"DESCRICAO", "TROCA"}});
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"CODIGO_REPRESENTANTE", 6}});
    Abre("D", false, [&](TF_DevolucaoDigitacaoPedido& f) {
        robot.Replace(*f.dbRepresentante, "5");
        // The agent's category open to another company passes here; the post refuses it.
        robot.Replace(*f.dbCategoria, "2");
        robot.Focus(*f.dbTabelaPreco);
        EXPECT_EQ(f.txtCategoria->Caption(), "BONIFICACAO");
        robot.Replace(*f.dbCategoria, "3");
        robot.ExpectMessage(ui::mtWarning, "Essa Categoria não pertence a este Cliente ou Representante!");
        EXPECT_FALSE(robot.TryFocus(*f.dbTabelaPreco));
        // By the client's categories, another of the client's is not this one.
        f.vFiltroCategoriaVenda = 1;
        // Set in the field and not typed, so the client's exit does not run and change other parts
        // of the header.
        registro->Q_Pedido->FieldByName("CODIGO_CLIENTE")->SetAsInteger(10);
        // Category 2 becomes the client's while 3 is in the edit. A check that merely asked
        // whether the client has some category would pass here; the code itself has to match.
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 2}, {"CODIGO_CLIENTE", 10}});
        robot.ExpectMessage(ui::mtWarning, "Essa Categoria não pertence a este Cliente ou Representante!");
        EXPECT_FALSE(robot.TryFocus(*f.dbTabelaPreco));
        // The client's category passes where the filter takes the client's too.
        f.vFiltroCategoriaVenda = 2;
        // Category 3 is still not agent 5's. It passes through the client's link, which is enough
        // with filter 2.
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"CODIGO_CLIENTE", 10}});
        robot.Focus(*f.dbTabelaPreco);
        EXPECT_EQ(f.txtCategoria->Caption(), "TROCA");
        SaiSemGravar(f);
    });
}

// The check box governs the delivery date: ticked, it opens the date edit and puts the focus
// there; cleared, it empties the field. The last part saves a date and opens the order again to
// see the box follow the stored value.
TEST_F(JanelaPedidoDevolucao, DataEntregaPelaCaixa) {
    Abre("D", false, [&](TF_DevolucaoDigitacaoPedido& f) {
        EXPECT_FALSE(f.cbDataEntrega->Checked());
        EXPECT_FALSE(f.dbDataEntrega->Enabled());
        robot.Click(*f.cbDataEntrega);
        EXPECT_TRUE(f.dbDataEntrega->Enabled());
        EXPECT_TRUE(f.dbDataEntrega->Focused());
        robot.PickDate(*f.dbDataEntrega, core::EncodeDate(2024, 3, 15));
        EXPECT_DOUBLE_EQ(registro->Q_Pedido->FieldByName("DATA_ENTREGA")->AsFloat(), core::EncodeDate(2024, 3, 15));
        // Cleared, the date goes and the agent is next on a new order.
        robot.Click(*f.cbDataEntrega);
        EXPECT_FALSE(f.dbDataEntrega->Enabled());
        EXPECT_TRUE(registro->Q_Pedido->FieldByName("DATA_ENTREGA")->IsNull());
        EXPECT_TRUE(f.dbRepresentante->Focused());
        robot.Click(*f.cbDataEntrega);
        // Another day than the first time, so that the saved date can only be the one picked last.
        robot.PickDate(*f.dbDataEntrega, core::EncodeDate(2024, 3, 18));
        Cabecalho(f);
        robot.Click(*f.b_adiciona);
        robot.Click(*f.B_Grava);
    });
    EXPECT_EQ(t.Scalar("SELECT TO_CHAR(DATA_ENTREGA, 'DD/MM/YYYY') FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                       Pedido()).Text(),
              "18/03/2024");
    // Reopened to be viewed, the box shows the date it has.
    delete editor;
    editor = nullptr;
    registro->Abre(registro->pedido);
    auto* visto = new TF_DevolucaoDigitacaoPedido(ui::Application, *registro, contexto);
    // The handler captures visto, so the form must exist already, and it has to be registered
    // before AlteraRegistro shows the window.
    robot.OnModal("TF_DevolucaoDigitacaoPedido", [&](ui::Form&) {
        EXPECT_TRUE(visto->cbDataEntrega->Checked());
        EXPECT_TRUE(visto->dbDataEntrega->Enabled());
        robot.Click(*visto->B_Sair);
    });
    visto->AlteraRegistro(registro->Q_Pedido);
    delete visto;
}

// Which discounts can be typed depends on the agent and, for the special one, on the client as
// well. Agent 7 gives none, so the whole tab stays hidden; agent 5 gives the promotional and the
// special one but not the financial one.
TEST_F(JanelaPedidoDevolucao, DescontosQueOAgenteEOClientePermitem) {
    t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 7}, {"NOME", "SEM DESCONTO"}, {"NOME_FANTASIA", "SEM"}});
    t.Exec("UPDATE KORVA_FIN.REPRESENTANTE SET DESCONTO_PROMOCIONAL = 1, DESCONTO_ESPECIAL = 1 "
           "WHERE CODIGO_REPRESENTANTE = 5");
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET PERMITIR_DESCONTO_ESPECIAL = 1 WHERE CODIGO_CLIENTE = 10");
    Abre("D", false, [&](TF_DevolucaoDigitacaoPedido& f) {
        db::Query& p = *registro->Q_Pedido;
        EXPECT_FALSE(f.tsDescontos->TabVisible());  // a new order: no agent yet
        robot.Replace(*f.dbRepresentante, "7");
        robot.Focus(*f.dbCliente);
        EXPECT_FALSE(f.tsDescontos->TabVisible());
        // Going back to another agent shows that the tab is worked out anew when the agent is
        // left, and not once at opening.
        robot.Replace(*f.dbRepresentante, "5");
        robot.Focus(*f.dbCliente);
        EXPECT_TRUE(f.tsDescontos->TabVisible());
        EXPECT_TRUE(f.dbDescontoPromocional->Visible());
        EXPECT_FALSE(f.dbDescontoEspecial->Visible());  // the client is not known yet
        EXPECT_FALSE(f.dbDescontoFinanceiro->Visible());
        // A discount put in the field directly, since its edit is hidden. It must not survive in
        // the order unseen, so leaving the client sets it back to 0.
        p.FieldByName("DESCONTO_DUPLICATA")->SetAsFloat(2.5);
        robot.Replace(*f.dbCliente, "10");
        robot.Focus(*f.dbCategoria);
        EXPECT_TRUE(f.dbDescontoEspecial->Visible());
        EXPECT_TRUE(f.lblPctEspecial->Visible());
        EXPECT_FALSE(f.dbDescontoFinanceiro->Visible());
        EXPECT_DOUBLE_EQ(p.FieldByName("DESCONTO_DUPLICATA")->AsFloat(), 0);  // not the agent's to give
        SaiSemGravar(f);
    });
}

// The credit panel: what the client owes is the open part of its titles plus the cheques not yet
// cashed, and the balance is the credit limit less that debt. The rows are chosen so that a
// missing filter changes the sum.
TEST_F(JanelaPedidoDevolucao, SituacaoDoCliente) {
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET LIMITE_CREDITO = 10000, LIMITE_PEDIDO = 3000 WHERE CODIGO_CLIENTE = 10");
    // Open: 1,500.00 of a title of 2,000.00 and an untouched title of 350.40; a cheque of 480.00
    // still to be cashed; settled and other clients' are not its.
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 1}, {"CODIGO_CLIENTE", 10}, {"VALOR", 2000},
                                          {"VALOR_RECEBIDO", 500}});
    // No received value is given, so it is null. The title has to count in full, 350.40, and not
    // drop out of the sum.
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 2}, {"CODIGO_CLIENTE", 10}, {"VALOR", 350.40}});
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 3}, {"CODIGO_CLIENTE", 10}, {"VALOR", 900},
                                          {"VALOR_RECEBIDO", 900}});
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 4}, {"CODIGO_CLIENTE", 11}, {"VALOR", 777}});
    t.Insert("KORVA_FIN.CHEQUE_PRE", {{"ID_CHEQUE_PRE", 1}, {"CODIGO_CLIENTE", 10}, {"VALOR", 480}});
    // The settlement date takes this cheque out. If it counted, the debt would be 2,930.40.
    t.Insert("KORVA_FIN.CHEQUE_PRE", {{"ID_CHEQUE_PRE", 2}, {"CODIGO_CLIENTE", 10}, {"VALOR", 600}, {"DATA_BAIXA", "01/03/2024"}});
    t.Insert("KORVA_FIN.CHEQUE_PRE", {{"ID_CHEQUE_PRE", 3}, {"CODIGO_CLIENTE", 11}, {"VALOR", 50}});
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET SEQUENCIAL_SITUACAO_CLIENTE = 2 WHERE CODIGO_CLIENTE = 11");
    Abre("D", false, [&](TF_DevolucaoDigitacaoPedido& f) {
        EXPECT_EQ(f.txtLimiteCredito->Caption(), "");
        robot.Replace(*f.dbRepresentante, "5");
        robot.Replace(*f.dbCliente, "10");
        robot.Focus(*f.dbCategoria);
        EXPECT_EQ(f.txtSituacao->Caption(), "NORMAL");
        // The order limit is shown as it is; the balance is worked out from the credit limit:
        // 10,000.00 − 2,330.40 = 7,669.60.
        EXPECT_EQ(f.txtLimitePedido->Caption(), "3.000,00");
        EXPECT_EQ(f.txtLimiteCredito->Caption(), "10.000,00");
        EXPECT_EQ(f.txtDebito->Caption(), "2.330,40");  // 1,500.00 + 350.40 + 480.00
        EXPECT_EQ(f.txtSaldo->Caption(), "7.669,60");   // nothing pending yet
        // Another client shows its own: no limits, 777.00 + 50.00 owed.
        robot.Replace(*f.dbCliente, "11");
        robot.Focus(*f.dbCategoria);
        EXPECT_EQ(f.txtSituacao->Caption(), "ESPECIAL");
        // Limits that were not filled in count as 0, so the balance becomes 0 − 827.00 and is
        // shown as negative.
        EXPECT_EQ(f.txtLimiteCredito->Caption(), "0,00");
        EXPECT_EQ(f.txtDebito->Caption(), "827,00");
        EXPECT_EQ(f.txtSaldo->Caption(), "-827,00");
        SaiSemGravar(f);
    });
}

// The items grid at the keyboard: the line total is worked out on leaving the quantity or the
// price, and letters choose the unit in the unit's column.
TEST_F(JanelaPedidoDevolucao, UnidadePelasTeclasETotalDaLinhaAoSairDaColuna) {
    Abre("D", false, [&](TF_DevolucaoDigitacaoPedido& f) {
        Cabecalho(f);
        robot.Click(*f.b_adiciona);
        ASSERT_TRUE(f.Q_Item_Pedido->Locate("SEQUENCIAL_PRODUTO", db::Value(102)));
        // 3 boxes of 5 kg at 9.00 → 4 boxes: 4 × 5 × 9.00 on leaving the column.
        f.Q_Item_Pedido->Edit();
        f.Q_Item_Pedido->FieldByName("QUANTIDADE")->SetAsFloat(4);
        // Selecting one column and then another is what runs the exit of the first. VisivelDe
        // turns a column into its position among the visible ones, which is what the grid's index
        // expects.
        f.gridItens->SetSelectedIndex(f.VisivelDe(f.colQuantidade));
        f.gridItens->SetSelectedIndex(f.VisivelDe(f.colUnitario));
        EXPECT_DOUBLE_EQ(f.Q_Item_Pedido->FieldByName("VALOR_TOTAL")->AsFloat(), 180.00);
        // In the unit's column the keys choose the unit; others change nothing.
        const struct {
            const char* tecla;
            // The list runs on one item, so a row starts from the unit of the row before it. "x"
            // comes after "G" and must keep KG; "p" comes after "N" and must turn UN into KG
            // again.
            const char* unidade;
        } teclas[] = {{"k", "KG"}, {"u", "UN"}, {"G", "KG"}, {"x", "KG"}, {"N", "UN"}, {"p", "KG"}};
        f.gridItens->SetSelectedIndex(f.VisivelDe(f.colUnidade));
        for (const auto& c : teclas) {
            robot.Type(*f.gridItens, c.tecla);
            EXPECT_EQ(f.Q_Item_Pedido->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString(), c.unidade) << c.tecla;
        }
        // Back to units; by the kilo 4 × 9.00 on leaving the price.
        robot.Type(*f.gridItens, "u");
        f.gridItens->SetSelectedIndex(f.VisivelDe(f.colUnitario));
        // Changed in the field, so no key handler has a part in it. By the kilo the box weight of
        // 5 drops out: 4 × 9.00 = 36.00 instead of 180.00.
        f.Q_Item_Pedido->FieldByName("TIPO_UNIDADE_MEDIDA")->SetAsString("KG");
        f.gridItens->SetSelectedIndex(f.VisivelDe(f.colTotal));
        EXPECT_DOUBLE_EQ(f.Q_Item_Pedido->FieldByName("VALOR_TOTAL")->AsFloat(), 36.00);
        f.Q_Item_Pedido->Cancel();
        // A key in the unit's column edits the item; outside it, it does nothing to the unit.
        f.gridItens->SetSelectedIndex(f.VisivelDe(f.colUnidade));
        robot.Type(*f.gridItens, "k");
        // The key itself puts the dataset in edit; nobody called Edit after the Cancel above.
        EXPECT_EQ(f.Q_Item_Pedido->State(), db::DataSetState::Edit);
        EXPECT_EQ(f.Q_Item_Pedido->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString(), "KG");
        f.Q_Item_Pedido->Cancel();
        f.gridItens->SetSelectedIndex(f.VisivelDe(f.colDescricao));
        robot.Type(*f.gridItens, "k");
        // Back at the stored unit after the Cancel, and the "k" typed in the description column
        // does not change it.
        EXPECT_EQ(f.Q_Item_Pedido->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString(), "UN");
        robot.Click(*f.B_Grava);
    });
}

// The composition button replaces the current item by its components. An item without components
// raises a message and aborts, leaving the list as it was.
TEST_F(JanelaPedidoDevolucao, ComposicaoTrocaOItemPelosComponentes) {
    // The sausage box is made of rump steak and ribs; the rump steak has no components.
    t.Insert("KORVA_VEN.COMPOSICAO", {{"SEQUENCIAL_PRODUTO", 102}, {"SEQUENCIAL_PRODUTO_FILHO", 101}, {"QUANTIDADE", 2}});
    t.Insert("KORVA_VEN.COMPOSICAO", {{"SEQUENCIAL_PRODUTO", 102}, {"SEQUENCIAL_PRODUTO_FILHO", 103}, {"QUANTIDADE", 3}});
    // A composition of a product that is not in the order. A lookup without the product in its
    // condition would find this row.
    t.Insert("KORVA_VEN.COMPOSICAO", {{"SEQUENCIAL_PRODUTO", 104}, {"SEQUENCIAL_PRODUTO_FILHO", 103}, {"QUANTIDADE", 1}});
    Abre("D", false, [&](TF_DevolucaoDigitacaoPedido& f) {
        Cabecalho(f);
        robot.Click(*f.b_adiciona);
        ASSERT_TRUE(f.Q_Item_Pedido->Locate("SEQUENCIAL_PRODUTO", db::Value(101)));
        robot.ExpectMessage(ui::mtInformation, "Este produto não possui composição!");
        // Clicked on the button itself, so that the abort reaches the test as an exception.
        EXPECT_THROW(f.b_Composicao->Click(), core::EAbort);
        EXPECT_EQ(f.Q_Item_Pedido->RecordCount(), 2);
        ASSERT_TRUE(f.Q_Item_Pedido->Locate("SEQUENCIAL_PRODUTO", db::Value(102)));
        robot.Click(*f.b_Composicao);
        // The returned sausage is no longer among the items, so the button that brings the
        // returned goods is enabled again.
        EXPECT_TRUE(f.b_adiciona->Enabled());
        // The components come without a quantity, so the grid waits in the column to be filled in
        // next.
        EXPECT_EQ(f.gridItens->FocusedColumn(), f.colQuantidade);
        // The components have no price either, so leaving asks the same question as for unpriced
        // returned goods.
        robot.ExpectMessage(ui::mtConfirmation, "Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido "
                                                "será excluído. Deseja continuar?",
                            ui::mrYes);
        robot.Click(*f.B_Sair);
    });
}

// The same exchange seen in the tables: how the components are stored, and that another order with
// the same product keeps its item.
TEST_F(JanelaPedidoDevolucao, ComposicaoGravaOsComponentesSemValorNaUnidadeDoItem) {
    t.Insert("KORVA_VEN.COMPOSICAO", {{"SEQUENCIAL_PRODUTO", 102}, {"SEQUENCIAL_PRODUTO_FILHO", 101}, {"QUANTIDADE", 2}});
    t.Insert("KORVA_VEN.COMPOSICAO", {{"SEQUENCIAL_PRODUTO", 102}, {"SEQUENCIAL_PRODUTO_FILHO", 103}, {"QUANTIDADE", 3}});
    // Another order has an item of the sausage: it stays.
    devolucao_teste::PedidoGravado(t, 70);
    // Order 70 gets the returned goods by the same routine, so it holds product 102 too. A
    // deletion by product alone would hit it.
    devolucao::AdicionaItens(70, devolucao_teste::Devolucao("D"));
    Abre("D", false, [&](TF_DevolucaoDigitacaoPedido& f) {
        Cabecalho(f);
        robot.Click(*f.b_adiciona);
        ASSERT_TRUE(f.Q_Item_Pedido->Locate("SEQUENCIAL_PRODUTO", db::Value(102)));
        robot.Click(*f.b_Composicao);
        // Three rows: the returned rump steak, and the two components 101 and 103 in place of the
        // sausage.
        EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " + Pedido()), 3);
        EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = 102 AND SEQUENCIAL_PEDIDO = " +
                    Pedido()),
                  0);
        // The components: unpriced, uncounted, by the box as the sausage was, shipped by "B".
        EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = 103 AND QUANTIDADE = 0 AND "
                    "VALOR_UNITARIO = 0 AND TIPO_UNIDADE_MEDIDA = 'U' AND MODO_EMBARQUE = 'B' AND SEQUENCIAL_PEDIDO = " +
                    Pedido()),
                  1);
        // The component is not merged with the returned item of the same product: one row keeps
        // its price, the other waits for one.
        EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = 101 AND SEQUENCIAL_PEDIDO = " +
                    Pedido()),
                  2);
        EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = 102 AND SEQUENCIAL_PEDIDO = 70"), 1);
        robot.ExpectMessage(ui::mtConfirmation, "Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido "
                                                "será excluído. Deseja continuar?",
                            ui::mrYes);
        robot.Click(*f.B_Sair);
    });
    // Deleting this order with "Yes" must not touch the items of the other one.
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 70"), 2);
}

// Two orders for one return in a single opening of the window. "Novo" saves the first and starts
// the second in the same editor; "Grava" then puts both on one load list.
TEST_F(JanelaPedidoDevolucao, NovoGravaEComecaOutroEGravaPoeAmbosNoRomaneio) {
    // Declared outside the script because it is needed after the window has closed, when Pedido()
    // names the second order.
    std::int64_t primeiro = 0;
    Abre("R", false, [&](TF_DevolucaoDigitacaoPedido& f) {
        EXPECT_TRUE(f.B_Novo->Enabled());
        Cabecalho(f);
        robot.Click(*f.b_adiciona);
        primeiro = registro->pedido;
        robot.Click(*f.B_Novo);
        EXPECT_NE(registro->pedido, primeiro);
        // The new order is not stored yet, so the items are empty and the buttons are back in the
        // state of a fresh window.
        EXPECT_EQ(registro->Q_Pedido->State(), db::DataSetState::Insert);
        EXPECT_TRUE(f.b_adiciona->Enabled());
        EXPECT_FALSE(f.b_Composicao->Enabled());
        EXPECT_EQ(f.Q_Item_Pedido->RecordCount(), 0);
        EXPECT_EQ(f.txtNumeroPedido->Caption(), Pedido());
        Cabecalho(f);
        // Enter in the species brings the returned goods as the button does.
        robot.Press(*f.dbEspecie, ui::VK_RETURN);
        EXPECT_FALSE(f.b_adiciona->Enabled());
        EXPECT_EQ(f.Q_Item_Pedido->RecordCount(), 2);
        robot.Click(*f.B_Grava);
    });
    ASSERT_GT(editor->romaneio, 0);
    // The numbers are listed in the query, so 2 means that both orders carry this load list. The
    // list of key 0 kept the first one through "Novo".
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = " + std::to_string(editor->romaneio) +
                " AND SEQUENCIAL_PEDIDO IN (" + std::to_string(primeiro) + ", " + Pedido() + ")"),
              2);
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE ID_DEVOLUCAO_PEDIDO = 900"), 2);
}

// ---- searches ---------------------------------------------------------------------------

// What a search offers in a column of its grid, and the row chosen (-1: cancelled).
std::string Oferecidos(uitest::Robot& robot, std::function<void()> abre, int escolha, int coluna = 0) {
    // Filled while the dialog is open and complete when abre returns. It stays empty if the grid
    // has no rows. Cells are joined with a blank after each, so "4 6 " stands for two rows.
    std::string oferecidos;
    robot.OnModal("TF_PesquisaGlobal2", [&, escolha](ui::Form& d) {
        auto& grade = robot.Get<ui::DBGrid>(d, "DBGrid1");
        for (int i = 0; i < grade.RowCount(); ++i) oferecidos += grade.CellText(i, grade.Columns(coluna)) + " ";
        if (escolha < 0) {
            robot.Click(robot.Get(d, "B_Cancela"));
            return;
        }
        // The row is chosen by its position, counted from 0, and clicked in the first column
        // whatever column was read.
        robot.ClickCell(grade, escolha, grade.Columns(0));
        robot.Click(robot.Get(d, "B_OK"));
    });
    abre();
    return oferecidos;
}

// Goes through the header's searches and compares the rows offered with those the order permits.
// Around the permitted rows there are others that differ in one point: another agent, company or
// region, cancelled, or another client's.
TEST_F(JanelaPedidoDevolucao, PesquisasOferecemOQueOPedidoPermite) {
    const std::string usuario = core::UpperCase(core::Trim(t.Scalar("SELECT USER FROM DUAL").Text()));
    // Company 2 is not the clerk's.
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 2}, {"RAZAO_SOCIAL", "FILIAL LITORAL LTDA"}});
    t.Insert("KORVA.USUARIO_EMPRESA", {{"USERNAME", usuario}, {"CODIGO_EMPRESA", 1}});
    // Client 12 of the same region is of another agent.
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 12}, {"RAZAO_SOCIAL", "CASA DE CARNES LTDA"},
                                   {"NOME_FANTASIA", "ALFA CARNES"}, {"CGC", "04.252.011/0001-10"},
                                   {"SEQUENCIAL_SITUACAO_CLIENTE", 1}, {"SEQUENCIAL_REGIAO_VENDA", 4}});
    t.Insert("KORVA_FIN.CLIENTE_REPRESENTANTE", {{"CODIGO_CLIENTE", 12}, {"CODIGO_REPRESENTANTE", 6}});
    // Categories: 1 and 6 (defaults) and 5 (open to company 1) of agent 5, 4 of agent 6 and
    // of client 11, 3 (default) of client 10; 2 is open only to company 3.
    t.Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET CATEGORIA_DEFAULT = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    const struct {
        int codigo, padrao, permissao;
    } categorias[] = {{3, 1, 0}, {4, 0, 0}, {5, 0, 1}, {6, 1, 0}};
    for (const auto& c : categorias)
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", c.codigo}, {"DESCRICAO", "CATEGORIA"},
                                                {"CATEGORIA_DEFAULT", c.padrao}, {"PERMISSAO_EMPRESA", c.permissao}});
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO_EMPRESA", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 5}, {"CODIGO_EMPRESA", 1}});
    // Category 5 is open to company 1 and 6 has no company restriction, so both may be offered to
    // agent 5.
    for (int c : {5, 6})
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE", {{"SEQUENCIAL_CATEGORIA_PEDIDO", c}, {"CODIGO_REPRESENTANTE", 5}});
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 4}, {"CODIGO_REPRESENTANTE", 6}});
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"CODIGO_CLIENTE", 10}});
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 4}, {"CODIGO_CLIENTE", 11}});
    // Tables: 3 of agent 6, 4 cancelled and 5 of company 2, both of agent 5.
    const struct {
        int codigo;
        const char* descricao;
        int empresa, cancelado, agente;
    } tabelas[] = {{3, "TABELA LITORAL", 1, 0, 6}, {4, "TABELA ANTIGA", 1, 1, 5}, {5, "TABELA FILIAL", 2, 0, 5}};
    for (const auto& c : tabelas) {
        t.Insert("KORVA_VEN.TABELA_PRECO", {{"SEQUENCIAL_TABELA_PRECO", c.codigo}, {"DESCRICAO", c.descricao},
                                            {"CODIGO_EMPRESA", c.empresa}, {"CANCELADO", c.cancelado}});
        t.Insert("KORVA_VEN.TABELA_PRECO_REPRESENTANTE", {{"CODIGO_REPRESENTANTE", c.agente}, {"SEQUENCIAL_TABELA_PRECO", c.codigo}});
    }
    // Species of every kind for agent 5, one of agent 6's, and client 11's own.
    const struct {
        int codigo;
        const char* tipo;
        int agente;
    } especies[] = {{8, "CA", 5}, {9, "CH", 5}, {10, "AV", 5}, {11, "XX", 5}, {12, "CO", 6}};
    for (const auto& c : especies) {
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", c.codigo}, {"DESCRICAO", "ESPECIE"}, {"TIPO", c.tipo}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA_REPRES", {{"CODIGO_REPRESENTANTE", c.agente}, {"ID_ESPECIE_COBRANCA", c.codigo}});
    }
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA_CLIENTE", {{"CODIGO_CLIENTE", 11}, {"ID_ESPECIE_COBRANCA", 12}});
    // Sections: 9 of client 10, 8 of client 11.
    t.Insert("KORVA_VEN.SECAO_COMERCIAL", {{"ID_SECAO_COMERCIAL", 8}, {"DESCRICAO", "ACOUGUES"}});
    t.Insert("KORVA_VEN.SECAO_COMERCIAL", {{"ID_SECAO_COMERCIAL", 9}, {"DESCRICAO", "MERCADOS"}});
    t.Insert("KORVA_VEN.SECAO_COMERCIAL_CLIENTE", {{"CODIGO_CLIENTE", 10}, {"ID_SECAO_COMERCIAL", 9}});
    t.Insert("KORVA_VEN.SECAO_COMERCIAL_CLIENTE", {{"CODIGO_CLIENTE", 11}, {"ID_SECAO_COMERCIAL", 8}});
    // Agents of the regions: 5 and 6 of region 4, 7 of region 6 (the clerk's is 4, another
    // user's 6).
    t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 7}, {"NOME", "PEDRO"}, {"NOME_FANTASIA", "PEDRO"}});
    t.Insert("KORVA_FIN.REGIAO_REPRESENTANTE", {{"CODIGO_REGIAO_VENDA", 4}, {"CODIGO_REPRESENTANTE", 6}});
    t.Insert("KORVA_FIN.REGIAO_REPRESENTANTE", {{"CODIGO_REGIAO_VENDA", 6}, {"CODIGO_REPRESENTANTE", 7}});
    t.Insert("KORVA_FIN.REGIAO_USUARIO", {{"CODIGO_REGIAO_VENDA", 6}, {"USUARIO", "OUTRO_USUARIO"}});
    // Made before the window opens, as the search buttons use these shared dialogs; freed at the
    // end of the test.
    dialogs::CriaPesquisasGlobais(ui::Application);
    Abre("D", false, [&](TF_DevolucaoDigitacaoPedido& f) {
        db::Query& p = *registro->Q_Pedido;
        EXPECT_EQ(Oferecidos(robot, [&] { robot.Click(*f.B_Empresa); }, -1), "1 ");
        EXPECT_EQ(Oferecidos(robot, [&] { robot.Click(*f.B_Empresa); }, -1, 1), "[01] FRIGORIFICO SERRANO LTDA ");
        // Row 1 is region 6. Choosing it sets the region in the order, and the next search shows
        // that the agents follow it: region 6 has agent 7 alone.
        EXPECT_EQ(Oferecidos(robot, [&] { robot.Click(*f.B_Regiao); }, 1), "4 6 ");  // the clerk sees every order
        EXPECT_EQ(f.txtRegiao->Caption(), "LITORAL");
        EXPECT_EQ(Oferecidos(robot, [&] { robot.Click(*f.B_Representante); }, -1), "7 ");
        robot.Replace(*f.dbRegiao, "4");
        // With region 4 the list changes to 5 and 6. Row 0 makes agent 5 the agent of the order,
        // on which the searches below depend.
        EXPECT_EQ(Oferecidos(robot, [&] { robot.Press(*f.dbRepresentante, ui::VK_F3); }, 0), "5 6 ");
        EXPECT_EQ(f.txtRepresentante->Caption(), "JOAO");
        // Agent 5's clients of the order's region (client 11 has none), by trade name; F3
        // chooses, and leaving the client runs.
        robot.Focus(*f.dbCliente);
        // Client 12 has the right region but another agent, and client 11 has the agent but no
        // region, so one client is left.
        EXPECT_EQ(Oferecidos(robot, [&] { robot.Press(*f.dbCliente, ui::VK_F3); }, 0), "10 ");
        EXPECT_EQ(f.txtCliente->Caption(), "BOM CORTE");
        EXPECT_EQ(f.txtCondicao->Caption(), "28 DIAS");
        EXPECT_EQ(Oferecidos(robot, [&] { robot.Click(*f.B_Secao); }, 0, 1), "9 ");
        EXPECT_EQ(f.txtSecao->Caption(), "MERCADOS");
        // The categories: the agent's (default first), the client's, both tagged in either order.
        const struct {
            int filtro;
            const char* oferecidas;
        } listas[] = {{0, "6 1 5 "}, {1, "3 "}, {2, "6 1 5 3 "}, {3, "3 5 6 1 "}};
        // With 0 the defaults lead: 6 and 1, ordered by their descriptions CATEGORIA and VENDA,
        // then 5. With 2 the client's 3 follows the agent's. With 3 it leads, and 5 comes before
        // the default 6, so there the default has no say in the order.
        for (const auto& l : listas) {
            f.vFiltroCategoriaVenda = l.filtro;
            EXPECT_EQ(Oferecidos(robot, [&] { robot.Click(*f.B_Categoria); }, -1), l.oferecidas) << l.filtro;
        }
        f.vFiltroCategoriaVenda = 0;
        // Row 1 of that list is category 1, whose description is checked next.
        EXPECT_EQ(Oferecidos(robot, [&] { robot.Click(*f.B_Categoria); }, 1), "6 1 5 ");
        EXPECT_EQ(f.txtCategoria->Caption(), "VENDA");
        // The agent's tables not cancelled; of the order's company where tables are a company's.
        EXPECT_EQ(Oferecidos(robot, [&] { robot.Click(*f.B_TabelaPreco); }, -1), "TABELA SERRA TABELA FILIAL ");
        f.tabela_preco_descentralizada = 1;
        EXPECT_EQ(Oferecidos(robot, [&] { robot.Click(*f.B_TabelaPreco); }, -1), "TABELA SERRA ");
        EXPECT_EQ(Oferecidos(robot, [&] { robot.Click(*f.B_Condicao); }, -1), "28 DIAS ");
        // The kinds are shown as words, and a kind without one is shown by its code, so "XX" is
        // not lost from the list.
        EXPECT_EQ(Oferecidos(robot, [&] { robot.Click(*f.B_Especie); }, -1, 2),
                  "Cobrança Carteira Cheque-Pré À Vista XX ");
        EXPECT_EQ(Oferecidos(robot, [&] { robot.Click(*f.B_Especie); }, 0, 1), "7 8 9 10 11 ");
        EXPECT_EQ(f.txtEspecie->Caption(), "BOLETO");
        // A client with its own species is offered those.
        p.FieldByName("CODIGO_CLIENTE")->SetAsInteger(11);
        f.especie_pagamento_cliente = 1;
        EXPECT_EQ(Oferecidos(robot, [&] { robot.Click(*f.B_Especie); }, -1, 1), "12 ");
        SaiSemGravar(f);
    });
    dialogs::LiberaPesquisasGlobais();
}

// The header's searches make the shared dialog again once the one they showed was freed
// elsewhere.
TEST_F(JanelaPedidoDevolucao, UmaPesquisaDepoisDeLiberadoODialogoFazOutro) {
    Abre("D", false, [&](TF_DevolucaoDigitacaoPedido& f) {
        // Two buttons are enough to cover searches that share the one dialog held in
        // F_PesquisaGlobal2.
        const std::pair<const char*, ui::SpeedButton*> botoes[] = {{"empresa", f.B_Empresa}, {"regiao", f.B_Regiao}};
        for (const auto& [nome, botao] : botoes) {
            SCOPED_TRACE(nome);
            // The helper gets the dialog's global pointer and the click that opens the search. The
            // button is copied by name into the lambda because a structured binding cannot be
            // captured implicitly in every language standard.
            dialogs_teste::PesquisaDepoisDeLiberada(robot, F_PesquisaGlobal2, "TF_PesquisaGlobal2",
                                                    [&, botao = botao] { robot.Click(*botao); });
        }
        SaiSemGravar(f);
    });
    // The last search made a dialog that nobody else frees here, so it is freed and the pointer
    // cleared for the tests that follow.
    ui::FreeAndNil(F_PesquisaGlobal2);
}

// The searches for a user who works by sales team and may not see all orders. First the teams
// limit the agents, then, with the filter switched to regions, the user's regions do.
TEST_F(JanelaPedidoDevolucao, PesquisasPorEquipeEDeQuemNaoVeTodos) {
    const std::string usuario = core::UpperCase(core::Trim(t.Scalar("SELECT USER FROM DUAL").Text()));
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E'");
    t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 0");
    t.Insert("KORVA_FIN.REGIAO_USUARIO", {{"CODIGO_REGIAO_VENDA", 6}, {"USUARIO", "OUTRO_USUARIO"}});
    t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 7}, {"NOME", "PEDRO"}, {"NOME_FANTASIA", "PEDRO"}});
    t.Insert("KORVA_FIN.REGIAO_REPRESENTANTE", {{"CODIGO_REGIAO_VENDA", 6}, {"CODIGO_REPRESENTANTE", 7}});
    // The clerk's teams ZETA (30: agent 5) and ALFA (40: agent 6); another user's 50 (agent 7).
    const struct {
        int id, codigo;
        const char* descricao;
        const char* usuario;
        int agente;
    } equipes[] = {{3, 30, "ZETA", usuario.c_str(), 5}, {4, 40, "ALFA", usuario.c_str(), 6},
                   {5, 50, "BETA", "OUTRO_USUARIO", 7}};
    for (const auto& e : equipes) {
        t.Insert("KORVA_VEN.EQUIPE_VENDA", {{"ID_EQUIPE_VENDA", e.id}, {"CODIGO_EQUIPE_VENDA", e.codigo},
                                            {"DESCRICAO", e.descricao}});
        t.Insert("KORVA_VEN.EQUIPE_VENDA_USUARIO", {{"ID_EQUIPE_VENDA", e.id}, {"USERNAME", e.usuario}});
        t.Insert("KORVA_VEN.EQUIPE_VENDA_MEMBRO", {{"ID_EQUIPE_VENDA", e.id}, {"CODIGO_REPRESENTANTE", e.agente}});
    }
    dialogs::CriaPesquisasGlobais(ui::Application);
    Abre("D", false, [&](TF_DevolucaoDigitacaoPedido& f) {
        db::Query& p = *registro->Q_Pedido;
        EXPECT_EQ(Oferecidos(robot, [&] { robot.Click(*f.B_Equipe); }, -1), "40 30 ");  // by description
        // Without a team in the order, the agents of both the user's teams are offered. Agent 7,
        // in the other user's team, is not.
        EXPECT_EQ(Oferecidos(robot, [&] { robot.Click(*f.B_Representante); }, -1), "5 6 ");
        EXPECT_EQ(Oferecidos(robot, [&] { robot.Click(*f.B_Equipe); }, 0), "40 30 ");
        EXPECT_EQ(p.FieldByName("CODIGO_EQUIPE_VENDA")->AsInteger(), 40);
        // Team 40 was chosen just before and has agent 6 alone, so the list shrinks to it.
        EXPECT_EQ(Oferecidos(robot, [&] { robot.Click(*f.B_Representante); }, -1), "6 ");
        // The regions of the clerk who does not see every order; by region, that region's
        // agents only where it is the clerk's.
        f.vFiltro_digitacao_pedido = "R";
        f.pnlRegiao->SetVisible(true);
        EXPECT_EQ(Oferecidos(robot, [&] { robot.Click(*f.B_Regiao); }, -1), "4 ");
        p.FieldByName("SEQUENCIAL_REGIAO_VENDA")->SetAsInteger(6);
        // Region 6 does have agent 7, but it is not the user's. The list comes up empty and does
        // not fall back to the agents of other regions.
        EXPECT_EQ(Oferecidos(robot, [&] { robot.Click(*f.B_Representante); }, -1), "");
        p.FieldByName("SEQUENCIAL_REGIAO_VENDA")->SetAsInteger(4);
        // Region 4 is the user's and has agent 5. In this test agent 6 is not assigned to it, so
        // it is missing here.
        EXPECT_EQ(Oferecidos(robot, [&] { robot.Click(*f.B_Representante); }, -1), "5 ");
        SaiSemGravar(f);
    });
    dialogs::LiberaPesquisasGlobais();
}

}  // namespace
