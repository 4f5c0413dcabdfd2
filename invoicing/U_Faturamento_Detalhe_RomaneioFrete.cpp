// The load list's freight on the closing window: the two freight modes of the company,
// which freight buttons are enabled, the recalculation by the load-list package, the
// calculate button, and closing and reopening the freight calculation.
#include "invoicing/U_Faturamento.h"
#include "invoicing/U_Faturamento_Detalhe_Romaneio.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

namespace {

// A refusal shows its message and leaves silently: the error window has nothing to add.
[[noreturn]] void RecusaFrete(const std::string& texto, ui::TMsgDlgType tipo) {
    ui::MessageDlg(texto, tipo, {ui::mbOK});
    core::Abort();
}

bool EmEdicao(db::DataSet* d) {
    auto s = d->State();
    return s == db::DataSetState::Edit || s == db::DataSetState::Insert;
}

void ChamaPacote(const char* rotina, double romaneio) {
    auto q =
        NovaQuery({"BEGIN ", std::string("  KORVA_VEN.PKG_ROMANEIO.") + rotina + "(:SEQUENCIAL_ROMANEIO); ", "END; "});
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(romaneio);
    q->ExecSQL();
}

}  // namespace

void TF_Faturamento_Detalhe_Romaneio::LigaFrete() {
    ConfiguraModoFrete = [this] { ModoFrete(); };
    HabilitaBotoesFrete = [this] { BotoesFrete(); };
    b_CalcularFrete->OnClick = [this](ui::Component* s) { b_CalcularFreteClick(s); };
    b_FecharFrete->OnClick = [this](ui::Component* s) { b_FecharFreteClick(s); };
    edtValorFrete->OnExit = [this](ui::Component* s) { DBEdit101Exit(s); };
}

bool TF_Faturamento_Detalhe_Romaneio::FreteAutomatico() const { return ParametroInt("CALCULA_FRETE_AUTOMATICO") != 0; }

bool TF_Faturamento_Detalhe_Romaneio::PermiteFecharFrete() const {
    if (!Q_Funcionario->Active()) Q_Funcionario->Open();
    return !Q_Funcionario->IsEmpty() && Q_Funcionario->FieldByName("permite_fechamento_frete_venda")->AsInteger() == 1;
}

void TF_Faturamento_Detalhe_Romaneio::ModoFrete() {
    const bool automatico = FreteAutomatico();
    for (ui::DBEdit* e : {edtValorFrete}) {
        e->SetReadOnly(automatico);
        e->SetColor(automatico ? ui::clMenu : ui::clWindow);
    }
    TabSheet2->SetTabVisible(!automatico);
    TabFreteAutomatico->SetTabVisible(automatico);
    b_CalcularFrete->SetVisible(automatico);
    b_FecharFrete->SetVisible(true);
    PanelSetorEntrega->SetVisible(automatico);
    if (automatico) {
        if (AtualizaValoresTela) AtualizaValoresTela();
        BotoesFrete();
        RecalculaFrete();
    } else {
        RecalculaFrete();
        BotoesFrete();
    }
}

// Modality 0 is the emitter's own freight: only then is the freight ours to calculate and
// close. A load list without modality is not modality 0.
void TF_Faturamento_Detalhe_Romaneio::BotoesFrete() {
    const int parametro = ParametroInt("CALCULA_FRETE_AUTOMATICO");
    const bool modalidade0 = !R("CODIGO_MODALIDADE_FRETE")->IsNull() && R("CODIGO_MODALIDADE_FRETE")->AsInteger() == 0;
    const bool direito = PermiteFecharFrete();
    const bool aberto = R("DATA_FECHAMENTO_FRETE")->IsNull();
    if (parametro == 1) {
        bool calcular = false, fechar = false, alterar = false, aba = false, painel = true;
        std::string legenda = "Fechar Frete";
        if (!modalidade0) {
            painel = true;
        } else if (direito && aberto) {
            calcular = fechar = alterar = aba = painel = true;
        } else if (direito) {
            legenda = "Reabrir Frete";
            fechar = true;
            painel = false;
        } else {
            painel = false;
        }
        b_CalcularFrete->SetEnabled(calcular);
        b_FecharFrete->SetCaption(legenda);
        b_FecharFrete->SetEnabled(fechar);
        if (fechar) b_FecharFrete->SetVisible(true);
        TBS_frete->SetEnabled(aba);
        Panel1->SetEnabled(painel);
    } else if (parametro == 0 && modalidade0) {
        b_FecharFrete->SetCaption(direito && !aberto ? "Reabrir Frete" : "Fechar Frete");
        b_FecharFrete->SetEnabled(direito);
        if (direito) b_FecharFrete->SetVisible(true);
    }
}

