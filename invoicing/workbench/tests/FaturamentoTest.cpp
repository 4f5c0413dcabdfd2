// The workbench frame: opening, company choice, periods, state filters, the
// automatic re-query and the keys.
#include "invoicing/tests/Fixture.h"

#include "invoicing/workbench/U_FaturamentoExpedicao.h"
#include "invoicing/workbench/U_Faturamento_Impressao_Parametros.h"
#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "platform/core/Format.h"

namespace fat {
namespace {

using Abertura = Bancada;

// Load list 11 belongs to company 2 and is there to be left out, since the window opens on the
// session's company, which is 1.
TEST_F(Abertura, ListsCompaniesDefaultsThePeriodAndQueries) {
    Pendente(10);
    Pedido(10);
    Pendente(11, 2);
    Pedido(11);
    auto* f = Abre();
    EXPECT_EQ(f->Caption(), "Faturamento de Saída");
    // The order matters to other tests, which choose by position: companies 1 to 3 stand at 0 to 2
    // and "<Todas>" comes last, at 3.
    EXPECT_EQ(f->combo_empresas->ListItems(),
              (std::vector<std::string>{"( 01) FRIGORIFICO UM", "( 02) SABOARIA DOIS", "( 03) AGRO TRES", "<Todas>"}));
    EXPECT_EQ(f->combo_empresas->KeyValue(), db::Value(1));
    EXPECT_EQ(f->pgcPrincipal->ActivePage(), f->tbsFaturamento);
    // Both tabs depend on the simplified expedition switch, which company 1 does not have here.
    EXPECT_FALSE(f->tbsExpedicao->TabVisible());
    EXPECT_FALSE(f->tbsRomaneio->TabVisible());
    // "Hoje" is the first period: both ends are today.
    EXPECT_EQ(f->ComboPeriodo->Text(), "Hoje");
    EXPECT_DOUBLE_EQ(f->DataInicial->Date(), core::EncodeDate(2024, 3, 13));
    EXPECT_DOUBLE_EQ(f->DataFinal->Date(), core::EncodeDate(2024, 3, 13));
    EXPECT_DOUBLE_EQ(f->edtDataFaturamento->Date(), core::EncodeDate(2024, 3, 13));
    EXPECT_EQ(Linhas(*f), "10:P");  // the session's company only
    // The timer needs the automatic query parameter, which is not set here, so the list above came
    // from opening the window.
    EXPECT_FALSE(f->Timer1->Enabled());
    EXPECT_FALSE(f->b_ordem_entrega->Visible());
    EXPECT_FALSE(f->romaneios.b_MultiCTe->Visible());
    EXPECT_FALSE(f->romaneios.b_Monitoramento->Visible());
    // The two windows the workbench keeps for its lifetime.
    ASSERT_NE(F_Nota_Faturada, nullptr);
    ASSERT_NE(F_Faturamento_Impressao_Parametros, nullptr);
    EXPECT_FALSE(F_Nota_Faturada->Visible());
    // Freeing the workbench must free the two windows and also clear their global pointers, or
    // later code would find them set and use freed windows.
    ui::FreeAndNil(F_Faturamento);
    EXPECT_EQ(F_Nota_Faturada, nullptr);
    EXPECT_EQ(F_Faturamento_Impressao_Parametros, nullptr);
}

TEST_F(Abertura, CompaniesTheUserMayNotAccessAreLeftOut) {
    // The user is changed before the window opens, because the company list is filled on opening.
    // One access row, for company 2, leaves companies 1 and 3 out, while "<Todas>" stays.
    t.Database().Session().SetUser("JOANA");
    t.Insert("KORVA.USUARIO_EMPRESA", {{"USERNAME", "JOANA"}, {"CODIGO_EMPRESA", 2}});
    auto* f = Abre();
    EXPECT_EQ(f->combo_empresas->ListItems(), (std::vector<std::string>{"( 02) SABOARIA DOIS", "<Todas>"}));
}

TEST_F(Abertura, AllCompaniesQueriesEveryCompany) {
    Pendente(10);
    Pedido(10);
    Pendente(11, 2);
    Pedido(11);
    Pendente(12, 3);
    Pedido(12);
    auto* f = Abre();
    // UserSelect takes a position in the list, not a company code, and the list is queried again
    // without a click on B_Localiza. Position 3 is "<Todas>" and position 2, below, is company 3.
    f->combo_empresas->UserSelect(3);  // "<Todas>"
    EXPECT_EQ(Linhas(*f), "10:P 11:P 12:P");
    // Company 0 has no parameters: every switch reads off.
    EXPECT_FALSE(f->Timer1->Enabled());
    f->combo_empresas->UserSelect(2);  // AGRI shows the delivery-order report
    EXPECT_EQ(Linhas(*f), "12:P");
}

// Weeks run from Monday to Sunday. On Sunday 10 March the current week still starts on the 4th,
// and the previous one is 26 February to 3 March, the same as seen from Monday the 4th. The
// current week and the current month end today, not on their last day.
TEST_F(Abertura, Periods) {
    // Monday 4 March 2024 and Tuesday 16 January 2024.
    struct Caso {
        core::TDateTime agora;
        // Position in the period box: 0 today, 1 yesterday, 2 this week, 3 last week, 4 this
        // month, 5 last month.
        int periodo;
        // Both ends are inclusive days. Last month is tried across a year end, where January 2024
        // gives 1 to 31 December 2023, and from 31 March, where it must end on 29 February and not
        // carry the 31 over.
        core::TDateTime inicial, final;
    } casos[] = {
        {core::EncodeDateTime(2024, 3, 4, 9, 0, 0), 0, core::EncodeDate(2024, 3, 4), core::EncodeDate(2024, 3, 4)},
        {core::EncodeDateTime(2024, 3, 4, 9, 0, 0), 1, core::EncodeDate(2024, 3, 3), core::EncodeDate(2024, 3, 3)},
        {core::EncodeDateTime(2024, 3, 4, 9, 0, 0), 2, core::EncodeDate(2024, 3, 4), core::EncodeDate(2024, 3, 4)},
        {core::EncodeDateTime(2024, 3, 4, 9, 0, 0), 3, core::EncodeDate(2024, 2, 26), core::EncodeDate(2024, 3, 3)},
        {core::EncodeDateTime(2024, 3, 10, 9, 0, 0), 2, core::EncodeDate(2024, 3, 4), core::EncodeDate(2024, 3, 10)},
        {core::EncodeDateTime(2024, 3, 10, 9, 0, 0), 3, core::EncodeDate(2024, 2, 26), core::EncodeDate(2024, 3, 3)},
        {core::EncodeDateTime(2024, 1, 16, 9, 0, 0), 4, core::EncodeDate(2024, 1, 1), core::EncodeDate(2024, 1, 16)},
        {core::EncodeDateTime(2024, 1, 16, 9, 0, 0), 5, core::EncodeDate(2023, 12, 1), core::EncodeDate(2023, 12, 31)},
        {core::EncodeDateTime(2024, 3, 31, 9, 0, 0), 5, core::EncodeDate(2024, 2, 1), core::EncodeDate(2024, 2, 29)},
    };
    auto* f = Abre();
    for (auto& c : casos) {
        SCOPED_TRACE(core::FormatDateTime("dd/mm/yyyy", c.agora) + " periodo " + std::to_string(c.periodo));
        // The clock is moved before the choice, because the dates are worked out when the period
        // is selected.
        robot.SetNow(c.agora);
        // The last two cases both choose position 5 with different clocks, so selecting the entry
        // already chosen must work the dates out again: from December 2023 to February 2024.
        robot.Select(*f->ComboPeriodo, c.periodo);
        EXPECT_DOUBLE_EQ(f->DataInicial->Date(), c.inicial);
        EXPECT_DOUBLE_EQ(f->DataFinal->Date(), c.final);
        // The date panel belongs to the custom period and stays hidden for the fixed ones.
        EXPECT_FALSE(f->romaneios.pnData->Visible());
        EXPECT_TRUE(f->Q_Romaneio->Active());
    }
}

// Four load lists sit on the edges of 13 March, which is today. 23:59:59 on the 12th is out,
// 00:00:00 and 23:59:59 on the 13th are in, and midnight of the 14th is out. An end taken as the
// bare date would lose load list 3.
TEST_F(Abertura, PeriodBoundsAreWholeDays) {
    Pendente(1, 1, core::EncodeDateTime(2024, 3, 12, 23, 59, 59));
    Pedido(1);
    Pendente(2, 1, core::EncodeDateTime(2024, 3, 13, 0, 0, 0));
    Pedido(2);
    Pendente(3, 1, core::EncodeDateTime(2024, 3, 13, 23, 59, 59));
    Pedido(3);
    Pendente(4, 1, core::EncodeDate(2024, 3, 14));
    Pedido(4);
    auto* f = Abre();
    EXPECT_EQ(Linhas(*f), "2:P 3:P");
    // Position 1 is yesterday, which picks up the load list made one second before today's start.
    robot.Select(*f->ComboPeriodo, 1);
    EXPECT_EQ(Linhas(*f), "1:P");
}

TEST_F(Abertura, CustomPeriodChecksItsDates) {
    Pendente(1, 1, core::EncodeDateTime(2024, 3, 1, 8, 0, 0));
    Pedido(1);
    auto* f = Abre();
    robot.Select(*f->ComboPeriodo, "Periodo Personalizado");
    EXPECT_TRUE(f->romaneios.pnData->Visible());
    EXPECT_EQ(f->ActiveControl(), f->DataInicial);
    // An empty string is an open list without rows, left from today's query. "(fechada)", further
    // down, is a closed one.
    EXPECT_EQ(Linhas(*f), "");  // choosing it does not query

    robot.Replace(*f->DataInicial, "01/03/2024");
    robot.Replace(*f->DataFinal, "05/03/2024");
    robot.Click(*f->B_Localiza);
    EXPECT_EQ(Linhas(*f), "1:P");

    // The list still shows load list 1 at this point. A refused period must close it, so that old
    // rows are not read as the answer to the new dates.
    f->DataFinal->Clear();
    robot.ExpectMessage(ui::mtWarning, "Data Inicial e Data Final não podem ser nulas !");
    robot.Click(*f->B_Localiza);
    EXPECT_EQ(Linhas(*f), "(fechada)");
    EXPECT_EQ(f->ActiveControl(), f->DataInicial);

    // 28 February comes before the initial 1 March typed above. F9 is used here in place of the
    // button, to show that the key goes through the same check.
    f->DataFinal->SetDate(core::EncodeDate(2024, 2, 28));
    robot.ExpectMessage(ui::mtWarning, "Data inicial não pode ser maior que a final !");
    robot.Press(ui::VK_F9);
    EXPECT_EQ(Linhas(*f), "(fechada)");
}

// One load list is made for each state. A null NUMERO_LACRE makes the first pending, while the
// defaults make the second ready to invoice. The last two both have an invoiced order and are told
// apart by their note, "N" or "I".
TEST_F(Abertura, StateBoxesFilterTheList) {
    Romaneio(1, {{"NUMERO_LACRE", db::Value()}});  // P
    Pedido(1);
    Romaneio(2);  // A
    Pedido(2);
    Romaneio(3);  // F
    Nota(Pedido(3, "F"), 3, "N");
    Romaneio(4);  // I
    Nota(Pedido(4, "F"), 4, "I");
    auto* f = Abre();
    // On opening only the box for pending load lists is ticked, so the three clicks below add the
    // other states.
    EXPECT_EQ(Linhas(*f), "1:P");
    robot.Click(*f->cbAptosFaturar);
    robot.Click(*f->cbFaturados);
    robot.Click(*f->cbAutorizados);
    EXPECT_EQ(Linhas(*f), "1:P 2:A 3:F 4:I");
    // The clicks now untick. The list follows each click, without a search in between.
    robot.Click(*f->cbPendentes);
    robot.Click(*f->cbAptosFaturar);
    EXPECT_EQ(Linhas(*f), "3:F 4:I");
    robot.Click(*f->cbFaturados);
    robot.Click(*f->cbAutorizados);
    EXPECT_EQ(Linhas(*f), "");  // every box cleared: nothing
}

// Company 3 is not one of the plants, so its tick queries nothing. The last case repeats company 1
// with the panels showing, which holds the query back in the same way.
TEST_F(Abertura, AutomaticRequeryOnlyForPlantsAndNotWhileShowingPanels) {
    struct Caso {
        int empresa;
        int paineis;
        bool consulta;
    } casos[] = {{1, 0, true}, {2, 0, true}, {3, 0, false}, {1, 1, false}};
    for (auto& c : casos) {
        SCOPED_TRACE("empresa " + std::to_string(c.empresa) + " paineis " + std::to_string(c.paineis));
        Parametro(c.empresa, "PESQUISA_AUTOMATICA_ROMANEIO", db::Value(1));
        Empresa(c.empresa);
        // Gives 110, 120, 130 and 111, so the second case for company 1 does not collide with the
        // first in the database they share.
        int seq = 100 + c.empresa * 10 + c.paineis;
        Pendente(seq, c.empresa);
        Pedido(seq);
        auto* f = Abre();
        f->SetexibindoNotasPaineis(c.paineis);
        // The timer runs in all four cases, also in those that must not query: the decision is
        // taken at the tick, not when the timer is started.
        EXPECT_TRUE(f->Timer1->Enabled());
        EXPECT_EQ(Linhas(*f), "(fechada)");  // the first list comes with the first tick
        // The interval is 60000 ms. One millisecond short of it nothing may have happened, and the
        // next one brings the tick.
        robot.Advance(59999);
        EXPECT_EQ(Linhas(*f), "(fechada)");
        robot.Advance(1);
        EXPECT_EQ(Linhas(*f) != "(fechada)", c.consulta);
        // The window is freed so that the next case opens a new one, with its own company and a
        // timer counting from zero.
        ui::FreeAndNil(F_Faturamento);
    }
}

TEST_F(Abertura, TimerKeepsTheFocusedLoadListOfAPlant) {
    Parametro(1, "PESQUISA_AUTOMATICA_ROMANEIO", db::Value(1));
    for (int seq : {1, 2, 3}) {
        // The times are fractions of a day: 0.3 is a little over seven hours and 0.01 about a
        // quarter of an hour. This keeps the three load lists within today and in the order of
        // their numbers.
        Pendente(seq, 1, agora - 0.3 + seq * 0.01);
        Pedido(seq);
    }
    auto* f = Abre();
    robot.Advance(60000);
    ASSERT_EQ(Linhas(*f), "1:P 2:P 3:P");
    // Row 1 is the second row, load list 2. The next tick runs the query again, which on its own
    // would put the cursor back on the first row.
    f->cxGrid1DBTableView1->GotoRow(1);
    robot.Advance(60000);
    EXPECT_EQ(f->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger(), 2);
}

TEST_F(Abertura, SimplifiedExpeditionOpensOnTheExpeditionTab) {
    Parametro(1, "EXPEDICAO_MANUAL_SIMPLIFICADA", db::Value(1));
    // The automatic query is switched on as well, to show that the simplified expedition wins: the
    // timer stays off.
    Parametro(1, "PESQUISA_AUTOMATICA_ROMANEIO", db::Value(1));
    auto* f = Abre();
    EXPECT_EQ(f->pgcPrincipal->ActivePage(), f->tbsExpedicao);
    EXPECT_TRUE(f->tbsExpedicao->TabVisible());
    EXPECT_TRUE(f->tbsRomaneio->TabVisible());
    EXPECT_FALSE(f->Timer1->Enabled());
    EXPECT_EQ(f->ActiveControl(), f->AbaExpedicao->edtPedidoExpedicao);
}

TEST_F(Abertura, SwitchesOfTheCompany) {
    Parametro(3, "ATIVAR_INTEGRACAO_MULTI_CTE", db::Value(1));
    Parametro(3, "UTILIZA_MONITORAMENTO_VIAGEM", db::Value(1));
    Parametro(3, "LAYOUT_INTEGRACAO", db::Value("T"));
    Parametro(3, "ATIVAR_CONTROLE_DT_FATURAMENTO", db::Value(1));
    // The parameters above belong to company 3, so the session must be moved to it before the
    // window opens and reads them.
    Empresa(3);
    auto* f = Abre();
    EXPECT_TRUE(f->b_ordem_entrega->Visible());
    EXPECT_TRUE(f->romaneios.b_MultiCTe->Visible());
    EXPECT_TRUE(f->romaneios.cxGrid1DBTVMultiCTe->Visible());
    // With this integration on, the button is set flush with the right edge of its panel.
    EXPECT_EQ(f->romaneios.b_MultiCTe->Left(), f->romaneios.pnlBotoesFuncoes->Width() - f->romaneios.b_MultiCTe->Width());
    EXPECT_TRUE(f->romaneios.b_Monitoramento->Visible());
    EXPECT_TRUE(f->romaneios.Monitoramento->Visible());
    // The invoicing date control swaps the panels: its own is shown in place of the original one,
    // with today as the date.
    EXPECT_TRUE(f->pnl_DataFaturamento->Visible());
    EXPECT_FALSE(f->pnl_dataFaturamentoOriginal->Visible());
    EXPECT_EQ(f->pnlTopoPrincipalFaturamento->Height(), 130);
    EXPECT_DOUBLE_EQ(f->edtDataFaturamentoControle->Date(), core::EncodeDate(2024, 3, 13));
}

// The tool bar is laid out by the buttons' tags when the window is shown: Sair first,
// then the visible buttons in tag order (AGRI shows the delivery-order report).
TEST_F(Abertura, ToolBarFollowsTheTags) {
    Empresa(3);
    auto* f = Abre();
    // Gives the visible buttons from left to right with their positions, so a gap or an overlap
    // shows as well as a wrong order. Hidden buttons are skipped.
    auto ordem = [&] {
        std::vector<std::string> out;
        for (ui::Control* c : f->ToolBar1->ButtonOrder())
            if (c->Visible()) out.push_back(c->Name() + "@" + std::to_string(c->Left()));
        return out;
    };
    // Each place is 80 wide and hidden buttons take none, so the third visible button starts at
    // 160.
    EXPECT_EQ(ordem(), (std::vector<std::string>{"B_Sair@0", "B_Localiza@80", "b_ordem_entrega@160"}));
    // Buttons shown after the layout (freight, distribution) come in at their tag's place.
    f->b_distribuir->SetVisible(true);
    // Distribution is shown before freight but ends up to its right, so the place comes from the
    // tag and not from the order of showing. The delivery-order button moves from 160 to 320 to
    // make room for both.
    f->b_frete->SetVisible(true);
    EXPECT_EQ(ordem(), (std::vector<std::string>{"B_Sair@0", "B_Localiza@80", "b_frete@160", "b_distribuir@240",
                                                 "b_ordem_entrega@320"}));
}

TEST_F(Abertura, MenuEntriesAndKeys) {
    auto* f = Abre();
    std::vector<std::string> entradas;
    // Separators are entries too, so N1 to N4 appear among the names and their places are checked
    // with the rest.
    for (int i = 0; i < f->PopupMenu3->Items().Count(); ++i)
        entradas.push_back(f->PopupMenu3->Items().Items(i)->Name());
    EXPECT_EQ(entradas, (std::vector<std::string>{"Faturar1", "N1", "Pedido1", "N2", "eDoc1", "N3", "Fechamento1",
                                                  "Frete1", "N4", "ExecutaConsulta1", "Sair1"}));
    // Made after the window has opened and queried, so the list stays empty until F9 asks again.
    Pendente(7);
    Pedido(7);
    EXPECT_EQ(Linhas(*f), "");
    robot.Press(ui::VK_F9);
    EXPECT_EQ(Linhas(*f), "7:P");
}

}  // namespace
}  // namespace fat
