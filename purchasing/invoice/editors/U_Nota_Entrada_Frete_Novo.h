#pragma once
// TF_Nota_Entrada_Frete_Novo ("Rateio de Frete"): the editor of one invoice a freight invoice
// carries. The clerk names the carried invoice's supplier and number; saving turns them, with
// the freight invoice's company, into the carried invoice's key, asking which one when the
// supplier has several invoices of that number.
#include <cstdint>

#include "purchasing/invoice/editors/U_Nota_Entrada_Frete_Novo.form.h"
#include "shell/forms/C_DetailGrid2.h"

class TF_Nota_Entrada_Frete_Novo : public TF_DetailGrid2, public TF_Nota_Entrada_Frete_Novo_Componentes {
    friend struct TF_Nota_Entrada_Frete_Novo_Componentes;

public:
    // `cabecalho`: the freight invoice's header.
    TF_Nota_Entrada_Frete_Novo(ui::Component* AOwner, db::Query* cabecalho);
    const char* ClassName() const override { return "TF_Nota_Entrada_Frete_Novo"; }
    // Over an invoice's empty list of carried invoices and no header, for the whole-tree test.
    static TF_Nota_Entrada_Frete_Novo* Exemplo(ui::Component* AOwner);

    // The row's carried invoice from the supplier and the number typed.
    void ObtemSequencialNota();

    void FormShow(ui::Component* Sender);
    void b_fornecedorClick(ui::Component* Sender);
    void b_NotaClick(ui::Component* Sender);
    void DBEdit1Exit(ui::Component* Sender);
    void DBEdit1KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void B_GravaClick(ui::Component* Sender);
    void B_NovoClick(ui::Component* Sender);

private:
    db::Query* cabecalho_;
    db::Field* Linha(const char* nome) const { return MainTable->FieldByName(nome); }
    std::int64_t Empresa() const;
};
