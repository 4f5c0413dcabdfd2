/*
 * Sends CT-e to the document-manager server and writes the server's answers back onto them. The
 * send and the resolve share one path: selection check, request, consult by lot or key, then
 * atualizarSituacaoCTe for the database and exibirRetornoCTe for the log. A CT-e goes into
 * processing before its text is built, so a send that breaks off leaves it where the resolve can
 * pick it up. The selection queries read key list 1 while the loops walk the vector, so both must
 * hold the same CT-e. The window takes part only through callbacks, most of which may be empty.
 */
#include "edoc/cte/EnvioCTe.h"

#include <algorithm>
#include <memory>

#include "edoc/cte/CancelamentoCTe.h"
#include "edoc/cte/U_eDocCTe.sql.h"
#include "edoc/cte/ValidacaoCTe.h"
#include "edoc/nfe/EnvioNFe.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace edoc::cte {

namespace {

bool Contem(const std::string& texto, std::string_view parte) { return texto.find(parte) != std::string::npos; }

// Binds nothing but ID_CTE, so the SQL handed in may need no other parameter. The error is raised
// again as `falha` followed directly by the database's text, so the phrase brings its own
// separator; an empty phrase passes the bare message.
void Passo(const std::vector<std::string>& sql, std::int64_t id, const char* falha) {
    try {
        auto q = NovaQuery(sql);
        q->ParamByName("ID_CTE")->SetAsInteger(id);
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw core::Exception(std::string(falha) + e.what());
    }
}

// The mask's nn stands for minutes, as mm is the month. The SQL receives this as text, so mask and
// statement have to agree.
std::string ServerData() { return core::FormatDateTime("dd/mm/yyyy hh:nn:ss", DataHoraServidor()); }

}  // namespace

// The item order is shared with exibirStatusServicoCTe, which answers the same numbers. Other
// methods test the results literally: code 5 asks for a contingency reason, code 1 allows the
// resolve, and the text "FS-DA" picks colours and messages, so a change here must be carried
// there.
TFormaEmissao formaEmissaoCTe(int item) {
    TFormaEmissao f;
    switch (item) {
        case 1: f.codigo = 5, f.descricao = "FS-DA"; break;
        case 2: f.codigo = 7, f.descricao = "SVC-RS"; break;
        case 3: f.codigo = 8, f.descricao = "SVC-SP"; break;
        default: f.codigo = 1, f.descricao = "Normal"; break;
    }
    return f;
}

// The word is required first because 108 or 109 alone could be part of a key or a protocol number.
// With the word but neither code the result is empty, and the caller goes on to its ordinary reply
// check.
std::string servicoParalisado(const std::string& resposta) {
    const std::string u = core::UpperCase(resposta);
    if (!Contem(u, "PARALISADO")) return {};
    if (Contem(resposta, "108")) return "SEFAZ: Serviço paralizado Momentaneamente";
    if (Contem(resposta, "109")) return "SEFAZ: Serviço paralizado sem Previsão";
    return {};
}

StatusCTe exibirStatusServicoCTe(const std::string& resposta) {
    StatusCTe st;
    st.ambiente = TrechoDaResposta(resposta, "AMBIENTE=", "MODOATUAL");
    if (const auto m = resposta.find("MODOATUAL="); m != std::string::npos) {
        // "MODOATUAL=" has 10 characters, so m + 10 is the start of the value. The next 10 are
        // enough for any mode word but may run into the following field.
        const std::string inicio = resposta.substr(m + 10, 10);
        const std::string u = core::UpperCase(inicio);
        std::size_t tamanho = 0;
        if (Contem(u, "NORMAL"))
            tamanho = 6;
        else if (Contem(u, "FSDA"))
            tamanho = 4;
        else if (Contem(u, "SVCRS") || Contem(u, "SVCSP"))
            tamanho = 5;
        // Cuts off what follows the mode: "FSDA", a line break and the start of "SCAN=" become
        // "FSDA", item 1. An unknown mode has length 0 and gives an empty word, so the item stays
        // -1. The length test ignores case but the comparisons below do not.
        const std::string palavra = core::Trim(inicio.substr(0, tamanho));
        if (palavra == "Normal")
            st.itemModo = 0;
        else if (palavra == "FSDA")
            st.itemModo = 1;
        else if (palavra == "SVCRS")
            st.itemModo = 2;
        else if (palavra == "SVCSP")
            st.itemModo = 3;
    }
    st.scan = TrechoDaResposta(resposta, "SCAN=", "NORMAL=", 4);
    const auto scan = resposta.find("SCAN=");
    // Searches from "SCAN=" on, so that a "NORMAL=" standing earlier in the reply is not taken for
    // this label; without "SCAN=" the whole reply is searched.
    st.sefaz = TrechoDaResposta(scan == std::string::npos ? resposta : resposta.substr(scan), "NORMAL=", "[Estatística]", 4);
    return st;
}

