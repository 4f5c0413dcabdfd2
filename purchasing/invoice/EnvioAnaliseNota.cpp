// The invoice handed to the purchasing console and taken back (EnvioAnaliseNota.h).
#include "purchasing/invoice/EnvioAnaliseNota.h"

#include <cstdint>

#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "purchasing/invoice/EnvioAnaliseNota.sql.h"
#include "shell/GlobalSessao.h"

TEnvioAnaliseNota::TEnvioAnaliseNota(TContextoEnvioAnaliseNota contexto) : c_(std::move(contexto)) {}

// The header is asked for at each call, so no field pointer is kept across the close and reopen in
// RecarregaNota.
db::Field* TEnvioAnaliseNota::Campo(const char* nome) const { return c_.cabecalho()->FieldByName(nome); }

void TEnvioAnaliseNota::RecarregaNota() {
    db::Query* cabecalho = c_.cabecalho();
    cabecalho->DisableControls();
    // The destructor turns the controls on again on every way out, including an exception from
    // Open or Edit.
    struct Religa {
        db::DataSet* d;
        ~Religa() { d->EnableControls(); }
    } religa{cabecalho};
    // Read before Close, because the key is what finds the same row once the query has been opened
    // again.
    const std::int64_t chave = Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
    // Opened by "&Altera", the header is in edit again afterwards: the save after taking the
    // hand-over back writes the invoice as it is now.
    const bool editava = cabecalho->State() == db::DataSetState::Edit;
    cabecalho->Close();
    cabecalho->Open();
    // When the row is no longer found, Locate gives false and the header stays out of edit.
    if (cabecalho->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(chave)) && editava) cabecalho->Edit();
}

void TEnvioAnaliseNota::b_EnviarAnaliseClick(ui::Component*) {
    const std::int64_t chave = Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
    // The button's caption is the state: the same click sends or takes back according to it, so
    // the text set further down must match this literal exactly.
    const bool envia = c_.b_EnviarAnalise->Caption() == "Enviar para Análise";
    if (envia) {
        if (ui::MessageDlg("Confirma o envio das divergências da Nota Fiscal de Entrada para Análise?",
                           ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
            core::Abort();
    } else {
        if (ui::MessageDlg("Deseja \"desfazer\" o envio das divergências da Nota Fiscal de Entrada para Análise?",
                           ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
            core::Abort();
        // A row for this invoice means its divergences are already resolved, and the taking back
        // stops before anything is written.
        auto q = NovaQuery(EnvioAnaliseNota_sql::Q_DivergenciaResolvida);
        q->ParamByName("SequencialNotaEntrada")->SetAsInteger(chave);
        q->Open();
        if (!q->IsEmpty()) {
            ui::MessageDlg("É necessário desfazer a Resolução no Console de Divergências Compras Suprimentos antes de "
                           "Desfazer o Envio!",
                           ui::mtError, {ui::mbOK});
            core::Abort();
        }
    }
    // Both statements name their parameter id_nota_entrada, so one binding serves either
    // direction.
    auto u = NovaQuery(envia ? EnvioAnaliseNota_sql::EnviaAnalise : EnvioAnaliseNota_sql::DesfazEnvioAnalise);
    u->ParamByName("id_nota_entrada")->SetAsInteger(chave);
    u->ExecSQL();
    c_.b_EnviarAnalise->SetCaption(envia ? "Desfazer Envio" : "Enviar para Análise");
    RecarregaNota();
    // Sending closes the screen (false) and taking back opens it (true), after the header has been
    // read again.
    c_.habilitaTela(!envia);
    c_.ativaDesativaTela(!envia);
    c_.b_conferir_nota->SetCaption("&Fechar Nota");
    c_.FecharNota1->SetCaption("Fechar Nota");
}
