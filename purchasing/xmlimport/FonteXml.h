#pragma once
// Where a supplier document comes from before it reaches its import window: an NF-e by its
// access key from the document manager, a CT-e file, or a CT-e found by its key in a folder
// (moved to a backup folder once saved). Also the layout version that picks the window,
// the manager's error answers and the clerk's remembered folders.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/net/Http.h"
#include "purchasing/xmlimport/DocumentoFornecedor.h"

namespace xmlimport {

// The three import windows, one per layout generation.
enum class JanelaXml {
    Antiga,  // NF-e 2.00, CT-e 1.04
    V2,      // NF-e 3.10, CT-e 2.00 and the other CT-e versions
    V3,      // NF-e 4.00, CT-e 3.00 and 4.00
};

inline constexpr const char* kVersaoNaoSuportada =
    "Versão de XML não suportada! Apenas permitida versão 2.00, 3.10 e 4.00 do layout da NFe!";
inline constexpr const char* kChaveDuplicada =
    "Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema";
inline constexpr const char* kDestinatarioDiferente = "CNPJ do Destinatário da Nota não confere com a Empresa selecionada.";
inline constexpr const char* kArquivoNaoEncontrado = "Arquivo xml não encontrado!";

// The layout version: an NF-e by the version attributes its text holds ("2.00" wins over
// everything, "4.00" over "3.10"; "" when none), a CT-e by the `versao` of its document
// element. A CT-e that is not XML raises EDocumentoFornecedor.
std::string RetornaVersao(Especie especie, const std::string& texto);

// The window of an NF-e version ("2.00", "2.0", "3.10", "4.00"); none for any other.
std::optional<JanelaXml> JanelaDaVersaoNFe(const std::string& versao);
// The window of a CT-e version: "1.04" the oldest, "3.00"/"4.00" the newest, any other V2.
JanelaXml JanelaDaVersaoCTe(const std::string& versao);

// Raises EDocumentoFornecedor for an error answer of the manager ("EXCEPTION" anywhere, any
// case): the not-found answer with the steps the clerk follows, any other without its first
// two fields (cut at the configured delimiter or ",", as the answer was written).
void VerificaRetornoGerenciador(const std::string& texto, const std::string& delimitador);

// A typed file name with ".xml" when it has no extension.
std::string ComExtensaoXml(const std::string& nome);

// The company's connection to the manager for the supplier XML (`Q_ParametrosEDoc`).
// The password goes only into the request's authorisation header.
struct ConexaoXml {
    std::string serverURL, grupo, cnpj, usuario, senha, delimitador, ambiente, uf;
};
// Raises EDocumentoFornecedor with the first missing setting's message, in the order the
// clerk fixes them (host, port, group, user, password, delimiter).
ConexaoXml ConexaoXmlDaEmpresa(std::int64_t empresa);
// The client's header lines for that connection: the manager's three and basic authentication.
void ConfiguraClienteXml(net::ClienteHttp& cliente, const ConexaoXml& conexao);
// The NF-e of a key from the manager, checked with VerificaRetornoGerenciador, "|" removed.
// A transport failure raises EDocumentoFornecedor naming the server, never the credentials.
std::string BuscaXmlPorChave(const net::ClienteHttp& cliente, const ConexaoXml& conexao, const std::string& chave);

// The refusals of an NF-e before its window is shown: an invoice of the company with this
// key ("Uma nota ... Documento: N\nData de Entrada: D"), or, in production, a recipient other
// than the company. The message, or none.
std::optional<std::string> RecusaNFe(std::int64_t empresa, const std::string& chave, const std::string& ambiente,
                                     const std::string& cnpjDestinatario);
// The supplier of an issuer's CNPJ or CPF (`KORVA_MAT.FORNECEDOR` by its entity); 0 when none.
std::int64_t FornecedorDoEmitente(const std::string& documento);

// A CT-e found in a folder by its key: the last file, in name order, of the folder's own
// listing whose name ends in ".xml" and holds the key; none when no file matches.
struct XmlDaPasta {
    std::filesystem::path pasta, backup;
    std::string nome, texto;
};
std::optional<XmlDaPasta> ProcuraXmlNaPasta(const std::filesystem::path& pasta, const std::filesystem::path& backup,
                                            const std::string& chave);

// Moves the imported file to the backup folder: the copy is written whole first, the source
// removed only after; an existing backup is never overwritten (the source then stays).
// Nothing happens when the source is gone. Raises core::Exception with the reason.
void MoveXml(const XmlDaPasta& origem);

// The clerk's remembered folders ("caminho", "caminhoBackup") in the per-user settings.
inline constexpr const char* kChavePreferencias = "Software\\Brivalto\\preferencias\\NotaEntradaImportacaoXML";
void SalvaPreferenciaXml(const std::string& campo, const std::string& valor);
std::string CarregaPreferenciaXml(const std::string& campo);

}  // namespace xmlimport
