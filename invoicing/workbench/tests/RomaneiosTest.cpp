// The load lists of the invoicing tab: derived states, what is not listed, colours,
// selection and the checks of a posted row.
#include "invoicing/tests/Fixture.h"

#include "platform/core/Exceptions.h"

namespace fat {
namespace {

// Checks the rows of the invoicing form's load list query: how their state and counts are derived
// from orders and invoices, how the grid shows and marks them, and which edits a post accepts. The
// tests write load lists, orders and invoices first and open the form afterwards, because the
// query reads the tables as it opens. Most then move to a row with Locate and compare its fields.
// The tests on posted rows use a derived fixture that edits the same query as the closing window
// would; their changes stay in the query's cache until ApplyUpdates writes them.
class Romaneios : public Bancada {
protected:
    // Load lists in state "P" appear without any of these clicks; the three boxes add the ready,
    // invoiced and authorised ones.
    TF_Faturamento* AbreTodos() {
        auto* f = Abre();
        for (ui::CheckBox* c : {f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados}) robot.Click(*c);
        return f;
    }
};

TEST_F(Romaneios, DerivedStates) {
    // A default-constructed value is a null, used here to blank a column that the fixture would
    // otherwise fill.
    const db::Value nulo;
    struct Caso {
        const char* o_que;
        Row romaneio;
        std::vector<const char*> pedidos;  // order situations
        // Handed out in sequence to the orders in situation "F"; when the list runs out, the
        // remaining "F" orders get no invoice. In the results below, "N" is the situation that
        // holds a fully invoiced load list at "F", while "I", "R" and "C" let it reach "I".
        std::vector<const char*> notas;    // invoice situations, one per invoiced order
        const char* estado;
    } casos[] = {
        {"plate, state and seal: ready", {}, {"A"}, {}, "A"},
        {"no plate", {{"PLACA_VEICULO", nulo}}, {"A"}, {}, "P"},
        {"no plate state", {{"UF_PLACA", nulo}}, {"A"}, {}, "P"},
        {"no seal", {{"NUMERO_LACRE", nulo}}, {"A"}, {}, "P"},
        {"empty seal text is no seal", {{"NUMERO_LACRE", ""}}, {"A"}, {}, "P"},
        {"modality 9: the seal alone",
         {{"CODIGO_MODALIDADE_FRETE", 9}, {"PLACA_VEICULO", nulo}, {"UF_PLACA", nulo}},
         {"A"},
         {},
         "A"},
        {"modality 9 without seal",
         {{"CODIGO_MODALIDADE_FRETE", 9}, {"PLACA_VEICULO", nulo}, {"NUMERO_LACRE", nulo}},
         {"A"},
         {},
         "P"},
        {"released without invoices",
         {{"PLACA_VEICULO", nulo}, {"NUMERO_LACRE", nulo}, {"USUARIO_LIBERACAO_FATURAMENTO", "ANA"}},
         {"A"},
         {},
         "A"},
        {"released with an invoice",
         {{"NUMERO_LACRE", nulo}, {"USUARIO_LIBERACAO_FATURAMENTO", "ANA"}},
         {"F", "A"},
         {"N"},
         "P"},
        {"partly invoiced, transport complete", {}, {"F", "A"}, {"I"}, "A"},
        {"all invoiced, one not authorised", {}, {"F", "F"}, {"I", "N"}, "F"},
        {"all invoiced and authorised", {}, {"F", "F"}, {"I", "R"}, "I"},
        {"all invoiced, no invoice, no release", {}, {"F"}, {}, "F"},
        {"cancelled orders do not count", {{"NUMERO_LACRE", nulo}}, {"F", "C"}, {"C"}, "I"},
    };
    int seq = 0;
    for (auto& c : casos) {
        SCOPED_TRACE(c.o_que);
        // Each case takes a new number and the earlier load lists stay in the database, so the row
        // is looked up by key and not by position.
        ++seq;
        Romaneio(seq, c.romaneio);
        size_t n = 0;
        for (const char* s : c.pedidos) {
            int p = Pedido(seq, s);
            // With orders {"F", "A"} and invoices {"N"}, the first order takes the "N" and the
            // second, not being invoiced, gets none.
            if (std::string(s) == "F" && n < c.notas.size()) Nota(p, seq, c.notas[n++]);
        }
        // Opened anew for each case, so that its query sees the load list just written.
        auto* f = AbreTodos();
        ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", db::Value(seq)));
        EXPECT_EQ(f->Q_Romaneio->FieldByName("TIPO_ROMANEIO")->AsString(), c.estado);
        ui::FreeAndNil(F_Faturamento);
    }
}

TEST_F(Romaneios, WhatIsNotListed) {
    Romaneio(1);  // every order cancelled
    Pedido(1, "C");
    Romaneio(2);  // nothing to invoice
    Pedido(2, "A", {}, 0);
    Romaneio(3);  // a returned invoice
    int p3 = Pedido(3, "F");
    // Nota runs inside the column list and returns the new invoice's key, which is what ties the
    // return to load list 3.
    t.Insert("KORVA_MAT.NOTA_DEVOLUCAO",
             {{"SEQUENCIAL_NOTA_DEVOLUCAO", 1}, {"SEQUENCIAL_NOTA_SAIDA", Nota(p3, 3, "I")}});
    Romaneio(4, {{"SITUACAO", "C"}});  // cancelled load list
    Pedido(4);
    Romaneio(5, {{"TRANSBORDO_CARGA", 1}});
    Pedido(5);
    Romaneio(6);  // a master and the load list grouped under it
    Pedido(6);
    // Load list 7 is not listed itself; its two orders are counted under 6.
    Romaneio(7, {{"SEQUENCIAL_ROMANEIO_MESTRE", 6}});
    Pedido(7);
    Pedido(7);
    Romaneio(8);  // listed
    Pedido(8);
    auto* f = AbreTodos();
    EXPECT_EQ(Linhas(*f), "6:A 8:A");
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", db::Value(6)));
    EXPECT_EQ(f->Q_Romaneio->FieldByName("PEDIDOS")->AsInteger(), 3);  // its own and the grouped ones
    EXPECT_EQ(f->Q_Romaneio->FieldByName("RM")->AsInteger(), 1);
    // One slip for each of the three orders: the single one of load list 6 and the two of 7.
    EXPECT_EQ(f->Q_Romaneio->FieldByName("QUANTIDADE_BOLETOS")->AsInteger(), 3);
}

TEST_F(Romaneios, CountsAndNames) {
    t.Insert("KORVA_VEN.TRANSPORTADORA",
             {{"SEQUENCIAL_TRANSPORTADORA", 5}, {"RAZAO_SOCIAL", "RODOFRIO"}, {"GERA_MDFE_AUTOMATICO", 1}});
    t.Insert("KORVA_FRO.EQUIPAMENTO",
             {{"CODIGO_EQUIPAMENTO", 9}, {"DESCRICAO", "TRUCK"}, {"PLACA", "ABC1D23"}, {"CAPACIDADE_CARGA", 12000}});
    Romaneio(1, {{"SEQUENCIAL_TRANSPORTADORA", 5}, {"CODIGO_VEICULO", 9}, {"VALOR_FRETE", 0.1}});
    // Invoiced, with another collection species and an extra expense; the second order is open and
    // carries the remark. The two orders differ so that each count below can tell them apart.
    Nota(Pedido(1, "F", {{"ID_ESPECIE_COBRANCA", 2}, {"DESPESA_ADICIONAL", 50}}), 1, "I");
    Pedido(1, "A", {{"OBSERVACAO_NOTA", "ENTREGAR CEDO"}});
    auto* f = AbreTodos();
    db::Query* q = f->Q_Romaneio;
    EXPECT_EQ(q->FieldByName("PEDIDOS")->AsInteger(), 2);
    EXPECT_EQ(q->FieldByName("PEDIDOS_FATURADOS")->AsInteger(), 1);
    EXPECT_EQ(q->FieldByName("NOTAS_FISCAIS")->AsInteger(), 1);
    EXPECT_EQ(q->FieldByName("NOTAS_IMPRESSAS")->AsInteger(), 1);
    // The order with species 2 falls in this count and the other, with the fixture's species, in
    // the next one, so one order is not counted in both.
    EXPECT_EQ(q->FieldByName("QUANTIDADE_DUPLICATAS")->AsInteger(), 1);
    EXPECT_EQ(q->FieldByName("QUANTIDADE_BOLETOS")->AsInteger(), 1);
    EXPECT_EQ(q->FieldByName("RAZAO_SOCIAL")->AsString(), "RODOFRIO");
    EXPECT_EQ(q->FieldByName("GERA_MDFE_AUTOMATICO")->AsString(), "Sim");
    // Description and plate joined by " - "; a vehicle without a plate shows its description
    // alone, as a later test checks.
    EXPECT_EQ(q->FieldByName("VEICULO_DESCRICAO")->AsString(), "TRUCK - ABC1D23");
    // Freight 0.1 times the vehicle's capacity of 12000 gives 1200, and the first order's
    // additional expense of 50 makes 1250.
    EXPECT_EQ(q->FieldByName("TOTAL_FRETE_ROMANEIO")->DisplayText(), "1.250,00");
    EXPECT_EQ(q->FieldByName("SITUACAO_MULTI_CTE")->AsString(), "Pendente");
    // The load list's date is shown without a time, whereas the billing date further down keeps
    // its hour and minute.
    EXPECT_EQ(f->cxGrid1DBTableView1->CellText(0, f->romaneios.Data), "13/03/2024");
    // The billing date is the latest invoice's, found by a subquery: still a date.
    EXPECT_EQ(q->FieldByName("DATA_FATURAMENTO")->DataType(), db::FieldType::DateTime);
    EXPECT_EQ(f->cxGrid1DBTableView1->CellText(0, f->romaneios.DataFaturamento), "13/03/2024 08:48");
    // The remarks of the focused load list's orders.
    EXPECT_TRUE(f->romaneios.gpbObservacoesFaturamento->Visible());
    // The remark belongs to the second order, yet it stands in row 0: the order without a remark
    // does not come before it.
    EXPECT_EQ(f->romaneios.cxGrid2DBTableView1->CellText(0, f->romaneios.cxGrid2DBTableView1OBSERVACAO_NOTA), "ENTREGAR CEDO");
}

// An order's invoices are searched once for both counts: all of them, and the printed ones.
TEST_F(Romaneios, TheInvoiceCountsOfEachLoadList) {
    // An invoice in situation "N" is the kind that is not printed. In the third case "C", "R", "I"
    // and "N" over two orders make 4 invoices, of which 3 are printed.
    struct Caso {
        std::vector<std::vector<const char*>> pedidos;  // each invoiced order's invoice situations
        int notas, impressas;
    } casos[] = {
        {{{"I", "N"}}, 2, 1},
        {{{"N", "N"}}, 2, 0},
        {{{"C", "R", "I"}, {"N"}}, 4, 3},
        {{{}}, 0, 0},
    };
    int seq = 0;
    for (auto& c : casos) {
        // All load lists exist before the form opens, so a single query has to keep their counts
        // apart.
        Romaneio(++seq);
        for (auto& notas : c.pedidos) {
            int p = Pedido(seq, "F");
            for (const char* n : notas) Nota(p, seq, n);
        }
    }
    auto* f = AbreTodos();
    seq = 0;
    for (auto& c : casos) {
        // The trace also advances seq, which the lookup below uses as its key. Taking this line
        // out would make every case look up load list 0.
        SCOPED_TRACE(++seq);
        ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", db::Value(seq)));
        EXPECT_EQ(f->Q_Romaneio->FieldByName("NOTAS_FISCAIS")->AsInteger(), c.notas);
        EXPECT_EQ(f->Q_Romaneio->FieldByName("NOTAS_IMPRESSAS")->AsInteger(), c.impressas);
    }
}

// The vehicle's description is asked once per vehicle and given to each of its load lists.
TEST_F(Romaneios, EachLoadListHasItsVehiclesDescription) {
    t.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", 9}, {"DESCRICAO", "TRUCK"}, {"PLACA", "ABC1D23"}});
    t.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", 10}, {"DESCRICAO", "VAN"}});
    const db::Value nulo;
    // Vehicle 9 appears twice with 10 in between, so a description carried over from the previous
    // row would show. Vehicle 11 has no record and the last case has no vehicle; both give empty
    // text, and their load lists are still listed.
    struct Caso {
        db::Value veiculo;
        const char* descricao;
    } casos[] = {{9, "TRUCK - ABC1D23"}, {10, "VAN"}, {9, "TRUCK - ABC1D23"}, {11, ""}, {nulo, ""}};
    int seq = 0;
    for (auto& c : casos) {
        Romaneio(++seq, {{"CODIGO_VEICULO", c.veiculo}});
        Pedido(seq);
    }
    auto* f = AbreTodos();
    seq = 0;
    for (auto& c : casos) {
        // As in the test above, the increment here supplies the key for the lookup.
        SCOPED_TRACE(++seq);
        ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", db::Value(seq)));
        EXPECT_EQ(f->Q_Romaneio->FieldByName("VEICULO_DESCRICAO")->AsString(), c.descricao);
    }
}

// A load list's MDF-e is its latest manifest not cancelled among those KORVA_FIS.V_MDFE holds.
TEST_F(Romaneios, TheManifestIsTheLatestNotCancelled) {
    // Case 3 falls back to 30 because the later 31 is cancelled. In case 4, manifest 42 has a null
    // situation, which counts as not cancelled, so it wins over 41.
    struct Caso {
        int romaneio;
        std::vector<std::pair<int, db::Value>> manifestos;  // id, situation
        std::string esperado;
    } casos[] = {
        {1, {}, ""},
        {2, {{20, "E"}}, "20"},
        {3, {{30, "E"}, {31, "C"}}, "30"},
        {4, {{40, "C"}, {41, "A"}, {42, db::Value()}}, "42"},
        {5, {{50, "C"}}, ""},
    };
    for (const Caso& c : casos) {
        Romaneio(c.romaneio);
        Nota(Pedido(c.romaneio, "F"), c.romaneio, "I");
        for (const auto& [id, situacao] : c.manifestos)
            t.Insert("KORVA_FIS.MDFE", {{"ID_MDFE", id}, {"SEQUENCIAL_ROMANEIO", c.romaneio}, {"SITUACAO", situacao}});
    }
    // MAX over no rows gives a null, turned into empty text here to match what the form's field
    // returns. A count or key that arrives as a float is cut to an integer, so no decimals enter
    // the comparison.
    auto texto = [](const db::Value& v) {
        return v.IsNull() ? std::string() : std::to_string(v.IsInteger() ? v.Integer() : std::int64_t(v.Float()));
    };
    auto* f = AbreTodos();
    db::Query* q = f->Q_Romaneio;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.romaneio);
        ASSERT_TRUE(q->Locate("SEQUENCIAL_ROMANEIO", db::Value(c.romaneio)));
        EXPECT_EQ(q->FieldByName("ID_MDFE")->AsString(), c.esperado);
        // The same expectation is checked against the view itself, so the form's query and this
        // plain one must agree. NVL is needed because comparing a null situation with 'C' is
        // neither true nor false, and the row would be dropped.
        EXPECT_EQ(c.esperado, texto(t.Scalar("SELECT MAX(ID_MDFE) FROM KORVA_FIS.V_MDFE WHERE "
                                             "NVL(SITUACAO_MDFE,'X') <> 'C' AND SEQUENCIAL_ROMANEIO = " +
                                             std::to_string(c.romaneio))));
    }
    // One row for each case: load list 4 has three manifests and must still appear once.
    EXPECT_EQ(q->RecordCount(), int(std::size(casos)));
}

