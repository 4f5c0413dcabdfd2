// The Ravex operations of the trip-monitoring window: the invoiced trip of a load list,
// one delivery per order, the authorised NF-e under the delivery of their order and their
// items, each new Ravex id kept on its own row so that a repeated "Envia" sends only what is
// missing; and the cancellation, which clears those ids so the trip can go again. Ravex
// takes a call when it answers 200 with "success" true; the new id is its "data".
#include <functional>

#include "integrations/trips/Provedores.sql.h"
#include "integrations/trips/U_IntegracaoMonitoramentoViagens.h"
#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "shell/GlobalSessao.h"

namespace {

namespace json = integrations::json;
namespace sql = U_IntegracaoMonitoramentoViagens_sql;
namespace provedores = Provedores_sql;

std::string Texto(db::Query* q, const char* campo) { return q->FieldByName(campo)->AsString(); }

// A key or document number column as its digits (null: empty).
std::string Chave(db::Query* q, const char* campo) {
    db::Field* f = q->FieldByName(campo);
    return f->IsNull() ? std::string() : core::IntToStr(f->AsInteger());
}

// A measure as its shortest text with a point, whatever the workstation's format ("12.5",
// whole numbers without decimals; null: empty).
std::string NumeroTexto(db::Query* q, const char* campo) {
    // Differs from Ponto on null: here the text is empty, there it is "0". The choice between the
    // two decides what the provider receives for a missing value.
    db::Field* f = q->FieldByName(campo);
    return f->IsNull() ? std::string() : core::DecimalText(f->AsFloat(), '.');
}

// A number column with a decimal point whatever the workstation's format (none: 0).
std::string Ponto(db::Query* q, const char* campo) {
    db::Field* f = q->FieldByName(campo);
    if (f->IsNull()) return "0";
    // A local copy of the settings, so the changed separator holds for this one conversion and the
    // rest of the program keeps its own format.
    core::FormatSettings fs = core::Settings();
    fs.DecimalSeparator = '.';
    return core::FloatToStr(f->AsFloat(), fs);
}

// The local date-time as the providers read it, with no zone conversion.
std::string Iso(core::TDateTime t) { return core::FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss.zzz\"Z\"", t); }

// The time comes from a database query and not from the workstation's clock. Each call runs the
// query again, so two calls in a row can differ slightly.
core::TDateTime AgoraServidor() {
    auto q = NovaQuery(provedores::DataHoraServidor);
    q->Open();
    return q->FieldByName("DATA")->AsDateTime();
}

// Text made of blanks counts as empty too, so a blank id column reads as "not sent yet".
bool Vazio(db::Query* q, const char* campo) { return core::Trim(q->FieldByName(campo)->AsString()).empty(); }

json::Valor T(const std::string& s) { return json::Valor::Texto(s); }

}  // namespace

// One Ravex call described as data, for ExecutaRavex to run. The operations fill it by position,
// so the order of the fields is part of its use: a field added or moved here changes the meaning
// of each initialiser below. The functions capture local variables of the operation by reference,
// which holds because ExecutaRavex calls them before the operation returns. The const char* fields
// own nothing, and their texts must outlive the step.
struct TF_IntegracaoMonitoramentoViagens::PassoRavex {
    const char* inicio = nullptr;  // the start line, when the operation has one
    // Names the operation for the settings check and is kept in vRecurso when the call fails.
    const char* rotulo;
    bool abortar;  // the settings checks end the command (else they flag and the call goes)
    const char* metodo;
    // A function and not a text, so that the address is put together after the settings check and
    // inside the try, where an exception becomes a reported failure.
    std::function<std::string()> url;
    // Sent as it is and kept in vJsonEnvio on failure. The GET steps give "{}".
    std::string corpo;
    // Kept in vIdentificador on failure, as the text of the pending operation.
    const char* pendente;
    std::string falha, fim;  // the red line around the answer
    bool marcaErro;          // a failure sets vErro
    bool recusaFalha;        // a refusal is a failure
    // Runs on an accepted answer, normally to store the new id and write the log. An exception
    // thrown in it is handled like a failed call.
    std::function<bool(const Resposta&)> sucesso;
    // Runs on a refusal when recusaFalha is false. Steps with recusaFalha true give an empty
    // function, which is not reached.
    std::function<void(const Resposta&)> recusa;
};

// Both conditions are needed: a 200 whose "success" is "false" is a refusal, and so is a "true"
// that comes with another status.
bool TF_IntegracaoMonitoramentoViagens::SucessoRavex(const Resposta& r) {
    return r.status == 200 && getCamposJsonString(r.texto, "success") == "true";
}

// Runs a step from the start line to the result. An accepted answer gives what sucesso returns, a
// tolerated refusal also gives true, and both turn to false when the settings check did not pass.
// An exception or a refusal marked as failure gives false. So true alone does not prove that Ravex
// took the call; a caller that must know has to look further, as enviarItensPedido does with
// ultima_.
bool TF_IntegracaoMonitoramentoViagens::ExecutaRavex(std::int64_t AIdAPI, const std::string& ARecurso, const PassoRavex& p) {
    if (p.inicio) exibirLog(p.inicio, ui::clBlack);
    // Outside the try, so an abort raised by the check is not reported as a failed call. When the
    // step does not abort, the result is remembered and the call still goes out.
    const bool configurado = ConfereRecurso(AIdAPI, ARecurso, p.rotulo, p.abortar);
    try {
        const Resposta r = Chama(p.metodo, p.url(), p.corpo, false);
        Objeto(r, false);
        if (SucessoRavex(r)) {
            vStatusCode = 200;
            // sucesso stands first on purpose: with the operands swapped, a false configurado
            // would skip it, and the id Ravex has just given would not be stored.
            return p.sucesso(r) && configurado;
        }
        // Throwing sends the refusal through the handler below, so it is reported and kept like a
        // failure of the connection.
        if (p.recusaFalha) throw core::Exception("Ravex recusou a chamada.");
        p.recusa(r);
        return configurado;
    } catch (const core::EAbort&) {
        // An abort is not a failed call, so it passes on without a red line and without touching
        // the fields set below.
        throw;
    } catch (const std::exception& e) {
        // The details of the failed call stay in these members after the step has ended. The
        // status comes from ultima_ because r does not exist in the handler.
        vStatusCode = ultima_.status;
        vRecurso = p.rotulo;
        vJsonEnvio = p.corpo;
        vIdentificador = p.pendente;
        exibirLog(p.falha + Retorno(e) + p.fim, ui::clRed);
        // Steps with marcaErro false tell their caller about the failure through the returned
        // false alone.
        if (p.marcaErro) vErro = true;
        return false;
    }
}

