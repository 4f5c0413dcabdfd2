#pragma once
// The item's outgoing storage remittance as a class of its own: the notes it may settle
// offered, and the typed number checked against them and kept with the note's key. The edit
// and its button stay on the item form, which hands them over with the item and the header.
#include <functional>

#include "platform/ui/Types.h"

namespace db {
class Field;
class Query;
}  // namespace db
namespace ui {
class Component;
class DBEdit;
class SpeedButton;
}  // namespace ui

// What the item form hands its storage remittance.
struct TContextoRemessaItem {
    std::function<db::Query*()> item;    // the item row the form edits (set after it is made)
    db::Query* notaEntrada = nullptr;    // the invoice header
    std::function<bool()> itemEmEdicao;  // the item row is being edited or inserted
    ui::DBEdit* edtNotaRemessa = nullptr;
    ui::SpeedButton* btnNotaRemessa = nullptr;
};

class TRemessaItem {
public:
    explicit TRemessaItem(TContextoRemessaItem contexto);

    void btnNotaRemessaClick(ui::Component* Sender);
    // An empty number clears the note's key; one that is no qualifying note is said and refused.
    void edtNotaRemessaExit(ui::Component* Sender);
    void edtNotaRemessaKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);

private:
    TContextoRemessaItem c_;
    db::Field* Item(const char* nome) const;
    db::Field* Nota(const char* nome) const;
    bool ItemEmEdicao() const { return c_.itemEmEdicao && c_.itemEmEdicao(); }
};
