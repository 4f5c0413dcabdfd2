#include "testing/fake_xmlstore/FakeXmlStore.h"

#include <mutex>
#include <optional>

#include "platform/xml/Xml.h"
#include "testing/tls/ServidorHttps.h"

namespace fake_xmlstore {

namespace {

constexpr const char* kCaminho = "/XmlDbWS.dll/soap/ISDM";
constexpr const char* kAcao = "\"urn:U_SDM-ISDM#ConsultaNotasDestinadas\"";

std::string Escapa(const std::string& s) {
    std::string r;
    for (char c : s) {
        if (c == '&') r += "&amp;";
        else if (c == '<') r += "&lt;";
        else if (c == '>') r += "&gt;";
        else r += c;
    }
    return r;
}

testing_tls::Resposta Xml(std::string corpo, int status = 200) {
    testing_tls::Resposta r;
    r.status = status;
    r.corpo = std::move(corpo);
    r.tipo = "text/xml; charset=utf-8";
    return r;
}

const char* kEnvelope =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope "
    "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"><SOAP-ENV:Body>";

testing_tls::Resposta Fault(const std::string& motivo) {
    return Xml(std::string(kEnvelope) + "<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>" +
                   Escapa(motivo) + "</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>",
               500);
}

// "dd/mm/yyyy" as yyyymmdd, for comparing; none when it is not such a date.
std::optional<int> Dia(const std::string& s) {
    if (s.size() != 10 || s[2] != '/' || s[5] != '/') return std::nullopt;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
    return std::stoi(s.substr(6, 4)) * 10000 + std::stoi(s.substr(3, 2)) * 100 + std::stoi(s.substr(0, 2));
}

// The key of " chave like '<digits>'"; none for any other condition.
std::optional<std::string> ChaveDaCondicao(const std::string& c) {
    const std::string prefixo = " chave like '";
    if (c.rfind(prefixo, 0) != 0 || c.size() < prefixo.size() + 2 || c.back() != '\'') return std::nullopt;
    const std::string k = c.substr(prefixo.size(), c.size() - prefixo.size() - 1);
    if (k.empty()) return std::nullopt;
    for (char ch : k)
        if (ch < '0' || ch > '9') return std::nullopt;
    return k;
}

}  // namespace

struct FakeXmlStore::Estado {
    Opcoes opcoes;
    mutable std::mutex m;
    std::vector<Documento> documentos;
    std::vector<Chamada> chamadas;
    struct Programada {
        Falha falha;
        int vezes, segundos;
    };
    std::optional<Programada> falha;
    std::unique_ptr<testing_tls::ServidorHttps> servidor;

    testing_tls::Resposta Atende(const testing_tls::Pedido& p) {
        Chamada c;
        c.caminho = p.alvo;
        c.acao = p.Cabecalho("soapaction");
        c.corpo = p.corpo;
        std::optional<Programada> agora;
        std::vector<Documento> docs;
        {
            std::lock_guard<std::mutex> g(m);
            if (falha && falha->vezes > 0) {
                agora = *falha;
                if (--falha->vezes == 0) falha.reset();
            }
            docs = documentos;
        }
        testing_tls::Resposta r = Responde(p, c, docs);
        {
            std::lock_guard<std::mutex> g(m);
            chamadas.push_back(c);
        }
        if (agora) {
            switch (agora->falha) {
            case Falha::FechaConexao: r.falha = testing_tls::Falha::Fecha; break;
            case Falha::Erro500: r = Xml("", 500); break;
            case Falha::RespostaVazia: r = Xml("", 200); break;
            case Falha::Demora:
                r.falha = testing_tls::Falha::Demora;
                r.segundos = agora->segundos;
                break;
            }
        }
        return r;
    }

