// The MDF-e tab: the load lists of a period whose notes are all authorised, with the
// state of their manifest; generating the manifest of one of them and handing the
// manifests of the ticked ones to the document manager.
#include <memory>

#include "edoc/U_eDoc.h"
#include "invoicing/workbench/U_Faturamento.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/U_Global.h"

using ui::Make;

namespace {

const char* const kPeriodos[] = {"Hoje",     "Ontem",       "Esta Semana",          "Semana Passada",
                                 "Este Mês", "Mês Passado", "Periodo Personalizado"};
constexpr int kPeriodoPersonalizado = 6;
const ui::TColor kLaranja = 2396927;

// The orders are counted per master load list, as the load-list choice counts them; a
// load list enters once every note of its orders is printed or authorised.
const char* const kMDFeSQL[] = {
    "SELECT /*PRG# 4405*/ X.* FROM (",
    "SELECT 0 SELECAO,",
    "       ROM.SEQUENCIAL_ROMANEIO,",
    "       TRUNC(ROM.DATA) DATA_ROMANEIO,",
    "       SUBSTR(ROM.OBSERVACOES,1,1024) OBS_ROMANEIO,",
    "       T.SEQUENCIAL_TRANSPORTADORA CODIGO_TRANSPORTADORA,",
    "       T.RAZAO_SOCIAL NOME_TRANSPORTADORA,",
    "       ROM.PLACA_VEICULO Placa_Veiculo,",
    "       NVL(T.GERAR_CONHECIMENTO_TRANSPORTE,0) GERAR_CONHECIMENTO_TRANSPORTE,",
    "       ROM.CODIGO_EMPRESA,",
    "       M.ID_MDFE, M.NUMERO_MDFE, M.SERIE, M.MODELO_CODIGO_DOCUMENTO, M.SITUACAO_MDFE,",
    "       M.DATA_EMISSAO, M.EMITENTE_RAZAO_SOCIAL, M.TOTAL_VALOR_MERCADORIA_TRANSP, M.TOTAL_PESO_BRUTO_CARGA,",
    "       CASE WHEN M.ID_MDFE IS NULL THEN NULL WHEN M.SITUACAO_FECHAMENTO = 'A' THEN 'Aberto' ELSE 'Fechado' END "
    "DESC_SITUACAO,",
    "       CASE WHEN M.ID_MDFE IS NULL THEN NULL",
    "            ELSE DECODE(M.SITUACAO_MDFE,'D','Aberto','A','Emitido','G','Denegado','C','Cancelado','E',"
    "'Encerrado','Aberto') END SITUACAO_DESCRICAO,",
    "       CASE WHEN M.ID_MDFE IS NULL THEN NULL ELSE 'MDF' END ESPECIE,",
    "       CASE WHEN M.ID_MDFE IS NULL THEN NULL WHEN M.FORMA_EMISSAO = 1 THEN 'Normal' ELSE 'Contingência' END "
    "DESC_FORMA_EMISSAO,",
    "       CASE WHEN M.ID_MDFE IS NULL THEN NULL WHEN NVL(M.TIPO_TRANSPORTADOR,'SC') = 'NS' THEN 'Não selecionado'",
    "            ELSE NVL(M.TIPO_TRANSPORTADOR,'SC') END DESC_TIPO_TRANSPORTADOR",
    "  FROM KORVA_VEN.ROMANEIO ROM",
    "  JOIN KORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = ROM.SEQUENCIAL_TRANSPORTADORA",
    "  LEFT JOIN KORVA_FIS.V_MDFE M ON M.SEQUENCIAL_ROMANEIO = ROM.SEQUENCIAL_ROMANEIO",
    "  JOIN (",
    "SELECT NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE,RO.SEQUENCIAL_ROMANEIO) SEQUENCIAL_ROMANEIO,",
    "       SUM((SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA NS",
    "             WHERE (NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM = PEDIDO.SEQUENCIAL_PEDIDO",
    "                    OR (NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM IS NULL AND NS.SEQUENCIAL_PEDIDO = "
    "PEDIDO.SEQUENCIAL_PEDIDO))",
    "               AND NVL(NS.ORIGEM,'X') <> 'M')) NOTAS_FISCAIS,",
    "       SUM((SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA NS",
    "             WHERE (NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM = PEDIDO.SEQUENCIAL_PEDIDO",
    "                    OR (NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM IS NULL AND NS.SEQUENCIAL_PEDIDO = "
    "PEDIDO.SEQUENCIAL_PEDIDO))",
    "               AND NVL(NS.ORIGEM,'X') <> 'M'",
    "               AND (NS.SITUACAO IN ('C','R','I')",
    "                    OR (NS.SITUACAO = 'G' AND NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL,1) <> 0)))) NOTAS_IMPRESSAS",
    "  FROM KORVA_VEN.PEDIDO",
    "  JOIN KORVA_VEN.ROMANEIO RO ON RO.SEQUENCIAL_ROMANEIO = PEDIDO.SEQUENCIAL_ROMANEIO",
    "  LEFT JOIN KORVA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO",
    " WHERE TRUNC(RO.DATA) BETWEEN :data_inicial AND :data_final",
    "   AND (:codigo_empresa = 0 OR RO.CODIGO_EMPRESA = :codigo_empresa)",
    "   AND EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO IP",
    "                WHERE IP.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO AND IP.QUANTIDADE_FATURAR > 0)",
    " GROUP BY NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE,RO.SEQUENCIAL_ROMANEIO)",
    "       ) PD ON PD.SEQUENCIAL_ROMANEIO = ROM.SEQUENCIAL_ROMANEIO",
    " WHERE TRUNC(ROM.DATA) BETWEEN :data_inicial AND :data_final",
    "   AND ((:codigo_empresa <> 0 AND ROM.CODIGO_EMPRESA = :codigo_empresa)",
    "        OR (:codigo_empresa = 0 AND ROM.CODIGO_EMPRESA = M.CODIGO_EMPRESA))",
    "   -- Somente romaneios autorizados",
    "   AND PD.NOTAS_FISCAIS > 0",
    "   AND PD.NOTAS_IMPRESSAS >= PD.NOTAS_FISCAIS",
    ") X",
    " WHERE (:ABERTO = 1 AND X.NUMERO_MDFE IS NOT NULL AND NVL(X.SITUACAO_MDFE,'D') IN ('D','P'))",
    "    OR (:EMITIDO = 1 AND X.NUMERO_MDFE IS NOT NULL AND NVL(X.SITUACAO_MDFE,'D') = 'A')",
    "    OR (:DENEGADO = 1 AND X.NUMERO_MDFE IS NOT NULL AND NVL(X.SITUACAO_MDFE,'D') = 'G')",
    "    OR (:CANCELADO = 1 AND X.NUMERO_MDFE IS NOT NULL AND NVL(X.SITUACAO_MDFE,'D') = 'C')",
    "    OR (:ENCERRADO = 1 AND X.NUMERO_MDFE IS NOT NULL AND NVL(X.SITUACAO_MDFE,'D') = 'E')",
    "    OR (:SEM_MDFE = 1 AND X.NUMERO_MDFE IS NULL)",
    " ORDER BY X.SEQUENCIAL_ROMANEIO"};

ui::CheckBox* Caixa(ui::Component* owner, const char* name, ui::WinControl* parent, const char* caption, int left,
                    int width, ui::TColor cor) {
    auto* c = Make<ui::CheckBox>(owner, name, parent, caption, {left, 26, width, 21});
    ui::TFont f = c->Font();
    f.Style = ui::fsBold;
    if (cor != ui::clNone) f.Color = cor;
    c->SetFont(f);
    return c;
}

}  // namespace

