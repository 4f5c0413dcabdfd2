// Load-list building through the robot: adding and removing on new and existing load
// lists, the marchant-order rule, the loading order at its ends, the save's refusals
// leaving nothing of the save, and a save that reverses the loading order.
#include "invoicing/tests/Fixture.h"
#include "invoicing/workbench/U_FaturamentoMontagemRomaneio.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Transaction.h"

namespace fat {
namespace {

// Drives the load-list tab through the robot and compares what its grids show with what the tables
// hold, so a test can tell a list still in memory from a stored one. SetUp seeds parameters and
// reference rows, Oferta stores orders, and AbreAba then opens the tab. Adiciona, Remove and
// Escolhe act as a user would, while RomaneioDe and Romaneios query the database directly. Orders
// are inserted before the tab is opened, and an expected message is registered before the click
// that raises it.
class Montagem : public Bancada {
protected:
    void SetUp() override {
        Bancada::SetUp();
        Parametro(1, "EXPEDICAO_MANUAL_SIMPLIFICADA", db::Value(1));
        // Off by default; the tests that check the reversed loading order switch it on before they
        // open the tab.
        Parametro(1, "UTILIZA_ORDEM_ENTREGA", db::Value(0));
        // Oferta uses mode 0; the refusal test gives one order mode 1 to get a mixed load list.
        for (int m : {0, 1, 9})
            t.Insert("KORVA_FIS.MODALIDADE_FRETE_NFE",
                     {{"CODIGO_MODALIDADE_FRETE", m}, {"DESCRICAO", "Modalidade " + std::to_string(m)}});
        t.Insert("KORVA_MAT.ESTADO", {{"UF", "MS"}, {"NOME", "MATO GROSSO DO SUL"}});
        // The two categories differ in the customer check alone. Orders start in category 1, which
        // skips it, and NaoConsultado moves them to category 2.
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"CONSULTA_SIT_CLIENTE_SEFAZ", 0}});
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 2}, {"CONSULTA_SIT_CLIENTE_SEFAZ", 1}});
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 50}, {"NOME", "MARCHANTE"}});
        t.Insert("KORVA_VEN.CLIENTE",
                 {{"CODIGO_CLIENTE", 7}, {"RAZAO_SOCIAL", "MERCADO SETE"}, {"CIDADE", "DOURADOS"}});
        // Customer 8 and representative 3 share entity 50. An order carrying both is therefore the
        // marchant's order to himself, while one for customer 8 without the representative is an
        // ordinary order.
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 8}, {"RAZAO_SOCIAL", "MARCHANTE LTDA"}, {"ID_ENTIDADE", 50}});
        t.Insert("KORVA_FIN.TIPO_COMISSAO", {{"ID_TIPO_COMISSAO", 1}, {"COMPOSICAO", "R"}});
        t.Insert("KORVA_FIN.REPRESENTANTE",
                 {{"CODIGO_REPRESENTANTE", 3}, {"ID_ENTIDADE", 50}, {"NOME", "MARCHANTE"}, {"ID_TIPO_COMISSAO", 1}});
    }
    // An expedited approved order on offer; returns its key.
    // The orders' category asks for the customer check, and their customer (a company)
    // cannot be looked up: no document-manager settings.
    void NaoConsultado() {
        // Neither update has a WHERE, so they reach every order and customer present: call this
        // after the orders are inserted. Orders inserted later are in category 1 again and need
        // another call.
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 2");
        t.Exec("UPDATE KORVA_VEN.CLIENTE SET TIPO_PESSOA = 'J', CGC = '11222333000181'");
    }
    // Keys rise by one per call, so a higher key means a later order, which is what the
    // newest-first expectations rest on. Tests pass extra to replace a default such as the
    // customer or the freight mode, or to add a column such as the representative.
    int Oferta(Row extra = {}) {
        int seq = proximoPedido++;
        Row p{{"SEQUENCIAL_PEDIDO", seq},
              {"NUMERO_PEDIDO", 1000 + seq},
              {"CODIGO_EMPRESA", 1},
              {"CODIGO_CLIENTE", 7},
              {"SEQUENCIAL_CATEGORIA_PEDIDO", 1},
              {"SITUACAO", "A"},
              {"DATA_EMISSAO", core::DateOf(agora)},
              {"CODIGO_MODALIDADE_FRETE", 0}};
        Junta(p, extra);
        // One fully expedited item goes with the order; its key has a counter of its own, so
        // orders never share an item key.
        return testing_db::Pedido(t, seq, p,
                                  {{{"SEQUENCIAL_ITEM_PEDIDO", proximoItem++},
                                    {"QUANTIDADE", 100.0},
                                    {"QUANTIDADE_FATURAR", 100.0},
                                    {"QUANTIDADE_PESO", 100.0},
                                    {"VALOR_UNITARIO", 3.0},
                                    {"EXPEDIDO", 1}}});
    }
    TF_Faturamento* AbreAba() {
        auto* f = Abre();
        robot.SelectPage(*f->pgcPrincipal, *f->tbsRomaneio);
        return f;
    }
    // The keys a grid shows, in its order.
    static std::string Pedidos(ui::DBGrid* g, ui::GridColumn* c) {
        // Keys are joined by single spaces with none at the ends, so rows 3, 2, 1 give "3 2 1" and
        // an empty grid gives "", which the tests compare as such.
        std::string s;
        for (int i = 0; i < g->RowCount(); ++i) s += (s.empty() ? "" : " ") + g->CellText(i, c);
        return s;
    }
    std::string Oferecidos(TF_Faturamento& f) {
        return Pedidos(f.AbaMontagemRomaneio->viewPedidosExpedidos,
                       f.AbaMontagemRomaneio->viewPedidosExpedidosSEQUENCIAL_PEDIDO);
    }
    std::string NoRomaneio(TF_Faturamento& f) {
        return Pedidos(f.AbaMontagemRomaneio->viewRomaneio, f.AbaMontagemRomaneio->viewRomaneioSEQUENCIAL_PEDIDO);
    }
    // Finds the row by the key shown, not by its index, since rows move as orders are added and
    // removed. It toggles: a row already ticked is unticked, and a key the grid does not show
    // ticks nothing and raises no failure here.
    void Marca(TF_Faturamento&, ui::DBGrid* g, ui::GridColumn* chave, ui::GridColumn* marca, int pedido) {
        for (int i = 0; i < g->RowCount(); ++i)
            if (g->CellText(i, chave) == std::to_string(pedido)) robot.ToggleCheck(*g, i, marca);
    }
    // Ticks every order first and clicks once, so they are added together. The order of the
    // arguments does not matter: the rows go in as the grid shows them, and {1, 3} ends up as "3
    // 1".
    void Adiciona(TF_Faturamento& f, std::initializer_list<int> pedidos) {
        for (int p : pedidos)
            Marca(f, f.AbaMontagemRomaneio->viewPedidosExpedidos,
                  f.AbaMontagemRomaneio->viewPedidosExpedidosSEQUENCIAL_PEDIDO,
                  f.AbaMontagemRomaneio->viewPedidosExpedidosSELECIONA, p);
        robot.Click(*f.AbaMontagemRomaneio->btnAdicionar);
    }
    // The mirror of Adiciona on the load list's own grid and tick column.
    void Remove(TF_Faturamento& f, std::initializer_list<int> pedidos) {
        for (int p : pedidos)
            Marca(f, f.AbaMontagemRomaneio->viewRomaneio, f.AbaMontagemRomaneio->viewRomaneioSEQUENCIAL_PEDIDO,
                  f.AbaMontagemRomaneio->viewRomaneioSELECIONA, p);
        robot.Click(*f.AbaMontagemRomaneio->btnRemover);
    }
    void Escolhe(TF_Faturamento& f, const std::string& romaneio) {
        std::vector<std::string> itens = f.AbaMontagemRomaneio->ComboRomaneio->ListItems();
        auto it = std::find(itens.begin(), itens.end(), romaneio);
        // A fatal assertion leaves this helper but not the test that called it; here it keeps the
        // index past the end from being selected.
        ASSERT_NE(it, itens.end()) << romaneio;
        f.AbaMontagemRomaneio->ComboRomaneio->UserSelect(int(it - itens.begin()));
    }
    // Null means the order is bound to no load list. The value comes from the table and not from
    // the grid, so it stays null while a new list is being built.
    db::Value RomaneioDe(int pedido) {
        return t.Scalar("SELECT SEQUENCIAL_ROMANEIO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                        std::to_string(pedido));
    }
    int Romaneios() { return int(t.Scalar("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO").Integer()); }
    void Grava(TF_Faturamento& f) {
        // Registered before the click because the question comes up while the click is being
        // handled. A test that expects further questions registers them itself after this one
        // instead of calling Grava.
        robot.ExpectMessage(ui::mtConfirmation, "Deseja liberar o Romaneio para o Faturamento?", ui::mrYes);
        robot.Click(*f.AbaMontagemRomaneio->btnGravaRomaneio);
    }
};

