#pragma once
// TF_Faturamento_Detalhe_Romaneio ("Detalhes Romaneio"): where the expedition completes a
// load list before it is invoiced: transport data, shipped items and weights, the
// customer's credit, certificates, and the closing ("&Fechar Romaneio") that releases it.
// The workbench creates it with its context and calls AlteraRegistro with its Q_Romaneio;
// the window edits that row (MainTable).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "invoicing/freight/U_PedidoFrete.h"
#include "platform/core/DateTime.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/StdCtrls.h"
#include "shell/Variant.h"
#include "shell/forms/C_DetailGrid2.h"

class TF_Faturamento_Detalhe_Romaneio;

// What the workbench hands the window: the load list it edits, its company, its parameters
// and the state both share while the window is open.
struct TContextoFechamentoRomaneio {
    std::int64_t romaneio = 0;  // the load list (the row of `romaneios` being edited)
    std::int64_t empresa = 0;   // the workbench's company; 0 when it has none
    db::Query* romaneios = nullptr;      // the workbench's load lists; the freight dialog edits its row too
    db::DataSet* parametros = nullptr;   // the workbench's parameters (KORVA_VEN.PARAMETROS)
    bool pendentes = false;              // the workbench lists the pending load lists
    // The workbench's flags: the load list is opened for its freight, a post comes from
    // this window, the freight dialog is saving.
    bool* frete = nullptr;
    bool* gravaRomaneio = nullptr;
    bool* gravandoFrete = nullptr;
    // Told when the window shows and when it closes: the workbench's post checks use it.
    std::function<void(TF_Faturamento_Detalhe_Romaneio*)> mostrou, fechou;
};

class TF_Faturamento_Detalhe_Romaneio : public TF_DetailGrid2 {
public:
    TF_Faturamento_Detalhe_Romaneio(ui::Component* AOwner, TContextoFechamentoRomaneio contexto);
    // Over an empty context, for the tests that open every window.
    static TF_Faturamento_Detalhe_Romaneio* Exemplo(ui::Component* AOwner);
    ~TF_Faturamento_Detalhe_Romaneio() override;
    const char* ClassName() const override { return "TF_Faturamento_Detalhe_Romaneio"; }

    // ---- tool bar ----
    ui::ToolButton* ToolButton1;
    ui::SpeedButton* b_ImportaPesos;
    ui::ToolButton* ToolButton2;
    ui::SpeedButton* b_CalcularFrete;
    ui::SpeedButton* b_FecharFrete;
    ui::SpeedButton* btnEncerrar;

    // ---- upper pages ----
    ui::PageControl* pgc_dados_gerais;
    ui::TabSheet* TBS_dados_gerais;
    ui::TabSheet* TBS_frete;
    ui::Panel* pnlPainelDados;
    ui::Panel* Panel1;
    ui::Panel* PanelRomaneioSetorEntrega;
    ui::Panel* PanelSetorEntrega;
    ui::Panel* PanelNumeroRomaneio;
    ui::Panel* pnlPlacaVeiculo;
    ui::DBText* DBText1;
    ui::DBEdit *DBEdit2, *DBEdit15, *DBEdit6, *DBEdit3, *DBEdit7, *DBEdit1, *DBEdit17, *DBEdit18, *DBEdit8, *DBEdit9,
        *DBE_Entregador2, *DBEdit13, *DBEditCarregamento, *edtPedidoCTe, *DBEdit16, *DBEdit19, *DBEdit20;
    ui::DBText *DBText5, *DBText16, *DBText4, *DBText6, *DBText10, *DBText13;
    ui::SpeedButton *b_transportadora, *b_setor_entrega, *b_veiculo, *b_motorista, *b_entregador, *b_entregador2,
        *btn_pesagem, *btnPesquisaPedidoCTe;
    ui::DBEdit* cxDBTimeEdit1;
    ui::DBComboBox* cmbUF;
    ui::DBLookupComboBox* dblkModalidadeFrete;
    ui::DBComboBox* cmbTipoOperacaoTransportadora;
    ui::Label *lblTipoOperacao, *lblCarregamento, *lblSeloFiscal, *lblSerie, *lblPedidoCTe;
    ui::Panel* Panel2;
    ui::DBEdit *DBEditGancho, *DBEditPallet;
    ui::Label* Label3;
    ui::CheckBox* CheckBox1;
    ui::GroupBox* GroupBox4;
    ui::Label *lblLimitePedido, *lblCliente, *lblRede;
    ui::DBText *DBTLimiteCredito, *DBTTolerancia, *DBTDebito, *DBTPedidosPendentes, *DBTSaldo, *DBTLimitePedido,
        *DBTLimitePedidoRede;
    ui::Panel* Panel9;
    ui::DBEdit* edtValorFrete;
    ui::Label* LbValorFrete;
    // The rest of tab "Frete": weights, capacity, the delivery fee and the extras.
    ui::DBText *DBTPesoLiquido, *DBTPesoBruto, *DBTPesoBalancao, *DBTCapacidade, *DBTTotalFrete;
    db::Query* Q_Pesagem;  // the weighbridge's net weight of the truck, "Peso Balanção"
    db::DataSource* DS_Pesagem;
    ui::DBCheckBox* chkPagarEntrega;
    ui::DBEdit *edtValorDescarga, *edtValorPedagio, *edtValorSeguro, *edtDespesaAdicional;
    db::DataSource* DS_PesoBruto;
    ui::Panel* Panel4;
    ui::Panel* Panel5;
    ui::DBEdit *DBEditContainer, *DBEditLacreAgencia, *DBEditLacreNavio, *DBEditLacreInspecao;

