#pragma once
// TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo ("Detalhes da Distribuição
// Financeira"): the record editor of one share of an item's financial distribution, on the
// item form's Q_Objeto_Custo_Empenho (its MainTable, handed by NovoRegistro/AlteraRegistro).
// It offers and checks the expense accounts, cost objects and assets the share may be
// charged to; the checks made when the share is posted are the item form's.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "purchasing/items/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.form.h"
#include "shell/forms/C_DetailGrid2.h"

// What the item form hands its share editor.
struct TContextoObjetoCustoItem {
    db::Query* notaEntrada = nullptr;       // the invoice header
    std::function<db::Query*()> item;       // the item row the form edits
    db::Query* totalCusto = nullptr;        // the item's distributed and undistributed totals
    std::function<void()> abreTotalCusto;   // those totals read again
    double* valorAntigo = nullptr;          // the item form's ValorAntigo: the share's value when shown
    // The item's material is of the fuel group and family of the invoice's company.
    std::function<bool()> materialCombustivel;
    // The maintenance orders of the invoice's purchase orders (0: all of them, else that one).
    std::function<std::unique_ptr<db::Query>(std::int64_t)> ordensServicoIndustrial;
    std::function<bool()> aplicacaoDireta;  // the item is a direct application
};

class TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo
    : public TF_DetailGrid2,
      public TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo_Componentes {
    friend struct TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo_Componentes;

public:
    TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo(ui::Component* AOwner, TContextoObjetoCustoItem contexto);
    ~TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo() override;
    const char* ClassName() const override { return "TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo"; }
    // Over an empty header and item and their empty distribution, for the whole-tree test.
    static TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo* Exemplo(ui::Component* AOwner);

    // The installation's chart of accounts (1: unified), read on every showing.
    int plano_contas_unificado = 0;
    // The account's cost centre and cost objects, as the last check of an account read them.
    std::unique_ptr<db::Query> Q_ContaContabil;

    // Reads the account for the header's company and fills, frees or clears the cost object.
    void verifica_conta_contabil(std::int64_t codigo_empenho);
    // The item form's distributed and undistributed totals read again.
    void Atualiza_Valores();
    // The accounts a share may be charged to (a direct application's, the unified chart's or
    // the user's), all of them (0) or the one given.
    std::unique_ptr<db::Query> ListaContas(std::int64_t empenho);
    // The unified chart's list alone (the item form's check of a stored share).
    std::unique_ptr<db::Query> ListaContasUnificadas(std::int64_t empenho);

    void FormShow(ui::Component* Sender);
    void B_NovoClick(ui::Component* Sender);
    void b_empenhoClick(ui::Component* Sender);
    void DBEdit2Exit(ui::Component* Sender);
    void DBEdit2KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void b_objeto_custoClick(ui::Component* Sender);
    void DBEdit1Exit(ui::Component* Sender);
    void DBEdit1KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void b_equipamentoClick(ui::Component* Sender);
    void DBEdit4Exit(ui::Component* Sender);
    void DBEdit4KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void DBEdit3Exit(ui::Component* Sender);
    void b_pesquisaOrdemServicoFrotasClick(ui::Component* Sender);
    void DBEditNROSExit(ui::Component* Sender);
    void DBEditNROSKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void b_OrdemServicoFrotasClick(ui::Component* Sender);
    void DBEdit6Exit(ui::Component* Sender);
    void DBEdit6KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);

private:
    TContextoObjetoCustoItem contexto_;
    db::Field* Item(const char* nome) const { return contexto_.item()->FieldByName(nome); }
    db::Field* Nota(const char* nome) const { return contexto_.notaEntrada->FieldByName(nome); }
    std::int64_t Empresa() const;
    std::int64_t Codigo(const char* campo) const;
    void EmEdicao();
    // The searches list only what may be chosen; a choice runs the edit's exit.
    void Escolhe(ui::DBEdit* edit, const char* campo, std::unique_ptr<db::Query> lista, int resultado);
    std::unique_ptr<db::Query> ListaObjetos(std::int64_t objeto);
    std::unique_ptr<db::Query> BemDaDistribuicao(std::int64_t codigo);
    // The account list of the case that applies, bound (with the invoice's related-invoice rule).
    std::unique_ptr<db::Query> ListaContas(const std::vector<std::string>& consulta, std::int64_t empenho);
    bool AplicacaoDireta() const;
    std::unique_ptr<db::Query> OrdensFrotas(std::int64_t ordem);
    // The share's asset, else the warning and a silent abort.
    void ExigeBem();
    void Trava(bool travado);
};

extern TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo* F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;