TEST_F(Romaneios, RowsTakeTheColourOfTheirState) {
    // Without a seal this load list stays in state "P"; the next three give "A", "F" and "I", so
    // that each state has its row.
    Romaneio(1, {{"NUMERO_LACRE", db::Value()}});
    Pedido(1);
    Romaneio(2);
    Pedido(2);
    Romaneio(3);
    Nota(Pedido(3, "F"), 3, "N");
    Romaneio(4);
    Nota(Pedido(4, "F"), 4, "I");
    auto* f = AbreTodos();
    auto* g = f->cxGrid1DBTableView1;
    // An ASSERT, because the checks below address rows by index and mean nothing if the order
    // differs.
    ASSERT_EQ(Linhas(*f), "1:P 2:A 3:F 4:I");
    // The refresh leaves the grid with the focus: its focused row is drawn selected.
    ASSERT_EQ(f->ActiveControl(), g);
    // Row 0 is the focused one, so the selection's white on dark blue hides the colour of its own
    // state. That colour is checked once the focus has moved away.
    EXPECT_EQ(g->RowStyle(0, f->Romaneio).fontColor, ui::clWhite);
    EXPECT_EQ(g->RowStyle(0, f->Romaneio).color, ui::RGB(10, 36, 106));
    EXPECT_EQ(g->RowStyle(1, f->Romaneio).fontColor, ui::RGB(62, 158, 255));
    EXPECT_EQ(g->RowStyle(2, f->Romaneio).fontColor, ui::clNavy);
    EXPECT_EQ(g->RowStyle(3, f->Romaneio).fontColor, ui::clGreen);
    // Without the focus no row looks selected.
    robot.Focus(*f->ComboPeriodo);
    // With the selection colours gone, state "P" shows as plain window text on no background of
    // its own.
    EXPECT_EQ(g->RowStyle(0, f->Romaneio).fontColor, ui::clWindowText);
    EXPECT_EQ(g->RowStyle(0, f->Romaneio).color, ui::clNone);
}