// Stores a Ravex id on one row. The statement must have a parameter named ID and one with the name
// given in chave; the latter picks the row. An empty id clears the column, which is how
// cancelarViagemFaturada undoes the registrations.
void TF_IntegracaoMonitoramentoViagens::GravaId(const std::vector<std::string>& comando, const char* chave,
                                               std::int64_t valorChave, const std::string& id) {
    auto u = NovaQuery(comando);
    if (id.empty()) {
        // A null value carries no type of its own, so the parameter is told its type before it
        // gets the null.
        u->ParamByName("ID")->SetDataType(db::FieldType::Integer);
        u->ParamByName("ID")->SetValue(db::Value());
    } else {
        // Blanks around the number are allowed: " 815 " is stored as 815, while "A815" throws.
        // Called from a step's sucesso, that exception makes ExecutaRavex report a failure
        // although the answer was accepted.
        std::int64_t n = 0;
        // Ravex's ids are whole numbers; another text is an answer the system cannot keep.
        if (!core::TryStrToInt64(core::Trim(id), n)) throw core::Exception("Id inválido no retorno: " + id);
        u->ParamByName("ID")->SetAsInteger(n);
    }
    u->ParamByName(chave)->SetAsInteger(valorChave);
    u->ExecSQL();
}

// Reads the items of the invoice in vSequencialNota, so that member must be set first. The query
// is closed before the parameters change, and after Open it stands on the first item, which lets
// the callers loop without calling First.
void TF_IntegracaoMonitoramentoViagens::AbreItensNota() {
    db::Query* itens = Q_ItensNotasFiscais;
    itens->Close();
    itens->ParamByName("ID_NOTA_FISCAL")->SetAsInteger(vSequencialNota);
    itens->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(vSequencialRomaneio);
    itens->ParamByName("CODIGO_EMPRESA")->SetAsInteger(vCodigoEmpresa);
    itens->Open();
}

void TF_IntegracaoMonitoramentoViagens::openQuerys(const std::string& vProcesso) {
    // For any other layout nothing is opened, so the Ravex operations find these queries as they
    // were.
    if (Layout() != "X") return;
    // Opening the three queries again also brings in ids stored since the last time, because
    // GravaId writes through a query of its own and not through these rows.
    if (vProcesso == "MonitoramentoRavex") {
        AbreRomaneio(Q_ViagemFaturada);
        AbreRomaneio(Q_Entregas);
        AbreRomaneio(Q_NotasFiscais);
    }
    if (vProcesso == "EnviaPedidoRavex") {
        // The route-planning window's current order, its customer and the customer's type.
        vSequencialPedido = contexto_.roteirizacao ? contexto_.roteirizacao->PedidoAtual() : 0;
        // Needs vSequencialPedido from the line above, and the customer query below needs the
        // order opened here, so the three steps keep this order.
        AbrePedido(Q_Pedido);
        db::Query* c = Q_ValidaClienteRavex;
        c->Close();
        // Without an order the customer code 0 is used, so the query is opened in either case.
        c->ParamByName("CODIGO_CLIENTE")->SetAsInteger(Q_Pedido->IsEmpty() ? 0 : Q_Pedido->FieldByName("CODIGO_CLIENTE")->AsInteger());
        c->Open();
        // The two codes are kept because later steps store ids under them: vCodigoCliente in
        // ObterLocalRavex and enviarPontoReferencia, vSequencialTipoCliente in
        // enviarGrupoReferencia. Both are 0 when no customer was found.
        vCodigoCliente = c->IsEmpty() ? 0 : c->FieldByName("CODIGO_CLIENTE")->AsInteger();
        vSequencialTipoCliente = c->IsEmpty() ? 0 : c->FieldByName("SEQUENCIAL_TIPO_CLIENTE")->AsInteger();
    }
}

// Opens a query for the order in vSequencialPedido. It serves any query with these two parameters:
// Q_Pedido in openQuerys and Q_Peso in enviarPedido.
void TF_IntegracaoMonitoramentoViagens::AbrePedido(db::Query* q) {
    q->Close();
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(vCodigoEmpresa);
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(vSequencialPedido);
    q->Open();
}

// Looks the trip up by the load list's identifier. "Not found" is no failure: it writes a line and
// the result stays true as long as the settings check passed. The answer goes to the log and no id
// is stored from it.
bool TF_IntegracaoMonitoramentoViagens::localizarViagemFaturadaIdentificador(std::int64_t AIdAPI,
                                                                            const std::string& ARecurso) {
    const std::string identificador = Chave(Q_ViagemFaturada, "IDENTIFICADOR");
    // The values follow the field order of PassoRavex. Here the settings check does not end the
    // command, a failure sets vErro, and a refusal counts as "not found".
    PassoRavex p{"Localizando Viagem Faturada", "localizarViagemFaturadaIdentificador", false, "GET",
                 [&] { return Recurso() + Codifica(identificador); }, "{}", "Localiza Viagem Faturada Pendente",
                 "Atenção! Falha no Localiza Viagem Faturada - ", ", verifique no console de integração", true, false,
                 [&](const Resposta& r) {
                     exibirLog("Viagem Faturada encontrada", ui::clGreen);
                     RegistraLogIntegracao(ARecurso, 0, AIdAPI, 200, identificador, "{}", r.texto,
                                           "Localiza Viagem Faturada");
                     return true;
                 },
                 [&](const Resposta&) { exibirLog("Viagem Faturada não encontrada", ui::clHighlight); }};
    return ExecutaRavex(AIdAPI, ARecurso, p);
}

// Registers the trip and stores its Ravex id on the load list. A refusal shows the answer and sets
// vErro but does not throw, so the result can still be true; a caller has to read vErro to tell a
// refusal from a success.
bool TF_IntegracaoMonitoramentoViagens::enviarViagemFaturada(std::int64_t AIdAPI, const std::string& ARecurso) {
    db::Query* v = Q_ViagemFaturada;
    // Read before the checks: the estimated start now, the end one day later.
    const std::string inicio = Iso(AgoraServidor());
    // A TDateTime counts days, so adding 1.0 gives the same time tomorrow: 08:00 on the 10th
    // becomes 08:00 on the 11th. The server is asked a second time, so the gap can be slightly
    // more than a day.
    const std::string fim = Iso(AgoraServidor() + 1.0);
    // One owner id fills both cooperativaId and transportadoraId.
    const std::string dono = Texto(v, "TRANSPORTADORA_ID");
    // Weights and the value go through Ponto and become "0" when null; distance and boxes go
    // through NumeroTexto and stay empty.
    const std::string corpo = json::Valor::Objeto()
                                  .Com("identificador", T(Chave(v, "IDENTIFICADOR")))
                                  .Com("estimativaInicio", T(inicio))
                                  .Com("estimativaFim", T(fim))
                                  .Com("temperaturaMinima", T("0"))
                                  .Com("temperaturaMaxima", T("0"))
                                  .Com("produto", T(""))
                                  .Com("observacoes", T(""))
                                  .Com("tipo", T("DIS"))
                                  .Com("pesoBrutoTotal", T(Ponto(v, "PESO_BRUTO_TOTAL")))
                                  .Com("pesoLiquidoTotal", T(Ponto(v, "PESO_LIQUIDO_TOTAL")))
                                  .Com("valor", T(Ponto(v, "VALOR")))
                                  .Com("numeroOrdemCarregamento", T(""))
                                  .Com("kmEstimado", T(NumeroTexto(v, "KM_FINAL")))
                                  .Com("quantidadeCaixas", T(NumeroTexto(v, "QUANTIDADE_CAIXAS")))
                                  .Com("possuiOrdemEspecial", json::Valor::Logico(false))
                                  .Com("divisaoEmpresarial", T("0"))
                                  .Com("computarIndicador", json::Valor::Logico(true))
                                  .Com("origemId", T("0"))
                                  .Com("destinoId", T("0"))
                                  .Com("tabelaFreteId", T("0"))
                                  .Com("motoristaId", T("0"))
                                  .Com("embarcadorId", T(Texto(v, "EMBARCADOR_ID")))
                                  .Com("unidadeId", T(Texto(v, "UNIDADE_ID")))
                                  .Com("cooperativaId", T(dono))
                                  .Com("transportadoraId", T(dono))
                                  .Com("veiculoId", T(Texto(v, "VEICULO_ID")))
                                  .Com("viagemPlanejadaId", T("0"))
                                  .Com("projetoId", T("0"))
                                  .Serializa();
    PassoRavex p{"Enviando Viagem Faturada", "enviarViagemFaturada", false, "POST", [&] { return Recurso(); }, corpo,
                 "Envio de Viagem Faturada Pendente", "Atenção! Falha no Envio de Viagem Faturada - ",
                 ", verique no console de integração", true, false,
                 [&](const Resposta& r) {
                     // Stored before the success line and the log, so that an id that cannot be
                     // kept leads to the failure report and not to both messages.
                     GravaId(provedores::AtualizaViagemMonitoramento, "SEQUENCIAL_ROMANEIO", vSequencialRomaneio,
                             getCamposJsonString(r.texto, "data"));
                     exibirLog("Viagem Faturada enviada com sucesso", ui::clGreen);
                     RegistraLogIntegracao(ARecurso, 0, AIdAPI, 200, "", corpo, r.texto,
                                           "Confirmação de Envio de Viagem Faturada Concluído");
                     return true;
                 },
                 [&](const Resposta& r) {
                     exibirLog(r.texto, ui::clRed);
                     vErro = true;
                 }};
    return ExecutaRavex(AIdAPI, ARecurso, p);
}

