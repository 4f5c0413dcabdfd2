#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos.h"

#include <memory>

#include "platform/core/DateTime.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/xmlimport/ConfereDocumentoFornecedor.h"
#include "purchasing/xmlimport/CustoMedioImportacao.h"
#include "purchasing/xmlimport/DanfeImportacao.h"
#include "purchasing/xmlimport/JanelaImportacao.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos.sql.h"
#include "shell/GlobalArquivos.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

TF_Nota_Entrada_DE_PARA_Produtos* F_Nota_Entrada_DE_PARA_Produtos = nullptr;

namespace {

// The unit check of the save has its own box.
constexpr const char* kUnidadeNaoExiste = "Unidade de Medida informada não existe! Por Favor verifique!";
constexpr const char* kParaProdutoVazio = "Existe campo Para do produto que deve ser informado.";
constexpr const char* kTitulosNaoConferem = "Valor dos Títulos não confere com os itens da nota.";
// The key list that holds the memo's orders for "Itens Compra".
constexpr int kChaveOrdens = 0;

}  // namespace

TF_Nota_Entrada_DE_PARA_Produtos::TF_Nota_Entrada_DE_PARA_Produtos(ui::Component* AOwner) : TF_DetailGrid5(AOwner) {
    TF_Nota_Entrada_DE_PARA_Produtos_Componentes::CriaComponentes(this);
    TF_DetailGrid5::FormCreate(this);
    Confere = false;
    B_Grava->SetCaption("&Importar");
    B_Novo->SetCaption("&Imprimir Divergencias");
    B_Novo->SetVisible(false);
    FirstTabField = edt_Data;
    B_Grava->OnClick = [this](ui::Component* s) { B_GravaClick(s); };
    OnShow = [this](ui::Component* s) { FormShowImportacao(s); };
    // Only this window lets the clerk type the factor of the supplier's unit.
    RxMemoryData->AddFieldDef("FatorConversao", db::FieldType::Float);
    xmlimport::DefineTabelasImportacao(*RxMemoryData, *RxMTitulos, *RxMemoryDocRelacionados, false);
    LigaGrades();
}

TF_Nota_Entrada_DE_PARA_Produtos::~TF_Nota_Entrada_DE_PARA_Produtos() {
    // The grid's handlers call into this window: none may outlive it.
    xmlimport::DesligaGradesAnterior(*RxMemoryData, *RxMTitulos);
    RxMemoryData->FieldByName("FatorConversao")->OnChange = nullptr;
    if (F_Nota_Entrada_DE_PARA_Produtos == this) F_Nota_Entrada_DE_PARA_Produtos = nullptr;
}

xmlimport::ContextoPesquisa TF_Nota_Entrada_DE_PARA_Produtos::Pesquisa() const {
    // The supplier's state against the company's decides the natures, for a CT-e too.
    xmlimport::ContextoPesquisa c =
        xmlimport::ContextoPesquisaAnterior(*this, old_Categoria, emitente_.uf, *RxMemoryData);
    // atualizaItensCompra keeps the memo's orders under key 0.
    c.itensDasOrdens = !OrdensCompra().empty();
    return c;
}

void TF_Nota_Entrada_DE_PARA_Produtos::LigaGrades() {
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
    // A material written into a row takes this window's rules; one that is not available shows
    // its box, the row is left without material, and the lookup or the edit that wrote it goes on.
    RxMemoryData->FieldByName("ProdutoPara")->OnChange = [this](db::Field*) {
        if (!Ativo()) return;
        db::DataSet& g = *RxMemoryData;
        xmlimport::LinhaImportacao l = LinhaDaGradeAntiga();
        if (l.produtoPara.empty()) return;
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
        if (q->IsEmpty() || q->Fields(0)->IsNull()) return;
        RxMemoryData->FieldByName("IpiPara")->SetAsString(core::Trim(q->Fields(0)->AsString()));
    };
    // A factor typed or set: the stock quantity is the supplier's times it.
    RxMemoryData->FieldByName("FatorConversao")->OnChange = [this](db::Field* f) {
        if (f->IsNull()) return;
        xmlimport::LinhaImportacao l;
        l.produtoQtde = RxMemoryData->FieldByName("ProdutoQtde")->AsCurrency();
        xmlimport::AplicaFator(l, f->AsFloat());
        RxMemoryData->FieldByName("QuantidadeConvertida")->SetAsFloat(l.quantidadeConvertida);
    };
    xmlimport::LigaFornecedorTitulos(*RxMTitulos, *cxGrid2DBTableView1Fornedeor,
                                     [](const std::string&) { Informa("Títulos", "Fornecedor não existe!"); });
}

