#pragma once
// TF_Nota_Entrada_DE_PARA_Produtos: a supplier NF-e or a carrier CT-e turned into the rows of
// a purchase invoice, in the version of the window made for the document's layout (the mode,
// an xmlimport::Geracao):
// - Antiga, "Importação de XML" (this class's name): NF-e 2.00, CT-e 1.04. The purchase orders
//   of an NF-e are typed into a memo and their items listed on "Itens Compra"; the save leaves
//   the invoice open, unconferred, and works the average cost again when an item credits a tax.
// - Anterior, "Importação de XML CTe 2.00 e NFe 3.10" (TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo):
//   NF-e 3.10, CT-e 2.00 (and the CT-e 4.00 of the company's load lists). No silent mode: its
//   messages are boxes whoever drives it, and a refusal ends in a silent stop.
// - Atual, "Importação de XML CTe 3.00 e NFe 4.00" (TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo):
//   NF-e 4.00, CT-e 3.00/4.00; the document is checked before anything of it is loaded, open
//   advances are offered, the category may ask for bulletins, cattle orders or an expense
//   contract, and the save confers the invoice; unseen, vImportacaoSilenciosa turns its boxes
//   into the caller's exceptions.
// The caller sets the company, its state and the key, puts the XML in `XMLDocument1`, calls
// ExecutaWS and shows the window; one that drives it unseen calls the load, the dates, the
// category exit and B_GravaClick itself. Each version has its own form and query files (their
// layouts and statements differ; a newer version's components are made in its own class's
// unit); this class declares the members of all three.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "purchasing/xmlimport/CargaDocumentoFornecedor.h"
#include "purchasing/xmlimport/ConfereDocumentoFornecedor.h"
#include "purchasing/xmlimport/DocumentoFornecedor.h"
#include "purchasing/xmlimport/GravaImportacao.h"
#include "purchasing/xmlimport/JanelaImportacao.h"
#include "purchasing/xmlimport/LinhasImportacao.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos.form.h"
#include "purchasing/xmlimport/VinculosImportacao.h"
#include "shell/Variant.h"
#include "shell/forms/C_DetailGrid5.h"

namespace edoc {
class TManagerEdoc;
}

