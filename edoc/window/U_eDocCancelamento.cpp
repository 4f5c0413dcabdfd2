/*
 * Asks for the justification of a cancellation and, for invoices with QTD_ITENS_LEITOR above zero,
 * for the reason with its physical reception or destination order; the answers go into the shared
 * record of DadosCancelamento(). FormShow() counts those invoices and lays out the panels: one
 * invoice is answered in edits, several in the grid, and grupoVisivel() tells the methods which
 * applies. Shipped items can be transferred to the destination order while the dialog is open.
 * Such a transfer is provisional: changing the destination or closing the dialog takes it back,
 * unless btnOKClick() has set vConfirma first.
 */
#include "edoc/window/U_eDocCancelamento.h"

#include <memory>

#include "edoc/manager/U_eDocRegistros.h"
#include "returns/labels/U_ExportacaoProdutosExpedidos.h"
#include "edoc/window/U_eDocCancelamento.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

// Set by the code that opens the dialog and cleared before the dialog is destroyed; the
// constructor doesn't touch it.
TF_eDocCancelamento* F_eDocCancelamento = nullptr;

namespace {

void Aviso(const std::string& texto) { ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK}); }

// An edit's number; 0 when it holds none.
std::int64_t Numero(const std::string& texto) {
    // stoll stops at the first character that isn't part of the number: "123abc" gives 123, while
    // "", "abc" and a value too large for the type throw and give 0.
    try {
        return std::stoll(core::Trim(texto));
    } catch (...) {
        return 0;
    }
}

// A key, count or flag of the row (all whole); 0 when null or missing.
std::int64_t Valor(db::DataSet& q, const char* campo) {
    db::Field* f = q.FindField(campo);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// Marks the dialog's own walk over the rows while it lasts.
struct Varredura {
    // A counter and not a flag, so walks may nest: two guards make it 2, the inner one's end
    // leaves 1, and the row checks resume at 0.
    int& n;
    explicit Varredura(int& contador) : n(contador) { ++n; }
    ~Varredura() { --n; }
};

constexpr const char* kRestaramItens =
    "Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem transferidos para o "
    "Pedido de Destino! Por favor, clique novamente em \"Transferência Expedição\"";

}  // namespace

// The components have to exist before the data source is wired to the grid. The selection dataset
// remains the caller's; it may be null, which is why the methods below test it before use.
TF_eDocCancelamento::TF_eDocCancelamento(ui::Component* AOwner, TContextoCancelamento contexto)
    : TF_Single_Form5(AOwner), contexto_(contexto) {
    CriaComponentes(this);
    vNotaFaturamento = contexto_.notaFaturamento;
    DS_Selecao->SetDataSet(contexto_.selecao);
    grdDocumentos->SetDataSource(DS_Selecao);
}

// Taken from the current row, so it follows the cursor. Without a dataset or rows it gives 0, and
// the queries are then bound to company 0.
std::int64_t TF_eDocCancelamento::empresa() const {
    db::DataSet* s = contexto_.selecao;
    return s && s->Active() && !s->IsEmpty() ? Valor(*s, "CODIGO_EMPRESA") : 0;
}

bool TF_eDocCancelamento::validaJustificativa(const std::string& texto) {
    // Characters, not bytes: "Desistência" counts 11.
    std::size_t n = 0;
    // Counts the bytes that don't continue a UTF-8 character; continuation bytes have the form
    // 10xxxxxx. "ê" is C3 AA: C3 masked gives C0 and counts, AA masked gives 80 and doesn't.
    for (unsigned char c : texto) n += (c & 0xC0) != 0x80;
    // 15 characters pass and 14 don't. The text isn't trimmed, so spaces count too.
    return n >= 15;
}

// ---------------------------------------------------------------- showing

void TF_eDocCancelamento::verificarItensLeitor() {
    // One row above zero settles the flag, so the walk stops there and leaves the cursor on that
    // row. contarNotasComLeitor(), which runs next, goes back to the first.
    vExistePedidoItensLeitor = false;
    db::DataSet* s = contexto_.selecao;
    if (!s || !s->Active()) return;
    for (s->First(); !s->Eof(); s->Next())
        if (Valor(*s, "QTD_ITENS_LEITOR") > 0) {
            vExistePedidoItensLeitor = true;
            break;
        }
}

void TF_eDocCancelamento::contarNotasComLeitor() {
    // Besides counting, it zeroes the reception and destination of each row, so answers from an
    // earlier opening don't come back. Quantities of 3, 0 and 5 give a count of 2.
    vQtdNfeSelecComLeitor = 0;
    db::DataSet* s = contexto_.selecao;
    if (!s || !s->Active()) return;
    for (s->First(); !s->Eof(); s->Next()) {
        s->Edit();
        s->FieldByName("ID_RECEPCAO_PRODUTO")->SetAsInteger(0);
        s->FieldByName("SEQUENCIAL_PEDIDO_DESTINO")->SetAsInteger(0);
        s->Post();
        if (Valor(*s, "QTD_ITENS_LEITOR") > 0) ++vQtdNfeSelecComLeitor;
    }
    // configurarPaineis() takes the company from the current row, so the cursor has to stand on a
    // row again.
    s->First();
}

