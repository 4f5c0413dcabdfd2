#pragma once
// TF_Nota_Entrada_Detalhe_Ordem_Novo ("Detalhes Ordem Compra"): the editor of one purchase
// order delivered by an invoice. The clerk types or searches the order's document number; the
// open order of the supplier's family is found and shown, and saving has the order's items
// made on the invoice and the invoice's totals taken from all its orders.
#include <cstdint>
#include <functional>
#include <string>

#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Ordem_Novo.form.h"
#include "shell/forms/C_DetailGrid2.h"

// What the editor reaches of the invoice form.
struct TContextoOrdemCompra {
    db::Query* cabecalho = nullptr;  // the invoice header
    std::function<int()> gerarItemEntrada;
    std::function<bool()> itensVisiveis;
    std::function<void()> reabreItens;
    std::function<void()> saidaDesconto;
    std::function<void()> saidaDespesas;
};

class TF_Nota_Entrada_Detalhe_Ordem_Novo : public TF_DetailGrid2,
                                           public TF_Nota_Entrada_Detalhe_Ordem_Novo_Componentes {
    friend struct TF_Nota_Entrada_Detalhe_Ordem_Novo_Componentes;

public:
    TF_Nota_Entrada_Detalhe_Ordem_Novo(ui::Component* AOwner, TContextoOrdemCompra contexto);
    const char* ClassName() const override { return "TF_Nota_Entrada_Detalhe_Ordem_Novo"; }
    // Over an invoice's empty list of orders and no header, for the whole-tree test.
    static TF_Nota_Entrada_Detalhe_Ordem_Novo* Exemplo(ui::Component* AOwner);

    // The row's order saved, its items made on the invoice and the totals taken again.
    void GeraItemEntrada();
    // The invoice's goods, services, IPI, discount and expenses from its linked orders.
    void atualizaDados();

    void FormShow(ui::Component* Sender);
    void b_pesquisaClick(ui::Component* Sender);
    void DBEdit1Exit(ui::Component* Sender);
    void DBEdit1KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void Enter1Click(ui::Component* Sender);
    void B_GravaClick(ui::Component* Sender);
    void B_NovoClick(ui::Component* Sender);

private:
    TContextoOrdemCompra contexto_;
    void LimpaRotulos();
    db::Field* Linha(const char* nome) const { return MainTable->FieldByName(nome); }
    db::Field* Cabecalho(const char* nome) const { return contexto_.cabecalho->FieldByName(nome); }
    // The block that makes the order's items, in a transaction of its own when none is open.
    void GeraItens(std::int64_t nota, std::int64_t ano, std::int64_t ordem);
};
