#include "orders/pedido/ContextoDaLista.h"

#include "orders/lista/U_DigitacaoPedido.h"

namespace pedidos {

TContextoPedidoDetalhe ContextoDaLista(TF_DigitacaoPedido& lista, TContextoPedidoDetalhe daEmpresa) {
    TListaDoPedido& l = daEmpresa.lista;
    TF_DigitacaoPedido* d = &lista;
    l.modoDigitacao = [d] { return d->vFiltro_digitacao_pedido; };
    l.visualizarPedidos = [d] {
        db::Query* direitos = d->Q_VerificaPermissao;
        return direitos->Active() && !direitos->IsEmpty()
                   ? static_cast<int>(direitos->FieldByName("VISUALIZAR_PEDIDOS")->AsInteger())
                   : 0;
    };
    l.calculoFaturamento = [d] { return d->vCalculoFaturamento; };
    l.geraRomaneioPedido = [d] { return d->vGerarRomaneioPedido != 0; };
    l.expedicaoManualSimplificada = [d] { return d->ProcessoSimplificadoExpedicaoManual; };
    l.qtdeNegociadaMix = [d] { return d->vExibirQtdeNegociadaMixProduto; };
    l.qtdeNegociadaPorItem = [d] { return d->vQtdeNegociadaPorItem; };
    l.defineQtdeNegociada = [d](bool mix, bool porItem) {
        d->vExibirQtdeNegociadaMixProduto = mix;
        d->vQtdeNegociadaPorItem = porItem;
    };
    l.observacoes = lista.Q_Observacoes;
    l.registra = [d](TF_DigitacaoPedidoDetalhe* detalhe, bool aberto) {
        if (aberto) d->detalheAberto = detalhe;
        else if (d->detalheAberto == detalhe) d->detalheAberto = nullptr;
    };
    l.novoPedido = [d] {
        d->novo = true;
        d->altera = false;
    };
    l.terminaAlteracao = [d] { d->altera = false; };
    return daEmpresa;
}

}  // namespace pedidos
