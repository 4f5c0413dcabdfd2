// A purchase item's fixed assets (PatrimonioItem.h).
#include "platform/ui/ExtCtrls.h"
#include "purchasing/items/PatrimonioItem.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grids.h"
#include "platform/ui/StdCtrls.h"
#include "purchasing/Arredondamento.h"
#include "purchasing/ValoresCampo.h"
#include "purchasing/items/ConsultasNotaItem.h"
#include "purchasing/items/PatrimonioGradesItem.h"
#include "purchasing/items/PatrimonioItem.sql.h"
#include "shell/GlobalSessao.h"

namespace patrimonio_sql = PatrimonioItem_sql;

namespace {

using compras::NumeroDoCampo;
using compras::ParametroChave;

// The field's value as it stands (null stays null), typed as the field is.
void CopiaBem(db::Query* q, const char* param, db::Field* f) {
    db::Param* p = q->ParamByName(param);
    // With no field to take a type from, the parameter is typed as Float and left null. Otherwise
    // AssignField carries over both the type and the value.
    if (!f) {
        p->SetDataType(db::FieldType::Float);
        p->SetValue(db::Value());
        return;
    }
    p->AssignField(*f);
}

// Text as the package takes some codes; empty for null.
void TextoBem(db::Query* q, const char* param, db::Field* f) {
    db::Param* p = q->ParamByName(param);
    p->SetDataType(db::FieldType::String);
    // A null becomes a null text parameter and not an empty string. A numeric code goes through
    // its integer form, so 12 is sent as "12" with no decimals.
    if (!f || f->IsNull()) p->SetValue(db::Value());
    else if (f->DataType() == db::FieldType::String) p->SetAsString(f->AsString());
    else p->SetAsString(std::to_string(f->AsInteger()));
}

// Money as the messages show it: thousands separated, two decimals, at most 8 digits.
std::string ValorBem(double v) { return core::FormatFloat("#,##0.00", core::RoundDecimal(v, 2)); }

}  // namespace

// The context holds the form's queries and controls by raw pointer, together with the grids object
// and the lookups. None of them is owned here, so all must outlive this object.
TPatrimonioItem::TPatrimonioItem(TContextoPatrimonioItem contexto) : c_(std::move(contexto)) {}

// The callback is asked for the item query each time, as the form may make it after this object is
// built.
db::Field* TPatrimonioItem::Item(const char* nome) const { return c_.item()->FieldByName(nome); }

db::Field* TPatrimonioItem::Nota(const char* nome) const { return c_.notaEntrada->FieldByName(nome); }

// ---------------------------------------------------------------------------------------
// The CIAP check and the assets of a post

