/*
 * Edits one item of an entry invoice and keeps its quantities, prices, taxes and unit cost in
 * step. Entering an edit remembers its value; leaving it compares, refreshes totals and cost, and
 * has verifica_situacao work out tax bases, tax values and locks. Choosing a material can fill the
 * tax fields from registered rules instead of typing. Helper objects for assets, distribution,
 * batches, withholdings and DIFAL reach the same row through callbacks. FormShow must take its
 * snapshots before any exit handler compares against them.
 */
#include "purchasing/items/U_Nota_Entrada_Detalhe_Item_Novo.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grids.h"
#include "purchasing/Arredondamento.h"
#include "purchasing/Foco.h"
#include "purchasing/ValoresCampo.h"
#include "purchasing/items/AdicaoItem.h"
#include "purchasing/items/BasesImpostoItem.h"
#include "purchasing/items/ConsultasNotaItem.h"
#include "purchasing/items/DadosBemItem.h"
#include "purchasing/items/DifalDesoneracaoItem.h"
#include "purchasing/items/DifalItem.h"
#include "purchasing/items/DistribuicaoItem.h"
#include "purchasing/items/IvaIntermediarioItem.h"
#include "purchasing/items/LoteValidadeItem.h"
#include "purchasing/items/PatrimonioGradesItem.h"
#include "purchasing/items/PatrimonioItem.h"
#include "purchasing/items/RemessaItem.h"
#include "purchasing/items/RetencoesItem.h"
#include "purchasing/items/SituacaoTributariaItem.h"
#include "purchasing/items/SituacaoTributariaItem.sql.h"
#include "purchasing/items/U_MsgRegraNaoLocalizada.h"
#include "purchasing/items/U_NotaEntradaDetalheItemAdicao_Novo.h"
#include "purchasing/items/U_Nota_Entrada_Detalhe_Item_Despesa_Novo.h"
#include "purchasing/items/U_Nota_Entrada_Detalhe_Item_Novo.sql.h"
#include "purchasing/items/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"
#include "purchasing/items/ValidacoesImpostoItem.h"
#include "purchasing/xmlimport/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "shell/GlobalControles.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalValidacoes.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

TF_Nota_Entrada_Detalhe_Item_Novo* F_Nota_Entrada_Detalhe_Item_Novo = nullptr;

namespace {

constexpr ui::Word kF3 = 114;

// A missing field counts as 0, so flags can be compared and amounts added without testing the
// pointer first.
double NumItem(db::Field* f) { return f ? f->AsFloat() : 0; }

// An installation setting as a number; 0 when it is not set.
double ConfiguracaoItem(const char* coluna) {
    const Variant v = LeConfiguracao(coluna);
    return v.IsNull() || v.IsEmpty() ? 0 : v.AsFloat();
}

// A control that may be typed into: enabled, white; or closed, grey.
void LiberaEdicao(ui::WinControl* c, bool aberto) {
    c->SetEnabled(aberto);
    // Only data edits change colour; buttons and other controls passed in are just enabled or
    // disabled.
    if (dynamic_cast<ui::DBEdit*>(c)) c->SetColor(aberto ? ui::clWindow : ui::clMenu);
}

void ParamNumeroItem(db::Query* q, const char* nome, double v) {
    q->ParamByName(nome)->SetDataType(db::FieldType::Float);
    q->ParamByName(nome)->SetAsFloat(v);
}
void ParamChaveItem(db::Query* q, const char* nome, std::int64_t v) {
    q->ParamByName(nome)->SetDataType(db::FieldType::Integer);
    q->ParamByName(nome)->SetAsInteger(v);
}
void ParamTextoItem(db::Query* q, const char* nome, const std::string& v) {
    q->ParamByName(nome)->SetDataType(db::FieldType::String);
    q->ParamByName(nome)->SetAsString(v);
}

// A rule element as the item's integer flag: 0 when it is null or not a number.
int InteiroRegra(const Variant& v) {
    // Numbers and numeric text are cut toward zero, so 1.9 becomes 1, and text that is no number
    // gives 0. The rule code tests the result with > 0 before it locks a credit box.
    if (v.IsNull() || v.IsEmpty()) return 0;
    if (v.IsNumeric()) return static_cast<int>(v.AsInteger());
    double d = 0;
    return core::TryStrToFloat(v.AsString(), d) ? static_cast<int>(d) : 0;
}
// This test and NumeroRegra treat zero differently. A rate of 0 is not empty here, so it still
// counts as a value from the rule, while a caller testing NumeroRegra(v) != 0 takes the same 0 as
// "the rule says nothing".
bool VazioRegra(const Variant& v) { return v.IsNull() || v.IsEmpty() || v.AsString().empty(); }
double NumeroRegra(const Variant& v) { return v.IsNull() || v.IsEmpty() ? 0 : v.AsFloat(); }

// The country codes the item form compares are Brazil's; this installation keeps Brazil as
// 1058 (BACEN), others as 55.
bool PaisBrasilItem(std::int64_t codigo) { return codigo == 55 || codigo == 1058; }

// One invoice of the complement chain.
struct NotaCadeiaCusto {
    // The cliFor key depends on devolucao: Valor_Unitario puts the client's code there when
    // devolucao is not 0, and the supplier's code otherwise. The two must travel together through
    // the chain queries.
    std::int64_t sequencial = 0, empresa = 0, cliFor = 0;
    double devolucao = 0;
};

// Serves both directions of the chain, since the two queries share parameter and column names.
// With no further invoice it returns false and leaves `seguinte` unchanged, so the caller may keep
// using the invoice it has in hand.
bool AbreCadeia(db::Query* q, const NotaCadeiaCusto& n, NotaCadeiaCusto& seguinte) {
    q->Close();
    ParamChaveItem(q, "sequencial_nota_entrada", n.sequencial);
    ParamChaveItem(q, "empresa", n.empresa);
    ParamNumeroItem(q, "devolucao", n.devolucao);
    ParamChaveItem(q, "cli_for", n.cliFor);
    q->Open();
    if (q->IsEmpty()) return false;
    seguinte = {compras::ChaveDoCampo(q->FieldByName("SEQUENCIAL_NOTA_ENTRADA")),
                compras::ChaveDoCampo(q->FieldByName("CODIGO_EMPRESA")),
                compras::ChaveDoCampo(q->FieldByName("COD_CLI_FOR")), q->FieldByName("DEVOLUCAO")->AsFloat()};
    return true;
}

}  // namespace

// Builds the helper objects, binds the controls and runs FormCreate at the end. The order is part
// of the contract: Consultas and Grades come before the helpers that receive their raw pointers,
// Liga comes before the two totals are rebound, and FormCreate sets up handlers that call helpers
// built by then.
TF_Nota_Entrada_Detalhe_Item_Novo::TF_Nota_Entrada_Detalhe_Item_Novo(ui::Component* AOwner,
                                                                     TContextoNotaEntradaItem contexto)
    : TF_DetailGrid2(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
    TContextoRetencoesItem retencoes;
    // MainTable is handed over as a lambda and not as a pointer, because it is assigned after
    // construction, as Exemplo does. A copy taken here would miss that assignment; the lambda
    // reads the member at each call.
    retencoes.item = [this] { return MainTable; };
    retencoes.notaEntrada = contexto_.notaEntrada;
    retencoes.dsItem = contexto_.dsItemEntrada;
    retencoes.itemEmEdicao = [this] { return ItemEmEdicao(); };
    retencoes.naoConsideraDesconto = [this] { return cbNaoConsideraDesconto->Checked(); };
    retencoes.gravaItem = [this] { GravaItemAgora(); };
    Retencoes = std::make_unique<TRetencoesItem>(this, tbPrevidencia, std::move(retencoes));
    TContextoDifalItem difal;
    difal.item = [this] { return MainTable; };
    difal.notaEntrada = contexto_.notaEntrada;
    difal.dsItem = contexto_.dsItemEntrada;
    difal.itemEmEdicao = [this] { return ItemEmEdicao(); };
    difal.solicitaBoletimOcorrencia = contexto_.solicitaBoletimOcorrencia;
    difal.liminarExclusaoIcmsBasePis = [this](std::int64_t fornecedor) { return LiminarExclusaoIcmsBasePis(fornecedor); };
    // Asks for the PIS/COFINS base again, while MarcaPisCofins leaves out a value whose release
    // box is ticked, so a figure typed by the clerk survives a change made on the DIFAL page.
    difal.recalculaBasePisCofins = [this] {
        Atualiza a;
        a.basePisCofins = true;
        MarcaPisCofins(a);
        Recalcula(a);
    };
    Difal = std::make_unique<TDifalItem>(this, tbDifal, std::move(difal));
    TContextoDifalDesoneracaoItem difalIcms;
    difalIcms.item = [this] { return MainTable; };
    difalIcms.notaEntrada = contexto_.notaEntrada;
    difalIcms.itemEmEdicao = [this] { return ItemEmEdicao(); };
    difalIcms.valorUnitario = [this](ui::Component* s) { Valor_Unitario(s); };
    difalIcms.formaCalculoDifal = [this] { return Difal->FormaCalculoDifalItem(); };
    difalIcms.icmsLido = [this] {
        // Returned by value: the desoneration helper sees these codes as they stand at the moment
        // it asks, and cannot change the form's copies.
        return TIcmsLidoItem{V_CodigoSituacaoTributaria, V_CodigoTipoTributacao, V_Diferimento, V_CodigoTipoReducao};
    };
    difalIcms.cbxDifAliquota = cbxDifAliquota;
    difalIcms.CKLIBERABASEDIF = CKLIBERABASEDIF;
    difalIcms.DBEditBASEDIFERENCIAL = DBEditBASEDIFERENCIAL;
    DifalDesoneracao = std::make_unique<TDifalDesoneracaoItem>(std::move(difalIcms));
    TContextoIvaIntermediarioItem iva;
    iva.item = [this] { return MainTable; };
    iva.itemEmEdicao = [this] { return ItemEmEdicao(); };
    iva.formVisivel = [this] { return Visible(); };
    iva.saiRubro = [this] { DBEditRubroExit(DBEditRubro); };
    iva.DBEditRubro = DBEditRubro;
    iva.B_Rubro = B_Rubro;
    iva.dbCheckImprimeObsLivros = dbCheckImprimeObsLivros;
    iva.DBEditCSTOBS = DBEditCSTOBS;
    iva.b_cst_obsicms = b_cst_obsicms;
    iva.DBText20ObsCst = DBText20ObsCst;
    iva.DBEditObsAliq = DBEditObsAliq;
    iva.DBEditObsAliqRed = DBEditObsAliqRed;
    iva.DBEditObsBase = DBEditObsBase;
    iva.DBEditObsValor = DBEditObsValor;
    iva.b_cfop = b_cfop;
    iva.rgTipoIntermediador = rgTipoIntermediador;
    iva.lbIntermediador = lbIntermediador;
    iva.DBIntermediador = DBIntermediador;
    iva.b_Intermediador = b_Intermediador;
    iva.DBTxtIntermediador = DBTxtIntermediador;
    iva.rgViaTransporteIntermediador = rgViaTransporteIntermediador;
    iva.lbValorAdicionalRenovacao = lbValorAdicionalRenovacao;
    iva.DBEValorAdicionalRenovacao = DBEValorAdicionalRenovacao;
    iva.DBEdit66 = DBEdit66;
    iva.B_UF_Desembaracao = B_UF_Desembaracao;
    iva.txtUFDesembaraco = txtUFDesembaraco;
    iva.DBEdtExportador = DBEdtExportador;
    iva.B_exportador = B_exportador;
    iva.txtExportador = txtExportador;
    Intermediario = std::make_unique<TIvaIntermediarioItem>(std::move(iva));
    TContextoRemessaItem remessa;
    remessa.item = [this] { return MainTable; };
    remessa.notaEntrada = contexto_.notaEntrada;
    remessa.itemEmEdicao = [this] { return ItemEmEdicao(); };
    remessa.edtNotaRemessa = edtNotaRemessa;
    remessa.btnNotaRemessa = btnNotaRemessa;
    Remessa = std::make_unique<TRemessaItem>(std::move(remessa));
    TContextoConsultasNotaItem consultas;
    consultas.notaEntrada = contexto_.notaEntrada;
    consultas.item = [this] { return MainTable; };
    consultas.edtDescontos = contexto_.edtDescontos;
    consultas.almoxarifado = DBEdit11;
    consultas.nomeAlmoxarifado = DBText3;
    consultas.situacaoMaterial = [this](std::int64_t material, std::string& situacao) {
        SituacaoMaterial(material, situacao);
    };
    Consultas = std::make_unique<TConsultasNotaItem>(std::move(consultas));
    TContextoAdicaoItem adicoes;
    adicoes.item = [this] { return MainTable; };
    adicoes.itemEmEdicao = [this] { return ItemEmEdicao(); };
    adicoes.gravaItem = [this] { GravaItemAgora(); };
    adicoes.editor = [this] { return F_Adicao; };
    adicoes.Q_Adicao = Q_Adicao;
    adicoes.Upd_Adiciao = Upd_Adiciao;
    adicoes.SpeedButton12 = SpeedButton12;
    adicoes.SpeedButton13 = SpeedButton13;
    adicoes.SpeedButton14 = SpeedButton14;
    Adicoes = std::make_unique<TAdicaoItem>(std::move(adicoes));
    TContextoDadosBemItem bem;
    bem.item = [this] { return MainTable; };
    bem.notaEntrada = contexto_.notaEntrada;
    bem.itemEmEdicao = [this] { return ItemEmEdicao(); };
    // Patrimonio does not exist yet when this lambda is made; it is built further down. The lambda
    // must therefore not be run during construction, only once the form is complete. The same
    // holds for gravaItemPatrimonio below.
    bem.saiCategoria = [this] { Patrimonio->DBEdit22Exit(DBEdit22); };
    bem.DBEdit29 = DBEdit29;
    bem.SpeedButton8 = SpeedButton8;
    bem.DBEdit22 = DBEdit22;
    bem.SpeedButton3 = SpeedButton3;
    bem.DBEdit25 = DBEdit25;
    bem.B_Marca = B_Marca;
    bem.DBEdit24 = DBEdit24;
    bem.SpeedButton4 = SpeedButton4;
    bem.DBEdit23 = DBEdit23;
    bem.SpeedButton7 = SpeedButton7;
    bem.DBEdit28 = DBEdit28;
    bem.SpeedButton5 = SpeedButton5;
    bem.DBEdit33 = DBEdit33;
    bem.SpeedButton6 = SpeedButton6;
    bem.DBEdit35 = DBEdit35;
    bem.lblDescCategoria = lblDescCategoria;
    bem.lblDescMarcaBem = lblDescMarcaBem;
    bem.lblDescModeloBem = lblDescModeloBem;
    bem.lblDescObjetoCustoBem = lblDescObjetoCustoBem;
    bem.lblDescLocalBem = lblDescLocalBem;
    bem.lblDescAgregadoBem = lblDescAgregadoBem;
    DadosBem = std::make_unique<TDadosBemItem>(std::move(bem));
    TContextoPatrimonioGradesItem grades;
    grades.item = [this] { return MainTable; };
    grades.notaEntrada = contexto_.notaEntrada;
    grades.itemEmEdicao = [this] { return ItemEmEdicao(); };
    grades.gravaItem = [this] { GravaItemAgora(); };
    grades.gravaItemPatrimonio = [this] { Patrimonio->GravaItemPatrimonio(true); };
    grades.operacaoPatrimonial = [this] { return vOperacaoControlePatrimonial; };
    grades.Q_SeriePlaca = Q_SeriePlaca;
    grades.UPD_SeriePlaca = UPD_SeriePlaca;
    grades.Q_CiapBem = Q_CiapBem;
    grades.upd_CiapBem = upd_CiapBem;
    grades.Q_Localizacao_Bem = Q_Localizacao_Bem;
    grades.Upd_Localizacao_Bem = Upd_Localizacao_Bem;
    grades.pcPatrimonio = pcPatrimonio;
    grades.tsSeriePlaca = tsSeriePlaca;
    grades.tsCiap = tsCiap;
    grades.tsLocalizacao = tsLocalizacao;
    grades.dbgSeriePlaca = dbgSeriePlaca;
    grades.cxgCiapVALOR = cxgCiapVALOR;
    grades.cxGrid1 = cxGrid1;
    Grades = std::make_unique<TPatrimonioGradesItem>(std::move(grades));
    TContextoPatrimonioItem patrimonio;
    patrimonio.item = [this] { return MainTable; };
    patrimonio.notaEntrada = contexto_.notaEntrada;
    patrimonio.itemEmEdicao = [this] { return ItemEmEdicao(); };
    patrimonio.gravaItem = [this] { GravaItemAgora(); };
    patrimonio.controlePatrimonial = [this] { return controle_patrimonial; };
    patrimonio.operacaoPatrimonial = [this] { return vOperacaoControlePatrimonial; };
    // True when unit price, purchase quantity and unit cost match their remembered values. It
    // reads the old/new pairs that the exits and Valor_Unitario maintain, so its answer depends on
    // when in an exit it is asked.
    patrimonio.valoresDoItemIguais = [this] {
        return valor_unitario_Old == valor_unitario_new && quantidade_Old == quantidade_new &&
               Custo_medio_unit_old == Custo_medio_unit_new;
    };
    // Non-owning pointers: Grades and Consultas are owned by this form and must already be built
    // here.
    patrimonio.grades = Grades.get();
    patrimonio.consultas = Consultas.get();
    patrimonio.DBEdit21 = DBEdit21;
    patrimonio.DBEdit22 = DBEdit22;
    patrimonio.DBEdit24 = DBEdit24;
    patrimonio.DBEdit25 = DBEdit25;
    patrimonio.DBEdit27 = DBEdit27;
    patrimonio.DBEdit31 = DBEdit31;
    patrimonio.DBEdit34 = DBEdit34;
    patrimonio.lblDescCategoria = lblDescCategoria;
    patrimonio.TabSheet4 = TabSheet4;
    patrimonio.cbGerarCIAP = cbGerarCIAP;
    patrimonio.lbValorCredito = lbValorCredito;
    patrimonio.DBValorCredito = DBValorCredito;
    patrimonio.bGerarParcelas = bGerarParcelas;
    patrimonio.lblNumeroParcela = lblNumeroParcela;
    patrimonio.cbNumeroParcela = cbNumeroParcela;
    patrimonio.lblValorParcela = lblValorParcela;
    patrimonio.edtValorParcela = edtValorParcela;
    patrimonio.lblValorOriginalCiap = lblValorOriginalCiap;
    patrimonio.dbeValorOriginalCiap = dbeValorOriginalCiap;
    patrimonio.cxgCiap = cxgCiap;
    patrimonio.cxgCiapVALOR = cxgCiapVALOR;
    patrimonio.Q_CiapBem = Q_CiapBem;
    Patrimonio = std::make_unique<TPatrimonioItem>(std::move(patrimonio));
    TContextoDistribuicaoItem distribuicao;
    distribuicao.item = [this] { return MainTable; };
    distribuicao.notaEntrada = contexto_.notaEntrada;
    distribuicao.gravaItem = [this] { GravaItemAgora(); };
    distribuicao.validaAlmoxarifado = contexto_.ValidaAlmoxarifado;
    distribuicao.editor = [this] { return F_Objeto_Custo; };
    distribuicao.consultas = Consultas.get();
    // The helper gets the address of the member, so both sides share one remembered cost: whatever
    // FormShow or an exit stores here is what the distribution sees.
    distribuicao.valorUnitarioAntigo = &ValorUnitarioAntigo;
    distribuicao.Q_Objeto_Custo_Empenho = Q_Objeto_Custo_Empenho;
    distribuicao.UPD_Objeto_Custo_Empenho = UPD_Objeto_Custo_Empenho;
    distribuicao.Q_Total_Custo = Q_Total_Custo;
    distribuicao.DBEdit1 = DBEdit1;
    distribuicao.b_fornecedor = b_fornecedor;
    distribuicao.cbTipoAplicacao = cbTipoAplicacao;
    distribuicao.b_add_obj_custo_empenho = b_add_obj_custo_empenho;
    distribuicao.b_modify_obj_custo_empenho = b_modify_obj_custo_empenho;
    distribuicao.b_exc_obj_custo_empenho = b_exc_obj_custo_empenho;
    distribuicao.DBGridDistribuicao = DBGridDistribuicao;
    distribuicao.Edit2 = Edit2;
    distribuicao.lblTabelaRateio = lblTabelaRateio;
    distribuicao.SpeedButton1 = SpeedButton1;
    Distribuicao = std::make_unique<TDistribuicaoItem>(std::move(distribuicao));
    // Liga points every data control on the form at the item. Anything meant for another source
    // has to be set after this call or it would be overwritten.
    Liga();
    TContextoLoteValidadeItem lotes;
    lotes.item = [this] { return MainTable; };
    lotes.notaEntrada = contexto_.notaEntrada;
    lotes.itemEmEdicao = [this] { return ItemEmEdicao(); };
    lotes.gravaItem = [this] { GravaItemAgora(); };
    lotes.clickAdiciona = &ClickAdiciona;
    Lotes = std::make_unique<TLoteValidadeItem>(this, TabLoteValidade, std::move(lotes));
    // These two texts show the distribution's totals, not the item, so they are rebound after Liga
    // has given them the item's source.
    DBTxtDistribuido->SetDataSource(DS_Total_Custo);
    DBTxtADistribuir->SetDataSource(DS_Total_Custo);
    FormCreate(this);
}

TF_Nota_Entrada_Detalhe_Item_Novo::~TF_Nota_Entrada_Detalhe_Item_Novo() {
    // The rules dialog is this form's; the XML imports find it through the global while it lives.
    if (F_Nota_Entrada_Detalhe_Item_RegrasImposto && F_Nota_Entrada_Detalhe_Item_RegrasImposto->Owner() == this)
        F_Nota_Entrada_Detalhe_Item_RegrasImposto = nullptr;
    if (F_Nota_Entrada_Detalhe_Item_Novo == this) F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
}

TF_Nota_Entrada_Detalhe_Item_Novo* TF_Nota_Entrada_Detalhe_Item_Novo::Exemplo(ui::Component* AOwner) {
    // WHERE 1 = 0 returns the column layout without rows, which is enough to bind the controls
    // without touching an invoice. The constant columns add the names the form reads but the
    // tables' N.* and I.* are not relied on to supply.
    db::Query* nota = NovaQuery(AOwner, "Q_Nota_Entrada",
                                {"SELECT N.*, 'MS' UF_EMPRESA, 'SP' UF_CLIENTE_FORNECEDOR, 0 ENQUADRAMENTO, ",
                                 "0 NATUREZA_ESTABELECIMENTO, '' NOME_CATEGORIA, '' RAZAO_SOCIAL_FORNECEDOR, 1058 CODIGO_PAIS",
                                 "FROM KORVA_MAT.NOTA_ENTRADA N WHERE 1 = 0"});
    nota->Open();
    db::Query* item = NovaQuery(AOwner, "Q_Item_Entrada",
                                {"SELECT I.*, '' NOME_MATERIAL, '' NOME_ALMOXARIFADO, '' DESC_UNIDADE_ENTRADA, ",
                                 "'' DESCRICAO_NATUREZA_OPERACAO FROM KORVA_MAT.ITEM_ENTRADA I WHERE 1 = 0"});
    item->Open();
    TContextoNotaEntradaItem c;
    c.notaEntrada = nota;
    c.dsNotaEntrada = NovaFonte(AOwner, "DS_Nota_Entrada", nota);
    c.dsItemEntrada = NovaFonte(AOwner, "DS_Item_Entrada", item);
    auto* f = new TF_Nota_Entrada_Detalhe_Item_Novo(AOwner, c);
    // Set by hand after construction, which is why the helpers look MainTable up at each call.
    f->MainTable = item;
    return f;
}

// Goes through every component the form owns and binds it by its type. A data control added later
// to the form is picked up without further code, as long as its type is in this chain.
void TF_Nota_Entrada_Detalhe_Item_Novo::Liga() {
    for (int i = 0; i < ComponentCount(); ++i) {
        ui::Component* c = Components(i);
        if (auto* e = dynamic_cast<ui::DBEdit*>(c)) e->SetDataSource(contexto_.dsItemEntrada);
        else if (auto* t = dynamic_cast<ui::DBText*>(c)) t->SetDataSource(contexto_.dsItemEntrada);
        else if (auto* m = dynamic_cast<ui::DBMemo*>(c)) m->SetDataSource(contexto_.dsItemEntrada);
        else if (auto* b = dynamic_cast<ui::DBCheckBox*>(c)) b->SetDataSource(contexto_.dsItemEntrada);
        else if (auto* l = dynamic_cast<ui::DBLookupComboBox*>(c)) l->SetDataSource(contexto_.dsItemEntrada);
        else if (auto* r = dynamic_cast<ui::DBRadioGroup*>(c)) r->SetDataSource(contexto_.dsItemEntrada);
    }
}

