// The print range window: its components in U_Faturamento_Impressao_Parametros.form, its
// statement in U_Faturamento_Impressao_Parametros.sql.
#include "invoicing/workbench/U_Faturamento_Impressao_Parametros.h"

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "shell/U_Global.h"

TF_Faturamento_Impressao_Parametros* F_Faturamento_Impressao_Parametros = nullptr;

TF_Faturamento_Impressao_Parametros::TF_Faturamento_Impressao_Parametros(ui::Component* AOwner) : TFilter(AOwner) {
    CriaComponentes(this);
}

// Empty edits read 0. The base date keeps whatever its last use left until the range is left again.
void TF_Faturamento_Impressao_Parametros::FormShow(ui::Component*) {
    Romaneio_Inicial->SetText("");
    Romaneio_Final->SetText("");
    boleto_1->SetValue(0);
    boleto_2->SetValue(0);
    if (Romaneio_Inicial->CanFocus()) Romaneio_Inicial->SetFocus();
}

// Orders priced from a table bound to an index need the date their prices are valued at.
void TF_Faturamento_Impressao_Parametros::Romaneio_FinalExit(ui::Component*) {
    auto q = NovaQuery(U_Faturamento_Impressao_Parametros_sql::PRECO_INDEXADO);
    q->ParamByName("romaneio_inicial")->SetAsInteger(Romaneio_Inicial->AsInteger());
    q->ParamByName("romaneio_final")->SetAsInteger(Romaneio_Final->AsInteger());
    q->Open();
    if (!q->IsEmpty()) {
        DataBase->SetEnabled(true);
        DataBase->SetDate(core::DateOf(DataHoraServidor()));
    } else {
        DataBase->SetEnabled(false);
    }
}

void TF_Faturamento_Impressao_Parametros::B_OKClick(ui::Component*) {
    auto recusa = [this](const char* texto) {
        ui::MessageDlg(texto, ui::mtError, {ui::mbOK});
        if (Romaneio_Inicial->CanFocus()) Romaneio_Inicial->SetFocus();
        core::Abort();
    };
    if (Romaneio_Inicial->AsInteger() == 0 || Romaneio_Final->AsInteger() == 0)
        recusa("Romaneio inicial e/ou final deve ser maior que ZERO !");
    if (Romaneio_Inicial->AsInteger() > Romaneio_Final->AsInteger())
        recusa("Romaneio inicial não pode ser maior que o final !");
    SetModalResult(ui::mrOk);
}

void TF_Faturamento_Impressao_Parametros::B_CancelaClick(ui::Component*) { SetModalResult(ui::mrCancel); }
