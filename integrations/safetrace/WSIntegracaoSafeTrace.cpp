/*
 * Turns the records of a load list, or of one of its orders, into the XML text of the traceability
 * document. Both entry points start from the same declaration and let nested writers append to one
 * string, from the order down to its entries, boxes and single elements, with no line breaks or
 * indentation between them. Values, weights included, arrive as finished text or integers and are
 * only escaped here; a separate function formats a weight into the text such a field holds.
 */
#include "integrations/safetrace/WSIntegracaoSafeTrace.h"

#include <cmath>
#include <string_view>

#include "platform/core/Decimal.h"
#include "platform/net/SoapDocumento.h"

namespace integrations::safetrace {

namespace documento_safetrace {

// An empty value still leaves its element, self-closed, so the list of elements stays the same for
// each record. The value is escaped but the name is not, so names must be plain literals.
void E(std::string& out, std::string_view nome, const std::string& valor) {
    if (valor.empty()) {
        out += "<" + std::string(nome) + "/>";
        return;
    }
    out += "<" + std::string(nome) + ">" + net::EscapaTextoXml(valor) + "</" + std::string(nome) + ">";
}
// Zero is written as 0 and not as a self-closed element: a number has no empty form here.
void E(std::string& out, std::string_view nome, std::int64_t valor) { E(out, nome, std::to_string(valor)); }

void Escreve(std::string& out, const caixa& c) {
    out += "<caixa>";
    E(out, "codigoArquivo", c.codigoArquivo);
    E(out, "numeroPedido", c.numeroPedido);
    E(out, "codigoProduto", c.codigoProduto);
    E(out, "nomeProduto", c.nomeProduto);
    E(out, "pesoLiquidoProduto", c.pesoLiquidoProduto);
    E(out, "idCaixa", c.idCaixa);
    E(out, "dataDesossa", c.dataDesossa);
    // The batch is a nested element here, while in an entry the element of the same name holds
    // plain text.
    out += "<loteDesossa>";
    E(out, "inter", c.loteDesossa.inter);
    out += "</loteDesossa>";
    E(out, "sifFrigorifico", c.sifFrigorifico);
    E(out, "numeroNota", c.numeroNota);
    E(out, "palete", c.palete);
    E(out, "cnpjDestino", c.cnpjDestino);
    out += "</caixa>";
}

void Escreve(std::string& out, const entrada& e) {
    out += "<entrada>";
    E(out, "codigoArquivo", e.codigoArquivo);
    E(out, "numeroPedido", e.numeroPedido);
    E(out, "dataAbate", e.dataAbate);
    E(out, "loteAbate", e.loteAbate);
    E(out, "sequencialAbateLote", e.sequencialAbateLote);
    E(out, "sexo", e.sexo);
    E(out, "idBanda", e.idBanda);
    E(out, "qtdeDentes", e.qtdeDentes);
    E(out, "acabamento", e.acabamento);
    E(out, "pesoCarcacaQuente", e.pesoCarcacaQuente);
    E(out, "dataDesossa", e.dataDesossa);
    E(out, "loteDesossa", e.loteDesossa);
    E(out, "nomeQuarto", e.nomeQuarto);
    E(out, "sifFrigorifico", e.sifFrigorifico);
    E(out, "razaosocialFrigorifico", e.razaosocialFrigorifico);
    E(out, "cnpjFrigorifico", e.cnpjFrigorifico);
    E(out, "ufFrigorifico", e.ufFrigorifico);
    E(out, "municipioFrigorifico", e.municipioFrigorifico);
    E(out, "nomePropriedade", e.nomePropriedade);
    E(out, "razaoSocialPropriedade", e.razaoSocialPropriedade);
    E(out, "cnpjPropriedade", e.cnpjPropriedade);
    E(out, "ufPropriedade", e.ufPropriedade);
    E(out, "nirfPropriedade", e.nirfPropriedade);
    E(out, "municipioPropriedade", e.municipioPropriedade);
    E(out, "latitudePropriedade", e.latitudePropriedade);
    E(out, "longitudePropriedade", e.longitudePropriedade);
    E(out, "CAR", e.CAR);
    E(out, "codPropriedade", e.codPropriedade);
    E(out, "nfPropriedade", e.nfPropriedade);
    E(out, "GTA", e.GTA);
    E(out, "sifDesossa", e.sifDesossa);
    out += "</entrada>";
}

void Escreve(std::string& out, const pedido& p) {
    out += "<pedido>";
    E(out, "tipoProteina", p.tipoProteina);
    E(out, "numeroPedido", p.numeroPedido);
    E(out, "emailRetorno", p.emailRetorno);
    E(out, "sifFrigorifico", p.sifFrigorifico);
    E(out, "siglaWebService", p.siglaWebService);
    // The entries come before the boxes, and a list without items keeps its element in the
    // self-closed form.
    if (p.entradas.empty()) {
        out += "<entradas/>";
    } else {
        out += "<entradas>";
        for (const entrada& e : p.entradas) Escreve(out, e);
        out += "</entradas>";
    }
    if (p.caixas.empty()) {
        out += "<caixas/>";
    } else {
        out += "<caixas>";
        for (const caixa& c : p.caixas) Escreve(out, c);
        out += "</caixas>";
    }
    out += "</pedido>";
}

const char* const kDeclaracao = "<?xml version=\"1.0\"?>\r\n";

}  // namespace documento_safetrace

std::string GerarXmlSafeTrace(const romaneio& r) {
    using namespace documento_safetrace;
    std::string x = kDeclaracao;
    if (r.pedidos.empty()) return x + "<pedidos/>";
    x += "<pedidos>";
    for (const pedido& p : r.pedidos) Escreve(x, p);
    return x + "</pedidos>";
}

std::string GerarXmlSafeTrace(const pedido& p) {
    using namespace documento_safetrace;
    std::string x = kDeclaracao;
    Escreve(x, p);
    return x;
}

std::string PesoSafeTrace(double peso) {
    // The three decimals of the database's digits, rounded as NUMBER rounds, grouped by
    // thousands whatever the size (the database mask stopped at four digits).
    std::string t = core::DecimalText(core::RoundDecimal(peso, 3), '.');
    // The sign is set aside because the grouping below counts characters: -123456 has seven, so a
    // comma would fall right after the minus.
    std::string sinal;
    if (!t.empty() && t[0] == '-') {
        sinal = "-";
        t.erase(0, 1);
    }
    const auto ponto = t.find('.');
    std::string inteiro = t.substr(0, ponto), fracao = ponto == std::string::npos ? "" : t.substr(ponto + 1);
    // Pads the fraction to three digits: 1234.5 gives "5" and then "500", a whole number gives
    // "000".
    fracao.resize(3, '0');
    std::string agrupado;
    for (std::size_t i = 0; i < inteiro.size(); ++i) {
        // A comma goes before a digit when the digits left, itself included, are a multiple of
        // three: 1234567 gets them at i = 1 and i = 4, giving 1,234,567.
        if (i > 0 && (inteiro.size() - i) % 3 == 0) agrupado += ',';
        agrupado += inteiro[i];
    }
    // A small negative weight such as -0.0004 rounds to zero and must not come out as -0.000.
    if (sinal == "-" && agrupado == "0" && fracao == "000") sinal.clear();
    return sinal + agrupado + "." + fracao;
}

}  // namespace integrations::safetrace
