// The document manager's Print, View and Cancel by document kind, the voiding, XML export
// and e-mail facades, the documents and certificates of notes, and the remarks.
#include <algorithm>
#include <filesystem>
#include <memory>

#include "edoc/integrations/Logistica.h"
#include "edoc/print/ConferenciaDanfe.h"
#include "edoc/window/U_Inutilizacao_eDoc.h"
#include "edoc/window/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "edoc/window/U_eDoc.h"
#include "edoc/window/U_eDoc.sql.h"
#include "edoc/window/U_eDocCancelamento.h"
#include "edoc/window/U_eDocObservacao.h"
#include "edoc/window/U_eDocObservacao.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FileWrite.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"
#include "shell/dialogs/U_Preview.h"

namespace {

void Aviso(const std::string& texto) { ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK}); }

bool Pergunta(const std::string& texto) {
    return ui::MessageDlg(texto, ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes;
}

constexpr const char* kSelecioneNota = "Atenção! Selecione uma nota para prosseguir! ";
constexpr const char* kFamiliaAusente = "Atenção! Operação ainda não disponível para este tipo de documento.";

// Re-enables the action buttons when it goes, whatever happened.
struct Botoes {
    TF_eDoc& f;
    explicit Botoes(TF_eDoc& janela) : f(janela) { f.habilitaBotoesNFe(false, false); }
    ~Botoes() { f.habilitaBotoesNFe(true, false); }
};

std::string Junta(const std::vector<std::string>& partes, const std::string& sep) {
    std::string r;
    for (const std::string& p : partes) r += (r.empty() ? "" : sep) + p;
    return r;
}

}  // namespace

// ---------------------------------------------------------------- print and view

std::vector<edoc::impressao::Documento> TF_eDoc::documentosImpressao() {
    std::vector<edoc::impressao::Documento> r;
    for (Q_NFeSelecionada->First(); !Q_NFeSelecionada->Eof(); Q_NFeSelecionada->Next()) {
        edoc::impressao::Documento d;
        d.id = Q_NFeSelecionada->FieldByName("ID_NOTA_FISCAL")->AsInteger();
        d.numero = Q_NFeSelecionada->FieldByName("NUMERO_DOCUMENTO")->AsString();
        d.serie = Q_NFeSelecionada->FieldByName("SERIE")->AsString();
        d.situacao = core::Trim(Q_NFeSelecionada->FieldByName("SITUACAO")->AsString());
        d.chave = core::Trim(Q_NFeSelecionada->FieldByName("CHAVE_ACESSO")->AsString());
        d.formaEmissao = int(Q_NFeSelecionada->FieldByName("FORMA_EMISSAO")->AsInteger());
        d.tarjaCancelada = int(Q_NFeSelecionada->FieldByName("NFE_TARJA_CANCELADA")->AsInteger());
        r.push_back(d);
    }
    return r;
}

void TF_eDoc::mostraConferencia(bool cancelado, bool naImpressora) {
    edoc::impressao::TConferenciaDanfe c;
    if (!c.Abre()) return;
    Botoes botoes(*this);
    if (cancelado) c.MarcaCancelado();
    else c.MarcaConferencia();
    if (naImpressora) c.Relatorio().Print();
    else MostraPreview(&c.Relatorio());
}

void TF_eDoc::imprimeFacade() {
    if (AbaMDFeVisivel()) {
        imprimeMDFe();
        return;
    }
    if (AbaMDFeVisivel() || TabSheetCTe->TabVisible() || TabSheetViagem->TabVisible()) {
        Aviso(kFamiliaAusente);
        return;
    }
    Botoes botoes(*this);
    selecionarNFe();
    if (Q_NFeSelecionada->IsEmpty()) {
        Aviso(edoc::impressao::kNenhumSelecionado);
        return;
    }
    DefinirImpressaoUnidadeTributada();
    Q_NFeSelecionada->First();
    const int imprimePdf = int(Q_NFeSelecionada->FieldByName("IMPRIME_DOCUMENTO_PDF")->AsInteger());
    edoc::impressao::TImpressaoNFe impressao(manager_);
    impressao.log = [this](const std::string& t, ui::TColor c) { exibirLog(t, c); };
    impressao.processaMensagens = [] { ui::Application->ProcessMessages(); };
    impressao.nfse = TabSheetNFSe->TabVisible();
    impressao.impressora = CodificaURL(ImpressoraEdocEscolhida());
    auto notas = documentosImpressao();
    edoc::impressao::Resultado r = impressao.imprimir(notas, imprimePdf);
    const edoc::impressao::Fechamento f = edoc::impressao::MensagemFechamento(r.impresso, r.naoImpressos);
    ui::MessageDlg(f.texto, f.aviso ? ui::mtWarning : ui::mtInformation, {ui::mbOK});
    // A cancelled note with the stamp is printed locally as the marked conference report.
    if (!notas.empty() && notas.back().situacao == "C" && notas.back().tarjaCancelada == 1)
        mostraConferencia(true, true);
}

