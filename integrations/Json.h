#pragma once
// JSON text read into values and written back, for the REST clients. Numbers keep the
// text they were written with (an amount in cents never passes through a binary double);
// members keep their order.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"

namespace integrations::json {

// The text is not JSON; the message says where.
class EJson : public core::Exception {
public:
    using core::Exception::Exception;
};

class Valor {
public:
    enum class Tipo { Nulo, Logico, Numero, Texto, Objeto, Lista };

    Valor() = default;
    static Valor Texto(std::string s);
    static Valor Numero(std::string digitos);
    static Valor Logico(bool b);
    static Valor Objeto();
    static Valor Lista();

    Tipo tipo() const { return tipo_; }
    bool EhObjeto() const { return tipo_ == Tipo::Objeto; }
    bool EhLista() const { return tipo_ == Tipo::Lista; }
    bool EhNulo() const { return tipo_ == Tipo::Nulo; }

    // A text's own text, a number's or a logical value's as written; empty for null, an
    // object or a list.
    std::string ComoTexto() const;

    // Object members (in order) and list elements.
    const std::vector<std::pair<std::string, Valor>>& Membros() const { return membros_; }
    const std::vector<Valor>& Elementos() const { return elementos_; }
    // The member of that exact name, or nullptr.
    const Valor* Membro(const std::string& nome) const;
    // Adds (or replaces) a member; returns *this so a body is built in one expression.
    Valor& Com(const std::string& nome, Valor v);
    Valor& Adiciona(Valor v);

    // Compact JSON text.
    std::string Serializa() const;

private:
    Tipo tipo_ = Tipo::Nulo;
    std::string texto_;
    std::vector<std::pair<std::string, Valor>> membros_;
    std::vector<Valor> elementos_;
};

// The whole text as one value (surrounding blanks allowed); raises EJson otherwise.
Valor Le(const std::string& texto);

// The value of the first plain member named `campo` (its name trimmed, letters compared
// without case) in a depth-first walk of an object: a member holding an object is
// searched inside, one holding a list only through its first element, which must be an
// object (an empty list or another first element ends the lookup). Empty when there is
// none, the walk ended, or the text is no object.
std::string CampoTexto(const std::string& texto, const std::string& campo);

}  // namespace integrations::json
