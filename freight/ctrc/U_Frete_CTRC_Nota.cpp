/*
 * Edits one note of a freight bill through the editor's Q_FreteCTRCNota, showing the panels that
 * fit the note's model and whether it is the company's own. The constructor binds that data set
 * and gives new rows their defaults. While the row is being edited, changing the model clears
 * fields and leaving the number looks up the access key. Grava then checks the model against the
 * notes already stored before the base class saves. Exemplo builds the form without an editor, so
 * the handlers cope with a missing data set.
 */
#include "freight/ctrc/U_Frete_CTRC_Nota.h"

#include "freight/ctrc/U_Frete_CTRC_Nota.sql.h"
#include "freight/ctrc/U_Fretes_CTRC_Detalhe.h"
#include "freight/ctrc/U_Fretes_CTRC.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

TF_Frete_CTRC_Nota* F_Frete_CTRC_Nota = nullptr;

namespace frete_ctrc {

// An empty result means the model is accepted, which includes a bill that has no notes yet. Only
// one stored model is compared, which is enough as long as each save through Grava keeps a bill to
// a single model.
std::string RecusaModelo(std::int64_t frete, const std::string& modelo) {
    auto q = NovaQuery(U_Frete_CTRC_Nota_sql::PrimeiroModelo);
    q->ParamByName("ID_FRETE_CTRC")->SetAsInteger(frete);
    q->Open();
    if (q->IsEmpty()) return "";
    const std::string existente = q->FieldByName("MODELO_NF")->AsString();
    if (existente == modelo) return "";
    // The message names the model already stored, not the refused one: "55" shows as NFe and any
    // other value as NF Modelo 1A.
    return "Não é possível inserir a nota com a espécie informada, pois já existe(m) nota(s) cadastras com a espécie " +
           std::string(existente == "55" ? "NFe" : "NF Modelo 1A") + "!\rSomente é possível inserir notas com a mesma espécie.";
}

}  // namespace frete_ctrc

TF_Frete_CTRC_Nota::TF_Frete_CTRC_Nota(ui::Component* AOwner, TF_Fretes_CTRC_Detalhe* editor)
    : TF_DetailGrid2(AOwner), editor_(editor) {
    CriaComponentes(this);
    if (editor_) {
        DS->SetDataSet(editor_->Q_FreteCTRCNota);
        editor_->Q_FreteCTRCNota->AfterInsert = [this](db::DataSet* d) {
            d->FieldByName("MODELO_NF")->SetAsString("55");
            d->FieldByName("NOTA_FISCAL_PROPRIA")->SetAsInteger(1);
            d->FieldByName("ID_FRETE_CTRC_NOTA")->SetAsInteger(ProximaSequencia("KORVA_PEC.SQ_FRETE_CTRC_NOTA"));
            // Ties the new note to the bill that is current in the editor at the moment of the
            // insert.
            d->FieldByName("ID_FRETE_CTRC")->SetAsInteger(editor_->DS->DataSet()->FieldByName("ID_FRETE_CTRC")->AsInteger());
        };
    }
}

TF_Frete_CTRC_Nota* TF_Frete_CTRC_Nota::Exemplo(ui::Component* AOwner) {
    return ui::CreateForm<TF_Frete_CTRC_Nota>(AOwner, F_Frete_CTRC_Nota, nullptr);
}

void TF_Frete_CTRC_Nota::FormShow(ui::Component* Sender) {
    FirstTabField = rgModelo;
    TF_DetailGrid2::FormShow(Sender);
    SetHeight(244);
    // Comes last, so the height it picks for the model is the one that stays.
    MostraPaineis();
}