void setarSituacaoCTeProcessamento(std::int64_t id_cte) {
    Passo(U_eDocCTe_sql::SetarCTeProcessamento, id_cte, "Problemas ao setar a CTe em processamento\r");
}

// Does nothing for a reply in another situation. The date goes to the SQL as the text the reply
// carried, and id_documento must already hold the CT-e's id.
void setarSituacaoCTeAutorizado(const TRetornoManager& r) {
    if (r.situacao != "A") return;
    try {
        auto q = NovaQuery(U_eDocCTe_sql::SetarCTeAutorizado);
        q->ParamByName("DATA_AUTORIZACAO")->SetAsString(r.dataAutorizacao);
        q->ParamByName("NUMERO_PROTOCOLO")->SetAsString(r.protocolo);
        q->ParamByName("ID_CTE")->SetAsInteger(r.id_documento);
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw core::Exception(std::string("Problemas ao setar a CTe para Autorizada\r") + e.what());
    }
}

void setarSituacaoCTeDigitacao(std::int64_t id_cte) {
    Passo(U_eDocCTe_sql::SetarCTeDigitacao, id_cte, "Problemas ao setar a CTe em digitação\r");
}

void setarSituacaoCTeDenegado(std::int64_t id_cte) { Passo(U_eDocCTe_sql::SetarCTeDenegado, id_cte, ""); }

// The letters of key list 6 get their note unconditionally; those of key list 5 only when the
// lookup by the letter's number finds none, which keeps a reprinted letter from getting a second
// note.
void geraNotaEntradaCartaFrete() {
    auto gera = [](std::int64_t id_cte) {
        auto q = NovaQuery(U_eDocCTe_sql::GerarNotaEntradaCartaFrete);
        q->ParamByName("ID_CTE")->SetAsInteger(id_cte);
        q->ExecSQL();
    };
    auto novas = NovaQuery(U_eDocCTe_sql::Q_CartaFrete);
    novas->ParamByName("CHAVE")->SetAsInteger(6);
    novas->Open();
    for (; !novas->Eof(); novas->Next()) gera(novas->FieldByName("ID_CTE")->AsInteger());
    auto impressas = NovaQuery(U_eDocCTe_sql::Q_CartaFrete);
    impressas->ParamByName("CHAVE")->SetAsInteger(5);
    impressas->Open();
    for (; !impressas->Eof(); impressas->Next()) {
        const Variant nota = BuscaValor("KORVA_MAT.NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA", "SEQUENCIAL_CARTA_FRETE",
                                        impressas->FieldByName("SEQUENCIAL_CARTA_FRETE")->AsString());
        if (nota.IsNull()) gera(impressas->FieldByName("ID_CTE")->AsInteger());
    }
}

TEnvioCTe::TEnvioCTe(TManagerEdoc& manager) : manager_(manager) {
    // The default check reads `log` at the time of the call, so a log assigned after construction
    // is used too. It holds this object's address, so the object must stay in place as long as the
    // function can be called.
    validarTagsCTe = [this](std::int64_t id, const std::string& rotulo) { return ValidarTagsCTe(rotulo, id, log); };
}

void TEnvioCTe::Log(const std::string& texto, ui::TColor cor) const {
    if (log) log(texto, cor);
}

void TEnvioCTe::Aviso(const std::string& texto) const {
    if (aviso) aviso(texto);
}

// An empty check lets every CT-e through.
bool TEnvioCTe::passaTags(const CTeSelecionado& c, const std::string& rotulo) const {
    return !validarTagsCTe || validarTagsCTe(c.id_cte, rotulo);
}