TEST_F(Romaneios, SelectionMarks) {
    for (int seq : {1, 2, 3}) {
        Romaneio(seq);
        Pedido(seq);
    }
    auto* f = AbreTodos();
    auto* g = f->cxGrid1DBTableView1;
    // One digit for each row in grid order: "010" means that only the second row is marked.
    auto marcas = [&] {
        std::string s;
        for (int i = 0; i < g->RowCount(); ++i) s += g->CellText(i, f->cxRomaneio);
        return s;
    };
    robot.ToggleCheck(*g, 1, f->cxRomaneio);
    EXPECT_EQ(marcas(), "010");
    // A tick is posted like an edit, but it must not leave the flag of a full post set, because
    // that flag brings in the closing window's checks.
    EXPECT_FALSE(f->grava_romaneio);
    robot.Click(*f->b_InverterSelecao);
    EXPECT_EQ(marcas(), "101");
    // Every post of the invert changes a mark, the middle one's back to the mark it was
    // read with too: none is a full one.
    EXPECT_FALSE(f->grava_romaneio);
    robot.Click(*f->b_SelecionarTodos);
    EXPECT_EQ(marcas(), "111");
    // Select none posts every row without changing its mark: each post is a full one.
    f->grava_romaneio = false;
    robot.Click(*f->romaneios.b_DesmarcarTodos);
    EXPECT_EQ(marcas(), "000");
    // The flag was cleared just before the click, so a true value here can only come from the
    // posts of select none.
    EXPECT_TRUE(f->grava_romaneio);
    // Marks live in the cache only: a refresh drops them.
    robot.Click(*f->b_SelecionarTodos);
    // Every row was marked just before, so the "000" after it shows that the refresh dropped the
    // marks.
    robot.Click(*f->B_Localiza);
    EXPECT_EQ(marcas(), "000");
}