void TF_eDocCancelamento::configurarPaineis() {
    db::DataSet* s = contexto_.selecao;
    // Without an open selection just the justification is asked for, and no parameter is read.
    if (!s || !s->Active()) {
        for (ui::Control* c : std::initializer_list<ui::Control*>{pnlMotivo, pnlRecepcaoFisica, pnlPedidoDestino,
                                                                  pnlTransferencia, gbDocumentosLeitor})
            c->SetVisible(false);
        return;
    }
    auto p = NovaQuery(U_eDocCancelamento_sql::ParametrosCancelamento);
    p->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa());
    p->Open();
    // A company without a parameter row counts as having both settings off.
    vExigeRecepcaoFisicaDesistencia = !p->IsEmpty() && p->FieldByName("EXIGE_RECEPCAO_CANCELAMENTO")->AsInteger() == 1;
    vRecepcaoAutomatica = !p->IsEmpty() && p->FieldByName("REALIZA_RECEPCAO_AUTO")->AsInteger() == 1;
    // Separates the edits from the grid. With one invoice that has read items the edit panels may
    // show; with two they stay hidden and the grid takes over.
    const bool umaNota = vExistePedidoItensLeitor && vQtdNfeSelecComLeitor == 1;
    pnlRecepcaoFisica->SetVisible(vExigeRecepcaoFisicaDesistencia && umaNota);
    pnlRecepcaoFisica->SetEnabled(pnlRecepcaoFisica->Visible());
    edtRecepcaoFisica->SetEnabled(pnlRecepcaoFisica->Visible());
    btnPesquisaRecepcao->SetEnabled(pnlRecepcaoFisica->Visible());
    pnlPedidoDestino->SetVisible(umaNota);
    pnlMotivo->SetVisible(vExistePedidoItensLeitor);
    gbDocumentosLeitor->SetVisible(vExigeRecepcaoFisicaDesistencia && vQtdNfeSelecComLeitor > 1);
    // entrega() tests this flag to decide whether answers are handed over per invoice, so it has
    // to follow the grid's visibility. ajustarMotivo() sets it again when the reason changes.
    vVariosDocumentosComLeitor = gbDocumentosLeitor->Visible();
    if (!vNotaFaturamento)
        for (ui::Control* c :
             std::initializer_list<ui::Control*>{pnlMotivo, pnlRecepcaoFisica, pnlPedidoDestino, gbDocumentosLeitor})
            c->SetVisible(false);
}

void TF_eDocCancelamento::limpaDestino() {
    edtPedidoDestino->SetText("");
    ckbRealizaTransferencia->SetChecked(false);
}

// Disables every answer control and then enables those of the chosen reason, so nothing of the
// other reason stays open. When the document isn't an invoice, or no row has read items, they all
// stay disabled.
void TF_eDocCancelamento::ajustarMotivo() {
    edtRecepcaoFisica->SetEnabled(false);
    edtPedidoDestino->SetEnabled(false);
    btnPesquisaRecepcao->SetEnabled(false);
    btnPesquisaPedido->SetEnabled(false);
    if (!vNotaFaturamento || !vExistePedidoItensLeitor) return;
    const bool desistencia = rdbDesistenciaVenda->Checked();
    if (vQtdNfeSelecComLeitor == 1) {
        if (desistencia) {
            // The other reason's answer is dropped on switching, and with it the mark of a
            // finished transfer.
            if (!edtPedidoDestino->Text().empty()) limpaDestino();
            pnlRecepcaoFisica->SetVisible(true);
            edtRecepcaoFisica->SetEnabled(vExigeRecepcaoFisicaDesistencia);
            btnPesquisaRecepcao->SetEnabled(vExigeRecepcaoFisicaDesistencia);
        } else {
            if (!edtRecepcaoFisica->Text().empty()) edtRecepcaoFisica->SetText("");
            edtPedidoDestino->SetEnabled(true);
            btnPesquisaPedido->SetEnabled(true);
        }
        return;
    }
    const bool varias = vQtdNfeSelecComLeitor > 1;
    // With several invoices a new invoicing always needs the grid, since each one takes a
    // destination. A withdrawal needs it just when receptions are demanded or automatic: two
    // invoices with both settings off show the grid for "new invoicing" and hide it for
    // "withdrawal".
    bool grupo = desistencia ? (vExigeRecepcaoFisicaDesistencia || vRecepcaoAutomatica) && varias : varias;
    colRecepcao->SetVisible(desistencia);
    // Automatic receptions are shown but can't be typed over.
    colRecepcao->SetReadOnly(vRecepcaoAutomatica);
    colPedidoDestino->SetVisible(!desistencia);
    if (!vRecepcaoAutomatica && !vExigeRecepcaoFisicaDesistencia) grupo = grupo && !desistencia;
    gbDocumentosLeitor->SetVisible(grupo);
    vVariosDocumentosComLeitor = grupo;
}

