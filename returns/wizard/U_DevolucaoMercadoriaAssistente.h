#pragma once
// TF_DevolucaoMercadoriaAssistente ("Assistente - Devolução Mercadoria"): the goods-return
// wizard. From the returned items the returns window chose it records the return and
// updates the returned order, gives the collection instruction on the order's open titles or
// settles them, makes a receivable or payable title, and for a re-invoicing the new order
// with the shipped boxes moved to it. Which pages it walks depends on the return kind.
// The returns window lies outside the system: it hands its return in `TContextoAssistente`
// and reads back the return's key and whether the clerk concluded.
//
// Each page's write step is one transaction (joining the returns window's when it runs
// one): a refused or failed step leaves nothing of itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "receivables/instructions/InstrucaoTitulo.h"
#include "returns/orders/PedidoDevolucao.h"
#include "returns/wizard/U_DevolucaoMercadoriaAssistente.form.h"
#include "platform/ui/Form.h"

namespace db {
class DataSet;
}

// The return being processed, as the returns window holds it.
struct TContextoAssistente {
    // Company, returned order and invoice, client and the returned goods for the new order;
    // the wizard writes the return's key into `devolucao.idDevolucao`.
    devolucao::TContextoDevolucao devolucao;
    // 0 "Devolução", 1 "Refaturamento", 2 "Instruções", 3 "Bonificação", 4 "Retorno de
    // Bonificação", 5 "Devolução Rejeitada", 6 "Classificação", 7 "Devolução com Título a
    // Pagar", 8 "Devolução com Abatimento Outra Venda".
    int tipo = 0;
    int abrangencia = 0;  // 0 "Parcial", 1 "Integral"
    bool quebraPeso = false;
    bool pedidoAgrupado = false;  // invoiced in a distribution group
    std::int64_t clienteFornecedor = 0;  // the client's supplier code
    double valorDevolucao = 0;           // the payable title's value
    // The returned items: SEQUENCIAL_PRODUTO, QUANTIDADE and DESCONTO per row.
    db::DataSet* itensDevolvidos = nullptr;
    // The returns window's action that takes the current row out of the returned items.
    std::function<void()> retiraItem;
    // What the instruction window computes its complements from (totals, composition);
    // the wizard completes the order, the return and the kind.
    instrucoes::ContextoDevolucao instrucao;
    // The open titles of one order (:SEQUENCIAL_PEDIDO) for the instruction window, and the
    // settlement's selection.
    std::string sqlTitulosAbertos;
    std::string sqlTitulosLiquidacao;

    // Written back by the wizard.
    bool concluido = false;
    int assistenteAtivo = 0;
};

class TF_DevolucaoMercadoriaAssistente : public ui::Form, public TF_DevolucaoMercadoriaAssistente_Componentes {
    friend struct TF_DevolucaoMercadoriaAssistente_Componentes;

public:
    TF_DevolucaoMercadoriaAssistente(ui::Component* AOwner, TContextoAssistente& contexto);
    ~TF_DevolucaoMercadoriaAssistente() override;
    const char* ClassName() const override { return "TF_DevolucaoMercadoriaAssistente"; }
    static TF_DevolucaoMercadoriaAssistente* Exemplo(ui::Component* AOwner);

    // The order's record (Q_Pedido, DS_Pedido) the return-order editor and the return
    // detail bind to.
    devolucao::TPedidoDevolucao& Registro() { return *registro_; }
    db::Query* Q_Pedido() const { return registro_->Q_Pedido; }
    db::DataSource* DS_Pedido() const { return registro_->DS_Pedido; }

    std::int64_t pedido = 0;  // the new order of page 4
    std::int64_t sequencial_pedido_abatimento = 0;
    std::string tipo_devolucao;
    bool atualiza_item = false;
    bool titulo_devolucao = false;
    std::int64_t gerou_titulo = 0;
    int v_controla_numeracao_pedido = 0;

    // The return type code the kind and the weight-loss mark give.
    static std::string TipoDevolucao(int tipo, bool quebraPeso);
    // The instruction preset of the pages 1, 5 and 9 (0: none), from the company's parameters.
    std::int64_t InstrucaoPreset() const;
    // Recording the return (page 0) without the question: INCLUI_DEVOLUCAO and one
    // ATUALIZA_PEDIDO per returned item, in one transaction; the return's key.
    std::int64_t GravaDevolucao();
    // The payable title the return made tied to the return, in one transaction (the wizard's,
    // around the title's window, when it runs).
    static void LigaTituloPagar(std::int64_t idDevolucao, std::int64_t titulo);

    void FormShow(ui::Component* Sender);

private:
    TContextoAssistente& contexto_;
    devolucao::TPedidoDevolucao* registro_ = nullptr;
    std::int64_t motivo_ = 0;

    int K() const { return contexto_.tipo; }
    int S() const { return contexto_.abrangencia; }
    void Pagina(int p);
    void Completa();
    // The group order (and its invoice) the titles of a grouped order are under; the
    // returned ones when there is no group row.
    std::int64_t PedidoDosTitulos() const;
    std::int64_t NotaDaDevolucao() const;
    void Instrucao(bool integral);
    // The payable title; true when one was saved.
    bool TituloPagar();
    std::int64_t RepresentanteDevolvido() const;

    void B_GerarPedidoClick(ui::Component* Sender);
    void B_InstrucaoClick(ui::Component* Sender);
    void B_Instrucao2Click(ui::Component* Sender);
    void B_BaixaTituloClick(ui::Component* Sender);
    void B_NovoPedidoClick(ui::Component* Sender);
    void B_TituloReceberClick(ui::Component* Sender);
    void B_TituloPagarClick(ui::Component* Sender);
    void b_ExpAutomaticaClick(ui::Component* Sender);
    void b_ExpManualClick(ui::Component* Sender);
    void B_PesquisaMotivoClick(ui::Component* Sender);
    void B_ListaMotivosClick(ui::Component* Sender);
    void B_PesquisaPedidoClick(ui::Component* Sender);
    void CurrencyEdit1Exit(ui::Component* Sender);
    void CurrencyEdit1KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void CurrencyEdit2Exit(ui::Component* Sender);
    void CurrencyEdit2KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);

    void Avancar0Click(ui::Component* Sender);
    void Avancar2Click(ui::Component* Sender);
    void Avancar4Click(ui::Component* Sender);
    void Avancar6Click(ui::Component* Sender);
    void Avancar8Click(ui::Component* Sender);
    void Avancar10Click(ui::Component* Sender);
    void Avancar11Click(ui::Component* Sender);
    void Voltar0Click(ui::Component* Sender);
    void VoltarInstrucaoClick(ui::Component* Sender);
    void Voltar2Click(ui::Component* Sender);
    void Voltar3Click(ui::Component* Sender);
    void Voltar4Click(ui::Component* Sender);
    void Voltar7Click(ui::Component* Sender);
    void Voltar8Click(ui::Component* Sender);
    void Voltar10Click(ui::Component* Sender);
    void Voltar11Click(ui::Component* Sender);
    void Concluir1Click(ui::Component* Sender);
    void ConcluirClick(ui::Component* Sender);
    void CancelarClick(ui::Component* Sender);
    void Cancelar6Click(ui::Component* Sender);
    void Cancela();
};

extern TF_DevolucaoMercadoriaAssistente* F_DevolucaoMercadoriaAssistente;