// Select all, invert and select none reach every row the grid shows, each once, in the
// grid's order (the query gives them the other way round). How long they take on 20,000
// load lists is measured in bench/invoicing (selecao_bench).
TEST_F(Romaneios, SelectionButtonsReachEveryRowInTheGridsOrder) {
    const int n = 7;
    for (int seq = 1; seq <= n; ++seq) {
        Romaneio(seq);
        Pedido(seq);
    }
    auto* f = AbreTodos();
    auto* g = f->cxGrid1DBTableView1;
    // These two checks fix the grid's order before any row is addressed by index: row 0 is load
    // list 1, so rows 0 and 2 below are load lists 1 and 3.
    ASSERT_EQ(g->RowCount(), n);
    ASSERT_EQ(g->CellText(0, f->Romaneio), "1");
    // The keys of the marked rows, in the grid's order.
    auto marcadas = [&] {
        // Collects the keys and not just the digits, so a mark on the wrong row shows even if the
        // number of marks is right.
        std::string chaves;
        for (int i = 0; i < n; ++i)
            if (g->CellText(i, f->cxRomaneio) == "1") chaves += (chaves.empty() ? "" : " ") + g->CellText(i, f->Romaneio);
        return chaves;
    };
    robot.ToggleCheck(*g, 0, f->cxRomaneio);
    robot.ToggleCheck(*g, 2, f->cxRomaneio);
    ASSERT_EQ(marcadas(), "1 3");

    // Inverting is the strictest of the three: a row visited twice would get its old mark back,
    // and a row missed would keep it. From {1, 3} of seven, the other five must come out marked.
    // Load list 3 was ticked last, so it is the row the button starts on.
    robot.Click(*f->b_InverterSelecao);
    EXPECT_EQ(marcadas(), "2 4 5 6 7");
    // The invert goes back to the row it started on.
    EXPECT_EQ(f->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger(), 3);

    robot.Click(*f->b_SelecionarTodos);
    EXPECT_EQ(marcadas(), "1 2 3 4 5 6 7");
    robot.Click(*f->romaneios.b_DesmarcarTodos);
    EXPECT_EQ(marcadas(), "");
}

