/*
 * Shows one company's orders, vehicles and routes for route planning and opens the monitoring
 * window on top of them. Abre reads all the lists, both on show and after the monitoring window
 * closes, while the small getters expose the current rows. The monitoring window receives a
 * pointer to this form through its context, so this form must stay alive while the other is open.
 */
#include "integrations/trips/host/U_IntegracaoPedidosRoteirizacao.h"

#include "integrations/trips/U_IntegracaoMonitoramentoViagens.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "shell/EntryPoints.h"
#include "shell/GlobalSessao.h"
#include "shell/Variant.h"

TF_IntegracaoPedidosRoteirizacao* F_IntegracaoPedidosRoteirizacao = nullptr;

namespace {

// The sessions open it by its class name, on the session's company.
const bool registrada = entrypoints::RegistraJanelaDeRoteiro("TF_IntegracaoPedidosRoteirizacao", []() -> ui::Form* {
    // The company is read when the window is opened, not at registration.
    return new TF_IntegracaoPedidosRoteirizacao(ui::Application, EmpresaAtual().AsInteger());
});

// Zero stands for "no current row", whether the query is closed or empty; Abre relies on this on
// its first run, before anything is open.
std::int64_t Atual(db::Query* q, const char* campo) {
    return q->Active() && !q->IsEmpty() ? q->FieldByName(campo)->AsInteger() : 0;
}

}  // namespace

TF_IntegracaoPedidosRoteirizacao::TF_IntegracaoPedidosRoteirizacao(ui::Component* AOwner, std::int64_t codigoEmpresa)
    : ui::Form(AOwner), codigoEmpresa_(codigoEmpresa) {
    (void)registrada;
    CriaComponentes(this);
}

void TF_IntegracaoPedidosRoteirizacao::FormShow(ui::Component*) { Abre(); }

void TF_IntegracaoPedidosRoteirizacao::FormKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_ESCAPE) {
        // Clearing the key marks it as handled before the window closes.
        Key = 0;
        Close();
    }
}

void TF_IntegracaoPedidosRoteirizacao::Abre() {
    // The clerk's order and vehicle stay current when the lists are read again.
    const std::int64_t pedido = PedidoAtual(), veiculo = VeiculoAtual();
    // These three depend on the company, so the parameter is set between Close and Open;
    // Q_Veiculos gets no parameter here.
    for (db::Query* q : {Q_Parametros, Q_Pedidos, Q_Rotas}) {
        q->Close();
        q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(codigoEmpresa_);
        q->Open();
    }
    Q_Veiculos->Close();
    Q_Veiculos->Open();
    // A zero key means there was no row to return to. The routes are not repositioned, so
    // RotaAtual may differ after a reload.
    if (pedido) Q_Pedidos->Locate("SEQUENCIAL_PEDIDO", {db::Value(pedido)});
    if (veiculo) Q_Veiculos->Locate("CODIGO", {db::Value(veiculo)});
    // Must follow the reopening of Q_Parametros, which FretePadrao reads.
    lblFretePadrao->SetCaption(FretePadrao());
}

std::int64_t TF_IntegracaoPedidosRoteirizacao::PedidoAtual() const { return Atual(Q_Pedidos, "SEQUENCIAL_PEDIDO"); }

std::string TF_IntegracaoPedidosRoteirizacao::TipoClienteAtual() const {
    return Q_Pedidos->Active() && !Q_Pedidos->IsEmpty() ? Q_Pedidos->FieldByName("DESCRICAO_TIPO_CLIENTE")->AsString()
                                                        : std::string();
}

std::string TF_IntegracaoPedidosRoteirizacao::FretePadrao() const {
    return Q_Parametros->Active() && !Q_Parametros->IsEmpty()
               ? core::Trim(Q_Parametros->FieldByName("FRETE_PADRAO")->AsString())
               : std::string();
}

std::int64_t TF_IntegracaoPedidosRoteirizacao::VeiculoAtual() const { return Atual(Q_Veiculos, "CODIGO"); }

std::int64_t TF_IntegracaoPedidosRoteirizacao::RotaAtual() const { return Atual(Q_Rotas, "ID_INTEGRACAO_RAVEX"); }

void TF_IntegracaoPedidosRoteirizacao::btnMonitoramentoClick(ui::Component*) {
    integrations::viagens::TContextoMonitoramento contexto;
    contexto.codigoEmpresa = codigoEmpresa_;
    contexto.roteirizacao = this;
    contexto.opcoes = opcoes;
    auto* janela = ui::CreateForm<TF_IntegracaoMonitoramentoViagens>(ui::Application, F_IntegracaoMonitoramentoViagens,
                                                                     std::move(contexto));
    // Frees the window and clears its global pointer on every way out, exceptions included. It
    // runs at the end of the function, so the window still exists during the final Abre.
    struct Libera {
        ~Libera() { ui::FreeAndNil(F_IntegracaoMonitoramentoViagens); }
    } libera;
    // Copied once, before the window is shown; it is 0 when no route is current.
    janela->vidRetornoRoteirizador = RotaAtual();
    // The route-planning commands take the load list's place, side by side.
    for (ui::Button* b : {janela->btn_Envia, janela->btnCorrige, janela->btnCancela}) b->SetVisible(false);
    // The hidden button still holds its position. From a left edge of 10, a first button 100 wide
    // puts the next one at 116.
    int esquerda = janela->btn_Envia->Left();
    for (ui::Button* b : {janela->btnEnviaCarga, janela->btnEnviaPedidos, janela->btnProcessaRetorno, janela->btnCancelaRota}) {
        b->SetLeft(esquerda);
        b->SetVisible(true);
        esquerda += b->Width() + 6;
    }
    janela->ShowModal();
    // Ids and states written by the commands appear only after this new read.
    Abre();
}

void TF_IntegracaoPedidosRoteirizacao::btnSairClick(ui::Component*) { Close(); }
