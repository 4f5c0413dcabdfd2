#include "platform/xml/Xml.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <utility>

namespace xml {

namespace {

pugi::xml_node N(pugi::xml_node_struct* p) { return pugi::xml_node(p); }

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

// The URI a prefix stands for at this element: the nearest declaration going up.
std::string Resolve(pugi::xml_node no, std::string_view prefixo) {
    if (prefixo == "xml") return "http://www.w3.org/XML/1998/namespace";
    const std::string atributo = prefixo.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefixo);
    for (pugi::xml_node n = no; n && n.type() == pugi::node_element; n = n.parent())
        if (pugi::xml_attribute a = n.attribute(atributo.c_str())) return a.value();
    return {};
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
    std::string r;
    for (pugi::xml_node c = N(no_).first_child(); c; c = c.next_sibling())
        if (const pugi::xml_node_type t = c.type(); t == pugi::node_pcdata || t == pugi::node_cdata) r += c.value();
    return r;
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
    if (!no_) return r;
    for (pugi::xml_node c = N(no_).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) r.push_back(No(c.internal_object()));
    return r;
}

// Walks the siblings in place: a lookup per field of a large document must not copy the
// element's children each time.
No No::Filho(std::string_view nomeLocal, std::string_view espaco) const {
    if (!no_) return No();
    for (pugi::xml_node c = N(no_).first_child(); c; c = c.next_sibling())
        if (LocalIgual(c.name(), nomeLocal) && c.type() == pugi::node_element && No(c.internal_object()).E(nomeLocal, espaco))
            return No(c.internal_object());
    return No();
}

No No::FilhoLocal(std::string_view nomeLocal) const {
    if (!no_) return No();
    for (pugi::xml_node c = N(no_).first_child(); c; c = c.next_sibling())
        if (LocalIgual(c.name(), nomeLocal) && c.type() == pugi::node_element) return No(c.internal_object());
    return No();
}

void No::FilhosLocais(std::span<const std::string_view> nomes, std::span<No> achados) const {
    for (No& a : achados) a = No();
    nomes = nomes.first(std::min(nomes.size(), achados.size()));
    std::size_t faltam = 0;
    for (const std::string_view nome : nomes) faltam += !nome.empty();
    if (!no_) return;
    for (pugi::xml_node c = N(no_).first_child(); c && faltam; c = c.next_sibling()) {
        const char* local = c.name();
        if (*local == '\0') continue;  // text: no name
        const char* fim = local;
        while (*fim && *fim != ':') ++fim;
        // After the first colon, as Local() reads it.
        const std::string_view nomeLocal = *fim == ':' ? std::string_view(fim + 1) : std::string_view(local, fim - local);
        int elemento = -1;  // asked of the node only when its name is one of those
        for (std::size_t k = 0; k < nomes.size(); ++k) {
            const std::string_view nome = nomes[k];
            if (achados[k].no_ || nome.size() != nomeLocal.size() || nome.empty() || nome[0] != nomeLocal[0] ||
                nome != nomeLocal)
                continue;
            if (elemento < 0) elemento = c.type() == pugi::node_element;
            if (!elemento) break;
            achados[k] = No(c.internal_object());
            --faltam;
        }
    }
}

No No::PrimeiroElemento() const {
    if (!no_) return No();
    for (pugi::xml_node c = N(no_).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) return No(c.internal_object());
    return No();
}

No No::ProximoElemento() const {
    if (!no_) return No();
    for (pugi::xml_node c = N(no_).next_sibling(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) return No(c.internal_object());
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
    // Walked by pugixml itself, without recursion, before anyone recurses into the tree: the
    // first node too deep or a DOCTYPE, whichever comes first in document order, refuses it.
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
