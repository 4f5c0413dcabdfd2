// The workbench frame: its components, creation, showing and destruction, the
// company choice, the refresh every tab shares, the automatic re-query and the keys.
// The load lists of the invoicing tab are in U_FaturamentoRomaneios.cpp.
#include "invoicing/workbench/U_Faturamento.h"

#include "invoicing/outgoing_note/U_Gera_Nota_Saida.h"
#include "invoicing/workbench/U_FaturamentoJanelas.h"

#include "invoicing/workbench/U_FaturamentoExpedicao.h"
#include "invoicing/workbench/U_FaturamentoMDFe.h"
#include "invoicing/workbench/U_FaturamentoMontagemRomaneio.h"
#include "invoicing/workbench/U_Faturamento_Impressao_Parametros.h"
#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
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

// The ComboPeriodo item whose dates the user types. AplicaPeriodo fills the edits for items 0 to 5
// and leaves them alone for this one, so the two must stay in step when an item is added or moved.
constexpr int kPeriodoPersonalizado = 6;

}  // namespace

// The order matters. The components come first, because everything after them touches one.
// Q_Romaneio, LblMensagem and the other invoicing names are references to pointers held by
// romaneios, and Q_ControleDataFaturamento to one held by painel, so both controllers are built
// before anything here uses those names.
TF_Faturamento::TF_Faturamento(ui::Component* AOwner) : TF_Single_Form(AOwner) {
    CriaComponentes(this);
    Q_Empresa->AfterScroll = [this](db::DataSet* d) { Q_EmpresaAfterScroll(d); };
    // The dashboard asks for the company at each call instead of keeping a copy, so it follows the
    // combo. Its second callback hands a counter's documents back to the workbench.
    painel.Cria(this, pnl_DataFaturamento,
                {[this] { return EmpresaEscolhida(); },
                 [this](std::optional<TPeriodoDocumentos> periodo) { ExibeNotasInconsistentes(periodo); }});
    CriaPesagem();
    CriaConsultasRepasses();

    CriaAbaExpedicao();
    CriaAbaRomaneio();
    romaneios.Cria(this, this, tbsFaturamento);
    // The run reads the invoicing tab's list and progress line.
    CriaExecucao();
    CriaAbaMDFe();
    CriaOrdemCarregamento();
    pgcPrincipal->SetActivePage(tbsFaturamento);
    // The inherited Sair stays the last entry of the menu.
    PopupMenu3->Items().Remove(Sair1);
    // Removing the entry and adding it again moves it below whatever the controllers above have
    // put in the menu.
    PopupMenu3->Add(Sair1);

    // Hooked only after romaneios.Cria, since these lines go through the query pointer that
    // belongs to that controller.
    Q_Romaneio->AfterOpen = [this](db::DataSet* d) { Q_RomaneioAfterOpen(d); };
    Q_Romaneio->BeforePost = [this](db::DataSet* d) { Q_RomaneioBeforePost(d); };
    Q_Romaneio->AfterPost = [this](db::DataSet* d) { Q_RomaneioAfterPost(d); };
    Q_Romaneio->AfterEdit = [this](db::DataSet* d) { Q_RomaneioAfterEdit(d); };
    romaneios.Q_ObservacaoFaturamento->AfterOpen = [this](db::DataSet* d) { Q_ObservacaoFaturamentoAfterOpen(d); };
}

// ---- creation, showing, destruction ----------------------------------------------------

