// Coupons sent per second by a point of sale against the loopback fake of the
// document-manager server: each send sets the coupon's mode and date, checks the server's
// numbering setting, draws the lot number, writes the coupon's TX2 (header, totals, three
// items, two payments), posts it, consults the key, stores the reply and authorises the
// coupon, writing the tape on the coupon row line by line as the counter does.
#include <benchmark/benchmark.h>

#include <string>

#include "testing/pdv/CupomDemo.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_edoc/FakeEdoc.h"
#include "testing/pdv/PontoVenda.h"

namespace {

void BM_EnvioCupomNFCe(benchmark::State& state) {
    testing_db::TestDatabase db(testing_db::Storage::File);
    cupom_demo::Insere(db);
    fake_edoc::FakeEdoc fake;
    db.Exec("UPDATE KORVA_PDV.PARAMETROS SET EDOC_HOST = '" + fake.Host() + "', EDOC_PORTA = '" +
            std::to_string(fake.Porta()) + "'");
    pdv::PontoVenda caixa(db.Database(), 1, 3);
    caixa.Servico().lblAmbiente = "Produção";
    for (auto _ : state) {
        state.PauseTiming();
        db.Exec("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'D', DATA_AUTORIZACAO = NULL");
        caixa.Fita().Limpa();
        state.ResumeTiming();
        if (!caixa.Envia(cupom_demo::kCupom)) state.SkipWithError("coupon not authorised");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EnvioCupomNFCe)->Unit(benchmark::kMillisecond);

}  // namespace
