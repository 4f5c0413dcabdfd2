// The invoiced-note list of a load list: what it lists and totals, its button rules, and
// what "&Nota Fiscal" and "&Duplicata" hand to the NF-e run and to the layouts.
#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "invoicing/tests/Fixture.h"

namespace fat {
namespace {

TEST(RodadasNFe, TwoHundredAndOneNotesMakeRunsOfTwoHundredAndOne) {
    std::vector<std::int64_t> notas;
    for (int i = 1; i <= 201; ++i) notas.push_back(1000 + i);
    auto r = notas_faturadas::RodadasNFe(notas);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].count, 200);
    EXPECT_EQ(r[0].nronf[1], 1001);
    EXPECT_EQ(r[0].nronf[200], 1200);
    EXPECT_EQ(r[1].count, 1);
    EXPECT_EQ(r[1].nronf[1], 1201);
}

}  // namespace
}  // namespace fat
