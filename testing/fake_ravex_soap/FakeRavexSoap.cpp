#include "testing/fake_ravex_soap/FakeRavexSoap.h"

#include <algorithm>
#include <deque>
#include <mutex>

#include "integrations/contracts/Ravex.contrato.h"
#include "platform/net/SoapDocumento.h"
#include "platform/net/contract/Serializador.h"
#include "platform/xml/Xml.h"
#include "testing/tls/ServidorHttps.h"

namespace fake_ravex_soap {

namespace ct = net::contrato;

struct FakeRavexSoap::Estado {
    Opcoes opcoes;
    mutable std::mutex m;
    std::deque<Roteiro> roteiro;
    std::vector<Chamada> chamadas;
    std::vector<Viagem> viagens;
    int proximo = 5501;
    std::unique_ptr<testing_tls::ServidorHttps> servidor;

    static testing_tls::Resposta Xml(int status, const std::string& corpo) {
        testing_tls::Resposta r;
        r.status = status;
        r.corpo = corpo;
        r.tipo = "text/xml; charset=utf-8";
        return r;
    }
    static std::string Envelope(const std::string& corpo) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"" +
               std::string(net::kEnvelopeSoap11) + "\"><soap:Body>" + corpo + "</soap:Body></soap:Envelope>";
    }
    static testing_tls::Resposta Falha(const std::string& texto, const char* codigo = "soap:Client") {
        return Xml(500, Envelope(std::string("<soap:Fault><faultcode>") + codigo + "</faultcode><faultstring>" +
                                 net::EscapaTextoXml(texto) + "</faultstring></soap:Fault>"));
    }
    static testing_tls::Resposta Retorno(const ct::Operacao& op, int id, const std::string& mensagem,
                                         const std::string& identificador) {
        const ct::Registro& r = integrations::ravex::Registro();
        integrations::ravex::Retorno2 ret;
        ret.Id(id);
        if (!mensagem.empty()) ret.Mensagem(mensagem);
        if (!identificador.empty()) ret.Identificador(identificador);
        return Xml(200, Envelope(ct::EscreveResposta(r, op, ct::DeObjeto(ret.Solta()))));
    }

