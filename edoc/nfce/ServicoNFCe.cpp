/*
 * Carries a coupon through its life as an electronic document: it builds the TX2 text, posts it to
 * the document-manager server, reads the delimited replies and writes the outcome to the coupon
 * row. Connection parameters must be loaded first, since the requests, the print form and the
 * log's origin rest on them. A send is followed by a consult by key, and it is the consult's
 * situation letter that decides the row update and the print. Cancellation holds the local change
 * in a transaction until the server confirms it. The CF-e methods follow the same course through a
 * TSAT object instead of the server's NF-e and NFC-e paths.
 */
#include "edoc/nfce/ServicoNFCe.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "edoc/nfce/Consultas.h"
#include "edoc/nfce/SAT.h"
#include "edoc/nfce/U_eDocNFCe.sql.h"
#include "edoc/tx2/TX2NFCe.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace edoc::nfce {

namespace {

using QueryPtr = std::unique_ptr<db::Query>;

const std::string kTracos(40, '-');

// Exact, case-sensitive search. ContemSemCaixa passes both sides through the same UpperCase, so a
// marker in mixed case still matches itself.
bool Contem(const std::string& texto, std::string_view parte) { return texto.find(parte) != std::string::npos; }
bool ContemSemCaixa(const std::string& texto, std::string_view parte) {
    return Contem(core::UpperCase(texto), core::UpperCase(std::string(parte)));
}

std::string Id(std::int64_t id) { return std::to_string(id); }

// The text before the delimiter and the text after it; without a delimiter, the whole text
// is taken when `inteiro` (the last fields), else nothing.
std::string Proximo(std::string& resto, const std::string& d, bool inteiro) {
    const auto p = resto.find(d);
    if (p == std::string::npos) {
        // With `inteiro` false and no delimiter left, `resto` stays as it was, so the next call
        // sees the same text again. That is how the tail of a short reply reaches the first field
        // read with `inteiro` true.
        if (!inteiro) return {};
        std::string v = resto;
        resto.clear();
        return v;
    }
    std::string v = resto.substr(0, p);
    // The cut takes the delimiter's full length, so a delimiter of several characters works too.
    // With "|", the text "12|34|x" gives "12" and leaves "34|x" for the next call.
    resto.erase(0, p + d.size());
    return v;
}

// The text through the marker removed; empty when the marker is missing.
std::string DepoisDe(const std::string& s, const std::string& marcador, std::size_t pular = 0) {
    const auto p = s.find(marcador);
    if (p == std::string::npos) return {};
    // `pular` drops a fixed number of characters after the marker: with marker "SCAN=" and 4, the
    // text "SCAN=abcdOK" gives "OK".
    const auto inicio = p + marcador.size() + pular;
    // A start past the end would make substr throw, so a text that stops within the skipped
    // characters gives an empty string.
    return inicio >= s.size() ? std::string() : s.substr(inicio);
}
std::string AntesDe(const std::string& s, const std::string& marcador) {
    const auto p = s.find(marcador);
    // A missing marker gives the whole text, the opposite of DepoisDe, which then gives nothing. A
    // last field can therefore be read without an end marker.
    return p == std::string::npos ? s : s.substr(0, p);
}
std::string Limpa(std::string s) {
    // The separators become spaces rather than vanish, so two values side by side do not run
    // together; Trim then takes off those at the ends.
    std::replace(s.begin(), s.end(), '|', ' ');
    std::replace(s.begin(), s.end(), ';', ' ');
    return core::Trim(s);
}

std::string SemQuebras(std::string s) {
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A CR LF pair becomes one space, and the extra step on `i` jumps over the LF. A lone CR
        // or a lone LF inside the text is copied as it stands.
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
            r += ' ';
            ++i;
        } else {
            r += s[i];
        }
    }
    return core::Trim(r);
}

// One line of a block that names its values: line breaks inside a value would add a field.
std::string UmaLinha(std::string v) {
    std::replace(v.begin(), v.end(), '\r', ' ');
    std::replace(v.begin(), v.end(), '\n', ' ');
    return v;
}

}  // namespace

// Joins the tape's lines, with a line break after the last one as well. RegistrarLogNFCe saves
// this text on the coupon.
std::string TFita::Texto() const {
    std::string s;
    for (const Linha& l : linhas_) s += l.texto + "\n";
    return s;
}

// Replaces accented letters with plain ones and leaves other text alone. ResolverNFCe applies it
// to the server's reply, which lets TratarRejeicaoManagerNFCe look for wording written without
// accents.
std::string ReplaceCaracteres(const std::string& valor) {
    // Pairs of the SAT layout's table; the first position of a letter decides.
    static const std::vector<std::pair<std::string, std::string>> tabela = [] {
        // The two lists go in step: entry i of `de` becomes character i of `para`. There are 40 of
        // each, and an entry added to one side needs its partner at the same position on the
        // other, or later letters shift.
        const std::vector<std::string> de{"á", "ç", "é", "í", "ó", "ú", "à", "è", "ì", "ò", "ù", "â", "ê", "î",
                                          "ô", "û", "ã", "õ", "Ë", "Ü", "Á", "Ç", "É", "Í", "Ó", "Ú", "À", "È",
                                          "Ì", "Ò", "Ù", "Â", "Ê", "Î", "Ô", "Û", "Ã", "Õ", "º", "ª"};
        const std::string para = "aceiouaeiouaeiouaoeuACEIOUAEIOUAEIOUAO..";
        std::vector<std::pair<std::string, std::string>> t;
        for (std::size_t i = 0; i < de.size(); ++i) t.push_back({de[i], std::string(1, para[i])});
        return t;
    }();
    std::string r;
    // There is no step in the loop header because the advance depends on the match: a table entry
    // may span several bytes (in UTF-8 "ç" takes two), and the index must pass over the whole of
    // it.
    for (std::size_t i = 0; i < valor.size();) {
        bool trocou = false;
        for (const auto& [de, para] : tabela)
            if (valor.compare(i, de.size(), de) == 0) {
                r += para;
                i += de.size();
                trocou = true;
                break;
            }
        // A byte that starts no table entry is copied as it is, so a letter outside the table
        // comes through unchanged, one byte per turn.
        if (!trocou) r += valor[i++];
    }
    return r;
}

// Cuts one consult reply into its fields by position. The order must match the Campos list in the
// consult addresses of TransmitirNFCe and ConsultarChaveNFCe: a field added, dropped or moved
// there needs the same change here, or the later values land in the wrong members.
void lerRetornoConsultaNFCe(const std::string& linha, TRetornoManager& r, std::int64_t idCupom,
                            const std::string& delimitador,
                            const std::function<std::string(const std::string&)>& descricao) {
    // An empty delimiter would be found at position 0 again and again and cut nothing, so "|"
    // stands in for it.
    const std::string d = delimitador.empty() ? "|" : delimitador;
    std::string resto = linha;
    while (!resto.empty() && (resto.back() == '\n' || resto.back() == '\r')) resto.pop_back();
    // The result is cleared first, so nothing from an earlier consult survives. This also wipes an
    // id set by the caller, which is why id_documento is filled in again from `idCupom` below.
    r = TRetornoManager{};
    r.retorno_completo = linha;
    r.protocolo = Proximo(resto, d, false);
    r.chaveAcesso = Proximo(resto, d, false);
    // The check for an empty key matters: size() - 1 would wrap around and substr would throw.
    r.digitoChaveAcesso = r.chaveAcesso.empty() ? std::string() : r.chaveAcesso.substr(r.chaveAcesso.size() - 1);
    r.codigoRetorno = Proximo(resto, d, false);
    r.descricaoRetorno = Proximo(resto, d, false);
    r.situacao = Proximo(resto, d, false);
    r.eMailEnviado = Proximo(resto, d, false);
    r.destinatariosEmail = Proximo(resto, d, false);
    r.dataCancelamento = Proximo(resto, d, false);
    r.dataAutorizacao = Proximo(resto, d, false);
    r.numero_documento = Proximo(resto, d, false);
    // From here a missing delimiter means the last field, so the remaining text is taken whole. A
    // reply that ends at the series gives "1" from "...|1" and leaves the cancellation protocol
    // empty.
    r.serie_documento = Proximo(resto, d, true);
    r.protocoloCancelamento = Proximo(resto, d, true);
    // What is left after twelve fields is the XML, kept uncut, so a delimiter inside it does no
    // harm.
    if (!core::Trim(resto).empty()) r.xmlDestinatario = resto;
    r.id_documento = idCupom;
    // The server's words become the one-letter codes of the coupon row. Words with no letter here,
    // such as REGISTRADA, ENVIADA and RECEBIDA, stay as they came, and callers compare them by
    // their full text.
    const std::string s = core::UpperCase(r.situacao);
    if (s == "AUTORIZADA") r.situacao = "A";
    else if (s == "CANCELADA") r.situacao = "C";
    else if (s == "DENEGADA") r.situacao = "G";
    else if (s == "REJEITADA" || s == "INUTILIZADA") r.situacao = "D";
    // The reason text can overrule the situation. A reply with situation REJEITADA and a reason
    // holding "Duplicidade" first becomes "D" and then "P", so the coupon stays in processing and
    // is not discarded as a rejection would be.
    const std::string motivo = core::UpperCase(r.descricaoRetorno);
    static const char* const kPendentes[] = {"INDEVIDO", "EXISTE NFE JA AUTORIZADO", "LOTE EM PROCESSAMENTO",
                                             "DUPLICIDADE", "INVALIDCONTENTTYPE", "OPERATION TIMED OUT",
                                             "NAO CONSTA NA BASE DE DADOS DA SEFAZ",
                                             "NÃO CONSTA NA BASE DE DADOS DA SEFAZ", "ENVIADA", "ENVIADO"};
    bool pendente = false;
    for (const char* p : kPendentes)
        if (Contem(motivo, p) || ContemSemCaixa(r.descricaoRetorno, p)) pendente = true;
    // The listed reasons give "P" whatever the situation was. "NULL" in the reason is weaker: it
    // gives "P" unless the situation is already A, C or G.
    if (pendente) r.situacao = "P";
    else if (Contem(motivo, "NULL") && r.situacao != "A" && r.situacao != "C" && r.situacao != "G") r.situacao = "P";
    // The lookup comes last so that it describes the final letter, after the pending reasons have
    // had their say. Without a callback, or without a situation, the description stays empty.
    if (!r.situacao.empty() && descricao) r.descricaoSituacao = descricao(r.situacao);
}