// Looks up the delivery of the current Q_Entregas row under the trip's Ravex id. That id is read
// from the open Q_ViagemFaturada row, so a trip sent a moment ago shows up here once the query has
// been opened again.
bool TF_IntegracaoMonitoramentoViagens::localizarEntrega(std::int64_t AIdAPI, const std::string& ARecurso) {
    const std::string viagem = Chave(Q_ViagemFaturada, "ID_MONITORAMENTO");
    const std::string ponto = Texto(Q_Entregas, "PONTOREFERENCIAID");
    const std::string identificador = Chave(Q_ViagemFaturada, "IDENTIFICADOR");
    // No start line, so a loop over many deliveries shows just the results. Not found is reported
    // and is not an error.
    PassoRavex p{nullptr, "localizarEntrega", false, "GET",
                 [&] { return RecursoCom({{":id_viagem_monitoramento", viagem}, {":id_integracao_ravex_pedido", ponto}}); },
                 "{}", "Localiza Entrega Pendente", "Atenção! Falha no Localiza Entrega - ",
                 ", verifique no console de integração", true, false,
                 [&](const Resposta& r) {
                     exibirLog("Entrega encontrada", ui::clGreen);
                     RegistraLogIntegracao(ARecurso, 0, AIdAPI, 200, identificador, "{}", r.texto, "Localiza Entrega");
                     return true;
                 },
                 [&](const Resposta&) { exibirLog("Entrega não encontrada", ui::clHighlight); }};
    return ExecutaRavex(AIdAPI, ARecurso, p);
}

// Sends the order of the current Q_Entregas row as a delivery of the trip. The body comes from
// that row but the new id is stored under vSequencialPedido, so the caller must keep both on the
// same order; otherwise the id lands on another order's row.
bool TF_IntegracaoMonitoramentoViagens::enviarEntrega(std::int64_t AIdAPI, const std::string& ARecurso) {
    db::Query* e = Q_Entregas;
    // The trip must already have its Ravex id in the open row, because the address is built from
    // it.
    const std::string viagem = Chave(Q_ViagemFaturada, "ID_MONITORAMENTO");
    const std::string corpo = json::Valor::Objeto()
                                  .Com("sequencia", T(Chave(e, "SEQUENCIA")))
                                  .Com("quantidadeEstimadaNotasFiscais", T("1"))
                                  .Com("latitude", T(Texto(e, "LATITUDE")))
                                  .Com("longitude", T(Texto(e, "LONGITUDE")))
                                  .Com("dataEstimadaInicioEntrega", json::Valor())
                                  .Com("dataEstimadaFimEntrega", json::Valor())
                                  .Com("pesoBruto", T(Ponto(e, "PESO_BRUTO")))
                                  .Com("pesoLiquido", T(Ponto(e, "PESO_LIQUIDO")))
                                  .Com("cubagem", json::Valor::Numero("0"))
                                  .Com("tipoCliente", T(Texto(e, "TIPO_CLIENTE")))
                                  .Com("cidade", T(Texto(e, "CIDADE")))
                                  .Com("bairro", T(Texto(e, "BAIRRO")))
                                  .Com("pontoReferenciaId", T(Texto(e, "PONTOREFERENCIAID")))
                                  .Com("agendamentoDataHora", json::Valor())
                                  .Serializa();
    // As with the trip, a refusal writes the answer in red and sets vErro without making the
    // result false.
    PassoRavex p{nullptr, "enviarEntrega", false, "POST",
                 [&] { return RecursoCom({{":id_viagem_monitoramento", viagem}}); }, corpo, "Envio de Entrega Pendente",
                 "Atenção! Falha no Envio de Entrega - ", ", verique no console de integração", true, false,
                 [&](const Resposta& r) {
                     // The stored id is what marks this order as sent; cancelarViagemFaturada
                     // clears it by the same key.
                     GravaId(provedores::AtualizaEntregaMonitoramento, "SEQUENCIAL_PEDIDO", vSequencialPedido,
                             getCamposJsonString(r.texto, "data"));
                     exibirLog("Entrega enviada com sucesso", ui::clGreen);
                     RegistraLogIntegracao(ARecurso, 0, AIdAPI, 200, core::IntToStr(vSequencialPedido), corpo, r.texto,
                                           "Confirmação de Envio de Entrega Concluído");
                     return true;
                 },
                 [&](const Resposta& r) {
                     exibirLog(r.texto, ui::clRed);
                     vErro = true;
                 }};
    return ExecutaRavex(AIdAPI, ARecurso, p);
}

