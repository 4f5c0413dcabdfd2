// The item window's searches (product, FIFO campaign, billing product and unit, sales order,
// slaughter destination) and its own keys: Enter walks the
// window (grids by column, radio groups passed over), F3 opens the search of the edit.
#include <initializer_list>
#include <utility>
#include <vector>

#include "orders/itens/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/itens/U_DigitacaoPedidoDetalheProduto.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/StdCtrls.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

namespace {

namespace sql = U_DigitacaoPedidoDetalheProduto_sql;

// Each line ends in a line break, so the last word of one does not run into the first of the next.
std::string Texto(const std::vector<std::string>& linhas) {
    std::string t;
    for (const std::string& l : linhas) t += l + "\n";
    return t;
}

// The shared word search over a statement whose values are bound by name (a date as a
// date), so nothing the order or the item holds is written into its text.
Variant PesquisaVinculada(const std::string& texto, const std::vector<std::pair<const char*, db::Value>>& valores,
                          int resultado, int campo, int operador, pgStyle estilo = pgWordSearch) {
    // The query belongs to the shared search window, so the statement of the search before is
    // dropped first. The new text must be in place before the loop, because the parameters are
    // looked up by name in it.
    db::Query* q = PesquisaGlobal5().Query;
    q->Close();
    q->SQL().Clear();
    q->SQL().Add(texto);
    for (const auto& [nome, v] : valores) {
        db::Param* p = q->ParamByName(nome);
        if (v.IsNull()) p->Clear();
        else if (v.IsText()) p->SetAsString(v.Text());
        else {
            const double x = v.IsInteger() ? static_cast<double>(v.Integer()) : v.Float();
            // The name decides the type: DATA_EMISSAO is bound as a date, while any other number,
            // integer or not, goes as a float. A date under a name that does not begin with DATA
            // would be bound as a plain number.
            if (core::UpperCase(nome).rfind("DATA", 0) == 0) p->SetAsDateTime(x);
            else p->SetAsFloat(x);
        }
    }
    return PesquisaGlobal5().Open(texto, resultado, campo, operador, estilo);
}

}  // namespace

// The searches of this window share one course: focus the edit, search, and on a choice put the
// row in edit mode, write the field and run the edit's exit handler. A search closed without a
// choice returns before Edit, so the item is not left in edit mode for nothing.
void TF_DigitacaoPedidoDetalheProduto::B_ProdutoClick(ui::Component*) {
    if (!MainTable || !B_Produto->Enabled()) return;
    if (Codigo_Produto->CanFocus()) Codigo_Produto->SetFocus();
    // The statement gets 1 when the order's TIPO_PRECO is "CO", and 0 for another type, for no
    // order or for an order dataset without that field.
    const bool porCondicao = contexto_.pedido && contexto_.pedido->FindField("TIPO_PRECO") &&
                             contexto_.pedido->FieldByName("TIPO_PRECO")->AsString() == "CO";
    const Variant v = PesquisaVinculada(Texto(sql::PesquisaProduto),
                                        {{"SEQUENCIAL_TABELA_PRECO", db::Value(vSequencialTabelaPreco)},
                                         {"CODIGO_REPRESENTANTE", db::Value(Pedido("CODIGO_REPRESENTANTE"))},
                                         {"TABELA_POR_CONDICAO", db::Value(porCondicao ? 1.0 : 0.0)},
                                         {"SEQUENCIAL_CONDICAO_PAGAMENTO", db::Value(Pedido("SEQUENCIAL_CONDICAO_PAGAMENTO"))},
                                         {"NOTA_DEVOLUCAO", db::Value(Pedido("NOTA_DEVOLUCAO"))}},
                                        2, 1, 3);
    if (v.IsNull() || v.IsEmpty()) return;
    if (!Editando()) MainTable->Edit();
    MainTable->FieldByName("CODIGO_PRODUTO")->SetAsString(v.AsString());
    // Writing the field from code does not leave the edit, so the exit handler is called here to
    // treat the code as if it had been typed.
    Codigo_ProdutoExit(Codigo_Produto);
}

void TF_DigitacaoPedidoDetalheProduto::B_CampanhaClick(ui::Component*) {
    if (!MainTable || !B_Campanha->Enabled()) return;
    if (edtI_CamanhaFIFO->CanFocus()) edtI_CamanhaFIFO->SetFocus();
    TF_PesquisaGlobal5& pesquisa = PesquisaGlobal5();
    pesquisa.SetCaption("Pesquisa Campanha FIFO");
    Variant v;
    // The search window is shared, so its caption is put back on both ways out; otherwise the next
    // search would open under the campaign's title.
    try {
        v = PesquisaVinculada(Texto(sql::PesquisaCampanha),
                              {{"SEQUENCIAL_PRODUTO", db::Value(sequencial_produto)},
                               {"DATA_EMISSAO", PedidoValor("DATA_EMISSAO")},
                               {"CODIGO_EMPRESA", db::Value(Pedido("CODIGO_EMPRESA"))}},
                              1, 2, 3);
    } catch (...) {
        pesquisa.SetCaption("Pesquisa");
        throw;
    }
    pesquisa.SetCaption("Pesquisa");
    if (v.IsNull() || v.IsEmpty()) return;
    if (!Editando()) MainTable->Edit();
    MainTable->FieldByName("ID_CAMPANHA_FIFO")->SetAsInteger(v.AsInteger());
    edtI_CamanhaFIFOExit(edtI_CamanhaFIFO);
}

