/*
 * Turns the ticks of the visible CT-e or trip grid into a selection and runs the window's CT-e
 * actions on it. Each action starts at selecionar(), which refills key list 1 and reopens the
 * shared Q_CTeSelecionado, so a later call replaces what an earlier one returned. Actions that
 * reload the list first copy the rows into plain vectors, run the operation with its log going to
 * the window, and then call remarcar() to tick the same rows again. The send object envio_ works
 * through callbacks, so liga() has to run before it is used; prepara() does that when a view opens
 * and enviar() repeats it.
 */
#include "edoc/window/U_eDocCTe.h"

#include <memory>

#include "edoc/cte/Averbacao.h"
#include "edoc/print/ImpressaoEdoc.h"
#include "edoc/cte/ValidacaoCTe.h"
#include "edoc/integrations/Desfazer.h"
#include "edoc/window/U_Inutilizacao_CTe.h"
#include "edoc/window/U_eDoc.sql.h"
#include "edoc/window/U_eDocCancelamento.h"
#include "edoc/window/U_eDocObservacao.h"
#include "edoc/window/U_eDocObservacao.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Services.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalValidacoes.h"
#include "shell/dialogs/U_Preview.h"

namespace {

void AvisoCTe(const std::string& texto) { ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK}); }

// The action buttons off for the run, on again whatever happens.
struct BotoesCTe {
    // Held by reference, so the context must outlive the guard. The guards in this file are locals
    // of methods of the controller that owns c_, which satisfies that.
    const TContextoEDoc& c;
    explicit BotoesCTe(const TContextoEDoc& contexto) : c(contexto) { c.habilitaBotoes(false); }
    ~BotoesCTe() { c.habilitaBotoes(true); }
};

}  // namespace

// t_ and envio_ are bound through c_, not through the parameter, which has already been moved
// from. Members are built in the order the class declares them, so c_ must stay declared ahead of
// both. The window and the manager are dereferenced here and must be set before the controller is
// built.
TeDocCTe::TeDocCTe(TContextoEDoc contexto, TContextoCTe cte)
    : c_(std::move(contexto)), t_(*c_.tela), cte_(std::move(cte)), envio_(*c_.manager) {}

// The MDF-e tab decides first: visible and active, it gives false whatever else is shown. After
// that a visible CT-e tab is enough, even when another page is active, while the trip tab has to
// be both visible and active.
bool TeDocCTe::abaAtiva() const {
    if (t_.TabSheetMDFe->TabVisible() && t_.PageControl1->ActivePage() == t_.TabSheetMDFe) return false;
    return t_.TabSheetCTe->TabVisible() || (t_.TabSheetViagem->TabVisible() && t_.PageControl1->ActivePage() == t_.TabSheetViagem);
}

// Assigning a callback replaces the earlier one, so repeated calls are harmless. The lambdas
// capture this, which ties envio_ to the controller's address: the object must not be moved once
// wired.
void TeDocCTe::liga() {
    envio_.log = c_.log;
    envio_.limparLog = [this] { t_.RichProgresso->ClearLog(); };
    envio_.aviso = [](const std::string& texto) { AvisoCTe(texto); };
    // Evaluated when the operation asks, not when wired, so a mode that the status query has just
    // set in the combo is the one used.
    envio_.formaEmissaoAtual = [this] { return edoc::cte::formaEmissaoCTe(t_.comboModo->ItemIndex()); };
    envio_.motivoContingencia = c_.motivoContingencia;
    envio_.validarTagsCTe = [this](std::int64_t id_cte, const std::string& rotulo) {
        return edoc::cte::ValidarTagsCTe(rotulo, id_cte, c_.log);
    };
    envio_.averbar = [this](const std::vector<edoc::cte::CTeSelecionado>& selecao) {
        std::vector<std::int64_t> ids;
        for (const auto& c : selecao) ids.push_back(c.id_cte);
        averbar(ids);
    };
    envio_.atualizarStatus = [this] { consultarStatusServico(); };
    envio_.remarcarSelecaoCTe = [this](const std::vector<edoc::cte::CTeSelecionado>& selecao) {
        remarcar(selecao);
    };
    // Read once per wiring, unlike the mode. With the parameters closed or without a row the
    // version is an empty string.
    envio_.versaoCteModal =
        t_.Q_Parametros->Active() && !t_.Q_Parametros->IsEmpty() ? t_.Q_Parametros->FieldByName("VERSAO_CTE_MODAL")->AsString()
                                                           : std::string();
    envio_.romaneioComViagem = false;
}

