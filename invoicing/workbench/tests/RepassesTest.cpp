// The hand-offs of the invoicing tab: how many ticked load lists each button takes,
// the states it requires, and what it hands the window it opens.
#include "invoicing/tests/Fixture.h"

#include <functional>

#include "integrations/trips/U_IntegracaoMonitoramentoViagens.h"
#include "invoicing/closing/U_Faturamento_Detalhe_Romaneio.h"
#include "invoicing/workbench/U_Faturamento_Agrupar_Romaneios.h"
#include "invoicing/workbench/U_Faturamento_Detalhe.h"
#include "shell/GlobalListas.h"

namespace fat {
namespace {

// Drives the invoicing form through a robot against rows written into a test database, and checks
// the message or modal window that a click brings. A test writes its rows first, opens the form
// with AbreTodos, ticks rows with Marca, registers the expected messages and window handlers, and
// clicks last, since the click runs straight into them. Handlers copy what they see into local
// variables, because the window is closed again before the assertions run. Tests that loop over
// cases free the form at the end of each pass, so the next one starts without ticks. The last test
// leaves the form out and calls the grouping's write step directly.
class Repasses : public Bancada {
protected:
    // The UPDATE has no WHERE and changes only rows that exist already, so it comes after the base
    // class's set-up. It switches on the Multi CTe and monitoring features for the whole suite;
    // tests that need another layout or distribution mode overwrite their column later.
    void SetUp() override {
        Bancada::SetUp();
        t.Exec(
            "UPDATE KORVA_VEN.PARAMETROS SET ATIVAR_INTEGRACAO_MULTI_CTE = 1, UTILIZA_MONITORAMENTO_VIAGEM = 1, "
            "LAYOUT_INTEGRACAO = 'P'");
    }
    // Clicking flips a check box, so this counts on the three filters starting unticked. Calling
    // it twice on one open form would hide the rows again.
    TF_Faturamento* AbreTodos() {
        auto* f = Abre();
        for (ui::CheckBox* c : {f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados}) robot.Click(*c);
        return f;
    }
    // Finds the row by the number shown in the grid, so the row must be listed under the current
    // filters. The tick is toggled, not set: a second call for the same load list takes it off,
    // which ClosingRefusals uses.
    void Marca(TF_Faturamento& f, int romaneio) {
        auto* g = f.cxGrid1DBTableView1;
        for (int i = 0; i < g->RowCount(); ++i)
            if (g->CellText(i, f.Romaneio) == std::to_string(romaneio)) return robot.ToggleCheck(*g, i, f.cxRomaneio);
        // Reached when no row matched, since the loop returns on a hit. ADD_FAILURE does not stop
        // the test, so the steps after it still run with the tick missing.
        ADD_FAILURE() << "load list " << romaneio << " is not listed: " << Linhas(f);
    }
    // Ready (1), invoiced (2, 3) and authorised (4, 5) load lists of the same truck.
    void Romaneios() {
        // Load list 1 comes first, so its order is the first one created. ClosingRefusals
        // addresses that order by the literal key 1 and depends on this sequence.
        Romaneio(1);
        Pedido(1);
        // Pedido returns the key of the order it creates, and Nota hangs the invoice on it. An
        // invoice in situation "N" leaves the load list invoiced but not authorised; "I" below
        // makes it authorised.
        for (int seq : {2, 3}) {
            Romaneio(seq);
            Nota(Pedido(seq, "F"), seq, "N");
        }
        for (int seq : {4, 5}) {
            Romaneio(seq);
            Nota(Pedido(seq, "F"), seq, "I");
        }
    }
    // The count may arrive as an integer or as a floating-point value, so both are accepted.
    int Chave14() {
        db::Value v = t.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14");
        return v.IsInteger() ? int(v.Integer()) : int(v.Float());
    }
};

TEST_F(Repasses, HowManyAndWhichStatesEachButtonTakes) {
    const std::string q = "\"";
    const std::string autorizadas =
        "Para continuar todas as NFes devem estar na situação " + q + "Autorizado" + q + ".";
    // The ticks are chosen so that one rule fails at a time. For b_MultiCTe, {4, 5} are both
    // authorised, so the number of rows is refused, while {2} is a single row, so its state is.
    // For b_eDoc, {2, 1, 4} fails because 1 is only ready.
    struct Caso {
        const char* botao;
        std::vector<int> marcados;
        std::string mensagem;
    } casos[] = {
        {"b_Pedidos", {}, "Não foi selecionado um romaneio para exibir os pedidos."},
        {"b_Pedidos", {1, 2}, "É permitido selecionar apenas 1 romaneio para exibir os pedidos ."},
        {"b_fechamento", {}, "Não foi selecionado um romaneio para realizar o Fechamento."},
        {"b_fechamento", {1, 2}, "É permitido selecionar apenas 1 romaneio para realizar o Fechamento ."},
        {"b_MultiCTe", {}, "Não foi selecionado um romaneio para realizar a integração Multi CTe."},
        {"b_MultiCTe", {4, 5}, "É permitido selecionar apenas 1 romaneio para realizar a integração Multi CTe."},
        {"b_MultiCTe", {2}, autorizadas},
        {"b_Monitoramento", {}, "Não foi selecionado um romaneio para realizar o monitoramento."},
        {"b_Monitoramento", {4, 2}, autorizadas},
        {"b_eDoc", {}, "Selecione um romaneio para continuar."},
        {"b_eDoc",
         {2, 1, 4},
         "Para continuar todos os romaneios selecionados devem estar na situação " + q + "Faturado" + q + " ou " + q +
             "Autorizado" + q + "."},
        {"b_Agrupar", {}, "Selecione um romaneio para continuar."},
    };
    // Created once for all cases: a refused click is expected to leave the data as it was, so the
    // passes can share the rows.
    Romaneios();
    for (auto& c : casos) {
        SCOPED_TRACE(std::string(c.botao) + " " + std::to_string(c.marcados.size()));
        auto* f = AbreTodos();
        for (int r : c.marcados) Marca(*f, r);
        robot.ExpectMessage(ui::mtWarning, c.mensagem);
        robot.Click(robot.Get(*f, c.botao));
        // Without this the next AbreTodos would not start from fresh filters and an empty
        // selection, and the ticks of this case would count in the next.
        ui::FreeAndNil(F_Faturamento);
    }
}

// The document manager gets the ticked load lists and those grouped under them in key
// list 14, and empties it when it closes.
TEST_F(Repasses, TheDocumentManagerGetsTheTickedAndTheGroupedLoadLists) {
    Romaneios();
    // Load list 6 is never ticked. It names 2 as its master, so it must reach the key list through
    // the tick on 2.
    Romaneio(6, {{"SEQUENCIAL_ROMANEIO_MESTRE", 2}});
    Pedido(6, "F");
    // The window opens on load lists that have NF-e.
    t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 90}, {"SITUACAO", "A"}, {"CODIGO_EMPRESA", 1}});
    // Ties the NF-e to the invoice of load list 2 alone; 4 is ticked without one and is still
    // counted below.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 90 WHERE SEQUENCIAL_ROMANEIO = 2");
    auto* f = AbreTodos();
    Marca(*f, 2);
    Marca(*f, 4);
    // Starts at -1 so that a window that never opened is told apart from one that opened on an
    // empty list.
    int naJanela = -1;
    robot.OnModal("TF_eDoc", [&](ui::Form& d) {
        // Counted while the window is open, because the list is emptied on closing and would read
        // 0 afterwards.
        naJanela = Chave14();
        d.Close();
    });
    robot.Click(*f->romaneios.b_eDoc);
    // Ticked 2 and 4, plus 6 grouped under 2, make three keys.
    EXPECT_EQ(naJanela, 3);
    EXPECT_EQ(Chave14(), 0);
    EXPECT_EQ(f->exibindoNotasPaineis(), 0);
}