void TF_eDoc::previewFacade() {
    try {
        if (AbaMDFeVisivel() && !TabSheetCTe->TabVisible()) {
            previewMDFe();
            return;
        }
        if (TabSheetCTe->TabVisible() || TabSheetViagem->TabVisible() || AbaMDFeVisivel()) {
            Aviso(kFamiliaAusente);
            return;
        }
        std::vector<edoc::impressao::Documento> notas;
        {
            Botoes botoes(*this);
            LimpaClausulaIn(5);
            selecionarNFe();
            if (Q_NFeSelecionada->IsEmpty()) {
                Aviso(edoc::impressao::kNenhumSelecionado);
            } else {
                const bool nfse = TabSheetNFSe->TabVisible();
                if (!nfse) DefinirImpressaoUnidadeTributada();
                edoc::impressao::TImpressaoNFe impressao(manager_);
                impressao.log = [this](const std::string& t, ui::TColor c) { exibirLog(t, c); };
                impressao.processaMensagens = [] { ui::Application->ProcessMessages(); };
                impressao.nfse = nfse;
                notas = documentosImpressao();
                try {
                    impressao.visualizar(notas);
                } catch (const core::EAbort&) {
                    throw;
                } catch (const std::exception& e) {
                    // The download part ends; the conference part still shows what it can.
                    exibirLog(e.what(), ui::clRed);
                }
            }
        }
        if (notas.empty()) return;
        edoc::impressao::TConferenciaDanfe c;
        if (!c.Abre()) return;
        const bool cancelada = notas.back().situacao == "C";
        if (cancelada && notas.back().tarjaCancelada == 0) throw core::Exception(edoc::impressao::kSomenteNaoCancelada);
        mostraConferencia(cancelada, false);
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(e.what(), ui::clRed);
    }
}

void TF_eDoc::btnImprimeClick(ui::Component*) { imprimeFacade(); }
void TF_eDoc::btnPreviewClick(ui::Component*) { previewFacade(); }

// ---------------------------------------------------------------- cancel

