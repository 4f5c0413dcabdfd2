// The trip-monitoring window: how it is opened, its commands and which operations each
// runs for the company's provider, in which order.
#include "integrations/trips/U_IntegracaoMonitoramentoViagens.h"

#include <set>

#include "integrations/trips/Provedores.sql.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Services.h"

TF_IntegracaoMonitoramentoViagens* F_IntegracaoMonitoramentoViagens = nullptr;

// Empty and "P" (pending, as the document manager marks a load list waiting for its trip)
// are a trip not sent.
int TF_IntegracaoMonitoramentoViagens::Estado(const std::string& texto) {
    // A number is returned as it stands and other text gives -1, so " 2 " gives 2 and "X" gives
    // -1. The commands compare the result with 1 and 2 only, which makes an unreadable state act
    // like a trip not sent.
    const std::string s = core::Trim(texto);
    if (s.empty() || s == "P") return 0;
    int n = 0;
    return core::TryStrToInt(s, n) ? n : -1;
}

// The argument is moved into contexto_ before the body runs, so the body has to read contexto_ and
// not the parameter. What the caller put in the context wins; the installation's settings only
// fill the certificate file and the application id when those are empty.
TF_IntegracaoMonitoramentoViagens::TF_IntegracaoMonitoramentoViagens(
    ui::Component* AOwner, integrations::viagens::TContextoMonitoramento contexto)
    : ui::Form(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
    vCodigoEmpresa = contexto_.codigoEmpresa;
    vSequencialRomaneio = contexto_.sequencialRomaneio;
    opcoes_ = contexto_.opcoes;
    aplicacaoTrafegus_ = contexto_.aplicacaoTrafegus;
    if (opcoes_.arquivoAutoridades.empty() || aplicacaoTrafegus_.empty()) {
        // A provider behind a private authority names its certificate file; the application
        // id is the installation's, never the code's.
        ui::FileSettings instalacao;
        if (opcoes_.arquivoAutoridades.empty())
            opcoes_.arquivoAutoridades = core::Trim(instalacao.ReadString("Monitoramento", "Certificado"));
        if (aplicacaoTrafegus_.empty())
            aplicacaoTrafegus_ = core::Trim(instalacao.ReadString("Monitoramento", "AplicacaoTrafegus"));
    }
    // The clerk waits on each call.
    const long limite = integrations::viagens::kTempoLimiteSegundos;
    opcoes_.tempoConexaoSegundos = std::min(opcoes_.tempoConexaoSegundos, limite);
    // Zero or less takes the whole limit, a longer time is cut to it and a shorter one stays. If
    // the limit were 30, then 0 and 45 would both become 30 and 10 would stay 10.
    opcoes_.tempoLimiteSegundos =
        opcoes_.tempoLimiteSegundos > 0 ? std::min(opcoes_.tempoLimiteSegundos, limite) : limite;
}

TF_IntegracaoMonitoramentoViagens* TF_IntegracaoMonitoramentoViagens::Exemplo(ui::Component* AOwner) {
    // The empty braces build a default context, and the constructor then looks up in the settings
    // whatever that context leaves empty.
    return new TF_IntegracaoMonitoramentoViagens(AOwner, {});
}

std::string TF_IntegracaoMonitoramentoViagens::Numero() const { return core::IntToStr(vSequencialRomaneio); }

// Closing first makes Open run the query again with the current company and load list, so this
// also serves to refresh rows already read. It fits only queries that have both parameters.
void TF_IntegracaoMonitoramentoViagens::AbreRomaneio(db::Query* q) {
    q->Close();
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(vCodigoEmpresa);
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(vSequencialRomaneio);
    q->Open();
}

// The parameter row is opened on first use and kept, so later calls cost no query; FormShow closes
// it to force a fresh read. Without a row the result is empty, which matches none of the provider
// letters, and the operations that test the letter then call no provider step of their own.
std::string TF_IntegracaoMonitoramentoViagens::Layout() {
    if (!Q_Parametros->Active()) {
        Q_Parametros->ParamByName("CODIGO_EMPRESA")->SetAsInteger(vCodigoEmpresa);
        Q_Parametros->Open();
    }
    return Q_Parametros->IsEmpty() ? std::string() : core::Trim(Q_Parametros->FieldByName("LAYOUT_INTEGRACAO")->AsString());
}