// Sends the invoice of the current Q_NotasFiscais row and then its items that have no Ravex id
// yet. vSequencialNota must name the same invoice as the row: it is the key for the stored id and
// for the item query. The result speaks of the invoice alone; an item that fails does not change
// it.
bool TF_IntegracaoMonitoramentoViagens::enviarNotasFiscais(std::int64_t AIdAPI, const std::string& ARecurso) {
    db::Query* n = Q_NotasFiscais;
    // Kept as a named object and not built in one expression, because the CT-e members are added
    // under a condition between the first and the last group.
    json::Valor nota = json::Valor::Objeto();
    nota.Com("sequencia", T("1"))
        .Com("numero", T(Chave(n, "NUMERO")))
        .Com("serie", T(Texto(n, "SERIE")))
        .Com("tipoOperacao", T(Texto(n, "TIPO_OCORRENCIA")))
        .Com("estimativaInicio", json::Valor())
        .Com("estimativaFim", json::Valor())
        .Com("pesoBruto", T(Ponto(n, "PESO_BRUTO")))
        .Com("pesoLiquido", T(Ponto(n, "PESO_LIQUIDO")))
        .Com("cubagem", json::Valor::Numero("0"))
        .Com("valor", T(Ponto(n, "VALOR")))
        .Com("quantidadeCaixas", T(Ponto(n, "QUANTIDADE_CAIXAS")))
        .Com("observacoes", json::Valor())
        .Com("numeroOrdem", json::Valor())
        .Com("ordemEspecial", json::Valor::Logico(false));
    // Only an invoice with an authorised CT-e names it.
    if (!n->FieldByName("NUMERO_CTE")->IsNull())
        nota.Com("numeroCte", T(Chave(n, "NUMERO_CTE")))
            .Com("dataEmissaoCte", T(Iso(n->FieldByName("DATA_EMISSAO_CTE")->AsDateTime())))
            .Com("valorCte", T(Ponto(n, "VALOR_CTE")));
    // The estimated number of items is filled from the same column as quantidadeCaixas, so both
    // members carry the same figure.
    nota.Com("remetenteId", T(Texto(n, "REMETENTE_ID")))
        .Com("quantidadeEstimadaItens", T(Ponto(n, "QUANTIDADE_CAIXAS")))
        .Com("gerenteId", json::Valor::Numero("0"))
        .Com("supervisorId", json::Valor::Numero("0"))
        .Com("vendedorId", json::Valor::Numero("0"))
        .Com("numeroPedido", T(Texto(n, "NUMEROPEDIDO")));
    const std::string corpo = nota.Serializa();
    const std::string viagem = Chave(n, "ID_VIAGEM_MONITORAMENTO");
    // The same column fills numeroPedido in the body and the delivery marker in the address.
    const std::string entrega = Texto(n, "NUMEROPEDIDO");
    // The settings check ends the command, and a refusal counts as a failure, so false covers both
    // a refused and a broken call. vErro is not set.
    PassoRavex p{nullptr, "enviarNotasFiscais", true, "POST",
                 [&] { return RecursoCom({{":id_viagem_monitoramento", viagem}, {":id_entrega_monitoramento", entrega}}); },
                 corpo, "Envio de Notas Fiscais Pendente", "Atenção! Falha no Envio de Notas Fiscais - ",
                 ", verique no console de integração", false, true,
                 [&](const Resposta& r) {
                     // Kept in a member because enviarItensNotasFiscais needs it for its address;
                     // the open Q_NotasFiscais row does not get the new id from GravaId.
                     idNotaRavex_ = getCamposJsonString(r.texto, "data");
                     GravaId(provedores::AtualizaNotaMonitoramento, "ID_NOTA_FISCAL", vSequencialNota, idNotaRavex_);
                     exibirLog("Nota Fiscal enviada com sucesso", ui::clGreen);
                     RegistraLogIntegracao(ARecurso, 0, AIdAPI, 200, core::IntToStr(vSequencialNota), corpo, r.texto,
                                           "Confirmação de Envio de Nota Fiscal Concluído");
                     return true;
                 },
                 [](const Resposta&) {}};
    // Items are sent below an invoice, so without an accepted one there is nothing to attach them
    // to.
    if (!ExecutaRavex(AIdAPI, ARecurso, p)) return false;
    db::Query* itens = Q_ItensNotasFiscais;
    // Opened after the invoice was accepted, and it reads the ids as they are stored now, which is
    // what the test in the loop relies on.
    AbreItensNota();
    exibirLog("Enviando Itens da Nota Fiscal", ui::clBlack);
    for (; !itens->Eof(); itens->Next()) {
        const std::string id = Chave(itens, "ID_ITEM_NOTA");
        // An item with an id was taken earlier; sending it again would register it twice. With
        // three items of which the first has an id, the second and third are sent.
        if (!Vazio(itens, "ID_INTEGRACAO_MONITORAMENTO")) {
            exibirLog("Item Nota Fiscal: " + id + " já está integrado com Ravex", ui::clHighlight);
            continue;
        }
        // Must be set before the call: enviarItensNotasFiscais stores the new id under this
        // member.
        vSequencialItemNota = itens->FieldByName("ID_ITEM_NOTA")->AsInteger();
        exibirLog("Item Nota Fiscal: " + id, ui::clBlack);
        // A failed item leaves the rest of this invoice's items to the next "Envia".
        if (!enviarItensNotasFiscais(AIdAPI, "enviarItensNotasFiscais")) break;
    }
    // True even when the loop stopped early, since the invoice itself is registered.
    return true;
}

// Sends the current item row of the invoice that enviarNotasFiscais has just registered. It relies
// on that method for the row of both queries, for idNotaRavex_ and for vSequencialItemNota, so it
// cannot be called on its own without setting them.
bool TF_IntegracaoMonitoramentoViagens::enviarItensNotasFiscais(std::int64_t AIdAPI, const std::string& ARecurso) {
    db::Query* i = Q_ItensNotasFiscais;
    // SEQUENCIA is sent twice, as the item's sequence and as its prioridade.
    const std::string corpo = json::Valor::Objeto()
                                  .Com("sequencia", T(Chave(i, "SEQUENCIA")))
                                  .Com("referenciaItem", T(Texto(i, "REFERENCIA_ITEM")))
                                  .Com("descricaoItem", T(Texto(i, "DESCRICAO_ITEM")))
                                  .Com("unidade", T(Texto(i, "UNIDADE")))
                                  .Com("valorUnitario", T(Ponto(i, "VALOR_UNITARIO")))
                                  .Com("quantidade", T(Ponto(i, "QUANTIDADE")))
                                  .Com("pesoBruto", T(Ponto(i, "PESO_BRUTO")))
                                  .Com("pesoLiquido", T(Ponto(i, "PESO_LIQUIDO")))
                                  .Com("prioridade", T(Chave(i, "SEQUENCIA")))
                                  .Com("validoAte", json::Valor())
                                  .Com("dataFabricacao", json::Valor())
                                  .Com("produtoId", T(Texto(i, "PRODUTO_ID")))
                                  .Serializa();
    const std::string viagem = Chave(Q_NotasFiscais, "ID_VIAGEM_MONITORAMENTO");
    const std::string entrega = Texto(Q_NotasFiscais, "NUMEROPEDIDO");
    // The invoice's id comes from the member filled by the accepted invoice, while the trip and
    // the delivery come from the invoice row.
    const std::string nota = idNotaRavex_;
    // A refused item writes its answer and returns true once the settings check has passed, so the
    // caller's loop goes on to the next item. A false, as from a broken call, stops the loop.
    PassoRavex p{nullptr, "enviarItensNotasFiscais", true, "POST",
                 [&] {
                     return RecursoCom({{":id_viagem_monitoramento", viagem},
                                        {":id_entrega_monitoramento", entrega},
                                        {":id_integracao_monitoramento_nota", nota}});
                 },
                 corpo, "Envio de Itens da Nota Fiscal Pendente", "Atenção! Falha no Envio de Itens da Nota Fiscal - ",
                 ", verique no console de integração", false, false,
                 [&](const Resposta& r) {
                     // With the id on its row, the item is skipped the next time the invoice's
                     // items are gone through.
                     GravaId(provedores::AtualizaItemNotaMonitoramento, "ID_ITEM_NOTA", vSequencialItemNota,
                             getCamposJsonString(r.texto, "data"));
                     exibirLog("Itens da Nota Fiscal enviado com sucesso...", ui::clGreen);
                     RegistraLogIntegracao(ARecurso, 0, AIdAPI, 200, core::IntToStr(vSequencialItemNota), corpo,
                                           r.texto, "Envio Itens da Nota Fiscal Concluído");
                     return true;
                 },
                 [&](const Resposta& r) { exibirLog(r.texto, ui::clRed); }};
    return ExecutaRavex(AIdAPI, ARecurso, p);
}

