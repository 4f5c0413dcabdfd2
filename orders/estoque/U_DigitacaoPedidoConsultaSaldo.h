#pragma once
// TF_DigitacaoPedidoConsultaSaldo ("Consulta Saldo Estoque"): for the order list's company
// and date, the stock allocated for sale to the searched sales region ('R') or sales team
// ('E'), what of it is sold and what is left; its report is previewed.
#include <cstdint>
#include <memory>
#include <string>

#include "orders/estoque/U_DigitacaoPedidoConsultaSaldo.form.h"
#include "platform/print/report/Report.h"
#include "shell/forms/C_Form5.h"

// What the list hands the window: its company and date and the searched region or team
// ("0" when the list is not searching by one).
struct TContextoConsultaSaldo {
    std::int64_t empresa = 0;
    double data = 0;
    std::string regVenda = "0", eqpVenda = "0";
};

class TF_DigitacaoPedidoConsultaSaldo : public TF_Single_Form5, public TF_DigitacaoPedidoConsultaSaldo_Componentes {
    friend struct TF_DigitacaoPedidoConsultaSaldo_Componentes;

public:
    TF_DigitacaoPedidoConsultaSaldo(ui::Component* AOwner, TContextoConsultaSaldo contexto);
    const char* ClassName() const override { return "TF_DigitacaoPedidoConsultaSaldo"; }
    static TF_DigitacaoPedidoConsultaSaldo* Exemplo(ui::Component* AOwner) {
        return new TF_DigitacaoPedidoConsultaSaldo(AOwner, {});
    }

    std::string vFiltro_digitacao_pedido;
    // The report of the open balance ('R' or 'E'); null for any other filter mode.
    std::unique_ptr<print::report::Report> MontaRelatorio();

private:
    TContextoConsultaSaldo contexto_;
    std::string logotipo_;
    bool logotipoLido_ = false;
    void FormShow(ui::Component* Sender);
    void SpeedButton1Click(ui::Component* Sender);
    void DBGrid1CustomDrawCell(ui::Component* Sender, ui::GridColumn* Column, ui::CellStyle& Style);
};

extern TF_DigitacaoPedidoConsultaSaldo* F_DigitacaoPedidoConsultaSaldo;
