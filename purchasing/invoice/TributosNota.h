#pragma once
// The invoice form's tax page as a class of its own: both grids (Q_Grid_Tributacao and
// Q_Outra_Tributacao, made here with their update objects and their row editors), the nature of
// operation's check by the states of the company and the counterpart, its search, "Processar"
// (the automatic lines made again from the items), the main lines' add and delete through their
// editor, the other taxes' add, change and delete through theirs, and the checks and
// regeneration around a posted other tax. The page's controls stay on the invoice form, which
// hands them over, with the header and what the steps ask of it, in TContextoTributosNota.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui/Types.h"
#include "shell/Variant.h"

class TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo;
class TF_Nota_Entrada_Detalhe_Tributacao_Novo;
namespace db {
class DataSet;
class DataSource;
class Field;
class Query;
class UpdateSQL;
}  // namespace db
namespace ui {
class ComboBox;
class Component;
class DBDateEdit;
class DBGrid;
class GridColumn;
class Label;
class MenuItem;
class PageControl;
class SpeedButton;
class TabSheet;
}  // namespace ui

// What the invoice form hands its tax page.
struct TContextoTributosNota {
    ui::Component* dono = nullptr;          // the owner of the grids' queries and the editors
    std::function<db::Query*()> cabecalho;  // the form's MainTable, on the invoice header
    // The form's MainTable put back on the list's header after an editor.
    std::function<void()> retomaCabecalho;
    std::function<bool()> emEdicao;  // the header is being edited or inserted
    std::function<void()> grava;     // the header saved (the form's Grava)
    // A row deleted the way the form deletes its rows (its ExcluiRegistro: asked, then deleted
    // in a transaction).
    std::function<void(db::Query*)> excluiRegistro;
    std::function<void(std::int64_t)> geraTributacaoItens;  // the automatic lines made from the items
    // (CFOP, tax type, taxation, company): the tax's remark.
    std::function<Variant(std::int64_t, std::int64_t, std::int64_t, std::int64_t)> observacaoImposto;
    std::function<void()> paginaMudou;     // the form's PageControl1Change
    bool* encontrouDivergencia = nullptr;  // the form's flag an automatic import reads
    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet* TabSheetImpostos = nullptr;
    ui::TabSheet* TabSheetItens = nullptr;
    ui::DBDateEdit* DBDateEdit1 = nullptr;  // the entry date
    ui::ComboBox* Edit1 = nullptr;          // the nature of operation
    ui::SpeedButton* SpeedButton1 = nullptr;
    ui::Label* Label32 = nullptr;
    ui::SpeedButton* b_gera_tributacao = nullptr;
    ui::SpeedButton* b_adiciona_tributacao = nullptr;
    ui::SpeedButton* b_exclui_tributacao = nullptr;
    ui::DBGrid* view_Tributacao = nullptr;
    ui::SpeedButton* b_add_tributacao = nullptr;
    ui::SpeedButton* b_modifica_tributacao = nullptr;
    ui::SpeedButton* b_del_tributacao = nullptr;
    ui::DBGrid* view_OutrosImpostos = nullptr;
    ui::MenuItem* MenuItem1 = nullptr;
    ui::MenuItem* MenuItem3 = nullptr;
};

class TTributosNota {
public:
    explicit TTributosNota(TContextoTributosNota contexto);

    db::Query* Q_Grid_Tributacao = nullptr;
    db::UpdateSQL* Upd_Grid_Tributacao = nullptr;
    db::DataSource* ds_grid_tributacao = nullptr;
    db::Query* Q_Outra_Tributacao = nullptr;
    db::UpdateSQL* Upd_Outra_Tributacao = nullptr;
    db::DataSource* ds_outra_tributacao = nullptr;
    // The row editors of the two grids, made once with the form.
    TF_Nota_Entrada_Detalhe_Tributacao_Novo* F_Nota_Entrada_Detalhe_Tributacao_Novo = nullptr;
    TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo* F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo = nullptr;
    // The natures of the invoice's tax lines into the combo (the first when it is empty).
    void CarregaNaturezas();
    void AbreOutraTributacao();
    // Both tax grids read again (nothing while the nature of operation is empty).
    void AtualizaTributacoes();
    void Edit1Exit(ui::Component* Sender);
    void Edit1KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void SpeedButton1Click(ui::Component* Sender);
    // "Processar": the automatic tax lines made again from the items.
    void b_gera_tributacaoClick(ui::Component* Sender);
    void b_exclui_tributacaoClick(ui::Component* Sender);
    // A typed main line (the nature first), an other tax added, changed or deleted: the
    // header is saved first so the editors work on a stored invoice.
    void b_adiciona_tributacaoClick(ui::Component* Sender);
    void b_add_tributacaoClick(ui::Component* Sender);
    void b_modifica_tributacaoClick(ui::Component* Sender);
    void b_del_tributacaoClick(ui::Component* Sender);
    void view_OutrosImpostosDblClick(ui::Component* Sender);
    void Q_Grid_TributacaoAfterInsert(db::DataSet* DataSet);
    void Q_Grid_TributacaoBeforePost(db::DataSet* DataSet);
    void view_TributacaoCellClick(ui::Component* Sender, ui::GridColumn* Column);
    void ds_grid_tributacaoDataChange();
    void Q_Outra_TributacaoAfterInsert(db::DataSet* DataSet);
    void Q_Outra_TributacaoBeforePost(db::DataSet* DataSet);
    void Q_Outra_TributacaoAfterPost(db::DataSet* DataSet);
    // The first refusal of an other tax before it is posted ("" when it passes); a withheld
    // tax is made not highlighted and the withholding code's key is taken on the way.
    std::string RecusaOutraTributacao(db::DataSet& row, bool exigeCodigoRetencao);
    // The company's country in the numbering the tax page compares (Brazil 55).
    int PaisEmpresaNota();

private:
    TContextoTributosNota c_;
    db::Field* Campo(const char* nome) const;
};
