// Time of "Processa Retorno" for 10 routes of 20 orders each from the loopback Ravex: the
// routes and each route's orders fetched over TLS, 10 load lists with their route records,
// 200 orders checked (company, load list, situation), attached and logged, each route in its
// own transaction; a fresh database and planner each iteration.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "integrations/trips/U_IntegracaoMonitoramentoViagens.h"
#include "platform/core/DateTime.h"
#include "platform/ui/Application.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_trips/FakeTrips.h"
#include "testing/robot/Driver.h"

namespace {

// Measures one click of the planner's return button, from fetching routes to attaching their
// orders to load lists. These two constants size both the seeded data and the final check, so they
// can be changed together. Carrega writes each order and truck into the database and the matching
// route into the fake service; the plate and order number are what tie the two sides. Each
// iteration prepares a new pair and shows the form untimed, times the click, then counts the
// attached orders before everything is released.
constexpr int kRotas = 10, kPedidosPorRota = 20;

void Carrega(testing_db::TestDatabase& t, fake_trips::FakeTrips& f) {
    const auto& o = f.Configuracao();
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"LAYOUT_INTEGRACAO", "X"}, {"ID_API_RAVEX", 7}});
    // The address, user and password are read from the fake's own configuration, so the stored
    // login agrees with what the fake expects.
    t.Insert("KORVA_MAT.INTEGRACAO_API", {{"ID_INTEGRACAO_API", 7}, {"NOME", "Ravex"}, {"URL", f.EnderecoRavex()},
                                          {"USUARIO", o.usuarioRavex}, {"SENHA", o.senhaRavex}});
    int id = 0;
    for (const auto& [nome, caminho] : fake_trips::RecursosRavex())
        t.Insert("KORVA_MAT.INTEGRACAO_RECURSO",
                 {{"ID_INTEGRACAO_RECURSO", ++id}, {"ID_INTEGRACAO_API", 7}, {"NOME_RECURSO", nome},
                  {"STORED_PROCEDURE", caminho}, {"PONTEIRO_INTEGRACAO", "13/03/2024 08:00:00"}});
    for (int r = 0; r < kRotas; ++r) {
        const std::string placa = "ABC" + std::to_string(1000 + r);
        t.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", 20 + r}, {"PLACA", placa}});
        fake_trips::RotaRavex rota{std::to_string(9001 + r), placa, "12500", {}};
        for (int p = 0; p < kPedidosPorRota; ++p) {
            // Orders are numbered without gaps across routes: route 0 has 1000 to 1019, and r = 3,
            // p = 5 gives 1065. No order belongs to two routes.
            const int pedido = 1000 + r * kPedidosPorRota + p;
            t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", pedido}, {"CODIGO_EMPRESA", 1}, {"SITUACAO", "A"}});
            // Every third order (p = 2, 5, 8, 11, 14, 17) is sent without a value in the second
            // field, so six of a route's 20 orders take that case and the others carry p + 1.
            rota.pedidos.emplace_back(std::to_string(pedido), p % 3 == 2 ? "" : std::to_string(p + 1));
        }
        // The route is moved into the fake, so its orders must all be added before this line.
        f.AdicionaRotaRavex(std::move(rota));
    }
}

void BM_RetornoDe10RotasCom200Pedidos(benchmark::State& state) {
    robot::Driver robo;
    // Fixes the time at 10:00 on 13/03/2024, two hours after the integration pointer that Carrega
    // stores, so the interval between them is the same on every run.
    core::ScopedClock relogio(core::EncodeDateTime(2024, 3, 13, 10, 0, 0, 0));
    std::int64_t presos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto t = std::make_unique<testing_db::TestDatabase>();
        auto f = std::make_unique<fake_trips::FakeTrips>();
        Carrega(*t, *f);
        integrations::viagens::TContextoMonitoramento c;
        c.codigoEmpresa = 1;
        c.opcoes.arquivoAutoridades = f->ArquivoCertificado();
        c.log = [](const std::string&, ui::TColor) {};
        auto j = std::make_unique<TF_IntegracaoMonitoramentoViagens>(ui::Application, std::move(c));
        j->FormShow();
        state.ResumeTiming();
        j->btnProcessaRetornoClick();
        state.PauseTiming();
        // The orders are seeded without a load list, so each non-null value here was set by the
        // click.
        presos = t->Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO IS NOT NULL").Integer();
        j.reset();
        f.reset();
        t.reset();
        state.ResumeTiming();
    }
    if (presos != kRotas * kPedidosPorRota) state.SkipWithError("nem todos os pedidos foram vinculados");
}
BENCHMARK(BM_RetornoDe10RotasCom200Pedidos)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
