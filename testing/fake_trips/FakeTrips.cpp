/*
 * Runs a local HTTPS server that plays three trip services for tests and keeps their state in
 * memory. The handler built in the FakeTrips constructor takes the mutex, records the call, looks
 * for a canned answer and otherwise passes the request by path prefix to Pathfind, RavexResponde
 * or Responde. These parse the body with Leitor, check it, and either change the lists in Estado
 * or answer a refusal. Tests seed state and read copies of it through public methods that take the
 * same mutex. Order matters: a trip under /ws/ needs its vehicle, driver and carrier registered
 * first.
 */
#include "testing/fake_trips/FakeTrips.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>

namespace fake_trips {

namespace {

// The little JSON the service needs to check a body: values with their kind, members in
// order. Strict and bounded in depth; anything else is a refusal.
struct J {
    enum Tipo { Nulo, Logico, Numero, Texto, Objeto, Lista } tipo = Nulo;
    // Holds the unescaped text of a Texto, the digits of a Numero exactly as they were written, or
    // "true"/"false" for a Logico. It stays empty for the other kinds, so check tipo before
    // relying on it.
    std::string texto;
    // A member is a type of its own, completed below: a pair of J inside J is refused by
    // clang's C++20 library checks.
    struct Membro;
    // Filled only for an Objeto and kept in the order received, because ConfereMembros compares
    // positions as well as names.
    std::vector<Membro> membros;
    std::vector<J> elementos;
    // Finds a member by name, or gives null. The pointer is into this J, so it lasts only as long
    // as the document it came from.
    const J* M(const std::string& n) const;
};

struct J::Membro {
    std::string first;
    J second;
};

// Searches from the front, so with a repeated name the first member wins. A value that is not an
// object has no members and gives null, which lets callers ask any J for a member without first
// testing its kind.
const J* J::M(const std::string& n) const {
    for (const auto& [k, v] : membros)
        if (k == n) return &v;
    return nullptr;
}

// A recursive-descent reader with a single position, p_, that only moves forward. It keeps a
// reference to the text, not a copy, so the string must live until Documento returns; the J that
// comes back owns its own strings and does not depend on the reader. Use one reader for one
// document.
class Leitor {
public:
    explicit Leitor(const std::string& t) : t_(t) {}
    // Succeeds only if one value takes up the whole text apart from surrounding blanks. "{} " is
    // accepted, while "{} x" stops with p_ short of the end and is refused, as is an empty body.
    std::optional<J> Documento() {
        J v;
        if (!Valor(v, 0)) return std::nullopt;
        Brancos();
        if (p_ != t_.size()) return std::nullopt;
        return v;
    }

private:
    void Brancos() {
        while (p_ < t_.size() && std::isspace(static_cast<unsigned char>(t_[p_]))) ++p_;
    }
    // Moves p_ only on a match, so the alternatives can be tried one after another from the same
    // place. compare throws if p_ is past the end, so the caller must have checked the bounds
    // first, as Valor does; a shorter remainder merely fails to match.
    bool Literal(const char* s) {
        const std::string l(s);
        if (t_.compare(p_, l.size(), l) != 0) return false;
        p_ += l.size();
        return true;
    }
    // Reads a quoted string and appends its unescaped content to r, leaving p_ after the closing
    // quote. On failure r may hold part of the text, which does no harm because the whole document
    // is then refused.
    bool Texto(std::string& r) {
        if (p_ >= t_.size() || t_[p_] != '"') return false;
        ++p_;
        while (p_ < t_.size() && t_[p_] != '"') {
            // Raw control characters are not allowed inside a JSON string. Pathfind's login also
            // depends on this refusal: it uses such a character as a marker that no parsed text
            // can contain.
            if (static_cast<unsigned char>(t_[p_]) < 0x20) return false;
            if (t_[p_] == '\\') {
                if (++p_ >= t_.size()) return false;
                const char e = t_[p_++];
                if (e == 'u') {
                    if (p_ + 4 > t_.size()) return false;
                    r += '?';
                    p_ += 4;
                } else if (std::string("\"\\/bfnrt").find(e) != std::string::npos) {
                    r += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                } else {
                    return false;
                }
            } else {
                r += t_[p_++];
            }
        }
        // The loop also ends when the text runs out, so this tells an unterminated string from one
        // that reached its closing quote.
        if (p_ >= t_.size()) return false;
        ++p_;
        return true;
    }
    // Reads one value into v, which must be freshly constructed, since members and elements are
    // appended and the kind is not reset for null. It calls itself for nested values with nivel
    // one higher; false at any depth refuses the whole document.
    bool Valor(J& v, int nivel) {
        // Bounds the recursion, and with it the stack a deeply nested body can use. The outermost
        // value has level 0, so level 64 is still read and level 65 is refused.
        if (nivel > 64) return false;
        Brancos();
        if (p_ >= t_.size()) return false;
        const char c = t_[p_];
        if (c == '{') {
            v.tipo = J::Objeto;
            ++p_;
            Brancos();
            // The empty object needs its own exit because the loop below demands a key first. For
            // the same reason a trailing comma is refused: in {"a":1,} the loop comes round again
            // and Texto finds '}' where a quote must be.
            if (p_ < t_.size() && t_[p_] == '}') return ++p_, true;
            for (;;) {
                Brancos();
                std::string k;
                if (!Texto(k)) return false;
                Brancos();
                if (p_ >= t_.size() || t_[p_++] != ':') return false;
                J m;
                if (!Valor(m, nivel + 1)) return false;
                v.membros.push_back({std::move(k), std::move(m)});
                Brancos();
                if (p_ < t_.size() && t_[p_] == ',') {
                    ++p_;
                    continue;
                }
                // After a value only a comma or the closing brace may follow. Reaching the end of
                // the text here means the object was never closed.
                return p_ < t_.size() && t_[p_++] == '}';
            }
        }
        if (c == '[') {
            v.tipo = J::Lista;
            ++p_;
            Brancos();
            // As with objects, the empty list is settled before the loop. In [1,] the next Valor
            // call meets ']', reads no number characters and fails.
            if (p_ < t_.size() && t_[p_] == ']') return ++p_, true;
            for (;;) {
                J e;
                if (!Valor(e, nivel + 1)) return false;
                v.elementos.push_back(std::move(e));
                Brancos();
                if (p_ < t_.size() && t_[p_] == ',') {
                    ++p_;
                    continue;
                }
                return p_ < t_.size() && t_[p_++] == ']';
            }
        }
        // The kind is set before the text is read, and the result of the expression is that of
        // Texto.
        if (c == '"') return v.tipo = J::Texto, Texto(v.texto);
        if (Literal("true")) return v.tipo = J::Logico, v.texto = "true", true;
        if (Literal("false")) return v.tipo = J::Logico, v.texto = "false", true;
        // Nothing is stored because a new J already has the kind Nulo.
        if (Literal("null")) return true;
        // What is left can only be a number. The characters are kept as written and never
        // converted, so 1 and 1.0 stay different texts; Responde relies on this when it compares a
        // status with exactly "1" or "2".
        const size_t a = p_;
        while (p_ < t_.size() && std::string("+-.eE0123456789").find(t_[p_]) != std::string::npos) ++p_;
        // No number character was consumed, so this is no value at all, for instance a stray ']'
        // or a bare word.
        if (a == p_) return false;
        v.tipo = J::Numero;
        v.texto = t_.substr(a, p_ - a);
        return true;
    }

    const std::string& t_;
    size_t p_ = 0;
};

// Undoes form and URL encoding: "a+b%2F" becomes "a b/". A '+' turns into a blank in path segments
// as well as in form fields, so a literal plus has to be sent as %2B.
std::string Decodifica(const std::string& s) {
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        // Both hex digits must exist before they are read. With "%41" at position 0, 0 + 2 < 3
        // holds and the result is 'A'; an incomplete "%4" at the end, or a '%' before other
        // characters, is kept as it stands.
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            r += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            r += s[i] == '+' ? ' ' : s[i];
        }
    }
    return r;
}

// Puts a backslash before quotes and backslashes, so that a member name taken from a request and
// echoed in a message cannot end the JSON string early.
std::string Escapa(const std::string& s) {
    std::string r;
    for (char c : s) {
        if (c == '"' || c == '\\') r += '\\';
        r += c;
    }
    return r;
}

// The refusal shape of the /ws/ service: a list named "error" with one message. The /ravex/ paths
// use RavexRecusa instead, and a client reading one shape would not find the message in the other.
Resposta Erro(int status, const std::string& mensagem) {
    return {status, R"({"error":[{"mensagem":")" + Escapa(mensagem) + R"("}]})"};
}

// An empty text is not a number here. Decimal leans on that to refuse a missing side of the point,
// and the registration checks use it to refuse an id left blank.
bool SoDigitos(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "yyyy-mm-ddThh:nn:ss.zzz" followed by "Z" or a sign and "hh:mm".
bool DataHora(const std::string& s) {
    auto d = [&](size_t i) { return i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); };
    // The date and time with milliseconds take 23 characters. A final "Z" makes 24 and an offset
    // such as "-03:00" makes 29, so the length alone decides which ending is looked for below.
    if (s.size() != 24 && s.size() != 29) return false;
    // These are the positions that must hold digits; the ones skipped are the separators tested on
    // the next line. Only the shape is checked, not whether the month or hour exists.
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18, 20, 21, 22})
        if (!d(i)) return false;
    if (s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':' || s[19] != '.') return false;
    if (s.size() == 24) return s[23] == 'Z';
    return (s[23] == '+' || s[23] == '-') && d(24) && d(25) && s[26] == ':' && d(27) && d(28);
}

