// Stand-ins of what a purchase item's fixed assets call in the database: the item's assets
// made, counted and removed, its CIAP instalments, and an item's value shared by a stored
// apportionment table.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Decimal.h"

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"

namespace database {

namespace {

using FT = db::FieldType;
using builders::Procedure;

// Keys travel whole: a key past 2^53 would lose digits through a double.
std::int64_t Chave(const db::Value& v) {
    if (v.IsInteger()) return v.Integer();
    // A float key is rounded, not cut, so 41.9999999 still gives 42.
    if (v.IsFloat()) return static_cast<std::int64_t>(std::llround(v.Float()));
    if (v.IsText()) {
        try {
            // stoll reads the leading number and ignores what follows, so "12A" gives 12; text
            // without a number throws and falls through to 0.
            return std::stoll(v.Text());
        } catch (...) {}
    }
    // 0 stands for no usable key; INCLUIR_BEM relies on it to fall back to code 1.
    return 0;
}

db::Binds Binds(std::initializer_list<std::pair<const char*, db::Value>> valores) {
    db::Binds b;
    // The bind type follows the value held, not the column: integers and text keep their own type,
    // and whatever is neither goes as Float.
    for (const auto& [nome, v] : valores)
        b.push_back({nome, v.IsInteger() ? FT::Integer : v.IsText() ? FT::String : FT::Float, db::ParamDir::In, v});
    return b;
}

// The sequence's next key that no row holds (keys typed by hand are stepped over).
std::int64_t ProximaChave(db::RoutineCall& c, const std::string& sequencia, const std::string& tabela,
                          const std::string& coluna) {
    // Identifiers cannot be bound, so the names are joined into the SQL text; the callers here
    // pass literals.
    const std::string proxima = "SELECT " + sequencia + ".NEXTVAL FROM DUAL";
    const std::string existe = "SELECT 1 FROM " + tabela + " WHERE " + coluna + " = :I";
    // Each pass draws a new number from the sequence, so the loop moves past a run of taken keys
    // and stops at the first gap. If 7 and 8 are held and the sequence gives 7, the result is 9.
    for (;;) {
        const std::int64_t id = Chave(builders::Scalar(c, proxima.c_str(), {}));
        // A null result means that no row has this key.
        if (builders::Scalar(c, existe.c_str(), Binds({{"I", db::Value(id)}})).IsNull()) return id;
    }
}

// A value in whole units of 10^-casas, halves away from zero.
std::int64_t Unidades(double v, int casas) {
    // The value is rounded in decimal first and scaled after; llround then removes the binary
    // noise the multiplication may add. With two places, 1234.56 becomes 123456. Sums and
    // remainders on such integers are exact.
    return static_cast<std::int64_t>(std::llround(core::RoundDecimal(v, casas) * std::pow(10.0, casas)));
}

// n over d, halves away from zero (d > 0).
std::int64_t DivideArredondando(std::int64_t n, std::int64_t d) {
    // Adding d to twice the magnitude before dividing by 2d rounds the half up: 5 over 2 is (10 +
    // 2) / 4 = 3. The sign is put back afterwards because integer division truncates towards zero,
    // so -5 over 2 gives -3.
    const std::int64_t q = (2 * (n < 0 ? -n : n) + d) / (2 * d);
    return n < 0 ? -q : q;
}

// The item's asset units brought to quantidade rows: the newest go first, new ones come
// without an asset.
void AjustaUnidades(db::RoutineCall& c, std::int64_t item, std::int64_t quantidade) {
    // A negative quantity is taken as zero, which removes all the item's units.
    if (quantidade < 0) quantidade = 0;
    // The ids are collected in full before anything is written, so the query is read to its end
    // before the table changes.
    std::vector<std::int64_t> ids;
    db::Binds b = Binds({{"S", db::Value(item)}});
    db::ExecResult r = c.engine.Execute(
        "SELECT ID_ITEM_ENTRADA_BEM FROM KORVA_MAT.ITEM_ENTRADA_BEM WHERE SEQUENCIAL_ITEM_ENTRADA = :S "
        "ORDER BY ID_ITEM_ENTRADA_BEM",
        b);
    while (r.rows && r.rows->Next()) ids.push_back(Chave(r.rows->Get(0)));
    // The ids are in ascending order, so counting down from the end removes the highest keys
    // first: with five rows and a quantity of 3, ids[4] and then ids[3] go. Only the unit rows are
    // deleted here; an asset in KORVA_FIS.BEM that a unit points to stays.
    for (auto i = static_cast<std::int64_t>(ids.size()); i > quantidade; --i)
        builders::Exec(c, "DELETE FROM KORVA_MAT.ITEM_ENTRADA_BEM WHERE ID_ITEM_ENTRADA_BEM = :I",
                       Binds({{"I", db::Value(ids[static_cast<std::size_t>(i - 1)])}}));
    // The list keeps its size after the deletes, so at most one of the two loops does any work,
    // and neither does when the count already matches. With two rows and a quantity of 4 it runs
    // for 2 and 3, adding two units whose ID_BEM is not set.
    for (auto i = static_cast<std::int64_t>(ids.size()); i < quantidade; ++i)
        builders::Exec(c,
                       "INSERT INTO KORVA_MAT.ITEM_ENTRADA_BEM (ID_ITEM_ENTRADA_BEM, SEQUENCIAL_ITEM_ENTRADA) "
                       "VALUES (:I, :S)",
                       Binds({{"I", db::Value(ProximaChave(c, "KORVA_MAT.SQ_ITEM_ENTRADA_BEM",
                                                           "KORVA_MAT.ITEM_ENTRADA_BEM", "ID_ITEM_ENTRADA_BEM"))},
                              {"S", db::Value(item)}}));
}

// A number typed as text (the form passes some codes so) or null when empty.
db::Value NumeroOuNulo(const db::Value& v) {
    // Null stays null, so an optional code that was left out is stored as no code and not as 0.
    if (v.IsNull()) return {};
    if (v.IsText()) {
        if (v.Text().empty()) return {};
        try {
            // Leading zeros are dropped by the conversion: "007" becomes 7.
            return db::Value(static_cast<std::int64_t>(std::stoll(v.Text())));
        } catch (...) {
            // Text that is no number gives null, where Chave would give 0; a 0 would be stored as
            // if it were a real code.
            return {};
        }
    }
    // A value that is not text passes through unchanged, fraction included.
    return v;
}

}  // namespace

// The handlers read their arguments by position, so each c.Arg index depends on the order of the
// parameter list above it; a parameter added in the middle shifts all the later indexes. The
// handlers issue no commit of their own.
void RegisterPkgItemEntradaBem(db::RoutineRegistry& registry) {
    // (item, quantity): the item's asset units brought to that many rows.
    registry.Register(Procedure("KORVA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA_BEM",
                                {{"P_SEQUENCIAL_ITEM_ENTRADA", FT::Integer}, {"P_QUANTIDADE_NEW", FT::Float}},
                                [](db::RoutineCall& c) {
                                    // A fractional quantity is rounded down, so 2.7 leaves two
                                    // units. Calling again with the same quantity changes nothing,
                                    // since the helper works from the rows already there.
                                    AjustaUnidades(c, Chave(c.Arg(0)),
                                                   static_cast<std::int64_t>(std::floor(builders::Number(c.Arg(1)))));
                                }));

    // (item): the item's assets and their units removed.
    registry.Register(Procedure("KORVA_MAT.PKG_ITEM_ENTRADA.EXCLUIR_BEM", {{"P_SEQUENCIAL_ITEM_ENTRADA", FT::Integer}},
                                [](db::RoutineCall& c) {
                                    const db::Binds item = Binds({{"S", db::Value(Chave(c.Arg(0)))}});
                                    // The units carry the ID_BEM of their asset, so they go before
                                    // the assets and no unit is left naming an asset already
                                    // removed.
                                    builders::Exec(c,
                                                   "DELETE FROM KORVA_MAT.ITEM_ENTRADA_BEM WHERE "
                                                   "SEQUENCIAL_ITEM_ENTRADA = :S",
                                                   item);
                                    // Assets are found by the item stored on them, not through the
                                    // units, so one whose unit row is already gone is removed too.
                                    builders::Exec(c, "DELETE FROM KORVA_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = :S",
                                                   item);
                                }));

    // One asset per unit of the item, coded from the initial code on (a code some asset
    // already holds is stepped over), each with the item's data and its own unit row.
    registry.Register(Procedure(
        "KORVA_MAT.PKG_ITEM_ENTRADA.INCLUIR_BEM",
        {{"P_SEQUENCIAL_NOTA_ENTRADA", FT::Integer},  {"P_QUANTIDADE", FT::Float},
         {"P_SEQUENCIAL_ITEM_ENTRADA", FT::Integer},  {"P_DESCRICAO_BEM", FT::String},
         {"P_COMPLEMENTO_BEM", FT::String},           {"P_ID_CATEGORIA_BEM", FT::Integer},
         {"P_ID_MARCA_BEM", FT::Integer},               {"P_ID_MODELO_BEM", FT::Integer},
         {"P_VALOR_TOTAL", FT::Float},                {"P_VALOR_BASE_DEPRECIACAO_BEM", FT::Float},
         {"P_VIDA_UTIL_BEM", FT::Float},              {"P_TAXA_DEPRECIACAO_BEM", FT::Float},
         {"P_VALOR_DEPRECIACAO_ACUMULADA", FT::Float}, {"P_CODIGO_OBJETO_CUSTO_BEM", FT::String},
         {"P_ID_LOCAL_BEM", FT::String},              {"P_RESPONSAVEL_BEM", FT::String},
         {"P_ID_BEM", FT::Integer},                     {"P_OBSERVACAO_LOCAL_BEM", FT::String},
         {"P_CODIGO_BEM_INICIAL", FT::String},        {"P_VALOR_BASE_CIAP", FT::Float},
         {"P_CREDITA_PIS", FT::Float},                {"P_ALIQUOTA_PIS", FT::Float},
         {"P_CREDITA_COFINS", FT::Float},             {"P_ALIQUOTA_COFINS", FT::Float},
         {"P_ID_AGREGADO", FT::String},               {"P_NUMERO_PARCELA_CIAP_BEM", FT::Float},
         {"P_VALOR_ORIGINAL_CIAP_BEM", FT::Float}},
        [](db::RoutineCall& c) {
            const std::int64_t nota = Chave(c.Arg(0));
            const std::int64_t item = Chave(c.Arg(2));
            // A quantity below 1 gives zero or less here, and the loop then makes no asset.
            const auto quantidade = static_cast<std::int64_t>(std::floor(builders::Number(c.Arg(1))));
            // The company comes from the invoice, not from the caller, and is read once because
            // all the assets share that invoice.
            const db::Value empresa = builders::Scalar(
                c, "SELECT CODIGO_EMPRESA FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                Binds({{"N", db::Value(nota)}}));
            // The initial code arrives as text; empty or unreadable text becomes null and then 0,
            // which the next line turns into 1, as it does a negative code.
            std::int64_t codigo = Chave(NumeroOuNulo(c.Arg(18)));
            if (codigo <= 0) codigo = 1;
            // The code advances with the unit, and further when codes are taken: for three units
            // from 10 with 11 in use, the assets get 10, 12 and 13.
            for (std::int64_t i = 0; i < quantidade; ++i, ++codigo) {
                // The search covers the whole asset table with no filter by company, so a code
                // held under another company is stepped over as well.
                while (!builders::Scalar(c, "SELECT 1 FROM KORVA_FIS.BEM WHERE CODIGO_BEM = :C",
                                         Binds({{"C", db::Value(codigo)}}))
                            .IsNull())
                    ++codigo;
                // The key comes from the sequence and is independent of the visible code; it is
                // kept in a variable because the unit row below needs it too.
                const std::int64_t id = ProximaChave(c, "KORVA_FIS.SQ_BEM", "KORVA_FIS.BEM", "ID_BEM");
                // Amounts and rates are bound as passed, the same for each asset. The cost object,
                // location and aggregate are declared as text, so they go through NumeroOuNulo,
                // which turns an empty field into null.
                db::Binds b = Binds({{"ID", db::Value(id)},
                                     {"EMP", empresa},
                                     {"COD", db::Value(codigo)},
                                     {"DESCR", c.Arg(3)},
                                     {"ITEM", db::Value(item)},
                                     {"NOTA", db::Value(nota)},
                                     {"COMPL", c.Arg(4)},
                                     {"CAT", c.Arg(5)},
                                     {"MARCA", c.Arg(6)},
                                     {"MODELO", c.Arg(7)},
                                     {"AQUIS", c.Arg(8)},
                                     {"BASEDEP", c.Arg(9)},
                                     {"VIDA", c.Arg(10)},
                                     {"TAXA", c.Arg(11)},
                                     {"ACUM", c.Arg(12)},
                                     {"OBJ", NumeroOuNulo(c.Arg(13))},
                                     {"LOC", NumeroOuNulo(c.Arg(14))},
                                     {"RESP", c.Arg(15)},
                                     {"OBS", c.Arg(17)},
                                     {"CIAP", c.Arg(19)},
                                     {"CPIS", c.Arg(20)},
                                     {"APIS", c.Arg(21)},
                                     {"CCOF", c.Arg(22)},
                                     {"ACOF", c.Arg(23)},
                                     {"AGREG", NumeroOuNulo(c.Arg(24))},
                                     {"NPARC", c.Arg(25)},
                                     {"ORIG", c.Arg(26)}});
                builders::Exec(
                    c,
                    "INSERT INTO KORVA_FIS.BEM (ID_BEM, CODIGO_EMPRESA, CODIGO_BEM, DESCRICAO, SEQUENCIAL_ITEM_ENTRADA, "
                    "SEQUENCIAL_NOTA_ENTRADA, COMPLEMENTO, ID_CATEGORIA, ID_MARCA_BEM, ID_MODELO_BEM, VALOR_AQUISICAO, "
                    "VALOR_BASE_DEPRECIACAO, VIDA_UTIL, TAXA_DEPRECIACAO, VALOR_DEPRECIACAO_ACUMULADA, "
                    "CODIGO_OBJETO_CUSTO, ID_LOCAL, RESPONSAVEL, OBSERVACAO_LOCAL, VALOR_BASE_CIAP, CREDITA_PIS, "
                    "ALIQUOTA_PIS, CREDITA_COFINS, ALIQUOTA_COFINS, ID_AGREGADO, NUMERO_PARCELA_CIAP, "
                    "VALOR_ORIGINAL_CIAP) VALUES (:ID, :EMP, :COD, :DESCR, :ITEM, :NOTA, :COMPL, :CAT, :MARCA, "
                    ":MODELO, :AQUIS, :BASEDEP, :VIDA, :TAXA, :ACUM, :OBJ, :LOC, :RESP, :OBS, :CIAP, :CPIS, :APIS, "
                    ":CCOF, :ACOF, :AGREG, :NPARC, :ORIG)",
                    b);
                // The unit is written after its asset so that the ID_BEM it names already exists.
                // It is a new row; units made earlier without an asset are not filled in.
                builders::Exec(c,
                               "INSERT INTO KORVA_MAT.ITEM_ENTRADA_BEM (ID_ITEM_ENTRADA_BEM, SEQUENCIAL_ITEM_ENTRADA, "
                               "ID_BEM) VALUES (:I, :S, :B)",
                               Binds({{"I", db::Value(ProximaChave(c, "KORVA_MAT.SQ_ITEM_ENTRADA_BEM",
                                                                   "KORVA_MAT.ITEM_ENTRADA_BEM", "ID_ITEM_ENTRADA_BEM"))},
                                      {"S", db::Value(item)},
                                      {"B", db::Value(id)}}));
            }
        }));

    // (item, number, credit, instalment value): the item's instalments made again, each the
    // credit over their number to the fourth decimal, the last taking what rounding left so
    // that they add up to the credit. The typed instalment value only proposes; the rows
    // follow the credit.
    registry.Register(Procedure(
        "KORVA_MAT.PKG_ITEM_ENTRADA_BEM_CIAP.GERAR_PARCELA_ITEM_ENTRADA",
        {{"P_SEQUENCIAL_ITEM_ENTRADA", FT::Integer},
         {"P_NUMERO_PARCELAS", FT::Float},
         {"P_VALOR_CREDITO", FT::Float},
         {"P_VALOR_PARCELA", FT::Float}},
        [](db::RoutineCall& c) {
            const std::int64_t item = Chave(c.Arg(0));
            const auto n = static_cast<std::int64_t>(std::floor(builders::Number(c.Arg(1))));
            // The old instalments go before the number is looked at, so a call with zero
            // instalments clears the item and stops there.
            builders::Exec(c, "DELETE FROM KORVA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = :S",
                           Binds({{"S", db::Value(item)}}));
            if (n <= 0) return;
            // From here the credit is an integer count of ten-thousandths: 100 becomes 1000000.
            const std::int64_t credito = Unidades(builders::Number(c.Arg(2)), 4);
            const std::int64_t parcela = DivideArredondando(credito, n);
            for (std::int64_t i = 1; i <= n; ++i) {
                // The last instalment is the credit less the others. A credit of 100 over three
                // gives 333333 units twice and then 1000000 - 666666 = 333334, stored as 33.3333,
                // 33.3333 and 33.3334. When the division rounds up, the last is the smaller one;
                // with a single instalment it is the whole credit.
                const std::int64_t valor = i < n ? parcela : credito - parcela * (n - 1);
                builders::Exec(c,
                               "INSERT INTO KORVA_MAT.ITEM_ENTRADA_BEM_CIAP (ID_ITEM_ENTRADA_BEM_CIAP, "
                               "SEQUENCIAL_ITEM_ENTRADA, NUMERO_PARCELA, VALOR) VALUES (:I, :S, :N, :V)",
                               Binds({{"I", db::Value(ProximaChave(c, "KORVA_MAT.SQ_ITEM_ENTRADA_BEM_CIAP",
                                                                   "KORVA_MAT.ITEM_ENTRADA_BEM_CIAP",
                                                                   "ID_ITEM_ENTRADA_BEM_CIAP"))},
                                      {"S", db::Value(item)},
                                      {"N", db::Value(i)},
                                      {"V", db::Value(core::DecimalValue(static_cast<double>(valor) / 10000.0))}}));
            }
        }));
    // (table, warehouse, material, invoice): the item's value (goods total less its share of
    // the invoice discount, plus expenses and freight, of its first row of that material and
    // warehouse: what the invoice's distribution check expects) shared again by the table's
    // percentages, each in cents, halves away from zero, the last share taking what rounding
    // left so that they add up to the value.
    registry.Register(Procedure(
        "KORVA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_DISTRIBUICAO_ENTRADA",
        {{"P_ID_TABELA_RATEIO", FT::Integer},
         {"P_CODIGO_ALMOXARIFADO", FT::Integer},
         {"P_CODIGO_MATERIAL", FT::Integer},
         {"P_SEQUENCIAL_NOTA_ENTRADA", FT::Integer}},
        [](db::RoutineCall& c) {
            const db::Value tabela(Chave(c.Arg(0))), almox(Chave(c.Arg(1))), material(Chave(c.Arg(2))),
                nota(Chave(c.Arg(3)));
            // The same three keys serve the value query and the later DELETE, so the rows replaced
            // belong to the invoice, material and warehouse the value was read for.
            const db::Binds item = Binds({{"N", nota}, {"M", material}, {"A", almox}});
            // Goods of 100 with a discount of 10, expenses of 5 and freight of 3 give 98. NVL
            // keeps one empty column from making the whole sum null.
            const db::Value valor = builders::Scalar(
                c,
                "SELECT NVL(I.VALOR_TOTAL, 0) - NVL(I.DESCONTO_NOTA, 0) + NVL(I.DESPESAS_ACESSORIAS, 0) + NVL(I.VALOR_FRETE, 0) "
                "FROM KORVA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA = :N AND I.CODIGO_MATERIAL = :M "
                "AND I.CODIGO_ALMOXARIFADO = :A ORDER BY I.SEQUENCIAL_ITEM_ENTRADA",
                item);
            // With no such item the routine stops before the DELETE, so a distribution already
            // stored stays as it was.
            if (valor.IsNull()) return;
            struct Parte {
                db::Value empenho, objeto;
                std::int64_t percentual;  // in ten-thousandths of a per cent
            };
            std::vector<Parte> partes;
            db::Binds t = Binds({{"T", tabela}});
            db::ExecResult r = c.engine.Execute(
                "SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, NVL(PERCENTUAL, 0) FROM KORVA_GER.TABELA_RATEIO_ITEM "
                "WHERE ID_TABELA_RATEIO = :T ORDER BY ID_TABELA_RATEIO_ITEM",
                t);
            // A percentage of 33.3333 is held as 333333, so the shares below are worked out in
            // integers.
            while (r.rows && r.rows->Next())
                partes.push_back({r.rows->Get(0), r.rows->Get(1), Unidades(builders::Number(r.rows->Get(2)), 4)});
            // A table without lines also leaves the stored distribution alone; this test must stay
            // ahead of the DELETE.
            if (partes.empty()) return;
            builders::Exec(c,
                           "DELETE FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N "
                           "AND CODIGO_MATERIAL = :M AND CODIGO_ALMOXARIFADO = :A",
                           item);
            const std::int64_t centavos = Unidades(builders::Number(valor), 2);
            // Cents handed out so far, from which the last share is worked out.
            std::int64_t dado = 0;
            for (std::size_t i = 0; i < partes.size(); ++i) {
                // 100 per cent is 1000000 units, hence the divisor, and multiplying first keeps
                // the fraction until the rounding. For 100.01 split in two halves, 10001 * 500000
                // / 1000000 is 5000.5, rounded to 5001 cents, and the last line takes 5000. The
                // last line's own percentage is not used: it gets whatever remains, even if the
                // percentages do not add up to 100, and a table of one line gets the whole value.
                const std::int64_t parte = i + 1 < partes.size()
                                               ? DivideArredondando(centavos * partes[i].percentual, 1000000)
                                               : centavos - dado;
                dado += parte;
                // The share goes back from cents to currency only here, after the sums are done,
                // so no floating-point error builds up between lines.
                builders::Exec(
                    c,
                    "INSERT INTO KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, "
                    "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, "
                    "VALOR) VALUES (:I, :N, :M, :A, :E, :O, :V)",
                    Binds({{"I", db::Value(ProximaChave(c, "KORVA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA",
                                                        "KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA",
                                                        "ID_OBJETO_CUSTO_ITEM_ENTRADA"))},
                           {"N", nota},
                           {"M", material},
                           {"A", almox},
                           {"E", partes[i].empenho},
                           {"O", partes[i].objeto},
                           {"V", db::Value(core::DecimalValue(static_cast<double>(parte) / 100.0))}}));
            }
        }));
}

}  // namespace database
