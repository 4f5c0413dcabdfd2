// The freight pages of the load-list closing window that stand on their own: the orders'
// freight and ICMS retention, the freight payment and its dialogs, the toll vouchers and
// the export warehouse's return file.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "invoicing/warehouse/U_ExpedicaoArmazem.h"
#include "invoicing/workbench/U_Faturamento.h"
#include "invoicing/warehouse/U_FaturamentoRemessaFormacaoLote.h"
#include "invoicing/closing/ContextoFechamento.h"
#include "invoicing/closing/U_Faturamento_Detalhe_Romaneio.h"
#include "invoicing/freight/U_Faturamento_Detalhe_RomaneioCompPagFrete.h"
#include "invoicing/freight/U_Faturamento_Detalhe_RomaneioInfoPagPrazo.h"
#include "invoicing/freight/U_Faturamento_Detalhe_RomaneioPagamentoFrete.h"
#include "invoicing/freight/U_Faturamento_Detalhe_RomaneioValePedagio.h"
#include "invoicing/freight/U_PedidoFrete.h"
#include "invoicing/tests/Fixture.h"
#include "platform/db/Database.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "testing/files/TempDir.h"

namespace fat {
namespace {

class Frete : public Bancada {
protected:
    // Owns the queries that the tests create. Members of a derived class are destroyed before its
    // base, so those queries go while the base fixture still exists.
    std::unique_ptr<ui::Form> dono = std::make_unique<ui::Form>(nullptr);

