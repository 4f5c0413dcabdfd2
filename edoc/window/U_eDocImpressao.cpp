/*
 * Runs the printing side of the document manager: it reads the ticked notes or CT-e, checks them,
 * and hands them to the server, a report, a layout or a dialog. The window supplies the selection
 * through callbacks, and the chosen ids travel to the reports in numbered key lists shared by the
 * program, so a list must be cleared and filled before the report that reads it opens. Handlers
 * lock the buttons through small guard objects whose destructors unlock them on return or
 * exception. Aborts pass through to the caller, while Print and View differ on other errors: View
 * writes them to the log, Print lets them out.
 */
#include "edoc/window/U_eDocImpressao.h"

#include <memory>

#include "edoc/cte/EnvioCTe.h"
#include "edoc/integrations/Boletos.h"
#include "edoc/print/ConferenciaDanfe.h"
#include "edoc/print/DocumentosNotas.h"
#include "edoc/print/U_eDocDocumentos.sql.h"
#include "edoc/reports/AbastecimentoViagem.h"
#include "edoc/reports/CartaFrete.h"
#include "edoc/reports/ImpressaoLayout.h"
#include "edoc/reports/U_ImprimeDocumento.h"
#include "edoc/reports/U_eDocImpressaoDocumentos.h"
#include "edoc/reports/U_eDoc_Impressao_Comprovantes.h"
#include "edoc/window/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "edoc/window/U_eDoc.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"
#include "shell/dialogs/U_Preview.h"

namespace {

void AvisoImpressao(const std::string& texto) { ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK}); }

// Shown when the selection has no rows at all, which is told apart from a selection with refused
// notes.
constexpr const char* kSelecioneNotaImpressao = "Atenção! Selecione uma nota para prosseguir! ";

// The action buttons off for the run, on again whatever happens.
struct BotoesImpressao {
    // Held by reference, so the context must outlive the guard; callers pass the controller's own
    // member.
    const TContextoEDoc& c;
    explicit BotoesImpressao(const TContextoEDoc& contexto) : c(contexto) { c.habilitaBotoes(false); }
    ~BotoesImpressao() { c.habilitaBotoes(true); }
};

// The separator goes in front of a part once the text has content: "10" and "12" with "," give
// "10,12". Empty parts at the start leave no separator behind.
std::string JuntaImpressao(const std::vector<std::string>& partes, const std::string& sep) {
    std::string r;
    for (const std::string& p : partes) r += (r.empty() ? "" : sep) + p;
    return r;
}

}  // namespace

// t_ is bound to the window inside c_, so c_ has to stay declared before t_ in the class, because
// members are initialised in declaration order. The window pointer must not be null.
TeDocImpressao::TeDocImpressao(TContextoEDoc contexto, TContextoImpressao impressao)
    : c_(std::move(contexto)), t_(*c_.tela), i_(std::move(impressao)) {}

// ---------------------------------------------------------------- print and view

std::vector<edoc::impressao::Documento> TeDocImpressao::documentos() {
    // Copies the rows of Q_NFeSelecionada in query order and leaves its cursor at the end. Callers
    // rely on that order, since they take the last entry as the note that decides the conference
    // banner.
    std::vector<edoc::impressao::Documento> r;
    for (t_.Q_NFeSelecionada->First(); !t_.Q_NFeSelecionada->Eof(); t_.Q_NFeSelecionada->Next()) {
        edoc::impressao::Documento d;
        d.id = t_.Q_NFeSelecionada->FieldByName("ID_NOTA_FISCAL")->AsInteger();
        d.numero = t_.Q_NFeSelecionada->FieldByName("NUMERO_DOCUMENTO")->AsString();
        d.serie = t_.Q_NFeSelecionada->FieldByName("SERIE")->AsString();
        // Trimmed so that padded column values still compare equal to one-letter codes such as
        // "C".
        d.situacao = core::Trim(t_.Q_NFeSelecionada->FieldByName("SITUACAO")->AsString());
        d.chave = core::Trim(t_.Q_NFeSelecionada->FieldByName("CHAVE_ACESSO")->AsString());
        d.formaEmissao = int(t_.Q_NFeSelecionada->FieldByName("FORMA_EMISSAO")->AsInteger());
        d.tarjaCancelada = int(t_.Q_NFeSelecionada->FieldByName("NFE_TARJA_CANCELADA")->AsInteger());
        r.push_back(d);
    }
    return r;
}

