// The route planner's operations of the trip-monitoring window (Ravex): the routes planned
// since the last fetch come back as released load lists, each with its orders, and a
// planned route and its orders are cancelled. Each route is made in one transaction with
// the orders it takes: a failure leaves no load list, route record or order attached to
// one of the routes not finished, and no transaction open.
#include <cmath>

#include "integrations/trips/Provedores.sql.h"
#include "integrations/trips/U_IntegracaoMonitoramentoViagens.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Transaction.h"
#include "shell/GlobalSessao.h"

namespace {

namespace json = integrations::json;
namespace sql = U_IntegracaoMonitoramentoViagens_sql;
namespace provedores = Provedores_sql;

std::string Iso(core::TDateTime t) { return core::FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss.zzz\"Z\"", t); }

core::TDateTime AgoraServidor() {
    auto q = NovaQuery(provedores::DataHoraServidor);
    q->Open();
    return q->FieldByName("DATA")->AsDateTime();
}

// A number the planner wrote in JSON: with a point, whatever the workstation's format.
double NumeroJson(const std::string& texto) {
    core::FormatSettings fs = core::Settings();
    fs.DecimalSeparator = '.';
    fs.ThousandSeparator = '\0';
    double n = 0;
    if (!core::TryStrToFloat(core::Trim(texto), n, fs)) throw core::Exception("Número inválido no retorno: " + texto);
    return n;
}

// A whole number the planner wrote in JSON (a route id, an order number).
std::int64_t InteiroJson(const std::string& texto) {
    std::int64_t n = 0;
    if (!core::TryStrToInt64(core::Trim(texto), n)) throw core::Exception("Número inválido no retorno: " + texto);
    return n;
}

db::Database& Banco() {
    db::Database* banco = db::Database::Find("Data_Base");
    if (!banco) throw core::Exception("Não foi possível conectar ao banco de dados.");
    return *banco;
}

bool Existe(const std::vector<std::string>& comando, std::int64_t empresa, std::int64_t pedido) {
    auto q = NovaQuery(comando);
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    q->Open();
    return !q->IsEmpty();
}

}  // namespace

std::string TF_IntegracaoMonitoramentoViagens::VeiculoRoteirizacao() const {
    return contexto_.roteirizacao ? core::IntToStr(contexto_.roteirizacao->VeiculoAtual()) : std::string();
}

bool TF_IntegracaoMonitoramentoViagens::PedidoForaDaEmpresa(std::int64_t empresa, std::int64_t pedido) {
    if (Existe(provedores::PedidoDaEmpresa, empresa, pedido)) return false;
    exibirLog("Pedido não é da empresa corrente", ui::clRed);
    return true;
}

bool TF_IntegracaoMonitoramentoViagens::PedidoVinculadoRomaneio(std::int64_t empresa, std::int64_t pedido) {
    if (!Existe(provedores::PedidoVinculadoRomaneio, empresa, pedido)) return false;
    exibirLog("Pedido já está vinculado a um romaneio", ui::clRed);
    return true;
}

bool TF_IntegracaoMonitoramentoViagens::PedidoCancelado(std::int64_t empresa, std::int64_t pedido) {
    if (!Existe(provedores::PedidoCancelado, empresa, pedido)) return false;
    exibirLog("Pedido cancelado", ui::clRed);
    return true;
}

