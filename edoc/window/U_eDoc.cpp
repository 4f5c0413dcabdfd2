// The document manager: entry methods, the tab switch, selection, running log, certificate
// and mode checks, the billing-date control, Print, View and Cancel by document kind (the
// CT-e, MDF-e and printing controllers do their kinds' work), voiding, XML export, e-mail,
// remarks, the cancellation of printed notes and the small services the families call.
#include "edoc/window/U_eDoc.h"
#include "edoc/window/U_eDocSetaChaveNFSe.h"

#include <algorithm>
#include <memory>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "edoc/integrations/Desfazer.h"
#include "edoc/integrations/Logistica.h"
#include "edoc/nfe/EnvioNFe.h"
#include "edoc/window/U_Inutilizacao_eDoc.h"
#include "edoc/window/U_eDoc.sql.h"
#include "edoc/window/U_eDocCancelamento.h"
#include "edoc/window/U_eDocObservacao.h"
#include "edoc/window/U_eDocObservacao.sql.h"
#include "platform/db/Field.h"
#include "edoc/nfe/U_eDocNFe.sql.h"
#include "edoc/window/U_eDocContingenciaEPEC.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Transaction.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalControles.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

TF_eDoc* F_eDoc = nullptr;

namespace {

constexpr const char* kNenhumDocumento = "Nenhum documento eletrônico (Próprio) a ser gerenciado";
constexpr const char* kSelecioneNota = "Atenção! Selecione uma nota para prosseguir! ";
// Compared with the configured country code in two places: consultarStatusServico then returns
// without asking the server, and exibirLog shows each non-empty text in a warning box as well as
// in the log.
constexpr int kPaisSemStatus = 5860;

void Aviso(const std::string& texto) { ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK}); }

// Only an explicit Yes counts; any other way of leaving the box is a refusal.
bool Pergunta(const std::string& texto) {
    return ui::MessageDlg(texto, ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes;
}

// Re-enables the action buttons when it goes, whatever happened.
struct Botoes {
    TF_eDoc& f;
    // Disables the buttons on construction, so it has to be a named local created after the last
    // question the user may refuse. The destructor then covers early returns and exceptions alike.
    explicit Botoes(TF_eDoc& janela) : f(janela) { f.habilitaBotoesNFe(false, false); }
    ~Botoes() { f.habilitaBotoesNFe(true, false); }
};

// The connection the window's queries use.
db::Database& BancoDaJanela() {
    // The query is made just to learn which database it is attached to. The check turns a missing
    // connection into a readable error instead of a null dereference in the integration calls,
    // which take the database by reference.
    db::Database* banco = NovaQuery()->Database();
    if (!banco) throw core::Exception("Banco de dados não conectado.");
    return *banco;
}

// A null setting becomes 0, which differs from kPaisSemStatus, so an installation without a
// country code follows the ordinary path.
int CodigoPaisEmpresa() {
    Variant v = LeConfiguracao("CODIGO_PAIS_EMPRESA");
    return v.IsNull() ? 0 : int(v.AsFloat());
}

std::string Junta(const std::vector<std::string>& partes, const std::string& sep) {
    std::string r;
    // The separator is added once r has text: "12" and "15" with "," give "12,15", and an empty
    // list gives an empty string.
    for (const std::string& p : partes) r += (r.empty() ? "" : sep) + p;
    return r;
}

// "dd/mm/yyyy" as a date; raises on any other text.
core::TDateTime DataCurta(const std::string& texto) {
    core::TDateTime d{};
    if (!core::TryStrToDate(core::Trim(texto), d)) throw core::EConvertError("Data inválida: " + texto);
    return d;
}

}  // namespace

// Wires the window to its collaborators. The senders and the three controllers know the window
// through callbacks, which run later and read the tabs, the combo and the queries as they are at
// that moment, not as they were at construction.
TF_eDoc::TF_eDoc(ui::Component* AOwner) : TF_Single_Form5(AOwner) {
    CriaComponentes(this);
    // The order of the tests matters because manifest and trip tabs can stand beside a load list.
    // Those two therefore count only while they are the active page, whereas a visible CT-e or
    // NFS-e tab is enough by itself. Load lists and purchase orders fall through to NFe.
    manager_.abaAtual = [this] {
        if (TabSheetMDFe->TabVisible() && PageControl1->ActivePage() == TabSheetMDFe) return edoc::AbaManager::MDFe;
        if (TabSheetCTe->TabVisible()) return edoc::AbaManager::CTe;
        if (TabSheetViagem->TabVisible() && PageControl1->ActivePage() == TabSheetViagem)
            return edoc::AbaManager::Viagem;
        if (TabSheetNFSe->TabVisible()) return edoc::AbaManager::NFSe;
        return edoc::AbaManager::NFe;
    };
    envio_.log = [this](const std::string& texto, ui::TColor cor) { exibirLog(texto, cor); };
    envio_.formaEmissaoAtual = [this] { return formaEmissaoAtual(); };
    envio_.motivoContingencia = [this] { return motivoContingencia(); };
    envio_.contextoTX2.adicionarEmail = [this](TNFe& nfe) { adicionarEmailNFe(nfe); };
    envio_.contextoTX2.log = [this](const std::string& texto) { exibirLog(texto); };
    envioNFSe_.log = [this](const std::string& texto, ui::TColor cor) { exibirLog(texto, cor); };
    envioNFSe_.contextoTX2.adicionarEmail = [this](TNFe& nfe) { adicionarEmailNFSe(nfe); };
    envioNFSe_.informarChave = [this](const std::string& numero) { informarChaveNFSe(numero); };
    // Called by the service-note sender for a note it has added. Numbers are refreshed only if the
    // note is in the current selection, and Locate leaves the selection standing on that note for
    // AtualizarNumeracaoNota.
    envioNFSe_.aoAdicionarNota = [this](std::int64_t id) {
        if (Q_NFeSelecionada->Active() && Q_NFeSelecionada->Locate("ID_NOTA_FISCAL", db::Value(id)))
            AtualizarNumeracaoNota(*Q_NFeSelecionada);
    };
    // Builds a small Operacao by hand instead of calling operacaoIntegracoes, because that method
    // closes and reopens Q_NFeSelecionada and would lose the place of the loop that is cancelling
    // its notes one by one.
    envio_.aposCancelamento = [this](std::int64_t id_nota) {
        // The selection may be walked by the caller: only the window's flags are read here.
        edoc::integracoes::Operacao op;
        op.monitoramento = utilizaSistemaMonitoramento;
        op.empresa = static_cast<int>(empresaDaAba());
        op.voltarProcessamento = [](std::int64_t id) { edoc::nfe::setarNFeProcessamento(id); };
        edoc::integracoes::IntegrarAposCancelamento(BancoDaJanela(), id_nota, op, servicosIntegracao,
                                                    [this](const std::string& t, ui::TColor c) { exibirLog(t, c); });
    };
    TContextoCTe contextoCTe;
    contextoCTe.formaEmissao = [this] { return int(formaEmissaoAtual().codigo); };
    contextoCTe.romaneioComViagem = [this] { return TabSheetRomaneio->TabVisible() && v_id_viagem_romaneio != 0; };
    // Passed by address, so the controller sees later changes to the options. This works because
    // the window owns both the options and the controller.
    contextoCTe.opcoesAverbacao = &opcoesAverbacao;
    cte = std::make_unique<TeDocCTe>(contexto(), std::move(contextoCTe));
    TContextoImpressao contextoImpressao;
    contextoImpressao.selecionarNFe = [this] { return selecionarNFe(); };
    contextoImpressao.selecionarNotasRomaneio = [this] { selecionarNotasRomaneio(); };
    contextoImpressao.selecionarCTe = [this] { return cte->selecionar(); };
    contextoImpressao.remarcarSelecionados = [this](db::DataSet& processados) { remarcarSelecionados(processados); };
    contextoImpressao.defineUnidadeTributada = [this] { DefinirImpressaoUnidadeTributada(); };
    // Asking for the load lists goes through operacaoIntegracoes, which has a side effect: the
    // selection query is closed, reopened and left at its end. Code that is walking the selection
    // must not call this halfway.
    contextoImpressao.romaneios = [this] { return operacaoIntegracoes().romaneios; };
    contextoImpressao.abaMDFe = [this] { return AbaMDFeVisivel(); };
    contextoImpressao.semValidadeFiscal = [this](std::int64_t id) { return GeraDocumentoSemValidadeFiscal(id); };
    contextoImpressao.impressoraPreferida = [this] { return impressoraPreferida_; };
    contextoImpressao.servicos = &servicosIntegracao;
    contextoImpressao.sqlDuplicata = &sql_impressao_duplicata;
    impressao = std::make_unique<TeDocImpressao>(contexto(), std::move(contextoImpressao));
    mdfe = std::make_unique<TeDocMDFe>(contexto(), [this](const std::string& nota, double versao, std::int64_t id) {
        return NotaTecnicaVigenteMDFe(nota, versao, id);
    });
}

// Builds a fresh bundle of callbacks at each call, one for each controller. The habilitaBotoes
// callback passes false for the side buttons, so a controller that disables the buttons disables
// those too.
TContextoEDoc TF_eDoc::contexto() {
    TContextoEDoc c;
    c.janela = this;
    c.tela = this;
    c.manager = &manager_;
    c.log = [this](const std::string& texto, ui::TColor cor) { exibirLog(texto, cor); };
    c.habilitaBotoes = [this](bool habilitar) { habilitaBotoesNFe(habilitar, false); };
    c.abreParametros = [this](std::int64_t empresa) { abreParametros(empresa); };
    c.conectaManager = [this] { conectaManager(); };
    c.conectaEmitente = [this](const std::string& cnpj) { conectaEmitente(cnpj); };
    c.verificaCertificado = [this](const std::string& tipo) { VerificaVencimentoCertificado(tipo); };
    c.carregaMotivos = [this] { carregarMotivosContingencia(); };
    c.motivoContingencia = [this] { return motivoContingencia(); };
    c.falhaComunicacao = [this](bool visivel, const std::string& texto) { exibirFalhaComunicacao(visivel, texto); };
    c.semControle = [this](const std::string& evento) { return guardaSemControle(evento); };
    c.impressora = [this] { return ImpressoraEdocEscolhida(); };
    c.listaDaAba = [this] { return queryDaAbaAtual(); };
    return c;
}

void TF_eDoc::conectaEmitente(const std::string& cnpjEmitente) {
    // Works on the Q_Parametros row that is already open, unlike conectaManager, which reopens it
    // for the company of the current row. The parameters must therefore have been opened before
    // this is called.
    edoc::ParametrosManager p = edoc::parametrosDoDataSet(*Q_Parametros);
    qtdDiasNotificacao_ = p.qtd_dias_notificacao;
    if (auto erro = manager_.configurarConexaoManagerTexto(p, cnpjEmitente))
        ui::MessageDlgCaption(Caption(), *erro, ui::mtError, {ui::mbOK}, ui::mbOK);
}

// ---------------------------------------------------------------- entry methods

void TF_eDoc::mostraSomente(ui::TabSheet* aba) {
    // Hides every tab but the given one and only then activates it. The load-list and trip flows
    // make further tabs visible afterwards, once their queries have found rows, so this has to run
    // before those checks.
    for (ui::TabSheet* t :
         {TabSheetNFe, TabSheetRomaneio, TabSheetOrdemCompra, TabSheetViagem, TabSheetCTe, TabSheetNFSe, TabSheetMDFe})
        t->SetTabVisible(t == aba);
    PageControl1->SetActivePage(aba);
}

// Opens the general and the sales parameters for the same company, closing each before its
// parameter changes so that no row of the previous company remains. The two integration flags are
// refreshed here, so they follow the company last opened.
void TF_eDoc::abreParametros(std::int64_t empresa) {
    Q_Parametros->Close();
    Q_Parametros->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    Q_Parametros->Open();
    Q_ParametrosVendas->Close();
    Q_ParametrosVendas->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    Q_ParametrosVendas->Open();
    utilizaSistemaMonitoramento = Q_ParametrosVendas->FieldByName("UTILIZA_MONITORAMENTO_VIAGEM")->AsInteger() == 1;
    utilizaIntegracaoSafeTrace = Q_ParametrosVendas->FieldByName("INTEGRA_SAFE_TRACE")->AsInteger() == 1;
}

// Returns 0 when there is no list, or when it is closed or empty. Callers pass that value on as a
// query parameter, so they need no check of their own.
std::int64_t TF_eDoc::empresaDaAba() {
    db::Query* q = queryDaAbaAtual();
    if (!q || !q->Active() || q->IsEmpty()) return 0;
    return q->FieldByName("CODIGO_EMPRESA")->AsInteger();
}

void TF_eDoc::conectaManager() {
    // The parameters of the company of the row shown; a missing one is told in the error
    // box and the window opens all the same.
    Q_Parametros->Close();
    Q_Parametros->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresaDaAba());
    Q_Parametros->Open();
    // Takes the connection settings from the row just opened. It also refreshes the number of days
    // used for the certificate warning, so VerificaVencimentoCertificado should run after this
    // method and not before it.
    edoc::ParametrosManager p = edoc::parametrosDoDataSet(*Q_Parametros);
    qtdDiasNotificacao_ = p.qtd_dias_notificacao;
    if (auto erro = manager_.configurarConexaoManagerTexto(p))
        ui::MessageDlgCaption(Caption(), *erro, ui::mtError, {ui::mbOK}, ui::mbOK);
}

void TF_eDoc::carregarMotivosContingencia() {
    // Clears the list before looking at the parameters, so reasons of another company do not
    // survive when there are none to load. Index -1 leaves nothing chosen, which lets
    // validarSelecaoEnvio insist on a reason before a contingency send.
    ComboBoxMotivoContingencia->Items().Clear();
    if (!Q_Parametros->Active() || Q_Parametros->IsEmpty()) return;
    for (const std::string& motivo :
         edoc::MotivosContingencia(Q_Parametros->FieldByName("EDOC_MOTIVOS_CONTINGENCIA")->AsString()))
        ComboBoxMotivoContingencia->Items().Add(motivo);
    ComboBoxMotivoContingencia->SetItemIndex(-1);
}

// Companies without NF-e get the print-only panel and no server; the others connect,
// hear about their certificate and get their contingency reasons.
void TF_eDoc::regraUtilizaNFe(int alturaComNFe) {
    // Only the value 1 turns the electronic side on. The other branch returns before any contact
    // with the server, and shortens the window by the height of the panel it has just hidden.
    if (Q_ParametrosVendas->FieldByName("UTILIZA_NFE")->AsInteger() != 1) {
        Panel1->SetVisible(false);
        pnlVerificaCertificado->SetVisible(false);
        Pnl_Impressao->SetVisible(true);
        SetHeight(607 - Panel1->Height());
        btnCancelaFormulario->SetEnabled(false);
        return;
    }
    pnlVerificaCertificado->SetVisible(true);
    // The order is needed: conectaManager reopens Q_Parametros and sets up the connection, the
    // certificate question uses that connection, and the contingency reasons are read from the row
    // just opened.
    conectaManager();
    VerificaVencimentoCertificado("nfe");
    carregarMotivosContingencia();
    Panel1->SetVisible(true);
    Pnl_Impressao->SetVisible(false);
    SetHeight(alturaComNFe);
}

// Shows one note in a modal window and returns its key and situation after the window closes. When
// the note is not found the user is warned, the window is not shown and an empty TNFe is returned.
TNFe TF_eDoc::gerenciarNFe(std::int64_t id_nota_fiscal) {
    mostraSomente(TabSheetNFe);
    btnExportaRomaneioExcel->SetVisible(false);
    Panel4->SetVisible(false);
    btnComprovantes->SetVisible(true);
    Q_NFe->Close();
    Q_NFe->ParamByName("ID_NOTA_FISCAL")->SetAsInteger(id_nota_fiscal);
    Q_NFe->Open();
    // The parameters are opened even for an empty list, with company 0, so the queries and the two
    // integration flags do not keep values from an earlier call.
    abreParametros(Q_NFe->IsEmpty() ? 0 : Q_NFe->FieldByName("CODIGO_EMPRESA")->AsInteger());
    if (Q_NFe->IsEmpty()) {
        Aviso(kNenhumDocumento);
        return {};
    }
    GroupCancelamento->SetVisible(Q_NFe->FieldByName("SITUACAO")->AsString() == "C");
    regraUtilizaNFe(605);

    // The flag is worked out before the window opens because verificaSelecaoCancelamento refuses a
    // cancellation while it is set. It concerns notes of origin "FE", and stays false when the
    // note has no purchase order.
    V_ExistGuiaRecolhimento = false;
    if (Q_NFe->FieldByName("ORIGEM")->AsString() == "FE") {
        auto q = NovaQuery(U_eDoc_sql::OrdemCompraDaNota);
        q->ParamByName("SEQUENCIAL_NOTA")->SetAsInteger(Q_NFe->FieldByName("SEQUENCIAL_NOTA")->AsInteger());
        q->Open();
        if (!q->IsEmpty())
            V_ExistGuiaRecolhimento = possuiGuiaRecolhimento(q->FieldByName("ID_ORDEM_COMPRA_GADO")->AsInteger(),
                                                             Q_NFe->FieldByName("CODIGO_EMPRESA")->AsInteger());
    }
    // Resets the flag on every way out, even when the modal loop raises, so a later call for
    // another note does not inherit the refusal.
    struct Limpa {
        bool& flag;
        ~Limpa() { flag = false; }
    } limpa{V_ExistGuiaRecolhimento};
    ShowModal();
    TNFe nfe;
    // Read after the window has closed, from the list's current row. remarcarSelecionados reopens
    // that list after a send or a cancellation, so the caller receives the situation as last read
    // from the database.
    nfe.id_nota = Q_NFe->FieldByName("ID_NOTA_FISCAL")->AsInteger();
    nfe.situacao = Q_NFe->FieldByName("SITUACAO")->AsString();
    nfe.descricao_situacao = Q_NFe->FieldByName("SITUACAO_NOTA")->AsString();
    return nfe;
}

