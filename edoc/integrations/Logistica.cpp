/*
 * Picks the load lists behind a set of notes and runs their trip and traceability calls through a
 * ServicoLogistica. Each public function writes the notes to key list 1, runs a query over them,
 * reads every row into memory and only then calls the service, load list by load list. Because
 * that key list is shared, it must be refilled before each query that depends on it. A failed load
 * list becomes a red log line and the loop goes on; core::EAbort alone is passed up and ends the
 * run.
 */
#include "edoc/integrations/Logistica.h"

#include "edoc/integrations/Consulta.h"
#include "edoc/integrations/Logistica.sql.h"
#include "integrations/safetrace/U_IntegracaoSafeTrace.h"
#include "integrations/trips/U_IntegracaoMonitoramento.h"
#include "integrations/trips/U_IntegracaoMonitoramentoViagens.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"

namespace edoc::integracoes {

namespace {

// Stands in where the integrations are not installed. Its exceptions are ordinary ones, so the
// loops below log them as a red line per load list instead of stopping.
class Indisponivel : public ServicoLogistica {
public:
    Resultado EnviarViagemMonitoramento(std::int64_t, std::int64_t) override { Falha("O monitoramento de viagens"); }
    Resultado CancelarViagemMonitoramento(const std::string&, std::int64_t, std::int64_t) override {
        Falha("O monitoramento de viagens");
    }
    void ExportarSafeTrace(std::int64_t, std::int64_t) override { Falha("A rastreabilidade Safe Trace"); }
    Integracao IntegrarViagem(std::int64_t, std::int64_t) override { Falha("O monitoramento de viagens"); }

private:
    // Being [[noreturn]] lets the overrides that declare a result end in this call without a
    // return statement.
    [[noreturn]] static void Falha(const std::string& o_que) {
        throw core::Exception(o_que + " não está disponível nesta instalação.");
    }
};

// Keeps the settings given at construction and applies them to each call; company and load list
// come in as arguments, so one object serves them all.
class Padrao : public ServicoLogistica {
public:
    Padrao(integrations::viagens::TContextoMonitoramento modelo, integrations::safetrace::TOpcoesSafeTrace rastreio)
        : modelo_(std::move(modelo)), rastreio_(std::move(rastreio)) {}

    // The SOAP provider's trip (layout "R"); the message is what the log shows.
    Resultado EnviarViagemMonitoramento(std::int64_t romaneio, std::int64_t empresa) override {
        const auto r = integrations::viagens::EnviarViagemMonitoramento(empresa, romaneio, true, Opcoes());
        return {r.codigo, r.mensagem, r.xmlRetorno};
    }
    Resultado CancelarViagemMonitoramento(const std::string& protocolo, std::int64_t romaneio, std::int64_t empresa) override {
        std::int64_t id = 0;
        // The provider call takes the protocol as a number, while the database gives it as text.
        // Text that does not convert, such as "AB12", raises before the provider is called, and
        // CancelarViagensMonitoramento logs it and goes on to the next load list.
        if (!core::TryStrToInt64(core::Trim(protocolo), id))
            throw core::Exception("O protocolo da viagem \"" + protocolo + "\" não é um número.");
        const auto r = integrations::viagens::CancelarViagemMonitoramento(id, std::to_string(romaneio), "", true,
                                                                          empresa, Opcoes());
        // The message fills both texts because the cancellation loop reads `resposta`, whereas the
        // send loop reads `texto`.
        return {r.codigo, r.mensagem, r.mensagem};
    }
    void ExportarSafeTrace(std::int64_t romaneio, std::int64_t empresa) override {
        integrations::safetrace::ExportarSafeTrace(true, romaneio, empresa, rastreio_);
    }
    Integracao IntegrarViagem(std::int64_t romaneio, std::int64_t empresa) override {
        // Works on a copy, so the company and load list of this run do not leak into modelo_ and
        // the next call starts from the same settings.
        integrations::viagens::TContextoMonitoramento c = modelo_;
        c.codigoEmpresa = empresa;
        c.sequencialRomaneio = romaneio;
        c.log = {};  // the lines stay in the window's log, which the caller shows whole
        // The pointer owns the window, so it is destroyed on return and also when one of the calls
        // below raises.
        std::unique_ptr<TF_IntegracaoMonitoramentoViagens> janela(
            new TF_IntegracaoMonitoramentoViagens(ui::Application, std::move(c)));
        // The window is not displayed, so its show handler is called by hand, and before the
        // button's click, as it would happen on screen.
        janela->FormShow();
        janela->btn_EnviaClick();
        // The flag and the log text are taken from the window here, while it still exists.
        return {janela->vViagemFaturada, janela->TextoLog()};
    }

private:
    integrations::viagens::TOpcoesMonitoramento Opcoes() const { return {modelo_.opcoes}; }

