// The workbench frame: its components, creation, showing and destruction, the
// company choice, the refresh every tab shares, the automatic re-query and the keys.
// The load lists of the invoicing tab are in U_FaturamentoRomaneios.cpp.
#include "invoicing/workbench/U_Faturamento.h"

#include "invoicing/workbench/U_Faturamento_Impressao_Parametros.h"
#include "invoicing/workbench/U_Nota_Faturada.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/U_Global.h"
#include "shell/forms/FormFrame.h"

using ui::Make;

TF_Faturamento* F_Faturamento = nullptr;

namespace {

const char* const kPeriodos[] = {"Hoje",     "Ontem",       "Esta Semana",          "Semana Passada",
                                 "Este Mês", "Mês Passado", "Periodo Personalizado"};
constexpr int kPeriodoPersonalizado = 6;

ui::CheckBox* Situacao(ui::Component* owner, const char* name, ui::WinControl* parent, const char* caption, int left,
                       int width, ui::TColor cor) {
    auto* c = Make<ui::CheckBox>(owner, name, parent, caption, {left, 26, width, 21});
    ui::TFont f = c->Font();
    f.Style = ui::fsBold;
    f.Color = cor;
    c->SetFont(f);
    return c;
}

}  // namespace

TF_Faturamento::TF_Faturamento(ui::Component* AOwner) : TF_Single_Form(AOwner) {
    SetName("F_Faturamento");
    SetCaption("Faturamento de Saída");
    SetBounds(0, 0, 1180, 700);
    SetWindowState(ui::TWindowState::wsMaximized);
    CriaConsultas();
    CriaConsultasPesagem();
    CriaConsultasFaturamento();
    CriaConsultasExpedicao();
    CriaConsultasRomaneio();
    CriaComponentes();
    LigaEventos();
}

// ---- components, in the order a form file would hold them ----------------------------

void TF_Faturamento::CriaComponentes() {
    B_Sair->SetTag(0);
    B_Localiza = forms::ToolBarButton(this, "B_Localiza", ToolBar1, "&Localiza", "Localizar Romaneio", 80);
    B_Localiza->SetTag(1);
    b_frete = forms::ToolBarButton(this, "b_frete", ToolBar1, "Fre&te", "Incluir Frete", 80);
    b_frete->SetTag(2);
    b_frete->SetVisible(false);
    b_distribuir = forms::ToolBarButton(this, "b_distribuir", ToolBar1, "Dis&tribuir", "Distribuir Pedidos", 80);
    b_distribuir->SetTag(3);
    b_distribuir->SetVisible(false);
    b_ordem_entrega =
        forms::ToolBarButton(this, "b_ordem_entrega", ToolBar1, "&Ordem Entrega", "Imprime Ordem de Entrega", 110);
    b_ordem_entrega->SetTag(4);

    pnlTopoPrincipalFaturamento = Make<ui::Panel>(this, "pnlTopoPrincipalFaturamento", this);
    pnlTopoPrincipalFaturamento->SetAlign(ui::TAlign::alTop);
    pnlTopoPrincipalFaturamento->SetHeight(68);
    pnlTopoPrincipalFaturamento->SetBevelOuter(ui::Panel::TBevelCut::bvNone);
    lblEmpresa = Make<ui::Label>(this, "lblEmpresa", pnlTopoPrincipalFaturamento, "Empresa", {8, 10, 120, 15});
    combo_empresas = Make<ui::DBLookupComboBox>(this, "combo_empresas", pnlTopoPrincipalFaturamento, {8, 28, 420, 23});
    combo_empresas->SetListSource(DS_Empresa);
    combo_empresas->SetKeyField("CODIGO_EMPRESA");
    combo_empresas->SetListField("RAZAO_SOCIAL");

    pnl_dataFaturamentoOriginal =
        Make<ui::Panel>(this, "pnl_dataFaturamentoOriginal", pnlTopoPrincipalFaturamento, {440, 4, 160, 58});
    pnl_dataFaturamentoOriginal->SetBevelOuter(ui::Panel::TBevelCut::bvNone);
    lblDataFaturamento =
        Make<ui::Label>(this, "lblDataFaturamento", pnl_dataFaturamentoOriginal, "Data Faturamento", {4, 6, 120, 15});
    edtDataFaturamento = Make<ui::DateEdit>(this, "edtDataFaturamento", pnl_dataFaturamentoOriginal, {4, 24, 110, 23});

    // The billing-date control and the dashboard fill this panel.
    pnl_DataFaturamento = Make<ui::Panel>(this, "pnl_DataFaturamento", pnlTopoPrincipalFaturamento, {440, 4, 720, 122});
    pnl_DataFaturamento->SetBevelOuter(ui::Panel::TBevelCut::bvNone);
    pnl_DataFaturamento->SetVisible(false);
    painel.Cria(this, pnl_DataFaturamento,
                {[this] { return EmpresaEscolhida(); },
                 [this](std::optional<TPeriodoDocumentos> periodo) { ExibeNotasInconsistentes(periodo); }});

    pgcPrincipal = Make<ui::PageControl>(this, "pgcPrincipal", this);
    pgcPrincipal->SetAlign(ui::TAlign::alClient);
    auto aba = [this](const char* name, const char* caption) {
        auto* t = Make<ui::TabSheet>(this, name, nullptr);
        t->SetPageControl(pgcPrincipal);
        t->SetCaption(caption);
        return t;
    };
    tbsExpedicao = aba("tbsExpedicao", " Expedição ");
    tbsRomaneio = aba("tbsRomaneio", " Romaneio ");
    tbsFaturamento = aba("tbsFaturamento", " Faturamento ");
    tbsMDFe = aba("tbsMDFe", " MDFe ");

    CriaAbaExpedicao();
    CriaAbaRomaneio();
    CriaAbaFaturamento();
    CriaAbaMDFe();
    CriaOrdemCarregamento();
    pgcPrincipal->SetActivePage(tbsFaturamento);

    Faturar1 = forms::MenuItem(this, PopupMenu3, "Faturar1", "&Faturar", "Ctrl+F");
    N1 = forms::MenuItem(this, PopupMenu3, "N1", "-", nullptr);
    Pedido1 = forms::MenuItem(this, PopupMenu3, "Pedido1", "&Pedidos", "Ctrl+P");
    N2 = forms::MenuItem(this, PopupMenu3, "N2", "-", nullptr);
    eDoc1 = forms::MenuItem(this, PopupMenu3, "eDoc1", "e&Doc", "Ctrl+D");
    N3 = forms::MenuItem(this, PopupMenu3, "N3", "-", nullptr);
    Fechamento1 = forms::MenuItem(this, PopupMenu3, "Fechamento1", "F&echamento", "Ctrl+E");
    Frete1 = forms::MenuItem(this, PopupMenu3, "Frete1", "Fre&te", "Ctrl+T");
    Frete1->SetVisible(false);
    N4 = forms::MenuItem(this, PopupMenu3, "N4", "-", nullptr);
    ExecutaConsulta1 = forms::MenuItem(this, PopupMenu3, "ExecutaConsulta1", "Executa Consulta", "F9");
    // The inherited Sair stays the last entry.
    PopupMenu3->Items().Remove(Sair1);
    PopupMenu3->Add(Sair1);

    Timer1 = new ui::Timer(this);
    Timer1->SetName("Timer1");
    Timer1->SetInterval(60000);
    Timer1->SetEnabled(false);
}

