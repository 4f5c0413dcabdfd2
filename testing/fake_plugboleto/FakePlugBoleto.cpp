#include "testing/fake_plugboleto/FakePlugBoleto.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <mutex>
#include <tuple>

#include "integrations/Json.h"

namespace fake_plugboleto {

namespace json = integrations::json;

namespace {

// The download host is the same server under this prefix (one certificate for both).
const std::string kDownload = "/download";

std::vector<std::string> Separa(const std::string& s, char sep) {
    std::vector<std::string> r;
    std::string atual;
    for (char c : s) {
        if (c == sep) {
            r.push_back(atual);
            atual.clear();
        } else {
            atual += c;
        }
    }
    r.push_back(atual);
    return r;
}

bool Catorze(const std::string& s) {
    return s.size() == 14 && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::string Texto(const json::Valor& o, const char* nome) {
    const json::Valor* v = o.Membro(nome);
    return v ? v->ComoTexto() : std::string();
}

std::string Escapa(const std::string& s) { return json::Valor::Texto(s).Serializa(); }

struct Titulo {
    std::string nossoNumero, situacao, motivo;
};

}  // namespace

struct FakePlugBoleto::Estado {
    Opcoes opcoes;
    mutable std::mutex m;
    std::vector<Chamada> chamadas;
    std::vector<std::tuple<std::string, std::string, std::string, Resposta>> roteiro;
    std::map<std::string, std::pair<int, std::string>> recusas;
    std::map<std::string, Titulo> titulos;
    std::vector<std::string> ordem;
    std::map<std::string, std::vector<std::string>> protocolos;
    std::string situacaoInicial = "SALVO";
    int sequencia = 0;

    Resposta Inclui(const std::string& corpo) {
        json::Valor lista;
        try {
            lista = json::Le(corpo);
        } catch (const json::EJson&) {
            return {400, R"({"_status":"erro","_mensagem":"JSON inválido"})"};
        }
        if (!lista.EhLista() || lista.Elementos().size() != 1 || !lista.Elementos()[0].EhObjeto())
            return {400, R"({"_status":"erro","_mensagem":"Envie um título por requisição"})"};
        const json::Valor& t = lista.Elementos()[0];
        const std::string nn = Texto(t, "TituloNossoNumero");
        if (auto it = recusas.find(nn); it != recusas.end()) {
            if (it->second.first != 200)
                return {it->second.first, R"({"_status":"erro","_mensagem":"Título recusado","_dados":)" +
                                              Escapa(it->second.second) + "}"};
            return {200, R"({"_status":"sucesso","_dados":{"_sucesso":[],"_falha":[{"_erro":{"erros":{"titulo":)" +
                             Escapa(it->second.second) + "}}}]}}"};
        }
        // The fields the banks require.
        for (const char* campo : {"CedenteContaNumero", "CedenteContaCodigoBanco", "CedenteConvenioNumero"})
            if (Texto(t, campo).empty())
                return {400, std::string(R"({"_status":"erro","_mensagem":"Campo obrigatório: )") + campo + "\"}"};
        if (Texto(t, "CedenteContaNumeroDV").empty())
            return {403, R"({"_status":"erro","_mensagem":"Conta sem dígito verificador"})"};
        const std::string id = "PB" + std::to_string(100000 + ++sequencia);
        titulos[id] = {nn, situacaoInicial, {}};
        ordem.push_back(id);
        return {200, R"({"_status":"sucesso","_dados":{"_sucesso":[{"idintegracao":")" + id +
                         R"(","situacao":")" + situacaoInicial + R"(","TituloNossoNumero":)" + Escapa(nn) +
                         R"(}],"_falha":[]}})"};
    }

