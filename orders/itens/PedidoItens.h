#pragma once
// The items of one order on the order form: the item data set `Q_Item_Pedido` (cached
// updates, written at once after each post or delete), its grid and buttons, the save
// rules every item post runs, and what follows a save or a delete (the order's weight,
// the payment condition's lock, the credit panel, the stock notice, the store-network
// distribution row). The components are the frame PedidoItens.form, put by the order
// form on its items panel; the item window (U_DigitacaoPedidoDetalheProduto) edits the
// current row.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "orders/itens/PedidoItens.form.h"
#include "orders/itens/PrecoItem.h"

namespace db {
class DataSet;
}

namespace pedidos {

// Where the cursor goes after a refusal of the item save.
enum class FocoItem {
    Nenhum,
    Formulario,
    Produto,
    Preco,
    UnidadeFaturamento,
    QuantidadeAuxiliar,
    ItemPedidoCliente,
    ProdutoCliente
};
// How it is shown: a warning, an error box, or a warning with the caption ".:: Advertência ::.".
enum class IconeItem { Aviso, Erro, Advertencia };

// An item save refused by step `passo`; the item is not stored and the window stays open.
// Shows a refusal as its kind asks (nothing for one that showed its own message).
void MostraRecusaItem(const class ERecusaItem& recusa);

class ERecusaItem : public std::runtime_error {
public:
    ERecusaItem(int passo, std::string mensagem, IconeItem icone = IconeItem::Aviso,
                FocoItem foco = FocoItem::Formulario)
        : std::runtime_error(mensagem), passo(passo), mensagem(std::move(mensagem)), icone(icone), foco(foco) {}
    int passo;
    std::string mensagem;
    IconeItem icone;
    FocoItem foco;
};

// What the save rules read of the open item window (defaults: the values of a window that
// has just opened on a new item).
struct JanelaItem {
    bool aberta = true;
    std::string textoMedia;  // lbMedia
    long mediaQuantidade = 0;
    double mediaPeso = 0, xPeso = 0;
    double quantidade = 0;             // the quantity the window opened with
    int visualizaCriterioFat = 0;      // vVisualizaCriterioFat
    std::string unidadeMedida = "UN";  // vUnidadeMedida
    // validaTabelaPrecoItem: raises (an abort) when the item's own table may not be used.
    std::function<void()> validaTabelaPrecoItem;
    // ValidaPermissaoUsuario(COMISSAO): false after its own message.
    std::function<bool(double comissao)> validaPermissaoUsuario;
};

// What the save rules read of the order list and the order form.
struct ContextoItens {
    db::DataSet* pedido = nullptr;  // the order header (the list's current row)
    std::int64_t empresa = 0;       // the list's company (Q_Empresa)
    bool exibirQtdeNegociadaMix = false;
    bool processoSimplificadoExpedicaoManual = false;
    int exigeInfPedidoCompraXML = 0;
    int exigeInfQtdeAuxiliar = 0;
    // The customer-limit checks of the order form (the value the item adds).
    std::function<bool(bool atualizaItem, double valor)> ultrapassouLimiteCredito;
    std::function<bool(double valor)> ultrapassouLimitePedido;
    std::function<bool(double valor)> ultrapassouLimiteDia;
    // A warning that lets the save go on (the price ceiling sent for approval).
    std::function<void(const std::string&)> aviso;
};

// The order-form state the item Parts share.
struct EstadoItens {
    std::int64_t oldSequencialProduto = 0;
    std::int64_t sequencialLinha = 0;
    bool executouAtualizacaoLimiteCredCliente = false;
    bool modificaItem = false;
};

// The installation's and company's settings the rules read, once per save.
struct ConfiguracaoItens {
    int limiteItensPedido = 0;
    int codigoPaisEmpresa = 0;
    int totalItensNota = 0;
    int itemAbaixoTabela = 0;
    bool utilizaTabelaPreco = false;
    bool utilizaPedidoPlataforma = false;
    bool metodoO = false;
    std::string valorUnitarioTabelaPreco;
    static ConfiguracaoItens Le(std::int64_t empresa);
};

// What one item save rule works on, and what the rules before it derived (each field
// names the rule that sets it).
struct PassoItem {
    db::DataSet& item;  // the item row being posted (insert or edit)
    const ContextoItens& contexto;
    const JanelaItem& janela;
    EstadoItens& estado;
    const ConfiguracaoItens& config;
    bool novo = false;
    std::int64_t pedido = 0, sequencialItem = 0;  // the keys of the order and the item
    std::int64_t tabela = 0;                      // 1: the table the item is priced on
    std::string textoMedia{};                     // 2
    double quantidade = 0;                        // 7
    std::string codigo{};                         // 8: the product read by its code
    bool produtoExiste = false;
    std::int64_t sequencialProduto = 0;
    double pesoLiquido = 0;
    std::string tipoMaterial{};
    std::string tipo{};  // 9: "U" units, "P" weight
    double quantidadeItem = 0, pesoItem = 0;
    double fator = 0;                       // 11
    FaixaPreco faixa{};                     // 12
    double campanha = 0, preco = 0;         // 14
    double adicionado = 0;                  // 17: the value the item adds to the order
    std::optional<double> totalAnterior{};  // 19: the header's total before it went on
};

// One numbered item save rule: it raises ERecusaItem carrying its number, or writes what
// it derives into the item row (rule 19 into the header's total).
struct RegraItem {
    int numero;
    void (*aplica)(PassoItem&);
};

// The item save rules, in the order they run.
const std::vector<RegraItem>& RegrasItem();

// Runs the rules of the table on the item row being posted (insert or edit). Raises
// ERecusaItem for the first refusal, the header's total given back when rule 19 had put the
// item's value on it. Returns the value added to the order header (rule 17); the caller
// gives it back when the save fails afterwards.
double AplicaRegrasItem(db::DataSet& item, const ContextoItens& contexto, const JanelaItem& janela, EstadoItens& estado,
                        const ConfiguracaoItens& config);

// The per-day order limit: what the customer (or its network, with a network limit)
// ordered on the order's issue day in other orders, plus this order's total and the value
// about to be added, above the limit (the customer's own, else its network's; 0: none).
bool UltrapassouLimiteDia(std::int64_t cliente, std::int64_t pedido, double dataEmissao, double limitePedido,
                          double limiteRede, double valorTotalPedido, double valorPendente);

// The network-distribution row of a posted item: kept when there is one, else made with
// the stores of another item of the order (or none).
void GravaDistribuicaoRede(std::int64_t sequencialItemPedido, std::int64_t sequencialPedido);
// The item's export data and distribution row, removed before it is deleted.
void ExcluiDependentesItem(std::int64_t sequencialItemPedido);

}  // namespace pedidos

