/*
 * Measures a price reduction against release bands and runs the small lookups that the editor and
 * the save of a release rest on. AvaliaFaixas works purely on the values it is handed, so a caller
 * first reads the bands with FaixasDoUsuario and the out-of-band right with PermiteForaFaixa and
 * passes both in. The lookups each open their own query and keep no state, so a second call reads
 * the database again.
 */
#include "orders/liberacao/LiberacaoPreco.h"

#include "orders/liberacao/U_LiberacaoPreco.sql.h"
#include "platform/core/Decimal.h"
#include "platform/core/Format.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace liberacao {

namespace sql = U_LiberacaoPreco_sql;

namespace {

// Prices carry four decimals: the difference is taken on those digits, not on the binary
// remainder of the subtraction.
double Reducao(double anterior, double liberado) { return core::RoundDecimal(anterior - liberado, 6); }

}  // namespace

// From 3.00 to 2.00 the difference of 1 gives 33.3333333333 after the inner rounding and 33.33 at
// the end. The inner rounding to ten digits removes binary noise, so that a true half reaches the
// final rounding as a half. A previous price of 0 gives 0 and avoids the division.
double PercentualReducao(double anterior, double liberado) {
    if (anterior == 0) return 0;
    return ArredondaDecimais(2, core::RoundDecimal(Reducao(anterior, liberado) / anterior * 100, 10));
}

double ValorReducao(double anterior, double liberado) { return ArredondaDecimais(2, Reducao(anterior, liberado)); }

AvaliacaoFaixa AvaliaFaixas(const std::vector<Faixa>& faixas, double anterior, double liberado,
                            bool permiteForaFaixa) {
    AvaliacaoFaixa r;
    // An empty list is settled first because the refusal below reads faixas.back(), which needs at
    // least one band.
    if (faixas.empty()) {
        if (permiteForaFaixa) r.permitida = r.foraAlcada = true;
        else r.mensagem = "Usuário não tem permissão para liberação de preço.";
        return r;
    }
    const double percentual = PercentualReducao(anterior, liberado);
    const double valor = ValorReducao(anterior, liberado);
    for (const Faixa& f : faixas) {
        const double medida = f.tipo == "V" ? valor : percentual;
        // Both ends belong to the band. From 100 to 94.996 is 5.004 percent, measured as 5.00, and
        // so still fits a band of 0 to 5.
        if (f.minimo <= medida && medida <= f.maximo) {
            r.permitida = true;
            return r;
        }
    }
    if (permiteForaFaixa) {
        r.permitida = r.foraAlcada = true;
        return r;
    }
    // The last band names what is refused: the released price for money, else the percentage.
    r.mensagem = "Usuário não tem permissão de liberação de preço de " +
                 (faixas.back().tipo == "V" ? core::FormatFloat("R$ ##,###,##0.0000", liberado)
                                            : core::FloatToStr(percentual) + "%");
    return r;
}

std::vector<Faixa> FaixasDoUsuario() {
    auto q = NovaQuery(sql::Q_Faixas);
    q->Open();
    std::vector<Faixa> faixas;
    for (q->First(); !q->Eof(); q->Next())
        faixas.push_back({q->FieldByName("PERCENTUAL_MINIMO")->AsFloat(), q->FieldByName("PERCENTUAL_MAXIMO")->AsFloat(),
                          q->FieldByName("TIPO_FAIXA")->AsString()});
    return faixas;
}

bool PermiteForaFaixa() {
    auto q = NovaQuery(sql::Q_PermissaoUsuario);
    q->Open();
    return !q->IsEmpty() && q->FieldByName("PERMITE_PREC_FORA_FX_LIBERACAO")->AsFloat() != 0;
}

std::optional<PrecoTabela> BuscaPrecoTabela(std::int64_t tabela, std::int64_t produto, std::int64_t condicao, double quantidade) {
    auto q = NovaQuery(sql::Q_PrecoTabela);
    q->ParamByName("SEQUENCIAL_TABELA_PRECO")->SetAsInteger(tabela);
    q->ParamByName("SEQUENCIAL_PRODUTO")->SetAsInteger(produto);
    // Condition 0 means none and goes to the query as null, not as the number 0.
    if (condicao == 0) q->ParamByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetValue(db::Value());
    else q->ParamByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetAsInteger(condicao);
    q->ParamByName("UNIDADE")->SetAsFloat(quantidade);
    q->Open();
    // Callers take the empty result as a sign to keep the prices the record already has.
    if (q->IsEmpty()) return std::nullopt;
    return PrecoTabela{q->FieldByName("PRECO")->AsFloat(), q->FieldByName("PRECO_CUSTO")->AsFloat(),
                       q->FieldByName("VENDA_LIBERADA")->AsFloat()};
}

bool CondicaoValida(std::int64_t cliente, std::int64_t tabela, std::int64_t condicao) {
    auto q = NovaQuery(sql::Q_CondicaoValida);
    q->ParamByName("CODIGO_CLIENTE")->SetAsInteger(cliente);
    q->ParamByName("SEQUENCIAL_TABELA_PRECO")->SetAsInteger(tabela);
    q->ParamByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetAsInteger(condicao);
    q->Open();
    return !q->IsEmpty();
}

bool TabelaUN(std::int64_t tabela) {
    auto q = NovaQuery(sql::Q_TabelaUN);
    q->ParamByName("SEQUENCIAL_TABELA_PRECO")->SetAsInteger(tabela);
    q->Open();
    return !q->IsEmpty();
}

}  // namespace liberacao
