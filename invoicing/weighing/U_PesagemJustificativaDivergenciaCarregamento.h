#pragma once
// TF_PesagemJustificativaDivergenciaCarregamento: the justification of a released weight
// divergence. Saving records the release on every load list of the weighing and then
// mails the releasing user's superiors. Created only by TF_VerificaPeso.
#include <string>

#include "platform/core/DateTime.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_Form5.h"

// What the verification window hands over before showing the justification.
struct TDadosJustificativa {
    double codigoEmpresa = 0;
    char tipo = 'P';  // 'P': a load list's weight divergence
    double idPesagem = 0;
    double pesagem1 = 0;  // net weight of the weighing
    double pesagem2 = 0;  // gross weight of the load lists of the weighing
    double diferenca = 0;
    double limiteMenor = 0, limiteMaior = 0;
    std::string romaneio;  // the load-list numbers of the weighing
    core::TDateTime ultimaPesagem = 0;
    std::string placa;
    std::string strMensagem;
    std::string usuario;
    std::string strJustificativa;
};

class TF_PesagemJustificativaDivergenciaCarregamento : public TF_Single_Form5 {
public:
    explicit TF_PesagemJustificativaDivergenciaCarregamento(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_PesagemJustificativaDivergenciaCarregamento"; }

    TDadosJustificativa dadosJustificativa;

    ui::SpeedButton* btnGravar;
    ui::Panel* pnlMensagemSuperior;
    ui::Panel* pnlGrade;
    ui::Panel* pnlTitulos;
    ui::Panel* pnlValores;
    ui::Panel *pnlCol01, *pnlCol02, *pnlCol03, *pnlCol04, *pnlCol05;
    ui::Panel *pnlLin01, *pnlLin02, *pnlLin03, *pnlLin04, *pnlLin05;
    ui::Panel* pnlJustificatica;
    ui::Label* lblJustifique;
    ui::Label* lblJustificativa;
    ui::Memo* memoJustificativa;
    ui::Memo* mmNotificacaoPeso;

    void FormShow(ui::Component* Sender);
    void FormResize(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void btnGravarClick(ui::Component* Sender);

private:
    void Notifica();
};

extern TF_PesagemJustificativaDivergenciaCarregamento* F_PesagemJustificativaDivergenciaCarregamento;
