#include "testing/fake_cep/FakeCep.h"

#include <mutex>

#include "integrations/contracts/Cep.contrato.h"
#include "platform/net/contract/Objeto.h"
#include "platform/net/contract/Serializador.h"
#include "platform/xml/Xml.h"
#include "testing/tls/ServidorHttps.h"

namespace fake_cep {

namespace {

namespace ct = net::contrato;

const char* const kEnvelope = "http://schemas.xmlsoap.org/soap/envelope/";

std::string SoDigitos(const std::string& s) {
    std::string r;
    for (char c : s)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

std::string Maiusculas(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

bool Contem(const std::string& texto, const std::string& parte) {
    return parte.empty() || Maiusculas(texto).find(Maiusculas(parte)) != std::string::npos;
}

testing_tls::Resposta FalhaSoap(const std::string& texto) {
    std::string t;
    for (char c : texto) t += c == '<' ? std::string("&lt;") : c == '&' ? std::string("&amp;") : std::string(1, c);
    return {500,
            std::string("<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"") + kEnvelope +
                "\"><SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>" + t +
                "</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>",
            testing_tls::Falha::Nenhuma, 0, "text/xml; charset=utf-8"};
}

}  // namespace

struct FakeCep::Estado {
    Opcoes opcoes;
    mutable std::mutex m;
    std::vector<Chamada> chamadas;
    fake_cep::Falha falha = fake_cep::Falha::Nenhuma;
    std::unique_ptr<testing_tls::ServidorHttps> servidor;

    ct::Valor Resultado(const std::vector<const Endereco*>& achados) {
        const ct::Registro& r = integrations::cep::Registro();
        auto lista = ct::Objeto::Novo(r, "CepStructArray");
        std::vector<ct::Valor> itens;
        for (const Endereco* e : achados) {
            auto o = ct::Objeto::Novo(r, "CepStruct");
            o->DefineTexto("cod_munic", e->cod_munic);
            o->DefineTexto("cep", e->cep);
            o->DefineTexto("endereco", e->endereco);
            o->DefineTexto("uf", e->uf);
            o->DefineTexto("nome_munic", e->nome_munic);
            o->DefineTexto("bairro", e->bairro);
            itens.push_back(ct::DeObjeto(std::move(o)));
        }
        lista->DefineItens("item", std::move(itens));
        return ct::DeObjeto(std::move(lista));
    }

    testing_tls::Resposta Atende(const testing_tls::Pedido& p, Chamada& c) {
        if (falha == fake_cep::Falha::Http500) return {500, "<html><body>Internal Server Error</body></html>",
                                                       testing_tls::Falha::Nenhuma, 0, "text/html"};
        if (falha == fake_cep::Falha::Fecha) return {200, "", testing_tls::Falha::Fecha};
        if (p.metodo != "POST" || p.alvo != kCaminho) {
            c.recusa = p.metodo + " " + p.alvo;
            return {404, "<html><body>Not found</body></html>", testing_tls::Falha::Nenhuma, 0, "text/html"};
        }
        if (p.Cabecalho("content-type").rfind("text/xml", 0) != 0) {
            c.recusa = "tipo " + p.Cabecalho("content-type");
            return {415, "", testing_tls::Falha::Nenhuma, 0, "text/html"};
        }
        const ct::Registro& r = integrations::cep::Registro();
        std::string acao = p.Cabecalho("soapaction");
        if (acao.size() >= 2 && acao.front() == '"' && acao.back() == '"') acao = acao.substr(1, acao.size() - 2);
        // The service's own action, as its interface declares it: never read from our table.
        const std::string prefixo = "urn:U_SDM-ISDMCep#";
        const ct::Operacao* op = acao.rfind(prefixo, 0) == 0 ? r.AchaOperacao(acao.substr(prefixo.size())) : nullptr;
        if (!op) {
            c.recusa = "ação " + acao;
            return FalhaSoap("Ação desconhecida: " + acao);
        }
        try {
            const xml::Documento d = xml::Documento::Le(p.corpo);
            const xml::No corpo = d.Raiz().Filho("Body", kEnvelope);
            const auto elementos = corpo.Elementos();
            if (elementos.size() != 1 || !elementos[0].E(op->nome, r.Servico().espaco)) {
                c.recusa = "corpo sem o elemento " + op->nome;
                return FalhaSoap("O corpo não é a chamada de " + op->nome + ".");
            }
            const std::vector<ct::Valor> v = ct::LeParametros(r, *op, elementos[0]);
            c.operacao = op->nome;
            const std::string& hash = v.front().texto;
            const std::string& info = v.back().texto;
            if (hash != opcoes.hashAut || info != opcoes.info) {
                c.recusa = "autenticação";
                return FalhaSoap("Acesso negado.");
            }
            std::vector<const Endereco*> achados;
            if (op->nome == "ConsultaCep") {
                c.cep = v[1].texto;
                // The service takes eight digits and nothing else.
                if (c.cep.size() == 8 && SoDigitos(c.cep) == c.cep)
                    for (const Endereco& e : opcoes.enderecos)
                        if (e.cep == c.cep) achados.push_back(&e);
            } else {
                const long long limite = v[5].inteiro;
                for (const Endereco& e : opcoes.enderecos)
                    if ((long long)achados.size() < limite && Contem(e.endereco, v[1].texto) && Contem(e.bairro, v[2].texto) &&
                        Contem(e.nome_munic, v[3].texto) && (v[4].texto.empty() || Maiusculas(e.uf) == Maiusculas(v[4].texto)))
                        achados.push_back(&e);
            }
            const std::string corpoResposta = std::string("<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"") +
                                              kEnvelope + "\"><SOAP-ENV:Body>" +
                                              ct::EscreveResposta(r, *op, Resultado(achados)) +
                                              "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
            return {200, corpoResposta, falha == fake_cep::Falha::Demora ? testing_tls::Falha::Demora : testing_tls::Falha::Nenhuma,
                    falha == fake_cep::Falha::Demora ? 5 : 0, "text/xml; charset=utf-8"};
        } catch (const std::exception& e) {
            c.recusa = e.what();
            return FalhaSoap(std::string("A mensagem não pôde ser lida: ") + e.what());
        }
    }
};

FakeCep::FakeCep(Opcoes opcoes) : e_(std::make_unique<Estado>()) {
    e_->opcoes = std::move(opcoes);
    e_->servidor = std::make_unique<testing_tls::ServidorHttps>(e_->opcoes.pasta, "fake-cep", [this](const testing_tls::Pedido& p) {
        std::lock_guard<std::mutex> g(e_->m);
        Chamada c;
        testing_tls::Resposta r = e_->Atende(p, c);
        e_->chamadas.push_back(c);
        return r;
    });
}

FakeCep::~FakeCep() { e_->servidor.reset(); }

std::string FakeCep::Host() const { return "https://127.0.0.1:" + std::to_string(e_->servidor->Porta()); }
std::string FakeCep::ArquivoCertificado() const { return e_->servidor->ArquivoCertificado(); }

void FakeCep::DefineFalha(fake_cep::Falha falha) {
    std::lock_guard<std::mutex> g(e_->m);
    e_->falha = falha;
}

std::vector<Chamada> FakeCep::Chamadas() const {
    std::lock_guard<std::mutex> g(e_->m);
    return e_->chamadas;
}

std::vector<Endereco> EnderecosExemplo() {
    return {{"4204202", "89801000", "AVENIDA GETULIO VARGAS", "SC", "CHAPECO", "CENTRO"},
            {"4204202", "89802112", "RUA MARECHAL FLORIANO PEIXOTO", "SC", "CHAPECO", "PRESIDENTE MEDICI"},
            {"5003702", "79800001", "RUA MARCELINO PIRES", "MS", "DOURADOS", "CENTRO"},
            {"5003702", "79824010", "RUA HAYEL BON FAKER", "MS", "DOURADOS", "JARDIM CLIMAX"}};
}

}  // namespace fake_cep
