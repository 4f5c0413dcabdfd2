/*
 * Checks a selection of CT-e and cancels, exports or mails them through the document server's HTTP
 * interface. The verifica functions look only at the selection and return an empty text when it
 * may proceed, otherwise the message to show. A cancellation goes through cancelarCTe, which
 * checks the database, does the database work and the server request under one transaction, and
 * after the commit fetches the date and event XML. The steps share manager_, mensagem_ and
 * justificativa; the caller sets confirmado beforehand, and cancelarCTeBanco must run before
 * anything reads justificativa.
 */
#include "edoc/cte/CancelamentoCTe.h"

#include <filesystem>
#include <memory>

#include "edoc/cte/EnvioCTe.h"
#include "edoc/cte/U_eDocCTeCancelamento.sql.h"
#include "edoc/nfe/EnvioNFe.h"
#include "edoc/nfe/U_eDocNFe.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FileWrite.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace edoc::cte {

namespace {

std::string Junta(const std::vector<std::string>& partes) {
    std::string r;
    for (const std::string& p : partes) r += (r.empty() ? "" : ",") + p;
    return r;
}

// The field pointer is used without a test, so the name must be a column that the query selects.
std::string CampoAparado(db::Query& q, const char* nome) { return core::Trim(q.FieldByName(nome)->AsString()); }

// Only A or C may be exported or mailed: the numbers of the others.
std::vector<std::string> ForaDeAouC(const std::vector<CTeAcao>& selecao) {
    std::vector<std::string> r;
    for (const CTeAcao& c : selecao) {
        // Only the first character counts, so "A " passes; an empty situation becomes a blank and
        // is listed as not allowed.
        const char s = c.situacao.empty() ? ' ' : c.situacao[0];
        if (s != 'A' && s != 'C') r.push_back(c.numero);
    }
    return r;
}

// A name=value block of CR LF lines; a line break inside a value would start another
// field at the server, so it becomes a blank.
std::string Linhas(const std::vector<std::pair<std::string, std::string>>& campos) {
    std::string texto;
    for (const auto& [nome, valor] : campos) {
        // The pair is replaced before the single characters, so "a" CR LF "b" becomes "a b" with
        // one blank; the loop below then catches a CR or LF standing alone.
        std::string v = core::StringReplace(valor, "\r\n", " ", core::rfReplaceAll);
        for (char& c : v)
            if (c == '\r' || c == '\n') c = ' ';
        texto += nome + "=" + v + "\r\n";
    }
    return texto;
}

// The last part of a name only: nothing the selection holds names a file elsewhere.
std::string Basename(const std::string& nome) {
    std::string base = nome;
    // Cuts at the last slash of either kind, so "..\x/351.xml" leaves "351.xml". A bare ".xml" is
    // refused because that is what exportarXMLCTe builds from an empty key.
    if (const auto barra = base.find_last_of("/\\"); barra != std::string::npos) base.erase(0, barra + 1);
    if (base.empty() || base == "." || base == ".." || base == ".xml")
        throw core::Exception("Nome de arquivo inválido para o CTe: \"" + nome + "\".");
    return base;
}

}  // namespace

std::string verificaSelecaoCancelamentoCTe(const std::vector<CTeAcao>& selecao, int formaEmissaoAtual) {
    std::vector<std::string> naoAutorizadas;
    bool scan = false;
    for (const CTeAcao& c : selecao) {
        if (core::Trim(c.situacao) != "A") naoAutorizadas.push_back(c.numero);
        if (c.formaEmissao == 3) scan = true;
    }
    // Tested before the empty selection, which adds no numbers here and so falls through to
    // kSelecioneUmaCTe. Junta puts no blank after the comma: "10,12".
    if (!naoAutorizadas.empty())
        return "Não é permitido o cancelamento da(s) CTe(s) " + Junta(naoAutorizadas) +
               " pois somente é permitido o cancelamento de CTe Autorizadas! ";
    if (selecao.empty()) return kSelecioneUmaCTe;
    // A single CT-e with formaEmissao 3 is enough to require the current mode to be 3 as well; the
    // reverse case is not checked.
    if (scan && formaEmissaoAtual != 3)
        return "Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe CTe selecionada transmitida "
               "em Contigência SCAN ";
    return {};
}

