#pragma once
// TF_Nota_Entrada_Detalhe_Titulo_Adiantamento ("Titulo Adiantamento"): made by the invoice
// form's "Adiciona" for one use, before the invoice's titles, over the open advance and
// contract titles of the supplier's family and the company's group; the clerk attaches the
// selected paid ones to the invoice. What the invoice is comes in its constructor.
#include <cstdint>
#include <functional>
#include <string>

#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Titulo_Adiantamento.form.h"
#include "shell/forms/C_Form.h"

struct TContextoTituloAdiantamento {
    std::int64_t nota = 0;
    std::int64_t fornecedor = 0;
    std::string cgcFornecedor;
    std::int64_t empresa = 0;
    std::function<void()> reabreTitulosNota;  // the invoice form's title list read again
};

class TF_Nota_Entrada_Detalhe_Titulo_Adiantamento : public TF_Single_Form,
                                                    public TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_Componentes {
    friend struct TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_Componentes;

public:
    TF_Nota_Entrada_Detalhe_Titulo_Adiantamento(ui::Component* AOwner, TContextoTituloAdiantamento contexto);
    const char* ClassName() const override { return "TF_Nota_Entrada_Detalhe_Titulo_Adiantamento"; }
    static TF_Nota_Entrada_Detalhe_Titulo_Adiantamento* Exemplo(ui::Component* AOwner);

    // The list opened for the invoice's supplier and company.
    void AbreTitulos();
    // "Adiciona no Vencimento": the selected titles, in the list's order, each tied to the
    // invoice for what it still has open, up to what the invoice still lacks; an unpaid one
    // stops the walk with the ones before it attached.
    void SpeedButton1Click(ui::Component* Sender);
    // One paid title tied to the invoice with its due line, in one transaction; false when the
    // invoice is already covered (nothing written).
    static bool VinculaAdiantamento(std::int64_t nota, std::int64_t fornecedor, std::int64_t titulo, double aberto);
    void Q_Titulo_AdiantamentoAfterOpen(db::DataSet* DataSet);
    void DBGrid1TitleClick(ui::Component* Sender, ui::GridColumn* Column);

private:
    TContextoTituloAdiantamento contexto_;
};

extern TF_Nota_Entrada_Detalhe_Titulo_Adiantamento* F_Nota_Entrada_Detalhe_Titulo_Adiantamento;