void TF_Faturamento::CriaAbaMDFe() {
    Q_MDFe = NovaQuery(this, "Q_MDFe", {});
    for (const char* linha : kMDFeSQL) Q_MDFe->SQL().Add(linha);
    // The selection lives in the cache only: nothing of the list is written back.
    Q_MDFe->SetCachedUpdates(true);
    DS_MDFe = NovaFonte(this, "DS_MDFe", Q_MDFe);

    pnlFiltrosMDFe = Make<ui::Panel>(this, "pnlFiltrosMDFe", tbsMDFe);
    pnlFiltrosMDFe->SetAlign(ui::TAlign::alTop);
    pnlFiltrosMDFe->SetHeight(56);
    pnlFiltrosMDFe->SetBevelOuter(ui::Panel::TBevelCut::bvNone);
    lblPeriodoMDFe = Make<ui::Label>(this, "lblPeriodoMDFe", pnlFiltrosMDFe, "&Período", {8, 6, 120, 15});
    comboPeriodoMDfe = Make<ui::ComboBox>(this, "comboPeriodoMDfe", pnlFiltrosMDFe, {8, 24, 170, 23});
    comboPeriodoMDfe->SetStyle(ui::TComboBoxStyle::csDropDownList);
    for (const char* p : kPeriodos) comboPeriodoMDfe->Items().Add(p);
    comboPeriodoMDfe->SetItemIndex(0);
    pnDataMDFe = Make<ui::Panel>(this, "pnDataMDFe", pnlFiltrosMDFe, {186, 20, 250, 30});
    pnDataMDFe->SetBevelOuter(ui::Panel::TBevelCut::bvNone);
    pnDataMDFe->SetVisible(false);
    DataIniMDFe = Make<ui::DateEdit>(this, "DataIniMDFe", pnDataMDFe, {0, 4, 110, 23});
    lblAMDFe = Make<ui::Label>(this, "lblAMDFe", pnDataMDFe, "a", {118, 8, 10, 15});
    DataFimMDFe = Make<ui::DateEdit>(this, "DataFimMDFe", pnDataMDFe, {134, 4, 110, 23});
    lblSituacaoMDFe = Make<ui::Label>(this, "lblSituacaoMDFe", pnlFiltrosMDFe, "S&ituação", {450, 6, 120, 15});
    cbMDFeAbertos = Caixa(this, "cbMDFeAbertos", pnlFiltrosMDFe, "Abertos", 450, 80, ui::clNone);
    cbMDFeEmitidos = Caixa(this, "cbMDFeEmitidos", pnlFiltrosMDFe, "Emitidos", 534, 84, ui::clHighlight);
    cbMDFeDenegados = Caixa(this, "cbMDFeDenegados", pnlFiltrosMDFe, "Denegados", 622, 96, ui::clGray);
    cbMDFeEncerrados = Caixa(this, "cbMDFeEncerrados", pnlFiltrosMDFe, "Encerrados", 722, 100, ui::clGreen);
    cbSemMDFe = Caixa(this, "cbSemMDFe", pnlFiltrosMDFe, "Sem MDFe", 826, 92, ui::clRed);
    cbSemMDFe->SetChecked(true);
    cbMDFeCancelados = Caixa(this, "cbMDFeCancelados", pnlFiltrosMDFe, "Cancelados", 922, 100, kLaranja);

    pnlBotoesMDFe = Make<ui::Panel>(this, "pnlBotoesMDFe", tbsMDFe);
    pnlBotoesMDFe->SetAlign(ui::TAlign::alTop);
    pnlBotoesMDFe->SetHeight(36);
    pnlBotoesMDFe->SetBevelOuter(ui::Panel::TBevelCut::bvNone);
    b_eDocMDFe = Make<ui::Button>(this, "b_eDocMDFe", pnlBotoesMDFe, "e&Doc", {8, 4, 104, 28});
    b_eDocMDFe->SetHint("Abrir gerenciador eDoc");
    b_eDocMDFe->SetShowHint(true);
    btnGerarMDFe = Make<ui::Button>(this, "btnGerarMDFe", pnlBotoesMDFe, "&Gerar MDFe", {116, 4, 104, 28});
    btnGerarMDFe->SetHint("Gerar Notas Fiscais para os Pedidos do Romaneio");
    btnGerarMDFe->SetShowHint(true);

    pnlSelecaoMDFe = Make<ui::Panel>(this, "pnlSelecaoMDFe", tbsMDFe);
    pnlSelecaoMDFe->SetAlign(ui::TAlign::alBottom);
    pnlSelecaoMDFe->SetHeight(30);
    pnlSelecaoMDFe->SetBevelOuter(ui::Panel::TBevelCut::bvNone);
    auto selecao = [this](const char* name, const char* caption, int left) {
        auto* b = Make<ui::SpeedButton>(this, name, pnlSelecaoMDFe, caption, {left, 3, 120, 24});
        b->SetHint(caption);
        b->SetShowHint(true);
        return b;
    };
    SpeedButton11 = selecao("SpeedButton11", "Selecionar Todos", 4);
    SpeedButton10 = selecao("SpeedButton10", "Desmarcar Todos", 128);
    SpeedButton9 = selecao("SpeedButton9", "Inverter Seleção", 252);

    grdMDFeDBTableView1 = Make<ui::GridTableView>(this, "grdMDFeDBTableView1", tbsMDFe);
    grdMDFe = grdMDFeDBTableView1;
    auto* g = grdMDFeDBTableView1;
    g->SetAlign(ui::TAlign::alClient);
    g->SetDataSource(DS_MDFe);
    g->SetAllowDeleting(false);
    g->SetAllowInserting(false);
    g->SetShowGroupByBox(false);
    auto col = [g](const char* name, const char* field, const char* caption, int width, bool visible = true) {
        return ui::MakeColumn(*g, name, field, caption, width, visible);
    };
    DBTVSelecao = col("DBTVSelecao", "SELECAO", "", 24);
    DBTVSelecao->SetReadOnly(false);
    DBTVSelecao->SetEditor(ui::ColumnEditor::Check);
    DBTVSelecao->SetCheckValues("1", "0");
    DBTVSequencialRomaneio = col("DBTVSequencialRomaneio", "SEQUENCIAL_ROMANEIO", "Romaneio", 70);
    DBTVDataRomaneio = col("DBTVDataRomaneio", "DATA_ROMANEIO", "Data", 78);
    DBTVObservacaoRomaneio = col("DBTVObservacaoRomaneio", "OBS_ROMANEIO", "Observações", 200);
    DBTVCodigoTransportadora = col("DBTVCodigoTransportadora", "CODIGO_TRANSPORTADORA", "Transportadora", 90);
    DBTVNomeTransportadora = col("DBTVNomeTransportadora", "NOME_TRANSPORTADORA", "Razão Social", 200);
    DBTVPlaca_Veiculo = col("DBTVPlaca_Veiculo", "Placa_Veiculo", "Placa", 70);
    DBTVSituacao = col("DBTVSituacao", "SITUACAO_DESCRICAO", "Situação MDFe", 90);
    DBTVChave = col("DBTVChave", "ID_MDFE", "Chave", 60, false);
    DBTVModelo = col("DBTVModelo", "MODELO_CODIGO_DOCUMENTO", "Mod.", 40);
    DBTVEspecie = col("DBTVEspecie", "ESPECIE", "Esp.", 40);
    DBTVDocumento = col("DBTVDocumento", "NUMERO_MDFE", "Documento", 76);
    DBTVSerie = col("DBTVSerie", "SERIE", "Série", 40);
    DBTVModo = col("DBTVModo", "DESC_FORMA_EMISSAO", "Modo", 80);
    DBTVEmissao = col("DBTVEmissao", "DATA_EMISSAO", "Emissão", 110);
    DBTVEmitente = col("DBTVEmitente", "EMITENTE_RAZAO_SOCIAL", "Emitente", 200);
    DBTVValorTotal = col("DBTVValorTotal", "TOTAL_VALOR_MERCADORIA_TRANSP", "Valor Total", 90);
    DBTVPesoTotal = col("DBTVPesoTotal", "TOTAL_PESO_BRUTO_CARGA", "Peso Total", 90);
    DBTVSituacao_MDFE = col("DBTVSituacao_MDFE", "SITUACAO_MDFE", "", 20, false);

    Q_MDFe->AfterOpen = [](db::DataSet* d) {
        // An outer-joined key may be empty: only the selection is ever posted, in the cache.
        for (int i = 0; i < d->FieldCount(); ++i) d->Fields(i)->SetRequired(false);
        if (auto* v = d->FindField("TOTAL_VALOR_MERCADORIA_TRANSP")) v->SetDisplayFormat(",0.00;(,0.00)");
        if (auto* p = d->FindField("TOTAL_PESO_BRUTO_CARGA")) p->SetDisplayFormat(",0.000;(,0.000)");
    };
    comboPeriodoMDfe->OnCloseUp = [this](ui::Component* s) { comboPeriodoMDfeCloseUp(s); };
    cbMDFeAbertos->OnPropertiesChange = [this](ui::Component* s) { cbMDFeAbertosPropertiesChange(s); };
    cbMDFeEmitidos->OnPropertiesChange = [this](ui::Component* s) { cbMDFeEmitidosPropertiesChange(s); };
    cbMDFeDenegados->OnPropertiesChange = [this](ui::Component* s) { cbMDFeDenegadosPropertiesChange(s); };
    cbMDFeCancelados->OnPropertiesChange = [this](ui::Component* s) { cbMDFeCanceladosPropertiesChange(s); };
    cbMDFeEncerrados->OnPropertiesChange = [this](ui::Component* s) { cbMDFeEncerradosPropertiesChange(s); };
    cbSemMDFe->OnPropertiesChange = [this](ui::Component* s) { cbSemMDFePropertiesChange(s); };
    SpeedButton11->OnClick = [this](ui::Component* s) { SpeedButton11Click(s); };
    SpeedButton10->OnClick = [this](ui::Component* s) { SpeedButton10Click(s); };
    SpeedButton9->OnClick = [this](ui::Component* s) { SpeedButton9Click(s); };
    btnGerarMDFe->OnClick = [this](ui::Component* s) { btnGerarMDFeClick(s); };
    b_eDocMDFe->OnClick = [this](ui::Component* s) { b_eDocMDFeClick(s); };
    grdMDFeDBTableView1->OnCustomDrawCell = [this](ui::Component* s, ui::GridColumn* c, ui::CellStyle& st) {
        grdMDFeDBTableView1CustomDrawCell(s, c, st);
    };
}