    testing_tls::Resposta Atende(const testing_tls::Pedido& p) {
        const ct::Registro& r = integrations::ravex::Registro();
        std::lock_guard<std::mutex> trava(m);
        Chamada c{"", p.Cabecalho("soapaction"), p.Cabecalho("content-type"), p.corpo};
        if (p.metodo != "POST") return Xml(405, "");
        if (c.tipo.rfind("text/xml", 0) != 0) return Xml(415, "");
        std::string acao = c.acao;
        if (acao.size() >= 2 && acao.front() == '"' && acao.back() == '"') acao = acao.substr(1, acao.size() - 2);
        const ct::Operacao* op = r.OperacaoDaAcao(acao);
        if (!op) {
            chamadas.push_back(c);
            return Falha("Server did not recognize the value of HTTP Header SOAPAction: " + acao + ".");
        }
        c.operacao = op->nome;
        chamadas.push_back(c);
        if (!roteiro.empty()) {
            const Roteiro s = roteiro.front();
            roteiro.pop_front();
            switch (s.tipo) {
                case Roteiro::Tipo::Retorno: return Retorno(*op, s.id, s.mensagem, "");
                case Roteiro::Tipo::Falha: return Falha(s.mensagem, "soap:Server");
                case Roteiro::Tipo::Demora: {
                    auto d = Retorno(*op, 1, "", "");
                    d.falha = testing_tls::Falha::Demora;
                    d.segundos = s.segundos;
                    return d;
                }
                case Roteiro::Tipo::Lixo: return Xml(200, "<html><body>Service Unavailable");
            }
        }
        std::vector<ct::Valor> parametros;
        try {
            const auto d = xml::Documento::Le(p.corpo);
            const xml::No envelope = d.Raiz();
            if (!envelope.E("Envelope", net::kEnvelopeSoap11)) throw ct::EContrato("não é um envelope SOAP 1.1");
            const xml::No corpo = envelope.Filho("Body", net::kEnvelopeSoap11);
            const auto filhos = corpo ? corpo.Elementos() : std::vector<xml::No>{};
            if (filhos.size() != 1 || !filhos[0].E(op->nome, r.Servico().espaco))
                throw ct::EContrato("o corpo não traz o elemento " + op->nome);
            parametros = ct::LeParametros(r, *op, filhos[0]);
        } catch (const std::exception& e) {
            return Falha(std::string("Server was unable to read request. ") + e.what());
        }
        if (parametros.size() < 2 || parametros[0].texto != opcoes.login || parametros[1].texto != opcoes.senha)
            return Retorno(*op, 0, "Usuário ou senha inválidos.", "");
        if (op->nome == "ImportarViagem") {
            const ct::Objeto* v = parametros[2].objeto.get();
            if (!v) return Retorno(*op, 0, "Viagem não informada.", "");
            const std::string ident = v->Texto("Identificador");
            if (ident.empty()) return Retorno(*op, 0, "Identificador da viagem não informado.", "");
            for (const Viagem& x : viagens)
                if (x.identificador == ident && !x.cancelada)
                    return Retorno(*op, 0, "Viagem " + ident + " já importada.", ident);
            if (v->ItensDe("Entregas").empty()) return Retorno(*op, 0, "Viagem sem entregas.", ident);
            Viagem nova{proximo++, ident, p.corpo, false, ""};
            viagens.push_back(nova);
            return Retorno(*op, nova.id, "Viagem importada com sucesso.", ident);
        }
        if (op->nome == "CancelarViagem") {
            const std::int64_t id = parametros[2].inteiro;
            const std::string ident = parametros[3].texto;
            for (Viagem& x : viagens) {
                if (x.id != id) continue;
                if (x.identificador != ident) return Retorno(*op, 0, "Identificador não confere com a viagem.", ident);
                if (x.cancelada) return Retorno(*op, 0, "Viagem já cancelada.", ident);
                x.cancelada = true;
                x.anomalia = parametros[5].texto;
                return Retorno(*op, int(id), "Viagem cancelada.", ident);
            }
            return Retorno(*op, 0, "Viagem não encontrada.", ident);
        }
        return Retorno(*op, 0, "Operação não disponível neste serviço de testes.", "");
    }
};

FakeRavexSoap::FakeRavexSoap(Opcoes opcoes) : e_(std::make_unique<Estado>()) {
    e_->opcoes = std::move(opcoes);
    Estado* e = e_.get();
    e_->servidor = std::make_unique<testing_tls::ServidorHttps>(
        e_->opcoes.pasta, "fake-ravex-soap", [e](const testing_tls::Pedido& p) { return e->Atende(p); });
}

FakeRavexSoap::~FakeRavexSoap() = default;

std::string FakeRavexSoap::Endereco() const {
    return "https://127.0.0.1:" + std::to_string(e_->servidor->Porta()) + "/sivirafull/Service.asmx";
}
std::string FakeRavexSoap::ArquivoCertificado() const { return e_->servidor->ArquivoCertificado(); }
const Opcoes& FakeRavexSoap::Configuracao() const { return e_->opcoes; }

void FakeRavexSoap::Roteiriza(Roteiro r) {
    std::lock_guard<std::mutex> trava(e_->m);
    e_->roteiro.push_back(std::move(r));
}
void FakeRavexSoap::AdicionaViagem(int id, const std::string& identificador) {
    std::lock_guard<std::mutex> trava(e_->m);
    e_->viagens.push_back({id, identificador, "", false, ""});
    e_->proximo = std::max(e_->proximo, id + 1);
}
std::vector<Chamada> FakeRavexSoap::Chamadas() const {
    std::lock_guard<std::mutex> trava(e_->m);
    return e_->chamadas;
}
std::vector<Viagem> FakeRavexSoap::Viagens() const {
    std::lock_guard<std::mutex> trava(e_->m);
    return e_->viagens;
}

}  // namespace fake_ravex_soap