std::int64_t TF_IntegracaoMonitoramentoViagens::BuscarVeiculoPlaca(const std::string& placa, std::int64_t empresa,
                                                                  std::int64_t romaneio) {
    auto q = NovaQuery(provedores::VeiculoPlaca);
    q->ParamByName("PLACA")->SetAsString(placa);
    q->Open();
    if (!q->IsEmpty()) return q->FieldByName("CODIGO_EQUIPAMENTO")->AsInteger();
    // Asked outside any route's transaction, so the clerk finds the plate afterwards.
    auto i = NovaQuery(provedores::InsereInconsistencia);
    i->ParamByName("ID_INCONSISTENCIA")->SetAsInteger(Sequence("KORVA_VEN.SQ_RETORNO_ROTEIRIZADOR_INCON"));
    i->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
    i->ParamByName("DESCRICAO")->SetAsString("Veículo não cadastrado.");
    i->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    i->ParamByName("DATA_IMPORTACAO")->SetAsDateTime(AgoraServidor());
    i->ParamByName("PLACA")->SetAsString(placa);
    i->ExecSQL();
    exibirLog("Atenção! Veículo não cadastrado, verifique no console de integração", ui::clRed);
    throw core::Exception("Veículo não cadastrado.");
}

bool TF_IntegracaoMonitoramentoViagens::obterRotas(std::int64_t AIdAPI, const std::string& ARecurso) {
    exibirLog("Localizando Rotas", ui::clBlack);
    ConfereRecurso(AIdAPI, ARecurso, "obterRotas");
    Resposta rotasLidas;  // the failure line shows the routes' answer, not a later call's
    try {
        core::TDateTime inicio{};
        const std::string ponteiro = core::Trim(Q_ParametrosIntegracao->FieldByName("DATAINICIAL")->AsString());
        if (!core::TryStrToDateTime(ponteiro, inicio, core::BrazilianSettings()))
            throw core::Exception("Início da busca de rotas inválido: " + ponteiro);
        const std::string url =
            Recurso() + "pDataInicial=" + Codifica(Iso(inicio)) + "&pDataFinal=" + Codifica(Iso(inicio + 1.0));
        const Resposta r = Chama("GET", url, "{}", false);
        rotasLidas = r;
        const json::Valor* objeto = Objeto(r, true);
        if (!SucessoRavex(r)) throw core::Exception("Ravex não devolveu as rotas.");
        vStatusCode = 200;
        const json::Valor* rotas = objeto->Membro("data");
        if (!rotas || !rotas->EhLista()) throw core::Exception("O retorno do provedor não tem a lista \"data\".");
        const std::string chave = getCamposJsonString(r.texto, "id");
        if (rotas->Elementos().empty()) {
            exibirLog("Nenhuma Roteirização Disponível...", ui::clHighlight);
        } else {
            exibirLog("Rotas Localizadas", ui::clBlack);
        }
        for (const json::Valor& rota : rotas->Elementos()) {
            exibirLog("Iniciando Roteirização", ui::clBlack);
            std::string frete = contexto_.roteirizacao ? core::Trim(contexto_.roteirizacao->FretePadrao()) : "";
            if (frete.empty()) frete = "0";
            vSequencialRomaneio = Sequence("KORVA_VEN.SQ_ROMANEIO");
            const std::string texto = rota.Serializa();
            const std::string placa = getCamposJsonString(texto, "Placa");
            const double km = NumeroJson(getCamposJsonString(texto, "distanciaAjustadaemMetros")) / 1000.0;
            const std::int64_t veiculo = BuscarVeiculoPlaca(placa, vCodigoEmpresa, vSequencialRomaneio);
            vIdRota = getCamposJsonString(texto, "id");
            // The route, its load list and its orders: all of them or none.
            db::Transaction t(Banco());
            const std::int64_t idRetorno = Sequence("KORVA_VEN.SQ_RETORNO_ROTEIRIZADOR");
            const core::TDateTime agora = AgoraServidor();
            auto ir = NovaQuery(provedores::InsereRetornoRoteirizador);
            ir->ParamByName("ID_RETORNO_ROTEIRIZADOR")->SetAsInteger(idRetorno);
            ir->ParamByName("CODIGO_EMPRESA")->SetAsInteger(vCodigoEmpresa);
            ir->ParamByName("DATA_IMPORTACAO")->SetAsDateTime(agora);
            ir->ExecSQL();
            auto rm = NovaQuery(provedores::InsereRomaneioRota);
            rm->ParamByName("ID_INTEGRACAO_RAVEX")->SetAsInteger(InteiroJson(vIdRota));
            rm->ParamByName("ID_RETORNO_ROTEIRIZADOR")->SetAsInteger(idRetorno);
            rm->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(vSequencialRomaneio);
            rm->ParamByName("CODIGO_EMPRESA")->SetAsInteger(vCodigoEmpresa);
            rm->ParamByName("CODIGO_MODALIDADE_FRETE")->SetAsInteger(static_cast<std::int64_t>(NumeroJson(frete)));
            rm->ParamByName("DATA")->SetAsDateTime(agora);
            rm->ParamByName("KM_FINAL")->SetAsFloat(km);
            rm->ParamByName("USUARIO")->SetAsString(UsuarioAtual());
            rm->ParamByName("CODIGO_VEICULO")->SetAsInteger(veiculo);
            rm->ExecSQL();
            const bool inteira = obterItensRota(AIdAPI, "obterItensRota", placa, idRetorno);
            t.Commit();
            // An order refused: its route keeps the orders it took, and the fetch stops here.
            if (!inteira) return false;
            exibirLog("Roteirização id: " + vIdRota + " concluída...", ui::clGreen);
        }
        RegistraLogIntegracao(ARecurso, 0, AIdAPI, vStatusCode, chave, "{}", r.texto, "Rotas finalizada e Concluído");
        return true;
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        const bool lidas = !rotasLidas.texto.empty();
        FalhaAborta(lidas ? rotasLidas.status : ultima_.status, "obterRotas", "{}", "Atualização de Rotas Pendente",
                    "Atenção! Falha na Atualização de Rotas - " + (lidas ? rotasLidas.texto : Retorno(e)) +
                        ", verifique no console de integração");
    }
}