// ---- the refresh ------------------------------------------------------------------------

void TF_Faturamento::AtualizaMDFe() {
    if (comboPeriodoMDfe->ItemIndex() == kPeriodoPersonalizado && !ConfirmaPeriodo(DataIniMDFe, DataFimMDFe, Q_MDFe))
        core::Abort();
    AplicaPeriodo(comboPeriodoMDfe->ItemIndex(), DataIniMDFe, DataFimMDFe);
    Q_MDFe->Close();
    Q_MDFe->ParamByName("data_inicial")->SetAsDate(core::DateOf(DataIniMDFe->Date()));
    Q_MDFe->ParamByName("data_final")->SetAsDate(core::DateOf(DataFimMDFe->Date()));
    Q_MDFe->ParamByName("codigo_empresa")->SetAsFloat(EmpresaEscolhida());
    Q_MDFe->ParamByName("ABERTO")->SetAsInteger(cbMDFeAbertos->Checked() ? 1 : 0);
    Q_MDFe->ParamByName("EMITIDO")->SetAsInteger(cbMDFeEmitidos->Checked() ? 1 : 0);
    Q_MDFe->ParamByName("DENEGADO")->SetAsInteger(cbMDFeDenegados->Checked() ? 1 : 0);
    Q_MDFe->ParamByName("CANCELADO")->SetAsInteger(cbMDFeCancelados->Checked() ? 1 : 0);
    Q_MDFe->ParamByName("ENCERRADO")->SetAsInteger(cbMDFeEncerrados->Checked() ? 1 : 0);
    Q_MDFe->ParamByName("SEM_MDFE")->SetAsInteger(cbSemMDFe->Checked() ? 1 : 0);
    Q_MDFe->Open();
}

