/*
 * Starts a return order from a typed return number: it looks the return up, gathers the returned
 * order's items into the context and opens the order editor on a new record. During static
 * initialisation it also registers two forms under their class names, each with a factory that
 * creates the form when called. The order record is a member while the editor is local to the
 * click, so the record outlives the editor built on it.
 */
#include "returns/orders/host/U_DevolucaoPedidoRoteiro.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "returns/orders/U_DevolucaoDigitacaoPedido.h"
#include "returns/orders/U_MotivoDevolucao.h"
#include "shell/EntryPoints.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"

namespace {

namespace sql = U_DevolucaoPedidoRoteiro_sql;

// The sessions open them by their class names.
const bool registradas =
    entrypoints::RegistraJanelaDeRoteiro("TF_DevolucaoPedidoRoteiro",
                                         []() -> ui::Form* { return new TF_DevolucaoPedidoRoteiro(ui::Application); }) &&
    entrypoints::RegistraJanelaDeRoteiro("TF_MotivoDevolucao",
                                         []() -> ui::Form* { return new TF_MotivoDevolucao(ui::Application); });

}  // namespace

// One entry per row, in query order; an order without rows gives an empty vector, not an error.
std::vector<devolucao::TItemDevolvido> ItensDevolvidosDoPedido(std::int64_t pedido) {
    std::vector<devolucao::TItemDevolvido> itens;
    auto i = NovaQuery(sql::Q_ItensDevolvidos);
    i->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
    i->Open();
    for (i->First(); !i->Eof(); i->Next()) {
        devolucao::TItemDevolvido item;
        item.produto = i->FieldByName("SEQUENCIAL_PRODUTO")->AsInteger();
        item.quantidade = i->FieldByName("QUANTIDADE")->AsFloat();
        // The query gives a single quantity, so it fills both fields. A reader that takes kilos
        // for weight items and boxes for unit items then finds the ordered quantity either way: a
        // line of 3 boxes holds 3 in both.
        item.quantidadeCaixas = item.quantidade;
        item.tipoUnidade = core::Trim(i->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString());
        item.valorUnitario = i->FieldByName("VALOR_UNITARIO")->AsFloat();
        item.unidadeFaturamento = core::Trim(i->FieldByName("UNIDADE_MEDIDA_FATURAMENTO")->AsString());
        item.quantidadeFaturamento = i->FieldByName("QUANTIDADE_FATURAMENTO")->AsFloat();
        item.valorUnitarioFaturamento = i->FieldByName("VALOR_UNITARIO_FATURAMENTO")->AsFloat();
        item.valorUnitarioTabela = i->FieldByName("VALOR_UNITARIO_TABELA")->AsFloat();
        itens.push_back(item);
    }
    return itens;
}

TF_DevolucaoPedidoRoteiro::TF_DevolucaoPedidoRoteiro(ui::Component* AOwner) : ui::Form(AOwner) {
    (void)registradas;
    CriaComponentes(this);
}

void TF_DevolucaoPedidoRoteiro::B_FecharClick(ui::Component*) { Close(); }

void TF_DevolucaoPedidoRoteiro::B_GerarPedidoClick(ui::Component*) {
    std::int64_t id = 0;
    // Text that is no number, zero and negative values stop here, before any query runs.
    if (!core::TryStrToInt64(core::Trim(edtDevolucao->Text()), id) || id <= 0) {
        ui::MessageDlg("Informe a devolução.", ui::mtInformation, {ui::mbOK});
        return;
    }
    auto d = NovaQuery(sql::Q_Devolucao);
    d->ParamByName("ID_DEVOLUCAO_PEDIDO")->SetAsInteger(id);
    d->Open();
    if (d->IsEmpty()) {
        ui::MessageDlg("Devolução não encontrada.", ui::mtInformation, {ui::mbOK});
        return;
    }
    // Emptied first so that nothing of an earlier click survives; fields not set below, such as
    // the seal, keep their defaults.
    contexto = {};
    contexto.idDevolucao = d->FieldByName("ID_DEVOLUCAO_PEDIDO")->AsInteger();
    contexto.pedidoDevolvido = d->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger();
    contexto.empresa = d->FieldByName("CODIGO_EMPRESA")->AsInteger();
    contexto.cliente = d->FieldByName("CODIGO_CLIENTE")->AsInteger();
    contexto.tipo = core::UpperCase(core::Trim(edtTipo->Text()));
    contexto.placa = core::Trim(edtPlaca->Text());
    contexto.itens = ItensDevolvidosDoPedido(contexto.pedidoDevolvido);
    // As the wizard does before it creates a new order.
    registro_ = std::make_unique<devolucao::TPedidoDevolucao>(this, contexto);
    // Key 0 holds the orders a load list is made from, so leftovers of an earlier run would end up
    // in the next load.
    LimpaClausulaIn(0);
    registro_->Abre(contexto.pedidoDevolvido);
    std::unique_ptr<TF_DevolucaoDigitacaoPedido> editor(new TF_DevolucaoDigitacaoPedido(this, *registro_, contexto));
    editor->NovoRegistro(registro_->Q_Pedido);
}