void TF_Faturamento::FormCreate(ui::Component* Sender) {
    TF_Single_Form::FormCreate(Sender);
    // Stays off until FormShow has read the company's parameters and knows whether the automatic
    // re-query is wanted.
    Timer1->SetEnabled(false);
    Q_Empresa->Open();
    // Opening puts the list on its first company; the line of business follows it.
    Q_EmpresaAfterScroll(Q_Empresa);
    // The context is a pair of functions, not a snapshot: each call reads the company and the load
    // list that are current at that moment. Both capture this window, so the other window must not
    // outlive it; FormDestroy sees to that.
    ui::CreateForm<TF_Nota_Faturada>(ui::Application, F_Nota_Faturada, TContextoNotaFaturada{[this] {
        TBancadaNotas b;
        b.distribuido = distribuido;
        b.geraNotaSaidaAberta = F_Gera_Nota_Saida != nullptr;
        if (Q_Empresa->Active() && !Q_Empresa->IsEmpty()) b.empresa = Q_Empresa->FieldByName("CODIGO_EMPRESA")->AsInteger();
        // With the list closed or empty, the load-list fields keep the defaults of TBancadaNotas.
        if (Q_Romaneio->Active() && !Q_Romaneio->IsEmpty()) {
            b.romaneio = Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger();
            // MARCHANT and DISTRIBUIR are looked up with FindField because the result set may lack
            // them. An absent column leaves the default, and a null MARCHANT counts as 0.
            if (db::Field* m = Q_Romaneio->FindField("MARCHANT")) b.marchant = m->IsNull() ? 0 : m->AsInteger();
            if (db::Field* d = Q_Romaneio->FindField("DISTRIBUIR")) b.distribuir = d->AsString();
        }
        return b;
    }, [this](std::int64_t romaneio) { ImprimeOrdensEntrega(romaneio, romaneio); }});
    ui::CreateForm<TF_Faturamento_Impressao_Parametros>(ui::Application, F_Faturamento_Impressao_Parametros);
    SetexibindoNotasPaineis(0);
    // Centred on the screen: a window 1000 wide on a screen 1920 wide gets a left of 460.
    SetLeft((ui::Screen->Width() - Width()) / 2);
    SetTop((ui::Screen->Height() - Height()) / 2);
}

// Runs in dependent steps: global settings, default dates, company, that company's parameters, and
// then everything the parameters switch. ParametroInt reads the open parameter query, so nothing
// that asks it may move above AbreParametros.
void TF_Faturamento::FormShow(ui::Component*) {
    auto texto = [](const char* coluna) { return LeConfiguracao(coluna).AsString(); };
    auto numero = [](const char* coluna) {
        Variant v = LeConfiguracao(coluna);
        // A setting that is null or empty counts as 0.
        return v.IsNull() || v.IsEmpty() ? 0.0 : v.AsFloat();
    };
    calculo_faturamento = texto("calculo_faturamento");
    Metodo_Faturamento = texto("Calculo_Faturamento");
    Calculo_Mora = texto("calculo_mora");
    Utiliza_Liberacao_Romaneio = numero("Utiliza_Liberacao_Romaneio");
    utiliza_pedido_balcao = numero("utiliza_pedido_balcao");
    forma_faturamento = texto("forma_faturamento");

    // Yesterday to today by the server's clock, not the workstation's: at 14:30 on 10 March this
    // gives 9 to 10 March. A preset item in ComboPeriodo replaces these dates at the first
    // refresh.
    DataInicial->SetDate(core::DateOf(DataHoraServidor()) - 1);
    DataFinal->SetDate(core::DateOf(DataHoraServidor()));

    combo_empresas->SetKeyValue(EmpresaAtual().ToValue());
    AbreParametros(Q_Empresa->FieldByName("CODIGO_EMPRESA")->AsInteger());
    ProcessoSimplificadoExpedicaoManual = ParametroInt("EXPEDICAO_MANUAL_SIMPLIFICADA") != 0;
    // The expedition and load-list tabs exist for the user only in the simplified process.
    tbsExpedicao->SetTabVisible(ProcessoSimplificadoExpedicaoManual);
    tbsRomaneio->SetTabVisible(ProcessoSimplificadoExpedicaoManual);
    MostraAbaDoProcesso();
    if (!ProcessoSimplificadoExpedicaoManual) {
        // With the automatic re-query the first list comes with the first tick.
        if (ParametroInt("PESQUISA_AUTOMATICA_ROMANEIO") == 1) Timer1->SetEnabled(true);
        else b_executaClick(this);
    }
    AbaMontagemRomaneio->pgcRomaneio->SetActivePageIndex(0);
    empresa = EmpresaDaOperacao();
    // Relies on vRamoAtividade, which Q_EmpresaAfterScroll keeps up to date with the company row.
    b_ordem_entrega->SetVisible(core::UpperCase(vRamoAtividade) == "AGRI");

    FparametroControleDataFaturamento = ParametroInt("ATIVAR_CONTROLE_DT_FATURAMENTO");
    pnl_dataFaturamentoOriginal->SetVisible(FparametroControleDataFaturamento == 0);
    pnl_DataFaturamento->SetVisible(FparametroControleDataFaturamento == 1);
    pnlTopoPrincipalFaturamento->SetHeight(FparametroControleDataFaturamento != 0 ? 130 : 68);
    // The flag picks the edit that receives the date. DataFaturamentoEscolhida makes the same
    // choice, so the run bills with the date loaded here; change both together.
    LeDataFaturamento(FparametroControleDataFaturamento == 1 ? edtDataFaturamentoControle : edtDataFaturamento);
    if (FparametroControleDataFaturamento == 1) {
        AtualizaPainel();
        AtualizaSituacaoDataFaturamento();
    }

    AjustaMultiCTe();
    OrganizaBotoesToolBar(ToolBar1);
    if (!Q_Parametros->Active()) AbreParametros(Q_Empresa->FieldByName("CODIGO_EMPRESA")->AsInteger());
    AjustaMonitoramento();
}

