#pragma once
// The frame of the document-manager server: the connection of a company (address,
// delimiter, the identification cookie), the requests of the NF-e operations, and the
// reading of its replies (exception replies, consult lines, the service status, the
// certificate texts). The window `TF_eDoc` holds one `TManagerEdoc` and tells it which
// document view is shown; everything that shows something is left to the window.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "edoc/manager/U_eDocRegistros.h"
#include "platform/core/Exceptions.h"
#include "platform/net/Http.h"

namespace db {
class DataSet;
}

namespace edoc {

// An exception reply of the server or a reply that could not be read; the text is the
// user's ("EspdManNFeHandleNotFoundException Nota não encontrada").
class EManager : public core::Exception {
public:
    using core::Exception::Exception;
};

// The document view shown, where the reading of a reply depends on it.
enum class AbaManager { NFe, CTe, Viagem, NFSe, MDFe };

// The company's document-manager parameters (`Q_Parametros` over KORVA_NFE.PARAMETROS,
// KORVA_FIS.EMPRESA and KORVA_FIN.PARAMETROS); a missing value is an empty optional.
struct ParametrosManager {
    std::optional<std::string> edoc_host;
    std::optional<std::string> edoc_porta;
    std::optional<std::string> edoc_grupo;
    std::optional<std::string> edoc_usuario;
    std::optional<std::string> edoc_senha;
    std::optional<std::string> edoc_delimitador;
    std::string cnpj;  // the company's tax number, digits only
    std::string cidade;
    int qtd_dias_notificacao = 50;
};

// The parameters of the current row of an open `Q_Parametros` (fields by their names:
// EDOC_HOST, EDOC_PORTA, ..., CNPJ, CIDADE, QTD_DIAS_NOTIFICACAO); a field the query
// lacks counts as missing.
ParametrosManager parametrosDoDataSet(const db::DataSet& q_parametros);

// The service-status reply read by `validarStatus`: the labels' texts, the mode text and
// the item the mode combo takes (-1: it keeps its item).
struct StatusServico {
    std::string ambiente;
    std::string modo;
    std::string scan;
    std::string sefaz;
    int itemModo = -1;
};

// The mode combo's item for a mode text of the status reply, -1 for any other text.
int itemComboModo(const std::string& modo);

// True when the reply is an exception reply ("EXCEPTION" anywhere, any case).
bool validaExceptionSemRetornarExcecao(const std::string& retorno);
// Raises EManager (class name, a blank, the message) for an exception reply.
void validaException(const std::string& retorno, const std::string& delimitador);

// The recipient's XML of a consult reply: the rest without its 9-character opening marker,
// cut just after the first closing tag ("</cteProc>" on the CT-e and trip views, else
// "</nfeProc>"). A reply without that closing tag gives no XML.
std::string RecortarXmlProc(const std::string& texto, AbaManager aba);

// The contingency reasons of the company's parameters (EDOC_MOTIVOS_CONTINGENCIA): the
// pieces between ";", each trimmed, blank ones left out.
std::vector<std::string> MotivosContingencia(const std::string& texto);

// A reply's lines, each without its CR; a last line without its LF counts.
std::vector<std::string> LinhasDaResposta(const std::string& texto);

// The text of a status reply between two marks, its "|", ";" and line breaks read as
// blanks, trimmed; `salto` characters after the first mark are skipped. Empty without
// the first mark; to the end without the second.
std::string TrechoDaResposta(const std::string& s, const std::string& de, const std::string& ate,
                             std::size_t salto = 0);

// Reads one consult line into `retorno` (every field of it is written). The situation
// description comes from `descricao`; NFS-e keeps the code as its description.
// Raises EManager ("Atenção! O Manager eDoc encontrou problemas com este documento! ...").
using DescricaoSituacao = std::function<std::string(const std::string& codigo)>;
void lerRetornoManager(const std::string& linha, TRetornoManager& retorno, std::int64_t id_documento,
                       const std::string& delimitador, AbaManager aba, const DescricaoSituacao& descricao);

// The contingency the send reply shows for the emission mode text ("FS-DA",
// "CONTINGENCIA", "DPEC", "EPEC"), or an empty text.
std::string contingenciaReconhecida(const std::string& linha, const std::string& modo);

// The origin of an address, "scheme://host:port" in lower case with the scheme's port
// when none is written; empty for an address that is not plain http or https, or that
// carries credentials ("user@host").
std::string OrigemDoEndereco(const std::string& url);

// Downloads a file whose address a server answer named: only from that server's own
// origin (`servidor`, its base address), and through a client of its own that carries no
// header of the server's connection (the cookie holds the user and password). Any other
// address, or a status other than 200, raises an error naming the address.
net::RespostaHttp BaixarDoServidor(const std::string& endereco, const std::string& servidor,
                                   const net::OpcoesHttp& opcoes);

// `KORVA_NFE.DESCRICAO_SITUACAO` of the code, cut to 100 characters (data module's connection).
std::string buscarDescricaoSituacao(const std::string& codigo);

// Reads the service-status reply (case of the markers kept: "AMBIENTE=", "MODOATUAL=",
// "SCAN=", "NORMAL=", "[Estatística]").
StatusServico validarStatus(const std::string& retorno);

// The panel text "Atenção! ..." when the reply says the certificate expired, else none.
std::optional<std::string> verificarCertificadoVencido(const std::string& retorno);

// The certificate warning for the days left and the notice period N, none when there are
// N days or more: "Faltam d Dia(s)...", "O Certificado Digital Vence Hoje!",
// "O Certificado Digital expirou!".
std::optional<std::string> avisoVencimentoCertificado(int dias, int diasNotificacao);
// The days from the server's date to the expiry date "DD/MM/YYYY HH24:MI:SS", worked out
// by the database (0 when it gives no row).
int diasParaVencimentoCertificado(const std::string& dataValidade);

// What the certificate check gives the window: the expiry date for its date label, the
// warning for its info label (the date label turns red with it), or the error box text.
struct VencimentoCertificado {
    std::string dataValidade;
    std::string aviso;
    bool destacar = false;
    std::optional<std::string> erro;
};

inline constexpr const char* kSemValidadeCertificado = "Data de Validade do Certificado não encontrada!";
inline constexpr const char* kErroCertificado =
    "Não foi possível localizar o certificado digital. Favor verifique o cadastro no Manager eDoc!\r";
inline constexpr const char* kErroConfiguracao =
    "Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o erro retornado.\r";
inline constexpr const char* kFalhaComunicacao =
    "Atenção! Falha de comunicação com o Manager eDoc! Verifique se ele está ativo.";

// The connection to the server and its requests. One request at a time, waiting for the
// reply; transport failures raise net::EHttp, an answer with an HTTP error status raises
// EManager (the reply's exception text when it holds one).
class TManagerEdoc {
public:
    TManagerEdoc();
    // The default consult by key is bound to this object.
    TManagerEdoc(const TManagerEdoc&) = delete;
    TManagerEdoc& operator=(const TManagerEdoc&) = delete;