    // Reads one number, integer or float, and turns NULL into -1. A test that expects -1 therefore
    // means a column without a value, so the helper suits only columns that hold no real -1.
    double Numero(const std::string& sql) {
        db::Value v = t.Scalar(sql);
        return v.IsNull() ? -1 : v.IsInteger() ? double(v.Integer()) : v.Float();
    }
    // A customer in a state, an order of it on the load list with one product item.
    int PedidoFrete(int romaneio, const char* uf, Row extra = {}, double pesoBruto = 100) {
        // The counter is static and raised before use, so the first customer is 101 and each call
        // gets another key, also across the tests of one process. Low keys that a test inserts
        // itself, such as 1, stay free.
        static int cliente = 100;
        ++cliente;
        testing_db::Cliente(t, cliente, uf, {{"RAZAO_SOCIAL", "CLIENTE"}});
        Junta(extra, {{"CODIGO_CLIENTE", cliente}});
        int p = Pedido(romaneio, "A", extra);
        t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = " + std::to_string(pesoBruto) +
               " WHERE SEQUENCIAL_PEDIDO = " + std::to_string(p));
        return p;
    }
};

// ---- order freight and ICMS retention -----------------------------------------------------

TEST(RetencaoICMSFrete, RoundsHalfCentsToTheEvenCentExactly) {
    // At 50 % a base of 0.25 gives 12.5 cents and stays at the even 12, while 0.75 gives 37.5 and
    // goes up to the even 38. The ties on 0.05 show the same at the low end: 10 % is half a cent
    // and becomes 0, 30 % is one and a half and becomes 2.
    struct {
        // The rate comes before the base here, but the function takes the base first. Cases off
        // the tie go to the nearest cent: 12.5 % of 33.33 is 416.625 cents and gives 4.17, 12 % of
        // 1234.56 is 14814.72 cents and gives 148.15.
        double aliquota, base, valor;
    } casos[] = {{50, 0.25, 0.12},    {50, 0.75, 0.38},      {12, 1000, 120.00}, {50, -0.25, -0.12},
                 {12.5, 33.33, 4.17}, {17, 0.05, 0.01},      {10, 0.05, 0.00},   {30, 0.05, 0.02},
                 {0, 1000, 0},        {12, 1234.56, 148.15}, {7.5, 0.3, 0.02}};
    for (auto& c : casos)
        EXPECT_DOUBLE_EQ(ValorRetencaoICMSFrete(c.base, c.aliquota), c.valor) << c.aliquota << "% of " << c.base;
}

TEST(RetencaoICMSFrete, OnlyInterstateLoadListsOfFreightEWhenTheCompanyRetains) {
    // After the two rows that retain, each row breaks one condition: no interstate order, the
    // parameter at 0, freight code C, an empty parameter and an empty freight. The count of
    // interstate orders may be above 1, as the row with 3 shows.
    struct {
        Variant possui, parametro, frete;
        bool retem;
    } casos[] = {{Variant(1), Variant(1), Variant("E"), true},  {Variant(3), Variant(1), Variant("E"), true},
                 {Variant(0), Variant(1), Variant("E"), false}, {Variant(1), Variant(0), Variant("E"), false},
                 {Variant(1), Variant(1), Variant("C"), false}, {Variant(1), Variant(), Variant("E"), false},
                 {Variant(1), Variant(1), Variant(), false}};
    for (auto& c : casos) EXPECT_EQ(ReterICMSFrete(c.possui, c.parametro, c.frete), c.retem);
}

// Three orders of 300, 100 and 0 kg make a total of 400 kg, first under the vehicle's capacity of
// 1000 and later over one of 350. The SP order is read in both situations, so its share shows the
// switch between the two ways of charging.
TEST_F(Frete, TheGridSharesTheFreightByWeightOrChargesOwnWeightOverCapacity) {
    testing_db::Empresa(t, 9, "FRIG", {{"UF", "MS"}});
    // The orders are compared with the company's state: with MS here, the SP and PR orders are
    // interstate and the MS order is local, which gives the 2 expected for
    // POSSUI_PEDIDO_INTERESTADUAL.
    t.Exec("UPDATE KORVA_FIS.EMPRESA SET UF = 'MS'");
    t.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", 1}, {"CAPACIDADE_CARGA", 1000}});
    Romaneio(10, {{"CODIGO_VEICULO", 1}, {"FRETE", "E"}});
    int sp = PedidoFrete(10, "SP", {{"VALOR_FRETE", 0.5}, {"DESPESA_ADICIONAL", 10}, {"COBRAR_FRETE_VENDA", 1}}, 300);
    int ms = PedidoFrete(10, "MS", {{"VALOR_FRETE", 0.5}}, 100);
    PedidoFrete(10, "PR", {{"VALOR_FRETE", 0.5}}, 0);

    db::Query* q = CriaQ_PedidoFrete(dono.get());
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(10);
    q->Open();
    ASSERT_EQ(q->RecordCount(), 3);
    ASSERT_TRUE(q->Locate("SEQUENCIAL_PEDIDO", db::Value(sp)));
    // These are totals of the load list carried on the order's row: two interstate orders, 300 +
    // 100 + 0 kg, and the highest charge flag among the orders.
    EXPECT_EQ(q->FieldByName("POSSUI_PEDIDO_INTERESTADUAL")->AsInteger(), 2);
    EXPECT_EQ(q->FieldByName("PESO_BRUTO_TOTAL")->AsFloat(), 400);
    EXPECT_EQ(q->FieldByName("COBRAR_FRETE_VENDA")->AsInteger(), 1) << "the load list's largest";
    // 0.5 × 1000 shared over 400 kg: 300 kg pay 375, plus their expense.
    EXPECT_DOUBLE_EQ(q->FieldByName("FRETE_PEDIDO")->AsFloat(), 385);
    ASSERT_TRUE(q->Locate("SEQUENCIAL_PEDIDO", db::Value(ms)));
    // 500 × 100 / 400 is 125, and this order has no added expense.
    EXPECT_DOUBLE_EQ(q->FieldByName("FRETE_PEDIDO")->AsFloat(), 125);
    EXPECT_EQ(q->FieldByName("HABILITA_FRETE_CLIENTE")->IsNull(), true);
    EXPECT_EQ(q->FieldByName("RATEIO_FRETE")->AsInteger(), 1) << "no apportionment flag reads as 1";

    // Above the vehicle's capacity every order pays rate × own weight.
    t.Exec("UPDATE KORVA_FRO.EQUIPAMENTO SET CAPACIDADE_CARGA = 350");
    q->Close();
    q->Open();
    ASSERT_TRUE(q->Locate("SEQUENCIAL_PEDIDO", db::Value(sp)));
    // With 400 kg over a capacity of 350 the order pays 0.5 × 300 = 150 plus its expense of 10.
    EXPECT_DOUBLE_EQ(q->FieldByName("FRETE_PEDIDO")->AsFloat(), 160);
}

TEST_F(Frete, TheRetentionPassTakesDefaultsOnlyWhereTheOrderHasNoRateOrCfop) {
    t.Exec("UPDATE KORVA_FIS.EMPRESA SET UF = 'MS'");
    Romaneio(10, {{"FRETE", "E"}});
    // The three orders cover the choices of the pass: one has nothing of its own and takes 50 %
    // and 6352 from the defaults, one keeps its own 50 % and 6360, and the local one is skipped.
    // Default and own rate are equal here, so it is the CFOP that tells them apart.
    int padrao = PedidoFrete(10, "SP", {{"VALOR_FRETE", 1}}, 0.25);
    int propria = PedidoFrete(
        10, "RJ", {{"VALOR_FRETE", 1}, {"FRETE_ALIQUOTA_ICMS_RETENCAO", 50}, {"FRETE_CFOP_RETENCAO", 6360}}, 0.75);
    int local = PedidoFrete(10, "MS", {{"VALOR_FRETE", 1}, {"FRETE_BASE_ICMS_RETENCAO", 7}}, 10);

    db::Query* q = CriaQ_PedidoFrete(dono.get());
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(10);
    q->Open();
    TPedidoFrete pedido;
    // The pass writes each order through a statement of its own, so the results are read from the
    // order table and not from the grid's query.
    RetencaoICMSFretePedidos(q, pedido, Variant(50), Variant(6352));
    auto coluna = [&](int p, const char* c) {
        return Numero("SELECT " + std::string(c) +
                      " FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + std::to_string(p));
    };
    // No vehicle: any weight is over the capacity, so the base is rate × own weight.
    EXPECT_DOUBLE_EQ(coluna(padrao, "FRETE_BASE_ICMS_RETENCAO"), 0.25);
    // The base of 0.25 at 50 % is 12.5 cents, rounded to the even 12. The order with its own rate
    // has a base of 0.75, which is 37.5 cents and becomes 38.
    EXPECT_DOUBLE_EQ(coluna(padrao, "FRETE_VALOR_ICMS_RETENCAO"), 0.12);
    EXPECT_DOUBLE_EQ(coluna(padrao, "FRETE_CFOP_RETENCAO"), 6352);
    EXPECT_DOUBLE_EQ(coluna(padrao, "FRETE_VALOR_SERVICO_RETENCAO"), 0.25);
    EXPECT_DOUBLE_EQ(coluna(propria, "FRETE_VALOR_ICMS_RETENCAO"), 0.38);
    EXPECT_DOUBLE_EQ(coluna(propria, "FRETE_CFOP_RETENCAO"), 6360);
    EXPECT_DOUBLE_EQ(coluna(local, "FRETE_BASE_ICMS_RETENCAO"), 7) << "same-state orders keep theirs";
    // -1 is the helper's sign for NULL: the local order got no value, although it came with a base
    // of 7.
    EXPECT_EQ(coluna(local, "FRETE_VALOR_ICMS_RETENCAO"), -1);
    EXPECT_TRUE(q->Active()) << "the pass reopens the grid";

    // The grid path reads the row's values, never their display.
    ASSERT_TRUE(q->Locate("SEQUENCIAL_PEDIDO", db::Value(propria)));
    q->FieldByName("FRETE_BASE_ICMS_RETENCAO")->SetDisplayFormat("#,##0.00");
    CarregaPedidoFrete(pedido, q);
    EXPECT_DOUBLE_EQ(pedido.FBase, 0.75);
    EXPECT_DOUBLE_EQ(pedido.FAliquota, 50);
    EXPECT_DOUBLE_EQ(pedido.FCFOP, 6360);
    EXPECT_EQ(pedido.CalcularManualRetencaoICMSFrete(false).AsFloat(), 0.38);

    // A typed CFOP must exist; an unknown one is cleared.
    t.Insert("KORVA_MAT.NATUREZA_OPERACAO", {{"CODIGO_NATUREZA_OPERACAO", 6360}});
    EXPECT_TRUE(ConfereCFOPRetencao(q, Variant(6360)));
    robot.ExpectMessage(ui::mtError, "O cfop informado não foi encontrado, por favor verifique!");
    EXPECT_FALSE(ConfereCFOPRetencao(q, Variant(6399)));
    EXPECT_TRUE(q->FieldByName("FRETE_CFOP_RETENCAO")->IsNull());
    // The failed check put the row in edit before clearing the field, so that pending change is
    // dropped here.
    q->Cancel();
}

// ---- the freight in the closing window (manual mode) ----------------------------------------

// Load list 1 of company 1 (in MS) on vehicle 9, of 1 kg capacity so that every order's
// freight share is its own weight at its rate; the company retains 12 % with nature 6352.
class FreteJanela : public Frete {
protected:
    // Opened by the first call of Janela and used again by later calls in the same test.
    TF_Faturamento* bancada = nullptr;
    bool frete = true;  // the window does the freight, else the expedition
    void SetUp() override {
        Frete::SetUp();
        t.Exec("UPDATE KORVA_FIS.EMPRESA SET UF = 'MS'");
        t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 5}, {"RAZAO_SOCIAL", "RODOFRIO"}});
        t.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", 9}, {"CAPACIDADE_CARGA", 1}, {"CODIGO_TIPO", 2}});
        t.Insert("KORVA_MAT.NATUREZA_OPERACAO",
                 {{"CODIGO_NATUREZA_OPERACAO", 6352}, {"NOME", "TRANSPORTE"}, {"OPERACAO", "S"}});
        Parametro(1, "CALCULA_FRETE_AUTOMATICO", 0);
        Parametro(1, "RETENCAO_ICMS_FRETE", 1);
        Parametro(1, "RETENCAO_ICMS_FRETE_ALIQUOTA", 12);
        Parametro(1, "RETENCAO_ICMS_FRETE_CFOP", 6352);
    }
    void Carga(Row extra = {}) {
        Row r{{"NUMERO_LACRE", db::Value()}, {"SEQUENCIAL_TRANSPORTADORA", 5}, {"CODIGO_VEICULO", 9}, {"FRETE", "E"}};
        Junta(r, extra);
        Romaneio(1, r);
    }
    // Opens the closing window for the freight of load list 1 and runs the script in it.
    void Janela(const std::function<void(TF_Faturamento_Detalhe_Romaneio&)>& script) {
        // The workbench is opened and its three check boxes are clicked once only; a second round
        // of clicks would toggle the boxes back.
        if (!bancada) {
            bancada = Abre();
            for (ui::CheckBox* c : {bancada->cbAptosFaturar, bancada->cbFaturados, bancada->cbAutorizados})
                robot.Click(*c);
        }
        bancada->frete = frete;
        bancada->Q_Romaneio->Close();
        bancada->Q_Romaneio->Open();
        // ASSERT ends only this helper when the row is missing; the test itself goes on after the
        // call.
        ASSERT_TRUE(bancada->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", db::Value(1)));
        ui::CreateForm<TF_Faturamento_Detalhe_Romaneio>(ui::Application, F_Faturamento_Detalhe_Romaneio,
                                                        ContextoFechamentoRomaneio(*bancada));
        auto* j = F_Faturamento_Detalhe_Romaneio;
        // Replaces the window's pause with one that returns at once, so that no test waits.
        j->Pausa = [](int) {};
        // The script is queued before the window opens, because AlteraRegistro shows it modally
        // and returns only when it is closed. The references captured here are still alive then,
        // as the script runs inside this call.
        robot.OnModal("TF_Faturamento_Detalhe_Romaneio", [&](ui::Form&) {
            script(*j);
            // Pending edits in the grid and in the main record are dropped first, so a script may
            // stop in the middle of an edit. What the window has already written stays for the
            // checks that follow.
            if (j->Q_PedidoFrete->State() != db::DataSetState::Browse) j->Q_PedidoFrete->Cancel();
            if (j->MainTable->State() != db::DataSetState::Browse) j->MainTable->Cancel();
            j->SetModalResult(ui::mrCancel);
        });
        j->AlteraRegistro(bancada->Q_Romaneio);
        delete j;
    }
    double Coluna(int pedido, const char* coluna) {
        return Numero("SELECT " + std::string(coluna) +
                      " FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + std::to_string(pedido));
    }
    static void DigitaValorTabela(TF_Faturamento_Detalhe_Romaneio& j, double valor) {
        // Assigning the field does not move the focus, so the exit handler, which starts the
        // calculation, is called directly.
        j.MainTable->FieldByName("VALOR_FRETE_TABELA")->SetAsFloat(valor);
        j.DBEdit101Exit(j.edtValorFrete);
    }
    // The display row of an order in the manual grid.
    static int Linha(TF_Faturamento_Detalhe_Romaneio& j, int pedido) {
        // The order number in the grid is 1000 plus the order's key, so key 1 is looked for as
        // "1001". The text of the cell is compared, and the result is the displayed row, not a
        // record number of the query.
        ui::GridTableView* g = j.cxGrid1DBTableView1;
        for (int i = 0; i < g->RowCount(); ++i)
            if (g->CellText(i, g->ColumnByField("NUMERO_PEDIDO")) == std::to_string(1000 + pedido)) return i;
        ADD_FAILURE() << "order " << pedido << " not in the grid";
        return 0;
    }
};

// Leaving the table value shares the freight out and retains on the interstate orders: the
// half cent goes to the even cent, an own rate or nature stays, the defaults fill the rest,
// and an order within the state keeps what it had.
TEST_F(FreteJanela, LeavingTheTableValueRetainsOnInterstateOrdersOnly) {
    Carga();
    // The base is the rate per kg times 100 kg: 0.0025 gives 0.25, 0.0075 gives 0.75 and 10 gives
    // 1000. At 50 % the first two land on half a cent and become 0.12 and 0.38; the PR order's
    // rate of 0 falls back to 12 % and gives 120. The MS order keeps its base of 7, and -1 marks
    // the columns that stay NULL.
    struct {
        const char* uf;
        double receber, peso;  // freight share = receber × peso
        Row propria;
        double base, aliquota, valor, cfop;
    } casos[] = {
        {"SP", 0.0025, 100, {{"FRETE_ALIQUOTA_ICMS_RETENCAO", 50}}, 0.25, 50, 0.12, 6352},
        {"RJ",
         0.0075,
         100,
         {{"FRETE_ALIQUOTA_ICMS_RETENCAO", 50}, {"FRETE_CFOP_RETENCAO", 6353}},
         0.75,
         50,
         0.38,
         6353},
        {"PR", 10, 100, {{"FRETE_ALIQUOTA_ICMS_RETENCAO", 0}}, 1000, 12, 120, 6352},
        {"MS", 10, 100, {{"FRETE_BASE_ICMS_RETENCAO", 7}}, 7, -1, -1, -1},
    };
    std::vector<int> pedidos;
    for (auto& c : casos) {
        Row extra{{"VALOR_FRETE", c.receber}};
        Junta(extra, c.propria);
        pedidos.push_back(PedidoFrete(1, c.uf, extra, c.peso));
    }
    Janela([&](TF_Faturamento_Detalhe_Romaneio& j) {
        EXPECT_TRUE(j.vReterICMSFrete);
        for (ui::GridColumn* c : {j.colManualBase, j.colManualAliquota, j.colManualValorRetido, j.colManualCFOP})
            EXPECT_TRUE(c->Visible()) << c->Caption();
        // 0.5 per kg on 100 kg is 50 for each of the four orders, which makes the 200,0000 of the
        // load list and the VALOR_FRETE_PAGAR checked below. The freight to pay is separate from
        // the retention's base, which comes from the orders' own rates.
        DigitaValorTabela(j, 0.5);
        EXPECT_EQ(j.DBTTotalFrete->Caption(), "200,0000") << "the stored freight of the load list";
    });
    // Read after the window was cancelled: the retention was written while it was open, so leaving
    // with cancel does not undo it.
    for (size_t i = 0; i < pedidos.size(); ++i) {
        auto& c = casos[i];
        SCOPED_TRACE(c.uf);
        EXPECT_DOUBLE_EQ(Coluna(pedidos[i], "FRETE_BASE_ICMS_RETENCAO"), c.base);
        EXPECT_DOUBLE_EQ(Coluna(pedidos[i], "FRETE_ALIQUOTA_ICMS_RETENCAO"), c.aliquota);
        EXPECT_DOUBLE_EQ(Coluna(pedidos[i], "FRETE_VALOR_ICMS_RETENCAO"), c.valor);
        EXPECT_DOUBLE_EQ(Coluna(pedidos[i], "FRETE_CFOP_RETENCAO"), c.cfop);
        EXPECT_DOUBLE_EQ(Coluna(pedidos[i], "VALOR_FRETE_PAGAR"), 50);
    }
}

// Only a load list of freight "E" of a retaining company with an interstate order retains.
TEST_F(FreteJanela, WithoutFreightEOrTheCompanysRetentionNothingIsRetained) {
    // Only the first row meets all three conditions; each of the others changes one of them: the
    // freight code, the parameter or the customer's state.
    struct {
        const char *frete, *uf;
        int parametro;
        bool retem;
    } casos[] = {{"E", "SP", 1, true}, {"C", "SP", 1, false}, {"E", "SP", 0, false}, {"E", "MS", 1, false}};
    for (auto& c : casos) {
        SCOPED_TRACE(std::string(c.frete) + " " + c.uf + " " + std::to_string(c.parametro));
        t.Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO");
        t.Exec("DELETE FROM KORVA_VEN.PEDIDO");
        t.Exec("DELETE FROM KORVA_VEN.ROMANEIO");
        Carga({{"FRETE", c.frete}});
        Parametro(1, "RETENCAO_ICMS_FRETE", c.parametro);
        int p = PedidoFrete(1, c.uf, {{"VALOR_FRETE", 1}}, 100);
        Janela([&](TF_Faturamento_Detalhe_Romaneio& j) {
            EXPECT_EQ(j.vReterICMSFrete, c.retem);
            EXPECT_EQ(j.colManualValorRetido->Visible(), c.retem);
            DigitaValorTabela(j, 0.5);
        });
        // 1 × 100 kg at 12 % is 12; in the other cases the column stays NULL and reads as -1.
        EXPECT_DOUBLE_EQ(Coluna(p, "FRETE_VALOR_ICMS_RETENCAO"), c.retem ? 12 : -1);
    }
}

// Typing a base or a rate shows the retained value at once from the row's values; the row
// takes it to the database when posted with Enter. A typed nature must exist.
TEST_F(FreteJanela, GridEditsRecalculateTheRetainedValueAndCheckTheNature) {
    Carga();
    int p = PedidoFrete(1, "SP",
                        {{"VALOR_FRETE", 1},
                         {"FRETE_BASE_ICMS_RETENCAO", 1000},
                         {"FRETE_ALIQUOTA_ICMS_RETENCAO", 12},
                         {"FRETE_CFOP_RETENCAO", 6352}},
                        100);
    // Besides 6352, nature 6353 is outgoing and may be chosen, while 2352 is incoming (OPERACAO
    // "E") and must not be offered.
    t.Insert("KORVA_MAT.NATUREZA_OPERACAO",
             {{"CODIGO_NATUREZA_OPERACAO", 6353}, {"NOME", "FRETE A COMERCIO"}, {"OPERACAO", "S"}});
    t.Insert("KORVA_MAT.NATUREZA_OPERACAO",
             {{"CODIGO_NATUREZA_OPERACAO", 2352}, {"NOME", "AQUISICAO DE FRETE"}, {"OPERACAO", "E"}});
    Janela([&](TF_Faturamento_Detalhe_Romaneio& j) {
        robot.SelectPage(*j.PageControl1, *j.TabSheet2);
        ui::GridTableView& g = *j.cxGrid1DBTableView1;
        db::Field* retido = j.Q_PedidoFrete->FieldByName("FRETE_VALOR_ICMS_RETENCAO");
        // 50 % of 1000 is 500. The base of 0,25 typed next gives 12.5 cents and so 0.12, which is
        // right only if the row still holds the rate typed here.
        robot.EditCell(g, Linha(j, p), j.colManualAliquota, "50");
        EXPECT_DOUBLE_EQ(retido->AsFloat(), 500) << "rate replaced, base as the row holds it";
        robot.EditCell(g, Linha(j, p), j.colManualBase, "0,25");
        EXPECT_DOUBLE_EQ(retido->AsFloat(), 0.12);
        ui::Word enter = ui::VK_RETURN;
        j.cxGrid1DBTableView1EditKeyDown(&g, j.colManualBase, enter, 0);
        EXPECT_EQ(j.Q_PedidoFrete->State(), db::DataSetState::Browse);
        EXPECT_DOUBLE_EQ(Coluna(p, "FRETE_VALOR_ICMS_RETENCAO"), 0.12);
        EXPECT_DOUBLE_EQ(Coluna(p, "FRETE_ALIQUOTA_ICMS_RETENCAO"), 50);

        // The search offers the outgoing natures by name; the choice is stored at once.
        // The module makes the search dialog when it starts; here the test does.
        struct Pesquisa {
            // The dialog must exist before the global points to it. On the way out the
            // destructor's body clears the global first and the dialog is freed afterwards, also
            // when the script leaves early.
            std::unique_ptr<TF_PesquisaGlobal> dialogo{new TF_PesquisaGlobal(nullptr)};
            Pesquisa() { F_PesquisaGlobal = dialogo.get(); }
            ~Pesquisa() { F_PesquisaGlobal = nullptr; }
        } pesquisa;
        std::string oferecidas;
        // Collects the first column of each offered row before choosing, so that both the content
        // and the order can be checked. B_OK then takes the row the search stands on, here the
        // first one.
        robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& d) {
            auto& grade = robot.Get<ui::DBGrid>(d, "DBGrid1");
            for (int i = 0; i < grade.RowCount(); ++i) oferecidas += grade.CellText(i, grade.Columns(0)) + " ";
            robot.Click(robot.Get(d, "B_OK"));
        });
        robot.ClickCellButton(g, Linha(j, p), j.colManualCFOP);
        // FRETE A COMERCIO sorts before TRANSPORTE, so 6353 comes before 6352; the incoming 2352
        // is left out.
        EXPECT_EQ(oferecidas, "6353 6352 ");
        EXPECT_DOUBLE_EQ(Coluna(p, "FRETE_CFOP_RETENCAO"), 6353);

        // One text is a number that no nature has, the other is no number at all; both give the
        // same message and an empty field.
        for (const char* digitado : {"6399", "abc"}) {
            SCOPED_TRACE(digitado);
            robot.ExpectMessage(ui::mtError, "O cfop informado não foi encontrado, por favor verifique!");
            robot.EditCell(g, Linha(j, p), j.colManualCFOP, digitado);
            EXPECT_TRUE(j.Q_PedidoFrete->FieldByName("FRETE_CFOP_RETENCAO")->IsNull());
        }
        // Leaving the grid settles the row: the database now holds NULL where the search had
        // stored 6353.
        j.cxGrid1Exit(&g);
        EXPECT_EQ(Coluna(p, "FRETE_CFOP_RETENCAO"), -1) << "the unknown nature is not stored";
    });
}

