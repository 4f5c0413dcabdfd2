/*
 * Keeps the export notes of an order item: the dialog that edits a row, the data set behind it and
 * the item window's export tab. The order's category decides whether the tab shows and whether the
 * sale is an indirect export. The tab's buttons save the item, open the dialog on
 * Q_ItemPedidoExportacao and reload the list afterwards. Each row is checked before it is posted,
 * and for an indirect export the exported total is compared with the item's weight.
 * ConfiguraAbaExportacao must run before that comparison, since it reads the visibility set there.
 */
#include "orders/itens/U_DigitacaoPedidoDetalheProdutoExportacao.h"

#include <utility>
#include <vector>

#include "orders/itens/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/itens/U_DigitacaoPedidoDetalheProdutoExportacao.sql.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

TF_DigitacaoPedidoDetalheProdutoExportacao* F_DigitacaoPedidoDetalheProdutoExportacao = nullptr;

namespace {

namespace sql = U_DigitacaoPedidoDetalheProdutoExportacao_sql;

// Joins the lines of a stored statement into one text, each ended by a line break so that words of
// neighbouring lines do not run together.
std::string Texto(const std::vector<std::string>& linhas) {
    std::string t;
    for (const std::string& l : linhas) t += l + "\n";
    return t;
}

// Shows the message, moves the cursor to the field at fault and leaves by exception. Code after a
// call can therefore count on the check having passed.
[[noreturn]] void Recusa(const std::string& texto, ui::TMsgDlgType tipo, ui::WinControl* foco) {
    ui::MessageDlg(texto, tipo, {ui::mbOK});
    if (foco && foco->CanFocus()) foco->SetFocus();
    core::Abort();
}

}  // namespace

TF_DigitacaoPedidoDetalheProdutoExportacao::TF_DigitacaoPedidoDetalheProdutoExportacao(ui::Component* AOwner,
                                                                                       TContextoExportacaoItem contexto)
    : TF_DetailGrid5(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
    TF_DetailGrid5::FormCreate(this);
    FirstTabField = edtNumeroRE;
    F_DigitacaoPedidoDetalheProdutoExportacao = this;
}

TF_DigitacaoPedidoDetalheProdutoExportacao* TF_DigitacaoPedidoDetalheProdutoExportacao::Exemplo(ui::Component* AOwner) {
    // With an empty context both callbacks are unset; the note search then binds an empty product
    // code and item 0.
    return new TF_DigitacaoPedidoDetalheProdutoExportacao(AOwner, {});
}

void TF_DigitacaoPedidoDetalheProdutoExportacao::FormShow(ui::Component* Sender) {
    DS_Exportacao->SetDataSet(MainTable);
    TF_DetailGrid5::FormShow(Sender);
}

// Searches the entry notes for the item's product and puts the chosen one on the row. A null or
// empty result leaves the row untouched.
void TF_DigitacaoPedidoDetalheProdutoExportacao::btnNotaEntradaClick(ui::Component*) {
    if (!MainTable) return;
    if (edtNotaEntrada->CanFocus()) edtNotaEntrada->SetFocus();
    // The statement's values are bound; the dialog keeps them while it rewrites the text.
    db::Query* q = PesquisaGlobal5().Query;
    q->Close();
    q->SQL().Clear();
    const std::string texto = Texto(sql::PesquisaNota);
    q->SQL().Add(texto);
    // The statement must be in the query before this, because the parameters are looked up by the
    // names in its text.
    q->ParamByName("CODIGO_PRODUTO")->SetAsString(core::Trim(contexto_.codigoProduto ? contexto_.codigoProduto() : ""));
    q->ParamByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsInteger(contexto_.sequencialItemPedido ? contexto_.sequencialItemPedido() : 0);
    const Variant v = PesquisaGlobal5().Open(texto, 1, 2, 1, pgSingle);
    if (v.IsNull() || v.IsEmpty()) return;
    if (!MainTable->Editing()) MainTable->Edit();
    MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(v.AsInteger());
    // Called directly so that the note's data are looked up at once, without waiting for the user
    // to leave the field.
    edtNotaEntradaExit(edtNotaEntrada);
}

void TF_DigitacaoPedidoDetalheProdutoExportacao::edtNotaEntradaKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key != ui::VK_F3) return;
    // Clearing the key marks it as used, so F3 is not handled a second time further on.
    Key = 0;
    btnNotaEntrada->Click();
}

