// The Trafegus operations of the trip-monitoring window: the vehicle, driver and assistant
// lookups with their registrations, the carrier, the trip and its confirmation, and the
// cancellation. Each follows the frame: start line, settings, call, answer judged by its
// code key, write-back, log row; a failure fills the report and ends the command.
#include <functional>

#include "integrations/trips/U_IntegracaoMonitoramentoViagens.h"
#include "integrations/trips/ViagemTrafegus.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"

namespace {

namespace json = integrations::json;
namespace sql = U_IntegracaoMonitoramentoViagens_sql;
namespace viagens = integrations::viagens;

// The first plain value in a depth-first walk ("Falha! " + what the provider said).
std::string PrimeiroValor(const json::Valor& v) {
    // Children are tried in their order and the walk stops at the first text that is not empty, so
    // {"a":[],"b":[{"c":"CPF inválido"}]} gives "CPF inválido".
    if (v.EhObjeto()) {
        for (const auto& [nome, m] : v.Membros())
            if (std::string s = PrimeiroValor(m); !s.empty()) return s;
        // A branch without text comes back empty, which makes the loop one level up go on with the
        // next sibling.
        return {};
    }
    if (v.EhLista()) {
        for (const json::Valor& e : v.Elementos())
            if (std::string s = PrimeiroValor(e); !s.empty()) return s;
        return {};
    }
    return v.ComoTexto();
}

std::string Texto(db::Query* q, const char* campo) { return q->FieldByName(campo)->AsString(); }
// A number column as its shortest text ("1234,5", whole numbers without decimals).
std::string NumeroTexto(db::Query* q, const char* campo) {
    // A null column becomes an empty text rather than a number, so the provider's document can
    // tell "not filled in" from zero.
    db::Field* f = q->FieldByName(campo);
    return f->IsNull() ? std::string() : core::FloatToStr(f->AsFloat());
}
// A key or document number column as its digits (null: empty).
std::string Chave(db::Query* q, const char* campo) {
    // Read as an integer, unlike NumeroTexto, so a key comes out as plain digits with no decimal
    // part.
    db::Field* f = q->FieldByName(campo);
    return f->IsNull() ? std::string() : core::IntToStr(f->AsInteger());
}

// The provider's codes are whole numbers; another text is an answer the system cannot keep.
std::int64_t Codigo(const std::string& codigo) {
    std::int64_t n = 0;
    // Blanks around the code are accepted (" 123 " gives 123), but "12A" throws. The write-backs
    // call this inside the try block of the command that is running, so a bad code ends up in that
    // command's failure report.
    if (!core::TryStrToInt64(core::Trim(codigo), n)) throw core::Exception("Código inválido no retorno: " + codigo);
    return n;
}

// Keeps the provider's code on a person; drivers and assistants share it, told apart only by the
// entity id. The code is converted before ExecSQL, so an invalid one throws and leaves the row
// untouched.
void AtualizaPessoa(const std::string& codigo, std::int64_t entidade) {
    auto u = NovaQuery(sql::AtualizaPessoaTrafegus);
    u->ParamByName("CODIGO")->SetAsInteger(Codigo(codigo));
    u->ParamByName("ID_ENTIDADE")->SetAsInteger(entidade);
    u->ExecSQL();
}

// Keeps the provider's code on a vehicle. The key bound to CODIGO_EQUIPAMENTO is the
// CODIGO_VEICULO that the lookup or the registration read from the load list.
void AtualizaVeiculo(const std::string& codigo, std::int64_t veiculo) {
    auto u = NovaQuery(sql::AtualizaVeiculoTrafegus);
    u->ParamByName("CODIGO")->SetAsInteger(Codigo(codigo));
    u->ParamByName("CODIGO_EQUIPAMENTO")->SetAsInteger(veiculo);
    u->ExecSQL();
}

}  // namespace

// What differs from one lookup to another; the steps themselves are in Buscar. The lookups fill it
// by position, with no field names, so a field added, removed or moved here means changing each
// initialiser in the same order.
struct TF_IntegracaoMonitoramentoViagens::Busca {
    // Names the operation in the settings check and again in the failure report.
    const char* rotulo;
    const char* inicio;
    const char* achou;
    ui::TColor corAchou;
    const char* naoAchou;
    ui::TColor corNaoAchou;
    const char* falha;
    // sufixo goes through Codifica and is appended to the resource's address; identificador goes
    // to the log row and the failure report; chave is the key of the log row.
    std::string sufixo, identificador, chave;
    // The registration to run when the answer carries no code. It gets the same AIdAPI, with
    // recursoRegistro as its resource name.
    bool (TF_IntegracaoMonitoramentoViagens::*registro)(std::int64_t, const std::string&);
    const char* recursoRegistro;
    bool statusDaResposta;  // the failure report keeps the HTTP status (else 999)
    // The text reported as sent when the lookup fails; it does not change the call, which sends
    // "{}" in each lookup.
    const char* envioFalha;
    bool soTopo;            // the code is the answer's own top-level "codigo"
    bool recursoLevanta;    // a resource not configured raises its text, with no red line
    // Receives the code found. The lookups capture the record's key by value, so the write-back
    // does not depend on where the query stands by then.
    std::function<void(const std::string&)> grava;
};

