// The marchant distribution by weight: the list per shipped weight with its averages,
// the weight typed first and then filled from the chosen average, half a piece, the
// species check, a header that needs its client, and headers made per "&Adiciona".
#include "invoicing/distribution/U_DistribuicaoMarchantDetalhePeso.h"
#include "invoicing/distribution/U_DistribuicaoMarchantPeso.h"
#include "invoicing/distribution/tests/DistribuicaoFixture.h"
#include "platform/core/Exceptions.h"

namespace fat {
namespace {

// Order 1's CARCACA shipped in lots of 600 and 400 kg; the KIT's lots are its children's
// (a lot of the KIT itself does not count): 120 kg on the item of 2, 60 kg on the item of 1.
class Peso : public Distribuicao {
protected:
    void SetUp() override {
        Distribuicao::SetUp();
        t.Insert("KORVA_FIN.CLIENTE_REPRESENTANTE", {{"CODIGO_CLIENTE", 50}, {"CODIGO_REPRESENTANTE", 7}});
        t.Exec("UPDATE KORVA_MAT.PRODUTO SET ROMANEIO_COMPOSICAO = 1 WHERE SEQUENCIAL_PRODUTO = 4");
        struct L {
            int id, item, produto;
            double peso;
        } lotes[] = {{1, 1, 1, 600}, {2, 1, 1, 400}, {3, 2, 2, 80}, {4, 2, 3, 40}, {5, 2, 4, 999}, {6, 3, 2, 60}};
        for (const L& l : lotes)
            t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", l.id},
                                                    {"SEQUENCIAL_ITEM_PEDIDO", l.item},
                                                    {"SEQUENCIAL_PRODUTO", l.produto},
                                                    {"PESO", l.peso}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 3}, {"DESCRICAO", "CARTEIRA"}, {"TIPO", "CA"}});
        t.Exec("UPDATE KORVA_FIN.ESPECIE_COBRANCA SET DESCRICAO = 'BOLETO' WHERE ID_ESPECIE_COBRANCA = 1");
    }
    TF_DistribuicaoMarchantPeso* AbrePeso() {
        auto* f = ui::CreateForm<TF_DistribuicaoMarchantPeso>(ui::Application, F_DistribuicaoMarchantPeso,
                                                              Contexto(NaBancada()));
        f->Show();
        return f;
    }
    void Cliente(TF_DistribuicaoMarchantPeso& f, int codigo) {
        robot.Replace(*f.Edit_Cliente, std::to_string(codigo));
        robot.Focus(*f.Edit_Condicao);
        robot.Replace(*f.Edit_Condicao, "30");
        robot.Focus(*f.Edit_Especie);
    }
    // One item through the dialog; an empty weight keeps what leaving the quantity left.
    // `atalho`: by its accelerator, which leaves the focus where it is.
    void Adiciona(TF_DistribuicaoMarchantPeso& f, const std::string& codigo, const std::string& quantidade,
                  const std::string& peso = "", bool atalho = false) {
        robot.OnModal("TF_DistribuicaoMarchantDetalhePeso", [&](ui::Form& d) {
            auto& dd = static_cast<TF_DistribuicaoMarchantDetalhePeso&>(d);
            robot.Replace(*dd.DBEdit1, codigo);
            robot.Replace(*dd.DBEdit2, quantidade);
            robot.Focus(*dd.DBEdit4);
            if (!peso.empty()) robot.Replace(*dd.DBEdit4, peso);
            robot.Click(*dd.B_Grava);
        });
        if (atalho) ui::Application->Dispatch(f.b_adiciona, [&] { f.b_adiciona->Click(); });
        else robot.Click(*f.b_adiciona);
    }
    // "code:quantity:to distribute:product/shipped/distributed averages" per list row.
    static std::string Lista(TF_DistribuicaoMarchantPeso& f) {
        auto& q = *f.Q_Produto;
        std::string out;
        for (q.First(); !q.Eof(); q.Next()) {
            out += (out.empty() ? "" : " ") + q.FieldByName("CODIGO_PRODUTO")->AsString();
            for (const char* c : {"QUANTIDADE", "PESO_A_DISTRIBUIR", "PESO_MEDIO_PRODUTO", "PESO_MEDIO_EMBARCADO",
                                  "PESO_MEDIO_DISTRIBUIR"})
                out += ":" + core::FormatFloat("0.###", q.FieldByName(c)->AsFloat());
        }
        q.First();
        return out;
    }
    std::string Pesos() {
        auto q =
            NovaQuery({"SELECT P.CODIGO_PRODUTO, I.QUANTIDADE, I.PESO_MARCHANT",
                       "  FROM KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM I, KORVA_MAT.PRODUTO P",
                       " WHERE P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO ORDER BY I.ID_DISTRIBUICAO_MARCHANT_ITEM"});
        q->Open();
        std::string out;
        for (; !q->Eof(); q->Next())
            out += (out.empty() ? "" : " ") + q->FieldByName("CODIGO_PRODUTO")->AsString() + ":" +
                   core::FloatToStr(q->FieldByName("QUANTIDADE")->AsFloat()) + ":" +
                   core::FloatToStr(q->FieldByName("PESO_MARCHANT")->AsFloat());
        return out;
    }
};

