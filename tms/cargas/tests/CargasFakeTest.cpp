// ICargas through GetICargas against the loopback service, which checks every request as
// the real one does: each operation on the wire, the answers read into objects, and each
// failure (fault, HTTP 500, time limit, garbage, an untrusted certificate) in words that
// never carry the access token.
#include <gtest/gtest.h>

#include <string>

#include "platform/net/Http.h"
#include "platform/net/Soap.h"
#include "testing/fake_tms/FakeTms.h"
#include "tms/cargas/Cargas.h"
#include "tms/tests/ClienteFake.h"

namespace {

using namespace net::contrato;

// Each test gets a fixture, and so a fake service, of its own: Chamadas() starts empty and no
// prepared answer carries over from another test. The load unit is registered in the constructor,
// before any test asks for its address.
class CargasFake : public ::testing::Test {
protected:
    CargasFake() { fake.Registra(tms::cargas::kArquivoServico, tms::cargas::Registro()); }

    net::OpcoesSoapDocumento Opcoes(net::VersaoSoap versao = net::VersaoSoap::Soap12) const {
        return tms::testes::OpcoesDoFake(fake, versao);
    }

    // Takes the options by value and moves them into a new client, so a test can change its own
    // copy (token, time limit, authorities) without touching another call's client.
    std::unique_ptr<tms::cargas::ICargas> Cargas(net::OpcoesSoapDocumento o) const {
        return tms::cargas::GetICargas(false, fake.Endereco(tms::cargas::kArquivoServico),
                                       std::make_shared<net::ClienteSoapDocumento>(tms::cargas::Registro(), std::move(o)));
    }

    // The error's text; it must never carry the token.
    template <class E, class F>
    std::string Erro(F&& chamada) {
        // E is the error the call has to end in: in these tests net::ESoap when an answer came but
        // was a refusal or unreadable, net::EHttp when the exchange itself failed, and
        // core::Exception when the binding is refused.
        return tms::testes::ErroSemToken<E>(fake, std::forward<F>(chamada));
    }