// What differs from one registration to another; Incluir holds the steps. Like Busca it is filled
// by position, so the order of the fields is part of the contract with each caller.
struct TF_IntegracaoMonitoramentoViagens::Inclusao {
    const char* inicio;
    const char* rotulo;       // of the settings checks
    const char* rotuloFalha;  // vRecurso of the failure report
    std::string corpo;
    const char* codigo;
    // An accepted registration is logged under chave and a refused one under chaveRecusa. They can
    // differ: for load list 50 the vehicle uses "50" and "Romaneio: 50", if Numero() gives "50".
    std::string identificador, chave, chaveRecusa;
    const char* sucesso;
    const char* falha;
    bool erroInteiro;  // the refusal shows the "error" list itself (else its first value)
    bool marcaErro;    // a refusal stops the run
    bool logAntes;     // the call is logged before its answer is judged
    // May be empty, as for the carrier, whose code is judged but not written back; Incluir tests
    // it before calling.
    std::function<void(const std::string&)> grava;
};

// Gives the address from the settings row that is current in Q_ParametrosIntegracao. The
// operations here therefore run ConfereRecurso for their own resource before asking for it, and a
// registration started inside a lookup changes the row for what follows.
std::string TF_IntegracaoMonitoramentoViagens::Recurso() const {
    return Q_ParametrosIntegracao->FieldByName("RECURSO")->AsString();
}

// Sorts an answer into three cases. JSON that is not an object throws in either mode; text that is
// not JSON throws only when exigido is set and otherwise gives nullptr; an object gives a pointer.
// That pointer leads into r, so r has to outlive its use.
const json::Valor* TF_IntegracaoMonitoramentoViagens::Objeto(const Resposta& r, bool exigido) {
    if (r.naoObjeto) throw core::Exception("O retorno do provedor não é um objeto JSON.");
    if (exigido && !r.objeto) throw core::Exception("O retorno do provedor não é JSON.");
    return r.objeto ? &*r.objeto : nullptr;
}

// Chooses the text shown for a failure: the body kept in ultima_ when there is one, else the
// exception's own message. So an error raised here after an answer arrived, such as an invalid
// code, is reported with the provider's body.
std::string TF_IntegracaoMonitoramentoViagens::Retorno(const std::exception& e) const {
    return ultima_.texto.empty() ? std::string(e.what()) : ultima_.texto;
}

// Runs one lookup by GET and, when the answer has no code, goes straight on to the matching
// registration. Settings are checked outside the try block, so their errors do not pass through
// this method's failure report; the call, the log row and the write-back are inside it.
bool TF_IntegracaoMonitoramentoViagens::Buscar(std::int64_t AIdAPI, const std::string& ARecurso, const Busca& b) {
    exibirLog(b.inicio, ui::clBlack);
    if (b.recursoLevanta) {
        AbreRecurso(AIdAPI, ARecurso);
        // IsEmpty is tested first so that the fields are read only when there is a row. Without
        // user or password the text below is not raised and the case is left to ConfereRecurso.
        const bool login = !Q_ParametrosIntegracao->IsEmpty() &&
                           !Q_ParametrosIntegracao->FieldByName("USUARIO")->AsString().empty() &&
                           !Q_ParametrosIntegracao->FieldByName("SENHA")->AsString().empty();
        // The column is compared with the upper-case form of the resource name, so
        // "BuscarMotorista" matches only a row stored as "BUSCARMOTORISTA".
        if (login && Q_ParametrosIntegracao->FieldByName("NOME_RECURSO")->AsString() != core::UpperCase(ARecurso))
            throw core::Exception("Atenção, recurso " + ARecurso + " não parametrizado na API " +
                                  core::IntToStr(AIdAPI) + ", verifique no console de Integração.");
    }
    ConfereRecurso(AIdAPI, ARecurso, b.rotulo);
    // Only the suffix is encoded; the configured address is used as it stands and must already end
    // where the plate or document number begins.
    const std::string url = Recurso() + Codifica(b.sufixo);
    try {
        const Resposta r = Chama("GET", url, "{}", true);
        // An answer that is not JSON is tolerated here and leaves a null pointer; it is then
        // judged only by whether a code can be read from its text.
        const json::Valor* objeto = Objeto(r, false);
        // Logged before the answer is judged, so the row exists even if the write-back or the
        // registration that follows fails.
        RegistraLogIntegracao(ARecurso, 2, AIdAPI, r.status, b.chave, url, r.texto, b.identificador);
        std::string codigo = getCamposJsonString(r.texto, "codigo");
        if (!codigo.empty()) {
            exibirLog(b.achou, b.corAchou);
            if (b.soTopo) {
                // getCamposJsonString works on the whole text, so the code it gives need not be
                // the answer's own. With soTopo the value is taken again from the parsed object's
                // top level, and a code found only deeper down is an error.
                const json::Valor* topo = objeto ? objeto->Membro("codigo") : nullptr;
                if (!topo) throw core::Exception("O código não está no topo do retorno.");
                codigo = topo->ComoTexto();
            }
            b.grava(codigo);
        } else {
            // The registration runs inside this try block, and its result is not looked at: a
            // refusal by the provider is made known by the registration itself.
            exibirLog(b.naoAchou, b.corNaoAchou);
            (this->*b.registro)(AIdAPI, b.recursoRegistro);
        }
    } catch (const core::EAbort&) {
        // An abort, for example from the nested registration, passes on unchanged, so it is not
        // reported a second time under the lookup's name. This handler must stay ahead of the
        // general one, because handlers are tried in order.
        throw;
    } catch (const std::exception& e) {
        // The vehicle lookup reports 999 here; the driver and assistant lookups report the status
        // kept from the last call.
        FalhaAborta(b.statusDaResposta ? ultima_.status : 999, b.rotulo, b.envioFalha, b.identificador,
                    b.falha + Retorno(e));
    }
    return true;
}

