#pragma once
// TF_DigitacaoPedidoDetalheProduto ("Detalhe Itens"): one item of the order on the order
// form's item data set, which it edits in place (the order form's New, Change and Delete
// hand it the data set). It fills the item as it is typed (product, price from the band,
// average, total, commission, stock panels, FIFO campaign); the order form's save rules
// check it when it is posted.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "orders/itens/PedidoItens.h"
#include "orders/reservas/ReservaItem.h"
#include "orders/itens/U_DigitacaoPedidoDetalheProdutoExportacao.h"
#include "orders/itens/U_DigitacaoPedidoDetalheProduto.form.h"
#include "shell/forms/C_DetailGrid5.h"

// What the order form hands the item window.
struct TContextoDetalheProduto {
    db::DataSet* pedido = nullptr;  // the order header (the list's current row)
    TItensPedido* itens = nullptr;  // the order form's items
    std::int64_t empresa = 0;
    bool processoSimplificadoExpedicaoManual = false;
    bool exibirQtdeNegociadaMix = false;
    bool qtdeNegociadaPorItem = false;
    int exigeInfPedidoCompraXML = 0;
    int exigeInfQtdeAuxiliar = 0;
    bool validarCotaEstoqueComercial = false;
    bool tabelaDescentralizada = false;
    bool utilizaEstoqueReservado = false;
    std::int64_t codigoIndiceTabela = 0;  // the currency index of the order's price table
    std::function<bool()> alterarPedido;
};

class TF_DigitacaoPedidoDetalheProduto : public TF_DetailGrid5, public TF_DigitacaoPedidoDetalheProduto_Componentes {
    friend struct TF_DigitacaoPedidoDetalheProduto_Componentes;

public:
    TF_DigitacaoPedidoDetalheProduto(ui::Component* AOwner, TContextoDetalheProduto contexto);
    ~TF_DigitacaoPedidoDetalheProduto() override;
    const char* ClassName() const override { return "TF_DigitacaoPedidoDetalheProduto"; }
    static TF_DigitacaoPedidoDetalheProduto* Exemplo(ui::Component* AOwner);

    // State the save rules read.
    std::int64_t sequencial_produto = 0;
    std::int64_t vSequencialTabelaPreco = 0;
    bool vMultiTabelaAppPedido = false;
    std::int64_t Codigo_Almoxarifado = 0;
    std::string Old_produto, New_produto;
    double Old_quantidade = 0, New_quantidade = 0;
    double Quantidade = 0;
    bool AlteraPreco = true;
    bool Gravou = false;
    double xPeso = 0, MediaPeso = 0;
    long MediaQuantidade = 0;
    double OldComissao = 0;
    double v_preco_tabela = 0;
    std::string vUnidadeMedida = "UN";
    int vVisualizaCriterioFat = 0;
    pedidos::JanelaItem Estado();

    // The value rules.
    double RetornaPrecoUnitario(const std::string& codigoProduto);
    void CalculaPesoMedio();
    void Valor_Total();
    void VerificaExpedicao();
    bool ValidaPermissaoUsuario(double Value);
    bool validaTabelaPrecoItem();
    void Estoque_Vendas(const std::string& codigoProduto);
    // The stock figure the after-save notice compares with (nothing when no stock row).
    std::optional<double> EstoqueDisponivel(const std::string& tipoUnidade);
    void FocaEditAposMensagem();
    // The cursor after a refusal of the save rules.
    void FocaRecusa(pedidos::FocoItem foco);
    void AvancaProximoItem();