// Opens a report of its own, so callers need not pass one. Nothing is shown when there is nothing
// to open, and the banner is set before output because both the printer and the preview take the
// report as it then stands.
void TeDocImpressao::mostraConferencia(bool cancelado, bool naImpressora) {
    edoc::impressao::TConferenciaDanfe c;
    if (!c.Abre()) return;
    BotoesImpressao botoes(c_);
    if (cancelado) c.MarcaCancelado();
    else c.MarcaConferencia();
    if (naImpressora) c.Relatorio().Print();
    else MostraPreview(&c.Relatorio());
}

// Print for the NF-e view. The order matters: the selection is made first, an empty one ends with
// a warning, then the server is told the taxable unit, and only then is the run started and its
// result summed up in one message.
void TeDocImpressao::imprime() {
    BotoesImpressao botoes(c_);
    i_.selecionarNFe();
    if (t_.Q_NFeSelecionada->IsEmpty()) {
        AvisoImpressao(edoc::impressao::kNenhumSelecionado);
        return;
    }
    i_.defineUnidadeTributada();
    // The PDF option is read from the first row and applied to the whole run. It is read before
    // documentos(), which leaves the cursor past the last row.
    t_.Q_NFeSelecionada->First();
    const int imprimePdf = int(t_.Q_NFeSelecionada->FieldByName("IMPRIME_DOCUMENTO_PDF")->AsInteger());
    edoc::impressao::TImpressaoNFe impressao(*c_.manager);
    impressao.log = c_.log;
    // Lets the window repaint and answer during a long run; the action buttons are off meanwhile.
    impressao.processaMensagens = [] { ui::Application->ProcessMessages(); };
    impressao.nfse = t_.TabSheetNFSe->TabVisible();
    impressao.impressora = CodificaURL(c_.impressora());
    // Kept after the run because its last entry decides the local report below: situations A, C
    // with the stamp set on the C print it, while C, A do not.
    auto notas = documentos();
    edoc::impressao::Resultado r = impressao.imprimir(notas, imprimePdf);
    const edoc::impressao::Fechamento f = edoc::impressao::MensagemFechamento(r.impresso, r.naoImpressos);
    ui::MessageDlg(f.texto, f.aviso ? ui::mtWarning : ui::mtInformation, {ui::mbOK});
    // A cancelled note with the stamp is printed locally as the marked conference report.
    if (!notas.empty() && notas.back().situacao == "C" && notas.back().tarjaCancelada == 1)
        mostraConferencia(true, true);
}

// View works in two stages: the documents are fetched and shown through the server, then the
// conference report is opened. An error in the first stage is logged and does not prevent the
// second.
void TeDocImpressao::preview() {
    try {
        std::vector<edoc::impressao::Documento> notas;
        {
            // This guard lives only in the inner block, so the buttons come back before the
            // conference stage, which takes its own lock.
            BotoesImpressao botoes(c_);
            // Key list 5 feeds the conference report, so ids left by an earlier run are removed
            // before anything else.
            LimpaClausulaIn(5);
            i_.selecionarNFe();
            if (t_.Q_NFeSelecionada->IsEmpty()) {
                AvisoImpressao(edoc::impressao::kNenhumSelecionado);
            } else {
                const bool nfse = t_.TabSheetNFSe->TabVisible();
                if (!nfse) i_.defineUnidadeTributada();
                edoc::impressao::TImpressaoNFe impressao(*c_.manager);
                impressao.log = c_.log;
                impressao.processaMensagens = [] { ui::Application->ProcessMessages(); };
                impressao.nfse = nfse;
                // Filled before the download starts, so that the conference stage still knows the
                // notes if visualizar throws.
                notas = documentos();
                try {
                    impressao.visualizar(notas);
                } catch (const core::EAbort&) {
                    // An abort ends both stages and is not logged; this clause stands first so the
                    // general one below does not take it.
                    throw;
                } catch (const std::exception& e) {
                    // The download part ends; the conference part still shows what it can.
                    c_.log(e.what(), ui::clRed);
                }
            }
        }
        // Empty after the warning about an empty selection, so there is no conference to open.
        if (notas.empty()) return;
        if (t_.TabSheetNFSe->TabVisible()) {
            // The service notes' conference: the situation is the conference's own last
            // note's, and the report keeps the banner it was made with.
            edoc::impressao::TConferenciaDanfe c(true);
            if (!c.Abre()) return;
            // The check below needs the last note of the conference, so the cursor is moved there
            // first.
            c.Notas().Last();
            // The situation comes from the conference, the stamp option from the selection. "C"
            // with option 0 throws, and the outer handler logs the text; "C" with option 1 goes on
            // to the preview.
            if (core::Trim(c.Notas().FieldByName("SITUACAO")->AsString()) == "C" && notas.back().tarjaCancelada == 0)
                throw core::Exception(edoc::impressao::kSomenteNaoCancelada);
            BotoesImpressao botoes(c_);
            MostraPreview(&c.Relatorio());
            return;
        }
        // Opened here only to find out whether there is anything to show; mostraConferencia opens
        // its own report afterwards. An empty conference therefore ends quietly, before the
        // cancelled check can throw.
        edoc::impressao::TConferenciaDanfe c;
        if (!c.Abre()) return;
        const bool cancelada = notas.back().situacao == "C";
        // C with option 0 is refused, C with option 1 is shown with the cancelled banner, and
        // other situations get the conference banner.
        if (cancelada && notas.back().tarjaCancelada == 0) throw core::Exception(edoc::impressao::kSomenteNaoCancelada);
        mostraConferencia(cancelada, false);
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        c_.log(e.what(), ui::clRed);
    }
}

