#pragma once
// TF_DigitacaoPedidoSelecionaRomaneio: picks the open load list the orders being added go to.
#include <cstdint>
#include <string>

#include "orders/carga/U_DigitacaoPedidoSelecionaRomaneio.form.h"
#include "shell/forms/C_Form5.h"

class TF_DigitacaoPedidoSelecionaRomaneio : public TF_Single_Form5, public TF_DigitacaoPedidoSelecionaRomaneio_Componentes {
    friend struct TF_DigitacaoPedidoSelecionaRomaneio_Componentes;

public:
    explicit TF_DigitacaoPedidoSelecionaRomaneio(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_DigitacaoPedidoSelecionaRomaneio"; }

    std::string vFiltroDigitacaoPedido = "R";
    // 1 unless "&Ok" chose a load list: closing by the close box counts as "&Cancel".
    int cancela = 1;
    std::int64_t escolhido = 0;

    // True when the number is one of the load lists offered.
    bool Oferecido(std::int64_t romaneio) const;

private:
    void B_SairClick(ui::Component* Sender);
    void SpeedButton1Click(ui::Component* Sender);
    void SpeedButton3Click(ui::Component* Sender);
};
