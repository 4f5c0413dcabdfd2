#include "orders/pedido/ClientePedido.h"

namespace pedidos {

TDecisaoCliente AvaliaCliente(const TPedidoDoCliente& pedido, const TClienteDoRepresentante& cliente) {
    TDecisaoCliente d;
    const std::int64_t codigo = cliente.encontrado ? cliente.codigoCliente : 0;
    const bool ligado = cliente.encontrado && cliente.ligado;
    if (!pedido.porRegiao) {
        if (!ligado) {
            d.recusa = TRecusaCliente::NaoEDoRepresentante;
            d.texto = "Este Cliente não é deste Representante!";
            return d;
        }
    } else {
        // The order's region while the customer is the one it had, else any region of the
        // representative.
        const bool mesmoCliente = codigo == pedido.clienteAnterior || codigo == pedido.clienteDoPedido;
        const bool naRegiao = cliente.encontrado && (pedido.regiaoPedido != 0 && mesmoCliente
                                                         ? cliente.regiao.value_or(0) == pedido.regiaoPedido
                                                         : cliente.naRegiao);
        if (!ligado || !naRegiao) {
            d.recusa = TRecusaCliente::ForaDaRegiao;
            d.texto = "Este Cliente não é deste Representante ou o Cliente não pertence a Região de Venda informada!";
            return d;
        }
    }
    d.outroCliente = codigo != pedido.clienteAnterior;
    // The sales region comes from the customer unless the order keeps its own.
    d.tomaRegiao = pedido.regiaoPedido == 0 || d.outroCliente;
    if (d.tomaRegiao && !cliente.regiao)
        d.semRegiao = " Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o "
                      "cliente ou informe uma região \r na tela de seleção de pedidos.";
    return d;
}

bool TomaCategoria(const TCandidatosCategoria& c, bool inserindo, std::int64_t categoriaDoPedido) {
    return c.linhas > 0 && (c.distintas == 1 || c.primeiraPadrao) && (inserindo || categoriaDoPedido == 0);
}

TDecisaoTabela DecideTabela(int tabelas, bool primeiraDoCliente) {
    return {(tabelas > 0 && primeiraDoCliente) || tabelas == 1, tabelas != 1};
}

TDecisaoCondicao DecideCondicao(int condicoes, bool temPrincipal) {
    if (condicoes == 1) return {true, false};
    return {false, temPrincipal};
}

TOrigemEspecie DecideEspecie(int especiesDoCliente, bool especieDoSistema) {
    if (especiesDoCliente == 1) return TOrigemEspecie::DoCliente;
    if (especiesDoCliente > 0) return TOrigemEspecie::Nenhuma;
    return especieDoSistema ? TOrigemEspecie::DoSistema : TOrigemEspecie::DoRepresentante;
}

}  // namespace pedidos
