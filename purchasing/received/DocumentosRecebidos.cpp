/*
 * Lists the documents received for a company, decides how each is drawn, and runs the actions on
 * the checked ones: fetching the XML, sending a manifest event and opening the import. The `check`
 * field, with 1 for selected, is the selection these actions share. Requests to SEFAZ go through
 * database statements, and their outcome is then read back with a second query. User messages go
 * to LogRecebidos, and refusals mostly come back as false or an empty list, but missing connection
 * parameters raise an exception from ConectaGerenciador.
 */
#include "purchasing/received/DocumentosRecebidos.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "purchasing/received/DocumentosRecebidos.sql.h"
#include "purchasing/xmlimport/ConfereDocumentoFornecedor.h"
#include "purchasing/xmlimport/DocumentoFornecedor.h"
#include "shell/GlobalSessao.h"

namespace recebidos {

namespace {

// Shared by ForcaDownload and ChavesParaManifestar for both an empty and an oversized selection.
// The limit of 50 is written again in each of them, so text and tests must change together.
constexpr const char* kLimiteChaves = "Selecione no mímino 1 chave e no máximo 50 chaves.";

// The comparison is exact, including upper case.
bool Autorizada(const DocumentoRecebido& d) { return d.situacao == "AUTORIZADA"; }

std::string Campo(db::DataSet& q, const char* nome) { return q.FieldByName(nome)->AsString(); }

// The first vTPrest of a CT-e's text; the list only shows it.
std::optional<core::Currency> ValorPrestacao(const std::string& xml) {
    // The 9 below is the length of "<vTPrest>". In "<vTPrest>150.00</vTPrest>" the value starts at
    // 9 and the next "<" is at 15, which leaves "150.00", read with a point as decimal separator.
    // A missing tag, a cut-off text or an unreadable number gives no value instead of zero.
    const auto i = xml.find("<vTPrest>");
    if (i == std::string::npos) return std::nullopt;
    const auto inicio = i + 9, fim = xml.find('<', inicio);
    core::Currency c;
    if (fim == std::string::npos || !core::Currency::TryParse(xml.substr(inicio, fim - inicio), '.', c))
        return std::nullopt;
    return c;
}

}  // namespace

// The line is stored first and the listener, if one is set, receives the stored copy.
void LogRecebidos::Registra(std::string texto, Cor cor) {
    linhas_.push_back({std::move(texto), cor});
    if (aoRegistrar) aoRegistrar(linhas_.back());
}

// A document that is not authorised is settled by the first test. The later rules exclude one
// another through `mde`, `xml`, `evento` and `confirmada`, so their order does not matter; a new
// rule should keep it that way. For example "Sim", no XML, event "2" and confirmed "S" gives
// Manifestado, and the same document with its XML gives XmlBaixado. Combinations that no rule
// covers get the default drawing.
Desenho DesenhoDocumento(const DocumentoRecebido& d) {
    if (core::UpperCase(d.situacao) != "AUTORIZADA") return {Legenda::Nenhuma, true};
    const bool sim = d.mde == "Sim", confirmado = d.mde == "Sim/Confirmado";
    const bool baixado = d.xml == "Sim", conf = d.confirmada == "S";
    const std::string& e = d.evento;
    if (d.mde == "Não" && !baixado && d.confirmada == "N") return {Legenda::Pendente, false};
    // Events occur both as numbers and as letters, so each rule has to test both spellings.
    if (sim && !baixado && (e == "2" || e == "CC") && conf) return {Legenda::Manifestado, false};
    if (confirmado && !baixado && (e == "1" || e == "CO") && conf) return {Legenda::ManifestadoConfirmado, false};
    if (sim && !baixado && (e == "3" || e == "4" || e == "DO" || e == "OR") && conf)
        return {Legenda::OperacaoNaoRealizada, false};
    if ((sim || confirmado) && baixado && conf) return {Legenda::XmlBaixado, false};
    // An unconfirmed event stays pending even when the XML is already there.
    if ((sim || confirmado) && d.confirmada == "N") return {Legenda::Pendente, false};
    return {};
}

// Nenhuma leaves the switch and ends in an empty text, so callers always get a valid string.
const char* TextoLegenda(Legenda l) {
    switch (l) {
        case Legenda::Pendente: return "Pendente";
        case Legenda::Manifestado: return "Manifestado";
        case Legenda::ManifestadoConfirmado: return "Manifestado e Confirmado";
        case Legenda::OperacaoNaoRealizada: return "Manifestado - Desconhecimento ou Operação não realizada";
        case Legenda::XmlBaixado: return "XML Baixado";
        case Legenda::Nenhuma: break;
    }
    return "";
}

// OperacaoNaoRealizada is black like Nenhuma, so the colour alone does not tell them apart;
// TextoLegenda does.
Cor CorLegenda(Legenda l) {
    switch (l) {
        case Legenda::Pendente: return Cor::Vermelho;
        case Legenda::Manifestado: return Cor::Fucsia;
        case Legenda::ManifestadoConfirmado: return Cor::Verde;
        case Legenda::XmlBaixado: return Cor::Azul;
        case Legenda::OperacaoNaoRealizada:
        case Legenda::Nenhuma: break;
    }
    return Cor::Preto;
}

// Reads the current row and does not move the cursor; the caller advances it. Anything other than
// 1 in CHECK_DOC becomes 0.
DocumentoRecebido LeDocumentoRecebido(db::DataSet& q) {
    DocumentoRecebido d;
    d.check = q.FieldByName("CHECK_DOC")->AsInteger() == 1 ? 1 : 0;
    d.id = q.FieldByName("ID_MDE_CONSULTARETORNO")->AsInteger();
    d.chave = Campo(q, "CHAVE");
    d.situacao = Campo(q, "SITUACAO");
    d.serie = Campo(q, "SERIE");
    d.nnf = q.FieldByName("NNF")->AsInteger();
    d.cnpj = Campo(q, "CNPJ");
    d.nomeEmitente = Campo(q, "NOMEEMITENTE");
    // A null total stays without a value instead of becoming zero, because
    // ListaDocumentosRecebidos looks for exactly this to fill in a CT-e. A stored zero is kept as
    // it is.
    if (!q.FieldByName("VALORTOTAL")->IsNull()) d.valorTotal = q.FieldByName("VALORTOTAL")->AsCurrency();
    if (!q.FieldByName("DTEMISSAO")->IsNull()) d.dtEmissao = q.FieldByName("DTEMISSAO")->AsDateTime();
    d.especie = Campo(q, "ESPECIE");
    d.xml = Campo(q, "XML");
    d.evento = Campo(q, "EVENTO");
    d.mdeDescricao = Campo(q, "MDEDESCRICAO");
    d.mde = Campo(q, "MDE");
    d.xmlInvalido = Campo(q, "ARQUIVO_XML_INVALIDO");
    d.confirmada = Campo(q, "CIENCIAOPERACAO_CONFIRMADA");
    if (!q.FieldByName("CODIGO_CLIENTE_FORNECEDOR")->IsNull())
        d.codigoClienteFornecedor = q.FieldByName("CODIGO_CLIENTE_FORNECEDOR")->AsInteger();
    d.multiCte = Campo(q, "MULTICTE");
    return d;
}

// Returns no value both when there is no stored XML and when the XML has no readable service
// value.
std::optional<core::Currency> ValorCTeArmazenado(const std::string& chave) {
    auto x = NovaQuery(DocumentosRecebidos_sql::Q_XmlDocumento);
    x->ParamByName("CHAVE")->SetAsString(chave);
    x->Open();
    if (x->IsEmpty()) return std::nullopt;
    return ValorPrestacao(x->Fields(0)->AsString());
}

// Both dates are bound even when `semFiltroData` is set; the query then gets 1 in
// ELIMINAR_FILTRO_DATA. Each CT-e without a total costs one extra query, so a long list of them
// takes noticeably more database work.
std::vector<DocumentoRecebido> ListaDocumentosRecebidos(std::int64_t empresa, core::TDateTime inicial,
                                                        core::TDateTime final, bool semFiltroData) {
    auto q = NovaQuery(DocumentosRecebidos_sql::Q_ImportaXML);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    q->ParamByName("DATA_INICIAL")->SetAsDate(inicial);
    q->ParamByName("DATA_FINAL")->SetAsDate(final);
    q->ParamByName("ELIMINAR_FILTRO_DATA")->SetAsInteger(semFiltroData ? 1 : 0);
    q->Open();
    std::vector<DocumentoRecebido> r;
    for (; !q->Eof(); q->Next()) r.push_back(LeDocumentoRecebido(*q));
    // A CT-e the distribution gave no total takes its service value from the stored XML.
    for (DocumentoRecebido& d : r)
        if (!d.valorTotal && d.especie == "CTE") d.valorTotal = ValorCTeArmazenado(d.chave);
    return r;
}

void MarcaTodosDocumentos(std::vector<DocumentoRecebido>& docs, int valor) {
    for (DocumentoRecebido& d : docs) d.check = valor;
}

// Anything other than 1 counts as unselected and becomes 1.
void InverteSelecaoDocumentos(std::vector<DocumentoRecebido>& docs) {
    for (DocumentoRecebido& d : docs) d.check = d.check == 1 ? 0 : 1;
}

int QuantidadeDocumentosSelecionados(const std::vector<DocumentoRecebido>& docs) {
    return static_cast<int>(std::count_if(docs.begin(), docs.end(), [](const auto& d) { return d.check == 1; }));
}

// Differs from the count above when a checked document is not authorised: with three checked and
// one of them cancelled, this gives 2 and the other 3. GeraNotasEntrada applies its limit to this
// number.
int QuantidadeAutorizadasSelecionadas(const std::vector<DocumentoRecebido>& docs) {
    return static_cast<int>(
        std::count_if(docs.begin(), docs.end(), [](const auto& d) { return d.check == 1 && Autorizada(d); }));
}

// `atual` is the row compared with all checked ones. If row 0 is a checked NF-e and row 1 a
// checked CT-e, a call with 1 unchecks row 1, logs the reason and returns false, while row 0 keeps
// its check. True means that the row is still selected. An index past the end returns false before
// anything is read.
bool VerificaEspecieSelecionada(std::vector<DocumentoRecebido>& docs, std::size_t atual, LogRecebidos& log) {
    if (atual >= docs.size()) return false;
    const std::string especie = docs[atual].especie;
    for (const DocumentoRecebido& d : docs) {
        if (d.check == 1 && d.especie != especie) {
            log.Registra("Não é permitido selecionar NF-e e CTe simultaneamente!", Cor::Vermelho);
            docs[atual].check = 0;
            return false;
        }
    }
    return docs[atual].check == 1;
}

// Reads and checks the parameters and builds the server address; the document manager itself is
// not called here. Callers use it as a gate before they send requests.
ParametrosGerenciador ConectaGerenciador(std::int64_t empresa, LogRecebidos& log) {
    auto q = NovaQuery(DocumentosRecebidos_sql::Q_ParametrosEDoc);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    q->Open();
    ParametrosGerenciador p;
    if (!q->IsEmpty()) {
        p.host = Campo(*q, "XML_HOST");
        p.porta = Campo(*q, "XML_PORTA");
        p.grupo = Campo(*q, "XML_GRUPO");
        p.usuario = Campo(*q, "XML_USUARIO");
        p.senha = Campo(*q, "XML_SENHA");
        p.delimitador = Campo(*q, "EDOC_DELIMITADOR");
        p.cnpj = Campo(*q, "CNPJ");
        p.uf = Campo(*q, "UF");
    }
    // Each missing parameter gets its own log line before the single exception, so the user can
    // complete them all in one go. A company without a row leaves every field empty and so reports
    // all six.
    const std::pair<const std::string*, const char*> exigidos[] = {
        {&p.host, "Atenção! Host não configurado!"},   {&p.porta, "Atenção! Porta não configurada!"},
        {&p.grupo, "Atenção! Grupo não configurado!"}, {&p.usuario, "Atenção! Usuario não configurado!"},
        {&p.senha, "Atenção! Senha não configurada!"}, {&p.delimitador, "Atenção! Delimitador não configurado!"}};
    bool completo = true;
    for (const auto& [valor, linha] : exigidos)
        if (valor->empty()) {
            log.Registra(linha, Cor::Vermelho);
            completo = false;
        }
    if (p.delimitador.empty()) p.delimitador = "|";
    if (!completo) throw core::Exception("Atenção! Host não configurado para CNPJ " + p.cnpj);
    // Testing for "http" also covers https. A host "srv" with port "8080" gets the http scheme in
    // front, while one that already has a scheme only gets the port appended.
    p.serverUrl = (core::Trim(p.host).rfind("http", 0) == 0 ? p.host : "http://" + p.host) + ":" + p.porta;
    log.Registra("Conectado no e-Doc (" + p.serverUrl + "). CNPJ: " + p.cnpj, Cor::Preto);
    return p;
}

// Returns true when at least one document ends up exported, including one that was exported before
// this call. Checked documents that are not authorised are left out without a message and do not
// count towards the limit of 50.
bool ForcaDownload(std::int64_t empresa, const std::vector<DocumentoRecebido>& docs, LogRecebidos& log) {
    log.Limpa();
    std::vector<const DocumentoRecebido*> chaves;
    for (const DocumentoRecebido& d : docs)
        if (d.check == 1 && Autorizada(d)) chaves.push_back(&d);
    if (chaves.empty() || chaves.size() > 50) {
        log.Registra(kLimiteChaves, Cor::Vermelho);
        return false;
    }
    // The result is not needed; the call is made because it raises when a parameter is missing,
    // before the first request goes out.
    ConectaGerenciador(empresa, log);
    bool algum = false;
    for (const DocumentoRecebido* d : chaves) {
        if (core::Trim(d->chave).empty()) continue;
        // Runs the same query twice per key: first to see whether a request is needed, then to
        // read what the request achieved.
        auto resultado = [&] {
            auto q = NovaQuery(DocumentosRecebidos_sql::Q_ResultadoDownload);
            q->ParamByName("CHAVE")->SetAsString(d->chave);
            q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
            q->Open();
            return q;
        };
        auto r = resultado();
        // A document already exported or marked as invalid is not requested again, but it still
        // gets its result line below.
        if (Campo(*r, "XML_EXPORTADO") != "S" && Campo(*r, "ARQUIVO_XML_INVALIDO") != "S") {
            log.Registra("Solicitando XML a Sefaz da chave '" + d->chave + "'. Aguarde...", Cor::Azul);
            auto b = NovaQuery(DocumentosRecebidos_sql::Q_ExecutaMde);
            b->ParamByName("pn_cod_empresa")->SetAsInteger(empresa);
            b->ParamByName("pv_tipo_consulta")->SetAsString(d->especie);
            b->ParamByName("pv_chave")->SetAsString(d->chave);
            b->ParamByName("pv_manifesto")->SetAsString("");
            b->ParamByName("pv_justificativa")->SetAsString("");
            b->ParamByName("pv_manifesto_terc")->SetAsString("");
            b->ParamByName("pv_xml_invalido_resolve")->SetAsString(d->xmlInvalido);
            b->ExecSQL();
        }
        r = resultado();
        const std::string baixado = Campo(*r, "XML_DOWNLOAD"), exportado = Campo(*r, "XML_EXPORTADO");
        // The invalid mark is tested first and outranks the other two fields. Among those, N/N
        // means nothing was obtained, S/N that the export is still lacking and S/S success; other
        // combinations fall through to "Nenhum documento Encontrado."
        if (Campo(*r, "ARQUIVO_XML_INVALIDO") == "S")
            log.Registra("XML não disponível!" + Campo(*r, "WEBSERVICE_RETORNO"), Cor::Vermelho);
        else if (baixado == "N" && exportado == "N")
            log.Registra("XML não disponível ou com mais 6 meses de emissão.", Cor::Vermelho);
        else if (baixado == "S" && exportado == "N")
            log.Registra(
                "XML Autorizado o uso da NF-e e importado com falha na exportação do arquivo,aguarde alguns "
                "minutos e solicite novamente.",
                Cor::Roxo);
        else if (baixado != "S" || exportado != "S") log.Registra("Nenhum documento Encontrado.", Cor::Vermelho);
        else {
            log.Registra("XML exportado com sucesso!", Cor::Verde);
            algum = true;
        }
    }
    if (algum)
        log.Registra("Pelo menos um XML foi recebido, atualize a pesquisa (F3), e importe Notas de Entrada.",
                     Cor::Azul);
    return algum;
}

// The position in this list is the event's identity: EventosOferecidos returns positions and
// EnviaManifestacao receives one. The type cannot serve for this, since "1" stands for both
// "Confirmação da Operação" and "Desacordo". New entries belong at the end, or the positions used
// in those functions shift.
const std::vector<EventoManifesto>& EventosManifesto() {
    static const std::vector<EventoManifesto> eventos = {{"Conhecimento da Operação", "2"},
                                                         {"Confirmação da Operação", "1"},
                                                         {"Desconhecimento da Operação", "3"},
                                                         {"Operação não realizada", "4"},
                                                         {"Desacordo", "1"}};
    return eventos;
}

// A CT-e is offered only "Desacordo"; every other kind gets the first four events.
std::vector<int> EventosOferecidos(const std::string& especie) {
    if (especie == "CTE") return {4};
    return {0, 1, 2, 3};
}

// Counts every checked document, authorised or not. An empty result means that the selection was
// refused and the reason logged, so callers should send nothing.
std::vector<std::string> ChavesParaManifestar(const std::vector<DocumentoRecebido>& docs, LogRecebidos& log) {
    std::vector<std::string> chaves;
    for (const DocumentoRecebido& d : docs)
        if (d.check == 1) chaves.push_back(d.chave);
    if (chaves.empty() || chaves.size() > 50) {
        log.Registra(kLimiteChaves, Cor::Vermelho);
        return {};
    }
    return chaves;
}

void EnviaManifestacao(std::int64_t empresa, const std::vector<std::string>& chaves, const std::string& especie,
                       int item, const std::string& justificativa, LogRecebidos& log) {
    log.Limpa();
    const ParametrosGerenciador p = ConectaGerenciador(empresa, log);
    const auto& eventos = EventosManifesto();
    // A position outside the list ends the call without a message, and nothing is sent.
    if (item < 0 || item >= static_cast<int>(eventos.size())) return;
    for (const std::string& linha : chaves) {
        const std::string chave = core::Trim(linha);
        if (chave.empty()) continue;
        // A fresh copy for each key, because it may be cleared below. A CT-e keeps the text,
        // whereas for an NF-e events 0 and 1 go out without it.
        std::string texto = justificativa;
        if (especie == "NFE") {
            // Only the events that deny the operation carry the user's reason.
            if (item != 2 && item != 3) texto.clear();
            log.Registra("Chave: " + chave, Cor::Preto);
            log.Registra("Enviando MDe a Sefaz...", Cor::Azul);
        }
        auto b = NovaQuery(DocumentosRecebidos_sql::Q_Manifesto);
        b->ParamByName("pv_manifesto_tipo")->SetAsString(eventos[item].tipo);
        b->ParamByName("pv_tipo_consulta")->SetAsString(especie);
        b->ParamByName("pv_chave")->SetAsString(chave);
        b->ParamByName("pv_codigo_empresa")->SetAsInteger(empresa);
        b->ParamByName("pv_justificativa")->SetAsString(texto);
        b->ExecSQL();
        auto r = NovaQuery(DocumentosRecebidos_sql::Q_ResultadoCiencia);
        r->ParamByName("CHAVE")->SetAsString(chave);
        r->Open();
        // A missing result row becomes an empty answer, which matches none of the tests below and
        // so logs nothing.
        const std::string resposta = r->IsEmpty() ? std::string() : r->Fields(0)->AsString();
        // These tests are independent, so one answer can log several lines: a rejection that
        // mentions "Duplicidade de evento" appears in green as already executed and again in red
        // with its full text.
        if (resposta.find("AUTORIZADA" + p.delimitador) != std::string::npos ||
            resposta.find("AUTORIZADA,") != std::string::npos)
            log.Registra("Operação executada com sucesso!", Cor::Verde);
        if (resposta.find("Duplicidade de evento") != std::string::npos)
            log.Registra("Essa operação já foi executada!", Cor::Verde);
        if (resposta.find("REJEITADA") != std::string::npos) log.Registra(resposta, Cor::Vermelho);
        if (resposta.find("EXCEPTION") != std::string::npos) log.Registra(resposta, Cor::Vermelho);
    }
}

// An empty text is not accepted. ChaveSefaz.cpp relies on this before it places a key between
// quotes in the store's condition, as digits cannot close the quote.
bool SoDigitos(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Gives an empty text when no version can be determined, which ImportaDocumento refuses like an
// unsupported one. A CT-e is parsed properly; an NF-e is only searched for the attribute in double
// quotes, anywhere in the text.
std::string VersaoXml(const std::string& texto, const std::string& especie) {
    if (especie != "NFE") {
        try {
            return xmlimport::LeDocumentoFornecedor(texto, xmlimport::Especie::CTe).versao;
        } catch (const core::Exception&) {
            return "";
        }
    }
    auto tem = [&](const char* v) { return texto.find(std::string("versao=\"") + v + "\"") != std::string::npos; };
    // Several versions can occur in one text. 2.00 wins over the others, while 3.10 yields to
    // 4.00: a text with 3.10 and 4.00 counts as 4.00, one with 2.00 and 4.00 as 2.00.
    if (tem("2.00")) return "2.00";
    if (tem("3.10")) return tem("4.00") ? "4.00" : "3.10";
    return tem("4.00") ? "4.00" : "";
}

// Works as a chain of checks: stored XML, layout version, content and, for an NF-e, the supplier.
// Each refusal logs its reason and returns false, and `abre` is reached only after all have
// passed, so the import window never opens for a refused document.
bool ImportaDocumento(std::int64_t empresa, const std::string& chave, const std::string& especie, LogRecebidos& log,
                      const AbreImportacao& abre) {
    const std::string versaoNaoSuportada =
        "Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe! Chave de Acesso: " + chave;
    auto x = NovaQuery(DocumentosRecebidos_sql::Q_ArquivoXml);
    x->ParamByName("chave")->SetAsString(core::Trim(chave));
    x->Open();
    if (x->IsEmpty()) {
        log.Registra("Erro ao importar XML do CTe: Chave de Acesso: " + chave + " não encontrada!", Cor::Vermelho);
        log.Registra("Erro ao importar XML: Operation aborted - Chave de Acesso: " + chave, Cor::Vermelho);
        return false;
    }
    Entrega e;
    e.empresa = empresa;
    e.chave = chave;
    e.especie = especie;
    e.xml = x->Fields(0)->AsString();
    const std::string versao = VersaoXml(e.xml, especie);
    // An NF-e must be 4.00, while other kinds may also be 3.00.
    const bool aceita = especie == "NFE" ? versao == "4.00" : (versao == "3.00" || versao == "4.00");
    if (!aceita) {
        log.Registra(versaoNaoSuportada, Cor::Vermelho);
        return false;
    }
    // Recipient, key and an invoice already entered are checked before the window gets it,
    // for a CT-e as for an NF-e.
    xmlimport::DocumentoFornecedor doc;
    // A refusal by the check is logged in its own words. Other errors get a prefix and the key,
    // since their text may not say which document failed.
    try {
        doc = xmlimport::ConfereDocumentoFornecedor(
            e.xml, especie == "NFE" ? xmlimport::Especie::NFe : xmlimport::Especie::CTe, empresa, chave);
    } catch (const xmlimport::EDocumentoFornecedor& erro) {
        log.Registra(erro.what(), Cor::Vermelho);
        return false;
    } catch (const core::Exception& erro) {
        log.Registra(std::string("Erro ao importar XML: ") + erro.what() + " - Chave de Acesso: " + chave,
                     Cor::Vermelho);
        return false;
    }
    auto p = NovaQuery(DocumentosRecebidos_sql::Q_ParametrosEDoc);
    p->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    p->Open();
    // A company without a row does not stop the import; the state is then simply not filled in.
    if (!p->IsEmpty()) e.ufEmpresa = Campo(*p, "UF");
    // Only an NF-e needs a registered supplier. For a CT-e the supplier code keeps its initial
    // value, so `abre` must not expect one.
    if (especie == "NFE") {
        auto f = NovaQuery(DocumentosRecebidos_sql::Q_Fornecedor);
        f->ParamByName("CNPJ")->SetAsString(doc.emitente.Documento());
        f->Open();
        if (f->IsEmpty()) {
            log.Registra("Fornecedor não cadastrado! Chave de Acesso: " + chave, Cor::Vermelho);
            return false;
        }
        e.fornecedor = f->FieldByName("CODIGO_FORNECEDOR")->AsInteger();
    }
    abre(e);
    return true;
}

// Between 1 and 10 checked and authorised documents are accepted. A skipped document does not end
// the run, but a failed import does: if the second of three fails, the first has already been
// handed over and the third is not tried. True therefore means that no import failed, not that
// each document produced an entry.
bool GeraNotasEntrada(std::int64_t empresa, const std::vector<DocumentoRecebido>& docs, LogRecebidos& log,
                      const AbreImportacao& abre) {
    const int n = QuantidadeAutorizadasSelecionadas(docs);
    if (n == 0) {
        log.Registra("Nenhuma nota foi selecionada para gerar a entrada!", Cor::Vermelho);
        return false;
    }
    if (n > 10) {
        log.Registra("Não é permitido selecionar mais que 10 notas simultaneamente!", Cor::Vermelho);
        return false;
    }
    log.Limpa();
    for (const DocumentoRecebido& d : docs) {
        if (d.check != 1 || !Autorizada(d)) continue;
        bool pulado = false;
        if (d.xml == "Não") {
            log.Registra(
                "O XML está sendo baixado. É necessário aguardar o fim do download. Chave de acesso: " + d.chave,
                Cor::Azul);
            // Receives the whole list, so it requests the other checked documents as well. The
            // entries in `docs` are not updated by it, which is why this document is skipped even
            // if its XML has just arrived; it can be imported after the list is read again.
            ForcaDownload(empresa, docs, log);
            log.Registra("XML não encontrado! Chave de acesso: " + d.chave, Cor::Vermelho);
            pulado = true;
        } else if (d.evento == "3" || d.evento == "4" || d.evento == "DO" || d.evento == "OR" || d.evento == "X") {
            log.Registra(
                "Não é permitido gerar entrada quando o evento do Manifesto é \"Desconhecimento da Operação\", "
                "\"Operação não realizada\" ou \"Desacordo(CTe)\"! Chave de acesso: " +
                    d.chave,
                Cor::Vermelho);
            pulado = true;
        } else if (!ImportaDocumento(empresa, d.chave, d.especie, log, abre)) {
            return false;
        }
        if (pulado) log.Registra("Não foi gerado Entrada para a Chave de acesso: " + d.chave, Cor::Vermelho);
    }
    return true;
}

}  // namespace recebidos