// Posts as the load-list closing window makes them: the workbench's row, edited.
class Gravacao : public Romaneios {
protected:
    // Null until AbreComFechamento creates it; tests that use AbreTodos leave the workbench
    // without a closing window.
    ui::Form* fechamento = nullptr;
    // Count how often the workbench asks the closing window to focus the seal or the CT-e order,
    // so that a test can check where a refusal sends the clerk.
    int focoLacre = 0, focoCTe = 0;

    // Must run before the posts to be checked. It links a plain form to the workbench as its
    // closing window and turns the full checks on.
    TF_Faturamento* AbreComFechamento() {
        auto* f = AbreTodos();
        fechamento = new ui::Form(ui::Application);
        fechamento->SetName("F_Faturamento_Detalhe_Romaneio");
        // The sequence matters: the form, then the callback for the seal, then the one for the
        // CT-e order. Both callbacks capture this fixture, so they must not be called after the
        // test has ended.
        f->JanelaFechamento = {fechamento, [this] { ++focoLacre; }, [this] { ++focoCTe; }};
        f->grava_romaneio = true;
        return f;
    }
    // Edits the load list, posts it and reports whether the post went through.
    bool Grava(TF_Faturamento& f, int seq, const Row& campos) {
        // EXPECT and not ASSERT, since googletest's ASSERT macros return without a value and
        // cannot be used in a function that returns bool.
        EXPECT_TRUE(f.Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", db::Value(seq)));
        f.Q_Romaneio->Edit();
        // The values are set after Edit and before Post, so the checks at posting see all of them
        // together and not one field at a time.
        for (auto& [k, v] : campos) f.Q_Romaneio->FieldByName(k)->SetValue(v);
        try {
            f.Q_Romaneio->Post();
            return true;
        } catch (const core::EAbort&) {
            // A refused post is signalled by EAbort and leaves the row in edit. Cancel drops the
            // refused values, so the next call starts from the last accepted row. Any other
            // exception passes through and fails the test.
            f.Q_Romaneio->Cancel();
            return false;
        }
    }
};

TEST_F(Gravacao, ChecksOfTheClosingWindow) {
    const db::Value nulo;
    t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 5}, {"RAZAO_SOCIAL", "RODOFRIO"}});
    // Together with the update below, this gives load list 1 twelve expedited units of bone-in
    // meat, the limit that the hook cases compare with.
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 1}, {"TIPO_CLASSIFICACAO", "CCO"}});
    // Load list 1 starts with this delivery sector, so the last check of the test has something to
    // clear.
    t.Insert("KORVA_VEN.SETOR_ENTREGA", {{"ID_SETOR_ENTREGA", 4}, {"CODIGO_SETOR_ENTREGA", 40}});
    Romaneio(1, {{"SEQUENCIAL_TRANSPORTADORA", 5}, {"NUMERO_LACRE", nulo}, {"ID_SETOR_ENTREGA", 4}});
    int p = Pedido(1);
    t.Exec(
        "UPDATE KORVA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 1, QUANTIDADE_EXPEDIDO = 12 WHERE SEQUENCIAL_PEDIDO = " +
        std::to_string(p));
    // An order still in the expedition: its flag and its items say so (load list 2); one whose
    // every item is expedited is closed there though nothing wrote its flag (load list 3).
    Romaneio(2, {{"SEQUENCIAL_TRANSPORTADORA", 5}, {"NUMERO_LACRE", nulo}});
    const int emExpedicao = Pedido(2, "A", {{"EXPEDIDO", 0}});
    // The flag on the order is not enough to keep it in the expedition; its items must be open
    // too. Load list 3 has the flag at 0 but its items left as expedited, and its seal is
    // accepted.
    t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET EXPEDIDO = 0 WHERE SEQUENCIAL_PEDIDO = " + std::to_string(emExpedicao));
    Romaneio(3, {{"SEQUENCIAL_TRANSPORTADORA", 5}, {"NUMERO_LACRE", nulo}});
    Pedido(3, "A", {{"EXPEDIDO", 0}});
    auto* f = AbreComFechamento();

    // The cases run on one open form, so an accepted post stays on its row for the cases after it.
    // The limit is 12: 12 passes, 13 does not, and -3 passes because it is compared as 3.
    struct Caso {
        const char* o_que;
        int romaneio;
        Row campos;
        const char* mensagem;  // nullptr: the post goes through
    } casos[] = {
        {"hooks within the bone-in load", 1, {{"QUANTIDADE_GANCHO", 12}}, nullptr},
        {"a negative hook count is compared as positive", 1, {{"QUANTIDADE_GANCHO", -3}}, nullptr},
        {"more hooks than the bone-in load",
         1,
         {{"QUANTIDADE_GANCHO", 13}},
         "Operação não permitida! Quantidade de ganchos maior que o carregamento de carne c/ osso (12)!"},
        {"hooks without bone-in meat",
         2,
         {{"QUANTIDADE_GANCHO", 1}},
         "Operação não permitida! Foi informado a quantidade de ganchos, mas o romaneio não possui carregamento de "
         "carne com osso!"},
        {"no carrier", 1, {{"SEQUENCIAL_TRANSPORTADORA", nulo}}, "É necessário selecionar a Transportadora !"},
        {"no carrier is fine without transport of ours",
         1,
         {{"SEQUENCIAL_TRANSPORTADORA", nulo}, {"CODIGO_MODALIDADE_FRETE", 9}},
         nullptr},
        {"a seal while orders are still in the expedition",
         2,
         {{"NUMERO_LACRE", "L9"}},
         "Não é permitido gravar o número do lacre no romaneio, pois existem pedidos que não foram encerrados na "
         "Expedição. Por favor, verifique!"},
        {"a seal once every item is expedited", 3, {{"NUMERO_LACRE", "L10"}}, nullptr},
    };
    for (auto& c : casos) {
        SCOPED_TRACE(c.o_que);
        // A message is registered only for cases that must be refused. Grava returns false for
        // exactly those, as the next check demands.
        if (c.mensagem) robot.ExpectMessage(c.mensagem);
        EXPECT_EQ(Grava(*f, c.romaneio, c.campos), c.mensagem == nullptr);
        EXPECT_EQ(robot.PendingExpectations(), 0);
    }
    // Four cases are refused, but the seal callback ran once in all: the other refusals do not
    // send the focus to the seal.
    EXPECT_EQ(focoLacre, 1);
    // Freight without transport of ours clears the delivery sector.
    ASSERT_TRUE(Grava(*f, 1, {{"CODIGO_MODALIDADE_FRETE", 2}}));
    EXPECT_TRUE(f->Q_Romaneio->FieldByName("ID_SETOR_ENTREGA")->IsNull());
}