// A decimal with a point and no grouping ("1234.50").
bool Decimal(const std::string& s) {
    // The point is optional: "1234" passes and so does "1234.50", split into "1234" and "50". ".5"
    // and "5." fail on their empty side, "1.2.3" fails because "2.3" is not all digits, and a sign
    // or comma fails as a non-digit.
    const auto ponto = s.find('.');
    return SoDigitos(s.substr(0, ponto)) && (ponto == std::string::npos || SoDigitos(s.substr(ponto + 1)));
}

// The one-element wrapper of an inclusion: {"<chave>":[{...}]} whose members are strings.
const J* Inclusao(const J& corpo, const char* chave, std::initializer_list<const char*> campos, std::string& falta) {
    // Returns the inner object as a pointer into corpo, so corpo must outlive it. On null, falta
    // holds the message to send; on success falta is left alone. After success each name in campos
    // is known to be a non-empty text, which is why callers dereference M(...) without testing it.
    const J* lista = corpo.M(chave);
    if (!lista || lista->tipo != J::Lista || lista->elementos.size() != 1 || lista->elementos[0].tipo != J::Objeto) {
        falta = std::string("o corpo deve ser {\"") + chave + "\":[{...}]";
        return nullptr;
    }
    for (const char* c : campos) {
        const J* v = lista->elementos[0].M(c);
        if (!v || v->tipo != J::Texto || v->texto.empty()) {
            falta = std::string("campo ") + c + " obrigatório (texto)";
            return nullptr;
        }
    }
    return &lista->elementos[0];
}

// Every one of these must be present as text in an origin, a stop and a destination. All but
// vloc_descricao may be empty, so an unknown value has to be sent as an empty text rather than
// left out.
const char* const kEndereco[] = {"vloc_descricao", "logradouro", "complemento", "cep", "numero", "bairro",
                                 "cida_descricao_ibge", "sigla_estado", "pais", "refe_latitude", "refe_longitude"};

// What is wrong with an address object, or empty.
std::string ConfereEndereco(const J* e, const std::string& onde) {
    // Null is accepted as input, so callers can hand over the result of M directly and a missing
    // address gets the same message as one of the wrong kind. onde is the prefix that tells the
    // reader which address failed.
    if (!e || e->tipo != J::Objeto) return onde + " deve ser um objeto";
    for (const char* c : kEndereco) {
        const J* v = e->M(c);
        if (!v || v->tipo != J::Texto) return onde + "." + c + " obrigatório (texto)";
    }
    if (e->M("vloc_descricao")->texto.empty()) return onde + ".vloc_descricao vazio";
    return {};
}

}  // namespace

// Pairs a resource name with its path below the base address. The handlers match paths on their
// own and do not read this table, so a path changed here must be changed in Responde too. The last
// two names share one path; the status number in the body tells them apart.
std::vector<std::pair<std::string, std::string>> Recursos() {
    return {{"Authenticate", "oauth/token"},
            {"BuscarVeiculo", "veiculo/"},
            {"EnviarVeiculo", "veiculo"},
            {"BuscarMotorista", "motorista/"},
            {"EnviarMotorista", "motorista"},
            {"BuscarAjudante", "ajudante/"},
            {"EnviarAjudante", "ajudante"},
            {"BuscarTransportador", "transportador/"},
            {"EnviarTransportador", "transportador"},
            {"InserirViagem", "viagem"},
            {"AtualizarViagem", "viagem/:id_viagem/status"},
            {"cancelarViagem", "viagem/:id_viagem/status"}};
}

// Three names share the "liberacao" path. Pathfind tells them apart only by method: POST asks for
// the release and GET asks how far it has come.
std::vector<std::pair<std::string, std::string>> RecursosPathfind() {
    return {{"Authenticate", "login"},
            {"confirmarCarregamento", "carregamento"},
            {"consultarliberacaoViagem", "rota/:idRoute/liberacao"},
            {"liberarViagem", "rota/:idRoute/liberacao"},
            {"consultaliberacaoViagem", "rota/:idRoute/liberacao"},
            {"reverterliberacaoViagem", "rota/:idRoute/reversao"}};
}

// Paths ending in '/' or '?' are to be completed with a value or a query, and a segment with ':'
// stands for one to be replaced. RavexResponde and RavexRotas look for the '?' itself when they
// recognise the query forms of estado, cidade and rotas.
std::vector<std::pair<std::string, std::string>> RecursosRavex() {
    return {{"Authenticate", "oauth/token"},
            {"localizarViagemFaturadaIdentificador", "viagem/identificador/"},
            {"enviarViagemFaturada", "viagem"},
            {"cancelarViagemFaturada", "viagem/:id_viagem_monitoramento/cancelamento"},
            {"localizarEntrega", "viagem/:id_viagem_monitoramento/entrega/:id_integracao_ravex_pedido"},
            {"enviarEntregas", "viagem/:id_viagem_monitoramento/entrega"},
            {"enviarNotasFiscais", "viagem/:id_viagem_monitoramento/entrega/:id_entrega_monitoramento/nota"},
            {"enviarItensNotasFiscais",
             "viagem/:id_viagem_monitoramento/entrega/:id_entrega_monitoramento/nota/:id_integracao_monitoramento_nota/item"},
            {"obterRotas", "rotas?"},
            {"obterItensRota", "rotas/:id_rota/pedidos"},
            {"cancelarRota", "rotas/:roteiro_integracao_ravex/cancelamento"},
            {"cancelarPedido", "rotas/:roteiro_integracao_ravex/pedidos/cancelamento"},
            {"enviarTipoVeiculo", "tipoveiculo"},
            {"localizarTransportadora", "transportadora/documento/"},
            {"enviarVeiculo", "veiculo"},
            {"enviarGrupoReferencia", "gruporeferencia"},
            {"enviarProdutos", "produto"},
            {"enviarPedido", "pedido"},
            {"enviarItensPedido", "pedido/:id_pedido/item"},
            {"obterEstado", "estado?sigla=:sigla&pais=:pais"},
            {"obterCidade", "cidade?estadoId=:estadoId&nome=:nome"},
            {"enviarPontoReferencia", "pontoreferencia"}};
}

namespace {

// The path split at its slashes (or a query at its ampersands), percent-decoded.
std::vector<std::string> Partes(const std::string& caminho, char separador = '/') {
    // Splits first and decodes afterwards, so an encoded slash (%2F) stays inside its segment.
    // There is always at least one part, even for an empty path, so partes[0] may be read
    // untested. "viagem/" gives two parts, the second empty, and so differs from "viagem".
    std::vector<std::string> r;
    size_t i = 0;
    for (;;) {
        const auto j = caminho.find(separador, i);
        r.push_back(Decodifica(caminho.substr(i, j == std::string::npos ? std::string::npos : j - i)));
        if (j == std::string::npos) break;
        i = j + 1;
    }
    return r;
}

// data goes into the answer as it is, so it must already be JSON: an id as bare digits, an object,
// a list, or a text with its own quotes. Ravex(200, true, "1001") gives
// {"success":true,"data":1001}.
Resposta Ravex(int status, bool sucesso, const std::string& data) {
    return {status, std::string(R"({"success":)") + (sucesso ? "true" : "false") + R"(,"data":)" + data + "}"};
}
Resposta RavexRecusa(int status, const std::string& mensagem) {
    return {status, R"({"success":false,"message":")" + Escapa(mensagem) + R"("})"};
}

// The members of a body in the order given, each of the kind given: 'T' text, 'D' text
// holding a decimal with a point, 'N' number, 'B' boolean, '0' null, 'I' ISO date
// ("yyyy-mm-ddThh:nn:ss.zzzZ"), 't' text or null. Anything else, a member missing, out of
// place or left over, is the refusal returned.
std::string ConfereMembros(const J& corpo, std::initializer_list<std::pair<const char*, char>> campos) {
    // An empty result means the body matches exactly: every name is present once, in its place and
    // of its kind. Handlers depend on that afterwards, when they use M(...)->texto without testing
    // for null. Refusing non-objects here also spares each caller that test.
    if (corpo.tipo != J::Objeto) return "o corpo deve ser um objeto";
    size_t i = 0;
    for (const auto& [nome, tipo] : campos) {
        // Because the comparison is by position, a missing member shows up as the wrong name at
        // its place. With "nome" and "peso" expected and only "peso" sent, the message asks for
        // "nome".
        if (i >= corpo.membros.size() || corpo.membros[i].first != nome)
            return std::string("esperado o campo ") + nome + " nesta posição";
        const J& v = corpo.membros[i++].second;
        // Kind 'I' demands 24 characters as well as DataHora, since DataHora alone would also take
        // the 29-character form with an offset.
        const bool ok = tipo == 'T'   ? v.tipo == J::Texto
                        : tipo == 't' ? v.tipo == J::Texto || v.tipo == J::Nulo
                        : tipo == 'D' ? v.tipo == J::Texto && Decimal(v.texto)
                        : tipo == 'N' ? v.tipo == J::Numero
                        : tipo == 'B' ? v.tipo == J::Logico
                        : tipo == '0' ? v.tipo == J::Nulo
                        : tipo == 'I' ? v.tipo == J::Texto && v.texto.size() == 24 && DataHora(v.texto)
                                      : false;
        if (!ok) return std::string("campo ") + nome + " com valor inválido";
    }
    // Whatever remains after the last expected member is refused by name. This also catches a
    // repeated member that comes at the end.
    if (i != corpo.membros.size()) return "campo não esperado: " + corpo.membros[i].first;
    return {};
}

// A decimal with a point that may be negative (coordinates).
bool Coordenada(const std::string& s) { return !s.empty() && Decimal(s[0] == '-' ? s.substr(1) : s); }

}  // namespace