    fake_tms::FakeTms fake;
};

// A value of each parameter's kind, as a caller with nothing in hand sends it.
Valor Padrao(const Parametro& p) {
    switch (p.tipo.tipo) {
        case Tipo::Objeto: return DeObjeto(nullptr);
        case Tipo::Arranjo: return Itens({});
        case Tipo::Int: return Inteiro(-7);
        case Tipo::Booleano: return Booleano(true);
        case Tipo::Decimal: return DecimalTexto("1250.40");
        case Tipo::Enumeracao: return Ordinal(1);
        // The ampersand, the angle brackets and the cedilla make the text fail if it is not
        // escaped or not sent as UTF-8.
        default: return Texto("Açougue & Cia <1>");
    }
}

TEST_F(CargasFake, CadaOperacaoRegistradaPassaPelasVerificacoesDoServico) {
    for (auto versao : {net::VersaoSoap::Soap12, net::VersaoSoap::Soap11}) {
        auto cargas = Cargas(Opcoes(versao));
        // The loop walks the registry, so an operation added to the tables is tested here without
        // a new line, in both SOAP versions.
        for (const Operacao& op : tms::cargas::Registro().Operacoes()) {
            std::vector<Valor> parametros;
            for (const Parametro& p : op.parametros) parametros.push_back(Padrao(p));
            // Called by name with the values in the registry's order, which reaches every
            // operation without its typed method.
            const auto resposta = cargas->Chamar(op.nome, parametros);
            ASSERT_NE(resposta, nullptr) << op.nome;
            // Compares addresses: the answer must be of the very class object the operation points
            // to, not of one that merely has the same name.
            EXPECT_EQ(&resposta->Tipo(), op.resultado.classe);
            // No answer was prepared, so these are the fake's own defaults: 200, "Sucesso" and
            // true.
            EXPECT_EQ(resposta->Inteiro("CodigoMensagem"), 200) << op.nome;
            EXPECT_EQ(resposta->Texto("Mensagem"), "Sucesso");
            EXPECT_TRUE(resposta->Booleano("Status"));
            const auto chamada = fake.Chamadas().back();
            // An empty `recusa` means the service found nothing wrong with the request.
            EXPECT_EQ(chamada->recusa, "") << op.nome;
            EXPECT_EQ(chamada->operacao, op.nome);
            // An ASSERT, since the loop below indexes both lists up to the same count.
            ASSERT_EQ(chamada->parametros.size(), op.parametros.size()) << op.nome;
            for (std::size_t i = 0; i < op.parametros.size(); ++i) {
                const Valor& lido = chamada->parametros[i];
                // Padrao gives the same value each time, so the expected one is made anew instead
                // of read from the vector handed to Chamar.
                const Valor esperado = Padrao(op.parametros[i]);
                EXPECT_EQ(lido.nulo, esperado.nulo) << op.nome << "." << op.parametros[i].nome;
                EXPECT_EQ(lido.texto, esperado.texto) << op.nome << "." << op.parametros[i].nome;
                EXPECT_EQ(lido.inteiro, esperado.inteiro) << op.nome << "." << op.parametros[i].nome;
            }
        }
    }
}

TEST_F(CargasFake, TipoDeConteudoEAcaoDeCadaVersao) {
    // The two protocols differ so that each recorded call can be told from the other.
    Cargas(Opcoes())->FecharCarga(4411);
    Cargas(Opcoes(net::VersaoSoap::Soap11))->FecharCarga(4412);
    const auto chamadas = fake.Chamadas();
    ASSERT_EQ(chamadas.size(), 2u);
    EXPECT_EQ(chamadas[0]->tipoConteudo,
              "application/soap+xml; charset=utf-8; action=\"http://tempuri.org/ICargas/FecharCarga\"");
    // SOAP 1.2 carries the action inside the content type and has no SOAPAction header; SOAP 1.1
    // does the reverse, with the action in quotes.
    EXPECT_EQ(chamadas[0]->soapAction, "");
    EXPECT_EQ(chamadas[0]->versao, "1.2");
    EXPECT_EQ(chamadas[1]->tipoConteudo, "text/xml; charset=utf-8");
    EXPECT_EQ(chamadas[1]->soapAction, "\"http://tempuri.org/ICargas/FecharCarga\"");
    EXPECT_EQ(chamadas[1]->versao, "1.1");
    EXPECT_EQ(chamadas[1]->parametros.at(0).inteiro, 4412);
    EXPECT_EQ(chamadas[0]->caminho, "/ZIZ.WebService/Cargas.svc");
    EXPECT_NE(chamadas[0]->corpo.find("<Token xmlns=\"Token\">" + fake.Token() + "</Token>"), std::string::npos);
}

TEST_F(CargasFake, RespostasLidasEmObjetos) {
    fake_tms::Resposta r;
    // A code other than the default 200 shows that the value was read from the answer.
    r.codigo = 201;
    r.mensagem = "Cancelamento solicitado";
    // The enumeration is set by its name here, and read below both as a typed value and as a name.
    r.preenche = [](Objeto& envelope, const Registro&) { envelope.DefineEnum("Objeto", "EmCancelamento"); };
    fake.DefineResposta("SolicitarCancelamentoDaCarga", r);
    auto cargas = Cargas(Opcoes());
    tms::cargas::RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2 cancelamento(
        cargas->SolicitarCancelamentoDaCarga(98765, "Cliente desistiu da compra", "joão.silva"));
    EXPECT_EQ(cancelamento.CodigoMensagem(), 201);
    EXPECT_EQ(cancelamento.Mensagem(), "Cancelamento solicitado");
    EXPECT_EQ(cancelamento.DataRetorno(), "19/12/2026 10:15:00");
    EXPECT_EQ(cancelamento.Objeto(), tms::cargas::RetornoSolicitacaoCancelamento::EmCancelamento);
    EXPECT_EQ(cancelamento.ObjetoNome(), "EmCancelamento");
    const auto& lidos = fake.Chamadas().back()->parametros;
    // Index 0 is the load's protocol, 98765; the reason and the user follow in the order of the
    // call.
    EXPECT_EQ(lidos.at(1).texto, "Cliente desistiu da compra");
    EXPECT_EQ(lidos.at(2).texto, "joão.silva");

    fake_tms::Resposta pagina;
    // Objects are made from the registry the fake passes in, so they belong to the unit it serves.
    pagina.preenche = [](Objeto& envelope, const Registro& u) {
        auto p = Objeto::Novo(u, "PaginacaoOfint2");
        std::vector<Valor> itens;
        itens.push_back(Inteiro(5));
        itens.push_back(Inteiro(9));
        p->DefineItens("Itens", std::move(itens));
        // The total, 42, differs from the two items on the page, so neither can be mistaken for
        // the other.
        p->DefineInteiro("NumeroTotalDeRegistro", 42);
        envelope.DefineObjeto("Objeto", std::move(p));
    };
    fake.DefineResposta("BuscarCargasAguardandoConfirmacaoCancelamento", pagina);
    const auto envelope = cargas->BuscarCargasAguardandoConfirmacaoCancelamento(0, 2);
    ASSERT_NE(envelope, nullptr);
    const Objeto* p = envelope->Filho("Objeto");
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->ItensDe("Itens").size(), 2u);
    EXPECT_EQ(p->ItensDe("Itens")[1].inteiro, 9);
    EXPECT_EQ(p->Inteiro("NumeroTotalDeRegistro"), 42);

