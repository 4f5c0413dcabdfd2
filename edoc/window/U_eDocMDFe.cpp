// The MDF-e view of the document manager: its entry method, the ticking that builds the
// selection (key list 1) every MDF-e action works on, and the actions handed to the MDF-e
// family (edoc/mdfe): send, resolve, status and mode, cancellation, closing, XML export,
// e-mail, print and view.
#include <filesystem>
#include <memory>

#include "edoc/print/ImpressaoEdoc.h"
#include "edoc/window/U_eDoc.h"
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
#include "shell/GlobalTexto.h"

namespace {

constexpr const char* kNenhumDocumentoMDFe = "Nenhum documento eletrônico (Próprio) a ser gerenciado";

void AvisoMDFe(const std::string& texto) { ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK}); }

bool PerguntaMDFe(const std::string& texto) {
    return ui::MessageDlg(texto, ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes;
}

std::string Junta(const std::vector<std::string>& partes, const std::string& separador) {
    std::string s;
    for (const std::string& p : partes) {
        if (!s.empty()) s += separador;
        s += p;
    }
    return s;
}

// The action buttons off for the run, on again whatever happens.
struct BotoesMDFe {
    TF_eDoc& f;
    explicit BotoesMDFe(TF_eDoc& janela) : f(janela) { f.habilitaBotoesNFe(false, false); }
    ~BotoesMDFe() { f.habilitaBotoesNFe(true, false); }
};

}  // namespace

void TF_eDoc::Q_MDFeAfterOpen(db::DataSet* DataSet) {
    if (db::Field* f = DataSet->FindField("TOTAL_VALOR_MERCADORIA_TRANSP")) f->SetDisplayFormat("#,0.00");
    if (db::Field* f = DataSet->FindField("TOTAL_QUANTIDADE_DOC")) f->SetDisplayFormat("#,0");
}

void TF_eDoc::gerenciarMDFe() {
    Q_MDFe->Close();
    Q_MDFe->Open();
    if (Q_MDFe->IsEmpty()) {
        ui::MessageDlg(kNenhumDocumentoMDFe, ui::mtInformation, {ui::mbOK});
        return;
    }
    mostraSomente(TabSheetMDFe);
    Panel4->SetVisible(false);
    PageControl1->SetActivePage(TabSheetMDFe);
    preparaAbaMDFe();
    ShowModal();
}

// Beside load lists and trips the list is read again and the tab gets its buttons (no
// "Preview" there), its issuer's connection, reasons, modes and the service status.
void TF_eDoc::mostraAbaMDFe() {
    Q_MDFe->Close();
    Q_MDFe->Open();
    if (Q_MDFe->IsEmpty()) return;
    preparaAbaMDFe();
    btnPreview->SetVisible(false);
    btnAtualizaStatus->SetEnabled(true);
    consultarStatusServicoMDFe();
}

// The buttons of the MDF-e view, the company's parameters, the connection with the
// issuer's CNPJ, the certificate, the contingency reasons and the MDF-e modes.
void TF_eDoc::preparaAbaMDFe() {
    btnEncerraMDFe->SetVisible(true);
    btnObservacaoMDFe->SetVisible(true);
    btnPreview->SetVisible(true);
    btnExporta->SetVisible(true);
    btnComprovantes->SetVisible(false);
    btnInutiliza->SetVisible(false);
    btnDocumentos->SetVisible(false);
    btnTermoCompromisso->SetVisible(false);
    btnCertificados->SetVisible(false);
    btnObservacaoRomaneio->SetVisible(false);
    btnObservacaoViagem->SetVisible(false);
    btnAverbarSeguro->SetVisible(false);
    Q_MDFe->First();
    abreParametros(Q_MDFe->FieldByName("CODIGO_EMPRESA")->AsFloat());
    Panel1->SetVisible(true);
    Pnl_Impressao->SetVisible(false);
    pnlVerificaCertificado->SetVisible(true);
    edoc::ParametrosManager p = edoc::parametrosDoDataSet(*Q_Parametros);
    qtdDiasNotificacao_ = p.qtd_dias_notificacao;
    if (auto erro = manager_.configurarConexaoManagerTexto(p, Q_MDFe->FieldByName("EMITENTE_CNPJ")->AsString()))
        ui::MessageDlgCaption(Caption(), *erro, ui::mtError, {ui::mbOK}, ui::mbOK);
    VerificaVencimentoCertificado("mdfe");
    carregarMotivosContingencia();
    carregarModosMDFe();
    ligaEnvioMDFe();
}

