// The single purchase-invoice report and its parameter form, on the invoice row the list
// hands over: the destination company's checks, and the report read back as PDF text.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/print/PrintPolicy.h"
#include "platform/print/tests/PdfInspect.h"
#include "platform/ui/Application.h"
#include "purchasing/prints/U_Rel_Nota_Entrada_Unica.h"
#include "purchasing/prints/U_Relatorio_Nota_Entrada_Unica.h"
#include "shell/GlobalSessao.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

// Checks the single-invoice report and its parameter form against a small register of companies,
// invoices, items and average costs. SetUp leaves an open query on the invoices as the list would,
// and Contexto hands its current row on, so a test picks the invoice by moving the cursor before
// it builds a form or report. One test draws the report directly; the other reaches it through the
// form's buttons and takes the PDF from the print sink. Both read the PDF through Texto, which
// joins its texts into one string to search.
class NotaEntradaUnica : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the query declared below goes before the database
    // it reads.
    testing_db::TestDatabase t;
    uitest::Robot robot;
    std::unique_ptr<db::Query> nota;

    void SetUp() override {
        // The expected cost of 0,55 holds only while now lies from 01/03 to before 14/03/2024;
        // with the real clock, the row dated 14/03 would count as past and 9,00 would be the
        // current cost.
        robot.SetNow(core::EncodeDateTime(2024, 3, 13, 10, 0, 0, 0));
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO KORVA LTDA"}});
        // Company 4 is the destination that exists; no company 9 is inserted, and the form's test
        // relies on that.
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 4}, {"RAZAO_SOCIAL", "KORVA DISTRIBUIDORA"}});
        // The two dates and the two totals differ, so a report that swaps entry with issue, or
        // items with invoice total, fails the check.
        t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 70},
                                            {"CODIGO_EMPRESA", 1},
                                            {"NOTA_ENTRADA", 10077},
                                            {"DATA_ENTRADA", core::EncodeDate(2024, 3, 12)},
                                            {"DATA_EMISSAO", core::EncodeDate(2024, 3, 11)},
                                            {"TOTAL_PRODUTOS", 1234.5},
                                            {"VALOR_TOTAL", 1300.25}});
        t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 71}, {"CODIGO_EMPRESA", 1}, {"NOTA_ENTRADA", 10078}});
        t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 72}, {"CODIGO_EMPRESA", 1}, {"NOTA_ENTRADA", 10079}});
        t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", 12}, {"NOME", "SAL GROSSO"}});
        t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", 13}, {"NOME", "CAIXA PAPELAO"}});
        t.Insert("KORVA_MAT.ALMOXARIFADO", {{"CODIGO_ALMOXARIFADO", 3}, {"DESCRICAO", "GERAL"}});
        // Registers with a row 0 and more than one row, so neither the joins nor the tests
        // for a warehouse and a material choose by accident.
        t.Insert("KORVA_MAT.ALMOXARIFADO", {{"CODIGO_ALMOXARIFADO", 0}, {"DESCRICAO", "SEM ALMOXARIFADO"}});
        t.Insert("KORVA_MAT.ALMOXARIFADO", {{"CODIGO_ALMOXARIFADO", 5}, {"DESCRICAO", "MANUTENCAO"}});
        t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", 0}, {"NOME", "SEM MATERIAL"}});
        // Items: two that enter warehouse 3, one without a warehouse, one without a material,
        // one of another invoice; invoice 72's only item enters no warehouse.
        struct {
            // A material or warehouse of 0 stands for none. The totals are all different, so an
            // amount found in the PDF tells its row: 10 is the item without a warehouse, 11 the
            // one without a material, 9 the one of invoice 71.
            int item, nota, material, almox;
            double qtde, total;
        } itens[] = {{1, 70, 12, 3, 1500, 825.5}, {2, 70, 13, 3, 200, 409}, {3, 70, 13, 0, 5, 10},
                      {6, 70, 0, 3, 6, 11}, {4, 71, 12, 3, 9, 9}, {5, 72, 13, 0, 8, 8}};
        for (auto i : itens)
            t.Insert("KORVA_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", i.item},
                                                {"SEQUENCIAL_NOTA_ENTRADA", i.nota},
                                                {"CODIGO_MATERIAL", i.material},
                                                {"CODIGO_ALMOXARIFADO", i.almox},
                                                {"QUANTIDADE_UND", i.qtde},
                                                {"UNIDADE_ENTRADA", "KG"},
                                                {"VALOR_TOTAL", i.total}});
        // Salt's average cost changed on 01/03 and changes again tomorrow; the box has none
        // in this company.
        t.Insert("KORVA_MAT.CUSTO_MEDIO_MATERIAL",
                 {{"CODIGO_MATERIAL", 12}, {"CODIGO_EMPRESA", 1}, {"DATA", core::EncodeDate(2024, 2, 1)}, {"CUSTO_MEDIO", 0.5}});
        t.Insert("KORVA_MAT.CUSTO_MEDIO_MATERIAL",
                 {{"CODIGO_MATERIAL", 12}, {"CODIGO_EMPRESA", 1}, {"DATA", core::EncodeDate(2024, 3, 1)}, {"CUSTO_MEDIO", 0.55}});
        // A lookup that took the newest row without comparing it with today would pick this one.
        t.Insert("KORVA_MAT.CUSTO_MEDIO_MATERIAL",
                 {{"CODIGO_MATERIAL", 12}, {"CODIGO_EMPRESA", 1}, {"DATA", core::EncodeDate(2024, 3, 14)}, {"CUSTO_MEDIO", 9}});
        // Company 4 is also the destination the report is given, so a cost looked up by
        // destination instead of by the invoice's own company would print 7,00.
        t.Insert("KORVA_MAT.CUSTO_MEDIO_MATERIAL",
                 {{"CODIGO_MATERIAL", 13}, {"CODIGO_EMPRESA", 4}, {"DATA", core::EncodeDate(2024, 3, 1)}, {"CUSTO_MEDIO", 7}});
        // The list's row of the invoice, as its query has it.
        nota = NovaQuery({"SELECT N.*, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA FROM KORVA_MAT.NOTA_ENTRADA N, "
                          "KORVA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = N.CODIGO_EMPRESA ORDER BY N.SEQUENCIAL_NOTA_ENTRADA"});
        // The query's order fixes the cursor's path: invoice 70 on opening, 71 after one Next, 72
        // after two.
        nota->Open();
    }
    // The context holds a plain pointer to the fixture's query, so the query must outlive whatever
    // is built from it, and a later Next moves the row under contexts already handed out.
    TContextoImpressaoNotaEntrada Contexto() { return {nota.get(), nota->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger()}; }

    // Each text is followed by a bar, so searching for "Número|10077" checks that the value comes
    // right after its label, not just that both are somewhere on the page.
    static std::string Texto(const std::string& pdf) {
        std::string s;
        for (const auto& p : print::testing::InspectPdf(pdf))
            for (const std::string& x : p.texts) s += x + "|";
        return s;
    }
};

