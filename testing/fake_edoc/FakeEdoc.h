#pragma once
// A loopback stand-in of the document-manager server: it answers the requests of
// edoc/manager in the reply shapes the window reads, refuses the documents the tax
// authority would refuse (Verificacao.h) with its codes and texts, checks the identification cookie,
// records every request, plays scripted replies and injected faults, and speaks TLS
// (a certificate made at start for 127.0.0.1) when asked. One thread, one connection at
// a time, as the window makes one request at a time.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace fake_edoc {

// The cookie's values the server takes; none: any cookie that names all four.
struct Credenciais {
    std::string cnpj;
    std::string grupo;
    std::string usuario;
    std::string senha;
};

struct Requisicao {
    std::string metodo;    // "GET", "POST"
    std::string caminho;   // without the query string
    std::string consulta;  // the query string as sent
    std::string corpo;     // as sent
    std::map<std::string, std::string> cabecalhos;  // names in lower case
    std::map<std::string, std::string> campos;      // decoded form fields (a whole encoded block too)
    std::map<std::string, std::string> cookie;      // decoded values of the ManagerAPIWeb cookie
    bool cookieValido = false;
    bool tls = false;

    std::string Campo(const std::string& nome) const;
    // The decoded value of a query parameter ("Filtro" of "...&Filtro=lote=12").
    std::string Parametro(const std::string& nome) const;
};

enum class Falha {
    FechaConexao,   // closes the connection without an answer
    Erro500,        // "500 Internal Server Error", empty body
    RespostaVazia,  // 200 with an empty body
    Demora,         // the due answer, sent after Opcoes::segundosDemora (past a client's time limit)
};

// One document the server knows, answered on consults by lot or key.
struct Documento {
    std::string chave;
    std::string lote;
    std::string situacao = "AUTORIZADA";  // the server's word
    std::string cstat = "100";
    std::string motivo = "Autorizado o uso da NF-e";
    std::string protocolo;
    std::string dataAutorizacao;  // "dd/MM/yyyy HH:mm:ss"
    std::string protocoloCancelamento;
    std::string dataCancelamento;
    std::string email;
    // An MDF-e's closing.
    std::string protocoloEncerramento;
    std::string dataEncerramento;
    // Why the authority refused it (a field, two sums): the fake's own note, never sent.
    std::string detalhe;
    // The TX2 of an NF-e as it was last sent, from which its DANFE is drawn.
    std::string texto;
};

// What the tax authority answers for one note of the next lot that carries its key:
// AUTORIZADA, REJEITADA (a reason with "Duplicidade" keeps it pending at the window),
// DENEGADA, RECEBIDA (still processing), or an EPEC reply ("Recebido pelo EPEC").
struct Desfecho {
    std::string situacao = "AUTORIZADA";
    std::string cstat = "100";
    std::string motivo = "Autorizado o uso da NF-e";
};

// An NFS-e the server took in a lot (its RPS's integration id, number and series).
struct NFSeRecebida {
    std::string handle;
    std::string cnpj;
    std::string idIntegracao;
    std::string nrps;
    std::string serie;
    std::string situacao;  // the server's word: AUTORIZADA, REJEITADA, PENDENTE...
    std::string protocolo;
};

struct Opcoes {
    bool tls = false;
    std::filesystem::path pasta = std::filesystem::temp_directory_path();  // for the certificate
    std::string delimitador = "|";
    std::optional<Credenciais> credenciais;
    int porta = 0;  // 0: any free port
    // When set, each request is appended to this file as one line, "METHOD path[?query]
    // cookie=valido|invalido", for a test that runs the server as a program.
    std::filesystem::path arquivoRegistro;
    // What a lot sent becomes (the server's word); "RECEBIDA" keeps the notes in processing.
    std::string situacaoEnvio = "AUTORIZADA";
    // How late a Falha::Demora answer comes.
    int segundosDemora = 3;
    // The server's own NFS-e database (a database file): when set, the NFS-e it holds are
    // rows of its table TspdNFSe, read back before every answer about them, so what the
    // document manager's key dialog writes there is what the server then knows.
    std::filesystem::path bancoNFSe;
    // The user and password the supplier XML by key asks of its basic authentication, when
    // they are not the server's own (`credenciais`).
    std::optional<std::pair<std::string, std::string>> acessoXml;
};

