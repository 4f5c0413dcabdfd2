/*
 * Drives one load, the romaneio held in the context, through the Multi CTe SOAP services: it sends
 * the NF-e, uploads their XML, fetches CT-e and MDF-e, imports the CT-e as purchase invoices, and
 * cancels or prints. B_LocalizaClick opens the queries the other steps read; their cursors are
 * shared state, so the builders work on whatever row is current. Calls are made with a client from
 * CriaClienteSOAP, read by Le and judged by Aceito, and GravaLogIntegracao records results. The
 * send stores the protocols that the later searches and the cancellation need. Button handlers
 * turn exceptions into red log lines.
 */
#include "freight/multicte/U_MultiCTe.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "freight/multicte/U_MultiCTeMotivoCancelamento.h"
#include "freight/multicte/U_MultiCTe.sql.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/core/Utf8.h"
#include "platform/net/SoapDocumento.h"
#include "platform/net/contract/Serializador.h"
#include "platform/print/InteractivePolicy.h"
#include "platform/print/PrintSession.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Services.h"
#include "shell/GlobalArquivos.h"
#include "shell/GlobalSessao.h"
#include "tms/cargas/Cargas.h"
#include "tms/cte/CTe.h"
#include "tms/mdfe/MDFe.h"
#include "tms/nfe/NFe.h"

TF_MultiCTe* F_MultiCTe = nullptr;

namespace sql = U_MultiCTe_sql;
using net::contrato::Objeto;

namespace {

// The position is the service number URLServico takes: 0 loads, 1 NF-e, 2 CT-e, 3 MDF-e. Callers
// pass these numbers as literals, so reordering the table would send their calls to another
// service's address.
constexpr const char* kArquivos[] = {tms::cargas::kArquivoServico, tms::nfe::kArquivoServico,
                                     tms::cte::kArquivoServico, tms::mdfe::kArquivoServico};

std::string Numero(std::int64_t v) { return std::to_string(v); }

core::DecimalDigits Decimal(db::Field* f) { return core::DecimalDigitsOf(f->AsFloat()); }

// "<start>", a line break, the error and ")": how a builder's error reads.
std::string Envolve(const std::string& inicio, const std::string& texto) { return inicio + "\n" + texto + ")"; }

// The letter stored for a CT-e's situation at the tax authority, as the service names it.
std::string LetraCTe(const std::string& s) {
    // The letter "A" matters beyond display: B_LocalizaClick enables the CT-e buttons on it and
    // btnResolveNFeClick imports on it. A name not listed, an empty one included, ends as "P".
    // Several names share a letter, so the stored value cannot be turned back into the service's
    // name: "C" may stand for three of them.
    if (s == "Autorizada") return "A";
    if (s == "Cancelada" || s == "Inutilizada" || s == "AnuladoGerencialmente") return "C";
    if (s == "Denegada") return "G";
    if (s == "Rejeitada" || s == "Anulado") return "R";
    if (s == "Enviada") return "T";
    if (s == "EmDigitacao") return "I";
    return "P";
}

// A closed manifest (Encerrado) stays "A", so it can still be viewed and printed. The letters
// differ from the CT-e ones: a rejected manifest shares "D" with one still being typed, where
// LetraCTe gives "R" and "I".
std::string LetraMDFe(const std::string& s) {
    if (s == "Autorizado" || s == "Encerrado") return "A";
    if (s == "Cancelado") return "C";
    if (s == "EmDigitacao" || s == "Rejeicao") return "D";
    return "P";
}

// "E" is the fallback for whatever is neither cancelled nor rejected. btnResolveNFeClick looks for
// this letter on the load and, on finding it, asks about the cancellation again instead of working
// on the documents.
std::string LetraCancelamento(const std::string& s) {
    if (s == "Cancelada") return "C";
    if (s == "CancelamentoRejeitado") return "R";
    return "E";
}

// A date and time as the service writes it, in the system's format.
core::TDateTime DataDoServico(const std::string& texto) { return core::StrToDateTime(core::Trim(texto)); }

// The NF-e XML as the service takes it: each character of the stored text as a UTF-16
// code unit, low byte first, no byte-order mark.
std::string TextoParaStreamBody(const std::string& utf8) {
    // The loop header has no step because DecodeCodePoint itself moves pos past the character it
    // read. The result is raw bytes held in a string, not text, and may contain zero bytes.
    std::string bytes;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t c = core::DecodeCodePoint(utf8, pos);
        // A character above U+FFFF needs two code units. U+1F600 gives v = 0xF600, so the pair is
        // 0xD83D and 0xDE00, written low byte first as 3D D8 00 DE.
        if (c >= 0x10000) {
            const char32_t v = c - 0x10000;
            const char16_t altos[2] = {char16_t(0xD800 + (v >> 10)), char16_t(0xDC00 + (v & 0x3FF))};
            for (char16_t u : altos) bytes += char(u & 0xFF), bytes += char(u >> 8);
        } else {
            // Other characters take one unit of two bytes: "A" becomes 41 00 and "ç" (U+00E7)
            // becomes E7 00.
            bytes += char(c & 0xFF);
            bytes += char((c >> 8) & 0xFF);
        }
    }
    return bytes;
}

// A page of documents carries each one's XML and PDF as base64 text: its cap grows with the
// documents the page asked for, never below the client's own.
std::size_t LimitePagina(std::size_t limite, std::int32_t documentos) {
    // The allowance is 4 MiB a document: a page of 10 may bring 40 MiB. The inner max counts a
    // page of 0 or fewer as one document, which also keeps a negative count from turning into a
    // huge unsigned size.
    constexpr std::size_t kPorDocumento = std::size_t(4) << 20;
    return std::max(limite, std::size_t(std::max(documentos, 1)) * kPorDocumento);
}

// Creates the object in the loads service's registry. Objects for another service have to come
// from that service's own registry, as IntegraNotaFiscal does with the NF-e one.
std::unique_ptr<Objeto> Novo(const char* classe) { return Objeto::Novo(tms::cargas::Registro(), classe); }

// The arguments after the query are column names, since the recipient's columns carry a _DEST
// suffix and those of the sender and carrier do not. Values come from the query's current row, and
// the city object is handed over to the address.
std::unique_ptr<Objeto> Endereco(db::Query& q, const char* cidade, const char* ibge, const char* bairro,
                                 const char* cep, const char* ie, const char* logradouro, const char* numero) {
    auto local = Novo("Localidade2");
    local->DefineTexto("Descricao", q.FieldByName(cidade)->AsString());
    local->DefineInteiro("IBGE", q.FieldByName(ibge)->AsInteger());
    auto e = Novo("Endereco2");
    e->DefineTexto("Bairro", q.FieldByName(bairro)->AsString());
    e->DefineTexto("CEP", q.FieldByName(cep)->AsString());
    e->DefineObjeto("Cidade", std::move(local));
    e->DefineTexto("InscricaoEstadual", q.FieldByName(ie)->AsString());
    e->DefineTexto("Logradouro", q.FieldByName(logradouro)->AsString());
    e->DefineTexto("Numero", q.FieldByName(numero)->AsString());
    return e;
}

}  // namespace

// Fills the gaps in the caller's context after the components exist. Without an importer the
// shipped one is used, so ImportaCTe can call it with no null check; a certificate file given by
// the caller wins over the installation's setting. The time limit ends between 1 and 30 seconds: 0
// and 45 both become 30, while 10 stays.
TF_MultiCTe::TF_MultiCTe(ui::Component* AOwner, TContextoMultiCTe contexto)
    : TF_Single_Form5(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
    if (!contexto_.importacao) contexto_.importacao = freight::ImportacaoCTeDestaVersao();
    if (contexto_.http.arquivoAutoridades.empty()) {
        // A service behind a private authority names its certificate in the installation.
        ui::FileSettings instalacao;
        contexto_.http.arquivoAutoridades = core::Trim(instalacao.ReadString("MultiCTe", "Certificado"));
    }
    // The clerk waits on each call.
    if (contexto_.http.tempoLimiteSegundos <= 0 || contexto_.http.tempoLimiteSegundos > 30)
        contexto_.http.tempoLimiteSegundos = 30;
}

// Builds the window on a default context, so the constructor supplies the importer, the
// certificate setting and the time limit.
TF_MultiCTe* TF_MultiCTe::Exemplo(ui::Component* AOwner) { return new TF_MultiCTe(AOwner, {}); }

// Showing the window does the same full reload as the search button, so captions and enabled
// states match the stored load from the start.
void TF_MultiCTe::FormShow(ui::Component*) { B_LocalizaClick(); }

// ---- shell, connection and call log ---------------------------------------------------

void TF_MultiCTe::B_LocalizaClick(ui::Component*) {
    // The reload that the other handlers finish with. Each query is closed before its parameter is
    // set and opened again, which is how changes written by separate SQL statements become
    // visible. Q_Romaneio has to come first: its row supplies the company and the carrier for the
    // queries below.
    Q_Romaneio->Close();
    Q_Romaneio->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(contexto_.romaneio);
    Q_Romaneio->Open();
    Q_NotasFiscais->Close();
    Q_NotasFiscais->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(contexto_.romaneio);
    Q_NotasFiscais->Open();
    // With no such load there is no company to look up, so the remaining queries and the buttons
    // keep their previous state.
    if (Q_Romaneio->IsEmpty()) return;
    const std::int64_t empresa = Q_Romaneio->FieldByName("CODIGO_EMPRESA")->AsInteger();
    Q_DadosAPI->Close();
    Q_DadosAPI->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    Q_DadosAPI->Open();
    Q_Remetente->Close();
    Q_Remetente->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    Q_Remetente->Open();
    Q_Transportadora->Close();
    Q_Transportadora->ParamByName("SEQUENCIAL_TRANSPORTADORA")
        ->SetAsInteger(Q_Romaneio->FieldByName("SEQUENCIAL_TRANSPORTADORA")->AsInteger());
    Q_Transportadora->Open();
    // A stored situation means the service already knows the load. It switches the send button to
    // "Reenvia", a caption btnEnviarNFeClick reads back as its mode, and opens the way to
    // resolving and cancelling.
    const bool enviada = !Q_Romaneio->FieldByName("SITUACAO_CARGA_MULTICTE")->AsString().empty();
    btnEnviarNFe->SetCaption(enviada ? "Reenvia" : "Envia");
    btnResolveNFe->SetEnabled(enviada);
    btnCancelaNFe->SetEnabled(enviada);
    const bool cte = !Q_NotasFiscais->IsEmpty() && Q_NotasFiscais->FieldByName("CTE_SITUACAO")->AsString() == "A";
    btnVisualizaCTe->SetEnabled(cte);
    btnImprimeCTe->SetEnabled(cte);
    // The manifest belongs to the load and not to an NF-e, so its buttons depend on the load's
    // row.
    const bool mdfe = Q_Romaneio->FieldByName("MDFE_SITUACAO")->AsString() == "A";
    btnVisualizaMDFe->SetEnabled(mdfe);
    btnImprimeMDFe->SetEnabled(mdfe);
}