// Looks the note up again by its key, whether it was typed or picked in the search, and copies its
// number, date, series, kind and supplier to the row. A row without a note is left alone; a note
// the statement does not return is refused.
void TF_DigitacaoPedidoDetalheProdutoExportacao::edtNotaEntradaExit(ui::Component*) {
    if (!MainTable || !MainTable->Active() || MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->IsNull()) return;
    auto q = NovaQuery(sql::Q_NotaEntrada);
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    q->Open();
    if (q->IsEmpty())
        Recusa("Atenção, nota não encontrada no sistema ou já foi exportado todo o saldo deste item! Por favor verifique!",
               ui::mtWarning, edtNotaEntrada);
    if (!MainTable->Editing()) MainTable->Edit();
    for (const char* campo : {"NOTA_ENTRADA", "DATA_ENTRADA", "SERIE", "ESPECIE", "FORNECEDOR"})
        MainTable->FieldByName(campo)->SetValue(q->FieldByName(campo)->Value());
}

// Runs from the data set's BeforePost, so a refusal stops the post itself and not just the button.
// An export registration number of blanks counts as missing, and a quantity of zero or less is
// refused.
void TF_DigitacaoPedidoDetalheProdutoExportacao::ValidaLinha(db::DataSet& linha) {
    if (core::Trim(linha.FieldByName("NUMERO_RE")->AsString()).empty())
        Recusa("Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por favor verifique!",
               ui::mtError, edtNumeroRE);
    if (linha.FieldByName("QUANTIDADE_EXPORTADA")->AsFloat() <= 0)
        Recusa("Atenção! A quantidade exportada deve ser maior que zero! Por favor verifique!", ui::mtError,
               edtQuantidadeExportada);
}

namespace pedidos {

db::Query* CriaQ_ItemPedidoExportacao(ui::Component* dono) {
    db::Query* q = NovaQuery(dono, "Q_ItemPedidoExportacao", sql::Q_ItemPedidoExportacao);
    q->SetCachedUpdates(true);
    auto* upd = NovaAtualizacao(dono, "UPD_ItemPedidoExportacao", q);
    for (const std::string& l : sql::UPD_ItemPedidoExportacao_InsertSQL) upd->InsertSQL().Add(l);
    for (const std::string& l : sql::UPD_ItemPedidoExportacao_ModifySQL) upd->ModifySQL().Add(l);
    for (const std::string& l : sql::UPD_ItemPedidoExportacao_DeleteSQL) upd->DeleteSQL().Add(l);
    // Set on each open, since the tab closes and reopens this query after every action.
    q->AfterOpen = [q](db::DataSet*) {
        q->FieldByName("QUANTIDADE")->SetDisplayFormat("###,###0.000");
        q->FieldByName("QUANTIDADE_EXPORTADA")->SetDisplayFormat("###,###0.000");
    };
    return q;
}

// Returns nothing when the quantities match, otherwise the full message to show. The statement
// works out the difference from the kilos bound here; above zero means more was exported than
// ordered ("maior"), below zero less ("menor").
std::optional<std::string> RecusaQuantidadeExportada(std::int64_t sequencialItemPedido, double quantidadeKg) {
    auto q = NovaQuery(sql::Q_DiferencaExportacao);
    q->ParamByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsInteger(sequencialItemPedido);
    q->ParamByName("QUANTIDADE")->SetAsFloat(quantidadeKg);
    q->Open();
    const double exportado = q->FieldByName("EXPORTADO")->AsFloat();
    const double diferenca = q->FieldByName("DIFERENCA")->AsFloat();
    // There is no tolerance: the smallest difference that the statement returns is refused.
    if (diferenca == 0) return std::nullopt;
    return std::string("Atenção! Na aba exportação, a quantidade informada que será exportada está ") +
           (diferenca > 0 ? "maior" : "menor") +
           " que a quantidade do item do Pedido! Quantidade exportada:" + core::FloatToStr(exportado) +
           ", Quantidade do pedido:" + core::FloatToStr(quantidadeKg) + ".  Por Favor verifique!";
}

}  // namespace pedidos

