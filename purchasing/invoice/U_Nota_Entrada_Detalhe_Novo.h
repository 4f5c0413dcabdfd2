#pragma once
// TF_Nota_Entrada_Detalhe_Novo ("Detalhes Nota Entrada"): the record editor of one purchase
// invoice. It has no header dataset: the list hands it its Q_Nota_Entrada and data source in
// the context, its header controls are bound to them, and it edits the list's current row
// (New, Change and Delete through the base editor). The save's checks are the list
// dataset's before-post hook (GravacaoCabecalho.h), which reads this window's state through
// ContextoGravacao. Pages, working fields and the places of the sub-windows follow the
// invoice form's frame; the handlers of the pages come with their features (README.md).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/DateTime.h"
#include "integrations/U_Reclassificacao.h"
#include "payables/TituloPagar.h"
#include "purchasing/invoice/GravacaoCabecalho.h"
#include "purchasing/invoice/U_Nota_Entrada_Detalhe_Novo.form.h"
#include "shell/Variant.h"
#include "shell/forms/C_DetailGrid2.h"

class TF_Nota_Entrada_Detalhe_Item_Novo;
class TF_Consulta_Divergencia_Detalhe_Novo;
class TF_Nota_Entrada_Detalhe_Tributacao_Novo;
class TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo;
namespace compras {
struct TPlanoFrete;
}
class TAnexosNota;
class TDocumentosRelacionados;
class TContratosNota;
class TBoletinsNota;
class TCabecalhoNota;
class TEnvioAnaliseNota;
class TChaveSefazNota;
class TConferenciaNota;
class TConferenciaPaginas;
class TTributosNota;
class TVencimentosNota;
namespace edoc {
class TManagerEdoc;
}
namespace recebidos {
struct ArmazemXml;
class VerificacaoChaveSefaz;
}
class TDistribuicaoFinanceira;
class TContaCustoNota;
class TEventosItensNota;
class TItensNotaEntrada;
class TOrdensCompraNota;
class TFretesNota;
class THistoricoEquipamentoNota;
class TInvoicesNota;

// What the list hands the invoice form.
struct TContextoNotaEntradaDetalhe {
    db::Query* notaEntrada = nullptr;        // the list's Q_Nota_Entrada, this window's MainTable
    db::DataSource* dsNotaEntrada = nullptr;  // the list's DS_Nota_Entrada
    std::function<std::int64_t()> empresa;   // the company positioned in the list (0: all)
    std::function<int()> utilizaNfe;          // the list's utiliza_nfe (the company issues NF-e)
    std::function<std::string()> calculoFaturamento;  // the list's vCalculoFaturamento
    std::function<bool()> aprovacaoTituloPagar;       // the list's v_AprovacaoTituloPagar
    // The title number an import of a contract's bill chose (the list's v_numero_titulo).
    std::function<std::string()> numeroTitulo;
    std::function<int()> consoleDivergencia;  // the list's utiliza_console_divergencia
};

class TF_Nota_Entrada_Detalhe_Novo : public TF_DetailGrid2, public TF_Nota_Entrada_Detalhe_Novo_Componentes {
    friend struct TF_Nota_Entrada_Detalhe_Novo_Componentes;

public:
    TF_Nota_Entrada_Detalhe_Novo(ui::Component* AOwner, TContextoNotaEntradaDetalhe contexto);
    ~TF_Nota_Entrada_Detalhe_Novo() override;
    const char* ClassName() const override { return "TF_Nota_Entrada_Detalhe_Novo"; }
    // Over a list dataset of its own with no rows, for the whole-tree test.
    static TF_Nota_Entrada_Detalhe_Novo* Exemplo(ui::Component* AOwner);