// Cancels the trip at Ravex and then clears the stored ids from the trip down to the items. It
// handles its call itself instead of going through ExecutaRavex. True covers both a cancelled trip
// and a refusal, and false means that something threw; neither vErro nor the members with the
// failed call's details are set here.
bool TF_IntegracaoMonitoramentoViagens::cancelarViagemFaturada(std::int64_t AIdAPI, const std::string& ARecurso) {
    exibirLog("Cancelando Viagem Faturada", ui::clBlack);
    // This operation opens its resource itself, before the settings check; the other operations
    // here expect that to have been done.
    AbreRecurso(AIdAPI, ARecurso);
    // Opened again so that the trip's id is the one stored now, even if the trip was sent after
    // the query was last read.
    AbreRomaneio(Q_ViagemFaturada);
    ConfereRecurso(AIdAPI, ARecurso, "cancelarViagemFaturada");
    const std::string corpo = R"({"motivoId":20020})";
    try {
        // Without a load list row the id is "0", and the call is still made.
        const std::string viagem = Q_ViagemFaturada->IsEmpty() ? "0" : Chave(Q_ViagemFaturada, "ID_MONITORAMENTO");
        const Resposta r = Chama("PUT", RecursoCom({{":id_viagem_monitoramento", viagem}}), corpo, false);
        Objeto(r, false);
        if (!SucessoRavex(r)) {
            // Refused: every id stays.
            if (getCamposJsonString(r.texto, "success") == "false") exibirLog(r.texto, ui::clRed);
            // Leaving here is what keeps the ids: all the clearing stands below this point.
            return true;
        }
        vStatusCode = 200;
        // The empty id writes a null, after which the load list reads as not sent.
        GravaId(provedores::AtualizaViagemMonitoramento, "SEQUENCIAL_ROMANEIO", vSequencialRomaneio, "");
        // The loops below need the deliveries and invoices of this load list, and this opens both.
        // It does so for layout "X" alone, which is thus a condition for the clearing.
        openQuerys("MonitoramentoRavex");
        // The rows are just a list of keys here; each update runs through GravaId's own query and
        // does not disturb the loop.
        for (Q_Entregas->First(); !Q_Entregas->Eof(); Q_Entregas->Next()) {
            // The member is reused as the loop's key and keeps the last order's number afterwards.
            // The same goes for the invoice and item members below.
            vSequencialPedido = Q_Entregas->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger();
            GravaId(provedores::AtualizaEntregaMonitoramento, "SEQUENCIAL_PEDIDO", vSequencialPedido, "");
        }
        db::Query* itens = Q_ItensNotasFiscais;
        for (Q_NotasFiscais->First(); !Q_NotasFiscais->Eof(); Q_NotasFiscais->Next()) {
            // Set before AbreItensNota, which reads it to choose the items.
            vSequencialNota = Q_NotasFiscais->FieldByName("ID_NOTA_FISCAL")->AsInteger();
            GravaId(provedores::AtualizaNotaMonitoramento, "ID_NOTA_FISCAL", vSequencialNota, "");
            AbreItensNota();
            // AbreItensNota leaves the query on its first row. Two invoices with three items each
            // give two invoice updates and six item updates.
            for (; !itens->Eof(); itens->Next()) {
                vSequencialItemNota = itens->FieldByName("ID_ITEM_NOTA")->AsInteger();
                GravaId(provedores::AtualizaItemNotaMonitoramento, "ID_ITEM_NOTA", vSequencialItemNota, "");
            }
        }
        exibirLog("Viagem Faturada cancelada com sucesso", ui::clGreen);
        // Logged after the clearing, so the entry appears when all the ids could be reset.
        RegistraLogIntegracao(ARecurso, 0, AIdAPI, 200, "", corpo, r.texto, "Cancelamento Viagem Faturada Concluído");
        return true;
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // Reported in the window and handed back as false, so the command can go on.
        exibirLog("Atenção! Falha no Cancelamento da Viagem Faturada - " + Retorno(e) +
                      ", verique no console de integração",
                  ui::clRed);
        return false;
    }
}

// ---------------------------------------------------------------- route-planning registrations

void TF_IntegracaoMonitoramentoViagens::AbreVeiculoRoteirizacao(db::Query* q) {
    // Opens a vehicle query for the route-planning window's current vehicle. Without that window
    // the code 0 is used, as openQuerys does for the order.
    q->Close();
    q->ParamByName("CODIGO_EQUIPAMENTO")->SetAsInteger(contexto_.roteirizacao ? contexto_.roteirizacao->VeiculoAtual() : 0);
    q->Open();
}

// Registers the vehicle type of the current Q_TipoVeiculo row. It returns true or ends the
// command: it does not return false, so the caller needs no test before it goes on to the vehicle
// that refers to this type.
bool TF_IntegracaoMonitoramentoViagens::enviarTipoVeiculo(std::int64_t AIdAPI, const std::string& ARecurso) {
    db::Query* t = Q_TipoVeiculo;
    const std::string corpo = json::Valor::Objeto()
                                  .Com("nome", T(Texto(t, "DESCRICAO_PROPRIETARIO")))
                                  .Com("peso", T(Ponto(t, "CAPACIDADE_KG")))
                                  .Com("cubagem", T(Ponto(t, "CAPACIDADE_M3")))
                                  .Com("tara", T(Ponto(t, "TARA")))
                                  .Com("descricao", T(""))
                                  .Com("ehCavalo", json::Valor::Logico(false))
                                  .Serializa();
    // Taken from the same row as the body, before the call, so the new id goes to the type that
    // was really sent.
    const std::int64_t tipo = t->FieldByName("CODIGO_TIPO")->AsInteger();
    PassoRavex p{"Enviando Tipo Veículo...", "enviarTipoVeiculo", true, "POST", [&] { return Recurso(); }, corpo,
                 "Envio de Tipo Veículo Pendente", "Atenção! Falha no Envio do Tipo Veículo - ",
                 ", verifique no console de integração", false, true,
                 [&](const Resposta& r) {
                     GravaId(provedores::AtualizaTipoFrotaRavex, "CODIGO_TIPO", tipo, getCamposJsonString(r.texto, "data"));
                     exibirLog("Tipo Veículo enviado com sucesso...", ui::clGreen);
                     RegistraLogIntegracao(ARecurso, 0, AIdAPI, 200, core::IntToStr(tipo), corpo, r.texto,
                                           "Envio de Tipo Veículo Concluído");
                     return true;
                 },
                 [](const Resposta&) {}};
    // The red line has already been written by ExecutaRavex, so the abort adds no message of its
    // own and simply stops the steps that would follow.
    if (!ExecutaRavex(AIdAPI, ARecurso, p)) core::Abort();
    return true;
}

