#pragma once
// TF_Faturamento: the outgoing-invoicing workbench (U_Faturamento.form). Its invoicing
// tab (TFaturamentoRomaneios) lists the load lists of a period with their derived state,
// the billing-date control (TFaturamentoPainel) sits on its top panel. The windows it
// opens are handed what they need; those of other areas not yet converted still read
// F_Faturamento (the load-list query and the public flags).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/DataSource.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "shell/Variant.h"
#include "invoicing/run/U_FaturamentoFaturar.h"
#include "invoicing/weighing/U_FaturamentoPesagem.h"
#include "invoicing/workbench/U_DocumentosInconsistentes.h"
#include "invoicing/workbench/U_Faturamento.form.h"
#include "invoicing/workbench/U_FaturamentoPainel.h"
#include "invoicing/workbench/U_FaturamentoRomaneios.h"
#include "shell/forms/C_Form.h"

namespace print::report {
class Report;
}
class TAbaExpedicao;
class TAbaMontagemRomaneio;
class TAbaMDFe;

// What the load-list closing window tells the workbench while it exists: the checks
// of a post made from it, and where to put the focus when one of them refuses.
struct TJanelaFechamentoRomaneio {
    ui::Form* Form = nullptr;
    std::function<void()> FocaNumeroLacre;
    std::function<void()> FocaPedidoCTe;
};

