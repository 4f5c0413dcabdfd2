/*
 * Sends electronic notes to the Manager eDoc server in lots and keeps the notes' situation in the
 * database in step with the replies. A note is marked as in processing first, then turned into TX2
 * text, sent, and the lot is queried. The reply is interpreted into a TRetornoManager, whose
 * situation letter atualizarSituacaoNFe turns into the matching database step. When the lot gets
 * no usable answer the notes stay in processing, and the Resolve path later asks the server about
 * them by access key. Cancellation, e-mail, XML export and the change of emission mode use the
 * same manager and log callback.
 */
#include "edoc/nfe/EnvioNFe.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "edoc/nfe/U_eDocNFe.sql.h"
#include "platform/core/FileWrite.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace edoc::nfe {

namespace {

bool Contem(const std::string& texto, std::string_view parte) { return texto.find(parte) != std::string::npos; }

// A status step: its block with the note's id; a failure is the step's phrase followed
// by the database's message.
void Passo(const std::vector<std::string>& sql, std::int64_t id, const char* falha) {
    try {
        auto q = NovaQuery(sql);
        q->ParamByName("ID_NOTA")->SetAsInteger(id);
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw core::Exception(std::string(falha) + e.what());
    }
}

// A field that is not found and a NULL value both come back as an empty string, so callers compare
// the result directly and cannot tell the two cases apart.
std::string Campo(const db::DataSet& q, const char* nome) {
    const db::Field* f = q.FieldByName(nome);
    return f && !f->IsNull() ? f->AsString() : std::string();
}

}  // namespace

// Returns quietly when the lot is confirmed and throws otherwise. The whole trimmed first line has
// to equal the lot number: for lot 152, a first line of "152" passes, while "0152" or "152 ok" is
// rejected as illegible.
void validarRespostaEnvio(const std::string& resposta, std::int64_t numeroLote) {
    const std::string lote = std::to_string(numeroLote);
    const std::string texto = core::Trim(resposta);
    if (texto.empty())
        throw core::Exception("O Manager eDoc não respondeu ao envio do lote " + lote +
                              ": resposta vazia. O lote não foi confirmado.");
    // The server answers a lot it took with that lot's number on its first line.
    const auto linhas = LinhasDaResposta(texto);
    const std::string primeira = linhas.empty() ? std::string() : core::Trim(linhas.front());
    if (primeira != lote) {
        // The excerpt goes into an error message, so it is cut to 80 bytes and whatever lies
        // outside printable ASCII becomes '?', byte for byte. A reply full of control characters
        // therefore cannot break up the message.
        std::string trecho = primeira.substr(0, 80);
        for (char& c : trecho)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
        throw core::Exception("O Manager eDoc respondeu ao envio do lote " + lote +
                              " de forma ilegível: \"" + trecho + "\". O lote não foi confirmado.");
    }
}

namespace {

// Sends the lot and asks for its situation: an answer that does not confirm the lot, or an
// empty situation, is an error, and the caller leaves its notes to "Resolve".
std::string enviarEConsultarLote(TManagerEdoc& manager, const core::StringList& lote, std::int64_t numeroLote,
                                 const std::function<void(const std::string&)>& log) {
    const std::string resposta = manager.enviarLoteNFe(lote.Text());
    // This check comes before the lot number is compared, so an exception it raises reaches the
    // caller with its own text instead of the generic "illegible" message.
    manager.validaException(resposta);
    validarRespostaEnvio(resposta, numeroLote);
    log("Processando retorno...");
    std::string consulta = manager.consultarLoteNFe(std::to_string(numeroLote));
    manager.validaException(consulta);
    if (core::Trim(consulta).empty())
        throw core::Exception("O Manager eDoc não retornou a situação do lote " + std::to_string(numeroLote) + ".");
    return consulta;
}

}  // namespace

