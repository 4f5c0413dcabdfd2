#pragma once
// TF_DigitacaoPedidoListaCortesProdutos ("Lista de Cortes de Produtos"): the order's
// customer's pending cuts (recover into the order, discard) and discarded ones.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "orders/cortes/U_DigitacaoPedidoListaCortesProdutos.form.h"
#include "shell/forms/C_Form5.h"

// What the order form hands the list: its company, customer and order, and the item
// save's limit checks for a value to be added to the order (the refusal text, or empty).
struct TContextoListaCortes {
    std::int64_t empresa = 0, cliente = 0, pedido = 0;
    std::function<std::string(double valor)> recusaLimites;
};

class TF_DigitacaoPedidoListaCortesProdutos : public TF_Single_Form5,
                                              public TF_DigitacaoPedidoListaCortesProdutos_Componentes {
    friend struct TF_DigitacaoPedidoListaCortesProdutos_Componentes;

public:
    TF_DigitacaoPedidoListaCortesProdutos(ui::Component* AOwner, TContextoListaCortes contexto);
    const char* ClassName() const override { return "TF_DigitacaoPedidoListaCortesProdutos"; }
    static TF_DigitacaoPedidoListaCortesProdutos* Exemplo(ui::Component* AOwner) {
        return new TF_DigitacaoPedidoListaCortesProdutos(AOwner, {});
    }

    // Reopens both lists with the window's filter.
    void AbreListas();
    // The pending rows whose mark is set.
    std::vector<std::int64_t> Marcados();

private:
    TContextoListaCortes contexto_;
    void FormShow(ui::Component* Sender);
    void rdgTipoFiltroClick(ui::Component* Sender);
    void Q_PendentesAfterOpen(db::DataSet* DataSet);
    void Marca(int modo);  // 1 all, 0 none, -1 invert
    void btnSelecionarTodosClick(ui::Component*) { Marca(1); }
    void btnDesmarcarTodosClick(ui::Component*) { Marca(0); }
    void btnInverterSelecaoClick(ui::Component*) { Marca(-1); }
    void btnRecuperarClick(ui::Component* Sender);
    void btnDescartarClick(ui::Component* Sender);
};

extern TF_DigitacaoPedidoListaCortesProdutos* F_DigitacaoPedidoListaCortesProdutos;
