// The return reasons through the robot: a new reason's defaults, weight loss fixed once
// saved, an inactive reason moving to "Inativo", the sectors in the editor's list.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "platform/core/DateTime.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "returns/orders/U_MotivoDevolucao.h"
#include "returns/orders/U_MotivoDevolucaoDetalhe.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

// Google Test builds a new fixture object for each test, so the database, the robot and the seeded
// rows start over and no test depends on what another one saved or deleted.
class MotivoDevolucao : public ::testing::Test {
public:
    testing_db::TestDatabase t;
    uitest::Robot robot;
    TF_MotivoDevolucao* lista = nullptr;

    // Seeds two active reasons and one inactive. Reason 1 has a sector and no weight loss, reason
    // 2 has weight loss and no sector, and reason 3 has ATIVO 0. The record counts in the tests
    // follow from this split, so a row added here changes them.
    void SetUp() override {
        t.Database().Session().SetCompany(db::Value(1));
        t.Insert("KORVA_VEN.SETOR_OCORRENCIA_DEVOLUCAO", {{"ID_SETOR_OCORRENCIA_DEVOLUCAO", 1}, {"DESCRICAO", "TRANSPORTE"}});
        t.Insert("KORVA_VEN.SETOR_OCORRENCIA_DEVOLUCAO", {{"ID_SETOR_OCORRENCIA_DEVOLUCAO", 2}, {"DESCRICAO", "COMERCIAL"}});
        t.Insert("KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA", {{"ID_MOTIVO_DEVOLUCAO_VENDA", 1}, {"DESCRICAO", "AVARIA NA ENTREGA"},
                                                     {"QUEBRA_PESO", 0}, {"CONFIRMAR_MOTIVO", 1}, {"ATIVO", 1},
                                                     {"ID_SETOR_OCORRENCIA_DEVOLUCAO", 1}});
        t.Insert("KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA", {{"ID_MOTIVO_DEVOLUCAO_VENDA", 2}, {"DESCRICAO", "QUEBRA DE PESO"},
                                                     {"QUEBRA_PESO", 1}, {"CONFIRMAR_MOTIVO", 0}, {"ATIVO", 1}});
        t.Insert("KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA", {{"ID_MOTIVO_DEVOLUCAO_VENDA", 3}, {"DESCRICAO", "PEDIDO EM DUPLICIDADE"},
                                                     {"QUEBRA_PESO", 0}, {"CONFIRMAR_MOTIVO", 0}, {"ATIVO", 0}});
        // The three were keyed by the sequence.
        for (int i = 0; i < 3; ++i) t.Scalar("SELECT KORVA_VEN.SQ_MOTIVO_DEVOLUCAO_VENDA.NEXTVAL FROM DUAL");
    }
    // Opens the list modally and runs the script inside it. The handler has to be registered
    // before ShowModal, which does not return until the form closes, so each script ends by
    // clicking B_Sair. Checks on the stored rows come after this call.
    void Mostra(std::function<void(TF_MotivoDevolucao&)> roteiro) {
        lista = new TF_MotivoDevolucao(ui::Application);
        robot.OnModal("TF_MotivoDevolucao", [&, roteiro](ui::Form&) { roteiro(*lista); });
        lista->ShowModal();
    }
    std::int64_t N(const std::string& sql) { return t.Scalar(sql).Integer(); }
};

TEST_F(MotivoDevolucao, NovoMotivoComecaAtivoConfirmadoESemQuebra) {
    Mostra([&](TF_MotivoDevolucao& l) {
        // Reasons 1 and 2; reason 3 is inactive and the list opens on the active ones.
        EXPECT_EQ(l.Q_MotivoDevolucao->RecordCount(), 2);
        EXPECT_TRUE(l.B_Print->Enabled());
        // The flags as the grid shows them.
        for (auto [codigo, quebra, confirmar] : {std::tuple{1, "Não", "Sim"}, std::tuple{2, "Sim", "Não"}}) {
            ASSERT_TRUE(l.Q_MotivoDevolucao->Locate("CODIGO_MOTIVO_DEVOLUCAO_VENDA", db::Value(codigo)));
            EXPECT_EQ(l.Q_MotivoDevolucao->FieldByName("DESCRICAO_QUEBRA_PESO")->AsString(), quebra);
            EXPECT_EQ(l.Q_MotivoDevolucao->FieldByName("DESCRICAO_CONFIRMAR")->AsString(), confirmar);
        }
        // Registered before the click on B_Novo, because the editor opens and closes within that
        // click.
        robot.OnModal("TF_MotivoDevolucaoDetalhe", [&](ui::Form&) {
            TF_MotivoDevolucaoDetalhe& d = *l.Editor();
            // The editor works on the list's own query, so the defaults of the record being
            // inserted are read from there.
            db::Query* q = l.Q_MotivoDevolucao;
            EXPECT_EQ(q->FieldByName("QUEBRA_PESO")->AsInteger(), 0);
            EXPECT_EQ(q->FieldByName("CONFIRMAR_MOTIVO")->AsInteger(), 1);
            EXPECT_EQ(q->FieldByName("ATIVO")->AsInteger(), 1);
            EXPECT_EQ(q->FieldByName("DESCRICAO_CONFIRMAR")->AsString(), "Sim");
            EXPECT_EQ(d.qrySetorOcorrenciaDevolucao->RecordCount(), 2);
            // Ticked and unticked freely until saved.
            EXPECT_FALSE(d.chkQuebraPeso->ReadOnly());
            // Three clicks take the unticked box to ticked, unticked and ticked again. The odd
            // count leaves QUEBRA_PESO at 1, which the stored row confirms at the end.
            robot.Click(*d.chkQuebraPeso);
            robot.Click(*d.chkQuebraPeso);
            robot.Click(*d.chkQuebraPeso);
            robot.Replace(*d.edtDescricao, "PRODUTO VENCIDO");
            robot.Click(*d.B_Grava);
        });
        robot.Click(*l.B_Novo);
        EXPECT_EQ(l.Q_MotivoDevolucao->RecordCount(), 3);
        robot.Click(*l.B_Sair);
    });
    // The new key is not known here, so the row is found by leaving out the three seeded ones. The
    // flags read in the order weight loss, confirmation, active: the first was ticked in the
    // editor, the other two kept their defaults.
    EXPECT_EQ(t.Scalar("SELECT DESCRICAO || ' ' || QUEBRA_PESO || ' ' || CONFIRMAR_MOTIVO || ' ' || ATIVO "
                       "FROM KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE ID_MOTIVO_DEVOLUCAO_VENDA NOT IN (1, 2, 3)").Text(),
              "PRODUTO VENCIDO 1 1 1");
}