// Picks the log text and colour for a reply. Green lines leave out the return code; red and black
// ones include it, since the code helps to trace a rejection or an unexpected situation.
LinhaLog linhaRetornoManager(const TRetornoManager& r, const std::string& prefixo) {
    const std::string curta = prefixo + ": " + r.numero_documento + " : " + r.descricaoRetorno;
    const std::string codificada =
        prefixo + ": " + r.numero_documento + " : Código " + core::Trim(r.codigoRetorno) + "  " + r.descricaoRetorno;
    const std::string& f = r.descricaoFormaEmissao;
    // This test has to come before the plain "P" test below. A "P" issued as "EPEC" is shown in
    // green without a code, while a "P" with a form outside these four falls through to red with
    // its code.
    if ((r.situacao == "P" && (f == "FS-DA" || f == "DPEC" || f == "SCAN" || f == "EPEC")) || r.situacao == "C")
        return {curta, ui::clGreen};
    if (r.situacao == "P" || r.situacao == "D" || r.situacao == "G") return {codificada, ui::clRed};
    if (r.situacao == "A") return {curta, ui::clGreen};
    // Situations not handled above, the empty one included, end up here in black.
    return {codificada, ui::clBlack};
}

// The first line that begins with the key decides, whatever its case; a reply without that line
// counts as inactive. "NumeroAutomatico= 1" gives true, while a space before the equals sign
// prevents the match.
bool numeracaoAutomaticaAtiva(const std::string& resposta) {
    for (const std::string& l : LinhasDaResposta(resposta)) {
        const std::string t = core::Trim(l);
        // 17 is the length of "NUMEROAUTOMATICO=", so the substring starts right at the value. The
        // two have to change together.
        if (core::UpperCase(t).rfind("NUMEROAUTOMATICO=", 0) == 0) return core::Trim(t.substr(17)) == "1";
    }
    return false;
}

// Returns the trimmed second field. With "|", the line "10|ABC|ok" gives "ABC", "10|ABC" also
// gives "ABC" because the field may run to the end, and "10" gives an empty string, which
// enviarLoteNFe skips.
std::string chaveDaLinha(const std::string& linha, const std::string& delimitador) {
    // The fallback matters because searching for an empty string matches at position 0: both
    // searches would stop there and the key would come out empty.
    const std::string d = delimitador.empty() ? "|" : delimitador;
    const auto primeiro = linha.find(d);
    if (primeiro == std::string::npos) return {};
    const auto inicio = primeiro + d.size();
    const auto segundo = linha.find(d, inicio);
    return core::Trim(linha.substr(inicio, segundo == std::string::npos ? std::string::npos : segundo - inicio));
}

void setarNFeProcessamento(std::int64_t id) {
    Passo(U_eDocNFe_sql::SetarNFeProcessamento, id, "Problemas ao setar a NFe em processamento\r");
}

void setarNFeAutorizada(const TRetornoManager& r) {
    try {
        auto q = NovaQuery(U_eDocNFe_sql::SetarNFeAutorizada);
        q->ParamByName("DATA_AUTORIZACAO")->SetAsString(r.dataAutorizacao);
        q->ParamByName("NUMERO_PROTOCOLO")->SetAsString(r.protocolo);
        q->ParamByName("ID_NOTA")->SetAsInteger(r.id_documento);
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw core::Exception(std::string("Problemas ao setar a NFe para Autorizada\r") + e.what());
    }
}

// Same step as the overload above, but it stores the XML in the same statement block, so the
// authorisation and its document are written together.
void setarNFeAutorizada(const TRetornoManager& r, const std::string& xml) {
    try {
        auto q = NovaQuery(U_eDocNFe_sql::SetarNFeAutorizadaComXML);
        q->ParamByName("DATA_AUTORIZACAO")->SetAsString(r.dataAutorizacao);
        q->ParamByName("NUMERO_PROTOCOLO")->SetAsString(r.protocolo);
        q->ParamByName("XML")->SetAsString(xml);
        q->ParamByName("ID_NOTA")->SetAsInteger(r.id_documento);
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw core::Exception(std::string("Problemas ao setar a NFe para Autorizada\r") + e.what());
    }
}

void setarNFeDigitacao(std::int64_t id) {
    Passo(U_eDocNFe_sql::SetarNFeDigitacao, id, "Problemas ao setar a NFe em digitação\r");
}

void setarNFeDenegada(std::int64_t id) {
    Passo(U_eDocNFe_sql::SetarNFeDenegada, id, "Problemas ao setar a situação da NFe para Denegada!\r");
}