// What both entry methods share once their list has rows: the company's parameters, the
// connection and certificate for CT-e, the contingency reasons and the CT-e modes.
void TeDocCTe::prepara(ui::TabSheet* aba) {
    // Any tab other than TabSheetCTe means the trip list. The company comes from the list's
    // current row, so the list must already be open.
    db::Query* q = aba == t_.TabSheetCTe ? t_.Q_CTe : t_.Q_Viagem;
    c_.abreParametros(q->FieldByName("CODIGO_EMPRESA")->AsInteger());
    t_.Panel1->SetVisible(true);
    t_.Pnl_Impressao->SetVisible(false);
    t_.pnlVerificaCertificado->SetVisible(true);
    c_.conectaManager();
    c_.verificaCertificado("cte");
    c_.carregaMotivos();
    // Puts the combo back to "Normal", so a mode chosen before the view was prepared again is
    // lost.
    carregarModos();
    // Comes after abreParametros() because the wiring copies the modal version out of
    // Q_Parametros.
    liga();
}

void TeDocCTe::carregarModos() {
    t_.comboModo->Items().Clear();
    // The order matters: formaEmissaoCTe() receives the item's index, not its text, and the status
    // query selects by index too. "Normal" is 0 and "SVC-SP" is 3, so an item put in the middle
    // would shift the meaning of those after it.
    for (const char* modo : {"Normal", "FS-DA", "SVC-RS", "SVC-SP"}) t_.comboModo->Items().Add(modo);
    t_.comboModo->SetItemIndex(0);
}

// Columns are looked up with FindField, so a dataset that has just some of the three is accepted.
// The format changes the display alone: 1234.5 shows with a thousands separator and two decimals,
// and the stored value stays as it is.
void TeDocCTe::Q_CTeAfterOpen(db::DataSet* DataSet) {
    for (const char* campo : {"VALOR_PREST_SERVICO_TOTAL", "VALOR_PRESTACAO_SERVICO_TOTAL", "VALOR_TOTAL_CARGA"})
        if (db::Field* f = DataSet->FindField(campo)) f->SetDisplayFormat("#,0.00");
}

// The result is the window's own query, not a new one: callers don't free it, and they must copy
// what they need before anything selects again.
db::Query* TeDocCTe::selecionar() {
    // Without this the keys of earlier ticks would stay in the list, and the next action would
    // also work on rows no longer ticked.
    LimpaClausulaIn(1);
    ui::DBGrid* grade = t_.TabSheetCTe->TabVisible() ? static_cast<ui::DBGrid*>(t_.cxGridCTe)
                                                  : static_cast<ui::DBGrid*>(t_.cxGridViagem);
    // Walks the rows the grid displays, reading each through its bookmark, rather than the dataset
    // from first to last. A missing or closed dataset adds no key.
    if (db::DataSet* q = grade->DataSet(); q && q->Active())
        for (db::Bookmark b : grade->DisplayRows())
            grade->ReadRecord(b, [&] {
                if (q->FieldByName("SEL")->AsString() == "1")
                    InsereClausulaIn(1, Variant(q->FieldByName("ID_CTE")->AsInteger()));
            });
    // Closed first so that opening runs the query again, now against the new key list.
    t_.Q_CTeSelecionado->Close();
    t_.Q_CTeSelecionado->Open();
    return t_.Q_CTeSelecionado;
}