TEST_F(Repasses, GroupingChecksTheTruckAndHandsTheRowsOver) {
    Romaneios();
    // Authorised like 4 and 5, and different from them in the plate, so that the plate is the
    // check that stops the second grouping.
    Romaneio(7, {{"PLACA_VEICULO", "XYZ9A99"}});
    Nota(Pedido(7, "F"), 7, "I");
    auto* f = AbreTodos();
    Marca(*f, 4);
    Marca(*f, 5);
    int linhas = -1;
    robot.ExpectMessage(ui::mtConfirmation, "Deseja agrupar os romaneios? Esse processo não poderá ser desfeito.",
                        ui::mrYes);
    robot.OnModal("TF_Faturamento_Agrupar_Romaneios", [&](ui::Form& d) {
        auto& g = static_cast<TF_Faturamento_Agrupar_Romaneios&>(d);
        // Read inside the handler, while the dialog still exists. The two rows are load lists 4
        // and 5.
        linhas = g.DS_AgruparRomaneios->DataSet()->RecordCount();
        d.Close();
    });
    robot.Click(*f->romaneios.b_Agrupar);
    EXPECT_EQ(linhas, 2);

    // A third on another truck stops at the plate.
    Marca(*f, 4);
    Marca(*f, 5);
    // All three end up ticked only if the first grouping left 4 and 5 unticked. Had their ticks
    // survived, the calls above would have removed them and 7 would stand alone, with no other
    // plate to differ from.
    Marca(*f, 7);
    robot.ExpectMessage(ui::mtConfirmation, "Deseja agrupar os romaneios? Esse processo não poderá ser desfeito.",
                        ui::mrYes);
    // Two messages answer one click: the question is confirmed with Yes, and then the check
    // refuses.
    robot.ExpectMessage(ui::mtWarning, "Para continuar todos os romaneios selecionados devem ter a mesma \"Placa\".");
    robot.Click(*f->romaneios.b_Agrupar);
}

