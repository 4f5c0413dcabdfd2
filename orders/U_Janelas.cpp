/*
 * Builds the windows that the order list opens modally and gives each a lifetime that ends with
 * its showing. The constructors prepare statements that carry a marker in an SQL comment; the
 * opening functions may replace that marker with the restriction to the orders of key 2, then call
 * ShowModal. A unique_ptr owns the window, and for load assignment and printing a global pointer
 * names it only while it is open.
 */
#include "orders/U_Janelas.h"

#include <memory>

#include "orders/U_DigitacaoPedido.h"
#include "platform/ui/Make.h"
#include "shell/GlobalSessao.h"

TF_AdicionaPedidoRomaneio* F_AdicionaPedidoRomaneio = nullptr;
TF_AdicionaPedidoRomaneioCarregamento* F_AdicionaPedidoRomaneioCarregamento = nullptr;
TF_DigitacaoPedidoParametroRelatorio* F_DigitacaoPedidoParametroRelatorio = nullptr;

namespace pedidos {

JanelaVazia::JanelaVazia(ui::Component* AOwner, const std::string& nome, const std::string& titulo)
    : TF_Single_Form5(AOwner) {
    SetName(nome);
    SetCaption(titulo);
    SetBounds(0, 0, 520, 160);
    SetPosition(ui::TPosition::poScreenCenter);
    lblAviso = ui::Make<ui::Label>(this, "lblAviso", this, "A janela \"" + titulo + "\" não está disponível nesta versão.",
                                   {12, 60, 490, 15});
}

namespace {

// The order statements of a load-assignment window, with the marker the list replaces.
db::Query* PedidosCom(ui::Component* dono, const std::string& nome, const char* coluna) {
    // The marker is itself an SQL comment, so a statement whose marker is left in place still
    // runs, over the orders that have the given column filled.
    return NovaQuery(dono, nome,
                     {"SELECT PEDIDO.SEQUENCIAL_PEDIDO FROM KORVA_VEN.PEDIDO PEDIDO",
                      std::string(" WHERE PEDIDO.") + coluna + " IS NOT NULL", "/*FILTRO_PEDIDOS*/"});
}

// The global's own type selects the window class, so one body serves both load-assignment windows.
template <class T>
void AbreCarga(T*& variavel, TF_DigitacaoPedido* lista, bool restringe) {
    variavel = new T(lista);
    std::unique_ptr<T> janela(variavel);
    // The filter mode has to be in place before ShowModal, which returns only once the window is
    // done.
    janela->vFiltro_digitacao_pedido = lista->vFiltro_digitacao_pedido;
    if (restringe) {
        SubstituiNoSQL(janela->Q_PedidosRegiao, "/*FILTRO_PEDIDOS*/", kExisteNaChave2);
        SubstituiNoSQL(janela->Q_PedidosEquipe, "/*FILTRO_PEDIDOS*/", kExisteNaChave2);
    }
    try {
        janela->ShowModal();
    } catch (...) {
        // The global is cleared before the unique_ptr deletes the window on leaving, here and on
        // the normal path, so it does not outlive the object it names.
        variavel = nullptr;
        throw;
    }
    variavel = nullptr;
}

}  // namespace

void AbreAtribuicaoCarga(TF_DigitacaoPedido* lista, bool comOrdemCarregamento, bool restringe) {
    if (comOrdemCarregamento) AbreCarga(F_AdicionaPedidoRomaneioCarregamento, lista, restringe);
    else AbreCarga(F_AdicionaPedidoRomaneio, lista, restringe);
}

void AbreImpressaoPedidos(TF_DigitacaoPedido* lista) {
    F_DigitacaoPedidoParametroRelatorio = new TF_DigitacaoPedidoParametroRelatorio(lista);
    std::unique_ptr<TF_DigitacaoPedidoParametroRelatorio> janela(F_DigitacaoPedidoParametroRelatorio);
    // Printing is restricted to key 2 on each call, with no flag to leave it out, unlike load
    // assignment.
    SubstituiNoSQL(janela->Q_Pedidos, "/*FILTRO*/", kExisteNaChave2);
    try {
        janela->ShowModal();
    } catch (...) {
        F_DigitacaoPedidoParametroRelatorio = nullptr;
        throw;
    }
    F_DigitacaoPedidoParametroRelatorio = nullptr;
}

// This window has no global variable; the unique_ptr alone holds it.
void AbreConsultaSaldo(TF_DigitacaoPedido* lista) {
    std::unique_ptr<TF_DigitacaoPedidoConsultaSaldo> janela(new TF_DigitacaoPedidoConsultaSaldo(lista));
    janela->ShowModal();
}

}  // namespace pedidos

TF_AdicionaPedidoRomaneio::TF_AdicionaPedidoRomaneio(ui::Component* AOwner)
    : JanelaVazia(AOwner, "F_AdicionaPedidoRomaneio", "Adiciona Pedido Romaneio") {
    // Region and team statements differ only in the column that must not be null.
    Q_PedidosRegiao = pedidos::PedidosCom(this, "Q_PedidosRegiao", "SEQUENCIAL_REGIAO_VENDA");
    Q_PedidosEquipe = pedidos::PedidosCom(this, "Q_PedidosEquipe", "ID_EQUIPE_VENDA");
}

TF_AdicionaPedidoRomaneioCarregamento::TF_AdicionaPedidoRomaneioCarregamento(ui::Component* AOwner)
    : JanelaVazia(AOwner, "F_AdicionaPedidoRomaneioCarregamento", "Adiciona Pedido Romaneio Carregamento") {
    Q_PedidosRegiao = pedidos::PedidosCom(this, "Q_PedidosRegiao", "SEQUENCIAL_REGIAO_VENDA");
    Q_PedidosEquipe = pedidos::PedidosCom(this, "Q_PedidosEquipe", "ID_EQUIPE_VENDA");
}

TF_DigitacaoPedidoParametroRelatorio::TF_DigitacaoPedidoParametroRelatorio(ui::Component* AOwner)
    : JanelaVazia(AOwner, "F_DigitacaoPedidoParametroRelatorio", "Impressão de Pedidos") {
    // The restriction begins with AND, so the fixed condition 1 = 1 gives it a WHERE to continue.
    Q_Pedidos = NovaQuery(this, "Q_Pedidos",
                          {"SELECT PEDIDO.SEQUENCIAL_PEDIDO FROM KORVA_VEN.PEDIDO PEDIDO WHERE 1 = 1", "/*FILTRO*/"});
}

TF_DigitacaoPedidoConsultaSaldo::TF_DigitacaoPedidoConsultaSaldo(ui::Component* AOwner)
    : JanelaVazia(AOwner, "F_DigitacaoPedidoConsultaSaldo", "Consulta Saldo de Estoque") {}

TF_SEFAZ::TF_SEFAZ(ui::Component* AOwner) : JanelaVazia(AOwner, "F_SEFAZ", "Consulta Sintegra") {}