TEST_F(NotaEntradaUnica, TheReportListsTheInvoiceAndItsWarehouseMaterialsWithTodaysAverageCost) {
    TF_Relatorio_Nota_Entrada_Unica r(Contexto());
    // Set by hand before Pdf draws the page, as no form takes part in this test.
    r.EmpresaDestinoID = "4";
    const std::string texto = Texto(r.Pdf());
    for (const char* esperado :
         {"Nota de Entrada", "Número|10077", "Empresa Origem|1", "Empresa Destino|4", "Entrada|12/03/2024",
          "Emissão|11/03/2024", "Total dos Itens|1.234,50", "Total da Nota|1.300,25", "M A T E R I A I S",
          "Item|Material|Almox.|Qtde.|Unid.|Total|C.Médio (R$)",
          // 12 at 0,55 (01/03, not tomorrow's 9); 13 without a cost in company 1.
          "00012|SAL GROSSO|003|1.500,00|KG|825,50|0,55|", "00013|CAIXA PAPELAO|003|200,00|KG|409,00|KORVA"})
        EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
    // Each line once: a join without its condition repeats them.
    auto vezes = [&](const std::string& x) {
        // The search resumes one character after each hit, so hits that share a bar both count:
        // "|003|003|" gives two.
        int n = 0;
        for (auto p = texto.find(x); p != std::string::npos; p = texto.find(x, p + 1)) ++n;
        return n;
    };
    EXPECT_EQ(vezes("SAL GROSSO"), 1);
    EXPECT_EQ(vezes("CAIXA PAPELAO"), 1);
    // Items 1 and 2 enter warehouse 3; item 6 does too, and would make it three if items without a
    // material were listed.
    EXPECT_EQ(vezes("|003|"), 2);
    // This is the name of material 0, which item 6 would join to.
    EXPECT_EQ(vezes("SEM MATERIAL"), 0);
    // The bars on both sides demand a whole cell, so 10,00 as the tail of a longer amount does not
    // match.
    EXPECT_EQ(texto.find("|10,00|"), std::string::npos) << "the item without a warehouse";
    EXPECT_EQ(texto.find("|11,00|"), std::string::npos) << "the item without a material";
    EXPECT_EQ(texto.find("|9,00|"), std::string::npos) << "another invoice's item, a later cost";
    EXPECT_EQ(texto.find("7,00"), std::string::npos) << "another company's cost";

    // An invoice whose items enter no warehouse: the heading and titles, no line.
    nota->Next();
    // The second step reaches invoice 72; the context is taken after it and so carries that key.
    nota->Next();
    TF_Relatorio_Nota_Entrada_Unica vazia(Contexto());
    const std::string t2 = Texto(vazia.Pdf());
    EXPECT_NE(t2.find("C.Médio (R$)"), std::string::npos);
    // The box is the material of invoice 72's only item, so its name here would mean the warehouse
    // was not tested.
    EXPECT_EQ(t2.find("CAIXA PAPELAO"), std::string::npos);
    EXPECT_NE(t2.find("Número|10079"), std::string::npos);
}