// Load list 4 and one other, authorised, differing in one thing: each difference from the
// first ticked, and each state that cannot be grouped, stops with its own warning before
// the grouping dialog opens.
TEST_F(Repasses, GroupingRefusesEachDifferenceAndState) {
    const std::string q = "\"";
    const std::string todos = "Para continuar todos os romaneios selecionados devem ";
    // Moves the invoice's date back one day and leaves the load list's own date alone, so the
    // billing date is what differs.
    const auto faturadoOntem = [&] {
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET DATA_SAIDA = DATA_SAIDA - 1 WHERE SEQUENCIAL_ROMANEIO = 20");
    };
    // The fixed key 1 can be used again because the manifests are deleted at the start of each
    // case.
    const auto comManifesto = [&] {
        t.Insert("KORVA_FIS.MDFE", {{"ID_MDFE", 1}, {"SEQUENCIAL_ROMANEIO", 20}, {"SITUACAO", "A"}});
    };
    // Load list 21 exists to name 20 as its master, which turns 20 into one. It gets no order, and
    // the deletion of everything from 20 up removes it.
    const auto mestreDeOutro = [&] { Romaneio(21, {{"SEQUENCIAL_ROMANEIO_MESTRE", 20}}); };
    struct Caso {
        const char* o_que;
        // Columns that replace the fixture's defaults for load list 20; an empty row keeps it like
        // load list 4.
        Row romaneio;
        core::TDateTime data;        // 0: the first's
        const char* nota;            // situation of its note
        std::function<void()> mais;  // what else makes it differ
        std::string mensagem;
    } casos[] = {
        {"another day", {}, agora - 1, "I", {}, todos + "ser da mesma " + q + "Data" + q + "."},
        {"billed another day", {}, 0, "I", faturadoOntem, todos + "ser da mesma " + q + "Data Faturamento" + q + "."},
        {"another plate", {{"PLACA_VEICULO", "XYZ9A99"}}, 0, "I", {}, todos + "ter a mesma " + q + "Placa" + q + "."},
        {"another vehicle", {{"CODIGO_VEICULO", 8}}, 0, "I", {}, todos + "ter o mesmo " + q + "Veículo" + q + "."},
        {"another carrier",
         {{"SEQUENCIAL_TRANSPORTADORA", 3}},
         0,
         "I",
         {},
         todos + "ser a mesma " + q + "Transportadora" + q + "."},
        {"another driver", {{"CODIGO_MOTORISTA", 4}}, 0, "I", {}, todos + "o mesmo " + q + "Motorista" + q + "."},
        {"not authorised",
         {},
         0,
         "N",
         {},
         todos + "estar " + q + "Faturados" + q + " e " + q + "Autorizados" + q + "."},
        {"with a manifest",
         {},
         0,
         "I",
         comManifesto,
         "Para continuar nenhum romaneio selecionado pode ter MDF-e relacionado."},
        // A load list whose orders count under a master of its own is authorised only when
        // it is that master: naming itself is how one with a master reaches the check.
        {"with a master",
         {{"SEQUENCIAL_ROMANEIO_MESTRE", 20}},
         0,
         "I",
         {},
         "Para continuar nenhum romaneio selecionado pode ter " + q + "Romaneio Mestre" + q + "."},
        {"a master",
         {},
         0,
         "I",
         mestreDeOutro,
         "Para continuar nenhum romaneio selecionado pode ser um " + q + "Romaneio Mestre" + q + "."},
    };
    // Load lists 1 to 5 stay for the whole test. Numbers from 20 up belong to the current case and
    // are rebuilt in each pass.
    Romaneios();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.o_que);
        t.Exec("DELETE FROM KORVA_FIS.MDFE");
        t.Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO >= 20");
        // The items are found through their orders, so they must go before the orders do. In the
        // reverse order the subquery would return nothing and the items would stay behind.
        t.Exec(
            "DELETE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO IN (SELECT SEQUENCIAL_PEDIDO FROM "
            "KORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO >= 20)");
        t.Exec("DELETE FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO >= 20");
        t.Exec("DELETE FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO >= 20");
        Romaneio(20, c.romaneio, 1, c.data);
        Nota(Pedido(20, "F"), 20, c.nota);
        // Runs after the load list and its invoice exist, since faturadoOntem updates that
        // invoice. Cases without an extra step hold an empty function, and calling one would
        // throw, hence the test.
        if (c.mais) c.mais();
        auto* f = AbreTodos();
        // The "another day" case dates load list 20 one day before agora, so the period has to
        // reach back beyond today. Moving agora to the first day of a week would drop that row
        // from the grid.
        robot.Select(*f->ComboPeriodo, "Esta Semana");
        // Load list 4 is ticked first and is the one the other is compared with.
        Marca(*f, 4);
        Marca(*f, 20);
        robot.ExpectMessage(ui::mtConfirmation, "Deseja agrupar os romaneios? Esse processo não poderá ser desfeito.",
                            ui::mrYes);
        robot.ExpectMessage(ui::mtWarning, c.mensagem);
        robot.Click(*f->romaneios.b_Agrupar);
        // Checked inside the loop, so that a message that never came is reported under the case
        // that expected it.
        EXPECT_EQ(robot.PendingExpectations(), 0);
        ui::FreeAndNil(F_Faturamento);
    }
}