    testing_tls::Resposta Responde(const testing_tls::Pedido& p, Chamada& c, const std::vector<Documento>& docs) {
        if (p.metodo != "POST" || p.alvo != kCaminho) return Xml("", 404);
        if (c.acao != kAcao) return Fault("SOAPAction desconhecida: " + c.acao);
        try {
            auto doc = xml::Documento::Le(p.corpo);
            xml::No corpo;
            for (const xml::No& f : doc.Raiz().Elementos())
                if (f.NomeLocal() == "Body") corpo = f;
            xml::No op = corpo ? corpo.Filho("ConsultaNotasDestinadas", "urn:U_SDM-ISDM") : xml::No();
            if (!op) return Fault("Operação não encontrada no envelope.");
            for (const xml::No& a : op.Elementos()) {
                c.parametros[std::string(a.NomeLocal())] = a.Texto();
                // The store reads its limit as an integer.
                if (a.NomeLocal() == "limit" &&
                    a.Atributo("type", "http://www.w3.org/2001/XMLSchema-instance").value_or("") != "xsd:int")
                    return Fault("Tipo do limite inválido.");
            }
        } catch (const std::exception& e) {
            return Fault(std::string("Envelope ilegível: ") + e.what());
        }
        auto par = [&](const char* n) { return c.parametros.count(n) ? c.parametros[n] : std::string(); };
        if (par("grupo") != opcoes.grupo) return Fault("Grupo não cadastrado: " + par("grupo"));
        const auto de = Dia(par("datainicial")), ate = Dia(par("datafinal"));
        if (!de || !ate) return Fault("Data inválida.");
        const auto chave = ChaveDaCondicao(par("customwhere"));
        if (!chave) return Fault("Condição não aceita: " + par("customwhere"));
        int limite = 0;
        try {
            limite = std::stoi(par("limit"));
        } catch (...) {
            return Fault("Limite inválido.");
        }
        std::string itens;
        int n = 0;
        for (const Documento& d : docs) {
            const auto emissao = Dia(d.dtemissao);
            if (d.docdestinatario != par("cnpj") || d.chave != *chave || !emissao || *emissao < *de || *emissao > *ate)
                continue;
            if (n++ >= limite) break;
            itens += "<item xsi:type=\"NS2:NFeStruct\"><chave xsi:type=\"xsd:string\">" + d.chave +
                     "</chave><situacao xsi:type=\"xsd:string\">" + Escapa(d.situacao) +
                     "</situacao><serie xsi:type=\"xsd:string\">" + d.serie +
                     "</serie><dtemissao xsi:type=\"xsd:string\">" + d.dtemissao +
                     "</dtemissao><docdestinatario xsi:type=\"xsd:string\">" + d.docdestinatario +
                     "</docdestinatario><cnpj xsi:type=\"xsd:string\">" + d.cnpj + "</cnpj><nnf xsi:type=\"xsd:int\">" +
                     std::to_string(d.nnf) + "</nnf></item>";
        }
        return Xml(std::string(kEnvelope) +
                   "<NS1:ConsultaNotasDestinadasResponse xmlns:NS1=\"urn:U_SDM-ISDM\" xmlns:NS2=\"urn:U_SDM\">"
                   "<return xsi:type=\"NS2:NFeStructArray\" SOAP-ENC:arrayType=\"NS2:NFeStruct[" +
                   std::to_string(n) + "]\">" + itens +
                   "</return></NS1:ConsultaNotasDestinadasResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>");
    }
};

FakeXmlStore::FakeXmlStore(Opcoes opcoes) : e_(std::make_unique<Estado>()) {
    e_->opcoes = std::move(opcoes);
    e_->servidor = std::make_unique<testing_tls::ServidorHttps>(
        e_->opcoes.pasta, "fake-xmlstore", [e = e_.get()](const testing_tls::Pedido& p) { return e->Atende(p); });
}

FakeXmlStore::~FakeXmlStore() { e_->servidor.reset(); }

std::string FakeXmlStore::Base() const { return "https://127.0.0.1:" + std::to_string(e_->servidor->Porta()); }
std::string FakeXmlStore::ArquivoCertificado() const { return e_->servidor->ArquivoCertificado(); }

void FakeXmlStore::DefineDocumento(Documento d) {
    std::lock_guard<std::mutex> g(e_->m);
    for (Documento& x : e_->documentos)
        if (x.chave == d.chave) {
            x = std::move(d);
            return;
        }
    e_->documentos.push_back(std::move(d));
}

void FakeXmlStore::Falhar(Falha falha, int vezes, int segundos) {
    std::lock_guard<std::mutex> g(e_->m);
    e_->falha = Estado::Programada{falha, vezes, segundos};
}

std::vector<Chamada> FakeXmlStore::Chamadas() const {
    std::lock_guard<std::mutex> g(e_->m);
    return e_->chamadas;
}

}  // namespace fake_xmlstore
