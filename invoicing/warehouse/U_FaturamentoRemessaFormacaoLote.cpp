/*
 * Ties one order of a load list to a lot note and records how much of each item was exported under
 * which RE. Leaving the order field checks the order, and leaving the note field fills Q_Itens
 * with the matching items, found by key after a search or by number after typing. The rows are
 * then edited and checked one at a time, and B_ConfirmarClick hands the whole data set to
 * GravaRemessaFormacaoLote. The paired current and old fields decide whether leaving a field
 * reloads anything, so code that sets a value must keep its pair in step.
 */
#include "invoicing/warehouse/U_FaturamentoRemessaFormacaoLote.h"

#include <memory>

#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

namespace sql = U_FaturamentoRemessaFormacaoLote_sql;

TF_FaturamentoRemessaFormacaoLote* F_FaturamentoRemessaFormacaoLote = nullptr;

TF_FaturamentoRemessaFormacaoLote::TF_FaturamentoRemessaFormacaoLote(ui::Component* AOwner, std::int64_t romaneio)
    : TF_Single_Form5(AOwner), FSequencialRomaneio(romaneio) {
    CriaComponentes(this);
}

TF_FaturamentoRemessaFormacaoLote* TF_FaturamentoRemessaFormacaoLote::Exemplo(ui::Component* AOwner) {
    return new TF_FaturamentoRemessaFormacaoLote(AOwner, 0);
}

// Starts from a blank state at every showing, then looks up the orders of the load list. With
// exactly one order it is filled in at once; with none or several the user has to choose.
void TF_FaturamentoRemessaFormacaoLote::FormShow(ui::Component*) {
    txtRomaneio->SetCaption(std::to_string(FSequencialRomaneio));
    // With both members of each pair at 0, an exit from the empty note field finds no change and
    // returns early.
    FIDNotaFiscal = FIDNotaFiscalOld = FNumeroNFe = FNumeroNFeOld = FSequencialPedido = FSequencialPedidoOLD = 0;
    edtPedido->SetAsInteger(0);
    edtNFeLote->SetAsInteger(0);
    edtNumeroRE->SetText("");
    edtNumeroRE->SetEnabled(false);
    txtPedido->SetCaption("");
    txtNFeLote->SetCaption("");
    Q_Itens->Close();
    auto pedidos = NovaQuery(sql::PedidosDoRomaneio);
    pedidos->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(FSequencialRomaneio);
    pedidos->Open();
    if (pedidos->FieldByName("N")->AsInteger() == 1) {
        edtPedido->SetAsInteger(pedidos->FieldByName("PEDIDO")->AsInteger());
        // Assigning the value does not leave the field, so the exit handler is called directly to
        // check the order and show its name.
        edtPedidoExit(edtPedido);
    }
}

// The load list's lot-formation orders.
void TF_FaturamentoRemessaFormacaoLote::btnPedidoClick(ui::Component*) {
    const Variant escolha = PesquisaComCodigos(sql::PesquisaPedido.front(),
        {{"romaneio_lote", Variant(FSequencialRomaneio)}}, 1, 2, 3);
    // A null answer means nothing was picked: the order and its items stay as they are.
    if (escolha.IsNull()) return;
    edtPedido->SetAsInteger(escolha.AsInteger());
    edtPedidoExit(edtPedido);
}

// The lot NF-es that still have some of the order's materials to export.
void TF_FaturamentoRemessaFormacaoLote::btnNFeLoteClick(ui::Component*) {
    // The note search is bound to the order through pedido_lote, so it cannot run without one.
    if (edtPedido->AsInteger() <= 0) {
        ui::MessageDlg("Atenção! É necessário informa o Pedido. Por favor verifique! ", ui::mtError, {ui::mbOK});
        if (edtPedido->CanFocus()) edtPedido->SetFocus();
        core::Abort();
    }
    const Variant escolha = PesquisaComCodigos(sql::PesquisaNFeLote.front(),
        {{"pedido_lote", Variant(edtPedido->AsInteger())}}, 1, 2, 3);
    if (escolha.IsNull()) return;
    EscolheNFeLote(escolha.AsInteger());
}

void TF_FaturamentoRemessaFormacaoLote::edtPedidoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) btnPedidoClick(Sender);
}
void TF_FaturamentoRemessaFormacaoLote::edtNFeLoteKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) btnNFeLoteClick(Sender);
}

