#pragma once
// Every window and every named statement of the tree, listed by the form compiler from
// the form and query files (korva_forms_catalogue), for the tests that open them all.
#include <concepts>
#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

namespace korva_janelas {

struct Consulta {
    const char* arquivo;
    int linha;
    const char* nome;
    bool fragmento;     // a piece the code puts together with others: not a statement alone
    const char* texto;  // its lines, each ended by "\n"
};

struct Janela {
    const char* classe;
    const char* arquivo;
    ui::Form* (*cria)(ui::Component* dono);
};

const std::vector<Consulta>& Consultas();
const std::vector<Janela>& Janelas();

// A window that its opener hands a context has a static Exemplo(owner) building it over
// an empty one (so does a dialog that shows its caller's statement); the others are built
// from their owner alone, as ui::CreateForm builds them (their OnCreate runs).
template <class T>
ui::Form* Cria(ui::Component* dono) {
    if constexpr (requires { T::Exemplo(dono); })
        return T::Exemplo(dono);  // also a window that opens its caller's statement when shown
    else if constexpr (std::constructible_from<T, ui::Component*>)
        return ui::CreateForm<T>(dono);
    else
        return T::Exemplo(dono);
}

}  // namespace korva_janelas