bool TPatrimonioItem::validaSomaParcelaCIAPBem() {
    // Outside asset control this passes at once and leaves validaBaseCiap as it is; the flag
    // changes only when a controlled item gets through to the end.
    if (c_.controlePatrimonial() != 1 || (c_.operacaoPatrimonial() != "A" && c_.operacaoPatrimonial() != "T"))
        return true;
    bool ok = true;
    // A false flag skips the check for one call only. The item must also be marked for CIAP, so an
    // item without it needs no instalments.
    if (validaBaseCiap && NumeroDoCampo(Item("GERAR_CIAP_BEM")) == 1) {
        auto q = NovaQuery(patrimonio_sql::Q_TotalCiapBem);
        ParametroChave(q.get(), "SEQUENCIAL_ITEM_ENTRADA", Item("SEQUENCIAL_ITEM_ENTRADA")->AsInteger());
        q->Open();
        const double parcelas = NumeroDoCampo(q->FieldByName("PARCELAS"));
        const double total = NumeroDoCampo(q->FieldByName("TOTAL_PARCELAS"));
        const double credito = NumeroDoCampo(Item("VALOR_BASE_CIAP_BEM"));
        // The three tests run from the coarsest to the finest and only the first failure is told:
        // no instalments at all, then a count that differs from the one on the item, then a total
        // that differs from the credit.
        if (parcelas == 0) {
            ui::MessageDlg("As parcelas do CIAP não foram geradas. \rPor favor, verifique na aba CIAP dentro da aba "
                           "Patrimônio!",
                           ui::mtInformation, {ui::mbOK});
            ok = false;
        } else if (parcelas != NumeroDoCampo(Item("NUMERO_PARCELA_CIAP_BEM"))) {
            ui::MessageDlg("A quantidade de parcelas do CIAP não confere com o número de parcelas informado. \rPor "
                           "favor, verifique na aba CIAP dentro da aba Patrimônio!",
                           ui::mtInformation, {ui::mbOK});
            // Both sides are rounded to four decimals before they are compared, so tiny remainders
            // of floating-point sums do not count. A credit of 100 against a total of 99.9984
            // still fails.
            ok = false;
        } else if (compras::Redonda(4, credito) != compras::Redonda(4, total)) {
            ui::MessageDlg("A Soma das parcelas do CIAP (R$ " + ValorBem(total) + ") não confere com o valor do Crédito (R$ " +
                               ValorBem(credito) +
                               "). \rPor favor, verifique os valores na aba CIAP dentro da aba Patrimônio!",
                           ui::mtInformation, {ui::mbOK});
            ok = false;
        }
    }
    // The flag is set whether or not the check passed, so a refused post is checked again at the
    // next attempt.
    validaBaseCiap = true;
    return ok;
}

