// The load unit's registry read from its tables (what the first use costs), and envelope
// round trips: the request written and an answer of the same operation read, in memory;
// and a whole call against the loopback service over TLS.
#include <benchmark/benchmark.h>

#include "platform/net/SoapDocumento.h"
#include "platform/net/contract/Serializador.h"
#include "testing/fake_tms/FakeTms.h"
#include "tms/cargas/Cargas.h"

namespace {

using namespace net::contrato;

void BM_RegistroCargas(benchmark::State& state) {
    for (auto _ : state) {
        auto r = Registro::Carrega("Cargas", tms::cargas::Tabelas(), tms::cargas::Pendentes());
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_RegistroCargas)->Unit(benchmark::kMillisecond);

// SolicitarCancelamentoDaCarga: three parameters out, an envelope with an enumeration back.
void BM_IdaEVoltaEmMemoria(benchmark::State& state) {
    const Registro& r = tms::cargas::Registro();
    const Operacao& op = *r.AchaOperacao("SolicitarCancelamentoDaCarga");
    auto env = Objeto::Novo(r, op.resultado.nome);
    env->DefineInteiro("CodigoMensagem", 200);
    env->DefineTexto("Mensagem", "Sucesso");
    env->DefineEnum("Objeto", "EmCancelamento");
    const std::string resposta = "<s:Envelope xmlns:s=\"" + std::string(net::kEnvelopeSoap12) + "\"><s:Body>" +
                                 EscreveResposta(r, op, DeObjeto(std::move(env))) + "</s:Body></s:Envelope>";
    const std::vector<net::CabecalhoSoap> cabecalhos{{"Token", "Token", "7f3c9a1e"}};
    for (auto _ : state) {
        std::vector<Valor> p;
        p.push_back(Inteiro(98765));
        p.push_back(Texto("Cliente desistiu da compra"));
        p.push_back(Texto("joao.silva"));
        benchmark::DoNotOptimize(net::EnvelopeDocumento(r, net::VersaoSoap::Soap12, cabecalhos, op, p));
        benchmark::DoNotOptimize(
            net::LeRespostaDocumento(r, net::VersaoSoap::Soap12, op, resposta, "https://tms/Cargas.svc"));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IdaEVoltaEmMemoria);

void BM_ChamadaNoFake(benchmark::State& state) {
    fake_tms::FakeTms fake;
    fake.Registra(tms::cargas::kArquivoServico, tms::cargas::Registro());
    net::OpcoesSoapDocumento o;
    o.cabecalhos = {{"Token", "Token", fake.Token()}};
    o.http.arquivoAutoridades = fake.ArquivoCertificado();
    auto cargas = tms::cargas::GetICargas(false, fake.Endereco(tms::cargas::kArquivoServico),
                                          std::make_shared<net::ClienteSoapDocumento>(tms::cargas::Registro(), o));
    for (auto _ : state) benchmark::DoNotOptimize(cargas->SolicitarCancelamentoDaCarga(98765, "Desistência", "joao"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChamadaNoFake)->Unit(benchmark::kMillisecond);

}  // namespace