// A posted row recalculates the freight only when the expenses or the apportionment really
// changed; the orders' expense total becomes the load list's.
TEST_F(FreteJanela, APostRecalculatesOnlyWhenExpensesOrApportionmentChanged) {
    Carga({{"VALOR_FRETE_TABELA", 0.5}});
    int p = PedidoFrete(1, "MS", {{"VALOR_FRETE", 1}, {"COBRAR_FRETE_VENDA", 1}}, 100);
    // Each case starts from a marker value of 1 in VALOR_FRETE_PAGAR, so a result of 50 (0.5 × 100
    // kg) shows a new calculation and a 1 shows that there was none.
    struct {
        const char* acao;
        bool recalcula;
    } casos[] = {{"frete a receber", false}, {"rateio", true}, {"despesa", true}};
    Janela([&](TF_Faturamento_Detalhe_Romaneio& j) {
        robot.SelectPage(*j.PageControl1, *j.TabSheet2);
        ui::GridTableView& g = *j.cxGrid1DBTableView1;
        for (auto& c : casos) {
            SCOPED_TRACE(c.acao);
            // A weight changed behind the window shows whether the package ran again.
            t.Exec("UPDATE KORVA_VEN.PEDIDO SET VALOR_FRETE_PAGAR = 1 WHERE SEQUENCIAL_PEDIDO = " + std::to_string(p));
            // Made a std::string so that == compares the text; between two const char pointers it
            // would compare addresses.
            const std::string acao = c.acao;
            // The check box needs no separate Post here, while a typed cell leaves the row in edit
            // until Post is called.
            if (acao == "rateio") robot.ToggleCheck(g, Linha(j, p), j.colManualRateio);
            else {
                robot.EditCell(g, Linha(j, p), acao == "despesa" ? j.colManualDespesa : j.colManualFreteReceber, "3");
                j.Q_PedidoFrete->Post();
            }
            EXPECT_DOUBLE_EQ(Coluna(p, "VALOR_FRETE_PAGAR"), c.recalcula ? 50 : 1);
        }
        EXPECT_DOUBLE_EQ(j.MainTable->FieldByName("DESPESA_ADICIONAL_FRETE")->AsFloat(), 3);
        EXPECT_DOUBLE_EQ(j.MainTable->FieldByName("DESPESA_ADICIONAL_PEDIDO")->AsFloat(), 3);
    });
    EXPECT_EQ(Numero("SELECT DESPESA_ADICIONAL_FRETE FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1"), 3);
}

// The freight to receive is editable unless the order does not charge it to its customer.
TEST_F(FreteJanela, TheFreightToReceiveFollowsTheOrdersCharge) {
    Carga();
    // Only an explicit 0 locks the column; 1 and NULL leave it open.
    struct {
        db::Value cobrar;
        bool somenteLeitura;
    } casos[] = {{db::Value(0), true}, {db::Value(1), false}, {db::Value(), false}};
    std::vector<int> pedidos;
    for (auto& c : casos) pedidos.push_back(PedidoFrete(1, "MS", {{"COBRAR_FRETE_VENDA", c.cobrar}}, 10));
    Janela([&](TF_Faturamento_Detalhe_Romaneio& j) {
        for (size_t i = 0; i < pedidos.size(); ++i) {
            ASSERT_TRUE(j.Q_PedidoFrete->Locate("SEQUENCIAL_PEDIDO", db::Value(pedidos[i])));
            EXPECT_EQ(j.colManualFreteReceber->ReadOnly(), casos[i].somenteLeitura) << i;
        }
    });
}

// While the freight is open the load list pays what its orders pay, as soon as the grid
// opens; a closed freight, or orders with nothing to pay yet, leave it as it is.
TEST_F(FreteJanela, TheOpenGridGivesTheLoadListItsOrdersFreight) {
    frete = false;
    // Two orders of 12.5 add up to 25 and replace the stored 99. With the closing date set, or
    // with NULL on both orders, the 99 stays.
    struct {
        bool fechado;
        db::Value pagar;
        double esperado;
    } casos[] = {{false, db::Value(12.5), 25}, {true, db::Value(12.5), 99}, {false, db::Value(), 99}};
    for (auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.fechado) + " " + (c.pagar.IsNull() ? "null" : "12.5"));
        t.Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO");
        t.Exec("DELETE FROM KORVA_VEN.PEDIDO");
        t.Exec("DELETE FROM KORVA_VEN.ROMANEIO");
        Carga({{"VALOR_FRETE", 99}, {"DATA_FECHAMENTO_FRETE", c.fechado ? db::Value(agora) : db::Value()}});
        for (int i = 0; i < 2; ++i) PedidoFrete(1, "SP", {{"VALOR_FRETE_PAGAR", c.pagar}}, 10);
        Janela([&](TF_Faturamento_Detalhe_Romaneio& j) {
            EXPECT_DOUBLE_EQ(j.MainTable->FieldByName("VALOR_FRETE")->AsFloat(), c.esperado);
        });
    }
}

