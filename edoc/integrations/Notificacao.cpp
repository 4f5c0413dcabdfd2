/*
 * Writes a notification and its optional attachment under one id, inside a single transaction. The
 * id is fetched first because both inserts need it, and Commit comes last so that the two rows
 * appear together.
 */
#include <cstdint>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "edoc/integrations/Consulta.h"
#include "edoc/integrations/Integracoes.h"
#include "edoc/integrations/Notificacao.sql.h"

namespace edoc::integracoes {

namespace {

std::int64_t ProximaNotificacao(db::Database& banco) {
    db::Query q(&banco);
    Texto(q, Notificacao_sql::ProximaNotificacao);
    q.Open();
    // Reads the row without testing for the end, so the query has to return one.
    return q.FieldByName("ID")->AsInteger();
}

}  // namespace

void InserirNotificacao(db::Database& banco, const Notificacao& n) {
    db::Transaction t(banco);
    const std::int64_t id = ProximaNotificacao(banco);
    db::Query q(&banco);
    Texto(q, Notificacao_sql::InsereNotificacao);
    q.ParamByName("ID")->SetAsInteger(id);
    q.ParamByName("PROCESSO")->SetAsInteger(n.processo);
    q.ParamByName("REMETENTE")->SetAsString(n.remetente);
    q.ParamByName("DESTINATARIO")->SetAsString(n.destinatario);
    q.ParamByName("ASSUNTO")->SetAsString(n.assunto);
    q.ParamByName("MENSAGEM")->SetAsString(n.mensagem);
    q.ParamByName("CHAVE")->SetAsString(n.chave);
    q.ParamByName("EMPRESA")->SetAsInteger(n.codigoEmpresa);
    q.ExecSQL();
    // The file name decides, not the content: a named file with no bytes still gets its row, and
    // bytes without a name are not stored.
    if (!n.nomeArquivo.empty()) {
        db::Query a(&banco);
        Texto(a, Notificacao_sql::InsereAnexo);
        a.ParamByName("ID")->SetAsInteger(id);
        a.ParamByName("ANEXO")->SetAsBlob(n.anexo);
        a.ParamByName("NOME")->SetAsString(n.nomeArquivo);
        a.ExecSQL();
    }
    t.Commit();
}

}  // namespace edoc::integracoes
