/*
 * Runs the purchase-invoice list window and its three tabs: the invoices, the received documents
 * and the Multi CTe documents. A search restores the tab's original SQL, inserts the condition
 * built by MontaPesquisa, binds the parameters and opens the query. The invoice form is created
 * once and edits the list's own dataset, whose events here supply defaults, checks and formats.
 * Most actions take their company from the row Q_Empresa stands on, so the company combo and that
 * dataset must move together. If the configuration switches the screen off, FormCreate stops early
 * and the window closes as soon as it is shown.
 */
#include "purchasing/list/U_Nota_Entrada_Novo.h"

#include <cstdlib>

#include "edoc/importtext/U_NFe.h"
#include "edoc/window/U_eDoc.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/EstadoImportacao.h"
#include "purchasing/list/MultiCteNotaEntrada.h"
#include "purchasing/Foco.h"
#include "purchasing/invoice/GravacaoCabecalho.h"
#include "purchasing/invoice/LinhasSql.h"
#include "purchasing/invoice/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchasing/list/U_Nota_Entrada_Novo.sql.h"
#include "purchasing/prints/U_Nota_Entrada_Impressao.h"
#include "purchasing/prints/U_Rel_Nota_Entrada_Unica.h"
#include "purchasing/prints/U_Relatorio_Recibo_Nota.h"
#include "purchasing/received/DocumentosRecebidos.sql.h"
#include "purchasing/received/ImportaRecebido.h"
#include "purchasing/received/U_HistoricoManifesto.h"
#include "purchasing/received/U_Nota_Entrada_ExportarXml.h"
#include "purchasing/received/U_Notas_Destinadas_Mde.h"
#include "purchasing/xmlimport/U_Dados_XML_Novo.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "shell/GlobalControles.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

TF_Nota_Entrada_Novo* F_Nota_Entrada_Novo = nullptr;

namespace compras {

// Tries the sixteen names without regard to case, then a hexadecimal value, then gives the
// caller's default. "$000000FF" yields 0x0000FF, which is red because the low byte holds the red
// part.
ui::TColor CorDoNome(const std::string& nome, ui::TColor padrao) {
    static const std::pair<const char*, ui::TColor> cores[] = {
        {"clBlack", ui::clBlack},   {"clMaroon", ui::clMaroon},   {"clGreen", ui::clGreen}, {"clOlive", ui::clOlive},
        {"clNavy", ui::clNavy},     {"clPurple", ui::clPurple},   {"clTeal", ui::clTeal},   {"clGray", ui::clGray},
        {"clSilver", ui::clSilver}, {"clRed", ui::clRed},         {"clLime", ui::clLime},   {"clYellow", ui::clYellow},
        {"clBlue", ui::clBlue},     {"clFuchsia", ui::clFuchsia}, {"clAqua", ui::clAqua},   {"clWhite", ui::clWhite}};
    const std::string n = core::Trim(nome);
    for (const auto& [texto, cor] : cores)
        if (core::SameText(n, texto)) return cor;
    // "$00BBGGRR", as the colour properties are written.
    if (n.size() > 1 && n[0] == '$') {
        char* fim = nullptr;
        const unsigned long v = std::strtoul(n.c_str() + 1, &fim, 16);
        // The number must reach the end of the text, so "$12G" falls through to the default. The
        // mask drops anything above the three colour bytes.
        if (fim && *fim == '\0') return static_cast<ui::TColor>(v & 0xFFFFFF);
    }
    return padrao;
}

}  // namespace compras

namespace {

// A parameter the statement may not hold (the optional blocks switch theirs off).
db::Param* Parametro(db::Query* q, const char* nome) { return q->Params().FindParam(nome); }

// A period edit's date without its time; a text that is not a date gives today.
core::TDateTime DataDoCampo(ui::DateEdit* e) {
    core::TDateTime d = 0;
    if (e->IsEmpty() || !core::TryStrToDate(core::Trim(e->Text()), d)) return core::DateOf(core::Now());
    return core::DateOf(d);
}

}  // namespace

// CriaComponentes must come first, because everything after it uses the components. FormCreate
// comes last, because it copies SQL texts that have to be loaded by then.
TF_Nota_Entrada_Novo::TF_Nota_Entrada_Novo(ui::Component* AOwner) : TF_EntryGrid2(AOwner) {
    CriaComponentes(this);
    compras::CarregaSql(Upd_Nota_Entrada->ModifySQL(), U_Nota_Entrada_Novo_sql::Upd_Nota_Entrada_ModifySQL);
    compras::CarregaSql(Upd_Nota_Entrada->InsertSQL(), U_Nota_Entrada_Novo_sql::Upd_Nota_Entrada_InsertSQL);
    compras::CarregaSql(Upd_Nota_Entrada->DeleteSQL(), U_Nota_Entrada_Novo_sql::Upd_Nota_Entrada_DeleteSQL);
    // With cached updates a Post stays in memory until the updates are applied.
    Q_Nota_Entrada->SetCachedUpdates(true);
    Q_Nota_Entrada->BeforeOpen = [this](db::DataSet* d) { Q_Nota_EntradaBeforeOpen(d); };
    Q_Nota_Entrada->AfterOpen = [this](db::DataSet* d) { Q_Nota_EntradaAfterOpen(d); };
    Q_Nota_Entrada->AfterInsert = [this](db::DataSet* d) { Q_Nota_EntradaAfterInsert(d); };
    Q_Nota_Entrada->BeforePost = [this](db::DataSet* d) { Q_Nota_EntradaBeforePost(d); };
    Q_Nota_Entrada->AfterPost = [this](db::DataSet* d) { Q_Nota_EntradaAfterPost(d); };
    Q_Nota_Entrada->BeforeDelete = [this](db::DataSet* d) { Q_Nota_EntradaBeforeDelete(d); };
    Q_Nota_Entrada->AfterScroll = [this](db::DataSet* d) { Q_Nota_EntradaAfterScroll(d); };
    B_Novo->OnClick = [this](ui::Component* s) { B_NovoClick(s); };
    B_Altera->OnClick = [this](ui::Component* s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](ui::Component* s) { B_ExcluiClick(s); };
    // The menu items copy the buttons' handlers, so they have to be assigned after them.
    Novo1->OnClick = B_Novo->OnClick;
    Altera1->OnClick = B_Altera->OnClick;
    Exclui1->OnClick = B_Exclui->OnClick;
    B_Print->SetVisible(false);
    cxGridTV = view_NotasEntrada;
    // Loads the SQL of Q_ImportaXML, which FormCreate then keeps as the original text. In the
    // opposite order, searches on that tab would start from a text without it.
    ConfiguraAbaXml();
    btnImportarMultiCTE->OnClick = [this](ui::Component* s) { btnImportarMultiCTEClick(s); };
    // These callbacks belong to the import window's class, not to one instance, and they hold a
    // pointer to this list. The destructor therefore has to clear them.
    TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::AtualizaNotaEntradaImportada() = [this](std::int64_t seq) {
        AtualizaNotaEntradaImportada(seq);
    };
    // The invoice number passed in is ignored and the current row is opened. The list must already
    // stand on the imported invoice, which AtualizaNotaEntradaImportada arranges.
    TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::AbreNotaEntradaImportada() = [this](std::int64_t) { B_AlteraClick(this); };
    FormCreate();
}

// Both callbacks captured this window; left in place, a later import would call into a destroyed
// object.
TF_Nota_Entrada_Novo::~TF_Nota_Entrada_Novo() {
    TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::AtualizaNotaEntradaImportada() = nullptr;
    TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::AbreNotaEntradaImportada() = nullptr;
}

// Gives 0 when no company can be read. Callers either refuse to go on or fall back to
// EmpresaAtual.
std::int64_t TF_Nota_Entrada_Novo::EmpresaPosicionada() const {
    if (!Q_Empresa->Active() || Q_Empresa->IsEmpty()) return 0;
    return Q_Empresa->FieldByName("CODIGO_EMPRESA")->AsInteger();
}