void TF_eDoc::carregarModosMDFe() {
    comboModo->Items().Clear();
    comboModo->Items().Add("Normal");
    comboModo->Items().Add("Contingência");
    comboModo->SetItemIndex(0);
}

void TF_eDoc::ligaEnvioMDFe() {
    envioMDFe_.log = [this](const std::string& texto, ui::TColor cor) { exibirLog(texto, cor); };
    envioMDFe_.limparLog = [this] { RichProgresso->ClearLog(); };
    envioMDFe_.aviso = [](const std::string& texto) { AvisoMDFe(texto); };
    envioMDFe_.formaEmissaoAtual = [this] { return edoc::mdfe::formaEmissaoMDFe(comboModo->ItemIndex()); };
    envioMDFe_.motivoContingencia = [this] { return motivoContingencia(); };
    envioMDFe_.atualizarStatus = [this] { consultarStatusServicoMDFe(); };
    envioMDFe_.remarcar = [this](const std::vector<edoc::mdfe::MDFeSelecionado>& selecao) {
        remarcarMDFeSelecionados(selecao);
    };
    envioMDFe_.contextoTX2.notaTecnicaVigente = [this](const std::string& nota, double versao, std::int64_t id) {
        return NotaTecnicaVigenteMDFe(nota, versao, id);
    };
    // The manager serves every view: the manifests' texts and consult only while the MDF-e
    // tab is the one shown.
    if (mdfeLigado_) return;
    mdfeLigado_ = true;
    auto descricaoAnterior = manager_.descricaoSituacao;
    manager_.descricaoSituacao = [this, descricaoAnterior](const std::string& codigo) {
        if (!AbaMDFeVisivel()) return descricaoAnterior ? descricaoAnterior(codigo) : std::string();
        auto q = NovaQuery(U_eDoc_sql::DescricaoSituacaoMDFe);
        q->ParamByName("S")->SetAsString(codigo);
        q->Open();
        return q->Fields(0)->IsNull() ? std::string() : q->Fields(0)->AsString();
    };
    auto consultaAnterior = manager_.consultarDocumento;
    manager_.consultarDocumento = [this, consultaAnterior](const std::string& chave, std::int64_t id) {
        if (!AbaMDFeVisivel() && consultaAnterior) return consultaAnterior(chave, id);
        return envioMDFe_.consultarMDFePorChave(chave, id);
    };
}

db::Query* TF_eDoc::selecionarMDFe() {
    LimpaClausulaIn(1);
    if (Q_MDFe->Active()) {
        for (db::Bookmark b : grdMDFe->DisplayRows()) {
            Q_MDFe->GotoBookmark(b);
            if (Q_MDFe->FieldByName("SEL")->AsString() == "1")
                InsereClausulaIn(1, Variant(Q_MDFe->FieldByName("ID_MDFE")->AsFloat()));
        }
    }
    Q_MDFeSelecionado->Close();
    Q_MDFeSelecionado->Open();
    Q_MDFeSelecionado->First();
    return Q_MDFeSelecionado;
}

std::vector<edoc::mdfe::MDFeSelecionado> TF_eDoc::mdfeSelecionados() {
    return edoc::mdfe::lerSelecao(*selecionarMDFe());
}

void TF_eDoc::remarcarMDFeSelecionados(const std::vector<edoc::mdfe::MDFeSelecionado>& selecao) {
    // The MDF-e list itself: beside load lists the tab's list is not the view's.
    db::Query* lista = Q_MDFe;
    lista->Close();
    lista->Open();
    for (const auto& m : selecao) {
        if (!lista->Locate("ID_MDFE", db::Value(double(m.id_mdfe)))) continue;
        lista->Edit();
        lista->FieldByName("SEL")->SetAsInteger(1);
        lista->Post();
    }
}

void TF_eDoc::consultarStatusServicoMDFe() {
    if (!btnAtualizaStatus->Enabled()) return;
    btnAtualizaStatus->SetEnabled(false);
    const std::string resposta = envioMDFe_.consultarStatusServicoMDFe();
    if (auto vencido = edoc::verificarCertificadoVencido(resposta)) {
        exibirFalhaComunicacao(true, *vencido);
        return;
    }
    const edoc::mdfe::StatusMDFe st = edoc::mdfe::lerStatusServicoMDFe(resposta);
    lblAmbiente->SetCaption(st.ambiente);
    comboModo->SetItemIndex(st.itemModo);
    GroupBoxMotivoContingencia->SetVisible(st.itemModo == 1);
    lblSefaz->SetCaption(st.sefaz);
    RichProgresso->ClearLog();
    TimerAtualizaStatus->SetEnabled(true);
}

