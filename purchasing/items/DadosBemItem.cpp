// The asset data typed into a purchase item (DadosBemItem.h).
#include "purchasing/items/DadosBemItem.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "purchasing/Foco.h"
#include "purchasing/ValoresCampo.h"
#include "purchasing/invoice/LinhasSql.h"
#include "purchasing/items/DadosBemItem.sql.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

namespace dados_bem_sql = DadosBemItem_sql;

namespace {

using compras::ChaveDoCampo;
using compras::ParametroChave;

// 114 is the virtual key code of F3 (0x72), the key DadosBemKeyDown listens for.
constexpr ui::Word kTeclaF3Bem = 114;

using BindsBem = std::vector<std::pair<std::string, Variant>>;

// The first row's column as text; empty without a row.
std::string PrimeiroTextoBem(db::Query* q) { return q->IsEmpty() ? std::string() : q->Fields(0)->AsString(); }

}  // namespace

// The context holds bare pointers to the form's controls and to the invoice header. This class
// does not free them, so they must outlive it.
TDadosBemItem::TDadosBemItem(TContextoDadosBemItem contexto) : c_(std::move(contexto)) {}

// MainTable() may be null until the form has set its item callback, and this dereferences it
// without a test. Callers need an item row first, as MostraDadosBem checks before it reads.
db::Field* TDadosBemItem::Item(const char* nome) const { return MainTable()->FieldByName(nome); }

db::Field* TDadosBemItem::Nota(const char* nome) const { return c_.notaEntrada->FieldByName(nome); }

// ---------------------------------------------------------------------------------------
// Searches: the edit focused, the row chosen written into the item, the edit's exit run.

namespace {

// Opens the shared search dialog with the statement and its binds. A null or empty result means
// nothing was chosen, which is why each click below tests for both before it writes.
Variant EscolheBem(const std::vector<std::string>& sql, const BindsBem& binds, int resultado, int padrao) {
    return PesquisaGlobal2().Open(compras::TextoSql(sql), binds, resultado, padrao, 1, pgWordSearch);
}

}  // namespace

void TDadosBemItem::SpeedButton8Click(ui::Component*) {
    compras::Foca(c_.DBEdit29);
    // The search is bound to the company of the invoice header, the same company DBEdit29Exit uses
    // to look the code up again.
    const Variant v = EscolheBem(dados_bem_sql::PesquisaBem,
                                 {{"CODIGO_EMPRESA", Variant(ChaveDoCampo(Nota("CODIGO_EMPRESA")))}}, 2, 1);
    // The edit state is tested after the search, so the list can be opened on an item that is only
    // being browsed; the choice is then dropped.
    if (v.IsNull() || v.IsEmpty() || !ItemEmEdicao()) return;
    Item("CODIGO_BEM")->SetAsInteger(v.AsInteger());
    // Writing the field does not leave the edit, so the exit is called here. It reads CODIGO_BEM
    // back from the item, which is why the field has to be set first.
    DBEdit29Exit(c_.DBEdit29);
}

void TDadosBemItem::SpeedButton9Click(ui::Component*) {
    compras::Foca(c_.DBEdit35);
    const Variant v = EscolheBem(dados_bem_sql::PesquisaBem,
                                 {{"CODIGO_EMPRESA", Variant(ChaveDoCampo(Nota("CODIGO_EMPRESA")))}}, 2, 1);
    if (v.IsNull() || v.IsEmpty() || !ItemEmEdicao()) return;
    // Only the code is written here; DBEdit35Exit turns it into ID_AGREGADO and shows the
    // description.
    Item("CODIGO_AGREGADO")->SetAsInteger(v.AsInteger());
    DBEdit35Exit(c_.DBEdit35);
}

void TDadosBemItem::SpeedButton3Click(ui::Component*) {
    compras::Foca(c_.DBEdit22);
    const Variant v = EscolheBem(dados_bem_sql::PesquisaCategoriaBem, {}, 1, 2);
    if (v.IsNull() || v.IsEmpty() || !ItemEmEdicao()) return;
    // The category is kept by its id, so no code has to be resolved afterwards.
    Item("ID_CATEGORIA_BEM")->SetAsInteger(v.AsInteger());
    // The callback is tested because calling an empty std::function throws. It runs after the
    // field is written so that it finds the new category.
    if (c_.saiCategoria) c_.saiCategoria();
}

void TDadosBemItem::B_MarcaClick(ui::Component*) {
    compras::Foca(c_.DBEdit25);
    const Variant v = EscolheBem(dados_bem_sql::PesquisaMarcaBem, {}, 1, 2);
    if (v.IsNull() || v.IsEmpty() || !ItemEmEdicao()) return;
    Item("CODIGO_MARCA_BEM")->SetAsInteger(v.AsInteger());
    // The exit resolves the brand code into ID_MARCA_BEM, which both the model search and the
    // model's exit depend on.
    DBEdit25Exit(c_.DBEdit25);
}

