/*
 * Checks the tests a CT-e must pass before it joins a lot: the state codes, the vehicle fields and
 * the ICMS fields its CST requires. Each case of the main test starts from a complete CT-e in a
 * new database, spoils it by SQL, and compares both the verdict and the full log. The log matters
 * as much as the result, since a line can be written for a CT-e that still passes.
 */
#include "edoc/cte/ValidacaoCTe.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "testing/db/DatabaseFixture.h"

namespace {

using V = db::Value;

// An empty code passes, so a state left blank is not an error here, and case is ignored ("fn",
// "Ro"). EX is refused although it has the shape of a state code.
TEST(ValidarUF, TheTwentyEightCodes) {
    struct Caso {
        const char* uf;
        bool ok;
    };
    for (const Caso& c : {Caso{"", true}, Caso{"SP", true}, Caso{"fn", true}, Caso{"Ro", true}, Caso{"EX", false},
                          Caso{"PM", false}, Caso{"XX", false}}) {
        SCOPED_TRACE(c.uf);
        EXPECT_EQ(edoc::cte::ValidarUF(c.uf), c.ok);
    }
}

// A CT-e of the older layout (its vehicle fields are written) with one vehicle of another
// owner and ICMS under the CST the case sets.
TEST(ValidarTagsCTe, VehiclesAndIcms) {
    struct Caso {
        const char* nome;
        std::vector<std::string> sql;
        bool ok;
        std::vector<std::string> vermelhas;  // after the empty red line
    };
    const std::string base = "ERRO TAG CTe 812.O campo Base de Cálculo ICMS deverá ser preenchido.";
    // The updates need no WHERE, as the database holds one CT-e and one vehicle. Cases with
    // several lines show that checking goes on after the first fault and in a fixed order. A
    // reduction of 0 under CST 20 counts as not filled, just as a null does.
    const std::vector<Caso> casos = {
        {"all filled", {}, true, {}},
        {"capacity of 6 characters passes", {"UPDATE KORVA_FIS.CTE_VEICULO SET CAPACIDADE_KG = 270000"}, true, {}},
        {"capacity of 7 characters fails",
         {"UPDATE KORVA_FIS.CTE_VEICULO SET CAPACIDADE_KG = 2700000"},
         false,
         {"ERRO TAG CTe 812.O campo Capacidade (KG) do Veículo HRB7A90 ultrapassou 6 caracteres."}},
        {"plate and owner states",
         {"UPDATE KORVA_FIS.CTE_VEICULO SET UF = 'EX', UF_PROPRIETARIO = 'PM'"},
         false,
         {"ERRO TAG CTe 812.O campo UF Placa do Veículo HRB7A90 está incorreto.",
          "ERRO TAG CTe 812.O campo UF do Proprietário do Veículo HRB7A90 está incorreto."}},
        {"CST 00 without base", {"UPDATE KORVA_FIS.CTE SET ICMS_BASE_CALCULO = NULL"}, false, {base}},
        {"CST 20 with a zero reduction",
         {"UPDATE KORVA_FIS.CTE SET ICMS_CST = '20', ICMS_ALIQUOTA_REDUCAO = 0"},
         false,
         {"ERRO TAG CTe 812.O campo Alíquota Redução ICMS deverá ser preenchido."}},
        {"CST 60 in the order of its fields",
         {"UPDATE KORVA_FIS.CTE SET ICMS_CST = '60', ICMS_BASE_CALCULO = NULL, ICMS_VALOR = NULL, ICMS_ALIQUOTA = NULL"},
         false,
         {base, "ERRO TAG CTe 812.O campo Valor Imposto ICMS deverá ser preenchido.",
          "ERRO TAG CTe 812.O campo Alíquota ICMS deverá ser preenchido."}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new database per case keeps one case's updates from reaching the next.
        testing_db::TestDatabase db;
        // The amounts agree with each other: 12% of 2434.60 is 292.15, so a case fails only
        // through what its own SQL changes.
        db.Insert("KORVA_FIS.CTE", {{"ID_CTE", V(1)},
                                    {"VERSAO_MODAL", V("2.00")},
                                    {"CHAVE_ACESSO", V("50261211222333000144570010000008121000008125")},
                                    {"ICMS_CST", V("00")},
                                    {"ICMS_BASE_CALCULO", V(2434.6)},
                                    {"ICMS_ALIQUOTA", V(12)},
                                    {"ICMS_VALOR", V(292.15)}});
        // 27000 has five characters, one below the limit; the cases raise it to six and then seven
        // to test both sides.
        db.Insert("KORVA_FIS.CTE_VEICULO", {{"ID_CTE_VEICULO", V(1)},
                                            {"ID_CTE", V(1)},
                                            {"PLACA_VEICULO", V("HRB7A90")},
                                            {"CAPACIDADE_KG", V(27000)},
                                            {"UF", V("MS")},
                                            {"TIPO_PROPRIEDADE_VEICULO", V("T")},
                                            {"TIPO_PROPRIETARIO", V("J")},
                                            {"UF_PROPRIETARIO", V("PR")}});
        for (const auto& s : c.sql) db.Exec(s);
        std::vector<std::pair<std::string, ui::TColor>> log;
        const bool ok = edoc::cte::ValidarTagsCTe("812", 1, [&](const std::string& t, ui::TColor cor) {
            log.push_back({t, cor});
        });
        EXPECT_EQ(ok, c.ok);
        std::vector<std::pair<std::string, ui::TColor>> esperado;
        // One empty red line comes before the faults and sets them apart; it is expected once, and
        // not at all when nothing is wrong.
        if (!c.vermelhas.empty()) esperado.push_back({"", ui::clRed});
        for (const auto& v : c.vermelhas) esperado.push_back({v, ui::clRed});
        // The whole log is compared, so an extra line, another order or another colour fails the
        // case.
        EXPECT_EQ(log, esperado);
    }
}

// A missing vehicle is a notice, not a fault: the line is black, no empty red line precedes it and
// the result stays true. The row has no CST either, and no ICMS line is expected.
TEST(ValidarTagsCTe, NoVehicleIsToldButPasses) {
    testing_db::TestDatabase db;
    db.Insert("KORVA_FIS.CTE", {{"ID_CTE", V(1)}, {"CHAVE_ACESSO", V("50261211222333000144570010000008121000008125")}});
    std::vector<std::pair<std::string, ui::TColor>> log;
    EXPECT_TRUE(edoc::cte::ValidarTagsCTe("812", 1, [&](const std::string& t, ui::TColor c) { log.push_back({t, c}); }));
    EXPECT_EQ(log, (std::vector<std::pair<std::string, ui::TColor>>{
                       {"ERRO CTE: 812. É necessário informar um veículo.", ui::clBlack}}));
}

}  // namespace