void TF_eDocCancelamento::ajustarTransferencia() {
    // Relies on the group's visibility as ajustarMotivo() left it, so it has to run after that
    // method. The transfer appears in one of two forms, and just for new invoicing: a panel with a
    // check box for a single invoice, or a column and a row button for the grid.
    const bool novo = rdbNovoFaturamento->Checked();
    btnTranferenciaExpedicao->SetVisible(!grupoVisivel() && novo);
    pnlTransferencia->SetVisible(!grupoVisivel() && novo);
    colTransferencia->SetVisible(grupoVisivel() && novo);
    pnlTransferenciaLinha->SetVisible(grupoVisivel() && novo);
    // The panels that show stack under the justification; the window ends under the last.
    int topo = gbJustificativa->Top() + gbJustificativa->Height() + 4;
    // The list's order is the stacking order, and a hidden panel takes no space. With the
    // justification ending at 120, the first visible panel goes to 124; at a height of 50 it puts
    // the next one at 178.
    for (ui::Control* c : std::initializer_list<ui::Control*>{pnlMotivo, pnlRecepcaoFisica, pnlPedidoDestino,
                                                              pnlTransferencia, gbDocumentosLeitor}) {
        if (!c->Visible()) continue;
        c->SetTop(topo);
        topo += c->Height() + 4;
    }
    // Leaves 40 below the next free position: with that one panel the height is 178 + 40 = 218.
    SetHeight(topo + 40);
}

void TF_eDocCancelamento::FormShow(ui::Component*) {
    oldPedido = newPedido = 0;
    edtRecepcaoFisica->SetText("");
    edtPedidoDestino->SetText("");
    ckbRealizaTransferencia->SetChecked(false);
    // These four calls depend on each other: the flag and the count feed the panels, and the
    // panels have to be set before the reason refines them.
    verificarItensLeitor();
    contarNotasComLeitor();
    configurarPaineis();
    ajustarMotivo();
    if (db::DataSet* s = contexto_.selecao; s && s->Active()) {
        // Set after the counting, so the walks above see the rows of the whole selection. From
        // here on the grid and the later walks see just the rows with read items.
        s->SetFilter("QTD_ITENS_LEITOR >= 1");
        s->SetFiltered(true);
        // A row without its reception or destination yet shows an empty cell, not "0".
        for (const char* campo : {"ID_RECEPCAO_PRODUTO", "SEQUENCIAL_PEDIDO_DESTINO"})
            if (db::Field* f = s->FindField(campo)) f->SetDisplayFormat("0;-0;''");
    }
    // Needs the final visibility of the panels, as it computes their positions and the window's
    // height.
    ajustarTransferencia();
    // Switched on last: the walks and edits above move the focused row and would otherwise set off
    // reception checks while the dialog is still being prepared.
    acompanhaLinhas_ = true;
}

// ---------------------------------------------------------------- reason

void TF_eDocCancelamento::rdbDesistenciaVendaClick(ui::Component*) {
    // Items already transferred must go back before the reason may change. If that fails, the
    // choice returns to new invoicing and the panels are left as they were.
    if (!desfazerTransferencia()) {
        rdbNovoFaturamento->SetChecked(true);
        return;
    }
    ajustarMotivo();
    ajustarTransferencia();
}

void TF_eDocCancelamento::rdbNovoFaturamentoClick(ui::Component*) {
    // Visibility by reason has to be settled before the transfer controls and the layout are
    // worked out from it.
    ajustarMotivo();
    ajustarTransferencia();
}

// ---------------------------------------------------------------- reception and destination

bool TF_eDocCancelamento::ValidarRecepcaoFisica() {
    db::DataSet* s = contexto_.selecao;
    if (!s || !s->Active() || s->IsEmpty()) return true;
    const bool unica = !grupoVisivel();
    // In the single form a filled edit wins and a blank one falls back to the row's value; with
    // the grid the row alone counts. Text without a number reads as 0.
    const std::int64_t recepcao = unica && !core::Trim(edtRecepcaoFisica->Text()).empty()
                                ? Numero(edtRecepcaoFisica->Text())
                                : Valor(*s, "ID_RECEPCAO_PRODUTO");
    // 0 means that none was given, which passes here. Whether one is required is decided in
    // btnOKClick().
    if (recepcao == 0) return true;
    auto q = NovaQuery(U_eDocCancelamento_sql::RecepcaoEncerrada);
    q->ParamByName("ID_RECEPCAO_PRODUTO")->SetAsInteger(recepcao);
    q->ParamByName("SEQUENCIAL_NOTA")->SetAsInteger(Valor(*s, "SEQUENCIAL_NOTA"));
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa());
    q->Open();
    if (q->FieldByName("QTD")->AsInteger() > 0) return true;
    // With several invoices the message names the document, since the edit can't show which one is
    // meant.
    Aviso(unica ? std::string("Não é possível cancelar a Nota porque a Recepção Física informada não foi Encerrado! Por "
                              "favor, verifique!")
                : "Documento Nº " + s->FieldByName("NUMERO_DOCUMENTO")->AsString() +
                      ", não será possível cancelar a Nota porque a Recepção Física informada não foi Encerrado! Por "
                      "favor, verifique!");
    return false;
}

