#pragma once
// The asset data typed into a purchase item, as a class of its own: an existing asset of the
// company copied in, the category, brand and model, the cost object and place, the person
// responsible and the asset it is aggregated to, each with its search (F3 in the edit clicks
// it); the descriptions show beside the codes. The edits, buttons and labels stay on the item
// form's asset tab, which hands them over with the item and the header in
// TContextoDadosBemItem.
#include <functional>

#include "platform/ui/Types.h"

namespace db {
class Field;
class Query;
}  // namespace db
namespace ui {
class Component;
class DBEdit;
class Label;
class SpeedButton;
}  // namespace ui

// What the item form hands its asset data.
struct TContextoDadosBemItem {
    std::function<db::Query*()> item;    // the item row the form edits (set after it is made)
    db::Query* notaEntrada = nullptr;    // the invoice header
    std::function<bool()> itemEmEdicao;  // the item row is being edited or inserted
    // The category's exit (its depreciation rule is the asset tab's, PatrimonioItem.cpp).
    std::function<void()> saiCategoria;
    ui::DBEdit* DBEdit29 = nullptr;  // an existing asset
    ui::SpeedButton* SpeedButton8 = nullptr;
    ui::DBEdit* DBEdit22 = nullptr;  // the category
    ui::SpeedButton* SpeedButton3 = nullptr;
    ui::DBEdit* DBEdit25 = nullptr;  // the brand
    ui::SpeedButton* B_Marca = nullptr;
    ui::DBEdit* DBEdit24 = nullptr;  // the model
    ui::SpeedButton* SpeedButton4 = nullptr;
    ui::DBEdit* DBEdit23 = nullptr;  // the cost object
    ui::SpeedButton* SpeedButton7 = nullptr;
    ui::DBEdit* DBEdit28 = nullptr;  // the place
    ui::SpeedButton* SpeedButton5 = nullptr;
    ui::DBEdit* DBEdit33 = nullptr;  // the person responsible
    ui::SpeedButton* SpeedButton6 = nullptr;
    ui::DBEdit* DBEdit35 = nullptr;  // the asset it is aggregated to
    ui::Label* lblDescCategoria = nullptr;
    ui::Label* lblDescMarcaBem = nullptr;
    ui::Label* lblDescModeloBem = nullptr;
    ui::Label* lblDescObjetoCustoBem = nullptr;
    ui::Label* lblDescLocalBem = nullptr;
    ui::Label* lblDescAgregadoBem = nullptr;
};

class TDadosBemItem {
public:
    explicit TDadosBemItem(TContextoDadosBemItem contexto);

    void SpeedButton8Click(ui::Component* Sender);
    void DBEdit29Exit(ui::Component* Sender);
    void SpeedButton3Click(ui::Component* Sender);
    void B_MarcaClick(ui::Component* Sender);
    void DBEdit25Exit(ui::Component* Sender);
    void SpeedButton4Click(ui::Component* Sender);
    void DBEdit24Exit(ui::Component* Sender);
    void SpeedButton7Click(ui::Component* Sender);
    void DBEdit23Exit(ui::Component* Sender);
    void SpeedButton5Click(ui::Component* Sender);
    void DBEdit28Exit(ui::Component* Sender);
    void SpeedButton6Click(ui::Component* Sender);
    void SpeedButton9Click(ui::Component* Sender);
    void DBEdit35Exit(ui::Component* Sender);
    void DadosBemKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    // On opening: the descriptions of the asset data the item holds.
    void MostraDadosBem();

private:
    TContextoDadosBemItem c_;
    db::Query* MainTable() const { return c_.item ? c_.item() : nullptr; }
    db::Field* Item(const char* nome) const;
    db::Field* Nota(const char* nome) const;
    bool ItemEmEdicao() const { return c_.itemEmEdicao && c_.itemEmEdicao(); }
};