    Resposta Consulta(const std::string& ids, bool comMotivo) {
        std::string dados;
        for (const std::string& id : Separa(ids, ',')) {
            auto it = titulos.find(id);
            if (it == titulos.end()) continue;
            dados += (dados.empty() ? "" : ",") + std::string(R"({"idintegracao":")") + id + R"(","situacao":")" +
                     it->second.situacao + "\"" +
                     (comMotivo ? R"(,"motivo":)" + Escapa(it->second.motivo) : std::string()) + "}";
        }
        return {200, R"({"_status":"sucesso","_dados":[)" + dados + "]}"};
    }

    Resposta Impressao(const std::string& corpo) {
        json::Valor o;
        try {
            o = json::Le(corpo);
        } catch (const json::EJson&) {
            return {400, R"({"_status":"erro","_mensagem":"JSON inválido"})"};
        }
        const json::Valor* tipo = o.EhObjeto() ? o.Membro("TipoImpressao") : nullptr;
        const json::Valor* boletos = o.EhObjeto() ? o.Membro("Boletos") : nullptr;
        if (!tipo || tipo->tipo() != json::Valor::Tipo::Numero || !boletos || !boletos->EhLista())
            return {400, R"({"_status":"erro","_mensagem":"Informe TipoImpressao e Boletos"})"};
        if (boletos->Elementos().empty()) return {400, R"({"_status":"erro","_mensagem":"Informe ao menos um boleto"})"};
        std::vector<std::string> ids;
        for (const json::Valor& b : boletos->Elementos()) {
            auto it = titulos.find(b.ComoTexto());
            if (it == titulos.end()) return {404, R"({"_status":"erro","_mensagem":"Boleto não encontrado"})"};
            if (it->second.situacao == "FALHA")
                return {200, R"({"_status":"erro","_dados":{"situacao":"FALHA","idintegracao":")" + it->first + "\"}}"};
            ids.push_back(it->first);
        }
        const std::string protocolo = "PROT" + std::to_string(++sequencia);
        protocolos[protocolo] = ids;
        return {200, R"({"_status":"sucesso","_dados":{"protocolo":")" + protocolo + "\"}}"};
    }

    Resposta Responde(const Chamada& c) {
        for (const auto& [host, metodo, prefixo, r] : roteiro)
            if (host == c.host && metodo == c.metodo && c.alvo.rfind(prefixo, 0) == 0) return r;
        if (c.cabecalhos.count("cnpj-sh") == 0 || c.cabecalhos.at("cnpj-sh") != opcoes.cnpjSoftwareHouse ||
            c.cabecalhos.count("token-sh") == 0 || c.cabecalhos.at("token-sh") != opcoes.token ||
            c.cabecalhos.count("cnpj-cedente") == 0 ||
            !(opcoes.cnpjCedente.empty() ? Catorze(c.cabecalhos.at("cnpj-cedente"))
                                         : c.cabecalhos.at("cnpj-cedente") == opcoes.cnpjCedente))
            return {401, R"({"_status":"erro","_mensagem":"Não autorizado"})"};
        if (c.host == "download") {
            const std::string base = "/api/v1/boletos/impressao/lote/";
            if (c.metodo != "GET" || c.alvo.rfind(base, 0) != 0) return {404, ""};
            auto it = protocolos.find(c.alvo.substr(base.size()));
            if (it == protocolos.end()) return {404, R"({"_status":"erro","_mensagem":"Protocolo não encontrado"})"};
            Resposta r{200, Pdf(it->second)};
            r.tipo = "application/pdf";
            return r;
        }
        if (c.metodo == "POST" && c.alvo == "/api/v1/boletos/lote") return Inclui(c.corpo);
        if (c.metodo == "POST" && c.alvo == "/api/v1/boletos/impressao/lote") return Impressao(c.corpo);
        if (c.metodo == "GET" && c.alvo.rfind("/api/v1/boletos?IdIntegracao=", 0) == 0)
            return Consulta(c.alvo.substr(29), false);
        if (c.metodo == "GET" && c.alvo.rfind("/api/v1/boletos?idIntegracao=", 0) == 0)
            return Consulta(c.alvo.substr(29), true);
        return {404, ""};
    }

    std::unique_ptr<testing_tls::ServidorHttps> servidor;
};