// Follows a new list from its first add through a removal to a cancel. Until a save, the list
// lives in memory: the orders keep a null load list and KORVA_VEN.ROMANEIO stays empty.
TEST_F(Montagem, ANewLoadListIsBuiltInMemoryAndDrawsItsNumberOnce) {
    const int a = Oferta(), b = Oferta(), c = Oferta();
    auto* f = AbreAba();
    EXPECT_EQ(Oferecidos(*f), "3 2 1");
    EXPECT_EQ(f->AbaMontagemRomaneio->edtRomaneio->Text(), "Novo");
    EXPECT_FALSE(f->AbaMontagemRomaneio->btnGravaRomaneio->Enabled());

    robot.ExpectMessage(ui::mtWarning, "Não foi selecionado nenhum pedido para adicionar o Romaneio.");
    // A click with nothing ticked is refused without drawing a number: the add that follows still
    // gets 1.
    robot.Click(*f->AbaMontagemRomaneio->btnAdicionar);
    Adiciona(*f, {a, c});
    // The number is drawn at the first add and shown in the label, while the edit goes on saying
    // "Novo" because no row has been stored yet.
    EXPECT_EQ(f->AbaMontagemRomaneio->lblNumeroRomaneio->Caption(), "&Romaneio  - 1");
    EXPECT_EQ(f->AbaMontagemRomaneio->edtRomaneio->Text(), "Novo");
    EXPECT_EQ(Oferecidos(*f), std::to_string(b));
    EXPECT_EQ(NoRomaneio(*f), "3 1");  // as the grid showed them, newest first
    EXPECT_TRUE(f->AbaMontagemRomaneio->btnGravaRomaneio->Enabled());
    EXPECT_TRUE(RomaneioDe(a).IsNull());
    EXPECT_EQ(Romaneios(), 0);

    robot.ExpectMessage(ui::mtWarning, "Não foi selecionado um pedido para remover do Romaneio.");
    robot.Click(*f->AbaMontagemRomaneio->btnRemover);
    Remove(*f, {c});
    EXPECT_EQ(NoRomaneio(*f), "1");
    // The removed order returns to its place among those on offer, not to the end.
    EXPECT_EQ(Oferecidos(*f), "3 2");

    robot.ExpectMessage(ui::mtConfirmation, "Deseja cancelar a liberação do Romaneio?", ui::mrYes);
    robot.Click(*f->AbaMontagemRomaneio->btnCancelaRomaneio);
    // Cancelling gives back the order still in the list, so all three are on offer again.
    EXPECT_EQ(Oferecidos(*f), "3 2 1");
    Adiciona(*f, {b});
    EXPECT_EQ(f->AbaMontagemRomaneio->lblNumeroRomaneio->Caption(),
              "&Romaneio  - 2");  // the cancelled number is never used
    EXPECT_EQ(Romaneios(), 0);
}

