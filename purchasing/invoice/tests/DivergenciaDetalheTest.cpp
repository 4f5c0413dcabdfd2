// "Detalhes Divergências" as the clerk reads it: a long description opens whole in the
// "Ocorrência" pop-up, read only; mandatory rows red, warnings black, the focused row white on
// dark blue; the compared values on light cyan; centred titles on light yellow.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/Grids.h"
#include "platform/ui/Input.h"
#include "purchasing/invoice/editors/U_Consulta_Divergencia_Detalhe_Novo.h"
#include "purchasing/tests/BaseCompras.h"

namespace {

// The embedded CRLF and the length matter: a pop-up that cut the text at the line break or at the
// column's width would fail the equality check against this constant.
const std::string kLonga =
    "ITEM 1 - CARNE BOVINA DESOSSADA: QUANTIDADE DA NOTA (1.250,000 KG) MAIOR QUE A DA ORDEM DE COMPRA 4471 "
    "(1.200,000 KG), CONFERIR COM O FORNECEDOR ANTES DE FECHAR\r\nSEGUNDA LINHA DA OCORRENCIA";

// Googletest builds a new fixture for each test, so each one starts with its own seeded rows and
// its own window. As a member, j is destroyed before the BaseCompras part of the object, so the
// window goes while that base still exists.
class DivergenciaDetalhe : public ::testing::Test, protected compras_teste::BaseCompras {
protected:
    std::unique_ptr<TF_Consulta_Divergencia_Detalhe_Novo> j;

    // The order matters: the note and its two divergences are inserted before Carrega(1) loads
    // note 1, and the window is shown last. The focus check in the colour test relies on that
    // Show.
    DivergenciaDetalhe() {
        Nota(1);
        Divergencia(701, "O", kLonga, 1250, 1200);
        Divergencia(702, "A", "ITEM SEM CFOP", 0, 0);
        j.reset(new TF_Consulta_Divergencia_Detalhe_Novo(ui::Application));
        j->Carrega(1);
        j->Show();
    }
    // The note number is fixed at 1 to match Nota(1) and Carrega(1); a row for another note would
    // need a parameter here.
    void Divergencia(int id, const char* tipo, const std::string& descricao, double a, double b) {
        t.Insert("KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA", {{"ID_NOTA_ENTRADA_DIVERGENCIA", id},
                                                        {"SEQUENCIAL_NOTA_ENTRADA", 1},
                                                        {"TIPO", tipo},
                                                        {"SITUACAO", "P"},
                                                        {"DESCRICAO", descricao},
                                                        {"VALOR_A", a},
                                                        {"VALOR_B", b}});
    }
    ui::GridColumn* Coluna(const char* campo) const { return j->grdDivergenciasDBTableView1->ColumnByField(campo); }
    // The display row of a divergence (the list has no order of its own).
    int Linha(const char* tipo) const {
        auto* g = j->grdDivergenciasDBTableView1;
        // Matches on the displayed TIPO text and returns the first hit, which is unambiguous while
        // the constructor seeds one row per type. With no match the result is -1, so callers
        // assert >= 0 before using it as a row index.
        for (int r = 0; r < g->RowCount(); ++r)
            if (g->CellText(r, Coluna("TIPO")) == tipo) return r;
        return -1;
    }
};

TEST_F(DivergenciaDetalhe, TheOcorrenciaPopupShowsTheWholeDescriptionReadOnly) {
    auto* g = j->grdDivergenciasDBTableView1;
    ASSERT_EQ(g->RowCount(), 2);
    ui::GridColumn* ocorrencia = Coluna("OCORRENCIA");
    ASSERT_NE(ocorrencia, nullptr);
    EXPECT_EQ(ocorrencia->Width(), 643);
    EXPECT_EQ(ocorrencia->Editor(), ui::ColumnEditor::Memo);
    const int obrigatoria = Linha("O");
    ASSERT_GE(obrigatoria, 0);
    auto p = ui::input::OpenCellPopup(*g, obrigatoria, ocorrencia);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->text, kLonga);
    EXPECT_EQ(p->width, 643);
    EXPECT_EQ(p->scrollBars, ui::TScrollStyle::ssBoth);
    EXPECT_TRUE(p->readOnly);
    // Opening the pop-up on the "O" row must also leave the dataset on that same record.
    EXPECT_EQ(j->Q_Compra->FieldByName("TIPO")->AsString(), "O");
    // Only the description opens one.
    for (const char* campo : {"TIPO", "VALOR_A", "VALOR_B"})
        EXPECT_FALSE(ui::input::OpenCellPopup(*g, 0, Coluna(campo))) << campo;
}

TEST_F(DivergenciaDetalhe, RowsAreColouredByTypeAndTheFocusedOneWhiteOnDarkBlue) {
    auto* g = j->grdDivergenciasDBTableView1;
    EXPECT_TRUE(g->Focused()) << "the window's show gives the grid the focus";
    const ui::TColor ciano = ui::RGB(196, 255, 255), azul = ui::RGB(10, 36, 106);
    const int obrigatoria = Linha("O"), aviso = Linha("A");
    ASSERT_GE(obrigatoria, 0);
    ASSERT_GE(aviso, 0);
    // Each row takes a turn at the focus, so both are checked in both states. With "O" focused,
    // the "A" row must be black, cyan under VALOR_A and VALOR_B and clNone elsewhere; the second
    // pass expects red on the "O" row instead.
    for (int focada : {obrigatoria, aviso}) {
        SCOPED_TRACE(focada);
        g->GotoRow(focada);
        for (const char* campo : {"TIPO", "OCORRENCIA", "VALOR_A", "VALOR_B"}) {
            SCOPED_TRACE(campo);
            const bool valor = std::string(campo).starts_with("VALOR");
            for (int r : {obrigatoria, aviso}) {
                const ui::CellStyle s = g->RowStyle(r, Coluna(campo));
                // Focus overrides both the type's font colour and the cyan of the value columns,
                // hence the skip of the checks below.
                if (r == focada) {
                    EXPECT_EQ(s.fontColor, ui::clWhite);
                    EXPECT_EQ(s.color, azul);
                    continue;
                }
                EXPECT_EQ(s.fontColor, r == obrigatoria ? ui::clRed : ui::clBlack);
                EXPECT_EQ(s.color, valor ? ciano : ui::clNone);
            }
        }
    }
    // Titles do not depend on the focused row, so one check after the loop is enough.
    for (const char* campo : {"TIPO", "OCORRENCIA", "VALOR_A", "VALOR_B"})
        EXPECT_EQ(Coluna(campo)->HeaderAlignment(), ui::TAlignment::taCenter) << campo;
    EXPECT_EQ(g->HeaderStyle().color, ui::RGB(255, 255, 204));
    EXPECT_EQ(g->HeaderStyle().fontColor, ui::clBlack);
}

}  // namespace
