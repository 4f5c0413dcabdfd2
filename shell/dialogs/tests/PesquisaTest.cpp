#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"
#include "shell/dialogs/C_PesquisaGlobal5Report.h"
#include "shell/dialogs/Dialogos.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

class Pesquisa : public ::testing::Test {
protected:
    void SetUp() override {
        db.InsertRows("KORVA_VEN.ENTIDADE", {
                                                {{"ID_ENTIDADE", 1}, {"NOME", "FRIGORIFICO BOA CARNE"}, {"ATIVA", 1}},
                                                {{"ID_ENTIDADE", 2}, {"NOME", "FRIGO SUL"}, {"ATIVA", 1}},
                                                {{"ID_ENTIDADE", 3}, {"NOME", "ACOUGUE D'OESTE"}, {"ATIVA", 0}},
                                                {{"ID_ENTIDADE", 4}, {"NOME", "mercado 100% bom"}, {"ATIVA", 1}},
                                            });
        dialogs::CriaPesquisasGlobais(ui::Application);
    }
    void TearDown() override { dialogs::LiberaPesquisasGlobais(); }

    testing_db::TestDatabase db;
    uitest::Robot robot;
};

const char* kEntidades = "SELECT ID_ENTIDADE, NOME, ATIVA FROM KORVA_VEN.ENTIDADE";

TEST_F(Pesquisa, Global5WithTwoRowsStaysOpenAndReturnsTheChosenRow) {
    robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& f) {
        robot.Type(robot.Get(f, "Word_Search"), "frigo");
        robot.Press(ui::VK_RETURN);  // Localizar: two rows, stays open on the first
        auto& q = *static_cast<TF_PesquisaGlobal5&>(f).Query;
        EXPECT_EQ(q.RecordCount(), 2);
        q.Last();
        robot.Click(robot.Get(f, "B_OK"));
    });
    Variant v = F_PesquisaGlobal5->Open(kEntidades, 1, 2, 1, pgWordSearch, "ID_ENTIDADE");
    EXPECT_EQ(v.AsInteger(), 2);
    EXPECT_FALSE(F_PesquisaGlobal5->Query->Active());
}

}  // namespace