xmlimport::LinhaImportacao TF_Nota_Entrada_DE_PARA_Produtos::LinhaDaGradeAntiga() const {
    db::DataSet& g = *RxMemoryData;
    xmlimport::LinhaImportacao l = xmlimport::LinhaDaGrade(grade_, g);
    // The supplier's unit and the factor as the clerk may have typed them.
    l.unidadeMedida = g.FieldByName("UnidadeMedida")->AsString();
    const db::Field* fator = g.FieldByName("FatorConversao");
    if (fator->IsNull()) l.fatorConversao.reset();
    else l.fatorConversao = fator->AsFloat();
    const db::Field* convertida = g.FieldByName("QuantidadeConvertida");
    l.quantidadeConvertida = convertida->IsNull() ? 0 : convertida->AsFloat();
    return l;
}

void TF_Nota_Entrada_DE_PARA_Produtos::AplicaMaterialAntigo(xmlimport::LinhaImportacao& l) const {
    const std::optional<double> fator = l.fatorConversao;
    const double convertida = l.quantidadeConvertida, compra = l.quantidadeCompra;
    const std::vector<std::string> ordens = OrdensCompra();
    xmlimport::AplicaMaterial(l, CodigoEmpresa, ordens);
    AjustaMaterialAntigo(l, ordens, fator, convertida, compra);
}

void TF_Nota_Entrada_DE_PARA_Produtos::AjustaMaterialAntigo(xmlimport::LinhaImportacao& l,
                                                            const std::vector<std::string>& ordens,
                                                            std::optional<double> fator, double convertida,
                                                            double compra) const {
    // Received in the material's own unit; only the supplier's unit gives a factor, and
    // without one the row keeps what it had.
    l.unidadeMaterial = l.unidadeEstoque;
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
    if (l.fatorConversao) g.FieldByName("FatorConversao")->SetAsFloat(*l.fatorConversao);
}

void TF_Nota_Entrada_DE_PARA_Produtos::Informa(const std::string& caption, const std::string& texto) {
    ui::MessageDlgCaption(caption, texto, ui::mtInformation, {ui::mbOK}, ui::mbOK);
}

void TF_Nota_Entrada_DE_PARA_Produtos::sbInserirTituloClick(ui::Component*) {
    if (vTipoDocumento != "CTe") return;
    xmlimport::InsereTituloManual(*RxMTitulos, codigo_fornecedor, L_Remetente->Caption(), doc_.emissao);
}

void TF_Nota_Entrada_DE_PARA_Produtos::sbExcluirTituloClick(ui::Component*) {
    xmlimport::ExcluiTituloCte(*RxMTitulos, vTipoDocumento);
}

void TF_Nota_Entrada_DE_PARA_Produtos::FormShowImportacao(ui::Component* Sender) {
    // Driven unseen the show runs too, where no field can take the focus.
    if (Visible()) TF_DetailGrid5::FormShow(Sender);
    if (!core::Trim(XMLDocument1).empty()) CarregaDadosNotaFiscal();
}

void TF_Nota_Entrada_DE_PARA_Produtos::ExecutaWS(const std::string& sEspecie) {
    doc_ = xmlimport::LeDocumentoJanela(XMLDocument1, sEspecie, CNPJEmitente, CNPJDestinatario);
    // Layout 2.00 names its issuer by CNPJ only: one with a CPF is found by its supplier code.
    if (sEspecie == "NFE") CNPJEmitente = doc_.emitente.cnpj;
    lido_ = true;
}

