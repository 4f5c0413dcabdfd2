// The document manager's Print, View and Cancel by document kind, the voiding, XML export
// and e-mail facades, the documents and certificates of notes, and the remarks.
#include <algorithm>
#include <filesystem>
#include <memory>

#include "edoc/integrations/Logistica.h"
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
    if (abaCTeAtiva()) return cte->imprime();
    if (AbaMDFeVisivel()) return mdfe->imprime();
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
        if (abaCTeAtiva()) return cte->preview();
        if (AbaMDFeVisivel()) return mdfe->preview();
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
        if (TabSheetNFSe->TabVisible()) {
            // The service notes' conference: the situation is the conference's own last
            // note's, and the report keeps the banner it was made with.
            edoc::impressao::TConferenciaDanfe c(true);
            if (!c.Abre()) return;
            c.Notas().Last();
            if (core::Trim(c.Notas().FieldByName("SITUACAO")->AsString()) == "C" && notas.back().tarjaCancelada == 0)
                throw core::Exception(edoc::impressao::kSomenteNaoCancelada);
            Botoes botoes(*this);
            MostraPreview(&c.Relatorio());
            return;
        }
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

std::string TF_eDoc::tipoRemessaDocumentos(std::vector<double>* titulos) {
    // The titles of the load lists of the grid, else of the note the NF-e grid stands on.
    std::vector<edoc::integracoes::NotaSelecionada> notas;
    std::vector<double> romaneios;
    if (TabSheetRomaneio->TabVisible()) {
        romaneios = operacaoIntegracoes().romaneios;
    } else if (TabSheetNFe->TabVisible() && Q_NFe->Active() && !Q_NFe->IsEmpty()) {
        edoc::integracoes::NotaSelecionada n;
        n.idNotaFiscal = Q_NFe->FieldByName("ID_NOTA_FISCAL")->AsFloat();
        notas.push_back(n);
    }
    if (romaneios.empty() && notas.empty()) return "SM";
    db::Database& banco = *Q_NFeSelecionada->Database();
    std::vector<double> v = edoc::integracoes::TitulosParaRegistrar(banco, notas, romaneios);
    const std::string tipo = edoc::integracoes::TipoRemessaConta(banco, v);
    if (titulos) *titulos = std::move(v);
    return tipo;
}

void TF_eDoc::btnDocumentosClick(ui::Component*) {
    std::vector<double> titulos;
    const std::string tipo = tipoRemessaDocumentos(&titulos);
    if (tipo == "PM" || tipo == "PA") {
        edoc::integracoes::IncluirBoletosPlugBoleto(*Q_NFeSelecionada->Database(), titulos, *servicosIntegracao.boletos,
                                                    [this](const std::string& t, ui::TColor c) { exibirLog(t, c); });
        return;
    }
    if (tipo != "SM") return;
    // A company of country 5860 prints from the print panel: that is what is locked there.
    const bool painelImpressao = [] {
        Variant v = LeConfiguracao("CODIGO_PAIS_EMPRESA");
        return !v.IsNull() && int(v.AsFloat()) == 5860;
    }();
    struct Trava {
        TF_eDoc& f;
        bool painel;
        Trava(TF_eDoc& j, bool p) : f(j), painel(p) {
            if (painel) f.Pnl_Impressao->SetEnabled(false);
            else f.habilitaBotoesNFe(false, false);
        }
        ~Trava() {
            if (painel) f.Pnl_Impressao->SetEnabled(true);
            else f.habilitaBotoesNFe(true, false);
        }
    } trava(*this, painelImpressao);
    if (TabSheetCTe->TabVisible() || TabSheetViagem->TabVisible() || AbaMDFeVisivel()) return documentosCTe();
    struct Chaves {
        ~Chaves() {
            for (int k : {7, 8, 9}) LimpaClausulaIn(k);
        }
    } chaves;

    LimpaClausulaIn(7);
    db::Query* selecao = selecionarNFe();
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        InsereClausulaIn(7, Variant(selecao->FieldByName("ID_NOTA_FISCAL")->AsFloat()));
    auto financeiros = NovaQuery(U_eDocDocumentos_sql::Q_Documentos_Financeiros);
    financeiros->Open();
    int empresa = 0;
    if (!financeiros->IsEmpty()) {
        empresa = int(financeiros->FieldByName("CODIGO_EMPRESA")->AsInteger());
        sql_impressao_duplicata = edoc::impressao::SqlImpressaoDuplicata(*financeiros, RamoAtividadeEmpresa(empresa));
    }
    LimpaClausulaIn(8);
    LimpaClausulaIn(9);
    bool duplicatas = false, boletos = false;
    for (financeiros->First(); !financeiros->Eof(); financeiros->Next()) {
        const bool duplicata = financeiros->FieldByName("DUPLICATA")->AsString() == "S";
        InsereClausulaIn(duplicata ? 8 : 9, Variant(financeiros->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat()));
        (duplicata ? duplicatas : boletos) = true;
    }
    if (duplicatas) {
        Variant v = LeConfiguracao("IMPRIME_DUPLICATA");
        const std::string layout = core::UpperCase(core::Trim(v.IsNull() ? std::string() : v.AsString()));
        if (layout == "PADRAO") {
            servicosIntegracao.boletos->VisualizarDuplicatas(empresa);
        } else if (layout == "EX_EDOC_IMPRESSAO_DUPLICATA_FENDRIX" || layout == "EX_EDOC_IMPRESSAO_DUPLICATA_LOTAVIA" ||
                   layout == "EX_IMPRESSAO_DUPLICATA_FENDRIX") {
            // The module exports its trade-bill layouts for the invoiced-note window only:
            // none answers to these names, and the run goes on to the boletos.
            ui::MessageDlg("Não foi possível executar a impressão da(s) duplicata(s)!", ui::mtError, {ui::mbOK});
        } else if (!layout.empty()) {
            Aviso("Layout de Duplicata (" + layout +
                  ") não homologado para o eDoc! Verifique os parametros de configuração do sistema.");
            return;
        }
    }
    selecao = selecionarNFe();
    verificaSelecaoAutorizada(*selecao);
    // Invoices without any title (paid in cash) have no boleto to show nor to tell about.
    const edoc::impressao::TitulosChave9 titulos9 = edoc::impressao::TitulosEmAbertoChave9();
    if (boletos && titulos9.total > 0) {
        if (titulos9.abertos == 0)
            Aviso("Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser feito direto no programa "
                  "de Títulos a Receber.");
        else if (edoc::integracoes::BoletosContasHomologadas(*selecao->Database()))
            servicosIntegracao.boletos->GerenciarGeracaoBoleto(empresa, edoc::integracoes::OperacaoBoleto::Visualizar,
                                                               true, false);
    }
    selecao->Last();
    {
        edoc::impressao::TVoucher voucher;
        if (voucher.Abre(selecao->FieldByName("ID_NOTA_FISCAL")->AsFloat())) MostraPreview(&voucher.Relatorio());
    }
    for (int k : {7, 8, 9}) LimpaClausulaIn(k);
    // The overdue stubs are a reminder: what fails there stops nothing.
    try {
        edoc::impressao::TRelacaoCanhotos canhotos;
        if (canhotos.Abre()) MostraPreview(&canhotos.Relatorio());
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception&) {
    }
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