// Refused numbers are collected over the whole selection, so the clerk sees them in one message.
// The cursor ends past the last row, and callers must reposition it before reading fields.
void TeDocImpressao::verificaSelecaoAutorizada(db::DataSet& selecao) {
    std::vector<std::string> lista;
    int linhas = 0;
    for (selecao.First(); !selecao.Eof(); selecao.Next(), ++linhas) {
        const std::string s = core::Trim(selecao.FieldByName("SITUACAO")->AsString());
        if (s == "A") continue;
        // D and P pass only with an emission form other than 1: P with form 2 is accepted, P with
        // form 1 is refused. Other situations apart from A are refused whatever the form.
        const bool emContingencia = (s == "D" || s == "P") && selecao.FieldByName("FORMA_EMISSAO")->AsInteger() != 1;
        if (!emContingencia) lista.push_back(selecao.FieldByName("NUMERO_DOCUMENTO")->AsString());
    }
    if (!lista.empty())
        core::ShowAndAbort("Não é permitido a impressão dos Documentos da(s) nota(s) " + JuntaImpressao(lista, ",") +
                           " pois somente é permitido a impressão de Documentos de notas fiscais Autorizadas ou "
                           "Emitidas em Contingência! ");
    // Zero rows also leave the list of refused notes empty, so the row count is what catches an
    // empty selection.
    if (linhas == 0) core::ShowAndAbort(kSelecioneNotaImpressao);
}

// The load-list tab is looked at first, then the NF-e tab. With no source the answer is "SM" and
// the caller's titulos stays as it was.
std::string TeDocImpressao::tipoRemessaDocumentos(std::vector<std::int64_t>* titulos) {
    // The titles of the load lists of the grid, else of the note the NF-e grid stands on.
    std::vector<edoc::integracoes::NotaSelecionada> notas;
    std::vector<std::int64_t> romaneios;
    if (t_.TabSheetRomaneio->TabVisible()) {
        romaneios = i_.romaneios();
    } else if (t_.TabSheetNFe->TabVisible() && t_.Q_NFe->Active() && !t_.Q_NFe->IsEmpty()) {
        edoc::integracoes::NotaSelecionada n;
        n.idNotaFiscal = t_.Q_NFe->FieldByName("ID_NOTA_FISCAL")->AsInteger();
        notas.push_back(n);
    }
    if (romaneios.empty() && notas.empty()) return "SM";
    db::Database& banco = *t_.Q_NFeSelecionada->Database();
    std::vector<std::int64_t> v = edoc::integracoes::TitulosParaRegistrar(banco, notas, romaneios);
    const std::string tipo = edoc::integracoes::TipoRemessaConta(banco, v);
    // Moved out last, because the account type above is still worked out from the same titles. A
    // null pointer means the caller wants the type alone.
    if (titulos) *titulos = std::move(v);
    return tipo;
}