bool TF_eDocCancelamento::ValidaPedido(std::int64_t antigo, std::int64_t novo, std::int64_t origem) {
    // Tested before the unchanged case, so the origin is refused even when it was the earlier
    // destination. With origin 5, going from 10 to 10 passes without a query, while going from 10
    // to 5 is refused.
    if (novo == origem) {
        Aviso("O Pedido de Destino informado não pode ser o mesmo que o Pedido Origem! ");
        return false;
    }
    if (novo == antigo) return true;
    auto q = NovaQuery(U_eDocCancelamento_sql::PedidoDestino);
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(novo);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa());
    q->Open();
    if (Valor(*q, "EXPEDIDO_PEDIDO_ATUAL") > 0) {
        Aviso("Não é possível cancelar a Nota porque o Pedido informado já esta expedido! Por favor, verifique!");
        return false;
    }
    return true;
}

bool TF_eDocCancelamento::ValidaPedidoDestino() {
    db::DataSet* s = contexto_.selecao;
    if (!s || !s->Active() || s->IsEmpty()) return true;
    const bool unica = !grupoVisivel();
    // Same precedence as for the reception: the filled edit first, otherwise the current row.
    const std::int64_t destino = unica && !core::Trim(edtPedidoDestino->Text()).empty() ? Numero(edtPedidoDestino->Text())
                                                                                   : Valor(*s, "SEQUENCIAL_PEDIDO_DESTINO");
    // True once the transfer to this destination is finished, by the check box in the single form
    // or by the row's flag in the grid. Such a destination isn't checked again.
    const bool feita = rdbNovoFaturamento->Checked() &&
                       ((pnlTransferencia->Visible() && ckbRealizaTransferencia->Checked()) ||
                        (grupoVisivel() && Valor(*s, "FINALIZADA_TRANFERENCIA_PEDIDO") > 0));
    if (destino == 0 || feita) return true;
    // Clears the destination where it came from: the edit with its transfer mark, or the row's
    // field.
    auto limpa = [&] {
        if (unica && !edtPedidoDestino->Text().empty()) {
            limpaDestino();
        } else {
            s->Edit();
            s->FieldByName("SEQUENCIAL_PEDIDO_DESTINO")->SetAsInteger(0);
            s->Post();
        }
    };
    auto q = NovaQuery(U_eDocCancelamento_sql::PedidoDestino);
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(destino);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa());
    q->Open();
    if (Valor(*q, "TOTAL") == 0) {
        Aviso("Não é possível cancelar a Nota porque o Pedido informado não é valido, não possui Romaneio ou não está "
              "na situação de Aprovado! Por favor, verifique!");
        return false;
    }
    // Two separate refusals need EXPEDIDO at 1: here for a shipped load list, below for a shipment
    // of the order itself. Both also empty the answer, so the refused order can't be confirmed by
    // pressing OK afterwards.
    if (Valor(*q, "EXPEDIDO") == 1 && Valor(*q, "EXPEDIDO_PEDIDO") > 0) {
        Aviso("Não é possível cancelar a Nota porque o Pedido informado possui Romaneio Expedido! Por favor, verifique!");
        limpa();
        return false;
    }
    if (Valor(*q, "EXPEDIDO") == 1 && Valor(*q, "EXPEDIDO_PEDIDO_ATUAL") > 0) {
        Aviso("Não é possível cancelar a Nota porque o Pedido informado possui expedição! Por favor, verifique!");
        limpa();
        return false;
    }
    // A single row is enough to refuse the order. The composition query below needs more than a
    // row: one of its two flags must be 1.
    auto similares = NovaQuery(U_eDocCancelamento_sql::PedidoComSimilares);
    similares->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(destino);
    similares->Open();
    if (!similares->IsEmpty()) {
        Aviso("O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado a fazer a "
              "transferência de produtos Expedidos manualmente! ");
        return false;
    }
    auto composicao = NovaQuery(U_eDocCancelamento_sql::PedidoComposicao);
    composicao->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(destino);
    composicao->Open();
    if (!composicao->IsEmpty() && (composicao->FieldByName("ROMANEIO_COMPOSICAO")->AsInteger() == 1 ||
                                   composicao->FieldByName("COMPOSICAO_VIRTUAL")->AsInteger() == 1)) {
        Aviso("O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado a fazer a "
              "transferência de produtos Expedidos manualmente!");
        return false;
    }
    return true;
}

void TF_eDocCancelamento::edtRecepcaoFisicaExit(ui::Component*) {
    // The message has already been shown; Abort() ends the event without a second one.
    if (!ValidarRecepcaoFisica()) core::Abort();
}

