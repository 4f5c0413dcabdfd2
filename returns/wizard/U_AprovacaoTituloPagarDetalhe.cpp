/*
 * Fills a window with one returned title and its order, and opens the full title or the full order
 * from it with their controls disabled. FormShow drives the filling: it reads the title's detail
 * row first, takes the order from that row or from the context depending on titulo_historico, and
 * opens the other queries with those keys. Pedido() supplies the order key both there and when
 * b_imprimeClick shows the order. titulo_historico therefore has to be set before the form is
 * shown.
 */
#include "returns/wizard/U_AprovacaoTituloPagarDetalhe.h"

#include <memory>

#include "platform/core/Format.h"
#include "receivables/titles/U_Titulo_Receber_Novo.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Detalhe.h"
#include "returns/orders/U_DevolucaoDigitacaoPedido.h"
#include "returns/wizard/U_AprovacaoTituloPagarDetalhe.sql.h"
#include "returns/wizard/U_DevolucaoMercadoriaAssistente.h"
#include "shell/GlobalControles.h"
#include "shell/GlobalSessao.h"

namespace sql = U_AprovacaoTituloPagarDetalhe_sql;

namespace {
const char* const kFormato = "##,###,##0.00";
}

TF_AprovacaoTituloPagarDetalhe::TF_AprovacaoTituloPagarDetalhe(ui::Component* AOwner, TContextoDetalheDevolucao contexto)
    : TF_Consult_Form(AOwner), contexto_(contexto) {
    CriaComponentes(this);
    SetPopupMenu(PopupDetalhe);
    // Runs after the query opens, when its fields exist; a column that FindField does not find is
    // skipped. The handlers capture a copy of this lambda, because the local one is gone by the
    // time they run.
    auto formata = [](db::DataSet* d, std::initializer_list<const char*> campos) {
        for (const char* c : campos)
            if (db::Field* f = d->FindField(c)) f->SetDisplayFormat(kFormato);
    };
    Q_Comissao->AfterOpen = [formata](db::DataSet* d) {
        formata(d, {"QUANTIDADE_DEVOLVIDA", "DESCONTO", "DESCONTO_TOTAL", "DESCONTO_COMISSAO"});
    };
    Q_ContaCorrente->AfterOpen = [formata](db::DataSet* d) {
        formata(d, {"VALOR_COMISSAO", "VALOR_BASE", "ALIQUOTA_COMISSAO", "VALOR_PEDIDO", "VALOR_COMISSAO_PEDIDO",
                    "EXTORNO_COMISSAO"});
    };
}

TF_AprovacaoTituloPagarDetalhe* TF_AprovacaoTituloPagarDetalhe::Exemplo(ui::Component* AOwner) {
    return new TF_AprovacaoTituloPagarDetalhe(AOwner, {});
}

void TF_AprovacaoTituloPagarDetalhe::Reabre(db::Query* q, const char* parametro, std::int64_t valor) {
    // The query is closed first so that Open runs it again with the new key instead of keeping the
    // old rows.
    q->Close();
    q->ParamByName(parametro)->SetAsInteger(valor);
    q->Open();
}

// Outside history mode the answer comes from Q_Detalhes, so that query must be open first; a
// closed or empty query or a null key gives 0.
std::int64_t TF_AprovacaoTituloPagarDetalhe::Pedido() const {
    if (titulo_historico) return contexto_.pedido;
    if (!Q_Detalhes->Active() || Q_Detalhes->IsEmpty()) return 0;
    db::Field* f = Q_Detalhes->FieldByName("SEQUENCIAL_PEDIDO");
    return f->IsNull() ? 0 : f->AsInteger();
}