// Moves the dataset and the combo together: searches read the company from the dataset, while the
// user sees the combo.
void TF_Nota_Entrada_Novo::PosicionaEmpresa(std::int64_t empresa) {
    if (!Q_Empresa->Active()) Q_Empresa->Open();
    Q_Empresa->Locate("CODIGO_EMPRESA", db::Value(empresa));
    Combo_Empresa->SetKeyValue(db::Value(empresa));
}

void TF_Nota_Entrada_Novo::FormCreate() {
    vAtivaCadNotaEntrada = true;
    const Variant ativa = LeConfiguracao("ATIVA_NOTA_ENTRADA_UNIFICADA");
    // Only an explicit 0 refuses the screen; a missing or empty setting lets it open. The early
    // return leaves the invoice form uncreated, which is why FormShow and FormDestroy test
    // vAtivaCadNotaEntrada first.
    if (!ativa.IsNull() && !ativa.IsEmpty() && ativa.AsFloat() == 0) {
        vAtivaCadNotaEntrada = false;
        ui::MessageDlg(
            "É necessário configurar o sistema para ativar a utilização da tela! Ative o parâmetro "
            "\"Ativa Nota de Entrada Unificada\" nas Configurações do Sistema!\" ",
            ui::mtError, {ui::mbOK});
        return;
    }
    SQLOriginalNotaEntrada = Q_Nota_Entrada->SQL().Text();
    SQLOriginalImportaXML = Q_ImportaXML->SQL().Text();
    SQLOriginalMultiCTE = Q_MultiCTE->SQL().Text();
    telaChamadaNotaEntrada = false;
    // The invoice form created next receives functions instead of values for its settings, because
    // FormShow fills several of them, such as utiliza_nfe and vCalculoFaturamento, after this
    // method has ended.
    MainTable = Q_Nota_Entrada;
    // The invoice form goes with the list: a row's editor never outlives its dataset.
    detalhe_ = new TF_Nota_Entrada_Detalhe_Novo(
        this, {Q_Nota_Entrada, DS_Nota_Entrada, [this] { return EmpresaPosicionada(); }, [this] { return utiliza_nfe; },
               [this] { return vCalculoFaturamento; }, [this] { return v_AprovacaoTituloPagar; },
               [this] { return v_numero_titulo; }, [this] { return utiliza_console_divergencia; }});
    F_Nota_Entrada_Detalhe_Novo = detalhe_;
    if (!Q_Empresa->Active()) Q_Empresa->Open();
    std::int64_t empresa = Q_Empresa->IsEmpty() ? 0 : Q_Empresa->FieldByName("CODIGO_EMPRESA")->AsInteger();
    // Without a usable company in the dataset, the session's company decides which parameters are
    // read.
    if (empresa <= 0) empresa = EmpresaAtual().AsInteger();
    Q_NotaEntradaParametro->Close();
    Q_NotaEntradaParametro->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    Q_NotaEntradaParametro->Open();
    // A company without a parameter row counts as not using the divergence console.
    const bool console = !Q_NotaEntradaParametro->IsEmpty() &&
                         Q_NotaEntradaParametro->FieldByName("UTILIZA_CONSOLE_DIVERGENCIA")->AsInteger() == 1;
    utiliza_console_divergencia = console ? 1 : 0;
    // The closed-invoices box sits further right when the two analysis boxes are shown.
    CkbFechadas->SetLeft(console ? 1079 : 897);
    ChkAgAnalise->SetVisible(console);
    ChkAnalisado->SetVisible(console);
    // Opened just for this reading. FormShow opens Q_Empresa again, and the list's AfterOpen does
    // the same for the parameters.
    Q_Empresa->Close();
    Q_NotaEntradaParametro->Close();
}

// Asks a stored procedure for the caption and colour of each situation box. The colours matter
// beyond the boxes, since view_NotasEntradaCustomDrawCell paints the rows with them. The codes
// differ from those of the rows: "D" here is the box of open invoices, while in a row it marks a
// divergent one.
void TF_Nota_Entrada_Novo::CaptionsSituacoes() {
    static const std::pair<const char*, ui::CheckBox * TF_Nota_Entrada_Novo::*> pares[] = {
        {"D", &TF_Nota_Entrada_Novo::CkbAbertas},     {"V", &TF_Nota_Entrada_Novo::CkbAdvertencia},
        {"I", &TF_Nota_Entrada_Novo::CkbDivergentes}, {"C", &TF_Nota_Entrada_Novo::CkbCanceladas},
        {"R", &TF_Nota_Entrada_Novo::CkbDenegadas},   {"F", &TF_Nota_Entrada_Novo::CkbFechadas},
        {"O", &TF_Nota_Entrada_Novo::ChkAgAnalise},   {"L", &TF_Nota_Entrada_Novo::ChkAnalisado}};
    for (const auto& [codigo, caixa] : pares) {
        db::StoredProc& sp = *SP_DESCRICAO_SITUACAO_TELAS;
        sp.Params().Clear();
        // SITUACAO travels both ways: the code goes in and the caption comes back in the same
        // parameter. The list is rebuilt on each pass, so no output of the previous situation is
        // left in it.
        sp.Params().CreateParam("SITUACAO", db::FieldType::String, db::ParamDir::InOut)->SetAsString(codigo);
        sp.Params().CreateParam("COR_LABEL", db::FieldType::String, db::ParamDir::Out);
        sp.ExecProc();
        ui::CheckBox* cb = this->*caixa;
        const std::string texto = sp.ParamByName("SITUACAO")->AsString();
        // An empty answer keeps the caption the box already has, and an unknown colour name keeps
        // its current colour.
        if (!texto.empty()) cb->SetCaption(texto);
        cb->SetFontColor(compras::CorDoNome(sp.ParamByName("COR_LABEL")->AsString(), cb->Font().Color));
    }
}

void TF_Nota_Entrada_Novo::FormShow(ui::Component* Sender) {
    if (!vAtivaCadNotaEntrada) {
        // The refused window's close request, taken as soon as it is shown.
        Close();
        return;
    }
    OrganizaBotoesToolBar(ToolBar1);
    pgPrincipal->SetActivePage(tsNotasEntrada);
    lbEmitente->SetVisible(false);
    btnPesquisaEmitente->SetVisible(false);
    Word_Search->SetWidth(280);
    const core::TDateTime hoje = core::DateOf(DataHoraServidor());
    // The invoice list opens on the last 60 days, while the other two tabs start with today alone.
    DataInicialEd->SetDate(hoje - 60);
    DataFinalEd->SetDate(hoje);
    for (ui::DateEdit* e : {cxDataInicial, cxDataFinal, cxDataInicialMultiCTE, cxDataFinalMultiCTE}) e->SetDate(hoje);
    ComboCampo->SetItemIndex(0);
    Q_ConfigKorva->Close();
    Q_ConfigKorva->Open();
    vCalculoFaturamento = Q_ConfigKorva->FieldByName("CALCULO_FATURAMENTO")->AsString();
    // Has to run before rows are painted, as they take their colours from these boxes.
    CaptionsSituacoes();
    v_ExibeMensagem = true;
    Q_Empresa->Close();
    Q_Empresa->Open();
    PosicionaEmpresa(EmpresaAtual().AsInteger());
    DataInicialEd->SetDate(hoje - 60);
    DataFinalEd->SetDate(hoje);
    // The parameters are bound before the base class's FormShow, because the steps after that call
    // already read rows of this query.
    Q_Nota_Entrada->Close();
    Q_Nota_Entrada->ParamByName("CODIGO_EMPRESA")->SetAsInteger(EmpresaPosicionada());
    // The starting situations mirror the parameters of PesquisaNotas: "S" includes a situation and
    // "N" leaves it out, so closed, cancelled and denied invoices are hidden at first.
    for (const char* f : {"ABERTA", "DIVERGENTE", "ADVERTENCIA", "AG_ANALISE", "ANALISADO"})
        Q_Nota_Entrada->ParamByName(f)->SetAsString("S");
    for (const char* f : {"FECHADA", "CANCELADA", "DENEGADA"}) Q_Nota_Entrada->ParamByName(f)->SetAsString("N");
    // Zero means that no single key is asked for, so Q_Nota_EntradaBeforeOpen keeps the period
    // condition active.
    Q_Nota_Entrada->ParamByName("CHAVE")->SetAsInteger(0);
    Q_Nota_Entrada->ParamByName("DATA_INICIAL")->SetAsDate(DataInicialEd->Date());
    Q_Nota_Entrada->ParamByName("DATA_FINAL")->SetAsDate(DataFinalEd->Date());
    TF_EntryGrid2::FormShow(Sender);
    // FormDestroy runs the counterpart, Q_DesmarcaSuprimento, when the window goes.
    NovaQuery(U_Nota_Entrada_Novo_sql::Q_MarcaSuprimento)->ExecSQL();
    qryFluxoEntrada->Close();
    // The flow is read for the company of the list's current row. An empty list asks for company
    // 0, and if that finds nothing the flow stays "".
    qryFluxoEntrada->ParamByName("CODIGO_EMPRESA")
        ->SetAsInteger(Q_Nota_Entrada->IsEmpty() ? 0 : Q_Nota_Entrada->FieldByName("CODIGO_EMPRESA")->AsInteger());
    qryFluxoEntrada->Open();
    vFluxoEntrada = qryFluxoEntrada->IsEmpty() ? "" : qryFluxoEntrada->FieldByName("FLUXO_ENTRADA")->AsString();
    v_AprovacaoTituloPagar = false;
    Q_ParametrosNFe->Close();
    Q_ParametrosNFe->ParamByName("CODIGO_EMPRESA")->SetAsInteger(EmpresaAtual().AsInteger());
    Q_ParametrosNFe->Open();
    // Without a parameter row the three NFe settings are 0 and the Multi CTe tab stays hidden.
    const bool temParametros = !Q_ParametrosNFe->IsEmpty();
    utiliza_nfe = temParametros ? static_cast<int>(Q_ParametrosNFe->FieldByName("UTILIZA_NFE")->AsInteger()) : 0;
    tipo_ambiente =
        temParametros ? static_cast<int>(Q_ParametrosNFe->FieldByName("IDENTIFICACAO_AMBIENTE_NFE")->AsInteger()) : 0;
    tipo_emissor = temParametros ? static_cast<int>(Q_ParametrosNFe->FieldByName("TIPO_EMISSOR")->AsInteger()) : 0;
    tsMultiCte->SetTabVisible(temParametros &&
                              Q_ParametrosNFe->FieldByName("ATIVAR_INTEGRACAO_MULTI_CTE")->AsInteger() == 1);
}

