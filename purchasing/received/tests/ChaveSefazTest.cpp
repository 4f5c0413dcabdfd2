// The typed key checked at the XML store and, when the store does not know it, after the
// document manager's DF-e synchronisation; both against their loopback fakes over TLS.
#include <gtest/gtest.h>

#include <algorithm>

#include "edoc/manager/ManagerEdoc.h"
#include "platform/core/DateTime.h"
#include "platform/net/Http.h"
#include "platform/net/Soap.h"
#include "purchasing/received/ChaveSefaz.h"
#include "purchasing/received/tests/BaseRecebidos.h"
#include "testing/fake_edoc/FakeEdoc.h"
#include "testing/fake_xmlstore/FakeXmlStore.h"

namespace {

using namespace recebidos;
using recebidos_teste::DocumentosRecebidosBase;

// Used for both the fake manager's credentials and the parameter row; the two must agree for the
// cookie to be accepted. The tests also search the messages for it.
constexpr const char* kSenha = "s3nh4-do-armazem";

class ChaveSefaz : public DocumentosRecebidosBase {
protected:
    fake_edoc::FakeEdoc gerenciadorFake{Opcoes()};
    fake_xmlstore::FakeXmlStore armazem;
    edoc::TManagerEdoc gerenciador;
    std::string chave = xmlimport_teste::ChaveNFe(xmlimport_teste::NFeDeItens(951, 1));

    // Static because it runs in the initialiser of the fixture's first member, before the other
    // members exist.
    static fake_edoc::Opcoes Opcoes() {
        fake_edoc::Opcoes o;
        o.tls = true;
        o.credenciais = fake_edoc::Credenciais{"03456789000188", "MATRIZ", "fiscal", kSenha};
        return o;
    }

    // The base inserts a parameter row for a fixed host, so it is deleted and replaced by one with
    // the fake's own host and port. The client also gets the fake's certificate as its authorities
    // file, since the fake answers over TLS.
    void SetUp() override {
        DocumentosRecebidosBase::SetUp();
        t.Exec("DELETE FROM KORVA_NFE.PARAMETROS");
        t.Insert("KORVA_NFE.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"XML_HOST", gerenciadorFake.Host()},
                                          {"XML_PORTA", gerenciadorFake.Porta()}, {"XML_GRUPO", "MATRIZ"},
                                          {"XML_USUARIO", "fiscal"}, {"XML_SENHA", kSenha}, {"EDOC_DELIMITADOR", "|"}});
        gerenciador.Cliente().Opcoes().arquivoAutoridades = gerenciadorFake.ArquivoCertificado();
    }

    // The limit is in seconds; the fault test passes 2 so that its late answer runs out of time
    // without a minute's wait.
    ArmazemXml Armazem(long limite = 60) {
        ArmazemXml a;
        a.endereco = EnderecoIsdm(armazem.Base());
        a.http.arquivoAutoridades = armazem.ArquivoCertificado();
        a.http.tempoLimiteSegundos = limite;
        return a;
    }

    // The recipient is company 1, whose check asks for the key. A second call with the same key is
    // expected to replace the situation stored before.
    void Guarda(const std::string& situacao, const char* emissao = "12/03/2024") {
        fake_xmlstore::Documento d;
        d.chave = chave;
        d.situacao = situacao;
        d.docdestinatario = "03456789000188";
        d.dtemissao = emissao;
        d.cnpj = xmlimport_teste::kCnpjFornecedor;
        armazem.DefineDocumento(d);
    }

    // Counts only the synchronisation requests, told by path and by the `arquivo` field, so other
    // traffic to the manager does not disturb the figure. The requests are held in `r` because
    // both iterators must come from one container.
    int PedidosDfe() {
        const auto r = gerenciadorFake.Requisicoes();
        return static_cast<int>(std::count_if(r.begin(), r.end(), [](const fake_edoc::Requisicao& q) {
            return q.caminho == "/ManagerAPIWeb/nfe/envia" && q.Campo("arquivo") == "Documento=dfe";
        }));
    }
};