// Gives copies of key, access key and number, which stay valid while a run closes and reopens the
// queries they came from. Nothing ticked gives an empty vector.
std::vector<edoc::cte::CTeSelecionado> TeDocCTe::selecionados() {
    db::Query* q = selecionar();
    std::vector<edoc::cte::CTeSelecionado> v;
    for (q->First(); !q->Eof(); q->Next())
        v.push_back({q->FieldByName("ID_CTE")->AsInteger(), q->FieldByName("CHAVE_ACESSO")->AsString(),
                     q->FieldByName("NUMERO_DOCUMENTO")->AsString()});
    return v;
}

void TeDocCTe::cxGridCTeEditValueChanged(ui::Component*, ui::GridColumn* Column) {
    // Edits in the other columns don't change the selection, so the query isn't run again for
    // them.
    if (Column != t_.colViagemSel && Column != t_.colCTeSel) return;
    // Must precede habilitaBotoes(), which reads Q_CTeSelecionado as it stands and doesn't rebuild
    // it.
    selecionar();
    habilitaBotoes();
}

// The last row speaks for the whole selection: two "CTe" rows followed by a "CT" row give the
// buttons of "CT". An empty selection leaves the kind empty and falls to the final branch, which
// switches the actions off.
void TeDocCTe::habilitaBotoes() {
    t_.Q_CTeSelecionado->Last();
    const std::string especie = t_.Q_CTeSelecionado->IsEmpty() ? std::string()
                                                            : t_.Q_CTeSelecionado->FieldByName("ESPECIE")->AsString();
    const std::initializer_list<ui::Control*> acoes{t_.btnEnvia,   t_.btnResolve,   t_.btnCancela,    t_.btnImprime,
                                                    t_.btnPreview, t_.btnReenvia,   t_.btnExporta,    t_.btnInutiliza,
                                                    t_.btnDocumentos, t_.btnCertificados, t_.btnAverbarSeguro};
    if (especie == "CTe") {
        for (ui::Control* b : acoes) b->SetEnabled(true);
    } else if (especie == "CT") {
        // A paper freight bill is only printed.
        for (ui::Control* b : acoes) b->SetEnabled(false);
        t_.btnImprime->SetEnabled(true);
        t_.btnPreview->SetEnabled(true);
        t_.btnTermoCompromisso->SetVisible(false);
    } else {
        for (ui::Control* b : acoes) b->SetEnabled(false);
    }
    // Placed after the branches so that it overrides them: a document issued outside the system
    // can be cancelled even when its kind has just disabled everything. The cursor is still on the
    // last row here.
    if (!t_.Q_CTeSelecionado->IsEmpty() && t_.Q_CTeSelecionado->FieldByName("DOCUMENTO_EMITIDO_FORA_SISTEMA")->AsInteger() == 1)
        t_.btnCancela->SetEnabled(true);
}

// Reloading the list shows what a run wrote but drops the ticks, so they are set again by key. A
// CT-e that is no longer in the list is skipped. Failures go to the log instead of the caller,
// which lets the catch blocks of the actions call this too.
void TeDocCTe::remarcar(const std::vector<edoc::cte::CTeSelecionado>& selecao) {
    try {
        // Same test as in selecionar(), so the ticks return to the list they were read from.
        db::Query* lista = t_.TabSheetCTe->TabVisible() ? t_.Q_CTe : t_.Q_Viagem;
        lista->Close();
        lista->Open();
        for (const auto& c : selecao) {
            if (!lista->Locate("ID_CTE", db::Value(c.id_cte))) continue;
            lista->Edit();
            lista->FieldByName("SEL")->SetAsInteger(1);
            lista->Post();
        }
    } catch (const std::exception& e) {
        c_.log(e.what(), ui::clRed);
    }
}

void TeDocCTe::consultarStatusServico() {
    const edoc::cte::StatusCTe s = edoc::cte::exibirStatusServicoCTe(envio_.consultarStatusServicoCTe());
    t_.lblAmbiente->SetCaption(s.ambiente);
    // A negative index means the reply names no mode, and the user's choice stays. Otherwise the
    // combo is overwritten, and later sends follow it, since the emission form is read from there.
    if (s.itemModo >= 0) t_.comboModo->SetItemIndex(s.itemModo);
    t_.lblScan->SetCaption(s.scan);
    t_.lblSefaz->SetCaption(s.sefaz);
}

