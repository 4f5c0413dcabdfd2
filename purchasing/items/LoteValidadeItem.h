#pragma once
// The item form's batches and expiry dates: the batch page opened (the database makes an
// item's first batches), batches added from the material's products, edited in the grid and
// checked before they are stored, each post and delete written at once, and the batch total
// held against the item's stock quantity.
#include <cstdint>
#include <functional>

#include "purchasing/items/LoteValidadeItem.form.h"

// What the item form hands its batch tab.
struct TContextoLoteValidadeItem {
    std::function<db::Query*()> item;    // the item row the form edits (set after it is made)
    db::Query* notaEntrada = nullptr;    // the invoice header
    std::function<bool()> itemEmEdicao;  // the item row is being edited or inserted
    std::function<void()> gravaItem;     // the item saved as it stands, back in edit
    // The form's "a batch is being added" flag, which the invoice's item check reads too.
    bool* clickAdiciona = nullptr;
};

class TLoteValidadeItem : public TLoteValidadeItem_Componentes {
    friend struct TLoteValidadeItem_Componentes;

public:
    TLoteValidadeItem(ui::Component* dono, ui::WinControl* pagina, TContextoLoteValidadeItem contexto);

    // The page shown (the form stored a new item first): the batches of a batch-controlled
    // item of an invoice that moves its own, made by the database for an item without any.
    void PaginaMostrada();
    // A new item was just stored: the grid may append batches.
    void ItemGravado() { Q_LoteValidade->SetTag(1); }
    // The batch queries read again for the item.
    void AbreLotes();
    void ReabreTotalLote();
    // The item's batch total in the stock unit (the total's query read again for that item).
    double TotalDoItem(std::int64_t sequencialItem);
    // How many (material product, single-unit product in the material's unit) pairs exist.
    double QuantidadeProdutosMaterial();

    void b_AdicionaLoteClick(ui::Component* Sender);
    void b_ModificaLoteClick(ui::Component* Sender);
    void b_ExcluiLoteClick(ui::Component* Sender);
    void Adiciona2Click(ui::Component* Sender);
    void Exclui2Click(ui::Component* Sender);
    void DBGrid2ColExit(ui::Component* Sender, ui::GridColumn* Column);
    void Q_TotalLoteAfterOpen(db::DataSet* DataSet);
    void Q_LoteValidadeAfterOpen(db::DataSet* DataSet);
    void Q_LoteValidadeBeforeInsert(db::DataSet* DataSet);
    void Q_LoteValidadeBeforePost(db::DataSet* DataSet);
    void Q_LoteValidadeAfterPost(db::DataSet* DataSet);
    void Q_LoteValidadeAfterDelete(db::DataSet* DataSet);

private:
    TContextoLoteValidadeItem contexto_;
    db::Field* Item(const char* nome) const { return contexto_.item()->FieldByName(nome); }
    db::Field* Nota(const char* nome) const { return contexto_.notaEntrada->FieldByName(nome); }
    bool ItemEmEdicao() const { return contexto_.itemEmEdicao && contexto_.itemEmEdicao(); }
    bool& ClickAdiciona() { return *contexto_.clickAdiciona; }
    // A refused batch: the message, the grid on the column to correct, a silent abort.
    [[noreturn]] void RecusaLote(const char* texto, int coluna);
};
