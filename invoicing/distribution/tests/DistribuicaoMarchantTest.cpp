// The marchant distribution by piece, through the robot on the workbench's load list:
// the list with composed products, choosing the marchant, one header per marchant and
// order, the item dialog's availability and credit, the undo, and the cleanup on Sair.
#include <functional>
#include <vector>

#include "invoicing/distribution/U_DistribuicaoMarchant.h"
#include "invoicing/distribution/U_DistribuicaoMarchantDetalhe.h"
#include "invoicing/distribution/tests/DistribuicaoFixture.h"
#include "shell/dialogs/tests/PesquisaLiberada.h"

namespace fat {
namespace {

// Drives the by-piece window as a user would. AbrePeca opens it, Cliente picks the marchant,
// Condicao sets the payment condition and Adiciona saves one item. Tests that save a new header
// call them in that order, because the list stays closed until a marchant is accepted and a new
// header cannot be saved without a known condition. Lista and Itens read the two grids back as
// text, so one comparison covers products, quantities and row order.
class Peca : public Distribuicao {
protected:
    // Shown with Show, not as a modal, so control returns to the test while the window stays open.
    // The context comes from the load list on the workbench, so changes to the order's data must
    // be made before this call.
    TF_DistribuicaoMarchant* AbrePeca() {
        auto* f =
            ui::CreateForm<TF_DistribuicaoMarchant>(ui::Application, F_DistribuicaoMarchant, Contexto(NaBancada()));
        f->Show();
        return f;
    }
    // "code:quantity" of the to-distribute list.
    static std::string Lista(TF_DistribuicaoMarchant& f) { return Linhas(*f.Q_Produto, "QUANTIDADE"); }
    static std::string Itens(TF_DistribuicaoMarchant& f) { return Linhas(*f.Q_ItemDistribuicao, "QUANTIDADE"); }
    // Typing a code validates nothing; moving the focus to the condition does. This suits codes
    // that will be accepted. Tests of a refused code type it themselves and ask TryFocus whether
    // the focus could move.
    void Cliente(TF_DistribuicaoMarchant& f, int codigo) {
        robot.Replace(*f.Edit_Cliente, std::to_string(codigo));
        robot.Focus(*f.Edit_Condicao);
    }
    // Leaving the client field again would start the condition over for a new marchant.
    void Condicao(TF_DistribuicaoMarchant& f, const std::string& codigo) {
        // Leaving the condition field is what looks the code up, so a warning for a code that is
        // not allowed must be expected before this helper is called.
        robot.Replace(*f.Edit_Condicao, codigo);
        robot.Focus(*f.Edit_Distribuicao);
    }
    // "&Adiciona" with one item of `codigo` and `quantidade` saved by "&Grava".
    void Adiciona(TF_DistribuicaoMarchant& f, const std::string& codigo, const std::string& quantidade) {
        // The handler is registered before the click because "&Adiciona" opens the dialog modally
        // and returns after it closes. The item must therefore be one that "&Grava" accepts,
        // perhaps after being capped: a refused post leaves the dialog open, as the zero quantity
        // test shows.
        robot.OnModal("TF_DistribuicaoMarchantDetalhe", [&](ui::Form& d) {
            auto& dd = static_cast<TF_DistribuicaoMarchantDetalhe&>(d);
            robot.Replace(*dd.DBEdit1, codigo);
            robot.Replace(*dd.DBEdit2, quantidade);
            robot.Click(*dd.B_Grava);
        });
        robot.Click(*f.b_adiciona);
    }
};

TEST_F(Peca, TheListCountsCompositionChildrenPerItemAndDropsWhatIsDistributed) {
    auto* f = AbrePeca();
    EXPECT_EQ(f->DBText_Pedido->Caption(), "5001");
    EXPECT_EQ(f->DBText_Agente->Caption(), "7 - MARCHANT SILVA");
    EXPECT_EQ(f->Q_Produto->Active(), false) << "closed until a marchant is chosen";
    EXPECT_FALSE(f->b_adiciona->Enabled());
    // Accepting the marchant is what opens the list and enables "&Adiciona"; both were checked as
    // off just above.
    Cliente(*f, 51);
    // The kit (400) never shows; its children count 2 x 2 + 1 x 2 of TRASEIRO and 2 + 1 of
    // DIANTEIRO, one order item at a time.
    EXPECT_EQ(Lista(*f), "100:10 200:6 300:3");
    EXPECT_TRUE(f->b_adiciona->Enabled());
    // The price belongs to the list row and is copied to the item: the 20 read here for product
    // 100 is the 20 found in the saved item below.
    EXPECT_EQ(f->Q_Produto->FieldByName("VALOR_UNITARIO")->AsFloat(), 20);

    // The first "&Adiciona" also writes the header, which stores the condition, so a known code
    // has to be in place by then.
    Condicao(*f, "30");
    Adiciona(*f, "100", "10");
    EXPECT_EQ(Lista(*f), "200:6 300:3") << "a product wholly distributed leaves the list";
    EXPECT_EQ(Itens(*f), "100:10");
    EXPECT_EQ(Texto("SELECT VALOR_UNITARIO FROM KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM"), "20");
    // Taking all 6 and then all 3 empties the list, and with nothing left to distribute
    // "&Adiciona" is disabled again.
    Adiciona(*f, "200", "6");
    Adiciona(*f, "300", "3");
    EXPECT_EQ(Lista(*f), "");
    EXPECT_FALSE(f->b_adiciona->Enabled());
    // The kit's children take the kit's price.
    EXPECT_EQ(Texto("SELECT VALOR_UNITARIO FROM KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM I, KORVA_MAT.PRODUTO P "
                    "WHERE P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND P.CODIGO_PRODUTO = '300'"),
              "50");
}

TEST_F(Peca, ALoadListWithoutAMarchantOrderShowsNoOrder) {
    // Done before the window opens, since the order is looked up on opening. Client 51 is accepted
    // in the other tests, so the refusal below comes from the missing representative and not from
    // the client.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET CODIGO_REPRESENTANTE = NULL");
    auto* f = AbrePeca();
    EXPECT_EQ(f->DBText_Pedido->Caption(), "");
    // Nobody is linked to a missing representative.
    robot.ExpectMessage(ui::mtError, "Cliente bloqueado ou não pertence a este Agente!");
    robot.Replace(*f->Edit_Cliente, "51");
    EXPECT_FALSE(robot.TryFocus(*f->Edit_Condicao));
}

TEST_F(Peca, OnlyTheRepresentativesUnblockedClientsAreAccepted) {
    struct Caso {
        int cliente;
        bool aceito;
        const char* nome;
    } casos[] = {
        {51, true, "ACOUGUE UM"},
        {52, true, "ACOUGUE DOIS"},
        {53, false, ""},                 // blocked at its latest entry
        {54, false, ""},                 // another representative's
        {55, true, "MERCADO LIBERADO"},  // blocked once, released later
    };
    // One window serves all the cases, so what an earlier client left on screen must not show
    // through in a later one.
    auto* f = AbrePeca();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cliente);
        if (!c.aceito) robot.ExpectMessage(ui::mtError, "Cliente bloqueado ou não pertence a este Agente!");
        robot.Replace(*f->Edit_Cliente, std::to_string(c.cliente));
        EXPECT_EQ(robot.TryFocus(*f->Edit_Condicao), c.aceito);
        if (c.aceito) {
            EXPECT_EQ(f->Label_Cliente->Caption(), c.nome);
            // An accepted client without a header starts from blank: condition "0" with no
            // description, number 0, and an item list that is open but empty.
            EXPECT_EQ(f->Edit_Condicao->Text(), "0");
            EXPECT_EQ(f->Label_Condicao->Caption(), "");
            EXPECT_EQ(f->Edit_Distribuicao->Value(), 0);
            EXPECT_TRUE(f->Q_ItemDistribuicao->Active() && f->Q_ItemDistribuicao->IsEmpty());
        } else {
            // A refused code holds the focus in the client field. Here 0 is accepted as "no
            // client" and frees the focus, so the next case starts clean.
            robot.Replace(*f->Edit_Cliente, "0");
            robot.Focus(*f->Edit_Condicao);
        }
    }
}

