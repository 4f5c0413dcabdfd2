#pragma once
// A loopback stand-in of an insurer's cargo-endorsement SOAP service (operation
// averbaCTe20), always on TLS with a certificate made at start for 127.0.0.1. It reads the
// call's four parameters, checks the account, and answers in ISO-8859-1 with an AVERBADO,
// TESTE or ERRO document as a test names it for a CT-e key (AVERBADO by default).
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fake_insurer {

// One call as the service read it.
struct Chamada {
    std::string soapAction;
    std::string corpo;  // as sent (ISO-8859-1)
    std::string usuario, senha, codatm, xmlCTe;  // decoded, UTF-8
};

// EntidadeInvalida: an ERRO document whose description carries a bare "&#;" in the SOAP
// text, a character reference without its number.
enum class Tipo { Averbado, Teste, Erro, ErroComProtocolo, SemFechamento, EntidadeInvalida };

struct Resposta {
    Tipo tipo = Tipo::Averbado;
    std::string codigoErro = "920";
    std::string descricao = "Valor da mercadoria acima do limite da apolice";
};

struct Opcoes {
    std::filesystem::path pasta = std::filesystem::temp_directory_path();  // for the certificate
    std::string usuario = "averba";
    std::string senha = "S3nh@ç";
    std::string codatm = "12345678";
};

class FakeInsurer {
public:
    explicit FakeInsurer(Opcoes opcoes = {});
    ~FakeInsurer();
    FakeInsurer(const FakeInsurer&) = delete;
    FakeInsurer& operator=(const FakeInsurer&) = delete;

    // "https://127.0.0.1:<port>/webservice.php".
    std::string Endereco() const;
    std::string ArquivoCertificado() const;

    // The answer for the CT-e whose XML carries this key (every call of it).
    void DefineResposta(const std::string& chave, Resposta resposta);
    std::vector<Chamada> Chamadas() const;

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

}  // namespace fake_insurer