void TeDocCTe::enviar(bool resolver) {
    BotoesCTe botoes(c_);
    liga();
    // Has to follow liga(), which sets this flag to false; in the opposite order a load list with
    // a trip would be sent as one without.
    envio_.romaneioComViagem = cte_.romaneioComViagem();
    std::vector<edoc::cte::CTeSelecionado> selecao = selecionados();
    if (resolver) envio_.resolverCTeSelecionados(selecao);
    else envio_.enviarCTeSelecionados(selecao);
    // The lists show what the run wrote, the selection ticked again.
    remarcar(selecao);
}

void TeDocCTe::averbar(const std::vector<std::int64_t>& ctes) {
    // The installation's file ($KORVA_SETTINGS), read when the endorsement runs.
    ui::FileSettings instalacao;
    const std::string endereco = instalacao.ReadString("CTe", "EnderecoAverbacao");
    // A copy, because the certificate file may be filled in below and the window's own options
    // must not change with it. Without window options the defaults apply.
    net::OpcoesHttp opcoes = cte_.opcoesAverbacao ? *cte_.opcoesAverbacao : net::OpcoesHttp{};
    // An insurer behind a private authority names its certificate file; else the system's.
    if (opcoes.arquivoAutoridades.empty())
        opcoes.arquivoAutoridades = core::Trim(instalacao.ReadString("CTe", "CertificadoAverbacao"));
    edoc::cte::TAverbacaoSeguro averbacao(edoc::cte::servicoAverbacao(endereco), opcoes);
    averbacao.log = c_.log;
    averbacao.processarAverbacaoSeguro(ctes);
}

void TeDocCTe::averbarSeguro() {
    // A true answer ends the action before the log is cleared or anything is read.
    if (c_.semControle("Não poder ser efetuada a Averbação do Documento Fiscal")) return;
    t_.RichProgresso->ClearLog();
    c_.log("Iniciando processo de Averbação Seguro CTe...", ui::clBlack);
    std::vector<edoc::cte::CTeSelecionado> selecao = selecionados();
    std::vector<std::int64_t> ids;
    for (const auto& c : selecao) ids.push_back(c.id_cte);
    try {
        // The status is asked just when something is ticked, but averbar() runs with an empty list
        // as well, so a click without ticks still reaches the endorsement step.
        if (!ids.empty()) consultarStatusServico();
        averbar(ids);
        remarcar(selecao);
    } catch (const std::exception& e) {
        // Done before logging, so the error is the last line the user sees even if the reload logs
        // a failure of its own.
        remarcar(selecao);
        c_.log(e.what(), ui::clRed);
    }
}

void TeDocCTe::btnAverbarSeguroClick(ui::Component*) { averbarSeguro(); }

void TeDocCTe::btnObservacoesViagemClick(ui::Component*) {
    db::Query* selecao = selecionar();
    if (selecao->IsEmpty()) return AvisoCTe("Selecione um conhecimento para prosseguir!");
    // One row outside situation "D" refuses the whole selection: ticks in "D", "D" and "A" open
    // nothing.
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        if (selecao->FieldByName("SITUACAO")->AsString() != "D")
            return AvisoCTe(
                "Somente é permitido alterar observações de conhecimento de transporte em digitaçao!");
    // The check left the cursor past the end. The remarks are then loaded for the first ticked
    // CT-e, while the dialog also receives the whole selection.
    selecao->First();
    // Declared before the dialog, which gets a raw pointer to it: locals are destroyed in reverse
    // order, so the query outlives the dialog.
    std::unique_ptr<db::Query> q(NovaQuery(U_eDocObservacao_sql::Q_ObservacoesCTe));
    q->ParamByName("ID_CTE")->SetAsInteger(selecao->FieldByName("ID_CTE")->AsInteger());
    q->Open();
    std::unique_ptr<TF_eDocObservacao> d(new TF_eDocObservacao(c_.janela, q.get(), selecao));
    F_eDocObservacao = d.get();
    struct Limpa {
        // Declared after the dialog, so the global is cleared before the dialog is destroyed, also
        // when ShowModal() throws.
        ~Limpa() { F_eDocObservacao = nullptr; }
    } limpa;
    d->ShowModal();
}