// Holds everything the server remembers, together with the handlers that act on it. None of these
// methods lock: they run inside the constructor's server callback, which already holds m. Taking m
// again in one of them would block, as std::mutex is not recursive.
struct FakeTrips::Estado {
    Opcoes opcoes;
    mutable std::mutex m;
    std::vector<Chamada> chamadas;
    // Canned answers as method, path prefix and response, searched from the front. The first match
    // wins, so a wide prefix added early hides a narrower one added later.
    std::vector<std::tuple<std::string, std::string, Resposta>> roteiro;
    // Each map goes from a document or plate to the code given out. Drivers and assistants share
    // pessoas, so a CPF registered as one cannot be registered again as the other, and either
    // counts as a driver in a trip.
    std::map<std::string, std::string> veiculos, pessoas, transportadores;
    std::vector<Viagem> viagens;
    std::vector<std::string> tokens;
    std::vector<RotaPathfind> rotasPathfind;
    std::vector<ViagemRavex> viagensRavex;
    std::vector<RotaRavex> rotasRavex;
    std::map<std::string, std::string> transportadorasRavex;
    std::vector<CadastroRavex> cadastrosRavex;
    std::vector<std::string> rotasCanceladas, pedidosCancelados;
    int sequencia = 1000;
    // Declared last, so it would be destroyed before the members its handler uses; the destructor
    // of FakeTrips also resets it explicitly.
    std::unique_ptr<testing_tls::ServidorHttps> servidor;

    // One counter serves tokens, trips, deliveries and registrations alike, so no two ids made
    // here are equal. The first is "1001". Codes seeded by a test do not pass through it and may
    // coincide with one of these.
    std::string Novo() { return std::to_string(++sequencia); }

    // Answers a password login sent as a form. Both the /ws/ and /ravex/ logins come here, each
    // with its own user and password. The fields are checked in order: a wrong grant_type is
    // reported before wrong credentials, and a token is recorded only when all agree.
    Resposta Token(const Chamada& c, const std::string& usuario, const std::string& senha) {
        std::map<std::string, std::string> campos;
        size_t i = 0;
        // Each turn takes the piece up to the next '&' and the break ends the loop at the last
        // one. The <= lets a body ending in '&' make one more turn with an empty piece, which has
        // no '=' and is skipped. If a field is repeated, the last value stays.
        while (i <= c.corpo.size()) {
            const auto e = c.corpo.find('&', i);
            const std::string par = c.corpo.substr(i, e == std::string::npos ? std::string::npos : e - i);
            const auto igual = par.find('=');
            if (igual != std::string::npos) campos[Decodifica(par.substr(0, igual))] = Decodifica(par.substr(igual + 1));
            if (e == std::string::npos) break;
            i = e + 1;
        }
        if (campos["grant_type"] != "password") return {400, R"({"error":"unsupported_grant_type"})"};
        if (campos["username"] != usuario || campos["password"] != senha)
            return {400, R"({"error":"invalid_grant"})"};
        // Tokens are never removed, so one stays good for the life of the object. The expires_in
        // in the answer is only reported; Portador does not look at any time.
        tokens.push_back("tok-" + Novo());
        return {200, R"({"access_token":")" + tokens.back() + R"(","token_type":"bearer","expires_in":7200})"};
    }

