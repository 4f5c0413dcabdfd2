// The document manager's boleto service of the module: set at DBSync, it makes, views and
// sends the boletos of the invoices in key list 9 through the boleto window; invoices whose
// titles no bank collects give nothing to make; registration stays unavailable; the standard
// trade bills of key list 8 are previewed in the report preview.
#include <gtest/gtest.h>

#include <algorithm>

#include "edoc/integrations/Boletos.h"
#include "korvamod2/ServicoBoletos.h"
#include "platform/core/Exceptions.h"
#include "platform/print/PrintPolicy.h"
#include "platform/print/tests/PdfInspect.h"
#include "receivables/U_eDocImpressaoBoleto.h"
#include "shell/dialogs/U_Preview.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/db/Linhas.h"
#include "testing/ui/Robot.h"

namespace {

using edoc::integracoes::OperacaoBoleto;

// One title goes through the states in order, and each step relies on the rows the step before
// left, so the calls can't be reordered.
TEST(ServicoBoletosModulo, TheManagerViewsAndSendsThroughTheBoletoWindow) {
    testing_db::TestDatabase t;
    uitest::Robot robot;
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM S/A"}, {"CGC", "11.444.777/0001-61"}});
    t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 1}});
    testing_db::Cliente(t, 7, "MS", {{"RAZAO_SOCIAL", "ACOUGUE BOA CARNE LTDA"}, {"CGC", "04.252.011/0001-10"}});
    // NUMERO_BOLETO starts at 0, so the first boleto made takes number 1; the digit line checked
    // below depends on it.
    t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 237}, {"NOME", "BRADESCO"}, {"SEQUENCIAL_CONTA_CORRENTE", 10},
                                 {"TIPO_NUMERACAO_BOLETO", "B"}, {"NUMERO_BOLETO", 0}});
    t.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", 1}, {"CODIGO_BANCO", 237}, {"CODIGO_AGENCIA", "1234"}});
    t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 10}, {"CODIGO_BANCO", 237},
                                          {"SEQUENCIAL_AGENCIA", 1}, {"NUMERO_CONTA", "67890"}, {"NOME", "COBRANCA"}});
    t.Insert("KORVA_FIN.CARTEIRA", {{"CODIGO_CARTEIRA", 9}, {"CARTEIRA_IMPRESSAO", "09"}});
    // The title reaches its carteira through this row: ID_ESPECIE_COBRANCA 5 leads to
    // CODIGO_CARTEIRA 9, whose printed form is "09".
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 5}, {"TIPO", "CO"}, {"CODIGO_CARTEIRA", 9}});
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 1}, {"NOTA_SAIDA", 100}, {"CODIGO_EMPRESA", 1},
                                      {"CODIGO_CLIENTE", 7}, {"SITUACAO", "I"}});
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 101}, {"NUMERO_TITULO", "100-1"},
                                          {"CODIGO_EMPRESA", 1}, {"CODIGO_EMPRESA_LOCAL", 1}, {"ID_ESPECIE_COBRANCA", 5},
                                          {"CODIGO_CLIENTE", 7}, {"VALOR", 221.45}, {"DATA_VENCIMENTO", "12/04/2024"}});
    // Ties title 101 to invoice 1. The key list names invoices, so without this row the service
    // would find no title.
    t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 101}, {"SEQUENCIAL_NOTA_SAIDA", 1}});
    // CHAVE 9 is the list's key and NUMERO the invoice's SEQUENCIAL_NOTA_SAIDA, not its printed
    // number 100.
    t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 9}, {"NUMERO", 1}});

    // The factory has to be set before NovoServicoBoletos is asked for a service.
    korvamod2::DefineServicoBoletos();
    auto servico = edoc::integracoes::NovoServicoBoletos();
    // No bank collects the title yet: nothing to make, nothing shown.
    EXPECT_TRUE(servico->GerenciarGeracaoBoleto(1, OperacaoBoleto::Visualizar, true, false));
    // The call returns true here as well as on success, so the empty table is what shows that no
    // boleto was made.
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO"), db::Value(0));
    EXPECT_TRUE(robot.MessageTexts().empty());

    // Gives the title its collecting bank. It needs no WHERE, as the table holds this one title.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 237");
    EXPECT_TRUE(servico->GerenciarGeracaoBoleto(1, OperacaoBoleto::Visualizar, true, false));
    // The line carries the rows set up above: agency 1234, carteira 09, slip number 1, account
    // 67890 and, at its end, 0000022145 for 221.45.
    EXPECT_EQ(t.Scalar("SELECT LINHA_DIGITAVEL_BOLETO FROM KORVA_FIN.TITULO_RECEBER"),
              db::Value("23791.23405 90000.000001 01006.789000 3 96840000022145"));
    // An ASSERT, because the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(robot.ShellCalls().size(), 1u);  // the view merges and prints
    EXPECT_EQ(robot.ShellCalls()[0].verb, "print");
    // A send lists only titles without a boleto: nothing new, nothing printed.
    EXPECT_TRUE(servico->GerenciarGeracaoBoleto(1, OperacaoBoleto::Enviar, true, false));
    // The one row is the boleto the view made; the send adds no second one for the same title.
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO"), db::Value(1));
    EXPECT_EQ(robot.ShellCalls().size(), 1u);
    // A title the service never registered is not asked for.
    EXPECT_NO_THROW(servico->ConsultarSalvarBoletos({101}));
    // The count shows that the query also left the stored boleto alone.
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO"), db::Value(1));
    // The factory is shared by the whole test program, so it is cleared before the test ends and
    // later tests don't inherit it.
    edoc::integracoes::DefineFabricaServicoBoletos(nullptr);
    // With the factory gone, asking for a service and using it must end in core::Exception, not in
    // a silent true.
    EXPECT_THROW(edoc::integracoes::NovoServicoBoletos()->GerenciarGeracaoBoleto(1, OperacaoBoleto::Visualizar, true, false),
                 core::Exception);
}

}  // namespace

