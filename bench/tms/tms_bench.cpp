// The load unit's registry read from its tables (what the first use costs), and envelope
// round trips: the request written and an answer of the same operation read, in memory;
// and a whole call against the loopback service over TLS.
#include <benchmark/benchmark.h>

#include "platform/net/SoapDocumento.h"
#include "platform/net/contract/Serializador.h"
#include "testing/fake_tms/FakeTms.h"
#include "testing/fake_tms/NFeFake.h"
#include "tms/cargas/Cargas.h"
#include "tms/mdfe/MDFe.h"
#include "tms/nfe/NFe.h"

namespace {

using namespace net::contrato;

void BM_RegistroCargas(benchmark::State& state) {
    for (auto _ : state) {
        auto r = Registro::Carrega("Cargas", tms::cargas::Tabelas(), tms::cargas::Pendentes());
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_RegistroCargas)->Unit(benchmark::kMillisecond);

void BM_RegistrosNFeEMDFe(benchmark::State& state) {
    for (auto _ : state) {
        auto nfe = Registro::Carrega("NFe", tms::nfe::Tabelas(), tms::nfe::Pendentes());
        auto mdfe = Registro::Carrega("MDFe", tms::mdfe::Tabelas(), tms::mdfe::Pendentes());
        benchmark::DoNotOptimize(nfe);
        benchmark::DoNotOptimize(mdfe);
    }
}
BENCHMARK(BM_RegistrosNFeEMDFe)->Unit(benchmark::kMillisecond);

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

// An invoice's XML of about 200 KB, as the window sends it (UTF-16 code units, low byte
// first), uploaded to the NF-e endpoint and its token answered: base64 out, the service's
// strict read and decode, the envelope back.
void BM_EnvioXmlNFe200KB(benchmark::State& state) {
    fake_tms::FakeTms fake;
    fake_tms::NFeFake servico(fake, tms::nfe::Registro());
    net::OpcoesSoapDocumento o;
    o.cabecalhos = {{"Token", "Token", fake.Token()}};
    o.http.arquivoAutoridades = fake.ArquivoCertificado();
    auto nfe = tms::nfe::GetINFe(false, fake.Endereco(tms::nfe::kArquivoServico),
                                 std::make_shared<net::ClienteSoapDocumento>(tms::nfe::Registro(), o));
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc><NFe><infNFe>";
    for (int i = 1; xml.size() < 100 * 1024; ++i)
        xml += "<det nItem=\"" + std::to_string(i) + "\"><prod><xProd>Contrafile resfriado peca</xProd><qCom>48.7500"
               "</qCom><vUnCom>42.53</vUnCom></prod></det>";
    xml += "</infNFe></NFe></nfeProc>";
    std::string bytes;
    for (char c : xml) {
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    for (auto _ : state) benchmark::DoNotOptimize(nfe->EnviarArquivoXMLNFe(bytes));
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_EnvioXmlNFe200KB)->Unit(benchmark::kMillisecond);

}  // namespace
