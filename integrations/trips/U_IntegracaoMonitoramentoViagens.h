#pragma once
// TF_IntegracaoMonitoramentoViagens: hands one load list of one company to the company's
// trip-monitoring provider (KORVA_VEN.PARAMETROS.LAYOUT_INTEGRACAO: "T" Trafegus, "P"
// Pathfind, "X" Ravex) and shows each step in a coloured running log. Every call follows
// one frame (settings, URL, headers, JSON body, answer, write-back, log line, integration
// log row, failure report); a command checks the settings and the monitoring state, then
// authenticates, then runs its operations. Credentials and tokens never reach a log line,
// an integration-log row or an error.
#include <cstdint>
#include <optional>
#include <string>

#include "integrations/Json.h"
#include "integrations/trips/ContextoMonitoramento.h"
#include "integrations/trips/U_IntegracaoMonitoramentoViagens.form.h"
#include "platform/net/Http.h"
#include "platform/ui/Form.h"

class TF_IntegracaoMonitoramentoViagens : public ui::Form, public TF_IntegracaoMonitoramentoViagens_Componentes {
    friend struct TF_IntegracaoMonitoramentoViagens_Componentes;

public:
    TF_IntegracaoMonitoramentoViagens(ui::Component* AOwner, integrations::viagens::TContextoMonitoramento contexto);
    static TF_IntegracaoMonitoramentoViagens* Exemplo(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_IntegracaoMonitoramentoViagens"; }

    std::int64_t vCodigoEmpresa = 0;
    std::int64_t vIdApi = 0;
    int vStatusCode = 0;  // 999: a failure before or without an answer
    std::int64_t vSequencialRomaneio = 0;
    std::int64_t vCodigoCliente = 0, vSequencialTipoCliente = 0, vSequencialPedido = 0, vSequencialProduto = 0,
                 vSequencialItemPedido = 0, vidRetornoRoteirizador = 0, vSequencialNota = 0, vSequencialItemNota = 0;
    std::string accessToken;
    std::string actionButton;
    // The report of the step that failed, for the row the command's frame writes.
    std::string vRecurso, vJsonEnvio, vJsonRetorno, vIdentificador;
    std::string vIdRota;
    std::string vForm;  // "Faturamento" when the workbench opens the window for Ravex
    bool vExisteTransportadora = false;
    bool vErro = false;
    bool vViagemFaturada = false;  // the provider took the trip of "Envia"

    void FormShow(ui::Component* Sender = nullptr);
    // Esc closes the window, as the title bar's button does.
    void FormKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void btn_EnviaClick(ui::Component* Sender = nullptr);
    void btnCorrigeClick(ui::Component* Sender = nullptr);
    void btnCancelaClick(ui::Component* Sender = nullptr);
    void btnEnviaCargaClick(ui::Component* Sender = nullptr);
    void btnEnviaPedidosClick(ui::Component* Sender = nullptr);
    void btnProcessaRetornoClick(ui::Component* Sender = nullptr);
    void btnCancelaRotaClick(ui::Component* Sender = nullptr);

    // The checks before every command and the client's credentials (true: go on).
    bool ValidaParametrizacao(std::int64_t AIdAPI, const std::string& AIntegracao);
    bool Autenticacao(std::int64_t AIdAPI, const std::string& ARecurso);

    // One row of KORVA_MAT.INTEGRACAO_LOG for a call of the resource (kind 0 inclusion ...
    // 4 patch), and the resource's pointer moved to now; nothing when the resource is not
    // configured.
    void RegistraLogIntegracao(const std::string& recurso, int tipo, std::int64_t AIdAPI, int status,
                               const std::string& chave, const std::string& jsonEnvio,
                               const std::string& jsonRetorno, const std::string& identificador);
    // The next value of one of the window's sequences; "Sequence X não existe!" otherwise.
    std::int64_t Sequence(const std::string& ANome_Sequence);
    static std::string getCamposJsonString(const std::string& json, const std::string& value);
    void exibirLog(const std::string& texto, ui::TColor cor);
    // The whole running log as text, one line each.
    std::string TextoLog() const;
    // KORVA_VEN.ROMANEIO.STATUS_MONITORAMENTO as a number (-1: none of the states).
    static int Estado(const std::string& texto);

    // The Trafegus operations (true: the command goes on; a failure that ends the command
    // raises the silent abort after its report).
    bool BuscarVeiculoTrafegus(std::int64_t AIdAPI, const std::string& ARecurso);
    bool BuscarMotorista(std::int64_t AIdAPI, const std::string& ARecurso);
    bool BuscarAjudante(std::int64_t AIdAPI, const std::string& ARecurso);
    bool EnviarVeiculoTrafegus(std::int64_t AIdAPI, const std::string& ARecurso);
    bool EnviarMotorista(std::int64_t AIdAPI, const std::string& ARecurso);
    bool EnviarAjudante(std::int64_t AIdAPI, const std::string& ARecurso);
    bool BuscarTransportador(std::int64_t AIdAPI, const std::string& ARecurso);
    bool EnviarTransportador(std::int64_t AIdAPI, const std::string& ARecurso);
    bool InserirViagem(std::int64_t AIdAPI, const std::string& ARecurso);
    bool AtualizarViagem(std::int64_t AIdAPI, const std::string& ARecurso);
    bool CancelarViagem(std::int64_t AIdAPI, const std::string& ARecurso);

    // Pathfind: the loading confirmation, the trip's release, the release query and its revert.
    bool ConfirmarCarregamento(std::int64_t AIdAPI, const std::string& ARecurso);
    bool LiberarViagem(std::int64_t AIdAPI, const std::string& ARecurso);
    bool ConsultarLiberacaoViagem(std::int64_t AIdAPI, const std::string& ARecurso);
    bool ReverterLiberacaoViagem(std::int64_t AIdAPI, const std::string& ARecurso);

    // Ravex: the invoiced trip with its deliveries, invoices and items, and its cancellation.
    void openQuerys(const std::string& vProcesso);
    bool localizarViagemFaturadaIdentificador(std::int64_t AIdAPI, const std::string& ARecurso);
    bool enviarViagemFaturada(std::int64_t AIdAPI, const std::string& ARecurso);
    bool localizarEntrega(std::int64_t AIdAPI, const std::string& ARecurso);
    bool enviarEntrega(std::int64_t AIdAPI, const std::string& ARecurso);
    bool enviarNotasFiscais(std::int64_t AIdAPI, const std::string& ARecurso);
    bool enviarItensNotasFiscais(std::int64_t AIdAPI, const std::string& ARecurso);
    bool cancelarViagemFaturada(std::int64_t AIdAPI, const std::string& ARecurso);

    // Ravex route-planning registrations of the route-planning window's current vehicle and
    // order; each new id is kept on its row, so a repeat sends only what is missing.
    bool enviarTipoVeiculo(std::int64_t AIdAPI, const std::string& ARecurso);
    bool localizarTransportadora(std::int64_t AIdAPI, const std::string& ARecurso);
    bool enviarVeiculoRavex(std::int64_t AIdAPI, const std::string& ARecurso);
    bool enviarGrupoReferencia(std::int64_t AIdAPI, const std::string& ARecurso);
    // The state's and the city's Ravex ids of the order's place (flag style: a missing setting
    // sets vErro and the call still goes), then the customer as a reference point.
    bool ObterEstado(std::int64_t AIdAPI, const std::string& ARecurso);
    bool ObterCidade(std::int64_t AIdAPI, const std::string& ARecurso);
    bool enviarPontoReferencia(std::int64_t AIdAPI, const std::string& ARecurso);
    bool enviarProdutos(std::int64_t AIdAPI, const std::string& ARecurso);
    bool enviarPedido(std::int64_t AIdAPI, const std::string& ARecurso);
    bool enviarItensPedido(std::int64_t AIdAPI, const std::string& ARecurso);

    // The route planner: the routes come back as load lists with their orders; a planned
    // route and its orders are cancelled.
    bool obterRotas(std::int64_t AIdAPI, const std::string& ARecurso);
    bool obterItensRota(std::int64_t AIdAPI, const std::string& ARecurso, const std::string& APlaca,
                        std::int64_t idRetornoRoterizador);
    bool cancelarRota(std::int64_t AIdAPI, const std::string& ARecurso);
    bool cancelarPedido(std::int64_t AIdAPI, const std::string& ARecurso);
    // The active vehicle of a plate; none: the inconsistency kept and the command ended.
    std::int64_t BuscarVeiculoPlaca(const std::string& placa, std::int64_t empresa, std::int64_t romaneio);
    bool PedidoForaDaEmpresa(std::int64_t empresa, std::int64_t pedido);
    bool PedidoVinculadoRomaneio(std::int64_t empresa, std::int64_t pedido);
    bool PedidoCancelado(std::int64_t empresa, std::int64_t pedido);

    // The commands, dispatched by the layout code (the text returned is always empty).
    std::string OperacaoEnvia(std::int64_t AIdAPI, const std::string& AIntegracao);
    std::string OperacaoResolve(std::int64_t AIdAPI, const std::string& AIntegracao);
    std::string OperacaoCancela(std::int64_t AIdAPI, const std::string& AIntegracao);
    std::string OperacaoEnviaCarga(std::int64_t AIdAPI, const std::string& AIntegracao);
    std::string OperacaoEnviaPedido(std::int64_t AIdAPI, const std::string& AIntegracao);
    std::string OperacaoRoteirizadorRetorno(std::int64_t AIdAPI, const std::string& AIntegracao);
    std::string OperacaoRoteirizadorCancelaRotas(std::int64_t AIdAPI, const std::string& AIntegracao);
    std::string OperacaoRoteirizadorCancelaPedidos(std::int64_t AIdAPI, const std::string& AIntegracao);

private:
    using Operacao = std::string (TF_IntegracaoMonitoramentoViagens::*)(std::int64_t, const std::string&);
    // The frame of the seven buttons: the command's value, the operation, and the failure
    // row when it ends with an exception.
    void Executa(const std::string& acao, Operacao operacao);
    // The prologue of every command: validation, then authentication.
    bool Prologo(std::int64_t AIdAPI, const std::string& AIntegracao);
    std::string Layout();
    void EnviaViagemFaturada(std::int64_t AIdAPI);

    // One call of the frame: the answer's text and status (also kept in ultima_ for the
    // failure reports); only a call without a whole answer raises.
    struct Resposta {
        int status = 0;
        std::string texto;
        std::optional<integrations::json::Valor> objeto;  // the answer when it is a JSON object
        bool naoObjeto = false;                           // JSON, but not an object
    };
    Resposta Chama(const std::string& metodo, const std::string& url, const std::string& corpo, bool trafegus,
                   const std::string& tipo = "application/json", bool semAutorizacao = false);
    // The answer as an object; a JSON answer that is no object, or no JSON at all when
    // `exigido`, raises.
    const integrations::json::Valor* Objeto(const Resposta& r, bool exigido);
    // The answer's text for a failure line: what came, else the error's own text.
    std::string Retorno(const std::exception& e) const;
    // Values put into a URL, percent-encoded.
    static std::string Codifica(const std::string& valor);
    // The settings of the resource (Q_ParametrosIntegracao reopened): on a missing login or
    // resource the report, then the silent abort (`abortar`) or false with vErro.
    bool ConfereRecurso(std::int64_t AIdAPI, const std::string& ARecurso, const std::string& rotulo, bool abortar = true);
    void AbreRecurso(std::int64_t AIdAPI, const std::string& ARecurso);
    std::string Recurso() const;  // the full URL of the resource just checked
    // Sets the failure fields, shows the red line and raises the silent abort.
    [[noreturn]] void FalhaAborta(int status, const std::string& recurso, const std::string& envio,
                                  const std::string& identificador, const std::string& linha);
    void Falha(const std::string& R, const std::string& I, const std::string& M);
    void AbreRomaneio(db::Query* q);
    std::string Numero() const;  // the load list's number as text
    struct Busca;
    bool Buscar(std::int64_t AIdAPI, const std::string& ARecurso, const Busca& b);
    struct Inclusao;
    bool Incluir(std::int64_t AIdAPI, const std::string& ARecurso, const Inclusao& inc);
    std::string MontaViagem();
    int Fuso() const;
    // Ravex's verdict: status 200 and "success" true.
    static bool SucessoRavex(const Resposta& r);
    // One Ravex call of the frame (start line, settings checks, call, verdict, report).
    struct PassoRavex;
    bool ExecutaRavex(std::int64_t AIdAPI, const std::string& ARecurso, const PassoRavex& p);
    // The Ravex id of the invoice whose items go now.
    std::string idNotaRavex_;
    // The URL of the resource just checked with each placeholder replaced (encoded values).
    std::string RecursoCom(std::initializer_list<std::pair<const char*, std::string>> trocas, bool todas = true) const;
    void GravaId(const std::vector<std::string>& sql, const char* chave, std::int64_t valorChave, const std::string& id);
    void EstadoMonitoramento(int estado);
    bool CancelaRoteirizacao(std::int64_t AIdAPI, const std::string& ARecurso, bool rota);
    // Q_ItensNotasFiscais reopened for the invoice vSequencialNota of the load list.
    void AbreItensNota();
    // Q_TipoVeiculo or Q_Veiculo reopened for the route-planning window's current vehicle.
    void AbreVeiculoRoteirizacao(db::Query* q);
    // A query of one order reopened for the company and vSequencialPedido.
    void AbrePedido(db::Query* q);
    bool ObterLocalRavex(std::int64_t AIdAPI, const std::string& ARecurso, bool estado);
    // The route-planning window's current vehicle code as the key of its log rows.
    std::string VeiculoRoteirizacao() const;

    integrations::viagens::TContextoMonitoramento contexto_;
    net::OpcoesHttp opcoes_;
    std::string aplicacaoTrafegus_;
    // The client's credentials from Autenticacao: basic (Trafegus) or the bearer token.
    std::string autorizacao_;
    Resposta ultima_;
};

extern TF_IntegracaoMonitoramentoViagens* F_IntegracaoMonitoramentoViagens;
