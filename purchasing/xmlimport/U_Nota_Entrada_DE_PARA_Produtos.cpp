/*
 * Carries a supplier's XML into an entry invoice, with one window class serving three generations
 * told apart by Antiga(), Anterior() and Atual(). ExecutaWS reads the document, showing the window
 * runs CarregaDadosNotaFiscal for checks, issuer and titles, and leaving the category edit builds
 * the item rows. Those rows live twice, in grade_.linhas and in RxMemoryData, matched by position,
 * so line i must stay record i + 1. Handlers on the fields answer the clerk's edits, and most stay
 * quiet while Confere is false or mostrando_ is held. B_GravaClick gathers everything through
 * DadosGravacao and saves it.
 */
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos.h"

#include <memory>

#include "platform/core/DateTime.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/EstadoImportacao.h"
#include "purchasing/xmlimport/ConferenciaImportacao.h"
#include "purchasing/xmlimport/CustoMedioImportacao.h"
#include "purchasing/xmlimport/DanfeImportacao.h"
#include "purchasing/xmlimport/LinhasImportacao.sql.h"
#include "purchasing/xmlimport/RelatorioDivergenciaXml.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos.sql.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.sql.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.sql.h"
#include "purchasing/xmlimport/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "purchasing/xmlimport/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"
#include "purchasing/xmlimport/U_RegraImpostoEntrada.h"
#include "shell/GlobalArquivos.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

TF_Nota_Entrada_DE_PARA_Produtos* F_Nota_Entrada_DE_PARA_Produtos = nullptr;

namespace {

// The oldest version's save: the unit check has its own box.
constexpr const char* kUnidadeNaoExiste = "Unidade de Medida informada não existe! Por Favor verifique!";
// Compared with the save's text after its leading " - " is cut, to choose the caption of the box.
// The wording must stay equal to what the save sends, or the box falls back to the general
// caption.
constexpr const char* kParaProdutoVazio = "Existe campo Para do produto que deve ser informado.";
// Serves as the text of the box and, when the window is hidden, as the message of the exception
// the caller gets.
constexpr const char* kTitulosNaoConferem = "Valor dos Títulos não confere com os itens da nota.";
// The key list that holds the oldest version's memo orders for "Itens Compra".
constexpr int kChaveOrdens = 0;

}  // namespace

// A hook shared by the windows of this class. The static starts empty and is handed out by
// reference, so other code can assign it. B_GravaClick tests it before the call, so an unset hook
// just skips the refresh of the invoice list.
std::function<void(std::int64_t)>& TF_Nota_Entrada_DE_PARA_Produtos::AtualizaNotaEntradaImportada() {
    static std::function<void(std::int64_t)> atualiza;
    return atualiza;
}

// The same arrangement for opening the saved invoice. B_GravaClick calls it after the success box,
// and only in the second version.
std::function<void(std::int64_t)>& TF_Nota_Entrada_DE_PARA_Produtos::AbreNotaEntradaImportada() {
    static std::function<void(std::int64_t)> abre;
    return abre;
}

TF_Nota_Entrada_DE_PARA_Produtos::TF_Nota_Entrada_DE_PARA_Produtos(ui::Component* AOwner)
    : TF_Nota_Entrada_DE_PARA_Produtos(AOwner, xmlimport::Geracao::Antiga, nullptr) {}

TF_Nota_Entrada_DE_PARA_Produtos::TF_Nota_Entrada_DE_PARA_Produtos(ui::Component* AOwner, xmlimport::Geracao versao,
                                                                   MontaComponentes monta)
    : TF_DetailGrid5(AOwner), versao_(versao) {
    // Components come first, from monta when one is given and from this class otherwise.
    // AchaColunas then searches the grids for columns, and DefineCampos follows because it wires
    // handlers to those grids and to the columns found.
    if (monta) monta(this);
    else TF_Nota_Entrada_DE_PARA_Produtos_Componentes::CriaComponentes(this);
    AchaColunas();
    TF_DetailGrid5::FormCreate(this);
    // Stays false until a load has finished, so the handlers that test it ignore values written
    // before there is a document to check.
    Confere = false;
    B_Grava->SetCaption("&Importar");
    B_Novo->SetCaption("&Imprimir Divergencias");
    B_Novo->SetVisible(false);
    FirstTabField = edt_Data;
    B_Grava->OnClick = [this](ui::Component* s) { B_GravaClick(s); };
    if (Anterior()) B_OrdemCompra->OnClick = [this](ui::Component* s) { B_OrdemCompraClick(s); };
    if (Atual()) B_Novo->OnClick = [this](ui::Component* s) { B_NovoClick(s); };
    OnShow = [this](ui::Component* s) { FormShowImportacao(s); };
    DefineCampos();
    if (!Atual()) return;
    TContextoVinculosImportacao v;
    // The links receive functions and not values, because the issuer is known only after the load
    // and the entry date can change until the save.
    v.empresa = [this] { return CodigoEmpresa; };
    v.entidade = [this] { return emitente_.idEntidade; };
    v.fornecedor = [this] { return emitente_.codigoFornecedor; };
    v.dataEntrada = [this] { return edt_Data->IsEmpty() ? std::nullopt : std::optional(edt_Data->Date()); };
    Vinculos = std::make_unique<TVinculosImportacao>(this, this, std::move(v));
}

TF_Nota_Entrada_DE_PARA_Produtos::~TF_Nota_Entrada_DE_PARA_Produtos() {
    // Cleared only when it still points here: another window of the class may have taken the
    // global in the meantime.
    if (F_Nota_Entrada_DE_PARA_Produtos == this) F_Nota_Entrada_DE_PARA_Produtos = nullptr;
    if (Atual()) return;
    // The older versions' grid handlers call into this window: none may outlive it.
    xmlimport::DesligaGradesAnterior(*RxMemoryData, *RxMTitulos);
    RxMemoryData->FieldByName("FatorConversao")->OnChange = nullptr;
}

// Looks the columns up by field name once, so later code can hide, lock or adjust them directly.
// The early returns stop at what a generation uses: the oldest takes the title columns alone, the
// second adds the four rate columns, and the current one takes the rest as well.
void TF_Nota_Entrada_DE_PARA_Produtos::AchaColunas() {
    cxGrid2DBTableView1Fornedeor = cxGrid2DBTableView1->ColumnByField("Fornecedor");
    cxGrid2DBTableViewVenc = cxGrid2DBTableView1->ColumnByField("DataVencimento");
    if (Antiga()) return;
    ui::DBGrid& g = *cxGrid1DBBandedTableView1;
    cxGrid1DBBandedTableView1AliquotaIcms = g.ColumnByField("AliquotaIcms");
    cxGrid1DBBandedTableView1AliquotaIPI = g.ColumnByField("AliquotaIPI");
    cxGrid1DBBandedTableView1AliquotaPis = g.ColumnByField("AliquotaPis");
    cxGrid1DBBandedTableView1AliquotaCofins = g.ColumnByField("AliquotaCofins");
    if (!Atual()) return;
    cxGrid1DBBandedTableView1QuantidadeConvertida = g.ColumnByField("QuantidadeConvertida");
    cxGrid1DBBandedTableView1QuantidadeCompra = g.ColumnByField("QuantidadeCompra");
    cxGrid1DBBandedTableView1FatorConversao = g.ColumnByField("FatorConversao");
    cxGrid1DBBandedTableView1QtdeCxPc = g.ColumnByField("QtdeCxPc");
    cxGrid1DBBandedTableView1AgruparMaterial = g.ColumnByField("AgruparMaterial");
    cxGrid1DBBandedTableView1NotaRemessa = g.ColumnByField("NotaRemessa");
    cxGrid1DBBandedTableView1ReducaoIcms = g.ColumnByField("ReducaoIcms");
    cxGrid1DBBandedTableView1FORMATO_ICMS_ST_RETIDO = g.ColumnByField("FORMATO_ICMS_ST_RETIDO");
}

// The window's own fields are added to RxMemoryData before DefineTabelasImportacao runs. Display
// formats and handlers come after it, since they look the fields up by name.
void TF_Nota_Entrada_DE_PARA_Produtos::DefineCampos() {
    db::MemoryTable& g = *RxMemoryData;
    // The factor the clerk may type; the newer versions also show the supplier's unit price and
    // the material's stock unit, and take the "Agrupar Qtde*" mark; the second version the
    // purchase quantity.
    if (Anterior()) {
        g.AddFieldDef("ProdutoUnitario", db::FieldType::Currency);
        g.AddFieldDef("QuantidadeCompra", db::FieldType::Float);
    }
    g.AddFieldDef("FatorConversao", db::FieldType::Float);
    if (Anterior()) {
        g.AddFieldDef("UnidadeEstoque", db::FieldType::String);
        g.AddFieldDef("AgruparMaterial", db::FieldType::String);
    } else if (Atual()) {
        g.AddFieldDef("AgruparMaterial", db::FieldType::String);
        g.AddFieldDef("ProdutoUnitario", db::FieldType::Currency);
        g.AddFieldDef("UnidadeEstoque", db::FieldType::String);
    }
    if (Atual()) xmlimport::DefineTabelasImportacao(g, *RxMTitulos, *RxMemoryDocRelacionados, true, true);
    else xmlimport::DefineTabelasImportacao(g, *RxMTitulos, *RxMemoryDocRelacionados, false);
    if (Antiga()) return LigaGradeItens();
    g.FieldByName("ProdutoUnitario")->SetDisplayFormat("###,###,###,##0.00");
    for (const char* c : {"AliquotaIcms", "AliquotaIPI"}) g.FieldByName(c)->SetDisplayFormat(",00.00");
    for (const char* c : {"AliquotaPis", "AliquotaCofins"}) g.FieldByName(c)->SetDisplayFormat(Atual() ? ",00.0000" : ",00.00");
    if (Anterior()) g.FieldByName("QuantidadeCompra")->SetDisplayFormat("#,0.000");
    db::MemoryTable& o = *RxMemoryOrdemCompra;
    if (Anterior()) {
        // The code that copies an order number from the document or the memo into this field cuts
        // it to the same 15 characters.
        o.AddFieldDef("NUMERO_ORDEM_COMPRA", db::FieldType::String, 15);
        o.Open();
        LigaGradeItens();
        LigaDistribuicao();
        return;
    }
    LigaGradeTitulos();
    LigaGradeItens();
    LigaDistribuicao();
    o.AddFieldDef("NUMERO_ORDEM_COMPRA", db::FieldType::String, 15);
    o.AddFieldDef("ANO_ORDEM_COMPRA", db::FieldType::Float);
    o.AddFieldDef("CODIGO_EMPENHO", db::FieldType::Float);
    o.AddFieldDef("PRAZO_PAGAMENTO", db::FieldType::String, 40);
    o.Open();
    // In the current version the memo mirrors this table, so a post or a delete redraws it. Code
    // that empties the whole table calls AtualizaMemoOrdemCompra itself.
    o.AfterPost = [this](db::DataSet*) { AtualizaMemoOrdemCompra(); };
    o.AfterDelete = [this](db::DataSet*) { AtualizaMemoOrdemCompra(); };
}

void TF_Nota_Entrada_DE_PARA_Produtos::LigaGradeItens() {
    if (Antiga()) LigaGradeItensAntiga();
    else if (Anterior()) LigaGradeItensAnterior();
    else LigaGradeItensAtual();
}

// Built afresh at each search or check, so it carries the category, the supplier and the current
// row as they are at that moment and not as they were when the handlers were wired.
xmlimport::ContextoPesquisa TF_Nota_Entrada_DE_PARA_Produtos::Pesquisa() const {
    if (!Atual()) {
        // The supplier's state against the company's decides the natures, for a CT-e too.
        xmlimport::ContextoPesquisa c =
            xmlimport::ContextoPesquisaAnterior(*this, old_Categoria, emitente_.uf, *RxMemoryData);
        // The oldest version keeps the memo's orders under key 0 (atualizaItensCompra); in the
        // second, with orders in the memo the material search lists their items first.
        if (Antiga()) c.itensDasOrdens = !OrdensCompra().empty();
        else c.ordens = LinhasOrdemCompra();
        return c;
    }
    xmlimport::ContextoPesquisa c;
    c.empresa = CodigoEmpresa;
    c.categoria = old_Categoria;
    c.especie = vTipoDocumento == "CTe" ? xmlimport::Especie::CTe : xmlimport::Especie::NFe;
    c.ufEmitente = emitente_.uf;
    c.ufDestinatario = UfDestinatario;
    c.excecaoInterestadual = xmlimport::ExcecaoInterestadual(old_Categoria, vPermiteTrasporteInterestadual, UfDestinatario);
    c.fornecedor = codigo_fornecedor;
    // With no row there is no material and no supplier CFOP to pass on, and both stay empty.
    if (!RxMemoryData->IsEmpty()) {
        c.produtoPara = core::Trim(RxMemoryData->FieldByName("ProdutoPara")->AsString());
        c.cfopDe = RxMemoryData->FieldByName("CfopDe")->AsString();
    }
    return c;
}

