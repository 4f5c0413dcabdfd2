/*
 * Talks to the Manager eDoc server over HTTP and turns its replies into values the system can use.
 * TManagerEdoc builds the requests; the free functions cut the delimited replies into fields, map
 * situations to short codes and raise EManager when the reply carries an exception.
 * configurarConexaoManager has to run before the other requests, because it fills the address,
 * headers, delimiter, group, CNPJ and city that they share. Most request methods return the raw
 * reply, so the caller checks it with validaException and then parses it.
 */
#include "edoc/manager/ManagerEdoc.h"

#include <algorithm>
#include <array>

#include "edoc/manager/ManagerEdoc.sql.h"
#include "platform/core/Text.h"
#include "platform/core/Utf8.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace edoc {

namespace {

// Compares byte by byte, so callers that must ignore case upper-case the text first and pass the
// part in capitals.
bool Contem(const std::string& texto, std::string_view parte) { return texto.find(parte) != std::string::npos; }

// The text before the next delimiter, which is removed with it; none left: empty, and
// the text stays as it is.
std::string ProximoCampo(std::string& s, const std::string& d) {
    // Positions count from 1 and 0 means not found; an empty delimiter is treated as not found.
    // With "|" the text "123|abc" gives "123" and leaves "abc"; a further call gives an empty
    // field and "abc" stays for whoever reads the rest.
    int p = d.empty() ? 0 : core::Pos(d, s);
    if (p == 0) return {};
    std::string campo = core::Copy(s, 1, p - 1);
    s = core::Copy(s, p + core::Length(d), core::Length(s));
    return campo;
}

// The text before the next delimiter, or all of it when none follows; then the text
// through that delimiter is removed.
std::string CampoOuResto(std::string& s, const std::string& d) {
    int p = d.empty() ? 0 : core::Pos(d, s);
    if (p == 0) return s;
    std::string campo = core::Copy(s, 1, p - 1);
    s = core::Copy(s, p + core::Length(d), core::Length(s));
    return campo;
}

// Everything through `marca` and `extra` characters after it goes; a missing mark removes nothing.
void RemoveAteMarca(std::string& s, std::string_view marca, int extra = 0) {
    // `extra` counts from the end of the mark: "SCAN=123 Ok" with the mark "SCAN=" and 4 extra
    // drops nine characters and leaves "Ok".
    int p = core::Pos(marca, s);
    if (p > 0) s = core::Copy(s, p + core::Length(marca) + extra, core::Length(s));
}

// The text before `marca`, with "|" and ";" as blanks, trimmed; empty when the mark is missing.
std::string AntesDe(const std::string& s, std::string_view marca) {
    // Leaves `s` untouched, so the caller still has to remove the text through the mark before
    // reading the next value.
    int p = core::Pos(marca, s);
    if (p == 0) return {};
    std::string t = core::Copy(s, 1, p - 1);
    t = core::StringReplace(t, "|", " ", core::rfReplaceAll);
    t = core::StringReplace(t, ";", " ", core::rfReplaceAll);
    return core::Trim(t);
}

// Maps the server's situation word to the system's code, with the return text deciding the unclear
// ones. "REJEITADA" becomes "D", but "P" when the text says "AUTORIZADO" or the note is an EPEC,
// since the document may then still stand. A word that matches no branch comes back as it was
// received, for instance "RECEBIDA" without either sign.
std::string CodigoSituacao(const std::string& situacao, const std::string& descricaoRetorno, bool epec,
                           AbaManager aba) {
    const std::string U = core::UpperCase(situacao);
    const std::string R = core::UpperCase(descricaoRetorno);
    const bool autorizado = Contem(R, "AUTORIZADO");
    std::string codigo = situacao;
    if (U == "ENCERRADA")
        codigo = "E";
    else if (U == "AUTORIZADA")
        codigo = "A";
    else if (U == "CANCELADA")
        codigo = "C";
    else if (U == "DENEGADA")
        codigo = "G";
    else if ((U == "REJEITADA" || U == "INUTILIZADA") && !autorizado && !epec)
        codigo = "D";
    else if ((U == "REJEITADA" || U == "RECEBIDA") && (autorizado || epec))
        codigo = "P";
    // Reasons under which the document is still the server's: it settles them on "Resolve".
    static constexpr std::array<std::string_view, 4> kEmProcessamento{"INDEVIDO", "EXISTE CT-E JA AUTORIZADO",
                                                                      "LOTE EM PROCESSAMENTO", "DUPLICIDADE"};
    // These reasons are tested after the mapping and win over it: "REJEITADA" with "Duplicidade"
    // in the text was given "D" above and still returns "P".
    for (auto motivo : kEmProcessamento)
        if (Contem(R, motivo)) return "P";
    // This reason counts as still in processing for an MDFe alone; in the other tabs the mapped
    // code stands.
    if (aba == AbaManager::MDFe && Contem(R, "POSTERIOR A DATA/HORA")) return "P";
    return codigo;
}

// Joins form fields into a request body without encoding anything, so each element must arrive
// with its values encoded. An element may itself hold several pairs joined by "&".
std::string JuntaCampos(const std::vector<std::string>& campos) {
    std::string corpo;
    for (const auto& c : campos) {
        if (!corpo.empty()) corpo += '&';
        corpo += c;
    }
    return corpo;
}

// The text of a name=value list as one block of CR LF lines. A line break inside a value
// becomes a blank: it would start a line of its own, another field for the server.
std::string TextoLinhas(const std::vector<std::pair<std::string, std::string>>& campos) {
    std::string texto;
    for (const auto& [nome, valor] : campos) {
        // The CR LF pair goes first so that it leaves one blank and not two; the loop below
        // catches a lone CR or LF. "a\r\nb" under the name Texto ends as the single line "Texto=a
        // b".
        std::string v = core::StringReplace(valor, "\r\n", " ", core::rfReplaceAll);
        for (char& c : v)
            if (c == '\r' || c == '\n') c = ' ';
        texto += nome + "=" + v + "\r\n";
    }
    return texto;
}

// Without this the line break at the end of a reply would become part of its last field.
std::string SemQuebraFinal(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n')) s.pop_back();
    return s;
}

}  // namespace