TEST_F(Peso, TheListHasARowPerShippedWeightWithItsAverages) {
    auto* f = AbrePeso();
    EXPECT_FALSE(f->Edit_Distribuicao->Visible());
    Cliente(*f, 51);
    EXPECT_EQ(Lista(*f), "100:10:1000:100:100:100 400:1:60:0:60:60 400:2:120:0:60:60");
    Adiciona(*f, "400", "1", "50");
    // Each KIT row subtracts the whole distributed quantity and weight of the product.
    EXPECT_EQ(Lista(*f), "100:10:1000:100:100:100 400:1:70:0:60:70");
    EXPECT_EQ(Pesos(), "400:1:50");
}

// The first weight of a product is typed; from then on leaving the quantity fills it
// from the average the radio group names, read on the row the list stands on.
TEST_F(Peso, LeavingTheQuantityFillsTheWeightOnceSomeIsDistributed) {
    struct Caso {
        int media;
        const char* quantidade;
        const char* peso;
    } casos[] = {
        {0, "2", "200"},    // product's registered weight: 2 x 100
        {1, "2", "200"},    // shipped: 1000 kg / 10 pieces
        {2, "2", "197,5"},  // still to distribute: (1000 - 210) / 8 per piece, x 2
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.media);
        t.Exec("DELETE FROM KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM");
        t.Exec("DELETE FROM KORVA_VEN.DISTRIBUICAO_MARCHANT");
        auto* f = AbrePeso();
        Cliente(*f, 51);
        Adiciona(*f, "100", "2", "210");
        EXPECT_EQ(Pesos(), "100:2:210") << "nothing distributed yet: typed by hand";
        robot.Select(*f->cxRadioGroup1, c.media);
        Cliente(*f, 52);
        Adiciona(*f, "100", c.quantidade);
        EXPECT_EQ(Pesos(), std::string("100:2:210 100:") + c.quantidade + ":" + c.peso);
        f->Close();
        ui::Free(f);
        ui::Free(F_Faturamento);
    }
}

// The averages come from the row the list stands on, which the dialog does not move.
TEST_F(Peso, TheAveragesAreThoseOfTheListsCurrentRow) {
    auto* f = AbrePeso();
    Cliente(*f, 51);
    Adiciona(*f, "400", "1", "50");
    Cliente(*f, 52);
    ASSERT_EQ(f->Q_Produto->FieldByName("CODIGO_PRODUTO")->AsString(), "100");
    Adiciona(*f, "400", "1");
    EXPECT_EQ(Pesos(), "400:1:50 400:1:100") << "the CARCACA's registered 100 kg, not the KIT's";
}

TEST_F(Peso, HalfAPieceLeftTakesTheWholeRemainingWeight) {
    auto* f = AbrePeso();
    Cliente(*f, 51);
    Adiciona(*f, "100", "9,5", "930");
    EXPECT_EQ(Lista(*f).substr(0, 23), "100:0,5:70:100:100:70 4") << "divided by 1 under a whole piece";
    robot.Select(*f->cxRadioGroup1, 2);
    Cliente(*f, 52);
    Adiciona(*f, "100", "0,5");
    EXPECT_EQ(Pesos(), "100:9,5:930 100:0,5:70");
}

