// The Pathfind operations of the trip-monitoring window: the loading of the load list's
// orders confirmed on their route (state 1), the trip's release asked (2) and found done
// (3), and the release reverted (back to 0). Pathfind judges by the HTTP status or by the
// answer's "status"; a failure fills the report and ends the command, except the revert,
// which reports and returns.
#include "integrations/trips/U_IntegracaoMonitoramentoViagens.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"

namespace {

namespace json = integrations::json;
namespace sql = U_IntegracaoMonitoramentoViagens_sql;

}  // namespace

// Moves the load list named by vSequencialRomaneio to a new monitoring state. The operations below
// call it after the provider's answer has passed their checks, so a refused or failed call leaves
// the stored state as it was.
void TF_IntegracaoMonitoramentoViagens::EstadoMonitoramento(int estado) {
    auto u = NovaQuery(sql::AtualizaStatusMonitoramento);
    // The state is bound as text, so state 2 goes to the statement as "2".
    u->ParamByName("STATUS")->SetAsString(std::to_string(estado));
    u->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(vSequencialRomaneio);
    u->ExecSQL();
}

// Builds the call's address from Recurso() by putting each encoded value in place of its marker,
// in the order given. With ":idRoute" and the value 42, ".../:idRoute/x" becomes ".../42/x". A
// marker that is the beginning of another would also match inside the longer one, so the markers
// of one address must differ from their first letters on.
std::string TF_IntegracaoMonitoramentoViagens::RecursoCom(
    std::initializer_list<std::pair<const char*, std::string>> trocas, bool todas) const {
    std::string url = Recurso();
    for (const auto& [marca, valor] : trocas) {
        const std::string v = Codifica(valor);
        const std::string m = marca;
        // The search goes on after the inserted value, not at its start, so a value that holds the
        // marker's own text is not replaced again and the loop ends.
        for (size_t p = url.find(m); p != std::string::npos; p = url.find(m, p + v.size())) {
            url.replace(p, m.size(), v);
            // With todas false the first occurrence is replaced and later ones of the same marker
            // stay as they are.
            if (!todas) break;
        }
    }
    return url;
}

namespace {

// The route of the load list's current order row (its first as the window opened it).
std::string RotaAtual(db::Query* romaneio) {
    // An empty query gives "0", so the address still gets a value for its marker. A row whose
    // route holds just blanks gives an empty text instead.
    return romaneio->IsEmpty() ? std::string("0") : core::Trim(romaneio->FieldByName("ROTA_MONITORAMENTO_ID")->AsString());
}

}  // namespace

// Sends one route with the points of interest of all the query's rows and moves the load list to
// state 1. It returns true or leaves by an exception: the last handler has no return of its own,
// so FalhaAborta must not come back.
bool TF_IntegracaoMonitoramentoViagens::ConfirmarCarregamento(std::int64_t AIdAPI, const std::string& ARecurso) {
    exibirLog("Enviando Carregamento dos Pedidos", ui::clBlack);
    ConfereRecurso(AIdAPI, ARecurso, "confirmarCarregamento");
    db::Query* q = Q_ValidaRotaMonitoramentoPOI;
    // A query that is already open is used as it stands, without reading the rows again.
    if (!q->Active()) AbreRomaneio(q);
    // Every point of interest goes under the first route's id.
    json::Valor pois = json::Valor::Lista();
    // With no rows the route stays empty and the list of points has no entries, and the call is
    // still made with that body.
    std::string rota;
    if (!q->IsEmpty()) {
        // The cursor may stand on any row by now, so it goes back to the first before the route is
        // read. The loop then leaves the query at its end.
        q->First();
        rota = q->FieldByName("ROTA_MONITORAMENTO_ID")->AsString();
        for (; !q->Eof(); q->Next()) pois.Adiciona(json::Valor::Texto(q->FieldByName("ROTA_MONITORAMENTO_POI")->AsString()));
    }
    // The body is a list with a single object. Two rows of route 7 with the points A and B give
    // [{"idRoute":"7","pois":["A","B"]}].
    const std::string corpo = json::Valor::Lista()
                                  .Adiciona(json::Valor::Objeto()
                                                .Com("idRoute", json::Valor::Texto(rota))
                                                .Com("pois", std::move(pois)))
                                  .Serializa();
    try {
        const Resposta r = Chama("POST", Recurso(), corpo, false);
        Objeto(r, false);
        // The status is judged before the text, so an error page with status 500 is reported as a
        // refusal and not as an answer that is no JSON.
        if (r.status != 200) throw core::Exception("Pathfind não confirmou o carregamento.");
        // An empty answer with status 200 is accepted; text that did not yield an object is not.
        if (!r.objeto && !core::Trim(r.texto).empty()) throw core::Exception("O retorno do provedor não é JSON.");
        vStatusCode = 200;
        EstadoMonitoramento(1);
        RegistraLogIntegracao(ARecurso, 0, AIdAPI, 200, Numero(), corpo, r.texto,
                              "Confirmação de Careregamento Concluído");
        exibirLog("Carregamento de Pedidos confirmado", ui::clGreen);
        return true;
    } catch (const core::EAbort&) {
        // An abort raised inside the try goes on unchanged, ahead of the general handler that
        // would report it as a failure of this call.
        throw;
    } catch (const std::exception& e) {
        // The answer r is out of scope here and may never have been filled, so the status comes
        // from ultima_.
        FalhaAborta(ultima_.status, "confirmarCarregamento", corpo, "Confirmação de Careregamento Pendente",
                    "Atenção! Falha na Confirmação do Carregamento de Pedidos - " + Retorno(e) +
                        ", verique no console de integração");
    }
}