void TF_eDoc::enviarMDFe(bool resolver) {
    BotoesMDFe botoes(*this);
    auto selecao = mdfeSelecionados();
    if (resolver)
        envioMDFe_.resolverMDFeSelecionados(selecao);
    else
        envioMDFe_.enviarMDFeSelecionados(selecao);
}

void TF_eDoc::alterarModoEmissaoMDFe() {
    if (!PerguntaMDFe("Deseja realmente mudar o Modo de Transmissão?")) return;
    const std::string modo = comboModo->ItemIndex() == 1 ? "CONTINGENCIA" : "NORMAL";
    try {
        const std::string aviso = envioMDFe_.alterarModoEmissaoMDFe(modo);
        GroupBoxMotivoContingencia->SetVisible(modo != "NORMAL");
        ui::MessageDlg(aviso, ui::mtInformation, {ui::mbOK});
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        ui::MessageDlg(
            std::string("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") + e.what(),
            ui::mtError, {ui::mbOK});
        btnAtualizaStatus->SetEnabled(true);
        try {
            consultarStatusServicoMDFe();
        } catch (const std::exception& erro) {
            exibirLog(erro.what(), ui::clRed);
        }
    }
}

void TF_eDoc::cancelarMDFeFacade() {
    auto selecao = mdfeSelecionados();
    envioMDFe_.validarSelecaoCancelamentoMDFe(selecao);
    if (!PerguntaMDFe("Deseja realmente Cancelar esta(s) MDFe(s)?")) return;
    BotoesMDFe botoes(*this);
    try {
        abreParametros(Q_MDFe->FieldByName("CODIGO_EMPRESA")->AsFloat());
        std::unique_ptr<TF_eDocCancelamento> dialogo(new TF_eDocCancelamento(this, {nullptr, false, true}));
        F_eDocCancelamento = dialogo.get();
        struct Limpa {
            ~Limpa() { F_eDocCancelamento = nullptr; }
        } limpa;
        RichProgresso->ClearLog();
        TDadosCancelamento& dados = DadosCancelamento();
        dados.justificativa.clear();
        dados.confirmado = false;
        dados.reimprimir = 0;
        dialogo->imprime = 0;
        dialogo->MemoJustificativaCancelamento->SetText("");
        dialogo->ShowModal();
        if (!dados.confirmado) return;
        envioMDFe_.cancelarMDFeSelecionados(selecao, dados.justificativa);
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        remarcarMDFeSelecionados(selecao);
        exibirLog("", ui::clRed);
        exibirLog(e.what(), ui::clRed);
    }
}

void TF_eDoc::btnEncerraClick(ui::Component*) { encerrarFacade(); }

void TF_eDoc::encerrarFacade() {
    if (!AbaMDFeVisivel()) return;
    if (!PerguntaMDFe("Deseja realmente Encerrar esta(s) MDFe(s)?")) return;
    RichProgresso->ClearLog();
    BotoesMDFe botoes(*this);
    std::vector<edoc::mdfe::MDFeSelecionado> selecao;
    try {
        selecao = mdfeSelecionados();
        envioMDFe_.encerrarMDFeSelecionados(selecao);
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        remarcarMDFeSelecionados(selecao);
        exibirLog("", ui::clRed);
        exibirLog(e.what(), ui::clRed);
    }
}

void TF_eDoc::exportarXmlMDFeFacade() {
    auto selecao = mdfeSelecionados();
    envioMDFe_.verificaSelecaoExportaXMLMDFe(selecao);
    if (!PerguntaMDFe("Deseja realmente Exportar o XML?")) return;
    BotoesMDFe botoes(*this);
    std::string pasta;
    if (!ui::SelectDirectory("Selecione a pasta", "", pasta)) return;
    RichProgresso->ClearLog();
    try {
        for (const auto& m : selecao) {
            try {
                envioMDFe_.exportarXMLMDFe(m.chave_acesso, pasta);
            } catch (const std::exception& e) {
                ui::MessageDlg(e.what(), ui::mtError, {ui::mbOK});
                throw;
            }
        }
        exibirLog("", ui::clGreen);
        exibirLog("Xml gerado com Sucesso no caminho: " + pasta, ui::clGreen);
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(" ", ui::clRed);
        exibirLog(e.what(), ui::clRed);
    }
}

