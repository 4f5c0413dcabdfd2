/*
 * Holds the values of a contract call and the objects made of them, checked against the contract's
 * class tables. The free functions wrap a C++ value in a Valor, Confere tests a Valor against its
 * declared type, and an Objeto keeps one slot per member of its Classe. A typed setter first
 * checks the member's name and kind, then wraps the value and passes it to Define, which runs
 * Confere before storing. Readers go straight to the slot. Decimals travel as text and are
 * converted to digits and exponent on demand.
 */
#include "platform/net/contract/Objeto.h"

#include <limits>
#include <utility>

namespace net::contrato {

Valor Texto(std::string s) {
    Valor v;
    v.presente = true;
    v.texto = std::move(s);
    return v;
}
Valor Inteiro(std::int64_t i) {
    Valor v;
    v.presente = true;
    v.inteiro = i;
    return v;
}
Valor Real(double d) {
    Valor v;
    v.presente = true;
    v.real = d;
    return v;
}
// Booleans and enumerations share the `inteiro` field with the whole numbers, as 0 or 1 and as the
// ordinal. Confere later checks them as ranges.
Valor Booleano(bool b) { return Inteiro(b ? 1 : 0); }
Valor Ordinal(int ordinal) { return Inteiro(ordinal); }
Valor ValorEnum(const Enumeracao& e, std::string_view nome) {
    const int o = e.Ordinal(nome);
    if (o < 0) throw EContrato("\"" + std::string(nome) + "\" não é um valor de " + e.nome);
    return Ordinal(o);
}
// The text is kept as written, so "1.50" keeps its last zero, whereas Decimal writes the shortest
// form from the digits.
Valor DecimalTexto(std::string texto) {
    if (!DecimalValido(texto)) throw EContrato("\"" + texto + "\" não é um número decimal");
    return Texto(std::move(texto));
}
Valor Decimal(const core::DecimalDigits& d) { return Texto(TextoDecimal(d)); }
Valor DataHora(std::string texto) { return Texto(std::move(texto)); }
Valor Bytes(std::string bytes) { return Texto(std::move(bytes)); }
Valor DeObjeto(std::unique_ptr<Objeto> o) {
    Valor v;
    v.presente = true;
    // Must be read before the move on the next line: a moved-from unique_ptr is null, and every
    // object would then be marked null.
    v.nulo = !o;
    v.objeto = std::move(o);
    return v;
}
Valor Itens(std::vector<Valor> itens) {
    Valor v;
    v.presente = true;
    v.itens = std::move(itens);
    return v;
}
Valor Nulo() {
    Valor v;
    v.presente = true;
    v.nulo = true;
    return v;
}

// One optional sign, digits, and at most one point with digits on at least one side: "5.", ".5"
// and "+1.0" pass, while "", "-", ".", "1e5" and " 1" fail.
bool DecimalValido(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t digitos = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digitos;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digitos;
    }
    return digitos > 0 && i == t.size();
}

core::DecimalDigits DigitosDecimais(std::string_view t) {
    if (!DecimalValido(t)) throw EContrato("\"" + std::string(t) + "\" não é um número decimal");
    core::DecimalDigits d;
    std::size_t i = 0;
    // t[0] exists because the check above has refused the empty text.
    if (t[0] == '+' || t[0] == '-') {
        d.negative = t[0] == '-';
        i = 1;
    }
    std::string todos;
    int ponto = -1;
    for (; i < t.size(); ++i) {
        if (t[i] == '.') ponto = int(todos.size());
        else todos += t[i];
    }
    int expoente = ponto < 0 ? int(todos.size()) : ponto;
    std::size_t zeros = 0;
    while (zeros < todos.size() && todos[zeros] == '0') ++zeros;
    expoente -= int(zeros);
    todos.erase(0, zeros);
    while (!todos.empty() && todos.back() == '0') todos.pop_back();
    // Zero comes back as the default value, so the sign of "-0.00" is lost.
    if (todos.empty()) return {};
    d.digits = todos;
    d.exponent = expoente;
    return d;
}

std::string TextoDecimal(const core::DecimalDigits& d) {
    if (d.digits.empty()) return "0";
    const int n = int(d.digits.size());
    const int e = d.exponent;
    std::string r = d.negative ? "-" : "";
    // With the digits "12", exponent -1 gives "0.012", 4 gives "1200" and 1 gives "1.2".
    if (e <= 0) r += "0." + std::string(std::size_t(-e), '0') + d.digits;
    else if (e >= n) r += d.digits + std::string(std::size_t(e - n), '0');
    else r += d.digits.substr(0, std::size_t(e)) + "." + d.digits.substr(std::size_t(e));
    return r;
}