    // ---- lower pages ----
    ui::PageControl* PageControl1;
    ui::TabSheet *TabPedidoSemLeitor, *TabPedidoSemLeitorLotavia, *TabSheet2, *TabSheet3, *TabFreteAutomatico,
        *TabExpedicaoArmazem, *tbsTransporte, *tabRemessaFormacaoLote;
    // "Transporte": the MDF-e data, the toll vouchers and the freight payment.
    ui::PageControl* PageControl3;
    ui::TabSheet *tbsProdutoPredominante, *tbsValePedagio, *tbsPagamentoFrete;
    ui::GridTableView* grdFamiliaGrupo;
    ui::GridColumn *colPedido, *colProduto, *colDescricao, *colEmFalta, *colNrLote, *colQuantidade, *colPeso, *colUnd,
        *colPesoBruto;
    ui::Label* lblValorTotal;
    ui::DBText* DBTValorTotal;
    ui::Button* btnObterPeso;
    ui::GridTableView* dbgItensSemLeitorLotavia;
    ui::GridColumn *colLotaviaPesoBruto, *colLotaviaQuantidade;
    ui::DBText *DBTTotalPedidoUnd, *DBTTotalPedidoPeso, *DBTTotalExpedidoUnd, *DBTTotalExpedidoPeso;
    ui::GridTableView* DBGrid2;  // certificates
    ui::Panel* Panel7;
    ui::Button *btn_Adiciona, *btn_excluir;
    ui::DBEdit *DBEProdPredominante, *DBE_CEPInicial, *DBE_CEPFinal;
    ui::DBText* DBTDescProduto;
    ui::Label *LBL_NCM, *LBL_GTIN;
    ui::DBLookupComboBox* DBLKTipoCarga;
    ui::SpeedButton *B_ProdPredominante, *B_CEPInicial, *B_CEPFinal;
    db::Query* Q_TipoCarga;
    db::DataSource* DS_TipoCarga;
    ui::Button* B_importar;
    ui::Button* B_Detalhes;

    // ---- data ----
    db::Query *Q_Parametros, *Q_ParametrosExportacao, *Q_Funcionario, *Q_PermissaoFuncionario, *Q_Cliente, *Q_Container,
        *Q_PesoBruto, *Q_Romaneio, *Q_Item_Pedido, *Q_TotalItem, *Q_Credito_Cliente, *Q_Pedidos_Dia, *Q_Categoria,
        *Q_Certificado, *Q_UF, *Q_ModalidadePadrao, *Q_ItensSemLeitorLotavia, *Q_TotalItensLotavia,
        *Q_VerificaItensSemLeitorLotavia, *Q_Pedido;
    db::DataSource *DS_ItensSemLeitorLotavia, *DS_TotalItensLotavia;
    db::UpdateSQL* Upd_Pedido;
    db::DataSource *DS_Item_Pedido, *DS_TotalItem, *DS_Credito_Cliente, *DS_Certificado, *DS_Romaneio,
        *DS_ModalidadePadrao;
    db::UpdateSQL *Upd_Item_Pedido, *UpdateSQLCertificado;
    db::StoredProc* prcAtualizaHistCreditoCliente;
    // The two statements of the credit box (AbreCreditoCliente picks one).
    std::string Q_CreditoCliente, Q_CreditoClienteRPL;

