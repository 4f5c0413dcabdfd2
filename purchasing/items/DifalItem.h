#pragma once
// The item form's DIFAL tab: the start and end states' shares of the ICMS differential and
// the poverty fund, worked out from the tab's rates over the item's ICMS base, and the item's
// DIFAL form (a return report's own, else the rules').
#include <cstdint>
#include <functional>
#include <string>

#include "platform/db/Query.h"
#include "purchasing/items/DifalItem.form.h"

// What the item form hands its DIFAL tab.
struct TContextoDifalItem {
    std::function<db::Query*()> item;          // the item row the form edits (set after it is made)
    db::Query* notaEntrada = nullptr;          // the invoice header
    db::DataSource* dsItem = nullptr;          // the item's data source, for the bound edits
    std::function<bool()> itemEmEdicao;        // the item row is being edited or inserted
    std::function<int()> solicitaBoletimOcorrencia;  // the invoice asks for a return report
    // 1 when the supplier has the injunction that takes ICMS out of the PIS/COFINS bases.
    std::function<int(std::int64_t)> liminarExclusaoIcmsBasePis;
    // The switchboard run again for the PIS/COFINS bases (and their values unless released).
    std::function<void()> recalculaBasePisCofins;
};

class TDifalItem : public TDifalItem_Componentes {
    friend struct TDifalItem_Componentes;

public:
    TDifalItem(ui::Component* dono, ui::TabSheet* pagina, TContextoDifalItem contexto);

    // The tab, only for a CFOP of an out-of-state purchase or an import (2xxx, 3xxx).
    void HabilitaAbaDifal();
    // The start and end states' shares and the poverty fund.
    void CalculaDifal();
    // The item's DIFAL form: a return report's own, else the rules'.
    std::string FormaCalculoDifalItem();

    void tbDifalShow(ui::Component* Sender);
    void btnCalculoDifalClick(ui::Component* Sender);
    void edtDifaValorCombatePobrezaExit(ui::Component* Sender);

private:
    TContextoDifalItem contexto_;
    ui::TabSheet* pagina_;
    db::Field* Item(const char* nome) const { return contexto_.item()->FieldByName(nome); }
    db::Field* Nota(const char* nome) const { return contexto_.notaEntrada->FieldByName(nome); }
    bool ItemEmEdicao() const { return contexto_.itemEmEdicao && contexto_.itemEmEdicao(); }
    // The PIS/COFINS base again when the supplier takes the ICMS out of it (the poverty fund
    // it deducts may have changed).
    void AtualizaBasePisCofinsDifal();
};
