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
#include "invoicing/run/FaturaRomaneio.h"
#include "invoicing/workbench/U_DocumentosInconsistentes.h"
#include "invoicing/workbench/U_Faturamento.form.h"
#include "invoicing/workbench/U_FaturamentoPainel.h"
#include "invoicing/workbench/U_FaturamentoRomaneios.h"
#include "invoicing/weighing/U_VerificaPeso.h"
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


    // ---- truck weighing against the loaded weight (U_FaturamentoPesagem.cpp) ----
    db::Query* Q_Pesagem;        // the load list's weighing and loaded weights
    db::Query* Q_PesoRomaneios;  // sums over every load list of that weighing
    db::Query* Q_PesoTipoFrota;  // the tolerances of the weighed vehicle's fleet type
    // The invoice run's boletos and audit log.
    db::Query *Q_Notas, *Q_Documentos_Financeiros, *Q_Log_Korva;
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

    // ---- the invoice run ----
    void b_faturarClick(ui::Component* Sender);
    // The run of `romaneio`, the row the list stands on: FaturaRomaneio checks and writes,
    // this shows the refusals, the weighing and the confirmation.
    void faturar(std::int64_t romaneio);
    void faturamentoAntecipado(std::int64_t romaneio);
    int UtilizaICMSSTRet(std::int64_t ARomaneio);
    bool VerificaICMSRetido(std::int64_t ASequencial);
    bool ExisteQtdSuficiente(double AQtd, std::int64_t AMaterial, std::int64_t AEmpresa);
    std::int64_t RetornaMaterial(std::int64_t ASequencial);
    bool GeraLogKorva(std::int64_t sequencial);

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

    // ---- truck weighing ----
    void Q_PesagemAfterOpen(db::DataSet* DataSet);
    void Q_PesoRomaneiosAfterOpen(db::DataSet* DataSet);
    void Q_PesoTipoFrotaAfterOpen(db::DataSet* DataSet);
    // The weighing step of the invoice run for a load list: compares the weighing with
    // the loaded weight, writes the difference on the weighing's load lists and, for a
    // divergence nobody released, shows TF_VerificaPeso. False: the run must end.
    bool ConfereDiferencaPeso(std::int64_t romaneio);
    // The tolerances in force for the open Q_PesoTipoFrota: the fleet type's when both are
    // above 0, else the company's (Q_Parametros).
    ::TToleranciaPesagem ToleranciaPesagem() const;

private:
    void CriaConsultasPesagem();
    void CriaAbaMDFe();
    void CriaOrdemCarregamento();
    void AtualizaDiferencaPeso(double diferenca, std::int64_t pesagem);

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

    // The invoice run (U_FaturamentoFaturar.cpp).
    void CriaConsultasFaturamento();
    void GeraArquivosExportacaoPedido(std::int64_t romaneio);
    void LimpaEnviosArquivoFaturamento(std::int64_t romaneio);
    void GeraBoletosRomaneio(bool somenteLinhaDigitavel, std::int64_t romaneio);
    bool BoletosHomologados();
    TRomaneioFaturar RomaneioFaturar(std::int64_t romaneio);
    std::string DiretorioTemporarioWindows();
    bool RamoFaturaComData(std::int64_t empresaRomaneio);
    core::TDateTime DataFaturamentoEscolhida() const;
    void VerificaDataFaturamento();

    // The hand-offs (U_FaturamentoRepasses.cpp).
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