// Appends a line, bold unless it is black, and shows it while the caller is still working.
// ProcessMessages paints the window between service calls, and it also delivers queued events, so
// other handlers can run before this returns.
void TF_MultiCTe::exibirLog(const std::string& texto, ui::TColor cor) {
    RichProgresso->AppendLine(texto, cor, cor == ui::clBlack ? ui::FontStyles(0) : ui::FontStyles(ui::fsBold));
    if (RichProgresso->Showing() && RichProgresso->CanFocus()) RichProgresso->SetFocus();
    ui::Application->ProcessMessages();
}

// Joins the log's lines into plain text, each closed by a line break; the colours are dropped.
std::string TF_MultiCTe::TextoLog() const {
    std::string s;
    for (const auto& l : RichProgresso->LogLines()) s += l.text + "\n";
    return s;
}

void TF_MultiCTe::ValidaConfiguracaoAPI() {
    // Checks, before anything is sent, what the later calls take from Q_DadosAPI: the integration
    // id for the log, the branch code for GeraCarga and the token for the SOAP header. The first
    // one missing throws, so the clerk sees one problem at a time.
    exibirLog("Iniciando Validação das configurações da API.", ui::clBlack);
    // Normally B_LocalizaClick has opened this query already and its rows are used as they are; it
    // is opened here only when inactive.
    if (!Q_DadosAPI->Active()) {
        Q_DadosAPI->ParamByName("CODIGO_EMPRESA")->SetAsInteger(Q_Romaneio->FieldByName("CODIGO_EMPRESA")->AsInteger());
        Q_DadosAPI->Open();
    }
    // Written as not greater than 0, the test refuses zero and negative ids alike. The branch code
    // below is held to the same rule.
    if (!(Q_DadosAPI->FieldByName("ID_INTEGRACAO_API_MULTI_CTE")->AsInteger() > 0))
        throw core::Exception("Processo abortado! É necessário configurar a API de Integração Multi CTe.");
    if (!(Q_DadosAPI->FieldByName("CODIGO_FILIAL_INTEG_MULTI_CTE")->AsInteger() > 0))
        throw core::Exception("Processo abortado! É necessário configurar o Código Filial da Integração Multi CTe.");
    if (Q_DadosAPI->FieldByName("TOKEN")->AsString().empty())
        throw core::Exception("Processo abortado! É necessário configurar o Token de Integração Multi CTe na API " +
                              Q_DadosAPI->FieldByName("NOME")->AsString() + ".");
    exibirLog("Validação das configurações da API concluído.", ui::clGreen);
}

// tipo indexes kArquivos and must be 0 to 3; nothing here checks it. The slash is added here, so
// the configured URL is expected without one at its end.
std::string TF_MultiCTe::URLServico(int tipo) const {
    return Q_DadosAPI->FieldByName("URL")->AsString() + "/" + kArquivos[tipo];
}

bool TF_MultiCTe::Aceito(const std::string& operacao, std::int64_t codigo) {
    // Decides per operation which answer codes count as success. Code 0 passes for the XML upload
    // and the searches by load, but not for AdicionarCarga; 500 passes for AdicionarCarga,
    // EnviarArquivoXMLNFe and IntegrarNotasFiscais. Any other operation, such as the two
    // cancellation calls, needs 200 to 299. The name must match exactly, or the strict range
    // applies.
    const bool de200 = codigo >= 200 && codigo <= 299;
    const bool de0 = codigo >= 0 && codigo <= 299;
    if (operacao == "AdicionarCarga" || operacao == "IntegrarNotasFiscais") return de200 || codigo == 500;
    if (operacao == "EnviarArquivoXMLNFe") return de0 || codigo == 500;
    if (operacao == "BuscarSituacaoCarga" || operacao == "BuscarCTesPorCarga" || operacao == "BuscarMDFesPorCarga")
        return de0;
    return de200;
}

std::shared_ptr<net::ClienteSoapDocumento> TF_MultiCTe::CriaClienteSOAP(const net::contrato::Registro& unidade) {
    // Builds a client for one service, whose contract registry is unidade. Callers make a new one
    // for each call, which also gives the log a fresh pair of texts.
    net::OpcoesSoapDocumento o;
    o.versao = net::VersaoSoap::Soap12;
    // The token travels as configured; the copies kept for the log have it masked.
    o.cabecalhos = {{"Token", "Token", Q_DadosAPI->FieldByName("TOKEN")->AsString(), true}};
    // The two hooks keep the request and the answer in members of this window, where
    // GravaLogIntegracao picks them up. They capture this, so the client must not be used after
    // the window is gone.
    o.antesDeEnviar = [this](std::string_view, const std::string& pedido) { FXMLRequest = pedido; };
    o.depoisDeReceber = [this](std::string_view, const std::string& resposta) { FXMLResponse = resposta; };
    o.http = contexto_.http;
    // Emptied here so that a call failing before it sends or receives cannot be logged with the
    // previous call's texts. For the same reason a result has to be logged before the next client
    // is created.
    FXMLRequest.clear();
    FXMLResponse.clear();
    return std::make_shared<net::ClienteSoapDocumento>(unidade, std::move(o));
}

TF_MultiCTe::Resposta TF_MultiCTe::Le(std::unique_ptr<Objeto> envelope, const std::string& operacao) {
    // A missing envelope is an error of its own, separate from a refusal: it throws here, before
    // there is a code for Aceito to judge.
    if (!envelope) throw core::Exception("O serviço não devolveu a resposta de " + operacao + ".");
    Resposta r;
    // Code and message are copied out before the envelope is moved into the result; after the move
    // the local pointer is empty.
    r.codigo = envelope->Inteiro("CodigoMensagem");
    r.mensagem = envelope->Texto("Mensagem");
    r.envelope = std::move(envelope);
    return r;
}

std::string TF_MultiCTe::ErroCodigo(const Resposta& r) {
    return "Código Retorno: " + std::to_string(r.codigo) + " Mensagem: " + r.mensagem;
}

// An accepted answer without a message gets a standard one: code 200 and no text reads "200 -
// Integração realizada com sucesso!". A refusal keeps its own text, even an empty one, so 400
// gives "400 - ".
std::string TF_MultiCTe::MensagemDe(const Resposta& r, bool sucesso) {
    const std::string m = sucesso && r.mensagem.empty() ? "Integração realizada com sucesso!" : r.mensagem;
    return std::to_string(r.codigo) + " - " + m;
}

// Records one call, with its request and answer, under the operation and chave. Every standard
// exception is caught and shown in the window, because a log that cannot be written must not stop
// an operation the service has already carried out. Callers therefore get no sign of failure.
void TF_MultiCTe::GravaLogIntegracao(const std::string& operacao, const std::string& chave,
                                     const std::string& identificador, const std::string& mensagem, bool pendente) {
    try {
        auto recurso = NovaQuery(sql::RecursoLog);
        recurso->ParamByName("ID_INTEGRACAO_API")->SetAsInteger(Q_DadosAPI->FieldByName("ID_INTEGRACAO_API_MULTI_CTE")->AsInteger());
        recurso->ParamByName("NOME_RECURSO")->SetAsString(operacao);
        recurso->Open();
        // The operation has to be registered as a resource of this API. An unknown name gives id 0
        // and throws, which the handler below turns into the red line.
        const std::int64_t id = recurso->IsEmpty() ? 0 : recurso->FieldByName("ID_INTEGRACAO_RECURSO")->AsInteger();
        if (!(id > 0))
            throw core::Exception("Não foi possível gerar log do recurso:" + operacao +
                                  ". Verifique se está cadastrado no Console de Integração.");
        // Nothing of the token reaches the log, whatever the service echoed back.
        const std::string token = Q_DadosAPI->FieldByName("TOKEN")->AsString();
        // The lambda works on a copy, so FXMLRequest and FXMLResponse keep their text. An empty
        // token is skipped, as there is nothing to search for, and an empty text is stored as one
        // blank.
        auto semToken = [&token](std::string s) {
            if (!token.empty()) s = SubstituiTexto(s, token, "******");
            return s.empty() ? std::string(" ") : s;
        };
        // Looks for a log already open for the same key and resource. If there is one it is
        // updated, so repeated attempts share a row; otherwise a row is inserted, and only then is
        // a sequence number drawn. Both statements take the parameters bound below, so a parameter
        // added to one is needed in the other.
        auto aberto = NovaQuery(sql::LogAberto);
        aberto->ParamByName("CHAVE")->SetAsString(chave);
        aberto->ParamByName("ID_INTEGRACAO_RECURSO")->SetAsInteger(id);
        aberto->Open();
        const bool existe = aberto->FieldByName("QUANTOS")->AsInteger() > 0;
        auto grava = NovaQuery(existe ? sql::AtualizaLog : sql::InsereLog);
        if (!existe) grava->ParamByName("ID_INTEGRACAO_LOG")->SetAsInteger(ProximaSequencia("KORVA_MAT.SQ_INTEGRACAO_LOG"));
        grava->ParamByName("ID_INTEGRACAO_RECURSO")->SetAsInteger(id);
        grava->ParamByName("CHAVE")->SetAsString(chave);
        grava->ParamByName("IDENTIFICADOR")->SetAsString(identificador);
        // pendente sets two columns that must agree: the situation text here and
        // RESOLVE_INTEGRACAO below, 1 for pending and 0 for concluded.
        grava->ParamByName("SITUACAO")->SetAsString(pendente ? "Integração Pendente" : "Integração Concluída");
        grava->ParamByName("JSON_RETORNO")->SetAsMemo(semToken(FXMLResponse));
        grava->ParamByName("MENSAGEM_RETORNO")->SetAsMemo(semToken(mensagem));
        grava->ParamByName("RESOLVE_INTEGRACAO")->SetAsInteger(pendente ? 1 : 0);
        grava->ParamByName("JSON_ENVIO")->SetAsMemo(semToken(FXMLRequest));
        grava->ExecSQL();
    } catch (const std::exception& e) {
        exibirLog("", ui::clBlack);
        exibirLog("Erro na Geração do Log. (\n" + std::string(e.what()) + "\n)", ui::clRed);
    }
}

std::int64_t TF_MultiCTe::LinhaCarga(bool cria) {
    // Finds the load's Multi CTe row and returns its id. When there is none, cria decides: true
    // inserts one, false returns 0, which callers must treat as "no row".
    Q_RomaneioMultiCTe->Close();
    Q_RomaneioMultiCTe->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(contexto_.romaneio);
    Q_RomaneioMultiCTe->Open();
    if (!Q_RomaneioMultiCTe->IsEmpty()) return Q_RomaneioMultiCTe->FieldByName("ID_ROMANEIO_MULTICTE")->AsInteger();
    if (!cria) return 0;
    // After the insert Q_RomaneioMultiCTe still holds the empty result read above. The new id
    // comes from the sequence, so callers should use the returned value and not the query.
    const auto id = std::int64_t(ProximaSequencia("KORVA_VEN.SQ_ROMANEIO_MULTICTE"));
    auto i = NovaQuery(sql::InsereRomaneioMultiCTe);
    i->ParamByName("ID_ROMANEIO_MULTICTE")->SetAsInteger(id);
    i->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(contexto_.romaneio);
    i->ExecSQL();
    return id;
}