void TF_Faturamento::FormDestroy(ui::Component*) {
    // Both windows were created with the application as owner, so they would not go away with this
    // one. The first also holds callbacks into this object, which would be left pointing at a
    // destroyed window.
    ui::FreeAndNil(F_Nota_Faturada);
    ui::FreeAndNil(F_Faturamento_Impressao_Parametros);
}

void TF_Faturamento::FormResize(ui::Component*) {
    if (pgcPrincipal->ActivePage() == tbsRomaneio) AbaMontagemRomaneio->AjustaLarguraOferta();
}

void TF_Faturamento::FormKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    // F9 takes the same route as the refresh button, so it acts on whichever tab is active.
    if (Key == ui::VK_F9) b_executaClick(Sender);
    else if (Key == ui::VK_F5) AbaExpedicao->btnConcluirExpedicaoClick(Sender);
}

// ---- company --------------------------------------------------------------------------

std::int64_t TF_Faturamento::EmpresaEscolhida() const {
    // The key may arrive as an integer or a float, and a float is cut to its whole part. With any
    // other kind of value, such as an empty choice, the result is 0, which the callers read as no
    // single company.
    const db::Value& v = combo_empresas->KeyValue();
    if (v.IsInteger()) return v.Integer();
    if (v.IsFloat()) return std::int64_t(v.Float());
    return 0;
}

// The company to work as, in contrast to the one to filter by. With 0 chosen and 5 as the current
// company this gives 5, while EmpresaEscolhida still gives 0. Without a current company it is 0
// too.
std::int64_t TF_Faturamento::EmpresaDaOperacao() const {
    std::int64_t escolhida = EmpresaEscolhida();
    if (escolhida != 0) return escolhida;
    Variant atual = EmpresaAtual();
    return atual.IsNull() ? 0 : atual.AsInteger();
}

// Decides two things: whether a timer tick re-queries the list, and whether a refresh returns to
// the row the user was on. The comparison ignores case.
bool TF_Faturamento::RamoReconsulta() const {
    std::string ramo = core::UpperCase(vRamoAtividade);
    return ramo == "FRIG" || ramo == "SOAP";
}

// Keeps the line of business in step with the company row. A row with code 0 has none of its own,
// so the current company's is used, or an empty text when there is no current company.
void TF_Faturamento::Q_EmpresaAfterScroll(db::DataSet* DataSet) {
    const std::int64_t codigo = DataSet->FieldByName("CODIGO_EMPRESA")->AsInteger();
    if (codigo != 0) {
        vRamoAtividade = RamoAtividadeEmpresa(codigo);
        return;
    }
    Variant atual = EmpresaAtual();
    vRamoAtividade = atual.IsNull() ? std::string() : RamoAtividadeEmpresa(atual.AsInteger());
}

