/*
 * Turns contract values into the XML of a call or an answer and back, with the registry saying
 * which element, namespace and kind comes next. Writing runs through one Escritor per message: it
 * recurses over a value, appends to a string and gathers the namespaces it used, so the enclosing
 * element's start tag can be composed only after its content. Reading is a mutual recursion:
 * LeValor converts one element by its kind and hands objects to LeObjeto, which matches children
 * to members and calls LeValor for each match. Both directions put values through Confere, and
 * failures are raised as EContrato with a path such as "Grava/conta/Ativa".
 */
#include "platform/net/contract/Serializador.h"

#include <charconv>
#include <cmath>
#include <map>
#include <system_error>

namespace net::contrato {

namespace {

const std::string kXsiUri = xml::kXsi;
const std::string kXsdUri = "http://www.w3.org/2001/XMLSchema";

// Text content: the three markup characters escaped, a carriage return kept as a
// reference (a reader would fold it into a line feed), and the control characters XML
// cannot carry refused instead of sent broken.
void Escapa(std::string& out, std::string_view s, const std::string& onde) {
    for (char c : s) {
        switch (c) {
            // Quotation marks pass through unchanged, so the result fits element content but not
            // an attribute value.
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '\r': out += "&#13;"; break;
            default:
                // The cast matters where char is signed: the bytes of "é" in UTF-8 (C3 A9) would
                // be negative, hence below 0x20, and accented text would be refused.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n')
                    throw EContrato(onde + ": o texto traz um caractere de controle que o XML não admite");
                out += c;
        }
    }
}

// The infinities and NaN need the XML Schema spellings, which to_chars does not produce. For the
// rest to_chars gives the shortest digits that read back to the same double, 0.1 as "0.1",
// whatever the locale; 64 bytes is ample for that form.
std::string TextoReal(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "INF" : "-INF";
    char b[64];
    const auto r = std::to_chars(b, b + sizeof b, d);
    return std::string(b, r.ptr);
}

// Holds the prefixes of one message. Elements are written with prefixes that are not declared yet,
// so the caller must put Declaracoes on an element that encloses all of them.
class Escritor {
public:
    explicit Escritor(const Registro& r) : r_(r) {}

    // Registers the URI on first use and returns the same prefix afterwards. The reference stays
    // valid while others are added, because a std::map does not move its entries.
    const std::string& Prefixo(const std::string& uri) {
        auto it = prefixos_.find(uri);
        if (it == prefixos_.end()) {
            // The number comes from the count of all prefixes so far, i and d included: if urn:a
            // took q1 and then i was needed, the next URI gets q3. Numbers may have gaps but do
            // not repeat, as entries are not removed.
            std::string p = uri == kXsiUri ? "i" : uri == kXsdUri ? "d" : "q" + std::to_string(prefixos_.size() + 1);
            it = prefixos_.emplace(uri, std::move(p)).first;
        }
        return it->second;
    }

    // Lists only the prefixes asked for up to this moment, so call it after the last Elemento or
    // Prefixo of the message; a later prefix would go out undeclared.
    std::string Declaracoes() const {
        std::string d;
        for (const auto& [uri, p] : prefixos_) d += " xmlns:" + p + "=\"" + uri + "\"";
        return d;
    }