// ---------------------------------------------------------------- cancel, export, e-mail, voiding

std::vector<edoc::cte::CTeAcao> TeDocCTe::acoes() {
    db::Query* q = selecionar();
    // Prefixes of column names, whose order fixes the index in idParte and nomeParte. Index 3
    // reads DESTINATARIO_ID_ENTIDADE and DESTINATARIO_RAZAO_SOCIAL. The loop's bound of 5 has to
    // follow any change here.
    static const char* const kPartes[] = {"REMETENTE", "EXPEDIDOR", "RECEBEDOR", "DESTINATARIO", "TOMADOR"};
    std::vector<edoc::cte::CTeAcao> v;
    for (q->First(); !q->Eof(); q->Next()) {
        edoc::cte::CTeAcao c;
        c.id_cte = q->FieldByName("ID_CTE")->AsInteger();
        c.numero = q->FieldByName("NUMERO_DOCUMENTO")->AsString();
        c.situacao = core::Trim(q->FieldByName("SITUACAO")->AsString());
        c.formaEmissao = int(q->FieldByName("FORMA_EMISSAO")->AsInteger());
        c.chave = core::Trim(q->FieldByName("CHAVE_ACESSO")->AsString());
        db::Field* papel = q->FieldByName("TOMADOR_PAPEL");
        // A null role becomes -1, which keeps it apart from a stored 0.
        c.tomadorPapel = papel->IsNull() ? -1 : int(papel->AsInteger());
        for (std::size_t i = 0; i < 5; ++i) {
            c.idParte[i] = q->FieldByName(std::string(kPartes[i]) + "_ID_ENTIDADE")->AsInteger();
            c.nomeParte[i] = q->FieldByName(std::string(kPartes[i]) + "_RAZAO_SOCIAL")->AsString();
        }
        v.push_back(c);
    }
    return v;
}

// A new object for each call, so the justification and confirmation of one run can't carry over to
// the next. Its status callback captures this, so it must not outlive the controller.
edoc::cte::TCancelamentoCTe TeDocCTe::cancelamento() {
    edoc::cte::TCancelamentoCTe a(*c_.manager);
    a.log = c_.log;
    a.aviso = [](const std::string& t) { AvisoCTe(t); };
    a.erro = [](const std::string& t) { ui::MessageDlg(t, ui::mtError, {ui::mbOK}); };
    a.atualizarStatus = [this] { consultarStatusServico(); };
    return a;
}