// The simplified expedition works on its own tab, without the re-query timer; otherwise
// the invoicing tab, from its period.
void TF_Faturamento::MostraAbaDoProcesso() {
    if (ProcessoSimplificadoExpedicaoManual) {
        Timer1->SetEnabled(false);
        pgcPrincipal->SetActivePage(tbsExpedicao);
        AbaExpedicao->FocaPedidoExpedicao();
    } else {
        pgcPrincipal->SetActivePage(tbsFaturamento);
        if (ComboPeriodo->CanFocus()) ComboPeriodo->SetFocus();
    }
}

// Repeats for the new company the part of FormShow that depends on it. The parameters are reopened
// before the process flag, the buttons and the tab are derived from them; otherwise they would
// follow the previous company.
void TF_Faturamento::combo_empresasCloseUp(ui::Component*) {
    empresa = EmpresaDaOperacao();
    LeDataFaturamento(FparametroControleDataFaturamento == 1 ? edtDataFaturamentoControle : edtDataFaturamento);
    // The day's state is the chosen company's, also when the date stays the same; "<Todas>"
    // has none.
    if (FparametroControleDataFaturamento == 1) AtualizaSituacaoDataFaturamento();
    // Takes the working company, not the raw choice: with no single company chosen, the current
    // company's parameters apply.
    AbreParametros(empresa);
    ProcessoSimplificadoExpedicaoManual = ParametroInt("EXPEDICAO_MANUAL_SIMPLIFICADA") != 0;
    AjustaMultiCTe();
    MostraAbaDoProcesso();
    if (!ProcessoSimplificadoExpedicaoManual) {
        b_executaClick(this);
        HabilitaTimer();
    }
    if (!Q_Parametros->Active()) AbreParametros(Q_Empresa->FieldByName("CODIGO_EMPRESA")->AsInteger());
    AjustaMonitoramento();
}

// Closing first makes Open run the query again for the new company. Every ParametroInt and
// ParametroStr result changes from here on, so whatever was derived from them has to be recomputed
// by the caller.
void TF_Faturamento::AbreParametros(std::int64_t empresaParametros) {
    Q_Parametros->Close();
    Q_Parametros->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresaParametros);
    Q_Parametros->Open();
}

// A company without a parameter row reads every switch as off.
int TF_Faturamento::ParametroInt(const char* campo) const {
    if (!Q_Parametros->Active() || Q_Parametros->IsEmpty()) return 0;
    db::Field* f = Q_Parametros->FieldByName(campo);
    return f->IsNull() ? 0 : int(f->AsInteger());
}

std::string TF_Faturamento::ParametroStr(const char* campo) const {
    // The text counterpart of the rule above: no row reads as an empty text, which matches none of
    // the layouts AjustaMonitoramento accepts.
    if (!Q_Parametros->Active() || Q_Parametros->IsEmpty()) return "";
    return Q_Parametros->FieldByName(campo)->AsString();
}

void TF_Faturamento::LeDataFaturamento(ui::DateEdit* destino) {
    auto q = NovaQuery(U_Faturamento_sql::DATA_FATURAMENTO);
    // The company is that of the current row of Q_Empresa, not the field empresa.
    q->ParamByName("codigo_empresa")->SetAsInteger(Q_Empresa->FieldByName("CODIGO_EMPRESA")->AsInteger());
    q->Open();
    db::Field* f = q->FieldByName("data_faturamento");
    // Without a date the edit is cleared, so the previous company's date does not stay on screen.
    if (f->IsNull()) destino->Clear();
    else destino->SetDate(f->AsDateTime());
}

// Must run after AbreParametros. The button is set against the right edge of its panel: 900 wide
// with a button of 100 puts it at 800. The grid view is shown exactly when the button is.
void TF_Faturamento::AjustaMultiCTe() {
    romaneios.b_MultiCTe->SetVisible(ParametroInt("ATIVAR_INTEGRACAO_MULTI_CTE") == 1);
    romaneios.b_MultiCTe->SetLeft(romaneios.pnlBotoesFuncoes->Width() - romaneios.b_MultiCTe->Width());
    romaneios.cxGrid1DBTVMultiCTe->SetVisible(romaneios.b_MultiCTe->Visible());
}

