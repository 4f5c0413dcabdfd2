#pragma once
// Every class of a contract unit through the one writer and back, for the units' tests: an
// object filled with a value of each member's kind (no two alike, one level of children
// deep), written as the result of a made-up operation, read back strictly, and compared
// member for member.
#include <memory>
#include <string>

#include "platform/net/contract/Objeto.h"
#include "platform/net/contract/Serializador.h"
#include "platform/xml/Xml.h"

namespace tms::testes {

using namespace net::contrato;

// The writer's way for any class: the object as the result of a made-up operation.
inline Operacao OperacaoDe(const Classe& c) {
    Operacao op;
    op.nome = "IdaEVolta";
    op.elementoResposta = "IdaEVoltaResponse";
    op.elementoResultado = "IdaEVoltaResult";
    op.resultado.tipo = Tipo::Objeto;
    op.resultado.nome = c.nome;
    op.resultado.classe = &c;
    op.bandeirasResultado = kOpcional | kNulavel;
    return op;
}

inline std::string Escreve(const Registro& r, std::unique_ptr<Objeto> o) {
    const Classe& c = o->Tipo();
    return EscreveResposta(r, OperacaoDe(c), DeObjeto(std::move(o)));
}

inline std::unique_ptr<Objeto> LeDeVolta(const Registro& r, const Classe& c, const std::string& texto) {
    const auto doc = xml::Documento::Le(texto);
    return LeResultado(r, OperacaoDe(c), doc.Raiz(), Modo::Estrito);
}

inline void Preenche(const Registro& r, Objeto& o, int nivel);

// A value of the member's kind that no fresh object holds, different per member so two
// members swapped on the wire show. Objects are filled one level down (a child's own
// children are fresh objects); a class still pending goes as nil.
inline Valor Amostra(const Registro& r, const TipoRef& t, int n, int nivel) {
    const std::string s = std::to_string(n);
    switch (t.tipo) {
        case Tipo::Texto: return Texto("texto " + s + " ação & <cia>");
        case Tipo::Int: return Inteiro(-100000 - n);
        case Tipo::Int16: return Inteiro(-300 - n);
        case Tipo::Byte: return Inteiro(200 + n % 50);
        case Tipo::Long: return Inteiro(9000000000LL + n);
        case Tipo::Double: return Real(n + 0.25);
        case Tipo::Booleano: return Booleano(true);
        case Tipo::Enumeracao: return Ordinal(int(t.enumeracao->valores.size()) - 1);
        case Tipo::Decimal: return DecimalTexto("-1234567890123." + s + "05");
        case Tipo::DataHora: return DataHora("2026-12-19T10:15:" + std::to_string(10 + n % 50) + ".5-03:00");
        case Tipo::Xml: return Texto("<x>" + s + "</x>");
        case Tipo::Qualquer: return Texto("qualquer " + s);
        case Tipo::Bytes: return Bytes(std::string("\0\xFF", 2) + s);
        case Tipo::Objeto: {
            if (t.pendente) return DeObjeto(nullptr);
            auto filho = std::make_unique<Objeto>(*t.classe);
            if (nivel < 1) Preenche(r, *filho, nivel + 1);
            return DeObjeto(std::move(filho));
        }
        case Tipo::Arranjo: {
            std::vector<Valor> itens;
            if (!t.arranjo->item.pendente) {
                itens.push_back(Amostra(r, t.arranjo->item, n, nivel));
                itens.push_back(Amostra(r, t.arranjo->item, n + 1, nivel));
            }
            return Itens(std::move(itens));
        }
    }
    return {};
}

inline void Preenche(const Registro& r, Objeto& o, int nivel) {
    for (std::size_t i = 0; i < o.Tipo().membros.size(); ++i)
        o.Define(i, Amostra(r, o.Tipo().membros[i].tipo, int(i), nivel));
}

inline std::string DiferencaObjeto(const Objeto& a, const Objeto& b, const std::string& onde);

// The first place where two values differ; empty when equal. A required member goes on
// the wire unset too, so it comes back present, and nil when it held no object: for it an
// unset value and that are the same.
inline std::string Diferenca(const TipoRef& t, const Valor& a, const Valor& b, const std::string& onde,
                             bool obrigatorio = false) {
    if (a.presente != b.presente && !obrigatorio) return onde + ": presente de um lado só";
    if (a.nulo != b.nulo && !(obrigatorio && t.tipo == Tipo::Objeto && !a.objeto && !b.objeto))
        return onde + ": nulo de um lado só";
    switch (t.tipo) {
        case Tipo::Objeto:
            if (!a.objeto || !b.objeto) return a.objeto || b.objeto ? onde + ": objeto de um lado só" : "";
            return DiferencaObjeto(*a.objeto, *b.objeto, onde);
        case Tipo::Arranjo:
            if (a.itens.size() != b.itens.size()) return onde + ": número de itens";
            for (std::size_t i = 0; i < a.itens.size(); ++i) {
                const std::string d =
                    Diferenca(t.arranjo->item, a.itens[i], b.itens[i], onde + "[" + std::to_string(i) + "]");
                if (!d.empty()) return d;
            }
            return "";
        case Tipo::Double:
            return a.real == b.real ? "" : onde + ": " + std::to_string(a.real) + " / " + std::to_string(b.real);
        default:
            if (a.texto != b.texto) return onde + ": \"" + a.texto + "\" / \"" + b.texto + "\"";
            if (a.inteiro != b.inteiro)
                return onde + ": " + std::to_string(a.inteiro) + " / " + std::to_string(b.inteiro);
            return "";
    }
}

inline std::string DiferencaObjeto(const Objeto& a, const Objeto& b, const std::string& onde) {
    if (&a.Tipo() != &b.Tipo()) return onde + ": " + a.Tipo().nome + " / " + b.Tipo().nome;
    for (std::size_t i = 0; i < a.Tipo().membros.size(); ++i) {
        const Membro& m = a.Tipo().membros[i];
        const std::string d =
            Diferenca(m.tipo, a.Membro(i), b.Membro(i), onde + "/" + m.nome, !(m.bandeiras & kOpcional));
        if (!d.empty()) return d;
    }
    return "";
}

}  // namespace tms::testes
