#pragma once
// A loopback stand-in of the XML-store SOAP service (ISDM, "urn:U_SDM-ISDM"), always on TLS
// with a certificate made at start for 127.0.0.1. It answers ConsultaNotasDestinadas as the
// store does: an NFeStructArray of the documents of the group and recipient CNPJ issued in
// the period whose key matches the condition. It checks what the store checks: a POST to
// its SOAP path with the operation's SOAPAction, a readable envelope, a known group, dates
// "dd/mm/yyyy" and a condition " chave like '<digits>'" (anything else is a SOAP fault). It
// records every request and plays the faults a client must survive.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fake_xmlstore {

struct Opcoes {
    std::filesystem::path pasta = std::filesystem::temp_directory_path();  // for the certificate
    std::string grupo = "MATRIZ";
};

// A document the store keeps.
struct Documento {
    std::string chave;
    std::string situacao = "AUTORIZADA";
    std::string docdestinatario;  // the recipient's CNPJ digits
    std::string dtemissao;        // "dd/mm/yyyy"
    std::string cnpj;             // the issuer's
    std::string serie = "1";
    int nnf = 0;
};

// One request as the store read it.
struct Chamada {
    std::string caminho, acao, corpo;
    std::map<std::string, std::string> parametros;  // the operation's arguments
};

enum class Falha {
    FechaConexao,   // closes without answering
    Erro500,        // 500 with an empty body
    RespostaVazia,  // 200 with an empty body
    Demora,         // the due answer, `segundos` late
};

class FakeXmlStore {
public:
    explicit FakeXmlStore(Opcoes opcoes = {});
    ~FakeXmlStore();
    FakeXmlStore(const FakeXmlStore&) = delete;
    FakeXmlStore& operator=(const FakeXmlStore&) = delete;

    // "https://127.0.0.1:<port>": the base the SOAP path "/XmlDbWS.dll/soap/ISDM" follows.
    std::string Base() const;
    std::string ArquivoCertificado() const;

    void DefineDocumento(Documento d);
    // The next `vezes` requests fail so.
    void Falhar(Falha falha, int vezes = 1, int segundos = 3);
    std::vector<Chamada> Chamadas() const;

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

}  // namespace fake_xmlstore