    // Checks the parameters in the order the manager expects them and sets address, cookie and delimiter.
    // `cnpj` none: the company's own. Raises EManager with the first missing parameter's
    // message ("Atenção! Host não configurado!", ...); the connection is then left as it was.
    void configurarConexaoManager(const ParametrosManager& parametros, std::optional<std::string> cnpj = {});
    // The same, catching the error: the text of the window's error box, or none.
    std::optional<std::string> configurarConexaoManagerTexto(const ParametrosManager& parametros,
                                                             std::optional<std::string> cnpj = {});

    const std::string& ServerURL() const { return serverURL_; }
    const std::string& delimitador() const { return delimitador_; }
    const std::string& grupo() const { return grupo_; }
    const std::string& cnpj() const { return cnpj_; }
    const std::string& cidade() const { return cidade_; }
    bool Configurado() const { return !serverURL_.empty(); }

    // The view shown (the window answers); the reading of replies depends on it.
    std::function<AbaManager()> abaAtual = [] { return AbaManager::NFe; };
    // The situation descriptions; the database's function by default.
    DescricaoSituacao descricaoSituacao = [](const std::string& c) { return buscarDescricaoSituacao(c); };
    // The consult by key of the view shown, for `interpretarRetornoEnvio` (the NF-e,
    // CT-e and MDF-e parts install theirs; by default the NF-e consult by key).
    std::function<TRetornoManager(const std::string& chave, std::int64_t id_documento)> consultarDocumento;