std::string OrigemDoEndereco(const std::string& url) {
    const std::string u = core::LowerCase(core::Trim(url));
    std::string esquema;
    if (u.starts_with("http://"))
        esquema = "http";
    else if (u.starts_with("https://"))
        esquema = "https";
    else
        return {};
    // The 3 is the length of "://", so for "http" the authority starts at offset 7. It ends at the
    // first "/", "?" or "#", or with the text.
    const std::size_t inicio = esquema.size() + 3;
    const std::size_t fim = u.find_first_of("/?#", inicio);
    std::string autoridade = u.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
    // A user part or a backslash in the authority can be read as different hosts by different URL
    // parsers, so such an address gets no origin at all.
    if (autoridade.empty() || autoridade.find('@') != std::string::npos || autoridade.find('\\') != std::string::npos)
        return {};
    std::string host = autoridade;
    std::string porta = esquema == "http" ? "80" : "443";
    // An IPv6 literal keeps its colons inside the brackets.
    const std::size_t doisPontos = autoridade.rfind(':');
    const std::size_t colchete = autoridade.rfind(']');
    // A colon counts as the port separator when it stands after the closing bracket or when there
    // is no bracket. "[::1]:8080" splits into "[::1]" and 8080, while "[::1]" alone keeps its
    // colons and the default port.
    if (doisPontos != std::string::npos && (colchete == std::string::npos || doisPontos > colchete)) {
        host = autoridade.substr(0, doisPontos);
        const std::string p = autoridade.substr(doisPontos + 1);
        // "srv:" with nothing behind the colon keeps the scheme's default port.
        if (!p.empty()) {
            if (p.find_first_not_of("0123456789") != std::string::npos) return {};
            // Six digits at most are converted, so stoul cannot overflow, and the round trip
            // through a number drops leading zeros: "0443" compares equal to "443".
            porta = std::to_string(std::stoul(p.substr(0, 6)));
        }
    }
    if (host.empty()) return {};
    return esquema + "://" + host + ":" + porta;
}

// Downloads a document whose address came from elsewhere, provided it has the same origin as the
// configured server. The comparison comes before the request, so a refused address is not
// contacted. The error texts pass the addresses through EnderecoSemConsulta, so that query values
// do not end up in a message.
net::RespostaHttp BaixarDoServidor(const std::string& endereco, const std::string& servidor,
                                   const net::OpcoesHttp& opcoes) {
    const std::string url = core::Trim(endereco);
    const std::string origem = OrigemDoEndereco(url);
    // The empty test is needed: two unreadable addresses both give an empty origin and would
    // otherwise count as the same server.
    if (origem.empty() || origem != OrigemDoEndereco(servidor))
        throw EManager("Endereço do documento recusado: " + net::EnderecoSemConsulta(url.substr(0, 200)) +
                       " não é do servidor " + net::EnderecoSemConsulta(servidor) + ".");
    const net::ClienteHttp cliente(opcoes);
    net::RespostaHttp r = cliente.Get(url);
    // Stricter than Get and Post, which accept anything below 400: here the body is taken as the
    // document itself, so another status must not pass as one.
    if (r.status != 200)
        throw EManager("O servidor respondeu " + std::to_string(r.status) + " ao baixar " +
                       net::EnderecoSemConsulta(url) + ".");
    return r;
}

ParametrosManager parametrosDoDataSet(const db::DataSet& q) {
    // A missing column and a NULL both become nullopt, so queries that lack some of these columns
    // can be read too. configurarConexaoManager later reports the required ones that are absent.
    auto campo = [&q](std::string_view nome) -> std::optional<std::string> {
        db::Field* f = q.FindField(nome);
        if (!f || f->IsNull()) return std::nullopt;
        return f->AsString();
    };
    ParametrosManager p;
    p.edoc_host = campo("EDOC_HOST");
    p.edoc_porta = campo("EDOC_PORTA");
    p.edoc_grupo = campo("EDOC_GRUPO");
    p.edoc_usuario = campo("EDOC_USUARIO");
    p.edoc_senha = campo("EDOC_SENHA");
    p.edoc_delimitador = campo("EDOC_DELIMITADOR");
    p.cnpj = campo("CNPJ").value_or("");
    p.cidade = campo("CIDADE").value_or("");
    // A NULL or blank value leaves the default notice period. stoi reads the leading number, so
    // "30 dias" gives 30; text without a number and a number out of range both throw and are
    // caught.
    if (auto dias = campo("QTD_DIAS_NOTIFICACAO"); dias && !core::Trim(*dias).empty()) {
        try {
            p.qtd_dias_notificacao = std::stoi(*dias);
        } catch (const std::exception&) {
            // A value that is no number keeps the default notice period.
        }
    }
    return p;
}

