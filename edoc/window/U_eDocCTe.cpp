// The trip and CT-e views of the document manager: their entry methods, the ticking that
// builds the selection (key list 1) every CT-e action works on, "Envia", "Resolve" and
// "Averbar Seguro" handed to the CT-e family (edoc/cte), and the CT-e branches of the
// cancel, export, e-mail, voiding and undo actions.
#include <memory>

#include "edoc/cte/Averbacao.h"
#include "edoc/cte/ValidacaoCTe.h"
#include "edoc/integrations/Desfazer.h"
#include "edoc/window/U_Inutilizacao_CTe.h"
#include "edoc/window/U_eDoc.h"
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

}  // namespace

bool TF_eDoc::abaCTeAtiva() {
    if (TabSheetMDFe->TabVisible() && PageControl1->ActivePage() == TabSheetMDFe) return false;
    return TabSheetCTe->TabVisible() || (TabSheetViagem->TabVisible() && PageControl1->ActivePage() == TabSheetViagem);
}

void TF_eDoc::ligaEnvioCTe() {
    envioCTe_.log = [this](const std::string& texto, ui::TColor cor) { exibirLog(texto, cor); };
    envioCTe_.limparLog = [this] { RichProgresso->ClearLog(); };
    envioCTe_.aviso = [](const std::string& texto) { AvisoCTe(texto); };
    envioCTe_.formaEmissaoAtual = [this] { return edoc::cte::formaEmissaoCTe(comboModo->ItemIndex()); };
    envioCTe_.motivoContingencia = [this] { return motivoContingencia(); };
    envioCTe_.validarTagsCTe = [this](std::int64_t id_cte, const std::string& rotulo) {
        return edoc::cte::ValidarTagsCTe(rotulo, id_cte,
                                         [this](const std::string& t, ui::TColor c) { exibirLog(t, c); });
    };
    envioCTe_.averbar = [this](const std::vector<edoc::cte::CTeSelecionado>& selecao) {
        std::vector<std::int64_t> ids;
        for (const auto& c : selecao) ids.push_back(c.id_cte);
        averbarCTes(ids);
    };
    envioCTe_.atualizarStatus = [this] { consultarStatusServicoCTe(); };
    envioCTe_.remarcarSelecaoCTe = [this](const std::vector<edoc::cte::CTeSelecionado>& selecao) {
        remarcarSelecaoCTe(selecao);
    };
    envioCTe_.versaoCteModal =
        Q_Parametros->Active() && !Q_Parametros->IsEmpty() ? Q_Parametros->FieldByName("VERSAO_CTE_MODAL")->AsString()
                                                           : std::string();
    envioCTe_.romaneioComViagem = false;
}

// What both entry methods share once their list has rows: the company's parameters, the
// connection and certificate for CT-e, the contingency reasons and the CT-e modes.
void TF_eDoc::preparaAbaCTe(ui::TabSheet* aba) {
    db::Query* q = aba == TabSheetCTe ? Q_CTe : Q_Viagem;
    abreParametros(q->FieldByName("CODIGO_EMPRESA")->AsFloat());
    Panel1->SetVisible(true);
    Pnl_Impressao->SetVisible(false);
    pnlVerificaCertificado->SetVisible(true);
    conectaManager();
    VerificaVencimentoCertificado("cte");
    carregarMotivosContingencia();
    carregarModos(true);
    ligaEnvioCTe();
}

void TF_eDoc::carregarModos(bool cte) {
    comboModo->Items().Clear();
    static const char* const kModosCTe[] = {"Normal", "FS-DA", "SVC-RS", "SVC-SP"};
    static const char* const kModosNFe[] = {"Normal", "FS-DA", "SCAN", "EPEC"};
    for (const char* modo : cte ? kModosCTe : kModosNFe) comboModo->Items().Add(modo);
    comboModo->SetItemIndex(0);
}