// The price table's panel by the table's value type: the factor of a km table, the bonuses
// of a fixed value with bonuses, the plain value otherwise.
TEST_F(FreteJanela, ThePriceTablePanelFollowsTheValueType) {
    Carga({{"ID_SETOR_ENTREGA", 4}});
    // 30,000 kg is far above the agreed 12,345.5 kg, so the weight bonus applies.
    PedidoFrete(1, "MS", {}, 30000);
    t.Insert("KORVA_VEN.SETOR_ENTREGA",
             {{"ID_SETOR_ENTREGA", 4}, {"CODIGO_SETOR_ENTREGA", 40}, {"DESCRICAO", "NORTE"}, {"DISTANCIA_KM", 320}});
    t.Exec("UPDATE KORVA_VEN.ROMANEIO SET ID_SETOR_ENTREGA = 4");
    // The fleet type has a capacity of its own, 14,000 kg, next to the 1 kg of vehicle 9. The last
    // checks of the script expect the vehicle's capacity to be shown and the other field to stay
    // hidden.
    t.Insert("KORVA_FRO.TIPO_FROTA", {{"CODIGO_TIPO", 2}, {"DESCRICAO", "TRUCK"}, {"CAPACIDADE_KG", 14000}});
    t.Insert("KORVA_VEN.TRANSPORTADORA_FRETE_VENDA",
             {{"CODIGO_EMPRESA", 1}, {"SEQUENCIAL_TRANSPORTADORA", 5}, {"ID_CALCULO_FRETE", 1}});
    t.Insert("KORVA_VEN.CALCULO_FRETE", {{"ID_CALCULO_FRETE", 1}, {"ID_PRECO_FRETE_DESTINO", 1}});
    t.Insert("KORVA_VEN.PRECO_FRETE_DESTINO", {{"ID_PRECO_FRETE_DESTINO", 1}, {"DESCRICAO", "DESTINOS"}});
    t.Insert("KORVA_VEN.PRECO_FRETE_DESTINO_FROTA",
             {{"ID_PRECO_FRETE_DESTINO_ITEM", 1}, {"TIPO_FROTA", 2}, {"VALOR", 2500}, {"PESO_MAXIMO", 12345.5}});
    // The delivery sector is 320 km away, inside the band of 300 to 400, so this row's factor and
    // bonuses are the ones in use. The distance that earns a bonus is 320 - 300 = 20 km.
    t.Insert("KORVA_VEN.PRECO_FRETE_FAIXA_KM", {{"ID_PRECO_FRETE_DESTINO_ITEM", 1},
                                                {"TIPO_FROTA", 2},
                                                {"FAIXA_KM_INICIAL", 300},
                                                {"FAIXA_KM_FINAL", 400},
                                                {"FATOR", 1.15},
                                                {"TIPO", "R"},
                                                {"VALOR_BONUS_KM", 2.5},
                                                {"VALOR_BONUS_KM_PESO", 0.5}});
    // One of the three flags is on for each value type: P shows the plain value, M the factor text
    // and FB the bonuses. For M the text also depends on the band's TIPO, R or C.
    struct {
        const char *tipoValor, *tipo;
        bool valor, porKm, bonus;
        const char* texto;
    } casos[] = {
        {"P", "R", true, false, false, ""},
        {"M", "R", false, true, false, "- Fator:1,15 Peso Real(Bruto) qdo acima da capacidade"},
        {"M", "C", false, true, false, "- Fator:1,15 Capacidade Frota"},
        {"FB", "R", false, false, true, ""},
    };
    for (auto& c : casos) {
        SCOPED_TRACE(c.tipoValor + std::string(" ") + c.tipo);
        // Only the table's item and the band's type differ between the cases, so the rest of the
        // price table is inserted once. The new item takes key 1 again, to which the band and the
        // fleet price refer.
        t.Exec("DELETE FROM KORVA_VEN.PRECO_FRETE_DESTINO_ITEM");
        t.Insert("KORVA_VEN.PRECO_FRETE_DESTINO_ITEM", {{"ID_PRECO_FRETE_DESTINO_ITEM", 1},
                                                        {"ID_PRECO_FRETE_DESTINO", 1},
                                                        {"ID_SETOR_ENTREGA", 4},
                                                        {"TIPO_VALOR", c.tipoValor}});
        t.Exec(std::string("UPDATE KORVA_VEN.PRECO_FRETE_FAIXA_KM SET TIPO = '") + c.tipo + "'");
        Janela([&](TF_Faturamento_Detalhe_Romaneio& j) {
            ASSERT_FALSE(j.Q_TabelaPreco->IsEmpty());
            EXPECT_EQ(j.DBT_DistanciaKm->Caption(), "320,00");
            EXPECT_EQ(j.DBT_Tabela->Caption(), "1 - DESTINOS");
            EXPECT_EQ(j.DBT_descricao->Visible(), c.valor);
            EXPECT_EQ(j.L_PorKm->Visible(), c.porKm);
            if (c.porKm) { EXPECT_EQ(j.L_PorKm->Caption(), c.texto); }
            EXPECT_EQ(j.pnBonusKm->Visible(), c.bonus);
            EXPECT_EQ(j.DBText26->Visible(), !c.bonus);
            // 2.5 a km and, above the 12,345.5 kg agreed, 0.5 a km over the 20 km past the band.
            EXPECT_EQ(j.DBT_BonusKm->Caption(), "50,00");
            EXPECT_EQ(j.DBT_BonusPeso->Caption(), "10,00");
            // 2500 from the fleet price plus the bonuses of 50 and 10. The amounts are filled in
            // for each value type, also while the bonus panel is hidden.
            EXPECT_EQ(j.DBT_TotalFreteTabela->Caption(), "2.560,00");
            EXPECT_EQ(j.DBT_LabelPesoAcima->Caption(), "(Acima Peso Combinado 12.345,500 Kg)");
            EXPECT_TRUE(j.DBT_CapacidadeCarga->Visible());
            EXPECT_FALSE(j.DBT_CapacidadeKg->Visible());
        });
    }
}

// ---- toll vouchers --------------------------------------------------------------------------

TEST_F(Frete, AVoucherNeedsItsFourFieldsButNeitherTypeNorCombination) {
    Romaneio(10);
    db::Query* q = CriaQ_CteValePedagio(dono.get(), "");
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(10);
    q->Open();
    // Queued now and run when InsereValePedagio opens the dialog. It saves twice: the first try
    // has no value and is refused, the second has 0.
    robot.OnModal("TF_Faturamento_Detalhe_RomaneioValePedagio", [&](ui::Form& f) {
        auto& d = static_cast<TF_Faturamento_Detalhe_RomaneioValePedagio&>(f);
        robot.Type(*d.edtCnpjFornecedor, "11.444.777/0001-61");
        robot.Type(*d.edtNumComprovante, "abc123");
        robot.Type(*d.edtCnpjResponsavel, "22.555.888/0001-06");
        robot.ExpectMessage(ui::mtError, "Todos os campos são de preenchimento obrigatório");
        robot.Click(*d.B_Grava);
        EXPECT_TRUE(d.Visible()) << "a refused post keeps the dialog open";
        // Zero is a value, and the check refuses only NULL. Type and combination are still empty
        // at this point.
        robot.Type(*d.edtValor, "0");
        robot.Click(*d.B_Grava);
    });
    InsereValePedagio(dono.get(), q);
    EXPECT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(t.Scalar("SELECT NUM_COMPROVANTE || '|' || VALOR || '|' || NVL(TIPO,'-') || '|' || "
                       "SEQUENCIAL_ROMANEIO FROM KORVA_FIS.ROMANEIO_VALE_PEDAGIO")
                  .Text(),
              "ABC123|0|-|10")
        << "upper case, value 0 accepted, the load list set";

    // Modify and delete on an empty list do nothing.
    Romaneio(11);
    // Load list 11 has no voucher. The parameter is changed while the query is closed, and both
    // calls return before they create a dialog, so no modal script is queued for them.
    q->Close();
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(11);
    q->Open();
    AlteraValePedagio(dono.get(), q);
    ExcluiValePedagio(dono.get(), q);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_FIS.ROMANEIO_VALE_PEDAGIO"), 1);
}

// ---- freight payment ------------------------------------------------------------------------

class PagamentoFrete : public Frete {
protected:
    // Owned by dono. Each test gets it open on load list 10 without payments, and a test that
    // inserts payments by SQL must reopen it to see them.
    db::Query* q = nullptr;
    void SetUp() override {
        Frete::SetUp();
        Romaneio(10);
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 1}, {"NOME", "TRANSP"}, {"FANTASIA", "TRANSP"}});
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 1}, {"NOME", "BANCO DO BRASIL"}});
        q = CriaQ_PagamentoFrete(dono.get(), "");
        q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(10);
        q->Open();
    }
    // The contract value also serves as the total freight. tipo is 1 for a term payment and 0 for
    // one at sight; bank and branch are filled in, so the institution's CNPJ stays empty.
    void Pagamento(int id, int tipo, double contrato, double adiantamento = 0) {
        t.Insert("KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE", {{"ID_ROMANEIO_PAGAMENTO_FRETE", id},
                                                        {"SEQUENCIAL_ROMANEIO", 10},
                                                        {"ID_RESPONSAVEL_PAGAMENTO", 1},
                                                        {"TIPO_PAGAMENTO", tipo},
                                                        {"VALOR_TOTAL_FRETE", contrato},
                                                        {"CODIGO_BANCO", 1},
                                                        {"AGENCIA", "1234"},
                                                        {"VALOR_CONTRATO", contrato},
                                                        {"VALOR_ADIANTAMENTO", adiantamento}});
    }
    void Componente(int id, int pagamento, double valor) {
        t.Insert("KORVA_FIS.ROM_COMPONENTES_PAG_FRETE", {{"ID_ROM_COMPONENTES_PAG_FRETE", id},
                                                         {"ID_ROMANEIO_PAGAMENTO_FRETE", pagamento},
                                                         {"TIPO_COMPONENTE", "04"},
                                                         {"VALOR_COMPONENTE", valor}});
    }
    void Parcela(int id, int pagamento, core::TDateTime data, double valor) {
        t.Insert("KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO", {{"ID_ROMANEIO_PAGAMENTO_PRAZO", id},
                                                        {"ID_ROMANEIO_PAGAMENTO_FRETE", pagamento},
                                                        {"DATA_VENCIMENTO", data},
                                                        {"VALOR_PARCELA", valor}});
    }
    // Modify on the only payment and close the dialog; when the closing is refused with
    // `recusa`, `corrige` fixes the stored rows and the dialog is closed again.
    void FechaDialogo(const std::string& recusa, std::function<void()> corrige = {}) {
        q->Close();
        q->Open();
        const char* classe = "TF_Faturamento_Detalhe_RomaneioPagamentoFrete";
        // Two scripts are queued for the same dialog: the first tries to leave and meets the
        // message, the second runs because the dialog is still open. Without a refusal one script
        // is enough.
        if (!recusa.empty()) {
            robot.ExpectMessage(ui::mtError, recusa);
            robot.OnModal(classe, [this](ui::Form& f) {
                robot.Click(*static_cast<TF_Faturamento_Detalhe_RomaneioPagamentoFrete&>(f).B_Sair);
            });
            robot.OnModal(classe, [this, recusa, corrige](ui::Form& f) {
                auto& d = static_cast<TF_Faturamento_Detalhe_RomaneioPagamentoFrete&>(f);
                // The message must have been shown by now; if it is still pending, the first exit
                // was not refused for the expected reason.
                EXPECT_EQ(robot.PendingExpectations(), 0) << recusa;
                EXPECT_EQ(d.MainTable->State(), db::DataSetState::Edit) << "refused: the payment is in edit";
                corrige();
                d.MainTable->Cancel();
                robot.Click(*d.B_Sair);
            });
        } else {
            robot.OnModal(classe, [this](ui::Form& f) {
                robot.Click(*static_cast<TF_Faturamento_Detalhe_RomaneioPagamentoFrete&>(f).B_Sair);
            });
        }
        AlteraPagamentoFrete(dono.get(), q);
        EXPECT_EQ(robot.PendingExpectations(), 0);
    }
};