    // Takes a list of trips in one request. The first loop checks all of them and the second
    // stores them, so a refusal on the third trip leaves the first two unstored too. texto is the
    // raw body, kept with every trip so that a test can see what was sent.
    Resposta Viagem1(const J& corpo, const std::string& texto) {
        const J* lista = corpo.M("viagem");
        if (!lista || lista->tipo != J::Lista || lista->elementos.empty())
            return Erro(400, "viagem: uma lista de viagens é obrigatória");
        std::string codigos;
        for (const J& v : lista->elementos) {
            if (v.tipo != J::Objeto) return Erro(400, "viagem: cada viagem é um objeto");
            for (const char* c : {"viag_codigo_externo", "viag_ttra_codigo", "viag_pgpg_codigo", "documento_transportador",
                                  "viag_valor_carga", "viag_previsao_inicio", "viag_previsao_fim", "coordenadas"}) {
                const J* x = v.M(c);
                if (!x || x->tipo != J::Texto) return Erro(400, std::string(c) + " obrigatório (texto)");
            }
            // The loop above has shown these members to exist as text, so M can be dereferenced
            // here and in the checks that follow. veiculos, motoristas, locais and the two ends
            // are not in that loop and are tested one by one.
            if (!SoDigitos(v.M("viag_codigo_externo")->texto)) return Erro(400, "viag_codigo_externo inválido");
            const std::string tipo = v.M("viag_ttra_codigo")->texto;
            if (tipo != "1" && tipo != "2") return Erro(400, "viag_ttra_codigo deve ser 1 ou 2");
            if (!SoDigitos(v.M("viag_pgpg_codigo")->texto)) return Erro(400, "PGR não informado");
            if (!transportadores.count(v.M("documento_transportador")->texto))
                return Erro(400, "Transportador não cadastrado");
            if (!Decimal(v.M("viag_valor_carga")->texto)) return Erro(400, "viag_valor_carga deve ter ponto decimal");
            if (!DataHora(v.M("viag_previsao_inicio")->texto) || !DataHora(v.M("viag_previsao_fim")->texto))
                return Erro(400, "previsão fora do formato");
            const J* veiculos1 = v.M("veiculos");
            if (!veiculos1 || veiculos1->tipo != J::Lista || veiculos1->elementos.empty())
                return Erro(400, "veiculos obrigatório");
            for (const J& x : veiculos1->elementos) {
                // An element that is not an object has no members, so placa is null and the same
                // refusal covers it. The plate must match the registered one character for
                // character.
                const J* placa = x.M("placa");
                if (!placa || placa->tipo != J::Texto || !veiculos.count(placa->texto))
                    return Erro(400, "Veículo não cadastrado");
            }
            const J* motoristas = v.M("motoristas");
            if (!motoristas || motoristas->tipo != J::Lista || motoristas->elementos.empty())
                return Erro(400, "motoristas obrigatório");
            for (const J& x : motoristas->elementos) {
                const J* cpf = x.M("cpf_moto");
                if (!cpf || cpf->tipo != J::Texto || !pessoas.count(cpf->texto))
                    return Erro(400, "Motorista não cadastrado");
            }
            if (std::string f = ConfereEndereco(v.M("origem"), "origem"); !f.empty()) return Erro(400, f);
            const J* locais = v.M("locais");
            if (!locais || locais->tipo != J::Lista || locais->elementos.empty()) return Erro(400, "locais obrigatório");
            for (const J& l : locais->elementos)
                if (std::string f = ConfereEndereco(&l, "locais"); !f.empty()) return Erro(400, f);
            if (std::string f = ConfereEndereco(v.M("destino"), "destino"); !f.empty()) return Erro(400, f);
            // Looks for the external code in the stored bodies as quoted text. The closing quote
            // is part of the search, so code 12 is not found in a body that holds 123. Cancelled
            // trips are passed over, which allows the same code to be sent again after a
            // cancellation.
            for (const auto& x : viagens)
                if (x.status != "cancelada" && x.documento.find("\"viag_codigo_externo\":\"" +
                                                                 v.M("viag_codigo_externo")->texto + "\"") !=
                                                       std::string::npos)
                    return Erro(400, "Viagem já cadastrada para o código externo informado");
        }
        // Starts only when every trip has passed. If the last id was 1002, a request with two
        // trips gets [{"cod_viagem":"1003"},{"cod_viagem":"1004"}], in the order they were sent.
        for (size_t i = 0; i < lista->elementos.size(); ++i) {
            viagens.push_back({Novo(), "agendada", texto});
            codigos += (i ? "," : "") + std::string(R"({"cod_viagem":")") + viagens.back().codigo + R"("})";
        }
        return {200, R"({"viagem":[)" + codigos + "]}"};
    }

    // The header must be exactly "Bearer ", with one blank, and a token issued by this object. All
    // logins add to the same list.
    bool Portador(const Chamada& c) const {
        for (const auto& t : tokens)
            if (c.autorizacao == "Bearer " + t) return true;
        return false;
    }
    // The pointer is into the vector, so it must not be kept past a push_back. The lock held by
    // the server callback keeps AdicionaRotaPathfind from adding a route while a handler uses it.
    RotaPathfind* RotaP(const std::string& id) {
        for (auto& r : rotasPathfind)
            if (r.id == id) return &r;
        return nullptr;
    }

    // Answers the /pathfind/ paths and moves a route through its states: "planejada", then
    // "carregada" on loading, "liberando" when release is asked, "liberada" when polling finishes,
    // and back to "planejada" on reversal. A step taken out of order gets 409 and changes nothing.
    Resposta Pathfind(const Chamada& c, const std::string& caminho) {
        if (c.metodo == "POST" && caminho == "login") {
            const auto corpo = Leitor(c.corpo).Documento();
            // The content type is compared as a prefix, so "application/json; charset=utf-8" is
            // accepted. The body is tested before its kind is read because corpo may hold nothing.
            if (c.tipo.rfind("application/json", 0) != 0 || !corpo || corpo->tipo != J::Objeto)
                return {400, R"({"message":"JSON inválido"})"};
            // A missing or non-text member yields a marker that no parsed text can equal, since
            // Texto refuses control characters. That keeps a member left out distinct from one
            // sent empty.
            auto texto = [&](const char* n) {
                const J* v = corpo->M(n);
                return v && v->tipo == J::Texto ? v->texto : std::string("\x01");
            };
            if (texto("operationCode") != opcoes.operadorPathfind || texto("userCode") != opcoes.usuarioPathfind ||
                texto("uuid") != opcoes.senhaPathfind)
                return {401, R"({"message":"Credenciais inválidas"})"};
            tokens.push_back("pf-" + Novo());
            return {200, R"({"token":")" + tokens.back() + R"("})"};
        }
        if (!Portador(c)) return {401, R"({"message":"Token inválido"})"};
        // The body is parsed for every method but demanded only when it is not a GET. In a GET
        // branch below, corpo may therefore be empty and must not be dereferenced.
        const auto corpo = Leitor(c.corpo).Documento();
        if (c.metodo != "GET" && (c.tipo.rfind("application/json", 0) != 0 || !corpo))
            return {400, R"({"message":"JSON inválido"})"};
        if (c.metodo == "POST" && caminho == "carregamento") {
            if (corpo->tipo != J::Lista || corpo->elementos.size() != 1 || corpo->elementos[0].tipo != J::Objeto)
                return {400, R"({"message":"esperada uma lista com uma rota"})"};
            const J& e = corpo->elementos[0];
            const J* id = e.M("idRoute");
            const J* pois = e.M("pois");
            if (!id || id->tipo != J::Texto || !pois || pois->tipo != J::Lista || pois->elementos.empty())
                return {400, R"({"message":"idRoute (texto) e pois (lista) obrigatórios"})"};
            RotaPathfind* r = RotaP(id->texto);
            if (!r) return {404, R"({"message":"Rota não encontrada"})"};
            // The points sent must all belong to the route, but they need not be all of its
            // points. This is checked before the state, so a repeated confirmation with a foreign
            // point gets 400 rather than 409.
            for (const J& p : pois->elementos)
                if (p.tipo != J::Texto || std::find(r->pois.begin(), r->pois.end(), p.texto) == r->pois.end())
                    return {400, R"({"message":"POI não pertence à rota"})"};
            if (r->estado != "planejada") return {409, R"({"message":"Carregamento já confirmado"})"};
            r->estado = "carregada";
            return {200, "{}"};
        }
        const auto partes = Partes(caminho);
        if (partes.size() == 3 && partes[0] == "rota") {
            RotaPathfind* r = RotaP(partes[1]);
            if (!r) return {404, R"({"message":"Rota não encontrada"})"};
            if (partes[2] == "liberacao" && c.metodo == "POST") {
                // Release can be asked only once per loading: afterwards the state is "liberando"
                // and a second POST gets 409.
                if (r->estado != "carregada") return {409, R"({"status":"NOT_LOADED"})"};
                r->estado = "liberando";
                return {202, R"({"status":"PENDING"})"};
            }
            if (partes[2] == "liberacao" && c.metodo == "GET") {
                if (r->estado == "liberada") return {200, R"({"status":"DONE"})"};
                if (r->estado != "liberando") return {200, R"({"status":"NOT_REQUESTED"})"};
                // consultasPendentes is how many polls still answer PENDING. With 2, the first two
                // polls say PENDING and the third says DONE. The count is used up and a reversal
                // does not restore it, so a second release of the same route is DONE at its first
                // poll.
                if (r->consultasPendentes > 0) {
                    --r->consultasPendentes;
                    return {200, R"({"status":"PENDING"})"};
                }
                r->estado = "liberada";
                return {200, R"({"status":"DONE"})"};
            }
            if (partes[2] == "reversao" && c.metodo == "POST") {
                if (r->estado != "liberada") return {409, R"({"status":"NOT_RELEASED"})"};
                r->estado = "planejada";
                return {200, R"({"status":"REVERTED"})"};
            }
        }
        return {404, R"({"message":"Recurso não encontrado"})"};
    }

    // The pointer is good only until viagensRavex grows, so RavexViagem looks the trip up after
    // the branch that creates trips.
    ViagemRavex* ViagemR(const std::string& id) {
        for (auto& v : viagensRavex)
            if (v.id == id) return &v;
        return nullptr;
    }

    // Handles trips and everything nested in them: trip, delivery, invoice and item. The checks go
    // down the path one level at a time, so each block can count on the parents named in the path
    // being there. Every id comes from Novo and is returned as the data of the answer.
    Resposta RavexViagem(const Chamada& c, const std::vector<std::string>& partes) {
        // Must come before the search by id, which would otherwise take the word "identificador"
        // for a trip id. Cancelled trips are not found here, in step with the duplicate check
        // below, which also ignores them.
        if (c.metodo == "GET" && partes.size() == 3 && partes[1] == "identificador") {
            for (const auto& v : viagensRavex)
                if (!v.cancelada && v.identificador == partes[2]) return Ravex(200, true, R"({"id":)" + v.id + "}");
            return RavexRecusa(404, "Viagem não encontrada");
        }
        const auto corpo = Leitor(c.corpo).Documento();
        if (c.metodo != "GET" && (c.tipo.rfind("application/json", 0) != 0 || !corpo))
            return RavexRecusa(400, "JSON inválido");
        if (c.metodo == "POST" && partes.size() == 1) {
            // The members must arrive in exactly this order. Quantities such as pesoBrutoTotal
            // travel as text with a point, not as JSON numbers, so "10.5" passes and 10.5 is
            // refused.
            const std::string f = ConfereMembros(
                *corpo, {{"identificador", 'T'}, {"estimativaInicio", 'I'}, {"estimativaFim", 'I'},
                         {"temperaturaMinima", 'T'}, {"temperaturaMaxima", 'T'}, {"produto", 'T'}, {"observacoes", 'T'},
                         {"tipo", 'T'}, {"pesoBrutoTotal", 'D'}, {"pesoLiquidoTotal", 'D'}, {"valor", 'D'},
                         {"numeroOrdemCarregamento", 'T'}, {"kmEstimado", 'T'}, {"quantidadeCaixas", 'T'},
                         {"possuiOrdemEspecial", 'B'}, {"divisaoEmpresarial", 'T'}, {"computarIndicador", 'B'},
                         {"origemId", 'T'}, {"destinoId", 'T'}, {"tabelaFreteId", 'T'}, {"motoristaId", 'T'},
                         {"embarcadorId", 'T'}, {"unidadeId", 'T'}, {"cooperativaId", 'T'}, {"transportadoraId", 'T'},
                         {"veiculoId", 'T'}, {"viagemPlanejadaId", 'T'}, {"projetoId", 'T'}});
            if (!f.empty()) return RavexRecusa(400, f);
            if (corpo->M("tipo")->texto != "DIS") return RavexRecusa(400, "tipo inválido");
            // An id of "0" is all digits but is refused as well. The vehicle is not looked up
            // anywhere; only the form of its id is checked.
            if (!SoDigitos(corpo->M("veiculoId")->texto) || corpo->M("veiculoId")->texto == "0")
                return RavexRecusa(400, "Veículo não cadastrado");
            if (!SoDigitos(corpo->M("embarcadorId")->texto)) return RavexRecusa(400, "Embarcador não cadastrado");
            const std::string ident = corpo->M("identificador")->texto;
            for (const auto& v : viagensRavex)
                if (!v.cancelada && v.identificador == ident) return RavexRecusa(400, "Viagem já cadastrada");
            // Built only after all refusals, so a refused request uses up no id. The raw body is
            // kept for the tests to inspect.
            ViagemRavex v;
            v.id = Novo();
            v.identificador = ident;
            v.documento = c.corpo;
            viagensRavex.push_back(v);
            return Ravex(200, true, v.id);
        }
        // From here on the path must name an existing trip. A request with a single segment that
        // was not the POST above has no id and gets the same 404.
        ViagemRavex* v = partes.size() >= 2 ? ViagemR(partes[1]) : nullptr;
        if (!v) return RavexRecusa(404, "Viagem não encontrada");
        if (c.metodo == "PUT" && partes.size() == 3 && partes[2] == "cancelamento") {
            // Reading corpo is sound here because a PUT without a parsed body was turned away
            // earlier. motivoId has to be a JSON number and the only member, so {"motivoId":1}
            // passes and {"motivoId":"1"} does not.
            const J* motivo = corpo->tipo == J::Objeto ? corpo->M("motivoId") : nullptr;
            if (!motivo || motivo->tipo != J::Numero || corpo->membros.size() != 1)
                return RavexRecusa(400, "motivoId (número) obrigatório");
            if (v->cancelada) return RavexRecusa(400, "Viagem já cancelada");
            v->cancelada = true;
            return Ravex(200, true, R"("Viagem cancelada")");
        }
        // Placed after the cancellation branch so that a second cancellation gets its own message.
        // For everything else a cancelled trip is closed, including the search for its deliveries.
        if (v->cancelada) return RavexRecusa(400, "Viagem cancelada");
        if (partes.size() < 3 || partes[2] != "entrega") return RavexRecusa(404, "Recurso não encontrado");
        if (c.metodo == "GET" && partes.size() == 4) {
            // Here the fourth segment is the reference point of the delivery, not its id; the id
            // is what the answer gives. If two deliveries share a point, the first one added is
            // returned.
            for (const auto& [id, ponto] : v->entregas)
                if (ponto == partes[3]) return Ravex(200, true, R"({"id":)" + id + "}");
            return RavexRecusa(404, "Entrega não encontrada");
        }
        if (c.metodo == "POST" && partes.size() == 3) {
            const std::string f = ConfereMembros(
                *corpo, {{"sequencia", 'T'}, {"quantidadeEstimadaNotasFiscais", 'T'}, {"latitude", 'T'},
                         {"longitude", 'T'}, {"dataEstimadaInicioEntrega", '0'}, {"dataEstimadaFimEntrega", '0'},
                         {"pesoBruto", 'D'}, {"pesoLiquido", 'D'}, {"cubagem", 'N'}, {"tipoCliente", 'T'},
                         {"cidade", 'T'}, {"bairro", 'T'}, {"pontoReferenciaId", 'T'}, {"agendamentoDataHora", '0'}});
            if (!f.empty()) return RavexRecusa(400, f);
            for (const char* k : {"latitude", "longitude"})
                if (!Coordenada(corpo->M(k)->texto)) return RavexRecusa(400, std::string(k) + " inválida");
            const std::string ponto = corpo->M("pontoReferenciaId")->texto;
            if (!SoDigitos(ponto)) return RavexRecusa(400, "Ponto de referência não cadastrado");
            // The city is expected with its state after a slash; only the presence of the slash is
            // checked.
            if (corpo->M("cidade")->texto.find('/') == std::string::npos) return RavexRecusa(400, "cidade sem UF");
            v->entregas.emplace_back(Novo(), ponto);
            return Ravex(200, true, v->entregas.back().first);
        }
        // Unlike in the GET above, the fourth segment is now the delivery's own id, as returned
        // when it was created. It must belong to this trip; a delivery of another trip is not
        // found.
        const std::string entrega = partes.size() > 3 ? partes[3] : std::string();
        if (std::none_of(v->entregas.begin(), v->entregas.end(), [&](const auto& e) { return e.first == entrega; }))
            return RavexRecusa(404, "Entrega não encontrada");
        if (c.metodo == "POST" && partes.size() == 5 && partes[4] == "nota") {
            // The presence of numeroCte chooses between two layouts. The first has numeroCte,
            // dataEmissaoCte and valorCte between ordemEspecial and remetenteId, and the second
            // goes straight from one to the other. Sending only some of the three fails in either
            // layout.
            const bool comCte = corpo->tipo == J::Objeto && corpo->M("numeroCte");
            std::string f;
            if (comCte)
                f = ConfereMembros(*corpo, {{"sequencia", 'T'}, {"numero", 'T'}, {"serie", 'T'}, {"tipoOperacao", 'T'},
                                            {"estimativaInicio", '0'}, {"estimativaFim", '0'}, {"pesoBruto", 'D'},
                                            {"pesoLiquido", 'D'}, {"cubagem", 'N'}, {"valor", 'D'},
                                            {"quantidadeCaixas", 'D'}, {"observacoes", '0'}, {"numeroOrdem", '0'},
                                            {"ordemEspecial", 'B'}, {"numeroCte", 'T'}, {"dataEmissaoCte", 'I'},
                                            {"valorCte", 'D'}, {"remetenteId", 'T'}, {"quantidadeEstimadaItens", 'D'},
                                            {"gerenteId", 'N'}, {"supervisorId", 'N'}, {"vendedorId", 'N'},
                                            {"numeroPedido", 'T'}});
            else
                f = ConfereMembros(*corpo, {{"sequencia", 'T'}, {"numero", 'T'}, {"serie", 'T'}, {"tipoOperacao", 'T'},
                                            {"estimativaInicio", '0'}, {"estimativaFim", '0'}, {"pesoBruto", 'D'},
                                            {"pesoLiquido", 'D'}, {"cubagem", 'N'}, {"valor", 'D'},
                                            {"quantidadeCaixas", 'D'}, {"observacoes", '0'}, {"numeroOrdem", '0'},
                                            {"ordemEspecial", 'B'}, {"remetenteId", 'T'},
                                            {"quantidadeEstimadaItens", 'D'}, {"gerenteId", 'N'},
                                            {"supervisorId", 'N'}, {"vendedorId", 'N'}, {"numeroPedido", 'T'}});
            if (!f.empty()) return RavexRecusa(400, f);
            // The order number in the body must repeat the delivery id from the path, so a
            // well-formed invoice posted under the wrong delivery is refused.
            if (corpo->M("numeroPedido")->texto != entrega) return RavexRecusa(400, "numeroPedido não é a entrega");
            v->notas.emplace_back(Novo(), entrega);
            return Ravex(200, true, v->notas.back().first);
        }
        const std::string nota = partes.size() > 5 ? partes[5] : std::string();
        // The invoice must match together with its delivery. An invoice id that exists under
        // another delivery of the same trip is not found.
        if (std::none_of(v->notas.begin(), v->notas.end(),
                         [&](const auto& n) { return n.first == nota && n.second == entrega; }))
            return RavexRecusa(404, "Nota fiscal não encontrada");
        if (c.metodo == "POST" && partes.size() == 7 && partes[6] == "item") {
            const std::string f = ConfereMembros(
                *corpo, {{"sequencia", 'T'}, {"referenciaItem", 'T'}, {"descricaoItem", 'T'}, {"unidade", 'T'},
                         {"valorUnitario", 'D'}, {"quantidade", 'D'}, {"pesoBruto", 'D'}, {"pesoLiquido", 'D'},
                         {"prioridade", 'T'}, {"validoAte", '0'}, {"dataFabricacao", '0'}, {"produtoId", 'T'}});
            if (!f.empty()) return RavexRecusa(400, f);
            v->itens.emplace_back(Novo(), nota);
            return Ravex(200, true, v->itens.back().first);
        }
        return RavexRecusa(404, "Recurso não encontrado");
    }

    // Lists planned routes, lists their orders, and takes the cancellation of either. The routes
    // come only from AdicionaRotaRavex. A cancellation is noted in a separate list and the route
    // itself is left as it was.
    Resposta RavexRotas(const Chamada& c, const std::string& caminho) {
        if (c.metodo == "GET" && caminho.rfind("rotas?", 0) == 0) {
            std::map<std::string, std::string> q;
            // The six characters of "rotas?" are cut off and the rest is split at '&'. Each pair
            // was decoded as a whole, so the first '=' divides name from value and later ones stay
            // in the value.
            for (const auto& par : Partes(caminho.substr(6), '&'))
                if (const auto igual = par.find('='); igual != std::string::npos)
                    q[par.substr(0, igual)] = par.substr(igual + 1);
            const std::string a = q["pDataInicial"], b = q["pDataFinal"];
            // Both dates must have the 24-character form, the same time of day, and the end after
            // the start. Comparing them as text is enough because the width is fixed and the parts
            // run from year to millisecond. From 2024-05-01T00:00:00.000Z to the same time on
            // 2024-05-02 passes. The dates do not select which routes are listed.
            if (a.size() != 24 || b.size() != 24 || !DataHora(a) || !DataHora(b) || a.substr(10) != b.substr(10) ||
                b <= a)
                return RavexRecusa(400, "pDataInicial e pDataFinal: um dia, em ISO");
            std::string data;
            for (const auto& r : rotasRavex) {
                if (std::find(rotasCanceladas.begin(), rotasCanceladas.end(), r.id) != rotasCanceladas.end()) continue;
                // id and metros are written without quotes, so a seeded route must hold valid JSON
                // numbers in them.
                data += (data.empty() ? "" : ",") + std::string(R"({"id":)") + r.id + R"(,"distanciaAjustadaemMetros":)" +
                        r.metros + R"(,"veiculo":{"Placa":")" + r.placa + R"("}})";
            }
            return Ravex(200, true, "[" + data + "]");
        }
        const auto partes = Partes(caminho);
        if (partes.size() < 2) return RavexRecusa(404, "Recurso não encontrado");
        if (c.metodo == "GET" && partes.size() == 3 && partes[2] == "pedidos") {
            for (const auto& r : rotasRavex)
                if (r.id == partes[1]) {
                    std::string data;
                    // numero is written bare and must be a JSON number. An order without a loading
                    // position has an empty ordem, which is sent as null.
                    for (const auto& [numero, ordem] : r.pedidos)
                        data += (data.empty() ? "" : ",") + std::string(R"({"pedido":{"numero":)") + numero +
                                R"(,"ordemCarregamento":)" + (ordem.empty() ? "null" : ordem) + "}}";
                    return Ravex(200, true, "[" + data + "]");
                }
            return RavexRecusa(404, "Rota não encontrada");
        }
        // The body is compared as text, so "{ }" is refused although it is the same JSON.
        if (c.metodo == "PUT" && (c.tipo.rfind("application/json", 0) != 0 || c.corpo != "{}"))
            return RavexRecusa(400, "corpo deve ser {}");
        // Only a route the planner made is cancelled, and only once.
        const bool planejada = std::any_of(rotasRavex.begin(), rotasRavex.end(),
                                           [&](const RotaRavex& r) { return r.id == partes[1]; });
        // This applies to whatever has not been answered above, so an unknown route is reported
        // before an unsupported path or method.
        if (!SoDigitos(partes[1]) || !planejada) return RavexRecusa(404, "Roteirização não encontrada");
        const bool cancelada =
            std::find(rotasCanceladas.begin(), rotasCanceladas.end(), partes[1]) != rotasCanceladas.end();
        if (c.metodo == "PUT" && partes.size() == 3 && partes[2] == "cancelamento") {
            if (cancelada) return RavexRecusa(400, "Roteirização já cancelada");
            rotasCanceladas.push_back(partes[1]);
            return Ravex(200, true, R"("Rota cancelada")");
        }
        if (c.metodo == "PUT" && partes.size() == 4 && partes[2] == "pedidos" && partes[3] == "cancelamento") {
            // What is recorded is the route's id, not the numbers of its orders. Nothing prevents
            // a repeat, so each accepted call adds an entry and a test can count them.
            pedidosCancelados.push_back(partes[1]);
            return Ravex(200, true, R"("Pedidos cancelados")");
        }
        return RavexRecusa(404, "Recurso não encontrado");
    }

    // Looks for the id that Cadastra gave out, whereas ChaveCadastrada looks for the key the
    // client sent. tipo is compared in both, so a product and an order may have the same code
    // without clashing.
    bool Cadastrado(const std::string& tipo, const std::string& id) const {
        return std::any_of(cadastrosRavex.begin(), cadastrosRavex.end(),
                           [&](const CadastroRavex& r) { return r.tipo == tipo && r.id == id; });
    }
    bool ChaveCadastrada(const std::string& tipo, const std::string& chave) const {
        return std::any_of(cadastrosRavex.begin(), cadastrosRavex.end(),
                           [&](const CadastroRavex& r) { return r.tipo == tipo && r.chave == chave; });
    }
    // Stores the registration with its raw body and returns its new id. It does not look for
    // duplicates; a caller that forbids them must ask ChaveCadastrada first.
    std::string Cadastra(const std::string& tipo, const std::string& chave, const std::string& corpo) {
        cadastrosRavex.push_back({tipo, Novo(), chave, corpo});
        return cadastrosRavex.back().id;
    }

    // Ravex's states (by abbreviation, in Brasil) and cities (by state id and name).
    Resposta RavexLocal(const std::string& caminho) {
        // The path always has a '?' here, since RavexResponde sends only "estado?" and "cidade?"
        // this way. The rest is split into decoded names and values, so nome=VARZEA+GRANDE is
        // looked up as "VARZEA GRANDE".
        std::map<std::string, std::string> q;
        for (const auto& par : Partes(caminho.substr(caminho.find('?') + 1), '&')) {
            const auto igual = par.find('=');
            if (igual != std::string::npos) q[par.substr(0, igual)] = par.substr(igual + 1);
        }
        // The ids of the two tables belong together: a client asks for the state first and uses
        // its id for the city. MT gives 51, and 51 with "CUIABA" gives 5103; the same city under
        // 50 is not found. A city for a new state needs an entry in both.
        static const std::map<std::string, std::string> estados = {{"MS", "50"}, {"MT", "51"}};
        static const std::map<std::pair<std::string, std::string>, std::string> cidades = {
            {{"50", "CAMPO GRANDE"}, "5002"}, {{"51", "CUIABA"}, "5103"}, {{"51", "VARZEA GRANDE"}, "5108"}};
        // The first letter is enough to tell "estado?" from "cidade?", the only two forms that
        // reach this method.
        if (caminho[0] == 'e') {
            auto it = estados.find(q["sigla"]);
            if (q["pais"] != "Brasil" || it == estados.end()) return RavexRecusa(404, "Estado não encontrado");
            return Ravex(200, true, R"({"id":)" + it->second + "}");
        }
        auto it = cidades.find({q["estadoId"], q["nome"]});
        if (it == cidades.end()) return RavexRecusa(404, "Cidade não encontrada");
        return Ravex(200, true, R"({"id":)" + it->second + "}");
    }

    // The route-planning registrations, each refused unless its body is what Ravex reads.
    Resposta RavexCadastro(const Chamada& c, const std::vector<std::string>& partes) {
        // The first segment doubles as the type stored by Cadastra and searched by
        // ChaveCadastrada, so renaming a path also changes the tipo that tests see in
        // CadastrosRavex.
        const std::string& raiz = partes[0];
        if (c.metodo == "GET" && raiz == "transportadora" && partes.size() == 3 && partes[1] == "documento") {
            auto it = transportadorasRavex.find(partes[2]);
            if (it == transportadorasRavex.end()) return RavexRecusa(404, "Transportadora não encontrada");
            return Ravex(200, true, R"({"id":)" + it->second + "}");
        }
        // An order item is the one registration with more than one segment, "pedido/<id>/item".
        // All the others must be a single segment.
        const bool item = partes.size() == 3 && raiz == "pedido" && partes[2] == "item";
        if (c.metodo != "POST" || (partes.size() != 1 && !item)) return RavexRecusa(404, "Recurso não encontrado");
        const auto corpo = Leitor(c.corpo).Documento();
        if (c.tipo.rfind("application/json", 0) != 0 || !corpo) return RavexRecusa(400, "JSON inválido");
        // Dereferences without testing, so it may be called only after ConfereMembros has accepted
        // the body, and only for names in the list given to it.
        auto texto = [&](const char* k) { return corpo->M(k)->texto; };
        if (item) {
            if (!Cadastrado("pedido", partes[1])) return RavexRecusa(404, "Pedido não encontrado");
            const std::string f =
                ConfereMembros(*corpo, {{"quantidade", 'D'}, {"valorUnitario", 'D'}, {"produtoId", 'T'}});
            if (!f.empty()) return RavexRecusa(400, f);
            // The product's id is checked for digits but not looked up; the order's id above is
            // looked up. The other registrations treat the ids in their bodies the same way as
            // this one.
            if (!SoDigitos(texto("produtoId"))) return RavexRecusa(400, "Produto não cadastrado");
            // An item has no key of its own, so it is stored under the id of its order, and a test
            // can gather the items of an order by chave.
            return Ravex(200, true, Cadastra("item", partes[1], c.corpo));
        }
        if (raiz == "gruporeferencia") {
            const std::string f = ConfereMembros(*corpo, {{"nome", 'T'}});
            if (!f.empty()) return RavexRecusa(400, f);
            if (texto("nome").empty()) return RavexRecusa(400, "nome obrigatório");
            // No search for an earlier entry is made, so the same name registered twice gives two
            // ids. Reference points and vehicle types behave alike; products, orders and vehicles
            // refuse a repeated key.
            return Ravex(200, true, Cadastra(raiz, texto("nome"), c.corpo));
        }
        if (raiz == "pontoreferencia") {
            const std::string f = ConfereMembros(
                *corpo, {{"codigo", 'T'}, {"tipoPessoa", 'T'}, {"cnPjCpf", 'T'}, {"numeroIdentificacao", 'T'},
                         {"nome", 'T'}, {"telefone", 'T'}, {"email", 'T'}, {"contato", 'T'}, {"endereco", 'T'},
                         {"complemento", 'T'}, {"bairro", 'T'}, {"cep", 'T'}, {"latitude", 'T'}, {"longitude", 'T'},
                         {"grupoReferenciaId", 'T'}, {"cidadeId", 'T'}});
            if (!f.empty()) return RavexRecusa(400, f);
            if (texto("tipoPessoa") != "F" && texto("tipoPessoa") != "J") return RavexRecusa(400, "tipoPessoa inválido");
            // Both must be present as text but may be empty; anything in them must be digits only,
            // so a formatted postal code with a hyphen is refused.
            for (const char* k : {"telefone", "cep"})
                if (!texto(k).empty() && !SoDigitos(texto(k))) return RavexRecusa(400, std::string(k) + " inválido");
            for (const char* k : {"latitude", "longitude"})
                if (!Coordenada(texto(k))) return RavexRecusa(400, std::string(k) + " inválida");
            if (!SoDigitos(texto("grupoReferenciaId"))) return RavexRecusa(400, "Grupo de referência não cadastrado");
            if (!SoDigitos(texto("cidadeId"))) return RavexRecusa(400, "Cidade não cadastrada");
            return Ravex(200, true, Cadastra(raiz, texto("codigo"), c.corpo));
        }
        if (raiz == "produto") {
            const std::string f = ConfereMembros(*corpo, {{"codigo", 'T'}, {"descricao", 'T'}, {"unidade", 'T'},
                                                          {"pesoLiquido", 'D'}, {"pesoBruto", 'D'}});
            if (!f.empty()) return RavexRecusa(400, f);
            if (ChaveCadastrada(raiz, texto("codigo"))) return RavexRecusa(400, "Produto já cadastrado");
            return Ravex(200, true, Cadastra(raiz, texto("codigo"), c.corpo));
        }
        if (raiz == "pedido") {
            const std::string f = ConfereMembros(
                *corpo, {{"numero", 'T'}, {"estimativaEntrega", 'I'}, {"dataPedido", 'I'}, {"pesoBruto", 'D'},
                         {"pesoLiquido", 'D'}, {"valorPedido", 'D'}, {"observacoes", 'T'}, {"unidadeId", 'T'},
                         {"pontoReferenciaId", 'T'}});
            if (!f.empty()) return RavexRecusa(400, f);
            if (!SoDigitos(texto("unidadeId"))) return RavexRecusa(400, "Unidade não cadastrada");
            if (!SoDigitos(texto("pontoReferenciaId"))) return RavexRecusa(400, "Ponto de referência não cadastrado");
            if (ChaveCadastrada(raiz, texto("numero"))) return RavexRecusa(400, "Pedido já cadastrado");
            return Ravex(200, true, Cadastra(raiz, texto("numero"), c.corpo));
        }
        if (raiz == "tipoveiculo") {
            const std::string f = ConfereMembros(*corpo, {{"nome", 'T'}, {"peso", 'D'}, {"cubagem", 'D'}, {"tara", 'D'},
                                                          {"descricao", 'T'}, {"ehCavalo", 'B'}});
            if (!f.empty()) return RavexRecusa(400, f);
            if (texto("nome").empty()) return RavexRecusa(400, "nome obrigatório");
            return Ravex(200, true, Cadastra(raiz, texto("nome"), c.corpo));
        }
        if (raiz == "veiculo") {
            const std::string f = ConfereMembros(
                *corpo, {{"transportadoraId", 'T'}, {"tipoVeiculoId", 'T'}, {"frota", 'T'}, {"placa", 'T'},
                         {"peso", 'D'}, {"cubagem", 'D'}, {"tara", 'D'}, {"eixos", 'T'}, {"spot", 'B'},
                         {"estrangeiro", 'B'}});
            if (!f.empty()) return RavexRecusa(400, f);
            if (!SoDigitos(texto("transportadoraId"))) return RavexRecusa(400, "Transportadora não cadastrada");
            if (!SoDigitos(texto("tipoVeiculoId"))) return RavexRecusa(400, "Tipo de veículo não cadastrado");
            if (texto("eixos") != "2" && texto("eixos") != "3") return RavexRecusa(400, "eixos inválido");
            if (texto("placa").empty()) return RavexRecusa(400, "placa obrigatória");
            if (ChaveCadastrada(raiz, texto("placa"))) return RavexRecusa(400, "Veículo já cadastrado");
            return Ravex(200, true, Cadastra(raiz, texto("placa"), c.corpo));
        }
        return RavexRecusa(404, "Recurso não encontrado");
    }

    // Routes a path that has already lost its "/ravex/" prefix. The login has to be answered
    // before the token check, since a client has no token yet at that point.
    Resposta RavexResponde(const Chamada& c, const std::string& caminho) {
        if (c.metodo == "POST" && caminho == "oauth/token") {
            if (c.tipo.rfind("application/x-www-form-urlencoded", 0) != 0) return {400, R"({"error":"invalid_request"})"};
            return Token(c, opcoes.usuarioRavex, opcoes.senhaRavex);
        }
        if (!Portador(c)) return RavexRecusa(401, "Não autorizado");
        // The prefix "viagem" covers both the trip itself and all the paths below it. What no line
        // here recognises falls to RavexCadastro, which answers 404 for an unknown root.
        if (caminho.rfind("viagem", 0) == 0) return RavexViagem(c, Partes(caminho));
        if (caminho.rfind("rotas", 0) == 0) return RavexRotas(c, caminho);
        if (c.metodo == "GET" && (caminho.rfind("estado?", 0) == 0 || caminho.rfind("cidade?", 0) == 0))
            return RavexLocal(caminho);
        return RavexCadastro(c, Partes(caminho));
    }

    Resposta Responde(const Chamada& c) {
        for (const auto& [metodo, prefixo, r] : roteiro)
            if (metodo == c.metodo && c.caminho.rfind(prefixo, 0) == 0) return r;
        // The login is exempt from the application and user checks below, which all other /ws/
        // requests must pass.
        if (c.metodo == "POST" && c.caminho == "oauth/token") return Token(c, opcoes.usuario, opcoes.senha);
        if (c.aplicacao != opcoes.aplicacao) return Erro(401, "Aplicação não autorizada");
        // These paths want Basic credentials on each request; a token from the login above is not
        // accepted in their place.
        if (c.autorizacao != "Basic " + testing_tls::Base64(opcoes.usuario + ":" + opcoes.senha))
            return Erro(401, "Usuário ou senha inválidos");
        const auto barra = c.caminho.find('/');
        const std::string raiz = c.caminho.substr(0, barra);
        // The path is cut at its first slash only, and everything after it is decoded in one go.
        // For "viagem/1003/status", raiz is "viagem" and resto is "1003/status".
        const std::string resto = barra == std::string::npos ? std::string() : Decodifica(c.caminho.substr(barra + 1));
        std::map<std::string, std::string>* cadastro = raiz == "veiculo"         ? &veiculos
                                                        : raiz == "transportador" ? &transportadores
                                                        : raiz == "motorista" || raiz == "ajudante" ? &pessoas
                                                                                                     : nullptr;
        // A lookup needs the slash, so "veiculo" alone is not a search and ends in the 404 for GET
        // below. An unknown root leaves cadastro null and ends there too.
        if (c.metodo == "GET" && cadastro && barra != std::string::npos) {
            auto it = cadastro->find(resto);
            if (it == cadastro->end()) return Erro(404, "Registro não encontrado");
            // Trafegus answers a person or vehicle inside a list, an assistant at the top.
            if (raiz == "ajudante") return {200, R"({"codigo":")" + it->second + R"(","cpf":")" + resto + R"("})"};
            return {200, R"({")" + raiz + R"(":[{"codigo":")" + it->second + R"("}]})"};
        }
        // No GET gets past this line, so everything below may require a JSON body.
        if (c.metodo == "GET") return Erro(404, "Recurso não encontrado");
        if (c.tipo.rfind("application/json", 0) != 0) return Erro(415, "Content-Type deve ser application/json");
        const auto corpo = Leitor(c.corpo).Documento();
        if (!corpo || corpo->tipo != J::Objeto) return Erro(400, "JSON inválido");
        std::string falta;
        if (c.metodo == "POST" && raiz == "veiculo" && barra == std::string::npos) {
            const J* v = Inclusao(*corpo, "veiculo", {"placa", "tipo_veiculo"}, falta);
            if (!v) return Erro(400, falta);
            if (!SoDigitos(v->M("tipo_veiculo")->texto)) return Erro(400, "tipo_veiculo inválido");
            // Checked before Novo is called, so a refused duplicate neither consumes an id nor
            // replaces the code already stored.
            if (veiculos.count(v->M("placa")->texto)) return Erro(400, "Veículo já cadastrado");
            const std::string cod = Novo();
            veiculos[v->M("placa")->texto] = cod;
            return {200, R"({"veiculo":[{"codigo_veiculo":")" + cod + R"("}]})"};
        }
        if (c.metodo == "POST" && (raiz == "motorista" || raiz == "ajudante") && barra == std::string::npos) {
            const bool motorista = raiz == "motorista";
            // Only the name of the CPF member differs between the two kinds of person. The same
            // choice has to be made again when the value is read, or M would return null.
            const J* v = Inclusao(*corpo, raiz.c_str(), {motorista ? "cpf_motorista" : "cpf_ajudante", "nome"}, falta);
            if (!v) return Erro(400, falta);
            const std::string cpf = v->M(motorista ? "cpf_motorista" : "cpf_ajudante")->texto;
            if (!SoDigitos(cpf) || cpf.size() != 11) return Erro(400, "CPF inválido");
            if (pessoas.count(cpf)) return Erro(400, "CPF já cadastrado");
            const std::string cod = Novo();
            pessoas[cpf] = cod;
            return {200, std::string(R"({")") + (motorista ? "codigo_motorista" : "codigo_embarcador") + R"(":")" + cod +
                             R"("})"};
        }
        if (c.metodo == "POST" && raiz == "transportador" && barra == std::string::npos) {
            const J* v = Inclusao(*corpo, "transportador", {"documento_transportador", "tipo_pessoa", "nome", "razao_social"},
                                  falta);
            if (!v) return Erro(400, falta);
            if (v->M("tipo_pessoa")->texto != "pjur" && v->M("tipo_pessoa")->texto != "pfis")
                return Erro(400, "tipo_pessoa inválido");
            const std::string cod = Novo();
            // There is no duplicate check here: registering the same document again replaces its
            // code with the new one.
            transportadores[v->M("documento_transportador")->texto] = cod;
            return {200, R"({"codigo_transportador":")" + cod + R"("})"};
        }
        if (c.metodo == "POST" && c.caminho == "viagem") return Viagem1(*corpo, c.corpo);
        if (c.metodo == "PUT" && raiz == "viagem") {
            // In "1003/status" the suffix is found at 4, which leaves the id "1003". Without the
            // suffix the id would be the whole text, but the check below refuses that case before
            // the id is used.
            const auto fim = resto.find("/status");
            const std::string id = resto.substr(0, fim);
            const J* s = corpo->M("status_viagem");
            const J* novo = s && s->tipo == J::Objeto ? s->M("id_novo_status") : nullptr;
            if (fim == std::string::npos || !novo || novo->tipo != J::Numero || (novo->texto != "1" && novo->texto != "2"))
                return Erro(400, "status_viagem.id_novo_status deve ser o número 1 ou 2");
            for (auto& v : viagens)
                if (v.codigo == id) {
                    // Cancellation is final. A trip made "efetivada" by status 1 can still be
                    // cancelled by status 2.
                    if (v.status == "cancelada") return Erro(400, "Viagem cancelada");
                    v.status = novo->texto == "1" ? "efetivada" : "cancelada";
                    return {201, R"({"cod_viagem":")" + id + R"(","status":")" + v.status + R"("})"};
                }
            return Erro(404, "Viagem não encontrada");
        }
        return Erro(404, "Recurso não encontrado");
    }
};