// Asks for the release and moves the load list to state 2. HTTP 202 means accepted but not
// finished, which is why state 3 is left to ConsultarLiberacaoViagem.
bool TF_IntegracaoMonitoramentoViagens::LiberarViagem(std::int64_t AIdAPI, const std::string& ARecurso) {
    exibirLog("Enviando Liberação de Viagem", ui::clBlack);
    ConfereRecurso(AIdAPI, ARecurso, "liberarViagem");
    // Opened only when closed, so that an open query keeps its current row, the one RotaAtual
    // reads.
    if (!Q_Romaneio->Active()) AbreRomaneio(Q_Romaneio);
    // Built before the try because the handler also quotes the address in its report.
    const std::string url = RecursoCom({{":idRoute", RotaAtual(Q_Romaneio)}});
    try {
        const Resposta r = Chama("POST", url, "{}", false);
        Objeto(r, false);
        // Only 202 counts here; even a 200 goes to the failure handler.
        if (r.status != 202) throw core::Exception("Pathfind não aceitou a liberação.");
        vStatusCode = 202;
        EstadoMonitoramento(2);
        exibirLog("Liberação de Viagem enviada, utilize o botão Resolve para verificar se a Viagem foi Liberada pelo "
                  "sistema de monitoramento",
                  ui::clHighlight);
        RegistraLogIntegracao(ARecurso, 0, AIdAPI, 202, Numero(), url, r.texto, "Liberação de Viagem Concluído");
        return true;
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        FalhaAborta(ultima_.status, "liberarViagem", "Apenas url: " + url, "Liberação de Viagem Pendente",
                    "Atenção! Falha na Liberação da Viagem - " + Retorno(e));
    }
}

// Asks whether the release has finished. True means that the question was answered, not that the
// trip is released: a pending release also returns true and leaves the state alone.
bool TF_IntegracaoMonitoramentoViagens::ConsultarLiberacaoViagem(std::int64_t AIdAPI, const std::string& ARecurso) {
    exibirLog("Consultando Liberação de Viagem", ui::clBlack);
    ConfereRecurso(AIdAPI, ARecurso, "ConsultarLiberacaoViagem");
    if (!Q_Romaneio->Active()) AbreRomaneio(Q_Romaneio);
    const std::string url = RecursoCom({{":idRoute", RotaAtual(Q_Romaneio)}});
    try {
        const Resposta r = Chama("GET", url, "{}", false);
        // The result is used without a null test, so Objeto with true has to give an object or
        // throw.
        const json::Valor* objeto = Objeto(r, true);
        const json::Valor* status = objeto->Membro("status");
        if (!status) throw core::Exception("O retorno do provedor não tem \"status\".");
        // The comparison is exact, so any other text, even "done", counts as pending.
        if (status->ComoTexto() != "DONE") {
            exibirLog("Processo de Liberação Viagem pendente no Pathfind", ui::clHighlight);
            return true;
        }
        vStatusCode = r.status;
        EstadoMonitoramento(3);
        exibirLog("Processo de Liberação de Viagem Concluído", ui::clGreen);
        RegistraLogIntegracao(ARecurso, 0, AIdAPI, r.status, Numero(), url, r.texto,
                              "Processo de Liberação de Viagem Concluído");
        return true;
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        FalhaAborta(ultima_.status, "ConsultarLiberacaoViagem", "Apenas url: " + url,
                    "Processo de Liberação de Viagem Pendente", "Atenção! Falha na Liberação da Viagem - " + Retorno(e));
    }
}

// Returns true both when the trip was reverted and when the provider refused, and false when the
// call or its handling threw. An abort from ConfereRecurso, which runs outside the try, still ends
// the command.
bool TF_IntegracaoMonitoramentoViagens::ReverterLiberacaoViagem(std::int64_t AIdAPI, const std::string& ARecurso) {
    exibirLog("Cancelando Liberação de Viagem", ui::clBlack);
    ConfereRecurso(AIdAPI, ARecurso, "ReverterLiberacaoViagem");
    if (!Q_Romaneio->Active()) AbreRomaneio(Q_Romaneio);
    // With false, just the first ":idRoute" of the address is replaced.
    const std::string url = RecursoCom({{":idRoute", RotaAtual(Q_Romaneio)}}, false);
    try {
        const Resposta r = Chama("POST", url, "{}", false);
        const json::Valor* status = Objeto(r, true)->Membro("status");
        if (!status) throw core::Exception("O retorno do provedor não tem \"status\".");
        if (status->ComoTexto() != "REVERTED") {
            // Refused: the trip stays released.
            exibirLog("statuscode: " + std::to_string(r.status) + " error: " + r.texto, ui::clRed);
            return true;
        }
        vStatusCode = r.status;
        EstadoMonitoramento(0);
        exibirLog("Liberação de Viagem Cancelada", ui::clGreen);
        RegistraLogIntegracao(ARecurso, 0, AIdAPI, r.status, Numero(), url, r.texto,
                              "Processo de Cancelamento da Liberação de Viagem Concluído");
        return true;
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog("Atenção! Falha no Cancelamento da Liberação da Viagem - " + Retorno(e), ui::clRed);
        // Unlike the other three operations, this one hands the failure back as false instead of
        // calling FalhaAborta.
        return false;
    }
}
