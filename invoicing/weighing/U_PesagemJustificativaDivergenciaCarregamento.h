#pragma once
// TF_PesagemJustificativaDivergenciaCarregamento: the justification of a released weight
// divergence. Saving records the release on every load list of the weighing and then
// mails the releasing user's superiors. Created only by TF_VerificaPeso, which hands it
// the weighing's figures.
#include <cstdint>
#include <string>

#include "invoicing/weighing/U_PesagemJustificativaDivergenciaCarregamento.form.h"
#include "platform/core/DateTime.h"
#include "shell/forms/C_Form5.h"

// What the verification window hands over.
struct TDadosJustificativa {
    std::int64_t codigoEmpresa = 0;
    char tipo = 'P';  // 'P': a load list's weight divergence
    std::int64_t idPesagem = 0;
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

class TF_PesagemJustificativaDivergenciaCarregamento
    : public TF_Single_Form5,
      public TF_PesagemJustificativaDivergenciaCarregamento_Componentes {
    friend struct TF_PesagemJustificativaDivergenciaCarregamento_Componentes;

public:
    TF_PesagemJustificativaDivergenciaCarregamento(ui::Component* AOwner, TDadosJustificativa dados);
    const char* ClassName() const override { return "TF_PesagemJustificativaDivergenciaCarregamento"; }
    // The window over no weighing, for the tests that open every window.
    static TF_PesagemJustificativaDivergenciaCarregamento* Exemplo(ui::Component* AOwner);

    void FormShow(ui::Component* Sender);
    void FormResize(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void btnGravarClick(ui::Component* Sender);
    // The weighing released with the user and the justification, in one transaction.
    static void LiberaPesagem(std::int64_t idPesagem, const std::string& usuario, const std::string& justificativa);

private:
    TDadosJustificativa dadosJustificativa;

    void Notifica();
};

extern TF_PesagemJustificativaDivergenciaCarregamento* F_PesagemJustificativaDivergenciaCarregamento;