// Most handlers start with this test, since setting a field outside edit or insert fails. A new
// row counts as being edited.
bool TF_Nota_Entrada_Detalhe_Item_Novo::ItemEmEdicao() const {
    return MainTable && MainTable->Active() &&
           (MainTable->State() == db::DataSetState::Edit || MainTable->State() == db::DataSetState::Insert);
}
// Saves the item in the middle of editing, for features that need the stored row. The invoice's
// before-post step is called directly, with the dataset's own BeforePost event detached meanwhile
// so that it does not run during the save. Afterwards the row is put back into edit so the clerk
// can go on.
void TF_Nota_Entrada_Detalhe_Item_Novo::GravaItemAgora() {
    db::DataSet::NotifyEvent antes = MainTable->BeforePost;
    MainTable->BeforePost = nullptr;
    // The restoring is done in a destructor so that a failed save also gets its event back. A row
    // left in browse state is reopened for editing; a row still in edit or insert is not touched.
    struct Restaura {
        TF_Nota_Entrada_Detalhe_Item_Novo* f;
        db::DataSet::NotifyEvent& antes;
        ~Restaura() {
            f->MainTable->BeforePost = antes;
            if (f->MainTable->Active() && f->MainTable->State() == db::DataSetState::Browse) f->MainTable->Edit();
        }
    } restaura{this, antes};
    if (contexto_.BeforePostItemEntrada) contexto_.BeforePostItemEntrada();
    Grava();
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::ItemNovo() const {
    return MainTable && MainTable->State() == db::DataSetState::Insert;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::FormCreate(ui::Component* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
    OnShow = [this](ui::Component* s) { FormShow(s); };
    OnClose = [this](ui::Component* s, ui::TCloseAction& a) { FormClose(s, a); };
    // Together with exibida_ in FormShow this tells a first showing from a second FormShow on a
    // window that is already on the screen.
    OnHide = [this](ui::Component*) { exibida_ = false; };
    B_Grava->OnClick = [this](ui::Component* s) { B_GravaClick(s); };
    // The rules dialog: this form owns it and frees it with itself; the global lets the
    // XML-import windows show the same one.
    F_Nota_Entrada_Detalhe_Item_RegrasImposto = new TF_Nota_Entrada_Detalhe_Item_RegrasImposto(this);
    // The editor of additions and the distribution editor below are created once and owned by this
    // form; the helpers reach them through their `editor` callbacks.
    F_Adicao = new TF_NotaEntradaDetalheItemAdicao_Novo(this);
    TContextoObjetoCustoItem partes;
    partes.notaEntrada = contexto_.notaEntrada;
    partes.item = [this] { return MainTable; };
    partes.totalCusto = Q_Total_Custo;
    partes.abreTotalCusto = [this] { Distribuicao->AbreTotalCusto(); };
    // Shares the address of ValorAntigo, so the editor and this form work on the same remembered
    // amount; FormShow sets it to 0.
    partes.valorAntigo = &ValorAntigo;
    partes.materialCombustivel = [this] { return Distribuicao->MaterialFamiliaCombustivel(); };
    partes.ordensServicoIndustrial = [this](std::int64_t ordem) {
        return Distribuicao->OrdensServicoIndustrial(ordem);
    };
    partes.aplicacaoDireta = [this] { return cbTipoAplicacao->Checked(); };
    F_Objeto_Custo = new TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo(this, std::move(partes));
    // The grid's menu (the base form's) clicks the tab's buttons.
    DBGridDistribuicao->SetPopupMenu(PopupMenu2);
    Adiciona1->OnClick = [this](ui::Component*) {
        Distribuicao->b_add_obj_custo_empenhoClick(b_add_obj_custo_empenho);
    };
    Modifica1->OnClick = [this](ui::Component*) {
        Distribuicao->b_modify_obj_custo_empenhoClick(b_modify_obj_custo_empenho);
    };
    Exclui1->OnClick = [this](ui::Component*) { Distribuicao->b_exc_obj_custo_empenhoClick(b_exc_obj_custo_empenho); };
    cxGrid1DBTableView1CODIGO_OBJETO_CUSTO->OnButtonClick = [this](ui::GridColumn* c) {
        Grades->cxGrid1DBTableView1CODIGO_OBJETO_CUSTOPropertiesButtonClick(c);
    };
    cxGrid1DBTableView1CODIGO_OBJETO_CUSTO->OnValidate = [this](ui::GridColumn* c, std::string& v, std::string& e,
                                                                bool& f) {
        Grades->cxGrid1DBTableView1CODIGO_OBJETO_CUSTOPropertiesValidate(c, v, e, f);
    };
}

// ---------------------------------------------------------------------------------------
// Set-up on show

void TF_Nota_Entrada_Detalhe_Item_Novo::TiraFotografia() {
    // Both halves of each pair start equal, so leaving an untouched edit finds no difference. With
    // a stored price of 10, both hold 10 and DBEdit3Exit neither drops releases nor marks a
    // change.
    valor_total_Old = valor_total_New = NumItem(Item("VALOR_MERCADORIA"));
    valor_frete_Old = valor_frete_New = NumItem(Item("VALOR_FRETE"));
    quantidade_Old = quantidade_new = qtd_compra_old = NumItem(Item("QUANTIDADE_CONVERSAO"));
    qtd_estoque_old = NumItem(Item("QUANTIDADE_UND"));
    valor_unitario_Old = valor_unitario_new = NumItem(Item("VALOR_UNITARIO_ITEM"));
    valor_ipi_Old = valor_ipi_New = NumItem(Item("VALOR_IPI"));
    desconto_Old = desconto_New = NumItem(Item("PERCENTUAL_DESCONTO_ITEM"));
    valorDescontoOld = valorDescontoNew = NumItem(Item("VALOR_DESCONTO_ITEM"));
    qtde_caixas_Old = qtde_caixas_New = NumItem(Item("QUANTIDADE_CAIXA"));
    base_Old = base_New = NumItem(Item("BASE_CALCULO_ICMS"));
    aliq_Old = aliq_New = NumItem(Item("ICMS"));
    aliq_red_Old = aliq_red_New = NumItem(Item("REDUCAO_ICMS"));
    aliq_IPI_Old = aliq_IPI_New = NumItem(Item("IPI"));
    // Three members take the stored unit cost: the pair that the asset check compares, and
    // ValorUnitarioAntigo, which the distribution helper reads through its pointer.
    Custo_medio_unit_old = Custo_medio_unit_new = ValorUnitarioAntigo = NumItem(Item("VALOR_UNITARIO"));
    sit_trib_Old = sit_trib_New = Item("CODIGO_SITUACAO_TRIBUTARIA")->AsString();
    sit_trib_pis_cofins_old = sit_trib_pis_cofins_new = Item("SITUACAO_TRIBUTARIA_PIS")->AsString();
    sitTribIPIOld = sitTribIPINew = Item("SITUACAO_TRIBUTARIA_IPI")->AsString();
    Patrimonio->valorBaseCiapOld = Patrimonio->valorBaseCiapNew = NumItem(Item("VALOR_BASE_CIAP_BEM"));
    Patrimonio->codBemNew =
        Item("CODIGO_BEM_INICIAL")->IsNull() ? std::string() : Item("CODIGO_BEM_INICIAL")->AsString();
    // The tag marks the CIAP box while the form is loaded with stored values; the same step
    // empties or fills codBemNew from the row.
    cbGerarCIAP->SetTag(1);
}

// Sets up the whole window for the current row. Steps depend on earlier ones: the category query
// is read by the page and asset steps, the snapshots precede the recalculations, page visibility
// is settled before AjustaForm picks the height, and the closing of a finished invoice comes after
// the steps that open controls.
void TF_Nota_Entrada_Detalhe_Item_Novo::FormShow(ui::Component* Sender) {
    // 1-2. Nothing recomputes while the screen is set up.
    const bool jaExibida = exibida_ && Showing();
    // jaExibida was taken first, so it is true only when FormShow is run again on a visible
    // window, the case of a new item started from inside it.
    exibida_ = true;
    ValorUnitarioAntigo = NumItem(Item("VALOR_UNITARIO"));
    Q_FormatoICMSSTRetido->Close();
    Q_FormatoICMSSTRetido->Open();
    // verifica_situacao returns at once while this is false. Without it, exits or clicks set off
    // during set-up could recalculate with half-loaded snapshots. It is set again after the tax
    // situation has been read.
    executaVerificaSituacao = false;
    vCalculaQtdeEstoque = true;
    const std::string situacao = Nota("SITUACAO")->AsString();
    // With any of these four letters neither branch below runs, so the panels are neither opened
    // nor put into the import layout here.
    const bool fechada = situacao == "C" || situacao == "F" || situacao == "O" || situacao == "R";
    // 4-5. An invoice read from the supplier's XML keeps its values but the unit, boxes and IPI.
    if (NumItem(Nota("IMPORTADA")) == 1 && !fechada) {
        HabilitaControles(pnlCodigo, false);
        HabilitaControles(pnlValores, false);
        for (ui::WinControl* c : {static_cast<ui::WinControl*>(DBLookupComboBox1), static_cast<ui::WinControl*>(DBEdit19),
                                  static_cast<ui::WinControl*>(DBEdit15)})
            c->SetEnabled(true);
        DBEdit19->SetReadOnly(false);
        DBEdit15->SetReadOnly(false);
    } else if (!fechada) {
        for (ui::WinControl* c : {static_cast<ui::WinControl*>(Panel1), static_cast<ui::WinControl*>(PageControl1),
                                  static_cast<ui::WinControl*>(pnlCodigo), static_cast<ui::WinControl*>(pnlValores)})
            HabilitaControles(c, true);
        DBLCBFormatoICMSST->SetEnabled(true);
        // The books' remark box sits in the tax group, outside those panels; it opens with them
        // (an item begun by "&Novo" has it locked again below).
        dbCheckImprimeObsLivros->SetEnabled(true);
    }
    // 7. The country layout: Paraguay's companies see only the IVA page.
    const bool iva = ConfiguracaoItem("codigo_pais_empresa") == 5860;
    // Brazilian tax boxes and pages and the IVA page exclude each other: with the setting at 5860
    // only TabIVA remains visible, with another value TabIVA is hidden.
    for (ui::Control* c : {static_cast<ui::Control*>(cbIcms), static_cast<ui::Control*>(cbIpi),
                           static_cast<ui::Control*>(cbPis), static_cast<ui::Control*>(cbCofins),
                           static_cast<ui::Control*>(CBICMSST), static_cast<ui::Control*>(cbxDifAliquota)})
        c->SetVisible(!iva);
    for (ui::TabSheet* t : {TabSheet10, TSICMSST, TabSheet12, TabSheet13, TabSheet14}) t->SetTabVisible(!iva);
    TabIVA->SetTabVisible(iva);
    // 9-11. The snapshots the exits compare against.
    TiraFotografia();
    // An item without a situation gets -1 instead of 0, because HabilitaICMSDestacado accepts
    // types from 0 upward. The highlighted ICMS thus stays closed until a situation is chosen.
    V_CodigoTipoTributacao = core::Trim(Item("CODIGO_SITUACAO_TRIBUTARIA")->AsString()).empty()
                                 ? -1
                                 : static_cast<int>(Item("CODIGO_TIPO_TRIBUTACAO")->AsInteger());
    HabilitaICMSDestacado(V_CodigoTipoTributacao);
    executaVerificaSituacao = true;
    // 12.
    Q_Categoria->Close();
    // The category decides on distribution, boxes, import pages, asset control and special
    // regimes. It must be open before those steps; they test IsEmpty, so an invoice without a
    // category gets the plain layout.
    ParamNumeroItem(Q_Categoria, "sequencial_categoria_entrada", NumItem(Nota("SEQUENCIAL_CATEGORIA_ENTRADA")));
    Q_Categoria->Open();
    // 13. The books' remark open as the item's box says (nothing written on opening).
    Intermediario->MostraObsLivros();
    DadosBem->MostraDadosBem();
    Cfop_Old = CFOP_new = Item("CODIGO_NATUREZA_OPERACAO")->AsString();
    plano_contas_unificado = static_cast<int>(ConfiguracaoItem("plano_contas_unificado"));
    // 16-17. A new item chooses its material and warehouse.
    if (ItemNovo()) cbTipoAplicacao->SetEnabled(true);
    DBEdit1->SetEnabled(true);
    if (!contexto_.solicitaBoletimOcorrencia || contexto_.solicitaBoletimOcorrencia() == 0) {
        // The warehouse can be changed only while the item is new. If the invoice works with
        // occurrence bulletins, this step leaves the edit and its button as they are.
        LiberaEdicao(DBEdit11, ItemNovo());
        b_almoxarifado->SetEnabled(ItemNovo());
    }
    // 18. An invoice that does not move stock has no quantities or prices of its own (its
    // purchase orders and occurrence bulletins are not kept here yet, so none counts).
    const bool semEstoque = contexto_.Estoque && contexto_.Estoque() == 0;
    for (ui::DBEdit* e : {DBEdit19, DBEdit13, DBEdit3, DBEdit12, DBEdit17}) LiberaEdicao(e, !semEstoque);
    if (semEstoque && ItemEmEdicao())
        for (const char* f : {"QUANTIDADE_CAIXA", "QUANTIDADE_CONVERSAO", "QUANTIDADE_UND", "VALOR_UNITARIO_ITEM",
                              "PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM"})
            Item(f)->SetAsFloat(0);
    // 19. The material, and where the cursor starts.
    const bool grade = ConfiguracaoItem("compra_grade") == 1;
    // With grid purchasing switched on, a stored item keeps its material: both the edit and the
    // search are closed. Otherwise the edit opens and the button follows the field's read-only
    // state for stored items.
    if (grade && !ItemNovo()) {
        LiberaEdicao(DBEdit1, false);
        b_fornecedor->SetEnabled(false);
    } else {
        LiberaEdicao(DBEdit1, true);
        b_fornecedor->SetEnabled(ItemNovo() || !Item("CODIGO_MATERIAL")->ReadOnly());
    }
    // 20. A new item begun by "&Novo" in the window on the screen starts without the books'
    // remark.
    if (ItemNovo() && jaExibida) {
        Intermediario->HabilitaObsLivrosICMS(false);
        dbCheckImprimeObsLivros->SetEnabled(false);
    }
    // 21.
    FirstTabField = DBEdit1->Enabled() ? static_cast<ui::Control*>(DBEdit1)
                    : DBEdit11->Enabled() ? static_cast<ui::Control*>(DBEdit11)
                                          : static_cast<ui::Control*>(DBEdit13);
    // The base class's show runs only after FirstTabField has been chosen among the edits that are
    // still enabled, so the start field is known when it runs.
    TF_DetailGrid2::FormShow(Sender);
    // 22-24.
    if (ItemEmEdicao() && Item("UTILIZACAO")->AsString().empty()) Item("UTILIZACAO")->SetAsString("C");
    ReabreUnidade();
    // Quantity and unit are remembered after the unit list was read again, with the quantity
    // rounded to 4 places.
    Qtde_Old = Redonda(4, NumItem(Item("QUANTIDADE_CONVERSAO")));
    UNIDADE_MEDIDA_OLD = Item("CODIGO_UNIDADE_MEDIDA")->AsString();
    ValorAntigo = 0;
    Novo = false;
    // 27. The distribution page, for categories that distribute and direct applications.
    const bool distribui =
        (!Q_Categoria->IsEmpty() && NumItem(Q_Categoria->FieldByName("objeto_custo_item_nota_entrada")) != 0) ||
        cbTipoAplicacao->Checked();
    // Decides more than the page itself: further down, the active page and the opening of the
    // distribution depend on this visibility, and AjustaForm uses it for the height.
    TabSheet2->SetTabVisible(distribui);
    // 28. The batches of a batch-controlled item of an invoice that moves them.
    TabLoteValidade->SetTabVisible(Item("UTILIZA_LOTE_VALIDADE")->AsString() == "S" &&
                                   NumItem(Nota("TRANSFERENCIA")) == 0 && situacao != "C" && situacao != "R" &&
                                   situacao != "O");
    // The total is read for every item, the batch rows only when the page can be seen.
    Lotes->ReabreTotalLote();
    if (TabLoteValidade->TabVisible()) Lotes->AbreLotes();
    ClickAdiciona = false;
    // 30. Boxes or pieces, where the category counts them.
    const bool caixas = !Q_Categoria->IsEmpty() && NumItem(Q_Categoria->FieldByName("utiliza_quantidade_caixa")) == 1;
    Label23->SetVisible(caixas);
    DBEdit19->SetVisible(caixas);
    // 33.
    pnlNotaSaida->SetVisible(contexto_.realizaApontamentoRetornoNotaRemessa &&
                             contexto_.realizaApontamentoRetornoNotaRemessa() == 1);
    VerificaAplicacaoDireta();
    // 34. Taxes are typed for Brazil and Paraguay.
    GroupBox1->SetVisible(PaisBrasilItem(compras::ChaveDoCampo(Nota("CODIGO_PAIS"))) || iva);
    controle_patrimonial = Q_Categoria->IsEmpty() ? 0 : static_cast<int>(NumItem(Q_Categoria->FieldByName("controle_patrimonial")));
    // Only the first letter is kept, and only for categories with asset control; the asset helpers
    // read it through their callbacks. An empty value stays empty, since substr(0, 1) of an empty
    // string is allowed.
    vOperacaoControlePatrimonial =
        controle_patrimonial == 1 ? Q_Categoria->FieldByName("operacao_controle_patrimonial")->AsString().substr(0, 1) : "";
    TabSheet1->SetTabVisible(controle_patrimonial == 1);
    TabSheet4->SetTabVisible(NumItem(Item("CALCULAR_DEPRECIACAO")) == 1);
    // The depreciation page is shown first if the item has one, otherwise the serial and plate
    // page.
    pcPatrimonio->SetActivePage(TabSheet4->TabVisible() ? TabSheet4 : tsSeriePlaca);
    if (TabSheet2->TabVisible()) PageControl1->SetActivePage(TabSheet2);
    if (TabSheet2->TabVisible()) Distribuicao->AbreDistribuicao();
    PageControl4->SetActivePage(iva ? TabIVA : TabSheet10);
    // Both import pages hang on one category flag, and the additions are read only when their page
    // is visible.
    TS_Importacao->SetTabVisible(!Q_Categoria->IsEmpty() && NumItem(Q_Categoria->FieldByName("importacao")) == 1);
    TS_Adicao->SetTabVisible(TS_Importacao->TabVisible());
    if (TS_Adicao->TabVisible()) Adicoes->AbreAdicoes();
    // 39. A closed invoice's items are only looked at.
    const bool consulta = situacao == "F" || situacao == "O";
    // Comes after the steps that open controls, so closing wins. Only F and O are closed here,
    // while the test at the top of this method also knows C and R.
    if (consulta) {
        HabilitaControles(Panel1, false);
        HabilitaControles(PageControl1, false);
        DBLCBFormatoICMSST->SetEnabled(false);
    }
    for (ui::SpeedButton* b : {B_Novo, B_Grava}) b->SetEnabled(!consulta);
    for (ui::MenuItem* m : {Novo1, Grava1}) m->SetEnabled(!consulta);
    // 40.
    if (ItemEmEdicao()) {
        // The instalment count comes from the stored rows, not from what the item last held, and
        // is 0 when there are none. It is written only if the row is in edit.
        auto q = NovaQuery(U_Nota_Entrada_Detalhe_Item_Novo_sql::Q_NumeroParcelaCiap);
        ParamNumeroItem(q.get(), "item_entrada", NumItem(Item("SEQUENCIAL_ITEM_ENTRADA")));
        q->Open();
        Item("NUMERO_PARCELA_CIAP_BEM")->SetAsInteger(q->IsEmpty() ? 0 : compras::ChaveDoCampo(q->Fields(0)));
    }
    // Must come after every page has been shown or hidden, because the height depends on them.
    AjustaForm();
    Patrimonio->validaBaseCiap = true;
    // 44. The item's discount is typed only while the header's discount is not.
    const bool descontoItem = !contexto_.descontoItemLiberado || contexto_.descontoItemLiberado();
    // Combined with the current state, this can only close the edits. A discount already locked
    // because the invoice does not move stock is not opened again here.
    LiberaEdicao(DBEdit12, descontoItem && DBEdit12->Enabled());
    LiberaEdicao(DBEdit17, descontoItem && DBEdit17->Enabled());
    // 45.
    old_total_item = new_total_item = ItemNovo() ? 0 : NumItem(Item("VALOR_MERCADORIA"));
    compras::Foca(DBEdit1);
    // 52.
    ConfiguraImpostoEntradaAutomatico();
    // From here on the switchboard is active, so for a row in edit this can already recompute
    // taxes while the window opens. It relies on the snapshots and on the rule mode set in the
    // line before.
    CopiaIcmsDestacado();
    HabilitaDesoneracao();
    Edt_ValorDiferencialAliquota->SetEnabled(false);
    DifalDesoneracao->FormataDifalPrevidencia();
    Intermediario->MostraIntermediador(rgTipoIntermediador->ItemIndex() == 1 || rgTipoIntermediador->ItemIndex() == 2);
    Intermediario->MostraNomesImportacao();
    DBEValorAdicionalRenovacao->SetVisible(rgViaTransporteIntermediador->ItemIndex() == 0);
    lbValorAdicionalRenovacao->SetVisible(rgViaTransporteIntermediador->ItemIndex() == 0);
    // The base of the differential looks editable only when its release box is ticked.
    AparenciaValorLiberado(DBEditBASEDIFERENCIAL, CKLIBERABASEDIF->Checked());
    Difal->HabilitaAbaDifal();
    Retencoes->MostraItem();
    // Done last, when the situation, the rates and the locks above are settled; the percentage is
    // refreshed after the amount.
    DifalDesoneracao->CalculaDiferencialAliquota();
    DifalDesoneracao->AtualizaPercentualDiferencial();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AjustaForm() {
    // With at least one detail page the form is 742 high, without any 515 and the page control is
    // hidden. A form that then lies left of or above the screen's origin is moved back to 0.
    const bool paginas = TabSheet2->TabVisible() || TabLoteValidade->TabVisible() || TabSheet1->TabVisible() ||
                         TS_Importacao->TabVisible() || TS_Adicao->TabVisible();
    SetHeight(paginas ? 742 : 515);
    PageControl1->SetVisible(paginas);
    if (Left() < 0) SetLeft(0);
    if (Top() < 0) SetTop(0);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::ReabreUnidade() {
    // The units depend on the material, so the list is read again after each material change. The
    // combo's key is then set from the row, since a reopened list does not by itself show which
    // unit the item has.
    Q_Unidade->Close();
    ParamNumeroItem(Q_Unidade, "material", NumItem(Item("CODIGO_MATERIAL")));
    Q_Unidade->Open();
    // The combo shows the item's unit from the list just read.
    if (MainTable && MainTable->Active()) DBLookupComboBox1->SetKeyValue(Item("CODIGO_UNIDADE_MEDIDA")->Value());
}

// ---------------------------------------------------------------------------------------
// Saving and closing

void TF_Nota_Entrada_Detalhe_Item_Novo::B_GravaClick(ui::Component* Sender) {
    // Totals and unit cost are refreshed before posting, so the stored row matches the last typed
    // figures. If Grava throws, Close is not reached and the window stays open. Close itself still
    // passes through FormClose and its checks.
    Valor_Total(Sender);
    Valor_Unitario(Sender);
    Grava();
    Close();
}

// Decides whether the window may go. Refusing means setting caNone, which leaves the form open
// with the row untouched. The checks on assets come before the question about saving, so they also
// apply when nothing was changed in the item.
void TF_Nota_Entrada_Detalhe_Item_Novo::FormClose(ui::Component*, ui::TCloseAction& Action) {
    if (!MainTable || !MainTable->Active()) return;
    // 1-2. The CIAP instalments must match before the form goes; the assets then take the
    // cost objects of the item's locations.
    if (!Patrimonio->validaSomaParcelaCIAPBem()) {
        Action = ui::TCloseAction::caNone;
        return;
    }
    // Only stored items have assets to spread, hence the test on the item's key. The quantities
    // per location must be confirmed before the assets take the locations' cost objects.
    if (controle_patrimonial == 1 && TabSheet1->TabVisible() && !Item("SEQUENCIAL_ITEM_ENTRADA")->IsNull()) {
        if (tsLocalizacao->TabVisible() && !Patrimonio->ConfirmaQuantidadeLocalizacoes()) {
            Action = ui::TCloseAction::caNone;
            return;
        }
        Patrimonio->DistribuiBensPorLocalizacao();
    }
    // Nothing pending and no row in edit: the form closes without a question.
    if (!(MainTable->UpdatesPending() || ItemEmEdicao())) return;
    const int r = ui::MessageDlg("Dados alterados. Deseja gravar o registro?", ui::mtConfirmation,
                                 {ui::mbYes, ui::mbNo, ui::mbCancel});
    if (r == ui::mrCancel) {
        Action = ui::TCloseAction::caNone;
        return;
    }
    if (r == ui::mrYes) {
        try {
            Grava();
        } catch (...) {
            // A failed save keeps the window open with the typed data, and the exception still
            // travels on so its message is shown.
            Action = ui::TCloseAction::caNone;
            throw;
        }
        return;
    }
    // No: a category that distributes (or a direct application) must not leave an item whose
    // distribution disagrees with its value.
    if (MainTable->UpdatesPending() || MainTable->State() == db::DataSetState::Edit) {
        const bool distribui =
            (!Q_Categoria->IsEmpty() && NumItem(Q_Categoria->FieldByName("objeto_custo_item_nota_entrada")) == 1) ||
            NumItem(Item("APLICACAO_DIRETA")) == 1;
        // Even when the answer was No, the stored distribution must agree with the item; if the
        // invoice's check refuses, the window stays. Without such a check in the context this step
        // is skipped.
        if (distribui && contexto_.Verifica_RateioItem && !contexto_.Verifica_RateioItem()) {
            Action = ui::TCloseAction::caNone;
            return;
        }
    }
    // First the row being typed is abandoned, then the cached changes. CancelUpdates would
    // otherwise meet a row still in edit.
    if (MainTable->State() != db::DataSetState::Browse) MainTable->Cancel();
    MainTable->CancelUpdates();
}

// ---------------------------------------------------------------------------------------
// Material and warehouse

void TF_Nota_Entrada_Detalhe_Item_Novo::SituacaoMaterial(std::int64_t codigoMaterial, std::string& situacao) {
    // The answer comes back through the reference; an unknown material gives an empty text, which
    // callers comparing with "B" treat as not blocked.
    auto q = NovaQuery(U_Nota_Entrada_Detalhe_Item_Novo_sql::Q_SituacaoMaterial);
    ParamChaveItem(q.get(), "CODIGO_MATERIAL", codigoMaterial);
    q->Open();
    situacao = q->IsEmpty() ? "" : q->Fields(0)->AsString();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::EditKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    // F3 does the same as the search button beside the edit, and only if that button is enabled,
    // so a field locked by the tax rules cannot be filled by way of the keyboard.
    if (Key != kF3) return;
    if (Sender == DBEdit1 && b_fornecedor->Enabled()) b_fornecedorClick(b_fornecedor);
    else if (Sender == DBEdit11 && b_almoxarifado->Enabled()) b_almoxarifadoClick(b_almoxarifado);
    else if (Sender == DBEdit18 && b_cfop->Enabled()) b_cfopClick(b_cfop);
    else if (Sender == DBEdit20 && b_STributaria->Enabled()) b_STributariaClick(b_STributaria);
    else if (Sender == DBEdit38 && SpeedButton11->Enabled()) SpeedButton11Click(SpeedButton11);
    else if (Sender == DBEdit49 && b_base_credito->Enabled()) b_base_creditoClick(b_base_credito);
    else if (Sender == DBEdit50 && b_tipo_credito->Enabled()) b_tipo_creditoClick(b_tipo_credito);
    else if (Sender == DBEdit51 && b_sit_pis_cofins->Enabled()) b_sit_pis_cofinsClick(b_sit_pis_cofins);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit1Exit(ui::Component* Sender) {
    // Leaving the material edit drives most of the form: lookups for a changed material, then the
    // automatic taxes, then page visibility and the DIFAL figures. The lookups run only if the row
    // was changed, while the later steps run on every exit.
    if (!ItemEmEdicao()) return;
    const std::int64_t material = compras::ChaveDoCampo(Item("CODIGO_MATERIAL"));
    if (!Item("CODIGO_MATERIAL")->IsNull() && RegistroAlterado(MainTable)) {
        auto existe = NovaQuery(U_Nota_Entrada_Detalhe_Item_Novo_sql::Q_ExisteMaterial);
        ParamChaveItem(existe.get(), "P_CODIGO_MATERIAL", material);
        existe->Open();
        if (existe->IsEmpty()) {
            ui::MessageDlg("Código Informado não é um material cadastrado!", ui::mtError, {ui::mbOK});
            compras::Foca(DBEdit1);
            // core::Abort leaves the handler by an exception, so none of the steps below see a
            // material that is not registered.
            core::Abort();
        }
        std::string situacao;
        SituacaoMaterial(material, situacao);
        // A blocked material is only announced. The exit goes on and the item may still be entered
        // with it.
        if (situacao == "B")
            ui::MessageDlg("Código informado pertence a um material Bloqueado, verifique!", ui::mtInformation,
                           {ui::mbOK});
        // DadosMaterial comes first because the steps after it use what it writes, such as the
        // material's name in the IVA message and the fiscal classification in the rule search.
        DadosMaterial();
        ParametrosIVA();
        // 4. The purchase unit; a failure leaves the unit as it was.
        try {
            // Failure here must not stop the entry, since the unit is only a proposal the clerk
            // can choose himself. The list is read again afterwards so the combo shows a unit that
            // was proposed.
            UnidadeCompra();
        } catch (const std::exception&) {
        }
        ReabreUnidade();
        AlmoxarifadoPadrao();
        // 7. The company's automatic cost discount.
        if (ItemNovo()) {
            auto q = NovaQuery(U_Nota_Entrada_Detalhe_Item_Novo_sql::Q_DescontoCusto);
            ParamNumeroItem(q.get(), "codigo_empresa", NumItem(Nota("CODIGO_EMPRESA")));
            ParamNumeroItem(q.get(), "codigo_material", material);
            q->Open();
            // New items start with the discount percentage found for company and material. If
            // substituicao_pis_cofins is set for it, the percentage is 0 instead.
            if (!q->IsEmpty() && NumItem(q->FieldByName("desconto_automatico_custo")) == 1)
                Item("PERCENTUAL_DESCONTO_ITEM")
                    ->SetAsFloat(NumItem(q->FieldByName("substituicao_pis_cofins")) != 0
                                     ? 0
                                     : NumItem(q->FieldByName("percentual_desconto_custo")));
        }
        // 8. Batches and services.
        if (NumItem(Nota("TRANSFERENCIA")) == 0) {
            auto q = NovaQuery(U_Nota_Entrada_Detalhe_Item_Novo_sql::Q_LoteAplicacao);
            ParamNumeroItem(q.get(), "CODIGO_MATERIAL", material);
            q->Open();
            const std::string lote = q->FieldByName("UTILIZA_LOTE_VALIDADE")->AsString();
            TabLoteValidade->SetTabVisible(lote == "S");
            Item("UTILIZA_LOTE_VALIDADE")->SetAsString(lote);
            // Material type S is turned into a direct application, and the box is then closed so
            // the clerk cannot undo it. Other types leave the flag as it was.
            if (q->FieldByName("TIPO_MATERIAL")->AsString() == "S") Item("APLICACAO_DIRETA")->SetAsFloat(1);
            cbTipoAplicacao->SetEnabled(NumItem(Item("APLICACAO_DIRETA")) != 1);
        }
    }
    // 2. The automatic entry taxes; a missing rule ends the exit here.
    if (!DBEdit1->Text().empty()) {
        // The mode is settled anew before the rules are applied, because the invoice's category
        // and date decide whether rules are used at all. An empty material edit skips this.
        ConfiguraImpostoEntradaAutomatico();
        // A missing rule was reported: the rest waits for the rule to be registered.
        if (vImpostoEntradaAutomatico && !ImpostosAutomaticos()) return;
    }
    // 3.
    VerificaAplicacaoDireta();
    // The material may have changed which pages are visible, so the height is set again, and a new
    // item is taken straight to its distribution page.
    AjustaForm();
    if (ItemNovo() && TabSheet2->TabVisible()) PageControl1->SetActivePage(TabSheet2);
    // The remembered cost is renewed because the rules may have changed credits and thereby the
    // unit cost.
    ValorUnitarioAntigo = NumItem(Item("VALOR_UNITARIO"));
    // The rules may have brought an out-of-state CFOP: its DIFAL tab with it.
    Difal->HabilitaAbaDifal();
    DifalDesoneracao->CalculaDiferencialAliquota();
    DifalDesoneracao->AtualizaPercentualDiferencial();
    (void)Sender;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DadosMaterial() {
    auto q = NovaQuery(U_Nota_Entrada_Detalhe_Item_Novo_sql::Q_DadosMaterial);
    ParamNumeroItem(q.get(), "CODIGO_MATERIAL", NumItem(Item("CODIGO_MATERIAL")));
    q->Open();
    // With no such material the item's name, units and classification stay as they were.
    if (q->IsEmpty()) return;
    Item("NOME_MATERIAL")->SetAsString(q->FieldByName("NOME")->AsString());
    const std::string unidade = q->FieldByName("CODIGO_UNIDADE_MEDIDA")->AsString();
    Item("UNIDADE_ENTRADA")->SetAsString(unidade);
    // The stock unit is stored as a code; its description is fetched separately and left blank for
    // a unit that is not registered.
    auto d = NovaQuery(U_Nota_Entrada_Detalhe_Item_Novo_sql::Q_DescricaoUnidade);
    ParamTextoItem(d.get(), "UNIDADE", unidade);
    d->Open();
    Item("DESC_UNIDADE_ENTRADA")->SetAsString(d->IsEmpty() ? "" : d->Fields(0)->AsString());
    Item("DESTACA_IPI_BASE_CALCULO_ICMS")->SetAsFloat(NumItem(q->FieldByName("DESTACA_IPI_BASE_CALCULO_ICMS")));
    Item("CODIGO_NCM")->SetAsString(q->FieldByName("CODIGO_NCM")->AsString());
    // A null classification is cleared rather than stored as a number, so "none" does not become
    // classification 0 in the row.
    if (q->FieldByName("ID_CLASSIFICACAO_FISCAL")->IsNull()) Item("ID_CLASSIFICACAO_FISCAL")->Clear();
    else
        Item("ID_CLASSIFICACAO_FISCAL")->SetAsInteger(compras::ChaveDoCampo(q->FieldByName("ID_CLASSIFICACAO_FISCAL")));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::ParametrosIVA() {
    // Applies only to installations whose country setting is 5860. The material's stored IVA
    // parameters replace the typed CFOP, situation and rate.
    if (ConfiguracaoItem("codigo_pais_empresa") != 5860) return;
    auto q = NovaQuery(U_Nota_Entrada_Detalhe_Item_Novo_sql::Q_ParametroIVA);
    ParamNumeroItem(q.get(), "CODIGO_MATERIAL", NumItem(Item("CODIGO_MATERIAL")));
    q->Open();
    const std::initializer_list<ui::Control*> edicoes{DBEdit18,      b_cfop,        DBEditRubro,       B_Rubro,         DBEditInciso,
                                                       DBEditCasilla, DBEditBaseIVA, DBEditAliquotaIVA, DBEditImpostoIVA};
    if (q->IsEmpty()) {
        // Said, not refused: the clerk types the IVA of this item by hand, also after a
        // material with parameters locked the edits on this form.
        for (ui::Control* c : edicoes) c->SetEnabled(true);
        ui::MessageDlg("ATENÇÃO! \rO Produto informado " + Item("CODIGO_MATERIAL")->AsString() + " - " +
                           Item("NOME_MATERIAL")->AsString() + "\r" +
                           " não possui Parametros IVA cadastrado para o mesmo! Por favor, verifique!",
                       ui::mtError, {ui::mbOK});
        compras::Foca(DBEdit1);
        return;
    }
    Item("CODIGO_NATUREZA_OPERACAO")->SetAsInteger(compras::ChaveDoCampo(q->FieldByName("IVA_CODIGO_CFOP")));
    Item("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(q->FieldByName("IVA_RUBRO")->AsString());
    Item("IVA_INCISO")->SetAsString(q->FieldByName("IVA_INCISO")->AsString());
    Item("IVA_CAIXA")->SetAsString(q->FieldByName("IVA_CAIXA")->AsString());
    Item("ICMS")->SetAsFloat(NumItem(q->FieldByName("IVA_ALIQUOTA")));
    // Writing the fields does not run their exits, so both are called: the CFOP's, which checks it
    // and loads its description, then the situation's, which recalculates the tax.
    DBEdit18Exit(DBEdit18);
    DBEditRubroExit(DBEditRubro);
    // Locked only after the exits. DBEditRubroExit also asks whether DBEditInciso can take the
    // focus to decide on a recalculation, and locking first would turn that answer to no.
    for (ui::Control* c : edicoes) c->SetEnabled(false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditRubroExit(ui::Component* Sender) {
    if (!ItemEmEdicao()) return;
    const std::string codigo = Item("CODIGO_SITUACAO_TRIBUTARIA")->AsString();
    // Without a situation there is nothing to describe or calculate: the old description is
    // removed and the exit is aborted.
    if (codigo.empty()) {
        Item("DESCRICAO_SITUACAO_TRIBUTARIA")->Clear();
        core::Abort();
    }
    auto q = NovaQuery(U_Nota_Entrada_Detalhe_Item_Novo_sql::Q_DescricaoSituacao);
    ParamTextoItem(q.get(), "CODIGO_SITUACAO_TRIBUTARIA", codigo);
    q->Open();
    if (q->IsEmpty()) Item("DESCRICAO_SITUACAO_TRIBUTARIA")->Clear();
    else Item("DESCRICAO_SITUACAO_TRIBUTARIA")->SetAsString(q->Fields(0)->AsString());
    sit_trib_New = codigo;
    // A new situation (or one still being typed) takes its base and tax again.
    const bool recalcula = sit_trib_New != sit_trib_Old || DBEditInciso->CanFocus();
    // Only the two ICMS flags, base and value, are requested, and just when `recalcula` holds. The
    // other taxes keep their figures, but the locks and credits that follow from the situation are
    // refreshed in any case.
    verifica_situacao(codigo, Item("SITUACAO_TRIBUTARIA_IPI")->AsString(), Item("SITUACAO_TRIBUTARIA_PIS")->AsString(),
                      false, recalcula, recalcula, false, false, false, false, false, false, false, false);
    // The cost comes after the tax step, since that step may change the credits that lower it.
    Valor_Unitario(Sender);
    sit_trib_Old = sit_trib_New;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditBaseIVAExit(ui::Component*) {
    if (!ItemEmEdicao()) return;
    base_New = compras::NumeroDoCampo(Item("BASE_CALCULO_ICMS"));
    // A base typed by hand brings a new tax value, but the base itself is not requested again, and
    // the item is marked as altered by hand. An unchanged base only refreshes the locks.
    if (base_New != base_Old) {
        Atualiza a;
        a.valor = true;
        Recalcula(a);
        Item("TRIBUTACAO_ALTERADA_MANUAL")->SetAsFloat(1);
    } else {
        Recalcula({});
    }
    base_Old = base_New;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditAliquotaIVAExit(ui::Component* Sender) {
    if (!ItemEmEdicao()) return;
    Valor_Unitario(Sender);
    aliq_New = compras::NumeroDoCampo(Item("ICMS"));
    Atualiza a;
    // A new rate recalculates both base and value; an unchanged one requests neither.
    a.valor = a.base = aliq_New != aliq_Old;
    Recalcula(a);
    aliq_Old = aliq_New;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditImpostoIVAExit(ui::Component*) {
    if (!ItemEmEdicao()) return;
    valor_icms_new = compras::NumeroDoCampo(Item("VALOR_ICMS_NFE"));
    // The tax typed by the clerk is final here: nothing is derived from it, the item is only
    // marked as altered by hand.
    if (valor_icms_new != valor_icms_old) Item("TRIBUTACAO_ALTERADA_MANUAL")->SetAsFloat(1);
    valor_icms_old = valor_icms_new;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit20KeyPress(ui::Component*, ui::Char& Key) {
    // Lets digits and backspace (8) through; setting the key to 0 swallows everything else.
    if ((Key < '0' || Key > '9') && Key != 8) Key = 0;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::PageControl1Change(ui::Component*) {
    // 1. The batches, shares and assets hang on the stored item.
    if (ItemNovo()) {
        // A new item is posted on the first change of page, because batches and shares need its
        // stored key. The helper is then told that the item now exists.
        GravaItemAgora();
        Lotes->ItemGravado();
    }
    // 2. The batch page reads the item's batches.
    if (PageControl1->ActivePage() == TabLoteValidade) Lotes->PaginaMostrada();
}

double TF_Nota_Entrada_Detalhe_Item_Novo::TotalLotes(std::int64_t sequencialItem) {
    return Lotes->TotalDoItem(sequencialItem);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::UnidadeCompra() {
    auto q = NovaQuery(U_Nota_Entrada_Detalhe_Item_Novo_sql::Q_UnidadeCompra);
    ParamNumeroItem(q.get(), "SEQUENCIAL_NOTA_ENTRADA", NumItem(Nota("SEQUENCIAL_NOTA_ENTRADA")));
    ParamNumeroItem(q.get(), "CODIGO_MATERIAL", NumItem(Item("CODIGO_MATERIAL")));
    q->Open();
    // Only an empty unit is filled, so a unit chosen by the clerk is kept. The query is given the
    // invoice and the material; no row or a null unit proposes nothing.
    if (Item("CODIGO_UNIDADE_MEDIDA")->IsNull() && !q->IsEmpty() && !q->Fields(0)->IsNull())
        Item("CODIGO_UNIDADE_MEDIDA")->SetAsString(q->Fields(0)->AsString());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AlmoxarifadoPadrao() {
    const double material = NumItem(Item("CODIGO_MATERIAL"));
    // Stored items keep their warehouse. For a new one the material's own warehouse in the
    // invoice's company is tried first, then one from its stock; if neither exists, the exit is
    // aborted with a message.
    if (!ItemNovo() || material <= 0) return;
    const std::int64_t empresa = compras::ChaveDoCampo(Nota("CODIGO_EMPRESA"));
    auto q = NovaQuery(U_Nota_Entrada_Detalhe_Item_Novo_sql::Q_AlmoxarifadoMaterial);
    ParamNumeroItem(q.get(), "CODIGO_MATERIAL", material);
    ParamChaveItem(q.get(), "codigo_empresa", empresa);
    q->Open();
    std::int64_t almoxarifado = -1;
    if (!q->IsEmpty()) {
        almoxarifado = compras::ChaveDoCampo(q->Fields(0));
    } else {
        auto e = NovaQuery(U_Nota_Entrada_Detalhe_Item_Novo_sql::Q_AlmoxarifadoEstoque);
        ParamNumeroItem(e.get(), "CODIGO_MATERIAL", material);
        ParamNumeroItem(e.get(), "codigo_empresa", empresa);
        e->Open();
        if (e->IsEmpty() || e->Fields(0)->IsNull()) {
            ui::MessageDlg("Este material não possui almoxarifado !", ui::mtError, {ui::mbOK});
            compras::Foca(DBEdit1);
            core::Abort();
        }
        almoxarifado = compras::ChaveDoCampo(e->Fields(0));
    }
    // A -1 from the first query means there is nothing to propose, and the field stays as it is.
    if (almoxarifado == -1) return;
    Item("CODIGO_ALMOXARIFADO")->SetAsInteger(almoxarifado);
    // The exit checks the proposed warehouse and fills in its name, as it would for a typed one.
    DBEdit11Exit(DBEdit11);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edit1Exit(ui::Component*) {
    const std::string codigo = Edit1->Text();
    // Looks the material up by the supplier's own code. It works only together with the invoice's
    // supplier, since the query takes both.
    if (codigo.empty() || !ItemEmEdicao()) return;
    auto q = NovaQuery(U_Nota_Entrada_Detalhe_Item_Novo_sql::Q_MaterialFornecedor);
    ParamNumeroItem(q.get(), "CODIGO_FORNECEDOR", NumItem(Nota("CODIGO_FORNECEDOR")));
    ParamTextoItem(q.get(), "CODIGO_MATERIAL_FORNECEDOR", codigo);
    q->Open();
    if (!q->IsEmpty()) {
        // If the material may not be changed, the item keeps it and only the supplier's code is
        // recorded.
        if (!Item("CODIGO_MATERIAL")->ReadOnly()) {
            Item("NOME_MATERIAL")->SetAsString(q->FieldByName("NOME")->AsString());
            Item("CODIGO_MATERIAL")->SetAsInteger(compras::ChaveDoCampo(q->FieldByName("CODIGO_MATERIAL")));
        }
        Item("CODIGO_MATERIAL_FORNECEDOR")->SetAsString(codigo);
        // The cursor goes to the boxes if the category counts them, otherwise straight to the
        // quantity.
        compras::Foca(DBEdit19->Visible() ? DBEdit19 : DBEdit13);
    } else {
        // An unknown supplier code is reported but does not end the exit; the steps below then run
        // for the material the item already has.
        ui::MessageDlg("Código Material Fornecedor não Cadastrado !", ui::mtError, {ui::mbOK});
        compras::Foca(DBEdit1);
    }
    try {
        // Units and their descriptions are conveniences here: a failing lookup is ignored, and
        // fields not yet written keep their values.
        const Variant unidade =
            BuscaValor("KORVA_MAT.Material", "Codigo_Unidade_Medida", "Codigo_Material", NumItem(Item("CODIGO_MATERIAL")));
        Item("UNIDADE_ENTRADA")->SetAsString(unidade.IsNull() ? "" : unidade.AsString());
        const Variant descricao = BuscaValor("KORVA_MAT.UNIDADE_MEDIDA", "DESCRICAO", "UNIDADE", unidade);
        Item("DESC_UNIDADE_ENTRADA")->SetAsString(descricao.IsNull() ? "" : descricao.AsString());
        Item("CODIGO_MATERIAL_FORNECEDOR")->SetAsString(codigo);
    } catch (const std::exception&) {
    }
    try {
        UnidadeCompra();
    } catch (const std::exception&) {
    }
    ReabreUnidade();
    const double material = NumItem(Item("CODIGO_MATERIAL"));
    if (ItemNovo() && material > 0) {
        auto a = NovaQuery(U_Nota_Entrada_Detalhe_Item_Novo_sql::Q_AlmoxarifadoPadrao);
        ParamNumeroItem(a.get(), "CODIGO_MATERIAL", material);
        a->Open();
        if (a->IsEmpty()) {
            ui::MessageDlg("Este material não possui almoxarifado !", ui::mtError, {ui::mbOK});
            core::Abort();
        }
        // A null result is passed on as a cleared field, not as warehouse 0.
        if (a->Fields(0)->IsNull()) Item("CODIGO_ALMOXARIFADO")->Clear();
        else Item("CODIGO_ALMOXARIFADO")->SetAsInteger(compras::ChaveDoCampo(a->Fields(0)));
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::VerificaAplicacaoDireta() {
    // Checks the direct-application box against the material's type. It is run on show, after a
    // material change and on a click of the box, so it must tolerate a closed table and an unknown
    // material, both of which end it without effect.
    if (!MainTable || !MainTable->Active()) return;
    auto q = NovaQuery(U_Nota_Entrada_Detalhe_Item_Novo_sql::Q_LoteAplicacao);
    ParamNumeroItem(q.get(), "CODIGO_MATERIAL", NumItem(Item("CODIGO_MATERIAL")));
    q->Open();
    if (q->IsEmpty()) return;
    const std::string tipo = q->FieldByName("TIPO_MATERIAL")->AsString();
    if (tipo == "P" && cbTipoAplicacao->Checked()) {
        ui::MessageDlg("ATENÇÃO! Não é possível selecionar a opção Aplicação Direta pois se trata de um produto e "
                       "Aplicação Direta somente é permitido para Material e Serviço. Por favor verifique.",
                       ui::mtError, {ui::mbOK});
        // The field is reset before the box, so the row agrees with the screen when the abort ends
        // the caller's work.
        if (ItemEmEdicao()) Item("APLICACAO_DIRETA")->SetAsFloat(0);
        cbTipoAplicacao->SetChecked(false);
        core::Abort();
    }
    // Purchase orders are not kept on the invoice yet, so no material has one.
    if (tipo == "M" && ItemEmEdicao()) {
        // For type M the material itself can demand direct application; the flag is then set and
        // the box closed. Otherwise the clerk may choose.
        if (NumItem(q->FieldByName("APLICACAO_DIRETA")) == 1) {
            Item("APLICACAO_DIRETA")->SetAsFloat(1);
            cbTipoAplicacao->SetEnabled(false);
        } else {
            cbTipoAplicacao->SetEnabled(true);
        }
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_fornecedorClick(ui::Component*) {
    compras::Foca(DBEdit1);
    std::string texto;
    for (const std::string& l : U_Nota_Entrada_Detalhe_Item_Novo_sql::PesquisaMaterial) texto += l + "\n";
    std::vector<std::pair<std::string, Variant>> params;
    const std::int64_t fornecedor = compras::ChaveDoCampo(Nota("CODIGO_FORNECEDOR"));
    // With the setting on and a supplier in the invoice, the search gains a column with the
    // supplier's codes. NVL turns a missing link into the supplier asked for, so materials without
    // a supplier code are still listed, while those linked only to other suppliers are not.
    if (ConfiguracaoItem("utiliza_material_fornecedor") == 1 && fornecedor != 0) {
        // The replacement depends on this exact piece of the search statement; changing the column
        // list in the SQL text would leave the supplier column out.
        texto = SubstituiTexto(texto, "M.CODIGO_MATERIAL \"Código\",",
                               "M.CODIGO_MATERIAL \"Código\", MF.CODIGO_MATERIAL_FORNECEDOR \"Código Fornecedor\",");
        texto += " LEFT JOIN KORVA_MAT.MATERIAL_FORNECEDOR MF ON MF.CODIGO_MATERIAL = M.CODIGO_MATERIAL\n"
                 " WHERE NVL(MF.CODIGO_FORNECEDOR, :FORNECEDOR) = :FORNECEDOR\n";
        params.push_back({"FORNECEDOR", Variant(fornecedor)});
    }
    // The blocked materials stand out in red while the search is open.
    ui::DBGrid* grade = PesquisaGlobal2().DBGrid1;
    grade->OnCustomDrawCell = [this](ui::Component* s, ui::GridColumn* c, ui::CellStyle& e) { CorGridPesquisa(s, c, e); };
    // The search dialog is shared and outlives this call, while the handler captures this form.
    // The destructor detaches it on every way out, also after an exception, so the grid cannot
    // call a form that is gone.
    struct Solta {
        ~Solta() { g->OnCustomDrawCell = nullptr; }
        ui::DBGrid* g;
    } aoFechar{grade};
    const Variant v = PesquisaGlobal2().Open(texto, params, 2, 1, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty() || Item("CODIGO_MATERIAL")->ReadOnly()) return;
    Item("CODIGO_MATERIAL")->SetAsInteger(v.AsInteger());
    // Runs the same chain as typing the code: checks, unit, warehouse and taxes.
    DBEdit1Exit(DBEdit1);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_almoxarifadoClick(ui::Component*) {
    compras::Foca(DBEdit11);
    std::string texto;
    for (const std::string& l : U_Nota_Entrada_Detalhe_Item_Novo_sql::PesquisaAlmoxarifado) texto += l + "\n";
    // Company and material are numbers of the rows in hand, written as plain numbers.
    texto += "   AND A.Codigo_Empresa = " + core::DecimalText(NumItem(Nota("CODIGO_EMPRESA"))) + "\n" +
             "   AND E.codigo_material = " + core::DecimalText(NumItem(Item("CODIGO_MATERIAL"))) + "\n";
    // This search puts its statement into the dialog's query itself, which is closed before its
    // text is replaced. ResultField picks the column that is returned as the warehouse code.
    TF_PesquisaGlobal& dialogo = PesquisaGlobal();
    dialogo.Query->Close();
    dialogo.Query->SQL().SetText(texto);
    dialogo.ResultField = 2;
    dialogo.WordSearch = false;
    const Variant v = dialogo.Open();
    if (v.IsNull() || v.IsEmpty()) return;
    Item("CODIGO_ALMOXARIFADO")->SetAsInteger(v.AsInteger());
    DBEdit11Exit(DBEdit11);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit11Exit(ui::Component*) {
    // A locked warehouse edit is not checked again, and its name stays as it is.
    if (!DBEdit11->Enabled() || DBEdit11->ReadOnly() || !ItemEmEdicao()) return;
    // A new item takes the company from the invoice, a stored one from its own row.
    const std::int64_t empresa = ItemNovo() ? Nota("CODIGO_EMPRESA")->AsInteger() : Item("CODIGO_EMPRESA")->AsInteger();
    const std::int64_t almoxarifado = Item("CODIGO_ALMOXARIFADO")->AsInteger();
    std::string nome;
    // A code of 0 or below, or a context without a checker, ends with an empty name. A positive
    // code that the checker does not name aborts the exit.
    if (almoxarifado > 0 && contexto_.ValidaAlmoxarifado) {
        nome = contexto_.ValidaAlmoxarifado(almoxarifado, empresa, Item("CODIGO_MATERIAL")->AsInteger());
        if (nome.empty()) core::Abort();
    }
    Item("NOME_ALMOXARIFADO")->SetAsString(nome);
}

// The CFOP: an entry nature of the invoice's states; it proposes the PIS/COFINS credit base
// and type it allows (a new CFOP replaces the item's, the same one fills only what is empty).
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit18Exit(ui::Component* Sender) {
    if (!ItemEmEdicao()) return;
    // The DIFAL page depends on the CFOP, so it is set on every way out of this method, including
    // the aborts.
    struct AbaDifal {
        ~AbaDifal() { f->Difal->HabilitaAbaDifal(); }
        TF_Nota_Entrada_Detalhe_Item_Novo* f;
    } aoSair{this};
    CFOP_new = Item("CODIGO_NATUREZA_OPERACAO")->AsString();
    if (CFOP_new.empty()) {
        Item("CODIGO_NATUREZA_OPERACAO")->Clear();
        core::Abort();
    }
    const double cfop = NumItem(Item("CODIGO_NATUREZA_OPERACAO"));
    const bool iva = ConfiguracaoItem("codigo_pais_empresa") == 5860;
    if (!iva) {
        // These CFOP and credit checks are skipped in the IVA layout, which has no PIS/COFINS
        // page.
        if (!ValidaCFOPEntrada(cfop)) {
            compras::Foca(DBEdit18);
            core::Abort();
        }
        auto c = NovaQuery(U_Nota_Entrada_Detalhe_Item_Novo_sql::Q_BaseCreditoCFOP);
        ParamNumeroItem(c.get(), "cfop", cfop);
        c->Open();
        if (c->IsEmpty() || c->FieldByName("CODIGO_BASE_CREDITO")->IsNull() ||
            c->FieldByName("CODIGO_TIPO_CREDITO")->IsNull()) {
            // If the CFOP lacks a credit base or type, both pairs are cleared before the message,
            // so the item does not keep a credit that belonged to an earlier CFOP.
            for (const char* campo :
                 {"CODIGO_BASE_CREDITO", "DESCRICAO_BASE_CREDITO", "CODIGO_TIPO_CREDITO", "DESCRICAO_TIPO_CREDITO"})
                if (db::Field* fld = MainTable->FindField(campo)) fld->Clear();
            ui::MessageDlg("É necessário parametrizar a Base de Crédito e o Tipo de Crédito no cadastro de Natureza de "
                           "Operação, para o CFOP " + CFOP_new + "! Por favor, verifique!",
                           ui::mtError, {ui::mbOK});
            compras::Foca(DBEdit18);
            core::Abort();
        }
        const bool mudou = Cfop_Old != CFOP_new;
        const auto copia = [&](const char* codigo, const char* descricao) {
            // With an unchanged CFOP a base the clerk changed, say from 1 to 2, is kept; with a
            // new CFOP it is replaced. An empty code is filled in both cases.
            if (!mudou && !Item(codigo)->IsNull()) return;
            Item(codigo)->SetAsFloat(NumItem(c->FieldByName(codigo)));
            if (db::Field* fld = MainTable->FindField(descricao)) fld->SetAsString(c->FieldByName(descricao)->AsString());
        };
        copia("CODIGO_BASE_CREDITO", "DESCRICAO_BASE_CREDITO");
        copia("CODIGO_TIPO_CREDITO", "DESCRICAO_TIPO_CREDITO");
    }
    auto q = NovaQuery(U_Nota_Entrada_Detalhe_Item_Novo_sql::Q_NaturezaOperacaoTipo);
    ParamNumeroItem(q.get(), "CODIGO", cfop);
    q->Open();
    if (q->IsEmpty()) {
        ui::MessageDlg("CFOP inexistente !", ui::mtError, {ui::mbOK});
        compras::Foca(DBEdit18);
        core::Abort();
    }
    // Freight invoices skip the state test below and also keep the description the item has.
    if (NumItem(Nota("EH_FRETE")) == 0) {
        if (!iva) {
            const std::string tipo = q->FieldByName("TIPO_NATUREZA")->AsString();
            const std::string empresa = Nota("UF_EMPRESA")->AsString(), fornecedor = Nota("UF_CLIENTE_FORNECEDOR")->AsString();
            const char* erro = nullptr;
            // The nature must fit the two states: MS and MS need DE, a supplier in EX needs EI, MS
            // and SP need FE. The EX test comes before the general out-of-state one, which leaves
            // EX out.
            if (empresa == fornecedor && tipo != "DE") erro = "Não pode utilizar este CFOP, pois não é de Dentro do Estado!";
            else if (fornecedor == "EX" && tipo != "EI")
                erro = "Não pode utilizar esta CFOP, pois não é Exportação/Importação !";
            else if (empresa != fornecedor && tipo != "FE" && fornecedor != "EX")
                erro = "Não pode utilizar este CFOP, pois não é Fora do Estado!";
            if (erro) {
                ui::MessageDlg(erro, ui::mtError, {ui::mbOK});
                compras::Foca(DBEdit18);
                core::Abort();
            }
        }
        Item("DESCRICAO_NATUREZA_OPERACAO")->SetAsString(q->FieldByName("DESCRICAO")->AsString());
    }
    // Reached only when all checks have passed. A refused CFOP does not become the old one, so the
    // next attempt still counts as a change and replaces the credit codes.
    Cfop_Old = CFOP_new;
    Valor_Unitario(Sender);
}

// ---------------------------------------------------------------------------------------
// Automatic entry taxes

void TF_Nota_Entrada_Detalhe_Item_Novo::ConfiguraImpostoEntradaAutomatico() {
    auto q = NovaQuery(U_Nota_Entrada_Detalhe_Item_Novo_sql::Q_Devolucao);
    ParamNumeroItem(q.get(), "Sequencial_Categoria_Entrada", NumItem(Nota("SEQUENCIAL_CATEGORIA_ENTRADA")));
    q->Open();
    // Categories that the query marks as returns do not use the entry-tax rules: the mode goes off
    // and the button that shows the rules is hidden.
    if (!q->IsEmpty() && NumItem(q->Fields(0)) != 0) {
        vImpostoEntradaAutomatico = false;
        btnVisualizaRegrasImpostos->SetVisible(false);
        return;
    }
    vImpostoEntradaAutomatico = false;
    if (UtilizaImpostoEntradaAutomatico()) {
        vDataImpostoEntradaAutomatico = InicioImpostoEntradaAutomatico();
        // Both dates are cut to whole days, so an invoice entered at 14:30 on the starting day
        // already falls under the rules. Without a starting date the mode stays off.
        const double entrada = std::floor(Nota("DATA_ENTRADA")->AsDateTime());
        vImpostoEntradaAutomatico =
            !vDataImpostoEntradaAutomatico.IsNull() && entrada >= std::floor(vDataImpostoEntradaAutomatico.AsDateTime());
    }
    btnVisualizaRegrasImpostos->SetVisible(vImpostoEntradaAutomatico);
    // Locks the rule fields each time the mode is confirmed. When the mode is off nothing is
    // opened here; other steps decide that.
    if (vImpostoEntradaAutomatico) BloqueiaCamposRegraImposto();
}

namespace {

// The edits and buttons whose values come from the tax rules. A control added to one of the rule
// functions belongs here too, or it stays open for typing while the rules are in force.
std::vector<ui::Control*> CamposRegraImposto(TF_Nota_Entrada_Detalhe_Item_Novo* f) {
    return {f->DBEdit18,  f->b_cfop,         f->DBEdit20,    f->b_STributaria,
            f->DBEdit4,   f->DBEdit16,       f->edtIcmsDiferido, f->DBEdit45,
            f->DBEdit37,  f->DbEdtAliquotaRedAproveitamentoICMSST, f->DbEdtAliquotaAproveitamentoICMSST,
            f->Edt_AliquotaEstadoOrigem, f->DBLCBFormatoICMSST, f->DBEdit38, f->SpeedButton11,
            f->DBEdit5,   f->DBEdit49,       f->b_base_credito, f->DBEdit50,
            f->b_tipo_credito, f->DBEdit51,  f->b_sit_pis_cofins, f->DBEdit53, f->DBEdit54};
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Item_Novo::BloqueiaCamposRegraImposto() {
    for (ui::Control* c : CamposRegraImposto(this)) c->SetEnabled(false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::LimpaCamposRegraImposto() {
    // Removes everything the three rules may have brought, including the ids of the rules, so the
    // item does not point to a rule that no longer applies. The clearing needs a row in edit; the
    // locking happens regardless.
    if (ItemEmEdicao())
        for (const char* f : {"CODIGO_NATUREZA_OPERACAO", "DESCRICAO_NATUREZA_OPERACAO", "CODIGO_SITUACAO_TRIBUTARIA",
                              "ICMS", "REDUCAO_ICMS", "ICMS_DIFERIDO", "DIFERENCIAL_ALIQUOTA", "ALIQUOTA_ICMS_INTERNO",
                              "ALIQUOTA_REDUCAO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_ESTADO_ORIGEM",
                              "FORMATO_ICMS_ST_RETIDO", "SITUACAO_TRIBUTARIA_IPI", "IPI", "CODIGO_BASE_CREDITO",
                              "CODIGO_TIPO_CREDITO", "SITUACAO_TRIBUTARIA_PIS", "ALIQUOTA_PERCENTUAL_PIS",
                              "ALIQUOTA_PERCENTUAL_COFINS", "ID_PARAMETRO_IMP_ENT_ICMS", "ID_PARAMETRO_IMP_ENT_IPI",
                              "ID_PARAMETRO_IMP_ENT_PISCOFINS"})
            Item(f)->Clear();
    BloqueiaCamposRegraImposto();
}

namespace {

// A rule's value into its field: run the edit's exit, close the edit (and its button); an
// empty value opens them for typing instead.
struct AplicacaoRegra {
    TF_Nota_Entrada_Detalhe_Item_Novo* f;
    void operator()(const Variant& v, const char* campo, std::initializer_list<ui::Control*> controles, bool presente,
                    const std::function<void()>& saida = {}) const {
        // For a value present, the order is field, exit, lock: the exit reads the field, and the
        // lock comes last so it overrides whatever state the exit leaves on these controls. An
        // absent value writes nothing, and the old field content stays.
        if (presente) {
            db::Field* fld = f->MainTable->FieldByName(campo);
            if (fld->DataType() == db::FieldType::String) fld->SetAsString(v.AsString());
            else fld->SetAsFloat(v.AsFloat());
            if (saida) saida();
        }
        for (ui::Control* c : controles) c->SetEnabled(!presente);
    }
};

}  // namespace

bool TF_Nota_Entrada_Detalhe_Item_Novo::AplicaRegraICMS(const TRetornaRegra& r) {
    // The rule is a plain list read by position up to r[27], so a shorter one is treated as not
    // found before any element is touched.
    if (!RegraEncontrada(r) || r.size() < 28) return false;
    Item("ID_PARAMETRO_IMP_ENT_ICMS")->SetAsInteger(r[0].AsInteger());
    AplicacaoRegra aplica{this};
    // The CFOP is written with its exit, which can abort when the CFOP is not accepted.
    // ImpostosAutomaticos lets that abort pass through, and the rest of the rule is then not
    // applied.
    aplica(r[8], "CODIGO_NATUREZA_OPERACAO", {DBEdit18, b_cfop}, NumeroRegra(r[8]) != 0, [this] { DBEdit18Exit(DBEdit18); });
    aplica(r[9], "CODIGO_SITUACAO_TRIBUTARIA", {DBEdit20, b_STributaria}, !VazioRegra(r[9]));
    aplica(r[10], "ICMS", {DBEdit4}, NumeroRegra(r[10]) != 0, [this] { DBEdit4Exit(DBEdit4); });
    aplica(r[11], "REDUCAO_ICMS", {DBEdit16}, NumeroRegra(r[11]) != 0);
    aplica(r[15], "ICMS_DIFERIDO", {edtIcmsDiferido}, NumeroRegra(r[15]) != 0);
    // Unlike the other rates, a zero here does nothing at all: the edit is not opened for typing.
    if (NumeroRegra(r[21]) != 0) aplica(r[21], "DIFERENCIAL_ALIQUOTA", {DBEdit45}, true);
    aplica(r[14], "ALIQUOTA_REDUCAO_ICMS_ST", {DbEdtAliquotaRedAproveitamentoICMSST}, NumeroRegra(r[14]) != 0);
    aplica(r[13], "ALIQUOTA_ICMS_ST", {DbEdtAliquotaAproveitamentoICMSST}, NumeroRegra(r[13]) != 0);
    const std::pair<const char*, ui::DBCheckBox*> creditos[] = {
        {"CREDITA_ICMS", cbIcms}, {"CREDITA_ICMS_ST", CBICMSST}, {"CREDITA_DIFERENCIAL_ALIQUOTA", cbxDifAliquota}};
    // Elements 22, 23 and 24 are the credit flags for ICMS, ST and the differential. The flag is
    // stored in any case; only a positive one recalculates the cost and closes the box.
    for (int i = 0; i < 3; ++i) {
        const int credito = InteiroRegra(r[22 + i]);
        Item(creditos[i].first)->SetAsFloat(credito);
        if (credito > 0) {
            Valor_Unitario(this);
            creditos[i].second->SetEnabled(false);
        }
    }
    // A withheld-ST format given by the rule is fixed; without one the field is emptied, so a
    // format from an earlier material does not stay.
    if (!r[25].IsNull() && !VazioRegra(r[25])) {
        Item("FORMATO_ICMS_ST_RETIDO")->SetAsFloat(r[25].AsFloat());
        DBLCBFormatoICMSST->SetEnabled(false);
    } else {
        Item("FORMATO_ICMS_ST_RETIDO")->Clear();
    }
    // The two state rates are taken over only when positive. Otherwise both the item's rate and
    // the state of its edit are left alone.
    if (NumeroRegra(r[26]) > 0) {
        Item("ALIQUOTA_ESTADO_ORIGEM")->SetAsFloat(NumeroRegra(r[26]));
        Edt_AliquotaEstadoOrigem->SetEnabled(false);
    }
    if (NumeroRegra(r[27]) > 0) {
        Item("ALIQUOTA_ICMS_INTERNO")->SetAsFloat(NumeroRegra(r[27]));
        DBEdit37->SetEnabled(false);
    }
    return true;
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::AplicaRegraIPI(const TRetornaRegra& r) {
    // Positions 5, 6 and 12 hold situation, rate and credit, so a usable rule needs at least 13
    // elements; the code asks for 14.
    if (!RegraEncontrada(r) || r.size() < 14) return false;
    Item("ID_PARAMETRO_IMP_ENT_IPI")->SetAsInteger(r[0].AsInteger());
    AplicacaoRegra aplica{this};
    aplica(r[5], "SITUACAO_TRIBUTARIA_IPI", {DBEdit38, SpeedButton11}, !VazioRegra(r[5]));
    // A rate of 0 is taken as not given and opens the edit; a positive one runs DBEdit5Exit, which
    // recalculates the IPI value and the cost.
    aplica(r[6], "IPI", {DBEdit5}, NumeroRegra(r[6]) > 0, [this] { DBEdit5Exit(DBEdit5); });
    const int credito = InteiroRegra(r[12]);
    Item("CREDITA_IPI")->SetAsFloat(credito);
    if (credito > 0) {
        Valor_Unitario(this);
        cbIpi->SetEnabled(false);
    }
    return true;
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::AplicaRegraPisCofins(const TRetornaRegra& r) {
    if (!RegraEncontrada(r) || r.size() < 19) return false;
    Item("ID_PARAMETRO_IMP_ENT_PISCOFINS")->SetAsInteger(r[0].AsInteger());
    AplicacaoRegra aplica{this};
    aplica(r[6], "CODIGO_BASE_CREDITO", {DBEdit49, b_base_credito}, NumeroRegra(r[6]) > 0);
    aplica(r[7], "CODIGO_TIPO_CREDITO", {DBEdit50, b_tipo_credito}, !VazioRegra(r[7]));
    aplica(r[8], "SITUACAO_TRIBUTARIA_PIS", {DBEdit51, b_sit_pis_cofins}, !VazioRegra(r[8]));
    // Both rates are tested for emptiness, not for zero: a rule that says 0 fixes the rate at 0
    // and closes the edit, whereas an empty one leaves it for typing.
    aplica(r[9], "ALIQUOTA_PERCENTUAL_PIS", {DBEdit53}, !VazioRegra(r[9]));
    aplica(r[10], "ALIQUOTA_PERCENTUAL_COFINS", {DBEdit54}, !VazioRegra(r[10]));
    const std::pair<const char*, ui::DBCheckBox*> creditos[] = {{"CREDITA_PIS", cbPis}, {"CREDITA_COFINS", cbCofins}};
    // Element 17 is the PIS credit and 18 the COFINS credit, which is why the list must have 19
    // elements.
    for (int i = 0; i < 2; ++i) {
        const int credito = InteiroRegra(r[17 + i]);
        Item(creditos[i].first)->SetAsFloat(credito);
        if (credito > 0) {
            Valor_Unitario(this);
            creditos[i].second->SetEnabled(false);
        }
    }
    return true;
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::ImpostosAutomaticos() {
    // The invoice's entity: the supplier's, or the client's.
    double entidade = 0;
    {
        auto q = NovaQuery(U_Nota_Entrada_Detalhe_Item_Novo_sql::Q_EntidadeNota);
        ParamNumeroItem(q.get(), "codigo_fornecedor", NumItem(Nota("CODIGO_FORNECEDOR")));
        ParamNumeroItem(q.get(), "codigo_cliente", NumItem(Nota("CODIGO_CLIENTE")));
        q->Open();
        // Without a matching entity the IPI and PIS/COFINS rules are searched with 0.
        if (!q->IsEmpty()) entidade = NumItem(q->Fields(0));
    }
    const auto categoria = static_cast<std::int64_t>(NumItem(Nota("SEQUENCIAL_CATEGORIA_ENTRADA")));
    const auto classificacao = static_cast<std::int64_t>(NumItem(Item("ID_CLASSIFICACAO_FISCAL")));
    const auto enquadramento = static_cast<std::int64_t>(NumItem(Nota("ENQUADRAMENTO")));
    const core::TDateTime entrada = Nota("DATA_ENTRADA")->AsDateTime();
    bool faltaICMS = false, faltaIPI = false, faltaPISCOFINS = false;
    // Wraps one rule search. An EAbort passes through untouched, since whoever raised it has
    // already dealt with the user; another exception is shown with the given text, the rule fields
    // are cleared and the exit is aborted.
    auto aplica = [&](const char* erro, bool focaMaterial, const std::function<bool()>& passo) {
        try {
            return passo();
        } catch (const core::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            ui::MessageDlg(std::string(erro) + e.what(), ui::mtError, {ui::mbOK});
            LimpaCamposRegraImposto();
            if (focaMaterial) compras::Foca(DBEdit1);
            core::Abort();
        }
        return false;
    };
    // The three searches run one after another even if an earlier one finds nothing, so the report
    // below can name all missing rules at once. The ICMS rule goes first and may change the CFOP.
    faltaICMS = !aplica("Ocorreu um erro ao buscar as Regras de Impostos de ICMS para entrada desse produto: \r", true,
                        [&] {
                            return AplicaRegraICMS(RetornaRegraICMS(
                                categoria, Nota("UF_CLIENTE_FORNECEDOR")->AsString(), Nota("UF_EMPRESA")->AsString(),
                                static_cast<std::int64_t>(NumItem(Nota("NATUREZA_ESTABELECIMENTO"))), enquadramento,
                                classificacao, entrada));
                        });
    faltaIPI = !aplica("Ocorreu um erro ao buscar as Regras de impostos de IPI para entrada desse produto: \r", false,
                       [&] {
                           return AplicaRegraIPI(RetornaRegraIPI(categoria, classificacao,
                                                                 static_cast<std::int64_t>(entidade), entrada));
                       });
    faltaPISCOFINS =
        !aplica("Ocorreu um erro ao buscar as Regras de impostos de PIS/COFINS para entrada desse produto: \r", true, [&] {
            return AplicaRegraPisCofins(RetornaRegraPisCofins(categoria, classificacao, enquadramento,
                                                              static_cast<std::int64_t>(entidade), entrada));
        });
    if (!(faltaICMS || faltaIPI || faltaPISCOFINS)) return true;
    // The dialog is made for this one report and freed at once, whatever the user does.
    F_MsgRegraNaoLocalizada = new TF_MsgRegraNaoLocalizada(this, contexto_.dsNotaEntrada, contexto_.dsItemEntrada);
    struct Libera {
        ~Libera() {
            delete F_MsgRegraNaoLocalizada;
            F_MsgRegraNaoLocalizada = nullptr;
        }
    } libera;
    F_MsgRegraNaoLocalizada->ChamaTela(faltaICMS, faltaIPI, faltaPISCOFINS);
    // One missing rule discards the others as well: with ICMS and PIS/COFINS found and only IPI
    // missing, all rule fields are emptied and locked, and the cursor returns to the material.
    LimpaCamposRegraImposto();
    compras::Foca(DBEdit1);
    return false;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::btnVisualizaRegrasImpostosClick(ui::Component*) {
    if (!F_Nota_Entrada_Detalhe_Item_RegrasImposto) return;
    // Hands over the ids that the rule functions stored in the item, so the dialog shows the rules
    // that were applied to it.
    F_Nota_Entrada_Detalhe_Item_RegrasImposto->ChamaTela(compras::ChaveDoCampo(Item("ID_PARAMETRO_IMP_ENT_ICMS")),
                                                         compras::ChaveDoCampo(Item("ID_PARAMETRO_IMP_ENT_IPI")),
                                                         compras::ChaveDoCampo(Item("ID_PARAMETRO_IMP_ENT_PISCOFINS")));
}

// ---------------------------------------------------------------------------------------
// Values and unit cost

double TF_Nota_Entrada_Detalhe_Item_Novo::Redonda(int casasDecimais, double VR) {
    return compras::Redonda(casasDecimais, VR);
}

double TF_Nota_Entrada_Detalhe_Item_Novo::RedondaValores(int Casas, double Vr) {
    return compras::RedondaValores(Casas, Vr);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Total_Item(ui::Component*) {
    if (!ItemEmEdicao()) return;
    // Goods value from quantity and price: 3 x 10.00 is 30.00 gross, and with a 10 percent
    // discount 27.00 is stored. The gross value is rounded to 2 places before the discount is
    // taken.
    const double bruto = Redonda(2, NumItem(Item("QUANTIDADE_CONVERSAO")) * NumItem(Item("VALOR_UNITARIO_ITEM")));
    if (NumItem(Item("VALOR_DESCONTO_ITEM")) > bruto) {
        ui::MessageDlg("O Valor do Desconto não pode ser maior que o Total de Produtos/Serviços.", ui::mtWarning,
                       {ui::mbOK});
        // A discount above the gross value is reset to 0 in the row and in the remembered new
        // value, and the clerk is sent back to the edit. The calculation goes on without it.
        Item("VALOR_DESCONTO_ITEM")->SetAsFloat(0);
        valorDescontoNew = 0;
        compras::Foca(DBEdit17);
    }
    const double percentual = NumItem(Item("PERCENTUAL_DESCONTO_ITEM"));
    // The percentage takes precedence; the discount amount counts only when the percentage is 0.
    const double desconto = percentual != 0 ? bruto * percentual / 100 : NumItem(Item("VALOR_DESCONTO_ITEM"));
    // With no quantity or no price the goods value is left alone, so a total typed directly is not
    // wiped out.
    if (bruto != 0) Item("VALOR_MERCADORIA")->SetAsFloat(bruto - desconto);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Total(ui::Component*) {
    if (!ItemEmEdicao()) return;
    // Goods, IPI and ST make the item's total: 27.00 + 2.70 + 0 gives 29.70. Freight is not part
    // of it; it enters the unit cost instead. The previous total moves to old_total_item.
    Item("VALOR_TOTAL")->SetAsFloat(NumItem(Item("VALOR_MERCADORIA")) + NumItem(Item("VALOR_IPI")) + NumItem(Item("VALOR_ICMS_ST")));
    old_total_item = new_total_item;
    new_total_item = NumItem(Item("VALOR_TOTAL"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Unitario_Item(ui::Component*) {
    if (!ItemEmEdicao()) return;
    const double mercadoria = NumItem(Item("VALOR_MERCADORIA"));
    // A price is derived only when the goods value is known and no price has been given, so a
    // typed price is not overwritten.
    if (!(mercadoria > 0 && NumItem(Item("VALOR_UNITARIO_ITEM")) <= 0)) return;
    const double percentual = NumItem(Item("PERCENTUAL_DESCONTO_ITEM"));
    const double quantidade = NumItem(Item("QUANTIDADE_CONVERSAO"));
    // Without a quantity, or with the whole value as discount, there is no price to derive:
    // the price stays as it is rather than becoming an infinite one.
    if (quantidade == 0 || (percentual > 0 && percentual >= 100)) return;
    // Undoes the discount first: 90.00 after 10 percent is 90 / 0.9 = 100.00 gross, and over 10
    // units the price becomes 10.00. Without a percentage the discount amount is simply added
    // back.
    const double bruto =
        percentual <= 0 ? mercadoria + NumItem(Item("VALOR_DESCONTO_ITEM")) : mercadoria / ((100 - percentual) / 100);
    Item("VALOR_UNITARIO_ITEM")->SetAsFloat(bruto / quantidade);
}

// Works out the stock cost of one item row, either the one being edited or one of another invoice
// in the chain. The row must carry the invoice totals as its own fields. As a side effect it
// leaves the row's stock quantity in divisorCusto_ for Valor_Unitario.
double TF_Nota_Entrada_Detalhe_Item_Novo::CustoItemNota(db::DataSet* item) {
    using compras::Arredonda2;
    auto n = [item](const char* campo) { return NumItem(item->FieldByName(campo)); };
    // Overwritten by each row that is costed, so after the walk it holds the quantity of the last
    // one.
    divisorCusto_ = n("QUANTIDADE_UND");
    divisorTomado_ = true;
    const double vm = n("VALOR_MERCADORIA");
    const double totalProdutos = n("TOTAL_PRODUTOS_NOTA");
    // The item's share of the invoice in percent. Goods of 200 in an invoice of 1000 give 20, so
    // an invoice discount of 50 takes 10.00 from this item. A total of 0 gives a share of 0
    // instead of a division by zero.
    const double parte = totalProdutos == 0 ? 0 : vm * 100 / totalProdutos;
    const double desconto = Arredonda2(n("DESCONTOS_NOTA") * parte / 100);
    const double despesas = Arredonda2(n("DESPESAS_ACESSORIAS_NOTA") * parte / 100);
    const double frete = Arredonda2(n("VALOR_FRETE"));
    const double creditoIpi = n("CREDITA_IPI") == 1 ? Arredonda2(vm * n("IPI") / 100) : 0;
    double creditoIcms = 0;
    if (n("CREDITA_ICMS") == 1) {
        // The credited ICMS is calculated on the goods less their share of the invoice discount,
        // then lowered by the reduction: net 190 with 17 percent and no reduction gives 32.30.
        const double liquido = Arredonda2(vm) - desconto;
        const double base = Arredonda2(liquido - liquido * Arredonda2(n("REDUCAO_ICMS")) / 100);
        // A base reduced to nothing takes the rate on the unreduced net value.
        creditoIcms = base != 0 ? Arredonda2(Arredonda2(n("ICMS")) * base / 100)
                                : Arredonda2(liquido * Arredonda2(n("ICMS")) / 100);
    }
    const double creditoPis = n("CREDITA_PIS") == 1 ? Arredonda2(n("VALOR_PIS_NFE")) : 0;
    const double creditoCofins = n("CREDITA_COFINS") == 1 ? Arredonda2(n("VALOR_COFINS_NFE")) : 0;
    double st = 0, stRetido = 0;
    if (n("CREDITA_ICMS_ST") == 1) {
        st = Arredonda2(n("VALOR_ICMS_ST"));
        if (n("VALOR_ICMS_ST_RETIDO") > 0 && n("VALOR_ICMS_ST") == 0) stRetido = Arredonda2(n("VALOR_ICMS_ST_RETIDO"));
    }
    DifalDesoneracao->CalculaValorDifal();
    const double difal = Arredonda2(n("VALOR_DIFERENCIAL_ALIQUOTA"));
    // A credited IPI kept out of the item's value (the oldest import writes it so) was still
    // paid: the supplier's IPI counts, or the cost would lose a credit it never took in.
    const double ipi = n("VALOR_IPI") == 0 && n("CREDITA_IPI") == 1 ? n("VALOR_IPI_NFE") : n("VALOR_IPI");
    // Example: goods 200, IPI 20 credited at 10 percent, ICMS credit 32.30, discount 10, expenses
    // 4 and freight 6 give 200 + 20 - 20 - 32.30 - 10 + 4 + 6 = 167.70. Each part is rounded to 2
    // places before it is summed.
    return Arredonda2(Arredonda2(vm) + Arredonda2(ipi) - creditoIpi - creditoIcms - creditoPis - creditoCofins -
                      desconto + despesas + frete + st + stRetido + difal);
}

// Finds the item's unit cost over the whole chain of complementary invoices. It walks forward to
// the last complement, then back to the first invoice, adding up what each one spent on the
// material, and divides by a single quantity. Many exits call it, so it runs queries on nearly
// every change of a value.
void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Unitario(ui::Component*) {
    if (!ItemEmEdicao()) return;
    // 1. The current invoice and its counterpart.
    NotaCadeiaCusto atual{compras::ChaveDoCampo(Nota("SEQUENCIAL_NOTA_ENTRADA")),
                          compras::ChaveDoCampo(Nota("CODIGO_EMPRESA")), 0, 0};
    // An invoice that has no key yet keeps devolucao at 0 and is treated as one from a supplier.
    if (atual.sequencial != 0) {
        auto q = NovaQuery(U_Nota_Entrada_Detalhe_Item_Novo_sql::Q_Devolucao);
        ParamNumeroItem(q.get(), "Sequencial_Categoria_Entrada", NumItem(Nota("SEQUENCIAL_CATEGORIA_ENTRADA")));
        q->Open();
        if (!q->IsEmpty()) atual.devolucao = NumItem(q->Fields(0));
    }
    atual.cliFor = atual.devolucao != 0 ? compras::ChaveDoCampo(Nota("CODIGO_CLIENTE"))
                                        : compras::ChaveDoCampo(Nota("CODIGO_FORNECEDOR"));
    // 2. Forward to the last complement. Two invoices that complement each other would send
    // the walk round for ever: an invoice met before ends it.
    NotaCadeiaCusto emMaos = atual, seguinte;
    // Holds the keys already met on the way forward; insert reports false for a repeated one and
    // the walk stops there.
    std::set<std::int64_t> vistas{emMaos.sequencial};
    while (AbreCadeia(Q_NF_Complementar, emMaos, seguinte) && vistas.insert(seguinte.sequencial).second) emMaos = seguinte;
    // 3. Back to the start, summing each invoice's cost of the material.
    double total = 0;
    // Both members are reset before the walk, so the quantity of an earlier calculation cannot
    // serve as divisor.
    divisorTomado_ = false;
    divisorCusto_ = 0;
    std::set<std::int64_t> somadas;
    const double material = NumItem(Item("CODIGO_MATERIAL"));
    // A second set protects the way back in the same manner and also keeps an invoice from being
    // added twice.
    while (somadas.insert(emMaos.sequencial).second) {
        if (emMaos.sequencial != atual.sequencial) {
            Q_NF_Item->Close();
            ParamChaveItem(Q_NF_Item, "sequencial_nota_entrada", emMaos.sequencial);
            ParamNumeroItem(Q_NF_Item, "codigo_material", material);
            Q_NF_Item->Open();
            // An invoice in the chain without this material adds nothing and does not touch the
            // divisor.
            if (!Q_NF_Item->IsEmpty()) total = compras::Arredonda2(total + CustoItemNota(Q_NF_Item));
        } else {
            // The current item is costed from the row on the screen, since its figures may not be
            // stored yet. The header's totals are copied into it first because CustoItemNota reads
            // them from the row it is given.
            Item("CODIGO_EMPRESA")->SetAsInteger(compras::ChaveDoCampo(Nota("CODIGO_EMPRESA")));
            Item("TOTAL_PRODUTOS_NOTA")->SetAsFloat(NumItem(Nota("TOTAL_PRODUTOS")));
            Item("DESCONTOS_NOTA")->SetAsFloat(NumItem(Nota("DESCONTOS")));
            Item("DESPESAS_ACESSORIAS_NOTA")->SetAsFloat(NumItem(Nota("DESPESAS_ACESSORIAS")));
            Item("FRETE_NOTA")->SetAsFloat(NumItem(Nota("FRETE")));
            total = compras::Arredonda2(total + CustoItemNota(MainTable));
        }
        if (!AbreCadeia(Q_NF_Origem, emMaos, seguinte)) break;
        // Moves one step toward the original invoice; the loop ends when there is none before it.
        emMaos = seguinte;
    }
    // 4-5. Divided by the quantity of the row nearest the start of the chain.
    const double divisor = divisorTomado_ && divisorCusto_ != 0 ? divisorCusto_ : 1;
    // The cost before and after is kept as a pair, which the asset helper compares to see whether
    // the item's values moved.
    Custo_medio_unit_old = NumItem(Item("VALOR_UNITARIO"));
    // A total of 167.70 over 10 stock units is stored as 16.77. If no quantity was found, the
    // divisor is 1 and the total itself is stored.
    Item("VALOR_UNITARIO")->SetAsFloat(total / divisor);
    Custo_medio_unit_new = NumItem(Item("VALOR_UNITARIO"));
    // The depreciation base of the assets follows the unit cost, but only a positive one.
    if (Custo_medio_unit_new > 0) Patrimonio->Base_Depreciacao_Bem();
}

double TF_Nota_Entrada_Detalhe_Item_Novo::BuscaAliquotaObservacaoImposto(int Imposto, std::int64_t naturezaOperacao,
                                                                         std::int64_t empresa) {
    // A rate that cannot be read counts as 0, the same as one that is not registered; the caller
    // cannot tell the two apart.
    try {
        auto q = NovaQuery(U_Nota_Entrada_Detalhe_Item_Novo_sql::Q_AliquotaObservacaoImposto);
        ParamChaveItem(q.get(), "natureza_operacao", naturezaOperacao);
        ParamChaveItem(q.get(), "codigo_tipo_imposto", Imposto);
        ParamChaveItem(q.get(), "codigo_empresa", empresa);
        q->Open();
        return q->IsEmpty() ? 0 : NumItem(q->Fields(0));
    } catch (const std::exception&) {
        return 0;
    }
}

double TF_Nota_Entrada_Detalhe_Item_Novo::BuscaAliquotaPisCofins(db::DataSet* QueryItem, int Imposto) {
    double presumido = 0;
    try {
        auto q = NovaQuery(U_Nota_Entrada_Detalhe_Item_Novo_sql::Q_CreditoPresumido);
        ParamNumeroItem(q.get(), "codigo_material", NumItem(QueryItem->FieldByName("CODIGO_MATERIAL")));
        q->Open();
        // The presumed credit is kept as a fraction: 60 becomes 0.6.
        if (!q->IsEmpty()) presumido = NumItem(q->Fields(0)) / 100;
    } catch (const std::exception&) {
        presumido = 0;
    }
    const double aliquota = BuscaAliquotaObservacaoImposto(
        Imposto, compras::ChaveDoCampo(QueryItem->FieldByName("CODIGO_NATUREZA_OPERACAO")),
        compras::ChaveDoCampo(QueryItem->FieldByName("CODIGO_EMPRESA")));
    // The result is a fraction, not a percentage. A rate of 1.65 gives 0.0165, and with a presumed
    // credit of 60 percent 0.6 x 0.0165 = 0.0099.
    return presumido > 0 ? presumido * (aliquota / 100) : aliquota / 100;
}

// ---------------------------------------------------------------------------------------
// Value edits

void TF_Nota_Entrada_Detalhe_Item_Novo::LiberaERecalcula(bool mudou, std::initializer_list<ui::DBCheckBox*> caixas,
                                                         bool todos, bool baseIpiMudou) {
    // After a change each box passed in loses its release: the field is set to 0 for a ticked one,
    // and the click handler then runs for either state, so the locks of the edits are renewed.
    // Without a change the releases stay.
    if (mudou)
        for (ui::DBCheckBox* c : caixas) {
            if (c->Checked()) {
                if (ItemEmEdicao()) Item(c->DataField().c_str())->SetAsFloat(0);
                chkLiberadoICMSClick(c);
            } else {
                chkLiberadoICMSClick(c);
            }
        }
    // A ticked box means the clerk owns the figure, so it is not requested again. The boxes are
    // read here, after the releases above, not before.
    const auto livre = [](ui::DBCheckBox* c) { return !c->Checked(); };
    const bool pis = todos && livre(chkLiberadoPIS), cofins = todos && livre(chkLiberadoCOFINS),
               iss = todos && livre(chkLiberadoISS);
    // ICMS and IPI values are requested whenever their boxes are free, the IPI base when the
    // caller says it moved. The bases of PIS/COFINS and ISS need a change as well, so an untouched
    // exit does not rewrite them.
    verifica_situacao(Item("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), Item("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                      Item("SITUACAO_TRIBUTARIA_PIS")->AsString(), false, livre(chkLiberadaBaseICMS),
                      livre(chkLiberadoICMS), baseIpiMudou, livre(chkLiberadoIPI), todos && mudou, pis, cofins,
                      todos && mudou, iss, false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit3Exit(ui::Component* Sender) {
    // The form also calls exits by hand, so a locked or read-only edit is tested here and ignored.
    // The same guard opens the other value exits.
    if (!DBEdit3->Enabled() || DBEdit3->ReadOnly() || !ItemEmEdicao()) return;
    valor_unitario_new = NumItem(Item("VALOR_UNITARIO_ITEM"));
    // The order follows the dependencies: the goods value from price and quantity, then the item's
    // total, then the unit cost, and the taxes last because they use the goods value.
    Valor_Total_Item(Sender);
    Valor_Total(Sender);
    Valor_Unitario(Sender);
    const bool mudou = valor_unitario_new != valor_unitario_Old;
    LiberaERecalcula(mudou,
                     {chkLiberadaBaseICMS, chkLiberadoICMS, chkLiberadoIPI, chkLiberadoCOFINS, chkLiberadoPIS,
                      chkLiberadoISS, chkLiberadaValorDesoneracao},
                     true, mudou);
    valor_unitario_Old = valor_unitario_new;
}

// The purchase quantity: the stock quantity follows it by the unit's conversion, then the values.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit13Exit(ui::Component* Sender) {
    if (!DBEdit13->Enabled() || DBEdit13->ReadOnly() || !ItemEmEdicao()) return;
    quantidade_new = NumItem(Item("QUANTIDADE_CONVERSAO"));
    if (vCalculaQtdeEstoque) {
        auto q = NovaQuery(U_Nota_Entrada_Detalhe_Item_Novo_sql::Q_FatorConversao);
        ParamNumeroItem(q.get(), "CODIGO_MATERIAL", NumItem(Item("CODIGO_MATERIAL")));
        ParamTextoItem(q.get(), "UNIDADE", Item("CODIGO_UNIDADE_MEDIDA")->AsString());
        q->Open();
        // A unit without a conversion factor, or with 0, counts as 1. Buying 5 of a unit with
        // factor 12 puts 60 into stock, rounded to 3 places.
        const double fator = q->IsEmpty() || NumItem(q->Fields(0)) == 0 ? 1 : NumItem(q->Fields(0));
        Item("QUANTIDADE_UND")->SetAsFloat(core::RoundDecimal(quantidade_new * fator, 3));
    }
    Valor_Total_Item(Sender);
    Valor_Total(Sender);
    Valor_Unitario(Sender);
    const bool mudou = quantidade_new != quantidade_Old;
    LiberaERecalcula(mudou,
                     {chkLiberadaBaseICMS, chkLiberadoICMS, chkLiberadoIPI, chkLiberadoCOFINS, chkLiberadoPIS,
                      chkLiberadoISS},
                     true, mudou);
    quantidade_Old = quantidade_new;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit12Exit(ui::Component* Sender) {
    if (!DBEdit12->Enabled() || DBEdit12->ReadOnly() || !ItemEmEdicao()) return;
    desconto_New = NumItem(Item("PERCENTUAL_DESCONTO_ITEM"));
    Valor_Total_Item(Sender);
    Valor_Total(Sender);
    Valor_Unitario(Sender);
    // Compared after the totals have been worked out, but against the value the percentage had on
    // entry, so only the clerk's own change drops the releases.
    const bool mudou = desconto_New != desconto_Old;
    LiberaERecalcula(mudou,
                     {chkLiberadaBaseICMS, chkLiberadoICMS, chkLiberadoIPI, chkLiberadoCOFINS, chkLiberadoPIS,
                      chkLiberadoISS},
                     true, mudou);
    desconto_Old = desconto_New;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit14Exit(ui::Component* Sender) {
    if (!DBEdit14->Enabled() || DBEdit14->ReadOnly() || !ItemEmEdicao()) return;
    valor_total_New = NumItem(Item("VALOR_MERCADORIA"));
    // Valor_Total_Item is left out on purpose of order here: it would replace the goods value just
    // typed with quantity times price. For an invoice that moves stock, Valor_Unitario_Item
    // derives a price if there is none yet.
    Valor_Total(Sender);
    if (contexto_.Estoque && contexto_.Estoque() == 1) {
        Valor_Unitario(Sender);
        Valor_Unitario_Item(Sender);
    }
    const bool mudou = valor_total_New != valor_total_Old;
    LiberaERecalcula(mudou,
                     {chkLiberadaBaseICMS, chkLiberadoICMS, chkLiberadoIPI, chkLiberadoCOFINS, chkLiberadoPIS,
                      chkLiberadoISS},
                     true, mudou);
    // The remembered cost is renewed so that the distribution compares its shares with the new
    // value.
    ValorUnitarioAntigo = NumItem(Item("VALOR_UNITARIO"));
    valor_total_Old = valor_total_New;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit17Exit(ui::Component* Sender) {
    if (!DBEdit17->Enabled() || DBEdit17->ReadOnly() || !ItemEmEdicao()) return;
    valorDescontoNew = NumItem(Item("VALOR_DESCONTO_ITEM"));
    const bool mudou = valorDescontoNew != valorDescontoOld;
    if (mudou) {
        // The change is passed on with the item's key before the totals are recalculated, and an
        // unchanged discount skips the whole block.
        Consultas->configurarCampoDesconto("S", valorDescontoNew,
                                           compras::ChaveDoCampo(Item("SEQUENCIAL_ITEM_ENTRADA")));
        Valor_Total_Item(Sender);
        Valor_Total(Sender);
        Valor_Unitario(Sender);
    }
    LiberaERecalcula(mudou,
                     {chkLiberadaBaseICMS, chkLiberadoICMS, chkLiberadoIPI, chkLiberadoCOFINS, chkLiberadoPIS,
                      chkLiberadoISS},
                     true, mudou);
    // Read from the row again and not copied from valorDescontoNew, because Valor_Total_Item may
    // have reset a discount that was too large to 0.
    valorDescontoOld = NumItem(Item("VALOR_DESCONTO_ITEM"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit15Exit(ui::Component* Sender) {
    if (!DBEdit15->Enabled() || DBEdit15->ReadOnly() || !ItemEmEdicao()) return;
    valor_ipi_New = NumItem(Item("VALOR_IPI"));
    // A typed IPI value changes the total and the cost but not the goods value, so
    // Valor_Total_Item is not needed.
    Valor_Total(Sender);
    Valor_Unitario(Sender);
    const bool mudou = valor_ipi_New != valor_ipi_Old;
    // Only the ICMS and IPI releases are dropped: the IPI may be part of the ICMS base, while
    // PIS/COFINS and ISS are not requested below.
    if (mudou)
        for (ui::DBCheckBox* c : {chkLiberadaBaseICMS, chkLiberadoICMS, chkLiberadoIPI}) {
            if (c->Checked()) Item(c->DataField().c_str())->SetAsFloat(0);
            chkLiberadoICMSClick(c);
        }
    verifica_situacao(Item("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), Item("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                      Item("SITUACAO_TRIBUTARIA_PIS")->AsString(), false, !chkLiberadaBaseICMS->Checked(),
                      !chkLiberadoICMS->Checked(), mudou, !chkLiberadoIPI->Checked(), false, false, false, false, false,
                      false);
    valor_ipi_Old = valor_ipi_New;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit4Exit(ui::Component* Sender) {
    if (!ItemEmEdicao()) return;
    aliq_New = NumItem(Item("ICMS"));
    Valor_Unitario(Sender);
    if (aliq_New != aliq_Old) {
        if (chkLiberadoICMS->Checked()) Item("LIBERADO_VALOR_ICMS_NFE1")->SetAsFloat(0);
        chkLiberadoICMSClick(chkLiberadoICMS);
    }
    // Only the ICMS value is requested, not its base, since a new rate does not move the base. A
    // ticked release keeps the typed value.
    verifica_situacao(Item("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), Item("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                      Item("SITUACAO_TRIBUTARIA_PIS")->AsString(), false, false, !chkLiberadoICMS->Checked(), false,
                      false, false, false, false, false, false, false);
    // An ICMS transfer or a special regime keeps CST 090's rate and base typed.
    if (!Q_Categoria->IsEmpty() &&
        (NumItem(Q_Categoria->FieldByName("NOTA_TRANSFERENCIA_ICMS")) == 1 ||
         NumItem(Q_Categoria->FieldByName("POSSUI_REGIME_ESPECIAL")) == 1) &&
        Item("CODIGO_SITUACAO_TRIBUTARIA")->AsString() == "090") {
        // With the rules in force the rate stays locked even for code 090; the base and the
        // release box are opened in both modes.
        if (!vImpostoEntradaAutomatico) LiberaEdicao(DBEdit4, true);
        LiberaEdicao(DBEdit43, true);
        chkLiberadoICMS->SetEnabled(true);
    }
    HabilitaDesoneracao();
    aliq_Old = aliq_New;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit5Exit(ui::Component* Sender) {
    if (!ItemEmEdicao()) return;
    aliq_IPI_New = NumItem(Item("IPI"));
    if (aliq_IPI_New != aliq_IPI_Old) {
        if (chkLiberadoIPI->Checked()) Item("LIBERADO_VALOR_IPI_NFE1")->SetAsFloat(0);
        chkLiberadoICMSClick(chkLiberadoIPI);
    }
    verifica_situacao(Item("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), Item("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                      Item("SITUACAO_TRIBUTARIA_PIS")->AsString(), false, false, false, false,
                      !chkLiberadoIPI->Checked(), false, false, false, false, false, false);
    // The cost is calculated after the taxes here, because it reads the credited IPI and the IPI
    // value that the step above has just written.
    Valor_Unitario(Sender);
    aliq_IPI_Old = aliq_IPI_New;
}

// The four credit boxes change no tax figure; they decide what is taken off the cost, so only the
// unit cost is calculated again.
void TF_Nota_Entrada_Detalhe_Item_Novo::cbIcmsClick(ui::Component* Sender) { Valor_Unitario(Sender); }
void TF_Nota_Entrada_Detalhe_Item_Novo::cbIpiClick(ui::Component* Sender) { Valor_Unitario(Sender); }
void TF_Nota_Entrada_Detalhe_Item_Novo::cbPisClick(ui::Component* Sender) { Valor_Unitario(Sender); }
void TF_Nota_Entrada_Detalhe_Item_Novo::cbCofinsClick(ui::Component* Sender) { Valor_Unitario(Sender); }

// ---------------------------------------------------------------------------------------
// The tax switchboard: from the item's three situations, which tax edits are open, what a
// situation clears, and the bases and values the caller asks for again.

namespace {

// The connection the item's queries run on ("Data_Base").
db::Database& BancoItem() { return *db::Database::Find("Data_Base"); }

}  // namespace

// Code 090 in a category for ICMS transfers or special regimes has its own treatment in
// AvaliaSituacao. Without an open category the answer is no.
bool TF_Nota_Entrada_Detalhe_Item_Novo::CategoriaEspecial090() const {
    if (Q_Categoria->IsEmpty() || !Q_Categoria->Active()) return false;
    return (NumItem(Q_Categoria->FieldByName("NOTA_TRANSFERENCIA_ICMS")) == 1 ||
            NumItem(Q_Categoria->FieldByName("POSSUI_REGIME_ESPECIAL")) == 1) &&
           Item("CODIGO_SITUACAO_TRIBUTARIA")->AsString() == "090";
}

// Each flag asks for one base or value to be written again; locks and situation codes are
// refreshed even if all are false. The unnamed parameter has no effect. ICMS is done first because
// its shares of expenses and discount feed the other bases, and the PIS/COFINS values come after
// the highlighted ICMS has been taken off their bases.
void TF_Nota_Entrada_Detalhe_Item_Novo::verifica_situacao(
    const std::string& situacao_icms, const std::string& situacao_ipi, const std::string& situacao_pis_cofins, bool,
    bool atualiza_base, bool atualiza_valor_imposto, bool atualiza_base_ipi, bool atualiza_valor_ipi,
    bool atualiza_base_pis_cofins, bool atualiza_valor_pis, bool atualiza_valor_cofins, bool atualiza_base_iss,
    bool atualiza_valor_iss, bool atualiza_valor_desoneracao) {
    // Only a row in edit can take the results; a closed invoice keeps what it was saved with.
    if (!executaVerificaSituacao || !ItemEmEdicao()) return;
    if (Nota("SITUACAO")->AsString() == "F") return;

    const std::optional<double> cfop = Item("CODIGO_NATUREZA_OPERACAO")->IsNull()
                                           ? std::nullopt
                                           : std::optional<double>(NumItem(Item("CODIGO_NATUREZA_OPERACAO")));
    // The decision is made outside the form: it returns what to open, clear and calculate, and the
    // code below only carries it out. A missing CFOP is passed as nullopt, so it differs from a
    // CFOP of 0.
    const TDecisaoTributaria d =
        AvaliaSituacao(BancoItem(), situacao_icms, situacao_ipi, situacao_pis_cofins, cfop,
                       {vImpostoEntradaAutomatico, CategoriaEspecial090(), aliq_New});
    const TSituacaoTributaria& icms = d.situacao;
    // Kept in members because the desoneration helper asks for the last ICMS reading through its
    // icmsLido callback.
    V_Codigo_TipoTributacao = icms.tipoIcms;
    V_Diferimento = icms.diferimento;
    V_CodigoTipoReducao = icms.reducao;
    V_CodigoSituacaoTributaria = situacao_icms;

    // When the rates are not typed, these edits keep the state the tax rules gave them; touching
    // them here would open what the rules have locked.
    if (d.aliquotasManuais) {
        LiberaEdicao(DBEdit45, false);
        LiberaEdicao(DBEdit37, d.abreAliquotasInterestaduais);
        LiberaEdicao(Edt_AliquotaEstadoOrigem, d.abreAliquotasInterestaduais);
        LiberaEdicao(DBEdit16, d.abreReducaoICMS);
    }
    // An empty optional leaves the item's rate alone, which is not the same as a rate of 0.
    if (d.aliquotaICMS) Item("ICMS")->SetAsFloat(*d.aliquotaICMS);
    if (d.zeraReducaoICMS) Item("REDUCAO_ICMS")->SetAsFloat(0);

    // ST with credit keeps its own group, whose base and value are the supplier's to type (its
    // rates too, unless the entry-tax rules give them); without credit, the withheld one.
    for (ui::DBEdit* e : {DbEdtBaseCalculoAproveitamentoICMSST, DbEdtValorAproveitamentoICMSST})
        LiberaEdicao(e, d.icmsSTComCredito);
    if (d.aliquotasManuais)
        for (ui::DBEdit* e : {DbEdtAliquotaAproveitamentoICMSST, DbEdtAliquotaRedAproveitamentoICMSST})
            LiberaEdicao(e, d.icmsSTComCredito);
    // The two ST groups exclude each other: the figures of the group not in use are set to 0, so
    // they cannot stay behind after the situation changes.
    if (d.icmsSTComCredito) {
        Item("FORMATO_ICMS_ST_RETIDO")->Clear();
        for (const char* c : {"BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO"})
            Item(c)->SetAsFloat(0);
    } else {
        for (const char* c : {"BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST"}) Item(c)->SetAsFloat(0);
        const double formato = NumItem(Item("FORMATO_ICMS_ST_RETIDO"));
        // Formats 1 and 2 carry the withheld value as the item's ST; with nothing withheld, an old
        // ST value has to go as well.
        if ((formato == 1 || formato == 2) && NumItem(Item("VALOR_ICMS_ST_RETIDO")) == 0)
            Item("VALOR_ICMS_ST")->SetAsFloat(0);
    }

    HabilitaCampoDiferimento(Item("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), edtIcmsDiferido, icms.diferimento);

    double despesas = 0, descontoNota = 0;
    // For a CIAP credit invoice the whole ICMS step is skipped, and the shares of expenses and
    // discount used by the other taxes then remain 0.
    if (NumItem(Nota("CREDITO_CIAP")) == 0) {
        // These locals are passed by reference and come back changed. They are copies so that the
        // fields are written only under the conditions below.
        double aliquota = NumItem(Item("ICMS")), reducao = NumItem(Item("REDUCAO_ICMS"));
        double base = NumItem(Item("BASE_CALCULO_ICMS")), valorIcms = NumItem(Item("VALOR_ICMS_NFE"));
        double rateioDesconto = 0, rateioDespesa = 0;
        // The IPI joins the ICMS base only for items flagged for it; otherwise 0 is passed.
        const double ipiNaBase = NumItem(Item("DESTACA_IPI_BASE_CALCULO_ICMS")) == 1 ? NumItem(Item("VALOR_IPI")) : 0;
        // The invoice's discount is spread over the items unless discounts are typed per item;
        // then 0 is passed and the discount is not counted twice.
        const bool descontoDaNota = !contexto_.descontoItemLiberado || !contexto_.descontoItemLiberado();
        CalculaICMSItemEntrada(aliquota, reducao, base, descontoDaNota ? NumItem(Nota("DESCONTOS")) : 0,
                               NumItem(Item("VALOR_MERCADORIA")),
                               NumItem(Nota("TOTAL_PRODUTOS")) + NumItem(Nota("VALOR_SERVICO")),
                               NumItem(Nota("DESPESAS_ACESSORIAS")), ipiNaBase, NumItem(Item("VALOR_FRETE")), 1, 1,
                               rateioDesconto, rateioDespesa, valorIcms, atualiza_base ? 1 : 0,
                               atualiza_valor_imposto ? 1 : 0, NumItem(Nota("SEQUENCIAL_NOTA_ENTRADA")),
                               NumItem(Item("SEQUENCIAL_ITEM_ENTRADA")),
                               NumItem(Item("NAO_CONSIDERA_DESCONTO")) == 1 ? 1 : 0, 2,
                               NumItem(Item("ICMS_DIFERIDO")));
        Item("ICMS")->SetAsFloat(aliquota);
        Item("REDUCAO_ICMS")->SetAsFloat(reducao);
        // A base that is not 0 is kept when BuscaBaseICMS says the category does not recalculate
        // it; an empty base is filled in either case.
        if (BuscaBaseICMS() || NumItem(Item("BASE_CALCULO_ICMS")) == 0) Item("BASE_CALCULO_ICMS")->SetAsFloat(base);
        // A value released to the clerk arrives here with the flag false and is therefore not
        // overwritten.
        if (atualiza_valor_imposto) Item("VALOR_ICMS_NFE")->SetAsFloat(valorIcms);
        Item("DESPESAS_ACESSORIAS")->SetAsFloat(rateioDespesa);
        Item("DESCONTO_NOTA")->SetAsFloat(rateioDesconto);
        Item("CODIGO_TIPO_TRIBUTACAO")->SetAsInteger(icms.tipoIcms);
        despesas = rateioDespesa;
        descontoNota = rateioDesconto;
        // Uses the ICMS figures just written, so it has to follow them.
        DifalDesoneracao->RecalculaDiferencialAliquota();
    }

    // Collected after the ICMS step, because the shares of expenses and discount come from it. The
    // base fields hold what the row has now, for the case that only a value is requested.
    TFigurasImpostoItem figuras;
    figuras.mercadoria = NumItem(Item("VALOR_MERCADORIA"));
    figuras.frete = NumItem(Item("VALOR_FRETE"));
    figuras.valorIpi = NumItem(Item("VALOR_IPI"));
    figuras.despesas = despesas;
    figuras.descontoNota = descontoNota;
    figuras.semDesconto = NumItem(Item("NAO_CONSIDERA_DESCONTO")) == 1;
    figuras.notaComplemento = NumItem(Nota("CATEGORIA_NOTA_COMPLEMENTO")) != 0;
    figuras.aliquotaIpi = NumItem(Item("IPI"));
    figuras.baseIpi = NumItem(Item("BASE_CALCULO_IPI"));
    figuras.aliquotaIss = NumItem(Item("ALIQUOTA_ISS"));
    figuras.baseIss = NumItem(Item("BASE_CALCULO_ISS"));
    TAtualizaImpostoItem atualiza;
    atualiza.baseIpi = atualiza_base_ipi;
    atualiza.valorIpi = atualiza_valor_ipi;
    atualiza.basePisCofins = atualiza_base_pis_cofins;
    atualiza.valorPis = atualiza_valor_pis;
    atualiza.valorCofins = atualiza_valor_cofins;
    atualiza.baseIss = atualiza_base_iss;
    atualiza.valorIss = atualiza_valor_iss;
    const TBasesImpostoItem bases = CalculaBasesImpostoItem(figuras, atualiza, d.calculaIPI);
    // The calculation returns an empty optional for a figure that was not requested; the field
    // then keeps its value.
    const auto escreve = [this](const char* campo, const std::optional<double>& v) {
        if (v) Item(campo)->SetAsFloat(*v);
    };
    escreve("IPI", bases.aliquotaIpi);
    escreve("BASE_CALCULO_IPI", bases.baseIpi);
    escreve("VALOR_IPI_NFE", bases.valorIpi);
    escreve("BASE_CALCULO_PIS", bases.basePis);
    escreve("BASE_CALCULO_COFINS", bases.baseCofins);
    const double icmsDestacado = NumItem(Item("VALOR_ICMS_DESTACADO_NFE"));
    // Must stand between the new bases above and the values below: it replaces both bases in the
    // row, and CalculaPisCofinsItem then reads them from there.
    if (icmsDestacado > 0) DeduzICMSBasePisCofins(figuras.mercadoria, despesas, descontoNota, figuras.frete);

    const TPisCofinsItem pisCofins = CalculaPisCofinsItem(
        NumItem(Item("BASE_CALCULO_PIS")), NumItem(Item("BASE_CALCULO_COFINS")), NumItem(Item("ALIQUOTA_PERCENTUAL_PIS")),
        NumItem(Item("ALIQUOTA_PERCENTUAL_COFINS")), icmsDestacado != 0, d.calculaPisCofins, atualiza);
    // The zeros are written first, so a value returned together with them would still win.
    if (pisCofins.zera)
        for (const char* c : {"ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE"})
            Item(c)->SetAsFloat(0);
    escreve("VALOR_PIS_NFE", pisCofins.valorPis);
    escreve("BASE_CALCULO_COFINS", pisCofins.baseCofins);
    escreve("VALOR_COFINS_NFE", pisCofins.valorCofins);

    escreve("BASE_CALCULO_ISS", bases.baseIss);
    escreve("VALOR_ISS", bases.valorIss);

    // Credits are derived again only when a situation really changed, so a credit box set by the
    // clerk survives ordinary recalculations.
    if (sit_trib_Old != sit_trib_New || sit_trib_pis_cofins_old != sit_trib_pis_cofins_new ||
        sitTribIPIOld != sitTribIPINew)
        AtualizaCreditosCusto(icms.tipoIcms, icms.substituicao, icms.tipoIpi, icms.tipoPisCofins, icms.incideCusto);
    // The old codes are brought level here, as a side effect of any recalculation. An exit that
    // wants to know whether the situation changed must therefore compare before it calls this
    // method.
    sit_trib_Old = sit_trib_New;
    sit_trib_pis_cofins_old = sit_trib_pis_cofins_new;
    sitTribIPIOld = sitTribIPINew;

    const bool regimeEspecial =
        Q_Categoria->Active() && !Q_Categoria->IsEmpty() && NumItem(Q_Categoria->FieldByName("POSSUI_REGIME_ESPECIAL")) == 1;
    // Only for categories with a special regime, and only when asked: the ICMS is divided into the
    // part charged and the part relieved, replacing the full ICMS value written earlier.
    if (atualiza_valor_desoneracao && regimeEspecial) {
        V_Valor_ICMS = 0;
        V_Valor_Desonerado = 0;
        if (NumItem(Item("ALIQUOTA_DESONERACAO")) > 0) {
            DivideICMSDesonerado(NumItem(Item("BASE_CALCULO_ICMS")), NumItem(Item("ICMS")),
                                 NumItem(Item("ALIQUOTA_DESONERACAO")));
            Item("VALOR_ICMS_NFE")->SetAsFloat(V_Valor_ICMS);
            Item("VALOR_DESONERACAO")->SetAsFloat(V_Valor_Desonerado);
        }
        // With the relief rate back at 0, an amount left from before is removed.
        if (NumItem(Item("ALIQUOTA_DESONERACAO")) == 0 && NumItem(Item("VALOR_DESONERACAO")) > 0)
            Item("VALOR_DESONERACAO")->SetAsFloat(0);
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DivideICMSDesonerado(double base, double aliquota, double aliquotaDesoneracao) {
    CalculaIcmsDesonerado(V_Valor_ICMS, V_Valor_Desonerado, base, aliquota, aliquotaDesoneracao);
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::BuscaBaseICMS() {
    auto q = NovaQuery(U_Nota_Entrada_Detalhe_Item_Novo_sql::Q_BuscaBaseICMS);
    ParamNumeroItem(q.get(), "sequencial_nota_entrada", NumItem(Item("SEQUENCIAL_NOTA_ENTRADA")));
    q->Open();
    // An invoice for which the query finds no row recalculates its base.
    return q->IsEmpty() || q->Fields(0)->AsInteger() == 1;
}

// The stock-cost credits follow the situations unless the entry-tax rules set them.
void TF_Nota_Entrada_Detalhe_Item_Novo::AtualizaCreditosCusto(int tipo_icms, int substituicao, int tipo_ipi,
                                                              int tipo_pis_cofins, int incide_custo_medio) {
    if (!vImpostoEntradaAutomatico) {
        // Each flag is written before its click handler runs, because the handler calculates the
        // cost from the row. Setting the field alone would leave the unit cost as it was.
        Item("CREDITA_ICMS")->SetAsFloat(tipo_icms == 1 ? 1 : 0);
        cbIcmsClick(cbIcms);
        Item("CREDITA_ICMS_ST")->SetAsFloat(substituicao == 1 ? 1 : 0);
        Valor_Unitario(CBICMSST);
        Item("CREDITA_IPI")->SetAsFloat(tipo_ipi == 1 ? 1 : 0);
        cbIpiClick(cbIpi);
        // PIS and COFINS share one flag and need two conditions: a taxed type and a situation that
        // counts in the average cost.
        const double pis = tipo_pis_cofins == 1 && incide_custo_medio == 1 ? 1 : 0;
        Item("CREDITA_PIS")->SetAsFloat(pis);
        Item("CREDITA_COFINS")->SetAsFloat(pis);
        cbPisClick(cbPis);
        cbCofinsClick(cbCofins);
    }
    sit_trib_Old = sit_trib_New;
}

// A supplier under the injunction has the highlighted ICMS (and the poverty fund) out of
// the PIS/COFINS bases, by the item's own flags or else the company's.
void TF_Nota_Entrada_Detalhe_Item_Novo::DeduzICMSBasePisCofins(double mercadoria, double despesas, double desconto,
                                                               double frete) {
    // For suppliers without the injunction both bases stay as they were calculated.
    if (LiminarExclusaoIcmsBasePis(compras::ChaveDoCampo(Nota("CODIGO_FORNECEDOR"))) != 1) return;
    double icmsPis = 0, icmsCofins = 0, fecpPis = 0, fecpCofins = 0;
    // An item marked as an exception uses its own four flags and ignores the company's; the two
    // sets are not mixed. If the company has no row, nothing is deducted.
    if (NumItem(Item("POSSUI_EXCECAO_BASE_PIS_COFINS")) == 1) {
        icmsPis = NumItem(Item("DEDUZ_ICMS_BASE_PIS"));
        icmsCofins = NumItem(Item("DEDUZ_ICMS_BASE_COFINS"));
        fecpPis = NumItem(Item("DEDUZ_FECP_BASE_PIS"));
        fecpCofins = NumItem(Item("DEDUZ_FECP_BASE_COFINS"));
    } else {
        auto q = NovaQuery(U_Nota_Entrada_Detalhe_Item_Novo_sql::Q_DeducaoEmpresa);
        ParamNumeroItem(q.get(), "empresa", NumItem(Nota("CODIGO_EMPRESA")));
        q->Open();
        if (!q->IsEmpty()) {
            icmsPis = NumItem(q->FieldByName("DEDUZ_ICMS_BASE_PIS"));
            icmsCofins = NumItem(q->FieldByName("DEDUZ_ICMS_BASE_COFINS"));
            fecpPis = NumItem(q->FieldByName("DEDUZ_FECP_BASE_PIS"));
            fecpCofins = NumItem(q->FieldByName("DEDUZ_FECP_BASE_COFINS"));
        }
    }
    // Example: goods 200, expenses 4, discount 10 and freight 6 make 200. With highlighted ICMS of
    // 34 and only the PIS flag set, the PIS base becomes 166.00 and the COFINS base stays 200.00.
    // A deduction larger than the sum stops at 0.
    const double x = mercadoria + despesas - desconto + frete;
    const double icms = NumItem(Item("VALOR_ICMS_DESTACADO_NFE")), fecp = NumItem(Item("DIFAL_VALOR_COMBATE_POBREZA"));
    const double pis = x - (icmsPis == 1 ? icms : 0) - (fecpPis == 1 ? fecp : 0);
    const double cofins = x - (icmsCofins == 1 ? icms : 0) - (fecpCofins == 1 ? fecp : 0);
    Item("BASE_CALCULO_PIS")->SetAsFloat(core::RoundDecimal(std::max(pis, 0.0), 2));
    Item("BASE_CALCULO_COFINS")->SetAsFloat(core::RoundDecimal(std::max(cofins, 0.0), 2));
}

// ---------------------------------------------------------------------------------------
// The release boxes: one handler for the seven, told apart by their fields. A box ticked
// hands its figure to the clerk; unticked by the clerk (the box is the active control), the
// switchboard works out that one figure again.

void TF_Nota_Entrada_Detalhe_Item_Novo::chkLiberadoICMSClick(ui::Component* Sender) {
    auto* caixa = dynamic_cast<ui::DBCheckBox*>(Sender);
    if (!caixa || !ItemEmEdicao()) return;
    const std::string campo = caixa->DataField();
    const bool marcada = caixa->Checked();
    // Separates a click by the clerk from a box changed by code, for example by Libera. Only the
    // first recalculates here; in the second case the code that changed the box does it, and the
    // work is not done twice.
    const bool peloUsuario = ActiveControl() == caixa;
    // Writes the box's state into its field, so that later steps reading the row agree with the
    // screen.
    const auto guarda = [&](ui::DBCheckBox* c) {
        Item(c->DataField().c_str())->SetAsFloat(c->Checked() ? 1 : 0);
    };
    const auto tranca = [](ui::DBEdit* e) { AparenciaValorLiberado(e, false); };
    // A shorter form of the long call, with the ISS base fixed at false, as no box releases it.
    const auto recalcula = [&](bool base, bool valor, bool baseIpi, bool valorIpi, bool basePis, bool valorPis,
                               bool valorCofins, bool valorIss, bool desoneracao) {
        verifica_situacao(Item("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), Item("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                          Item("SITUACAO_TRIBUTARIA_PIS")->AsString(), false, base, valor, baseIpi, valorIpi, basePis,
                          valorPis, valorCofins, false, valorIss, desoneracao);
    };
    if (campo == "TRIBUTACAO_ALTERADA_MANUAL") {
        guarda(caixa);
        AparenciaValorLiberado(DBEdit43, marcada);
        if (marcada) compras::Foca(DBEdit43);
        if (peloUsuario) {
            // Changing this box by hand drops the release of the ICMS value, so that it is worked
            // out again from the base, whether that was typed or calculated.
            if (chkLiberadoICMS->Checked()) chkLiberadoICMS->SetChecked(false);
            // Ticked, only the ICMS value follows from the typed base. Unticked, the base itself
            // and the PIS/COFINS figures are calculated again too.
            recalcula(!marcada, true, false, false, !marcada, !marcada, !marcada, false, false);
        }
    } else if (campo == "LIBERADO_VALOR_ICMS_NFE1") {
        guarda(caixa);
        // Without a situation there is no value to release: the box is unticked, the field reset
        // and the edit locked. The rule mode is taken again here because the early return skips
        // the call at the end.
        if (Item("CODIGO_SITUACAO_TRIBUTARIA")->IsNull() || Item("CODIGO_SITUACAO_TRIBUTARIA")->AsString().empty()) {
            if (caixa->Checked()) caixa->SetChecked(false);
            Item("LIBERADO_VALOR_ICMS_NFE1")->SetAsFloat(0);
            tranca(DBEdit44);
            AtualizaModoImpostoAutomatico();
            return;
        }
        const bool aberta = !Q_Categoria->IsEmpty() && Q_Categoria->Active();
        // The situation decides whether the rate and value edits may be opened; the box is passed
        // along and is therefore read afresh afterwards instead of using `marcada`.
        ValidaSituacaoTributariaICMS(
            Item("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), false, DBEdit4,
            aberta ? NumItem(Q_Categoria->FieldByName("NOTA_TRANSFERENCIA_ICMS")) : 0, DBEdit44, caixa,
            Nota("SEQUENCIAL_CATEGORIA_ENTRADA")->AsString(),
            aberta ? NumItem(Q_Categoria->FieldByName("POSSUI_REGIME_ESPECIAL")) : 0);
        if (caixa->Checked()) compras::Foca(DBEdit44);
        else if (peloUsuario) recalcula(false, true, false, false, false, false, false, false, false);
    } else if (campo == "LIBERADO_VALOR_IPI_NFE1") {
        guarda(caixa);
        // The same refusal as for the ICMS: an IPI value cannot be released while the item has no
        // IPI situation.
        if (Item("SITUACAO_TRIBUTARIA_IPI")->IsNull() || Item("SITUACAO_TRIBUTARIA_IPI")->AsString().empty()) {
            if (caixa->Checked()) caixa->SetChecked(false);
            Item("LIBERADO_VALOR_IPI_NFE1")->SetAsFloat(0);
            tranca(DBEdit5);
            AtualizaModoImpostoAutomatico();
            return;
        }
        ValidaSituacaoTributariaIPI(Item("SITUACAO_TRIBUTARIA_IPI")->AsString(), false, DBEdit5, DBEdit48, caixa);
        if (caixa->Checked()) compras::Foca(DBEdit48);
        else if (peloUsuario) recalcula(false, false, false, true, false, false, false, false, false);
    } else if (campo == "LIBERADO_VALOR_ISS1") {
        guarda(caixa);
        // ISS has no situation code, so here a positive base and a positive rate are what allow a
        // release.
        if (NumItem(Item("BASE_CALCULO_ISS")) <= 0 || NumItem(Item("ALIQUOTA_ISS")) <= 0) {
            if (caixa->Checked()) caixa->SetChecked(false);
            Item("LIBERADO_VALOR_ISS1")->SetAsFloat(0);
            tranca(DBEdit59);
            AtualizaModoImpostoAutomatico();
            return;
        }
        HabilitaValorLiberadoISS(DBEdit57, DBEdit58, DBEdit59, caixa);
        if (caixa->Checked()) compras::Foca(DBEdit59);
        else if (peloUsuario) recalcula(false, false, false, false, false, false, false, true, false);
    } else if (campo == "LIBERADO_VALOR_PIS_NFE1" || campo == "LIBERADO_VALOR_COFINS_NFE1") {
        // The two contributions share one situation and are checked together, so both boxes are
        // saved whichever was clicked. Only the clicked one gets the focus or its value calculated
        // again.
        guarda(chkLiberadoPIS);
        guarda(chkLiberadoCOFINS);
        if (Item("SITUACAO_TRIBUTARIA_PIS")->IsNull() || Item("SITUACAO_TRIBUTARIA_PIS")->AsString().empty()) {
            for (ui::DBCheckBox* c : {chkLiberadoPIS, chkLiberadoCOFINS})
                if (c->Checked()) c->SetChecked(false);
            Item("LIBERADO_VALOR_PIS_NFE1")->SetAsFloat(0);
            Item("LIBERADO_VALOR_COFINS_NFE1")->SetAsFloat(0);
            tranca(DBEdit55);
            tranca(DBEdit56);
            AtualizaModoImpostoAutomatico();
            return;
        }
        ValidaSituacaoTributariaPisCofins(Item("SITUACAO_TRIBUTARIA_PIS")->AsString(), false, DBEdit53, DBEdit55,
                                          DBEdit54, DBEdit56, chkLiberadoPIS, chkLiberadoCOFINS);
        const bool pis = caixa == chkLiberadoPIS;
        if (caixa->Checked()) compras::Foca(pis ? DBEdit55 : DBEdit56);
        else if (peloUsuario) recalcula(false, false, false, false, false, pis, !pis, false, false);
    } else if (campo == "LIBERA_VALOR_DESONERACAO1") {
        guarda(caixa);
        AparenciaValorLiberado(Edt_ValorDesoneracao, marcada);
        if (Item("CODIGO_SITUACAO_TRIBUTARIA")->IsNull() || Item("CODIGO_SITUACAO_TRIBUTARIA")->AsString().empty()) {
            if (caixa->Checked()) caixa->SetChecked(false);
            Item("LIBERA_VALOR_DESONERACAO1")->SetAsFloat(0);
            tranca(Edt_ValorDesoneracao);
            AtualizaModoImpostoAutomatico();
            return;
        }
        Edt_ValorDesoneracao->SetReadOnly(false);
        if (caixa->Checked()) compras::Foca(Edt_ValorDesoneracao);
        else if (peloUsuario) recalcula(false, false, false, false, false, false, false, false, true);
        // The final state follows the box as it stands now: the relief amount can be typed only
        // while it is ticked.
        Edt_ValorDesoneracao->SetEnabled(caixa->Checked());
        AparenciaValorLiberado(Edt_ValorDesoneracao, caixa->Checked());
        Edt_ValorDesoneracao->SetReadOnly(false);
    }
    AtualizaModoImpostoAutomatico();
}

// "Não Considerar Desconto nos Impostos": every release goes and every figure is worked out
// again but the relief.
void TF_Nota_Entrada_Detalhe_Item_Novo::cbNaoConsideraDescontoClick(ui::Component*) {
    // Only a click on a visible form counts, so loading a row whose box is ticked does not
    // recalculate its stored taxes.
    if (!Showing() || !ItemEmEdicao()) return;
    for (ui::DBCheckBox* c :
         {chkLiberadaBaseICMS, chkLiberadoICMS, chkLiberadoIPI, chkLiberadoCOFINS, chkLiberadoPIS, chkLiberadoISS}) {
        // Unticking a box runs its click; for one that is already free the handler is called
        // directly, so both end with the same locks.
        if (c->Checked()) c->SetChecked(false);
        else chkLiberadoICMSClick(c);
    }
    if (!ItemEmEdicao()) return;
    verifica_situacao(Item("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), Item("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                      Item("SITUACAO_TRIBUTARIA_PIS")->AsString(), true, true, true, true, true, true, true, true, true,
                      true, false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtIcmsDiferidoExit(ui::Component*) {
    // Deferral changes the ICMS value, not its base. The value is left alone when the clerk has
    // released it.
    verifica_situacao(Item("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), Item("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                      Item("SITUACAO_TRIBUTARIA_PIS")->AsString(), false, false, !chkLiberadoICMS->Checked(), false,
                      false, false, false, false, false, false, false);
}

// The rules' mode is taken again after any release, so a release never opens what they own.
void TF_Nota_Entrada_Detalhe_Item_Novo::AtualizaModoImpostoAutomatico() { ConfiguraImpostoEntradaAutomatico(); }

// ---------------------------------------------------------------------------------------
// The tax situations typed on the ICMS and IPI pages.

// A box released: a ticked one is unticked (its click runs), an unticked one runs its click.
bool TF_Nota_Entrada_Detalhe_Item_Novo::SituacaoCadastrada(const std::vector<std::string>& consulta,
                                                           const std::string& codigo) {
    // Shared by the ICMS and IPI checks: both queries take the code as text under the same
    // parameter name, and any row means the code is registered.
    auto q = NovaQuery(consulta);
    ParamTextoItem(q.get(), "codigo", codigo);
    q->Open();
    return !q->IsEmpty();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Libera(ui::DBCheckBox* caixa) {
    if (caixa->Checked()) caixa->SetChecked(false);
    else chkLiberadoICMSClick(caixa);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit20Exit(ui::Component* Sender) {
    if (!ItemEmEdicao()) return;
    const std::string codigo = Item("CODIGO_SITUACAO_TRIBUTARIA")->AsString();
    // An empty code only clears the description and ends quietly, so the clerk can leave the edit;
    // DBEditRubroExit aborts in the same situation.
    if (codigo.empty()) {
        Item("DESCRICAO_SITUACAO_TRIBUTARIA")->Clear();
        return;
    }
    sit_trib_New = codigo;
    // Taken now, because verifica_situacao below brings sit_trib_Old level with the new code and
    // the difference would be lost.
    const bool mudou = sit_trib_New != sit_trib_Old;
    // The release box's own check would refuse an unknown code a second time: it is released
    // only for a code the register holds, and the check below says the refusal once.
    if (mudou && SituacaoCadastrada(SituacaoTributariaItem_sql::Q_VerificaSituacaoICMS, codigo))
        Libera(chkLiberadoICMS);
    const bool aberta = Q_Categoria->Active() && !Q_Categoria->IsEmpty();
    const double transferencia = aberta ? NumItem(Q_Categoria->FieldByName("NOTA_TRANSFERENCIA_ICMS")) : 0;
    const double regime = aberta ? NumItem(Q_Categoria->FieldByName("POSSUI_REGIME_ESPECIAL")) : 0;
    // Code 090 in these categories skips the usual check, which would otherwise decide on the
    // locks: rate and base are opened unless the tax rules are in force.
    if ((transferencia == 1 || regime == 1) && codigo == "090") {
        if (!vImpostoEntradaAutomatico) {
            vHabilitaCheck = true;
            LiberaEdicao(DBEdit4, true);
            LiberaEdicao(DBEdit43, true);
        }
    } else if (!ValidaSituacaoTributariaICMS(codigo, false, DBEdit4, transferencia, DBEdit44, chkLiberadoICMS,
                                             Nota("SEQUENCIAL_CATEGORIA_ENTRADA")->AsString(), regime)) {
        vHabilitaCheck = false;
        // After a refusal the page and the cursor go back to the code and nothing is calculated.
        // In the IVA layout the exit goes on, since that page is not visible there.
        if (ConfiguracaoItem("codigo_pais_empresa") != 5860) {
            PageControl4->SetActivePage(TabSheet10);
            compras::Foca(DBEdit20);
            return;
        }
    }
    HabilitaDesoneracao();
    auto q = NovaQuery(U_Nota_Entrada_Detalhe_Item_Novo_sql::Q_DescricaoSituacao);
    ParamTextoItem(q.get(), "CODIGO_SITUACAO_TRIBUTARIA", codigo);
    q->Open();
    Item("DESCRICAO_SITUACAO_TRIBUTARIA")->SetAsString(q->IsEmpty() ? "" : q->Fields(0)->AsString());
    auto tipo = NovaQuery(SituacaoTributariaItem_sql::Q_VerificaSituacaoICMS);
    ParamTextoItem(tipo.get(), "codigo", codigo);
    tipo->Open();
    // The type of the new code is needed below to decide whether the highlighted ICMS may be
    // typed; an unknown code counts as 0.
    V_CodigoTipoTributacao = tipo->IsEmpty() ? 0 : static_cast<int>(tipo->FieldByName("CODIGO_TIPO_TRIBUTACAO")->AsInteger());
    // The highlighted ICMS of the previous situation is dropped before the taxes are calculated,
    // so it is not deducted from the PIS/COFINS bases.
    if (mudou) Item("VALOR_ICMS_DESTACADO_NFE")->SetAsFloat(0);
    verifica_situacao(codigo, Item("SITUACAO_TRIBUTARIA_IPI")->AsString(), Item("SITUACAO_TRIBUTARIA_PIS")->AsString(),
                      false, false, !chkLiberadoICMS->Checked(), false, false, false, false, false, false, false, false);
    Valor_Unitario(Sender);
    DifalDesoneracao->CalculaValorDifal();
    HabilitaICMSDestacado(V_CodigoTipoTributacao);
    // The injunction's suppliers have the new situation's ICMS out of the PIS/COFINS bases.
    if (mudou && LiminarExclusaoIcmsBasePis(compras::ChaveDoCampo(Nota("CODIGO_FORNECEDOR"))) == 1) {
        Atualiza a;
        a.basePisCofins = true;
        MarcaPisCofins(a);
        Recalcula(a);
    }
    if (mudou) DifalDesoneracao->CalculaValorDesoneracao();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit38Exit(ui::Component*) {
    if (!ItemEmEdicao()) return;
    // The new code is remembered before the checks. If it is refused, the old one stays as it was,
    // so the corrected code still counts as a change.
    sitTribIPINew = Item("SITUACAO_TRIBUTARIA_IPI")->AsString();
    if (sitTribIPINew.empty()) return;
    const bool mudou = sitTribIPINew != sitTribIPIOld;
    if (mudou && SituacaoCadastrada(SituacaoTributariaItem_sql::Q_VerificaSituacaoIPI, sitTribIPINew))
        Libera(chkLiberadoIPI);
    // Refusal puts the cursor back without an abort, and the IPI is not recalculated.
    if (!ValidaSituacaoTributariaIPI(sitTribIPINew, false, DBEdit5, DBEdit48, chkLiberadoIPI)) {
        compras::Foca(DBEdit38);
        return;
    }
    // The IPI base is requested only for a changed code, so a typed base survives passing through
    // the edit.
    verifica_situacao(Item("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), sitTribIPINew,
                      Item("SITUACAO_TRIBUTARIA_PIS")->AsString(), false, false, false, mudou,
                      !chkLiberadoIPI->Checked(), false, false, false, false, false, false);
}

// The searches of the CFOP (entry natures of the invoice's states) and of the situations.
void TF_Nota_Entrada_Detalhe_Item_Novo::b_cfopClick(ui::Component*) {
    compras::Foca(DBEdit18);
    std::string texto;
    for (const std::string& l : U_Nota_Entrada_Detalhe_Item_Novo_sql::PesquisaCFOP) texto += l + "\n";
    std::vector<std::pair<std::string, Variant>> params;
    std::string tipo;
    if (NumItem(Nota("EH_FRETE")) != 1) {
        const std::string empresa = Nota("UF_EMPRESA")->AsString(), fornecedor = Nota("UF_CLIENTE_FORNECEDOR")->AsString();
        // The same mapping DBEdit18Exit checks, so the search offers natures that the exit will
        // accept: MS and SP list FE. For a freight invoice the type stays empty and no such filter
        // is added.
        tipo = empresa == fornecedor ? "DE" : fornecedor == "EX" ? "EI" : "FE";
    }
    if (!tipo.empty()) {
        texto += "   AND N.TIPO_NATUREZA = :tipo\n";
        params.push_back({"tipo", Variant(tipo)});
    }
    // The ordering is appended last, because the condition on the type has to stand before it.
    texto += " ORDER BY N.DESCRICAO";
    const Variant v = PesquisaGlobal2().Open(texto, params, 2, 1, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    Item("CODIGO_NATUREZA_OPERACAO")->SetAsInteger(v.AsInteger());
    // The chosen code still goes through every check of a typed one.
    DBEdit18Exit(DBEdit18);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_STributariaClick(ui::Component*) {
    compras::Foca(DBEdit20);
    std::string texto;
    for (const std::string& l : U_Nota_Entrada_Detalhe_Item_Novo_sql::PesquisaSituacaoICMS) texto += l + "\n";
    const Variant v = PesquisaGlobal2().Open(texto, 2, 1, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    // Writing the field does not run the edit's checks, so the exit is called by hand right after
    // it.
    Item("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(v.AsString());
    DBEdit20Exit(DBEdit20);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton11Click(ui::Component*) {
    compras::Foca(DBEdit38);
    std::string texto;
    for (const std::string& l : U_Nota_Entrada_Detalhe_Item_Novo_sql::PesquisaSituacaoIPI) texto += l + "\n";
    const Variant v = PesquisaGlobal2().Open(texto, 2, 1, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    // As with the ICMS code, the exit is called afterwards to check the code and calculate the
    // IPI.
    Item("SITUACAO_TRIBUTARIA_IPI")->SetAsString(v.AsString());
    DBEdit38Exit(DBEdit38);
}

// Handlers and checks whose features are not built yet: they change nothing.
void TF_Nota_Entrada_Detalhe_Item_Novo::verificaBoletimNotaEntrada() {}

// ---------------------------------------------------------------------------------------
// The value and tax edits: entering one remembers its value; leaving it with another value
// drops the releases that hang on it and has the switchboard work out what the change moves.

double TF_Nota_Entrada_Detalhe_Item_Novo::Valor(const char* campo) const {
    // Tolerates a missing table, a missing column and a null, all read as 0. Handlers that run
    // without a row in edit can use it where Item would not do.
    db::Field* f = MainTable ? MainTable->FindField(campo) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// Turns the named flags into the long positional call. Naming them keeps callers from mixing up
// positions; flags left out are false, so Recalcula({}) refreshes locks and situation codes
// without asking for a new figure.
void TF_Nota_Entrada_Detalhe_Item_Novo::Recalcula(const Atualiza& a) {
    verifica_situacao(Item("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), Item("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                      Item("SITUACAO_TRIBUTARIA_PIS")->AsString(), false, a.base, a.valor, a.baseIpi, a.valorIpi,
                      a.basePisCofins, a.valorPis, a.valorCofins, a.baseIss, a.valorIss, a.desoneracao);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Solta(std::initializer_list<ui::DBCheckBox*> caixas) {
    for (ui::DBCheckBox* c : caixas) Libera(c);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::MarcaPisCofins(Atualiza& a) const {
    // A ticked box protects a typed value, so only the free ones are requested. Call it after
    // releases have been dropped, as it reads the boxes as they are.
    a.valorPis = !chkLiberadoPIS->Checked();
    a.valorCofins = !chkLiberadoCOFINS->Checked();
}

// The common exit of the simple tax edits. Releases are dropped before `marca` runs, because
// `marca` looks at the boxes: after a change the box is free and the value is requested, without a
// change a ticked box keeps it. The result tells the caller whether more work is due.
bool TF_Nota_Entrada_Detalhe_Item_Novo::SaiDaEdicao(const char* campo, double& antigo, double& novo,
                                                     std::initializer_list<ui::DBCheckBox*> caixas,
                                                     const std::function<void(Atualiza&, bool)>& marca) {
    novo = Valor(campo);
    const bool mudou = novo != antigo;
    if (mudou) Solta(caixas);
    Atualiza a;
    marca(a, mudou);
    Recalcula(a);
    antigo = novo;
    return mudou;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditEnter(ui::Component* Sender) {
    if (!MainTable || !MainTable->Active()) return;
    // Ties an edit to its field and to the member that remembers its value, so one handler can
    // serve all numeric edits. An edit whose exit compares old and new belongs in this table.
    struct Par {
        ui::Component* edit;
        const char* campo;
        double* old;
    };
    const Par pares[] = {
        {DBEdit4, "ICMS", &aliq_Old},
        {DBEdit16, "REDUCAO_ICMS", &aliq_red_Old},
        {DBEdit43, "BASE_CALCULO_ICMS", &base_Old},
        {DBEdit44, "VALOR_ICMS_NFE", &valor_icms_old},
        {DBEdit5, "IPI", &aliq_IPI_Old},
        {DBEdit15, "VALOR_IPI", &valor_ipi_Old},
        {DBEdit46, "VALOR_FRETE", &valor_frete_Old},
        {DBEdit12, "PERCENTUAL_DESCONTO_ITEM", &desconto_Old},
        {DBEdit19, "QUANTIDADE_CAIXA", &qtde_caixas_Old},
        {DBEdit37, "ALIQUOTA_ICMS_INTERNO", &aliq_icms_interno_old},
        {DBEdit47, "BASE_CALCULO_IPI", &base_ipi_old},
        {DBEdit57, "BASE_CALCULO_ISS", &base_iss_old},
        {DBEdit58, "ALIQUOTA_ISS", &aliq_iss_old},
        {DBEdit17, "VALOR_DESCONTO_ITEM", &valorDescontoOld},
        {DBEdit52, "BASE_CALCULO_PIS", &base_pis_cofins_old},
        {DBEdit53, "ALIQUOTA_PERCENTUAL_PIS", &aliq_pis_old},
        {DBEdit54, "ALIQUOTA_PERCENTUAL_COFINS", &aliq_cofins_old},
        {Edt_AliquotaDesoneracao, "ALIQUOTA_DESONERACAO", &aliq_Desoneracao_Old},
        {Edt_AliquotaEstadoOrigem, "ALIQUOTA_ESTADO_ORIGEM", &aliq_estado_origem_old},
        {Edt_BaseCalculoCofins, "BASE_CALCULO_COFINS", &Base_Calculo_Cofins_old},
        {Edt_ValorIcmsDestacadoNfe, "VALOR_ICMS_DESTACADO_NFE", &Valor_Icms_Destacado_Nfe_Old},
        {DBEditAliquotaIVA, "ICMS", &aliq_Old},
        {DBEditBaseIVA, "BASE_CALCULO_ICMS", &base_Old},
        {DBEditImpostoIVA, "VALOR_ICMS_NFE", &valor_icms_old},
    };
    // Reading the row on entry means that a figure moved by a calculation in the meantime does not
    // count as the clerk's change. The IVA edits share members with the ICMS ones, since both
    // write the same fields.
    for (const Par& p : pares)
        if (p.edit == Sender) {
            *p.old = Valor(p.campo);
            return;
        }
    // Situation codes are text and so stand outside the table; price, goods value and quantity
    // follow because they do more than remember one number.
    if (Sender == DBEdit20 || Sender == DBEditRubro) sit_trib_Old = Item("CODIGO_SITUACAO_TRIBUTARIA")->AsString();
    else if (Sender == DBEdit38) sitTribIPIOld = Item("SITUACAO_TRIBUTARIA_IPI")->AsString();
    else if (Sender == DBEdit51) sit_trib_pis_cofins_old = Item("SITUACAO_TRIBUTARIA_PIS")->AsString();
    else if (Sender == DBEdit14) {
        verificaBoletimNotaEntrada();
        valor_total_Old = Valor("VALOR_MERCADORIA");
    } else if (Sender == DBEdit3) {
        verificaBoletimNotaEntrada();
        valor_unitario_Old = Valor("VALOR_UNITARIO_ITEM");
    } else if (Sender == DBEdit13) {
        verificaBoletimNotaEntrada();
        // An empty edit counts as 0 whatever the row holds. The stock quantity is remembered
        // together with the purchase quantity.
        quantidade_Old = DBEdit13->Text().empty() ? 0 : Valor("QUANTIDADE_CONVERSAO");
        qtd_compra_old = quantidade_Old;
        qtd_estoque_old = Valor("QUANTIDADE_UND");
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit43Exit(ui::Component*) {
    if (!ItemEmEdicao()) return;
    SaiDaEdicao("BASE_CALCULO_ICMS", base_Old, base_New, {chkLiberadoICMS, chkLiberadoPIS, chkLiberadoCOFINS},
                [this](Atualiza& a, bool mudou) {
                    // The ICMS value follows the typed base whenever its box is free, the
                    // PIS/COFINS figures only after a change. The ICMS base itself is not
                    // requested, or the typed one would be replaced.
                    a.valor = !chkLiberadoICMS->Checked();
                    a.basePisCofins = a.valorPis = a.valorCofins = mudou;
                });
    // The differential depends on the base just settled, so it comes after the taxes.
    if (ItemEmEdicao()) DifalDesoneracao->CalculaDiferencialAliquota();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit16Exit(ui::Component*) {
    if (!ItemEmEdicao()) return;
    // A reduction moves the base and the value, so both are requested unless released. The relief
    // is calculated again only when the percentage really changed.
    if (SaiDaEdicao("REDUCAO_ICMS", aliq_red_Old, aliq_red_New, {chkLiberadoICMS}, [this](Atualiza& a, bool) {
            a.base = !chkLiberadaBaseICMS->Checked();
            a.valor = !chkLiberadoICMS->Checked();
        }))
        DifalDesoneracao->CalculaDesoneracaoICMS();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit44Exit(ui::Component*) {
    if (!ItemEmEdicao()) return;
    valor_icms_new = Valor("VALOR_ICMS_NFE");
    // The ICMS value typed by the clerk is kept; what follows from it is the highlighted ICMS and,
    // for suppliers under the injunction, the PIS/COFINS bases.
    if (valor_icms_new != valor_icms_old) AtualizaICMSDestacado();
    valor_icms_old = valor_icms_new;
}

// Reacts to each change of the edit's content without comparing; the exit above repeats the step
// only if the value differs from the one on entry.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit44Change(ui::Component*) { AtualizaICMSDestacado(); }

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit46Exit(ui::Component* Sender) {
    if (!DBEdit46->Enabled() || DBEdit46->ReadOnly() || !ItemEmEdicao()) return;
    // Freight is part of the unit cost and of the tax bases, so a change drops the releases just
    // as a new price does.
    Valor_Total(Sender);
    Valor_Unitario(Sender);
    valor_frete_New = Valor("VALOR_FRETE");
    const bool mudou = valor_frete_New != valor_frete_Old;
    LiberaERecalcula(mudou,
                     {chkLiberadaBaseICMS, chkLiberadoICMS, chkLiberadoIPI, chkLiberadoCOFINS, chkLiberadoPIS,
                      chkLiberadoISS},
                     true, mudou);
    valor_frete_Old = valor_frete_New;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit47Exit(ui::Component*) {
    if (!ItemEmEdicao()) return;
    // The typed IPI base is kept and only the IPI value is derived from it.
    SaiDaEdicao("BASE_CALCULO_IPI", base_ipi_old, base_ipi_New, {chkLiberadoIPI},
                [this](Atualiza& a, bool) { a.valorIpi = !chkLiberadoIPI->Checked(); });
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit57Exit(ui::Component*) {
    if (!ItemEmEdicao()) return;
    // As for the IPI base: the ISS base stays as typed, and its value is requested if the box is
    // free.
    SaiDaEdicao("BASE_CALCULO_ISS", base_iss_old, base_iss_new, {chkLiberadoISS},
                [this](Atualiza& a, bool) { a.valorIss = !chkLiberadoISS->Checked(); });
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit58Exit(ui::Component*) {
    if (!ItemEmEdicao()) return;
    // A new ISS rate asks for the value alone; the base does not depend on the rate.
    SaiDaEdicao("ALIQUOTA_ISS", aliq_iss_old, aliq_iss_new, {chkLiberadoISS},
                [this](Atualiza& a, bool) { a.valorIss = !chkLiberadoISS->Checked(); });
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit19Exit(ui::Component*) {
    if (!DBEdit19->Enabled() || DBEdit19->ReadOnly()) return;
    // The number of boxes is only remembered. No price, total or tax is derived from it here.
    qtde_caixas_New = Valor("QUANTIDADE_CAIXA");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit37Exit(ui::Component*) {
    aliq_icms_interno_new = Valor("ALIQUOTA_ICMS_INTERNO");
    // The percentage is renewed before the amount, which is calculated from it. An unchanged rate
    // costs no calculation.
    if (aliq_icms_interno_new != aliq_icms_interno_old) {
        DifalDesoneracao->AtualizaPercentualDiferencial();
        DifalDesoneracao->RecalculaDiferencialAliquota();
    }
    aliq_icms_interno_old = aliq_icms_interno_new;
}

// Formats 1 and 2 of an ST without credit carry the withheld value as the item's ST.
void TF_Nota_Entrada_Detalhe_Item_Novo::DbEdtValorSAproveitamentoICMSSTExit(ui::Component* Sender) {
    if (!ItemEmEdicao()) return;
    const double formato = Valor("FORMATO_ICMS_ST_RETIDO");
    if (formato == 1 || formato == 2) Item("VALOR_ICMS_ST")->SetAsFloat(Valor("VALOR_ICMS_ST_RETIDO"));
    // The withheld ST may now be part of the item's ST, so total and cost are both refreshed.
    Valor_Total(Sender);
    Valor_Unitario(Sender);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBLCBFormatoICMSSTCloseUp(ui::Component* Sender) {
    if (!ItemEmEdicao()) return;
    // The locks and zeroed groups for the new format come first; the exit called next then copies
    // the withheld value where the format asks for it.
    Recalcula({});
    DbEdtValorSAproveitamentoICMSSTExit(Sender);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CBICMSSTClick(ui::Component* Sender) {
    if (!ItemEmEdicao()) return;
    const double credita = CBICMSST->Checked() ? 1 : 0;
    // Written only when it differs, so a click that merely reflects the loaded row does not change
    // it. The cost is calculated in any case.
    if (Valor("CREDITA_ICMS_ST") != credita) Item("CREDITA_ICMS_ST")->SetAsFloat(credita);
    Valor_Unitario(Sender);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::PageControl4Change(ui::Component*) {
    // Puts the cursor on the page's main edit. The IVA page has no entry here and keeps the focus
    // as it is.
    ui::TabSheet* pagina = PageControl4->ActivePage();
    if (pagina == TabSheet10) compras::Foca(DBEdit20);
    else if (pagina == TSICMSST) compras::Foca(DbEdtAliquotaAproveitamentoICMSST);
    else if (pagina == TabSheet12) compras::Foca(DBEdit38);
    else if (pagina == TabSheet13) compras::Foca(DBEdit51);
    else if (pagina == TabSheet14) compras::Foca(DBEdit57);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_AliquotaDesoneracaoExit(ui::Component*) {
    if (!ItemEmEdicao()) return;
    // The switchboard divides the ICMS only for special-regime categories; the helper called after
    // a change calculates the relief amount for the item in addition.
    if (SaiDaEdicao("ALIQUOTA_DESONERACAO", aliq_Desoneracao_Old, aliq_Desoneracao_New, {chkLiberadaValorDesoneracao},
                    [this](Atualiza& a, bool) { a.desoneracao = !chkLiberadaValorDesoneracao->Checked(); }))
        DifalDesoneracao->CalculaValorDesoneracao();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_AliquotaEstadoOrigemExit(ui::Component*) {
    aliq_estado_origem_new = Valor("ALIQUOTA_ESTADO_ORIGEM");
    // The rate of the supplier's state enters the differential and the DIFAL figures, so both are
    // calculated again, but only when it changed.
    if (aliq_estado_origem_new != aliq_estado_origem_old) {
        DifalDesoneracao->CalculaDiferencialAliquota();
        DifalDesoneracao->RecalculaDifal();
    }
    aliq_estado_origem_old = aliq_estado_origem_new;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_BaseCalculoCofinsExit(ui::Component*) {
    if (!ItemEmEdicao()) return;
    // The typed COFINS base is kept: only the two values are requested, each one only if its box
    // is free.
    SaiDaEdicao("BASE_CALCULO_COFINS", Base_Calculo_Cofins_old, Base_Calculo_Cofins_new, {chkLiberadoCOFINS},
                [this](Atualiza& a, bool) { MarcaPisCofins(a); });
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_ValorIcmsDestacadoNfeExit(ui::Component*) {
    if (!ItemEmEdicao()) return;
    Valor_Icms_Destacado_Nfe_New = Valor("VALOR_ICMS_DESTACADO_NFE");
    // The highlighted ICMS can be deducted from the PIS/COFINS bases, so a new amount asks for
    // those bases again and not just for the values.
    if (Valor_Icms_Destacado_Nfe_New != Valor_Icms_Destacado_Nfe_Old) {
        Atualiza a;
        a.basePisCofins = true;
        MarcaPisCofins(a);
        Recalcula(a);
    }
    Valor_Icms_Destacado_Nfe_Old = Valor_Icms_Destacado_Nfe_New;
}

// ---------------------------------------------------------------------------------------
// The ICMS stated on the supplier's document and the relief fields.

int TF_Nota_Entrada_Detalhe_Item_Novo::LiminarExclusaoIcmsBasePis(std::int64_t fornecedor) {
    auto q = NovaQuery(U_Nota_Entrada_Detalhe_Item_Novo_sql::Q_LiminarFornecedor);
    ParamChaveItem(q.get(), "fornecedor", fornecedor);
    q->Open();
    // A supplier without a row is treated as not being under the injunction.
    return q->IsEmpty() ? 0 : static_cast<int>(q->Fields(0)->AsInteger());
}

// A taxed situation states its ICMS as the value typed; the PIS/COFINS bases then lose it
// for a supplier under the injunction.
void TF_Nota_Entrada_Detalhe_Item_Novo::CopiaIcmsDestacado() {
    if (!ItemEmEdicao()) return;
    // Only type 1 copies the value, and only when it differs, to spare the row a needless write.
    // Other types keep the amount typed by the clerk.
    if (V_CodigoTipoTributacao == 1 && Valor("VALOR_ICMS_DESTACADO_NFE") != Valor("VALOR_ICMS_NFE"))
        Item("VALOR_ICMS_DESTACADO_NFE")->SetAsFloat(Valor("VALOR_ICMS_NFE"));
    Atualiza a;
    // The bases are requested only for a supplier under the injunction. For the others a typed
    // PIS/COFINS base is not replaced, while the values still follow the release boxes.
    a.basePisCofins = LiminarExclusaoIcmsBasePis(compras::ChaveDoCampo(Nota("CODIGO_FORNECEDOR"))) == 1;
    MarcaPisCofins(a);
    Recalcula(a);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AtualizaICMSDestacado() { CopiaIcmsDestacado(); }

void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaICMSDestacado(int TipoTributacao) {
    const std::string situacao = Nota("SITUACAO")->AsString();
    // The first letter of the invoice's situation decides; with C, F, O or R the field stays
    // closed.
    const bool fechada = !situacao.empty() && std::string("CFOR").find(situacao[0]) != std::string::npos;
    // Type 1 is closed because CopiaIcmsDestacado fills the field itself there, and -1 because no
    // situation has been chosen yet.
    const bool habilitado = !fechada && TipoTributacao >= 0 && TipoTributacao != 1;
    Edt_ValorIcmsDestacadoNfe->SetEnabled(habilitado);
    Edt_ValorIcmsDestacadoNfe->SetReadOnly(!habilitado);
    Edt_ValorIcmsDestacadoNfe->SetColor(habilitado ? ui::clWindow : ui::clMenu);
    Edt_ValorIcmsDestacadoNfe->SetFontColor(habilitado ? ui::clBlack : ui::clWindowText);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaDesoneracao() {
    // Without an open category the special regime counts as 0, which leaves the relief rate to the
    // bulletin and the stated reason.
    const bool aberta = Q_Categoria->Active() && !Q_Categoria->IsEmpty();
    ConfiguraCamposDesoneracao(Edt_AliquotaDesoneracao, Edt_ValorDesoneracao,
                               aberta ? NumItem(Q_Categoria->FieldByName("POSSUI_REGIME_ESPECIAL")) : 0,
                               chkLiberadaValorDesoneracao);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::ConfiguraCamposDesoneracao(ui::DBEdit* AliquotaEdit, ui::DBEdit* ValorEdit,
                                                                    double RegimeEspecial, ui::DBCheckBox* LiberaBox) {
    // The company's demand for a fiscal benefit is not kept by this installation: it counts as 0.
    const bool boletim = contexto_.solicitaBoletimOcorrencia && contexto_.solicitaBoletimOcorrencia() == 1;
    db::Field* motivoCampo = MainTable ? MainTable->FindField("MOTIVO_DESONERACAO_ICMS") : nullptr;
    const bool motivo = motivoCampo && !motivoCampo->AsString().empty();
    // The rate is opened by a special regime alone, or by bulletins together with a stated reason.
    // The amount additionally hangs on its release box, which can be ticked only when the rate is
    // open.
    const bool aliquota = (boletim && motivo) || RegimeEspecial == 1;
    AliquotaEdit->SetEnabled(aliquota);
    ValorEdit->SetEnabled(LiberaBox->Checked());
    AliquotaEdit->SetColor(aliquota ? ui::clWindow : ui::clMenu);
    ValorEdit->SetColor(LiberaBox->Checked() ? ui::clWindow : ui::clMenu);
    LiberaBox->SetEnabled(aliquota);
    // Nothing calls for relief, so leftover figures are set to 0. Each field is written only if it
    // is null or not 0, so that merely showing an item does not rewrite fields that are already 0.
    if (!boletim && !motivo && RegimeEspecial == 0 && ItemEmEdicao()) {
        for (ui::DBEdit* e : {ValorEdit, AliquotaEdit})
            if (e->Field() && (e->Field()->IsNull() || e->Field()->AsFloat() != 0)) e->Field()->SetAsFloat(0);
        if (LiberaBox->Field() && (LiberaBox->Field()->IsNull() || LiberaBox->Field()->AsFloat() != 0))
            LiberaBox->Field()->SetAsFloat(0);
    }
}

// ---------------------------------------------------------------------------------------
// Direct application: the item is an expense over cost objects instead of stock.

void TF_Nota_Entrada_Detalhe_Item_Novo::ApagaDistribuicaoItem(std::int64_t nota, std::int64_t material,
                                                              std::int64_t almoxarifado) {
    // Deletes the shares in a transaction of its own and commits at once. Cancelling the item
    // afterwards does not bring them back.
    auto del = NovaQuery(U_Nota_Entrada_Detalhe_Item_Novo_sql::Del_DistribuicaoItem);
    del->ParamByName("sequencial_nota")->SetAsInteger(nota);
    del->ParamByName("codigo_material")->SetAsInteger(material);
    del->ParamByName("codigo_almoxarifado")->SetAsInteger(almoxarifado);
    db::Database* conexao = del->Database();
    // The transaction needs a connection, so a query without one is reported by name before
    // anything is deleted.
    if (!conexao) throw core::Exception("Database not assigned: " + del->DatabaseName());
    db::Transaction t(*conexao);
    del->ExecSQL();
    t.Commit();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::cbTipoAplicacaoClick(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    const auto chaves = [this](db::Query* q) {
        q->ParamByName("sequencial_nota")->SetAsInteger(Item("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
        q->ParamByName("codigo_material")->SetAsInteger(Item("CODIGO_MATERIAL")->AsInteger());
        q->ParamByName("codigo_almoxarifado")->SetAsInteger(Item("CODIGO_ALMOXARIFADO")->AsInteger());
    };
    // Shares that already exist must be removed first: the field is set back to 1 and the click is
    // aborted. Novo suspends this check, and a form that is not showing does no checking at all.
    if (Showing() && !Novo) {
        auto q = NovaQuery(U_Nota_Entrada_Detalhe_Item_Novo_sql::Q_DistribuicaoItem);
        chaves(q.get());
        q->Open();
        if (!q->IsEmpty() && q->Fields(0)->AsInteger() > 0) {
            if (ItemEmEdicao() && Valor("APLICACAO_DIRETA") != 1) Item("APLICACAO_DIRETA")->SetAsString("1");
            ui::MessageDlg("Não é possível desabilitar esta opção, pois existe uma ou mais distribuições financeiras "
                           "relacionadas !",
                           ui::mtError, {ui::mbOK});
            core::Abort();
        }
    }
    if (!Showing()) return;
    // May itself untick the box and abort, so the pages below are only touched for a combination
    // the material allows.
    VerificaAplicacaoDireta();
    const bool distribui =
        Q_Categoria->Active() && !Q_Categoria->IsEmpty() && NumItem(Q_Categoria->FieldByName("objeto_custo_item_nota_entrada")) != 0;
    if (distribui || cbTipoAplicacao->Checked()) {
        TabSheet2->SetTabVisible(true);
        // A category that distributes already has its memo in order; for a direct application in
        // any other category the memo is opened here.
        if (!distribui) {
            DBMemo1->SetEnabled(true);
            DBMemo1->SetColor(ui::clWindow);
        }
    } else {
        TabSheet2->SetTabVisible(false);
        DBMemo1->SetEnabled(false);
        DBMemo1->SetColor(ui::clMenu);
        // The distribution goes at once: an item that is no direct application has none.
        ApagaDistribuicaoItem(Item("SEQUENCIAL_NOTA_ENTRADA")->AsInteger(), Item("CODIGO_MATERIAL")->AsInteger(),
                              Item("CODIGO_ALMOXARIFADO")->AsInteger());
    }
    AjustaForm();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CorGridPesquisa(ui::Component* Sender, ui::GridColumn*, ui::CellStyle& Style) {
    auto* grade = dynamic_cast<ui::DBGrid*>(Sender);
    if (!grade || !grade->DataSet()) return;
    db::DataSet* ds = grade->DataSet();
    // The selected row of a focused grid is drawn in white and returns before the red is applied,
    // so red text does not land on the selection colour.
    if (grade->Focused() && grade->RowDrawnSelected(ds->GetBookmark())) {
        Style.fontColor = ui::clWhite;
        return;
    }
    // The column is found by the caption the search statement gives it; without such a column no
    // row is coloured.
    db::Field* situacao = ds->FindField("Situação");
    if (situacao && situacao->AsString() == "Bloqueado") Style.fontColor = ui::clRed;
}

// ---------------------------------------------------------------------------------------
// The PIS/COFINS page: the credit base and type the CFOP allows, the situation with what it
// brings from its table and the company, and the bases and rates.

void TF_Nota_Entrada_Detalhe_Item_Novo::PesquisaCredito(ui::DBEdit* edit, const std::vector<std::string>& consulta,
                                                         const char* campo) {
    compras::Foca(edit);
    std::string texto;
    for (const std::string& l : consulta) texto += l + "\n";
    // Bases and types are listed for the item's CFOP, passed as a bound parameter; a null CFOP is
    // passed as 0.
    const Variant v = PesquisaGlobal2().Open(texto, {{"cfop", Variant(Valor("CODIGO_NATUREZA_OPERACAO"))}}, 1, 1, 1,
                                              pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    Item(campo)->SetAsFloat(v.AsFloat());
    // Goes through the edit's assigned handler, so one method serves both the base and the type
    // and each still gets its own check.
    if (edit->OnExit) edit->OnExit(edit);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_base_creditoClick(ui::Component*) {
    PesquisaCredito(DBEdit49, U_Nota_Entrada_Detalhe_Item_Novo_sql::PesquisaBaseCredito, "CODIGO_BASE_CREDITO");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_tipo_creditoClick(ui::Component*) {
    PesquisaCredito(DBEdit50, U_Nota_Entrada_Detalhe_Item_Novo_sql::PesquisaTipoCredito, "CODIGO_TIPO_CREDITO");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SaiCredito(ui::DBEdit* edit, ui::DBText* descricao, const char* campo,
                                                    bool (*valida)(ui::DBText*, double, std::int64_t)) {
    if (!ItemEmEdicao()) return;
    // An empty code is allowed and only clears the description. A code the CFOP does not accept
    // sends the cursor back and aborts; the check passed in also receives the text control for the
    // description.
    if (Item(campo)->IsNull()) {
        if (descricao->Field()) descricao->Field()->Clear();
        return;
    }
    if (!valida(descricao, Valor("CODIGO_NATUREZA_OPERACAO"), compras::ChaveDoCampo(Item(campo)))) {
        compras::Foca(edit);
        core::Abort();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit49Exit(ui::Component*) {
    SaiCredito(DBEdit49, DBText14, "CODIGO_BASE_CREDITO", ValidaBaseCreditoPisCofins);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit50Exit(ui::Component*) {
    SaiCredito(DBEdit50, DBText15, "CODIGO_TIPO_CREDITO", ValidaTipoCreditoPisCofins);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_sit_pis_cofinsClick(ui::Component*) {
    compras::Foca(DBEdit51);
    std::string texto;
    for (const std::string& l : U_Nota_Entrada_Detalhe_Item_Novo_sql::PesquisaSituacaoPisCofins) texto += l + "\n";
    const Variant v = PesquisaGlobal2().Open(texto, 1, 1, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    // Both contributions get the chosen code at once, as DBEdit51Exit also enforces for a typed
    // one.
    Item("SITUACAO_TRIBUTARIA_PIS")->SetAsString(v.AsString());
    Item("SITUACAO_TRIBUTARIA_COFINS")->SetAsString(v.AsString());
    DBEdit51Exit(DBEdit51);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit51Exit(ui::Component*) {
    if (!ItemEmEdicao()) return;
    const std::string codigo = Item("SITUACAO_TRIBUTARIA_PIS")->AsString();
    db::Field* descricao = MainTable->FindField("DESCRICAO_SITUACAO_PIS_COFINS");
    if (codigo.empty()) {
        if (descricao) descricao->Clear();
        return;
    }
    // One situation serves both contributions.
    if (Item("SITUACAO_TRIBUTARIA_COFINS")->AsString() != codigo) Item("SITUACAO_TRIBUTARIA_COFINS")->SetAsString(codigo);
    sit_trib_pis_cofins_new = codigo;
    // Compared before Recalcula, which brings the old code level. Releases are dropped only for a
    // changed code.
    const bool mudou = sit_trib_pis_cofins_new != sit_trib_pis_cofins_old;
    if (mudou) Solta({chkLiberadoPIS, chkLiberadoCOFINS});
    // Outside the IVA layout a refused code leads back to the page and nothing further is written;
    // with the setting at 5860 the refusal is passed over.
    if (!ValidaSituacaoTributariaPisCofins(codigo, false, DBEdit53, DBEdit55, DBEdit54, DBEdit56, chkLiberadoPIS,
                                           chkLiberadoCOFINS) &&
        ConfiguracaoItem("codigo_pais_empresa") != 5860) {
        PageControl4->SetActivePage(TabSheet13);
        compras::Foca(DBEdit51);
        return;
    }
    std::int64_t numero = 0;
    // The queries take the code as a number. One that is not a whole number gets an empty
    // description and brings no credits or rates.
    const bool numerico = core::TryStrToWhole(codigo, numero);
    if (descricao) {
        std::string texto;
        if (numerico) {
            auto d = NovaQuery(U_Nota_Entrada_Detalhe_Item_Novo_sql::Q_DescricaoSituacaoPisCofins);
            ParamChaveItem(d.get(), "codigo", numero);
            d->Open();
            if (!d->IsEmpty()) texto = d->Fields(0)->AsString();
        }
        descricao->SetAsString(texto);
    }
    if (numerico) {
        auto q = NovaQuery(U_Nota_Entrada_Detalhe_Item_Novo_sql::Q_SituacaoPisCofinsEmpresa);
        ParamChaveItem(q.get(), "codigo", numero);
        q->ParamByName("empresa")->SetAsInteger(Nota("CODIGO_EMPRESA")->AsInteger());
        q->Open();
        if (!q->IsEmpty()) {
            // The cost credit needs both a taxed type and a situation that counts in the average
            // cost; PIS and COFINS receive the same answer.
            const bool credita = q->FieldByName("CODIGO_TIPO_TRIBUTACAO")->AsInteger() == 1 &&
                                 q->FieldByName("INCIDE_CUSTO_MEDIO")->AsInteger() == 1;
            for (const char* c : {"CREDITA_PIS", "CREDITA_COFINS"}) Item(c)->SetAsFloat(credita ? 1 : 0);
            cbPisClick(cbPis);
            cbCofinsClick(cbCofins);
            // The credits now follow from the situation, so the clerk cannot change them by hand.
            cbPis->SetEnabled(false);
            cbCofins->SetEnabled(false);
            // The item takes the flags that DeduzICMSBasePisCofins reads, so they have to be in
            // the row before Recalcula runs.
            for (const char* c : {"POSSUI_EXCECAO_BASE_PIS_COFINS", "DEDUZ_ICMS_BASE_PIS", "DEDUZ_ICMS_BASE_COFINS",
                                  "DEDUZ_FECP_BASE_PIS", "DEDUZ_FECP_BASE_COFINS"})
                Item(c)->SetAsFloat(NumItem(q->FieldByName(c)));
            // The default rates replace the item's only when the code changed; leaving the edit
            // with the same code keeps rates that were typed.
            if (mudou) {
                Item("ALIQUOTA_PERCENTUAL_PIS")->SetAsFloat(NumItem(q->FieldByName("ALIQ_PIS_DEFAULT")));
                Item("ALIQUOTA_PERCENTUAL_COFINS")->SetAsFloat(NumItem(q->FieldByName("ALIQ_COFINS_DEFAULT")));
            }
        }
    }
    Atualiza a;
    a.basePisCofins = mudou;
    MarcaPisCofins(a);
    Recalcula(a);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit52Exit(ui::Component*) {
    if (!ItemEmEdicao()) return;
    // A typed base is kept and both values are requested, since leaving this edit also frees the
    // COFINS release after a change.
    SaiDaEdicao("BASE_CALCULO_PIS", base_pis_cofins_old, base_pis_cofins_new, {chkLiberadoPIS, chkLiberadoCOFINS},
                [this](Atualiza& a, bool) { MarcaPisCofins(a); });
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit53Exit(ui::Component* Sender) {
    if (!ItemEmEdicao()) return;
    SaiDaEdicao("ALIQUOTA_PERCENTUAL_PIS", aliq_pis_old, aliq_pis_new, {chkLiberadoPIS},
                [this](Atualiza& a, bool) { a.valorPis = !chkLiberadoPIS->Checked(); });
    // The PIS value may be a credit that lowers the cost, so the unit cost follows the new value.
    Valor_Unitario(Sender);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit54Exit(ui::Component* Sender) {
    if (!ItemEmEdicao()) return;
    SaiDaEdicao("ALIQUOTA_PERCENTUAL_COFINS", aliq_cofins_old, aliq_cofins_new, {chkLiberadoCOFINS},
                [this](Atualiza& a, bool) { a.valorCofins = !chkLiberadoCOFINS->Checked(); });
    // As for PIS: the cost is calculated after the new COFINS value has been written.
    Valor_Unitario(Sender);
}

// The distribution tab's trip expenses.
void TF_Nota_Entrada_Detalhe_Item_Novo::btnDespesaClick(ui::Component*) {
    // The item is saved first, because the shares made in the window are stored under its invoice,
    // material and warehouse and must match a stored row.
    GravaItemAgora();
    TItemDespesa item{Item("SEQUENCIAL_NOTA_ENTRADA")->AsInteger(), Item("CODIGO_MATERIAL")->AsInteger(),
                      Item("CODIGO_ALMOXARIFADO")->AsInteger()};
    // The window lives only for this call; unique_ptr frees it on every way out. Abre has to load
    // the rows before ShowModal, since the window's own FormShow leaves the query alone.
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Item_Despesa_Novo> janela(
        new TF_Nota_Entrada_Detalhe_Item_Despesa_Novo(this, item));
    janela->Abre(Nota("CODIGO_EMPRESA")->AsInteger(), Nota("CODIGO_FORNECEDOR")->AsInteger());
    janela->ShowModal();
}
