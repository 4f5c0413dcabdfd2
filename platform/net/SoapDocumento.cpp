/*
 * Turns a call described by a contract into a SOAP 1.1 or 1.2 envelope, posts it and reads the
 * reply into a contract object. Chamar checks the operation and the address, builds the envelope,
 * shows a masked copy to the first hook, posts, shows the reply to the second, and hands it to
 * LeRespostaDocumento. The SOAP version in the options must agree throughout: it picks the
 * envelope namespace, the HTTP headers and the place where a fault keeps its text.
 */
#include "platform/net/SoapDocumento.h"

#include <algorithm>

#include "platform/net/contract/Serializador.h"
#include "platform/xml/Xml.h"

namespace net {

namespace {

// SOAP 1.2 keeps the reason in Reason/Text, possibly once per language, and the first one found is
// taken. SOAP 1.1 has a faultstring without a namespace.
std::string TextoDaFalha(const xml::No& falha, VersaoSoap versao) {
    if (versao == VersaoSoap::Soap12) {
        const xml::No razao = falha.Filho("Reason", kEnvelopeSoap12);
        for (const xml::No& t : razao.Elementos())
            if (t.E("Text", kEnvelopeSoap12)) return t.Texto();
        return {};
    }
    return falha.Filho("faultstring", "").Texto();
}

}  // namespace

std::string EscapaTextoXml(std::string_view texto) {
    std::string r;
    for (char c : texto) {
        // The control-character test below needs the cast to unsigned char: where char is signed,
        // the bytes of a UTF-8 letter are negative and would each turn into "?".
        if (c == '&') r += "&amp;";
        else if (c == '<') r += "&lt;";
        else if (c == '>') r += "&gt;";
        else if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') r += '?';
        else r += c;
    }
    return r;
}

std::string EnvelopeDocumento(const contrato::Registro& registro, VersaoSoap versao,
                              const std::vector<CabecalhoSoap>& cabecalhos, const contrato::Operacao& op,
                              const std::vector<contrato::Valor>& parametros, bool mascarar) {
    const char* env = versao == VersaoSoap::Soap12 ? kEnvelopeSoap12 : kEnvelopeSoap11;
    std::string e = "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"" + std::string(env) + "\">";
    if (!cabecalhos.empty()) {
        e += "<s:Header>";
        // Each header element declares its own default namespace, so headers from different
        // namespaces can stand side by side.
        for (const CabecalhoSoap& c : cabecalhos)
            e += "<" + c.nome + " xmlns=\"" + EscapaTextoXml(c.espaco) + "\">" +
                 (mascarar && c.secreto ? std::string("******") : EscapaTextoXml(c.valor)) + "</" + c.nome + ">";
        e += "</s:Header>";
    }
    e += "<s:Body>" + contrato::EscreveChamada(registro, op, parametros) + "</s:Body></s:Envelope>";
    return e;
}

std::unique_ptr<contrato::Objeto> LeRespostaDocumento(const contrato::Registro& registro, VersaoSoap versao,
                                                      const contrato::Operacao& op, const std::string& corpo,
                                                      const std::string& endereco, std::size_t limite) {
    const char* env = versao == VersaoSoap::Soap12 ? kEnvelopeSoap12 : kEnvelopeSoap11;
    const std::string prefixo = "A resposta de " + EnderecoSemConsulta(endereco) + " à chamada " + op.nome;
    try {
        xml::Limites limites;
        // `limite` can raise the reader's cap but not lower it, so the default 0 leaves it as it
        // is. Chamar passes the HTTP limit, so a reply within that limit is not refused here for
        // its size.
        limites.tamanho = std::max(limites.tamanho, limite);
        const xml::Documento d = xml::Documento::Le(corpo, limites);
        const xml::No raiz = d.Raiz();
        if (raiz.NomeLocal() != "Envelope") throw ESoap(prefixo + " não é um envelope SOAP.");
        // Tested apart from the name, so that a reply in the other SOAP version gets its own
        // message instead of passing for something that is no envelope.
        if (raiz.EspacoNomes() != env)
            throw ESoap(prefixo + " veio num envelope de outra versão do SOAP (" + raiz.EspacoNomes() + ").");
        const xml::No corpoSoap = raiz.Filho("Body", env);
        if (!corpoSoap) throw ESoap(prefixo + " não tem o corpo do envelope.");
        // The fault is looked for before the result: a fault carries no response element and would
        // otherwise be reported as a missing one.
        if (const xml::No falha = corpoSoap.Filho("Fault", env))
            throw ESoap("O serviço recusou a chamada " + op.nome + ": " + TextoDaFalha(falha, versao));
        const xml::No resposta = corpoSoap.Filho(op.elementoResposta, registro.Servico().espaco);
        if (!resposta) throw ESoap(prefixo + " não traz o elemento " + op.elementoResposta + ".");
        return contrato::LeResultado(registro, op, resposta);
    } catch (const xml::EXml& e) {
        throw ESoap(prefixo + " não pôde ser lida. " + e.what());
    } catch (const contrato::EContrato& e) {
        throw ESoap(prefixo + " não segue o contrato: " + e.what());
    }
}

// Only the registry's address is kept, so the registry must outlive the client.
ClienteSoapDocumento::ClienteSoapDocumento(const contrato::Registro& registro, OpcoesSoapDocumento opcoes)
    : registro_(&registro), opcoes_(std::move(opcoes)) {}

std::unique_ptr<contrato::Objeto> ClienteSoapDocumento::Chamar(std::string_view operacao,
                                                               const std::vector<contrato::Valor>& parametros) {
    const contrato::Operacao* op = registro_->AchaOperacao(operacao);
    if (!op)
        throw ESoap("A operação " + std::string(operacao) + " não é da interface " + registro_->Servico().nome + ".");
    if (endereco_.empty())
        throw ESoap("O endereço do serviço " + registro_->Servico().servico +
                    " não foi configurado: a chamada " + op->nome + " não foi feita.");
    // Built before anything is posted: a value that breaks the contract surfaces as ESoap and no
    // request goes out.
    std::string pedido;
    try {
        pedido = EnvelopeDocumento(*registro_, opcoes_.versao, opcoes_.cabecalhos, *op, parametros);
    } catch (const contrato::EContrato& e) {
        throw ESoap("A chamada " + op->nome + " não foi montada: " + e.what());
    }
    // The envelope is written a second time with the secrets masked, so the hook does not receive
    // `pedido`. Without a hook this work is skipped.
    if (opcoes_.antesDeEnviar)
        opcoes_.antesDeEnviar(op->nome, EnvelopeDocumento(*registro_, opcoes_.versao, opcoes_.cabecalhos, *op, parametros, true));
    ClienteHttp http(opcoes_.http);
    // SOAP 1.2 carries the action as a parameter of the content type; SOAP 1.1 has a separate
    // SOAPAction header.
    if (opcoes_.versao == VersaoSoap::Soap12)
        http.DefineCabecalhos({"Content-Type: application/soap+xml; charset=utf-8; action=\"" + op->acao + "\""});
    else
        http.DefineCabecalhos({"Content-Type: text/xml; charset=utf-8", "SOAPAction: \"" + op->acao + "\""});
    const RespostaHttp r = http.Post(endereco_, pedido);
    // Runs before the status is judged, so the hook also sees the body of a reply that is refused
    // below.
    if (opcoes_.depoisDeReceber) opcoes_.depoisDeReceber(op->nome, r.corpo);
    // A fault travels with status 500; any other status without one is the server's.
    if (r.status != 200 && !(r.status == 500 && r.corpo.find("Fault") != std::string::npos))
        throw ESoap("O serviço em " + EnderecoSemConsulta(endereco_) + " respondeu HTTP " + std::to_string(r.status) +
                    " à chamada " + op->nome + ".");
    std::unique_ptr<contrato::Objeto> resultado;
    try {
        resultado = LeRespostaDocumento(*registro_, opcoes_.versao, *op, r.corpo, endereco_, opcoes_.http.limiteResposta);
    } catch (const ESoap& e) {
        // A fault's text is the server's: a secret it echoes back stays out of the message.
        std::string texto = e.what();
        // An empty value must be skipped: find would match it at position 0 every time and the
        // replacing would not end.
        for (const CabecalhoSoap& c : opcoes_.cabecalhos)
            if (c.secreto && !c.valor.empty())
                for (std::size_t p; (p = texto.find(c.valor)) != std::string::npos;) texto.replace(p, c.valor.size(), "******");
        throw ESoap(texto);
    }
    // Reached by a 500 whose body contains the word "Fault" somewhere yet was read as an ordinary
    // result. The status still decides, and the result is dropped.
    if (r.status != 200)
        throw ESoap("O serviço em " + EnderecoSemConsulta(endereco_) + " respondeu HTTP " + std::to_string(r.status) +
                    " à chamada " + op->nome + ".");
    return resultado;
}

}  // namespace net
