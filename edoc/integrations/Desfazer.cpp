/*
 * Decides whether a selection may have its invoicing undone and then undoes it order by order.
 * VerificaSelecaoFaturamento only answers with a message and changes nothing; DesfazerFaturamento
 * does not call it, so the caller must ask first. For each order the invoicing package runs, then
 * the retained ICMS-ST is returned and its control deleted, and last the load list's hook may be
 * told, all before that order's commit.
 */
#include "edoc/integrations/Desfazer.h"

#include <set>

#include "edoc/integrations/Consulta.h"
#include "edoc/integrations/Desfazer.sql.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace edoc::integracoes {

namespace {

// A database error here counts as not re-invoiced, so a row that depends on this answer blocks the
// selection instead of slipping through.
bool Refaturada(db::Database& banco, std::int64_t idNotaFiscal) {
    try {
        db::Query q(&banco);
        Texto(q, Desfazer_sql::Refaturada);
        q.ParamByName("ID")->SetAsInteger(idNotaFiscal);
        q.Open();
        return !q.Eof() && q.Fields(0)->AsFloat() > 0;
    } catch (const db::EDatabaseError&) {
        return false;
    }
}

}  // namespace

std::string VerificaSelecaoFaturamento(db::Database& banco, const std::vector<LinhaSelecao>& linhas, AbaSelecao aba) {
    bool bloqueia = false;
    // One blocking row refuses the whole selection. The situation is tested first, so rows in "D"
    // cost no query; a row in "A" passes only if it is re-invoiced, a third party's CT-e or a
    // re-delivery.
    for (const LinhaSelecao& l : linhas)
        if (l.situacao != "D" && !Refaturada(banco, l.idNotaFiscal) && !l.cteImportadoTerceiro && !l.reentrega)
            bloqueia = true;
    if (linhas.empty())
        return aba == AbaSelecao::MDFe  ? "Selecione um MDFe para processeguir!"
               : aba == AbaSelecao::CTe ? "Selecione um CTe para prosseguir!"
                                        : "Selecione uma nota para prosseguir!";
    if (bloqueia)
        return aba == AbaSelecao::MDFe  ? "Somente é permitido Desfazer o faturamento de MDFe´s em digitaçao!"
               : aba == AbaSelecao::CTe ? "Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!"
                                        : "Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!";
    return {};
}

void DevolverUnidadesIcmsStRetido(db::Database& banco, std::int64_t sequencialNotaSaida) {
    db::Query controles(&banco);
    Texto(controles, Desfazer_sql::ControlesIcmsSt);
    controles.ParamByName("P_NOTA_SAIDA")->SetAsInteger(sequencialNotaSaida);
    controles.Open();
    // Only the first row is tested: without a positive incoming note there, nothing is returned
    // for the whole outgoing note.
    if (controles.IsEmpty() || controles.FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger() <= 0) return;
    for (; !controles.Eof(); controles.Next()) {
        db::Query saldo(&banco);
        Texto(saldo, Desfazer_sql::SaldoIcmsSt);
        saldo.ParamByName("P_NOTA_ENTRADA")->SetAsInteger(controles.FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
        saldo.ParamByName("P_MATERIAL")->SetAsInteger(controles.FieldByName("CODIGO_MATERIAL")->AsInteger());
        saldo.ParamByName("P_NOTA_SAIDA")->SetAsInteger(sequencialNotaSaida);
        saldo.Open();
        // Items with no balance row, a null remainder or a remainder of zero or less keep what
        // their control already holds.
        if (saldo.IsEmpty() || saldo.FieldByName("RESTANTE")->IsNull()) continue;
        const double restante = saldo.FieldByName("RESTANTE")->AsFloat();
        if (restante <= 0) continue;
        // Each item is written in a transaction of its own; under DesfazerFaturamento it opens
        // while the order's transaction is still open.
        db::Transaction t(banco);
        db::Query grava(&banco);
        Texto(grava, Desfazer_sql::GravaSaldoIcmsSt);
        // The value written is the remainder just read, not an amount to add to the old one.
        grava.ParamByName("RESTANTE")->SetAsFloat(restante);
        grava.ParamByName("ID_CONTROLE")->SetAsInteger(saldo.FieldByName("ID_CONTROLE")->AsInteger());
        grava.ExecSQL();
        t.Commit();
    }
}

void ExcluirControleIcmsStRetido(db::Database& banco, std::int64_t sequencialNotaSaida) {
    db::Query q(&banco);
    Texto(q, Desfazer_sql::ExcluiControleIcmsSt);
    q.ParamByName("P_NOTA_SAIDA")->SetAsInteger(sequencialNotaSaida);
    q.ExecSQL();
}

void DesfazerFaturamento(db::Database& banco, const std::vector<PedidoFaturado>& pedidos,
                         const NotificarReclassificacao& notificar) {
    // Load lists already reported in this call. It starts empty each time, so it holds back
    // repeats within one run, not between runs.
    std::set<std::int64_t> notificados;
    for (const PedidoFaturado& p : pedidos) {
        db::Transaction t(banco);
        db::Query pacote(&banco);
        Texto(pacote, Desfazer_sql::DesfazerFaturamento);
        pacote.ParamByName("seq_romaneio")->SetAsInteger(p.romaneio);
        pacote.ParamByName("sequencial_pedido")->SetAsInteger(p.pedido);
        pacote.ExecSQL();
        // A re-delivery took no retained ICMS-ST of its own: its control is left alone.
        if (!p.reentrega) {
            db::Query controles(&banco);
            Texto(controles, Desfazer_sql::QuantidadeControlesIcmsSt);
            controles.ParamByName("NOTA")->SetAsInteger(p.notaSaida);
            controles.Open();
            if (controles.FieldByName("QTD")->AsInteger() > 0) {
                // The return works from the note's control rows, so it has to come before they are
                // deleted.
                DevolverUnidadesIcmsStRetido(banco, p.notaSaida);
                ExcluirControleIcmsStRetido(banco, p.notaSaida);
            }
        }
        // The reclassification is the load list's: its delete goes once, when no order of
        // the load list is left invoiced, with the order that undid the last one.
        if (notificar && !notificados.count(p.romaneio)) {
            // The count runs on the same connection after the package, so it already sees this
            // order as undone. With two invoiced orders in load list 50, the first undo counts 1
            // and stays quiet; the second counts 0 and calls the hook.
            db::Query faturados(&banco);
            Texto(faturados, Desfazer_sql::PedidosFaturadosRomaneio);
            faturados.ParamByName("ROMANEIO")->SetAsInteger(p.romaneio);
            faturados.Open();
            if (faturados.FieldByName("QTD")->AsInteger() == 0) {
                // Called before the commit, so an exception from the hook also keeps this order
                // from being committed.
                notificar(p.romaneio);
                notificados.insert(p.romaneio);
            }
        }
        t.Commit();
    }
}

}  // namespace edoc::integracoes