    net::ClienteHttp& Cliente() { return cliente_; }

    // Plain requests: `caminhoConsulta` is the path with its query string, appended to
    // ServerURL; `campos` are "name=value" lines already encoded where they must be.
    std::string Get(const std::string& caminhoConsulta);
    std::string Post(const std::string& caminho, const std::vector<std::string>& campos);

    // Reading a consult line on the view shown.
    void lerRetornoManager(const std::string& linha, TRetornoManager& retorno, std::int64_t id_documento) const;
    void validaException(const std::string& retorno) const { edoc::validaException(retorno, delimitador_); }
    // The result of a send or resolve with the contingency rules of the emission mode text.
    void interpretarRetornoEnvio(std::int64_t id_documento, const std::string& chave, TRetornoManager& retorno,
                                 bool consultarNovamente, const std::string& modo, const std::string& linha);

    // NF-e requests; values are encoded with CodificaURL. Each returns the reply text.
    std::string enviarLoteNFe(const std::string& tx2);
    std::string consultarLoteNFe(const std::string& lote);
    std::string consultarNFePorChave(const std::string& chave);
    std::string resolverNFe(const std::string& chave);
    std::string descartarNFe(const std::string& chave);
    std::string cancelarNFe(const std::string& chave, const std::string& justificativa);
    std::string cancelarCTe(const std::string& chave, const std::string& justificativa, const std::string& fuso);
    std::string cancelarNFSe(const std::string& cidade, const std::string& serieRPS, const std::string& numRPS,
                             const std::string& idIntegracao);
    std::string enviarEmailNFe(const std::string& destinatario, const std::string& chave, const std::string& cco,
                               const std::string& cc, const std::string& assunto, const std::string& texto,
                               const std::string& anexaPDF);
    std::string xmlNFe(const std::string& chave);
    std::string exportarXmlNFSe(const std::vector<std::pair<std::string, std::string>>& campos);
    // The server's handle of an NFS-e by the issuer's CNPJ and the note's integration id.
    std::string handleNFSe(const std::string& cnpj, const std::string& idIntegracao);
    // The e-mail of one NFS-e to one address of its recipient (the lines, encoded whole).
    std::string enviarEmailNFSe(const std::string& tomador, const std::string& handle, const std::string& cnpj,
                                const std::string& cidade, const std::string& assunto, const std::string& texto);
    std::string alterarModoNFe(const std::string& modo);
    std::string statusServicoNFe();
    std::string configuracaoNumeracaoNFe();
    // `tipo`: "nfe", "cte", "mdfe" or "nfse" (the town goes with "nfse").
    std::string vencimentoCertificado(const std::string& tipo);
    // The certificate check of a document kind ("nfe", "cte", "mdfe", "nfse"): the expiry
    // request, its exception reply, the days left worked out by the database and the
    // warning for the notice period. Failures come back as the error box text.
    VencimentoCertificado verificarVencimentoCertificado(const std::string& tipo, int diasNotificacao);
    // The mode probe when the window is shown: "/ManagerAPIWeb/cte/modo" on the CT-e view.
    std::string modoManager(bool cte);

    // The DF-e synchronisation the purchase-invoice form asks for when the XML store does not
    // know a typed key: the form field "arquivo" = "Documento=dfe" (encoded once) posted to
    // "/ManagerAPIWeb/nfe/envia" as that form's component speaks: content type "*/*", accept
    // "text/html, */*", and the cookie's values as the parameters hold them, not encoded. It
    // goes on a client of its own with this connection's options, so the shared header lines
    // stay as they are. The connection is configured first (its errors as
    // configurarConexaoManager's); a value with a control character is refused before anything
    // is sent, since it would end the cookie's line. Returns the reply text; an HTTP error
    // status raises EManager, a request without an answer net::EHttp.
    std::string solicitarDFe(const ParametrosManager& parametros);

private:
    net::ClienteHttp cliente_;
    std::string serverURL_;
    std::string delimitador_;
    std::string grupo_;
    std::string cnpj_;
    std::string cidade_;
};

}  // namespace edoc