// Trip monitoring hands over the last ticked load list; the provider's layout decides what
// happens first: 'T' resets a pending status, 'X' opens the window for the invoicing.
TEST_F(Repasses, MonitoringFollowsTheProvidersLayout) {
    struct Caso {
        const char* layout;
        const char* status;  // the load list's status when the window is open
        const char* form;
        bool corrige;
    } casos[] = {{"P", "P", "", true}, {"T", "0", "", true}, {"X", "P", "Faturamento", false}};
    Romaneios();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.layout);
        t.Exec(std::string("UPDATE KORVA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = '") + c.layout + "'");
        // Every load list is set back to pending in each pass, because the 'T' layout changes one
        // of them and the count below would otherwise start from four.
        t.Exec("UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'P'");
        auto* f = AbreTodos();
        Marca(*f, 4);
        Marca(*f, 5);
        std::string status, form;
        std::int64_t romaneio = 0;
        bool corrige = false;
        robot.OnModal("TF_IntegracaoMonitoramentoViagens", [&](ui::Form& w) {
            auto& m = static_cast<TF_IntegracaoMonitoramentoViagens&>(w);
            // Read while the window is open, which shows that a reset took place before the window
            // appeared and not when it closed.
            status = t.Scalar(
                          "SELECT STATUS_MONITORAMENTO || '' FROM KORVA_VEN.ROMANEIO WHERE "
                          "SEQUENCIAL_ROMANEIO = " +
                          std::to_string(m.vSequencialRomaneio))
                         .Text();
            form = m.vForm;
            romaneio = m.vSequencialRomaneio;
            corrige = m.btnCorrige->Visible();
            if (!c.corrige) {
                // In the hidden Resolve's place, clear of Envia.
                EXPECT_EQ(m.btnCancela->Left(), m.btnCorrige->Left());
                EXPECT_GE(m.btnCancela->Left(), m.btn_Envia->Left() + m.btn_Envia->Width());
            }
            w.Close();
        });
        robot.Click(*f->romaneios.b_Monitoramento);
        const std::string linhas = Linhas(*f);
        // "Last" follows the grid's order, not the order of the clicks. Linhas lists the rows as
        // "number:state", so if "5:" stands before "4:" the last ticked row is 4, otherwise 5.
        EXPECT_EQ(romaneio, linhas.find("5:") < linhas.find("4:") ? 4 : 5) << "the last ticked in the grid";
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(form, c.form);
        EXPECT_EQ(corrige, c.corrige);
        db::Value pendentes = t.Scalar("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO WHERE STATUS_MONITORAMENTO = 'P'");
        // The five load lists start as pending; under 'T' the one handed over becomes "0", which
        // leaves four.
        EXPECT_EQ(pendentes.IsInteger() ? int(pendentes.Integer()) : int(pendentes.Float()),
                  std::string(c.layout) == "T" ? 4 : 5)
            << "only the handed-over load list is reset";
        ui::FreeAndNil(F_Faturamento);
    }
}

