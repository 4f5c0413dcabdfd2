/*
 * Builds the order header's lookup statements as text plus named integer values, opens them and
 * reduces the results to yes/no answers, keys or a team code. The statement builders only pair a
 * text with its values; the query runs when AbreConsulta opens it, or later when a caller does.
 * The checks go through Numero or ChaveConsulta, where no row reads as 0, so 0 means "none"
 * throughout. The limit, readiness and rounding functions at the end work on their arguments alone
 * and touch no database.
 */
#include "orders/pedido/PedidoCabecalho.h"

#include <cmath>
#include <set>

#include "orders/pedido/PedidoCabecalho.sql.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/Query.h"
#include "shell/GlobalSessao.h"

namespace pedidos {

// Infinity and NaN are refused here because they have no numeric literal; the text overload also
// ends in this function.
std::string LiteralNumero(double valor) {
    if (!std::isfinite(valor)) throw core::EConvertError("Valor numérico inválido");
    return core::DecimalText(valor);
}

// The typed text is parsed and then written again from the number, so what the user typed never
// reaches the statement itself.
std::string LiteralNumero(const std::string& texto) {
    double valor = 0;
    if (!core::TryStrToFloat(texto, valor) || !std::isfinite(valor))
        throw core::EConvertError("'" + texto + "' não é um valor numérico válido");
    return LiteralNumero(valor);
}

// The result includes its own surrounding quotes, so callers must not add more: D'Avila becomes
// 'D''Avila', and an empty text becomes ''.
std::string LiteralTexto(const std::string& texto) {
    std::string r = "'";
    for (char c : texto) {
        if (c == '\'') r += '\'';
        r += c;
    }
    return r + "'";
}

namespace sql = PedidoCabecalho_sql;

std::string ConsultaPedido::Texto() const {
    std::string r;
    // The line break keeps the last word of one line apart from the first word of the next.
    for (const std::string& linha : texto) r += (r.empty() ? "" : "\n") + linha;
    return r;
}

std::vector<std::pair<std::string, Variant>> ConsultaPedido::Codigos() const {
    // The dialog binds every value it is given: only those the statement names.
    const std::string t = Texto();
    std::vector<std::pair<std::string, Variant>> r;
    for (const auto& [nome, v] : valores)
        if (t.find(":" + nome) != std::string::npos) r.emplace_back(nome, Variant(v));
    return r;
}

// Values are bound before Open, and a name the statement lacks is skipped, which lets one value
// list serve several statements. The query comes back open and belongs to the caller.
std::unique_ptr<db::Query> AbreConsulta(const ConsultaPedido& consulta) {
    auto q = NovaQuery(consulta.texto);
    for (const auto& [nome, v] : consulta.valores)
        if (db::Param* p = q->Params().FindParam(nome)) p->SetAsInteger(v);
    q->Open();
    return q;
}

std::optional<ConsultaPedido> ConsultaCategorias(int filtro, std::int64_t representante, std::int64_t cliente,
                                                 std::int64_t empresa, std::optional<std::int64_t> categoria) {
    const std::vector<std::string>* texto = nullptr;
    switch (filtro) {
        case 0: texto = &sql::CategoriasFiltro0; break;
        case 1: texto = &sql::CategoriasFiltro1; break;
        case 2: texto = &sql::CategoriasFiltro2; break;
        case 3: texto = &sql::CategoriasFiltro3; break;
        default: return std::nullopt;  // no category is open under an unknown filter
    }
    // COM_CATEGORIA tells "no category given" apart from a given category 0, since CATEGORIA is 0
    // in both cases. COM_NUMERO does the same for NUMERO in ConsultaTabelasPreco.
    return ConsultaPedido{*texto,
                          {{"REPRESENTANTE", representante},
                           {"CLIENTE", cliente},
                           {"EMPRESA", empresa},
                           {"COM_CATEGORIA", categoria ? 1 : 0},
                           {"CATEGORIA", categoria.value_or(0)}}};
}

ConsultaPedido ConsultaTabelasPreco(std::int64_t cliente, std::int64_t representante, bool descentralizada,
                                    std::int64_t empresa, std::optional<std::int64_t> numero) {
    return ConsultaPedido{sql::TabelasPreco,
                          {{"CLIENTE", cliente},
                           {"REPRESENTANTE", representante},
                           {"DESCENTRALIZADA", descentralizada ? 1 : 0},
                           {"EMPRESA", empresa},
                           {"COM_NUMERO", numero ? 1 : 0},
                           {"NUMERO", numero.value_or(0)}}};
}

namespace {

// The first column of the statement's first row (0 when none or null).
double Numero(const ConsultaPedido& consulta) {
    auto q = AbreConsulta(consulta);
    return q->IsEmpty() ? 0 : q->Fields(0)->AsFloat();
}

// The same, for a key: read whole.
std::int64_t ChaveConsulta(const ConsultaPedido& consulta) {
    // The key stays an integer all the way; passing through Numero's double would lose digits
    // above 2^53.
    auto q = AbreConsulta(consulta);
    return q->IsEmpty() || q->Fields(0)->IsNull() ? 0 : q->Fields(0)->AsInteger();
}

}  // namespace

bool TabelaBloqueada(std::int64_t numero, bool descentralizada, std::int64_t empresa) {
    return Numero({sql::TabelaBloqueada,
                   {{"NUMERO", numero}, {"DESCENTRALIZADA", descentralizada ? 1 : 0}, {"EMPRESA", empresa}}}) > 0;
}

bool CondicaoAutorizada(std::int64_t condicao, std::int64_t cliente, std::int64_t empresa) {
    return Numero({sql::CondicaoAutorizada, {{"CONDICAO", condicao}, {"CLIENTE", cliente}, {"EMPRESA", empresa}}}) > 0;
}

ConsultaPedido ConsultaCondicoes(std::int64_t cliente, std::int64_t empresa, std::int64_t tabela) {
    return {sql::CondicoesDoPedido, {{"CLIENTE", cliente}, {"EMPRESA", empresa}, {"TABELA", tabela}}};
}

ConsultaPedido ConsultaCondicoesPrincipais(std::int64_t cliente, std::int64_t empresa, std::int64_t tabela) {
    return {sql::CondicoesPrincipaisDoPedido, {{"CLIENTE", cliente}, {"EMPRESA", empresa}, {"TABELA", tabela}}};
}

ConsultaPedido PesquisaCondicoes(std::int64_t cliente, std::int64_t empresa, std::int64_t tabela) {
    return {sql::PesquisaCondicoesDoPedido, {{"CLIENTE", cliente}, {"EMPRESA", empresa}, {"TABELA", tabela}}};
}

bool CondicaoNaTabela(std::int64_t condicao, std::int64_t tabela) {
    return Numero({sql::CondicaoNaTabela, {{"CONDICAO", condicao}, {"TABELA", tabela}}}) > 0;
}

// The three sources are tried in order and later ones are not queried once one answers. Only the
// first row of the customer's species is read, so that statement's row order decides which one
// wins. A 0 from the latest invoiced order counts as not found and falls through to the company's
// default.
std::int64_t BuscaEspecieCobrancaPadrao(std::int64_t condicao, std::int64_t categoria, std::int64_t cliente,
                                        std::int64_t empresa) {
    auto q = AbreConsulta({sql::EspeciesDoCliente, {{"CLIENTE", cliente}, {"CONDICAO", condicao}}});
    if (!q->IsEmpty()) return q->Fields(0)->AsInteger();
    const std::int64_t ultima = ChaveConsulta(
        {sql::EspecieUltimoPedidoFaturado, {{"CLIENTE", cliente}, {"EMPRESA", empresa}, {"CATEGORIA", categoria}}});
    if (ultima != 0) return ultima;
    return ChaveConsulta({sql::EspeciePadraoEmpresa, {{"EMPRESA", empresa}}});
}

bool AtivaConsultaSEFAZ(std::int64_t categoria) {
    if (categoria == 0) return true;
    return Numero({sql::CategoriaConsultaSefaz, {{"CATEGORIA", categoria}}}) > 0;
}

bool PedidoDistribuidoComFilhos(std::int64_t pedido, bool derivado, int distribuicaoRede) {
    // The two values already at hand are tested first, so derived or undistributed orders cost no
    // query.
    if (derivado || distribuicaoRede != 1) return false;
    return Numero({sql::PedidosDerivados, {{"PEDIDO", pedido}}}) > 0;
}

std::string BuscaEquipeVendaPadrao(std::int64_t representante) {
    auto q = AbreConsulta({sql::EquipesDoRepresentante, {{"REPRESENTANTE", representante}}});
    // The set collapses repeated rows: a representative listed twice in the same team still yields
    // that team, while two different codes yield an empty text.
    std::set<std::string> codigos;
    for (q->First(); !q->Eof(); q->Next()) codigos.insert(q->FieldByName("CODIGO_EQUIPE_VENDA")->AsString());
    if (codigos.size() != 1) return "";
    return *codigos.begin();
}

// A negative customer limit also shuts out the network's: (-1, 500) gives 0, while (0, 500) gives
// 500.
double LimitePedidoVigente(double limiteCliente, double limiteRede) {
    if (limiteCliente > 0) return limiteCliente;
    if (limiteCliente == 0 && limiteRede > 0) return limiteRede;
    return 0;
}

bool ExcedeLimitePedido(const std::string& tipoEspecie, double limite, double valorPedido, double valorPendente) {
    if (tipoEspecie == "CT" || limite <= 0) return false;
    // The comparison is strict, so reaching the limit exactly is allowed: 700 plus 300 pending
    // against 1000 passes. Both sides go through DecimalValue so that they are compared in the
    // same form.
    return core::DecimalValue(valorPedido + valorPendente) > core::DecimalValue(limite);
}

bool ExcedeLimiteCredito(const std::string& tipoEspecie, int bloqueioCategoria, int bloqueioCliente,
                         double valorPendente, double disponivel) {
    if (tipoEspecie == "CT") return false;
    // The order's own value is not added here, unlike in ExcedeLimitePedido; valorPendente is
    // compared as the caller passes it. With both block flags at 1, a negative available amount is
    // exceeded even by a pending value of 0.
    return bloqueioCategoria == 1 && bloqueioCliente == 1 &&
           core::DecimalValue(valorPendente) > core::DecimalValue(disponivel);
}

int PrimeiraPendencia(const Prontidao& p) {
    // The array position is the returned index, so this order must match Prontidao, and a new flag
    // needs the loop bound changed too. With cliente and secao set but not categoria, the result
    // is 2.
    const bool flags[] = {p.cliente,          p.secao,         p.categoria,   p.tabelaPreco,       p.condicaoPagamento,
                          p.especiePagamento, p.notaDevolucao, p.dataEntrega, p.quantidadePrevista};
    for (int i = 0; i < 9; ++i)
        if (!flags[i]) return i;
    return -1;
}

// Only the third decimal decides; later ones are cut off before the test, so 2.3449 gives 2.34.
// For 2.345 the cut values are 2.34 and 2.345, their difference times 1000 is 5, and 0.01 is
// added.
double Truncar(double valor) {
    const double v = core::DecimalValue(valor);
    const double duas = core::TruncDecimal(v, 2);
    const double terceira = std::fabs(core::TruncDecimal(v, 3) - duas) * 1000;
    // The difference is rounded before the test because binary arithmetic can leave it just under
    // 5. The step follows the sign of v, not of duas, so -2.345 gives -2.35 and -0.005, whose
    // two-decimal cut is zero, still gives -0.01.
    if (core::RoundDecimal(terceira, 0) >= 5) return core::DecimalValue(duas + (v < 0 ? -0.01 : 0.01));
    return duas;
}

}  // namespace pedidos
