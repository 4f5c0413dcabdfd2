#pragma once
// The item form's social-security retentions ("Previdência"): the REINF tax type and service
// classification, the principal and additional retentions (worked out by the item package's
// procedure unless released) and their suspension processes, with the totals.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/db/Query.h"
#include "purchasing/items/RetencoesItem.form.h"

// What the item form hands its retentions tab.
struct TContextoRetencoesItem {
    std::function<db::Query*()> item;        // the item row the form edits (set after it is made)
    db::Query* notaEntrada = nullptr;        // the invoice header
    db::DataSource* dsItem = nullptr;        // the item's data source, for the bound edits
    std::function<bool()> itemEmEdicao;      // the item row is being edited or inserted
    std::function<bool()> naoConsideraDesconto;  // the ICMS tab's "discount left out" box
    std::function<void()> gravaItem;         // the item saved as it stands, back in edit
};

class TRetencoesItem : public TRetencoesItem_Componentes {
    friend struct TRetencoesItem_Componentes;

public:
    TRetencoesItem(ui::Component* dono, ui::WinControl* pagina, TContextoRetencoesItem contexto);

    // The form's showing: the totals, the principal tab, the edits as the box says and the
    // two descriptions.
    void MostraItem();
    // The procedure's principal and additional retentions, unless released, and the totals.
    void CalculaRetencoesPrevidencia();
    void TotalizaRetencoesPrevidencia();
    // The tab's controls typed into only while the item has a retention.
    void HabilitaPrevidencia(bool Ativo);
    // The processes (Tipo 0 principal, 1 additional) that left part of the retention
    // unwithheld: the item is saved, their window shown, their total kept in Campo.
    void InformaProcessosPrevidencia(int Tipo, const char* Campo, std::int64_t CodigoEmpresa,
                                     std::int64_t SequencialItemEntrada);
    static std::string TipoProcessoPrevidencia(int Tipo);

    void chkPossuiContribuicaoClick(ui::Component* Sender);
    void chkLiberaRetencaoPrincipalClick(ui::Component* Sender);
    void chkLiberaRetencaoAdicionalClick(ui::Component* Sender);
    void btnTipoImpostoClick(ui::Component* Sender);
    void edtTipoImpostoExit(ui::Component* Sender);
    void edtTipoImpostoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void btnTipoServicoClick(ui::Component* Sender);
    void edtTipoServicoExit(ui::Component* Sender);
    void edtTipoServicoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void lblPrevProcessoPrincipalClick(ui::Component* Sender);
    void lblPrevProcessoAdicionalClick(ui::Component* Sender);
    void tbPrevidenciaShow(ui::Component* Sender);
    void edtPrevBaseCalculoExit(ui::Component* Sender);
    void edtPrincipalAliqExit(ui::Component* Sender);
    void edtPrincipalRetApuradaExit(ui::Component* Sender);
    void edtAdicionalApuradaExit(ui::Component* Sender);

private:
    TContextoRetencoesItem contexto_;
    ui::Component* dono_;
    db::Query* Tabela() const { return contexto_.item ? contexto_.item() : nullptr; }
    db::Field* Item(const char* nome) const { return Tabela()->FieldByName(nome); }
    db::Field* Nota(const char* nome) const { return contexto_.notaEntrada->FieldByName(nome); }
    bool ItemEmEdicao() const { return contexto_.itemEmEdicao && contexto_.itemEmEdicao(); }
    // The item's tax type with its rates, when the invoice's category may take it; null if not.
    std::unique_ptr<db::Query> TipoImpostoPrevidencia();
    // The tax type's and the service's descriptions the tab shows.
    void MostraTipoImposto();
    void MostraTipoServico();
    void LiberaAliquotasPrevidencia(bool livres);
    void LiberaRetencao(ui::DBCheckBox* caixa, ui::DBEdit* valor);
};