    // A load's situation with an empty list, and an envelope the service left out.
    const auto situacao = cargas->BuscarSituacaoCarga(nullptr);
    ASSERT_NE(situacao, nullptr);
    EXPECT_TRUE(tms::cargas::RetornoOfArrayOfCargaSituacaoVQbIXuKl2(*situacao).Objeto().empty());
    fake_tms::Resposta sem;
    sem.tipo = fake_tms::Tipo::SemObjeto;
    fake.DefineResposta("AdicionarCarga", sem);
    // An answer without the envelope comes back as a null pointer, not as an empty object, so a
    // caller has to test for null before reading it.
    EXPECT_EQ(cargas->AdicionarCarga(nullptr), nullptr);
}

TEST_F(CargasFake, DecimaisEnumeracoesEInteirosNoFio) {
    auto cargas = Cargas(Opcoes());
    cargas->AverbarCarga(1, 2, "BK-1", 3, "OS-9", tms::cargas::FormaAverbacaoCTE::Provisoria,
                         DigitosDecimais("412730.55"));
    const auto averbar = fake.Chamadas().back();
    EXPECT_EQ(averbar->recusa, "");
    // Searching for both elements as one text also checks that they are neighbours and in this
    // order. The enumeration goes by name and the decimal as plain digits.
    EXPECT_NE(averbar->corpo.find("<forma>Provisoria</forma><novoValorMercadoria>412730.55</novoValorMercadoria>"),
              std::string::npos);
    cargas->AtualizarFaixaTemperatura("F1", "Congelados", DigitosDecimais("-18"), std::nullopt);
    // An empty optional is written as a nil element; it is not left out of the request.
    EXPECT_NE(fake.Chamadas().back()->corpo.find("<faixaInicial>-18</faixaInicial><faixaFinal i:nil=\"true\"/>"),
              std::string::npos);
    std::vector<Valor> protocolos;
    protocolos.push_back(Inteiro(3));
    protocolos.push_back(Inteiro(7));
    cargas->AgruparCargas(std::move(protocolos));
    const std::string corpo = fake.Chamadas().back()->corpo;
    const auto arrays = corpo.find("=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\"");
    ASSERT_NE(arrays, std::string::npos);
    // The prefix is the writer's choice, so it is read from its declaration. In xmlns:b="..."
    // `arrays` stands at the equals sign, the last colon before it is the one after xmlns, and
    // what lies between them is "b".
    const std::string prefixo = corpo.substr(corpo.rfind(':', arrays) + 1, arrays - corpo.rfind(':', arrays) - 1);
    EXPECT_NE(corpo.find("<ProtocoloCargas><" + prefixo + ":int>3</" + prefixo + ":int><" + prefixo + ":int>7</" +
                         prefixo + ":int></ProtocoloCargas>"),
              std::string::npos)
        << corpo;
}

