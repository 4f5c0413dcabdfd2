/*
 * Edits one layout row and opens the report designer on its template. DesignReport saves a pending
 * row, checks the name, loads template and data through LoadReport, and runs the designer modally.
 * Each save in the designer comes back through ppQ_ReportsAfterPost, which uses the id that
 * LoadReport left in layout_.
 */
#include "edoc/reports/U_LayoutNotaFiscalDetalhe.h"

#include "edoc/reports/U_GeradorRelatorios.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

TF_LayoutNotaFiscalDetalhe* F_LayoutNotaFiscalDetalhe = nullptr;

TF_LayoutNotaFiscalDetalhe::TF_LayoutNotaFiscalDetalhe(ui::Component* AOwner) : TF_DetailGrid5(AOwner) {
    CriaComponentes(this);
    FormCreate(this);
    FirstTabField = edtDescricao;
}

TF_LayoutNotaFiscalDetalhe::~TF_LayoutNotaFiscalDetalhe() = default;

void TF_LayoutNotaFiscalDetalhe::FormShow(ui::Component* Sender) {
    // Set before the base shows the form, so that the bound controls already see the list's row.
    DS_Layout->SetDataSet(MainTable);
    TF_DetailGrid5::FormShow(Sender);
}

void TF_LayoutNotaFiscalDetalhe::btnAbrirArquivoClick(ui::Component*) { DesignReport(); }

void TF_LayoutNotaFiscalDetalhe::NewReport() { layout_ = {}; }

void TF_LayoutNotaFiscalDetalhe::DestroiFonteDados() { dados_.reset(); }

void TF_LayoutNotaFiscalDetalhe::AtualizaQuerysReport() {
    dados_ = std::make_unique<TDadosNotaLayout>();
    // No note while designing: the pipelines offer their columns over no rows.
    dados_->Abre(0);
}

void TF_LayoutNotaFiscalDetalhe::LoadReport() {
    // Cleared first: when no layout has this name only the description is filled in below, and the
    // previous layout's id and template must not remain.
    NewReport();
    DestroiFonteDados();
    AtualizaQuerysReport();
    const std::string nome = MainTable->FieldByName("DESCRICAO")->AsString();
    if (auto l = LayoutPorNome(nome)) layout_ = *l;
    else layout_.descricao = nome;
}

void TF_LayoutNotaFiscalDetalhe::ppQ_ReportsAfterPost(const std::string& texto) {
    GravaLayout(layout_.id, texto);
    layout_.layout = texto;
}

void TF_LayoutNotaFiscalDetalhe::DesignReport() {
    if (MainTable->State() == db::DataSetState::Insert || MainTable->State() == db::DataSetState::Edit) {
        Grava();
        // Saving ends the edit state; this reopens the row so the user can go on changing it.
        MainTable->Edit();
    }
    if (core::Trim(MainTable->FieldByName("DESCRICAO")->AsString()).empty()) {
        ui::MessageDlg("É necessário preencher o campo Descrição! Por favor, verifique!", ui::mtError, {ui::mbOK});
        return;
    }
    LoadReport();
    // The designer holds a pointer into dados_ and a callback on this form, so neither may be
    // replaced while it runs.
    std::unique_ptr<TF_GeradorRelatorios> designer(new TF_GeradorRelatorios(
        this, {layout_.descricao, layout_.layout, &dados_->Pipelines(),
               [this](const std::string& texto) { ppQ_ReportsAfterPost(texto); }}));
    designer->ShowModal();
}