void TF_eDoc::PageControl1Change(ui::Component*) {
    ui::TabSheet* aba = PageControl1->ActivePage();
    auto botoes = [this](bool viagem) {
        btnComprovantes->SetVisible(!viagem);
        btnDocumentos->SetVisible(true);
        btnTermoCompromisso->SetVisible(!viagem);
        btnEncerraMDFe->SetVisible(false);
        btnObservacaoMDFe->SetVisible(false);
        btnPreview->SetVisible(true);
        btnExporta->SetVisible(true);
        btnInutiliza->SetVisible(true);
        btnCertificados->SetVisible(false);
        btnAverbarSeguro->SetVisible(viagem);
        btnDesfazerFaturamentoCTe->SetVisible(viagem);
        btnObservacaoViagem->SetVisible(viagem);
        btnObservacaoRomaneio->SetVisible(!viagem);
    };
    try {
        if (aba == TabSheetViagem) {
            if (v_sequencial_romaneio_viagem != 0) habilitaEdoc_Nfe_Cte(v_sequencial_romaneio_viagem);
            if (!Q_Viagem->Active() || Q_Viagem->IsEmpty()) return;
            botoes(true);
            conectaManager();
            carregarModos(true);
            ligaEnvioCTe();
            consultarStatusServicoCTe();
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
    Q_Viagem->Close();
    Q_Viagem->SQL().Clear();
    for (const std::string& l : U_eDoc_sql::Q_ViagemCTe) Q_Viagem->SQL().Add(l);
    Q_Viagem->Open();
    if (Q_Viagem->IsEmpty()) {
        AvisoCTe("Nenhum documento eletrônico a ser gerenciado");
        return;
    }
    preparaAbaCTe(TabSheetViagem);
    const double viagem = Q_Viagem->FieldByName("ID_CTE_VIAGEM")->AsFloat();
    verificarMDFeRomaneioViagem(0, viagem);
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
    Q_CTe->Close();
    Q_CTe->Open();
    if (Q_CTe->IsEmpty()) {
        AvisoCTe("Nenhum documento eletrônico (Próprio) a ser gerenciado");
        return;
    }
    preparaAbaCTe(TabSheetCTe);
    ShowModal();
}

void TF_eDoc::Q_CTeAfterOpen(db::DataSet* DataSet) {
    for (const char* campo : {"VALOR_PREST_SERVICO_TOTAL", "VALOR_PRESTACAO_SERVICO_TOTAL", "VALOR_TOTAL_CARGA"})
        if (db::Field* f = DataSet->FindField(campo)) f->SetDisplayFormat("#,0.00");
}

db::Query* TF_eDoc::selecionarCTe() {
    LimpaClausulaIn(1);
    ui::DBGrid* grade = TabSheetCTe->TabVisible() ? static_cast<ui::DBGrid*>(cxGridCTe)
                                                  : static_cast<ui::DBGrid*>(cxGridViagem);
    if (db::DataSet* q = grade->DataSet(); q && q->Active())
        for (db::Bookmark b : grade->DisplayRows())
            grade->ReadRecord(b, [&] {
                if (q->FieldByName("SEL")->AsString() == "1")
                    InsereClausulaIn(1, Variant(q->FieldByName("ID_CTE")->AsFloat()));
            });
    Q_CTeSelecionado->Close();
    Q_CTeSelecionado->Open();
    return Q_CTeSelecionado;
}

std::vector<edoc::cte::CTeSelecionado> TF_eDoc::cteSelecionados() {
    db::Query* q = selecionarCTe();
    std::vector<edoc::cte::CTeSelecionado> v;
    for (q->First(); !q->Eof(); q->Next())
        v.push_back({q->FieldByName("ID_CTE")->AsInteger(), q->FieldByName("CHAVE_ACESSO")->AsString(),
                     q->FieldByName("NUMERO_DOCUMENTO")->AsString()});
    return v;
}

void TF_eDoc::cxGridCTeEditValueChanged(ui::Component*, ui::GridColumn* Column) {
    if (Column != colViagemSel && Column != colCTeSel) return;
    selecionarCTe();
    habilitaBotoesCTe();
}

void TF_eDoc::habilitaBotoesCTe() {
    Q_CTeSelecionado->Last();
    const std::string especie = Q_CTeSelecionado->IsEmpty() ? std::string()
                                                            : Q_CTeSelecionado->FieldByName("ESPECIE")->AsString();
    const std::initializer_list<ui::Control*> acoes{btnEnvia,   btnResolve,   btnCancela,    btnImprime,
                                                    btnPreview, btnReenvia,   btnExporta,    btnInutiliza,
                                                    btnDocumentos, btnCertificados, btnAverbarSeguro};
    if (especie == "CTe") {
        for (ui::Control* b : acoes) b->SetEnabled(true);
    } else if (especie == "CT") {
        // A paper freight bill is only printed.
        for (ui::Control* b : acoes) b->SetEnabled(false);
        btnImprime->SetEnabled(true);
        btnPreview->SetEnabled(true);
        btnTermoCompromisso->SetVisible(false);
    } else {
        for (ui::Control* b : acoes) b->SetEnabled(false);
    }
    if (!Q_CTeSelecionado->IsEmpty() && Q_CTeSelecionado->FieldByName("DOCUMENTO_EMITIDO_FORA_SISTEMA")->AsInteger() == 1)
        btnCancela->SetEnabled(true);
}

void TF_eDoc::remarcarSelecaoCTe(const std::vector<edoc::cte::CTeSelecionado>& selecao) {
    try {
        db::Query* lista = TabSheetCTe->TabVisible() ? Q_CTe : Q_Viagem;
        lista->Close();
        lista->Open();
        for (const auto& c : selecao) {
            if (!lista->Locate("ID_CTE", db::Value(c.id_cte))) continue;
            lista->Edit();
            lista->FieldByName("SEL")->SetAsInteger(1);
            lista->Post();
        }
    } catch (const std::exception& e) {
        exibirLog(e.what(), ui::clRed);
    }
}

void TF_eDoc::consultarStatusServicoCTe() {
    const edoc::cte::StatusCTe s = edoc::cte::exibirStatusServicoCTe(envioCTe_.consultarStatusServicoCTe());
    lblAmbiente->SetCaption(s.ambiente);
    if (s.itemModo >= 0) comboModo->SetItemIndex(s.itemModo);
    lblScan->SetCaption(s.scan);
    lblSefaz->SetCaption(s.sefaz);
}

void TF_eDoc::enviarCTe(bool resolver) {
    habilitaBotoesNFe(false, false);
    struct Reabilita {
        TF_eDoc& f;
        ~Reabilita() { f.habilitaBotoesNFe(true, false); }
    } reabilita{*this};
    ligaEnvioCTe();
    envioCTe_.romaneioComViagem = TabSheetRomaneio->TabVisible() && v_id_viagem_romaneio != 0;
    std::vector<edoc::cte::CTeSelecionado> selecao = cteSelecionados();
    if (resolver) envioCTe_.resolverCTeSelecionados(selecao);
    else envioCTe_.enviarCTeSelecionados(selecao);
    // The lists show what the run wrote, the selection ticked again.
    remarcarSelecaoCTe(selecao);
}

void TF_eDoc::averbarCTes(const std::vector<std::int64_t>& ctes) {
    // The installation's file ($KORVA_SETTINGS), read when the endorsement runs.
    ui::FileSettings instalacao;
    const std::string endereco = instalacao.ReadString("CTe", "EnderecoAverbacao");
    net::OpcoesHttp opcoes = opcoesAverbacao;
    // An insurer behind a private authority names its certificate file; else the system's.
    if (opcoes.arquivoAutoridades.empty())
        opcoes.arquivoAutoridades = core::Trim(instalacao.ReadString("CTe", "CertificadoAverbacao"));
    edoc::cte::TAverbacaoSeguro averbacao(edoc::cte::servicoAverbacao(endereco), opcoes);
    averbacao.log = [this](const std::string& t, ui::TColor c) { exibirLog(t, c); };
    averbacao.processarAverbacaoSeguro(ctes);
}

void TF_eDoc::averbarSeguroCTe() {
    if (guardaSemControle("Não poder ser efetuada a Averbação do Documento Fiscal")) return;
    RichProgresso->ClearLog();
    exibirLog("Iniciando processo de Averbação Seguro CTe...");
    std::vector<edoc::cte::CTeSelecionado> selecao = cteSelecionados();
    std::vector<std::int64_t> ids;
    for (const auto& c : selecao) ids.push_back(c.id_cte);
    try {
        if (!ids.empty()) consultarStatusServicoCTe();
        averbarCTes(ids);
        remarcarSelecaoCTe(selecao);
    } catch (const std::exception& e) {
        remarcarSelecaoCTe(selecao);
        exibirLog(e.what(), ui::clRed);
    }
}

void TF_eDoc::btnAverbarSeguroClick(ui::Component*) { averbarSeguroCTe(); }

void TF_eDoc::btnObservacoesViagemClick(ui::Component*) {
    db::Query* selecao = selecionarCTe();
    if (selecao->IsEmpty()) return AvisoCTe("Selecione um conhecimento para prosseguir!");
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        if (selecao->FieldByName("SITUACAO")->AsString() != "D")
            return AvisoCTe(
                "Somente é permitido alterar observações de conhecimento de transporte em digitaçao!");
    selecao->First();
    std::unique_ptr<db::Query> q(NovaQuery(U_eDocObservacao_sql::Q_ObservacoesCTe));
    q->ParamByName("ID_CTE")->SetAsFloat(selecao->FieldByName("ID_CTE")->AsFloat());
    q->Open();
    std::unique_ptr<TF_eDocObservacao> d(new TF_eDocObservacao(this, q.get(), selecao));
    F_eDocObservacao = d.get();
    struct Limpa {
        ~Limpa() { F_eDocObservacao = nullptr; }
    } limpa;
    d->ShowModal();
}

// ---------------------------------------------------------------- load-list scroll

void TF_eDoc::Q_RomaneioAfterScroll(db::DataSet* DataSet) {
    // A loop of the window's own over the list (controls off) is no move of the user's.
    if (!DataSet->Active() || DataSet->IsEmpty() || DataSet->ControlsDisabled()) return;
    const double romaneio = DataSet->FieldByName("SEQUENCIAL_ROMANEIO")->AsFloat();
    if (romaneio == v_sequencial_romaneio_selecionado) return;
    v_sequencial_romaneio_selecionado = romaneio;
    try {
        VerificarViagemRomaneio(romaneio);
        verificarMDFeRomaneioViagem(romaneio, 0);
    } catch (const std::exception& e) {
        exibirLog(e.what(), ui::clRed);
    }
}

// ---------------------------------------------------------------- cancel, export, e-mail, voiding

std::vector<edoc::cte::CTeAcao> TF_eDoc::cteAcoes() {
    db::Query* q = selecionarCTe();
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
        c.tomadorPapel = papel->IsNull() ? -1 : int(papel->AsInteger());
        for (std::size_t i = 0; i < 5; ++i) {
            c.idParte[i] = q->FieldByName(std::string(kPartes[i]) + "_ID_ENTIDADE")->AsInteger();
            c.nomeParte[i] = q->FieldByName(std::string(kPartes[i]) + "_RAZAO_SOCIAL")->AsString();
        }
        v.push_back(c);
    }
    return v;
}

edoc::cte::TCancelamentoCTe TF_eDoc::acoesCTe() {
    edoc::cte::TCancelamentoCTe a(manager_);
    a.log = [this](const std::string& t, ui::TColor c) { exibirLog(t, c); };
    a.aviso = [](const std::string& t) { AvisoCTe(t); };
    a.erro = [](const std::string& t) { ui::MessageDlg(t, ui::mtError, {ui::mbOK}); };
    a.atualizarStatus = [this] { consultarStatusServicoCTe(); };
    return a;
}

namespace {

std::vector<edoc::cte::CTeSelecionado> Selecionados(const std::vector<edoc::cte::CTeAcao>& acoes) {
    std::vector<edoc::cte::CTeSelecionado> v;
    for (const auto& c : acoes) v.push_back({c.id_cte, c.chave, c.numero});
    return v;
}

bool PerguntaCTe(const std::string& texto) {
    return ui::MessageDlg(texto, ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes;
}

}  // namespace

void TF_eDoc::cancelarCTeFacade() {
    const std::vector<edoc::cte::CTeAcao> selecao = cteAcoes();
    if (const std::string recusa = edoc::cte::verificaSelecaoCancelamentoCTe(selecao, formaEmissaoAtual().codigo);
        !recusa.empty())
        core::ShowAndAbort(recusa);
    if (!PerguntaCTe("Deseja realmente Cancelar esta(s) CTe(s)?")) return;
    habilitaBotoesNFe(false, false);
    struct Reabilita {
        TF_eDoc& f;
        ~Reabilita() { f.habilitaBotoesNFe(true, false); }
    } reabilita{*this};
    std::vector<std::int64_t> ids;
    for (const auto& c : selecao) ids.push_back(c.id_cte);
    try {
        if (db::Query* lista = queryDaAbaAtual(); lista && lista->Active() && !lista->IsEmpty())
            abreParametros(lista->FieldByName("CODIGO_EMPRESA")->AsFloat());
        RichProgresso->ClearLog();
        TDadosCancelamento& dados = DadosCancelamento();
        dados.justificativa.clear();
        dados.confirmado = false;
        {
            std::unique_ptr<TF_eDocCancelamento> dialogo(new TF_eDocCancelamento(this, {}));
            F_eDocCancelamento = dialogo.get();
            struct Limpa {
                ~Limpa() { F_eDocCancelamento = nullptr; }
            } limpa;
            dialogo->MemoJustificativaCancelamento->SetText("");
            dialogo->ShowModal();
        }
        edoc::cte::TCancelamentoCTe cancelamento = acoesCTe();
        cancelamento.justificativa = dados.justificativa;
        cancelamento.confirmado = dados.confirmado;
        struct Averba {
            TF_eDoc& f;
            const std::vector<std::int64_t>& ids;
            bool confirmado;
            // The insurer hears of what was cancelled, also after a failed run.
            ~Averba() {
                if (!confirmado) return;
                try {
                    f.averbarCTes(ids);
                } catch (const std::exception& e) {
                    f.exibirLog(e.what(), ui::clRed);
                }
            }
        } averba{*this, ids, dados.confirmado};
        cancelamento.gerenciaCancelamentoCTe(selecao);
        dados.retornoCancelamentoCTe = cancelamento.ultimaMensagem();
        remarcarSelecaoCTe(Selecionados(selecao));
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        remarcarSelecaoCTe(Selecionados(selecao));
        exibirLog("", ui::clRed);
        exibirLog(e.what(), ui::clRed);
    }
}

void TF_eDoc::exportarXmlCTeFacade() {
    const std::vector<edoc::cte::CTeAcao> selecao = cteAcoes();
    if (const std::string recusa = edoc::cte::verificaSelecaoExportaXMLCTe(selecao); !recusa.empty())
        core::ShowAndAbort(recusa);
    if (!PerguntaCTe("Deseja realmente Exportar o XML?")) return;
    habilitaBotoesNFe(false, false);
    struct Reabilita {
        TF_eDoc& f;
        ~Reabilita() { f.habilitaBotoesNFe(true, false); }
    } reabilita{*this};
    try {
        std::string pasta;
        if (!ui::SelectDirectory("Selecione a pasta", "", pasta)) return;
        RichProgresso->ClearLog();
        edoc::cte::TCancelamentoCTe exportacao = acoesCTe();
        for (const auto& c : selecao) exportacao.exportarXMLCTe(c.chave, pasta);
        exibirLog("", ui::clGreen);
        exibirLog("Xml gerado com Sucesso no caminho: " + pasta, ui::clGreen);
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(" ", ui::clRed);
        exibirLog(e.what(), ui::clRed);
    }
}

void TF_eDoc::reenviarEmailCTeFacade() {
    const std::vector<edoc::cte::CTeAcao> selecao = cteAcoes();
    if (const std::string recusa = edoc::cte::verificaSelecaoReenviarEmailCTe(selecao); !recusa.empty())
        core::ShowAndAbort(recusa);
    if (!PerguntaCTe("Deseja reenviar o email da CTe?")) return;
    RichProgresso->ClearLog();
    habilitaBotoesNFe(false, false);
    struct Reabilita {
        TF_eDoc& f;
        ~Reabilita() { f.habilitaBotoesNFe(true, false); }
    } reabilita{*this};
    acoesCTe().gerenciaReenvioEmailsCte(selecao);
}

void TF_eDoc::exportarXMLCTe(const std::string& chave, const std::string& pasta) {
    acoesCTe().exportarXMLCTe(chave, pasta);
}

void TF_eDoc::inutilizarCTeFacade() {
    std::unique_ptr<TF_Inutilizacao_CTe> d(new TF_Inutilizacao_CTe(this));
    F_Inutilizacao_CTe = d.get();
    struct Limpa {
        ~Limpa() { F_Inutilizacao_CTe = nullptr; }
    } limpa;
    d->ShowModal();
}

// ---------------------------------------------------------------- undo of invoicing

void TF_eDoc::desfazerFaturamentoCTe() {
    VerificaPermissaoCTe();
    db::Query* selecao = selecionarCTe();
    std::vector<edoc::integracoes::LinhaSelecao> linhas;
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        linhas.push_back({core::Trim(selecao->FieldByName("SITUACAO")->AsString()), 0,
                          selecao->FieldByName("CTE_IMPORTADO_TERCEIRO")->AsInteger() == 1, false});
    if (const std::string recusa =
            edoc::integracoes::VerificaSelecaoFaturamento(*selecao->Database(), linhas, edoc::integracoes::AbaSelecao::CTe);
        !recusa.empty())
        core::ShowAndAbort(recusa);
    if (!PerguntaCTe("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?")) return;
    const std::vector<edoc::cte::CTeSelecionado> marcados = cteSelecionados();
    habilitaBotoesNFe(false, false);
    // The CT-e ticked in the list shown, in its order; the trip of its current row.
    std::vector<std::int64_t> ctes;
    double viagem = 0;
    if (db::Query* lista = queryDaAbaAtual(); lista && lista->Active()) {
        if (!lista->IsEmpty() && lista->FindField("ID_CTE_VIAGEM"))
            viagem = lista->FieldByName("ID_CTE_VIAGEM")->AsFloat();
        const db::Bookmark onde = lista->GetBookmark();
        for (lista->First(); !lista->Eof(); lista->Next())
            if (lista->FieldByName("SEL")->AsInteger() == 1)
                ctes.push_back(lista->FieldByName("ID_CTE")->AsInteger());
        if (lista->BookmarkValid(onde)) lista->GotoBookmark(onde);
    }
    // The load list's invoices carried by CT-e: the package takes them back without a trip.
    bool ligadoAoRomaneio = false;
    if (Q_Romaneio->Active() && !Q_Romaneio->IsEmpty()) {
        auto q = NovaQuery(U_eDoc_sql::Q_VerificaFat_NFe_CTe);
        q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsFloat());
        q->Open();
        ligadoAoRomaneio = !q->IsEmpty();
    }
    try {
        edoc::cte::desfazerFaturamentoCTe(ctes, ligadoAoRomaneio, std::int64_t(viagem));
    } catch (...) {
        habilitaBotoesNFe(true, false);
        remarcarSelecaoCTe(marcados);
        throw;
    }
    ui::MessageDlg("Processamento Concluído!", ui::mtInformation, {ui::mbOK});
    remarcarSelecaoCTe(marcados);
    habilitaBotoesNFe(true, false);
}

void TF_eDoc::btnDesfazerFaturamentoCTeClick(ui::Component*) { desfazerFaturamentoCTe(); }

// ---------------------------------------------------------------- print and view

namespace {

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

void TF_eDoc::imprimeCTeFacade() {
    habilitaBotoesNFe(false, false);
    struct Reabilita {
        TF_eDoc& f;
        ~Reabilita() { f.habilitaBotoesNFe(true, false); }
    } reabilita{*this};
    db::Query* selecao = selecionarCTe();
    if (selecao->IsEmpty()) return AvisoCTe(edoc::impressao::kNenhumSelecionado);
    edoc::impressao::TImpressaoCTe impressao(manager_);
    impressao.log = [this](const std::string& t, ui::TColor c) { exibirLog(t, c); };
    const edoc::impressao::Resultado r = impressao.imprimir(DocumentosCTe(selecao));
    const edoc::impressao::Fechamento f = edoc::impressao::MensagemFechamento(r.impresso, r.naoImpressos);
    ui::MessageDlg(f.texto, f.aviso ? ui::mtWarning : ui::mtInformation, {ui::mbOK});
}

void TF_eDoc::previewCTe() {
    conferenciaDacte().ZeraPaginas();
    {
        habilitaBotoesNFe(false, false);
        struct Reabilita {
            TF_eDoc& f;
            ~Reabilita() { f.habilitaBotoesNFe(true, false); }
        } reabilita{*this};
        try {
            LimpaClausulaIn(5);
            LimpaClausulaIn(25);
            db::Query* selecao = selecionarCTe();
            if (selecao->IsEmpty()) {
                AvisoCTe(edoc::impressao::kNenhumSelecionado);
            } else {
                edoc::impressao::TImpressaoCTe impressao(manager_);
                impressao.log = [this](const std::string& t, ui::TColor c) { exibirLog(t, c); };
                impressao.processaMensagens = [] { ui::Application->ProcessMessages(); };
                impressao.visualizar(DocumentosCTe(selecao));
            }
        } catch (const core::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            // The download part ends; the conference reports still show what they can.
            exibirLog(e.what(), ui::clRed);
        }
    }
    conferenciaDacte().ZeraPaginas();
    for (bool manual : {false, true}) {
        if (!conferenciaDacte().Abre(manual)) continue;
        habilitaBotoesNFe(false, false);
        struct Reabilita {
            TF_eDoc& f;
            ~Reabilita() { f.habilitaBotoesNFe(true, false); }
        } reabilita{*this};
        MostraPreview(&conferenciaDacte().Relatorio());
    }
}

edoc::impressao::TConferenciaDacte& TF_eDoc::conferenciaDacte() {
    // Both reports and their page counter live as long as the window.
    if (!conferenciaDacte_) conferenciaDacte_ = std::make_unique<edoc::impressao::TConferenciaDacte>();
    return *conferenciaDacte_;
}
