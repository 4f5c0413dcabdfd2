/*
 * Builds a return from typed values and two queries, runs the goods-return wizard on it and
 * reports the outcome. One click carries the whole path: look up the order, reset the context,
 * fill it, copy the items into an in-memory table, show the wizard modally, then read back the
 * result it left in the same context. Context and table are members of the form because the wizard
 * works on them by reference and pointer until its window closes.
 */
#include "returns/wizard/host/U_DevolucaoMercadoriaRoteiro.h"

#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "returns/orders/host/U_DevolucaoPedidoRoteiro.h"
#include "returns/orders/PedidoDevolucao.h"
#include "returns/wizard/host/U_DevolucaoMercadoriaRoteiro.sql.h"
#include "shell/EntryPoints.h"
#include "shell/GlobalSessao.h"

namespace {

namespace sql = U_DevolucaoMercadoriaRoteiro_sql;

const bool registrada = entrypoints::RegistraJanelaDeRoteiro(
    "TF_DevolucaoMercadoriaRoteiro", []() -> ui::Form* { return new TF_DevolucaoMercadoriaRoteiro(ui::Application); });

// A number as the clerk types it, in the session's notation.
double Numero(ui::Edit* e) {
    double v = 0;
    return core::TryStrToFloat(core::Trim(e->Text()), v) ? v : 0;
}

// A key as the clerk types it: a whole number with every digit; a fraction names the key below.
std::int64_t ChaveTexto(ui::Edit* e) {
    // The whole-number parse comes first because a double holds integers exactly only up to
    // 9007199254740992; a longer key would lose its last digits. Text that neither parse accepts
    // gives 0.
    std::int64_t inteiro = 0;
    if (core::TryStrToInt64(core::Trim(e->Text()), inteiro)) return inteiro;
    return static_cast<std::int64_t>(Numero(e));
}

}  // namespace

TF_DevolucaoMercadoriaRoteiro::TF_DevolucaoMercadoriaRoteiro(ui::Component* AOwner) : ui::Form(AOwner) {
    (void)registrada;
    CriaComponentes(this);
}

void TF_DevolucaoMercadoriaRoteiro::B_FecharClick(ui::Component*) { Close(); }

void TF_DevolucaoMercadoriaRoteiro::B_AssistenteClick(ui::Component*) {
    auto p = NovaQuery(sql::Q_Pedido);
    p->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(ChaveTexto(edtPedido));
    p->Open();
    if (p->Eof()) {
        ui::MessageDlg("Pedido não encontrado.", ui::mtInformation, {ui::mbOK});
        return;
    }
    // The reset follows the order check, so an unknown order leaves the previous context as it
    // was. It drops the last run's key and conclusion mark, and clears the table pointer before
    // the table is replaced.
    contexto = {};
    contexto.devolucao.empresa = p->FieldByName("CODIGO_EMPRESA")->AsInteger();
    contexto.devolucao.pedidoDevolvido = p->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger();
    contexto.devolucao.cliente = p->FieldByName("CODIGO_CLIENTE")->AsInteger();
    db::Field* nota = p->FieldByName("SEQUENCIAL_NOTA_SAIDA");
    contexto.devolucao.notaDevolvida = nota->IsNull() ? 0 : nota->AsInteger();
    contexto.tipo = int(Numero(edtTipo));
    contexto.abrangencia = int(Numero(edtAbrangencia));
    contexto.valorDevolucao = Numero(edtValor);
    contexto.clienteFornecedor = ChaveTexto(edtFornecedor);
    itens_ = std::make_unique<db::MemoryTable>();
    itens_->AddFieldDef("SEQUENCIAL_PRODUTO", db::FieldType::Integer);
    itens_->AddFieldDef("QUANTIDADE", db::FieldType::Float);
    itens_->AddFieldDef("DESCONTO", db::FieldType::Float);
    itens_->Open();
    auto i = NovaQuery(sql::Q_Itens);
    i->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(contexto.devolucao.pedidoDevolvido);
    // A blank product becomes "*", which asks for every item; the one typed discount goes on each
    // row copied.
    const std::string produto = core::Trim(edtProduto->Text());
    i->ParamByName("CODIGO_PRODUTO")->SetAsString(produto.empty() ? "*" : produto);
    i->Open();
    const double desconto = Numero(edtDesconto);
    for (; !i->Eof(); i->Next())
        itens_->AppendRecord({db::Value(i->FieldByName("SEQUENCIAL_PRODUTO")->AsInteger()),
                              db::Value(i->FieldByName("QUANTIDADE")->AsFloat()), db::Value(desconto)});
    // Appending leaves the cursor at the end, and `retiraItem` deletes the current row, so the
    // wizard has to start on the first.
    itens_->First();
    // The goods the return-order editor adds, as the returns window hands them over.
    contexto.devolucao.itens = ItensDevolvidosDoPedido(contexto.devolucao.pedidoDevolvido);
    contexto.devolucao.tipo = TF_DevolucaoMercadoriaAssistente::TipoDevolucao(contexto.tipo, false);
    // The context borrows the table; ownership stays with the form.
    contexto.itensDevolvidos = itens_.get();
    contexto.retiraItem = [this] { itens_->Delete(); };
    // The instruction window's titles of the order and the return's value its complement
    // abates, as the returns window works them out from the returned goods.
    contexto.sqlTitulosAbertos = devolucao::Texto(sql::TitulosAbertos);
    contexto.instrucao.totalGeral = contexto.valorDevolucao;
    // The smart pointer frees the window when the handler ends, although the form is also its
    // owner.
    std::unique_ptr<TF_DevolucaoMercadoriaAssistente> w(new TF_DevolucaoMercadoriaAssistente(this, contexto));
    w->ShowModal();
    lblResultado->SetCaption(contexto.concluido
                                 ? "Devolução " + std::to_string(contexto.devolucao.idDevolucao) + " concluída"
                                 : "Devolução cancelada");
}