    // ---- window fields ----
    bool v_pedido_exportacao = false;
    Variant vUtilizaLimiteCreditoRpl;
    std::unique_ptr<TPedidoFrete> cPedidoFrete;
    bool vReterICMSFrete = false;
    Variant oldRateioFreteManual;
    std::string MASK_CNPJ;
    bool vExecutouAtualizacaoLimiteCredCliente = false;
    std::string vRamoAtividade;
    std::string usuario;
    double vCodigoVeiculoOld = 0;
    int vCodigoModalidadeFrete = 0;
    // Where the scales write the weight files (one per order, NNNNNN.EXP).
    std::string PastaArquivosPeso;
    // The installation's folder: $KORVA_PASTA_PESOS, else "PastaArquivosPeso" of
    // [Expedicao] in the settings, else the temporary folder.
    static std::string PastaPesosConfigurada();
    // The pause between two tries of the credit-history refresh; the tests count it.
    std::function<void(int ms)> Pausa;

    // ---- handlers ----
    void FormShow(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void FormKeyPress(ui::Component* Sender, ui::Char& Key);
    void PageControl1Change(ui::Component* Sender);
    void pgc_dados_geraisChange(ui::Component* Sender);
    void Q_Item_PedidoAfterOpen(db::DataSet* DataSet);
    void Q_Item_PedidoAfterInsert(db::DataSet* DataSet);
    void Q_Item_PedidoBeforePost(db::DataSet* DataSet);
    void Q_Item_PedidoAfterPost(db::DataSet* DataSet);
    void Q_Item_PedidoAfterScroll(db::DataSet* DataSet);
    void grdFamiliaGrupoDBTableView1Column9PropertiesEditValueChanged(ui::Component* Sender);
    void Q_TotalItemAfterOpen(db::DataSet* DataSet);
    void Q_Credito_ClienteAfterOpen(db::DataSet* DataSet);
    bool UltrapassouLimitePedido(double valorPendente);
    bool UltrapassouLimiteDia(double valorPendente);
    void btnEncerrarClick(ui::Component* Sender);
    void B_GravaClick(ui::Component* Sender);
    void btnObterPesoClick(ui::Component* Sender);
    void b_ImportaPesosClick(ui::Component* Sender);
    void CheckBox1Click(ui::Component* Sender);
    void Q_ItensSemLeitorLotaviaAfterOpen(db::DataSet* DataSet);
    void Q_ItensSemLeitorLotaviaBeforeInsert(db::DataSet* DataSet);
    void Q_ItensSemLeitorLotaviaBeforePost(db::DataSet* DataSet);
    void Q_ItensSemLeitorLotaviaAfterPost(db::DataSet* DataSet);
    void Q_TotalItensLotaviaAfterOpen(db::DataSet* DataSet);
    void AtualizaItensSemLeitorLotavia();
    void ReabreItensSemLeitorLotavia();
    void btn_AdicionaClick(ui::Component* Sender);
    void btn_excluirClick(ui::Component* Sender);
    void Q_CertificadoAfterInsert(db::DataSet* DataSet);
    void Q_CertificadoBeforePost(db::DataSet* DataSet);
    void Q_CertificadoAfterPost(db::DataSet* DataSet);

    // ---- window routines ----
    void AjustaTelaEncerramento(const std::string& numeroLacre);
    void AjustaAlturaTela();
    void HabilitaDadosRomaneio();
    void AbreCreditoCliente();
    bool UltrapassouLimiteCredito(double valorPendente);
    void AlternaColunasCredito();
    void CalculaPesoBrutoItem();
    void AtualizaTotalPedido();
    void AtualizaTotalItens();
    void ObtemPesoPesagem();
    static std::string MascaraPlaca(const std::string& uf);
    void ImportaPesosPedido();
    // ---- load-list data edits ----
    void b_transportadoraClick(ui::Component* Sender);
    void DBEdit2Exit(ui::Component* Sender);
    void btnPesquisaPedidoCTeClick(ui::Component* Sender);
    void edtPedidoCTeExit(ui::Component* Sender);
    void b_veiculoClick(ui::Component* Sender);
    void DBEdit7Exit(ui::Component* Sender);
    void b_motoristaClick(ui::Component* Sender);
    void DBEdit8Exit(ui::Component* Sender);
    void b_entregadorClick(ui::Component* Sender);
    void DBEdit9Exit(ui::Component* Sender);
    void b_entregador2Click(ui::Component* Sender);
    void DBE_Entregador2Exit(ui::Component* Sender);
    void b_setor_entregaClick(ui::Component* Sender);
    void DBEdit15Exit(ui::Component* Sender);
    void cmbUFExit(ui::Component* Sender);
    void B_ProdPredominanteClick(ui::Component* Sender);
    void DBEProdPredominanteExit(ui::Component* Sender);
    void B_CEPInicialClick(ui::Component* Sender);
    void B_CEPFinalClick(ui::Component* Sender);
    void DBE_CEPInicialExit(ui::Component* Sender);
    void DBE_CEPFinalExit(ui::Component* Sender);
    void ExibePedidoCTe(bool exibe);
    bool GeraMDFeAutomatico(double empresa, double transportadora);
    std::string BuscaNCMProduto(const std::string& codigo);
    // The product's GTIN for the company: its material's bar code, else its EAN inside a
    // homologated range (products made here), else its EAN (bought-in goods); "" without.
    std::string BuscaGTINProduto(const std::string& codigo, double empresa);
    // The page "Transporte" as it shows: cargo types, the product's NCM and GTIN, defaults.
    void MostraTransporte();
    void MostraCodigosProduto();
    void ExigeDadosMonitoramento();
    void GravaPendente();
    void AbreTiposCarga(bool reabre);
    void PreencheDadosTransporte();
    std::function<void()>
        AtualizaValoresTela;  // the freight figures (freight work)  // the ordered weights become the shipped ones
    void btn_pesagemClick(ui::Component* Sender);
    void DBEdit13Exit(ui::Component* Sender);
    void DBEdit13KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);

