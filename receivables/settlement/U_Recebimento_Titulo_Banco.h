#pragma once
// TF_Recebimento_Titulo_Banco ("Recebimento Título"): a bank settlement of the work rows:
// one movement on one account for their net sum and one receipt per title, written by OK
// in one transaction (joined to the goods-returns wizard's in returns mode).
#include <cstdint>
#include <string>

#include "receivables/settlement/ContextoDialogo.h"
#include "receivables/settlement/U_Recebimento_Titulo_Banco.form.h"
#include "shell/forms/C_Filter.h"

class TF_Recebimento_Titulo_Banco_Detalhe;

class TF_Recebimento_Titulo_Banco : public TFilter, public TF_Recebimento_Titulo_Banco_Componentes {
    friend struct TF_Recebimento_Titulo_Banco_Componentes;

public:
    TF_Recebimento_Titulo_Banco(ui::Component* AOwner, TContextoLiquidacaoDialogo contexto);
    static TF_Recebimento_Titulo_Banco* Exemplo(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Recebimento_Titulo_Banco"; }

    // The settlement window's bank write-off: the dialog set up as it opens it, shown
    // modally and released.
    static void Executa(ui::Component* AOwner, const TContextoLiquidacaoDialogo& contexto);

    void FormShow(ui::Component* Sender);
    void Edit3Exit(ui::Component* Sender);
    void b_contaClick(ui::Component* Sender);
    void Edit5Exit(ui::Component* Sender);
    void b_historicoClick(ui::Component* Sender);
    void b_especieClick(ui::Component* Sender);
    void Edit7Exit(ui::Component* Sender);
    void b_modificaClick(ui::Component* Sender);
    void b_excluiClick(ui::Component* Sender);
    void OKClick(ui::Component* Sender);
    void CancelaClick(ui::Component* Sender);

    // The account by its number; false (with the message when `avisa`) when it may not be used.
    bool VerificaConta(bool avisa);
    // The same check for any dialog's account edit and labels (the cheque dialog's too):
    // the key of the account, 0 when none.
    static std::int64_t VerificaConta(ui::Edit& conta, ui::Label& nome, ui::Label& banco, ui::Label& agencia,
                                      const TContextoLiquidacaoDialogo& contexto, bool avisa);
    // The account search over the accounts the type may move.
    static void PesquisaConta(ui::Edit& conta, std::int64_t tipoBaixa);
    void VerificaHistorico(bool avisa);
    void AtualizaTotal();

    std::string operacao;
    std::int64_t seq_conta = 0;
    std::int64_t seq_movimento_bancario = 0;

private:
    TContextoLiquidacaoDialogo contexto_;
    TF_Recebimento_Titulo_Banco_Detalhe* detalhe_ = nullptr;
    bool geraDocumento_ = false;
};
extern TF_Recebimento_Titulo_Banco* F_Recebimento_Titulo_Banco;