// The options are stored before the server is built, because the server is given their folder and
// the handler reads them. The handler captures this, so the object must stay at the same address
// while the server runs.
FakeTrips::FakeTrips(Opcoes opcoes) : e_(std::make_unique<Estado>()) {
    e_->opcoes = std::move(opcoes);
    e_->servidor = std::make_unique<testing_tls::ServidorHttps>(
        e_->opcoes.pasta, "fake-trips", [this](const testing_tls::Pedido& p) {
            Chamada c;
            c.metodo = p.metodo;
            // Trafegus's paths below its base; the others' with their provider in front.
            c.caminho = p.alvo.rfind("/ws/", 0) == 0 ? p.alvo.substr(4) : p.alvo.substr(p.alvo.empty() ? 0 : 1);
            c.autorizacao = p.Cabecalho("authorization");
            c.aplicacao = p.Cabecalho("x-app-trafegus");
            c.tipo = p.Cabecalho("content-type");
            c.corpo = p.corpo;
            // Held until the answer is ready, so requests are handled one at a time and each sees
            // the complete effect of the one before. This is what lets the methods of Estado work
            // without locks of their own.
            std::lock_guard<std::mutex> g(e_->m);
            // Recorded before anything is checked, so refused requests and those given a canned
            // answer appear in Chamadas as well.
            e_->chamadas.push_back(c);
            // Canned answers go ahead of login and credential checks and leave the state
            // unchanged, so a test can force a failure at any path. c.caminho keeps the provider's
            // name for the others: a prefix for a Ravex trip is "ravex/viagem", but for /ws/ it is
            // just "viagem".
            for (const auto& [metodo, prefixo, r] : e_->roteiro)
                if (metodo == c.metodo && c.caminho.rfind(prefixo, 0) == 0) return r;
            // 10 and 7 are the lengths of "/pathfind/" and "/ravex/", so the handlers get only
            // what follows. Change them together with the text they measure.
            if (p.alvo.rfind("/pathfind/", 0) == 0) return e_->Pathfind(c, p.alvo.substr(10));
            if (p.alvo.rfind("/ravex/", 0) == 0) return e_->RavexResponde(c, p.alvo.substr(7));
            if (p.alvo.rfind("/ws/", 0) != 0) return Erro(404, "Recurso não encontrado");
            return e_->Responde(c);
        });
}

