#pragma once
// TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo ("Detalhes Imposto"): the editor of one other
// tax or withholding of the invoice form's list. The type and withholding code are chosen
// while the row is new; the value follows rate × base unless released for typing. Its post
// is checked by the invoice form's hook of the list, which reads PanelCodigoRetencao.
#include <functional>

#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.form.h"
#include "shell/forms/C_DetailGrid2.h"

class TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo
    : public TF_DetailGrid2,
      public TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo_Componentes {
    friend struct TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo_Componentes;

public:
    explicit TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo"; }
    // Over the tax page's empty lines and no header, for the whole-tree test.
    static TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo* Exemplo(ui::Component* AOwner);

    // The invoice's header (SITUACAO, SEQUENCIAL_CATEGORIA_ENTRADA, EH_FRETE).
    db::DataSet* Cabecalho = nullptr;

    // Base and rate when last left or shown, and when now left.
    double baseCalculo_Old = 0, baseCalculo_New = 0, aliquota_Old = 0, aliquota_New = 0;

    void FormShow(ui::Component* Sender);
    void b_impostoClick(ui::Component* Sender);
    void b_CodigoRetencaoClick(ui::Component* Sender);
    void DBEdit4Exit(ui::Component* Sender);
    void DBEdit5Exit(ui::Component* Sender);
    void DBEdit1Exit(ui::Component* Sender);
    void DBEdit2Exit(ui::Component* Sender);
    void DBEdit4KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void DBEdit5KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void chkLiberadoImpostoClick(ui::Component* Sender);

private:
    bool Fechada() const;
    std::int64_t Categoria() const;
    std::int64_t Frete() const;
    // The company's country, whose list of tax types the search offers.
    std::int64_t Pais() const;
    // The release flag, its box and the value edit's look.
    void Libera(bool liberado);
    // The value from rate and base, unless typed by hand or the rate is 0.
    void CalculaImposto();
};
