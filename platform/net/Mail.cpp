/*
 * Composes a UTF-8 mail message and delivers it over SMTP with libcurl, throwing EMail with a text
 * for the user when that fails. Enviar cleans and checks its input, joins header lines and body
 * into one string, sets up an encrypted connection and lets libcurl pull the string through Le.
 * Values placed in header lines lose their line breaks first, since a break there would start
 * another header. The CA file and time limit come from options shared by the whole process and
 * read at each send.
 */
#include "platform/net/Mail.h"

#include <curl/curl.h>

#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>

#include "platform/core/Text.h"

namespace net {

namespace {

// The one shared set of options, created at first use. Access takes no lock, so a change must not
// overlap a send on another thread.
OpcoesSmtp& Opcoes() {
    static OpcoesSmtp opcoes;
    return opcoes;
}

// At most `limite` bytes, never ending inside a UTF-8 character.
std::string Corta(const std::string& s, std::size_t limite = kLimiteTexto) {
    if (s.size() <= limite) return s;
    // s[n] is the first byte to be dropped. While it is a UTF-8 continuation byte the cut moves
    // back to the character's lead byte, which is dropped too: "aé" is 61 C3 A9, and a limit of 2
    // gives "a".
    std::size_t n = limite;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return s.substr(0, n);
}

// Splits at ";" or "," and skips empty entries, so "a;,b" gives two. After the last piece ini
// becomes size + 1, which ends the loop.
std::vector<std::string> Enderecos(const std::string& lista) {
    std::vector<std::string> out;
    std::size_t ini = 0;
    while (ini <= lista.size()) {
        std::size_t fim = lista.find_first_of(";,", ini);
        if (fim == std::string::npos) fim = lista.size();
        std::string e = core::Trim(SemQuebras(lista.substr(ini, fim - ini)));
        if (!e.empty()) out.push_back(e);
        ini = fim + 1;
    }
    return out;
}

bool Ascii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// Turns three bytes into four characters and pads the remainder: "Ma" gives "TWE=" and "M" gives
// "TQ==". The unsigned char casts keep bytes from 0x80 up from turning negative and spoiling the
// shifts.
std::string Base64(const std::string& in) {
    static const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        unsigned v = (unsigned char)in[i] << 16 | (unsigned char)in[i + 1] << 8 | (unsigned char)in[i + 2];
        out += {t[v >> 18], t[(v >> 12) & 63], t[(v >> 6) & 63], t[v & 63]};
    }
    if (i + 1 == in.size()) {
        unsigned v = (unsigned char)in[i] << 16;
        out += {t[v >> 18], t[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == in.size()) {
        unsigned v = (unsigned char)in[i] << 16 | (unsigned char)in[i + 1] << 8;
        out += {t[v >> 18], t[(v >> 12) & 63], t[(v >> 6) & 63], '='};
    }
    return out;
}

// A header value outside ASCII as an encoded word (RFC 2047).
std::string Cabecalho(const std::string& s) { return Ascii(s) ? s : "=?UTF-8?B?" + Base64(s) + "?="; }

// Every line end (CR, LF or CR LF) as CR LF, as SMTP wants it.
std::string LinhasSmtp(const std::string& corpo) {
    std::string out;
    out.reserve(corpo.size() + 16);
    for (std::size_t i = 0; i < corpo.size(); ++i) {
        char c = corpo[i];
        if (c == '\r') {
            out += "\r\n";
            // Skips the LF of a CR LF pair so that it counts as one line end.
            if (i + 1 < corpo.size() && corpo[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::string DataRfc() {
    std::time_t agora = std::time(nullptr);
    std::tm tm{};
    // Uses UTC, which is what makes the fixed "+0000" in the format correct.
    gmtime_r(&agora, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S +0000", &tm);
    return buf;
}

struct Leitura {
    const std::string* texto;
    std::size_t pos = 0;
};

// Hands libcurl the next piece of the message, at most size * n bytes, and moves the position on.
// At the end it returns 0, which tells libcurl that the message is complete.
size_t Le(char* buf, size_t size, size_t n, void* p) {
    auto* l = static_cast<Leitura*>(p);
    std::size_t resta = l->texto->size() - l->pos;
    std::size_t k = std::min(resta, size * n);
    std::memcpy(buf, l->texto->data() + l->pos, k);
    l->pos += k;
    return k;
}

void IniciaCurl() {
    static std::once_flag uma;
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Codes with a clear cause get a fixed text. Others use detalhe, libcurl's error buffer, or
// libcurl's general text when the buffer is empty; detalhe must not be null.
std::string Falha(CURLcode rc, const char* detalhe) {
    switch (rc) {
        case CURLE_USE_SSL_FAILED:
            return "O servidor de e-mail não oferece conexão segura (TLS). A mensagem não foi enviada.";
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
            return "O certificado do servidor de e-mail não foi reconhecido. A mensagem não foi enviada.";
        case CURLE_LOGIN_DENIED:
            return "O servidor de e-mail recusou o usuário ou a senha. A mensagem não foi enviada.";
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_OPERATION_TIMEDOUT:
            return "Não foi possível conectar ao servidor de e-mail. A mensagem não foi enviada.";
        // libcurl reads the server's answers itself and refuses them past its own cap
        // (a few hundred KB), so an endless answer ends here too.
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_WEIRD_SERVER_REPLY:
            return "O servidor de e-mail deu uma resposta interrompida, ilegível ou grande demais. A mensagem não "
                   "foi enviada.";
        default: break;
    }
    std::string texto = "Falha ao enviar o e-mail: ";
    texto += *detalhe ? detalhe : curl_easy_strerror(rc);
    return texto;
}

}  // namespace

void DefineOpcoesSmtp(const OpcoesSmtp& opcoes) { Opcoes() = opcoes; }
// Returns the shared object itself, so a reference kept by a caller shows later changes.
const OpcoesSmtp& OpcoesSmtpAtuais() { return Opcoes(); }

// Breaks are removed, not replaced by a space: "a", CR LF, "b" becomes "ab".
std::string SemQuebras(const std::string& texto) {
    std::string out;
    out.reserve(texto.size());
    for (char c : texto)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

std::string JuntaEnderecos(const std::vector<std::string>& enderecos, std::size_t limite) {
    std::string out;
    for (const std::string& bruto : enderecos) {
        std::string e = core::Trim(SemQuebras(bruto));
        if (e.empty()) continue;
        // Counts the ";" too and stops at the first address that does not fit, even if a later one
        // would. With a limit of 10, "ana", "bruno" and "eva" give "ana;bruno;".
        if (out.size() + e.size() + 1 > limite) break;
        out += e + ";";
    }
    return out;
}

// Input problems throw before any connection is made. The unnamed parameters are ignored.
void Enviar(const std::string& servidor, int /*pop3*/, const std::string& remetente, int prioridade,
            int confirmacaoLeitura, const std::string& tipoConteudo, int conexaoSegura, int autentica,
            const std::string& corpo, const std::string& anexo, const std::string& assunto,
            const std::string& destinatarios, const std::string& copia, const std::string& usuario,
            const std::string& senha, const std::string& responderPara, int porta, const std::string& /*servidorPop*/,
            const std::string& /*senhaPop*/) {
    const std::string host = core::Trim(SemQuebras(Corta(servidor)));
    const std::string de = core::Trim(SemQuebras(Corta(remetente)));
    if (host.empty()) throw EMail("O servidor de e-mail (SMTP) da empresa não está configurado.");
    if (de.empty()) throw EMail("O endereço de e-mail de envio da empresa não está configurado.");
    if (!anexo.empty()) throw EMail("O envio de anexos por e-mail não é suportado.");
    // Whole addresses only: a cut address would reach somebody else.
    const std::vector<std::string> para = Enderecos(JuntaEnderecos(Enderecos(destinatarios)));
    // The list is split, joined under the size cap and split again, which leaves only whole
    // addresses within the cap. Unlike the recipients, the copies may be empty.
    const std::vector<std::string> cc = Enderecos(JuntaEnderecos(Enderecos(copia)));
    if (para.empty()) throw EMail("A mensagem não tem destinatários.");

    std::string juntos;
    for (auto& e : para) juntos += (juntos.empty() ? "" : ", ") + e;
    std::string copias;
    for (auto& e : cc) copias += (copias.empty() ? "" : ", ") + e;
    std::string tipo = core::Trim(SemQuebras(Corta(tipoConteudo)));
    if (tipo.empty()) tipo = "text/plain";
    const std::string resposta = core::Trim(SemQuebras(Corta(responderPara)));

    std::string mensagem = "Date: " + DataRfc() + "\r\nFrom: " + de + "\r\nTo: " + juntos + "\r\n";
    if (!copias.empty()) mensagem += "Cc: " + copias + "\r\n";
    // Left out when it equals the sender, because replies go to the From address anyway.
    if (!resposta.empty() && resposta != de) mensagem += "Reply-To: " + resposta + "\r\n";
    // The cut comes before the encoding, so it cannot fall inside an encoded word.
    mensagem += "Subject: " + Cabecalho(SemQuebras(Corta(assunto))) + "\r\n";
    if (prioridade > 1) mensagem += "X-Priority: 1\r\n";
    if (confirmacaoLeitura != 0) mensagem += "Disposition-Notification-To: " + de + "\r\n";
    // The empty line ends the header lines. The body goes out as raw UTF-8, hence 8bit.
    mensagem += "MIME-Version: 1.0\r\nContent-Type: " + tipo +
                "; charset=UTF-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n" + LinhasSmtp(corpo) + "\r\n";

    IniciaCurl();
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) throw EMail("Não foi possível preparar o envio do e-mail.");
    CURL* c = curl.get();
    const bool tlsDireto = conexaoSegura == 1;
    // A positive port is kept; otherwise direct TLS uses 465 and STARTTLS uses 587.
    const int p = porta > 0 ? porta : (tlsDireto ? 465 : 587);
    const std::string url = std::string(tlsDireto ? "smtps://" : "smtp://") + host + ":" + std::to_string(p);
    char erro[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    // Never in clear: STARTTLS is required when the connection does not start with TLS.
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!Opcoes().arquivoAutoridades.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, Opcoes().arquivoAutoridades.c_str());
    curl_easy_setopt(c, CURLOPT_TIMEOUT, Opcoes().tempoLimiteSegundos);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    const std::string conta = core::Trim(SemQuebras(Corta(usuario)));
    // Only cut to the cap, not trimmed, since spaces at the ends may belong to the password.
    const std::string chave = Corta(senha);
    if (autentica == 1) {
        curl_easy_setopt(c, CURLOPT_USERNAME, conta.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, chave.c_str());
    }
    const std::string from = "<" + de + ">";
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
    // The server delivers by this envelope list and not by the To and Cc lines, so the copies must
    // be in it as well.
    struct curl_slist* rcpt = nullptr;
    for (auto* lista : {&para, &cc})
        for (auto& e : *lista) rcpt = curl_slist_append(rcpt, ("<" + e + ">").c_str());
    // libcurl does not copy the list, so it has to stay alive until perform returns.
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> guarda(rcpt, curl_slist_free_all);
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
    Leitura leitura{&mensagem};
    curl_easy_setopt(c, CURLOPT_READFUNCTION, Le);
    curl_easy_setopt(c, CURLOPT_READDATA, &leitura);
    // Makes libcurl send a message, reading it through Le.
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);

    CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK) throw EMail(Falha(rc, erro));
}

}  // namespace net
