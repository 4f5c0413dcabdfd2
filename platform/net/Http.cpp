/*
 * Performs each HTTP request on a new libcurl handle and returns status and body, or throws EHttp
 * if no whole answer came. Get, Post and Envia all lead to Executa, which sets up the handle and
 * runs the transfer. Meanwhile libcurl calls Cabecalho for header lines and Acumula for body
 * chunks, and both record into one Recepcao that lives on Executa's stack. Executa then checks the
 * size cap, libcurl's result code and the completeness of the header lines, in that order.
 */
#include "platform/net/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string_view>
#include <mutex>

namespace net {

namespace {

// libcurl's global setup must come before the first handle; call_once runs it a single time even
// if several threads send their first request together.
void IniciaCurl() {
    static std::once_flag uma;
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What the callbacks of one request keep: the body under its cap, and whether the header
// lines of the final answer were read to their blank line.
struct Recepcao {
    CURL* curl = nullptr;
    const OpcoesHttp* opcoes = nullptr;
    std::string* corpo = nullptr;
    std::size_t limite = 0;  // 0: not known yet (the header lines decide it)
    bool excedeu = false;
    bool cabecalhosCompletos = false;
};

// Compares in lower case and by prefix, so "Application/PDF; name=x" counts as a PDF. An answer
// without a content type does not, and gets the text cap.
bool DeclaraPdf(CURL* c) {
    char* tipo = nullptr;
    if (curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &tipo) != CURLE_OK || !tipo) return false;
    std::string t(tipo);
    for (char& ch : t) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return t.rfind("application/pdf", 0) == 0;
}

// Receives the body chunk by chunk. Returning fewer bytes than were offered makes libcurl abort
// the transfer, and excedeu tells Executa that the cap was the cause.
std::size_t Acumula(char* dados, std::size_t tamanho, std::size_t n, void* destino) {
    auto* r = static_cast<Recepcao*>(destino);
    const std::size_t bytes = tamanho * n;
    // The cap is chosen at the first chunk, because the content type is known only once the header
    // lines are in. With the default options a PDF may reach 64 MB and other bodies 8 MB; max
    // keeps a PDF's cap from falling below the general one.
    if (r->limite == 0)
        r->limite = DeclaraPdf(r->curl) ? std::max(r->opcoes->limiteRespostaPdf, r->opcoes->limiteResposta)
                                        : r->opcoes->limiteResposta;
    // Compares with the room left, so no sum can overflow, and min keeps the subtraction from
    // wrapping below zero. With a cap of 100 and 90 bytes stored, a chunk of 10 fits and one of 11
    // is refused.
    if (bytes > r->limite - std::min(r->limite, r->corpo->size())) {
        r->excedeu = true;
        return 0;  // libcurl ends the transfer
    }
    r->corpo->append(dados, bytes);
    return bytes;
}

// Each header line of each answer (a "100 Continue" comes before the real one); the
// blank line closes the block. A connection closed before it is no answer at all.
std::size_t Cabecalho(char* dados, std::size_t tamanho, std::size_t n, void* destino) {
    auto* r = static_cast<Recepcao*>(destino);
    const std::size_t bytes = tamanho * n;
    const std::string_view linha(dados, bytes);
    // A new status line reopens the block. After "100 Continue" and its blank line the flag is
    // true, "HTTP/1.1 200 OK" clears it, and only that answer's own blank line sets it again.
    if (linha.rfind("HTTP/", 0) == 0) r->cabecalhosCompletos = false;
    else if (linha == "\r\n" || linha == "\n") r->cabecalhosCompletos = true;
    return bytes;
}

// libcurl's failure as the clerk reads it, and its class.
struct Falha {
    std::string motivo;
    MotivoHttp tipo = MotivoHttp::Outro;
};

// Returns a fragment without a capital or full stop, which Executa sets into its sentence. Entries
// that give only a text keep the class Outro.
Falha FalhaDe(CURLcode r, long tempoLimite) {
    switch (r) {
    case CURLE_OPERATION_TIMEDOUT:
        return {"o servidor não respondeu dentro do tempo limite de " + std::to_string(tempoLimite) + " s",
                MotivoHttp::TempoEsgotado};
    case CURLE_PEER_FAILED_VERIFICATION:
        return {"o certificado do servidor não é de confiança", MotivoHttp::Tls};
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
        return {"não foi possível estabelecer a conexão segura (TLS) com o servidor", MotivoHttp::Tls};
    case CURLE_COULDNT_CONNECT:
        return {"o servidor não aceitou a conexão", MotivoHttp::Recusada};
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return {"o endereço do servidor não foi encontrado"};
    case CURLE_URL_MALFORMAT:
        return {"o endereço do servidor é inválido"};
    case CURLE_UNSUPPORTED_PROTOCOL:
        return {"o protocolo não é HTTP nem HTTPS"};
    case CURLE_PARTIAL_FILE:
        return {"a conexão foi encerrada antes do fim da resposta"};
    case CURLE_GOT_NOTHING:
        return {"o servidor encerrou a conexão sem responder"};
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        return {"a conexão com o servidor foi interrompida"};
    case CURLE_WEIRD_SERVER_REPLY:
        return {"o servidor respondeu fora do protocolo HTTP"};
    case CURLE_BAD_CONTENT_ENCODING:
        return {"a resposta do servidor veio com uma compactação inválida"};
    default:
        return {"erro de comunicação (código " + std::to_string(int(r)) + ")"};
    }
}

// These deleters let unique_ptr free the handle and the header list on each way out of Executa,
// including its throws.
struct LiberaCurl {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct LiberaLista {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

std::string EnderecoSemConsulta(const std::string& url) {
    // The query goes first, so an "@" inside it cannot be taken for the end of the credentials.
    // From u:p@host/x?q=1 this leaves u:p@host/x, and the erase below leaves host/x.
    std::string sem = url.substr(0, url.find_first_of("?#"));
    // "user:password@" never reaches an error text either.
    auto esquema = sem.find("://");
    auto inicio = esquema == std::string::npos ? 0 : esquema + 3;
    auto arroba = sem.find('@', inicio);
    auto barra = sem.find('/', inicio);
    // An "@" after the first slash is part of the path and stays.
    if (arroba != std::string::npos && (barra == std::string::npos || arroba < barra))
        sem.erase(inicio, arroba + 1 - inicio);
    return sem;
}

// Uses a larger unit only for exact multiples, so the text is never rounded: 2048 gives "2 KB",
// 1536 gives "1536 bytes", and one and a half MB gives "1536 KB".
std::string TamanhoLegivel(std::size_t bytes) {
    if (bytes >= (std::size_t(1) << 20) && bytes % (std::size_t(1) << 20) == 0)
        return std::to_string(bytes >> 20) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

RespostaHttp ClienteHttp::Get(const std::string& url) const { return Executa(url, nullptr); }

RespostaHttp ClienteHttp::Post(const std::string& url, const std::string& corpo) const { return Executa(url, &corpo); }

RespostaHttp ClienteHttp::Envia(const std::string& metodo, const std::string& url, const std::string& corpo) const {
    if (metodo == "GET") return Executa(url, nullptr);
    if (metodo == "POST") return Executa(url, &corpo);
    return Executa(url, &corpo, metodo.c_str());
}

// A null corpo means GET; metodo has an effect only together with a body.
RespostaHttp ClienteHttp::Executa(const std::string& url, const std::string* corpo, const char* metodo) const {
    IniciaCurl();
    std::unique_ptr<CURL, LiberaCurl> c(curl_easy_init());
    if (!c) throw EHttp("Não foi possível iniciar a conexão HTTP.");
    std::unique_ptr<curl_slist, LiberaLista> lista;
    // "Expect:" keeps libcurl from holding a large body back for a "100 Continue".
    std::vector<std::string> linhas{"Expect:"};
    linhas.insert(linhas.end(), cabecalhos_.begin(), cabecalhos_.end());
    for (const auto& linha : linhas) {
        curl_slist* nova = curl_slist_append(lista.get(), linha.c_str());
        if (!nova) throw EHttp("Não foi possível iniciar a conexão HTTP.");
        // Once the list has an entry, append returns the same head again. Calling reset without
        // release would free the very list it is about to hold. Releasing only after the null
        // check keeps the old list owned if append fails.
        lista.release();
        lista.reset(nova);
    }
    RespostaHttp resposta;
    char erro[CURL_ERROR_SIZE] = {};
    CURL* h = c.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    // Only the two schemes the client speaks, also after a redirect (which it never follows).
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_VERBOSE, 0L);
    // Keeps libcurl from using signals for its timeouts, which matters in a program with threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 demands that the certificate carries the host's name; VERIFYPEER alone checks only who
    // issued it.
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!opcoes_.arquivoAutoridades.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, opcoes_.arquivoAutoridades.c_str());
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, opcoes_.tempoConexaoSegundos);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, opcoes_.tempoLimiteSegundos);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, lista.get());
    // The body is appended straight into resposta, and limite starts at 0 so that Acumula picks
    // the cap.
    Recepcao recepcao{h, &opcoes_, &resposta.corpo};
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, Acumula);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &recepcao);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, Cabecalho);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &recepcao);
    if (corpo) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        // libcurl keeps this pointer without copying, so the body must live until perform returns.
        // The explicit size below lets a body with zero bytes go out whole.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, corpo->data());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(corpo->size()));
        // Replaces only the method word; the POST setup above still sends the body, for a PUT as
        // well.
        if (metodo) curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, metodo);
    }
    CURLcode r = curl_easy_perform(h);
    // Must come before the test of r: a transfer stopped by Acumula also ends with an error code,
    // and would otherwise be reported as a general communication error.
    if (recepcao.excedeu)
        throw EHttp("A resposta de " + EnderecoSemConsulta(url) + " passou do limite de " +
                    TamanhoLegivel(recepcao.limite) + " e foi recusada.");
    if (r != CURLE_OK) {
        // The clerk reads the failure in Portuguese; libcurl's own text (it names the host
        // and the failure, never a header) goes along only as the detail for the log.
        const Falha f = FalhaDe(r, opcoes_.tempoLimiteSegundos);
        throw EHttp("Falha na comunicação com " + EnderecoSemConsulta(url) + ": " + f.motivo + ".", f.tipo,
                    erro[0] ? std::string(erro) : std::string(curl_easy_strerror(r)));
    }
    if (!recepcao.cabecalhosCompletos)
        throw EHttp("Falha na comunicação com " + EnderecoSemConsulta(url) +
                    ": a conexão foi encerrada antes do fim da resposta.");
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &resposta.status);
    return resposta;
}

}  // namespace net