std::int64_t TF_MultiCTe::ProtocoloCarga() {
    // Called for its side effect: it reopens Q_RomaneioMultiCTe, so the protocol comes from the
    // table as it is now, including one written a moment ago by the send. No row gives 0, which
    // AtualizaSituacaoCarga takes as nothing to ask.
    LinhaCarga(false);
    return Q_RomaneioMultiCTe->IsEmpty() ? 0 : Q_RomaneioMultiCTe->FieldByName("PROTOCOLO_INTEGRACAO")->AsInteger();
}

std::int64_t TF_MultiCTe::LinhaItem(std::int64_t pedido, bool cria) {
    // The same find-or-create as LinhaCarga, for one order of the load. It uses its own query, so
    // the callers' loops over Q_NotasFiscais keep their place.
    Q_ItemMultiCTe->Close();
    Q_ItemMultiCTe->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(contexto_.romaneio);
    Q_ItemMultiCTe->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
    Q_ItemMultiCTe->Open();
    if (!Q_ItemMultiCTe->IsEmpty()) return Q_ItemMultiCTe->FieldByName("ID_ITEM_MULTICTE")->AsInteger();
    if (!cria) return 0;
    const auto id = std::int64_t(ProximaSequencia("KORVA_VEN.SQ_ITEM_MULTICTE"));
    auto i = NovaQuery(sql::InsereItemMultiCTe);
    i->ParamByName("ID_ITEM_MULTICTE")->SetAsInteger(id);
    i->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(contexto_.romaneio);
    i->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
    i->ExecSQL();
    return id;
}

void TF_MultiCTe::AtualizaSituacaoCarga(std::int64_t protocolo) {
    // No protocol, no load at the service: whatever it answered for 0 would start a live
    // row that offers to resend, resolve and cancel a load that does not exist.
    if (protocolo <= 0) return;
    try {
        // This call writes no integration log, and its errors end in the empty handler below:
        // refreshing the situation is an extra at the end of the button handlers and must not hide
        // their result.
        auto cargas = tms::cargas::GetICargas(false, URLServico(0), CriaClienteSOAP(tms::cargas::Registro()));
        auto p = Novo("Protocolos4");
        p->DefineInteiro("protocoloIntegracaoCarga", protocolo);
        const Resposta r = Le(cargas->BuscarSituacaoCarga(std::move(p)), "BuscarSituacaoCarga");
        // A refused answer, one without the object, and an empty list or empty first entry all
        // leave the stored situation alone. Of a longer list only the first entry is used.
        if (!Aceito("BuscarSituacaoCarga", r.codigo) || !r.envelope->Presente("Objeto")) return;
        const auto& itens = r.envelope->ItensDe("Objeto");
        if (itens.empty() || !itens.front().objeto) return;
        const std::string situacao = itens.front().objeto->Enum("SituacaoCarga");
        // A cancelled (or annulled) load is history: its situation starts no live row of the
        // load list.
        const bool historia = situacao == "Cancelada" || situacao == "Anulada";
        // A live situation creates the row if needed; a cancelled or annulled one only updates a
        // row that is already there. So 0 can come back just in the second case, and then nothing
        // is written.
        const std::int64_t linha = LinhaCarga(!historia);
        if (linha == 0) return;
        auto g = NovaQuery(sql::GravaSituacaoCarga);
        g->ParamByName("SITUACAO_CARGA_MULTICTE")->SetAsString(situacao);
        g->ParamByName("ID_ROMANEIO_MULTICTE")->SetAsInteger(linha);
        g->ExecSQL();
    } catch (const std::exception&) {
        // The stored situation stays as it was.
    }
}

// ---- the send -------------------------------------------------------------------------

void TF_MultiCTe::ValidaSituacaoNotas() {
    // Runs through all the NF-e before the first is sent, so a bad one stops the load while the
    // service still has nothing from this attempt. The cursor ends past the last row, and the send
    // loops start again with First.
    exibirLog("Realizando validação da situação das NFe(s).", ui::clBlack);
    for (Q_NotasFiscais->First(); !Q_NotasFiscais->Eof(); Q_NotasFiscais->Next()) {
        const std::string s = Q_NotasFiscais->FieldByName("SITUACAO")->AsString();
        // These four situations abort the send. A letter outside them passes here without being
        // sent for that reason: btnEnviarNFeClick takes only "A" and "T" and steps over the rest,
        // such as a cancelled NF-e.
        if (s == "P" || s == "V" || s == "I" || s == "D")
            throw core::Exception("Existe(m) Nota(s) com a situação \"" +
                                  Q_NotasFiscais->FieldByName("SITUACAO_NOTA")->AsString() +
                                  "\". Para o envio do Multi CTe todas as notas deverão estar com a situação "
                                  "\"Autorizada\".");
    }
    exibirLog("Validação da situação das NFe(s) concluída.", ui::clGreen);
}

std::unique_ptr<Objeto> TF_MultiCTe::GeraDestinatario() {
    try {
        // Takes the recipient from the current row of Q_NotasFiscais, which the send loop
        // positions. Any error is rethrown with a text naming this part of the load, so the log
        // line tells which record to correct.
        db::Query& q = *Q_NotasFiscais;
        auto p = Novo("Pessoa2");
        p->DefineTexto("CPFCNPJ", q.FieldByName("CNPJ_CPF_DEST")->AsString());
        const std::string tipo = q.FieldByName("TIPO_DEST")->AsString();
        // The first letter decides two elements. "F" gives a natural person and "J" or an empty
        // type a legal one, both domestic; another letter, "E" say, marks a foreign client and
        // still goes as Juridica.
        const char t = tipo.empty() ? 'J' : tipo[0];
        p->DefineBooleano("ClienteExterior", t != 'F' && t != 'J');
        p->DefineInteiro("CodigoAtividade", q.FieldByName("CODIGO_ATIVIDADE_DEST")->AsInteger());
        p->DefineObjeto("Endereco", Endereco(q, "MUNICIPIO_DEST", "CODIGO_MUNICIPIO_DEST", "BAIRRO_DEST", "CEP_DEST",
                                             "INSCRICAO_ESTADUAL_DEST", "LOGRADOURO_DEST", "NUMERO_DEST"));
        p->DefineTexto("NumeroCartaoCIOT", q.FieldByName("NUMERO_CARTAO_CIOT_DEST")->AsString());
        p->DefineTexto("RGIE", q.FieldByName("INSCRICAO_ESTADUAL_DEST")->AsString());
        p->DefineTexto("RazaoSocial", q.FieldByName("NOME_DEST")->AsString());
        p->DefineEnum("TipoPessoa", t == 'F' ? "Fisica" : "Juridica");
        return p;
    } catch (const std::exception& e) {
        throw core::Exception(Envolve("Erro na geração do Destinatário. (", e.what()));
    }
}

std::unique_ptr<Objeto> TF_MultiCTe::GeraRemetente() {
    try {
        // The sender is the company itself, read from the row B_LocalizaClick loaded for the
        // load's company. Unlike the recipient, it asks the service to update the stored address.
        db::Query& q = *Q_Remetente;
        auto p = Novo("Pessoa2");
        p->DefineBooleano("AtualizarEnderecoPessoa", true);
        p->DefineTexto("CPFCNPJ", q.FieldByName("CNPJ_CPF")->AsString());
        p->DefineInteiro("CodigoAtividade", q.FieldByName("CODIGO_ATIVIDADE")->AsInteger());
        p->DefineObjeto("Endereco", Endereco(q, "CIDADE", "CODIGO_MUNICIPIO_IBGE", "BAIRRO", "CEP", "INSCRICAO_ESTADUAL",
                                             "ENDERECO", "NUMERO"));
        p->DefineTexto("NomeFantasia", q.FieldByName("NOME_FANTASIA")->AsString());
        p->DefineTexto("NumeroCartaoCIOT", q.FieldByName("NUMERO_CARTAO_CIOT")->AsString());
        p->DefineTexto("RGIE", q.FieldByName("INSCRICAO_ESTADUAL")->AsString());
        p->DefineTexto("RazaoSocial", q.FieldByName("RAZAO_SOCIAL")->AsString());
        const std::string tipo = q.FieldByName("TIPO_PESSOA")->AsString();
        // Only a type starting with "J" goes as Juridica here; an empty one goes as Fisica, the
        // reverse of the default in GeraDestinatario.
        p->DefineEnum("TipoPessoa", !tipo.empty() && tipo[0] == 'J' ? "Juridica" : "Fisica");
        return p;
    } catch (const std::exception& e) {
        throw core::Exception(Envolve("Erro na geração do Remetente. (", e.what()));
    }
}

std::unique_ptr<Objeto> TF_MultiCTe::GeraTransportadora() {
    try {
        db::Query& q = *Q_Transportadora;
        // The query is inactive if the reload stopped early and empty if the load names no known
        // carrier. The check stands inside the try so that its message gets the same wrapping as
        // the other errors of this part.
        if (!q.Active() || q.IsEmpty()) throw core::Exception("Transportadora não informada ou não localizada.");
        auto t = Novo("Empresa3");
        t->DefineTexto("CNPJ", q.FieldByName("CNPJ_CPF")->AsString());
        t->DefineObjeto("Endereco", Endereco(q, "CIDADE", "CODIGO_MUNICIPIO_IBGE", "BAIRRO", "CEP", "INSCRICAO_ESTADUAL",
                                             "ENDERECO", "NUMERO"));
        t->DefineBooleano("LiberacaoParaPagamentoAutomatico", q.FieldByName("LIBERACAO_PAGAMENTO")->AsInteger() == 1);
        t->DefineTexto("NomeFantasia", q.FieldByName("NOME_FANTASIA")->AsString());
        t->DefineTexto("RNTRC", q.FieldByName("RNTRC")->AsString());
        t->DefineTexto("RazaoSocial", q.FieldByName("RAZAO_SOCIAL")->AsString());
        return t;
    } catch (const std::exception& e) {
        throw core::Exception(Envolve("Erro na geração do Transportadora. (", e.what()));
    }
}

