// Stand-ins of what the purchase-invoice entry calls: the session's purchase-invoice mark,
// the captions and colours of the windows' situations, and what the item form asks of the
// materials' units, blocks and the apportionment of the invoice's discount and expenses.
#include <algorithm>
#include <string>

#include "platform/core/Decimal.h"

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"

namespace database {

namespace {

using FT = db::FieldType;
using builders::Function;
using builders::Procedure;

// The package variable the mark lives in: one per session, like the package's state.
constexpr const char* kNotaSuprimento = "PKG_NOTA_ENTRADA.NOTA_SUPRIMENTO";

}  // namespace

void RegisterPkgNotaEntrada(db::RoutineRegistry& registry) {
    // (year, number) of a purchase order: its approval kind ('E' special, 'N' normal) and
    // level; null for an order without a row.
    registry.Register(builders::QueryFunction(
        "KORVA_MAT.TIPO_ALCADA", FT::String, {{"P_ANO", FT::Float}, {"P_NUMERO", FT::Float}},
        "SELECT A.TIPO_ALCADA FROM KORVA_MAT.ORDEM_COMPRA_ALCADA A WHERE A.ANO_ORDEM_COMPRA = :P_ANO "
        "AND A.NUMERO_ORDEM_COMPRA = :P_NUMERO"));
    registry.Register(builders::QueryFunction(
        "KORVA_MAT.SEQUENCIAL_ALCADA", FT::Float, {{"P_ANO", FT::Float}, {"P_NUMERO", FT::Float}},
        "SELECT A.SEQUENCIAL_ALCADA FROM KORVA_MAT.ORDEM_COMPRA_ALCADA A WHERE A.ANO_ORDEM_COMPRA = :P_ANO "
        "AND A.NUMERO_ORDEM_COMPRA = :P_NUMERO"));
    // (material, day, company): the average cost in force on that day; null before the first.
    registry.Register(builders::QueryFunction(
        "KORVA_MAT.CUSTO_MEDIO", FT::Float,
        {{"P_MATERIAL", FT::Float}, {"P_DATA", FT::Date}, {"P_EMPRESA", FT::Float}},
        "SELECT C.CUSTO_MEDIO FROM KORVA_MAT.CUSTO_MEDIO_MATERIAL C WHERE C.CODIGO_MATERIAL = :P_MATERIAL "
        "AND C.CODIGO_EMPRESA = :P_EMPRESA AND C.DATA = (SELECT MAX(D.DATA) FROM KORVA_MAT.CUSTO_MEDIO_MATERIAL D "
        "WHERE D.CODIGO_MATERIAL = :P_MATERIAL AND D.CODIGO_EMPRESA = :P_EMPRESA AND D.DATA <= :P_DATA)"));
    // 1 while a purchase-invoice list is open on the connection, 0 after it closed.
    registry.Register(Procedure("KORVA_MAT.PKG_NOTA_ENTRADA.SET_NOTA_SUPRIMENTO", {{"P_NOTA_SUPRIMENTO", FT::Float}},
                                [](db::RoutineCall& c) {
                                    c.session.SetVar(kNotaSuprimento,
                                                     db::Value(static_cast<std::int64_t>(builders::Number(c.Arg(0)))));
                                }));
    // Null until a list set it.
    registry.Register(Function("KORVA_MAT.PKG_NOTA_ENTRADA.GET_NOTA_SUPRIMENTO", FT::Integer, {},
                               [](db::RoutineCall& c) { c.result = c.session.Var(kNotaSuprimento); }));
    // (in-out situation code, out colour name): the caption and colour of the code's row of
    // KORVA_NFE.SITUACAO_TELA; a code without a row gets neither (null).
    registry.Register(Procedure(
        "KORVA_NFE.DESCRICAO_SITUACAO_TELAS",
        {{"SITUACAO", FT::String, db::ParamDir::InOut}, {"COR_LABEL", FT::String, db::ParamDir::Out}},
        [](db::RoutineCall& c) {
            db::Binds b{{"S", FT::String, db::ParamDir::In, c.Arg(0)}};
            db::ExecResult r =
                c.engine.Execute("SELECT DESCRICAO, COR_LABEL FROM KORVA_NFE.SITUACAO_TELA WHERE SITUACAO = :S", b);
            if (!r.rows || !r.rows->Next()) {
                c.args[0] = db::Value();
                c.args[1] = db::Value();
                return;
            }
            c.args[0] = r.rows->Get(0);
            c.args[1] = r.rows->Get(1);
        }));

    // The DIFAL of a purchase item (form, goods, difference, origin rate, internal rate,
    // base released, typed base): form 'U' takes the goods value (or the typed base when it
    // is released) as the base; any other form brings the goods net of the origin's ICMS
    // back to a gross value at the internal rate. The value: 'U' the base at the difference,
    // otherwise the internal ICMS of the base less the origin's of the goods. Cents, halves
    // away from zero.
    registry.Register(builders::QueryFunction(
        "KORVA_MAT.PKG_ITEM_ENTRADA.CALCULA_BASE_DIF_ALIQUOTA", FT::Float,
        {{"P_FORMA_CALCULO_DIFAL", FT::String}, {"P_VALOR_MERCADORIA", FT::Float}, {"P_DIFERENCIAL_ALIQUOTA", FT::Float},
         {"P_ALIQUOTA_ESTADO_ORIGEM", FT::Float}, {"P_ALIQUOTA_ICMS_INTERNO", FT::Float},
         {"P_LIBERA_BASE_DIF_ALIQUOTA", FT::Float}, {"P_BASE_DIFERENCIAL_ALIQUOTA", FT::Float}},
        "SELECT ROUND(CAST(CASE WHEN :P_FORMA_CALCULO_DIFAL = 'U' THEN CASE WHEN NVL(:P_LIBERA_BASE_DIF_ALIQUOTA,0) = 1 "
        "THEN NVL(:P_BASE_DIFERENCIAL_ALIQUOTA,0) ELSE NVL(:P_VALOR_MERCADORIA,0) END "
        "ELSE (NVL(:P_VALOR_MERCADORIA,0) - NVL(:P_VALOR_MERCADORIA,0) * NVL(:P_ALIQUOTA_ESTADO_ORIGEM,0) / 100) "
        "/ NULLIF(1 - NVL(:P_ALIQUOTA_ICMS_INTERNO,0) / 100, 0) END AS NUMBER), 2) FROM DUAL"));
    registry.Register(builders::QueryFunction(
        "KORVA_MAT.PKG_ITEM_ENTRADA.CALCULA_VALOR_DIF_ALIQUOTA", FT::Float,
        {{"P_FORMA_CALCULO_DIFAL", FT::String}, {"P_VALOR_MERCADORIA", FT::Float}, {"P_BASE_DIFERENCIAL_ALIQUOTA", FT::Float},
         {"P_DIFERENCIAL_ALIQUOTA", FT::Float}, {"P_ALIQUOTA_ICMS_INTERNO", FT::Float},
         {"P_ALIQUOTA_ESTADO_ORIGEM", FT::Float}},
        "SELECT ROUND(CAST(CASE WHEN :P_FORMA_CALCULO_DIFAL = 'U' "
        "THEN NVL(:P_BASE_DIFERENCIAL_ALIQUOTA,0) * NVL(:P_DIFERENCIAL_ALIQUOTA,0) / 100 "
        "ELSE NVL(:P_BASE_DIFERENCIAL_ALIQUOTA,0) * NVL(:P_ALIQUOTA_ICMS_INTERNO,0) / 100 "
        "- NVL(:P_VALOR_MERCADORIA,0) * NVL(:P_ALIQUOTA_ESTADO_ORIGEM,0) / 100 END AS NUMBER), 2) FROM DUAL"));

    // The social-security retentions of a service item (base, rate, in-out principal, the
    // 15-, 20- and 25-year bases and rates, in-out additional): the principal is the base at
    // its rate, the additional the sum of the three bases at theirs; each in cents, halves
    // away from zero, never below 0. What suspension processes leave unwithheld is taken off
    // in the item's totals, which know the item.
    registry.Register(Procedure(
        "KORVA_MAT.PKG_ITEM_ENTRADA.CALCULAR_IMPOSTOS_PREVIDENCIA",
        {{"P_PREV_BASE_CALCULO", FT::Float},
         {"P_PREV_ALIQUOTA", FT::Float},
         {"P_VALOR_PRINCIPAL", FT::Float, db::ParamDir::InOut},
         {"P_PREV_BASE_15_ANOS", FT::Float},
         {"P_PREV_ALIQUOTA_15_ANOS", FT::Float},
         {"P_PREV_BASE_20_ANOS", FT::Float},
         {"P_PREV_ALIQUOTA_20_ANOS", FT::Float},
         {"P_PREV_BASE_25_ANOS", FT::Float},
         {"P_PREV_ALIQUOTA_25_ANOS", FT::Float},
         {"P_VALOR_ADICIONAL", FT::Float, db::ParamDir::InOut}},
        [](db::RoutineCall& c) {
            const auto n = [&](int i) { return c.Arg(i).IsNull() ? 0.0 : builders::Number(c.Arg(i)); };
            const auto retencao = [](double v) { return std::max(0.0, core::RoundDecimal(v, 2)); };
            c.args[2] = db::Value(retencao(core::DecimalValue(n(0) * n(1) / 100)));
            c.args[9] = db::Value(retencao(
                core::DecimalValue(n(3) * n(4) / 100) + core::DecimalValue(n(5) * n(6) / 100) +
                core::DecimalValue(n(7) * n(8) / 100)));
        }));

    // (invoice, material): the unit the material is bought in, its conversion marked as the
    // purchase unit, else its own stock unit.
    registry.Register(builders::QueryFunction(
        "KORVA_MAT.F_UNIDADE_COMPRA", FT::String, {{"P_SEQUENCIAL_NOTA_ENTRADA", FT::Float}, {"P_CODIGO_MATERIAL", FT::Float}},
        "SELECT NVL((SELECT MIN(C.UNIDADE_MEDIDA_CONVERSAO) FROM KORVA_MAT.CONVERSAO_UNIDADE C "
        "WHERE C.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND C.UNIDADE_COMPRA = 1), M.CODIGO_UNIDADE_MEDIDA) "
        "FROM KORVA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = :P_CODIGO_MATERIAL"));
    // (material, unit): how many stock units one unit of the purchase holds; 1 for the
    // material's own unit or a unit it has no conversion to.
    registry.Register(builders::QueryFunction(
        "KORVA_MAT.F_FATOR_CONVERSAO_COMPRA", FT::Float, {{"P_CODIGO_MATERIAL", FT::Float}, {"P_UNIDADE", FT::String}},
        "SELECT NVL((SELECT C.FATOR FROM KORVA_MAT.CONVERSAO_UNIDADE C WHERE C.CODIGO_MATERIAL = :P_CODIGO_MATERIAL "
        "AND C.UNIDADE_MEDIDA_CONVERSAO = :P_UNIDADE AND C.FATOR > 0), 1) FROM DUAL"));
    // (material, quantity, unit): the quantity in the material's stock unit; 0 for a unit
    // the material is not counted in.
    registry.Register(builders::QueryFunction(
        "KORVA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA", FT::Float,
        {{"P_MATERIAL", FT::Float}, {"P_QUANTIDADE", FT::Float}, {"P_UNIDADE", FT::String}},
        "SELECT NVL(MAX(CASE WHEN M.CODIGO_UNIDADE_MEDIDA = :P_UNIDADE THEN :P_QUANTIDADE "
        "ELSE :P_QUANTIDADE * C.FATOR END), 0) FROM KORVA_MAT.MATERIAL M "
        "LEFT JOIN KORVA_MAT.CONVERSAO_UNIDADE C ON C.CODIGO_MATERIAL = M.CODIGO_MATERIAL "
        "AND C.UNIDADE_MEDIDA_CONVERSAO = :P_UNIDADE WHERE M.CODIGO_MATERIAL = :P_MATERIAL"));
    // (product, quantity in the product's unit): the quantity in its material's stock unit,
    // divided by the units per box for 'E', else multiplied; 0 for an unknown product.
    registry.Register(builders::QueryFunction(
        "KORVA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA", FT::Float,
        {{"P_SEQUENCIAL_PRODUTO", FT::Float}, {"P_QUANTIDADE", FT::Float}},
        "SELECT NVL(MAX(CASE WHEN P.METODO_CONVERSAO_UNIDADE = 'E' AND NVL(P.QUANTIDADE_CAIXA, 0) <> 0 "
        "THEN :P_QUANTIDADE / P.QUANTIDADE_CAIXA WHEN P.METODO_CONVERSAO_UNIDADE = 'E' THEN :P_QUANTIDADE "
        "ELSE :P_QUANTIDADE * NVL(P.QUANTIDADE_CAIXA, 1) END), 0) FROM KORVA_MAT.PRODUTO P "
        "WHERE P.SEQUENCIAL_PRODUTO = :P_SEQUENCIAL_PRODUTO"));
    // (code, kind 'M'): 1 while the material is blocked, else 0.
    registry.Register(builders::QueryFunction(
        "KORVA.VERIFICA_BLOQUEIO", FT::Float, {{"P_CODIGO", FT::Float}, {"P_TIPO", FT::String}},
        "SELECT NVL(MAX(CASE WHEN M.SITUACAO = 'B' THEN 1 ELSE 0 END), 0) FROM KORVA_MAT.MATERIAL M "
        "WHERE M.CODIGO_MATERIAL = :P_CODIGO AND :P_TIPO = 'M'"));
    // (invoice, item, goods value, in-out discount, in-out expenses): the item's shares of
    // the invoice's discount and accessory expenses, in proportion to its goods value and
    // rounded to the cent; nothing to share on an invoice without a products total.
    registry.Register(Procedure(
        "KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.RATEIO_DESCONTO_ACRESCIMO",
        {{"P_SEQUENCIAL_NOTA_ENTRADA", FT::Float},
         {"P_SEQUENCIAL_ITEM_ENTRADA", FT::Float},
         {"P_VALOR_PRODUTO", FT::Float},
         {"P_VALOR_DESCONTO", FT::Float, db::ParamDir::InOut},
         {"P_VALOR_ACRESCIMO", FT::Float, db::ParamDir::InOut}},
        [](db::RoutineCall& c) {
            db::Binds b{{"N", FT::Float, db::ParamDir::In, c.Arg(0)}};
            db::ExecResult r = c.engine.Execute(
                "SELECT NVL(TOTAL_PRODUTOS, 0), NVL(DESCONTOS, 0), NVL(DESPESAS_ACESSORIAS, 0) "
                "FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                b);
            double total = 0, desconto = 0, despesas = 0;
            if (r.rows && r.rows->Next()) {
                total = builders::Number(r.rows->Get(0));
                desconto = builders::Number(r.rows->Get(1));
                despesas = builders::Number(r.rows->Get(2));
            }
            const double valor = builders::Number(c.Arg(2));
            const double parte = total == 0 ? 0 : valor / total;
            c.args[3] = db::Value(core::RoundDecimal(desconto * parte, 2));
            c.args[4] = db::Value(core::RoundDecimal(despesas * parte, 2));
        }));
}

}  // namespace database
