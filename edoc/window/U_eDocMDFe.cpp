/*
 * Runs the MDF-e view of the window: turns the ticks of the grid into a selection and carries out
 * the user's actions on it. An action reads the ticks through selecionar, which fills key list 1
 * and reopens the selection dataset, then hands the result to envio_ or asks the server itself, as
 * printing does. prepara has to run first, because its last step, liga, gives envio_ its
 * callbacks. Where an action can change or lose the list, remarcar reads it again and restores the
 * ticks. Long actions hold a BotoesMDFe, so the buttons come back on every way out.
 */
#include "edoc/window/U_eDocMDFe.h"

#include <filesystem>
#include <memory>

#include "edoc/print/ImpressaoEdoc.h"
#include "edoc/window/U_eDoc.sql.h"
#include "edoc/window/U_eDocCancelamento.h"
#include "edoc/window/U_eDocObservacao.h"
#include "edoc/window/U_eDocObservacao.sql.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Services.h"
#include "shell/GlobalArquivos.h"
#include "shell/GlobalListas.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"
#include "shell/GlobalTexto.h"

namespace {

void AvisoMDFe(const std::string& texto) { ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK}); }

// Only an explicit Yes counts; closing the question in another way is taken as a refusal.
bool PerguntaMDFe(const std::string& texto) {
    return ui::MessageDlg(texto, ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes;
}

// The separator goes in only once there is text before it: "12" and "15" joined with ", " give
// "12, 15", and an empty list gives an empty string.
std::string JuntaMDFe(const std::vector<std::string>& partes, const std::string& separador) {
    std::string s;
    for (const std::string& p : partes) {
        if (!s.empty()) s += separador;
        s += p;
    }
    return s;
}

// The action buttons off for the run, on again whatever happens.
struct BotoesMDFe {
    // Held by reference, so the context must outlive the guard; the callers pass the controller's
    // own c_.
    const TContextoEDoc& c;
    explicit BotoesMDFe(const TContextoEDoc& contexto) : c(contexto) { c.habilitaBotoes(false); }
    ~BotoesMDFe() { c.habilitaBotoes(true); }
};

}  // namespace

// t_ and envio_ are built from pointers inside c_, so c_ must stay declared before them in the
// class, and both tela and manager must be set by the caller.
TeDocMDFe::TeDocMDFe(TContextoEDoc contexto,
                     std::function<bool(const std::string&, double, std::int64_t)> notaTecnicaVigente)
    : c_(std::move(contexto)), t_(*c_.tela), notaTecnicaVigente_(std::move(notaTecnicaVigente)), envio_(*c_.manager) {}

bool TeDocMDFe::abaVisivel() const {
    return t_.TabSheetMDFe->TabVisible() && t_.PageControl1->ActivePage() == t_.TabSheetMDFe;
}

// FindField lets the query come without either column: the format is then skipped instead of the
// open failing.
void TeDocMDFe::Q_MDFeAfterOpen(db::DataSet* DataSet) {
    if (db::Field* f = DataSet->FindField("TOTAL_VALOR_MERCADORIA_TRANSP")) f->SetDisplayFormat("#,0.00");
    if (db::Field* f = DataSet->FindField("TOTAL_QUANTIDADE_DOC")) f->SetDisplayFormat("#,0");
}

// Beside load lists and trips the list is read again and the tab gets its buttons (no
// "Preview" there), its issuer's connection, reasons, modes and the service status.
void TeDocMDFe::mostraAba() {
    t_.LblDanfeDacte->SetCaption("DAMDFE");
    t_.Q_MDFe->Close();
    t_.Q_MDFe->Open();
    // With no rows there is no company or issuer for prepara to read, so only the caption has
    // changed by this point.
    if (t_.Q_MDFe->IsEmpty()) return;
    prepara();
    // Has to follow prepara, which turns this button on.
    t_.btnPreview->SetVisible(false);
    // consultarStatusServico returns at once while this button is disabled, so it is enabled just
    // before the call.
    t_.btnAtualizaStatus->SetEnabled(true);
    consultarStatusServico();
}

