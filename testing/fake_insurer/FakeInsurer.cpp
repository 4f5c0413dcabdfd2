#include "testing/fake_insurer/FakeInsurer.h"


#include <cstdio>
#include <mutex>

#include "testing/tls/ServidorHttps.h"

namespace fake_insurer {

namespace {

std::string Latin1ParaUtf8(const std::string& s) {
    std::string r;
    for (unsigned char c : s) {
        if (c < 0x80) {
            r += char(c);
        } else {
            r += char(0xC0 | (c >> 6));
            r += char(0x80 | (c & 0x3F));
        }
    }
    return r;
}

std::string Utf8ParaLatin1(const std::string& s) {
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            r += char(c);
        } else if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) {
            r += char(((c & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F));
            ++i;
        } else {
            r += '?';
        }
    }
    return r;
}

std::string Desescapa(const std::string& s) {
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            for (auto [e, c] : {std::pair{"&amp;", '&'}, std::pair{"&lt;", '<'}, std::pair{"&gt;", '>'},
                                std::pair{"&quot;", '"'}, std::pair{"&apos;", '\''}}) {
                const std::string ent(e);
                if (s.compare(i, ent.size(), ent) == 0) {
                    r += c;
                    i += ent.size() - 1;
                    goto proximo;
                }
            }
        }
        r += s[i];
    proximo:;
    }
    return r;
}

// Where the answer's bare "&#;" goes: it passes the escaping untouched.
constexpr const char* kEntidadeInvalida = "\x01ENTIDADE\x01";

std::string SemEscapaEntidade(std::string s) {
    for (std::size_t p; (p = s.find(kEntidadeInvalida)) != std::string::npos;) s.replace(p, 10, "&#;");
    return s;
}

std::string Escapa(const std::string& s) {
    std::string r;
    for (char c : s) {
        if (c == '<') r += "&lt;";
        else if (c == '>') r += "&gt;";
        else if (c == '&') r += "&amp;";
        else r += c;
    }
    return r;
}

// The text of the first element <nome ...>...</nome>.
std::string Elemento(const std::string& corpo, const std::string& nome) {
    const auto i = corpo.find("<" + nome);
    if (i == std::string::npos) return {};
    const auto abre = corpo.find('>', i);
    const auto fecha = corpo.find("</" + nome + ">", abre);
    if (abre == std::string::npos || fecha == std::string::npos) return {};
    return corpo.substr(abre + 1, fecha - abre - 1);
}

// The CT-e's key: its Id, or in a cancellation event its chCTe.
std::string ChaveDoXml(const std::string& xml) {
    const auto i = xml.find("Id=\"CTe");
    if (i != std::string::npos && xml.size() >= i + 7 + 44) return xml.substr(i + 7, 44);
    const std::string ch = Elemento(xml, "chCTe");
    return ch.size() == 44 ? ch : std::string();
}

}  // namespace

struct FakeInsurer::Estado {
    Opcoes opcoes;
    mutable std::mutex m;
    std::vector<Chamada> chamadas;
    std::map<std::string, Resposta> respostas;
    long protocolo = 0;
    std::map<std::string, std::string> protocolos;  // one per document, as the insurer keeps it

