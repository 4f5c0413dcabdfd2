#pragma once
// A loopback stand-in of the document-manager server that fronts a point of sale's SAT
// device: it takes a CF-e's TX2 (envia), answers the SAT consult by integration id
// (consultaoffline), cancels (cancela) and prints (imprime: "OK" on the server's printer,
// or the address of a PDF it serves itself). It checks the identification cookie, records
// every request and plays scripted replies. Plain HTTP, one thread, one connection at a time.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fake_sat {

struct Requisicao {
    std::string metodo;
    std::string caminho;   // without the query string
    std::string consulta;  // as sent
    std::string corpo;     // as sent
    std::string texto;     // the body decoded (a whole encoded block)
    std::map<std::string, std::string> cookie;
    bool cookieValido = false;
    // The decoded value of a query parameter, any case of its name.
    std::string Parametro(const std::string& nome) const;
};

// A CF-e the SAT holds.
struct CFe {
    std::string idIntegracao;
    std::string chave;
    std::string numero;
    std::string status = "06000";  // 06000 issued, 07000 cancelled
    std::string tx2;
};

struct Opcoes {
    std::string delimitador = "|";
    int porta = 0;  // 0: any free port
};

class FakeSat {
public:
    explicit FakeSat(Opcoes opcoes = {});
    ~FakeSat();
    FakeSat(const FakeSat&) = delete;
    FakeSat& operator=(const FakeSat&) = delete;

    int Porta() const;

    // The next request to `caminho` ("*" any) gets this reply; several queue in order.
    void Roteiro(const std::string& caminho, std::string corpo);
    // The status the SAT answers to the next CF-e sent with this integration id (once):
    // "06000" issues it, anything else refuses it and keeps nothing.
    void DefineStatusEnvio(const std::string& idIntegracao, std::string status);
    // A CF-e the SAT already holds.
    void DefineCFe(CFe cfe);
    std::optional<CFe> BuscaCFe(const std::string& idIntegracao) const;

    std::vector<Requisicao> Requisicoes() const;
    void LimpaRequisicoes();

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

}  // namespace fake_sat