void validarRegraTransportadora(std::int64_t id) {
    Passo(U_eDocNFe_sql::ValidarRegraTransportadora, id, "Problemas na Validação\r");
}

// Code 1 is the value written back when a note is returned for correction, and it is also the
// value enviarLoteNFe looks for before stamping a note with the current form.
void setarFormaEmissaoNota(std::int64_t id, int codigo, const std::string& motivo) {
    try {
        auto q = NovaQuery(U_eDocNFe_sql::SetarFormaEmissao);
        q->ParamByName("P_ID_NOTA")->SetAsInteger(id);
        q->ParamByName("P_FORMA_EMISSAO")->SetAsInteger(codigo);
        q->ParamByName("P_JUSTIFICATIVA")->SetAsString(motivo);
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw core::Exception(std::string("Problemas ao setar a forma de Emissão para Contingência! ") + e.what());
    }
}

// Records the cancellation from the shared DadosCancelamento() plus the note's own data. The
// justification is taken from the first source that has one: the shared data, trimmed, then the
// note, then a fixed text. A shared justification made of blanks therefore gives way to the
// note's.
void registrarCancelamentoNFe(std::int64_t id_nota, double dataCancelamento, const std::string& justificativaNota) {
    const TDadosCancelamento& dados = DadosCancelamento();
    std::string justificativa = core::Trim(dados.justificativa);
    if (justificativa.empty()) justificativa = justificativaNota;
    if (justificativa.empty()) justificativa = "Erro na Digitação da Nota Fiscal";
    try {
        auto c = NovaQuery(U_eDocNFe_sql::RegistrarCancelamento);
        c->ParamByName("ID_NOTA_FISCAL")->SetAsInteger(id_nota);
        c->ParamByName("REIMPRIME_NOTA")->SetAsInteger(dados.reimprimir);
        c->ParamByName("JUSTIFICATIVA")->SetAsString(justificativa);
        c->ParamByName("DATA_CANCELAMENTO")->SetAsFloat(dataCancelamento);
        c->ParamByName("MOTIVO_CANCELAMENTO")->SetAsString(dados.motivo);
        // A value registered for this note wins over the general one, even when it is zero. With a
        // general value of 7 and the entry {10: 0}, note 10 gets 0 and note 11 gets 7.
        auto daNota = [id_nota](const std::map<std::int64_t, std::int64_t>& porNota, std::int64_t geral) {
            auto it = porNota.find(id_nota);
            return it != porNota.end() ? it->second : geral;
        };
        const std::int64_t recepcao = daNota(dados.recepcaoPorNota, dados.idRecepcaoProduto);
        const std::int64_t destino = daNota(dados.destinoPorNota, dados.pedidoDestino);
        // Ids below 1 mean there is no link, so they are sent as empty text. That is why both
        // parameters are bound as strings although they hold numbers.
        c->ParamByName("ID_RECEPCAO_FISICA")->SetAsString(recepcao < 1 ? std::string() : std::to_string(recepcao));
        c->ParamByName("SEQUENCIA_PEDIDO_DESTINO")->SetAsString(destino < 1 ? std::string() : std::to_string(destino));
        c->ExecSQL();
    } catch (const std::exception& e) {
        // Database errors go through MensagemErroPacote here, without the step phrase that the
        // other status functions put in front.
        throw core::Exception(MensagemErroPacote(e.what()));
    }
}

// Returns one entry per row, in query order. A row with a NULL number still adds an empty string,
// so an empty vector means the query found no rows.
std::vector<std::string> notasForaDaOperacao(const std::string& operacao) {
    auto q = NovaQuery(U_eDocNFe_sql::NotasForaDaOperacao);
    q->ParamByName("OPERACAO")->SetAsString(operacao);
    q->Open();
    std::vector<std::string> numeros;
    for (; !q->Eof(); q->Next()) numeros.push_back(Campo(*q, "NUMERO_DOCUMENTO"));
    return numeros;
}