void TF_Faturamento::comboPeriodoMDfeCloseUp(ui::Component* Sender) {
    if (comboPeriodoMDfe->ItemIndex() == kPeriodoPersonalizado) {
        pnDataMDFe->SetVisible(true);
        if (DataIniMDFe->CanFocus()) DataIniMDFe->SetFocus();
        return;
    }
    pnDataMDFe->SetVisible(false);
    if (comboPeriodoMDfe->CanFocus()) comboPeriodoMDfe->SetFocus();
    b_executaClick(Sender);
}

void TF_Faturamento::cbMDFeAbertosPropertiesChange(ui::Component* Sender) { b_executaClick(Sender); }
void TF_Faturamento::cbMDFeEmitidosPropertiesChange(ui::Component* Sender) { b_executaClick(Sender); }
void TF_Faturamento::cbMDFeDenegadosPropertiesChange(ui::Component* Sender) { b_executaClick(Sender); }
void TF_Faturamento::cbMDFeCanceladosPropertiesChange(ui::Component* Sender) { b_executaClick(Sender); }
void TF_Faturamento::cbMDFeEncerradosPropertiesChange(ui::Component* Sender) { b_executaClick(Sender); }
void TF_Faturamento::cbSemMDFePropertiesChange(ui::Component* Sender) { b_executaClick(Sender); }