// The remittance type picks the road: PM and PA send the titles to the boleto service and stop, SM
// goes on to the printed documents, and another type does nothing.
void TeDocImpressao::btnDocumentosClick(ui::Component*) {
    std::vector<std::int64_t> titulos;
    const std::string tipo = tipoRemessaDocumentos(&titulos);
    if (tipo == "PM" || tipo == "PA") {
        edoc::integracoes::IncluirBoletosPlugBoleto(*t_.Q_NFeSelecionada->Database(), titulos, *i_.servicos->boletos,
                                                    [this](const std::string& t, ui::TColor c) { c_.log(t, c); });
        return;
    }
    if (tipo != "SM") return;
    // A company of country 5860 prints from the print panel: that is what is locked there.
    const bool painelImpressao = [] {
        // A missing setting counts as another country, so the ordinary buttons are the ones
        // locked.
        Variant v = LeConfiguracao("CODIGO_PAIS_EMPRESA");
        return !v.IsNull() && int(v.AsFloat()) == 5860;
    }();
    // The choice is stored with the lock, so the destructor unlocks exactly what the constructor
    // locked, also on an early return or an abort.
    struct Trava {
        TeDocImpressao& v;
        bool painel;
        Trava(TeDocImpressao& i, bool p) : v(i), painel(p) {
            if (painel) v.t_.Pnl_Impressao->SetEnabled(false);
            else v.c_.habilitaBotoes(false);
        }
        ~Trava() {
            if (painel) v.t_.Pnl_Impressao->SetEnabled(true);
            else v.c_.habilitaBotoes(true);
        }
    } trava(*this, painelImpressao);
    if (t_.TabSheetCTe->TabVisible() || t_.TabSheetViagem->TabVisible() || i_.abaMDFe()) return documentosCTe();
    // Clears the three lists on each way out from here, including the early return for an unknown
    // layout and an abort by the check. It is declared after the CT-e branch, which does not use
    // these lists.
    struct Chaves {
        ~Chaves() {
            for (int k : {7, 8, 9}) LimpaClausulaIn(k);
        }
    } chaves;

    // Emptied first so that notes of an earlier run do not mix with the present selection.
    LimpaClausulaIn(7);
    db::Query* selecao = i_.selecionarNFe();
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        InsereClausulaIn(7, Variant(selecao->FieldByName("ID_NOTA_FISCAL")->AsInteger()));
    auto financeiros = NovaQuery(U_eDocDocumentos_sql::Q_Documentos_Financeiros);
    financeiros->Open();
    // Taken from the first financial row. It stays 0 when there are none, but then neither flag
    // below is set and the calls that need a company are not reached.
    std::int64_t empresa = 0;
    if (!financeiros->IsEmpty()) {
        empresa = financeiros->FieldByName("CODIGO_EMPRESA")->AsInteger();
        *i_.sqlDuplicata = edoc::impressao::SqlImpressaoDuplicata(*financeiros, RamoAtividadeEmpresa(empresa));
    }
    LimpaClausulaIn(8);
    LimpaClausulaIn(9);
    bool duplicatas = false, boletos = false;
    for (financeiros->First(); !financeiros->Eof(); financeiros->Next()) {
        // "S" sends the sequence to list 8, anything else to list 9. Rows S, N, S put two in list
        // 8 and one in list 9, and both flags become true.
        const bool duplicata = financeiros->FieldByName("DUPLICATA")->AsString() == "S";
        InsereClausulaIn(duplicata ? 8 : 9, Variant(financeiros->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger()));
        (duplicata ? duplicatas : boletos) = true;
    }
    if (duplicatas) {
        // Trimmed and upper-cased before comparing, so " padrao " counts as PADRAO. A missing or
        // blank setting skips the trade bills without a message and goes on to the boletos.
        Variant v = LeConfiguracao("IMPRIME_DUPLICATA");
        const std::string layout = core::UpperCase(core::Trim(v.IsNull() ? std::string() : v.AsString()));
        if (layout == "PADRAO") {
            i_.servicos->boletos->VisualizarDuplicatas(empresa);
        } else if (layout == "EX_EDOC_IMPRESSAO_DUPLICATA_FENDRIX" || layout == "EX_EDOC_IMPRESSAO_DUPLICATA_LOTAVIA" ||
                   layout == "EX_IMPRESSAO_DUPLICATA_FENDRIX") {
            // The module exports its trade-bill layouts for the invoiced-note window only:
            // none answers to these names, and the run goes on to the boletos.
            ui::MessageDlg("Não foi possível executar a impressão da(s) duplicata(s)!", ui::mtError, {ui::mbOK});
        } else if (!layout.empty()) {
            // An unknown layout ends the whole run: boletos, voucher and stubs are not reached.
            AvisoImpressao("Layout de Duplicata (" + layout +
                           ") não homologado para o eDoc! Verifique os parametros de configuração do sistema.");
            return;
        }
    }
    // The selection is read again and checked here, after the trade bills. The boletos, the
    // voucher and the stubs need this check passed.
    selecao = i_.selecionarNFe();
    verificaSelecaoAutorizada(*selecao);
    // Invoices without any title (paid in cash) have no boleto to show nor to tell about.
    const edoc::impressao::TitulosChave9 titulos9 = edoc::impressao::TitulosEmAbertoChave9();
    // With 3 titles and none open the clerk is told they are settled; with 3 titles and 2 open the
    // boletos are shown if the accounts are approved, and skipped without a message if not.
    if (boletos && titulos9.total > 0) {
        if (titulos9.abertos == 0)
            AvisoImpressao(
                "Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser feito direto no programa "
                "de Títulos a Receber.");
        else if (edoc::integracoes::BoletosContasHomologadas(*selecao->Database()))
            i_.servicos->boletos->GerenciarGeracaoBoleto(empresa, edoc::integracoes::OperacaoBoleto::Visualizar,
                                                               true, false);
    }
    // The check left the cursor past the end. Last puts it on the final note, the one the voucher
    // is opened for; a row exists, since the check aborts on an empty selection.
    selecao->Last();
    {
        edoc::impressao::TVoucher voucher;
        if (voucher.Abre(selecao->FieldByName("ID_NOTA_FISCAL")->AsInteger())) MostraPreview(&voucher.Relatorio());
    }
    // Cleared here already, so the lists are empty while the stub report opens; the guard's second
    // clearing changes nothing.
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

void TeDocImpressao::BtnCertificadosClick(ui::Component*) {
    db::Query* selecao = i_.selecionarNFe();
    verificaSelecaoAutorizada(*selecao);
    // One modal window per note: three ticked notes open three windows in turn, each after the
    // previous is closed.
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        // The window prints for this row's note, and its footers name this row's company.
        TContextoCertificado contexto;
        contexto.empresa = selecao->FieldByName("CODIGO_EMPRESA")->AsInteger();
        contexto.sequencialNota = selecao->FieldByName("SEQUENCIAL_NOTA")->AsInteger();
        contexto.numeroNota = selecao->FieldByName("NUMERO_DOCUMENTO")->AsInteger();
        contexto.cidade = selecao->FieldByName("CIDADE")->AsString();
        contexto.nomeEmpresa = selecao->FieldByName("NOME_EMPRESA")->AsString();
        std::unique_ptr<TF_Rel_Nota_Avulsa_Certificado_Inspecao> w(
            new TF_Rel_Nota_Avulsa_Certificado_Inspecao(ui::Application, std::move(contexto)));
        F_Rel_Nota_Avulsa_Certificado_Inspecao = w.get();
        // Declared after the window's owner, so it is destroyed first and the global pointer is
        // null before the window is deleted.
        struct Limpa {
            ~Limpa() { F_Rel_Nota_Avulsa_Certificado_Inspecao = nullptr; }
        } limpa;
        w->ShowModal();
    }
}

