/*
 * Turns the text of a unit's tables into a linked, checked registry and answers lookups on it.
 * Carrega drives two passes over one LeitorTabelas: Le cuts each table into lines and Linha
 * appends what it finds to the registry's deques, keeping types as bare names; Resolve then builds
 * the name indexes, fills in URIs and type pointers and checks the whole. The split lets a line
 * use a name that a later line or table declares. Indexes and type references point into the
 * deques, so those elements must stay where they are for the registry's lifetime. A broken rule in
 * either pass raises EContrato, and no registry is returned.
 */
#include "platform/net/contract/Registro.h"

#include <functional>
#include <utility>

namespace net::contrato {

namespace {

// Splits on spaces and tabs. The words are views into the line, so they hold only while the
// table's text does; whoever keeps one copies it. A blank line or one with only a comment gives an
// empty list.
std::vector<std::string_view> Palavras(std::string_view linha) {
    std::vector<std::string_view> r;
    std::size_t i = 0;
    while (i < linha.size()) {
        while (i < linha.size() && (linha[i] == ' ' || linha[i] == '\t')) ++i;
        // The hash counts only where a word would start: "a #b" gives one word, while "a#b" is a
        // single word with the hash in it. The size test comes first because trailing blanks leave
        // i at the end.
        if (i >= linha.size() || linha[i] == '#') break;
        const std::size_t inicio = i;
        while (i < linha.size() && linha[i] != ' ' && linha[i] != '\t') ++i;
        r.push_back(linha.substr(inicio, i - inicio));
    }
    return r;
}

// A word's text: "\#" stands for "#", which would otherwise begin a comment.
std::string Literal(std::string_view palavra) {
    std::string r(palavra);
    // Erasing the backslash moves the hash to p, so the search goes on at p + 1: "x\#y\#z" becomes
    // "x#y#z". Other backslashes are kept.
    for (std::size_t p = r.find("\\#"); p != std::string::npos; p = r.find("\\#", p + 1)) r.erase(p, 1);
    return r;
}

}  // namespace

// The match is exact and case-sensitive, and tipo is left untouched when the name is not found.
// Resolve asks here first, so a declared type named like one of these words would never be reached
// by a reference.
bool TipoSimples(std::string_view nome, Tipo& tipo) {
    static const std::map<std::string_view, Tipo> simples{
        {"string", Tipo::Texto},     {"int", Tipo::Int},           {"short", Tipo::Int16},
        {"unsignedByte", Tipo::Byte}, {"long", Tipo::Long},         {"double", Tipo::Double},
        {"boolean", Tipo::Booleano}, {"decimal", Tipo::Decimal},   {"dateTime", Tipo::DataHora},
        {"xml", Tipo::Xml},          {"anyType", Tipo::Qualquer},  {"base64Binary", Tipo::Bytes},
    };
    const auto it = simples.find(nome);
    if (it == simples.end()) return false;
    tipo = it->second;
    return true;
}

// The ordinal is the position in the table, counted from 0 across all the "valores" lines of the
// enumeration. Reordering values in a table therefore changes their ordinals. The comparison is
// exact.
int Enumeracao::Ordinal(std::string_view valor) const {
    for (std::size_t i = 0; i < valores.size(); ++i)
        if (valores[i] == valor) return int(i);
    return -1;
}

// The position is also the index of the member's slot in an Objeto, which has one slot per member.
// Resolve refuses repeated member names, so the first match is the only one.
int Classe::Indice(std::string_view membro) const {
    for (std::size_t i = 0; i < membros.size(); ++i)
        if (membros[i].nome == membro) return int(i);
    return -1;
}

// Reads the table lines into the registry; names are resolved once every table is read.
struct LeitorTabelas {
    Registro& r;
    std::string onde;  // "tabela:linha" of the line being read
    // The block that indented lines belong to. While it is not Nenhum, the parent is the last
    // element of the matching deque, which is why Linha can use back() without testing for an
    // empty deque.
    enum class Pai { Nenhum, Operacao, Enumeracao, Classe } pai = Pai::Nenhum;
    bool temInterface = false;
    std::vector<std::pair<std::string, std::string>> chaves;  // namespace keys used, where

