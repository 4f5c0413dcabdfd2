#pragma once
// SOAP contracts as data. A service unit (one endpoint) is a set of committed table files:
// its namespaces and interface, its operations with their parameters in order, its
// enumerations (values in order, exact names), its arrays (item type and item element) and
// its classes (members in wire order, with kind and flags). They are read once into a
// `Registro`, which the one writer and the one reader (Serializador.h) and the generic
// object (Objeto.h) work from; no operation has XML of its own. The table format is in
// platform/net/README.md.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Exceptions.h"

namespace net::contrato {

// A table that cannot be read, a name that resolves to nothing, a value of the wrong kind
// for a member, or an answer or request that breaks its contract. The text says where.
class EContrato : public core::Exception {
public:
    using core::Exception::Exception;
};

enum class Tipo : std::uint8_t {
    Texto,       // xs:string
    Int,         // xs:int, 32-bit signed
    Int16,       // xs:short
    Byte,        // xs:unsignedByte
    Long,        // xs:long
    Double,      // xs:double
    Booleano,    // xs:boolean
    Enumeracao,  // the enumeration's own simple type, written as the value's name
    Decimal,     // xs:decimal, kept as its decimal text (never a double)
    DataHora,    // xs:dateTime, kept as given (no zone conversion)
    Xml,         // embedded XML, written as it is
    Qualquer,    // xs:anyType holding a simple value, kept as text
    Bytes,       // xs:base64Binary (a byte stream), kept as the bytes
    Objeto,      // a contract class
    Arranjo,     // an array type: one item element per entry
};

// Element flags. An element without Opcional is required: always written.
enum Bandeira : unsigned {
    kOpcional = 1,        // minOccurs 0: written only when set
    kNulavel = 2,         // nillable: present without a value is xsi:nil
    kNaoQualificado = 4,  // the element has no namespace
    kIlimitado = 8,       // an array written as repeated elements without a wrapper
};

struct Enumeracao;
struct Arranjo;
struct Classe;

// What a member, parameter, array item or result holds.
struct TipoRef {
    Tipo tipo = Tipo::Texto;
    std::string nome;  // the table's name ("int", "CargaSituacao2", "ArrayOfint")
    const Enumeracao* enumeracao = nullptr;
    const Arranjo* arranjo = nullptr;
    const Classe* classe = nullptr;
    // A class another table of the unit will declare: named, not yet usable.
    bool pendente = false;
};

struct Enumeracao {
    std::string nome, nomeXml, chaveEspaco, espaco;
    std::vector<std::string> valores;
    // -1 when the name is none of the values.
    int Ordinal(std::string_view valor) const;
};

struct Arranjo {
    std::string nome, nomeXml, chaveEspaco, espaco;
    TipoRef item;
    std::string elementoItem;
};

struct Membro {
    std::string nome;
    TipoRef tipo;
    unsigned bandeiras = 0;
    std::string elementoItem;  // arrays: the item elements' name
};

struct Classe {
    std::string nome;      // the value class ("RetornoOfint2")
    std::string elemento;  // its element class ("RetornoOfint"), same XML type
    std::string nomeXml, chaveEspaco, espaco;
    std::vector<Membro> membros;
    // -1 when the class has no such member.
    int Indice(std::string_view membro) const;
};

struct Parametro {
    std::string nome;
    TipoRef tipo;
    std::string chaveEspaco;  // the registered namespace: always its type's
    unsigned bandeiras = 0;
    std::string elementoItem;
};

struct Operacao {
    std::string nome;
    std::vector<Parametro> parametros;
    TipoRef resultado;
    unsigned bandeirasResultado = 0;
    std::string elementoResposta;   // "<Op>Response"
    std::string elementoResultado;  // "<Op>Result"
    std::string acao;               // the interface namespace, then the pattern with the name
};

struct Interface {
    std::string nome, id, chaveEspaco, espaco, padraoAcao, codificacao, servico, porta;
    bool documento = true;  // document/literal wrapped; false: rpc
};

// One table's text and the name it goes by in error messages.
struct Tabela {
    std::string_view nome;
    std::string_view texto;
};

class Registro {
public:
    // Reads the tables in order, then resolves every name. `pendentes` are class names that
    // another table of the unit will declare; any other unresolved name, a pending name
    // that is declared or named by nothing, a name declared twice or two types under one
    // XML name and namespace raise EContrato.
    static std::unique_ptr<Registro> Carrega(std::string unidade, const std::vector<Tabela>& tabelas,
                                             const std::set<std::string, std::less<>>& pendentes = {});

    const std::string& Unidade() const { return unidade_; }
    const Interface& Servico() const { return interface_; }
    // The URI of a namespace key; raises EContrato for an unknown key.
    const std::string& Espaco(std::string_view chave) const;

    const Operacao* AchaOperacao(std::string_view nome) const;
    const Operacao* OperacaoDaAcao(std::string_view acao) const;
    const Classe* AchaClasse(std::string_view nome) const;
    const Enumeracao* AchaEnumeracao(std::string_view nome) const;
    const Arranjo* AchaArranjo(std::string_view nome) const;

    const std::deque<Operacao>& Operacoes() const { return operacoes_; }
    const std::deque<Classe>& Classes() const { return classes_; }
    const std::deque<Enumeracao>& Enumeracoes() const { return enumeracoes_; }
    const std::deque<Arranjo>& Arranjos() const { return arranjos_; }
    const std::map<std::string, std::string, std::less<>>& Espacos() const { return espacos_; }
    // The pending names the tables refer to, sorted.
    std::vector<std::string> Pendentes() const;

    // The class, or EContrato naming it (a pending one says so).
    const Classe& ClasseDe(const TipoRef& t) const;

private:
    Registro() = default;
    friend struct LeitorTabelas;

    std::string unidade_;
    Interface interface_;
    std::map<std::string, std::string, std::less<>> espacos_;
    std::deque<Operacao> operacoes_;
    std::deque<Classe> classes_;
    std::deque<Enumeracao> enumeracoes_;
    std::deque<Arranjo> arranjos_;
    std::map<std::string, const Operacao*, std::less<>> porOperacao_, porAcao_;
    std::map<std::string, const Classe*, std::less<>> porClasse_;
    std::map<std::string, const Enumeracao*, std::less<>> porEnumeracao_;
    std::map<std::string, const Arranjo*, std::less<>> porArranjo_;
    std::set<std::string, std::less<>> pendentes_;
};

// The tables' element kinds by their XML Schema names ("string", "int", "decimal", ...);
// false for a name that is no simple type.
bool TipoSimples(std::string_view nome, Tipo& tipo);

}  // namespace net::contrato
