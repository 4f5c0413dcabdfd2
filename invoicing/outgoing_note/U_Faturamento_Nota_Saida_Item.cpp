// The outgoing-note item form: its components in U_Faturamento_Nota_Saida_Item.form, its
// statements in U_Faturamento_Nota_Saida_Item.sql.
#include "invoicing/outgoing_note/U_Faturamento_Nota_Saida_Item.h"

#include <cfenv>
#include <cmath>
#include <utility>

#include "invoicing/outgoing_note/U_Faturamento_Nota_Saida_Item.sql.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

// Edits one item of an outgoing note and the boxes weighed for it, working directly on datasets
// and callbacks handed in through the context. The constructor hooks the item's insert and post
// events, so defaults, product and tax completion, and auditing run wherever the row is posted,
// not just from this form's buttons. Boxes live in a separate cached query keyed by the item's id:
// each is written as it is posted, adds its weight to the note, and needs its item saved first.
// The boxes are then checked against the item's quantity before another item is started, and on
// closing outside METODO_C; a mismatch aborts the action.
TF_Faturamento_Nota_Saida_Item* F_Faturamento_Nota_Saida_Item = nullptr;

namespace sql = U_Faturamento_Nota_Saida_Item_sql;

namespace {

// A named statement as one text (the searches take the whole of it).
std::string Sql(const std::vector<std::string>& linhas) {
    std::string texto;
    for (const std::string& l : linhas) texto += (texto.empty() ? "" : "\n") + l;
    return texto;
}

// Cents, halves to the even cent.
double CentavosPar(double valor) {
    // Rounds on decimal digits instead of scaling the binary double. An exact half goes to the
    // even cent: 10.125 gives 10.12 and 10.375 gives 10.38.
    core::DecimalDigits d = core::DecimalDigitsOf(valor);
    core::detail::RoundToDecimals(d, 2, core::detail::RoundMode::HalfEven);
    return core::detail::ToDouble(d);
}

double Numero(db::DataSet* d, const char* campo) {
    // A missing dataset, a missing field and a NULL value all read as 0, so callers can do
    // arithmetic without testing first.
    db::Field* f = d ? d->FindField(campo) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

void EmEdicao(db::DataSet* d) {
    // Only a browsing row is put in edit. A row already in insert or edit is left as it is, so a
    // new item stays a new item.
    if (d && d->State() == db::DataSetState::Browse) d->Edit();
}

void Linhas(core::StringList& destino, const std::vector<std::string>& texto) {
    destino.Clear();
    for (const std::string& l : texto) destino.Add(l);
}

}  // namespace

TF_Faturamento_Nota_Saida_Item::TF_Faturamento_Nota_Saida_Item(ui::Component* AOwner, TContextoNotaSaidaItem contexto)
    : TF_DetailGrid2(AOwner), contexto_(std::move(contexto)) {
    // The components must exist before anything below binds or configures them.
    CriaComponentes(this);
    for (ui::DBEdit* e : {edProduto, edQuantidade, edPeso, edValorUnitario, edDesconto})
        e->SetDataSource(contexto_.itens);
    for (ui::DBText* t : {txtProduto, txtValorPauta, txtValorTotal}) t->SetDataSource(contexto_.itens);
    rgUnidade->SetDataSource(contexto_.itens);
    FirstTabField = edProduto;
    // Keeps the full height, because FormShow shrinks the form for a FRIG note and has to restore
    // it for the others.
    altura_ = Height();
    Linhas(Q_Item_Lote->SQL(), sql::Q_Item_Lote);
    Linhas(Upd_Item_Lote->InsertSQL(), sql::Upd_Item_Lote_InsertSQL);
    Linhas(Upd_Item_Lote->ModifySQL(), sql::Upd_Item_Lote_ModifySQL);
    Linhas(Upd_Item_Lote->DeleteSQL(), sql::Upd_Item_Lote_DeleteSQL);
    Q_Item_Lote->SetCachedUpdates(true);
    Q_Item_Lote->BeforePost = [this](db::DataSet* d) { LoteBeforePost(d); };
    // Each box is written as it is posted, apart from the item's save.
    Q_Item_Lote->AfterPost = [](db::DataSet* d) {
        d->ApplyUpdates();
        d->CommitUpdates();
    };
    // With no item dataset in the context the hooks are simply not set. The handlers capture this
    // form, so it has to stay alive for as long as rows can be inserted or posted through that
    // dataset.
    if (db::DataSet* item = Item()) {
        item->AfterInsert = [this](db::DataSet* d) { ItemAfterInsert(d); };
        item->BeforePost = [this](db::DataSet* d) { ItemBeforePost(d); };
        item->AfterPost = [this](db::DataSet* d) { ItemAfterPost(d); };
    }
}

TF_Faturamento_Nota_Saida_Item* TF_Faturamento_Nota_Saida_Item::Exemplo(ui::Component* AOwner) {
    // An empty context is accepted: Item() and Nota() return null, Frig() is false and Calculo()
    // is an empty string.
    return new TF_Faturamento_Nota_Saida_Item(AOwner, {});
}

db::DataSet* TF_Faturamento_Nota_Saida_Item::Item() const {
    return contexto_.itens ? contexto_.itens->DataSet() : nullptr;
}
db::DataSet* TF_Faturamento_Nota_Saida_Item::Nota() const {
    return contexto_.nota ? contexto_.nota->DataSet() : nullptr;
}
bool TF_Faturamento_Nota_Saida_Item::Frig() const { return contexto_.frig && contexto_.frig(); }
// Without a callback the method is empty, which matches neither METODO_B nor METODO_C, so the
// general rules apply.
std::string TF_Faturamento_Nota_Saida_Item::Calculo() const {
    return contexto_.calculo ? contexto_.calculo() : std::string();
}

void TF_Faturamento_Nota_Saida_Item::FormShow(ui::Component* Sender) {
    // A FRIG note types its weight and has no weighed boxes here.
    if (Frig()) {
        SetHeight(218);
        edPeso->SetEnabled(true);
        edPeso->SetColor(Color());
    } else {
        SetHeight(altura_);
        edPeso->SetEnabled(false);
        edPeso->SetColor(ui::clSilver);
    }
    // The product can be chosen only while the item is being inserted. An existing item keeps its
    // product, and the focus starts on the quantity instead.
    const bool novo = Item() && Item()->State() == db::DataSetState::Insert;
    edProduto->SetEnabled(novo);
    b_produto->SetEnabled(novo);
    edProduto->SetColor(novo ? ui::clWhite : ui::clMenu);
    FirstTabField = novo ? static_cast<ui::Control*>(edProduto) : static_cast<ui::Control*>(edQuantidade);
    TF_DetailGrid2::FormShow(Sender);
    AbreLotes();
    // The discount is hidden but still counts: Valor_Total goes on applying whatever DESCONTO the
    // row holds, which is 0 for a new item.
    for (ui::Control* c : {static_cast<ui::Control*>(lblDesconto), static_cast<ui::Control*>(lblPercentual),
                           static_cast<ui::Control*>(edDesconto)})
        c->SetVisible(false);
}

void TF_Faturamento_Nota_Saida_Item::AbreLotes() {
    // The query is closed and reopened so that the new parameter takes effect. With no item it
    // asks for id 0.
    Q_Item_Lote->Close();
    Q_Item_Lote->ParamByName("ID_ITEM_SAIDA_PRODUTO")
        ->SetAsInteger(Item() ? Item()->FieldByName("ID_ITEM_SAIDA_PRODUTO")->AsInteger() : 0);
    Q_Item_Lote->Open();
}

// ---- the item row's rules --------------------------------------------------------------

void TF_Faturamento_Nota_Saida_Item::ItemAfterInsert(db::DataSet* d) {
    // The key is drawn when the row is inserted, not when it is saved, so it is already known when
    // boxes are linked to the item.
    d->FieldByName("ID_ITEM_SAIDA_PRODUTO")->SetAsInteger(ProximaSequencia("korva_ven.sq_item_saida_produto"));
    d->FieldByName("SEQUENCIAL_NOTA_SAIDA")
        ->SetAsInteger(Nota() ? Nota()->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger() : 0);
    for (const char* c : {"VALOR_UNITARIO", "QUANTIDADE", "DESCONTO"}) d->FieldByName(c)->SetAsFloat(0);
    d->FieldByName("TIPO_UNIDADE_MEDIDA")->SetAsString("P");
    d->FieldByName("DESCRICAO_TIPO_UNIDADE")->SetAsString("Peso");
    // Method B starts items by unit. Only the type code changes here; ItemBeforePost derives the
    // matching description when the row is posted.
    if (Calculo() == "METODO_B") {
        d->FieldByName("PESO")->SetAsFloat(0);
        d->FieldByName("TIPO_UNIDADE_MEDIDA")->SetAsString("U");
    }
}

void TF_Faturamento_Nota_Saida_Item::ItemBeforePost(db::DataSet* d) {
    const std::string codigo = core::Trim(d->FieldByName("CODIGO_PRODUTO")->AsString());
    // The typed code is resolved to the product's key on every post. An unknown code aborts before
    // any other field is filled, so the row is not written.
    const Variant produto = BuscaValor("KORVA_MAT.PRODUTO", "SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", Variant(codigo));
    if (produto.IsNull() || produto.IsEmpty()) {
        ui::MessageDlg("Produto não cadastrado: \"" + codigo + "\".", ui::mtError, {ui::mbOK});
        core::Abort();
    }
    d->FieldByName("SEQUENCIAL_PRODUTO")->SetAsInteger(produto.AsInteger());
    d->FieldByName("DESCRICAO_TIPO_UNIDADE")
        ->SetAsString(d->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString() == "U" ? "Unidade" : "Peso");
    // Outside FRIG the weight is not typed: an item sold by weight is typed in kilos as its
    // quantity (its weighings are held to it), which is then its weight, or the note would
    // value it by a weight it does not have.
    if (!Frig() && d->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString() != "U")
        d->FieldByName("PESO")->SetAsFloat(Numero(d, "QUANTIDADE"));
    // Looked up only while NULL, so a value already in the row survives later posts. A product
    // with no price gets 0, which is not NULL and therefore is not looked up again.
    if (d->FieldByName("VALOR_UNITARIO_PAUTA")->IsNull()) {
        auto q = NovaQuery(sql::PrecoPauta);
        q->ParamByName("SEQUENCIAL_PRODUTO")->SetAsInteger(produto.AsInteger());
        q->Open();
        d->FieldByName("VALOR_UNITARIO_PAUTA")->SetAsFloat(q->IsEmpty() ? 0.0 : q->FieldByName("VALOR")->AsFloat());
    }
    // The three tax fields are filled as a set: if one is NULL, all three are replaced from the
    // product's group for this note. With all three present the lookup is skipped, and the message
    // about a missing group cannot appear.
    if (d->FieldByName("CODIGO_NATUREZA_OPERACAO")->IsNull() || d->FieldByName("ALIQUOTA_ICMS")->IsNull() ||
        d->FieldByName("ALIQUOTA_REDUCAO")->IsNull()) {
        auto g = NovaQuery(sql::GrupoIcms);
        g->ParamByName("SEQUENCIAL_PRODUTO")->SetAsInteger(produto.AsInteger());
        g->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsInteger(d->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger());
        g->Open();
        if (g->IsEmpty()) {
            ui::MessageDlg("Grupo Icms não encontrado para o produto!", ui::mtInformation, {ui::mbOK});
            core::Abort();
        }
        d->FieldByName("ALIQUOTA_ICMS")->SetAsFloat(g->FieldByName("ALIQUOTA")->AsFloat());
        d->FieldByName("ALIQUOTA_REDUCAO")->SetAsFloat(g->FieldByName("REDUCAO")->AsFloat());
        d->FieldByName("CODIGO_NATUREZA_OPERACAO")->SetValue(g->FieldByName("CODIGO_NATUREZA_OPERACAO")->Value());
    }
}

void TF_Faturamento_Nota_Saida_Item::ItemAfterPost(db::DataSet* d) {
    const std::string texto =
        "(Alteração - Itens NF [Gravação]) - ID Item Saida Produto: " + d->FieldByName("ID_ITEM_SAIDA_PRODUTO")->AsString() +
        " - Quantidade: " + d->FieldByName("QUANTIDADE")->AsString() + " - Peso: " + d->FieldByName("PESO")->AsString() +
        " - Total: " + d->FieldByName("VALOR_TOTAL")->AsString() + " - Usuário: " + UsuarioAtual() +
        " - Data: " + core::FormatDateTime("dd/mm/yyyy", DataHoraServidor());
    // The same text goes to the editor and to the audit log. The weights are recalculated last,
    // once the row is posted, and the invoicing method is not tested here.
    if (contexto_.auditoria) contexto_.auditoria(texto);
    RegistraLogAuditoria(texto, "update", "F_Faturamento_Nota_Saida");
    if (contexto_.recalculaPeso) contexto_.recalculaPeso();
}

// ---- product and value -----------------------------------------------------------------

void TF_Faturamento_Nota_Saida_Item::edProdutoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    // F3 follows the button, so it does nothing on an existing item, whose product is locked.
    if (Key == ui::VK_F3 && b_produto->Enabled()) b_produtoClick(Sender);
}

