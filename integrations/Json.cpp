/*
 * Builds JSON values, writes them as compact text, reads them back and finds a single field by
 * name inside nested objects. A Valor keeps scalars as text and containers as members or elements,
 * and Serializa walks that tree recursively. Le hands the text to Leitor, whose routines share one
 * position: each starts on the first character of its construct and leaves the position just after
 * it. Malformed input raises EJson from Le, while CampoTexto turns it into an empty result.
 */
#include "integrations/Json.h"

#include "platform/core/Text.h"

#include <cctype>
#include <cstdio>

namespace integrations::json {

Valor Valor::Texto(std::string s) {
    Valor v;
    v.tipo_ = Tipo::Texto;
    v.texto_ = std::move(s);
    return v;
}
// The digits stay as text, so a long number or "1.10" keeps its exact form. They are not checked
// here and are written without quotes, so the caller must pass a valid JSON number.
Valor Valor::Numero(std::string digitos) {
    Valor v;
    v.tipo_ = Tipo::Numero;
    v.texto_ = std::move(digitos);
    return v;
}
Valor Valor::Logico(bool b) {
    Valor v;
    v.tipo_ = Tipo::Logico;
    v.texto_ = b ? "true" : "false";
    return v;
}
Valor Valor::Objeto() {
    Valor v;
    v.tipo_ = Tipo::Objeto;
    return v;
}
Valor Valor::Lista() {
    Valor v;
    v.tipo_ = Tipo::Lista;
    return v;
}

// Null, objects and lists give an empty text, which the caller cannot tell from an empty string
// value.
std::string Valor::ComoTexto() const {
    return tipo_ == Tipo::Texto || tipo_ == Tipo::Numero || tipo_ == Tipo::Logico ? texto_ : std::string();
}

// Matches the exact name, case included, unlike the search behind CampoTexto. The pointer leads
// into this value and must not outlive it.
const Valor* Valor::Membro(const std::string& nome) const {
    for (const auto& [n, v] : membros_)
        if (n == nome) return &v;
    return nullptr;
}

// A name already present keeps its place and gets the new value, so reading {"a":1,"b":2,"a":3}
// leaves a=3 followed by b=2. Returning the object allows chained calls.
Valor& Valor::Com(const std::string& nome, Valor v) {
    for (auto& [n, atual] : membros_)
        if (n == nome) {
            atual = std::move(v);
            return *this;
        }
    membros_.emplace_back(nome, std::move(v));
    return *this;
}

Valor& Valor::Adiciona(Valor v) {
    elementos_.push_back(std::move(v));
    return *this;
}

namespace {

void EscreveTexto(std::string& r, const std::string& s) {
    r += '"';
    // Taken as unsigned so that bytes from 0x80 up, such as those of UTF-8 letters, do not look
    // like control characters and pass through unchanged.
    for (unsigned char c : s) {
        switch (c) {
            case '"': r += "\\\""; break;
            case '\\': r += "\\\\"; break;
            case '\n': r += "\\n"; break;
            case '\r': r += "\\r"; break;
            case '\t': r += "\\t"; break;
            case '\b': r += "\\b"; break;
            case '\f': r += "\\f"; break;
            default:
                if (c < 0x20) {
                    char b[8];
                    std::snprintf(b, sizeof b, "\\u%04x", c);
                    r += b;
                } else {
                    r += static_cast<char>(c);
                }
        }
    }
    r += '"';
}

// Members come out in the order they are stored, without blanks; a comma precedes each item but
// the first.
void Escreve(std::string& r, const Valor& v) {
    switch (v.tipo()) {
        case Valor::Tipo::Nulo: r += "null"; break;
        case Valor::Tipo::Logico:
        case Valor::Tipo::Numero: r += v.ComoTexto(); break;
        case Valor::Tipo::Texto: EscreveTexto(r, v.ComoTexto()); break;
        case Valor::Tipo::Objeto: {
            r += '{';
            bool primeiro = true;
            for (const auto& [n, m] : v.Membros()) {
                if (!primeiro) r += ',';
                primeiro = false;
                EscreveTexto(r, n);
                r += ':';
                Escreve(r, m);
            }
            r += '}';
            break;
        }
        case Valor::Tipo::Lista: {
            r += '[';
            bool primeiro = true;
            for (const Valor& e : v.Elementos()) {
                if (!primeiro) r += ',';
                primeiro = false;
                Escreve(r, e);
            }
            r += ']';
            break;
        }
    }
}

// A recursive-descent reader; nesting is bounded so hostile text cannot exhaust the stack.
class Leitor {
public:
    // Only a reference to the text is kept, so the text must live as long as the reader.
    explicit Leitor(const std::string& t) : t_(t) {}