class TF_Faturamento : public TF_Single_Form, public TF_Faturamento_Componentes {
    friend struct TF_Faturamento_Componentes;

public:
    explicit TF_Faturamento(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Faturamento"; }

    // The window's own components (tool bar, company and billing date on top, the tabs,
    // the menu, the re-query timer, the company queries) come from U_Faturamento.form.

    // The billing-date control and the dashboard, on pnl_DataFaturamento.
    TFaturamentoPainel painel;
    // What the invoice run still reads of the billing-date control (painel's own).
    ui::DateEdit*& edtDataFaturamentoControle = painel.edtDataFaturamentoControle;
    db::Query*& Q_ControleDataFaturamento = painel.Q_ControleDataFaturamento;

    // ---- tabs ----

    // ---- invoicing tab (U_FaturamentoRomaneios.*) ----
    TFaturamentoRomaneios romaneios;
    // What the invoice run, the windows of other areas and their tests still read of the
    // invoicing tab: the controller's own components under their names.
    db::Query*& Q_Romaneio = romaneios.Q_Romaneio;
    db::DataSource*& DS_Romaneio = romaneios.DS_Romaneio;
    ui::Label*& LblMensagem = romaneios.LblMensagem;
    ui::ComboBox*& ComboPeriodo = romaneios.ComboPeriodo;
    ui::DateEdit*& DataInicial = romaneios.DataInicial;
    ui::DateEdit*& DataFinal = romaneios.DataFinal;
    ui::CheckBox*& cbPendentes = romaneios.cbPendentes;
    ui::CheckBox*& cbAptosFaturar = romaneios.cbAptosFaturar;
    ui::CheckBox*& cbFaturados = romaneios.cbFaturados;
    ui::CheckBox*& cbAutorizados = romaneios.cbAutorizados;
    ui::Button*& b_faturar = romaneios.b_faturar;
    ui::GridTableView*& cxGrid1DBTableView1 = romaneios.cxGrid1DBTableView1;
    ui::GridColumn*& cxRomaneio = romaneios.cxRomaneio;
    ui::GridColumn*& Romaneio = romaneios.Romaneio;
    ui::GridColumn*& TIPO_ROMANEIO = romaneios.TIPO_ROMANEIO;
    ui::SpeedButton*& b_SelecionarTodos = romaneios.b_SelecionarTodos;
    ui::SpeedButton*& b_InverterSelecao = romaneios.b_InverterSelecao;


    // ---- truck weighing against the loaded weight (weighing/U_FaturamentoPesagem.*): its
    // controller, given the company's parameters ----
    TFaturamentoPesagem pesagem;
    // ---- the invoice run (run/U_FaturamentoFaturar.*): its controller, given the load
    // list, the settings and the windows it opens ----
    TFaturamentoFaturar execucao;
    // The hand-offs: the load lists grouped under those handed to the document
    // manager, and the rows handed to the grouping dialog.
    db::Query* Q_RomaneioMestre;
    db::MemoryTable* Q_AgruparRomaneios;
    db::DataSource* DS_AgruparRomaneios;

    // ---- MDF-e tab (U_FaturamentoMDFe.cpp): its controller, built on tbsMDFe ----
    TAbaMDFe* AbaMDFe = nullptr;

    // ---- delivery orders (U_RP_Ordem_Carregamento.cpp) ----
    db::Query* Q_Ordem_Carregamento;
    db::DataSource* DS_Ordem_Carregamento;
    print::report::Report* RP_Ordem_Carregamento = nullptr;
    void b_ordem_entregaClick(ui::Component* Sender);
    void ImprimeOrdensEntrega(std::int64_t inicial, std::int64_t final);
    void RP_Ordem_CarregamentoBeforePrint();

    // ---- state shared with the other windows of the invoicing ----
    std::string calculo_faturamento;
    double Utiliza_Liberacao_Romaneio = 0;
    bool frete = false;
    bool grava_romaneio = false;
    bool GravandoFreteRomaneio = false;
    bool distribuido = false;
    double transp_conhecimento_tr = 0;
    std::int64_t codigo_empresa = 0;
    std::vector<std::int64_t> IdentPedido = std::vector<std::int64_t>(10000, 0);
    // Set by the load-list closing window for as long as it exists.
    TJanelaFechamentoRomaneio JanelaFechamento;

    int exibindoNotasPaineis() const { return FexibindoNotasPaineis; }
    void SetexibindoNotasPaineis(int v) { FexibindoNotasPaineis = v; }

    // ---- handlers ----
    void FormCreate(ui::Component* Sender);
    void FormShow(ui::Component* Sender);
    void FormDestroy(ui::Component* Sender);
    void FormResize(ui::Component* Sender);
    void FormKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void combo_empresasCloseUp(ui::Component* Sender);
    void Q_EmpresaAfterScroll(db::DataSet* DataSet);
    void b_executaClick(ui::Component* Sender);
    void ExecutaConsulta1Click(ui::Component* Sender);
    void ComboPeriodoCloseUp(ui::Component* Sender);
    void cbPendentesPropertiesChange(ui::Component* Sender);
    void cbAptosFaturarPropertiesChange(ui::Component* Sender);
    void cbFaturadosPropertiesChange(ui::Component* Sender);
    void cbAutorizadosPropertiesChange(ui::Component* Sender);
    void pgcPrincipalChange(ui::Component* Sender);
    void Timer1Timer(ui::Component* Sender);
    void Q_ObservacaoFaturamentoAfterOpen(db::DataSet* DataSet);
    void Faturar1Click(ui::Component* Sender);
    void Pedido1Click(ui::Component* Sender);
    void eDoc1Click(ui::Component* Sender);
    void Fechamento1Click(ui::Component* Sender);
    void Frete1Click(ui::Component* Sender);

    // ---- billing-date control and dashboard (painel) ----
    void AtualizaEmpresaSelecionada();
    // "Exibir Notas" of a counter's documents: every state listed again with the automatic
    // re-query paused, then the documents' period (when there is one) in the period edits.
    void ExibeNotasInconsistentes(std::optional<TPeriodoDocumentos> periodo);

    // Whether the nosso-numero range of a bank and collection account is used up;
    // warns (TF_MensagemNossoNumero) when it is, or close to it. Needs no open window.
    static bool AcabouFaixaNN(const Variant& CodigoBanco, const Variant& SeqContaCorrente);

    // ---- load lists of the invoicing tab ----
    void Q_RomaneioAfterOpen(db::DataSet* DataSet);
    void Q_RomaneioBeforePost(db::DataSet* DataSet);
    void Q_RomaneioAfterPost(db::DataSet* DataSet);
    void Q_RomaneioAfterEdit(db::DataSet* DataSet);
    // The post changes only the selection mark (the grid's tick), against the mark the row
    // had when the edit began.
    bool SoMudouSelecao(db::DataSet* DataSet) const;
    db::Value selecaoAntesEdicao;
    void cxGrid1DBTableView1FocusedRecordChanged(ui::Component* Sender);
    void cxRomaneioPropertiesEditValueChanged(ui::Component* Sender, ui::GridColumn* Column);

    // ---- the invoice run: "&Faturar" goes to its controller ----
    void b_faturarClick(ui::Component* Sender);

    // ---- hand-offs ----
    // The keys of the ticked load lists in grid order, read from their rows.
    std::vector<std::int64_t> RomaneiosSelecionados() const;
    // The key of the last ticked load list in grid order (the one the single-row actions
    // work on); 0 when none is ticked.
    std::int64_t RomaneioSelecionado() const;
    void b_PedidosClick(ui::Component* Sender);
    void b_fechamentoClick(ui::Component* Sender);
    void b_freteClick(ui::Component* Sender);
    void b_eDocClick(ui::Component* Sender);
    void b_AgruparClick(ui::Component* Sender);
    void b_MultiCTeClick(ui::Component* Sender);
    void b_MonitoramentoClick(ui::Component* Sender);
    void b_distribuirClick(ui::Component* Sender);
    bool cobrarFreteCliente(std::int64_t sequencialRomaneio);
    bool RomaneioOrdemTransferenciaAbate(std::int64_t sequencial_romaneio);

    // ---- expedition tab (U_FaturamentoExpedicao.cpp): its controller, built on tbsExpedicao ----
    TAbaExpedicao* AbaExpedicao = nullptr;

    // ---- load-list tab (U_FaturamentoMontagemRomaneio.cpp): its controller, built on tbsRomaneio ----
    TAbaMontagemRomaneio* AbaMontagemRomaneio = nullptr;

private:
    void CriaPesagem();
    void CriaExecucao();
    void CriaAbaMDFe();
    void CriaOrdemCarregamento();
    // The billing date the run takes: the control's when it is on, else the plain one.
    core::TDateTime DataFaturamentoEscolhida() const;

    // The refresh of each tab.
    void AtualizaRomaneios();
    bool ConfirmaPeriodo(ui::DateEdit* inicial, ui::DateEdit* final, db::Query* consulta);
    void AplicaPeriodo(int item, ui::DateEdit* inicial, ui::DateEdit* final);
    void LeDataFaturamento(ui::DateEdit* destino);
    void AbreParametros(std::int64_t empresaParametros);
    void AjustaMultiCTe();
    void AjustaMonitoramento();
    std::int64_t EmpresaEscolhida() const;
    std::int64_t EmpresaDaOperacao() const;
    bool RamoReconsulta() const;
    void HabilitaTimer();
    void MostraAbaDoProcesso();
    int ParametroInt(const char* campo) const;
    std::string ParametroStr(const char* campo) const;

    // Expedition tab.
    void CriaAbaExpedicao();
    // Load-list tab.
    void CriaAbaRomaneio();
    // Billing-date control and dashboard.
    void AtualizaPainel() { painel.Atualiza(); }
    void AtualizaSituacaoDataFaturamento() { painel.AtualizaSituacao(); }

    // Load lists.
    void AtualizaBotoesRomaneio();
    int QuantidadeRomaneiosSelecionados() const { return romaneios.QuantidadeSelecionados(); }
    bool VerificaTransportadoraTerceira(std::int64_t transportadora);
    void ReabreRomaneios(std::int64_t romaneio);
    void ValidaFechamento(db::DataSet* ds);
    void ValidaPartes(db::DataSet* ds);
    void ValidaVeiculo(db::DataSet* ds);
    [[noreturn]] void Recusa(const std::string& texto, ui::TMsgDlgType tipo);

    // The hand-offs (U_FaturamentoRepasses.cpp).
    void CriaConsultasRepasses();
    using LinhaMarcada = TFaturamentoRomaneios::LinhaMarcada;
    std::vector<LinhaMarcada> RomaneiosMarcados() const { return romaneios.Marcados(); }
    bool RomaneioComQuantidade(std::int64_t romaneio);
    void AbreFechamento();

    std::int64_t empresa = 0;
    std::string vRamoAtividade;
    std::string forma_faturamento, Calculo_Mora, Metodo_Faturamento;
    double utiliza_pedido_balcao = 0;
    int FparametroControleDataFaturamento = 0;
    int FexibindoNotasPaineis = 0;
    bool ProcessoSimplificadoExpedicaoManual = false;
    bool logoCarregado_ = false;
};

extern TF_Faturamento* F_Faturamento;