void TF_Faturamento::AjustaMonitoramento() {
    // Both conditions must hold: the switch at 1 and one of the four layouts, compared with case.
    // Switch 1 with layout "P" shows the button and the column; switch 1 with an empty layout
    // hides both.
    std::string layout = ParametroStr("LAYOUT_INTEGRACAO");
    bool monitora = ParametroInt("UTILIZA_MONITORAMENTO_VIAGEM") == 1 &&
                    (layout == "P" || layout == "T" || layout == "R" || layout == "X");
    romaneios.b_Monitoramento->SetVisible(monitora);
    romaneios.Monitoramento->SetVisible(monitora);
}

// Starts the timer again after MostraAbaDoProcesso has stopped it for a company with the
// simplified process.
void TF_Faturamento::HabilitaTimer() {
    if (ParametroInt("PESQUISA_AUTOMATICA_ROMANEIO") == 1) Timer1->SetEnabled(true);
}

// ---- the refresh ---------------------------------------------------------------------

void TF_Faturamento::b_executaClick(ui::Component*) {
    // The single entry for every refresh: the button, F9, the filter ticks, the period, the
    // company, a tab change and the timer all end here, and the active page decides what is
    // re-read.
    ui::TabSheet* aba = pgcPrincipal->ActivePage();
    // The MDF-e tab brings its own refresh; the expedition tab has none.
    if (aba == tbsFaturamento) AtualizaRomaneios();
    else if (aba == tbsMDFe) AbaMDFe->Atualiza();
    else if (aba == tbsRomaneio) AbaMontagemRomaneio->AtualizaPedidosExpedidos();
}

void TF_Faturamento::ExecutaConsulta1Click(ui::Component* Sender) { b_executaClick(Sender); }

// Returns true without touching anything when both dates are filled and in order; equal dates
// pass. Otherwise it warns, puts the focus on the start date and closes the query, so that no rows
// of an earlier period stay listed beside a refused one. The caller has to stop on false.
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

// Turns a period item into dates in the two edits: 0 today, 1 yesterday, 2 this week so far, 3
// last week, 4 this month so far, 5 last month. Any other item leaves the edits as they are.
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
        // On a Wednesday DayOfWeek is 4 and (4 + 5) % 7 = 2, so the start goes back two days to
        // Monday. A Monday gives 0 and stays; a Sunday gives 6 and belongs to the week that began
        // the Monday before.
        case 2:
            inicial->SetDate(segunda(agora()));
            final->SetDate(agora());
            break;
        // The whole previous week: on Wednesday the 13th, this week's Monday is the 11th, so the
        // period is the 4th to the 10th.
        case 3:
            inicial->SetDate(segunda(agora()) - 7);
            final->SetDate(segunda(agora()) - 1);
            break;
        case 4:
            inicial->SetDate(PrimeiroDiaMes(agora()));
            final->SetDate(agora());
            break;
        case 5:
            // The day before the first of this month lies in last month, whatever its length, and
            // its first day starts the period: 15 March gives 1 March, then the last of February,
            // then 1 February.
            inicial->SetDate(PrimeiroDiaMes(PrimeiroDiaMes(agora()) - 1));
            final->SetDate(PrimeiroDiaMes(agora()) - 1);
            break;
        default: break;
    }
}