TEST_F(Gravacao, JustificationOfAFreightChange) {
    Romaneio(1);
    Pedido(1);
    auto* f = AbreTodos();
    // Set by hand to put the form in the middle of saving a freight change, when the justification
    // is demanded.
    f->GravandoFreteRomaneio = true;
    robot.ExpectMessage(ui::mtWarning, "É Necessário informar uma Justificativa maior que 15 caracteres");
    EXPECT_FALSE(Grava(*f, 1, {{"JUSTIFICATIVA_ALTERACAO_FRETE", "  catorze letras  "}}));  // 14 after trimming
    // This one has 15 characters once the outer blanks are trimmed and goes through, while 14 were
    // refused above. The single registered message belongs to the first post.
    EXPECT_TRUE(Grava(*f, 1, {{"JUSTIFICATIVA_ALTERACAO_FRETE", " quinze letras!! "}}));
}

TEST_F(Gravacao, InactivePartiesAndVehicles) {
    // The inactive mark sits on the entity and not on the carrier, so the check has to follow the
    // carrier's ID_ENTIDADE to find it.
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 50}, {"NOME", "RODOFRIO"}, {"ATIVA", 0}});
    t.Insert("KORVA_VEN.TRANSPORTADORA",
             {{"SEQUENCIAL_TRANSPORTADORA", 5}, {"RAZAO_SOCIAL", "RODOFRIO"}, {"ID_ENTIDADE", 50}});
    t.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", 8}, {"DESCRICAO", "VELHO"}, {"ATIVO_INATIVO", "I"}});
    Romaneio(1, {{"SEQUENCIAL_TRANSPORTADORA", 5}});
    Pedido(1);
    Romaneio(2, {{"CODIGO_VEICULO", 8}});
    Pedido(2);
    // No vehicle 99 exists; a missing vehicle has its own message, different from that of an
    // inactive one.
    Romaneio(3, {{"CODIGO_VEICULO", 99}});
    Pedido(3);
    // The same inactive carrier as load list 1, with modality 9 as the one difference that lets
    // the post through.
    Romaneio(4, {{"SEQUENCIAL_TRANSPORTADORA", 5}, {"CODIGO_MODALIDADE_FRETE", 9}});
    Pedido(4);
    // No closing window is needed here: the posts below leave the selection mark alone, so they
    // are checked in full.
    auto* f = AbreTodos();
    struct Caso {
        int romaneio;
        const char* mensagem;
    } casos[] = {
        {1, "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
        {2, "Atenção! Veículo encontra-se Inativo no sistema. Verifique!"},
        {3, "Atenção! Veículo não localizado. Verifique!"},
        {4, nullptr},  // no transport of ours: the parties are not checked
    };
    for (auto& c : casos) {
        SCOPED_TRACE(c.romaneio);
        if (c.mensagem) robot.ExpectMessage(c.mensagem);
        // The edit touches an unrelated column, so a refusal comes from the carrier or vehicle
        // already stored on the row and not from the value being set.
        EXPECT_EQ(Grava(*f, c.romaneio, {{"QUANTIDADE_PALLET", 2}}), c.mensagem == nullptr);
    }
}