// Looks the vehicle's owner up by tax document and stores the carrier id that Ravex gives.
// vExisteTransportadora tells the caller whether one was found. A failed call ends the command
// without changing the flag, so its value counts only after a normal return.
bool TF_IntegracaoMonitoramentoViagens::localizarTransportadora(std::int64_t AIdAPI, const std::string& ARecurso) {
    db::Query* v = Q_Veiculo;
    const std::string documento = Texto(v, "CNPJ_CPF");
    const std::int64_t dono = v->FieldByName("CODIGO_PROPRIETARIO")->AsInteger();
    PassoRavex p{"Localizando Transportadora...", "localizarTransportadora", true, "GET",
                 [&] { return Recurso() + Codifica(documento); }, "{}", "Consulta de Transportadora Pendente",
                 "Atenção! Falha na Consulta da Transportadora - ", ", verifique no console de integração", false, false,
                 [&](const Resposta& r) {
                     // This lookup takes the id from the member "id", where the sending operations
                     // take it from "data".
                     const std::string id = getCamposJsonString(r.texto, "id");
                     GravaId(provedores::AtualizaProprietarioRavex, "CODIGO_PROPRIETARIO", dono, id);
                     // Set after the id is stored, so the flag does not say "found" when GravaId
                     // threw.
                     vExisteTransportadora = true;
                     exibirLog("Atualização Transportadora enviado com sucesso...", ui::clGreen);
                     RegistraLogIntegracao(ARecurso, 0, AIdAPI, 200, core::IntToStr(dono), "{}", r.texto, id);
                     return true;
                 },
                 // Not found is no error: the vehicle goes on without a carrier of Ravex's.
                 [&](const Resposta&) { vExisteTransportadora = false; }};
    if (!ExecutaRavex(AIdAPI, ARecurso, p)) core::Abort();
    return true;
}

// Registers the vehicle of the current Q_Veiculo row. The carrier and the type go in as Ravex ids
// read from that row, so ids stored by localizarTransportadora and enviarTipoVeiculo reach the
// body once the query has been opened again.
bool TF_IntegracaoMonitoramentoViagens::enviarVeiculoRavex(std::int64_t AIdAPI, const std::string& ARecurso) {
    db::Query* v = Q_Veiculo;
    // Trimmed because the number of axles is chosen by an exact comparison: "02" and "05" give
    // "2", and anything else, an empty text included, gives "3".
    const std::string rodado = core::Trim(Texto(v, "TIPO_RODADO"));
    const std::string corpo = json::Valor::Objeto()
                                  .Com("transportadoraId", T(Texto(v, "ID_INTEGRACAO_RAVEX")))
                                  .Com("tipoVeiculoId", T(Texto(v, "TIPOVEICULOID")))
                                  .Com("frota", T(Texto(v, "NUMERO_FROTA")))
                                  .Com("placa", T(Texto(v, "PLACA")))
                                  .Com("peso", T(Ponto(v, "CAPACIDADE_KG")))
                                  .Com("cubagem", T(Ponto(v, "CAPACIDADE_M3")))
                                  .Com("tara", T(Ponto(v, "TARA")))
                                  .Com("eixos", T(rodado == "02" || rodado == "05" ? "2" : "3"))
                                  .Com("spot", json::Valor::Logico(false))
                                  .Com("estrangeiro", json::Valor::Logico(false))
                                  .Serializa();
    const std::int64_t equipamento = v->FieldByName("CODIGO_EQUIPAMENTO")->AsInteger();
    PassoRavex p{"Enviando Veículo", "enviarVeiculo", true, "POST", [&] { return Recurso(); }, corpo,
                 "Envio de Veículo Pendente", "Atenção! Falha no Envio do Veículo - ",
                 ", verifique no console de integração", false, true,
                 [&](const Resposta& r) {
                     // Named because it is used twice: stored on the vehicle and written as the
                     // closing text of the log entry.
                     const std::string id = getCamposJsonString(r.texto, "data");
                     GravaId(provedores::AtualizaEquipamentoRavex, "CODIGO_EQUIPAMENTO", equipamento, id);
                     exibirLog("Veículo enviado com sucesso...", ui::clGreen);
                     RegistraLogIntegracao(ARecurso, 0, AIdAPI, 200, core::IntToStr(equipamento), corpo, r.texto, id);
                     return true;
                 },
                 [](const Resposta&) {}};
    // A vehicle that was refused or not stored ends the command here, after its report.
    if (!ExecutaRavex(AIdAPI, ARecurso, p)) core::Abort();
    return true;
}

// Registers the customer type as a reference group. The name comes from the route-planning window
// and is empty without it, while the id is stored under vSequencialTipoCliente, which openQuerys
// sets; both must speak of the same customer.
bool TF_IntegracaoMonitoramentoViagens::enviarGrupoReferencia(std::int64_t AIdAPI, const std::string& ARecurso) {
    const std::string corpo =
        json::Valor::Objeto()
            .Com("nome", T(contexto_.roteirizacao ? contexto_.roteirizacao->TipoClienteAtual() : std::string()))
            .Serializa();
    // The id the type had before the call. The log entry carries it where most other operations
    // put their own key.
    const std::string antes = Texto(Q_ValidaClienteRavex, "TIPO_CLIENTE_INTEGRACAO_RAVEX");
    PassoRavex p{"Enviando Tipo de Cliente...", "enviarGrupoReferencia", true, "POST", [&] { return Recurso(); }, corpo,
                 "Envio de Grupo de Referência Pendente", "Atenção! Falha no Envio do Grupo de Referência - ",
                 ", verifique no console de integração", false, true,
                 [&](const Resposta& r) {
                     GravaId(provedores::AtualizaTipoClienteRavex, "SEQUENCIAL_TIPO_CLIENTE", vSequencialTipoCliente,
                             getCamposJsonString(r.texto, "data"));
                     exibirLog("Tipo de Cliente enviado com sucesso...", ui::clGreen);
                     RegistraLogIntegracao(ARecurso, 0, AIdAPI, 200, antes, corpo, r.texto,
                                           "Confirmação de Envio do Grupo de Referência Concluído");
                     return true;
                 },
                 [](const Resposta&) {}};
    // The customer's registration refers to this group, so a failure stops the command before that
    // step.
    if (!ExecutaRavex(AIdAPI, ARecurso, p)) core::Abort();
    return true;
}

