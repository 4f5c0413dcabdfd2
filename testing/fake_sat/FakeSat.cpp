#include "testing/fake_sat/FakeSat.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace fake_sat {

namespace {

std::string Minusculo(std::string s) {
    for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Decodifica(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::vector<std::string> Divide(const std::string& s, const std::string& sep) {
    std::vector<std::string> partes;
    std::size_t inicio = 0;
    for (;;) {
        auto p = s.find(sep, inicio);
        partes.push_back(s.substr(inicio, p - inicio));
        if (p == std::string::npos) return partes;
        inicio = p + sep.size();
    }
}

// The value of a "name=value" line of a TX2 text.
std::string Linha(const std::string& texto, const std::string& nome) {
    for (auto l : Divide(texto, "\n")) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (Minusculo(l).rfind(Minusculo(nome) + "=", 0) == 0) return l.substr(nome.size() + 1);
    }
    return {};
}

}  // namespace

std::string Requisicao::Parametro(const std::string& nome) const {
    for (const auto& par : Divide(consulta, "&")) {
        auto igual = par.find('=');
        std::string n = igual == std::string::npos ? par : par.substr(0, igual);
        if (Minusculo(n) == Minusculo(nome)) return igual == std::string::npos ? "" : Decodifica(par.substr(igual + 1));
    }
    return {};
}

struct FakeSat::Estado {
    Opcoes opcoes;
    int fd = -1;
    int porta = 0;
    std::atomic<bool> parar{false};
    std::thread thread;
    mutable std::mutex m;
    std::vector<Requisicao> requisicoes;
    std::map<std::string, std::deque<std::string>> roteiros;
    std::map<std::string, std::string> statusEnvio;
    std::map<std::string, CFe> cfes;  // by integration id
    long proximo = 1;

    bool Le(int c, std::string& buffer) {
        pollfd pf{c, POLLIN, 0};
        if (::poll(&pf, 1, 5000) <= 0) return false;
        char b[8192];
        const auto n = ::read(c, b, sizeof b);
        if (n <= 0) return false;
        buffer.append(b, std::size_t(n));
        return true;
    }

    bool LeRequisicao(int c, Requisicao& r) {
        std::string buffer;
        std::size_t fim;
        while ((fim = buffer.find("\r\n\r\n")) == std::string::npos)
            if (!Le(c, buffer)) return false;
        auto linhas = Divide(buffer.substr(0, fim), "\r\n");
        buffer.erase(0, fim + 4);
        auto partes = Divide(linhas[0], " ");
        if (partes.size() < 2) return false;
        r.metodo = partes[0];
        auto q = partes[1].find('?');
        r.caminho = partes[1].substr(0, q);
        r.consulta = q == std::string::npos ? "" : partes[1].substr(q + 1);
        std::size_t tamanho = 0;
        for (std::size_t i = 1; i < linhas.size(); ++i) {
            auto dp = linhas[i].find(':');
            if (dp == std::string::npos) continue;
            const std::string nome = Minusculo(linhas[i].substr(0, dp));
            std::string valor = linhas[i].substr(dp + 1);
            while (!valor.empty() && valor.front() == ' ') valor.erase(0, 1);
            if (nome == "content-length") tamanho = std::stoul(valor);
            if (nome == "cookie" && valor.rfind("ManagerAPIWeb=", 0) == 0) {
                valor.erase(0, 14);
                if (!valor.empty() && valor.back() == ';') valor.pop_back();
                for (const auto& par : Divide(valor, "&"))
                    if (auto igual = par.find('='); igual != std::string::npos)
                        r.cookie[par.substr(0, igual)] = Decodifica(par.substr(igual + 1));
            }
        }
        while (buffer.size() < tamanho)
            if (!Le(c, buffer)) return false;
        r.corpo = buffer.substr(0, tamanho);
        r.texto = Decodifica(r.corpo);
        for (const char* k : {"cnpj", "grupo", "usuario", "senha"})
            if (r.cookie[k].empty()) return true;
        r.cookieValido = true;
        return true;
    }