    [[noreturn]] void Erro(const std::string& texto) const { throw EContrato(onde + ": " + texto); }

    // The limits count the leading word too: "membro" needs 3 words, that is itself, a name and a
    // type, and takes up to 5 more. It must run before p[1] and later words are read.
    void Quantas(const std::vector<std::string_view>& p, std::size_t minimo, std::size_t maximo) const {
        if (p.size() < minimo || p.size() > maximo) Erro("\"" + std::string(p[0]) + "\" com palavras a mais ou a menos");
    }

    // Notes only the name. Until Resolve runs, the kind is still the default Texto and the
    // pointers are null, so nothing may act on the type while lines are being read.
    static void Referencia(TipoRef& t, std::string_view nome) { t.nome = std::string(nome); }

    // Flags and key=value words after the fixed ones.
    unsigned Bandeiras(const std::vector<std::string_view>& p, std::size_t de, std::string* espaco, std::string* item) const {
        // A null espaco or item means the line does not take that word, and it then ends in the
        // unknown-word error: "espaco=" passes on a parameter but not on a member. A repeated flag
        // changes nothing; of two "item=" words the last one wins.
        unsigned b = 0;
        for (std::size_t i = de; i < p.size(); ++i) {
            const std::string_view w = p[i];
            if (w == "opt") b |= kOpcional;
            else if (w == "nil") b |= kNulavel;
            else if (w == "unq") b |= kNaoQualificado;
            else if (w == "unb") b |= kIlimitado;
            else if (espaco && w.substr(0, 7) == "espaco=") *espaco = std::string(w.substr(7));
            else if (item && w.substr(0, 5) == "item=") *item = std::string(w.substr(5));
            else Erro("palavra desconhecida \"" + std::string(w) + "\"");
        }
        return b;
    }

