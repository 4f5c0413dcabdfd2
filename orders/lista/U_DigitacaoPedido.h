#pragma once
// TF_DigitacaoPedido: the order list of order entry and the context of every order window.
// Its MainTable holds the order being created or changed; the order form and item forms
// read its company, parameter and rights datasets and its public fields.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "orders/pedido/GravacaoPedido.h"
#include "platform/core/DateTime.h"
#include "shell/forms/C_EntryGrid5.h"
// The base makes MainTable, UPD_MainTable and DS_MainTable that the form file names.
#include "orders/lista/U_DigitacaoPedido.form.h"

// The routing-service link of an order (both 0 when none).
class TF_DigitacaoPedidoDetalhe;

struct TRetornoPedido {
    std::int64_t idRoteirizador = 0;
    std::int64_t idRoteirizadorPedido = 0;
};

namespace pedidos {

// The fields of the search box and the operators, in the combos' order.
enum class Campo { NumeroPedido, Categoria, Romaneio, Cliente, CnpjCpf, EquipeVenda, RegiaoVenda };
enum class Operador { Contendo, Iniciado, Finalizado, Igual, Menor, MenorIgual, Maior, MaiorIgual, Diferente };

// The period of the combo's item (0 "Hoje" .. 6 "Periodo Personalizado") from the
// server's date; weeks start on Monday. The last takes the two date edits.
std::pair<core::TDateTime, core::TDateTime> Periodo(int item, core::TDateTime hoje, core::TDateTime data,
                                                    core::TDateTime dataFinal);

// The search put in the list query: the marker it replaces, the text with the
// parameter :PESQUISA, and the value bound to it (text, or a number for the numeric
// fields). Empty text: no search.
struct Pesquisa {
    std::string marcador;
    std::string texto;
    bool numerica = false;
    std::string valorTexto;
    double valorNumero = 0;
};
// Raises when a numeric field's text is not a number.
std::optional<Pesquisa> MontaPesquisa(Campo campo, Operador operador, const std::string& texto);

// The situations the list filters on (SITUACAO_PED), from the ticked boxes (Incompletos,
// Pendentes, Expedidos, Em Expedição, Aprovados, Cancelados, Faturados, Reprovados): none
// when no box or all eight are ticked.
std::vector<std::string> SituacoesFiltradas(const std::vector<bool>& marcadas);

}  // namespace pedidos

class TF_DigitacaoPedido : public TF_EntryGrid5, public TF_DigitacaoPedido_Componentes {
    friend struct TF_DigitacaoPedido_Componentes;

public:
    explicit TF_DigitacaoPedido(ui::Component* AOwner);
    ~TF_DigitacaoPedido() override;
    const char* ClassName() const override { return "TF_DigitacaoPedido"; }

    // Public fields the order form, item forms and load-assignment windows read.
    std::string origem;
    std::string vFiltro_digitacao_pedido;
    std::string MainTableOriginal;
    std::vector<std::string> SqlDoItemPedido;
    int v_controla_numeracao_pedido = 0;
    std::string vCalculoFaturamento;
    int vGerarRomaneioPedido = 0;
    bool validarGravacaoPedido = true;
    bool vSelecao = false;
    bool novo = false;
    bool altera = false;
    bool ChamadaTelaDetalhe = false;
    std::int64_t codigo_agente = 0;
    std::string usuarioInclusaoRomaneio;
    core::TDateTime dataInclusaoRomaneio = 0;
    bool vExibirQtdeNegociadaMixProduto = false;
    bool vQtdeNegociadaPorItem = false;
    bool ProcessoSimplificadoExpedicaoManual = false;
    // The taxpayer-lookup window the save rules use, owned by the list.
    ui::Form* F_SEFAZ = nullptr;

    // Operations other windows call.
    std::string EqpVenda();
    std::string RegVenda();
    void BuscaPermissaoUsuario();
    bool ValidaTipoFretePedidoRomaneio(std::int64_t pSequencialRomaneio);
    bool validaClienteInadimplenteRomaneio(std::int64_t codigoCliente, std::int64_t codigoEmpresa);
    TRetornoPedido verificaPedidoTemRoteirizador(std::int64_t codigoEmpresa, std::int64_t pedido);
    void Cancela_Pedido(std::int64_t pedido);

