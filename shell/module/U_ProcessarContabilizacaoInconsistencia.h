#pragma once
// The list of what the online accounting posting could not post, shown by the
// error window and gone again when it closes.
#include <memory>
#include <string>

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grids.h"
#include "platform/ui/StdCtrls.h"

class TF_ProcessarContabilizacaoInconsistencia : public ui::Form {
 public:
  explicit TF_ProcessarContabilizacaoInconsistencia(ui::Component* AOwner);
  const char* ClassName() const override { return "TF_ProcessarContabilizacaoInconsistencia"; }

  void FormCreate(ui::Component* Sender);
  void B_ImprimeClick(ui::Component* Sender);

  db::Query* Q_Inconsistencia;
  db::DataSource* DS_Inconsistencia;
  ui::GridTableView* cxGrid1;
  ui::Button* B_Imprime;

  std::string sEmpresaContabil;
  std::string sPeriodoContabil;
};

extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;
