// The loopback service's own work on loads (testing/fake_tms/CargasFake.h), as the window
// meets it: an empty or fiscally incomplete load is refused in the service's words, a
// closed load takes no more orders, the NF-e ties are checked against the loads it keeps,
// and the documents come once every order of a closed load has its NF-e.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "testing/fake_tms/CargasFake.h"
#include "tms/cargas/Cargas.h"
#include "tms/cte/CTe.h"
#include "tms/mdfe/MDFe.h"
#include "tms/nfe/NFe.h"
#include "tms/tests/ClienteFake.h"

namespace {

using net::contrato::Objeto;

// Runs the four service fakes on one FakeTms and talks to them through the same client interfaces
// the program declares. Carga builds a complete load, Adiciona sends it, and Integra ties an NF-e
// to one of its orders. The tests then check both the answers and what the fakes kept. The test
// framework builds a new fixture for every test, so no load or protocol passes from one test to
// another.
class ServicoDeCargas : public ::testing::Test {
protected:
    // Gives a load the service accepts. The load number is fixed at 40, so successive sends within
    // a test meet the same load, and only the order number and the closing flag vary.
    std::unique_ptr<Objeto> Carga(const std::string& pedido, bool fechar) const {
        const auto& r = tms::cargas::Registro();
        auto c = Objeto::Novo(r, "CargaIntegracao2");
        c->DefineTexto("NumeroCarga", "40");
        c->DefineTexto("NumeroPedidoEmbarcador", pedido);
        auto filial = Objeto::Novo(r, "Filial4");
        filial->DefineTexto("CodigoIntegracao", "12");
        c->DefineObjeto("Filial", std::move(filial));
        for (const char* parte : {"Remetente", "Destinatario"}) {
            // A new object on each turn, because the load takes ownership of it.
            auto p = Objeto::Novo(r, "Pessoa2");
            p->DefineTexto("CPFCNPJ", "11222333000144");
            c->DefineObjeto(parte, std::move(p));
        }
        auto t = Objeto::Novo(r, "Empresa3");
        t->DefineTexto("CNPJ", "44555666000177");
        c->DefineObjeto("TransportadoraEmitente", std::move(t));
        // The weight goes in as text, so its digits are not rounded through a binary
        // floating-point number, which cannot hold 1250.755 exactly.
        c->DefineDecimalTexto("PesoBruto", "1250.755");
        std::vector<net::contrato::Valor> produtos;
        // One product with no field set is enough, as what the service refuses is an empty list.
        produtos.push_back(net::contrato::DeObjeto(Objeto::Novo(r, "Produto3")));
        c->DefineItens("Produtos", std::move(produtos));
        c->DefineBooleano("FecharCargaAutomaticamente", fechar);
        return c;
    }
    // The registry must be that of the service being called, so each caller passes its own.
    std::shared_ptr<net::ClienteSoapDocumento> Cliente(const net::contrato::Registro& r) const {
        return std::make_shared<net::ClienteSoapDocumento>(r, tms::testes::OpcoesDoFake(fake));
    }
    // Takes over the load, so a test that sends an order again has to build it again. A null load
    // is allowed and makes a request without one. The client is new on each call, so whatever
    // joins two sends together is kept by the fake.
    std::unique_ptr<Objeto> Adiciona(std::unique_ptr<Objeto> c) const {
        return tms::cargas::GetICargas(false, fake.Endereco("Cargas.svc"), Cliente(tms::cargas::Registro()))
            ->AdicionarCarga(std::move(c));
    }
    // Works in two steps: the XML is sent first and answered with a token, then that token is tied
    // to the load and order protocols. The answer returned is that of the second step.
    std::unique_ptr<Objeto> Integra(std::int64_t carga, std::int64_t pedido) const {
        // This local client hides the fixture's member of the same name inside the method.
        auto nfe = tms::nfe::GetINFe(false, fake.Endereco("NFe.svc"), Cliente(tms::nfe::Registro()));
        const std::string token = nfe->EnviarArquivoXMLNFe("<NFe/>")->Texto("Objeto");
        // Built from the NF-e registry, not from the load registry, because the object travels in
        // a call to that service.
        auto p = Objeto::Novo(tms::nfe::Registro(), "Protocolos4");
        p->DefineInteiro("protocoloIntegracaoCarga", carga);
        p->DefineInteiro("protocoloIntegracaoPedido", pedido);
        auto t = Objeto::Novo(tms::nfe::Registro(), "TokenNF2");
        t->DefineTexto("Token", token);
        std::vector<net::contrato::Valor> tokens;
        tokens.push_back(net::contrato::DeObjeto(std::move(t)));
        return nfe->IntegrarNotasFiscais(std::move(p), std::move(tokens));
    }