// Looks at the first row of the query. Situations "D" and "C" do not count as active; anything
// else does, including a NULL one, which reads as empty. The optional situacao is filled whenever
// a row exists, even if the result is false, and is left untouched when there is none.
bool possuiMDFeAtivo(std::int64_t id_cte, std::int64_t id_nota, std::string* situacao) {
    auto q = NovaQuery(U_eDocNFe_sql::MDFeDoDocumento);
    q->ParamByName("ID_CTE")->SetAsInteger(id_cte);
    q->ParamByName("ID_NOTA_FISCAL")->SetAsInteger(id_nota);
    q->Open();
    if (q->IsEmpty()) return false;
    if (situacao) *situacao = Campo(*q, "DESCRICAO_SITUACAO");
    const std::string s = Campo(*q, "SITUACAO");
    return s != "D" && s != "C";
}

TEnvioNFe::TEnvioNFe(TManagerEdoc& manager) : manager_(manager) {
    // Lets the TX2 generation send a note back to typing through this callback, without depending
    // on the database step itself.
    contextoTX2.voltarDigitacao = [](std::int64_t id_nota) { setarNFeDigitacao(id_nota); };
}

// Without a log callback the messages are dropped, so the methods below can log freely.
void TEnvioNFe::Log(const std::string& texto, ui::TColor cor) const {
    if (log) log(texto, cor);
}

void TEnvioNFe::exibirRetornoManager(const TRetornoManager& r, const std::string& prefixo) const {
    LinhaLog l = linhaRetornoManager(r, prefixo);
    Log(l.texto, l.cor);
}

// Sends the selected notes as one lot and applies the reply lines to them. The selection is
// changed in place: number, series and access key are refreshed. The result is the last reply
// matched to a note, or a default TRetornoManager when no line matched.
TRetornoManager TEnvioNFe::enviarLoteNFe(std::vector<NotaSelecionada>& selecao) {
    // This and the purchase-order check run before any database step, so a refusal here leaves the
    // notes as they were.
    if (numeracaoAutomaticaAtiva(manager_.configuracaoNumeracaoNFe())) throw core::Exception(kNumeracaoAutomatica);
    if (ordemDeCompra) {
        bool saida = false, entrada = false;
        // Type 1 counts as outgoing and any other value as incoming. The flags only record which
        // kinds appear, so a lot of a single kind passes whatever its size.
        for (const auto& n : selecao) (n.tipo_documento == 1 ? saida : entrada) = true;
        if (saida && entrada) throw core::Exception(kEntradaAntesDaDevolucao);
    }

    Log("Montando lote de envio NFe...");
    core::StringList lote;
    const std::int64_t numeroLote = tx2::gerarNumeroLote(lote);
    lote.Add("Formato=tx2");
    const TFormaEmissao forma = formaEmissaoAtual();
    for (NotaSelecionada& n : selecao) {
        TNFe nfe;
        nfe.id_nota = n.id_nota;
        // Only notes still at form 1 take the form now in force. A note that already has another
        // form keeps it and goes on without a description set here.
        if (n.forma_emissao == 1) {
            nfe.descricaoFormaEmissao = forma.descricao;
            setarFormaEmissaoNota(n.id_nota, forma.codigo, motivoContingencia());
        }
        // The status is written before anything is sent, so a note whose answer gets lost is
        // already in the state that Resolve works from.
        setarNFeProcessamento(n.id_nota);
        validarRegraTransportadora(n.id_nota);
        {
            // Read again after the steps above, so the log messages and the caller's selection
            // carry what the database holds now and not what was selected earlier.
            auto q = NovaQuery(U_eDocNFe_sql::NotaAtual);
            q->ParamByName("ID_NOTA")->SetAsInteger(n.id_nota);
            q->Open();
            n.numero_documento = Campo(*q, "NUMERO_DOCUMENTO");
            n.serie = Campo(*q, "SERIE");
            n.chave_acesso = Campo(*q, "CHAVE_ACESSO");
        }
        tx2::gerarTX2NFe(nfe, contextoTX2);
        // The key the note went under is the one its reply line carries.
        n.chave_acesso = nfe.chave_acesso;
        lote.AddStrings(*nfe.NFe);
        Log("NFe " + n.numero_documento + " adicionado ao lote.");
    }

    Log("Enviando Lote...aguardando retorno da SEFAZ");
    std::string consulta;
    try {
        consulta = enviarEConsultarLote(manager_, lote, numeroLote, [this](const std::string& l) { Log(l); });
    } catch (const std::exception&) {
        // The notes went out in processing: the server may hold them, so they are left
        // for "Resolve" and the clerk is told which.
        for (const NotaSelecionada& n : selecao)
            Log("NFe " + n.numero_documento + " sem retorno do lote; permanece em processamento. Utilize o Resolve.",
                ui::clRed);
        throw;
    }

    // Lines are matched to notes by key and not by position, so the server may answer in any
    // order. Lines without a second field, or with a key outside the selection, are skipped; a
    // note with no matching line stays in processing.
    TRetornoManager ultimo;
    for (const std::string& linha : LinhasDaResposta(consulta)) {
        // The key is the line's second field, split by the company's delimiter.
        const std::string chave = chaveDaLinha(linha, manager_.delimitador());
        if (chave.empty()) continue;
        auto it = std::find_if(selecao.begin(), selecao.end(),
                               [&](const NotaSelecionada& n) { return n.chave_acesso == chave; });
        if (it == selecao.end()) continue;
        TRetornoManager r;
        manager_.interpretarRetornoEnvio(it->id_nota, chave, r, false, forma.descricao, linha);
        // Passing true allows a pending EPEC note to be discarded and sent again on its own.
        atualizarSituacaoNFe(r, true);
        exibirRetornoManager(r, "NFe");
        ultimo = r;
    }
    return ultimo;
}