void TF_Faturamento::AtualizaRomaneios() {
    SetActiveControl(nullptr);
    // The key is taken before the query is closed, while the row can still be read. It stays null
    // with no row, and then there is nothing to return to.
    db::Value lembrado;
    if (Q_Romaneio->Active() && !Q_Romaneio->IsEmpty())
        lembrado = db::Value(Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger());
    if (romaneios.cxGrid1DBTableView1->CanFocus()) romaneios.cxGrid1DBTableView1->SetFocus();
    // Only typed dates are checked, since the presets compute theirs. Abort leaves by exception,
    // so the callers stop along with this refresh.
    if (ComboPeriodo->ItemIndex() == kPeriodoPersonalizado && !ConfirmaPeriodo(DataInicial, DataFinal, Q_Romaneio))
        core::Abort();
    empresa = EmpresaDaOperacao();
    Q_Romaneio->Close();
    AplicaPeriodo(ComboPeriodo->ItemIndex(), DataInicial, DataFinal);

    // The bounds cover whole days. DateToStr drops the time that the presets carry over from the
    // server clock, so 5 March at 14:30 becomes 00:00:00 as a start and 23:59:59 as an end.
    Q_Romaneio->ParamByName("DATA_INICIAL")
        ->SetAsDateTime(core::StrToDateTime(core::DateToStr(DataInicial->Date()) + " 00:00:00"));
    Q_Romaneio->ParamByName("DATA_FINAL")
        ->SetAsDateTime(core::StrToDateTime(core::DateToStr(DataFinal->Date()) + " 23:59:59"));
    // The raw choice, 0 included, goes to the query; empresa may hold the current company instead
    // and would narrow the list.
    Q_Romaneio->ParamByName("CODIGO_EMPRESA")->SetAsInteger(EmpresaEscolhida());
    Q_Romaneio->ParamByName("PENDENTES")->SetAsInteger(cbPendentes->Checked() ? 1 : 0);
    Q_Romaneio->ParamByName("APTOS")->SetAsInteger(cbAptosFaturar->Checked() ? 1 : 0);
    Q_Romaneio->ParamByName("FATURADOS")->SetAsInteger(cbFaturados->Checked() ? 1 : 0);
    // The parameter is found by this exact spelling, so it can only change together with the
    // query's text.
    Q_Romaneio->ParamByName("AURORIZADOS")->SetAsInteger(cbAutorizados->Checked() ? 1 : 0);
    Q_Romaneio->Open();

    // Only the plants that re-query every minute come back to the load list in hand.
    if (RamoReconsulta() && !lembrado.IsNull()) Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", lembrado);
    // Reopened with the list; its AfterOpen handler then shows or hides the notes box.
    romaneios.Q_ObservacaoFaturamento->Close();
    romaneios.Q_ObservacaoFaturamento->Open();
    AtualizaBotoesRomaneio();
    if (FparametroControleDataFaturamento == 1) AtualizaPainel();
}

// The custom period only opens the date edits and waits for the user to ask for the refresh, as
// the dates are not typed yet. A preset hides them and queries at once, with AplicaPeriodo filling
// the dates.
void TF_Faturamento::ComboPeriodoCloseUp(ui::Component*) {
    if (ComboPeriodo->ItemIndex() == kPeriodoPersonalizado) {
        romaneios.pnData->SetVisible(true);
        if (DataInicial->CanFocus()) DataInicial->SetFocus();
        return;
    }
    romaneios.pnData->SetVisible(false);
    if (ComboPeriodo->CanFocus()) ComboPeriodo->SetFocus();
    b_executaClick(ComboPeriodo);
}

void TF_Faturamento::cbPendentesPropertiesChange(ui::Component* Sender) { b_executaClick(Sender); }
void TF_Faturamento::cbAptosFaturarPropertiesChange(ui::Component* Sender) { b_executaClick(Sender); }
void TF_Faturamento::cbFaturadosPropertiesChange(ui::Component* Sender) { b_executaClick(Sender); }
void TF_Faturamento::cbAutorizadosPropertiesChange(ui::Component* Sender) { b_executaClick(Sender); }

// Entering the invoicing or MDF-e tab re-reads it, the load-list tab prepares itself, and the
// expedition tab needs nothing here.
void TF_Faturamento::pgcPrincipalChange(ui::Component* Sender) {
    ui::TabSheet* aba = pgcPrincipal->ActivePage();
    if (aba == tbsFaturamento || aba == tbsMDFe) b_executaClick(Sender);
    else if (aba == tbsRomaneio) AbaMontagemRomaneio->PreparaAbaRomaneio();
}

void TF_Faturamento::Timer1Timer(ui::Component* Sender) {
    // The working company follows the load list in hand, which matters when the list mixes
    // companies; without a row it falls back to the chosen or current one.
    if (Q_Romaneio->Active() && !Q_Romaneio->IsEmpty()) empresa = Q_Romaneio->FieldByName("CODIGO_EMPRESA")->AsInteger();
    else empresa = EmpresaDaOperacao();
    // The re-query is skipped while the documents of a dashboard counter are being shown, as it
    // would replace what the user is looking at. SetexibindoNotasPaineis(0) resumes it.
    if (RamoReconsulta() && FexibindoNotasPaineis == 0) b_executaClick(Sender);
    // Read at every tick, for every line of business. It goes to the plain edit only, so a date in
    // the billing-date control is left alone.
    LeDataFaturamento(edtDataFaturamento);
}

