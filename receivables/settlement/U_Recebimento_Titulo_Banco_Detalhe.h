#pragma once
// TF_Recebimento_Titulo_Banco_Detalhe ("Detalhes Recebimento Título"): the receipt-line
// editor of a settlement's work rows (the direct write-off, the bank and cheque dialogs) and
// of a receipt's accounts in the history. "&Bruto" types the gross and computes the net,
// "&Líquido" the reverse; an addition or discount above 0 needs its account. Its Tag says
// how it was left: 1 after "Grava", 0 after "Sair".
#include <cstdint>
#include <functional>

#include "receivables/settlement/U_Recebimento_Titulo_Banco_Detalhe.form.h"
#include "shell/forms/C_DetailGrid2.h"

namespace db {
class DataSource;
}

struct TContextoReciboDetalhe {
    db::DataSource* linhas = nullptr;
    // The company whose receipt settings and accounts apply.
    std::function<std::int64_t()> empresa;
    // Returns mode: leaving asks nothing.
    bool devolucao = false;
};

class TF_Recebimento_Titulo_Banco_Detalhe : public TF_DetailGrid2,
                                            public TF_Recebimento_Titulo_Banco_Detalhe_Componentes {
    friend struct TF_Recebimento_Titulo_Banco_Detalhe_Componentes;

public:
    TF_Recebimento_Titulo_Banco_Detalhe(ui::Component* AOwner, TContextoReciboDetalhe contexto);
    static TF_Recebimento_Titulo_Banco_Detalhe* Exemplo(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Recebimento_Titulo_Banco_Detalhe"; }

    void Grava() override;
    void FormShow(ui::Component* Sender);
    void rbClick(ui::Component* Sender);
    void ValorExit(ui::Component* Sender);
    void ContaExit(ui::Component* Sender);
    void b_contaClick(ui::Component* Sender);

    // The amounts from the chosen one (net from gross, or gross from net).
    void Atualiza_Valor();
    // The amount edits read-only (the history's account change).
    void SomenteContas();
    // The date edit open for typing (the direct write-off).
    void HabilitaData();

private:
    TContextoReciboDetalhe contexto_;
    bool somenteContas_ = false;
    void Descricoes();
};
extern TF_Recebimento_Titulo_Banco_Detalhe* F_Recebimento_Titulo_Banco_Detalhe;
