// The closing window's pages of the freight payment and the toll vouchers (inside
// "Transporte"), of the export warehouse ("Expedição Armazém": the return note, the return
// file's import and undo, its inconsistencies) and of the export lots ("Remessa Formação
// Lote"). The dialogs and the import itself live in their own units; this places them.
#include <memory>

#include "invoicing/warehouse/U_ExpedicaoArmazem.h"
#include "invoicing/warehouse/U_FaturamentoRemessaFormacaoLote.h"
#include "invoicing/closing/U_Faturamento_Detalhe_Romaneio.h"
#include "invoicing/freight/U_Faturamento_Detalhe_RomaneioPagamentoFrete.h"
#include "invoicing/freight/U_Faturamento_Detalhe_RomaneioValePedagio.h"
#include "invoicing/warehouse/U_Faturamento_Detalhe_Romaneio_Remessa.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

using ui::Make;

namespace {

// A bar of buttons above a list.
ui::Panel* Barra(ui::Component* owner, const char* nome, ui::WinControl* pai) {
    auto* p = Make<ui::Panel>(owner, nome, pai, {0, 0, 600, 34});
    p->SetAlign(ui::TAlign::alTop);
    return p;
}

ui::Button* Botao(ui::Component* owner, const char* nome, ui::WinControl* pai, const char* texto, int esquerda,
                  const char* dica = nullptr) {
    auto* b = Make<ui::Button>(owner, nome, pai, texto, {esquerda, 5, 90, 24});
    if (dica) {
        b->SetHint(dica);
        b->SetShowHint(true);
    }
    return b;
}

ui::GridTableView* Lista(ui::Component* owner, const char* nome, ui::WinControl* pai, db::DataSource* fonte) {
    auto* g = Make<ui::GridTableView>(owner, nome, pai);
    g->SetAlign(ui::TAlign::alClient);
    g->SetDataSource(fonte);
    g->SetReadOnly(true);
    g->SetAllowInserting(false);
    g->SetAllowDeleting(false);
    g->SetShowGroupByBox(false);
    return g;
}

void Reabre(db::Query* q) {
    q->Close();
    q->Open();
}

}  // namespace

