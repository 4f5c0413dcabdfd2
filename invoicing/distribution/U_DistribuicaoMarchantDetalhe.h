#pragma once
// TF_DistribuicaoMarchantDetalhe ("Detalhes Distribuição"): one item of a marchant's
// distribution by piece. It has no data of its own: its edits are bound to the item
// query of TF_DistribuicaoMarchant, whose current row it edits as a record editor.
#include <string>

#include "platform/db/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_DetailGrid2.h"

class TF_DistribuicaoMarchant;

class TF_DistribuicaoMarchantDetalhe : public TF_DetailGrid2 {
public:
    explicit TF_DistribuicaoMarchantDetalhe(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_DistribuicaoMarchantDetalhe"; }

    // The window whose item row is edited (set by the window when it creates the dialog).
    TF_DistribuicaoMarchant* Janela = nullptr;

    db::Query* Q_Produto;
    ui::Label* Label1;
    ui::DBEdit* DBEdit1;
    ui::Button* b_produto;
    ui::DBText* DBText1;
    ui::Label* Label2;
    ui::DBEdit* DBEdit2;
    ui::Label* Label3;
    ui::DBEdit* DBEdit3;

    void FormCreate(ui::Component* Sender);
    void FormShow(ui::Component* Sender);
    void b_produtoClick(ui::Component* Sender);
    void DBEdit1KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void DBEdit1Exit(ui::Component* Sender);
    void DBEdit2Exit(ui::Component* Sender);
    void DBEdit3KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);

private:
    // The availability of one product code for the window's order.
    void LeDisponivel(const std::string& codigo);
    double Disponivel() const;
};

extern TF_DistribuicaoMarchantDetalhe* F_DistribuicaoMarchantDetalhe;