// Sends one registration by POST and sorts the answer into accepted (a code), refused (an "error"
// list) or failed (anything else). Accepted and refused both return true; a caller learns of a
// refusal through vErro, and only where marcaErro is set.
bool TF_IntegracaoMonitoramentoViagens::Incluir(std::int64_t AIdAPI, const std::string& ARecurso, const Inclusao& inc) {
    exibirLog(inc.inicio, ui::clBlack);
    ConfereRecurso(AIdAPI, ARecurso, inc.rotulo);
    const std::string url = Recurso();
    try {
        const Resposta r = Chama("POST", url, inc.corpo, true);
        // A JSON object is required here, so the pointer is not null on the lines that follow.
        const json::Valor* objeto = Objeto(r, true);
        const json::Valor* erro = objeto->Membro("error");
        // An absent "error" is fine, but one that is not a list makes the whole answer a failure,
        // even if it also carries a code.
        if (erro && !erro->EhLista()) throw core::Exception("O membro error do retorno não é uma lista.");
        if (inc.logAntes)
            RegistraLogIntegracao(ARecurso, 0, AIdAPI, r.status, inc.chave, inc.corpo, r.texto, inc.identificador);
        // The code is looked at first: an answer with both a code and an error list counts as
        // accepted.
        const std::string codigo = getCamposJsonString(r.texto, inc.codigo);
        if (!codigo.empty()) {
            // The write-back comes before the green line, so a code that cannot be stored is not
            // announced as a success.
            if (inc.grava) inc.grava(codigo);
            exibirLog(inc.sucesso, ui::clGreen);
            if (!inc.logAntes)
                RegistraLogIntegracao(ARecurso, 0, AIdAPI, r.status, inc.chave, inc.corpo, r.texto, inc.identificador);
        } else if (erro) {
            // For [{"mensagem":"CPF inválido"}] the operator sees either that whole list or just
            // "Falha! CPF inválido". An empty list is still a refusal and is shown without a
            // reason.
            exibirLog("Falha! " + (inc.erroInteiro ? erro->Serializa() : PrimeiroValor(*erro)), ui::clRed);
            if (inc.marcaErro) vErro = true;
            // With logAntes a refused registration leaves two rows: the one written above with the
            // real HTTP status, and this one with 999.
            RegistraLogIntegracao(ARecurso, 0, AIdAPI, 999, inc.chaveRecusa, inc.corpo, r.texto, inc.identificador);
        } else {
            // Only an answer with neither a code nor an "error" member gets here; the handler
            // below turns it into a failure.
            throw core::Exception("O retorno do provedor não traz o código nem a lista de erros.");
        }
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        FalhaAborta(ultima_.status, inc.rotuloFalha, inc.corpo, inc.identificador, inc.falha + Retorno(e));
    }
    return true;
}

namespace {

// {"<chave>":[{...}]}: the inclusions' one-element wrapper.
std::string Embrulha(const char* chave, json::Valor objeto) {
    // The list is moved into the wrapper, giving for instance
    // {"veiculo":[{"placa":"...","tipo_veiculo":"..."}]}.
    json::Valor lista = json::Valor::Lista();
    lista.Adiciona(std::move(objeto));
    return json::Valor::Objeto().Com(chave, std::move(lista)).Serializa();
}

// The registrations send their members as JSON text, numbers included: a vehicle type of 3 goes as
// "3".
json::Valor T(const std::string& s) { return json::Valor::Texto(s); }

}  // namespace

