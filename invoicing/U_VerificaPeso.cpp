/*
 * Compares the net weight of a truck weighing with the gross weight of its load lists and lets an
 * authorised user release the difference. The constructor binds the value texts to the workbench's
 * Q_Pesagem and Q_PesoRomaneios, FormShow computes diferenca from their current rows and picks the
 * difference box to show, and FormClose closes both queries. The release button asks for a login,
 * checks that user's right, reads the load-list weights again and hands the figures to the
 * justification window, whose OK becomes this window's own modal result.
 */
#include "invoicing/U_VerificaPeso.h"

#include <memory>

#include "invoicing/U_Faturamento.h"
#include "invoicing/U_PesagemJustificativaDivergenciaCarregamento.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "shell/U_Global.h"
#include "shell/forms/U_Login_Confirmacao.h"

using ui::Make;

TF_VerificaPeso* F_VerificaPeso = nullptr;

TF_VerificaPeso::TF_VerificaPeso(ui::Component* AOwner) : TF_Single_Form5(AOwner) {
    SetName("F_VerificaPeso");
    SetCaption("Verificação de Pesos");
    SetPosition(ui::TPosition::poScreenCenter);
    SetBounds(0, 0, 760, 420);

    btnLiberarDivergencia = forms::ToolBarButton(this, "btnLiberarDivergencia", ToolBar1, "Liberar Divergência",
                                                 "Liberar Divergência", 130);

    DsPesagem = Own(std::make_unique<db::DataSource>(), "DsPesagem");
    DsPesoRomaneios = Own(std::make_unique<db::DataSource>(), "DsPesoRomaneios");
    // A form built while F_Faturamento is null gets no data sets here, and FormShow then returns
    // before it reads a weight.
    if (F_Faturamento) {
        DsPesagem->SetDataSet(F_Faturamento->Q_Pesagem);
        DsPesoRomaneios->SetDataSet(F_Faturamento->Q_PesoRomaneios);
    }
    Q_Funcionario = NovaQuery(
        this, "Q_Funcionario",
        {"SELECT F.LIBERA_CARREGAMENTO_DIVERGENTE", "  FROM KORVA_RH.FUNCIONARIO F", " WHERE F.USERNAME = :USERNAME"});

    gbPesagem = Make<ui::GroupBox>(this, "gbPesagem", this, "Pesagem", {8, 52, 744, 74});
    Valor(gbPesagem, "edtPesagem", "Pesagem", DsPesagem, "PESAGEM", 10, 20, 300);
    Valor(gbPesagem, "edtPesoLiquidoPesagem", "Peso Líquido", DsPesagem, "PESO_LIQUIDO_PESAGEM", 320, 20);
    Valor(gbPesagem, "edtTaraPesagem", "Tara", DsPesagem, "TARA_PESAGEM", 440, 20);
    Valor(gbPesagem, "edtPesoBrutoPesagem", "Peso Bruto", DsPesagem, "PESO_BRUTO_PESAGEM", 560, 20);

    gbRomaneio = Make<ui::GroupBox>(this, "gbRomaneio", this, "Romaneio a Faturar", {8, 130, 744, 74});
    Valor(gbRomaneio, "edtRomaneio", "Romaneio", DsPesagem, "ROMANEIO", 10, 20, 100);
    Valor(gbRomaneio, "edtPesoLiquidoRomaneio", "Peso Líquido", DsPesagem, "PESO_LIQUIDO_ROMANEIO", 120, 20);
    Valor(gbRomaneio, "edtCaixasRomaneio", "Caixas", DsPesagem, "QTDE_CAIXAS_ROMANEIO", 240, 20, 90);
    Valor(gbRomaneio, "edtPesoBrutoRomaneio", "Peso Bruto", DsPesagem, "PESO_BRUTO_ROMANEIO", 340, 20);
    Valor(gbRomaneio, "edtPesoGancho", "Peso Gancho", DsPesagem, "QUANTIDADE_GANCHO", 460, 20);
    Valor(gbRomaneio, "edtPesoPallet", "Peso Pallet", DsPesagem, "QUANTIDADE_PALLET", 580, 20);

    gbRomaneiosPesagem =
        Make<ui::GroupBox>(this, "gbRomaneiosPesagem", this, "Romaneios da Mesma Pesagem", {8, 208, 744, 118});
    Valor(gbRomaneiosPesagem, "edtGanchos", "Ganchos", DsPesoRomaneios, "PESO_TOTAL_GANCHO", 10, 20);
    Valor(gbRomaneiosPesagem, "edtPesoLiquidoRomaneios", "Peso Líquido", DsPesoRomaneios, "QUANTIDADE_PESO", 130, 20);
    Valor(gbRomaneiosPesagem, "edtPallets", "Pallets", DsPesoRomaneios, "PESO_TOTAL_PALLET", 250, 20);
    Valor(gbRomaneiosPesagem, "edtCaixasRomaneios", "Caixas", DsPesoRomaneios, "QUANTIDADE_EXPEDIDO", 370, 20, 90);
    Valor(gbRomaneiosPesagem, "edtPesoBrutoRomaneios", "Peso Bruto", DsPesoRomaneios, "PESO_TOTAL_EXPEDIDO", 470, 20);
    Valor(gbRomaneiosPesagem, "edtRomaneios", "Romaneios", DsPesoRomaneios, "ROMANEIO", 10, 64, 720);

    gbDiferenca = Make<ui::GroupBox>(this, "gbDiferenca", this, "Diferença", {8, 330, 744, 74});
    lblDiferencaLegenda = Make<ui::Label>(this, "lblDiferencaLegenda", gbDiferenca,
                                          "(Peso Líquido da Pesagem - Peso Bruto dos Romaneios)", {10, 20, 400, 15});
    lbl_dif_peso_bruto = Make<ui::Label>(this, "lbl_dif_peso_bruto", gbDiferenca, "", {10, 40, 300, 24});
    // f is a copy of the label's font, so the changes reach the label only through SetFont.
    ui::TFont f = lbl_dif_peso_bruto->Font();
    f.Style = ui::fsBold;
    f.Size = 14;
    f.Color = ui::clRed;
    lbl_dif_peso_bruto->SetFont(f);

    // Takes the same bounds as gbDiferenca, {8, 330, 744, 74}, so only one of the two boxes may be
    // visible at a time; FormShow chooses which.
    gbDiferencaLocalEmbarque =
        Make<ui::GroupBox>(this, "gbDiferencaLocalEmbarque", this, "Diferença", {8, 330, 744, 74});
    Valor(gbDiferencaLocalEmbarque, "edtDiferencaCaixaria", "Caixaria (kg)", DsPesagem, "DIFERENCA_PESO_CAIXARIA", 10,
          20, 150);
    Valor(gbDiferencaLocalEmbarque, "edtDiferencaTendal", "Tendal (kg)", DsPesagem, "DIFERENCA_PESO_TENDAL", 170, 20,
          150);
    Valor(gbDiferencaLocalEmbarque, "edtDiferencaTotal", "Total (kg)", DsPesagem, "DIFERENCA_PESO", 330, 20, 150);
    gbDiferencaLocalEmbarque->SetVisible(false);

    OnShow = [this](ui::Component* s) { FormShow(s); };
    OnClose = [this](ui::Component* s, ui::TCloseAction& a) { FormClose(s, a); };
    btnLiberarDivergencia->OnClick = [this](ui::Component* s) { btnLiberarDivergenciaClick(s); };
}