    std::string Responde(const Requisicao& r) {
        const std::string& d = opcoes.delimitador;
        if (r.caminho.rfind("/pdf/", 0) == 0) return "%PDF-1.4\n% CF-e " + r.caminho.substr(5) + "\n%%EOF\n";
        if (!r.cookieValido) return "ERRO" + d + "EspdManAuthenticationException" + d + "Usuário inválido";
        const std::string op = r.caminho.substr(r.caminho.rfind('/') + 1);
        if (op == "envia") {
            const std::string id = Linha(r.texto, "IdIntegracao");
            std::string status = "06000";
            if (auto it = statusEnvio.find(id); it != statusEnvio.end()) {
                status = it->second;
                statusEnvio.erase(it);
            }
            if (status != "06000") return std::to_string(proximo++) + d + d + status + d + "Rejeitado pelo SAT";
            CFe cfe;
            cfe.idIntegracao = id;
            const std::string n = std::to_string(100000 + proximo);
            cfe.numero = n;
            cfe.chave = "3526121234567800019559900004019" + std::string(7 - std::min<std::size_t>(7, n.size()), '0') +
                        n.substr(0, 7) + "123456";
            cfe.chave.resize(44, '0');
            cfe.tx2 = r.texto;
            cfes[id] = cfe;
            return std::to_string(proximo++) + d + cfe.chave + d + "06000" + d + "Emitido com sucesso";
        }
        if (op == "consultaoffline") {
            const std::string filtro = r.Parametro("filtro");
            const std::string id = filtro.rfind("idintegracao=", 0) == 0 ? filtro.substr(13) : std::string();
            auto it = cfes.find(id);
            if (it == cfes.end()) return "Nenhum registro foi encontrado";
            const CFe& c = it->second;
            return c.chave + d + "1" + d + c.status + d + "x" + d + "2026-12-17" + d + "10:20:31" + d + c.numero + d +
                   "x" + d + "x" + d + (c.status == "06000" ? "Emitido com sucesso" : "Cupom cancelado");
        }
        if (op == "cancela") {
            const std::string chave = Linha(r.texto, "chavenota");
            for (auto& [id, c] : cfes)
                if (c.chave == chave && c.status == "06000") {
                    c.status = "07000";
                    return std::to_string(proximo++) + d + "07000" + d + "Cupom cancelado com sucesso";
                }
            return "0" + d + "07007" + d + "Cupom não encontrado para cancelamento";
        }
        if (op == "imprime") {
            if (r.Parametro("Url") == "1")
                return "http://127.0.0.1:" + std::to_string(porta) + "/pdf/" + r.Parametro("ChaveNota") + ".pdf";
            return "OK";
        }
        return "ERRO" + d + "EspdManNotFoundException" + d + "Recurso não encontrado: " + r.caminho;
    }

    void Atende(int c) {
        Requisicao r;
        if (LeRequisicao(c, r)) {
            std::string corpo;
            {
                std::lock_guard<std::mutex> l(m);
                requisicoes.push_back(r);
                auto it = roteiros.find(r.caminho);
                if (it == roteiros.end() || it->second.empty()) it = roteiros.find("*");
                if (it != roteiros.end() && !it->second.empty()) {
                    corpo = it->second.front();
                    it->second.pop_front();
                } else {
                    corpo = Responde(r);
                }
            }
            const std::string resposta = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                                         std::to_string(corpo.size()) + "\r\nConnection: close\r\n\r\n" + corpo;
            std::size_t feito = 0;
            while (feito < resposta.size()) {
                const auto n = ::write(c, resposta.data() + feito, resposta.size() - feito);
                if (n <= 0) break;
                feito += std::size_t(n);
            }
        }
        ::close(c);
    }

    void Serve() {
        while (!parar) {
            pollfd pf{fd, POLLIN, 0};
            if (::poll(&pf, 1, 100) <= 0) continue;
            int c = ::accept(fd, nullptr, nullptr);
            if (c >= 0) Atende(c);
        }
    }
};

FakeSat::FakeSat(Opcoes opcoes) : e_(std::make_unique<Estado>()) {
    e_->opcoes = std::move(opcoes);
    e_->fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (e_->fd < 0) throw std::runtime_error("fake_sat: socket");
    int sim = 1;
    ::setsockopt(e_->fd, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(e_->opcoes.porta));
    if (::bind(e_->fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) throw std::runtime_error("fake_sat: bind");
    socklen_t n = sizeof a;
    ::getsockname(e_->fd, reinterpret_cast<sockaddr*>(&a), &n);
    e_->porta = ntohs(a.sin_port);
    ::listen(e_->fd, 8);
    e_->thread = std::thread([this] { e_->Serve(); });
}

FakeSat::~FakeSat() {
    e_->parar = true;
    e_->thread.join();
    ::close(e_->fd);
}

int FakeSat::Porta() const { return e_->porta; }

void FakeSat::Roteiro(const std::string& caminho, std::string corpo) {
    std::lock_guard<std::mutex> l(e_->m);
    e_->roteiros[caminho].push_back(std::move(corpo));
}

void FakeSat::DefineStatusEnvio(const std::string& idIntegracao, std::string status) {
    std::lock_guard<std::mutex> l(e_->m);
    e_->statusEnvio[idIntegracao] = std::move(status);
}

void FakeSat::DefineCFe(CFe cfe) {
    std::lock_guard<std::mutex> l(e_->m);
    e_->cfes[cfe.idIntegracao] = std::move(cfe);
}

std::optional<CFe> FakeSat::BuscaCFe(const std::string& idIntegracao) const {
    std::lock_guard<std::mutex> l(e_->m);
    auto it = e_->cfes.find(idIntegracao);
    if (it == e_->cfes.end()) return std::nullopt;
    return it->second;
}

std::vector<Requisicao> FakeSat::Requisicoes() const {
    std::lock_guard<std::mutex> l(e_->m);
    return e_->requisicoes;
}

void FakeSat::LimpaRequisicoes() {
    std::lock_guard<std::mutex> l(e_->m);
    e_->requisicoes.clear();
}

}  // namespace fake_sat