void TF_AprovacaoTituloPagarDetalhe::FormShow(ui::Component*) {
    Reabre(Q_Detalhes, "SEQUENCIAL_TITULO_RECEBER", contexto_.titulo);
    const bool achou = !Q_Detalhes->IsEmpty();
    // Without a detail row, history mode still looks up the instructions of the title it was
    // given, while the other mode searches with key 0.
    const std::int64_t titulo =
        titulo_historico ? contexto_.titulo : (achou ? Q_Detalhes->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsInteger() : 0);
    Reabre(Q_Instrucao, "SEQUENCIAL_TITULO_RECEBER", titulo);
    const std::int64_t pedido = Pedido();
    Reabre(Q_Comissao, "SEQUENCIAL_PEDIDO", pedido);
    Reabre(Q_ContaCorrente, "SEQUENCIAL_PEDIDO", pedido);
    txtPedido->SetCaption(achou ? Q_Detalhes->FieldByName("SEQUENCIAL_PEDIDO")->AsString() : "");
    txtTitulo->SetCaption(achou ? Q_Detalhes->FieldByName("NUMERO_TITULO")->AsString() : "");
    txtAgente->SetCaption(achou ? Q_Detalhes->FieldByName("REPRESENTANTE")->AsString() : "");
    std::string notas;
    if (achou) {
        auto n = NovaQuery(sql::NotasPedido);
        n->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(Q_Detalhes->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger());
        n->Open();
        for (; !n->Eof(); n->Next()) notas += (notas.empty() ? "" : ", ") + n->Fields(0)->AsString();
    }
    // Notes 101 and 102 give "101, 102"; the caption keeps the first 100 characters of the joined
    // text.
    txtNota->SetCaption(notas.substr(0, 100));
    // Reads the row the query stands on after opening; nothing is added up here, and an empty
    // result gives a blank caption.
    auto total = [&](const char* campo) -> std::string {
        if (Q_ContaCorrente->IsEmpty()) return "";
        return core::FormatFloat(kFormato, Q_ContaCorrente->FieldByName(campo)->AsFloat());
    };
    txtTotalBase->SetCaption(total("VALOR_PEDIDO"));
    txtComissao->SetCaption(total("VALOR_COMISSAO_PEDIDO"));
    txtExtorno->SetCaption(total("EXTORNO_COMISSAO"));
    PageControl1->SetActivePage(tsInstrucoes);
    b_imprime->SetEnabled(!titulo_historico);
}

void TF_AprovacaoTituloPagarDetalhe::b_detalheClick(ui::Component*) {
    const std::int64_t empresa = titulo_historico ? EmpresaAtual().AsInteger() : contexto_.empresa;
    TContextoTituloReceber c;
    c.consulta = true;
    std::unique_ptr<TF_Titulo_Receber_Novo> lista(new TF_Titulo_Receber_Novo(this, std::move(c)));
    lista->Abre(empresa, contexto_.titulo, true, true, true);
    TF_Titulo_Receber_Novo_Detalhe* d = lista->Detalhe();
    // All controls are switched off before the exit button is switched back on; the reverse order
    // would disable the exit too.
    HabilitaControles(d, false);
    d->B_Sair->SetEnabled(true);
    d->Novo1->SetVisible(false);
    d->Grava1->SetVisible(false);
    d->b_parcela->SetVisible(false);
    d->RG_Origem->SetReadOnly(true);
    lista->B_AlteraClick(lista->B_Altera);
}

void TF_AprovacaoTituloPagarDetalhe::b_imprimeClick(ui::Component*) {
    if (titulo_historico || !b_imprime->Enabled()) return;
    // The wizard only carries the order's record here; it is never shown.
    TContextoAssistente contexto;
    contexto.devolucao.empresa = contexto_.empresa;
    std::unique_ptr<TF_DevolucaoMercadoriaAssistente> assistente(new TF_DevolucaoMercadoriaAssistente(this, contexto));
    std::unique_ptr<TF_DevolucaoDigitacaoPedido> editor(
        new TF_DevolucaoDigitacaoPedido(this, assistente->Registro(), contexto.devolucao));
    assistente->Registro().Abre(Pedido());
    HabilitaControles(editor.get(), false);
    editor->B_Sair->SetEnabled(true);
    editor->AlteraRegistro(assistente->Q_Pedido());
    // The editor works on the wizard's record, so it is destroyed before the wizard that supplies
    // it.
    editor.reset();
    assistente.reset();
}
