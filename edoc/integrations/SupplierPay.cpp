/*
 * Runs the Supplier Pay database routines for the notes that concern the platform, and posts
 * reclassifications to the webhook. NotasSupplierPay narrows the ids to the notes its query finds,
 * and Pacote runs one routine for one note. How a failure is treated depends on the moment: it
 * raises before the send and on a cancellation, but is only logged for invoicing and boletos after
 * the send. Error texts from the routines pass through MensagemErroPacote before they are shown or
 * raised.
 */
#include "edoc/integrations/SupplierPay.h"

#include "edoc/integrations/Consulta.h"
#include "edoc/integrations/SupplierPay.sql.h"

#include "integrations/U_Reclassificacao.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"

namespace edoc::integracoes {

namespace {

// Each routine takes the note id as its only parameter and returns nothing, so a refusal can reach
// the callers only as an exception.
void Pacote(db::Database& banco, const std::vector<std::string>& rotina, std::int64_t idNotaFiscal) {
    db::Query q(&banco);
    Texto(q, rotina);
    q.ParamByName("ID")->SetAsInteger(idNotaFiscal);
    q.ExecSQL();
}

// Hands back the raw answer; NotificarReclassificacaoWebhook decides whether it means success.
class WebhookPadrao : public ServicoWebhook {
public:
    std::string PostReclassificacao(std::int64_t romaneio, const std::string& operacao) override {
        // By name: the positional overload takes the answer flag before the kind.
        return TReclassificacao().Post_Reclassificacao({.AId_Reclassificacao = std::to_string(romaneio),
                                                        .AOperacao = operacao,
                                                        .ATipoReclassificacao = "FAT",
                                                        .AJsonRetorno = "N"});
    }
};

}  // namespace

// Runs one query per id and keeps the order of `notas`. Ids without a row are dropped, so the
// callers' loops do nothing, and log nothing, for notes outside the platform.
std::vector<NotaSupplierPay> NotasSupplierPay(db::Database& banco, const std::vector<std::int64_t>& notas,
                                              bool somenteAutorizadas) {
    std::vector<NotaSupplierPay> r;
    for (std::int64_t id : notas) {
        db::Query q(&banco);
        Texto(q, SupplierPay_sql::NotaSupplierPay);
        // The extra condition has to join the text before the parameter is set and the query
        // opened.
        if (somenteAutorizadas)
            Acrescenta(q, SupplierPay_sql::NotaSupplierPay_Autorizada);
        q.ParamByName("ID")->SetAsInteger(id);
        q.Open();
        // A note with several invoices is still one note to the platform.
        if (!q.Eof()) r.push_back({id, q.FieldByName("DOCUMENTO")->AsString()});
    }
    return r;
}

void RevalidarPreAutorizacaoSupplierPay(db::Database& banco, const std::vector<std::int64_t>& notas, const Log& log) {
    // Passes false because this runs before the send, when the notes are not authorised yet.
    for (const NotaSupplierPay& n : NotasSupplierPay(banco, notas, false)) {
        log("Supplier Pay - Validando Pré-Autorizações..." + n.documento, ui::clBlack);
        try {
            Pacote(banco, SupplierPay_sql::RevalidarPreAutorizacao, n.idNotaFiscal);
        } catch (const core::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            // Raising here ends the loop: the notes after the refused one are not checked, and the
            // caller does not go on to the card payments.
            throw core::Exception(MensagemErroPacote(e.what()));
        }
        log("", ui::clGreen);
        log("Supplier Pay - Pré-Autorizações - Ok", ui::clGreen);
    }
}

void EnviarFaturamentoSupplierPay(db::Database& banco, const std::vector<std::int64_t>& notas,
                                  const VoltarProcessamento& voltar, const Log& log) {
    for (const NotaSupplierPay& n : NotasSupplierPay(banco, notas, true)) {
        try {
            log("Supplier Pay - Enviando Faturamento ..." + n.documento, ui::clBlack);
            Pacote(banco, SupplierPay_sql::EnviarFaturamento, n.idNotaFiscal);
            log("Supplier Pay - Faturamento OK", ui::clGreen);
        } catch (const core::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            // The note shows as still in processing until the platform takes it.
            try {
                // `voltar` may be empty, hence the test. It has its own handler so that its
                // failure is logged and the routine's error below is still shown.
                if (voltar) voltar(n.idNotaFiscal);
            } catch (const std::exception& v) {
                log(v.what(), ui::clRed);
            }
            log(MensagemErroPacote(e.what()), ui::clRed);
        }
    }
}

void SolicitarBoletosSupplierPay(db::Database& banco, const std::vector<std::int64_t>& notas, const Log& log) {
    // The notes are read again rather than taken from the invoicing step, so this sees the
    // database as that step left it. A failure here does not call a status change; it only logs.
    for (const NotaSupplierPay& n : NotasSupplierPay(banco, notas, true)) {
        try {
            log("Supplier Pay - Solicitando Boletos ..." + n.documento, ui::clBlack);
            Pacote(banco, SupplierPay_sql::SolicitarBoletos, n.idNotaFiscal);
            log("Supplier Pay - Boletos Ok", ui::clGreen);
        } catch (const core::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            log(MensagemErroPacote(e.what()), ui::clRed);
        }
    }
}

void CancelarFaturamentoSupplierPay(db::Database& banco, std::int64_t idNotaFiscal, const VoltarProcessamento& voltar,
                                    const Log& log) {
    {
        // The block closes the query before the transaction opens. Finding no row means there is
        // nothing to cancel, which lets IntegrarAposResolve call this for every selected note.
        db::Query q(&banco);
        Texto(q, SupplierPay_sql::CancelamentoPendente);
        q.ParamByName("ID")->SetAsInteger(idNotaFiscal);
        q.Open();
        if (q.Eof()) return;
    }
    log("Supplier Pay - Solicitando Cancelamento ...", ui::clBlack);
    try {
        // The transaction lives inside the try, so on a failure it has already ended without a
        // commit when the handler runs, and `voltar` works outside it.
        db::Transaction t(banco);
        Pacote(banco, SupplierPay_sql::CancelarFaturamento, idNotaFiscal);
        t.Commit();
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        const std::string mensagem = MensagemErroPacote(e.what());
        if (voltar) voltar(idNotaFiscal);
        // Raised, not logged, because the callers act on it: IntegrarAposCancelamento holds it
        // until the trips are handled, and IntegrarAposResolve stops at it.
        throw core::Exception(mensagem);
    }
    log("Supplier Pay - Cancelamento Ok", ui::clGreen);
}

std::unique_ptr<ServicoWebhook> ServicoWebhookPadrao() { return std::make_unique<WebhookPadrao>(); }

void NotificarReclassificacaoWebhook(std::int64_t romaneio, const std::string& operacao, bool comItemRastreavel,
                                     ServicoWebhook& servico) {
    try {
        // Without a trackable item the setting is not even looked up, and nothing is posted unless
        // both conditions hold.
        if (!comItemRastreavel || !RecursoIntegracaoHabilitado(kIntegracaoWebhook, kRecursoReclassificacao)) return;
        const std::string resposta = servico.PostReclassificacao(romaneio, operacao);
        // An answer other than exactly "OK" is an error. It is thrown inside the try on purpose:
        // the handler below adds the prefix, so an answer of "timeout" reaches the caller after
        // the same opening text as a failed connection.
        if (resposta != "OK") throw core::Exception(resposta);
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw core::Exception(std::string("Erro ao comunicar com o WebHooks \r") + e.what());
    }
}

}  // namespace edoc::integracoes