    // ---- public working fields (other windows and Parts set or read them) ----
    int GERAR_ITEM_ENTRADA = 0;
    int solicita_boletim_ocorrencia = 0;
    int exige_ordem_abastecimento = 0;
    int quebraPeso = 0, utilizaQuantidadeCaixa = 0, vNFE_Produtor_Rural = 0;
    std::string flag;
    bool titulo = false;
    bool valida_comissao = false, valida_comissao_compra = false, valida_fechamento_frete_compra = false;
    bool valida_ordem_compra_animais = false;
    double valor_total_invoice = 0;
    std::int64_t numero_antigo = 0;
    int plano_contas_unificado = 0;
    int obriga_ordem_compra = 1, contrato_despesa = 0, utiliza_registroc100 = 0, vObrigatorioTituloPagar = 0,
        vRealizaApontamentoRetornoNotaRemessa = 0;
    int utiliza_workflow = 0;
    int tamanho_form = 0, Estoque = 0, vInformarQtdeAuxMovEstoque = 0;
    std::string Usuario;
    int auxT = 0;
    int v_larguracoluna = 0;  // the reception grid's product column, as designed
    bool nao_gravou_detalhe = false;
    bool v_atualiza_boletim = false;
    double NFE_transferenciaICMS = 0, NFeEstorno = 0;
    int v_credito_icms_ativo_permanente = 0;
    // False while the show loads the invoice: the customer lookup waits for it.
    bool V_Carrega_CPF_CNPJ = false;
    std::string vCGCFornecedorold;
    std::int64_t codigo_fornecedor_pesquisa_lupa = 0;
    ui::Component* ctrl = nullptr;  // the party edit left last: lookup by code or by CNPJ
    std::int64_t v_codigo_cliente_old = 0, v_codigo_fornecedor_old = 0;
    std::string v_codigo_modelo_documento_old;
    std::int64_t v_sequencial_categoria_entrada_old = 0;
    double FsolicitarBoletimOcorrencia = 0;
    bool v_nf_importacao_cat108 = false;
    bool freteCategoria = false;  // the category is a freight one
    // Closing sets "I" and reopening "D", with EnviaWebHooks "S": the next save posts the
    // reclassification of the invoice's composed stock items.
    std::string Tipo_Operacao;
    std::string EnviaWebHooks = "N";
    // The list's GravaLogErroMultiCTE on its current multi CT-e (its integration protocol):
    // an item saved while that import runs records its inconsistency there.
    std::function<void(const std::string&)> GravaLogErroMultiCTE;
    // The web-hook client the save posts through (tests put a recorder in its place).
    std::function<std::string(const TArgumentosReclassificacao&)> PostReclassificacao;

    // The state of this window the header save reads (the list fills in its own part).
    compras::TContextoGravacaoCabecalho ContextoGravacao();

    // Supplier mode (0) or customer mode (1, a return): which party DBEdit1 edits.
    void HabilitaFornecedorOuCliente(int devolucao);
    // The screen state (open: editable).
    void ativaDesativaTela(bool status);
    void ConfiguraTransporte();
    void BloqueiaTransporte();
    void LiberaTransporte();
    void ExibeChaveAcesso();
    void ConfiguraAbaEnergia();
    void exibePageControlInferior();
    // The commit hook of every save (false) and deletion (true): the reclassification web
    // hook, inside the save's transaction.
    void EnviaReclassificacaoWebHook(bool exclusao);
    bool ExistemItensCompostosEstoque(std::int64_t sequencialNotaEntrada);
    void ValidaFornecedor();
    void ValidaCliente();
    // The choice among the suppliers of one CNPJ: code, state and name (all null when none).
    void PesquisaFornecedorCNPJ(const std::string& cnpj, Variant& codigo, Variant& uf, Variant& razaoSocial);

