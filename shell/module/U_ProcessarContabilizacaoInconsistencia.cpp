/*
 * Builds in code a read-only window listing accounting inconsistencies. Rows travel from the query
 * through the data source to the grid, so the column names given to the grid must match those the
 * SELECT returns. The constructor also wires the events, and the creation event fills in the
 * company name and period texts.
 */
#include "shell/module/U_ProcessarContabilizacaoInconsistencia.h"

#include "platform/core/Format.h"
#include "shell/GlobalSessao.h"

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(ui::Component* AOwner)
    : ui::Form(AOwner) {
  SetName("F_ProcessarContabilizacaoInconsistencia");
  SetCaption("Inconsistências Contábeis");
  SetPosition(ui::TPosition::poScreenCenter);
  SetBounds(0, 0, 780, 440);

  Q_Inconsistencia = Own(std::make_unique<db::Query>(), "Q_Inconsistencia");
  Q_Inconsistencia->SetDatabaseName("Data_Base");
  // The alias feeds the grid's DESCRICAO column with the first 250 characters of descricao_erro; a
  // 400-character error shows its first 250. Renaming the alias would leave that column without
  // its field.
  Q_Inconsistencia->SQL().Add("SELECT I.*, substr(i.descricao_erro, 1, 250) descricao");
  Q_Inconsistencia->SQL().Add("  FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO I");
  Q_Inconsistencia->SQL().Add(" ORDER BY I.DATA, I.ESPECIE");
  DS_Inconsistencia = Own(std::make_unique<db::DataSource>(), "DS_Inconsistencia");
  DS_Inconsistencia->SetDataSet(Q_Inconsistencia);

  cxGrid1 = new ui::GridTableView(this);
  cxGrid1->SetName("cxGrid1");
  cxGrid1->SetParent(this);
  cxGrid1->SetAlign(ui::TAlign::alClient);
  cxGrid1->SetReadOnly(true);
  cxGrid1->SetDataSource(DS_Inconsistencia);
  cxGrid1->SetShowFooter(true);
  // The footer counts rows; it does not add up company codes.
  cxGrid1->AddColumn("CODIGO_EMPRESA", "Empresa")->SetFooter(ui::FooterKind::Count, "Total:,0");
  cxGrid1->AddColumn("DATA", "Data");
  cxGrid1->AddColumn("CHAVE", "Chave");
  cxGrid1->AddColumn("ESPECIE", "Espécie");
  cxGrid1->AddColumn("DOCUMENTO", "Documento");
  cxGrid1->AddColumn("DESCRICAO", "Descrição");

  B_Imprime = new ui::Button(this);
  B_Imprime->SetName("B_Imprime");
  B_Imprime->SetParent(this);
  B_Imprime->SetCaption("&Imprime");
  B_Imprime->SetHint("Imprimir o relatório");
  // The button takes a strip at the bottom and the alClient grid fills the rest.
  B_Imprime->SetAlign(ui::TAlign::alBottom);
  B_Imprime->OnClick = [this](ui::Component* s) { B_ImprimeClick(s); };

  OnCreate = [this](ui::Component* s) { FormCreate(s); };
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(ui::Component*) {
  // These lookups wait for the creation event instead of running in the constructor.
  sEmpresaContabil = RazaoSocialEmpresa(EmpresaAtual().AsFloat());
  std::string hoje = core::FormatDateTime("dd/mm/yyyy", DataHoraServidor());
  // Start and end are the same day, taken from the server's clock and not the workstation's.
  sPeriodoContabil = hoje + " a " + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(ui::Component*) {}