std::unique_ptr<Objeto> TF_MultiCTe::GeraVeiculo() {
    try {
        // Builds one vehicle from the current row of Q_Veiculo, whether tractor or trailer;
        // GeraCarga walks the rows and decides which is which.
        db::Query& q = *Q_Veiculo;
        // The stored codes are positions in these two tables, so the order of the names is part of
        // the data's meaning and a new one may only go at the end. The divisors 7 and 8 further
        // down are the table sizes and must grow with them.
        static const char* const kRodados[] = {"NaoAplicavel", "Truck", "Toco", "CavaloMecanico", "VAN", "Utilitario",
                                               "Outros"};
        static const char* const kCarrocerias[] = {"NaoAplicavel", "Aberta",     "FechadaBau", "Graneleira",
                                                   "PortaContainer", "Utilitario", "Sider",      "Todos"};
        auto modelo = Novo("ModeloVeicular2");
        modelo->DefineTexto("CodigoIntegracao", q.FieldByName("CODIGO_MODELO_VEICULAR")->AsString());
        modelo->DefineTexto("Descricao", q.FieldByName("DESCRICAO_MODELO_VEICULAR")->AsString());
        modelo->DefineEnum("TipoModeloVeicular",
                           q.FieldByName("TIPO_MODELO_VEICULAR_CARGA")->AsInteger() == 4 ? "Tracao" : "Reboque");
        auto v = Novo("Veiculo4");
        v->DefineBooleano("Ativo", true);
        // The cast drops the fraction: a capacity of 12500.9 goes as 12500.
        v->DefineInteiro("CapacidadeKG", std::int64_t(q.FieldByName("CAPACIDADE_CARGA")->AsFloat()));
        v->DefineObjeto("ModeloVeicular", std::move(modelo));
        v->DefineTexto("Placa", q.FieldByName("PLACA_VEICULO")->AsString());
        v->DefineTexto("RNTC", q.FieldByName("RNTRC")->AsString());
        v->DefineTexto("Renavam", q.FieldByName("RENAVAM")->AsString());
        // The remainder wraps a code past the end of the table: 9 reads entry 1, "Aberta".
        v->DefineEnum("TipoCarroceria", kCarrocerias[q.FieldByName("TIPO_CARROCERIA")->AsInteger() % 8]);
        // Ownership comes from the load's transport type and not from the vehicle's row, so the
        // vehicles of one load all go with the same value.
        v->DefineEnum("TipoPropriedadeVeiculo",
                      Q_Romaneio->FieldByName("TIPO_TRANSPORTE")->AsInteger() == 0 ? "Proprio" : "Terceiros");
        v->DefineEnum("TipoRodado", kRodados[q.FieldByName("TIPO_RODADO")->AsInteger() % 7]);
        v->DefineEnum("TipoVeiculo", q.FieldByName("TIPO_VEICULO")->AsInteger() == 0 ? "Tracao" : "Reboque");
        v->DefineTexto("UF", q.FieldByName("UF_PLACA")->AsString());
        return v;
    } catch (const std::exception& e) {
        throw core::Exception(Envolve("Erro na geração do Veiculo. (", e.what()));
    }
}

std::unique_ptr<Objeto> TF_MultiCTe::GeraCarga(bool fechar) {
    // Builds the whole load message for one NF-e, the current row of Q_NotasFiscais. The other
    // queries it walks, items and vehicles, are reopened here on each call, while sender, carrier
    // and load header come from the last reload. An exception from any part leaves nothing sent,
    // as the message is posted only once it is complete.
    db::Query& n = *Q_NotasFiscais;
    auto c = Novo("CargaIntegracao2");
    c->DefineObjeto("Destinatario", GeraDestinatario());
    c->DefineDecimal("Distancia", Decimal(n.FieldByName("TOTAL_KM")));
    c->DefineBooleano("FecharCargaAutomaticamente", fechar);
    auto filial = Novo("Filial4");
    filial->DefineTexto("CodigoIntegracao", Numero(Q_DadosAPI->FieldByName("CODIGO_FILIAL_INTEG_MULTI_CTE")->AsInteger()));
    c->DefineObjeto("Filial", std::move(filial));
    // The driver list is sent only when the row has a driver's name; without one the element is
    // left undefined and not sent as an empty driver.
    if (!n.FieldByName("NOME_MOTORISTA")->AsString().empty()) {
        auto m = Novo("Motorista6");
        m->DefineTexto("CPF", n.FieldByName("CPF_MOTORISTA")->AsString());
        std::vector<net::contrato::Valor> motoristas;
        motoristas.push_back(net::contrato::DeObjeto(std::move(m)));
        c->DefineItens("Motoristas", std::move(motoristas));
    }
    // Each NF-e goes in a message of its own, and the load number is what they share: it is the
    // romaneio, while the order number changes from one message to the next.
    c->DefineTexto("NumeroCarga", Numero(n.FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger()));
    c->DefineTexto("NumeroPedidoEmbarcador", Numero(n.FieldByName("SEQUENCIAL_PEDIDO")->AsInteger()));
    c->DefineInteiro("OrdemEntrega", n.FieldByName("ORDEM_CARREGAMENTO")->AsInteger());
    c->DefineDecimal("PesoBruto", Decimal(n.FieldByName("PESO_BRUTO")));
    // An NF-e without its net weight sends none, not a weight of 0.
    if (!n.FieldByName("PESO_LIQUIDO")->IsNull()) c->DefineDecimal("PesoLiquido", Decimal(n.FieldByName("PESO_LIQUIDO")));

    // The products, once per sales product of each item's material; the cargo type is the
    // last item's: chilled or frozen when all its products are, else mixed.
    Q_ItensNotaFiscal->Close();
    Q_ItensNotaFiscal->ParamByName("ID_NOTA_FISCAL")->SetAsInteger(n.FieldByName("ID_NOTA_FISCAL")->AsInteger());
    Q_ItensNotaFiscal->Open();
    std::vector<net::contrato::Valor> produtos;
    std::int64_t ultimoItem = 0;
    int linhas = 0, resfriados = 0, congelados = 0;
    // The reference is declared in the loop header because i.Next() is the step. The query was
    // just opened, so it stands on its first row.
    for (db::Query& i = *Q_ItensNotaFiscal; !i.Eof(); i.Next()) {
        auto p = Novo("Produto3");
        p->DefineDecimal("Altura", {});
        p->DefineTexto("CodigoGrupoProduto", i.FieldByName("CODIGO_GRUPO")->AsString());
        p->DefineTexto("CodigoProduto", i.FieldByName("CODIGO_PRODUTO")->AsString());
        p->DefineTexto("DescricaoGrupoProduto", i.FieldByName("DESCRICAO_GRUPO")->AsString());
        p->DefineTexto("DescricaoProduto", i.FieldByName("DESCRICAO")->AsString());
        p->DefineDecimal("Largura", {});
        p->DefineDecimal("MetroCubito", {});
        p->DefineDecimal("PesoLiquidoUnitario", Decimal(i.FieldByName("PESO_LIQUIDO")));
        p->DefineDecimal("PesoUnitario", Decimal(i.FieldByName("PESO_BRUTO")));
        p->DefineItens("ProdutoLotes", {});
        p->DefineDecimal("Quantidade", Decimal(i.FieldByName("QUANTIDADE")));
        p->DefineTexto("UnidadeMedida", i.FieldByName("UNIDADE_MEDIDA")->AsString());
        p->DefineDecimal("ValorUnitario", Decimal(i.FieldByName("VALOR_UNITARIO")));
        produtos.push_back(net::contrato::DeObjeto(std::move(p)));
        const std::int64_t item = i.FieldByName("ID_ITEM_NOTA")->AsInteger();
        // A new item id restarts the three counters, so after the loop they describe the last item
        // alone. This relies on an item's rows coming together. With item 10 having one chilled
        // and one frozen row and item 11 two chilled ones, the counters end as 2, 2 and 0.
        if (item != ultimoItem) ultimoItem = item, linhas = resfriados = congelados = 0;
        ++linhas;
        // The comparison adds 1 or 0. A product that is neither chilled nor frozen raises linhas
        // alone, which is enough to make the cargo mixed.
        resfriados += i.FieldByName("CONSERVACAO")->AsString() == "RESFRIADO";
        congelados += i.FieldByName("CONSERVACAO")->AsString() == "CONGELADO";
    }
    c->DefineItens("Produtos", std::move(produtos));
    c->DefineObjeto("Remetente", GeraRemetente());
    auto tipoCarga = Novo("TipoCargaEmbarcador2");
    // Counts of 2, 2 and 0 give code "1", RESFRIADO; 2, 1 and 1 give "3", MISTA. The test for
    // linhas is needed because with no rows all counters are 0 and equal, and an NF-e without
    // items would pass for chilled.
    if (linhas > 0) {
        const bool r = resfriados == linhas, g = congelados == linhas;
        tipoCarga->DefineTexto("CodigoIntegracao", r ? "1" : g ? "2" : "3");
        tipoCarga->DefineTexto("Descricao", r ? "RESFRIADO" : g ? "CONGELADO" : "MISTA");
    } else {
        tipoCarga->DefineTexto("CodigoIntegracao", "");
        tipoCarga->DefineTexto("Descricao", "");
    }
    c->DefineObjeto("TipoCargaEmbarcador", std::move(tipoCarga));
    auto operacao = Novo("TipoOperacao2");
    operacao->DefineTexto("CodigoIntegracao", Q_Romaneio->FieldByName("TIPO_OPERACAO")->AsString());
    operacao->DefineTexto("Descricao", Q_Romaneio->FieldByName("DESCRICAO_TIPO_OPERACAO")->AsString());
    c->DefineObjeto("TipoOperacao", std::move(operacao));
    c->DefineEnum("TipoPagamento", "Pago");
    c->DefineEnum("TipoTomador", "Remetente");
    c->DefineObjeto("TransportadoraEmitente", GeraTransportadora());

    // The vehicle carries its trailers and the model of the last of them.
    Q_Veiculo->Close();
    Q_Veiculo->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(contexto_.romaneio);
    Q_Veiculo->Open();
    std::unique_ptr<Objeto> veiculo;
    std::vector<net::contrato::Valor> reboques;
    // The row with ORDEM 1 is the vehicle and the others are its trailers. The vehicle's row has
    // to come first for the trailers' models to reach it. If there is no such row the load goes
    // without a vehicle, and the trailers are dropped with it.
    for (; !Q_Veiculo->Eof(); Q_Veiculo->Next()) {
        auto v = GeraVeiculo();
        if (Q_Veiculo->FieldByName("ORDEM")->AsInteger() == 1) {
            veiculo = std::move(v);
            continue;
        }
        if (veiculo) {
            // Each trailer overwrites the vehicle's model, so with ORDEM 1, 2 and 3 the model of 3
            // remains. The values are copied before v is moved into the list below; after that v
            // is empty.
            Objeto* seu = veiculo->Filho("ModeloVeicular");
            const Objeto* deste = v->Filho("ModeloVeicular");
            seu->DefineTexto("CodigoIntegracao", deste->Texto("CodigoIntegracao"));
            seu->DefineTexto("Descricao", deste->Texto("Descricao"));
            seu->DefineEnum("TipoModeloVeicular", deste->Enum("TipoModeloVeicular"));
        }
        reboques.push_back(net::contrato::DeObjeto(std::move(v)));
    }
    if (veiculo) {
        try {
            // The load's own model carries just the code. It is read after the loop, so it is the
            // last trailer's code, or the vehicle's own when there are no trailers.
            auto modelo = Novo("ModeloVeicular2");
            modelo->DefineTexto("CodigoIntegracao", veiculo->Filho("ModeloVeicular")->Texto("CodigoIntegracao"));
            c->DefineObjeto("ModeloVeicular", std::move(modelo));
        } catch (const std::exception&) {
            // The load goes without the model.
        }
        // The trailers are attached before the vehicle is moved into the load, because from then
        // on the load owns it and this pointer is empty.
        veiculo->DefineItens("Reboques", std::move(reboques));
        c->DefineObjeto("Veiculo", std::move(veiculo));
    }
    return c;
}