    // The order of these members matters. They are built from top to bottom, each fake needs the
    // server above it, and the load fake also takes the other three. They are destroyed in
    // reverse, so none outlives what it was given.
    fake_tms::FakeTms fake;
    fake_tms::NFeFake nfe{fake, tms::nfe::Registro()};
    fake_tms::CTeFake cte{fake, tms::cte::Registro()};
    fake_tms::MDFeFake mdfe{fake, tms::mdfe::Registro()};
    fake_tms::CargasFake cargas{fake, tms::cargas::Registro(), nfe, cte, mdfe};
};

// Each missing piece of a load is refused with the service's code and words; nothing is kept.
TEST_F(ServicoDeCargas, CargaVaziaOuIncompletaERecusada) {
    // Each case spoils one thing in an otherwise complete load, so the message can come only from
    // that. A party that is absent and one with a blank number are both covered, as are a zero and
    // a negative weight.
    const struct {
        std::function<void(Objeto&)> tira;
        const char* mensagem;
    } casos[] = {
        {[](Objeto& c) { c.DefineTexto("NumeroCarga", ""); }, "O número da carga não foi informado."},
        {[](Objeto& c) { c.DefineTexto("NumeroPedidoEmbarcador", ""); }, "O número do pedido do embarcador não foi informado."},
        {[](Objeto& c) { c.DefineObjeto("Filial", nullptr); }, "A filial da carga não foi informada."},
        {[](Objeto& c) { c.Filho("Remetente")->DefineTexto("CPFCNPJ", ""); }, "O CNPJ/CPF do remetente não foi informado."},
        {[](Objeto& c) { c.DefineObjeto("Destinatario", nullptr); }, "O CNPJ/CPF do destinatário não foi informado."},
        {[](Objeto& c) { c.Filho("TransportadoraEmitente")->DefineTexto("CNPJ", ""); },
         "O CNPJ da transportadora emitente não foi informado."},
        {[](Objeto& c) { c.DefineDecimalTexto("PesoBruto", "0"); }, "O peso bruto da carga deve ser maior que zero."},
        {[](Objeto& c) { c.DefineDecimalTexto("PesoBruto", "-1.5"); }, "O peso bruto da carga deve ser maior que zero."},
        {[](Objeto& c) { c.DefineItens("Produtos", {}); }, "A carga não possui produtos."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        auto carga = Carga("101", false);
        // The change has to come before the send, which takes the load away.
        c.tira(*carga);
        auto r = Adiciona(std::move(carga));
        // A refusal arrives as an ordinary answer with its own code, a false Status and no Objeto,
        // not as a failed call.
        EXPECT_EQ(r->Inteiro("CodigoMensagem"), fake_tms::CargasFake::kRecusa);
        EXPECT_EQ(r->Texto("Mensagem"), c.mensagem);
        EXPECT_FALSE(r->Booleano("Status"));
        EXPECT_FALSE(r->Presente("Objeto"));
    }
    // A request with no load at all.
    auto r = Adiciona(nullptr);
    EXPECT_EQ(r->Texto("Mensagem"), "A carga não foi informada.");
    // Nine cases and the null request went to the same fixture, and none of the ten left a load
    // behind.
    EXPECT_TRUE(cargas.Cargas().empty());
}

// Orders join the open load and keep their protocol when resent; the closing order shuts
// it; the documents come when every order's NF-e is tied, and a tie the service does not
// know is refused.
TEST_F(ServicoDeCargas, CargaFechadaDocumentosAposAsNotasEVinculosConferidos) {
    auto a = Adiciona(Carga("101", false));
    auto b = Adiciona(Carga("102", false));
    // Order 101 again, this time with the closing flag: a resend can close the load without adding
    // an order.
    auto a2 = Adiciona(Carga("101", true));
    const std::int64_t carga = a->Filho("Objeto")->Inteiro("protocoloIntegracaoCarga");
    EXPECT_EQ(b->Filho("Objeto")->Inteiro("protocoloIntegracaoCarga"), carga);
    EXPECT_EQ(a2->Filho("Objeto")->Inteiro("protocoloIntegracaoPedido"), a->Filho("Objeto")->Inteiro("protocoloIntegracaoPedido"));
    EXPECT_NE(b->Filho("Objeto")->Inteiro("protocoloIntegracaoPedido"), a->Filho("Objeto")->Inteiro("protocoloIntegracaoPedido"));
    auto tarde = Adiciona(Carga("103", false));
    EXPECT_EQ(tarde->Texto("Mensagem"), "A carga 40 já foi fechada e não aceita novos pedidos.");
    // Guards the indexing below, which needs one load to exist.
    ASSERT_EQ(cargas.Cargas().size(), 1u);
    EXPECT_TRUE(cargas.Cargas()[0].fechada);
    // Three sends were accepted but only two orders exist, since 101 was sent twice.
    EXPECT_EQ(cargas.Cargas()[0].pedidos.size(), 2u);

    // Only one load was kept, so the next protocol belongs to none.
    EXPECT_EQ(Integra(carga + 1, 1)->Texto("Mensagem"), "Carga não encontrada para o protocolo informado.");
    // The load is known here and the order is not. The case relies on the fake not giving protocol
    // 1 to either order.
    EXPECT_EQ(Integra(carga, 1)->Texto("Mensagem"), "Pedido 1 não pertence à carga.");
    EXPECT_EQ(Integra(carga, a->Filho("Objeto")->Inteiro("protocoloIntegracaoPedido"))->Inteiro("CodigoMensagem"), 200);
    // One of the two orders has its NF-e, which is not enough. The second tie below completes the
    // load.
    EXPECT_FALSE(cargas.Cargas()[0].documentos);
    Integra(carga, b->Filho("Objeto")->Inteiro("protocoloIntegracaoPedido"));
    EXPECT_TRUE(cargas.Cargas()[0].documentos);
    auto pagina = tms::cte::GetICTe(false, fake.Endereco("CTe.svc"), Cliente(tms::cte::Registro()))
                      ->BuscarCTesPorCarga(std::int32_t(carga), tms::cte::TipoDocumentoRetorno::Todos, 0, 10);
    EXPECT_EQ(pagina->Filho("Objeto")->ItensDe("Itens").size(), 2u);
    // Integra was called four times, and the two refused ties are not recorded.
    EXPECT_EQ(nfe.Integracoes().size(), 2u);
}

// The situation and the cancellation: unknown loads and a cancellation without reason are
// refused; the decision scripted is answered; a cancelled load is Cancelada.
TEST_F(ServicoDeCargas, SituacaoECancelamento) {
    auto cargasSvc = tms::cargas::GetICargas(false, fake.Endereco("Cargas.svc"), Cliente(tms::cargas::Registro()));
    auto p = Objeto::Novo(tms::cargas::Registro(), "Protocolos4");
    p->DefineInteiro("protocoloIntegracaoCarga", 1);
    // Asked before any load is sent, so the protocol cannot be known.
    EXPECT_EQ(cargasSvc->BuscarSituacaoCarga(std::move(p))->Inteiro("CodigoMensagem"), fake_tms::CargasFake::kRecusa);
    const std::int64_t carga = Adiciona(Carga("101", true))->Filho("Objeto")->Inteiro("protocoloIntegracaoCarga");
    // Builds a new request on each call, because the service call consumes it. The answer's Objeto
    // is a list, and the load asked for is its first item.
    auto situacao = [&] {
        auto q = Objeto::Novo(tms::cargas::Registro(), "Protocolos4");
        q->DefineInteiro("protocoloIntegracaoCarga", carga);
        auto r = cargasSvc->BuscarSituacaoCarga(std::move(q));
        return r->ItensDe("Objeto").at(0).objeto->Enum("SituacaoCarga");
    };
    // Closed by its only order, but with no NF-e tied yet.
    EXPECT_EQ(situacao(), "AgNFe");
    EXPECT_EQ(cargasSvc->SolicitarCancelamentoDaCarga(std::int32_t(carga), "", "KORVA")->Texto("Mensagem"),
              "O motivo do cancelamento não foi informado.");
    // The request without a reason left no cancellation behind, so there are no details to give.
    EXPECT_EQ(cargasSvc->ConsultarDetalhesCancelamentoDaCarga(std::int32_t(carga))->Inteiro("CodigoMensagem"),
              fake_tms::CargasFake::kRecusa);
    // The decision is set before the request it is meant for. The request itself still answers
    // EmCancelamento, and the rejection shows in the details asked for next.
    cargas.DefineDecisaoCancelamento("CancelamentoRejeitado", "CT-e já autorizado.");
    EXPECT_EQ(cargasSvc->SolicitarCancelamentoDaCarga(std::int32_t(carga), "Motivo", "KORVA")->Enum("Objeto"),
              "EmCancelamento");
    auto rejeitado = cargasSvc->ConsultarDetalhesCancelamentoDaCarga(std::int32_t(carga));
    EXPECT_EQ(rejeitado->Filho("Objeto")->Texto("MotivoRejeicaoCancelamento"), "CT-e já autorizado.");
    // A rejection is not final: the same load can be asked again, and the details then show the
    // new outcome.
    cargas.DefineDecisaoCancelamento("Cancelada");
    cargasSvc->SolicitarCancelamentoDaCarga(std::int32_t(carga), "Motivo", "KORVA");
    auto cancelado = cargasSvc->ConsultarDetalhesCancelamentoDaCarga(std::int32_t(carga));
    EXPECT_EQ(cancelado->Filho("Objeto")->Enum("SituacaoCancelamento"), "Cancelada");
    // The user is the third argument of the request, handed back in the details.
    EXPECT_EQ(cancelado->Filho("Objeto")->Texto("UsuarioERP"), "KORVA");
    EXPECT_EQ(situacao(), "Cancelada");
    // A new send of the load list opens a new load.
    EXPECT_NE(Adiciona(Carga("101", false))->Filho("Objeto")->Inteiro("protocoloIntegracaoCarga"), carga);
}

}  // namespace