void TF_Nota_Entrada_Novo::FormDestroy(ui::Component* Sender) {
    // A refused window returned from FormShow before marking anything, so there is nothing to
    // undo.
    if (!vAtivaCadNotaEntrada) return;
    TF_EntryGrid2::FormDestroy(Sender);
    NovaQuery(U_Nota_Entrada_Novo_sql::Q_DesmarcaSuprimento)->ExecSQL();
    // The invoice form is this window's child: it goes with it.
    F_Nota_Entrada_Detalhe_Novo = nullptr;
}

// ---- new, change, delete, eDoc ----

void TF_Nota_Entrada_Novo::B_NovoClick(ui::Component*) {
    // The click ends here even though a company is selected again: the user sees which one it is
    // and has to press the button once more.
    if (EmpresaPosicionada() == 0) {
        ui::Application->MessageBox("Empresa não foi selecionada.", "Informação", ui::MB_ICONINFORMATION);
        PosicionaEmpresa(EmpresaAtual().AsInteger());
        compras::Foca(Combo_Empresa);
        return;
    }
    TF_Nota_Entrada_Detalhe_Novo& d = *detalhe_;
    // Switches back on what B_AlteraClick or Q_Nota_EntradaAfterPost may have switched off,
    // because the same invoice form serves new and existing invoices.
    d.DBEdit5->SetEnabled(true);
    d.DBEdit5->SetColor(ui::clWindow);
    d.b_empresa->SetEnabled(true);
    d.DBDateEdit1->SetEnabled(true);
    d.dbDataEmissao->SetEnabled(true);
    d.NovoRegistro(Q_Nota_Entrada);
}

void TF_Nota_Entrada_Novo::B_AlteraClick(ui::Component*) {
    if (!Q_Nota_Entrada->Active() || Q_Nota_Entrada->IsEmpty()) return;
    TF_Nota_Entrada_Detalhe_Novo& d = *detalhe_;
    // The company of an existing invoice cannot be changed, so its edit and search button are
    // locked and greyed. B_NovoClick unlocks them again.
    d.DBEdit5->SetEnabled(false);
    d.DBEdit5->SetColor(ui::clMenu);
    d.b_empresa->SetEnabled(false);
    d.DBDateEdit1->SetEnabled(false);
    d.PageControl1->SetActivePage(d.TabSheetItens);
    // Flags left by an earlier import or edit are reset before the form opens, so they do not
    // affect this invoice.
    compras::ImportacaoAutomatica = false;
    encontrouDivergencia = false;
    geraCustoMedio = false;
    // The row's DEVOLUCAO value decides whether the form works with a supplier or a customer, so
    // it is applied before the record is opened.
    d.HabilitaFornecedorOuCliente(static_cast<int>(Q_Nota_Entrada->FieldByName("DEVOLUCAO")->AsInteger()));
    d.AlteraRegistro(Q_Nota_Entrada);
}

void TF_Nota_Entrada_Novo::B_ExcluiClick(ui::Component*) {
    if (!Q_Nota_Entrada->Active() || Q_Nota_Entrada->IsEmpty()) return;
    // The refusal for invoices tied to a purchase order is not made here but in
    // Q_Nota_EntradaBeforeDelete.
    detalhe_->ExcluiRegistro(Q_Nota_Entrada);
}

void TF_Nota_Entrada_Novo::BtneDocClick(ui::Component*) {
    if (!Q_Nota_Entrada->Active() || Q_Nota_Entrada->IsEmpty() ||
        Q_Nota_Entrada->FieldByName("ID_NOTA_FISCAL")->IsNull()) {
        ui::MessageDlg("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!",
                       ui::mtInformation, {ui::mbOK});
        return;
    }
    const std::int64_t id = Q_Nota_Entrada->FieldByName("ID_NOTA_FISCAL")->AsInteger();
    {
        ui::CreateForm<TF_eDoc>(this, F_eDoc);
        // Frees the window and clears its global pointer at the end of the block, also after an
        // exception. The list is thus reopened with the eDoc window already gone.
        struct Libera {
            ~Libera() {
                delete F_eDoc;
                F_eDoc = nullptr;
            }
        } libera;
        F_eDoc->gerenciarNFe(id);
    }
    // Reads the rows again with the same condition and parameters, so the list shows what the eDoc
    // window changed. The date switch survives too, because eliminarFiltroData_ is bound again at
    // each open.
    Q_Nota_Entrada->Close();
    Q_Nota_Entrada->Open();
}

void TF_Nota_Entrada_Novo::btnDadosXmlClick(ui::Component* Sender) {
    ui::CreateForm<TF_Dados_XML_Novo>(this, F_Dados_XML_Novo);
    // Releases the window and its global pointer even when the import raises.
    struct Libera {
        ~Libera() {
            delete F_Dados_XML_Novo;
            F_Dados_XML_Novo = nullptr;
        }
    } libera;
    F_Dados_XML_Novo->ImportaXML(Sender, EmpresaPosicionada());
}

void TF_Nota_Entrada_Novo::btn_ExportaExcelNotaEntradaClick(ui::Component*) {
    if (Q_Nota_Entrada->Active() && !Q_Nota_Entrada->IsEmpty()) ExportaGridExcel(view_NotasEntrada);
}

void TF_Nota_Entrada_Novo::BtnImprime1Click(ui::Component*) {
    if (!Q_Nota_Entrada->Active() || Q_Nota_Entrada->IsEmpty()) return;
    // The invoice form's table is the list's dataset: the row the report prints.
    if (detalhe_) detalhe_->MainTable = Q_Nota_Entrada;
    ui::CreateForm<TF_Rel_Nota_Entrada_Unica>(this, F_Rel_Nota_Entrada_Unica, ContextoImpressao());
    struct Libera {
        ~Libera() { ui::FreeAndNil(F_Rel_Nota_Entrada_Unica); }
    } libera;
    F_Rel_Nota_Entrada_Unica->ShowModal();
}