void Confere(const TipoRef& tipo, const Valor& v, const std::string& onde) {
    // An absent or null value fits every type, even a class still pending.
    if (!v.presente || v.nulo) return;
    auto faixa = [&](std::int64_t minimo, std::int64_t maximo) {
        if (v.inteiro < minimo || v.inteiro > maximo)
            throw EContrato(onde + ": " + std::to_string(v.inteiro) + " está fora da faixa de " + tipo.nome);
    };
    switch (tipo.tipo) {
        case Tipo::Int: faixa(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()); break;
        case Tipo::Int16: faixa(std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()); break;
        case Tipo::Byte: faixa(0, 255); break;
        case Tipo::Booleano: faixa(0, 1); break;
        // The ordinal must index `valores`: with three names, 0 to 2 pass.
        case Tipo::Enumeracao: faixa(0, std::int64_t(tipo.enumeracao->valores.size()) - 1); break;
        case Tipo::Decimal:
            if (!DecimalValido(v.texto)) throw EContrato(onde + ": \"" + v.texto + "\" não é um número decimal");
            break;
        case Tipo::Objeto:
            if (tipo.pendente)
                throw EContrato(onde + ": a classe " + tipo.nome + " ainda não tem a sua tabela de membros");
            // Classes are compared by address, so the object must have been built from the very
            // Classe the type refers to, not from an equal copy.
            if (v.objeto && &v.objeto->Tipo() != tipo.classe)
                throw EContrato(onde + ": um " + v.objeto->Tipo().nome + " onde vai um " + tipo.nome);
            break;
        case Tipo::Arranjo:
            for (std::size_t i = 0; i < v.itens.size(); ++i) {
                // `onde` grows with each level, so an error names the exact item, such as
                // "Pedido.itens[2]".
                Confere(tipo.arranjo->item, v.itens[i], onde + "[" + std::to_string(i) + "]");
            }
            break;
        default: break;
    }
}

// Slots follow the order of `membros`, so one index serves both. The Classe is kept by address and
// must outlive the object.
Objeto::Objeto(const Classe& classe) : classe_(&classe), slots_(classe.membros.size()) {}

std::unique_ptr<Objeto> Objeto::Novo(const Registro& registro, std::string_view classe) {
    const Classe* c = registro.AchaClasse(classe);
    if (!c) {
        TipoRef t;
        t.nome = std::string(classe);
        t.pendente = true;
        // A name listed as pending still gets an object, through a reference marked as pending; a
        // name found in neither place is refused.
        for (const auto& p : registro.Pendentes())
            if (p == classe) return std::make_unique<Objeto>(registro.ClasseDe(t));
        throw EContrato(std::string(classe) + " não é uma classe da unidade " + registro.Unidade());
    }
    return std::make_unique<Objeto>(*c);
}

const net::contrato::Membro& Objeto::Descritor(std::string_view membro) const {
    const int i = classe_->Indice(membro);
    if (i < 0) throw EContrato(classe_->nome + " não tem o membro " + std::string(membro));
    return classe_->membros[std::size_t(i)];
}

const Valor& Objeto::Slot(std::string_view membro) const {
    const int i = classe_->Indice(membro);
    if (i < 0) throw EContrato(classe_->nome + " não tem o membro " + std::string(membro));
    return slots_[std::size_t(i)];
}

namespace {
// Tells whether a setter meant for one type may write a member of another. The text-like types
// form one group and the whole numbers another, so DefineInteiro serves a Byte member; the
// remaining types match only themselves, as 2 plus the type's number keeps clear of groups 0 and
// 1.
bool MesmoCampo(Tipo a, Tipo b) {
    auto grupo = [](Tipo t) {
        switch (t) {
            case Tipo::Texto:
            case Tipo::DataHora:
            case Tipo::Xml:
            case Tipo::Qualquer: return 0;
            case Tipo::Int:
            case Tipo::Int16:
            case Tipo::Byte:
            case Tipo::Long: return 1;
            default: return 2 + int(t);
        }
    };
    return grupo(a) == grupo(b);
}
}  // namespace

Valor& Objeto::Slot(std::string_view membro, contrato::Tipo esperado) {
    const auto& d = Descritor(membro);
    if (!MesmoCampo(d.tipo.tipo, esperado))
        throw EContrato(classe_->nome + "." + std::string(membro) + " é do tipo " + d.tipo.nome);
    return slots_[std::size_t(classe_->Indice(membro))];
}

void Objeto::Define(std::size_t indice, Valor valor) {
    const auto& d = classe_->membros.at(indice);
    // Comes before the store, so a refused value leaves the slot as it was. This is where
    // DefineInteiro with 300 on a Byte member fails, since the group check lets it through.
    Confere(d.tipo, valor, classe_->nome + "." + d.nome);
    valor.presente = true;
    slots_[indice] = std::move(valor);  // a child replaced is freed here
}