// Unlike a new list, one already stored has no pending state: each add or remove reaches the
// orders' rows at once, and a later cancel does not undo it.
TEST_F(Montagem, AnExistingLoadListIsWrittenAtOnceAndStaysSoAfterACancel) {
    Pendente(40);
    const int nele = Pedido(40, "A", {{"CODIGO_CLIENTE", 7}, {"ORDEM_CARREGAMENTO", 1}});
    const int novo = Oferta();
    auto* f = AbreAba();
    Escolhe(*f, "40");
    EXPECT_EQ(f->AbaMontagemRomaneio->edtRomaneio->Text(), "40");
    EXPECT_EQ(NoRomaneio(*f), std::to_string(nele));
    // Choosing the list loads its header into the memory table: nothing was typed here, yet the
    // plate is already filled in.
    EXPECT_EQ(f->AbaMontagemRomaneio->Q_RomaneioTMP->FieldByName("NUMERO_LACRE")->AsString(), "");
    EXPECT_EQ(f->AbaMontagemRomaneio->Q_RomaneioTMP->FieldByName("PLACA_VEICULO")->AsString(), "ABC1D23");

    Adiciona(*f, {novo});
    EXPECT_EQ(RomaneioDe(novo).Integer(), 40);
    // The added order goes to the end: the one already there holds position 1, so this one gets 2.
    EXPECT_EQ(
        t.Scalar("SELECT ORDEM_CARREGAMENTO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + std::to_string(novo))
            .Integer(),
        2);
    Remove(*f, {nele});
    EXPECT_TRUE(RomaneioDe(nele).IsNull());
    robot.ExpectMessage(ui::mtConfirmation, "Deseja cancelar a liberação do Romaneio?", ui::mrYes);
    robot.Click(*f->AbaMontagemRomaneio->btnCancelaRomaneio);
    // The cancel is confirmed with yes, and still the added order stays bound and the removed one
    // stays out.
    EXPECT_EQ(RomaneioDe(novo).Integer(), 40);
    EXPECT_TRUE(RomaneioDe(nele).IsNull());
}

TEST_F(Montagem, MarchantOrdersAreNeverAdded) {
    // An order of the marchant to himself makes every order of his team and day count.
    const int comum = Oferta();
    // Representative 3 and customer 8 both point to entity 50, which makes this the marchant's
    // order to himself.
    const int marchant = Oferta({{"CODIGO_REPRESENTANTE", 3}, {"CODIGO_CLIENTE", 8}});
    auto* f = AbreAba();
    // Alone: no question, nothing added.
    Adiciona(*f, {marchant});
    EXPECT_EQ(NoRomaneio(*f), "");
    robot.ExpectMessage(ui::mtConfirmation,
                        "É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant. Ao "
                        "continuar, os pedidos " +
                            std::to_string(marchant) + " não serão incluidos no romaneio. Deseja Continuar?",
                        ui::mrNo);
    // Marca toggles, so ticking the marchant's order again works because the first attempt left it
    // unticked. Answering no behaves differently and keeps the ticks, which is why the next click
    // comes without any ticking.
    Adiciona(*f, {comum, marchant});
    EXPECT_EQ(NoRomaneio(*f), "");
    robot.ExpectMessageContaining("Deseja Continuar?", ui::mrYes);
    robot.Click(*f->AbaMontagemRomaneio->btnAdicionar);  // the refusal kept both ticked
    EXPECT_EQ(NoRomaneio(*f), std::to_string(comum));
    EXPECT_EQ(Oferecidos(*f), std::to_string(marchant));
}

TEST_F(Montagem, TheLoadingOrderMovesButNotPastItsEnds) {
    const int a = Oferta(), b = Oferta(), c = Oferta();
    auto* f = AbreAba();
    Adiciona(*f, {a, b, c});
    auto* g = f->AbaMontagemRomaneio->viewRomaneio;
    ASSERT_EQ(NoRomaneio(*f), "3 2 1");
    // The cases build on each other: each starts from the order the one before it left, so they
    // cannot be rearranged. From "3 2 1", the first row up and the last row down change nothing;
    // the last row up swaps 2 and 1, giving "3 1 2"; the first row down then swaps 3 and 1, giving
    // "1 3 2".
    struct Caso {
        int linha;
        ui::SpeedButton* botao;
        const char* depois;
    } casos[] = {{0, f->AbaMontagemRomaneio->btnOrdemUp, "3 2 1"},
                 {2, f->AbaMontagemRomaneio->btnOrdemDown, "3 2 1"},
                 {2, f->AbaMontagemRomaneio->btnOrdemUp, "3 1 2"},
                 {0, f->AbaMontagemRomaneio->btnOrdemDown, "1 3 2"}};
    for (const Caso& k : casos) {
        // The arrows act on the grid's current row, so a cell of the row is clicked first.
        robot.ClickCell(*g, k.linha, f->AbaMontagemRomaneio->viewRomaneioSEQUENCIAL_PEDIDO);
        robot.Click(*k.botao);
        EXPECT_EQ(NoRomaneio(*f), k.depois);
        // The loading order belongs to the position and not to the order: after any move the
        // column still reads 1 2 3 from top to bottom.
        EXPECT_EQ(Pedidos(g, f->AbaMontagemRomaneio->viewRomaneioORDEM_CARREGAMENTO), "1 2 3");
    }
}

// Runs one save per reason for refusal and checks the same outcome each time: no load list stored,
// both orders unbound, and the list on screen kept.
TEST_F(Montagem, EveryRefusalOfTheSaveLeavesNothingOfIt) {
    struct Caso {
        const char* nome;
        // prepara changes the state once the orders are in the list; espera registers the messages
        // that follow the release question. Both run before the click.
        std::function<void(TF_Faturamento&)> prepara;
        std::function<void()> espera;
    };
    std::vector<Caso> casos = {
        {"todas", [](TF_Faturamento& f) { f.combo_empresas->SetKeyValue(db::Value(0)); },
         [&] {
             robot.ExpectMessage(ui::mtWarning,
                                 "É necessário configurar o tipo da ordem do romaneio \rno programa "
                                 "de parâmetros de vendas. ");
         }},
        {"modalidades", [](TF_Faturamento&) {},
         [&] {
             robot.ExpectMessage(
                 "Atenção!\rNão podem ser misturados em um mesmo Romaneio pedidos com Modalidades de "
                 "Frete diferentes. Verifique!");
         }},
        {"nao consultado",
         [&](TF_Faturamento&) { NaoConsultado(); },
         [&] {
             // The consultation window is closed with OK, but the customer could not be looked up,
             // so the user is asked whether to go on; here the answer is no.
             robot.OnModalResult("TF_ExpedicaoNovoConsultaClienteSefaz", ui::mrOk);
             robot.ExpectMessageContaining("não puderam ser consultados na Sefaz", ui::mrNo);
         }},
        {"sem direito", [&](TF_Faturamento&) { NaoConsultado(); },
         [&] {
             robot.OnModalResult("TF_ExpedicaoNovoConsultaClienteSefaz", ui::mrOk);
             // The same path as the case before, answered with yes: the save then goes on to the
             // permission check and is refused there.
             robot.ExpectMessageContaining("não puderam ser consultados na Sefaz", ui::mrYes);
             robot.ExpectMessage(ui::mtWarning, "Usuário sem permissão para Liberar Romaneio");
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each round starts without orders or load lists. Items go first, then the orders that own
        // them, then the load lists the orders point to.
        t.Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO");
        t.Exec("DELETE FROM KORVA_VEN.PEDIDO");
        t.Exec("DELETE FROM KORVA_VEN.ROMANEIO");
        // Written in every round, so the 1 set for "modalidades" is back to 0 afterwards. Left on,
        // the mixed freight modes of a and b would stop the later cases before the refusal they
        // are about.
        Parametro(1, "VALIDAR_TIPO_FRETE_ROMANEIO", db::Value(std::string(c.nome) == "modalidades" ? 1 : 0));
        const int a = Oferta(), b = Oferta({{"CODIGO_MODALIDADE_FRETE", 1}});
        auto* f = AbreAba();
        Adiciona(*f, {a, b});
        c.prepara(*f);
        robot.ExpectMessage(ui::mtConfirmation, "Deseja liberar o Romaneio para o Faturamento?", ui::mrYes);
        c.espera();
        robot.Click(*f->AbaMontagemRomaneio->btnGravaRomaneio);
        EXPECT_EQ(Romaneios(), 0);
        EXPECT_TRUE(RomaneioDe(a).IsNull());
        EXPECT_TRUE(RomaneioDe(b).IsNull());
        // Left as it was, to correct and save again.
        EXPECT_EQ(NoRomaneio(*f), std::to_string(b) + " " + std::to_string(a));
        EXPECT_TRUE(f->AbaMontagemRomaneio->btnGravaRomaneio->Enabled());
        // Frees the form through its global so that the next round opens a new one; f must not be
        // used after this.
        ui::FreeAndNil(F_Faturamento);
    }
}

TEST_F(Montagem, TheSaveReleasesTheLoadListAndStoresTheLoadingOrderReversed) {
    Parametro(1, "UTILIZA_ORDEM_ENTREGA", db::Value(1));
    const int a = Oferta(), b = Oferta(), c = Oferta();
    auto* f = AbreAba();
    Adiciona(*f, {a, b, c});  // on screen: 3 2 1
    // Fills the header through the memory table instead of its edits. Edit has to come before the
    // fields are set, and Post stores them in the row the save reads.
    f->AbaMontagemRomaneio->Q_RomaneioTMP->Edit();
    f->AbaMontagemRomaneio->Q_RomaneioTMP->FieldByName("NUMERO_LACRE")->SetAsString("L77");
    f->AbaMontagemRomaneio->Q_RomaneioTMP->FieldByName("PLACA_VEICULO")->SetAsString("XYZ1A23");
    f->AbaMontagemRomaneio->Q_RomaneioTMP->FieldByName("UF_PLACA")->SetAsString("MS");
    f->AbaMontagemRomaneio->Q_RomaneioTMP->Post();
    Grava(*f);
    // NVL turns a missing seal time into "-", so the expected text also proves that the save left
    // HORARIO_LACRE null.
    EXPECT_EQ(t.Scalar("SELECT EXPEDIDO||'/'||NUMERO_LACRE||'/'||PLACA_VEICULO||'/'||NVL(TO_CHAR(HORARIO_LACRE),'-') "
                       "FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1")
                  .Text(),
              "1/L77/XYZ1A23/-");
    // With three orders, position p is stored as 4 - p: 3 was first on screen and gets 3, 2 keeps
    // 2, and 1 was last and gets 1.
    for (auto [pedido, ordem] : std::vector<std::pair<int, int>>{{c, 3}, {b, 2}, {a, 1}}) {
        EXPECT_EQ(RomaneioDe(pedido).Integer(), 1);
        EXPECT_EQ(t.Scalar("SELECT ORDEM_CARREGAMENTO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                           std::to_string(pedido))
                      .Integer(),
                  ordem);
    }
    // After the save the tab is ready for another new list, and nothing is on offer because all
    // three orders are now bound.
    EXPECT_EQ(f->AbaMontagemRomaneio->edtRomaneio->Text(), "Novo");
    EXPECT_FALSE(f->AbaMontagemRomaneio->btnGravaRomaneio->Enabled());
    EXPECT_EQ(Oferecidos(*f), "");
}

// The write step alone, without a word on screen: it binds exactly the orders handed to it,
// with who let them in, releases the load list and reverses the loading order; inside a
// caller's transaction it goes with it.
TEST_F(Montagem, TheWriteStepBindsTheOrdersItIsGivenAndGoesWithTheCallersTransaction) {
    Parametro(1, "UTILIZA_ORDEM_ENTREGA", db::Value(1));
    const int a = Oferta(), b = Oferta(), c = Oferta();
    auto* f = AbreAba();
    Adiciona(*f, {a, b, c});
    TAbaMontagemRomaneio& aba = *f->AbaMontagemRomaneio;
    const core::TDateTime ontem = agora - 1;
    // Order b is in the list on screen but left out here, to show that the step follows its
    // argument and not the grid. The user and yesterday's date are values the step could not have
    // taken from the current session or clock.
    const std::vector<TPedidoRomaneio> pedidos = {{a, 1, "GERENTE", ontem}, {c, 2, "GERENTE", ontem}};
    {
        // The step's changes are visible while the caller's transaction is open, and leaving the
        // block without a commit rolls them back, the load list row included.
        db::Transaction chamador(t.Database());
        aba.GravaRomaneio(pedidos);
        EXPECT_EQ(RomaneioDe(a).Integer(), 1);
    }  // not committed
    EXPECT_EQ(Romaneios(), 0);
    EXPECT_TRUE(RomaneioDe(a).IsNull());

    // The same call with no transaction around it keeps its changes. It still writes load list 1,
    // so the rollback did not cost the list its number.
    aba.GravaRomaneio(pedidos);
    EXPECT_EQ(t.Scalar("SELECT EXPEDIDO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1").Integer(), 1);
    EXPECT_TRUE(RomaneioDe(b).IsNull());
    // Reversed within the two orders handed over: a came with position 1 and is stored as 2, c
    // came with 2 and is stored as 1.
    for (auto [pedido, ordem] : std::vector<std::pair<int, int>>{{a, 2}, {c, 1}}) {
        SCOPED_TRACE(pedido);
        const std::string onde = " FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + std::to_string(pedido);
        EXPECT_EQ(RomaneioDe(pedido).Integer(), 1);
        EXPECT_EQ(t.Scalar("SELECT ORDEM_CARREGAMENTO" + onde).Integer(), ordem);
        EXPECT_EQ(t.Scalar("SELECT USUARIO_INCLUSAO_ROMANEIO" + onde).Text(), "GERENTE");
        // TRUNC drops the time of day, so the day alone is compared.
        EXPECT_EQ(t.Scalar("SELECT TRUNC(DATA_INCLUSAO_ROMANEIO)" + onde),
                  t.Scalar("SELECT TRUNC(SYSDATE) - 1 FROM DUAL"));
    }
}

// Refusing a debtor differs from the refusals above: the save goes through, and just the order
// answered with no is left out.
TEST_F(Montagem, ADefaultingCustomerRefusedLeavesOnlyItsOrderUnbound) {
    Parametro(1, "VALIDA_CLIENTE_DEV_ROMANEIO", db::Value(1));
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 1},
                                          {"NUMERO_TITULO", "T-1"},
                                          {"CODIGO_CLIENTE", 8},
                                          {"CODIGO_EMPRESA_LOCAL", 1},
                                          {"ID_ESPECIE_COBRANCA", 1},
                                          {"VALOR", 10.0},
                                          {"DATA_VENCIMENTO", core::EncodeDate(2024, 3, 1)}});
    // The overdue title belongs to customer 8, so the order of customer 7 raises no question.
    const int bom = Oferta(), devedor = Oferta({{"CODIGO_CLIENTE", 8}});
    auto* f = AbreAba();
    Adiciona(*f, {bom, devedor});
    robot.ExpectMessage(ui::mtConfirmation, "Deseja liberar o Romaneio para o Faturamento?", ui::mrYes);
    robot.ExpectMessage(
        "O cliente \"8 - MARCHANTE LTDA\" possui título vencido desde 01/03/2024. Confirma a "
        "inclusão deste pedido no Romaneio?",
        ui::mrNo);
    robot.Click(*f->AbaMontagemRomaneio->btnGravaRomaneio);
    EXPECT_EQ(RomaneioDe(bom).Integer(), 1);
    EXPECT_TRUE(RomaneioDe(devedor).IsNull());
}

}  // namespace
}  // namespace fat