// The buttons of the MDF-e view, the company's parameters, the connection with the
// issuer's CNPJ, the certificate, the contingency reasons and the MDF-e modes.
void TeDocMDFe::prepara() {
    t_.LblDanfeDacte->SetCaption("DAMDFE");
    t_.btnEncerraMDFe->SetVisible(true);
    t_.btnInserirCondutor->SetVisible(true);
    t_.btnObservacaoMDFe->SetVisible(true);
    t_.btnPreview->SetVisible(true);
    t_.btnExporta->SetVisible(true);
    t_.btnComprovantes->SetVisible(false);
    t_.btnInutiliza->SetVisible(false);
    t_.btnDocumentos->SetVisible(false);
    t_.btnTermoCompromisso->SetVisible(false);
    t_.btnCertificados->SetVisible(false);
    t_.btnObservacaoRomaneio->SetVisible(false);
    t_.btnObservacaoViagem->SetVisible(false);
    t_.btnAverbarSeguro->SetVisible(false);
    // A CT-e's undo has no place over manifests (its button sits where the driver's does).
    t_.btnDesfazerFaturamentoCTe->SetVisible(false);
    // The company and the issuer's CNPJ are taken from the first row, and the whole view then
    // works with that row's parameters and connection.
    t_.Q_MDFe->First();
    c_.abreParametros(t_.Q_MDFe->FieldByName("CODIGO_EMPRESA")->AsInteger());
    t_.Panel1->SetVisible(true);
    t_.Pnl_Impressao->SetVisible(false);
    t_.pnlVerificaCertificado->SetVisible(true);
    c_.conectaEmitente(t_.Q_MDFe->FieldByName("EMITENTE_CNPJ")->AsString());
    c_.verificaCertificado("mdfe");
    c_.carregaMotivos();
    carregarModos();
    liga();
}

// The positions matter, not the texts: index 1 is read as contingency by alterarModoEmissao and
// consultarStatusServico, so the two items must keep this order. Clearing first keeps repeated
// calls from piling up items.
void TeDocMDFe::carregarModos() {
    t_.comboModo->Items().Clear();
    t_.comboModo->Items().Add("Normal");
    t_.comboModo->Items().Add("Contingência");
    t_.comboModo->SetItemIndex(0);
}

// Called on every prepara. The callbacks of envio_ are simply assigned again, while the manager's
// hooks are wrapped once. The lambdas capture this, so the controller must live for as long as
// envio_ or the manager may call them.
void TeDocMDFe::liga() {
    envio_.log = c_.log;
    envio_.limparLog = [this] { t_.RichProgresso->ClearLog(); };
    envio_.aviso = [](const std::string& texto) { AvisoMDFe(texto); };
    // The mode box is read when the callback runs, not here, so a mode changed later is picked up.
    envio_.formaEmissaoAtual = [this] { return edoc::mdfe::formaEmissaoMDFe(t_.comboModo->ItemIndex()); };
    envio_.motivoContingencia = c_.motivoContingencia;
    envio_.atualizarStatus = [this] { consultarStatusServico(); };
    envio_.remarcar = [this](const std::vector<edoc::mdfe::MDFeSelecionado>& selecao) { remarcar(selecao); };
    envio_.contextoTX2.notaTecnicaVigente = notaTecnicaVigente_;
    // The manager serves every view: the manifests' texts and consult only while the MDF-e
    // tab is the one shown.
    if (ligado_) return;
    // Without this flag a second call would save our own hook as the previous one and wrap it
    // again, adding a layer at each prepara.
    ligado_ = true;
    edoc::TManagerEdoc& manager = *c_.manager;
    auto descricaoAnterior = manager.descricaoSituacao;
    manager.descricaoSituacao = [this, descricaoAnterior](const std::string& codigo) {
        // Off the MDF-e tab the code belongs to another view, so the earlier hook answers, or an
        // empty text when there was none.
        if (!abaVisivel()) return descricaoAnterior ? descricaoAnterior(codigo) : std::string();
        auto q = NovaQuery(U_eDoc_sql::DescricaoSituacaoMDFe);
        q->ParamByName("S")->SetAsString(codigo);
        q->Open();
        return q->Fields(0)->IsNull() ? std::string() : q->Fields(0)->AsString();
    };
    auto consultaAnterior = manager.consultarDocumento;
    manager.consultarDocumento = [this, consultaAnterior](const std::string& chave, std::int64_t id) {
        // Unlike the description above, a missing earlier hook does not end the matter: the key is
        // then consulted as an MDF-e even with the tab hidden.
        if (!abaVisivel() && consultaAnterior) return consultaAnterior(chave, id);
        return envio_.consultarMDFePorChave(chave, id);
    };
}

