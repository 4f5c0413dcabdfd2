/*
 * Offers the kinds of side document the selected CT-es have and runs the checked ones. FormShow
 * and Executa use the same query: its TIPO column first decides the boxes and later which rows go
 * to a document model. Contracts and declarations run here one row at a time, while the freight
 * letter and the fuel report are single calls to the context's functions.
 */
#include "edoc/reports/U_eDocImpressaoDocumentos.h"

#include <memory>

#include "edoc/reports/U_ImprimeDocumento.h"
#include "edoc/reports/U_eDocImpressaoDocumentos.sql.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"

TF_eDocImpressaoDocumentos* F_eDocImpressaoDocumentos = nullptr;

TF_eDocImpressaoDocumentos::TF_eDocImpressaoDocumentos(ui::Component* AOwner, TContextoImpressaoDocumentos contexto)
    : TF_Print_Form5(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
}

// With an empty context there are no letter or fuel functions to call, and the sink is null.
TF_eDocImpressaoDocumentos* TF_eDocImpressaoDocumentos::Exemplo(ui::Component* AOwner) {
    return new TF_eDocImpressaoDocumentos(AOwner, {});
}

void TF_eDocImpressaoDocumentos::FormShow(ui::Component*) {
    auto q = NovaQuery(U_eDocImpressaoDocumentos_sql::ppQ_Reports);
    q->Open();
    // All boxes are cleared first, so only kinds found in the present selection end up enabled and
    // checked.
    for (ui::CheckBox* c : {chkCartaFrete, chkAbastecimento, chkContrato, chkDeclaracao}) {
        c->SetChecked(false);
        c->SetEnabled(false);
    }
    for (q->First(); !q->Eof(); q->Next()) {
        const std::string tipo = core::Trim(q->FieldByName("TIPO")->AsString());
        ui::CheckBox* c = tipo == "CO"   ? chkContrato
                          : tipo == "DE" ? chkDeclaracao
                          : tipo == "CA" ? chkCartaFrete
                          : tipo == "AB" ? chkAbastecimento
                                         : nullptr;
        // A row of any other type has no box and is passed over.
        if (!c) continue;
        c->SetEnabled(true);
        c->SetChecked(true);
    }
    software_ = TF_ImprimeDocumento::Software();
}

// Serves both buttons: a click from B_Imprime prints, any other sender views.
void TF_eDocImpressaoDocumentos::B_VisualizaClick(ui::Component* Sender) { Executa(Sender != B_Imprime); }

void TF_eDocImpressaoDocumentos::Executa(bool visualiza) {
    if (!chkCartaFrete->Checked() && !chkAbastecimento->Checked() && !chkContrato->Checked() &&
        !chkDeclaracao->Checked()) {
        ui::MessageDlg("É Necessário Informar um Tipo de Documento!", ui::mtWarning, {ui::mbOK});
        return;
    }
    // Read again at the run, not kept from FormShow. The test below covers every row, even of
    // kinds left unchecked: situation D with emission form 1 stops the run, D with form 5 passes.
    auto documentos = NovaQuery(U_eDocImpressaoDocumentos_sql::ppQ_Reports);
    documentos->Open();
    // One CT-e not authorised in normal emission stops the whole run, before any document.
    for (documentos->First(); !documentos->Eof(); documentos->Next())
        if (core::Trim(documentos->FieldByName("SITUACAO")->AsString()) != "A" &&
            documentos->FieldByName("FORMA_EMISSAO")->AsInteger() == 1) {
            ui::MessageDlg("O CT-e " + documentos->FieldByName("NUMERO_DOCUMENTO")->AsString() +
                               " Não esta com situação Autorizada! Por favor Verifique.",
                           ui::mtWarning, {ui::mbOK});
            return;
        }
    if (chkContrato->Checked() || chkDeclaracao->Checked()) {
        cont_ = 0;
        std::unique_ptr<TF_ImprimeDocumento> modelos(new TF_ImprimeDocumento(this));
        modelos->SetImpressora(contexto_.sink);
        // The models keep quiet about finishing, because one message at the end covers the whole
        // run.
        modelos->SetAvisaConclusao(false);
        for (documentos->First(); !documentos->Eof(); documentos->Next()) {
            const std::string tipo = core::Trim(documentos->FieldByName("TIPO")->AsString());
            if (!((tipo == "CO" && chkContrato->Checked()) || (tipo == "DE" && chkDeclaracao->Checked()))) continue;
            // The model's queries find the CT-e in key list 17.
            LimpaClausulaIn(17);
            // The list holds one CT-e at a time. Without the clearing before it, the second
            // document's queries would also find the first CT-e.
            InsereClausulaIn(17, Variant(documentos->FieldByName("ID_CTE")->AsInteger()));
            ++cont_;
            const std::int64_t modelo = documentos->FieldByName("ID_MODELO_DOCUMENTO")->AsInteger();
            modelos->SetNomeArquivo(core::Trim(documentos->FieldByName("NOME_ARQUIVO")->AsString()));
            if (visualiza) modelos->VisualizaDocumentoSemTela({}, modelo);
            else modelos->ImprimeDocumentoSemTela({}, modelo);
        }
    }
    // An unset function is skipped without a message. The flag is inverted because the context's
    // functions take true for print.
    if (chkCartaFrete->Checked() && contexto_.imprimeCartaFrete) contexto_.imprimeCartaFrete(!visualiza);
    if (chkAbastecimento->Checked() && contexto_.previewAbastecimentoViagem)
        contexto_.previewAbastecimentoViagem(!visualiza);
    ui::MessageDlgCaption(".:: Aviso ::.", "Processo Concluído!", ui::mtInformation, {ui::mbOK}, ui::mbOK);
}
