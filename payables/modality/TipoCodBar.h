#pragma once
// The barcode-type fields of the modality window's boleto pages: the type's description
// beside its edit, F3 and the search over the supplier bank's types. The type owns the field
// layouts the boleto grid shows, so each change of type rebuilds the grid. The fields stay on
// the window, which hands them over with the line in TContextoCamposTipoCodBar.
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/ui/Types.h"
#include "shell/Variant.h"

namespace db {
class Query;
}  // namespace db
namespace ui {
class Component;
class Control;
}  // namespace ui

namespace modalidade {

class TAlvoRegras;

// What the modality window hands its barcode-type fields.
struct TContextoCamposTipoCodBar {
    // The window as the rules see it: the line, the labels, focus, enables and the boleto grid.
    TAlvoRegras* janela = nullptr;
    std::function<db::Query*()> linhas;                       // the window's MainTable, on the line
    std::function<ui::Control*(std::string_view)> controle;  // the window's control by name
    // The module's word search over a statement, answering its `resultado`th column.
    std::function<Variant(const std::string&, int)> pesquisa;
};

class TCamposTipoCodBar {
public:
    explicit TCamposTipoCodBar(TContextoCamposTipoCodBar contexto) : contexto_(std::move(contexto)) {}

    // A type edit left: the type's description into its label, the grid rebuilt.
    void Exit(ui::Component* Sender);
    // F3 on a type edit: its search, where the page lets it.
    void KeyDown(ui::Component* Sender, ui::Word& Key);
    // A type search: the supplier bank's types, the one chosen written into the line.
    void PesquisaClick(ui::Component* Sender);

private:
    TContextoCamposTipoCodBar contexto_;
};

}  // namespace modalidade