void TF_Nota_Entrada_DE_PARA_Produtos::CarregaDadosNotaFiscal() {
    vTipoDocumento = nEspecie != "NFE" ? "CTe" : "NFe";
    const xmlimport::Especie especie = vTipoDocumento == "NFe" ? xmlimport::Especie::NFe : xmlimport::Especie::CTe;
    doc_ = xmlimport::ConfereDocumentoFornecedor(XMLDocument1, especie, CodigoEmpresa, nChaveAcesso,
                                                 xmlimport::Geracao::Antiga);
    lido_ = true;
    Confere = false;
    edt_CategoriaEntrada->SetText("");
    const bool nfe = especie == xmlimport::Especie::NFe;
    pgcItens->SetHeight(nfe ? 347 : 135);
    RxMemoryData->EmptyTable();
    grade_ = {};
    pgcItens->SetActivePage(tabItensNota);

    for (ui::Control* c :
         std::initializer_list<ui::Control*>{btnPreview, Memo_OrdemCompra, Label2, B_OrdemCompra, B_LimpaOC})
        c->SetVisible(nfe);
    tabItensCompra->SetTabVisible(nfe);
    grpDocReferenciados->SetVisible(!nfe);

    try {
        emitente_ = xmlimport::BuscaEmitente(codigo_fornecedor, CNPJEmitente);
    } catch (const xmlimport::EDocumentoFornecedor& e) {
        Informa("Importação XML", e.what());
        core::Abort();
    }
    codigo_fornecedor = emitente_.codigoFornecedor;
    L_Remetente->SetCaption(emitente_.nome);

    if (const auto emissao = xmlimport::DataDocumento(doc_.emissao)) edt_DataEmi->SetDate(*emissao);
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
    sbInserirTitulo->SetEnabled(!nfe);
    sbExcluirTitulo->SetEnabled(!nfe);
    xmlimport::MostraDocumentosRelacionados(*RxMemoryDocRelacionados, doc_, CodigoEmpresa);
    Confere = true;
    if (Visible()) {
        if (edt_DataEmi->CanFocus()) edt_DataEmi->SetFocus();
        else if (edt_Data->CanFocus()) edt_Data->SetFocus();
    }
}

std::vector<std::string> TF_Nota_Entrada_DE_PARA_Produtos::OrdensCompra() const {
    std::vector<std::string> r;
    const core::StringList& linhas = Memo_OrdemCompra->Lines();
    for (int i = 0; i < linhas.Count(); ++i)
        if (const std::string o = core::Trim(linhas[i]); !o.empty()) r.push_back(o);
    return r;
}

void TF_Nota_Entrada_DE_PARA_Produtos::atualizaItensCompra() {
    LimpaClausulaIn(kChaveOrdens);
    for (const std::string& o : OrdensCompra()) InsereClausulaIn(kChaveOrdens, Variant(o));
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
            if (!editando) RxMemoryData->Edit();
            EscreveMaterialAntigo(l);
            RxMemoryData->Post();
        } catch (const xmlimport::EDocumentoFornecedor&) {
            Informa("Material", "Material não existe ou está bloqueado!");
        }
    }
    atualizaItensCompra();
}

void TF_Nota_Entrada_DE_PARA_Produtos::B_OrdemCompraClick(ui::Component*) {
    std::vector<std::string> texto = U_Nota_Entrada_DE_PARA_Produtos_sql::PesquisaOrdens;
    // Only numbers of the window go into the search's text.
    for (std::string& l : texto) {
        l = core::StringReplace(l, ":CODIGO_EMPRESA", std::to_string(CodigoEmpresa), core::rfReplaceAll);
        l = core::StringReplace(l, ":CODIGO_FORNECEDOR", std::to_string(codigo_fornecedor), core::rfReplaceAll);
    }
    std::unique_ptr<TF_PesquisaGlobal> proprio;
    TF_PesquisaGlobal* p = F_PesquisaGlobal;
    if (!p) {
        proprio.reset(ui::detail::FinishCreate(new TF_PesquisaGlobal(nullptr)));
        p = proprio.get();
    }
    const Variant v = p->Pesquisa(texto, 1, false);
    if (v.IsNull() || v.IsEmpty()) return;
    AdicionaOrdemCompra(v.AsString());
}

void TF_Nota_Entrada_DE_PARA_Produtos::B_LimpaOCClick(ui::Component*) {
    Memo_OrdemCompra->Clear();
    atualizaItensCompra();
}

