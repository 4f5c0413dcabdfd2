#include "platform/xml/Xml.h"

#include <pugixml.hpp>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace xml {

namespace {

// pugixml's handle is the node's pointer alone: made and read here without a call into the
// library, which a walk over many children would otherwise pay at every step.
static_assert(sizeof(pugi::xml_node) == sizeof(pugi::xml_node_struct*) && std::is_trivially_copyable_v<pugi::xml_node>);
pugi::xml_node N(pugi::xml_node_struct* p) { return std::bit_cast<pugi::xml_node>(p); }
pugi::xml_node_struct* P(pugi::xml_node n) { return std::bit_cast<pugi::xml_node_struct*>(n); }

std::string_view Prefixo(std::string_view nome) {
    const auto dois = nome.find(':');
    return dois == std::string_view::npos ? std::string_view() : nome.substr(0, dois);
}

std::string_view Local(std::string_view nome) {
    const auto dois = nome.find(':');
    return dois == std::string_view::npos ? nome : nome.substr(dois + 1);
}

// The local name compared on the element's own text: no view of it is measured first.
bool LocalIgual(const char* nome, std::string_view local) {
    if (const char* dois = std::strchr(nome, ':')) nome = dois + 1;
    return std::strncmp(nome, local.data(), local.size()) == 0 && nome[local.size()] == '\0';
}

// Two names of the same size, compared here: an element's name is a few bytes, shorter than
// a call to compare them would be worth.
bool MesmoNome(std::string_view a, std::string_view b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// The URI a prefix stands for at this element: the nearest declaration going up.
std::string Resolve(pugi::xml_node no, std::string_view prefixo) {
    if (prefixo == "xml") return "http://www.w3.org/XML/1998/namespace";
    const std::string atributo = prefixo.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefixo);
    for (pugi::xml_node n = no; n && n.type() == pugi::node_element; n = n.parent())
        if (pugi::xml_attribute a = n.attribute(atributo.c_str())) return a.value();
    return {};
}

// Where among the 64 bytes from `p` (fewer at the end of the text) a '<', '>' or a quote lies,
// a bit each: the marks the depth is read from, sixteen bytes a step where the machine can.
std::uint64_t Marcas(const char* p, const char* fim) {
    std::uint64_t m = 0;
#if defined(__SSE2__)
    if (fim - p >= 64) {
        const __m128i menor = _mm_set1_epi8('<'), maior = _mm_set1_epi8('>'), aspas = _mm_set1_epi8('"'),
                      apostrofo = _mm_set1_epi8('\'');
        for (int i = 0; i < 4; ++i) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
            const __m128i e = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, menor), _mm_cmpeq_epi8(v, maior)),
                                           _mm_or_si128(_mm_cmpeq_epi8(v, aspas), _mm_cmpeq_epi8(v, apostrofo)));
            m |= std::uint64_t(static_cast<std::uint16_t>(_mm_movemask_epi8(e))) << (16 * i);
        }
        return m;
    }
#endif
    const std::ptrdiff_t n = std::min<std::ptrdiff_t>(64, fim - p);
    for (std::ptrdiff_t i = 0; i < n; ++i)
        if (p[i] == '<' || p[i] == '>' || p[i] == '"' || p[i] == '\'') m |= std::uint64_t(1) << i;
    return m;
}

// Whether the text, read as the parser has just read it (text up to a '<'; start, end and
// empty tags with their quoted values; comments, CDATA sections and instructions skipped to
// their ends), shows no DOCTYPE and no element whose content would lie deeper than `limite`
// levels (the document element's content is level 1). Only a sure yes counts: anything else
// it does not know (a DOCTYPE, another markup) is a no, and the tree is walked instead. One
// pass over the bytes, no recursion.
bool RasoPeloTexto(std::string_view texto, int limite) {
    const char* const fim = texto.data() + texto.size();
    // After the end of `marca`, looked for from `de`; null when it is not there.
    const auto depois = [fim](const char* de, std::string_view marca) -> const char* {
        const std::string_view resto(de, static_cast<std::size_t>(fim - de));
        const auto pos = resto.find(marca);
        return pos == std::string_view::npos ? nullptr : de + pos + marca.size();
    };
    enum { kTexto, kMarca, kFecho, kValor } estado = kTexto;
    char aspa = 0;
    int abertos = 0;
    const char* bloco = texto.data();
    while (bloco < fim) {
        const char* retoma = nullptr;  // past a comment, CDATA section or instruction
        for (std::uint64_t m = Marcas(bloco, fim); m && !retoma; m &= m - 1) {
            const char* p = bloco + std::countr_zero(m);
            const char c = *p;
            switch (estado) {
                case kTexto: {
                    if (c != '<') break;
                    if (fim - p < 2) return false;
                    const unsigned char d = static_cast<unsigned char>(p[1]);
                    if (d == '/') {
                        if (--abertos < 0) return false;
                        estado = kFecho;
                    } else if (d == '?') {
                        if (!(retoma = depois(p + 2, "?>"))) return false;
                    } else if (d == '!') {
                        const std::string_view resto(p, static_cast<std::size_t>(fim - p));
                        if (resto.starts_with("<!--"))
                            retoma = depois(p + 4, "-->");
                        else if (resto.starts_with("<![CDATA["))
                            retoma = depois(p + 9, "]]>");
                        if (!retoma) return false;  // a DOCTYPE among them
                    } else if (((d | 0x20) >= 'a' && (d | 0x20) <= 'z') || d == '_' || d == ':' || d >= 0x80) {
                        // Its content, were it to have any, one level below it.
                        if (abertos + 1 > limite) return false;
                        estado = kMarca;
                    } else {
                        return false;
                    }
                    break;
                }
                case kMarca:
                    if (c == '<') return false;
                    if (c == '>') {
                        if (p[-1] != '/') ++abertos;
                        estado = kTexto;
                    } else {
                        aspa = c;
                        estado = kValor;
                    }
                    break;
                case kValor:
                    if (c == aspa) estado = kMarca;
                    break;
                case kFecho:
                    if (c != '>') return false;
                    estado = kTexto;
                    break;
            }
        }
        bloco = retoma ? retoma : bloco + 64;
    }
    return estado == kTexto && abertos == 0;
}