void TF_Nota_Entrada_DE_PARA_Produtos::LigaDistribuicao() {
    xmlimport::DefineDistribuicao(*RxMDistribuicaoCusto);
    // The rows belong to a material: the grid shows those of the current item's.
    xmlimport::FiltraDistribuicaoDoItem(*RxMDistribuicaoCusto, *RxMemoryData);
    // The second version shows each refusal in a box of the distribution, then stops silently;
    // the current one raises it.
    auto recusa = [this](auto regra) {
        // The current version lets the exception reach the grid. The second turns it into a box
        // followed by Abort, whose EAbort ends the edit without a further message.
        if (Atual()) return regra();
        try {
            regra();
        } catch (const xmlimport::EDocumentoFornecedor& e) {
            Informa("Distribuição de Custo", std::string(" - ") + e.what());
            core::Abort();
        }
    };
    RxMDistribuicaoCusto->FieldByName("CodigoContaContabil")->OnChange = [this, recusa](db::Field*) {
        recusa([this] { xmlimport::ContaDaDistribuicao(*RxMDistribuicaoCusto, CodigoEmpresa); });
    };
    RxMDistribuicaoCusto->FieldByName("CodigoObjetoCusto")->OnChange = [this, recusa](db::Field*) {
        recusa([this] { xmlimport::ObjetoDaDistribuicao(*RxMDistribuicaoCusto); });
    };
    // Raising from BeforePost keeps the row from being posted, so a refused value stays in edit
    // for the clerk to correct. An empty text from the check means the value passed.
    RxMDistribuicaoCusto->BeforePost = [this](db::DataSet*) {
        const std::string erro = xmlimport::ConfereValorDistribuicao(*RxMDistribuicaoCusto);
        if (erro.empty()) return;
        if (Atual()) throw xmlimport::EDocumentoFornecedor(erro);
        ui::MessageDlg(erro, ui::mtError, {ui::mbOK});
        core::Abort();
    };
    // The distribution belongs to the item under the cursor, so moving to another row has to
    // refresh the panel.
    RxMemoryData->AfterScroll = [this](db::DataSet*) { MostraDistribuicao(); };
    xmlimport::LigaPesquisasDistribuicao(*cxGridDBDistribuicaoFinanceira, *RxMDistribuicaoCusto,
                                         [this] { return Pesquisa(); });
}

void TF_Nota_Entrada_DE_PARA_Produtos::MostraDistribuicao() {
    const bool direta = xmlimport::ItemDeAplicacaoDireta(*RxMemoryData);
    if (direta) {
        // Switching the filter off and on makes the table test its rows again, now against the
        // current item; otherwise the grid could go on showing the rows of the item before.
        RxMDistribuicaoCusto->SetFiltered(false);
        RxMDistribuicaoCusto->SetFiltered(true);
    }
    GBDistribuicao->SetVisible(direta);
}

void TF_Nota_Entrada_DE_PARA_Produtos::BIncluirDistribuicaoClick(ui::Component*) {
    xmlimport::IncluiDistribuicaoDoItem(*RxMDistribuicaoCusto, *RxMemoryData, grade_);
    if (!Anterior()) return;
    // The account is what the clerk types next; the grid itself does not take the focus.
    const std::vector<ui::GridColumn*> colunas = cxGridDBDistribuicaoFinanceira->VisibleColumns();
    // SetSelectedIndex gets the column's place among the visible ones, so it is counted here. A
    // fixed number would point elsewhere as soon as a column before it were hidden.
    for (std::size_t i = 0; i < colunas.size(); ++i)
        if (colunas[i]->FieldName() == "CodigoContaContabil") cxGridDBDistribuicaoFinanceira->SetSelectedIndex(static_cast<int>(i));
}

void TF_Nota_Entrada_DE_PARA_Produtos::BExcluirDistribuicaoClick(ui::Component*) {
    if (!RxMDistribuicaoCusto->IsEmpty()) RxMDistribuicaoCusto->Delete();
}

void TF_Nota_Entrada_DE_PARA_Produtos::Informa(const std::string& caption, const std::string& texto) {
    ui::MessageDlgCaption(caption, texto, ui::mtInformation, {ui::mbOK}, ui::mbOK);
}

void TF_Nota_Entrada_DE_PARA_Produtos::sbInserirTituloClick(ui::Component*) {
    // Titles are added by hand for a CT-e alone; for an NF-e the click does nothing, as its
    // instalments come from the document.
    if (vTipoDocumento != "CTe") return;
    xmlimport::InsereTituloManual(*RxMTitulos, emitente_.codigoFornecedor, L_Remetente->Caption(), doc_.emissao);
    if (Atual() && cxGrid2DBTableView1->Showing() && cxGrid2DBTableView1->CanFocus()) cxGrid2DBTableView1->SetFocus();
}

void TF_Nota_Entrada_DE_PARA_Produtos::sbExcluirTituloClick(ui::Component*) {
    xmlimport::ExcluiTituloCte(*RxMTitulos, vTipoDocumento);
}

void TF_Nota_Entrada_DE_PARA_Produtos::FormShowImportacao(ui::Component* Sender) {
    // The older versions, driven unseen, show too, where no field can take the focus.
    if (Atual() || Visible()) TF_DetailGrid5::FormShow(Sender);
    // Decided before the load, because the load ends by setting up the tax columns from
    // vImpostoEntradaAutomatico.
    if (!Antiga()) HabilitaDesabilitaImpostoEntradaAutomatico();
    // Opened without a document (nothing to import yet) it shows its empty grid.
    if (!core::Trim(XMLDocument1).empty()) CarregaDadosNotaFiscal();
}

// Reads the XML without judging it, so the opener knows the issuer and the recipient before the
// window is shown and can refuse the document by them. The checks for the company wait for
// CarregaDadosNotaFiscal. XMLDocument1 must be set beforehand.
void TF_Nota_Entrada_DE_PARA_Produtos::ExecutaWS(const std::string& sEspecie) {
    doc_ = xmlimport::LeDocumentoJanela(XMLDocument1, sEspecie, CNPJEmitente, CNPJDestinatario);
    // Layout 2.00 names its issuer by CNPJ only: one with a CPF is found by its supplier code.
    if (Antiga() && sEspecie == "NFE") CNPJEmitente = doc_.emitente.cnpj;
    // Until this is set, a confirmed category builds neither rows nor titles, because there is no
    // document to take them from.
    lido_ = true;
}

// Fills the window in a fixed order: check the document, clear what an earlier load left, then
// issuer, header and titles. The item rows are not built here, as they depend on the entry
// category and wait until it is confirmed.
void TF_Nota_Entrada_DE_PARA_Produtos::CarregaDadosNotaFiscal() {
    if (Atual()) {
        Q_FormatoST->Close();
        Q_FormatoST->Open();
    }
    // Anything but exactly "NFE" counts as a CT-e, so "CTE" becomes "CTe". The rest of the window
    // compares with these two spellings.
    vTipoDocumento = nEspecie != "NFE" ? "CTe" : "NFe";
    const xmlimport::Especie especie = vTipoDocumento == "NFe" ? xmlimport::Especie::NFe : xmlimport::Especie::CTe;
    const bool nfe = especie == xmlimport::Especie::NFe;
    // Nothing of a document is taken before it passes every check for this company.
    doc_ = xmlimport::ConfereDocumentoFornecedor(XMLDocument1, especie, CodigoEmpresa, nChaveAcesso, versao_);
    lido_ = true;
    // Lowered while the load writes and raised again near its end, so the item handlers that test
    // it do not take the load's own writes for typing.
    Confere = false;
    edt_CategoriaEntrada->SetText("");
    if (Atual()) edt_DataEmi->Clear();
    if (Antiga()) pgcItens->SetHeight(nfe ? 347 : 135);
    else cxGrid1DBBandedTableView1->SetHeight(nfe ? 262 : Atual() ? 210 : 135);
    // The table and grade_ are emptied in the same load because their rows are matched by
    // position; one left behind would pair new records with old lines.
    RxMemoryData->EmptyTable();
    if (Anterior()) RxMemoryOrdemCompra->EmptyTable();
    grade_ = {};
    if (Antiga()) pgcItens->SetActivePage(tabItensNota);

    if (Atual()) {
        btnPreview->SetVisible(nfe);
        // Only an NF-e delivers purchase orders.
        grpOrdemCompra->SetVisible(nfe);
        RxMemoryOrdemCompra->EmptyTable();
        // The memo repeats the table's orders, so it is redrawn right after the table is emptied.
        AtualizaMemoOrdemCompra();
    } else {
        for (ui::Control* c :
             std::initializer_list<ui::Control*>{btnPreview, Memo_OrdemCompra, Label2, B_OrdemCompra, B_LimpaOC})
            c->SetVisible(nfe);
    }
    if (Antiga()) tabItensCompra->SetTabVisible(nfe);
    grpDocReferenciados->SetVisible(!nfe);

    if (Atual()) {
        // An issuer that cannot be used raises. The current version passes the exception on to
        // whoever started the load, while the older ones show a box and stop silently with Abort.
        emitente_ = xmlimport::BuscaEmitente(codigo_fornecedor, CNPJEmitente);
    } else {
        try {
            emitente_ = xmlimport::BuscaEmitente(codigo_fornecedor, CNPJEmitente);
        } catch (const xmlimport::EDocumentoFornecedor& e) {
            Informa("Importação XML", e.what());
            core::Abort();
        }
    }
    // From here on the code of the supplier actually found replaces the one the opener gave, and
    // the later searches use it.
    codigo_fornecedor = emitente_.codigoFornecedor;
    L_Remetente->SetCaption(emitente_.nome);

    // The newer versions lock an emission the document gives; the second clears one it does not.
    const std::optional<core::TDateTime> emissao = xmlimport::DataDocumento(doc_.emissao);
    if (emissao) edt_DataEmi->SetDate(*emissao);
    else if (Anterior()) edt_DataEmi->Clear();
    // An emission date read from the document is locked; one that is missing or unreadable leaves
    // the edit open, so the clerk can type it.
    if (!Antiga()) edt_DataEmi->SetEnabled(!emissao);

    if (Atual()) {
        auto uf = NovaQuery(U_Nota_Entrada_DE_PARA_Produtos_V3_Novo_sql::Q_UfEmpresa);
        uf->ParamByName("CODIGO_EMPRESA")->SetAsInteger(CodigoEmpresa);
        uf->Open();
        // Stays empty when the query finds no row; DadosGravacao then falls back to UfEmpresa.
        UfDestinatario = uf->IsEmpty() ? std::string() : uf->Fields(0)->AsString();
    }
    L_Documento->SetCaption(doc_.numero);
    L_Valor->SetCaption(doc_.total.Texto());

    if (!Atual()) {
        // A CT-e carries no volumes; an NF-e shows the last volume's weights and kind.
        PesoBruto = PesoLiquido = EspVol = "0";
        if (nfe)
            for (const xmlimport::Volume& v : doc_.volumes) {
                // Each pass overwrites the one before: volumes weighing 10 and 12 leave PesoBruto
                // at 12, not at 22.
                PesoBruto = v.pesoBruto.Texto();
                PesoLiquido = v.pesoLiquido.Texto();
                EspVol = v.especie;
            }
    }

    // The older versions offer no advances: the instalments go in at their full values. The
    // current one makes a CT-e's by its carrier's plan for the category the caller gave.
    titulos_ = {};
    std::optional<xmlimport::PlanoTransportadora> plano;
    if (Atual()) {
        // Advances are put into titulos_ before the instalments are generated, so GeraParcelas
        // receives the list with the chosen advances already in it.
        OfereceAdiantamentos();
        // The category edit was emptied above, so the category comes from SeqCategoriaEntrada; a
        // null there becomes 0, meaning none.
        const std::int64_t categoria = SeqCategoriaEntrada.IsNull() ? 0 : SeqCategoriaEntrada.AsInteger();
        if (!nfe) plano = xmlimport::PlanoDaTransportadora(emitente_.codigoFornecedor, categoria);
    }
    xmlimport::GeraParcelas(titulos_, doc_, emitente_.codigoFornecedor, emitente_.nome, plano);
    if (!Atual()) xmlimport::MostraTitulos(*RxMTitulos, titulos_, false);
    pTituloPagar->SetVisible(!nfe);
    if (Antiga()) {
        sbInserirTitulo->SetEnabled(!nfe);
        sbExcluirTitulo->SetEnabled(!nfe);
    } else if (Atual()) {
        // Adding, removing and editing are locked or opened together, so titles made by a plan
        // cannot be changed by one way while the others are closed.
        sbInserirTitulo->SetEnabled(!plano);
        sbExcluirTitulo->SetEnabled(!plano);
        cxGrid2DBTableView1->SetAllowEditing(!plano);
        MostraTitulos();
    }
    xmlimport::MostraDocumentosRelacionados(*RxMemoryDocRelacionados, doc_, CodigoEmpresa);
    Confere = true;
    if (Antiga()) {
        if (Visible()) {
            if (edt_DataEmi->CanFocus()) edt_DataEmi->SetFocus();
            else if (edt_Data->CanFocus()) edt_Data->SetFocus();
        }
        return;
    }
    RegraPreenchimento();
    HabilitaDesabilitaColunasImpostoAuto();
}