// ---- selection ----------------------------------------------------------------------------

int TF_Faturamento::QuantidadeMDFeSelecionados() {
    int n = 0;
    const int linhas = grdMDFeDBTableView1->RowCount();
    for (int i = 0; i < linhas; ++i)
        if (grdMDFeDBTableView1->CellText(i, DBTVSelecao) == DBTVSelecao->ValueChecked()) ++n;
    return n;
}

// The rows as the grid shows them, each reached by its bookmark, the current row kept.
void TF_Faturamento::MarcaRomaneiosMDFe(int valor) {
    if (!Q_MDFe->Active() || Q_MDFe->IsEmpty()) return;
    db::Bookmark atual = Q_MDFe->GetBookmark();
    const std::vector<db::Bookmark> linhas = grdMDFeDBTableView1->DisplayRows();
    db::Field* selecao = Q_MDFe->FieldByName("SELECAO");
    Q_MDFe->DisableControls();
    auto restaura = [&] {
        if (Q_MDFe->State() == db::DataSetState::Edit) Q_MDFe->Cancel();
        Q_MDFe->GotoBookmark(atual);
        Q_MDFe->EnableControls();
    };
    try {
        for (db::Bookmark linha : linhas) {
            Q_MDFe->GotoBookmark(linha);
            int nova = valor < 0 ? (selecao->AsInteger() == 1 ? 0 : 1) : valor;
            if (!selecao->IsNull() && selecao->AsInteger() == nova) continue;
            Q_MDFe->Edit();
            selecao->SetAsInteger(nova);
            Q_MDFe->Post();
        }
    } catch (...) {
        restaura();
        throw;
    }
    restaura();
}

