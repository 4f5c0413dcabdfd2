#pragma once
// The item form's import and remark controls as a class of their own: the IVA situation's
// search, the ICMS of the supplier's document printed in the fiscal books' remark, the
// import intermediary with its way of transport, the clearance state and the exporter. The
// controls stay where the item form lays them out; the form hands them over, with the item
// and what the handlers ask of it, in TContextoIvaIntermediarioItem.
#include <functional>
#include <string>

#include "platform/ui/Types.h"

namespace db {
class Field;
class Query;
}  // namespace db
namespace ui {
class Component;
class Control;
class DBCheckBox;
class DBEdit;
class DBRadioGroup;
class Label;
class SpeedButton;
}  // namespace ui

// What the item form hands its import and remark controls.
struct TContextoIvaIntermediarioItem {
    std::function<db::Query*()> item;     // the item row the form edits (set after it is made)
    std::function<bool()> itemEmEdicao;   // the item row is being edited or inserted
    std::function<bool()> formVisivel;    // the form is on the screen (a box's click while loading is not the clerk's)
    // The IVA situation chosen: the form's own exit of DBEditRubro.
    std::function<void()> saiRubro;
    // The IVA tab.
    ui::DBEdit* DBEditRubro = nullptr;
    ui::SpeedButton* B_Rubro = nullptr;
    // The remark's box, its situation and the edits it opens.
    ui::DBCheckBox* dbCheckImprimeObsLivros = nullptr;
    ui::DBEdit* DBEditCSTOBS = nullptr;
    ui::SpeedButton* b_cst_obsicms = nullptr;
    ui::Label* DBText20ObsCst = nullptr;
    ui::DBEdit* DBEditObsAliq = nullptr;
    ui::DBEdit* DBEditObsAliqRed = nullptr;
    ui::DBEdit* DBEditObsBase = nullptr;
    ui::DBEdit* DBEditObsValor = nullptr;
    // The CFOP's search button: the remark situation's F3 follows it.
    ui::SpeedButton* b_cfop = nullptr;
    // The import page.
    ui::DBRadioGroup* rgTipoIntermediador = nullptr;
    ui::Label* lbIntermediador = nullptr;
    ui::DBEdit* DBIntermediador = nullptr;
    ui::SpeedButton* b_Intermediador = nullptr;
    ui::Label* DBTxtIntermediador = nullptr;
    ui::DBRadioGroup* rgViaTransporteIntermediador = nullptr;
    ui::Label* lbValorAdicionalRenovacao = nullptr;
    ui::DBEdit* DBEValorAdicionalRenovacao = nullptr;
    ui::DBEdit* DBEdit66 = nullptr;  // the clearance state
    ui::SpeedButton* B_UF_Desembaracao = nullptr;
    ui::Label* txtUFDesembaraco = nullptr;
    ui::DBEdit* DBEdtExportador = nullptr;
    ui::SpeedButton* B_exportador = nullptr;
    ui::Label* txtExportador = nullptr;
};

class TIvaIntermediarioItem {
public:
    explicit TIvaIntermediarioItem(TContextoIvaIntermediarioItem contexto);

    // The IVA situation's search ("Rubro").
    void B_RubroClick(ui::Component* Sender);
    void DBEditRubroKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);

    // The ICMS printed in the fiscal books' remark: the box opens or closes its fields.
    void HabilitaObsLivrosICMS(bool habilita);
    // On opening: the remark's fields as the item's box says, with the situation's description.
    void MostraObsLivros();
    void dbCheckImprimeObsLivrosClick(ui::Component* Sender);
    void b_cst_obsicmsClick(ui::Component* Sender);
    void DBEditCSTOBSExit(ui::Component* Sender);
    void DBEditCSTOBSKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);

    // The import intermediary: shown for an import on account and order or by order; the
    // maritime surcharge only for sea transport.
    void MostraIntermediador(bool visivel);
    void rgTipoIntermediadorClick(ui::Component* Sender);
    void rgViaTransporteIntermediadorClick(ui::Component* Sender);
    void DBIntermediadorExit(ui::Component* Sender);
    void b_IntermediadorClick(ui::Component* Sender);
    void DBIntermediadorKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);

    // The clearance state (never abroad) and the exporter among the active suppliers.
    void B_UF_DesembaracaoClick(ui::Component* Sender);
    void DBEdit66Exit(ui::Component* Sender);
    void DBEdit66KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void B_exportadorClick(ui::Component* Sender);
    void DBEdtExportadorExit(ui::Component* Sender);
    void DBEdtExportadorKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    // The stored intermediary's, exporter's and clearance state's names on their labels.
    void MostraNomesImportacao();

private:
    TContextoIvaIntermediarioItem c_;
    db::Query* MainTable() const { return c_.item ? c_.item() : nullptr; }
    db::Field* Item(const char* nome) const;
    bool ItemEmEdicao() const { return c_.itemEmEdicao && c_.itemEmEdicao(); }
    // The description of the remark's ICMS situation, as stored; empty when there is none.
    std::string DescricaoCstObs();
    // The remark's fields open or closed, without touching the item.
    void AbreCamposObsLivros(bool habilita);
};