void TF_eDoc::gerenciarOrdemCompra(std::int64_t id_ordem_compra_gado) {
    mostraSomente(TabSheetOrdemCompra);
    btnExportaRomaneioExcel->SetVisible(false);
    btnComprovantes->SetVisible(false);
    colOrdemCompraId->SetVisible(false);
    Q_OrdemCompra->Close();
    Q_OrdemCompra->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsInteger(id_ordem_compra_gado);
    Q_OrdemCompra->Open();
    Panel4->SetVisible(true);
    // Both flags block cancellation, so the guard clears them when the window closes as well as on
    // an early return. It is declared before they are computed and so also covers an exception
    // raised by the checks.
    struct Limpa {
        TF_eDoc& f;
        ~Limpa() { f.V_ValidaSigSifApuracaoFechamentoAbate = f.V_ExistGuiaRecolhimento = false; }
    } limpa{*this};
    V_ValidaSigSifApuracaoFechamentoAbate = V_ExistGuiaRecolhimento = false;
    if (Q_OrdemCompra->IsEmpty()) {
        Aviso(kNenhumDocumento);
        return;
    }
    const std::int64_t empresa = Q_OrdemCompra->FieldByName("CODIGO_EMPRESA")->AsInteger();
    abreParametros(empresa);
    conectaManager();
    VerificaVencimentoCertificado("nfe");
    carregarMotivosContingencia();
    carregarModosNFe();
    // These two answers have to be in place before ShowModal: the cancel path reads the flags and
    // does not ask the database again.
    V_ValidaSigSifApuracaoFechamentoAbate = FechamentoAbateApurado(id_ordem_compra_gado);
    V_ExistGuiaRecolhimento = possuiGuiaRecolhimento(id_ordem_compra_gado, empresa);
    ShowModal();
}

void TF_eDoc::gerenciarRomaneio() {
    // The key list is the caller's hand-over: it goes when the window closes, whatever happened.
    struct Esvazia {
        // A destructor that lets an exception out ends the program, so whatever LimpaClausulaIn
        // raises is swallowed here.
        ~Esvazia() {
            try {
                LimpaClausulaIn(14);
            } catch (...) {
                // Nothing to tell: the window's own error is on its way out already.
            }
        }
    } esvazia;
    mostraSomente(TabSheetRomaneio);
    btnExportaRomaneioExcel->SetVisible(true);
    btnDesfazer->SetVisible(true);
    btnComprovantes->SetVisible(true);
    // No parameter is set on this query here; the caller prepares the keys beforehand, and the
    // guard above empties them once the window has closed. The parameters are then taken from the
    // company of the first row.
    Q_Romaneio->Close();
    Q_Romaneio->Open();
    Panel4->SetVisible(true);
    if (Q_Romaneio->IsEmpty()) return;
    abreParametros(Q_Romaneio->FieldByName("CODIGO_EMPRESA")->AsInteger());
    carregarModosNFe();
    regraUtilizaNFe(600);
    const std::int64_t romaneio = Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger();
    VerificarViagemRomaneio(romaneio);
    verificarMDFeRomaneioViagem(romaneio, 0);
    ShowModal();
}

// Looks for the trip of a load list. When there is one, its key is kept for the CT-e controller,
// the load list is remembered so that PageControl1Change can reopen the trips, and the trip tab is
// filled.
void TF_eDoc::VerificarViagemRomaneio(std::int64_t sequencialRomaneio) {
    auto q = NovaQuery(U_eDoc_sql::Q_VerificaFat_NFe_CTe);
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(sequencialRomaneio);
    q->Open();
    if (q->IsEmpty()) return;
    v_id_viagem_romaneio = q->FieldByName("ID_CTE_VIAGEM")->AsInteger();
    v_sequencial_romaneio_viagem = sequencialRomaneio;
    habilitaEdoc_Nfe_Cte(sequencialRomaneio);
}

void TF_eDoc::habilitaEdoc_Nfe_Cte(std::int64_t sequencialRomaneio) {
    // Q_Viagem serves two statements: this one lists the trips of a load list, and gerenciarViagem
    // installs another. The text is therefore replaced each time, with the query closed first and
    // the parameter set after the new text is in.
    Q_Viagem->Close();
    Q_Viagem->SQL().Clear();
    for (const std::string& l : U_eDoc_sql::Q_ViagemCteNfe) Q_Viagem->SQL().Add(l);
    Q_Viagem->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(sequencialRomaneio);
    Q_Viagem->Open();
    if (!Q_Viagem->IsEmpty()) TabSheetViagem->SetTabVisible(true);
}

// Asks on a separate query first, so Q_MDFe keeps its own statement and rows when there is no
// manifest. Callers pass 0 for the key they do not have: a load list with trip 0, or a trip with
// load list 0.
void TF_eDoc::verificarMDFeRomaneioViagem(std::int64_t sequencialRomaneio, std::int64_t idViagem) {
    auto q = NovaQuery(U_eDoc_sql::Q_MDFeRomaneioViagem);
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(sequencialRomaneio);
    q->ParamByName("ID_CTE_VIAGEM")->SetAsInteger(idViagem);
    q->Open();
    if (!q->IsEmpty()) habilitaEdocViagem(sequencialRomaneio, idViagem);
}

void TF_eDoc::gerenciarMDFe() {
    Q_MDFe->Close();
    Q_MDFe->Open();
    // Leaves before any tab is touched when there is no manifest, so the window keeps its previous
    // state.
    if (Q_MDFe->IsEmpty()) {
        ui::MessageDlg(kNenhumDocumento, ui::mtInformation, {ui::mbOK});
        return;
    }
    mostraSomente(TabSheetMDFe);
    Panel4->SetVisible(false);
    PageControl1->SetActivePage(TabSheetMDFe);
    mdfe->prepara();
    ShowModal();
}

// On the trip view, a row of another trip looks for that trip's manifests.
void TF_eDoc::Q_ViagemAfterScroll(db::DataSet* DataSet) {
    // Does nothing when the trip list is shown beside a load list, because there the load list's
    // own scroll decides which manifests are looked for.
    if (TabSheetRomaneio->TabVisible() || !DataSet->Active() || DataSet->IsEmpty()) return;
    const db::Field* campo = DataSet->FindField("ID_CTE_VIAGEM");
    if (!campo) return;
    const std::int64_t viagem = campo->AsInteger();
    // The trip list can hold several rows of one trip. Remembering the last trip avoids repeating
    // the manifest query for each of them: rows of trips 4, 4 and 5 lead to two searches.
    if (viagem == viagemMDFe_) return;
    viagemMDFe_ = viagem;
    verificarMDFeRomaneioViagem(0, viagem);
}


void TF_eDoc::carregarModos(bool modosCTe) {
    if (modosCTe) return cte->carregarModos();
    comboModo->Items().Clear();
    for (const char* modo : {"Normal", "FS-DA", "SCAN", "EPEC"}) comboModo->Items().Add(modo);
    comboModo->SetItemIndex(0);
}

void TF_eDoc::PageControl1Change(ui::Component*) {
    ui::TabSheet* aba = PageControl1->ActivePage();
    // Sets the buttons that differ between trip and load list in one place. The manifest buttons
    // are hidden in both cases, since mdfe->mostraAba handles that tab on its own.
    auto botoes = [this](bool viagem) {
        btnComprovantes->SetVisible(!viagem);
        btnDocumentos->SetVisible(true);
        btnTermoCompromisso->SetVisible(!viagem);
        btnEncerraMDFe->SetVisible(false);
        btnInserirCondutor->SetVisible(false);
        btnObservacaoMDFe->SetVisible(false);
        btnPreview->SetVisible(true);
        btnExporta->SetVisible(true);
        btnInutiliza->SetVisible(true);
        btnCertificados->SetVisible(false);
        btnAverbarSeguro->SetVisible(viagem);
        btnDesfazerFaturamentoCTe->SetVisible(viagem);
        // The load list's undo belongs to its notes: the trip tab has the CT-e's own.
        if (TabSheetRomaneio->TabVisible()) btnDesfazer->SetVisible(!viagem);
        btnObservacaoViagem->SetVisible(viagem);
        btnObservacaoRomaneio->SetVisible(!viagem);
        LblDanfeDacte->SetCaption(viagem ? "DACTE" : "DANFE");
    };
    try {
        if (aba == TabSheetViagem) {
            // Reopens the trips of the remembered load list on each entry to the tab, so CT-e
            // changed since the last visit are shown. Without a remembered load list the trip
            // query stays as it is.
            if (v_sequencial_romaneio_viagem != 0) habilitaEdoc_Nfe_Cte(v_sequencial_romaneio_viagem);
            if (!Q_Viagem->Active() || Q_Viagem->IsEmpty()) return;
            botoes(true);
            // The connection is set up again because conectaManager takes the company from the tab
            // that is now active, which may not be the company of the tab just left. The modes and
            // the status query need that connection.
            conectaManager();
            cte->carregarModos();
            cte->liga();
            cte->consultarStatusServico();
        } else if (aba == TabSheetMDFe) {
            mdfe->mostraAba();
        } else if (aba == TabSheetRomaneio) {
            botoes(false);
            conectaManager();
            carregarModos(false);
            consultarStatusServico();
        }
    } catch (const std::exception& e) {
        // An unreachable server is told in the log; the tab stays usable for what needs none.
        exibirLog(e.what(), ui::clRed);
    }
}

void TF_eDoc::gerenciarViagem() {
    mostraSomente(TabSheetViagem);
    btnExportaRomaneioExcel->SetVisible(false);
    Panel4->SetVisible(false);
    btnDocumentos->SetVisible(true);
    btnCertificados->SetVisible(false);
    btnTermoCompromisso->SetVisible(false);
    btnComprovantes->SetVisible(false);
    btnObservacaoRomaneio->SetVisible(false);
    btnObservacaoViagem->SetVisible(true);
    btnAverbarSeguro->SetVisible(true);
    btnDesfazerFaturamentoCTe->SetVisible(true);
    LblDanfeDacte->SetCaption("DACTE");
    Q_Viagem->Close();
    Q_Viagem->SQL().Clear();
    for (const std::string& l : U_eDoc_sql::Q_ViagemCTe) Q_Viagem->SQL().Add(l);
    Q_Viagem->Open();
    // With no rows the user is warned and the window is not shown, although the tabs and buttons
    // have already been arranged for trips.
    if (Q_Viagem->IsEmpty()) {
        Aviso("Nenhum documento eletrônico a ser gerenciado");
        return;
    }
    cte->prepara(TabSheetViagem);
    const std::int64_t viagem = Q_Viagem->FieldByName("ID_CTE_VIAGEM")->AsInteger();
    verificarMDFeRomaneioViagem(0, viagem);
    // The manifest check may have made another tab visible, so the trip tab is made the active
    // page once more before the window opens.
    PageControl1->SetActivePage(TabSheetViagem);
    ShowModal();
}

void TF_eDoc::gerenciarCTe() {
    mostraSomente(TabSheetCTe);
    btnExportaRomaneioExcel->SetVisible(false);
    Panel4->SetVisible(false);
    btnDocumentos->SetVisible(true);
    btnCertificados->SetVisible(false);
    btnTermoCompromisso->SetVisible(false);
    btnComprovantes->SetVisible(false);
    btnObservacaoRomaneio->SetVisible(false);
    btnObservacaoViagem->SetVisible(true);
    btnAverbarSeguro->SetVisible(true);
    btnDesfazerFaturamentoCTe->SetVisible(true);
    LblDanfeDacte->SetCaption("DACTE");
    // Q_CTe keeps its own statement and gets no parameter here. cte->prepara follows only when
    // there are rows, and receives the tab on which the controller is to work.
    Q_CTe->Close();
    Q_CTe->Open();
    if (Q_CTe->IsEmpty()) {
        Aviso("Nenhum documento eletrônico (Próprio) a ser gerenciado");
        return;
    }
    cte->prepara(TabSheetCTe);
    ShowModal();
}

// ---------------------------------------------------------------- load-list scroll

void TF_eDoc::Q_RomaneioAfterOpen(db::DataSet* DataSet) {
    // FindField is used instead of FieldByName so that a statement without the column passes over
    // the format.
    if (db::Field* f = DataSet->FindField("VALOR_TOTAL")) f->SetDisplayFormat("#,0.00");
    if (db::Field* f = DataSet->FindField("PESO_BRUTO")) f->SetDisplayFormat("#,0.000");
    // The list opens on its first load list: the one the window works on until a move.
    v_sequencial_romaneio_selecionado =
        DataSet->IsEmpty() ? 0 : DataSet->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger();
}

void TF_eDoc::Q_RomaneioAfterScroll(db::DataSet* DataSet) {
    // A loop of the window's own over the list (controls off) is no move of the user's.
    if (!DataSet->Active() || DataSet->IsEmpty() || DataSet->ControlsDisabled()) return;
    const std::int64_t romaneio = DataSet->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger();
    // Load lists have one row for each note, so most moves stay within the same load list.
    // Comparing with the remembered one keeps them from running the trip and manifest queries
    // again.
    if (romaneio == v_sequencial_romaneio_selecionado) return;
    v_sequencial_romaneio_selecionado = romaneio;
    try {
        // A failed lookup is written to the log instead of leaving the scroll handler, so the user
        // can go on browsing the list.
        VerificarViagemRomaneio(romaneio);
        verificarMDFeRomaneioViagem(romaneio, 0);
    } catch (const std::exception& e) {
        exibirLog(e.what(), ui::clRed);
    }
}

void TF_eDoc::habilitaEdocViagem(std::int64_t sequencialRomaneio, std::int64_t idViagem) {
    // The MDF-e list keeps this statement for the rest of the window's life.
    Q_MDFe->Close();
    Q_MDFe->SQL().Clear();
    for (const std::string& l : U_eDoc_sql::Q_MDFeRomaneioViagem) Q_MDFe->SQL().Add(l);
    Q_MDFe->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(sequencialRomaneio);
    Q_MDFe->ParamByName("ID_CTE_VIAGEM")->SetAsInteger(idViagem);
    Q_MDFe->Open();
    if (!Q_MDFe->IsEmpty()) TabSheetMDFe->SetTabVisible(true);
}

// Opens a service note by its key. An empty result is told and returns before the parameters and
// the server are touched; otherwise the steps match the NF-e entry, with the certificate asked for
// as "nfse".
void TF_eDoc::gerenciarNFSe(std::int64_t chave) {
    mostraSomente(TabSheetNFSe);
    btnExportaRomaneioExcel->SetVisible(false);
    btnComprovantes->SetVisible(false);
    Q_NFSe->Close();
    Q_NFSe->ParamByName("ID_NOTA_FISCAL")->SetAsInteger(chave);
    Q_NFSe->Open();
    Panel4->SetVisible(false);
    if (Q_NFSe->IsEmpty()) {
        Aviso(kNenhumDocumento);
        return;
    }
    abreParametros(Q_NFSe->FieldByName("CODIGO_EMPRESA")->AsInteger());
    conectaManager();
    VerificaVencimentoCertificado("nfse");
    carregarMotivosContingencia();
    regraUtilizaNFe(600);
    ShowModal();
    if (Q_NFSe->Active()) Q_NFSe->Edit();
    comboModo->Items().Clear();
    comboModo->Items().Add("Normal");
    comboModo->SetItemIndex(0);
}

// Answers which list the window is working on, and much of the class relies on it: the company,
// the renewed ticks, the renumbering and the integrations. It returns padrao when no tab is
// visible.
db::Query* TF_eDoc::queryDaAbaAtual(db::Query* padrao) {
    // The tab shown decides: a load list opens its trip tab beside it, and on that tab the
    // ticked CT-e are in the trip list, not in the load list's notes.
    const ui::TabSheet* ativa = PageControl1->ActivePage();
    // First pass: the active page wins if it is visible. With a load list and its trip tab side by
    // side, being on the trip tab yields Q_Viagem and being on the other yields Q_Romaneio.
    for (const auto& [aba, lista] : {std::pair<ui::TabSheet*, db::Query*>{TabSheetNFe, Q_NFe},
                                     {TabSheetRomaneio, Q_Romaneio},
                                     {TabSheetOrdemCompra, Q_OrdemCompra},
                                     {TabSheetCTe, Q_CTe},
                                     {TabSheetViagem, Q_Viagem},
                                     {TabSheetNFSe, Q_NFSe},
                                     {TabSheetMDFe, Q_MDFe}})
        if (ativa == aba && aba->TabVisible()) return lista;
    // Second pass, for when the active page gave no answer: the first visible tab in this fixed
    // order. A load list comes before the trip and manifest tabs, which may stand beside it.
    if (TabSheetNFe->TabVisible()) return Q_NFe;
    if (TabSheetRomaneio->TabVisible()) return Q_Romaneio;
    if (TabSheetOrdemCompra->TabVisible()) return Q_OrdemCompra;
    if (TabSheetViagem->TabVisible()) return Q_Viagem;
    if (TabSheetCTe->TabVisible()) return Q_CTe;
    if (TabSheetMDFe->TabVisible()) return Q_MDFe;
    if (TabSheetNFSe->TabVisible()) return Q_NFSe;
    return padrao;
}