void TF_Faturamento_Nota_Saida_Item::b_produtoClick(ui::Component*) {
    if (edProduto->CanFocus()) edProduto->SetFocus();
    const std::int64_t pedido = Nota() ? Nota()->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger() : 0;
    // Outside method C a note of an order takes that order's products.
    const Variant v = Calculo() != "METODO_C" && pedido != 0
                          ? PesquisaGlobal2().Open(Sql(sql::PesquisaProdutoDoPedido), {{"PEDIDO", Variant(pedido)}}, 2,
                                                   1, 1, pgWordSearch)
                          : PesquisaGlobal2().Open(Sql(sql::PesquisaProduto), 2, 1, 1, pgWordSearch);
    // A cancelled search leaves the item untouched, without putting it in edit.
    if (v.IsNull() || v.IsEmpty()) return;
    EmEdicao(Item());
    Item()->FieldByName("CODIGO_PRODUTO")->SetAsString(v.AsString());
    // Called directly so the description follows the chosen code at once, without waiting for the
    // user to leave the field.
    edProdutoExit(edProduto);
}

void TF_Faturamento_Nota_Saida_Item::edProdutoExit(ui::Component*) {
    db::DataSet* item = Item();
    if (!item || !item->Active()) return;
    const Variant d = BuscaValor("KORVA_MAT.PRODUTO", "DESCRICAO", "CODIGO_PRODUTO",
                                 Variant(core::Trim(item->FieldByName("CODIGO_PRODUTO")->AsString())));
    EmEdicao(item);
    // An unknown code only blanks the description here; the refusal comes when the item is posted.
    item->FieldByName("DESCRICAO_PRODUTO")->SetAsString(d.IsNull() || d.IsEmpty() ? std::string() : d.AsString());
}