// Without an open data set both tests are false, so the NF-e and third-party panels show. The two
// model panels share the same place, and only one is visible at a time.
void TF_Frete_CTRC_Nota::MostraPaineis() {
    db::DataSet* d = DS->DataSet();
    const bool modelo1A = d && d->Active() && d->FieldByName("MODELO_NF")->AsString() == "1A";
    pnl1A->SetVisible(modelo1A);
    pnlNFe->SetVisible(!modelo1A);
    if (modelo1A) {
        pnl1A->SetTop(90);
        SetHeight(330);
    } else {
        pnlNFe->SetTop(90);
        SetHeight(230);
    }
    const bool propria = d && d->Active() && d->FieldByName("NOTA_FISCAL_PROPRIA")->AsInteger() == 1;
    pnlPropria->SetVisible(propria);
    pnlTerceiros->SetVisible(!propria);
    pnlTerceiros->SetTop(25);
}

void TF_Frete_CTRC_Nota::rgModeloClick(ui::Component*) {
    db::DataSet* d = DS->DataSet();
    // In Browse state the row is only being viewed, so its fields must not be cleared.
    if (!d || d->State() == db::DataSetState::Browse) return;
    MostraPaineis();
    // Values entered under one model are not carried over to the other.
    for (const char* campo : {"DATA_EMISSAO", "CODIGO_NATUREZA_OPERACAO", "NUMERO_DOCUMENTO", "SEQUENCIAL_NOTA_SAIDA",
                              "CHAVE_ACESSO_NFE", "SERIE", "BASE_CALCULO_ICMS", "VALOR_ICMS", "BASE_CALCULO_ICMS_ST",
                              "VALOR_ICMS_ST", "VALOR_PRODUTOS", "VALOR_TOTAL_NF"})
        d->FieldByName(campo)->Clear();
}

void TF_Frete_CTRC_Nota::cbPropriaClick(ui::Component*) { MostraPaineis(); }

// The access key of the company's own NF-e of that number (the bill's company only).
void TF_Frete_CTRC_Nota::edNumeroExit(ui::Component*) {
    db::DataSet* d = DS->DataSet();
    if (!d || !editor_ || d->State() == db::DataSetState::Browse) return;
    const std::string texto = core::Trim(d->FieldByName("NUMERO_DOCUMENTO")->AsString());
    // Digits only, and no more than a whole number holds (a longer one is no note of ours).
    std::int64_t numero = 0;
    if (texto.empty() || texto.find_first_not_of("0123456789") != std::string::npos ||
        !core::TryStrToInt64(texto, numero)) {
        d->FieldByName("CHAVE_ACESSO")->Clear();
        return;
    }
    auto q = NovaQuery(U_Frete_CTRC_Nota_sql::ChaveNota);
    q->ParamByName("NUMERO_DOCUMENTO")->SetAsInteger(numero);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(editor_->DS->DataSet()->FieldByName("CODIGO_EMPRESA")->AsInteger());
    q->Open();
    if (q->IsEmpty()) {
        d->FieldByName("CHAVE_ACESSO")->Clear();
        return;
    }
    // Both values come from the same row, so the access key and the internal number point to the
    // same note.
    d->FieldByName("CHAVE_ACESSO")->SetAsString(q->FieldByName("CHAVE_ACESSO")->AsString());
    d->FieldByName("SEQUENCIAL_NOTA_SAIDA")->SetAsInteger(q->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger());
}

void TF_Frete_CTRC_Nota::Grava() {
    db::DataSet* d = DS->DataSet();
    if (d && d->State() != db::DataSetState::Browse) {
        const std::string modelo = d->FieldByName("MODELO_NF")->AsString();
        // A 1A note is stored as not the company's own, whatever the checkbox says.
        if (modelo == "1A") d->FieldByName("NOTA_FISCAL_PROPRIA")->SetAsInteger(0);
        // The check comes before the base class saves. If the bill already holds a "55" note,
        // saving a "1A" one shows the message, and Abort leaves by exception, so the save below is
        // not reached.
        const std::string recusa =
            frete_ctrc::RecusaModelo(d->FieldByName("ID_FRETE_CTRC")->AsInteger(), modelo);
        if (!recusa.empty()) {
            ui::MessageDlg(recusa, ui::mtInformation, {ui::mbOK});
            core::Abort();
        }
    }
    TF_DetailGrid2::Grava();
}