// No check returns early, so the user sees all the reasons in one go. An operation other than 'E'
// is treated as a resolve.
bool TEnvioCTe::validarSelecaoCTe(const std::vector<CTeSelecionado>& selecao, char operacao) {
    bool ok = true;
    if (selecao.empty()) {
        Aviso(kSelecioneCTe);
        ok = false;
    }
    {
        auto q = NovaQuery(U_eDocCTe_sql::Q_ValidarSelecaoCTe);
        // The situation the operation expects: "D" for a send, "P" for a resolve. The query brings
        // the CT-e that do not fit, so one row is enough to refuse the whole selection.
        q->ParamByName("SITUACAO")->SetAsString(operacao == 'E' ? "D" : "P");
        q->Open();
        if (!q->IsEmpty()) {
            Aviso(operacao == 'E' ? kSomenteEnviar : kSomenteResolver);
            ok = false;
        }
    }
    if (romaneioComViagem) {
        auto q = NovaQuery(U_eDocCTe_sql::Q_CTeNFeNaoAutorizada);
        q->Open();
        std::string lista;
        std::string ultimo;
        for (q->First(); !q->Eof(); q->Next()) {
            // One entry per CT-e: the first note that holds it back.
            const std::string cte = q->FieldByName("NUMERO_CTE")->AsString();
            // Compares with the previous row only, so the rows of one CT-e must come together.
            // Rows 10/501, 10/502 and 11/503 give "CTe 10 - NFe 501,CTe 11 - NFe 503".
            if (cte == ultimo) continue;
            ultimo = cte;
            if (!lista.empty()) lista += ",";
            lista += "CTe " + cte + " - NFe " + q->FieldByName("NUMERO_NFE")->AsString();
        }
        if (operacao == 'E' && !lista.empty()) {
            Aviso("Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!\rVerifique: \r" + lista);
            ok = false;
        }
    }
    // Code 5 is FS-DA, the one mode that needs a reason here; a reason of blanks counts as none.
    if (operacao == 'E' && formaEmissaoAtual().codigo == 5 && core::Trim(motivoContingencia()).empty()) {
        Aviso("Atenção! Informe o motivo da Contingência para prosseguir! ");
        ok = false;
    }
    return ok;
}

// Puts the mode on the object as well as in the database, because the TX2 is built from this same
// object afterwards. The justification is written in every mode, empty or not.
void TEnvioCTe::setarFormaEmissaoCTe(TCTe& cte) {
    const TFormaEmissao forma = formaEmissaoAtual();
    cte.descricaoFormaEmissao = forma.descricao;
    try {
        auto q = NovaQuery(U_eDocCTe_sql::SetarFormaEmissaoCTe);
        q->ParamByName("FORMA_EMISSAO")->SetAsInteger(forma.codigo);
        q->ParamByName("DATA_HORA")->SetAsString(ServerData());
        q->ParamByName("JUSTIFICATIVA")->SetAsString(motivoContingencia());
        q->ParamByName("ID_CTE")->SetAsInteger(cte.id_cte);
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw core::Exception(std::string("Problemas ao setar a forma de Emissão do CTe! ") + e.what());
    }
}

// An error while the TX2 is built does not take back the two writes before it: the CT-e stays in
// processing and leaves that situation through the resolve.
void TEnvioCTe::preparar(const CTeSelecionado& c, core::StringList& lista) {
    TCTe cte;
    cte.id_cte = c.id_cte;
    cte.chave_acesso = c.chave_acesso;
    setarFormaEmissaoCTe(cte);
    setarSituacaoCTeProcessamento(c.id_cte);
    tx2::gerarTX2CTe(cte, contextoTX2);
    lista.AddStrings(*cte.CTe);
}

// An error that escapes enviarLoteCTe skips the endorsement of the whole selection. Errors logged
// inside it for a single CT-e do not, so `averbar` also receives CT-e that were skipped or not
// authorised and has to tell them apart itself.
void TEnvioCTe::enviarCTeSelecionados(std::vector<CTeSelecionado>& selecao) {
    if (!validarSelecaoCTe(selecao, 'E')) return;
    try {
        if (!selecao.empty() && atualizarStatus) atualizarStatus();
        if (limparLog) limparLog();
        enviarLoteCTe(selecao);
        Log("");
        if (averbar) averbar(selecao);
    } catch (const std::exception& e) {
        if (remarcarSelecaoCTe) remarcarSelecaoCTe(selecao);
        Log(e.what(), ui::clRed);
    }
}

