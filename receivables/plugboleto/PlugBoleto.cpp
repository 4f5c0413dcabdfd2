/*
 * Registers receivable titles as boletos with a web service, then asks for their PDFs and prints
 * or stores them. Titles come in as a dataset whose columns are mapped by a table to the service's
 * JSON names; the requests go through one method that checks the address and token and turns
 * refusals and silence into two distinct exceptions. Registration writes the service's id on the
 * title, and the later steps read that id to ask for a print job, wait, and download it. Messages,
 * waits and file opening go through replaceable functions, so the client can run without windows.
 */
#include "receivables/plugboleto/PlugBoleto.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "integrations/Json.h"
#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/core/Utf8.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/net/Http.h"
#include "platform/print/InteractivePolicy.h"
#include "platform/print/PdfMerge.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Services.h"
#include "platform/ui/StdCtrls.h"
#include "receivables/U_eDocImpressaoBoleto.sql.h"
#include "receivables/plugboleto/PlugBoleto.sql.h"

namespace plugboleto {

namespace json = integrations::json;
namespace boleto_sql = U_eDocImpressaoBoleto_sql;

namespace {

using T = TJSONTipoCampo;

// Each entry gives the dataset column, the JSON type and the service's field name. An empty column
// name means the field has no source here and goes out with the default of its type. VALOR is the
// one entry that is not tpString, so dates go out as the field's own Text and not through the
// tpDate format.
std::vector<TDeDadosParaJSON> CriaMapeamentoTitulos() {
    std::vector<TDeDadosParaJSON> m = {
        {"LOCAL_PAGAMENTO", T::tpString, "TituloLocalPagamento"},
        {"CONTA_CORRENTE_DEFAULT", T::tpString, "CedenteContaNumero"},
        {"DIGITO_CONTA_CORRENTE_DEFAULT", T::tpString, "CedenteContaNumeroDV"},
        {"ID_ESPECIE_COBRANCA", T::tpString, "CedenteConvenioNumero"},
        {"CODIGO_BANCO", T::tpString, "CedenteContaCodigoBanco"},
        {"CNPJ_CLIENTE", T::tpString, "SacadoCPFCNPJ"},
        {"EMAIL_FINANCEIRO", T::tpString, "SacadoEmail"},
        {"ENDERECO_NUMERO_PLUGBOLETO", T::tpString, "SacadoEnderecoNumero"},
        {"BAIRRO", T::tpString, "SacadoEnderecoBairro"},
        {"CEP", T::tpString, "SacadoEnderecoCep"},
        {"CIDADE", T::tpString, "SacadoEnderecoCidade"},
        {"COMPLEMENTO_CEDENTE", T::tpString, "SacadoEnderecoComplemento"},
        {"ENDERECO", T::tpString, "SacadoEnderecoLogradouro"},
        {"SacadoEnderecoPais", T::tpString, "SacadoEnderecoPais"},
        {"UF", T::tpString, "SacadoEnderecoUf"},
        {"NOME_CLIENTE", T::tpString, "SacadoNome"},
        {"SacadoTelefone", T::tpString, "SacadoTelefone"},
        {"SacadoCelular", T::tpString, "SacadoCelular"},
        {"DATA_EMISSAO", T::tpString, "TituloDataEmissao"},
        {"DATA_VENCIMENTO", T::tpString, "TituloDataVencimento"},
        {"NUMERO_TITULO_BANCO", T::tpString, "TituloNossoNumero"},
        {"NUMERO_TITULO", T::tpString, "TituloNumeroDocumento"},
        {"VALOR", T::tpMoney, "TituloValor"},
        {"ACEITE_COBRANCA", T::tpString, "TituloAceite"},
        {"TituloDocEspecie", T::tpString, "TituloDocEspecie"},
        {"", T::tpString, "TituloCodDesconto"},
        {"DATA_DESCONTO", T::tpString, "TituloDataDesconto"},
        {"DESCONTO", T::tpString, "TituloValorDescontoTaxa"},
    };
    // These have no column behind them: they are still sent, as empty text.
    for (const char* api : {"TituloCodDesconto2", "TituloDataDesconto2", "TituloValorDescontoTaxa2", "TituloCodigoJuros",
                            "TituloDataJuros", "TituloValorJuros"})
        m.push_back({"", T::tpString, api});
    // The first two look for a column named like the service's own field. A query that supplies
    // such a column fills it; with any other, the field goes out empty.
    m.push_back({"TituloCodigoMulta", T::tpString, "TituloCodigoMulta"});
    m.push_back({"TituloDataMulta", T::tpString, "TituloDataMulta"});
    m.push_back({"MULTA", T::tpString, "TituloValorMultaTaxa"});
    m.push_back({"TituloCodProtesto", T::tpString, "TituloCodProtesto"});
    m.push_back({"DIAS_PROTESTO", T::tpString, "TituloPrazoProtesto"});
    for (const char* api :
         {"TituloCodBaixaDevolucao", "TituloPrazoBaixa", "TituloSacadorAvalista", "TituloSacadorAvalistaEndereco",
          "TituloSacadorAvalistaCidade", "TituloSacadorAvalistaCEP", "TituloSacadorAvalistaUF",
          "TituloInscricaoSacadorAvalista", "TituloEmissaoBoleto", "TituloCategoria", "TituloPostagemBoleto",
          "TituloCodEmissaoBloqueto", "TituloOutrosAcrescimos", "TituloInformacoesAdicionais", "TituloInstrucoes",
          "TituloParcela", "TituloVariacaoCarteira", "TituloCodigoReferencia", "TituloTipoCobranca"})
        m.push_back({"", T::tpString, api});
    return m;
}

// Appends the UTF-8 of one code point.
void Poe(std::string& r, char32_t c) { core::AppendCodePoint(r, c); }

// Decodes UTF-8 into code points, so that lengths and letters can be handled one character at a
// time. For "á" (C3 A1), C3 gives 3 and n = 2; shifted six bits it is C0, and with the 21 of A1 it
// becomes E1. A sequence cut short by the end of the text does not fail: its lead byte is taken as
// a code point by itself.
std::u32string Pontos(const std::string& s) {
    std::u32string r;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = c;
        int n = 1;
        if (c >= 0xF0) n = 4, cp = c & 0x07;
        else if (c >= 0xE0) n = 3, cp = c & 0x0F;
        else if (c >= 0xC0) n = 2, cp = c & 0x1F;
        if (i + static_cast<std::size_t>(n) > s.size()) n = 1, cp = c;
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        r.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return r;
}

// The way back from Pontos to UTF-8.
std::string Texto(const std::u32string& s) {
    std::string r;
    for (char32_t c : s) Poe(r, c);
    return r;
}

// Value of one hexadecimal digit in either case, or -1 when the character is not one. Callers test
// for the -1 before they compute with it.
int Digito(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Replaces each occurrence from left to right and goes on searching after the inserted text, so a
// replacement that contains the searched text cannot loop. An empty search text returns the input
// untouched, since it would match everywhere.
std::string Troca(std::string s, const std::string& de, const std::string& para) {
    if (de.empty()) return s;
    for (auto p = s.find(de); p != std::string::npos; p = s.find(de, p + para.size())) s.replace(p, de.size(), para);
    return s;
}

bool Vazio(const std::string& s) { return core::Trim(s).empty(); }

// Replaces the query's whole text, one entry per line. Parameters are set after this call, because
// they belong to the new text.
void Sql(db::Query& q, const std::vector<std::string>& linhas) {
    q.SQL().Clear();
    for (const std::string& l : linhas) q.SQL().Add(l);
}

// A 4xx/5xx answer: the service refused the request.
class EProtocolo : public core::Exception {
public:
    // The message is a sentence fit for the user, while corpo keeps what the service answered.
    // They are kept apart so that a caller can pick its words by status and show the body only
    // where it helps.
    EProtocolo(long status, std::string corpo, const std::string& texto)
        : core::Exception(texto), status(status), corpo(std::move(corpo)) {}
    long status;
    std::string corpo;
};

// Walks down nested objects by name and gives null as soon as a step is missing or is not an
// object, so callers can chain it without checks in between. The pointer looks into v: the parsed
// answer must outlive it, which is why callers keep it in a named constant.
const json::Valor* Caminho(const json::Valor& v, std::initializer_list<const char*> nomes) {
    const json::Valor* atual = &v;
    for (const char* n : nomes) {
        if (!atual || !atual->EhObjeto()) return nullptr;
        atual = atual->Membro(n);
    }
    return atual;
}

// Accepts the null that Caminho may give, and answers null too for something that is not a list or
// for an empty one.
const json::Valor* Primeiro(const json::Valor* lista) {
    return lista && lista->EhLista() && !lista->Elementos().empty() ? &lista->Elementos().front() : nullptr;
}

// A missing value reads as empty text, so an absent field and a blank one look the same to the
// callers.
std::string TextoDe(const json::Valor* v) { return v ? v->ComoTexto() : std::string(); }

// The service gave no answer to read: unreachable, slow, cut, refused by TLS or no JSON.
class ESemResposta : public core::Exception {
public:
    using core::Exception::Exception;
};

// Turns a parse failure into ESemResposta, so an answer that is not JSON takes the same path as no
// answer at all. The parameter servico serves the message only.
json::Valor LeJson(const std::string& texto, const std::string& servico) {
    try {
        return json::Le(texto);
    } catch (const json::EJson&) {
        throw ESemResposta("O serviço de registro de boletos (" + servico + ") respondeu algo que não é JSON.");
    }
}

// Compares with the form HostDe returns, which keeps the brackets of an IPv6 address.
bool Loopback(const std::string& host) { return host == "127.0.0.1" || host == "localhost" || host == "[::1]"; }

// Takes the host out of an address by cutting the scheme, then the path, query or fragment, then
// user data up to the last '@', then the port. The order matters: an '@' or ':' inside the path
// must be gone before those two are looked for. From "host:8443/api" it gives "host".
std::string HostDe(const std::string& url) {
    auto p = url.find("://");
    std::string resto = p == std::string::npos ? url : url.substr(p + 3);
    resto = resto.substr(0, resto.find_first_of("/?#"));
    if (auto arroba = resto.rfind('@'); arroba != std::string::npos) resto = resto.substr(arroba + 1);
    // A bracketed IPv6 address has colons of its own, so it is cut at the closing bracket:
    // "[::1]:8080" gives "[::1]".
    if (!resto.empty() && resto[0] == '[') return resto.substr(0, resto.find(']') + 1);
    return resto.substr(0, resto.find(':'));
}

// Which of the service's situations keep a boleto out of a PDF request: only a rejected one,
// so a boleto just registered ("SALVO") is asked at once and a failed one shows its motive.
bool PassaImpressao(const std::string& situacao) { return core::UpperCase(core::Trim(situacao)) != "REJEITADO"; }

// Reads the token from the first line of a file, trimmed. The file must be a regular one, owned by
// the effective user and with no permission bit for group or others: mode 0600 or 0400 passes,
// 0640 is refused. A file that cannot be opened gives an empty token, which Pede refuses later.
std::string LeArquivoToken(const std::string& caminho) {
    struct stat st {};
    if (::stat(caminho.c_str(), &st) != 0)
        throw core::Exception("O arquivo do token do registro de boletos (" + caminho + ") não existe.");
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        throw core::Exception("O arquivo do token do registro de boletos (" + caminho +
                              ") deve ser do próprio usuário e legível só por ele (modo 0600).");
    std::ifstream f(caminho, std::ios::binary);
    std::string token;
    std::getline(f, token);
    return core::Trim(token);
}

}  // namespace

// Built on the first call and shared from then on. The reference stays valid until the program
// ends.
const std::vector<TDeDadosParaJSON>& MapeamentoTitulos() {
    static const std::vector<TDeDadosParaJSON> m = CriaMapeamentoTitulos();
    return m;
}

const std::vector<TDeDadosParaJSON>& MapeamentoImpressao() {
    static const std::vector<TDeDadosParaJSON> m = {{"TIPO_IMPRESSAO_PLUGBOLETO", T::tpInteger, "TipoImpressao"}};
    return m;
}

// ---- TFMXUtils --------------------------------------------------------------------------

std::string TFMXUtils::StringToHex(const std::string& s) {
    // Writes each code point in at least two hexadecimal digits, so "A" gives 41 and "á" gives E1.
    // A code point above FF takes more digits: the euro sign gives 20AC.
    std::string r;
    char b[16];
    for (char32_t c : Pontos(s)) {
        std::snprintf(b, sizeof b, "%02X", static_cast<unsigned>(c));
        r += b;
    }
    return r;
}

std::string TFMXUtils::HexToString(const std::string& hex) {
    std::u32string r;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int a = Digito(hex[i]), b = Digito(hex[i + 1]);
        if (a < 0 || b < 0) throw core::EConvertError("'" + hex.substr(i, 2) + "' is not a valid integer value");
        r.push_back(static_cast<char32_t>(a * 16 + b));
    }
    return Texto(r.size() <= 1 ? std::u32string() : r.substr(1, 100));
}

std::string TFMXUtils::ReplaceHexToString(const std::string& s) {
    std::string r = s;
    for (auto p = r.find("\\u"); p != std::string::npos; p = r.find("\\u")) {
        const std::string escape = r.substr(p, 6);
        if (escape.size() < 6 || !std::all_of(escape.begin() + 2, escape.end(), [](char c) { return Digito(c) >= 0; }))
            break;  // an escape that is not one stays as it is
        r = Troca(r, escape, HexToString(escape.substr(2)));
    }
    return r;
}

std::string TFMXUtils::ReplaceCommaText(const std::string& s) { return Troca(s, "\"", ""); }

std::string TFMXUtils::RemoveAcento(const std::string& s) {
    // The two constants are read in parallel: the position of a letter in the first gives its
    // replacement in the second. A letter added to one needs its partner at the same place in the
    // other, or the letters after it come out wrong. The first must stay in code points, since in
    // UTF-8 bytes the positions would not match.
    static const std::u32string de = U"ÁÀÂÃÄÅáàâãäåÉÈÊËéèêëÍÌÎÏíìîïÓÒÔÕÖóòôõöÚÙÛÜúùûüÇçÑñÝýÿºª";
    static const std::string para = "AAAAAAaaaaaaEEEEeeeeIIIIiiiiOOOOOoooooUUUUuuuuCcNnYyyoa";
    std::string r;
    for (char32_t c : Pontos(s)) {
        if (c < 0x80) {
            r += static_cast<char>(c);
            continue;
        }
        // Characters outside ASCII that are not in the table become '?', one for one, so the text
        // keeps its length in characters: "Não é" gives "Nao e".
        const auto p = de.find(c);
        r += p == std::u32string::npos ? '?' : para[p];
    }
    return r;
}

// ---- settings ---------------------------------------------------------------------------

Configuracao LeConfiguracao() {
    // Reads the [PlugBoleto] section of the installation's settings, with each value trimmed.
    ui::FileSettings instalacao;
    auto le = [&](const char* nome) { return core::Trim(instalacao.ReadString("PlugBoleto", nome)); };
    Configuracao c;
    c.servico = le("Servico");
    c.download = le("Download");
    c.cnpjSoftwareHouse = le("CnpjSoftwareHouse");
    c.cnpjCedente = le("CnpjCedente");
    c.arquivoAutoridades = le("Certificado");
    // Takes the limit only when it reads as a number above zero. "30" gives 30, while "abc" makes
    // stol throw and leaves s at 0; in that case, as with "-5", the default of Configuracao stays.
    if (const std::string t = le("TempoLimite"); !t.empty()) {
        long s = 0;
        try {
            s = std::stol(t);
        } catch (const std::exception&) {
        }
        if (s > 0) c.tempoLimiteSegundos = s;
    }
    // The environment variable wins over the file. The file is looked at only when the variable is
    // missing or empty, so its owner and mode are not checked when the variable is in use.
    if (const char* t = std::getenv("KORVA_PLUGBOLETO_TOKEN"); t && *t)
        c.token = core::Trim(t);
    else if (const std::string arquivo = le("ArquivoToken"); !arquivo.empty())
        c.token = LeArquivoToken(arquivo);
    return c;
}

namespace {

// The service renders a PDF a few seconds after it is asked. The wait is a small modal
// window closed by a timer of the module's clock: the desktop keeps painting meanwhile, and
// a scripted session moves it with its own `wait`.
class TF_Aguarde_PlugBoleto : public ui::Form {
public:
    // Builds the window with its timer stopped. The interval starts to count only in OnShow, so
    // the wait is measured from the moment the window appears and not from its construction.
    explicit TF_Aguarde_PlugBoleto(int milissegundos) : ui::Form(ui::Application) {
        SetCaption("Registro de Boletos");
        SetBorderStyle(ui::TFormBorderStyle::bsDialog);
        SetPosition(ui::TPosition::poScreenCenter);
        SetBounds(0, 0, 380, 110);
        auto* texto = new ui::Label(this);
        texto->SetParent(this);
        texto->SetBounds(16, 32, 340, 20);
        texto->SetCaption("Aguardando o serviço gerar os boletos...");
        relogio_ = new ui::Timer(this);
        relogio_->SetEnabled(false);
        relogio_->SetInterval(milissegundos);
        relogio_->OnTimer = [this](ui::Component*) {
            // Stopped first, so that it fires once; setting the modal result is what makes
            // ShowModal return.
            relogio_->SetEnabled(false);
            SetModalResult(ui::mrOk);
        };
        OnShow = [this](ui::Component*) { relogio_->SetEnabled(true); };
    }
    const char* ClassName() const override { return "TF_Aguarde_PlugBoleto"; }

private:
    ui::Timer* relogio_ = nullptr;
};

// Blocks the caller until the window closes itself. Zero or less returns at once without showing a
// window.
void Aguarda(int milissegundos) {
    if (milissegundos <= 0) return;
    std::unique_ptr<TF_Aguarde_PlugBoleto> janela(new TF_Aguarde_PlugBoleto(milissegundos));
    janela->ShowModal();
}

}  // namespace

Interface InterfacePadrao() {
    // The defaults talk to the user through real dialogs and the desktop shell. The client's
    // constructor uses them for the functions its caller left empty.
    Interface i;
    i.aviso = [](const std::string& t) { ui::MessageDlg(t, ui::mtWarning, {ui::mbOK}); };
    i.erro = [](const std::string& t) { ui::MessageDlg(t, ui::mtError, {ui::mbOK}); };
    i.mensagem = [](const std::string& t) { ui::ShowMessage(t); };
    i.espera = Aguarda;
    i.abre = [](const std::string& verbo, const std::string& arquivo) {
        ui::Application->Shell().Execute(verbo, arquivo, "");
    };
    return i;
}

// Hides the token in a text that will be shown or kept, replacing each occurrence with asterisks.
// An empty secret leaves the text as it is.
std::string SemSegredo(std::string texto, const std::string& segredo) {
    if (segredo.empty()) return texto;
    return Troca(std::move(texto), segredo, "***");
}

// Makes an id fit to be part of a file name by keeping letters, digits, '-' and '_', at most 80 of
// them. "a1/b:2" gives "a1b2", and an id with nothing left gives "sem-id". The loop variable is
// unsigned because isalnum is undefined for negative values.
std::string IdSeguro(const std::string& id) {
    std::string r;
    for (unsigned char c : id)
        if (std::isalnum(c) || c == '-' || c == '_') r += static_cast<char>(c);
    return r.empty() ? "sem-id" : r.substr(0, 80);
}

// ---- the client -------------------------------------------------------------------------

struct ClientePlugBoleto::Resposta {
    long status = 0;
    std::string corpo;
};

ClientePlugBoleto::ClientePlugBoleto(db::Database& banco, Configuracao configuracao, Interface interface)
    : banco_(banco), cfg_(std::move(configuracao)), ui_(std::move(interface)) {
    // A caller may replace just some of the functions, say only the wait. Filling the gaps here
    // means the other methods can call each of them without testing for an empty one.
    const Interface padrao = InterfacePadrao();
    if (!ui_.aviso) ui_.aviso = padrao.aviso;
    if (!ui_.erro) ui_.erro = padrao.erro;
    if (!ui_.mensagem) ui_.mensagem = padrao.mensagem;
    if (!ui_.espera) ui_.espera = padrao.espera;
    if (!ui_.abre) ui_.abre = padrao.abre;
}

// The one way out to the service. It returns only for a status from 200 to 299; another status
// throws EProtocolo with the body, and a transport failure throws ESemResposta. A bad address or a
// missing token throws a plain Exception before anything is sent, so neither of the two handlers
// in IncluirBoletos takes it for an answer about a title.
ClientePlugBoleto::Resposta ClientePlugBoleto::Pede(const std::string& metodo, const std::string& url,
                                                    const std::string& corpo, const std::string& cnpjCedente,
                                                    bool pdf) {
    const std::string host = HostDe(url);
    const std::string servico = "serviço de registro de boletos (" + host + ")";
    // The token travels in a header, so plain HTTP is accepted only towards this same machine. The
    // test is made on the host that HostDe extracted, not on the start of the address.
    if (url.rfind("https://", 0) != 0 && !(url.rfind("http://", 0) == 0 && Loopback(host)))
        throw core::Exception("O endereço do " + servico + " precisa ser HTTPS; verifique a configuração [PlugBoleto].");
    if (cfg_.token.empty())
        throw core::Exception("O token do registro de boletos não está configurado (KORVA_PLUGBOLETO_TOKEN).");
    net::OpcoesHttp opcoes;
    opcoes.arquivoAutoridades = cfg_.arquivoAutoridades;
    opcoes.tempoLimiteSegundos = cfg_.tempoLimiteSegundos;
    // Connecting gets at most 15 seconds, and never more than the whole request: a limit of 60
    // gives 15, a limit of 10 gives 10.
    opcoes.tempoConexaoSegundos = std::min<long>(15, cfg_.tempoLimiteSegundos);
    net::ClienteHttp http(opcoes);
    // Basic authentication without user or password, as the service's clients send it.
    http.DefineCabecalhos({"Content-Type: application/json", "Authorization: Basic Og==",
                           "cnpj-sh: " + cfg_.cnpjSoftwareHouse, "token-sh: " + cfg_.token,
                           "cnpj-cedente: " + cnpjCedente});
    net::RespostaHttp r;
    try {
        // The body goes in the workstation's code page.
        r = metodo == "GET" ? http.Get(url) : http.Post(url, core::Utf8ToLatin1(corpo));
    } catch (const net::EHttp& e) {
        throw ESemResposta(SemSegredo("Não foi possível falar com o " + servico + ": " + e.what(), cfg_.token));
    }
    (void)pdf;
    // A PDF must keep its bytes exactly as they came, since a character conversion would spoil it.
    // Other answers are brought to UTF-8 for the parser and the messages.
    Resposta resposta{r.status, pdf ? r.corpo : core::ToUtf8Guess(r.corpo)};
    if (r.status < 200 || r.status > 299)
        throw EProtocolo(r.status, SemSegredo(resposta.corpo, cfg_.token),
                         "O " + servico + " recusou o pedido (HTTP " + std::to_string(r.status) + ").");
    return resposta;
}

// The configured number goes before the one in the dataset. Without it the current row decides, so
// the dataset must stand on the title being sent. With no column or no row the result is empty.
std::string ClientePlugBoleto::CnpjCedente(db::DataSet& titulos) const {
    if (!cfg_.cnpjCedente.empty()) return cfg_.cnpjCedente;
    const db::Field* f = titulos.FindField("CNPJ_EMPRESA");
    return f && !titulos.IsEmpty() ? f->AsString() : std::string();
}

std::string ClientePlugBoleto::Protocolo(const std::string& resposta) const {
    // The parsed answer is a temporary that lives until the end of this statement; TextoDe copies
    // the text out of it in time. An answer without a protocol gives empty text, one that is not
    // JSON throws ESemResposta.
    return TextoDe(Caminho(LeJson(resposta, HostDe(cfg_.servico)), {"_dados", "protocolo"}));
}

// Builds one JSON object per title, in the order of the dataset, and leaves the dataset at its
// end. IncluirBoletos relies on that order to pair each object with its row.
std::string ClientePlugBoleto::MontarJSONTitulos(db::DataSet& titulos, db::Query* observacao) {
    json::Valor lista = json::Valor::Lista();
    for (titulos.First(); !titulos.Eof(); titulos.Next()) {
        json::Valor o = json::Valor::Objeto();
        for (const TDeDadosParaJSON& e : MapeamentoTitulos()) {
            const db::Field* f = e.NomeColunaDataSet.empty() ? nullptr : titulos.FindField(e.NomeColunaDataSet);
            // A column the query does not bring is not an error. The field is still sent, with the
            // default of its type: empty text, false, an empty value for dates, or 0 for the
            // numeric types.
            if (!f) {
                switch (e.TipoDoCampoJSON) {
                    case T::tpString: o.Com(e.NomeColunaAPI, json::Valor::Texto("")); break;
                    case T::tpBoolean: o.Com(e.NomeColunaAPI, json::Valor::Logico(false)); break;
                    case T::tpDate:
                    case T::tpDateTime: o.Com(e.NomeColunaAPI, json::Valor()); break;
                    default: o.Com(e.NomeColunaAPI, json::Valor::Numero("0"));
                }
                continue;
            }
            switch (e.TipoDoCampoJSON) {
                case T::tpString: o.Com(e.NomeColunaAPI, json::Valor::Texto(Troca(f->Text(), "Á", "A"))); break;
                case T::tpNumeric:
                    // An integer column goes out as a JSON number and another numeric one as text.
                    // A column that is not numeric leaves the field out of the object altogether,
                    // as tpMoney does below.
                    if (f->DataType() == db::FieldType::Integer) o.Com(e.NomeColunaAPI, json::Valor::Numero(std::to_string(f->AsInteger())));
                    else if (f->IsNumeric()) o.Com(e.NomeColunaAPI, json::Valor::Texto(f->Text()));
                    break;
                case T::tpInteger: o.Com(e.NomeColunaAPI, json::Valor::Numero(std::to_string(f->AsInteger()))); break;
                case T::tpBoolean: o.Com(e.NomeColunaAPI, json::Valor::Logico(f->AsBoolean())); break;
                case T::tpDate:
                    o.Com(e.NomeColunaAPI, Vazio(f->Text()) ? json::Valor()
                                                          : json::Valor::Texto(core::FormatDateTime("dd-mm-yyyy", f->AsDateTime())));
                    break;
                case T::tpDateTime:
                    o.Com(e.NomeColunaAPI,
                          Vazio(f->Text()) ? json::Valor()
                                           : json::Valor::Texto(core::FormatDateTime("dd-mm-yyyy", f->AsDateTime()) + "T" +
                                                                core::FormatDateTime("hh:nn:ss.zzz", f->AsDateTime())));
                    break;
                case T::tpMoney:
                    // Exact: the column's decimal, never a binary double.
                    if (f->IsNumeric()) o.Com(e.NomeColunaAPI, json::Valor::Texto(core::FormatCurr("#,##0.00", f->AsCurrency())));
                    break;
            }
        }
        // The remark, its placeholders filled from the title, as up to eight sentences.
        std::string obs;
        // The remark depends on the bank and account of the current title, so the query is closed,
        // given new parameters and opened again for each one. A missing column counts as 0, and a
        // query with no rows leaves the remark empty.
        if (observacao) {
            observacao->Close();
            if (auto* p = observacao->Params().FindParam("BANCO"))
                p->SetAsInteger(titulos.FindField("CODIGO_BANCO") ? titulos.FieldByName("CODIGO_BANCO")->AsInteger() : 0);
            if (auto* p = observacao->Params().FindParam("SEQUENCIAL_CONTA_CORRENTE"))
                p->SetAsInteger(titulos.FindField("SEQ_CONTA_CORRENTE_DEFAULT")
                                    ? titulos.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT")->AsInteger()
                                    : 0);
            observacao->Open();
            if (const db::Field* f = observacao->FindField("OBSERVACAO_BOLETO"); f && !observacao->IsEmpty())
                obs = f->AsString();
        }
        const std::int64_t seq =
            titulos.FindField("SEQUENCIAL_TITULO_RECEBER") ? titulos.FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsInteger() : 0;
        auto numero = [&](const char* nome) {
            const db::Field* f = titulos.FindField(nome);
            return f ? f->AsCurrency() : core::Currency(0);
        };
        // Runs a lookup by the title's key and gives one column of its first row, or empty text
        // when there is none. The find before each use saves the query when the placeholder is not
        // in the remark.
        auto le = [&](const std::vector<std::string>& texto, const char* coluna) {
            db::Query q(&banco_);
            Sql(q, texto);
            q.ParamByName("SEQ")->SetAsInteger(seq);
            q.Open();
            return q.IsEmpty() ? std::string() : q.FieldByName(coluna)->AsString();
        };
        try {
            if (obs.find("<numero nota>") != std::string::npos)
                obs = Troca(obs, "<numero nota>", le(boleto_sql::NOTA_DO_TITULO, "NOTA_SAIDA"));
            if (obs.find("<numero pedido>") != std::string::npos)
                obs = Troca(obs, "<numero pedido>", le(boleto_sql::PEDIDO_DO_TITULO, "NUMERO_PEDIDO"));
            if (obs.find("<codigo cliente>") != std::string::npos)
                obs = Troca(obs, "<codigo cliente>", le(boleto_sql::CLIENTE_DO_TITULO, "CODIGO_CLIENTE"));
            if (obs.find("<codigo agente>") != std::string::npos)
                obs = Troca(obs, "<codigo agente>", le(boleto_sql::CLIENTE_DO_TITULO, "CODIGO_REPRESENTANTE"));
        } catch (const core::EAbort&) {
            throw;
        } catch (const std::exception&) {
            // a lookup that fails leaves the remark as it stood
        }
        const core::Currency abatimento = numero("DESCONTO_ABATIMENTO");
        // Without a rebate above zero the placeholder simply disappears, so that no sentence about
        // a rebate of 0,00 is printed.
        obs = Troca(obs, "<valor abatimento>",
                    abatimento > core::Currency(0)
                        ? " Conceder Abatimento de R$" + core::FormatCurr(",0.00", abatimento) + " sobre o Valor do Título"
                        : std::string());
        obs = Troca(obs, "<valor_multa>", core::FormatCurr("####0.00", numero("VALOR_MULTA")));
        const std::int64_t dias = titulos.FindField("DIAS_PROTESTO") ? titulos.FieldByName("DIAS_PROTESTO")->AsInteger() : 0;
        // 5 days give "Sujeito a Protesto após 5 dias do Vencimento", and 0 gives nothing. The
        // text brings no full stop, so the remark must have one after the placeholder for the
        // sentence to be sent.
        obs = Troca(obs, "<dias protesto>",
                    dias > 0 ? "Sujeito a Protesto após " + std::to_string(dias) + " dias do Vencimento" : std::string());
        if (!Vazio(obs)) {
            // Line breaks are removed, not turned into spaces, and only the full stop ends a
            // sentence. "Pagar em dia. Multa de 2%. Obrigado" gives TituloMensagem01 "Pagar em
            // dia." and TituloMensagem02 "Multa de 2%."; what follows the last full stop is
            // dropped, as is a ninth sentence.
            std::string resto = Troca(Troca(obs, "\r", ""), "\n", "");
            for (int i = 1; i <= 8; ++i) {
                const auto ponto = resto.find('.');
                if (ponto == std::string::npos) break;
                std::u32string frase = Pontos(core::Trim(resto.substr(0, ponto + 1)));
                // Cut at 70 characters while still in code points. On the UTF-8 bytes the cut
                // could fall in the middle of an accented letter.
                if (frase.size() > 70) frase.resize(70);
                resto.erase(0, ponto + 1);
                const std::string mensagem = TFMXUtils::RemoveAcento(Texto(frase));
                if (mensagem.empty()) continue;
                char nome[32];
                std::snprintf(nome, sizeof nome, "TituloMensagem%02d", i);
                o.Com(nome, json::Valor::Texto(mensagem));
            }
        }
        lista.Adiciona(std::move(o));
    }
    return lista.Serializa();
}

// Builds the request for a print job: the print type, read from the current row (0 without the
// column or without a row), and the ids of the boletos wanted in the PDF. The type in the mapping
// is not consulted here, as the value is written as an integer in any case.
std::string ClientePlugBoleto::MontarJSONImpressao(db::DataSet& titulos, const std::vector<std::string>& ids) {
    json::Valor o = json::Valor::Objeto();
    for (const TDeDadosParaJSON& e : MapeamentoImpressao()) {
        const db::Field* f = titulos.FindField(e.NomeColunaDataSet);
        o.Com(e.NomeColunaAPI, json::Valor::Numero(std::to_string(f && !titulos.IsEmpty() ? f->AsInteger() : 0)));
    }
    json::Valor boletos = json::Valor::Lista();
    for (const std::string& id : ids) boletos.Adiciona(json::Valor::Texto(id));
    o.Com("Boletos", std::move(boletos));
    return o.Serializa();
}

// Sends the titles one by one, so a refusal touches one title and the others still go. With a log,
// most outcomes are gathered and handed over in blocks at the end; without one, they are shown as
// they happen.
void ClientePlugBoleto::IncluirBoletos(db::DataSet& titulos, db::Query* observacao, const Log& log) {
    const std::string servico = HostDe(cfg_.servico);
    // The whole list is built and parsed back, so that each element can be sent in an array of its
    // own.
    const json::Valor lista = LeJson(TFMXUtils::ReplaceHexToString(MontarJSONTitulos(titulos, observacao)), servico);
    std::vector<std::string> erros, sucessos;
    auto nossoNumero = [&titulos] {
        return titulos.FindField("NUMERO_TITULO_BANCO") ? titulos.FieldByName("NUMERO_TITULO_BANCO")->AsString() : "";
    };
    // MontarJSONTitulos left the dataset at its end. From here on the row and the element must
    // advance together, because the payer's number, the messages and the final update all read the
    // current row.
    titulos.First();
    for (const json::Valor& elemento : lista.Elementos()) {
        if (titulos.Eof()) break;
        const std::string nn = nossoNumero();
        const std::string corpo = TFMXUtils::ReplaceHexToString("[" + elemento.Serializa() + "]");
        try {
            const Resposta r = Pede("POST", cfg_.servico + "/api/v1/boletos/lote", corpo, CnpjCedente(titulos));
            if (r.status == 200) {
                const json::Valor resposta = LeJson(r.corpo, servico);
                const json::Valor* sucesso = Caminho(resposta, {"_dados", "_sucesso"});
                // An answer whose status is not a success, one without the boleto's id, or one
                // with an id another title already has, is no registration of this title: the
                // title stays unregistered, in words.
                const json::Valor* situacao = Caminho(resposta, {"_status"});
                // A missing _status does not count as a failure; the lists below then decide. The
                // comparison ignores case and outer blanks, so " Sucesso " passes.
                const bool falhou = situacao && core::LowerCase(core::Trim(TextoDe(situacao))) != "sucesso";
                const bool tomou = !falhou && sucesso && sucesso->EhLista() && !sucesso->Elementos().empty();
                const std::string id =
                    tomou ? core::Trim(TextoDe(Caminho(sucesso->Elementos().front(), {"idintegracao"}))) : "";
                if (falhou) {
                    const std::string mensagem = core::Trim(TextoDe(Caminho(resposta, {"_mensagem"})));
                    const std::string texto = "Boleto com título nosso número " + nn +
                                              " não foi incluído: o serviço de registro de boletos respondeu " +
                                              core::Trim(TextoDe(situacao)) +
                                              (mensagem.empty() ? "" : " (" + mensagem + ")") + ". ";
                    if (log)
                        erros.push_back(texto);
                    else
                        ui_.aviso(texto);
                } else if (tomou && id.empty()) {
                    const std::string texto = "Boleto com título nosso número " + nn +
                                              " não foi incluído: o serviço de registro de boletos não devolveu o "
                                              "identificador do boleto. ";
                    if (log)
                        erros.push_back(texto);
                    else
                        ui_.aviso(texto);
                } else if (tomou) {
                    // The id is kept only if the update touches exactly one row; another count is
                    // rolled back and reported as an id that belongs to another title. The
                    // account's remittance type is saved along with the id, and is empty when the
                    // account is not found.
                    db::Transaction t(banco_);
                    std::string tipo;
                    {
                        db::Query q(&banco_);
                        Sql(q, PlugBoleto_sql::TipoRemessaDaConta);
                        q.ParamByName("SEQ")->SetAsInteger(titulos.FindField("SEQ_CONTA_CORRENTE_DEFAULT")
                                                               ? titulos.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT")->AsInteger()
                                                               : 0);
                        q.Open();
                        if (!q.IsEmpty()) tipo = q.Fields(0)->AsString();
                    }
                    db::Query u(&banco_);
                    Sql(u, PlugBoleto_sql::GravaIntegracao);
                    u.ParamByName("ID_INTEGRACAO")->SetAsString(id);
                    u.ParamByName("TIPO")->SetAsString(tipo);
                    u.ParamByName("SEQ")->SetAsInteger(titulos.FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsInteger());
                    u.ExecSQL();
                    if (u.RowsAffected() == 1) {
                        t.Commit();
                        sucessos.push_back("Boleto com título nosso número " + nn + " foi incluído.");
                    } else {
                        t.Rollback();
                        const std::string texto = "Boleto com título nosso número " + nn +
                                                  " não foi incluído: o identificador " + id +
                                                  " devolvido pelo serviço de registro de boletos já pertence a "
                                                  "outro título. ";
                        if (log)
                            erros.push_back(texto);
                        else
                            ui_.aviso(texto);
                    }
                } else {
                    // The reason comes from the first entry under _falha. A plain text is used as
                    // it is, and anything else is serialized and loses its braces:
                    // {"Campo":"inválido"} is reported as "Campo":"inválido", quotes included.
                    const json::Valor* falha = Primeiro(Caminho(resposta, {"_dados", "_falha"}));
                    const json::Valor* e = falha ? Caminho(*falha, {"_erro", "erros"}) : nullptr;
                    std::string texto = e ? (e->tipo() == json::Valor::Tipo::Texto ? e->ComoTexto() : e->Serializa()) : "";
                    texto = Troca(Troca(texto, "{", ""), "}", "");
                    erros.push_back("Ocorreu um erro:" + texto);
                }
            }
        } catch (const EProtocolo& e) {
            // The body shown here has already had the token masked by Pede.
            if (e.status == 400) {
                if (log) {
                    erros.push_back("Boleto com o título nosso número " + nn + " não foi incluído. ");
                    erros.push_back("Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente Convenio Número. Campos Obrigatórios. ");
                } else {
                    ui_.mensagem(e.corpo);
                }
                ui_.aviso(" Boleto " + nn + " não Gerado, Verifique os campos Cedente Conta Número, " +
                          "Cedente Código Banco e/ou Cedente Convenio Número. Campos Obrigatórios.");
            } else if (e.status == 403) {
                if (log) {
                    erros.push_back("Boleto com título nosso número " + nn + " não foi incluído. ");
                    erros.push_back("Número do Banco, Conta e/ou Dígito Verificador Inválidos. ");
                } else {
                    ui_.aviso(" Boleto " + nn + " não Gerado, Número do Banco, Conta e/ou Dígito Verificador Inválidos. ");
                }
            } else {
                // Any other refusal (a wrong token, a service down) must not pass for an inclusion.
                const std::string texto = "Boleto com título nosso número " + nn +
                                          " não foi incluído: o serviço de registro de boletos respondeu " +
                                          std::to_string(e.status) + ". ";
                if (log)
                    erros.push_back(texto);
                else
                    ui_.aviso(texto);
            }
        } catch (const ESemResposta& e) {
            // No answer to read (refused, slow, dripping, too large, cut, unreadable): the service
            // may have registered this title without our knowing, and would fail the next ones
            // the same way. None is sent after it; each left is named.
            std::vector<std::string> sobra = {"Boleto com título nosso número " + nn +
                                              " não teve a inclusão confirmada pelo serviço de registro de boletos (" +
                                              e.Message() + "); consulte-o no serviço antes de enviá-lo de novo. "};
            // Names the titles that were left out and takes the dataset to its end on the way. The
            // number is read again for each row, since nn still holds that of the title that
            // failed.
            for (titulos.Next(); !titulos.Eof(); titulos.Next())
                sobra.push_back("Boleto com título nosso número " + nossoNumero() + " não foi enviado. ");
            if (log) {
                erros.insert(erros.end(), sobra.begin(), sobra.end());
            } else {
                std::string texto;
                for (const std::string& l : sobra) texto += (texto.empty() ? "" : "\n") + l;
                ui_.aviso(texto);
            }
            // Leaves only the loop, so what was gathered so far still reaches the log below.
            break;
        }
        // Reached after an inclusion and after a refusal alike. Skipping it for a refused title
        // would pair the next element with the wrong row.
        titulos.Next();
    }
    // At most two calls, one line per message: first the errors, with true, then the inclusions,
    // with false. An empty block makes no call.
    if (log) {
        std::string bloco;
        for (const std::string& l : erros) bloco += (bloco.empty() ? "" : "\n") + l;
        if (!bloco.empty()) log(bloco, true);
        bloco.clear();
        for (const std::string& l : sucessos) bloco += (bloco.empty() ? "" : "\n") + l;
        if (!bloco.empty()) log(bloco, false);
    }
}

// For each title that has an integration id: asks its situation, requests a print job for it
// alone, waits, downloads the PDF and stores it on the title. Titles without an id, unknown to the
// service or rejected are passed over without a message. EProtocolo and ESemResposta are not
// caught here, so they end the run and reach the caller; titles stored before that stay stored.
void ClientePlugBoleto::ConsultarSalvarBoletos(db::DataSet& titulos, const std::string& modulo, const std::string& origem,
                                               const std::string& justificativa) {
    const std::string servico = HostDe(cfg_.servico);
    // With a single record the walk starts where the dataset already stands.
    if (titulos.RecordCount() > 1) titulos.First();
    for (; !titulos.Eof(); titulos.Next()) {
        const db::Field* fid = titulos.FindField("ID_INTEGRACAO_PLUGBOLETO");
        if (!fid || fid->IsNull() || fid->AsString().empty()) continue;
        const std::string id = fid->AsString();
        const std::string cedente = CnpjCedente(titulos);
        const json::Valor situacoes =
            LeJson(Pede("GET", cfg_.servico + "/api/v1/boletos?IdIntegracao=" + id, "", cedente).corpo, servico);
        const json::Valor* primeiro = Primeiro(Caminho(situacoes, {"_dados"}));
        if (!primeiro) continue;
        if (!PassaImpressao(TextoDe(Caminho(*primeiro, {"situacao"})))) continue;
        const std::string impressao =
            Pede("POST", cfg_.servico + "/api/v1/boletos/impressao/lote", MontarJSONImpressao(titulos, {id}), cedente).corpo;
        // A failed job is recognised by the word in the raw body, in capitals. The situation is
        // then asked again, because the motive shown to the user comes from there.
        if (impressao.find("FALHA") != std::string::npos) {
            const json::Valor motivo =
                LeJson(Pede("GET", cfg_.servico + "/api/v1/boletos?idIntegracao=" + id, "", cedente).corpo, servico);
            const json::Valor* m = Primeiro(Caminho(motivo, {"_dados"}));
            ui_.aviso("Atenção! Boleto em situação de Falha, por favor, verifique os dados do título.");
            ui_.erro(m ? TextoDe(Caminho(*m, {"motivo"})) : std::string());
            core::Abort();
        }
        const std::string protocolo = Protocolo(impressao);
        // The service needs time to render after handing out the protocol, so the download waits
        // five seconds. It is tried once.
        ui_.espera(5000);
        const Resposta pdf = Pede("GET", cfg_.download + "/api/v1/boletos/impressao/lote/" + protocolo, "", cedente, true);
        const std::int64_t seq = titulos.FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsInteger();
        // From TITULOS_RECEBER the boleto is stored whether or not the title has one. From E-DOC
        // it is stored only if the title has none yet, and for another origin nothing is stored.
        bool grava = origem == "TITULOS_RECEBER";
        if (origem == "E-DOC") {
            db::Query q(&banco_);
            Sql(q, boleto_sql::EXISTE_BOLETO);
            q.ParamByName("SEQ_BOLETO")->SetAsInteger(seq);
            q.Open();
            grava = q.IsEmpty();
        }
        if (!grava) continue;
        // The document window stores a boleto only while the title has none: a download that
        // is no PDF stored now would never be replaced.
        if (!print::IsReadablePdf(pdf.corpo)) {
            const db::Field* numero = titulos.FindField("NUMERO_TITULO");
            ui_.aviso("O arquivo baixado do serviço de registro de boletos para o título " +
                      (numero ? numero->AsString() : std::to_string(seq)) +
                      " não é um PDF; o boleto não foi guardado e será baixado de novo na próxima consulta.");
            continue;
        }
        TDadosBoleto dados;
        dados.sequencialTitulo = seq;
        dados.valorBoleto = titulos.FindField("VALOR") ? titulos.FieldByName("VALOR")->AsCurrency() : core::Currency(0);
        dados.arquivoBoleto = pdf.corpo;
        // Day and id make the name: on 13 March 2024 the id "abc-1" gives pb_13-03-2024_abc-1.pdf.
        // The id comes from the service, so it passes through IdSeguro first.
        dados.nomeArquivo = "pb_" + core::FormatDateTime("dd-mm-yyyy", core::Date()) + "_" + IdSeguro(id) + ".pdf";
        SalvarBoletoTitulo(dados, modulo, justificativa);
    }
}

// Asks for one PDF with the boletos of all the titles in the query and returns the path of the
// file written, or empty text when there is none. Unlike ConsultarSalvarBoletos, it stores nothing
// on the titles. ESemResposta is not caught here and goes to the caller.
std::string ClientePlugBoleto::ImprimirBoletosLote(db::Query& titulos, const std::string& acao, const Log& log,
                                                   const std::string& pasta) {
    const std::string servico = HostDe(cfg_.servico);
    // Reopened so that ids written since the query was last opened are seen.
    titulos.Close();
    titulos.Open();
    std::vector<std::string> ids;
    for (titulos.First(); !titulos.Eof(); titulos.Next()) {
        const db::Field* f = titulos.FindField("ID_INTEGRACAO_PLUGBOLETO");
        if (f && !f->IsNull() && !f->AsString().empty()) ids.push_back(f->AsString());
    }
    // The loop above ended past the last row. CnpjCedente and MontarJSONImpressao read the current
    // one, so the first title speaks for the whole batch in both the payee's number and the print
    // type.
    titulos.First();
    std::string lista;
    // The ids go in one parameter, separated by commas: "a1" and "b2" give "a1,b2".
    for (const std::string& id : ids) lista += (lista.empty() ? "" : ",") + id;
    lista = TFMXUtils::ReplaceCommaText(lista);
    const std::string cedente = CnpjCedente(titulos);
    try {
        const json::Valor situacoes =
            LeJson(Pede("GET", cfg_.servico + "/api/v1/boletos?IdIntegracao=" + lista, "", cedente).corpo, servico);
        const json::Valor* dados = Caminho(situacoes, {"_dados"});
        if (log && (!dados || !dados->EhLista() || dados->Elementos().empty())) log("Não foi possível solicitar os Boletos", true);
        std::vector<std::string> pedidos;
        // The ids for the print job are taken from the service's answer and not from the query, so
        // a title the service does not list is left out, as is a rejected one.
        if (dados && dados->EhLista())
            for (const json::Valor& e : dados->Elementos())
                if (PassaImpressao(TextoDe(Caminho(e, {"situacao"})))) pedidos.push_back(TextoDe(Caminho(e, {"idintegracao"})));
        const std::string impressao =
            Pede("POST", cfg_.servico + "/api/v1/boletos/impressao/lote", MontarJSONImpressao(titulos, pedidos), cedente).corpo;
        const std::string protocolo = Protocolo(impressao);
        ui_.espera(6000);
        const Resposta pdf = Pede("GET", cfg_.download + "/api/v1/boletos/impressao/lote/" + protocolo, "", cedente, true);
        // Checked before anything is written, so a file from an earlier run in the given folder
        // stays as it was when the download is no PDF.
        if (!print::IsReadablePdf(pdf.corpo)) {
            const std::string texto = "O arquivo baixado do serviço de registro de boletos não é um PDF; nada foi gravado.";
            if (log) log(texto, true);
            else ui_.aviso(texto);
            return {};
        }
        std::string arquivo;
        // Without a folder, the platform chooses where the file goes. With one, the name is fixed
        // and each run replaces the file of the last.
        if (pasta.empty()) {
            arquivo = print::WritePrivateFile("BRIVALTOPlugBoleto", "pdf", pdf.corpo);
        } else {
            arquivo = (std::filesystem::path(pasta) / "BRIVALTOPlugBoleto.pdf").string();
            std::error_code ec;
            // This overload reports through ec and does not throw, so the first run, with no file
            // to remove, goes on as usual.
            std::filesystem::remove(arquivo, ec);
            std::ofstream f(arquivo, std::ios::binary);
            f.write(pdf.corpo.data(), static_cast<std::streamsize>(pdf.corpo.size()));
            if (!f) throw core::Exception("Não foi possível gravar " + arquivo + ".");
        }
        // The two actions are compared exactly, capitals included. Another value, or an empty one,
        // opens nothing and only returns the path.
        if (acao == "Print") ui_.abre("print", arquivo);
        else if (acao == "Open") ui_.abre("open", arquivo);
        return arquivo;
    } catch (const EProtocolo& e) {
        // These four refusals are shown to the user and end the operation through Abort. Another
        // status, such as 500, gives empty text without a message, so the caller must look at the
        // result.
        if (e.status == 400 || e.status == 401 || e.status == 403 || e.status == 404) {
            ui_.aviso("Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. ");
            core::Abort();
        }
        return {};
    }
}

void ClientePlugBoleto::SalvarBoletoTitulo(const TDadosBoleto& dados, const std::string& modulo,
                                           const std::string& justificativa) {
    // The module decides the origin code: M for FINANCEIRO, A for GESTAO_VENDAS. For another
    // module both the origin and the justification stay empty, even if a justification was given.
    std::string origem, just;
    if (modulo == "FINANCEIRO") origem = "M", just = justificativa;
    else if (modulo == "GESTAO_VENDAS") origem = "A", just = justificativa;
    try {
        db::Transaction t(banco_);
        db::Query q(&banco_);
        Sql(q, boleto_sql::GRAVA_BOLETO);
        q.ParamByName("SEQ")->SetAsInteger(dados.sequencialTitulo);
        q.ParamByName("BOLETO")->SetAsBlob(dados.arquivoBoleto);
        q.ParamByName("NOME")->SetAsString(dados.nomeArquivo);
        q.ParamByName("ORIGEM")->SetAsString(origem);
        q.ParamByName("VALOR")->SetAsCurrency(dados.valorBoleto);
        q.ParamByName("JUSTIFICATIVA")->SetAsString(just);
        // The statement also has parameters for eight lines and a message, which have no value on
        // this path. They are cleared so that they go as null.
        for (int i = 1; i <= 8; ++i) q.ParamByName("L" + std::to_string(i))->Clear();
        q.ParamByName("MENSAGEM")->Clear();
        q.ExecSQL();
        t.Commit();
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // The error is shown and not passed on, so ConsultarSalvarBoletos carries on with the next
        // title. EAbort is let through above because it is a request to stop, not an error to
        // show.
        ui_.mensagem(SemSegredo(e.what(), cfg_.token));
    }
}

}  // namespace plugboleto
