/*
 * Checks how SEFAZ sees a typed NF-e key and turns the outcome into a panel, an error box and a
 * status text. ConsultaNotaDestinadaSefaz loads the connection parameters, asks the XML store over
 * SOAP and, when the store returns nothing, hands over to SolicitaDFe, which requests a
 * synchronisation and may then call the query again. SincronizaSefaz ends this mutual recursion:
 * it is 1 once a request has been sent, so a second empty answer is reported instead of starting
 * another request. The free functions keep no state and serve the addresses, time limits, parsing
 * and classification of answers.
 */
#include "purchasing/received/ChaveSefaz.h"

#include <algorithm>

#include "edoc/manager/ManagerEdoc.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/net/Soap.h"
#include "platform/ui/Services.h"
#include "platform/xml/Xml.h"
#include "purchasing/received/DocumentosRecebidos.sql.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace recebidos {

namespace {

constexpr long kConexaoSegundos = 15;
constexpr long kRespostaSegundos = 60;

// Zero, negative and too large values all become the cap, while a shorter positive one is kept: a
// connection time of 0 or 90 turns into 15, but 5 stays 5.
void Limita(net::OpcoesHttp& o) {
    if (o.tempoConexaoSegundos <= 0 || o.tempoConexaoSegundos > kConexaoSegundos) o.tempoConexaoSegundos = kConexaoSegundos;
    if (o.tempoLimiteSegundos <= 0 || o.tempoLimiteSegundos > kRespostaSegundos) o.tempoLimiteSegundos = kRespostaSegundos;
}

// Text that is empty, not numeric or too large for the type gives 0, so a caller cannot tell a
// missing number from a real zero. Digits followed by other characters still count: "12a" gives
// 12.
std::int64_t Inteiro(const std::string& s) {
    try {
        return s.empty() ? 0 : std::stoll(s);
    } catch (...) {
        return 0;
    }
}

// Looks at direct children only and compares local names, so the namespace prefix a server chooses
// does not matter. Without a match it returns an empty node, which callers test as a condition.
xml::No Primeiro(const xml::No& no, std::string_view nome) {
    for (const xml::No& f : no.Elementos())
        if (f.NomeLocal() == nome) return f;
    return {};
}

// The search resumes after the inserted text, so a replacement that itself contains `de` is not
// replaced again. An empty `de` would match at every position and never finish, hence the early
// return.
std::string Substitui(std::string s, const std::string& de, const std::string& para) {
    if (de.empty()) return s;
    for (std::size_t p = s.find(de); p != std::string::npos; p = s.find(de, p + para.size())) s.replace(p, de.size(), para);
    return s;
}

}  // namespace

// The settings give no time limits here, so Limita supplies or caps them. An empty address is
// accepted at this point and refused only when ConsultaNotasDestinadas is called.
ArmazemXml ArmazemDaInstalacao() {
    ui::FileSettings instalacao;
    ArmazemXml a;
    a.endereco = core::Trim(instalacao.ReadString("ArmazemXML", "Endereco"));
    a.http.arquivoAutoridades = core::Trim(instalacao.ReadString("ArmazemXML", "Certificado"));
    Limita(a.http);
    return a;
}

// Trailing slashes are dropped first, because the appended path brings its own: a base ending in
// "//" still yields a single slash before XmlDbWS.dll.
std::string EnderecoIsdm(const std::string& base, bool wsdl) {
    std::string b = core::Trim(base);
    while (!b.empty() && b.back() == '/') b.pop_back();
    return b + (wsdl ? "/XmlDbWS.dll/wsdl/ISDM" : "/XmlDbWS.dll/soap/ISDM");
}