void TF_eDoc::Q_NFeAfterOpen(db::DataSet* DataSet) {
    if (db::Field* f = DataSet->FindField("VALOR_TOTAL")) f->SetDisplayFormat("#,0.00");
}

void TF_eDoc::Q_ViagemAfterOpen(db::DataSet* DataSet) {
    for (const char* campo : {"VALOR_TOTAL_CARGA", "VALOR_PRESTACAO_SERVICO_TOTAL"})
        if (db::Field* f = DataSet->FindField(campo)) f->SetDisplayFormat("#,0.00");
}

// ---------------------------------------------------------------- show and close

void TF_eDoc::FormShow(ui::Component*) {
    // The pending-notes alert starts hidden, and TrataIndicadoresContingencia below shows it again
    // if the count calls for it.
    pnlAlerta->SetVisible(false);
    pnlAlerta->SetEnabled(false);
    // Asks the server only when the electronic panel is in use. Companies without NF-e had it
    // hidden by regraUtilizaNFe and cause no traffic here.
    if (Panel1->Visible()) verificarModoManager();
    // The certificates button needs a single note of origin "A" in situation "A". The visibility
    // and row tests come first, so FieldByName is not reached on a closed or empty query.
    btnCertificados->SetVisible(TabSheetNFe->TabVisible() && Q_NFe->Active() && !Q_NFe->IsEmpty() &&
                                Q_NFe->FieldByName("ORIGEM")->AsString() == "A" &&
                                Q_NFe->FieldByName("SITUACAO")->AsString() == "A");
    btnDocumentos->SetVisible(TabSheetNFe->TabVisible() || TabSheetRomaneio->TabVisible() ||
                              TabSheetViagem->TabVisible() || TabSheetCTe->TabVisible() || TabSheetNFSe->TabVisible());
    btnTermoCompromisso->SetVisible(TabSheetRomaneio->TabVisible());
    carregaPreferenciaImpressora();
    btnImprimeFormulario->SetEnabled(true);
    btnMonitoramento->SetVisible(utilizaSistemaMonitoramento);
    if (Panel1->Visible() && Q_Parametros->Active()) {
        // A company with the control on and no interval hears so, and the window opens
        // all the same without the control.
        try {
            HabilitarControleContingenciaEPEC(true);
        } catch (const core::EAbort&) {}
        TrataIndicadoresContingencia(formaEmissaoAtual());
    }
    if (Q_ParametrosVendas->Active()) {
        // The permission has to be read before desabilitarItemModo, which tests it and greys the
        // FS-DA entry only when the company does not allow that mode.
        vPermiteContigenciaFSDA = PermiteContingenciaFSDA(empresaDaAba());
        comboModo->SetStyle(vPermiteContigenciaFSDA ? ui::TComboBoxStyle::csDropDownList
                                                    : ui::TComboBoxStyle::csOwnerDrawFixed);
        desabilitarItemModo(1, true);
    }
}

void TF_eDoc::FormClose(ui::Component*, ui::TCloseAction&) {
    // The printer choice is written on closing, not when it is made, so the last choice of the
    // session is the one kept.
    gravaPreferenciaImpressora();
    RichProgresso->ClearLog();
}

// ---------------------------------------------------------------- log, server, certificate

void TF_eDoc::exibirLog(const std::string& texto, ui::TColor cor) {
    // Anything but black is set in bold, which makes errors and successes stand out from the
    // ordinary progress text.
    RichProgresso->AppendLine(texto, cor, cor == ui::clBlack ? ui::FontStyles(0) : ui::FontStyles(ui::fsBold));
    if (RichProgresso->Showing() && RichProgresso->CanFocus()) RichProgresso->SetFocus();
    if (CodigoPaisEmpresa() == kPaisSemStatus && !texto.empty())
        Aviso("Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro retornado.\r" + texto);
    // Pending window messages are handled inside this call, so a click can arrive in the middle of
    // a send or a cancellation. That is why the long operations disable the buttons before they
    // write their first line.
    ui::Application->ProcessMessages();
}

// Shows the certificate's expiry and, when it is near, a warning in red. A failure opens an error
// box and does not leave the method, so the entry methods still go on to show the window.
void TF_eDoc::VerificaVencimentoCertificado(const std::string& tipo) {
    lblInfoCertificado->SetCaption("");
    try {
        std::string retorno = manager_.vencimentoCertificado(tipo);
        // Error replies come as text too, so the reply is checked before it is trimmed and read as
        // a date.
        manager_.validaException(retorno);
        retorno = core::Trim(retorno);
        if (retorno.empty()) {
            lblInfoCertificado->SetCaption(edoc::kSemValidadeCertificado);
            return;
        }
        lblInfoDataCertificado->SetCaption(retorno);
        lblDataCertificado->SetCaption(retorno);
        const int dias = edoc::diasParaVencimentoCertificado(retorno);
        // The warning depends on the days left and on the company's notice period, which
        // conectaManager has put into qtdDiasNotificacao_. No returned text means there is nothing
        // to warn of, and the labels keep the plain date.
        if (auto aviso = edoc::avisoVencimentoCertificado(dias, qtdDiasNotificacao_)) {
            lblInfoCertificado->SetCaption(*aviso);
            lblInfoDataCertificado->SetFontColor(ui::clRed);
        }
    } catch (const std::exception& e) {
        ui::MessageDlg(std::string(edoc::kErroCertificado) + e.what(), ui::mtError, {ui::mbOK});
    }
}

void TF_eDoc::verificarModoManager() {
    try {
        const bool cte =
            TabSheetCTe->TabVisible() || (TabSheetViagem->TabVisible() && PageControl1->ActivePage() == TabSheetViagem);
        std::string modoCTe;
        if (cte) {
            // Cleared before the server is asked, so a failed query leaves the CT-e out of
            // contingency instead of keeping the answer of an earlier check.
            contingenciaCTe_ = false;
            manager_.modoManager(true);
            modoCTe = retornaModoCTe();
            contingenciaCTe_ = modoCTe == "CONTINGENCIA";
        } else {
            manager_.modoManager(false);
        }
        exibirFalhaComunicacao(false, "");
        // Only one status query is made. For CT-e it is made in the normal mode only; in
        // contingency retornaModoCTe has already filled in the labels and the combo.
        if (AbaMDFeVisivel()) mdfe->consultarStatusServico();
        else if (!cte || modoCTe == "NORMAL") consultarStatusServico();
    } catch (const std::exception&) {
        // Any failure in here marks the window as without control. guardaSemControle then refuses
        // send, resolve and cancel, and the message panel takes the place of the progress and
        // document groups.
        FSemControle = true;
        exibirFalhaComunicacao(true, edoc::kFalhaComunicacao);
    }
}

void TF_eDoc::exibirFalhaComunicacao(bool visivel, const std::string& texto) {
    ui::TFont fonte = MemoMensagemFalhaComunicacao->Font();
    // Long texts get the small font so that they fit. Up to 99 characters the text is large and
    // bold, with two line breaks in front to move it down in the box.
    if (core::Length(texto) > 99) {
        fonte.Size = 8;
        fonte.Style = 0;
        MemoMensagemFalhaComunicacao->SetText(texto);
    } else {
        fonte.Size = 12;
        fonte.Style = ui::fsBold;
        MemoMensagemFalhaComunicacao->SetText("\n\n" + texto);
    }
    MemoMensagemFalhaComunicacao->SetFont(fonte);
    pnlStatusComunicacaoManager->SetVisible(visivel);
    // Buttons and message panel are opposites: showing the failure disables the actions, and
    // hiding it enables them again. A call made only to clear the text therefore also enables the
    // buttons.
    habilitaBotoesNFe(!visivel, false);
    GroupBoxProgresso->SetVisible(!visivel);
    GroupBoxEdoc->SetVisible(!visivel);
}

void TF_eDoc::consultarStatusServico() {
    // The refresh button doubles as a lock: while it is disabled, no second query goes out,
    // whoever calls. TimerAtualizaStatusTimer enables it again after the timer's interval.
    if (CodigoPaisEmpresa() == kPaisSemStatus || !btnAtualizaStatus->Enabled()) return;
    const std::string modo = comboModo->Text();
    // Neither of these modes is checked against the service, so the labels keep what they showed
    // before.
    if (modo == "FS-DA" || modo == "EPEC") return;
    btnAtualizaStatus->SetEnabled(false);
    exibirLog("Consultando Status do Serviço...");
    const std::string retorno = manager_.statusServicoNFe();
    // An expired certificate is looked for before the general check of the reply, so it appears in
    // the failure panel with its own text instead of as an exception.
    if (auto vencido = edoc::verificarCertificadoVencido(retorno)) {
        exibirFalhaComunicacao(true, *vencido);
        return;
    }
    // The mode list is rebuilt first because the index taken from the reply refers to the entries
    // in this order. The reason box is then shown for any entry but the first.
    carregarModosNFe();
    edoc::StatusServico s = edoc::validarStatus(retorno);
    lblAmbiente->SetCaption(s.ambiente);
    if (s.itemModo >= 0) comboModo->SetItemIndex(s.itemModo);
    GroupBoxMotivoContingencia->SetVisible(comboModo->ItemIndex() != 0);
    lblScan->SetCaption(s.scan);
    lblSefaz->SetCaption(s.sefaz);
    if (s.modo != "EPEC") {
        manager_.validaException(retorno);
        TimerAtualizaStatus->SetEnabled(true);
    } else {
        TimerAtualizaStatus->SetEnabled(false);
    }
    RichProgresso->ClearLog();
}

void TF_eDoc::TimerAtualizaStatusTimer(ui::Component*) {
    TimerAtualizaStatus->SetEnabled(false);
    btnAtualizaStatus->SetEnabled(true);
}

void TF_eDoc::btnAtualizaStatusClick(ui::Component*) { consultarStatusServico(); }

std::string TF_eDoc::retornaModoCTe() {
    const std::string retorno = manager_.Get("/ManagerAPIWeb/cte/modo?getconfig");
    manager_.validaException(retorno);
    // The reply is searched in upper case, so the case of the server's text does not matter.
    // Without the FSDA mode the method returns at once and leaves the labels to the ordinary
    // status query.
    const std::string maiusculo = core::UpperCase(retorno);
    if (maiusculo.find("MODOOPERACAO=FSDA") == std::string::npos) return "NORMAL";
    char ambiente = ' ';
    // The character after "AMBIENTE=" (nine characters) gives the environment: "AMBIENTE=2" shows
    // "Homologação" and any other value "Produção". A separator in that place means the value is
    // empty, and the size test guards against a reply that ends there.
    if (size_t at = maiusculo.find("AMBIENTE="); at != std::string::npos && at + 9 < retorno.size())
        ambiente = retorno[at + 9] == '|' ? ' ' : retorno[at + 9];
    lblAmbiente->SetCaption(ambiente == '2' ? "Homologação" : "Produção");
    comboModo->SetItemIndex(1);
    GroupBoxMotivoContingencia->SetVisible(true);
    return "CONTINGENCIA";
}

core::TDateTime TF_eDoc::ServerDate() {
    auto q = NovaQuery(U_eDoc_sql::DataServidor);
    q->Open();
    return q->Fields(0)->AsDateTime();
}

// Wraps ServerDate so that callers get one fixed message, whatever the database reported.
core::TDateTime TF_eDoc::fDataServidor() {
    try {
        return ServerDate();
    } catch (const std::exception&) {
        throw core::Exception("Erro ao buscar a Data Servidor");
    }
}

void TF_eDoc::GravarXMLRetornoSefaz(const std::string& xml, const std::string& retorno, std::int64_t id_cupom) {
    try {
        // The XML goes without its character-data wrapper.
        std::string limpo = core::StringReplace(xml, "<![CDATA[", "", core::rfReplaceAll);
        limpo = core::StringReplace(limpo, "]]>", "", core::rfReplaceAll);
        // The key selects the receipt to update. A failure is raised again with an explanation in
        // front of the original text, so the caller learns that the storing failed and not the
        // transmission.
        auto q = NovaQuery(U_eDoc_sql::GravaXMLRetornoSefaz);
        q->ParamByName("XML_SEFAZ")->SetAsMemo(limpo);
        q->ParamByName("RETORNO_SEFAZ")->SetAsMemo(retorno);
        q->ParamByName("ID_CUPOM")->SetAsInteger(id_cupom);
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw core::Exception(std::string("Ocorreu o seguinte erro ao gravar o XML de retorno: ") + e.what());
    }
}

// ---------------------------------------------------------------- operations

bool TF_eDoc::guardaSemControle(const std::string& evento) {
    // True means that the caller must stop. The user has been warned by then, so callers just
    // return.
    if (!FSemControle) return false;
    Aviso("Atenção! \"" + evento + "\"! Processo sem Controle.");
    return true;
}

// Sorts the send by document kind. Manifests go first to their controller, notes pass the
// billing-date control, which leaves by an exception when it refuses, and CT-e go to theirs. What
// remains is selected, validated and sent as NFS-e or NF-e.
void TF_eDoc::btnEnviaClick(ui::Component*) {
    if (AbaMDFeVisivel()) {
        if (!guardaSemControle("Não poder ser efetuado o Envio do Documento Fiscal")) mdfe->enviar(false);
        return;
    }
    // The billing date rules the notes only; the trip tab sends CT-e.
    if (!abaCTeAtiva()) VerificarDatasFaturamentoRomaneio();
    if (guardaSemControle("Não poder ser efetuado o Envio do Documento Fiscal")) return;
    if (abaCTeAtiva()) return cte->enviar(false);
    habilitaBotoesNFe(false, false);
    struct Reabilita {
        TF_eDoc& f;
        ~Reabilita() { f.habilitaBotoesNFe(true, false); }
    } reabilita{*this};
    // The guard above is already in force, so a refused validation or an exception still gives the
    // buttons back. The selection has to be rebuilt before validarSelecaoEnvio, which reads the
    // selected notes.
    selecionarNFe();
    if (!validarSelecaoEnvio("E")) return;
    if (AbaNFSeVisivel()) {
        enviarNFSeSelecionadas();
        return;
    }
    enviarNFeSelecionadas();
}

// Follows the same route as the send with operation "R", which accepts notes in processing instead
// of notes in typing.
void TF_eDoc::btnResolveClick(ui::Component*) {
    if (AbaMDFeVisivel()) {
        if (!guardaSemControle("Não poder ser efetuado o Evento de Resolver")) mdfe->enviar(true);
        return;
    }
    if (!abaCTeAtiva()) VerificarDatasFaturamentoRomaneio();
    if (guardaSemControle("Não poder ser efetuado o Evento de Resolver")) return;
    if (abaCTeAtiva()) return cte->enviar(true);
    habilitaBotoesNFe(false, false);
    struct Reabilita {
        TF_eDoc& f;
        ~Reabilita() { f.habilitaBotoesNFe(true, false); }
    } reabilita{*this};
    RichProgresso->ClearLog();
    // Checked before the selection is read, so a contingency mode ends here with a warning and the
    // list stays untouched.
    if (const int codigo = formaEmissaoAtual().codigo; codigo != 1 && codigo != 3) {
        Aviso("Atenção! Somente é possível utilizar o Resolve no modo Normal!");
        return;
    }
    selecionarNFe();
    if (!validarSelecaoEnvio("R")) return;
    if (AbaNFSeVisivel()) {
        resolverNFSeSelecionadas();
        return;
    }
    resolverNFeFacade();
}

void TF_eDoc::comboModoCloseUp(ui::Component*) {
    if (AbaMDFeVisivel()) {
        mdfe->alterarModoEmissao();
        return;
    }
    // A greyed entry can still be reached in the list, so the choice is tested here as well, put
    // back to the first entry and explained before any question is asked.
    if (!vPermiteContigenciaFSDA && comboModo->ItemIndex() == 1) {
        comboModo->SetItemIndex(0);
        Aviso("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais.");
        return;
    }
    if (ui::MessageDlg("Deseja realmente mudar o Modo de Transmissão?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) !=
        ui::mrYes)
        return;
    alterarModoEmissao();
    // The timer is set up again after a change of mode, with the interval the company configured.
    HabilitarControleContingenciaEPEC(true);
}

void TF_eDoc::alterarModoEmissao() {
    RichProgresso->ClearLog();
    // The description is read from the combo before the server is told, so the combo must already
    // show the new mode when this method is called.
    const std::string modo = formaEmissaoAtual().descricao;
    try {
        const std::string aviso = envio_.alterarModoEmissao(modo);
        const bool contingencia = core::UpperCase(modo) != "NORMAL";
        GroupBoxMotivoContingencia->SetVisible(contingencia);
        ui::MessageDlg(aviso, ui::mtInformation, {ui::mbOK});
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        ui::MessageDlg(
            std::string("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") + e.what(),
            ui::mtError, {ui::mbOK});
        // After a failure the status is queried again, so the combo returns to the mode the server
        // reports and does not go on showing a change that did not happen.
        consultarStatusServico();
    }
}

void TF_eDoc::carregarModosNFe() {
    if (!Q_Parametros->Active()) {
        Q_Parametros->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresaDaAba());
        Q_Parametros->Open();
    }
    // The chosen position is kept while the list is rebuilt and used again if it still exists. It
    // is a position and not a text: index 2 means the company's SVC, whichever of its names the
    // parameters hold.
    const int escolhido = comboModo->ItemIndex();
    const std::string svc = Q_Parametros->IsEmpty() ? "SVC-RS" : Q_Parametros->FieldByName("SVC")->AsString();
    comboModo->Items().Clear();
    comboModo->SetItemEnabled(1, true);  // the new entries are marked afresh
    comboModo->Items().Add("Normal");
    comboModo->Items().Add("FS-DA");
    comboModo->Items().Add(svc);
    comboModo->Items().Add("EPEC");
    comboModo->SetItemIndex(escolhido >= 0 && escolhido < comboModo->Items().Count() ? escolhido : 0);
    desabilitarItemModo(1, true);
}

