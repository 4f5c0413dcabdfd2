#pragma once
// TF_Consulta_Divergencia_Detalhe_Novo ("Detalhes Divergências"): the invoice form makes it
// once and shows it after a validation that found divergences or warnings, with Q_Compra
// opened again on the invoice's key.
#include <cstdint>

#include "purchasing/invoice/editors/U_Consulta_Divergencia_Detalhe_Novo.form.h"
#include "shell/forms/C_Form.h"

class TF_Consulta_Divergencia_Detalhe_Novo : public TF_Single_Form,
                                             public TF_Consulta_Divergencia_Detalhe_Novo_Componentes {
    friend struct TF_Consulta_Divergencia_Detalhe_Novo_Componentes;

public:
    explicit TF_Consulta_Divergencia_Detalhe_Novo(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Consulta_Divergencia_Detalhe_Novo"; }
    static TF_Consulta_Divergencia_Detalhe_Novo* Exemplo(ui::Component* AOwner);

    // Q_Compra read again for the invoice.
    void Carrega(std::int64_t sequencial_nota_entrada);

private:
    void FormShow(ui::Component* Sender);
    // Mandatory rows in red, the others black; the selected row white on dark blue.
    void grdDivergenciasDBTableView1CustomDrawCell(ui::Component* Sender, ui::GridColumn* Column, ui::CellStyle& Style);
};

extern TF_Consulta_Divergencia_Detalhe_Novo* F_Consulta_Divergencia_Detalhe_Novo;