// Looks the vehicle up by its plate. An already open Q_Romaneio is reused as it stands, and
// EnviarVeiculoTrafegus reads the same row later, so the query must not be closed or moved in
// between.
bool TF_IntegracaoMonitoramentoViagens::BuscarVeiculoTrafegus(std::int64_t AIdAPI, const std::string& ARecurso) {
    if (!Q_Romaneio->Active()) AbreRomaneio(Q_Romaneio);
    const std::string placa = Texto(Q_Romaneio, "PLACA_VEICULO");
    const std::int64_t veiculo = Q_Romaneio->FieldByName("CODIGO_VEICULO")->AsInteger();
    return Buscar(AIdAPI, ARecurso,
                  {"BuscarVeiculo", "Buscando veículo", "Veículo encontrado, iniciando atualização do veículo",
                   ui::clGreen, "Veículo não encontrado, iniciando inclusão do veículo", ui::clBlack,
                   "Atenção! Falha na Busca de Veículo - ", placa, "BuscarVeiculo Placa: " + placa, Numero(),
                   &TF_IntegracaoMonitoramentoViagens::EnviarVeiculoTrafegus, "EnviarVeiculo", false, "", false, false,
                   [veiculo](const std::string& codigo) { AtualizaVeiculo(codigo, veiculo); }});
}

// Looks the driver up by document number and keeps the code under the entity id, which is also the
// log key. Of the three lookups that go through Buscar, this is the one that raises the text for a
// resource not configured.
bool TF_IntegracaoMonitoramentoViagens::BuscarMotorista(std::int64_t AIdAPI, const std::string& ARecurso) {
    if (!Q_Romaneio->Active()) AbreRomaneio(Q_Romaneio);
    const std::int64_t entidade = Q_Romaneio->FieldByName("ID_ENTIDADE_MOTORISTA")->AsInteger();
    return Buscar(AIdAPI, ARecurso,
                  {"BuscarMotorista", "Buscando motorista", "Motorista encontrado, iniciando atualização do motorista",
                   ui::clGreen, "Motorista não encontrado, iniciando inclusão do motorista", ui::clBlack,
                   "Atenção! Falha na Busca de Motorista - ", Texto(Q_Romaneio, "CPF_CNPJ_MOTORISTA"),
                   "BuscarMotorista Romaneio: " + Numero(), core::IntToStr(entidade), &TF_IntegracaoMonitoramentoViagens::EnviarMotorista,
                   "EnviarMotorista", true, "", false, true,
                   [entidade](const std::string& codigo) { AtualizaPessoa(codigo, entidade); }});
}

// Handles the one assistant on which Q_BuscaAjudanteRomaneio stands; it does not advance the
// query. To treat several, the caller has to move to the next row between calls. The code must be
// at the top level of the answer.
bool TF_IntegracaoMonitoramentoViagens::BuscarAjudante(std::int64_t AIdAPI, const std::string& ARecurso) {
    if (!Q_BuscaAjudanteRomaneio->Active()) AbreRomaneio(Q_BuscaAjudanteRomaneio);
    const std::int64_t entidade = Q_BuscaAjudanteRomaneio->FieldByName("ID_ENTIDADE_ENTREGADOR")->AsInteger();
    return Buscar(AIdAPI, ARecurso,
                  {"BuscarAjudante", "Buscando Ajudante", "Ajudante encontrado, iniciando atualização do ajudante",
                   ui::clBlack, "Ajudante não encontrado, iniciando inclusão do ajudante", ui::clGreen,
                   "Atenção! Falha na Busca do Ajudante - ", Texto(Q_BuscaAjudanteRomaneio, "CPF_CNPJ_ENTREGADOR"),
                   "BuscarAjudante Romaneio:" + Numero(), core::IntToStr(entidade), &TF_IntegracaoMonitoramentoViagens::EnviarAjudante,
                   "EnviarAjudante", true, "{}", true, false,
                   [entidade](const std::string& codigo) { AtualizaPessoa(codigo, entidade); }});
}

// Registers the vehicle of the current Q_Romaneio row. It does not open the query itself but
// counts on BuscarVeiculoTrafegus having done so. A refusal shows the whole error list and sets
// vErro.
bool TF_IntegracaoMonitoramentoViagens::EnviarVeiculoTrafegus(std::int64_t AIdAPI, const std::string& ARecurso) {
    const std::string placa = Texto(Q_Romaneio, "PLACA_VEICULO");
    const std::int64_t veiculo = Q_Romaneio->FieldByName("CODIGO_VEICULO")->AsInteger();
    const std::string ident = "EnviarVeiculo Placa: " + placa;
    return Incluir(AIdAPI, ARecurso,
                   {"Enviando veículo", "EnviarVeiculo", "BuscarVeiculo",
                    Embrulha("veiculo", json::Valor::Objeto()
                                            .Com("placa", T(placa))
                                            .Com("tipo_veiculo", T(NumeroTexto(Q_Romaneio, "TIPO_RODADO")))),
                    "codigo_veiculo", ident, Numero(), "Romaneio: " + Numero(), "Veículo enviado com sucesso!",
                    "Atenção! Falha no Envio de Veículo - ", true, true, false, [veiculo](const std::string& codigo) { AtualizaVeiculo(codigo, veiculo); }});
}

