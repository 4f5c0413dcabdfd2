#pragma once
// The item form's import additions as a class of their own: the item's additions listed on
// their page, each added, changed and deleted through its editor, and the checks before one is
// stored. The query, its update object and the page's buttons stay on the item form, which
// hands them over with the item and its save in TContextoAdicaoItem.
#include <functional>

class TF_NotaEntradaDetalheItemAdicao_Novo;
namespace db {
class DataSet;
class Field;
class Query;
class UpdateSQL;
}  // namespace db
namespace ui {
class Component;
class SpeedButton;
}  // namespace ui

// What the item form hands its import additions.
struct TContextoAdicaoItem {
    std::function<db::Query*()> item;    // the item row the form edits (set after it is made)
    std::function<bool()> itemEmEdicao;  // the item row is being edited or inserted
    std::function<void()> gravaItem;     // the item saved as it stands, and put back into edit
    // The addition editor, made with the form (after this class) and freed with it.
    std::function<TF_NotaEntradaDetalheItemAdicao_Novo*()> editor;
    db::Query* Q_Adicao = nullptr;
    db::UpdateSQL* Upd_Adiciao = nullptr;
    ui::SpeedButton* SpeedButton12 = nullptr;  // "Adiciona"
    ui::SpeedButton* SpeedButton13 = nullptr;  // "Modifica"
    ui::SpeedButton* SpeedButton14 = nullptr;  // "Exclui"
};

class TAdicaoItem {
public:
    explicit TAdicaoItem(TContextoAdicaoItem contexto);

    void AbreAdicoes();
    // "Adiciona" stores the item first (the addition hangs on it), then opens the editor.
    void SpeedButton12Click(ui::Component* Sender);
    void SpeedButton13Click(ui::Component* Sender);
    void SpeedButton14Click(ui::Component* Sender);
    void cxGrid2DBTableView1DblClick(ui::Component* Sender);
    void Q_AdicaoAfterOpen(db::DataSet* DataSet);
    void Q_AdicaoAfterInsert(db::DataSet* DataSet);
    // A number first, then a maker; each missing one is said and the post refused.
    void Q_AdicaoBeforePost(db::DataSet* DataSet);

private:
    TContextoAdicaoItem c_;
    db::Field* Item(const char* nome) const;
    bool ItemEmEdicao() const { return c_.itemEmEdicao && c_.itemEmEdicao(); }
};
