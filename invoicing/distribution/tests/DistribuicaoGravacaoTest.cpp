// The writes of the marchant distribution without its window: the header's save in one
// transaction (or in the caller's), the removal of headers left without items, and the
// undo of a header, in both modes.
#include <memory>

#include "invoicing/distribution/DistribuicaoComum.h"
#include "invoicing/distribution/DistribuicaoComum.sql.h"
#include "invoicing/distribution/U_DistribuicaoMarchant.sql.h"
#include "invoicing/distribution/tests/DistribuicaoFixture.h"
#include "platform/db/Transaction.h"
#include "platform/db/UpdateSQL.h"

namespace fat {
namespace {

// The two Cabecalho overloads differ in route: without arguments it opens the query that the write
// under test works on, with a number and an order it inserts a stored header directly, bypassing
// that write.
class GravacaoDistribuicao : public Distribuicao {
protected:
    // Owns the queries and update objects a test creates.
    std::unique_ptr<ui::Component> dono = std::make_unique<ui::Component>();

    void TearDown() override {
        // The owner goes first, while the error handler of the base fixture is still set; left to
        // the destructor, its queries would outlive the base teardown.
        dono.reset();
        Distribuicao::TearDown();
    }
    // The header query as the window keeps it: cached updates over its update object,
    // open on no header.
    db::Query* Cabecalho() {
        namespace sql = U_DistribuicaoMarchant_sql;
        db::Query* q = NovaQuery(dono.get(), "Q_Distribuicao", sql::Q_Distribuicao);
        db::UpdateSQL* upd = NovaAtualizacao(dono.get(), "Upd_Distribuicao", q);
        distribuicao::Define(upd->InsertSQL(), sql::Upd_Distribuicao_InsertSQL);
        distribuicao::Define(upd->ModifySQL(), sql::Upd_Distribuicao_ModifySQL);
        distribuicao::Define(upd->DeleteSQL(), DistribuicaoComum_sql::Upd_Distribuicao_DeleteSQL);
        // No header here has the number 0, so the query opens empty and the only row it holds is
        // the one a test inserts.
        for (const char* p : {"SEQUENCIAL_PEDIDO", "CODIGO_CLIENTE", "ID_DISTRIBUICAO_MARCHANT"})
            q->ParamByName(p)->SetAsInteger(0);
        q->Open();
        return q;
    }
    // A new header of order 1 for client 51 with condition 1.
    static void Novo(db::Query& q, std::int64_t numero) {
        // The row stays in insert state, without a Post: finishing the edit is left to
        // GravaCabecalho. The number comes from the test, which lets it pick one that is already
        // taken.
        q.Insert();
        q.FieldByName("ID_DISTRIBUICAO_MARCHANT")->SetAsInteger(numero);
        q.FieldByName("SEQUENCIAL_PEDIDO")->SetAsInteger(1);
        q.FieldByName("CODIGO_CLIENTE")->SetAsInteger(51);
        q.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetAsInteger(1);
    }
    void Cabecalho(int numero, int pedido) {
        t.Insert("KORVA_VEN.DISTRIBUICAO_MARCHANT", {{"ID_DISTRIBUICAO_MARCHANT", numero},
                                                     {"CODIGO_CLIENTE", 51},
                                                     {"SEQUENCIAL_PEDIDO", pedido},
                                                     {"SEQUENCIAL_CONDICAO_PAGAMENTO", 1}});
    }
    // The headers' numbers and, after a bar, the items' numbers, in order.
    std::string Gravados() {
        // Joins the first column of the result with blanks. With both tables empty Gravados gives
        // just " | ".
        auto lista = [&](const char* sql) {
            auto q = NovaQuery({sql});
            q->Open();
            std::string out;
            for (; !q->Eof(); q->Next()) out += (out.empty() ? "" : " ") + q->Fields(0)->AsString();
            return out;
        };
        return lista(
                   "SELECT ID_DISTRIBUICAO_MARCHANT FROM KORVA_VEN.DISTRIBUICAO_MARCHANT "
                   "ORDER BY ID_DISTRIBUICAO_MARCHANT") +
               " | " +
               lista(
                   "SELECT ID_DISTRIBUICAO_MARCHANT_ITEM FROM KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM "
                   "ORDER BY ID_DISTRIBUICAO_MARCHANT_ITEM");
    }
};

TEST_F(GravacaoDistribuicao, TheHeaderIsWrittenAndCommitted) {
    db::Query* q = Cabecalho();
    Novo(*q, 700);
    distribuicao::GravaCabecalho(*q);
    EXPECT_FALSE(t.Database().InTransaction());
    // Novo left the query inserting, so Browse shows that the write also closed the edit.
    EXPECT_EQ(q->State(), db::DataSetState::Browse);
    EXPECT_EQ(Texto("SELECT CODIGO_CLIENTE || '/' || SEQUENCIAL_PEDIDO || '/' || SEQUENCIAL_CONDICAO_PAGAMENTO "
                    "FROM KORVA_VEN.DISTRIBUICAO_MARCHANT WHERE ID_DISTRIBUICAO_MARCHANT = 700"),
              "51/1/1");
}

TEST_F(GravacaoDistribuicao, AFailedWriteLeavesNothingAndDropsThePendingChange) {
    Cabecalho(700, 1);
    db::Query* q = Cabecalho();
    Novo(*q, 700);  // the key is taken
    EXPECT_ANY_THROW(distribuicao::GravaCabecalho(*q));
    EXPECT_FALSE(t.Database().InTransaction());
    EXPECT_EQ(Gravados(), "700 | ");
    // Nothing of the refused header is left to apply.
    Novo(*q, 701);
    // The query caches its changes. Had the refused 700 stayed in the cache, this second write
    // would send it again and fail on the same key instead of storing 701.
    distribuicao::GravaCabecalho(*q);
    EXPECT_EQ(Gravados(), "700 701 | ");
}

TEST_F(GravacaoDistribuicao, InsideARunningTransactionItsOwnerDecides) {
    db::Query* q = Cabecalho();
    {
        db::Transaction fora(t.Database());
        Novo(*q, 700);
        distribuicao::GravaCabecalho(*q);
        // The write sees the open transaction and leaves it open, so the rollback below takes
        // header 700 with it.
        EXPECT_TRUE(t.Database().InTransaction()) << "joined: not committed by the write";
        fora.Rollback();
    }
    EXPECT_EQ(Gravados(), " | ");
}

// Order 1 has header 1 with two items and header 2 without; order 77 has header 3 without.
TEST_F(GravacaoDistribuicao, EmptyHeadersGoAndAnUndoneHeaderTakesItsItemsInBothModes) {
    for (TModoDistribuicao modo : {TModoDistribuicao::Peca, TModoDistribuicao::Peso}) {
        SCOPED_TRACE(modo == TModoDistribuicao::Peso ? "by weight" : "by piece");
        // Header 3 survives each pass, so without emptying the tables the second mode would
        // collide on its number. Items go before the headers they point to.
        t.Exec("DELETE FROM KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM");
        t.Exec("DELETE FROM KORVA_VEN.DISTRIBUICAO_MARCHANT");
        Cabecalho(1, 1);
        Cabecalho(2, 1);
        Cabecalho(3, 77);
        for (int item : {10, 11})
            t.Insert("KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM", {{"ID_DISTRIBUICAO_MARCHANT_ITEM", item},
                                                              {"ID_DISTRIBUICAO_MARCHANT", 1},
                                                              {"SEQUENCIAL_PRODUTO", 1},
                                                              {"QUANTIDADE", 1},
                                                              {"VALOR_UNITARIO", 20}});
        // Header 1 stays because it has items, header 3 because it belongs to order 77; only
        // header 2 meets both conditions.
        distribuicao::ExcluiSemItens(modo, 1);
        EXPECT_EQ(Gravados(), "1 3 | 10 11") << "only the order's empty headers";
        distribuicao::Desfaz(modo, 1);
        // Header 1 is gone together with items 10 and 11, while the empty header of the other
        // order is untouched.
        EXPECT_EQ(Gravados(), "3 | ");
        EXPECT_FALSE(t.Database().InTransaction());
    }
}

TEST_F(GravacaoDistribuicao, ACollectedSpeciesNeedsItsCurrentAccount) {
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 3}, {"DESCRICAO", "CARTEIRA"}, {"TIPO", "CA"}});
    // Compared in full, including the blank at the end. An empty optional means the species is
    // accepted.
    const std::string recusa =
        "Espécie de Cobrança não configurada no Cadastro de Conta Corrente por Espécie de Cobrança! Verifique! ";
    EXPECT_EQ(distribuicao::RecusaEspecie(1), recusa) << "collected, without its account";
    // Species 3 has no account row either, so it is its type that exempts it. An unknown species
    // gets no such pass and is refused with the same text as one lacking its account.
    EXPECT_EQ(distribuicao::RecusaEspecie(3), std::nullopt) << "a wallet species";
    EXPECT_EQ(distribuicao::RecusaEspecie(99), recusa) << "no such species";
    t.Insert("KORVA_FIN.CONTA_CORRENTE_ESPECIE",
             {{"SEQUENCIAL_CONTA_CORRENTE", 1}, {"ID_ESPECIE_COBRANCA", 1}, {"CODIGO_EMPRESA", 1}});
    // Same call as the first one, now accepted: the account row just inserted is the only thing
    // that changed.
    EXPECT_EQ(distribuicao::RecusaEspecie(1), std::nullopt);
}

}  // namespace
}  // namespace fat