void TF_eDoc::desabilitarItemModo(int indice, bool desabilitar) {
    // Does nothing when the mode is allowed or the index is out of range. The ItemEnabled test
    // keeps a second call from adding the suffix twice, which would give "FS-DA (Desabilitado)
    // (Disabled)"-like texts.
    if (vPermiteContigenciaFSDA || !desabilitar || indice < 0 || indice >= comboModo->Items().Count() ||
        !comboModo->ItemEnabled(indice))
        return;
    // A greyed entry cannot stay chosen: the list goes back to the normal mode.
    if (comboModo->ItemIndex() == indice) comboModo->SetItemIndex(0);
    comboModo->SetItemEnabled(indice, false);
    comboModo->Items().SetStrings(indice, comboModo->Items()[indice] + " (Desabilitado)");
}

void TF_eDoc::TrataIndicadoresContingencia(const TFormaEmissao& forma) {
    if (!Q_Parametros->Active()) {
        Q_Parametros->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresaDaAba());
        Q_Parametros->Open();
    }
    // The pending documents are counted in the normal mode only, and only for a company with the
    // control active; otherwise the panel is left as it is.
    if (forma.codigo != 1 || Q_Parametros->IsEmpty() ||
        Q_Parametros->FieldByName("ATIVA_CONTROLE_EPEC")->AsInteger() != 1)
        return;
    std::int64_t quantidade = 0;
    // The error is kept, not thrown at once, so the label and the panel are first brought into
    // line with a count of 0. The caller then receives it after the display has been updated.
    std::optional<std::string> erro;
    try {
        auto q = NovaQuery(U_eDoc_sql::NotasEpecPendentes);
        q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(Q_Parametros->FieldByName("CODIGO_EMPRESA")->AsInteger());
        q->Open();
        quantidade = q->FieldByName("QTD")->AsInteger();
    } catch (const std::exception& e) {
        erro = e.what();
    }
    lblTextoDocumentosPendentes->SetCaption(
        "Documentos em Contingência não Autorizados: " + std::to_string(quantidade) + " (Transmitir)");
    pnlAlerta->SetVisible(quantidade > 0);
    pnlAlerta->SetEnabled(pnlAlerta->Visible());
    if (erro) throw core::Exception(*erro);
}

void TF_eDoc::TimerStandByTimer(ui::Component*) { TrataIndicadoresContingencia(formaEmissaoAtual()); }

void TF_eDoc::btnContingenciaClick(ui::Component*) {
    if (core::UpperCase(formaEmissaoAtual().descricao) != "NORMAL") {
        Aviso("A forma de emissão deve estar no Modo Normal para realizar as transmissões. Por Favor Verifique");
        return;
    }
    TContextoContingenciaEPEC contexto;
    // The dialog receives the resolve operation as a callback and is told of each resolved note
    // through aCadaNota. The selection query is reopened as it stands, without selecionarNFe, so
    // the keys must have been prepared before the callback runs.
    contexto.resolver = [this](const std::function<void(std::int64_t)>& aCadaNota) {
        Q_NFeSelecionada->Close();
        Q_NFeSelecionada->Open();
        if (!validarSelecaoEnvio("R")) return;
        envio_.aoResolverNota = [&aCadaNota](std::int64_t id) { aCadaNota(id); };
        // aoResolverNota holds a reference to the callback's parameter, which ends with this call.
        // The guard releases it on every way out, so a later resolve from the main buttons does
        // not call through a dead reference.
        struct Solta {
            edoc::nfe::TEnvioNFe& e;
            ~Solta() { e.aoResolverNota = nullptr; }
        } solta{envio_};
        resolverNFeFacade();
    };
    // Lets the dialog read the progress lines, since the resolve writes its messages to this
    // window's log.
    contexto.log = [this] { return RichProgresso->LogLines(); };
    std::unique_ptr<TF_eDocContingenciaEPEC> lista(new TF_eDocContingenciaEPEC(this, std::move(contexto)));
    lista->ShowModal();
}

std::int64_t TF_eDoc::empresaDaNotaFiscal(std::int64_t id_nota) { return edoc::tx2::empresaDaNotaFiscal(id_nota); }

TFormaEmissao TF_eDoc::formaEmissaoAtual() {
    TFormaEmissao f;
    const std::string texto = comboModo->Text();
    // FS-DA is recognised by position because a greyed entry carries a suffix in its text. The
    // other modes go by text, as the third entry can be either SVC, and what is not recognised
    // counts as normal.
    if (comboModo->ItemIndex() == 1) f.codigo = 5, f.descricao = "FS-DA";
    else if (texto == "SVC-AN") f.codigo = 6, f.descricao = "SVC-AN";
    else if (texto == "SVC-RS") f.codigo = 7, f.descricao = "SVC-RS";
    else if (texto == "EPEC") f.codigo = 4, f.descricao = "EPEC";
    else f.codigo = 1, f.descricao = "Normal";
    return f;
}

std::string TF_eDoc::motivoContingencia() {
    // Nothing chosen gives an empty text instead of whatever the combo displays.
    return ComboBoxMotivoContingencia->ItemIndex() < 0 ? std::string() : ComboBoxMotivoContingencia->Text();
}

// Copies the selection into plain values, so the sender does not depend on the query's cursor,
// which other calls move or reopen while the lot is under way. The query is left at its end.
std::vector<edoc::nfe::NotaSelecionada> TF_eDoc::notasSelecionadas() {
    std::vector<edoc::nfe::NotaSelecionada> notas;
    for (Q_NFeSelecionada->First(); !Q_NFeSelecionada->Eof(); Q_NFeSelecionada->Next()) {
        edoc::nfe::NotaSelecionada n;
        n.id_nota = Q_NFeSelecionada->FieldByName("ID_NOTA_FISCAL")->AsInteger();
        n.chave_acesso = core::Trim(Q_NFeSelecionada->FieldByName("CHAVE_ACESSO")->AsString());
        n.numero_documento = Q_NFeSelecionada->FieldByName("NUMERO_DOCUMENTO")->AsString();
        n.serie = Q_NFeSelecionada->FieldByName("SERIE")->AsString();
        n.forma_emissao = static_cast<int>(Q_NFeSelecionada->FieldByName("FORMA_EMISSAO")->AsInteger());
        n.tipo_documento = static_cast<int>(Q_NFeSelecionada->FieldByName("TIPO_DOCUMENTO")->AsInteger());
        n.id_entidade_dest = Q_NFeSelecionada->FieldByName("ID_ENTIDADE_DEST")->AsInteger();
        n.nome_dest = Q_NFeSelecionada->FieldByName("NOME_DEST")->AsString();
        notas.push_back(n);
    }
    return notas;
}

void TF_eDoc::enviarNFeSelecionadas() {
    // The status query comes before the settings below because it refreshes lblAmbiente, from
    // which the environment is taken. The log is cleared afterwards to start the send on an empty
    // panel.
    if (!Q_NFeSelecionada->IsEmpty()) consultarStatusServico();
    RichProgresso->ClearLog();
    envio_.ordemDeCompra = TabSheetOrdemCompra->TabVisible();
    // The first letter of the label, in upper case, is the environment: "Produção" gives "P" and
    // "Homologação" gives "H". An empty label counts as production.
    envio_.contextoTX2.ambiente = core::Trim(lblAmbiente->Caption()).empty()
                                      ? "P"
                                      : core::UpperCase(core::Trim(lblAmbiente->Caption()).substr(0, 1));
    envio_.contextoTX2.descricaoAmbiente = core::Trim(lblAmbiente->Caption());
    envio_.contextoTX2.impressoraEdoc = ImpressoraEdocEscolhida();
    // The CSRT code is a secret of the installation, never a column anyone may read.
    const std::string csrt = core::Trim(ui::Application->Settings().ReadString("NFe", "CodigoCSRT"));
    // An empty setting becomes nullopt, so the code that builds the document can tell "no code
    // configured" from a code.
    envio_.contextoTX2.codigoCSRT = csrt.empty() ? std::nullopt : std::optional<std::string>(csrt);
    const edoc::integracoes::Log log = [this](const std::string& t, ui::TColor c) { exibirLog(t, c); };
    try {
        auto notas = notasSelecionadas();
        // Runs before the lot goes out and returns the notes whose card payment failed. The notes
        // were copied beforehand because building the operation reopens the selection query.
        const std::vector<std::int64_t> recusadas =
            edoc::integracoes::IntegrarAntesDoEnvio(BancoDaJanela(), operacaoIntegracoes(), servicosIntegracao, log);
        // A note whose card payment was refused stays in typing, out of the lot; the others go.
        const auto recusada = [&](std::int64_t id) {
            return std::find(recusadas.begin(), recusadas.end(), id) != recusadas.end();
        };
        std::erase_if(notas, [&](const edoc::nfe::NotaSelecionada& n) { return recusada(n.id_nota); });
        if (!notas.empty()) {
            envio_.enviarLoteNFe(notas);
            // The operation is built a second time because the send has changed the situations it
            // carries. The refused notes are taken out of this copy too, so the steps after
            // sending do not run for notes that were not sent.
            edoc::integracoes::Operacao op = operacaoIntegracoes();
            std::erase_if(op.notas, [&](const edoc::integracoes::NotaSelecionada& n) { return recusada(n.idNotaFiscal); });
            edoc::integracoes::IntegrarAposEnvio(BancoDaJanela(), op, servicosIntegracao, log);
        } else {
            exibirLog("Nenhuma NFe enviada: o pagamento com cartão de todas as notas selecionadas foi recusado.",
                      ui::clRed);
        }
        remarcarSelecionados(*Q_NFeSelecionada);
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // The list is renewed after a failure as well, since part of the lot may have gone through
        // and its new situations have to be shown with the same notes ticked.
        remarcarSelecionados(*Q_NFeSelecionada);
        exibirLog("", ui::clRed);
        exibirLog(e.what(), ui::clRed);
    }
}

std::vector<edoc::nfse::NotaNFSe> TF_eDoc::notasNFSeSelecionadas() {
    std::vector<edoc::nfse::NotaNFSe> v;
    for (Q_NFeSelecionada->First(); !Q_NFeSelecionada->Eof(); Q_NFeSelecionada->Next())
        v.push_back({Q_NFeSelecionada->FieldByName("ID_NOTA_FISCAL")->AsInteger(),
                     Q_NFeSelecionada->FieldByName("NUMERO_DOCUMENTO")->AsString(),
                     Q_NFeSelecionada->FieldByName("SERIE")->AsString()});
    return v;
}

db::Database* TF_eDoc::bancoEdocNFSe() {
    // Prefers a database already registered under this name. Otherwise the configured file is
    // opened once and kept in edocNFSe_, which owns it. Null means that nothing is configured, and
    // the caller has to handle that.
    if (db::Database* aberto = db::Database::Find("EdocNFSe")) return aberto;
    if (!edocNFSe_) {
        const std::string arquivo = core::Trim(ui::Application->Settings().ReadString("EdocNFSe", "Banco"));
        if (arquivo.empty()) return nullptr;
        edocNFSe_ = edoc::nfse::abrirEdocNFSe(arquivo);
    }
    return edocNFSe_.get();
}

void TF_eDoc::informarChaveNFSe(const std::string& numero) {
    db::Database* banco = bancoEdocNFSe();
    // A missing configuration is written to the log, not raised, so the sender that asked for the
    // key can continue with its other work.
    if (!banco) {
        exibirLog("Banco EdocNFSe não configurado: a chave da NFSe " + numero + " não pode ser informada.", ui::clRed);
        return;
    }
    std::unique_ptr<TF_eDocSetaChaveNFSe> dialogo(new TF_eDocSetaChaveNFSe(this, banco, numero));
    dialogo->ShowModal();
}

void TF_eDoc::resetarStatusNFSe() {
    // The NFS-e server has no service status: what the NF-e status left on the panel goes.
    if (btnAtualizaStatus->Enabled()) btnAtualizaStatus->SetEnabled(false);
    pnlStatusComunicacaoManager->SetVisible(false);
    lblAmbiente->SetCaption("Produção");
    comboModo->SetItemIndex(comboModo->Items().IndexOf("Normal"));
    comboModo->SetEnabled(false);
    GroupBoxMotivoContingencia->SetVisible(false);
    lblSefaz->SetCaption("-");
    lblScan->SetCaption("-");
    TimerAtualizaStatus->SetEnabled(false);
}

void TF_eDoc::enviarNFSeSelecionadas() {
    if (!Q_NFeSelecionada->IsEmpty()) resetarStatusNFSe();
    RichProgresso->ClearLog();
    envioNFSe_.contextoTX2.impressoraEdoc = ImpressoraEdocEscolhida();
    try {
        // The city comes from the company's parameters, which gerenciarNFSe opened before showing
        // the window.
        envioNFSe_.enviarLoteNFSe(notasNFSeSelecionadas(), Q_Parametros->FieldByName("CIDADE")->AsString());
        exibirLog("");
        // The boletos of the service notes just authorised, read again after the lot.
        const edoc::integracoes::Operacao op = operacaoIntegracoes();
        edoc::integracoes::TratarBoletosEnvio(BancoDaJanela(), op.notas, {}, *servicosIntegracao.boletos,
                                              [this](const std::string& t, ui::TColor c) { exibirLog(t, c); });
        remarcarSelecionados(*Q_NFeSelecionada);
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        remarcarSelecionados(*Q_NFeSelecionada);
        exibirLog(e.what(), ui::clRed);
    }
}

void TF_eDoc::resolverNFSeSelecionadas() {
    if (!Q_NFeSelecionada->IsEmpty()) resetarStatusNFSe();
    RichProgresso->ClearLog();
    try {
        // Unlike the send, this step starts no boleto treatment; it resolves the notes and then
        // renews the list with the same notes ticked.
        envioNFSe_.resolverNFSe(notasNFSeSelecionadas());
        exibirLog("");
        remarcarSelecionados(*Q_NFeSelecionada);
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        remarcarSelecionados(*Q_NFeSelecionada);
        exibirLog(e.what(), ui::clRed);
    }
}

void TF_eDoc::resolverNFeFacade() {
    if (!Q_NFeSelecionada->IsEmpty()) consultarStatusServico();
    try {
        auto notas = notasSelecionadas();
        // A returned text is a refusal by the sender. It is shown in a box, and the method ends
        // without renewing the list or calling the integrations.
        if (const std::string aviso = envio_.resolverNFeFacade(notas); !aviso.empty()) {
            Aviso(aviso);
            return;
        }
        // Built before the list is renewed: op.atual describes the row the user stands on, and
        // closing and reopening the list would move the cursor away from it.
        const edoc::integracoes::Operacao op = operacaoIntegracoes();
        remarcarSelecionados(*Q_NFeSelecionada);
        edoc::integracoes::IntegrarAposResolve(BancoDaJanela(), op, servicosIntegracao,
                                               [this](const std::string& t, ui::TColor c) { exibirLog(t, c); });
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        remarcarSelecionados(*Q_NFeSelecionada);
        exibirLog(e.what(), ui::clRed);
    }
}

void TF_eDoc::btnCancelaClick(ui::Component*) {
    // As for the send: the billing date rules the notes, not the trip tab's CT-e.
    if (!abaCTeAtiva()) VerificarDatasFaturamentoRomaneio();
    if (guardaSemControle("Não poder ser efetuado o Cancelamento do Documento Fiscal")) return;
    cancelarFacade();
}

void TF_eDoc::btnInutilizaClick(ui::Component*) {
    RichProgresso->ClearLog();
    inutilizarFacade();
}

// Takes a picture of the window's state for the integrations: flags, company, selected notes, the
// row shown and the distinct load lists. It closes and reopens the selection and leaves it at the
// end, so callers must begin any later walk with First.
edoc::integracoes::Operacao TF_eDoc::operacaoIntegracoes() {
    edoc::integracoes::Operacao op;
    op.abaRomaneio = TabSheetRomaneio->TabVisible();
    op.monitoramento = utilizaSistemaMonitoramento;
    op.rastreabilidade = utilizaIntegracaoSafeTrace;
    op.empresa = static_cast<int>(empresaDaAba());
    // The integrations put a note back into processing through this callback, so the change itself
    // stays with the NF-e code.
    op.voltarProcessamento = [](std::int64_t id) { edoc::nfe::setarNFeProcessamento(id); };
    Q_NFeSelecionada->Close();
    Q_NFeSelecionada->Open();
    for (Q_NFeSelecionada->First(); !Q_NFeSelecionada->Eof(); Q_NFeSelecionada->Next()) {
        edoc::integracoes::NotaSelecionada n;
        n.idNotaFiscal = Q_NFeSelecionada->FieldByName("ID_NOTA_FISCAL")->AsInteger();
        n.idEntidadeDest = Q_NFeSelecionada->FieldByName("ID_ENTIDADE_DEST")->AsInteger();
        n.codigoEmpresa = Q_NFeSelecionada->FieldByName("CODIGO_EMPRESA")->AsInteger();
        n.numeroDocumento = Q_NFeSelecionada->FieldByName("NUMERO_DOCUMENTO")->AsString();
        n.situacao = Q_NFeSelecionada->FieldByName("SITUACAO")->AsString();
        n.linhaDigitavel = Q_NFeSelecionada->FieldByName("LINHA_DIGITAVEL")->AsString();
        op.notas.push_back(n);
    }
    // The note the list shown stands on; a list of CT-e or MDF-e (a tab beside the load list) has none.
    if (db::Query* lista = queryDaAbaAtual();
        lista && lista->Active() && !lista->IsEmpty() && lista->FindField("ID_NOTA_FISCAL")) {
        op.atual.idNotaFiscal = lista->FieldByName("ID_NOTA_FISCAL")->AsInteger();
        op.atual.codigoEmpresa = lista->FieldByName("CODIGO_EMPRESA")->AsInteger();
    }
    if (op.abaRomaneio && Q_Romaneio->Active() && !Q_Romaneio->IsEmpty()) {
        op.numeroPedido = Q_Romaneio->FieldByName("NUMERO_PEDIDO")->AsString();
        // The walk runs with the controls off, which also makes Q_RomaneioAfterScroll ignore it.
        // The place is restored before the controls come back, so the user sees no movement and no
        // trip lookup is started.
        const db::Bookmark atual = Q_Romaneio->GetBookmark();
        Q_Romaneio->DisableControls();
        for (Q_Romaneio->First(); !Q_Romaneio->Eof(); Q_Romaneio->Next()) {
            const std::int64_t r = Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger();
            // The list has one row for each note, so a load list is added once only: rows 7, 7 and
            // 9 give 7 and 9 in the order shown.
            if (std::find(op.romaneios.begin(), op.romaneios.end(), r) == op.romaneios.end()) op.romaneios.push_back(r);
        }
        Q_Romaneio->GotoBookmark(atual);
        Q_Romaneio->EnableControls();
    }
    return op;
}