std::string verificaSelecaoExportaXMLCTe(const std::vector<CTeAcao>& selecao) {
    if (const auto fora = ForaDeAouC(selecao); !fora.empty())
        return "A(s) CTe(s) " + Junta(fora) +
               " selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de CTes Autorizadas ou "
               "Canceladas! ";
    if (selecao.empty()) return kSelecioneUmaCTe;
    return {};
}

std::string verificaSelecaoReenviarEmailCTe(const std::vector<CTeAcao>& selecao) {
    if (const auto fora = ForaDeAouC(selecao); !fora.empty())
        return "Para a(s) cte(s) " + Junta(fora) +
               " selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de CTes "
               "Autorizadas ou Canceladas! ";
    if (selecao.empty()) return kSelecioneUmaCTe;
    return {};
}

std::pair<std::int64_t, std::string> destinatarioEmailCTe(const CTeAcao& c) {
    // The role is an index into idParte and nomeParte, so both need at least five entries. A role
    // outside 0 to 4 yields id 0 and an empty name instead of reading past the arrays.
    if (c.tomadorPapel < 0 || c.tomadorPapel > 4) return {0, std::string()};
    return {c.idParte[std::size_t(c.tomadorPapel)], c.nomeParte[std::size_t(c.tomadorPapel)]};
}

std::string extrairEventoCancelamento(const std::string& resposta) {
    // The first nine characters of the reply are dropped before the event. The length test comes
    // first because substr(9) throws on a shorter text.
    if (resposta.size() < 9) return {};
    const std::string resto = resposta.substr(9);
    static const std::string fecho = "</procEventoCTe>";
    const auto fim = resto.find(fecho);
    // Without its closing tag the event is not whole: no XML rather than a piece of one.
    if (fim == std::string::npos) return {};
    // The closing tag is 16 characters long and is kept; whatever follows it in the reply is cut
    // off.
    return resto.substr(0, fim + fecho.size());
}

// The reply is read as protocol, status and message. "123|135|Evento ok" has delimiters at 3 and
// 7, so the status is the 7 - 3 - 1 = 3 characters from position 4, "135", and the message is
// everything from 8 on, further delimiters included.
RetornoCancelamentoCTe lerRetornoCancelamentoCTe(const std::string& resposta, const std::string& delimitador) {
    RetornoCancelamentoCTe r;
    // An empty delimiter would be found at position 0 and split nothing, hence the fallback to
    // "|".
    const std::string d = delimitador.empty() ? "|" : delimitador;
    const auto a = resposta.find(d);
    r.protocolo = core::Trim(resposta.substr(0, a));
    // With no delimiter the whole reply lands in protocolo and cStat stays empty, which
    // validaRetornoCancelamentoCTe rejects.
    if (a == std::string::npos) return r;
    const auto b = resposta.find(d, a + d.size());
    r.cStat = core::Trim(resposta.substr(a + d.size(), b == std::string::npos ? std::string::npos : b - a - d.size()));
    if (b != std::string::npos) r.mensagem = core::Trim(resposta.substr(b + d.size()));
    return r;
}

void desfazerFaturamentoCTe(const std::vector<std::int64_t>& ctes, bool ligadoAoRomaneio, std::int64_t viagem) {
    for (std::int64_t id : ctes) {
        auto q = NovaQuery(ligadoAoRomaneio ? U_eDocCTeCancelamento_sql::DesfaturarCTeRomaneio
                                            : U_eDocCTeCancelamento_sql::DesfaturarCTe);
        q->ParamByName("p_id_cte")->SetAsInteger(id);
        // The trip parameter is set only for the statement used when the CT-e is not tied to a
        // load. Each id is executed on its own, and an exception leaves the ids after it
        // untouched.
        if (!ligadoAoRomaneio) q->ParamByName("p_id_viagem")->SetAsInteger(viagem);
        q->ExecSQL();
    }
}