TEST_F(PagamentoFrete, ThePostChecksComeInTheirOrder) {
    // The rows fill in the payment step by step, so each one passes the earlier checks and stops
    // at a later one, which the message tells. An empty message means that the payment may be
    // posted. The last two rows are the good ones: one at sight with CNPJ and PIX key, one on term
    // with a bank account.
    struct Caso {
        // The contract value starts at 0 on a new payment, so the row for a missing one sets it to
        // NULL, while the row that leaves it alone meets the check for a value above zero. The
        // CNPJ ending in 62 differs from the good one only in its last check digit.
        Row campos;
        const char* mensagem;
    } casos[] = {
        {{}, "É necessário informar o Responsável Pagamento. Por favor, verifique!"},
        {{{"ID_RESPONSAVEL_PAGAMENTO", 1}}, "É necessário informar o Tipo do Pagamento. Por favor, verifique!"},
        {{{"ID_RESPONSAVEL_PAGAMENTO", 1}, {"TIPO_PAGAMENTO", 0}},
         "É necessário informar o Valor Total do Frete. Por favor, verifique!"},
        {{{"ID_RESPONSAVEL_PAGAMENTO", 1}, {"TIPO_PAGAMENTO", 0}, {"VALOR_TOTAL_FRETE", 10}},
         "É necessário informar o CNPJ da IPEF. Por favor, verifique!"},
        {{{"ID_RESPONSAVEL_PAGAMENTO", 1},
          {"TIPO_PAGAMENTO", 0},
          {"VALOR_TOTAL_FRETE", 10},
          {"CODIGO_BANCO", 1},
          {"AGENCIA", "1"},
          {"CNPJ_EPEF", "11.444.777/0001-61"}},
         "Atenção! O Campo \"CNPJ da IPEF\" só deverá ser informado quando os campo \"Banco\" e \"Agencia\" não "
         "forem informados. "},
        {{{"ID_RESPONSAVEL_PAGAMENTO", 1}, {"TIPO_PAGAMENTO", 0}, {"VALOR_TOTAL_FRETE", 10}, {"AGENCIA", "1"}},
         "É obrigatório informar o Código do Banco. Por favor, verifique!"},
        {{{"ID_RESPONSAVEL_PAGAMENTO", 1}, {"TIPO_PAGAMENTO", 0}, {"VALOR_TOTAL_FRETE", 10}, {"CODIGO_BANCO", 1}},
         "É obrigatório informar a Agência. Por favor, verifique!"},
        {{{"ID_RESPONSAVEL_PAGAMENTO", 1},
          {"TIPO_PAGAMENTO", 0},
          {"VALOR_TOTAL_FRETE", 10},
          {"CNPJ_EPEF", "11.444.777/0001-61"}},
         "Atenção! Quando o campo \"CNPJ da IPEF\" for informado é necessário informar o campo \"Chave PIX\"."},
        {{{"ID_RESPONSAVEL_PAGAMENTO", 1},
          {"TIPO_PAGAMENTO", 0},
          {"VALOR_TOTAL_FRETE", 10},
          {"CNPJ_EPEF", "11.444.777/0001-62"},
          {"CHAVE_PIX", "chave"}},
         "CNPJ Inválido. Por favor, verifique!"},
        {{{"ID_RESPONSAVEL_PAGAMENTO", 1},
          {"TIPO_PAGAMENTO", 0},
          {"VALOR_TOTAL_FRETE", 10},
          {"CNPJ_EPEF", "11.444.777/0001-61"},
          {"CHAVE_PIX", "chave"},
          {"VALOR_CONTRATO", db::Value()}},
         "É necessário informar o Valor Contrato. Por favor, verifique!"},
        {{{"ID_RESPONSAVEL_PAGAMENTO", 1},
          {"TIPO_PAGAMENTO", 0},
          {"VALOR_TOTAL_FRETE", 10},
          {"CODIGO_BANCO", 1},
          {"AGENCIA", "1"}},
         "É necessário que o Valor Contrato seja Maior que Zero. Por favor, verifique!"},
        {{{"ID_RESPONSAVEL_PAGAMENTO", 1},
          {"TIPO_PAGAMENTO", 0},
          {"VALOR_TOTAL_FRETE", 10},
          {"CNPJ_EPEF", "11.444.777/0001-61"},
          {"CHAVE_PIX", "chave"},
          {"VALOR_CONTRATO", 10}},
         ""},
        {{{"ID_RESPONSAVEL_PAGAMENTO", 1},
          {"TIPO_PAGAMENTO", 1},
          {"VALOR_TOTAL_FRETE", 10},
          {"CODIGO_BANCO", 1},
          {"AGENCIA", "1"},
          {"VALOR_CONTRATO", 10}},
         ""},
    };
    for (const Caso& c : casos) {
        q->Insert();
        for (auto& [campo, valor] : c.campos) q->FieldByName(campo)->SetValue(valor);
        EXPECT_EQ(ConferePagamentoFrete(q), c.mensagem) << c.mensagem;
        q->Cancel();
    }
}

TEST_F(PagamentoFrete, ComponentsMustMatchTheContractWithinOneCent) {
    // 600 + 399.99 is 999.99, one cent from the contract of 1000, and closes without a message.
    // With 399.98 the gap is two cents, and the closing is refused until the component is set to
    // 400.
    Pagamento(1, 0, 1000);
    Componente(1, 1, 600);
    Componente(2, 1, 399.99);
    FechaDialogo("");
    t.Exec(
        "UPDATE KORVA_FIS.ROM_COMPONENTES_PAG_FRETE SET VALOR_COMPONENTE = 399.98 WHERE ID_ROM_COMPONENTES_PAG_FRETE = "
        "2");
    FechaDialogo("O Valor Total dos Componentes deve ser igual ao Valor do Contrato. Por favor, verifique!", [&] {
        t.Exec(
            "UPDATE KORVA_FIS.ROM_COMPONENTES_PAG_FRETE SET VALOR_COMPONENTE = 400 WHERE "
            "ID_ROM_COMPONENTES_PAG_FRETE = 2");
    });
    EXPECT_EQ(robot.PendingExpectations(), 0);
}

TEST_F(PagamentoFrete, ATermPaymentNeedsInstalmentsThatWithTheAdvanceMakeTheContract) {
    // The advance of 200 leaves 800 for the instalments. The component of 1000 matches the
    // contract, so only the instalment checks can refuse the closing.
    Pagamento(1, 1, 1000, 200);
    Componente(1, 1, 1000);
    FechaDialogo("Quando o Tipo Pagamento for a Prazo é Necessário ter Pelo Menos uma Parcela. Por favor, verifique!",
                 [&] {
                     Parcela(1, 1, agora + 30, 400);
                     Parcela(2, 1, agora + 60, 400);
                 });
    // The sum is now 400 + 399.98 + 200 = 999.98, two cents short. The correction to 399.99 leaves
    // one cent, which is accepted, so the tolerance is the same as for the components.
    t.Exec(
        "UPDATE KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO SET VALOR_PARCELA = 399.98 WHERE ID_ROMANEIO_PAGAMENTO_PRAZO = 2");
    FechaDialogo(
        "Quando o Tipo Pagamento for a Prazo é Necessário que a Somatória do Valor Parcelas mais o "
        "Adiantamento ser igual ao Valor do Contrato. Por favor, verifique!",
        [&] {
            t.Exec(
                "UPDATE KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO SET VALOR_PARCELA = 399.99 WHERE "
                "ID_ROMANEIO_PAGAMENTO_PRAZO = 2");
        });
}

// A term payment turned into one at sight asks before its instalments go: No keeps the
// term and the instalments, Yes deletes them at once and drops the advance.
TEST_F(PagamentoFrete, TurningATermPaymentAtSightAsksBeforeTheInstalmentsGo) {
    Pagamento(1, 1, 1000, 200);
    Componente(1, 1, 1000);
    Parcela(1, 1, agora + 30, 400);
    Parcela(2, 1, agora + 60, 400);
    q->Close();
    q->Open();
    const std::string pergunta =
        "Deseja realmente Mudar o Tipo Pagamento? Pois Existe Lançamentos de Parcela. Se Continuar Será Apagada.";
    robot.OnModal("TF_Faturamento_Detalhe_RomaneioPagamentoFrete", [&](ui::Form& f) {
        auto& d = static_cast<TF_Faturamento_Detalhe_RomaneioPagamentoFrete&>(f);
        // UserSelect takes a position in the list, not a code, so this finds the item whose text
        // begins with 0, the payment at sight. rfind with position 0 looks only at the start of
        // the text.
        auto vista = [&] {
            const std::vector<std::string> itens = d.DBLK_TipoPagamento->ListItems();
            for (size_t i = 0; i < itens.size(); ++i)
                if (itens[i].rfind("0", 0) == 0) return int(i);
            ADD_FAILURE() << "no payment at sight to choose";
            return 0;
        };
        EXPECT_TRUE(d.tbsPrazo->TabVisible());
        // After No the type, the tab, both instalments and the advance of 200 are as before.
        robot.ExpectMessage(ui::mtConfirmation, pergunta, ui::mrNo);
        d.DBLK_TipoPagamento->UserSelect(vista());
        EXPECT_EQ(d.MainTable->FieldByName("TIPO_PAGAMENTO")->AsInteger(), 1);
        EXPECT_TRUE(d.tbsPrazo->TabVisible());
        EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO"), 2);
        EXPECT_EQ(d.MainTable->FieldByName("VALOR_ADIANTAMENTO")->AsFloat(), 200);

        // The same choice again, now confirmed. The instalments are counted before the payment is
        // posted, so their deletion does not wait for the Post.
        robot.ExpectMessage(ui::mtConfirmation, pergunta, ui::mrYes);
        d.DBLK_TipoPagamento->UserSelect(vista());
        EXPECT_EQ(d.MainTable->FieldByName("TIPO_PAGAMENTO")->AsInteger(), 0);
        EXPECT_FALSE(d.tbsPrazo->TabVisible());
        EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO"), 0) << "deleted at once";
        EXPECT_EQ(d.MainTable->FieldByName("VALOR_ADIANTAMENTO")->AsFloat(), 0);
        d.MainTable->Post();  // at sight, the closing needs no instalment
        robot.Click(*d.B_Sair);
    });
    AlteraPagamentoFrete(dono.get(), q);
    EXPECT_EQ(robot.PendingExpectations(), 0);
    EXPECT_EQ(Numero("SELECT TIPO_PAGAMENTO FROM KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE"), 0);
}