// Gives the position in the mode combo, or -1 for a mode it does not know. It expects the
// spellings without a hyphen, the same ones that alterarModoNFe sends.
int itemComboModo(const std::string& modo) {
    if (core::SameText(modo, "Normal")) return 0;
    if (core::SameText(modo, "FSDA") || core::SameText(modo, "FS")) return 1;
    if (core::SameText(modo, "SVCAN") || core::SameText(modo, "SVCRS")) return 2;
    if (core::SameText(modo, "EPEC")) return 3;
    return -1;
}

// The word may stand anywhere in the reply and in any case, so a document text that happens to
// contain it counts as well.
bool validaExceptionSemRetornarExcecao(const std::string& retorno) {
    return Contem(core::UpperCase(retorno), "EXCEPTION");
}

// Does nothing for an ordinary reply. Otherwise the text between the first two delimiters is taken
// as the class and what follows as the message: with "|", "EXCEPTION|EErro|Falha" has delimiters
// at 10 and 16 and throws "EErro Falha". With fewer than two delimiters the whole reply is the
// message, so nothing the server said is lost.
void validaException(const std::string& retorno, const std::string& delimitador) {
    if (!validaExceptionSemRetornarExcecao(retorno)) return;
    std::string classe;
    std::string mensagem = retorno;
    int p1 = delimitador.empty() ? 0 : core::Pos(delimitador, retorno);
    int p2 = p1 == 0 ? 0 : core::Pos(delimitador, retorno, p1 + core::Length(delimitador));
    if (p2 > 0) {
        int inicioClasse = p1 + core::Length(delimitador);
        classe = core::Copy(retorno, inicioClasse, p2 - inicioClasse);
        mensagem = core::Copy(retorno, p2 + core::Length(delimitador), core::Length(retorno));
    }
    throw EManager(classe.empty() ? mensagem : classe + " " + mensagem);
}

// Cuts the text between two marks into one line, with separators and line breaks as blanks:
// "[x|y]" between "[" and "]" gives "x y". `salto` skips that many more characters after the first
// mark. A missing first mark gives an empty text, a missing last one takes the rest.
std::string TrechoDaResposta(const std::string& s, const std::string& de, const std::string& ate, std::size_t salto) {
    const auto i = s.find(de);
    if (i == std::string::npos) return {};
    // Capped at the size because substr throws when its start lies beyond the end, which a large
    // `salto` on a short reply would cause.
    const auto inicio = std::min(s.size(), i + de.size() + salto);
    const auto fim = s.find(ate, inicio);
    std::string t = s.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
    for (char& c : t)
        if (c == '|' || c == ';' || c == '\r' || c == '\n') c = ' ';
    return core::Trim(t);
}

// Splits at ";" and drops the blank pieces: "a; ;b" gives "a" and "b".
std::vector<std::string> MotivosContingencia(const std::string& texto) {
    std::vector<std::string> motivos;
    std::size_t inicio = 0;
    while (inicio < texto.size()) {
        std::size_t fim = texto.find(';', inicio);
        if (fim == std::string::npos) fim = texto.size();
        std::string motivo = core::Trim(texto.substr(inicio, fim - inicio));
        if (!motivo.empty()) motivos.push_back(std::move(motivo));
        // After the last piece this lies one past the end, which is what ends the loop.
        inicio = fim + 1;
    }
    return motivos;
}

// Keeps blank lines, so positions in the result match the reply: "a\r\n\r\nb" gives "a", "" and
// "b". A final line break does not add an empty line.
std::vector<std::string> LinhasDaResposta(const std::string& texto) {
    std::vector<std::string> linhas;
    std::string atual;
    for (char c : texto) {
        if (c == '\n') {
            if (!atual.empty() && atual.back() == '\r') atual.pop_back();
            linhas.push_back(atual);
            atual.clear();
        } else {
            atual += c;
        }
    }
    if (!atual.empty()) linhas.push_back(atual);
    return linhas;
}

std::string RecortarXmlProc(const std::string& texto, AbaManager aba) {
    const std::string_view fim = aba == AbaManager::CTe || aba == AbaManager::Viagem ? "</cteProc>" : "</nfeProc>";
    // The first nine characters are dropped before the closing tag is looked for:
    // "123456789<nfeProc>x</nfeProc>|" comes back as "<nfeProc>x</nfeProc>". Whatever follows the
    // closing tag goes too.
    std::string xml = core::Copy(texto, 10, core::Length(texto));
    int p = core::Pos(fim, xml);
    // Without its closing tag the reply holds no whole document: none is kept, rather
    // than the server's opening marker.
    if (p == 0) return {};
    return core::Copy(xml, 1, p - 1 + core::Length(fim));
}