void TCancelamentoCTe::Log(const std::string& texto, ui::TColor cor) const {
    if (log) log(texto, cor);
}

void TCancelamentoCTe::gerenciaCancelamentoCTe(const std::vector<CTeAcao>& selecao) {
    if (!confirmado) return;
    if (atualizarStatus) atualizarStatus();
    // The result is not looked at: a refused CT-e has already been reported through aviso and the
    // next one follows, whereas an exception ends the whole selection.
    for (const CTeAcao& c : selecao) cancelarCTe(c.id_cte);
}

// Returns false when a check refuses the CT-e, true once it is cancelled, and throws when the
// database or the server fails.
bool TCancelamentoCTe::cancelarCTe(std::int64_t id_cte) {
    auto q = NovaQuery(U_eDocCTeCancelamento_sql::Q_CancelamentoCTe);
    q->ParamByName("ID_CTE")->SetAsInteger(id_cte);
    q->Open();
    auto recusa = [this](const std::string& texto) {
        if (aviso) aviso(texto);
        return false;
    };
    // The situation is read from the database again instead of being taken from the selection,
    // which may have been loaded earlier.
    if (q->IsEmpty() || CampoAparado(*q, "SITUACAO") != "A") return recusa(kSomenteAutorizada);
    // situacaoMDFe is filled by the call and serves only to name the manifest's state in the
    // message. This check and the next come before the first change to the CT-e.
    if (std::string situacaoMDFe; nfe::possuiMDFeAtivo(id_cte, 0, &situacaoMDFe))
        return recusa("Atenção! O CTe não poderá ser cancelado pois está ligado a um MDFe que está com a situação \"" +
                      situacaoMDFe + "\"!");
    {
        auto titulo = NovaQuery(U_eDocCTeCancelamento_sql::Q_CTeTituloRecebido);
        titulo->ParamByName("ID_CTE")->SetAsInteger(id_cte);
        titulo->Open();
        if (!titulo->IsEmpty()) return recusa(kTituloRecebido);
    }
    setarSituacaoCTeProcessamento(id_cte);
    mensagem_.clear();
    if (!confirmado) return false;
    Log("Configurando Cancelamento...");
    const std::string chave = CampoAparado(*q, "CHAVE_ACESSO");
    db::Transaction transacao(*q->Database());
    // Goes ahead of the request, so a refusal by the database means the server is never asked. It
    // also fills a blank justificativa, which the request below sends.
    cancelarCTeBanco(id_cte, CampoAparado(*q, "DATA_CANCELAMENTO_CTE"), CampoAparado(*q, "JUSTIFICATIVA_CANCELAMENTO"));
    if (q->FieldByName("DOCUMENTO_EMITIDO_FORA_SISTEMA")->AsInteger() != 0) {
        // Issued outside the system: nothing to ask the server, and the package's work is
        // kept here rather than left open for whoever commits next.
        transacao.Commit();
        return true;
    }
    try {
        Log("Carregando dados Cancelamento...");
        // Every value encoded: a justification may hold "&" or a line break.
        const std::vector<std::string> campos = {
            "ChaveNota=" + CodificaURL(chave) + "&Justificativa=" + CodificaURL(justificativa) +
                "&fuso=" + CodificaURL(CampoAparado(*q, "FUSO")),
            "CNPJ=" + CodificaURL(CampoAparado(*q, "CNPJ")), "Grupo=" + CodificaURL(CampoAparado(*q, "EDOC_GRUPO"))};
        Log("Recebendo Retorno...");
        const std::string resposta = manager_.Post("/ManagerAPIWeb/cte/cancela", campos);
        manager_.validaException(resposta);
        validaRetornoCancelamentoCTe(resposta, id_cte);
        // Reached only after the server accepted and the protocol was recorded, so the database
        // cancellation and its protocol are kept or undone together.
        transacao.Commit();
    } catch (const std::exception& e) {
        if (erro) erro(kErroCancelamento);
        transacao.Rollback();
        // Rethrown as core::Exception with the same text, so callers cannot tell a network failure
        // from a refusal by type.
        throw core::Exception(e.what());
    }
    // Runs after the commit: if it throws, the caller sees an error although the cancellation
    // itself is already stored.
    setarSituacaoCTeCancelado(chave, 'N', id_cte);
    return true;
}

