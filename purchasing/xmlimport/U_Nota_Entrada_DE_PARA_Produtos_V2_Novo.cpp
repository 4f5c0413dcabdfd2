#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"

#include "platform/core/DateTime.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/EstadoImportacao.h"
#include "purchasing/xmlimport/ConfereDocumentoFornecedor.h"
#include "purchasing/xmlimport/DanfeImportacao.h"
#include "purchasing/xmlimport/JanelaImportacao.h"
#include "purchasing/xmlimport/LinhasImportacao.sql.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos.sql.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.sql.h"
#include "purchasing/xmlimport/U_RegraImpostoEntrada.h"
#include "shell/GlobalArquivos.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo* F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = nullptr;

namespace {


}  // namespace

std::function<void(std::int64_t)>& TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::AtualizaNotaEntradaImportada() {
    static std::function<void(std::int64_t)> atualiza;
    return atualiza;
}

std::function<void(std::int64_t)>& TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::AbreNotaEntradaImportada() {
    static std::function<void(std::int64_t)> abre;
    return abre;
}

TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo(ui::Component* AOwner)
    : TF_DetailGrid5(AOwner) {
    TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo_Componentes::CriaComponentes(this);
    TF_DetailGrid5::FormCreate(this);
    B_Grava->SetCaption("&Importar");
    B_Novo->SetCaption("&Imprimir Divergencias");
    B_Novo->SetVisible(false);
    B_OrdemCompra->OnClick = [this](ui::Component* s) { B_OrdemCompraClick(s); };
    FirstTabField = edt_Data;
    B_Grava->OnClick = [this](ui::Component* s) { B_GravaClick(s); };
    OnShow = [this](ui::Component* s) { FormShowImportacao(s); };
    // This window's own item columns: the unit price, the purchase quantity, the factor the
    // clerk may type, the stock unit and the "Agrupar Qtde*" mark.
    RxMemoryData->AddFieldDef("ProdutoUnitario", db::FieldType::Currency);
    RxMemoryData->AddFieldDef("QuantidadeCompra", db::FieldType::Float);
    RxMemoryData->AddFieldDef("FatorConversao", db::FieldType::Float);
    RxMemoryData->AddFieldDef("UnidadeEstoque", db::FieldType::String);
    RxMemoryData->AddFieldDef("AgruparMaterial", db::FieldType::String);
    xmlimport::DefineTabelasImportacao(*RxMemoryData, *RxMTitulos, *RxMemoryDocRelacionados, false);
    for (const char* c : {"AliquotaIcms", "AliquotaIPI", "AliquotaPis", "AliquotaCofins"})
        RxMemoryData->FieldByName(c)->SetDisplayFormat(",00.00");
    RxMemoryData->FieldByName("ProdutoUnitario")->SetDisplayFormat("###,###,###,##0.00");
    RxMemoryData->FieldByName("QuantidadeCompra")->SetDisplayFormat("#,0.000");
    RxMemoryOrdemCompra->AddFieldDef("NUMERO_ORDEM_COMPRA", db::FieldType::String, 15);
    RxMemoryOrdemCompra->Open();
    LigaGrades();
    LigaDistribuicao();
}

TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::~TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo() {
    // The grids' handlers call into this window: none may outlive it.
    xmlimport::DesligaGradesAnterior(*RxMemoryData, *RxMTitulos);
    RxMemoryData->FieldByName("FatorConversao")->OnChange = nullptr;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::LigaDistribuicao() {
    xmlimport::DefineDistribuicao(*RxMDistribuicaoCusto);
    xmlimport::FiltraDistribuicaoDoItem(*RxMDistribuicaoCusto, *RxMemoryData);
    // Each refusal a box of the distribution, then the silent stop.
    auto recusa = [](auto regra) {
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
    RxMDistribuicaoCusto->BeforePost = [this](db::DataSet*) {
        const std::string erro = xmlimport::ConfereValorDistribuicao(*RxMDistribuicaoCusto);
        if (erro.empty()) return;
        ui::MessageDlg(erro, ui::mtError, {ui::mbOK});
        core::Abort();
    };
    // Only the item grid's scroll shows or hides the box.
    RxMemoryData->AfterScroll = [this](db::DataSet*) {
        const bool direta = xmlimport::ItemDeAplicacaoDireta(*RxMemoryData);
        if (direta) {
            RxMDistribuicaoCusto->SetFiltered(false);
            RxMDistribuicaoCusto->SetFiltered(true);
        }
        GBDistribuicao->SetVisible(direta);
    };
    xmlimport::LigaPesquisasDistribuicao(*cxGridDBDistribuicaoFinanceira, *RxMDistribuicaoCusto,
                                         [this] { return Pesquisa(); });
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::BIncluirDistribuicaoClick(ui::Component*) {
    xmlimport::IncluiDistribuicaoDoItem(*RxMDistribuicaoCusto, *RxMemoryData, grade_);
    // The account is what the clerk types next; the grid itself does not take the focus.
    const std::vector<ui::GridColumn*> colunas = cxGridDBDistribuicaoFinanceira->VisibleColumns();
    for (std::size_t i = 0; i < colunas.size(); ++i)
        if (colunas[i]->FieldName() == "CodigoContaContabil") cxGridDBDistribuicaoFinanceira->SetSelectedIndex(static_cast<int>(i));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::BExcluirDistribuicaoClick(ui::Component*) {
    if (!RxMDistribuicaoCusto->IsEmpty()) RxMDistribuicaoCusto->Delete();
}

xmlimport::ContextoPesquisa TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::Pesquisa() const {
    xmlimport::ContextoPesquisa c = xmlimport::ContextoPesquisaAnterior(*this, old_Categoria, emitente_.uf, *RxMemoryData);
    // With orders in the memo the material search lists their items first.
    c.ordens = LinhasOrdemCompra();
    return c;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::LigaGrades() {
    xmlimport::LigaPesquisasGrade(
        *cxGrid1DBBandedTableView1, *RxMemoryData, [this] { return Pesquisa(); }, [this] { return vImpostoEntradaAutomatico; },
        [this] { return vTipoDocumento == "NFe"; },
        [this](int tipo) {
            if (tipo == 0) MaterialEscolhido();
            else if (tipo == 7) FatorDaUnidadeEscolhida();
        });
    // A factor typed or set: the purchase quantity is the supplier's, the stock quantity the
    // supplier's times the factor.
    RxMemoryData->FieldByName("FatorConversao")->OnChange = [this](db::Field* f) {
        if (f->IsNull() || mostrando_) return;
        xmlimport::LinhaImportacao l;
        l.produtoQtde = RxMemoryData->FieldByName("ProdutoQtde")->AsCurrency();
        xmlimport::AplicaFator(l, f->AsFloat());
        RxMemoryData->FieldByName("QuantidadeCompra")->SetAsFloat(l.quantidadeCompra);
        RxMemoryData->FieldByName("QuantidadeConvertida")->SetAsFloat(l.quantidadeConvertida);
    };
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
    // The rate columns follow the PARA situation written; no default rates to let typed here.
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
        xmlimport::AjustaAliquotasPisCofins(*RxMemoryData, *cxGrid1DBBandedTableView1AliquotaPis,
                                            *cxGrid1DBBandedTableView1AliquotaCofins, vTipoDocumento == "NFe", false);
    };
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::FatorDaUnidadeEscolhida() {
    db::DataSet& g = *RxMemoryData;
    xmlimport::LinhaImportacao l;
    l.produtoPara = core::Trim(g.FieldByName("ProdutoPara")->AsString());
    l.produtoQtde = g.FieldByName("ProdutoQtde")->AsCurrency();
    const std::string unidade = g.FieldByName("UnidadeMaterial")->AsString();
    if (l.produtoPara.empty() || core::Trim(unidade).empty()) return;
    // The unit as it was chosen, not upper-cased: a conversion kept as "CX" is not "cx".
    auto q = NovaQuery(LinhasImportacao_sql::Q_FatorConversao);
    q->ParamByName("CODIGO_MATERIAL")->SetAsInteger(xmlimport::NumeroInteiro(l.produtoPara));
    q->ParamByName("UNIDADE")->SetAsString(unidade);
    q->Open();
    // The factor written runs the factor's rule on the row.
    if (!q->IsEmpty() && !q->Fields(0)->IsNull()) g.FieldByName("FatorConversao")->SetAsFloat(q->Fields(0)->AsFloat());
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::MaterialEscolhido() {
    db::DataSet& g = *RxMemoryData;
    if (g.FieldByName("AplicacaoDireta")->AsInteger() == 1) {
        // The memo's orders stand for the document's when it named none.
        const std::vector<std::string> ordens = LinhasOrdemCompra();
        if (RxMemoryOrdemCompra->IsEmpty())
            for (const std::string& o : ordens) {
                RxMemoryOrdemCompra->Append();
                RxMemoryOrdemCompra->FieldByName("NUMERO_ORDEM_COMPRA")->SetAsString(o.substr(0, 15));
                RxMemoryOrdemCompra->Post();
            }
        xmlimport::LinhaImportacao l = xmlimport::LinhaDaGrade(grade_, g);
        l.aplicacaoDireta = 1;
        xmlimport::DistribuiCustoMaterialOrdem(*RxMDistribuicaoCusto, l, ordens, false);
        RxMDistribuicaoCusto->SetFiltered(false);
        RxMDistribuicaoCusto->SetFiltered(true);
    }
    GBDistribuicao->SetVisible(xmlimport::ItemDeAplicacaoDireta(g));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::sbInserirTituloClick(ui::Component*) {
    if (vTipoDocumento != "CTe") return;
    xmlimport::InsereTituloManual(*RxMTitulos, emitente_.codigoFornecedor, L_Remetente->Caption(), doc_.emissao);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::sbExcluirTituloClick(ui::Component*) {
    xmlimport::ExcluiTituloCte(*RxMTitulos, vTipoDocumento);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::MostraRecusa(const std::string& texto, bool antes) {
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
    Informa(texto == " - Existe campo Para do produto que deve ser informado." ? "informação" : "Informação", texto);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::Informa(const std::string& caption, const std::string& texto) {
    ui::MessageDlgCaption(caption, texto, ui::mtInformation, {ui::mbOK}, ui::mbOK);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::FormShowImportacao(ui::Component* Sender) {
    // Driven unseen the show runs too, where no field can take the focus.
    if (Visible()) TF_DetailGrid5::FormShow(Sender);
    HabilitaDesabilitaImpostoEntradaAutomatico();
    if (!core::Trim(XMLDocument1).empty()) CarregaDadosNotaFiscal();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::ExecutaWS(const std::string& sEspecie) {
    doc_ = xmlimport::LeDocumentoJanela(XMLDocument1, sEspecie, CNPJEmitente, CNPJDestinatario);
    lido_ = true;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::CarregaDadosNotaFiscal() {
    vTipoDocumento = nEspecie != "NFE" ? "CTe" : "NFe";
    const xmlimport::Especie especie = vTipoDocumento == "NFe" ? xmlimport::Especie::NFe : xmlimport::Especie::CTe;
    doc_ = xmlimport::ConfereDocumentoFornecedor(XMLDocument1, especie, CodigoEmpresa, nChaveAcesso,
                                                 xmlimport::Geracao::Anterior);
    lido_ = true;
    Confere = false;
    edt_CategoriaEntrada->SetText("");
    cxGrid1DBBandedTableView1->SetHeight(especie == xmlimport::Especie::CTe ? 135 : 262);
    RxMemoryData->EmptyTable();
    RxMemoryOrdemCompra->EmptyTable();
    grade_ = {};

    const bool nfe = especie == xmlimport::Especie::NFe;
    for (ui::Control* c : std::initializer_list<ui::Control*>{btnPreview, Memo_OrdemCompra, Label2, B_OrdemCompra,
                                                               B_LimpaOC})
        c->SetVisible(nfe);
    grpDocReferenciados->SetVisible(!nfe);

    try {
        emitente_ = xmlimport::BuscaEmitente(codigo_fornecedor, CNPJEmitente);
    } catch (const xmlimport::EDocumentoFornecedor& e) {
        ui::MessageDlgCaption("Importação XML", e.what(), ui::mtInformation, {ui::mbOK}, ui::mbOK);
        core::Abort();
    }
    codigo_fornecedor = emitente_.codigoFornecedor;
    L_Remetente->SetCaption(emitente_.nome);

    if (const auto emissao = xmlimport::DataDocumento(doc_.emissao)) {
        edt_DataEmi->SetDate(*emissao);
        edt_DataEmi->SetEnabled(false);
    } else {
        edt_DataEmi->Clear();
        edt_DataEmi->SetEnabled(true);
    }
    L_Documento->SetCaption(doc_.numero);
    L_Valor->SetCaption(doc_.total.Texto());

    // A CT-e carries no volumes; an NF-e shows the last volume's weights and kind.
    PesoBruto = PesoLiquido = EspVol = "0";
    if (nfe)
        for (const xmlimport::Volume& v : doc_.volumes) {
            PesoBruto = v.pesoBruto.Texto();
            PesoLiquido = v.pesoLiquido.Texto();
            EspVol = v.especie;
        }

    // No advances in this window: the instalments go in at their full values.
    titulos_ = {};
    xmlimport::GeraParcelas(titulos_, doc_, emitente_.codigoFornecedor, emitente_.nome, std::nullopt);
    xmlimport::MostraTitulos(*RxMTitulos, titulos_, false);
    pTituloPagar->SetVisible(!nfe);
    xmlimport::MostraDocumentosRelacionados(*RxMemoryDocRelacionados, doc_, CodigoEmpresa);
    Confere = true;
    RegraPreenchimento();
    HabilitaDesabilitaColunasImpostoAuto();
}

std::vector<std::string> TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::OrdensCompra() const {
    std::vector<std::string> r;
    db::DataSet& o = *RxMemoryOrdemCompra;
    for (o.First(); !o.Eof(); o.Next()) r.push_back(o.FieldByName("NUMERO_ORDEM_COMPRA")->AsString());
    return r;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::RegraPreenchimento() {
    lbPreenchimento->SetVisible(edt_Data->IsEmpty() || xmlimport::NumeroInteiro(edt_CategoriaEntrada->Text()) == 0);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::HabilitaDesabilitaImpostoEntradaAutomatico() {
    // An entry date still empty at show time keeps the rules off for the window's life.
    vImpostoEntradaAutomatico = xmlimport::DecideImpostoAutomatico(*edt_Data, true);
    btnVisualizaRegrasImpostos->SetVisible(vImpostoEntradaAutomatico);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::HabilitaDesabilitaColunasImpostoAuto() {
    xmlimport::FocoColunasImposto(*cxGrid1DBBandedTableView1, vImpostoEntradaAutomatico);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::btnVisualizaRegrasImpostosClick(ui::Component*) {
    xmlimport::MostraRegrasDaLinha(grade_, *RxMemoryData);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::b_PesquisaClick(ui::Component*) {
    if (xmlimport::PesquisaCategoriaEntrada(*edt_CategoriaEntrada)) edt_CategoriaEntradaExit(edt_CategoriaEntrada);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::edt_CategoriaEntradaKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) b_PesquisaClick(b_Pesquisa);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::edt_CategoriaEntradaChange(ui::Component*) { RegraPreenchimento(); }

// A changed entry date does not repeat the decision on the entry-tax rules.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::edt_DataPropertiesChange(ui::Component*) { RegraPreenchimento(); }

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::MostraLinhasGuardado() {
    const xmlimport::Escrevendo escrevendo(mostrando_);
    xmlimport::MostraLinhas(*RxMemoryData, grade_);
    db::DataSet& g = *RxMemoryData;
    g.First();
    for (std::size_t i = 0; i < grade_.linhas.size() && !g.Eof(); ++i, g.Next()) {
        const xmlimport::LinhaImportacao& l = grade_.linhas[i];
        g.Edit();
        g.FieldByName("ProdutoUnitario")->SetAsCurrency(l.produtoUnitario);
        g.FieldByName("UnidadeEstoque")->SetAsString(l.unidadeEstoque);
        if (l.fatorConversao) {
            g.FieldByName("FatorConversao")->SetAsFloat(*l.fatorConversao);
            g.FieldByName("QuantidadeCompra")->SetAsFloat(l.quantidadeCompra);
        }
        if (l.agruparMaterial) g.FieldByName("AgruparMaterial")->SetAsString("True");
        g.Post();
    }
    g.First();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::B_LimpaOCClick(ui::Component*) { Memo_OrdemCompra->Clear(); }

std::vector<std::string> TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::LinhasOrdemCompra() const {
    return xmlimport::LinhasMemo(*Memo_OrdemCompra);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::B_OrdemCompraClick(ui::Component*) {
    const std::string ordem =
        xmlimport::PesquisaOrdemCompra(
            CNPJEmitente, edt_Data->IsEmpty() ? std::nullopt : std::optional<core::TDateTime>(edt_Data->Date()),
            CodigoEmpresa)
            .linha;
    // The same order chosen twice is two lines until the merge.
    if (ordem.empty()) return;
    Memo_OrdemCompra->Lines().Add(ordem);
    ValidaProdutoPara();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::ValidaProdutoPara() {
    if (RxMemoryData->IsEmpty() || core::Trim(RxMemoryData->FieldByName("ProdutoPara")->AsString()).empty()) return;
    const std::vector<std::string> ordens = LinhasOrdemCompra();
    const xmlimport::Escrevendo escrevendo(mostrando_);
    // Every row, those without a material too: each refusal its box, and the loop goes on.
    xmlimport::RevalidaMateriais(
        *RxMemoryData, grade_, CodigoEmpresa, ordens, true,
        [](const std::string& erro) { Informa("Material", " - " + erro); },
        [this, &ordens](const xmlimport::LinhaImportacao& l) {
            if (!RxMemoryOrdemCompra->IsEmpty())
                xmlimport::DistribuiCustoMaterialOrdem(*RxMDistribuicaoCusto, l, ordens, false);
        });
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::ConsolidaOrdensCompra() {
    if (RxMemoryOrdemCompra->IsEmpty()) return;
    const std::vector<std::string> linhas = xmlimport::ConsolidaOrdensCompra(LinhasOrdemCompra(), OrdensCompra());
    Memo_OrdemCompra->Clear();
    for (const std::string& l : linhas) Memo_OrdemCompra->Lines().Add(l);
    ValidaProdutoPara();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::GeraTitulosAutomaticos(std::int64_t categoria) {
    if (vTipoDocumento != "CTe") return;
    const std::optional<xmlimport::PlanoTransportadora> plano =
        xmlimport::PlanoDaTransportadora(emitente_.codigoFornecedor, categoria);
    xmlimport::RegeneraTitulosCte(titulos_, doc_, emitente_.codigoFornecedor, emitente_.nome, plano);
    sbInserirTitulo->SetEnabled(!plano);
    sbExcluirTitulo->SetEnabled(!plano);
    cxGrid2DBTableView1->SetAllowEditing(!plano);
    xmlimport::MostraTitulos(*RxMTitulos, titulos_, false);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::edt_CategoriaEntradaExit(ui::Component*) {
    const std::int64_t categoria = xmlimport::NumeroInteiro(edt_CategoriaEntrada->Text());
    auto q = NovaQuery(U_Nota_Entrada_DE_PARA_Produtos_V2_Novo_sql::q_CategoriaEntrada);
    q->ParamByName("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsInteger(categoria);
    q->Open();
    lblCategoria->SetCaption(q->IsEmpty() ? std::string() : q->FieldByName("DESCRICAO")->AsString());
    if (categoria > 0) {
        // Only the first category accepted fills the grid; a later one relabels and
        // regenerates the titles.
        if (old_Categoria == 0) {
            if (q->IsEmpty()) {
                Informa(xmlimport::kInformacao, " - Categoria de entrada não cadastrada");
                // Hidden, the edit cannot take the focus: the caller learns why.
                if (!Visible()) throw xmlimport::EDocumentoFornecedor("Categoria de entrada não cadastrada");
                edt_CategoriaEntrada->SetFocus();
                core::Abort();
            }
            SeqCategoriaEntrada = Variant(static_cast<double>(categoria));
            old_Categoria = categoria;
            if (lido_) {
                xmlimport::ContextoLinhas c;
                c.ordensCompra = LinhasOrdemCompra();
                c.empresa = CodigoEmpresa;
                c.categoria = categoria;
                c.ufEmpresa = UfEmpresa;
                c.ufDestinatario = UfEmpresa;
                c.dataEntrada = edt_Data->Date();
                c.automatico = vImpostoEntradaAutomatico;
                c.emitente = emitente_;
                c.cnpjEmitente = CNPJEmitente;
                c.geracaoAnterior = true;
                c.reducaoIcmsDoXml = true;
                int avisos = 0;
                c.avisa = [&avisos](const std::string& texto) {
                    // The rule's reason as a warning, then the block's error.
                    ui::MessageDlg(texto, avisos++ % 2 == 0 ? ui::mtWarning : ui::mtError, {ui::mbOK});
                };
                try {
                    xmlimport::BuscaDeParaCategoria(grade_, doc_, c);
                } catch (const xmlimport::EDocumentoFornecedor& e) {
                    // A PARA code refused: its box, the rows built so far, a silent stop.
                    MostraLinhasGuardado();
                    ui::MessageDlg(e.what(), ui::mtWarning, {ui::mbOK});
                    core::Abort();
                }
                MostraLinhasGuardado();
                // Shown while the last row came from the entry-tax rules.
                if (!grade_.linhas.empty()) btnVisualizaRegrasImpostos->SetVisible(grade_.mostraRegras);
                if (doc_.especie == xmlimport::Especie::NFe)
                    for (const xmlimport::Item& it : doc_.itens) {
                        if (it.pedido.empty()) continue;
                        RxMemoryOrdemCompra->Append();
                        RxMemoryOrdemCompra->FieldByName("NUMERO_ORDEM_COMPRA")->SetAsString(it.pedido.substr(0, 15));
                        RxMemoryOrdemCompra->Post();
                    }
                ConsolidaOrdensCompra();
            }
        }
        if (lido_) GeraTitulosAutomaticos(categoria);
    }
    RegraPreenchimento();
    HabilitaDesabilitaColunasImpostoAuto();
    // A tax rule that failed asked the window to close, once the exit is over.
    if (grade_.fechar) {
        if (Visible()) SetModalResult(ui::mrCancel);
        else Close();
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::btnPreviewClick(ui::Component*) {
    if (!ManagerEdoc) throw xmlimport::EDocumentoFornecedor("O servidor de documentos não está configurado.");
    AbreArquivo(xmlimport::BaixaDanfe(*ManagerEdoc, nChaveAcesso));
}

xmlimport::DadosImportacao TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::DadosGravacao() const {
    xmlimport::DadosImportacao d = xmlimport::DadosDaJanela(
        {XMLDocument1, nChaveAcesso, vTipoDocumento, CodigoEmpresa, UfEmpresa, edt_Data, edt_DataEmi,
         edt_CategoriaEntrada->Text(), vImpostoEntradaAutomatico},
        emitente_, xmlimport::TitulosDaGrade(*RxMTitulos, false), grade_, *RxMemoryData);
    d.geracaoAnterior = true;
    d.categoriaDaGrade = old_Categoria;
    d.quantidadeUndPelaCompra = grade_.calculaQtd == 0;
    d.distribuicao = xmlimport::DistribuicaoDaGrade(*RxMDistribuicaoCusto);
    d.ordensCompra = LinhasOrdemCompra();
    // The units, the factor, the quantities and the "Agrupar Qtde*" mark as the grid shows
    // them: the clerk may type the factor and choose the receiving unit.
    xmlimport::UnidadesDaGrade(d.linhas, *RxMemoryData);
    RxMemoryData->First();
    return d;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::B_GravaClick(ui::Component*) {
    geraCustoMedio = false;
    const std::int64_t categoria = xmlimport::NumeroInteiro(edt_CategoriaEntrada->Text());
    if (categoria != 0) SeqCategoriaEntrada = Variant(static_cast<double>(categoria));
    xmlimport::DadosImportacao d = DadosGravacao();
    d.confirma = xmlimport::ConfirmaImportacao;
    bool avisado = false;
    d.avisa = [&avisado](const std::string& texto, bool antes) {
        avisado = antes;
        MostraRecusa(texto, antes);
    };
    xmlimport::ResultadoImportacao r;
    try {
        r = xmlimport::GravaImportacao(d);
    } catch (const core::Exception& e) {
        const std::string texto = e.what();
        // A check before the transaction: its box was shown; the focus goes to the field it
        // names. Hidden, no field can take it, and the caller gets the reason.
        if (avisado && !texto.starts_with(xmlimport::kImportacaoNaoRealizada) && Visible()) {
            if (texto.find("Data Entrada") != std::string::npos) edt_Data->SetFocus();
            else if (texto.find("Data Emissão") != std::string::npos) edt_DataEmi->SetFocus();
            else if (texto.find("Categoria") != std::string::npos) edt_CategoriaEntrada->SetFocus();
            core::Abort();
        }
        throw;
    }
    SequencialGravado = r.sequencialNota;
    geraCustoMedio = r.geraCustoMedio;
    compras::vImportacaoInconsistente = false;
    // What fails after the commit is told as the import's failure; the invoice stays written.
    try {
        // The list shows the new invoice, when it is open, while the panel says so.
        if (const auto& atualiza = AtualizaNotaEntradaImportada()) {
            pnlGerandoNota->SetLeft(400);
            pnlGerandoNota->SetTop(264);
            pnlGerandoNota->SetVisible(true);
            struct Esconde {
                ui::Panel* p;
                ~Esconde() { p->SetVisible(false); }
            } esconde{pnlGerandoNota};
            compras::vImportandoXML = true;
            compras::SequenceNotaEntradaImportacao = r.sequencialNota;
            atualiza(r.sequencialNota);
        }
        Informa("Informação", r.mensagem);
        if (const auto& abre = AbreNotaEntradaImportada()) abre(r.sequencialNota);
    } catch (const std::exception& e) {
        throw core::Exception(std::string(xmlimport::kImportacaoNaoRealizada) + e.what());
    }
    if (Visible()) SetModalResult(ui::mrOk);
}