TEST_F(NotaEntradaUnica, TheParameterFormNeedsADestinationCompanyThatExists) {
    // Declared before the form, so the sink that keeps the printed PDFs outlives it.
    print::ScopedHeadlessPrinting impressao;
    std::unique_ptr<TF_Rel_Nota_Entrada_Unica> w(new TF_Rel_Nota_Entrada_Unica(ui::Application, Contexto()));
    // Registered before ShowModal, because the steps run while that call is open.
    robot.OnModal("TF_Rel_Nota_Entrada_Unica", [&](ui::Form& f) {
        EXPECT_EQ(w->NotaEntradaID->Text(), "10077");
        EXPECT_EQ(w->EmpresaOrigemID->Text(), "1");
        EXPECT_EQ(w->EmpresaOrigemRazaoSocial->Text(), "FRIGORIFICO KORVA LTDA");
        // The empty destination is tried on the preview button and the unknown one on the print
        // button, so each button is seen to refuse once.
        robot.ExpectMessage(ui::mtError, "A empresa destino deve ser informada!");
        robot.Click(*w->B_Visualiza);
        robot.Replace(*w->EmpresaDestinoID, "9");
        // The exit handler looks the company up and sets the flag and the name; calling it
        // directly makes sure it has run before they are checked.
        w->EmpresaDestinoIDExit(w->EmpresaDestinoID);
        EXPECT_FALSE(w->EmpresaDestinoOK);
        EXPECT_EQ(w->EmpresaDestinoRazaoSocial->Text(), "");
        robot.ExpectMessage(ui::mtWarning, "A empresa 9 não existe.");
        robot.Click(*w->B_Imprime);
        robot.Replace(*w->EmpresaDestinoID, "4");
        w->EmpresaDestinoIDExit(w->EmpresaDestinoID);
        EXPECT_TRUE(w->EmpresaDestinoOK);
        EXPECT_EQ(w->EmpresaDestinoRazaoSocial->Text(), "KORVA DISTRIBUIDORA");
        // A cancelled printer dialog prints nothing; a confirmed one prints the report.
        robot.ExpectPrintSetup(false);
        robot.Click(*w->B_Imprime);
        // Also covers the earlier print click with company 9, which got its warning and no report.
        EXPECT_TRUE(impressao.Sink().Pdfs().empty());
        robot.ExpectPrintSetup(true);
        robot.Click(*w->B_Imprime);
        f.Close();
    });
    w->ShowModal();
    // One PDF for all the clicks: only the confirmed dialog printed. The assertion stops the test
    // before an empty list is indexed.
    ASSERT_EQ(impressao.Sink().Pdfs().size(), 1u);
    EXPECT_NE(Texto(impressao.Sink().Pdfs()[0]).find("Empresa Destino|4"), std::string::npos);
}

}  // namespace
