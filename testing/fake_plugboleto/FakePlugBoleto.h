#pragma once
// A loopback stand-in of the boleto-registration service: the service host (register, query
// situations and motives, ask a PDF) and the download host (the PDF of a protocol), each on
// TLS with a certificate made at start for 127.0.0.1, or on plain HTTP (`Opcoes::tls`). It checks the three identifying headers
// and the JSON of every request, keeps each registered title under its id with a situation
// (SALVO, REGISTRADO, FALHA, REJEITADO) and keeps every request it received.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "testing/tls/ServidorHttps.h"

namespace fake_plugboleto {

struct Chamada {
    std::string host;  // "servico" or "download"
    std::string metodo, alvo, corpo;
    std::map<std::string, std::string> cabecalhos;
};

using testing_tls::Falha;
using testing_tls::Resposta;

struct Opcoes {
    std::filesystem::path pasta = std::filesystem::temp_directory_path();
    std::string cnpjSoftwareHouse = "11222333000181";
    std::string token = "0123456789abcdef0123456789abcdef";
    // Empty: any 14 digits.
    std::string cnpjCedente;
    // false: plain HTTP on the loopback address, no certificate.
    bool tls = true;
};

// Paths, under the service host:
//   POST /api/v1/boletos/lote                  [one title] -> _dados._sucesso / _falha
//   GET  /api/v1/boletos?IdIntegracao=a,b      _dados: [{idintegracao, situacao}]
//   GET  /api/v1/boletos?idIntegracao=a        _dados: [{idintegracao, situacao, motivo}]
//   POST /api/v1/boletos/impressao/lote        {TipoImpressao, Boletos} -> _dados.protocolo,
//                                              or a "FALHA" answer when a boleto is in failure
// and under the download host:
//   GET  /api/v1/boletos/impressao/lote/<protocolo>   the PDF (application/pdf)
// A request with a wrong header answers 401; an unknown path 404; a body that is not the
// expected JSON 400.
class FakePlugBoleto {
public:
    explicit FakePlugBoleto(Opcoes opcoes = {});
    ~FakePlugBoleto();
    FakePlugBoleto(const FakePlugBoleto&) = delete;
    FakePlugBoleto& operator=(const FakePlugBoleto&) = delete;

    std::string EnderecoServico() const;   // "https://127.0.0.1:<port>" ("http://" without TLS)
    std::string EnderecoDownload() const;
    std::string ArquivoCertificadoServico() const;  // empty without TLS
    std::string ArquivoCertificadoDownload() const;

    // Later requests of `metodo` whose target begins with `prefixo` on that host answer this.
    void DefineResposta(const std::string& host, const std::string& metodo, const std::string& prefixo, Resposta r);
    // The title with this nosso número is refused at inclusion: 400, 403 or, with 200, a
    // "_falha" answer carrying `erros`.
    void RecusaInclusao(const std::string& nossoNumero, int status, const std::string& erros = {});
    // The situation (and motive) of a registered title.
    void DefineSituacao(const std::string& id, const std::string& situacao, const std::string& motivo = {});
    // The situation of every title registered from now on (SALVO by default).
    void DefineSituacaoInicial(const std::string& situacao);

    std::vector<Chamada> Chamadas() const;
    // Titles registered: id -> nosso número.
    std::map<std::string, std::string> Registrados() const;
    // The PDF the download host gives for these ids (as the fake builds it).
    static std::string Pdf(const std::vector<std::string>& ids);

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

}  // namespace fake_plugboleto
