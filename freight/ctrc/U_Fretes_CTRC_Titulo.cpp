#include "freight/ctrc/U_Fretes_CTRC_Titulo.h"

#include <utility>

#include "freight/ctrc/U_Fretes_CTRC_Titulo.sql.h"
#include "platform/core/Decimal.h"
#include "platform/core/Format.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

TF_Fretes_CTRC_Titulo* F_Fretes_CTRC_Titulo = nullptr;

namespace {

namespace sql = U_Fretes_CTRC_Titulo_sql;

std::string Codigo(db::Field* f) {
    if (!f || f->IsNull()) return "";
    return core::FormatFloat("0", f->AsFloat());
}

// A value the nature of cargo sets fixes the field.
void Fixa(ui::Edit* campo, const std::string& valor) {
    campo->SetText(valor);
    campo->SetEnabled(false);
    campo->SetColor(ui::clMenu);
}

}  // namespace

TF_Fretes_CTRC_Titulo::TF_Fretes_CTRC_Titulo(ui::Component* AOwner, TContextoTitulo contexto)
    : TFilter(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
}

TF_Fretes_CTRC_Titulo* TF_Fretes_CTRC_Titulo::Exemplo(ui::Component* AOwner) {
    return ui::CreateForm<TF_Fretes_CTRC_Titulo>(AOwner, F_Fretes_CTRC_Titulo, TContextoTitulo{});
}

void TF_Fretes_CTRC_Titulo::FormShow(ui::Component*) {
    const Variant plano = LeConfiguracao("plano_contas_unificado");
    plano_contas_unificado = plano.IsNull() ? 0 : static_cast<int>(plano.AsFloat());
    lblContaReceber->SetCaption(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");

    auto p = NovaQuery(sql::Parametros);
    p->ParamByName("CODIGO_EMPRESA")->SetAsInteger(contexto_.empresa);
    p->ParamByName("ID_FRETE_CTRC")->SetAsInteger(contexto_.frete);
    p->Open();
    edVencPagar->SetDate(contexto_.vencimentoPagar);
    if (!p->IsEmpty()) {
        edObjetoReceber->SetText(Codigo(p->FieldByName("OBJETO_CUSTO_RECEBER_FRETE")));
        edEspecie->SetText(Codigo(p->FieldByName("ESPECIE_COBRANCA_FRETE")));
        edContaPagar->SetText(Codigo(p->FieldByName("EMPENHO_FRETE")));
        edVencReceber->SetDate(contexto_.vencimentoReceber);
        if (!p->FieldByName("REGIAO")->IsNull())
            edContaReceber->SetText(Codigo(p->FieldByName(
                p->FieldByName("REGIAO")->AsString() == "DE" ? "EMPENHO_RECEBER_DE_FRETE" : "EMPENHO_RECEBER_FE_FRETE")));
    }
    auto n = NovaQuery(sql::Natureza);
    n->ParamByName("ID_FRETE_CTRC")->SetAsInteger(contexto_.frete);
    n->Open();
    int incluiPagar = 0;
    if (!n->IsEmpty()) {
        incluiPagar = n->FieldByName("INCLUI_TITULO_PAGAR")->AsInteger();
        if (!n->FieldByName("CODIGO_EMPENHO_PAGAR")->IsNull())
            Fixa(edContaPagar, Codigo(n->FieldByName("CODIGO_EMPENHO_PAGAR")));
        if (!n->FieldByName("OBJETO_CUSTO_PAGAR")->IsNull())
            Fixa(edObjetoPagar, Codigo(n->FieldByName("OBJETO_CUSTO_PAGAR")));
        if (!n->FieldByName("CODIGO_EMPENHO_RECEBER")->IsNull())
            Fixa(edContaReceber, Codigo(n->FieldByName("CODIGO_EMPENHO_RECEBER")));
        if (!n->FieldByName("OBJETO_CUSTO_RECEBER")->IsNull())
            Fixa(edObjetoReceber, Codigo(n->FieldByName("OBJETO_CUSTO_RECEBER")));
    }

    const frete_ctrc::TCondicoesFrete& c = contexto_.condicoes;
    if (c.geraTitulo || c.coligada) {
        gbPagar->SetVisible(incluiPagar == 1);
        SetHeight(incluiPagar == 1 ? 399 : 242);
    }
    if (!c.geraTitulo) {
        gbReceber->SetVisible(false);
        lblVencPagar->SetVisible(false);
        edVencPagar->SetVisible(false);
        gbPagar->SetCaption("Nota de Entrada");
        SetHeight(242);
    } else {
        gbReceber->SetVisible(true);
        lblVencPagar->SetVisible(true);
        edVencPagar->SetVisible(true);
        edVencPagar->SetDate(contexto_.vencimentoPagar);
        gbPagar->SetCaption("Título a Pagar");
    }
    if (c.terceiros) {
        gbPagar->SetVisible(false);
        gbReceber->SetVisible(true);
        SetHeight(239);
    }
    // The receivable group sits under the payable one, or in its place.
    gbReceber->SetTop(gbPagar->Visible() ? gbPagar->Top() + gbPagar->Height() : gbPagar->Top());
}

// A due date before the server's present moment (today at midnight is before it).
void TF_Fretes_CTRC_Titulo::VencimentoExit(ui::Component* Sender) {
    auto* campo = static_cast<ui::DateEdit*>(Sender);
    if (campo->Date() < DataHoraServidor()) {
        ui::MessageDlg("Data Inválida para o Vencimento", ui::mtInformation, {ui::mbOK});
        if (campo->CanFocus()) campo->SetFocus();
    }
}

frete_ctrc::TDadosTitulo TF_Fretes_CTRC_Titulo::Dados() const {
    frete_ctrc::TDadosTitulo d;
    d.objetoCusto = edObjetoPagar->Text();
    d.observacao = edObsPagar->Text();
    d.vencimentoPagar = edVencPagar->Date();
    d.empenhoPagar = edContaPagar->Text();
    d.objetoCustoReceber = edObjetoReceber->Text();
    d.especieCobrancaReceber = edEspecie->Text();
    d.vencimentoReceber = edVencReceber->Date();
    d.observacaoReceber = edObsReceber->Text();
    d.empenhoReceber = edContaReceber->Text();
    return d;
}

void TF_Fretes_CTRC_Titulo::B_OKClick(ui::Component* Sender) {
    TFilter::B_OKClick(Sender);
    SetModalResult(ui::mrOk);
}

void TF_Fretes_CTRC_Titulo::B_CancelaClick(ui::Component* Sender) {
    TFilter::B_CancelaClick(Sender);
    SetModalResult(ui::mrCancel);
}