void TF_Nota_Entrada_Novo::b_imprime_notaClick(ui::Component*) {
    if (!Q_Nota_Entrada->Active() || Q_Nota_Entrada->IsEmpty()) return;
    // Taken before the dialog opens, so the NFe generated below belongs to the row that was
    // current at the click.
    const TContextoImpressaoNotaEntrada contexto = ContextoImpressao();
    ui::CreateForm<TF_Nota_Entrada_Impressao>(this, F_Nota_Entrada_Impressao, contexto);
    struct Libera {
        ~Libera() { ui::FreeAndNil(F_Nota_Entrada_Impressao); }
    } libera;
    // The dialog completes and saves the invoice; a cancel prints nothing.
    if (F_Nota_Entrada_Impressao->ShowModal() != ui::mrOk) return;
    if (utiliza_nfe == 1) {
        ui::CreateForm<TF_NFe>(this, F_NFe);
        struct LiberaNFe {
            ~LiberaNFe() { ui::FreeAndNil(F_NFe); }
        } liberaNFe;
        // Show does not wait, unlike ShowModal, so the window is visible only while gerarNFe works
        // and is freed when this block ends.
        F_NFe->Show();
        TNronf nronf{};
        // The number goes in position 1, not 0; the other positions keep the zero of the
        // initializer.
        nronf[1] = contexto.sequencialNotaEntrada;
        F_NFe->gerarNFe(nronf, 1, "ES", -1, 1);
        return;
    }
    // On paper the layout "imprime_nota_entrada" names would print; this library links no
    // layout of incoming invoices, so whatever the setting holds finds none and is refused.
    ui::MessageDlg("Não foi possível executar a impressão da(s) nota(s)!", ui::mtError, {ui::mbOK});
}

void TF_Nota_Entrada_Novo::b_reciboClick(ui::Component*) {
    if (!Q_Nota_Entrada->Active() || Q_Nota_Entrada->IsEmpty()) return;
    ImprimeReciboNota(this, ContextoImpressao());
}

TContextoImpressaoNotaEntrada TF_Nota_Entrada_Novo::ContextoImpressao() const {
    // Reads the current row, so callers first make sure that the list is open and not empty.
    return {Q_Nota_Entrada, Q_Nota_Entrada->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger()};
}

void TF_Nota_Entrada_Novo::pgPrincipalChange(ui::Component*) {
    ui::TabSheet* aba = pgPrincipal->ActivePage();
    // The invoice and Multi CTe tabs search again on each visit. The XML tab does so only while it
    // has no rows, because a new search would drop its ticks and clear its log.
    if (aba == tsNotasEntrada || aba == tsMultiCte ||
        (aba == tsImportacaoXML && (!Q_ImportaXML->Active() || Q_ImportaXML->IsEmpty())))
        btnLocalizaClick(btnLocaliza);
    const bool notas = aba == tsNotasEntrada;
    for (ui::SpeedButton* b : {B_Novo, B_Altera, B_Exclui, B_Filtro, BtneDoc, BtnImprime1, b_recibo, b_imprime_nota})
        b->SetEnabled(notas);
    // The loop above has just enabled every button, so the user's insert and delete restrictions
    // are applied after it.
    if (notas) {
        B_Novo->SetEnabled(!NO_Insert);
        B_Exclui->SetEnabled(!NO_Delete);
    }
}

void TF_Nota_Entrada_Novo::Combo_EmpresaCloseUp(ui::Component*) {
    // The dataset has to follow the combo before the search, since the search reads the company
    // from Q_Empresa.
    if (Combo_Empresa->ItemIndex() >= 0) Q_Empresa->Locate("CODIGO_EMPRESA", Combo_Empresa->KeyValue());
    btnLocalizaClick(btnLocaliza);
}

void TF_Nota_Entrada_Novo::view_NotasEntradaCustomDrawCell(ui::Component*, ui::GridColumn*, ui::CellStyle& Style) {
    // Black is the fallback for a situation without a box. The colour comes from the box of the
    // row's code, and the selection is applied last so that white on navy wins over it.
    Style.fontColor = ui::clBlack;
    static const std::pair<const char*, ui::CheckBox * TF_Nota_Entrada_Novo::*> legenda[] = {
        {"D", &TF_Nota_Entrada_Novo::CkbDivergentes}, {"A", &TF_Nota_Entrada_Novo::CkbAbertas},
        {"F", &TF_Nota_Entrada_Novo::CkbFechadas},    {"V", &TF_Nota_Entrada_Novo::CkbAdvertencia},
        {"C", &TF_Nota_Entrada_Novo::CkbCanceladas},  {"R", &TF_Nota_Entrada_Novo::CkbDenegadas},
        {"O", &TF_Nota_Entrada_Novo::ChkAgAnalise},   {"L", &TF_Nota_Entrada_Novo::ChkAnalisado}};
    const std::string s = Q_Nota_Entrada->FieldByName("SITUACAO")->AsString();
    for (const auto& [codigo, caixa] : legenda)
        if (s == codigo) Style.fontColor = (this->*caixa)->Font().Color;
    if (view_NotasEntrada->RowDrawnSelected(Q_Nota_Entrada->GetBookmark())) {
        Style.fontColor = ui::clWhite;
        Style.color = ui::clNavy;
    }
}

void TF_Nota_Entrada_Novo::view_NotasEntradaDblClick(ui::Component* Sender) {
    // A double click obeys the button's state, so it opens nothing while changes are disabled.
    if (B_Altera->Enabled()) B_AlteraClick(Sender);
}

// ---- the search bar ----

compras::Aba TF_Nota_Entrada_Novo::AbaAtiva() const {
    ui::TabSheet* aba = pgPrincipal->ActivePage();
    if (aba == tsImportacaoXML) return compras::Aba::ImportacaoXml;
    if (aba == tsMultiCte) return compras::Aba::MultiCte;
    return compras::Aba::NotasEntrada;
}

// Rebuilds the query's SQL from its original text and puts the search bar's condition into it. It
// returns false after telling the user that the text is invalid. On true, the caller still has to
// bind the remaining parameters and open the query.
bool TF_Nota_Entrada_Novo::AplicaFiltro(db::Query* q, const std::string& original, compras::Aba aba, bool& porChave) {
    q->Close();
    q->SQL().SetText(original);
    // With nothing chosen in a combo, the first field (Documento) and operator 3 (Igual) apply.
    const int campo = ComboCampo->ItemIndex() < 0 ? 0 : ComboCampo->ItemIndex();
    const int operador = ComboOperador->ItemIndex() < 0 ? 3 : ComboOperador->ItemIndex();
    const compras::Pesquisa p = compras::MontaPesquisa(aba, static_cast<compras::Campo>(campo),
                                                       static_cast<compras::Operador>(operador), Word_Search->Text());
    if (p.resultado == compras::Pesquisa::Resultado::Invalida) {
        ui::Application->MessageBox(p.mensagem, "Informação", ui::MB_ICONINFORMATION);
        compras::Foca(Word_Search);
        return false;
    }
    porChave = p.porChave;
    if (p.resultado == compras::Pesquisa::Resultado::Vazia) return true;
    // The condition must be in the text before the binding below, as it is what brings in the
    // PESQUISA parameter.
    SubstituiNoSQL(q, "/*FILTRO*/", p.filtro);
    // The integer is tested first because numerica is also true for whole numbers. As an integer,
    // a long document number keeps digits that a floating-point value could round off.
    if (p.valorInteiro) q->ParamByName("PESQUISA")->SetAsInteger(*p.valorInteiro);
    else if (p.numerica) q->ParamByName("PESQUISA")->SetAsFloat(p.valorNumero);
    else q->ParamByName("PESQUISA")->SetAsString(p.valorTexto);
    return true;
}

void TF_Nota_Entrada_Novo::btnLocalizaClick(ui::Component* Sender) {
    const compras::Aba aba = AbaAtiva();
    if (aba == compras::Aba::NotasEntrada) PesquisaNotas();
    else PesquisaDocumentos(aba, Sender);
}