// Sends a lot with a single note. atualizarSituacaoNFe calls it to resend a pending EPEC note. The
// reply is interpreted under the key given by the caller, and only its first line is read.
TRetornoManager TEnvioNFe::enviarNFeUnica(std::int64_t id_nota, const std::string& chave) {
    Log("Envio NFe...");
    core::StringList lote;
    const std::int64_t numeroLote = tx2::gerarNumeroLote(lote);
    lote.Add("Formato=tx2");
    setarNFeProcessamento(id_nota);
    TNFe nfe;
    nfe.id_nota = id_nota;
    tx2::gerarTX2NFe(nfe, contextoTX2);
    lote.AddStrings(*nfe.NFe);
    lote.Add("ignorarmodo=true");
    Log("Enviando NFe...aguardando retorno da SEFAZ");
    std::string consulta;
    try {
        consulta = enviarEConsultarLote(manager_, lote, numeroLote, [this](const std::string& l) { Log(l); });
    } catch (const std::exception&) {
        // The method receives just the id and the key, so the note's number has to be read here
        // for the message to the clerk.
        auto q = NovaQuery(U_eDocNFe_sql::NotaAtual);
        q->ParamByName("ID_NOTA")->SetAsInteger(id_nota);
        q->Open();
        Log("NFe " + Campo(*q, "NUMERO_DOCUMENTO") + " sem retorno do lote; permanece em processamento. Utilize o Resolve.",
            ui::clRed);
        throw;
    }
    const auto linhas = LinhasDaResposta(consulta);
    TRetornoManager r;
    manager_.interpretarRetornoEnvio(id_nota, chave, r, false, formaEmissaoAtual().descricao,
                                     linhas.empty() ? std::string() : linhas.front());
    // False keeps the resend to one attempt: another pending EPEC reply leaves the note in
    // processing instead of calling this method again.
    atualizarSituacaoNFe(r, false);
    exibirRetornoManager(r, "NFe");
    return r;
}

// Uses the XML that came with the reply and asks the server by key only when there is none. An
// answer flagged as an exception is replaced by two blanks, while an exception thrown by the
// request itself passes on to the caller.
std::string TEnvioNFe::xmlAutorizado(const TRetornoManager& r) {
    std::string xml = r.xmlDestinatario;
    if (xml.empty()) {
        xml = manager_.xmlNFe(r.chaveAcesso);
        if (validaExceptionSemRetornarExcecao(xml)) xml = "  ";
    }
    return xml;
}

