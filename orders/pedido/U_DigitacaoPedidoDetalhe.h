#pragma once
// TF_DigitacaoPedidoDetalhe ("Detalhe Pedido"): the order form. A record editor with no
// header data set of its own: it edits the order list's current row in place (New of the
// list inserts it, Change and the invoicing workbench edit it). This holds the frame, the
// readiness flags and the header's category, price-table and limit rules.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "orders/rede/DistribuicaoRede.h"
#include "orders/pedido/GravacaoPedido.h"
#include "orders/itens/PedidoItens.h"
#include "orders/pedido/PedidoCabecalho.h"
#include "orders/pedido/U_DigitacaoPedidoDetalhe.form.h"
#include "shell/forms/C_DetailGrid5.h"

class TF_LiberacaoPreco;

class TF_DigitacaoPedidoDetalhe;

// What the order list hands the order form besides the company's switches. Its parameters
// and the user's rights may change while the form is open (another company, a new
// search), so the form reads them through these; each empty one reads as "no list".
struct TListaDoPedido {
    std::function<std::string()> modoDigitacao;     // FILTRO_DIGITACAO_PEDIDO: "R" by region, "E" by team
    std::function<int()> visualizarPedidos;          // the user's VISUALIZAR_PEDIDOS
    std::function<std::string()> calculoFaturamento;  // the invoicing method ("METODO_M", ...)
    std::function<bool()> geraRomaneioPedido;        // the list makes load lists from orders
    std::function<bool()> expedicaoManualSimplificada;
    // The negotiated quantity of the order's price table (by product mix or by item): the
    // form sets it when it shows an order or changes its table, the item forms read it.
    std::function<bool()> qtdeNegociadaMix;
    std::function<bool()> qtdeNegociadaPorItem;
    std::function<void(bool mix, bool porItem)> defineQtdeNegociada;
    // The list's observations of the order (edited beside the header, posted in its transaction).
    db::Query* observacoes = nullptr;
    // The form open on the list's row, and its going: the list's save rules read it meanwhile.
    std::function<void(TF_DigitacaoPedidoDetalhe*, bool aberto)> registra;
    // The list's editing flags: "Novo" starts another order; a save ends a change.
    std::function<void()> novoPedido;
    std::function<void()> terminaAlteracao;
};

// What the opener hands the order form.
struct TContextoPedidoDetalhe {
    std::int64_t empresa = 0;          // the company the list works on
    bool edicaoDoRomaneio = false;     // opened by the invoicing workbench for a load list's order
    int filtroCategoria = 0;           // the company's FILTRO_CATEGORIA_PEDIDO
    bool tabelaDescentralizada = false;  // price tables kept per company
    int buscaEspecieCobrancaVenda = 0;   // the species is the system's, never the user's
    bool limiteCreditoReplicado = false;  // credit read from the replicated history
    TListaDoPedido lista;
};

class TF_DigitacaoPedidoDetalhe : public TF_DetailGrid5, public TF_DigitacaoPedidoDetalhe_Componentes {
    friend struct TF_DigitacaoPedidoDetalhe_Componentes;

public:
    TF_DigitacaoPedidoDetalhe(ui::Component* AOwner, TContextoPedidoDetalhe contexto);
    ~TF_DigitacaoPedidoDetalhe() override;
    const char* ClassName() const override { return "TF_DigitacaoPedidoDetalhe"; }
    static TF_DigitacaoPedidoDetalhe* Exemplo(ui::Component* AOwner);
    // The company's switches of the header rules, read from its parameters row.
    static TContextoPedidoDetalhe ContextoDaEmpresa(std::int64_t empresa, bool edicaoDoRomaneio);

    // State read by the save rules and the item forms.
    bool FEdicaoDoRomaneio = false;
    bool GravandoPedido = false;
    bool FechandoPedido = false;
    bool permiteFechar = false;
    bool exibeMensagem = false;
    int realiza_consulta = 0;
    bool modifica_item = false;
    bool inseriu = false;
    bool Categoria_OK = false;
    int especie_pagamento_cliente = 0;
    // How many of the customer's species allowed with the condition are its defaults.
    int especie_pagamento_cliente_padrao = 0;
    // The currency index of the order's price table (shared with the item forms).
    std::int64_t vCodigoIndiceTabela = 0;
    // Maximum header discounts (0: no limit).
    double promocional_ate = 0, especial_ate = 0, financeiro_ate = 0;
    bool vExecutouAtualizacaoLimiteCredCliente = false;
    // The pause between two tries of the credit-history refresh (a test counts them).
    std::function<void(int ms)> Pausa;
    // How often the add-item button ran (the readiness gate clicks it for the first item).
    int itensAbertos = 0;