// Where the orders are kept depends on the generation: the oldest has them as memo lines, taken
// trimmed and without blanks, and the newer ones in RxMemoryOrdemCompra. Reading that table moves
// its cursor past the last row, so a caller must not count on the row it was on.
std::vector<std::string> TF_Nota_Entrada_DE_PARA_Produtos::OrdensCompra() const {
    std::vector<std::string> r;
    if (Antiga()) {
        const core::StringList& linhas = Memo_OrdemCompra->Lines();
        for (int i = 0; i < linhas.Count(); ++i)
            if (const std::string o = core::Trim(linhas[i]); !o.empty()) r.push_back(o);
        return r;
    }
    db::DataSet& o = *RxMemoryOrdemCompra;
    for (o.First(); !o.Eof(); o.Next()) r.push_back(o.FieldByName("NUMERO_ORDEM_COMPRA")->AsString());
    return r;
}

// Reads the memo's lines, whatever the generation, while OrdensCompra goes to the table in the
// newer ones. In the second version the two can differ until ConsolidaOrdensCompra merges them.
std::vector<std::string> TF_Nota_Entrada_DE_PARA_Produtos::LinhasOrdemCompra() const {
    return xmlimport::LinhasMemo(*Memo_OrdemCompra);
}

void TF_Nota_Entrada_DE_PARA_Produtos::B_OrdemCompraClick(ui::Component*) {
    if (Antiga()) {
        // A copy of the search's lines, so the placeholders can be replaced without touching the
        // shared text. For company 7, ":CODIGO_EMPRESA" becomes "7". The values go in as text
        // because Pesquisa is given lines of SQL and no parameters.
        std::vector<std::string> texto = U_Nota_Entrada_DE_PARA_Produtos_sql::PesquisaOrdens;
        // Only numbers of the window go into the search's text.
        for (std::string& l : texto) {
            l = core::StringReplace(l, ":CODIGO_EMPRESA", std::to_string(CodigoEmpresa), core::rfReplaceAll);
            l = core::StringReplace(l, ":CODIGO_FORNECEDOR", std::to_string(codigo_fornecedor), core::rfReplaceAll);
        }
        // A search window is created only when F_PesquisaGlobal is null. In that case proprio owns
        // it and frees it on return; the shared window is merely borrowed.
        std::unique_ptr<TF_PesquisaGlobal> proprio;
        TF_PesquisaGlobal* p = F_PesquisaGlobal;
        if (!p) {
            proprio.reset(ui::detail::FinishCreate(new TF_PesquisaGlobal(nullptr)));
            p = proprio.get();
        }
        const Variant v = p->Pesquisa(texto, 1, false);
        if (v.IsNull() || v.IsEmpty()) return;
        AdicionaOrdemCompra(v.AsString());
        return;
    }
    const std::string ordem =
        xmlimport::PesquisaOrdemCompra(
            CNPJEmitente, edt_Data->IsEmpty() ? std::nullopt : std::optional<core::TDateTime>(edt_Data->Date()),
            CodigoEmpresa)
            .linha;
    // The same order chosen twice is two lines until the merge.
    if (ordem.empty()) return;
    // The order goes into the memo alone and not into RxMemoryOrdemCompra. The materials are then
    // checked again, as that check reads the memo.
    Memo_OrdemCompra->Lines().Add(ordem);
    ValidaProdutoPara();
}

void TF_Nota_Entrada_DE_PARA_Produtos::B_LimpaOCClick(ui::Component*) {
    Memo_OrdemCompra->Clear();
    // The purchase items shown follow the memo's orders, so they are queried again once it is
    // empty.
    if (Antiga()) atualizaItensCompra();
}

// Applies the material rules to the rows again after the orders or a material have changed. The
// row under the cursor decides whether it runs: with no row, or no material in it, the method
// returns at once.
void TF_Nota_Entrada_DE_PARA_Produtos::ValidaProdutoPara() {
    if (RxMemoryData->IsEmpty() || core::Trim(RxMemoryData->FieldByName("ProdutoPara")->AsString()).empty()) return;
    const std::vector<std::string> ordens = LinhasOrdemCompra();
    // Holds mostrando_ during the whole pass, so values written into the rows do not set off the
    // field handlers as if they had been typed.
    const xmlimport::Escrevendo escrevendo(mostrando_);
    if (Anterior()) {
        // Every row, those without a material too: each refusal its box, and the loop goes on.
        xmlimport::RevalidaMateriais(
            *RxMemoryData, grade_, CodigoEmpresa, ordens, true,
            [](const std::string& erro) { Informa("Material", " - " + erro); },
            [this, &ordens](const xmlimport::LinhaImportacao& l) {
                if (!RxMemoryOrdemCompra->IsEmpty())
                    xmlimport::DistribuiCustoMaterialOrdem(*RxMDistribuicaoCusto, l, ordens, false);
            });
        return;
    }
    xmlimport::RevalidaMateriais(
        *RxMemoryData, grade_, CodigoEmpresa, ordens, false,
        [this](const std::string& erro) {
            // A silent import gets the refusal as an exception, since a box would wait for an
            // answer nobody gives.
            if (vImportacaoSilenciosa) throw xmlimport::EDocumentoFornecedor(erro);
            ui::MessageDlgCaption("Material", erro, ui::mtInformation, {ui::mbOK}, ui::mbOK);
        },
        [this, &ordens](const xmlimport::LinhaImportacao& l) {
            xmlimport::DistribuiCustoMaterialOrdem(*RxMDistribuicaoCusto, l, ordens, true);
        });
    // Factors and stock units are copied from grade_ to the grid, and the distribution's filter is
    // renewed because the pass may have added rows to it.
    MostraFatores();
    MostraDistribuicao();
}

// Copies grade_ into the item table. The shared function writes the columns the generations have
// in common, and each branch then adds its own, walking table and lines in step so that line i
// lands on record i + 1.
void TF_Nota_Entrada_DE_PARA_Produtos::MostraLinhas() {
    const xmlimport::Escrevendo escrevendo(mostrando_);
    db::MemoryTable& g = *RxMemoryData;
    xmlimport::MostraLinhas(g, grade_);
    if (Antiga()) {
        for (std::size_t i = 0; i < grade_.linhas.size() && !g.Eof(); ++i, g.Next()) {
            // A line without a factor leaves the column null, which keeps "no conversion" apart
            // from a factor of 1.
            if (!grade_.linhas[i].fatorConversao) continue;
            g.Edit();
            // The oldest version's handler on this field does not look at mostrando_, so this
            // write also computes QuantidadeConvertida.
            g.FieldByName("FatorConversao")->SetAsFloat(*grade_.linhas[i].fatorConversao);
            g.Post();
        }
        g.First();
        return;
    }
    if (Anterior()) {
        g.First();
        for (std::size_t i = 0; i < grade_.linhas.size() && !g.Eof(); ++i, g.Next()) {
            const xmlimport::LinhaImportacao& l = grade_.linhas[i];
            g.Edit();
            g.FieldByName("ProdutoUnitario")->SetAsCurrency(l.produtoUnitario);
            g.FieldByName("UnidadeEstoque")->SetAsString(l.unidadeEstoque);
            // Factor and purchase quantity are written together or not at all, so a line without a
            // conversion shows neither.
            if (l.fatorConversao) {
                g.FieldByName("FatorConversao")->SetAsFloat(*l.fatorConversao);
                g.FieldByName("QuantidadeCompra")->SetAsFloat(l.quantidadeCompra);
            }
            if (l.agruparMaterial) g.FieldByName("AgruparMaterial")->SetAsString("True");
            g.Post();
        }
        g.First();
        return;
    }
    for (std::size_t i = 0; i < grade_.linhas.size() && i < static_cast<std::size_t>(g.RecordCount()); ++i) {
        const xmlimport::LinhaImportacao& l = grade_.linhas[i];
        g.SetRecNo(static_cast<int>(i) + 1);
        g.Edit();
        MostraFator(l);
        g.FieldByName("ReducaoIcms")->SetAsCurrency(l.reducaoIcms);
        g.FieldByName("ProdutoUnitario")->SetAsCurrency(l.produtoUnitario);
        g.FieldByName("UnidadeEstoque")->SetAsString(l.unidadeEstoque);
        g.Post();
    }
    if (!g.IsEmpty()) g.First();
}

void TF_Nota_Entrada_DE_PARA_Produtos::MostraTitulos() {
    xmlimport::MostraTitulos(*RxMTitulos, titulos_, Atual());
}

// A CT-e's titles follow the category, because the carrier's plan is looked up by it. Each
// confirmed category regenerates them; without a plan they are regenerated all the same and stay
// open to editing by hand. An NF-e keeps the instalments made by the load.
void TF_Nota_Entrada_DE_PARA_Produtos::GeraTitulosAutomaticos(std::int64_t categoria) {
    if (vTipoDocumento != "CTe") return;
    const std::optional<xmlimport::PlanoTransportadora> plano =
        xmlimport::PlanoDaTransportadora(emitente_.codigoFornecedor, categoria);
    xmlimport::RegeneraTitulosCte(titulos_, doc_, emitente_.codigoFornecedor, emitente_.nome, plano);
    // Titles from the carrier's plan are not changed by hand.
    sbInserirTitulo->SetEnabled(!plano);
    sbExcluirTitulo->SetEnabled(!plano);
    cxGrid2DBTableView1->SetAllowEditing(!plano);
    MostraTitulos();
}

void TF_Nota_Entrada_DE_PARA_Produtos::RegraPreenchimento() {
    // The hint stays until both are filled. A category that reads as 0 counts as missing, so an
    // entry date with category 0 still shows it.
    lbPreenchimento->SetVisible(edt_Data->IsEmpty() || xmlimport::NumeroInteiro(edt_CategoriaEntrada->Text()) == 0);
}

void TF_Nota_Entrada_DE_PARA_Produtos::HabilitaDesabilitaImpostoEntradaAutomatico() {
    // The second version: an entry date still empty at show time keeps the rules off for the
    // window's life.
    vImpostoEntradaAutomatico = xmlimport::DecideImpostoAutomatico(*edt_Data, Anterior());
    // The rules can be looked at only where they apply, so the button follows the decision just
    // made. The current version sets the columns at once; the second does it at the end of the
    // load.
    btnVisualizaRegrasImpostos->SetVisible(vImpostoEntradaAutomatico);
    if (Atual()) HabilitaDesabilitaColunasImpostoAuto();
}

void TF_Nota_Entrada_DE_PARA_Produtos::HabilitaDesabilitaColunasImpostoAuto() {
    xmlimport::FocoColunasImposto(*cxGrid1DBBandedTableView1, vImpostoEntradaAutomatico);
}

void TF_Nota_Entrada_DE_PARA_Produtos::btnVisualizaRegrasImpostosClick(ui::Component*) {
    xmlimport::MostraRegrasDaLinha(grade_, *RxMemoryData);
}

void TF_Nota_Entrada_DE_PARA_Produtos::edt_CategoriaEntradaChange(ui::Component*) { RegraPreenchimento(); }

// The second version does not repeat the entry-tax decision for a changed entry date.
void TF_Nota_Entrada_DE_PARA_Produtos::edt_DataPropertiesChange(ui::Component*) {
    RegraPreenchimento();
    if (Atual()) HabilitaDesabilitaImpostoEntradaAutomatico();
}