void TEnvioCTe::enviarLoteCTe(std::vector<CTeSelecionado>& selecao) {
    const std::string config = manager_.Get("/ManagerAPIWeb/cte/modo?GetConfig=1");
    // Checked before the first write, so a refusal here leaves the situation of every CT-e as it
    // was.
    if (nfe::numeracaoAutomaticaAtiva(config)) throw core::Exception(kNumeracaoAutomaticaCTe);
    const std::string forma = formaEmissaoAtual().descricao;

    // Every version but 4.00 goes as a lot with one request and one consult; 4.00 falls through to
    // the loop at the end, with a request and a consult for each CT-e.
    if (core::Trim(versaoCteModal) != "4.00") {
        Log("Montando lote de envio CTe...");
        core::StringList lote;
        // The lot number is the only link between the request and the consult further down, which
        // filters by it.
        const std::int64_t numero = tx2::incluirLoteCTe(lote, versaoCteModal);
        lote.Add("Formato=tx2");
        bool algum = false;
        for (const CTeSelecionado& c : selecao) {
            if (!passaTags(c, c.numero_documento)) continue;
            preparar(c, lote);
            algum = true;
            Log("CTe " + c.numero_documento + " adicionado ao lote.");
        }
        if (algum) Log("Enviando Lote...aguardando retorno da SEFAZ");
        manager_.validaException(manager_.Post("/ManagerAPIWeb/cte/envia", {"arquivo=" + CodificaURL(lote.Text())}));
        const std::string consulta = manager_.Get(
            "/ManagerAPIWeb/cte/consulta?Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,emailtomador,"
            "dtCancelamento,dtAutorizacao,nct,serie,nprotcanc,xmlcteautorizado&Visao=TspdCTe&Filtro=lote=" +
            std::to_string(numero));
        manager_.validaException(consulta);
        for (const std::string& linha : LinhasDaResposta(consulta)) {
            // Caught line by line, so a reply that cannot be read or recorded does not keep the
            // other CT-e of the lot from being updated.
            try {
                const std::string chave = nfe::chaveDaLinha(linha, manager_.delimitador());
                auto it = std::find_if(selecao.begin(), selecao.end(),
                                       [&](const CTeSelecionado& c) { return !chave.empty() && c.chave_acesso == chave; });
                // A line is matched by access key, not by position. Lines without a key, or with
                // one that was not ticked, are passed over.
                if (it == selecao.end()) continue;
                TRetornoManager r;
                manager_.interpretarRetornoEnvio(it->id_cte, chave, r, false, forma, linha);
                atualizarSituacaoCTe(r, false);
                exibirRetornoCTe(r);
            } catch (const std::exception& e) {
                Log(e.what(), ui::clRed);
            }
        }
        return;
    }

    for (const CTeSelecionado& c : selecao) {
        core::StringList lista;
        lista.Add("Formato=tx2");
        if (!passaTags(c, c.chave_acesso)) continue;
        preparar(c, lista);
        Log("CTe " + c.numero_documento + " enviado a SEFAZ.");
        Log("CTe " + c.numero_documento + " aguardando retorno da SEFAZ");
        // Stands outside the inner try: a refused request ends the loop and the CT-e after it are
        // not sent, while a failed consult is logged and the next CT-e follows.
        manager_.validaException(manager_.Post("/ManagerAPIWeb/cte/envia", {"arquivo=" + CodificaURL(lista.Text())}));
        try {
            TRetornoManager r = consultarCTe(c.chave_acesso, c.id_cte);
            // Only an authorisation is recorded here. With any other answer the CT-e keeps the
            // processing situation set by preparar, and nothing more is logged for it.
            if (r.situacao == "A") {
                r.descricaoFormaEmissao = forma;
                atualizarSituacaoCTe(r, false);
                exibirRetornoCTe(r);
                Log("");
            }
        } catch (const std::exception& e) {
            Log(e.what(), ui::clRed);
        }
    }
}

