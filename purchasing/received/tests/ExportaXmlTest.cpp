// The export of stored supplier XML into <base>/<CNPJ>/<yyyy-mm>/NF<key>.xml.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "purchasing/received/ExportaXml.h"
#include "testing/supplier_xml/DocumentosTeste.h"
#include "purchasing/received/U_Nota_Entrada_ExportarXml.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

using namespace recebidos;
namespace fs = std::filesystem;

// Fills a test database with invoices and supplier XML, then checks which are offered for export,
// where the files land and what is refused, first by direct calls and last through the dialog. The
// fixture registers a temporary folder as the base path of company 1 and leaves company 2 without
// one. Rows go in through Nota, come out as a list from ListaNotasExportaveis, and the ticked ones
// are written by ExportaNotas. That call clears the ticks in the list.
std::string Le(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

class ExportaXmlBase : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    fs::path base;

    void SetUp() override {
        base = fs::temp_directory_path() / ("korva_exporta_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by a broken run has to go first: the export does not overwrite, so an old
        // file would make it return 0 where a test expects 1.
        fs::remove_all(base);
        // The punctuated CNPJ has to end up as the folder name 03456789000188, digits only.
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"CGC", "03.456.789/0001-88"}, {"UF", "MS"}});
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 2}, {"CGC", "04567812000174"}, {"UF", "MS"}});
        t.Insert("KORVA_FIS.PARAMETRO_LIVROS", {{"CODIGO_EMPRESA", 1}, {"CAMINHO_BASE", base.string()}});
    }
    void TearDown() override { fs::remove_all(base); }

    std::string Nota(std::int64_t seq, std::int64_t empresa, const char* entrada, const char* origem, bool comXml) {
        // The key is derived from seq, and seq also goes into the XML body, so the content of an
        // exported file tells which invoice it came from.
        const std::string chave = xmlimport_teste::ChaveNFe(xmlimport_teste::NFeDeItens(seq, 1));
        t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", seq}, {"CODIGO_EMPRESA", empresa},
                                            {"NOTA_ENTRADA", seq}, {"DATA_ENTRADA", entrada}, {"ORIGEM", origem},
                                            {"CHAVE_ACESSO_NFE", chave}});
        // The XML row is tied to the invoice by the key alone; without it the invoice exists but
        // has nothing to export.
        if (comXml)
            t.Insert("KORVA_FIS.MDE_XMLNFE",
                     {{"ID_MDE_XMLNFE", seq}, {"CHAVE", chave}, {"ARQUIVO_XML", "<nfeProc>" + std::to_string(seq) + "</nfeProc>"}});
        return chave;
    }
};

TEST_F(ExportaXmlBase, ListsOnlyTheCompanysInvoicesWithStoredXml) {
    const std::string a = Nota(1, 1, "05/03/2024", "M", true);
    Nota(2, 1, "06/03/2024", "M", false);   // no stored XML
    Nota(3, 1, "06/03/2024", "S", true);    // an origin not exported
    Nota(4, 2, "06/03/2024", "M", true);    // the other company
    Nota(5, 1, "01/04/2024", "D", true);    // after the period
    // Entered on the last day of the period, so the end date has to count as inside.
    const std::string f = Nota(6, 1, "31/03/2024", "A", true);
    Nota(7, 1, "10/03/2024", "R", true);
    // Invoice 7 has its XML and lies in the period, yet is expected to be left out: its origin is
    // R and a customer return points to it.
    t.Insert("KORVA_VEN.DEVOLUCAO_CLIENTE", {{"ID_DEVOLUCAO_CLIENTE", 1}, {"SEQUENCIAL_NOTA_ENTRADA", 7}});
    std::vector<NotaExportavel> n = ListaNotasExportaveis(1, core::EncodeDate(2024, 3, 1), core::EncodeDate(2024, 3, 31));
    ASSERT_EQ(n.size(), 2u);
    EXPECT_EQ(n[0].chave, a);
    EXPECT_EQ(n[0].xml, "<nfeProc>1</nfeProc>");
    EXPECT_EQ(n[1].chave, f);
    // Company 0 asks for all companies: invoice 4 of company 2 joins 1 and 6, which makes three.
    // No binding of the user to a company has been inserted yet, and that means no restriction.
    EXPECT_EQ(ListaNotasExportaveis(0, core::EncodeDate(2024, 3, 1), core::EncodeDate(2024, 3, 31)).size(), 3u);
    // A user bound to company 1 sees only its invoices among all.
    t.Insert("KORVA.USUARIO_EMPRESA", {{"USERNAME", t.Scalar("SELECT USER FROM DUAL").Text()}, {"CODIGO_EMPRESA", 1}});
    EXPECT_EQ(ListaNotasExportaveis(0, core::EncodeDate(2024, 3, 1), core::EncodeDate(2024, 3, 31)).size(), 2u);
}

