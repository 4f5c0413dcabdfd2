#include "payables/U_Titulo_Pagar_Detalhe_Custo.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "payables/TituloPagar.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalControles.h"

TF_Titulo_Pagar_Detalhe_Custo::TF_Titulo_Pagar_Detalhe_Custo(ui::Component* AOwner, db::Query* linhas, db::Query* totais)
    : TF_DetailGrid2(AOwner), totais_(totais) {
    CriaComponentes(this);
    DS_Custo->SetDataSet(linhas);
    DS_Total->SetDataSet(totais);
    B_Grava->OnClick = [this](ui::Component* s) { B_GravaClick(s); };
    FirstTabField = DBEdit1;
}

TF_Titulo_Pagar_Detalhe_Custo* TF_Titulo_Pagar_Detalhe_Custo::Exemplo(ui::Component* AOwner) {
    return new TF_Titulo_Pagar_Detalhe_Custo(AOwner, nullptr, nullptr);
}

void TF_Titulo_Pagar_Detalhe_Custo::FormShow(ui::Component* Sender) {
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow(Sender);
    B_Grava->SetEnabled(true);
    Grava1->SetEnabled(true);
    // A line the database generated keeps its commitment and cost object.
    const bool gerada = MainTable && MainTable->FieldByName("ORIGEM")->AsString() == "A";
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit3, DBEdit2}) c->SetEnabled(!gerada);
    const bool comTotal = totais_ && totais_->Active() && !totais_->IsEmpty();
    lblValorADistribuir->SetCaption(core::FormatFloat(
        "##,###,##0.00", comTotal ? totais_->FieldByName("A_DISTRIBUIR")->AsFloat() : valorTitulo));
    if (somenteLeitura) {
        HabilitaControles(gbDestino, false);
        DBEdit1->SetEnabled(false);
        B_Novo->SetEnabled(false);
        B_Grava->SetEnabled(false);
    }
}

void TF_Titulo_Pagar_Detalhe_Custo::B_GravaClick(ui::Component* Sender) {
    ExecutaOnExit();
    if (core::Trim(MainTable->FieldByName("CODIGO_EMPENHO")->AsString()).empty()) {
        ui::MessageDlg("Cadastre um empenho válido!", ui::mtInformation, {ui::mbOK});
        if (DBEdit3->CanFocus()) DBEdit3->SetFocus();
        core::Abort();
    }
    if (!devolucao) {
        TF_DetailGrid2::B_GravaClick(Sender);
        return;
    }
    titulos::GravaNaTransacao(*MainTable);
    Close();
}
