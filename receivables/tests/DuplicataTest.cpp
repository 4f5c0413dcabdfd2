// The standard trade bills: the rows of the invoices in key list 8 (titles of the invoice at
// their value, titles of its order at the invoice's total, companies the user may see, by
// payer, invoice and due date), one A4 page a bill with its two copies, against a golden page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Format.h"
#include "platform/print/PrintPolicy.h"
#include "platform/print/tests/GoldenFile.h"
#include "platform/print/tests/PdfInspect.h"
#include "platform/ui/Application.h"
#include "receivables/U_eDocImpressaoBoleto.h"
#include "receivables/boleto/RelatorioDuplicata.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/db/Linhas.h"
#include "testing/ui/Robot.h"

namespace {

// Turns a laid-out page into text the golden file can hold: one line per text item, with its x and
// y to two decimals and then the words. Lines, boxes and other kinds are skipped, so a change in
// them does not show in the comparison. Items keep the page's own order, so a reordering shows as
// a difference even when nothing moved.
std::string Pagina(const print::report::LaidOutPage& pagina) {
    std::string out;
    char buf[64];
    for (const print::report::PageItem& item : pagina.items) {
        if (item.kind != print::report::PageItem::Kind::Text) continue;
        std::snprintf(buf, sizeof buf, "%7.2f %7.2f  ", item.x, item.y);
        out += buf + item.text + "\n";
    }
    return out;
}

class Duplicatas : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    uitest::Robot robot;