db::Query* TeDocMDFe::selecionar() {
    // Cleared even when the list is closed, so keys of an earlier action never reach the new
    // selection.
    LimpaClausulaIn(1);
    if (t_.Q_MDFe->Active()) {
        // Going through the rows moves the list's own cursor, which is not put back; code that
        // reads Q_MDFe afterwards gets the row the loop ended on.
        for (db::Bookmark b : t_.grdMDFe->DisplayRows()) {
            t_.Q_MDFe->GotoBookmark(b);
            if (t_.Q_MDFe->FieldByName("SEL")->AsString() == "1")
                InsereClausulaIn(1, Variant(t_.Q_MDFe->FieldByName("ID_MDFE")->AsInteger()));
        }
    }
    // Closed and opened again so that the query runs with the keys just inserted. The dataset
    // belongs to the window: callers use it but must not free it, and the next call reopens it
    // under them.
    t_.Q_MDFeSelecionado->Close();
    t_.Q_MDFeSelecionado->Open();
    t_.Q_MDFeSelecionado->First();
    return t_.Q_MDFeSelecionado;
}

// The result is a list apart from the dataset, which lets remarcar find the same manifests after
// the grid has been reopened.
std::vector<edoc::mdfe::MDFeSelecionado> TeDocMDFe::selecionados() { return edoc::mdfe::lerSelecao(*selecionar()); }

void TeDocMDFe::remarcar(const std::vector<edoc::mdfe::MDFeSelecionado>& selecao) {
    // The MDF-e list itself: beside load lists the tab's list is not the view's.
    db::Query* lista = t_.Q_MDFe;
    lista->Close();
    lista->Open();
    for (const auto& m : selecao) {
        // A manifest that the list no longer brings after reopening is passed over, and the others
        // are still ticked.
        if (!lista->Locate("ID_MDFE", db::Value(m.id_mdfe))) continue;
        lista->Edit();
        lista->FieldByName("SEL")->SetAsInteger(1);
        lista->Post();
    }
}

// The button doubles as the busy mark: while it is disabled, a further call does nothing. This
// method does not enable it again itself, so a caller that needs an answer enables it first.
void TeDocMDFe::consultarStatusServico() {
    if (!t_.btnAtualizaStatus->Enabled()) return;
    t_.btnAtualizaStatus->SetEnabled(false);
    const std::string resposta = envio_.consultarStatusServicoMDFe();
    // Tested before the reply is parsed: with an expired certificate the message goes to
    // falhaComunicacao, and the labels and the mode box keep their former values.
    if (auto vencido = edoc::verificarCertificadoVencido(resposta)) {
        c_.falhaComunicacao(true, *vencido);
        return;
    }
    const edoc::mdfe::StatusMDFe st = edoc::mdfe::lerStatusServicoMDFe(resposta);
    t_.lblAmbiente->SetCaption(st.ambiente);
    t_.comboModo->SetItemIndex(st.itemModo);
    // Item 1 is contingency, the one mode that needs a reason.
    t_.GroupBoxMotivoContingencia->SetVisible(st.itemModo == 1);
    t_.lblSefaz->SetCaption(st.sefaz);
    t_.RichProgresso->ClearLog();
    t_.TimerAtualizaStatus->SetEnabled(true);
}

