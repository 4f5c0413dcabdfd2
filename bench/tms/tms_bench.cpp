// The load unit's registry read from its tables (what the first use costs), and envelope
// round trips: the request written and an answer of the same operation read, in memory;
// and a whole call against the loopback service over TLS.
#include <benchmark/benchmark.h>

#include "platform/net/SoapDocumento.h"
#include "platform/net/contract/Serializador.h"
#include "platform/xml/Xml.h"
#include "testing/fake_tms/CTeFake.h"
#include "testing/fake_tms/FakeTms.h"
#include "testing/fake_tms/NFeFake.h"
#include "tms/cargas/Cargas.h"
#include "tms/cte/CTe.h"
#include "tms/mdfe/MDFe.h"
#include "tms/nfe/NFe.h"

namespace {

using namespace net::contrato;

// Times the service layer at three depths: loading registries from tables, writing and reading
// envelopes in memory, and calling a fake server over the network stack. Apart from the registry
// cases, setup comes before the timed loop, so only the loop body counts. Cases on the fake start
// the server first, then build a client from its token, certificate and address, then call. The
// two CT-e page cases share Cinquenta for their data and LeCTes for reading it, which keeps their
// results comparable.
void BM_RegistroCargas(benchmark::State& state) {
    for (auto _ : state) {
        // Carrega is called directly, so each pass builds the registry again; the envelope and
        // call cases take theirs from Registro() before the loop.
        auto r = Registro::Carrega("Cargas", tms::cargas::Tabelas(), tms::cargas::Pendentes());
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_RegistroCargas)->Unit(benchmark::kMillisecond);

void BM_RegistrosNFeEMDFe(benchmark::State& state) {
    for (auto _ : state) {
        // Both loads sit in one pass, so the reported time is their sum, not a time per registry.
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
    // The result is dereferenced at once, so the name has to match an operation in the Cargas
    // tables exactly.
    const Operacao& op = *r.AchaOperacao("SolicitarCancelamentoDaCarga");
    // The type name comes from the operation itself, so the object matches what the reader expects
    // for this answer.
    auto env = Objeto::Novo(r, op.resultado.nome);
    env->DefineInteiro("CodigoMensagem", 200);
    env->DefineTexto("Mensagem", "Sucesso");
    env->DefineEnum("Objeto", "EmCancelamento");
    // EscreveResposta gives only the body's content, so the SOAP 1.2 envelope is put around it by
    // hand. Done once here, it keeps the service's side of the work out of the timing.
    const std::string resposta = "<s:Envelope xmlns:s=\"" + std::string(net::kEnvelopeSoap12) + "\"><s:Body>" +
                                 EscreveResposta(r, op, DeObjeto(std::move(env))) + "</s:Body></s:Envelope>";
    const std::vector<net::CabecalhoSoap> cabecalhos{{"Token", "Token", "7f3c9a1e"}};
    for (auto _ : state) {
        // Rebuilt on each pass, so the cost of making the parameters is included. The values carry
        // no names: their order must be the operation's, the same as in the typed call
        // SolicitarCancelamentoDaCarga(98765, ...) further down.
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
    // Declared first and so destroyed last: the client goes away while the server still exists.
    fake_tms::FakeTms fake;
    // The same kArquivoServico has to be used here and in Endereco below, or the client would call
    // a path with no service registered.
    fake.Registra(tms::cargas::kArquivoServico, tms::cargas::Registro());
    net::OpcoesSoapDocumento o;
    o.cabecalhos = {{"Token", "Token", fake.Token()}};
    // The fake's own certificate serves as the authority file, so the client can verify the TLS
    // connection to it.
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
    // Stops at the first item that reaches 102,400 characters; the doubling below turns that into
    // a little over 200 KB.
    for (int i = 1; xml.size() < 100 * 1024; ++i)
        xml += "<det nItem=\"" + std::to_string(i) +
               "\"><prod><xProd>Contrafile resfriado peca</xProd><qCom>48.7500"
               "</qCom><vUnCom>42.53</vUnCom></prod></det>";
    xml += "</infNFe></NFe></nfeProc>";
    std::string bytes;
    // A zero after each char gives valid UTF-16 only because the text is plain ASCII: 'N' becomes
    // 4E 00. An accented letter, two bytes in UTF-8, would turn into two wrong code units.
    for (char c : xml) {
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    for (auto _ : state) benchmark::DoNotOptimize(nfe->EnviarArquivoXMLNFe(bytes));
    state.SetItemsProcessed(state.iterations());
    // Throughput counts the UTF-16 bytes handed to the call, not the base64 text, which is a third
    // longer.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_EnvioXmlNFe200KB)->Unit(benchmark::kMillisecond);

// A load's page of 50 CT-e, each with its XML and a PDF of 80 KB (a DACTE with its logo),
// as the window asks for it (Todos). In memory: the answer text read through the XML
// reader into the envelope, and each CT-e's eight fields taken, the PDF decoded. On the
// fake: the same page fetched through GetICTe over TLS.
std::vector<fake_tms::ConhecimentoFake> Cinquenta() {
    std::vector<fake_tms::ConhecimentoFake> ctes;
    for (int i = 0; i < 50; ++i) {
        fake_tms::ConhecimentoFake c;
        c.numero = 1200 + i;
        c.serie = 1;
        // The number must keep four digits (1200 to 1249 here) for the key to stay at 44: 30
        // before it and 10 after.
        c.chave = "352612123456780001995700100000" + std::to_string(1200 + i) + "1000012015";
        c.dataEmissao = "19/12/2026 08:40:00";
        c.protocolosDePedidos = {88000 + i};
        // Each filler byte depends on the current length and on i, so the 50 PDFs differ. With i =
        // 0 the length starts at 9, and the first byte is 9 * 31 % 256 = 23.
        std::string pdf = "%PDF-1.4\n";
        while (pdf.size() < 80 * 1024) pdf.push_back(char((pdf.size() * 31 + std::size_t(i)) % 256));
        c.pdf = pdf;
        c.xml = "<cteProc versao=\"4.00\"><CTe><infCte Id=\"CTe" + c.chave + "\"/></CTe></cteProc>";
        ctes.push_back(std::move(c));
    }
    return ctes;
}

// Goes down through typed wrappers, from envelope to page to items, and returns the total size of
// PDFs, XMLs and keys. The envelope must hold a page, and each CT-e at least one order protocol,
// since at(0) throws on an empty list.
std::size_t LeCTes(net::contrato::Objeto& resultado) {
    std::size_t bytes = 0;
    tms::cte::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2 envelope(resultado);
    tms::cte::PaginacaoOfCTepIzbOyUQ2 pagina(*envelope.Objeto());
    for (const auto& item : pagina.Itens()) {
        tms::cte::CTe4 c(*item.objeto);
        bytes += net::contrato::DeBase64(c.PDF()).size() + c.XML().size() + c.Chave().size();
        // Summing the remaining fields into one value forces each of them to be read.
        benchmark::DoNotOptimize(c.Numero() + c.Serie() + int(c.SituacaoCTeSefaz()) +
                                 int(c.ProtocolosDePedidos().at(0).inteiro) + int(c.DataEmissao().size()));
    }
    return bytes;
}

void BM_LeituraPaginaCTe50ComPdf(benchmark::State& state) {
    const auto& r = tms::cte::Registro();
    const auto& op = *r.AchaOperacao("BuscarCTesPorCarga");
    auto envelope = net::contrato::Objeto::Novo(r, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2");
    envelope->DefineInteiro("CodigoMensagem", 200);
    auto pagina = net::contrato::Objeto::Novo(r, "PaginacaoOfCTepIzbOyUQ2");
    std::vector<net::contrato::Valor> itens;
    // The pdf and xml of each item are dereferenced below without a check; Cinquenta fills both
    // for all 50.
    for (const auto& f : Cinquenta()) {
        auto c = net::contrato::Objeto::Novo(r, "CTe4");
        c->DefineTexto("Chave", f.chave);
        c->DefineTexto("DataEmissao", f.dataEmissao);
        c->DefineInteiro("Numero", f.numero);
        // Encoded here because LeCTes decodes it: 81,920 bytes become about 109 KB of text, so the
        // page comes to roughly 5.5 MB.
        c->DefineTexto("PDF", net::contrato::Base64(*f.pdf));
        std::vector<net::contrato::Valor> pedidos;
        pedidos.push_back(net::contrato::Inteiro(f.protocolosDePedidos[0]));
        c->DefineItens("ProtocolosDePedidos", std::move(pedidos));
        c->DefineInteiro("Serie", f.serie);
        c->DefineEnum("SituacaoCTeSefaz", "Autorizada");
        c->DefineTexto("XML", *f.xml);
        itens.push_back(net::contrato::DeObjeto(std::move(c)));
    }
    pagina->DefineItens("Itens", std::move(itens));
    // Built from the inside out: items move into the page, the page into the envelope, the
    // envelope into the writer. None of them may be used after its move.
    envelope->DefineObjeto("Objeto", std::move(pagina));
    const std::string texto = net::contrato::EscreveResposta(r, op, net::contrato::DeObjeto(std::move(envelope)));
    for (auto _ : state) {
        // Parsing, building the object and taking the fields are all timed; no SOAP envelope is
        // involved, as the text's root goes straight to LeResultado.
        const auto d = xml::Documento::Le(texto);
        const auto lido = net::contrato::LeResultado(r, op, d.Raiz());
        benchmark::DoNotOptimize(LeCTes(*lido));
    }
    state.counters["bytes"] = double(texto.size());
}
BENCHMARK(BM_LeituraPaginaCTe50ComPdf)->Unit(benchmark::kMillisecond);

void BM_BuscaCTesPorCarga50ComPdfNoFake(benchmark::State& state) {
    fake_tms::FakeTms fake;
    fake_tms::CTeFake servico(fake, tms::cte::Registro());
    // The load number must be the one asked for in the loop, 40417, for the 50 CT-e to come back.
    servico.DefineCTes(40417, Cinquenta());
    net::OpcoesSoapDocumento o;
    o.cabecalhos = {{"Token", "Token", fake.Token()}};
    o.http.arquivoAutoridades = fake.ArquivoCertificado();
    auto cte = tms::cte::GetICTe(false, fake.Endereco(tms::cte::kArquivoServico),
                                 std::make_shared<net::ClienteSoapDocumento>(tms::cte::Registro(), o));
    for (auto _ : state) {
        const auto resposta = cte->BuscarCTesPorCarga(40417, tms::cte::TipoDocumentoRetorno::Todos, 0, 50);
        benchmark::DoNotOptimize(LeCTes(*resposta));
    }
}
BENCHMARK(BM_BuscaCTesPorCarga50ComPdfNoFake)->Unit(benchmark::kMillisecond);

}  // namespace
