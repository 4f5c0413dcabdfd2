#include "invoicing/workbench/U_Faturamento_Impressao_Parametros.h"

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "shell/U_Global.h"

using ui::Make;

TF_Faturamento_Impressao_Parametros* F_Faturamento_Impressao_Parametros = nullptr;

TF_Faturamento_Impressao_Parametros::TF_Faturamento_Impressao_Parametros(ui::Component* AOwner) : TFilter(AOwner) {
    SetName("F_Faturamento_Impressao_Parametros");
    SetCaption("Impressão");
    SetBounds(0, 0, 330, 250);
    auto numero = [this](const char* name, int left, int top, int width) {
        auto* e = Make<ui::CurrencyEdit>(this, name, this, {left, top, width, 23});
        e->SetDecimalPlaces(0);
        e->SetDisplayFormat("0");
        e->SetZeroEmpty(true);
        return e;
    };
    Label1 = Make<ui::Label>(this, "Label1", this, "Romaneio Inicial", {16, 44, 110, 15});
    Romaneio_Inicial = numero("Romaneio_Inicial", 16, 62, 110);
    Label2 = Make<ui::Label>(this, "Label2", this, "Romaneio Final", {140, 44, 110, 15});
    Romaneio_Final = numero("Romaneio_Final", 140, 62, 110);
    Label7 = Make<ui::Label>(this, "Label7", this, "Data Base", {16, 92, 110, 15});
    DataBase = Make<ui::DateEdit>(this, "DataBase", this, {16, 110, 110, 23});
    DataBase->SetEnabled(false);

    Label6 = Make<ui::Label>(this, "Label6", this, "Nro. 1º Boleto", {16, 140, 110, 15});
    boleto_1 = numero("boleto_1", 16, 158, 110);
    Label3 = Make<ui::Label>(this, "Label3", this, "Confirma Nro. 1º Boleto", {140, 140, 150, 15});
    boleto_2 = numero("boleto_2", 140, 158, 110);
    Label4 = Make<ui::Label>(this, "Label4", this, "Banco", {16, 186, 60, 15});
    CurrencyEdit1 = numero("CurrencyEdit1", 16, 204, 60);
    b_banco = Make<ui::SpeedButton>(this, "b_banco", this, "...", {80, 204, 23, 23});
    Label5 = Make<ui::Label>(this, "Label5", this, "", {108, 208, 140, 15});
    rgTipoImpressao = Make<ui::RadioGroup>(this, "rgTipoImpressao", this, {16, 232, 280, 40});
    rgTipoImpressao->SetCaption("Tipo de Impressão");

    OnShow = [this](ui::Component* s) { FormShow(s); };
    Romaneio_Final->OnExit = [this](ui::Component* s) { Romaneio_FinalExit(s); };
    B_OK->OnClick = [this](ui::Component* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](ui::Component* s) { B_CancelaClick(s); };
}

// Empty edits read 0. The base date keeps whatever its last use left until the range is left again.
void TF_Faturamento_Impressao_Parametros::FormShow(ui::Component*) {
    Romaneio_Inicial->SetValue(0);
    Romaneio_Final->SetValue(0);
    boleto_1->SetValue(0);
    boleto_2->SetValue(0);
    if (Romaneio_Inicial->CanFocus()) Romaneio_Inicial->SetFocus();
}

// Orders priced from a table bound to an index need the date their prices are valued at.
void TF_Faturamento_Impressao_Parametros::Romaneio_FinalExit(ui::Component*) {
    auto q = NovaQuery({"SELECT 1 FROM korva_ven.tabela_preco t, korva_ven.pedido p ",
                        " WHERE t.sequencial_Tabela_preco = p.sequencial_tabela_preco ", "   AND t.codigo_indice <> 1 ",
                        "   AND p.sequencial_romaneio between :romaneio_inicial and :romaneio_final "});
    q->ParamByName("romaneio_inicial")->SetAsFloat(Romaneio_Inicial->Value());
    q->ParamByName("romaneio_final")->SetAsFloat(Romaneio_Final->Value());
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
    if (Romaneio_Inicial->Value() == 0 || Romaneio_Final->Value() == 0)
        recusa("Romaneio inicial e/ou final deve ser maior que ZERO !");
    if (Romaneio_Inicial->Value() > Romaneio_Final->Value())
        recusa("Romaneio inicial não pode ser maior que o final !");
    SetModalResult(ui::mrOk);
}

void TF_Faturamento_Impressao_Parametros::B_CancelaClick(ui::Component*) { SetModalResult(ui::mrCancel); }