// Reads one reply line by position, not by name. The reads below must keep the order of the Campos
// list in consultarLoteNFe and consultarNFePorChave; a field added or moved there without the same
// change here shifts everything after it.
void lerRetornoManager(const std::string& linha, TRetornoManager& r, std::int64_t id_documento, const std::string& d,
                       AbaManager aba, const DescricaoSituacao& descricao) {
    try {
        std::string s = linha;
        // Tested now because the reads below eat `s` from the front.
        const bool epecNaLinha = Contem(s, " EPEC ");
        r.id_documento = id_documento;
        r.protocolo = ProximoCampo(s, d);
        r.chaveAcesso = ProximoCampo(s, d);
        r.codigoRetorno = ProximoCampo(s, d);
        r.descricaoRetorno = ProximoCampo(s, d);
        r.situacao = ProximoCampo(s, d);
        r.eMailEnviado = ProximoCampo(s, d);
        r.destinatariosEmail = ProximoCampo(s, d);
        r.dataCancelamento = ProximoCampo(s, d);
        r.dataAutorizacao = ProximoCampo(s, d);
        r.numero_documento = ProximoCampo(s, d);

        // The access key has fixed positions: the document model at 21 and 22, the emission form
        // at 35 and the check digit last. A key that is empty or too short leaves these fields
        // empty instead of failing.
        const std::string& chave = r.chaveAcesso;
        r.digitoChaveAcesso = core::RightStr(chave, 1);
        r.formaEmissao = core::Copy(chave, 35, 1);
        r.modeloDocumento = core::Copy(chave, 21, 2);
        // Model 55 is the NF-e, and emission form 4 in its key means EPEC. Other models are not
        // marked as EPEC even when the line contains the word.
        r.EPEC = r.modeloDocumento == "55" && (epecNaLinha || r.formaEmissao == "4");

        // From here on a field may be the last of its line with no delimiter behind it, so it
        // takes the rest instead of coming back empty.
        r.serie_documento = CampoOuResto(s, d);
        r.protocoloCancelamento = CampoOuResto(s, d);
        // `r` may still hold an earlier document, and the branch below fills just the fields of
        // its own kind.
        r.xmlDestinatario.clear();
        r.dataEncerramento.clear();
        r.protocoloEncerramento.clear();
        if (aba == AbaManager::MDFe) {
            r.dataEncerramento = ProximoCampo(s, d);
            r.protocoloEncerramento = ProximoCampo(s, d);
        } else if (!core::Trim(s).empty()) {
            // What is left need not be XML: a last field without a delimiter stays in `s` after it
            // is read. Such a leftover has no closing tag, so RecortarXmlProc returns an empty
            // text for it.
            r.xmlDestinatario = RecortarXmlProc(s, aba);
        }

        // Has to come after the return text and the EPEC mark are set, as both influence the code;
        // the raw word from the server is replaced here.
        r.situacao = CodigoSituacao(r.situacao, r.descricaoRetorno, r.EPEC, aba);
        r.descricaoSituacao.clear();
        // An NFS-e shows the situation itself as its description. For the others the text comes
        // from the callback, and without a callback it stays empty.
        if (!r.situacao.empty())
            r.descricaoSituacao = aba == AbaManager::NFSe ? r.situacao : (descricao ? descricao(r.situacao) : "");
    } catch (const std::exception& e) {
        // The callback's own failures, such as a database error, are wrapped here too. `r` may be
        // partly filled by then, so a caller should not use it after the exception.
        throw EManager("Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \r" +
                       std::string(e.what()));
    }
}

// Returns the mode when the line confirms that the contingency was accepted, and an empty text
// otherwise. The words must fit the mode that was asked for: "EPEC 124 Enviado" confirms "EPEC"
// but not "DPEC". `modo` is compared exactly, with the hyphen in "FS-DA", while the line may be in
// any case.
std::string contingenciaReconhecida(const std::string& linha, const std::string& modo) {
    const std::string L = core::UpperCase(linha);
    if (modo == "FS-DA" && Contem(L, "REGISTRADA") && Contem(L, "999")) return modo;
    if (modo == "CONTINGENCIA" && Contem(L, "REGISTRADA")) return modo;
    if (modo == "DPEC" && Contem(L, "DPEC") && Contem(L, "124") && Contem(L, "RECEBIDO")) return modo;
    if (modo == "EPEC" && Contem(L, "EPEC") && Contem(L, "124") && (Contem(L, "RECEBIDO") || Contem(L, "ENVIAD")))
        return modo;
    return {};
}

std::string buscarDescricaoSituacao(const std::string& codigo) {
    auto q = NovaQuery(ManagerEdoc_sql::DescricaoSituacao);
    q->ParamByName("situacao")->SetAsString(codigo);
    q->Open();
    return q->FieldByName("DESCRICAO")->AsString();
}