    integrations::viagens::TContextoMonitoramento modelo_;
    integrations::safetrace::TOpcoesSafeTrace rastreio_;
};

// Key list 1: the notes the window works on.
void ChaveNotas(db::Database& banco, const std::vector<std::int64_t>& notas) {
    // Emptied first, otherwise notes left by an earlier step would bring their load lists into
    // this query.
    EsvaziaChave(banco, 1);
    for (std::int64_t n : notas) InsereChave(banco, 1, n);
}

// One load list as the query reports it. The two note fields are only tested for being above zero.
struct Viagem {
    std::int64_t romaneio = 0;
    bool monitora = false;
    int pendentes = 0, aprovadas = 0;
    std::string status, protocolo;
};

// Shared by the send and the cancellation, which apply their own conditions to the same rows. The
// list is complete and the query gone before the first provider call, so the statuses are those
// read before the loop began.
std::vector<Viagem> Viagens(db::Database& banco, const std::vector<std::int64_t>& notas) {
    ChaveNotas(banco, notas);
    db::Query q(&banco);
    Texto(q, Logistica_sql::Viagens);
    std::vector<Viagem> viagens;
    for (q.Open(); !q.Eof(); q.Next()) {
        Viagem v;
        v.romaneio = q.FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger();
        // Only the value 1 turns monitoring on; 0 or another number leaves the load list out of
        // both loops.
        v.monitora = q.FieldByName("UTILIZA_SISTEMA_MONITORAMENTO")->AsInteger() == 1;
        v.pendentes = static_cast<int>(q.FieldByName("POSSUI_NOTA_PENDENTES")->AsInteger());
        v.aprovadas = static_cast<int>(q.FieldByName("POSSUI_NOTA_APROVADAS")->AsInteger());
        v.status = q.FieldByName("STATUS_MONITORAMENTO")->AsString();
        v.protocolo = q.FieldByName("PROTOCOLO_ENVIO_MONI")->AsString();
        viagens.push_back(v);
    }
    return viagens;
}

std::string Falhou(std::int64_t romaneio, const std::string& erro) {
    return "Falha ao enviar o XML da Viagem Monitoramento do Romaneio: " + std::to_string(romaneio) +
           ". Erro: " + erro;
}

}  // namespace

std::unique_ptr<ServicoLogistica> ServicoLogisticaIndisponivel() { return std::make_unique<Indisponivel>(); }
std::unique_ptr<ServicoLogistica> ServicoLogisticaPadrao(integrations::viagens::TContextoMonitoramento modelo,
                                                         integrations::safetrace::TOpcoesSafeTrace rastreio) {
    return std::make_unique<Padrao>(std::move(modelo), std::move(rastreio));
}

std::vector<std::int64_t> EnviarViagensMonitoramento(db::Database& banco, const std::vector<std::int64_t>& notas, std::int64_t empresa,
                                               ServicoLogistica& servico, const Log& log) {
    std::vector<std::int64_t> enviados;
    for (const Viagem& v : Viagens(banco, notas)) {
        // All three conditions must hold: the load list is monitored, no note is pending and the
        // status is exactly "P". With one pending note it is passed over without a log line, and a
        // later run can pick it up.
        if (!v.monitora || v.pendentes > 0 || v.status != "P") continue;
        // Recorded before the call, so a refused or failed send counts as well. If 10 is refused
        // and 11 accepted, both are returned and IntegrarViagensMonitoramento leaves both out.
        enviados.push_back(v.romaneio);
        try {
            log("", ui::clBlack);
            log("Iniciando o envio do XML da Viagem... Romaneio: " + std::to_string(v.romaneio), ui::clBlack);
            const auto r = servico.EnviarViagemMonitoramento(v.romaneio, empresa);
            // A refusal comes back as a code, not an exception: 0 is logged as an error, 1 as
            // success.
            if (r.codigo < 1) {
                log("Erro: " + r.texto, ui::clRed);
            } else {
                log("Envio do XML Concluído!", ui::clGreen);
                log(r.texto, ui::clGreen);
            }
        } catch (const core::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            log(Falhou(v.romaneio, e.what()), ui::clRed);
        }
    }
    return enviados;
}

// Unlike the direct send, this has its own query and also accepts a status of zero. The first log
// line appears even when no load list qualifies.
void IntegrarViagensMonitoramento(db::Database& banco, const std::vector<std::int64_t>& notas, std::int64_t empresa,
                                  const std::vector<std::int64_t>& jaEnviados, ServicoLogistica& servico, const Log& log) {
    log("Iniciando Integração Trafegus", ui::clBlack);
    ChaveNotas(banco, notas);
    // The company's flag decides here (the window reads the company's provider layout itself).
    db::Query q(&banco);
    Texto(q, Logistica_sql::ViagensDaEmpresa);
    struct Candidato {
        std::int64_t romaneio;
        bool pronto;
    };
    std::vector<Candidato> candidatos;
    for (q.Open(); !q.Eof(); q.Next()) {
        // Trimmed before comparing, so "P " counts as "P". "0" is read as a number and also
        // qualifies, while "A" fails both tests.
        const std::string status = core::Trim(q.FieldByName("STATUS_MONITORAMENTO")->AsString());
        std::int64_t numero = -1;
        const bool zero = core::TryStrToWhole(status, numero) && numero == 0;
        // Rows that do not qualify are kept with `pronto` false and dropped in the loop below.
        // Reading all of them first keeps the query apart from the window runs.
        candidatos.push_back({q.FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger(),
                              q.FieldByName("UTILIZA_MONITORAMENTO_VIAGEM")->AsInteger() == 1 &&
                                  q.FieldByName("POSSUI_NOTA_PENDENTES")->AsInteger() <= 0 &&
                                  (status == "P" || zero)});
    }
    for (const Candidato& c : candidatos) {
        // Load lists the direct send already attempted are skipped, whatever its outcome was, so
        // one run does not submit the same trip twice.
        if (!c.pronto || std::find(jaEnviados.begin(), jaEnviados.end(), c.romaneio) != jaEnviados.end()) continue;
        try {
            log("", ui::clBlack);
            const auto r = servico.IntegrarViagem(c.romaneio, empresa);
            if (r.faturada) {
                log("Envio da Integração da Viagem Concluída!", ui::clGreen);
                log(r.texto, ui::clGreen);
            } else {
                log("Erro: " + r.texto, ui::clRed);
            }
        } catch (const core::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            log("Falha ao enviar o integração da Viagem Monitoramento do Romaneio: " + std::to_string(c.romaneio) +
                    ". Erro: " + e.what(),
                ui::clRed);
        }
    }
}

void CancelarViagensMonitoramento(db::Database& banco, const std::vector<std::int64_t>& notas, std::int64_t empresa,
                                  ServicoLogistica& servico, const Log& log) {
    for (const Viagem& v : Viagens(banco, notas)) {
        // Cancels only a trip in status "A" or "M" with no pending and no approved note. If one of
        // two notes is cancelled and the other is still approved, `aprovadas` is above zero and
        // the trip stays.
        if (!v.monitora || v.pendentes > 0 || (v.status != "A" && v.status != "M") || v.aprovadas > 0) continue;
        try {
            log("", ui::clBlack);
            log("Iniciando o cancelamento da Integração da Viagem...", ui::clBlack);
            const auto r = servico.CancelarViagemMonitoramento(v.protocolo, v.romaneio, empresa);
            if (r.codigo < 1) {
                log("Erro: " + r.resposta, ui::clRed);
            } else {
                log("Integração Viagem Cancelada! " + r.resposta, ui::clGreen);
                log(r.resposta, ui::clGreen);
            }
        } catch (const core::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            log(Falhou(v.romaneio, e.what()), ui::clRed);
        }
    }
}

void EnviarRastreabilidade(db::Database& banco, const std::vector<std::int64_t>& notas, std::int64_t empresa,
                           ServicoLogistica& servico, const Log& log) {
    ChaveNotas(banco, notas);
    db::Query q(&banco);
    Texto(q, Logistica_sql::RomaneiosRastreaveis);
    std::vector<std::int64_t> romaneios;
    // The load list number is read by position, so it must remain the first column of the query.
    for (q.Open(); !q.Eof(); q.Next()) romaneios.push_back(q.Fields(0)->AsInteger());
    for (std::int64_t r : romaneios) {
        try {
            log("", ui::clBlack);
            log("Iniciando o envio do XML da Safe Trace... Romaneio: " + std::to_string(r), ui::clBlack);
            // Returns nothing: coming back without an exception is the only sign of success, and
            // the green line depends on it.
            servico.ExportarSafeTrace(r, empresa);
            log("Envio do XML Concluído!", ui::clGreen);
        } catch (const core::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            // The user must know this load list's shipment did not reach the service.
            log("Falha ao enviar o XML da Safe Trace do Romaneio: " + std::to_string(r) + ". Erro: " + e.what(),
                ui::clRed);
        }
    }
}

}  // namespace edoc::integracoes