void TF_Faturamento_Detalhe_Romaneio::CriaPaginas() {
    // ---- "Pagamento Frete" ----
    Q_PagamentoFrete = CriaQ_PagamentoFrete(this, "");
    DS_PagamentoFrete = NovaFonte(this, "DS_PagamentoFrete", Q_PagamentoFrete);
    ui::Panel* barra = Barra(this, "pnlPagamentoFrete", tbsPagamentoFrete);
    B_AddPagFrete = Botao(this, "B_AddPagFrete", barra, "Adicionar", 4);
    B_ModPagFrete = Botao(this, "B_ModPagFrete", barra, "Modificar", 98);
    B_ExcluiPagFrete = Botao(this, "B_ExcluiPagFrete", barra, "Excluir", 192);
    CXG_PagamentoFrete = Lista(this, "CXG_PagamentoFrete", tbsPagamentoFrete, DS_PagamentoFrete);
    CXG_PagamentoFrete->AddColumn("FANTASIA", "Responsável Pagamento")->SetWidth(260);
    CXG_PagamentoFrete->AddColumn("DESC_PAGAMENTO", "Tipo Pagamento")->SetWidth(160);
    CXG_PagamentoFrete->AddColumn("VALOR_TOTAL_FRETE", "Valor Frete")->SetWidth(110);

    // ---- "Vale Pedágio" ----
    Q_CteValePedagio = CriaQ_CteValePedagio(this, "");
    DS_CteValePedagio = NovaFonte(this, "DS_CteValePedagio", Q_CteValePedagio);
    barra = Barra(this, "pnlValePedagio", tbsValePedagio);
    btnInserirValePedagio = Botao(this, "btnInserirValePedagio", barra, "Incluir", 4, "Inclui Vale Pedagio");
    btnAlterarValePedagio = Botao(this, "btnAlterarValePedagio", barra, "Alterar", 98, "Altera o Vale Pedagio");
    btnExcluirValePedagio = Botao(this, "btnExcluirValePedagio", barra, "Excluir", 192, "Exclui o Vale Pedagio");
    grdValePedagio = Lista(this, "grdValePedagio", tbsValePedagio, DS_CteValePedagio);
    grdValePedagio->SetShowFooter(true);
    grdValePedagio->AddColumn("FORNECEDOR_CNPJ", "CNPJ Fornecedor")->SetWidth(150);
    grdValePedagio->AddColumn("NUM_COMPROVANTE", "Número Comprovante")->SetWidth(150);
    grdValePedagio->AddColumn("RESPONSAVEL_CNPJ", "CNPJ Responsável pelo Pagamento")->SetWidth(210);
    grdValePedagio->AddColumn("VALOR", "Valor Vale Pedágio")->SetWidth(120);
    grdValePedagio->ColumnByField("VALOR")->SetFooter(ui::FooterKind::Sum, "#,0.00");

    // A new query's open keeps its own formats; the window adds the installation's CNPJ mask
    // (read when it shows) and the buttons that need a row.
    auto comMascara = [this](db::Query* q, std::initializer_list<const char*> cnpjs) {
        auto base = q->AfterOpen;
        q->AfterOpen = [this, q, base, cnpjs = std::vector<const char*>(cnpjs)](db::DataSet* d) {
            if (base) base(d);
            for (const char* c : cnpjs) q->FieldByName(c)->SetEditMask(MASK_CNPJ);
            const bool pagamentos = !Q_PagamentoFrete->IsEmpty(), vales = !Q_CteValePedagio->IsEmpty();
            B_ModPagFrete->SetEnabled(pagamentos);
            B_ExcluiPagFrete->SetEnabled(pagamentos);
            btnAlterarValePedagio->SetEnabled(vales);
            btnExcluirValePedagio->SetEnabled(vales);
        };
    };
    comMascara(Q_PagamentoFrete, {"CNPJ_EPEF"});
    comMascara(Q_CteValePedagio, {"FORNECEDOR_CNPJ", "RESPONSAVEL_CNPJ"});
    for (ui::Button* b : {B_ModPagFrete, B_ExcluiPagFrete, btnAlterarValePedagio, btnExcluirValePedagio})
        b->SetEnabled(false);

    // ---- "Expedição Armazém" ----
    db::DataSource* ds = DS_Romaneio;
    pnlArmazem = Make<ui::Panel>(this, "pnlArmazem", TabExpedicaoArmazem, {0, 0, 1000, 60});
    pnlArmazem->SetAlign(ui::TAlign::alTop);
    auto rotulo = [&](const char* nome, const char* texto, ui::Bounds b) {
        Make<ui::Label>(this, nome, pnlArmazem, texto, b);
    };
    auto texto = [&](const char* nome, const char* campo, ui::Bounds b) {
        auto* t = Make<ui::DBText>(this, nome, pnlArmazem, b);
        t->SetDataSource(ds);
        t->SetDataField(campo);
        return t;
    };
    rotulo("lblArmazem", "Armazém", {8, 4, 200, 16});
    DBTArmazem = texto("DBTArmazem", "DESC_ARMAZEM", {8, 24, 230, 16});
    rotulo("lblNotaRetorno", "Nota Retorno", {244, 4, 90, 16});
    DBEditNotaRetorno = Make<ui::DBEdit>(this, "DBEditNotaRetorno", pnlArmazem, {244, 20, 80, 21});
    DBEditNotaRetorno->SetDataSource(ds);
    DBEditNotaRetorno->SetDataField("SEQUENCIAL_NOTA_ENTRADA");
    SpeedButton1 = Make<ui::SpeedButton>(this, "SpeedButton1", pnlArmazem, "...", {326, 20, 22, 21});
    rotulo("lblNumeroNotaRetorno", "Número", {356, 4, 80, 16});
    DBTNotaEntrada = texto("DBTNotaEntrada", "NOTA_ENTRADA", {356, 24, 80, 16});
    rotulo("lblDataEmissaoRetorno", "Data Emissão", {444, 4, 90, 16});
    DBTDataEmissao = texto("DBTDataEmissao", "DATA_EMISSAO", {444, 24, 130, 16});
    B_importar->SetParent(pnlArmazem);
    B_importar->SetBounds(584, 18, 130, 25);
    B_Detalhes->SetParent(pnlArmazem);
    B_Detalhes->SetBounds(720, 18, 100, 25);

    PageControl2 = Make<ui::PageControl>(this, "PageControl2", TabExpedicaoArmazem);
    PageControl2->SetAlign(ui::TAlign::alClient);
    TabPedidos = Make<ui::TabSheet>(this, "TabPedidos", PageControl2, "Pedidos", {0, 0, 0, 0});
    TabPedidos->SetPageControl(PageControl2);
    TabInconsistencias = Make<ui::TabSheet>(this, "TabInconsistencias", PageControl2, "Inconsistências", {0, 0, 0, 0});
    TabInconsistencias->SetPageControl(PageControl2);
    grdPedidosArmazem = Lista(this, "grdPedidosArmazem", TabPedidos, DS_Item_Pedido);
    grdPedidosArmazem->SetShowFooter(true);
    ui::GridColumn* pedido = grdPedidosArmazem->AddColumn("DESCRICAO_PEDIDO", "Pedido");
    pedido->SetVisible(false);
    pedido->SetGroupIndex(0);
    struct Coluna {
        const char *campo, *titulo;
        int largura;
        const char* soma;
    } colunas[] = {
        {"CODIGO_PRODUTO", "Produto", 80, nullptr},          {"DESCRICAO", "Descrição", 300, nullptr},
        {"QUANTIDADE_PESO", "Quantidade", 100, "#,##0.000"}, {"QUANTIDADE_EXPEDIDO", "Volume", 80, "#,##0"},
        {"CODIGO_UNIDADE_MEDIDA", "Und", 50, nullptr},       {"QUANTIDADE_PESO_BRUTO", "Peso Bruto", 100, "#,##0.000"}};
    for (const Coluna& c : colunas) {
        ui::GridColumn* col = grdPedidosArmazem->AddColumn(c.campo, c.titulo);
        col->SetWidth(c.largura);
        if (c.soma) {
            col->SetGroupFooter(ui::FooterKind::Sum, c.soma);
            col->SetFooter(ui::FooterKind::Sum, c.soma);
        }
    }
    const char* divergencias =
        "SELECT /*PRG#4407*/ DISTINCT ID_ROMANEIO_DIVERGENCIA, TIPO, DESCRICAO FROM KORVA_VEN.ROMANEIO_DIVERGENCIA"
        " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO";
    Q_Inconsistencias =
        NovaQuery(this, "Q_Inconsistencias", {divergencias, std::string(" ORDER BY ID_ROMANEIO_DIVERGENCIA")});
    Q_InconsistenciasObrigatorias =
        NovaQuery(this, "Q_InconsistenciasObrigatorias",
                  {divergencias, std::string(" AND TIPO = 'O' ORDER BY ID_ROMANEIO_DIVERGENCIA")});
    DS_Inconsistencias = NovaFonte(this, "DS_Inconsistencias", Q_Inconsistencias);
    grdInconsistencias = Lista(this, "grdInconsistencias", TabInconsistencias, DS_Inconsistencias);
    grdInconsistencias->AddColumn("TIPO", "Tipo")->SetWidth(50);
    grdInconsistencias->AddColumn("DESCRICAO", "Descrição")->SetWidth(700);

    // ---- "Remessa Formação Lote" ----
    Q_ItemPedidoExportacao = NovaQuery(
        this, "Q_ItemPedidoExportacao",
        {"SELECT /*PRG#4407*/ E.ID_ITEM_PEDIDO_EXPORTACAO, P.SEQUENCIAL_PEDIDO,",
         "       NVL(P.NUMERO_PEDIDO, P.SEQUENCIAL_PEDIDO) || ' - ' || C.RAZAO_SOCIAL QUEBRA_1_PEDIDO,",
         "       'Formação Lote ' || ' - ' || NS.NOTA_SAIDA || ' - Série: ' || NS.SERIE || ' - Emissão: ' ||",
         "       TO_CHAR(NS.DATA_SAIDA, 'DD/MM/YYYY') || ' -  Cliente:' || CN.RAZAO_SOCIAL GRUPO_2_NOTA,",
         "       PR.CODIGO_PRODUTO, PR.DESCRICAO, E.QUANTIDADE_EXPORTADA,",
         "       NVL((SELECT SUM(INF.QUANTIDADE) FROM KORVA_NFE.ITEM_NOTA INF",
         "             WHERE INF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL AND INF.CODIGO_MATERIAL = E.CODIGO_MATERIAL),0)",
         "       - NVL((SELECT SUM(E2.QUANTIDADE_EXPORTADA) FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO E2",
         "               WHERE E2.SEQUENCIAL_NOTA_SAIDA = E.SEQUENCIAL_NOTA_SAIDA",
         "                 AND E2.CODIGO_MATERIAL = E.CODIGO_MATERIAL",
         "                 AND E2.SEQUENCIAL_ITEM_PEDIDO <> E.SEQUENCIAL_ITEM_PEDIDO),0) QUANTIDADE_ENVIADA",
         "  FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO E, KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PEDIDO P,",
         "       KORVA_VEN.CLIENTE C, KORVA_MAT.PRODUTO PR, KORVA_MAT.NOTA_SAIDA NS, KORVA_VEN.CLIENTE CN",
         " WHERE IP.SEQUENCIAL_ITEM_PEDIDO = E.SEQUENCIAL_ITEM_PEDIDO",
         "   AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO",
         "   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
         "   AND C.CODIGO_CLIENTE(+) = P.CODIGO_CLIENTE",
         "   AND PR.SEQUENCIAL_PRODUTO(+) = IP.SEQUENCIAL_PRODUTO",
         "   AND NS.SEQUENCIAL_NOTA_SAIDA(+) = E.SEQUENCIAL_NOTA_SAIDA",
         "   AND CN.CODIGO_CLIENTE(+) = NS.CODIGO_CLIENTE",
         " ORDER BY P.SEQUENCIAL_PEDIDO, NS.NOTA_SAIDA, PR.CODIGO_PRODUTO"});
    UPD_ItemPedidoExportacao = NovaAtualizacao(this, "UPD_ItemPedidoExportacao", Q_ItemPedidoExportacao);
    UPD_ItemPedidoExportacao->DeleteSQL().Add(
        "DELETE FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE ID_ITEM_PEDIDO_EXPORTACAO = "
        ":OLD_ID_ITEM_PEDIDO_EXPORTACAO");
    DS_ItemPedidoExportacao = NovaFonte(this, "DS_ItemPedidoExportacao", Q_ItemPedidoExportacao);
    barra = Barra(this, "pnlRemessaFormacaoLote", tabRemessaFormacaoLote);
    btnInserirRemessaFormacaoLote =
        Botao(this, "btnInserirRemessaFormacaoLote", barra, "Incluir", 4, "Inclui Remessa Formação Lote");
    btnExcluirRemessaFormacaoLote =
        Botao(this, "btnExcluirRemessaFormacaoLote", barra, "Excluir", 98, "Exclui Remessa Formação Lote");
    grdRemessaFormacao = Lista(this, "grdRemessaFormacao", tabRemessaFormacaoLote, DS_ItemPedidoExportacao);
    ui::GridColumn* quebra = grdRemessaFormacao->AddColumn("QUEBRA_1_PEDIDO", "Pedido:");
    quebra->SetVisible(false);
    quebra->SetGroupIndex(0);
    ui::GridColumn* nota = grdRemessaFormacao->AddColumn("GRUPO_2_NOTA", "NFe");
    nota->SetVisible(false);
    nota->SetGroupIndex(1);
    grdRemessaFormacao->AddColumn("CODIGO_PRODUTO", "Produto")->SetWidth(80);
    grdRemessaFormacao->AddColumn("DESCRICAO", "Descrição")->SetWidth(300);
    grdRemessaFormacao->AddColumn("QUANTIDADE_ENVIADA", "Qtde Lote")->SetWidth(110);
    grdRemessaFormacao->AddColumn("QUANTIDADE_EXPORTADA", "Quantidade Exportado")->SetWidth(140);

    B_AddPagFrete->OnClick = [this](ui::Component* s) { B_AddPagFreteClick(s); };
    B_ModPagFrete->OnClick = [this](ui::Component* s) { B_ModPagFreteClick(s); };
    B_ExcluiPagFrete->OnClick = [this](ui::Component* s) { B_ExcluiPagFreteClick(s); };
    CXG_PagamentoFrete->OnDblClick = [this](ui::Component* s) { CXG_PagamentoFreteDBTVDblClick(s); };
    btnInserirValePedagio->OnClick = [this](ui::Component* s) { btnInserirValePedagioClick(s); };
    btnAlterarValePedagio->OnClick = [this](ui::Component* s) { btnAlterarValePedagioClick(s); };
    btnExcluirValePedagio->OnClick = [this](ui::Component* s) { btnExcluirValePedagioClick(s); };
    grdValePedagio->OnDblClick = [this](ui::Component* s) { grdValePedagioDBTVDblClick(s); };
    B_importar->OnClick = [this](ui::Component* s) { B_importarClick(s); };
    B_Detalhes->OnClick = [this](ui::Component* s) { B_DetalhesClick(s); };
    SpeedButton1->OnClick = [this](ui::Component* s) { SpeedButton1Click(s); };
    DBEditNotaRetorno->OnExit = [this](ui::Component* s) { DBEditNotaRetornoExit(s); };
    DBEditNotaRetorno->OnKeyDown = [this](ui::Component* s, ui::Word& k, ui::ShiftState sh) {
        DBEditNotaRetornoKeyDown(s, k, sh);
    };
    btnInserirRemessaFormacaoLote->OnClick = [this](ui::Component* s) { btnInserirRemessaFormacaoLoteClick(s); };
    btnExcluirRemessaFormacaoLote->OnClick = [this](ui::Component* s) { btnExcluirRemessaFormacaoLoteClick(s); };
}