// Works through the status text from left to right: each value is read up to the next mark, then
// the text through that mark is removed, so the steps cannot change places.
// "AMBIENTE=Teste|MODOATUAL=Normal|SCAN=..." gives the environment "Teste", the mode "Normal" and
// combo item 0. A missing mark leaves its value empty, and the marks after it can still be found.
StatusServico validarStatus(const std::string& retorno) {
    StatusServico st;
    std::string s = core::Trim(core::StringReplace(retorno, "\r\n", " ", core::rfReplaceAll));
    RemoveAteMarca(s, "AMBIENTE=");
    st.ambiente = AntesDe(s, "MODOATUAL");
    RemoveAteMarca(s, "MODOATUAL=");
    st.modo = AntesDe(s, "SCAN=");
    RemoveAteMarca(s, "SCAN=", 4);
    st.scan = AntesDe(s, "NORMAL=");
    RemoveAteMarca(s, "NORMAL=", 4);
    st.sefaz = AntesDe(s, "[Estatística]");
    st.itemModo = itemComboModo(st.modo);
    return st;
}

std::optional<std::string> verificarCertificadoVencido(const std::string& retorno) {
    int p = core::Pos("CERTIFICADO VENCIDO EM", core::UpperCase(retorno));
    if (p == 0) return std::nullopt;
    // Copied from the original reply so that its own spelling is shown. The searched phrase takes
    // 22 of the 43 characters, which leaves 21 for what follows it, and a shorter reply simply
    // ends earlier.
    return "Atenção! " + core::Copy(retorno, p, 43);
}

// The notice starts strictly below the limit: with 30 days of notice, 29 gives the warning and 30
// gives nothing. Expired and expiring today are reported whatever the limit is.
std::optional<std::string> avisoVencimentoCertificado(int dias, int diasNotificacao) {
    if (dias < 0) return "O Certificado Digital expirou!";
    if (dias == 0) return "O Certificado Digital Vence Hoje!";
    if (dias < diasNotificacao) return "Faltam " + std::to_string(dias) + " Dia(s) para vencer o Certificado Digital!";
    return std::nullopt;
}

// The query does the date arithmetic, so the validity goes over as the text the server sent. No
// row counts as 0 days, which avisoVencimentoCertificado words as expiring today.
int diasParaVencimentoCertificado(const std::string& dataValidade) {
    auto q = NovaQuery(ManagerEdoc_sql::DiasParaVencimento);
    q->ParamByName("data_validade")->SetAsString(dataValidade);
    q->Open();
    if (q->Eof()) return 0;
    return q->FieldByName("Dias")->AsInteger();
}

TManagerEdoc::TManagerEdoc() {
    // A default that can be replaced: interpretarRetornoEnvio goes through this member and not
    // directly to the server. It holds the address of this object, so a copy would keep querying
    // through the one it was copied from.
    consultarDocumento = [this](const std::string& chave, std::int64_t id) {
        std::string resposta = SemQuebraFinal(consultarNFePorChave(chave));
        // Checked before parsing, because an exception text would otherwise be cut into fields as
        // if it were a document.
        validaException(resposta);
        TRetornoManager r;
        lerRetornoManager(resposta, r, id);
        return r;
    };
}

// Prepares the address, the headers and the values that later requests use. All required settings
// are checked before anything is stored, so a missing one throws and leaves the previous
// connection as it was.
void TManagerEdoc::configurarConexaoManager(const ParametrosManager& p, std::optional<std::string> cnpj) {
    const std::array<std::pair<const std::optional<std::string>*, const char*>, 6> exigidos{{
        {&p.edoc_host, "Atenção! Host não configurado!"},
        {&p.edoc_porta, "Atenção! Porta não configurada!"},
        {&p.edoc_grupo, "Atenção! Grupo não configurado!"},
        {&p.edoc_usuario, "Atenção! Usuario não configurado!"},
        {&p.edoc_senha, "Atenção! Senha não configurada!"},
        {&p.edoc_delimitador, "Atenção! Delimitador não configurado!"},
    }};
    // The first missing setting in the order of the list gives the message; an empty text counts
    // as missing.
    for (auto [valor, mensagem] : exigidos)
        if (!valor->has_value() || valor->value().empty()) throw EManager(mensagem);
    // A CNPJ passed by the caller wins over the one in the parameters, even if it is empty.
    std::string doc = cnpj ? *cnpj : p.cnpj;

    // A host written with its scheme keeps it ("https://" is verified TLS); a bare host is plain HTTP.
    std::string host = core::Trim(*p.edoc_host);
    const std::string minusculo = core::LowerCase(host);
    const bool comEsquema = minusculo.starts_with("http://") || minusculo.starts_with("https://");
    while (comEsquema && host.ends_with('/')) host.pop_back();
    serverURL_ = (comEsquema ? host : "http://" + host) + ":" + core::Trim(*p.edoc_porta);

    // The cookie carries the server's user and password: its values go encoded, and the
    // header is handed to the HTTP client only (never logged or shown).
    std::string cookie = "Cookie: ManagerAPIWeb=cnpj=" + CodificaURL(doc) + "&grupo=" + CodificaURL(*p.edoc_grupo) +
                         "&usuario=" + CodificaURL(*p.edoc_usuario) + "&senha=" + CodificaURL(*p.edoc_senha) + ";";
    cliente_.DefineCabecalhos({std::move(cookie), "Content-Type: text/html", "Accept: */*",
                               "Content-Language: pt-br", "Content-Encoding: UFT-8",
                               "User-Agent: Mozilla/3.0 (compatible; Indy Library)"});
    // Kept because later calls need them outside the cookie: the delimiter to cut replies, the
    // group and CNPJ as fields of cancellations and the certificate query, the city for the NFS-e
    // certificate.
    delimitador_ = *p.edoc_delimitador;
    grupo_ = *p.edoc_grupo;
    cnpj_ = doc;
    cidade_ = p.cidade;
}

