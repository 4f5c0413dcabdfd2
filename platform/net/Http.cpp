#include "platform/net/Http.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace net {

namespace {

void IniciaCurl() {
    static std::once_flag uma;
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t Acumula(char* dados, std::size_t tamanho, std::size_t n, void* destino) {
    static_cast<std::string*>(destino)->append(dados, tamanho * n);
    return tamanho * n;
}

struct LiberaCurl {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct LiberaLista {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

std::string EnderecoSemConsulta(const std::string& url) {
    std::string sem = url.substr(0, url.find_first_of("?#"));
    // "user:password@" never reaches an error text either.
    auto esquema = sem.find("://");
    auto inicio = esquema == std::string::npos ? 0 : esquema + 3;
    auto arroba = sem.find('@', inicio);
    auto barra = sem.find('/', inicio);
    if (arroba != std::string::npos && (barra == std::string::npos || arroba < barra))
        sem.erase(inicio, arroba + 1 - inicio);
    return sem;
}

RespostaHttp ClienteHttp::Get(const std::string& url) const { return Executa(url, nullptr); }

RespostaHttp ClienteHttp::Post(const std::string& url, const std::string& corpo) const { return Executa(url, &corpo); }

RespostaHttp ClienteHttp::Envia(const std::string& metodo, const std::string& url, const std::string& corpo) const {
    if (metodo == "GET") return Executa(url, nullptr);
    if (metodo == "POST") return Executa(url, &corpo);
    return Executa(url, &corpo, metodo.c_str());
}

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
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!opcoes_.arquivoAutoridades.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, opcoes_.arquivoAutoridades.c_str());
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, opcoes_.tempoConexaoSegundos);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, opcoes_.tempoLimiteSegundos);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, lista.get());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, Acumula);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &resposta.corpo);
    if (corpo) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, corpo->data());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(corpo->size()));
        if (metodo) curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, metodo);
    }
    CURLcode r = curl_easy_perform(h);
    if (r != CURLE_OK) {
        // libcurl's text names the host and the failure; it never holds a header.
        std::string motivo = erro[0] ? erro : curl_easy_strerror(r);
        throw EHttp("Falha na comunicação com " + EnderecoSemConsulta(url) + ": " + motivo);
    }
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &resposta.status);
    return resposta;
}

}  // namespace net
