#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Exceptions.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryTable.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grids.h"
#include "platform/ui/StdCtrls.h"
#include "shell/GlobalArquivos.h"
#include "shell/GlobalControles.h"
#include "testing/ui/Robot.h"

namespace {

template <class T>
T* Make(ui::Form& f, ui::WinControl* parent, const char* name) {
    auto* c = new T(&f);
    c->SetName(name);
    c->SetParent(parent);
    return c;
}

// A derived edit: not the exact class the read-only switch knows.
class MyEdit : public ui::Edit {
public:
    using ui::Edit::Edit;
    const char* ClassName() const override { return "TMyEdit"; }
};

class Controles : public ::testing::Test {
protected:
    uitest::Robot robot;
    ui::Form form{nullptr};
};

TEST_F(Controles, TagRemembersWhatWasActive) {
    auto* painel = Make<ui::Panel>(form, &form, "Painel");
    auto* edit = Make<ui::Edit>(form, painel, "E_Nome");
    auto* ok = Make<ui::Button>(form, painel, "B_OK");
    auto* off = Make<ui::Button>(form, painel, "B_Desligado");
    auto* interno = Make<ui::Panel>(form, painel, "Interno");
    auto* check = Make<ui::CheckBox>(form, interno, "CB_Marca");
    auto* label = Make<ui::Label>(form, painel, "L_Nome");
    off->SetEnabled(false);

    HabilitaControlesTag(painel, false, 77);
    EXPECT_TRUE(edit->Enabled());
    EXPECT_TRUE(edit->ReadOnly());
    EXPECT_FALSE(ok->Enabled());
    EXPECT_FALSE(check->Enabled());
    EXPECT_TRUE(label->Enabled());
    EXPECT_EQ(off->Tag(), 0);

    HabilitaControlesTag(painel, true, 77);
    EXPECT_FALSE(edit->ReadOnly());
    EXPECT_TRUE(ok->Enabled());
    EXPECT_TRUE(check->Enabled());
    EXPECT_FALSE(off->Enabled());  // disabled for its own reasons: stays so

    HabilitaControles(painel, false);
    EXPECT_FALSE(off->Enabled());
    EXPECT_TRUE(edit->ReadOnly());
    HabilitaControles(painel, true);
    EXPECT_TRUE(off->Enabled());
    EXPECT_FALSE(edit->ReadOnly());
}

TEST_F(Controles, EditableAndReadOnlyStates) {
    auto* edit = Make<ui::Edit>(form, &form, "E1");
    auto* memo = Make<ui::Memo>(form, &form, "M1");
    auto* derived = Make<MyEdit>(form, &form, "E2");
    HabilitaEdicaoControle(edit, false);
    EXPECT_TRUE(edit->ReadOnly());
    EXPECT_EQ(edit->Color(), ui::clMenu);
    EXPECT_FALSE(edit->TabStop());
    EXPECT_TRUE(edit->Enabled());
    HabilitaEdicao(memo, false);
    EXPECT_TRUE(memo->ReadOnly());
    EXPECT_TRUE(memo->TabStop());  // memos keep their tab stop
    HabilitaEdicaoControle(derived, false);
    EXPECT_FALSE(derived->ReadOnly());

    edit->SetEnabled(false);
    HabilitaEdicaoControle(edit, true);
    EXPECT_FALSE(edit->ReadOnly());
    EXPECT_EQ(edit->Color(), ui::clWhite);
    EXPECT_TRUE(edit->TabStop());
    EXPECT_TRUE(edit->Enabled());
}

TEST_F(Controles, ContainerWalkTreatsSingleChildPanelsAsLeaves) {
    auto* dados = Make<ui::Panel>(form, &form, "Dados");
    auto* e1 = Make<ui::Edit>(form, dados, "E1");
    auto* b1 = Make<ui::Button>(form, dados, "B1");
    auto* so = Make<ui::Panel>(form, dados, "SoUm");
    auto* sozinho = Make<ui::Edit>(form, so, "E_Sozinho");
    HabilitaEdicaoContainer(dados, 0);
    EXPECT_TRUE(e1->ReadOnly());
    EXPECT_FALSE(b1->Enabled());
    EXPECT_FALSE(sozinho->ReadOnly());
    HabilitaEdicaoContainer(dados, 1);
    EXPECT_FALSE(e1->ReadOnly());
    EXPECT_TRUE(b1->Enabled());
}

TEST_F(Controles, FocusBringsTheTabForward) {
    form.Show();
    auto* pages = Make<ui::PageControl>(form, &form, "PC");
    auto* aba1 = new ui::TabSheet(&form);
    aba1->SetPageControl(pages);
    auto* aba2 = new ui::TabSheet(&form);
    aba2->SetPageControl(pages);
    auto* edit = Make<ui::Edit>(form, aba2, "E_Peso");
    pages->SetActivePage(aba1);
    FocaControle(edit);
    EXPECT_EQ(pages->ActivePage(), aba2);
    EXPECT_EQ(form.ActiveControl(), edit);
}

TEST_F(Controles, ToolBarOrderByTag) {
    auto* bar = Make<ui::ToolBar>(form, &form, "TB");
    auto button = [&](const char* name, int tag, int width, bool visible) {
        auto* b = Make<ui::Button>(form, bar, name);
        b->SetTag(tag);
        b->SetBounds(500, 0, width, 20);
        b->SetVisible(visible);
        return b;
    };
    auto* c = button("C", 2, 30, true);
    auto* a = button("A", 0, 40, true);
    auto* a2 = button("A2", 0, 10, true);  // the second tag 0 is not placed
    auto* h = button("H", 1, 25, false);
    auto* x = button("X", 9, 25, true);  // outside 0..count-1
    OrganizaBotoesToolBar(bar);
    // The tool bar keeps its buttons side by side: the placed ones come first in
    // tag order, the others keep their order behind them.
    std::vector<ui::Control*> shown;
    for (ui::Control* b : bar->ButtonOrder())
        if (b->Visible()) shown.push_back(b);
    EXPECT_EQ(shown, (std::vector<ui::Control*>{a, c, a2, x}));
    EXPECT_EQ(a->Left(), 0);
    EXPECT_EQ(c->Left(), 40);
    EXPECT_EQ(a2->Left(), 70);
    EXPECT_FALSE(h->Visible());
}

TEST_F(Controles, GridExport) {
    db::MemoryTable t;
    t.FieldDefs().Add("NUMERO", db::FieldType::Integer);
    t.FieldDefs().Add("CLIENTE", db::FieldType::String, 40);
    t.Open();
    t.AppendRecord({db::Value(1), db::Value("Açougue")});
    t.AppendRecord({db::Value(2), db::Value("Mercado")});
    db::DataSource ds;
    ds.SetDataSet(&t);
    auto* grid = Make<ui::DBGrid>(form, &form, "Grid");
    grid->SetDataSource(&ds);
    grid->BuildDefaultColumns();

    robot.ExpectSaveFile(std::nullopt);
    ExportaGridExcel(grid);  // cancelled: nothing, no message
    EXPECT_TRUE(robot.Messages().empty());

    std::string dir = DiretorioTemporario();
    robot.ExpectSaveFile(dir + "korva_grid.txt");
    try {
        ExportaGridExcel(grid);
        ADD_FAILURE();
    } catch (const core::Exception& e) {
        EXPECT_EQ(e.Message(), "Extensão de arquivo não suportada!");
    }

    std::filesystem::remove(dir + "korva_grid.xlsx");
    robot.ExpectSaveFile(dir + "korva_grid.xls");
    robot.ExpectMessage(ui::mtInformation, "Exportação do grid concluída.");
    ExportaGridExcel(grid);
    EXPECT_TRUE(std::filesystem::exists(dir + "korva_grid.xlsx"));

    // An existing file is replaced only when the user says so.
    robot.ExpectSaveFile(dir + "korva_grid.xlsx");
    robot.ExpectMessage(ui::mtConfirmation, "Arquivo já existe. Deseja substituí-lo?", ui::mrNo);
    EXPECT_EQ(EscolheArquivoExportacao(), "");

    // Choosing x.xls writes x.xlsx: the question is about that file, and a "no"
    // leaves it as it was; a lone old x.xls is not touched, so nothing is asked.
    std::filesystem::resize_file(dir + "korva_grid.xlsx", 3);
    robot.ExpectSaveFile(dir + "korva_grid.xls");
    robot.ExpectMessage(ui::mtConfirmation, "Arquivo já existe. Deseja substituí-lo?", ui::mrNo);
    ExportaGridExcel(grid);
    EXPECT_EQ(std::filesystem::file_size(dir + "korva_grid.xlsx"), 3u);
    robot.ExpectSaveFile(dir + "korva_grid.xls");
    robot.ExpectMessage(ui::mtConfirmation, "Arquivo já existe. Deseja substituí-lo?", ui::mrYes);
    robot.ExpectMessage(ui::mtInformation, "Exportação do grid concluída.");
    ExportaGridExcel(grid);
    EXPECT_GT(std::filesystem::file_size(dir + "korva_grid.xlsx"), 3u);
    std::filesystem::remove(dir + "korva_grid.xlsx");
    { std::ofstream(dir + "korva_grid.xls") << "old"; }
    robot.ExpectSaveFile(dir + "korva_grid.xls");
    robot.ExpectMessage(ui::mtInformation, "Exportação do grid concluída.");
    ExportaGridExcel(grid);
    EXPECT_TRUE(std::filesystem::exists(dir + "korva_grid.xlsx"));
    std::filesystem::remove(dir + "korva_grid.xls");
    std::filesystem::remove(dir + "korva_grid.xlsx");
}

}  // namespace