TEST_F(Peca, AMarchantsHeaderIsReusedAndTheSearchOffersOnlyItsClients) {
    auto* f = AbrePeca();
    // Filled inside the modal handler and compared after the click has returned, once the search
    // is closed.
    std::vector<std::string> ofertados;
    robot.OnModal("TF_PesquisaGlobal2", [&](ui::Form& d) {
        auto& q = *static_cast<TF_PesquisaGlobal2&>(d).Query;
        for (q.First(); !q.Eof(); q.Next()) ofertados.push_back(q.Fields(0)->AsString());
        // The walk ends past the last row, so the query goes back to the first one before B_OK
        // picks the current row. By name ACOUGUE DOIS comes before ACOUGUE UM and MERCADO
        // LIBERADO, hence client 52.
        q.First();
        robot.Click(robot.Get(d, "B_OK"));
    });
    robot.Click(*f->b_cliente);
    EXPECT_EQ(ofertados, (std::vector<std::string>{"52", "51", "55"})) << "not blocked, by fantasy name";
    EXPECT_EQ(f->Edit_Cliente->Value(), 52);
    Condicao(*f, "30");
    EXPECT_EQ(f->Label_Condicao->Caption(), "30 DIAS");
    Adiciona(*f, "100", "4");
    Adiciona(*f, "200", "1");  // a second "&Adiciona" in a row adds to the same header
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_VEN.DISTRIBUICAO_MARCHANT"), "1");
    // The number is 0 until the first save gives the header one. It is kept to prove later that
    // coming back loads this same header and not a new one.
    const std::int64_t numero = f->Edit_Distribuicao->AsInteger();
    EXPECT_GT(numero, 0);

    // Client 51 has no header for this order, so number and items are cleared. Without this
    // detour, returning to 52 would prove nothing about loading.
    Cliente(*f, 51);
    EXPECT_EQ(f->Edit_Distribuicao->Value(), 0);
    EXPECT_EQ(Itens(*f), "");
    Cliente(*f, 52);  // back to the first marchant: its header, condition and items load
    EXPECT_EQ(f->Edit_Distribuicao->Value(), numero);
    EXPECT_EQ(f->Edit_Condicao->Text(), "30");
    EXPECT_EQ(f->Label_Condicao->Caption(), "30 DIAS");
    EXPECT_EQ(Itens(*f), "100:4 200:1");
    EXPECT_TRUE(f->b_desfaz->Enabled());
    // The loaded header takes the new item too: still one header, now with three items.
    Adiciona(*f, "300", "1");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_VEN.DISTRIBUICAO_MARCHANT"), "1");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM"), "3");
}

