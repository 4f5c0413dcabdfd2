#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

#include "platform/core/DateTime.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/EstadoImportacao.h"
#include "purchasing/xmlimport/ConfereDocumentoFornecedor.h"
#include "purchasing/xmlimport/ConferenciaImportacao.h"
#include "purchasing/xmlimport/DanfeImportacao.h"
#include "purchasing/xmlimport/JanelaImportacao.h"
#include "purchasing/xmlimport/RelatorioDivergenciaXml.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos.sql.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.sql.h"
#include "purchasing/xmlimport/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "purchasing/xmlimport/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"
#include "purchasing/xmlimport/U_RegraImpostoEntrada.h"
#include "shell/GlobalArquivos.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = nullptr;

namespace {

}  // namespace

TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(ui::Component* AOwner)
    : TF_DetailGrid5(AOwner) {
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo_Componentes::CriaComponentes(this);
    TF_DetailGrid5::FormCreate(this);
    B_Grava->SetCaption("&Importar");
    B_Novo->SetCaption("&Imprimir Divergencias");
    B_Novo->SetVisible(false);
    FirstTabField = edt_Data;
    B_Grava->OnClick = [this](ui::Component* s) { B_GravaClick(s); };
    B_Novo->OnClick = [this](ui::Component* s) { B_NovoClick(s); };
    OnShow = [this](ui::Component* s) { FormShowImportacao(s); };
    DefineCampos();
    TContextoVinculosImportacao v;
    v.empresa = [this] { return CodigoEmpresa; };
    v.entidade = [this] { return emitente_.idEntidade; };
    v.fornecedor = [this] { return emitente_.codigoFornecedor; };
    v.dataEntrada = [this] { return edt_Data->IsEmpty() ? std::nullopt : std::optional(edt_Data->Date()); };
    Vinculos = std::make_unique<TVinculosImportacao>(this, this, std::move(v));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::DefineCampos() {
    // The factor the clerk may type over the material's, and the "Agrupar Qtde*" mark.
    RxMemoryData->AddFieldDef("FatorConversao", db::FieldType::Float);
    RxMemoryData->AddFieldDef("AgruparMaterial", db::FieldType::String);
    // Shown only: the supplier's unit price and the material's stock unit.
    RxMemoryData->AddFieldDef("ProdutoUnitario", db::FieldType::Currency);
    RxMemoryData->AddFieldDef("UnidadeEstoque", db::FieldType::String);
    xmlimport::DefineTabelasImportacao(*RxMemoryData, *RxMTitulos, *RxMemoryDocRelacionados, true, true);
    RxMemoryData->FieldByName("ProdutoUnitario")->SetDisplayFormat("###,###,###,##0.00");
    for (const char* c : {"AliquotaIcms", "AliquotaIPI"}) RxMemoryData->FieldByName(c)->SetDisplayFormat(",00.00");
    for (const char* c : {"AliquotaPis", "AliquotaCofins"}) RxMemoryData->FieldByName(c)->SetDisplayFormat(",00.0000");
    LigaGradeTitulos();
    LigaGradeItens();
    LigaDistribuicao();
    RxMemoryOrdemCompra->AddFieldDef("NUMERO_ORDEM_COMPRA", db::FieldType::String, 15);
    RxMemoryOrdemCompra->AddFieldDef("ANO_ORDEM_COMPRA", db::FieldType::Float);
    RxMemoryOrdemCompra->AddFieldDef("CODIGO_EMPENHO", db::FieldType::Float);
    RxMemoryOrdemCompra->AddFieldDef("PRAZO_PAGAMENTO", db::FieldType::String, 40);
    RxMemoryOrdemCompra->Open();
    RxMemoryOrdemCompra->AfterPost = [this](db::DataSet*) { AtualizaMemoOrdemCompra(); };
    RxMemoryOrdemCompra->AfterDelete = [this](db::DataSet*) { AtualizaMemoOrdemCompra(); };
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AtualizaMemoOrdemCompra() {
    Memo_OrdemCompra->Clear();
    db::DataSet& o = *RxMemoryOrdemCompra;
    for (o.First(); !o.Eof(); o.Next())
        Memo_OrdemCompra->Lines().Add(std::to_string(o.FieldByName("ANO_ORDEM_COMPRA")->AsInteger()) + "/" +
                                      core::Trim(o.FieldByName("NUMERO_ORDEM_COMPRA")->AsString()));
}

std::vector<std::string> TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LinhasOrdemCompra() const {
    return xmlimport::LinhasMemo(*Memo_OrdemCompra);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::b_add_ordemClick(ui::Component*) {
    if (vTipoDocumento != "NFe") return;
    const xmlimport::OrdemPesquisada escolhida = xmlimport::PesquisaOrdemCompra(
        CNPJEmitente, edt_Data->IsEmpty() ? std::nullopt : std::optional(edt_Data->Date()), CodigoEmpresa);
    const std::optional<std::pair<std::int64_t, std::int64_t>> ref = xmlimport::ReferenciaOrdemCompra(escolhida.linha);
    if (!ref) return;
    auto q = NovaQuery(U_Nota_Entrada_DE_PARA_Produtos_V3_Novo_sql::Q_OrdemCompra);
    q->ParamByName("ANO_ORDEM_COMPRA")->SetAsInteger(ref->first);
    q->ParamByName("NUMERO_ORDEM_COMPRA")->SetAsInteger(ref->second);
    q->Open();
    if (q->IsEmpty()) return;
    RxMemoryOrdemCompra->Append();
    RxMemoryOrdemCompra->FieldByName("NUMERO_ORDEM_COMPRA")->SetAsString(std::to_string(ref->second));
    RxMemoryOrdemCompra->FieldByName("ANO_ORDEM_COMPRA")->SetAsInteger(ref->first);
    if (!q->FieldByName("CODIGO_EMPENHO")->IsNull())
        RxMemoryOrdemCompra->FieldByName("CODIGO_EMPENHO")->SetAsInteger(q->FieldByName("CODIGO_EMPENHO")->AsInteger());
    RxMemoryOrdemCompra->FieldByName("PRAZO_PAGAMENTO")->SetAsString(core::LeftStr(escolhida.prazoPagamento, 40));
    RxMemoryOrdemCompra->Post();
    ValidaProdutoPara();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ValidaProdutoPara() {
    if (RxMemoryData->IsEmpty() || core::Trim(RxMemoryData->FieldByName("ProdutoPara")->AsString()).empty()) return;
    const std::vector<std::string> ordens = LinhasOrdemCompra();
    const xmlimport::Escrevendo escrevendo(mostrando_);
    xmlimport::RevalidaMateriais(
        *RxMemoryData, grade_, CodigoEmpresa, ordens, false,
        [this](const std::string& erro) {
            if (vImportacaoSilenciosa) throw xmlimport::EDocumentoFornecedor(erro);
            ui::MessageDlgCaption("Material", erro, ui::mtInformation, {ui::mbOK}, ui::mbOK);
        },
        [this, &ordens](const xmlimport::LinhaImportacao& l) {
            xmlimport::DistribuiCustoMaterialOrdem(*RxMDistribuicaoCusto, l, ordens, true);
        });
    MostraFatores();
    MostraDistribuicao();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::b_exclui_ordemClick(ui::Component*) {
    if (RxMemoryOrdemCompra->IsEmpty()) return;
    if (ui::MessageDlg("Confirma exclusão do registro selecionado?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) !=
        ui::mrYes)
        return;
    RxMemoryOrdemCompra->Delete();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LigaDistribuicao() {
    xmlimport::DefineDistribuicao(*RxMDistribuicaoCusto);
    // The rows belong to a material: the grid shows those of the current item's.
    xmlimport::FiltraDistribuicaoDoItem(*RxMDistribuicaoCusto, *RxMemoryData);
    RxMDistribuicaoCusto->FieldByName("CodigoContaContabil")->OnChange = [this](db::Field*) {
        xmlimport::ContaDaDistribuicao(*RxMDistribuicaoCusto, CodigoEmpresa);
    };
    RxMDistribuicaoCusto->FieldByName("CodigoObjetoCusto")->OnChange = [this](db::Field*) {
        xmlimport::ObjetoDaDistribuicao(*RxMDistribuicaoCusto);
    };
    RxMDistribuicaoCusto->BeforePost = [this](db::DataSet*) {
        const std::string erro = xmlimport::ConfereValorDistribuicao(*RxMDistribuicaoCusto);
        if (!erro.empty()) throw xmlimport::EDocumentoFornecedor(erro);
    };
    RxMemoryData->AfterScroll = [this](db::DataSet*) { MostraDistribuicao(); };
    xmlimport::LigaPesquisasDistribuicao(*cxGridDBDistribuicaoFinanceira, *RxMDistribuicaoCusto,
                                         [this] { return Pesquisa(); });
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::MostraDistribuicao() {
    const bool direta = xmlimport::ItemDeAplicacaoDireta(*RxMemoryData);
    if (direta) {
        RxMDistribuicaoCusto->SetFiltered(false);
        RxMDistribuicaoCusto->SetFiltered(true);
    }
    GBDistribuicao->SetVisible(direta);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::BIncluirDistribuicaoClick(ui::Component*) {
    xmlimport::IncluiDistribuicaoDoItem(*RxMDistribuicaoCusto, *RxMemoryData, grade_);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::BExcluirDistribuicaoClick(ui::Component*) {
    if (!RxMDistribuicaoCusto->IsEmpty()) RxMDistribuicaoCusto->Delete();
}

xmlimport::ContextoPesquisa TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::Pesquisa() const {
    xmlimport::ContextoPesquisa c;
    c.empresa = CodigoEmpresa;
    c.categoria = old_Categoria;
    c.especie = vTipoDocumento == "CTe" ? xmlimport::Especie::CTe : xmlimport::Especie::NFe;
    c.ufEmitente = emitente_.uf;
    c.ufDestinatario = UfDestinatario;
    c.excecaoInterestadual = xmlimport::ExcecaoInterestadual(old_Categoria, vPermiteTrasporteInterestadual, UfDestinatario);
    c.fornecedor = codigo_fornecedor;
    if (!RxMemoryData->IsEmpty()) {
        c.produtoPara = core::Trim(RxMemoryData->FieldByName("ProdutoPara")->AsString());
        c.cfopDe = RxMemoryData->FieldByName("CfopDe")->AsString();
    }
    return c;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LigaGradeItens() {
    xmlimport::LigaPesquisasGrade(
        *cxGrid1DBBandedTableView1, *RxMemoryData, [this] { return Pesquisa(); }, [this] { return vImpostoEntradaAutomatico; },
        [this] { return vTipoDocumento == "NFe"; });
    // A unit chosen by its search brings the material's factor for it, and the row is posted.
    for (int i = 0; i < cxGrid1DBBandedTableView1->ColumnCount(); ++i) {
        ui::GridColumn* c = cxGrid1DBBandedTableView1->Columns(i);
        if (c->FieldName() != "UnidadeMaterial" || !c->OnButtonClick) continue;
        c->OnButtonClick = [this, pesquisa = c->OnButtonClick](ui::GridColumn* coluna) {
            const std::string antes = RxMemoryData->IsEmpty() ? std::string() : RxMemoryData->FieldByName("UnidadeMaterial")->AsString();
            pesquisa(coluna);
            if (RxMemoryData->IsEmpty()) return;
            const std::string material = core::Trim(RxMemoryData->FieldByName("ProdutoPara")->AsString());
            const std::string unidade = RxMemoryData->FieldByName("UnidadeMaterial")->AsString();
            if (unidade == antes || material.empty() || unidade.empty()) return;
            AtualizaFatorConversao(material, unidade);
            if (RxMemoryData->State() == db::DataSetState::Edit) RxMemoryData->Post();
        };
    }
    // A PARA code written into a row is checked as it is written; the rows the load wrote
    // were checked when they were built.
    for (const char* campo : {"CfopPara", "IcmsPara", "IpiPara"})
        RxMemoryData->FieldByName(campo)->OnValidate = [this, campo](db::Field*) {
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
        xmlimport::AplicaMaterial(l, CodigoEmpresa, LinhasOrdemCompra());
        const xmlimport::Escrevendo escrevendo(mostrando_);
        xmlimport::EscreveMaterialNaLinha(*RxMemoryData, l);
        RxMemoryData->FieldByName("UnidadeEstoque")->SetAsString(l.unidadeEstoque);
        MostraFator(l);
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
            const xmlimport::Escrevendo escrevendo(mostrando_);
            MostraFator(l);
        }
        // The material's rules taken again keep the factor where no conversion gives one.
        if (const int i = RxMemoryData->RecNo() - 1; i >= 0 && static_cast<std::size_t>(i) < grade_.linhas.size()) {
            xmlimport::LinhaImportacao& g = grade_.linhas[static_cast<std::size_t>(i)];
            g.fatorConversao = l.fatorConversao;
            g.quantidadeCompra = l.quantidadeCompra;
            g.quantidadeConvertida = l.quantidadeConvertida;
        }
        if (RxMemoryData->State() == db::DataSetState::Edit) RxMemoryData->Post();
    };
    // The receiving unit must be one the material converts.
    RxMemoryData->FieldByName("UnidadeMaterial")->OnValidate = [this](db::Field* f) {
        if (!Confere || mostrando_ || f->IsNull()) return;
        const xmlimport::LinhaImportacao l = xmlimport::LinhaDaGrade(grade_, *RxMemoryData);
        if (l.produtoPara.empty()) return;
        const std::string erro = xmlimport::ValidaUnidadeMaterial(l, f->AsString());
        if (!erro.empty()) throw xmlimport::EDocumentoFornecedor(erro);
    };
    RxMemoryData->AfterPost = [this](db::DataSet*) {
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
        f->Clear();
        const std::vector<ui::GridColumn*> colunas = cxGrid1DBBandedTableView1->VisibleColumns();
        for (std::size_t i = 0; i < colunas.size(); ++i)
            if (colunas[i]->FieldName() == "IcmsPara") cxGrid1DBBandedTableView1->SetSelectedIndex(static_cast<int>(i));
        throw xmlimport::EDocumentoFornecedor(erro);
    };
    // The rate columns follow the PARA situation written.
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
                                            *cxGrid1DBBandedTableView1AliquotaCofins, vTipoDocumento == "NFe",
                                            grade_.permiteAlterarAliqPISCOFINS);
    };
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::MostraFator(const xmlimport::LinhaImportacao& l) {
    if (!l.fatorConversao) return;
    db::DataSet& g = *RxMemoryData;
    if (g.State() != db::DataSetState::Edit && g.State() != db::DataSetState::Insert) g.Edit();
    g.FieldByName("FatorConversao")->SetAsFloat(*l.fatorConversao);
    g.FieldByName("QuantidadeCompra")->SetAsFloat(l.quantidadeCompra);
    g.FieldByName("QuantidadeConvertida")->SetAsFloat(l.quantidadeConvertida);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AtualizaFatorConversao(const std::string& CodigoMaterial,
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
    if (g.State() == db::DataSetState::Edit) g.Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LigaGradeTitulos() {
    RxMTitulos->FieldByName("Fornecedor")->OnChange = [this](db::Field*) { xmlimport::FornecedorDoTitulo(*RxMTitulos); };
    auto adiantamento = [this] {
        db::Field* f = RxMTitulos->FieldByName("Adiantamento");
        return !f->IsNull() && f->AsInteger() == 1;
    };
    // An advance already in payables is not edited here.
    cxGrid2DBTableView1->OnInitEdit = [adiantamento](ui::Component*, ui::GridColumn*) {
        if (adiantamento()) core::Abort();
    };
    cxGrid2DBTableView1->OnCustomDrawCell = [adiantamento](ui::Component*, ui::GridColumn*, ui::CellStyle& e) {
        if (adiantamento()) e.fontColor = ui::clBlue;
    };
    xmlimport::LigaPesquisaFornecedorTitulo(*RxMTitulos, *cxGrid2DBTableView1Fornedeor);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::sbInserirTituloClick(ui::Component*) {
    if (vTipoDocumento != "CTe") return;
    xmlimport::InsereTituloManual(*RxMTitulos, emitente_.codigoFornecedor, L_Remetente->Caption(), doc_.emissao);
    if (cxGrid2DBTableView1->Showing() && cxGrid2DBTableView1->CanFocus()) cxGrid2DBTableView1->SetFocus();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::sbExcluirTituloClick(ui::Component*) {
    xmlimport::ExcluiTituloCte(*RxMTitulos, vTipoDocumento);
}

xmlimport::TitulosImportacao TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TitulosDaJanela() const {
    return xmlimport::TitulosDaGrade(*RxMTitulos, true);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::OfereceAdiantamentos() {
    const std::vector<xmlimport::Adiantamento> abertos = xmlimport::TitulosAdiantamento(CNPJEmitente, CodigoEmpresa);
    if (abertos.empty()) return;
    const core::Currency total = doc_.total.Moeda();
    // Asked also when the window is driven unseen.
    if (abertos.size() == 1) {
        if (ui::MessageDlg("Foi localizado um título de adiantamento lançado para esse fornecedor. Deseja adicionar esse "
                           "título na Nota Entrada?",
                           ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes)
            xmlimport::AdicionaAdiantamento(titulos_, abertos[0], total, emitente_.codigoFornecedor, emitente_.nome);
        return;
    }
    if (ui::MessageDlg("Foram localizados adiantamentos lançados para esse fornecedor. Deseja selecionar os títulos para "
                       "adicionar na Nota Entrada?",
                       ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3> f(
        ui::detail::FinishCreate(new TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3(this, titulos_, CNPJEmitente, CodigoEmpresa)));
    F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 = f.get();
    struct Solta {
        ~Solta() { F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 = nullptr; }
    } solta;
    f->rVALOR_TOTAL = total;
    f->AbreTitulos();
    f->ShowModal();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GeraTitulosAutomaticos(std::int64_t categoria) {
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

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::FormShowImportacao(ui::Component* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    HabilitaDesabilitaImpostoEntradaAutomatico();
    // Opened without a document (nothing to import yet) it shows its empty grid.
    if (!core::Trim(XMLDocument1).empty()) CarregaDadosNotaFiscal();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ExecutaWS(const std::string& sEspecie) {
    doc_ = xmlimport::LeDocumentoJanela(XMLDocument1, sEspecie, CNPJEmitente, CNPJDestinatario);
    lido_ = true;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CarregaDadosNotaFiscal() {
    Q_FormatoST->Close();
    Q_FormatoST->Open();
    vTipoDocumento = nEspecie != "NFE" ? "CTe" : "NFe";
    const xmlimport::Especie especie = vTipoDocumento == "NFe" ? xmlimport::Especie::NFe : xmlimport::Especie::CTe;
    // Nothing of a document is taken before it passes every check for this company.
    doc_ = xmlimport::ConfereDocumentoFornecedor(XMLDocument1, especie, CodigoEmpresa, nChaveAcesso);
    lido_ = true;
    Confere = false;
    edt_CategoriaEntrada->SetText("");
    edt_DataEmi->Clear();
    cxGrid1DBBandedTableView1->SetHeight(especie == xmlimport::Especie::CTe ? 210 : 262);
    RxMemoryData->EmptyTable();
    grade_ = {};

    btnPreview->SetVisible(especie == xmlimport::Especie::NFe);
    // Only an NF-e delivers purchase orders.
    grpOrdemCompra->SetVisible(especie == xmlimport::Especie::NFe);
    RxMemoryOrdemCompra->EmptyTable();
    AtualizaMemoOrdemCompra();
    grpDocReferenciados->SetVisible(especie == xmlimport::Especie::CTe);

    emitente_ = xmlimport::BuscaEmitente(codigo_fornecedor, CNPJEmitente);
    codigo_fornecedor = emitente_.codigoFornecedor;
    L_Remetente->SetCaption(emitente_.nome);

    if (const auto emissao = xmlimport::DataDocumento(doc_.emissao)) {
        edt_DataEmi->SetDate(*emissao);
        edt_DataEmi->SetEnabled(false);
    } else {
        edt_DataEmi->SetEnabled(true);
    }

    auto uf = NovaQuery(U_Nota_Entrada_DE_PARA_Produtos_V3_Novo_sql::Q_UfEmpresa);
    uf->ParamByName("CODIGO_EMPRESA")->SetAsInteger(CodigoEmpresa);
    uf->Open();
    UfDestinatario = uf->IsEmpty() ? std::string() : uf->Fields(0)->AsString();
    L_Documento->SetCaption(doc_.numero);
    L_Valor->SetCaption(doc_.total.Texto());

    titulos_ = {};
    OfereceAdiantamentos();
    const std::int64_t categoria = SeqCategoriaEntrada.IsNull() ? 0 : SeqCategoriaEntrada.AsInteger();
    const std::optional<xmlimport::PlanoTransportadora> plano =
        especie == xmlimport::Especie::CTe ? xmlimport::PlanoDaTransportadora(emitente_.codigoFornecedor, categoria)
                                           : std::nullopt;
    xmlimport::GeraParcelas(titulos_, doc_, emitente_.codigoFornecedor, emitente_.nome, plano);
    pTituloPagar->SetVisible(especie == xmlimport::Especie::CTe);
    sbInserirTitulo->SetEnabled(!plano);
    sbExcluirTitulo->SetEnabled(!plano);
    cxGrid2DBTableView1->SetAllowEditing(!plano);
    MostraTitulos();

    xmlimport::MostraDocumentosRelacionados(*RxMemoryDocRelacionados, doc_, CodigoEmpresa);
    Confere = true;
    RegraPreenchimento();
    HabilitaDesabilitaColunasImpostoAuto();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::MostraTitulos() {
    xmlimport::MostraTitulos(*RxMTitulos, titulos_, true);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::MostraLinhas() {
    const xmlimport::Escrevendo escrevendo(mostrando_);
    xmlimport::MostraLinhas(*RxMemoryData, grade_);
    db::DataSet& g = *RxMemoryData;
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

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::MostraFatores() {
    db::DataSet& g = *RxMemoryData;
    if (g.IsEmpty()) return;
    const xmlimport::Escrevendo escrevendo(mostrando_);
    const int atual = g.RecNo();
    for (std::size_t i = 0; i < grade_.linhas.size() && i < static_cast<std::size_t>(g.RecordCount()); ++i) {
        const xmlimport::LinhaImportacao& l = grade_.linhas[i];
        if (!l.fatorConversao && l.unidadeEstoque.empty()) continue;
        g.SetRecNo(static_cast<int>(i) + 1);
        g.Edit();
        MostraFator(l);
        g.FieldByName("UnidadeEstoque")->SetAsString(l.unidadeEstoque);
        g.Post();
    }
    g.SetRecNo(atual);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ColunaReducaoIcms() {
    db::DataSet& g = *RxMemoryData;
    // The supplier's situation is a number in the grid; the register keeps it in three digits.
    std::string de = std::to_string(xmlimport::NumeroInteiro(core::Trim(g.FieldByName("IcmsDe")->AsString())));
    if (de.size() < 3) de.insert(0, 3 - de.size(), '0');
    auto q = NovaQuery(U_Nota_Entrada_DE_PARA_Produtos_V3_Novo_sql::Q_SituacaoTributaria);
    q->ParamByName("SITUACAO_ICMS")->SetAsString(de);
    q->Open();
    const bool tributada = !q->IsEmpty() && q->FieldByName("TIPO_TRIBUTACAO_ICMS")->AsInteger() == 1;
    const bool reduz = tributada && q->FieldByName("TIPO_REDUCAO_ICMS")->AsInteger() != 0;
    cxGrid1DBBandedTableView1ReducaoIcms->SetVisible(reduz);
    if (tributada && !reduz && (g.State() == db::DataSetState::Edit || g.State() == db::DataSetState::Insert))
        g.FieldByName("ReducaoIcms")->SetAsCurrency(core::Currency());
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RegraPreenchimento() {
    lbPreenchimento->SetVisible(edt_Data->IsEmpty() || xmlimport::NumeroInteiro(edt_CategoriaEntrada->Text()) == 0);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::HabilitaDesabilitaImpostoEntradaAutomatico() {
    vImpostoEntradaAutomatico = xmlimport::DecideImpostoAutomatico(*edt_Data, false);
    btnVisualizaRegrasImpostos->SetVisible(vImpostoEntradaAutomatico);
    HabilitaDesabilitaColunasImpostoAuto();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::HabilitaDesabilitaColunasImpostoAuto() {
    xmlimport::FocoColunasImposto(*cxGrid1DBBandedTableView1, vImpostoEntradaAutomatico);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnVisualizaRegrasImpostosClick(ui::Component*) {
    xmlimport::MostraRegrasDaLinha(grade_, *RxMemoryData);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edt_CategoriaEntradaChange(ui::Component*) { RegraPreenchimento(); }

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edt_DataPropertiesChange(ui::Component*) {
    RegraPreenchimento();
    HabilitaDesabilitaImpostoEntradaAutomatico();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edt_CategoriaEntradaExit(ui::Component*) {
    const std::int64_t categoria = xmlimport::NumeroInteiro(edt_CategoriaEntrada->Text());
    vRealizaApontamentoRetornoNotaRemessa = false;
    vCategoriaServico = false;
    vIdModalidadeTransporte = 0;
    auto q = NovaQuery(U_Nota_Entrada_DE_PARA_Produtos_V3_Novo_sql::q_CategoriaEntrada);
    q->ParamByName("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsInteger(categoria);
    q->Open();
    lblCategoria->SetCaption(q->IsEmpty() ? std::string() : q->FieldByName("DESCRICAO")->AsString());
    if (categoria > 0) {
        if (q->IsEmpty()) {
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
        cxGrid1DBBandedTableView1QuantidadeConvertida->SetReadOnly(!quantidades);
        cxGrid1DBBandedTableView1QuantidadeCompra->SetReadOnly(!quantidades);
        SeqCategoriaEntrada = Variant(static_cast<double>(categoria));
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
            ColunaReducaoIcms();
            RxMemoryOrdemCompra->EmptyTable();
            AtualizaMemoOrdemCompra();
            Vinculos->LimpaDadosCategoria();
            bool ordemCompra = false;
            Vinculos->ConfiguraGruposCategoria(categoria, vTipoDocumento == "NFe", ordemCompra);
            grpOrdemCompra->SetVisible(ordemCompra);
        }
    }
    cxGrid1DBBandedTableView1NotaRemessa->SetVisible(vRealizaApontamentoRetornoNotaRemessa);
    RegraPreenchimento();
    HabilitaDesabilitaImpostoEntradaAutomatico();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::b_PesquisaClick(ui::Component*) {
    if (xmlimport::PesquisaCategoriaEntrada(*edt_CategoriaEntrada)) edt_CategoriaEntradaExit(edt_CategoriaEntrada);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edt_CategoriaEntradaKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) b_PesquisaClick(b_Pesquisa);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::B_NovoClick(ui::Component*) {
    TRelatorioDivergenciaXml ppRDivergencia;
    ppRDivergencia.Abre(CodigoEmpresa, core::Date());
    ppRDivergencia.ppRDivergenciaBeforePrint();
    ppRDivergencia.Visualiza();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnPreviewClick(ui::Component*) {
    if (!ManagerEdoc) throw xmlimport::EDocumentoFornecedor("O servidor de documentos não está configurado.");
    AbreArquivo(xmlimport::BaixaDanfe(*ManagerEdoc, nChaveAcesso));
}

xmlimport::DadosImportacao TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::DadosGravacao() const {
    xmlimport::DadosImportacao d = xmlimport::DadosDaJanela(
        {XMLDocument1, nChaveAcesso, vTipoDocumento, CodigoEmpresa, UfDestinatario.empty() ? UfEmpresa : UfDestinatario, edt_Data, edt_DataEmi,
         edt_CategoriaEntrada->Text(), vImpostoEntradaAutomatico},
        emitente_, TitulosDaJanela(), grade_, *RxMemoryData);
    d.silenciosa = vImportacaoSilenciosa;
    d.ordensCompra = LinhasOrdemCompra();
    d.ordemCompraVisivel = grpOrdemCompra->Visible();
    d.contaSilenciosa = MultiCte_CONTA;
    d.objetoCustoSilencioso = MultiCte_OBJETO_CUSTO;
    d.distribuicao = xmlimport::DistribuicaoDaGrade(*RxMDistribuicaoCusto);
    d.apontaRemessa = vRealizaApontamentoRetornoNotaRemessa;
    d.categoriaServico = vCategoriaServico;
    d.idModalidadeTransporte = vIdModalidadeTransporte;
    xmlimport::NotasRemessaDaGrade(d.linhas, *RxMemoryData);
    xmlimport::FormatosDaGrade(d.linhas, *RxMemoryData);
    // The units, quantities and reduction as the grid shows them: a return or complement has
    // its quantities typed, and the clerk may type the receiving unit and the reduction.
    db::DataSet& g = *RxMemoryData;
    xmlimport::UnidadesDaGrade(d.linhas, g);
    g.First();
    for (std::size_t i = 0; i < d.linhas.size() && !g.Eof(); ++i, g.Next()) {
        const db::Field* reducao = g.FieldByName("ReducaoIcms");
        d.linhas[i].reducaoIcms = reducao->IsNull() ? core::Currency() : reducao->AsCurrency();
        const db::Field* caixas = g.FieldByName("QtdeCxPc");
        if (caixas->IsNull()) d.linhas[i].qtdeCxPc.reset();
        else d.linhas[i].qtdeCxPc = caixas->AsInteger();
        d.linhas[i].agruparMaterial = core::UpperCase(core::Trim(g.FieldByName("AgruparMaterial")->AsString())) == "TRUE";
    }
    g.First();
    Vinculos->Preenche(d);
    return d;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::B_GravaClick(ui::Component*) {
    const std::int64_t categoria = xmlimport::NumeroInteiro(edt_CategoriaEntrada->Text());
    if (categoria != 0) SeqCategoriaEntrada = Variant(static_cast<double>(categoria));
    xmlimport::DadosImportacao d = DadosGravacao();
    d.confirma = xmlimport::ConfirmaImportacao;
    // The purchase-invoice entry's closing, told that an import wrote the invoice.
    d.confere = xmlimport::ConfereNotaImportada;
    const xmlimport::ResultadoImportacao r = xmlimport::GravaImportacao(d);
    SequencialGravado = r.sequencialNota;
    if (r.reembolso) Vinculos->ReembolsoFixado();
    compras::vImportacaoInconsistente = r.inconsistente;
    if (!vImportacaoSilenciosa)
        ui::MessageDlgCaption(r.inconsistente ? "Atenção" : "Informação", r.mensagem,
                              r.inconsistente ? ui::mtWarning : ui::mtInformation, {ui::mbOK}, ui::mbOK);
    if (Visible()) SetModalResult(ui::mrOk);
}