void TF_MultiCTe::btnEnviarNFeClick(ui::Component*) {
    // Sends the load NF-e by NF-e and stores the protocols each answer brings. The first error
    // ends the loop; NF-e accepted before it keep what was stored for them, as nothing here undoes
    // it.
    RichProgresso->ClearLog();
    // The mode is read from the caption that B_LocalizaClick set, so a change to that text must be
    // made in both places.
    const bool reenvio = btnEnviarNFe->Caption() == "Reenvia";
    const std::string tipo = reenvio ? "reenvio" : "envio";
    try {
        ValidaConfiguracaoAPI();
        exibirLog("Iniciando o Envio da Carga.", ui::clBlack);
        ValidaSituacaoNotas();
        // The countdown starts at the sendable NF-e not yet tied to the load: the row that meets
        // 1 closes it. A cancelled NF-e is no part of the load, so it is not counted either:
        // counted, it would keep the load from ever closing.
        int contagem = 0;
        for (Q_NotasFiscais->First(); !Q_NotasFiscais->Eof(); Q_NotasFiscais->Next()) {
            const std::string s = Q_NotasFiscais->FieldByName("SITUACAO")->AsString();
            if (s == "A" || s == "T") contagem += 1 - int(Q_NotasFiscais->FieldByName("INTEGRADO")->AsInteger());
        }
        LinhaCarga(false);
        for (Q_NotasFiscais->First(); !Q_NotasFiscais->Eof(); Q_NotasFiscais->Next()) {
            db::Query& n = *Q_NotasFiscais;
            const std::string situacao = n.FieldByName("SITUACAO")->AsString();
            if (situacao != "A" && situacao != "T") continue;
            // A first send takes the NF-e not yet integrated; a resend posts the integrated ones
            // again too.
            if (n.FieldByName("INTEGRADO")->AsInteger() == 0 || reenvio) {
                const std::string numero = n.FieldByName("NUMERO_DOCUMENTO")->AsString();
                const std::int64_t pedido = n.FieldByName("SEQUENCIAL_PEDIDO")->AsInteger();
                const std::string chave = n.FieldByName("ID_NOTA_FISCAL")->AsString();
                auto cargas = tms::cargas::GetICargas(false, URLServico(0), CriaClienteSOAP(tms::cargas::Registro()));
                exibirLog("Preparando o " + tipo + " da NFe: " + numero, ui::clBlack);
                // With three NF-e, none integrated, the count goes 3, 2, 1 and the third is sent
                // with fechar true, which asks the service to close the load.
                const bool fechar = contagem == 1;
                const Resposta r = Le(cargas->AdicionarCarga(GeraCarga(fechar)), "AdicionarCarga");
                const std::string ident =
                    "Adicionar Cargar: Romaneio(" + Numero(contexto_.romaneio) + ") Nota Fiscal (" + numero;
                // A refusal is logged as pending before the throw, while FXMLRequest and
                // FXMLResponse still hold this call's texts. The closing parenthesis missing from
                // ident is added by each of the two branches.
                if (!Aceito("AdicionarCarga", r.codigo)) {
                    GravaLogIntegracao("AdicionarCarga", chave, ident + ") )", MensagemDe(r, false), true);
                    throw core::Exception(ErroCodigo(r));
                }
                // An accepted answer may come without its object; both protocols are then 0 and
                // are stored as such.
                const Objeto* protocolos = r.Objeto();
                const std::int64_t pPedido = protocolos ? protocolos->Inteiro("protocoloIntegracaoPedido") : 0;
                const std::int64_t pCarga = protocolos ? protocolos->Inteiro("protocoloIntegracaoCarga") : 0;
                exibirLog("NFe: " + numero + " adicionada a carga com sucesso!", ui::clGreen);
                exibirLog("", ui::clBlack);
                GravaLogIntegracao("AdicionarCarga", chave, ident + ") Protocolo Integracao (" + Numero(pPedido) + ")",
                                   MensagemDe(r, true), false);
                // The protocols are kept on the order's item row, created here if needed.
                // btnResolveNFeClick reads them from there to tie the XML to the order, and the
                // fetched CT-e find their row by the order's protocol.
                auto item = NovaQuery(sql::GravaProtocolosItem);
                item->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
                item->ParamByName("PROTOCOLO_INTEGRACAO")->SetAsInteger(pPedido);
                item->ParamByName("PROTOCOLO_INTEGRACAO_CARGA")->SetAsInteger(pCarga);
                item->ParamByName("ID_ITEM_MULTICTE")->SetAsInteger(LinhaItem(pedido, true));
                item->ExecSQL();
                // The load's own row gets its protocol only with the closing NF-e. Until then
                // ProtocoloCarga may find none, and the refresh after the loop does nothing.
                if (fechar) {
                    auto carga = NovaQuery(sql::GravaProtocoloCarga);
                    carga->ParamByName("PROTOCOLO_INTEGRACAO")->SetAsInteger(pCarga);
                    carga->ParamByName("ID_ROMANEIO_MULTICTE")->SetAsInteger(LinhaCarga(true));
                    carga->ExecSQL();
                }
            }
            --contagem;
        }
    } catch (const std::exception& e) {
        exibirLog("", ui::clBlack);
        exibirLog("Erro no " + tipo + " da Carga. (\n" + e.what() + ")", ui::clRed);
    }
    // Runs after a failure as well, since some NF-e may have reached the service by then. The
    // situation is stored before the reload, which derives the caption and the enabled buttons
    // from it.
    AtualizaSituacaoCarga(ProtocoloCarga());
    B_LocalizaClick();
}

std::string TF_MultiCTe::EnviaXMLNFe(std::int64_t pedido, std::int64_t idNotaFiscal) {
    // Uploads the stored XML of one NF-e and returns the token the service gives for it, which
    // IntegraNotaFiscal needs next. A missing row and an empty file get the same error; for a
    // missing row the number in the message is blank.
    auto a = NovaQuery(sql::ArquivoNFe);
    a->ParamByName("ID_NOTA_FISCAL")->SetAsInteger(idNotaFiscal);
    a->Open();
    const std::string numero = a->IsEmpty() ? std::string() : a->FieldByName("NUMERO_DOCUMENTO")->AsString();
    const std::string xml = a->IsEmpty() ? std::string() : a->FieldByName("ARQUIVO_NFE")->AsString();
    if (xml.empty()) throw core::Exception("Não encontrado o Arquivo XML para a NFe: " + numero);
    auto nfe = tms::nfe::GetINFe(false, URLServico(1), CriaClienteSOAP(tms::nfe::Registro()));
    const Resposta r = Le(nfe->EnviarArquivoXMLNFe(TextoParaStreamBody(xml)), "EnviarArquivoXMLNFe");
    const std::string token = r.envelope->Texto("Objeto");
    const std::string ident =
        "EnviarArquivoXMLNFe: Romaneio(" + Numero(contexto_.romaneio) + ") Nota Fiscal(" + numero + ")";
    // Code 500 hands back the token found in the answer at once, with no log entry and nothing
    // stored, and the caller goes on to integrate with it. The test must stay ahead of Aceito,
    // which also accepts 500 and would lead on to the steps below.
    if (r.codigo == 500) return token;
    if (!Aceito("EnviarArquivoXMLNFe", r.codigo)) {
        GravaLogIntegracao("EnviarArquivoXMLNFe", std::to_string(idNotaFiscal), ident, MensagemDe(r, false), true);
        throw core::Exception(ErroCodigo(r));
    }
    GravaLogIntegracao("EnviarArquivoXMLNFe", std::to_string(idNotaFiscal), ident, MensagemDe(r, true), false);
    exibirLog("Envio do XML da NFe: " + numero + " realizado com sucesso!", ui::clGreen);
    // The token is also kept on the order's item row, which is created if the order has none.
    auto g = NovaQuery(sql::GravaTokenItem);
    g->ParamByName("TOKEN_NF")->SetAsString(token);
    g->ParamByName("ID_ITEM_MULTICTE")->SetAsInteger(LinhaItem(pedido, true));
    g->ExecSQL();
    return token;
}

void TF_MultiCTe::IntegraNotaFiscal(std::int64_t protocoloCarga, std::int64_t protocoloPedido, const std::string& token,
                                    std::int64_t pedido) {
    // Second half of the upload: it ties the token from EnviaXMLNFe to the load and order
    // protocols that AdicionarCarga returned.
    auto nfe = tms::nfe::GetINFe(false, URLServico(1), CriaClienteSOAP(tms::nfe::Registro()));
    auto protocolos = Objeto::Novo(tms::nfe::Registro(), "Protocolos4");
    protocolos->DefineInteiro("protocoloIntegracaoCarga", protocoloCarga);
    protocolos->DefineInteiro("protocoloIntegracaoPedido", protocoloPedido);
    auto t = Objeto::Novo(tms::nfe::Registro(), "TokenNF2");
    t->DefineEnum("TipoNotaFiscalIntegrada", "Faturamento");
    t->DefineTexto("Token", token);
    // The operation takes a list of tokens; here it always holds one, since each NF-e is
    // integrated in its own call.
    std::vector<net::contrato::Valor> tokens;
    tokens.push_back(net::contrato::DeObjeto(std::move(t)));
    const Resposta r = Le(nfe->IntegrarNotasFiscais(std::move(protocolos), std::move(tokens)), "IntegrarNotasFiscais");
    const std::string ident = "IntegrarNotasFiscais: Romaneio(" + Numero(contexto_.romaneio) + ") Pedido(" +
                              Numero(pedido) + ") Protocolo Integracao (" + Numero(protocoloPedido) + ")";
    const bool aceito = Aceito("IntegrarNotasFiscais", r.codigo);
    // This operation's failures are recorded as concluded: the next upload tries anew.
    GravaLogIntegracao("IntegrarNotasFiscais", Numero(pedido), ident, MensagemDe(r, aceito), false);
    if (!aceito) throw core::Exception(ErroCodigo(r));
    exibirLog("Token NFe integrado com sucesso!", ui::clGreen);
    // Reached only after acceptance. This mark is what makes the next resolve skip the NF-e and a
    // first send leave it out, so it must not be set before the service has agreed.
    auto g = NovaQuery(sql::GravaIntegradoItem);
    g->ParamByName("ID_ITEM_MULTICTE")->SetAsInteger(LinhaItem(pedido, true));
    g->ExecSQL();
}

int TF_MultiCTe::QuantidadeSelecionados() const {
    // Counts the marked rows among those the grid displays. ExibePDF uses it to tell "nothing
    // marked" from "marked, but no PDF".
    int n = 0;
    for (db::Bookmark b : cxGridNotasFiscais->DisplayRows())
        cxGridNotasFiscais->ReadRecord(b, [&] { n += Q_NotasFiscais->FieldByName("SEL")->AsInteger() == 1; });
    return n;
}