TEST_F(CargasFake, FalhaHttp500TempoEsgotadoELixoEmPalavras) {
    // Each row pairs an answer of the fake with a fragment the error's text must contain; the rest
    // of the text is not fixed here.
    const struct {
        fake_tms::Resposta resposta;
        std::string texto;
    } casos[] = {
        {{fake_tms::Tipo::Falha, 0, "", "", false, {}, "Carga 4411 não encontrada", 0},
         "O serviço recusou a chamada FecharCarga: Carga 4411 não encontrada"},
        {{fake_tms::Tipo::Http500, 0, "", "", false, {}, "", 0}, "respondeu HTTP 500 à chamada FecharCarga"},
        {{fake_tms::Tipo::NaoXml, 0, "", "", false, {}, "", 0}, "não pôde ser lida. O texto não é um XML legível"},
        {{fake_tms::Tipo::Cortada, 200, "", "", true, {}, "", 0}, "não pôde ser lida. O texto não é um XML legível"},
    };
    // A fault that echoes the token back: the message keeps it out.
    fake_tms::Resposta eco;
    eco.tipo = fake_tms::Tipo::Falha;
    eco.texto = "O token " + fake.Token() + " expirou";
    fake.DefineResposta("FecharCarga", eco);
    EXPECT_NE(Erro<net::ESoap>([&] { Cargas(Opcoes())->FecharCarga(4411); }).find("O token ****** expirou"),
              std::string::npos);
    for (const auto& c : casos) {
        // Preparing an answer for the same operation again replaces the earlier one, so each turn
        // sees only its own case.
        fake.DefineResposta("FecharCarga", c.resposta);
        const std::string texto = Erro<net::ESoap>([&] { Cargas(Opcoes())->FecharCarga(4411); });
        EXPECT_NE(texto.find(c.texto), std::string::npos) << texto;
    }
    fake_tms::Resposta lenta;
    lenta.tipo = fake_tms::Tipo::Lenta;
    // The answer takes 3 s and the client waits 1 s, so the client gives up first.
    lenta.segundos = 3;
    fake.DefineResposta("FecharCarga", lenta);
    auto opcoes = Opcoes();
    opcoes.http.tempoLimiteSegundos = 1;
    // EHttp and not ESoap: no answer arrived that could be read.
    const std::string tempo = Erro<net::EHttp>([&] { Cargas(opcoes)->FecharCarga(4411); });
    // The text stops at the colon because the fake's port is not fixed.
    EXPECT_NE(tempo.find("Falha na comunicação com https://127.0.0.1:"), std::string::npos) << tempo;
    EXPECT_NE(tempo.find("não respondeu dentro do tempo limite de 1 s"), std::string::npos) << tempo;
}

TEST_F(CargasFake, CertificadoQueOClienteNaoConfiaERecusado) {
    auto opcoes = Opcoes();
    opcoes.http.arquivoAutoridades.clear();  // the system's store does not know the fake
    const std::string texto = Erro<net::EHttp>([&] { Cargas(opcoes)->FecharCarga(1); });
    EXPECT_NE(texto.find("o certificado do servidor não é de confiança"), std::string::npos) << texto;
    // Nothing was recorded: the connection ended before a request, with its token, was delivered.
    EXPECT_TRUE(fake.Chamadas().empty());
}