// Walks down from the root through Body and the response element to the list, raising at the first
// level that is missing. An empty list is a valid answer and returns an empty vector, which
// ConsultaNotaDestinadaSefaz takes as "key unknown"; a blank answer or a fault must therefore
// raise and not look like an empty list.
std::vector<NFeStruct> LeNFeStructArray(const std::string& resposta) {
    if (core::Trim(resposta).empty()) throw net::ESoap("O armazém de XML não respondeu a consulta (resposta vazia).");
    xml::No corpo;
    try {
        auto doc = xml::Documento::Le(resposta);
        corpo = Primeiro(doc.Raiz(), "Body");
        if (!corpo) throw net::ESoap("Resposta do armazém de XML sem o corpo SOAP.");
        if (xml::No falha = Primeiro(corpo, "Fault"))
            throw net::ESoap("O armazém de XML recusou a consulta: " + Primeiro(falha, "faultstring").Texto());
        xml::No r = Primeiro(corpo, "ConsultaNotasDestinadasResponse");
        if (!r) throw net::ESoap("Resposta do armazém de XML sem o retorno de ConsultaNotasDestinadas.");
        // The return element is taken by position, whatever its name, and each of its child
        // elements becomes one document.
        const std::vector<xml::No> partes = r.Elementos();
        if (partes.empty()) throw net::ESoap("Resposta do armazém de XML sem o retorno de ConsultaNotasDestinadas.");
        std::vector<NFeStruct> docs;
        for (const xml::No& item : partes.front().Elementos()) {
            NFeStruct n;
            auto t = [&](std::string_view nome) { return Primeiro(item, nome).Texto(); };
            n.chave = t("chave");
            n.situacao = t("situacao");
            n.serie = t("serie");
            n.dtautorizacao = t("dtautorizacao");
            n.dtemissao = t("dtemissao");
            n.dtcancelamento = t("dtcancelamento");
            n.docdestinatario = t("docdestinatario");
            n.nomedestinatario = t("nomedestinatario");
            n.cnpj = t("cnpj");
            n.nnf = Inteiro(t("nnf"));
            n.codnf = Inteiro(t("codnf"));
            n.xmldestinatario = t("xmldestinatario");
            n.eventos = Inteiro(t("eventos"));
            n.email = t("email");
            docs.push_back(std::move(n));
        }
        return docs;
    } catch (const xml::EXml& e) {
        throw net::ESoap(std::string("Resposta do armazém de XML ilegível: ") + e.what());
    }
}

// `customwhere` is passed on without a check, so the caller must make sure that what it puts into
// the condition cannot change its meaning.
std::vector<NFeStruct> ClienteIsdm::ConsultaNotasDestinadas(const std::string& grupo, const std::string& cnpj,
                                                            const std::string& dataInicial,
                                                            const std::string& dataFinal, int limit,
                                                            const std::string& customwhere) {
    if (armazem_.endereco.empty())
        throw net::ESoap("Endereço do armazém de XML não configurado ([ArmazemXML] Endereco).");
    net::ServicoSoap servico;
    servico.endereco = armazem_.endereco;
    servico.espacoNomes = "urn:U_SDM-ISDM";
    servico.codificacao = "utf-8";
    servico.acao = "urn:U_SDM-ISDM#ConsultaNotasDestinadas";
    net::ClienteHttp http(armazem_.http);
    http.DefineCabecalhos({"Content-Type: text/xml; charset=utf-8", "SOAPAction: \"" + servico.acao + "\""});
    // The type correction that follows matches the exact text of the generated tag. If the
    // envelope were written differently, nothing would be replaced and the limit would go out as a
    // string.
    std::string envelope = net::EnvelopeSoap(servico, "ConsultaNotasDestinadas",
                                             {{"grupo", grupo},
                                              {"cnpj", cnpj},
                                              {"datainicial", dataInicial},
                                              {"datafinal", dataFinal},
                                              {"limit", std::to_string(limit)},
                                              {"customwhere", customwhere}});
    // The store's limit is an integer, not a text.
    envelope = core::StringReplace(envelope, "<limit xsi:type=\"xsd:string\">", "<limit xsi:type=\"xsd:int\">", {});
    const net::RespostaHttp r = http.Post(servico.endereco, envelope);
    // SOAP faults usually arrive with HTTP status 500. Such a body goes on to the parser, which
    // raises with the server's own faultstring; other failures have only the status to report.
    if (r.status != 200 && r.corpo.find("Fault>") == std::string::npos)
        throw net::ESoap("Erro HTTP " + std::to_string(r.status) + " em " + net::EnderecoSemConsulta(servico.endereco));
    return LeNFeStructArray(r.corpo);
}

