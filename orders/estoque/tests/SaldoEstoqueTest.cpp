// The stock balance: the day's allocations of the searched sales region or team, and its
// report read back from its PDF with pdftotext.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "orders/estoque/U_DigitacaoPedidoConsultaSaldo.h"
#include "orders/tests/TextoPdf.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/db/Routines.h"
#include "platform/print/PrintPolicy.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

using pedidos_teste::TextoDoPdf;

// The stock balance: allocations of company 1 on 13/03/2024 to regions 1 and 2 and to team
// 40 (code 4).
class SaldoEstoque : public ::testing::Test {
protected:
    // Each TEST_F runs on a new fixture object, so SetUp inserts its rows again for each test.
    // Members are destroyed in reverse order, so the database outlives the robot and the print
    // scope.
    testing_db::TestDatabase t;
    uitest::Robot robot;
    print::ScopedHeadlessPrinting impressao;

    void SetUp() override {
        t.Database().Session().SetCompany(db::Value(1));
        robot.SetNow(core::EncodeDate(2024, 3, 13) + core::EncodeTime(10, 0, 0));
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM LTDA"},
                                       {"CGC", "11222333000181"}});
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"FILTRO_DIGITACAO_PEDIDO", "R"}});
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 1}, {"CODIGO_PRODUTO", "1010"}, {"DESCRICAO", "PICANHA"}});
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 2}, {"CODIGO_PRODUTO", "2020"},
                                       {"DESCRICAO", "CAIXA LINGUICA"}, {"UNIDADE", "CX"}});
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 3}, {"CODIGO_PRODUTO", "3030"}, {"DESCRICAO", "COSTELA"},
                                       {"UNIDADE", "CX"}});
        t.Insert("KORVA_FIN.REGIAO_VENDA", {{"CODIGO_REGIAO_VENDA", 1}, {"DESCRICAO", "CAPITAL"}});
        t.Insert("KORVA_FIN.REGIAO_VENDA", {{"CODIGO_REGIAO_VENDA", 2}, {"DESCRICAO", "INTERIOR"}});
        t.Insert("KORVA_VEN.EQUIPE_VENDA", {{"ID_EQUIPE_VENDA", 40}, {"CODIGO_EQUIPE_VENDA", 4}, {"DESCRICAO", "VAREJO"}});
        // Two headings for the same company one day apart. The windows are opened for the 13th, so
        // whatever hangs on heading 2 must stay out of the results.
        t.Insert("KORVA_VEN.DISPONIBILIDADE_VENDA",
                 {{"ID_DISPONIBILIDADE_VENDA", 1}, {"CODIGO_EMPRESA", 1}, {"DATA", core::EncodeDate(2024, 3, 13)}});
        t.Insert("KORVA_VEN.DISPONIBILIDADE_VENDA",
                 {{"ID_DISPONIBILIDADE_VENDA", 2}, {"CODIGO_EMPRESA", 1}, {"DATA", core::EncodeDate(2024, 3, 12)}});
        // Allocation row p carries product p, so for 1 to 3 the two numbers coincide. Row 9 below
        // is product 1 again, under the heading of the day before.
        for (int p = 1; p <= 3; ++p)
            t.Insert("KORVA_VEN.DISPONIBILIDADE_PRODUTO",
                     {{"ID_DISPONIBILIDADE_PRODUTO", p}, {"ID_DISPONIBILIDADE_VENDA", 1}, {"SEQUENCIAL_PRODUTO", p}});
        t.Insert("KORVA_VEN.DISPONIBILIDADE_PRODUTO",
                 {{"ID_DISPONIBILIDADE_PRODUTO", 9}, {"ID_DISPONIBILIDADE_VENDA", 2}, {"SEQUENCIAL_PRODUTO", 1}});
        Regiao(1, 1, 100, 20, 30);   // 120 allocated, 90 left
        // 10 + 0 - 25 gives -15; the shortfall is expected to show as a negative balance and not
        // to be cut at zero.
        Regiao(2, 1, 10, 0, 25);     // sold over the allocation
        Regiao(3, 1, 0, 50, 0);      // nothing initial: not listed, reallocation or not
        Regiao(1, 2, 70, 0, 0);      // another region
        Regiao(9, 1, 999, 0, 0);     // another day
        // The only team row: 8 + 2 = 10 allocated, 3 sold, 7 left. It is keyed by the team's id
        // 40, while the search text carries its code 4.
        t.Insert("KORVA_VEN.DISPONIBILIDADE_EQUIPE_VENDA", {{"ID_DISPONIBILIDADE_PRODUTO", 2}, {"ID_EQUIPE_VENDA", 40},
                                                            {"QUANTIDADE_INICIAL", 8}, {"QUANTIDADE_REALOCADA", 2},
                                                            {"VENDIDO", 3}});
    }
    // The first argument is the id of the allocation row, not of the product; passing 9 therefore
    // means product 1 on the 12th.
    void Regiao(int produto, int regiao, double inicial, double realocada, double vendido) {
        t.Insert("KORVA_VEN.DISPONIBILIDADE_REGIAO",
                 {{"ID_DISPONIBILIDADE_PRODUTO", produto}, {"SEQUENCIAL_REGIAO_VENDA", regiao},
                  {"QUANTIDADE_INICIAL", inicial}, {"QUANTIDADE_REALOCADA", realocada}, {"VENDIDO", vendido}});
    }
    // The window has no owner, so the returned pointer alone frees it. It is shown before it is
    // returned, so an exception from building or showing it leaves through this call.
    std::unique_ptr<TF_DigitacaoPedidoConsultaSaldo> Saldo(const std::string& regiao, const std::string& equipe) {
        TContextoConsultaSaldo c;
        c.empresa = 1;
        c.data = core::EncodeDate(2024, 3, 13);
        c.regVenda = regiao;
        c.eqpVenda = equipe;
        auto s = std::make_unique<TF_DigitacaoPedidoConsultaSaldo>(nullptr, c);
        s->Show();
        return s;
    }
    // Doubles are compared exactly, which holds here because the expected quantities are small
    // whole numbers.
    struct Linha {
        std::string produto;
        double estoque, vendidos, disponivel;
        bool operator==(const Linha&) const = default;
    };
    // Reads through the data source and not a named query, so the same helper serves both region
    // and team mode. A query that is not open gives an empty list. Row order counts, since the
    // vectors are compared element by element.
    std::vector<Linha> Linhas(TF_DigitacaoPedidoConsultaSaldo& s) {
        std::vector<Linha> v;
        db::DataSet* q = s.DS_ConsultaEstoque->DataSet();
        if (!q->Active()) return v;
        for (q->First(); !q->Eof(); q->Next())
            v.push_back({q->FieldByName("DESCRICAO_PRODUTO")->AsString(), q->FieldByName("ESTOQUE")->AsFloat(),
                         q->FieldByName("VENDIDOS")->AsFloat(), q->FieldByName("DISPONIVEL")->AsFloat()});
        return v;
    }
};