void TeDocImpressao::btnImprimeNotaClick(ui::Component*) {
    db::Query* selecao = i_.selecionarNFe();
    std::vector<TNotaImpressao> notas;
    // The rows are copied before printing, so the print run works from its own list and not from
    // the query's cursor.
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        notas.push_back({selecao->FieldByName("ID_NOTA_FISCAL")->AsInteger(),
                         selecao->FieldByName("NUMERO_DOCUMENTO")->AsInteger(),
                         core::Trim(selecao->FieldByName("SITUACAO")->AsString())});
    // The grid shows what was printed, with the selection ticked again, also after a failure.
    struct Remarca {
        const TContextoImpressao& i;
        db::Query& selecao;
        // Runs after the printing, whether it returned or threw. Errors are swallowed because an
        // exception leaving a destructor would end the program.
        ~Remarca() {
            try {
                i.remarcarSelecionados(selecao);
            } catch (...) {
            }
        }
    } remarca{i_, *selecao};
    ImprimeNotasPorLayout(c_.janela, notas, core::Trim(i_.impressoraPreferida()));
}

void TeDocImpressao::btnTermoCompromissoClick(ui::Component*) {
    // Active is tested first, so the field is not looked up on a closed query. A missing document
    // model aborts before the selection is touched.
    if (!t_.Q_ParametrosVendas->Active() || t_.Q_ParametrosVendas->FieldByName("ID_DOCUMENTO_TERMO_COMPROMISSO")->IsNull())
        core::ShowAndAbort(
            "É necessário parametrizar o documento referente ao Termo de Compromisso nos Parâmetros Comerciais aba "
            "Faturamento. Verifique!");
    const std::int64_t modelo = t_.Q_ParametrosVendas->FieldByName("ID_DOCUMENTO_TERMO_COMPROMISSO")->AsInteger();
    // Key list 1 is refilled from the load-list view, and it must be ready before the query below
    // opens.
    LimpaClausulaIn(1);
    i_.selecionarNotasRomaneio();
    auto q = NovaQuery(U_eDoc_sql::RomaneiosTermoCompromisso);
    q->Open();
    std::string romaneios;
    // Load lists are joined one per line: 15 and 16 become "15\r\n16", passed as a single
    // parameter value. With none found, no document is made.
    for (q->First(); !q->Eof(); q->Next())
        romaneios += (romaneios.empty() ? "" : "\r\n") + q->FieldByName("SEQUENCIAL_ROMANEIO")->AsString();
    if (romaneios.empty()) return;
    std::unique_ptr<TF_ImprimeDocumento> w(new TF_ImprimeDocumento(c_.janela));
    F_ImprimeDocumento = w.get();
    struct Libera {
        ~Libera() { F_ImprimeDocumento = nullptr; }
    } libera;
    w->ImprimeDocumentoSemTela({{"SEQUENCIAL_ROMANEIO", romaneios}}, modelo);
}