    // Appends one element to out. The argument padrao is the default namespace in force where the
    // element lands, and it decides between a plain name, a prefixed one and a reset of the
    // default; onde is the path shown in errors.
    void Elemento(std::string& out, const std::string& nome, const std::string& uri, const std::string& padrao,
                  const TipoRef& tipo, const Valor& v, unsigned bandeiras, const std::string& elementoItem,
                  const std::string& onde) {
        Confere(tipo, v, onde);
        // A null array is excluded here and falls through to the code for missing values below,
        // which writes one nil or empty element. An array with no entries writes nothing at all.
        if (tipo.tipo == Tipo::Arranjo && (bandeiras & kIlimitado) && !v.nulo) {
            // No wrapper: the entries are the member's own repeated elements.
            for (std::size_t i = 0; i < v.itens.size(); ++i)
                Elemento(out, nome, uri, padrao, tipo.arranjo->item, v.itens[i], kNulavel, {},
                         onde + "[" + std::to_string(i) + "]");
            return;
        }
        std::string tag = nome, atributos, padraoFilhos = padrao;
        // An unqualified element under a default namespace would inherit it, so the default is
        // switched off with xmlns="". The children must then see an empty default too, or they
        // would leave out prefixes they now need.
        if (uri.empty() && !padrao.empty()) {
            atributos = " xmlns=\"\"";
            padraoFilhos.clear();
        } else if (uri != padrao) {
            tag = Prefixo(uri) + ":" + nome;
        }
        // An object kind whose pointer is null counts as without value even when nulo is not set;
        // the Objeto case below dereferences the pointer and relies on this.
        const bool semValor = v.nulo || (tipo.tipo == Tipo::Objeto && !v.objeto);
        if (semValor) {
            if (bandeiras & kNulavel) {
                out += "<" + tag + atributos + " " + Prefixo(kXsiUri) + ":nil=\"true\"/>";
                return;
            }
            // Without kNulavel a null object or array becomes an empty element, but a null number
            // or text has no such form and is refused.
            if (tipo.tipo != Tipo::Objeto && tipo.tipo != Tipo::Arranjo) throw EContrato(onde + ": não aceita nulo");
            out += "<" + tag + atributos + "/>";
            return;
        }
        switch (tipo.tipo) {
            case Tipo::Objeto: {
                const Classe& c = r_.ClasseDe(tipo);
                std::string dentro;
                for (std::size_t i = 0; i < c.membros.size(); ++i) {
                    const Membro& m = c.membros[i];
                    const Valor& mv = v.objeto->Membro(i);
                    // A required member that was never set is still written, with whatever value
                    // it holds: an unset required text comes out as an empty element.
                    if ((m.bandeiras & kOpcional) && !mv.presente) continue;
                    // The member's namespace is that of the class declaring it, not of the
                    // member's own type. Content goes to a separate string because Abre must know
                    // whether it is empty before it writes the start tag.
                    Elemento(dentro, m.nome, (m.bandeiras & kNaoQualificado) ? std::string() : c.espaco, padraoFilhos,
                             m.tipo, mv, m.bandeiras, m.elementoItem, onde + "/" + m.nome);
                }
                Abre(out, tag, atributos, dentro);
                return;
            }
            case Tipo::Arranjo: {
                std::string dentro;
                for (std::size_t i = 0; i < v.itens.size(); ++i)
                    Elemento(dentro, elementoItem, tipo.arranjo->espaco, padraoFilhos, tipo.arranjo->item, v.itens[i],
                             kNulavel, {}, onde + "[" + std::to_string(i) + "]");
                Abre(out, tag, atributos, dentro);
                return;
            }
            default: break;
        }
        std::string texto;
        switch (tipo.tipo) {
            case Tipo::Int:
            case Tipo::Int16:
            case Tipo::Byte:
            case Tipo::Long: texto = std::to_string(v.inteiro); break;
            case Tipo::Booleano: texto = v.inteiro ? "true" : "false"; break;
            case Tipo::Double: texto = TextoReal(v.real); break;
            // For an enumeration v.inteiro is the position in valores, and the name found there is
            // what travels.
            case Tipo::Enumeracao: Escapa(texto, tipo.enumeracao->valores[std::size_t(v.inteiro)], onde); break;
            case Tipo::Bytes: texto = Base64(v.texto); break;
            // The text is itself markup and goes in as it stands; escaping would turn its elements
            // into characters. LeValor reads it back with XmlInterno.
            case Tipo::Xml: texto = v.texto; break;
            case Tipo::Qualquer:
                // The element's declared kind does not tell what it contains, so the value states
                // its own type, a string of XML Schema.
                atributos += " " + Prefixo(kXsiUri) + ":type=\"" + Prefixo(kXsdUri) + ":string\"";
                Escapa(texto, v.texto, onde);
                break;
            default: Escapa(texto, v.texto, onde); break;
        }
        Abre(out, tag, atributos, texto);
    }

private:
    static void Abre(std::string& out, const std::string& tag, const std::string& atributos, const std::string& dentro) {
        if (dentro.empty()) {
            out += "<" + tag + atributos + "/>";
        } else {
            out += "<" + tag + atributos + ">";
            out += dentro;
            out += "</" + tag + ">";
        }
    }