void TF_Faturamento_Nota_Saida_Item::CampoValorExit(ui::Component*) { Valor_Total(); }

void TF_Faturamento_Nota_Saida_Item::Valor_Total() {
    db::DataSet* item = Item();
    if (!item || !item->Active()) return;
    const double q = Numero(item, "QUANTIDADE"), w = Numero(item, "PESO"), p = Numero(item, "VALOR_UNITARIO"),
                 d = Numero(item, "DESCONTO");
    // A FRIG note sold by weight is valued by its weight; everything else by its quantity.
    const bool peso = Frig() && (item->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString() == "P" || rgUnidade->ItemIndex() == 0);
    const double base = peso ? w : q;
    EmEdicao(item);
    // The discount is a percentage of the gross value, and rounding happens once, at the end. For
    // a base of 10 at 12.50 with 5 percent off, 125 less 6.25 gives 118.75; for 3 at 1.375 with no
    // discount, 4.125 gives 4.12.
    item->FieldByName("VALOR_TOTAL")->SetAsFloat(CentavosPar(base * p - base * p * d / 100));
}

// ---- weighed boxes ---------------------------------------------------------------------

void TF_Faturamento_Nota_Saida_Item::btnAdicionaClick(ui::Component*) {
    if (!btnAdiciona->Enabled()) return;
    if (grdLotes->CanFocus()) grdLotes->SetFocus();
    db::DataSet* item = Item();
    // The box needs its item in the database.
    if (item->State() == db::DataSetState::Edit || item->State() == db::DataSetState::Insert) {
        // Saving leaves the item out of editing, so it is put back in edit and its boxes are read
        // again before one is appended. An item that is merely being browsed is already stored and
        // skips this.
        Grava();
        item->Edit();
        AbreLotes();
    }
    // The new box gets its own key and the item's, then stays in insert for the user to type the
    // weight. It reaches the database when it is posted, at the latest through PostaLotePendente.
    Q_Item_Lote->Append();
    Q_Item_Lote->FieldByName("ID_ITEM_SAIDA_PRODUTO_LOTE")
        ->SetAsInteger(ProximaSequencia("korva_ven.sq_item_saida_produto_lote"));
    Q_Item_Lote->FieldByName("ID_ITEM_SAIDA_PRODUTO")->SetAsInteger(item->FieldByName("ID_ITEM_SAIDA_PRODUTO")->AsInteger());
}