    void FormShow(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void Codigo_ProdutoEnter(ui::Component* Sender);
    void Codigo_ProdutoExit(ui::Component* Sender);
    void DBEdit2Enter(ui::Component* Sender);
    void DBEdit2Exit(ui::Component* Sender);
    void DBEdit3Exit(ui::Component* Sender);
    void DBEdit1Exit(ui::Component* Sender);
    void DBEdit4Exit(ui::Component* Sender);
    void DBEdit6Exit(ui::Component* Sender);
    void CalculaValorFaturamento(ui::Component* Sender);
    void dbRgTipoUnidadeMedidaExit(ui::Component* Sender);
    void chkFormaExpedicaoClick(ui::Component* Sender);
    void edtI_CamanhaFIFOExit(ui::Component* Sender);
    void cmbTabelaPrecoCloseUp(ui::Component* Sender);
    void B_GravaItemClick(ui::Component* Sender);
    void B_NovoItemClick(ui::Component* Sender);
    void B_SairItemClick(ui::Component* Sender);

    // Searches and keys (DetalheProdutoPesquisas.cpp).
    void B_ProdutoClick(ui::Component* Sender);
    void B_CampanhaClick(ui::Component* Sender);
    void TeclasItem(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void FormKeyPressItem(ui::Component* Sender, ui::Char& Key);
    // Each edit with a search, and its button (F3 clicks it while enabled).
    std::vector<std::pair<ui::Control*, ui::SpeedButton*>> BotoesDePesquisa();
    void b_DescFaturamentoClick(ui::Component* Sender);
    void btnUnidadeClick(ui::Component* Sender);
    void b_OrdemVendaClick(ui::Component* Sender);
    void DBEdit9Exit(ui::Component* Sender);
    void DBCheckBox2Click(ui::Component* Sender);
    void btnDestinoAbateClick(ui::Component* Sender);
    void dbedtDestinoAbateExit(ui::Component* Sender);

    // Expedition criteria tab (U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.cpp).
    db::Query* Q_CriterioExpedicao = nullptr;
    double quantidade_pedido = 0;  // the item's units (components counted)
    int situacao_alteracao = 0;    // 1 while a criterion is being changed
    double peso_anterior = 0;      // the changed criterion's quantity before the change
    void AbreCriterios();
    void AjustaTipoCriterio();
    void ColunasCriterio();
    void rbCriterioClick(ui::Component* Sender);
    void B_AdicionaClick(ui::Component* Sender);
    void B_AlteraClick(ui::Component* Sender);
    void B_ExcluiClick(ui::Component* Sender);
    void Q_CriterioExpedicaoAfterInsert(db::DataSet* DataSet);
    void Q_CriterioExpedicaoBeforePost(db::DataSet* DataSet);

    // Reservations (U_DigitacaoPedidoDetalheReservaPallet.cpp, ...Caixa.cpp).
    db::Query* Q_ReservaPallet = nullptr;
    db::Query* Q_ReservaCaixa = nullptr;
    db::Query* Q_Reserva = nullptr;
    void AtualizaDadosReserva();
    void btnAdicionaPalletClick(ui::Component* Sender);
    void btnExcluiPalletClick(ui::Component* Sender);
    void btnAdicionaCaixaClick(ui::Component* Sender);
    void btnExcluiCaixaClick(ui::Component* Sender);

    // Export tab (U_DigitacaoPedidoDetalheProdutoExportacao.cpp).
    db::Query* Q_ItemPedidoExportacao = nullptr;
    TF_DigitacaoPedidoDetalheProdutoExportacao* exportacao_ = nullptr;
    void ConfiguraAbaExportacao();
    bool ExportacaoIndireta() const;
    void AbreExportacao();
    void PageControl1Change(ui::Component* Sender);
    void btnIncluiNotaClick(ui::Component* Sender);
    void btnAlteraNotaClick(ui::Component* Sender);
    void btnExcluiNotaClick(ui::Component* Sender);
    // The exported total must equal the item's quantity in kilos (indirect export, open order).
    void validaQuantidadeExpIndireta();

private:
    TContextoDetalheProduto contexto_;
    // Every "Novo" that got past its checks, and whether the latest one saved its item:
    // "Grava" reads them across its own focus change.
    int novosTentados_ = 0;
    bool novoGravou_ = false;
    void GravaItemAntesDoCriterio();
    void CriaReservas();
    TContextoReservaItem ContextoReserva();
    void ExcluiReservaCaixa(std::int64_t idItemReservaCaixa);
    void CriaExportacao();
    double PesoMedioArmazenado();
    double QuantidadeItemUnidades();
    void NotaExportacao(int acao);  // 0 add, 1 change, 2 delete
    bool Inserindo() const;
    bool Editando() const;
    double Pedido(const char* campo) const;
    // The order's key or code, read whole.
    std::int64_t PedidoChave(const char* campo) const;
    db::Value PedidoValor(const char* campo) const;
    void DireitoFormaExpedicao();
    void AbreDisponibilidade();
    void OfereceCampanha();
    void Comissao();
    [[noreturn]] void Aviso(const std::string& texto, ui::WinControl* foco);
};

extern TF_DigitacaoPedidoDetalheProduto* F_DigitacaoPedidoDetalheProduto;