// ---- freight payment and toll vouchers ---------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::AbrePaginasTransporte() {
    const std::int64_t romaneio = contexto_.romaneio;
    for (db::Query* q : {Q_CteValePedagio, Q_PagamentoFrete}) {
        q->Close();
        q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
        q->Open();
    }
}

// A payment, a voucher or an import belongs to a stored load list: pending changes are
// saved first, and the load list stays in edit.
void TF_Faturamento_Detalhe_Romaneio::GravaPendente() {
    if (!MainTable->Editing()) return;
    Grava();
    MainTable->Edit();
}

void TF_Faturamento_Detalhe_Romaneio::B_AddPagFreteClick(ui::Component*) {
    if (!B_AddPagFrete->Enabled()) return;
    GravaPendente();
    InserePagamentoFrete(this, Q_PagamentoFrete);
}
void TF_Faturamento_Detalhe_Romaneio::B_ModPagFreteClick(ui::Component*) {
    if (!B_ModPagFrete->Enabled()) return;
    AlteraPagamentoFrete(this, Q_PagamentoFrete);
}
void TF_Faturamento_Detalhe_Romaneio::B_ExcluiPagFreteClick(ui::Component*) {
    if (!B_ExcluiPagFrete->Enabled()) return;
    ExcluiPagamentoFrete(this, Q_PagamentoFrete);
}
void TF_Faturamento_Detalhe_Romaneio::CXG_PagamentoFreteDBTVDblClick(ui::Component* Sender) {
    B_ModPagFreteClick(Sender);
}

