#include "purchasing/xmlimport/DocumentoFornecedor.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/Utf8.h"
#include "platform/xml/Xml.h"

namespace xmlimport {

namespace {

// std::isspace, without asking it of a visible ASCII character (never a space in any locale).
bool Espaco(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u <= ' ' || u >= 0x7F) && std::isspace(u);
}

std::string_view ApararVista(std::string_view s) {
    while (!s.empty() && Espaco(s.front())) s.remove_prefix(1);
    while (!s.empty() && Espaco(s.back())) s.remove_suffix(1);
    return s;
}

// Trimmed in place: an element's text is not copied again.
std::string Apara(std::string&& s) {
    const std::string_view v = ApararVista(s);
    if (v.size() == s.size()) return std::move(s);
    const std::size_t inicio = static_cast<std::size_t>(v.data() - s.data()), tamanho = v.size();
    s.erase(inicio + tamanho);
    s.erase(0, inicio);
    return std::move(s);
}

std::string Minusculas(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The first child with this local name, whatever the namespace.
xml::No Filho(const xml::No& no, std::string_view nome) { return no.FilhoLocal(nome); }

std::vector<xml::No> Filhos(const xml::No& no, std::string_view nome) {
    std::vector<xml::No> r;
    for (xml::No c = no.PrimeiroElemento(); c; c = c.ProximoElemento())
        if (c.NomeLocal() == nome) r.push_back(c);
    return r;
}

// The first child of each of these local names, found in one walk over the children (an
// item's fields are many lookups in the same element). A name given twice is found for both.
template <std::size_t N>
std::array<xml::No, N> Campos(const xml::No& no, const std::array<std::string_view, N>& nomes) {
    std::array<xml::No, N> r;
    no.FilhosLocais(nomes, r);
    return r;
}

// A path of local names ("ide/dhEmi"); a missing step gives the empty node.
xml::No Caminho(xml::No no, std::string_view caminho) {
    while (no && !caminho.empty()) {
        const auto barra = caminho.find('/');
        no = Filho(no, caminho.substr(0, barra));
        caminho = barra == std::string_view::npos ? std::string_view() : caminho.substr(barra + 1);
    }
    return no;
}

// The element's text trimmed ("" for a missing element), copied once from where it lies.
std::string Texto(const xml::No& n) {
    std::string apoio;
    return std::string(ApararVista(n.TextoVista(apoio)));
}

// The element's text as an amount, read where it lies.
Decimal Numero(const xml::No& n, std::string_view elemento) {
    std::string apoio;
    return Decimal::De(n.TextoVista(apoio), elemento);
}

// The same two written straight into the item's own field: an item's thirty-odd fields are
// not made apart and moved in.
void PoeTexto(std::string& destino, const xml::No& n) {
    std::string apoio;
    destino.assign(ApararVista(n.TextoVista(apoio)));
}

void PoeNumero(Decimal& destino, const xml::No& n, std::string_view elemento) {
    std::string apoio;
    destino.Le(n.TextoVista(apoio), elemento);
}

std::string TextoXml(const xml::No& no, std::string_view caminho) { return Texto(Caminho(no, caminho)); }

Decimal NumeroXml(const xml::No& no, std::string_view caminho) {
    const auto barra = caminho.rfind('/');
    return Numero(Caminho(no, caminho), barra == std::string_view::npos ? caminho : caminho.substr(barra + 1));
}

Parte LeParte(const xml::No& no) {
    Parte p;
    if (!no) return p;
    p.cnpj = TextoXml(no, "CNPJ");
    p.cpf = TextoXml(no, "CPF");
    p.nome = TextoXml(no, "xNome");
    for (xml::No c = no.PrimeiroElemento(); c; c = c.ProximoElemento())
        if (c.NomeLocal().starts_with("ender")) {
            p.uf = TextoXml(c, "UF");
            break;
        }
    return p;
}

// Which tag fills each output of an ICMS group ("" leaves it empty); "=0" writes 0.
struct GrupoIcms {
    std::string_view grupo;
    bool simples;
    std::string_view aliquota, base, valor, aliquotaSt, baseSt, valorSt, reducao, reducaoSt;
};

// NF-e groups in the order they are tried; the first whose situation is written wins.
constexpr GrupoIcms kGruposNFe[] = {
    {"ICMS00", false, "pICMS", "vBC", "vICMS", "", "", "", "", ""},
    {"ICMS51", false, "pICMS", "vBC", "vICMS", "", "", "", "", ""},
    {"ICMS10", false, "pICMS", "vBC", "vICMS", "pICMSST", "vBCST", "vICMSST", "", "pRedBCST"},
    {"ICMS20", false, "pICMS", "vBC", "vICMS", "", "", "", "pRedBC", ""},
    {"ICMS30", false, "", "", "", "pICMSST", "vBCST", "vICMSST", "", "pRedBCST"},
    {"ICMS40", false, "", "", "vICMSDeson", "", "", "", "", ""},
    {"ICMS60", false, "", "", "", "", "", "", "", ""},
    {"ICMS70", false, "pICMS", "vBC", "vICMS", "pICMSST", "vBCST", "vICMSST", "pRedBC", "pRedBCST"},
    {"ICMS90", false, "pICMS", "vBC", "vICMS", "pICMSST", "vBCST", "vICMSST", "", "pRedBCST"},
    {"ICMSSN101", true, "pCredSN", "", "vCredICMSSN", "", "", "", "", ""},
    {"ICMSSN201", true, "pCredSN", "", "vCredICMSSN", "", "", "", "", ""},
    {"ICMSSN102", true, "", "", "", "", "", "", "", ""},
    {"ICMSSN202", true, "", "", "", "", "", "", "", ""},
    {"ICMSSN500", true, "", "vBCSTRet", "", "", "vICMSSTRet", "", "", ""},
    {"ICMSSN900", true, "pICMS", "vBC", "vICMS", "pICMSST", "vBCST", "vICMSST", "", "pRedBCST"},
};

constexpr GrupoIcms kGruposCTe[] = {
    {"ICMS00", false, "pICMS", "vBC", "vICMS", "", "", "", "", ""},
    {"ICMS20", false, "pICMS", "vBC", "vICMS", "", "", "", "", ""},
    {"ICMS45", false, "=0", "=0", "=0", "", "", "", "", ""},
    {"ICMS60", false, "", "", "", "", "", "", "", ""},
    {"ICMS90", false, "pICMS", "vBC", "vICMS", "pRedBC", "vBC", "vCred", "", ""},
    // Layout 1.04 names its groups after the situation.
    {"CST00", false, "pICMS", "vBC", "vICMS", "", "", "", "", ""},
    {"CST20", false, "pICMS", "vBC", "vICMS", "", "", "", "", ""},
    {"CST45", false, "=0", "=0", "=0", "", "", "", "", ""},
    {"CST80", false, "pICMS", "vBC", "vICMS", "", "", "", "", ""},
    {"CST81", false, "pICMS", "vBC", "vICMS", "", "", "", "", ""},
    {"CST90", false, "pICMS", "vBC", "vICMS", "pRedBC", "vBC", "vCred", "", ""},
};

// `campo` is the element found for `tag` ("" leaves it as it is, empty; "=0" writes 0).
void PoeCampo(Decimal& destino, const xml::No& campo, std::string_view tag) {
    if (tag.empty()) return;
    if (tag == "=0")
        destino.Le("0", "ICMS");
    else
        PoeNumero(destino, campo, tag);
}

// The first group of the table whose situation is written wins. The groups present are found
// by their own names in one walk over the children (there is one as a rule), not each name of
// the table looked for in turn. `r` is as it was made, empty.
template <std::size_t N>
void LeIcms(const xml::No& no, const GrupoIcms (&grupos)[N], bool comOrigem, Icms& r) {
    std::array<std::string_view, N> nomes;
    for (std::size_t k = 0; k < N; ++k) nomes[k] = grupos[k].grupo;
    const std::array<xml::No, N> presentes = Campos<N>(no, nomes);
    for (std::size_t k = 0; k < N; ++k) {
        const xml::No& n = presentes[k];
        if (!n) continue;
        const GrupoIcms& g = grupos[k];
        const auto c = Campos<11>(n, {"CSOSN", "CST", "orig", g.aliquota, g.base, g.valor, g.aliquotaSt, g.baseSt,
                                      g.valorSt, g.reducao, g.reducaoSt});
        // The CSOSN, or the origin before the CST when there is a CST.
        PoeTexto(r.situacao, c[g.simples ? 0 : 1]);
        if (r.situacao.empty()) continue;
        if (!g.simples && comOrigem) r.situacao.insert(0, Texto(c[2]));
        r.grupo.assign(g.grupo);
        PoeCampo(r.aliquota, c[3], g.aliquota);
        PoeCampo(r.base, c[4], g.base);
        PoeCampo(r.valor, c[5], g.valor);
        PoeCampo(r.aliquotaSt, c[6], g.aliquotaSt);
        PoeCampo(r.baseSt, c[7], g.baseSt);
        PoeCampo(r.valorSt, c[8], g.valorSt);
        PoeCampo(r.reducao, c[9], g.reducao);
        PoeCampo(r.reducaoSt, c[10], g.reducaoSt);
        break;
    }
}

// `r` as it was made, empty.
void LeIpi(const xml::No& no, Imposto& r) {
    const auto grupos = Campos<2>(no, {"IPINT", "IPITrib"});
    PoeTexto(r.situacao, Filho(grupos[0], "CST"));
    if (!r.situacao.empty()) {
        r.grupo = "IPINT";
        return;
    }
    const auto c = Campos<4>(grupos[1], {"CST", "pIPI", "vBC", "vIPI"});
    PoeTexto(r.situacao, c[0]);
    if (r.situacao.empty()) return;
    r.grupo = "IPITrib";
    PoeNumero(r.aliquota, c[1], "pIPI");
    PoeNumero(r.base, c[2], "vBC");
    PoeNumero(r.valor, c[3], "vIPI");
}

// PIS or COFINS: `prefixo` is "PIS" or "COFINS". The groups present are found by their own
// names in one walk, then taken in the order below. `r` as it was made, empty.
void LePisCofins(const xml::No& no, std::string_view prefixo, Imposto& r) {
    constexpr std::array<std::string_view, 4> kSufixos = {"Aliq", "NT", "Outr", "Qtde"};
    constexpr std::array<std::string_view, 4> kPis = {"PISAliq", "PISNT", "PISOutr", "PISQtde"};
    constexpr std::array<std::string_view, 4> kCofins = {"COFINSAliq", "COFINSNT", "COFINSOutr", "COFINSQtde"};
    const bool pis = prefixo == "PIS";
    const std::array<xml::No, 4> presentes = Campos<4>(no, pis ? kPis : kCofins);
    const std::string_view taxa = pis ? "pPIS" : "pCOFINS", valor = pis ? "vPIS" : "vCOFINS";
    for (std::size_t k = 0; k < kSufixos.size(); ++k) {
        if (!presentes[k]) continue;
        const std::string_view s = kSufixos[k];
        const auto c = Campos<4>(presentes[k], {"CST", taxa, "vBC", valor});
        PoeTexto(r.situacao, c[0]);
        if (r.situacao.empty()) continue;
        r.grupo.assign((pis ? kPis : kCofins)[k]);
        if (s == "Aliq" || s == "Outr") {
            PoeNumero(r.aliquota, c[1], taxa);
            PoeNumero(r.base, c[2], "vBC");
        }
        if (s != "NT") PoeNumero(r.valor, c[3], valor);
        break;
    }
}

std::vector<Cobranca> LeCobranca(const xml::No& cobr) {
    std::vector<Cobranca> r;
    for (xml::No c = cobr.PrimeiroElemento(); c; c = c.ProximoElemento()) {
        Cobranca x;
        x.elemento = std::string(c.NomeLocal());
        if (x.elemento == "fat") {
            x.numero = TextoXml(c, "nFat");
            x.valorOriginal = NumeroXml(c, "vOrig");
            x.valor = NumeroXml(c, "vLiq");
        } else if (x.elemento == "dup") {
            x.numero = TextoXml(c, "nDup");
            x.vencimento = DataXml(TextoXml(c, "dVenc"));
            x.valor = NumeroXml(c, "vDup");
        } else {
            continue;
        }
        r.push_back(std::move(x));
    }
    return r;
}

void LeNFe(const xml::No& inf, DocumentoFornecedor& d) {
    const xml::No ide = Filho(inf, "ide");
    d.numero = TextoXml(ide, "nNF");
    d.serie = TextoXml(ide, "serie");
    d.modelo = TextoXml(ide, "mod");
    d.emissao = DataXml(TextoXml(ide, "dhEmi"));
    d.emitente = LeParte(Filho(inf, "emit"));
    d.destinatario = LeParte(Filho(inf, "dest"));
    const xml::No tot = Caminho(inf, "total/ICMSTot");
    d.total = NumeroXml(tot, "vNF");
    d.produtos = NumeroXml(tot, "vProd");
    d.descontos = NumeroXml(tot, "vDesc");
    d.outras = NumeroXml(tot, "vOutro");
    d.frete = NumeroXml(tot, "vFrete");
    d.substituicao = NumeroXml(tot, "vST");
    d.ipi = NumeroXml(tot, "vIPI");
    const std::vector<xml::No> dets = Filhos(inf, "det");
    d.itens.reserve(dets.size());
    for (const xml::No& det : dets) {
        Item& it = d.itens.emplace_back();
        const std::string n = Apara(det.Atributo("nItem", "").value_or(""));
        it.numero = n.empty() || n.size() > 9 || !std::all_of(n.begin(), n.end(), ::isdigit) ? 0 : std::stoll(n);
        const auto item = Campos<2>(det, {"prod", "imposto"});
        const auto p = Campos<11>(item[0], {"cProd", "xProd", "uCom", "CFOP", "xPed", "qCom", "vUnCom", "vProd", "vFrete",
                                            "vDesc", "vOutro"});
        PoeTexto(it.codigo, p[0]);
        PoeTexto(it.descricao, p[1]);
        PoeTexto(it.unidade, p[2]);
        PoeTexto(it.cfop, p[3]);
        PoeTexto(it.pedido, p[4]);
        PoeNumero(it.quantidade, p[5], "qCom");
        PoeNumero(it.unitario, p[6], "vUnCom");
        PoeNumero(it.valor, p[7], "vProd");
        PoeNumero(it.frete, p[8], "vFrete");
        PoeNumero(it.desconto, p[9], "vDesc");
        PoeNumero(it.outras, p[10], "vOutro");
        const auto imp = Campos<4>(item[1], {"ICMS", "IPI", "PIS", "COFINS"});
        LeIcms(imp[0], kGruposNFe, true, it.icms);
        LeIpi(imp[1], it.ipi);
        LePisCofins(imp[2], "PIS", it.pis);
        LePisCofins(imp[3], "COFINS", it.cofins);
    }
    const xml::No transp = Filho(inf, "transp");
    for (const xml::No& vol : Filhos(transp, "vol"))
        d.volumes.push_back({TextoXml(vol, "esp"), NumeroXml(vol, "pesoB"), NumeroXml(vol, "pesoL")});
    d.modalidadeFrete = TextoXml(transp, "modFrete");
    d.placa = TextoXml(transp, "veicTransp/placa");
    d.ufTransportadora = TextoXml(transp, "transporta/UF");
    d.cobranca = LeCobranca(Filho(inf, "cobr"));
}

void LeCTe(const xml::No& inf, DocumentoFornecedor& d) {
    const xml::No ide = Filho(inf, "ide");
    d.numero = TextoXml(ide, "nCT");
    d.serie = TextoXml(ide, "serie");
    d.modelo = TextoXml(ide, "mod");
    d.cfop = TextoXml(ide, "CFOP");
    d.emissao = DataXml(TextoXml(ide, "dhEmi"));
    d.municipioInicio = TextoXml(ide, "cMunIni");
    d.municipioFim = TextoXml(ide, "cMunFim");
    d.ufInicio = TextoXml(ide, "UFIni");
    d.ufFim = TextoXml(ide, "UFFim");
    d.emitente = LeParte(Filho(inf, "emit"));
    d.remetente = LeParte(Filho(inf, "rem"));
    d.expedidor = LeParte(Filho(inf, "exped"));
    d.recebedor = LeParte(Filho(inf, "receb"));
    d.destinatario = LeParte(Filho(inf, "dest"));
    if (const xml::No t4 = Filho(ide, "toma4")) {
        d.tomador = LeParte(t4);
    } else {
        // Layout 2.00 names the group `toma03`.
        std::string toma = TextoXml(ide, "toma3/toma");
        if (toma.empty()) toma = TextoXml(ide, "toma03/toma");
        if (toma == "0") d.tomador = d.remetente;
        if (toma == "1") d.tomador = d.expedidor;
        if (toma == "2") d.tomador = d.recebedor;
        if (toma == "3") d.tomador = d.destinatario;
    }
    const xml::No prest = Filho(inf, "vPrest");
    d.valorPrestacao = NumeroXml(prest, "vTPrest");
    d.total = d.valorPrestacao;
    for (const xml::No& c : Filhos(prest, "Comp"))
        d.componentes.push_back({TextoXml(c, "xNome"), NumeroXml(c, "vComp")});
    LeIcms(Caminho(inf, "imp/ICMS"), kGruposCTe, false, d.icmsCte);
    const xml::No norm = Filho(inf, "infCTeNorm");
    // Layout 2.00 keeps the carried documents with the sender (`rem/infNF`, `rem/infNFe`).
    const xml::No infDoc = Caminho(norm, "infDoc");
    std::vector<xml::No> carregados;
    if (infDoc) {
        carregados = infDoc.Elementos();
    } else {
        // Layout 1.04 keeps paper invoices with the sender, or in the normal CT-e's group
        // when the sender has none; electronic ones with the sender.
        carregados = Filho(inf, "rem").Elementos();
        if (Filhos(Filho(inf, "rem"), "infNF").empty())
            for (const xml::No& n : Filhos(norm, "infNF")) carregados.push_back(n);
    }
    for (const xml::No& doc : carregados) {
        DocumentoTransportado t;
        if (doc.NomeLocal() == "infNF") {
            t.numero = TextoXml(doc, "nDoc");
            t.serie = TextoXml(doc, "serie");
            t.modelo = TextoXml(doc, "mod");
            t.emissao = DataXml(TextoXml(doc, "dEmi"));
            t.valor = NumeroXml(doc, "vNF");
        } else if (doc.NomeLocal() == "infNFe") {
            t.eletronico = true;
            t.chave = TextoXml(doc, "chave");
        } else {
            continue;
        }
        d.documentos.push_back(std::move(t));
    }
    d.cobranca = LeCobranca(Filho(norm, "cobr"));
}

// The encoding the declaration names, lower case ("" when none).
// Where the declaration's encoding name sits: [first, second), both npos without one.
std::pair<std::size_t, std::size_t> PosicaoEncoding(std::string_view texto) {
    constexpr auto npos = std::string_view::npos;
    if (!texto.starts_with("<?xml")) return {npos, npos};
    const std::string_view decl = texto.substr(0, texto.find("?>"));
    const auto pos = decl.find("encoding");
    if (pos == npos) return {npos, npos};
    const auto aspa = decl.find_first_of("\"'", pos);
    if (aspa == npos) return {npos, npos};
    const auto fecha = decl.find(decl[aspa], aspa + 1);
    if (fecha == npos) return {npos, npos};
    return {aspa + 1, fecha};
}

std::string EncodingDeclarado(std::string_view texto) {
    const auto [inicio, fim] = PosicaoEncoding(texto);
    if (inicio == std::string_view::npos) return {};
    return Minusculas(std::string(texto.substr(inicio, fim - inicio)));
}

// Valid UTF-8, as core::IsValidUtf8 says, with the runs of ASCII passed eight bytes at a time:
// a sequence never holds an ASCII byte, so each run of other bytes is valid on its own or not.
bool Utf8Valido(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        for (std::uint64_t bloco; i + 8 <= s.size(); i += 8) {
            std::memcpy(&bloco, s.data() + i, 8);
            if (bloco & 0x8080808080808080ULL) break;
        }
        while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
        std::size_t fim = i;
        while (fim < s.size() && static_cast<unsigned char>(s[fim]) >= 0x80) ++fim;
        if (!core::IsValidUtf8(s.substr(i, fim - i))) return false;
        i = fim;
    }
    return true;
}

// The text as UTF-8 with a declaration that says so: a declared Latin-1 is decoded into
// `decodificado`, any other text must already be valid UTF-8 and is read where it lies.
std::string_view EmUtf8(std::string_view texto, std::string& decodificado) {
    if (texto.starts_with("\xEF\xBB\xBF")) texto.remove_prefix(3);
    const std::string enc = EncodingDeclarado(texto);
    if (enc == "iso-8859-1" || enc == "latin1" || enc == "iso8859-1") {
        decodificado = core::Latin1ToUtf8(texto);
        // Found again in the decoded text: a Latin-1 byte before it in the declaration moves it.
        const auto [inicio, fim] = PosicaoEncoding(decodificado);
        if (inicio != std::string::npos) decodificado.replace(inicio, fim - inicio, "UTF-8");
        return decodificado;
    }
    if (!enc.empty() && enc != "utf-8" && enc != "utf8")
        throw EDocumentoFornecedor("Arquivo XML inválido: a codificação \"" + enc + "\" não é aceita.");
    if (!Utf8Valido(texto))
        throw EDocumentoFornecedor("Arquivo XML inválido: o texto não está em UTF-8 e não declara ISO-8859-1.");
    return texto;
}

}  // namespace