void TF_Faturamento::CriaAbaFaturamento() {
    pnlFiltrosFaturamento = Make<ui::Panel>(this, "pnlFiltrosFaturamento", tbsFaturamento);
    pnlFiltrosFaturamento->SetAlign(ui::TAlign::alTop);
    pnlFiltrosFaturamento->SetHeight(56);
    pnlFiltrosFaturamento->SetBevelOuter(ui::Panel::TBevelCut::bvNone);
    lblPeriodo = Make<ui::Label>(this, "lblPeriodo", pnlFiltrosFaturamento, "&Período", {8, 6, 120, 15});
    ComboPeriodo = Make<ui::ComboBox>(this, "ComboPeriodo", pnlFiltrosFaturamento, {8, 24, 170, 23});
    ComboPeriodo->SetStyle(ui::TComboBoxStyle::csDropDownList);
    for (const char* p : kPeriodos) ComboPeriodo->Items().Add(p);
    ComboPeriodo->SetItemIndex(0);
    pnData = Make<ui::Panel>(this, "pnData", pnlFiltrosFaturamento, {186, 20, 250, 30});
    pnData->SetBevelOuter(ui::Panel::TBevelCut::bvNone);
    pnData->SetVisible(false);
    DataInicial = Make<ui::DateEdit>(this, "DataInicial", pnData, {0, 4, 110, 23});
    lblA = Make<ui::Label>(this, "lblA", pnData, "a", {118, 8, 10, 15});
    DataFinal = Make<ui::DateEdit>(this, "DataFinal", pnData, {134, 4, 110, 23});
    lblSituacao = Make<ui::Label>(this, "lblSituacao", pnlFiltrosFaturamento, "S&ituação", {450, 6, 120, 15});
    cbPendentes = Situacao(this, "cbPendentes", pnlFiltrosFaturamento, "Pendentes", 450, 100, ui::clWindowText);
    cbPendentes->SetChecked(true);
    cbAptosFaturar =
        Situacao(this, "cbAptosFaturar", pnlFiltrosFaturamento, "Aptos a Faturar", 556, 130, ui::RGB(62, 158, 255));
    cbFaturados = Situacao(this, "cbFaturados", pnlFiltrosFaturamento, "Faturados", 692, 100, ui::clNavy);
    cbAutorizados = Situacao(this, "cbAutorizados", pnlFiltrosFaturamento, "Autorizados", 798, 110, ui::clGreen);

    pnlBotoesFuncoes = Make<ui::Panel>(this, "pnlBotoesFuncoes", tbsFaturamento);
    pnlBotoesFuncoes->SetAlign(ui::TAlign::alTop);
    pnlBotoesFuncoes->SetHeight(36);
    pnlBotoesFuncoes->SetBevelOuter(ui::Panel::TBevelCut::bvNone);
    b_Pedidos = Make<ui::Button>(this, "b_Pedidos", pnlBotoesFuncoes, "Pe&didos", {8, 4, 104, 28});
    b_fechamento = Make<ui::Button>(this, "b_fechamento", pnlBotoesFuncoes, "F&echamento", {116, 4, 104, 28});
    b_faturar = Make<ui::Button>(this, "b_faturar", pnlBotoesFuncoes, "&Faturar", {224, 4, 104, 28});
    b_eDoc = Make<ui::Button>(this, "b_eDoc", pnlBotoesFuncoes, "&eDoc", {332, 4, 104, 28});
    b_Agrupar = Make<ui::Button>(this, "b_Agrupar", pnlBotoesFuncoes, "&Agrupar", {440, 4, 104, 28});
    b_MultiCTe = Make<ui::Button>(this, "b_MultiCTe", pnlBotoesFuncoes, "&Multi CTe", {548, 4, 104, 28});
    b_Monitoramento = Make<ui::Button>(this, "b_Monitoramento", pnlBotoesFuncoes, "Monitoramento", {656, 4, 104, 28});

    gpbObservacoesFaturamento = Make<ui::GroupBox>(this, "gpbObservacoesFaturamento", tbsFaturamento);
    gpbObservacoesFaturamento->SetCaption("Observações p/ faturamento");
    gpbObservacoesFaturamento->SetAlign(ui::TAlign::alBottom);
    gpbObservacoesFaturamento->SetHeight(110);
    gpbObservacoesFaturamento->SetVisible(false);
    cxGrid2DBTableView1 = Make<ui::GridTableView>(this, "cxGrid2DBTableView1", gpbObservacoesFaturamento);
    cxGrid2DBTableView1->SetAlign(ui::TAlign::alClient);
    cxGrid2DBTableView1->SetDataSource(DS_ObservacaoFaturamento);
    cxGrid2DBTableView1->SetReadOnly(true);
    cxGrid2DBTableView1->SetShowGroupByBox(false);
    cxGrid2DBTableView1NUMERO_PEDIDO = cxGrid2DBTableView1->AddColumn("NUMERO_PEDIDO", "Número Pedido");
    cxGrid2DBTableView1NUMERO_PEDIDO->SetWidth(100);
    cxGrid2DBTableView1OBSERVACAO_NOTA = cxGrid2DBTableView1->AddColumn("OBSERVACAO_NOTA", "Observação Nota");
    cxGrid2DBTableView1OBSERVACAO_NOTA->SetWidth(800);

    gpbRomaneios = Make<ui::GroupBox>(this, "gpbRomaneios", tbsFaturamento);
    gpbRomaneios->SetCaption("Romaneios");
    gpbRomaneios->SetAlign(ui::TAlign::alClient);
    pnlSelecaoRomaneios = Make<ui::Panel>(this, "pnlSelecaoRomaneios", gpbRomaneios);
    pnlSelecaoRomaneios->SetAlign(ui::TAlign::alBottom);
    pnlSelecaoRomaneios->SetHeight(30);
    pnlSelecaoRomaneios->SetBevelOuter(ui::Panel::TBevelCut::bvNone);
    auto selecao = [this](const char* name, const char* caption, const char* hint, int left) {
        auto* b = Make<ui::SpeedButton>(this, name, pnlSelecaoRomaneios, caption, {left, 3, 120, 24});
        b->SetHint(hint);
        b->SetShowHint(true);
        return b;
    };
    b_SelecionarTodos = selecao("b_SelecionarTodos", "Selecionar Todos", "Selecionar Todos", 4);
    b_DesmarcarTodos = selecao("b_DesmarcarTodos", "Desmarcar Todos", "Desmarcar Todos", 128);
    b_InverterSelecao = selecao("b_InverterSelecao", "Inverter Seleção", "Inverter Seleção", 252);
    LblMensagem = Make<ui::Label>(this, "LblMensagem", pnlSelecaoRomaneios, {384, 8, 500, 15});
    LblMensagem->SetVisible(false);
    CriaGradeRomaneios();
}