// Registers the driver from the Q_Romaneio row that BuscarMotorista left open. The new code, read
// from "codigo_motorista", goes through the same write-back as a code found by the lookup.
bool TF_IntegracaoMonitoramentoViagens::EnviarMotorista(std::int64_t AIdAPI, const std::string& ARecurso) {
    const std::int64_t entidade = Q_Romaneio->FieldByName("ID_ENTIDADE_MOTORISTA")->AsInteger();
    const std::string ident = "EnviarMotorista Romaneio: " + Numero();
    return Incluir(AIdAPI, ARecurso,
                   {"Enviando Motorista", "EnviarMotorista", "EnviarMotorista",
                    Embrulha("motorista", json::Valor::Objeto()
                                              .Com("cpf_motorista", T(Texto(Q_Romaneio, "CPF_CNPJ_MOTORISTA")))
                                              .Com("nome", T(Texto(Q_Romaneio, "NOME")))),
                    "codigo_motorista", ident, core::IntToStr(entidade), core::IntToStr(entidade), "Motorista enviado com sucesso!",
                    "Atenção! Falha no Envio do Motorista - ", true, true, false,
                    [entidade](const std::string& codigo) { AtualizaPessoa(codigo, entidade); }});
}

// Registers the assistant on the current row of Q_BuscaAjudanteRomaneio. Unlike the driver's, a
// refusal here shows only its first text and leaves vErro alone, so the run can go on, and the
// call is logged before it is judged.
bool TF_IntegracaoMonitoramentoViagens::EnviarAjudante(std::int64_t AIdAPI, const std::string& ARecurso) {
    const std::int64_t entidade = Q_BuscaAjudanteRomaneio->FieldByName("ID_ENTIDADE_ENTREGADOR")->AsInteger();
    const std::string ident = "EnviarAjudante Romaneio: " + Numero();
    return Incluir(
        AIdAPI, ARecurso,
        {"Enviando ajudante", "EnviarAjudante", "EnviarAjudante",
         Embrulha("ajudante", json::Valor::Objeto()
                                  .Com("cpf_ajudante", T(Texto(Q_BuscaAjudanteRomaneio, "CPF_CNPJ_ENTREGADOR")))
                                  .Com("nome", T(Texto(Q_BuscaAjudanteRomaneio, "ENTREGADOR_NOME")))),
         "codigo_embarcador", ident, core::IntToStr(entidade), core::IntToStr(entidade), "Ajudante enviado com sucesso!",
         "Atenção! Falha no Envio do Ajudante - ", false, false, true,
         [entidade](const std::string& codigo) { AtualizaPessoa(codigo, entidade); }});
}

// Follows the lookup steps without Buscar, because a carrier that is found needs no write-back. It
// opens Q_InserirViagemTrafegus itself, and EnviarTransportador then depends on that row.
bool TF_IntegracaoMonitoramentoViagens::BuscarTransportador(std::int64_t AIdAPI, const std::string& ARecurso) {
    exibirLog("Buscando Transportador", ui::clBlack);
    AbreRomaneio(Q_InserirViagemTrafegus);
    ConfereRecurso(AIdAPI, ARecurso, "BuscarTransportador");
    // With no row the document number is empty and the address is called without a suffix.
    const std::string documento =
        Q_InserirViagemTrafegus->IsEmpty() ? std::string() : Texto(Q_InserirViagemTrafegus, "DOCUMENTO_TRANSPORTADOR");
    const std::string ident = "BuscarTransportador Romaneio: " + Numero();
    const std::string url = Recurso() + Codifica(documento);
    try {
        const Resposta r = Chama("GET", url, "{}", true);
        // Called for its check alone: JSON that is not an object ends in the failure report, while
        // text that is not JSON goes on to the search for a code.
        Objeto(r, false);
        RegistraLogIntegracao(ARecurso, 2, AIdAPI, r.status, documento, url, r.texto, ident);
        if (!getCamposJsonString(r.texto, "codigo").empty()) {
            exibirLog("Transportador encontrado", ui::clGreen);
        } else {
            exibirLog("Transportador não encontrado, iniciando inclusão do transportador", ui::clGreen);
            EnviarTransportador(AIdAPI, "EnviarTransportador");
        }
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        FalhaAborta(ultima_.status, "BuscarTransportador", "{}", ident,
                    "Atenção! Falha na Busca do Transportador - " + Retorno(e));
    }
    return true;
}

