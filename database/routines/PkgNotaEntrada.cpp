// Stand-ins of what the purchase-invoice entry calls: the session's purchase-invoice mark,
// the captions and colours of the windows' situations, and what the item form asks of the
// materials' units, blocks and the apportionment of the invoice's discount and expenses.
#include <algorithm>
#include <string>
#include <vector>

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

// The sequence's next key that no row holds: keys typed by hand before the sequence was used
// are stepped over.
db::Value ProximaChaveLivre(db::RoutineCall& c, const std::string& sequencia, const std::string& tabela,
                            const std::string& coluna) {
    const std::string proxima = "SELECT " + sequencia + ".NEXTVAL FROM DUAL";
    const std::string existe = "SELECT 1 FROM " + tabela + " WHERE " + coluna + " = :I";
    for (;;) {
        const db::Value id = builders::Scalar(c, proxima.c_str(), {});
        if (builders::Scalar(c, existe.c_str(), builders::Chave("I", id)).IsNull()) return id;
    }
}

}  // namespace

void RegisterPkgNotaEntrada(db::RoutineRegistry& registry) {
    // (year, number) of a purchase order: its approval kind ('E' special, 'N' normal) and
    // level; null for an order without a row.
    registry.Register(builders::QueryFunction(
        "KORVA_MAT.TIPO_ALCADA", FT::String, {{"P_ANO", FT::Integer}, {"P_NUMERO", FT::Integer}},
        "SELECT A.TIPO_ALCADA FROM KORVA_MAT.ORDEM_COMPRA_ALCADA A WHERE A.ANO_ORDEM_COMPRA = :P_ANO "
        "AND A.NUMERO_ORDEM_COMPRA = :P_NUMERO"));
    registry.Register(builders::QueryFunction(
        "KORVA_MAT.SEQUENCIAL_ALCADA", FT::Integer, {{"P_ANO", FT::Integer}, {"P_NUMERO", FT::Integer}},
        "SELECT A.SEQUENCIAL_ALCADA FROM KORVA_MAT.ORDEM_COMPRA_ALCADA A WHERE A.ANO_ORDEM_COMPRA = :P_ANO "
        "AND A.NUMERO_ORDEM_COMPRA = :P_NUMERO"));
    // (material, day, company): the average cost in force on that day; null before the first.
    registry.Register(builders::QueryFunction(
        "KORVA_MAT.CUSTO_MEDIO", FT::Float,
        {{"P_MATERIAL", FT::Integer}, {"P_DATA", FT::Date}, {"P_EMPRESA", FT::Integer}},
        "SELECT C.CUSTO_MEDIO FROM KORVA_MAT.CUSTO_MEDIO_MATERIAL C WHERE C.CODIGO_MATERIAL = :P_MATERIAL "
        "AND C.CODIGO_EMPRESA = :P_EMPRESA AND C.DATA = (SELECT MAX(D.DATA) FROM KORVA_MAT.CUSTO_MEDIO_MATERIAL D "
        "WHERE D.CODIGO_MATERIAL = :P_MATERIAL AND D.CODIGO_EMPRESA = :P_EMPRESA AND D.DATA <= :P_DATA)"));
    // 1 while a purchase-invoice list is open on the connection, 0 after it closed.
    registry.Register(Procedure("KORVA_MAT.PKG_NOTA_ENTRADA.SET_NOTA_SUPRIMENTO", {{"P_NOTA_SUPRIMENTO", FT::Float}},
                                [](db::RoutineCall& c) {
                                    c.session.SetVar(kNotaSuprimento,
                                                     db::Value(builders::Inteiro(c.Arg(0))));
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
        "KORVA_MAT.F_UNIDADE_COMPRA", FT::String, {{"P_SEQUENCIAL_NOTA_ENTRADA", FT::Integer}, {"P_CODIGO_MATERIAL", FT::Integer}},
        "SELECT NVL((SELECT MIN(C.UNIDADE_MEDIDA_CONVERSAO) FROM KORVA_MAT.CONVERSAO_UNIDADE C "
        "WHERE C.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND C.UNIDADE_COMPRA = 1), M.CODIGO_UNIDADE_MEDIDA) "
        "FROM KORVA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = :P_CODIGO_MATERIAL"));
    // (material, unit): how many stock units one unit of the purchase holds; 1 for the
    // material's own unit or a unit it has no conversion to.
    registry.Register(builders::QueryFunction(
        "KORVA_MAT.F_FATOR_CONVERSAO_COMPRA", FT::Float, {{"P_CODIGO_MATERIAL", FT::Integer}, {"P_UNIDADE", FT::String}},
        "SELECT NVL((SELECT C.FATOR FROM KORVA_MAT.CONVERSAO_UNIDADE C WHERE C.CODIGO_MATERIAL = :P_CODIGO_MATERIAL "
        "AND C.UNIDADE_MEDIDA_CONVERSAO = :P_UNIDADE AND C.FATOR > 0), 1) FROM DUAL"));
    // (material, quantity, unit): the quantity in the material's stock unit; 0 for a unit
    // the material is not counted in.
    registry.Register(builders::QueryFunction(
        "KORVA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA", FT::Float,
        {{"P_MATERIAL", FT::Integer}, {"P_QUANTIDADE", FT::Float}, {"P_UNIDADE", FT::String}},
        "SELECT NVL(MAX(CASE WHEN M.CODIGO_UNIDADE_MEDIDA = :P_UNIDADE THEN :P_QUANTIDADE "
        "ELSE :P_QUANTIDADE * C.FATOR END), 0) FROM KORVA_MAT.MATERIAL M "
        "LEFT JOIN KORVA_MAT.CONVERSAO_UNIDADE C ON C.CODIGO_MATERIAL = M.CODIGO_MATERIAL "
        "AND C.UNIDADE_MEDIDA_CONVERSAO = :P_UNIDADE WHERE M.CODIGO_MATERIAL = :P_MATERIAL"));
    // (product, quantity in the product's unit): the quantity in its material's stock unit,
    // divided by the units per box for 'E', else multiplied; 0 for an unknown product.
    registry.Register(builders::QueryFunction(
        "KORVA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA", FT::Float,
        {{"P_SEQUENCIAL_PRODUTO", FT::Integer}, {"P_QUANTIDADE", FT::Float}},
        "SELECT NVL(MAX(CASE WHEN P.METODO_CONVERSAO_UNIDADE = 'E' AND NVL(P.QUANTIDADE_CAIXA, 0) <> 0 "
        "THEN :P_QUANTIDADE / P.QUANTIDADE_CAIXA WHEN P.METODO_CONVERSAO_UNIDADE = 'E' THEN :P_QUANTIDADE "
        "ELSE :P_QUANTIDADE * NVL(P.QUANTIDADE_CAIXA, 1) END), 0) FROM KORVA_MAT.PRODUTO P "
        "WHERE P.SEQUENCIAL_PRODUTO = :P_SEQUENCIAL_PRODUTO"));
    // (code, kind 'M'): 1 while the material is blocked, else 0.
    registry.Register(builders::QueryFunction(
        "KORVA.VERIFICA_BLOQUEIO", FT::Float, {{"P_CODIGO", FT::Integer}, {"P_TIPO", FT::String}},
        "SELECT NVL(MAX(CASE WHEN M.SITUACAO = 'B' THEN 1 ELSE 0 END), 0) FROM KORVA_MAT.MATERIAL M "
        "WHERE M.CODIGO_MATERIAL = :P_CODIGO AND :P_TIPO = 'M'"));
    // (invoice, item, goods value, in-out discount, in-out expenses): the item's shares of
    // the invoice's discount and accessory expenses, in proportion to its goods value and
    // rounded to the cent; nothing to share on an invoice without a products total.
    registry.Register(Procedure(
        "KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.RATEIO_DESCONTO_ACRESCIMO",
        {{"P_SEQUENCIAL_NOTA_ENTRADA", FT::Integer},
         {"P_SEQUENCIAL_ITEM_ENTRADA", FT::Integer},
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

    // (invoice): its automatic tax lines (ORIGEM 'A') made from its items, one per CFOP, tax,
    // rate and taxation kind: ICMS, IPI, PIS and COFINS, each the sum of the items' bases and
    // values, the credited tax the values of the items that credit it. The kind is the item's
    // own for ICMS, else its situation's; for IPI, PIS and COFINS its situation's, so an exempt
    // item's lines land in the books' exempt or other columns (taxed only where no situation
    // says otherwise). Lines typed by hand stay; the caller removes the old automatic ones
    // first. A tax without base nor value makes no line.
    registry.Register(Procedure(
        "KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM", {{"P_SEQUENCIAL_NOTA_ENTRADA", FT::Integer}},
        [](db::RoutineCall& c) {
            struct Imposto {
                int tipo;
                const char* base;
                const char* valor;
                const char* aliquota;
                const char* credita;
                const char* tributacao;
                const char* situacao;  // the join that gives the kind
            };
            const Imposto impostos[] = {
                {1, "I.BASE_CALCULO_ICMS", "I.VALOR_ICMS_NFE", "I.ICMS", "I.CREDITA_ICMS",
                 "COALESCE(I.CODIGO_TIPO_TRIBUTACAO, S.CODIGO_TIPO_TRIBUTACAO, 1)",
                 "LEFT JOIN KORVA_FIS.SITUACAO_TRIBUTARIA S ON S.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA"},
                {2, "I.BASE_CALCULO_IPI", "I.VALOR_IPI_NFE", "I.IPI", "I.CREDITA_IPI", "NVL(S.CODIGO_TIPO_TRIBUTACAO, 1)",
                 "LEFT JOIN KORVA_FIS.SITUACAO_TRIBUTARIA_IPI S ON S.CODIGO_SITUACAO_IPI = I.SITUACAO_TRIBUTARIA_IPI"},
                {3, "I.BASE_CALCULO_PIS", "I.VALOR_PIS_NFE", "I.ALIQUOTA_PERCENTUAL_PIS", "I.CREDITA_PIS",
                 "NVL(S.CODIGO_TIPO_TRIBUTACAO, 1)",
                 "LEFT JOIN KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S "
                 "ON LPAD(CAST(S.CODIGO_SITUACAO_PIS_COFINS AS VARCHAR2(3)), 2, '0') = I.SITUACAO_TRIBUTARIA_PIS"},
                {4, "I.BASE_CALCULO_COFINS", "I.VALOR_COFINS_NFE", "I.ALIQUOTA_PERCENTUAL_COFINS", "I.CREDITA_COFINS",
                 "NVL(S.CODIGO_TIPO_TRIBUTACAO, 1)",
                 "LEFT JOIN KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S "
                 "ON LPAD(CAST(S.CODIGO_SITUACAO_PIS_COFINS AS VARCHAR2(3)), 2, '0') = I.SITUACAO_TRIBUTARIA_COFINS"},
            };
            for (const Imposto& i : impostos) {
                const std::string b = i.base, v = i.valor, a = i.aliquota, cr = i.credita, t = i.tributacao;
                db::Binds nota = builders::Chave("N", c.Arg(0));
                db::ExecResult r = c.engine.Execute(
                    "SELECT I.CODIGO_NATUREZA_OPERACAO, NVL(" + a + ", 0) ALIQUOTA, " + t + " TRIBUTACAO, SUM(NVL(" + b +
                        ", 0)) BASE, SUM(NVL(" + v + ", 0)) VALOR, SUM(CASE WHEN NVL(" + cr + ", 0) = 1 THEN NVL(" + v +
                        ", 0) ELSE 0 END) CREDITADO FROM KORVA_MAT.ITEM_ENTRADA I " + i.situacao +
                        " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :N "
                        "GROUP BY I.CODIGO_NATUREZA_OPERACAO, NVL(" + a + ", 0), " + t +
                        " HAVING SUM(NVL(" + b + ", 0)) <> 0 OR SUM(NVL(" + v + ", 0)) <> 0 "
                        "ORDER BY I.CODIGO_NATUREZA_OPERACAO, 2, 3",
                    nota);
                struct Linha {
                    db::Value cfop, aliquota, tributacao, base, valor, creditado;
                };
                std::vector<Linha> linhas;
                while (r.rows && r.rows->Next())
                    linhas.push_back({r.rows->Get(0), r.rows->Get(1), r.rows->Get(2), r.rows->Get(3), r.rows->Get(4),
                                      r.rows->Get(5)});
                for (const Linha& l : linhas) {
                    const db::Value id = ProximaChaveLivre(c, "KORVA_MAT.SQ_TRIBUTACAO_ENTRADA",
                                                           "KORVA_MAT.TRIBUTACAO_ENTRADA", "ID_TRIBUTACAO_ENTRADA");
                    db::Binds binds{{"I", FT::Float, db::ParamDir::In, id},
                                    {"N", FT::Float, db::ParamDir::In, c.Arg(0)},
                                    {"T", FT::Float, db::ParamDir::In, db::Value(static_cast<double>(i.tipo))},
                                    {"K", FT::Float, db::ParamDir::In, l.tributacao},
                                    {"C", FT::Float, db::ParamDir::In, l.cfop},
                                    {"B", FT::Float, db::ParamDir::In, l.base},
                                    {"A", FT::Float, db::ParamDir::In, l.aliquota},
                                    {"V", FT::Float, db::ParamDir::In, l.valor},
                                    {"R", FT::Float, db::ParamDir::In, l.creditado}};
                    builders::Exec(c,
                                   "INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (ID_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                                   "TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, "
                                   "IMPOSTO_CALCULADO, IMPOSTO_CREDITADO, ORIGEM) VALUES (:I, :N, :T, :K, :C, :B, :A, :V, :R, 'A')",
                                   binds);
                }
            }
        }));
    // (invoice): items made from the invoice's ICMS tax lines, for an invoice typed by its
    // taxes: one item per line, without material, of one unit worth the line's base, with its
    // CFOP, rate and ICMS. An invoice that has items gets none.
    // (invoice, order year, order number): the items the order still has to deliver.
    registry.Register(Procedure(
        "KORVA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA",
        {{"P_SEQUENCIAL_NOTA_ENTRADA", FT::Integer},
         {"P_ANO_ORDEM_COMPRA", FT::Integer, db::ParamDir::In, db::Value()},
         {"P_NUMERO_ORDEM_COMPRA", FT::Integer, db::ParamDir::In, db::Value()}},
        [](db::RoutineCall& c) {
            if (c.args.size() > 2 && !c.Arg(1).IsNull() && !c.Arg(2).IsNull()) {
                GeraItensOrdemCompra(c, [&c] {
                    return ProximaChaveLivre(c, "KORVA_MAT.SQ_ITEM_ENTRADA", "KORVA_MAT.ITEM_ENTRADA",
                                             "SEQUENCIAL_ITEM_ENTRADA");
                });
                return;
            }
            if (!builders::Scalar(c, "SELECT 1 FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                                  builders::Chave("N", c.Arg(0)))
                     .IsNull())
                return;
            db::Binds nota = builders::Chave("N", c.Arg(0));
            db::ExecResult r = c.engine.Execute(
                "SELECT CODIGO_NATUREZA_OPERACAO, NVL(BASE_CALCULO, 0), NVL(ALIQUOTA, 0), NVL(IMPOSTO_CALCULADO, 0), "
                "NVL(CODIGO_TIPO_TRIBUTACAO, 1) FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N "
                "AND TIPO_IMPOSTO = 1 ORDER BY ID_TRIBUTACAO_ENTRADA",
                nota);
            std::vector<std::vector<db::Value>> linhas;
            while (r.rows && r.rows->Next())
                linhas.push_back({r.rows->Get(0), r.rows->Get(1), r.rows->Get(2), r.rows->Get(3), r.rows->Get(4)});
            for (const auto& l : linhas) {
                const db::Value id =
                    ProximaChaveLivre(c, "KORVA_MAT.SQ_ITEM_ENTRADA", "KORVA_MAT.ITEM_ENTRADA", "SEQUENCIAL_ITEM_ENTRADA");
                db::Binds b{{"I", FT::Float, db::ParamDir::In, id},    {"N", FT::Float, db::ParamDir::In, c.Arg(0)},
                            {"C", FT::Float, db::ParamDir::In, l[0]}, {"B", FT::Float, db::ParamDir::In, l[1]},
                            {"A", FT::Float, db::ParamDir::In, l[2]}, {"V", FT::Float, db::ParamDir::In, l[3]},
                            {"T", FT::Float, db::ParamDir::In, l[4]}};
                builders::Exec(c,
                               "INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                               "CODIGO_NATUREZA_OPERACAO, QUANTIDADE_UND, QUANTIDADE_CONVERSAO, QUANTIDADE, "
                               "VALOR_UNITARIO_ITEM, VALOR_MERCADORIA, VALOR_TOTAL, BASE_CALCULO_ICMS, ICMS, VALOR_ICMS_NFE, "
                               "CODIGO_TIPO_TRIBUTACAO) VALUES (:I, :N, :C, 1, 1, 1, :B, :B, :B, :B, :A, :V, :T)",
                               b);
            }
        }));
    // (item, old discount share, old expense share, new discount share, new expense share):
    // the item's cost distribution follows its value: the change of its shares (expenses up,
    // discount down) goes to its distribution row with the largest key. An item without a
    // distribution has nothing to follow.
    registry.Register(Procedure(
        "KORVA_MAT.PKG_ITEM_ENTRADA.ATUALIZAR_DISTRIBUICAO_FINANC",
        {{"P_SEQUENCIAL_ITEM_ENTRADA", FT::Integer},
         {"P_OLD_DESCONTO_NOTA", FT::Float},
         {"P_OLD_DESPESAS_ACESSORIAS", FT::Float},
         {"P_NEW_DESCONTO_NOTA", FT::Float},
         {"P_NEW_DESPESAS_ACESSORIAS", FT::Float}},
        [](db::RoutineCall& c) {
            const double diferenca = core::RoundDecimal(
                (builders::Number(c.Arg(4)) - builders::Number(c.Arg(2))) - (builders::Number(c.Arg(3)) - builders::Number(c.Arg(1))),
                2);
            if (diferenca == 0) return;
            db::Binds b{{"I", FT::Float, db::ParamDir::In, c.Arg(0)},
                        {"D", FT::Float, db::ParamDir::In, db::Value(diferenca)}};
            builders::Exec(c,
                           "UPDATE KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET VALOR = NVL(VALOR, 0) + :D "
                           "WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = (SELECT MAX(O.ID_OBJETO_CUSTO_ITEM_ENTRADA) "
                           "FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O, KORVA_MAT.ITEM_ENTRADA I "
                           "WHERE I.SEQUENCIAL_ITEM_ENTRADA = :I AND O.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA "
                           "AND O.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND O.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO)",
                           b);
        }));
    // (invoice, material, invoice discount, invoice products total): what the material's
    // items of the invoice cost: their line totals and expense shares, less their shares of
    // the discount worked out again from the two amounts (cents), less the ICMS they credit.
    registry.Register(builders::QueryFunction(
        "KORVA_MAT.CALCULA_VALOR_UNITARIO", FT::Float,
        {{"P_SEQUENCIAL_NOTA_ENTRADA", FT::Integer}, {"P_CODIGO_MATERIAL", FT::Integer}, {"P_DESCONTO_NOTA", FT::Float},
         {"P_TOTAL_PRODUTOS", FT::Float}},
        "SELECT SUM(NVL(I.VALOR_TOTAL, 0) + NVL(I.DESPESAS_ACESSORIAS, 0) "
        "- CASE WHEN NVL(CAST(:P_TOTAL_PRODUTOS AS NUMBER), 0) = 0 THEN 0 "
        "ELSE ROUND(NVL(I.VALOR_MERCADORIA, 0) * NVL(CAST(:P_DESCONTO_NOTA AS NUMBER), 0) / CAST(:P_TOTAL_PRODUTOS AS NUMBER), 2) END "
        "- CASE WHEN NVL(I.CREDITA_ICMS, 0) = 1 THEN NVL(I.VALOR_ICMS_NFE, 0) ELSE 0 END) "
        "FROM KORVA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA = :P_SEQUENCIAL_NOTA_ENTRADA "
        "AND I.CODIGO_MATERIAL = :P_CODIGO_MATERIAL"));
    // (item, material): the first batch of a batch-controlled item that has none, committed by
    // the caller. It names the material's product in the material's own unit whose box holds
    // one unit (the lowest key among them) and holds the item's whole stock quantity; a
    // material sold only in other packings gets its first product with quantity 0, for the
    // clerk to split. No expiry date or maker's batch number: the clerk types them.
    registry.Register(Procedure(
        "KORVA_MAT.PKG_LOTE_VALIDADE.GERA_LOTE_VALIDADE",
        {{"P_SEQUENCIAL_ITEM_ENTRADA", FT::Integer}, {"P_CODIGO_MATERIAL", FT::Integer}},
        [](db::RoutineCall& c) {
            const db::Value item(builders::Inteiro(c.Arg(0)));
            const db::Value material(builders::Inteiro(c.Arg(1)));
            const db::Binds doItem = builders::Chave("I", item);
            if (!builders::Scalar(c,
                                  "SELECT 1 FROM KORVA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = :I UNION ALL "
                                  "SELECT 1 FROM KORVA_MAT.LOTE_VALIDADE_TRANSFERENCIA WHERE SEQUENCIAL_ITEM_ENTRADA = :I",
                                  doItem)
                     .IsNull())
                return;
            const db::Value quantidade = builders::Scalar(
                c,
                "SELECT NVL(I.QUANTIDADE_UND, 0) FROM KORVA_MAT.ITEM_ENTRADA I, KORVA_MAT.MATERIAL M "
                "WHERE I.SEQUENCIAL_ITEM_ENTRADA = :I AND M.CODIGO_MATERIAL = I.CODIGO_MATERIAL "
                "AND M.UTILIZA_LOTE_VALIDADE = 'S'",
                doItem);
            if (quantidade.IsNull()) return;
            const db::Binds doMaterial = builders::Chave("M", material);
            db::Value produto = builders::Scalar(
                c,
                "SELECT MIN(P.SEQUENCIAL_PRODUTO) FROM KORVA_MAT.PRODUTO P, KORVA_MAT.MATERIAL M "
                "WHERE M.CODIGO_MATERIAL = :M AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL "
                "AND P.UNIDADE = M.CODIGO_UNIDADE_MEDIDA AND P.QUANTIDADE_CAIXA = 1",
                doMaterial);
            double inicial = builders::Number(quantidade);
            if (produto.IsNull()) {
                produto = builders::Scalar(
                    c, "SELECT MIN(P.SEQUENCIAL_PRODUTO) FROM KORVA_MAT.PRODUTO P WHERE P.CODIGO_MATERIAL = :M",
                    doMaterial);
                inicial = 0;
            }
            if (produto.IsNull()) return;
            db::Binds b = builders::Chave(
                "L", ProximaChaveLivre(c, "KORVA_MAT.SQ_LOTE_VALIDADE", "KORVA_MAT.LOTE_VALIDADE", "ID_LOTE_VALIDADE"));
            for (db::Bind& x : builders::Chave("I", item)) b.push_back(x);
            for (db::Bind& x : builders::Chave("P", produto)) b.push_back(x);
            b.push_back({"Q", FT::Float, db::ParamDir::In, db::Value(core::DecimalValue(inicial))});
            builders::Exec(c,
                           "INSERT INTO KORVA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, "
                           "SEQUENCIAL_PRODUTO, QUANTIDADE, ETIQUETA_IMPRESSA) VALUES (:L, :I, :P, :Q, 0)",
                           b);
        }));
}

}  // namespace database
