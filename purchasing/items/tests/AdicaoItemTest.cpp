// An imported item's additions: the page of an import category, "Adiciona" through the
// addition editor (a number refused first, then a maker that is no active supplier), the
// maker kept as the supplier's entity and shown again by its code and name, changes and
// deletion after the question.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Grids.h"
#include "purchasing/items/U_NotaEntradaDetalheItemAdicao_Novo.h"
#include "purchasing/items/AdicaoItem.h"
#include "purchasing/items/tests/BaseItens.h"

namespace {

class AdicaoItem : public ::testing::Test, protected compras_teste::BaseItens {
protected:
    AdicaoItem() {
        t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET IMPORTACAO = 1");
        // A branch of supplier 10: the same entity under a second code.
        t.Insert("KORVA_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 14}, {"ID_ENTIDADE", 100},
                                          {"RAZAO_SOCIAL", "FRIGOSUL FORNECEDORA LTDA - FILIAL"},
                                          {"CGC", "11222333000262"}, {"SITUACAO", "A"}});
        ItemGuardado();
    }
    double Soma(const std::string& sql) { return Numero(t.Scalar(sql)); }
    // The maker's code typed and left.
    void Fabricante(TF_NotaEntradaDetalheItemAdicao_Novo& j, const std::string& codigo) {
        robot.Replace(*j.DBEdtCodFabricante, codigo);
        robot.Focus(*j.DBEdit3);
    }
};

// A new addition: refused without a number (before the maker is looked at), then with the
// code of an inactive supplier (the name cleared without a word); with supplier 10 it is
// stored with the supplier's entity 100 and the discount, and listed by code and name.
TEST_F(AdicaoItem, AnAdditionNeedsANumberAndAnActiveMaker) {
    NoItem([&] {
        EXPECT_TRUE(f->TS_Adicao->TabVisible());
        EXPECT_EQ(f->F_Adicao->DBEdit1->MaxLength(), 3);
        robot.OnModal("TF_NotaEntradaDetalheItemAdicao_Novo", [&](ui::Form&) {
            TF_NotaEntradaDetalheItemAdicao_Novo& j = *f->F_Adicao;
            EXPECT_EQ(f->Q_Adicao->State(), db::DataSetState::Insert);
            EXPECT_EQ(f->Q_Adicao->FieldByName("SEQUENCIAL_ITEM_ENTRADA")->AsInteger(), 70);
            robot.ExpectMessage(ui::mtWarning, "O campo número adição deve ser informado!");
            robot.Click(*j.B_Grava);
            EXPECT_EQ(robot.PendingExpectations(), 0);
            robot.Replace(*j.DBEdit1, "1");
            Fabricante(j, "12");
            EXPECT_TRUE(f->Q_Adicao->FieldByName("CODIGO_FABRICANTE")->IsNull());
            EXPECT_EQ(j.DBTxtEsportador->Caption(), "");
            robot.ExpectMessage(ui::mtWarning, "Código do Fabricante inválido ou não informado!");
            robot.Click(*j.B_Grava);
            EXPECT_EQ(robot.PendingExpectations(), 0);
            // The search offers the active suppliers by name: FRIGOSUL is the third.
            robot.OnModal("TF_PesquisaGlobal2", [&](ui::Form& p) {
                auto& grade = robot.Get<ui::DBGrid>(p, "DBGrid1");
                EXPECT_EQ(grade.RowCount(), 4) << "supplier 12 is inactive";
                grade.GotoRow(2);
                robot.Click(robot.Get(p, "B_OK"));
            });
            j.B_CodFabricanteClick(j.B_CodFabricante);
            EXPECT_EQ(f->Q_Adicao->FieldByName("CODIGO_FORNECEDOR")->AsInteger(), 10);
            EXPECT_EQ(f->Q_Adicao->FieldByName("CODIGO_FABRICANTE")->AsInteger(), 100);
            EXPECT_EQ(f->Q_Adicao->FieldByName("RAZAO_SOCIAL_FABRICANTE")->AsString(), "FRIGOSUL FORNECEDORA LTDA");
            robot.Replace(*j.DBEdit3, "12,50");
            robot.Click(*j.B_Grava);
        });
        f->Adicoes->SpeedButton12Click(f->SpeedButton12);
        EXPECT_EQ(f->Q_Adicao->RecordCount(), 1) << "the refused tries stored nothing";
    });
    EXPECT_EQ(Soma("SELECT CODIGO_FABRICANTE FROM KORVA_MAT.ITEM_ENTRADA_ADICAO WHERE SEQUENCIAL_ITEM_ENTRADA = 70"), 100);
    EXPECT_DOUBLE_EQ(Soma("SELECT DESCONTO FROM KORVA_MAT.ITEM_ENTRADA_ADICAO"), 12.5);
    EXPECT_EQ(Soma("SELECT NUMERO_ADICAO FROM KORVA_MAT.ITEM_ENTRADA_ADICAO"), 1);
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA_ADICAO"), 1);
    // Reopened: the maker shows by its supplier code and name again, once for its entity's two
    // supplier codes (the lowest).
    NoItem([&] {
        ASSERT_EQ(f->Q_Adicao->RecordCount(), 1);
        EXPECT_EQ(f->Q_Adicao->FieldByName("CODIGO_FORNECEDOR")->AsInteger(), 10);
        EXPECT_EQ(f->Q_Adicao->FieldByName("RAZAO_SOCIAL_FABRICANTE")->AsString(), "FRIGOSUL FORNECEDORA LTDA");
    });
}

