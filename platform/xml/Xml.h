#pragma once
// The project's one reader of outside XML, over pugixml: a document from a service or a
// supplier is read bounded (its size and its depth), never with a DOCTYPE (so no entity
// of its own can be declared, let alone expanded), with the five predefined entities and
// character references only. Elements are matched by local name within a namespace URI,
// whatever prefix the sender chose.
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"

namespace pugi {
struct xml_node_struct;
}

namespace xml {

// The text is not XML, or not XML this reader accepts (DOCTYPE, too large, too deep).
// The message is Portuguese and names the reason and, for a syntax error, the offset.
class EXml : public core::Exception {
public:
    explicit EXml(std::string message, std::ptrdiff_t byte = -1) : core::Exception(std::move(message)), byte_(byte) {}
    // Where a syntax error was found, from 0; -1 for the other refusals.
    std::ptrdiff_t Byte() const { return byte_; }

private:
    std::ptrdiff_t byte_ = -1;
};

inline constexpr const char* kXsi = "http://www.w3.org/2001/XMLSchema-instance";

struct Limites {
    std::size_t tamanho = std::size_t(8) << 20;
    int profundidade = 100;
};

class No {
public:
    No() = default;

    explicit operator bool() const { return no_ != nullptr; }
    // The element's name without its prefix.
    std::string_view NomeLocal() const;
    // The URI its prefix (or the default namespace in scope) stands for; "" for none.
    std::string EspacoNomes() const;
    bool E(std::string_view nomeLocal, std::string_view espaco) const {
        return no_ && NomeLocal() == nomeLocal && EspacoNomes() == espaco;
    }
    // The character data directly inside the element (text and CDATA), unescaped.
    std::string Texto() const;
    // The same text without a copy when it is one piece (a view into the document, valid while
    // it lives); otherwise gathered into `apoio`, which the view then shows.
    std::string_view TextoVista(std::string& apoio) const;
    // An attribute by local name and namespace URI ("" for an unprefixed attribute).
    std::optional<std::string> Atributo(std::string_view nomeLocal, std::string_view espaco) const;
    // xsi:nil="true" (or "1").
    bool Nulo() const;
    // The child elements, in document order.
    std::vector<No> Elementos() const;
    // The first child element with this local name in this namespace.
    No Filho(std::string_view nomeLocal, std::string_view espaco) const;
    // The first child element with this local name, whatever its namespace.
    No FilhoLocal(std::string_view nomeLocal) const;
    // The first child element of each of these local names, whatever the namespace, found in
    // one walk over the children: `achados[k]` for `nomes[k]`, empty when there is none (an
    // empty name finds none; names past the end of `achados` are not looked for). A name given
    // twice is found for both.
    void FilhosLocais(std::span<const std::string_view> nomes, std::span<No> achados) const;
    // The first child element, and the next element among this one's siblings: the children
    // walked in place, without a list made of them.
    No PrimeiroElemento() const;
    No ProximoElemento() const;
    // What lies inside the element, written back as XML text.
    std::string XmlInterno() const;

private:
    friend class Documento;
    explicit No(pugi::xml_node_struct* no) : no_(no) {}
    pugi::xml_node_struct* no_ = nullptr;
};

class Documento {
public:
    // Raises EXml when the text is refused.
    static Documento Le(std::string_view texto, Limites limites = {});

    Documento(Documento&&) noexcept;
    Documento& operator=(Documento&&) noexcept;
    ~Documento();

    // The document element.
    No Raiz() const;

private:
    Documento();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace xml