void TF_Faturamento_Detalhe_Romaneio::RecalculaFrete() {
    if (FreteAutomatico()) return;
    db::Field* tabela = R("VALOR_FRETE_TABELA");
    if (tabela->IsNull() || tabela->AsFloat() <= 0 || R("CODIGO_VEICULO")->IsNull() ||
        R("CODIGO_VEICULO")->AsFloat() <= 0) {
        if (!EmEdicao(MainTable)) MainTable->Edit();
        R("VALOR_FRETE")->SetAsFloat(0);
        return;
    }
    if (EmEdicao(MainTable)) GravaRomaneio();
    ChamaPacote("CALCULAR_FRETE_MANUAL", R("SEQUENCIAL_ROMANEIO")->AsFloat());
    LeValorFrete();
}

// The package writes the load list's freight in the database; the row being edited takes
// it too, or its next save would write the old value back.
void TF_Faturamento_Detalhe_Romaneio::LeValorFrete() {
    auto q = NovaQuery({"SELECT VALOR_FRETE FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"});
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(R("SEQUENCIAL_ROMANEIO")->AsFloat());
    q->Open();
    if (q->IsEmpty()) return;
    if (!EmEdicao(MainTable)) MainTable->Edit();
    R("VALOR_FRETE")->SetValue(q->FieldByName("VALOR_FRETE")->Value());
}

void TF_Faturamento_Detalhe_Romaneio::DBEdit101Exit(ui::Component*) {
    F_Faturamento->grava_romaneio = false;
    if (!FreteAutomatico()) {
        if (R("CODIGO_VEICULO")->IsNull() || R("CODIGO_VEICULO")->AsFloat() <= 0)
            RecusaFrete("ATENÇÃO! É necessário informar o veículo.", ui::mtWarning);
        RecalculaFrete();
    }
}

void TF_Faturamento_Detalhe_Romaneio::b_CalcularFreteClick(ui::Component*) {
    if (ui::MessageDlg("Deseja calcular o frete ?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    if (EmEdicao(MainTable)) GravaRomaneio();
    if (!R("DATA_FECHAMENTO_FRETE")->IsNull())
        RecusaFrete(
            "ATENÇÃO: Este romaneio já foi fechado e não poderá ser recalculado. Para realizar esta operação deverá "
            "ser desfeito o fechamento do mesmo !",
            ui::mtError);
    if (R("VALOR_FRETE_TABELA")->IsNull() || R("VALOR_FRETE_TABELA")->AsFloat() == 0)
        RecusaFrete("ATENÇÃO: Para calcular o frete é necessário informar o " + LbValorFrete->Caption() +
                        ", existente no quadro \"Fretes\" !",
                    ui::mtError);
    ChamaPacote("CALCULAR_FRETE_AUTOMATICO", R("SEQUENCIAL_ROMANEIO")->AsFloat());
    LeValorFrete();
    ui::MessageDlg("Frete Calculado !", ui::mtInformation, {ui::mbOK});
}

void TF_Faturamento_Detalhe_Romaneio::b_FecharFreteClick(ui::Component*) {
    if (!PermiteFecharFrete()) RecusaFrete("Usuário sem permissão para fechar o cálculo do frete !", ui::mtError);
    if (R("SEQUENCIAL_TRANSPORTADORA")->IsNull() || R("SEQUENCIAL_TRANSPORTADORA")->AsFloat() <= 0)
        RecusaFrete("Atenção! É necessário informar a Transportadora. Por favor verifique.", ui::mtWarning);
    if (R("CODIGO_VEICULO")->IsNull() || R("CODIGO_VEICULO")->AsFloat() <= 0)
        RecusaFrete("Atenção! É necessário informar o Veículo. Por favor verifique.", ui::mtWarning);
    const bool aberto = R("DATA_FECHAMENTO_FRETE")->IsNull();
    if (ui::MessageDlg(
            aberto ? "Deseja fechar o cálculo do frete ?" : "Deseja desfazer o fechamento do cálculo do frete ?",
            ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    if (!EmEdicao(MainTable)) return;
    if (aberto) {
        R("DATA_FECHAMENTO_FRETE")->SetAsDateTime(DataHoraServidor());
        R("USUARIO_FECHAMENTO_FRETE")->SetAsString(UsuarioAtual());
    } else {
        R("DATA_FECHAMENTO_FRETE")->Clear();
        R("USUARIO_FECHAMENTO_FRETE")->Clear();
    }
    GravaRomaneio();
    BotoesFrete();
}
