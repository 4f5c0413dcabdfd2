#pragma once
// The financial distribution of a purchase invoice (KORVA_MAT.NOTA_ENTRADA_CUSTO), in the
// group box " Distribuição Financeira " of the invoice form's "Fin&anceiro" page: the split
// of the invoice's value over commitments, cost objects and ledger accounts. Rows typed here
// ('M') go through TF_Nota_Entrada_Detalhe_Custo_Novo; rows of the items' distribution
// ('A') are shown and never touched. The totals read stored rows only, and what is left to
// distribute decides whether the invoice's due dates may be edited in the cost system.
#include <cstdint>
#include <functional>
#include <string>

#include "purchasing/invoice/DistribuicaoFinanceira.form.h"
#include "shell/Variant.h"

class TF_Nota_Entrada_Detalhe_Custo_Novo;

// What the invoice form hands its distribution.
struct TContextoDistribuicaoFinanceira {
    db::Query* cabecalho = nullptr;  // the invoice header (the form's MainTable)
    // Saves the header being edited (the form's Grava); the page puts it back in edit.
    std::function<void()> gravaCabecalho;
    // The form's payable titles (walked by the approval check); null while it has none.
    std::function<db::DataSet*()> titulos;
    std::function<int()> planoContasUnificado;         // the form's plano_contas_unificado
    std::function<int()> creditoIcmsAtivoPermanente;   // the category's CREDITO_ICMS_ATIVO_PERMANENTE
    std::function<int()> obrigatorioTituloPagar;       // the category's OBRIGATORIO_TITULO_PAGAR
    // The due-date buttons and their grid menu items, enabled by what is left to distribute.
    ui::Control* addVencimento = nullptr;
    ui::Control* modificaVencimento = nullptr;
    ui::Control* excluiVencimento = nullptr;
    ui::MenuItem* adicionaVencimento = nullptr;
    ui::MenuItem* modificaVencimentoMenu = nullptr;
    ui::MenuItem* excluiVencimentoMenu = nullptr;
    // The header's cost-object search and edit, fixed or freed by the account's data (none
    // while the header page does not show them).
    ui::Control* objetoCustoBotao = nullptr;
    ui::Control* objetoCustoEdit = nullptr;
};

class TDistribuicaoFinanceira : public TDistribuicaoFinanceira_Componentes {
    friend struct TDistribuicaoFinanceira_Componentes;

public:
    TDistribuicaoFinanceira(ui::Component* dono, ui::WinControl* pagina, TContextoDistribuicaoFinanceira contexto);
    ~TDistribuicaoFinanceira();

    // The row editor, made once with the page and reused for every row.
    TF_Nota_Entrada_Detalhe_Custo_Novo* Editor = nullptr;
    // The invoice's referenced-account rule (1 the related invoices' accounts, 2 the stock
    // expense accounts of its items' groups, else none), set when the invoice is shown.
    int referenciada = 0;
    // The height of the tab the group box sits on (its size follows the rows).
    int alturaAba = 0;

    // The rows and totals read again for the header's invoice.
    void Abre();
    // The totals read again.
    void AbreTotais();
    // The header's own account data: the cost object fixed, freed or cleared by it.
    void verifica_conta_contabil(const Variant& codigo_empenho);

    void b_AdicionaCustoClick(ui::Component* Sender);
    void b_ModificaCustoClick(ui::Component* Sender);
    void b_ExcluiCustoClick(ui::Component* Sender);
    void view_DistribuicaoCustoDblClick(ui::Component* Sender);
    // The distribution table: its search, its description by the typed number, and its
    // shares applied to the invoice in one step.
    void SpeedButton2Click(ui::Component* Sender);
    void Edit2Exit(ui::Component* Sender);
    void Edit2KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void SpeedButton3Click(ui::Component* Sender);

    void Q_DistribuicaoCustoAfterInsert(db::DataSet* DataSet);
    void Q_DistribuicaoCustoAfterOpen(db::DataSet* DataSet);
    void Q_DistribuicaoCustoAfterScroll(db::DataSet* DataSet);
    void Q_DistribuicaoCustoBeforePost(db::DataSet* DataSet);
    void Q_Total_CustoAfterOpen(db::DataSet* DataSet);

    // The first refusal of the row before it is posted, with where the focus goes ("" when
    // it passes); the account's key is taken on the way.
    struct TRecusa {
        std::string mensagem;
        bool erro = false;        // an error box, else a warning
        ui::Control* foco = nullptr;
    };
    TRecusa RecusaLinha(db::DataSet& linha);
    // True when the invoice's entry date lies before the start of the cost system (after
    // its warning).
    bool AntesDoSistemaCusto();

private:
    TContextoDistribuicaoFinanceira contexto_;
    db::Field* Cabecalho(const char* nome) const { return contexto_.cabecalho->FieldByName(nome); }
    std::int64_t Chave() const;
    std::int64_t Empresa() const;
    int Unificado() const { return contexto_.planoContasUnificado ? contexto_.planoContasUnificado() : 0; }
    void PreparaCabecalho();
    // The user's PERMITE_EXCLUIR_DISTRIB_FIN and ALTERAR_DISTRIBUICAO (null when no row).
    void Direitos(Variant& permiteExcluir, Variant& alterarDistribuicao);
    bool TituloAprovado(db::DataSet& t) const;
    void AbreEditorAlteracao();
};