    // The chosen company (0 when none).
    std::int64_t EmpresaEscolhida() const;
    // The order form editing MainTable now (it registers itself while it exists).
    TF_DigitacaoPedidoDetalhe* detalheAberto = nullptr;
    // The taxpayer lookup the save rules ask (the list's F_SEFAZ unless a caller sets another).
    pedidos::ConsultaCadastro consultaCadastro;

    // MainTable's steps: the save rules before each post, a new order's defaults, the
    // delivery-date limit after a post.
    void MainTableBeforePost(db::DataSet* DataSet);
    void MainTableAfterInsert(db::DataSet* DataSet);
    void MainTableAfterPostPedido(db::DataSet* DataSet);
    // Reminders of the clerk's own earlier orders; they never refuse anything.
    void verificaPedidoPedentes();
    void verificaPedidoEntregaFutura();
    // What the save rules read of the list.
    pedidos::ContextoGravacao ContextoGravacao();

    // Runs the search as the Localiza button does.
    void Pesquisa() { B_LocalizaClick(this); }
    // The keys of the orders the grid shows, in grid order (its own filter applied).
    std::vector<std::int64_t> PedidosDaGrade();

private:
    void FormCreate(ui::Component* Sender);
    void FormShow(ui::Component* Sender);
    void FormDestroy(ui::Component* Sender);
    void B_LocalizaClick(ui::Component* Sender);
    void B_NovoClick(ui::Component* Sender);
    void B_AlteraClick(ui::Component* Sender);
    void B_CancelaClick(ui::Component* Sender);
    void B_MoverPedidoClick(ui::Component* Sender);
    void B_CarregamentoClick(ui::Component* Sender);
    void B_PrintClick(ui::Component* Sender);
    void B_Pesquisa_PrincipalClick(ui::Component* Sender);
    void ComboEmpresaCloseUp(ui::Component* Sender);
    void ComboPeriodoChange(ui::Component* Sender);
    void ComboCampoChange(ui::Component* Sender);
    void Word_SearchKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void Word_SearchChange(ui::Component* Sender);
    void Word_SearchExit(ui::Component* Sender);
    void btnPesquisaClienteClick(ui::Component* Sender);
    void btnPesqEquipeVendasClick(ui::Component* Sender);
    void btnPesqRegiaoVendaClick(ui::Component* Sender);
    void cb_somente_aguardando_liberacaoClick(ui::Component* Sender);
    void cbSituacaoClick(ui::Component* Sender);
    void cbSituacoesClick(ui::Component* Sender);
    void cxButton1Click(ui::Component* Sender);
    void b_SelecionarTodosClick(ui::Component* Sender);
    void b_DesmarcarTodosClick(ui::Component* Sender);
    void b_InverterSelecaoClick(ui::Component* Sender);
    void b_ExpandirClick(ui::Component* Sender);
    void b_RetrairClick(ui::Component* Sender);
    void btnExportaExcelClick(ui::Component* Sender);
    void view_PedidoCustomDrawCell(ui::Component* Sender, ui::GridColumn* Column, ui::CellStyle& Style);
    void view_PedidoFocusedRecordChanged(ui::Component* Sender);
    void view_PedidoDblClick(ui::Component* Sender);
    void view_PedidoEditValueChanged(ui::Component* Sender, ui::GridColumn* Column);
    void colNumeroPedidoGetFooterText(ui::GridColumn* Sender, std::string& Text);
    void MainTableAfterOpenPedidos(db::DataSet* DataSet);

    void AbreParametros();
    void AtualizaBotoesLinha();
    void AtualizaControlesPesquisa();
    void MudaSelecao(int modo);  // 1 tick, 0 untick, -1 invert
    void Recarrega(bool relocaliza);
    std::vector<bool> SituacoesMarcadas() const;
    int CampoIndice() const;
};

extern TF_DigitacaoPedido* F_DigitacaoPedido;