void TF_Nota_Entrada_Novo::PesquisaNotas() {
    bool porChave = false;
    // AplicaFiltro has already shown the message; Abort stops the caller's remaining steps without
    // a second one.
    if (!AplicaFiltro(Q_Nota_Entrada, SQLOriginalNotaEntrada, compras::Aba::NotasEntrada, porChave)) core::Abort();
    db::Query* q = Q_Nota_Entrada;
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(EmpresaPosicionada());
    struct Situacao {
        const char* parametro;
        ui::CheckBox* caixa;
    };
    // Pairs each situation parameter with its box. A search by key sends "S" for every pair,
    // whatever is ticked.
    const Situacao situacoes[] = {{"ABERTA", CkbAbertas},       {"DIVERGENTE", CkbDivergentes},
                                  {"FECHADA", CkbFechadas},     {"ADVERTENCIA", CkbAdvertencia},
                                  {"CANCELADA", CkbCanceladas}, {"DENEGADA", CkbDenegadas},
                                  {"AG_ANALISE", ChkAgAnalise}, {"ANALISADO", ChkAnalisado}};
    // A key is found whatever its entry date and situation.
    for (const Situacao& s : situacoes)
        q->ParamByName(s.parametro)->SetAsString(porChave || s.caixa->Checked() ? "S" : "N");
    q->ParamByName("CHAVE")->SetAsInteger(0);
    q->ParamByName("DATA_INICIAL")->SetAsDate(DataDoCampo(DataInicialEd));
    q->ParamByName("DATA_FINAL")->SetAsDate(DataDoCampo(DataFinalEd));
    // Stored instead of bound here, because Q_Nota_EntradaBeforeOpen binds it. It must be set
    // before Open, and it stays valid for later reopenings of the same search.
    eliminarFiltroData_ = porChave ? 1 : 0;
    q->Open();
}

void TF_Nota_Entrada_Novo::PesquisaDocumentos(compras::Aba aba, ui::Component* Sender) {
    // Both document tabs stop without a company, although only the XML query receives it as a
    // parameter.
    if (EmpresaPosicionada() == 0) {
        ui::Application->MessageBox("Empresa não foi selecionada.", "Informação", ui::MB_ICONINFORMATION);
        PosicionaEmpresa(EmpresaAtual().AsInteger());
        compras::Foca(Combo_Empresa);
        core::Abort();
    }
    ui::WaitCursor espera;
    const bool xml = aba == compras::Aba::ImportacaoXml;
    db::Query* q = xml ? Q_ImportaXML : Q_MultiCTE;
    bool porChave = false;
    if (!AplicaFiltro(q, xml ? SQLOriginalImportaXML : SQLOriginalMultiCTE, aba, porChave)) core::Abort();
    (void)Sender;
    if (xml) {
        // A new search on the XML tab starts with an empty log; the Multi CTe tab leaves the log
        // as it is.
        log_.Limpa();
        q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(EmpresaPosicionada());
    }
    // Bound directly here, whereas the invoice list passes the same switch through
    // eliminarFiltroData_.
    q->ParamByName("ELIMINAR_FILTRO_DATA")->SetAsInteger(porChave ? 1 : 0);
    q->ParamByName("DATA_INICIAL")->SetAsDate(DataDoCampo(xml ? cxDataInicial : cxDataInicialMultiCTE));
    q->ParamByName("DATA_FINAL")->SetAsDate(DataDoCampo(xml ? cxDataFinal : cxDataFinalMultiCTE));
    q->Open();
    if (xml) {
        // The formats belong to the field objects, so they are set once the query is open.
        q->FieldByName("VALORTOTAL")->SetDisplayFormat("#,##0.00");
        q->FieldByName("DTEMISSAO")->SetDisplayFormat("dd/mm/yyyy hh:nn");
        // A CT-e the distribution gave no total shows its stored XML's service value.
        q->DisableControls();
        // Goes back to the first row and shows the grid again when the block ends, also if the
        // loop raises halfway.
        struct Reativa {
            db::Query* q;
            ~Reativa() {
                q->First();
                q->EnableControls();
            }
        } reativa{q};
        for (q->First(); !q->Eof(); q->Next()) {
            // Only a CT-e whose total is null is completed; a total of 0 counts as given and is
            // left alone.
            if (!q->FieldByName("VALORTOTAL")->IsNull() || q->FieldByName("ESPECIE")->AsString() != "CTE") continue;
            const auto valor = recebidos::ValorCTeArmazenado(q->FieldByName("CHAVE")->AsString());
            // Without a stored value the total simply stays null.
            if (!valor) continue;
            q->Edit();
            q->FieldByName("VALORTOTAL")->SetAsCurrency(*valor);
            q->Post();
        }
    }
    ui::DBGrid* v = xml ? static_cast<ui::DBGrid*>(view_ImportacaoXml) : view_MultiCTE;
    compras::Foca(v);
}

// ---- the "Importação XML" tab ----

namespace {

ui::TColor CorDoLog(recebidos::Cor c) {
    // Preto leaves the switch and shares the final black with any value the cases do not name.
    switch (c) {
        case recebidos::Cor::Azul: return ui::clBlue;
        case recebidos::Cor::Verde: return ui::clGreen;
        case recebidos::Cor::Roxo: return ui::clPurple;
        case recebidos::Cor::Vermelho: return ui::clRed;
        case recebidos::Cor::Fucsia: return ui::clFuchsia;
        case recebidos::Cor::Preto: break;
    }
    return ui::clBlack;
}

}  // namespace

void TF_Nota_Entrada_Novo::ConfiguraAbaXml() {
    compras::CarregaSql(Q_ImportaXML->SQL(), DocumentosRecebidos_sql::Q_ImportaXML);
    // ProcessMessages lets the log repaint during a long operation. It also lets other clicks
    // through, so handlers of this window can run while an import or a download is still going on.
    log_.aoRegistrar = [this](const recebidos::LinhaLog& l) {
        redtResultado->AppendLine(l.texto, CorDoLog(l.cor));
        ui::Application->ProcessMessages();
    };
    log_.aoLimpar = [this] { redtResultado->ClearLog(); };
    abreImportacao = recebidos::AbreJanelaImportacao(this);
    view_ImportacaoXml->OnGetProperties = [this](ui::Component*, ui::GridColumn* c, ui::ColumnEditor& e) {
        if (c != view_ImportacaoXmlMdeDescricao) return;
        // The button that opens the manifestation history appears only for these two values; other
        // rows show plain text.
        const std::string mde = Q_ImportaXML->FieldByName("MDE")->AsString();
        if (mde == "Sim" || mde == "Sim/Confirmado") e = ui::ColumnEditor::Button;
    };
    view_ImportacaoXml->OnGetCellHint = [this](ui::Component*, ui::GridColumn* c, std::string& hint) {
        if (c == view_ImportacaoXmlMdeDescricao) hint = "Clique aqui para visualizar os Detalhes da Manifestação";
    };
    view_ImportacaoXmlMdeDescricao->OnButtonClick = [this](ui::GridColumn*) {
        if (Q_ImportaXML->Active() && !Q_ImportaXML->IsEmpty())
            recebidos::MostraHistoricoManifesto(this, Q_ImportaXML->FieldByName("CHAVE")->AsString(), false);
    };
}

// Reads the documents in the order the grid shows them. GravaMarcas depends on that order, since
// it matches documents to rows by position alone.
std::vector<recebidos::DocumentoRecebido> TF_Nota_Entrada_Novo::DocumentosListados() const {
    std::vector<recebidos::DocumentoRecebido> docs;
    if (!Q_ImportaXML->Active()) return docs;
    for (db::Bookmark b : view_ImportacaoXml->DisplayRows())
        view_ImportacaoXml->ReadRecord(b, [&] { docs.push_back(recebidos::LeDocumentoRecebido(*Q_ImportaXML)); });
    return docs;
}