void TF_eDoc::reenviarEmailMDFeFacade() {
    auto selecao = mdfeSelecionados();
    envioMDFe_.verificaSelecaoReenviarEmailMDFe(selecao);
    if (!PerguntaMDFe("Deseja reenviar o email do Manifesto Eletrônico?")) return;
    BotoesMDFe botoes(*this);
    RichProgresso->ClearLog();
    envioMDFe_.gerenciaReenvioEmailsMDFe(selecao);
}

// The server prints what the authority answered, and contingency documents whatever
// their situation.
void TF_eDoc::imprimeMDFe() {
    BotoesMDFe botoes(*this);
    auto selecao = mdfeSelecionados();
    if (selecao.empty()) {
        AvisoMDFe(edoc::impressao::kNenhumSelecionado);
        return;
    }
    std::vector<std::string> naoImpressos;
    bool impresso = false;
    for (const auto& m : selecao) {
        if (m.situacao != "E" && m.situacao != "A" && m.situacao != "C" && m.formaEmissao == 1) {
            naoImpressos.push_back(m.numero);
            continue;
        }
        manager_.validaException(manager_.Get("/ManagerAPIWeb/mdfe/imprime?ChaveNota=" + CodificaURL(m.chave_acesso) +
                                              "&Impressora=" + CodificaURL(ImpressoraEdocEscolhida()) +
                                              "&ModoImpressao=Impressora&quantidade=1&Url=0"));
        impresso = true;
    }
    const edoc::impressao::Fechamento f = edoc::impressao::MensagemFechamento(impresso, naoImpressos);
    ui::MessageDlg(f.texto, f.aviso ? ui::mtWarning : ui::mtInformation, {ui::mbOK});
}

void TF_eDoc::previewMDFe() {
    BotoesMDFe botoes(*this);
    auto selecao = mdfeSelecionados();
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
        const std::string endereco =
            manager_.Get("/ManagerAPIWeb/mdfe/imprime?ChaveNota=" + CodificaURL(m.chave_acesso) + "&Url=1");
        manager_.validaException(endereco);
        arquivos.push_back(edoc::impressao::BaixarPdf(core::Trim(endereco), pasta,
                                                      edoc::impressao::NomeSeguro(m.chave_acesso + ".pdf")));
    }
    const std::string lista = Junta(naoImpressos, ", ");
    const std::string texto =
        "Os Documentos " + lista + " não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!";
    if (arquivos.empty()) {
        AvisoMDFe(texto);
        return;
    }
    if (!naoImpressos.empty()) {
        AvisoMDFe(texto + "\r" + "OS outros Documentos Selecionados foram impressos!");
        return;
    }
    const std::string saida = (std::filesystem::path(pasta) / edoc::impressao::NomeArquivoUnido("MDFe", core::Now())).string();
    AbreArquivo(UnePDFs(arquivos, saida));
}

// On the trip view, a row of another trip looks for that trip's manifests.
void TF_eDoc::Q_ViagemAfterScroll(db::DataSet* DataSet) {
    if (TabSheetRomaneio->TabVisible() || !DataSet->Active() || DataSet->IsEmpty()) return;
    const db::Field* campo = DataSet->FindField("ID_CTE_VIAGEM");
    if (!campo) return;
    const double viagem = campo->AsFloat();
    if (viagem == viagemMDFe_) return;
    viagemMDFe_ = viagem;
    verificarMDFeRomaneioViagem(0, viagem);
}

void TF_eDoc::btnObservacaoMDFeClick(ui::Component*) {
    db::Query* selecao = selecionarMDFe();
    if (selecao->IsEmpty()) return AvisoMDFe("Selecione um mdfe para prosseguir!");
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        if (selecao->FieldByName("SITUACAO")->AsString() != "D")
            return AvisoMDFe("Somente é permitido alterar observações de MDFe em digitaçao!");
    selecao->First();
    std::unique_ptr<db::Query> q(NovaQuery(U_eDocObservacao_sql::Q_ObservacoesMDFe));
    q->ParamByName("ID_MDFE")->SetAsFloat(selecao->FieldByName("ID_MDFE")->AsFloat());
    q->Open();
    std::unique_ptr<TF_eDocObservacao> d(new TF_eDocObservacao(this, q.get(), selecao));
    F_eDocObservacao = d.get();
    struct Limpa {
        ~Limpa() { F_eDocObservacao = nullptr; }
    } limpa;
    d->ShowModal();
}
