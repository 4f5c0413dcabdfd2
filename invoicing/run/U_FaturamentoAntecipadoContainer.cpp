#include "invoicing/run/U_FaturamentoAntecipadoContainer.h"

#include <cmath>

#include "invoicing/workbench/U_Faturamento.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"
#include "shell/forms/FormFrame.h"

using ui::Make;

TF_FaturamentoAntecipadoContainer* F_FaturamentoAntecipadoContainer = nullptr;

TF_FaturamentoAntecipadoContainer::TF_FaturamentoAntecipadoContainer(ui::Component* AOwner) : TF_Single_Form5(AOwner) {
    SetName("F_FaturamentoAntecipadoContainer");
    SetCaption("Faturamento Antecipado");
    SetBounds(0, 0, 560, 230);
    SetPosition(ui::TPosition::poScreenCenter);

    B_Confirma =
        forms::ToolBarButton(this, "B_Confirma", ToolBar1, "&Confirmar", "Confirmar Faturamento Antecipado", 90);

    lblEmpresa = Make<ui::Label>(this, "lblEmpresa", this, "Empresa", {12, 50, 100, 15});
    txtEmpresa = Make<ui::Edit>(this, "txtEmpresa", this, {12, 68, 520, 23});
    txtEmpresa->SetReadOnly(true);
    txtEmpresa->SetColor(ui::clBtnFace);
    ckbPeriodo = Make<ui::CheckBox>(this, "ckbPeriodo", this, "Período", {12, 100, 80, 21});
    ckbPeriodo->SetChecked(true);
    edtDataInicial = Make<ui::DateEdit>(this, "edtDataInicial", this, {96, 98, 110, 23});
    lblA = Make<ui::Label>(this, "lblA", this, "a", {212, 102, 10, 15});
    edtDataFinal = Make<ui::DateEdit>(this, "edtDataFinal", this, {228, 98, 110, 23});
    lblNotaFiscal = Make<ui::Label>(this, "lblNotaFiscal", this, "Nota Fiscal", {12, 132, 100, 15});
    edtNotaFiscal = Make<ui::CurrencyEdit>(this, "edtNotaFiscal", this, {12, 150, 110, 23});
    edtNotaFiscal->SetDecimalPlaces(0);
    edtNotaFiscal->SetDisplayFormat("0");
    edtNotaFiscal->SetZeroEmpty(true);
    btnNotaFiscal = Make<ui::Button>(this, "btnNotaFiscal", this, "...", {126, 150, 26, 23});
    txtNotaFiscal = Make<ui::Label>(this, "txtNotaFiscal", this, {160, 154, 370, 15});

    OnShow = [this](ui::Component* s) { FormShow(s); };
    B_Sair->OnClick = [this](ui::Component* s) { B_SairClick(s); };
    B_Confirma->OnClick = [this](ui::Component* s) { B_ConfirmaClick(s); };
    ckbPeriodo->OnClick = [this](ui::Component* s) { ckbPeriodoClick(s); };
    btnNotaFiscal->OnClick = [this](ui::Component* s) { btnNotaFiscalClick(s); };
    edtNotaFiscal->OnKeyDown = [this](ui::Component* s, ui::Word& k, ui::ShiftState sh) {
        edtNotaFiscalKeyDown(s, k, sh);
    };
    edtNotaFiscal->OnExit = [this](ui::Component* s) { edtNotaFiscalExit(s); };
}

double TF_FaturamentoAntecipadoContainer::Romaneio() const {
    if (!F_Faturamento || !F_Faturamento->Q_Romaneio->Active() || F_Faturamento->Q_Romaneio->IsEmpty()) return 0;
    return F_Faturamento->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsFloat();
}

void TF_FaturamentoAntecipadoContainer::FormShow(ui::Component*) {
    SequencialNotaFiscalAntecipada = 0;
    if (F_Faturamento && F_Faturamento->Q_Empresa->Active())
        txtEmpresa->SetText(F_Faturamento->Q_Empresa->FieldByName("RAZAO_SOCIAL")->AsString());
}

void TF_FaturamentoAntecipadoContainer::B_SairClick(ui::Component* Sender) {
    SequencialNotaFiscalAntecipada = 0;
    TF_Single_Form5::B_SairClick(Sender);
}

void TF_FaturamentoAntecipadoContainer::B_ConfirmaClick(ui::Component*) { SetModalResult(ui::mrOk); }

void TF_FaturamentoAntecipadoContainer::ckbPeriodoClick(ui::Component*) {
    bool periodo = ckbPeriodo->Checked();
    for (ui::DateEdit* d : {edtDataInicial, edtDataFinal}) {
        d->SetReadOnly(!periodo);
        d->SetColor(periodo ? ui::clWindow : ui::clBtnFace);
        if (!periodo) d->Clear();
    }
}