Decimal Decimal::De(std::string_view texto, std::string_view elemento) {
    Decimal d;
    d.Le(texto, elemento);
    return d;
}

void Decimal::Le(std::string_view texto, std::string_view elemento) {
    const std::string_view t = ApararVista(texto);
    if (t.empty()) {
        texto_.clear();
        return;
    }
    std::size_t i = t[0] == '-' ? 1 : 0;
    const std::size_t inicio = i;
    // isdigit's own set, the ten ASCII digits in any locale, without asking it a byte at a time.
    const auto digito = [](char c) { return c >= '0' && c <= '9'; };
    while (i < t.size() && digito(t[i])) ++i;
    bool ok = i > inicio && i - inicio <= 15;
    if (ok && i < t.size()) {
        ok = t[i] == '.' && i + 1 < t.size() && t.size() - i - 1 <= 10;
        for (std::size_t j = i + 1; ok && j < t.size(); ++j) ok = digito(t[j]);
    }
    if (!ok)
        throw EDocumentoFornecedor("O valor \"" + std::string(t.substr(0, 40)) + "\" do elemento <" +
                                   std::string(elemento) + "> não é um número.");
    texto_.assign(t);
}

core::Currency Decimal::Moeda() const {
    core::Currency c;
    if (!texto_.empty()) core::Currency::TryParse(texto_, '.', c);
    return c;
}

