#pragma once
// TFaturamentoPainel: the billing-date control and the fiscal-document dashboard of the
// workbench (TF_Faturamento), on the panel of its top the workbench hands over. The
// day's state for the chosen company and date, opening and closing it through the
// database's package, the eight counters of the day's notes and the list behind each.
#include <cstdint>
#include <functional>
#include <optional>

#include "invoicing/workbench/U_DocumentosInconsistentes.h"
#include "invoicing/workbench/U_FaturamentoPainel.form.h"

class TFaturamentoPainel : public TFaturamentoPainel_Componentes {
    friend struct TFaturamentoPainel_Componentes;

public:
    // What the panel reads of the workbench.
    struct Contexto {
        std::function<std::int64_t()> empresa;  // the company chosen (0: every company)
        // "Exibir Notas" of a counter's documents.
        TF_DocumentosInconsistentes::ExibeNotas exibeNotas;
    };

    TFaturamentoPainel() = default;
    // Builds the components on `pai`, owned by `dono` (the workbench).
    void Cria(ui::Component* dono, ui::WinControl* pai, Contexto contexto);

    // The counters read again.
    void Atualiza();
    // The day's state read again: the label and which of open/close is offered.
    void AtualizaSituacao();

private:
    void Q_ControleDataFaturamentoBeforeOpen(db::DataSet* DataSet);
    void Q_PainelBeforeOpen(db::DataSet* DataSet);
    void edtDataFaturamentoControleChange(ui::Component* Sender);
    void btnAtualizarClick(ui::Component* Sender);
    void btn_abrirClick(ui::Component* Sender);
    void btn_FecharClick(ui::Component* Sender);
    void DBTXT_FaturadasClick(ui::Component* Sender);
    void DBTXT_AutorizadasClick(ui::Component* Sender);
    void DBTXT_DigitacaoClick(ui::Component* Sender);
    void DBTXT_ProcessamentoClick(ui::Component* Sender);
    void DBTXT_ContingenciaClick(ui::Component* Sender);
    void DBTXT_AnterioresClick(ui::Component* Sender);
    void DBTXT_DenegadasClick(ui::Component* Sender);
    void DBTXT_CanceladasClick(ui::Component* Sender);
    void TMR_PainelTimer(ui::Component* Sender);

    void ExecutaDataFaturamento(const std::vector<std::string>& procedimento);
    void ExibeNotasPainel(const std::string& codigo);

    Contexto contexto_;
};