TEST_F(ExportaXmlBase, WrittenOnceIntoTheCompanyMonthTree) {
    const std::string chave = Nota(1, 1, "05/03/2024", "M", true);
    Nota(2, 1, "06/03/2024", "M", true);
    std::vector<NotaExportavel> n = ListaNotasExportaveis(1, core::EncodeDate(2024, 3, 1), core::EncodeDate(2024, 3, 31));
    const EmpresaExportacao e = LeEmpresaExportacao(1);
    EXPECT_EQ(e.caminhoBase, base.string());
    EXPECT_EQ(LeEmpresaExportacao(2).caminhoBase, "");  // company 2 has no fiscal parameters
    EXPECT_EQ(LeEmpresaExportacao(2).cgc, "04567812000174");
    n[0].check = 1;
    EXPECT_EQ(ExportaNotas(n, e), 1);
    const fs::path arquivo = base / "03456789000188" / "2024-03" / ("NF" + chave + ".xml");
    EXPECT_EQ(Le(arquivo), "<nfeProc>1</nfeProc>");
    EXPECT_EQ(n[0].check, 0);
    EXPECT_FALSE(fs::exists(base / "03456789000188" / "2024-03" / ("NF" + n[1].chave + ".xml")));
    // A second export leaves what the first wrote.
    n[0].xml = "<outro/>";
    // The first export cleared the tick. Without setting it again, the 0 below would only mean
    // that nothing was selected, not that the existing file was kept.
    n[0].check = 1;
    EXPECT_EQ(ExportaNotas(n, e), 0);
    EXPECT_EQ(Le(arquivo), "<nfeProc>1</nfeProc>");
}

TEST_F(ExportaXmlBase, AKeyOrCnpjThatIsNotDigitsIsRefused) {
    EmpresaExportacao e{1, base.string(), "03456789000188"};
    std::vector<NotaExportavel> n(3);
    n[0].chave = xmlimport_teste::ChaveNFe(xmlimport_teste::NFeDeItens(1, 1));
    // Six characters plus 38 digits make 44, the full length of a key, so a check of the length
    // alone would accept this one and the path would climb two folders.
    n[1].chave = "../../" + std::string(38, '1');
    n[2].chave = xmlimport_teste::ChaveNFe(xmlimport_teste::NFeDeItens(3, 1));
    for (auto& x : n) x.check = 1, x.dataEntrada = core::EncodeDate(2024, 3, 5), x.xml = "<x/>";
    EXPECT_THROW(ExportaNotas(n, e), core::Exception);
    // The walk stops at the bad row: the first is written and unticked, the rest keep their ticks.
    EXPECT_EQ(n[0].check, 0);
    EXPECT_EQ(n[1].check, 1);
    EXPECT_EQ(n[2].check, 1);
    // The third key is good, so its missing file comes from the walk having stopped at the second
    // row.
    EXPECT_FALSE(fs::exists(base / "03456789000188" / "2024-03" / ("NF" + n[2].chave + ".xml")));
    // One key has 44 characters with a slash among them, the other is all digits but too short;
    // each breaks one half of the rule.
    for (const char* chave : {"1234/678901234567890123456789012345678901234", "123"})
        EXPECT_THROW(CaminhoExportacao(base.string(), "03456789000188", 45000, chave), core::Exception) << chave;
    for (const char* cgc : {"..", "0345 6789", "", "03\\45"})
        EXPECT_THROW(CaminhoExportacao(base.string(), cgc, 45000, n[0].chave), core::Exception) << cgc;
}