// The same configuration for callers that show a text instead of catching: nullopt means
// configured, otherwise the result is the complete message.
std::optional<std::string> TManagerEdoc::configurarConexaoManagerTexto(const ParametrosManager& parametros,
                                                                       std::optional<std::string> cnpj) {
    try {
        configurarConexaoManager(parametros, std::move(cnpj));
        return std::nullopt;
    } catch (const std::exception& e) {
        return std::string(kErroConfiguracao) + e.what();
    }
}

// Returns the reply as UTF-8. Below status 400 the text is not examined, so an exception the
// server reports with a normal status reaches the caller, who has to run validaException on it.
std::string TManagerEdoc::Get(const std::string& caminhoConsulta) {
    const std::string url = serverURL_ + caminhoConsulta;
    net::RespostaHttp r = cliente_.Get(url);
    // Older servers answer in Latin-1; everything inside the system is UTF-8.
    r.corpo = core::ToUtf8Guess(r.corpo);
    if (r.status >= 400) {
        // Tried first so that the server's own explanation reaches the user; the bare HTTP status
        // is used when the body has none.
        validaException(r.corpo);
        throw EManager("Erro HTTP " + std::to_string(r.status) + " em " + net::EnderecoSemConsulta(url));
    }
    return r.corpo;
}

// The counterpart of Get for form fields, with the same conversion and the same treatment of
// failures. The values in `campos` must already be encoded.
std::string TManagerEdoc::Post(const std::string& caminho, const std::vector<std::string>& campos) {
    const std::string url = serverURL_ + caminho;
    net::RespostaHttp r = cliente_.Post(url, JuntaCampos(campos));
    r.corpo = core::ToUtf8Guess(r.corpo);
    if (r.status >= 400) {
        validaException(r.corpo);
        throw EManager("Erro HTTP " + std::to_string(r.status) + " em " + net::EnderecoSemConsulta(url));
    }
    return r.corpo;
}

// Supplies what the free function needs from this object: the configured delimiter, the tab in
// use, with NFe when no callback tells it, and the lookup of descriptions.
void TManagerEdoc::lerRetornoManager(const std::string& linha, TRetornoManager& retorno, std::int64_t id_documento) const {
    edoc::lerRetornoManager(linha, retorno, id_documento, delimitador_, abaAtual ? abaAtual() : AbaManager::NFe,
                            descricaoSituacao);
}

// Fills `retorno` after a send, either from the reply line or from a new query by key, then lets a
// recognised contingency override the result.
void TManagerEdoc::interpretarRetornoEnvio(std::int64_t id_documento, const std::string& chave, TRetornoManager& retorno,
                                           bool consultarNovamente, const std::string& modo,
                                           const std::string& linha) {
    try {
        // Judged from the send's reply even when the document is queried again, because that line
        // is where the server confirms the contingency.
        const std::string contingencia = contingenciaReconhecida(linha, modo);
        if (consultarNovamente)
            retorno = consultarDocumento(chave, id_documento);
        else
            lerRetornoManager(linha, retorno, id_documento);
        // Set once more because consultarDocumento can be replaced, and the result has to carry
        // the id of this document in any case.
        retorno.id_documento = id_documento;
        if (retorno.EPEC && retorno.codigoRetorno == "468")
            retorno.descricaoRetorno +=
                "\rPor Favor Aguarde o Compartilhamento do Evento EPEC pela Sefaz Nacional e Realize a Trasmissão "
                "da NFe Novamente.";
        // Comes last because it overwrites what was read: with "FS-DA" the code becomes "999", the
        // situation "P" and the text "NFe emitida em Contingência FS-DA". "DPEC" and "EPEC" take
        // "124" instead, and "CONTINGENCIA" has the wording of an MDFe.
        if (!contingencia.empty()) {
            retorno.codigoRetorno = contingencia == "FS-DA" || contingencia == "CONTINGENCIA" ? "999" : "124";
            retorno.situacao = "P";
            retorno.descricaoSituacao = "Processamento";
            retorno.descricaoRetorno = contingencia == "CONTINGENCIA" ? "MDFe emitido em Contingência"
                                                                      : "NFe emitida em Contingência " + contingencia;
            retorno.descricaoFormaEmissao = contingencia;
        }
    } catch (const std::exception& e) {
        throw EManager("Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! \r" +
                       std::string(e.what()));
    }
}

std::string TManagerEdoc::enviarLoteNFe(const std::string& tx2) {
    return Post("/ManagerAPIWeb/nfe/envia", {"arquivo=" + CodificaURL(tx2)});
}