bool TF_IntegracaoMonitoramentoViagens::obterItensRota(std::int64_t AIdAPI, const std::string& ARecurso,
                                                       const std::string& APlaca, std::int64_t idRetornoRoterizador) {
    exibirLog("Localizando Ítens Rotas...", ui::clBlack);
    ConfereRecurso(AIdAPI, ARecurso, "obterItensRotas");
    try {
        const Resposta r = Chama("GET", RecursoCom({{":id_rota", vIdRota}}), "{}", false);
        const json::Valor* objeto = Objeto(r, true);
        if (!SucessoRavex(r)) throw core::Exception("Ravex não devolveu os pedidos da rota.");
        vStatusCode = 200;
        const json::Valor* pedidos = objeto->Membro("data");
        if (!pedidos || !pedidos->EhLista()) throw core::Exception("O retorno do provedor não tem a lista \"data\".");
        const std::string chave = getCamposJsonString(r.texto, "id");
        bool resultado = true;
        double ordem = 0;  // a null loading order keeps the one before it
        for (const json::Valor& elemento : pedidos->Elementos()) {
            const json::Valor* pedido = elemento.Membro("pedido");
            const json::Valor* numero = pedido ? pedido->Membro("numero") : nullptr;
            if (!numero) throw core::Exception("Pedido sem número no retorno.");
            std::int64_t chavePedido = 0;
            if (!core::TryStrToInt64(core::Trim(numero->ComoTexto()), chavePedido)) {
                // A number that is not whole names no order: it is refused as another company's.
                const double n = NumeroJson(numero->ComoTexto());
                chavePedido = n == std::floor(n) && std::fabs(n) < 9e15 ? static_cast<std::int64_t>(n) : -1;
            }
            if (const json::Valor* o = pedido->Membro("ordemCarregamento"); o && !o->EhNulo())
                ordem = NumeroJson(o->ComoTexto());
            if (PedidoForaDaEmpresa(vCodigoEmpresa, chavePedido) || PedidoVinculadoRomaneio(vCodigoEmpresa, chavePedido) ||
                PedidoCancelado(vCodigoEmpresa, chavePedido)) {
                resultado = false;
                RegistraLogIntegracao(ARecurso, 0, AIdAPI, vStatusCode, chave, "{}", r.texto,
                                      "Atualização de Ítens Rotas Pendente");
                continue;
            }
            auto i = NovaQuery(provedores::InsereRetornoRoteirizadorPedido);
            i->ParamByName("ID")->SetAsInteger(Sequence("KORVA_VEN.SQ_RETORNO_ROTEIRIZADOR_PEDIDO"));
            i->ParamByName("ID_RETORNO_ROTEIRIZADOR")->SetAsInteger(idRetornoRoterizador);
            i->ParamByName("CODIGO_EMPRESA")->SetAsInteger(vCodigoEmpresa);
            i->ParamByName("PLACA")->SetAsString(APlaca);
            i->ParamByName("ORDEM_CARREGAMENTO")->SetAsFloat(ordem);
            i->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(chavePedido);
            i->ExecSQL();
            auto v = NovaQuery(provedores::VinculaPedidoRomaneio);
            v->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(vSequencialRomaneio);
            v->ParamByName("USUARIO")->SetAsString(UsuarioAtual());
            v->ParamByName("DATA")->SetAsDateTime(AgoraServidor());
            v->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(chavePedido);
            v->ExecSQL();
            RegistraLogIntegracao(ARecurso, 0, AIdAPI, vStatusCode, chave, "{}", r.texto,
                                  "Atualização de Ítens Rotas Concluído");
        }
        return resultado;
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        FalhaAborta(ultima_.status, "obterItensRotas", "{}", "Atualização de Ítens Rotas Pendente",
                    "Atenção! Falha na Atualização de Ítens Rotas - " + Retorno(e) +
                        ", verifique no console de integração");
    }
}

