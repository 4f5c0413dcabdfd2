#include "invoicing/distribution/DistribuicaoComum.h"

#include "invoicing/distribution/U_DistribuicaoMarchant.sql.h"
#include "invoicing/distribution/U_DistribuicaoMarchantPeso.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/Transaction.h"
#include "shell/GlobalSessao.h"

namespace distribuicao {

std::string Texto(const std::vector<std::string>& linhas) {
    std::string texto;
    for (const std::string& l : linhas) texto += (texto.empty() ? "" : "\n") + l;
    return texto;
}

void Define(core::StringList& sql, const std::vector<std::string>& linhas) {
    sql.Clear();
    for (const std::string& l : linhas) sql.Add(l);
}

// The classic conversion of the missing key would tell the user nothing; the code does.
std::int64_t ChaveCondicao(const std::string& codigo) {
    Variant chave = BuscaValor("KORVA_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                               "CODIGO_CONDICAO_PAGAMENTO", Variant(codigo));
    if (chave.IsNull())
        throw core::Exception("Condição de Pagamento \"" + codigo +
                              "\" não cadastrada. Informe uma Condição de Pagamento!");
    return chave.AsInteger();
}

std::string Numero(double v) { return core::FloatToStr(v); }

void LeDisponivel(db::Query* q, std::int64_t pedido, const std::string& codigo) {
    q->Close();
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
    q->ParamByName("CODIGO_PRODUTO")->SetAsString(codigo);
    q->Open();
}

double Disponivel(const db::Query* q) {
    if (!q->Active() || q->IsEmpty()) return 0;
    return q->FieldByName("QUANTIDADE")->AsFloat();
}

std::optional<std::string> RecusaEspecie(std::int64_t especie) {
    auto q = NovaQuery(U_DistribuicaoMarchantPeso_sql::EspecieComConta);
    q->ParamByName("ID_ESPECIE_COBRANCA")->SetAsInteger(especie);
    q->Open();
    if (!q->IsEmpty()) return std::nullopt;
    return "Espécie de Cobrança não configurada no Cadastro de Conta Corrente por Espécie de Cobrança! Verifique! ";
}

void GravaCabecalho(db::Query& cabecalho) {
    try {
        db::Transaction t(*cabecalho.Database());
        cabecalho.Post();
        cabecalho.ApplyUpdates();
        cabecalho.CommitUpdates();
        t.Commit();
    } catch (...) {
        cabecalho.CancelUpdates();
        throw;
    }
}

void ExcluiSemItens(TModoDistribuicao modo, std::int64_t pedido) {
    auto d = NovaQuery(modo == TModoDistribuicao::Peso ? U_DistribuicaoMarchantPeso_sql::ExcluiSemItens
                                                       : U_DistribuicaoMarchant_sql::ExcluiSemItens);
    d->ParamByName("p_sequencial_pedido")->SetAsInteger(pedido);
    d->ExecSQL();
}

void Desfaz(TModoDistribuicao modo, std::int64_t numero) {
    auto q = NovaQuery(modo == TModoDistribuicao::Peso ? U_DistribuicaoMarchantPeso_sql::Desfaz
                                                       : U_DistribuicaoMarchant_sql::Desfaz);
    q->ParamByName("ID_DISTRIBUICAO_MARCHANT")->SetAsInteger(numero);
    q->ExecSQL();
}

}  // namespace distribuicao