void TDadosBemItem::SpeedButton4Click(ui::Component*) {
    compras::Foca(c_.DBEdit24);
    // Models are searched within the item's brand id, not its brand code, so the brand has to be
    // resolved before this search.
    const Variant v = EscolheBem(dados_bem_sql::PesquisaModeloBem,
                                 {{"ID_MARCA_BEM", Variant(ChaveDoCampo(Item("ID_MARCA_BEM")))}}, 1, 2);
    if (v.IsNull() || v.IsEmpty() || !ItemEmEdicao()) return;
    Item("CODIGO_MODELO_BEM")->SetAsInteger(v.AsInteger());
    DBEdit24Exit(c_.DBEdit24);
}

void TDadosBemItem::SpeedButton7Click(ui::Component*) {
    compras::Foca(c_.DBEdit23);
    const Variant v = EscolheBem(dados_bem_sql::PesquisaObjetoCustoBem, {}, 2, 1);
    if (v.IsNull() || v.IsEmpty() || !ItemEmEdicao()) return;
    Item("CODIGO_OBJETO_CUSTO_BEM")->SetAsInteger(v.AsInteger());
    DBEdit23Exit(c_.DBEdit23);
}

void TDadosBemItem::SpeedButton5Click(ui::Component*) {
    compras::Foca(c_.DBEdit28);
    // While the asset's cost object can be typed, its places (or a place of none); otherwise
    // the places of the cost objects the item's locations use.
    const Variant v =
        c_.DBEdit23->Enabled()
            ? EscolheBem(dados_bem_sql::PesquisaLocalObjetoBem,
                         {{"CODIGO_OBJETO_CUSTO", Variant(ChaveDoCampo(Item("CODIGO_OBJETO_CUSTO_BEM")))}}, 2, 1)
            : EscolheBem(dados_bem_sql::PesquisaLocalGradeBem,
                         {{"SEQUENCIAL_ITEM_ENTRADA", Variant(ChaveDoCampo(Item("SEQUENCIAL_ITEM_ENTRADA")))}}, 2, 1);
    if (v.IsNull() || v.IsEmpty() || !ItemEmEdicao()) return;
    // The place is typed and kept as its id; DBEdit28Exit only has its description to fetch.
    Item("ID_LOCAL_BEM")->SetAsInteger(v.AsInteger());
    DBEdit28Exit(c_.DBEdit28);
}

void TDadosBemItem::SpeedButton6Click(ui::Component*) {
    compras::Foca(c_.DBEdit33);
    // The name is what the item keeps.
    const Variant v = EscolheBem(dados_bem_sql::PesquisaResponsavelBem, {}, 2, 2);
    if (v.IsNull() || v.IsEmpty() || !ItemEmEdicao()) return;
    // No exit follows: the text is stored as chosen and there is no id or label to fill from it.
    Item("RESPONSAVEL_BEM")->SetAsString(v.AsString());
}

void TDadosBemItem::DadosBemKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    // Keys other than F3 leave here untouched, and Key is not changed for F3 either.
    if (Key != kTeclaF3Bem) return;
    // Pairs each edit with the search button F3 stands for. A new edit answers F3 only once it is
    // added here and its key event leads to this handler.
    const std::pair<ui::Component*, ui::SpeedButton*> botoes[] = {
        {c_.DBEdit29, c_.SpeedButton8}, {c_.DBEdit22, c_.SpeedButton3}, {c_.DBEdit25, c_.B_Marca},
        {c_.DBEdit24, c_.SpeedButton4}, {c_.DBEdit23, c_.SpeedButton7}, {c_.DBEdit28, c_.SpeedButton5},
        {c_.DBEdit33, c_.SpeedButton6}};
    // The button itself is passed as the sender, as in a real click. A disabled button, or one
    // without a handler, makes F3 do nothing, so the shortcut cannot get past a disabled search.
    for (const auto& [edit, botao] : botoes)
        if (Sender == edit && botao->Enabled() && botao->OnClick) botao->OnClick(botao);
}

// ---------------------------------------------------------------------------------------
// Exits.