// A code counts only with the delimiter right behind it, so with "|" the text "137|" means
// synchronised. The delimiter must not be empty, or the bare digits would match anywhere. The
// order decides when several codes occur: 138 wins over 137, and both win over 656.
ClassificacaoDfe ClassificaRespostaDfe(const std::string& resposta, const std::string& delimitador) {
    if (resposta.find("138" + delimitador) != std::string::npos)
        return {RespostaDfe::MaisDocumentos, "Existem mais documentos, por favor repita a operação.", Cor::Vermelho};
    if (resposta.find("137" + delimitador) != std::string::npos)
        return {RespostaDfe::Sincronizado, "Sincronismo OK. Não existem mais documentos para sincronizar.", Cor::Azul};
    if (resposta.find("656" + delimitador) != std::string::npos)
        return {RespostaDfe::ConsumoIndevido, "Consumo indevido, tente mais tarde.", Cor::Vermelho};
    // An exception loses its technical prefix; other answers get a carriage return for each
    // delimiter, so "a|b" is shown on two lines.
    const std::string texto = resposta.find("EXCEPTION") != std::string::npos
                                  ? Substitui(resposta, "EXCEPTION,EspdAPIWebAuthenticationException,", "")
                                  : Substitui(resposta, delimitador, "\r");
    return {RespostaDfe::Erro, texto, Cor::Vermelho};
}

// The manager is held by reference and must outlive this object. Its own HTTP options are capped
// too, which also affects other users of the same manager.
VerificacaoChaveSefaz::VerificacaoChaveSefaz(std::int64_t empresa, ArmazemXml armazem, edoc::TManagerEdoc& gerenciador)
    : empresa_(empresa), armazem_(std::move(armazem)), gerenciador_(gerenciador) {
    Limita(armazem_.http);
    Limita(gerenciador_.Cliente().Opcoes());
}

void VerificacaoChaveSefaz::PreparaConexaoGerenciador() {
    auto q = NovaQuery(DocumentosRecebidos_sql::Q_ParametrosEDoc);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa_);
    q->Open();
    // A missing row, a null and an empty text all become "no value", so one test per parameter is
    // enough below.
    auto valor = [&](const char* nome) -> std::optional<std::string> {
        if (q->IsEmpty() || q->FieldByName(nome)->IsNull()) return std::nullopt;
        const std::string v = q->FieldByName(nome)->AsString();
        return v.empty() ? std::nullopt : std::optional<std::string>(v);
    };
    edoc::ParametrosManager p;
    p.edoc_host = valor("XML_HOST");
    p.edoc_porta = valor("XML_PORTA");
    p.edoc_grupo = valor("XML_GRUPO");
    p.edoc_usuario = valor("XML_USUARIO");
    p.edoc_senha = valor("XML_SENHA");
    p.edoc_delimitador = valor("EDOC_DELIMITADOR");
    p.cnpj = q->IsEmpty() ? std::string() : q->FieldByName("CNPJ")->AsString();
    // The label is set before the check that raises, so a missing delimiter is visible on the
    // panel even though the call fails. On success the label is cleared, so callers must write
    // their own text after this call.
    if (!p.edoc_delimitador) {
        painel.rotulo = "Atenção! Delimitador não configurado!";
        painel.cor = Cor::Vermelho;
    } else {
        painel.rotulo.clear();
        painel.cor = Cor::Preto;
    }
    if (!p.edoc_host || !p.edoc_porta || !p.edoc_grupo || !p.edoc_usuario || !p.edoc_senha || !p.edoc_delimitador)
        throw core::Exception("Atenção! Host não configurado para CNPJ " + p.cnpj);
    // The members are updated only once the manager has accepted the parameters; a failure before
    // that leaves the previous values in place.
    gerenciador_.configurarConexaoManager(p);
    parametros_ = p;
    grupo_ = *p.edoc_grupo;
    cnpj_ = p.cnpj;
    delimitador_ = *p.edoc_delimitador;
}

