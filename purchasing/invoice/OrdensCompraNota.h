#pragma once
// The purchase orders a purchase invoice delivers (KORVA_MAT.ORDEM_COMPRA_ENTREGUE), in the
// group box "Ordem Compra" of the invoice form: the links with the order's account and payment
// terms, added one order at a time through TF_Nota_Entrada_Detalhe_Ordem_Novo, which has the
// order's items made on the invoice. A link's save finds the typed document number among the
// orders of the supplier's family and keeps to the company's one-order rule and, when the
// entry category asks, to the order being issued no later than the invoice.
#include <cstdint>
#include <functional>
#include <string>

#include "purchasing/invoice/OrdensCompraNota.form.h"

class TF_Nota_Entrada_Detalhe_Ordem_Novo;

// What the invoice form hands its purchase orders.
struct TContextoOrdensCompraNota {
    db::Query* cabecalho = nullptr;  // the invoice header (the form's MainTable)
    // Saves the header (the form's Grava); the page puts it back in edit.
    std::function<void()> gravaCabecalho;
    std::function<bool()> validarEmissaoCompra;  // the category asks the order's issue date checked
    // The form's buttons of the group, checked before acting.
    ui::Control* adiciona = nullptr;
    ui::Control* exclui = nullptr;
    // What the form does once orders were added: the invoice's weight and value exits.
    std::function<void()> depoisDeAdicionar;
    // The link editor's hold on the form: GERAR_ITEM_ENTRADA, the items page shown, the items
    // read again and the exits of the discount and expense edits.
    std::function<int()> gerarItemEntrada;
    std::function<bool()> itensVisiveis;
    std::function<void()> reabreItens;
    std::function<void()> saidaDesconto;
    std::function<void()> saidaDespesas;
};

class TOrdensCompraNota : public TOrdensCompraNota_Componentes {
    friend struct TOrdensCompraNota_Componentes;

public:
    TOrdensCompraNota(ui::Component* dono, ui::WinControl* pagina, TContextoOrdensCompraNota contexto);
    ~TOrdensCompraNota();

    // The link editor, made once with the group and reused.
    TF_Nota_Entrada_Detalhe_Ordem_Novo* Editor = nullptr;

    // The links read again for the header's invoice.
    void Abre();

    void b_add_ordemClick(ui::Component* Sender);
    void b_exclui_ordemClick(ui::Component* Sender);
    void Q_Ordem_Compra_EntregueAfterOpen(db::DataSet* DataSet);
    void Q_Ordem_Compra_EntregueAfterInsert(db::DataSet* DataSet);
    void Q_Ordem_Compra_EntregueBeforePost(db::DataSet* DataSet);
    // A link posted or deleted is written at once.
    void Q_Ordem_Compra_EntregueAfterPost(db::DataSet* DataSet);
    void Q_Ordem_Compra_EntregueAfterDelete(db::DataSet* DataSet);

    // The first refusal of the link row about to be posted ("" when it passes, `erro` false
    // for a silent one); the order's key, account and terms are taken on the way.
    struct TRecusa {
        bool recusa = false;
        std::string mensagem;
    };
    TRecusa RecusaLink(db::DataSet& linha);

private:
    TContextoOrdensCompraNota contexto_;
    db::Field* Cabecalho(const char* nome) const { return contexto_.cabecalho->FieldByName(nome); }
    std::int64_t Chave() const;
    bool PermiteVariasOrdens() const;
    int LinksGravados() const;
};