void TF_Faturamento::CriaGradeRomaneios() {
    cxGrid1DBTableView1 = Make<ui::GridTableView>(this, "cxGrid1DBTableView1", gpbRomaneios);
    cxGrid1 = cxGrid1DBTableView1;
    auto* g = cxGrid1DBTableView1;
    g->SetAlign(ui::TAlign::alClient);
    g->SetDataSource(DS_Romaneio);
    g->SetAllowDeleting(false);
    g->SetAllowInserting(false);
    g->SetShowGroupByBox(false);
    g->SetShowFooter(true);
    auto col = [g](const char* name, const char* field, const char* caption, int width, bool visible = true) {
        return ui::MakeColumn(*g, name, field, caption, width, visible);
    };
    cxRomaneio = col("cxRomaneio", "SELECAO_EDOC", "", 24);
    cxRomaneio->SetReadOnly(false);
    cxRomaneio->SetEditor(ui::ColumnEditor::Check);
    cxRomaneio->SetCheckValues("1", "0");
    Romaneio = col("Romaneio", "SEQUENCIAL_ROMANEIO", "Romaneio", 70);
    RomaneioMestre = col("RomaneioMestre", "SEQUENCIAL_ROMANEIO_MESTRE", "Rom. Mestre", 74);
    cxTransbordo = col("cxTransbordo", "POSSUI_TRANSBORDO", "Transbordo", 70);
    cxTransbordo->SetEditor(ui::ColumnEditor::Check);
    cxTransbordo->SetCheckValues("1", "0");
    PlacaVeiculo = col("PlacaVeiculo", "PLACA_VEICULO", "Placa", 70);
    Data = col("Data", "DATA_ROMANEIO", "Data", 78);
    DataFaturamento = col("DataFaturamento", "DATA_FATURAMENTO", "Data Faturamento", 110);
    Pedido = col("Pedido", "PEDIDOS", "Pedido", 50);
    NotasFiscais = col("NotasFiscais", "NOTAS_FISCAIS", "Notas Fiscais", 80);
    NotasImpressas = col("NotasImpressas", "NOTAS_IMPRESSAS", "Notas Autorizadas", 104);
    cxGrid1DBTVMultiCTe = col("cxGrid1DBTVMultiCTe", "SITUACAO_MULTI_CTE", "Multi CTe", 70, false);
    Monitoramento = col("Monitoramento", "MONITORAMENTO", "Monitoramento", 140, false);
    cxGrid1DBTableCTes = col("cxGrid1DBTableCTes", "QTD_CTE", "CTes ", 44);
    cxGrid1DBTableCTesAutorizados =
        col("cxGrid1DBTableCTesAutorizados", "QTD_CTE_AUTORIZADOS", "CTes Autorizados", 100);
    Boletos = col("Boletos", "QUANTIDADE_BOLETOS", "Boletos", 52);
    Duplicatas = col("Duplicatas", "QUANTIDADE_DUPLICATAS", "Duplicatas", 64);
    RegiaoVenda = col("RegiaoVenda", "DESCRICAO_REGIAO_VENDA", "Região de Venda", 120);
    Observacoes = col("Observacoes", "OBSERVACOES_ROMANEIO", "Observações", 260);
    Observacoes->SetEditor(ui::ColumnEditor::Memo);
    TIPO_ROMANEIO = col("TIPO_ROMANEIO", "TIPO_ROMANEIO", "", 20, false);
    LIBERADO = col("LIBERADO", "LIBERADO", "", 20, false);
    SEQUENCIAL_TRANSPORTADORA = col("SEQUENCIAL_TRANSPORTADORA", "SEQUENCIAL_TRANSPORTADORA", "Transportadora", 90);
    cxGrid1DBTableView1RAZAO_SOCIAL = col("cxGrid1DBTableView1RAZAO_SOCIAL", "RAZAO_SOCIAL", "Razão Social", 240);
    GERA_MDFE_AUTOMATICO = col("GERA_MDFE_AUTOMATICO", "GERA_MDFE_AUTOMATICO", "MDFe Automático", 100);
    cxGrid1DBTableLocal_Expedicao = col("cxGrid1DBTableLocal_Expedicao", "local_expedicao", "", 20, false);
    cxGrid1DBTableView1CODIGO_MODALIDADE_FRETE =
        col("cxGrid1DBTableView1CODIGO_MODALIDADE_FRETE", "CODIGO_MODALIDADE_FRETE", "", 20, false);
    CodigoVeiculo = col("CodigoVeiculo", "CODIGO_VEICULO", "", 20, false);
    CODIGO_MOTORISTA = col("CODIGO_MOTORISTA", "CODIGO_MOTORISTA", "", 20, false);
    ID_MDFE = col("ID_MDFE", "ID_MDFE", "", 20, false);
    RM = col("RM", "RM", "", 20, false);
    Data->SetSortOrder(ui::TSortOrder::soAscending);
    Data->SetSortIndex(0);
    Romaneio->SetSortOrder(ui::TSortOrder::soAscending);
    Romaneio->SetSortIndex(1);
}