void TDadosBemItem::DBEdit29Exit(ui::Component*) {
    // Without a code nothing is looked up and the other asset fields keep what they hold.
    if (Item("CODIGO_BEM")->IsNull()) return;
    auto q = NovaQuery(dados_bem_sql::Q_Bem);
    ParametroChave(q.get(), "CODIGO_BEM", Item("CODIGO_BEM")->AsInteger());
    ParametroChave(q.get(), "CODIGO_EMPRESA", ChaveDoCampo(Nota("CODIGO_EMPRESA")));
    q->Open();
    // An unknown code changes nothing.
    if (q->IsEmpty() || !ItemEmEdicao()) return;
    // Each pair is the query's column and the item field it fills. The item's names end in _BEM
    // except VALOR_DEPRECIACAO_ACUMULADA, so a destination cannot be derived from its source name.
    const std::pair<const char*, const char*> copias[] = {
        {"DESCRICAO", "DESCRICAO_BEM"},
        {"ID_BEM", "ID_BEM"},
        {"COMPLEMENTO", "COMPLEMENTO_BEM"},
        {"ID_CATEGORIA", "ID_CATEGORIA_BEM"},
        {"ID_MARCA_BEM", "ID_MARCA_BEM"},
        {"ID_MODELO_BEM", "ID_MODELO_BEM"},
        {"NUMERO_SERIE", "NUMERO_SERIE_BEM"},
        {"VALOR_BASE_DEPRECIACAO", "VALOR_BASE_DEPRECIACAO_BEM"},
        {"VIDA_UTIL", "VIDA_UTIL_BEM"},
        {"TAXA_DEPRECIACAO", "TAXA_DEPRECIACAO_BEM"},
        {"VALOR_DEPRECIACAO_ACUMULADA", "VALOR_DEPRECIACAO_ACUMULADA"},
        {"CODIGO_OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO_BEM"},
        {"ID_LOCAL", "ID_LOCAL_BEM"},
        {"RESPONSAVEL", "RESPONSAVEL_BEM"},
        {"CODIGO_MARCA_BEM", "CODIGO_MARCA_BEM"},
        {"CODIGO_MODELO_BEM", "CODIGO_MODELO_BEM"},
    };
    // Replaces whatever these fields held, including figures typed before the asset was chosen.
    for (const auto& [origem, destino] : copias) Item(destino)->SetValue(q->FieldByName(origem)->Value());
    // The descriptions come with the same row, so the exits of brand, model, cost object and place
    // need not run after the copy.
    c_.lblDescCategoria->SetCaption(q->FieldByName("DESC_CATEGORIA")->AsString());
    c_.lblDescMarcaBem->SetCaption(q->FieldByName("DESC_MARCA_BEM")->AsString());
    c_.lblDescModeloBem->SetCaption(q->FieldByName("DESC_MODELO_BEM")->AsString());
    c_.lblDescObjetoCustoBem->SetCaption(q->FieldByName("DESC_OBJETO_CUSTO")->AsString());
    c_.lblDescLocalBem->SetCaption(q->FieldByName("DESC_LOCAL")->AsString());
}

void TDadosBemItem::DBEdit25Exit(ui::Component*) {
    if (Item("CODIGO_MARCA_BEM")->IsNull()) return;
    auto q = NovaQuery(dados_bem_sql::Q_MarcaBem);
    ParametroChave(q.get(), "CODIGO_MARCA_BEM", Item("CODIGO_MARCA_BEM")->AsInteger());
    q->Open();
    // The label follows the lookup even on a browsed item; only the id below needs the row in
    // edit.
    c_.lblDescMarcaBem->SetCaption(q->IsEmpty() ? std::string() : q->FieldByName("DESCRICAO")->AsString());
    if (!ItemEmEdicao()) return;
    // An unknown code clears the id, so the item does not pair a new code with the previous brand.
    // If a known brand is replaced by an unknown 99, ID_MARCA_BEM becomes null and DBEdit24Exit
    // then returns without looking for a model.
    if (q->IsEmpty()) Item("ID_MARCA_BEM")->Clear();
    else Item("ID_MARCA_BEM")->SetAsInteger(q->FieldByName("ID_MARCA_BEM")->AsInteger());
}

void TDadosBemItem::DBEdit24Exit(ui::Component*) {
    // A model code is looked up within a brand, so both values are needed. DBEdit25Exit has to
    // have filled ID_MARCA_BEM before this can find anything.
    if (Item("CODIGO_MODELO_BEM")->IsNull() || Item("ID_MARCA_BEM")->IsNull()) return;
    auto q = NovaQuery(dados_bem_sql::Q_ModeloBem);
    ParametroChave(q.get(), "CODIGO_MODELO_BEM", Item("CODIGO_MODELO_BEM")->AsInteger());
    ParametroChave(q.get(), "ID_MARCA_BEM", Item("ID_MARCA_BEM")->AsInteger());
    q->Open();
    c_.lblDescModeloBem->SetCaption(q->IsEmpty() ? std::string() : q->FieldByName("DESCRICAO")->AsString());
    if (!ItemEmEdicao()) return;
    // As with the brand, an unknown code drops the old id instead of leaving it beside the new
    // code.
    if (q->IsEmpty()) Item("ID_MODELO_BEM")->Clear();
    else Item("ID_MODELO_BEM")->SetAsInteger(q->FieldByName("ID_MODELO_BEM")->AsInteger());
}