// Nothing is caught here: an exception goes on to the caller after the guard has enabled the
// buttons.
void TeDocMDFe::enviar(bool resolver) {
    BotoesMDFe botoes(c_);
    auto selecao = selecionados();
    if (resolver)
        envio_.resolverMDFeSelecionados(selecao);
    else
        envio_.enviarMDFeSelecionados(selecao);
}

void TeDocMDFe::alterarModoEmissao() {
    if (!PerguntaMDFe("Deseja realmente mudar o Modo de Transmissão?")) return;
    // Any index other than 1, including -1 for no item, counts as normal.
    const std::string modo = t_.comboModo->ItemIndex() == 1 ? "CONTINGENCIA" : "NORMAL";
    try {
        const std::string aviso = envio_.alterarModoEmissaoMDFe(modo);
        t_.GroupBoxMotivoContingencia->SetVisible(modo != "NORMAL");
        ui::MessageDlg(aviso, ui::mtInformation, {ui::mbOK});
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        ui::MessageDlg(
            std::string("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") + e.what(),
            ui::mtError, {ui::mbOK});
        // Lifts the busy mark so the status query below really runs and sets the mode box from the
        // server's reply.
        t_.btnAtualizaStatus->SetEnabled(true);
        try {
            consultarStatusServico();
        } catch (const std::exception& erro) {
            c_.log(erro.what(), ui::clRed);
        }
    }
}

void TeDocMDFe::cancelar() {
    auto selecao = selecionados();
    // Stands before the question and outside the try, so a refused selection is reported by the
    // caller and the user is not asked in vain.
    envio_.validarSelecaoCancelamentoMDFe(selecao);
    if (!PerguntaMDFe("Deseja realmente Cancelar esta(s) MDFe(s)?")) return;
    BotoesMDFe botoes(c_);
    try {
        c_.abreParametros(t_.Q_MDFe->FieldByName("CODIGO_EMPRESA")->AsInteger());
        std::unique_ptr<TF_eDocCancelamento> dialogo(new TF_eDocCancelamento(c_.janela, {nullptr, false, true}));
        F_eDocCancelamento = dialogo.get();
        // Declared after dialogo and therefore destroyed before it: the global pointer is already
        // null when the form is deleted.
        struct Limpa {
            ~Limpa() { F_eDocCancelamento = nullptr; }
        } limpa;
        t_.RichProgresso->ClearLog();
        // A shared record, reached by reference. It is reset before the dialog opens so that a
        // confirmation or reason from an earlier run cannot count for this one.
        TDadosCancelamento& dados = DadosCancelamento();
        dados.justificativa.clear();
        dados.confirmado = false;
        dados.reimprimir = 0;
        dialogo->imprime = 0;
        dialogo->MemoJustificativaCancelamento->SetText("");
        dialogo->ShowModal();
        // confirmado is still false when the dialog was closed without confirming, and nothing is
        // sent.
        if (!dados.confirmado) return;
        envio_.cancelarMDFeSelecionados(selecao, dados.justificativa);
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        remarcar(selecao);
        c_.log("", ui::clRed);
        c_.log(e.what(), ui::clRed);
    }
}

void TeDocMDFe::btnEncerraClick(ui::Component*) { encerrar(); }