TEST_F(Gravacao, SealNeedsTheFreightClosing) {
    Romaneio(1, {{"NUMERO_LACRE", db::Value()}});
    Pedido(1);
    auto* f = AbreTodos();
    f->grava_romaneio = true;
    // Marks the freight as still to be closed. Without it the seal alone would not bring the
    // warning.
    f->frete = true;
    robot.ExpectMessage(ui::mtWarning,
                        "Atenção! É Necessário fazer o Encerramento do Frete, caso informado o número do lacre!");
    EXPECT_FALSE(Grava(*f, 1, {{"NUMERO_LACRE", "L5"}}));
    // The refused edit was cancelled, so the seal has to be given again. With a releasing user on
    // the same post it is accepted although frete is still true.
    EXPECT_TRUE(Grava(*f, 1, {{"NUMERO_LACRE", "L5"}, {"USUARIO_LIBERACAO_FATURAMENTO", "ANA"}}));
}

TEST_F(Gravacao, OwnCarrierNeverDemandsATransportOrder) {
    // Both carriers are set to generate a transport document; what tells them apart is the CGC,
    // one written with punctuation and the other as bare digits.
    t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 5},
                                          {"RAZAO_SOCIAL", "TERCEIRA"},
                                          {"CGC", "45.723.174/0001-10"},
                                          {"GERAR_CONHECIMENTO_TRANSPORTE", 1}});
    t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 6},
                                          {"RAZAO_SOCIAL", "FROTA PROPRIA"},
                                          {"CGC", "11444777000161"},
                                          {"GERAR_CONHECIMENTO_TRANSPORTE", 1}});
    Romaneio(1, {{"SEQUENCIAL_TRANSPORTADORA", 5}});
    Pedido(1);
    Romaneio(2, {{"SEQUENCIAL_TRANSPORTADORA", 6}});
    Pedido(2);
    auto* f = AbreComFechamento();
    fechamento->Show();
    robot.ExpectMessage(
        ui::mtInformation,
        "Atenção! A Transportadora informada está parametrizada para gerar Conhecimento de Transporte.\n"
        "É necessário informar o Pedido CT-e. ");
    // Refused because the load list has no CT-e order; the focus callback for that field must run
    // once.
    EXPECT_FALSE(Grava(*f, 1, {{"QUANTIDADE_PALLET", 1}}));
    EXPECT_EQ(focoCTe, 1);
    // No message is registered for this post: the own carrier goes through although it has the
    // same parameter.
    EXPECT_TRUE(Grava(*f, 2, {{"QUANTIDADE_PALLET", 1}}));
}