const char* Motivo(pugi::xml_parse_status s) {
    switch (s) {
        case pugi::status_end_element_mismatch: return "uma marca de fechamento não corresponde à de abertura";
        case pugi::status_unrecognized_tag:
        case pugi::status_bad_start_element:
        case pugi::status_bad_end_element: return "uma marca ilegível";
        case pugi::status_bad_attribute: return "um atributo ilegível";
        case pugi::status_no_document_element: return "nenhum elemento";
        default: return "um trecho ilegível";
    }
}

}  // namespace

std::string_view No::NomeLocal() const { return no_ ? Local(N(no_).name()) : std::string_view(); }

std::string No::EspacoNomes() const { return no_ ? Resolve(N(no_), Prefixo(N(no_).name())) : std::string(); }

std::string No::Texto() const {
    std::string apoio;
    const std::string_view v = TextoVista(apoio);
    return v.data() == apoio.data() ? std::move(apoio) : std::string(v);
}

std::string_view No::TextoVista(std::string& apoio) const {
    apoio.clear();
    if (!no_) return {};
    const pugi::xml_node n = N(no_);
    pugi::xml_node_struct* const primeiro = P(n.first_child());
    if (!primeiro) return {};
    // One child, as a field's element has: its text where the document holds it.
    if (primeiro == P(n.last_child())) return n.child_value();
    for (pugi::xml_node_struct* c = primeiro; c; c = P(N(c).next_sibling()))
        if (const pugi::xml_node_type t = N(c).type(); t == pugi::node_pcdata || t == pugi::node_cdata) apoio += N(c).value();
    return apoio;
}

std::optional<std::string> No::Atributo(std::string_view nomeLocal, std::string_view espaco) const {
    if (!no_) return std::nullopt;
    for (pugi::xml_attribute a = N(no_).first_attribute(); a; a = a.next_attribute()) {
        const std::string_view nome = a.name();
        const std::string_view prefixo = Prefixo(nome);
        if (prefixo == "xmlns" || nome == "xmlns" || Local(nome) != nomeLocal) continue;
        if ((prefixo.empty() ? std::string() : Resolve(N(no_), prefixo)) == espaco) return std::string(a.value());
    }
    return std::nullopt;
}

bool No::Nulo() const {
    const auto nil = Atributo("nil", kXsi);
    return nil && (*nil == "true" || *nil == "1");
}

std::vector<No> No::Elementos() const {
    std::vector<No> r;
    for (No c = PrimeiroElemento(); c; c = c.ProximoElemento()) r.push_back(c);
    return r;
}

// Walks the siblings in place: a lookup per field of a large document must not copy the
// element's children each time.
No No::Filho(std::string_view nomeLocal, std::string_view espaco) const {
    if (!no_) return No();
    for (pugi::xml_node_struct* c = P(N(no_).first_child()); c; c = P(N(c).next_sibling()))
        if (LocalIgual(N(c).name(), nomeLocal) && N(c).type() == pugi::node_element && No(c).E(nomeLocal, espaco))
            return No(c);
    return No();
}

No No::FilhoLocal(std::string_view nomeLocal) const {
    if (!no_) return No();
    for (pugi::xml_node_struct* c = P(N(no_).first_child()); c; c = P(N(c).next_sibling()))
        if (LocalIgual(N(c).name(), nomeLocal) && N(c).type() == pugi::node_element) return No(c);
    return No();
}