// Sends the fixed request "Documento=dfe" with a cookie of its own. It also reconfigures this
// object with `p`, so requests made afterwards go to that server and group.
std::string TManagerEdoc::solicitarDFe(const ParametrosManager& p) {
    configurarConexaoManager(p);
    // Reading the optional settings directly is valid here because configurarConexaoManager has
    // just thrown if one of them was missing.
    const std::pair<const char*, const std::string*> valores[] = {
        {"CNPJ", &cnpj_}, {"Grupo", &*p.edoc_grupo}, {"Usuario", &*p.edoc_usuario}, {"Senha", &*p.edoc_senha}};
    // These values enter the header without encoding, where a CR LF would end the cookie and start
    // another header. Control characters are therefore refused, and the message names the field,
    // not its value.
    for (auto [nome, valor] : valores)
        if (std::any_of(valor->begin(), valor->end(),
                        [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; }))
            throw EManager(std::string("Atenção! O campo ") + nome +
                           " dos parâmetros do Manager eDoc contém caracteres de controle.");
    // A separate client with the same options, so the encoded cookie in cliente_ stays in place
    // for the other requests.
    net::ClienteHttp cliente(cliente_.Opcoes());
    // The server reads the cookie's values as they come: the password goes as it is kept.
    cliente.DefineCabecalhos({"Cookie: ManagerAPIWeb=cnpj=" + cnpj_ + "&grupo=" + *p.edoc_grupo +
                                  "&usuario=" + *p.edoc_usuario + "&senha=" + *p.edoc_senha + ";",
                              "Content-Type: */*", "Accept: text/html, */*",
                              "User-Agent: Mozilla/3.0 (compatible; Indy Library)"});
    const std::string url = serverURL_ + "/ManagerAPIWeb/nfe/envia";
    // Post would use cliente_ and its headers, so the request, the conversion and the error
    // handling are done here.
    net::RespostaHttp r = cliente.Post(url, "arquivo=" + CodificaURL("Documento=dfe"));
    r.corpo = core::ToUtf8Guess(r.corpo);
    if (r.status >= 400) {
        validaException(r.corpo);
        throw EManager("Erro HTTP " + std::to_string(r.status) + " em " + net::EnderecoSemConsulta(url));
    }
    return r.corpo;
}

// Asks for thirteen fields per note in the order lerRetornoManager reads them, with the
// recipient's XML last. A lot can hold several notes, and each of them has to be parsed from its
// own line.
std::string TManagerEdoc::consultarLoteNFe(const std::string& lote) {
    return Get(
        "/ManagerAPIWeb/nfe/consulta?Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,"
        "dtAutorizacao,nnf,serie,nprotcanc,xmldestinatario&Visao=TspdNFe&Filtro=lote=" +
        CodificaURL(lote));
}

// One note at most, with the same order of fields but without the XML, so xmlDestinatario stays
// empty after parsing.
std::string TManagerEdoc::consultarNFePorChave(const std::string& chave) {
    return Get(
        "/ManagerAPIWeb/nfe/consulta?limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,email,"
        "dtCancelamento,dtAutorizacao,numero,serie,nprotcanc&Filtro=chave=" +
        CodificaURL(chave));
}

std::string TManagerEdoc::resolverNFe(const std::string& chave) {
    return Post("/ManagerAPIWeb/nfe/resolve", {"chaveNota=" + CodificaURL(chave)});
}

std::string TManagerEdoc::descartarNFe(const std::string& chave) {
    return Post("/ManagerAPIWeb/nfe/descarta", {"chaveNota=" + CodificaURL(chave)});
}

// Key and justification are encoded one by one and share the first element; JuntaCampos then adds
// the CNPJ and the group. An "&" typed in the justification thus stays text and does not begin
// another field.
std::string TManagerEdoc::cancelarNFe(const std::string& chave, const std::string& justificativa) {
    return Post("/ManagerAPIWeb/nfe/cancela",
                {"ChaveNota=" + CodificaURL(chave) + "&Justificativa=" + CodificaURL(justificativa),
                 "CNPJ=" + CodificaURL(cnpj_), "Grupo=" + CodificaURL(grupo_)});
}

// Like cancelarNFe, with the time zone sent as one more field in the first element.
std::string TManagerEdoc::cancelarCTe(const std::string& chave, const std::string& justificativa,
                                      const std::string& fuso) {
    return Post("/ManagerAPIWeb/cte/cancela",
                {"ChaveNota=" + CodificaURL(chave) + "&Justificativa=" + CodificaURL(justificativa) +
                     "&fuso=" + CodificaURL(fuso),
                 "CNPJ=" + CodificaURL(cnpj_), "Grupo=" + CodificaURL(grupo_)});
}

// An NFS-e is addressed by city, RPS series and number and the integration id, not by an access
// key.
std::string TManagerEdoc::cancelarNFSe(const std::string& cidade, const std::string& serieRPS,
                                       const std::string& numRPS, const std::string& idIntegracao) {
    return Post("/ManagerAPIWeb/nfse/cancela",
                {"NomeCidade=" + CodificaURL(cidade), "SerieRPS=" + CodificaURL(serieRPS),
                 "NumRPS=" + CodificaURL(numRPS), "IDIntegracao=" + CodificaURL(idIntegracao),
                 "CNPJ=" + CodificaURL(cnpj_), "Grupo=" + CodificaURL(grupo_)});
}