    std::string Documento(const Chamada& c) {
        const std::string chave = ChaveDoXml(c.xmlCTe);
        Resposta r;
        if (auto it = respostas.find(chave); it != respostas.end()) r = it->second;
        if (c.usuario != opcoes.usuario || c.senha != opcoes.senha || c.codatm != opcoes.codatm)
            r = {Tipo::Erro, "002", "Usuário ou senha inválidos"};
        const std::string numero = chave.size() == 44 ? std::to_string(std::stol(chave.substr(25, 9))) : "";
        const std::string serie = chave.size() == 44 ? std::to_string(std::stol(chave.substr(22, 3))) : "";
        const std::string cnpj = chave.size() == 44 ? chave.substr(6, 14) : "";
        const std::string doc = "<NUMDOC>" + numero + "</NUMDOC><SERIEDOC>" + serie + "</SERIEDOC><FILIALDOC>1</FILIALDOC><CNPJEMISSOR>" +
                                cnpj + "</CNPJEMISSOR>";
        std::string& numeroProtocolo = protocolos[chave];
        if (numeroProtocolo.empty()) numeroProtocolo = std::to_string(3800000000000000 + ++this->protocolo);
        const std::string protocolo = "<PROTOCOLO><DATA>18/12/2026</DATA><HORA>04:10:05</HORA><PROTOCOLONUMERO>" +
                                      numeroProtocolo + "</PROTOCOLONUMERO></PROTOCOLO>";
        switch (r.tipo) {
            case Tipo::Averbado: return "<Retorno><AVERBADO>" + doc + protocolo + "</AVERBADO></Retorno>";
            case Tipo::Teste: return "<Retorno><TESTE>" + doc + protocolo + "</TESTE></Retorno>";
            case Tipo::SemFechamento: return "<Retorno><AVERBADO>" + doc + protocolo + "</AVERBADO>";
            case Tipo::ErroComProtocolo:
                return "<Retorno><ERRO>" + doc + "<ERRODETALHE><CODIGO>001</CODIGO><DESCCOMPLETA>Documento já averbado</DESCCOMPLETA>" +
                       protocolo + "</ERRODETALHE></ERRO></Retorno>";
            case Tipo::EntidadeInvalida:
                return "<Retorno><ERRO>" + doc + "<ERRODETALHE><CODIGO>" + r.codigoErro + "</CODIGO><DESCCOMPLETA>" +
                       r.descricao + kEntidadeInvalida + "</DESCCOMPLETA></ERRODETALHE></ERRO></Retorno>";
            case Tipo::Erro:
                break;
        }
        return "<Retorno><ERRO>" + doc + "<ERRODETALHE><CODIGO>" + r.codigoErro +
               "</CODIGO><VALORENVIADO>412730.55</VALORENVIADO><VALORESPERADO>300000.00</VALORESPERADO>"
               "<LIMITE>300000.00</LIMITE><DESCCOMPLETA>" + r.descricao + "</DESCCOMPLETA></ERRODETALHE></ERRO></Retorno>";
    }

    // One SOAP call: the envelope's fields read, the insurer's answer wrapped as it sends it.
    testing_tls::Resposta Atende(const testing_tls::Pedido& p) {
        Chamada c;
        c.soapAction = p.Cabecalho("soapaction");
        c.corpo = p.corpo;
        const std::string texto = Latin1ParaUtf8(c.corpo);
        c.usuario = Desescapa(Elemento(texto, "usuario"));
        c.senha = Desescapa(Elemento(texto, "senha"));
        c.codatm = Desescapa(Elemento(texto, "codatm"));
        c.xmlCTe = Desescapa(Elemento(texto, "xmlCTe"));
        std::string resposta;
        {
            std::lock_guard<std::mutex> g(m);
            chamadas.push_back(c);
            resposta = Documento(c);
        }
        const std::string envelope = Utf8ParaLatin1(
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><SOAP-ENV:Envelope "
            "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
            "<ns1:averbaCTe20Response xmlns:ns1=\"urn:ATMWebSvr\"><Response xsi:type=\"xsd:string\">" +
            SemEscapaEntidade(Escapa(resposta)) +
            "</Response></ns1:averbaCTe20Response></SOAP-ENV:Body></SOAP-ENV:Envelope>");
        return {200, envelope, testing_tls::Falha::Nenhuma, 0, "text/xml; charset=ISO-8859-1"};
    }

    std::unique_ptr<testing_tls::ServidorHttps> servidor;
};

FakeInsurer::FakeInsurer(Opcoes opcoes) : e_(std::make_unique<Estado>()) {
    e_->opcoes = std::move(opcoes);
    e_->servidor = std::make_unique<testing_tls::ServidorHttps>(
        e_->opcoes.pasta, "fake-insurer", [this](const testing_tls::Pedido& p) { return e_->Atende(p); });
}

FakeInsurer::~FakeInsurer() { e_->servidor.reset(); }

std::string FakeInsurer::Endereco() const {
    return "https://127.0.0.1:" + std::to_string(e_->servidor->Porta()) + "/webservice.php";
}
std::string FakeInsurer::ArquivoCertificado() const { return e_->servidor->ArquivoCertificado(); }

void FakeInsurer::DefineResposta(const std::string& chave, Resposta resposta) {
    std::lock_guard<std::mutex> g(e_->m);
    e_->respostas[chave] = std::move(resposta);
}

std::vector<Chamada> FakeInsurer::Chamadas() const {
    std::lock_guard<std::mutex> g(e_->m);
    return e_->chamadas;
}

}  // namespace fake_insurer