void TF_Faturamento_Detalhe_Romaneio::btnInserirValePedagioClick(ui::Component*) {
    if (!btnInserirValePedagio->Enabled()) return;
    GravaPendente();
    InsereValePedagio(this, Q_CteValePedagio);
}
void TF_Faturamento_Detalhe_Romaneio::btnAlterarValePedagioClick(ui::Component*) {
    if (!btnAlterarValePedagio->Enabled()) return;
    AlteraValePedagio(this, Q_CteValePedagio);
}
void TF_Faturamento_Detalhe_Romaneio::btnExcluirValePedagioClick(ui::Component*) {
    if (!btnExcluirValePedagio->Enabled()) return;
    ExcluiValePedagio(this, Q_CteValePedagio);
}
void TF_Faturamento_Detalhe_Romaneio::grdValePedagioDBTVDblClick(ui::Component* Sender) {
    btnAlterarValePedagioClick(Sender);
}

// ---- export warehouse -------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::MostraExpedicaoArmazem() {
    const std::string local = R("LOCAL_EXPEDICAO")->AsString();
    const bool armazem = local == "A" || local == "M";
    TabExpedicaoArmazem->SetTabVisible(armazem);
    if (armazem) {
        PageControl2->SetActivePageIndex(0);
        grdPedidosArmazem->FullExpand();
    }
    MostraEstadoRetorno();
}