void TF_Faturamento::Q_ObservacaoFaturamentoAfterOpen(db::DataSet* DataSet) {
    romaneios.gpbObservacoesFaturamento->SetVisible(!DataSet->IsEmpty());
}

// The menu entries press the buttons instead of calling the work directly, so both share one path.
void TF_Faturamento::Faturar1Click(ui::Component*) { b_faturar->Click(); }
void TF_Faturamento::Pedido1Click(ui::Component*) { romaneios.b_Pedidos->Click(); }
void TF_Faturamento::eDoc1Click(ui::Component*) { romaneios.b_eDoc->Click(); }
void TF_Faturamento::Fechamento1Click(ui::Component*) { romaneios.b_fechamento->Click(); }
void TF_Faturamento::Frete1Click(ui::Component*) { b_frete->Click(); }

// ---- the tabs that are controllers of their own, on their pages --------------------------
// Each gets what it asks of the workbench. The workbench owns each with its components; an
// owned object goes after every component, so no event of theirs outlives the controller.

void TF_Faturamento::CriaAbaExpedicao() {
    TContextoAbaExpedicao contexto;
    contexto.banco = db::Database::Find("Data_Base");
    contexto.empresa = [this] { return EmpresaEscolhida(); };
    // Concluding an order can affect the day's figures, so with the control on its state is
    // re-read first and the dashboard after it.
    contexto.pedidoConcluido = [this] {
        if (FparametroControleDataFaturamento != 1) return;
        AtualizaSituacaoDataFaturamento();
        AtualizaPainel();
    };
    // Own takes over the controller; the member is only a pointer for reaching it and must not be
    // deleted.
    AbaExpedicao = Own(std::make_unique<TAbaExpedicao>(this, tbsExpedicao, std::move(contexto)), "AbaExpedicao");
}

void TF_Faturamento::CriaAbaRomaneio() {
    TContextoAbaMontagemRomaneio contexto;
    contexto.banco = db::Database::Find("Data_Base");
    contexto.empresa = [this] { return EmpresaEscolhida(); };
    // Parameters are handed over as functions because the query behind them is reopened for each
    // company; values copied here would still be those of the constructor, before any company was
    // read.
    contexto.parametroInt = [this](const char* campo) { return ParametroInt(campo); };
    contexto.parametroStr = [this](const char* campo) { return ParametroStr(campo); };
    AbaMontagemRomaneio =
        Own(std::make_unique<TAbaMontagemRomaneio>(this, tbsRomaneio, std::move(contexto)), "AbaMontagemRomaneio");
}

void TF_Faturamento::CriaAbaMDFe() {
    TContextoAbaMDFe contexto;
    contexto.empresa = [this] { return EmpresaEscolhida(); };
    // Goes through the shared refresh, which reaches the MDF-e tab's own Atualiza only while that
    // tab is active.
    contexto.atualiza = [this] { b_executaClick(this); };
    contexto.confirmaPeriodo = [this](ui::DateEdit* inicial, ui::DateEdit* final, db::Query* consulta) {
        return ConfirmaPeriodo(inicial, final, consulta);
    };
    contexto.aplicaPeriodo = [this](int item, ui::DateEdit* inicial, ui::DateEdit* final) {
        AplicaPeriodo(item, inicial, final);
    };
    // Ends the pause that ExibeNotasInconsistentes began and brings the dashboard's counters up to
    // date.
    contexto.eDocFechado = [this] {
        SetexibindoNotasPaineis(0);
        if (FparametroControleDataFaturamento == 1) AtualizaPainel();
    };
    AbaMDFe = Own(std::make_unique<TAbaMDFe>(this, tbsMDFe, std::move(contexto)), "AbaMDFe");
}

// The weighing and the invoice run work on no page: controllers over the workbench's
// load list, settings and windows.
void TF_Faturamento::CriaPesagem() { pesagem.Cria(this, {Q_Parametros}); }