// The fields travel as a block of name=value lines, encoded as a whole and sent without a field
// name. A line break in the message text reaches the server as a blank, since TextoLinhas allows
// one line per field.
std::string TManagerEdoc::enviarEmailNFe(const std::string& destinatario, const std::string& chave,
                                         const std::string& cco, const std::string& cc, const std::string& assunto,
                                         const std::string& texto, const std::string& anexaPDF) {
    const std::string linhas = TextoLinhas({{"EmailDestinatario", destinatario},
                                            {"ChaveNota", chave},
                                            {"EmailCCo", cco},
                                            {"EmailCC", cc},
                                            {"Assunto", assunto},
                                            {"Texto", texto},
                                            {"AnexaPDF", anexaPDF}});
    return Post("/ManagerAPIWeb/nfe/email", {CodificaURL(linhas)});
}

std::string TManagerEdoc::xmlNFe(const std::string& chave) {
    return Get("/ManagerAPIWeb/nfe/xml?ChaveNota=" + CodificaURL(chave));
}

// The caller chooses the names and their order; the block is built and encoded as for the e-mails.
std::string TManagerEdoc::exportarXmlNFSe(const std::vector<std::pair<std::string, std::string>>& campos) {
    return Post("/ManagerAPIWeb/nfse/exportaxml", {CodificaURL(TextoLinhas(campos))});
}

// Finds the server's handle of an NFS-e, which enviarEmailNFSe needs. The "+" signs are the blanks
// of the filter expression and stay as they are; the two values are encoded.
std::string TManagerEdoc::handleNFSe(const std::string& cnpj, const std::string& idIntegracao) {
    return Get("/ManagerAPIWeb/nfse/consulta?limite=1&Campos=handle&Visao=TspdNFSe&Filtro=cnpj=" + CodificaURL(cnpj) +
               "+and+idintegracao=" + CodificaURL(idIntegracao));
}

// The note is named by the handle from handleNFSe. The two copy fields are sent empty, so their
// lines are still present in the block.
std::string TManagerEdoc::enviarEmailNFSe(const std::string& tomador, const std::string& handle,
                                          const std::string& cnpj, const std::string& cidade,
                                          const std::string& assunto, const std::string& texto) {
    const std::string linhas = TextoLinhas({{"EmailTomador", tomador},
                                            {"Handle", handle},
                                            {"CNPJ", cnpj},
                                            {"NomeCidade", cidade},
                                            {"EmailCCo", ""},
                                            {"EmailCC", ""},
                                            {"Assunto", assunto},
                                            {"Texto", texto}});
    return Post("/ManagerAPIWeb/nfse/email", {CodificaURL(linhas)});
}

// The system writes three modes with a hyphen and the server without: "FS-DA" goes as "FSDA". Any
// other mode is passed on unchanged.
std::string TManagerEdoc::alterarModoNFe(const std::string& modo) {
    std::string m = modo == "FS-DA" ? "FSDA" : modo == "SVC-AN" ? "SVCAN" : modo == "SVC-RS" ? "SVCRS" : modo;
    return Get("/ManagerAPIWeb/nfe/modo?Modo=" + CodificaURL(m));
}

// The reply is the text that validarStatus takes apart.
std::string TManagerEdoc::statusServicoNFe() { return Get("/ManagerAPIWeb/nfe/status"); }

std::string TManagerEdoc::configuracaoNumeracaoNFe() { return Get("/ManagerAPIWeb/nfe/modo?GetConfig=1"); }

// `tipo` becomes part of the path without encoding, so anything outside the five known types is
// refused before a request is made. The NFS-e needs the city as well, which comes from the last
// configuration.
std::string TManagerEdoc::vencimentoCertificado(const std::string& tipo) {
    if (tipo != "nfe" && tipo != "cte" && tipo != "mdfe" && tipo != "nfse" && tipo != "nfce")
        throw EManager("Tipo de documento desconhecido: " + tipo);
    std::string consulta = "/ManagerAPIWeb/" + tipo + "/modo?GETVENCIMENTOCERTIFICADO";
    if (tipo == "nfse") consulta += "&nomecidade=" + CodificaURL(cidade_);
    consulta += "&Grupo=" + CodificaURL(grupo_) + "&CNPJ=" + CodificaURL(cnpj_);
    return Get(consulta);
}

// Reports through its result instead of throwing: `erro` when the query or the date count fails,
// `aviso` when there is something to say, otherwise just the date. An empty reply gives a notice
// without emphasis and ends there, as there is no date to count from.
VencimentoCertificado TManagerEdoc::verificarVencimentoCertificado(const std::string& tipo, int diasNotificacao) {
    VencimentoCertificado v;
    try {
        const std::string resposta = core::Trim(vencimentoCertificado(tipo));
        validaException(resposta);
        if (resposta.empty()) {
            v.aviso = kSemValidadeCertificado;
            return v;
        }
        // Stored before the days are counted, so the date can still be shown if the count fails.
        v.dataValidade = resposta;
        // With a notice period of 30, a certificate with 12 days left fills the notice and asks
        // for emphasis; one with 45 days left leaves both unset.
        if (auto aviso = avisoVencimentoCertificado(diasParaVencimentoCertificado(resposta), diasNotificacao)) {
            v.aviso = *aviso;
            v.destacar = true;
        }
    } catch (const std::exception& e) {
        v.erro = std::string(kErroCertificado) + e.what();
    }
    return v;
}

std::string TManagerEdoc::modoManager(bool cte) { return Get(cte ? "/ManagerAPIWeb/cte/modo" : "/ManagerAPIWeb/nfe/modo"); }

}  // namespace edoc