// Registers the carrier from the row BuscarTransportador opened, or with empty texts when there is
// none. The same name goes into "nome" and "razao_social", and the returned code serves only to
// recognise success.
bool TF_IntegracaoMonitoramentoViagens::EnviarTransportador(std::int64_t AIdAPI, const std::string& ARecurso) {
    const bool vazio = Q_InserirViagemTrafegus->IsEmpty();
    const std::string documento = vazio ? std::string() : Texto(Q_InserirViagemTrafegus, "DOCUMENTO_TRANSPORTADOR");
    const std::string razao = vazio ? std::string() : Texto(Q_InserirViagemTrafegus, "RAZAO_SOCIAL");
    return Incluir(AIdAPI, ARecurso,
                   {"Enviando Transportador", "EnviarTransportador", "EnviarTransportador",
                    Embrulha("transportador", json::Valor::Objeto()
                                                  .Com("documento_transportador", T(documento))
                                                  .Com("tipo_pessoa", T("pjur"))
                                                  .Com("nome", T(razao))
                                                  .Com("razao_social", T(razao))),
                    "codigo_transportador", "EnviarTransportador Romaneio: " + Numero(), documento, documento,
                    "Transportador enviado com sucesso!", "Atenção! Falha no Envio do Transportador - ", false, true,
                    false, {}});
}

// Builds the trip document from the queries: each row of Q_InserirViagemTrafegus becomes a trip
// with its origin, places, CT-es and their invoices, and a destination. The detail queries are
// shared and reopened with new parameters at each level, so the nesting order matters.
std::string TF_IntegracaoMonitoramentoViagens::MontaViagem() {
    for (db::Query* q : {Q_InserirViagemTrafegus, Q_VeiculoTrafegus, Q_MotoristaTrafegus, Q_OrigemEmpresaTrafegus})
        AbreRomaneio(q);
    // Reads an address from the current row. For a delivery place (local true) the street goes
    // through LogradouroLocal together with the number; for the destination it stays as it is.
    auto endereco = [](db::Query* q, bool local) {
        viagens::EnderecoTrafegus e;
        e.descricao = viagens::TextoTrafegus(Texto(q, "NOME_FANTASIA"), 30);
        const std::string rua = viagens::TextoTrafegus(Texto(q, "ENDERECO"), 0);
        e.logradouro = local ? viagens::LogradouroLocal(rua, Texto(q, "NUMERO")) : rua;
        e.cep = viagens::SoDigitos(Texto(q, "CEP"));
        e.numero = Texto(q, "NUMERO");
        e.bairro = viagens::TextoTrafegus(Texto(q, "BAIRRO"), 30);
        e.cidade = Texto(q, "CODIGO_MUNICIPIO_IBGE");
        e.estado = Texto(q, "ESTADO");
        // Coordinates are cut, not rounded, to ten characters: "-20.46971299" becomes
        // "-20.469712". A shorter text is left whole.
        e.latitude = Texto(q, "LATITUDE").substr(0, 10);
        e.longitude = Texto(q, "LONGITUDE").substr(0, 10);
        return e;
    };
    // Turns the CT-e on which c stands into a record with its invoices. It moves only the invoice
    // query, so the caller's loop over c keeps its place.
    auto conhecimento = [this](db::Query* c) {
        viagens::ConhecimentoTrafegus cte{Chave(c, "NUMERO_DOCUMENTO"),
                                          NumeroTexto(c, "VALOR_PRESTACAO_SERVICO_TOTAL"), {}};
        // Closed first so that the Open below runs again with this CT-e's parameters instead of
        // giving the invoices of the one before.
        Q_NFeConhecimentosTrafegus->Close();
        Q_NFeConhecimentosTrafegus->ParamByName("ID_CTE")->SetAsInteger(c->FieldByName("ID_CTE")->AsInteger());
        Q_NFeConhecimentosTrafegus->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(vSequencialRomaneio);
        for (Q_NFeConhecimentosTrafegus->Open(); !Q_NFeConhecimentosTrafegus->Eof(); Q_NFeConhecimentosTrafegus->Next())
            cte.notas.push_back({Chave(Q_NFeConhecimentosTrafegus, "VNFI_NUMERO"),
                                 Chave(Q_NFeConhecimentosTrafegus, "VNFI_PEDIDO"),
                                 NumeroTexto(Q_NFeConhecimentosTrafegus, "VNFI_VALOR")});
        return cte;
    };
    std::vector<viagens::ViagemTrafegus> lista;
    for (Q_InserirViagemTrafegus->First(); !Q_InserirViagemTrafegus->Eof(); Q_InserirViagemTrafegus->Next()) {
        viagens::ViagemTrafegus v;
        v.codigoExterno = Chave(Q_InserirViagemTrafegus, "VIAG_CODIGO_EXTERNO");
        v.tipoTransporte = Texto(Q_InserirViagemTrafegus, "VIAG_TTRA_CODIGO");
        v.pgr = Chave(Q_InserirViagemTrafegus, "VIAG_PGPG_CODIGO");
        v.documentoTransportador = Texto(Q_InserirViagemTrafegus, "DOCUMENTO_TRANSPORTADOR");
        v.valorCarga = NumeroTexto(Q_InserirViagemTrafegus, "VIAG_VALOR_CARGA");
        // The vehicle and driver queries are walked once for all the trips.
        for (; !Q_VeiculoTrafegus->Eof(); Q_VeiculoTrafegus->Next()) v.placas.push_back(Texto(Q_VeiculoTrafegus, "PLACA"));
        // There is no return to the first row, so the first trip takes the plates and CPFs, and
        // with two trips the second has both lists empty.
        for (; !Q_MotoristaTrafegus->Eof(); Q_MotoristaTrafegus->Next())
            v.cpfs.push_back(Texto(Q_MotoristaTrafegus, "CPF_MOTO"));
        // The route is optional: Q_Romaneio is not opened here, and without an open row the
        // coordinates are empty.
        v.coordenadas = Q_Romaneio->Active() && !Q_Romaneio->IsEmpty() ? Texto(Q_Romaneio, "POLYLINE_ROTEIRIZADOR") : "";
        if (!Q_OrigemEmpresaTrafegus->IsEmpty()) {
            db::Query* o = Q_OrigemEmpresaTrafegus;
            v.origem = {Texto(o, "NOME_FANTASIA"), Texto(o, "ENDERECO"), Texto(o, "CEP"), Texto(o, "NUMERO"),
                        Texto(o, "BAIRRO"), Texto(o, "CIDADE"), Texto(o, "UF"), Texto(o, "REFE_LATITUDE"),
                        Texto(o, "REFE_LONGITUDE")};
        }
        // Opened for each trip, since the loop below leaves the query at its end.
        AbreRomaneio(Q_LocalEntregaTrafegus);
        for (; !Q_LocalEntregaTrafegus->Eof(); Q_LocalEntregaTrafegus->Next()) {
            viagens::LocalTrafegus l{endereco(Q_LocalEntregaTrafegus, true), {}};
            // The CT-es are chosen by load list and customer alone, so the place's current row has
            // to be read before the next step of the outer loop.
            Q_ConhecimentosTrafegus->Close();
            Q_ConhecimentosTrafegus->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(vSequencialRomaneio);
            Q_ConhecimentosTrafegus->ParamByName("CODIGO_CLIENTE")
                ->SetAsInteger(Q_LocalEntregaTrafegus->FieldByName("CODIGO_CLIENTE")->AsInteger());
            for (Q_ConhecimentosTrafegus->Open(); !Q_ConhecimentosTrafegus->Eof(); Q_ConhecimentosTrafegus->Next())
                l.conhecimentos.push_back(conhecimento(Q_ConhecimentosTrafegus));
            v.locais.push_back(std::move(l));
        }
        // The destination is the first place loaded, its street whole, with the first CT-e.
        Q_LocalEntregaTrafegus->First();
        // Without places the destination keeps its default, empty address instead of reading a row
        // that is not there.
        if (!Q_LocalEntregaTrafegus->IsEmpty()) v.destino.endereco = endereco(Q_LocalEntregaTrafegus, false);
        // Only the row on which this query opens is used, so the destination carries one CT-e at
        // most.
        Q_ConhecimentoUltimaEntregaTrafegus->Close();
        Q_ConhecimentoUltimaEntregaTrafegus->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(vSequencialRomaneio);
        Q_ConhecimentoUltimaEntregaTrafegus->Open();
        if (!Q_ConhecimentoUltimaEntregaTrafegus->IsEmpty())
            v.destino.conhecimentos.push_back(conhecimento(Q_ConhecimentoUltimaEntregaTrafegus));
        lista.push_back(std::move(v));
    }
    return viagens::DocumentoViagem(lista, core::Now(), Fuso());
}