    void Linha(std::string_view linha) {
        // Blank and comment lines leave here, before the block is touched, so they may stand
        // between a parent and its children without closing it.
        const auto p = Palavras(linha);
        if (p.empty()) return;
        // Only the first character decides, not the depth of the indentation. There is at least
        // one word at this point, so linha[0] exists. A "membro" written without indentation is
        // taken as a top-level word and refused.
        const bool filho = linha[0] == ' ' || linha[0] == '\t';
        const std::string_view k = p[0];
        if (filho) {
            if (k == "parametro" && pai == Pai::Operacao) {
                Quantas(p, 3, 8);
                Operacao& op = r.operacoes_.back();
                Parametro& par = op.parametros.emplace_back();
                par.nome = std::string(p[1]);
                par.bandeiras = Bandeiras(p, 3, &par.chaveEspaco, &par.elementoItem);
                Referencia(par.tipo, p[2]);
            } else if (k == "valores" && pai == Pai::Enumeracao) {
                // Appends, so a long enumeration can be spread over several "valores" lines, the
                // ordinals running on from one to the next.
                for (std::size_t i = 1; i < p.size(); ++i) r.enumeracoes_.back().valores.emplace_back(p[i]);
            } else if (k == "membro" && pai == Pai::Classe) {
                Quantas(p, 3, 8);
                Membro& m = r.classes_.back().membros.emplace_back();
                m.nome = std::string(p[1]);
                m.bandeiras = Bandeiras(p, 3, nullptr, &m.elementoItem);
                Referencia(m.tipo, p[2]);
            } else {
                Erro("\"" + std::string(k) + "\" fora do seu lugar");
            }
            return;
        }
        // Any unindented line closes the open block; only operation, enumeration and class open a
        // new one below. An indented line after "arranjo" or "espaco" is thus an error and cannot
        // attach itself to an earlier parent.
        pai = Pai::Nenhum;
        if (k == "unidade") {
            Quantas(p, 2, 2);
            // Compares with the name given to Carrega, which must be set before the first table is
            // read. The line guards against loading another unit's table.
            if (p[1] != r.unidade_) Erro("tabela da unidade " + std::string(p[1]) + " lida na unidade " + r.unidade_);
        } else if (k == "espaco") {
            Quantas(p, 3, 3);
            // Keys are shared by all the unit's tables. A second declaration is refused even when
            // its URI is the same, since emplace does not look at the value.
            if (!r.espacos_.emplace(std::string(p[1]), Literal(p[2])).second)
                Erro("espaço de nomes " + std::string(p[1]) + " declarado duas vezes");
        } else if (k == "interface") {
            Quantas(p, 9, 9);
            if (temInterface) Erro("segunda interface na unidade");
            temInterface = true;
            Interface& i = r.interface_;
            i.nome = std::string(p[1]);
            i.id = std::string(p[2]);
            i.chaveEspaco = std::string(p[3]);
            i.padraoAcao = Literal(p[4]);
            if (p[5] != "document" && p[5] != "rpc") Erro("estilo \"" + std::string(p[5]) + "\" não é document nem rpc");
            i.documento = p[5] == "document";
            i.codificacao = std::string(p[6]);
            i.servico = std::string(p[7]);
            i.porta = std::string(p[8]);
            // The key is only noted here, with its place, because the "espaco" line that declares
            // it may come later or in another table. Resolve checks it and can still name this
            // line.
            chaves.emplace_back(i.chaveEspaco, onde);
        } else if (k == "operacao") {
            Quantas(p, 3, 5);
            Operacao& op = r.operacoes_.emplace_back();
            op.nome = std::string(p[1]);
            // Both outputs are null, so a result takes flags only, and at most two of them given
            // the limit of 5 words.
            op.bandeirasResultado = Bandeiras(p, 3, nullptr, nullptr);
            op.elementoResposta = op.nome + "Response";
            op.elementoResultado = op.nome + "Result";
            Referencia(op.resultado, p[2]);
            pai = Pai::Operacao;
        } else if (k == "enumeracao") {
            Quantas(p, 4, 4);
            Enumeracao& e = r.enumeracoes_.emplace_back();
            e.nome = std::string(p[1]);
            e.nomeXml = std::string(p[2]);
            e.chaveEspaco = std::string(p[3]);
            chaves.emplace_back(e.chaveEspaco, onde);
            pai = Pai::Enumeracao;
        } else if (k == "arranjo") {
            Quantas(p, 6, 6);
            Arranjo& a = r.arranjos_.emplace_back();
            a.nome = std::string(p[1]);
            a.nomeXml = std::string(p[2]);
            a.chaveEspaco = std::string(p[3]);
            // The words are out of step with the fields: p[4] is the item's type and p[5] the name
            // of its element.
            a.elementoItem = std::string(p[5]);
            Referencia(a.item, p[4]);
            chaves.emplace_back(a.chaveEspaco, onde);
        } else if (k == "classe") {
            Quantas(p, 5, 5);
            Classe& c = r.classes_.emplace_back();
            c.nome = std::string(p[1]);
            c.elemento = std::string(p[2]);
            c.nomeXml = std::string(p[3]);
            c.chaveEspaco = std::string(p[4]);
            chaves.emplace_back(c.chaveEspaco, onde);
            pai = Pai::Classe;
        } else {
            Erro("linha desconhecida \"" + std::string(k) + "\"");
        }
    }

    void Le(const Tabela& t) {
        std::size_t numero = 0, i = 0;
        // The bound is inclusive so that a last line without a line break is read. For "ab\ncd"
        // (size 5), i goes 0, 3, 6: the line ends are 2 and 5, and 6 stops the loop. An empty text
        // gives a single empty line, which Linha ignores.
        while (i <= t.texto.size()) {
            const std::size_t fim = std::min(t.texto.find('\n', i), t.texto.size());
            ++numero;
            onde = std::string(t.nome) + ":" + std::to_string(numero);
            std::string_view linha = t.texto.substr(i, fim - i);
            if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
            Linha(linha);
            i = fim + 1;
        }
        // Closes the block at the end of the table, so the next table cannot begin with children
        // of this one's last parent.
        pai = Pai::Nenhum;
    }

