/*
 * Answers whether an instruction or a comment of a title may be posted, changed or deleted, and
 * with which message it is refused. The Pode functions judge the row in memory alone, while most
 * of the Recusa functions open a query for what the row does not hold. Their tests stop at the
 * first refusal, so the order of the tests decides which message the user sees, and an empty
 * optional means that nothing stands in the way. Legendas stands apart: it works out captions and
 * visibility from the currencies it is given, without the database. No state is kept between
 * calls.
 */
#include "receivables/titles/AbasTitulo.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "receivables/titles/AbasTitulo.sql.h"
#include "shell/GlobalSessao.h"

namespace titulos {

namespace {

// Shared by the posting and the deletion refusal, so both send the user to the same program.
const char* const kDevolucaoFinanceira =
    "Esta instrução foi gerada através da uma devolução financeira, utilize este programa (Devolução Financeira) "
    "para efetuar a manutenção da instrução.";

// Shared by the posting check and the code lookup, which both know the instruction's description;
// the deletion check words its own message without it.
RecusaTitulo SemPermissao(const std::string& usuario, const std::string& descricao) {
    return {RecusaTitulo::Tipo::Informacao, "Operação não permitida! Usuário: \"" + usuario +
                                                "\", não tem permissão na instrução de cobrança: \"" + descricao +
                                                "\".  Por favor, verifique"};
}

}  // namespace

// The null test comes first because the other tests read through the pointer. Either mark is
// enough to block: an instruction sent but not yet answered can no longer be deleted.
bool PodeExcluirInstrucao(const InstrucaoDoTitulo* atual, bool consulta) {
    return atual && !atual->remetida && !atual->retornada && !consulta;
}

// With aprovacaoPagamento 1, a type that needs approval and status "A", the answer is false; any
// other status, even an empty one, gives true. With aprovacaoPagamento 0 the status is not looked
// at. Unlike deletion, having been sent does not matter here.
bool PodeModificarInstrucao(const InstrucaoDoTitulo* atual, int aprovacaoPagamento) {
    if (!atual) return false;
    if (aprovacaoPagamento != 0 && atual->necessitaAprovacao) return atual->situacaoAprovacao != "A";
    return true;
}

std::optional<RecusaTitulo> RecusaInstrucao(const InstrucaoDoTitulo& i, const std::string& usuario,
                                            bool complementoEditavel) {
    // Code 0 stands for nothing chosen and is refused without a query, with the same message as a
    // code the query does not find.
    if (i.codigo == 0)
        return RecusaTitulo{RecusaTitulo::Tipo::Erro,
                            "É necessário informar uma instrução de cobrança! Por Favor verifique! ."};
    auto q = NovaQuery(AbasTitulo_sql::Q_TipoInstrucaoTitulo);
    q->ParamByName("codigo")->SetAsInteger(i.codigo);
    q->Open();
    if (q->IsEmpty())
        return RecusaTitulo{RecusaTitulo::Tipo::Erro,
                            "É necessário informar uma instrução de cobrança! Por Favor verifique! ."};
    // Tested once the type is known to exist, since the message takes the description from the row
    // just read.
    if (q->FieldByName("permissao_usuario")->AsInteger() == 0)
        return SemPermissao(usuario, q->FieldByName("descricao")->AsString());
    if (q->FieldByName("campo_modificacao")->AsString() == "I")
        return RecusaTitulo{RecusaTitulo::Tipo::Aviso,
                            "ATENÇÃO: Instrução que altera a espécie de cobrança do titulo deverá ser cadastrada a "
                            "partir do programa específico para inclusão de instruções -> \"Cadastro de Instruções\""};
    if (i.devolucaoFinanceira) return RecusaTitulo{RecusaTitulo::Tipo::Erro, kDevolucaoFinanceira};
    // Asked last, and only when the user can type in the field; otherwise the refusal would demand
    // something the user has no way to supply.
    if (complementoEditavel && i.complemento.empty())
        return RecusaTitulo{RecusaTitulo::Tipo::Erro,
                            "É necessário preencher o complemento para esta instrução! Por Favor verifique! ."};
    return std::nullopt;
}

// Goes from the user's rights to the title's history and then to the instruction's origin, so a
// user without the right learns nothing about the other two.
std::optional<RecusaTitulo> RecusaExclusaoInstrucao(const InstrucaoDoTitulo& i, const std::string& usuario) {
    {
        // The inner block ends this query before the next one is made and lets both use the same
        // name.
        auto q = NovaQuery(AbasTitulo_sql::Q_PermiteExcluir);
        q->ParamByName("CODIGO_INSTRUCAO_COBRANCA")->SetAsInteger(i.codigo);
        q->Open();
        // Two separate rights: first to delete instructions at all, where a missing row counts as
        // no, then to use this particular instruction.
        if (q->IsEmpty() || q->FieldByName("PERMITE_EXCLUIR_INSTRUCOES")->AsInteger() == 0)
            return RecusaTitulo{RecusaTitulo::Tipo::Informacao, "Usuário não possui permissão para excluir a Instrução !"};
        if (q->FieldByName("PERMISSAO")->AsInteger() == 0)
            return RecusaTitulo{RecusaTitulo::Tipo::Informacao,
                                "Operação não permitida! Usuário: \"" + usuario +
                                    "\", não tem permissão na instrução de cobrança.  Por favor, verifique!"};
    }
    // The order of deletion matters only for instructions that changed the title; others skip this
    // query and may go in any order.
    if (i.atualizaTitulo) {
        auto q = NovaQuery(AbasTitulo_sql::Q_UltimaAtualizacao);
        q->ParamByName("SEQUENCIAL_TITULO_RECEBER")->SetAsInteger(i.titulo);
        q->Open();
        const db::Field* f = q->FieldByName("DATA_CRIACAO");
        // The instruction must be the newest, which is tested by equal creation times. If the
        // title's latest is 14:00 and this one was made at 13:00, it is refused; at 14:00 it
        // passes. The times must match exactly, so criacao has to carry the stored precision. An
        // instruction without a creation time is refused when the title has a latest one, and a
        // null latest blocks nothing.
        if (!f->IsNull() && (!i.criacao || f->AsDateTime() != *i.criacao))
            return RecusaTitulo{RecusaTitulo::Tipo::Erro,
                                "Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do "
                                "titulo devem ser excluídas de acordo com a ordem de criação das mesmas, a última "
                                "criada deverá ser a primeira a ser excluída."};
    }
    if (i.devolucaoFinanceira) return RecusaTitulo{RecusaTitulo::Tipo::Erro, kDevolucaoFinanceira};
    return std::nullopt;
}

// When the code is not found, tipo is left untouched. When only the permission is missing, tipo is
// already filled, because the message needs the description; a caller must therefore go by the
// returned refusal and not by tipo.
std::optional<RecusaTitulo> LeInstrucaoVisivel(std::int64_t codigo, const std::string& usuario,
                                               TipoInstrucaoTitulo& tipo) {
    auto q = NovaQuery(AbasTitulo_sql::Q_InstrucaoVisivel);
    q->ParamByName("codigo")->SetAsInteger(codigo);
    q->Open();
    if (q->IsEmpty()) return RecusaTitulo{RecusaTitulo::Tipo::Erro, "A instrução de cobrança informada não é válida."};
    tipo.descricao = q->FieldByName("descricao")->AsString();
    tipo.tipoComplemento = q->FieldByName("tipo_complemento")->AsString();
    tipo.temComplemento = q->FieldByName("tem_complemento")->AsInteger() == 1;
    if (q->FieldByName("PERMISSAO_USUARIO")->AsInteger() == 0) return SemPermissao(usuario, tipo.descricao);
    return std::nullopt;
}

std::optional<RecusaTitulo> RecusaAlteracaoComentario(const std::string& autor, const std::string& usuario) {
    if (autor == usuario) return std::nullopt;
    return RecusaTitulo{RecusaTitulo::Tipo::Mensagem,
                        "Não foi possível alterar o comentário. Apenas o usuário de criação poderá altera-lo!"};
}

// Either of two company settings is enough to allow it, and a company without a settings row
// allows nobody.
std::optional<RecusaTitulo> RecusaExclusaoComentario(std::int64_t empresa, const std::string& autor,
                                                     const std::string& usuario) {
    auto q = NovaQuery(AbasTitulo_sql::Q_PermiteExcluirComentario);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    q->Open();
    if (!q->IsEmpty()) {
        if (q->FieldByName("BO_PERMITE_USUARIO_EXCLUIR")->AsInteger() == 1 && autor == usuario) return std::nullopt;
        // This path does not compare the author, so a collection user may also delete a comment of
        // their own through it, even where the authors' setting is off.
        if (q->FieldByName("BO_PERMITE_OUTROS_EXCLUIR")->AsInteger() == 1 &&
            !q->FieldByName("USUARIO_COBRANCA")->IsNull())
            return std::nullopt;
    }
    return RecusaTitulo{RecusaTitulo::Tipo::Mensagem,
                        "Não foi possível excluir o comentário. Por favor, verifique os parametros de \"Crédito e "
                        "Cobrança\" nos Parâmetros de Vendas!"};
}

// An empty answer can mean an unknown id as well as a comment without text.
std::string ComentarioInteiro(std::int64_t id) {
    auto q = NovaQuery(AbasTitulo_sql::Q_ComentarioInteiro);
    q->ParamByName("ID")->SetAsInteger(id);
    q->Open();
    return q->IsEmpty() ? std::string() : q->FieldByName("COMENTARIO")->AsString();
}

// For example, with foreign currencies 2 and 3 configured and a title received in 3, only the
// second "Liquidado" column shows. The captions are filled even for columns that stay hidden.
LegendasMoeda Legendas(const MoedasTitulo& m) {
    LegendasMoeda l;
    l.nacional = "Moeda Nacional (" + m.cifraNacional + ") ";
    l.estrangeira = m.cifraIndice;
    l.exibeEstrangeira = m.indice != 0 && m.indice != m.nacional;  // a title without index is national
    l.liquidado1 = "Liquidado (" + m.cifraEstrangeira1 + ") ";
    l.liquidado2 = "Liquidado (" + m.cifraEstrangeira2 + ") ";
    // The test against 0 keeps an unconfigured currency out. With recebida1 = 2, recebida2 = 0 and
    // estrangeira2 = 0, the zeros would otherwise match and show a column without a symbol.
    auto recebida = [&](std::int64_t moeda) { return moeda != 0 && (m.recebida1 == moeda || m.recebida2 == moeda); };
    // Any receipt in a foreign currency settles the matter here. If that currency is neither of
    // the configured ones, both columns stay hidden and the rule below is not tried.
    if (m.recebida1 != 0 || m.recebida2 != 0) {
        l.exibe1 = recebida(m.estrangeira1);
        l.exibe2 = recebida(m.estrangeira2);
    } else if (m.contaMoedaInternacional == 0) {
        l.exibe1 = m.estrangeira1 != 0;
        l.exibe2 = m.estrangeira2 != 0;
    }
    return l;
}

}  // namespace titulos
