// The document manager's Print, View and Cancel by document kind (printing itself is
// U_eDocImpressao.h's), the voiding, XML export and e-mail facades, the remarks, and the
// cancellation of printed notes of companies without NF-e.
#include <algorithm>
#include <filesystem>
#include <memory>

#include "edoc/integrations/Logistica.h"
#include "edoc/nfe/EnvioNFe.h"
#include "edoc/nfe/U_eDocNFe.sql.h"
#include "edoc/print/ConferenciaDanfe.h"
#include "edoc/print/DocumentosNotas.h"
#include "edoc/print/U_eDocDocumentos.sql.h"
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
#include "platform/db/Transaction.h"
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

void TF_eDoc::imprimeFacade() {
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
        exibirLog(e.what(), ui::clRed);
        return;
    }
    impressao->preview();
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

void TF_eDoc::gerenciaCancelamento(db::DataSet& selecao, int imprime) {
    const bool utilizaNFe =
        !Q_ParametrosVendas->Active() || Q_ParametrosVendas->FieldByName("UTILIZA_NFE")->AsInteger() != 0;
    std::unique_ptr<TF_eDocCancelamento> dialogo(
        new TF_eDocCancelamento(this, {&selecao, TabSheetRomaneio->TabVisible(), utilizaNFe}));
    F_eDocCancelamento = dialogo.get();
    struct Limpa {
        ~Limpa() { F_eDocCancelamento = nullptr; }
    } limpa;
    dialogo->MemoJustificativaCancelamento->SetText("");
    dialogo->imprime = imprime;
    dialogo->ShowModal();
    if (!DadosCancelamento().confirmado) return;
    // The NFS-e server has no service status to consult, and printed notes need no server.
    if (!AbaNFSeVisivel() && utilizaNFe) consultarStatusServico();
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const std::int64_t id = selecao.FieldByName("ID_NOTA_FISCAL")->AsInteger();
        // A note with a return occurrence was told it cannot be cancelled: it stays as it is.
        if (std::find(notasComDevolucao_.begin(), notasComDevolucao_.end(), id) != notasComDevolucao_.end()) continue;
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
    remarcarSelecionados(selecao);
}

void TF_eDoc::cancelarFacade() {
    if (abaCTeAtiva()) return cte->cancelar();
    if (AbaMDFeVisivel()) return mdfe->cancelar();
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
    if (abaCTeAtiva()) return cte->inutilizar();
    std::unique_ptr<TF_Inutilizacao_eDoc> d(new TF_Inutilizacao_eDoc(this));
    F_Inutilizacao_eDoc = d.get();
    struct Limpa {
        ~Limpa() { F_Inutilizacao_eDoc = nullptr; }
    } limpa;
    d->setarTipoInutilizacao(TabSheetNFSe->TabVisible() ? 1 : 0);
    d->ShowModal();
}

void TF_eDoc::exportarXmlFacade() {
    if (abaCTeAtiva()) return cte->exportarXml();
    if (AbaMDFeVisivel()) return mdfe->exportarXml();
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
    if (abaCTeAtiva()) return cte->reenviarEmail();
    if (AbaMDFeVisivel()) return mdfe->reenviarEmail();
    db::Query* selecao = selecionarNFe();
    selecao->First();
    if (AbaNFSeVisivel()) {
        // The NFS-e resend asks its own question after its own selection check.
        gerenciaReenvioemailsNFSe(*selecao);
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

// ---------------------------------------------------------------- cancelling printed notes

void TF_eDoc::cancelarNotaImpressa(std::int64_t id_nota) {
    auto q = NovaQuery(U_eDocNFe_sql::Q_Cancelamento);
    q->ParamByName("ID_NOTA_FISCAL")->SetAsInteger(id_nota);
    q->Open();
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
    transacao.Commit();
}

void TF_eDoc::habilitaControlesImpressao(bool habilitar, bool habilitarCasoException) {
    btnCancelaIntegral->SetEnabled(habilitar);
    btnDocumentosImpressao->SetEnabled(habilitar || habilitarCasoException);
    btnComprovante->SetEnabled(habilitar || habilitarCasoException);
    btnCancelaFormulario->SetEnabled(habilitar && PageControl1->ActivePage() == TabSheetRomaneio);
}

void TF_eDoc::cancelarImpressao(int pImprime) {
    db::Query* selecao = selecionarNFe();
    verificaSelecaoCancelamento(*selecao);
    if (ui::MessageDlg("Deseja realmente Cancelar esta(s) Nota(s)?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) !=
        ui::mrYes)
        return;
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