void TF_Faturamento::InverteSelecaoMDFe() { MarcaRomaneiosMDFe(-1); }

void TF_Faturamento::SpeedButton11Click(ui::Component*) { MarcaRomaneiosMDFe(1); }
void TF_Faturamento::SpeedButton10Click(ui::Component*) { MarcaRomaneiosMDFe(0); }
void TF_Faturamento::SpeedButton9Click(ui::Component*) { InverteSelecaoMDFe(); }

// ---- generating a manifest ------------------------------------------------------------------

void TF_Faturamento::btnGerarMDFeClick(ui::Component*) {
    int selecionados = QuantidadeMDFeSelecionados();
    if (selecionados == 0) {
        ui::MessageDlg("Não foi selecionado um Romaneio para gerar o MDFe.", ui::mtWarning, {ui::mbOK});
        core::Abort();
    }
    if (selecionados > 1) {
        ui::MessageDlg("É permitido selecionar apenas 1 romaneio para gerar o MDFe.", ui::mtWarning, {ui::mbOK});
        core::Abort();
    }
    if (!Q_MDFe->IsEmpty()) {
        Q_MDFe->DisableControls();
        struct Reativa {
            db::Query* q;
            ~Reativa() { q->EnableControls(); }
        } reativa{Q_MDFe};
        const int linhas = grdMDFeDBTableView1->RowCount();
        for (int i = 0; i < linhas; ++i) {
            if (grdMDFeDBTableView1->CellText(i, DBTVSelecao) != DBTVSelecao->ValueChecked()) continue;
            Q_MDFe->Locate("SEQUENCIAL_ROMANEIO",
                           db::Value(core::StrToFloat(grdMDFeDBTableView1->CellText(i, DBTVSequencialRomaneio))));
            if (!Q_MDFe->FieldByName("ID_MDFE")->IsNull()) {
                ui::MessageDlg("Para gerar o MDFe o Romaneio deve estar com a situação \"Sem MDFe\".", ui::mtWarning,
                               {ui::mbOK});
                core::Abort();
            }
            if (Q_MDFe->FieldByName("GERAR_CONHECIMENTO_TRANSPORTE")->AsInteger() == 0) {
                auto q = NovaQuery({" select t.id_entidade, t.razao_social, t.cgc  ",
                                    "   from korva_ven.transportadora t, korva_fis.empresa e ",
                                    "  where t.cgc = e.cgc ", "    and e.codigo_empresa = :codigo_empresa "});
                q->ParamByName("codigo_empresa")->SetAsFloat(EmpresaEscolhida());
                q->Open();
                if (q->IsEmpty()) {
                    ui::MessageDlg("Não é possível gerar o MDFe porque a transportadora \"" +
                                       Q_MDFe->FieldByName("CODIGO_TRANSPORTADORA")->AsString() + " - " +
                                       Q_MDFe->FieldByName("NOME_TRANSPORTADORA")->AsString() +
                                       "\" está configurada para gerar o MDFe em nome da Empresa do Romaneio e não "
                                       "foi encontrada uma transportadora com o mesmo CNPJ cadastrado.",
                                   ui::mtWarning, {ui::mbOK});
                    core::Abort();
                }
            }
            auto gera = NovaQuery(
                {"BEGIN /*PRG# 4405*/ ", " KORVA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(:seq_romaneio, 1); ", "END;"});
            gera->ParamByName("seq_romaneio")->SetAsFloat(Q_MDFe->FieldByName("SEQUENCIAL_ROMANEIO")->AsFloat());
            gera->ExecSQL();
            break;
        }
    }
    ui::MessageDlg("Operação concluída.", ui::mtInformation, {ui::mbOK});
    b_executaClick(this);
}