// Places a caption at top and a bold bound text 16 below it, so a pair takes 34 in height: from
// top 20 it ends at 54 in a box of 74, and from top 64 at 98 in the box of 118. The caption is
// named after the text with "lbl" in front, as in lbledtPesagem.
ui::DBText* TF_VerificaPeso::Valor(ui::WinControl* grupo, const char* nome, const char* legenda, db::DataSource* ds,
                                   const char* campo, int left, int top, int largura) {
    Make<ui::Label>(this, std::string("lbl") + nome, grupo, legenda, {left, top, largura, 15});
    auto* t = Make<ui::DBText>(this, nome, grupo, {left, top + 16, largura, 18});
    t->SetDataSource(ds);
    t->SetDataField(campo);
    ui::TFont f = t->Font();
    f.Style = ui::fsBold;
    t->SetFont(f);
    return t;
}

void TF_VerificaPeso::FormShow(ui::Component*) {
    db::DataSet* pesagem = DsPesagem->DataSet();
    db::DataSet* romaneios = DsPesoRomaneios->DataSet();
    // Only the workbench's invoice run opens this window, with its weighing queries open.
    if (!pesagem || !romaneios || !pesagem->Active() || !romaneios->Active()) return;
    // Positive when the truck weighs more than its lists: 12500 net against 12480.5 gross gives
    // 19.5, shown with three decimals.
    diferenca = pesagem->FieldByName("PESO_LIQUIDO_PESAGEM")->AsFloat() -
                romaneios->FieldByName("PESO_TOTAL_EXPEDIDO")->AsFloat();
    lbl_dif_peso_bruto->SetCaption(core::FormatFloat("###,###,##0.000", diferenca));
    const bool localEmbarque = pesagem->FieldByName("PESAGEM_LOCAL_EMBARQUE")->AsInteger() == 1;
    gbDiferenca->SetVisible(!localEmbarque);
    gbDiferencaLocalEmbarque->SetVisible(localEmbarque);
    if (localEmbarque) SetHeight(Height() - gbDiferenca->Height());
}

