#pragma once
// The windows the order list opens whose own work is not built yet: order printing and the
// stock balance. Each is an empty shell of its class that says so; they carry what
// the list hands them (the statements whose markers it replaces, the filter mode), so
// the hand-over is in place when their work lands.
#include <string>

#include "orders/U_SEFAZ.h"
#include "orders/release/U_Adiciona_Pedido_Romaneio.h"
#include "platform/db/Query.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_Form5.h"

class TF_DigitacaoPedido;

namespace pedidos {

// A plain window that says it is not available yet.
class JanelaVazia : public TF_Single_Form5 {
public:
    JanelaVazia(ui::Component* AOwner, const std::string& nome, const std::string& titulo);
    ui::Label* lblAviso = nullptr;
};

}  // namespace pedidos

class TF_DigitacaoPedidoParametroRelatorio : public pedidos::JanelaVazia {
public:
    explicit TF_DigitacaoPedidoParametroRelatorio(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_DigitacaoPedidoParametroRelatorio"; }
    db::Query* Q_Pedidos = nullptr;
};

class TF_DigitacaoPedidoConsultaSaldo : public pedidos::JanelaVazia {
public:
    explicit TF_DigitacaoPedidoConsultaSaldo(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_DigitacaoPedidoConsultaSaldo"; }
};

extern TF_DigitacaoPedidoParametroRelatorio* F_DigitacaoPedidoParametroRelatorio;

namespace pedidos {

// "Gerar Romaneio": the load-assignment window the company's setting chooses, with the
// list's filter mode and, when orders went into key 2, its order statements restricted
// to them; shown modally and released.
void AbreAtribuicaoCarga(TF_DigitacaoPedido* lista, bool comOrdemCarregamento, bool restringe);
// Printing the orders of key 2.
void AbreImpressaoPedidos(TF_DigitacaoPedido* lista);
// The stock balance.
void AbreConsultaSaldo(TF_DigitacaoPedido* lista);

// What the key-2 readers put in place of their marker.
inline constexpr const char* kExisteNaChave2 =
    " AND EXISTS (SELECT 1 FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO = PEDIDO.SEQUENCIAL_PEDIDO) ";

}  // namespace pedidos
