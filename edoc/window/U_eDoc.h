#pragma once
// TF_eDoc: the document manager. Every entry method shows one document view (tab) and
// hides the others, loads the company's manager parameters, connects to the
// document-manager server, warns about the signing certificate and shows the window
// modally. The operations of each document family hang on the buttons built here.
#include <memory>
#include <cstdint>
#include <optional>
#include <string>

#include "edoc/integrations/Envio.h"
#include "edoc/manager/ManagerEdoc.h"
#include "edoc/manager/U_eDocRegistros.h"
#include "edoc/nfe/EnvioNFe.h"
#include "edoc/nfse/EnvioNFSe.h"
#include "edoc/print/ImpressaoEdoc.h"
#include "edoc/window/U_eDoc.form.h"
#include "edoc/window/U_eDocCTe.h"
#include "edoc/window/U_eDocContexto.h"
#include "edoc/window/U_eDocImpressao.h"
#include "edoc/window/U_eDocMDFe.h"
#include "platform/net/Http.h"
#include "shell/forms/C_Form5.h"

class TF_eDoc : public TF_Single_Form5, public TF_eDoc_Componentes {
    friend struct TF_eDoc_Componentes;

public:
    explicit TF_eDoc(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_eDoc"; }

    // Set by the invoicing workbench before gerenciarRomaneio: the billing-date control.
    int vParametroDataFaturamento = 0;
    std::string vDataFaturamento;  // "dd/mm/yyyy"
    int vCodigoEmpresa = 0;
    bool exceptionStandBy = false;

    // ---- entry methods ----
    // One note; the result carries its id and its situation after the window closed
    // (an empty record when there is no such note).
    TNFe gerenciarNFe(std::int64_t id_nota_fiscal);
    // The NF-e of a cattle purchase order.
    void gerenciarOrdemCompra(std::int64_t id_ordem_compra_gado);
    // The NF-e of the load lists in key list 14, modal; the key list is emptied after,
    // whatever happened.
    void gerenciarRomaneio();
    // The NFS-e whose ids are in the key list under `chave`, modal (a warning when there
    // is none).
    void gerenciarNFSe(std::int64_t chave);
    // The MDF-e whose ids are in key list 16, modal (a message when there is none).
    void gerenciarMDFe();
    // The CT-e of the trips in key list 14 (trip view), of key list 15 (CT-e view), modal;
    // an empty list is told and no window shown.
    void gerenciarViagem();
    void gerenciarCTe();

    // ---- the trip and CT-e views (U_eDocCTe.h) ----
    TeDocCTe& CTe() { return *cte; }
    // The CT-e views are the ones shown (the trip tab active, or the CT-e tab).
    bool abaCTeAtiva() { return cte->abaAtiva(); }
    // How the insurer's service is reached (its CA file, timeouts); the address comes from
    // the installation setting [CTe] EnderecoAverbacao.
    net::OpcoesHttp opcoesAverbacao;
    // After the load-list grid moves: the trip and the manifest of the new load list.
    void Q_RomaneioAfterOpen(db::DataSet* DataSet);
    // The load list the window works on (the list's first, then the one the clerk moved to).
    std::int64_t romaneioSelecionado() const { return v_sequencial_romaneio_selecionado; }
    void Q_RomaneioAfterScroll(db::DataSet* DataSet);

    // ---- the MDF-e view (U_eDocMDFe.h) ----
    TeDocMDFe& MDFe() { return *mdfe; }

    // The CT-e trip of a load list's invoices: the trip tab shows its CT-e beside the notes.
    void VerificarViagemRomaneio(std::int64_t sequencialRomaneio);
    void habilitaEdoc_Nfe_Cte(std::int64_t sequencialRomaneio);
    // The closed MDF-e of a load list (or its master) or of a trip: the MDF-e tab beside them.
    void verificarMDFeRomaneioViagem(std::int64_t sequencialRomaneio, std::int64_t idViagem);
    void habilitaEdocViagem(std::int64_t sequencialRomaneio, std::int64_t idViagem);

    // The list query of the tab shown, else `padrao`.
    db::Query* queryDaAbaAtual(db::Query* padrao = nullptr);
    // One line of the running log: bold in any colour but black.
    void exibirLog(const std::string& texto, ui::TColor cor = ui::clBlack);
    // Asks the server for the certificate's expiry of a document kind ("nfe", "cte",
    // "mdfe", "nfse") and shows it with the warning of the days left.
    void VerificaVencimentoCertificado(const std::string& tipo);
    // The mode probe and the service status when the window is shown; an unreachable
    // server leaves the window without control (FSemControle).
    void verificarModoManager();
    void exibirFalhaComunicacao(bool visivel, const std::string& texto);
    // The NF-e service status into the emission-mode group.
    void consultarStatusServico();
    core::TDateTime fDataServidor();
    core::TDateTime ServerDate();
    void GravarXMLRetornoSefaz(const std::string& xml, const std::string& retorno, std::int64_t id_cupom);
    bool SemControle() const { return FSemControle; }
    edoc::TManagerEdoc& Manager() { return manager_; }
    // The NF-e operations over this window's manager (its log, mode and reason).
    edoc::nfe::TEnvioNFe& EnvioNFe() { return envio_; }
    // The emission form the mode list shows, and the contingency reason chosen.
    TFormaEmissao formaEmissaoAtual();
    std::string motivoContingencia();
    // "Envia" and "Resolve" of the notes selected (key list 1), after their checks, with
    // the integrations around them (edoc/integrations).
    void enviarNFeSelecionadas();
    void resolverNFeFacade();
    // The same for the NFS-e tab: the lot and the resolve of the selected service notes.
    void enviarNFSeSelecionadas();
    void resolverNFSeSelecionadas();
    edoc::nfse::TEnvioNFSe& EnvioNFSe() { return envioNFSe_; }
    // The outside services the integrations reach (boletos, logistics, web hook).
    edoc::integracoes::ServicosIntegracao servicosIntegracao;
    // The web hook told about the load list's reclassification ("D": invoicing undone).
    void NotificarReclassificacaoWebhook(std::int64_t sequencialRomaneio, const std::string& operacao);
    // Asks the server to switch the NF-e mode to the one the list shows; a failure puts
    // the list back on the server's mode.
    void alterarModoEmissao();
    // The alert bar of the company's EPEC notes not yet authorised, in the normal mode with
    // the EPEC control on.
    void TrataIndicadoresContingencia(const TFormaEmissao& forma);
    // The EPEC list, only in the normal mode; its transmission is this window's resolve
    // over the notes it puts in key list 1.
    void btnContingenciaClick(ui::Component* Sender);
    // The company of a note.
    static std::int64_t empresaDaNotaFiscal(std::int64_t id_nota);

    // ---- printing (U_eDocImpressao.h), viewing, cancelling, voiding, export, e-mail, remarks ----
    TeDocImpressao& Impressao() { return *impressao; }
    // Print, View and Cancel of the tab shown: the NF-e view takes NF-e and NFS-e, the CT-e
    // and MDF-e views go to their controllers.
    void imprimeFacade();
    void previewFacade();
    void cancelarFacade();
    void inutilizarFacade();
    void exportarXmlFacade();
    void reenviarEmailFacade();
    // The NF-e cancellation: the selection's checks (a note whose order has a return
    // occurrence is told and left out of the run), then the dialog and the run.
    void verificaSelecaoCancelamento(db::DataSet& selecao);
    // `imprime` is the print cancellation's reprint flag: 1 from "Formulário".
    void gerenciaCancelamento(db::DataSet& selecao, int imprime = 0);
    // Companies without NF-e: the selected printed notes cancelled, 0 "Integral", 1
    // "Formulário"; and the print panel's buttons switched.
    void cancelarImpressao(int pImprime);
    void habilitaControlesImpressao(bool habilitar, bool habilitarCasoException);
    // A printed note of a company without NF-e cancelled in the database, in one transaction.
    static void cancelarNotaImpressa(std::int64_t id_nota);
    // The SQL text of the trade bills "Documentos" chose, for a trade-bill layout to read.
    std::string sql_impressao_duplicata;
    void observacoes();
    void verificaSelecaoObservacoes(db::DataSet& selecao);
    // The notes of the selection left out of the cancellation run (return occurrence).
    const std::vector<std::int64_t>& NotasComDevolucao() const { return notasComDevolucao_; }

    // ---- the selection and its checks ----
    db::Query* selecionarNFe();
    void selecionarNotasRomaneio();
    void selecionarNotasOrdemCompra();
    ui::DBGrid* gridAtiva(ui::DBGrid* padrao = nullptr);
    // After an operation: the list of the tab shown read again with the processed
    // documents ticked.
    void remarcarSelecionados(db::DataSet& processados);
    // "E" send (at most 50 notes in typing), "R" resolve (notes in processing); false
    // after showing why not.
    bool validarSelecaoEnvio(const std::string& operacao);
    void verificaSelecaoExportaXml(db::DataSet& selecao);
    void verificaSelecaoReenviarEmail(db::DataSet& selecao);
    // The XML of every document of the selection, from its first row, into `pasta`, by
    // the family of the tab shown; the first failure ends the loop.
    void gerenciaExportacao(db::DataSet& selecao, const std::string& pasta);
    // The e-mail of every note of the selection again, from its first row; a note that
    // fails is logged in red and the next follows.
    void gerenciaReenvioemails(db::DataSet& selecao);
    // The XML of one CT-e or MDF-e into `pasta` (folder + "/" + key + ".xml").
    void buscarEmailsDestinatario(std::int64_t id_nota, std::string& destinatarios, std::string& numero,
                                  std::string& transportadoras);
    void adicionarEmailNFe(TNFe& nfe);
    void adicionarEmailNFSe(TNFe& nfe);
    void habilitaBotoesNFe(bool habilitar, bool manterLaterais);
    std::string buscarXmlCancelamentoDestinatario(const std::string& chave);
    int tipoDocumentoNota(std::int64_t id_nota);
    // The note's fiscal model code, "55" when it names none.
    std::string modeloDocumentoNota(std::int64_t id_nota);
    // The model code of a point-of-sale coupon, read on the point of sale's connection;
    // empty when there is no such coupon.
    static std::string modeloDocumentoCupom(db::Database& pdv, std::int64_t id_cupom);
    // The note's order has a return bulletin.
    bool VerificaBO(std::int64_t id_nfe);
    bool RomaneioComItemRastreavel(std::int64_t sequencialRomaneio);
    int V_QtdeReentradaSelecionado = 0;

    // ---- small services ----
    // Any receivable title of the CT-e already (partly) received.
    bool CTeComRecebimento(std::int64_t id_cte);
    // The e-mail of every NFS-e of the selection again, the action buttons off meanwhile.
    void gerenciaEnvioemailsNFSe(db::DataSet& notas);
    // "Reenvia Email" of the NFS-e tab: only authorised or cancelled notes, after a question.
    void gerenciaReenvioemailsNFSe(db::DataSet& notas);
    void verificaSelecaoReenviarEmailNFSe(db::DataSet& notas);
    // One NFS-e's e-mail to each billing address of its recipient; errors are logged in red.
    void EnviarEmailNFSe(std::int64_t id_nota_fiscal, const std::string& nome_dest, const std::string& numero_documento,
                         std::int64_t id_entidade);
    // The server's handle of an NFS-e of the connected company; raises when it has none.
    std::string HandleNFSe(std::int64_t id_nota_fiscal);
    std::string ImpressoraEdocEscolhida();
    bool AbaMDFeVisivel();
    bool AbaNFSeVisivel();
    bool TitulosEmAberto();
    bool EmpresaModeloMDFe(std::int64_t id_mdfe, std::int64_t& empresa, std::string& modelo);
    // The billing-date control of every normal-emission note of the load-list view.
    void VerificarDatasFaturamentoRomaneio();
    // Whether a note leaving on `dataSaida` may be processed under the billing date chosen
    // on the main screen: returns when it may, else shows why and aborts silently.
    static void ControleDataFaturamento(const std::string& dataFaturamento, const std::string& dataSaida,
                                        std::int64_t codigoEmpresa);
    // Gives back the ICMS-ST units an outgoing note took, when its invoicing is undone.
    void DevolverUnidadesIcmsStRetido(const std::string& sequencialNotaSaida);
    int ExcluirControleIcmsStRetido(std::int64_t sequencialNotaSaida);
    std::string retornaModoCTe();
    void HabilitarControleContingenciaEPEC(bool habilitar);
    bool PermiteContingenciaFSDA(std::int64_t empresa);
    static void ValidarSeriePessoaFisica(int serie, bool pessoaFisica);
    void AtualizarNumeracaoNota(db::DataSet& notas);
    bool possuiGuiaRecolhimento(std::int64_t ordemCompra, std::int64_t empresa);
    // Tells the server whether the DANFE of the notes in key list 1 prints the taxable unit.
    void DefinirImpressaoUnidadeTributada();
    // From when a technical note applies (0 when it is not known).
    core::TDateTime DataVigenciaNotaTecnica(const std::string& codigo, const std::string& modelo,
                                            const std::string& ambiente, double versao, std::int64_t empresa);
    // The same on another connection (the point of sale's, for the NFC-e family).
    static core::TDateTime DataVigenciaNotaTecnicaFD(db::Database& conexao, const std::string& codigo,
                                                     const std::string& modelo, const std::string& ambiente,
                                                     double versao, std::int64_t empresa);
    core::TDateTime DataVigenciaNotaTecnicaMDFe(const std::string& codigo, double versao, std::int64_t id_mdfe);
    bool NotaTecnicaVigenteMDFe(const std::string& codigo, double versao, std::int64_t id_mdfe);
    bool NotaTecnica2021001VigenteMDFe(std::int64_t id_mdfe);
    bool FechamentoAbateApurado(std::int64_t ordemCompra);
    int GeraDocumentoSemValidadeFiscal(std::int64_t id_nota_fiscal);

private:
    std::vector<std::int64_t> notasComDevolucao_;
    void btnImprimeClick(ui::Component* Sender);
    void btnCancelaIntegralClick(ui::Component* Sender);
    void btnCancelaFormularioClick(ui::Component* Sender);
    void btnPreviewClick(ui::Component* Sender);
    void btnReenviaClick(ui::Component* Sender);
    void btnExportaClick(ui::Component* Sender);
    void btnObservacoesRomaneioClick(ui::Component* Sender);
    void btnObservacoesCompraGadoClick(ui::Component* Sender);
    edoc::TManagerEdoc manager_;
    edoc::nfe::TEnvioNFe envio_{manager_};
    edoc::nfse::TEnvioNFSe envioNFSe_{manager_};
    // The server's NFS-e database, opened the first time the key dialog needs it.
    std::unique_ptr<db::Database> edocNFSe_;
    db::Database* bancoEdocNFSe();
    void informarChaveNFSe(const std::string& numero);
    std::vector<edoc::nfse::NotaNFSe> notasNFSeSelecionadas();
    // The status panel as the NFS-e server leaves it: production, normal mode, no status.
    void resetarStatusNFSe();
    // What the document views' controllers get of this window.
    TContextoEDoc contexto();
    // The connection for the company of Q_Parametros naming the issuer's CNPJ, its error box.
    void conectaEmitente(const std::string& cnpjEmitente);
    std::unique_ptr<TeDocMDFe> mdfe;
    std::int64_t viagemMDFe_ = 0;  // the trip whose manifests the MDF-e tab was last looked for
    void Q_ViagemAfterScroll(db::DataSet* DataSet);
    std::unique_ptr<TeDocCTe> cte;
    std::unique_ptr<TeDocImpressao> impressao;
    // The tab the user switched to re-arranges the buttons and talks to its issuer's server.
    void PageControl1Change(ui::Component* Sender);
    // The mode list of the kind shown: the CT-e modes, or the NF-e design entries.
    void carregarModos(bool modosCTe);
    // The NF-e modes: "Normal", "FS-DA", the company's SVC, "EPEC"; the entry chosen keeps
    // its place and FS-DA is greyed where the company does not permit it.
    void carregarModosNFe();
    // Greys an entry of the mode list (once: its text gains " (Desabilitado)") when FS-DA
    // is not permitted.
    void desabilitarItemModo(int indice, bool desabilitar);
    std::vector<edoc::nfe::NotaSelecionada> notasSelecionadas();
    // The selection as the integrations read it, its situations read again.
    edoc::integracoes::Operacao operacaoIntegracoes();
    bool FSemControle = false;
    std::int64_t v_id_viagem_romaneio = 0;
    std::int64_t v_sequencial_romaneio_viagem = 0;
    std::int64_t v_sequencial_romaneio_selecionado = 0;
    bool utilizaSistemaMonitoramento = false;
    bool utilizaIntegracaoSafeTrace = false;
    bool V_ValidaSigSifApuracaoFechamentoAbate = false;
    bool V_ExistGuiaRecolhimento = false;
    bool vPermiteContigenciaFSDA = true;
    bool contingenciaCTe_ = false;
    int qtdDiasNotificacao_ = 50;
    // The user's printer preference row (none until one is read or written).
    std::optional<std::int64_t> idEntidadeUsuario_;
    std::optional<std::int64_t> idPreferencia_;
    std::string impressoraPreferida_;

    void abreParametros(std::int64_t empresa);
    void conectaManager();
    void regraUtilizaNFe(int alturaComNFe);
    void mostraSomente(ui::TabSheet* aba);
    void carregarMotivosContingencia();
    std::int64_t empresaDaAba();
    bool guardaSemControle(const std::string& evento);

    void carregaPreferenciaImpressora();
    void gravaPreferenciaImpressora();
    void preencheImpressoras();

    void marcaTodos(int valor);

    void FormShow(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void Q_NFeAfterOpen(db::DataSet* DataSet);
    void Q_ViagemAfterOpen(db::DataSet* DataSet);
    void btnEnviaClick(ui::Component* Sender);
    void btnResolveClick(ui::Component* Sender);
    void btnCancelaClick(ui::Component* Sender);
    void btnDesfazerClick(ui::Component* Sender);
    void btnMonitoramentoClick(ui::Component* Sender);
    void btnInutilizaClick(ui::Component* Sender);
    void btnAtualizaStatusClick(ui::Component* Sender);
    void btnExportaRomaneioExcelClick(ui::Component* Sender);
    void b_SelecionarTodosClick(ui::Component* Sender);
    void b_DesmarcarTodosClick(ui::Component* Sender);
    void b_InverterSelecaoClick(ui::Component* Sender);
    void CheckUtilizaImpressaoEdocClick(ui::Component* Sender);
    void ComboBoxImpressorasCloseUp(ui::Component* Sender);
    void TimerAtualizaStatusTimer(ui::Component* Sender);
    void TimerStandByTimer(ui::Component* Sender);
    void comboModoCloseUp(ui::Component* Sender);
    void DBText4Click(ui::Component* Sender);
    void CopiarChaveAcesso1Click(ui::Component* Sender);
};

extern TF_eDoc* F_eDoc;