void TF_MultiCTe::MarcaNotas(int valor) {
    // The query is reopened before the rows are listed, because the bookmarks used below have to
    // belong to the rows now loaded. Marks are posted to the query row by row.
    Q_NotasFiscais->Close();
    Q_NotasFiscais->Open();
    const std::vector<db::Bookmark> linhas = cxGridNotasFiscais->DisplayRows();
    std::size_t quantos = linhas.size();
    Q_NotasFiscais->DisableControls();
    // The destructor turns the controls back on even when Edit or Post throws; otherwise the grid
    // would stay disconnected from its data.
    struct Reativa {
        db::Query* q;
        ~Reativa() { q->EnableControls(); }
    } reativa{Q_NotasFiscais};
    auto marca = [this](db::Bookmark b, int v) {
        Q_NotasFiscais->GotoBookmark(b);
        Q_NotasFiscais->Edit();
        Q_NotasFiscais->FieldByName("SEL")->SetAsInteger(v);
        Q_NotasFiscais->Post();
    };
    // The question comes up only when marking more than 50 rows. With 120 rows, Yes marks the
    // first 50 in display order and No marks all 120; clearing never asks.
    if (valor == 1 && linhas.size() > 50 &&
        ui::MessageDlgCaption("Atenção", "Deseja selecionar apenas as 50 primeiras NFe´s ?", ui::mtConfirmation,
                              {ui::mbYes, ui::mbNo}, ui::mbYes) == ui::mrYes) {
        // Clears the mark on the sendable NF-e before the first 50 are marked, so that rows beyond
        // the fiftieth do not remain selected.
        for (db::Bookmark b : linhas) {
            Q_NotasFiscais->GotoBookmark(b);
            const std::string s = Q_NotasFiscais->FieldByName("SITUACAO")->AsString();
            if (s == "A" || s == "T") marca(b, 0);
        }
        quantos = 50;
    }
    // quantos is either the full size or 50, and 50 is set only when there are more rows than
    // that, so the index stays inside linhas.
    for (std::size_t i = 0; i < quantos; ++i) marca(linhas[i], valor);
    Q_NotasFiscais->First();
}

// Both buttons share MarcaNotas: 1 marks and may ask about the limit, 0 clears every displayed
// row.
void TF_MultiCTe::b_SelecionarTodosClick(ui::Component*) { MarcaNotas(1); }
void TF_MultiCTe::b_DesmarcarTodosClick(ui::Component*) { MarcaNotas(0); }

void TF_MultiCTe::b_InverterSelecaoClick(ui::Component*) {
    // Flips the displayed rows one by one, without the reload and the question that MarcaNotas
    // has. Any value other than 1 counts as unmarked and becomes 1.
    Q_NotasFiscais->DisableControls();
    for (db::Bookmark b : cxGridNotasFiscais->DisplayRows()) {
        Q_NotasFiscais->GotoBookmark(b);
        const bool marcada = Q_NotasFiscais->FieldByName("SEL")->AsInteger() == 1;
        Q_NotasFiscais->Edit();
        Q_NotasFiscais->FieldByName("SEL")->SetAsInteger(marcada ? 0 : 1);
        Q_NotasFiscais->Post();
    }
    Q_NotasFiscais->EnableControls();
}

// ---- back from the service --------------------------------------------------------------

void TF_MultiCTe::BuscaDocumentos(const std::string& documentos, const std::string& operacao,
                                  const std::function<std::unique_ptr<Objeto>(std::int64_t, std::int32_t)>& chama,
                                  const std::function<void(const Objeto&, std::int64_t)>& grava) {
    // The common course of the CT-e and MDF-e searches: chama makes the service call and grava
    // stores one document. Log entries, the acceptance test and the page walk are done here, so
    // the callers differ only in service and columns.
    exibirLog("Iniciando Busca de " + documentos + " por Carga.", ui::clBlack);
    exibirLog("", ui::clBlack);
    // Reloads the window on every way out, a throw included, so the documents already stored show
    // up even when a later one fails.
    struct Refresca {
        TF_MultiCTe* f;
        ~Refresca() { f->B_LocalizaClick(); }
    } refresca{this};
    // The protocol comes from the loaded row, and the number of NF-e in the query serves as the
    // page size: a load with 12 asks for up to 12 documents.
    const std::int64_t protocolo = Q_Romaneio->FieldByName("PROTOCOLO_INTEGRACAO")->AsInteger();
    const Resposta r = Le(chama(protocolo, Q_NotasFiscais->RecordCount()), operacao);
    const std::string ident = operacao + ": Romaneio(" + Numero(contexto_.romaneio) + ") Protocolo Integracao (" +
                              Numero(protocolo) + ")";
    if (!Aceito(operacao, r.codigo)) {
        GravaLogIntegracao(operacao, Numero(contexto_.romaneio), ident, MensagemDe(r, false), true);
        throw core::Exception(ErroCodigo(r));
    }
    // The documents' bytes are kept on their rows, not in the log.
    FXMLResponse.clear();
    GravaLogIntegracao(operacao, Numero(contexto_.romaneio), ident, MensagemDe(r, true), false);
    exibirLog("Busca de " + documentos + " por Carga realizada com sucesso!", ui::clGreen);
    exibirLog("", ui::clBlack);
    // An accepted answer without a page means there is nothing to store yet and is no error.
    const Objeto* pagina = r.Objeto();
    if (!pagina) return;
    const auto& itens = pagina->ItensDe("Itens");
    // Stops at the smaller of the two counts: three entries with a stated total of 2 store two.
    // Empty entries are passed over.
    const std::int64_t total = pagina->Inteiro("NumeroTotalDeRegistro");
    for (std::size_t i = 0; i < itens.size() && std::int64_t(i) < total; ++i)
        if (itens[i].objeto) grava(*itens[i].objeto, protocolo);
}

void TF_MultiCTe::BuscaCTesCarga() {
    // Asks for the XML as well as the PDF, because ImportaCTe later needs the stored XML.
    BuscaDocumentos(
        "CTEs", "BuscarCTesPorCarga",
        [this](std::int64_t protocolo, std::int32_t limite) {
            auto cliente = CriaClienteSOAP(tms::cte::Registro());
            // The cap is raised on the client before the service object is made with it. Without
            // this a page of several documents in base64 could exceed the usual limit.
            cliente->Opcoes().http.limiteResposta = LimitePagina(cliente->Opcoes().http.limiteResposta, limite);
            auto cte = tms::cte::GetICTe(false, URLServico(2), cliente);
            return cte->BuscarCTesPorCarga(std::int32_t(protocolo), tms::cte::TipoDocumentoRetorno::Todos, 0, limite);
        },
        [](const Objeto& c, std::int64_t) {
            const auto& pedidos = c.ItensDe("ProtocolosDePedidos");
            auto g = NovaQuery(sql::GravaCTe);
            g->ParamByName("CTE_NUMERO")->SetAsInteger(c.Inteiro("Numero"));
            g->ParamByName("CTE_SERIE")->SetAsInteger(c.Inteiro("Serie"));
            g->ParamByName("CTE_CHAVE_ACESSO")->SetAsString(c.Texto("Chave"));
            // The cast to an integer keeps the day and drops the time: 45000.75 is stored as
            // 45000. The MDF-e date is treated the same way.
            g->ParamByName("CTE_DATA_EMISSAO")->SetAsDateTime(double(std::int64_t(DataDoServico(c.Texto("DataEmissao")))));
            g->ParamByName("CTE_SITUACAO")->SetAsString(LetraCTe(c.Enum("SituacaoCTeSefaz")));
            g->ParamByName("CTE_XML")->SetAsMemo(c.Texto("XML"));
            g->ParamByName("CTE_PDF")->SetAsBlob(net::contrato::DeBase64(c.Texto("PDF")));
            // The first order protocol is what links the CT-e to its item row; a CT-e that names
            // no order goes with 0.
            g->ParamByName("PROTOCOLO_INTEGRACAO")->SetAsInteger(pedidos.empty() ? 0 : pedidos.front().inteiro);
            g->ExecSQL();
        });
}

void TF_MultiCTe::BuscaMDFesCarga() {
    // Asks for the PDF alone, as no manifest XML is stored. The row is found by the load's
    // protocol, the second argument of grava, which the CT-e version ignores.
    BuscaDocumentos(
        "MDFes", "BuscarMDFesPorCarga",
        [this](std::int64_t protocolo, std::int32_t limite) {
            auto cliente = CriaClienteSOAP(tms::mdfe::Registro());
            cliente->Opcoes().http.limiteResposta = LimitePagina(cliente->Opcoes().http.limiteResposta, limite);
            auto mdfe = tms::mdfe::GetIMDFe(false, URLServico(3), cliente);
            return mdfe->BuscarMDFesPorCarga(std::int32_t(protocolo), tms::mdfe::TipoDocumentoRetorno::PDF, 0, limite);
        },
        [](const Objeto& m, std::int64_t protocolo) {
            // Every manifest updates the load's row: the last one stays.
            auto g = NovaQuery(sql::GravaMDFe);
            g->ParamByName("MDFE_NUMERO")->SetAsInteger(m.Inteiro("Numero"));
            g->ParamByName("MDFE_SERIE")->SetAsInteger(m.Inteiro("Serie"));
            g->ParamByName("MDFE_CHAVE_ACESSO")->SetAsString(m.Texto("Chave"));
            g->ParamByName("MDFE_DATA_EMISSAO")->SetAsDateTime(double(std::int64_t(DataDoServico(m.Texto("DataEmissao")))));
            g->ParamByName("MDFE_SITUACAO")->SetAsString(LetraMDFe(m.Enum("StatusMDFe")));
            g->ParamByName("MDFE_PDF")->SetAsBlob(net::contrato::DeBase64(m.Texto("PDF")));
            g->ParamByName("PROTOCOLO_INTEGRACAO")->SetAsInteger(protocolo);
            g->ExecSQL();
        });
}