void TF_eDocCancelamento::edtRecepcaoFisicaKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    // Tests the button, so the key can't open a search that the current reason has switched off.
    if (Key == ui::VK_F3 && btnPesquisaRecepcao->Enabled()) btnPesquisaRecepcaoClick(btnPesquisaRecepcao);
}

void TF_eDocCancelamento::edtPedidoDestinoExit(ui::Component*) {
    // oldPedido is the last destination accepted, newPedido the one being tried. A destination
    // that fails this first check leaves both as they were.
    if (!ValidaPedidoDestino()) return;
    newPedido = Numero(edtPedidoDestino->Text());
    db::DataSet* s = contexto_.selecao;
    const std::int64_t origem = s && s->Active() && !s->IsEmpty() ? Valor(*s, "SEQUENCIAL_PEDIDO") : 0;
    if (newPedido > 0 && !ValidaPedido(oldPedido, newPedido, origem)) newPedido = oldPedido;
    // The items moved to the old order go back before another order is accepted, and
    // desfazerTransferencia() reads oldPedido to know where they are, so it must not be updated
    // earlier. With 100 accepted and 200 typed, a failed undo puts 100 back in the edit and in
    // newPedido.
    if (oldPedido > 0 && oldPedido != newPedido && !desfazerTransferencia()) {
        edtPedidoDestino->SetText(std::to_string(oldPedido));
        newPedido = oldPedido;
    }
    // Shows the accepted number after a fallback: a refused 200 turns back into 100, or into an
    // empty edit when nothing had been accepted before.
    if (newPedido != Numero(edtPedidoDestino->Text()))
        edtPedidoDestino->SetText(newPedido > 0 ? std::to_string(newPedido) : "");
    oldPedido = newPedido;
}

// The search dialog over one of this dialog's searches, its numbers (the row's note, the
// company) bound by name.
Variant TF_eDocCancelamento::pesquisa(const std::vector<std::string>& linhas, bool comNota, int campoPadrao) {
    std::unique_ptr<TF_PesquisaGlobal5> p(new TF_PesquisaGlobal5(ui::Application));
    std::string texto;
    for (const std::string& linha : linhas) texto += linha + "\n";
    db::Query* q = p->Query;
    // The text has to be set before the parameters are bound, since they are looked up by name in
    // it.
    q->SQL().SetText(texto);
    // Just the reception search asks for the invoice's number; the destination search is called
    // without it.
    if (comNota) {
        db::DataSet* s = contexto_.selecao;
        q->ParamByName("SEQUENCIAL_NOTA")
            ->SetAsInteger(s && s->Active() && !s->IsEmpty() ? Valor(*s, "SEQUENCIAL_NOTA") : 0);
    }
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa());
    return p->Open(texto, 1, campoPadrao, 3, pgStyle::pgWordSearch);
}

Variant TF_eDocCancelamento::pesquisaRecepcaoFisica() {
    return pesquisa(U_eDocCancelamento_sql::PesquisaRecepcaoFisica, true, 1);
}

Variant TF_eDocCancelamento::pesquisaPedidoDestino(int campoPadrao) {
    return pesquisa(U_eDocCancelamento_sql::PesquisaPedidoDestino, false, campoPadrao);
}

void TF_eDocCancelamento::btnPesquisaRecepcaoClick(ui::Component*) {
    Variant v = pesquisaRecepcaoFisica();
    if (v.IsNull()) return;
    edtRecepcaoFisica->SetFocus();
    edtRecepcaoFisica->SetText(v.AsString());
    // The exit handler is called directly, so a picked reception is checked at once, like a typed
    // one.
    edtRecepcaoFisicaExit(edtRecepcaoFisica);
}

void TF_eDocCancelamento::btnPesquisaPedidoClick(ui::Component*) {
    Variant v = pesquisaPedidoDestino(2);
    if (v.IsNull()) return;
    edtPedidoDestino->SetFocus();
    edtPedidoDestino->SetText(v.AsString());
    // Same path as a typed order, which includes undoing a transfer to the earlier destination.
    edtPedidoDestinoExit(edtPedidoDestino);
}

void TF_eDocCancelamento::colRecepcaoButtonClick(ui::GridColumn*) {
    db::DataSet* s = contexto_.selecao;
    // An automatic reception is the company's: nobody picks one.
    if (!s || !s->Active() || s->IsEmpty() || vRecepcaoAutomatica) return;
    Variant v = pesquisaRecepcaoFisica();
    if (v.IsNull()) return;
    s->Edit();
    s->FieldByName("ID_RECEPCAO_PRODUTO")->SetAsInteger(Numero(v.AsString()));
    verificaLinha();
}

void TF_eDocCancelamento::colPedidoDestinoButtonClick(ui::GridColumn*) {
    db::DataSet* s = contexto_.selecao;
    if (!s || !s->Active() || s->IsEmpty()) return;
    Variant v = pesquisaPedidoDestino(1);
    if (v.IsNull()) return;
    s->Edit();
    s->FieldByName("SEQUENCIAL_PEDIDO_DESTINO")->SetAsInteger(Numero(v.AsString()));
}