bool TF_IntegracaoMonitoramentoViagens::cancelarRota(std::int64_t AIdAPI, const std::string& ARecurso) {
    return CancelaRoteirizacao(AIdAPI, ARecurso, true);
}

bool TF_IntegracaoMonitoramentoViagens::cancelarPedido(std::int64_t AIdAPI, const std::string& ARecurso) {
    return CancelaRoteirizacao(AIdAPI, ARecurso, false);
}

// The route (`rota`) or its orders cancelled at the planner; the route's row is written only
// once its orders are cancelled too. Any refusal or failure ends the command.
bool TF_IntegracaoMonitoramentoViagens::CancelaRoteirizacao(std::int64_t AIdAPI, const std::string& ARecurso, bool rota) {
    const char* rotulo = rota ? "cancelarRota" : "cancelarPedido";
    exibirLog(rota ? "Cancelando Rota..." : "Cancelando Pedidos...", ui::clBlack);
    ConfereRecurso(AIdAPI, ARecurso, rotulo);
    try {
        const Resposta r =
            Chama("PUT", RecursoCom({{":roteiro_integracao_ravex", core::IntToStr(vidRetornoRoteirizador)}}, false),
                  "{}", false);
        Objeto(r, false);
        if (!SucessoRavex(r)) throw core::Exception("Ravex não cancelou a roteirização.");
        vStatusCode = 200;
        if (rota) {
            if (!cancelarPedido(AIdAPI, "cancelarPedido")) return true;
        } else {
            exibirLog("Roteirização Cancelada com sucesso...", ui::clGreen);
        }
        RegistraLogIntegracao(ARecurso, 0, AIdAPI, 200, VeiculoRoteirizacao(), "{}", r.texto,
                              getCamposJsonString(r.texto, "data"));
        return true;
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        FalhaAborta(ultima_.status, rotulo, "{}", "Cancelamento da Roteirização Pendente",
                    std::string(rota ? "Atenção! Falha no Cancelamento da Roteirização - "
                                     : "Atenção! Falha no Cancelamento dos Pedidos da Roteirização - ") +
                        Retorno(e) + ", verifique no console de integração");
    }
}