// A condition the client's situation does not allow is only warned about: the code stays
// and the header is written with it.
TEST_F(Peca, AConditionNotAllowedForTheClientIsWarnedAboutAndKept) {
    // Only the condition itself is inserted, with nothing that allows it to the client. The code
    // therefore exists but is not permitted, unlike the "0" of a later test, which names no
    // condition and stops the save.
    t.Insert("KORVA_VEN.CONDICAO_PAGAMENTO",
             {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 3}, {"CODIGO_CONDICAO_PAGAMENTO", "60"}, {"DESCRICAO", "60 DIAS"}});
    auto* f = AbrePeca();
    Cliente(*f, 51);
    robot.ExpectMessage(ui::mtWarning, "Condição de Pagamento inexistente ou não permitida para este cliente ! ");
    Condicao(*f, "60");
    // Shows that the warning came on leaving the field, before any save was asked for.
    EXPECT_EQ(robot.PendingExpectations(), 0);
    EXPECT_EQ(f->Edit_Condicao->Text(), "60");
    EXPECT_EQ(f->Label_Condicao->Caption(), "");
    Condicao(*f, "45");  // allowed: no warning, its description
    EXPECT_EQ(f->Label_Condicao->Caption(), "45 DIAS");
    // Going from the allowed 45 back to 60 warns again, so the message has to be expected a second
    // time.
    robot.ExpectMessage(ui::mtWarning, "Condição de Pagamento inexistente ou não permitida para este cliente ! ");
    Condicao(*f, "60");
    Adiciona(*f, "100", "1");
    EXPECT_EQ(Texto("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM KORVA_VEN.DISTRIBUICAO_MARCHANT"), "3");
}