void TF_Faturamento::CriaExecucao() {
    TContextoFaturar contexto;
    contexto.dono = this;
    // Q_Romaneio, Q_ControleDataFaturamento and LblMensagem are passed as the pointers they hold
    // now, so they must already be created. Company, date and settings are functions and are read
    // when the run asks.
    contexto.romaneios = Q_Romaneio;
    contexto.quantidadeMarcados = [this] { return QuantidadeRomaneiosSelecionados(); };
    contexto.marcados = [this] { return RomaneiosMarcados(); };
    contexto.parametroInt = [this](const char* campo) { return ParametroInt(campo); };
    contexto.parametroStr = [this](const char* campo) { return ParametroStr(campo); };
    contexto.empresa = [this] { return EmpresaEscolhida(); };
    contexto.controleData = [this] { return FparametroControleDataFaturamento == 1; };
    contexto.dataFaturamento = [this] { return DataFaturamentoEscolhida(); };
    contexto.situacaoData = Q_ControleDataFaturamento;
    contexto.atualizaPainel = [this] { AtualizaPainel(); };
    contexto.reabreRomaneios = [this](std::int64_t romaneio) { ReabreRomaneios(romaneio); };
    // Lets the run stop and restart the timer. It sets the state as told, without looking at the
    // company's parameter.
    contexto.reconsulta = [this](bool ativa) { Timer1->SetEnabled(ativa); };
    contexto.mensagem = LblMensagem;
    contexto.pesagem = &pesagem;
    contexto.consultaPedidos = [this](std::int64_t romaneio) { janelas::ConsultaPedidos(*this, romaneio); };
    contexto.faturamentoAntecipado = [this](std::int64_t romaneio, std::int64_t& nota) {
        return janelas::FaturamentoAntecipadoContainer(*this, romaneio, nota);
    };
    contexto.geraBoletos = [this](std::int64_t empresaNotas, bool somenteLinhaDigitavel,
                                  const std::function<bool()>& homologados) {
        janelas::GeraBoletos(*this, empresaNotas, somenteLinhaDigitavel, homologados);
    };
    contexto.geraNotaSaida = [this] {
        TF_Gera_Nota_Saida* gera =
            ui::CreateForm<TF_Gera_Nota_Saida>(this, F_Gera_Nota_Saida, ContextoGeraNotaSaida(*this));
        // The window is released on both ways out. If showing it fails, the exception still
        // reaches the run, which must not take the note as issued.
        try {
            gera->ShowModal();
        } catch (...) {
            gera->Release();
            throw;
        }
        gera->Release();
    };
    // The run's result is kept on the workbench, where the context given to F_Nota_Faturada in
    // FormCreate reads it.
    contexto.distribuido = [this](bool feito) { distribuido = feito; };
    execucao.Cria(std::move(contexto));
}

core::TDateTime TF_Faturamento::DataFaturamentoEscolhida() const {
    // Only the day is kept, so a time left in the edit does not reach the notes.
    return core::DateOf(FparametroControleDataFaturamento == 1 ? edtDataFaturamentoControle->Date()
                                                               : edtDataFaturamento->Date());
}

void TF_Faturamento::b_faturarClick(ui::Component*) { execucao.Fatura(); }

// ---- the dashboard's hand-back --------------------------------------------------------

void TF_Faturamento::ExibeNotasInconsistentes(std::optional<TPeriodoDocumentos> periodo) {
    // All four states are ticked so that a document is not hidden by a filter the user had
    // switched off.
    for (ui::CheckBox* c : {cbPendentes, cbAptosFaturar, cbFaturados, cbAutorizados}) c->SetChecked(true);
    // Set before the click so that a tick does not re-query in between, and again after it so that
    // the pause holds whatever the click's handlers did to the flag.
    SetexibindoNotasPaineis(1);
    B_Localiza->Click();
    SetexibindoNotasPaineis(1);
    // The dates go in last and nothing here queries with them. With a preset item in ComboPeriodo,
    // the next refresh of the list computes its own dates over them.
    if (periodo) {
        DataInicial->SetDate(periodo->inicial);
        DataFinal->SetDate(periodo->final);
    }
}

void TF_Faturamento::AtualizaEmpresaSelecionada() { empresa = EmpresaDaOperacao(); }
