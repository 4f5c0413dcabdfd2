#pragma once
// The item form's financial distribution as a class of its own: the item's shares over expense
// accounts and cost objects, what is left to distribute, each share added or changed through
// its editor and checked before it is stored, deleted with its trip expense freed, and the
// stored apportionment tables applied to the item. The queries, the grid and the page's
// controls stay on the item form, which hands them over with the item, the header, its save,
// the share editor and the invoice's warehouse check in TContextoDistribuicaoItem.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Types.h"

class TConsultasNotaItem;
class TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;
namespace db {
class DataSet;
class Field;
class Query;
class UpdateSQL;
}  // namespace db
namespace ui {
class Button;
class Component;
class DBCheckBox;
class DBEdit;
class DBGrid;
class Edit;
class Label;
class SpeedButton;
}  // namespace ui

// What the item form hands its financial distribution.
struct TContextoDistribuicaoItem {
    std::function<db::Query*()> item;  // the item row the form edits (set after it is made)
    db::Query* notaEntrada = nullptr;  // the invoice header
    std::function<void()> gravaItem;   // the item saved as it stands, and put back into edit
    // (warehouse, company, material): the warehouse's name; empty after its own refusal.
    std::function<std::string(std::int64_t, std::int64_t, std::int64_t)> validaAlmoxarifado;
    // The share editor, made with the form (after this class) and freed with it.
    std::function<TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo*()> editor;
    TConsultasNotaItem* consultas = nullptr;  // the reception warehouse's check
    double* valorUnitarioAntigo = nullptr;    // the form's unit cost as a share's post leaves it
    db::Query* Q_Objeto_Custo_Empenho = nullptr;
    db::UpdateSQL* UPD_Objeto_Custo_Empenho = nullptr;
    db::Query* Q_Total_Custo = nullptr;
    ui::DBEdit* DBEdit1 = nullptr;            // the material
    ui::SpeedButton* b_fornecedor = nullptr;  // its search
    ui::DBCheckBox* cbTipoAplicacao = nullptr;
    ui::Button* b_add_obj_custo_empenho = nullptr;
    ui::Button* b_modify_obj_custo_empenho = nullptr;
    ui::Button* b_exc_obj_custo_empenho = nullptr;
    ui::DBGrid* DBGridDistribuicao = nullptr;
    ui::Edit* Edit2 = nullptr;  // the apportionment table
    ui::Label* lblTabelaRateio = nullptr;
    ui::SpeedButton* SpeedButton1 = nullptr;
};

class TDistribuicaoItem {
public:
    explicit TDistribuicaoItem(TContextoDistribuicaoItem contexto);

    // The item's shares and what is left to distribute, read again.
    void AbreDistribuicao();
    void AbreTotalCusto();
    // "Adiciona" stores the item and refuses a share once nothing is left; "Modifica" stores
    // it too; "Exclui" frees the share's trip expense with it.
    void b_add_obj_custo_empenhoClick(ui::Component* Sender);
    void b_modify_obj_custo_empenhoClick(ui::Component* Sender);
    void b_exc_obj_custo_empenhoClick(ui::Component* Sender);
    void Q_Objeto_Custo_EmpenhoAfterOpen(db::DataSet* DataSet);
    // A new share proposes the whole balance.
    void Q_Objeto_Custo_EmpenhoAfterInsert(db::DataSet* DataSet);
    // The balance, the asset, the account and cost object, the fuel figures and the
    // maintenance order, in order.
    void Q_Objeto_Custo_EmpenhoBeforePost(db::DataSet* DataSet);
    // Q_VerificaOrdemServicoIndustrial opened: the maintenance orders of the invoice's purchase
    // orders (0: all of them, else that one).
    std::unique_ptr<db::Query> OrdensServicoIndustrial(std::int64_t ordem);
    void Q_Objeto_Custo_EmpenhoBeforeDelete(db::DataSet* DataSet);
    void Q_Total_CustoAfterOpen(db::DataSet* DataSet);
    // The item's material is of the fuel group and family of the invoice's company.
    bool MaterialFamiliaCombustivel();
    // The page shows the fuel columns for fuel when the category asks for the equipment, and
    // the service-order columns when the invoice asks for maintenance orders.
    void TabSheet2Show(ui::Component* Sender);
    // The stored apportionment tables: the search, the description and applying one.
    void SpeedButton1Click(ui::Component* Sender);
    void Edit2Exit(ui::Component* Sender);
    void Edit2KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void SpeedButton2Click(ui::Component* Sender);
    // The material and its search stay locked while the item has a share.
    void TravaMaterialDistribuido();

private:
    TContextoDistribuicaoItem c_;
    db::Field* Item(const char* nome) const;
    db::Field* Nota(const char* nome) const;
};
