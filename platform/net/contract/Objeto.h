#pragma once
// The one generic contract object: one slot per member of its class, each with a present
// flag (set by every setter, whatever the value, and never cleared), the value, and the
// children it owns. Replacing a child frees the old one; a child has one owner. What is
// written is decided by the class's flags (Serializador.h): an optional member only when
// present, a required one always.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Decimal.h"
#include "platform/net/contract/Registro.h"

namespace net::contrato {

class Objeto;

// A member's, a parameter's or an array item's value. Which field holds it follows the
// kind: texto for text, decimal text, date-time text, embedded XML, anyType and the bytes
// of a base64 stream; inteiro for the integers, booleans (0/1) and enumeration ordinals;
// real for doubles; objeto for a contract object; itens for an array's entries.
struct Valor {
    bool presente = false;
    bool nulo = false;  // present with no value: xsi:nil
    std::string texto;
    std::int64_t inteiro = 0;
    double real = 0;
    std::unique_ptr<Objeto> objeto;
    std::vector<Valor> itens;
};

// Values for parameters and array items, present.
Valor Texto(std::string s);
Valor Inteiro(std::int64_t i);
Valor Real(double d);
Valor Booleano(bool b);
Valor Ordinal(int ordinal);
// The enumeration's value by name; raises EContrato for a name it does not have.
Valor ValorEnum(const Enumeracao& e, std::string_view nome);
// Checked as xs:decimal text ("-12.50"), kept digit for digit.
Valor DecimalTexto(std::string texto);
Valor Decimal(const core::DecimalDigits& d);
Valor DataHora(std::string texto);
Valor Bytes(std::string bytes);
Valor DeObjeto(std::unique_ptr<Objeto> o);  // nullptr: nil
Valor Itens(std::vector<Valor> itens);
Valor Nulo();

// The decimal text's digits and back, exactly (no double in between).
core::DecimalDigits DigitosDecimais(std::string_view texto);
std::string TextoDecimal(const core::DecimalDigits& d);
// xs:decimal: optional sign, digits, optional point and digits.
bool DecimalValido(std::string_view texto);

class Objeto {
public:
    explicit Objeto(const Classe& classe);
    // A fresh object of the unit's class; raises EContrato for an unknown or pending class.
    static std::unique_ptr<Objeto> Novo(const Registro& registro, std::string_view classe);

    const Classe& Tipo() const { return *classe_; }

    bool Presente(std::string_view membro) const { return Slot(membro).presente; }
    const Valor& Membro(std::string_view membro) const { return Slot(membro); }
    const Valor& Membro(std::size_t indice) const { return slots_.at(indice); }

    // Setters: check the member's kind, store the value and mark it present.
    void DefineTexto(std::string_view membro, std::string valor);
    void DefineInteiro(std::string_view membro, std::int64_t valor);
    void DefineReal(std::string_view membro, double valor);
    void DefineBooleano(std::string_view membro, bool valor);
    void DefineEnum(std::string_view membro, std::string_view nomeValor);
    void DefineDecimal(std::string_view membro, const core::DecimalDigits& valor);
    void DefineDecimalTexto(std::string_view membro, std::string texto);
    void DefineDataHora(std::string_view membro, std::string texto);
    void DefineBytes(std::string_view membro, std::string bytes);
    // nullptr makes the member present and nil; the object replaced, if any, is freed.
    void DefineObjeto(std::string_view membro, std::unique_ptr<Objeto> filho);
    void DefineItens(std::string_view membro, std::vector<Valor> itens);
    void DefineNulo(std::string_view membro);
    // Any value of the member's kind (the reader's way in).
    void Define(std::size_t indice, Valor valor);

    // Getters read the field whatever the flag: an absent member reads as a fresh one.
    const std::string& Texto(std::string_view membro) const;
    std::int64_t Inteiro(std::string_view membro) const;
    double Real(std::string_view membro) const;
    bool Booleano(std::string_view membro) const;
    // The value's name ("AgNFe"); a fresh member holds the first value.
    const std::string& Enum(std::string_view membro) const;
    core::DecimalDigits Decimal(std::string_view membro) const;
    const Objeto* Filho(std::string_view membro) const;
    Objeto* Filho(std::string_view membro);
    const std::vector<Valor>& ItensDe(std::string_view membro) const;

private:
    const Valor& Slot(std::string_view membro) const;
    Valor& Slot(std::string_view membro, contrato::Tipo esperado);
    const net::contrato::Membro& Descritor(std::string_view membro) const;

    const Classe* classe_;
    std::vector<Valor> slots_;
};

// Checks a value against its kind (ranges of the integers, the decimal's text, the
// enumeration's ordinal, the object's class); raises EContrato naming `onde`.
void Confere(const TipoRef& tipo, const Valor& v, const std::string& onde);

}  // namespace net::contrato