// A stored addition changed by "Modifica" keeps its key; "Exclui" asks and deletes it; another
// item's addition is not listed and stays.
TEST_F(AdicaoItem, AnAdditionIsChangedAndDeleted) {
    for (auto [id, item, numero] : {std::tuple{1, 70, 1}, {2, 70, 2}, {3, 71, 1}})
        t.Insert("KORVA_MAT.ITEM_ENTRADA_ADICAO", {{"ID_ITEM_ENTRADA_ADICAO", id}, {"SEQUENCIAL_ITEM_ENTRADA", item},
                                                   {"NUMERO_ADICAO", numero}, {"CODIGO_FABRICANTE", 100},
                                                   {"DESCONTO", 0}});
    NoItem([&] {
        ASSERT_EQ(f->Q_Adicao->RecordCount(), 2);
        f->Q_Adicao->Last();
        robot.OnModal("TF_NotaEntradaDetalheItemAdicao_Novo", [&](ui::Form&) {
            TF_NotaEntradaDetalheItemAdicao_Novo& j = *f->F_Adicao;
            EXPECT_EQ(j.DBTxtEsportador->Caption(), "FRIGOSUL FORNECEDORA LTDA");
            Fabricante(j, "13");
            robot.Click(*j.B_Grava);
        });
        f->Adicoes->cxGrid2DBTableView1DblClick(f->cxGrid2);
        robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
        f->Q_Adicao->First();
        f->Adicoes->SpeedButton14Click(f->SpeedButton14);
        EXPECT_EQ(f->Q_Adicao->RecordCount(), 1);
    });
    NoItem([&] {
        ASSERT_EQ(f->Q_Adicao->RecordCount(), 1);
        EXPECT_EQ(f->Q_Adicao->FieldByName("CODIGO_FORNECEDOR")->AsInteger(), 13) << "the changed maker's own code";
        EXPECT_EQ(f->Q_Adicao->FieldByName("RAZAO_SOCIAL_FABRICANTE")->AsString(), "D'AVILA = CIA LTDA");
    });
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA_ADICAO"), 2);
    EXPECT_EQ(Soma("SELECT CODIGO_FABRICANTE FROM KORVA_MAT.ITEM_ENTRADA_ADICAO WHERE ID_ITEM_ENTRADA_ADICAO = 2"), 103);
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA_ADICAO WHERE ID_ITEM_ENTRADA_ADICAO = 3"), 1);
}

// The stored intermediary, exporter and clearance state show their names when the form opens;
// the exporter's name is the stored entity's even once the supplier is inactive.
TEST_F(AdicaoItem, TheStoredImportNamesShowWhenTheFormOpens) {
    t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET IMPORT_TIPO_INTERMEDIADOR = 2, IMPORT_ID_ENTIDADE_INTER = 110, "
           "CODIGO_FORNECEDOR_EXPORTADOR = 12, ID_ENTIDADE_EXPORTADOR = 102, UF_DESEMBARACO = 'SP' "
           "WHERE SEQUENCIAL_ITEM_ENTRADA = 70");
    NoItem([&] {
        EXPECT_TRUE(f->DBTxtIntermediador->Visible());
        EXPECT_EQ(f->DBTxtIntermediador->Caption(), "MERCADO DEZ LTDA");
        EXPECT_EQ(f->txtExportador->Caption(), "SEBO ENCERRADO LTDA");
        EXPECT_EQ(f->txtUFDesembaraco->Caption(), "SAO PAULO");
    });
    t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET IMPORT_ID_ENTIDADE_INTER = NULL, ID_ENTIDADE_EXPORTADOR = NULL");
    NoItem([&] {
        EXPECT_EQ(f->DBTxtIntermediador->Caption(), "");
        EXPECT_EQ(f->txtExportador->Caption(), "");
    });
}

}  // namespace
