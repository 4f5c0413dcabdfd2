// Two clerks invoicing at once, each at a workstation of its own (a connection of its
// own to the database): on the same load list one run invoices it and the other writes
// nothing (it waits for the first and finds nothing left); on two load lists both runs invoice, with keys and note numbers of their own.
#include "invoicing/tests/Fixture.h"

#include <barrier>
#include <set>
#include <thread>

namespace fat {
namespace {

class DoisFaturistas : public Bancada {
protected:
    DoisFaturistas() : Bancada(testing_db::Storage::File) {}
    void SetUp() override {
        Bancada::SetUp();
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 1}, {"CODIGO_PRODUTO", "0101"}, {"UNIDADE", "KG"}});
        for (int romaneio : {1, 2}) {
            Romaneio(romaneio);
            for (int n = 0; n < 2; ++n) {
                const int pedido = Pedido(romaneio);
                t.Exec(
                    "UPDATE KORVA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 1, TIPO_UNIDADE_MEDIDA = 'P', "
                    "QUANTIDADE_PESO = 12.5, VALOR_UNITARIO = 19.9 WHERE SEQUENCIAL_PEDIDO = " +
                    std::to_string(pedido));
            }
        }
    }

    // Each clerk invoices its load list in a transaction of its own, both starting
    // together; what each was told (empty: nothing went wrong).
    std::vector<std::string> AoMesmoTempo(int primeiro, int segundo) {
        std::vector<std::unique_ptr<db::Engine>> clerks;
        for (int i = 0; i < 2; ++i) clerks.push_back(t.Database().Engine().OpenSibling());
        std::vector<std::string> erros(2);
        std::barrier juntos(2);
        auto fatura = [&](int i, int romaneio) {
            db::Engine& e = *clerks[i];
            juntos.arrive_and_wait();
            try {
                e.StartTransaction();
                db::Binds b{{"R", db::FieldType::Integer, db::ParamDir::In, db::Value(romaneio)}};
                e.Execute("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(:R); END;", b);
                e.Commit();
            } catch (const std::exception& x) {
                erros[i] = x.what();
                if (e.InTransaction()) e.Rollback();
            }
        };
        std::thread a(fatura, 0, primeiro), b(fatura, 1, segundo);
        a.join();
        b.join();
        return erros;
    }
    std::string Texto(const std::string& sql) {
        db::Value v = t.Scalar(sql);
        return v.IsNull()   ? ""
               : v.IsText() ? v.Text()
                            : std::to_string(v.IsInteger() ? v.Integer() : std::int64_t(v.Float()));
    }
};

TEST_F(DoisFaturistas, OnTheSameLoadListOneRunInvoicesAndTheOtherWritesNothing) {
    auto erros = AoMesmoTempo(1, 1);
    // The other waited for the first's commit (well inside the lock's time-out) and
    // found the orders invoiced: never refused as busy.
    for (auto& e : erros) EXPECT_EQ(e.find("ORA-00054"), std::string::npos) << e;
    EXPECT_EQ(Texto("SELECT COUNT(*) || ' ' || COUNT(DISTINCT SEQUENCIAL_PEDIDO) || ' ' || COUNT(DISTINCT NOTA_SAIDA) "
                    "FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 1"),
              "2 2 2");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER"), "2");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SITUACAO = 'F'"), "2");
}

TEST_F(DoisFaturistas, OnTwoLoadListsBothRunsInvoiceWithNumbersOfTheirOwn) {
    auto erros = AoMesmoTempo(1, 2);
    EXPECT_EQ(erros[0], "");
    EXPECT_EQ(erros[1], "");
    EXPECT_EQ(Texto("SELECT COUNT(*) || ' ' || COUNT(DISTINCT NOTA_SAIDA) || ' ' || COUNT(DISTINCT ID_NOTA_FISCAL) || "
                    "' ' || MIN(NOTA_SAIDA) || '-' || MAX(NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA"),
              "4 4 4 1-4");
    EXPECT_EQ(Texto("SELECT COUNT(DISTINCT SEQUENCIAL_ROMANEIO) FROM KORVA_MAT.NOTA_SAIDA"), "2");
    // 12,5 kg at 19,90 is 248,75 an order.
    EXPECT_EQ(Texto("SELECT TO_CHAR(SUM(VALOR_TOTAL), 'FM9990.00') FROM KORVA_MAT.NOTA_SAIDA"), "995.00");
}

}  // namespace
}  // namespace fat