// The dialog through the robot: the list window's company, a tick, "&Exportar" confirmed; then
// "<Todas>", whose empty path refuses.
TEST_F(ExportaXmlBase, DialogExportsTheTickedInvoicesOfTheListsCompany) {
    t.Exec("UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = 'FRIGORIFICO EXEMPLO' WHERE CODIGO_EMPRESA = 1");
    t.Exec("UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = 'FILIAL EXEMPLO' WHERE CODIGO_EMPRESA = 2");
    // Company 3 is never bound to the user, so the box holds three entries: "<Todas>" and
    // companies 1 and 2.
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 3}, {"CGC", "11222333000181"}, {"RAZAO_SOCIAL", "OUTRA"}});
    const std::string usuario = t.Scalar("SELECT USER FROM DUAL").Text();
    t.Insert("KORVA.USUARIO_EMPRESA", {{"USERNAME", usuario}, {"CODIGO_EMPRESA", 1}});
    t.Insert("KORVA.USUARIO_EMPRESA", {{"USERNAME", usuario}, {"CODIGO_EMPRESA", 2}});
    const std::string a = Nota(1, 1, "05/03/2024", "M", true);
    const std::string b = Nota(2, 1, "05/03/2024", "M", true);
    uitest::Robot robot;
    robot.OnModal("TF_Nota_Entrada_ExportarXml", [&](ui::Form& f) {
        auto& x = dynamic_cast<TF_Nota_Entrada_ExportarXml&>(f);
        EXPECT_EQ(x.Combo_Empresa->Text(), "(01) FRIGORIFICO EXEMPLO");
        EXPECT_EQ(x.lbCaminho->Caption(), base.string());
        ASSERT_EQ(x.Notas().size(), 2u);
        // Expected messages are queued before the click, because the dialog shows them while the
        // click is still running.
        robot.ExpectMessage("Não há notas fiscais selecionadas.");
        robot.Click(*x.B_Grava);
        // Rows count from 0, so this ticks the second invoice, b.
        robot.ToggleCheck(*x.view_NotasEntrada, 1, x.view_NotasEntrada->VisibleColumns()[0]);
        robot.ExpectMessage(ui::mtConfirmation, "Deseja exportar o arquivo XML das Notas selecionadas?", ui::mrYes);
        robot.ExpectMessage("Arquivos exportados com sucesso no caminho \"" + base.string() + "\"!");
        robot.Click(*x.B_Grava);
        EXPECT_EQ(x.QuantidadeNotasSelecionadas(), 0);
        // The other company: no path of its own; the bound user never sees company 3.
        EXPECT_EQ(x.Combo_Empresa->Items().Count(), 3);
        robot.Select(*x.Combo_Empresa, "(02) FILIAL EXEMPLO");
        EXPECT_EQ(x.lbCaminho->Caption(), "");
        robot.Select(*x.Combo_Empresa, "<Todas>");
        robot.Click(*x.b_SelecionarTodos);
        robot.ExpectMessage(
            "É necessário configurar o Caminho Base na aba \"Importação XML\" dos Parâmetros Fiscais.");
        robot.Click(*x.B_Grava);
        EXPECT_EQ(x.QuantidadeNotasSelecionadas(), 2);
        robot.Click(*x.B_Sair);
    });
    recebidos::MostraExportacaoXml(nullptr, 1, core::EncodeDate(2024, 3, 5));
    // Invoice a was ticked just for the refused attempt over all companies, so its missing file
    // also shows that the refusal comes before any writing.
    EXPECT_FALSE(fs::exists(base / "03456789000188" / "2024-03" / ("NF" + a + ".xml")));
    EXPECT_EQ(Le(base / "03456789000188" / "2024-03" / ("NF" + b + ".xml")), "<nfeProc>2</nfeProc>");
}

}  // namespace