void TDadosBemItem::DBEdit23Exit(ui::Component*) {
    // Here the code itself is what the item keeps. The exit only refreshes the label and writes
    // nothing to the item, so it needs no edit state.
    if (Item("CODIGO_OBJETO_CUSTO_BEM")->IsNull()) {
        c_.lblDescObjetoCustoBem->SetCaption("");
        return;
    }
    auto q = NovaQuery(dados_bem_sql::Q_ObjetoCustoBem);
    ParametroChave(q.get(), "CODIGO_OBJETO_CUSTO", Item("CODIGO_OBJETO_CUSTO_BEM")->AsInteger());
    q->Open();
    // Takes the first column of the query as the description; a code without a row blanks the
    // label.
    c_.lblDescObjetoCustoBem->SetCaption(PrimeiroTextoBem(q.get()));
}

void TDadosBemItem::DBEdit28Exit(ui::Component*) {
    if (Item("ID_LOCAL_BEM")->IsNull()) {
        c_.lblDescLocalBem->SetCaption("");
        return;
    }
    auto q = NovaQuery(dados_bem_sql::Q_LocalBem);
    ParametroChave(q.get(), "ID_LOCAL", Item("ID_LOCAL_BEM")->AsInteger());
    q->Open();
    c_.lblDescLocalBem->SetCaption(PrimeiroTextoBem(q.get()));
}

void TDadosBemItem::DBEdit35Exit(ui::Component*) {
    if (Item("CODIGO_AGREGADO")->IsNull()) {
        // Emptying the code undoes the link as well, but only while the item can be written; on a
        // browsed item both label and id stay.
        if (!ItemEmEdicao()) return;
        c_.lblDescAgregadoBem->SetCaption("");
        // The null test avoids writing to a field that is already empty.
        if (!Item("ID_AGREGADO")->IsNull()) Item("ID_AGREGADO")->Clear();
        return;
    }
    // The same query as for an existing asset, but only its description and id are used:
    // aggregating to an asset must not copy that asset's data over the item's.
    auto q = NovaQuery(dados_bem_sql::Q_Bem);
    ParametroChave(q.get(), "CODIGO_BEM", Item("CODIGO_AGREGADO")->AsInteger());
    ParametroChave(q.get(), "CODIGO_EMPRESA", ChaveDoCampo(Nota("CODIGO_EMPRESA")));
    q->Open();
    if (q->IsEmpty() || !ItemEmEdicao()) return;
    c_.lblDescAgregadoBem->SetCaption(q->FieldByName("DESCRICAO")->AsString());
    Item("ID_AGREGADO")->SetAsInteger(q->FieldByName("ID_BEM")->AsInteger());
}

void TDadosBemItem::MostraDadosBem() {
    // Blanked before the row is tested, so descriptions of the item shown before do not linger
    // when there is no active row. The category's label is not among them.
    for (ui::Label* l :
         {c_.lblDescMarcaBem, c_.lblDescModeloBem, c_.lblDescObjetoCustoBem, c_.lblDescLocalBem, c_.lblDescAgregadoBem})
        l->SetCaption("");
    if (!MainTable() || !MainTable()->Active()) return;
    // Reads one description by the key held in the given item field. A null key gives an empty
    // text without running a query.
    auto descricao = [this](const std::vector<std::string>& sql, const char* param, const char* campo) {
        if (Item(campo)->IsNull()) return std::string();
        auto q = NovaQuery(sql);
        ParametroChave(q.get(), param, Item(campo)->AsInteger());
        q->Open();
        return PrimeiroTextoBem(q.get());
    };
    // Brand, model and aggregated asset are read by their stored ids, not by the typed codes the
    // exits use, so opening an item resolves nothing again and writes nothing.
    c_.lblDescMarcaBem->SetCaption(descricao(dados_bem_sql::Q_DescMarcaBem, "ID", "ID_MARCA_BEM"));
    c_.lblDescModeloBem->SetCaption(descricao(dados_bem_sql::Q_DescModeloBem, "ID", "ID_MODELO_BEM"));
    c_.lblDescAgregadoBem->SetCaption(descricao(dados_bem_sql::Q_DescBemAgregado, "ID", "ID_AGREGADO"));
    // Cost object and place reuse the queries of their exits, because for these two the item field
    // is the lookup key itself.
    c_.lblDescObjetoCustoBem->SetCaption(
        descricao(dados_bem_sql::Q_ObjetoCustoBem, "CODIGO_OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO_BEM"));
    c_.lblDescLocalBem->SetCaption(descricao(dados_bem_sql::Q_LocalBem, "ID_LOCAL", "ID_LOCAL_BEM"));
}
