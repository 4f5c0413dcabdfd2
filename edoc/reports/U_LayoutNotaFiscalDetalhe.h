#pragma once
// TF_LayoutNotaFiscalDetalhe ("Detalhes Layout Nota Fiscal"): the editor of one layout row
// of the layout list (its MainTable). "Abrir Arquivo" runs DesignReport: the row is saved
// first when it is being edited, a row without a name is refused, the template is read by
// the layout's name and the designer opens over the note pipelines; its save writes the
// template into the row and commits at once.
#include <memory>
#include <string>

#include "edoc/reports/NotaLayout.h"
#include "edoc/reports/U_LayoutNotaFiscalDetalhe.form.h"
#include "shell/forms/C_DetailGrid5.h"


class TF_LayoutNotaFiscalDetalhe : public TF_DetailGrid5, public TF_LayoutNotaFiscalDetalhe_Componentes {
    friend struct TF_LayoutNotaFiscalDetalhe_Componentes;

public:
    explicit TF_LayoutNotaFiscalDetalhe(ui::Component* AOwner);
    ~TF_LayoutNotaFiscalDetalhe() override;
    const char* ClassName() const override { return "TF_LayoutNotaFiscalDetalhe"; }

    // In the order "Abrir Arquivo" uses them.
    void DesignReport();
    void LoadReport();
    void NewReport();
    void DestroiFonteDados();
    void AtualizaQuerysReport();
    void ppQ_ReportsAfterPost(const std::string& texto);

    // The layout read by LoadReport (its template empty when never saved).
    const TLayoutNota& Layout() const { return layout_; }

private:
    std::unique_ptr<TDadosNotaLayout> dados_;
    TLayoutNota layout_;
    void FormShow(ui::Component* Sender);
    void btnAbrirArquivoClick(ui::Component* Sender);
};

extern TF_LayoutNotaFiscalDetalhe* F_LayoutNotaFiscalDetalhe;