TEST_F(MotivoDevolucao, QuebraSalvaFicaEInativoMudaDeLista) {
    Mostra([&](TF_MotivoDevolucao& l) {
        // A saved weight loss cannot be unticked.
        ASSERT_TRUE(l.Q_MotivoDevolucao->Locate("CODIGO_MOTIVO_DEVOLUCAO_VENDA", db::Value(2)));
        robot.OnModal("TF_MotivoDevolucaoDetalhe", [&](ui::Form&) {
            TF_MotivoDevolucaoDetalhe& d = *l.Editor();
            EXPECT_TRUE(d.chkQuebraPeso->ReadOnly());
            robot.Click(*d.B_Sair);
        });
        robot.Click(*l.B_Altera);
        // A reason without one can be made inactive: it leaves "Ativo" for "Inativo".
        ASSERT_TRUE(l.Q_MotivoDevolucao->Locate("CODIGO_MOTIVO_DEVOLUCAO_VENDA", db::Value(1)));
        robot.OnModal("TF_MotivoDevolucaoDetalhe", [&](ui::Form&) {
            TF_MotivoDevolucaoDetalhe& d = *l.Editor();
            EXPECT_FALSE(d.chkQuebraPeso->ReadOnly());
            // In key order TRANSPORTE, sector 1, would be at index 0, so this checks the sorting
            // by description as well as the selected sector.
            EXPECT_EQ(d.cmbSetor->ItemIndex(), 1);  // TRANSPORTE, after COMERCIAL
            robot.Click(*d.chkAtivo);
            robot.Click(*d.B_Grava);
        });
        robot.Click(*l.B_Altera);
        // Of the two active reasons only number 2 is left, since the saved change took reason 1
        // out of the open list.
        EXPECT_EQ(l.Q_MotivoDevolucao->RecordCount(), 1);
        EXPECT_FALSE(l.Q_MotivoDevolucao->Locate("CODIGO_MOTIVO_DEVOLUCAO_VENDA", db::Value(1)));
        robot.Select(*l.rdgAtivos, 1);
        // Reason 3, inactive from the start, and reason 1, made so above.
        EXPECT_EQ(l.Q_MotivoDevolucao->RecordCount(), 2);
        EXPECT_TRUE(l.Q_MotivoDevolucao->Locate("CODIGO_MOTIVO_DEVOLUCAO_VENDA", db::Value(1)));
        EXPECT_EQ(l.Q_MotivoDevolucao->FieldByName("DESCRICAO_CONFIRMAR")->AsString(), "Sim");
        robot.Click(*l.B_Sair);
    });
    EXPECT_EQ(N("SELECT ATIVO FROM KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE ID_MOTIVO_DEVOLUCAO_VENDA = 1"), 0);
    // Unticking ATIVO must not disturb the sector saved with the reason.
    EXPECT_EQ(N("SELECT ID_SETOR_OCORRENCIA_DEVOLUCAO FROM KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA "
                "WHERE ID_MOTIVO_DEVOLUCAO_VENDA = 1"),
              1);
}

TEST_F(MotivoDevolucao, ExcluiPerguntaEApaga) {
    Mostra([&](TF_MotivoDevolucao& l) {
        ASSERT_TRUE(l.Q_MotivoDevolucao->Locate("CODIGO_MOTIVO_DEVOLUCAO_VENDA", db::Value(2)));
        // The answer is set up before the click, because the question is asked while B_Exclui is
        // still being handled.
        robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
        robot.Click(*l.B_Exclui);
        EXPECT_EQ(l.Q_MotivoDevolucao->RecordCount(), 1);
        robot.Click(*l.B_Sair);
    });
    // Counts the table with no filter on ATIVO: three seeded less one deleted, so the inactive
    // reason 3 is still there.
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA"), 2);
}

}  // namespace