TEST_F(ChaveSefaz, TheStoresSituationDecides) {
    // One checker serves the three checks below, so the second must also clear the label and the
    // error box left by the cancelled note.
    VerificacaoChaveSefaz v(1, Armazem(), gerenciador);
    Guarda("CANCELADA");
    v.ConsultaNotaDestinadaSefaz(chave, core::EncodeDate(2024, 3, 18), core::EncodeDate(2024, 3, 12));
    EXPECT_EQ(v.ErroChaveAcessoSefaz, "CANCELADA");
    EXPECT_TRUE(v.painel.rotuloVisivel);
    EXPECT_EQ(v.painel.rotulo, "Nota Cancelada na SEFAZ!");
    EXPECT_TRUE(v.painel.iconeErro);
    EXPECT_EQ(v.caixaErro.value_or(""),
              "Não é permitido gravar essa Nota pois ela se encontra CANCELADA na SEFAZ! Por favor, verifique!");
    // The request: the group, the company's digits, emission to entry, 50 and the key's condition.
    const auto c = armazem.Chamadas();
    // Fatal on purpose: the lines below index the first call.
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].acao, "\"urn:U_SDM-ISDM#ConsultaNotasDestinadas\"");
    EXPECT_EQ(c[0].parametros.at("grupo"), "MATRIZ");
    EXPECT_EQ(c[0].parametros.at("cnpj"), "03456789000188");
    EXPECT_EQ(c[0].parametros.at("datainicial"), "12/03/2024");
    EXPECT_EQ(c[0].parametros.at("datafinal"), "18/03/2024");
    EXPECT_EQ(c[0].parametros.at("limit"), "50");
    EXPECT_EQ(c[0].parametros.at("customwhere"), " chave like '" + chave + "'");
    // The store knew the key, so the manager is not asked to synchronise.
    EXPECT_EQ(PedidosDfe(), 0);

    Guarda("AUTORIZADA", "05/03/2024");
    // Without an emission date the 15 days before the entry are asked.
    v.ConsultaNotaDestinadaSefaz(chave, core::EncodeDate(2024, 3, 18), std::nullopt);
    // 18/03 less 15 days is 03/03, which still covers the stored emission of 05/03.
    EXPECT_EQ(armazem.Chamadas().back().parametros.at("datainicial"), "03/03/2024");
    EXPECT_EQ(v.ErroChaveAcessoSefaz, "N");
    EXPECT_TRUE(v.painel.iconeOk);
    EXPECT_FALSE(v.painel.rotuloVisivel);
    EXPECT_FALSE(v.caixaErro);
    // A key with other characters is not looked up, and nothing changes.
    v.ConsultaNotaDestinadaSefaz("3524' or '1'='1", core::EncodeDate(2024, 3, 18), std::nullopt);
    // Still the two earlier queries, and "N" is what the authorised check left.
    EXPECT_EQ(armazem.Chamadas().size(), 2u);
    EXPECT_EQ(v.ErroChaveAcessoSefaz, "N");
}

