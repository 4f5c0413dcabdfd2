/*
 * Writes a SOAP request as plain text, posts it and picks the answer out of the reply by searching
 * for tags rather than parsing XML. Chamar drives a call: EnvelopeSoap builds the envelope with
 * escaped values, the HTTP client posts it, and LerRespostaSoap looks in the reply for a fault,
 * then for the first element of the response. Desescapa must come last, once the tags are located,
 * because an unescaped "<" would be taken for a tag.
 */
#include "platform/net/Soap.h"

#include <charconv>
#include <cstdint>
#include <system_error>

#include "platform/core/Utf8.h"

namespace net {

namespace {

std::string Escapa(const std::string& s) {
    std::string r;
    r.reserve(s.size());
    for (char c : s) {
        switch (c) {
            case '&': r += "&amp;"; break;
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            case '"': r += "&quot;"; break;
            case '\'': r += "&apos;"; break;
            default: r += c;
        }
    }
    return r;
}

// "#233" or "#xE9" (what lies between "&" and ";"): the character, when it names one a
// text may hold (not NUL, not a surrogate half, not past U+10FFFF).
bool ReferenciaNumerica(const std::string& e, char32_t& cp) {
    if (e.size() < 2 || e[0] != '#') return false;
    const bool hexa = e[1] == 'x' || e[1] == 'X';
    const char* inicio = e.data() + (hexa ? 2 : 1);
    const char* fim = e.data() + e.size();
    if (inicio == fim) return false;
    std::uint32_t valor = 0;
    const auto [resto, erro] = std::from_chars(inicio, fim, valor, hexa ? 16 : 10);
    // Overflow sets `erro`, and a leftover such as the "a" in "#12a" leaves `resto` short of
    // `fim`. For "#xE9" the digits start at offset 2 and give 233.
    if (erro != std::errc() || resto != fim || valor == 0 || valor > 0x10FFFF || (valor >= 0xD800 && valor <= 0xDFFF))
        return false;
    cp = char32_t(valor);
    return true;
}

std::string Desescapa(const std::string& s) {
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            r += s[i];
            continue;
        }
        // Without a later ";" the "&" is kept as ordinary text. The search has no length limit: in
        // "a & b; c" the name is " b", which falls to the unknown case and is copied unchanged.
        const auto fim = s.find(';', i);
        if (fim == std::string::npos) {
            r += s[i];
            continue;
        }
        const std::string e = s.substr(i + 1, fim - i - 1);
        if (e == "amp") r += '&';
        else if (e == "lt") r += '<';
        else if (e == "gt") r += '>';
        else if (e == "quot") r += '"';
        else if (e == "apos") r += '\'';
        else if (char32_t cp = 0; ReferenciaNumerica(e, cp)) {
            r += core::EncodeCodePoint(cp);
        } else if (e.size() && e[0] == '#') {
            // A reference that names no character ("&#;", "&#x110000;") is not XML: the answer
            // is refused in words, never read as something else.
            throw ESoap("A resposta traz uma referência de caractere inválida: \"" + s.substr(i, fim - i + 1) + "\"");
        } else {
            // An unknown entity stays as it came: the answer's text is still read.
            r += s.substr(i, fim - i + 1);
        }
        // `fim` is the ";", which the loop's increment steps over. What was added to `r` is not
        // scanned again, so "&amp;lt;" becomes "&lt;" and stops there.
        i = fim;
    }
    return r;
}

bool Latin1(const std::string& codificacao) {
    return codificacao == "ISO-8859-1" || codificacao == "iso-8859-1" || codificacao == "latin1";
}

// The element's text after the tag named `nome` (any prefix), up to its closing tag.
bool TextoDoElemento(const std::string& corpo, const std::string& nome, std::size_t de, std::string& texto,
                     std::size_t* depois = nullptr) {
    // A closing tag has "/" right after "<", so its name comes out empty and it is passed over.
    for (std::size_t i = corpo.find('<', de); i != std::string::npos; i = corpo.find('<', i + 1)) {
        const auto fimNome = corpo.find_first_of(" >/", i + 1);
        if (fimNome == std::string::npos) return false;
        std::string tag = corpo.substr(i + 1, fimNome - i - 1);
        if (const auto dois = tag.find(':'); dois != std::string::npos) tag = tag.substr(dois + 1);
        if (tag != nome) continue;
        const auto abre = corpo.find('>', i);
        if (abre == std::string::npos) return false;
        if (corpo[abre - 1] == '/') {
            texto.clear();
            if (depois) *depois = abre + 1;
            return true;
        }
        // The text ends at the next "</", whatever name follows, which suits an element holding
        // only text. In "<r><v>42</v></r>", asking for "r" gives "<v>42", so LerRespostaSoap
        // relies on `depois` to go on inside it.
        const auto fecha = corpo.find("</", abre);
        if (fecha == std::string::npos) return false;
        texto = corpo.substr(abre + 1, fecha - abre - 1);
        if (depois) *depois = abre + 1;
        return true;
    }
    return false;
}

}  // namespace