void No::FilhosLocais(std::span<const std::string_view> nomes, std::span<No> achados) const {
    for (No& a : achados) a = No();
    nomes = nomes.first(std::min(nomes.size(), achados.size()));
    std::size_t faltam = 0;
    // A bit for each name asked, by its size and its ends: most children that are none of them
    // are passed on that bit alone.
    const auto marca = [](std::string_view nome) {
        return std::uint64_t(1) << ((nome.size() * 7 + static_cast<unsigned char>(nome.front()) * 3 +
                                     static_cast<unsigned char>(nome.back())) & 63);
    };
    std::uint64_t filtro = 0;
    for (const std::string_view nome : nomes)
        if (!nome.empty()) {
            ++faltam;
            filtro |= marca(nome);
        }
    if (!no_) return;
    // The names are looked for from the one after the last found: children come in the order
    // their schema gives, as a rule the order they are asked in.
    std::size_t proximo = 0;
    for (pugi::xml_node_struct* c = P(N(no_).first_child()); c && faltam; c = P(N(c).next_sibling())) {
        const char* local = N(c).name();
        if (*local == '\0') continue;  // text: no name
        const char* fim = local;
        while (*fim && *fim != ':') ++fim;
        // After the first colon, as Local() reads it.
        const std::string_view nomeLocal = *fim == ':' ? std::string_view(fim + 1) : std::string_view(local, fim - local);
        if (nomeLocal.empty() || !(filtro & marca(nomeLocal))) continue;
        int elemento = -1;  // asked of the node only when its name is one of those
        const std::size_t inicio = proximo;
        for (std::size_t i = 0; i < nomes.size(); ++i) {
            std::size_t k = inicio + i;
            if (k >= nomes.size()) k -= nomes.size();
            const std::string_view nome = nomes[k];
            if (achados[k].no_ || nome.size() != nomeLocal.size() || nome.empty() || !MesmoNome(nome, nomeLocal)) continue;
            if (elemento < 0) elemento = N(c).type() == pugi::node_element;
            if (!elemento) break;
            achados[k] = No(c);
            proximo = k + 1;
            --faltam;
        }
    }
}

No No::PrimeiroElemento() const {
    if (!no_) return No();
    for (pugi::xml_node_struct* c = P(N(no_).first_child()); c; c = P(N(c).next_sibling()))
        if (N(c).type() == pugi::node_element) return No(c);
    return No();
}

No No::ProximoElemento() const {
    if (!no_) return No();
    for (pugi::xml_node_struct* c = P(N(no_).next_sibling()); c; c = P(N(c).next_sibling()))
        if (N(c).type() == pugi::node_element) return No(c);
    return No();
}

std::string No::XmlInterno() const {
    struct Texto : pugi::xml_writer {
        std::string s;
        void write(const void* dados, std::size_t tamanho) override { s.append(static_cast<const char*>(dados), tamanho); }
    } saida;
    for (pugi::xml_node c = N(no_).first_child(); c; c = c.next_sibling())
        c.print(saida, "", pugi::format_raw);
    return saida.s;
}

struct Documento::Impl {
    pugi::xml_document doc;
};

Documento::Documento() : impl_(std::make_unique<Impl>()) {}
Documento::Documento(Documento&&) noexcept = default;
Documento& Documento::operator=(Documento&&) noexcept = default;
Documento::~Documento() = default;

Documento Documento::Le(std::string_view texto, Limites limites) {
    if (texto.size() > limites.tamanho)
        throw EXml("O XML tem " + std::to_string(texto.size()) + " bytes, acima do limite de " +
                   std::to_string(limites.tamanho) + ", e foi recusado.");
    Documento d;
    // The DOCTYPE is parsed into the tree only so that it can be refused: pugixml itself
    // never expands an entity a document declares.
    const unsigned opcoes = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_doctype |
                            pugi::parse_wconv_attribute;
    const pugi::xml_parse_result r = d.impl_->doc.load_buffer(texto.data(), texto.size(), opcoes);
    if (!r)
        throw EXml(std::string("O texto não é um XML legível: ") + Motivo(r.status) + " perto do byte " +
                   std::to_string(r.offset) + ".",
                   r.offset);
    if (!d.impl_->doc.document_element()) throw EXml("O texto não é um XML legível: nenhum elemento.");
    // The text itself shows, as a rule, that no node is too deep and no DOCTYPE is there; when
    // it cannot, the tree is walked by pugixml itself, without recursion, before anyone recurses
    // into it: the first node too deep or a DOCTYPE, whichever comes first in document order,
    // refuses it.
    if (r.encoding == pugi::encoding_utf8 && RasoPeloTexto(texto, limites.profundidade)) return d;
    struct Guarda : pugi::xml_tree_walker {
        int limite = 0;
        bool fundo = false, doctype = false;
        bool for_each(pugi::xml_node& n) override {
            // The document's own children are level 0, and are never too deep.
            if (depth() > 0 && depth() > limite) {
                fundo = true;
                return false;
            }
            if (n.type() == pugi::node_doctype) {
                doctype = true;
                return false;
            }
            return true;
        }
    } guarda;
    guarda.limite = limites.profundidade;
    d.impl_->doc.traverse(guarda);
    if (guarda.doctype) throw EXml("O XML traz uma declaração DOCTYPE, que não é aceita.");
    if (guarda.fundo)
        throw EXml("O XML passa de " + std::to_string(limites.profundidade) + " níveis de elementos e foi recusado.");
    return d;
}

No Documento::Raiz() const { return No(impl_->doc.document_element().internal_object()); }

}  // namespace xml
