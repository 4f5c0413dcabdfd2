/*
 * Prints, previews or e-mails the boleto of one title. The opener sets the title before showing
 * the form, because the queries bind it. A preview or print click first checks the input, then the
 * account's remittance type picks the path: the generation window, or direct registration through
 * the client built by the context. NovoBoletoGerado is the state shared by the buttons: once the
 * generation window has made a boleto, previewing, printing and e-mailing reuse it. Registration
 * never sets that flag.
 */
#include "receivables/titles/U_Titulo_Receber_Novo_Detalhe_Boleto.h"

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/core/Utf8.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "receivables/U_eDocImpressaoBoleto.h"
#include "receivables/plugboleto/PlugBoleto.sql.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Detalhe_Boleto.sql.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"

TF_Titulo_Receber_Novo_Detalhe_Boleto* F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr;

namespace {

void Aviso(const std::string& texto) { ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK}); }
void Informa(const std::string& texto) { ui::MessageDlg(texto, ui::mtInformation, {ui::mbOK}); }
void Erro(const std::string& texto) { ui::MessageDlg(texto, ui::mtError, {ui::mbOK}); }

// Today comes from the server clock with the time dropped, so date comparisons here work on whole
// days and do not depend on the workstation's clock.
core::TDateTime Hoje() { return core::DateOf(DataHoraServidor()); }

}  // namespace

TF_Titulo_Receber_Novo_Detalhe_Boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto(ui::Component* AOwner,
                                                                             TContextoBoletoTitulo contexto)
    : TF_Print_Form5(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
    // A client factory given by the opener is kept. The default one runs when a registration
    // starts, not here, so the configuration is read anew for each registration.
    if (!contexto_.cliente)
        contexto_.cliente = [] {
            auto q = NovaQuery();
            return plugboleto::ClientePlugBoleto(*q->Database(), plugboleto::LeConfiguracao());
        };
    // The generation window lives and dies with the dialog.
    geracao_ = new TF_eDocImpressaoBoleto(this);
}

TF_Titulo_Receber_Novo_Detalhe_Boleto::~TF_Titulo_Receber_Novo_Detalhe_Boleto() = default;

void TF_Titulo_Receber_Novo_Detalhe_Boleto::setSequencialTitulo(std::int64_t vSequencialTitulo) {
    SequencialTitulo = vSequencialTitulo;
    // Clearing first keeps a title set earlier from staying in list 10 beside the new one.
    LimpaClausulaIn(10);
    InsereClausulaIn(10, Variant(static_cast<std::int64_t>(vSequencialTitulo)));
}

// With true the value choice is fixed at index 0 and disabled; with false it returns to index 0
// but can be changed, and the date base starts at today.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::habilitaOpcaoValorDocumento(bool habilitar) {
    if (habilitar) {
        edtDataBase->SetDate(0);
        edtDataBase->SetColor(ui::clBtnFace);
        edtDataBase->SetTabStop(false);
    } else {
        edtDataBase->SetDate(Hoje());
        edtDataBase->SetColor(ui::clWindow);
        edtDataBase->SetTabStop(true);
    }
    rdgValorDocumento->SetItemIndex(0);
    rdgValorDocumento->SetEnabled(!habilitar);
}

// Each show resets the date, the justification and the value choice, but not NovoBoletoGerado.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormShow(ui::Component*) {
    edtDataBase->SetDate(Hoje());
    mmJustificativa->SetText("");
    rdgValorDocumento->SetItemIndex(0);
    auto q = NovaQuery(U_Titulo_Receber_Novo_Detalhe_Boleto_sql::qryParametrosFinanceiro);
    q->ParamByName("SEQUENCIAL_TITULO_RECEBER")->SetAsInteger(SequencialTitulo);
    q->Open();
    // E-mail is offered only when the first column is exactly 1; no row or a null hides the
    // button.
    const bool email = !q->IsEmpty() && !q->Fields(0)->IsNull() && q->Fields(0)->AsInteger() == 1;
    B_Envia->SetVisible(email);
    B_Envia->SetEnabled(email);
}