// Writes the ticks of a changed copy back to the rows. The list must come from DocumentosListados
// with the grid's order unchanged since then, or ticks would land on other documents.
void TF_Nota_Entrada_Novo::GravaMarcas(const std::vector<recebidos::DocumentoRecebido>& docs) {
    const std::vector<db::Bookmark> linhas = view_ImportacaoXml->DisplayRows();
    const db::Bookmark atual = Q_ImportaXML->GetBookmark();
    Q_ImportaXML->DisableControls();
    // Back on the remembered row with the grid shown again, also when the walk fails.
    struct Volta {
        db::Query* q;
        db::Bookmark b;
        ~Volta() {
            q->GotoBookmark(b);
            q->EnableControls();
        }
    } volta{Q_ImportaXML, atual};
    for (std::size_t i = 0; i < linhas.size() && i < docs.size(); ++i) {
        Q_ImportaXML->GotoBookmark(linhas[i]);
        // Rows whose tick did not change are not posted: with three documents and just the second
        // one altered, there is a single Edit and Post.
        if (Q_ImportaXML->FieldByName("CHECK_DOC")->AsInteger() == docs[i].check) continue;
        Q_ImportaXML->Edit();
        Q_ImportaXML->FieldByName("CHECK_DOC")->SetAsInteger(docs[i].check);
        Q_ImportaXML->Post();
    }
}

int TF_Nota_Entrada_Novo::QuantidadeDocumentosSelecionados() const {
    return recebidos::QuantidadeDocumentosSelecionados(DocumentosListados());
}

int TF_Nota_Entrada_Novo::QuantidadeAutorizadasSelecionadas() const {
    return recebidos::QuantidadeAutorizadasSelecionadas(DocumentosListados());
}

void TF_Nota_Entrada_Novo::MarcaTodosDocumentos(int valor) {
    // The marking is done on a copy; the rows change only when GravaMarcas writes it back.
    std::vector<recebidos::DocumentoRecebido> docs = DocumentosListados();
    recebidos::MarcaTodosDocumentos(docs, valor);
    GravaMarcas(docs);
}

void TF_Nota_Entrada_Novo::InverteSelecaoDocumentos() {
    std::vector<recebidos::DocumentoRecebido> docs = DocumentosListados();
    recebidos::InverteSelecaoDocumentos(docs);
    GravaMarcas(docs);
}

void TF_Nota_Entrada_Novo::b_SelecionarTodosClick(ui::Component*) { MarcaTodosDocumentos(1); }
void TF_Nota_Entrada_Novo::b_DesmarcarTodosClick(ui::Component*) { MarcaTodosDocumentos(0); }
void TF_Nota_Entrada_Novo::b_InverterSelecaoClick(ui::Component*) { InverteSelecaoDocumentos(); }

void TF_Nota_Entrada_Novo::btnExportaExcelClick(ui::Component*) {
    if (Q_ImportaXML->Active() && !Q_ImportaXML->IsEmpty()) ExportaGridExcel(view_ImportacaoXml);
}

void TF_Nota_Entrada_Novo::view_ImportacaoXmlCustomDrawCell(ui::Component*, ui::GridColumn*, ui::CellStyle& Style) {
    Style.fontColor = ui::clBlack;
    Style.fontStyle = 0;
    const recebidos::Desenho d = recebidos::DesenhoDocumento(recebidos::LeDocumentoRecebido(*Q_ImportaXML));
    using recebidos::Legenda;
    // The labels of the legend are the source of the colours, so changing a label's font colour
    // changes the rows too. A document without a matching entry stays black.
    const std::pair<Legenda, ui::Label*> legendas[] = {
        {Legenda::Pendente, lbLegendaPendente},
        {Legenda::Manifestado, lbLegendaManifestado},
        {Legenda::ManifestadoConfirmado, lbLegendaManifestadoConfirmado},
        {Legenda::OperacaoNaoRealizada, lbLegendaManifestadoOperacaoNaoRealizada},
        {Legenda::XmlBaixado, lbLegendaXmlBaixado}};
    if (d.riscado) Style.fontStyle = ui::fsStrikeOut;
    for (const auto& [legenda, rotulo] : legendas)
        if (d.legenda == legenda) Style.fontColor = rotulo->Font().Color;
    // Selection replaces the colours but not the font style, so a struck-out document stays struck
    // out while selected.
    if (view_ImportacaoXml->RowDrawnSelected(Q_ImportaXML->GetBookmark())) {
        Style.fontColor = ui::clWhite;
        Style.color = ui::clNavy;
    }
}

void TF_Nota_Entrada_Novo::view_ImportacaoXmlCheckPropertiesEditValueChanged(ui::Component*, ui::GridColumn* Column) {
    if (Column != view_ImportacaoXmlCheck) return;
    // The tick posts at once: it lives in the cached list only.
    if (Q_ImportaXML->State() == db::DataSetState::Edit) Q_ImportaXML->Post();
    const std::vector<db::Bookmark> linhas = view_ImportacaoXml->DisplayRows();
    const db::Bookmark atual = Q_ImportaXML->GetBookmark();
    // Finds the position of the ticked row among the displayed ones. If it is not there, the index
    // ends at the list's size and the method returns below.
    std::size_t indice = 0;
    while (indice < linhas.size() && linhas[indice] != atual) ++indice;
    // Read after the Post above, so the copy already contains the new tick.
    std::vector<recebidos::DocumentoRecebido> docs = DocumentosListados();
    if (indice >= docs.size()) return;
    // May change the ticks in the copy, with its reasons going to the log; the copy is therefore
    // written back to the rows afterwards.
    recebidos::VerificaEspecieSelecionada(docs, indice, log_);
    GravaMarcas(docs);
}

void TF_Nota_Entrada_Novo::b_downloadClick(ui::Component*) {
    ui::WaitCursor espera;
    ProgressBar1->SetVisible(true);
    // Hides the progress bar when the method ends, also if the download raises.
    struct Esconde {
        ui::ProgressBar* p;
        ~Esconde() { p->SetVisible(false); }
    } esconde{ProgressBar1};
    recebidos::ForcaDownload(EmpresaPosicionada(), DocumentosListados(), log_);
}

void TF_Nota_Entrada_Novo::b_mdeClick(ui::Component*) {
    if (!Q_ImportaXML->Active() || Q_ImportaXML->IsEmpty()) return;
    ui::WaitCursor espera;
    recebidos::ManifestaDocumentos(this, EmpresaPosicionada(), DocumentosListados(), log_);
}

void TF_Nota_Entrada_Novo::b_Exporta_XmlClick(ui::Component*) {
    recebidos::MostraExportacaoXml(this, EmpresaPosicionada(), core::Now());
}

void TF_Nota_Entrada_Novo::b_importa_notaClick(ui::Component*) {
    // When this gives false the search is not repeated, so the ticks and log lines stay on screen.
    if (!recebidos::GeraNotasEntrada(EmpresaPosicionada(), DocumentosListados(), log_, abreImportacao)) return;
    // The imported documents leave the list.
    btnLocalizaClick(b_importa_nota);
}

void TF_Nota_Entrada_Novo::ComboCampoCloseUp(ui::Component*) {
    Word_Search->SetText("");
    lbEmitente->SetCaption("");
    const auto campo = static_cast<compras::Campo>(ComboCampo->ItemIndex());
    // Searching by issuer code shows the name label and the lookup button and shortens the edit
    // from 280 to 50.
    const bool emitente = campo == compras::Campo::CodigoEmitente;
    lbEmitente->SetVisible(emitente);
    btnPesquisaEmitente->SetVisible(emitente);
    Word_Search->SetWidth(emitente ? 50 : 280);
    // A name is usually known in part, so it starts with Contendo (0); the other fields start with
    // Igual (3).
    ComboOperador->SetItemIndex(campo == compras::Campo::NomeEmitente ? 0 : 3);
    compras::Foca(Word_Search);
}

void TF_Nota_Entrada_Novo::ComboOperadorCloseUp(ui::Component*) { compras::Foca(Word_Search); }