TEST_F(SaldoEstoque, ByRegionAndByTeam) {
    auto r = Saldo("1", "0");
    // COSTELA is absent although 50 were reallocated to it, because its initial quantity is 0.
    // PICANHA stays at 120, which shows that neither region 2's 70 nor the other day's 999 was
    // added. Code 1010 is expected padded to six digits.
    EXPECT_EQ(Linhas(*r), (std::vector<Linha>{{"001010-PICANHA", 120, 30, 90}, {"002020-CAIXA LINGUICA", 10, 25, -15}}));
    EXPECT_EQ(r->Q_ConsultaEstoqueR->FieldByName("REGIAO_VENDA")->AsString(), "001 - CAPITAL");
    auto relatorio = r->MontaRelatorio();
    ASSERT_TRUE(relatorio);
    const std::string texto = TextoDoPdf(relatorio->ToPdf());
    SCOPED_TRACE(texto);
    EXPECT_NE(texto.find("Saldo Estoque"), std::string::npos);
    EXPECT_NE(texto.find("001 - CAPITAL"), std::string::npos);
    // The negative balance must survive into the printed page, with three decimals and a decimal
    // comma.
    EXPECT_NE(texto.find("-15,000"), std::string::npos);
    EXPECT_NE(texto.find("Saldo para Venda"), std::string::npos);
    r->Close();

    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E'");
    // The blanks around the 4 are deliberate: the team text must still find code 4. The parameter
    // is changed before this window is built, so it opens in team mode.
    auto e = Saldo("0", " 4 ");
    EXPECT_EQ(Linhas(*e), (std::vector<Linha>{{"002020-CAIXA LINGUICA", 10, 3, 7}}));
    EXPECT_EQ(e->Q_ConsultaEstoqueE->FieldByName("EQUIPE_VENDA")->AsString(), "4 - VAREJO");
    e->Close();

    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'X'");
    // Region and team are both valid here, so only the filter mode 'X' can explain that neither
    // query opens and no report is built.
    auto x = Saldo("1", "4");
    EXPECT_FALSE(x->Q_ConsultaEstoqueR->Active());
    EXPECT_FALSE(x->Q_ConsultaEstoqueE->Active());
    EXPECT_FALSE(x->MontaRelatorio());
    x->Close();
}

TEST_F(SaldoEstoque, ARegionThatIsNoNumberOpensNothing) {
    // The whole of Saldo stands inside the check, so the exception may come from building the
    // window or from showing it.
    EXPECT_THROW(Saldo("CAP", "0"), core::Exception);
}

}  // namespace