// Takes the server down while the rest of the state still exists, because its handler uses the
// mutex and the lists. The destructor has to be defined here, where Estado is a complete type, for
// e_ to be able to delete it.
FakeTrips::~FakeTrips() { e_->servidor.reset(); }

// Ends in '/', so a path from Recursos can be appended directly. The port is asked of the running
// server, not fixed.
std::string FakeTrips::Endereco() const { return "https://127.0.0.1:" + std::to_string(e_->servidor->Porta()) + "/ws/"; }
std::string FakeTrips::ArquivoCertificado() const { return e_->servidor->ArquivoCertificado(); }
// Returned by reference and without the lock; the options are not changed after construction.
const Opcoes& FakeTrips::Configuracao() const { return e_->opcoes; }

// Adds to the end and never replaces. To change the answer for a prefix that is already set, call
// LimpaRespostas first, or the earlier one goes on winning.
void FakeTrips::DefineResposta(const std::string& metodo, const std::string& prefixo, Resposta resposta) {
    std::lock_guard<std::mutex> g(e_->m);
    e_->roteiro.emplace_back(metodo, prefixo, std::move(resposta));
}

void FakeTrips::LimpaRespostas() {
    std::lock_guard<std::mutex> g(e_->m);
    e_->roteiro.clear();
}

