#pragma once
// The split of a purchase invoice's value, as expenses, over commercial invoices of the sales
// side (KORVA_MAT.NOTA_ENTRADA_INVOICE), on the invoice form's "Invoices" page. Each row names
// one commercial invoice, chosen by the search, never twice on one invoice, and is written the
// moment it is posted or deleted. A new row is stored as soon as its commercial invoice is
// chosen (the grid shows stored rows); its value is typed in the grid after. The expenses' sum is handed to the form, whose close asks
// when it differs from the invoice's total; a sum above that total is an error at once.
#include <cstdint>
#include <functional>
#include <string>

#include "purchasing/invoice/InvoicesNota.form.h"

struct TContextoInvoicesNota {
    db::Query* cabecalho = nullptr;  // the invoice header (the form's MainTable)
    std::function<void()> gravaCabecalho;  // the form's Grava
    // Whether the "Invoices" page shows (the duplicate check runs only then).
    std::function<bool()> abaVisivel;
    // The form's valor_total_invoice: the expenses' sum as last worked out.
    double* valorTotalInvoice = nullptr;
};

class TInvoicesNota : public TInvoicesNota_Componentes {
    friend struct TInvoicesNota_Componentes;

public:
    TInvoicesNota(ui::Component* dono, ui::WinControl* pagina, TContextoInvoicesNota contexto);
    ~TInvoicesNota();

    void Abre();
    // The commercial invoice of that key put on the current row, with its number and order.
    void EscolheInvoice(std::int64_t idInvoice);
    // The expenses' sum stored as valor_total_invoice, with its error when it passes the
    // invoice's total.
    void SomaDespesas();

    void SpeedButton4Click(ui::Component* Sender);
    void SpeedButton6Click(ui::Component* Sender);
    void cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick(ui::GridColumn* Sender);
    void cxGrid1DBTableView1KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void Q_NotaEntradaInvoiceAfterInsert(db::DataSet* DataSet);
    void Q_NotaEntradaInvoiceAfterOpen(db::DataSet* DataSet);
    void Q_NotaEntradaInvoiceBeforePost(db::DataSet* DataSet);
    void Q_NotaEntradaInvoiceAfterPost(db::DataSet* DataSet);
    void Q_NotaEntradaInvoiceAfterDelete(db::DataSet* DataSet);

private:
    TContextoInvoicesNota contexto_;
    std::int64_t Chave() const;
    void GravaCabecalho();
    void Grava();
};