    // One box of a weight file, as read from its fixed columns.
    struct TLinhaPeso {
        double pedido = 0;
        std::string numeroCaixa, idLote, codigoProduto;
        double peso = 0, pesoEmbalagem = 0, quantidade = 0;
        core::TDateTime producao = 0;
    };
    // Cuts one line; raises core::EConvertError with the reason when a field is not
    // what the scales write.
    static TLinhaPeso LeLinhaPeso(const std::string& linha);
    // The file of an order: six digits at least, ".EXP".
    static std::string NomeArquivoPeso(double pedido);

    // Freight pages and freight mode: built by the freight work; these are the places
    // that call them.
    std::function<void()> ConfiguraModoFrete;     // freight-mode set-up while showing
    std::function<void()> HabilitaBotoesFrete;    // after the closing decides on freight
    std::function<void()> ConfiguraRetencaoICMS;  // manual freight: ICMS retention

    // ---- freight calculation and closing ----
    void RecalculaFrete();
    void b_CalcularFreteClick(ui::Component* Sender);
    void b_FecharFreteClick(ui::Component* Sender);
    void b_AlterarFreteClick(ui::Component* Sender);
    ui::Button* b_AlterarFrete;  // "&Alterar" on tab "Frete"
    void DBEdit101Exit(ui::Component* Sender);
    // Offers the freight typed on the load list's containers when it differs.
    void validarFreteContainer(bool recalcularTotal);
    db::Query *Q_ValoresTelaAutomatico, *Q_VerificaTipoTabelaFrete;
    // The automatic per-order freight grid ("Fretes por Pedido").
    db::Query* Q_FretePedidoAutomatico;
    db::UpdateSQL* UPD_FretePedidoAutomatico;
    db::DataSource* DS_ValoresTelaAutomatico;
    // The manual per-order freight grid (page "Fretes por Pedido" of manual mode).
    db::Query* Q_PedidoFrete;
    db::DataSource* DS_PedidoFrete;
    ui::GridTableView* cxGrid1DBTableView1;
    ui::GridColumn *colManualFreteReceber, *colManualFretePagar, *colManualRateio, *colManualDespesa, *colManualBase,
        *colManualAliquota, *colManualValorRetido, *colManualCFOP;
    void cxGrid1Enter(ui::Component* Sender);
    void cxGrid1Exit(ui::Component* Sender);
    void cxGrid1DBTableView1EditKeyDown(ui::Component* Sender, ui::GridColumn* Column, ui::Word& Key,
                                        ui::ShiftState Shift);
    void cxGrid1DBTableView1EditChanged(ui::Component* Sender, ui::GridColumn* Column);
    void cxGrid1DBTableView1FRETE_CFOP_RETENCAOPropertiesButtonClick(ui::GridColumn* Sender);
    void cxGrid1DBTableView1FRETE_CFOP_RETENCAOPropertiesValidate(ui::GridColumn* Sender, std::string& DisplayValue,
                                                                  std::string& ErrorText, bool& Error);
    void cxGrid1DBTableView1FRETE_ALIQUOTA_ICMS_RETENCAOPropertiesValidate(ui::GridColumn* Sender,
                                                                           std::string& DisplayValue,
                                                                           std::string& ErrorText, bool& Error);
    void cxGrid1DBTableView1FRETE_BASE_ICMS_RETENCAOPropertiesValidate(ui::GridColumn* Sender,
                                                                       std::string& DisplayValue,
                                                                       std::string& ErrorText, bool& Error);
    void Q_PedidoFreteAfterOpen(db::DataSet* DataSet);
    void Q_PedidoFreteBeforePost(db::DataSet* DataSet);
    void Q_PedidoFreteAfterPost(db::DataSet* DataSet);
    void Q_PedidoFreteAfterScroll(db::DataSet* DataSet);
    // The retention pass over the orders of the load list (manual mode).
    void RetencaoICMSFrete();
    // The freight price table of tab "Frete" ("Tabela Frete"), the sector's distance and the
    // stored freight of the load list.
    db::Query *Q_TabelaPreco, *Q_Distancia_km, *Q_ValorFrete;
    db::DataSource *DS_TabelaPreco, *DS_Distancia_km, *DS_ValorFrete;
    ui::GroupBox* gbTabelaFrete;
    ui::Panel* pnBonusKm;
    ui::DBText *DBT_DistanciaKm, *DBT_Tabela, *DBT_Frota, *DBT_CapacidadeCarga, *DBT_CapacidadeKg, *DBT_descricao,
        *DBText26, *DBT_ValorFechado, *DBT_BonusKm, *DBT_BonusPeso, *DBT_TotalFreteTabela, *DBT_LabelPesoAcima;
    ui::Label *L_PorKm, *lblValorTabela;
    void Q_Distancia_kmBeforeOpen(db::DataSet* DataSet);
    void Q_TabelaPrecoBeforeOpen(db::DataSet* DataSet);
    void Q_TabelaPrecoAfterOpen(db::DataSet* DataSet);
    void Q_ValorFreteBeforeOpen(db::DataSet* DataSet);
    // Reopens the distance and the price table and shows the panel for its value type.
    void AtualizaTabelaFrete();
    void AbreValorFrete();
    ui::DBText* DBTValorEntrega;  // the per-delivery fee beside "Pagar Taxa No. Entregas"
    db::DataSource* DS_FretePedidoAutomatico;
    ui::GridTableView* cxGridDBTableView1;
    ui::GridColumn *colAutoPedido, *colAutoCategoria, *colAutoCliente, *colAutoCidade, *colAutoDespesa, *colAutoPeso,
        *colAutoFreteReceber, *colAutoFretePagar, *colAutoRateio;
    void Q_FretePedidoAutomaticoAfterOpen(db::DataSet* DataSet);
    void Q_FretePedidoAutomaticoAfterPost(db::DataSet* DataSet);
    void Q_FretePedidoAutomaticoAfterScroll(db::DataSet* DataSet);
    // What the freight dialog may change, from the carrier's setup.
    bool vPermiteAlterarPedagio = false, vPermiteAlterarSeguro = false, vPermiteAlterarDescarga = false,
         vPermiteAlterarDespAdic = false;