// Reads the NFC-e status reply from left to right by its markers: AMBIENTE, MODOATUAL, SCAN,
// NORMAL. Each DepoisDe throws away what lies before its marker, so the steps must keep this
// order, and a missing marker leaves the later fields empty.
TStatusNFCe validarStatusNFCe(const std::string& retorno) {
    TStatusNFCe st;
    std::string s = SemQuebras(retorno);
    s = DepoisDe(s, "AMBIENTE=");
    st.Ambiente = Limpa(AntesDe(s, "MODOATUAL"));
    s = DepoisDe(s, "MODOATUAL=");
    // The mode is the text up to the next marker: a reply that names SCAN before NORMAL
    // would otherwise read the SCAN situation as part of the mode.
    const std::string modo = Limpa(AntesDe(AntesDe(s, "NORMAL="), "SCAN="));
    // The comparison is exact, including case. A mode outside this list leaves Modo at the value
    // TStatusNFCe starts with.
    if (modo == "Normal") st.Modo = 0;
    else if (modo == "FSDA" || modo == "FS") st.Modo = 1;
    else if (modo == "DPEC") st.Modo = 2;
    else if (modo == "SCAN") st.Modo = 3;
    s = DepoisDe(s, "SCAN=", 4);
    st.SitScan = Limpa(AntesDe(s, "NORMAL="));
    s = DepoisDe(s, "NORMAL=", 4);
    st.SitSefaz = Limpa(AntesDe(s, "[Estatística]"));
    return st;
}

// Same reading as validarStatusNFCe for the NF-e service, with two differences: 13 characters
// instead of 4 are skipped after SCAN= and NORMAL=, and the modes SVCAN, EPEC and SVCRS are known
// as well. A change in the marker order affects both functions.
TStatusNFCe validarStatusNFeParametros(const std::string& retorno) {
    TStatusNFCe st;
    std::string s = SemQuebras(retorno);
    s = DepoisDe(s, "AMBIENTE=");
    st.Ambiente = Limpa(AntesDe(s, "MODOATUAL"));
    s = DepoisDe(s, "MODOATUAL=");
    const std::string modo = Limpa(AntesDe(s, "SCAN="));
    if (modo == "Normal") st.Modo = 0;
    else if (modo == "FSDA" || modo == "FS") st.Modo = 1;
    else if (modo == "DPEC") st.Modo = 2;
    else if (modo == "SCAN") st.Modo = 3;
    else if (modo == "SVCAN" || modo == "EPEC") st.Modo = 4;
    else if (modo == "SVCRS") st.Modo = 5;
    s = DepoisDe(s, "SCAN=", 13);
    st.SitScan = Limpa(AntesDe(s, "NORMAL="));
    s = DepoisDe(s, "NORMAL=", 13);
    st.SitSefaz = Limpa(AntesDe(s, "[Estatística]"));
    return st;
}

// Reads the consult reply and, when the send was made in a contingency mode, rewrites the result
// to say so. In normal mode no branch confirms anything, and the result is exactly what
// lerRetornoConsultaNFCe gives.
void interpretarRetornoContingencia(const std::string& chave, const std::string& retorno, TRetornoManager& r,
                                    const std::string& modo, TTipoEnvioNFCe tipo, std::int64_t idCupom,
                                    const std::string& delimitador,
                                    const std::function<std::string(const std::string&)>& descricao) {
    (void)chave;
    try {
        const std::string u = core::UpperCase(retorno);
        bool confirmada = false;
        // What confirms a contingency depends on the mode. FS-DA, DPEC and OFFLINE need their
        // words in the reply, for DPEC all of "DPEC", "124" and "RECEBIDO"; FSDA and "Contingencia
        // Offline" count as confirmed without looking at the text.
        if (modo == "FS-DA") confirmada = Contem(u, "REGISTRADA") && Contem(u, "999");
        else if (modo == "DPEC") confirmada = Contem(u, "DPEC") && Contem(u, "124") && Contem(u, "RECEBIDO");
        else if (modo == "OFFLINE") confirmada = Contem(u, "REGISTRADA");
        else if (modo == "FSDA" || modo == "Contingencia Offline") confirmada = true;
        // The parse must come before the changes below, because it resets `r` and would wipe them.
        lerRetornoConsultaNFCe(retorno, r, idCupom, delimitador, descricao);
        if (!confirmada) return;
        if (modo == "FS-DA") {
            r.codigoRetorno = "999";
        } else if (modo == "DPEC") {
            r.codigoRetorno = "124";
        } else if (modo == "OFFLINE") {
            // "R" makes AtualizarSituacaoCupom put the coupon back in entry, to wait for a later
            // transmission, and makes TransmitirNFCe print it.
            r.situacao = "R";
            r.descricaoSituacao = "Em Digitação";
        } else if (core::UpperCase(r.situacao) != "REGISTRADA") {
            r.situacao = "P";
            r.descricaoSituacao = "Processamento";
        }
        r.descricaoRetorno = std::string(tipo == TeNFE ? "NFe" : "NFCe") + " emitida em Contingência " + modo;
        r.descricaoFormaEmissao = modo;
    } catch (const std::exception& e) {
        throw core::Exception(std::string("Atenção! O Manager eDoc encontrou problemas com esta NFCe! Verifique! \r") +
                              e.what());
    }
}

// A snapshot of the coupon row at the moment of reading. It does not follow later updates, so a
// method that changes the situation and needs the new one calls LerCupom again, as EnviarNFCe does
// after the send.
struct TServicoNFCe::Cupom {
    bool existe = false;
    std::string situacao, chave, numero, usuario, ignorado;
    int tipoEmissao = 0;
};

TServicoNFCe::TServicoNFCe(db::Database& pdv, db::Database* principal)
    : pastaTemporaria(std::filesystem::temp_directory_path().string()), pdv_(pdv), principal_(principal) {
    // The callback holds this object's address, so the object must stay in place for as long as
    // `manager_` can call it. Through it the reply parsers turn situation letters into the
    // descriptions stored in the database.
    manager_.descricaoSituacao = [this](const std::string& c) { return descricaoSituacaoCupom(c); };
}

TServicoNFCe::~TServicoNFCe() = default;

TServicoNFCe::Cupom TServicoNFCe::LerCupom(std::int64_t idCupom) {
    QueryPtr q = Nova(pdv_, U_eDocNFCe_sql::Q_NFCe);
    q->ParamByName("P_ID_CUPOM")->SetAsInteger(idCupom);
    q->Open();
    Cupom c;
    // Without a row the texts stay empty, so the situation checks of the callers fail as they
    // would for a coupon in the wrong state.
    if (q->IsEmpty()) return c;
    c.existe = true;
    c.situacao = Campo(*q, "SITUACAO");
    c.chave = Campo(*q, "CHAVE_ACESSO");
    c.numero = Campo(*q, "NUMERO_CUPOM");
    c.usuario = Campo(*q, "CRIACAO_USER");
    c.ignorado = Campo(*q, "SITUACAO_CUPOM_IGNORADO");
    // A null or non-numeric emission type reads as 0, which differs from the normal form's code 1
    // and makes EnviarNFCe write the type to the row.
    c.tipoEmissao = core::StrToIntDef(Campo(*q, "TIPO_EMISSAO_NFCE"), 0);
    return c;
}

// --- setting up ---

void TServicoNFCe::setarParametrosEDocNFCe(int empresa, TTipoConexao tipoConexao, std::int64_t sequencialPDV,
                                           TOrigemEnvio_Log origem) {
    // Stored before the row is looked up: a call that finds no parameters still changes the
    // connection type handed to TSAT, while the parameters and the log origin stay as they were.
    tipoConexao_ = tipoConexao;
    db::Database& base = BaseEmissao(tipoConexao);
    QueryPtr q = Nova(base, U_eDocNFCe_sql::Q_Parametros_NFCe_DBE);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    q->ParamByName("SEQUENCIAL_PDV")->SetAsInteger(sequencialPDV);
    q->Open();
    // Without a row the service keeps the connection it had.
    if (q->IsEmpty()) return;
    ParametrosPDV p;
    p.edoc_usuario = Campo(*q, "EDOC_USUARIO");
    p.edoc_host = Campo(*q, "EDOC_HOST");
    p.edoc_porta = Campo(*q, "EDOC_PORTA");
    p.edoc_grupo = Campo(*q, "EDOC_GRUPO");
    p.edoc_senha = Campo(*q, "EDOC_SENHA");
    p.edoc_serie_scan = Campo(*q, "EDOC_SERIE_SCAN");
    p.edoc_motivos_contingencia = Campo(*q, "EDOC_MOTIVOS_CONTINGENCIA");
    p.edoc_delimitador = Campo(*q, "EDOC_DELIMITADOR");
    p.versao_xml_nfce = Campo(*q, "VERSAO_XML_NFCE");
    p.versao_xml = Campo(*q, "VERSAO_XML");
    p.cnpj = Campo(*q, "CNPJ");
    p.impressoras_edoc = Campo(*q, "IMPRESSORAS_EDOC");
    p.nfce_impressora = Campo(*q, "NFCE_IMPRESSORA");
    p.forma_impressao = Campo(*q, "FORMA_IMPRESSAO");
    p.serie_nota = Campo(*q, "SERIE_NOTA");
    p.serie_nfe = Campo(*q, "SERIE_NFE");
    p.contingencia_forma = Campo(*q, "CONTINGENCIA_FORMA");
    // 9 is taken when the column is empty or not a number.
    p.tipo_emissao_contingencia = core::StrToIntDef(Campo(*q, "TIPO_EMISSAO_CONTINGENCIA"), 9);
    p.contingencia_motivo = Campo(*q, "CONTINGENCIA_MOTIVO");
    // A value of blanks only is a value not configured.
    const auto exigido = [](const std::string& v) {
        return core::Trim(v).empty() ? std::optional<std::string>() : std::optional<std::string>(v);
    };
    // Blank values travel as an empty optional, which lets the connection setup tell "not
    // configured" from a real value. The CNPJ is passed as it is, without that check.
    ParametrosManager m;
    m.edoc_host = exigido(p.edoc_host);
    m.edoc_porta = exigido(p.edoc_porta);
    m.edoc_grupo = exigido(p.edoc_grupo);
    m.edoc_usuario = exigido(p.edoc_usuario);
    m.edoc_senha = exigido(p.edoc_senha);
    m.edoc_delimitador = exigido(p.edoc_delimitador);
    m.cnpj = p.cnpj;
    // The frame checks host, port, group, user, password and delimiter in this order and
    // encodes every value of the cookie.
    manager_.configurarConexaoManager(m);
    // The parameters are kept after the connection has accepted them. If the setup throws,
    // `parametros_`, `temParametros_` and `origem_` keep their former values.
    parametros_ = p;
    temParametros_ = true;
    origem_ = origem;
}