    // The rules other windows call.
    // Reads the customer row's credit situation again (live, or from the replicated
    // history refreshed once per customer).
    void AtualizaCreditoCliente();
    bool UltrapassouLimiteCredito(bool atualizaItem, double valorPendente);
    bool UltrapassouLimitePedido(double valorPendente);
    double QuantidadeItensPedido(std::int64_t seqPedido);
    // Whether the order may still be changed: not derived, open, not invoiced nor
    // re-invoiced, not cancelled (unless a store-network parent with derived orders), no seal.
    bool alterarPedido();
    bool PedidoDistribuidoComFilhos();
    bool ativaConsultaSEFAZ(std::int64_t categoriaPedido) { return pedidos::AtivaConsultaSEFAZ(categoriaPedido); }
    std::string buscaEquipeVendaPadrao(std::int64_t representante) { return pedidos::BuscaEquipeVendaPadrao(representante); }
    void HabilitaCondicaoPagamento();
    // The readiness gate: in a new order with its agent, a complete header opens the first
    // item; otherwise the first missing field takes the focus.
    void VerificaProntidao();
    pedidos::Prontidao Prontidao() const;

    // The save: what the list's rules read of the form, what they show on it.
    pedidos::FormularioGravacao EstadoGravacao();
    void MostraSituacaoSintegra(const std::string& situacao);
    void MostraRecusa(const pedidos::ERecusaGravacao& recusa);
    // A saved order keeps its price table.
    void TabelaGravada();
    bool DataEntregaMarcada() const;
    void FocaAgente();
    // The order's own save (Grava, New and the close question's Yes): the species minimum,
    // then the editor's save.
    void GravaPedido();
    // The agent's minimum order value of the species, checked while saving or closing.
    void ValidaValorMinimoEspecie();
    void B_GravaPedidoClick(ui::Component* Sender);
    void B_NovoPedidoClick(ui::Component* Sender);
    // The reserved-invoice-number panel: only in an installation of country 5860, for a
    // category that reserves numbers.
    void ExibeNumeroReservado();
    // The list's observations of the order, reopened and put in edit beside the header.
    void AbreObservacoes();
    // The commit hook: the observations go in the header's transaction.
    void confirmaObservacoes(bool excluindo);
    void HabilitaDataEntrega();
    void CheckBox1Click(ui::Component* Sender);

    void FormShow(ui::Component* Sender);
    void FormActivate(ui::Component* Sender);
    // A closed order closes as permiteFechar says; an open one once the species minimum and
    // the customer's order number pass (either may keep the window open).
    void FormCloseQuery(ui::Component* Sender, bool& CanClose);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void DBEdit3Exit(ui::Component* Sender);
    void DBEdit4Exit(ui::Component* Sender);
    void DBEdit5Exit(ui::Component* Sender);
    void DBEdit1Exit(ui::Component* Sender);
    void DBEdit6Exit(ui::Component* Sender);
    void DBEdit11Exit(ui::Component* Sender);
    void B_CondicaoPagamentoClick(ui::Component* Sender);
    void B_EspeciePagamentoClick(ui::Component* Sender);
    // Freight: the default modality of a new order, the modalities that allow charging
    // the customer (0 and 3) and the freight value open only while it is charged.
    void CarregaModalidadeFretePadrao();
    void dblkModalidadeFreteCloseUp(ui::Component* Sender);
    void cxDBCheckBox1PropertiesChange(ui::Component* Sender);
    void B_CategoriaClick(ui::Component* Sender);
    // The sales team: one of the user's, looked up by its code.
    void dbEquipeVendaExit(ui::Component* Sender);
    void b_EquipeVendaClick(ui::Component* Sender);
    void B_TabelaPrecoClick(ui::Component* Sender);
    void B_AdicionaClick(ui::Component* Sender);

