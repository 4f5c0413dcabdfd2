#pragma once
// TF_Faturamento_Detalhe_Romaneio ("Detalhes Romaneio"): where the expedition completes a
// load list before it is invoiced: transport data, shipped items and weights, the
// customer's credit, certificates, and the closing ("&Fechar Romaneio") that releases it.
// The workbench creates it with its context and calls AlteraRegistro with its Q_Romaneio;
// the window edits that row (MainTable).
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "invoicing/closing/U_Faturamento_Detalhe_Romaneio.form.h"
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
    std::int64_t romaneio = 0;          // the load list (the row of `romaneios` being edited)
    std::int64_t empresa = 0;           // the workbench's company; 0 when it has none
    db::Query* romaneios = nullptr;     // the workbench's load lists; the freight dialog edits its row too
    db::DataSet* parametros = nullptr;  // the workbench's parameters (KORVA_VEN.PARAMETROS)
    bool pendentes = false;             // the workbench lists the pending load lists
    // The workbench's flags: the load list is opened for its freight, a post comes from
    // this window, the freight dialog is saving.
    bool* frete = nullptr;
    bool* gravaRomaneio = nullptr;
    bool* gravandoFrete = nullptr;
    // Told when the window shows and when it closes: the workbench's post checks use it.
    std::function<void(TF_Faturamento_Detalhe_Romaneio*)> mostrou, fechou;
};

// Its components are its form file's (U_Faturamento_Detalhe_Romaneio.form), its statements
// its query file's.
class TF_Faturamento_Detalhe_Romaneio : public TF_DetailGrid2, public TF_Faturamento_Detalhe_Romaneio_Componentes {
    friend struct TF_Faturamento_Detalhe_Romaneio_Componentes;

public:
    TF_Faturamento_Detalhe_Romaneio(ui::Component* AOwner, TContextoFechamentoRomaneio contexto);
    // Over an empty context, for the tests that open every window.
    static TF_Faturamento_Detalhe_Romaneio* Exemplo(ui::Component* AOwner);
    ~TF_Faturamento_Detalhe_Romaneio() override;
    const char* ClassName() const override { return "TF_Faturamento_Detalhe_Romaneio"; }

    // The label of the CT-e order's row (lbledtPedidoCTe).
    ui::Label* lblPedidoCTe = nullptr;

