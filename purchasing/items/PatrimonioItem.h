#pragma once
// A purchase item's fixed assets as a class of their own: the CIAP switch, credit and
// instalments, their check before the item is stored, the assets a new item becomes, the first
// asset kept in step with a changed item, the item's assets spread over the cost objects of its
// locations, the category's depreciation rule. The controls stay on the item form's asset tab,
// which hands them over, with the item, the header, its save and the company's asset control,
// in TContextoPatrimonioItem.
#include <functional>
#include <string>

class TConsultasNotaItem;
class TPatrimonioGradesItem;
namespace db {
class Field;
class Query;
}  // namespace db
namespace ui {
class Button;
class Component;
class DBCheckBox;
class DBComboBox;
class DBEdit;
class Edit;
class GridColumn;
class GridTableView;
class Label;
class TabSheet;
}  // namespace ui

// What the item form hands its fixed assets.
struct TContextoPatrimonioItem {
    std::function<db::Query*()> item;                  // the item row the form edits (set after it is made)
    db::Query* notaEntrada = nullptr;                  // the invoice header
    std::function<bool()> itemEmEdicao;                // the item row is being edited or inserted
    std::function<void()> gravaItem;                   // the item saved as it stands, and put back into edit
    std::function<int()> controlePatrimonial;          // the category controls assets (1)
    std::function<std::string()> operacaoPatrimonial;  // and with which operation ('A', 'R', 'T', ...)
    // The unit value, quantity and unit cost are as they were when the item was read.
    std::function<bool()> valoresDoItemIguais;
    TPatrimonioGradesItem* grades = nullptr;  // the asset tab's grids (its CIAP instalments)
    TConsultasNotaItem* consultas = nullptr;  // the asset lookup and the CIAP removal
    ui::DBEdit* DBEdit21 = nullptr;           // the asset's description
    ui::DBEdit* DBEdit22 = nullptr;           // its category
    ui::DBEdit* DBEdit24 = nullptr;           // its model
    ui::DBEdit* DBEdit25 = nullptr;           // its brand
    ui::DBEdit* DBEdit27 = nullptr;           // the useful life
    ui::DBEdit* DBEdit31 = nullptr;           // the depreciation rate
    ui::DBEdit* DBEdit34 = nullptr;           // the first asset code
    ui::Label* lblDescCategoria = nullptr;
    ui::TabSheet* TabSheet4 = nullptr;  // the depreciation page
    ui::DBCheckBox* cbGerarCIAP = nullptr;
    ui::Label* lbValorCredito = nullptr;
    ui::DBEdit* DBValorCredito = nullptr;
    ui::Button* bGerarParcelas = nullptr;
    ui::Label* lblNumeroParcela = nullptr;
    ui::DBComboBox* cbNumeroParcela = nullptr;
    ui::Label* lblValorParcela = nullptr;
    ui::Edit* edtValorParcela = nullptr;
    ui::Label* lblValorOriginalCiap = nullptr;
    ui::DBEdit* dbeValorOriginalCiap = nullptr;
    ui::GridTableView* cxgCiap = nullptr;
    ui::GridColumn* cxgCiapVALOR = nullptr;
    db::Query* Q_CiapBem = nullptr;
};

class TPatrimonioItem {
public:
    explicit TPatrimonioItem(TContextoPatrimonioItem contexto);

    // The asset steps of a post, only for a category that controls assets with operation 'A'
    // or 'T': the CIAP instalments checked against the credit, the assets of a new item made,
    // a changed item's first asset updated.
    bool validaSomaParcelaCIAPBem();
    bool GerarBem();
    void atualizaDadosBemPatrimonio();
    // The item stored at once for the asset tab; a CIAP unit ICMS not below the unit price
    // is refused first. The flag changes nothing.
    void GravaItemPatrimonio(bool Grava = true);
    // The item's assets spread over the cost objects of its locations, in order.
    void DistribuiBensPorLocalizacao();
    // Before the spread: locations that do not add up to the purchase quantity are asked
    // about (Yes goes on); false when the user stops.
    bool ConfirmaQuantidadeLocalizacoes();
    void cbGerarCIAPClick(ui::Component* Sender);
    void DBValorCreditoExit(ui::Component* Sender);
    void cbNumeroParcelaChange(ui::Component* Sender);
    void bGerarParcelasClick(ui::Component* Sender);
    void DBEdit34Exit(ui::Component* Sender);
    // The asset category: its depreciation rule (a rate of its own fixes rate and life).
    void DBEdit22Exit(ui::Component* Sender);
    // A typed rate gives the useful life (100 / rate, 0 for no rate).
    void DBEdit31Exit(ui::Component* Sender);
    // The depreciation base: the unit cost less the CIAP credit, again when a value it rests on
    // changed or it is empty.
    void Base_Depreciacao_Bem();

    // The first asset code typed (or the one the post made), the CIAP credit as read and as
    // typed, and whether the next post checks the instalments against the credit.
    std::string codBemNew;
    double valorBaseCiapOld = 0, valorBaseCiapNew = 0;
    bool validaBaseCiap = false;

private:
    TContextoPatrimonioItem c_;
    db::Field* Item(const char* nome) const;
    db::Field* Nota(const char* nome) const;
    bool ItemEmEdicao() const { return c_.itemEmEdicao && c_.itemEmEdicao(); }
};