    const Registro& r_;
    std::map<std::string, std::string> prefixos_;
};

// Removes XML white space at both ends; text made of nothing else gives an empty string.
std::string Apara(std::string_view s) {
    const auto inicio = s.find_first_not_of(" \t\r\n");
    if (inicio == std::string_view::npos) return {};
    const auto fim = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(inicio, fim - inicio + 1));
}

// Declared ahead because LeValor and LeObjeto call each other.
std::unique_ptr<Objeto> LeObjeto(const Registro& r, const Classe& c, const xml::No& el, Modo modo, const std::string& onde);

}  // namespace

std::string EscreveChamada(const Registro& registro, const Operacao& op, const std::vector<Valor>& parametros) {
    // The loop below indexes both lists with one counter, so the counts must agree first.
    if (parametros.size() != op.parametros.size())
        throw EContrato(op.nome + " recebe " + std::to_string(op.parametros.size()) + " parâmetros, não " +
                        std::to_string(parametros.size()));
    const Interface& i = registro.Servico();
    Escritor e(registro);
    // Document style: the parameters in the interface namespace, its default here; rpc:
    // unqualified parameters under a prefixed operation element.
    const std::string padrao = i.documento ? i.espaco : std::string();
    // The parameters are written before the start tag is composed, since writing them is what
    // registers the prefixes that the tag declares.
    std::string dentro;
    for (std::size_t k = 0; k < parametros.size(); ++k) {
        const Parametro& p = op.parametros[k];
        e.Elemento(dentro, p.nome, padrao, padrao, p.tipo, parametros[k], p.bandeiras, p.elementoItem, op.nome + "/" + p.nome);
    }
    std::string tag = op.nome, declaracoes;
    // In rpc style the operation's own prefix is registered here, still before Declaracoes is
    // called on the next statement; the other order would leave it undeclared.
    if (i.documento) declaracoes = " xmlns=\"" + i.espaco + "\"";
    else tag = e.Prefixo(i.espaco) + ":" + op.nome;
    declaracoes += e.Declaracoes();
    return "<" + tag + declaracoes + ">" + dentro + "</" + tag + ">";
}

std::string EscreveResposta(const Registro& registro, const Operacao& op, const Valor& resultado) {
    const Interface& i = registro.Servico();
    Escritor e(registro);
    std::string dentro;
    // A result that is not present leaves the element out, while a present null goes as nil,
    // because kNulavel is added to the operation's flags.
    if (resultado.presente)
        e.Elemento(dentro, op.elementoResultado, i.espaco, i.espaco, op.resultado, resultado,
                   op.bandeirasResultado | kNulavel, {}, op.elementoResultado);
    return "<" + op.elementoResposta + " xmlns=\"" + i.espaco + "\"" + e.Declaracoes() + ">" + dentro + "</" +
           op.elementoResposta + ">";
}