    // Builds four invoices, each with one condition to prove. Invoices 1 and 2 are in list 8 and
    // visible, invoice 3 is in the list but of a company the user is not listed for, and invoice 4
    // is visible but sits in list 9.
    void SetUp() override {
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM S/A"},
                                       {"CGC", "11.444.777/0001-61"}, {"INSCRICAO_ESTADUAL", "28.123.456-7"},
                                       {"ENDERECO", "ROD BR 163"}, {"NUMERO", "KM 5"}, {"BAIRRO", "DISTRITO"},
                                       {"CIDADE", "CAMPO GRANDE"}, {"UF", "MS"}, {"FONE", "(67) 3321-0000"}});
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 2}, {"RAZAO_SOCIAL", "FRIGORIFICO DOIS LTDA"}});
        // The user works in company 1 only.
        t.Insert("KORVA.USUARIO_EMPRESA", {{"USERNAME", t.Scalar("SELECT USER FROM DUAL")}, {"CODIGO_EMPRESA", 1}});
        // The tax number is stored here as bare digits and for client 8 with its punctuation; the
        // first test expects the bare one to come out as 04.252.011/0001-10.
        testing_db::Cliente(t, 7, "MS", {{"RAZAO_SOCIAL", "ACOUGUE BOA CARNE LTDA"}, {"CGC", "04252011000110"},
                                         {"INSCRICAO_ESTADUAL", "283456789"}, {"ENDERECO", "RUA DAS FLORES"},
                                         {"NUMERO", "10"}, {"BAIRRO", "CENTRO"}, {"CIDADE", "DOURADOS"},
                                         {"CEP", "79800-000"}});
        testing_db::Cliente(t, 8, "SP", {{"RAZAO_SOCIAL", "BOI GORDO CARNES LTDA"}, {"CGC", "60.701.190/0001-04"},
                                         {"ENDERECO", "AV PRINCIPAL"}, {"NUMERO", "500"}, {"BAIRRO", "VILA"},
                                         {"CIDADE", "SAO PAULO"}, {"CEP", "01000-000"}});
        // The total is the sum of its two titles, 2 x 221.45 = 442.90, so a bill's own value and
        // the invoice's value can be told apart in the rows.
        Nota(1, 100, 1, 7, 442.90);
        Nota(2, 90, 1, 8, 310);
        Nota(3, 50, 2, 7, 99);   // a company the user does not see
        Nota(4, 60, 1, 7, 75);   // not in the list
        // The lower sequence and number has the later due date, so 100-2 must come before 100-1;
        // an order by key or number would fail the test.
        Titulo(101, "100-1", 7, 221.45, "13/05/2024", 1, 1);
        Titulo(102, "100-2", 7, 221.45, "12/04/2024", 1, 1);
        Titulo(201, "90-1", 8, 150, "20/03/2024", 2, 0);   // of the order: the invoice's total
        Titulo(202, "90-2", 8, 160, "20/04/2024", 2, 2);
        Titulo(203, "60-9", 8, 75, "20/04/2024", 2, 4);   // the order's, but of another invoice
        // The title row itself is stored under company 1, as Titulo does for all of them; only the
        // order and the invoice carry company 2. The bill is therefore hidden by the company of
        // its sale, not by the title's.
        Titulo(301, "50-1", 7, 99, "20/04/2024", 3, 3);
        Titulo(401, "60-1", 7, 75, "20/04/2024", 4, 4);
        // Title 102 becomes the first bill in the expected order, so the discount belongs to the
        // bill whose page is compared with the golden one.
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DESCONTO = 2, DATA_DESCONTO = TO_DATE('05/04/2024', 'DD/MM/YYYY') "
               "WHERE SEQUENCIAL_TITULO_RECEBER = 102");
        // The invoices enter the list out of order, so the sorted result cannot come from the
        // order of insertion.
        for (int n : {2, 1, 3}) t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 8}, {"NUMERO", n}});
        t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 9}, {"NUMERO", 4}});
    }
    // Runs before the fixture's members are destroyed, so the form and its queries are gone while
    // the test database still exists.
    void TearDown() override { ui::FreeAndNil(F_eDocImpressaoBoleto); }

    // The order and its invoice share one sequence, so order n always belongs to invoice n and
    // Titulo can name either with the same number.
    void Nota(int seq, int numero, int empresa, int cliente, double total) {
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", seq}, {"NUMERO_PEDIDO", 5000 + seq},
                                      {"CODIGO_EMPRESA", empresa}, {"CODIGO_CLIENTE", cliente}});
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", seq}, {"NOTA_SAIDA", numero},
                                          {"CODIGO_EMPRESA", empresa}, {"SEQUENCIAL_PEDIDO", seq},
                                          {"CODIGO_CLIENTE", cliente}, {"SITUACAO", "I"}, {"VALOR_TOTAL", total},
                                          {"DATA_EMISSAO", "13/03/2024"}});
    }
    // Related to the order and, unless `nota` is 0, to that invoice.
    void Titulo(int seq, const char* numero, int cliente, double valor, const char* vencimento, int pedido, int nota) {
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", seq}, {"NUMERO_TITULO", numero},
                                              {"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", cliente}, {"VALOR", valor},
                                              {"DATA_VENCIMENTO", vencimento}, {"DATA_EMISSAO", "13/03/2024"}});
        testing_db::Row r{{"SEQUENCIAL_TITULO_RECEBER", seq}, {"SEQUENCIAL_PEDIDO", pedido}};
        // For 0 the column is left out of the insert rather than stored as 0, which makes the
        // title one of the order alone, as 201 is.
        if (nota) r.push_back({"SEQUENCIAL_NOTA_SAIDA", nota});
        t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", r);
    }
    // Gives each test a fresh form with the company set before the query opens, and leaves
    // Q_Duplicata open on its first row. A form left from an earlier call is freed first, because
    // the global pointer holds just one.
    TF_eDocImpressaoBoleto& Janela() {
        ui::FreeAndNil(F_eDocImpressaoBoleto);
        TF_eDocImpressaoBoleto& f = *ui::CreateForm<TF_eDocImpressaoBoleto>(ui::Application, F_eDocImpressaoBoleto);
        f.Empresa = 1;
        f.Q_Duplicata->Open();
        return f;
    }
};