// Sends the trip and keeps the provider's trip code on the load list. The document is built before
// the try block, so an error while building it goes to the caller as it is and not into the
// failure report.
bool TF_IntegracaoMonitoramentoViagens::InserirViagem(std::int64_t AIdAPI, const std::string& ARecurso) {
    exibirLog("Enviando Viagem", ui::clBlack);
    ConfereRecurso(AIdAPI, ARecurso, "InserirViagem");
    const std::string url = Recurso();
    const std::string ident = "InserirViagem Romaneio: " + Numero();
    const std::string documento = MontaViagem();
    try {
        const Resposta r = Chama("POST", url, documento, true);
        const json::Valor* objeto = Objeto(r, true);
        const json::Valor* erro = objeto->Membro("error");
        if (erro && !erro->EhLista()) throw core::Exception("O membro error do retorno não é uma lista.");
        const std::string codigo = getCamposJsonString(r.texto, "cod_viagem");
        if (!codigo.empty()) {
            // Set only when the trip was accepted; a refusal leaves the earlier vStatusCode in
            // place.
            vStatusCode = r.status;
            auto u = NovaQuery(sql::AtualizaViagemInserida);
            u->ParamByName("ID_VIAGEM")->SetAsInteger(Codigo(codigo));
            u->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(vSequencialRomaneio);
            u->ExecSQL();
            exibirLog("Viagem enviado com sucesso!", ui::clGreen);
            // Set after the update has run, so a trip code that could not be stored does not mark
            // the trip as done.
            vViagemFaturada = true;
            RegistraLogIntegracao(ARecurso, 0, AIdAPI, r.status, Numero(), documento, r.texto, ident);
            return true;
        }
        if (!erro) throw core::Exception("O retorno do provedor não traz o código da viagem nem a lista de erros.");
        exibirLog(erro->Serializa(), ui::clRed);
        // A refusal is a normal end: it is logged with 999 and returns true, and vErro is what
        // tells the run to stop.
        vErro = true;
        RegistraLogIntegracao(ARecurso, 0, AIdAPI, 999, Numero(), documento, r.texto, ident);
        return true;
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        FalhaAborta(ultima_.status, "enviarViagem", documento, ident,
                    "Atenção! Falha no Envio de Viagem - " + Retorno(e) + ", verique no console de integração");
    }
}