void TF_Faturamento::LigaEventos() {
    OnCreate = [this](ui::Component* s) { FormCreate(s); };
    OnShow = [this](ui::Component* s) { FormShow(s); };
    OnDestroy = [this](ui::Component* s) { FormDestroy(s); };
    OnResize = [this](ui::Component* s) { FormResize(s); };
    OnKeyDown = [this](ui::Component* s, ui::Word& k, ui::ShiftState sh) { FormKeyDown(s, k, sh); };
    combo_empresas->OnCloseUp = [this](ui::Component* s) { combo_empresasCloseUp(s); };
    Q_Empresa->AfterScroll = [this](db::DataSet* d) { Q_EmpresaAfterScroll(d); };
    B_Localiza->OnClick = [this](ui::Component* s) { b_executaClick(s); };
    ExecutaConsulta1->OnClick = [this](ui::Component* s) { ExecutaConsulta1Click(s); };
    ComboPeriodo->OnCloseUp = [this](ui::Component* s) { ComboPeriodoCloseUp(s); };
    cbPendentes->OnPropertiesChange = [this](ui::Component* s) { cbPendentesPropertiesChange(s); };
    cbAptosFaturar->OnPropertiesChange = [this](ui::Component* s) { cbAptosFaturarPropertiesChange(s); };
    cbFaturados->OnPropertiesChange = [this](ui::Component* s) { cbFaturadosPropertiesChange(s); };
    cbAutorizados->OnPropertiesChange = [this](ui::Component* s) { cbAutorizadosPropertiesChange(s); };
    pgcPrincipal->OnChange = [this](ui::Component* s) { pgcPrincipalChange(s); };
    Timer1->OnTimer = [this](ui::Component* s) { Timer1Timer(s); };
    Q_ObservacaoFaturamento->AfterOpen = [this](db::DataSet* d) { Q_ObservacaoFaturamentoAfterOpen(d); };
    Faturar1->OnClick = [this](ui::Component* s) { Faturar1Click(s); };
    Pedido1->OnClick = [this](ui::Component* s) { Pedido1Click(s); };
    eDoc1->OnClick = [this](ui::Component* s) { eDoc1Click(s); };
    Fechamento1->OnClick = [this](ui::Component* s) { Fechamento1Click(s); };
    Frete1->OnClick = [this](ui::Component* s) { Frete1Click(s); };

    Q_Romaneio->AfterOpen = [this](db::DataSet* d) { Q_RomaneioAfterOpen(d); };
    Q_Romaneio->BeforePost = [this](db::DataSet* d) { Q_RomaneioBeforePost(d); };
    Q_Romaneio->AfterPost = [this](db::DataSet* d) { Q_RomaneioAfterPost(d); };
    cxGrid1DBTableView1->OnCustomDrawCell = [this](ui::Component* s, ui::GridColumn* c, ui::CellStyle& st) {
        cxGrid1DBTableView1CustomDrawCell(s, c, st);
    };
    cxGrid1DBTableView1->OnFocusedRecordChanged = [this](ui::Component* s) {
        cxGrid1DBTableView1FocusedRecordChanged(s);
    };
    cxGrid1DBTableView1->OnEditValueChanged = [this](ui::Component* s, ui::GridColumn* c) {
        if (c == cxRomaneio) cxRomaneioPropertiesEditValueChanged(s, c);
    };
    b_SelecionarTodos->OnClick = [this](ui::Component* s) { b_SelecionarTodosClick(s); };
    b_DesmarcarTodos->OnClick = [this](ui::Component* s) { b_DesmarcarTodosClick(s); };
    b_InverterSelecao->OnClick = [this](ui::Component* s) { b_InverterSelecaoClick(s); };

    b_faturar->OnClick = [this](ui::Component* s) { b_faturarClick(s); };
    b_Pedidos->OnClick = [this](ui::Component* s) { b_PedidosClick(s); };
    b_fechamento->OnClick = [this](ui::Component* s) { b_fechamentoClick(s); };
    b_frete->OnClick = [this](ui::Component* s) { b_freteClick(s); };
    b_eDoc->OnClick = [this](ui::Component* s) { b_eDocClick(s); };
    b_Agrupar->OnClick = [this](ui::Component* s) { b_AgruparClick(s); };
    b_MultiCTe->OnClick = [this](ui::Component* s) { b_MultiCTeClick(s); };
    b_Monitoramento->OnClick = [this](ui::Component* s) { b_MonitoramentoClick(s); };
    b_distribuir->OnClick = [this](ui::Component* s) { b_distribuirClick(s); };
    LigaEventosExpedicao();
    LigaEventosRomaneio();
}