void TF_Nota_Entrada_DE_PARA_Produtos::MostraLinhasGuardado() {
    const xmlimport::Escrevendo escrevendo(mostrando_);
    db::MemoryTable& g = *RxMemoryData;
    xmlimport::MostraLinhas(g, grade_);
    for (std::size_t i = 0; i < grade_.linhas.size() && !g.Eof(); ++i, g.Next()) {
        if (!grade_.linhas[i].fatorConversao) continue;
        g.Edit();
        g.FieldByName("FatorConversao")->SetAsFloat(*grade_.linhas[i].fatorConversao);
        g.Post();
    }
    g.First();
}

void TF_Nota_Entrada_DE_PARA_Produtos::GeraTitulosAutomaticos(std::int64_t categoria) {
    if (vTipoDocumento != "CTe") return;
    const std::optional<xmlimport::PlanoTransportadora> plano =
        xmlimport::PlanoDaTransportadora(codigo_fornecedor, categoria);
    xmlimport::RegeneraTitulosCte(titulos_, doc_, codigo_fornecedor, emitente_.nome, plano);
    sbInserirTitulo->SetEnabled(!plano);
    sbExcluirTitulo->SetEnabled(!plano);
    cxGrid2DBTableView1->SetAllowEditing(!plano);
    xmlimport::MostraTitulos(*RxMTitulos, titulos_, false);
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
        if (!core::Trim(l.produtoPara).empty()) continue;
        l.ipiDe = "053";
        l.ipiPara = para;
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos::edt_CategoriaEntradaExit(ui::Component*) {
    const std::int64_t categoria = xmlimport::NumeroInteiro(edt_CategoriaEntrada->Text());
    auto q = NovaQuery(U_Nota_Entrada_DE_PARA_Produtos_sql::q_CategoriaEntrada);
    q->ParamByName("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsInteger(categoria);
    q->Open();
    lblCategoria->SetCaption(q->IsEmpty() ? std::string() : q->FieldByName("DESCRICAO")->AsString());
    if (categoria <= 0) return;
    // Only the first category accepted fills the grid; a later one rebuilds the titles.
    if (old_Categoria == 0) {
        if (q->IsEmpty()) {
            Informa(xmlimport::kInformacao, "Categoria de entrada não cadastrada");
            if (!Visible()) throw xmlimport::EDocumentoFornecedor("Categoria de entrada não cadastrada");
            edt_CategoriaEntrada->SetFocus();
            core::Abort();
        }
        SeqCategoriaEntrada = Variant(static_cast<double>(categoria));
        old_Categoria = categoria;
        if (lido_) {
            xmlimport::ContextoLinhas c;
            c.empresa = CodigoEmpresa;
            c.categoria = categoria;
            c.ufEmpresa = UfEmpresa;
            c.ufDestinatario = UfEmpresa;
            c.dataEntrada = edt_Data->Date();
            c.automatico = false;
            c.emitente = emitente_;
            c.cnpjEmitente = CNPJEmitente;
            c.geracaoAnterior = true;
            c.ordensCompra = OrdensCompra();
            c.avisa = [](const std::string& texto) { ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK}); };
            // The rows the lookup mapped to a material take this window's rules.
            auto regras = [this, &c] {
                for (xmlimport::LinhaImportacao& l : grade_.linhas)
                    if (!core::Trim(l.produtoPara).empty()) AjustaMaterialAntigo(l, c.ordensCompra, std::nullopt, 0, 0);
            };
            try {
                xmlimport::BuscaDeParaCategoria(grade_, doc_, c);
                regras();
            } catch (const xmlimport::EDocumentoFornecedor& e) {
                // The rows written so far stay; the lookup does not run again.
                regras();
                MostraLinhasGuardado();
                ui::MessageDlg(e.what(), ui::mtWarning, {ui::mbOK});
                core::Abort();
            }
            if (doc_.especie == xmlimport::Especie::CTe) IpiDosComponentes(categoria);
            MostraLinhasGuardado();
        }
    }
    if (lido_) GeraTitulosAutomaticos(categoria);
}

void TF_Nota_Entrada_DE_PARA_Produtos::b_PesquisaClick(ui::Component*) {
    if (xmlimport::PesquisaCategoriaEntrada(*edt_CategoriaEntrada)) edt_CategoriaEntradaExit(edt_CategoriaEntrada);
}

void TF_Nota_Entrada_DE_PARA_Produtos::edt_CategoriaEntradaKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) b_PesquisaClick(b_Pesquisa);
}