// Registers the product of the current Q_ItemPedido row and stores its id under
// vSequencialProduto, which must name that row's product. A refusal counts as a failure, but here
// it comes back as false and the caller decides whether to go on.
bool TF_IntegracaoMonitoramentoViagens::enviarProdutos(std::int64_t AIdAPI, const std::string& ARecurso) {
    db::Query* i = Q_ItemPedido;
    const std::string produto = core::IntToStr(vSequencialProduto);
    const std::string corpo = json::Valor::Objeto()
                                  .Com("codigo", T(Texto(i, "CODIGO_PRODUTO")))
                                  .Com("descricao", T(Texto(i, "DESCRICAO")))
                                  .Com("unidade", T(Texto(i, "UNIDADE_MEDIDA_INDEA")))
                                  .Com("pesoLiquido", T(Ponto(i, "PESO_LIQUIDO")))
                                  .Com("pesoBruto", T(Ponto(i, "PESO_BRUTO")))
                                  .Serializa();
    // A named text, because the step keeps just a pointer to its characters. A temporary would be
    // gone before ExecutaRavex writes the line.
    const std::string inicio = "Enviando Produto: " + produto;
    PassoRavex p{inicio.c_str(), "enviarProdutos", true, "POST", [&] { return Recurso(); }, corpo,
                 "Envio de Produto Pendente", "Atenção! Falha no Envio do Produto - ",
                 ", verifique no console de integração", false, true,
                 [&](const Resposta& r) {
                     GravaId(provedores::AtualizaProdutoRavex, "SEQUENCIAL_PRODUTO", vSequencialProduto,
                             getCamposJsonString(r.texto, "data"));
                     exibirLog("Produto: " + produto + " enviado com sucesso!", ui::clGreen);
                     RegistraLogIntegracao(ARecurso, 0, AIdAPI, 200, produto, corpo, r.texto, "Envio de Produto Concluído");
                     return true;
                 },
                 [](const Resposta&) {}};
    return ExecutaRavex(AIdAPI, ARecurso, p);
}

// Registers the order opened by openQuerys. The reference point goes in as the id read from the
// Q_Pedido row, so the customer must be registered and the query opened again before this step. It
// returns false on a refusal and leaves the reaction to the caller.
bool TF_IntegracaoMonitoramentoViagens::enviarPedido(std::int64_t AIdAPI, const std::string& ARecurso) {
    // Read before the checks: the first product's weight (by code) and the order's dates.
    AbrePedido(Q_Peso);
    db::Query* o = Q_Pedido;
    // This one weight is sent as both gross and net. Without a row it is "0", and a null weight
    // gives "0" too, through Ponto.
    const std::string peso = Q_Peso->IsEmpty() ? std::string("0") : Ponto(Q_Peso, "PESO_BRUTO");
    const std::string entrega = Iso(o->FieldByName("DATA_ENTREGA")->AsDateTime());
    const std::string emissao = Iso(o->FieldByName("DATA_EMISSAO")->AsDateTime());
    const std::string corpo = json::Valor::Objeto()
                                  .Com("numero", T(Chave(o, "NUMERO_PEDIDO")))
                                  .Com("estimativaEntrega", T(entrega))
                                  .Com("dataPedido", T(emissao))
                                  .Com("pesoBruto", T(peso))
                                  .Com("pesoLiquido", T(peso))
                                  .Com("valorPedido", T(Ponto(o, "VALOR_TOTAL")))
                                  .Com("observacoes", T(Texto(o, "OBSERVACAO")))
                                  .Com("unidadeId", T(Texto(Q_Parametros, "ID_EMPRESA_RAVEX")))
                                  .Com("pontoReferenciaId", T(Texto(o, "PONTOREFERENCIAID")))
                                  .Serializa();
    PassoRavex p{"Enviando Pedido", "enviarPedido", true, "POST", [&] { return Recurso(); }, corpo,
                 "Envio de Pedido Pendente", "Atenção! Falha no Envio do Pedido - ",
                 ", verique no console de integração", false, true,
                 [&](const Resposta& r) {
                     // Used for the order's row and as the identifier of the log entry. This step
                     // writes no success line to the window.
                     const std::string id = getCamposJsonString(r.texto, "data");
                     GravaId(provedores::AtualizaPedidoRavex, "SEQUENCIAL_PEDIDO", vSequencialPedido, id);
                     RegistraLogIntegracao(ARecurso, 0, AIdAPI, 200, id, corpo, r.texto,
                                           "Confirmação de Envio do Pedido Concluído");
                     return true;
                 },
                 [](const Resposta&) {}};
    return ExecutaRavex(AIdAPI, ARecurso, p);
}

// Sends the current Q_ItemPedido row as an item of an order Ravex already knows. The order's and
// the product's Ravex ids are read from that row, so both must be registered, and the query opened
// again, before the item goes. The new id is stored under vSequencialItemPedido, which has to
// match the row.
bool TF_IntegracaoMonitoramentoViagens::enviarItensPedido(std::int64_t AIdAPI, const std::string& ARecurso) {
    db::Query* i = Q_ItemPedido;
    const std::string item = core::IntToStr(vSequencialItemPedido);
    const std::string pedido = Texto(i, "PED_INTEGRACAO_RAVEX");
    const std::string corpo = json::Valor::Objeto()
                                  .Com("quantidade", T(Ponto(i, "QUANTIDADE")))
                                  .Com("valorUnitario", T(Ponto(i, "VALOR_UNITARIO")))
                                  .Com("produtoId", T(Texto(i, "PROD_INTEGRACAO_RAVEX")))
                                  .Serializa();
    // Named for the same reason as in enviarProdutos: the step holds a pointer into it.
    const std::string inicio = "Enviando Item: " + item;
    PassoRavex p{inicio.c_str(), "enviarItensPedido", true, "POST", [&] { return RecursoCom({{":id_pedido", pedido}}); },
                 corpo, "Envio de Itens do Pedido Pendente", "Atenção! Falha no Envio de Itens do Pedido - ",
                 ", verifique no console de integração", false, false,
                 [&](const Resposta& r) {
                     GravaId(provedores::AtualizaItemPedidoRavex, "SEQUENCIAL_ITEM_PEDIDO", vSequencialItemPedido,
                             getCamposJsonString(r.texto, "data"));
                     exibirLog("Itens do Pedido: " + item + " enviado com sucesso...", ui::clGreen);
                     RegistraLogIntegracao(ARecurso, 0, AIdAPI, 200, item, corpo, r.texto,
                                           "Confirmação de Envio de Itens do Pedido Concluído");
                     return true;
                 },
                 // Refused: the loop stops here, without a line; the next "Envia" resumes.
                 [](const Resposta&) {}};
    // ExecutaRavex returns true for a refusal this step tolerates, so the last answer is judged
    // once more to turn that into false. Both tests are needed: a 200 with "success" true whose id
    // could not be stored passes the second and fails the first.
    return ExecutaRavex(AIdAPI, ARecurso, p) && SucessoRavex(ultima_);
}

namespace {
// Only the digits of a text, at most `maximo` of them.
std::string Digitos(const std::string& s, size_t maximo = std::string::npos) {
    // "12345-678" gives "12345678". Once the limit is reached, further digits are dropped from the
    // end; the default limit is so large that nothing is cut.
    std::string r;
    for (char c : s)
        if (c >= '0' && c <= '9' && r.size() < maximo) r += c;
    return r;
}
}  // namespace