    Valor Documento() {
        Valor v = Le(0);
        Brancos();
        // Blanks may follow the value, but nothing else: "{} x" is refused.
        if (p_ != t_.size()) Falha("texto após o fim do valor");
        return v;
    }

private:
    // The outermost value is level 0 and level 200 is the last accepted. So 201 nested lists pass
    // when the innermost is empty, and a value inside that one fails.
    static constexpr int kProfundidade = 200;

    // Reports the zero-based byte position where reading stopped. Being noreturn, it lets callers
    // end without a return value.
    [[noreturn]] void Falha(const std::string& o_que) const {
        throw EJson("JSON inválido na posição " + std::to_string(p_) + ": " + o_que);
    }
    void Brancos() {
        while (p_ < t_.size() && (t_[p_] == ' ' || t_[p_] == '\t' || t_[p_] == '\n' || t_[p_] == '\r')) ++p_;
    }
    bool Consome(const char* palavra) {
        const std::string w(palavra);
        // A remainder shorter than the word simply compares unequal. What follows the word is not
        // looked at: in "truex" the x is refused by whoever reads next.
        if (t_.compare(p_, w.size(), w) != 0) return false;
        p_ += w.size();
        return true;
    }

    // The first character after the blanks decides which routine reads the value; nivel grows by
    // one for each container entered.
    Valor Le(int nivel) {
        if (nivel > kProfundidade) Falha("aninhamento profundo demais");
        Brancos();
        if (p_ >= t_.size()) Falha("fim inesperado");
        const char c = t_[p_];
        if (c == '{') return Objeto(nivel);
        if (c == '[') return Lista(nivel);
        if (c == '"') return Valor::Texto(Texto());
        if (Consome("true")) return Valor::Logico(true);
        if (Consome("false")) return Valor::Logico(false);
        if (Consome("null")) return Valor();
        if (c == '-' || (c >= '0' && c <= '9')) return Numero();
        Falha("valor esperado");
    }

    Valor Objeto(int nivel) {
        ++p_;
        Valor v = Valor::Objeto();
        Brancos();
        // The empty object is handled apart because the loop insists on a member. For the same
        // reason a comma before the closing brace fails.
        if (p_ < t_.size() && t_[p_] == '}') {
            ++p_;
            return v;
        }
        for (;;) {
            Brancos();
            if (p_ >= t_.size() || t_[p_] != '"') Falha("nome de membro esperado");
            std::string nome = Texto();
            Brancos();
            if (p_ >= t_.size() || t_[p_] != ':') Falha("':' esperado");
            ++p_;
            // Storing through Com makes the last of several equal names win.
            v.Com(nome, Le(nivel + 1));
            Brancos();
            if (p_ < t_.size() && t_[p_] == ',') {
                ++p_;
                continue;
            }
            if (p_ < t_.size() && t_[p_] == '}') {
                ++p_;
                return v;
            }
            Falha("',' ou '}' esperado");
        }
    }

    Valor Lista(int nivel) {
        ++p_;
        Valor v = Valor::Lista();
        Brancos();
        if (p_ < t_.size() && t_[p_] == ']') {
            ++p_;
            return v;
        }
        for (;;) {
            // After a comma a value must follow, so "[1,]" ends in an error.
            v.Adiciona(Le(nivel + 1));
            Brancos();
            if (p_ < t_.size() && t_[p_] == ',') {
                ++p_;
                continue;
            }
            if (p_ < t_.size() && t_[p_] == ']') {
                ++p_;
                return v;
            }
            Falha("',' ou ']' esperado");
        }
    }

    Valor Numero() {
        const size_t inicio = p_;
        if (t_[p_] == '-') ++p_;
        // Tells whether it moved past at least one digit, which is required after the sign, the
        // point and the exponent: "-", "1." and "1e" are refused, "-1.5e+3" is taken whole.
        auto digitos = [&] {
            const size_t a = p_;
            while (p_ < t_.size() && std::isdigit(static_cast<unsigned char>(t_[p_]))) ++p_;
            return p_ > a;
        };
        if (!digitos()) Falha("número inválido");
        if (p_ < t_.size() && t_[p_] == '.') {
            ++p_;
            if (!digitos()) Falha("número inválido");
        }
        if (p_ < t_.size() && (t_[p_] == 'e' || t_[p_] == 'E')) {
            ++p_;
            if (p_ < t_.size() && (t_[p_] == '+' || t_[p_] == '-')) ++p_;
            if (!digitos()) Falha("número inválido");
        }
        return Valor::Numero(t_.substr(inicio, p_ - inicio));
    }

