// Print-parameter windows, export, listings and the preview.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/db/DataSource.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/Query.h"
#include "platform/print/PrintPolicy.h"
#include "platform/print/tests/PdfInspect.h"
#include "platform/print/tests/ZipRead.h"
#include "platform/ui/Grids.h"
#include "platform/ui/ReportViewer.h"
#include "shell/dialogs/C_Print_Form.h"
#include "shell/dialogs/Dialogos.h"
#include "shell/dialogs/U_Listagem.h"
#include "shell/dialogs/U_Preview.h"
#include "shell/dialogs/U_RelatorioExportar.h"
#include "shell/forms/C_EntryGrid5.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/files/TempDir.h"
#include "testing/ui/Robot.h"

namespace {

using namespace ui;
namespace fs = std::filesystem;

using testing_files::ReadAll;

// A descendant whose print re-enters the message loop, as a slow job does.
class TF_RelatorioTeste : public TF_Print_Form5 {
public:
    explicit TF_RelatorioTeste(Component* owner) : TF_Print_Form5(owner) {
        B_Imprime->OnClick = [this](Component*) {
            ++impressoes;
            // The test for 1 keeps the nested click to the first run. If the guard let it through,
            // the counter would reach 2 and the test would notice.
            if (impressoes == 1) B_Imprime->Click();  // the second click while the first runs
            // Thrown after the counter has moved, so a failed print still counts as an attempt.
            if (falha) throw core::Exception("impressora fora de linha");
        };
    }
    int impressoes = 0;
    bool falha = false;
};

// Each test has its own database, temporary folder and robot. Printing is headless for the life of
// the fixture: finished jobs are collected as PDFs in a sink, where a test can open and inspect
// them.
struct ImpressaoTest : ::testing::Test {
    testing_db::TestDatabase db;
    uitest::Robot robot;
    print::ScopedHeadlessPrinting impressao;
    testing_files::TempDir pasta{"korva-dialogs"};
    std::vector<std::string> errors;
    void SetUp() override {
        Application->OnException = [this](Component*, const std::exception& e) { errors.push_back(e.what()); };
    }
    void TearDown() override { Application->OnException = nullptr; }
};

TEST_F(ImpressaoTest, DoubleClickPrintsOnceAndTheGuardClearsAfterAFailure) {
    auto* f = CreateForm<TF_RelatorioTeste>(Application);
    f->Show();
    robot.Click(*f->B_Imprime);
    // One and not two: the click made from inside the running handler was dropped.
    EXPECT_EQ(f->impressoes, 1);
    f->falha = true;
    robot.Click(*f->B_Imprime);
    EXPECT_EQ(errors, (std::vector<std::string>{"impressora fora de linha"}));
    f->falha = false;
    robot.Click(*f->B_Imprime);  // not locked out by the failure
    // The first click, the failed one and the one after it. A guard left set by the exception
    // would have stopped the count at 2.
    EXPECT_EQ(f->impressoes, 3);
    Free(f);
}

// Builds the listing of the grid and gives it a title the tests can look for. The returned report
// belongs to the listing, so the listing has to stay alive while the report is used.
print::report::Report& RelatorioSimples(TF_Listagem5& l, db::DataSet& dados, ui::DBGrid& grade) {
    (void)dados;
    l.CriaRelatorio(&grade);
    l.QRLabel1->SetCaption("Listagem de Entidades");
    return l.Relatorio();
}

// An in-memory table with its data source, which points at the table and is therefore declared
// after it. Row i holds i, "Entidade i" and i * 1.5, so row 2 is 2, "Entidade 2", 3.0. With 0 rows
// the table is open and empty but still has its fields.
struct Entidades {
    db::MemoryTable t;
    db::DataSource ds{&t};
    Entidades(int linhas) {
        t.AddFieldDef("CODIGO", db::FieldType::Integer);
        t.AddFieldDef("NOME", db::FieldType::String, 40);
        t.AddFieldDef("PESO", db::FieldType::Float);
        t.Open();
        for (int i = 1; i <= linhas; ++i) t.AppendRecord({i, "Entidade " + std::to_string(i), i * 1.5});
        t.First();
    }
};

// Rows, a grid over them and the simple listing of that grid.
struct ListagemDeEntidades {
    // The member order matters: Monta() runs while rel is being initialised and uses the rows, the
    // grid and the listing, so those three must be complete by then.
    Entidades e;
    DBGrid* grade = new DBGrid(Application);
    TF_Listagem5 l;
    print::report::Report& rel;
    explicit ListagemDeEntidades(int linhas) : e(linhas), rel(Monta()) {}
    // The grid is freed in the destructor body, before the listing and the rows it points to are
    // destroyed.
    ~ListagemDeEntidades() { Free(grade); }
    print::report::Report& Monta() {
        grade->SetDataSource(&e.ds);
        grade->BuildDefaultColumns();
        return RelatorioSimples(l, e.t, *grade);
    }
};

TEST_F(ImpressaoTest, ExportWindowAddsPdfAndAsksBeforeReplacing) {
    ListagemDeEntidades lista(3);
    auto* f = CreateForm<TF_Print_Form5>(Application);

    // Already ends in .pdf. The window adds the extension regardless, so its export lands in
    // lista.pdf.pdf and the plain name stays free for the overwrite check below.
    const std::string destino = pasta / "lista.pdf";
    robot.OnModal("TF_RelatorioExportar", [&](Form& d) {
        auto& x = static_cast<TF_RelatorioExportar&>(d);
        // The first click comes before a path is typed. It must produce this message and leave the
        // window usable for the second attempt.
        robot.ExpectMessage(mtInformation, "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!");
        robot.Click(*x.B_Localiza);
        robot.Select(*x.cxComboFormaExportar, "PDF");
        robot.Replace(*x.caminho, destino);  // typed with the extension: a second one is added
        robot.ExpectMessage(mtInformation, "Relatório exportado com sucesso");
        robot.Click(*x.B_Localiza);
        robot.Click(*x.B_Sair);
    });
    f->exportar_relatorio(&lista.e.t, &lista.rel, 0);
    ASSERT_TRUE(fs::exists(destino + ".pdf"));
    auto paginas = print::testing::InspectPdfFile(destino + ".pdf");
    ASSERT_EQ(paginas.size(), 1u);
    std::string texto;
    // The bar keeps neighbouring texts apart, so a match cannot come from two of them running
    // together.
    for (auto& t : paginas[0].texts) texto += t + "|";
    EXPECT_NE(texto.find("Listagem de Entidades"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Entidade 3"), std::string::npos) << texto;

    // Declining the overwrite question leaves the file as it was.
    { std::ofstream(destino) << "anterior"; }
    robot.ExpectMessage(mtWarning, "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?", mrNo);
    // Called directly, exportar_pdf uses the path as given and adds no extension, which is why the
    // question is about this file.
    f->exportar_pdf(&lista.rel, destino);
    EXPECT_EQ(ReadAll(destino), "anterior");
    robot.ExpectMessage(mtWarning, "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?",
                        mrYes);
    robot.ExpectMessage(mtInformation, "Relatório exportado com sucesso");
    f->exportar_pdf(&lista.rel, destino);
    // rfind from position 0 works as a "starts with" test: the old text has been replaced by a PDF
    // header.
    EXPECT_EQ(ReadAll(destino).rfind("%PDF", 0), 0u);
    // The global window pointer must be back to null once the window has closed.
    EXPECT_EQ(F_RelatorioExportar, nullptr);
    Free(f);
}

TEST_F(ImpressaoTest, SpreadsheetOfAnEmptyQueryHasTheHeaderOnly) {
    Entidades e(0);
    // The heading comes from the display label, not from the field name, and must be written even
    // when there are no rows.
    e.t.FieldByName("NOME")->SetDisplayLabel("Nome da entidade");
    auto* f = CreateForm<TF_Print_Form5>(Application);
    robot.ExpectMessage("Exportação concluída! \r\nDeseja visualizar a planilha?", mrYes);
    // Asked for .xls, the export writes .xlsx, and the file opened afterwards must carry the
    // changed name too.
    f->exportar_excel2(&e.t, pasta / "vazia.xls");
    // Answering yes opens the file through the shell, which the robot records instead of starting
    // a program.
    ASSERT_EQ(robot.ShellCalls().size(), 1u);
    EXPECT_EQ(robot.ShellCalls()[0].target, pasta / "vazia.xlsx");
    auto linhas = print::testing::ReadZipMember(pasta / "vazia.xlsx", "xl/worksheets/sheet1.xml");
    ASSERT_TRUE(linhas);
    EXPECT_NE(linhas->find("<c r=\"A1\""), std::string::npos);
    // Row 1 is the heading, so a missing A2 means no data row was written.
    EXPECT_EQ(linhas->find("<c r=\"A2\""), std::string::npos);
    auto textos = print::testing::ReadZipMember(pasta / "vazia.xlsx", "xl/sharedStrings.xml");
    ASSERT_TRUE(textos);
    EXPECT_NE(textos->find("Nome da entidade"), std::string::npos);

    robot.ExpectMessage(
        mtInformation,
        "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.");
    // The folder does not exist, so the save fails. The user gets one message and no offer to open
    // the sheet.
    f->exportar_excel2(&e.t, "/nao/existe/pasta/x.xlsx");
    Free(f);
}

TEST_F(ImpressaoTest, SpreadsheetOfLegacyRowsIsReadBackOrReportedAsFailed) {
    Entidades e(0);
    // Byte C3 is Ã in Latin-1, but in UTF-8 it must be followed by a continuation byte, which the
    // letter O is not. The text is therefore invalid UTF-8 and has to be converted before it goes
    // into the XML.
    e.t.AppendRecord({1, "S\xC3O JO\xC3O A\xC7OUGUE", 2.5});  // Latin-1 bytes of an old row
    auto* f = CreateForm<TF_Print_Form5>(Application);
    robot.ExpectMessage("Exportação concluída! \r\nDeseja visualizar a planilha?", mrNo);
    f->exportar_excel2(&e.t, pasta / "legado.xls");
    auto textos = print::testing::ReadZipMember(pasta / "legado.xlsx", "xl/sharedStrings.xml");
    ASSERT_TRUE(textos);
    EXPECT_NE(textos->find("SÃO JOÃO AÇOUGUE"), std::string::npos) << *textos;

    // A cell the library refuses (over 32,767 characters) is a failed export, not a finished one.
    db::MemoryTable notas;
    // The field is wider than the 40,000 characters stored, so the table does not cut the text and
    // the spreadsheet limit is what gets tested.
    notas.AddFieldDef("OBSERVACAO", db::FieldType::String, 50000);
    notas.Open();
    notas.AppendRecord({std::string(40000, 'x')});
    robot.ExpectMessage(
        mtInformation,
        "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.");
    f->exportar_excel2(&notas, pasta / "longo.xlsx");
    // A failed export leaves no file behind under the requested name.
    EXPECT_FALSE(std::filesystem::exists(pasta / "longo.xlsx"));
    // The first export was answered with no and the second failed, so nothing was opened.
    EXPECT_TRUE(robot.ShellCalls().empty());
    Free(f);
}

// The older export types a cell by its text: what reads as a number is a number, unless the
// number would lose the text's digits (leading zeros, an access key, a key past 15 digits).
TEST_F(ImpressaoTest, TheOlderSpreadsheetKeepsTheDigitsANumberWouldLose) {
    db::MemoryTable t;
    t.AddFieldDef("CNPJ", db::FieldType::String, 14);
    t.AddFieldDef("CHAVE", db::FieldType::String, 44);
    t.AddFieldDef("ID", db::FieldType::Integer);
    t.AddFieldDef("VALOR", db::FieldType::String, 10);
    t.Open();
    const std::string chave = "35240311222333000181550010000050011000000011";
    // Each of the first three values would be damaged as a number: the first loses its leading
    // zero, the second has 44 digits, and 9007199254740993 is 2^53 + 1, which a double rounds to
    // ...992. "12,5" is plain decimal text and becomes 12.5.
    t.AppendRecord({"01234567000189", chave, std::int64_t{9007199254740993}, "12,5"});
    // The near misses that must stay numbers: a lone zero is not a leading zero, 15 digits still
    // fit exactly, and a sign with a decimal comma is accepted.
    t.AppendRecord({"0", "123456789012345", std::int64_t{42}, "-0,25"});
    auto* f = CreateForm<TF_Print_Form5>(Application);
    robot.ExpectMessage(mtInformation, "Relatório exportado com sucesso");
    f->exportar_excel(&t, pasta / "antiga.xlsx", 0);
    auto linhas = print::testing::ReadZipMember(pasta / "antiga.xlsx", "xl/worksheets/sheet1.xml");
    auto textos = print::testing::ReadZipMember(pasta / "antiga.xlsx", "xl/sharedStrings.xml");
    ASSERT_TRUE(linhas && textos);
    for (const std::string& texto : {std::string("01234567000189"), chave, std::string("9007199254740993")})
        EXPECT_NE(textos->find("<t>" + texto + "</t>"), std::string::npos) << texto << "\n" << *textos;
    // The value follows directly after the cell reference, with no type attribute between them. A
    // text cell would carry t="s" and hold an index into the shared strings, so this pattern
    // proves the cell is numeric.
    for (const char* numero : {"r=\"D2\"><v>12.5</v>", "r=\"A3\"><v>0</v>", "r=\"B3\"><v>123456789012345</v>",
                               "r=\"C3\"><v>42</v>", "r=\"D3\"><v>-0.25</v>"})
        EXPECT_NE(linhas->find(numero), std::string::npos) << numero << "\n" << *linhas;
    Free(f);
}

// ---- listings ----------------------------------------------------------------------------------

TEST_F(ImpressaoTest, WideGridTurnsLandscapeAndDropsWhatStillDoesNotFit) {
    Entidades e(2);
    auto* grade = new DBGrid(Application);
    grade->SetDataSource(&e.ds);
    // The three widths add up to 1200, too much for an upright page. Turning it makes room for the
    // first two columns, and PESO is dropped and reported by name.
    grade->AddColumn("CODIGO", "Código")->SetWidth(300);
    grade->AddColumn("NOME", "Nome")->SetWidth(500);
    grade->AddColumn("PESO", "Peso")->SetWidth(400);
    TF_Listagem l;
    l.CriaRelatorio(grade);
    EXPECT_TRUE(l.Relatorio().Page().Landscape());
    EXPECT_EQ(l.Listagem().DroppedColumns(), (std::vector<std::string>{"PESO"}));

    TF_Listagem estreita;
    // Now 300 + 100 + 100 = 500, which fits upright, so the page is not turned.
    grade->Columns(1)->SetWidth(100);
    grade->Columns(2)->SetWidth(100);
    estreita.CriaRelatorio(grade);
    EXPECT_FALSE(estreita.Relatorio().Page().Landscape());
    Free(grade);
}

TEST_F(ImpressaoTest, ColumnsAndAlignmentByGenerationAndGridKind) {
    Entidades e(1);
    auto* grade = new DBGrid(Application);
    grade->SetDataSource(&e.ds);
    grade->AddColumn("CODIGO", "Código");
    // Hidden on purpose: TF_Listagem leaves such a column out, while TF_Listagem5 still prints it.
    grade->AddColumn("NOME", "Nome")->SetVisible(false);
    auto* visao = new GridTableView(Application);
    visao->SetDataSource(&e.ds);
    visao->AddColumn("NOME", "Nome");
    visao->AddColumn("PESO", "Peso");

    auto alinhamento = [](print::report::Report& r, const char* campo) {
        auto* t = dynamic_cast<print::report::DBText*>(r.Detail().Find(std::string("Text_") + campo));
        // Center stands for "no such field", so a missing text cannot pass a check for Left or
        // Right.
        return t ? t->Alignment() : print::report::Align::Center;
    };
    TF_Listagem l1;
    l1.CriaRelatorio(grade);
    EXPECT_EQ(l1.Relatorio().Detail().Find("Text_NOME"), nullptr);  // hidden: left out
    TF_Listagem5 l5;
    l5.CriaRelatorio(grade);
    EXPECT_NE(l5.Relatorio().Detail().Find("Text_NOME"), nullptr);  // every column of a data grid
    EXPECT_EQ(alinhamento(l5.Relatorio(), "NOME"), print::report::Align::Left);
    // From a data grid, text goes left and numbers go right. From a grid view, the text column
    // goes right as well.
    EXPECT_EQ(alinhamento(l5.Relatorio(), "CODIGO"), print::report::Align::Right);
    TF_Listagem5 lv;
    lv.CriaRelatorio(visao);
    EXPECT_EQ(alinhamento(lv.Relatorio(), "NOME"), print::report::Align::Right);  // a view's text column

    TF_Listagem vazia;
    auto* semDados = new DBGrid(Application);
    vazia.CriaRelatorio(semDados);
    // A grid without a data source gives an empty detail band instead of an error.
    EXPECT_TRUE(vazia.Relatorio().Detail().Empty());
    Free(grade);
    Free(visao);
    Free(semDados);
}

TEST_F(ImpressaoTest, BrowseWindowPrintsItsGridThroughTheListing) {
    dialogs::InstalaDialogos();
    db.InsertRows("KORVA_VEN.ENTIDADE", {{{"ID_ENTIDADE", 1}, {"NOME", "FRIGO SUL"}}});
    struct TF_Entidades : TF_EntryGrid5 {
        explicit TF_Entidades(Component* o) : TF_EntryGrid5(o) {
            SetCaption("Entidades");
            MainTable->SQL().SetText("SELECT ID_ENTIDADE, NOME FROM KORVA_VEN.ENTIDADE");
            // Stored in the base class's Grid, which is the grid the print button lists.
            Grid = new DBGrid(this);
            Grid->SetParent(this);
            Grid->SetDataSource(DS_MainTable);
            Grid->AddColumn("ID_ENTIDADE", "Código");
            // Wide enough for the name in the printed font: the listing clips to the column.
            Grid->AddColumn("NOME", "Nome")->SetWidth(150);
        }
    };
    auto* f = CreateForm<TF_Entidades>(Application);
    f->Show();
    int paginasVistas = 0;
    robot.OnModal("F_Preview", [&](Form& p) {
        // Copied out because the preview is gone by the time the click on B_Print returns.
        paginasVistas = static_cast<TF_Preview&>(p).PageCount();
        // Printing leaves the preview open, so it still has to be closed with Sair.
        robot.Click(robot.Get(p, "B_Imprime"));
        robot.Click(robot.Get(p, "B_Sair"));
    });
    robot.Click(*f->B_Print);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(paginasVistas, 1);
    EXPECT_EQ(F_Preview, nullptr);
    // Imprime in the preview sends the listing to the report destination.
    ASSERT_EQ(impressao.Sink().Pdfs().size(), 1u);
    auto paginas = print::testing::InspectPdf(impressao.Sink().Pdfs()[0]);
    ASSERT_EQ(paginas.size(), 1u);
    std::string texto;
    for (auto& t : paginas[0].texts) texto += t + "|";
    // The listing's title is made from the window's caption, "Entidades".
    EXPECT_NE(texto.find("Listagem Entidades"), std::string::npos) << texto;
    EXPECT_NE(texto.find("FRIGO SUL"), std::string::npos) << texto;
    Free(f);
}

// ---- preview ---------------------------------------------------------------------------------------

// The tool bar keeps the order its controls were made in: Sair first, the zoom list last.
TEST_F(ImpressaoTest, PreviewToolBarKeepsItsOrder) {
    auto* p = CreateForm<TF_Preview>(Application);
    const Control* ordem[] = {p->B_Sair,       p->B_Imprime,    p->ToolButton1, p->Label2,
                              p->SpeedButton3, p->SpeedButton4, p->NumEdit1,    p->SpeedButton5,
                              p->SpeedButton6, p->Label3,       p->ComboBox1};
    // Starts at 1 because each control is compared with the one before it. The comparison is
    // strict, so two controls at the same position fail too.
    for (size_t i = 1; i < std::size(ordem); ++i)
        EXPECT_GT(ordem[i]->Left(), ordem[i - 1]->Left()) << ordem[i]->Name() << " after " << ordem[i - 1]->Name();
    Free(p);
}

TEST_F(ImpressaoTest, PreviewPageBoxKeys) {
    ListagemDeEntidades lista(150);  // several pages
    auto* f = CreateForm<TF_Print_Form5>(Application);
    robot.OnModal("TF_Preview", [&](Form& d) {
        auto& p = static_cast<TF_Preview&>(d);
        // The page keys need pages to move between, so the rest is pointless if the 150 rows do
        // not fill at least three.
        ASSERT_GE(p.PageCount(), 3);
        EXPECT_EQ(p.L_Status->Caption(), "Página 1 de " + std::to_string(p.PageCount()));
        EXPECT_EQ(p.ComboBox1->Text(), "Largura da Página");
        // The keys are pressed with the page number box focused, since that is the control being
        // tested.
        robot.Focus(*p.NumEdit1);
        EXPECT_TRUE(p.Executed());
        robot.Press(VK_END, ssCtrl);
        EXPECT_EQ(p.AbsolutePageNo(), p.PageCount());
        robot.Press(VK_HOME, ssCtrl);
        EXPECT_EQ(p.AbsolutePageNo(), 1);
        robot.Press(VK_NEXT);
        // Page Down first scrolls within the page, in steps of 10. It changes page when the bottom
        // has been reached.
        EXPECT_EQ(p.ScrollY(), 10);
        robot.Press(VK_END);   // to the bottom of the page
        robot.Press(VK_NEXT);  // at the bottom: the top of the next page
        EXPECT_EQ(p.AbsolutePageNo(), 2);
        EXPECT_EQ(p.ScrollY(), 0);
        robot.Press(VK_PRIOR);  // at the top: the bottom of the previous page
        EXPECT_EQ(p.AbsolutePageNo(), 1);
        EXPECT_EQ(p.ScrollY(), p.MaxScrollY());
        // The number box follows the page even when the page was changed with the keys.
        EXPECT_EQ(p.NumEdit1->Value(), 1);
        robot.Select(*p.ComboBox1, "50%");
        EXPECT_EQ(p.ZoomPercentage(), 50);
        // Picking a zoom hands the focus back to the page box, so the page keys keep working.
        EXPECT_EQ(p.ActiveControl(), static_cast<Control*>(p.NumEdit1));
        // The order of these cases matters. Fitting the page or its width changes the setting but
        // leaves the percentage at its last value: 50 from the selection above, then 150 from the
        // case before.
        struct Zoom {
            const char* item;
            TZoomSetting setting;
            int percent;
        } zooms[] = {{"Página Inteira", TZoomSetting::zsWholePage, 50},
                     {"Tamanho Normal", TZoomSetting::zsPercentage, 100},
                     {"150%", TZoomSetting::zsPercentage, 150},
                     {"Largura da Página", TZoomSetting::zsPageWidth, 150}};
        for (const Zoom& z : zooms) {
            robot.Select(*p.ComboBox1, z.item);
            EXPECT_EQ(p.ZoomSetting(), z.setting) << z.item;
            EXPECT_EQ(p.ZoomPercentage(), z.percent) << z.item;
        }
        // Closes the preview, so that the Preview call below can return.
        robot.Press(VK_ESCAPE);
    });
    // Does not return while the window is open. The script above runs inside this call.
    f->Preview(f, &lista.rel);
    EXPECT_EQ(F_Preview, nullptr);
    Free(f);
}

TEST_F(ImpressaoTest, PreviewShowsTheLaidOutPagesInTheViewer) {
    ListagemDeEntidades lista(3);
    auto* f = CreateForm<TF_Print_Form5>(Application);
    robot.OnModal("TF_Preview", [&](Form& d) {
        auto& p = static_cast<TF_Preview&>(d);
        ASSERT_EQ(p.ppViewer1->PageCount(), 1);
        const ReportPage& pagina = *p.ppViewer1->CurrentPage();
        // The page is handed over in the report's own units, without scaling. Zoom is left to the
        // viewer.
        EXPECT_EQ(pagina.width, lista.rel.Page().width);
        EXPECT_EQ(pagina.height, lista.rel.Page().height);
        std::vector<std::string> textos;
        for (const ReportDrawing& d : pagina.items)
            if (d.kind == ReportDrawing::Kind::Text) textos.push_back(d.text);
        // The viewer's texts are compared with a fresh layout of the same report, in the same
        // order, so a lost, added or moved text shows up.
        EXPECT_EQ(textos, lista.rel.Prepare()[0].Texts());
        robot.Press(VK_ESCAPE);
    });
    f->Preview(f, &lista.rel);
    Free(f);
}

TEST_F(ImpressaoTest, ViewerPageDrawsBarcodesAsTheirBars) {
    using print::report::PageItem;
    print::report::LaidOutPage laid;
    PageItem codigo;
    codigo.kind = PageItem::Kind::Barcode;
    codigo.symbology = print::Symbology::Interleaved2of5;
    codigo.text = "12345678";
    // The box covers 20 to 100 across and 50 to 62 down, which are the limits checked below.
    codigo.x = 20, codigo.y = 50, codigo.w = 80, codigo.h = 12;
    laid.items.push_back(codigo);
    // Reuses the same item, so the second barcode has the same box and symbology and differs in
    // its text alone.
    codigo.text = "12AB";  // letters cannot be interleaved 2 of 5
    laid.items.push_back(codigo);
    print::report::PageSetup papel;
    papel.SetLandscape(true);

    const ReportPage pagina = PaginaParaVisualizar(laid, papel);
    // The long side of A4 in millimetres: the landscape setting has to reach the viewer page.
    EXPECT_EQ(pagina.width, 297);
    const auto barras = print::EncodeBarcode(print::Symbology::Interleaved2of5, "12345678").bars;
    // One filled rectangle for each bar of the first code, then two items for the code that cannot
    // be encoded. With N bars these are at positions N and N + 1.
    ASSERT_EQ(pagina.items.size(), barras.size() + 2);
    // Start values beyond any real position, so the first bar replaces both.
    double esquerda = 1e9, direita = 0;
    for (size_t i = 0; i < barras.size(); ++i) {
        const ReportDrawing& d = pagina.items[i];
        EXPECT_EQ(d.kind, ReportDrawing::Kind::Fill);
        EXPECT_EQ(d.gray, 0);
        // The small tolerance absorbs floating-point rounding when bar positions are scaled to the
        // box.
        EXPECT_GE(d.y, 50 - 1e-9);
        EXPECT_LE(d.y + d.h, 62 + 1e-9);
        esquerda = std::min(esquerda, d.x);
        direita = std::max(direita, d.x + d.w);
    }
    // The outermost edges of all the bars, taken together, must stay inside the width of the box.
    EXPECT_GE(esquerda, 20 - 1e-9);
    EXPECT_LE(direita, 100 + 1e-9);
    // The data that cannot be encoded shows in a box instead of failing the preview.
    EXPECT_EQ(pagina.items[barras.size()].kind, ReportDrawing::Kind::Rect);
    EXPECT_EQ(pagina.items[barras.size() + 1].kind, ReportDrawing::Kind::Text);
    EXPECT_EQ(pagina.items[barras.size() + 1].text, "12AB");
}

}  // namespace