TEST_F(ChaveSefaz, AnUnknownKeyAsksTheManagerToSynchroniseOnce) {
    struct Caso {
        const char* resposta;
        int consultas;  // store queries of the check
        std::string rotulo;
    };
    // After 137 or 138 the store is asked a second time, and still has no such key. After the
    // other two answers the check stops at the first query and shows the manager's message, for
    // the exception its last part.
    const Caso casos[] = {
        {"137", 2, "Nota não localizada na SEFAZ! Tente a opção Sincronizar!"},
        {"138", 2, "Nota não localizada na SEFAZ! Tente a opção Sincronizar!"},
        {"656", 1, "Consumo indevido, tente mais tarde."},
        {"EXCEPTION,EspdAPIWebAuthenticationException,Usuário bloqueado", 1, "Usuário bloqueado"},
    };
    for (const Caso& c : casos) {
        // A new store for each case starts its call count at zero; the manager's fake is shared,
        // so its requests are cleared instead.
        fake_xmlstore::FakeXmlStore vazio;
        ArmazemXml a;
        a.endereco = EnderecoIsdm(vazio.Base());
        a.http.arquivoAutoridades = vazio.ArquivoCertificado();
        gerenciadorFake.DefineRespostaDfe(c.resposta);
        gerenciadorFake.LimpaRequisicoes();
        VerificacaoChaveSefaz v(1, a, gerenciador);
        v.ConsultaNotaDestinadaSefaz(chave, core::EncodeDate(2024, 3, 18), std::nullopt);
        EXPECT_EQ(static_cast<int>(vazio.Chamadas().size()), c.consultas) << c.resposta;
        // One request even where the second query fails too: a check does not synchronise again.
        EXPECT_EQ(PedidosDfe(), 1) << c.resposta;
        EXPECT_EQ(v.painel.rotulo, c.rotulo) << c.resposta;
        EXPECT_EQ(v.ErroChaveAcessoSefaz, "NÃO LOCALIZADA") << c.resposta;
        // Expected 0 where the store was asked again and 1 where the manager's answer ended the
        // check.
        EXPECT_EQ(v.SincronizaSefaz, c.consultas == 2 ? 0 : 1) << c.resposta;
        // The request carried the password in its cookie; no text the clerk reads does.
        const auto r = gerenciadorFake.Requisicoes();
        ASSERT_FALSE(r.empty());
        EXPECT_TRUE(r.back().cookieValido) << c.resposta;
        EXPECT_EQ(r.back().cookie.at("senha"), kSenha);
        EXPECT_EQ(v.painel.rotulo.find(kSenha), std::string::npos);
        EXPECT_EQ(v.caixaErro.value_or("").find(kSenha), std::string::npos);
    }
    // The 137 further on in the text must not decide the kind. In an answer with an unknown code
    // each delimiter becomes a carriage return, which splits the message into lines.
    EXPECT_EQ(ClassificaRespostaDfe("138|x 137|y", "|").tipo, RespostaDfe::MaisDocumentos);
    EXPECT_EQ(ClassificaRespostaDfe("999|Falha|geral", "|").texto, "999\rFalha\rgeral");
}

TEST_F(ChaveSefaz, StoreFaultsAreMessagesAndChangeNothing) {
    struct Caso {
        fake_xmlstore::Falha falha;
        const char* trecho;
    };
    const Caso casos[] = {
        {fake_xmlstore::Falha::Erro500, "Erro HTTP 500"},
        {fake_xmlstore::Falha::RespostaVazia, "resposta vazia"},
        {fake_xmlstore::Falha::FechaConexao, "Falha na comunicação"},
        // Last: the store keeps its one thread on the late answer a while.
        {fake_xmlstore::Falha::Demora, "tempo limite"},
    };
    for (const Caso& c : casos) {
        VerificacaoChaveSefaz v(1, Armazem(2), gerenciador);
        // Were the answer read in spite of the fault, the result would turn to "CANCELADA"; the
        // "N" expected below shows that it was not.
        Guarda("CANCELADA");
        armazem.Falhar(c.falha, 1, 4);
        try {
            v.ConsultaNotaDestinadaSefaz(chave, core::EncodeDate(2024, 3, 18), std::nullopt);
            // Reached only if no exception came; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << c.trecho;
        } catch (const core::Exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.trecho), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find(kSenha), std::string::npos);
        }
        EXPECT_EQ(v.ErroChaveAcessoSefaz, "N") << c.trecho;
        EXPECT_EQ(v.SincronizaSefaz, 0);
        // The manager's requests are not cleared between cases, so zero here covers the earlier
        // cases as well. A fault of the store is not taken for an unknown key.
        EXPECT_EQ(PedidosDfe(), 0) << c.trecho;
    }
    // A missing parameter stops before anything is sent.
    t.Exec("UPDATE KORVA_NFE.PARAMETROS SET XML_SENHA = NULL");
    // A separate store, because the first has calls recorded and may still be busy with its late
    // answer. An empty call list here proves that the check stopped before sending.
    fake_xmlstore::FakeXmlStore outro;
    ArmazemXml a;
    a.endereco = EnderecoIsdm(outro.Base());
    a.http.arquivoAutoridades = outro.ArquivoCertificado();
    VerificacaoChaveSefaz v(1, a, gerenciador);
    EXPECT_THROW(v.ConsultaNotaDestinadaSefaz(chave, core::EncodeDate(2024, 3, 18), std::nullopt), core::Exception);
    EXPECT_TRUE(outro.Chamadas().empty());
}

}  // namespace
