#include "integrations/U_Reclassificacao.h"
#include "integrations/U_Reclassificacao.sql.h"

#include "integrations/Webhooks.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "shell/GlobalSessao.h"

namespace {

const char* const kApi = "BrivaltoWebhooks";
const char* const kRecurso = "Reclassificacao";

// A row as an object: its labels in lower case; texts as strings, numbers as numbers,
// dates as "yyyy-mm-dd hh:nn:ss".
integrations::json::Valor Linha(db::Query& q) {
    namespace json = integrations::json;
    json::Valor o = json::Valor::Objeto();
    for (int i = 0; i < q.FieldCount(); ++i) {
        db::Field* f = q.Fields(i);
        const std::string nome = core::LowerCase(f->FieldName());
        if (f->IsNull()) {
            o.Com(nome, json::Valor());
            continue;
        }
        switch (f->DataType()) {
            case db::FieldType::Integer:
                o.Com(nome, json::Valor::Numero(std::to_string(f->AsInteger())));
                break;
            case db::FieldType::Float:
                o.Com(nome, json::Valor::Numero(core::DecimalText(f->AsFloat())));
                break;
            case db::FieldType::DateTime:
            case db::FieldType::Date:
                o.Com(nome, json::Valor::Texto(core::FormatDateTime("yyyy-mm-dd hh:nn:ss", f->AsDateTime())));
                break;
            default:
                o.Com(nome, json::Valor::Texto(f->AsString()));
        }
    }
    return o;
}

// The header and item statements of each kind of document.
struct Consultas {
    const char* tipo;
    const std::vector<std::string>& cabecalho;
    const std::vector<std::string>& itens;
};

const Consultas* ConsultasDoTipo(const std::string& tipo) {
    static const Consultas tabela[] = {
        {"FAT", U_Reclassificacao_sql::CabecalhoFaturamento, U_Reclassificacao_sql::ItensFaturamento},
        {"NF", U_Reclassificacao_sql::CabecalhoNotaEntrada, U_Reclassificacao_sql::ItensNotaEntrada},
        {"OP", U_Reclassificacao_sql::CabecalhoProducao, U_Reclassificacao_sql::ItensProducao},
        {"EP", U_Reclassificacao_sql::CabecalhoDesossa, U_Reclassificacao_sql::ItensDesossa},
    };
    for (const Consultas& c : tabela)
        if (tipo == c.tipo) return &c;
    return nullptr;
}

}  // namespace

std::string TReclassificacao::Post_Reclassificacao(const std::string& AId_Reclassificacao, const std::string& AOperacao,
                                                   const std::string& AJsonRetorno,
                                                   const std::string& ATipoReclassificacao) {
    return Post_Reclassificacao(TArgumentosReclassificacao{.AId_Reclassificacao = AId_Reclassificacao,
                                                           .AOperacao = AOperacao,
                                                           .ATipoReclassificacao = ATipoReclassificacao,
                                                           .AJsonRetorno = AJsonRetorno});
}

std::string TReclassificacao::Post_Reclassificacao(const TArgumentosReclassificacao& a) {
    try {
        const Consultas* consultas = ConsultasDoTipo(a.ATipoReclassificacao);
        if (consultas == nullptr)
            return "Tipo de reclassificação desconhecido: \"" + a.ATipoReclassificacao +
                   "\" (esperado FAT, NF, OP ou EP).";
        integrations::TConexao conexao(opcoes_);
        if (!conexao.RecursoHabilitado(kApi, kRecurso)) return "OK";
        std::string numero = core::Trim(a.AId_Reclassificacao);
        if (numero.empty() || numero.size() > 18 || numero.find_first_not_of("0123456789") != std::string::npos) numero = "0";
        const std::int64_t id = std::stoll(numero);
        auto cabecalho = NovaQuery(consultas->cabecalho);
        cabecalho->ParamByName("ID_RECLASSIFICACAO")->SetAsInteger(id);
        cabecalho->Open();
        if (cabecalho->IsEmpty()) return "OK";
        auto itens = NovaQuery(consultas->itens);
        itens->ParamByName("ID_RECLASSIFICACAO")->SetAsInteger(id);
        itens->Open();
        if (itens->IsEmpty()) return "Não foi encontrado o item para a Reclassificacao informada: " + a.AId_Reclassificacao;
        integrations::json::Valor lista = integrations::json::Valor::Lista();
        for (; !itens->Eof(); itens->Next()) lista.Adiciona(Linha(*itens));
        integrations::json::Valor dados = Linha(*cabecalho);
        dados.Com("itens", std::move(lista));
        integrations::json::Valor corpo =
            integrations::TConexao::RetornaHeadJson("Reclassificacao", integrations::TConexao::RetornaOperacao(a.AOperacao),
                                                   numero);
        corpo.Com("dados", std::move(dados));
        int status = 0;
        // Always a POST: the caller's letter names only the log word and "operacao".
        return conexao.RequestJson(kApi, "I", conexao.RetornaNomeServico(kApi, kRecurso), a.AId_Reclassificacao, corpo,
                                   status, a.AOperacao, a.AJsonRetorno);
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    }
}
