#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "edoc/integrations/Integracoes.h"

namespace edoc::integracoes {

namespace {

double Proximo(db::Database& banco, const char* sequencia) {
    db::Query q(&banco);
    q.SQL().Add(std::string("SELECT ") + sequencia + ".NEXTVAL ID FROM DUAL");
    q.Open();
    return q.FieldByName("ID")->AsFloat();
}

}  // namespace

void InserirNotificacao(db::Database& banco, const Notificacao& n) {
    db::Transaction t(banco);
    const double id = Proximo(banco, "KORVA.SQ_NOTIFICACAO");
    db::Query q(&banco);
    q.SQL().Add(
        "INSERT INTO KORVA.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO,"
        " TIPO, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA)"
        " VALUES (:ID, :PROCESSO, SYSDATE, TRIM(USER), 'E', :REMETENTE, :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0,"
        " 'KORVA_NFE.NOTA_FISCAL', :CHAVE, :EMPRESA)");
    q.ParamByName("ID")->SetAsFloat(id);
    q.ParamByName("PROCESSO")->SetAsInteger(n.processo);
    q.ParamByName("REMETENTE")->SetAsString(n.remetente);
    q.ParamByName("DESTINATARIO")->SetAsString(n.destinatario);
    q.ParamByName("ASSUNTO")->SetAsString(n.assunto);
    q.ParamByName("MENSAGEM")->SetAsString(n.mensagem);
    q.ParamByName("CHAVE")->SetAsString(n.chave);
    q.ParamByName("EMPRESA")->SetAsInteger(n.codigoEmpresa);
    q.ExecSQL();
    if (!n.nomeArquivo.empty()) {
        db::Query a(&banco);
        a.SQL().Add(
            "INSERT INTO KORVA.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO)"
            " VALUES (KORVA.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID, :ANEXO, :NOME)");
        a.ParamByName("ID")->SetAsFloat(id);
        a.ParamByName("ANEXO")->SetAsBlob(n.anexo);
        a.ParamByName("NOME")->SetAsString(n.nomeArquivo);
        a.ExecSQL();
    }
    t.Commit();
}

}  // namespace edoc::integracoes
