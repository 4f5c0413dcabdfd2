#pragma once
// TF_DigitacaoPedidoCorteProduto ("Cortar Produto do Pedido"): cuts a quantity from the
// order form's current item (pedidos::CortaItem) and closes; a refusal keeps it open.
#include <cstdint>
#include <string>

#include "orders/cortes/U_DigitacaoPedidoCorteProduto.form.h"
#include "shell/forms/C_Form5.h"
#include "shell/forms/NumEdit.h"

// The order form's current item, as the window shows it.
struct TItemCorte {
    std::int64_t item = 0;
    std::string codigoProduto, nome, descUnidade;
    std::string tipoUnidade;  // 'U' units, 'P' weight
    double quantidade = 0, valorUnitario = 0, quantidadeOriginal = 0, quantidadeCorte = 0;
};

class TF_DigitacaoPedidoCorteProduto : public TF_Single_Form5, public TF_DigitacaoPedidoCorteProduto_Componentes {
    friend struct TF_DigitacaoPedidoCorteProduto_Componentes;

public:
    TF_DigitacaoPedidoCorteProduto(ui::Component* AOwner, TItemCorte item);
    const char* ClassName() const override { return "TF_DigitacaoPedidoCorteProduto"; }
    static TF_DigitacaoPedidoCorteProduto* Exemplo(ui::Component* AOwner) {
        return new TF_DigitacaoPedidoCorteProduto(AOwner, {});
    }

private:
    TItemCorte item_;
    void FormShow(ui::Component* Sender);
    void btnCortarProdutoClick(ui::Component* Sender);
    void CamposKeyUp(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
};

extern TF_DigitacaoPedidoCorteProduto* F_DigitacaoPedidoCorteProduto;
