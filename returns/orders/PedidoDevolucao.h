#pragma once
// The return order: what the goods-return wizard hands the order editor (the return it
// works on), the order's record (its dataset, the defaults of a new order and the checks
// before a post), and the write steps of its items and of leaving the editor, each one
// transaction, without a window. The editor (U_DevolucaoDigitacaoPedido.h) drives them;
// the tests call them directly.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "orders/itens/PrecoItem.h"
#include "platform/core/DateTime.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Component.h"

namespace db {
class DataSource;
}

namespace devolucao {

// One returned product of the return.
struct TItemDevolvido {
    std::int64_t produto = 0;
    double quantidade = 0;        // kilos of a weight item
    double quantidadeCaixas = 0;  // what a unit item is counted in
    std::string tipoUnidade;      // "U" unit, "P" weight
    double valorUnitario = 0;
    std::string unidadeFaturamento;  // empty: no billing unit, the item enters unpriced
    double quantidadeFaturamento = 0;
    double valorUnitarioFaturamento = 0;
    double valorUnitarioTabela = 0;
};

// The return being processed, as the wizard holds it.
struct TContextoDevolucao {
    std::int64_t empresa = 0;
    std::int64_t idDevolucao = 0;      // ID_DEVOLUCAO_PEDIDO
    std::string tipo;                  // "D", "R" re-invoicing, "B", "Q", "O"
    std::int64_t pedidoDevolvido = 0;  // the returned order
    std::int64_t notaDevolvida = 0;    // its outgoing invoice
    std::int64_t cliente = 0;
    std::vector<TItemDevolvido> itens;
    std::int64_t transportadora = 0;  // of the load list "Grava" creates
    std::string placa, lacre;
    bool Refaturamento() const { return tipo == "R"; }
};

// A statement of a query file as one text (its lines joined), for the update objects.
std::string Texto(const std::vector<std::string>& linhas);
// A count or key read from a column, whatever number type the engine gave it (0 for null).
std::int64_t Inteiro(const db::Value& v);

// How a refused check is shown.
enum class TTipoAviso { Erro, Advertencia, Informacao };

// A refused check: its message, its box and the control the focus goes to (empty: none).
struct TRecusa {
    std::string mensagem;
    TTipoAviso tipo = TTipoAviso::Erro;
    std::string foco;
};
// Shows the refusal in a message box of its kind (OK button).
void MostraRecusa(const TRecusa& recusa);

// What the post checks read of the editor.
struct TEditorPedido {
    std::string filtroDigitacao;         // "E" by sales team, "R" by sales region
    int especiePagamentoCliente = 0;     // 1: the client's own species
    int visualizarPedidos = 0;           // the user's right VISUALIZAR_PEDIDOS
    bool tabelaPrecoHabilitada = false;  // B_TabelaPreco enabled
    // The question of an order for the same client on the same day; false aborts.
    std::function<bool(const std::string&)> confirma;
};

// The return order's record: Q_Pedido with DS_Pedido and UPD_Pedido (cached updates), the
// key of the new order (`pedido`) and whether order numbers are controlled. The wizard owns
// it (as the owner of this component); the editor binds to DS_Pedido and saves through it.
class TPedidoDevolucao : public ui::Component {
public:
    TPedidoDevolucao(ui::Component* owner, const TContextoDevolucao& contexto);
    const char* ClassName() const override { return "TPedidoDevolucao"; }

    db::Query* Q_Pedido;
    db::DataSource* DS_Pedido;
    db::UpdateSQL* UPD_Pedido;
    std::int64_t pedido = 0;
    int v_controla_numeracao_pedido = 0;
    // The editor's fields the checks read; the editor sets it when it is shown.
    TEditorPedido editor;

    // Closes, sets the order and opens.
    void Abre(std::int64_t sequencialPedido);
    const TContextoDevolucao& Contexto() const { return contexto_; }

private:
    const TContextoDevolucao& contexto_;
    void AfterInsert(db::DataSet* d);
    void BeforePost(db::DataSet* d);
};

// The defaults of a row just inserted; `hoje` the workstation's date. Returns the new key.
std::int64_t NovoPedido(db::DataSet& p, const TContextoDevolucao& contexto, core::TDateTime hoje,
                        int& controlaNumeracao);

// The checks and derived values before a post, in their order; the first refusal ends
// them. `inserindo`: the row is new (the same-day question runs only then).
std::optional<TRecusa> ChecaPedido(db::DataSet& p, const TEditorPedido& editor, bool inserindo);

// ---- items ---------------------------------------------------------------------------

// Line total: units × the product's weight × price, or quantity × price; to the cent,
// halves to even.
double ValorTotalItem(const std::string& tipoUnidade, double quantidade, double pesoProduto, double valorUnitario);

// The price check of a saved item against the band the table gives; nullopt: it passes.
std::optional<TRecusa> ChecaPreco(const pedidos::FaixaPreco& faixa, double valorUnitario,
                                  const std::string& codigoProduto);

// Writes the link of the order to the return unless it is there already.
void GravaVinculo(std::int64_t idDevolucao, std::int64_t pedido);

// "Adiciona Itens": the returned products the order does not have yet become its items,
// in one transaction with the link to the return. Returns how many were inserted.
int AdicionaItens(std::int64_t pedido, const TContextoDevolucao& contexto);

// "Composição": the item is replaced by the components of its product, unpriced and with
// the item's unit, in one transaction. Returns how many components were inserted; 0 (and
// nothing written) when the product has none.
int TrocaPorComposicao(std::int64_t pedido, std::int64_t item, std::int64_t produto, const std::string& tipoUnidade);

// What leaving the editor finds of an order.
struct TSituacaoItens {
    int itens = 0;
    int semValor = 0;  // items with a unit value of 0 or less
};
TSituacaoItens SituacaoItens(std::int64_t pedido);

// Deletes the order with its items and its link to the return, in one transaction.
void ExcluiPedido(std::int64_t pedido, std::int64_t idDevolucao);

// One released load list for the orders under key 0 of the key list, with the order's
// company, issue date and region and the return's transport; returns its key.
std::int64_t CriaRomaneio(const TContextoDevolucao& contexto, std::int64_t empresa, core::TDateTime emissao,
                          const db::Value& regiao, const std::string& observacoes);

}  // namespace devolucao