void TF_eDocCancelamento::verificaLinha() {
    // The user's moves and values only: the dialog's own walks over the rows check nothing.
    if (!acompanhaLinhas_ || varrendo_ > 0) return;
    // The check is here for its message alone. Its result is ignored, so the user may leave the
    // row and correct it later.
    if (grupoVisivel() && rdbDesistenciaVenda->Checked()) ValidarRecepcaoFisica();
}

void TF_eDocCancelamento::grdDocumentosEditValueChanged(ui::Component*, ui::GridColumn*) { verificaLinha(); }

void TF_eDocCancelamento::grdDocumentosFocusedRecordChanged(ui::Component*) { verificaLinha(); }

void TF_eDocCancelamento::grdDocumentosEditKeyDown(ui::Component*, ui::GridColumn* Column, ui::Word& Key,
                                                   ui::ShiftState) {
    if (Key != ui::VK_RETURN || !Column) return;
    const bool desistencia = rdbDesistenciaVenda->Checked();
    const std::string campo = desistencia ? "ID_RECEPCAO_PRODUTO" : "SEQUENCIAL_PEDIDO_DESTINO";
    // Enter keeps its usual effect in the other columns; the one handled here depends on the
    // reason.
    if (core::UpperCase(Column->FieldName()) != campo) return;
    db::DataSet* s = contexto_.selecao;
    if (!s || !s->Active() || s->IsEmpty()) return;
    if (!desistencia) {
        const std::int64_t nota = Valor(*s, "ID_NOTA_FISCAL");
        // Keyed by invoice, so each row remembers its own last destination. An invoice not met
        // before gives 0, which means there is nothing to take back.
        const std::int64_t anterior = destinoAnterior_[nota];
        const std::int64_t atual = Valor(*s, "SEQUENCIAL_PEDIDO_DESTINO");
        // The labels moved to the earlier destination go back before another one is taken.
        if (anterior > 0 && anterior != atual && !desfazerTransferenciaPedido(anterior, Valor(*s, "SEQUENCIAL_PEDIDO"))) {
            // The undo was refused, so the items are still with the earlier order and the row has
            // to name it again. The row may already be in edit from the typing, hence the test.
            if (s->State() != db::DataSetState::Edit) s->Edit();
            s->FieldByName("SEQUENCIAL_PEDIDO_DESTINO")->SetAsInteger(anterior);
        }
    }
    ValidaPedidoDestino();
    // The check above may already have posted the row when it cleared the destination, so the
    // state is tested again.
    if (s->State() == db::DataSetState::Edit) s->Post();
    // Recorded after the check, so a cleared destination is remembered as 0 and not as the refused
    // number.
    destinoAnterior_[Valor(*s, "ID_NOTA_FISCAL")] = Valor(*s, "SEQUENCIAL_PEDIDO_DESTINO");
    s->Next();
    // Marks the key as handled, so the grid doesn't act on the same Enter after the move to the
    // next row.
    Key = 0;
}

// ---------------------------------------------------------------- transfer

void TF_eDocCancelamento::btnTranferenciaExpedicaoClick(ui::Component*) {
    // Refreshes vPedidoDestino from the edit. It becomes 0 unless new invoicing is chosen, and the
    // test below then ends the click.
    lerDadosCancelamento();
    db::DataSet* s = contexto_.selecao;
    if (vPedidoDestino < 1 || !s || !s->Active()) return;
    std::unique_ptr<TF_ExportacaoProdutosExpedidos> t(new TF_ExportacaoProdutosExpedidos(this));
    t->SetarPedidoOrigemDestino(Valor(*s, "SEQUENCIAL_PEDIDO"), vPedidoDestino);
    ckbRealizaTransferencia->SetChecked(t->vFinalizadaTransferencia);
    // Remembered even when the transfer was left unfinished, so that the part already moved can be
    // taken back later.
    oldPedido = vPedidoDestino;
    if (ckbRealizaTransferencia->Checked())
        ui::MessageDlg("Transferência Concluída", ui::mtInformation, {ui::mbOK});
    else
        Aviso(kRestaramItens);
}

void TF_eDocCancelamento::btnTransferenciaLinhaClick(ui::Component*) {
    db::DataSet* s = contexto_.selecao;
    if (!s || !s->Active() || s->IsEmpty()) return;
    // Without a destination no transfer window opens, and the row's flag is still written below,
    // as 0.
    const std::int64_t destino = rdbNovoFaturamento->Checked() ? Valor(*s, "SEQUENCIAL_PEDIDO_DESTINO") : 0;
    bool finalizada = false;
    if (destino > 0) {
        std::unique_ptr<TF_ExportacaoProdutosExpedidos> t(new TF_ExportacaoProdutosExpedidos(this));
        t->SetarPedidoOrigemDestino(Valor(*s, "SEQUENCIAL_PEDIDO"), destino);
        finalizada = t->vFinalizadaTransferencia;
    }
    if (finalizada) ui::MessageDlg("Transferência Concluída", ui::mtInformation, {ui::mbOK});
    s->Edit();
    s->FieldByName("FINALIZADA_TRANFERENCIA_PEDIDO")->SetAsInteger(finalizada ? 1 : 0);
    s->Post();
}

