#pragma once
// The invoicing workbench's window class, as the host's entry point opens it. The
// workbench itself (its tabs, queries and actions) is built on this class.
#include "platform/ui/Form.h"

class TF_Faturamento : public ui::Form {
 public:
  explicit TF_Faturamento(ui::Component* AOwner);
  const char* ClassName() const override { return "TF_Faturamento"; }
};

extern TF_Faturamento* F_Faturamento;
