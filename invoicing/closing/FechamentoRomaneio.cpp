/*
 * Decides whether a load list may be closed, reopened or saved, and writes the result through the
 * data sets the caller passes in. The refusal functions write nothing: they return the text to
 * show, or nullopt when the step may go on. RecusaItem and GravaItemCancelado look at the current
 * row only, so the caller moves through the items, while GravaFechamento and GravaReabertura walk
 * all of them themselves. These two repeat no refusal check, so the checks must come first.
 */
#include "invoicing/closing/FechamentoRomaneio.h"

#include <cmath>
#include <cstdio>

#include "invoicing/closing/U_Faturamento_Detalhe_Romaneio.sql.h"
#include "platform/core/Format.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "shell/GlobalSessao.h"

namespace fechamento {
namespace {

// A number in its shortest decimal form ("12", "10.5").
std::string Curto(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.10g", v);
    return b;
}

// Each posted item is written at once (the window's own items do it after their post).
void PostaItem(db::DataSet& itens) {
    itens.Post();
    // Nothing is pending when the data set's own handlers already applied the row during the post.
    if (itens.UpdatesPending()) {
        itens.ApplyUpdates();
        itens.CommitUpdates();
    }
}

}  // namespace

std::optional<std::string> RecusaItem(const db::DataSet& q, bool consistePeso) {
    std::string produto = q.FieldByName("CODIGO_PRODUTO")->AsString() + " - " + q.FieldByName("DESCRICAO")->AsString();
    int cancelado = int(q.FieldByName("CANCELADO")->AsInteger());
    double peso = q.FieldByName("QUANTIDADE_PESO")->AsFloat();
    double quantidade = q.FieldByName("QUANTIDADE_EXPEDIDO")->AsFloat();
    // Items with CANCELADO set skip every check, so they may have neither weight nor quantity.
    if (peso == 0 && cancelado == 0) return "Atenção! Informe o Peso para o Produto " + produto;
    if (quantidade == 0 && cancelado == 0) return "Atenção! Informe a Quantidade para o Produto " + produto;
    if (consistePeso && cancelado == 0) {
        double unitario = q.FieldByName("peso_liquido")->AsFloat();
        // Refused here because the division below needs a net weight other than zero.
        if (unitario == 0) return "Atenção! Informe o Peso Líquido para o Produto " + produto;
        double esperado = peso / unitario;
        // With weight 100 and net weight 12, 8.33 boxes are expected: 9 passes, 10 is refused.
        // Adding 0.4999 before rounding shows the expected number as 9, while an exact 8 stays 8.
        if (std::fabs(quantidade - esperado) > 1)
            return "Atenção! Quantidade x Peso divergente. Pedido: " + q.FieldByName("NUMERO_PEDIDO")->AsString() +
                   ", Produto " + produto + ". Quantidade Prevista " + Curto(core::RoundTo(esperado + 0.4999, 0)) +
                   " quantidade informada " + Curto(core::RoundTo(quantidade, -2));
    }
    return std::nullopt;
}

void GravaItemCancelado(db::DataSet& q) {
    if (q.FieldByName("CANCELADO")->AsInteger() != 1) return;
    q.Edit();
    q.FieldByName("ROTULO")->SetAsString("CANCELADO");
    q.FieldByName("EXPEDIDO")->SetAsInteger(1);
    // QUANTIDADE_ORIGINAL is left alone, since GravaReabertura restores the quantity from it.
    q.FieldByName("QUANTIDADE")->SetAsFloat(0);
    PostaItem(q);
}

void GravaFechamento(db::Database& banco, db::DataSet& romaneio, db::DataSet& q, core::TDateTime liberacao,
                     const std::string& usuario) {
    db::Transaction t(banco);
    if (romaneio.State() == db::DataSetState::Browse) romaneio.Edit();
    romaneio.FieldByName("data_liberacao_faturamento")->SetAsDateTime(liberacao);
    romaneio.FieldByName("usuario_liberacao_faturamento")->SetAsString(usuario);
    GravaLinha(romaneio);
    // Cancelled items are passed over here; GravaItemCancelado is what marks those as shipped.
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName("QUANTIDADE_EXPEDIDO")->AsFloat() > 0 && q.FieldByName("MODO_EMBARQUE")->AsString() == "B" &&
            q.FieldByName("CANCELADO")->AsInteger() == 0) {
            q.Edit();
            q.FieldByName("EXPEDIDO")->SetAsInteger(1);
            PostaItem(q);
        }
    t.Commit();
}

std::optional<std::string> RecusaReabertura(std::int64_t romaneio) {
    auto f = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::PedidosFaturados);
    f->ParamByName("R")->SetAsInteger(romaneio);
    f->Open();
    // One invoiced order is enough to refuse the whole load list.
    if (f->FieldByName("QTD")->AsInteger() > 0)
        return "Atenção romaneio já faturado! Não é permitido desfazer o encerramento!";
    return std::nullopt;
}

void GravaReabertura(db::Database& banco, db::DataSet& romaneio, db::DataSet& q) {
    db::Transaction t(banco);
    if (romaneio.State() == db::DataSetState::Browse) romaneio.Edit();
    for (const char* c : {"data_liberacao_faturamento", "usuario_liberacao_faturamento", "NUMERO_LACRE"})
        romaneio.FieldByName(c)->Clear();
    // An item still being edited is written before the walk moves off its row.
    if (q.State() == db::DataSetState::Edit) PostaItem(q);
    for (q.First(); !q.Eof(); q.Next()) {
        q.Edit();
        // Label and quantity are restored only for cancelled items with mode "B". CANCELADO itself
        // is not reset, so the item stays marked as missing.
        if (q.FieldByName("CANCELADO")->AsInteger() == 1 && q.FieldByName("MODO_EMBARQUE")->AsString() == "B") {
            q.FieldByName("ROTULO")->Clear();
            q.FieldByName("QUANTIDADE")->SetValue(q.FieldByName("QUANTIDADE_ORIGINAL")->Value());
        }
        q.FieldByName("EXPEDIDO")->SetAsInteger(0);
        PostaItem(q);
    }
    GravaLinha(romaneio);
    t.Commit();
}

std::optional<std::string> RecusaGravacao(const db::DataSet& romaneio, std::int64_t modalidade, bool validaTipoFrete) {
    if (!validaTipoFrete || (modalidade != 0 && modalidade != 3)) return std::nullopt;
    // One of the three fields at zero is enough to refuse, and the message names them all.
    for (const char* c : {"CODIGO_MOTORISTA", "CODIGO_VEICULO", "SEQUENCIAL_TRANSPORTADORA"})
        if (romaneio.FieldByName(c)->AsFloat() == 0)
            return "Atenção!\rO Frete deste Romaneio está configurado como \"Emitente \"\r"
                   "Neste caso, os campos, Motorista, Veículo e Transportadora são "
                   "Obrigatórios. Verifique!";
    return std::nullopt;
}

void GravaLinha(db::DataSet& romaneio) {
    // The post depends on the state, but the updates are applied in either case. The row ends in
    // edit again, which is why callers test for Browse before calling Edit.
    if (romaneio.Editing()) romaneio.Post();
    romaneio.ApplyUpdates();
    romaneio.CommitUpdates();
    romaneio.Edit();
}

}  // namespace fechamento