core::TDateTime TF_Titulo_Receber_Novo_Detalhe_Boleto::VencimentoOriginal() {
    auto q = NovaQuery(U_Titulo_Receber_Novo_Detalhe_Boleto_sql::VencimentoOriginal);
    q->ParamByName("SEQ")->SetAsInteger(SequencialTitulo);
    q->Open();
    // A title without a row gives date 0, which callers then treat as already overdue.
    return q->IsEmpty() ? 0 : core::DateOf(q->Fields(0)->AsDateTime());
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::rdgValorDocumentoClick(ui::Component*) {
    // Only option 2 moves the date base: to the due date when that is today or later, otherwise to
    // today. The other options leave the typed date alone.
    if (rdgValorDocumento->ItemIndex() != 2) return;
    const core::TDateTime vencimento = VencimentoOriginal();
    if (vencimento < Hoje())
        edtDataBase->SetDate(DataHoraServidor());
    else
        edtDataBase->SetDate(vencimento);
}

bool TF_Titulo_Receber_Novo_Detalhe_Boleto::EntradaValida(bool sempre, const std::string& textoJustificativa) {
    if (!sempre && dataBaseSomenteLeitura_) return true;
    if (!(edtDataBase->Date() > 0)) {
        Aviso("ATENÇÃO: É necessário informar a Data Base. Por favor verifique.");
        return false;
    }
    // Counts characters, not bytes: "ação" is 4 although it takes 6 bytes in UTF-8. The text is
    // not trimmed, so spaces count too; 9 is refused and 10 passes.
    if (core::CodePointCount(mmJustificativa->Text()) < 10) {
        Aviso(textoJustificativa);
        return false;
    }
    return true;
}

// The earliest date accepted is the later of the due date and today. With today 10 March, a title
// due 20 March refuses 19 March and accepts 20 March; one due 1 March refuses 9 March and accepts
// 10 March.
bool TF_Titulo_Receber_Novo_Detalhe_Boleto::ValidaDataBase() {
    const core::TDateTime hoje = Hoje();
    const core::TDateTime vencimento = VencimentoOriginal();
    const core::TDateTime base = core::DateOf(edtDataBase->Date());
    if (vencimento >= hoje) {
        if (base < vencimento) {
            Informa("A Data Base não pode ser menor que a data de vencimento!");
            return false;
        }
    } else if (base < hoje) {
        Informa("A Data Base não pode ser menor que a data corrente!");
        return false;
    }
    return true;
}

std::string TF_Titulo_Receber_Novo_Detalhe_Boleto::TipoRemessaTitulo(std::int64_t titulo) {
    auto q = NovaQuery(U_Titulo_Receber_Novo_Detalhe_Boleto_sql::TipoRemessaTitulo);
    q->ParamByName("SEQ")->SetAsInteger(titulo);
    q->Open();
    // Trimmed so that padding in the column cannot defeat the comparison with "PM" and "PA". An
    // empty result sends the title to the generation window.
    return q->IsEmpty() ? std::string() : core::Trim(q->Fields(0)->AsString());
}

// A failed numbering is undone without a word: the title is registered with the number it had.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::GeraNossoNumeroTitulo(std::int64_t titulo) {
    try {
        TF_eDocImpressaoBoleto::NumeraTitulo(titulo);
    } catch (const core::EAbort&) {
        // Passed on so that an abort stops the whole registration and ends quietly in
        // VisualizaImprime, instead of being swallowed by the handler below.
        throw;
    } catch (const std::exception&) {
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::RegistraBoleto(bool visualiza) {
    auto titulos = NovaQuery(PlugBoleto_sql::ParametrosPlugBoleto);
    // Closes and runs the query again with the date and value option on screen; it is used once
    // before and, if needed, once after numbering.
    auto abre = [&] {
        titulos->Close();
        titulos->ParamByName("DATA_BASE")->SetAsDateTime(core::DateOf(edtDataBase->Date()));
        titulos->ParamByName("OPCAO_VALOR")->SetAsInteger(rdgValorDocumento->ItemIndex());
        titulos->Open();
    };
    abre();
    const std::string nn = titulos->IsEmpty() ? std::string() : core::Trim(titulos->FieldByName("NUMERO_TITULO_BANCO")->AsString());
    // A lone "." counts as no number. The first row decides whether numbering is needed.
    if (nn.empty() || nn == ".") {
        std::vector<std::int64_t> chaves;
        // The keys are collected before any numbering, so no title is changed while the result is
        // still being walked.
        for (titulos->First(); !titulos->Eof(); titulos->Next())
            chaves.push_back(titulos->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsInteger());
        for (std::int64_t c : chaves) GeraNossoNumeroTitulo(c);
        // Read again so that the rows sent to the client carry the numbers just given.
        abre();
    }
    auto obs = NovaQuery(PlugBoleto_sql::ObsBanco);
    plugboleto::ClientePlugBoleto cliente = contexto_.cliente();
    // The order matters: the titles are included first, the request query is opened only
    // afterwards, and its rows are consulted and saved before they are opened or printed.
    cliente.IncluirBoletos(*titulos, obs.get(), {});
    auto solicita = NovaQuery(PlugBoleto_sql::SolicitaPlugBoleto);
    solicita->Open();
    cliente.ConsultarSalvarBoletos(*solicita, "FINANCEIRO", "TITULOS_RECEBER", mmJustificativa->Text());
    cliente.ImprimirBoletosLote(*solicita, visualiza ? "Open" : "Print", {}, "");
    // Reached only if no step above threw; the opener may leave this callback empty.
    if (contexto_.reabreBoletos) contexto_.reabreBoletos();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::VisualizaImprime(bool visualiza) {
    if (!EntradaValida(false, "ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. Por favor verifique."))
        return;
    geracao_->Imprimir = visualiza ? 0 : 1;
    try {
        // The date rule applies only to option 2. It runs inside the try, so a database error
        // during the check is shown as a message too.
        if (rdgValorDocumento->ItemIndex() == 2 && !ValidaDataBase()) return;
        const std::string tipo = TipoRemessaTitulo(SequencialTitulo);
        if (tipo != "PM" && tipo != "PA") {
            // A false result from GerarBoleto leaves the flag false, so the next click generates
            // again; after a true one, clicks only show or print the stored boleto.
            if (NovoBoletoGerado)
                geracao_->ImprimeBoletoGerado(visualiza, SequencialTitulo);
            else
                NovoBoletoGerado = geracao_->GerarBoleto("M", visualiza ? "V" : "I", rdgValorDocumento->ItemIndex(),
                                                         core::DateOf(edtDataBase->Date()), mmJustificativa->Text(), true,
                                                         true, false);
        } else {
            RegistraBoleto(visualiza);
        }
        // Once either path returns without an exception, the value choice stays locked; a refused
        // date or an exception leaves it open.
        rdgValorDocumento->SetEnabled(false);
    } catch (const core::EAbort&) {
        // the message that stopped it was already shown
    } catch (const std::exception& e) {
        Erro(e.what());
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_VisualizaClick(ui::Component*) { VisualizaImprime(true); }
void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_ImprimeClick(ui::Component*) { VisualizaImprime(false); }

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_EnviaClick(ui::Component*) {
    if (!B_Envia->Enabled()) return;
    // With a boleto already made, only the notification is created and the input is not checked
    // again. A failed notification keeps the flag, so another click retries just that step.
    if (NovoBoletoGerado) {
        if (geracao_->GerarNotificacaoEnvioBoleto(SequencialTitulo, true))
            Informa("Notificação de Envio de E-mail gerado com sucesso!");
        else
            Erro("Não foi possível gerar a notificação. Verifique se o email do destinatário para o tipo Financeiro está preenchido!");
        return;
    }
    if (!EntradaValida(true, "ATENÇÃO: Ajustificativa deverá conter ao menos dez (10) caracteres. Por favor verifique."))
        return;
    NovoBoletoGerado = geracao_->GerarBoleto("M", "N", rdgValorDocumento->ItemIndex(), core::DateOf(edtDataBase->Date()),
                                             mmJustificativa->Text(), true, true, false);
    // Without a boleto there is nothing to notify about, so no notification is attempted.
    if (!NovoBoletoGerado) return;
    if (geracao_->GerarNotificacaoEnvioBoleto(SequencialTitulo, true))
        Informa("Notificação de Envio de E-mail gerado com sucesso!");
    else
        Erro("Falha ao gerar Notificação de Envio de E-mail.");
}