void TF_MultiCTe::btnResolveNFeClick(ui::Component*) {
    // Takes the load as far as the service allows: upload and tie the XML, fetch the documents,
    // then import the CT-e. The check also stops a direct call while the button is disabled.
    if (!btnResolveNFe->Enabled()) return;
    bool seguir = true;
    try {
        try {
            // A cancellation still under way is only consulted; nothing is uploaded or searched
            // for such a load.
            if (Q_Romaneio->FieldByName("SITUACAO_CANCELAMENTO")->AsString() == "E") {
                ConsultaCancelamentoCarga(Q_Romaneio->FieldByName("PROTOCOLO_INTEGRACAO")->AsInteger());
            } else {
                Q_NotasFiscais->Close();
                Q_NotasFiscais->Open();
                for (; !Q_NotasFiscais->Eof(); Q_NotasFiscais->Next()) {
                    db::Query& n = *Q_NotasFiscais;
                    const std::string s = n.FieldByName("SITUACAO")->AsString();
                    // INTEGRADO lets the work be repeated: NF-e finished in an earlier run are
                    // skipped, and those that failed are tried again.
                    if ((s != "A" && s != "T") || n.FieldByName("INTEGRADO")->AsInteger() != 0) continue;
                    const std::int64_t pedido = n.FieldByName("SEQUENCIAL_PEDIDO")->AsInteger();
                    const std::int64_t pCarga = n.FieldByName("PROTOCOLO_INTEGRACAO_CARGA")->AsInteger();
                    const std::int64_t pPedido = n.FieldByName("PROTOCOLO_INTEGRACAO")->AsInteger();
                    // The protocols are read from the row before the two calls. The token has to
                    // exist before it can be tied, so an upload error leaves the order untied.
                    const std::string token = EnviaXMLNFe(pedido, n.FieldByName("ID_NOTA_FISCAL")->AsInteger());
                    IntegraNotaFiscal(pCarga, pPedido, token, pedido);
                }
                // Reached once every pending NF-e has gone through; an error in any of them skips
                // both searches. The CT-e come first, so they are stored even if the manifest
                // search fails.
                BuscaCTesCarga();
                BuscaMDFesCarga();
            }
        } catch (const std::exception& e) {
            exibirLog("", ui::clBlack);
            exibirLog("Erro ao resolver a Carga. (\n" + std::string(e.what()) + "\n)", ui::clRed);
        }
        // Stands outside the inner try so that CT-e fetched now or earlier are still imported
        // after an error above. The reload is needed because CTE_SITUACAO has just been written by
        // separate statements.
        B_LocalizaClick();
        // seguir turns false when ImportaCTe meets a rule or setting that blocks the import, and
        // the remaining CT-e are then left alone.
        for (Q_NotasFiscais->First(); seguir && !Q_NotasFiscais->Eof(); Q_NotasFiscais->Next()) {
            const std::string s = Q_NotasFiscais->FieldByName("SITUACAO")->AsString();
            if ((s == "A" || s == "T") && Q_NotasFiscais->FieldByName("CTE_SITUACAO")->AsString() == "A")
                seguir = ImportaCTe();
        }
    } catch (const std::exception& e) {
        exibirLog("", ui::clBlack);
        exibirLog("Erro ao resolver a Carga. (\n" + std::string(e.what()) + "\n)", ui::clRed);
    }
    AtualizaSituacaoCarga(ProtocoloCarga());
    B_LocalizaClick();
}

void TF_MultiCTe::GravaLogErroMultiCTE(std::int64_t protocolo, const std::string& mensagem) {
    // Stores the message on the item row with this order protocol, cut to its first 4000 bytes. A
    // new text replaces the old one.
    auto g = NovaQuery(sql::GravaLogErro);
    g->ParamByName("CTE_LOG_ERROS")->SetAsString(mensagem.substr(0, 4000));
    g->ParamByName("PROTOCOLO_INTEGRACAO")->SetAsInteger(protocolo);
    g->ExecSQL();
}

bool TF_MultiCTe::ImportaCTe() {
    // Imports the CT-e of the current NF-e row. The result says whether to go on with the next
    // one, not whether the import worked: true also covers an already registered key, a missing
    // XML and an importer error, while false is kept for failed rules and settings.
    db::Query& n = *Q_NotasFiscais;
    const std::string chave = n.FieldByName("CTE_CHAVE_ACESSO")->AsString();
    // The CT-e's own item row, by its order's protocol, takes its errors.
    const std::int64_t protocolo = n.FieldByName("PROTOCOLO_INTEGRACAO")->AsInteger();
    // The access key identifies the document, so one already registered as received is left alone
    // and not entered twice.
    auto existe = NovaQuery(sql::ExisteRecebido);
    existe->ParamByName("CHAVE")->SetAsString(chave);
    existe->Open();
    if (existe->FieldByName("QUANTOS")->AsInteger() > 0) return true;
    try {
        // Registers the CT-e as a received document, with the company's own data from Q_Remetente.
        // If that fails, the error goes to the item row and the loop moves on.
        auto r = NovaQuery(sql::InsereRecebido);
        r->ParamByName("ID_MDE_CONSULTARETORNO")->SetAsInteger(ProximaSequencia("KORVA_FIS.SQ_MDE_CONSULTARETORNO"));
        r->ParamByName("CHAVE")->SetAsString(chave);
        r->ParamByName("CODIGO_EMPRESA")->SetAsInteger(n.FieldByName("CODIGO_EMPRESA")->AsInteger());
        r->ParamByName("DHEMI")->SetAsDateTime(n.FieldByName("CTE_DATA_EMISSAO")->AsDateTime());
        r->ParamByName("SERIE")->SetAsString(n.FieldByName("CTE_SERIE")->AsString());
        r->ParamByName("NNF")->SetAsInteger(n.FieldByName("CTE_NUMERO")->AsInteger());
        r->ParamByName("SITUACAO_NFE")->SetAsString(n.FieldByName("CTE_SITUACAO")->AsString());
        r->ParamByName("VALOR_TOTAL")->SetAsFloat(n.FieldByName("VALOR_TOTAL")->AsFloat());
        r->ParamByName("CNPJ_EMITENTE")->SetAsString(Q_Remetente->FieldByName("CNPJ_CPF")->AsString());
        r->ParamByName("NOME_EMITENTE")->SetAsString(Q_Remetente->FieldByName("RAZAO_SOCIAL")->AsString());
        r->ExecSQL();
    } catch (const std::exception& e) {
        GravaLogErroMultiCTE(protocolo, e.what());
        return true;
    }
    try {
        exibirLog("Iniciando importação da Nota Fiscal de Entrada.", ui::clBlack);
        exibirLog("", ui::clBlack);
        // Wipes the error of an earlier attempt first, so a message found on the row afterwards
        // comes from this one.
        GravaLogErroMultiCTE(protocolo, "");
        const core::TDateTime emissao = n.FieldByName("CTE_DATA_EMISSAO")->AsDateTime();
        Q_ParametroMultiCte->Close();
        Q_ParametroMultiCte->ParamByName("CODIGO_EMPRESA")
            ->SetAsInteger(Q_Romaneio->FieldByName("CODIGO_EMPRESA")->AsInteger());
        Q_ParametroMultiCte->Open();
        db::Query& p = *Q_ParametroMultiCte;
        std::string falha;
        // An importer that returns no rules, as the shipped one does, skips the first two tests,
        // and the checks begin with the category. The chain stops at the first problem, so falha
        // holds a single message.
        const auto regras = contexto_.importacao->Regras();
        if (regras && !regras->ligadas) {
            falha = "É necessário ativar as Regras de Imposto Automático para realizar a importação do Multi Cte";
        } else if (regras && regras->inicio && std::int64_t(emissao) < std::int64_t(*regras->inicio)) {
            falha = "Data de Emissão é \"anterior\" a data de ativação das Regras de Imposto Automático";
        } else if (p.IsEmpty() || p.FieldByName("MULTICTE_CATEGORIA")->AsInteger() == 0) {
            falha = "Não foi configurado uma \"Categoria de Entrada\" para a importação do Multi Cte!\rVerifique em: "
                    "Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> \"Categoria CTe\".";
        } else if (p.FieldByName("MULTICTE_CONTA_CONTABIL")->AsInteger() == 0) {
            falha = "Não foi configurado uma \"Conta Contábil\" para a importação do Multi Cte!\rVerifique em: "
                    "Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> Distribuição Financeira -> \"Conta Contábil\".";
        } else if (p.FieldByName("POSSUI_CENTRO_CUSTO")->AsInteger() == 1 &&
                   p.FieldByName("MULTICTE_OBJETO_CUSTO")->AsInteger() == 0) {
            falha = "Não foi configurado um \"Objeto de Custo\" para a importação do Multi Cte!\rVerifique em: "
                    "Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> Distribuição Financeira -> \"Objeto de Custo\".";
        }
        if (!falha.empty()) {
            GravaLogErroMultiCTE(protocolo, falha);
            return false;
        }
        // The XML is read here by item id, one document at a time, and not taken from the NF-e
        // query.
        auto x = NovaQuery(sql::XmlCTe);
        x->ParamByName("ID_ITEM_MULTICTE")->SetAsInteger(n.FieldByName("ID_ITEM_MULTICTE")->AsInteger());
        x->Open();
        const std::string xml = x->IsEmpty() ? std::string() : x->FieldByName("CTE_XML")->AsString();
        if (xml.empty()) {
            GravaLogErroMultiCTE(protocolo, "Erro ao importar XML do CTe: Chave de Acesso: " + chave + " não encontrada!");
            return true;
        }
        freight::CTeParaImportar cte;
        cte.empresa = Q_Romaneio->FieldByName("CODIGO_EMPRESA")->AsInteger();
        cte.ufEmpresa = Q_Remetente->FieldByName("UF")->AsString();
        cte.chave = chave;
        cte.xml = xml;
        cte.emissao = emissao;
        // The entry date is today by the server's clock and not the workstation's, with the time
        // cut off.
        cte.entrada = double(std::int64_t(DataHoraServidor()));
        cte.categoria = p.FieldByName("MULTICTE_CATEGORIA")->AsInteger();
        cte.conta = p.FieldByName("CONTA")->AsInteger();
        cte.objetoCusto = p.FieldByName("MULTICTE_OBJETO_CUSTO")->AsInteger();
        cte.descricaoConta = p.FieldByName("DESCR_CONTA_CONTABIL_MC")->AsString();
        cte.descricaoObjetoCusto = p.FieldByName("DESCR_OBJETO_CUSTO_MC")->AsString();
        // The shipped importer throws here with kImportacaoIndisponivel. The handler below writes
        // that text on the item row, and the method still returns true, so the next CT-e gets its
        // turn.
        contexto_.importacao->Importa(cte);
        exibirLog("Nota Fiscal de Entrada importada com sucesso.", ui::clGreen);
        exibirLog("", ui::clBlack);
    } catch (const std::exception& e) {
        GravaLogErroMultiCTE(protocolo, e.what());
    }
    return true;
}

// ---- cancellation -------------------------------------------------------------------

