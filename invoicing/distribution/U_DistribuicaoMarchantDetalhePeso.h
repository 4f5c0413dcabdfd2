#pragma once
// TF_DistribuicaoMarchantDetalhePeso ("Detalhes Distribuição"): one item of a marchant's
// distribution by weight, edited on the item query of TF_DistribuicaoMarchantPeso.
// Leaving the quantity fills the weight from the chosen average once some weight of
// the product is distributed in the order.
#include <string>

#include "platform/db/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_DetailGrid2.h"

class TF_DistribuicaoMarchantPeso;

class TF_DistribuicaoMarchantDetalhePeso : public TF_DetailGrid2 {
public:
    explicit TF_DistribuicaoMarchantDetalhePeso(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_DistribuicaoMarchantDetalhePeso"; }

    TF_DistribuicaoMarchantPeso* Janela = nullptr;

    db::Query* Q_Produto;
    db::Query* Q_valida_distribuicao;
    ui::Label* Label1;
    ui::DBEdit* DBEdit1;
    ui::Button* b_produto;
    ui::DBText* DBText1;
    ui::Label* Label2;
    ui::DBEdit* DBEdit2;
    ui::Label* Label3;
    ui::DBEdit* DBEdit3;
    ui::Label* Label4;
    ui::DBEdit* DBEdit4;

    void FormCreate(ui::Component* Sender);
    void FormShow(ui::Component* Sender);
    void b_produtoClick(ui::Component* Sender);
    void DBEdit1KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void DBEdit1Exit(ui::Component* Sender);
    void DBEdit2Exit(ui::Component* Sender);
    void DBEdit3KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);

private:
    void LeDisponivel(const std::string& codigo);
    double Disponivel() const;
    // The item's weight from the average the window's radio group names.
    void CalculaPeso();
};

extern TF_DistribuicaoMarchantDetalhePeso* F_DistribuicaoMarchantDetalhePeso;
