#pragma once
// TF_Recebimento_Titulo_Conversao ("Detalhes Recebimento"): a conversion of the work rows
// (origin titles of one customer) into destination titles. Each destination is stored as it
// is added; OK checks the totals agree to the cent and records the conversion (the origins
// are settled by the database's rule); Cancel deletes the destinations stored.
#include <cstdint>
#include <vector>

#include "receivables/settlement/ContextoDialogo.h"
#include "receivables/settlement/U_Recebimento_Titulo_Conversao.form.h"
#include "shell/forms/C_Filter.h"

class TF_Recebimento_Titulo_Conversao_Detalhe;

class TF_Recebimento_Titulo_Conversao : public TFilter, public TF_Recebimento_Titulo_Conversao_Componentes {
    friend struct TF_Recebimento_Titulo_Conversao_Componentes;

public:
    TF_Recebimento_Titulo_Conversao(ui::Component* AOwner, TContextoLiquidacaoDialogo contexto);
    static TF_Recebimento_Titulo_Conversao* Exemplo(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Recebimento_Titulo_Conversao"; }

    static void Executa(ui::Component* AOwner, const TContextoLiquidacaoDialogo& contexto);

    // Takes one origin title out of the conversion's work rows.
    static void ExcluiOrigem(std::int64_t titulo);

    void FormShow(ui::Component* Sender);
    void b_exclui_origemClick(ui::Component* Sender);
    void b_adicionaClick(ui::Component* Sender);
    void b_excluiClick(ui::Component* Sender);
    void B_ImprimeClick(ui::Component* Sender);
    void OKClick(ui::Component* Sender);
    void CancelaClick(ui::Component* Sender);

    double TotalOrigem() const;
    double TotalDestino() const;
    double valor_novo_titulo = 0;

private:
    TContextoLiquidacaoDialogo contexto_;
    TF_Recebimento_Titulo_Conversao_Detalhe* detalhe_ = nullptr;
    std::vector<std::int64_t> destinos_;
    void Totais();
};
extern TF_Recebimento_Titulo_Conversao* F_Recebimento_Titulo_Conversao;