    // ---- pages "Pagamento Frete", "Vale Pedágio", "Expedição Armazém" and "Remessa Formação
    // Lote" (U_Faturamento_Detalhe_RomaneioPaginas.cpp) ----
    db::Query *Q_PagamentoFrete, *Q_CteValePedagio, *Q_Inconsistencias, *Q_InconsistenciasObrigatorias,
        *Q_ItemPedidoExportacao;
    db::DataSource *DS_PagamentoFrete, *DS_CteValePedagio, *DS_Inconsistencias, *DS_ItemPedidoExportacao;
    db::UpdateSQL* UPD_ItemPedidoExportacao;
    ui::GridTableView *CXG_PagamentoFrete, *grdValePedagio, *grdPedidosArmazem, *grdInconsistencias,
        *grdRemessaFormacao;
    ui::Button *B_AddPagFrete, *B_ModPagFrete, *B_ExcluiPagFrete, *btnInserirValePedagio, *btnAlterarValePedagio,
        *btnExcluirValePedagio, *btnInserirRemessaFormacaoLote, *btnExcluirRemessaFormacaoLote;
    ui::Panel* pnlArmazem;
    ui::DBText *DBTArmazem, *DBTNotaEntrada, *DBTDataEmissao;
    ui::DBEdit* DBEditNotaRetorno;
    ui::SpeedButton* SpeedButton1;
    ui::PageControl* PageControl2;
    ui::TabSheet *TabPedidos, *TabInconsistencias;
    void B_AddPagFreteClick(ui::Component* Sender);
    void B_ModPagFreteClick(ui::Component* Sender);
    void B_ExcluiPagFreteClick(ui::Component* Sender);
    void CXG_PagamentoFreteDBTVDblClick(ui::Component* Sender);
    void btnInserirValePedagioClick(ui::Component* Sender);
    void btnAlterarValePedagioClick(ui::Component* Sender);
    void btnExcluirValePedagioClick(ui::Component* Sender);
    void grdValePedagioDBTVDblClick(ui::Component* Sender);
    void B_importarClick(ui::Component* Sender);
    void B_DetalhesClick(ui::Component* Sender);
    void SpeedButton1Click(ui::Component* Sender);
    void DBEditNotaRetornoExit(ui::Component* Sender);
    void DBEditNotaRetornoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void btnInserirRemessaFormacaoLoteClick(ui::Component* Sender);
    void btnExcluirRemessaFormacaoLoteClick(ui::Component* Sender);
    // Showing: the vouchers and payments (step 7), the warehouse page and its import state
    // (23-24), the export-lot page (36).
    void AbrePaginasTransporte();
    void MostraExpedicaoArmazem();
    void MostraEstadoRetorno();
    void ConfiguraRemessaFormacaoLote();

private:
    void CriaComponentes();
    void CriaConsultas();
    void CriaGradeItens();
    void CriaSemLeitor();
    void CriaDados();
    void CriaPaginas();
    void AbreRemessaFormacaoLote();
    void ExitPessoa(const char* campo, const char* nome, const char* quem);
    void Pesquisa(const std::vector<std::string>& sql, ui::DBEdit* edit, const char* campo,
                  const std::function<void()>& saida);
    void AbreSemLeitor();
    void LigaEventos();
    db::Field* R(const char* campo) const;  // a field of the load list
    int ParametroInt(const char* campo) const;
    bool Encerrado() const;
    void EditaveisItens(bool editaveis);
    void LiberaEdicaoItemAtual();
    void Fechar();
    void Reabrir();
    void GravaRomaneio();
    void ConfiguraTipoOperacaoTransportadora();
    void EscondePaginasItens();
    void LigaFrete();
    void ModoFrete();
    void BotoesFrete();
    bool FreteAutomatico() const;
    void LeValorFrete();
    void ValoresTelaAutomatico();
    void CriaConsultasFrete();
    void CriaGradeFreteAutomatico();
    void AbreFretePedidoAutomatico();
    void AbrePedidoFrete();
    void CarregaPedidoFreteDaGrade();
    void ValidaRetencao(bool base, std::string& texto);
    void CriaTabelaFrete();
    void CriaGradePedidoFrete();
    void ConfiguraRetencao();
    bool PermiteFecharFrete() const;
    bool mostrando_ = false;
    TContextoFechamentoRomaneio contexto_;
    // Stand for the workbench's flags when the context has none.
    bool freteLocal_ = false, gravaRomaneioLocal_ = false, gravandoFreteLocal_ = false;
    bool ParametroBancada(const char* campo) const;  // a workbench parameter that is 1
};

extern TF_Faturamento_Detalhe_Romaneio* F_Faturamento_Detalhe_Romaneio;