TEST_F(Peca, TheDialogCapsTheQuantityAndKeepsTheModifiedItemsCredit) {
    auto* f = AbrePeca();
    Cliente(*f, 51);
    Condicao(*f, "30");
    // 12 asked of 10 available: the dialog warns, lowers the quantity to 10 and still saves, so
    // Adiciona returns normally.
    robot.ExpectMessage(ui::mtWarning, "Quantidade Informada maior que disponível ! Qtde a ser inserida: 10");
    Adiciona(*f, "100", "12");
    EXPECT_EQ(Itens(*f), "100:10");

    // Modifying keeps its own 10 available; asking for 11 is capped back to 10.
    robot.OnModal("TF_DistribuicaoMarchantDetalhe", [&](ui::Form& d) {
        // The list has none of product 100 left, but the item being modified adds its own quantity
        // back: 0 + 10 = 10 available.
        auto& dd = static_cast<TF_DistribuicaoMarchantDetalhe&>(d);
        EXPECT_EQ(d.ActiveControl(), dd.DBEdit2) << "modifying starts on the quantity";
        robot.ExpectMessage(ui::mtWarning, "Quantidade Informada maior que disponível ! Qtde a ser inserida: 10");
        robot.Replace(*dd.DBEdit2, "11");
        // Leaving the quantity runs the check, which turns 11 into 10. The focus then leaves the
        // product field as well, which would fail if the item's own product counted as already
        // distributed.
        robot.Focus(*dd.DBEdit1);  // the product, wholly distributed by this very item, is still accepted
        robot.Replace(*dd.DBEdit2, "7");
        robot.Click(*dd.B_Grava);
    });
    robot.Click(*f->b_modifica);
    EXPECT_EQ(Itens(*f), "100:7");
    // 10 ordered less the 7 now on the item leaves 3 in the list.
    EXPECT_EQ(Lista(*f), "100:3 200:6 300:3");

    // Moved to another product, the item loses its credit: 200 has 6.
    robot.OnModal("TF_DistribuicaoMarchantDetalhe", [&](ui::Form& d) {
        auto& dd = static_cast<TF_DistribuicaoMarchantDetalhe&>(d);
        // The item still carries its 7 pieces. Product 200 has 6 and the 7 belong to product 100,
        // so nothing is added back and 7 is capped to 6.
        robot.Replace(*dd.DBEdit1, "200");
        robot.ExpectMessage(ui::mtWarning, "Quantidade Informada maior que disponível ! Qtde a ser inserida: 6");
        robot.Focus(*dd.DBEdit2);
        // The quantity is entered and left without retyping, so the check runs on the value
        // carried over from the old product.
        robot.Focus(*dd.DBEdit1);
        robot.Click(*dd.B_Grava);
    });
    robot.Click(*f->b_modifica);
    EXPECT_EQ(Itens(*f), "200:6");
    // Product 100 gets its 7 pieces back and returns to 10, while 200 is wholly distributed and
    // drops out.
    EXPECT_EQ(Lista(*f), "100:10 300:3");
}

TEST_F(Peca, TheDialogRefusesUnknownProductsAndZeroQuantities) {
    auto* f = AbrePeca();
    Cliente(*f, 51);
    Condicao(*f, "30");
    robot.OnModal("TF_DistribuicaoMarchantDetalhe", [&](ui::Form& d) {
        auto& dd = static_cast<TF_DistribuicaoMarchantDetalhe&>(d);
        robot.ExpectMessage(ui::mtWarning, "Este produto não consta na lista de produtos ou já foi distribuído ! ");
        robot.Replace(*dd.DBEdit1, "400");  // the kit itself is not distributed
        // The refusal keeps the focus on the product, where the next code is typed.
        EXPECT_FALSE(robot.TryFocus(*dd.DBEdit2));
        robot.Replace(*dd.DBEdit1, "100");
        robot.Replace(*dd.DBEdit2, "0");
        // Expected just before "&Grava", as the zero is refused by the post. The handler then has
        // to save a valid quantity, or the dialog would stay open and the click on "&Adiciona"
        // would not return.
        robot.ExpectMessage(ui::mtWarning, "Quantidade Informada deve ser maior que zero!");
        robot.Click(*dd.B_Grava);
        EXPECT_TRUE(d.Visible()) << "the post was refused";
        robot.Replace(*dd.DBEdit2, "2");
        robot.Click(*dd.B_Grava);
    });
    robot.Click(*f->b_adiciona);
    EXPECT_EQ(Itens(*f), "100:2");
}

