#pragma once
// TF_DistribuicaoMarchantDetalhe ("Detalhes Distribuição"): one item of a marchant's
// distribution, in the mode of the distribution window that opens it (by weight it is
// TF_DistribuicaoMarchantDetalhePeso). It has no data of its own: its edits are bound to
// the window's item query, whose current row it edits as a record editor. By piece a
// modified item keeps its own quantity available; by weight leaving the quantity fills
// the weight from the chosen average once some weight of the product is distributed.
// Each mode has its own form and query files; the class declares the members of both.
#include <string>

#include "invoicing/distribution/DistribuicaoComum.h"
#include "invoicing/distribution/U_DistribuicaoMarchantDetalhe.form.h"
#include "invoicing/distribution/U_DistribuicaoMarchantDetalhePeso.form.h"
#include "shell/forms/C_DetailGrid2.h"

class TF_DistribuicaoMarchant;

class TF_DistribuicaoMarchantDetalhe : public TF_DetailGrid2,
                                       public TF_DistribuicaoMarchantDetalhe_Componentes,
                                       public TF_DistribuicaoMarchantDetalhePeso_Componentes {
    friend struct TF_DistribuicaoMarchantDetalhe_Componentes;
    friend struct TF_DistribuicaoMarchantDetalhePeso_Componentes;

public:
    // By piece, on `janela`, the distribution window whose item row it edits.
    TF_DistribuicaoMarchantDetalhe(ui::Component* AOwner, TF_DistribuicaoMarchant* janela);
    const char* ClassName() const override { return "TF_DistribuicaoMarchantDetalhe"; }
    // The dialog over a window of its own with no load list, for the tests that open every window.
    static TF_DistribuicaoMarchantDetalhe* Exemplo(ui::Component* AOwner);

    bool PorPeso() const { return modo_ == TModoDistribuicao::Peso; }

    // The window whose item row is edited.
    TF_DistribuicaoMarchant* Janela = nullptr;

    db::Query* Q_Produto = nullptr;
    ui::Label* Label1 = nullptr;
    ui::DBEdit* DBEdit1 = nullptr;
    ui::Button* b_produto = nullptr;
    ui::DBText* DBText1 = nullptr;
    ui::Label* Label2 = nullptr;
    ui::DBEdit* DBEdit2 = nullptr;
    ui::Label* Label3 = nullptr;
    ui::DBEdit* DBEdit3 = nullptr;
    // By weight only: the weights distributed so far and the item's weight.
    db::Query* Q_valida_distribuicao = nullptr;
    ui::Label* Label4 = nullptr;
    ui::DBEdit* DBEdit4 = nullptr;

    void FormCreate(ui::Component* Sender);
    void FormShow(ui::Component* Sender);
    void b_produtoClick(ui::Component* Sender);
    void DBEdit1KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void DBEdit1Exit(ui::Component* Sender);
    void DBEdit2Exit(ui::Component* Sender);
    void DBEdit3KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);

protected:
    TF_DistribuicaoMarchantDetalhe(ui::Component* AOwner, TF_DistribuicaoMarchant* janela, TModoDistribuicao modo);
    static void DaExemplo(TF_DistribuicaoMarchantDetalhe* d);

private:
    TModoDistribuicao modo_;
    // By piece: the product code the dialog showed when it last opened; moving a modified
    // item to another product drops the credit of its own quantity.
    std::string codigoAnterior;

    // Binds the edits to the window's item row.
    void Liga(TF_DistribuicaoMarchant* janela);
    // The availability of one product code for the window's order.
    void LeDisponivel(const std::string& codigo);
    double Disponivel() const;
    // A message as each mode gives it: by weight a plain one, by piece a warning.
    void Avisa(const std::string& texto);
    // By weight: the item's weight from the average the window's radio group names.
    void CalculaPeso();
};

extern TF_DistribuicaoMarchantDetalhe* F_DistribuicaoMarchantDetalhe;