Valor LeValor(const Registro& r, const TipoRef& tipo, const xml::No& el, Modo modo, const std::string& onde) {
    Valor v;
    v.presente = true;
    // Nil is accepted here for every kind and skips Confere. Whether it is allowed is for the
    // caller to decide: LeObjeto in strict mode and LeParametros test it before calling.
    if (el.Nulo()) {
        v.nulo = true;
        return v;
    }
    // The whole text must be consumed, so "12a" fails. A leading plus is stepped over because
    // from_chars does not take one. The result is 64 bits wide; the narrower range of an int is
    // left to Confere, which refuses 2147483648.
    auto inteiro = [&](const std::string& t) {
        std::int64_t n = 0;
        const char* inicio = t.data() + (t.size() > 1 && t[0] == '+' ? 1 : 0);
        const auto [fim, erro] = std::from_chars(inicio, t.data() + t.size(), n);
        if (t.empty() || erro != std::errc() || fim != t.data() + t.size())
            throw EContrato(onde + ": \"" + t + "\" não é um número inteiro");
        return n;
    };
    switch (tipo.tipo) {
        case Tipo::Texto:
        case Tipo::DataHora:
        case Tipo::Qualquer: v.texto = el.Texto(); break;
        case Tipo::Xml: v.texto = el.XmlInterno(); break;
        case Tipo::Int:
        case Tipo::Int16:
        case Tipo::Byte:
        case Tipo::Long: v.inteiro = inteiro(Apara(el.Texto())); break;
        case Tipo::Booleano: {
            const std::string t = Apara(el.Texto());
            // Both spellings of each value are valid in XML Schema. False assigns nothing and
            // relies on the initial v.inteiro.
            if (t == "true" || t == "1") v.inteiro = 1;
            else if (t != "false" && t != "0") throw EContrato(onde + ": \"" + t + "\" não é true nem false");
            break;
        }
        case Tipo::Double: {
            const std::string t = Apara(el.Texto());
            // The same spellings TextoReal writes are matched first, so these values survive a
            // round trip. An ordinary number too large for a double, such as 1e999, makes
            // from_chars report an error and is refused.
            if (t == "INF") v.real = HUGE_VAL;
            else if (t == "-INF") v.real = -HUGE_VAL;
            else if (t == "NaN") v.real = std::nan("");
            else {
                const char* inicio = t.data() + (t.size() > 1 && t[0] == '+' ? 1 : 0);
                const auto [fim, erro] = std::from_chars(inicio, t.data() + t.size(), v.real);
                if (t.empty() || erro != std::errc() || fim != t.data() + t.size())
                    throw EContrato(onde + ": \"" + t + "\" não é um número");
            }
            break;
        }
        case Tipo::Enumeracao: {
            const std::string t = Apara(el.Texto());
            const int o = tipo.enumeracao->Ordinal(t);
            // For an enumeration member, a lenient LeObjeto drops unknown names before getting
            // here; array items have no such filter and throw in both modes.
            if (o < 0) throw EContrato(onde + ": \"" + t + "\" não é um valor de " + tipo.enumeracao->nome);
            v.inteiro = o;
            break;
        }
        case Tipo::Decimal:
            // Kept as text, so no digit is rounded and "1234.50" keeps its final zero.
            v.texto = Apara(el.Texto());
            break;
        case Tipo::Bytes: v.texto = DeBase64(el.Texto()); break;
        case Tipo::Objeto: v.objeto = LeObjeto(r, r.ClasseDe(tipo), el, modo, onde); break;
        case Tipo::Arranjo: {
            const Arranjo& a = *tipo.arranjo;
            std::size_t n = 0;
            for (const xml::No& item : el.Elementos()) {
                if (!item.E(a.elementoItem, a.espaco)) {
                    if (modo == Modo::Estrito)
                        throw EContrato(onde + ": elemento inesperado \"" + std::string(item.NomeLocal()) + "\" em " +
                                        item.EspacoNomes() + " (esperado " + a.elementoItem + " em " + a.espaco + ")");
                    continue;
                }
                // The counter advances only for accepted items, so the index in an error is the
                // position among the items and not among all child elements.
                v.itens.push_back(LeValor(r, a.item, item, modo, onde + "[" + std::to_string(n++) + "]"));
            }
            break;
        }
    }
    Confere(tipo, v, onde);
    return v;
}