// What is stored tells the state: a file in means the undo is offered and the return note is
// locked; the details wait until no inconsistency is left.
void TF_Faturamento_Detalhe_Romaneio::MostraEstadoRetorno() {
    const std::int64_t romaneio = contexto_.romaneio;
    Q_Romaneio->Close();
    Q_Romaneio->ParamByName("sequencial_romaneio")->SetAsInteger(romaneio);
    Q_Romaneio->Open();
    const bool importado = !Q_Romaneio->IsEmpty() && !Q_Romaneio->FieldByName("arquivo_importado")->IsNull();
    B_importar->SetCaption(importado ? "Desfazer &Importar" : "&Importar");
    bool semInconsistencias = true;
    if (importado) {
        for (db::Query* q : {Q_Inconsistencias, Q_InconsistenciasObrigatorias}) {
            q->Close();
            q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
            q->Open();
        }
        semInconsistencias = Q_Inconsistencias->IsEmpty();
    } else {
        Q_Inconsistencias->Close();
        Q_InconsistenciasObrigatorias->Close();
    }
    TabInconsistencias->SetTabVisible(importado && !semInconsistencias);
    B_Detalhes->SetEnabled(importado && semInconsistencias);
    DBEditNotaRetorno->SetEnabled(!importado);
    SpeedButton1->SetEnabled(!importado);
    DBEditNotaRetorno->SetColor(importado ? ui::clMenu : ui::clWindow);
}