void TeDocMDFe::encerrar() {
    if (!abaVisivel()) return;
    if (!PerguntaMDFe("Deseja realmente Encerrar esta(s) MDFe(s)?")) return;
    t_.RichProgresso->ClearLog();
    BotoesMDFe botoes(c_);
    // Declared outside the try for the handler's sake. If reading the selection itself fails, it
    // is empty there, and remarcar only reopens the list.
    std::vector<edoc::mdfe::MDFeSelecionado> selecao;
    try {
        selecao = selecionados();
        envio_.encerrarMDFeSelecionados(selecao);
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        remarcar(selecao);
        c_.log("", ui::clRed);
        c_.log(e.what(), ui::clRed);
    }
}

void TeDocMDFe::btnInserirCondutorClick(ui::Component*) { inserirCondutor(); }

void TeDocMDFe::inserirCondutor() {
    if (!abaVisivel()) return;
    std::string sql;
    // The line break keeps the last word of one line from running into the first of the next.
    for (const std::string& l : U_eDoc_sql::PesquisaCondutor) sql += l + "\n";
    const Variant codigo = PesquisaGlobal5().Open(sql, 1, 3, 3, pgWordSearch);
    // No driver was chosen; the buttons have not been touched yet.
    if (codigo.IsNull()) return;
    BotoesMDFe botoes(c_);
    const std::vector<edoc::mdfe::MDFeSelecionado> selecao = selecionados();
    try {
        // The list is read again and ticked on both paths. On failure the exception then goes on
        // to the caller, where encerrar would log it instead.
        envio_.inserirCondutorMDFe(selecao, codigo.AsString());
    } catch (...) {
        remarcar(selecao);
        throw;
    }
    remarcar(selecao);
}

void TeDocMDFe::exportarXml() {
    auto selecao = selecionados();
    envio_.verificaSelecaoExportaXMLMDFe(selecao);
    if (!PerguntaMDFe("Deseja realmente Exportar o XML?")) return;
    BotoesMDFe botoes(c_);
    std::string pasta;
    if (!ui::SelectDirectory("Selecione a pasta", "", pasta)) return;
    t_.RichProgresso->ClearLog();
    try {
        for (const auto& m : selecao) {
            // The first failure is shown and thrown again, which ends the loop: later manifests
            // are not exported, and files already written stay. The outer handler then logs the
            // same message.
            try {
                envio_.exportarXMLMDFe(m.chave_acesso, pasta);
            } catch (const std::exception& e) {
                ui::MessageDlg(e.what(), ui::mtError, {ui::mbOK});
                throw;
            }
        }
        c_.log("", ui::clGreen);
        c_.log("Xml gerado com Sucesso no caminho: " + pasta, ui::clGreen);
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        c_.log(" ", ui::clRed);
        c_.log(e.what(), ui::clRed);
    }
}

void TeDocMDFe::reenviarEmail() {
    auto selecao = selecionados();
    envio_.verificaSelecaoReenviarEmailMDFe(selecao);
    if (!PerguntaMDFe("Deseja reenviar o email da MDFe?")) return;
    BotoesMDFe botoes(c_);
    t_.RichProgresso->ClearLog();
    envio_.gerenciaReenvioEmailsMDFe(selecao);
}

// The server prints what the authority answered, and contingency documents whatever
// their situation.
void TeDocMDFe::imprime() {
    BotoesMDFe botoes(c_);
    auto selecao = selecionados();
    if (selecao.empty()) {
        AvisoMDFe(edoc::impressao::kNenhumSelecionado);
        return;
    }
    std::vector<std::string> naoImpressos;
    bool impresso = false;
    for (const auto& m : selecao) {
        // A manifest in situation "D" with formaEmissao 1 is skipped and its number kept for the
        // closing message; the same "D" with another formaEmissao is printed.
        if (m.situacao != "E" && m.situacao != "A" && m.situacao != "C" && m.formaEmissao == 1) {
            naoImpressos.push_back(m.numero);
            continue;
        }
        // The key and the printer's name are encoded because a space or an ampersand in them would
        // break the query string. The reply is checked before the document counts as printed.
        c_.manager->validaException(c_.manager->Get("/ManagerAPIWeb/mdfe/imprime?ChaveNota=" +
                                                    CodificaURL(m.chave_acesso) + "&Impressora=" +
                                                    CodificaURL(c_.impressora()) +
                                                    "&ModoImpressao=Impressora&quantidade=1&Url=0"));
        impresso = true;
    }
    const edoc::impressao::Fechamento f = edoc::impressao::MensagemFechamento(impresso, naoImpressos);
    ui::MessageDlg(f.texto, f.aviso ? ui::mtWarning : ui::mtInformation, {ui::mbOK});
}