// ---- creation, showing, destruction ----------------------------------------------------

void TF_Faturamento::FormCreate(ui::Component* Sender) {
    TF_Single_Form::FormCreate(Sender);
    Timer1->SetEnabled(false);
    Q_Empresa->Open();
    // Opening puts the list on its first company; the line of business follows it.
    Q_EmpresaAfterScroll(Q_Empresa);
    ui::CreateForm<TF_Nota_Faturada>(ui::Application, F_Nota_Faturada, [this]() -> std::optional<std::int64_t> {
        if (!Q_Romaneio->Active() || Q_Romaneio->IsEmpty()) return std::nullopt;
        db::Field* f = Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO");
        if (f->IsNull()) return std::nullopt;
        return f->AsInteger();
    });
    ui::CreateForm<TF_Faturamento_Impressao_Parametros>(ui::Application, F_Faturamento_Impressao_Parametros);
    PedidosExpedidosSQL = Q_PedidosExpedidos->SQL().Text();
    SetexibindoNotasPaineis(0);
    SetLeft((ui::Screen->Width() - Width()) / 2);
    SetTop((ui::Screen->Height() - Height()) / 2);
}

void TF_Faturamento::FormShow(ui::Component*) {
    auto texto = [](const char* coluna) { return LeConfiguracao(coluna).AsString(); };
    auto numero = [](const char* coluna) {
        Variant v = LeConfiguracao(coluna);
        return v.IsNull() || v.IsEmpty() ? 0.0 : v.AsFloat();
    };
    calculo_faturamento = texto("calculo_faturamento");
    Metodo_Faturamento = texto("Calculo_Faturamento");
    Calculo_Mora = texto("calculo_mora");
    Utiliza_Liberacao_Romaneio = numero("Utiliza_Liberacao_Romaneio");
    utiliza_pedido_balcao = numero("utiliza_pedido_balcao");
    forma_faturamento = texto("forma_faturamento");

    DataInicial->SetDate(core::DateOf(DataHoraServidor()) - 1);
    DataFinal->SetDate(core::DateOf(DataHoraServidor()));

    combo_empresas->SetKeyValue(EmpresaAtual().ToValue());
    AbreParametros(Q_Empresa->FieldByName("CODIGO_EMPRESA")->AsFloat());
    ProcessoSimplificadoExpedicaoManual = ParametroInt("EXPEDICAO_MANUAL_SIMPLIFICADA") != 0;
    tbsExpedicao->SetTabVisible(ProcessoSimplificadoExpedicaoManual);
    tbsRomaneio->SetTabVisible(ProcessoSimplificadoExpedicaoManual);
    MostraAbaDoProcesso();
    if (!ProcessoSimplificadoExpedicaoManual) {
        // With the automatic re-query the first list comes with the first tick.
        if (ParametroInt("PESQUISA_AUTOMATICA_ROMANEIO") == 1) Timer1->SetEnabled(true);
        else b_executaClick(this);
    }
    pgcRomaneio->SetActivePageIndex(0);
    empresa = EmpresaDaOperacao();
    b_ordem_entrega->SetVisible(core::UpperCase(vRamoAtividade) == "AGRI");

    FparametroControleDataFaturamento = ParametroInt("ATIVAR_CONTROLE_DT_FATURAMENTO");
    pnl_dataFaturamentoOriginal->SetVisible(FparametroControleDataFaturamento == 0);
    pnl_DataFaturamento->SetVisible(FparametroControleDataFaturamento == 1);
    pnlTopoPrincipalFaturamento->SetHeight(FparametroControleDataFaturamento != 0 ? 130 : 68);
    LeDataFaturamento(FparametroControleDataFaturamento == 1 ? edtDataFaturamentoControle : edtDataFaturamento);
    if (FparametroControleDataFaturamento == 1) {
        AtualizaPainel();
        AtualizaSituacaoDataFaturamento();
    }

    AjustaMultiCTe();
    OrganizaBotoesToolBar(ToolBar1);
    if (!Q_Parametros->Active()) AbreParametros(Q_Empresa->FieldByName("CODIGO_EMPRESA")->AsFloat());
    AjustaMonitoramento();
}

