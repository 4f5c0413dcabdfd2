/*
 * Computes the complement that an occurrence type imposes, decides whether an occurrence may be
 * registered or deleted, and performs the insert and the delete. Types and stored occurrences are
 * read afresh from the database on each call, so no state is kept between calls. Checks return a
 * refusal or nullopt. GravaOcorrencia runs none of them, so ChecaOcorrencia has to come before it.
 * ExcluiOcorrencia runs ChecaExclusao itself but not ChecaPedidoExclusao, which a caller runs
 * first for the permission and logistics rules.
 */
#include "payables/Ocorrencias.h"

#include "payables/Ocorrencias.sql.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "shell/GlobalSessao.h"

namespace ocorrencias {

namespace {

using titulos::TRecusa;
using titulos::TTipoAviso;

// Hands back the opened query, so an unknown type shows up as an empty result; the callers test
// IsEmpty before reading a field.
std::unique_ptr<db::Query> Tipo(std::int64_t tipo) {
    auto q = NovaQuery(Ocorrencias_sql::TipoOcorrencia);
    q->ParamByName("ID_OCORRENCIA_PAGAR")->SetAsInteger(tipo);
    q->Open();
    return q;
}

std::unique_ptr<db::Query> Historico(std::int64_t historico) {
    auto q = NovaQuery(Ocorrencias_sql::Historico);
    q->ParamByName("ID_HISTORICO_OCORRENCIA")->SetAsInteger(historico);
    q->Open();
    return q;
}

std::string Aspas(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

// An unknown type returns the defaults: existe false, no value, editable. A "." marks a complement
// the user does not type; being non-empty, it also satisfies the empty-complement test in
// ChecaOcorrencia.
TComplemento ComplementoDoTipo(std::int64_t tipo, db::DataSet& titulo) {
    TComplemento c;
    auto q = Tipo(tipo);
    if (q->IsEmpty()) return c;
    c.existe = true;
    c.descricao = q->FieldByName("DESCRICAO")->AsString();
    if (q->FieldByName("COMPLEMENTO")->AsFloat() != 1) {
        c.valor = ".";
        c.editavel = false;
        return c;
    }
    const std::string tipoComplemento = q->FieldByName("TIPO_COMPLEMENTO")->AsString();
    if (tipoComplemento == "D") {
        // A date complement gets only a mask; valor stays unset and the edit stays open for the
        // user.
        c.mascara = "!99/99/0000;0;";
    } else if (tipoComplemento == "C") {
        const std::string campo = q->FieldByName("CAMPO_MODIFICACAO")->AsString();
        // U and R copy a number from the title as a starting value and leave it editable: with U
        // and NUMERO_TITULO "1234", valor is "1234" and editavel stays true. G locks the edit on
        // "."; another code leaves the defaults.
        if (campo == "U") c.valor = titulo.FieldByName("NUMERO_TITULO")->AsString();
        else if (campo == "R") c.valor = titulo.FieldByName("NUMERO_TITULO_BANCO")->AsString();
        else if (campo == "G") {
            c.valor = ".";
            c.editavel = false;
        }
    } else if (tipoComplemento == "V") {
        c.valor = ".";
        c.editavel = false;
    }
    return c;
}

std::optional<TRecusa> ChecaPermissaoTipo(std::int64_t tipo) {
    auto q = Tipo(tipo);
    // Only a registered type whose PERMISSAO is 0 is refused; a type with no row passes here.
    if (q->IsEmpty() || q->FieldByName("PERMISSAO")->AsFloat() != 0) return std::nullopt;
    return TRecusa{"Operação não permitida! Usuário: " + Aspas(UsuarioAtual()) +
                       ", não tem permissão na oocorrencia a pagar: " + Aspas(q->FieldByName("DESCRICAO")->AsString()) +
                       ".  Por favor, verifique!",
                   TTipoAviso::Erro, "ID_OCORRENCIA_PAGAR"};
}

std::optional<TRecusa> ChecaOcorrencia(std::int64_t tipo, const std::string& complemento) {
    // Permission goes first, so a user without it gets that refusal even when the complement is
    // empty too.
    if (auto r = ChecaPermissaoTipo(tipo)) return r;
    if (complemento.empty()) return TRecusa{"Por Favor informe o Complemento!", TTipoAviso::Advertencia, "ID_OCORRENCIA_PAGAR"};
    return std::nullopt;
}

std::optional<TRecusa> ChecaPedidoExclusao(std::int64_t historico) {
    auto h = Historico(historico);
    // An occurrence that is no longer stored gives no refusal, here and in ChecaExclusao.
    if (h->IsEmpty()) return std::nullopt;
    auto direito = NovaQuery(Ocorrencias_sql::PermiteExcluir);
    direito->ParamByName("USUARIO")->SetAsString(titulos::UsuarioTitulos());
    direito->Open();
    // The general right to delete must be granted explicitly: no row for the user refuses just as
    // a 0 does. The type's permission below works the other way round, where a missing row lets
    // the deletion go on.
    if (direito->IsEmpty() || direito->Fields(0)->AsFloat() == 0)
        return TRecusa{"Usuário não possui permissão para excluir a Ocorrência !", TTipoAviso::Informacao, ""};
    auto tipo = Tipo(h->FieldByName("ID_OCORRENCIA_PAGAR")->AsInteger());
    if (!tipo->IsEmpty() && tipo->FieldByName("PERMISSAO")->AsFloat() == 0)
        return TRecusa{"Operação não permitida! Usuário: " + Aspas(UsuarioAtual()) +
                           ", não tem permissão na Ocorrência à pagar.  Por favor, verifique!",
                       TTipoAviso::Erro, ""};
    auto logistica = NovaQuery(Ocorrencias_sql::OcorrenciaLogistica);
    logistica->ParamByName("ID_HISTORICO_OCORRENCIA")->SetAsInteger(historico);
    logistica->Open();
    // A count or key above 0 in the first column ties the occurrence to logistics, and that same
    // value is printed in the message.
    if (!logistica->IsEmpty() && logistica->Fields(0)->AsInteger() > 0)
        return TRecusa{"Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (" +
                           logistica->Fields(0)->AsString() +
                           "). Por favor, efetue a exclusão pela tela de Ocorrência de Logística.",
                       TTipoAviso::Informacao, ""};
    return std::nullopt;
}

std::optional<TRecusa> ChecaExclusao(std::int64_t historico) {
    auto h = Historico(historico);
    if (h->IsEmpty()) return std::nullopt;
    // All three conditions must hold: an entry invoice, origin "A" and an observation starting
    // with "(CVF)". An occurrence with the prefix but another origin goes on to the next rule.
    if (!h->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->IsNull() && h->FieldByName("ORIGEM")->AsString() == "A" &&
        core::StartsStr("(CVF)", h->FieldByName("OBSERVACAO")->AsString()))
        return TRecusa{"Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de Vencimento em "
                       "dias Fixo. Por favor verifique.",
                       TTipoAviso::Erro, ""};
    auto tipo = Tipo(h->FieldByName("ID_OCORRENCIA_PAGAR")->AsInteger());
    // The order of deletion matters only for types that update the title; the others can go in any
    // order.
    if (!tipo->IsEmpty() && tipo->FieldByName("ATUALIZA_TITULO")->AsFloat() == 1) {
        auto ultima = NovaQuery(Ocorrencias_sql::UltimaQueAtualiza);
        ultima->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(h->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger());
        ultima->Open();
        // The comparison is on the exact creation time, not the day. If two such occurrences were
        // created at 10:00 and 11:00 and the query returns 11:00, deleting the 10:00 one is
        // refused.
        if (ultima->Fields(0)->AsDateTime() != h->FieldByName("DATA_CRIACAO")->AsDateTime())
            return TRecusa{"Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo "
                           "devem ser excluídas de acordo com a ordem de criação das mesmas, a última criada deverá ser a "
                           "primeira a ser excluída.",
                           TTipoAviso::Erro, ""};
    }
    return std::nullopt;
}

std::int64_t GravaOcorrencia(const TOcorrencia& o) {
    auto conexao = NovaQuery();
    db::Transaction t(*conexao->Database());
    const auto id = static_cast<std::int64_t>(ProximaSequencia("korva_fin.sq_historico_ocorrencia"));
    // One reading of the server clock feeds both DATA, cut to the day, and DATA_CRIACAO, with its
    // time, so the two cannot fall on different days. ChecaExclusao later compares DATA_CRIACAO.
    const core::TDateTime agora = DataHoraServidor();
    auto q = NovaQuery(Ocorrencias_sql::InsereOcorrencia);
    q->ParamByName("ID_HISTORICO_OCORRENCIA")->SetAsInteger(id);
    q->ParamByName("ID_OCORRENCIA_PAGAR")->SetAsInteger(o.tipo);
    q->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(o.titulo);
    q->ParamByName("DATA")->SetAsDate(core::DateOf(agora));
    q->ParamByName("USUARIO")->SetAsString(UsuarioAtual());
    q->ParamByName("COMPLEMENTO")->SetAsString(o.complemento);
    // Text beyond 1024 bytes is dropped without notice: 1500 bytes keep the first 1024. An empty
    // observation stays empty.
    q->ParamByName("OBSERVACAO")->SetAsString(o.observacao.substr(0, 1024));
    q->ParamByName("DATA_CRIACAO")->SetAsDateTime(agora);
    q->ExecSQL();
    t.Commit();
    return id;
}

std::optional<TRecusa> ExcluiOcorrencia(std::int64_t historico) {
    auto conexao = NovaQuery();
    db::Transaction t(*conexao->Database());
    // The check runs inside the transaction, next to the delete it guards; a refusal returns
    // before ExecSQL and Commit.
    if (auto r = ChecaExclusao(historico)) return r;
    auto q = NovaQuery(Ocorrencias_sql::ExcluiOcorrencia);
    q->ParamByName("ID_HISTORICO_OCORRENCIA")->SetAsInteger(historico);
    q->ExecSQL();
    t.Commit();
    return std::nullopt;
}

}  // namespace ocorrencias
