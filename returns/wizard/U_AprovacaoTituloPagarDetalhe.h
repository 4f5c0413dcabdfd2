#pragma once
// TF_AprovacaoTituloPagarDetalhe ("Detalhes da Devolução"): what a return did to one
// receivable title and its order, read only: the title's collection instructions, the
// order's returned items with their reasons and types (once per commission entry a return
// reverses), and the agent's commission entries with the order's base, commission and
// reversal. "&Título Receber" shows the title and "&Pedido" the order, neither changeable.
#include <cstdint>

#include "returns/wizard/U_AprovacaoTituloPagarDetalhe.form.h"
#include "shell/forms/C_Consult_Form.h"

// What the opener hands over: the receivable title, its company (mode 0) and, in mode 1,
// the order of the return-order editor that opened the window.
struct TContextoDetalheDevolucao {
    std::int64_t titulo = 0;
    std::int64_t empresa = 0;
    std::int64_t pedido = 0;
};

class TF_AprovacaoTituloPagarDetalhe : public TF_Consult_Form, public TF_AprovacaoTituloPagarDetalhe_Componentes {
    friend struct TF_AprovacaoTituloPagarDetalhe_Componentes;

public:
    TF_AprovacaoTituloPagarDetalhe(ui::Component* AOwner, TContextoDetalheDevolucao contexto);
    const char* ClassName() const override { return "TF_AprovacaoTituloPagarDetalhe"; }
    static TF_AprovacaoTituloPagarDetalhe* Exemplo(ui::Component* AOwner);

    // 1: opened by the return-order editor (its order); 0: by a list of returned titles.
    bool titulo_historico = false;
    // The order the window shows (the editor's, or the title's).
    std::int64_t Pedido() const;

    void FormShow(ui::Component* Sender);
    void b_detalheClick(ui::Component* Sender);
    void b_imprimeClick(ui::Component* Sender);

private:
    TContextoDetalheDevolucao contexto_;
    static void Reabre(db::Query* q, const char* parametro, std::int64_t valor);
};