void TF_Faturamento::FormDestroy(ui::Component*) {
    ui::FreeAndNil(F_Nota_Faturada);
    ui::FreeAndNil(F_Faturamento_Impressao_Parametros);
}

void TF_Faturamento::FormResize(ui::Component*) {
    if (pgcPrincipal->ActivePage() == tbsRomaneio)
        pnlRomaneioPedidosExpedido->SetWidth(pnlBackgroudPedidoRomaneio->Width() / 2);
}

void TF_Faturamento::FormKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F9) b_executaClick(Sender);
    else if (Key == ui::VK_F5) btnConcluirExpedicaoClick(Sender);
}

// ---- company --------------------------------------------------------------------------

double TF_Faturamento::EmpresaEscolhida() const {
    const db::Value& v = combo_empresas->KeyValue();
    if (v.IsInteger()) return double(v.Integer());
    if (v.IsFloat()) return v.Float();
    return 0;
}

double TF_Faturamento::EmpresaDaOperacao() const {
    double escolhida = EmpresaEscolhida();
    if (escolhida != 0) return escolhida;
    Variant atual = EmpresaAtual();
    return atual.IsNull() ? 0 : atual.AsFloat();
}

bool TF_Faturamento::RamoReconsulta() const {
    std::string ramo = core::UpperCase(vRamoAtividade);
    return ramo == "FRIG" || ramo == "SOAP";
}

void TF_Faturamento::Q_EmpresaAfterScroll(db::DataSet* DataSet) {
    double codigo = DataSet->FieldByName("CODIGO_EMPRESA")->AsFloat();
    if (codigo != 0) {
        vRamoAtividade = RamoAtividadeEmpresa(codigo);
        return;
    }
    Variant atual = EmpresaAtual();
    vRamoAtividade = atual.IsNull() ? std::string() : RamoAtividadeEmpresa(atual.AsFloat());
}

// The simplified expedition works on its own tab, without the re-query timer; otherwise
// the invoicing tab, from its period.
void TF_Faturamento::MostraAbaDoProcesso() {
    if (ProcessoSimplificadoExpedicaoManual) {
        Timer1->SetEnabled(false);
        pgcPrincipal->SetActivePage(tbsExpedicao);
        if (edtPedidoExpedicao->CanFocus()) edtPedidoExpedicao->SetFocus();
    } else {
        pgcPrincipal->SetActivePage(tbsFaturamento);
        if (ComboPeriodo->CanFocus()) ComboPeriodo->SetFocus();
    }
}

void TF_Faturamento::combo_empresasCloseUp(ui::Component*) {
    empresa = EmpresaDaOperacao();
    LeDataFaturamento(FparametroControleDataFaturamento == 1 ? edtDataFaturamentoControle : edtDataFaturamento);
    AbreParametros(empresa);
    ProcessoSimplificadoExpedicaoManual = ParametroInt("EXPEDICAO_MANUAL_SIMPLIFICADA") != 0;
    AjustaMultiCTe();
    MostraAbaDoProcesso();
    if (!ProcessoSimplificadoExpedicaoManual) {
        b_executaClick(this);
        HabilitaTimer();
    }
    if (!Q_Parametros->Active()) AbreParametros(Q_Empresa->FieldByName("CODIGO_EMPRESA")->AsFloat());
    AjustaMonitoramento();
}