// The clerk ticks the load list to open the closing window: the tick goes through
// unchecked, the window's saves of that row after it do not.
TEST_F(Gravacao, ATickedLoadListIsCheckedWhenTheClosingWindowSavesIt) {
    t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 5},
                                          {"RAZAO_SOCIAL", "TERCEIRA"},
                                          {"CGC", "45.723.174/0001-10"},
                                          {"GERAR_CONHECIMENTO_TRANSPORTE", 1}});
    Romaneio(1, {{"SEQUENCIAL_TRANSPORTADORA", 5}});
    Pedido(1);
    auto* f = AbreComFechamento();
    fechamento->Show();
    // AbreComFechamento has set the flag for full checks, and this carrier would fail them. No
    // message is expected, so the tick itself must be what skips them.
    robot.ToggleCheck(*f->cxGrid1DBTableView1, 0, f->cxRomaneio);
    ASSERT_EQ(f->cxGrid1DBTableView1->CellText(0, f->cxRomaneio), "1");
    // The tick has already been posted, so the row is not left in edit for the closing window to
    // find.
    EXPECT_EQ(f->Q_Romaneio->State(), db::DataSetState::Browse);
    f->grava_romaneio = true;  // as the window's Grava sets it
    robot.ExpectMessage(
        ui::mtInformation,
        "Atenção! A Transportadora informada está parametrizada para gerar Conhecimento de Transporte.\n"
        "É necessário informar o Pedido CT-e. ");
    // The same row that took the tick is refused now, which shows that the tick did not switch the
    // checks off for later posts.
    EXPECT_FALSE(Grava(*f, 1, {{"QUANTIDADE_PALLET", 1}}));
    EXPECT_EQ(focoCTe, 1);
    // Unticking it is a tick again.
    robot.ToggleCheck(*f->cxGrid1DBTableView1, 0, f->cxRomaneio);
    EXPECT_EQ(f->cxGrid1DBTableView1->CellText(0, f->cxRomaneio), "0");
    // As with the first tick, no message is expected and the row ends up out of edit.
    EXPECT_EQ(f->Q_Romaneio->State(), db::DataSetState::Browse);
}

TEST_F(Gravacao, WrittenBackByTheUpdateStatement) {
    Romaneio(1);
    Pedido(1);
    auto* f = AbreTodos();
    // A successful post changes the cached row only; the table still holds the old values at this
    // point.
    ASSERT_TRUE(Grava(*f, 1, {{"NUMERO_LACRE", "L77"}, {"QUANTIDADE_PALLET", 4}}));
    // ApplyUpdates sends the cached change to the table through the query's update statement, and
    // CommitUpdates then clears it from the cache, so they must run in this order.
    f->Q_Romaneio->ApplyUpdates();
    f->Q_Romaneio->CommitUpdates();
    // Read through the test's own connection object and not through the form's query, whose cache
    // would show the new values even if nothing had been written. Both columns are joined so that
    // one comparison covers them.
    EXPECT_EQ(
        t.Scalar(
            "SELECT NUMERO_LACRE || '/' || QUANTIDADE_PALLET FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1"),
        db::Value("L77/4"));
}

}  // namespace
}  // namespace fat