void TF_Faturamento_Nota_Saida_Item::btnModificaClick(ui::Component*) {
    if (!btnModifica->Enabled() || Q_Item_Lote->IsEmpty()) return;
    if (grdLotes->CanFocus()) grdLotes->SetFocus();
    Q_Item_Lote->Edit();
}

void TF_Faturamento_Nota_Saida_Item::btnExcluiClick(ui::Component*) {
    if (!btnExclui->Enabled() || Q_Item_Lote->IsEmpty()) return;
    if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    try {
        Q_Item_Lote->Delete();
        Q_Item_Lote->ApplyUpdates();
        Q_Item_Lote->CommitUpdates();
    } catch (const std::exception&) {
        // Deletion is cached, so a failure while applying it is undone by dropping the cached
        // change, and the box stays in the list. The exception ends here, with no message.
        Q_Item_Lote->CancelUpdates();
    }
}

// Every box posted adds its weight to the note's net weight (a change adds it again).
void TF_Faturamento_Nota_Saida_Item::LoteBeforePost(db::DataSet* d) {
    db::DataSet* nota = Nota();
    if (!nota || !nota->Active()) return;
    // The note's row must be in edit to take the new weight. It is changed but not posted here.
    EmEdicao(nota);
    nota->FieldByName("PESO_LIQUIDO")->SetAsFloat(Numero(nota, "PESO_LIQUIDO") + Numero(d, "PESO"));
}