// Turns the situation letter into database steps: "A" authorised, "G" denied, "C" cancelled, "P"
// in processing, "D" back to typing. Any other value leaves the note untouched. The lote flag
// matters for "P" alone.
void TEnvioNFe::atualizarSituacaoNFe(const TRetornoManager& r, bool lote) {
    const auto id = r.id_documento;
    if (r.situacao == "A") {
        // The XML is fetched first: when it cannot be had the note stays in processing,
        // for "Resolve" to settle, instead of authorised without it.
        setarNFeAutorizada(r, xmlAutorizado(r));
    } else if (r.situacao == "G") {
        setarNFeDenegada(id);
    } else if (r.situacao == "C") {
        setarSituacaoNFeCancelada(r.chaveAcesso, r.protocoloCancelamento, r.dataCancelamento, id);
    } else if (r.situacao == "P") {
        setarNFeProcessamento(id);
        validarRegraTransportadora(id);
        if (r.EPEC && lote) {
            // The server's copy is discarded before the note goes out again under the same id; if
            // the discard fails it throws, and nothing is resent.
            descartarNFe(r.chaveAcesso);
            enviarNFeUnica(id, r.chaveAcesso);
        }
    } else if (r.situacao == "D") {
        // Discarding comes first because it can throw. The note is then not reopened for typing
        // while the server may still hold it. Form 1 is restored last, so the next lot can stamp
        // the note again.
        descartarNFe(r.chaveAcesso);
        setarNFeDigitacao(id);
        setarFormaEmissaoNota(id, 1, motivoContingencia());
    }
}

// Resolves the selected notes one by one. The returned text is a refusal to show the user; an
// empty string means the selection was gone through, not that all notes were resolved, because
// their errors go to the log.
std::string TEnvioNFe::resolverNFeFacade(std::vector<NotaSelecionada>& selecao) {
    const int codigo = formaEmissaoAtual().codigo;
    if (codigo != 1 && codigo != 3) return "Atenção! Somente é possível utilizar o Resolve no modo Normal!";
    for (const NotaSelecionada& n : selecao) {
        if (aoResolverNota) aoResolverNota(n.id_nota);
        try {
            // Without an access key there is nothing to ask the server about, so the note goes
            // straight back to typing.
            if (!n.chave_acesso.empty()) {
                resolverNFe(n.id_nota, n.chave_acesso);
            } else {
                Log("Resolvendo NFe...");
                setarNFeDigitacao(n.id_nota);
                Log("NFe Resolvida!!");
            }
        } catch (const std::exception& e) {
            Log(e.what(), ui::clRed);
        }
        Log("");
    }
    return {};
}

// Asks the server for the note's situation and requests a resolve only while that is still open. A
// note found as "A", for example, skips the block and is updated directly from the query.
TRetornoManager TEnvioNFe::resolverNFe(std::int64_t id_nota, const std::string& chave) {
    Log("Consultando NFe ...");
    TRetornoManager r = consultarNFePorChave(chave, id_nota);
    const std::string s = r.situacao;
    if (s == "P" || s.empty() || s == "REGISTRADA" || s == "ENVIADA" || s == "RECEBIDA") {
        Log("Setando parâmetros ...");
        Log("Resolvendo NFe...");
        std::string resposta;
        try {
            resposta = manager_.resolverNFe(chave);
            manager_.validaException(resposta);
        } catch (const std::exception& e) {
            const std::string texto = e.what();
            // A note the server does not hold, or an expired certificate, is not the
            // server's to discard.
            if (!Contem(texto, "EspdManNFeHandleNotFoundException") &&
                !Contem(core::UpperCase(texto), "CERTIFICADO VENCIDO")) {
                descartarNFe(chave);
                setarFormaEmissaoNota(id_nota, 1, motivoContingencia());
            }
            // Once the steps above have passed, both kinds of failure reopen the note for typing.
            // The original error is then rethrown, and resolverNFeFacade logs it.
            setarNFeDigitacao(id_nota);
            throw;
        }
        // Overwrites the r filled by the query, so the update below works from the outcome of the
        // resolve and not from the earlier pending situation.
        manager_.interpretarRetornoEnvio(id_nota, chave, r, true, formaEmissaoAtual().descricao, resposta);
    }
    Log("Processando retorno...");
    atualizarSituacaoNFe(r, true);
    exibirRetornoManager(r, "NFe");
    return r;
}

