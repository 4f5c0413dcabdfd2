#pragma once
// TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo ("Detalhes Histórico do Equipamento"): the
// editor of one note about an asset the invoice's item costs were charged to: the asset, found
// among those only, and the free text.
#include <cstdint>

#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Historico_Equipamento_Novo.form.h"
#include "shell/forms/C_DetailGrid2.h"

class TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo
    : public TF_DetailGrid2,
      public TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo_Componentes {
    friend struct TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo_Componentes;

public:
    TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo(ui::Component* AOwner, db::Query* cabecalho);
    const char* ClassName() const override { return "TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo"; }
    // Over an invoice's empty notes and no header, for the whole-tree test.
    static TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo* Exemplo(ui::Component* AOwner);

    void FormShow(ui::Component* Sender);
    void b_equipamentoClick(ui::Component* Sender);
    void DBEdit4Exit(ui::Component* Sender);
    void DBEdit4KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);

private:
    db::Query* cabecalho_;
    std::int64_t Nota() const;
};