void TF_IntegracaoMonitoramentoViagens::FormShow(ui::Component*) {
    // Layout() reuses an open query, so without this Close a window shown again would go on with
    // the parameters of its earlier showing.
    Q_Parametros->Close();
    const std::string layout = Layout();
    const char* coluna = layout == "T"   ? "ID_API_CARGA_TRAFEGUS"
                         : layout == "P" ? "ID_API_CARGA_PATHFIND"
                         : layout == "X" ? "ID_API_RAVEX"
                                         : nullptr;
    // A column is chosen only for a known letter, and Layout() gives a letter only when there is a
    // row, so the field is read from an existing row. With another layout vIdApi keeps the value
    // it had.
    if (coluna) vIdApi = Q_Parametros->FieldByName(coluna)->AsInteger();
    // Under X the load list is opened here only when vForm is "Faturamento"; otherwise the window
    // shows without it.
    if (layout == "X" && vForm != "Faturamento") return;
    AbreRomaneio(Q_Romaneio);
    if (layout == "P") {
        // For P the two carrier controls are bound to the driver's code and name instead.
        dbCodTransportador->SetDataField("CODIGO_MOTORISTA");
        dbTransportador->SetDataField("NOME");
    } else if (layout == "T") {
        // OperacaoEnvia reuses this query when it is already active, so the helper rows it tests
        // are normally the ones read here.
        AbreRomaneio(Q_BuscaAjudanteRomaneio);
        AbreRomaneio(Q_InserirViagemTrafegus);
    }
}

void TF_IntegracaoMonitoramentoViagens::FormKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_ESCAPE) {
        Key = 0;
        Close();
    }
}

// Every button's command runs through here. The fields of the log record are emptied first, so a
// failure is not logged with the request or identifier of an earlier command. Layout() is
// evaluated inside the try, so a failure to read the parameters is caught and logged like one of
// the operation itself. The text the operation returns is not used.
void TF_IntegracaoMonitoramentoViagens::Executa(const std::string& acao, Operacao operacao) {
    actionButton = acao;
    vRecurso.clear();
    vJsonEnvio.clear();
    vJsonRetorno.clear();
    vIdentificador.clear();
    try {
        (this->*operacao)(vIdApi, Layout());
    } catch (const std::exception& e) {
        // The exception's text takes the place of any answer held so far, while vJsonEnvio keeps
        // what the steps had put there; the log record pairs the two.
        vJsonRetorno = e.what();
        exibirLog(vJsonRetorno, ui::clBlack);
        std::string recurso = vRecurso;
        // Only the exact action "Envia" logs the resource left in vRecurso; "Envia Carga" and
        // "Envia Pedido" do not match. The others take the name from the current row of
        // Q_ParametrosIntegracao, or an empty one when that query is closed or has no rows.
        // Changing the action text in btn_EnviaClick therefore changes what is logged.
        if (acao != "Envia")
            recurso = Q_ParametrosIntegracao->Active() && !Q_ParametrosIntegracao->IsEmpty()
                          ? Q_ParametrosIntegracao->FieldByName("NOME_RECURSO")->AsString()
                          : std::string();
        try {
            RegistraLogIntegracao(recurso, 0, vIdApi, vStatusCode, Numero(), vJsonEnvio, vJsonRetorno, vIdentificador);
        } catch (const std::exception& falha) {
            // The run already failed; a log that cannot be written is said, not hidden.
            exibirLog(falha.what(), ui::clRed);
        }
    }
}

