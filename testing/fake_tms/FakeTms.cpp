/*
 * Each TLS connection carries one HTTP request, which is read, checked, answered from the test's
 * script and closed. ServidorLoopback hands the connection to Atende, which collects the header
 * block; Conversa parses it and reads the body; Trata runs the checks and, when they pass,
 * Responde builds the answer. The registered units, scripted answers, behaviours and recorded
 * calls live in Estado behind one mutex, so requests are checked and answered one at a time while
 * network reads, writes and delays stay outside the lock. Units and scripts may be added while the
 * server is already running.
 */
#include "testing/fake_tms/FakeTms.h"

#include <openssl/ssl.h>

#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/net/SoapDocumento.h"
#include "platform/net/contract/Serializador.h"
#include "platform/xml/Xml.h"
#include "testing/tls/ServidorLoopback.h"

namespace fake_tms {

namespace {

// Upper bound for Content-Length, inclusive: 8 << 20 is 8388608 bytes, so 8388608 is accepted and
// 8388609 is answered with 400.
constexpr std::size_t kLimiteCorpo = std::size_t(8) << 20;
constexpr const char* kCaminhoBase = "/ZIZ.WebService";

std::string Minusculas(std::string s) {
    // The cast matters because tolower is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Trims spaces and tabs at both ends. Text made only of them gives an empty string, and that case
// must return early because i would be npos in the substr below.
std::string Apara(const std::string& s) {
    const auto i = s.find_first_not_of(" \t");
    if (i == std::string::npos) return {};
    return s.substr(i, s.find_last_not_of(" \t") - i + 1);
}

std::string SemAspas(std::string s) {
    s = Apara(s);
    // The size test keeps a lone quote from counting as both the opening and the closing one; it
    // is returned unchanged.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

// What the service answers: the HTTP status, its content type and the body.
struct Saida {
    int status = 200;
    std::string tipo;
    std::string corpo;
    // Seconds to wait before the answer is written; Conversa does the waiting, after the lock is
    // released.
    int atraso = 0;
};

const char* Envelope(bool soap12) { return soap12 ? net::kEnvelopeSoap12 : net::kEnvelopeSoap11; }

std::string TipoSoap(bool soap12) { return soap12 ? "application/soap+xml; charset=utf-8" : "text/xml; charset=utf-8"; }

// Builds a fault in the shape of the request's SOAP version. SOAP 1.1 writes codigo as given,
// while SOAP 1.2 renames it: "Client" becomes s:Sender and "Server" becomes s:Receiver. The text
// is escaped because it can quote what the client sent, such as an unknown action.
Saida Falha(bool soap12, const std::string& codigo, const std::string& texto) {
    std::string corpo = "<s:Envelope xmlns:s=\"" + std::string(Envelope(soap12)) + "\"><s:Body><s:Fault>";
    if (soap12)
        corpo += "<s:Code><s:Value>s:" + std::string(codigo == "Client" ? "Sender" : "Receiver") +
                 "</s:Value></s:Code><s:Reason><s:Text xml:lang=\"pt-BR\">" + net::EscapaTextoXml(texto) + "</s:Text></s:Reason>";
    else
        corpo += "<faultcode>s:" + codigo + "</faultcode><faultstring xml:lang=\"pt-BR\">" + net::EscapaTextoXml(texto) +
                 "</faultstring>";
    corpo += "</s:Fault></s:Body></s:Envelope>";
    return {500, TipoSoap(soap12), corpo};
}

}  // namespace

// State shared by the server's callback and the public methods. The mutex guards the maps and the
// call list; parar is atomic because the delay loop reads it without the lock, and opcoes is set
// before the server exists and not written afterwards.
struct FakeTms::Estado {
    Opcoes opcoes;
    std::atomic<bool> parar{false};
    mutable std::mutex m;
    // Holds plain pointers, so each registered unit must outlive the fake.
    std::map<std::string, const net::contrato::Registro*> unidades;
    std::map<std::string, Resposta> respostas;
    std::map<std::pair<std::string, std::string>, Comportamento> comportamentos;
    std::vector<std::shared_ptr<const Chamada>> chamadas;

    // Picks the answer for a request that passed the checks and writes it. Called from Trata with
    // m held, so neither a behaviour nor preenche may call a FakeTms method that takes the lock:
    // the mutex is not recursive and the thread would wait for itself.
    Saida Responde(const net::contrato::Registro& unidade, const net::contrato::Operacao& op, bool soap12,
                   const Chamada& c) {
        Resposta r;
        // An answer scripted by operation name wins over the endpoint's behaviour; with neither, r
        // keeps its defaults, code 200 and "Sucesso".
        if (auto it = respostas.find(op.nome); it != respostas.end()) r = it->second;
        else if (auto f = comportamentos.find({c.servico, op.nome}); f != comportamentos.end()) r = f->second(c);
        if (r.tipo == Tipo::Falha) return Falha(soap12, "Server", r.texto);
        if (r.tipo == Tipo::Http500)
            return {500, "text/html; charset=utf-8", "<html><body><h1>Erro de servidor no aplicativo.</h1></body></html>"};
        if (r.tipo == Tipo::NaoXml) return {200, TipoSoap(soap12), "Serviço indisponível {"};
        // For SemObjeto this stays a default Valor, and preenche is not run.
        net::contrato::Valor resultado;
        if (r.tipo != Tipo::SemObjeto) {
            auto envelope = net::contrato::Objeto::Novo(unidade, op.resultado.nome);
            envelope->DefineInteiro("CodigoMensagem", r.codigo);
            envelope->DefineTexto("DataRetorno", r.dataRetorno);
            envelope->DefineTexto("Mensagem", r.mensagem);
            envelope->DefineBooleano("Status", r.status);
            // Runs after the four standard fields are set, so a test can also replace them here.
            if (r.preenche) r.preenche(*envelope, unidade);
            resultado = net::contrato::DeObjeto(std::move(envelope));
        }
        std::string corpo = "<s:Envelope xmlns:s=\"" + std::string(Envelope(soap12)) + "\"><s:Body>" +
                            net::contrato::EscreveResposta(unidade, op, resultado) + "</s:Body></s:Envelope>";
        // The cut comes before Conversa computes Content-Length, so a 600-byte envelope travels as
        // a complete HTTP body of 300 bytes and only the XML is broken.
        if (r.tipo == Tipo::Cortada) corpo.resize(corpo.size() / 2);
        return {200, TipoSoap(soap12), corpo, r.tipo == Tipo::Lenta ? r.segundos : 0};
    }

    // The checks of one request, in the order the service makes them.
    Saida Trata(Chamada& c) {
        const std::string prefixo = std::string(kCaminhoBase) + "/";
        // rfind with position 0 is a prefix test. "/ZIZ.WebService/Cargas.svc" leaves "Cargas.svc"
        // as the key; the match is exact, including case.
        const auto u = c.caminho.rfind(prefixo, 0) == 0 ? unidades.find(c.caminho.substr(prefixo.size())) : unidades.end();
        if (u == unidades.end()) {
            c.recusa = "endereço desconhecido " + c.caminho;
            return {404, "text/html; charset=utf-8", "<html><body>Endpoint não encontrado.</body></html>"};
        }
        c.servico = u->first;
        const net::contrato::Registro& unidade = *u->second;
        if (c.metodo != "POST") {
            c.recusa = "método " + c.metodo;
            return {405, "text/html; charset=utf-8", "<html><body>Método não permitido.</body></html>"};
        }
        // The content type says the version; SOAP 1.2 carries the action in it.
        const std::string tipo = Minusculas(c.tipoConteudo);
        std::string acao;
        bool soap12 = false;
        std::string charset;
        std::vector<std::string> partes;
        // Splits the content type at each ';'. "text/xml; charset=utf-8" has 23 characters: the
        // first pass takes "text/xml" and sets i to 9, the second finds no ';', takes
        // "charset=utf-8" and sets i to 24, which ends the loop. An empty header still gives one
        // empty part.
        for (std::size_t i = 0; i <= c.tipoConteudo.size();) {
            const auto j = std::min(c.tipoConteudo.find(';', i), c.tipoConteudo.size());
            partes.push_back(Apara(c.tipoConteudo.substr(i, j - i)));
            i = j + 1;
        }
        // Starts at 1 because part 0 is the media type. Names are compared in lower case, but the
        // action keeps its case for the registry lookup.
        for (std::size_t k = 1; k < partes.size(); ++k) {
            const auto igual = partes[k].find('=');
            if (igual == std::string::npos) continue;
            const std::string nome = Minusculas(Apara(partes[k].substr(0, igual)));
            const std::string valor = SemAspas(partes[k].substr(igual + 1));
            if (nome == "charset") charset = Minusculas(valor);
            if (nome == "action") acao = valor;
        }
        const std::string midia = Minusculas(partes.empty() ? std::string() : partes[0]);
        if (midia == "application/soap+xml") {
            soap12 = true;
        } else if (midia == "text/xml") {
            // For SOAP 1.1 the action comes from the SOAPAction header, usually quoted, and
            // replaces any action parameter found in the content type.
            acao = SemAspas(c.soapAction);
        } else {
            c.recusa = "tipo de conteúdo " + c.tipoConteudo;
            return {415, "text/plain; charset=utf-8",
                    "Não é possível processar a mensagem: o tipo de conteúdo '" + c.tipoConteudo + "' não é o esperado."};
        }
        // A missing charset leaves the string empty and is refused here too.
        if (charset != "utf-8") {
            c.recusa = "codificação " + charset;
            return {415, "text/plain; charset=utf-8", "A codificação '" + charset + "' não é a esperada (utf-8)."};
        }
        try {
            const xml::Documento d = xml::Documento::Le(c.corpo);
            const xml::No raiz = d.Raiz();
            // The namespace expected of the root follows from the content type, so a SOAP 1.1
            // envelope sent as application/soap+xml is refused before its action is looked up.
            if (!raiz.E("Envelope", Envelope(soap12))) {
                c.recusa = "envelope em " + raiz.EspacoNomes();
                return Falha(soap12, "VersionMismatch",
                             "A versão do envelope (" + raiz.EspacoNomes() + ") não é a do tipo de conteúdo.");
            }
            c.versao = soap12 ? "1.2" : "1.1";
            const net::contrato::Operacao* op = unidade.OperacaoDaAcao(acao);
            if (!op) {
                c.recusa = "ação " + acao;
                return Falha(soap12, "Client", "A mensagem com a ação '" + acao +
                                                   "' não pode ser processada no receptor (ActionNotSupported).");
            }
            c.operacao = op->nome;
            const xml::No token = raiz.Filho("Header", Envelope(soap12)).Filho("Token", "Token");
            c.token = token.Texto();
            // The element is tested apart from its text, so a request without a Token is refused
            // even when the configured token is empty.
            if (!token || c.token != opcoes.token) {
                c.recusa = token ? "token errado" : "sem token";
                return Falha(soap12, "Client", "Token de acesso inválido ou ausente.");
            }
            const xml::No corpo = raiz.Filho("Body", Envelope(soap12));
            const auto elementos = corpo.Elementos();
            // The body must hold exactly one element, named after the operation and in the
            // service's namespace. The size test comes first so that elementos[0] exists.
            if (elementos.size() != 1 || !elementos[0].E(op->nome, unidade.Servico().espaco)) {
                c.recusa = "corpo sem o elemento " + op->nome;
                return Falha(soap12, "Client", "O corpo da mensagem não é a chamada de " + op->nome + ".");
            }
            c.parametros = net::contrato::LeParametros(unidade, *op, elementos[0]);
            return Responde(unidade, *op, soap12, c);
        } catch (const xml::EXml& e) {
            c.recusa = e.what();
            return Falha(soap12, "Client", std::string("A mensagem não pôde ser lida: ") + e.what());
        } catch (const net::contrato::EContrato& e) {
            c.recusa = e.what();
            // Responde also runs inside this try, so the parameters may already be filled;
            // clearing them keeps the rule that a refused call carries none.
            c.parametros.clear();
            return Falha(soap12, "Client",
                         std::string("O formatador gerou uma exceção ao desserializar a mensagem: ") + e.what());
        }
    }

    // Reads until the blank line that ends the headers. The loop condition sets fim and ok
    // together: when it ends with ok true, fim is the position of that blank line; when LeMais
    // fails first, the connection ends without an answer or a record.
    void Atende(SSL* ssl) {
        std::string buffer;
        std::size_t fim;
        bool ok = true;
        while ((fim = buffer.find("\r\n\r\n")) == std::string::npos && (ok = testing_tls::LeMais(ssl, buffer)))
            if (buffer.size() > 65536) return;  // header lines without end: the connection is dropped
        if (ok) Conversa(ssl, buffer, fim);
    }

    void Conversa(SSL* ssl, std::string& buffer, std::size_t fim) {
        auto c = std::make_shared<Chamada>();
        const std::string cabecalho = buffer.substr(0, fim);
        // Drops the headers and their four-byte terminator; what remains is the start of the body,
        // which may have arrived in the same read.
        buffer.erase(0, fim + 4);
        std::size_t tamanho = 0;
        bool tamanhoValido = true;
        std::size_t i = 0;
        bool primeira = true;
        while (i < cabecalho.size()) {
            const auto j = cabecalho.find("\r\n", i);
            const std::string linha = cabecalho.substr(i, j == std::string::npos ? std::string::npos : j - i);
            // The request line is split at its first two spaces: "POST /ZIZ.WebService/NFe.svc
            // HTTP/1.1" gives the method "POST" and the path "/ZIZ.WebService/NFe.svc". Missing
            // spaces leave the fields empty, and Trata then refuses the path.
            if (primeira) {
                const auto a = linha.find(' ');
                const auto b = linha.find(' ', a == std::string::npos ? a : a + 1);
                if (a != std::string::npos) c->metodo = linha.substr(0, a);
                if (a != std::string::npos && b != std::string::npos) c->caminho = linha.substr(a + 1, b - a - 1);
                primeira = false;
            } else {
                const auto dois = linha.find(':');
                const std::string nome = Minusculas(linha.substr(0, dois));
                const std::string valor = dois == std::string::npos ? "" : Apara(linha.substr(dois + 1));
                if (nome == "content-length") {
                    const auto [p, erro] = std::from_chars(valor.data(), valor.data() + valor.size(), tamanho);
                    // The whole value must be digits: "12a" stops before the end and an empty
                    // value is an error, so both are invalid. Without the header, tamanho stays 0
                    // and the body is empty.
                    tamanhoValido = erro == std::errc() && p == valor.data() + valor.size() && tamanho <= kLimiteCorpo;
                }
                if (nome == "content-type") c->tipoConteudo = valor;
                if (nome == "soapaction") c->soapAction = valor;
            }
            if (j == std::string::npos) break;
            i = j + 2;
        }
        Saida s;
        if (!tamanhoValido) {
            c->recusa = "Content-Length inválido";
            s = {400, "text/plain; charset=utf-8", "Pedido inválido."};
        } else {
            // Waits for the rest of the body before taking the lock, so a slow client does not
            // hold up others. If the connection ends early, the body is whatever arrived.
            while (buffer.size() < tamanho && testing_tls::LeMais(ssl, buffer)) {
            }
            c->corpo = buffer.substr(0, tamanho);
            std::lock_guard<std::mutex> g(m);
            try {
                s = Trata(*c);
            } catch (const std::exception& e) {
                // A scripted answer the writer refuses, or any other fault of the fake itself:
                // the test sees it in the record, the client an HTTP 500.
                c->recusa = std::string("falha do próprio serviço: ") + e.what();
                s = {500, "text/plain; charset=utf-8", "Erro interno."};
            }
            // Recorded before the answer is written, so a client that has its response will find
            // the call in Chamadas. The record is not changed after this point.
            chamadas.push_back(c);
        }
        // Twenty steps of 50 ms make one second, so the default 3 seconds take 60 steps. Short
        // steps let the destructor cut the wait through parar.
        for (int passo = 0; passo < s.atraso * 20 && !parar; ++passo)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        static const std::map<int, const char*> razoes{{200, "OK"}, {400, "Bad Request"}, {404, "Not Found"},
                                                       {405, "Method Not Allowed"}, {415, "Unsupported Media Type"},
                                                       {500, "Internal Server Error"}};
        // razoes.at throws for a status without an entry, so a new status in Trata or Responde
        // needs its reason phrase in the map. Content-Length counts bytes, which is what size()
        // gives for UTF-8 text.
        const std::string http = "HTTP/1.1 " + std::to_string(s.status) + " " + razoes.at(s.status) +
                                 "\r\nContent-Type: " + s.tipo + "\r\nContent-Length: " + std::to_string(s.corpo.size()) +
                                 "\r\nConnection: close\r\n\r\n" + s.corpo;
        testing_tls::EscreveTudo(ssl, http);
    }

    // Last: its thread serves from the moment it is made.
    std::unique_ptr<testing_tls::ServidorLoopback> servidor;
};

Resposta Recusa(int codigo, std::string mensagem) {
    Resposta r;
    r.codigo = codigo;
    r.mensagem = std::move(mensagem);
    r.status = false;
    return r;
}

// The options must be in place before the server is made, since it needs the folder and may call
// Atende at once. The callback holds a raw pointer to Estado, which owns the server.
FakeTms::FakeTms(Opcoes opcoes) : e_(std::make_unique<Estado>()) {
    e_->opcoes = std::move(opcoes);
    e_->servidor = std::make_unique<testing_tls::ServidorLoopback>(e_->opcoes.pasta, "fake-tms",
                                                                    [e = e_.get()](SSL* ssl) { e->Atende(ssl); });
}

// The flag goes up first so that a delayed answer stops waiting; then the server is destroyed
// while the state its callback uses is still whole.
FakeTms::~FakeTms() {
    e_->parar = true;
    e_->servidor.reset();
}

void FakeTms::Registra(const std::string& servico, const net::contrato::Registro& unidade) {
    std::lock_guard<std::mutex> g(e_->m);
    // Registering the same service name again replaces its unit.
    e_->unidades[servico] = &unidade;
}

std::string FakeTms::Base() const { return "https://127.0.0.1:" + std::to_string(e_->servidor->Porta()) + kCaminhoBase; }
std::string FakeTms::ArquivoCertificado() const { return e_->servidor->ArquivoCertificado(); }
const std::string& FakeTms::Token() const { return e_->opcoes.token; }

void FakeTms::DefineResposta(const std::string& operacao, Resposta resposta) {
    std::lock_guard<std::mutex> g(e_->m);
    // The key is the operation name alone, so the answer applies to that operation under any
    // registered service, and it stays in force until replaced.
    e_->respostas[operacao] = std::move(resposta);
}

void FakeTms::DefineComportamento(const std::string& servico, const std::string& operacao, Comportamento comportamento) {
    std::lock_guard<std::mutex> g(e_->m);
    e_->comportamentos[{servico, operacao}] = std::move(comportamento);
}

// Returns a copy of the list; the records themselves are shared, so they remain valid after the
// fake is gone.
std::vector<std::shared_ptr<const Chamada>> FakeTms::Chamadas() const {
    std::lock_guard<std::mutex> g(e_->m);
    return e_->chamadas;
}

}  // namespace fake_tms