void Objeto::DefineTexto(std::string_view m, std::string v) {
    // Called for its checks alone; the returned slot is not used. The `contrato::` prefixes are
    // needed in these setters because members such as Texto and Tipo hide the namespace's names.
    Slot(m, contrato::Tipo::Texto);
    Define(std::size_t(classe_->Indice(m)), contrato::Texto(std::move(v)));
}
void Objeto::DefineInteiro(std::string_view m, std::int64_t v) {
    Slot(m, contrato::Tipo::Int);
    Define(std::size_t(classe_->Indice(m)), contrato::Inteiro(v));
}
void Objeto::DefineReal(std::string_view m, double v) {
    Slot(m, contrato::Tipo::Double);
    Define(std::size_t(classe_->Indice(m)), contrato::Real(v));
}
void Objeto::DefineBooleano(std::string_view m, bool v) {
    Slot(m, contrato::Tipo::Booleano);
    Define(std::size_t(classe_->Indice(m)), contrato::Booleano(v));
}
void Objeto::DefineEnum(std::string_view m, std::string_view nome) {
    // Must precede the next line, which follows the `enumeracao` pointer of the member's type.
    Slot(m, contrato::Tipo::Enumeracao);
    Define(std::size_t(classe_->Indice(m)), ValorEnum(*Descritor(m).tipo.enumeracao, nome));
}
void Objeto::DefineDecimal(std::string_view m, const core::DecimalDigits& v) {
    Slot(m, contrato::Tipo::Decimal);
    Define(std::size_t(classe_->Indice(m)), contrato::Decimal(v));
}
void Objeto::DefineDecimalTexto(std::string_view m, std::string v) {
    Slot(m, contrato::Tipo::Decimal);
    Define(std::size_t(classe_->Indice(m)), contrato::DecimalTexto(std::move(v)));
}
void Objeto::DefineDataHora(std::string_view m, std::string v) {
    Slot(m, contrato::Tipo::DataHora);
    Define(std::size_t(classe_->Indice(m)), contrato::DataHora(std::move(v)));
}
void Objeto::DefineBytes(std::string_view m, std::string v) {
    Slot(m, contrato::Tipo::Bytes);
    Define(std::size_t(classe_->Indice(m)), contrato::Bytes(std::move(v)));
}
void Objeto::DefineObjeto(std::string_view m, std::unique_ptr<Objeto> filho) {
    Slot(m, contrato::Tipo::Objeto);
    // A null `filho` is stored as a null value, through DeObjeto.
    Define(std::size_t(classe_->Indice(m)), DeObjeto(std::move(filho)));
}
void Objeto::DefineItens(std::string_view m, std::vector<Valor> itens) {
    Slot(m, contrato::Tipo::Arranjo);
    Define(std::size_t(classe_->Indice(m)), contrato::Itens(std::move(itens)));
}
void Objeto::DefineNulo(std::string_view m) {
    // Null suits a member of any type, so only the name is checked.
    Descritor(m);
    Define(std::size_t(classe_->Indice(m)), contrato::Nulo());
}

// These readers refuse an unknown name but check neither the member's type nor whether it was set.
const std::string& Objeto::Texto(std::string_view m) const { return Slot(m).texto; }
std::int64_t Objeto::Inteiro(std::string_view m) const { return Slot(m).inteiro; }
double Objeto::Real(std::string_view m) const { return Slot(m).real; }
bool Objeto::Booleano(std::string_view m) const { return Slot(m).inteiro != 0; }
const std::string& Objeto::Enum(std::string_view m) const {
    const auto& d = Descritor(m);
    if (d.tipo.tipo != contrato::Tipo::Enumeracao) throw EContrato(classe_->nome + "." + std::string(m) + " não é enumeração");
    // An ordinal outside the list makes at() throw std::out_of_range, not EContrato.
    return d.tipo.enumeracao->valores.at(std::size_t(Slot(m).inteiro));
}
core::DecimalDigits Objeto::Decimal(std::string_view m) const {
    const Valor& v = Slot(m);
    // Empty text gives the default digits, because DigitosDecimais would refuse it.
    return v.texto.empty() ? core::DecimalDigits{} : DigitosDecimais(v.texto);
}
const Objeto* Objeto::Filho(std::string_view m) const { return Slot(m).objeto.get(); }
Objeto* Objeto::Filho(std::string_view m) {
    // The one-argument Slot is const and serves here to check the name; the next line reaches the
    // slot itself for a mutable pointer. The object stays the child's owner.
    Slot(m);
    return slots_[std::size_t(classe_->Indice(m))].objeto.get();
}
const std::vector<Valor>& Objeto::ItensDe(std::string_view m) const { return Slot(m).itens; }

}  // namespace net::contrato