namespace {

// Gives remarcar() the rows as they were before the run, without reading the grid again. The
// access key precedes the number in the target, the reverse of how acoes() fills them.
std::vector<edoc::cte::CTeSelecionado> Selecionados(const std::vector<edoc::cte::CTeAcao>& acoes) {
    std::vector<edoc::cte::CTeSelecionado> v;
    for (const auto& c : acoes) v.push_back({c.id_cte, c.chave, c.numero});
    return v;
}

// Anything but Yes counts as a no, closing the box included.
bool PerguntaCTe(const std::string& texto) {
    return ui::MessageDlg(texto, ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes;
}

}  // namespace

void TeDocCTe::cancelar() {
    const std::vector<edoc::cte::CTeAcao> selecao = acoes();
    // An empty text means the selection may be cancelled. The check comes before the question and
    // before the buttons go off, so a refusal leaves the window as it was.
    if (const std::string recusa = edoc::cte::verificaSelecaoCancelamentoCTe(selecao, cte_.formaEmissao());
        !recusa.empty())
        core::ShowAndAbort(recusa);
    if (!PerguntaCTe("Deseja realmente Cancelar esta(s) CTe(s)?")) return;
    BotoesCTe botoes(c_);
    std::vector<std::int64_t> ids;
    for (const auto& c : selecao) ids.push_back(c.id_cte);
    try {
        if (db::Query* lista = c_.listaDaAba(); lista && lista->Active() && !lista->IsEmpty())
            c_.abreParametros(lista->FieldByName("CODIGO_EMPRESA")->AsInteger());
        t_.RichProgresso->ClearLog();
        // This record is shared with the dialog, which writes its answers there. Clearing it first
        // makes a dialog closed without an answer read as not confirmed, instead of repeating the
        // previous cancellation's answer.
        TDadosCancelamento& dados = DadosCancelamento();
        dados.justificativa.clear();
        dados.confirmado = false;
        {
            // The inner block destroys the dialog before the run starts; its answers remain in
            // dados.
            std::unique_ptr<TF_eDocCancelamento> dialogo(new TF_eDocCancelamento(c_.janela, {}));
            F_eDocCancelamento = dialogo.get();
            struct Limpa {
                ~Limpa() { F_eDocCancelamento = nullptr; }
            } limpa;
            dialogo->MemoJustificativaCancelamento->SetText("");
            dialogo->ShowModal();
        }
        edoc::cte::TCancelamentoCTe run = cancelamento();
        run.justificativa = dados.justificativa;
        // Passed on rather than tested here: the run is started either way and receives the flag.
        run.confirmado = dados.confirmado;
        // Acts when the try block is left: after remarcar() on success, and before the handlers
        // below on failure. It holds references to ids and to the controller, both of which
        // outlive the block.
        struct Averba {
            TeDocCTe& v;
            const std::vector<std::int64_t>& ids;
            bool confirmado;
            // The insurer hears of what was cancelled, also after a failed run.
            ~Averba() {
                if (!confirmado) return;
                // An exception leaving a destructor during unwinding would end the program, so an
                // endorsement failure is logged here.
                try {
                    v.averbar(ids);
                } catch (const std::exception& e) {
                    v.c_.log(e.what(), ui::clRed);
                }
            }
        } averba{*this, ids, dados.confirmado};
        run.gerenciaCancelamentoCTe(selecao);
        dados.retornoCancelamentoCTe = run.ultimaMensagem();
        remarcar(Selecionados(selecao));
    } catch (const core::EAbort&) {
        // A deliberate abort goes on to the caller without an error line. This handler stands
        // first so that the general one can't take it.
        throw;
    } catch (const std::exception& e) {
        remarcar(Selecionados(selecao));
        c_.log("", ui::clRed);
        c_.log(e.what(), ui::clRed);
    }
}

void TeDocCTe::exportarXml() {
    const std::vector<edoc::cte::CTeAcao> selecao = acoes();
    if (const std::string recusa = edoc::cte::verificaSelecaoExportaXMLCTe(selecao); !recusa.empty())
        core::ShowAndAbort(recusa);
    if (!PerguntaCTe("Deseja realmente Exportar o XML?")) return;
    BotoesCTe botoes(c_);
    try {
        std::string pasta;
        // Leaving the folder dialog without a choice ends the export quietly; the guard still
        // switches the buttons on.
        if (!ui::SelectDirectory("Selecione a pasta", "", pasta)) return;
        t_.RichProgresso->ClearLog();
        edoc::cte::TCancelamentoCTe exportacao = cancelamento();
        // An exception at one key ends the loop: the keys after it are not exported and the
        // success line is not logged.
        for (const auto& c : selecao) exportacao.exportarXMLCTe(c.chave, pasta);
        c_.log("", ui::clGreen);
        c_.log("Xml gerado com Sucesso no caminho: " + pasta, ui::clGreen);
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        c_.log(" ", ui::clRed);
        c_.log(e.what(), ui::clRed);
    }
}

void TeDocCTe::reenviarEmail() {
    const std::vector<edoc::cte::CTeAcao> selecao = acoes();
    if (const std::string recusa = edoc::cte::verificaSelecaoReenviarEmailCTe(selecao); !recusa.empty())
        core::ShowAndAbort(recusa);
    if (!PerguntaCTe("Deseja reenviar o email da CTe?")) return;
    // Cleared after the answer, so declining leaves the previous run's log readable.
    t_.RichProgresso->ClearLog();
    BotoesCTe botoes(c_);
    cancelamento().gerenciaReenvioEmailsCte(selecao);
}

// Exports a single key with neither question nor selection; errors go straight to the caller
// instead of the log.
void TeDocCTe::exportarXML(const std::string& chave, const std::string& pasta) {
    cancelamento().exportarXMLCTe(chave, pasta);
}

void TeDocCTe::inutilizar() {
    std::unique_ptr<TF_Inutilizacao_CTe> d(new TF_Inutilizacao_CTe(c_.janela));
    F_Inutilizacao_CTe = d.get();
    struct Limpa {
        ~Limpa() { F_Inutilizacao_CTe = nullptr; }
    } limpa;
    d->ShowModal();
}

// ---------------------------------------------------------------- undo of invoicing

void TeDocCTe::desfazerFaturamento() {
    VerificaPermissaoCTe();
    db::Query* selecao = selecionar();
    std::vector<edoc::integracoes::LinhaSelecao> linhas;
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        linhas.push_back({core::Trim(selecao->FieldByName("SITUACAO")->AsString()), 0,
                          selecao->FieldByName("CTE_IMPORTADO_TERCEIRO")->AsInteger() == 1, false});
    if (const std::string recusa =
            edoc::integracoes::VerificaSelecaoFaturamento(*selecao->Database(), linhas, edoc::integracoes::AbaSelecao::CTe);
        !recusa.empty())
        core::ShowAndAbort(recusa);
    if (!PerguntaCTe("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?")) return;
    // Read before the list is walked, and kept just for ticking again. The keys to undo are
    // collected separately below, from the dataset of the tab.
    const std::vector<edoc::cte::CTeSelecionado> marcados = selecionados();
    // Switched by hand here, not through BotoesCTe, so a new exit added below has to switch the
    // buttons on itself.
    c_.habilitaBotoes(false);
    // The CT-e ticked in the list shown, in its order; the trip of its current row.
    std::vector<std::int64_t> ctes;
    std::int64_t viagem = 0;
    if (db::Query* lista = c_.listaDaAba(); lista && lista->Active()) {
        if (!lista->IsEmpty() && lista->FindField("ID_CTE_VIAGEM"))
            viagem = lista->FieldByName("ID_CTE_VIAGEM")->AsInteger();
        // The walk moves the cursor, so the user's row is kept and restored. The trip is read
        // above for the same reason, while the cursor is still on that row; without a trip column
        // it stays 0.
        const db::Bookmark onde = lista->GetBookmark();
        for (lista->First(); !lista->Eof(); lista->Next())
            if (lista->FieldByName("SEL")->AsInteger() == 1)
                ctes.push_back(lista->FieldByName("ID_CTE")->AsInteger());
        if (lista->BookmarkValid(onde)) lista->GotoBookmark(onde);
    }
    // Ticked in the other grid but not in the list shown: nothing would be undone.
    if (ctes.empty()) {
        c_.habilitaBotoes(true);
        core::ShowAndAbort("Selecione um CTe para prosseguir!");
    }
    // The load list's invoices carried by CT-e: the package takes them back without a trip.
    bool ligadoAoRomaneio = false;
    if (t_.Q_Romaneio->Active() && !t_.Q_Romaneio->IsEmpty()) {
        auto q = NovaQuery(U_eDoc_sql::Q_VerificaFat_NFe_CTe);
        q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(t_.Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger());
        q->Open();
        ligadoAoRomaneio = !q->IsEmpty();
    }
    try {
        edoc::cte::desfazerFaturamentoCTe(ctes, ligadoAoRomaneio, viagem);
    } catch (...) {
        // Restores the buttons and ticks for any kind of exception, then lets the caller report
        // it.
        c_.habilitaBotoes(true);
        remarcar(marcados);
        throw;
    }
    ui::MessageDlg("Processamento Concluído!", ui::mtInformation, {ui::mbOK});
    remarcar(marcados);
    c_.habilitaBotoes(true);
}

void TeDocCTe::btnDesfazerFaturamentoCTeClick(ui::Component*) { desfazerFaturamento(); }

// ---------------------------------------------------------------- print and view

namespace {

// Leaves the query at its end, so a caller that needs the current row afterwards has to position
// it again.
std::vector<edoc::impressao::DocumentoCTe> DocumentosCTe(db::Query* q) {
    std::vector<edoc::impressao::DocumentoCTe> v;
    for (q->First(); !q->Eof(); q->Next()) {
        edoc::impressao::DocumentoCTe c;
        c.id = q->FieldByName("ID_CTE")->AsInteger();
        c.numero = q->FieldByName("NUMERO_DOCUMENTO")->AsString();
        c.situacao = core::Trim(q->FieldByName("SITUACAO")->AsString());
        c.chave = core::Trim(q->FieldByName("CHAVE_ACESSO")->AsString());
        c.formaEmissao = int(q->FieldByName("FORMA_EMISSAO")->AsInteger());
        c.documentoManual = int(q->FieldByName("DOCUMENTO_MANUAL")->AsInteger());
        v.push_back(c);
    }
    return v;
}

}  // namespace

void TeDocCTe::imprime() {
    BotoesCTe botoes(c_);
    db::Query* selecao = selecionar();
    if (selecao->IsEmpty()) return AvisoCTe(edoc::impressao::kNenhumSelecionado);
    edoc::impressao::TImpressaoCTe impressao(*c_.manager);
    impressao.log = c_.log;
    const edoc::impressao::Resultado r = impressao.imprimir(DocumentosCTe(selecao));
    // The text and its icon follow from both results: what was printed and what was not.
    const edoc::impressao::Fechamento f = edoc::impressao::MensagemFechamento(r.impresso, r.naoImpressos);
    ui::MessageDlg(f.texto, f.aviso ? ui::mtWarning : ui::mtInformation, {ui::mbOK});
}

void TeDocCTe::preview() {
    // The page counter is zeroed before the viewing step and again before the reports, so neither
    // starts from pages counted earlier.
    conferenciaDacte().ZeraPaginas();
    {
        // The inner block ends this guard before the reports open; each report then takes a guard
        // of its own.
        BotoesCTe botoes(c_);
        try {
            LimpaClausulaIn(5);
            LimpaClausulaIn(25);
            db::Query* selecao = selecionar();
            if (selecao->IsEmpty()) {
                AvisoCTe(edoc::impressao::kNenhumSelecionado);
            } else {
                edoc::impressao::TImpressaoCTe impressao(*c_.manager);
                impressao.log = c_.log;
                // Lets the window handle its messages while the documents are being processed, so
                // it keeps repainting.
                impressao.processaMensagens = [] { ui::Application->ProcessMessages(); };
                impressao.visualizar(DocumentosCTe(selecao));
            }
        } catch (const core::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            // The download part ends; the conference reports still show what they can.
            c_.log(e.what(), ui::clRed);
        }
    }
    conferenciaDacte().ZeraPaginas();
    // Up to two previews, one after the other, first with false and then with true. When Abre()
    // returns false that report is skipped and the other one still gets its turn.
    for (bool manual : {false, true}) {
        if (!conferenciaDacte().Abre(manual)) continue;
        BotoesCTe botoes(c_);
        MostraPreview(&conferenciaDacte().Relatorio());
    }
}

// Created at first use and then kept, so every call works on the same reports and the same page
// counter.
edoc::impressao::TConferenciaDacte& TeDocCTe::conferenciaDacte() {
    if (!conferenciaDacte_) conferenciaDacte_ = std::make_unique<edoc::impressao::TConferenciaDacte>();
    return *conferenciaDacte_;
}