class FakeEdoc {
public:
    explicit FakeEdoc(Opcoes opcoes = {});
    ~FakeEdoc();
    FakeEdoc(const FakeEdoc&) = delete;
    FakeEdoc& operator=(const FakeEdoc&) = delete;

    int Porta() const;
    // The value for `edoc_host`: "127.0.0.1", or "https://127.0.0.1" with TLS.
    std::string Host() const;
    // The certificate a client trusts as its CA file (TLS only).
    std::string ArquivoCertificado() const;

    // The next request to `caminho` (path without query; "*" any path) gets this reply;
    // several queue in order.
    void Roteiro(const std::string& caminho, std::string corpo, int status = 200);
    // The next `vezes` requests to `caminho` ("*" any) fail so.
    void Falhar(const std::string& caminho, Falha falha, int vezes = 1);

    std::vector<Requisicao> Requisicoes() const;
    void LimpaRequisicoes();

    // The server's state for its own answers.
    void DefineVencimentoCertificado(std::string dataHora);  // "" answers an empty reply
    // The answer to the DF-e synchronisation request ("arquivo" = "Documento=dfe"): "137" (none
    // left, the default), "138" (more remain) or "656" (improper use), each followed by the
    // delimiter and its text; a text holding "EXCEPTION" is answered as it is.
    void DefineRespostaDfe(std::string codigo);
    void DefineModo(std::string modo);                       // "Normal", "FSDA", "SVCAN", "EPEC"...
    void DefineAmbiente(std::string ambiente);
    void DefineDocumento(Documento documento);
    // The outcome of the note with this key in the next lot sent (once), for a note that
    // passes the authority's checks.
    void DefineDesfecho(const std::string& chave, Desfecho desfecho);
    // The outcome of the first document sent with this number (the note's nNF, the CT-e's
    // or MDF-e's number; leading zeros aside), whatever the checks say: a rejection with
    // its code, a denial, the authority's "Duplicidade de NF-e".
    void DefineDesfechoNumero(const std::string& numero, Desfecho desfecho);
    // The authority's answers by code, for DefineDesfechoNumero: "Rejeição: ..." of the code
    // (REJEITADA; DENEGADA for 301 and 302); nothing for a code the fake does not know.
    static std::optional<Desfecho> DesfechoDoCodigo(const std::string& cstat);
    // "Duplicidade de NF-e" (204), which keeps the note pending at the window.
    static Desfecho DesfechoDuplicidade();
    // The numbering setting the server reports ("NumeroAutomatico=1" when on).
    void DefineNumeracaoAutomatica(bool ativa);
    // An NFS-e the server holds under this handle, found by the issuer's CNPJ and the
    // note's integration id (its id_nota_fiscal).
    void DefineNFSe(const std::string& cnpj, const std::string& idIntegracao, const std::string& handle);
    // What the town answers for the RPS with this integration id in the next lot (once).
    void DefineDesfechoNFSe(const std::string& idIntegracao, std::string situacao);
    // Moves an NFS-e the server holds (as a late answer of the town would).
    void DefineSituacaoNFSe(const std::string& handle, std::string situacao, std::string protocolo);
    std::optional<NFSeRecebida> BuscaNFSe(const std::string& idIntegracao) const;
    std::optional<Documento> BuscaDocumento(const std::string& chave) const;
    // A supplier's NF-e handed out by key on "/ManagerAPIWeb/nfe/xml" to a request with basic
    // authentication (the configured user and password) and the CNPJ and group in headers
    // equal to the query's; an unknown key answers the not-found exception.
    void DefineXmlFornecedor(const std::string& chave, std::string xml);
    // Every ".xml" file of the folder held so, by the key its document names; how many.
    int CarregaXmlFornecedor(const std::filesystem::path& pasta);

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

}  // namespace fake_edoc