class TF_Nota_Entrada_DE_PARA_Produtos : public TF_DetailGrid5,
                                         public TF_Nota_Entrada_DE_PARA_Produtos_Componentes,
                                         public xmlimport::AberturaImportacao {
    friend struct TF_Nota_Entrada_DE_PARA_Produtos_Componentes;
    friend struct TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo_Componentes;
    friend struct TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo_Componentes;

public:
    explicit TF_Nota_Entrada_DE_PARA_Produtos(ui::Component* AOwner);
    ~TF_Nota_Entrada_DE_PARA_Produtos() override;
    const char* ClassName() const override { return "TF_Nota_Entrada_DE_PARA_Produtos"; }

    xmlimport::Geracao Versao() const { return versao_; }

protected:
    // A newer version lays out its own form's components on the window (its class's unit
    // holds them) before the window takes them up.
    using MontaComponentes = void (*)(TF_Nota_Entrada_DE_PARA_Produtos*);
    TF_Nota_Entrada_DE_PARA_Produtos(ui::Component* AOwner, xmlimport::Geracao versao, MontaComponentes monta);

public:

    // The components of the three versions.
    db::MemoryTable* RxMemoryData = nullptr;
    db::DataSource* DataSource = nullptr;
    db::MemoryTable* RxMTitulos = nullptr;
    db::DataSource* DS_Titulos = nullptr;
    db::MemoryTable* RxMemoryDocRelacionados = nullptr;
    db::DataSource* DS_DocRelacionados = nullptr;
    ui::Panel* Panel_Dados = nullptr;
    ui::Label* Label1 = nullptr;
    ui::Label* L_Documento = nullptr;
    ui::Label* L_Remetente = nullptr;
    ui::Label* Label3 = nullptr;
    ui::Label* L_Valor = nullptr;
    ui::Label* Label4 = nullptr;
    ui::DateEdit* edt_DataEmi = nullptr;
    ui::Label* Label5 = nullptr;
    ui::DateEdit* edt_Data = nullptr;
    ui::Label* Label6 = nullptr;
    ui::Edit* edt_CategoriaEntrada = nullptr;
    ui::Button* b_Pesquisa = nullptr;
    ui::Label* lblCategoria = nullptr;
    ui::Label* Label2 = nullptr;
    ui::Memo* Memo_OrdemCompra = nullptr;
    ui::Button* btnPreview = nullptr;
    ui::DBGrid* cxGrid1DBBandedTableView1 = nullptr;  // banded in the second version
    ui::GroupBox* grpTituloPagar = nullptr;
    ui::Panel* pTituloPagar = nullptr;
    ui::Button* sbInserirTitulo = nullptr;
    ui::Button* sbExcluirTitulo = nullptr;
    ui::GridTableView* cxGrid2DBTableView1 = nullptr;
    ui::GridColumn* cxGrid2DBTableView1Fornedeor = nullptr;
    ui::GridColumn* cxGrid2DBTableViewVenc = nullptr;
    ui::GroupBox* grpDocReferenciados = nullptr;
    ui::GridTableView* cxGridDBTableView1 = nullptr;
    // The oldest version only: the typed orders' items on their tab.
    db::Query* qryItensCompra = nullptr;
    db::DataSource* DS_ItensCompra = nullptr;
    ui::PageControl* pgcItens = nullptr;
    ui::TabSheet* tabItensNota = nullptr;
    ui::TabSheet* tabItensCompra = nullptr;
    ui::GridTableView* grdItensCompra = nullptr;
    // The two older versions: the memo's order buttons.
    ui::Label* lbRemetente = nullptr;
    ui::Button* B_OrdemCompra = nullptr;
    ui::Button* B_LimpaOC = nullptr;
    // The two newer versions: the linked orders, the financial distribution, the tax columns.
    db::MemoryTable* RxMemoryOrdemCompra = nullptr;
    db::MemoryTable* RxMDistribuicaoCusto = nullptr;
    db::DataSource* DS_DistribuicaoCusto = nullptr;
    ui::Label* lbPreenchimento = nullptr;
    ui::Panel* Panel13 = nullptr;
    ui::Button* btnVisualizaRegrasImpostos = nullptr;
    ui::GridColumn* cxGrid1DBBandedTableView1AliquotaIcms = nullptr;
    ui::GridColumn* cxGrid1DBBandedTableView1AliquotaIPI = nullptr;
    ui::GridColumn* cxGrid1DBBandedTableView1AliquotaPis = nullptr;
    ui::GridColumn* cxGrid1DBBandedTableView1AliquotaCofins = nullptr;
    ui::GroupBox* GBDistribuicao = nullptr;
    ui::Panel* pDistribuicao = nullptr;
    ui::Button* BIncluirDistribuicao = nullptr;
    ui::Button* BExcluirDistribuicao = nullptr;
    ui::GridTableView* cxGridDBDistribuicaoFinanceira = nullptr;
    // The second version only: the panel shown while the list takes the new invoice.
    ui::Panel* pnlGerandoNota = nullptr;
    // The current version only.
    db::Query* Q_FormatoST = nullptr;
    db::DataSource* DS_FormatoST = nullptr;
    db::DataSource* DS_OrdemCompra = nullptr;
    ui::Label* Label8 = nullptr;
    ui::GridColumn* cxGrid1DBBandedTableView1QuantidadeConvertida = nullptr;
    ui::GridColumn* cxGrid1DBBandedTableView1QuantidadeCompra = nullptr;
    ui::GridColumn* cxGrid1DBBandedTableView1FatorConversao = nullptr;
    ui::GridColumn* cxGrid1DBBandedTableView1QtdeCxPc = nullptr;
    ui::GridColumn* cxGrid1DBBandedTableView1AgruparMaterial = nullptr;
    ui::GridColumn* cxGrid1DBBandedTableView1NotaRemessa = nullptr;
    ui::GridColumn* cxGrid1DBBandedTableView1ReducaoIcms = nullptr;
    ui::GridColumn* cxGrid1DBBandedTableView1FORMATO_ICMS_ST_RETIDO = nullptr;
    ui::GroupBox* grpOrdemCompra = nullptr;
    ui::Panel* pOrdemCompra = nullptr;
    ui::Button* b_add_ordem = nullptr;
    ui::Button* b_exclui_ordem = nullptr;
    ui::GridTableView* grd_OC = nullptr;

    // What the caller sets and the load writes is in AberturaImportacao.
    std::int64_t old_Categoria = 0;
    bool Confere = false;
    edoc::TManagerEdoc* ManagerEdoc = nullptr;
    // The last save worked the items' average unit costs again (the two older versions).
    bool geraCustoMedio = false;
    // The entry-tax rules replace what the categories learned (the two newer versions).
    bool vImpostoEntradaAutomatico = false;
    // The current version: the company's state, the unseen mode and the account and cost
    // object the first item is charged with there.
    std::string UfDestinatario;
    bool vImportacaoSilenciosa = false;
    std::int64_t MultiCte_CONTA = 0, MultiCte_OBJETO_CUSTO = 0;
    // The current version's category: each row names the storage remittance it returns; of
    // services (the header's service value), and its transport modality.
    bool vRealizaApontamentoRetornoNotaRemessa = false;
    bool vCategoriaServico = false;
    std::int64_t vIdModalidadeTransporte = 0;
    // The current version's bulletins, cattle orders or expense contract the category asks for.
    std::unique_ptr<TVinculosImportacao> Vinculos;

    // The second version's purchase-invoice list refresh after a save, under "Aguarde, criando
    // nota!": it lists the new invoice. Then, after the closing box, its opening in the invoice
    // window. Both empty while no list window is open, and each is skipped.
    static std::function<void(std::int64_t)>& AtualizaNotaEntradaImportada();
    static std::function<void(std::int64_t)>& AbreNotaEntradaImportada();

    // Reads the XML ("NFE" or any other kind for a CT-e) and its two parties; a text that is
    // not XML this import takes raises its reason.
    void ExecutaWS(const std::string& sEspecie);
    // The base show (driven unseen, the older versions skip it), the entry-tax decision of the
    // newer versions and the load.
    void FormShowImportacao(ui::Component* Sender);
    // Checks the document for the company, then loads header, issuer, titles and the documents
    // a CT-e carries.
    void CarregaDadosNotaFiscal();
    // Whether the entry-tax rules replace what the categories learned, for the entry date (the
    // second version decides once, at show time).
    void HabilitaDesabilitaImpostoEntradaAutomatico();
    // Only the first category accepted fills the grid; a later one relabels and regenerates
    // the titles.
    void edt_CategoriaEntradaExit(ui::Component* Sender);
    void edt_CategoriaEntradaChange(ui::Component* Sender);
    void edt_DataPropertiesChange(ui::Component* Sender);
    // The categories' search ("..." or F3 in the category): the code chosen taken as if typed.
    void b_PesquisaClick(ui::Component* Sender);
    void edt_CategoriaEntradaKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    // The entry-tax rules the current row's codes came from, in their dialog.
    void btnVisualizaRegrasImpostosClick(ui::Component* Sender);
    // The focus over the tax columns by the decision taken.
    void HabilitaDesabilitaColunasImpostoAuto();
    // "&Imprimir Divergencias" (hidden; the current version): the divergences of the company's
    // XML imported today, in the preview.
    void B_NovoClick(ui::Component* Sender);
    // "&DANFE": the NF-e's PDF from the document manager, opened in the system's viewer.
    void btnPreviewClick(ui::Component* Sender);
    // The titles' buttons of a CT-e: a title by hand, the current one out.
    void sbInserirTituloClick(ui::Component* Sender);
    void sbExcluirTituloClick(ui::Component* Sender);
    // The older versions' order memo: an order searched added as its last line (the oldest
    // version's search lists the issuer's orders), "Limpar" empties it.
    void B_OrdemCompraClick(ui::Component* Sender);
    void AdicionaOrdemCompra(const std::string& ordem);
    void B_LimpaOCClick(ui::Component* Sender);
    // The oldest version: the memo's orders under key 0 of the key list, their items shown again.
    void atualizaItensCompra();
    // The current version's linked orders: one added from the issuer's open orders, the current
    // one out after asking; the hidden memo follows the list.
    void b_add_ordemClick(ui::Component* Sender);
    void b_exclui_ordemClick(ui::Component* Sender);
    // The memo's lines: the orders the document delivers, as "<year>/<number>".
    std::vector<std::string> LinhasOrdemCompra() const;
    // The oldest version: the memo's orders; the second: the NF-e items' purchase-order
    // references (`xPed`), one per item that has one.
    std::vector<std::string> OrdensCompra() const;
    // The linked orders changed: every row's material again (in the second version a row
    // without one is refused too), a direct-application one given the orders' distribution.
    void ValidaProdutoPara();
    // The distribution of the current item's material, when it is of direct application.
    void BIncluirDistribuicaoClick(ui::Component* Sender);
    void BExcluirDistribuicaoClick(ui::Component* Sender);
    void MostraDistribuicao();
    // The current version: the material's factor for the unit, when it has one, into the
    // current row (whose factor rule then gives the quantities); the row is posted.
    void AtualizaFatorConversao(const std::string& CodigoMaterial, const std::string& UnidadeDANFE);
    // The titles as the clerk left them in their grid.
    xmlimport::TitulosImportacao TitulosDaJanela() const;
    // "&Importar": the grid as the clerk left it written in one transaction; the older versions
    // leave the invoice open, the current one confers it. A refusal leaves the window as it is.
    void B_GravaClick(ui::Component* Sender);
    // What the save reads: the loaded rows with the PARA codes and units of the grid.
    xmlimport::DadosImportacao DadosGravacao() const;
    // The oldest version: whether an item of the written invoice credits IPI, ICMS, ICMS-ST,
    // PIS or COFINS.
    static bool CreditaImposto(std::int64_t sequencialNota);
    // The second version's refusal of the save as it shows it: a check before the transaction
    // in the box ".:: Informação ::.", one inside it in its own box or message dialog.
    static void MostraRecusa(const std::string& texto, bool antes);

    const xmlimport::DocumentoFornecedor& Documento() const { return doc_; }
    const xmlimport::GradeImportacao& Grade() const { return grade_; }
    const xmlimport::TitulosImportacao& Titulos() const { return titulos_; }
    // What the grid's searches read of the window.
    xmlimport::ContextoPesquisa Pesquisa() const;
    // Weights and kind of the volumes as the header shows them ("0" for a CT-e; the older versions).
    std::string PesoBruto, PesoLiquido, EspVol;
    // The invoice the last save wrote (0 before one).
    std::int64_t SequencialGravado = 0;

private:
    bool Antiga() const { return versao_ == xmlimport::Geracao::Antiga; }
    bool Anterior() const { return versao_ == xmlimport::Geracao::Anterior; }
    bool Atual() const { return versao_ == xmlimport::Geracao::Atual; }
    void DefineCampos();
    // The columns code reaches by name, found by their fields.
    void AchaColunas();
    void GeraTitulosAutomaticos(std::int64_t categoria);
    void MostraTitulos();
    // The rows built shown in the grid, each with what its version shows of it.
    void MostraLinhas();
    void LigaGradeTitulos();
    // The item grid's searches, F3 and the checks of a PARA code written into a row.
    void LigaGradeItens();
    void LigaGradeItensAntiga();
    void LigaGradeItensAnterior();
    void LigaGradeItensAtual();
    void LigaAliquotas();
    void LigaDistribuicao();
    void RegraPreenchimento();
    // The oldest version's material rules, over the shared ones: the material's own unit
    // receives it, only the supplier's unit gives a factor (`fator`, `convertida`, `compra`:
    // what the row held, kept without one), and typed orders that do not buy it leave it without
    // warehouse and direct application.
    xmlimport::LinhaImportacao LinhaDaGradeAntiga() const;
    void AplicaMaterialAntigo(xmlimport::LinhaImportacao& l) const;
    void AjustaMaterialAntigo(xmlimport::LinhaImportacao& l, const std::vector<std::string>& ordens,
                              std::optional<double> fator, double convertida, double compra) const;
    void EscreveMaterialAntigo(const xmlimport::LinhaImportacao& l);
    void IpiDosComponentes(std::int64_t categoria);
    // The second version: the receiving unit chosen with the column's button brings its factor
    // for the row's material; a material chosen, of direct application, gets the linked orders'
    // distribution (the memo's orders taken as the document's when it named none); the first
    // category merges the memo with the document's order references.
    void FatorDaUnidadeEscolhida();
    void MaterialEscolhido();
    void ConsolidaOrdensCompra();
    // The current version: the row's factor and the quantities it gives, into the current grid
    // row; the rows' own after the materials were taken again; "% Redução" for a taxed supplier
    // situation that reduces the base; the open advances offered at load; the memo from the list.
    void MostraFator(const xmlimport::LinhaImportacao& l);
    void MostraFatores();
    void ColunaReducaoIcms();
    void OfereceAdiantamentos();
    void AtualizaMemoOrdemCompra();
    // The current version's category exit: every confirmed category starts the links over.
    void CategoriaAtual();
    // A box of the older versions: the caption, the text, the information icon.
    static void Informa(const std::string& caption, const std::string& texto);
    bool Ativo() const { return Confere && !mostrando_; }

    xmlimport::Geracao versao_;
    bool mostrando_ = false;
    // The current version: a material typed into a row revalidates every mapped row once the
    // row is posted.
    bool revalida_ = false;
    bool vPermiteTrasporteInterestadual = false;
    xmlimport::DocumentoFornecedor doc_;
    xmlimport::EmitenteImportacao emitente_;
    xmlimport::GradeImportacao grade_;
    xmlimport::TitulosImportacao titulos_;
    bool lido_ = false;
};

extern TF_Nota_Entrada_DE_PARA_Produtos* F_Nota_Entrada_DE_PARA_Produtos;
