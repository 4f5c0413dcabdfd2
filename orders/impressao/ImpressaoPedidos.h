#pragma once
// The printed orders: the 80-column text layout ("Venda (Matricial)") and the three page
// reports ("Venda", model B and "Distribuição"), over the orders and the items of the
// current order (reopened by `abreItens` for each order).
#include <functional>
#include <memory>
#include <string>

#include "platform/print/RDprint.h"
#include "platform/print/report/Report.h"

namespace db {
class DataSet;
}

namespace pedidos {

// The decimals of the unit prices of the current order's items (the most any has).
int CasasPreco(db::DataSet& itens);

// One order of the text layout from line `s` (the current row of `pedido`, its items open).
void ImprimePedidoMatricial(print::TRDprint& rd, db::DataSet& pedido, db::DataSet& itens, int s);
// Every order of `pedidos`: one per 33-line page, or two (the second from line 35) on a
// 66-line one. The job must be open.
void ImprimePedidosMatricial(print::TRDprint& rd, db::DataSet& pedidos, db::DataSet& itens,
                             const std::function<void()>& abreItens, bool umPorPagina);

enum class LayoutPedido { Venda, ModeloB, Distribuicao };
enum class FormatoPagina { Continuo, UmPorPagina, DoisPorPagina };

// What a page report needs: the orders, the items with their opener, and its choices.
struct RelatorioPedidos {
    LayoutPedido layout = LayoutPedido::Venda;
    FormatoPagina formato = FormatoPagina::Continuo;
    db::DataSet* pedidos = nullptr;
    db::DataSet* itens = nullptr;
    std::function<void()> abreItens;
    std::string logotipo;            // the company's logo bytes, empty for none
    bool avisoCadastro = false;      // the registration warning of the group footers
};
std::unique_ptr<print::report::Report> MontaRelatorioPedidos(const RelatorioPedidos& r);

}  // namespace pedidos