    template <class T>
    void Indexa(std::deque<T>& itens, std::map<std::string, const T*, std::less<>>& indice, std::set<std::string>& nomes,
                const char* oQue) {
        for (const T& x : itens) {
            // The caller owns the set of names and decides how far uniqueness reaches: passing the
            // same set for several kinds makes them share one space of names.
            if (!nomes.insert(x.nome).second) throw EContrato(r.unidade_ + ": o nome " + x.nome + " é declarado duas vezes");
            indice.emplace(x.nome, &x);
            (void)oQue;
        }
    }

    const std::string& Uri(const std::string& chave, const std::string& lugar) const {
        const auto it = r.espacos_.find(chave);
        if (it == r.espacos_.end()) throw EContrato(lugar + ": espaço de nomes desconhecido \"" + chave + "\"");
        return it->second;
    }

    void Resolve(const std::set<std::string, std::less<>>& pendentes) {
        if (!temInterface) throw EContrato(r.unidade_ + ": nenhuma tabela declara a interface");
        // Goes first so that an unknown key is reported with the table and line that used it. The
        // Uri calls below for the interface, classes, enumerations and arrays repeat lookups that
        // have already succeeded here.
        for (const auto& [chave, lugar] : chaves) Uri(chave, lugar);
        r.interface_.espaco = Uri(r.interface_.chaveEspaco, r.unidade_);
        std::set<std::string> nomes;
        Indexa(r.operacoes_, r.porOperacao_, nomes, "operação");
        // Operations have their own space of names, so one may be called like a class. Classes,
        // enumerations and arrays share the set after this, because a type reference gives only a
        // name and must lead to one thing.
        nomes.clear();
        Indexa(r.classes_, r.porClasse_, nomes, "classe");
        Indexa(r.enumeracoes_, r.porEnumeracao_, nomes, "enumeração");
        Indexa(r.arranjos_, r.porArranjo_, nomes, "arranjo");
        std::map<std::pair<std::string, std::string>, std::string> xmls;
        // Works on the URI and not on the key: two keys for the same URI still clash if their
        // types have the same XML name.
        auto unico = [&](const std::string& nomeXml, const std::string& espaco, const std::string& nome) {
            const auto [it, novo] = xmls.emplace(std::pair{nomeXml, espaco}, nome);
            if (!novo)
                throw EContrato(r.unidade_ + ": " + nome + " e " + it->second + " têm o mesmo tipo XML \"" + nomeXml +
                                "\" em " + espaco);
        };
        for (Classe& c : r.classes_) {
            c.espaco = Uri(c.chaveEspaco, c.nome);
            unico(c.nomeXml, c.espaco, c.nome);
            std::set<std::string> membros;
            for (const Membro& m : c.membros)
                if (!membros.insert(m.nome).second) throw EContrato(c.nome + ": membro " + m.nome + " declarado duas vezes");
        }
        for (Enumeracao& e : r.enumeracoes_) {
            e.espaco = Uri(e.chaveEspaco, e.nome);
            unico(e.nomeXml, e.espaco, e.nome);
            // A fresh member reads as the first value, so there has to be one.
            if (e.valores.empty()) throw EContrato(e.nome + ": enumeração sem valores");
            std::set<std::string> valores;
            for (const auto& v : e.valores)
                if (!valores.insert(v).second) throw EContrato(e.nome + ": valor " + v + " declarado duas vezes");
        }
        for (Arranjo& a : r.arranjos_) {
            a.espaco = Uri(a.chaveEspaco, a.nome);
            unico(a.nomeXml, a.espaco, a.nome);
        }
        // Needs the class index already built. Once a table declares the class, its name has to
        // leave the list, otherwise loading fails.
        for (const std::string& p : pendentes)
            if (r.porClasse_.count(p))
                throw EContrato(r.unidade_ + ": " + p + " está na lista de pendentes e já é declarada: tire-a da lista");
        std::set<std::string, std::less<>> usados;
        // Links one reference by its name. For a pending class the kind becomes Objeto but the
        // class pointer stays null, so users of the reference must go through ClasseDe or test the
        // pointer.
        auto resolve = [&](TipoRef& t, const std::string& lugar) {
            if (TipoSimples(t.nome, t.tipo)) return;
            if (const auto e = r.porEnumeracao_.find(t.nome); e != r.porEnumeracao_.end()) {
                t.tipo = Tipo::Enumeracao;
                t.enumeracao = e->second;
            } else if (const auto a = r.porArranjo_.find(t.nome); a != r.porArranjo_.end()) {
                t.tipo = Tipo::Arranjo;
                t.arranjo = a->second;
            } else if (const auto c = r.porClasse_.find(t.nome); c != r.porClasse_.end()) {
                t.tipo = Tipo::Objeto;
                t.classe = c->second;
            } else if (pendentes.count(t.nome)) {
                t.tipo = Tipo::Objeto;
                t.pendente = true;
                usados.insert(t.nome);
            } else {
                throw EContrato(r.unidade_ + ": " + lugar + " tem o tipo desconhecido \"" + t.nome + "\"");
            }
        };
        for (Operacao& op : r.operacoes_) {
            resolve(op.resultado, "o resultado de " + op.nome);
            for (Parametro& par : op.parametros) resolve(par.tipo, "o parâmetro " + op.nome + "." + par.nome);
        }
        for (Arranjo& a : r.arranjos_) resolve(a.item, "o item de " + a.nome);
        for (Classe& c : r.classes_)
            for (Membro& m : c.membros) resolve(m.tipo, "o membro " + c.nome + "." + m.nome);
        // A pending name that was resolved as something else, such as an enumeration, also ends
        // here, because only the last case of resolve adds to usados.
        for (const std::string& p : pendentes)
            if (!usados.count(p)) throw EContrato(r.unidade_ + ": " + p + " está na lista de pendentes e nada a usa");
        r.pendentes_ = usados;
        // Arrays' item names and namespaces of parameters, as registered.
        for (Classe& c : r.classes_)
            for (Membro& m : c.membros) {
                // Runs after resolve, since the kind is not known before. A member's own "item="
                // is kept even if it differs from the array's element name; a parameter's must
                // match it.
                if (m.tipo.tipo != Tipo::Arranjo) {
                    if (!m.elementoItem.empty()) throw EContrato(c.nome + "." + m.nome + ": item= só vale para arranjos");
                    continue;
                }
                if (m.elementoItem.empty()) m.elementoItem = m.tipo.arranjo->elementoItem;
            }
        for (Operacao& op : r.operacoes_) {
            std::string acao = r.interface_.padraoAcao;
            // 15 is the length of the marker with both percent signs. With the namespace "urn:x",
            // the pattern "/%operationName%" and the operation "Envia", the action is
            // "urn:x/Envia". Only the first marker is replaced.
            if (const auto p = acao.find("%operationName%"); p != std::string::npos) acao.replace(p, 15, op.nome);
            op.acao = r.interface_.espaco + acao;
            // A pattern without the marker gives every operation the same action, so a unit with
            // two or more operations stops here.
            if (!r.porAcao_.emplace(op.acao, &op).second) throw EContrato(op.nome + ": ação repetida " + op.acao);
            std::set<std::string> nomesParametros;
            for (Parametro& par : op.parametros) {
                if (!nomesParametros.insert(par.nome).second)
                    throw EContrato(op.nome + ": parâmetro " + par.nome + " declarado duas vezes");
                // For simple types and pending classes the parameter's own key is taken, so the
                // comparison below holds by itself. For a declared class, array or enumeration the
                // key comes from the type.
                const std::string& chaveTipo = par.tipo.classe       ? par.tipo.classe->chaveEspaco
                                               : par.tipo.arranjo    ? par.tipo.arranjo->chaveEspaco
                                               : par.tipo.enumeracao ? par.tipo.enumeracao->chaveEspaco
                                                                     : par.chaveEspaco;
                // Called for its check alone; the URI is not kept. An empty key is allowed here,
                // and the next test then refuses it for declared types.
                if (!par.chaveEspaco.empty()) Uri(par.chaveEspaco, op.nome + "." + par.nome);
                // Compares keys, not URIs, so the table must repeat the very key of the type.
                // Leaving out "espaco=" on a parameter of a declared class is an error too.
                if (par.chaveEspaco != chaveTipo)
                    throw EContrato(op.nome + "." + par.nome + ": espaço de nomes \"" + par.chaveEspaco +
                                    "\" não é o do seu tipo \"" + chaveTipo + "\"");
                if (par.tipo.tipo == Tipo::Arranjo) {
                    if (par.elementoItem.empty()) par.elementoItem = par.tipo.arranjo->elementoItem;
                    if (par.elementoItem != par.tipo.arranjo->elementoItem)
                        throw EContrato(op.nome + "." + par.nome + ": item " + par.elementoItem + " não é o do arranjo");
                }
            }
        }
    }
};

// The registry keeps copies of all it reads, so the tables' texts may go away after the call. If a
// table fails, the exception frees the half-built registry.
std::unique_ptr<Registro> Registro::Carrega(std::string unidade, const std::vector<Tabela>& tabelas,
                                            const std::set<std::string, std::less<>>& pendentes) {
    // Uses new because the constructor is private and make_unique could not reach it.
    std::unique_ptr<Registro> r(new Registro());
    r->unidade_ = std::move(unidade);
    LeitorTabelas leitor{*r, {}, LeitorTabelas::Pai::Nenhum, false, {}};
    for (const Tabela& t : tabelas) leitor.Le(t);
    leitor.Resolve(pendentes);
    return r;
}

const std::string& Registro::Espaco(std::string_view chave) const {
    const auto it = espacos_.find(chave);
    if (it == espacos_.end()) throw EContrato(unidade_ + ": espaço de nomes desconhecido \"" + std::string(chave) + "\"");
    return it->second;
}

namespace {
template <class T>
const T* Acha(const std::map<std::string, const T*, std::less<>>& m, std::string_view nome) {
    // The maps compare with std::less<>, which lets a string_view be looked up without building a
    // string.
    const auto it = m.find(nome);
    return it == m.end() ? nullptr : it->second;
}
}  // namespace

const Operacao* Registro::AchaOperacao(std::string_view nome) const { return Acha(porOperacao_, nome); }
// The whole action must match, namespace included, just as Resolve composed it.
const Operacao* Registro::OperacaoDaAcao(std::string_view acao) const { return Acha(porAcao_, acao); }
const Classe* Registro::AchaClasse(std::string_view nome) const { return Acha(porClasse_, nome); }
const Enumeracao* Registro::AchaEnumeracao(std::string_view nome) const { return Acha(porEnumeracao_, nome); }
const Arranjo* Registro::AchaArranjo(std::string_view nome) const { return Acha(porArranjo_, nome); }

std::vector<std::string> Registro::Pendentes() const { return {pendentes_.begin(), pendentes_.end()}; }

// The reference must come from a resolved registry. A declared class is returned, a pending one
// raises its own message, and anything else, such as "int" or an array, is reported as not being a
// class.
const Classe& Registro::ClasseDe(const TipoRef& t) const {
    if (t.classe) return *t.classe;
    if (t.pendente)
        throw EContrato("A classe " + t.nome + " da unidade " + unidade_ + " ainda não tem a sua tabela de membros.");
    throw EContrato(t.nome + " não é uma classe da unidade " + unidade_);
}

}  // namespace net::contrato