void TF_Faturamento::AbreParametros(double empresaParametros) {
    Q_Parametros->Close();
    Q_Parametros->ParamByName("CODIGO_EMPRESA")->SetAsFloat(empresaParametros);
    Q_Parametros->Open();
}

// A company without a parameter row reads every switch as off.
int TF_Faturamento::ParametroInt(const char* campo) const {
    if (!Q_Parametros->Active() || Q_Parametros->IsEmpty()) return 0;
    db::Field* f = Q_Parametros->FieldByName(campo);
    return f->IsNull() ? 0 : int(f->AsInteger());
}

std::string TF_Faturamento::ParametroStr(const char* campo) const {
    if (!Q_Parametros->Active() || Q_Parametros->IsEmpty()) return "";
    return Q_Parametros->FieldByName(campo)->AsString();
}

void TF_Faturamento::LeDataFaturamento(ui::DateEdit* destino) {
    auto q =
        NovaQuery({" SELECT /*PRG# 4405*/ korva_ven.pkg_nota_saida.data_faturamento(:codigo_empresa) data_faturamento "
                   "FROM dual"});
    q->ParamByName("codigo_empresa")->SetAsFloat(Q_Empresa->FieldByName("CODIGO_EMPRESA")->AsFloat());
    q->Open();
    db::Field* f = q->FieldByName("data_faturamento");
    if (f->IsNull()) destino->Clear();
    else destino->SetDate(f->AsDateTime());
}

void TF_Faturamento::AjustaMultiCTe() {
    b_MultiCTe->SetVisible(ParametroInt("ATIVAR_INTEGRACAO_MULTI_CTE") == 1);
    b_MultiCTe->SetLeft(pnlBotoesFuncoes->Width() - b_MultiCTe->Width());
    cxGrid1DBTVMultiCTe->SetVisible(b_MultiCTe->Visible());
}

void TF_Faturamento::AjustaMonitoramento() {
    std::string layout = ParametroStr("LAYOUT_INTEGRACAO");
    bool monitora = ParametroInt("UTILIZA_MONITORAMENTO_VIAGEM") == 1 &&
                    (layout == "P" || layout == "T" || layout == "R" || layout == "X");
    b_Monitoramento->SetVisible(monitora);
    Monitoramento->SetVisible(monitora);
}

void TF_Faturamento::HabilitaTimer() {
    if (ParametroInt("PESQUISA_AUTOMATICA_ROMANEIO") == 1) Timer1->SetEnabled(true);
}

// ---- the refresh ---------------------------------------------------------------------

void TF_Faturamento::b_executaClick(ui::Component*) {
    ui::TabSheet* aba = pgcPrincipal->ActivePage();
    // The MDF-e tab brings its own refresh; the expedition tab has none.
    if (aba == tbsFaturamento) AtualizaRomaneios();
    else if (aba == tbsMDFe) AtualizaMDFe();
    else if (aba == tbsRomaneio) AtualizaPedidosExpedidos();
}

void TF_Faturamento::ExecutaConsulta1Click(ui::Component* Sender) { b_executaClick(Sender); }

bool TF_Faturamento::ConfirmaPeriodo(ui::DateEdit* inicial, ui::DateEdit* final, db::Query* consulta) {
    const char* erro = nullptr;
    if (inicial->IsEmpty() || final->IsEmpty()) erro = "Data Inicial e Data Final não podem ser nulas !";
    else if (final->Date() < inicial->Date()) erro = "Data inicial não pode ser maior que a final !";
    if (!erro) return true;
    ui::MessageDlg(erro, ui::mtWarning, {ui::mbOK});
    if (inicial->CanFocus()) inicial->SetFocus();
    consulta->Close();
    return false;
}

void TF_Faturamento::AplicaPeriodo(int item, ui::DateEdit* inicial, ui::DateEdit* final) {
    auto agora = [] { return DataHoraServidor(); };
    // Weeks start on Monday (DayOfWeek: 1 is Sunday).
    auto segunda = [](core::TDateTime d) { return d - (core::DayOfWeek(d) + 5) % 7; };
    switch (item) {
        case 0:
            inicial->SetDate(agora());
            final->SetDate(agora());
            break;
        case 1:
            inicial->SetDate(agora() - 1);
            final->SetDate(agora() - 1);
            break;
        case 2:
            inicial->SetDate(segunda(agora()));
            final->SetDate(agora());
            break;
        case 3:
            inicial->SetDate(segunda(agora()) - 7);
            final->SetDate(segunda(agora()) - 1);
            break;
        case 4:
            inicial->SetDate(PrimeiroDiaMes(agora()));
            final->SetDate(agora());
            break;
        case 5:
            inicial->SetDate(PrimeiroDiaMes(PrimeiroDiaMes(agora()) - 1));
            final->SetDate(PrimeiroDiaMes(agora()) - 1);
            break;
        default: break;
    }
}