void TF_Nota_Entrada_DE_PARA_Produtos::b_PesquisaClick(ui::Component*) {
    // The search fills the edit without the clerk leaving it, so the exit handler is called by
    // hand to load the category as if it had been typed.
    if (xmlimport::PesquisaCategoriaEntrada(*edt_CategoriaEntrada)) edt_CategoriaEntradaExit(edt_CategoriaEntrada);
}

void TF_Nota_Entrada_DE_PARA_Produtos::edt_CategoriaEntradaKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) b_PesquisaClick(b_Pesquisa);
}

void TF_Nota_Entrada_DE_PARA_Produtos::btnPreviewClick(ui::Component*) {
    // Refused before the pointer is used: without a configured server there is nothing to download
    // the document from.
    if (!ManagerEdoc) throw xmlimport::EDocumentoFornecedor("O servidor de documentos não está configurado.");
    AbreArquivo(xmlimport::BaixaDanfe(*ManagerEdoc, nChaveAcesso));
}

void TF_Nota_Entrada_DE_PARA_Produtos::LigaGradeItensAntiga() {
    // The fixed false tells the searches that no automatic entry-tax rules apply, as the oldest
    // version does not decide on them.
    xmlimport::LigaPesquisasGrade(
        *cxGrid1DBBandedTableView1, *RxMemoryData, [this] { return Pesquisa(); }, [] { return false; },
        [this] { return vTipoDocumento == "NFe"; });
    // A PARA code that is not registered: its box, and the field keeps what it held. A nature
    // missing or not for the supplier's state is one refusal here, with one text.
    xmlimport::LigaCodigosParaAnterior(
        *RxMemoryData, grade_, [this] { return Ativo(); }, [this] { return Pesquisa(); },
        [](const std::string& campo, const std::string&) {
            if (campo == "CfopPara")
                Informa("CFOP", "CFOP inválido.");
            else if (campo == "IcmsPara")
                Informa("ICMS", "ICMS inválido.");
            else if (campo == "IpiPara")
                Informa("IPI", "IPI inválido.");
            else
                Informa("PIS/COFINS", "PIS/Cofins inválido.");
        });
    // A material written into a row takes the oldest version's rules; one that is not available shows
    // its box, the row is left without material, and the lookup or the edit that wrote it goes on.
    RxMemoryData->FieldByName("ProdutoPara")->OnChange = [this](db::Field*) {
        if (!Ativo()) return;
        db::DataSet& g = *RxMemoryData;
        // Read before anything is written, so the line still has the unit, factor and quantity the
        // clerk left in the row. Without a material there is no rule to apply and the row stays as
        // it is.
        xmlimport::LinhaImportacao l = LinhaDaGradeAntiga();
        if (l.produtoPara.empty()) return;
        // Taken before the first write: this handler clears or fills other fields of the row, and
        // those writes must not count as new input.
        const xmlimport::Escrevendo escrevendo(mostrando_);
        try {
            AplicaMaterialAntigo(l);
        } catch (const xmlimport::EDocumentoFornecedor&) {
            Informa("Material", "Material não existe ou está bloqueado!");
            g.FieldByName("ProdutoPara")->Clear();
            g.FieldByName("DescricaoProdutoPara")->Clear();
            return;
        }
        EscreveMaterialAntigo(l);
    };
    // A valid CFOP written by the clerk brings its nature's default IPI situation, checked as if
    // typed.
    RxMemoryData->FieldByName("CfopPara")->OnChange = [this](db::Field* f) {
        if (!Ativo()) return;
        const std::int64_t cfop = xmlimport::NumeroInteiro(core::Trim(f->AsString()));
        if (cfop == 0) return;
        auto q = NovaQuery(U_Nota_Entrada_DE_PARA_Produtos_sql::Q_IpiPadraoNatureza);
        q->ParamByName("CFOP")->SetAsInteger(cfop);
        q->Open();
        // A nature without a registered default leaves the IPI situation the row already had.
        if (q->IsEmpty() || q->Fields(0)->IsNull()) return;
        RxMemoryData->FieldByName("IpiPara")->SetAsString(core::Trim(q->Fields(0)->AsString()));
    };
    // A factor typed or set: the stock quantity is the supplier's times it.
    RxMemoryData->FieldByName("FatorConversao")->OnChange = [this](db::Field* f) {
        // A cleared factor keeps the last stock quantity. With a supplier quantity of 10 and a
        // factor of 12 the row gets 120. The temporary line carries just what AplicaFator needs
        // for this.
        if (f->IsNull()) return;
        xmlimport::LinhaImportacao l;
        l.produtoQtde = RxMemoryData->FieldByName("ProdutoQtde")->AsCurrency();
        xmlimport::AplicaFator(l, f->AsFloat());
        RxMemoryData->FieldByName("QuantidadeConvertida")->SetAsFloat(l.quantidadeConvertida);
    };
    xmlimport::LigaFornecedorTitulos(*RxMTitulos, *cxGrid2DBTableView1Fornedeor,
                                     [](const std::string&) { Informa("Títulos", "Fornecedor não existe!"); });
}

void TF_Nota_Entrada_DE_PARA_Produtos::LigaGradeItensAnterior() {
    xmlimport::LigaPesquisasGrade(
        *cxGrid1DBBandedTableView1, *RxMemoryData, [this] { return Pesquisa(); }, [this] { return vImpostoEntradaAutomatico; },
        [this] { return vTipoDocumento == "NFe"; },
        [this](int tipo) {
            // The search reports which kind of value was chosen: 0 leads to the material's
            // follow-up and 7 to the receiving unit's. Other kinds need nothing more here.
            if (tipo == 0) MaterialEscolhido();
            else if (tipo == 7) FatorDaUnidadeEscolhida();
        });
    // A factor typed or set: the purchase quantity is the supplier's, the stock quantity the
    // supplier's times the factor.
    RxMemoryData->FieldByName("FatorConversao")->OnChange = [this](db::Field* f) {
        // While MostraLinhas writes a row it sets the quantities itself, so the handler stays out
        // of it. For a supplier quantity of 10 and a factor of 12, a typed factor gives 10 bought
        // and 120 for stock.
        if (f->IsNull() || mostrando_) return;
        xmlimport::LinhaImportacao l;
        l.produtoQtde = RxMemoryData->FieldByName("ProdutoQtde")->AsCurrency();
        xmlimport::AplicaFator(l, f->AsFloat());
        RxMemoryData->FieldByName("QuantidadeCompra")->SetAsFloat(l.quantidadeCompra);
        RxMemoryData->FieldByName("QuantidadeConvertida")->SetAsFloat(l.quantidadeConvertida);
    };
    // One test handed to both the code handlers and the material handler: they act only after the
    // load has ended and while no code is writing rows.
    const auto ativo = [this] { return Confere && !mostrando_; };
    // A refused PARA code: its box, then the silent stop, whoever drives the window.
    xmlimport::LigaCodigosParaAnterior(
        *RxMemoryData, grade_, ativo, [this] { return Pesquisa(); },
        [](const std::string& campo, const std::string& erro) {
            if (campo == "CfopPara")
                ui::MessageDlg(erro, ui::mtWarning, {ui::mbOK});
            else
                Informa(campo == "IcmsPara" ? "ICMS" : campo == "IpiPara" ? "IPI" : "PIS/COFINS", " - " + erro);
        });
    // A material that is not available: its box, and the row left without material.
    xmlimport::LigaMaterialAnterior(
        *RxMemoryData, grade_, CodigoEmpresa, ativo, mostrando_,
        [](const std::string& erro) { Informa("Material", " - " + erro); }, [this] { return LinhasOrdemCompra(); });
    xmlimport::LigaFornecedorTitulos(*RxMTitulos, *cxGrid2DBTableView1Fornedeor,
                                     [](const std::string& erro) { Informa("Títulos", " - " + erro); });
    LigaAliquotas();
}