// Chooses the database for the parameter and emission-mode statements: the main one for tcBDE,
// else the point of sale's. The main connection is optional in the constructor, so its absence
// shows up here, on first use, as an exception.
db::Database& TServicoNFCe::BaseEmissao(TTipoConexao tipo) {
    if (tipo == tcBDE) {
        if (!principal_) throw core::Exception("A conexão principal não foi informada.");
        return *principal_;
    }
    return pdv_;
}

// --- the log ---

void TServicoNFCe::Cor(TFita* fita, ui::TColor cor, bool negrito) {
    if (fita) fita->DefineCor(cor, negrito);
}

// Writes one line in a colour and goes back to plain black afterwards, so later lines are not
// coloured by it. A plain black line leaves the tape's colour untouched.
void TServicoNFCe::Log(const std::string& texto, TFita* fita, std::int64_t idCupom, ui::TColor cor, bool negrito) {
    if (cor != ui::clBlack || negrito) Cor(fita, cor, negrito);
    RegistrarLogNFCe(texto, fita, idCupom);
    if (cor != ui::clBlack || negrito) Cor(fita, ui::clBlack, false);
}

// Sends an occurrence to the database and to the tape. The database part needs a coupon id above
// 0, and an origin of point of sale or send thread; callers that pass 0 log to the tape alone. A
// null tape is allowed.
void TServicoNFCe::RegistrarLogNFCe(const std::string& ocorrencia, TFita* mmFita, std::int64_t idCupom) {
    // The text "Gravar" is a command and not a message: it saves the tape's text from whatever
    // origin and is not itself added to the tape.
    const bool gravar = ocorrencia == "Gravar";
    if ((origem_ == oePDV || origem_ == oeThreadEnvio || gravar) && idCupom > 0) {
        try {
            if (mmFita) {
                std::string texto = mmFita->Texto();
                // The manager screen starts with a tape of its own, so the log already stored is
                // read and put in front, or saving would lose the earlier operations.
                if (origem_ == oeGerenciadoreDOC && gravar) {
                    QueryPtr g = Nova(pdv_, U_eDocNFCe_sql::LogOperacaoVendaGravado);
                    g->ParamByName("P_ID_CUPOM")->SetAsInteger(idCupom);
                    g->Open();
                    texto = Campo(*g, "LOG_OPERACAO_VENDA") + texto;
                }
                QueryPtr q = Nova(pdv_, U_eDocNFCe_sql::LogOperacaoVenda);
                // With a tape, what is saved is its whole text so far. The current occurrence
                // joins the tape at the end of this method, so it is part of what the next call
                // saves.
                q->ParamByName("P_DESCRICAO_LOG")->SetAsString(texto);
                q->ParamByName("P_ID_CUPOM")->SetAsInteger(idCupom);
                q->ExecSQL();
            } else {
                QueryPtr q = Nova(pdv_, U_eDocNFCe_sql::LogOperacaoEnvio);
                q->ParamByName("P_DESCRICAO_LOG")->SetAsString(ocorrencia);
                q->ParamByName("P_ID_CUPOM")->SetAsInteger(idCupom);
                q->ExecSQL();
            }
        } catch (const std::exception& e) {
            // A failed log write is raised, not swallowed, so a caller that must carry on
            // regardless has to catch it, as TransmitirNFCe does for NF-e.
            throw core::Exception(std::string("Ocorreu o seguinte erro ao tentar gerar o log no banco de dados: ") +
                                  e.what());
        }
    }
    // The three leading spaces add to those already in the message: "   Enviando arquivo..." ends
    // up indented by six.
    if (mmFita && !gravar) mmFita->Adiciona("   " + ocorrencia);
}

// --- situations ---

void TServicoNFCe::Situacao(const char* passo, std::int64_t idCupom, const char* falha) {
    // Moves the coupon to a fixed situation by running that situation's own statement. `passo` is
    // G, D or P; other values, such as the "B" from ReenviarNFCe, lead to the not-transmitted
    // statement. A database error comes out with `falha` in front of it.
    try {
        const std::vector<std::string>* sql = nullptr;
        const std::string p = passo;
        if (p == "G") sql = &U_eDocNFCe_sql::SetarCupomDenegado;
        else if (p == "D") sql = &U_eDocNFCe_sql::SetarCupomDigitacao;
        else if (p == "P") sql = &U_eDocNFCe_sql::SetarCupomProcessamento;
        else sql = &U_eDocNFCe_sql::SetarCupomNaoTransmitido;
        QueryPtr q = Nova(pdv_, *sql);
        q->ParamByName("ID_CUPOM")->SetAsInteger(idCupom);
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw core::Exception(std::string(falha) + e.what());
    }
}

// Writes protocol, date, key and situation "A". The coupon is taken from r.id_documento, so the
// result must come from a consult that was given the coupon's id.
void TServicoNFCe::SetarCupomAutorizado(const TRetornoManager& r) {
    try {
        QueryPtr q = Nova(pdv_, U_eDocNFCe_sql::SetarCupomAutorizado);
        q->ParamByName("SITUACAO")->SetAsString("A");
        q->ParamByName("NUMERO_PROTOCOLO")->SetAsString(r.protocolo);
        // A reply without an authorization date takes the database server's current time.
        q->ParamByName("DATA_AUTORIZACAO")
            ->SetAsString(core::Trim(r.dataAutorizacao).empty() ? fDataServidor() : core::Trim(r.dataAutorizacao));
        q->ParamByName("CHAVE_ACESSO")->SetAsString(r.chaveAcesso);
        q->ParamByName("ID_CUPOM")->SetAsInteger(r.id_documento);
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw core::Exception(std::string("Ocorreu o seguinte erro ao atualizar a NFCe com autorizada: ") + e.what());
    }
}

// Turns the situation of a consult into the row's new state. "C" and words not tested here change
// nothing; a cancellation is written by the methods that also know its reason and user.
void TServicoNFCe::AtualizarSituacaoCupom(const TRetornoManager& r, TTipoEnvioNFCe tipoEnvio) {
    const std::string& s = r.situacao;
    const std::int64_t id = r.id_documento;
    if (s == "A") {
        SetarCupomAutorizado(r);
    } else if (s == "G") {
        // A denied document has a protocol and key to keep too, so it is first written like an
        // authorized one. The second statement must follow, because the first leaves the situation
        // at "A".
        SetarCupomAutorizado(r);
        Situacao("G", id, "Problemas ao setar a situação da NFCe para Denegada!\r");
    } else if (s == "P") {
        Situacao("P", id, "Problemas ao setar a situação da NFCe para Em Processamento!\r");
    } else if (s == "D") {
        // The server's copy is discarded before the coupon returns to entry. When the discard
        // throws, the coupon keeps its situation and is not opened for editing while the server
        // still holds the document.
        DescartarNFCe(id, r.chaveAcesso, nullptr, tipoEnvio);
        Situacao("D", id, "Problemas ao setar a situação da NFCe para Digitação\r");
    } else if (s == "R" || s == "ENVIADA" || s == "RECEBIDA" || s == "REGISTRADA" || s.empty()) {
        // The coupon waits in entry for a later transmission.
        Situacao("D", id, "Problemas ao setar a situação da NFCe para Digitação\r");
    }
}

std::string TServicoNFCe::descricaoSituacaoCupom(const std::string& codigo) {
    try {
        QueryPtr q = Nova(pdv_, U_eDocNFCe_sql::DescricaoSituacaoCupom);
        q->ParamByName("SITUACAO")->SetAsString(codigo);
        q->Open();
        return Campo(*q, "DESCRICAO_SITUACAO");
    } catch (const std::exception& e) {
        // A failed lookup shows a message and gives an empty description instead of throwing,
        // since it runs inside the reading of replies and a missing label should not stop that.
        mensagem(std::string("Ocorreu o seguinte erro ao buscar a situação da NFCe:") + e.what());
        return {};
    }
}

std::string TServicoNFCe::fDataServidor() {
    QueryPtr q = Nova(pdv_, U_eDocNFCe_sql::DataServidor);
    q->Open();
    return Campo(*q, "AGORA");
}

// --- sending ---

bool TServicoNFCe::ValidarSituacaoEnvioNFCe(std::int64_t idCupom, const std::string& operacao, const TFormaEmissao& forma) {
    const Cupom c = LerCupom(idCupom);
    if (operacao == "E" && c.situacao != "D") {
        mensagem(kSomenteDigitacao);
        return false;
    }
    if (operacao == "R" && c.situacao != "P") {
        mensagem(kSomenteProcessamento);
        return false;
    }
    if (forma.codigo != 1 && core::Trim(forma.MotivoContingencia).empty()) {
        mensagem(kMotivoContingencia);
        return false;
    }
    return true;
}