void TF_eDoc::NotificarReclassificacaoWebhook(std::int64_t sequencialRomaneio, const std::string& operacao) {
    bool rastreavel = false;
    try {
        // The question is answered before the webhook call and has its own error text; an abort
        // passes through unchanged.
        rastreavel = RomaneioComItemRastreavel(sequencialRomaneio);
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw core::Exception(std::string("Erro ao comunicar com o WebHooks \r") + e.what());
    }
    edoc::integracoes::NotificarReclassificacaoWebhook(sequencialRomaneio, operacao, rastreavel,
                                                       *servicosIntegracao.webhook);
}

// The trips of the selected notes' load lists sent again by hand (those not sent yet).
void TF_eDoc::btnMonitoramentoClick(ui::Component*) {
    if (!btnMonitoramento->Enabled() ||
        ui::MessageDlg("Confirma o envio do XML Viagem para Monitoramento?", ui::mtConfirmation,
                       {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    // Rebuilds the key list from the ticked rows first, because operacaoIntegracoes only reopens
    // the query and would otherwise deliver an earlier selection.
    selecionarNFe();
    const edoc::integracoes::Operacao op = operacaoIntegracoes();
    edoc::integracoes::EnviarViagensMonitoramento(BancoDaJanela(), edoc::integracoes::IdsDasNotas(op.notas), op.empresa,
                                                  *servicosIntegracao.logistica,
                                                  [this](const std::string& t, ui::TColor c) { exibirLog(t, c); });
}

// The undo of the ticked orders' invoicing, each order by itself: the first failure
// leaves the orders before it undone and stops.
void TF_eDoc::btnDesfazerClick(ui::Component*) {
    db::Query* selecao = selecionarNFe();
    // The rule that decides whether the selection may be undone works on these plain rows. It
    // receives the situation, the note's key and the marks for third-party CT-e and redelivery,
    // and answers with a refusal text or an empty one.
    std::vector<edoc::integracoes::LinhaSelecao> linhas;
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        linhas.push_back({selecao->FieldByName("SITUACAO")->AsString(), selecao->FieldByName("ID_NOTA_FISCAL")->AsInteger(),
                          selecao->FieldByName("CTE_IMPORTADO_TERCEIRO")->AsInteger() == 1,
                          selecao->FieldByName("REENTREGA")->AsString() == "Sim"});
    const auto aba = TabSheetMDFe->TabVisible() ? edoc::integracoes::AbaSelecao::MDFe
                     : (TabSheetCTe->TabVisible() || TabSheetViagem->TabVisible()) ? edoc::integracoes::AbaSelecao::CTe
                                                                                    : edoc::integracoes::AbaSelecao::NFe;
    if (const std::string recusa = edoc::integracoes::VerificaSelecaoFaturamento(BancoDaJanela(), linhas, aba);
        !recusa.empty()) {
        Aviso(recusa);
        return;
    }
    if (ui::MessageDlg("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?", ui::mtConfirmation,
                       {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    // The count of redeliveries ticked comes from selecionarNotasRomaneio. With three in the load
    // list and two ticked the user is asked; with three ticked, or none in the load list, the
    // question is skipped.
    if (const auto reentregas = Q_Romaneio->FieldByName("QTD_REENTREGA")->AsInteger();
        reentregas > 0 && reentregas != V_QtdeReentradaSelecionado &&
        ui::MessageDlg("Atenção! Este Romaneio possui pedidos de Reentrega que não foram selecionados. Deseja continuar?",
                       ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    habilitaBotoesNFe(false, false);
    std::vector<edoc::integracoes::PedidoFaturado> pedidos;
    // The orders are copied out of the list before the undo starts, so the work does not depend on
    // a query that is reopened afterwards. Turning the controls off keeps the scroll handler quiet
    // during the walk.
    Q_Romaneio->DisableControls();
    for (Q_Romaneio->First(); !Q_Romaneio->Eof(); Q_Romaneio->Next())
        if (Q_Romaneio->FieldByName("SEL")->AsInteger() == 1)
            pedidos.push_back({Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger(),
                               Q_Romaneio->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(),
                               Q_Romaneio->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger(),
                               Q_Romaneio->FieldByName("REENTREGA")->AsString() == "Sim"});
    Q_Romaneio->EnableControls();
    try {
        edoc::integracoes::DesfazerFaturamento(BancoDaJanela(), pedidos,
                                               [this](std::int64_t romaneio) { NotificarReclassificacaoWebhook(romaneio, "D"); });
    } catch (...) {
        habilitaBotoesNFe(true, false);
        // Orders before the failing one are already undone, so the list is renewed before the
        // error goes on to the caller. Otherwise it would still show them as invoiced.
        remarcarSelecionados(*selecao);
        throw;
    }
    ui::MessageDlg("Processamento Concluído!", ui::mtInformation, {ui::mbOK});
    remarcarSelecionados(*selecao);
    habilitaBotoesNFe(true, false);
}

// Reopens the current list and ticks the processed notes again, so the user keeps the selection
// and sees the new situations. It walks the given data set to its end, and an error is only logged
// because the operation itself is already over.
void TF_eDoc::remarcarSelecionados(db::DataSet& processados) {
    try {
        db::Query* lista = queryDaAbaAtual();
        // Trip, CT-e and manifest lists are left out: the ticks are restored by ID_NOTA_FISCAL,
        // and those documents are handled by their own controllers.
        if (!lista || lista == Q_Viagem || lista == Q_CTe || lista == Q_MDFe) return;
        lista->Close();
        lista->Open();
        for (processados.First(); !processados.Eof(); processados.Next()) {
            // A note that the renewed list no longer contains is passed over.
            if (!lista->Locate("ID_NOTA_FISCAL", processados.FieldByName("ID_NOTA_FISCAL")->Value())) continue;
            lista->Edit();
            lista->FieldByName("SEL")->SetAsInteger(1);
            lista->Post();
            if (TabSheetNFe->TabVisible() && lista->FieldByName("SITUACAO")->AsString() == "C")
                GroupCancelamento->SetVisible(true);
        }
    } catch (const std::exception& e) {
        exibirLog(e.what());
    }
}

// ---------------------------------------------------------------- select all, none, invert

void TF_eDoc::marcaTodos(int valor) {
    ui::DBGrid* grade = nullptr;
    db::Query* q = nullptr;
    // Manifests come first because their tab can stand beside a visible load list. With none of
    // the three tabs in play there is nothing to tick and the method returns.
    if (AbaMDFeVisivel()) {
        grade = grdMDFe;
        q = Q_MDFe;
        q->Close();
        q->Open();
    } else if (TabSheetOrdemCompra->TabVisible()) {
        grade = cxGridOrdemCompra;
        q = Q_OrdemCompra;
        q->Close();
        q->Open();
    } else if (TabSheetRomaneio->TabVisible()) {
        grade = cxGridRomaneio;
        q = Q_Romaneio;
    } else {
        return;
    }
    // Works on the rows the grid displays, in the grid's order, not on the whole query. Rows the
    // grid does not show keep their mark, and "the first 50" means the first 50 the user sees.
    const std::vector<db::Bookmark> linhas = grade->DisplayRows();
    size_t quantos = linhas.size();
    q->DisableControls();
    // The destructor turns the controls on again even if an Edit or Post raises halfway.
    struct Reativa {
        db::Query* q;
        ~Reativa() { q->EnableControls(); }
    } reativa{q};
    auto marca = [q](db::Bookmark b, int v) {
        q->GotoBookmark(b);
        q->Edit();
        q->FieldByName("SEL")->SetAsInteger(v);
        q->Post();
    };
    if (q == Q_Romaneio && valor == 1 && linhas.size() > 50) {
        // The manager takes at most 50 notes in one send.
        if (ui::MessageDlgCaption("Atenção", "Deseja selecionar apenas as 50 primeiras NFe´s ?", ui::mtConfirmation,
                                  {ui::mbYes, ui::mbNo}, ui::mbYes) == ui::mrYes) {
            // Every displayed row is cleared first, so old ticks cannot push the total above 50.
            // With 73 rows and Yes, all 73 are cleared and the first 50 ticked; with No all 73 are
            // ticked, and validarSelecaoEnvio refuses them at the send.
            for (db::Bookmark b : linhas) marca(b, 0);
            quantos = 50;
        }
    }
    for (size_t i = 0; i < quantos; ++i) marca(linhas[i], valor);
}

void TF_eDoc::b_SelecionarTodosClick(ui::Component*) { marcaTodos(1); }

void TF_eDoc::b_DesmarcarTodosClick(ui::Component*) { marcaTodos(0); }

void TF_eDoc::b_InverterSelecaoClick(ui::Component*) {
    // The grid is chosen in the same order as in marcaTodos, but the list is not reopened here,
    // because the present marks are what is to be inverted.
    ui::DBGrid* grade = AbaMDFeVisivel()                   ? static_cast<ui::DBGrid*>(grdMDFe)
                        : TabSheetOrdemCompra->TabVisible() ? static_cast<ui::DBGrid*>(cxGridOrdemCompra)
                        : TabSheetRomaneio->TabVisible()  ? static_cast<ui::DBGrid*>(cxGridRomaneio)
                                                          : nullptr;
    if (!grade) return;
    db::DataSet* q = grade->DataSet();
    q->DisableControls();
    struct Reativa {
        db::DataSet* q;
        ~Reativa() { q->EnableControls(); }
    } reativa{q};
    for (db::Bookmark b : grade->DisplayRows()) {
        q->GotoBookmark(b);
        // The mark is read before Edit and anything but 1 counts as not ticked, so a null mark
        // becomes 1.
        const bool marcada = q->FieldByName("SEL")->AsString() == "1";
        q->Edit();
        q->FieldByName("SEL")->SetAsInteger(marcada ? 0 : 1);
        q->Post();
    }
}

// ---------------------------------------------------------------- selection and checks

db::Query* TF_eDoc::selecionarNFe() {
    // Empties key lists 1 and 10 before filling list 1, so a former selection cannot mix with the
    // new one. The result may be empty, and each caller has its own check for that.
    LimpaClausulaIn(1);
    LimpaClausulaIn(10);
    if (TabSheetNFe->TabVisible()) {
        // The single-note tab has no tick box, so the note shown is the selection.
        if (Q_NFe->Active() && !Q_NFe->IsEmpty())
            InsereClausulaIn(1, Variant(Q_NFe->FieldByName("ID_NOTA_FISCAL")->AsInteger()));
    } else if (TabSheetOrdemCompra->TabVisible()) {
        selecionarNotasOrdemCompra();
    } else if (TabSheetRomaneio->TabVisible()) {
        selecionarNotasRomaneio();
    } else if (AbaNFSeVisivel()) {
        db::DataSet* q = cxGridNFSe->DataSet();
        if (q && q->Active())
            for (db::Bookmark b : cxGridNFSe->DisplayRows())
                cxGridNFSe->ReadRecord(b, [&] {
                    if (q->FieldByName("SEL")->AsString() == "1")
                        InsereClausulaIn(1, Variant(q->FieldByName("ID_NOTA_FISCAL")->AsInteger()));
                });
    }
    // Opened again only after the keys are in place, and the same query object is returned each
    // time. A caller that keeps the pointer therefore sees its rows change with the next
    // selection.
    Q_NFeSelecionada->Close();
    Q_NFeSelecionada->Open();
    return Q_NFeSelecionada;
}

void TF_eDoc::selecionarNotasRomaneio() {
    // Counted afresh with each selection; btnDesfazerClick compares it with the number of
    // redeliveries the load list has.
    V_QtdeReentradaSelecionado = 0;
    db::DataSet* q = cxGridRomaneio->DataSet();
    if (!q || !q->Active()) return;
    // The keys are added to list 1 without clearing it, so the caller must have emptied it first,
    // as selecionarNFe does.
    for (db::Bookmark b : cxGridRomaneio->DisplayRows())
        cxGridRomaneio->ReadRecord(b, [&] {
            if (q->FieldByName("SEL")->AsString() != "1") return;
            InsereClausulaIn(1, Variant(q->FieldByName("ID_NOTA_FISCAL")->AsInteger()));
            if (q->FieldByName("REENTREGA")->AsString() == "Sim") ++V_QtdeReentradaSelecionado;
        });
}

void TF_eDoc::selecionarNotasOrdemCompra() {
    db::DataSet* q = cxGridOrdemCompra->DataSet();
    if (!q || !q->Active()) return;
    for (db::Bookmark b : cxGridOrdemCompra->DisplayRows())
        cxGridOrdemCompra->ReadRecord(b, [&] {
            if (q->FieldByName("SEL")->AsString() == "1")
                InsereClausulaIn(1, Variant(q->FieldByName("ID_NOTA_FISCAL")->AsInteger()));
        });
}

ui::DBGrid* TF_eDoc::gridAtiva(ui::DBGrid* padrao) {
    // The single-note tab has no grid, so it answers null and not the default; callers have to
    // allow for that.
    if (TabSheetNFe->TabVisible()) return nullptr;
    if (TabSheetOrdemCompra->TabVisible()) return cxGridOrdemCompra;
    if (TabSheetRomaneio->TabVisible()) return cxGridRomaneio;
    if (TabSheetNFSe->TabVisible()) return cxGridNFSe;
    return padrao;
}

namespace {

// The numbers of the selection, from its current row on, whose situation is neither
// authorised nor cancelled; raises the empty-selection warning.
std::vector<std::string> NaoAutorizadasNemCanceladas(db::DataSet& selecao) {
    std::vector<std::string> numeros;
    int lidas = 0;
    for (; !selecao.Eof(); selecao.Next(), ++lidas) {
        const std::string s = selecao.FieldByName("SITUACAO")->AsString();
        // Only the first letter of the situation is compared. The row counter tells an empty
        // selection, which is refused, from one in which all notes are in order, which gives an
        // empty list.
        if (!core::StartsText("A", s) && !core::StartsText("C", s))
            numeros.push_back(selecao.FieldByName("NUMERO_DOCUMENTO")->AsString());
    }
    if (lidas == 0) core::ShowAndAbort(kSelecioneNota);
    return numeros;
}

}  // namespace

void TF_eDoc::verificaSelecaoExportaXml(db::DataSet& selecao) {
    // Reads from the current row on, so the caller places the selection on its first row
    // beforehand. On return the selection is at its end and needs First before the next loop.
    std::vector<std::string> lista = NaoAutorizadasNemCanceladas(selecao);
    if (!lista.empty())
        core::ShowAndAbort("A(s) nota(s) " + Junta(lista, ",") +
                           " selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de notas "
                           "fiscais Autorizadas ou Canceladas! ");
}

void TF_eDoc::verificaSelecaoReenviarEmail(db::DataSet& selecao) {
    std::vector<std::string> lista = NaoAutorizadasNemCanceladas(selecao);
    if (!lista.empty())
        core::ShowAndAbort("Para a(s) nota(s) " + Junta(lista, ",") +
                           " selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de "
                           "notas fiscais Autorizadas ou Canceladas! ");
}

// Collects the objections instead of stopping at the first, so the user may get several warnings
// in one attempt. Too many notes is the exception and returns at once.
bool TF_eDoc::validarSelecaoEnvio(const std::string& operacao) {
    bool resultado = true;
    if (Q_NFeSelecionada->IsEmpty()) {
        Aviso(kSelecioneNota);
        resultado = false;
    }
    // The limit applies to the send only: 50 notes pass and 51 are refused, while a resolve has no
    // such limit here.
    if (Q_NFeSelecionada->RecordCount() > 50 && operacao == "E") {
        Aviso("Atenção! Envio não permitido, selecione no máximo 50 NFe´s");
        return false;
    }
    // The database is asked which selected notes do not fit the operation, so the decision does
    // not rest on what the list on screen last showed.
    if (!edoc::nfe::notasForaDaOperacao(operacao).empty()) {
        Aviso(operacao == "E" ? "Atenção! Somente é permitido enviar NFe em Digitação!\rUtilize o botão resolver caso "
                                "tenha NFe em Processamento."
                              : "Atenção! Somente é permitido resolver NFe em Processamento!\rUtilize o botão enviar "
                                "caso tenha NFe em Digitação.");
        resultado = false;
    }
    // Any mode but the first entry is a contingency and needs a reason; a reason of blanks counts
    // as none.
    if (operacao == "E" && comboModo->ItemIndex() > 0 && core::Trim(ComboBoxMotivoContingencia->Text()).empty()) {
        Aviso("Atenção! Informe o motivo da Contingência para prosseguir! ");
        resultado = false;
    }
    return resultado;
}

void TF_eDoc::buscarEmailsDestinatario(std::int64_t id_nota, std::string& destinatarios, std::string& numero,
                                       std::string& transportadoras) {
    auto q = NovaQuery(U_eDoc_sql::EmailsDestinatario);
    q->ParamByName("ID_NOTA")->SetAsInteger(id_nota);
    q->Open();
    std::vector<std::string> d, t;
    // Type "D" goes to the recipient's list and any other type to the carriers'. The note's number
    // comes from the same rows, so it stays empty when there is no address at all.
    for (; !q->Eof(); q->Next()) {
        (q->FieldByName("TIPO")->AsString() == "D" ? d : t).push_back(q->FieldByName("EMAIL")->AsString());
        numero = q->FieldByName("NUMERO_DOCUMENTO")->AsString();
    }
    destinatarios = Junta(d, ",");
    transportadoras = Junta(t, ",");
}

namespace {

void LinhasEmail(TNFe& nfe, std::string destinatarios, std::string transportadoras, const std::string& numero,
                 bool servico) {
    // The line list is created on demand, so a note that arrives without one can still receive its
    // lines.
    if (!nfe.NFe) nfe.NFe = std::make_shared<core::StringList>();
    // The service-note side separates addresses with semicolons, so the comma-joined lists are
    // converted: "x,y" becomes "x;y".
    if (servico) {
        destinatarios = core::StringReplace(destinatarios, ",", ";", core::rfReplaceAll);
        transportadoras = core::StringReplace(transportadoras, ",", ";", core::rfReplaceAll);
    }
    // Without any address no line is added, and no message is requested. Carriers are copied in
    // when there is a recipient; when there is none they take the recipient's place, so the
    // message still has someone to go to.
    if (destinatarios.empty() && transportadoras.empty()) return;
    if (!destinatarios.empty()) {
        nfe.NFe->Add("EmailDestinatario=" + destinatarios);
        if (!transportadoras.empty()) nfe.NFe->Add("EmailCCo=" + transportadoras);
    } else {
        nfe.NFe->Add("EmailDestinatario=" + transportadoras);
    }
    if (servico) {
        nfe.NFe->Add("Assunto=NOTA FISCAL DE SERVICO ELETRONICA : " + numero);
        nfe.NFe->Add("Texto=Segue em anexo o XML e o PDF da Nota Fiscal de Serviço Eletrônica ");
    } else {
        nfe.NFe->Add("Assunto=NOTA FISCAL ELETRÔNICA : " + numero);
        nfe.NFe->Add("Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica ");
        nfe.NFe->Add("AnexaPDF=1");
    }
}

}  // namespace

void TF_eDoc::adicionarEmailNFe(TNFe& nfe) {
    std::string d, numero, t;
    buscarEmailsDestinatario(nfe.id_nota, d, numero, t);
    LinhasEmail(nfe, d, t, numero, false);
}

void TF_eDoc::adicionarEmailNFSe(TNFe& nfe) {
    std::string d, numero, t;
    buscarEmailsDestinatario(nfe.id_nota, d, numero, t);
    LinhasEmail(nfe, d, t, numero, true);
}

// One switch for the action buttons. The second group follows it unless manterLaterais is set,
// which keeps the side buttons usable while the main ones are off.
void TF_eDoc::habilitaBotoesNFe(bool habilitar, bool manterLaterais) {
    for (ui::Control* b :
         std::initializer_list<ui::Control*>{btnEnvia, btnResolve, btnCancela, btnImprime, btnPreview, btnReenvia,
                                             btnExporta, btnInutiliza, btnEncerraMDFe, btnInserirCondutor,
                                             btnAtualizaStatus})
        b->SetEnabled(habilitar);
    for (ui::Control* b : std::initializer_list<ui::Control*>{btnObservacaoRomaneio, btnObservacaoOrdemCompra,
                                                              btnDocumentos, btnTermoCompromisso, btnComprovantes})
        b->SetEnabled(habilitar || manterLaterais);
}

// An optional lookup: every failure, whether of the connection or in the reply, ends in an empty
// string, so the caller only has to test for that.
std::string TF_eDoc::buscarXmlCancelamentoDestinatario(const std::string& chave) {
    try {
        std::string r =
            manager_.Get("/ManagerAPIWeb/nfe/consulta?limite=1&Campos=xmlcancdestinatario&Visao=TspdNFe&Filtro=chave=" +
                         CodificaURL(chave));
        manager_.validaException(r);
        // The first nine characters of the reply are dropped, and a reply of nine or fewer gives
        // an empty text. What follows the closing tag is cut off as well.
        r = r.size() > 9 ? r.substr(9) : "";
        const std::string fim = "</procCancNFe>";
        size_t at = r.find(fim);
        // Without its closing tag the reply holds no XML worth keeping.
        return at == std::string::npos ? "" : r.substr(0, at + fim.size());
    } catch (const std::exception&) {
        return "";
    }
}

// ---------------------------------------------------------------- per-note loops

void TF_eDoc::gerenciaExportacao(db::DataSet& selecao, const std::string& pasta) {
    const bool manifestos = AbaMDFeVisivel();
    // The document kind is decided once, before the loop, since it depends on the tabs and not on
    // the row. A visible trip tab counts only while it is the active page.
    const bool conhecimentos = !manifestos && (TabSheetCTe->TabVisible() ||
                               (TabSheetViagem->TabVisible() && PageControl1->ActivePage() == TabSheetViagem));
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const std::string chave = core::Trim(selecao.FieldByName("CHAVE_ACESSO")->AsString());
        if (manifestos) {
            mdfe->exportarXML(chave, pasta);
        } else if (conhecimentos) {
            cte->exportarXML(chave, pasta);
        } else {
            try {
                envio_.exportarXMLDocumento(pasta, chave);
            } catch (const core::EAbort&) {
                throw;
            } catch (const std::exception& e) {
                // The message is shown for the note that failed, and the error is then raised
                // again, so the remaining notes are not exported.
                ui::MessageDlg(e.what(), ui::mtError, {ui::mbOK});
                habilitaBotoesNFe(true, false);
                throw;
            }
        }
    }
}


void TF_eDoc::gerenciaReenvioemails(db::DataSet& selecao) {
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        envio_.enviarEmailNFe(core::Trim(selecao.FieldByName("CHAVE_ACESSO")->AsString()),
                              selecao.FieldByName("NOME_DEST")->AsString(),
                              selecao.FieldByName("NUMERO_DOCUMENTO")->AsString(),
                              selecao.FieldByName("ID_ENTIDADE_DEST")->AsInteger());
}

void TF_eDoc::gerenciaEnvioemailsNFSe(db::DataSet& notas) {
    habilitaBotoesNFe(false, false);
    struct Reabilita {
        TF_eDoc& f;
        ~Reabilita() { f.habilitaBotoesNFe(true, false); }
    } reabilita{*this};
    // EnviarEmailNFSe logs its own failures, so a note that fails does not keep the later ones
    // from being sent.
    for (notas.First(); !notas.Eof(); notas.Next())
        EnviarEmailNFSe(notas.FieldByName("ID_NOTA_FISCAL")->AsInteger(), notas.FieldByName("NOME_DEST")->AsString(),
                        notas.FieldByName("NUMERO_DOCUMENTO")->AsString(),
                        notas.FieldByName("ID_ENTIDADE_DEST")->AsInteger());
}

void TF_eDoc::verificaSelecaoReenviarEmailNFSe(db::DataSet& notas) {
    std::string numeros;
    int linhas = 0;
    // Starts from the first row by itself, unlike the NF-e check, so it does not matter where the
    // selection stands.
    for (notas.First(); !notas.Eof(); notas.Next(), ++linhas) {
        const std::string s = core::Trim(notas.FieldByName("SITUACAO")->AsString());
        if (s.rfind('A', 0) == 0 || s.rfind('C', 0) == 0) continue;
        numeros += (numeros.empty() ? "" : ",") + notas.FieldByName("NUMERO_DOCUMENTO")->AsString();
    }
    if (!numeros.empty())
        core::ShowAndAbort("Para a(s) NFSe(s) " + numeros +
                           " selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de "
                           "NFSes Autorizadas ou Canceladas! ");
    if (linhas == 0) core::ShowAndAbort("Atenção! Selecione uma NFS-e para prosseguir! ");
}

void TF_eDoc::gerenciaReenvioemailsNFSe(db::DataSet& notas) {
    // The check leaves by an exception when it refuses, so neither the question nor the sending is
    // reached with a bad selection.
    verificaSelecaoReenviarEmailNFSe(notas);
    if (ui::MessageDlg("Deseja reenviar o email da NFS-e?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    RichProgresso->ClearLog();
    gerenciaEnvioemailsNFSe(notas);
}

std::string TF_eDoc::HandleNFSe(std::int64_t id_nota_fiscal) {
    const std::string cnpj = manager_.cnpj();
    const std::string id = std::to_string(id_nota_fiscal);
    const std::string retorno = core::Trim(manager_.handleNFSe(cnpj, id));
    // The server answers an unknown note with a text and not with an error, so that text is looked
    // for first, in any case, and turned into a message naming the company and the key.
    if (core::UpperCase(retorno).find("NENHUM") != std::string::npos)
        throw core::Exception("NFSe não encontrada no Manager e-Doc! CNPJ " + cnpj + "Código Integração: " + id);
    // An exception reply is no handle.
    manager_.validaException(retorno);
    return retorno;
}

// Sends one message for each address registered for the recipient. The note's handle is fetched
// once, and only when there is an address, so a recipient without one costs no call to the server.
void TF_eDoc::EnviarEmailNFSe(std::int64_t id_nota_fiscal, const std::string& nome_dest, const std::string& numero,
                              std::int64_t id_entidade) {
    const std::string assunto = "Envio de Nota de Serviço Eletronica - " + numero;
    const std::string texto = "Segue em anexo o XML e o PDF da Nota de Servico Eletronica, numero documento: " + numero;
    try {
        exibirLog("Configurando envio de email...");
        exibirLog("Carregando parâmetros...");
        auto q = NovaQuery(U_eDocNFe_sql::Q_email);
        q->ParamByName("ID_ENTIDADE")->SetAsInteger(id_entidade);
        q->Open();
        if (q->IsEmpty()) {
            exibirLog("Não existe email cadastrado para destinatário: " + nome_dest + ", nota :" + numero, ui::clRed);
            return;
        }
        const std::string handle = HandleNFSe(id_nota_fiscal);
        for (; !q->Eof(); q->Next()) {
            exibirLog("Enviando email...");
            std::string retorno = manager_.enviarEmailNFSe(q->FieldByName("EMAIL")->AsString(), handle, manager_.cnpj(),
                                                           manager_.cidade(), assunto, texto);
            exibirLog("Recuperando retorno...");
            manager_.validaException(retorno);
            // Takes the success prefix off so that only the server's message reaches the log:
            // "OK,enviado" is shown as "enviado".
            if (core::StartsText("OK,", retorno)) retorno.erase(0, 3);
            exibirLog(retorno + "! Nota: " + numero + " ! Destinatário :" + nome_dest, ui::clGreen);
        }
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        habilitaBotoesNFe(true, false);
        exibirLog(e.what(), ui::clRed);
    }
}

bool TF_eDoc::CTeComRecebimento(std::int64_t id_cte) {
    auto q = NovaQuery(U_eDoc_sql::CTeComRecebimento);
    q->ParamByName("ID_CTE")->SetAsInteger(id_cte);
    q->Open();
    return !q->IsEmpty();
}

int TF_eDoc::tipoDocumentoNota(std::int64_t id_nota) {
    auto q = NovaQuery(U_eDoc_sql::TipoDocumentoNota);
    q->ParamByName("NOTA")->SetAsInteger(id_nota);
    q->Open();
    return q->IsEmpty() ? 0 : int(q->Fields(0)->AsInteger());
}

// ---------------------------------------------------------------- printer preference

void TF_eDoc::carregaPreferenciaImpressora() {
    // Everything remembered is cleared first, so a user without a stored preference does not
    // inherit values from an earlier opening of the window.
    ComboBoxImpressoras->Items().Clear();
    idEntidadeUsuario_.reset();
    idPreferencia_.reset();
    impressoraPreferida_.clear();
    auto entidade = NovaQuery(U_eDoc_sql::EntidadeUsuario);
    entidade->Open();
    if (!entidade->IsEmpty() && !entidade->Fields(0)->IsNull()) idEntidadeUsuario_ = entidade->Fields(0)->AsInteger();
    bool usa = false;
    // Without an entity for the user there is no preference to look for, and the check box is left
    // off.
    if (idEntidadeUsuario_) {
        auto q = NovaQuery(U_eDoc_sql::Q_UsuarioPreferencias);
        q->ParamByName("ID_ENTIDADE")->SetAsInteger(*idEntidadeUsuario_);
        q->Open();
        if (!q->IsEmpty()) {
            idPreferencia_ = q->FieldByName("ID_USUARIO_PREFERENCIAS")->AsInteger();
            impressoraPreferida_ = q->FieldByName("IMPRESSORA")->AsString();
            usa = q->FieldByName("UTILIZA_IMPRESSAO_EDOC")->AsInteger() != 0;
        }
    }
    CheckUtilizaImpressaoEdoc->SetChecked(usa);
    // The handler is called directly to show and fill the combo. impressoraPreferida_ has been set
    // by then, and preencheImpressoras needs it to find the stored printer.
    if (usa) CheckUtilizaImpressaoEdocClick(CheckUtilizaImpressaoEdoc);
    else ComboBoxImpressoras->SetVisible(false);
}

void TF_eDoc::preencheImpressoras() {
    ComboBoxImpressoras->Items().Clear();
    std::string lista;
    if (Q_Parametros->Active() && !Q_Parametros->IsEmpty())
        lista = Q_Parametros->FieldByName("IMPRESSORAS_EDOC")->AsString();
    std::istringstream partes(lista);
    // Splits the company's list at semicolons, trims each name and leaves out empty ones, so "A;
    // ;B" gives the entries "A" and "B".
    for (std::string nome; std::getline(partes, nome, ';');) {
        nome = core::Trim(nome);
        if (!nome.empty()) ComboBoxImpressoras->Items().Add(nome);
    }
    int escolhida = ComboBoxImpressoras->Items().IndexOf(impressoraPreferida_);
    // The stored printer is chosen if the company still lists it, otherwise the first entry, and
    // -1 when the list is empty.
    ComboBoxImpressoras->SetItemIndex(escolhida >= 0 ? escolhida : (ComboBoxImpressoras->Items().Count() ? 0 : -1));
}

void TF_eDoc::CheckUtilizaImpressaoEdocClick(ui::Component*) {
    if (CheckUtilizaImpressaoEdoc->Checked()) {
        ComboBoxImpressoras->SetVisible(true);
        preencheImpressoras();
    } else {
        ComboBoxImpressoras->Items().Clear();
        ComboBoxImpressoras->SetVisible(false);
    }
}

void TF_eDoc::ComboBoxImpressorasCloseUp(ui::Component*) { impressoraPreferida_ = ComboBoxImpressoras->Text(); }

void TF_eDoc::gravaPreferenciaImpressora() {
    const bool usa = CheckUtilizaImpressaoEdoc->Checked();
    // Stays null when the feature is off, which clears the stored printer. With the feature on and
    // nothing in the combo, the last known name is kept.
    db::Value impressora;
    if (usa) {
        const std::string texto = ComboBoxImpressoras->Text();
        impressora = db::Value(texto.empty() ? impressoraPreferida_ : texto);
    }
    const db::Value entidade = idEntidadeUsuario_ ? db::Value(*idEntidadeUsuario_) : db::Value();
    // The statement must be chosen before the next line fills idPreferencia_, for its being empty
    // is what tells an insert from an update. The new key is kept, so a further save updates the
    // same row.
    auto q = NovaQuery(idPreferencia_ ? U_eDoc_sql::AlteraUsuarioPreferencias : U_eDoc_sql::InsereUsuarioPreferencias);
    if (!idPreferencia_) idPreferencia_ = static_cast<std::int64_t>(ProximaSequencia("KORVA.SQ_USUARIO_PREFERENCIAS"));
    q->ParamByName("ID_USUARIO_PREFERENCIAS")->SetAsInteger(*idPreferencia_);
    q->ParamByName("UTILIZA_IMPRESSAO_EDOC")->SetAsInteger(usa ? 1 : 0);
    q->ParamByName("IMPRESSORA")->SetValue(impressora);
    q->ParamByName("ID_ENTIDADE")->SetValue(entidade);
    q->ExecSQL();
}

std::string TF_eDoc::ImpressoraEdocEscolhida() {
    if (!CheckUtilizaImpressaoEdoc->Checked() || ComboBoxImpressoras->ItemIndex() <= 0) return "";
    return ComboBoxImpressoras->Text();
}

// ---------------------------------------------------------------- small services

bool TF_eDoc::AbaNFSeVisivel() { return TabSheetNFSe->TabVisible() && PageControl1->ActivePage() == TabSheetNFSe; }

bool TF_eDoc::AbaMDFeVisivel() { return mdfe->abaVisivel(); }

bool TF_eDoc::TitulosEmAberto() {
    auto q = NovaQuery(U_eDoc_sql::TitulosEmAberto);
    q->Open();
    return q->IsEmpty();
}

bool TF_eDoc::EmpresaModeloMDFe(std::int64_t id_mdfe, std::int64_t& empresa, std::string& modelo) {
    auto q = NovaQuery(U_eDoc_sql::EmpresaModeloMDFe);
    q->ParamByName("ID_MDFE")->SetAsInteger(id_mdfe);
    q->Open();
    if (q->IsEmpty()) return false;
    empresa = q->FieldByName("CODIGO_EMPRESA")->AsInteger();
    modelo = q->FieldByName("MODELO")->AsString();
    return true;
}

void TF_eDoc::VerificarDatasFaturamentoRomaneio() {
    // Only a visible, open load list is examined, and only when the billing-date parameter is 1.
    // In all other cases the method returns and the operation goes on.
    if (vParametroDataFaturamento != 1 || !TabSheetRomaneio->TabVisible() || !Q_Romaneio->Active()) return;
    db::Bookmark onde = Q_Romaneio->GetBookmark();
    // The check leaves by an exception at the first refused note, so the cursor is put back in a
    // destructor. The bookmark is tested first, in case the row is gone.
    struct Volta {
        db::Query* q;
        db::Bookmark b;
        ~Volta() {
            if (q->BookmarkValid(b)) q->GotoBookmark(b);
        }
    } volta{Q_Romaneio, onde};
    for (Q_Romaneio->First(); !Q_Romaneio->Eof(); Q_Romaneio->Next()) {
        // Only notes with emission form 1 are held to the billing date. A missing exit date is
        // passed on as an empty text, which ControleDataFaturamento refuses.
        if (Q_Romaneio->FieldByName("FORMA_EMISSAO")->AsInteger() != 1) continue;
        db::Field* saida = Q_Romaneio->FieldByName("DATA_SAIDA_ENTRADA");
        ControleDataFaturamento(vDataFaturamento, saida->IsNull() ? "" : core::DateToStr(saida->AsDateTime()),
                                vCodigoEmpresa);
    }
}

void TF_eDoc::ControleDataFaturamento(const std::string& dataFaturamento, const std::string& dataSaida,
                                      std::int64_t codigoEmpresa) {
    // Shows the error and leaves by an exception. The tests below have no returns because each of
    // them relies on that.
    auto recusa = [](const std::string& texto) { core::ShowAndAbort(texto, core::MsgKind::Error); };
    const core::TDateTime faturamento = DataCurta(dataFaturamento);
    auto q = NovaQuery(U_eDoc_sql::SituacaoDataFaturamento);
    q->ParamByName("DATA_FATURAMENTO")->SetAsDate(faturamento);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(codigoEmpresa);
    q->Open();
    // No row, an empty situation and "P" all mean that the day was not opened, while "F" means
    // closed. Any other situation lets the comparison of the dates go ahead.
    const std::string situacao = q->IsEmpty() ? "" : core::Trim(q->Fields(0)->AsString());
    if (situacao.empty() || situacao == "P")
        recusa("Operação não permitida! A Data de Faturamento escolhida não foi aberta! ");
    if (situacao == "F") recusa("Operação não permitida! A Data de Faturamento escolhida está Fechada! ");
    // A note without an exit date cannot be placed on any billing day.
    core::TDateTime saida{};
    if (!core::TryStrToDate(core::Trim(dataSaida), saida))
        recusa(
            "Operação não permitida! A nota selecionada não pertence a mesma data de faturamento escolhida na "
            "tela principal! (Data Saída Nota: " +
            dataSaida + " Data de Faturamento: " + dataFaturamento + ")");
    // Both values come from texts without a time, so whole days are compared. Only the same day
    // passes: an earlier exit is refused here and a later one just below.
    if (saida < faturamento)
        recusa(
            "Operação não permitida! A nota selecionada não pertence a mesma data de faturamento escolhida na "
            "tela principal! (Data Saída Nota: " +
            dataSaida + " Data de Faturamento: " + dataFaturamento + ")");
    if (saida > faturamento)
        recusa("A Data Movimento " + dataSaida + " maior que a Data do Faturamento " + dataFaturamento);
}

void TF_eDoc::DevolverUnidadesIcmsStRetido(const std::string& sequencialNotaSaida) {
    edoc::integracoes::DevolverUnidadesIcmsStRetido(BancoDaJanela(), core::StrToFloat(sequencialNotaSaida));
}

int TF_eDoc::ExcluirControleIcmsStRetido(std::int64_t sequencialNotaSaida) {
    edoc::integracoes::ExcluirControleIcmsStRetido(BancoDaJanela(), sequencialNotaSaida);
    return 0;
}

void TF_eDoc::HabilitarControleContingenciaEPEC(bool habilitar) {
    if (!Q_Parametros->Active()) {
        Q_Parametros->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresaDaAba());
        Q_Parametros->Open();
    }
    // A company without the control has its timer stopped and no message is shown.
    if (Q_Parametros->IsEmpty() || Q_Parametros->FieldByName("ATIVA_CONTROLE_EPEC")->AsInteger() != 1) {
        TimerStandBy->SetEnabled(false);
        return;
    }
    const std::int64_t intervalo = Q_Parametros->FieldByName("CONTROLE_EPEC_INTERVALO")->AsInteger();
    // The timer is stopped before the exception, so an interval left from another setting does not
    // go on running. FormShow catches this abort so that the window still opens.
    if (intervalo == 0) {
        TimerStandBy->SetEnabled(false);
        core::ShowAndAbort(
            "Intervalo para o Controle de Contingência EPEC não configurado nos Parametros da NFe. Por favor Verique!");
    }
    // The interval is configured in minutes and the timer takes milliseconds: 5 becomes 300000.
    TimerStandBy->SetInterval(int(intervalo * 60000));
    TimerStandBy->SetEnabled(habilitar);
}

bool TF_eDoc::PermiteContingenciaFSDA(std::int64_t empresa) {
    auto q = NovaQuery(U_eDoc_sql::PermiteContingenciaFSDA);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    q->Open();
    // A company without a row is treated as permitted; with a row, only the value 1 permits the
    // mode.
    return q->IsEmpty() || q->Fields(0)->AsInteger() == 1;
}

void TF_eDoc::ValidarSeriePessoaFisica(int serie, bool pessoaFisica) {
    // Both ends of the range are valid: 920 and 969 pass, 919 and 970 are refused. Other issuers
    // are not restricted here.
    if (pessoaFisica && (serie < 920 || serie > 969))
        throw core::Exception("Atenção! Série " + std::to_string(serie) +
                              " não permitida para emitente Pessoa Física. Para este tipo de emitente utilize série "
                              "entre 920 e 969");
}

// Reads number, series and access key again from the database and writes them into the open data
// sets, so the new values show without reopening the lists, which would lose the ticks and the
// place.
void TF_eDoc::AtualizarNumeracaoNota(db::DataSet& notas) {
    auto q = NovaQuery(U_eDoc_sql::AtualizaNumeracaoNota);
    q->ParamByName("ID_NOTA_FISCAL")->SetAsInteger(notas.FieldByName("ID_NOTA_FISCAL")->AsInteger());
    q->Open();
    if (!q->IsEmpty()) {
        auto copia = [&q](db::DataSet& d) {
            d.Edit();
            // Columns that a data set does not have are passed over, so the same copy serves the
            // selection and each of the lists.
            for (const char* c : {"NUMERO_DOCUMENTO", "SERIE", "CHAVE_ACESSO"})
                if (db::Field* f = d.FindField(c)) f->SetValue(q->FieldByName(c)->Value());
            d.Post();
        };
        // The visible list gets the same values if it holds notes and is not the data set passed
        // in, which is written below. The cursor returns to the user's row when that row still
        // exists.
        if (db::Query* lista = queryDaAbaAtual();
            lista && lista != &notas && lista->Active() && lista->FindField("ID_NOTA_FISCAL")) {
            db::Bookmark onde = lista->GetBookmark();
            if (lista->Locate("ID_NOTA_FISCAL", notas.FieldByName("ID_NOTA_FISCAL")->Value())) copia(*lista);
            if (lista->BookmarkValid(onde)) lista->GotoBookmark(onde);
        }
        copia(notas);
    }
    ui::Application->ProcessMessages();
}

bool TF_eDoc::possuiGuiaRecolhimento(std::int64_t ordemCompra, std::int64_t empresa) {
    auto p = NovaQuery(U_eDoc_sql::InformaGuiaRecolhimento);
    p->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    p->Open();
    // The company's parameter decides first: without a row, or with a value other than 1, the
    // guides are not looked for and the answer is false.
    if (p->IsEmpty() || p->Fields(0)->AsInteger() != 1) return false;
    auto g = NovaQuery(U_eDoc_sql::GuiasRecolhimento);
    g->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsInteger(ordemCompra);
    g->Open();
    return g->Fields(0)->AsInteger() > 0;
}

// ---------------------------------------------------------------- access key

void TF_eDoc::DBText4Click(ui::Component*) {
    ppChaveAcesso->Popup(DBText4->Left(), DBText4->Top() + DBText4->Height());
}

void TF_eDoc::CopiarChaveAcesso1Click(ui::Component*) {
    ui::Application->Clipboard().SetAsText(Q_NFe->FieldByName("CHAVE_ACESSO")->AsString());
}

// ---------------------------------------------------------------- emission settings

void TF_eDoc::btnExportaRomaneioExcelClick(ui::Component*) {
    if (Q_Romaneio->Active() && !Q_Romaneio->IsEmpty()) ExportaGridExcel(cxGridRomaneio);
}

void TF_eDoc::DefinirImpressaoUnidadeTributada() {
    auto q = NovaQuery(U_eDoc_sql::UnidadeTributadaDiferente);
    q->Open();
    // True when the query counts a difference or for one particular installation. The value is
    // sent in both cases, so a setting of 1 from an earlier note is put back to 0.
    const bool imprime = q->Fields(0)->AsInteger() > 0 || NomeClienteInstalacao() == "ORDANE";
    manager_.validaException(
        manager_.Get(std::string("/ManagerAPIWeb/nfe/modo?ImprimirUnidadeTributada=") + (imprime ? "1" : "0")));
}

namespace {

core::TDateTime VigenciaNotaTecnica(db::Query& q, const std::string& codigo, const std::string& modelo,
                                    const std::string& ambiente, double versao, std::int64_t empresa) {
    // The lines are added without clearing, so the query must be new or have no statement. Both
    // callers create one for the purpose and differ only in its connection.
    for (const std::string& l : U_eDoc_sql::DataVigenciaNotaTecnica) q.SQL().Add(l);
    q.ParamByName("CODTECNICO")->SetAsString(codigo);
    q.ParamByName("EMPRESA")->SetAsInteger(empresa);
    q.ParamByName("MODELO_DOCUMENTO")->SetAsString(modelo);
    q.ParamByName("VERSAO")->SetAsFloat(versao);
    q.ParamByName("AMBIENTE")->SetAsString(ambiente);
    q.Open();
    // No row and a null date both become date 0, which NotaTecnicaVigenteMDFe takes as not in
    // force.
    return q.IsEmpty() || q.Fields(0)->IsNull() ? core::TDateTime(0) : q.Fields(0)->AsDateTime();
}

}  // namespace

core::TDateTime TF_eDoc::DataVigenciaNotaTecnica(const std::string& codigo, const std::string& modelo,
                                                 const std::string& ambiente, double versao, std::int64_t empresa) {
    auto q = NovaQuery();
    return VigenciaNotaTecnica(*q, codigo, modelo, ambiente, versao, empresa);
}

core::TDateTime TF_eDoc::DataVigenciaNotaTecnicaFD(db::Database& conexao, const std::string& codigo,
                                                   const std::string& modelo, const std::string& ambiente,
                                                   double versao, std::int64_t empresa) {
    db::Query q;
    q.SetDatabase(&conexao);
    return VigenciaNotaTecnica(q, codigo, modelo, ambiente, versao, empresa);
}

core::TDateTime TF_eDoc::DataVigenciaNotaTecnicaMDFe(const std::string& codigo, double versao, std::int64_t id_mdfe) {
    std::int64_t empresa = 0;
    std::string modelo;
    // An unknown manifest gets this fixed date, the same one NotaTecnicaVigenteMDFe compares
    // against. As that comparison is strict, the technical note counts as not in force.
    if (!EmpresaModeloMDFe(id_mdfe, empresa, modelo)) return core::EncodeDate(2021, 1, 1);
    const std::string rotulo = core::Trim(lblAmbiente->Caption());
    // The environment shown: "Produção" or "Homologação" by their first letter.
    const std::string ambiente = rotulo.empty() ? "P" : rotulo.substr(0, 1);
    return DataVigenciaNotaTecnica(codigo, modelo, ambiente, versao, empresa);
}

bool TF_eDoc::NotaTecnicaVigenteMDFe(const std::string& codigo, double versao, std::int64_t id_mdfe) {
    const core::TDateTime vigencia = DataVigenciaNotaTecnicaMDFe(codigo, versao, id_mdfe);
    // The date has to be later than the fixed limit and already reached by the server's clock. The
    // workstation's clock is not used, so a wrong one cannot change the answer.
    return vigencia > core::EncodeDate(2021, 1, 1) && vigencia <= DataHoraServidor();
}

bool TF_eDoc::NotaTecnica2021001VigenteMDFe(std::int64_t id_mdfe) {
    return NotaTecnicaVigenteMDFe("2021.001", 1.01, id_mdfe);
}

bool TF_eDoc::FechamentoAbateApurado(std::int64_t ordemCompra) {
    auto q = NovaQuery(U_eDoc_sql::FechamentoAbateApurado);
    q->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsInteger(ordemCompra);
    q->Open();
    return q->Fields(0)->AsInteger() > 0;
}

int TF_eDoc::GeraDocumentoSemValidadeFiscal(std::int64_t id_nota_fiscal) {
    auto q = NovaQuery(U_eDoc_sql::GeraDocumentoSemValidadeFiscal);
    q->ParamByName("ID_NOTA_FISCAL")->SetAsInteger(id_nota_fiscal);
    q->Open();
    return q->IsEmpty() ? 0 : int(q->Fields(0)->AsInteger());
}

// ---------------------------------------------------------------- lookups

std::string TF_eDoc::modeloDocumentoNota(std::int64_t id_nota) {
    auto q = NovaQuery(U_eDoc_sql::ModeloDocumentoNota);
    q->ParamByName("NOTA")->SetAsInteger(id_nota);
    q->Open();
    // A note that is not found counts as model "55", so callers receive a usable model in any
    // case. The receipt version below gives an empty text instead.
    return q->IsEmpty() ? "55" : q->Fields(0)->AsString();
}

std::string TF_eDoc::modeloDocumentoCupom(db::Database& pdv, std::int64_t id_cupom) {
    // Receipts are looked up on the connection given by the caller, not on the window's own, so
    // the query is built here by hand.
    db::Query q;
    q.SetDatabase(&pdv);
    for (const std::string& l : U_eDoc_sql::ModeloDocumentoCupom) q.SQL().Add(l);
    q.ParamByName("CUPOM")->SetAsInteger(id_cupom);
    q.Open();
    return q.IsEmpty() ? "" : q.Fields(0)->AsString();
}

bool TF_eDoc::VerificaBO(std::int64_t id_nfe) {
    auto q = NovaQuery(U_eDoc_sql::VerificaBO);
    q->ParamByName("ID_NFE")->SetAsInteger(id_nfe);
    q->Open();
    return !q->IsEmpty();
}

bool TF_eDoc::RomaneioComItemRastreavel(std::int64_t sequencialRomaneio) {
    auto q = NovaQuery(U_eDoc_sql::RomaneioComItemRastreavel);
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(sequencialRomaneio);
    q->Open();
    return !q->IsEmpty();
}

// ---------------------------------------------------------------- print and view

void TF_eDoc::imprimeFacade() {
    // CT-e and manifests go to their controllers, and every other kind goes to the printing
    // controller. previewFacade and the cancel, export and e-mail entries use the same order.
    if (abaCTeAtiva()) return cte->imprime();
    if (AbaMDFeVisivel()) return mdfe->imprime();
    impressao->imprime();
}

void TF_eDoc::previewFacade() {
    try {
        if (abaCTeAtiva()) return cte->preview();
        if (AbaMDFeVisivel()) return mdfe->preview();
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // Failures of the CT-e and manifest previews end in the log. The note preview is called
        // after the try block, so its exceptions are not caught here.
        exibirLog(e.what(), ui::clRed);
        return;
    }
    impressao->preview();
}

void TF_eDoc::btnImprimeClick(ui::Component*) { imprimeFacade(); }
void TF_eDoc::btnPreviewClick(ui::Component*) { previewFacade(); }

// ---------------------------------------------------------------- cancel

void TF_eDoc::verificaSelecaoCancelamento(db::DataSet& selecao) {
    // Renewed by each check and read by gerenciaCancelamento, so this check has to run on the same
    // selection directly before the cancellation.
    notasComDevolucao_.clear();
    std::vector<std::string> naoAutorizadas;
    int contadas = 0;
    bool scan = false;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const std::int64_t id = selecao.FieldByName("ID_NOTA_FISCAL")->AsInteger();
        // Such a note is announced and set aside, and the check goes on with the others. It is not
        // counted, so a selection made up of these notes alone ends in the message for an empty
        // selection.
        if (VerificaBO(id)) {
            std::string numero = std::to_string(selecao.FieldByName("NUMERO_DOCUMENTO")->AsInteger());
            // Pads the number with zeros to eight digits: 123 is shown as 00000123, and longer
            // numbers stay as they are.
            if (numero.size() < 8) numero.insert(0, 8 - numero.size(), '0');
            ui::MessageDlg("Nota fiscal [" + numero +
                               "] \rcontem Ocorrencia de Devolução não podendo ser cancelada!",
                           ui::mtInformation, {ui::mbOK});
            notasComDevolucao_.push_back(id);
            continue;
        }
        ++contadas;
        if (core::Trim(selecao.FieldByName("SITUACAO")->AsString()) != "A")
            naoAutorizadas.push_back(selecao.FieldByName("NUMERO_DOCUMENTO")->AsString());
        if (selecao.FieldByName("FORMA_EMISSAO")->AsInteger() == 3) scan = true;
    }
    // The refusals come after the loop so that one message can name all unauthorised notes. Each
    // of them leaves by an exception, and the callers rely on that instead of testing a result.
    if (!naoAutorizadas.empty())
        core::ShowAndAbort("Não é permitido o cancelamento da(s) nota(s) " + Junta(naoAutorizadas, ",") +
                           " pois somente é permitido o cancelamento de notas fiscais Autorizadas! ");
    if (contadas == 0) core::ShowAndAbort(kSelecioneNota);
    if (scan && formaEmissaoAtual().codigo != 3)
        core::ShowAndAbort("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe NFe selecionada "
                           "transmitida em Contigência SCAN ");
    // The two flags were set when the window was opened for a note or a purchase order. They
    // concern the window's document as a whole, so they refuse the cancellation whichever notes
    // are ticked.
    if (V_ValidaSigSifApuracaoFechamentoAbate)
        core::ShowAndAbort("Atenção! Operação não permitida, Data de Abate está fechada na Apuração do Mapa de Abate "
                           "SIGSIF. Caso seja necessário reabra a apuração.!");
    if (V_ExistGuiaRecolhimento)
        core::ShowAndAbort("Atenção! Operação não permitida, Nota(s) de Entrada de Acerto selecionada(s) possui(em) "
                           "Guia(s) de Recolhimento de ICMS vinculada(s). Deverá excluir todas as Guia Recolhimento "
                           "ICMS Antes de prosseguir com o cancelamento.");
}

// Opens the cancellation dialog on the selection and then cancels note by note: printed notes
// locally, service notes and NF-e through their senders. An exception ends the loop, and the
// callers then renew the list.
void TF_eDoc::gerenciaCancelamento(db::DataSet& selecao, int imprime) {
    // Without open sales parameters the company is taken to use NF-e.
    const bool utilizaNFe =
        !Q_ParametrosVendas->Active() || Q_ParametrosVendas->FieldByName("UTILIZA_NFE")->AsInteger() != 0;
    std::unique_ptr<TF_eDocCancelamento> dialogo(
        new TF_eDocCancelamento(this, {&selecao, TabSheetRomaneio->TabVisible(), utilizaNFe}));
    F_eDocCancelamento = dialogo.get();
    // Declared after the dialog and so destroyed before it: the global pointer is already null
    // when the dialog is deleted.
    struct Limpa {
        ~Limpa() { F_eDocCancelamento = nullptr; }
    } limpa;
    dialogo->MemoJustificativaCancelamento->SetText("");
    dialogo->imprime = imprime;
    dialogo->ShowModal();
    // The dialog reports through the shared record, not through its result. The callers clear the
    // record beforehand, so a confirmation left from an earlier cancellation cannot pass for this
    // one.
    if (!DadosCancelamento().confirmado) return;
    // The NFS-e server has no service status to consult, and printed notes need no server.
    if (!AbaNFSeVisivel() && utilizaNFe) consultarStatusServico();
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const std::int64_t id = selecao.FieldByName("ID_NOTA_FISCAL")->AsInteger();
        // A note with a return occurrence was told it cannot be cancelled: it stays as it is.
        if (std::find(notasComDevolucao_.begin(), notasComDevolucao_.end(), id) != notasComDevolucao_.end()) continue;
        // A company without NF-e has its notes cancelled in the database alone, and the loop goes
        // on without touching a sender.
        if (!utilizaNFe) {
            cancelarNotaImpressa(id);
            continue;
        }
        if (AbaNFSeVisivel())
            envioNFSe_.cancelarNFSe({id, selecao.FieldByName("NUMERO_DOCUMENTO")->AsString(),
                                     selecao.FieldByName("SERIE")->AsString()},
                                    Q_Parametros->FieldByName("CIDADE")->AsString());
        else
            envio_.cancelarNFe(core::Trim(selecao.FieldByName("CHAVE_ACESSO")->AsString()), id);
    }
    // Reached only when the whole loop went through. The selection is at its end by now, and the
    // method starts again from its first row.
    remarcarSelecionados(selecao);
}

void TF_eDoc::cancelarFacade() {
    if (abaCTeAtiva()) return cte->cancelar();
    if (AbaMDFeVisivel()) return mdfe->cancelar();
    db::Query* selecao = selecionarNFe();
    verificaSelecaoCancelamento(*selecao);
    if (!Pergunta("Deseja realmente Cancelar esta(s) NFe(s)?")) return;
    RichProgresso->ClearLog();
    // This record is shared with the dialog, so everything from an earlier cancellation is
    // cleared, including the two maps kept by note.
    TDadosCancelamento& dados = DadosCancelamento();
    dados.justificativa.clear();
    dados.confirmado = false;
    dados.recepcaoPorNota.clear();
    dados.destinoPorNota.clear();
    // Created after the checks and the question, so a refusal there never disables the buttons.
    Botoes botoes(*this);
    try {
        gerenciaCancelamento(*selecao);
        if (utilizaSistemaMonitoramento) {
            // The trips of load lists whose notes were all cancelled are called off at the
            // provider (a trip already cancelled after one note's cancellation is left).
            std::vector<std::int64_t> notas;
            for (selecao->First(); !selecao->Eof(); selecao->Next())
                notas.push_back(selecao->FieldByName("ID_NOTA_FISCAL")->AsInteger());
            edoc::integracoes::CancelarViagensMonitoramento(
                *selecao->Database(), notas, int(empresaDaAba()), *servicosIntegracao.logistica,
                [this](const std::string& t, ui::TColor c) { exibirLog(t, c); });
        }
        if (dados.confirmado && TabSheetNFe->TabVisible()) GroupCancelamento->SetVisible(true);
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // Notes cancelled before the failure stay cancelled, so the list is renewed before the
        // error is written to the log.
        remarcarSelecionados(*selecao);
        exibirLog("", ui::clRed);
        exibirLog(e.what(), ui::clRed);
    }
}

// ---------------------------------------------------------------- voiding, XML, e-mail

void TF_eDoc::inutilizarFacade() {
    if (AbaMDFeVisivel()) {
        Aviso("Falta Desenvolver!");
        return;
    }
    if (abaCTeAtiva()) return cte->inutilizar();
    std::unique_ptr<TF_Inutilizacao_eDoc> d(new TF_Inutilizacao_eDoc(this));
    F_Inutilizacao_eDoc = d.get();
    // Clears the global pointer before the dialog is deleted, since d was declared first and is
    // destroyed last.
    struct Limpa {
        ~Limpa() { F_Inutilizacao_eDoc = nullptr; }
    } limpa;
    // The type is 1 for service notes and 0 for NF-e, and has to be set before the dialog is
    // shown.
    d->setarTipoInutilizacao(TabSheetNFSe->TabVisible() ? 1 : 0);
    d->ShowModal();
}

void TF_eDoc::exportarXmlFacade() {
    if (abaCTeAtiva()) return cte->exportarXml();
    if (AbaMDFeVisivel()) return mdfe->exportarXml();
    db::Query* selecao = selecionarNFe();
    // The check reads from the current row on, so the selection must be on its first row. It
    // leaves the selection at its end, which is why the loop below calls First again.
    selecao->First();
    verificaSelecaoExportaXml(*selecao);
    if (!Pergunta("Deseja realmente Exportar o XML?")) return;
    Botoes botoes(*this);
    try {
        std::string pasta;
        // Leaving the folder dialog without a choice ends the method quietly, and the guard gives
        // the buttons back.
        if (!ui::SelectDirectory("Selecione a pasta", "", pasta)) return;
        RichProgresso->ClearLog();
        for (selecao->First(); !selecao->Eof(); selecao->Next()) {
            if (TabSheetNFSe->TabVisible()) {
                // The note's own number at both ends of the range and the company's own town;
                // the file goes into the chosen folder under the number alone.
                const std::string numero = selecao->FieldByName("NUMERO_DOCUMENTO")->AsString();
                const std::string emissao =
                    core::FormatDateTime("dd/mm/yyyy", selecao->FieldByName("DATA_EMISSAO")->AsDateTime());
                const std::string endereco = manager_.exportarXmlNFSe({{"DtInicial", emissao},
                                                                      {"DtFinal", emissao},
                                                                      {"NInicial", numero},
                                                                      {"NFinal", numero},
                                                                      {"Tipo", "EMISSAO"},
                                                                      {"NomeCidade", manager_.cidade()},
                                                                      {"URL", "1"},
                                                                      {"CNPJ", manager_.cnpj()}});
                // The reply is expected to be the place from which the file can be fetched. An
                // error text would look like one too, so it is checked before the download starts.
                manager_.validaException(endereco);
                edoc::impressao::BaixarArquivo(endereco, pasta, numero + ".xml");
            } else {
                envio_.exportarXMLDocumento(pasta, edoc::impressao::NomeSeguro(
                                                       core::Trim(selecao->FieldByName("CHAVE_ACESSO")->AsString())));
            }
        }
        exibirLog("", ui::clGreen);
        // Reached only after every note went through; the first failure skips it and leaves its
        // own text in the log.
        exibirLog("Xml gerado com Sucesso no caminho: " + pasta, ui::clGreen);
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(" ", ui::clRed);
        exibirLog(e.what(), ui::clRed);
    }
}

void TF_eDoc::reenviarEmailFacade() {
    if (abaCTeAtiva()) return cte->reenviarEmail();
    if (AbaMDFeVisivel()) return mdfe->reenviarEmail();
    db::Query* selecao = selecionarNFe();
    selecao->First();
    if (AbaNFSeVisivel()) {
        // The NFS-e resend asks its own question after its own selection check.
        gerenciaReenvioemailsNFSe(*selecao);
        return;
    }
    // Checked before the question, so a selection with notes that are neither authorised nor
    // cancelled is refused at once. The loop below starts over because the check leaves the
    // selection at its end.
    verificaSelecaoReenviarEmail(*selecao);
    if (!Pergunta("Deseja reenviar o email da nota Fiscal eletrônica?")) return;
    Botoes botoes(*this);
    RichProgresso->ClearLog();
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        envio_.enviarEmailNFe(core::Trim(selecao->FieldByName("CHAVE_ACESSO")->AsString()),
                              selecao->FieldByName("NOME_DEST")->AsString(),
                              selecao->FieldByName("NUMERO_DOCUMENTO")->AsString(),
                              selecao->FieldByName("ID_ENTIDADE_DEST")->AsInteger());
    // Boletos are sent again only for a company that has this parameter on, and only after a
    // question of their own. The notes are collected anew, since the loop above has used up the
    // selection.
    if (Q_Parametros->Active() && Q_Parametros->FieldByName("ENVIAR_EMAIL_BOLETO")->AsInteger() == 1 &&
        Pergunta("Deseja reenviar o email dos boletos das nota Fiscal eletrônica?"))
        edoc::integracoes::GerarBoletosNotas(*Q_NFeSelecionada->Database(), operacaoIntegracoes().notas,
                                             edoc::integracoes::OperacaoBoleto::Reenviar, *servicosIntegracao.boletos,
                                             [this](const std::string& t, ui::TColor c) { exibirLog(t, c); });
}

void TF_eDoc::btnReenviaClick(ui::Component*) { reenviarEmailFacade(); }
void TF_eDoc::btnExportaClick(ui::Component*) { exportarXmlFacade(); }

// ---------------------------------------------------------------- documents and certificates

// ---------------------------------------------------------------- remarks

void TF_eDoc::verificaSelecaoObservacoes(db::DataSet& selecao) {
    int linhas = 0;
    bool foraDeDigitacao = false, cancelada = false;
    // Goes through the whole selection before deciding, so the outcome does not depend on the
    // order of the notes.
    for (selecao.First(); !selecao.Eof(); selecao.Next(), ++linhas) {
        const std::string s = core::Trim(selecao.FieldByName("SITUACAO")->AsString());
        if (s != "D") foraDeDigitacao = true;
        if (s == "C") cancelada = true;
    }
    if (linhas == 0) core::ShowAndAbort("Selecione uma nota para prosseguir!");
    if (foraDeDigitacao && !cancelada)
        core::ShowAndAbort("Somente é permitido alterar observações de notas fiscais em digitaçao!");
}

void TF_eDoc::observacoes() {
    db::Query* selecao = selecionarNFe();
    verificaSelecaoObservacoes(*selecao);
    // The remarks are loaded for the first selected note, while the dialog receives the whole
    // selection. The check above left the cursor at the end, so it has to be put back before the
    // key is read.
    selecao->First();
    std::unique_ptr<db::Query> q(NovaQuery(U_eDocObservacao_sql::Q_Observacoes));
    q->ParamByName("ID_NOTA_FISCAL")->SetAsInteger(selecao->FieldByName("ID_NOTA_FISCAL")->AsInteger());
    q->Open();
    // The dialog works with a plain pointer to q. As q is declared first it is destroyed last, and
    // so outlives the dialog.
    std::unique_ptr<TF_eDocObservacao> d(new TF_eDocObservacao(this, q.get(), selecao));
    F_eDocObservacao = d.get();
    struct Limpa {
        ~Limpa() { F_eDocObservacao = nullptr; }
    } limpa;
    d->ShowModal();
}

void TF_eDoc::btnObservacoesRomaneioClick(ui::Component*) { observacoes(); }
void TF_eDoc::btnObservacoesCompraGadoClick(ui::Component*) { observacoes(); }

// ---------------------------------------------------------------- cancelling printed notes

void TF_eDoc::cancelarNotaImpressa(std::int64_t id_nota) {
    auto q = NovaQuery(U_eDocNFe_sql::Q_Cancelamento);
    q->ParamByName("ID_NOTA_FISCAL")->SetAsInteger(id_nota);
    q->Open();
    // The cancellation record and the change of the note's situation belong together, so both are
    // made within one transaction. The justification and the date are read before it starts.
    db::Transaction transacao(*q->Database());
    edoc::nfe::registrarCancelamentoNFe(id_nota, q->FieldByName("DATA_CANCELAMENTO_NFE")->AsFloat(),
                                        core::Trim(q->FieldByName("JUSTIFICATIVA_CANCELAMENTO")->AsString()));
    auto u = NovaQuery(U_eDoc_sql::SetarNotaImpressaCancelada);
    u->ParamByName("ID_NOTA_FISCAL")->SetAsInteger(id_nota);
    u->ExecSQL();
    // Only a printed note is cancelled here: anything else would be told as done and not be.
    if (u->RowsAffected() != 1)
        throw core::Exception("Atenção! A Nota " + q->FieldByName("NUMERO_DOCUMENTO")->AsString() +
                              " não está impressa e não foi cancelada.");
    // Reached only when exactly one row was changed. The exception above leaves before the commit,
    // so the cancellation record is not committed by itself.
    transacao.Commit();
}

// The counterpart of habilitaBotoesNFe for the print-only panel. The second argument keeps the
// document buttons usable, and cancelling with the form is offered on the load-list tab only.
void TF_eDoc::habilitaControlesImpressao(bool habilitar, bool habilitarCasoException) {
    btnCancelaIntegral->SetEnabled(habilitar);
    btnDocumentosImpressao->SetEnabled(habilitar || habilitarCasoException);
    btnComprovante->SetEnabled(habilitar || habilitarCasoException);
    btnCancelaFormulario->SetEnabled(habilitar && PageControl1->ActivePage() == TabSheetRomaneio);
}

// Cancellation from the print-only panel. It shares the selection check and gerenciaCancelamento
// with cancelarFacade, but guards the print panel's buttons and passes pImprime on to the dialog:
// 0 from one button and 1 from the other.
void TF_eDoc::cancelarImpressao(int pImprime) {
    db::Query* selecao = selecionarNFe();
    verificaSelecaoCancelamento(*selecao);
    if (ui::MessageDlg("Deseja realmente Cancelar esta(s) Nota(s)?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) !=
        ui::mrYes)
        return;
    // Armed before the controls are disabled further down, so an exception in between also ends
    // with them enabled.
    struct Habilita {
        TF_eDoc& f;
        ~Habilita() { f.habilitaControlesImpressao(true, false); }
    } habilita{*this};
    TDadosCancelamento& dados = DadosCancelamento();
    dados.justificativa.clear();
    dados.confirmado = false;
    dados.recepcaoPorNota.clear();
    dados.destinoPorNota.clear();
    habilitaControlesImpressao(false, false);
    try {
        gerenciaCancelamento(*selecao, pImprime);
        // The cancellation group appears only for a confirmed cancellation on the single-note tab.
        // confirmado was cleared above, so leaving the dialog without confirming does not show it.
        if (dados.confirmado && TabSheetNFe->TabVisible()) {
            GroupCancelamento->SetHeight(50);
            GroupCancelamento->SetVisible(true);
        }
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        remarcarSelecionados(*selecao);
        exibirLog("", ui::clRed);
        exibirLog(e.what(), ui::clRed);
    }
}

void TF_eDoc::btnCancelaIntegralClick(ui::Component*) { cancelarImpressao(0); }
void TF_eDoc::btnCancelaFormularioClick(ui::Component*) { cancelarImpressao(1); }