void TF_Nota_Entrada_Novo::Word_SearchChange(ui::Component*) {
    // A search by key ignores the period and the situations, so their controls are disabled while
    // a key is typed. Blank text enables them again.
    const bool chave = static_cast<compras::Campo>(ComboCampo->ItemIndex()) == compras::Campo::ChaveAcesso &&
                       !core::Trim(Word_Search->Text()).empty();
    // The list type is written out because the controls are of different classes, and a plain
    // braced list would have no common type to deduce.
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             CkbAbertas, CkbDivergentes, CkbFechadas, CkbAdvertencia, CkbCanceladas, CkbDenegadas, DataInicialEd,
             DataFinalEd, cxDataInicial, cxDataFinal, cxDataInicialMultiCTE, cxDataFinalMultiCTE, Label4, Label6,
             Label7, lbPeriodoMultiCTE})
        c->SetEnabled(!chave);
}

void TF_Nota_Entrada_Novo::Word_SearchExit(ui::Component*) {
    if (static_cast<compras::Campo>(ComboCampo->ItemIndex()) != compras::Campo::CodigoEmitente) return;
    const std::string texto = core::Trim(Word_Search->Text());
    std::int64_t codigo = 0;
    // Blank text or a code that is not a whole number clears the name instead of raising a
    // message; MontaPesquisa refuses invalid text when the search runs.
    if (texto.empty() || !core::TryStrToWhole(texto, codigo)) {
        lbEmitente->SetCaption("");
        return;
    }
    const Variant nome = BuscaValor("KORVA_MAT.FORNECEDOR", "RAZAO_SOCIAL", "CODIGO_FORNECEDOR", Variant(codigo));
    // An unknown code shows no name, so a name left from an earlier code cannot remain.
    lbEmitente->SetCaption(nome.IsNull() || nome.IsEmpty() ? "" : nome.AsString());
}

void TF_Nota_Entrada_Novo::Word_SearchKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_RETURN && btnLocaliza->Enabled()) btnLocalizaClick(Sender);
}

void TF_Nota_Entrada_Novo::btnPesquisaEmitenteClick(ui::Component*) {
    compras::Foca(Word_Search);
    std::string texto;
    // The pieces are joined without a separator, so each one must carry its own spacing.
    for (const std::string& l : U_Nota_Entrada_Novo_sql::PesquisaEmitente) texto += l;
    Variant v = PesquisaGlobal2().Open(texto, 1, 2, 3, pgWordSearch);
    // Without a chosen issuer the typed text stays untouched.
    if (v.IsNull() || v.IsEmpty()) return;
    Word_Search->SetText(v.AsString());
    // Called by hand because setting the text does not leave the field, and the issuer's name is
    // looked up on exit.
    Word_SearchExit(Word_Search);
}

// ---- the header dataset's events ----

void TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforeOpen(db::DataSet*) {
    db::Query* q = Q_Nota_Entrada;
    db::Param* chave = Parametro(q, "CHAVE");
    // A missing, null or zero CHAVE means an ordinary search by period.
    const bool umaChave = chave && !chave->IsNull() && chave->AsFloat() != 0;
    // One of the two blocks ends up active: with CHAVE 0, as the searches set it, DATA is on and
    // CHAVE is off; any other value gives the reverse.
    AtivaBlocosSQL(q, {"DATA"}, false);
    if (!umaChave) AtivaBlocosSQL(q, {"DATA"}, true);
    AtivaBlocosSQL(q, {"CHAVE"}, umaChave);
    if (db::Param* p = Parametro(q, "ELIMINAR_FILTRO_DATA")) p->SetAsInteger(eliminarFiltroData_);
    // Null unless a program asks for one invoice.
    if (db::Param* p = Parametro(q, "SEQUENCIAL_NOTA_ENTRADA")) {
        // Giving the parameter a type and marking it as bound lets it go to the database as null
        // when nobody has set a value.
        p->SetDataType(db::FieldType::Float);
        p->SetBound(true);
    }
}

void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterOpen(db::DataSet* d) {
    // When another screen uses this dataset, the company query may still be closed, and the
    // company is read from it just below.
    if (telaChamadaNotaEntrada && !Q_Empresa->Active()) Q_Empresa->Open();
    if (!Q_ConfigKorva->Active()) Q_ConfigKorva->Open();
    std::int64_t empresa = EmpresaPosicionada();
    if (empresa == 0) empresa = EmpresaAtual().AsInteger();
    Q_NotaEntradaParametro->Close();
    Q_NotaEntradaParametro->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    Q_NotaEntradaParametro->Open();
    // The document-number mask is applied only for this country code and only if the company has a
    // parameter row; otherwise the field keeps its plain format.
    if (Q_ConfigKorva->FieldByName("CODIGO_PAIS_EMPRESA")->AsInteger() == 5860 && !Q_NotaEntradaParametro->IsEmpty()) {
        const std::string mascara = Q_NotaEntradaParametro->FieldByName("MASCARA_NUMERO_DOCUMENTO")->AsString();
        d->FieldByName("NOTA_ENTRADA")->SetDisplayFormat(mascara);
        d->FieldByName("NOTA_ENTRADA")->SetEditMask(mascara);
    }
    for (const char* f :
         {"TOTAL_PRODUTOS", "DESCONTOS", "FRETE", "DESPESAS_ACESSORIAS", "VALOR_TOTAL", "VALOR_IPI", "VALOR_SERVICO"})
        d->FieldByName(f)->SetDisplayFormat("###,###,##0.00");
    for (const char* f : {"SUBSTITUICAO_ICMS", "PESO_BRUTO", "PESO_LIQUIDO", "QUANTIDADE_VOLUMES"})
        d->FieldByName(f)->SetDisplayFormat(",0.00");
    // Money shows its cents also while it is typed.
    for (const char* f : {"TOTAL_PRODUTOS", "DESCONTOS", "FRETE", "DESPESAS_ACESSORIAS", "VALOR_TOTAL", "VALOR_IPI",
                          "VALOR_SERVICO", "SUBSTITUICAO_ICMS"})
        d->FieldByName(f)->SetEditFormat("0.00");
    // The mask takes 44 digits in twelve groups. Its "0" part keeps the separators out of the
    // stored value, so the field holds digits alone, and "_" marks the places not yet filled.
    d->FieldByName("CHAVE_ACESSO_NFE")->SetEditMask("99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_");
}

void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterScroll(db::DataSet* d) {
    // The event can fire before FormCreate has made the invoice form.
    if (!detalhe_) return;
    detalhe_->imgChaveValidaSefaz->SetVisible(!d->IsEmpty() && d->FieldByName("IMPORTADA")->AsInteger() == 1);
}

// Fills the defaults of a new invoice in the list's dataset, so they apply however the insert was
// started.
void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterInsert(db::DataSet* d) {
    d->FieldByName("Tipo_frete")->SetAsString("C");
    auto seq = NovaQuery(U_Nota_Entrada_Novo_sql::Q_SequenciaNota);
    seq->Open();
    d->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(seq->FieldByName("SEQUENCIAL")->AsInteger());
    std::int64_t empresa = EmpresaPosicionada();
    // With no positioned company the session's company is used, so the row does not start with
    // company 0.
    if (empresa == 0) empresa = EmpresaAtual().AsInteger();
    d->FieldByName("codigo_empresa")->SetAsInteger(empresa);
    auto e = NovaQuery(U_Nota_Entrada_Novo_sql::Q_EmpresaNova);
    e->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    e->Open();
    if (!e->IsEmpty()) {
        // An inserted row has no data from the query, so the company's name, state and country are
        // copied in here. If the company is not found they stay empty.
        d->FieldByName("razao_social_empresa")->SetValue(e->FieldByName("RAZAO_SOCIAL")->Value());
        d->FieldByName("uf_empresa")->SetValue(e->FieldByName("UF")->Value());
        d->FieldByName("codigo_pais")->SetValue(e->FieldByName("CODIGO_PAIS")->Value());
        if (e->FieldByName("CODIGO_PAIS")->AsInteger() == 598) d->FieldByName("serie")->SetAsString("A");
    }
    d->FieldByName("conferida")->SetAsString("N");
    // The server's date without its time, so a wrong clock on the workstation does not matter.
    d->FieldByName("data_entrada")->SetAsDateTime(core::DateOf(DataHoraServidor()));
    d->FieldByName("Senha")->SetAsInteger(ProximaSequencia("Korva_Mat.SQ_Senha_Nota"));
    for (const char* f :
         {"substituicao_icms", "frete", "descontos", "despesas_acessorias", "valor_ipi", "valor_servico"})
        d->FieldByName(f)->SetAsFloat(0);
    // The code and its description are separate fields and must be set as a pair; "A" is also the
    // code that gives the row the colour of the open invoices.
    d->FieldByName("situacao")->SetAsString("A");
    d->FieldByName("descricao_situacao")->SetAsString("ABERTA");
    d->FieldByName("origem")->SetAsString("M");
    for (const char* f : {"transferencia", "importada", "rateio_manual", "voucher", "voucher_utilizado"})
        d->FieldByName(f)->SetAsFloat(0);
    d->FieldByName("codigo_indice")->SetAsInteger(1);
    d->FieldByName("TIPO_DOCUMENTOS_RELACIONADOS")->SetAsString("NE");
    // The same call as in B_AlteraClick, with 0 in place of a stored DEVOLUCAO, as the row is new.
    if (detalhe_) detalhe_->HabilitaFornecedorOuCliente(0);
}

void TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforePost(db::DataSet*) {
    // Starts from the invoice form's context and adds what only the list knows. The invoice form
    // must exist, so a header cannot be posted without it.
    compras::TContextoGravacaoCabecalho c = detalhe_->ContextoGravacao();
    c.nota = Q_Nota_Entrada;
    c.fluxoEntrada = vFluxoEntrada;
    c.utilizaNfe = utiliza_nfe;
    c.tipoAmbiente = tipo_ambiente;
    if (!Q_ConfigKorva->Active()) Q_ConfigKorva->Open();
    c.codigoPaisEmpresa = static_cast<int>(Q_ConfigKorva->FieldByName("CODIGO_PAIS_EMPRESA")->AsInteger());
    c.empresaPosicionada = EmpresaPosicionada();
    // Passed as pointers, so GravaCabecalho works on this window's own flags and not on copies.
    c.encontrouDivergencia = &encontrouDivergencia;
    c.exibeMensagem = &v_ExibeMensagem;
    // An exception raised here stops the Post, and the row stays in edit mode.
    compras::GravaCabecalho(c);
}

void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterPost(db::DataSet* d) {
    // Once saved, a category that is filled in can no longer be changed on the form, and the same
    // goes for the company below.
    if (detalhe_ && !d->FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA")->IsNull()) {
        detalhe_->DBEdit28->SetEnabled(false);
        detalhe_->DBEdit28->SetColor(ui::clMenu);
        detalhe_->b_categoria->SetEnabled(false);
    }
    if (detalhe_ && !d->FieldByName("CODIGO_EMPRESA")->IsNull()) {
        detalhe_->DBEdit5->SetEnabled(false);
        detalhe_->DBEdit5->SetColor(ui::clMenu);
        detalhe_->b_empresa->SetEnabled(false);
    }
    // The linked occurrence record is updated only when the saved invoice is closed, has
    // IMPRIME_NOTA equal to 0 and carries an occurrence number.
    if (d->FieldByName("DESCRICAO_SITUACAO")->AsString() == "FECHADA" &&
        d->FieldByName("IMPRIME_NOTA")->AsInteger() == 0 && !d->FieldByName("ID_BOLETIM_OCORRENCIA_DEV")->IsNull()) {
        auto u = NovaQuery(U_Nota_Entrada_Novo_sql::Q_AtualizaBoletim);
        u->ParamByName("id_boletim_ocorrencia_dev")->SetAsInteger(d->FieldByName("ID_BOLETIM_OCORRENCIA_DEV")->AsInteger());
        u->ExecSQL();
    }
}

void TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforeDelete(db::DataSet* d) {
    auto q = NovaQuery(U_Nota_Entrada_Novo_sql::Q_OrdemCompraEntregue);
    q->ParamByName("p_sequencial_nota_entrada")->SetAsInteger(d->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    q->Open();
    // No matching purchase order: the deletion goes ahead. Otherwise the user is told and Abort
    // keeps the row from being deleted.
    if (q->IsEmpty()) return;
    ui::MessageDlg(
        "NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI ORDEM DE COMPRA. EXCLUA A ORDEM DE COMPRA ANTES DE "
        "EXCLUIR A NOTA",
        ui::mtError, {ui::mbOK});
    core::Abort();
}

// ---- the "Multi CTe" tab ----

void TF_Nota_Entrada_Novo::btnImportarMultiCTEClick(ui::Component* Sender) {
    db::Query* q = Q_MultiCTE;
    if (!q->Active() || q->IsEmpty()) return;
    // The current document only, as the tab lists it.
    const multicte::DocumentoMultiCte d = multicte::DocumentoDaLinha(*q);
    std::int64_t empresa = EmpresaPosicionada();
    if (empresa == 0) empresa = EmpresaAtual().AsInteger();
    auto uf = NovaQuery({"SELECT E.UF FROM KORVA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    uf->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    uf->Open();
    // A company that is not found gives an empty state code, and the import still runs.
    const std::string ufEmpresa = uf->IsEmpty() ? std::string() : uf->Fields(0)->AsString();
    {
        pnlGerandoNota->SetVisible(true);
        // Hides the panel at the end of the block, also after an exception, and before the list is
        // searched again.
        struct Esconde {
            ui::Panel* p;
            ~Esconde() { p->SetVisible(false); }
        } esconde{pnlGerandoNota};
        // The result is not used: a refusal is stored on the document's row, and the search below
        // reads that row again. The red version line goes to the XML tab's log, which this search
        // does not clear.
        multicte::ImportaDocumentoMultiCte(d, empresa, ufEmpresa, multicte::JanelasImportacao(this),
                                           [this](const std::string& linha) { log_.Registra(linha, recebidos::Cor::Vermelho); });
    }
    PesquisaDocumentos(compras::Aba::MultiCte, Sender);
}

// Called by the import window after saving. It changes just the company and the invoice number;
// the other parameters keep the values of the last search.
void TF_Nota_Entrada_Novo::AtualizaNotaEntradaImportada(std::int64_t sequencial) {
    Q_Nota_Entrada->Close();
    Q_Nota_Entrada->ParamByName("CODIGO_EMPRESA")->SetAsInteger(EmpresaPosicionada());
    Q_Nota_Entrada->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(sequencial);
    Q_Nota_Entrada->Open();
}

void TF_Nota_Entrada_Novo::btnPosicinarInconcistenciaClick(ui::Component* Sender) {
    db::Query* q = Q_MultiCTE;
    if (!q->Active() || q->IsEmpty()) return;
    // The search bar is borrowed for this lookup. The destructor puts the user's field, operator
    // and text back on every way out, including an Abort from the search.
    struct Restaura {
        TF_Nota_Entrada_Novo* l;
        int campo, operador;
        std::string texto;
        ~Restaura() {
            l->ComboCampo->SetItemIndex(campo);
            l->ComboOperador->SetItemIndex(operador);
            l->Word_Search->SetText(texto);
        }
    } restaura{this, ComboCampo->ItemIndex(), ComboOperador->ItemIndex(), Word_Search->Text()};
    // A CT-e without an invoice is looked up by its key in the XML tab; one that has an invoice is
    // looked up in the invoice list.
    const bool semNota = q->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->IsNull();
    ComboCampo->SetItemIndex(static_cast<int>(compras::Campo::ChaveAcesso));
    ComboOperador->SetItemIndex(static_cast<int>(compras::Operador::Igual));
    Word_Search->SetText(q->FieldByName("CTE_CHAVE_ACESSO")->AsString());
    if (semNota) {
        pgPrincipal->SetActivePage(tsImportacaoXML);
        PesquisaDocumentos(compras::Aba::ImportacaoXml, Sender);
        return;
    }
    pgPrincipal->SetActivePage(tsNotasEntrada);
    PesquisaNotas();
    const std::string situacao = Q_Nota_Entrada->IsEmpty() ? std::string() : Q_Nota_Entrada->FieldByName("SITUACAO")->AsString();
    // Invoices that are open ("A") or divergent ("D") go straight to the editor; in any other
    // situation the invoice is just shown in the list.
    if (situacao == "A" || situacao == "D") B_AlteraClick(Sender);
}