void TF_Nota_Entrada_DE_PARA_Produtos::btnPreviewClick(ui::Component*) {
    if (!ManagerEdoc) throw xmlimport::EDocumentoFornecedor("O servidor de documentos não está configurado.");
    AbreArquivo(xmlimport::BaixaDanfe(*ManagerEdoc, nChaveAcesso));
}

xmlimport::DadosImportacao TF_Nota_Entrada_DE_PARA_Produtos::DadosGravacao() const {
    xmlimport::DadosImportacao d = xmlimport::DadosDaJanela(
        {XMLDocument1, nChaveAcesso, vTipoDocumento, CodigoEmpresa, UfEmpresa, edt_Data, edt_DataEmi,
         edt_CategoriaEntrada->Text(), false},
        emitente_, xmlimport::TitulosDaGrade(*RxMTitulos, false), grade_, *RxMemoryData);
    // The units, the factor and the stock quantity are the grid's, as the clerk left them.
    xmlimport::UnidadesDaGrade(d.linhas, *RxMemoryData);
    d.geracaoAnterior = true;
    d.geracaoAntiga = true;
    d.ordensCompra = OrdensCompra();
    return d;
}

bool TF_Nota_Entrada_DE_PARA_Produtos::CreditaImposto(std::int64_t sequencialNota) {
    auto q = NovaQuery(U_Nota_Entrada_DE_PARA_Produtos_sql::Q_ItemComCredito);
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(sequencialNota);
    q->Open();
    return q->FieldByName("TOTAL")->AsInteger() > 0;
}

void TF_Nota_Entrada_DE_PARA_Produtos::B_GravaClick(ui::Component*) {
    geraCustoMedio = false;
    const std::int64_t categoria = xmlimport::NumeroInteiro(edt_CategoriaEntrada->Text());
    if (categoria != 0) SeqCategoriaEntrada = Variant(static_cast<double>(categoria));
    // A pending edit of the grid is the clerk's last word.
    if (RxMemoryData->State() == db::DataSetState::Edit || RxMemoryData->State() == db::DataSetState::Insert)
        RxMemoryData->Post();
    xmlimport::DadosImportacao d = DadosGravacao();
    // The titles must sum to the items' values, exactly.
    if (!d.titulos.empty()) {
        core::Currency itens, titulos;
        for (const xmlimport::LinhaImportacao& l : d.linhas) itens += l.produtoValor;
        for (const xmlimport::TituloImportacao& t : d.titulos) titulos += t.valor ? *t.valor : core::Currency();
        if (itens != titulos) {
            Informa("Informação", kTitulosNaoConferem);
            if (!Visible()) throw xmlimport::EDocumentoFornecedor(kTitulosNaoConferem);
            core::Abort();
        }
    }
    d.confirma = xmlimport::ConfirmaImportacao;
    bool avisado = false;
    d.avisa = [&avisado](const std::string& texto, bool antes) {
        avisado = antes;
        // The save's own texts carry the newer windows' " - "; this window shows them bare.
        const std::string bare = texto.starts_with(" - ") ? texto.substr(3) : texto;
        if (texto == xmlimport::kFornecedorInativado) {
            ui::MessageDlg(bare, ui::mtError, {ui::mbOK});
            return;
        }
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
        if (avisado && Visible()) {
            if (texto.find("Data Entrada") != std::string::npos) edt_Data->SetFocus();
            else if (texto.find("Data Emissão") != std::string::npos) edt_DataEmi->SetFocus();
            else if (texto.find("Categoria") != std::string::npos) edt_CategoriaEntrada->SetFocus();
            core::Abort();
        }
        throw;
    }
    SequencialGravado = r.sequencialNota;
    Informa("Informação", "Dados Importados com sucesso.");
    bool direta = false;
    for (const xmlimport::LinhaImportacao& l : d.linhas) direta = direta || l.aplicacaoDireta == 1;
    if (direta)
        Informa("Importação XML",
                "No documento importado existem itens de aplicação direta.\rAntes de fechar esta nota de entrada "
                "deverá ser informado a distribuição de custos do item.");
    // The average cost over the complement chain, on what was committed.
    geraCustoMedio = CreditaImposto(r.sequencialNota);
    if (geraCustoMedio) xmlimport::AtualizaDadosCustoMedioUnitario(r.sequencialNota);
    if (Visible()) SetModalResult(ui::mrOk);
}