TEST_F(Peca, DeletingTheLastItemWarnsAndSairRemovesTheEmptyHeader) {
    auto* f = AbrePeca();
    Cliente(*f, 51);
    Condicao(*f, "30");
    Adiciona(*f, "100", "2");
    // Read before the deletion, because the message that follows it quotes the header's number.
    const std::string numero = core::FloatToStr(f->Edit_Distribuicao->Value());
    // One click raises both messages in this order: the confirmation, then the notice that the
    // header has no items left.
    robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
    robot.ExpectMessage(ui::mtInformation, "A distribuição de código " + numero + " não possue itens. Verifique.");
    robot.Click(*f->b_exclui);
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_VEN.DISTRIBUICAO_MARCHANT"), "1") << "kept until Sair";

    // Asked because the list still has pieces to distribute. Answering No must leave the window
    // open and the empty header in place.
    robot.ExpectMessage(ui::mtInformation, "Não foram distribuídos todos os itens deste Pedido. Deseja sair? ",
                        ui::mrNo);
    robot.Click(*f->B_Sair);
    EXPECT_TRUE(f->Visible());
    robot.ExpectMessage(ui::mtInformation, "Não foram distribuídos todos os itens deste Pedido. Deseja sair? ",
                        ui::mrYes);
    // Comes after the Yes. Leaving by Sair is what removes the header without items.
    robot.ExpectMessage(ui::mtInformation,
                        "Não é permitido distribuição sem itens. As distribuições sem itens serão excluídas.");
    robot.Click(*f->B_Sair);
    EXPECT_FALSE(f->Visible());
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_VEN.DISTRIBUICAO_MARCHANT"), "0");
}

TEST_F(Peca, ClosingByTheCloseBoxSkipsTheQuestionAndTheCleanup) {
    auto* f = AbrePeca();
    Cliente(*f, 51);
    Condicao(*f, "30");
    Adiciona(*f, "100", "2");
    robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
    robot.ExpectMessageContaining("não possue itens");
    robot.Click(*f->b_exclui);
    // Close goes past the Sair button, so no message is expected here and the empty header stays
    // in the table.
    f->Close();
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_VEN.DISTRIBUICAO_MARCHANT"), "1");
}

TEST_F(Peca, UndoDeletesTheHeaderAndItsItemsOnlyWhenConfirmed) {
    auto* f = AbrePeca();
    Cliente(*f, 51);
    Condicao(*f, "30");
    Adiciona(*f, "100", "2");
    Adiciona(*f, "200", "1");
    ASSERT_TRUE(f->b_desfaz->Enabled());
    const std::string numero = core::FloatToStr(f->Edit_Distribuicao->Value());
    // Answered No first, to show that both items survive a refused undo; the same click answered
    // Yes then deletes items and header together.
    robot.ExpectMessage(ui::mtConfirmation, "Deseja desfazer a Distribuição " + numero + " ?", ui::mrNo);
    robot.Click(*f->b_desfaz);
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM"), "2");
    robot.ExpectMessage(ui::mtConfirmation, "Deseja desfazer a Distribuição " + numero + " ?", ui::mrYes);
    robot.Click(*f->b_desfaz);
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM"), "0");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_VEN.DISTRIBUICAO_MARCHANT"), "0");
    // The window goes back to having no header: number 0, undo disabled, and the 2 and 1 pieces
    // back in the list.
    EXPECT_EQ(f->Edit_Distribuicao->Value(), 0);
    EXPECT_FALSE(f->b_desfaz->Enabled());
    EXPECT_EQ(Lista(*f), "100:10 200:6 300:3");
}

// A condition code that names no condition stops the save before its transaction: no
// header is written, the pending one is discarded when the window closes.
TEST_F(Peca, AnUnknownConditionLeavesAPendingHeaderThatClosingDiscards) {
    auto* f = AbrePeca();
    Cliente(*f, 51);
    // No dialog handler is registered, since the save of the header fails before the item dialog
    // would open.
    robot.Click(*f->b_adiciona);  // the condition is still "0"
    // An assertion rather than an expectation, because the next line reads the first element.
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0], "Condição de Pagamento \"0\" não cadastrada. Informe uma Condição de Pagamento!");
    erros.clear();
    // The new header exists in the dataset alone, still in insert state, while the table has no
    // row. Closing must cancel it, which the change to Browse confirms.
    EXPECT_EQ(f->Q_Distribuicao->State(), db::DataSetState::Insert);
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_VEN.DISTRIBUICAO_MARCHANT"), "0");
    f->Close();
    EXPECT_EQ(f->Q_Distribuicao->State(), db::DataSetState::Browse);
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_VEN.DISTRIBUICAO_MARCHANT"), "0");
    EXPECT_FALSE(t.Database().InTransaction());
}