// F3 is consumed only when the focused edit has an enabled search button; otherwise the key goes
// on unchanged.
void TF_DigitacaoPedidoDetalheProduto::TeclasItem(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key != ui::VK_F3) return;
    ui::Control* foco = ActiveControl();
    for (const auto& [edit, botao] : BotoesDePesquisa())
        if (edit == foco && botao->Enabled()) {
            Key = 0;
            botao->Click();
            return;
        }
}

void TF_DigitacaoPedidoDetalheProduto::FormKeyPressItem(ui::Component*, ui::Char& Key) {
    if (Key != ui::Char(13)) return;
    ui::Control* foco = ActiveControl();
    // A memo keeps Enter for its own line breaks.
    if (dynamic_cast<ui::Memo*>(foco)) return;
    Key = 0;
    // Enter on an empty product leaves the window.
    if (foco == Codigo_Produto && core::Trim(Codigo_Produto->Text()).empty()) {
        // Key preview goes off before the exit button is clicked, so the form stops receiving its
        // controls' keys while it leaves.
        SetKeyPreview(false);
        B_Sair->Click();
        return;
    }
    if (auto* grade = dynamic_cast<ui::DBGrid*>(foco)) {
        // A grid walks its columns, and from the last one the next row.
        const int colunas = int(grade->VisibleColumns().size());
        db::DataSet* dados = grade->DataSet();
        // With three columns Enter goes from index 0 to 1 to 2, then back to 0 on the next row.
        if (colunas > 0 && grade->SelectedIndex() + 1 < colunas) grade->SetSelectedIndex(grade->SelectedIndex() + 1);
        else {
            grade->SetSelectedIndex(0);
            if (dados && dados->Active()) dados->Next();
        }
    } else {
        SelectNext(foco, true, true);
    }
    // The focus is read again because the step above may have entered a grid or run off its last
    // row. A grid that is closed, empty or at its end has nothing to walk, so the focus moves on;
    // without this Enter would stay caught in the grid.
    ui::Control* agora = ActiveControl();
    if (auto* grade = dynamic_cast<ui::DBGrid*>(agora)) {
        db::DataSet* dados = grade->DataSet();
        if (!dados || !dados->Active() || dados->Eof()) SelectNext(agora, true, true);
    }
    if (dynamic_cast<ui::RadioGroup*>(ActiveControl())) SelectNext(ActiveControl(), true, true);
    ui::Application->ProcessMessages();
}

// The pairs F3 looks through: a new search answers the key only after its edit and button are
// added here.
std::vector<std::pair<ui::Control*, ui::SpeedButton*>> TF_DigitacaoPedidoDetalheProduto::BotoesDePesquisa() {
    return {{Codigo_Produto, B_Produto}, {edtI_CamanhaFIFO, B_Campanha}, {DBEdit4, b_DescFaturamento},
            {DBEdit6, btnUnidade}, {DBEdit9, b_OrdemVenda}, {dbedtDestinoAbate, btnDestinoAbate}};
}

void TF_DigitacaoPedidoDetalheProduto::b_OrdemVendaClick(ui::Component*) {
    if (!MainTable || !b_OrdemVenda->Enabled()) return;
    if (DBEdit9->CanFocus()) DBEdit9->SetFocus();
    const Variant v = PesquisaVinculada(Texto(sql::PesquisaOrdemVenda),
                                        {{"SEQUENCIAL_PRODUTO", db::Value(sequencial_produto)}}, 1, 2, 3);
    if (v.IsNull() || v.IsEmpty()) return;
    if (!Editando()) MainTable->Edit();
    MainTable->FieldByName("ID_ORDEM_VENDA")->SetAsInteger(v.AsInteger());
    DBEdit9Exit(DBEdit9);
}

// The description is derived from the ID and refreshed only during editing. An empty or unknown ID
// clears the description without a message and leaves the ID as it is, unlike the slaughter
// destination, which is refused.
void TF_DigitacaoPedidoDetalheProduto::DBEdit9Exit(ui::Component*) {
    if (!Editando()) return;
    db::Field* id = MainTable->FieldByName("ID_ORDEM_VENDA");
    const Variant descricao = id->IsNull() ? Variant()
                                           : BuscaValor("KORVA_VEN.ORDEM_VENDA", "DESCRICAO", "ID_ORDEM_VENDA",
                                                        Variant(static_cast<double>(id->AsInteger())));
    if (descricao.IsNull() || descricao.IsEmpty()) MainTable->FieldByName("DESC_ORDEM_VENDA")->Clear();
    else MainTable->FieldByName("DESC_ORDEM_VENDA")->SetAsString(descricao.AsString());
}