// Asks for no XML, unlike the lot's consult; gravarXMLCTe fetches it when the reply leaves it
// empty. The mode put on the result is the window's current one, not one read from the server.
TRetornoManager TEnvioCTe::consultarCTe(const std::string& chave, std::int64_t id_cte) {
    const std::string resposta = manager_.Get(
        "/ManagerAPIWeb/cte/consulta?limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,emailtomador,"
        "dtCancelamento,dtAutorizacao,numero,serie&Filtro=chave=" +
        CodificaURL(chave));
    manager_.validaException(resposta);
    TRetornoManager r;
    manager_.lerRetornoManager(resposta, r, id_cte);
    r.descricaoFormaEmissao = formaEmissaoAtual().descricao;
    return r;
}

void TEnvioCTe::gravarXMLCTe(const TRetornoManager& r) {
    std::string xml = r.xmlDestinatario;
    if (xml.empty()) {
        try {
            xml = manager_.Get("/ManagerAPIWeb/cte/xml?ChaveNota=" + CodificaURL(r.chaveAcesso));
        } catch (const std::exception&) {
            xml.clear();  // without the XML the CT-e keeps its situation; a later consult brings it
        }
    }
    // Keeps an error text from being stored as the XML. The two blanks are not empty, so the
    // update below still runs and writes them.
    if (Contem(core::UpperCase(xml), "EXCEPTION")) xml = "  ";
    if (xml.empty()) return;
    try {
        auto q = NovaQuery(U_eDocCTe_sql::GravarXMLCTe);
        q->ParamByName("XML")->SetAsString(xml);
        q->ParamByName("ID_CTE")->SetAsInteger(r.id_documento);
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw core::Exception(std::string("Problemas ao setar o XML no CTe!\r") + e.what());
    }
}

// The XML comes first, so a failure to write it leaves the situation unchanged. A situation not
// listed here, or "D" outside a resolve, changes nothing beyond the XML.
void TEnvioCTe::atualizarSituacaoCTe(const TRetornoManager& r, bool doResolve) {
    gravarXMLCTe(r);
    const auto id = r.id_documento;
    if (r.situacao == "A")
        setarSituacaoCTeAutorizado(r);
    else if (r.situacao == "G")
        setarSituacaoCTeDenegado(id);
    else if (r.situacao == "C")
        // A consult that finds the CT-e cancelled records the cancellation as the
        // cancellation itself does (date and event), the package's part included.
        TCancelamentoCTe(manager_).setarSituacaoCTeCancelado(r.chaveAcesso, 'R', id);
    else if (r.situacao == "P")
        setarSituacaoCTeProcessamento(id);
    else if (r.situacao == "D" && doResolve) {
        // The server's copy goes first: if the discard fails, the error leaves here and the CT-e
        // does not return to entry while the server still holds it.
        descartarCTe(r.chaveAcesso);
        setarSituacaoCTeDigitacao(id);
    }
}

void TEnvioCTe::exibirRetornoCTe(const TRetornoManager& r) {
    const std::string inicio = "CTe: " + r.numero_documento + " : Resultado: ";
    // Under FS-DA a CT-e in processing counts as a good result and is shown in green without the
    // return code; in the other modes the same "P" is red.
    if (r.situacao == "C" || (r.situacao == "P" && r.descricaoFormaEmissao == "FS-DA")) {
        Log(inicio + r.descricaoRetorno, ui::clGreen);
        return;
    }
    ui::TColor cor = ui::clBlack;
    if (r.situacao == "P" || r.situacao == "D" || r.situacao == "G") cor = ui::clRed;
    if (r.situacao == "A") cor = ui::clGreen;
    Log(inicio + core::Trim(r.codigoRetorno) + "  " + r.descricaoRetorno, cor);
}

void TEnvioCTe::descartarCTe(const std::string& chave) {
    try {
        manager_.validaException(manager_.Post("/ManagerAPIWeb/cte/descarta", {"chaveNota=" + CodificaURL(chave)}));
    } catch (const std::exception& e) {
        // A document the server does not have is already discarded, so this is a success. The word
        // is cut short to match both "encontrado" and "encontrada".
        if (Contem(e.what(), "não foi encontrad")) return;
        throw core::Exception(std::string("Problemas ao descartar CTe do Manager e-Doc!") + e.what());
    }
}