// Makes the item's assets anew: the item's entry is generated for its quantity, its present assets
// are removed, a first code is settled and the assets are inserted from that code. The steps
// depend on this order, and every path that returns gives true.
bool TPatrimonioItem::GerarBem() {
    if (c_.controlePatrimonial() != 1 || (c_.operacaoPatrimonial() != "A" && c_.operacaoPatrimonial() != "T"))
        return true;
    // With description, category, brand and model all empty and CIAP unchecked, the user has asked
    // for no asset. Leaving here, before the removal below, also keeps assets that already exist.
    if (c_.DBEdit21->Text().empty() && c_.DBEdit22->Text().empty() && c_.DBEdit25->Text().empty() &&
        c_.DBEdit24->Text().empty() && !c_.cbGerarCIAP->Checked())
        return true;
    const std::int64_t item = Item("SEQUENCIAL_ITEM_ENTRADA")->AsInteger();
    auto gera = NovaQuery(patrimonio_sql::Q_GeraItemEntradaBem);
    ParametroChave(gera.get(), "SEQUENCIAL_ITEM_ENTRADA", item);
    gera->ParamByName("QUANTIDADE_NEW")->SetDataType(db::FieldType::Float);
    gera->ParamByName("QUANTIDADE_NEW")->SetAsFloat(NumeroDoCampo(Item("QUANTIDADE_UND")));
    gera->ExecSQL();
    auto exclui = NovaQuery(patrimonio_sql::Q_ExcluirBem);
    ParametroChave(exclui.get(), "SEQUENCIAL_ITEM_ENTRADA", item);
    exclui->ExecSQL();
    // The typed first code, or the next free one when it is empty or another item's asset
    // holds it. The assets are made from here in both cases: removing them above left none.
    if (codBemNew.empty() && !Item("CODIGO_BEM_INICIAL")->IsNull()) codBemNew = Item("CODIGO_BEM_INICIAL")->AsString();
    // An empty code counts as taken from the start, which skips the lookup and goes straight to
    // the next free code.
    bool ocupado = codBemNew.empty();
    if (!ocupado) {
        auto q = NovaQuery(patrimonio_sql::Q_CodigoBemOcupado);
        std::int64_t codigo = 0;
        // stoll throws on text that does not start with a number and on a value too large. Both
        // become 0, which is treated below as a taken code, so "abc" ends in the next free code
        // and not in an error.
        try {
            codigo = std::stoll(codBemNew);
        } catch (...) {
            codigo = 0;
        }
        ParametroChave(q.get(), "CODIGO_BEM", codigo);
        ParametroChave(q.get(), "SEQUENCIAL_ITEM_ENTRADA", item);
        q->Open();
        // Zero and negative codes are refused here without regard to what the query found.
        ocupado = codigo <= 0 || !q->IsEmpty();
    }
    if (ocupado) {
        auto q = NovaQuery(patrimonio_sql::Q_ProximoCodigoBem);
        q->Open();
        // The chosen code replaces the typed one in codBemNew, so the insert and the item's field
        // below both use the same value.
        codBemNew = std::to_string(q->Fields(0)->AsInteger());
    }
    auto inclui = NovaQuery(patrimonio_sql::Q_IncluirBem);
    db::Query* p = inclui.get();
    ParametroChave(p, "SEQUENCIAL_NOTA_ENTRADA", Nota("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    p->ParamByName("QUANTIDADE")->SetDataType(db::FieldType::Float);
    p->ParamByName("QUANTIDADE")->SetAsFloat(NumeroDoCampo(Item("QUANTIDADE_UND")));
    ParametroChave(p, "SEQUENCIAL_ITEM_ENTRADA", item);
    // These fields are passed as text, while the next group keeps each field's own type and its
    // nulls. A field moved from one group to the other changes the type its parameter is sent
    // with.
    for (const char* campo : {"DESCRICAO_BEM", "COMPLEMENTO_BEM"}) TextoBem(p, campo, Item(campo));
    for (const char* campo : {"ID_CATEGORIA_BEM", "ID_MARCA_BEM", "ID_MODELO_BEM", "VALOR_BASE_DEPRECIACAO_BEM",
                              "VIDA_UTIL_BEM", "TAXA_DEPRECIACAO_BEM", "VALOR_DEPRECIACAO_ACUMULADA", "ID_BEM",
                              "CREDITA_PIS", "ALIQUOTA_PIS", "CREDITA_COFINS", "ALIQUOTA_COFINS",
                              "NUMERO_PARCELA_CIAP_BEM", "VALOR_ORIGINAL_CIAP_BEM"})
        CopiaBem(p, campo, Item(campo));
    // These two stand outside the loop because parameter and field are named differently.
    // VALOR_TOTAL receives the value of a single unit, and the quantity goes separately.
    CopiaBem(p, "VALOR_TOTAL", Item("VALOR_UNITARIO_ITEM"));
    CopiaBem(p, "VALOR_BASE_CIAP", Item("VALOR_BASE_CIAP_BEM"));
    for (const char* campo :
         {"CODIGO_OBJETO_CUSTO_BEM", "ID_LOCAL_BEM", "RESPONSAVEL_BEM", "OBSERVACAO_LOCAL_BEM", "ID_AGREGADO"})
        TextoBem(p, campo, Item(campo));
    p->ParamByName("CODIGO_BEM_INICIAL")->SetDataType(db::FieldType::String);
    p->ParamByName("CODIGO_BEM_INICIAL")->SetAsString(codBemNew);
    p->ExecSQL();
    // The code actually used is shown on the item, but only while the row is in edit, since a
    // field cannot be set otherwise.
    if (ItemEmEdicao()) Item("CODIGO_BEM_INICIAL")->SetAsInteger(std::stoll(codBemNew));
    return true;
}

// Called for an item already stored. It makes the assets if the item should have some and has
// none; otherwise it carries the item's data over to the asset with the first code.
void TPatrimonioItem::atualizaDadosBemPatrimonio() {
    // An item the asset tab stored silently while new reaches here already stored: its
    // assets are made now, once.
    if (c_.controlePatrimonial() == 1 && (c_.operacaoPatrimonial() == "A" || c_.operacaoPatrimonial() == "T")) {
        auto bens = NovaQuery(patrimonio_sql::Q_Bens);
        ParametroChave(bens.get(), "SEQUENCIAL_ITEM_ENTRADA", Item("SEQUENCIAL_ITEM_ENTRADA")->AsInteger());
        bens->Open();
        // GerarBem reads the item's present values, so assets just made need no update and the
        // method ends here.
        if (bens->IsEmpty()) {
            GerarBem();
            return;
        }
    }
    // The asset is found by company and first code. Without a code, or when BuscaIdBem gives 0,
    // there is nothing to update and the item is left as it is. This part runs whatever the asset
    // operation is.
    if (Item("CODIGO_BEM_INICIAL")->IsNull()) return;
    const std::int64_t idBem =
        c_.consultas->BuscaIdBem(Item("CODIGO_EMPRESA")->AsInteger(), Item("CODIGO_BEM_INICIAL")->AsInteger());
    if (idBem == 0) return;
    auto q = NovaQuery(patrimonio_sql::Q_AtualizaBem);
    // In this statement each parameter bears the name of the item's field, so a new field needs
    // the same name in the list and in the SQL. Nulls are passed on and so can empty a value on
    // the asset.
    for (const char* campo :
         {"DESCRICAO_BEM", "COMPLEMENTO_BEM", "ID_CATEGORIA_BEM", "ID_MARCA_BEM", "ID_MODELO_BEM",
          "VALOR_UNITARIO_ITEM", "VALOR_BASE_DEPRECIACAO_BEM", "VALOR_DEPRECIACAO_ACUMULADA", "VIDA_UTIL_BEM",
          "TAXA_DEPRECIACAO_BEM", "CODIGO_OBJETO_CUSTO_BEM", "ID_LOCAL_BEM", "RESPONSAVEL_BEM",
          "OBSERVACAO_LOCAL_BEM", "VALOR_BASE_CIAP_BEM", "NUMERO_PARCELA_CIAP_BEM", "VALOR_ORIGINAL_CIAP_BEM",
          "CREDITA_PIS", "ALIQUOTA_PIS", "CREDITA_COFINS", "ALIQUOTA_COFINS"})
        CopiaBem(q.get(), campo, Item(campo));
    ParametroChave(q.get(), "ID_BEM", idBem);
    q->ExecSQL();
}

void TPatrimonioItem::GravaItemPatrimonio(bool) {
    // The check precedes the save, so a refused item is not written. The CIAP credit compared here
    // is per unit, like the price: 180 passes against 1000, and 1000 against 1000 is refused.
    const double ciap = NumeroDoCampo(Item("VALOR_BASE_CIAP_BEM"));
    const double unitario = NumeroDoCampo(Item("VALOR_UNITARIO_ITEM"));
    if (ciap >= unitario) {
        ui::MessageDlg("ATENÇÃO! O valor ICMS unitário do CIAP " + ValorBem(ciap) +
                           " (Aba Patrimônio) deve ser menor que o valor unitário do item " + ValorBem(unitario),
                       ui::mtError, {ui::mbOK});
        // Abort leaves by exception, so callers stop as well: bGerarParcelasClick makes no
        // instalments and cbGerarCIAPClick removes none.
        core::Abort();
    }
    c_.gravaItem();
}

bool TPatrimonioItem::ConfirmaQuantidadeLocalizacoes() {
    // Without a purchase quantity there is nothing to compare the locations with, so the spread
    // may go on.
    if (Item("QUANTIDADE_CONVERSAO")->IsNull()) return true;
    // The locations are read afresh from the database and not from the grid's query, so the answer
    // does not depend on the grid being open or on the row the user stands on.
    auto locais = NovaQuery(patrimonio_sql::Q_Localizacao_Bem);
    ParametroChave(locais.get(), "SEQUENCIAL_ITEM_ENTRADA", Item("SEQUENCIAL_ITEM_ENTRADA")->AsInteger());
    locais->Open();
    double soma = 0;
    for (locais->First(); !locais->Eof(); locais->Next()) soma += NumeroDoCampo(locais->FieldByName("QUANTIDADE"));
    // Quantities are kept to three decimals.
    c_.grades->qtde_objeto = core::RoundDecimal(soma, 3);
    // Both sides are rounded alike, so 0.1 + 0.2 equals 0.3 here although the raw sums differ. A
    // total too small is asked about just like one too large.
    if (c_.grades->qtde_objeto == core::RoundDecimal(Item("QUANTIDADE_CONVERSAO")->AsFloat(), 3)) return true;
    return ui::MessageDlg("A soma das quantidades informada na aba Patrimônio->Localização->Objeto Custo deverá ser "
                          "igual a quantidade Compra do Item da Nota! Deseja continuar?",
                          ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes;
}

// Walks two lists side by side. The asset cursor is not rewound between locations, so each asset
// goes to one location at most. With quantities 2 and 3 and six assets, the first two go to the
// first location, the next three to the second, and the sixth is not touched.
void TPatrimonioItem::DistribuiBensPorLocalizacao() {
    const std::int64_t item = Item("SEQUENCIAL_ITEM_ENTRADA")->AsInteger();
    auto locais = NovaQuery(patrimonio_sql::Q_Localizacao_Bem);
    auto bens = NovaQuery(patrimonio_sql::Q_Bens);
    ParametroChave(locais.get(), "SEQUENCIAL_ITEM_ENTRADA", item);
    ParametroChave(bens.get(), "SEQUENCIAL_ITEM_ENTRADA", item);
    locais->Open();
    bens->Open();
    auto atualiza = NovaQuery(patrimonio_sql::Q_LocalizaBem);
    for (locais->First(); !locais->Eof() && !bens->Eof(); locais->Next()) {
        // Assets are whole units, so the fraction of a quantity is dropped: 2.9 takes two assets.
        const auto quantidade = static_cast<std::int64_t>(NumeroDoCampo(locais->FieldByName("QUANTIDADE")));
        // A location of quantity 0 never reaches its count: it takes every asset left.
        for (std::int64_t conta = 0; !bens->Eof();) {
            ParametroChave(atualiza.get(), "CODIGO_OBJETO_CUSTO",
                           locais->FieldByName("CODIGO_OBJETO_CUSTO")->AsInteger());
            ParametroChave(atualiza.get(), "ID_BEM", bens->FieldByName("ID_BEM")->AsInteger());
            atualiza->ExecSQL();
            ++conta;
            // The asset cursor must move on before the count is tested. Otherwise the next
            // location would begin with the asset just given to this one.
            bens->Next();
            if (conta == quantidade) break;
        }
    }
}

// ---------------------------------------------------------------------------------------
// The CIAP controls

void TPatrimonioItem::cbGerarCIAPClick(ui::Component*) {
    // The state is read once for both branches. A checked box on a row that is not in edit takes
    // the else branch: the controls are hidden and the grid is closed, but no data is changed.
    const bool edita = ItemEmEdicao();
    if (c_.cbGerarCIAP->Checked() && edita) {
        c_.lbValorCredito->SetVisible(true);
        c_.DBValorCredito->SetVisible(true);
        c_.bGerarParcelas->SetVisible(true);
        // With operation 'T' the user chooses the number of instalments and may type their values,
        // so the count starts empty. With another operation it is fixed at 48 and the extra
        // controls stay hidden.
        const bool livre = c_.operacaoPatrimonial() == "T";
        for (ui::Control* c :
             std::initializer_list<ui::Control*>{c_.lblNumeroParcela, c_.cbNumeroParcela, c_.lblValorParcela,
                                                 c_.edtValorParcela, c_.lblValorOriginalCiap, c_.dbeValorOriginalCiap})
            c->SetVisible(livre);
        if (livre) Item("NUMERO_PARCELA_CIAP_BEM")->Clear();
        else Item("NUMERO_PARCELA_CIAP_BEM")->SetAsInteger(48);
        c_.cxgCiap->SetEnabled(true);
        c_.cxgCiapVALOR->SetReadOnly(!livre);
        // Opening the grid here shows instalments that already exist; new ones are made only by
        // bGerarParcelasClick.
        c_.grades->AbreCiapBem();
    } else {
        for (ui::Control* c : std::initializer_list<ui::Control*>{
                 c_.lbValorCredito, c_.DBValorCredito, c_.lblNumeroParcela, c_.cbNumeroParcela, c_.lblValorParcela,
                 c_.edtValorParcela, c_.lblValorOriginalCiap, c_.dbeValorOriginalCiap, c_.bGerarParcelas})
            c->SetVisible(false);
        c_.edtValorParcela->SetText("0");
        // Data is wiped only when the box carries Tag 1 and the row is in edit. In other cases
        // unchecking just hides the controls and closes the grid.
        if (c_.cbGerarCIAP->Tag() == 1 && edita) {
            // The order matters: the values are zeroed first, so the check in GravaItemPatrimonio
            // sees a credit of 0 and not the old one. The item is stored next, and its instalments
            // are removed last.
            Item("GERAR_CIAP_BEM")->SetAsInteger(0);
            for (const char* campo : {"VALOR_BASE_CIAP_BEM", "VALOR_ORIGINAL_CIAP_BEM", "NUMERO_PARCELA_CIAP_BEM"})
                Item(campo)->SetAsFloat(0);
            GravaItemPatrimonio(true);
            c_.consultas->excluirCiapItem(Item("SEQUENCIAL_ITEM_ENTRADA")->AsInteger());
        }
        c_.Q_CiapBem->Close();
        c_.cxgCiap->SetEnabled(false);
    }
    // The state is asked again and not taken from edita, since storing the item above may have
    // changed it.
    if (ItemEmEdicao()) Base_Depreciacao_Bem();
}

void TPatrimonioItem::DBValorCreditoExit(ui::Component*) {
    if (!ItemEmEdicao()) return;
    const double credito = NumeroDoCampo(Item("VALOR_BASE_CIAP_BEM"));
    // Base_Depreciacao_Bem compares this value with valorBaseCiapOld to notice a new credit, so it
    // has to be set before that call below.
    valorBaseCiapNew = credito;
    // A credit without a count gets 48 instalments, and a credit of zero clears the count. A count
    // the user chose, such as 12, is kept as long as there is a credit.
    if (credito != 0 && NumeroDoCampo(Item("NUMERO_PARCELA_CIAP_BEM")) == 0)
        Item("NUMERO_PARCELA_CIAP_BEM")->SetAsInteger(48);
    if (credito == 0) Item("NUMERO_PARCELA_CIAP_BEM")->Clear();
    // Only with 48 instalments does the original value follow the credit; with another count it
    // stays as typed.
    if (NumeroDoCampo(Item("NUMERO_PARCELA_CIAP_BEM")) == 48) Item("VALOR_ORIGINAL_CIAP_BEM")->SetAsFloat(credito);
    // The old proposal no longer fits the new credit. With operation 'T' the last line works out a
    // new one; otherwise the 0 makes bGerarParcelasClick divide the credit evenly.
    c_.edtValorParcela->SetText("0");
    Base_Depreciacao_Bem();
    if (c_.operacaoPatrimonial() == "T") cbNumeroParcelaChange(c_.cbNumeroParcela);
}

void TPatrimonioItem::cbNumeroParcelaChange(ui::Component*) {
    // A missing or zero count gives a proposal of 0 and avoids the division. The text uses a
    // decimal comma, which bGerarParcelasClick turns back into a point when it reads it.
    const double n = NumeroDoCampo(Item("NUMERO_PARCELA_CIAP_BEM"));
    // Not rounded: the proposal keeps every decimal of the division.
    const double valor = n > 0 ? NumeroDoCampo(Item("VALOR_BASE_CIAP_BEM")) / n : 0;
    c_.edtValorParcela->SetText(core::DecimalText(valor, ','));
}

void TPatrimonioItem::bGerarParcelasClick(ui::Component*) {
    if (c_.controlePatrimonial() != 1 || (c_.operacaoPatrimonial() != "A" && c_.operacaoPatrimonial() != "T")) return;
    // The count is the divisor further down, so zero has to be refused here. Both refusals come
    // before the save and leave the stored item unchanged.
    if (NumeroDoCampo(Item("NUMERO_PARCELA_CIAP_BEM")) <= 0) {
        ui::MessageDlg("O número de parcelas do CIAP deve ser informado. Por favor verifique!", ui::mtError, {ui::mbOK});
        core::Abort();
    }
    if (NumeroDoCampo(Item("VALOR_BASE_CIAP_BEM")) <= 0) {
        ui::MessageDlg("O Valor Crédito do CIAP deve ser maior que zero. Por favor verifique!", ui::mtError, {ui::mbOK});
        core::Abort();
    }
    // The item is stored before the instalments are made, because the statement below is tied to
    // it by key. Count and credit are read after the save, so they are the values the item then
    // holds.
    GravaItemPatrimonio(true);
    const double n = NumeroDoCampo(Item("NUMERO_PARCELA_CIAP_BEM"));
    const double credito = NumeroDoCampo(Item("VALOR_BASE_CIAP_BEM"));
    double parcela = 0;
    // The typed text has a decimal comma while stod expects a point in the usual C locale. Text
    // that cannot be read becomes 0 and falls through to the even division.
    try {
        std::string texto = c_.edtValorParcela->Text();
        for (char& ch : texto)
            if (ch == ',') ch = '.';
        parcela = texto.empty() ? 0 : std::stod(texto);
    } catch (...) {
        parcela = 0;
    }
    // The typed value counts only while its box is visible and it is not zero. Otherwise the
    // credit is divided evenly: 4800 over 48 instalments gives 100 each.
    if (parcela == 0 || !c_.edtValorParcela->Visible()) parcela = credito / n;
    auto q = NovaQuery(patrimonio_sql::Q_GeraParcelaCiap);
    ParametroChave(q.get(), "SEQUENCIAL_ITEM_ENTRADA", Item("SEQUENCIAL_ITEM_ENTRADA")->AsInteger());
    for (auto [nome, v] : {std::pair{"NUMERO_PARCELAS", n}, {"VALOR_CREDITO", credito}, {"VALOR_PARCELA", parcela}}) {
        q->ParamByName(nome)->SetDataType(db::FieldType::Float);
        q->ParamByName(nome)->SetAsFloat(v);
    }
    q->ExecSQL();
    GravaItemPatrimonio(true);
    // The instalments shown, their values typed in the grid where the operation allows.
    c_.grades->AbreCiapBem();
    // Entering edit lets the user type a value straight away. It is skipped when the column is
    // read-only or when no instalment was made, as there would be no row to edit.
    if (!c_.Q_CiapBem->IsEmpty() && !c_.cxgCiapVALOR->ReadOnly()) c_.Q_CiapBem->Edit();
}

void TPatrimonioItem::DBEdit34Exit(ui::Component*) {
    // Emptying the box also empties codBemNew, so a code typed earlier is forgotten and GerarBem
    // looks for the next free one.
    codBemNew = Item("CODIGO_BEM_INICIAL")->IsNull() ? std::string() : Item("CODIGO_BEM_INICIAL")->AsString();
    if (codBemNew.empty()) return;
    // Only the item's company counts here; the post steps over a code of any company.
    auto q = NovaQuery(patrimonio_sql::Q_CodigoBemEmpresa);
    ParametroChave(q.get(), "CODIGO_BEM", Item("CODIGO_BEM_INICIAL")->AsInteger());
    ParametroChave(q.get(), "SEQUENCIAL_ITEM_ENTRADA", Item("SEQUENCIAL_ITEM_ENTRADA")->AsInteger());
    ParametroChave(q.get(), "CODIGO_EMPRESA", Item("CODIGO_EMPRESA")->AsInteger());
    q->Open();
    if (q->Fields(0)->AsInteger() > 0) {
        ui::MessageDlg("O Código do Bem informado já existe! Por favor verifique", ui::mtInformation, {ui::mbOK});
        // Focus goes back to the box before Abort ends the exit, so the user can correct the code
        // at once.
        if (c_.DBEdit34->CanFocus()) c_.DBEdit34->SetFocus();
        core::Abort();
    }
}

void TPatrimonioItem::DBEdit22Exit(ui::Component*) {
    if (!ItemEmEdicao()) return;
    auto q = NovaQuery(patrimonio_sql::Q_CategoriaBem);
    // A null category is looked up as 0. When no row is found, the description is blanked and the
    // depreciation flag becomes 0.
    ParametroChave(q.get(), "ID_CATEGORIA",
                   Item("ID_CATEGORIA_BEM")->IsNull() ? 0 : Item("ID_CATEGORIA_BEM")->AsInteger());
    q->Open();
    const bool achou = !q->IsEmpty();
    c_.lblDescCategoria->SetCaption(achou ? q->FieldByName("DESCRICAO")->AsString() : std::string());
    const double calcula = achou ? NumeroDoCampo(q->FieldByName("CALCULAR_DEPRECIACAO")) : 0;
    Item("CALCULAR_DEPRECIACAO")->SetAsFloat(calcula);
    c_.TabSheet4->SetTabVisible(calcula == 1);
    // For a category that does not depreciate, the rate and useful life already on the item are
    // left as they are; only their page is hidden.
    if (calcula != 1) return;
    const double taxa = NumeroDoCampo(q->FieldByName("TAXA_DEPRECIACAO"));
    const bool fixa = taxa != 0;
    // A rate set by the category overwrites the item's: 20 gives a life of 5, and 3 gives 33.33.
    // With a category rate of zero the item's own values stay and remain open to typing.
    if (fixa) {
        Item("TAXA_DEPRECIACAO_BEM")->SetAsFloat(taxa);
        Item("VIDA_UTIL_BEM")->SetAsFloat(core::RoundDecimal(100 / taxa, 2));
    }
    // Both boxes are set in either case, so changing from a category with a fixed rate to one
    // without it opens them again.
    for (ui::DBEdit* e : {c_.DBEdit27, c_.DBEdit31}) {
        e->SetEnabled(!fixa);
        e->SetColor(fixa ? ui::clMenu : ui::clWindow);
    }
}

void TPatrimonioItem::DBEdit31Exit(ui::Component*) {
    if (!ItemEmEdicao()) return;
    const double taxa = NumeroDoCampo(Item("TAXA_DEPRECIACAO_BEM"));
    // The zero case avoids a division by zero; a rate of 15 gives 6.67.
    Item("VIDA_UTIL_BEM")->SetAsFloat(taxa != 0 ? core::RoundDecimal(100 / taxa, 2) : 0);
}

void TPatrimonioItem::Base_Depreciacao_Bem() {
    if (c_.controlePatrimonial() != 1 || !ItemEmEdicao()) return;
    const double base = NumeroDoCampo(Item("VALOR_BASE_DEPRECIACAO_BEM"));
    const bool igual = c_.valoresDoItemIguais() && valorBaseCiapOld == valorBaseCiapNew;
    // A base typed by the user survives as long as neither the item's values nor the credit
    // changed. A null or zero base is always worked out again.
    if (!Item("VALOR_BASE_DEPRECIACAO_BEM")->IsNull() && base != 0 && igual) return;
    // The base starts from VALOR_UNITARIO, not from the VALOR_UNITARIO_ITEM that
    // GravaItemPatrimonio compares with. A cost of 1000 and a credit of 180 give 820.
    Item("VALOR_BASE_DEPRECIACAO_BEM")
        ->SetAsFloat(
            core::RoundDecimal(NumeroDoCampo(Item("VALOR_UNITARIO")) - NumeroDoCampo(Item("VALOR_BASE_CIAP_BEM")), 2));
}