// ---- the item window's export tab ---------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::CriaExportacao() {
    Q_ItemPedidoExportacao = pedidos::CriaQ_ItemPedidoExportacao(this);
    DS_ItemPedidoExportacao->SetDataSet(Q_ItemPedidoExportacao);
    Q_ItemPedidoExportacao->AfterInsert = [this](db::DataSet* d) {
        d->FieldByName("ID_ITEM_PEDIDO_EXPORTACAO")->SetAsInteger(ProximaSequencia("korva_Ven.sq_item_pedido_exportacao"));
        // The row takes the item's key as it is now, so the item has to be saved before a note is
        // added; NotaExportacao sees to that.
        d->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsInteger(MainTable->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger());
        const Variant material = BuscaValor("KORVA_MAT.PRODUTO", "CODIGO_MATERIAL", "SEQUENCIAL_PRODUTO",
                                            Variant(MainTable->FieldByName("SEQUENCIAL_PRODUTO")->AsInteger()));
        // A product without a material leaves the field as it was.
        if (!material.IsNull()) d->FieldByName("CODIGO_MATERIAL")->SetAsInteger(material.AsInteger());
    };
    // The handler uses exportacao_, which is created at the end of this method. No row may be
    // posted before then.
    Q_ItemPedidoExportacao->BeforePost = [this](db::DataSet* d) { exportacao_->ValidaLinha(*d); };
    TContextoExportacaoItem c;
    // The callbacks read MainTable when they are called, so the one dialog follows the window from
    // item to item.
    c.sequencialItemPedido = [this] { return MainTable->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger(); };
    c.codigoProduto = [this] { return MainTable->FieldByName("CODIGO_PRODUTO")->AsString(); };
    // Owned by the item window and used for all of its export actions, unlike the criterion
    // dialog, which is built for one action.
    exportacao_ = new TF_DigitacaoPedidoDetalheProdutoExportacao(this, std::move(c));
}

// Hides the note group first, so each early return below leaves the item outside the indirect
// export rules.
void TF_DigitacaoPedidoDetalheProduto::ConfiguraAbaExportacao() {
    gbNotaReferenciada->SetVisible(false);
    const Variant utiliza = LeConfiguracao("UTILIZA_EXPORTACAO");
    // A value other than 0 hides the tab whatever the category; with null or 0 the order's
    // category decides.
    if (!utiliza.IsNull() && utiliza.AsFloat() != 0) {
        TabExportacao->SetTabVisible(false);
        return;
    }
    auto q = NovaQuery(U_DigitacaoPedidoDetalheProdutoExportacao_sql::Q_CategoriaExportacao);
    q->ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(Pedido("SEQUENCIAL_CATEGORIA_PEDIDO"));
    q->Open();
    // An order whose category is not found is treated as no export.
    const bool exp = !q->IsEmpty() && q->FieldByName("SUB_OPERACAO")->AsString() == "EXP";
    TabExportacao->SetTabVisible(exp);
    if (!exp || q->FieldByName("VENDA_EXPORTACAO_INDIRETA")->AsFloat() != 1) return;
    gbNotaReferenciada->SetVisible(true);
    AbreExportacao();
    // The field below can be set only in an edit state, so showing an indirect export item starts
    // an edit by itself.
    if (!Editando()) MainTable->Edit();
    MainTable->FieldByName("MODO_EMBARQUE")->SetAsString("B");
}

// The answer is read from the screen: hiding the tab or the note group also switches off
// validaQuantidadeExpIndireta.
bool TF_DigitacaoPedidoDetalheProduto::ExportacaoIndireta() const {
    return TabExportacao->TabVisible() && gbNotaReferenciada->Visible();
}

void TF_DigitacaoPedidoDetalheProduto::AbreExportacao() {
    Q_ItemPedidoExportacao->Close();
    Q_ItemPedidoExportacao->ParamByName("SEQUENCIAL_ITEM_PEDIDO")
        ->SetAsInteger(MainTable->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger());
    Q_ItemPedidoExportacao->Open();
}

// Reads the weight per unit from the saved item, not from the row being edited. It is 0 when the
// item is not stored.
double TF_DigitacaoPedidoDetalheProduto::PesoMedioArmazenado() {
    auto q = NovaQuery(U_DigitacaoPedidoDetalheProdutoExportacao_sql::Q_PesoMedioItem);
    q->ParamByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsInteger(MainTable->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger());
    q->Open();
    return q->IsEmpty() ? 0 : q->FieldByName("PESO_MEDIO")->AsFloat();
}