TRetornoManager TEnvioNFe::consultarNFePorChave(const std::string& chave, std::int64_t id_nota) {
    TRetornoManager r;
    manager_.lerRetornoManager(manager_.consultarNFePorChave(chave), r, id_nota);
    return r;
}

// Throws both when the call fails and when its reply is an exception, so callers can rely on the
// steps after it running only once the discard has gone through.
void TEnvioNFe::descartarNFe(const std::string& chave) {
    try {
        manager_.validaException(manager_.descartarNFe(chave));
    } catch (const std::exception& e) {
        throw core::Exception(std::string("Problemas ao descartar NFe do Manager e-Doc!") + e.what());
    }
}

void TEnvioNFe::setarSituacaoNFeCancelada(const std::string& chave, const std::string& protocolo,
                                          const std::string& dataCancelamento, std::int64_t id_nota) {
    (void)chave;
    auto q = NovaQuery(U_eDocNFe_sql::Q_Cancelamento);
    q->ParamByName("ID_NOTA_FISCAL")->SetAsInteger(id_nota);
    q->Open();
    // Two dates are in play: the record takes the numeric date stored with the note, while the
    // update below takes the date text and protocol from the server's reply.
    registrarCancelamentoNFe(id_nota, q->FieldByName("DATA_CANCELAMENTO_NFE")->AsFloat(),
                             Campo(*q, "JUSTIFICATIVA_CANCELAMENTO"));
    auto u = NovaQuery(U_eDocNFe_sql::SetarNFeCancelada);
    u->ParamByName("XMLCANCELAMENTO")->SetAsString("");
    u->ParamByName("NUMERO_PROTOCOLO")->SetAsString(protocolo);
    u->ParamByName("DATA_CANCELAMENTO")->SetAsString(dataCancelamento);
    u->ParamByName("ID_NOTA_FISCAL")->SetAsInteger(id_nota);
    u->ExecSQL();
}

// Cancels an authorised note. The situation is read from the database, not taken from the caller,
// and a link to an active MDFe blocks the operation. The aposCancelamento callback runs only after
// the server has confirmed the cancellation.
void TEnvioNFe::cancelarNFe(const std::string& chave, std::int64_t id_nota) {
    auto q = NovaQuery(U_eDocNFe_sql::Q_Cancelamento);
    q->ParamByName("ID_NOTA_FISCAL")->SetAsInteger(id_nota);
    q->Open();
    if (Campo(*q, "SITUACAO") != "A")
        throw core::Exception(
            "Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Autorizada\"!");
    if (std::string situacaoMDFe; possuiMDFeAtivo(0, id_nota, &situacaoMDFe))
        throw core::Exception(
            "Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe que está com a "
            "situação \"" +
            situacaoMDFe + "\"!");
    setarNFeProcessamento(id_nota);
    ultimoCancelamento_.clear();
    const TDadosCancelamento& dados = DadosCancelamento();
    if (!dados.confirmado) return;
    Log("Configurando Cancelamento...");
    bool cancelada = false;
    // Covers the cancellation record, which is written before the server is asked. It is committed
    // only if the server then reports the note as "C", so a refused cancellation leaves no record
    // behind.
    db::Transaction transacao(*q->Database());
    try {
        registrarCancelamentoNFe(id_nota, q->FieldByName("DATA_CANCELAMENTO_NFE")->AsFloat(),
                                 Campo(*q, "JUSTIFICATIVA_CANCELAMENTO"));
        Log("Carregando dados Cancelamento...");
        Log("Recebendo Retorno...");
        const std::string resposta = manager_.cancelarNFe(chave, dados.justificativa);
        manager_.validaException(resposta);
        // What follows the reply's first two fields is the text to show.
        std::string resto = resposta;
        // Each pass drops one field and its delimiter. With "|", "1|2|Evento|ok" becomes
        // "Evento|ok"; a reply with fewer than two delimiters leaves an empty text.
        for (int i = 0; i < 2; ++i) {
            const auto p = resto.find(manager_.delimitador());
            resto = p == std::string::npos ? std::string() : resto.substr(p + manager_.delimitador().size());
        }
        ultimoCancelamento_ = resto;
        // The reply to the request is used only as text to show. Whether the note is cancelled is
        // decided by this fresh query.
        TRetornoManager r = consultarNFePorChave(chave, id_nota);
        if (r.situacao != "C") {
            transacao.Rollback();
            Log("", ui::clGreen);
        } else {
            transacao.Commit();
            setarSituacaoNFeCancelada(chave, r.protocoloCancelamento, r.dataCancelamento, id_nota);
            cancelada = true;
            Log("", ui::clGreen);
        }
        Log(ultimoCancelamento_, ui::clGreen);
        ultimoCancelamento_.clear();
    } catch (const std::exception& e) {
        transacao.Rollback();
        throw core::Exception(
            std::string("Ocorreu um erro durante o cancelamento da NFe.\rSegue abaixo o erro retornado.\r") + e.what());
    }
    // The cancellation stands: what the integrations raise is theirs, not a failed cancellation.
    if (cancelada && aposCancelamento) aposCancelamento(id_nota);
}