TEST_F(PagamentoFrete, AnUnknownEntityIsClearedAnUnknownBankKeepsTheFocus) {
    robot.OnModal("TF_Faturamento_Detalhe_RomaneioPagamentoFrete", [this](ui::Form& f) {
        auto& d = static_cast<TF_Faturamento_Detalhe_RomaneioPagamentoFrete&>(f);
        EXPECT_EQ(d.MainTable->FieldByName("VALOR_CONTRATO")->AsFloat(), 0) << "a new payment starts at zero";
        robot.Type(*d.DBEResponsavel, "9");
        robot.ExpectMessage(ui::mtError, "Entidade não encontrada. Por favor, verifique!");
        EXPECT_TRUE(robot.TryFocus(*d.DBEValorTotal)) << "an unknown entity lets the focus go";
        EXPECT_TRUE(d.MainTable->FieldByName("ID_RESPONSAVEL_PAGAMENTO")->IsNull());
        robot.Replace(*d.DBEResponsavel, "1");
        robot.Focus(*d.DBEValorTotal);
        EXPECT_EQ(d.MainTable->FieldByName("FANTASIA")->AsString(), "TRANSP");

        robot.Type(*d.DBEBanco, "7");
        robot.ExpectMessage(ui::mtError, "Banco não encontrado. Por favor, verifique!");
        EXPECT_FALSE(robot.TryFocus(*d.DBEAgencia)) << "an unknown bank keeps the focus";
        robot.Replace(*d.DBEBanco, "1");
        robot.Focus(*d.DBEAgencia);
        EXPECT_EQ(d.MainTable->FieldByName("NOME_BANCO")->AsString(), "BANCO DO BRASIL");
        EXPECT_FALSE(d.DBECNPJ->Enabled()) << "a bank account excludes the institution's CNPJ";
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 237}, {"NOME", "BRADESCO"}});
        // A dialog within the dialog: its script types part of a name and confirms with Enter, and
        // the bank found that way replaces the one typed before.
        robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& p) {
            robot.Type(robot.Get(p, "Word_Search"), "BRAD");
            robot.Press(ui::VK_RETURN);
        });
        robot.Click(*d.B_Banco);
        EXPECT_EQ(d.MainTable->FieldByName("NOME_BANCO")->AsString(), "BRADESCO");
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*d.B_Sair);
    });
    InserePagamentoFrete(dono.get(), q);
    EXPECT_TRUE(q->IsEmpty());
}

TEST_F(PagamentoFrete, DeletingAPaymentTakesItsComponentsAndInstalments) {
    Pagamento(1, 1, 1000);
    Componente(1, 1, 1000);
    Parcela(1, 1, agora + 30, 1000);
    q->Close();
    q->Open();
    robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
    ExcluiPagamentoFrete(dono.get(), q);
    EXPECT_TRUE(q->IsEmpty());
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_FIS.ROM_COMPONENTES_PAG_FRETE"), 0);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO"), 0);
}

TEST_F(PagamentoFrete, ComponentAndInstalmentChecks) {
    Pagamento(1, 1, 1000);
    Parcela(1, 1, agora + 30, 500);
    // The condition 1 = 0 gives the columns without any rows. The check only needs a record to
    // read: cached updates hold the insert back, and Cancel drops it after each case.
    auto c = NovaQuery({"SELECT ID_ROMANEIO_PAGAMENTO_FRETE, TIPO_COMPONENTE, VALOR_COMPONENTE, DESCRICAO",
                        "  FROM KORVA_FIS.ROM_COMPONENTES_PAG_FRETE WHERE 1 = 0"});
    c->SetCachedUpdates(true);
    c->Open();
    // Type 99 is the one here that needs a description; type 04 passes with a value alone.
    struct {
        Row campos;
        const char* mensagem;
    } componentes[] = {
        {{}, "É necessário informar o Tipo do Componente. Por favor, verifique!"},
        {{{"TIPO_COMPONENTE", "04"}}, "É necessário informar o Valor do Componente. Por favor, verifique!"},
        {{{"TIPO_COMPONENTE", "99"}, {"VALOR_COMPONENTE", 1}},
         "É necessário informar a Descrição. Por favor, verifique!"},
        {{{"TIPO_COMPONENTE", "99"}, {"VALOR_COMPONENTE", 1}, {"DESCRICAO", "Seguro"}}, ""},
        {{{"TIPO_COMPONENTE", "04"}, {"VALOR_COMPONENTE", 1}}, ""}};
    for (auto& k : componentes) {
        c->Insert();
        for (auto& [campo, valor] : k.campos) c->FieldByName(campo)->SetValue(valor);
        EXPECT_EQ(ConfereComponentePagFrete(c.get()), k.mensagem);
        c->Cancel();
    }
    auto p =
        NovaQuery({"SELECT ID_ROMANEIO_PAGAMENTO_PRAZO, ID_ROMANEIO_PAGAMENTO_FRETE, DATA_VENCIMENTO, VALOR_PARCELA",
                   "  FROM KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO ORDER BY 1"});
    p->SetCachedUpdates(true);
    p->Open();
    // The stored instalment is due at agora + 30. A day earlier is refused and the same day is
    // accepted. The rows without a payment key stop at an earlier check and do not get as far as
    // comparing dates.
    struct {
        Row campos;
        const char* mensagem;
    } parcelas[] = {
        {{}, "É necessário informar a Data de Vencimento. Por favor, verifique!"},
        {{{"DATA_VENCIMENTO", agora + 40}}, "É necessário informar o Valor Parcela. Por favor, verifique!"},
        {{{"DATA_VENCIMENTO", agora + 40}, {"VALOR_PARCELA", 0}},
         "O Valor Parcela deve ser maior que Zero. Por favor, verifique!"},
        {{{"DATA_VENCIMENTO", agora + 29}, {"VALOR_PARCELA", 1}, {"ID_ROMANEIO_PAGAMENTO_FRETE", 1}},
         "A Data de Vencimento da Parcela precisa ser Maior que o Vencimento Anterior. Por favor, verifique!"},
        {{{"DATA_VENCIMENTO", agora + 30}, {"VALOR_PARCELA", 1}, {"ID_ROMANEIO_PAGAMENTO_FRETE", 1}}, ""},
    };
    for (auto& k : parcelas) {
        p->Insert();
        for (auto& [campo, valor] : k.campos) p->FieldByName(campo)->SetValue(valor);
        EXPECT_EQ(ConfereParcelaPagamentoPrazo(p.get()), k.mensagem);
        p->Cancel();
    }
    // Changing only the value of an instalment dated before another skips the date check.
    Parcela(2, 1, agora + 10, 500);
    // Reopened to see the instalment just inserted. It is due before the first one, so a check of
    // its date would fail; the edit touches only the value, and the check passes.
    p->Close();
    p->Open();
    ASSERT_TRUE(p->Locate("ID_ROMANEIO_PAGAMENTO_PRAZO", db::Value(2)));
    p->Edit();
    p->FieldByName("VALOR_PARCELA")->SetAsFloat(450);
    EXPECT_EQ(ConfereParcelaPagamentoPrazo(p.get()), "");
    p->Cancel();
}

// ---- export warehouse return file ----------------------------------------------------------

class RetornoArmazem : public Frete {
protected:
    testing_files::TempDir pasta;
    int pedido = 0;
    void SetUp() override {
        Frete::SetUp();
        // The warehouse points to layout 7, whose record type exists but has no fields yet. The
        // tests add the fields they need; without them the import refuses to run.
        t.Insert("KORVA_VEN.ARMAZEM_EXPORTACAO",
                 {{"ID_ARMAZEM_EXPORTACAO", 1}, {"NOME", "ARMAZEM"}, {"ID_LAYOUT_INTEGRACAO_RET_FAT", 7}});
        t.Insert("KORVA_VEN.LAYOUT_IMP_REGISTRO", {{"ID_LAYOUT_IMP_REGISTRO", 1}, {"ID_LAYOUT_IMP", 7}});
        Romaneio(10, {{"ID_ARMAZEM_EXPORTACAO", 1}, {"LOCAL_EXPEDICAO", "A"}});
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 1}, {"CODIGO_PRODUTO", "123"}});
        pedido = Pedido(10);
        // The item is for product 123 with 2 boxes shipped, the quantity that the totals check
        // compares with the file.
        t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 1, QUANTIDADE_EXPEDIDO = 2");
    }
    // Positions start at 1 and, like the lengths, count characters.
    void Campo(int id, const char* nome, int posicao, int tamanho) {
        t.Insert("KORVA_VEN.LAYOUT_IMP_CAMPO", {{"ID_LAYOUT_IMP_CAMPO", id},
                                                {"ID_LAYOUT_IMP_REGISTRO", 1},
                                                {"NOME", nome},
                                                {"POSICAO_INICIAL", posicao},
                                                {"TAMANHO", tamanho}});
    }
    // Order key (6), product (6), quantity (4), weight (8).
    void LayoutCompleto() {
        Campo(1, "SEQUENCIAL_PEDIDO", 1, 6);
        Campo(2, "CODIGO_PRODUTO", 7, 6);
        Campo(3, "QUANTIDADE", 13, 4);
        Campo(4, "PESO", 17, 8);
    }
    std::string Arquivo(const std::string& conteudo) {
        std::string caminho = (pasta.path / "retorno.txt").string();
        std::ofstream(caminho, std::ios::binary) << conteudo;
        return caminho;
    }
    std::string Linha(int ped, const char* produto, const char* qtde, const char* peso) {
        char b[64];
        // Writes one line for LayoutCompleto: the order padded with zeros, the rest padded with
        // blanks on the left, 24 characters in all. The widths are minimums, so a longer text
        // would push the fields after it out of place.
        std::snprintf(b, sizeof b, "%06d%6s%4s%8s", ped, produto, qtde, peso);
        return b;
    }
    std::string Importado() {
        // SUM over no rows, or over NULLs only, is NULL and shows as -1. So "-1:-1" means that
        // nothing was imported, and "2:-1" means quantities without weights.
        auto soma = [&](const char* c) {
            std::ostringstream o;
            o << Numero(std::string("SELECT NVL(SUM(") + c +
                        "),-1) FROM KORVA_VEN.ROMANEIO_REMESSA_ARMAZEM WHERE SEQUENCIAL_ROMANEIO = 10");
            return o.str();
        };
        return soma("QUANTIDADE") + ":" + soma("PESO");
    }
};