std::int64_t TServicoNFCe::GerarNFCeNumeroLote(TTipoEnvioNFCe tipoEnvio) {
    QueryPtr q = Nova(pdv_, tipoEnvio == TeNFE ? U_eDocNFCe_sql::GerarNumeroLoteNFe : U_eDocNFCe_sql::GerarNumeroLoteNFCe);
    q->Open();
    return q->Fields(0)->AsInteger();
}

// Reads the NumeroAutomatico setting from the server's configuration text: the line
// "NumeroAutomatico = 1" gives "1". An unknown document type or a missing line gives an empty
// string, which TransmitirNFCe treats as not automatic.
std::string TServicoNFCe::NumeracaoAutomaticaManager(const std::string& tipo) {
    std::string caminho;
    if (tipo == "NFCE") caminho = "/ManagerAPIWeb/nfce/modo?GetConfig=1";
    else if (tipo == "NFE") caminho = "/ManagerAPIWeb/nfe/modo?GetConfig=1";
    else if (tipo == "MDFE") caminho = "/ManagerAPIWeb/mdfe/modo?GetConfig=1";
    else if (tipo == "CTE") caminho = "/ManagerAPIWeb/cte/modo?GetConfig=1";
    else return {};
    // Asked of the configured server, never of whichever server answered last.
    for (const std::string& l : LinhasDaResposta(manager_.Get(caminho))) {
        const std::string t = core::Trim(l);
        const auto igual = t.find('=');
        if (igual != std::string::npos && core::Trim(t.substr(0, igual)) == "NumeroAutomatico")
            return core::Trim(t.substr(igual + 1));
    }
    return {};
}

// The label's text wins when it is filled, which saves a status request before a send; otherwise
// the server is asked.
std::string TServicoNFCe::Ambiente() {
    if (!core::Trim(lblAmbiente).empty()) return core::Trim(lblAmbiente);
    return validarStatusNFCe(manager_.Get("/ManagerAPIWeb/nfce/status")).Ambiente;
}

// Runs one transmission from start to end. Ordinary errors do not leave this method: they are
// logged and returned in descricaoRetorno, so callers must look at the result. EAbort is passed
// on, and for an NFC-e so is a failure to log the error.
TRetornoManager TServicoNFCe::TransmitirNFCe(std::int64_t idCupom, TFita* fita, const TFormaEmissao& forma,
                                             TTipoEnvioNFCe tipo) {
    const bool nfe = tipo == TeNFE;
    const std::string tipoTexto = nfe ? "NFe" : "NFCe";
    TRetornoManager r;
    r.id_documento = idCupom;
    if (nfe && limparLogJanela) limparLogJanela();
    try {
        // The key and number come from this side, so a server that numbers documents by itself is
        // refused before a lot number is drawn and before the row changes.
        if (NumeracaoAutomaticaManager(nfe ? "NFE" : "NFCE") == "1")
            throw core::Exception(nfe ? kNumeracaoNFe : kNumeracaoNFCe);
        core::StringList texto;
        texto.Add("Formato=tx2");
        texto.Add("NumLote=" + std::to_string(GerarNFCeNumeroLote(tipo)));
        if (!nfe) Log("", fita, idCupom);
        Log(kTracos, fita, idCupom);
        Log("Início do Envio da " + tipoTexto + " a SEFAZ", fita, idCupom);
        Log(" ", fita, idCupom);
        // The coupon is marked as in processing before the request goes out. If the program stops
        // halfway, the row shows a send of unknown outcome, which ReenviarNFCe settles by asking
        // the server.
        Situacao("P", idCupom, "Problemas ao setar a situação da NFCe para Em Processamento!\r");
        const Cupom c = LerCupom(idCupom);
        TNFCe cupom;
        cupom.id_NFCe = idCupom;
        cupom.TipoEnvio = tipo;
        tx2::ContextoTX2Cupom contexto;
        const std::string ambiente = Ambiente();
        // Just the first letter goes into the TX2 context: "Homologacao" gives "H". An empty
        // answer counts as "P", and the empty check also keeps substr off a text without content.
        contexto.ambiente = ambiente.empty() ? "P" : ambiente.substr(0, 1);
        contexto.descricaoAmbiente = ambiente;
        contexto.versaoXmlNFCe = parametros_.versao_xml_nfce;
        contexto.versaoXml = parametros_.versao_xml;
        contexto.formaImpressao = parametros_.forma_impressao;
        contexto.impressora = parametros_.nfce_impressora;
        contexto.logErro = [this](const std::string& t) {
            if (logJanela) logJanela(t, ui::clRed);
        };
        tx2::gerarTX2NFCe(pdv_, cupom, contexto);
        for (int i = 0; i < cupom.NFCe->Count(); ++i) texto.Add((*cupom.NFCe)[i]);
        // A key made under offline contingency goes out in normal mode only when told so.
        if (!nfe && c.chave.size() >= 35 && c.chave[34] == '9' && std::to_string(forma.codigo) != "9")
            texto.Add("ignorarmodo=true");
        try {
            QueryPtr g = Nova(pdv_, U_eDocNFCe_sql::GravarTX2Cupom);
            g->ParamByName("PTXT2")->SetAsString(texto.Text());
            g->ParamByName("PID_CUPOM")->SetAsInteger(idCupom);
            g->ExecSQL();
        } catch (const std::exception&) {
            // The text kept on the coupon is a copy; the send does not depend on it.
        }
        Log("   Enviando arquivo...", fita, idCupom);
        Log("   Aguardando retorno da SEFAZ...", fita, idCupom);
        const std::string kind = nfe ? "nfe" : "nfce";
        // The answer to the post is kept for its errors alone. Whether the document was authorized
        // is read from the consult that follows, newest record first.
        const std::string envio = manager_.Post("/ManagerAPIWeb/" + kind + "/envia", {"arquivo=" + CodificaURL(texto.Text())});
        const std::string consulta = manager_.Get(
            "/ManagerAPIWeb/" + kind +
            "/consulta?&Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,"
            "nnf,serie,nprotcanc,xmldestinatario&Visao=" +
            (nfe ? "TspdNFe" : "TspdNFCe") + "&Filtro=chave=" + CodificaURL(c.chave) + "&Ordem=handle%20desc");
        Log("   Processando retorno da SEFAZ...", fita, idCupom);
        interpretarRetornoContingencia(c.chave, consulta, r, forma.descricao, tipo, idCupom, manager_.delimitador(),
                                       manager_.descricaoSituacao);
        r.id_documento = idCupom;
        // The reply is stored before the situation is updated and before errors are raised, so the
        // row keeps what the server said even when a later step throws.
        GravarXMLRetornoCupom(r.xmlDestinatario, consulta, idCupom);
        AtualizarSituacaoCupom(r, tipo);
        // Errors in the reply are raised after the row has its new situation. The exception goes
        // to the catch below and becomes the log line and the returned description.
        if (r.situacao != "A") {
            if (nfe) {
                if (validaExceptionSemRetornarExcecao(r.descricaoRetorno + envio))
                    manager_.validaException(r.descricaoRetorno + envio);
            } else {
                manager_.validaException(envio);
            }
        }
        if (r.situacao == "A") {
            Log("   Autorizado o uso da " + tipoTexto, fita, idCupom, ui::clGreen, true);
            // Printing is inside the same try: if it fails, the coupon is already authorized in
            // the row and `r.situacao` is still "A", while descricaoRetorno carries the print
            // error.
            ImprimirNFe_NFCeManagerEdoc(Id(idCupom), r.chaveAcesso.empty() ? c.chave : r.chaveAcesso, tipo, "I");
        } else if (forma.codigo == 1) {
            // In normal emission whatever is not authorized is shown in red and not printed. In
            // contingency, registered or sent documents are a success and are printed with the
            // coupon's own key.
            Log("   " + r.descricaoRetorno, fita, idCupom, ui::clRed, true);
        } else if (r.situacao == "R" || r.situacao == "ENVIADA" || r.situacao == "REGISTRADA") {
            Log("   " + r.descricaoRetorno, fita, idCupom, ui::clGreen, true);
            ImprimirNFe_NFCeManagerEdoc(Id(idCupom), c.chave, tipo, "I");
        } else {
            Log("   " + r.descricaoRetorno, fita, idCupom, ui::clRed, true);
        }
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        const std::string msg = e.what();
        // Logging the error can fail as well, for example when the database is the cause. For an
        // NF-e that second failure is dropped; for an NFC-e it goes up to the caller.
        try {
            Log("   " + msg, fita, idCupom, ui::clRed, true);
        } catch (const std::exception&) {
            if (!nfe) throw;
        }
        r.descricaoRetorno = msg;
        // Tells the caller that the server is in stand-by. Just the NFC-e path sets it, to true or
        // false, when an error occurs; a send without error leaves the former value.
        if (!nfe) exceptionStandBy = ContemSemCaixa(msg, "EspdManNFCeStandByException");
    }
    Log(" ", fita, idCupom);
    Log("Término do Envio da " + tipoTexto + " a SEFAZ", fita, idCupom);
    Log(kTracos, fita, idCupom);
    return r;
}

void TServicoNFCe::GravarXMLRetornoCupom(const std::string& xml, const std::string& retorno, std::int64_t idCupom) {
    QueryPtr q = Nova(pdv_, U_eDocNFCe_sql::GravarXMLRetornoSefaz);
    q->ParamByName("XML_SEFAZ")->SetAsString(xml);
    q->ParamByName("RETORNO_SEFAZ")->SetAsString(retorno);
    q->ParamByName("ID_CUPOM")->SetAsInteger(idCupom);
    q->ExecSQL();
}