// Sends one message per address registered for the entity. Failures are logged and not thrown, so
// they do not disturb the caller; the first one also ends the loop, and the remaining addresses
// get nothing.
void TEnvioNFe::enviarEmailNFe(const std::string& chave, const std::string& nome, const std::string& numero,
                               std::int64_t id_entidade) {
    try {
        Log("Configurando envio de email...");
        Log("Carregando parâmetros...");
        auto q = NovaQuery(U_eDocNFe_sql::Q_email);
        q->ParamByName("ID_ENTIDADE")->SetAsInteger(id_entidade);
        q->Open();
        if (q->IsEmpty())
            Log("Não  existe email cadastrado para destinatário: " + nome + ", nota :" + numero, ui::clRed);
        for (q->First(); !q->Eof(); q->Next()) {
            Log("Enviando email...");
            const std::string resposta =
                manager_.enviarEmailNFe(Campo(*q, "EMAIL"), chave, "", "", "NOTA FISCAL ELETRÔNICA : " + numero,
                                        "Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica", "1");
            Log("Recuperando retorno...");
            manager_.validaException(resposta);
            Log(resposta + "! Nota: " + numero + " ! Destinatário :" + nome, ui::clGreen);
        }
    } catch (const std::exception& e) {
        Log(e.what(), ui::clRed);
    }
}

// Writes the note's XML to the folder under its access key. The reply is checked before the file
// is written, so an exception reply raises an error instead of being saved as a document.
void TEnvioNFe::exportarXMLDocumento(const std::string& pasta, const std::string& chave) {
    try {
        Log("Recuperando XML");
        const std::string xml = manager_.xmlNFe(chave);
        manager_.validaException(xml);
        core::WriteWholeFile(pasta + "/" + chave + ".xml", xml);
    } catch (const std::exception& e) {
        throw core::Exception(std::string("Problemas ao exportar XML!\r") + e.what());
    }
}

// Asks the server to change mode and returns the text for the user. Three modes are sent without
// their hyphen, so "SVC-AN" goes out as "SVCAN"; other values go as given. The returned text keeps
// the caller's spelling.
std::string TEnvioNFe::alterarModoEmissao(const std::string& modo) {
    std::string texto = modo;
    if (modo == "FS-DA") texto = "FSDA";
    if (modo == "SVC-AN") texto = "SVCAN";
    if (modo == "SVC-RS") texto = "SVCRS";
    Log("Solicitando alteração de modo ...");
    const std::string resposta = manager_.alterarModoNFe(texto);
    Log("recuperando retorno ...");
    manager_.validaException(resposta);
    // Logs what follows the first delimiter, so with "|" the reply "OK|Modo alterado" shows "Modo
    // alterado". A reply without a delimiter is logged whole.
    const auto p = resposta.find(manager_.delimitador());
    Log(core::Trim(p == std::string::npos ? resposta : resposta.substr(p + manager_.delimitador().size())));
    // Any mode other than "NORMAL", compared without regard to case, counts as contingency, and
    // the text then also asks for the reason.
    if (core::UpperCase(modo) != "NORMAL")
        return "Modo de Emissão alterado com sucesso para Contingência " + modo + "\r" +
               "Informe o Motivo da Contingência.";
    return "Modo de Emissão alterado com sucesso para " + modo;
}

}  // namespace edoc::nfe
