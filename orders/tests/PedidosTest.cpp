// What the invoicing workbench uses of order entry: the list's main query takes the
// caller's filters, the order form shows the order from a load list.
#include <gtest/gtest.h>

#include "orders/pedido/ContextoDaLista.h"
#include "orders/lista/U_DigitacaoPedido.h"
#include "orders/pedido/U_DigitacaoPedidoDetalhe.h"
#include "platform/core/DateTime.h"
#include "platform/ui/Application.h"
#include "shell/GlobalSessao.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

// Checks the chain from the list's SQL to the order form: the filtered main table must yield one
// order, and the form opened from that table must show the same order's number and client.
TEST(DigitacaoPedido, MainTableTakesTheCallersFiltersAndTheDetailShowsTheOrder) {
    testing_db::TestDatabase t;
    uitest::Robot robot;
    const core::TDateTime dia = core::EncodeDate(2024, 3, 13);
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 5}, {"RAZAO_SOCIAL", "MERCADO CINCO"}});
    // The list shows the orders its user may see: the user needs an employee row.
    t.Insert("KORVA_RH.FUNCIONARIO",
             {{"CODIGO_FUNCIONARIO", 1}, {"USERNAME", t.Scalar("SELECT USER FROM DUAL").Text()}, {"VISUALIZAR_PEDIDOS", 1}});
    // The two orders differ only in key and number (101 and 102), so one row numbered 102 proves
    // that the filter on the order chose it.
    for (int p : {1, 2})
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", p},
                                      {"NUMERO_PEDIDO", 100 + p},
                                      {"CODIGO_EMPRESA", 1},
                                      {"CODIGO_CLIENTE", 5},
                                      {"SITUACAO", "A"},
                                      {"DATA_EMISSAO", dia}});
    TF_DigitacaoPedido* lista = new TF_DigitacaoPedido(ui::Application);
    // The markers are SQL comments inside the query text. Each is replaced by a condition first,
    // because the parameters those conditions name are bound further down.
    SubstituiNoSQL(lista->MainTable, "/*FILTRO_DATA*/", " AND PEDIDO.DATA_EMISSAO = :DATA ");
    SubstituiNoSQL(lista->MainTable, "/*FILTRO_PEDIDO*/", " AND PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO ");
    for (const char* p : {"SOMENTE_AGUARDANDO_LIBERACAO", "REGIAO_VENDA", "CODIGO_EQUIPE_VENDA", "CONSULTA"})
        lista->MainTable->ParamByName(p)->SetAsInteger(0);
    lista->MainTable->ParamByName("CODIGO_EMPRESA")->SetAsInteger(1);
    lista->MainTable->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(2);
    lista->MainTable->ParamByName("DATA")->SetAsDateTime(dia);
    lista->MainTable->ParamByName("DATA_FINAL")->SetAsDateTime(dia);
    lista->MainTable->Open();
    // ASSERT rather than EXPECT: with a wrong row count the field read and the form below would
    // have no meaning.
    ASSERT_EQ(lista->MainTable->RecordCount(), 1);
    EXPECT_EQ(lista->MainTable->FieldByName("NUMERO_PEDIDO")->AsInteger(), 102);

    auto* detalhe = new TF_DigitacaoPedidoDetalhe(lista, pedidos::ContextoDaLista(*lista, TF_DigitacaoPedidoDetalhe::ContextoDaEmpresa(1, true)));
    bool mostrada = false;
    // The handler is registered before AlteraRegistro shows the form, and it closes the form so
    // that the call can return.
    robot.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
        EXPECT_EQ(f.Caption(), "Detalhe Pedido");
        EXPECT_EQ(detalhe->DBTPedido->Caption(), "102");
        EXPECT_EQ(detalhe->DBTNomeCliente->Caption(), "MERCADO CINCO");
        EXPECT_FALSE(detalhe->B_Novo->Enabled());
        mostrada = true;
        f.Close();
    });
    detalhe->AlteraRegistro(lista->MainTable);
    // Without this flag the test would pass even if the form never appeared, since the
    // expectations inside the handler would not have run.
    EXPECT_TRUE(mostrada);
    delete lista;
}

}  // namespace