namespace {

std::unique_ptr<Objeto> LeObjeto(const Registro& r, const Classe& c, const xml::No& el, Modo modo, const std::string& onde) {
    // Members that no element matches keep the values of this fresh object and stay not present.
    auto o = std::make_unique<Objeto>(c);
    int ultimo = -1;
    // Collects the entries of unbounded members by member index. They arrive one element at a
    // time, while Define takes the finished array.
    std::map<std::size_t, std::vector<Valor>> ilimitados;
    for (const xml::No& filho : el.Elementos()) {
        int achado = -1;
        for (std::size_t i = 0; i < c.membros.size(); ++i) {
            const Membro& m = c.membros[i];
            if (filho.E(m.nome, (m.bandeiras & kNaoQualificado) ? std::string() : c.espaco)) {
                achado = int(i);
                break;
            }
        }
        if (achado < 0) {
            if (modo == Modo::Estrito)
                throw EContrato(onde + ": elemento inesperado \"" + std::string(filho.NomeLocal()) + "\" em \"" +
                                filho.EspacoNomes() + "\" para " + c.nomeXml);
            continue;
        }
        const Membro& m = c.membros[std::size_t(achado)];
        const bool repete = m.tipo.tipo == Tipo::Arranjo && (m.bandeiras & kIlimitado);
        // Members must come with rising indexes, and an equal index is allowed only for an
        // unbounded array. With Ativa at 1 and Conta at 2, Conta followed by Ativa gives 1 < 2 and
        // is refused. Gaps pass here; the final loop finds missing required members.
        if (modo == Modo::Estrito && (achado < ultimo || (achado == ultimo && !repete)))
            throw EContrato(onde + ": o elemento " + m.nome + (achado == ultimo ? " se repete" : " está fora da ordem de ") +
                            (achado == ultimo ? "" : c.nomeXml));
        // Must come before LeValor, which would accept the nil.
        if (modo == Modo::Estrito && filho.Nulo() && !(m.bandeiras & kNulavel))
            throw EContrato(onde + "/" + m.nome + ": não aceita nulo");
        ultimo = achado;
        // A newer service may send a value our enumeration does not know yet: in an answer
        // the member stays absent rather than losing the whole answer.
        if (modo == Modo::Tolerante && m.tipo.tipo == Tipo::Enumeracao && !filho.Nulo() &&
            m.tipo.enumeracao->Ordinal(Apara(filho.Texto())) < 0)
            continue;
        if (repete) {
            // Each element is read as one item, not as an array, since no wrapper surrounds the
            // entries.
            ilimitados[std::size_t(achado)].push_back(
                LeValor(r, m.tipo.arranjo->item, filho, modo, onde + "/" + m.nome));
            continue;
        }
        o->Define(std::size_t(achado), LeValor(r, m.tipo, filho, modo, onde + "/" + m.nome));
    }
    // An unbounded member with no element at all has no entry here and stays not present, so the
    // strict check below still catches it when it is required.
    for (auto& [i, itens] : ilimitados) o->Define(i, Itens(std::move(itens)));
    if (modo == Modo::Estrito)
        for (std::size_t i = 0; i < c.membros.size(); ++i)
            if (!(c.membros[i].bandeiras & kOpcional) && !o->Membro(i).presente)
                throw EContrato(onde + ": falta o elemento obrigatório " + c.membros[i].nome);
    return o;
}

}  // namespace

std::unique_ptr<Objeto> LeResultado(const Registro& registro, const Operacao& op, const xml::No& resposta, Modo modo) {
    const Interface& i = registro.Servico();
    xml::No resultado = resposta.Filho(op.elementoResultado, i.espaco);
    // In rpc style the result element may also come without a namespace, so that form is tried
    // second.
    if (!resultado && !i.documento) resultado = resposta.Filho(op.elementoResultado, "");
    if (!resultado || resultado.Nulo()) return nullptr;
    Valor v = LeValor(registro, op.resultado, resultado, modo, op.elementoResultado);
    // The move is written out because a member of a local variable is not moved implicitly on
    // return.
    return std::move(v.objeto);
}

