// The document manager's least form: the NF-e of the load lists in key list 14 (emptied
// when the window closes) and the MDF-e of key list 16.
#include <gtest/gtest.h>

#include "edoc/window/U_eDoc.h"
#include "platform/ui/Application.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

class eDoc : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    uitest::Robot robot;

    void SetUp() override {
        // Load list 10 has notes 1 and 2, 11 has note 3, 12 has note 4.
        int notas[][2] = {{1, 10}, {2, 10}, {3, 11}, {4, 12}};
        for (auto [n, r] : notas) {
            t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", n}, {"SITUACAO", "A"}});
            t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", n},
                                              {"NOTA_SAIDA", 500 + n},
                                              {"SEQUENCIAL_ROMANEIO", r},
                                              {"ID_NOTA_FISCAL", n}});
        }
        t.Insert("KORVA_FIS.MDFE", {{"ID_MDFE", 7}, {"SEQUENCIAL_ROMANEIO", 10}, {"SITUACAO", "A"}});
        t.Insert("KORVA_FIS.MDFE", {{"ID_MDFE", 8}, {"SEQUENCIAL_ROMANEIO", 11}, {"SITUACAO", "D"}});
    }
    void Chave(int chave, int numero) { t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", chave}, {"NUMERO", numero}}); }
    db::Value NaChave(int chave) {
        return t.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = " + std::to_string(chave));
    }
    // The rows of a grid's first columns, "a/b" each.
    static std::string Linhas(ui::GridTableView& g, int colA, int colB) {
        std::string out;
        auto cols = g.VisibleColumns();
        for (int i = 0; i < g.RowCount(); ++i)
            out += (out.empty() ? "" : " ") + g.CellText(i, cols[colA]) + "/" + g.CellText(i, cols[colB]);
        return out;
    }
};

TEST_F(eDoc, ListsTheNotesOfTheHandedLoadListsAndEmptiesTheKeyList) {
    Chave(14, 10);
    Chave(14, 12);
    Chave(16, 7);  // another caller's list stays
    auto* f = ui::CreateForm<TF_eDoc>(nullptr, F_eDoc);
    std::string listadas;
    robot.OnModal("TF_eDoc", [&](ui::Form& j) {
        EXPECT_EQ(j.Caption(), "Gerenciador e-Doc");
        EXPECT_TRUE(f->tbsRomaneio->TabVisible());
        EXPECT_FALSE(f->tbsMDFe->TabVisible());
        listadas = Linhas(*f->grdNotasRomaneio, 0, 2);
        j.Close();
    });
    f->gerenciarRomaneio();
    EXPECT_EQ(listadas, "10/501 10/502 12/504");
    EXPECT_EQ(NaChave(14), db::Value(0));
    EXPECT_EQ(NaChave(16), db::Value(1));
    ui::FreeAndNil(F_eDoc);
}

TEST_F(eDoc, TheKeyListIsEmptiedAlsoWhenTheWindowFails) {
    Chave(14, 10);
    auto* f = ui::CreateForm<TF_eDoc>(nullptr, F_eDoc);
    robot.OnModal("TF_eDoc", [](ui::Form&) { throw std::runtime_error("falhou"); });
    EXPECT_THROW(f->gerenciarRomaneio(), std::runtime_error);
    EXPECT_EQ(NaChave(14), db::Value(0));
    ui::FreeAndNil(F_eDoc);
}

TEST_F(eDoc, ManifestsOfKeyListSixteen) {
    auto* f = ui::CreateForm<TF_eDoc>(nullptr, F_eDoc);
    // Nothing handed, or ids that are no manifest: the message instead of the window.
    for (int id : {0, 99}) {
        SCOPED_TRACE(id);
        if (id) Chave(16, id);
        robot.ExpectMessage(ui::mtInformation, "Nenhum documento eletrônico (Próprio) a ser gerenciado");
        f->gerenciarMDFe();
    }
    Chave(16, 8);
    std::string listados;
    robot.OnModal("TF_eDoc", [&](ui::Form& j) {
        EXPECT_TRUE(f->tbsMDFe->TabVisible());
        EXPECT_FALSE(f->tbsRomaneio->TabVisible());
        listados = Linhas(*f->grdMDFe, 0, 1);
        j.Close();
    });
    f->gerenciarMDFe();
    EXPECT_EQ(listados, "8/11");
    EXPECT_EQ(NaChave(16), db::Value(2));  // the caller empties it
    ui::FreeAndNil(F_eDoc);
}

}  // namespace