// ---- handing manifests to the document manager ------------------------------------------------

void TF_Faturamento::b_eDocMDFeClick(ui::Component*) {
    if (QuantidadeMDFeSelecionados() == 0) {
        ui::MessageDlg("Selecione um romaneio para continuar!", ui::mtWarning, {ui::mbOK});
        core::Abort();
    }
    LimpaClausulaIn(16);
    const int linhas = grdMDFeDBTableView1->RowCount();
    for (int i = 0; i < linhas; ++i) {
        if (grdMDFeDBTableView1->CellText(i, DBTVSelecao) != DBTVSelecao->ValueChecked()) continue;
        std::string id = core::Trim(grdMDFeDBTableView1->CellText(i, DBTVChave));
        if (id.empty()) {
            ui::MessageDlg(
                "Para continuar todos os romaneios selecionados devem estar com situação diferente de \"Sem MDFe\".",
                ui::mtWarning, {ui::mbOK});
            core::Abort();
        }
        InsereClausulaIn(16, Variant(core::StrToFloat(id)));
    }
    ui::CreateForm<TF_eDoc>(this, F_eDoc);
    struct Libera {
        ~Libera() { ui::FreeAndNil(F_eDoc); }
    } libera;
    F_eDoc->gerenciarMDFe();
    SetexibindoNotasPaineis(0);
    if (FparametroControleDataFaturamento == 1) AtualizaPainel();
}

// ---- row colours ------------------------------------------------------------------------------

void TF_Faturamento::grdMDFeDBTableView1CustomDrawCell(ui::Component*, ui::GridColumn*, ui::CellStyle& Style) {
    Style.fontColor = ui::clBlack;
    std::string situacao = Q_MDFe->FieldByName("SITUACAO_MDFE")->AsString();
    if (situacao == "D" || situacao == "P") Style.fontColor = cbMDFeAbertos->Font().Color;
    else if (situacao == "A") Style.fontColor = cbMDFeEmitidos->Font().Color;
    else if (situacao == "G") Style.fontColor = cbMDFeDenegados->Font().Color;
    else if (situacao == "C") Style.fontColor = cbMDFeCancelados->Font().Color;
    else if (situacao == "E") Style.fontColor = cbMDFeEncerrados->Font().Color;
    else if (Q_MDFe->FieldByName("ID_MDFE")->IsNull()) Style.fontColor = cbSemMDFe->Font().Color;
    if (grdMDFeDBTableView1->RowDrawnSelected(Q_MDFe->GetBookmark())) {
        Style.fontColor = ui::clWhite;
        Style.color = 6956042;
    }
}