void TEnvioCTe::resolverCTeSelecionados(std::vector<CTeSelecionado>& selecao) {
    if (limparLog) limparLog();
    if (formaEmissaoAtual().codigo != 1) {
        Aviso(kResolveSomenteNormal);
        return;
    }
    if (!validarSelecaoCTe(selecao, 'R')) return;
    try {
        if (!selecao.empty() && atualizarStatus) atualizarStatus();
        for (const CTeSelecionado& c : selecao) {
            // Each CT-e has its own catch, so one failure does not stop the rest or the
            // endorsement. The outer catch is left with errors of the status refresh and of
            // `averbar`.
            try {
                resolverCTe(c.id_cte, c.chave_acesso);
            } catch (const std::exception& e) {
                Log(e.what(), ui::clRed);
            }
            Log("");
        }
        if (averbar) averbar(selecao);
    } catch (const std::exception& e) {
        if (remarcarSelecaoCTe) remarcarSelecaoCTe(selecao);
        Log(e.what(), ui::clRed);
    }
}

// Consults first and asks for a resolve only while the CT-e is still open at the server, or has no
// situation at all. One already settled goes straight to the update, which runs with doResolve so
// that "D" is discarded and returned to entry.
TRetornoManager TEnvioCTe::resolverCTe(std::int64_t id_cte, const std::string& chave) {
    Log("Consultando CTe ...");
    TRetornoManager r = consultarCTe(chave, id_cte);
    const std::string s = r.situacao;
    // RECEBIDA too: a CT-e the server received and the authority has not answered is
    // exactly what "Resolve" settles.
    if (s == "P" || s.empty() || s == "REGISTRADA" || s == "ENVIADA" || s == "REJEITADA" || s == "RECEBIDA") {
        Log("Setando parâmetros ...");
        Log("Resolvendo CTe...");
        try {
            const std::string resposta =
                manager_.Post("/ManagerAPIWeb/cte/resolve", {"chaveNota=" + CodificaURL(chave)});
            // Tested before validaException so that the log shows this text instead of the
            // server's. The exception goes through the catch below like any other refusal.
            if (const std::string paralisado = servicoParalisado(resposta); !paralisado.empty()) {
                Log(paralisado, ui::clRed);
                throw core::Exception(paralisado);
            }
            manager_.validaException(resposta);
        } catch (const std::exception& e) {
            // With no handle at the server there is nothing to discard. If the discard itself
            // fails, its error replaces this one and the CT-e is not set back to entry.
            if (!Contem(e.what(), "EspdManCTeHandleNotFoundException")) descartarCTe(chave);
            setarSituacaoCTeDigitacao(id_cte);
            throw;
        }
        r = consultarCTe(chave, id_cte);
    } else if (r.descricaoRetorno.empty()) {
        r.descricaoRetorno = "CTe Resolvido, faça as correções e transmita novamente";
    }
    Log("Processando retorno...");
    atualizarSituacaoCTe(r, true);
    exibirRetornoCTe(r);
    return r;
}

std::string TEnvioCTe::consultarStatusServicoCTe() {
    Log("Consultando Status do Serviço...");
    const std::string resposta = manager_.Get("/ManagerAPIWeb/cte/status");
    manager_.validaException(resposta);
    return resposta;
}

std::string TEnvioCTe::alterarModoCTe(const std::string& descricao) {
    if (limparLog) limparLog();
    Log("Solicitando alteração de modo ...");
    // The server takes the modes without the hyphen, "SVC-RS" as "SVCRS", the same words
    // exibirStatusServicoCTe recognises; the message to the user keeps the hyphen.
    std::string modo = core::Trim(core::StringReplace(descricao, "-", "", core::rfReplaceAll));
    const std::string resposta = manager_.Get("/ManagerAPIWeb/cte/modo?Modo=" + CodificaURL(modo));
    Log("recuperando retorno ...");
    manager_.validaException(resposta);
    if (descricao != "FS-DA") return "Modo de Emissão alterado com sucesso para " + descricao;
    return "Modo de Emissão alterado com sucesso para Contingência " + descricao + "\rInforme o Motivo da Contingência.";
}

}  // namespace edoc::cte