void TF_Faturamento_Detalhe_Romaneio::B_importarClick(ui::Component*) {
    if (!B_importar->Enabled()) return;
    GravaPendente();
    if (R("SEQUENCIAL_NOTA_ENTRADA")->IsNull()) {
        ui::MessageDlg("É necessário informar a Nota de Retorno! ", ui::mtError, {ui::mbOK});
        core::Abort();
    }
    const std::int64_t romaneio = contexto_.romaneio;
    if (B_importar->Caption() != "&Importar") {
        DesfazImportacaoRetorno(romaneio);
    } else {
        try {
            ImportaArquivoRetorno(romaneio);
        } catch (const core::EAbort&) {
            throw;
        } catch (...) {
            // The import was rolled back: the page shows what is stored, not an undo of
            // nothing.
            MostraEstadoRetorno();
            if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
            throw;
        }
    }
    MostraEstadoRetorno();
    if (Q_Item_Pedido->State() == db::DataSetState::Edit) Q_Item_Pedido->Post();
    Reabre(Q_Item_Pedido);
    grdPedidosArmazem->FullExpand();
}

void TF_Faturamento_Detalhe_Romaneio::B_DetalhesClick(ui::Component*) {
    if (!B_Detalhes->Enabled()) return;
    std::unique_ptr<TF_Faturamento_Detalhe_Romaneio_Remessa> d(
        new TF_Faturamento_Detalhe_Romaneio_Remessa(this, contexto_.romaneio));
    d->ShowModal();
}

// The incoming notes of the warehouse's supplier that no other load list holds.
void TF_Faturamento_Detalhe_Romaneio::SpeedButton1Click(ui::Component*) {
    if (!SpeedButton1->Enabled()) return;
    const std::string sql =
        "SELECT /*PRG#4407*/ NE.NOTA_ENTRADA \"Numero Nota\", NE.SEQUENCIAL_NOTA_ENTRADA \"Chave         \", "
        "NE.DATA_EMISSAO \"Data Emissão\" "
        "FROM KORVA_MAT.NOTA_ENTRADA NE, KORVA_MAT.FORNECEDOR F, KORVA_VEN.ENTIDADE EN, "
        "KORVA_VEN.ARMAZEM_EXPORTACAO A, KORVA_VEN.ROMANEIO R "
        "WHERE R.SEQUENCIAL_ROMANEIO = :romaneio_nota"
        " AND A.ID_ARMAZEM_EXPORTACAO = R.ID_ARMAZEM_EXPORTACAO AND EN.ID_ENTIDADE = A.ID_ENTIDADE "
        "AND F.ID_ENTIDADE = EN.ID_ENTIDADE AND NE.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR "
        "AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.ROMANEIO RO WHERE RO.SEQUENCIAL_NOTA_ENTRADA = "
        "NE.SEQUENCIAL_NOTA_ENTRADA AND RO.SEQUENCIAL_ROMANEIO <> :romaneio_nota) ORDER BY NE.DATA_EMISSAO DESC";
    const Variant escolha =
        PesquisaComCodigos(sql, {{"romaneio_nota", Variant(double(contexto_.romaneio))}}, 2, 1, 1);
    if (escolha.IsNull()) return;
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    R("SEQUENCIAL_NOTA_ENTRADA")->SetAsFloat(escolha.AsFloat());
    DBEditNotaRetornoExit(DBEditNotaRetorno);
}