void TCancelamentoCTe::cancelarCTeBanco(std::int64_t id_cte, const std::string& dataCancelamento,
                                        const std::string& guardada) {
    // The caller's text wins, then the one stored with the CT-e, then kJustificativaPadrao; text
    // made only of blanks counts as missing. The choice goes into the member because the request
    // and the recorded return both use it.
    if (core::Trim(justificativa).empty())
        justificativa = core::Trim(guardada).empty() ? std::string(kJustificativaPadrao) : guardada;
    try {
        auto q = NovaQuery(U_eDocCTeCancelamento_sql::CancelarCTeBanco);
        q->ParamByName("ID_CTE")->SetAsInteger(id_cte);
        q->ParamByName("DATA_CANCELAMENTO")->SetAsString(dataCancelamento);
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw core::Exception(MensagemErroPacote(e.what()));
    }
}

std::string TCancelamentoCTe::validaRetornoCancelamentoCTe(const std::string& resposta, std::int64_t id_cte) {
    const RetornoCancelamentoCTe r = lerRetornoCancelamentoCTe(resposta, manager_.delimitador());
    // Set before the status is tested, so the server's message is available after a refusal too.
    mensagem_ = r.mensagem;
    // Only 101 and 135 count as cancelled. Any other status raises, an empty one included, with
    // the whole reply as text when it has no message part.
    if (r.cStat != "101" && r.cStat != "135") throw core::Exception(r.mensagem.empty() ? resposta : r.mensagem);
    auto q = NovaQuery(U_eDocCTeCancelamento_sql::RetornoCancelamentoCTe);
    q->ParamByName("PROTOCOLO")->SetAsString(r.protocolo);
    q->ParamByName("JUSTIFICATIVA")->SetAsString(justificativa);
    q->ParamByName("ID_CTE")->SetAsInteger(id_cte);
    q->ExecSQL();
    Log("", ui::clGreen);
    Log(r.mensagem, ui::clGreen);
    return r.cStat;
}

void TCancelamentoCTe::setarSituacaoCTeCancelado(const std::string& chave, char tipo, std::int64_t id_cte) {
    try {
        TEnvioCTe envio(manager_);
        const TRetornoManager r = envio.consultarCTe(chave, id_cte);
        // May come back empty, and the update still runs, so the cancellation date is stored even
        // when the event could not be fetched.
        const std::string xml = buscarXMLCancelamentoCTe(chave);
        auto q = NovaQuery(U_eDocCTeCancelamento_sql::SetarCTeCancelado);
        q->ParamByName("XML_CANCELAMENTO")->SetAsString(xml);
        q->ParamByName("DATA_CANCELAMENTO")->SetAsString(r.dataCancelamento);
        q->ParamByName("ID_CTE")->SetAsInteger(id_cte);
        q->ExecSQL();
        // The extra statement is for type 'R' only; cancelarCTe passes 'N', having already done
        // the database cancellation itself.
        if (tipo == 'R') {
            auto p = NovaQuery(U_eDocCTeCancelamento_sql::CancelarCTeConsultado);
            p->ParamByName("ID_CTE")->SetAsInteger(id_cte);
            p->ExecSQL();
        }
    } catch (const std::exception& e) {
        throw core::Exception(std::string("Problemas ao setar a CTe Cancelado\r") + e.what());
    }
}

