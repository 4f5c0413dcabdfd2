// The changing actions' steps without dialogs (EdicaoNotas.h); statements in
// EdicaoNotas.sql.
#include "invoicing/invoiced_notes/EdicaoNotas.h"

#include <functional>
#include <memory>

#include "invoicing/invoiced_notes/EdicaoNotas.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"

namespace notas_faturadas {

namespace sql = EdicaoNotas_sql;

namespace {

// Does not commit by itself: a write that must last has to run inside NumaTransacao. The callback
// gets the query before it is executed and must set each parameter the statement names.
void Executa(const std::vector<std::string>& texto, const std::function<void(db::Query&)>& binds) {
    auto q = NovaQuery(texto);
    binds(*q);
    q->ExecSQL();
}

// One transaction on "Data_Base" around the action's statements.
template <typename F>
void NumaTransacao(F&& passos) {
    // This query carries no statement; it only gives access to the database. It is declared before
    // the transaction so that it is destroyed after it.
    auto q = NovaQuery();
    db::Transaction t(*q->Database());
    // An exception thrown by the steps skips the commit. A plain return inside them leaves only
    // the lambda, so the commit still runs.
    passos();
    t.Commit();
}

}  // namespace

// Only Alteracao and Gravacao use the total, and Inclusao uses neither number nor total, so
// callers may pass empty strings there. Exclusao of note 1235 by ANA gives "(Exclusão) - Nota
// Saída: 1235 - Usuário: ANA - Data: " and the day.
std::string TextoAuditoria(TAcaoNota acao, const std::string& nota, const std::string& total,
                           const std::string& usuario, core::TDateTime data) {
    const std::string fim = " - Usuário: " + usuario + " - Data: " + core::FormatDateTime("dd/mm/yyyy", data);
    switch (acao) {
        case TAcaoNota::Inclusao: return "(Inclusão)" + fim;
        case TAcaoNota::Alteracao: return "(Alteração) - Nota Saída: " + nota + " - Valor Total: " + total + fim;
        case TAcaoNota::Exclusao: return "(Exclusão) - Nota Saída: " + nota + fim;
        case TAcaoNota::Cancelamento: return "(Cancelamento) - Nota Saída: " + nota + fim;
        case TAcaoNota::Gravacao: return "(Gravação) -  Nota Saída: " + nota + " - Valor Total: " + total + fim;
        case TAcaoNota::Liberacao: return "(Liberação) - Nota Saída: " + nota + fim;
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new action lacks its text.
    return {};
}

std::string PalavraAuditoria(TAcaoNota acao) {
    switch (acao) {
        case TAcaoNota::Inclusao: return "insert";
        case TAcaoNota::Exclusao: return "delete";
        // Alteracao, Cancelamento, Gravacao and Liberacao all log as "update", and so would a
        // newly added action until it gets its own case.
        default: return "update";
    }
}

void RegistraAuditoria(TAcaoNota acao, const std::string& nota, const std::string& total) {
    RegistraLogAuditoria(TextoAuditoria(acao, nota, total, UsuarioAtual(), DataHoraServidor()), PalavraAuditoria(acao),
                         "F_Nota_Faturada");
}

std::int64_t ProximoNumeroSerie(const std::string& serie) {
    auto q = NovaQuery(sql::ProximoNumeroSerie);
    q->ParamByName("SERIE")->SetAsString(serie);
    q->Open();
    // Read without testing for an empty result, so the statement has to return a row even for a
    // series that has no notes yet.
    return q->FieldByName("NUMERO")->AsInteger();
}

TCobrancaNota CobrancaDoPedido(std::int64_t pedido) {
    auto q = NovaQuery(sql::TipoCobrancaPedido);
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
    q->Open();
    // An order that is not found counts as one with no collection type, which leaves both answers
    // at "Não". The two are never "Sim" together, since one type decides both.
    const std::string tipo = q->IsEmpty() ? std::string() : q->FieldByName("TIPO")->AsString();
    TCobrancaNota c;
    if (tipo == "CO") c.boleto = "Sim";
    if (tipo == "CA") c.duplicata = "Sim";
    return c;
}

bool RepresentanteEOCliente(std::int64_t pedido, std::int64_t cliente) {
    auto q = NovaQuery(sql::RepresentanteEOCliente);
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
    q->ParamByName("CODIGO_CLIENTE")->SetAsInteger(cliente);
    q->Open();
    return q->FieldByName("N")->AsInteger() > 0;
}

// The seal is checked before the order, so when both are wrong the clerk sees only the seal's
// message and meets the other on the next attempt.
std::optional<std::string> RecusaGravacao(const TGravacaoNota& g) {
    if (g.utilizaSeloFiscal == 1 && !g.inserindo && !g.seloFiscal.empty()) {
        auto q = NovaQuery(sql::SeloImpresso);
        q->ParamByName("SELO_FISCAL")->SetAsString(g.seloFiscal);
        q->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsInteger(g.nota);
        q->Open();
        if (q->FieldByName("QUANTIDADE")->AsInteger() > 0)
            return std::string("Este número de Selo Fiscal já foi impresso em outra nota! Informe o número correto! ");
    }
    // Tests whether an order is present, not its value: an order of 0 is still looked up in the
    // load list, and only a note with no order skips the check.
    if (g.pedido) {
        auto q = NovaQuery(sql::PedidoNoRomaneio);
        q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(*g.pedido);
        q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(g.romaneio);
        q->Open();
        if (q->FieldByName("QUANTIDADE")->AsInteger() == 0)
            return std::string("O Pedido digitado não consta no Romaneio a ser Faturado !");
    }
    return std::nullopt;
}

std::string LegendaFrete(std::int64_t romaneio) {
    auto q = NovaQuery(sql::Q_VerificaFreteCTRC);
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
    q->Open();
    return q->FieldByName("QUANTIDADE")->AsInteger() > 0 ? "Gerar CTRC" : "CTRC";
}

std::int64_t LiberaNotas(const std::vector<std::int64_t>& notas) {
    std::int64_t liberadas = 0;
    NumaTransacao([&] {
        // Key 0 is emptied before it is filled, so keys left by an earlier selection are not
        // released with this one. Clearing, filling and updating share the transaction, and a
        // failure restores the former key as well.
        LimpaClausulaIn(0);
        for (std::int64_t n : notas) InsereClausulaIn(0, Variant(n));
        auto q = NovaQuery(sql::LiberaNotas);
        q->ExecSQL();
        // May be lower than the number of keys given, because selected notes that do not qualify
        // are passed over without an error.
        liberadas = q->RowsAffected();
    });
    return liberadas;
}

void AtualizaObservacao(const std::vector<std::int64_t>& notas, const std::string& texto, bool acrescentar) {
    // All the notes share one transaction: an error on the third also takes back the text written
    // to the first two.
    NumaTransacao([&] {
        for (std::int64_t n : notas) {
            auto l = NovaQuery(sql::NotaObservacao);
            l->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsInteger(n);
            l->Open();
            // A missing note or one in another situation is skipped silently, and the loop goes on
            // with the rest.
            if (l->IsEmpty() || l->FieldByName("SITUACAO")->AsString() != "G") continue;
            const std::string atual = l->FieldByName("OBSERVACOES_CORPO")->AsString();
            Executa(sql::AtualizaObservacao, [&](db::Query& q) {
                q.ParamByName("OBSERVACOES_CORPO")->SetAsString(acrescentar ? atual + " " + texto : texto);
                q.ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsInteger(n);
            });
        }
    });
}

std::optional<std::string> RecusaCancelamento(int utilizaNfe, int tipoAmbiente, int tipoEmissor) {
    // All three settings must be 1 to refuse; any other combination lets the cancellation go on to
    // its dialog.
    if (utilizaNfe == 1 && tipoAmbiente == 1 && tipoEmissor == 1)
        return std::string("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Korva.");
    return std::nullopt;
}

bool TCancelamento::PeloPacote() const {
    // Only the line of business is compared without regard to case: "frig" matches, while a
    // calculation written "metodo_b" does not.
    const std::string r = core::UpperCase(ramo);
    return r == "FRIG" || r == "SOAP" || r == "AGRI" || calculo == "METODO_B";
}

bool PodeReimprimir(const std::string& situacao, const std::string& calculo) {
    return situacao == "I" && calculo != "METODO_B" && calculo != "METODO_H";
}

// The reason is bound as it comes, so the caller must keep it within its 40 characters.
void CancelaNota(const TCancelamento& c) {
    NumaTransacao([&] {
        Executa(sql::MotivoCancelamento, [&](db::Query& q) {
            q.ParamByName("mensagem")->SetAsString(c.motivo);
            q.ParamByName("sequencial")->SetAsInteger(c.nota);
        });
        const bool p = c.PeloPacote(), l = c.Distribuida();
        if (p) {
            Executa(sql::CancelarNotaSaida, [&](db::Query& q) {
                q.ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(c.pedido);
                q.ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsInteger(c.nota);
                q.ParamByName("REIMPRIMIR_NOTA")->SetAsInteger(c.reimprimir ? 1 : 0);
            });
            if (!c.reimprimir && l)
                Executa(sql::LiberaLotesNota,
                        [&](db::Query& q) { q.ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsInteger(c.nota); });
        }
        bool cancelaPedido = true;
        // With either flag the order may have other notes, so it is cancelled only if the lookup
        // finds none. The lookup follows the package's cancellation in order to see its result.
        // With neither flag nothing is looked up and the order is cancelled.
        if (p || l) {
            auto v = NovaQuery(sql::Q_Nota);
            v->ParamByName("sequencial_pedido")->SetAsInteger(c.pedido);
            v->Open();
            cancelaPedido = v->IsEmpty();
        }
        if (cancelaPedido)
            Executa(sql::CancelaPedido, [&](db::Query& q) {
                q.ParamByName("parametro")->SetAsInteger(c.reimprimir ? 1 : 0);
                q.ParamByName("sequencial")->SetAsInteger(c.pedido);
            });
    });
}

void DesfazFaturamento(std::int64_t romaneio, std::int64_t pedido) {
    // Even a single statement needs the wrapper, because Executa does not commit.
    NumaTransacao([&] {
        Executa(sql::DesfazerFaturamento, [&](db::Query& q) {
            q.ParamByName("seq_romaneio")->SetAsInteger(romaneio);
            q.ParamByName("sequencial_pedido")->SetAsInteger(pedido);
        });
    });
}

void ExcluiNota(const TExclusao& e) {
    NumaTransacao([&] {
        // Shared binder for the statements that take the note's key; one that needs further
        // parameters calls it from its own callback.
        auto nota = [&](db::Query& q) { q.ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsInteger(e.nota); };
        auto s = NovaQuery(sql::SituacaoExclusao);
        nota(*s);
        s->Open();
        // A note that is already gone ends the steps here without an error, and an empty
        // transaction is committed.
        if (s->IsEmpty()) return;
        const std::string nfe = s->FieldByName("NUMERO_NFE")->AsString();
        const std::string situacao = s->FieldByName("SITUACAO_NFE")->AsString();
        // The refusals come before the first writing statement. Both situations block the
        // deletion, but the advice differs: "P" asks the clerk to resolve the document, "A" to
        // cancel it.
        if (s->FieldByName("UTILIZA_NFE")->AsInteger() == 1 && (situacao == "P" || situacao == "A"))
            throw core::Exception("A NF-e " + nfe +
                                  (situacao == "P" ? " está em processamento! Resolva-a" : " está autorizada! Cancele-a") +
                                  " no Gerenciador de Documentos antes de excluir a nota fiscal!");
        const std::string recebido = s->FieldByName("TITULO_RECEBIDO")->AsString();
        // A received title blocks only FRIG and SOAP notes, the same ones whose titles are deleted
        // below.
        if (e.frigSoap && !recebido.empty())
            throw core::Exception("Título " + recebido + " já recebido! Não é permitido excluir a nota fiscal!");
        // Kept now because the note's row is deleted before the last statement, which needs the
        // order.
        const std::int64_t pedido = s->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger();
        Executa(sql::CancelaNFeExcluida, nota);
        if (e.frigSoap) {
            Executa(sql::ExcluiTitulosNota, nota);
            Executa(sql::ExcluiRelacionamentoNota, nota);
            Executa(sql::ExcluiItemRomaneio, [&](db::Query& q) {
                q.ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(e.romaneio);
                nota(q);
            });
        }
        // The batches are freed while the items that took them still exist.
        if (e.frigSoap && e.marchant) Executa(sql::LiberaLotesNota, nota);
        // Boxes go before items and items before the note, so that no row is left pointing to a
        // deleted parent.
        Executa(sql::ExcluiCaixasNota, nota);
        Executa(sql::ExcluiItensNota, nota);
        Executa(sql::ExcluiNota, nota);
        // Runs after the deletion, so the deleted note no longer counts as a note of the order.
        Executa(sql::ReabrePedidoSemNota, [&](db::Query& q) { q.ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido); });
    });
}

// Nothing here tests whether the note has a number; that rule rests on the conditions in the
// statements, and each of them must keep it.
void ExcluiNotaSemNumero(std::int64_t chave) {
    NumaTransacao([&] {
        auto nota = [&](db::Query& q) { q.ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsInteger(chave); };
        Executa(sql::ExcluiLotesSemNumero, nota);
        Executa(sql::LiberaLotesSemNumero, nota);
        Executa(sql::ExcluiItensSemNumero, nota);
        // The note goes last, after the batches and items tied to its key have been dealt with.
        Executa(sql::ExcluiNotaSemNumero, nota);
    });
}

}  // namespace notas_faturadas