// Confirms the trip at the provider. Q_Romaneio is opened again, not reused as in the lookups, so
// the trip code is read from the database at this point.
bool TF_IntegracaoMonitoramentoViagens::AtualizarViagem(std::int64_t AIdAPI, const std::string& ARecurso) {
    exibirLog("Efetivando Viagem", ui::clBlack);
    AbreRomaneio(Q_Romaneio);
    ConfereRecurso(AIdAPI, ARecurso, "AtualizarViagem");
    // No row gives "0"; a row whose trip code is null gives an empty text.
    const std::string id = Q_Romaneio->IsEmpty() ? "0" : Chave(Q_Romaneio, "ID_VIAGEM_TRAFEGUS");
    // The configured address carries the mark: ".../:id_viagem/status" with trip 123 becomes
    // ".../123/status".
    const std::string url = core::StringReplace(Recurso(), ":id_viagem", Codifica(id), core::rfReplaceAll);
    const std::string corpo = R"( {"status_viagem": {"id_novo_status": 1}})";
    try {
        const Resposta r = Chama("PUT", url, corpo, true);
        // Only 201 counts as confirmed. Another status, 200 included, shows the body in red and
        // leaves the load list unchanged; both outcomes are logged with the real status.
        if (r.status == 201) {
            vStatusCode = 201;
            auto u = NovaQuery(sql::AtualizaStatusMonitoramento);
            u->ParamByName("STATUS")->SetAsString("2");
            u->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(vSequencialRomaneio);
            u->ExecSQL();
            exibirLog("Viagem Efetivada com sucesso!", ui::clGreen);
        } else {
            exibirLog(r.texto, ui::clRed);
        }
        RegistraLogIntegracao(ARecurso, 0, AIdAPI, r.status, Numero(), corpo, r.texto, "Efetivando viagem");
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        FalhaAborta(ultima_.status, "efetivarviagem", corpo, "Efetivando viagem Pendente",
                    "Atenção! Falha na efetivação da viagem - " + Retorno(e) + ", verique no console de integração");
    }
    return true;
}

// Cancels the trip at the provider. Failures of the call are handled differently from the other
// operations: a red line and a false result, with no failure report and no abort.
bool TF_IntegracaoMonitoramentoViagens::CancelarViagem(std::int64_t AIdAPI, const std::string& ARecurso) {
    exibirLog("CancelarViagem", ui::clBlack);
    AbreRecurso(AIdAPI, ARecurso);
    AbreRomaneio(Q_Romaneio);
    ConfereRecurso(AIdAPI, ARecurso, "CancelarViagem");
    const std::string id = Q_Romaneio->IsEmpty() ? "0" : Chave(Q_Romaneio, "ID_VIAGEM_TRAFEGUS");
    std::string url = Recurso();
    // 10 is the length of ":id_viagem". Only the first mark is replaced, and an address without
    // one is used unchanged.
    if (const auto p = url.find(":id_viagem"); p != std::string::npos) url.replace(p, 10, Codifica(id));
    const std::string corpo = R"( {"status_viagem": {"id_novo_status": 2}})";
    try {
        const Resposta r = Chama("PUT", url, corpo, true);
        // The body is checked before the status, so an answer that is not a JSON object goes to
        // the handler below even with status 201.
        Objeto(r, true);
        if (r.status != 201) {
            exibirLog(r.texto, ui::clRed);
            // A refused cancellation also returns true; it writes no log row and leaves the
            // monitoring status and vStatusCode as they were.
            return true;
        }
        vStatusCode = 201;
        auto u = NovaQuery(sql::AtualizaStatusMonitoramento);
        u->ParamByName("STATUS")->SetAsString("3");
        u->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(vSequencialRomaneio);
        u->ExecSQL();
        exibirLog("Viagem Cancelada com sucesso!", ui::clGreen);
        RegistraLogIntegracao(ARecurso, 0, AIdAPI, 201, Numero(), corpo, r.texto, "Cancelamento viagem");
        return true;
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog("Atenção! Falha no cancelamento da viagem - " + Retorno(e) + ", verique no console de integração",
                  ui::clRed);
        return false;
    }
}
