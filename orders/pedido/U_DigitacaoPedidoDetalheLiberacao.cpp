// The order form's requests to other areas: a price release for the current item, a
// credit-limit request for the customer, and the customer's credit situation read again.
#include <memory>

#include "orders/pedido/U_DigitacaoPedidoDetalhe.h"
#include "orders/liberacao/U_LiberacaoPreco.h"
#include "orders/liberacao/U_LiberacaoPreco.sql.h"
#include "orders/liberacao/U_LiberacaoPrecoDetalhe.h"
#include "orders/liberacao/U_Solicita_Alteracao_Limite_Credito.h"
#include "orders/liberacao/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

namespace {

// A column that the dataset lacks and a column that is null both read as 0, so callers cannot tell
// "no value" from a real zero. The item lookups in the price release below rely on this.
double Valor(db::DataSet* d, const char* campo) {
    db::Field* f = d->FindField(campo);
    return !f || f->IsNull() ? 0 : f->AsFloat();
}

// A button whose action opens a modal window takes no second click while it runs.
struct CliqueUnico {
    // The handler lives in this object while the button has none. The constructor moves it out and
    // then sets OnClick to null explicitly, because moving from a handler need not leave it empty.
    // The destructor puts it back on every way out, a return or an exception alike.
    ui::SpeedButton* botao;
    ui::NotifyEvent guardado;
    explicit CliqueUnico(ui::SpeedButton* b) : botao(b), guardado(std::move(b->OnClick)) { botao->OnClick = nullptr; }
    ~CliqueUnico() { botao->OnClick = std::move(guardado); }
};

}  // namespace

// Built at the first request and kept in the member, so later clicks work on the same list and on
// the same Detalhe it hands out.
TF_LiberacaoPreco* TF_DigitacaoPedidoDetalhe::LiberacaoPreco() {
    if (!liberacaoPreco_) liberacaoPreco_ = new TF_LiberacaoPreco(this);
    return liberacaoPreco_;
}

void TF_DigitacaoPedidoDetalhe::btnLiberarPrecoVendaClick(ui::Component*) {
    // Without a current item the click does nothing and shows no message. The check also guards
    // every use of itens_ below.
    if (!itens_ || !itens_->TemItens()) return;
    // Only a remainder above zero blocks the release: 0.5 stops here with the message, while 0 or
    // a negative figure goes on.
    if (Campo("RESTANTE_MIX_PRODUTO") > 0) {
        ui::MessageDlg("Não é permitido lançar Liberação de Preço enquanto a quantidade restante for maior que zero",
                       ui::mtError, {ui::mbOK});
        return;
    }
    // Declared before depois, so it is destroyed after it: the button gets its handler back only
    // once the items have been read again.
    CliqueUnico clique(btnLiberarPrecoVenda);
    db::Query* item = itens_->Q_Item_Pedido;
    TF_LiberacaoPreco* lista = LiberacaoPreco();
    TF_LiberacaoPrecoDetalhe* detalhe = lista->Detalhe();
    // Whatever happens, the hand-over goes and the items show the prices released meanwhile.
    struct Depois {
        TF_DigitacaoPedidoDetalhe* form;
        TF_LiberacaoPrecoDetalhe* detalhe;
        ~Depois() {
            detalhe->vLiberacaoTelaPedido.clear();
            // An exception that leaves a destructor ends the program, and this one may already be
            // running because of another exception. A failed reload of the items is therefore
            // dropped here.
            try {
                form->itens_->Abre(form->CampoChave("SEQUENCIAL_PEDIDO"));
            } catch (const std::exception&) {
            }
        }
    } depois{this, detalhe};

    // Looks for a release that already fits this item. Its result decides below between changing
    // that release and starting a new one.
    auto existente = NovaQuery(U_LiberacaoPreco_sql::Q_LiberacaoPrecoItem);
    existente->ParamByName("CODIGO_CLIENTE")->SetAsInteger(MainTable->FieldByName("CODIGO_CLIENTE")->AsInteger());
    existente->ParamByName("CODIGO_REPRESENTANTE")->SetAsInteger(MainTable->FieldByName("CODIGO_REPRESENTANTE")->AsInteger());
    existente->ParamByName("SEQUENCIAL_TABELA_PRECO")->SetAsInteger(CampoChave("SEQUENCIAL_TABELA_PRECO"));
    existente->ParamByName("CODIGO_EMPRESA")->SetAsInteger(CampoChave("CODIGO_EMPRESA"));
    existente->ParamByName("SEQUENCIAL_PRODUTO")->SetAsInteger(Valor(item, "SEQUENCIAL_PRODUTO"));
    // Only the day is bound: an order issued at 14:30 is looked up as of midnight of the same
    // date.
    existente->ParamByName("DATA_EMISSAO")->SetAsDateTime(core::DateOf(Campo("DATA_EMISSAO")));
    existente->ParamByName("QUANTIDADE_PREVISTA")->SetAsFloat(Campo("QUANTIDADE_PREVISTA"));
    existente->ParamByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsInteger(Valor(item, "SEQUENCIAL_ITEM_PEDIDO"));
    existente->Open();

    lista->SelecionaEmpresa(CampoChave("CODIGO_EMPRESA"));
    // Leaves exactly one blank record, whatever was there before, which makes front() below valid.
    // The reference r holds only as long as this vector is not resized or cleared.
    detalhe->vLiberacaoTelaPedido.assign(1, TLiberacaoTelaPedido{});
    lista->B_LocalizaClick(lista->B_Localiza);
    TLiberacaoTelaPedido& r = detalhe->vLiberacaoTelaPedido.front();
    // Locate runs only when the query found a release, and it leaves the list on that record for
    // the change. A release that the list does not hold falls through to the new one below.
    if (!existente->IsEmpty() &&
        lista->MainTable->Locate("ID_LIBERACAO_PRECO", existente->FieldByName("ID_LIBERACAO_PRECO")->Value())) {
        r.PRECO_LIBERADO = Valor(item, "VALOR_UNITARIO");
        // The same list handler serves both routes, and the button passed tells them apart:
        // B_Altera here, B_Novo at the end. On this route only the price is filled in, and the
        // rest of the record stays blank.
        lista->B_NovoClick(lista->B_Altera);
        return;
    }
    // The hand-over takes the CODIGO_ENTIDADE_ columns for customer and representative, while the
    // lookup above binds CODIGO_CLIENTE and CODIGO_REPRESENTANTE. Keep the two pairs apart.
    r.CODIGO_CLIENTE = CampoChave("CODIGO_ENTIDADE_CLIENTE");
    r.CODIGO_EMPRESA = CampoChave("CODIGO_EMPRESA");
    r.CODIGO_REPRESENTANTE = CampoChave("CODIGO_ENTIDADE_REPRESENTANTE");
    r.SEQUENCIAL_TABELA_PRECO = CampoChave("SEQUENCIAL_TABELA_PRECO");
    r.NUMERO_TABELA = CampoChave("SEQUENCIAL_TABELA_PRECO");  // tables are numbered by their key
    r.CODIGO_PRODUTO = item->FieldByName("CODIGO_PRODUTO")->AsString();
    r.PRECO_LIBERADO = Valor(item, "VALOR_UNITARIO");
    r.DATA = core::DateOf(Campo("DATA_EMISSAO"));
    const std::string negociada = Texto("TIPO_QTDE_NEGOCIADA");
    // With "P" and a QUANTIDADE_PREVISTA of 500 the minimum is 500; with "I" and a
    // QUANTIDADE_ITEM_FATOR of 12 it is 12. Any other type, an empty one included, gives 0.
    r.PESO_MINIMO_LIBERACAO = negociada == "P"   ? Campo("QUANTIDADE_PREVISTA")
                              : negociada == "I" ? Valor(item, "QUANTIDADE_ITEM_FATOR")
                                                 : 0;
    r.SEQUENCIAL_CONDICAO_PAGAMENTO = CampoChave("SEQUENCIAL_CONDICAO_PAGAMENTO");
    r.CODIGO_CONDICAO_PAGAMENTO = Texto("CODIGO_CONDICAO_PAGAMENTO");
    r.SEQUENCIAL_ITEM_PEDIDO = item->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger();
    lista->B_NovoClick(lista->B_Novo);
}