TEST(LayoutRetorno, CutsTrimsAndConvertsTheFields) {
    TLayoutRetorno l;
    // The line used below has 10 characters: the product takes 1 to 6 and the quantity 7 to 10,
    // and the weight would begin at 11.
    l.campos = {{"CODIGO_PRODUTO", 1, 6}, {"QUANTIDADE", 7, 4}, {"PESO", 11, 6}};
    EXPECT_EQ(l.Campo("0001230012", "CODIGO_PRODUTO"), "000123");
    EXPECT_EQ(l.Campo("0001230012", "QUANTIDADE"), "0012");
    EXPECT_EQ(l.Campo("0001230012", "PESO"), "") << "past the line's end";
    EXPECT_EQ(l.Campo("0001230012", "codigo_produto"), std::nullopt) << "names are exact";
    // The two accented letters take two bytes each in UTF-8. Counted in characters, position 7 is
    // the blank before the 7; counted in bytes it would be the start of "12 7".
    EXPECT_EQ(l.Campo("çã  12 7", "QUANTIDADE"), "7") << "characters, not bytes";

    // The decimal sign is a point and the whole text must be a number. A comma, a trailing letter
    // or an empty text gives no value, which is kept apart from 0.
    struct {
        const char* texto;
        std::optional<double> numero;
    } numeros[] = {{"0012", 12},     {"1.5", 1.5},          {"1,5", std::nullopt}, {"", std::nullopt},
                   {"-2.25", -2.25}, {"12a", std::nullopt}, {"000123", 123}};
    for (auto& n : numeros) EXPECT_EQ(NumeroArquivoRetorno(n.texto), n.numero) << n.texto;

    // Either line end closes a line, and the last one adds no empty line after it.
    EXPECT_EQ(LinhasArquivoRetorno("a\r\nb\n"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(LinhasArquivoRetorno(""), std::vector<std::string>{});
    EXPECT_EQ(LinhasArquivoRetorno("S\xC3\xA3o"), (std::vector<std::string>{"S\xC3\xA3o"})) << "UTF-8 as is";
    // E3 followed by an ordinary letter is not valid UTF-8, so the text is read as Windows-1252
    // and converted: E3 becomes ã and 80 the euro sign.
    EXPECT_EQ(LinhasArquivoRetorno("S\xE3o \x80"), (std::vector<std::string>{"S\xC3\xA3o \xE2\x82\xAC"}))
        << "else Windows-1252";
}

TEST_F(RetornoArmazem, ACleanFileIsImportedAndUndone) {
    LayoutCompleto();
    // The product is written once with leading zeros and once padded with blanks, and both find
    // product 123. The quantities 1 and 1.5 add up to 2.5, the weights 12.5 and 10 to 22.5.
    robot.ExpectOpenFile(
        Arquivo(Linha(pedido, "000123", "0001", "12.5") + "\r\n" + Linha(pedido, "123", "1.5", "10") + "\r\n"));
    robot.ExpectMessage(ui::mtInformation, "Arquivo Importado com Sucesso! ");
    EXPECT_EQ(ImportaArquivoRetorno(10), TResultadoRetorno::Importado);
    EXPECT_EQ(Importado(), "2.5:22.5");
    TEstadoRetorno e = EstadoRetorno(10);
    EXPECT_TRUE(e.importado);
    EXPECT_EQ(e.Legenda(), "Desfazer &Importar");
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_VEN.TEMP_REMESSA_ARMAZENAGEM"), 0) << "emptied by the commit";

    DesfazImportacaoRetorno(10);
    e = EstadoRetorno(10);
    EXPECT_FALSE(e.importado);
    EXPECT_EQ(e.Legenda(), "&Importar");
    EXPECT_EQ(Importado(), "-1:-1");
}

// A product code past 2^53 in the file is the product of that code, not the one a double
// would round it to.
TEST_F(RetornoArmazem, AProductCodePastADoubleFindsItsOwnProduct) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold and rounds to 9007199254740992, the
    // code given to the second product. Only the first product is on the order, so a rounded code
    // would miss its item.
    t.Exec("UPDATE KORVA_MAT.PRODUTO SET CODIGO_PRODUTO = '9007199254740993' WHERE SEQUENCIAL_PRODUTO = 1");
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 2}, {"CODIGO_PRODUTO", "9007199254740992"}});
    Campo(1, "SEQUENCIAL_PEDIDO", 1, 6);
    Campo(2, "CODIGO_PRODUTO", 7, 18);
    Campo(3, "QUANTIDADE", 25, 4);
    Campo(4, "PESO", 29, 8);
    auto linha = [&](const char* qtde, const char* peso) {
        char b[64];
        std::snprintf(b, sizeof b, "%06d%18s%4s%8s", pedido, "009007199254740993", qtde, peso);
        return std::string(b);
    };
    robot.ExpectOpenFile(Arquivo(linha("0001", "12.5") + "\r\n" + linha("0001", "10") + "\r\n"));
    robot.ExpectMessage(ui::mtInformation, "Arquivo Importado com Sucesso! ");
    EXPECT_EQ(ImportaArquivoRetorno(10), TResultadoRetorno::Importado);
    EXPECT_EQ(Importado(), "2:22.5");
}

TEST_F(RetornoArmazem, TheSampleFileInWindows1252Imports) {
    LayoutCompleto();
    Campo(5, "LINHA_ENTREGA", 25, 10);
    robot.ExpectOpenFile((std::filesystem::path(KORVA_TEST_SOURCE_DIR) / "tests" / "data" / "retorno-armazem.txt").string());
    robot.ExpectMessage(ui::mtInformation, "Arquivo Importado com Sucesso! ");
    EXPECT_EQ(ImportaArquivoRetorno(10), TResultadoRetorno::Importado);
    EXPECT_EQ(Importado(), "2:36.15");
}

TEST_F(RetornoArmazem, MandatoryInconsistenciesStopThePackageImport) {
    LayoutCompleto();
    // The first line names an order that is not on the load list, the second a product that is not
    // on the order; together they make the 2 mandatory inconsistencies.
    robot.ExpectOpenFile(Arquivo(Linha(999, "123", "1", "5") + "\n" + Linha(pedido, "456", "1", "5") + "\n"));
    robot.ExpectMessage(ui::mtInformation, "O Arquivo possui inconsistências. Por favor, verifique! ");
    EXPECT_EQ(ImportaArquivoRetorno(10), TResultadoRetorno::Inconsistente);
    TEstadoRetorno e = EstadoRetorno(10);
    EXPECT_TRUE(e.importado) << "the file stays stored, the undo is offered";
    EXPECT_EQ(e.obrigatorias, 2);
    EXPECT_FALSE(e.DetalhesHabilitado());
    EXPECT_EQ(Importado(), "-1:-1");
}

TEST_F(RetornoArmazem, WithoutAQuantityFieldEveryLineCountsOne) {
    Campo(1, "SEQUENCIAL_PEDIDO", 1, 6);
    Campo(2, "CODIGO_PRODUTO", 7, 6);
    // Quantity and weight are blank and have no field in this layout. The last line has no line
    // end and still counts, which gives the 2; no weight was read, so its sum is NULL.
    robot.ExpectOpenFile(Arquivo(Linha(pedido, "123", "", "") + "\n" + Linha(pedido, "123", "", "")));
    robot.ExpectMessage(ui::mtInformation, "Arquivo Importado com Sucesso! ");
    ImportaArquivoRetorno(10);
    EXPECT_EQ(Importado(), "2:-1");
    // The totals check saw 2 boxes against 2 shipped: nothing to warn about.
    EXPECT_EQ(EstadoRetorno(10).inconsistencias, 0);
}

TEST_F(RetornoArmazem, AnEmptyFileGoesStraightToTheInconsistencyCheck) {
    LayoutCompleto();
    // The result is Importado although the file holds nothing, so the result alone does not tell
    // whether anything was stored; EstadoRetorno does.
    robot.ExpectOpenFile(Arquivo(""));
    robot.ExpectMessage(ui::mtInformation, "Arquivo Importado com Sucesso! ");
    EXPECT_EQ(ImportaArquivoRetorno(10), TResultadoRetorno::Importado);
    EXPECT_FALSE(EstadoRetorno(10).importado) << "an empty file stores nothing";
    EXPECT_EQ(Importado(), "-1:-1");
}

TEST_F(RetornoArmazem, AnInvalidProductRollsEverythingBack) {
    LayoutCompleto();
    // The first line is good and the second has a letter in the product code. The message gives
    // the line's number in the file, and the good line must be undone as well.
    robot.ExpectOpenFile(Arquivo(Linha(pedido, "123", "1", "5") + "\n" + Linha(pedido, "12X", "1", "5") + "\n"));
    try {
        ImportaArquivoRetorno(10);
        // Reached only when no exception came; without it the test would pass even if the import
        // went through.
        ADD_FAILURE() << "an invalid product code must stop the import";
    } catch (const core::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Linha 2 do arquivo: código do produto inválido (\"12X\").");
    }
    EXPECT_FALSE(EstadoRetorno(10).importado);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO_DIVERGENCIA"), 0);
}

TEST_F(RetornoArmazem, NoLayoutNoImportAndCancelChangesNothing) {
    // The layout has no fields at this point, so the import stops before it asks for a file.
    robot.ExpectMessage(ui::mtError,
                        "É necessário Configurar o Layout Arquivo Retorno Recepção Física no Cadastro do Armazém ! ");
    EXPECT_THROW(ImportaArquivoRetorno(10), core::EAbort);
    LayoutCompleto();
    robot.ExpectOpenFile(std::nullopt);
    EXPECT_EQ(ImportaArquivoRetorno(10), TResultadoRetorno::Cancelado);
    EXPECT_FALSE(EstadoRetorno(10).importado);
}

TEST_F(RetornoArmazem, EachImportStartsFromAnEmptyWorkTable) {
    LayoutCompleto();
    const TLayoutRetorno layout = TLayoutRetorno::DoRomaneio(10);
    const std::string arquivo = Linha(pedido, "123", "1", "5") + "\n";
    db::Database& banco = t.Database();
    // Both runs stay in one transaction because a commit empties the work table. The count of 1
    // then shows that the second run cleared the row of the first; otherwise there would be 2.
    banco.StartTransaction();
    ProcessaArquivoRetorno(10, arquivo, layout);
    ProcessaArquivoRetorno(10, arquivo, layout);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_VEN.TEMP_REMESSA_ARMAZENAGEM"), 1);
    banco.Rollback();
}

// The write step alone, with no dialog: a clean file is applied, one with a mandatory
// inconsistency stays stored without the package import, inside one transaction that a
// caller's own transaction takes in.
TEST_F(RetornoArmazem, TheWriteStepStoresChecksAndImportsWithoutDialogs) {
    LayoutCompleto();
    const TLayoutRetorno layout = TLayoutRetorno::DoRomaneio(10);
    EXPECT_EQ(GravaArquivoRetorno(10, Linha(pedido, "123", "2", "7.5") + "\n", layout), TResultadoRetorno::Importado);
    EXPECT_EQ(Importado(), "2:7.5");
    EXPECT_FALSE(t.Database().InTransaction()) << "committed";
    DesfazImportacaoRetorno(10);

    db::Database& banco = t.Database();
    banco.StartTransaction();
    // Inside the caller's transaction the step leaves it open, also for an inconsistent file. The
    // stored file can be seen until the Rollback and is gone after it.
    EXPECT_EQ(GravaArquivoRetorno(10, Linha(999, "123", "1", "5") + "\n", layout),
              TResultadoRetorno::Inconsistente);
    EXPECT_TRUE(banco.InTransaction()) << "the caller's transaction is the caller's to end";
    EXPECT_TRUE(EstadoRetorno(10).importado);
    banco.Rollback();
    EXPECT_FALSE(EstadoRetorno(10).importado);
    EXPECT_EQ(Importado(), "-1:-1");
}

// ---- lot-formation remittances ------------------------------------------------------------