    void FormCreate(ui::Component* Sender);
    void FormShow(ui::Component* Sender);
    void FormDestroy(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void DBEdit1Exit(ui::Component* Sender);
    void DBDateEdit1Exit(ui::Component* Sender);
    // The origin invoice of a complement, among the company's invoices of the same party:
    // its number and series, and the party taken from it.
    void b_NF_OrigemClick(ui::Component* Sender);
    // The receptions of the company and the supplier's entity no invoice has taken yet.
    void SpeedButton7Click(ui::Component* Sender);
    void DBEdtCNPJPessoaExit(ui::Component* Sender);
    void DBEdit5Exit(ui::Component* Sender);
    void DBEdit3Exit(ui::Component* Sender);
    void DBEdit28Exit(ui::Component* Sender);
    void DBEdit13Exit(ui::Component* Sender);
    void DBEdit17Exit(ui::Component* Sender);
    void DBEdit31Exit(ui::Component* Sender);
    void DBEdit16Exit(ui::Component* Sender);
    void DBEdit11Exit(ui::Component* Sender);
    void b_moedaClick(ui::Component* Sender);
    void b_solicitanteClick(ui::Component* Sender);
    void b_modalidadeClick(ui::Component* Sender);
    void b_transportadoraClick(ui::Component* Sender);
    // F3 in a coded edit of the transport page clicks its search button.
    void EditKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    // The plate label and edits, shown for a modality that goes by a vehicle.
    void ExibePlacaVeiculo(bool visivel);
    void DBEdtModeloDocumentoExit(ui::Component* Sender);
    void b_fornecedorClick(ui::Component* Sender);
    void b_categoriaClick(ui::Component* Sender);
    // The sales-commission closing the invoice pays (categories that validate commission):
    // its search over the supplier's representatives and the typed code's check.
    void SbtContaCorrenteClick(ui::Component* Sender);
    void DBContaCorrenteExit(ui::Component* Sender);
    void DBContaCorrenteKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    // A supplier typed anew drops the commission closings chosen for the old one.
    void DBEdit1Change(ui::Component* Sender);

    // ---- the typed NF-e key at the tax authority (ChaveSefazNota.h) ----
    std::unique_ptr<TChaveSefazNota> ChaveSefaz;

    // ---- the items page (ItensNotaEntrada.h) ----
    // The item form, made once with this form and freed with it.
    TF_Nota_Entrada_Detalhe_Item_Novo* F_Item = nullptr;
    std::unique_ptr<TItensNotaEntrada> Itens;
    // The page's handlers and what other windows and the tests ask of it, handed to Itens.
    void BeforePostItemEntrada();
    bool Verifica_RateioItem();
    bool validar_emissao_compra();
    Variant Observacao_Imposto(std::int64_t CFOP, std::int64_t Tipo_Imposto, std::int64_t Tipo_Tributacao,
                               std::int64_t Codigo_empresa);
    void AbreItens();
    void b_add_itemClick(ui::Component* Sender);
    void b_modifica_itemClick(ui::Component* Sender);
    void DBGrid3DblClick(ui::Component* Sender);
    void Q_Item_EntradaAfterInsert(db::DataSet* DataSet);
    void Q_Item_EntradaAfterOpen(db::DataSet* DataSet);
    void Q_Item_EntradaAfterEdit(db::DataSet* DataSet);
    void Q_Item_EntradaBeforePost(db::DataSet* DataSet);
    void Q_Item_EntradaAfterDelete(db::DataSet* DataSet);
    void b_exclui_itemClick(ui::Component* Sender);
    void view_ItensEntradaSELECIONADOPropertiesEditValueChanged(ui::Component* Sender, ui::GridColumn* Column);
    // Item posts check nothing while set (a tick in the grid, code walking the items).
    bool vSelecao = false;
    int QuantidadeItensSelecionados();
    void atualizaDadosCustoMedioUnitario();

    // ---- the item events, the locks and the page changes (EventosItensNota.h) ----
    std::unique_ptr<TEventosItensNota> Eventos;
    // Their handlers and what other windows and the tests ask of them, handed to Eventos.
    void Q_Item_EntradaAfterPost(db::DataSet* DataSet);
    void Q_Item_EntradaBeforeInsert(db::DataSet* DataSet);
    void Q_Item_EntradaBeforeDelete(db::DataSet* DataSet);
    void b_MarcarTodosClick(ui::Component* Sender);
    void b_DesmarcarTodosClick(ui::Component* Sender);
    void GeraTributacaoItens(std::int64_t sequencialNota);
    void AtualizaValorNota();
    void PesoNota();
    void AjustaArredondamentoRateio(double descontos, double despesas_acessorias, std::int64_t sequencial_nota_entrada);
    void Q_Item_EntradaBeforeScroll(db::DataSet* DataSet);
    void Q_Item_EntradaAfterScroll(db::DataSet* DataSet);
    void view_ItensEntradaGroupRowCollapsed(ui::Component* Sender, const std::string& grupo);
    void DS_Item_EntradaStateChange(db::DataSource* Sender);
    void cbCampoPesqClick(ui::Component* Sender);
    void cbCampoPesqKeyPress(ui::Component* Sender, ui::Char& Key);
    void edtPesqChange(ui::Component* Sender);
    void habilitaDesabilitaCampos();
    void HabilitaTela(bool enabled);
    void ReabreNotasReferenciadas();
    void PageControl1Change(ui::Component* Sender);
    void DBEdit7Enter(ui::Component* Sender);
    void DBEdit9Enter(ui::Component* Sender);

    // ---- the totals panel (ItensNotaEntrada.h) ----
    double new_total_produtos = 0, new_despesas_acessorias = 0;
    double old_total_produtos = 0, old_despesas_acessorias = 0, old_descontos = 0, new_descontos = 0;
    void Valor_Total(ui::Component* Sender);
    void RecalculaImpostoItens();
    void DBEdit7Exit(ui::Component* Sender);
    void DBEdit6Exit(ui::Component* Sender);
    void DBEdit9Exit(ui::Component* Sender);
    void DBEdit8Exit(ui::Component* Sender);
    void DBEdit26Exit(ui::Component* Sender);
    void DBEdit27Exit(ui::Component* Sender);
    void DBEdit29Exit(ui::Component* Sender);
    void DBEdit10Enter(ui::Component* Sender);

    // ---- closing, reopening and the write-off (ConferenciaNota.h) ----
    // The divergence window, made once with this form.
    TF_Consulta_Divergencia_Detalhe_Novo* F_Divergencia = nullptr;
    // Set instead of showing divergences while an import drives the form.
    bool encontrouDivergencia = false;
    std::unique_ptr<TConferenciaNota> ConferenciaNota;
    // The conference page's own pages (ConferenciaPaginas.h).
    std::unique_ptr<TConferenciaPaginas> Conferencia;
    ui::GridLevel* lvl_RecepcaoFisica2 = nullptr;

    // ---- the due dates and payable titles (VencimentosNota.h, TitulosNota.h) ----
    std::unique_ptr<TVencimentosNota> Vencimentos;

    // ---- the tax page (TributosNota.h) ----
    std::unique_ptr<TTributosNota> Tributos;
    // ---- the attachments page (AnexosNota.cpp) ----
    std::unique_ptr<TAnexosNota> Anexos;
    // ---- the related documents page (DocumentosRelacionados.cpp) ----
    std::unique_ptr<TDocumentosRelacionados> DocumentosRelacionados;
    // ---- the contract, closing, cattle and fuel orders, freight letter (ContratosNota.cpp) ----
    std::unique_ptr<TContratosNota> Contratos;
    // ---- the returns occurrence bulletins (BoletinsNota.cpp) ----
    std::unique_ptr<TBoletinsNota> Boletins;
    // ---- the financial distribution (DistribuicaoFinanceira.cpp) ----
    std::unique_ptr<TDistribuicaoFinanceira> Distribuicao;
    // ---- the header's account and cost object (ContaCustoNota.cpp) ----
    std::unique_ptr<TContaCustoNota> ContaCusto;
    // ---- the purchase orders delivered (OrdensCompraNota.cpp) ----
    std::unique_ptr<TOrdensCompraNota> OrdensCompra;
    // ---- the invoices this freight invoice carries (FretesNota.cpp) ----
    std::unique_ptr<TFretesNota> FretesNota;
    // ---- the notes about the invoice's assets (HistoricoEquipamentoNota.cpp) ----
    std::unique_ptr<THistoricoEquipamentoNota> HistoricoEquipamento;
    // ---- the invoice's value over commercial invoices (InvoicesNota.cpp) ----
    std::unique_ptr<TInvoicesNota> Invoices;

    // ---- the header's searches, towns, dates and rural property (CabecalhoNota.h) ----
    std::unique_ptr<TCabecalhoNota> Cabecalho;
    // The header's handlers, by the names the form and the tests give them.
    void DBEdit1KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void b_empresaClick(ui::Component* Sender);
    void DBEdit5KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void btnCidadeOrigemClick(ui::Component* Sender);
    void btnCidadeDestinoClick(ui::Component* Sender);
    void DBEdit19KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void DBEdit22KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void DBEdit19Exit(ui::Component* Sender);
    void DBEdit22Exit(ui::Component* Sender);
    void DBDateEdit1Enter(ui::Component* Sender);
    void dbDataEmissaoEnter(ui::Component* Sender);
    void DBEdit1Enter(ui::Component* Sender);
    void edtCodTransparenteEnter(ui::Component* Sender);
    void edtCNPJTransparenteEnter(ui::Component* Sender);
    void edtCodTransparenteExit(ui::Component* Sender);
    void b_propriedadeClick(ui::Component* Sender);
    void DBEdit32Exit(ui::Component* Sender);
    // ---- the hand-over for analysis (EnvioAnaliseNota.h) ----
    std::unique_ptr<TEnvioAnaliseNota> EnvioAnalise;
    void b_EnviarAnaliseClick(ui::Component* Sender);

    const TContextoNotaEntradaDetalhe& Contexto() const { return contexto_; }

private:
    TContextoNotaEntradaDetalhe contexto_;
    db::Field* Campo(const char* nome) const;
    void Liga();
    bool EmEdicao() const;
    bool EmInsercao() const;
    bool ClienteNaParte() const { return DBEdit1->DataField() != "CODIGO_FORNECEDOR"; }
    void ReabreParametros();
    void AplicaSerieDoModelo(bool insercao);
    void NumeraEmissaoPropria(int devolucao);
    void LigaVencimentos(bool habilita);
    void ControlesSituacao();
    void GruposDaCategoria();
    void SaiDaParte(ui::DBEdit* deixado, ui::DBEdit* outro);
    void LocalizaParte(ui::DBEdit* deixado, ui::DBEdit* outro);
    void AbreParte(db::Query* q, const char* codigo, const char* cnpj);
    void AssumeParte(db::Query* q, const std::string& quem, const char* codigo, const char* razao, const char* cnpj);
    void CriaFormularioItem();
    // A reopen's marks (titles' remarks, batches, reception) wait for the save's transaction.
    bool marcasReabertura_ = false;
};

extern TF_Nota_Entrada_Detalhe_Novo* F_Nota_Entrada_Detalhe_Novo;

namespace compras {
// The global word search over one of the invoice form's statements: the chosen row's column
// `resultado`, null when nothing was chosen.
Variant PesquisaGlobalNota(const std::string& sql, int resultado, bool palavra);
}  // namespace compras