// What the order form hands its items.
struct TContextoItensPedido {
    pedidos::ContextoItens regras;
    // The item window: opened on the current row to add (`novo`) or change it, or to
    // delete it; nothing when none is available.
    std::function<void(bool novo)> abreItem;
    std::function<bool()> excluiItem;      // asks and deletes through the item window
    std::function<void()> gravaCabecalho;  // saves the header and puts it back in edit
    std::function<void()> atualizaCreditoCliente;
    std::function<void(bool vazio)> habilitaCondicaoPagamento;
    // The open item window's state for the rules, and its stock figures for the notice.
    std::function<std::optional<pedidos::JanelaItem>()> janela;
    std::function<std::optional<double>(const std::string& tipoUnidade)> estoqueDisponivel;
    // After a refusal's message, the cursor of the open item window.
    std::function<void(pedidos::FocoItem)> foca;
};

class TItensPedido : public TItensPedido_Componentes {
    friend struct TItensPedido_Componentes;

public:
    TItensPedido(ui::Component* dono, ui::WinControl* painel, TContextoItensPedido contexto);

    pedidos::EstadoItens estado;
    TContextoItensPedido& Contexto() { return contexto_; }
    int realiza_consulta = 0;

    // Opens the items of the order.
    void Abre(std::int64_t sequencialPedido);
    bool TemItens();
    double QuantidadeItensGravados();
    // Add, change and delete from the buttons (and the order form's own Add).
    void Adiciona();
    void Altera();
    void Exclui();
    // Gives back to the header the item value the last save added (when the save fails).
    void DevolveValorAdicionado();
    // What follows a save or a delete once its statement ran, inside its transaction (the
    // item window's commit hook): the order's weight, the payment condition's lock, the
    // credit panel, the stock notice and the store-network distribution row.
    void DepoisDeGravar(bool excluindo);
    // The "Preço Mínimo" column shows these texts by item key (display only: the rows stay
    // unchanged).
    void MostraPrecosMinimos(std::map<std::int64_t, std::string> precos);
    // The item's own price table in two columns where an installation sells one order from
    // several tables; otherwise they are hidden and the columns shown share the grid's width.
    void ColunasTabelaPreco(bool multiTabela);
    // Fits the columns shown to the grid (once the show has chosen them), from their design
    // widths; nothing when the table columns are shown.
    void AjustaLarguraColunas();

private:
    TContextoItensPedido contexto_;
    double valorAdicionado_ = 0;
    double valorExcluido_ = 0;
    std::map<std::int64_t, std::string> precosMinimos_;
    bool ajustaLargura_ = false;
    double totalGeralPedido_ = 0;
    std::map<ui::GridColumn*, int> larguraProjeto_;

    void Q_Item_PedidoAfterInsert(db::DataSet* DataSet);
    void Q_Item_PedidoBeforePost(db::DataSet* DataSet);
    void Q_Item_PedidoBeforeDelete(db::DataSet* DataSet);
    void B_AlteraClick(ui::Component* Sender);
    void B_ExcluiClick(ui::Component* Sender);
    void cxGridItensDBTVCustomDrawCell(ui::Component* Sender, ui::GridColumn* Column, ui::CellStyle& Style);
    void CondicaoPagamento();
};