void TF_DigitacaoPedidoDetalheProduto::DBCheckBox2Click(ui::Component*) {
    // A shipped item (EXPEDIDO other than 0) keeps its controls and its sales order as they are.
    if (!MainTable || MainTable->FieldByName("EXPEDIDO")->AsFloat() != 0) return;
    // Without the sales order's check the item names no sales order.
    const bool desativada = DBCheckBox2->Checked();
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit9, DBTOrdemVenda, b_OrdemVenda})
        c->SetEnabled(!desativada);
    DBEdit9->SetColor(desativada ? ui::clMenu : ui::clWindow);
    // The fields are cleared only while the row is being edited; in a row being viewed, just the
    // controls change.
    if (desativada && Editando()) {
        MainTable->FieldByName("ID_ORDEM_VENDA")->Clear();
        MainTable->FieldByName("DESC_ORDEM_VENDA")->Clear();
    }
}

void TF_DigitacaoPedidoDetalheProduto::btnDestinoAbateClick(ui::Component*) {
    if (!MainTable || !btnDestinoAbate->Enabled()) return;
    if (dbedtDestinoAbate->CanFocus()) dbedtDestinoAbate->SetFocus();
    const Variant v = PesquisaVinculada(Texto(sql::PesquisaDestinoAbate), {}, 1, 2, 3);
    if (v.IsNull() || v.IsEmpty()) return;
    if (!Editando()) MainTable->Edit();
    MainTable->FieldByName("ID_DESTINO_ABATE")->SetAsInteger(v.AsInteger());
    dbedtDestinoAbateExit(dbedtDestinoAbate);
}

void TF_DigitacaoPedidoDetalheProduto::dbedtDestinoAbateExit(ui::Component*) {
    // A stored item being looked at keeps what its row says.
    if (!MainTable || !Editando()) return;
    db::Field* id = MainTable->FieldByName("ID_DESTINO_ABATE");
    if (id->IsNull()) {
        MainTable->FieldByName("DESCRICAO_DESTINO_ABATE")->Clear();
        return;
    }
    auto q = NovaQuery(sql::Q_DestinoAbateAtivo);
    q->ParamByName("ID_DESTINO_ABATE")->SetAsInteger(id->AsInteger());
    q->Open();
    // An unknown or inactive destination is refused. Both fields are cleared before Abort, because
    // Abort raises an exception that ends this handler and, after a search, the button's click as
    // well.
    if (q->IsEmpty()) {
        ui::MessageDlg("Destino Abate não cadastrado ou inativo!", ui::mtWarning, {ui::mbOK});
        id->Clear();
        MainTable->FieldByName("DESCRICAO_DESTINO_ABATE")->Clear();
        core::Abort();
    }
    MainTable->FieldByName("DESCRICAO_DESTINO_ABATE")->SetAsString(q->FieldByName("DESCRICAO")->AsString());
}

void TF_DigitacaoPedidoDetalheProduto::b_DescFaturamentoClick(ui::Component*) {
    if (!MainTable || !b_DescFaturamento->Enabled()) return;
    if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
    const Variant v = PesquisaVinculada(Texto(sql::PesquisaProdutoFaturamento), {}, 2, 2, 3);
    if (v.IsNull() || v.IsEmpty()) return;
    if (!Editando()) MainTable->Edit();
    // The billing product is kept by its code, as text, where the campaign, sales order and
    // destination are kept by a numeric ID.
    MainTable->FieldByName("CODIGO_PRODUTO_FATURAMENTO")->SetAsString(v.AsString());
    DBEdit4Exit(DBEdit4);
}

void TF_DigitacaoPedidoDetalheProduto::btnUnidadeClick(ui::Component*) {
    if (!MainTable || !btnUnidade->Enabled()) return;
    if (DBEdit6->CanFocus()) DBEdit6->SetFocus();
    std::string produto = MainTable->FieldByName("CODIGO_PRODUTO_FATURAMENTO")->AsString();
    // The units are those of the billing product or, when none is given, of the product sold.
    if (core::Trim(produto).empty()) produto = MainTable->FieldByName("CODIGO_PRODUTO")->AsString();
    const Variant v = PesquisaVinculada(Texto(sql::PesquisaUnidadeFaturamento),
                                        {{"CODIGO_PRODUTO", db::Value(produto)}}, 2, 2, 1, pgSingle);
    if (v.IsNull() || v.IsEmpty()) return;
    if (!Editando()) MainTable->Edit();
    MainTable->FieldByName("UNIDADE_MEDIDA_FATURAMENTO")->SetAsString(v.AsString());
    // The exit handler runs last, once the chosen unit is in the field it belongs to.
    DBEdit6Exit(DBEdit6);
}