class RemessaLote : public Frete {
protected:
    int pedido = 0, outro = 0;
    void SetUp() override {
        Frete::SetUp();
        // The chain a lot needs: an order category with VENDA_EXPORTACAO_LOTE, a nature with
        // REMESSA_FORMACAO_LOTE, and a note item of that nature for 300 of material 50, the
        // material of product 1.
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"VENDA_EXPORTACAO_LOTE", 1}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 1}, {"NOME_FANTASIA", "IMPORTADORA"}});
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 1}, {"CODIGO_PRODUTO", "123"}, {"CODIGO_MATERIAL", 50}});
        t.Insert("KORVA_MAT.NATUREZA_OPERACAO", {{"CODIGO_NATUREZA_OPERACAO", 5501}, {"REMESSA_FORMACAO_LOTE", 1}});
        t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 1}, {"SITUACAO", "A"}});
        t.Insert(
            "KORVA_NFE.ITEM_NOTA",
            {{"ID_ITEM_NOTA", 1}, {"ID_NOTA_FISCAL", 1}, {"CFOP", 5501}, {"CODIGO_MATERIAL", 50}, {"QUANTIDADE", 300}});
        t.Insert("KORVA_MAT.NOTA_SAIDA",
                 {{"SEQUENCIAL_NOTA_SAIDA", 1}, {"NOTA_SAIDA", 701}, {"ID_NOTA_FISCAL", 1}, {"CODIGO_CLIENTE", 1}});
        Romaneio(10);
        Romaneio(11);
        // Items are numbered as the orders are made, so item 1 belongs to pedido and item 2 to
        // outro, which is on another load list. The fixed item keys used below rely on this order.
        pedido = Pedido(10, "A", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"CODIGO_CLIENTE", 1}});
        outro = Pedido(11, "A", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"CODIGO_CLIENTE", 1}});
        t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 1, QUANTIDADE = 40");
        // Another order already took 250 of the lot.
        t.Insert("KORVA_VEN.ITEM_PEDIDO_EXPORTACAO", {{"ID_ITEM_PEDIDO_EXPORTACAO", 900},
                                                      {"SEQUENCIAL_ITEM_PEDIDO", 2},
                                                      {"CODIGO_MATERIAL", 50},
                                                      {"QUANTIDADE_EXPORTADA", 250},
                                                      {"SEQUENCIAL_NOTA_SAIDA", 1}});
    }
    // Opens the dialog on load list 10 and runs the script in it. ShowModal returns once the
    // script has closed the dialog, which is then deleted.
    void Dialogo(std::function<void(TF_FaturamentoRemessaFormacaoLote&)> script) {
        robot.OnModal("TF_FaturamentoRemessaFormacaoLote",
                      [script](ui::Form& f) { script(static_cast<TF_FaturamentoRemessaFormacaoLote&>(f)); });
        auto* d = new TF_FaturamentoRemessaFormacaoLote(dono.get(), 10);
        d->ShowModal();
        delete d;
    }
};

TEST_F(RemessaLote, TheBalanceLeavesOutLiveOrdersAndTheRefillsOnlyBlankRows) {
    Dialogo([&](TF_FaturamentoRemessaFormacaoLote& d) {
        EXPECT_EQ(d.edtPedido->Value(), pedido) << "the load list's only order comes filled in";
        EXPECT_EQ(d.txtPedido->Caption(), "IMPORTADORA");
        EXPECT_FALSE(d.edtNumeroRE->Enabled());
        // Takes the note by its key, without the search. 300 less the 250 of the other order
        // leaves the balance of 50.
        d.EscolheNFeLote(1);
        ASSERT_EQ(d.Q_Itens->RecordCount(), 1);
        EXPECT_DOUBLE_EQ(d.Q_Itens->FieldByName("SALDO_REMESSA")->AsFloat(), 50);
        EXPECT_TRUE(d.edtNumeroRE->Enabled());

        d.Q_Itens->Edit();
        // A thousandth over the balance is refused; exactly 50 passes this check and stops at the
        // missing RE number.
        d.Q_Itens->FieldByName("QTDE_EXPORTADA")->SetAsFloat(50.001);
        robot.ExpectMessage(ui::mtError,
                            "Atenção! A Qtde Exportada deve ser menor ou igual a Qtde Lote. Por favor verifique! ");
        EXPECT_THROW(d.Q_Itens->Post(), core::EAbort);
        d.Q_Itens->Edit();
        d.Q_Itens->FieldByName("QTDE_EXPORTADA")->SetAsFloat(50);
        robot.ExpectMessage(ui::mtError, "Atenção! É obrigatório informar o Número RE. Por favor verifique! ");
        EXPECT_THROW(d.Q_Itens->Post(), core::EAbort);

        robot.ExpectMessage(ui::mtError, "É obrigatório informar o Número RE.");
        robot.Click(*d.B_Confirmar);
        robot.Type(*d.edtNumeroRE, "RE2024");
        // Leaving the RE field copies the number to the rows that have none, so the confirmation
        // that follows is accepted.
        robot.Focus(*d.edtPedido);
        EXPECT_EQ(d.Q_Itens->FieldByName("NUMERO_RE")->AsString(), "RE2024");
        robot.Click(*d.B_Confirmar);
    });
    EXPECT_EQ(t.Scalar("SELECT QUANTIDADE_EXPORTADA || ':' || NUMERO_RE FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO "
                       "WHERE SEQUENCIAL_ITEM_PEDIDO = 1")
                  .Text(),
              "50:RE2024");

    // A cancelled order's exports do not count against the lot.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'C' WHERE SEQUENCIAL_PEDIDO = " + std::to_string(outro));
    Dialogo([&](TF_FaturamentoRemessaFormacaoLote& d) {
        d.EscolheNFeLote(1);
        // The whole 300 is free again. The 50 that this order has just exported is not taken off
        // either, as a new confirmation would replace it.
        EXPECT_DOUBLE_EQ(d.Q_Itens->FieldByName("SALDO_REMESSA")->AsFloat(), 300);
        robot.Click(*d.B_Sair);
    });
}

TEST_F(RemessaLote, TheSearchesOfferTheLoadListsOrdersAndTheirLots) {
    Pedido(10, "A", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"CODIGO_CLIENTE", 1}});
    Dialogo([&](TF_FaturamentoRemessaFormacaoLote& d) {
        EXPECT_EQ(d.edtPedido->Value(), 0) << "two orders: none comes filled in";
        robot.ExpectMessage(ui::mtError, "Atenção! É necessário informa o Pedido. Por favor verifique! ");
        robot.Click(*d.btnNFeLote);
        std::string oferecidos;
        robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& p) {
            auto& grade = robot.Get<ui::DBGrid>(p, "DBGrid1");
            for (ui::GridColumn* c : grade.VisibleColumns())
                if (c->Caption() == "Pedido")
                    for (int i = 0; i < grade.RowCount(); ++i) oferecidos += grade.CellText(i, c) + " ";
            robot.Click(robot.Get(p, "B_OK"));
        });
        robot.Click(*d.btnPedido);
        // The new order has key 3, after pedido and outro; outro is on load list 11 and is not
        // offered. B_OK takes the first row, which is pedido.
        EXPECT_EQ(oferecidos, std::to_string(pedido) + " 3 ") << "only this load list's export orders";
        EXPECT_EQ(d.edtPedido->Value(), pedido);
        robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& p) { robot.Click(robot.Get(p, "B_OK")); });
        robot.Click(*d.btnNFeLote);
        EXPECT_EQ(d.edtNFeLote->Value(), 1);
        EXPECT_EQ(d.Q_Itens->RecordCount(), 1);
        robot.Click(*d.B_Sair);
    });
}

// Another order has exported 350 of a lot of 300: the lot is used up and offers nothing, by
// the search, by its key or by its document number. A cancelled order's exports count only
// when the lot is read by its document number.
TEST_F(RemessaLote, AUsedUpLotOffersNothing) {
    t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO_EXPORTACAO SET QUANTIDADE_EXPORTADA = 350");
    const std::string naoLocalizada =
        "Atenção! NFe Lote não localizada ou não possuem Qtde a Serem Exportada. Por favor verifique! ";
    // Against the lot of 300, the 350 of a live order leave nothing either way. Once that order is
    // cancelled, reading by key gives the full 300 back, while reading by number still finds
    // nothing.
    struct Caso {
        const char* nome;
        const char* situacaoOutro;
        bool porChave;
        int linhas;
    } casos[] = {
        {"by key, live order", "A", true, 0},
        {"by number, live order", "A", false, 0},
        {"by key, cancelled order", "C", true, 1},
        {"by number, cancelled order", "C", false, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec(std::string("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = '") + c.situacaoOutro +
               "' WHERE SEQUENCIAL_PEDIDO = " + std::to_string(outro));
        Dialogo([&](TF_FaturamentoRemessaFormacaoLote& d) {
            if (c.porChave) {
                int oferecidas = -1;
                robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& p) {
                    oferecidas = robot.Get<ui::DBGrid>(p, "DBGrid1").RowCount();
                    robot.Click(robot.Get(p, "B_Cancela"));
                });
                robot.Click(*d.btnNFeLote);
                EXPECT_EQ(oferecidas, c.linhas) << "the search";
                if (c.linhas == 0) {
                    robot.ExpectMessage(ui::mtError, naoLocalizada);
                    // The refusal shows its message and then throws, so the call by key has to
                    // expect the exception; with a typed number the refusal shows as a focus that
                    // does not move.
                    EXPECT_THROW(d.EscolheNFeLote(1), core::EAbort);
                } else {
                    d.EscolheNFeLote(1);
                    EXPECT_DOUBLE_EQ(d.Q_Itens->FieldByName("SALDO_REMESSA")->AsFloat(), 300);
                }
            } else {
                robot.Focus(*d.edtNFeLote);
                robot.Replace(*d.edtNFeLote, "701");
                if (c.linhas == 0) robot.ExpectMessage(ui::mtError, naoLocalizada);
                // Leaving the field is what starts the check of the typed 701, and the focus moves
                // on only when the lot has a row to offer.
                EXPECT_EQ(robot.TryFocus(*d.edtPedido), c.linhas > 0);
            }
            // The item query may not be open when the lot was refused, so Active is asked before
            // the rows are counted.
            EXPECT_EQ(d.Q_Itens->Active() ? d.Q_Itens->RecordCount() : 0, c.linhas);
            EXPECT_EQ(d.edtNumeroRE->Enabled(), c.linhas > 0);
            robot.Click(*d.B_Sair);
        });
        EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO = 1"), 0);
    }
}

// The confirmation's write step alone: each listed row replaces the export of its item,
// note and material, with the RE trimmed.
TEST_F(RemessaLote, TheWriteStepReplacesTheItemsExportsWithoutTheDialog) {
    // The rows come from DUAL instead of the dialog's query, under the same column names. They
    // name item 2, note 1 and material 50, the same as the 250 stored in SetUp.
    auto itens = NovaQuery({"SELECT 2 SEQUENCIAL_ITEM_PEDIDO, 1 SEQUENCIAL_NOTA_SAIDA, 50 CODIGO_MATERIAL,",
                            "       120 QTDE_EXPORTADA, '  RE77  ' NUMERO_RE FROM DUAL"});
    itens->Open();
    GravaRemessaFormacaoLote(itens.get());
    // One row with 120 shows that the 250 was replaced and not added to, and RE77 that the blanks
    // around the number were cut.
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) || ':' || MAX(QUANTIDADE_EXPORTADA) || ':' || MAX(NUMERO_RE) "
                       "FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO = 2")
                  .Text(),
              "1:120:RE77");
    EXPECT_FALSE(t.Database().InTransaction());
}

TEST_F(RemessaLote, AnOrderOutsideTheLoadListIsRefused) {
    Dialogo([&](TF_FaturamentoRemessaFormacaoLote& d) {
        robot.ExpectMessage(ui::mtError, "Atenção! Pedido não localizado. Por favor verifique! ");
        // SetValue does not leave the field, so the exit handler is called directly. The order
        // exists but is on load list 11, so it counts as not found, and the customer's name and
        // the lot are left empty.
        d.edtPedido->SetValue(outro);
        EXPECT_THROW(d.edtPedidoExit(d.edtPedido), core::EAbort);
        EXPECT_EQ(d.txtPedido->Caption(), "");
        EXPECT_EQ(d.edtNFeLote->Value(), 0);
        robot.Click(*d.B_Sair);
    });
}

}  // namespace
}  // namespace fat