// What the service refuses before any operation runs: the answers come as the real one's.
TEST_F(CargasFake, OServicoRecusaOQueNaoSegueOContrato) {
    auto tokenErrado = Opcoes();
    // Entry 0 is the token header, the only one these options are relied on to hold.
    tokenErrado.cabecalhos[0].valor = "outro";
    EXPECT_NE(Erro<net::ESoap>([&] { Cargas(tokenErrado)->FecharCarga(1); }).find("Token de acesso inválido"),
              std::string::npos);
    // A refused request is recorded too, with the reason in `recusa`; the tests read the service's
    // view from there.
    EXPECT_EQ(fake.Chamadas().back()->recusa, "token errado");
    auto semToken = Opcoes();
    semToken.cabecalhos.clear();
    Erro<net::ESoap>([&] { Cargas(semToken)->FecharCarga(1); });
    EXPECT_EQ(fake.Chamadas().back()->recusa, "sem token");

    // Requests by hand, each breaking one rule.
    const std::string env12 = "http://www.w3.org/2003/05/soap-envelope";
    // The namespace is a parameter so that one case can put a SOAP 1.1 envelope under a 1.2
    // content type. The right token is put in, so that no refusal below is about the token.
    auto envelope = [&](const std::string& ns, const std::string& corpo) {
        return "<s:Envelope xmlns:s=\"" + ns + "\"><s:Header><Token xmlns=\"Token\">" + fake.Token() +
               "</Token></s:Header><s:Body>" + corpo + "</s:Body></s:Envelope>";
    };
    const std::string fechar = "<FecharCarga xmlns=\"http://tempuri.org/\"><protocoloIntegracaoCarga>1"
                               "</protocoloIntegracaoCarga></FecharCarga>";
    // Left open inside the quoted action: each case adds an operation's name and the closing
    // quote.
    const std::string tipo12 = "Content-Type: application/soap+xml; charset=utf-8; action=\"http://tempuri.org/ICargas/";
    // Headers, body, expected status and a fragment of the recorded refusal. The first row breaks
    // no rule and must give 200, which shows that the later refusals come from what each row
    // changes. Content type and charset give 415, the other broken rules 500.
    const struct {
        std::vector<std::string> cabecalhos;
        std::string corpo;
        long status;
        std::string recusa;
    } casos[] = {
        {{tipo12 + "FecharCarga\""}, envelope(env12, fechar), 200, ""},
        {{"Content-Type: application/json"}, envelope(env12, fechar), 415, "tipo de conteúdo"},
        {{"Content-Type: application/soap+xml; charset=iso-8859-1; action=\"x\""}, envelope(env12, fechar), 415,
         "codificação"},
        {{tipo12 + "FecharCargas\""}, envelope(env12, fechar), 500, "ação"},
        {{tipo12 + "EncerrarCarga\""}, envelope(env12, fechar), 500, "corpo sem o elemento EncerrarCarga"},
        {{tipo12 + "FecharCarga\""}, envelope("http://schemas.xmlsoap.org/soap/envelope/", fechar), 500, "envelope em"},
        {{tipo12 + "FecharCarga\""},
         envelope(env12, "<FecharCarga xmlns=\"http://tempuri.org/\"><protocoloIntegracaoCarga>um"
                         "</protocoloIntegracaoCarga></FecharCarga>"),
         500, "não é um número inteiro"},
        {{tipo12 + "FecharCarga\""}, envelope(env12, "<FecharCarga xmlns=\"http://tempuri.org/\"/>"), 500,
         "falta o parâmetro protocoloIntegracaoCarga"},
        {{tipo12 + "FecharCarga\""},
         envelope(env12, "<FecharCarga xmlns=\"urn:outro\"><protocoloIntegracaoCarga>1</protocoloIntegracaoCarga>"
                         "</FecharCarga>"),
         500, "corpo sem o elemento FecharCarga"},
        {{tipo12 + "SolicitarCancelamentoDaCarga\""},
         envelope(env12, "<SolicitarCancelamentoDaCarga xmlns=\"http://tempuri.org/\"><protocoloIntegracaoCarga>1"
                         "</protocoloIntegracaoCarga><usuarioERPSolicitouCancelamento>x</usuarioERPSolicitouCancelamento>"
                         "<motivoDoCancelamento>y</motivoDoCancelamento></SolicitarCancelamentoDaCarga>"),
         500, "falta o parâmetro motivoDoCancelamento"},
        {{tipo12 + "FecharCarga\""}, "<!DOCTYPE x [<!ENTITY a \"b\">]>" + envelope(env12, fechar), 500, "DOCTYPE"},
    };
    net::OpcoesHttp http;
    http.arquivoAutoridades = fake.ArquivoCertificado();
    for (const auto& c : casos) {
        // A new client for each row, so that no header stays from the row before.
        net::ClienteHttp cliente(http);
        cliente.DefineCabecalhos(c.cabecalhos);
        const auto r = cliente.Post(fake.Endereco("Cargas.svc"), c.corpo);
        EXPECT_EQ(r.status, c.status) << c.recusa << ": " << r.corpo;
        const std::string recusa = fake.Chamadas().back()->recusa;
        // An empty fragment would be found in any text, so the accepted case needs an exact
        // comparison.
        if (c.recusa.empty()) EXPECT_EQ(recusa, "");
        else EXPECT_NE(recusa.find(c.recusa), std::string::npos) << recusa;
    }
    net::ClienteHttp cliente(http);
    // An unregistered service file gives 404; a registered one asked with GET gives 405.
    EXPECT_EQ(cliente.Post(fake.Endereco("Outro.svc"), "").status, 404);
    EXPECT_EQ(cliente.Get(fake.Endereco("Cargas.svc")).status, 405);
}