// Seeds a vehicle as if it had been registered before the test. Unlike a POST, it overwrites the
// code of a plate already known and does not check the values.
void FakeTrips::AdicionaVeiculo(const std::string& placa, const std::string& codigo) {
    std::lock_guard<std::mutex> g(e_->m);
    e_->veiculos[placa] = codigo;
}
void FakeTrips::AdicionaMotorista(const std::string& cpf, const std::string& codigo) {
    std::lock_guard<std::mutex> g(e_->m);
    e_->pessoas[cpf] = codigo;
}
// The id is later written into the answer without quotes, so it must be a valid JSON number.
void FakeTrips::AdicionaTransportadoraRavex(const std::string& documento, const std::string& id) {
    std::lock_guard<std::mutex> l(e_->m);
    e_->transportadorasRavex[documento] = id;
}
// Returns a copy made under the lock, so a test can go through it while the server keeps
// answering. The other list getters do the same, and changing the copy does not affect the server.
std::vector<CadastroRavex> FakeTrips::CadastrosRavex() const {
    std::lock_guard<std::mutex> l(e_->m);
    return e_->cadastrosRavex;
}

void FakeTrips::AdicionaTransportador(const std::string& documento, const std::string& codigo) {
    std::lock_guard<std::mutex> g(e_->m);
    e_->transportadores[documento] = codigo;
}

