#include "invoicing/freight/U_Faturamento_Detalhe_Romaneio_Frete.h"

#include <memory>

#include "invoicing/closing/U_Faturamento_Detalhe_Romaneio.h"
#include "platform/ui/Make.h"
#include "shell/GlobalSessao.h"

using ui::Make;

TF_Faturamento_Detalhe_Romaneio_Frete* F_Faturamento_Detalhe_Romaneio_Frete = nullptr;

TF_Faturamento_Detalhe_Romaneio_Frete::TF_Faturamento_Detalhe_Romaneio_Frete(ui::Component* AOwner)
    : TF_DetailGrid5(AOwner) {
    SetName("F_Faturamento_Detalhe_Romaneio_Frete");
    SetCaption("Valor Frete");
    SetBounds(0, 0, 430, 330);
    DS_Romaneio = NovaFonte(this, "DS_Romaneio", nullptr);
    struct Campo {
        ui::Label** rotulo;
        const char *nomeRotulo, *texto;
        ui::DBEdit** edit;
        const char *nome, *campo;
    } campos[] = {
        {&lblValorFrete, "lblValorFrete", "Valor Frete (KG)", &edtValorFrete, "edtValorFrete", "VALOR_FRETE_TABELA"},
        {&lblDescarga, "lblDescarga", "Valor Descarga", &edtDescarga, "edtDescarga", "VALOR_DESCARGA"},
        {&lblPedagio, "lblPedagio", "Valor Pedágio", &edtPedagio, "edtPedagio", "VALOR_PEDAGIO"},
        {&lblSeguro, "lblSeguro", "Valor Seguro", &edtSeguro, "edtSeguro", "VALOR_SEGURO"},
        {&lblDespesa, "lblDespesa", "Despesa Adicional", &edtDespesa, "edtDespesa", "DESPESA_ADICIONAL_FRETE"}};
    int top = 40;
    for (const Campo& c : campos) {
        *c.rotulo = Make<ui::Label>(this, c.nomeRotulo, this, c.texto, {12, top + 3, 130, 15});
        *c.edit = Make<ui::DBEdit>(this, c.nome, this, {150, top, 120, 23});
        (*c.edit)->SetDataSource(DS_Romaneio);
        (*c.edit)->SetDataField(c.campo);
        top += 28;
    }
    lblJustificativa = Make<ui::Label>(this, "lblJustificativa", this, "Justificativa", {12, top + 3, 130, 15});
    memJustificativa = Make<ui::DBMemo>(this, "memJustificativa", this, {150, top, 260, 80});
    memJustificativa->SetDataSource(DS_Romaneio);
    memJustificativa->SetDataField("JUSTIFICATIVA_ALTERACAO_FRETE");
    OnShow = [this](ui::Component* s) { FormShow(s); };
    edtValorFrete->OnExit = [this](ui::Component* s) { edtValorFreteExit(s); };
    TF_DetailGrid5::FormCreate(this);
    FirstTabField = edtValorFrete;
}

// The extras follow the carrier's setup; the table value and the justification are
// always open.
void TF_Faturamento_Detalhe_Romaneio_Frete::FormShow(ui::Component* Sender) {
    DS_Romaneio->SetDataSet(MainTable);
    B_Novo->SetVisible(false);
    if (Fechamento) {
        db::Query* v = Fechamento->Q_ValoresTelaAutomatico;
        if (v->Active() && !v->IsEmpty()) lblValorFrete->SetCaption(v->FieldByName("LABEL_FRETE")->AsString());
        for (auto [edit, permite] : {std::pair{edtDescarga, Fechamento->vPermiteAlterarDescarga},
                                     std::pair{edtPedagio, Fechamento->vPermiteAlterarPedagio},
                                     std::pair{edtSeguro, Fechamento->vPermiteAlterarSeguro},
                                     std::pair{edtDespesa, Fechamento->vPermiteAlterarDespAdic}}) {
            edit->SetReadOnly(!permite);
            edit->SetColor(permite ? ui::clWindow : ui::clMenu);
        }
    }
    TF_DetailGrid5::FormShow(Sender);
}

void TF_Faturamento_Detalhe_Romaneio_Frete::edtValorFreteExit(ui::Component*) {
    if (Fechamento) Fechamento->validarFreteContainer(false);
}