    // The order's items on the form (U_DigitacaoPedidoDetalheItens.cpp): the grid over the
    // order's item rows and the item window opened on one of them.
    TItensPedido* Itens() { return itens_.get(); }
    void PreparaItens();
    void AbreItem(bool novo);
    bool ExcluiItem();
    bool UltrapassouLimiteDia(double valorPendente);
    // The customer's sales region, and its only representative there as the order's agent.
    void PreencheRegiaoRepresentante();
    void B_ClienteClick(ui::Component* Sender);
    // The agent lookup: the representatives of the user's teams, or of the regions (the
    // user's, the order's, the customer's links), then the agent and customer exits.
    void b_representanteClick(ui::Component* Sender);
    // F3 in a header code runs the lookup beside it when that is enabled; Esc in the customer
    // code goes back to the agent.
    void TeclasCabecalho(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    // The commercial section, which fixes the order's price table.
    void DBEdit9Exit(ui::Component* Sender);
    void b_secaoClick(ui::Component* Sender);
    // The currency index of the order's price table (installations of country 5860).
    void ValidaIndiceDolar();
    // The return note of a category that bills products missing from a delivery.
    void DBNotaDevolucaoExit(ui::Component* Sender);
    void b_nota_devClick(ui::Component* Sender);

    // Delivery, export and remittance data.
    void ConfiguraAbasCategoria();
    void AjustaAlturaPaineis();
    void PageControl1Change(ui::Component* Sender);
    void check_enderecoprincipalClick(ui::Component* Sender);
    void check_outroClick(ui::Component* Sender);
    void DBLookupComboBox2CloseUp(ui::Component* Sender);
    void DBLookupComboBox2Exit(ui::Component* Sender);
    void B_Local_EntregaClick(ui::Component* Sender);
    // Q_LocalEntrega of the customer: the main address (no place) or the order's place.
    void AbreLocalEntrega();
    void b_portoClick(ui::Component* Sender);
    void DBEdit14Exit(ui::Component* Sender);
    void SpeedButton4Click(ui::Component* Sender);
    void DBEdit15Exit(ui::Component* Sender);
    void DBEdit12Exit(ui::Component* Sender);
    // The customer's order number of one order written alone, in one transaction.
    static void GravaPedidoCliente(std::int64_t pedido, const std::string& numero);
    // An order derived from another whose invoice has no authorised NF-e yet.
    bool PedidoDerivadoSemNFeAutorizada();
    // A customer that asks for its order number in the invoice XML gets it on every order
    // with items.
    void ValidaPedidoCliente();
    int vExigeInfPedidoCompraXML = 0;
    // The session user is a representative (set on show): a team refusal leaves the focus.
    bool vRepresentanteDigitando = false;
    // Show-step state read by the item forms and the save.
    int vExigeInfQtdeAuxiliar = 0;
    bool vValidarCotaEstoqueComercial = false;
    bool vPERMITE_LIBERAR_PRECO_VENDA = false;
    bool v_gerado_automatico_ordem_transferencia = false;
    double limite_itens_pedido = 0, v_total_itens_nota = 0;
    std::int64_t v_codigo_pais_empresa = 0;
    std::string vTipoRepresentante;
    void ConfiguraFrete();
    void HabilitaBotoesItens();
    void RepresentanteDoUsuario(bool novo, bool porEquipe);
    void BloqueiaPedidoTransferencia();
    // Parts of the form that arrive with the items, discounts, closing, store network and
    // credit requests; the show calls them in their steps and they do nothing yet.
    // The discounts of the order's commercial agreements: the ceilings the save checks, and
    // the discounts an agreement fixes written on an order not invoiced (the discount page
    // itself arrives with the discounts).
    void Visualiza_Descontos();
    // Step 3: the item's own price table in the item grid where the installation sells one
    // order from several tables ("MULTI_TABELA_APP_PEDIDO" 1).
    void ConfiguraColunasTabelaItem();
    void ExibeColunasVariacao(double variacao);
    // Product cuts (U_DigitacaoPedidoDetalheCortes.cpp): the two item buttons, shown for a
    // company with automatic cuts; the cut of the current item and the customer's cuts list.
    void ConfiguraCortes();
    ui::Button* btnCortarProdutoPedido = nullptr;
    ui::Button* btnListaCortesProdutos = nullptr;
    void btnCortarProdutoPedidoClick(ui::Component* Sender);
    void btnListaCortesProdutosClick(ui::Component* Sender);
    // The item save's limit checks for a value added to the order: the refusal or empty.
    std::string RecusaLimitesCorte(double valorPendente);
    // Step 11: the invoice body's and the invoicing remarks where the company uses them, the
    // remarks shown sharing the bottom panel's width.
    void ConfiguraObservacoes();
    // The credit group's height: the situation, the card payment and the credit request
    // when shown; the taxpayer group right below it.
    void AjustaPainelSituacao();
    void Q_Credito_ClienteAfterOpen(db::DataSet* DataSet);
    void ConfiguraSolicitacaoCredito();
    std::string vUf_Cliente;
    // Minimum prices (PedidoPrecoMinimo.cpp): the price band of one item, the grid's
    // "Preço Mínimo" column of every item row, and the negotiated quantity's exit.
    db::Query* AbrePrecoMinimo(std::int64_t tabela, std::int64_t produto, std::int64_t empresa, std::int64_t cliente,
                               std::int64_t condicao, std::int64_t linha, std::int64_t regiao,
                               std::int64_t representante, std::int64_t especie, std::int64_t secao, double peso,
                               double quantidade, std::int64_t item, std::int64_t campanha, core::TDateTime data);
    void AtualizaPrecoMinimoGrid();
    void edtQuantidadePrevistaExit(ui::Component* Sender);

    // Closing and reopening (PedidoFechamento.cpp): the close button, which closes an open
    // order (and then the form) or reopens a closed one; the automatic close of an order
    // already on a load list; the editing state of the situation; the situation re-read and
    // coloured; the release of an order the taxpayer consultation left unconsulted; and
    // "&Calcular", which re-prices the items to their minimum.
    void B_FecharPedidoClick(ui::Component* Sender);
    void ValidaFecharAutomatico();
    void AplicaEstadoPedido();
    void fechaPedido();
    void reabrePedido();
    void atualizaEstadoFechamento();
    void atualizaSituacao();
    void atualizaCorSituacaoPedido();
    void btnHabilitaPedidoClick(ui::Component* Sender);
    void RegistraOcorrenciaCliente(const std::string& historico, std::int64_t cliente);
    void btnCalcularClick(ui::Component* Sender);
    // Saving or starting a new order: the automatic close, then, for an open order in no load
    // list, the question "Fechar o pedido?" (Yes closes it).
    void PerguntaFechamento();
    // The order the form was shown on (the automatic close acts on no other row of the list).
    std::int64_t pedidoMostrado = 0;
    // The controls a closed order locked (an edit made read-only keeps its colour here),
    // given back on reopen.
    // A control the close disabled, with the colour it had (edits turn clMenu).
    struct BloqueioFechamento {
        ui::Control* controle;
        ui::TColor cor;
    };
    std::vector<BloqueioFechamento> bloqueadosFechamento;
    // Members of other parts of the form the close calls; they do nothing until those arrive.
    // Requests of the order (U_DigitacaoPedidoDetalheLiberacao.cpp): a price release for the
    // current item through the hidden release list, a credit-limit request for the customer,
    // and the customer's credit situation read again.
    void btnLiberarPrecoVendaClick(ui::Component* Sender);
    void B_SolicitaCreditoClick(ui::Component* Sender);
    void btnAtualizaLimiteCreditoClick(ui::Component* Sender);
    // The release list, made on first use and freed with the form.
    TF_LiberacaoPreco* LiberacaoPreco();
    // The card payment link (LinkPagamentoCartao.cpp).
    // Creates the order's payment link when its species is paid through the card checkout
    // (saving the header first, so the checkout's own connection reads it); a failure raises
    // "Erro ao comunicar com a Cielo" with the service's text, and the close does not run.
    bool GeraSuperLinkCartao();
    // The refusal text when a card request was already sent for the order (its species is a
    // card one and its card situation is filled): such an order is not reopened. Empty otherwise.
    std::string RecusaReaberturaCartao();
    // The card panel: shown for a card species only.
    void ExibeSituacaoPagamento();
    void btnSituacaoPagamentoClick(ui::Component* Sender);

    // The store-network distribution (U_DigitacaoPedidoDetalheRede.cpp): the flag, the tab
    // with its grid, the store dialog, and the services the cut and the closing call.
    // Whether the customer shares its network's limits, and the flag only for such a
    // customer on an order not derived from another.
    void ExibeLimitesRede();
    // Show step: the flag as the order has it, the tab and its grid with it.
    void ConfiguraDistribuicaoRede();
    void ckbDistribuicaoRedeClick(ui::Component* Sender);
    // Every item with its distribution row and the chosen stores in their columns.
    void PreparaDistribuicaoRede();
    void montaGridDistribuicao();
    double calculaTotalDistribuido(const std::string& novoValor, int coluna);
    // "Destinos": the header saved when being edited, then the store dialog, then the grid again.
    void btnDestinosClick(ui::Component* Sender);
    // False, after saying so, when boxes were already picked for the item.
    bool PermiteCorteItem(std::int64_t sequencialItemPedido);
    // Posts a pending edit of the distribution grid (save, close and reopen do so first).
    void PostaDistribuicaoPendente();
    TDistribuicaoRede* DistribuicaoRede();

    // Discount page, re-delivery history, commission page and the category flags
    // (U_DigitacaoPedidoDetalhePaginas.cpp).
    // Step 43 of the show: the "Local" sub-page active; "Histórico Reentrega" only for a
    // re-delivered order that has bulletins.
    void ConfiguraHistoricoReentrega();
    void Q_CategoriaAfterOpen(db::DataSet* DataSet);
    void Q_ItemComissaoAfterOpen(db::DataSet* DataSet);
    // The order's commission entries (the page "Comissão"), for the order of the item list.
    void AbreComissao();
    // The delivery date: entered while "Data Entrega" is not ticked it stays closed; left, it
    // reads the credit again and counts for the readiness gate. A derived order whose close
    // button is disabled keeps only its delivery date open: a changed date is saved at once
    // and the order goes back to edit.
    void edtDataEntregaEnter(ui::Component* Sender);
    void edtDataEntregaExit(ui::Component* Sender);
    bool FecharPedidoHabilitado() const { return B_FecharPedido->Enabled(); }

    // What the list hands over, read as "no list" where it handed nothing.
    std::string ModoDigitacao() const;
    bool QtdeNegociadaMix() const;
    bool QtdeNegociadaPorItem() const;
    bool ExpedicaoManualSimplificada() const;
    void DefineQtdeNegociada(bool mix, bool porItem);

private:
    TF_LiberacaoPreco* liberacaoPreco_ = nullptr;
    std::unique_ptr<TDistribuicaoRede> distribuicao_;
    bool configurandoRede_ = false;
    std::unique_ptr<db::Query> Q_PPL_TABELA_PRECO;
    TContextoPedidoDetalhe contexto_;
    std::unique_ptr<TItensPedido> itens_;
    // Set while the readiness gate's own click opens the first item.
    bool abrindoPelaProntidao_ = false;
    // The close runs the focused edit's exit; leaving never opens the first item.
    bool saindo_ = false;
    std::int64_t clienteAnterior_ = 0;
    bool preenchendoCliente_ = false;
    bool sair = false;
    bool Agente_OK = false, Cliente_OK = false, TabelaPreco_OK = false, CondicaoPagamento_OK = false,
         EspeciePagamento_OK = false, Secao_OK = false, DataEntrega_OK = false, NotaDevolucao_Ok = false,
         QuantidadePrevista_OK = false;

    bool EmEdicao() const;
    void Foca(ui::WinControl* controle);
    void DefaultsDoCliente();
    double Campo(const char* nome) const;
    // Keys and codes read whole (0 when the column is absent or null).
    std::int64_t CampoChave(const char* nome) const;
    std::string Texto(const char* nome) const;
    // The agent's region or team check of the agent exit.
    void VerificaAgente(std::int64_t entidade);
    void EspeciesPermitidas();
    // The customer's address must name a postal code of a city the IBGE knows.
    void VerificaEnderecoCliente();
    // Shows the place labels of Q_LocalEntrega's current row, or empties them.
    void MostraLocalEntrega();
    // The warning, the focus on `controle`, then the silent abort.
    [[noreturn]] void Recusa(const std::string& mensagem, ui::WinControl* controle);
};

extern TF_DigitacaoPedidoDetalhe* F_DigitacaoPedidoDetalhe;
