/*
 * Keeps the rows that link a purchase invoice to the orders it delivers, and decides whether a row
 * may be stored. The constructor builds the components, loads the write statements and makes the
 * link editor, which shares the same header dataset through the callbacks copied to it. Adding
 * saves the header first, hands the links dataset to the editor, then reads the links again and
 * saves the header once more. On each post the row goes through RecusaLink, which either refuses
 * it or completes it with the order's data. After a post or a delete the pending change is written
 * through GravaCache.
 */
#include "purchasing/invoice/OrdensCompraNota.h"

#include <cmath>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/CamposNota.h"
#include "purchasing/invoice/GravaCache.h"
#include "purchasing/invoice/LinhasSql.h"
#include "purchasing/invoice/OrdensCompraNota.sql.h"
#include "purchasing/invoice/Recusas.h"
#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Ordem_Novo.h"
#include "shell/GlobalSessao.h"

namespace {

// A null date becomes empty text, so the refusal built in RecusaLink shows "()" for an invoice
// that has no issue date.
std::string DataDaOrdem(const db::Field* f) {
    return f->IsNull() ? std::string() : core::FormatDateTime("dd/mm/yyyy", f->AsDateTime());
}

}  // namespace

TOrdensCompraNota::TOrdensCompraNota(ui::Component* dono, ui::WinControl* pagina, TContextoOrdensCompraNota contexto)
    : contexto_(std::move(contexto)) {
    CriaComponentes(this, dono, pagina);
    compras::CarregaSql(Upd_Ordem_Compra_Entregue->InsertSQL(),
                        OrdensCompraNota_sql::Upd_Ordem_Compra_Entregue_InsertSQL);
    compras::CarregaSql(Upd_Ordem_Compra_Entregue->ModifySQL(),
                        OrdensCompraNota_sql::Upd_Ordem_Compra_Entregue_ModifySQL);
    compras::CarregaSql(Upd_Ordem_Compra_Entregue->DeleteSQL(),
                        OrdensCompraNota_sql::Upd_Ordem_Compra_Entregue_DeleteSQL);
    // The callbacks are copied, not moved, out of contexto_, because this class goes on using its
    // own context. Both sides hold the same header pointer, so an edit made by one is seen by the
    // other.
    TContextoOrdemCompra c;
    c.cabecalho = contexto_.cabecalho;
    c.gerarItemEntrada = contexto_.gerarItemEntrada;
    c.itensVisiveis = contexto_.itensVisiveis;
    c.reabreItens = contexto_.reabreItens;
    c.saidaDesconto = contexto_.saidaDesconto;
    c.saidaDespesas = contexto_.saidaDespesas;
    Editor = new TF_Nota_Entrada_Detalhe_Ordem_Novo(dono, std::move(c));
}

TOrdensCompraNota::~TOrdensCompraNota() = default;

std::int64_t TOrdensCompraNota::Chave() const { return Cabecalho("SEQUENCIAL_NOTA_ENTRADA")->AsInteger(); }

void TOrdensCompraNota::Abre() {
    // Closed before the parameter changes, so that Open runs the statement for the invoice the
    // header is on now.
    Q_Ordem_Compra_Entregue->Close();
    Q_Ordem_Compra_Entregue->ParamByName("sequencial_nota_entrada")->SetAsInteger(Chave());
    Q_Ordem_Compra_Entregue->Open();
}

void TOrdensCompraNota::Q_Ordem_Compra_EntregueAfterOpen(db::DataSet* DataSet) {
    DataSet->FieldByName("VALOR_TOTAL")->SetDisplayFormat("###,###,##0.00");
}

void TOrdensCompraNota::Q_Ordem_Compra_EntregueAfterInsert(db::DataSet* DataSet) {
    // The key comes from the header as it stands at insert time, which is why b_add_ordemClick
    // saves the header before any link is made.
    DataSet->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(Chave());
}

bool TOrdensCompraNota::PermiteVariasOrdens() const {
    auto q = NovaQuery(OrdensCompraNota_sql::VariasOrdens);
    q->ParamByName("codigo_empresa")->SetAsInteger(Cabecalho("CODIGO_EMPRESA")->AsInteger());
    q->Open();
    // A company without parameters keeps the stricter rule.
    return !q->IsEmpty() && q->FieldByName("PERMITE_VARIAS_ORDENS_COMPRA")->AsInteger() != 0;
}

int TOrdensCompraNota::LinksGravados() const {
    auto q = NovaQuery(OrdensCompraNota_sql::LinksGravados);
    q->ParamByName("sequencial_nota_entrada")->SetAsInteger(Chave());
    q->Open();
    // The row is read without an emptiness test, so the statement has to return one row even for
    // an invoice without links, as a count does.
    return static_cast<int>(q->FieldByName("LINKS")->AsInteger());
}

namespace {
constexpr const char* kUmaOrdem =
    "Operação não permitida! Está configurado nos Parâmetros Nota Entrada que não permite Várias Ordens de "
    "Compra para a mesma nota fiscal. Por favor verifique.";
}

