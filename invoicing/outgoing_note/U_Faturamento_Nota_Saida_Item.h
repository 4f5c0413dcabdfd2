#pragma once
// TF_Faturamento_Nota_Saida_Item ("Detalhes Item"): a new item of an outgoing note, over the
// note editor's item rows, and the item's weighed boxes. The item rows' own rules (a new
// item's defaults, what completes it before it is written, the audit after) are this
// window's: it sets them on the editor's item query when it is made.
#include <cstdint>
#include <functional>
#include <string>

#include "invoicing/outgoing_note/U_Faturamento_Nota_Saida_Item.form.h"
#include "platform/db/DataSource.h"
#include "shell/forms/C_DetailGrid2.h"

struct TContextoNotaSaidaItem {
    db::DataSource* itens = nullptr;  // the editor's items; the current row is the new item
    db::DataSource* nota = nullptr;   // the list's notes; the current row is the note
    std::function<bool()> frig;       // the note's company's branch is exactly "FRIG"
    std::function<std::string()> calculo;  // the installation's invoicing method
    std::function<void(const std::string&)> auditoria;  // the editor keeps the last audit text
    std::function<void()> recalculaPeso;  // the editor's weights by box (invoicing method B)
};

class TF_Faturamento_Nota_Saida_Item : public TF_DetailGrid2, public TF_Faturamento_Nota_Saida_Item_Componentes {
    friend struct TF_Faturamento_Nota_Saida_Item_Componentes;

public:
    TF_Faturamento_Nota_Saida_Item(ui::Component* AOwner, TContextoNotaSaidaItem contexto);
    const char* ClassName() const override { return "TF_Faturamento_Nota_Saida_Item"; }
    static TF_Faturamento_Nota_Saida_Item* Exemplo(ui::Component* AOwner);

    // The running line value (display only: the editor's query values the stored item).
    void Valor_Total();
    // The boxes weighed against the item's quantity; a mismatch stops the action.
    void Verifica_Pesagens();

    void FormShow(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void B_NovoClick(ui::Component* Sender);
    void edProdutoExit(ui::Component* Sender);
    void edProdutoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void b_produtoClick(ui::Component* Sender);
    void CampoValorExit(ui::Component* Sender);
    void btnAdicionaClick(ui::Component* Sender);
    void btnModificaClick(ui::Component* Sender);
    void btnExcluiClick(ui::Component* Sender);

private:
    TContextoNotaSaidaItem contexto_;
    int altura_ = 0;
    db::DataSet* Item() const;
    db::DataSet* Nota() const;
    bool Frig() const;
    std::string Calculo() const;
    void AbreLotes();
    void PostaLotePendente();
    void ItemAfterInsert(db::DataSet* d);
    void ItemBeforePost(db::DataSet* d);
    void ItemAfterPost(db::DataSet* d);
    void LoteBeforePost(db::DataSet* d);
};

extern TF_Faturamento_Nota_Saida_Item* F_Faturamento_Nota_Saida_Item;