void TF_DigitacaoPedidoDetalhe::B_SolicitaCreditoClick(ui::Component*) {
    if (MainTable->FieldByName("CODIGO_ENTIDADE_CLIENTE")->IsNull()) {
        ui::MessageDlg("É Necessário Selecionar um Cliente Para Solicitar Crédito", ui::mtInformation, {ui::mbOK});
        // The focus moves first, because Abort ends the handler and nothing after it would run.
        Foca(DBEdit4);
        core::Abort();
    }
    CliqueUnico clique(B_SolicitaCredito);
    // The list holds the request and its editor; both go when the request is done.
    std::unique_ptr<TF_Solicita_Alteracao_Limite_Credito> lista(new TF_Solicita_Alteracao_Limite_Credito(this));
    // lista is destroyed before clique, so the button answers again only after the list and its
    // editor are gone.
    lista->Detalhe()->DadosCliente(CampoChave("CODIGO_CLIENTE"), "PD");
}

void TF_DigitacaoPedidoDetalhe::btnAtualizaLimiteCreditoClick(ui::Component*) {
    if (ui::Application->MessageBox("Deseja sincronizar os dados do cliente (Informações de Crédito) de acordo com a Matriz?",
                                    ".:: Atenção ::.", ui::MB_ICONWARNING | ui::MB_YESNO) != ui::IDYES)
        return;
    if (Texto("CODIGO_CLIENTE").empty()) {
        ui::Application->MessageBox("É necessário informar o cliente para poder atualizar a Situação !!",
                                    ".:: Advertência ::.", ui::MB_ICONWARNING);
        // When the customer edit cannot take the focus, the group gbVenda gets it. The casts give
        // both branches of the conditional one common type.
        Foca(DBEdit4->CanFocus() ? static_cast<ui::WinControl*>(DBEdit4) : static_cast<ui::WinControl*>(gbVenda));
        return;
    }
    // The answer travels in the flag and not in a return: Yes clears it, any other answer leaves
    // it set, and AtualizaCreditoCliente is called in both cases.
    if (vExecutouAtualizacaoLimiteCredCliente &&
        ui::Application->MessageBox("O cliente deste pedido já atualizou os dados recentemente. Deseja realmente atualizar "
                                    "os dados novamente?",
                                    ".:: Atenção ::.", ui::MB_YESNO) == ui::IDYES)
        vExecutouAtualizacaoLimiteCredCliente = false;
    AtualizaCreditoCliente();
}