// The state's or the city's Ravex id of the place the order goes to, kept on the delivery
// place when the order has one with its own state, else on the customer.
bool TF_IntegracaoMonitoramentoViagens::ObterLocalRavex(std::int64_t AIdAPI, const std::string& ARecurso, bool estado) {
    // One method for both lookups, with estado choosing the address, the statement and the texts.
    // A place that is not found writes a line and is no failure, so true does not prove that an id
    // was stored.
    db::Query* o = Q_Pedido;
    const std::string uf = Texto(o, "UF"), cidade = Texto(o, "CIDADE"), idUf = Texto(o, "ID_UF_RAVEX");
    const std::string pedido = Chave(o, "SEQUENCIAL_PEDIDO");
    // Both conditions matter: an order marked "localEntrega" but without a delivery place number
    // has no such row to update, and the id goes to the customer instead.
    const bool local = Texto(o, "IDENTIFICAUF") == "localEntrega" && !o->FieldByName("SEQUENCIAL_LOCAL_ENTREGA")->IsNull();
    // The row's key and, in sucesso, the statement and parameter name all follow from local, so
    // they agree on the table they mean.
    const std::int64_t chave = local ? o->FieldByName("SEQUENCIAL_LOCAL_ENTREGA")->AsInteger() : vCodigoCliente;
    const std::string nome = estado ? "ObterEstado" : "ObterCidade";
    // Held in a variable of this method because the step keeps just the pointer from c_str().
    const std::string pendente = "Localiza " + nome + " Pendente";
    // The settings check does not end the command here, and a broken call sets vErro.
    PassoRavex p{estado ? "Buscando Estado..." : "Buscando Cidade...", estado ? "ObterEstado" : "obterCidade", false,
                 "GET",
                 [&] {
                     // A state is found by its abbreviation within "Brasil", and a city by its
                     // name within the state's Ravex id. That id comes from the open order row, so
                     // the state has to be looked up, and the order opened again, before the city.
                     return estado ? RecursoCom({{":sigla", uf}, {":pais", "Brasil"}}, false)
                                   : RecursoCom({{":estadoId", idUf}, {":nome", cidade}}, false);
                 },
                 "{}", pendente.c_str(), "Atenção! Falha no " + nome + " - ",
                 ", verifique no console de integração", true, false,
                 [&](const Resposta& r) {
                     // Four statements, chosen by state or city and by delivery place or customer.
                     // The local name sql hides the namespace alias of the same name inside this
                     // function.
                     const auto& sql = estado ? (local ? provedores::AtualizaUfLocalEntregaRavex
                                                       : provedores::AtualizaUfClienteRavex)
                                              : (local ? provedores::AtualizaCidadeLocalEntregaRavex
                                                       : provedores::AtualizaCidadeClienteRavex);
                     // The parameter name has to fit the statement chosen above. The id comes from
                     // "id", as in localizarTransportadora.
                     GravaId(sql, local ? "SEQUENCIAL_LOCAL_ENTREGA" : "CODIGO_CLIENTE", chave,
                             getCamposJsonString(r.texto, "id"));
                     exibirLog(estado ? "Estado encontrado com sucesso..." : "Cidade encontrado com sucesso...",
                               ui::clGreen);
                     RegistraLogIntegracao(ARecurso, 0, AIdAPI, 200, pedido, "{}", r.texto, nome);
                     return true;
                 },
                 [&](const Resposta&) {
                     exibirLog(estado ? "Estado não encontrada" : "Cidade não encontrada", ui::clHighlight);
                 }};
    return ExecutaRavex(AIdAPI, ARecurso, p);
}

// Comes before ObterCidade, whose address needs the state's id.
bool TF_IntegracaoMonitoramentoViagens::ObterEstado(std::int64_t AIdAPI, const std::string& ARecurso) {
    return ObterLocalRavex(AIdAPI, ARecurso, true);
}
bool TF_IntegracaoMonitoramentoViagens::ObterCidade(std::int64_t AIdAPI, const std::string& ARecurso) {
    return ObterLocalRavex(AIdAPI, ARecurso, false);
}

// Registers the order's customer as a reference point. The group and the city go in as Ravex ids
// from the open order row, so enviarGrupoReferencia and ObterCidade come first, with the query
// opened again after them. The new id is stored under vCodigoCliente, which openQuerys reads for
// this same order. It returns true or ends the command.
bool TF_IntegracaoMonitoramentoViagens::enviarPontoReferencia(std::int64_t AIdAPI, const std::string& ARecurso) {
    db::Query* o = Q_Pedido;
    // Telephone and postal code are reduced to digits, the telephone to at most 20 of them, so
    // "(00) 1234-5678" goes as "0012345678".
    const std::string corpo = json::Valor::Objeto()
                                  .Com("codigo", T(Chave(o, "CODIGO_CLIENTE")))
                                  .Com("tipoPessoa", T("F"))
                                  .Com("cnPjCpf", T(Texto(o, "CGC")))
                                  .Com("numeroIdentificacao", T(Texto(o, "INSCRICAO_ESTADUAL")))
                                  .Com("nome", T(Texto(o, "RAZAO_SOCIAL")))
                                  .Com("telefone", T(Digitos(Texto(o, "FONE"), 20)))
                                  .Com("email", T(Texto(o, "EMAIL")))
                                  .Com("contato", T(Texto(o, "CONTATO")))
                                  .Com("endereco", T(Texto(o, "ENDERECO")))
                                  .Com("complemento", T(""))
                                  .Com("bairro", T(Texto(o, "BAIRRO")))
                                  .Com("cep", T(Digitos(Texto(o, "CEP"))))
                                  .Com("latitude", T(Texto(o, "LATITUDE")))
                                  .Com("longitude", T(Texto(o, "LONGITUDE")))
                                  .Com("grupoReferenciaId", T(Texto(o, "GRUPOREFERENCIAID")))
                                  .Com("cidadeId", T(Texto(o, "ID_CIDADE_RAVEX")))
                                  .Serializa();
    PassoRavex p{"Enviando Ponto de Referencia...", "enviarPontoReferencia", true, "POST", [&] { return Recurso(); },
                 corpo, "Envio de Ponto de Referência Pendente", "Atenção! Falha no Envio do Ponto de Referência - ",
                 ", verifique no console de integração", false, true,
                 [&](const Resposta& r) {
                     const std::string id = getCamposJsonString(r.texto, "data");
                     // Stored on the customer and not on the order, so other orders of the same
                     // customer can use the same reference point.
                     GravaId(provedores::AtualizaClienteRavex, "CODIGO_CLIENTE", vCodigoCliente, id);
                     exibirLog("Ponto de Referência enviado com sucesso...", ui::clGreen);
                     RegistraLogIntegracao(ARecurso, 0, AIdAPI, 200, id, corpo, r.texto,
                                           "Envio de Ponto de Referência Concluído");
                     return true;
                 },
                 [](const Resposta&) {}};
    // The order refers to this reference point, so a failure ends the command before enviarPedido
    // could be reached.
    if (!ExecutaRavex(AIdAPI, ARecurso, p)) core::Abort();
    return true;
}