TEST_F(Peca, TheNumberFieldFindsAnyOrdersHeaderAndWarnsOnAMissingOne) {
    // Another order's header, of client 52 with condition 45.
    t.Insert("KORVA_VEN.DISTRIBUICAO_MARCHANT", {{"ID_DISTRIBUICAO_MARCHANT", 900},
                                                 {"CODIGO_CLIENTE", 52},
                                                 {"SEQUENCIAL_PEDIDO", 77},
                                                 {"SEQUENCIAL_CONDICAO_PAGAMENTO", 2}});
    t.Insert("KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM", {{"ID_DISTRIBUICAO_MARCHANT_ITEM", 901},
                                                      {"ID_DISTRIBUICAO_MARCHANT", 900},
                                                      {"SEQUENCIAL_PRODUTO", 1},
                                                      {"QUANTIDADE", 3},
                                                      {"VALOR_UNITARIO", 20}});
    auto* f = AbrePeca();
    robot.ExpectMessage(ui::mtWarning, "Distribuição não Cadastrada. Por Favor Verifique!");
    // There is no header 899. The warning does not hold the focus, so the field can be left and
    // 900 typed next.
    robot.Replace(*f->Edit_Distribuicao, "899");
    robot.Focus(*f->Edit_Cliente);
    robot.Replace(*f->Edit_Distribuicao, "900");
    robot.Focus(*f->Edit_Cliente);
    // Loading by number replaces client, condition and items with those of the header found, even
    // though it belongs to order 77. Its stored condition 2 appears as its code, 45.
    EXPECT_EQ(f->Edit_Cliente->Value(), 52);
    EXPECT_EQ(f->Label_Cliente->Caption(), "ACOUGUE DOIS LTDA");
    EXPECT_EQ(f->Edit_Condicao->Text(), "45");
    EXPECT_EQ(Itens(*f), "100:3");
    EXPECT_TRUE(f->b_desfaz->Enabled());
}

// The window's and its item dialog's searches make the shared dialog again once the one they
// showed was freed elsewhere.
TEST_F(Peca, ASearchAfterItsDialogWasFreedMakesANewOne) {
    auto* f = AbrePeca();
    struct Caso {
        const char* nome;
        std::function<void()> pesquisa;
    };
    // Runs each search through the shared helper, under a trace with its name. The click handlers
    // are called directly because the helper takes the search as a function.
    const auto casos = [&](const std::vector<Caso>& lista) {
        for (const Caso& c : lista) {
            SCOPED_TRACE(c.nome);
            dialogs_teste::PesquisaDepoisDeLiberada(robot, F_PesquisaGlobal2, "TF_PesquisaGlobal2", c.pesquisa);
        }
    };
    casos({{"client", [&] { f->b_clienteClick(f->b_cliente); }}});
    // The condition and distribution searches are tried with a marchant already chosen, and the
    // product search has to wait until the item dialog is open.
    Cliente(*f, 51);
    casos({{"condition", [&] { f->b_CondicaoClick(f->b_Condicao); }},
           {"distribution", [&] { f->b_distribuicaoClick(f->b_distribuicao); }}});
    Condicao(*f, "30");
    robot.OnModal("TF_DistribuicaoMarchantDetalhe", [&](ui::Form& d) {
        auto& dd = static_cast<TF_DistribuicaoMarchantDetalhe&>(d);
        // The search opens on top of the item dialog, so two modal windows are nested. The
        // function refers to dd, which is valid here because it runs before this handler ends.
        casos({{"item's product", [&] { dd.b_produtoClick(dd.b_produto); }}});
        // Product and quantity are typed after the search, so the saved 100:2 does not depend on
        // what the search picked and shows that the dialog still works.
        robot.Replace(*dd.DBEdit1, "100");
        robot.Replace(*dd.DBEdit2, "2");
        robot.Click(*dd.B_Grava);
    });
    robot.Click(*f->b_adiciona);
    EXPECT_EQ(Itens(*f), "100:2");
}

}  // namespace
}  // namespace fat
