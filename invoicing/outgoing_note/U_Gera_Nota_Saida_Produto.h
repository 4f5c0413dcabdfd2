#pragma once
// TF_Gera_Nota_Saida_Produto ("Detalhes do Produto"): the editor of one item of a
// hand-made outgoing invoice, over the note window's item query. The product code
// fills the rest from the load list's order items; saving marks the boxes whose
// weight the item took.
#include "platform/db/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_DetailGrid2.h"

class TF_Gera_Nota_Saida_Produto : public TF_DetailGrid2 {
public:
    explicit TF_Gera_Nota_Saida_Produto(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Gera_Nota_Saida_Produto"; }

    ui::Label* Label1;
    ui::DBEdit* DBEdit1;  // product code
    ui::SpeedButton* b_produto;
    ui::DBText* DBText1;  // description
    ui::Label* Label2;
    ui::DBEdit* DBEdit2;  // quantity
    ui::Label* Label3;
    ui::DBEdit* DBEdit3;  // unit price
    ui::Label* Label4;
    ui::DBEdit* DBEdit4;  // discount
    ui::Label* Label5;
    ui::DBText* DBText2;  // unit kind
    ui::Label* Label6;
    ui::DBText* DBText3;  // total

    db::Query* Q_Produto;
    db::Query* Q_ProdutoDistribuir;
    db::Query* Q_Produto_Nota;
    db::Query* Q_ValorPauta;

    void Valor_Total();
    // Pieces of the product already in the load list's notes.
    double QuantidadeEmNotas();
    void MarcaLotesDistribuidos(bool exclusao);

    void FormShow(ui::Component* Sender);
    void B_SairClick(ui::Component* Sender);
    void DBEdit1Exit(ui::Component* Sender);
    void b_produtoClick(ui::Component* Sender);

private:
    bool sair = false;
};

extern TF_Gera_Nota_Saida_Produto* F_Gera_Nota_Saida_Produto;