void TF_Faturamento_Nota_Saida_Item::PostaLotePendente() {
    // Posting fires the box's own events, which add its weight to the note and write it to the
    // database. This has to come before Verifica_Pesagens, whose query counts stored boxes and
    // would not see one still being typed.
    if (Q_Item_Lote->State() == db::DataSetState::Edit || Q_Item_Lote->State() == db::DataSetState::Insert)
        Q_Item_Lote->Post();
}

void TF_Faturamento_Nota_Saida_Item::Verifica_Pesagens() {
    if (edProduto->Enabled() && edProduto->CanFocus()) edProduto->SetFocus();
    // An item with no boxes passes without a check, so weighing is optional.
    if (!Q_Item_Lote->Active() || Q_Item_Lote->IsEmpty()) return;
    db::DataSet* item = Item();
    auto q = NovaQuery(sql::ContaPesagens);
    q->ParamByName("ID_ITEM_SAIDA_PRODUTO")->SetAsInteger(item->FieldByName("ID_ITEM_SAIDA_PRODUTO")->AsInteger());
    q->Open();
    const double quantidade = Numero(item, "QUANTIDADE");
    std::string mensagem;
    if (rgUnidade->ItemIndex() == 1) {
        const double n = q->FieldByName("N")->AsFloat();
        // Sets the rounding mode nearbyint relies on: nearest, with halves to even. A quantity of
        // 12.5 becomes 12 and matches 12 boxes, while 13.5 becomes 14. The mode stays set
        // afterwards.
        std::fesetround(FE_TONEAREST);
        if (core::FormatFloat(",0", n) != core::FormatFloat(",0", std::nearbyint(quantidade)))
            mensagem = "O total de pesagens ( " + core::FloatToStr(n) + " ), não confere com a quantidade do item ( " +
                       core::FloatToStr(quantidade) + " ) !";
    } else {
        // Sold by weight, the boxes' total weight is compared instead of their number; a NULL sum
        // counts as 0.
        const double s = q->FieldByName("PESO")->IsNull() ? 0.0 : q->FieldByName("PESO")->AsFloat();
        // Comparing the formatted texts limits the test to three decimals, so tiny binary
        // differences in the sum do not count: 10.0004 matches 10, but 10.001 does not.
        if (core::FormatFloat(",0.000", s) != core::FormatFloat(",0.000", quantidade))
            mensagem = "O total de pesagens ( " + core::FormatFloat(",0.000", s) +
                       " ), não confere com a quantidade do item ( " + core::FormatFloat(",0.000", quantidade) + " ) !";
    }
    if (mensagem.empty()) return;
    ui::MessageDlg(mensagem, ui::mtError, {ui::mbOK});
    // The item returns to editing so the quantity can be corrected, and the abort then stops
    // whatever the caller was about to do.
    EmEdicao(item);
    core::Abort();
}

void TF_Faturamento_Nota_Saida_Item::B_NovoClick(ui::Component* Sender) {
    // The order matters: the open box is stored, the boxes are checked, and only then does the
    // base form start another item. A mismatch aborts before that last step. The check runs here
    // under every method, unlike on closing.
    PostaLotePendente();
    Verifica_Pesagens();
    TF_DetailGrid2::B_NovoClick(Sender);
}

void TF_Faturamento_Nota_Saida_Item::FormClose(ui::Component* Sender, ui::TCloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
    if (Action == ui::TCloseAction::caNone) return;  // the clerk keeps editing: nothing is read again under them
    try {
        PostaLotePendente();
        if (Calculo() != "METODO_C") Verifica_Pesagens();
    } catch (const core::EAbort&) {
        // An abort, such as a weighing mismatch, becomes a refusal to close, so the form stays
        // open for correction. Other exceptions pass through to the caller.
        Action = ui::TCloseAction::caNone;
        return;
    }
    if (db::DataSet* item = Item()) {
        // Reopening reads the items again, replacing the running values shown during editing with
        // those the query returns.
        item->Close();
        item->Open();
    }
}