// Another order clears the NF-e lot and its items.
void TF_FaturamentoRemessaFormacaoLote::edtPedidoExit(ui::Component*) {
    // AbreItens binds this member, not the edit, so it must be set before any items are opened.
    FSequencialPedido = edtPedido->AsInteger();
    auto limpaNFe = [this] {
        // With the old order at 0, the next valid order always counts as a change, even when it is
        // the one that was there before.
        FSequencialPedidoOLD = 0;
        edtNFeLote->SetAsInteger(0);
        edtNFeLoteExit(edtNFeLote);
    };
    if (FSequencialPedido <= 0) {
        txtPedido->SetCaption("");
        limpaNFe();
        return;
    }
    auto q = NovaQuery(sql::Pedido);
    // The order is looked up together with the load list, so an existing order that belongs to
    // another load list is reported as not found.
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(FSequencialRomaneio);
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(FSequencialPedido);
    q->Open();
    if (q->Eof()) {
        txtPedido->SetCaption("");
        ui::MessageDlg("Atenção! Pedido não localizado. Por favor verifique! ", ui::mtError, {ui::mbOK});
        limpaNFe();
        core::Abort();
    }
    txtPedido->SetCaption(q->FieldByName("NOME_FANTASIA")->AsString());
    // Leaving the field with the order unchanged, say 10 after 10, keeps the chosen note and the
    // quantities already typed.
    if (FSequencialPedido != FSequencialPedidoOLD) {
        edtNFeLote->SetAsInteger(0);
        edtNFeLoteExit(edtNFeLote);
    }
    FSequencialPedidoOLD = FSequencialPedido;
}

// Remembers the number on entry, so that edtNFeLoteExit can tell a typed change from merely
// passing through the field.
void TF_FaturamentoRemessaFormacaoLote::edtNFeLoteEnter(ui::Component*) {
    FNumeroNFeOld = edtNFeLote->AsInteger();
}

void TF_FaturamentoRemessaFormacaoLote::EscolheNFeLote(std::int64_t idNotaFiscal) {
    // Zeroing the old key makes any real key look changed. Choosing the same note twice therefore
    // reloads its items, and edtNFeLoteExit takes the search by key instead of by number.
    FIDNotaFiscalOld = 0;
    FNumeroNFe = FNumeroNFeOld = 0;
    FIDNotaFiscal = idNotaFiscal;
    edtNFeLoteExit(edtNFeLote);
}

// Loads the items for the current note unless neither its key nor its number changed. The key
// differs from its old value after EscolheNFeLote; a typed number leaves the key pair equal and
// changes only the number.
void TF_FaturamentoRemessaFormacaoLote::edtNFeLoteExit(ui::Component*) {
    FNumeroNFe = edtNFeLote->AsInteger();
    const bool chaveMudou = FIDNotaFiscal != FIDNotaFiscalOld;
    if (!chaveMudou && FNumeroNFe == FNumeroNFeOld) return;
    if (FIDNotaFiscal <= 0 && FNumeroNFe <= 0) {
        edtNFeLote->SetAsInteger(0);
        txtNFeLote->SetCaption("");
        Q_Itens->Close();
        edtNumeroRE->SetEnabled(false);
        return;
    }
    pnlAguarde->SetVisible(true);
    // The destructor hides the wait panel on every way out, including the exception that Abort
    // raises when no item is found.
    struct Esconde {
        ui::Panel* p;
        ~Esconde() { p->SetVisible(false); }
    } esconde{pnlAguarde};
    AbreItens(chaveMudou);
    if (Q_Itens->IsEmpty()) {
        ui::MessageDlg("Atenção! NFe Lote não localizada ou não possuem Qtde a Serem Exportada. Por favor verifique! ",
                       ui::mtError, {ui::mbOK});
        core::Abort();
    }
    txtNFeLote->SetCaption(Q_Itens->FieldByName("NOME_DEST")->AsString());
    // From here on the key stands in for the number too. If 123 is typed and the note found has
    // key 9001, all four members and the edit become 9001; leaving the field again compares 9001
    // with 9001 and reloads nothing.
    FIDNotaFiscal = FIDNotaFiscalOld = Q_Itens->FieldByName("ID_NOTA_FISCAL")->AsInteger();
    FNumeroNFe = FNumeroNFeOld = FIDNotaFiscal;
    edtNFeLote->SetAsInteger(FIDNotaFiscal);
}

// The order's items whose material is on the lot NF-e, with the lot's balance. By key the
// balance leaves out what other items of live orders exported; by document number it
// leaves out everything exported from the note.
void TF_FaturamentoRemessaFormacaoLote::AbreItens(bool porChave) {
    Q_Itens->Close();
    Q_Itens->SQL().Clear();
    for (const std::string& linha : porChave ? sql::ItensPorChave : sql::ItensPorNumero) Q_Itens->SQL().Add(linha);
    Q_Itens->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(FSequencialPedido);
    Q_Itens->ParamByName("NOTA")->SetAsInteger(porChave ? FIDNotaFiscal : FNumeroNFe);
    const std::string re = core::Trim(edtNumeroRE->Text());
    // A blank RE is sent as null, not as empty text.
    if (re.empty()) Q_Itens->ParamByName("NUMERO_RE")->Clear();
    else Q_Itens->ParamByName("NUMERO_RE")->SetAsString(re);
    Q_Itens->Open();
    // The formats are applied again after each opening. They affect only what is displayed; the
    // stored quantities keep their precision.
    Q_Itens->FieldByName("SALDO_REMESSA")->SetDisplayFormat(",0.000");
    Q_Itens->FieldByName("QTDE_EXPORTADA")->SetDisplayFormat(",0.000");
    // An RE can be typed only while there are rows to receive it.
    edtNumeroRE->SetEnabled(!Q_Itens->IsEmpty());
}