std::string TCancelamentoCTe::buscarXMLCancelamentoCTe(const std::string& chave) {
    try {
        const std::string resposta = manager_.Get(
            "/ManagerAPIWeb/cte/consulta?limite=1&Campos=xmlctecancelamento&Visao=TspdCTe&Filtro=chave=" +
            CodificaURL(chave));
        manager_.validaException(resposta);
        // Empty stands for three cases alike: a failed request, a reply that is too short and an
        // event without its closing tag.
        return extrairEventoCancelamento(resposta);
    } catch (const std::exception&) {
        return {};  // the CT-e is cancelled all the same; the insurer's cancellation waits for its event
    }
}

void TCancelamentoCTe::exportarXMLCTe(const std::string& chave, const std::string& pasta) {
    try {
        Log("Recuperando XML");
        // Checked before the request, so a key that gives no usable file name fails without a call
        // to the server.
        const std::string nome = Basename(chave + ".xml");
        const std::string resposta = manager_.Get("/ManagerAPIWeb/cte/xml?Grupo=" + CodificaURL(manager_.grupo()) +
                                                  "&CNPJ=" + CodificaURL(manager_.cnpj()) +
                                                  "&chavenota=" + CodificaURL(chave));
        // Must precede the write, otherwise an error reply would be saved under the name of the
        // CT-e's XML.
        manager_.validaException(resposta);
        core::WriteWholeFile((std::filesystem::path(pasta) / nome).string(), resposta);
    } catch (const std::exception& e) {
        const std::string texto = std::string("Problemas ao exportar XML!\r") + e.what();
        if (erro) erro(texto);
        throw core::Exception(texto);
    }
}

void TCancelamentoCTe::gerenciaReenvioEmailsCte(const std::vector<CTeAcao>& selecao) {
    // The try surrounds the loop, so the first failure ends the mailing for the CT-e still to
    // come. It is logged in red and not raised, unlike an export failure.
    try {
        for (const CTeAcao& c : selecao) {
            const auto [entidade, nome] = destinatarioEmailCTe(c);
            enviarEmailCTe(c.chave, nome, c.numero, entidade);
        }
    } catch (const std::exception& e) {
        Log(e.what(), ui::clRed);
    }
}

void TCancelamentoCTe::enviarEmailCTe(const std::string& chave, const std::string& nome, const std::string& numero,
                                      std::int64_t id_entidade) {
    Log("Configurando envio de email...");
    Log("Carregando parâmetros...");
    auto q = NovaQuery(U_eDocNFe_sql::Q_email);
    q->ParamByName("ID_ENTIDADE")->SetAsInteger(id_entidade);
    q->Open();
    if (q->IsEmpty()) Log("Não existe email cadastrado para destinatário: " + nome + ", cte :" + numero, ui::clRed);
    // Sends one message per registered address. With no address the loop body does not run and the
    // red line above is the only trace; if a later address fails, the earlier messages have
    // already gone out.
    for (q->First(); !q->Eof(); q->Next()) {
        const std::string linhas =
            Linhas({{"EmailDestinatario", CampoAparado(*q, "EMAIL")},
                    {"ChaveNota", chave},
                    {"EmailCCo", ""},
                    {"EmailCC", ""},
                    {"Assunto", "Envio de Conhecimento Transporte Eletrônico CT-e: " + numero},
                    {"Texto", "Segue em anexo o XML e o PDF do Conhecimento Transporte Eletrônico"},
                    {"AnexaPDF", "1"}});
        Log("Enviando email...");
        // The complete block of lines is encoded as one value, unlike the cancellation request,
        // which encodes each value separately. Linhas must therefore run first, while its line
        // breaks still separate the fields.
        const std::string resposta = manager_.Post("/ManagerAPIWeb/cte/email", {CodificaURL(linhas)});
        Log("Recuperando retorno...");
        manager_.validaException(resposta);
        // Removes "OK," wherever it occurs, so for CT-e 12 the reply "OK,enviado" is logged as
        // "enviado! CTe: 12" followed by the recipient.
        Log(core::StringReplace(resposta, "OK,", "", core::rfReplaceAll) + "! CTe: " + numero +
                " ! Destinatário :" + nome,
            ui::clGreen);
    }
}

}  // namespace edoc::cte