void TF_Faturamento_Detalhe_Romaneio::DBEditNotaRetornoExit(ui::Component*) {
    db::Field* nota = R("SEQUENCIAL_NOTA_ENTRADA");
    Variant numero, emissao;
    if (!nota->IsNull()) {
        numero = BuscaValor("KORVA_MAT.NOTA_ENTRADA", "NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA", nota->AsFloat());
        emissao = BuscaValor("KORVA_MAT.NOTA_ENTRADA", "DATA_EMISSAO", "SEQUENCIAL_NOTA_ENTRADA", nota->AsFloat());
    }
    if (numero.IsNull() && R("NOTA_ENTRADA")->IsNull() && emissao.IsNull() && R("DATA_EMISSAO")->IsNull()) return;
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    if (numero.IsNull()) R("NOTA_ENTRADA")->Clear();
    else R("NOTA_ENTRADA")->SetAsFloat(numero.AsFloat());
    if (emissao.IsNull()) R("DATA_EMISSAO")->Clear();
    else R("DATA_EMISSAO")->SetAsDateTime(emissao.AsDateTime());
}

void TF_Faturamento_Detalhe_Romaneio::DBEditNotaRetornoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) SpeedButton1Click(Sender);
}

// ---- export lots --------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::ConfiguraRemessaFormacaoLote() {
    auto q = NovaQuery({"SELECT /*PRG#4407*/ MAX(NVL(CP.VENDA_EXPORTACAO_LOTE,0)) LOTE",
                        "  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.CATEGORIA_PEDIDO CP",
                        " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                        "   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO(+) = P.SEQUENCIAL_CATEGORIA_PEDIDO"});
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(contexto_.romaneio);
    q->Open();
    const bool lote = !q->IsEmpty() && !q->FieldByName("LOTE")->IsNull() && q->FieldByName("LOTE")->AsInteger() == 1;
    tabRemessaFormacaoLote->SetTabVisible(lote);
    if (lote) AbreRemessaFormacaoLote();
}

void TF_Faturamento_Detalhe_Romaneio::AbreRemessaFormacaoLote() {
    Q_ItemPedidoExportacao->Close();
    Q_ItemPedidoExportacao->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(contexto_.romaneio);
    Q_ItemPedidoExportacao->Open();
    grdRemessaFormacao->SetShowGroupByBox(false);
    grdRemessaFormacao->FullExpand();
}

void TF_Faturamento_Detalhe_Romaneio::btnInserirRemessaFormacaoLoteClick(ui::Component*) {
    if (!btnInserirRemessaFormacaoLote->Enabled()) return;
    // The list is read again also when the dialog fails; a failure of that reading must not
    // replace the dialog's own.
    struct Reabre {
        TF_Faturamento_Detalhe_Romaneio* f;
        ~Reabre() {
            try {
                f->AbreRemessaFormacaoLote();
            } catch (...) {}
        }
    } reabre{this};
    auto* d = new TF_FaturamentoRemessaFormacaoLote(this, contexto_.romaneio);
    F_FaturamentoRemessaFormacaoLote = d;
    struct Libera {
        TF_FaturamentoRemessaFormacaoLote* d;
        ~Libera() {
            if (F_FaturamentoRemessaFormacaoLote == d) F_FaturamentoRemessaFormacaoLote = nullptr;
            delete d;
        }
    } libera{d};
    d->ShowModal();
}

void TF_Faturamento_Detalhe_Romaneio::btnExcluirRemessaFormacaoLoteClick(ui::Component*) {
    if (!btnExcluirRemessaFormacaoLote->Enabled()) return;
    if (ui::MessageDlg("Deseja excluir o registro?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes) return;
    if (Q_ItemPedidoExportacao->Active() && !Q_ItemPedidoExportacao->IsEmpty()) {
        Q_ItemPedidoExportacao->Delete();
        Q_ItemPedidoExportacao->ApplyUpdates();
        Q_ItemPedidoExportacao->CommitUpdates();
    }
    grdRemessaFormacao->FullExpand();
    grdRemessaFormacao->SetShowGroupByBox(false);
}