    // The two statements of the credit box (AbreCreditoCliente picks one).
    std::string Q_CreditoCliente, Q_CreditoClienteRPL;
    // The freight work's statements of the pages "Pagamento Frete", "Vale Pedágio" and of the
    // manual freight per order.
    db::Query *Q_PagamentoFrete = nullptr, *Q_CteValePedagio = nullptr, *Q_PedidoFrete = nullptr;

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
    std::int64_t vCodigoVeiculoOld = 0;
    std::int64_t vCodigoModalidadeFrete = 0;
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
    bool GeraMDFeAutomatico(std::int64_t empresa, std::int64_t transportadora);
    std::string BuscaNCMProduto(const std::string& codigo);
    // The product's GTIN for the company: its material's bar code, else its EAN inside a
    // homologated range (products made here), else its EAN (bought-in goods); "" without.
    std::string BuscaGTINProduto(const std::string& codigo, std::int64_t empresa);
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
        std::int64_t pedido = 0;
        std::string numeroCaixa, idLote, codigoProduto;
        double peso = 0, pesoEmbalagem = 0, quantidade = 0;
        core::TDateTime producao = 0;
    };
    // Cuts one line; raises core::EConvertError with the reason when a field is not
    // what the scales write.
    static TLinhaPeso LeLinhaPeso(const std::string& linha);
    // The file of an order: six digits at least, ".EXP".
    static std::string NomeArquivoPeso(std::int64_t pedido);
    // What became of one order's file.
    struct TPesosPedido {
        std::optional<std::string> recusa;             // "linha N: motivo": the order keeps nothing
        std::optional<core::TDateTime> jaImportadoEm;  // imported before: nothing read, nothing written
    };
    // One order's weight file `nome` written without the window, in one transaction: each box
    // a lot of the item holding its product, then the order's items recomputed (`atualizando`
    // is told first), and the file recorded as imported for the order. The first line that
    // cannot be stored refuses and the order keeps nothing; a file already recorded for the
    // order is skipped, so importing again (twice, or after an import cut short) adds nothing.
    static TPesosPedido GravaPesosPedido(db::Database& banco, std::int64_t pedido, const std::string& nome,
                                         std::istream& arquivo, const std::function<void()>& atualizando = {});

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
    void DBEdit101Exit(ui::Component* Sender);
    // Offers the freight typed on the load list's containers when it differs.
    void validarFreteContainer(bool recalcularTotal);
    // The per-order freight grids ("Fretes por Pedido" of each mode).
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
    void Q_Distancia_kmBeforeOpen(db::DataSet* DataSet);
    void Q_TabelaPrecoBeforeOpen(db::DataSet* DataSet);
    void Q_TabelaPrecoAfterOpen(db::DataSet* DataSet);
    void Q_ValorFreteBeforeOpen(db::DataSet* DataSet);
    // Reopens the distance and the price table and shows the panel for its value type.
    void AtualizaTabelaFrete();
    void AbreValorFrete();
    void Q_FretePedidoAutomaticoAfterOpen(db::DataSet* DataSet);
    void Q_FretePedidoAutomaticoAfterPost(db::DataSet* DataSet);
    void Q_FretePedidoAutomaticoAfterScroll(db::DataSet* DataSet);
    // What the freight dialog may change, from the carrier's setup.
    bool vPermiteAlterarPedagio = false, vPermiteAlterarSeguro = false, vPermiteAlterarDescarga = false,
         vPermiteAlterarDespAdic = false;

    // ---- pages "Pagamento Frete", "Vale Pedágio", "Expedição Armazém" and "Remessa Formação
    // Lote" (U_Faturamento_Detalhe_RomaneioPaginas.cpp) ----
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

    // The small handlers of the form file: display formats, the grids' boxes.
    void Q_PesoBrutoAfterOpen(db::DataSet* DataSet);
    void Q_PesagemAfterOpen(db::DataSet* DataSet);
    void Q_ValoresTelaAutomaticoAfterOpen(db::DataSet* DataSet);
    void Q_Distancia_kmAfterOpen(db::DataSet* DataSet);
    void Q_ValorFreteAfterOpen(db::DataSet* DataSet);
    void grdFamiliaGrupoEditValueChanged(ui::Component* Sender, ui::GridColumn* Column);
    void cxGridDBTableView1EditValueChanged(ui::Component* Sender, ui::GridColumn* Column);

private:
    // What only code wires: the freight work's statements and their formats, the F3 searches,
    // the freight hooks.
    void LigaCodigo();
    void LigaPaginas();
    void LigaFrete();
    void LigaPesquisas();
    void AbreRemessaFormacaoLote();
    void ExitPessoa(const char* campo, const char* nome, const char* quem);
    void Pesquisa(const std::vector<std::string>& sql, ui::DBEdit* edit, const char* campo,
                  const std::function<void()>& saida);
    void AbreSemLeitor();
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
    void ModoFrete();
    void BotoesFrete();
    bool FreteAutomatico() const;
    void LeValorFrete();
    void ValoresTelaAutomatico();
    void AbreFretePedidoAutomatico();
    void AbrePedidoFrete();
    void CarregaPedidoFreteDaGrade();
    void ValidaRetencao(bool base, std::string& texto);
    void ConfiguraRetencao();
    bool PermiteFecharFrete() const;
    bool mostrando_ = false;
    TContextoFechamentoRomaneio contexto_;
    // Stand for the workbench's flags when the context has none.
    bool freteLocal_ = false, gravaRomaneioLocal_ = false, gravandoFreteLocal_ = false;
    bool ParametroBancada(const char* campo) const;  // a workbench parameter that is 1
};

extern TF_Faturamento_Detalhe_Romaneio* F_Faturamento_Detalhe_Romaneio;