TEST_F(Duplicatas, TheBillsOfTheInvoicesInTheListByPayerInvoiceAndDueDate) {
    TF_eDocImpressaoBoleto& f = Janela();
    std::vector<std::string> linhas;
    for (db::Query* q = f.Q_Duplicata; !q->Eof(); q->Next())
        linhas.push_back(q->FieldByName("SACADO")->AsString() + " | " + q->FieldByName("NUMERO_FATURA")->AsString() +
                         " | " + q->FieldByName("NUMERO_DUPLICATA")->AsString() + " | " +
                         core::FormatFloat("0.00", q->FieldByName("VALOR_DUPLICATA")->AsFloat()) + " | " +
                         core::FormatFloat("0.00", q->FieldByName("VALOR_FATURA")->AsFloat()));
    // 90-1 was stored with 150 but is tied only to the order, so it shows the invoice's 310,00;
    // 90-2 is tied to the invoice and keeps its 160,00. Title 60-9 shares that order but names
    // invoice 4, so it must not appear.
    EXPECT_EQ(linhas, (std::vector<std::string>{
                          "ACOUGUE BOA CARNE LTDA | 100 | 100-2 | 221,45 | 442,90",
                          "ACOUGUE BOA CARNE LTDA | 100 | 100-1 | 221,45 | 442,90",
                          "BOI GORDO CARNES LTDA | 90 | 90-1 | 310,00 | 310,00",
                          "BOI GORDO CARNES LTDA | 90 | 90-2 | 160,00 | 310,00",
                      }));
    // The loop above ended past the last row, so the query goes back to the first one, bill 100-2
    // of client 7, before its fields are read.
    f.Q_Duplicata->First();
    EXPECT_EQ(f.Q_Duplicata->FieldByName("CNPJ_SACADO")->AsString(), "04.252.011/0001-10");
    EXPECT_EQ(f.Q_Duplicata->FieldByName("MENSAGEM")->AsString(),
              "Reconheço (cemos) a exatidão desta DUPLICATA DE VENDA MERCANTIL, na importância acima que pagarei à "
              "FRIGORIFICO UM S/A., ou à sua ordem na praça e vencimento acima indicados.");
    // A user listed for no company sees every company's bills.
    t.Exec("DELETE FROM KORVA.USUARIO_EMPRESA");
    // The rows already fetched do not follow the delete; closing and opening runs the statement
    // again under the new permissions.
    f.Q_Duplicata->Close();
    f.Q_Duplicata->Open();
    int linhasTodas = 0;
    for (; !f.Q_Duplicata->Eof(); f.Q_Duplicata->Next()) ++linhasTodas;
    // The four bills from before plus 50-1 of company 2. Titles 60-9 and 60-1 stay out even now,
    // since invoice 4 is not in list 8.
    EXPECT_EQ(linhasTodas, 5);
}

TEST_F(Duplicatas, OnePageABillWithTwoLikeCopies) {
    TF_eDocImpressaoBoleto& f = Janela();
    const auto& paginas = f.ppRpDuplicata->Prepare();
    // An assertion that stops the test, because pages 0 and 2 are indexed below and must exist.
    ASSERT_EQ(paginas.size(), 4u);
    for (const auto& p : paginas) {
        const std::vector<std::string> textos = p.Texts();
        EXPECT_EQ(std::count(textos.begin(), textos.end(), "1ª Via"), 1);
        EXPECT_EQ(std::count(textos.begin(), textos.end(), "2ª Via"), 1);
    }
    const std::vector<std::string> primeira = paginas[0].Texts();
    // The amount in words must match a whole text item, asterisks included, and is expected twice
    // because both copies carry it.
    EXPECT_EQ(std::count(primeira.begin(), primeira.end(),
                         "**duzentos e vinte e um reais e quarenta e cinco centavos**"),
              2);
    // The third page is bill 90-1, so the words must follow the invoice's total of 310 and not the
    // 150 stored in the title.
    const std::vector<std::string> terceira = paginas[2].Texts();
    EXPECT_EQ(std::count(terceira.begin(), terceira.end(), "**trezentos e dez reais**"), 2);
    EXPECT_EQ(print::testing::CompareWithGolden(KORVA_RECEIVABLES_GOLDEN_DIR, "duplicata.txt", Pagina(paginas[0])), "");
    const std::string pdf = f.ppRpDuplicata->ToPdf();
    EXPECT_TRUE(print::testing::PdfProblems(pdf).empty());
    if (const char* destino = std::getenv("KORVA_DUPLICATA_PDF")) {
        std::FILE* arquivo = std::fopen(destino, "wb");
        std::fwrite(pdf.data(), 1, pdf.size(), arquivo);
        std::fclose(arquivo);
    }
}

}  // namespace