bool TF_eDocCancelamento::desfazerTransferenciaPedido(std::int64_t destino, std::int64_t origem) {
    db::DataSet* s = contexto_.selecao;
    // True means that nothing stands in the way: either there was nothing to undo or the undo
    // worked. After confirmation the transfer is kept, so nothing is undone. The parameters are
    // destination then origin, the reverse of the order the transfer window takes.
    if (!vNotaFaturamento || !s || !s->Active() || vConfirma || destino < 1 || origem < 1) return true;
    std::unique_ptr<TF_ExportacaoProdutosExpedidos> t(new TF_ExportacaoProdutosExpedidos(this));
    return t->DesfazerTransferenciaPedidoOrigemDestino(origem, destino);
}

bool TF_eDocCancelamento::desfazerTransferencia() {
    db::DataSet* s = contexto_.selecao;
    if (!vNotaFaturamento || !s || !s->Active() || vConfirma) return true;
    if (!grupoVisivel()) {
        // Only what the transfer window moved needs moving back: the destination it got.
        const std::int64_t destino = oldPedido;
        // 0 means that no destination has been accepted or transferred to, so there is nothing to
        // move back.
        if (destino <= 0 || s->IsEmpty()) return true;
        const bool ok = desfazerTransferenciaPedido(destino, Valor(*s, "SEQUENCIAL_PEDIDO"));
        if (ok) ckbRealizaTransferencia->SetChecked(false);
        return ok;
    }
    // Stops at the first invoice whose undo fails. Those before it are already undone and have
    // their flag at 0, so a later OK would ask for their transfer again.
    bool ok = true;
    // The walk moves the focused row and posts values, which would set off the grid's reception
    // check.
    Varredura v(varrendo_);
    for (s->First(); !s->Eof() && ok; s->Next()) {
        const std::int64_t destino = rdbNovoFaturamento->Checked() ? Valor(*s, "SEQUENCIAL_PEDIDO_DESTINO") : 0;
        if (destino <= 0) continue;
        ok = desfazerTransferenciaPedido(destino, Valor(*s, "SEQUENCIAL_PEDIDO"));
        if (ok) {
            s->Edit();
            s->FieldByName("FINALIZADA_TRANFERENCIA_PEDIDO")->SetAsInteger(0);
            s->Post();
        }
    }
    return ok;
}

bool TF_eDocCancelamento::transferenciaConcluida() {
    // Starts as true, so when neither form of the transfer applies, as in a withdrawal, the
    // cancellation may go on. In the grid one row without the flag is enough to stop it.
    bool r = true;
    try {
        db::DataSet* s = contexto_.selecao;
        if (pnlTransferencia->Visible() && vNotaFaturamento) {
            r = ckbRealizaTransferencia->Checked();
        } else if (grupoVisivel() && rdbNovoFaturamento->Checked() && s && s->Active()) {
            Varredura v(varrendo_);
            for (s->First(); !s->Eof(); s->Next())
                if (Valor(*s, "FINALIZADA_TRANFERENCIA_PEDIDO") != 1) r = false;
        }
    } catch (const std::exception&) {
        // Rows that can't be read count as unfinished, so an error stops the cancellation.
        r = false;
    }
    if (!r)
        Aviso("ATENÇÃO!\rNão é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem "
              "transferidos para o Pedido de Destino! Por favor, clique novamente em \"Transferência Expedição.");
    return r;
}

// ---------------------------------------------------------------- OK and leaving

void TF_eDocCancelamento::lerDadosCancelamento() {
    // "D" needs its button checked; anything else gives "N". The answer belonging to the other
    // reason is set to 0, whatever its edit still holds.
    vMotivoCancelamento = rdbDesistenciaVenda->Checked() ? "D" : "N";
    vRecepcaoFisica = rdbDesistenciaVenda->Checked() ? Numero(edtRecepcaoFisica->Text()) : 0;
    vPedidoDestino = rdbNovoFaturamento->Checked() ? Numero(edtPedidoDestino->Text()) : 0;
}

void TF_eDocCancelamento::entrega(bool confirmado) {
    // What the window does with the rows from here on is none of the grid's checks.
    acompanhaLinhas_ = false;
    // Each field is written whether confirmed or not, so nothing of an earlier dialog survives in
    // the shared record. Leaving unconfirmed stores an empty justification and no reprint.
    TDadosCancelamento& d = DadosCancelamento();
    d.justificativa = confirmado ? MemoJustificativaCancelamento->Text() : "";
    d.motivo = vMotivoCancelamento;
    d.confirmado = confirmado;
    d.pedidoDestino = vPedidoDestino;
    d.idRecepcaoProduto = vRecepcaoFisica;
    d.reimprimir = confirmado ? imprime : 0;
    // The several-documents grid gives each note its own reception and destination.
    d.recepcaoPorNota.clear();
    d.destinoPorNota.clear();
    // On confirmation the filter is already off, so invoices without read items are stored too,
    // with the zeros that contarNotasComLeitor() gave them.
    if (db::DataSet* s = contexto_.selecao; confirmado && vVariosDocumentosComLeitor && s && s->Active())
        for (s->First(); !s->Eof(); s->Next()) {
            const std::int64_t id = Valor(*s, "ID_NOTA_FISCAL");
            d.recepcaoPorNota[id] = Valor(*s, "ID_RECEPCAO_PRODUTO");
            d.destinoPorNota[id] = Valor(*s, "SEQUENCIAL_PEDIDO_DESTINO");
        }
}

