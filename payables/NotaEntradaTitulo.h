#pragma once
// The payable-title editor's tab "Nota Entrada" ("Compensação" for an advance title): the
// title's purchase invoices, an advance's balance and the titles it paid, the invoice's due
// dates and its attachments, reopened at each show of the title. Nothing here writes. The
// queries and controls stay where the editor's form lays them out; the editor hands them over,
// under the form's names, in TContextoNotaEntradaTitulo, and its handlers call
// TNotaEntradaTitulo.
#include <functional>

namespace db {
class DataSet;
class Query;
}  // namespace db
namespace ui {
class Component;
class GroupBox;
class Label;
class Panel;
class SpeedButton;
}  // namespace ui

// What the editor hands its tab "Nota Entrada".
struct TContextoNotaEntradaTitulo {
    std::function<db::Query*()> titulo;  // the list's title query, on the title being edited
    db::Query* Q_NotaEntrada = nullptr;
    db::Query* Q_Total = nullptr;
    db::Query* Q_TipoBaixa = nullptr;
    ui::Panel* pnlCompensacao = nullptr;
    ui::GroupBox* gbTipoBaixa = nullptr;
    ui::Label *lblValorTituloAdiantamentoValor = nullptr, *lblCompensadoValor = nullptr,
              *lblRessarcidoValor = nullptr, *lblSaldoValor = nullptr;
    ui::SpeedButton* SpeedButton6 = nullptr;  // the invoice's due dates
    ui::SpeedButton* B_AnexosNotaEntrada = nullptr;
};

class TNotaEntradaTitulo {
public:
    explicit TNotaEntradaTitulo(TContextoNotaEntradaTitulo contexto);

    // Reads the title's invoices again, and an advance's balance and payments.
    void Abre();
    void Q_NotaEntradaBeforeOpen(db::DataSet* DataSet);
    void Q_NotaEntradaAfterOpen(db::DataSet* DataSet);
    void Q_NotaEntradaAfterScroll(db::DataSet* DataSet);
    void Q_TotalAfterOpen(db::DataSet* DataSet);
    void Q_TipoBaixaAfterOpen(db::DataSet* DataSet);
    // The chosen invoice's due dates, in their window.
    void SpeedButton6Click(ui::Component* Sender);
    void Vencimentos1Click(ui::Component* Sender);
    // The chosen invoice's attachments, in their window; a warning when it has none.
    void B_AnexosNotaEntradaClick(ui::Component* Sender);

private:
    TContextoNotaEntradaTitulo form_;
    db::Query* T() const { return form_.titulo(); }
};