void TF_eDoc::verificaSelecaoCancelamento(db::DataSet& selecao) {
    notasComDevolucao_.clear();
    std::vector<std::string> naoAutorizadas;
    int contadas = 0;
    bool scan = false;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const std::int64_t id = selecao.FieldByName("ID_NOTA_FISCAL")->AsInteger();
        if (VerificaBO(id)) {
            ui::MessageDlg("Nota fiscal [" + core::FormatFloat("00000000", selecao.FieldByName("NUMERO_DOCUMENTO")->AsFloat()) +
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
    if (!naoAutorizadas.empty())
        core::ShowAndAbort("Não é permitido o cancelamento da(s) nota(s) " + Junta(naoAutorizadas, ",") +
                           " pois somente é permitido o cancelamento de notas fiscais Autorizadas! ");
    if (contadas == 0) core::ShowAndAbort(kSelecioneNota);
    if (scan && formaEmissaoAtual().codigo != 3)
        core::ShowAndAbort("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe NFe selecionada "
                           "transmitida em Contigência SCAN ");
    if (V_ValidaSigSifApuracaoFechamentoAbate)
        core::ShowAndAbort("Atenção! Operação não permitida, Data de Abate está fechada na Apuração do Mapa de Abate "
                           "SIGSIF. Caso seja necessário reabra a apuração.!");
    if (V_ExistGuiaRecolhimento)
        core::ShowAndAbort("Atenção! Operação não permitida, Nota(s) de Entrada de Acerto selecionada(s) possui(em) "
                           "Guia(s) de Recolhimento de ICMS vinculada(s). Deverá excluir todas as Guia Recolhimento "
                           "ICMS Antes de prosseguir com o cancelamento.");
}

void TF_eDoc::gerenciaCancelamento(db::DataSet& selecao) {
    const bool utilizaNFe =
        !Q_ParametrosVendas->Active() || Q_ParametrosVendas->FieldByName("UTILIZA_NFE")->AsInteger() != 0;
    std::unique_ptr<TF_eDocCancelamento> dialogo(
        new TF_eDocCancelamento(this, {&selecao, TabSheetRomaneio->TabVisible(), utilizaNFe}));
    F_eDocCancelamento = dialogo.get();
    struct Limpa {
        ~Limpa() { F_eDocCancelamento = nullptr; }
    } limpa;
    dialogo->MemoJustificativaCancelamento->SetText("");
    dialogo->ShowModal();
    if (!DadosCancelamento().confirmado) return;
    consultarStatusServico();
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const std::int64_t id = selecao.FieldByName("ID_NOTA_FISCAL")->AsInteger();
        // A note with a return occurrence was told it cannot be cancelled: it stays as it is.
        if (std::find(notasComDevolucao_.begin(), notasComDevolucao_.end(), id) != notasComDevolucao_.end()) continue;
        if (!utilizaNFe)
            throw core::Exception("Atenção! O cancelamento de notas impressas sem NF-e ainda não está disponível.");
        envio_.cancelarNFe(core::Trim(selecao.FieldByName("CHAVE_ACESSO")->AsString()), std::int32_t(id));
    }
    remarcarSelecionados(selecao);
}

void TF_eDoc::cancelarFacade() {
    if (AbaMDFeVisivel()) {
        cancelarMDFeFacade();
        return;
    }
    // The NFS-e's cancellation goes by town and RPS, with its family.
    if (AbaMDFeVisivel() || TabSheetCTe->TabVisible() || TabSheetViagem->TabVisible() || TabSheetNFSe->TabVisible()) {
        Aviso(kFamiliaAusente);
        return;
    }
    db::Query* selecao = selecionarNFe();
    verificaSelecaoCancelamento(*selecao);
    if (!Pergunta("Deseja realmente Cancelar esta(s) NFe(s)?")) return;
    RichProgresso->ClearLog();
    TDadosCancelamento& dados = DadosCancelamento();
    dados.justificativa.clear();
    dados.confirmado = false;
    dados.recepcaoPorNota.clear();
    dados.destinoPorNota.clear();
    Botoes botoes(*this);
    try {
        gerenciaCancelamento(*selecao);
        if (utilizaSistemaMonitoramento) {
            // The trips of load lists whose notes were all cancelled are called off; the
            // provider's client is not part of this build, so each call says so in red.
            std::vector<double> notas;
            for (selecao->First(); !selecao->Eof(); selecao->Next())
                notas.push_back(selecao->FieldByName("ID_NOTA_FISCAL")->AsFloat());
            auto servico = edoc::integracoes::ServicoLogisticaIndisponivel();
            edoc::integracoes::CancelarViagensMonitoramento(
                *selecao->Database(), notas, int(empresaDaAba()), *servico,
                [this](const std::string& t, ui::TColor c) { exibirLog(t, c); });
        }
        if (dados.confirmado && TabSheetNFe->TabVisible()) GroupCancelamento->SetVisible(true);
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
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
    if (TabSheetCTe->TabVisible() || TabSheetViagem->TabVisible()) {
        Aviso(kFamiliaAusente);
        return;
    }
    std::unique_ptr<TF_Inutilizacao_eDoc> d(new TF_Inutilizacao_eDoc(this));
    F_Inutilizacao_eDoc = d.get();
    struct Limpa {
        ~Limpa() { F_Inutilizacao_eDoc = nullptr; }
    } limpa;
    d->setarTipoInutilizacao(TabSheetNFSe->TabVisible() ? 1 : 0);
    d->ShowModal();
}

void TF_eDoc::exportarXmlFacade() {
    if (AbaMDFeVisivel()) {
        exportarXmlMDFeFacade();
        return;
    }
    if (AbaMDFeVisivel() || TabSheetCTe->TabVisible() || TabSheetViagem->TabVisible()) {
        Aviso(kFamiliaAusente);
        return;
    }
    db::Query* selecao = selecionarNFe();
    selecao->First();
    verificaSelecaoExportaXml(*selecao);
    if (!Pergunta("Deseja realmente Exportar o XML?")) return;
    Botoes botoes(*this);
    try {
        std::string pasta;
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
                manager_.validaException(endereco);
                edoc::impressao::BaixarArquivo(endereco, pasta, numero + ".xml");
            } else {
                envio_.exportarXMLDocumento(pasta, edoc::impressao::NomeSeguro(
                                                       core::Trim(selecao->FieldByName("CHAVE_ACESSO")->AsString())));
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

void TF_eDoc::reenviarEmailFacade() {
    if (AbaMDFeVisivel()) {
        reenviarEmailMDFeFacade();
        return;
    }
    if (AbaMDFeVisivel() || TabSheetCTe->TabVisible() || TabSheetViagem->TabVisible()) {
        Aviso(kFamiliaAusente);
        return;
    }
    db::Query* selecao = selecionarNFe();
    selecao->First();
    if (TabSheetNFSe->TabVisible()) {
        // The NFS-e resend comes with its family.
        Aviso(kFamiliaAusente);
        return;
    }
    verificaSelecaoReenviarEmail(*selecao);
    if (!Pergunta("Deseja reenviar o email da nota Fiscal eletrônica?")) return;
    Botoes botoes(*this);
    RichProgresso->ClearLog();
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        envio_.enviarEmailNFe(core::Trim(selecao->FieldByName("CHAVE_ACESSO")->AsString()),
                              selecao->FieldByName("NOME_DEST")->AsString(),
                              selecao->FieldByName("NUMERO_DOCUMENTO")->AsString(),
                              selecao->FieldByName("ID_ENTIDADE_DEST")->AsInteger());
}

void TF_eDoc::btnReenviaClick(ui::Component*) { reenviarEmailFacade(); }
void TF_eDoc::btnExportaClick(ui::Component*) { exportarXmlFacade(); }

// ---------------------------------------------------------------- documents and certificates

void TF_eDoc::verificaSelecaoAutorizada(db::DataSet& selecao) {
    std::vector<std::string> lista;
    int linhas = 0;
    for (selecao.First(); !selecao.Eof(); selecao.Next(), ++linhas) {
        const std::string s = core::Trim(selecao.FieldByName("SITUACAO")->AsString());
        if (s == "A") continue;
        const bool emContingencia = (s == "D" || s == "P") && selecao.FieldByName("FORMA_EMISSAO")->AsInteger() != 1;
        if (!emContingencia) lista.push_back(selecao.FieldByName("NUMERO_DOCUMENTO")->AsString());
    }
    if (!lista.empty())
        core::ShowAndAbort("Não é permitido a impressão dos Documentos da(s) nota(s) " + Junta(lista, ",") +
                           " pois somente é permitido a impressão de Documentos de notas fiscais Autorizadas ou "
                           "Emitidas em Contingência! ");
    if (linhas == 0) core::ShowAndAbort(kSelecioneNota);
}

void TF_eDoc::btnDocumentosClick(ui::Component*) {
    if (TabSheetCTe->TabVisible() || TabSheetViagem->TabVisible() || AbaMDFeVisivel()) {
        Aviso(kFamiliaAusente);
        return;
    }
    Botoes botoes(*this);
    db::Query* selecao = selecionarNFe();
    verificaSelecaoAutorizada(*selecao);
    // The trade bills and boletos of the notes come with the receivables; what is here is
    // the conference of the notes themselves.
    LimpaClausulaIn(5);
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        InsereClausulaIn(5, Variant(selecao->FieldByName("ID_NOTA_FISCAL")->AsFloat()));
    mostraConferencia(false, false);
}

void TF_eDoc::BtnCertificadosClick(ui::Component*) {
    db::Query* selecao = selecionarNFe();
    verificaSelecaoAutorizada(*selecao);
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        std::unique_ptr<TF_Rel_Nota_Avulsa_Certificado_Inspecao> w(new TF_Rel_Nota_Avulsa_Certificado_Inspecao(
            ui::Application, selecao->FieldByName("NUMERO_DOCUMENTO")->AsString()));
        F_Rel_Nota_Avulsa_Certificado_Inspecao = w.get();
        w->ShowModal();
        F_Rel_Nota_Avulsa_Certificado_Inspecao = nullptr;
    }
}

// ---------------------------------------------------------------- remarks

void TF_eDoc::verificaSelecaoObservacoes(db::DataSet& selecao) {
    int linhas = 0;
    bool foraDeDigitacao = false, cancelada = false;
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
    selecao->First();
    std::unique_ptr<db::Query> q(NovaQuery(U_eDocObservacao_sql::Q_Observacoes));
    q->ParamByName("ID_NOTA_FISCAL")->SetAsFloat(selecao->FieldByName("ID_NOTA_FISCAL")->AsFloat());
    q->Open();
    std::unique_ptr<TF_eDocObservacao> d(new TF_eDocObservacao(this, q.get(), selecao));
    F_eDocObservacao = d.get();
    struct Limpa {
        ~Limpa() { F_eDocObservacao = nullptr; }
    } limpa;
    d->ShowModal();
}

void TF_eDoc::btnObservacoesRomaneioClick(ui::Component*) { observacoes(); }
void TF_eDoc::btnObservacoesCompraGadoClick(ui::Component*) { observacoes(); }