void TeDocMDFe::preview() {
    BotoesMDFe botoes(c_);
    auto selecao = selecionados();
    if (selecao.empty()) {
        AvisoMDFe(edoc::impressao::kNenhumSelecionado);
        return;
    }
    std::vector<std::string> naoImpressos, arquivos;
    const std::string pasta = edoc::impressao::PastaDaExecucao();
    for (const auto& m : selecao) {
        if (m.situacao != "E" && m.situacao != "A" && m.situacao != "C" && m.formaEmissao == 1) {
            naoImpressos.push_back(m.numero);
            continue;
        }
        // With Url=1 the reply is the address of the PDF rather than a print job, so it goes
        // through validaException before it is used for the download.
        const std::string endereco =
            c_.manager->Get("/ManagerAPIWeb/mdfe/imprime?ChaveNota=" + CodificaURL(m.chave_acesso) + "&Url=1");
        c_.manager->validaException(endereco);
        arquivos.push_back(edoc::impressao::BaixarPdf(core::Trim(endereco), pasta,
                                                      edoc::impressao::NomeSeguro(m.chave_acesso + ".pdf")));
    }
    const std::string lista = JuntaMDFe(naoImpressos, ", ");
    const std::string texto =
        "Os Documentos " + lista + " não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!";
    // The selection was not empty, so no files means that every manifest was skipped.
    if (arquivos.empty()) {
        AvisoMDFe(texto);
        return;
    }
    if (!naoImpressos.empty()) {
        AvisoMDFe(texto + "\r" + "OS outros Documentos Selecionados foram impressos!");
        return;
    }
    // Reached only when no manifest was skipped; the files are joined in the order of the
    // selection.
    const std::string saida = (std::filesystem::path(pasta) / edoc::impressao::NomeArquivoUnido("MDFe", core::Now())).string();
    AbreArquivo(UnePDFs(arquivos, saida));
}

void TeDocMDFe::btnObservacaoMDFeClick(ui::Component*) {
    db::Query* selecao = selecionar();
    if (selecao->IsEmpty()) return AvisoMDFe("Selecione um mdfe para prosseguir!");
    // A single manifest outside situation "D" is enough to refuse the whole selection.
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        if (selecao->FieldByName("SITUACAO")->AsString() != "D")
            return AvisoMDFe("Somente é permitido alterar observações de MDFe em digitaçao!");
    // The loop left the dataset past its last row, so it goes back before the key is read.
    selecao->First();
    // The dialog keeps the bare pointer to this query, so q is declared first and outlives it.
    std::unique_ptr<db::Query> q(NovaQuery(U_eDocObservacao_sql::Q_ObservacoesMDFe));
    q->ParamByName("ID_MDFE")->SetAsInteger(selecao->FieldByName("ID_MDFE")->AsInteger());
    q->Open();
    std::unique_ptr<TF_eDocObservacao> d(new TF_eDocObservacao(c_.janela, q.get(), selecao));
    F_eDocObservacao = d.get();
    struct Limpa {
        ~Limpa() { F_eDocObservacao = nullptr; }
    } limpa;
    d->ShowModal();
}

void TeDocMDFe::exportarXML(const std::string& chave, const std::string& pasta) { envio_.exportarXMLMDFe(chave, pasta); }