TEST_F(Peso, TheSpeciesMustHaveItsCurrentAccountWhenItIsCollected) {
    auto* f = AbrePeso();
    Cliente(*f, 51);
    robot.Replace(*f->Edit_Especie, "1");
    robot.Focus(*f->Edit_Condicao);
    EXPECT_EQ(f->Label_especie->Caption(), "BOLETO");
    robot.ExpectMessage(
        "Espécie de Cobrança não configurada no Cadastro de Conta Corrente por Espécie de Cobrança! Verifique! ");
    robot.Click(*f->b_adiciona);
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_VEN.DISTRIBUICAO_MARCHANT"), "0") << "rolled back";
    EXPECT_FALSE(t.Database().InTransaction());

    t.Insert("KORVA_FIN.CONTA_CORRENTE_ESPECIE",
             {{"SEQUENCIAL_CONTA_CORRENTE", 1}, {"ID_ESPECIE_COBRANCA", 1}, {"CODIGO_EMPRESA", 1}});
    Adiciona(*f, "100", "1", "100");
    EXPECT_EQ(Texto("SELECT ID_ESPECIE_COBRANCA FROM KORVA_VEN.DISTRIBUICAO_MARCHANT"), "1");

    // Back on the marchant, a species of 0 keeps the stored one; a wallet species needs no account.
    Cliente(*f, 51);
    EXPECT_TRUE(f->Edit_Distribuicao->Visible());
    robot.Replace(*f->Edit_Especie, "0");
    robot.Focus(*f->Edit_Condicao);
    Adiciona(*f, "100", "1", "100");
    EXPECT_EQ(Texto("SELECT ID_ESPECIE_COBRANCA FROM KORVA_VEN.DISTRIBUICAO_MARCHANT"), "1");
    robot.Replace(*f->Edit_Especie, "3");
    robot.Focus(*f->Edit_Condicao);
    Adiciona(*f, "100", "1", "100");
    EXPECT_EQ(Texto("SELECT ID_ESPECIE_COBRANCA FROM KORVA_VEN.DISTRIBUICAO_MARCHANT"), "3");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_VEN.DISTRIBUICAO_MARCHANT"), "1");
}

TEST_F(Peso, AHeaderNeedsItsClient) {
    auto* f = AbrePeso();
    robot.ExpectMessage("Informe um Cliente !");
    robot.Press(ui::VK_F9);
    // The client field cannot be left empty ("Cliente bloqueado!"), so the save is asked directly.
    robot.ExpectMessage("Informe um Cliente !");
    EXPECT_THROW(f->Grava(), core::EAbort);
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_VEN.DISTRIBUICAO_MARCHANT"), "0");
}

TEST_F(Peso, ClientsAreThoseOfTheOrdersClientsRepresentatives) {
    auto* f = AbrePeso();
    struct Caso {
        const char* codigo;
        const char* mensagem;  // empty: accepted
    } casos[] = {{"54", "Cliente bloqueado!"}, {"53", "Cliente bloqueado!"}, {"0", "Cliente bloqueado!"}, {"52", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        if (*c.mensagem) robot.ExpectMessage(c.mensagem);
        robot.Replace(*f->Edit_Cliente, c.codigo);
        EXPECT_EQ(robot.TryFocus(*f->Edit_Condicao), !*c.mensagem);
    }
    EXPECT_EQ(f->Label_Cliente->Caption(), "ACOUGUE DOIS LTDA");
}

// Without leaving the client field in between, each "&Adiciona" of a new marchant makes
// a header; leaving it loads the first one, to which the next item goes.
TEST_F(Peso, EachAdicionaOfANewMarchantMakesAHeaderUntilTheClientFieldIsLeft) {
    auto* f = AbrePeso();
    Cliente(*f, 51);
    Adiciona(*f, "100", "1", "100");
    Adiciona(*f, "100", "1", "100", true);
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_VEN.DISTRIBUICAO_MARCHANT"), "2");
    Cliente(*f, 51);
    EXPECT_TRUE(f->Edit_Distribuicao->Visible());
    Adiciona(*f, "100", "1", "100");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_VEN.DISTRIBUICAO_MARCHANT"), "2");
}

TEST_F(Peso, AnOrderWithoutRepresentativeIsFoundAndAZeroQuantityPasses) {
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET CODIGO_REPRESENTANTE = NULL");
    auto* f = AbrePeso();
    EXPECT_EQ(f->DBText_Pedido->Caption(), "5001");
    Cliente(*f, 51);
    Adiciona(*f, "100", "0", "0");
    EXPECT_EQ(Pesos(), "100:0:0");
}

}  // namespace
}  // namespace fat