// The checks run in a fixed order and the first one that fails gives the answer. With the
// one-order rule on and one link stored, a typed number is refused before the order is looked up,
// while an empty number falls through to the silent refusal below.
TOrdensCompraNota::TRecusa TOrdensCompraNota::RecusaLink(db::DataSet& linha) {
    db::Field* numero = linha.FieldByName("NUMERO_ORDEM");
    if (!PermiteVariasOrdens() && LinksGravados() > 0 && !numero->IsNull()) return {true, kUmaOrdem};
    if (numero->IsNull()) return {true, ""};
    auto q = NovaQuery(OrdensCompraNota_sql::OrdemDaFamilia);
    q->ParamByName("numero_ordem")->SetAsString(numero->AsString());
    q->ParamByName("fornecedor")->SetAsString(compras::ReferenciaFornecedor(*contexto_.cabecalho));
    q->Open();
    if (q->IsEmpty()) return {true, "Ordem compra inexistente ou não pertence ao mesmo fornecedor da nota !"};
    // The row is filled before the date check, so a refusal for the date leaves these four values
    // in it. The account and the terms travel as variants, which lets a null in the order stay
    // null in the link.
    linha.FieldByName("NUMERO_ORDEM_COMPRA")->SetAsInteger(q->FieldByName("NUMERO_ORDEM_COMPRA")->AsInteger());
    linha.FieldByName("ANO_ORDEM_COMPRA")->SetAsInteger(q->FieldByName("ANO_ORDEM_COMPRA")->AsInteger());
    linha.FieldByName("CODIGO_EMPENHO")->SetAsVariant(q->FieldByName("CODIGO_EMPENHO")->Value());
    linha.FieldByName("PRAZO_PAGAMENTO")->SetAsVariant(q->FieldByName("PRAZO_PAGAMENTO")->Value());
    if (contexto_.validarEmissaoCompra && contexto_.validarEmissaoCompra()) {
        // Only whole days count, because floor drops the time: an order issued at 15:00 and an
        // invoice issued at 08:00 on the same day pass. An order without an issue date is not
        // checked.
        const db::Field* daNota = Cabecalho("DATA_EMISSAO");
        const db::Field* daOrdem = q->FieldByName("DATA_EMISSAO");
        // An invoice without an issue date counts as issued before any order.
        const bool antes = !daOrdem->IsNull() && (daNota->IsNull() || std::floor(daNota->AsDateTime()) <
                                                                         std::floor(daOrdem->AsDateTime()));
        if (antes)
            return {true, "A emissão da ordem compra (" + DataDaOrdem(daOrdem) + ") não pode ser maior que a emissão da nota (" +
                              DataDaOrdem(daNota) + ") !"};
    }
    return {};
}

// Both ways of refusing leave by an abort, which is what stops the post: an empty message aborts
// silently, any other is shown first by Erro.
void TOrdensCompraNota::Q_Ordem_Compra_EntregueBeforePost(db::DataSet* DataSet) {
    const TRecusa r = RecusaLink(*DataSet);
    if (!r.recusa) return;
    if (r.mensagem.empty()) core::Abort();
    compras::Erro(r.mensagem);
}

void TOrdensCompraNota::b_add_ordemClick(ui::Component*) {
    if (contexto_.adiciona && !contexto_.adiciona->Enabled()) return;
    auto itens = NovaQuery({" select * from korva_mat.item_entrada where sequencial_nota_entrada = :sequencial_nota_entrada "});
    itens->ParamByName("sequencial_nota_entrada")->SetAsInteger(Chave());
    itens->Open();
    if (!itens->IsEmpty() &&
        ui::MessageDlg("Atencão! Existem itens lançados na Nota de Entrada. Confirmar a Operação ?", ui::mtConfirmation,
                       ui::mbYesNo) != ui::mrYes)
        core::Abort();
    // The header may be in browse here, so it is put in edit before the save, and again after it
    // because the steps that follow may change header fields.
    const db::DataSetState s = contexto_.cabecalho->State();
    if (s != db::DataSetState::Edit && s != db::DataSetState::Insert) contexto_.cabecalho->Edit();
    if (contexto_.gravaCabecalho) contexto_.gravaCabecalho();
    contexto_.cabecalho->Edit();
    // The one-order rule is tested here too, so the clerk is stopped before the editor opens and
    // not only when the link is posted.
    if (!PermiteVariasOrdens() && LinksGravados() > 0) compras::Erro(kUmaOrdem);
    Q_Ordem_Compra_Entregue->ParamByName("sequencial_nota_entrada")->SetAsInteger(Chave());
    if (!Q_Ordem_Compra_Entregue->Active()) Q_Ordem_Compra_Entregue->Open();
    Editor->NovoRegistro(Q_Ordem_Compra_Entregue);
    // The order's date and value of the new links come from the database.
    Q_Ordem_Compra_Entregue->Close();
    Q_Ordem_Compra_Entregue->Open();
    // This callback may change header values, hence the second save after it and the return to
    // edit.
    if (contexto_.depoisDeAdicionar) contexto_.depoisDeAdicionar();
    if (contexto_.gravaCabecalho) contexto_.gravaCabecalho();
    contexto_.cabecalho->Edit();
}

void TOrdensCompraNota::b_exclui_ordemClick(ui::Component*) {
    if (contexto_.exclui && !contexto_.exclui->Enabled()) return;
    if (!Q_Ordem_Compra_Entregue->Active() || Q_Ordem_Compra_Entregue->IsEmpty()) return;
    Editor->ExcluiRegistro(Q_Ordem_Compra_Entregue);
}

namespace {

// The link's cached change applied and committed (a transaction already open keeps it).
void GravaLinks(db::DataSet& links) {
    // A dataset that is not a query, or one with nothing pending, is left alone, so both events
    // can call this without testing first.
    auto* q = dynamic_cast<db::Query*>(&links);
    if (!q || !q->UpdatesPending()) return;
    compras::GravaCache(*q);
}

}  // namespace

void TOrdensCompraNota::Q_Ordem_Compra_EntregueAfterPost(db::DataSet* DataSet) { GravaLinks(*DataSet); }
void TOrdensCompraNota::Q_Ordem_Compra_EntregueAfterDelete(db::DataSet* DataSet) { GravaLinks(*DataSet); }