TEST_F(CargasFake, GetICargasEOsGanchos) {
    EXPECT_NE(Erro<core::Exception>([&] { tms::cargas::GetICargas(false, ""); }).find("não foi configurado"),
              std::string::npos);
    // The address is good here, so the refusal can only come from asking for the WSDL.
    EXPECT_THROW(tms::cargas::GetICargas(true, fake.Endereco("Cargas.svc")), core::Exception);
    const auto outra = Registro::Carrega(
        "Outra", {{"o", "espaco S urn:s\ninterface IOutra {1} S IOutra/%operationName% document utf-8 O P\n"}});
    EXPECT_THROW(tms::cargas::GetICargas(false, "https://x/Cargas.svc",
                                         std::make_shared<net::ClienteSoapDocumento>(*outra)),
                 core::Exception);
    // A client with no address of its own: the address is GetICargas's.
    auto opcoes = Opcoes();
    // Both strings are captured by reference, so they have to live as long as the client that
    // holds the hooks.
    std::string pedido, resposta;
    opcoes.antesDeEnviar = [&](std::string_view op, const std::string& texto) { pedido = std::string(op) + " " + texto; };
    opcoes.depoisDeReceber = [&](std::string_view, const std::string& texto) { resposta = texto; };
    auto cliente = std::make_shared<net::ClienteSoapDocumento>(tms::cargas::Registro(), opcoes);
    auto cargas = tms::cargas::GetICargas(false, fake.Endereco("Cargas.svc"), cliente);
    cargas->LiberarEmissaoSemNFe(77);
    // The client is shared with the interface, so the address GetICargas gave it shows here.
    EXPECT_EQ(cliente->Endereco(), fake.Endereco("Cargas.svc"));
    // The hook sees ****** in place of the token while the service, checked last, received the
    // real one: the masking touches only the text given to the hook.
    EXPECT_EQ(pedido.find(fake.Token()), std::string::npos);
    EXPECT_NE(pedido.find("LiberarEmissaoSemNFe <?xml"), std::string::npos);
    EXPECT_NE(pedido.find("<Token xmlns=\"Token\">******</Token>"), std::string::npos);
    EXPECT_NE(resposta.find("<LiberarEmissaoSemNFeResponse"), std::string::npos);
    EXPECT_EQ(fake.Chamadas().back()->token, fake.Token());
}

}  // namespace