// Sends a coupon that is in entry and tells whether it is done. The emission type and date are
// written first, then the situation is checked, then the document goes out.
bool TServicoNFCe::EnviarNFCe(std::int64_t idCupom, TFita* mmFita, const TFormaEmissao& forma, TTipoEnvioNFCe tipoEnvio) {
    const Cupom c = LerCupom(idCupom);
    if (c.tipoEmissao != forma.codigo) {
        QueryPtr q = Nova(pdv_, U_eDocNFCe_sql::AtualizarTipoEmissaoCupom);
        q->ParamByName("P_ID_EMISSAO_CUPOM")->SetAsInteger(forma.codigo);
        q->ParamByName("P_ID_CUPOM")->SetAsInteger(idCupom);
        q->ExecSQL();
    }
    QueryPtr data = Nova(pdv_, U_eDocNFCe_sql::AtualizarDataEmissao);
    data->ParamByName("PID_CUPOM")->SetAsInteger(idCupom);
    data->ExecSQL();
    if (!ValidarSituacaoEnvioNFCe(idCupom, "E", forma)) return false;
    const TRetornoManager r = TransmitirNFCe(idCupom, mmFita, forma, tipoEnvio);
    // TransmitirNFCe reports errors through the text, so the word "Exception" there means failure,
    // even in contingency.
    if (Contem(r.descricaoRetorno, "Exception")) return false;
    // The row is read again because the transmission has changed it; the snapshot `c` still shows
    // the situation before the send.
    const std::string s = LerCupom(idCupom).situacao;
    // A contingency send counts as done whatever the situation.
    return s == "A" || s == "G" || forma.codigo != 1;
}

// Asks the server for one document by its key and reads it into a result. The coupon row is left
// alone; callers that want it updated pass the result to AtualizarSituacaoCupom.
TRetornoManager TServicoNFCe::ConsultarChaveNFCe(const std::string& chave, std::int64_t idCupom, TTipoEnvioNFCe tipoEnvio) {
    const bool nfe = tipoEnvio == TeNFE;
    const std::string resposta = manager_.Get(
        std::string("/ManagerAPIWeb/") + (nfe ? "nfe" : "nfce") +
        "/consulta?limite=1&Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,"
        "dtAutorizacao,nnf,serie,nprotcanc,xmldestinatario&Visao=" +
        (nfe ? "TspdNFe" : "TspdNFCe") + "&Filtro=chave=" + CodificaURL(chave));
    TRetornoManager r;
    lerRetornoConsultaNFCe(resposta, r, idCupom, manager_.delimitador(), manager_.descricaoSituacao);
    // An authorized document gets a fixed readable text in place of the server's reason. Code 150,
    // authorized after the deadline, has its own wording for NFC-e, while an NF-e reads the same
    // for 100 and 150.
    if (r.descricaoRetorno == "100" || r.codigoRetorno == "100" || r.codigoRetorno == "150") {
        if (nfe) r.descricaoRetorno = "Autorizado o uso da NFe";
        else if (r.codigoRetorno != "150") r.descricaoRetorno = "Autorizado o uso da NFCe";
        else r.descricaoRetorno = "Autorizado o uso da NFCe, Autorização Fora Do Prazo";
    }
    return r;
}

// Asks the server to settle a document stuck between sent and answered, then updates the row from
// a fresh consult. The log lines carry coupon id 0, so they reach the tape but not the database.
// The server's reply is returned without accents for TratarRejeicaoManagerNFCe.
std::string TServicoNFCe::ResolverNFCe(std::int64_t idCupom, const std::string& chave, TFita* mmFita,
                                       TTipoEnvioNFCe tipoEnvio) {
    const bool nfe = tipoEnvio == TeNFE;
    const std::string tipoTexto = nfe ? "NFe" : "NFCe";
    std::string resultado;
    Log(kTracos, mmFita, 0);
    Log("Consultando a " + tipoTexto + "...", mmFita, 0);
    try {
        const TRetornoManager r = ConsultarChaveNFCe(chave, idCupom, tipoEnvio);
        const std::string& s = r.situacao;
        if (s != "P" && s != "REGISTRADA" && s != "ENVIADA" && s != "RECEBIDA" && s != "REJEITADA") {
            Log("Somente os Cupons com a situação em: Processamento, Registrado, Enviado ou Recebido podem ser "
                "resolvidos!",
                mmFita, 0);
            Log(kTracos, mmFita, 0);
            return resultado;
        }
        Log("Resolvendo...", mmFita, 0);
        const std::string resposta =
            manager_.Post(std::string("/ManagerAPIWeb/") + (nfe ? "nfe" : "nfce") + "/resolve", {"chaveNota=" + CodificaURL(chave)});
        // Assigned before the check for errors: when the next line throws, the method still
        // returns the reply, and the caller can recognise a late-emission rejection in it.
        resultado = ReplaceCaracteres(resposta);
        manager_.validaException(resposta);
        const TRetornoManager depois = ConsultarChaveNFCe(chave, idCupom, tipoEnvio);
        AtualizarSituacaoCupom(depois, tipoEnvio);
        Log(depois.descricaoRetorno, mmFita, 0);
    } catch (const std::exception& e) {
        const std::string msg = e.what();
        Log("   " + msg, mmFita, 0);
        exceptionStandBy = ContemSemCaixa(msg, "EspdManNFCeStandByException");
        // These three errors mean that the server has no such document, works in contingency or is
        // in stand-by, so there is nothing to discard or no way to do it. Other errors discard the
        // server's copy first. In both cases the coupon returns to entry.
        if (!Contem(msg, "EspdManNFCeHandleNotFoundException") &&
            !Contem(msg, "O ManagerEdoc está em modo de contingência") &&
            !Contem(msg, "EspdManNFCeStandByException")) {
            try {
                DescartarNFCe(idCupom, chave, mmFita, tipoEnvio);
            } catch (const std::exception&) {
                // Already in the log; the coupon goes back to entry all the same.
            }
        }
        Situacao("D", idCupom, "Problemas ao setar a situação da NFCe para Digitação\r");
    }
    Log(kTracos, mmFita, 0);
    return resultado;
}

// Asks the server what it knows about the key before deciding, so a coupon already authorized
// there is not sent twice. The answer leads to a row update, a resolve or a new send. A coupon
// without a key was not built yet and gives false.
bool TServicoNFCe::ReenviarNFCe(std::int64_t idCupom, TFita* mmFita, const TFormaEmissao& forma,
                                const std::string& userName, TTipoEnvioNFCe tipoEnvio, int docPendente) {
    const Cupom c = LerCupom(idCupom);
    if (c.chave.empty()) return false;
    TRetornoManager r = ConsultarChaveNFCe(c.chave, idCupom, tipoEnvio);
    const std::string& s = r.situacao;
    if (s == "A") {
        // The row is written just when it disagrees with the server, so repeating the call on an
        // authorized coupon changes nothing and gives true again.
        if (c.situacao != "A") {
            Log("O Cupom está AUTORIZADO na SEFAZ e no sistema não. Será feita a atualização da situação no sistema.",
                mmFita, idCupom);
            SetarCupomAutorizado(r);
            Log("Atualização realizada!", mmFita, idCupom);
            Log(r.descricaoRetorno, mmFita, idCupom);
        }
        return true;
    }
    if (s == "C") {
        Log("O Cupom está CANCELADO na SEFAZ e no sistema não. Será feita a atualização da situação no sistema.",
            mmFita, idCupom);
        if (c.situacao != "C") {
            SetarCupomCancelado(idCupom, r.dataCancelamento, "Cancelamento da NFCe", userName);
            Log("Atualização realizada!", mmFita, idCupom);
            Log(r.descricaoRetorno, mmFita, idCupom);
        }
        return false;
    }
    if (s == "RECEBIDA" || s == "ENVIADA" || s == "REGISTRADA" || s == "P") {
        const std::string resolvido = ResolverNFCe(idCupom, c.chave, mmFita, tipoEnvio);
        // Must use the text from the resolve, since the consult that follows replaces the server's
        // wording. It applies to calls made for pending documents, marked by 1.
        if (docPendente == 1) TratarRejeicaoManagerNFCe(resolvido, idCupom);
        const TRetornoManager depois = ConsultarChaveNFCe(c.chave, idCupom, tipoEnvio);
        AtualizarSituacaoCupom(depois, tipoEnvio);
        return depois.situacao == "A";
    }
    if (!s.empty()) {
        // The server knows the key in some other situation, such as denied or rejected. Nothing is
        // sent again; the current reason is logged, and the result says whether it is free of an
        // exception.
        const TRetornoManager depois = ConsultarChaveNFCe(c.chave, idCupom, tipoEnvio);
        Log(depois.descricaoRetorno, mmFita, idCupom);
        return !validaExceptionSemRetornarExcecao(depois.descricaoRetorno);
    }
    // The server does not know the key.
    if (c.situacao == "P") Situacao("D", idCupom, "Problemas ao setar a situação da NFCe para Digitação\r");
    // A coupon is marked as not transmitted when both hold: ignored flag "N" and situation "I".
    // With flag "S" or situation "D", for instance, it is sent. `c` is still the snapshot from the
    // start of the method.
    if (c.ignorado != "N" || c.situacao != "I") return EnviarNFCe(idCupom, mmFita, forma, tipoEnvio);
    Situacao("B", idCupom, "Problemas ao setar a situação da NFCe para Não Transmitido\r");
    Log("Documento Não encontrado. Cupom foi ANULADA", mmFita, idCupom);
    return false;
}

void TServicoNFCe::TratarRejeicaoManagerNFCe(const std::string& retorno, std::int64_t idCupom) {
    // Expects text already passed through ReplaceCaracteres: "Data-Hora de Emissão atrasada"
    // becomes "Emissao" there and matches once upper-cased. Without that step the accent would
    // hide the rejection.
    if (!Contem(core::UpperCase(retorno), "DATA-HORA DE EMISSAO ATRASADA") &&
        !ContemSemCaixa(retorno, "EspdManNFCeStandByException"))
        return;
    QueryPtr q = Nova(pdv_, U_eDocNFCe_sql::TratarRejeicao);
    q->ParamByName("ID_CUPOM")->SetAsInteger(idCupom);
    q->ExecSQL();
}

