#pragma once
// TF_DigitacaoPedidoParametroRelatorio ("Impressão de Pedidos"): the orders of key 2 in the
// "Venda", "Venda (Matricial)" or "Distribuição" layout (model B when the company asks for
// it), previewed or printed. A print that went out marks its orders printed.
#include <cstdint>
#include <memory>
#include <string>

#include "orders/impressao/ImpressaoPedidos.h"
#include "orders/impressao/U_DigitacaoPedidoParametroRelatorio.form.h"
#include "platform/print/RDprint.h"
#include "shell/dialogs/C_Print_Form.h"

// What the order list hands the window.
struct TContextoImpressaoPedidos {
    std::int64_t empresa = 0;
    std::string razaoSocial;
    std::string modelo;  // the company's MODELO_IMPRESSAO_PEDIDO: 'B' prints model B
};

class TF_DigitacaoPedidoParametroRelatorio : public TF_Print_Form5,
                                             public TF_DigitacaoPedidoParametroRelatorio_Componentes {
    friend struct TF_DigitacaoPedidoParametroRelatorio_Componentes;

public:
    TF_DigitacaoPedidoParametroRelatorio(ui::Component* AOwner, TContextoImpressaoPedidos contexto);
    const char* ClassName() const override { return "TF_DigitacaoPedidoParametroRelatorio"; }
    static TF_DigitacaoPedidoParametroRelatorio* Exemplo(ui::Component* AOwner) {
        return new TF_DigitacaoPedidoParametroRelatorio(AOwner, {});
    }

    // Runs the choice of the radio groups: preview or print.
    void Imprime(bool visualiza);
    // The text layout's job (tests read its document) and the last page report.
    print::TRDprint RDprint{"RDprint1"};
    print::report::Report* UltimoRelatorio() const { return relatorio_.get(); }
    // The items of the current order of Q_Pedidos.
    void AbreItens();
    // The run's orders (key 2 of KORVA.CLAUSULA_IN) not printed before marked printed, in
    // one transaction.
    static void MarcaImpressos();

private:
    TContextoImpressaoPedidos contexto_;
    std::unique_ptr<print::report::Report> relatorio_;
    std::string logotipo_;
    bool logotipoLido_ = false;
    void FormShow(ui::Component* Sender);
    void RadioGroup1Click(ui::Component* Sender);
    void RadioGroup2Click(ui::Component* Sender);
    void B_ImprimeClick(ui::Component* Sender);
    void B_VisualizaClick(ui::Component* Sender);
};

extern TF_DigitacaoPedidoParametroRelatorio* F_DigitacaoPedidoParametroRelatorio;