void TF_IntegracaoMonitoramentoViagens::btn_EnviaClick(ui::Component*) {
    Executa("Envia", &TF_IntegracaoMonitoramentoViagens::OperacaoEnvia);
}
void TF_IntegracaoMonitoramentoViagens::btnCorrigeClick(ui::Component*) {
    Executa("Resolve", &TF_IntegracaoMonitoramentoViagens::OperacaoResolve);
}
void TF_IntegracaoMonitoramentoViagens::btnCancelaClick(ui::Component*) {
    // Any result but Yes, such as closing the dialog, leaves before Executa, so the fields of the
    // last run stay as they were.
    if (ui::MessageDlg("Atenção! Confirma o cancelamento?!", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    Executa("Cancela", &TF_IntegracaoMonitoramentoViagens::OperacaoCancela);
}
void TF_IntegracaoMonitoramentoViagens::btnEnviaCargaClick(ui::Component*) {
    Executa("Envia Carga", &TF_IntegracaoMonitoramentoViagens::OperacaoEnviaCarga);
}
void TF_IntegracaoMonitoramentoViagens::btnEnviaPedidosClick(ui::Component*) {
    Executa("Envia Pedido", &TF_IntegracaoMonitoramentoViagens::OperacaoEnviaPedido);
}
void TF_IntegracaoMonitoramentoViagens::btnProcessaRetornoClick(ui::Component*) {
    Executa("Processa Retorno", &TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorRetorno);
}
void TF_IntegracaoMonitoramentoViagens::btnCancelaRotaClick(ui::Component*) {
    Executa("Cancela Rota", &TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorCancelaRotas);
}

// Authentication is tried only after the parameters pass. The callers read Q_ValidaStatusRomaneio
// afterwards, so they must stop on false before touching it.
bool TF_IntegracaoMonitoramentoViagens::Prologo(std::int64_t AIdAPI, const std::string& AIntegracao) {
    if (!ValidaParametrizacao(AIdAPI, AIntegracao)) return false;
    return Autenticacao(AIdAPI, "Authenticate");
}

std::string TF_IntegracaoMonitoramentoViagens::OperacaoEnvia(std::int64_t AIdAPI, const std::string& AIntegracao) {
    // Cleared before anything can fail, so a run that returns early does not leave the success of
    // an earlier one standing.
    vViagemFaturada = false;
    // The steps below are skipped while vErro is set; a failure left from an earlier run would
    // block this one.
    vErro = false;
    // Unlike Prologo, the results of these two calls are not looked at: vErro alone decides
    // whether the run goes on.
    ValidaParametrizacao(AIdAPI, AIntegracao);
    if (!vErro) Autenticacao(AIdAPI, "Authenticate");
    if (vErro) return {};
    if (AIntegracao == "P") {
        exibirLog("Integração Monitoramento de Viagens..", ui::clBlack);
        // The document manager counts the run done once Pathfind took the release.
        if (ConfirmarCarregamento(AIdAPI, "confirmarCarregamento"))
            vViagemFaturada = LiberarViagem(AIdAPI, "consultarliberacaoViagem");
        return {};
    }
    if (AIntegracao == "X") {
        EnviaViagemFaturada(AIdAPI);
        return {};
    }
    if (AIntegracao != "T") return {};
    using Passo = bool (TF_IntegracaoMonitoramentoViagens::*)(std::int64_t, const std::string&);
    // Each step runs while no earlier one flagged a failure; one that returns false ends the run.
    auto passo = [&](Passo p, const char* recurso) { return vErro || (this->*p)(AIdAPI, recurso); };
    // A step can stop the run in two ways. Returning false leaves the method at once. Setting
    // vErro but returning true makes each later passo answer true without calling its step: if
    // BuscarMotorista does so, BuscarTransportador, InserirViagem and AtualizarViagem are all
    // passed over and the method ends normally.
    if (!passo(&TF_IntegracaoMonitoramentoViagens::BuscarVeiculoTrafegus, "BuscarVeiculo")) return {};
    if (!passo(&TF_IntegracaoMonitoramentoViagens::BuscarMotorista, "BuscarMotorista")) return {};
    if (!Q_BuscaAjudanteRomaneio->Active()) AbreRomaneio(Q_BuscaAjudanteRomaneio);
    // The helper is looked up only when the load list has a row with POSSUI_ENTREGADOR equal to 1;
    // without one the run goes straight on to the carrier.
    if (!Q_BuscaAjudanteRomaneio->IsEmpty() && Q_BuscaAjudanteRomaneio->FieldByName("POSSUI_ENTREGADOR")->AsInteger() == 1 &&
        !passo(&TF_IntegracaoMonitoramentoViagens::BuscarAjudante, "BuscarAjudante"))
        return {};
    if (!passo(&TF_IntegracaoMonitoramentoViagens::BuscarTransportador, "BuscarTransportador")) return {};
    if (!passo(&TF_IntegracaoMonitoramentoViagens::InserirViagem, "InserirViagem")) return {};
    passo(&TF_IntegracaoMonitoramentoViagens::AtualizarViagem, "AtualizarViagem");
    return {};
}

std::string TF_IntegracaoMonitoramentoViagens::OperacaoResolve(std::int64_t AIdAPI, const std::string& AIntegracao) {
    if (!Prologo(AIdAPI, AIntegracao)) return {};
    // The state the prologue read; it is not read again.
    const int estado = Estado(Q_ValidaStatusRomaneio->FieldByName("STATUS_MONITORAMENTO")->AsString());
    if (AIntegracao == "T") {
        // Under T only state 1 is resolved; any other state ends the command without a call.
        if (estado == 1) AtualizarViagem(AIdAPI, "AtualizarViagem");
    } else if (AIntegracao == "P") {
        // estado was fixed before the release, so a successful LiberarViagem does not lead on to
        // the query below in the same run. State 1 gives the release alone and state 2 the query
        // alone.
        if (estado == 1 && !LiberarViagem(AIdAPI, "liberarViagem")) return {};
        if (estado == 2) ConsultarLiberacaoViagem(AIdAPI, "consultaliberacaoViagem");
    }
    return {};
}

std::string TF_IntegracaoMonitoramentoViagens::OperacaoCancela(std::int64_t AIdAPI, const std::string& AIntegracao) {
    if (!Prologo(AIdAPI, AIntegracao)) return {};
    const int estado = Estado(Q_ValidaStatusRomaneio->FieldByName("STATUS_MONITORAMENTO")->AsString());
    if (AIntegracao == "T") {
        // T cancels only a trip in state 1 or 2, so one not sent (0) or with an unreadable state
        // (-1) causes no call. P and X below do not look at the state.
        if (estado == 1 || estado == 2) CancelarViagem(AIdAPI, "cancelarViagem");
    } else if (AIntegracao == "P") {
        ReverterLiberacaoViagem(AIdAPI, "reverterliberacaoViagem");
    } else if (AIntegracao == "X") {
        cancelarViagemFaturada(AIdAPI, "cancelarViagemFaturada");
    }
    return {};
}

// Ravex's vehicle for route planning: its type, its owner as a carrier, then the vehicle,
// each only while Ravex has no id of it.
std::string TF_IntegracaoMonitoramentoViagens::OperacaoEnviaCarga(std::int64_t AIdAPI, const std::string& AIntegracao) {
    if (!Prologo(AIdAPI, AIntegracao)) return {};
    AbreVeiculoRoteirizacao(Q_TipoVeiculo);
    // A missing type row does not stop the run, it only skips this step; a missing vehicle row
    // further down does end it.
    if (!Q_TipoVeiculo->IsEmpty() && core::Trim(Q_TipoVeiculo->FieldByName("ID_INTEGRACAO_RAVEX")->AsString()).empty() &&
        !enviarTipoVeiculo(AIdAPI, "enviarTipoVeiculo"))
        return {};
    AbreVeiculoRoteirizacao(Q_Veiculo);
    // Cleared before the lookup because it is tested right after it, and a value from an earlier
    // vehicle would hide the message.
    vExisteTransportadora = false;
    if (Q_Veiculo->IsEmpty()) return {};
    if (!core::Trim(Q_Veiculo->FieldByName("CNPJ_CPF")->AsString()).empty()) {
        // False ends the run. True with vExisteTransportadora still false only shows the message,
        // and the vehicle is handled all the same.
        if (!localizarTransportadora(AIdAPI, "localizarTransportadora")) return {};
        if (!vExisteTransportadora) exibirLog("Transportadora não localizada", ui::clHighlight);
    }
    // The vehicle names its carrier by the id the lookup may just have stored.
    AbreVeiculoRoteirizacao(Q_Veiculo);
    if (core::Trim(Q_Veiculo->FieldByName("EQUIPAMENTOID")->AsString()).empty()) enviarVeiculoRavex(AIdAPI, "enviarVeiculo");
    return {};
}
// Ravex's order for route planning: the customer's type and the customer, the products, the
// order and its items, each only while Ravex has no id of it; all items there, the order is
// marked sent to the route planner.
std::string TF_IntegracaoMonitoramentoViagens::OperacaoEnviaPedido(std::int64_t AIdAPI, const std::string& AIntegracao) {
    if (!Prologo(AIdAPI, AIntegracao)) return {};
    // Blanks count as no id, since the text is trimmed before the test. The field is taken from
    // the query's current row, so the answer is only as fresh as the last time the query was
    // opened.
    auto vazio = [](db::Query* q, const char* campo) { return core::Trim(q->FieldByName(campo)->AsString()).empty(); };
    openQuerys("EnviaPedidoRavex");
    if (Q_Pedido->IsEmpty()) return {};
    if (vazio(Q_ValidaClienteRavex, "TIPO_CLIENTE_INTEGRACAO_RAVEX") &&
        !enviarGrupoReferencia(AIdAPI, "enviarGrupoReferencia"))
        return {};
    // The queries are opened again after each step that may store an id, so that the next test
    // sees it and not the empty field read earlier.
    openQuerys("EnviaPedidoRavex");
    if (vazio(Q_ValidaClienteRavex, "CLIENTE_INTEGRACAO_RAVEX")) {
        if (!vazio(Q_Pedido, "ID_CIDADE_RAVEX")) {
            exibirLog("Cidade e Estado já parametrizados...", ui::clBlack);
        } else {
            // The state is asked for only when its id is missing too. A customer whose state is
            // known but whose city is not goes straight to ObterCidade; with neither known,
            // ObterEstado comes first and its failure ends the run.
            if (vazio(Q_Pedido, "ID_UF_RAVEX") && !ObterEstado(AIdAPI, "obterEstado")) return {};
            // The city is looked up under the state id just found.
            openQuerys("EnviaPedidoRavex");
            if (vazio(Q_Pedido, "ID_CIDADE_RAVEX") && !ObterCidade(AIdAPI, "obterCidade")) return {};
        }
        openQuerys("EnviaPedidoRavex");
        if (!enviarPontoReferencia(AIdAPI, "enviarPontoReferencia")) return {};
    }
    db::Query* itens = Q_ItemPedido;
    AbrePedido(itens);
    std::set<std::int64_t> enviados;  // a product on two items goes once
    for (; !itens->Eof(); itens->Next()) {
        // enviarProdutos gets no product among its arguments; this member tells it which one is
        // due.
        vSequencialProduto = itens->FieldByName("SEQUENCIAL_PRODUTO")->AsInteger();
        // The rows were read before the loop, so a second item of a product just sent still shows
        // an empty id; the set catches it. Items with products 10, 10 and 12, none with an id,
        // send 10 and 12 once each. A product that has its id never enters the set.
        if (!vazio(itens, "PROD_INTEGRACAO_RAVEX") || !enviados.insert(vSequencialProduto).second) continue;
        if (!enviarProdutos(AIdAPI, "enviarProdutos")) return {};
    }
    openQuerys("EnviaPedidoRavex");
    if (vazio(Q_Pedido, "PED_INTEGRACAO_RAVEX") && !enviarPedido(AIdAPI, "enviarPedido")) return {};
    // The first loop left the cursor at the end, and its rows predate the products and the order
    // just sent.
    AbrePedido(itens);
    int prontos = 0;
    for (; !itens->Eof(); itens->Next()) {
        vSequencialItemPedido = itens->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger();
        if (vazio(itens, "ITEM_INTEGRACAO_RAVEX") && !enviarItensPedido(AIdAPI, "enviarItensPedido")) return {};
        // Items that already had their id count as well as those sent now; a failed one has left
        // the method before this line.
        ++prontos;
    }
    // The rows walked must match the total the query itself reports. Three items with
    // TOTAL_REGISTRO 3 go on to the marking; no items, or a different total, end the run with the
    // order unmarked.
    if (itens->IsEmpty() || prontos != itens->FieldByName("TOTAL_REGISTRO")->AsInteger()) return {};
    Q_PedidoIntegracao->Close();
    Q_PedidoIntegracao->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(vSequencialPedido);
    Q_PedidoIntegracao->Open();
    // An order without an integration row gets one under a new sequence number, and a row in
    // another state is updated by its own key. One already at "E" is left untouched, so repeating
    // the command adds no second row.
    if (Q_PedidoIntegracao->IsEmpty()) {
        auto i = NovaQuery(Provedores_sql::InserePedidoIntegrado);
        i->ParamByName("ID_PEDIDO_INTEGRACAO")->SetAsInteger(Sequence("korva_ven.sq_pedido_integracao"));
        i->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(vSequencialPedido);
        i->ExecSQL();
    } else if (Q_PedidoIntegracao->FieldByName("SITUACAO_INTEGRACAO")->AsString() != "E") {
        auto u = NovaQuery(Provedores_sql::MarcaPedidoIntegrado);
        u->ParamByName("ID_PEDIDO_INTEGRACAO")->SetAsInteger(Q_PedidoIntegracao->FieldByName("ID_PEDIDO_INTEGRACAO")->AsInteger());
        u->ExecSQL();
    }
    exibirLog("Pedido integrado com sucesso...", ui::clGreen);
    return {};
}
std::string TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorRetorno(std::int64_t AIdAPI,
                                                                           const std::string& AIntegracao) {
    // Routes are fetched only after parameters and authentication both passed; otherwise the
    // command ends without a call here.
    if (Prologo(AIdAPI, AIntegracao)) obterRotas(AIdAPI, "obterRotas");
    return {};
}
std::string TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorCancelaRotas(std::int64_t AIdAPI,
                                                                                const std::string& AIntegracao) {
    if (Prologo(AIdAPI, AIntegracao)) cancelarRota(AIdAPI, "cancelarRota");
    return {};
}

// Ravex's "Envia": the trip (looked up, created when it has no id), then each order's
// delivery, then each authorised NF-e and its items; whatever already has its Ravex id is
// skipped, so a repeat completes a trip sent in part.
void TF_IntegracaoMonitoramentoViagens::EnviaViagemFaturada(std::int64_t AIdAPI) {
    AbreRomaneio(Q_ViagemFaturada);
    if (Q_ViagemFaturada->IsEmpty()) {
        // Cancelled or transshipped: there is no invoiced trip to hand over.
        exibirLog("Atenção, romaneio sem viagem faturada a enviar (cancelado ou em transbordo).", ui::clRed);
        return;
    }
    // The lookup comes before the id is tested, so creation is considered only after Ravex has
    // been asked about this load list. An ID_MONITORAMENTO of 0 counts as no id.
    if (!localizarViagemFaturadaIdentificador(AIdAPI, "localizarViagemFaturadaIdentificador")) return;
    if (Q_ViagemFaturada->FieldByName("ID_MONITORAMENTO")->AsInteger() == 0) {
        if (!enviarViagemFaturada(AIdAPI, "enviarViagemFaturada")) return;
    } else {
        exibirLog("Viagem já está integrado com Ravex", ui::clHighlight);
    }
    // A step may return true and still have set vErro; deliveries must not be started for a trip
    // that failed that way.
    if (vErro) return;
    openQuerys("MonitoramentoRavex");
    for (Q_Entregas->First(); !Q_Entregas->Eof(); Q_Entregas->Next()) {
        // The delivery steps receive only the API id and the resource name, so the order they work
        // on is passed through this member and the current row of Q_Entregas.
        vSequencialPedido = Q_Entregas->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger();
        const std::string pedido = core::IntToStr(vSequencialPedido);
        exibirLog("Localizando Entrega: " + pedido, ui::clBlack);
        // The lookup runs for every delivery, even one that already has its id, and the id field
        // is read only after it.
        if (!localizarEntrega(AIdAPI, "localizarEntrega")) return;
        exibirLog("Enviando Entrega", ui::clBlack);
        if (core::Trim(Q_Entregas->FieldByName("ID_ENTREGA_MONITORAMENTO")->AsString()).empty() && !vErro) {
            exibirLog("Entrega do pedido: " + pedido, ui::clBlack);
            if (!enviarEntrega(AIdAPI, "enviarEntregas")) return;
        } else {
            exibirLog(vSequencialPedido == 0 ? std::string("Entrega já está integrado com Ravex")
                                             : "Entrega do pedido: " + pedido + " já está integrado com Ravex",
                      ui::clHighlight);
        }
    }
    if (vErro) return;
    // Opened again so that the invoices are read after the delivery loop has done its work, not
    // from rows fetched before it.
    openQuerys("MonitoramentoRavex");
    exibirLog("Enviando Notas Fiscais", ui::clBlack);
    for (Q_NotasFiscais->First(); !Q_NotasFiscais->Eof(); Q_NotasFiscais->Next()) {
        vSequencialNota = Q_NotasFiscais->FieldByName("ID_NOTA_FISCAL")->AsInteger();
        const std::string nota = "Nota Fiscal Documento: " + Q_NotasFiscais->FieldByName("NUMERO")->AsString() +
                                 " Série: " + Q_NotasFiscais->FieldByName("SERIE")->AsString();
        // Kept in a member, so the item steps below run with the id of the invoice they belong to.
        // It is set again for each invoice before it is tested.
        idNotaRavex_ = core::Trim(Q_NotasFiscais->FieldByName("ID_MONITORAMENTO_NOTA")->AsString());
        if (idNotaRavex_.empty()) {
            exibirLog(nota, ui::clBlack);
            if (!enviarNotasFiscais(AIdAPI, "enviarNotasFiscais")) return;
            // The item loop below is only for invoices that had their id when their row was read;
            // one sent just now goes on to the next invoice.
            continue;
        }
        exibirLog(nota + " já está integrado com Ravex", ui::clHighlight);
        db::Query* itens = Q_ItensNotasFiscais;
        AbreItensNota();
        exibirLog("Verificando Itens Pendentes de Nota Fiscal Integrada", ui::clBlack);
        for (; !itens->Eof(); itens->Next()) {
            const std::string id = core::IntToStr(itens->FieldByName("ID_ITEM_NOTA")->AsInteger());
            // Only the gaps are filled: if items 1 and 2 of an invoice have their id and 3 has
            // none, 3 alone is sent. A failure returns before vViagemFaturada is set, and the next
            // run skips what has its id by then.
            if (!core::Trim(itens->FieldByName("ID_INTEGRACAO_MONITORAMENTO")->AsString()).empty()) {
                exibirLog("Item Nota Fiscal: " + id + " já está integrado com Ravex", ui::clHighlight);
                continue;
            }
            vSequencialItemNota = itens->FieldByName("ID_ITEM_NOTA")->AsInteger();
            exibirLog("Item Nota Fiscal: " + id, ui::clBlack);
            if (!enviarItensNotasFiscais(AIdAPI, "enviarItensNotasFiscais")) return;
        }
    }
    exibirLog("Notas Fiscal Concluída", ui::clGreen);
    // The whole trip is at Ravex: the document manager counts the run done.
    vViagemFaturada = true;
}
std::string TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorCancelaPedidos(std::int64_t, const std::string&) {
    return {};
}