std::vector<Valor> LeParametros(const Registro& registro, const Operacao& op, const xml::No& chamada) {
    const Interface& i = registro.Servico();
    const std::string espaco = i.documento ? i.espaco : std::string();
    const auto elementos = chamada.Elementos();
    std::vector<Valor> r;
    for (std::size_t k = 0; k < op.parametros.size(); ++k) {
        const Parametro& p = op.parametros[k];
        const std::string onde = op.nome + "/" + p.nome;
        // Parameters are matched by position, so a missing one is reported under its own name even
        // if a later one stands in its place. The bound is tested first to keep the index valid.
        if (k >= elementos.size() || !elementos[k].E(p.nome, espaco))
            throw EContrato(onde + ": falta o parâmetro " + p.nome + " na sua posição, em \"" + espaco + "\"");
        if (elementos[k].Nulo() && !(p.bandeiras & kNulavel)) throw EContrato(onde + ": não aceita nulo");
        r.push_back(LeValor(registro, p.tipo, elementos[k], Modo::Estrito, onde));
    }
    // The loop has matched every parameter by now, so the first surplus element sits at index
    // op.parametros.size(): index 4 for four parameters.
    if (elementos.size() > op.parametros.size())
        throw EContrato(op.nome + ": elemento inesperado \"" + std::string(elementos[op.parametros.size()].NomeLocal()) + "\"");
    return r;
}

std::string Base64(std::string_view bytes) {
    static const char* kAlfabeto = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string r;
    r.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Three bytes make 24 bits, cut into four groups of 6. "<NF" is 3C4E46, whose groups 15, 4, 57
    // and 6 give "PE5G". Writing i + 2 < size avoids the wrap that size - 2 would have on very
    // short input.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned n = unsigned(static_cast<unsigned char>(bytes[i])) << 16 |
                           unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                           unsigned(static_cast<unsigned char>(bytes[i + 2]));
        r += kAlfabeto[n >> 18];
        r += kAlfabeto[(n >> 12) & 63];
        r += kAlfabeto[(n >> 6) & 63];
        r += kAlfabeto[n & 63];
    }
    // One or two bytes remain, and the missing bits are zero. "M" gives "TQ==" and "Ma" gives
    // "TWE=".
    if (i < bytes.size()) {
        unsigned n = unsigned(static_cast<unsigned char>(bytes[i])) << 16;
        if (i + 1 < bytes.size()) n |= unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8;
        r += kAlfabeto[n >> 18];
        r += kAlfabeto[(n >> 12) & 63];
        r += i + 1 < bytes.size() ? kAlfabeto[(n >> 6) & 63] : '=';
        r += '=';
    }
    return r;
}

std::string DeBase64(std::string_view texto) {
    auto valor = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string limpo;
    for (char c : texto)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') limpo += c;
    // At most two closing signs count as padding; an equals sign anywhere else reaches valor and
    // is refused as a character.
    std::size_t iguais = 0;
    while (iguais < 2 && iguais < limpo.size() && limpo[limpo.size() - 1 - iguais] == '=') ++iguais;
    if (limpo.size() % 4 != 0) throw EContrato("O texto não é base64 (o tamanho não é múltiplo de 4).");
    std::string r;
    unsigned acumulado = 0;
    int bits = 0;
    for (std::size_t i = 0; i < limpo.size() - iguais; ++i) {
        const int v = valor(limpo[i]);
        if (v < 0) throw EContrato("O texto não é base64 (caractere \"" + std::string(1, limpo[i]) + "\").");
        // Older bits run off the top of the unsigned value harmlessly, since at most 12 are
        // pending. For "TQ==", 19 and 16 combine to 1232; shifting right by 4 gives 77, "M", and
        // the 4 bits left over are dropped.
        acumulado = (acumulado << 6) | unsigned(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            r += char((acumulado >> bits) & 0xFF);
        }
    }
    return r;
}

}  // namespace net::contrato