void TF_Faturamento::AtualizaRomaneios() {
    SetActiveControl(nullptr);
    db::Value lembrado;
    if (Q_Romaneio->Active() && !Q_Romaneio->IsEmpty())
        lembrado = db::Value(Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsFloat());
    if (cxGrid1->CanFocus()) cxGrid1->SetFocus();
    if (ComboPeriodo->ItemIndex() == kPeriodoPersonalizado && !ConfirmaPeriodo(DataInicial, DataFinal, Q_Romaneio))
        core::Abort();
    empresa = EmpresaDaOperacao();
    Q_Romaneio->Close();
    AplicaPeriodo(ComboPeriodo->ItemIndex(), DataInicial, DataFinal);

    Q_Romaneio->ParamByName("DATA_INICIAL")
        ->SetAsDateTime(core::StrToDateTime(core::DateToStr(DataInicial->Date()) + " 00:00:00"));
    Q_Romaneio->ParamByName("DATA_FINAL")
        ->SetAsDateTime(core::StrToDateTime(core::DateToStr(DataFinal->Date()) + " 23:59:59"));
    Q_Romaneio->ParamByName("CODIGO_EMPRESA")->SetAsFloat(EmpresaEscolhida());
    Q_Romaneio->ParamByName("PENDENTES")->SetAsInteger(cbPendentes->Checked() ? 1 : 0);
    Q_Romaneio->ParamByName("APTOS")->SetAsInteger(cbAptosFaturar->Checked() ? 1 : 0);
    Q_Romaneio->ParamByName("FATURADOS")->SetAsInteger(cbFaturados->Checked() ? 1 : 0);
    Q_Romaneio->ParamByName("AURORIZADOS")->SetAsInteger(cbAutorizados->Checked() ? 1 : 0);
    Q_Romaneio->Open();

    // Only the plants that re-query every minute come back to the load list in hand.
    if (RamoReconsulta() && !lembrado.IsNull()) Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", lembrado);
    Q_ObservacaoFaturamento->Close();
    Q_ObservacaoFaturamento->Open();
    AtualizaBotoesRomaneio();
    if (FparametroControleDataFaturamento == 1) AtualizaPainel();
}

void TF_Faturamento::ComboPeriodoCloseUp(ui::Component*) {
    if (ComboPeriodo->ItemIndex() == kPeriodoPersonalizado) {
        pnData->SetVisible(true);
        if (DataInicial->CanFocus()) DataInicial->SetFocus();
        return;
    }
    pnData->SetVisible(false);
    if (ComboPeriodo->CanFocus()) ComboPeriodo->SetFocus();
    b_executaClick(ComboPeriodo);
}

void TF_Faturamento::cbPendentesPropertiesChange(ui::Component* Sender) { b_executaClick(Sender); }
void TF_Faturamento::cbAptosFaturarPropertiesChange(ui::Component* Sender) { b_executaClick(Sender); }
void TF_Faturamento::cbFaturadosPropertiesChange(ui::Component* Sender) { b_executaClick(Sender); }
void TF_Faturamento::cbAutorizadosPropertiesChange(ui::Component* Sender) { b_executaClick(Sender); }

void TF_Faturamento::pgcPrincipalChange(ui::Component* Sender) {
    ui::TabSheet* aba = pgcPrincipal->ActivePage();
    if (aba == tbsFaturamento || aba == tbsMDFe) b_executaClick(Sender);
    else if (aba == tbsRomaneio) PreparaAbaRomaneio();
}

void TF_Faturamento::Timer1Timer(ui::Component* Sender) {
    if (Q_Romaneio->Active() && !Q_Romaneio->IsEmpty()) empresa = Q_Romaneio->FieldByName("CODIGO_EMPRESA")->AsFloat();
    else empresa = EmpresaDaOperacao();
    if (RamoReconsulta() && FexibindoNotasPaineis == 0) b_executaClick(Sender);
    LeDataFaturamento(edtDataFaturamento);
}

void TF_Faturamento::Q_ObservacaoFaturamentoAfterOpen(db::DataSet* DataSet) {
    gpbObservacoesFaturamento->SetVisible(!DataSet->IsEmpty());
}

void TF_Faturamento::Faturar1Click(ui::Component*) { b_faturar->Click(); }
void TF_Faturamento::Pedido1Click(ui::Component*) { b_Pedidos->Click(); }
void TF_Faturamento::eDoc1Click(ui::Component*) { b_eDoc->Click(); }
void TF_Faturamento::Fechamento1Click(ui::Component*) { b_fechamento->Click(); }
void TF_Faturamento::Frete1Click(ui::Component*) { b_frete->Click(); }

// ---- the dashboard's hand-back --------------------------------------------------------

void TF_Faturamento::ExibeNotasInconsistentes(std::optional<TPeriodoDocumentos> periodo) {
    for (ui::CheckBox* c : {cbPendentes, cbAptosFaturar, cbFaturados, cbAutorizados}) c->SetChecked(true);
    SetexibindoNotasPaineis(1);
    B_Localiza->Click();
    SetexibindoNotasPaineis(1);
    if (periodo) {
        DataInicial->SetDate(periodo->inicial);
        DataFinal->SetDate(periodo->final);
    }
}

void TF_Faturamento::AtualizaEmpresaSelecionada() { empresa = EmpresaDaOperacao(); }
