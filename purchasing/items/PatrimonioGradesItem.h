#pragma once
// The item form's asset-tab grids as a class of their own: the serial and plate numbers of
// the item's assets (a row per unit, made by the item's storing), its CIAP instalments by month
// (their values typed only on an operation 'T' of an open invoice), and the item's asset
// locations by cost object, each row written at once. The queries, update objects, pages and
// grids stay on the item form, which hands them over with the item, the header and its saves
// in TContextoPatrimonioGradesItem.
#include <functional>
#include <string>

namespace db {
class DataSet;
class Field;
class Query;
class UpdateSQL;
}  // namespace db
namespace ui {
class Component;
class GridColumn;
class GridTableView;
class PageControl;
class TabSheet;
}  // namespace ui

// What the item form hands its asset-tab grids.
struct TContextoPatrimonioGradesItem {
    std::function<db::Query*()> item;    // the item row the form edits (set after it is made)
    db::Query* notaEntrada = nullptr;    // the invoice header
    std::function<bool()> itemEmEdicao;  // the item row is being edited or inserted
    std::function<void()> gravaItem;     // the item saved as it stands, and put back into edit
    // The item stored for the asset tab (its CIAP unit value checked first).
    std::function<void()> gravaItemPatrimonio;
    // The company's asset-control operation ('A', 'R', 'T', ...).
    std::function<std::string()> operacaoPatrimonial;
    db::Query* Q_SeriePlaca = nullptr;
    db::UpdateSQL* UPD_SeriePlaca = nullptr;
    db::Query* Q_CiapBem = nullptr;
    db::UpdateSQL* upd_CiapBem = nullptr;
    db::Query* Q_Localizacao_Bem = nullptr;
    db::UpdateSQL* Upd_Localizacao_Bem = nullptr;
    ui::PageControl* pcPatrimonio = nullptr;
    ui::TabSheet* tsSeriePlaca = nullptr;
    ui::TabSheet* tsCiap = nullptr;
    ui::TabSheet* tsLocalizacao = nullptr;
    ui::GridTableView* dbgSeriePlaca = nullptr;
    ui::GridColumn* cxgCiapVALOR = nullptr;
    ui::GridTableView* cxGrid1 = nullptr;  // the locations
};

class TPatrimonioGradesItem {
public:
    explicit TPatrimonioGradesItem(TContextoPatrimonioGradesItem contexto);

    // The sub-page shown reads its rows; an item without asset units is stored to make them.
    void pcPatrimonioChange(ui::Component* Sender);
    void AbreSeriePlaca();
    void AbreCiapBem();
    void AbreLocalizacoes();
    // Units are neither added nor removed in the serial grid.
    void Q_SeriePlacaBeforeInsert(db::DataSet* DataSet);
    void Q_SeriePlacaBeforePost(db::DataSet* DataSet);
    void Q_SeriePlacaAfterPost(db::DataSet* DataSet);
    void Q_CiapBemAfterPost(db::DataSet* DataSet);
    void b_AdicionaHistoricoClick(ui::Component* Sender);
    void b_ExcluiHistoricoClick(ui::Component* Sender);
    void Q_Localizacao_BemAfterInsert(db::DataSet* DataSet);
    void Q_Localizacao_BemAfterPost(db::DataSet* DataSet);
    void cxGrid1DBTableView1CODIGO_OBJETO_CUSTOPropertiesButtonClick(ui::GridColumn* Column);
    void cxGrid1DBTableView1CODIGO_OBJETO_CUSTOPropertiesValidate(ui::GridColumn* Column, std::string& valor,
                                                                  std::string& erro, bool& falha);
    // The locations' total against the item's purchase quantity (said, not refused).
    void VerificaQuantidadeLocalizacoes();
    // The locations' quantity as last summed (here, or by the asset spread's confirmation).
    double qtde_objeto = 0;

private:
    TContextoPatrimonioGradesItem c_;
    db::Field* Item(const char* nome) const;
    db::Field* Nota(const char* nome) const;
    bool ItemEmEdicao() const { return c_.itemEmEdicao && c_.itemEmEdicao(); }
    // A location's cost object typed or chosen, with its description when it is active.
    void ObjetoCustoLocalizacao(const std::string& codigo);
};