void TF_Nota_Entrada_DE_PARA_Produtos::LigaGradeItensAtual() {
    xmlimport::LigaPesquisasGrade(
        *cxGrid1DBBandedTableView1, *RxMemoryData, [this] { return Pesquisa(); }, [this] { return vImpostoEntradaAutomatico; },
        [this] { return vTipoDocumento == "NFe"; });
    // A unit chosen by its search brings the material's factor for it, and the row is posted.
    for (int i = 0; i < cxGrid1DBBandedTableView1->ColumnCount(); ++i) {
        ui::GridColumn* c = cxGrid1DBBandedTableView1->Columns(i);
        if (c->FieldName() != "UnidadeMaterial" || !c->OnButtonClick) continue;
        c->OnButtonClick = [this, pesquisa = c->OnButtonClick](ui::GridColumn* coluna) {
            // Remembered to tell a new unit from a search that changed nothing, which must not
            // replace a factor the clerk typed.
            const std::string antes = RxMemoryData->IsEmpty() ? std::string() : RxMemoryData->FieldByName("UnidadeMaterial")->AsString();
            pesquisa(coluna);
            if (RxMemoryData->IsEmpty()) return;
            const std::string material = core::Trim(RxMemoryData->FieldByName("ProdutoPara")->AsString());
            const std::string unidade = RxMemoryData->FieldByName("UnidadeMaterial")->AsString();
            if (unidade == antes || material.empty() || unidade.empty()) return;
            AtualizaFatorConversao(material, unidade);
            // AtualizaFatorConversao returns early for a unit without a conversion and then leaves
            // the row in edit; it is posted here in that case.
            if (RxMemoryData->State() == db::DataSetState::Edit) RxMemoryData->Post();
        };
    }
    // A PARA code written into a row is checked as it is written; the rows the load wrote
    // were checked when they were built.
    for (const char* campo : {"CfopPara", "IcmsPara", "IpiPara"})
        RxMemoryData->FieldByName(campo)->OnValidate = [this, campo](db::Field*) {
            // Codes written by the load or by a revalidation are let through. For typed ones,
            // raising from OnValidate is what refuses the value.
            if (!Confere || mostrando_) return;
            const std::string erro =
                xmlimport::ValidaCodigoPara(campo, xmlimport::LinhaDaGrade(grade_, *RxMemoryData), Pesquisa(), false);
            if (!erro.empty()) throw xmlimport::EDocumentoFornecedor(erro);
        };
    // A PIS/COFINS situation typed brings its rates, and a base still 0 the net value.
    RxMemoryData->FieldByName("CofinsPara")->OnValidate = [this](db::Field*) {
        if (!Confere || mostrando_) return;
        db::DataSet& g = *RxMemoryData;
        xmlimport::LinhaImportacao l = xmlimport::LinhaDaGrade(grade_, g);
        const std::string erro = xmlimport::ValidaCodigoPara("CofinsPara", l, Pesquisa(), false);
        if (!erro.empty()) throw xmlimport::EDocumentoFornecedor(erro);
        if (core::Trim(l.cofinsPara).empty()) return;
        // Rates already in the row are taken over first, so AplicaSituacaoPisCofins starts from
        // what the grid shows and not from what the load built.
        for (auto [campo, taxa] : {std::pair{"AliquotaPis", &l.aliquotaPis}, {"AliquotaCofins", &l.aliquotaCofins}})
            if (!g.FieldByName(campo)->IsNull()) *taxa = g.FieldByName(campo)->AsCurrency();
        xmlimport::AplicaSituacaoPisCofins(l);
        const xmlimport::Escrevendo escrevendo(mostrando_);
        g.FieldByName("AliquotaPis")->SetAsCurrency(l.aliquotaPis);
        g.FieldByName("AliquotaCofins")->SetAsCurrency(l.aliquotaCofins);
        if (const int i = g.RecNo() - 1; i >= 0 && static_cast<std::size_t>(i) < grade_.linhas.size()) {
            grade_.linhas[static_cast<std::size_t>(i)].baseCalculoPIS = l.baseCalculoPIS;
            grade_.linhas[static_cast<std::size_t>(i)].baseCalculoCofins = l.baseCalculoCofins;
        }
    };
    // A material written: its name, receiving unit and stock quantity, or refused; once the
    // row is posted every mapped row is taken again.
    RxMemoryData->FieldByName("ProdutoPara")->OnValidate = [this](db::Field*) {
        if (!Confere || mostrando_) return;
        xmlimport::LinhaImportacao l = xmlimport::LinhaDaGrade(grade_, *RxMemoryData);
        if (l.produtoPara.empty()) return;
        // Works on a copy of the line and raises for a material that is not available, so the
        // typed code is refused before the rest of the row changes.
        xmlimport::AplicaMaterial(l, CodigoEmpresa, LinhasOrdemCompra());
        const xmlimport::Escrevendo escrevendo(mostrando_);
        xmlimport::EscreveMaterialNaLinha(*RxMemoryData, l);
        RxMemoryData->FieldByName("UnidadeEstoque")->SetAsString(l.unidadeEstoque);
        MostraFator(l);
        // The other rows cannot be edited in the middle of this one's validation, so the full pass
        // is only noted here and runs in AfterPost.
        revalida_ = true;
    };
    // A factor typed or found: the purchase quantity is the supplier's and the stock quantity
    // that times the factor; the row is posted.
    RxMemoryData->FieldByName("FatorConversao")->OnChange = [this](db::Field* f) {
        if (!Confere || mostrando_ || f->IsNull()) return;
        xmlimport::LinhaImportacao l = xmlimport::LinhaDaGrade(grade_, *RxMemoryData);
        l.produtoQtde = RxMemoryData->FieldByName("ProdutoQtde")->AsCurrency();
        xmlimport::AplicaFator(l, f->AsFloat());
        {
            // MostraFator writes FatorConversao, the very field whose change is being handled.
            // Without the guard the handler would call itself.
            const xmlimport::Escrevendo escrevendo(mostrando_);
            MostraFator(l);
        }
        // The material's rules taken again keep the factor where no conversion gives one.
        if (const int i = RxMemoryData->RecNo() - 1; i >= 0 && static_cast<std::size_t>(i) < grade_.linhas.size()) {
            // Kept in grade_ as well, because MostraFatores later copies grade_ over the grid and
            // would otherwise bring back the factor from before.
            xmlimport::LinhaImportacao& g = grade_.linhas[static_cast<std::size_t>(i)];
            g.fatorConversao = l.fatorConversao;
            g.quantidadeCompra = l.quantidadeCompra;
            g.quantidadeConvertida = l.quantidadeConvertida;
        }
        // Only a row in edit is posted; one still being inserted is left for the clerk to
        // complete.
        if (RxMemoryData->State() == db::DataSetState::Edit) RxMemoryData->Post();
    };
    // The receiving unit must be one the material converts.
    RxMemoryData->FieldByName("UnidadeMaterial")->OnValidate = [this](db::Field* f) {
        if (!Confere || mostrando_ || f->IsNull()) return;
        const xmlimport::LinhaImportacao l = xmlimport::LinhaDaGrade(grade_, *RxMemoryData);
        // Without a material there are no conversions to compare with, so the unit is accepted as
        // typed.
        if (l.produtoPara.empty()) return;
        const std::string erro = xmlimport::ValidaUnidadeMaterial(l, f->AsString());
        if (!erro.empty()) throw xmlimport::EDocumentoFornecedor(erro);
    };
    RxMemoryData->AfterPost = [this](db::DataSet*) {
        // The mark is lowered before the pass starts. The pass posts rows itself and each of those
        // posts comes back here, so a mark still raised could start it over.
        if (revalida_ && !mostrando_) {
            revalida_ = false;
            ValidaProdutoPara();
        }
        MostraDistribuicao();
    };
    // The remittance a row returns: one the supplier's entity received, holding the material.
    RxMemoryData->FieldByName("NotaRemessa")->OnValidate = [this](db::Field*) {
        if (!Confere || mostrando_) return;
        const std::string erro = xmlimport::ValidaNotaRemessa(*RxMemoryData, codigo_fornecedor);
        if (!erro.empty()) throw xmlimport::EDocumentoFornecedor(erro);
    };
    // A reduction only for a situation that reduces the base; a refused one is cleared and the
    // clerk is taken to the PARA ICMS to correct it.
    RxMemoryData->FieldByName("ReducaoIcms")->OnChange = [this](db::Field* f) {
        if (!Confere || mostrando_ || f->IsNull()) return;
        xmlimport::LinhaImportacao l = xmlimport::LinhaDaGrade(grade_, *RxMemoryData);
        l.reducaoIcms = f->AsCurrency();
        const std::string erro = xmlimport::ValidaReducaoIcms(l);
        if (erro.empty()) return;
        // Clearing fires this handler again, and that call ends at the null test above. The column
        // is then selected before the exception, which would skip anything placed after it.
        f->Clear();
        const std::vector<ui::GridColumn*> colunas = cxGrid1DBBandedTableView1->VisibleColumns();
        for (std::size_t i = 0; i < colunas.size(); ++i)
            if (colunas[i]->FieldName() == "IcmsPara") cxGrid1DBBandedTableView1->SetSelectedIndex(static_cast<int>(i));
        throw xmlimport::EDocumentoFornecedor(erro);
    };
    LigaAliquotas();
}

void TF_Nota_Entrada_DE_PARA_Produtos::LigaAliquotas() {
    // The rate columns follow the PARA situation written; only the current version lets the
    // category's default PIS/COFINS rates be typed over.
    RxMemoryData->FieldByName("IcmsPara")->OnChange = [this](db::Field*) {
        if (!Confere || mostrando_) return;
        xmlimport::AjustaAliquotaIcms(*RxMemoryData, *cxGrid1DBBandedTableView1AliquotaIcms, vTipoDocumento == "NFe");
    };
    RxMemoryData->FieldByName("IpiPara")->OnChange = [this](db::Field*) {
        if (!Confere || mostrando_) return;
        xmlimport::AjustaAliquotaIpi(*RxMemoryData, *cxGrid1DBBandedTableView1AliquotaIPI, vTipoDocumento == "NFe");
    };
    RxMemoryData->FieldByName("CofinsPara")->OnChange = [this](db::Field*) {
        if (!Confere || mostrando_) return;
        // The one situation in CofinsPara drives both the PIS and the COFINS rate, so the two
        // columns are adjusted together.
        xmlimport::AjustaAliquotasPisCofins(*RxMemoryData, *cxGrid1DBBandedTableView1AliquotaPis,
                                            *cxGrid1DBBandedTableView1AliquotaCofins, vTipoDocumento == "NFe",
                                            Atual() && grade_.permiteAlterarAliqPISCOFINS);
    };
}

xmlimport::LinhaImportacao TF_Nota_Entrada_DE_PARA_Produtos::LinhaDaGradeAntiga() const {
    db::DataSet& g = *RxMemoryData;
    // Starts from the line in grade_ and lays the grid's values over it, because in this version
    // what the clerk types is not copied back to grade_ by the handlers wired here.
    xmlimport::LinhaImportacao l = xmlimport::LinhaDaGrade(grade_, g);
    // The supplier's unit and the factor as the clerk may have typed them.
    l.unidadeMedida = g.FieldByName("UnidadeMedida")->AsString();
    const db::Field* fator = g.FieldByName("FatorConversao");
    // A null factor has to stay absent. Read as 0 it would pass for a conversion and turn the
    // stock quantity into 0.
    if (fator->IsNull()) l.fatorConversao.reset();
    else l.fatorConversao = fator->AsFloat();
    const db::Field* convertida = g.FieldByName("QuantidadeConvertida");
    l.quantidadeConvertida = convertida->IsNull() ? 0 : convertida->AsFloat();
    return l;
}

void TF_Nota_Entrada_DE_PARA_Produtos::AplicaMaterialAntigo(xmlimport::LinhaImportacao& l) const {
    // AplicaMaterial can set a factor and quantities of its own, so the row's are put aside first
    // and handed to AjustaMaterialAntigo, which restores them.
    const std::optional<double> fator = l.fatorConversao;
    const double convertida = l.quantidadeConvertida, compra = l.quantidadeCompra;
    const std::vector<std::string> ordens = OrdensCompra();
    xmlimport::AplicaMaterial(l, CodigoEmpresa, ordens);
    AjustaMaterialAntigo(l, ordens, fator, convertida, compra);
}

