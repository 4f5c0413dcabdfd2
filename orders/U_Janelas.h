#pragma once
// The windows the order list opens beside its own dialogs: how the list opens load
// assignment, order printing and the stock balance, and the taxpayer lookup, whose
// interactive window is not built yet (an empty shell of its class that says so).
#include <string>

#include "integrations/ConsultaCadastro.h"
#include "orders/U_DigitacaoPedidoConsultaSaldo.h"
#include "orders/U_DigitacaoPedidoParametroRelatorio.h"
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

// The taxpayer lookup at the state tax authority, through the document-manager server
// with its one-day cache (`integrations::ConsultaCadastro`); the order list runs it
// without showing the window (the interactive lookup is not built yet).
class TF_SEFAZ : public pedidos::JanelaVazia {
public:
    explicit TF_SEFAZ(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_SEFAZ"; }
    // 0 enabled, 1 not enabled, -1 no conclusive answer; the answer in XMLCadastro.
    int ConsultaCNPJ(const std::string& cnpj, const std::string& uf, double codigoEmpresa);
    integrations::TXMLCadastro XMLCadastro;
    integrations::ConsultaCadastro consulta;
};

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