void TF_MultiCTe::SolicitaCancelamentoCarga(std::int64_t protocolo, const std::string& motivo,
                                            const std::string& usuario) {
    // Asks the service to cancel the load, records the request and then consults its state. Errors
    // are thrown to btnCancelaNFeClick, which shows them.
    exibirLog("Iniciando o Cancelamento da Carga.", ui::clBlack);
    auto cargas = tms::cargas::GetICargas(false, URLServico(0), CriaClienteSOAP(tms::cargas::Registro()));
    const Resposta r = Le(cargas->SolicitarCancelamentoDaCarga(std::int32_t(protocolo), motivo, usuario),
                          "SolicitarCancelamentoDaCarga");
    const std::string ident = "SolicitarCancelamentoDaCarga: Romaneio(" + Numero(contexto_.romaneio) +
                              ") Protocolo Integracao (" + Numero(protocolo) + ")";
    // The operation has no entry of its own in Aceito, so only 200 to 299 passes. The log entry is
    // concluded in either case: a refused request is not left pending, and the clerk can ask
    // again.
    const bool aceito = Aceito("SolicitarCancelamentoDaCarga", r.codigo);
    GravaLogIntegracao("SolicitarCancelamentoDaCarga", Numero(contexto_.romaneio), ident, MensagemDe(r, aceito), false);
    if (!aceito) throw core::Exception(ErroCodigo(r));
    exibirLog("Cancelamento de Carga realizada com sucesso!", ui::clGreen);
    exibirLog("", ui::clBlack);
    // The request is put on the load's row before the consultation, which may throw; the order
    // keeps that error from skipping this write.
    auto g = NovaQuery(sql::GravaCancelamentoSolicitado);
    g->ParamByName("ID_ROMANEIO_MULTICTE")->SetAsInteger(LinhaCarga(true));
    g->ExecSQL();
    // Acceptance of the request is not yet the cancellation, so its present state is fetched at
    // once. Later checks come from btnResolveNFeClick while the letter is "E".
    ConsultaCancelamentoCarga(protocolo);
}

void TF_MultiCTe::ConsultaCancelamentoCarga(std::int64_t protocolo) {
    // Reads the state of a cancellation and copies it to the load's row. It is called right after
    // a request and again on each resolve of a load still waiting.
    exibirLog("Iniciando a Consulta do Cancelamento da Carga.", ui::clBlack);
    auto cargas = tms::cargas::GetICargas(false, URLServico(0), CriaClienteSOAP(tms::cargas::Registro()));
    const Resposta r =
        Le(cargas->ConsultarDetalhesCancelamentoDaCarga(std::int32_t(protocolo)), "ConsultarDetalhesCancelamentoDaCarga");
    const std::string ident = "ConsultarDetalhesCancelamentoDaCarga: Romaneio(" + Numero(contexto_.romaneio) +
                              ") Protocolo Integracao (" + Numero(protocolo) + ")";
    // Unlike a refused request, a failed consultation is logged as pending.
    if (!Aceito("ConsultarDetalhesCancelamentoDaCarga", r.codigo)) {
        GravaLogIntegracao("ConsultarDetalhesCancelamentoDaCarga", Numero(contexto_.romaneio), ident,
                           MensagemDe(r, false), true);
        throw core::Exception(ErroCodigo(r));
    }
    GravaLogIntegracao("ConsultarDetalhesCancelamentoDaCarga", Numero(contexto_.romaneio), ident, MensagemDe(r, true),
                       false);
    exibirLog("Consulta do Cancelamento de Carga realizada com sucesso!", ui::clGreen);
    exibirLog("", ui::clBlack);
    const Objeto* c = r.Objeto();
    // Accepted but without details: there is no state to write, so this throws and the row keeps
    // what it had.
    if (!c) throw core::Exception("O serviço não devolveu o cancelamento da carga.");
    const std::string situacao = LetraCancelamento(c->Enum("SituacaoCancelamento"));
    auto g = NovaQuery(sql::GravaConsultaCancelamento);
    // While the service gives no date the column is cleared, and the empty text does not reach
    // DataDoServico, which expects a date to convert.
    if (c->Texto("DataCancelamento").empty())
        g->ParamByName("DATA_CANCELAMENTO")->Clear();
    else
        g->ParamByName("DATA_CANCELAMENTO")->SetAsDateTime(DataDoServico(c->Texto("DataCancelamento")));
    g->ParamByName("USUARIO_CANCELAMENTO")->SetAsString(c->Texto("UsuarioERP"));
    g->ParamByName("MOTIVO_CANCELAMENTO")->SetAsString(c->Texto("MotivoCancelamento"));
    g->ParamByName("SITUACAO_CANCELAMENTO")->SetAsString(situacao);
    // The reason for rejection is kept only with "R"; any other state writes it empty, removing
    // one left by an earlier attempt.
    g->ParamByName("MOTIVO_REJEICAO_CANCELAMENTO")
        ->SetAsString(situacao == "R" ? c->Texto("MotivoRejeicaoCancelamento") : std::string());
    g->ParamByName("ID_ROMANEIO_MULTICTE")->SetAsInteger(LinhaCarga(true));
    g->ExecSQL();
}

void TF_MultiCTe::btnCancelaNFeClick(ui::Component*) {
    // Asks for the reason in a modal form and sends the request only when it is confirmed with OK.
    if (!btnCancelaNFe->Enabled()) return;
    // Read before the dialog opens and kept in a local, so the request and the refresh below use
    // the same protocol.
    const std::int64_t protocolo = Q_Romaneio->FieldByName("PROTOCOLO_INTEGRACAO")->AsInteger();
    {
        auto* motivo = new TF_MultiCTeMotivoCancelamento(this);
        // The guard deletes the form at the end of the block, after Motivo() has been read and
        // whichever way the block is left.
        struct Libera {
            TF_MultiCTeMotivoCancelamento* f;
            ~Libera() { delete f; }
        } libera{motivo};
        if (motivo->ShowModal() == ui::mrOk) {
            try {
                SolicitaCancelamentoCarga(protocolo, motivo->Motivo(), UsuarioAtual());
            } catch (const std::exception& e) {
                exibirLog("", ui::clBlack);
                exibirLog("Erro no cancelamento da Carga. (\n" + std::string(e.what()) + "\n)", ui::clRed);
            }
        }
    }
    // Done even when the dialog was dismissed, so the button also refreshes the situation. A
    // cancelled load updates its live row if there is one and does not start another.
    AtualizaSituacaoCarga(protocolo);
    B_LocalizaClick();
}

// ---- PDFs -------------------------------------------------------------------------

std::string TF_MultiCTe::SalvaPDFTemporario(std::int64_t chave, Documento documento) {
    // chave is the item row's id for a CT-e and the load row's id for a manifest; the two queries
    // share the parameter name. The PDF's bytes go unchanged to a temporary file, whose path is
    // returned.
    auto q = NovaQuery(documento == Documento::CTe ? sql::PdfCTe : sql::PdfMDFe);
    q->ParamByName("ID_DOCUMENTO")->SetAsInteger(chave);
    q->Open();
    // No stored row gives an empty path and no error, so the caller decides what a missing PDF
    // means. Failures in reading or writing the file do throw.
    if (q->IsEmpty()) return {};
    try {
        const db::Blob pdf = q->FieldByName("ARQUIVO")->AsBytes();
        return print::WritePrivateFile(core::Trim(q->FieldByName("NOME_ARQUIVO")->AsString()), ".PDF",
                                       std::string(pdf.begin(), pdf.end()));
    } catch (const std::exception& e) {
        throw core::Exception(std::string("Falha ao gravar o arquivo PDF. ") + e.what());
    }
}

void TF_MultiCTe::ExibePDF(Modo modo, Documento documento) {
    // Collects the stored PDFs, joins them into one file and then opens or prints it. The CT-e
    // come from the marked rows, the manifest from the load. Errors are thrown for
    // ComLinhaVermelha to show.
    std::vector<std::string> arquivos;
    if (documento == Documento::CTe) {
        if (QuantidadeSelecionados() == 0)
            throw core::Exception("Não foi selecionado nenhum CTe para está operação. Por favor selecione ao menos um CTe");
        // The ids are gathered first and the files written afterwards, so no other query runs
        // inside the walk over the grid. A marked row without a CT-e number is passed over; if
        // that is true of all of them, the list stays empty and the message below is given.
        std::vector<std::int64_t> itens;
        for (db::Bookmark b : cxGridNotasFiscais->DisplayRows())
            cxGridNotasFiscais->ReadRecord(b, [&] {
                if (Q_NotasFiscais->FieldByName("SEL")->AsInteger() == 1 &&
                    Q_NotasFiscais->FieldByName("CTE_NUMERO")->AsInteger() > 0)
                    itens.push_back(Q_NotasFiscais->FieldByName("ID_ITEM_MULTICTE")->AsInteger());
            });
        for (std::int64_t id : itens) arquivos.push_back(SalvaPDFTemporario(id, Documento::CTe));
    } else {
        arquivos.push_back(
            SalvaPDFTemporario(Q_Romaneio->FieldByName("ID_ROMANEIO_MULTICTE")->AsInteger(), Documento::MDFe));
    }
    if (arquivos.empty()) throw core::Exception("Nenhum arquivo pdf foi gerado.");
    const std::string unido = UnePDFs(arquivos, "Merge.pdf");
    if (unido.empty()) throw core::Exception("Nenhum arquivo pdf foi gerado.");
    // Viewing hands the joined file to AbreArquivo and ends here, so nothing reaches the print
    // session.
    if (modo == Modo::Visualizar) {
        AbreArquivo(unido);
        return;
    }
    // Printing goes through the module's print session, whose destination a host may name.
    std::ifstream f(unido, std::ios::binary);
    // The print destination takes the document's bytes and not a path, so the joined file is read
    // whole; binary mode keeps the PDF unaltered.
    const std::string bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    print::Session().Sink()->DeliverPdf(bytes, documento == Documento::CTe ? "CTe" : "MDFe", {});
}

namespace {

// Shared by the four PDF buttons: it runs the action and turns an exception into a red line, so
// none leaves the handler. inicio brings the opening parenthesis and the closing one is added
// here.
template <class F>
void ComLinhaVermelha(TF_MultiCTe& f, const std::string& inicio, F&& acao) {
    try {
        acao();
    } catch (const std::exception& e) {
        f.exibirLog("", ui::clBlack);
        f.exibirLog(inicio + "\n" + e.what() + "\n)", ui::clRed);
    }
}

}  // namespace

// The enabled check makes a direct call respect the same rule as a click: with the button disabled
// nothing happens and nothing is logged. The three handlers below work alike.
void TF_MultiCTe::btnVisualizaCTeClick(ui::Component*) {
    if (btnVisualizaCTe->Enabled())
        ComLinhaVermelha(*this, "Erro ao Visualizar CTe. (", [this] { ExibePDF(Modo::Visualizar, Documento::CTe); });
}

void TF_MultiCTe::btnImprimeCTeClick(ui::Component*) {
    if (btnImprimeCTe->Enabled())
        ComLinhaVermelha(*this, "Erro ao Imprimir CTe. (", [this] { ExibePDF(Modo::Imprimir, Documento::CTe); });
}

void TF_MultiCTe::btnVisualizaMDFeClick(ui::Component*) {
    if (btnVisualizaMDFe->Enabled())
        ComLinhaVermelha(*this, "Erro ao Visualizar MDFe. (", [this] { ExibePDF(Modo::Visualizar, Documento::MDFe); });
}

void TF_MultiCTe::btnImprimeMDFeClick(ui::Component*) {
    if (btnImprimeMDFe->Enabled())
        ComLinhaVermelha(*this, "Erro ao Imprimir MDFe. (", [this] { ExibePDF(Modo::Imprimir, Documento::MDFe); });
}