std::string EnvelopeSoap(const ServicoSoap& servico, const std::string& operacao,
                         const std::vector<std::pair<std::string, std::string>>& parametros) {
    std::string corpo = "<?xml version=\"1.0\" encoding=\"" + servico.codificacao +
                        "\"?>\r\n<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                        "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\">"
                        "<SOAP-ENV:Body SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
                        "<NS1:" + operacao + " xmlns:NS1=\"" + servico.espacoNomes + "\">";
    // Only the values are escaped; the operation, namespace and parameter names go in as given and
    // must already fit XML.
    for (const auto& [nome, valor] : parametros)
        corpo += "<" + nome + " xsi:type=\"xsd:string\">" + Escapa(valor) + "</" + nome + ">";
    corpo += "</NS1:" + operacao + "></SOAP-ENV:Body></SOAP-ENV:Envelope>";
    // Converted last, so that the whole envelope, not just the values, is in Latin-1. A name other
    // than the three spellings in Latin1 leaves the bytes as they were built.
    return Latin1(servico.codificacao) ? core::Utf8ToLatin1(corpo) : corpo;
}

std::string LerRespostaSoap(const std::string& bruto, const std::string& operacao) {
    const std::string corpo = core::ToUtf8Guess(bruto);
    std::string texto;
    // Checked first because a reply without the response element would otherwise end in the vaguer
    // missing-answer error. A missing faultstring leaves `motivo` empty.
    if (TextoDoElemento(corpo, "Fault", 0, texto)) {
        std::string motivo;
        TextoDoElemento(corpo, "faultstring", 0, motivo);
        throw ESoap("O serviço recusou a chamada " + operacao + ": " + Desescapa(motivo));
    }
    std::size_t depois = 0;
    if (!TextoDoElemento(corpo, operacao + "Response", 0, texto, &depois))
        throw ESoap("Resposta sem o retorno de " + operacao);
    // The answer is the first element inside the response element.
    const auto abre = corpo.find('<', depois);
    if (abre == std::string::npos || corpo.compare(abre, 2, "</") == 0) throw ESoap("Resposta sem o retorno de " + operacao);
    const auto fimNome = corpo.find_first_of(" >/", abre + 1);
    std::string nome = corpo.substr(abre + 1, fimNome - abre - 1);
    // TextoDoElemento compares names without their prefix, so it is dropped here too. Searching
    // from `abre` makes this very element the first match.
    if (const auto dois = nome.find(':'); dois != std::string::npos) nome = nome.substr(dois + 1);
    if (!TextoDoElemento(corpo, nome, abre, texto)) throw ESoap("Resposta sem o retorno de " + operacao);
    return Desescapa(texto);
}

std::string ClienteSoap::Chamar(const std::string& operacao,
                                const std::vector<std::pair<std::string, std::string>>& parametros) {
    std::string acao = servico_.acao;
    // Works on a copy, so the placeholder is still in `servico_` for the next call. 15 is the
    // length of "%operationName%"; its first occurrence is replaced.
    if (const auto p = acao.find("%operationName%"); p != std::string::npos) acao.replace(p, 15, operacao);
    http_.DefineCabecalhos({"Content-Type: text/xml; charset=" + servico_.codificacao, "SOAPAction: \"" + acao + "\""});
    const RespostaHttp r = http_.Post(servico_.endereco, EnvelopeSoap(servico_, operacao, parametros));
    // With "Fault>" in the body the reply goes on to LerRespostaSoap despite its status, so that
    // the service's own reason is reported.
    if (r.status != 200 && r.corpo.find("Fault>") == std::string::npos)
        throw ESoap("Erro HTTP " + std::to_string(r.status) + " em " + EnderecoSemConsulta(servico_.endereco));
    return LerRespostaSoap(r.corpo, operacao);
}

}  // namespace net
