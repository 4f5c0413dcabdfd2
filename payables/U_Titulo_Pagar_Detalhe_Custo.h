#pragma once
// TF_Titulo_Pagar_Detalhe_Custo ("Distribuição Financeira"): one cost allocation line of the
// title editor's line query, with what is distributed and left to distribute. The editor
// creates it with itself and hands it its line and totals queries; the line's save rules
// run at the post of the editor's query (CustoTitulo.h).
#include <cstdint>
#include <memory>

#include "payables/U_Titulo_Pagar_Detalhe_Custo.form.h"
#include "shell/forms/C_DetailGrid2.h"

// The refusals of the commitment and cost-object exits, with the unified chart and without.
constexpr const char* kContaInvalida =
    "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como visível para o "
    "módulo financeiro! Verifique o cadastro de Conta Contábil!";
constexpr const char* kEmpenhoInvalido =
    "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou não ser um "
    "empenho financeiro! Verifique no cadastro de empenho!";
constexpr const char* kObjetoContaInvalido =
    "Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou não "
    "pertencer a esta conta contábil! Verifique no cadastro de Conta Contábil!";
constexpr const char* kObjetoEmpenhoInvalido =
    "Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou não "
    "pertencer a este empenho! Verifique no cadastro de empenho!";

class TF_Titulo_Pagar_Detalhe_Custo : public TF_DetailGrid2, public TF_Titulo_Pagar_Detalhe_Custo_Componentes {
    friend struct TF_Titulo_Pagar_Detalhe_Custo_Componentes;

public:
    // `titulo`: the title's row, its company (none in the whole-tree test).
    TF_Titulo_Pagar_Detalhe_Custo(ui::Component* AOwner, db::Query* linhas, db::Query* totais,
                                  db::DataSet* titulo = nullptr);
    const char* ClassName() const override { return "TF_Titulo_Pagar_Detalhe_Custo"; }
    static TF_Titulo_Pagar_Detalhe_Custo* Exemplo(ui::Component* AOwner);

    bool somenteLeitura = false;  // the title's purchase invoice is closed
    bool devolucao = false;       // returns mode: the save joins the wizard's transaction
    double valorTitulo = 0;       // shown as "A Distribuir" while nothing is stored
    db::DataSet* const titulo;  // the title's row: its company
    int plano_contas_unificado = 0;  // read at every show

    // The commitment's account for the title's company fixes the line's cost object.
    void verifica_conta_contabil(std::int64_t empenho);
    void b_objetoClick(ui::Component* Sender);
    void b_empenhoClick(ui::Component* Sender);
    void btn_historicoClick(ui::Component* Sender);
    void CodigoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void DBEdit3Exit(ui::Component* Sender);
    void DBEdit2Exit(ui::Component* Sender);
    void DBEdit4Exit(ui::Component* Sender);

    void FormShow(ui::Component* Sender);
    void B_GravaClick(ui::Component* Sender);

private:
    db::Query* totais_;
    std::int64_t Empresa() const;
    std::int64_t Codigo(const char* campo) const;
    void EmEdicao();
    void TravaObjeto(bool trava);
    void MostraConta(std::int64_t objeto);
    std::unique_ptr<db::Query> ListaEmpenhos(std::int64_t empenho);
    std::unique_ptr<db::Query> ListaObjetos(std::int64_t objeto);
    void Escolhe(ui::WinControl* edit, const char* campo, std::unique_ptr<db::Query> lista, int resultado,
                 int campoPadrao, int operador);
};