// An RE typed after the items are listed fills only the rows without one.
void TF_FaturamentoRemessaFormacaoLote::edtNumeroREExit(ui::Component*) {
    const std::string re = core::Trim(edtNumeroRE->Text());
    if (re.empty() || !Q_Itens->Active()) return;
    // Rows that already have an RE are skipped: typing B2 over rows with blank and A1 gives B2 and
    // A1. A later correction in the field therefore does not reach rows filled earlier; those are
    // changed in the row itself.
    for (Q_Itens->First(); !Q_Itens->Eof(); Q_Itens->Next()) {
        if (!core::Trim(Q_Itens->FieldByName("NUMERO_RE")->AsString()).empty()) continue;
        Q_Itens->Edit();
        Q_Itens->FieldByName("NUMERO_RE")->SetAsString(re);
        Q_Itens->Post();
    }
    Q_Itens->First();
}

// Checks one row before it is saved. A refusal cancels the edit, so the row returns to its former
// values, and Abort then stops the post; recusa relies on Abort not returning.
void TF_FaturamentoRemessaFormacaoLote::Q_ItensBeforePost(db::DataSet* d) {
    auto recusa = [d](const char* mensagem) {
        ui::MessageDlg(mensagem, ui::mtError, {ui::mbOK});
        d->Cancel();
        core::Abort();
    };
    // Exporting the full balance is allowed: with a balance of 10.000, 10.000 passes and 10.001 is
    // refused.
    if (d->FieldByName("QTDE_EXPORTADA")->AsFloat() > d->FieldByName("SALDO_REMESSA")->AsFloat())
        recusa("Atenção! A Qtde Exportada deve ser menor ou igual a Qtde Lote. Por favor verifique! ");
    if (core::Trim(d->FieldByName("NUMERO_RE")->AsString()).empty())
        recusa("Atenção! É obrigatório informar o Número RE. Por favor verifique! ");
}

// Checks the order, the note, the RE and the items in that sequence, stopping at the first one
// missing, and closes the window only after a successful write.
void TF_FaturamentoRemessaFormacaoLote::B_ConfirmarClick(ui::Component*) {
    auto recusa = [](const char* mensagem, ui::WinControl* campo) {
        ui::MessageDlg(mensagem, ui::mtError, {ui::mbOK});
        if (campo && campo->CanFocus()) campo->SetFocus();
        core::Abort();
    };
    if (edtPedido->AsInteger() <= 0) recusa("É obrigatório informar o Pedido.", edtPedido);
    if (edtNFeLote->AsInteger() <= 0) recusa("É obrigatório informar a NFe Lote.", edtNFeLote);
    if (core::Trim(edtNumeroRE->Text()).empty()) recusa("É obrigatório informar o Número RE.", edtNumeroRE);
    if (!Q_Itens->Active() || Q_Itens->IsEmpty()) recusa("Não existem itens para serem incluídos.", nullptr);
    // A row still being edited is posted first, so that its checks run and the write reads its
    // final values.
    if (Q_Itens->Editing()) Q_Itens->Post();

    try {
        GravaRemessaFormacaoLote(Q_Itens);
    } catch (const std::exception& e) {
        ui::MessageDlg(std::string("Falha ao inserir a Remessa Formação Lote. Erro: ") + e.what(), ui::mtError,
                       {ui::mbOK});
        // Aborting here skips Close, so after a failed write the window stays open with the items
        // for another try.
        core::Abort();
    }
    Close();
}

// Walks an open data set from first row to last and leaves its cursor at the end. An exception
// from any row passes to the caller before Commit is reached, so a partial list is not committed.
void GravaRemessaFormacaoLote(db::DataSet* itens) {
    auto exclui = NovaQuery(sql::ExcluiExportacao);
    auto insere = NovaQuery(sql::InsereExportacao);
    // The transaction is opened on the insert's database; the delete must use the same connection
    // to be part of it.
    db::Transaction transacao(*insere->Database());
    for (itens->First(); !itens->Eof(); itens->Next()) {
        auto v = [&](const char* c) { return itens->FieldByName(c)->Value(); };
        // Both statements get the same item, note and material, so the row removed is the one
        // about to be written.
        for (db::Query* q : {exclui.get(), insere.get()}) {
            q->ParamByName("SEQUENCIAL_ITEM_PEDIDO")->SetValue(v("SEQUENCIAL_ITEM_PEDIDO"));
            q->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetValue(v("SEQUENCIAL_NOTA_SAIDA"));
            q->ParamByName("CODIGO_MATERIAL")->SetValue(v("CODIGO_MATERIAL"));
        }
        insere->ParamByName("QUANTIDADE_EXPORTADA")->SetValue(v("QTDE_EXPORTADA"));
        insere->ParamByName("NUMERO_RE")->SetAsString(core::Trim(itens->FieldByName("NUMERO_RE")->AsString()));
        // The delete has to come first; run after the insert it would remove the new row.
        exclui->ExecSQL();
        insere->ExecSQL();
    }
    transacao.Commit();
}