// Removes the document from the server. It does not touch the coupon's situation; the callers do
// that next. An error is raised with the server's text kept inside the message, so the exception
// names in it can still be searched for.
void TServicoNFCe::DescartarNFCe(std::int64_t idCupom, const std::string& chave, TFita* mmFita, TTipoEnvioNFCe tipoEnvio) {
    const bool nfe = tipoEnvio == TeNFE;
    Log(kTracos, mmFita, idCupom);
    Log(std::string("   Descartando ") + (nfe ? "NFe" : "NFCe") + "...", mmFita, idCupom);
    std::string resposta;
    try {
        resposta = manager_.Post(std::string("/ManagerAPIWeb/") + (nfe ? "nfe" : "nfce") + "/descarta",
                                 {"chaveNota=" + CodificaURL(chave)});
        manager_.validaException(resposta);
    } catch (const std::exception& e) {
        const std::string texto = std::string("Problemas ao descartar no Manager e-Doc! ") + e.what();
        // Logged without a tape, so the message goes to the send log instead of the sale log; the
        // caller's tape gets the error from whoever catches it.
        Log("   " + texto, nullptr, idCupom);
        throw core::Exception(texto);
    }
    Log("   " + resposta, mmFita, idCupom);
    manager_.validaException(resposta);
    Log(kTracos, mmFita, idCupom);
}

// A consult for the user's eyes: it shows the reason on the tape and returns the result without
// updating the coupon row.
TRetornoManager TServicoNFCe::ConsultarNFCe(std::int64_t idCupom, const std::string& chave, TFita* mmFita,
                                            TTipoEnvioNFCe tipoEnvio) {
    Log(kTracos, mmFita, 0);
    Log("Consultando NFCe...", mmFita, 0);
    Log("   Aguardando retorno da SEFAZ...", mmFita, 0);
    TRetornoManager r = ConsultarChaveNFCe(chave, idCupom, tipoEnvio);
    Log("   " + r.descricaoRetorno, mmFita, 0);
    Log("Término da Consulta.", mmFita, 0);
    Log(kTracos, mmFita, 0);
    return r;
}

TStatusNFCe TServicoNFCe::ConsultarStatusNFCe(TFita* mmFita) {
    Log("Consultando Status do Serviço...", mmFita, 0);
    const std::string resposta = manager_.Get("/ManagerAPIWeb/nfce/status");
    TStatusNFCe st = validarStatusNFCe(resposta);
    Log("   " + resposta, mmFita, 0);
    return st;
}

TStatusNFCe TServicoNFCe::ConsultarStatusNFe(TFita* mmFita) {
    Log("Consultando Status do Serviço...", nullptr, 0);
    const std::string resposta = manager_.Get("/ManagerAPIWeb/nfe/status");
    TStatusNFCe st;
    // An expired certificate does not raise an error here: the caller gets a status with its
    // starting values and the raw reply on the tape. Other server errors are raised before the
    // status is read.
    if (!verificarCertificadoVencido(resposta)) {
        manager_.validaException(resposta);
        st = validarStatusNFeParametros(resposta);
    }
    Log("   " + resposta, mmFita, 0);
    return st;
}

// The configuration page serves as a probe: the server counts as active when its reply carries no
// exception.
bool TServicoNFCe::verificarManagerAtivoNFCe() {
    return !validaExceptionSemRetornarExcecao(manager_.Get("/ManagerAPIWeb/nfce/modo"));
}

// --- cancellation ---

void TServicoNFCe::SetarCupomCancelado(std::int64_t idCupom, const std::string& dataCancelamento, const std::string& motivo,
                                       const std::string& userName) {
    QueryPtr q = Nova(pdv_, U_eDocNFCe_sql::SetarCupomCancelado);
    q->ParamByName("CANCELAMENTO_DATA")->SetAsString(dataCancelamento);
    q->ParamByName("MOTIVO")->SetAsString(motivo);
    q->ParamByName("USERNAME")->SetAsString(userName);
    q->ParamByName("ID_CUPOM")->SetAsInteger(idCupom);
    q->ExecSQL();
}

// Cancels an authorized document. The row is changed first inside a transaction, the server is
// asked next, and the commit waits until a consult shows "C", so the row and the server do not
// drift apart. Callers must pass the coupon's own key: the request uses the stored key and the
// consult uses the argument.
void TServicoNFCe::CancelarNFCe(std::int64_t idCupom, const std::string& chave, const std::string& justificativa,
                                TFita* mmFita, const std::string& userName, TTipoEnvioNFCe tipoEnvio) {
    const bool nfe = tipoEnvio == TeNFE;
    const std::string tipoTexto = nfe ? "NFe" : "NFCe";
    Log(kTracos, mmFita, idCupom);
    Log("Cancelando " + tipoTexto + "...", mmFita, idCupom);
    QueryPtr q = Nova(pdv_, U_eDocNFCe_sql::Q_Cancelamento_NFCe);
    q->ParamByName("P_ID_CUPOM")->SetAsInteger(idCupom);
    q->Open();
    if (Campo(*q, "SITUACAO") != "A") {
        // A coupon that is not authorized gets a message and no exception; the method then closes
        // the log block and returns normally.
        mensagem(kSomenteAutorizada);
    } else {
        const std::string chaveGravada = Campo(*q, "CHAVE_ACESSO");
        try {
            // A transaction the caller has already opened is joined, not nested. The commit or
            // rollback below then ends the caller's work too.
            if (!pdv_.InTransaction()) IniciaTransacao(pdv_, TTransactionDesc{});
            QueryPtr caixa = Nova(pdv_, U_eDocNFCe_sql::CaixaFechado);
            caixa->ParamByName("ID_CUPOM")->SetAsInteger(idCupom);
            caixa->Open();
            // A cash register already closed would no longer match its totals, so the cancellation
            // stops here, before the row or the server is touched.
            if (caixa->Fields(0)->AsInteger() > 0) throw core::Exception(kCaixaFechado);
            SetarCupomCancelado(idCupom, fDataServidor(), justificativa, userName);
            const std::string resposta = manager_.Post(
                std::string("/ManagerAPIWeb/") + (nfe ? "nfe" : "nfce") + "/cancela",
                {"ChaveNota=" + CodificaURL(chaveGravada) + "&Justificativa=" + CodificaURL(justificativa),
                 "CNPJ=" + CodificaURL(parametros_.cnpj), "Grupo=" + CodificaURL(parametros_.edoc_grupo)});
            manager_.validaException(resposta);
            std::string resto = resposta;
            const std::string& d = manager_.delimitador();
            TRetornoManager r;
            r.protocoloCancelamento = Proximo(resto, d, false);
            r.codigoRetorno = Proximo(resto, d, false);
            r.descricaoRetorno = resto;
            // The consult below overwrites `r`, so the reason given by the cancel request is put
            // aside for the failure message.
            const std::string mantido = r.descricaoRetorno;
            r = ConsultarChaveNFCe(chave, idCupom, tipoEnvio);
            if (r.situacao != "C") {
                Log("   " + mantido, mmFita, idCupom, ui::clRed, true);
                DesfazTransacao(pdv_, TTransactionDesc{});
            } else {
                try {
                    QueryPtr p = Nova(pdv_, U_eDocNFCe_sql::GravarProtocoloCancelamento);
                    // This protocol is the one from the consult, since `r` no longer holds the
                    // reply to the cancel request.
                    p->ParamByName("CANCELAMENTO_PROTOCOLO")->SetAsString(r.protocoloCancelamento);
                    p->ParamByName("P_ID_CUPOM")->SetAsInteger(idCupom);
                    p->ExecSQL();
                } catch (const std::exception& e) {
                    throw core::Exception(
                        std::string("Ocorreu o seguinte erro ao atualizar no banco de dados o XML de cancelamento: ") +
                        e.what());
                }
                Log("   Evento Registrado e Vinculado a " + tipoTexto + "!", mmFita, idCupom, ui::clGreen, true);
                if (pdv_.InTransaction()) ConfirmaTransacao(pdv_, TTransactionDesc{});
            }
        } catch (const std::exception& e) {
            const std::string msg = e.what();
            mensagem(kErroCancelamento + msg);
            // The rollback comes before the log line. Both use the same connection, so a line
            // written earlier would be undone together with the cancellation.
            if (pdv_.InTransaction()) DesfazTransacao(pdv_, TTransactionDesc{});
            Log("   " + msg, mmFita, idCupom, ui::clRed, true);
            // The user has already seen the message, so EAbort stops the caller's operation
            // without carrying a second text.
            throw core::EAbort();
        }
    }
    Cor(mmFita, ui::clBlack, false);
    Log(kTracos, mmFita, idCupom);
}

// --- voiding ---

TRetornoManager TServicoNFCe::InutilizarNFCe(const std::string& serie, const std::string& notaIni,
                                             const std::string& notaFin, const std::string& motivo,
                                             bool mostrarExcecao, TTipoEnvioNFCe tipoEnvio) {
    QueryPtr q = Nova(pdv_, U_eDocNFCe_sql::DataServidor);
    q->Open();
    const std::string resposta = manager_.Post(
        std::string("/ManagerAPIWeb/") + (tipoEnvio == TeNFE ? "nfe" : "nfce") + "/inutiliza",
        {"Ano=" + CodificaURL(Campo(*q, "ANO")), "Serie=" + CodificaURL(serie), "NFIni=" + CodificaURL(notaIni),
         "NFFin=" + CodificaURL(notaFin), "CNPJ=" + CodificaURL(parametros_.cnpj),
         "Justificativa=" + CodificaURL(motivo)});
    TRetornoManager r;
    const std::string& d = manager_.delimitador();
    std::string resto = resposta;
    r.protocolo = Proximo(resto, d, false);
    r.codigoRetorno = Proximo(resto, d, false);
    r.descricaoRetorno = resto;
    r.retorno_completo = resposta;
    // A granted range ("|102|") is the answer asked for: only an exception or a rejection raises.
    const std::string u = core::UpperCase(resposta);
    if (mostrarExcecao && (Contem(resposta, "EXCEPTION") || Contem(u, "EXCEPTION") || Contem(u, "REJEICAO") ||
                           ContemSemCaixa(resposta, "Rejeição"))) {
        std::string texto = resposta;
        // The first two fields are cut away so that the user sees the reason alone: with "|" as
        // delimiter, "EXCEPTION|Nome|texto" raises "texto".
        Proximo(texto, d, true);
        Proximo(texto, d, true);
        throw core::Exception(texto);
    }
    return r;
}