void VerificacaoChaveSefaz::ConsultaNotaDestinadaSefaz(const std::string& chave, core::TDateTime dataEntrada,
                                                       std::optional<core::TDateTime> dataEmissao) {
    caixaErro.reset();
    const std::string k = core::Trim(chave);
    if (k.empty()) return;
    // Kept so that SolicitaDFe can repeat this same query after a synchronisation.
    chave_ = k;
    entrada_ = dataEntrada;
    emissao_ = dataEmissao;
    PreparaConexaoGerenciador();
    // Without a usable emission date the search starts 15 days before the entry: an entry on 20/03
    // searches from 05/03.
    const core::TDateTime inicio = dataEmissao && *dataEmissao > 0 && dataEntrada > 0 ? *dataEmissao
                                                                                      : core::IncDay(dataEntrada, -15);
    // Only a key of digits goes into the store's condition.
    if (!SoDigitos(k)) return;
    ClienteIsdm cliente(armazem_);
    const std::vector<NFeStruct> docs =
        cliente.ConsultaNotasDestinadas(grupo_, cnpj_, core::FormatDateTime("dd/mm/yyyy", inicio),
                                        core::FormatDateTime("dd/mm/yyyy", dataEntrada), 50, " chave like '" + k + "'");
    // The store's matches are compared again with the exact key. Should several documents match,
    // the last one decides the panel and the status.
    for (const NFeStruct& d : docs) {
        if (core::Trim(d.chave) != k) continue;
        if (d.situacao != "AUTORIZADA") {
            painel = {true, "Nota Cancelada na SEFAZ!", Cor::Vermelho, false, true};
            ErroChaveAcessoSefaz = d.situacao;
            caixaErro = "Não é permitido gravar essa Nota pois ela se encontra " + d.situacao +
                        " na SEFAZ! Por favor, verifique!";
        } else {
            painel = {false, "", Cor::Preto, true, false};
            ErroChaveAcessoSefaz = "N";
        }
    }
    if (!docs.empty()) return;
    // A request has already been sent, so the key is reported as not located. Setting the flag
    // back to 0 lets the next check request a synchronisation again.
    if (SincronizaSefaz != 0) {
        painel = {true, "Nota não localizada na SEFAZ! Tente a opção Sincronizar!", Cor::Vermelho, false, true};
        caixaErro = std::string("Nota não localizada na SEFAZ! Pode ser que existam Documentos que não foram "
                                "sincronizados!\r") +
                    "Por favor, informe a Data de Entrada e Emissão da nota, verifique clicando no botão\r" +
                    "\"Sincronizar com SEFAZ\" e repita a operação! ";
        ErroChaveAcessoSefaz = "NÃO LOCALIZADA";
        SincronizaSefaz = 0;
        return;
    }
    SolicitaDFe();
}

// Stores the key without querying. An empty key is accepted, and the query after the
// synchronisation then returns before reaching the store.
void VerificacaoChaveSefaz::Documento(const std::string& chave, core::TDateTime dataEntrada,
                                      std::optional<core::TDateTime> dataEmissao) {
    chave_ = core::Trim(chave);
    entrada_ = dataEntrada;
    emissao_ = dataEmissao;
}

void VerificacaoChaveSefaz::SolicitaDFe() {
    painel.iconeOk = painel.iconeErro = false;
    painel.rotuloVisivel = true;
    PreparaConexaoGerenciador();
    // Set before the request, so that an error, a 656 answer or an exception from the manager
    // leaves the key marked as not located. Only the later query can change it to "N" or to the
    // store's situation.
    ErroChaveAcessoSefaz = "NÃO LOCALIZADA";
    painel.cor = Cor::Preto;
    painel.rotulo = "Enviando solicitação a Sefaz...(esse processo demora um pouco)";
    const std::string resposta = gerenciador_.solicitarDFe(parametros_);
    // Must be set before the query below; with 0 an empty answer would lead straight back here.
    SincronizaSefaz = 1;
    const ClassificacaoDfe c = ClassificaRespostaDfe(resposta, delimitador_);
    painel.rotulo = c.texto;
    painel.cor = c.cor;
    if (c.tipo == RespostaDfe::Erro) {
        painel.iconeErro = true;
        painel.iconeOk = false;
        return;
    }
    // No new query follows here: the label keeps the refusal and neither icon is shown.
    if (c.tipo == RespostaDfe::ConsumoIndevido) return;
    const PainelChaveSefaz sincronismo = painel;
    ConsultaNotaDestinadaSefaz(chave_, entrada_, emissao_);
    // The store's answer decides the panel; without one the synchronisation's line stays.
    if (!painel.rotuloVisivel && !painel.iconeOk && !painel.iconeErro) painel = sincronismo;
}

}  // namespace recebidos
