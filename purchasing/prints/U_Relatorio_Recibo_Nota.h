#pragma once
// TF_Relatorio_Recibo_Nota ("Recibo Materiais"): the materials received on a purchase
// invoice, on a turned A4 page: the invoice, its supplier, its purchase orders with who may
// approve them, who bought and who received, then one line per item with the quantity of
// the invoice and the one counted. ImprimeReciboNota is the list's receipt button.
#include <cstdint>
#include <memory>
#include <string>

#include "purchasing/prints/U_Relatorio_Nota_Entrada_Unica.h"
#include "shell/dialogs/U_Relatorio_Default.h"

namespace ui {
class Component;
}

class TF_Relatorio_Recibo_Nota : public TF_Relatorio_Default {
public:
    TF_Relatorio_Recibo_Nota();
    ~TF_Relatorio_Recibo_Nota() override;

    // The four queries of the invoice, the lists of the column header built from them.
    void Abre(std::int64_t sequencialNota);

    db::Query *Q_Recibo, *Q_Ordem_Compra, *Q_Autorizante, *Q_Executor;
    // Purchase orders, approvers, buyers, receiver.
    print::report::Label *QRLabel9, *QRLabel20, *QRLabel21, *QRLabel22;

private:
    std::unique_ptr<db::Query> recibo_, ordens_, autorizantes_, executores_;
    void AntesDoCabecalho();
};

// Confirms the operation with a login whose user is the session's, then the printer dialog;
// only when both are confirmed the receipt of the invoice prints, in the dialog's copies,
// received by the confirming user. The password goes with the dialog.
void ImprimeReciboNota(ui::Component* dono, const TContextoImpressaoNotaEntrada& contexto);