// Only a null QUANTIDADE_ITEM falls back to QUANTIDADE; a stored 0 is taken as the quantity.
double TF_DigitacaoPedidoDetalheProduto::QuantidadeItemUnidades() {
    db::Field* item = MainTable->FieldByName("QUANTIDADE_ITEM");
    return item->IsNull() ? MainTable->FieldByName("QUANTIDADE")->AsFloat() : item->AsFloat();
}

// Refreshes the quantity shown on the export tab. Items not sold by unit show their quantity as it
// stands; for the others it is units times average weight, so 10 units of 2.5 show as 25.000.
void TF_DigitacaoPedidoDetalheProduto::PageControl1Change(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    const std::string tipo = MainTable->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString();
    if (tipo != "U" && tipo != "UN") {
        lblUnidadeExportacao->SetCaption("Quilos");
        lblQuantidadeExportacaoValor->SetCaption(core::FormatFloat(",0.000", MainTable->FieldByName("QUANTIDADE")->AsFloat()));
        return;
    }
    double w = MainTable->FieldByName("PESO_MEDIO")->AsFloat();
    if (w == 0) {
        // The stored item knows its weight per unit once it is saved.
        if (Editando()) {
            Grava();
            if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
            // The unit type is set to "U" after the save, so an item that came in as "UN" leaves
            // this branch as "U".
            MainTable->FieldByName("TIPO_UNIDADE_MEDIDA")->SetAsString("U");
        }
        // Read again after the save, because only the stored row has the weight. For an item not
        // being edited, this lookup alone supplies it.
        w = PesoMedioArmazenado();
    }
    lblUnidadeExportacao->SetCaption("Unidade");
    lblQuantidadeExportacaoValor->SetCaption(core::FormatFloat(",0.000", core::DecimalValue(QuantidadeItemUnidades() * w)));
}

// Shared path of the three note buttons. The item is saved first so that the notes hang on a
// stored item, then put back in edit for the user.
void TF_DigitacaoPedidoDetalheProduto::NotaExportacao(int acao) {
    if (Editando()) {
        Grava();
        if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    }
    if (!Q_ItemPedidoExportacao->Active()) AbreExportacao();
    try {
        if (acao == 0) exportacao_->NovoRegistro(Q_ItemPedidoExportacao);
        else if (!Q_ItemPedidoExportacao->IsEmpty()) {
            if (acao == 1) exportacao_->AlteraRegistro(Q_ItemPedidoExportacao);
            else exportacao_->ExcluiRegistro(Q_ItemPedidoExportacao, true, 0);
        }
    } catch (...) {
        // Drops what the failed action left in the list and shows the stored rows again before the
        // error goes on.
        AbreExportacao();
        throw;
    }
    AbreExportacao();
}

void TF_DigitacaoPedidoDetalheProduto::btnIncluiNotaClick(ui::Component*) { NotaExportacao(0); }
void TF_DigitacaoPedidoDetalheProduto::btnAlteraNotaClick(ui::Component*) { NotaExportacao(1); }
void TF_DigitacaoPedidoDetalheProduto::btnExcluiNotaClick(ui::Component*) { NotaExportacao(2); }

// Applies only to an indirect export on an order that is not closed; in other cases it returns
// without a check.
void TF_DigitacaoPedidoDetalheProduto::validaQuantidadeExpIndireta() {
    if (!MainTable || !MainTable->Active() || !ExportacaoIndireta() || Pedido("FECHADO") != 0) return;
    const std::string tipo = MainTable->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString();
    double quantidade = MainTable->FieldByName("QUANTIDADE")->AsFloat();
    if (tipo == "U" || tipo == "UN") {
        double w = MainTable->FieldByName("PESO_MEDIO")->AsFloat();
        // Unlike PageControl1Change, this falls back to the stored weight without saving the item,
        // so the check does not change the row.
        if (w == 0) w = PesoMedioArmazenado();
        // The comparison is made in kilos, so units are converted first: 8 units of 12.5 are
        // compared as 100. Other unit types are taken as kilos already.
        quantidade = core::DecimalValue(QuantidadeItemUnidades() * w);
    }
    if (auto texto = pedidos::RecusaQuantidadeExportada(MainTable->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger(),
                                                        quantidade)) {
        ui::MessageDlg(*texto, ui::mtError, {ui::mbOK});
        FocaEditAposMensagem();
        // Leaves by exception, so the action that asked for the check does not go on.
        core::Abort();
    }
}