// Turns a line the shared rules have filled into what the oldest version expects. It runs after
// AplicaMaterial for a single row, and after the category lookup for the rows that got a material,
// where no earlier factor exists and the quantities passed are 0.
void TF_Nota_Entrada_DE_PARA_Produtos::AjustaMaterialAntigo(xmlimport::LinhaImportacao& l,
                                                            const std::vector<std::string>& ordens,
                                                            std::optional<double> fator, double convertida,
                                                            double compra) const {
    // Received in the material's own unit; only the supplier's unit gives a factor, and
    // without one the row keeps what it had.
    l.unidadeMaterial = l.unidadeEstoque;
    // Restored first and looked up afterwards: a conversion found for UnidadeMedida overwrites
    // these values, and without one they stand.
    l.fatorConversao = fator;
    l.quantidadeConvertida = convertida;
    l.quantidadeCompra = compra;
    xmlimport::AtualizaFatorConversao(l, l.unidadeMedida);
    // Orders typed that do not buy the material say nothing of it: no warehouse, not direct.
    if (!ordens.empty() && !xmlimport::OrdensDecidemMaterial(xmlimport::NumeroInteiro(l.produtoPara), CodigoEmpresa, ordens)) {
        l.codigoAlmoxarifado = 0;
        l.aplicacaoDireta = 0;
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos::EscreveMaterialAntigo(const xmlimport::LinhaImportacao& l) {
    db::DataSet& g = *RxMemoryData;
    xmlimport::EscreveMaterialNaLinha(g, l);
    // Written after the material, since the factor's handler computes the stock quantity from it.
    // Without a factor the column keeps what it shows.
    if (l.fatorConversao) g.FieldByName("FatorConversao")->SetAsFloat(*l.fatorConversao);
}

void TF_Nota_Entrada_DE_PARA_Produtos::FatorDaUnidadeEscolhida() {
    db::DataSet& g = *RxMemoryData;
    xmlimport::LinhaImportacao l;
    l.produtoPara = core::Trim(g.FieldByName("ProdutoPara")->AsString());
    l.produtoQtde = g.FieldByName("ProdutoQtde")->AsCurrency();
    const std::string unidade = g.FieldByName("UnidadeMaterial")->AsString();
    // Without a material or a unit there is no conversion to look for, and the row keeps its
    // factor.
    if (l.produtoPara.empty() || core::Trim(unidade).empty()) return;
    // The unit as it was chosen, not upper-cased: a conversion kept as "CX" is not "cx".
    auto q = NovaQuery(LinhasImportacao_sql::Q_FatorConversao);
    q->ParamByName("CODIGO_MATERIAL")->SetAsInteger(xmlimport::NumeroInteiro(l.produtoPara));
    q->ParamByName("UNIDADE")->SetAsString(unidade);
    q->Open();
    // The factor written runs the factor's rule on the row.
    if (!q->IsEmpty() && !q->Fields(0)->IsNull()) g.FieldByName("FatorConversao")->SetAsFloat(q->Fields(0)->AsFloat());
}

void TF_Nota_Entrada_DE_PARA_Produtos::MaterialEscolhido() {
    db::DataSet& g = *RxMemoryData;
    // Only a material for direct application has its cost distributed. For another one the method
    // goes straight to deciding whether the panel is visible.
    if (g.FieldByName("AplicacaoDireta")->AsInteger() == 1) {
        // The memo's orders stand for the document's when it named none.
        const std::vector<std::string> ordens = LinhasOrdemCompra();
        // Filled only while the table is empty, so orders the document brought are not added a
        // second time.
        if (RxMemoryOrdemCompra->IsEmpty())
            for (const std::string& o : ordens) {
                RxMemoryOrdemCompra->Append();
                RxMemoryOrdemCompra->FieldByName("NUMERO_ORDEM_COMPRA")->SetAsString(o.substr(0, 15));
                RxMemoryOrdemCompra->Post();
            }
        xmlimport::LinhaImportacao l = xmlimport::LinhaDaGrade(grade_, g);
        // The choice was written to the grid, and the line from grade_ may still carry the mark
        // from before it, so it is set by hand for the distribution.
        l.aplicacaoDireta = 1;
        xmlimport::DistribuiCustoMaterialOrdem(*RxMDistribuicaoCusto, l, ordens, false);
        // Rows may just have been added for this item, and the filter has to be applied again for
        // them to be judged against it.
        RxMDistribuicaoCusto->SetFiltered(false);
        RxMDistribuicaoCusto->SetFiltered(true);
    }
    GBDistribuicao->SetVisible(xmlimport::ItemDeAplicacaoDireta(g));
}

void TF_Nota_Entrada_DE_PARA_Produtos::MostraFator(const xmlimport::LinhaImportacao& l) {
    // Without a factor nothing is written, not even the quantities, and the row is not put in
    // edit. With one, the row is left in edit for the caller to post, because the method also runs
    // inside a field's own handler.
    if (!l.fatorConversao) return;
    db::DataSet& g = *RxMemoryData;
    if (g.State() != db::DataSetState::Edit && g.State() != db::DataSetState::Insert) g.Edit();
    g.FieldByName("FatorConversao")->SetAsFloat(*l.fatorConversao);
    g.FieldByName("QuantidadeCompra")->SetAsFloat(l.quantidadeCompra);
    g.FieldByName("QuantidadeConvertida")->SetAsFloat(l.quantidadeConvertida);
}

// Brings the conversion of a material and unit into the current row. The temporary line carries
// only the material's code into the lookup; when no factor comes back, the row is left exactly as
// it was.
void TF_Nota_Entrada_DE_PARA_Produtos::AtualizaFatorConversao(const std::string& CodigoMaterial,
                                                                     const std::string& UnidadeDANFE) {
    if (RxMemoryData->IsEmpty()) return;
    xmlimport::LinhaImportacao l;
    l.produtoPara = core::Trim(CodigoMaterial);
    xmlimport::AtualizaFatorConversao(l, UnidadeDANFE);
    if (!l.fatorConversao) return;
    db::DataSet& g = *RxMemoryData;
    if (g.State() != db::DataSetState::Edit && g.State() != db::DataSetState::Insert) g.Edit();
    // The factor's own rule gives the quantities and posts the row.
    g.FieldByName("FatorConversao")->SetAsFloat(*l.fatorConversao);
    // The factor's handler posts the row when it runs, so the state is looked at again before
    // posting here.
    if (g.State() == db::DataSetState::Edit) g.Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos::LigaGradeTitulos() {
    RxMTitulos->FieldByName("Fornecedor")->OnChange = [this](db::Field*) { xmlimport::FornecedorDoTitulo(*RxMTitulos); };
    auto adiantamento = [this] {
        db::Field* f = RxMTitulos->FieldByName("Adiantamento");
        // An advance is marked with 1; a null mark or another number is an ordinary title.
        return !f->IsNull() && f->AsInteger() == 1;
    };
    // An advance already in payables is not edited here.
    cxGrid2DBTableView1->OnInitEdit = [adiantamento](ui::Component*, ui::GridColumn*) {
        // Abort at this point keeps the cell's editor from opening, without a message. The same
        // test colours the row, so the clerk sees which titles are locked.
        if (adiantamento()) core::Abort();
    };
    cxGrid2DBTableView1->OnCustomDrawCell = [adiantamento](ui::Component*, ui::GridColumn*, ui::CellStyle& e) {
        if (adiantamento()) e.fontColor = ui::clBlue;
    };
    xmlimport::LigaPesquisaFornecedorTitulo(*RxMTitulos, *cxGrid2DBTableView1Fornedeor);
}

xmlimport::TitulosImportacao TF_Nota_Entrada_DE_PARA_Produtos::TitulosDaJanela() const {
    return xmlimport::TitulosDaGrade(*RxMTitulos, Atual());
}

void TF_Nota_Entrada_DE_PARA_Produtos::OfereceAdiantamentos() {
    const std::vector<xmlimport::Adiantamento> abertos = xmlimport::TitulosAdiantamento(CNPJEmitente, CodigoEmpresa);
    // With no open advance there is no question, and titulos_ goes on empty to the instalments.
    if (abertos.empty()) return;
    const core::Currency total = doc_.total.Moeda();
    // Asked also when the window is driven unseen.
    if (abertos.size() == 1) {
        if (ui::MessageDlg("Foi localizado um título de adiantamento lançado para esse fornecedor. Deseja adicionar esse "
                           "título na Nota Entrada?",
                           ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes)
            xmlimport::AdicionaAdiantamento(titulos_, abertos[0], total, emitente_.codigoFornecedor, emitente_.nome);
        // With a single advance the answer settles the matter, yes or no, and the selection window
        // is not opened.
        return;
    }
    if (ui::MessageDlg("Foram localizados adiantamentos lançados para esse fornecedor. Deseja selecionar os títulos para "
                       "adicionar na Nota Entrada?",
                       ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3> f(
        ui::detail::FinishCreate(new TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3(this, titulos_, CNPJEmitente, CodigoEmpresa)));
    F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 = f.get();
    // Declared after f, so it runs first on the way out and the global is cleared while the window
    // still exists. It also runs when AbreTitulos or ShowModal raises.
    struct Solta {
        ~Solta() { F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 = nullptr; }
    } solta;
    f->rVALOR_TOTAL = total;
    f->AbreTitulos();
    f->ShowModal();
}

// Rebuilds the memo from the table, one line per order as year and number: order 57 of 2020
// becomes "2020/57". Text that is only in the memo is lost, and the table's cursor ends past the
// last row.
void TF_Nota_Entrada_DE_PARA_Produtos::AtualizaMemoOrdemCompra() {
    Memo_OrdemCompra->Clear();
    db::DataSet& o = *RxMemoryOrdemCompra;
    for (o.First(); !o.Eof(); o.Next())
        Memo_OrdemCompra->Lines().Add(std::to_string(o.FieldByName("ANO_ORDEM_COMPRA")->AsInteger()) + "/" +
                                      core::Trim(o.FieldByName("NUMERO_ORDEM_COMPRA")->AsString()));
}

void TF_Nota_Entrada_DE_PARA_Produtos::b_add_ordemClick(ui::Component*) {
    if (vTipoDocumento != "NFe") return;
    const xmlimport::OrdemPesquisada escolhida = xmlimport::PesquisaOrdemCompra(
        CNPJEmitente, edt_Data->IsEmpty() ? std::nullopt : std::optional(edt_Data->Date()), CodigoEmpresa);
    // The chosen line is read back into year and number; a line that gives no such pair ends the
    // click with nothing added.
    const std::optional<std::pair<std::int64_t, std::int64_t>> ref = xmlimport::ReferenciaOrdemCompra(escolhida.linha);
    if (!ref) return;
    auto q = NovaQuery(U_Nota_Entrada_DE_PARA_Produtos_V3_Novo_sql::Q_OrdemCompra);
    q->ParamByName("ANO_ORDEM_COMPRA")->SetAsInteger(ref->first);
    q->ParamByName("NUMERO_ORDEM_COMPRA")->SetAsInteger(ref->second);
    q->Open();
    // An order the query does not find is not added, since its commitment code comes from there.
    if (q->IsEmpty()) return;
    RxMemoryOrdemCompra->Append();
    RxMemoryOrdemCompra->FieldByName("NUMERO_ORDEM_COMPRA")->SetAsString(std::to_string(ref->second));
    RxMemoryOrdemCompra->FieldByName("ANO_ORDEM_COMPRA")->SetAsInteger(ref->first);
    if (!q->FieldByName("CODIGO_EMPENHO")->IsNull())
        RxMemoryOrdemCompra->FieldByName("CODIGO_EMPENHO")->SetAsInteger(q->FieldByName("CODIGO_EMPENHO")->AsInteger());
    // Cut to the 40 characters the field was defined with.
    RxMemoryOrdemCompra->FieldByName("PRAZO_PAGAMENTO")->SetAsString(core::LeftStr(escolhida.prazoPagamento, 40));
    // Posting redraws the memo through AfterPost. It has to happen before ValidaProdutoPara, which
    // reads the orders from the memo and would miss the new one.
    RxMemoryOrdemCompra->Post();
    ValidaProdutoPara();
}

void TF_Nota_Entrada_DE_PARA_Produtos::b_exclui_ordemClick(ui::Component*) {
    if (RxMemoryOrdemCompra->IsEmpty()) return;
    if (ui::MessageDlg("Confirma exclusão do registro selecionado?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) !=
        ui::mrYes)
        return;
    // The table's AfterDelete redraws the memo, so the removed order disappears from it as well.
    RxMemoryOrdemCompra->Delete();
}

void TF_Nota_Entrada_DE_PARA_Produtos::atualizaItensCompra() {
    // Emptied before it is filled, or orders taken out of the memo would still be looked up.
    LimpaClausulaIn(kChaveOrdens);
    for (const std::string& o : OrdensCompra()) InsereClausulaIn(kChaveOrdens, Variant(o));
    // An open query would keep its old rows, so it is closed and opened again to follow the new
    // list.
    qryItensCompra->Close();
    qryItensCompra->Open();
}

void TF_Nota_Entrada_DE_PARA_Produtos::AdicionaOrdemCompra(const std::string& ordem) {
    if (core::Trim(ordem).empty()) return;
    Memo_OrdemCompra->Lines().Add(core::Trim(ordem));
    // The current row's warehouse and direct application follow the orders now typed.
    if (!RxMemoryData->IsEmpty() && !core::Trim(RxMemoryData->FieldByName("ProdutoPara")->AsString()).empty()) {
        xmlimport::LinhaImportacao l = LinhaDaGradeAntiga();
        const xmlimport::Escrevendo escrevendo(mostrando_);
        try {
            AplicaMaterialAntigo(l);
            // The row goes into edit for the rules and is posted after them.
            const bool editando = RxMemoryData->State() == db::DataSetState::Edit ||
                                  RxMemoryData->State() == db::DataSetState::Insert;
            // Whether or not the row was already in edit, it is posted below, so an edit the clerk
            // had begun goes in together with the material's values.
            if (!editando) RxMemoryData->Edit();
            EscreveMaterialAntigo(l);
            RxMemoryData->Post();
        } catch (const xmlimport::EDocumentoFornecedor&) {
            // The order stays in the memo although the row's material was refused, and the
            // purchase items are still refreshed with it.
            Informa("Material", "Material não existe ou está bloqueado!");
        }
    }
    atualizaItensCompra();
}

void TF_Nota_Entrada_DE_PARA_Produtos::ConsolidaOrdensCompra() {
    // With no orders in the table there is nothing to merge, and the memo stays as the clerk
    // filled it.
    if (RxMemoryOrdemCompra->IsEmpty()) return;
    const std::vector<std::string> linhas = xmlimport::ConsolidaOrdensCompra(LinhasOrdemCompra(), OrdensCompra());
    Memo_OrdemCompra->Clear();
    for (const std::string& l : linhas) Memo_OrdemCompra->Lines().Add(l);
    // The merged memo may name other orders than before, so the materials are checked against it
    // again.
    ValidaProdutoPara();
}

void TF_Nota_Entrada_DE_PARA_Produtos::MostraFatores() {
    db::DataSet& g = *RxMemoryData;
    if (g.IsEmpty()) return;
    const xmlimport::Escrevendo escrevendo(mostrando_);
    // Remembered because the loop moves the cursor through the rows; at the end the clerk is put
    // back on this one.
    const int atual = g.RecNo();
    for (std::size_t i = 0; i < grade_.linhas.size() && i < static_cast<std::size_t>(g.RecordCount()); ++i) {
        const xmlimport::LinhaImportacao& l = grade_.linhas[i];
        // A line with neither a factor nor a stock unit has nothing to show, so its row is not
        // edited or posted.
        if (!l.fatorConversao && l.unidadeEstoque.empty()) continue;
        g.SetRecNo(static_cast<int>(i) + 1);
        g.Edit();
        MostraFator(l);
        g.FieldByName("UnidadeEstoque")->SetAsString(l.unidadeEstoque);
        g.Post();
    }
    g.SetRecNo(atual);
}

void TF_Nota_Entrada_DE_PARA_Produtos::ColunaReducaoIcms() {
    db::DataSet& g = *RxMemoryData;
    // The supplier's situation is a number in the grid; the register keeps it in three digits.
    std::string de = std::to_string(xmlimport::NumeroInteiro(core::Trim(g.FieldByName("IcmsDe")->AsString())));
    // Padded on the left with zeros: 0 becomes "000", 20 becomes "020" and 110 stays "110".
    if (de.size() < 3) de.insert(0, 3 - de.size(), '0');
    auto q = NovaQuery(U_Nota_Entrada_DE_PARA_Produtos_V3_Novo_sql::Q_SituacaoTributaria);
    q->ParamByName("SITUACAO_ICMS")->SetAsString(de);
    q->Open();
    // A situation the query does not find counts as not taxed: the column is hidden, but a value
    // already in the row is left alone.
    const bool tributada = !q->IsEmpty() && q->FieldByName("TIPO_TRIBUTACAO_ICMS")->AsInteger() == 1;
    const bool reduz = tributada && q->FieldByName("TIPO_REDUCAO_ICMS")->AsInteger() != 0;
    cxGrid1DBBandedTableView1ReducaoIcms->SetVisible(reduz);
    // A situation taxed without reduction must not carry one, so the value becomes 0. This happens
    // only in a row already being edited, as the method does not open an edit of its own.
    if (tributada && !reduz && (g.State() == db::DataSetState::Edit || g.State() == db::DataSetState::Insert))
        g.FieldByName("ReducaoIcms")->SetAsCurrency(core::Currency());
}

void TF_Nota_Entrada_DE_PARA_Produtos::IpiDosComponentes(std::int64_t categoria) {
    // Every component without a learned parameter (no material) is "053", none carried from
    // the one before; its PARA is what the category learned for "053", or none.
    auto q = NovaQuery(U_Nota_Entrada_DE_PARA_Produtos_sql::Q_IpiParaComponente);
    q->ParamByName("CATEGORIA")->SetAsInteger(categoria);
    q->ParamByName("SITUACAO")->SetAsString("053");
    q->Open();
    const std::string para = q->IsEmpty() ? std::string() : core::Trim(q->Fields(0)->AsString());
    for (xmlimport::LinhaImportacao& l : grade_.linhas) {
        // Rows the lookup mapped to a material keep their own IPI codes.
        if (!core::Trim(l.produtoPara).empty()) continue;
        l.ipiDe = "053";
        l.ipiPara = para;
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos::B_NovoClick(ui::Component*) {
    TRelatorioDivergenciaXml ppRDivergencia;
    // The company's divergences of today. The answer of Abre is not used, so a day without
    // divergences still shows the report, with no detail lines.
    ppRDivergencia.Abre(CodigoEmpresa, core::Date());
    ppRDivergencia.ppRDivergenciaBeforePrint();
    ppRDivergencia.Visualiza();
}

bool TF_Nota_Entrada_DE_PARA_Produtos::CreditaImposto(std::int64_t sequencialNota) {
    auto q = NovaQuery(U_Nota_Entrada_DE_PARA_Produtos_sql::Q_ItemComCredito);
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(sequencialNota);
    q->Open();
    // One item with credit is enough. B_GravaClick uses the answer to decide whether the average
    // cost is worked out again.
    return q->FieldByName("TOTAL")->AsInteger() > 0;
}

// Chooses the box, icon and caption from the refusal's own text, as the save passes nothing else
// but the antes mark. Changing a wording in the save therefore moves its refusal to the last,
// general box.
void TF_Nota_Entrada_DE_PARA_Produtos::MostraRecusa(const std::string& texto, bool antes) {
    if (antes) return Informa(xmlimport::kInformacao, texto);
    // The CFOP's, the distribution's, the warehouse's and the inactive supplier's refusals are
    // message dialogs with their own icons; the others boxes of their caption.
    for (const char* aviso : {"O CFOP informado ", " - O Campo CFOP Para ", "CFOP Inválido, ou não cadastrado!",
                              "Valor da Distribuição Financeira não confere com os itens da nota."})
        if (texto.starts_with(aviso)) return static_cast<void>(ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK}));
    if (texto == xmlimport::kFornecedorInativoDialogo)
        return static_cast<void>(ui::MessageDlg(texto, ui::mtError, {ui::mbOK}));
    if (texto.starts_with("ATENÇÃO: O almoxarifado "))
        return static_cast<void>(ui::MessageDlg(texto, ui::mtInformation, {ui::mbOK}));
    if (texto.starts_with(" - Unidade de Medida informada não existe!")) return Informa("Nota Entrada", texto);
    // The comparison needs the whole text, the leading " - " included; only that refusal gets the
    // caption in lower case.
    Informa(texto == " - Existe campo Para do produto que deve ser informado." ? "informação" : "Informação", texto);
}

void TF_Nota_Entrada_DE_PARA_Produtos::edt_CategoriaEntradaExit(ui::Component*) {
    // The current version has its own path. What follows serves the two older ones, where leaving
    // this edit builds the rows, the orders and a CT-e's titles.
    if (Atual()) return CategoriaAtual();
    const std::int64_t categoria = xmlimport::NumeroInteiro(edt_CategoriaEntrada->Text());
    auto q = NovaQuery(Antiga() ? U_Nota_Entrada_DE_PARA_Produtos_sql::q_CategoriaEntrada
                                : U_Nota_Entrada_DE_PARA_Produtos_V2_Novo_sql::q_CategoriaEntrada);
    q->ParamByName("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsInteger(categoria);
    q->Open();
    lblCategoria->SetCaption(q->IsEmpty() ? std::string() : q->FieldByName("DESCRICAO")->AsString());
    if (categoria > 0) {
        // Only the first category accepted fills the grid; a later one relabels and
        // regenerates the titles.
        if (old_Categoria == 0) {
            if (q->IsEmpty()) {
                Informa(xmlimport::kInformacao, Antiga() ? "Categoria de entrada não cadastrada"
                                                         : " - Categoria de entrada não cadastrada");
                // Hidden, the edit cannot take the focus: the caller learns why.
                if (!Visible()) throw xmlimport::EDocumentoFornecedor("Categoria de entrada não cadastrada");
                edt_CategoriaEntrada->SetFocus();
                core::Abort();
            }
            SeqCategoriaEntrada = Variant(static_cast<double>(categoria));
            // Set before the lookup runs, so that after a refusal in it the next exit does not
            // build the rows a second time.
            old_Categoria = categoria;
            if (lido_) {
                xmlimport::ContextoLinhas c;
                c.ordensCompra = Antiga() ? OrdensCompra() : LinhasOrdemCompra();
                c.empresa = CodigoEmpresa;
                c.categoria = categoria;
                c.ufEmpresa = UfEmpresa;
                // The older versions use the company's state on both sides; the current one passes
                // the state it queried during the load.
                c.ufDestinatario = UfEmpresa;
                c.dataEntrada = edt_Data->Date();
                c.automatico = vImpostoEntradaAutomatico;
                c.emitente = emitente_;
                c.cnpjEmitente = CNPJEmitente;
                c.geracaoAnterior = true;
                c.reducaoIcmsDoXml = Anterior();
                // Counts the notices to alternate their icons in the second version: the first and
                // third are warnings, the second and fourth errors. The oldest shows warnings
                // throughout.
                int avisos = 0;
                c.avisa = [this, &avisos](const std::string& texto) {
                    // The second version tells the rule's reason as a warning, then the block's error.
                    ui::MessageDlg(texto, Anterior() && avisos++ % 2 != 0 ? ui::mtError : ui::mtWarning, {ui::mbOK});
                };
                // The oldest version: the rows the lookup mapped to a material take its rules.
                auto regras = [this, &c] {
                    // Kept as a lambda because it has to run on both ways out of the lookup, the
                    // normal one and the refusal, before the rows are shown.
                    if (!Antiga()) return;
                    for (xmlimport::LinhaImportacao& l : grade_.linhas)
                        if (!core::Trim(l.produtoPara).empty()) AjustaMaterialAntigo(l, c.ordensCompra, std::nullopt, 0, 0);
                };
                try {
                    xmlimport::BuscaDeParaCategoria(grade_, doc_, c);
                    regras();
                } catch (const xmlimport::EDocumentoFornecedor& e) {
                    // A PARA code refused: its box, the rows built so far, a silent stop; the
                    // lookup does not run again.
                    regras();
                    MostraLinhas();
                    ui::MessageDlg(e.what(), ui::mtWarning, {ui::mbOK});
                    // Leaves before the titles are generated for this category and before the
                    // orders are added.
                    core::Abort();
                }
                // Has to come before MostraLinhas, which is what carries the codes into the grid.
                if (Antiga() && doc_.especie == xmlimport::Especie::CTe) IpiDosComponentes(categoria);
                MostraLinhas();
                if (Anterior()) {
                    // Shown while the last row came from the entry-tax rules.
                    if (!grade_.linhas.empty()) btnVisualizaRegrasImpostos->SetVisible(grade_.mostraRegras);
                    if (doc_.especie == xmlimport::Especie::NFe)
                        for (const xmlimport::Item& it : doc_.itens) {
                            // Items that name no order add nothing. Two items of the same order
                            // add it twice, and the consolidation after the loop takes care of
                            // that.
                            if (it.pedido.empty()) continue;
                            RxMemoryOrdemCompra->Append();
                            RxMemoryOrdemCompra->FieldByName("NUMERO_ORDEM_COMPRA")->SetAsString(it.pedido.substr(0, 15));
                            RxMemoryOrdemCompra->Post();
                        }
                    ConsolidaOrdensCompra();
                }
            }
        }
        // Runs for each accepted category and not just for the first, because a CT-e's titles
        // depend on the one confirmed last.
        if (lido_) GeraTitulosAutomaticos(categoria);
    }
    if (Antiga()) return;
    RegraPreenchimento();
    HabilitaDesabilitaColunasImpostoAuto();
    // A tax rule that failed asked the window to close, once the exit is over.
    if (grade_.fechar) {
        // A window on screen ends through its modal result; one driven unseen is closed directly.
        if (Visible()) SetModalResult(ui::mrCancel);
        else Close();
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos::CategoriaAtual() {
    const std::int64_t categoria = xmlimport::NumeroInteiro(edt_CategoriaEntrada->Text());
    // Reset before the query, so an empty or refused category does not keep the flags of the one
    // before.
    vRealizaApontamentoRetornoNotaRemessa = false;
    vCategoriaServico = false;
    vIdModalidadeTransporte = 0;
    auto q = NovaQuery(U_Nota_Entrada_DE_PARA_Produtos_V3_Novo_sql::q_CategoriaEntrada);
    q->ParamByName("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsInteger(categoria);
    q->Open();
    lblCategoria->SetCaption(q->IsEmpty() ? std::string() : q->FieldByName("DESCRICAO")->AsString());
    if (categoria > 0) {
        if (q->IsEmpty()) {
            // The focus goes back only when someone is there to type. The exception reaches the
            // caller in either case.
            if (!vImportacaoSilenciosa && Visible()) edt_CategoriaEntrada->SetFocus();
            throw xmlimport::EDocumentoFornecedor("Categoria de entrada não cadastrada");
        }
        // Another category than the grid was built for: the default PIS/COFINS rates are its own.
        if (categoria != old_Categoria) grade_.permiteAlterarAliqPISCOFINS = false;
        vPermiteTrasporteInterestadual = q->FieldByName("PERMITIR_TRANSP_INTERESTADUAL")->AsInteger() == 1;
        vCategoriaServico = q->FieldByName("SERVICOS")->AsInteger() == 1;
        vIdModalidadeTransporte = q->FieldByName("ID_MODALIDADE_TRANSPORTE")->AsInteger();
        vRealizaApontamentoRetornoNotaRemessa = q->FieldByName("REALIZAR_APONTAMENTO_RET_REM")->AsInteger() == 1;
        cxGrid1DBBandedTableView1QtdeCxPc->SetVisible(q->FieldByName("UTILIZA_QUANTIDADE_CAIXA")->AsInteger() == 1);
        // Only a return or a complement changes the quantities the supplier's document gives.
        const bool quantidades =
            q->FieldByName("DEVOLUCAO")->AsInteger() == 1 || q->FieldByName("NOTA_COMPLEMENTO")->AsInteger() == 1;
        // Both quantities are locked or opened together, on every confirmed category, so going
        // from a return to an ordinary category locks them again.
        cxGrid1DBBandedTableView1QuantidadeConvertida->SetReadOnly(!quantidades);
        cxGrid1DBBandedTableView1QuantidadeCompra->SetReadOnly(!quantidades);
        SeqCategoriaEntrada = Variant(static_cast<double>(categoria));
        // Only the first category accepted with a document read builds the rows. Later ones change
        // titles, links and columns but leave the rows, so what the clerk mapped is not rebuilt.
        if (old_Categoria == 0 && lido_) {
            old_Categoria = categoria;
            xmlimport::ContextoLinhas c;
            c.ordensCompra = LinhasOrdemCompra();
            c.empresa = CodigoEmpresa;
            c.categoria = categoria;
            c.ufEmpresa = UfEmpresa;
            c.ufDestinatario = UfDestinatario;
            c.dataEntrada = edt_Data->Date();
            c.automatico = vImpostoEntradaAutomatico;
            c.emitente = emitente_;
            c.cnpjEmitente = CNPJEmitente;
            // The rows written before a refusal stay in the grid, as the refusal leaves them.
            try {
                xmlimport::BuscaDeParaCategoria(grade_, doc_, c);
            } catch (...) {
                MostraLinhas();
                throw;
            }
            MostraLinhas();
        }
        if (lido_) GeraTitulosAutomaticos(categoria);
        // Every confirmed category starts the links over, and shows the box it asks for.
        if (!RxMemoryData->IsEmpty()) {
            // Reads the supplier's situation from the row under the cursor, hence the test that
            // the table is not empty.
            ColunaReducaoIcms();
            RxMemoryOrdemCompra->EmptyTable();
            AtualizaMemoOrdemCompra();
            // Cleared before ConfiguraGruposCategoria sets up the groups of the new category. That
            // call also answers through ordemCompra, which starts as false, whether the purchase
            // order box is to be shown.
            Vinculos->LimpaDadosCategoria();
            bool ordemCompra = false;
            Vinculos->ConfiguraGruposCategoria(categoria, vTipoDocumento == "NFe", ordemCompra);
            grpOrdemCompra->SetVisible(ordemCompra);
        }
    }
    // Reached with an empty category too. The flag was reset at the top, so the column disappears
    // again in that case.
    cxGrid1DBBandedTableView1NotaRemessa->SetVisible(vRealizaApontamentoRetornoNotaRemessa);
    RegraPreenchimento();
    HabilitaDesabilitaImpostoEntradaAutomatico();
}

// Puts together one record for the save from the document, the edits, grade_ and the grid. The
// method is const, yet it moves the grid's cursor, which ends on the first row in the newer
// versions.
xmlimport::DadosImportacao TF_Nota_Entrada_DE_PARA_Produtos::DadosGravacao() const {
    // UfDestinatario is filled by the current version's load; while it is empty, UfEmpresa is
    // passed in its place.
    xmlimport::DadosImportacao d = xmlimport::DadosDaJanela(
        {XMLDocument1, nChaveAcesso, vTipoDocumento, CodigoEmpresa, UfDestinatario.empty() ? UfEmpresa : UfDestinatario,
         edt_Data, edt_DataEmi, edt_CategoriaEntrada->Text(), vImpostoEntradaAutomatico},
        emitente_, TitulosDaJanela(), grade_, *RxMemoryData);
    db::DataSet& g = *RxMemoryData;
    if (Antiga()) {
        // The units, the factor and the stock quantity are the grid's, as the clerk left them.
        xmlimport::UnidadesDaGrade(d.linhas, g);
        d.geracaoAnterior = true;
        d.geracaoAntiga = true;
        d.ordensCompra = OrdensCompra();
        return d;
    }
    if (Anterior()) {
        d.geracaoAnterior = true;
        // The category the rows were built for, which can differ from the one now in the edit,
        // since a later category does not rebuild them.
        d.categoriaDaGrade = old_Categoria;
        d.quantidadeUndPelaCompra = grade_.calculaQtd == 0;
        d.distribuicao = xmlimport::DistribuicaoDaGrade(*RxMDistribuicaoCusto);
        d.ordensCompra = LinhasOrdemCompra();
        // The units, the factor, the quantities and the "Agrupar Qtde*" mark as the grid shows
        // them: the clerk may type the factor and choose the receiving unit.
        xmlimport::UnidadesDaGrade(d.linhas, g);
        g.First();
        return d;
    }
    d.silenciosa = vImportacaoSilenciosa;
    d.ordensCompra = LinhasOrdemCompra();
    d.ordemCompraVisivel = grpOrdemCompra->Visible();
    d.contaSilenciosa = MultiCte_CONTA;
    d.objetoCustoSilencioso = MultiCte_OBJETO_CUSTO;
    d.distribuicao = xmlimport::DistribuicaoDaGrade(*RxMDistribuicaoCusto);
    d.apontaRemessa = vRealizaApontamentoRetornoNotaRemessa;
    d.categoriaServico = vCategoriaServico;
    d.idModalidadeTransporte = vIdModalidadeTransporte;
    xmlimport::NotasRemessaDaGrade(d.linhas, g);
    xmlimport::FormatosDaGrade(d.linhas, g);
    // The units, quantities and reduction as the grid shows them: a return or complement has
    // its quantities typed, and the clerk may type the receiving unit and the reduction.
    xmlimport::UnidadesDaGrade(d.linhas, g);
    g.First();
    // Line i is taken from record i + 1: table and lines are walked in step, and the shorter of
    // the two ends the loop.
    for (std::size_t i = 0; i < d.linhas.size() && !g.Eof(); ++i, g.Next()) {
        const db::Field* reducao = g.FieldByName("ReducaoIcms");
        // A cleared reduction is stored as 0, while a cleared box count below stays absent, so
        // "not given" is kept apart from 0 there.
        d.linhas[i].reducaoIcms = reducao->IsNull() ? core::Currency() : reducao->AsCurrency();
        const db::Field* caixas = g.FieldByName("QtdeCxPc");
        if (caixas->IsNull()) d.linhas[i].qtdeCxPc.reset();
        else d.linhas[i].qtdeCxPc = caixas->AsInteger();
        // The mark is kept as text: "True", "true" and " TRUE " count as set, a null or anything
        // else as not set.
        d.linhas[i].agruparMaterial = core::UpperCase(core::Trim(g.FieldByName("AgruparMaterial")->AsString())) == "TRUE";
    }
    g.First();
    // Comes last, adding the chosen links to a record whose lines are already complete.
    Vinculos->Preenche(d);
    return d;
}

void TF_Nota_Entrada_DE_PARA_Produtos::B_GravaClick(ui::Component*) {
    if (!Atual()) geraCustoMedio = false;
    const std::int64_t categoria = xmlimport::NumeroInteiro(edt_CategoriaEntrada->Text());
    // Taken from the edit once more, so a category typed there counts even if its exit handler has
    // not run.
    if (categoria != 0) SeqCategoriaEntrada = Variant(static_cast<double>(categoria));
    // The oldest version takes a pending edit of the grid as the clerk's last word.
    if (Antiga() &&
        (RxMemoryData->State() == db::DataSetState::Edit || RxMemoryData->State() == db::DataSetState::Insert))
        RxMemoryData->Post();
    // Read after the pending edit is posted, or the value still being typed would be missing from
    // the oldest version's record.
    xmlimport::DadosImportacao d = DadosGravacao();
    // The oldest version's titles must sum to the items' values, exactly.
    if (Antiga() && !d.titulos.empty()) {
        // Summed as Currency, so the comparison is exact: items of 100.00 against titles of 99.99
        // are refused. A title without a value counts as 0, and a document without titles skips
        // the check.
        core::Currency itens, titulos;
        for (const xmlimport::LinhaImportacao& l : d.linhas) itens += l.produtoValor;
        for (const xmlimport::TituloImportacao& t : d.titulos) titulos += t.valor ? *t.valor : core::Currency();
        if (itens != titulos) {
            Informa("Informação", kTitulosNaoConferem);
            // With the window hidden the caller gets the reason as an exception; on screen the box
            // has already told it, and Abort just ends the click.
            if (!Visible()) throw xmlimport::EDocumentoFornecedor(kTitulosNaoConferem);
            core::Abort();
        }
    }
    d.confirma = xmlimport::ConfirmaImportacao;
    if (Atual()) {
        // The purchase-invoice entry's closing, told that an import wrote the invoice.
        d.confere = xmlimport::ConfereNotaImportada;
        const xmlimport::ResultadoImportacao r = xmlimport::GravaImportacao(d);
        // The opener reads this after the window closes and takes a number other than 0 as saved.
        // A refusal raises inside GravaImportacao, so this line is not reached.
        SequencialGravado = r.sequencialNota;
        if (r.reembolso) Vinculos->ReembolsoFixado();
        compras::vImportacaoInconsistente = r.inconsistente;
        // A silent import skips the box; its outcome can still be read from SequencialGravado and
        // vImportacaoInconsistente.
        if (!vImportacaoSilenciosa)
            ui::MessageDlgCaption(r.inconsistente ? "Atenção" : "Informação", r.mensagem,
                                  r.inconsistente ? ui::mtWarning : ui::mtInformation, {ui::mbOK}, ui::mbOK);
        if (Visible()) SetModalResult(ui::mrOk);
        return;
    }
    // Filled by the save's notices: true when the latest came from a check made before the
    // transaction. The catch below uses it to know that the clerk has already seen the reason.
    bool avisado = false;
    d.avisa = [this, &avisado](const std::string& texto, bool antes) {
        avisado = antes;
        if (Anterior()) return MostraRecusa(texto, antes);
        // The save's own texts carry the newer versions' " - "; the oldest shows them bare.
        const std::string bare = texto.starts_with(" - ") ? texto.substr(3) : texto;
        if (texto == xmlimport::kFornecedorInativado) {
            ui::MessageDlg(bare, ui::mtError, {ui::mbOK});
            return;
        }
        // Order matters here: a check before the transaction takes its caption whatever it says.
        // After that the unit's text is compared as sent and the product's after the cut, so " -
        // Existe campo Para do produto que deve ser informado." gets "informação".
        const char* caption = antes                        ? xmlimport::kInformacao
                              : texto == kUnidadeNaoExiste ? "Nota Entrada"
                              : bare == kParaProdutoVazio  ? "informação"
                                                           : "Informação";
        Informa(caption, bare);
    };
    xmlimport::ResultadoImportacao r;
    try {
        r = xmlimport::GravaImportacao(d);
    } catch (const core::Exception& e) {
        const std::string texto = e.what();
        // A check before the transaction: its box was shown; the focus goes to the field it
        // names. Hidden, no field can take it, and the caller gets the reason.
        if (avisado && (Antiga() || !texto.starts_with(xmlimport::kImportacaoNaoRealizada)) && Visible()) {
            // The field is recognised by words in the message, so a text that names none of the
            // three leaves the focus where it is.
            if (texto.find("Data Entrada") != std::string::npos) edt_Data->SetFocus();
            else if (texto.find("Data Emissão") != std::string::npos) edt_DataEmi->SetFocus();
            else if (texto.find("Categoria") != std::string::npos) edt_CategoriaEntrada->SetFocus();
            core::Abort();
        }
        // Reached when the reason was not shown as a prior check or the window is hidden, so the
        // exception itself goes on to the caller.
        throw;
    }
    SequencialGravado = r.sequencialNota;
    if (Antiga()) {
        Informa("Informação", "Dados Importados com sucesso.");
        bool direta = false;
        // One item for direct application is enough, and the reminder appears once however many
        // there are.
        for (const xmlimport::LinhaImportacao& l : d.linhas) direta = direta || l.aplicacaoDireta == 1;
        if (direta)
            Informa("Importação XML",
                    "No documento importado existem itens de aplicação direta.\rAntes de fechar esta nota de entrada "
                    "deverá ser informado a distribuição de custos do item.");
        // The average cost over the complement chain, on what was committed.
        geraCustoMedio = CreditaImposto(r.sequencialNota);
        if (geraCustoMedio) xmlimport::AtualizaDadosCustoMedioUnitario(r.sequencialNota);
        if (Visible()) SetModalResult(ui::mrOk);
        return;
    }
    geraCustoMedio = r.geraCustoMedio;
    compras::vImportacaoInconsistente = false;
    // What fails after the commit is told as the import's failure; the invoice stays written.
    try {
        // The list shows the new invoice, when it is open, while the panel says so.
        if (const auto& atualiza = AtualizaNotaEntradaImportada()) {
            pnlGerandoNota->SetLeft(400);
            pnlGerandoNota->SetTop(264);
            pnlGerandoNota->SetVisible(true);
            // Hides the panel on every way out of the block, also when the refresh raises;
            // otherwise it would stay over the window.
            struct Esconde {
                ui::Panel* p;
                ~Esconde() { p->SetVisible(false); }
            } esconde{pnlGerandoNota};
            // Both values are set before the hook is called, so the code behind it can read that
            // an import is running and which invoice it wrote.
            compras::vImportandoXML = true;
            compras::SequenceNotaEntradaImportacao = r.sequencialNota;
            atualiza(r.sequencialNota);
        }
        Informa("Informação", r.mensagem);
        if (const auto& abre = AbreNotaEntradaImportada()) abre(r.sequencialNota);
    } catch (const std::exception& e) {
        // SequencialGravado already holds the number at this point, so the written invoice can
        // still be found after the exception.
        throw core::Exception(std::string(xmlimport::kImportacaoNaoRealizada) + e.what());
    }
    if (Visible()) SetModalResult(ui::mrOk);
}