TEST_F(Repasses, TheOrdersOfTheLoadList) {
    Romaneios();
    auto* f = AbreTodos();
    Marca(*f, 2);
    // Kept as text so that an empty string means the window never opened, while "0" would mean it
    // opened without orders.
    std::string pedidos;
    robot.OnModal("TF_Faturamento_Detalhe", [&](ui::Form& d) {
        auto& det = static_cast<TF_Faturamento_Detalhe&>(d);
        pedidos = std::to_string(det.Q_Pedido->RecordCount());
        d.Close();
    });
    robot.Click(*f->romaneios.b_Pedidos);
    EXPECT_EQ(pedidos, "1");
    EXPECT_FALSE(f->Timer1->Enabled());  // not automatic: the timer stays off
}

// "Dis&tribuir" opens the distribution the company's parameter names.
TEST_F(Repasses, DistributionByPieceOrByWeight) {
    struct Caso {
        const char* modo;
        const char* janela;
    } casos[] = {{"A", "TF_DistribuicaoMarchant"}, {"M", "TF_DistribuicaoMarchantPeso"}};
    Romaneios();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modo);
        // Written before the form is opened, so that the form works with the new mode. No load
        // list is ticked: this button does not need one.
        t.Exec(std::string("UPDATE KORVA_VEN.PARAMETROS SET DISTRIBUICAO_MARCHANT = '") + c.modo + "'");
        auto* f = AbreTodos();
        std::string aberta;
        robot.OnModal(c.janela, [&](ui::Form& d) {
            aberta = d.ClassName();
            d.Close();
        });
        ui::Dispatch(f->b_distribuir, [&] { f->b_distribuir->Click(); });
        EXPECT_EQ(aberta, c.janela);
        ui::FreeAndNil(F_Faturamento);
    }
}

// "F&echamento" on one ticked load list opens the closing window on the workbench's row.
TEST_F(Repasses, ClosingOpensTheClosingWindowOnTheTickedLoadList) {
    Romaneios();
    auto* f = AbreTodos();
    Marca(*f, 1);
    // Stays 0 if the window never opens, which is no load list's number.
    std::int64_t editado = 0;
    robot.OnModal("TF_Faturamento_Detalhe_Romaneio", [&](ui::Form& d) {
        // Reads the workbench's own query while the closing window is open, to show that its
        // current row is the ticked one.
        editado = f->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger();
        // Closing asks whether to save; the expectation must be in place before Close is called.
        // Answering No keeps the data unchanged.
        robot.ExpectMessage("Dados alterados. Deseja gravar o registro?", ui::mrNo);
        d.Close();
    });
    robot.Click(*f->romaneios.b_fechamento);
    EXPECT_EQ(editado, 1);
    // The global pointer must be cleared once the window is gone, so nothing later reaches a
    // closed form.
    EXPECT_EQ(F_Faturamento_Detalhe_Romaneio, nullptr);
}