void TeDocImpressao::btnComprovanteClick(ui::Component*) {
    // Each row is turned into a plain record, with the fiscal-value answer asked per note and
    // reduced to yes or no, so the receipts no longer depend on the query.
    db::Query* selecao = i_.selecionarNFe();
    std::vector<TNotaComprovante> notas;
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        const std::int64_t id = selecao->FieldByName("ID_NOTA_FISCAL")->AsInteger();
        notas.push_back({id, selecao->FieldByName("NUMERO_DOCUMENTO")->AsString(),
                         core::Trim(selecao->FieldByName("SITUACAO")->AsString()),
                         int(selecao->FieldByName("FORMA_EMISSAO")->AsInteger()),
                         i_.semValidadeFiscal(id) != 0});
    }
    ImprimeComprovantes(c_.janela, notas);
}

// ---------------------------------------------------------------- CT-e documents

void TeDocImpressao::imprimeCartaFrete(bool imprimir) {
    BotoesImpressao botoes(c_);
    // Called for the key list it fills; the returned query is not needed, as the letters take just
    // the print or preview option.
    i_.selecionarCTe();
    TOpcoesCartaFrete opcoes;
    opcoes.imprimir = imprimir;
    ImprimeCartaFreteSelecao(opcoes);
}

void TeDocImpressao::previewAbastecimentoViagem(bool imprimir) {
    // Filled with the CT-e ids before the report opens. If reading the selection fails, the report
    // runs on whatever was inserted up to then.
    LimpaClausulaIn(5);
    try {
        db::Query* selecao = i_.selecionarCTe();
        for (selecao->First(); !selecao->Eof(); selecao->Next())
            InsereClausulaIn(5, Variant(selecao->FieldByName("ID_CTE")->AsInteger()));
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception&) {
        // An empty selection finds no fuel order, which the report says.
    }
    BotoesImpressao botoes(c_);
    ImprimeAbastecimentoViagem(imprimir);
}

void TeDocImpressao::documentosCTe() {
    LimpaClausulaIn(16);
    try {
        db::Query* selecao = i_.selecionarCTe();
        for (selecao->First(); !selecao->Eof(); selecao->Next())
            InsereClausulaIn(16, Variant(selecao->FieldByName("ID_CTE")->AsInteger()));
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception&) {
        // The dialog then offers nothing.
    }
    {
        // The callbacks capture this controller, which is sound because ShowModal returns only
        // after the dialog is closed and the dialog dies in this block.
        std::unique_ptr<TF_eDocImpressaoDocumentos> d(new TF_eDocImpressaoDocumentos(
            c_.janela, {[this](bool imprimir) { imprimeCartaFrete(imprimir); },
                   [this](bool imprimir) { previewAbastecimentoViagem(imprimir); }, nullptr}));
        F_eDocImpressaoDocumentos = d.get();
        struct Limpa {
            ~Limpa() { F_eDocImpressaoDocumentos = nullptr; }
        } limpa;
        d->ShowModal();
    }
    // Runs once the dialog is gone, whichever button closed it; an abort while selecting skips it.
    edoc::cte::geraNotaEntradaCartaFrete();
}