void TF_VerificaPeso::FormClose(ui::Component*, ui::TCloseAction&) {
    // The queries belong to the workbench; this window closes them but does not free them, and
    // without a workbench there is nothing to close.
    if (!F_Faturamento) return;
    F_Faturamento->Q_Pesagem->Close();
    F_Faturamento->Q_PesoRomaneios->Close();
}

void TF_VerificaPeso::btnLiberarDivergenciaClick(ui::Component*) {
    auto* senha = new TF_Verifica_Senha(ui::Application);
    // The guard frees the login form on every way out of the handler, early returns and exceptions
    // included. It stands before ShowModal so that an exception there is covered too.
    struct Libera {
        TF_Verifica_Senha* s;
        ~Libera() { ui::Free(s); }
    } liberaSenha{senha};
    senha->ShowModal();
    // A login that did not connect ends the release without a message and leaves this window open.
    if (!senha->Conectou) return;

    const std::string usuario = core::Trim(senha->Usuario->Text());
    Q_Funcionario->Close();
    Q_Funcionario->ParamByName("USERNAME")->SetAsString(usuario);
    Q_Funcionario->Open();
    db::Field* direito = Q_Funcionario->FieldByName("LIBERA_CARREGAMENTO_DIVERGENTE");
    // Only the value 1 grants the right. An unknown user gives no row, and that case, a null and
    // any other number all end in the same warning.
    if (Q_Funcionario->IsEmpty() || direito->IsNull() || direito->AsInteger() != 1) {
        ui::MessageDlg("Usuário sem permissão para Liberar Divergência de Peso!", ui::mtWarning, {ui::mbOK});
        return;
    }

    TF_Faturamento* fat = F_Faturamento;
    // Both queries are opened again for the same weighing before ToleranciaPesagem is called, so
    // the load-list total handed on below is the current one.
    const double pesagem = fat->Q_Pesagem->FieldByName("ID_PESAGEM")->AsFloat();
    fat->Q_PesoRomaneios->Close();
    fat->Q_PesoRomaneios->ParamByName("ID_PESAGEM")->SetAsFloat(pesagem);
    fat->Q_PesoRomaneios->Open();
    fat->Q_PesoTipoFrota->Close();
    fat->Q_PesoTipoFrota->ParamByName("ID_PESAGEM")->SetAsFloat(pesagem);
    fat->Q_PesoTipoFrota->Open();
    const auto tolerancia = fat->ToleranciaPesagem();

    auto* j = new TF_PesagemJustificativaDivergenciaCarregamento(this);
    // The window is owned by this form but freed as soon as the handler ends, so repeated clicks
    // do not pile up justification forms.
    struct LiberaJ {
        TF_PesagemJustificativaDivergenciaCarregamento* j;
        ~LiberaJ() { ui::Free(j); }
    } liberaJ{j};
    // d refers to the justification window's own record, so it has to be filled before ShowModal.
    TDadosJustificativa& d = j->dadosJustificativa;
    d.codigoEmpresa = fat->Q_Pesagem->FieldByName("CODIGO_EMPRESA")->AsFloat();
    d.tipo = 'P';
    d.idPesagem = pesagem;
    d.pesagem1 = fat->Q_Pesagem->FieldByName("PESO_LIQUIDO_PESAGEM")->AsFloat();
    d.pesagem2 = fat->Q_PesoRomaneios->FieldByName("PESO_TOTAL_EXPEDIDO")->AsFloat();
    d.diferenca = diferenca;
    d.limiteMenor = tolerancia.menor;
    d.limiteMaior = tolerancia.maior;
    d.romaneio = fat->Q_PesoRomaneios->FieldByName("ROMANEIO")->AsString();
    d.strMensagem = "\"Diferença de peso maior que o limite permitido\"";
    d.usuario = usuario;
    // Only OK is passed on. After any other result this window stays open and the release can be
    // tried again.
    if (j->ShowModal() == ui::mrOk) SetModalResult(ui::mrOk);
}