double Decimal::Numero() const { return texto_.empty() ? 0.0 : std::stod(texto_); }

std::string DataXml(std::string_view t) {
    if (t.size() < 10) return {};
    return std::string(t.substr(8, 2)) + "/" + std::string(t.substr(5, 2)) + "/" + std::string(t.substr(0, 4));
}

DocumentoFornecedor LeDocumentoFornecedor(std::string_view texto, Especie especie) {
    std::string decodificado;
    const std::string_view utf8 = EmUtf8(texto, decodificado);
    xml::Limites limites;
    limites.tamanho = kLimiteBytesXml;
    limites.profundidade = kLimiteNiveisXml;
    std::optional<xml::Documento> doc;
    try {
        doc.emplace(xml::Documento::Le(utf8, limites));
    } catch (const xml::EXml& e) {
        std::string msg = "Arquivo XML inválido: " + e.Message();
        if (e.Byte() >= 0) {
            const auto fim = std::min<std::size_t>(static_cast<std::size_t>(e.Byte()), utf8.size());
            msg += " Linha " + std::to_string(1 + std::count(utf8.begin(), utf8.begin() + fim, '\n')) + ".";
        }
        throw EDocumentoFornecedor(msg);
    }
    DocumentoFornecedor d;
    d.especie = especie;
    const bool nfe = especie == Especie::NFe;
    // The process envelope (nfeProc, cteProc) or the bare document.
    xml::No raiz = doc->Raiz();
    if (raiz.NomeLocal() == (nfe ? "nfeProc" : "cteProc")) {
        if (nfe) {
            d.processo = true;
            const xml::No prot = Filho(Filho(raiz, "protNFe"), "infProt");
            d.protocolo = bool(prot);
            d.chaveProtocolo = TextoXml(prot, "chNFe");
            d.situacaoProtocolo = TextoXml(prot, "cStat");
            d.motivoProtocolo = TextoXml(prot, "xMotivo");
            d.ambienteProtocolo = TextoXml(prot, "tpAmb");
            d.numeroProtocolo = TextoXml(prot, "nProt");
        }
        raiz = Filho(raiz, nfe ? "NFe" : "CTe");
    }
    if (raiz.NomeLocal() != (nfe ? "NFe" : "CTe"))
        throw EDocumentoFornecedor(std::string("Arquivo XML inválido: o documento não é ") + (nfe ? "uma NFe." : "um CTe."));
    d.espacoNomes = raiz.EspacoNomes();
    const xml::No inf = Filho(raiz, nfe ? "infNFe" : "infCte");
    if (nfe) d.ambiente = TextoXml(inf, "ide/tpAmb");
    d.versao = Apara(inf.Atributo("versao", "").value_or(""));
    d.id = Apara(inf.Atributo("Id", "").value_or(""));
    const std::string prefixo = nfe ? "NFe" : "CTe";
    d.chave = d.id.size() == 47 && d.id.starts_with(prefixo) ? d.id.substr(3) : d.id;
    if (nfe)
        LeNFe(inf, d);
    else
        LeCTe(inf, d);
    return d;
}

}  // namespace xmlimport
