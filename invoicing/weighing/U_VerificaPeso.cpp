/*
 * Weighs a truck's net weight against the shipped weight of its load lists and lets a user with
 * the right release the difference. FormShow works out the difference from queries the caller
 * hands over open. The release button logs a user in, checks the right, reopens the sums and the
 * fleet tolerances for the weighing and passes the figures to the justification window. An OK
 * there becomes this window's OK, which tells the caller that the divergence was released.
 */
#include "invoicing/weighing/U_VerificaPeso.h"

#include <memory>

#include "invoicing/weighing/U_PesagemJustificativaDivergenciaCarregamento.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "shell/U_Global.h"
#include "shell/forms/U_Login_Confirmacao.h"

TF_VerificaPeso* F_VerificaPeso = nullptr;

TF_VerificaPeso::TF_VerificaPeso(ui::Component* AOwner, TContextoVerificaPeso contexto)
    : TF_Single_Form5(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
    // CriaComponentes must have built the data sources before they can be bound to the caller's
    // queries.
    DsPesagem->SetDataSet(contexto_.pesagem);
    DsPesoRomaneios->SetDataSet(contexto_.pesoRomaneios);
}

// An empty context leaves the query pointers null, so FormShow returns early and FormClose has
// nothing to close.
TF_VerificaPeso* TF_VerificaPeso::Exemplo(ui::Component* AOwner) {
    return new TF_VerificaPeso(AOwner, {});
}

void TF_VerificaPeso::FormShow(ui::Component*) {
    db::DataSet* pesagem = contexto_.pesagem;
    db::DataSet* romaneios = contexto_.pesoRomaneios;
    // Only the workbench's invoice run opens this window, with its weighing queries open.
    if (!pesagem || !romaneios || !pesagem->Active() || !romaneios->Active()) return;
    // Positive when the scale shows more than was loaded: 10,100 - 10,000 gives 100, shown as
    // 100,000. The release handler passes this same member on.
    diferenca = pesagem->FieldByName("PESO_LIQUIDO_PESAGEM")->AsFloat() -
                romaneios->FieldByName("PESO_TOTAL_EXPEDIDO")->AsFloat();
    lbl_dif_peso_bruto->SetCaption(core::FormatFloat("###,###,##0.000", diferenca));
    const bool localEmbarque = pesagem->FieldByName("PESAGEM_LOCAL_EMBARQUE")->AsInteger() == 1;
    gbDiferenca->SetVisible(!localEmbarque);
    gbDiferencaLocalEmbarque->SetVisible(localEmbarque);
    if (localEmbarque) SetHeight(Height() - gbDiferenca->Height());
}

void TF_VerificaPeso::FormClose(ui::Component*, ui::TCloseAction&) {
    if (contexto_.pesagem) contexto_.pesagem->Close();
    if (contexto_.pesoRomaneios) contexto_.pesoRomaneios->Close();
}

void TF_VerificaPeso::btnLiberarDivergenciaClick(ui::Component*) {
    auto* senha = new TF_Verifica_Senha(ui::Application);
    // Frees the dialog on each return below and on an exception.
    struct Libera {
        TF_Verifica_Senha* s;
        ~Libera() { ui::Free(s); }
    } liberaSenha{senha};
    senha->ShowModal();
    if (!senha->Conectou) return;

    const std::string usuario = core::Trim(senha->Usuario->Text());
    Q_Funcionario->Close();
    Q_Funcionario->ParamByName("USERNAME")->SetAsString(usuario);
    Q_Funcionario->Open();
    db::Field* direito = Q_Funcionario->FieldByName("LIBERA_CARREGAMENTO_DIVERGENTE");
    // No employee row, a null right and a value other than 1 are all refused alike.
    if (Q_Funcionario->IsEmpty() || direito->IsNull() || direito->AsInteger() != 1) {
        ui::MessageDlg("Usuário sem permissão para Liberar Divergência de Peso!", ui::mtWarning, {ui::mbOK});
        return;
    }

    db::Query* pesagemQ = contexto_.pesagem;
    db::Query* romaneios = contexto_.pesoRomaneios;
    const std::int64_t pesagem = pesagemQ->FieldByName("ID_PESAGEM")->AsInteger();
    // The id is read before anything is reopened, and tolerancia() needs pesoTipoFrota open on
    // this weighing.
    romaneios->Close();
    romaneios->ParamByName("ID_PESAGEM")->SetAsInteger(pesagem);
    romaneios->Open();
    contexto_.pesoTipoFrota->Close();
    contexto_.pesoTipoFrota->ParamByName("ID_PESAGEM")->SetAsInteger(pesagem);
    contexto_.pesoTipoFrota->Open();
    const TToleranciaPesagem tolerancia = contexto_.tolerancia();

    TDadosJustificativa d;
    d.codigoEmpresa = pesagemQ->FieldByName("CODIGO_EMPRESA")->AsInteger();
    d.tipo = 'P';
    d.idPesagem = pesagem;
    d.pesagem1 = pesagemQ->FieldByName("PESO_LIQUIDO_PESAGEM")->AsFloat();
    d.pesagem2 = romaneios->FieldByName("PESO_TOTAL_EXPEDIDO")->AsFloat();
    d.diferenca = diferenca;
    d.limiteMenor = tolerancia.menor;
    d.limiteMaior = tolerancia.maior;
    d.romaneio = romaneios->FieldByName("ROMANEIO")->AsString();
    d.strMensagem = "\"Diferença de peso maior que o limite permitido\"";
    d.usuario = usuario;
    auto* j = new TF_PesagemJustificativaDivergenciaCarregamento(this, std::move(d));
    struct LiberaJ {
        TF_PesagemJustificativaDivergenciaCarregamento* j;
        ~LiberaJ() { ui::Free(j); }
    } liberaJ{j};
    // Without an OK from the justification this window stays open, and the user can try again or
    // leave.
    if (j->ShowModal() == ui::mrOk) SetModalResult(ui::mrOk);
}