namespace {

// Two titles of one invoice must come out as two pages of a single print job, and only once the
// invoice is in the list.
TEST(ServicoBoletosModulo, TheManagerPreviewsTheStandardTradeBillsOfItsList) {
    testing_db::TestDatabase t;
    uitest::Robot robot;
    // Must be alive before anything prints: the jobs land as PDFs in its Sink, where the test
    // reads them back.
    print::ScopedHeadlessPrinting impressao;
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM S/A"}, {"CGC", "11.444.777/0001-61"}});
    testing_db::Cliente(t, 7, "MS", {{"RAZAO_SOCIAL", "ACOUGUE BOA CARNE LTDA"}, {"CGC", "04.252.011/0001-10"}});
    // The invoice total is the sum of its two titles, 2 x 221.45 = 442.90.
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 1}, {"NOTA_SAIDA", 100}, {"CODIGO_EMPRESA", 1},
                                      {"CODIGO_CLIENTE", 7}, {"SITUACAO", "I"}, {"VALOR_TOTAL", 442.90}});
    // The first element spells out std::pair and so fixes the type for the second.
    for (auto [seq, numero] : {std::pair{101, "100-1"}, {102, "100-2"}}) {
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", seq}, {"NUMERO_TITULO", numero},
                                              {"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", 7}, {"VALOR", 221.45},
                                              {"DATA_VENCIMENTO", "12/04/2024"}});
        t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", seq}, {"SEQUENCIAL_NOTA_SAIDA", 1}});
    }
    korvamod2::DefineServicoBoletos();
    auto servico = edoc::integracoes::NovoServicoBoletos();
    int previews = 0;
    // Registered before the service is called, because the preview is modal and the clicks have to
    // happen while it is open. The counter tells a preview that never opened from one that did.
    robot.OnModal("TF_Preview", [&](ui::Form& w) {
        ++previews;
        // Prints first and leaves second; the second click ends the modal window so that
        // VisualizarDuplicatas can return.
        robot.Click(*static_cast<TF_Preview&>(w).B_Imprime);
        robot.Click(*static_cast<TF_Preview&>(w).B_Sair);
    });
    // Nothing in key list 8: nothing to show.
    servico->VisualizarDuplicatas(1);
    EXPECT_EQ(previews, 0);
    // A single row for the invoice is enough to bring both of its titles.
    t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 8}, {"NUMERO", 1}});
    servico->VisualizarDuplicatas(1);
    EXPECT_EQ(previews, 1);
    // Printed from the preview: one page a bill, two copies each.
    ASSERT_EQ(impressao.Sink().Pdfs().size(), 1u);
    // Reads the job back page by page, with the texts found on each page.
    const auto paginas = print::testing::InspectPdf(impressao.Sink().Pdfs()[0]);
    // Two titles, two pages. It is an ASSERT because paginas[1] is read further down.
    ASSERT_EQ(paginas.size(), 2u);
    for (const auto& p : paginas) {
        EXPECT_EQ(std::count(p.texts.begin(), p.texts.end(), "1ª Via"), 1);
        EXPECT_EQ(std::count(p.texts.begin(), p.texts.end(), "2ª Via"), 1);
    }
    // The second page belongs to the second title, and its number appears twice, once on each
    // copy.
    EXPECT_EQ(std::count(paginas[1].texts.begin(), paginas[1].texts.end(), "100-2"), 2);
    // Previewing trade bills leaves no boleto window behind.
    EXPECT_EQ(F_eDocImpressaoBoleto, nullptr);
    // Clears the shared factory, as the other test does.
    edoc::integracoes::DefineFabricaServicoBoletos(nullptr);
}

}  // namespace