// --- printing ---

std::string TServicoNFCe::Baixa(const std::string& endereco, const std::string& arquivo) {
    const net::RespostaHttp r = BaixarDoServidor(endereco, manager_.ServerURL(), manager_.Cliente().Opcoes());
    const std::string caminho = (std::filesystem::path(pastaTemporaria) / arquivo).string();
    std::ofstream(caminho, std::ios::binary) << r.corpo;
    return caminho;
}

void TServicoNFCe::AbreArquivo(const std::string& verbo, const std::string& arquivo) {
    // Without a callback the file is still saved, but nothing is opened or printed.
    if (acaoArquivo) acaoArquivo(verbo, arquivo);
}

// Chooses how a document is printed. `tipoImpressao` is "I" for the first print after a send and
// "R" for a reprint. The returned text varies: the PDF's address, the server's reply, or empty
// when nothing had to be done.
std::string TServicoNFCe::ImprimirNFe_NFCeManagerEdoc(const std::string& idCupom, const std::string& chave,
                                                      TTipoEnvioNFCe tipoEnvio, const std::string& tipoImpressao) {
    (void)idCupom;
    if (core::Trim(chave).empty()) return {};
    try {
        const std::string k = CodificaURL(chave);
        // An NF-e is opened as a PDF whatever the print form, so the form settings below concern
        // the NFC-e.
        if (tipoEnvio == TeNFE) {
            const std::string url = manager_.Get("/ManagerAPIWeb/nfe/imprime?chavenota=" + k + "&url=1&ModoImpressao=PDF");
            manager_.validaException(url);
            AbreArquivo("open", Baixa(url, chave + ".pdf"));
            return url;
        }
        const std::string& forma = parametros_.forma_impressao;
        // Form "E" reprints on a printer the server reaches. The printer's name is optional, and
        // the text marks the paper as a second copy.
        if (forma == "E" && tipoImpressao == "R") {
            std::string caminho = "/ManagerAPIWeb/nfce/imprime?ChaveNota=" + k + "&Url=0&ModoImpressao=impressora";
            if (!parametros_.nfce_impressora.empty()) caminho += "&Impressora=" + CodificaURL(parametros_.nfce_impressora);
            caminho += "&quantidade=1&TextoLivre=SEGUNDA%20VIA";
            return manager_.Get(caminho);
        }
        // Form "L" fetches the PDF and prints it on this machine, on the first print as well as on
        // a reprint; just the reprint carries the second-copy text.
        if (forma == "L") {
            std::string caminho = "/ManagerAPIWeb/nfce/imprime?chavenota=" + k + "&url=1";
            if (tipoImpressao == "R") caminho += "&TextoLivre=SEGUNDA%20VIA";
            const std::string url = manager_.Get(caminho);
            manager_.validaException(url);
            AbreArquivo("print", Baixa(url, chave + ".pdf"));
            return url;
        }
        if (forma == "P" && tipoImpressao == "R")
            return manager_.Post("/ManagerAPIWeb/printmanager",
                                 {"chave=" + k, "Visao=TspdNFCe", "sincronizadopm=0",
                                  "cnpj=" + CodificaURL(parametros_.cnpj), "grupo=" + CodificaURL(parametros_.edoc_grupo)});
        // A first print with the server's printer was named in the coupon's TX2.
        return {};
    } catch (const std::exception& e) {
        throw core::Exception(e.what());
    }
}

void TServicoNFCe::ImprimirNFCe(const std::string& chave, TFita* mmFita) {
    (void)mmFita;
    // An empty coupon id will do, because the print goes by the key. "R" makes it a reprint with
    // the second-copy mark.
    ImprimirNFe_NFCeManagerEdoc("", chave, teNFCE, "R");
}

void TServicoNFCe::PreviewNFCe(const std::string& chave, TFita* mmFita) {
    Log(kTracos, mmFita, 0);
    Log("  Gerando PDF...", mmFita, 0);
    if (!core::Trim(chave).empty()) {
        // The coupon's PDF is the server's NF-e rendering of its key, opened once, shown.
        const std::string url = manager_.Get("/ManagerAPIWeb/nfe/imprime?chavenota=" + CodificaURL(chave) +
                                             "&url=1&ModoImpressao=PDF");
        manager_.validaException(url);
        AbreArquivo("open", Baixa(url, chave + ".pdf"));
    }
    Log(kTracos, mmFita, 0);
}

// --- e-mail and XML ---

void TServicoNFCe::EnviarEmailNFCe(std::int64_t idCupom, const std::string& emails, const std::string& chave,
                                   TFita* mmFita, TTipoEnvioNFCe tipoEnvio) {
    (void)idCupom;
    if (emails.empty()) return;
    Log(kTracos, mmFita, 0);
    Log("Enviando e-mail...", mmFita, 0);
    std::string resposta;
    // The closing lines are needed on both ways out, so they sit in one lambda. It refers to
    // `resposta` itself, not a copy, and prints the value present when it is called.
    auto fim = [&] {
        Log("   " + resposta, mmFita, 0);
        Log("   E-mail enviado para: " + emails, mmFita, 0);
        Log(kTracos, mmFita, 0);
    };
    try {
        resposta = manager_.Post(std::string("/ManagerAPIWeb/") + (tipoEnvio == TeNFE ? "nfe" : "nfce") + "/email",
                                 {CodificaURL("EmailDestinatario=" + UmaLinha(emails) + "\r\nChaveNota=" + UmaLinha(chave))});
        manager_.validaException(resposta);
    } catch (...) {
        fim();
        throw;
    }
    fim();
}

// Fetches the XML of an authorized document, strips the wrapping around it, saves it under its key
// in the temporary folder and offers to open it. The filter asks for AUTORIZADA, so a document in
// another situation ends in the "not possible" line.
void TServicoNFCe::RecuperarXMLNFCe(const std::string& chave, TFita* mmFita, std::int64_t idCupom,
                                    TTipoEnvioNFCe tipoEnvio) {
    if (core::Trim(chave).empty()) return;
    Log(kTracos, mmFita, 0);
    Log("Recuperando o xml...", mmFita, 0);
    const bool nfe = tipoEnvio == TeNFE;
    std::string xml = manager_.Get(std::string("/ManagerAPIWeb/") + (nfe ? "nfe" : "nfce") +
                                   "/consulta?&Campos=xmldestinatario&Visao=" + (nfe ? "TspdNFe" : "TspdNFCe") +
                                   "&Filtro=chave=" + CodificaURL(chave) +
                                   "+and+situacao=AUTORIZADA&Limite=100&Inicio=0&Ordem=handle%20desc");
    manager_.validaException(xml);
    // The opening marker "<![CDATA[" is nine characters long; the tenth in the search is the first
    // "<" of the XML and stays.
    if (Contem(core::UpperCase(xml), "<![CDATA[<")) xml.erase(0, 9);
    // The long closing marker is 18 characters: two backslashes, 13 letters and "]]>". It must go
    // before the plain "]]>" below; the other way round, the short cut would take its end and the
    // rest would stay in the file.
    if (auto p = xml.find("\\\\linedelimiter]]>"); p != std::string::npos) xml.erase(p, 18);
    if (auto p = xml.find("]]>"); p != std::string::npos) xml.erase(p, 3);
    if (!core::Trim(xml).empty()) {
        const std::string caminho = (std::filesystem::path(pastaTemporaria) / (chave + ".xml")).string();
        std::ofstream(caminho, std::ios::binary) << xml;
        Log("   Arquivo xml gerado em: " + caminho, mmFita, 0);
        if (pergunta("Deseja visualizar o arquivo XML referente ao cupom nº " + Id(idCupom) + "?"))
            AbreArquivo("open", caminho);
    } else {
        Log("  Não foi possível recuperar o xml.", mmFita, 0);
    }
    Log(kTracos, mmFita, 0);
}

// --- emission mode and the points of sale ---

void TServicoNFCe::SetarModoManagerNFCe(const std::string& modo) {
    std::string m;
    if (modo == "1") m = "1";
    else if (modo == "5") m = "FSDA";
    else if (modo == "9") m = "10";
    try {
        manager_.Get("/ManagerAPIWeb/nfce/modo?modo=" + CodificaURL(m));
    } catch (const std::exception& e) {
        mensagem(std::string("Problemas ao alterar Modo!\r") + e.what());
    }
}

void TServicoNFCe::AlterarModoNFeParametros(const std::string& modo) {
    // An empty mode leaves the server as it is.
    if (modo.empty()) return;
    try {
        manager_.Get("/ManagerAPIWeb/nfe/modo?Modo=" + CodificaURL(modo == "FS-DA" ? "FSDA" : modo));
        if (core::UpperCase(modo) != "NORMAL")
            mensagem("Modo de Emissão alterado com sucesso para Contingência " + modo + "\r");
        else
            mensagem("Modo de Emissão alterado com sucesso para " + modo);
    } catch (const std::exception& e) {
        mensagem(std::string("Problemas ao alterar Modo!\r") + e.what());
    }
}

std::string TServicoNFCe::ConsultaFormaEmissaoNFCE() { return manager_.Get("/ManagerAPIWeb/nfce/modo?GetConfig=1"); }
std::string TServicoNFCe::ConsultaFormaEmissaoNFE() { return manager_.Get("/ManagerAPIWeb/nfe/modo?GetConfig=1"); }

