#pragma once
// The freight-bill list of company 1 for December 2026 shown through the robot; the steps run
// inside it, then it closes and is freed.
#include <functional>

#include "freight/ctrc/U_Fretes_CTRC.h"
#include "platform/core/DateTime.h"
#include "platform/ui/Application.h"
#include "testing/ui/Robot.h"

inline void ListaDeDezembro(uitest::Robot& robot, const std::function<void(TF_Fretes_CTRC&)>& passos,
                            bool todasSituacoes = false) {
    auto* l = ui::CreateForm<TF_Fretes_CTRC>(ui::Application, F_Fretes_CTRC, TContextoFretes{});
    robot.OnModal("TF_Fretes_CTRC", [&](ui::Form& f) {
        l->DBLookupComboBox1->SetKeyValue(db::Value(1.0));
        l->DataInicial->SetDate(core::EncodeDate(2026, 12, 1));
        l->DataFinal->SetDate(core::EncodeDate(2026, 12, 31));
        if (todasSituacoes) {
            l->cbImpressos->SetChecked(true);
            l->cbCancelados->SetChecked(true);
        }
        l->FiltrarTipo();
        passos(*l);
        f.Close();
    });
    l->ShowModal();
    ui::FreeAndNil(F_Fretes_CTRC);
}