namespace fat {
namespace {

// The vehicle's exit fills its description, usual crew and plate, looks a code up only when
// it changed, and refuses an unknown or inactive vehicle keeping the focus in the edit.
TEST_F(Montagem, TheVehicleBringsItsCrewAndPlateAndAnInactiveOneIsRefused) {
    t.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", 5},
                                       {"DESCRICAO", "TRUCK"},
                                       {"PLACA", "TRK1A23"},
                                       {"NUMERO_PLACA", "TRK1A23"},
                                       {"UF_PLACA", "MS"},
                                       {"ATIVO_INATIVO", "A"}});
    t.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", 6}, {"DESCRICAO", "VELHO"}, {"ATIVO_INATIVO", "I"}});
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 11}, {"NOME", "JOAO MOTORISTA"}});
    // Links vehicle 5 to its usual driver, 11, whose code and name the lookup is expected to
    // bring.
    t.Insert("KORVA_VEN.PARAMETRO_EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", 5}, {"CODIGO_MOTORISTA", 11}});
    const int a = Oferta();
    auto* f = AbreAba();
    Adiciona(*f, {a});
    robot.SelectPage(*f->AbaMontagemRomaneio->pgcRomaneio, *f->AbaMontagemRomaneio->tbsRomaneioTransporte);
    f->AbaMontagemRomaneio->Q_RomaneioTMP->Edit();
    robot.Replace(*f->AbaMontagemRomaneio->DBEdit7, "5");
    // Trying to move on to DBEdit1 makes the vehicle edit lose the focus, and that exit is what
    // runs the lookup.
    robot.TryFocus(*f->AbaMontagemRomaneio->DBEdit1);
    EXPECT_EQ(f->ActiveControl(), f->AbaMontagemRomaneio->DBEdit8);  // the vehicle found, the driver is next
    db::DataSet* h = f->AbaMontagemRomaneio->Q_RomaneioTMP;
    EXPECT_EQ(h->FieldByName("VEICULO_DESCRICAO")->AsString(), "TRUCK - TRK1A23");
    EXPECT_EQ(h->FieldByName("CODIGO_MOTORISTA")->AsInteger(), 11);
    EXPECT_EQ(h->FieldByName("MOTORISTA_NOME")->AsString(), "JOAO MOTORISTA");
    EXPECT_EQ(h->FieldByName("PLACA_VEICULO")->AsString(), "TRK1A23");
    EXPECT_EQ(h->FieldByName("UF_PLACA")->AsString(), "MS");

    // Code 9 has no row and code 6 is inactive. Both differ from the code before them, so the
    // lookup runs each time.
    struct Caso {
        const char* codigo;
        const char* mensagem;
    } casos[] = {{"9", "Atenção! Veículo não localizado. Verifique!"},
                 {"6", "Atenção! Veículo encontra-se Inativo no sistema. Verifique!"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        robot.Replace(*f->AbaMontagemRomaneio->DBEdit7, c.codigo);
        robot.ExpectMessage(ui::mtWarning, c.mensagem);
        // The refused exit leaves the focus in the vehicle edit, so the user cannot move on with a
        // bad code.
        EXPECT_FALSE(robot.TryFocus(*f->AbaMontagemRomaneio->DBEdit1));
        EXPECT_EQ(f->ActiveControl(), f->AbaMontagemRomaneio->DBEdit7);
    }
}

