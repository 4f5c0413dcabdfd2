/*
 * Obtains the XML of a supplier's document, from the document server by access key or from a
 * folder on disk, and makes the checks around its import. On the server path, the company's
 * settings are read from the database, turned into headers on the HTTP client and then used for
 * the fetch, so the client must be configured before it is asked for a note. On the folder path,
 * the search returns the text together with its folders and name, which the later move to the
 * backup folder relies on. The version found in a text selects the window that handles it. No
 * state is kept here between calls; what lasts is in the database, the registry and the folders.
 */
#include "purchasing/xmlimport/FonteXml.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/FileWrite.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/core/Utf8.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/net/contract/Serializador.h"
#include "platform/ui/Dialogs.h"
#include "platform/xml/Xml.h"
#include "purchasing/xmlimport/ConfereDocumentoFornecedor.sql.h"
#include "purchasing/xmlimport/FonteXml.sql.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace xmlimport {

namespace {

// The not-found answer, as the clerk is told what to do about it.
const char* const kNaoEncontrada =
    "Nota Fiscal não encontrada! \r"
    "Por favor, verifique estes passos:\r\r"
    "1) Integridade do XML ( Pode estar corrompido).\r"
    "2) Está salvo em formato ANSI.\r"
    "Caso afirmativo siga os seguintes passos:\r"
    "1) Descarte o XML enviado pelo fornecedor.\r"
    "2) Efetue o download do XML no site da receita federal utilizando a chave de acesso da nota e o Certificado "
    "Digital.\r"
    "3) Salve em formato ANSI.\r"
    "4) Importe novamente na pasta do edoc.\r"
    "5) Tente novamente.";

bool Contem(const std::string& texto, std::string_view parte) { return texto.find(parte) != std::string::npos; }

// Up to and including the first delimiter (the configured one or ","); the text when none.
std::string CortaCampo(const std::string& texto, const std::string& delimitador) {
    // npos is the largest size_t, so it serves as "no delimiter found": any comma compares below
    // it, while a missing comma never does. The earlier of the two separators wins. With "|",
    // "A|B,C" becomes "B,C", and a second cut leaves "C".
    std::size_t pos = delimitador.empty() ? std::string::npos : texto.find(delimitador);
    std::size_t tamanho = delimitador.size();
    if (const std::size_t virgula = texto.find(','); virgula < pos) {
        pos = virgula;
        tamanho = 1;
    }
    return pos == std::string::npos ? texto : texto.substr(pos + tamanho);
}

// Binary mode keeps the bytes as they are on disk, line ends included. An empty file gives an
// empty string, not an error.
std::string LeArquivo(const std::filesystem::path& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    if (!f) throw core::Exception("Não foi possível ler o arquivo \"" + caminho.string() + "\".");
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// No row and a null column both read as "", so callers need a single test for a missing value.
std::string CampoTexto(db::Query& q, const char* nome) {
    if (q.IsEmpty() || q.FieldByName(nome)->IsNull()) return {};
    return q.FieldByName(nome)->AsString();
}

}  // namespace

// A CT-e is parsed and its root attribute read, while an NF-e is only searched as text, so a
// malformed NF-e raises nothing here. A version that is not found comes back as "".
std::string RetornaVersao(Especie especie, const std::string& texto) {
    if (especie == Especie::CTe) {
        try {
            // The same limits as the full reader's: 5 * 2^20 = 5242880 bytes and 64 levels.
            xml::Limites limites;
            limites.tamanho = kLimiteBytesXml;
            limites.profundidade = kLimiteNiveisXml;
            const xml::Documento doc = xml::Documento::Le(texto, limites);
            return core::Trim(doc.Raiz().Atributo("versao", "").value_or(""));
        } catch (const xml::EXml& e) {
            throw EDocumentoFornecedor("Arquivo XML inválido: " + e.Message());
        }
    }
    // The searches cover the whole text, so their order decides when several versions appear: 2.00
    // returns at once, and 4.00 replaces 3.10.
    if (Contem(texto, "versao=\"2.00\"")) return "2.00";
    std::string versao;
    if (Contem(texto, "versao=\"3.10\"")) versao = "3.10";
    if (Contem(texto, "versao=\"4.00\"")) versao = "4.00";
    return versao;
}

// An unknown or empty version gives nullopt, which the caller has to handle before opening a
// window.
std::optional<JanelaXml> JanelaDaVersaoNFe(const std::string& versao) {
    if (versao == "2.00" || versao == "2.0") return JanelaXml::Antiga;
    if (versao == "3.10") return JanelaXml::V2;
    if (versao == "4.00") return JanelaXml::V3;
    return std::nullopt;
}

// Unlike the NF-e choice, this one always answers: an unlisted or empty version falls to V2.
JanelaXml JanelaDaVersaoCTe(const std::string& versao) {
    if (versao == "1.04") return JanelaXml::Antiga;
    if (versao == "3.00" || versao == "4.00") return JanelaXml::V3;
    return JanelaXml::V2;
}

// Returns quietly unless the answer mentions an exception in any letter case. The search runs on
// an uppercase copy, but the message is cut from the original, so its case survives. With "|",
// "Exception|EErro|Falha, tente" loses two fields and raises "Falha, tente"; "Exception|" leaves
// nothing and is raised as it stands.
void VerificaRetornoGerenciador(const std::string& texto, const std::string& delimitador) {
    const std::string maiusculo = core::UpperCase(texto);
    if (!Contem(maiusculo, "EXCEPTION")) return;
    if (Contem(maiusculo, "ESPDMANNFEHANDLENOTFOUNDEXCEPTION")) throw EDocumentoFornecedor(kNaoEncontrada);
    // An answer whose fields end early would raise an empty error: it is raised whole.
    const std::string resto = core::Trim(CortaCampo(CortaCampo(texto, delimitador), delimitador));
    throw EDocumentoFornecedor(resto.empty() ? core::Trim(texto) : resto);
}

// Any existing extension is kept: "nota" becomes "nota.xml", but "nota.txt" stays the same.
std::string ComExtensaoXml(const std::string& nome) {
    return std::filesystem::path(nome).has_extension() ? nome : nome + ".xml";
}

ConexaoXml ConexaoXmlDaEmpresa(std::int64_t empresa) {
    auto q = NovaQuery(FonteXml_sql::Q_ParametrosEDoc);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    q->Open();
    ConexaoXml c;
    const std::string host = CampoTexto(*q, "XML_HOST"), porta = CampoTexto(*q, "XML_PORTA");
    c.grupo = CampoTexto(*q, "XML_GRUPO");
    c.usuario = CampoTexto(*q, "XML_USUARIO");
    c.senha = CampoTexto(*q, "XML_SENHA");
    c.delimitador = CampoTexto(*q, "EDOC_DELIMITADOR");
    // Holds pointers to the strings already filled above, so the fields must be read before this
    // point. The order of the list decides which message is raised when several settings are
    // missing.
    const std::array<std::pair<const std::string*, const char*>, 6> exigidos{{
        {&host, "Atenção! Host não configurado!"},
        {&porta, "Atenção! Porta não configurada!"},
        {&c.grupo, "Atenção! Grupo não configurado!"},
        {&c.usuario, "Atenção! Usuario não configurado!"},
        {&c.senha, "Atenção! Senha não configurada!"},
        {&c.delimitador, "Atenção! Delimitador não configurado!"},
    }};
    for (const auto& [valor, mensagem] : exigidos)
        if (valor->empty()) throw EDocumentoFornecedor(mensagem);
    // These three may be empty; no message is raised for them.
    c.cnpj = CampoTexto(*q, "CNPJ");
    c.ambiente = CampoTexto(*q, "IDENTIFICACAO_AMBIENTE_NFE");
    c.uf = CampoTexto(*q, "UF");
    const std::string h = core::Trim(host);
    c.serverURL = (core::LowerCase(h).starts_with("http") ? h : "http://" + h) + ":" + core::Trim(porta);
    return c;
}

// The credentials travel only in these headers; the fetch itself puts just the key, group and CNPJ
// in the URL.
void ConfiguraClienteXml(net::ClienteHttp& cliente, const ConexaoXml& conexao) {
    cliente.DefineCabecalhos({"encode: true", "cnpj: " + conexao.cnpj, "grupo: " + conexao.grupo,
                              "Authorization: Basic " + net::contrato::Base64(conexao.usuario + ":" + conexao.senha)});
}

std::string BuscaXmlPorChave(const net::ClienteHttp& cliente, const ConexaoXml& conexao, const std::string& chave) {
    const std::string url = conexao.serverURL + "/ManagerAPIWeb/nfe/xml?ChaveNota=" + CodificaURL(core::Trim(chave)) +
                            "&encode=true&grupo=" + CodificaURL(conexao.grupo) + "&cnpj=" + CodificaURL(conexao.cnpj);
    net::RespostaHttp r;
    try {
        r = cliente.Get(url);
    } catch (const net::EHttp& e) {
        // Both branches raise the import's own exception type, but only a timeout tells the user
        // to try again shortly.
        if (e.Motivo() == net::MotivoHttp::TempoEsgotado)
            throw EDocumentoFornecedor("O servidor de documentos (" + conexao.serverURL +
                                       ") não respondeu a tempo. Tente novamente em alguns instantes.");
        throw EDocumentoFornecedor("Falha de comunicação com o servidor de documentos (" + conexao.serverURL +
                                   "): " + e.Message());
    }
    std::string texto = core::ToUtf8Guess(r.corpo);
    // An error answer is read before "|" leaves the text, or its fields could not be told apart.
    VerificaRetornoGerenciador(texto, conexao.delimitador);
    std::erase(texto, '|');
    // Checked last, so that an exception described in the body of an error response is reported in
    // the server's words instead of as a bare status number.
    if (r.status >= 400)
        throw EDocumentoFornecedor("O servidor de documentos respondeu com o erro HTTP " + std::to_string(r.status) +
                                   ".");
    return texto;
}

// Returns the reason for refusal as text, or nullopt when the note may go on. A key already
// entered is refused in every environment; the recipient is compared only when the environment is
// "1".
std::optional<std::string> RecusaNFe(std::int64_t empresa, const std::string& chave, const std::string& ambiente,
                                     const std::string& cnpjDestinatario) {
    auto q = NovaQuery(ConfereDocumentoFornecedor_sql::Q_ConsultaNota);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    q->ParamByName("CHAVE_ACESSO")->SetAsString(core::Trim(chave));
    q->Open();
    if (!q->IsEmpty()) {
        const std::string entrada = q->FieldByName("DATA_ENTRADA")->IsNull()
                                        ? std::string()
                                        : core::FormatDateTime("dd/mm/yyyy", q->FieldByName("DATA_ENTRADA")->AsDateTime());
        return std::string(kChaveDuplicada) + "\r\rDocumento: " + q->FieldByName("NOTA_ENTRADA")->AsString() +
               "\rData de Entrada: " + entrada;
    }
    if (core::Trim(ambiente) != "1") return std::nullopt;
    auto e = NovaQuery(ConfereDocumentoFornecedor_sql::Q_CnpjEmpresa);
    e->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    e->Open();
    // Both sides go through the same digit filter, so punctuation in either CNPJ does not cause a
    // mismatch.
    const std::string cnpj = e->IsEmpty() ? std::string() : SomenteNumeros(e->Fields(0)->AsString());
    if (cnpj != SomenteNumeros(cnpjDestinatario)) return std::string(kDestinatarioDiferente);
    return std::nullopt;
}

// 0 stands for no supplier, whether the document is blank or has no match. A blank one never
// reaches the query.
std::int64_t FornecedorDoEmitente(const std::string& documento) {
    if (core::Trim(documento).empty()) return 0;
    auto q = NovaQuery(FonteXml_sql::Q_FornecedorEmitente);
    q->ParamByName("CPF_CNPJ")->SetAsString(core::Trim(documento));
    q->Open();
    return q->IsEmpty() ? 0 : q->Fields(0)->AsInteger();
}

// The key may appear anywhere in the file name, and the extension matches in any letter case. No
// match gives nullopt, while a folder that cannot be opened yields no entries and leaves the error
// set, which is raised after the loop.
std::optional<XmlDaPasta> ProcuraXmlNaPasta(const std::filesystem::path& pasta, const std::filesystem::path& backup,
                                            const std::string& chave) {
    std::error_code erro;
    std::vector<std::string> nomes;
    for (const auto& entrada : std::filesystem::directory_iterator(pasta, erro)) {
        if (!entrada.is_regular_file(erro)) continue;
        const std::string nome = entrada.path().filename().string();
        if (core::LowerCase(entrada.path().extension().string()) == ".xml" && Contem(nome, chave))
            nomes.push_back(nome);
    }
    if (erro) throw core::Exception("Não foi possível ler a pasta \"" + pasta.string() + "\": " + erro.message());
    if (nomes.empty()) return std::nullopt;
    // The listing's order is the file system's; by name, the last one wins wherever it runs.
    std::sort(nomes.begin(), nomes.end());
    XmlDaPasta r{pasta, backup, nomes.back(), {}};
    r.texto = LeArquivo(pasta / r.nome);
    return r;
}

// Copies first and removes afterwards, so a write that throws leaves the original in its folder.
// The copy is written from the text read by the search, not from the disk again. An existing
// backup is never overwritten, and a source that is already gone makes the call do nothing.
void MoveXml(const XmlDaPasta& origem) {
    const std::filesystem::path fonte = origem.pasta / origem.nome, destino = origem.backup / origem.nome;
    std::error_code erro;
    if (!std::filesystem::exists(fonte, erro)) return;
    if (std::filesystem::exists(destino, erro))
        throw core::Exception("O arquivo \"" + origem.nome + "\" já existe na pasta de backup \"" +
                              origem.backup.string() + "\" e não foi substituído; o original ficou na pasta \"" +
                              origem.pasta.string() + "\".");
    std::filesystem::create_directories(origem.backup, erro);
    core::WriteWholeFile(destino.string(), origem.texto);
    // remove also returns false when the file no longer exists, with no error set; that case
    // counts as done.
    if (!std::filesystem::remove(fonte, erro) && erro)
        throw core::Exception("A cópia de \"" + origem.nome + "\" foi gravada em \"" + origem.backup.string() +
                              "\", mas o original não pôde ser removido: " + erro.message());
}

// When the key cannot be opened the value is silently not saved, and the caller is not told.
void SalvaPreferenciaXml(const std::string& campo, const std::string& valor) {
    ui::TRegistry r;
    if (!r.OpenKey(kChavePreferencias, true)) return;
    r.WriteString(campo, valor);
    r.CloseKey();
}

// A missing key, a missing value and a failed read all give "", so a preference that cannot be
// read does not interrupt the caller.
std::string CarregaPreferenciaXml(const std::string& campo) {
    try {
        ui::TRegistry r;
        if (!r.OpenKey(kChavePreferencias, false) || !r.ValueExists(campo)) return {};
        return r.ReadString(campo);
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace xmlimport