    unsigned Hex4() {
        // Checked once for all four digits, so the loop can read without testing the end.
        if (p_ + 4 > t_.size()) Falha("escape \\u incompleto");
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = t_[p_++];
            // Each digit moves the earlier ones up four bits: "00e9" goes through 0, 0, 0xE and
            // ends as 0xE9.
            v <<= 4;
            if (c >= '0' && c <= '9') v |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f') v |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= unsigned(c - 'A' + 10);
            else Falha("escape \\u inválido");
        }
        return v;
    }

    // Appends one code point in one to four bytes; 0xE9 becomes C3 A9. Surrogate halves never get
    // here, as Texto combines or refuses them.
    static void Utf8(std::string& r, unsigned cp) {
        if (cp < 0x80) {
            r += static_cast<char>(cp);
        } else if (cp < 0x800) {
            r += static_cast<char>(0xC0 | (cp >> 6));
            r += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            r += static_cast<char>(0xE0 | (cp >> 12));
            r += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            r += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            r += static_cast<char>(0xF0 | (cp >> 18));
            r += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            r += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            r += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Expects the position on the opening quote, which its callers have checked, and leaves it
    // after the closing one.
    std::string Texto() {
        ++p_;
        std::string r;
        for (;;) {
            if (p_ >= t_.size()) Falha("texto sem fim");
            const char c = t_[p_++];
            if (c == '"') return r;
            // The cast keeps bytes from 0x80 up out of this test; as negative characters they
            // would be refused.
            if (static_cast<unsigned char>(c) < 0x20) Falha("caractere de controle no texto");
            if (c != '\\') {
                r += c;
                continue;
            }
            if (p_ >= t_.size()) Falha("escape incompleto");
            const char e = t_[p_++];
            switch (e) {
                case '"': r += '"'; break;
                case '\\': r += '\\'; break;
                case '/': r += '/'; break;
                case 'b': r += '\b'; break;
                case 'f': r += '\f'; break;
                case 'n': r += '\n'; break;
                case 'r': r += '\r'; break;
                case 't': r += '\t'; break;
                case 'u': {
                    unsigned cp = Hex4();
                    if (cp >= 0xD800 && cp < 0xDC00 && t_.compare(p_, 2, "\\u") == 0) {
                        p_ += 2;
                        const unsigned baixo = Hex4();
                        if (baixo < 0xDC00 || baixo > 0xDFFF) Falha("par substituto inválido");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (baixo - 0xDC00);
                    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
                        Falha("par substituto inválido");
                    }
                    Utf8(r, cp);
                    break;
                }
                default: Falha("escape inválido");
            }
        }
    }

    const std::string& t_;
    size_t p_ = 0;
};

bool MesmoNome(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    // Compares byte by byte; the casts are needed because tolower is undefined for negative
    // characters.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// The walk of the field lookup: a pair holding an object is searched inside (its own name
// is not compared), one holding a list only through its first element, which must be an
// object: an empty list or another first element ends the whole lookup with nothing.
struct Falhou {};

// Goes depth first in stored order and the first match wins: for "id", {"a":{"id":1},"id":2} gives
// 1. Only the member's name is trimmed, not the field asked for.
const Valor* Busca(const Valor& objeto, const std::string& campo) {
    for (const auto& [nome, v] : objeto.Membros()) {
        const Valor* dentro = nullptr;
        if (v.EhObjeto()) {
            dentro = Busca(v, campo);
        } else if (v.EhLista()) {
            // Thrown rather than returned as null, because null would let the search go on with
            // the next member. For "id", {"x":[],"id":5} finds nothing, while {"id":5,"x":[]}
            // gives 5.
            if (v.Elementos().empty() || !v.Elementos().front().EhObjeto()) throw Falhou{};
            dentro = Busca(v.Elementos().front(), campo);
        } else if (MesmoNome(core::Trim(nome), campo)) {
            return &v;
        }
        if (dentro) return dentro;
    }
    return nullptr;
}

}  // namespace

std::string Valor::Serializa() const {
    std::string r;
    Escreve(r, *this);
    return r;
}

Valor Le(const std::string& texto) { return Leitor(texto).Documento(); }

// Malformed text, a root that is not an object, an absent field and a null one all give the same
// empty text.
std::string CampoTexto(const std::string& texto, const std::string& campo) {
    try {
        const Valor v = Le(texto);
        if (!v.EhObjeto()) return {};
        const Valor* achado = Busca(v, campo);
        // The match lies inside v, so its text is copied out before v is destroyed.
        return achado ? achado->ComoTexto() : std::string();
    } catch (const EJson&) {
        return {};
    } catch (const Falhou&) {
        return {};
    }
}

}  // namespace integrations::json
