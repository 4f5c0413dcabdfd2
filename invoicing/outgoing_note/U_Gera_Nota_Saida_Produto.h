#pragma once
// TF_Gera_Nota_Saida_Produto ("Detalhes do Produto"): the editor of one item of a
// hand-made outgoing invoice, over the note window's item query. The product code
// fills the rest from the load list's order items; saving marks the boxes whose
// weight the item took.
#include <cstdint>
#include <functional>

#include "invoicing/outgoing_note/U_Gera_Nota_Saida_Produto.form.h"
#include "shell/forms/C_DetailGrid2.h"

// What the note window hands its item editor.
struct TContextoGeraNotaSaidaProduto {
    db::DataSource* itens = nullptr;  // the note's items, the record edited
    std::int64_t romaneio = 0;
    bool distribuicao = false;  // one row per product on a distribution load list
    bool utilizaPauta = false;  // the list price (pauta) replaces the order's price
    // Marks the boxes the save weighed, inside the save's transaction.
    std::function<void()> marcaLotes;
};

class TF_Gera_Nota_Saida_Produto : public TF_DetailGrid2, public TF_Gera_Nota_Saida_Produto_Componentes {
    friend struct TF_Gera_Nota_Saida_Produto_Componentes;

public:
    TF_Gera_Nota_Saida_Produto(ui::Component* AOwner, TContextoGeraNotaSaidaProduto contexto);
    const char* ClassName() const override { return "TF_Gera_Nota_Saida_Produto"; }
    // The editor over no note, for the tests that open every window.
    static TF_Gera_Nota_Saida_Produto* Exemplo(ui::Component* AOwner);

    void Valor_Total();
    // Pieces of the product already in the load list's notes.
    double QuantidadeEmNotas();
    void MarcaLotesDistribuidos(bool exclusao);

    void FormShow(ui::Component* Sender);
    void B_SairClick(ui::Component* Sender);
    void DBEdit1Exit(ui::Component* Sender);
    void DBEdit1KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void b_produtoClick(ui::Component* Sender);

private:
    TContextoGeraNotaSaidaProduto contexto_;
    bool sair = false;
};

extern TF_Gera_Nota_Saida_Produto* F_Gera_Nota_Saida_Produto;
