#pragma once
// TF_DigitacaoPedidoDetalhesRedeLojas ("Redes Lojas"): the stores of the order customer's
// network; the ones ticked receive part of the order. "&Confirmar" writes the choice into
// the order's distribution rows; "&Sair" leaves without writing.
#include <cstdint>

#include "orders/rede/U_DigitacaoPedidoDetalhesRedeLojas.form.h"
#include "shell/forms/C_Form5.h"

struct TContextoRedeLojas {
    std::int64_t pedido = 0;  // the order's SEQUENCIAL_PEDIDO
};

class TF_DigitacaoPedidoDetalhesRedeLojas : public TF_Single_Form5, public TF_DigitacaoPedidoDetalhesRedeLojas_Componentes {
    friend struct TF_DigitacaoPedidoDetalhesRedeLojas_Componentes;

public:
    TF_DigitacaoPedidoDetalhesRedeLojas(ui::Component* AOwner, TContextoRedeLojas contexto);
    const char* ClassName() const override { return "TF_DigitacaoPedidoDetalhesRedeLojas"; }
    static TF_DigitacaoPedidoDetalhesRedeLojas* Exemplo(ui::Component* AOwner) {
        return new TF_DigitacaoPedidoDetalhesRedeLojas(AOwner, {});
    }

    // The running count of ticked stores.
    int qtdeAdicionada = 0;
    void gravaLojasSelecionadas();

private:
    TContextoRedeLojas contexto_;
    void FormShow(ui::Component* Sender);
    void cxGridRedesLojasDBTVSELECIONADOPropertiesChange(ui::Component* Sender, ui::GridColumn* Column);
    void B_AdicionarClick(ui::Component* Sender);
    void cxGridRedesLojasDBTVCustomDrawCell(ui::Component* Sender, ui::GridColumn* Column, ui::CellStyle& Style);
    // Puts the tick back and shows why, then stops.
    [[noreturn]] void Recusa(const char* mensagem);
};

extern TF_DigitacaoPedidoDetalhesRedeLojas* F_DigitacaoPedidoDetalhesRedeLojas;
