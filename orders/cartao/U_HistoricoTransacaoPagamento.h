#pragma once
// TF_HistoricoTransacaoPagamento ("Histórico Transação Pagamento"): the card-checkout steps
// of one order, read only. The opener creates it, names the order with
// SetSequencialPedido, shows it modally and frees it.
#include <cstdint>

#include "orders/cartao/U_HistoricoTransacaoPagamento.form.h"
#include "shell/forms/C_Form5.h"

class TF_HistoricoTransacaoPagamento : public TF_Single_Form5, public TF_HistoricoTransacaoPagamento_Componentes {
    friend struct TF_HistoricoTransacaoPagamento_Componentes;

public:
    explicit TF_HistoricoTransacaoPagamento(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_HistoricoTransacaoPagamento"; }
    static TF_HistoricoTransacaoPagamento* Exemplo(ui::Component* AOwner) {
        return new TF_HistoricoTransacaoPagamento(AOwner);
    }

    void SetSequencialPedido(std::int64_t ASequencialPedido) { VSequencialPedido = ASequencialPedido; }
    std::int64_t VSequencialPedido = 0;

private:
    void FormShow(ui::Component* Sender);
    void Q_HistoricoTransacaoPagamentoAfterOpen(db::DataSet* DataSet);
};

extern TF_HistoricoTransacaoPagamento* F_HistoricoTransacaoPagamento;