// An advance invoice: authorised, or typed in contingency; never used by an advance
// invoicing; of a client of the load list's orders; its order without containers. The
// load list is a number the program read itself, written into the text.
std::string TF_FaturamentoAntecipadoContainer::Candidatas() const {
    const std::string romaneio = core::FormatFloat("0", Romaneio());
    return "  FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_NFE.NOTA_FISCAL NF, KORVA_VEN.PEDIDO PN "
           " WHERE NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL "
           "   AND ((NF.SITUACAO = 'A') OR (NF.SITUACAO = 'D' AND NF.FORMA_EMISSAO <> 1)) "
           "   AND PN.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO "
           "   AND PN.CODIGO_CLIENTE IN (SELECT PR.CODIGO_CLIENTE FROM KORVA_VEN.PEDIDO PR "
           "                              WHERE PR.SEQUENCIAL_ROMANEIO = " +
           romaneio +
           ") "
           "   AND NS.SEQUENCIAL_PEDIDO_FATURADO IS NULL "
           "   AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.CONTAINER CT "
           "                    WHERE CT.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO) ";
}

void TF_FaturamentoAntecipadoContainer::btnNotaFiscalClick(ui::Component*) {
    bool periodo = ckbPeriodo->Checked();
    if (periodo && (edtDataInicial->IsEmpty() || edtDataFinal->IsEmpty())) {
        ui::MessageDlg("ATENÇÃO! É necessário preencher a Data Inicial e a Data Final. Por favor verifique.",
                       ui::mtWarning, {ui::mbOK});
        edtDataInicial->SetFocus();
        return;
    }
    edtNotaFiscal->SetFocus();
    std::string sql = "SELECT NS.ROWID, NS.NOTA_SAIDA \"Nota Saída\", NS.DATA_SAIDA \"Data Saída\" " + Candidatas();
    if (periodo && !edtDataInicial->IsEmpty() && !edtDataFinal->IsEmpty())
        sql += "   AND TRUNC(NS.DATA_SAIDA) BETWEEN TO_DATE('" +
               core::FormatDateTime("dd/mm/yyyy", edtDataInicial->Date()) + "', 'DD/MM/YYYY') AND TO_DATE('" +
               core::FormatDateTime("dd/mm/yyyy", edtDataFinal->Date()) + "', 'DD/MM/YYYY') ";
    sql += "  ORDER BY NS.DATA_SAIDA DESC";
    Variant rowid = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch);
    if (rowid.IsNull()) return;
    Variant chave = BuscaValor("KORVA_MAT.NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA", "ROWID", rowid);
    SequencialNotaFiscalAntecipada = chave.IsNull() ? 0 : chave.AsFloat();
    LeNotaFiscal(true);
}

void TF_FaturamentoAntecipadoContainer::edtNotaFiscalKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) btnNotaFiscalClick(Sender);
}

void TF_FaturamentoAntecipadoContainer::edtNotaFiscalExit(ui::Component*) { LeNotaFiscal(false); }

// From the search the chosen key decides, otherwise the typed number; the period does
// not apply. When two candidates share the number the first one found is taken.
void TF_FaturamentoAntecipadoContainer::LeNotaFiscal(bool daPesquisa) {
    // Leaving an empty edit (as when the search button takes the focus) looks nothing up.
    if (!daPesquisa && edtNotaFiscal->Value() == 0) {
        SequencialNotaFiscalAntecipada = 0;
        txtNotaFiscal->SetCaption("");
        return;
    }
    auto q = NovaQuery();
    q->SQL().SetText(
        "SELECT /*PRG# 4405*/ NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, "
        "NS.NOTA_SAIDA || '-' ||NS.DATA_SAIDA DESCRICAO " +
        Candidatas() + (daPesquisa ? "   AND NS.SEQUENCIAL_NOTA_SAIDA = :CHAVE" : "   AND NS.NOTA_SAIDA = :CHAVE"));
    if (daPesquisa) q->ParamByName("CHAVE")->SetAsFloat(SequencialNotaFiscalAntecipada);
    else q->ParamByName("CHAVE")->SetAsFloat(edtNotaFiscal->Value());
    q->Open();
    if (!q->IsEmpty()) {
        edtNotaFiscal->SetValue(q->FieldByName("NOTA_SAIDA")->AsFloat());
        SequencialNotaFiscalAntecipada = q->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat();
        txtNotaFiscal->SetCaption(q->FieldByName("DESCRICAO")->AsString());
        return;
    }
    SequencialNotaFiscalAntecipada = 0;
    edtNotaFiscal->SetValue(0);
    txtNotaFiscal->SetCaption("");
    ui::MessageDlg("ATENÇÃO! Nota Fiscal não localizada. Por favor verifique.", ui::mtWarning, {ui::mbOK});
}