std::string FakeTrips::EnderecoPathfind() const {
    return "https://127.0.0.1:" + std::to_string(e_->servidor->Porta()) + "/pathfind/";
}
std::string FakeTrips::EnderecoRavex() const {
    return "https://127.0.0.1:" + std::to_string(e_->servidor->Porta()) + "/ravex/";
}
// A route must be in the state "planejada" for its loading to be confirmed, and its pois are the
// only points accepted then. consultasPendentes sets how many polls of the release answer PENDING.
void FakeTrips::AdicionaRotaPathfind(RotaPathfind rota) {
    std::lock_guard<std::mutex> g(e_->m);
    e_->rotasPathfind.push_back(std::move(rota));
}
std::vector<RotaPathfind> FakeTrips::RotasPathfind() const {
    std::lock_guard<std::mutex> g(e_->m);
    return e_->rotasPathfind;
}
// The id must be all digits, or the route can be listed but not cancelled. Routes are listed in
// the order they are added.
void FakeTrips::AdicionaRotaRavex(RotaRavex rota) {
    std::lock_guard<std::mutex> g(e_->m);
    e_->rotasRavex.push_back(std::move(rota));
}
std::vector<ViagemRavex> FakeTrips::ViagensRavex() const {
    std::lock_guard<std::mutex> g(e_->m);
    return e_->viagensRavex;
}
std::vector<std::string> FakeTrips::RotasCanceladas() const {
    std::lock_guard<std::mutex> g(e_->m);
    return e_->rotasCanceladas;
}
// Holds the route id of each accepted cancellation of orders, repeats included.
std::vector<std::string> FakeTrips::PedidosCancelados() const {
    std::lock_guard<std::mutex> g(e_->m);
    return e_->pedidosCancelados;
}

std::vector<Chamada> FakeTrips::Chamadas() const {
    std::lock_guard<std::mutex> g(e_->m);
    return e_->chamadas;
}
std::vector<Viagem> FakeTrips::Viagens() const {
    std::lock_guard<std::mutex> g(e_->m);
    return e_->viagens;
}
// Counts the tokens of all three logins together. A login answered by a canned response or refused
// adds none.
int FakeTrips::TokensEmitidos() const {
    std::lock_guard<std::mutex> g(e_->m);
    return static_cast<int>(e_->tokens.size());
}

}  // namespace fake_trips
