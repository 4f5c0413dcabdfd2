#include "purchasing/xmlimport/DocumentoFornecedor.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/Utf8.h"
#include "platform/xml/Xml.h"

namespace xmlimport {

namespace {

std::string Apara(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return std::string(s);
}

std::string Minusculas(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The first child with this local name, whatever the namespace.
xml::No Filho(const xml::No& no, std::string_view nome) {
    for (const xml::No& c : no.Elementos())
        if (c.NomeLocal() == nome) return c;
    return {};
}

std::vector<xml::No> Filhos(const xml::No& no, std::string_view nome) {
    std::vector<xml::No> r;
    for (const xml::No& c : no.Elementos())
        if (c.NomeLocal() == nome) r.push_back(c);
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

std::string TextoXml(const xml::No& no, std::string_view caminho) {
    const xml::No n = Caminho(no, caminho);
    return n ? Apara(n.Texto()) : std::string();
}

Decimal NumeroXml(const xml::No& no, std::string_view caminho) {
    const auto barra = caminho.rfind('/');
    return Decimal::De(TextoXml(no, caminho), barra == std::string_view::npos ? caminho : caminho.substr(barra + 1));
}

Parte LeParte(const xml::No& no) {
    Parte p;
    if (!no) return p;
    p.cnpj = TextoXml(no, "CNPJ");
    p.cpf = TextoXml(no, "CPF");
    p.nome = TextoXml(no, "xNome");
    for (const xml::No& c : no.Elementos())
        if (c.NomeLocal().starts_with("ender")) {
            p.uf = TextoXml(c, "UF");
            break;
        }
    return p;
}

// Which tag fills each output of an ICMS group ("" leaves it empty); "=0" writes 0.
struct GrupoIcms {
    const char* grupo;
    bool simples;
    const char *aliquota, *base, *valor, *aliquotaSt, *baseSt, *valorSt, *reducao, *reducaoSt;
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

Decimal CampoXml(const xml::No& g, const char* tag) {
    if (*tag == '\0') return {};
    if (std::string_view(tag) == "=0") return Decimal::De("0", "ICMS");
    return NumeroXml(g, tag);
}

template <std::size_t N>
Icms LeIcms(const xml::No& no, const GrupoIcms (&grupos)[N], bool comOrigem) {
    Icms r;
    for (const GrupoIcms& g : grupos) {
        const xml::No n = Filho(no, g.grupo);
        const std::string situacao =
            g.simples ? TextoXml(n, "CSOSN")
                      : (TextoXml(n, "CST").empty() ? "" : (comOrigem ? TextoXml(n, "orig") : "") + TextoXml(n, "CST"));
        if (!n || situacao.empty()) continue;
        r.grupo = g.grupo;
        r.situacao = situacao;
        r.aliquota = CampoXml(n, g.aliquota);
        r.base = CampoXml(n, g.base);
        r.valor = CampoXml(n, g.valor);
        r.aliquotaSt = CampoXml(n, g.aliquotaSt);
        r.baseSt = CampoXml(n, g.baseSt);
        r.valorSt = CampoXml(n, g.valorSt);
        r.reducao = CampoXml(n, g.reducao);
        r.reducaoSt = CampoXml(n, g.reducaoSt);
        break;
    }
    return r;
}

Imposto LeIpi(const xml::No& no) {
    Imposto r;
    if (const xml::No nt = Filho(no, "IPINT"); !TextoXml(nt, "CST").empty()) {
        r.grupo = "IPINT";
        r.situacao = TextoXml(nt, "CST");
    } else if (const xml::No t = Filho(no, "IPITrib"); !TextoXml(t, "CST").empty()) {
        r.grupo = "IPITrib";
        r.situacao = TextoXml(t, "CST");
        r.aliquota = NumeroXml(t, "pIPI");
        r.base = NumeroXml(t, "vBC");
        r.valor = NumeroXml(t, "vIPI");
    }
    return r;
}

// PIS or COFINS: `prefixo` is "PIS" or "COFINS".
Imposto LePisCofins(const xml::No& no, const std::string& prefixo) {
    Imposto r;
    const std::string taxa = "p" + prefixo, valor = "v" + prefixo;
    for (const char* sufixo : {"Aliq", "NT", "Outr", "Qtde"}) {
        const xml::No g = Filho(no, prefixo + sufixo);
        if (TextoXml(g, "CST").empty()) continue;
        r.grupo = prefixo + sufixo;
        r.situacao = TextoXml(g, "CST");
        const std::string_view s = sufixo;
        if (s == "Aliq" || s == "Outr") {
            r.aliquota = NumeroXml(g, taxa);
            r.base = NumeroXml(g, "vBC");
        }
        if (s != "NT") r.valor = NumeroXml(g, valor);
        break;
    }
    return r;
}

std::vector<Cobranca> LeCobranca(const xml::No& cobr) {
    std::vector<Cobranca> r;
    for (const xml::No& c : cobr.Elementos()) {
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
    for (const xml::No& det : Filhos(inf, "det")) {
        Item it;
        const std::string n = Apara(det.Atributo("nItem", "").value_or(""));
        it.numero = n.empty() || n.size() > 9 || !std::all_of(n.begin(), n.end(), ::isdigit) ? 0 : std::stoll(n);
        const xml::No prod = Filho(det, "prod");
        it.codigo = TextoXml(prod, "cProd");
        it.descricao = TextoXml(prod, "xProd");
        it.unidade = TextoXml(prod, "uCom");
        it.cfop = TextoXml(prod, "CFOP");
        it.pedido = TextoXml(prod, "xPed");
        it.quantidade = NumeroXml(prod, "qCom");
        it.unitario = NumeroXml(prod, "vUnCom");
        it.valor = NumeroXml(prod, "vProd");
        it.frete = NumeroXml(prod, "vFrete");
        it.desconto = NumeroXml(prod, "vDesc");
        it.outras = NumeroXml(prod, "vOutro");
        const xml::No imp = Filho(det, "imposto");
        it.icms = LeIcms(Filho(imp, "ICMS"), kGruposNFe, true);
        it.ipi = LeIpi(Filho(imp, "IPI"));
        it.pis = LePisCofins(Filho(imp, "PIS"), "PIS");
        it.cofins = LePisCofins(Filho(imp, "COFINS"), "COFINS");
        d.itens.push_back(std::move(it));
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
    d.icmsCte = LeIcms(Caminho(inf, "imp/ICMS"), kGruposCTe, false);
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

// The text as UTF-8 with a declaration that says so: a declared Latin-1 is decoded, any
// other text must already be valid UTF-8.
std::string EmUtf8(std::string_view texto) {
    if (texto.starts_with("\xEF\xBB\xBF")) texto.remove_prefix(3);
    const std::string enc = EncodingDeclarado(texto);
    if (enc == "iso-8859-1" || enc == "latin1" || enc == "iso8859-1") {
        std::string r = core::Latin1ToUtf8(texto);
        // Found again in the decoded text: a Latin-1 byte before it in the declaration moves it.
        const auto [inicio, fim] = PosicaoEncoding(r);
        if (inicio != std::string::npos) r.replace(inicio, fim - inicio, "UTF-8");
        return r;
    }
    if (!enc.empty() && enc != "utf-8" && enc != "utf8")
        throw EDocumentoFornecedor("Arquivo XML inválido: a codificação \"" + enc + "\" não é aceita.");
    if (!core::IsValidUtf8(texto))
        throw EDocumentoFornecedor("Arquivo XML inválido: o texto não está em UTF-8 e não declara ISO-8859-1.");
    return std::string(texto);
}

}  // namespace

Decimal Decimal::De(std::string_view texto, std::string_view elemento) {
    Decimal d;
    const std::string t = Apara(texto);
    if (t.empty()) return d;
    std::size_t i = t[0] == '-' ? 1 : 0;
    const std::size_t inicio = i;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
    bool ok = i > inicio && i - inicio <= 15;
    if (ok && i < t.size()) {
        ok = t[i] == '.' && i + 1 < t.size() && t.size() - i - 1 <= 10;
        for (std::size_t j = i + 1; ok && j < t.size(); ++j) ok = std::isdigit(static_cast<unsigned char>(t[j]));
    }
    if (!ok)
        throw EDocumentoFornecedor("O valor \"" + t.substr(0, 40) + "\" do elemento <" + std::string(elemento) +
                                   "> não é um número.");
    d.texto_ = t;
    return d;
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
    const std::string utf8 = EmUtf8(texto);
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