// A load list closed by a slaughter transfer order shows only that; a reader item still
// open stops the closing when the installation invoices by load list from the dock.
TEST_F(Repasses, ClosingRefusals) {
    Romaneios();
    // Load list 2 is the one closed by a transfer order; the three statements below prepare load
    // list 1 for the other refusal.
    t.Insert("KORVA_PCP.ORDEM_TRANSFERENCIA", {{"ID_ORDEM_TRANSFERENCIA", 1}, {"TRANSF_ROMANEIO", 2}});
    t.Exec("UPDATE KORVA_VEN.ROMANEIO SET LOCAL_EXPEDICAO = 'L' WHERE SEQUENCIAL_ROMANEIO = 1");
    // Order 1 belongs to load list 1, being the first that Romaneios() creates.
    t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET EXPEDIDO = 0, MODO_EMBARQUE = 'L' WHERE SEQUENCIAL_PEDIDO = 1");
    t.Insert("KORVA.CONFIG_KORVA", {{"FORMA_FATURAMENTO", "R"}});
    auto* f = AbreTodos();
    Marca(*f, 2);
    robot.ExpectMessage(ui::mtInformation,
                        "Operação Não Permitida, Romaneio Fechado Automaticamente através do processo Ordem de "
                        "Transferência Abate");
    robot.Click(*f->romaneios.b_fechamento);
    // The refusal left load list 2 ticked, so this call unticks it. With both ticked, the click
    // would stop at the limit of one load list and never reach the check on the items.
    Marca(*f, 2);
    Marca(*f, 1);
    robot.ExpectMessage(ui::mtError,
                        "Existem itens com leitor que ainda não foram encerrados na expedição. Por favor, verifique! ");
    robot.Click(*f->romaneios.b_fechamento);
}

TEST_F(Repasses, FreightChargedToTheCustomer) {
    Romaneio(1);
    int p = Pedido(1);
    auto* f = AbreTodos();
    EXPECT_FALSE(f->cobrarFreteCliente(1));
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET COBRAR_FRETE_VENDA = 1 WHERE SEQUENCIAL_PEDIDO = " + std::to_string(p));
    // The same open form gives the new answer without a refresh, so the value is looked up at each
    // call.
    EXPECT_TRUE(f->cobrarFreteCliente(1));
    // A load list that does not exist counts as not charged and raises no error.
    EXPECT_FALSE(f->cobrarFreteCliente(99));
}

// The grouping's write step alone: the lowest load list of key 14 takes the others'
// orders (at the end of their situation's loading order) and invoices; with key 14
// empty nothing is written.
TEST_F(Repasses, GroupingWritesWithoutTheWindow) {
    // Runs a query and joins one column's values with blanks, so that a whole result can be
    // compared as a single string.
    auto lista = [](const std::vector<std::string>& sql, const char* campo) {
        auto q = NovaQuery(sql);
        q->Open();
        std::string out;
        for (; !q->Eof(); q->Next()) out += (out.empty() ? "" : " ") + q->FieldByName(campo)->AsString();
        return out;
    };
    // Each order reads "load list:loading order:previous load list", sorted by order key. An order
    // that never moved has nothing after the second colon.
    auto pedidos = [&] {
        return lista({"SELECT SEQUENCIAL_ROMANEIO||':'||ORDEM_CARREGAMENTO||':'||SEQUENCIAL_ROMANEIO_ANTERIOR V",
                      "  FROM KORVA_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO"},
                     "V");
    };
    for (int r : {12, 15, 20}) Romaneio(r);
    // The three orders get the keys 1, 2 and 3 in this sequence, and the invoice below is attached
    // to order 2 by its number. All start with loading order 1, so an order that moves must be
    // renumbered if its situation is already present in the target.
    Pedido(12, "F", {{"ORDEM_CARREGAMENTO", 1}});
    Pedido(15, "F", {{"ORDEM_CARREGAMENTO", 1}});
    Pedido(20, "A", {{"ORDEM_CARREGAMENTO", 1}});
    Nota(2, 15, "I");
    LimpaClausulaIn(14);
    const std::string antes = pedidos();
    EXPECT_EQ(AgrupaRomaneiosClausula14(), std::nullopt);
    EXPECT_EQ(pedidos(), antes);

    // Inserted out of order, so that taking the first key instead of the lowest would give 20 and
    // fail.
    for (int r : {20, 12, 15}) InsereClausulaIn(14, Variant(double(r)));
    EXPECT_EQ(AgrupaRomaneiosClausula14(), std::optional<std::int64_t>(12));
    // Order 1 stays as it was. Order 2 comes from 15 and finds one "F" order already in 12, so it
    // becomes number 2. Order 3 comes from 20 and is the first "A" order there, so it keeps 1.
    EXPECT_EQ(pedidos(), "12:1: 12:2:15 12:1:20");
    EXPECT_EQ(lista({"SELECT SEQUENCIAL_ROMANEIO FROM KORVA_MAT.NOTA_SAIDA"}, "SEQUENCIAL_ROMANEIO"), "12");
    // The write step must end its own transaction, since no caller does it here.
    EXPECT_FALSE(t.Database().InTransaction());
}

}  // namespace
}  // namespace fat