FakePlugBoleto::FakePlugBoleto(Opcoes opcoes) : e_(std::make_unique<Estado>()) {
    e_->opcoes = std::move(opcoes);
    e_->servidor = std::make_unique<testing_tls::ServidorHttps>(
        e_->opcoes.pasta, "fake-plugboleto", [this](const testing_tls::Pedido& p) {
            Chamada c;
            const bool download = p.alvo.rfind(kDownload + "/", 0) == 0;
            c.host = download ? "download" : "servico";
            c.metodo = p.metodo;
            c.alvo = download ? p.alvo.substr(kDownload.size()) : p.alvo;
            c.corpo = p.corpo;
            c.cabecalhos = p.cabecalhos;
            std::lock_guard<std::mutex> g(e_->m);
            e_->chamadas.push_back(c);
            return e_->Responde(c);
        },
        e_->opcoes.tls);
}

FakePlugBoleto::~FakePlugBoleto() { e_->servidor.reset(); }

std::string FakePlugBoleto::EnderecoServico() const {
    return (e_->opcoes.tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(e_->servidor->Porta());
}
std::string FakePlugBoleto::EnderecoDownload() const { return EnderecoServico() + kDownload; }
std::string FakePlugBoleto::ArquivoCertificadoServico() const { return e_->servidor->ArquivoCertificado(); }
std::string FakePlugBoleto::ArquivoCertificadoDownload() const { return e_->servidor->ArquivoCertificado(); }

void FakePlugBoleto::DefineResposta(const std::string& host, const std::string& metodo, const std::string& prefixo,
                                    Resposta r) {
    std::lock_guard<std::mutex> g(e_->m);
    e_->roteiro.emplace_back(host, metodo, prefixo, std::move(r));
}

void FakePlugBoleto::RecusaInclusao(const std::string& nossoNumero, int status, const std::string& erros) {
    std::lock_guard<std::mutex> g(e_->m);
    e_->recusas[nossoNumero] = {status, erros};
}

void FakePlugBoleto::DefineSituacao(const std::string& id, const std::string& situacao, const std::string& motivo) {
    std::lock_guard<std::mutex> g(e_->m);
    e_->titulos[id].situacao = situacao;
    e_->titulos[id].motivo = motivo;
}

void FakePlugBoleto::DefineSituacaoInicial(const std::string& situacao) {
    std::lock_guard<std::mutex> g(e_->m);
    e_->situacaoInicial = situacao;
}

std::vector<Chamada> FakePlugBoleto::Chamadas() const {
    std::lock_guard<std::mutex> g(e_->m);
    return e_->chamadas;
}

std::map<std::string, std::string> FakePlugBoleto::Registrados() const {
    std::lock_guard<std::mutex> g(e_->m);
    std::map<std::string, std::string> r;
    for (const auto& [id, t] : e_->titulos) r[id] = t.nossoNumero;
    return r;
}

std::string FakePlugBoleto::Pdf(const std::vector<std::string>& ids) {
    // A one-page PDF that reads as one, its content stream binary: a NUL, bytes above 127 and
    // a CR LF pair survive only a byte-exact path. The ids are the document's info.
    std::string boletos;
    for (const std::string& id : ids) boletos += id + " ";
    const std::string conteudo = std::string("%\x00\x01\xFF\xFE\r\n%\x80\x9F\n", 10);
    const std::vector<std::string> objetos = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R >>",
        "<< /Length " + std::to_string(conteudo.size()) + " >>\nstream\n" + conteudo + "\nendstream",
        "<< /Boletos (" + boletos + ") >>",
    };
    std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<size_t> posicoes;
    for (size_t i = 0; i < objetos.size(); ++i) {
        posicoes.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objetos[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objetos.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t p : posicoes) {
        char linha[32];
        std::snprintf(linha, sizeof linha, "%010zu 00000 n \n", p);
        pdf += linha;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objetos.size() + 1) + " /Root 1 0 R /Info 5 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

}  // namespace fake_plugboleto