// The load list in the making holds its keys whole: 2^53 + 1 has no double and came back a
// unit short from the number columns the memory tables had.
TEST_F(Montagem, TheLoadListInTheMakingKeepsEveryDigitOfItsKeys) {
    auto* f = AbreAba();
    db::DataSet* romaneio = f->AbaMontagemRomaneio->Q_RomaneioTMP;
    db::DataSet* pedidos = f->AbaMontagemRomaneio->Q_Pedido_RomaneioTMP;
    // This is 2^53 + 1; passed through a double it would come back as 9007199254740992, and the
    // comparison below would fail.
    const std::int64_t chave = 9007199254740993;
    const struct {
        db::DataSet* tabela;
        const char* coluna;
    } casos[] = {
        {romaneio, "SEQUENCIAL_ROMANEIO"},       {romaneio, "CODIGO_EMPRESA"},     {romaneio, "SEQUENCIAL_REGIAO_VENDA"},
        {romaneio, "CODIGO_MODALIDADE_FRETE"},   {romaneio, "SEQUENCIAL_TRANSPORTADORA"}, {romaneio, "CODIGO_VEICULO"},
        {romaneio, "CODIGO_MOTORISTA"},          {romaneio, "CODIGO_ENTREGADOR"},  {romaneio, "CODIGO_ENTREGADOR2"},
        {romaneio, "ID_CTE_PEDIDO"},             {pedidos, "CODIGO_EMPRESA"},      {pedidos, "SEQUENCIAL_PEDIDO"},
        {pedidos, "NUMERO_PEDIDO"},              {pedidos, "CODIGO_CLIENTE"},      {pedidos, "CODIGO_MODALIDADE_FRETE"},
        {pedidos, "SEQUENCIAL_REGIAO_VENDA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        // Works from whatever state the table is in: it is opened if closed, and an empty one gets
        // a new row while one with a row is edited.
        if (!c.tabela->Active()) c.tabela->Open();
        if (c.tabela->IsEmpty()) c.tabela->Append();
        else c.tabela->Edit();
        c.tabela->FieldByName(c.coluna)->SetAsInteger(chave);
        EXPECT_EQ(c.tabela->FieldByName(c.coluna)->AsInteger(), chave);
        // Drops the edit or the new row, so no column's test value is carried into the next case.
        c.tabela->Cancel();
    }
}

}  // namespace
}  // namespace fat
