// The billing-date control and the fiscal-document dashboard of the workbench: the day's
// state for the chosen company and date, opening and closing it through the database's
// package, the eight counters of the day's notes and the list behind each; and the
// nosso-numero range check the boleto generation calls.
#include <memory>

#include "invoicing/workbench/U_DocumentosInconsistentes.h"
#include "invoicing/workbench/U_Faturamento.h"
#include "invoicing/workbench/U_MensagemNossoNumero.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

using ui::Make;

namespace {

struct Contador {
    ui::Panel* TF_Faturamento::*painel;
    ui::Label* TF_Faturamento::*legenda;
    ui::DBText* TF_Faturamento::*contador;
    const char *nomePainel, *nomeLegenda, *nomeContador, *titulo, *campo;
    ui::TColor cor, corFonte;
    const char* dica;
    bool dicaNoContador;
    void (TF_Faturamento::*clique)(ui::Component*);
};

const Contador kContadores[] = {
    {&TF_Faturamento::pnl_faturados, &TF_Faturamento::lblFaturadas, &TF_Faturamento::DBTXT_Faturadas, "pnl_faturados",
     "lblFaturadas", "DBTXT_Faturadas", "Faturadas", "QTD_FATURADA", ui::clMoneyGreen, ui::clBlack,
     "Clique aqui para visualizar as notas Faturadas", false, &TF_Faturamento::DBTXT_FaturadasClick},
    {&TF_Faturamento::pnl_autorizadas, &TF_Faturamento::lblAutorizadas, &TF_Faturamento::DBTXT_Autorizadas,
     "pnl_autorizadas", "lblAutorizadas", "DBTXT_Autorizadas", "Autorizadas", "QTD_AUTORIZADA", ui::clWhite,
     ui::clBlack, "Clique aqui para visualizar as notas Autorizadas", true, &TF_Faturamento::DBTXT_AutorizadasClick},
    {&TF_Faturamento::pnl_digitacao, &TF_Faturamento::lblDigitacao, &TF_Faturamento::DBTXT_Digitacao, "pnl_digitacao",
     "lblDigitacao", "DBTXT_Digitacao", "Digitação", "QTD_DIGITACAO", 13619199, ui::clRed,
     "Clique aqui para visualizar as notas em Digitação", true, &TF_Faturamento::DBTXT_DigitacaoClick},
    {&TF_Faturamento::pnl_processamento, &TF_Faturamento::lblProcessamento, &TF_Faturamento::DBTXT_Processamento,
     "pnl_processamento", "lblProcessamento", "DBTXT_Processamento", "Processamento", "QTD_PROCESSAMENTO", 13612943,
     ui::clRed, "Clique aqui para visualizar as notas em Processamento", true,
     &TF_Faturamento::DBTXT_ProcessamentoClick},
    {&TF_Faturamento::pnl_contingencia, &TF_Faturamento::lblContingencia, &TF_Faturamento::DBTXT_Contingencia,
     "pnl_contingencia", "lblContingencia", "DBTXT_Contingencia", "Contingências", "QTD_CONTINGENCIA", 11794687,
     ui::clRed, "Clique aqui para visualizar as notas em Contingência", true, &TF_Faturamento::DBTXT_ContingenciaClick},
    {&TF_Faturamento::pnl_anteriores, &TF_Faturamento::lblAnteriores, &TF_Faturamento::DBTXT_Anteriores,
     "pnl_anteriores", "lblAnteriores", "DBTXT_Anteriores", "Anteriores", "QTD_ANTERIORES", 11794687, ui::clRed,
     "Clique aqui para visualizar as Contingências Anteriores", true, &TF_Faturamento::DBTXT_AnterioresClick},
    {&TF_Faturamento::pnl_Denegadas, &TF_Faturamento::lblDenegadas, &TF_Faturamento::DBTXT_Denegadas, "pnl_Denegadas",
     "lblDenegadas", "DBTXT_Denegadas", "Denegadas", "QTD_DENEGADA", ui::clWhite, ui::clBlack,
     "Clique aqui para visualizar as notas Denegadas", true, &TF_Faturamento::DBTXT_DenegadasClick},
    {&TF_Faturamento::pnl_Canceladas, &TF_Faturamento::lblCanceladas, &TF_Faturamento::DBTXT_Canceladas,
     "pnl_Canceladas", "lblCanceladas", "DBTXT_Canceladas", "Canceladas", "QTD_CANCELADA", ui::clWhite, ui::clBlack,
     "Clique aqui para visualizar as notas Canceladas", true, &TF_Faturamento::DBTXT_CanceladasClick},
};

// The blocks of the documents list each counter switches on (the others are off).
struct Blocos {
    const char* codigo;
    std::vector<std::string> blocos;
};
const std::vector<std::string> kTodosBlocos{
    "CRITERIO-DATA-SAIDA",           "CRITERIO-EMISSAO-NORMAL", "CRITERIO-FATURADO",
    "CRITERIO-FATURADO-02",          "CRITERIO-AUTORIZADO",     "CRITERIO-DIGITACAO",
    "CRITERIO-PROCESSAMENTO",        "CRITERIO-CONTINGENCIA",   "CRITERIO-CONTINGENCIA-ANTERIORES",
    "CRITERIO-EMISSAO-CONTINGENCIA", "CRITERIO-DENEGADO",       "CRITERIO-CANCELADA"};
const Blocos kBlocos[] = {
    {"F", {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL"}},
    {"A", {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-AUTORIZADO"}},
    {"DI", {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-DIGITACAO"}},
    {"P", {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-PROCESSAMENTO"}},
    {"CO", {"CRITERIO-DATA-SAIDA", "CRITERIO-CONTINGENCIA", "CRITERIO-EMISSAO-CONTINGENCIA", "CRITERIO-PROCESSAMENTO"}},
    {"COA",
     {"CRITERIO-CONTINGENCIA-ANTERIORES", "CRITERIO-CONTINGENCIA", "CRITERIO-EMISSAO-CONTINGENCIA",
      "CRITERIO-PROCESSAMENTO"}},
    {"D", {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-DENEGADO"}},
    {"C", {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-CANCELADA"}},
};

// The counters and the contingency count read a note's day, whatever its time.
const char* const kNotasDoDia = "TRUNC(NS.DATA_SAIDA) = :DATA_FATURAMENTO";

}  // namespace

// ---- components ------------------------------------------------------------------------

void TF_Faturamento::CriaConsultasPainel() {
    Q_Painel = NovaQuery(
        this, "Q_Painel",
        {"SELECT /*PRG# 4405*/",
         std::string("  NVL(SUM(CASE WHEN P.SITUACAO = 'F' AND NF.FORMA_EMISSAO = 1 AND ") + kNotasDoDia +
             " THEN 1 END), 0) QTD_FATURADA,",
         std::string("  NVL(SUM(CASE WHEN NF.SITUACAO = 'A' AND NF.FORMA_EMISSAO = 1 AND ") + kNotasDoDia +
             " THEN 1 END), 0) QTD_AUTORIZADA,",
         std::string("  NVL(SUM(CASE WHEN NF.SITUACAO = 'D' AND NF.FORMA_EMISSAO = 1 AND ") + kNotasDoDia +
             " THEN 1 END), 0) QTD_DIGITACAO,",
         std::string("  NVL(SUM(CASE WHEN NF.SITUACAO = 'P' AND NF.FORMA_EMISSAO = 1 AND ") + kNotasDoDia +
             " THEN 1 END), 0) QTD_PROCESSAMENTO,",
         std::string("  NVL(SUM(CASE WHEN NF.SITUACAO = 'P' AND NF.FORMA_EMISSAO IN (2,3,4,5) AND ") + kNotasDoDia +
             " THEN 1 END), 0) QTD_CONTINGENCIA,",
         "  NVL(SUM(CASE WHEN NF.SITUACAO = 'P' AND NF.FORMA_EMISSAO IN (2,3,4,5) AND "
         "NS.DATA_SAIDA < :DATA_FATURAMENTO THEN 1 END), 0) QTD_ANTERIORES,",
         std::string("  NVL(SUM(CASE WHEN NF.SITUACAO = 'G' AND NF.FORMA_EMISSAO = 1 AND ") + kNotasDoDia +
             " THEN 1 END), 0) QTD_DENEGADA,",
         std::string("  NVL(SUM(CASE WHEN NF.SITUACAO = 'C' AND ") + kNotasDoDia + " THEN 1 END), 0) QTD_CANCELADA,",
         "  USER USUARIO_CONECTADO", "  FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_NFE.NOTA_FISCAL NF, KORVA_VEN.PEDIDO P",
         " WHERE NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL", "   AND P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
         "   AND NS.ORIGEM = 'A'", "   AND NS.CODIGO_EMPRESA = :CODIGO_EMPRESA",
         "   AND NS.DATA_SAIDA < :DATA_FATURAMENTO + 1"});
    DS_Painel = NovaFonte(this, "DS_Painel", Q_Painel);

    Q_ControleDataFaturamento = NovaQuery(
        this, "Q_ControleDataFaturamento",
        {"SELECT /*PRG# 4405*/ C.ID_CONTROLE_DATA_FATURAMENTO, C.CODIGO_EMPRESA, C.DATA_FATURAMENTO,",
         "       C.USUARIO_ABERTURA, C.DATA_ABERTURA, C.USUARIO_FECHAMENTO, C.DATA_FECHAMENTO, C.SITUACAO,",
         "       C.USUARIO_ABERTURA||' '||TO_CHAR(C.DATA_ABERTURA, 'DD/MM/YYYY HH24:MI:SS') DESC_ABERTURA,",
         "       C.USUARIO_FECHAMENTO||' '||TO_CHAR(C.DATA_FECHAMENTO, 'DD/MM/YYYY HH24:MI:SS') DESC_FECHAMENTO",
         "  FROM KORVA_FIS.CONTROLE_DATA_FATURAMENTO C", " WHERE C.CODIGO_EMPRESA = :CODIGO_EMPRESA",
         "   AND C.DATA_FATURAMENTO = :DATA_FATURAMENTO"});
    DS_ControleDataFaturamento = NovaFonte(this, "DS_ControleDataFaturamento", Q_ControleDataFaturamento);

    Q_Painel->BeforeOpen = [this](db::DataSet* d) { Q_PainelBeforeOpen(d); };
    Q_ControleDataFaturamento->BeforeOpen = [this](db::DataSet* d) { Q_ControleDataFaturamentoBeforeOpen(d); };
}

void TF_Faturamento::CriaPainel() {
    auto botao = [](ui::Button* b, const char* caption, const char* hint) {
        b->SetCaption(caption);
        b->SetHint(hint);
        b->SetShowHint(true);
    };
    botao(btn_abrir, "Abrir", "Abrir Data Faturamento");
    botao(btn_Fechar, "Fechar", "Fechar Data Faturamento");
    botao(btnAtualizar, "Atualizar", "Atualiza Controle Data Faturamento");
    pnl_EtiquetaSituacaoFat->SetVisible(false);
    pnl_EtiquetaSituacaoFat->SetFontColor(ui::clWhite);
    pnl_EtiquetaSituacaoFat->SetFontStyle(ui::fsBold);

    pnl_dadosFaturamento->SetBevelOuter(ui::Panel::TBevelCut::bvNone);
    lblAbertura = Make<ui::Label>(this, "lblAbertura", pnl_dadosFaturamento, "Abertura:", {2, 2, 76, 15});
    DBTXT_UsuarioAbertura = Make<ui::DBText>(this, "DBTXT_UsuarioAbertura", pnl_dadosFaturamento, {80, 2, 250, 15});
    lblFechamento = Make<ui::Label>(this, "lblFechamento", pnl_dadosFaturamento, "Fechamento:", {2, 19, 76, 15});
    DBTXT_UsuarioFechamento =
        Make<ui::DBText>(this, "DBTXT_UsuarioFechamento", pnl_dadosFaturamento, {80, 19, 250, 15});
    for (auto [t, campo] :
         {std::pair{DBTXT_UsuarioAbertura, "DESC_ABERTURA"}, std::pair{DBTXT_UsuarioFechamento, "DESC_FECHAMENTO"}}) {
        t->SetDataSource(DS_ControleDataFaturamento);
        t->SetDataField(campo);
    }

    pnlDashBoard->SetColor(ui::clWhite);
    pnlDashBoard->SetBevelOuter(ui::Panel::TBevelCut::bvNone);
    int i = 0;
    for (const Contador& c : kContadores) {
        int left = 2 + (i % 4) * 93, top = 2 + (i / 4) * 59;
        ++i;
        auto* p = Make<ui::Panel>(this, c.nomePainel, pnlDashBoard, {left, top, 90, 56});
        p->SetCaption("");
        p->SetColor(c.cor);
        p->SetHint(c.dica);
        p->SetShowHint(true);
        auto* l = Make<ui::Label>(this, c.nomeLegenda, p, c.titulo, {2, 4, 86, 16});
        l->SetAutoSize(false);
        l->SetAlignment(ui::TAlignment::taCenter);
        l->SetTransparent(true);
        l->SetColor(c.cor);
        auto* t = Make<ui::DBText>(this, c.nomeContador, p, {2, 22, 86, 30});
        t->SetAlignment(ui::TAlignment::taCenter);
        t->SetColor(c.cor);
        ui::TFont f = t->Font();
        f.Size = 16;
        f.Style = ui::fsBold;
        f.Color = c.corFonte;
        t->SetFont(f);
        t->SetDataSource(DS_Painel);
        t->SetDataField(c.campo);
        if (c.dicaNoContador) {
            t->SetHint(c.dica);
            t->SetShowHint(true);
        }
        this->*c.painel = p;
        this->*c.legenda = l;
        this->*c.contador = t;
        auto clique = c.clique;
        p->OnClick = [this, clique](ui::Component* s) { (this->*clique)(s); };
        t->OnClick = [this, clique](ui::Component* s) { (this->*clique)(s); };
    }

    edtDataFaturamentoControle->OnEditValueChanged = [this](ui::Component* s) { edtDataFaturamentoControleChange(s); };
    edtDataFaturamentoControle->OnExit = [this](ui::Component* s) { edtDataFaturamentoControleChange(s); };
    btnAtualizar->OnClick = [this](ui::Component* s) { btnAtualizarClick(s); };
    btn_abrir->OnClick = [this](ui::Component* s) { btn_abrirClick(s); };
    btn_Fechar->OnClick = [this](ui::Component* s) { btn_FecharClick(s); };
}

// ---- state and counters ------------------------------------------------------------------

void TF_Faturamento::Q_ControleDataFaturamentoBeforeOpen(db::DataSet*) {
    Q_ControleDataFaturamento->ParamByName("DATA_FATURAMENTO")->SetAsDate(edtDataFaturamentoControle->Date());
    Q_ControleDataFaturamento->ParamByName("CODIGO_EMPRESA")->SetAsFloat(EmpresaEscolhida());
}

void TF_Faturamento::Q_PainelBeforeOpen(db::DataSet*) {
    Q_Painel->ParamByName("DATA_FATURAMENTO")->SetAsDate(edtDataFaturamentoControle->Date());
    Q_Painel->ParamByName("CODIGO_EMPRESA")->SetAsFloat(EmpresaEscolhida());
}

void TF_Faturamento::AtualizaPainel() {
    Q_Painel->Close();
    Q_Painel->Open();
}

void TF_Faturamento::AtualizaSituacaoDataFaturamento() {
    Q_ControleDataFaturamento->Close();
    Q_ControleDataFaturamento->Open();
    std::string situacao =
        Q_ControleDataFaturamento->IsEmpty() ? "" : Q_ControleDataFaturamento->FieldByName("SITUACAO")->AsString();
    if (situacao == "A") {
        pnl_EtiquetaSituacaoFat->SetVisible(true);
        pnl_EtiquetaSituacaoFat->SetColor(ui::clGreen);
        pnl_EtiquetaSituacaoFat->SetCaption("ABERTO");
    } else if (situacao == "F") {
        pnl_EtiquetaSituacaoFat->SetVisible(true);
        pnl_EtiquetaSituacaoFat->SetColor(ui::clGray);
        pnl_EtiquetaSituacaoFat->SetCaption("FECHADO");
    } else {
        pnl_EtiquetaSituacaoFat->SetVisible(false);
    }
    btn_abrir->SetEnabled(situacao != "A");
    btn_Fechar->SetEnabled(situacao == "A");
}

void TF_Faturamento::edtDataFaturamentoControleChange(ui::Component*) {
    AtualizaPainel();
    AtualizaSituacaoDataFaturamento();
}

void TF_Faturamento::btnAtualizarClick(ui::Component*) { AtualizaPainel(); }

void TF_Faturamento::TMR_PainelTimer(ui::Component*) { AtualizaPainel(); }

void TF_Faturamento::AtualizaEmpresaSelecionada() { empresa = EmpresaDaOperacao(); }

// ---- opening and closing the billing day --------------------------------------------------

namespace {

// The package's refusal as the user reads it.
void MostraErro(const std::exception& e) {
    ui::MessageDlg("Erro: " + MensagemErroPacote(e.what()), ui::mtInformation, {ui::mbOK});
}

}  // namespace

// Opens or closes the chosen day through the package; its refusal is shown, and the
// panel shows what the database holds.
void TF_Faturamento::ExecutaDataFaturamento(const char* procedimento) {
    try {
        auto q = NovaQuery(
            {"BEGIN ",
             std::string(" KORVA_MAT.PKG_NOTA_SAIDA.") + procedimento + "(:CODIGO_EMPRESA, :DATA_FATURAMENTO); ",
             "END;"});
        q->ParamByName("CODIGO_EMPRESA")->SetAsFloat(EmpresaEscolhida());
        q->ParamByName("DATA_FATURAMENTO")->SetAsDate(edtDataFaturamentoControle->Date());
        q->ExecSQL();
        AtualizaSituacaoDataFaturamento();
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        MostraErro(e);
    }
}

void TF_Faturamento::btn_abrirClick(ui::Component*) {
    if (ui::MessageDlg("Deseja Abrir o Faturamento do dia " + edtDataFaturamentoControle->Text() + "?",
                       ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    AtualizaSituacaoDataFaturamento();
    AtualizaPainel();
    ExecutaDataFaturamento("ABRIR_DATA_FATURAMENTO");
}

void TF_Faturamento::btn_FecharClick(ui::Component*) {
    if (ui::MessageDlg("Deseja Fechar o Faturamento do dia " + edtDataFaturamentoControle->Text() + "?",
                       ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    AtualizaSituacaoDataFaturamento();
    AtualizaPainel();
    auto contingencia =
        NovaQuery({" SELECT NVL(SUM(1), 0) NOTA_CONTINGENCIA      ",
                   "   FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_NFE.NOTA_FISCAL NF /*PRG# 4405*/",
                   "  WHERE NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL", "    AND NF.SITUACAO = 'P'",
                   "    AND NF.FORMA_EMISSAO IN (2,3,4,5)", "    AND NS.ORIGEM = 'A'",
                   std::string("    AND ") + kNotasDoDia, "    AND NS.CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    contingencia->ParamByName("DATA_FATURAMENTO")->SetAsDate(edtDataFaturamentoControle->Date());
    contingencia->ParamByName("CODIGO_EMPRESA")->SetAsFloat(EmpresaEscolhida());
    contingencia->Open();
    if (contingencia->FieldByName("NOTA_CONTINGENCIA")->AsInteger() > 0 &&
        ui::MessageDlg("Encontramos notas em contingência que não foram transmitidas ainda. Deseja continuar?",
                       ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    ExecutaDataFaturamento("FECHAR_DATA_FATURAMENTO");
}

// ---- the list behind a counter --------------------------------------------------------------

void TF_Faturamento::ExibeNotasPainel(const std::string& codigo) {
    ui::CreateForm<TF_DocumentosInconsistentes>(
        nullptr, F_DocumentosInconsistentes,
        [this](std::optional<TPeriodoDocumentos> periodo) { ExibeNotasInconsistentes(periodo); });
    struct Libera {
        ~Libera() { ui::FreeAndNil(F_DocumentosInconsistentes); }
    } libera;
    db::Query* q = F_DocumentosInconsistentes->Q_DocumentosInconsistentes;
    q->Close();
    AtivaBlocosSQL(q, kTodosBlocos, false);
    for (const Blocos& b : kBlocos)
        if (codigo == b.codigo) AtivaBlocosSQL(q, b.blocos, true);
    q->ParamByName("DATA_FATURAMENTO")->SetAsDate(edtDataFaturamentoControle->Date());
    q->ParamByName("CODIGO_EMPRESA")->SetAsFloat(EmpresaEscolhida());
    q->Open();
    if (q->IsEmpty()) {
        ui::MessageDlg("Sem dados para exibir!", ui::mtInformation, {ui::mbOK});
        return;
    }
    F_DocumentosInconsistentes->ShowModal();
}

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

void TF_Faturamento::DBTXT_FaturadasClick(ui::Component*) { ExibeNotasPainel("F"); }
void TF_Faturamento::DBTXT_AutorizadasClick(ui::Component*) { ExibeNotasPainel("A"); }
void TF_Faturamento::DBTXT_DigitacaoClick(ui::Component*) { ExibeNotasPainel("DI"); }
void TF_Faturamento::DBTXT_ProcessamentoClick(ui::Component*) { ExibeNotasPainel("P"); }
void TF_Faturamento::DBTXT_ContingenciaClick(ui::Component*) { ExibeNotasPainel("CO"); }
void TF_Faturamento::DBTXT_AnterioresClick(ui::Component*) { ExibeNotasPainel("COA"); }
void TF_Faturamento::DBTXT_DenegadasClick(ui::Component*) { ExibeNotasPainel("D"); }
void TF_Faturamento::DBTXT_CanceladasClick(ui::Component*) { ExibeNotasPainel("C"); }