void TF_eDocCancelamento::btnOKClick(ui::Component*) {
    // Applies to every kind of document, while the reason, reception and transfer checks below
    // concern invoices alone.
    if (!validaJustificativa(MemoJustificativaCancelamento->Text()))
        core::ShowAndAbort("A justificativa deve conter mais de 15 caracteres!", core::MsgKind::Error);
    if (vNotaFaturamento) {
        const bool desistencia = rdbDesistenciaVenda->Checked();
        if (!desistencia && !rdbNovoFaturamento->Checked())
            core::ShowAndAbort("ATENÇÃO! Informe o Motivo do Cancelamento. Por favor verifique!");
        db::DataSet* s = contexto_.selecao;
        if (grupoVisivel() && s && s->Active()) {
            // Keeps the reception message from appearing for each row passed while the rows are
            // checked here.
            Varredura v(varrendo_);
            for (s->First(); !s->Eof(); s->Next()) {
                const std::string numero = s->FieldByName("NUMERO_DOCUMENTO")->AsString();
                if (desistencia && vExigeRecepcaoFisicaDesistencia && Valor(*s, "ID_RECEPCAO_PRODUTO") <= 0) {
                    Aviso("ATENÇÃO!\rPara o motivo \"Desistência da Venda\" é obrigatório informar uma Recepção Física "
                          "encerrada para Documento Nº " + numero +
                          ",\r e a mesma se encontra sem preenchimento! Por favor, verifique!");
                    // Returns in the middle of the walk, so the cursor stays on the incomplete row
                    // and the user finds it selected.
                    return;
                }
                if (!desistencia && Valor(*s, "SEQUENCIAL_PEDIDO_DESTINO") <= 0) {
                    Aviso("ATENÇÃO!\rPara o motivo \"Novo Faturamento\" é obrigatório informar um Pedido de Destino "
                          "para Documento Nº " + numero +
                          ",\r e o mesmo se encontra sem preenchimento! Por favor, verifique!");
                    return;
                }
            }
        } else if (desistencia && vExistePedidoItensLeitor && vExigeRecepcaoFisicaDesistencia &&
                   core::Trim(edtRecepcaoFisica->Text()).empty()) {
            Aviso("ATENÇÃO! Para o motivo \"Desistência da Venda\" é obrigatório informar uma Recepção Física "
                  "encerrada e a mesma se encontra sem preenchimento! Por favor, verifique!");
            // The edit may be disabled or hidden, and focus is moved there just when it can take
            // it.
            if (edtRecepcaoFisica->CanFocus()) edtRecepcaoFisica->SetFocus();
            return;
        } else if (!desistencia && core::Trim(edtPedidoDestino->Text()).empty()) {
            Aviso("ATENÇÃO! Para o motivo \"Novo Faturamento\" é obrigatório informar uma Pedido de Destino e o mesmo "
                  "se encontra sem preenchimento! Por favor, verifique!");
            if (edtPedidoDestino->CanFocus()) edtPedidoDestino->SetFocus();
            return;
        }
        // Comes once the answers are complete, since a transfer can't be judged without its
        // destination. It shows its own message on failure.
        if (!transferenciaConcluida()) return;
    }
    // Lifted before entrega() so that the per-invoice answers cover the whole selection, and so
    // that the caller gets its dataset back unfiltered.
    if (db::DataSet* s = contexto_.selecao; s && s->Active()) s->SetFiltered(false);
    // Has to precede entrega(), which copies this value into the shared record.
    if (contexto_.utilizaNFe) imprime = 0;
    lerDadosCancelamento();
    entrega(true);
    // Must be set before Close(): closing calls FormCloseQuery(), which would otherwise take back
    // the transfers just confirmed.
    vConfirma = true;
    Close();
}

void TF_eDocCancelamento::btnSairClick(ui::Component*) {
    lerDadosCancelamento();
    // Handed over as not confirmed, with vConfirma still unset, so the closing that follows takes
    // back any transfer made in the dialog.
    entrega(false);
    if (db::DataSet* s = contexto_.selecao; s && s->Active()) s->SetFiltered(false);
    Close();
}

// Covers closing by the window frame as well as by the buttons. A failed undo keeps the dialog
// open, so items aren't left with an order the user gave up; after OK it allows closing at once.
void TF_eDocCancelamento::FormCloseQuery(ui::Component*, bool& CanClose) { CanClose = desfazerTransferencia(); }
