// The titles tab's steps (TitulosNota.h); statements in U_Faturamento_Nota_Saida.sql.
#include "invoicing/outgoing_note/TitulosNota.h"

#include "invoicing/outgoing_note/U_Faturamento_Nota_Saida.sql.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "shell/GlobalSessao.h"

namespace notas_saida {

namespace sql = U_Faturamento_Nota_Saida_sql;

// Refuses a request for titles before anything is written, runs the generation and words the
// number proposed for a title. The checks go from the cheapest to the dearest: agent and species
// first, through the same function that guards an added title, then the typed condition code, then
// its row in the database. An empty optional means accepted, and just then does the caller hold
// the condition key that the generation takes.
std::optional<TRecusaTitulos> RecusaAdicao(std::int64_t agente, std::int64_t especie) {
    if (agente == 0) return TRecusaTitulos{"Agente de Vendas deve ser informado!", TCampoTitulo::Agente};
    if (especie == 0) return TRecusaTitulos{"Espécie de cobrança deve ser informada!", TCampoTitulo::Especie};
    return std::nullopt;
}

std::optional<TRecusaTitulos> RecusaGeracao(std::int64_t agente, std::int64_t especie, const std::string& codigo,
                                            std::int64_t& condicao) {
    if (auto r = RecusaAdicao(agente, especie)) return r;
    if (codigo == "0" || codigo.empty())
        return TRecusaTitulos{"Condição de Pagamento deve ser informada!", TCampoTitulo::Condicao};
    auto q = NovaQuery(sql::CondicaoPagamento);
    q->ParamByName("CODIGO")->SetAsString(codigo);
    q->Open();
    if (q->IsEmpty()) return TRecusaTitulos{"Condição de Pagamento não cadastrada!", TCampoTitulo::Condicao};
    condicao = q->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsInteger();
    return std::nullopt;
}

void GeraTitulos(std::int64_t nota, std::int64_t agente, std::int64_t especie, std::int64_t condicao) {
    auto q = NovaQuery(sql::GeraTitulo);
    // The transaction opens on the query's own database before the statement runs, and Commit is
    // the last step, so an exception from ExecSQL leaves without reaching it.
    db::Transaction t(*q->Database());
    q->ParamByName("sequencial_nota_saida")->SetAsInteger(nota);
    q->ParamByName("agente")->SetAsInteger(agente);
    q->ParamByName("especie")->SetAsInteger(especie);
    q->ParamByName("condicao")->SetAsInteger(condicao);
    q->ExecSQL();
    t.Commit();
}

std::string NumeroProposto(bool frigSoap, const std::string& notaSaida, std::int64_t contador) {
    if (!frigSoap) return {};
    return notaSaida + "-" + std::to_string(contador);
}

}  // namespace notas_saida
