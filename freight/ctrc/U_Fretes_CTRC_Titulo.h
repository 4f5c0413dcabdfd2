#pragma once
// TF_Fretes_CTRC_Titulo ("Informações para o Título"): the data of the purchase note and the
// payable and receivable titles the package makes from a freight bill, started from the
// company's sales parameters and the bill's nature of cargo (which fixes what it sets);
// the groups shown follow the bill's conditions.
#include <cstdint>
#include <string>
#include <vector>

#include "freight/ctrc/FreteCtrc.h"
#include "freight/ctrc/U_Fretes_CTRC_Titulo.form.h"
#include "platform/core/DateTime.h"
#include "shell/forms/C_Filter.h"

struct TContextoTitulo {
    std::int64_t empresa = 0;
    std::int64_t frete = 0;
    frete_ctrc::TCondicoesFrete condicoes;
    core::TDateTime vencimentoPagar = 0, vencimentoReceber = 0;
};

class TF_Fretes_CTRC_Titulo : public TFilter, public TF_Fretes_CTRC_Titulo_Componentes {
    friend struct TF_Fretes_CTRC_Titulo_Componentes;

public:
    TF_Fretes_CTRC_Titulo(ui::Component* AOwner, TContextoTitulo contexto);
    const char* ClassName() const override { return "TF_Fretes_CTRC_Titulo"; }
    static TF_Fretes_CTRC_Titulo* Exemplo(ui::Component* AOwner);

    int plano_contas_unificado = 0;
    // What OK hands the list (codes as text).
    frete_ctrc::TDadosTitulo Dados() const;

    void FormShow(ui::Component* Sender);
    void B_OKClick(ui::Component* Sender);
    void B_CancelaClick(ui::Component* Sender);
    void VencimentoExit(ui::Component* Sender);
    // The five code fields: their description on leaving (a code that does not exist clears
    // itself), the account rules, and the search of the button beside each (or F3).
    void CodigoExit(ui::Component* Sender);
    void CodigoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void PesquisaClick(ui::Component* Sender);
    // tipo 'P' the payable side, 'R' the receivable side: the account's cost centre decides
    // whether the side's cost object is fixed, free or empty (unless the nature fixed it).
    void verifica_conta_contabil(char tipo, std::int64_t codigo_empenho);

private:
    TContextoTitulo contexto_;
    bool objetoPagarFixo_ = false, objetoReceberFixo_ = false;
    void TravaObjeto(char tipo, bool trava);
    void MostraDescricao(ui::Edit* campo, ui::Label* descricao, const std::vector<std::string>& consulta,
                         const char* parametro);
    void ConfereConta(char tipo);
};

extern TF_Fretes_CTRC_Titulo* F_Fretes_CTRC_Titulo;
