#pragma once
// The PIX key fields of the four PIX banks' tabs (Itaú, Bradesco CNAB 240, Sofisa, Banrisul):
// how long a key of each type may be, what a key memo accepts as it is typed (digits only for
// a telephone or a CPF/CNPJ, the "+55" a telephone key starts with) and the checks made when
// it is left. The positions are the key-type choices' (0 "01" Telefone, 1 "02" E-mail,
// 2 "03" CPF/CNPJ, 3 "04" Chave Aleatória, 4 "05" Dados Bancários; -1 none).
//
// TCamposChavePix is the window's side: the key-type choices' changes, the key memos' key
// presses and exits, over what the window hands it in TContextoCamposChavePix.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/ui/Types.h"

namespace ui {
class Component;
}  // namespace ui

namespace modalidade {

// The key memo's maximum length for the chosen type.
int TamanhoChavePix(int tipo);

// One character typed into a key memo holding `texto`: false when it is dropped. A
// telephone key's lone first digit is turned into "+55" and that digit before the next key
// takes effect (`texto` changes then, with the caret at its end).
bool TeclaChavePix(int tipo, std::string& texto, char32_t tecla);

// The key left in its memo: the refusal's text, or nullopt with `chave` in upper case.
std::optional<std::string> ChecaChavePix(int tipo, std::string& chave);

// What the modality window hands its PIX key fields.
struct TContextoCamposChavePix {
    std::function<ui::Component*(std::string_view)> componente;  // the window's component by name
    std::function<int(std::string_view)> escolhido;              // a choice's position
    std::function<std::string(std::string_view)> linha;          // a column of the line
    std::function<void(std::string_view, const std::string&)> escreveLinha;
    std::function<bool()> linhaAberta;  // the line's query is open
    // The Banrisul key type's click (the account it locks).
    std::function<void(ui::Component*)> tipoChaveBanrisul;
};

class TCamposChavePix {
public:
    explicit TCamposChavePix(TContextoCamposChavePix contexto) : contexto_(std::move(contexto)) {}

    // A key-type choice changed: its memo's length, Itaú's key emptied, Banrisul's lock.
    void TipoChange(ui::Component* Sender);
    // A character typed into a key memo (Key 0 when it is dropped).
    void KeyPress(ui::Component* Sender, ui::Char& Key);
    // A key memo left: a refusal is shown and aborts; the key is kept in upper case.
    void Exit(ui::Component* Sender);

private:
    TContextoCamposChavePix contexto_;
};

}  // namespace modalidade