void TServicoNFCe::AtualizarTipoEmissaoPDVs(const std::string& tipoEmissao, TTipoConexao tipoConexao,
                                            std::int64_t codigoEmpresa, const std::string& motivo,
                                            const std::optional<std::string>& dataContingencia) {
    QueryPtr q = Nova(BaseEmissao(tipoConexao), U_eDocNFCe_sql::AtualizarTipoEmissaoPDVs);
    q->ParamByName("TIPO_EMISSAO")->SetAsString(tipoEmissao);
    db::Param* data = q->ParamByName("DATA_CONTINGENCIA");
    // The type is set beforehand because a cleared parameter has no value to show its type.
    // Without a contingency date the column receives null.
    data->SetDataType(db::FieldType::String);
    if (dataContingencia) data->SetAsString(*dataContingencia);
    else data->Clear();
    q->ParamByName("MOTIVO")->SetAsString(motivo);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(codigoEmpresa);
    q->ExecSQL();
}

void TServicoNFCe::InserirLogTipoEmissao(std::int64_t sequencialPDV, double tipoEmissao, std::int64_t idUsuario,
                                         std::int64_t codigoEmpresa, const std::string& motivo, const std::string& usuario,
                                         const std::string& contingenciaForma, TTipoConexao tipoConexao) {
    QueryPtr q = Nova(BaseEmissao(tipoConexao), U_eDocNFCe_sql::InserirLogTipoEmissao);
    q->ParamByName("SEQUENCIAL_PDV")->SetAsInteger(sequencialPDV);
    // The point of sale's number is bound twice, once as a number and once as text, because the
    // statement has a parameter for each.
    q->ParamByName("SEQUENCIAL_PDV_TEXTO")->SetAsString(core::FloatToStr(sequencialPDV));
    q->ParamByName("MOTIVO")->SetAsString(motivo);
    q->ParamByName("TIPO_EMISSAO")->SetAsFloat(tipoEmissao);
    q->ParamByName("USUARIO")->SetAsString(usuario);
    q->ParamByName("ID_USUARIO")->SetAsInteger(idUsuario);
    q->ParamByName("CONTINGENCIA_FORMA")->SetAsString(contingenciaForma);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(codigoEmpresa);
    q->ExecSQL();
}

void TServicoNFCe::CarregarMotivosContingenciaNFCe(std::vector<std::string>& itens) {
    // The reasons are added to `itens` without clearing it, so a caller that fills the same list
    // twice gets them twice.
    for (std::string& m : edoc::MotivosContingencia(parametros_.edoc_motivos_contingencia)) itens.push_back(std::move(m));
}

// --- CF-e SAT ---

TRetornoManager TServicoNFCe::EnviarCFeSAT(std::int64_t idCupom, TFita* mmFita, const TFormaEmissao& forma,
                                           TTipoEnvioNFCe tipoEnvio) {
    TRetornoManager r;
    std::unique_ptr<TSAT> sat;
    try {
        // Built inside the try, so missing SAT settings become a log line like other errors. It
        // also comes before the row is marked, so such an error leaves the coupon's situation as
        // it was.
        sat = std::make_unique<TSAT>(pdv_, idCupom, tipoConexao_, arquivoAjustesSAT);
        Log("", mmFita, idCupom);
        Log(kTracos, mmFita, idCupom);
        Log("Início do Envio da CFe ao SAT", mmFita, idCupom);
        Log(" ", mmFita, idCupom);
        Situacao("P", idCupom, "Problemas ao setar a situação da NFCe para Em Processamento!\r");
        QueryPtr existe = Nova(pdv_, U_eDocNFCe_sql::CupomComCST900);
        existe->ParamByName("P_ID_CUPOM")->SetAsInteger(idCupom);
        existe->Open();
        TNFCe cfe;
        cfe.id_NFCe = idCupom;
        cfe.TipoEnvio = tipoEnvio;
        Log("   Enviando arquivo...", mmFita, idCupom);
        // The query's column decides the flag: an empty EXISTE gives 0, a filled one gives 1.
        r = sat->enviarCFESat(Campo(*existe, "EXISTE").empty() ? 0 : 1, cfe, parametros_);
        Log("   Aguardando retorno do SAT...", mmFita, idCupom);
        Log("   Processando retorno do SAT...", mmFita, idCupom);
        // Green marks success. In normal emission just "A" is green; in contingency "R" and "C"
        // are green as well, and other situations are red.
        if (r.situacao == "A")
            Log("   Autorizado o uso da CFe", mmFita, idCupom, ui::clGreen, true);
        else if (forma.codigo == 1 || (r.situacao != "R" && r.situacao != "A" && r.situacao != "C"))
            Log("   " + r.descricaoRetorno, mmFita, idCupom, ui::clRed, true);
        else
            Log("   " + r.descricaoRetorno, mmFita, idCupom, ui::clGreen, true);
    } catch (const std::exception& e) {
        Log(std::string("   ") + e.what(), mmFita, idCupom, ui::clRed, true);
        r.descricaoRetorno = e.what();
    }
    Cor(mmFita, ui::clBlack, false);
    Log(" ", mmFita, idCupom);
    Log("Término do Envio da CFe ao SAT", mmFita, idCupom);
    Log(kTracos, mmFita, idCupom);
    return r;
}

// Asks the SAT first and sends when the coupon is neither authorized nor cancelled there. True
// also covers a cancelled coupon: its state is settled and there is nothing left to send.
bool TServicoNFCe::ReenviarCFe(std::int64_t idCupom, TFita* mmFita, const TFormaEmissao& forma,
                               const std::string& userName, TTipoEnvioNFCe tipoEnvio) {
    (void)userName;
    (void)tipoEnvio;
    const Cupom c = LerCupom(idCupom);
    TRetornoManager r;
    {
        TSAT sat(pdv_, idCupom, tipoConexao_, arquivoAjustesSAT);
        try {
            r = sat.ConsultarCFeSAT();
        } catch (const ERegistroNaoEncontrado&) {
            // An unknown coupon is the expected case after a send that did not arrive, so it leads
            // to a new send. Other failures stop here, because without an answer a second send
            // could repeat a coupon the SAT already has.
            r = TRetornoManager{};
        } catch (const std::exception& e) {
            throw core::Exception(e.what());
        }
    }
    if (r.situacao == "A" || r.situacao == "C") {
        // The consult already brought the coupon row up to date.
        Log("Atualização realizada!", mmFita, idCupom);
        Log(r.descricaoRetorno, mmFita, idCupom);
        return true;
    }
    // Taken out of processing before the new attempt. If the SAT settings fail to load there, the
    // coupon is left in entry and not stuck in "P".
    if (c.situacao == "P") Situacao("D", idCupom, "Problemas ao setar a situação da NFCe para Digitação\r");
    return EnviarCFeSAT(idCupom, mmFita, forma, TeCFE).situacao == "A";
}

void TServicoNFCe::CancelarCFe(std::int64_t idCupom, const std::string& chave, const std::string& justificativa,
                               TFita* mmFita, const std::string& userName, TTipoEnvioNFCe tipoEnvio) {
    (void)tipoEnvio;
    // Built before the log and the transaction start, so an error in the SAT settings reaches the
    // caller directly, with nothing to undo.
    TSAT sat(pdv_, idCupom, tipoConexao_, arquivoAjustesSAT);
    Log(kTracos, mmFita, idCupom);
    Log("Cancelando CFe...", mmFita, idCupom);
    QueryPtr q = Nova(pdv_, U_eDocNFCe_sql::Q_Cancelamento_NFCe);
    q->ParamByName("P_ID_CUPOM")->SetAsInteger(idCupom);
    q->Open();
    if (Campo(*q, "SITUACAO") != "A") {
        mensagem(kSomenteAutorizadoCFe);
        Cor(mmFita, ui::clBlack, false);
        Log(kTracos, mmFita, idCupom);
        return;
    }
    try {
        // Same order as in CancelarNFCe: open or join a transaction, check the cash register, mark
        // the row, ask the device, and commit when it answers "C".
        if (!pdv_.InTransaction()) IniciaTransacao(pdv_, TTransactionDesc{});
        QueryPtr caixa = Nova(pdv_, U_eDocNFCe_sql::CaixaFechado);
        caixa->ParamByName("ID_CUPOM")->SetAsInteger(idCupom);
        caixa->Open();
        if (caixa->Fields(0)->AsInteger() > 0) throw core::Exception(kCaixaFechado);
        SetarCupomCancelado(idCupom, fDataServidor(), justificativa, userName);
        // The device receives a fixed reason; the user's justification is kept on the coupon row
        // by the line above.
        const TRetornoManager r = sat.CancelarCFESAT(chave, "Cancelamento da CFe.");
        if (r.situacao != "C") {
            Log("   " + r.descricaoRetorno, mmFita, idCupom, ui::clRed, true);
            // The row was marked as cancelled a few lines up, so a refusal by the device has to
            // undo it, or the system would show a cancellation that did not take place.
            DesfazTransacao(pdv_, TTransactionDesc{});
        } else {
            Log("   Evento Registrado e Vinculado a CFe!", mmFita, idCupom, ui::clGreen, true);
            ConfirmaTransacao(pdv_, TTransactionDesc{});
        }
    } catch (const std::exception& e) {
        const std::string msg = e.what();
        mensagem(kErroCancelamento + msg);
        // The connection may have left the transaction already, so it is checked before the
        // rollback. The log line follows the rollback so that it is not undone with it.
        if (pdv_.InTransaction()) DesfazTransacao(pdv_, TTransactionDesc{});
        Log("   " + msg, mmFita, idCupom, ui::clRed, true);
        throw core::EAbort();
    }
    Cor(mmFita, ui::clBlack, false);
    Log(kTracos, mmFita, idCupom);
}

}  // namespace edoc::nfce
