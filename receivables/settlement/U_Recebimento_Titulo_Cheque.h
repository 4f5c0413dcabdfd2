#pragma once
// TF_Recebimento_Titulo_Cheque ("Detalhes Recebimento"): a cheque settlement of the work
// rows. Each cheque is saved as it is entered; OK checks that the cheques add up to the
// titles' net sum (to the cent as the clerk reads it) and writes one cheque receipt per
// title linked to every cheque; Cancel deletes the cheques entered. Several titles are
// paid by one cheque; one title by any number.
#include <cstdint>
#include <string>
#include <vector>

#include "receivables/settlement/ContextoDialogo.h"
#include "receivables/settlement/U_Recebimento_Titulo_Cheque.form.h"
#include "shell/forms/C_Filter.h"

class TF_Recebimento_Titulo_Banco_Detalhe;
class TF_Recebimento_Titulo_Cheque_Detalhe;

class TF_Recebimento_Titulo_Cheque : public TFilter, public TF_Recebimento_Titulo_Cheque_Componentes {
    friend struct TF_Recebimento_Titulo_Cheque_Componentes;

public:
    TF_Recebimento_Titulo_Cheque(ui::Component* AOwner, TContextoLiquidacaoDialogo contexto);
    static TF_Recebimento_Titulo_Cheque* Exemplo(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Recebimento_Titulo_Cheque"; }

    // The settlement window's cheque write-off: an empty cheque list for the base day, the
    // dialog shown modally and released.
    static void Executa(ui::Component* AOwner, const TContextoLiquidacaoDialogo& contexto);

    void FormShow(ui::Component* Sender);
    void Edit3Exit(ui::Component* Sender);
    void b_contaClick(ui::Component* Sender);
    void b_modificaClick(ui::Component* Sender);
    void b_excluiClick(ui::Component* Sender);
    void b_adicionaClick(ui::Component* Sender);
    void b_modifica_chequeClick(ui::Component* Sender);
    void b_exclui_chequeClick(ui::Component* Sender);
    void FormKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void OKClick(ui::Component* Sender);
    void CancelaClick(ui::Component* Sender);

    bool VerificaConta(bool avisa);
    double TotalTitulos() const;
    double TotalCheques() const;

    std::string operacao_cheque;
    // "N" while a cheque is being added, "A" while one is being changed.
    std::string operacao;
    std::int64_t seq_conta = 0;
    TF_Recebimento_Titulo_Cheque_Detalhe* detalheCheque = nullptr;

private:
    TContextoLiquidacaoDialogo contexto_;
    TF_Recebimento_Titulo_Banco_Detalhe* detalhe_ = nullptr;
    std::int64_t ultimaSequencia_ = 0;
    std::vector<std::int64_t> cheques_;
    void AbreCheques();
    // Another cheque may follow the list and `novos` more: several titles are paid by a
    // single cheque.
    bool OutroCheque(int novos) const;
    void Totais();
};
extern TF_Recebimento_Titulo_Cheque* F_Recebimento_Titulo_Cheque;
