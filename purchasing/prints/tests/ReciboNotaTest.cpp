// The materials receipt of a purchase invoice: the login that confirms it and the printer
// dialog, the lists of its column header (orders, approvers by the orders' approval kind,
// buyers, the receiver) and its item lines, read back as PDF text.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/DateTime.h"
#include "platform/db/Query.h"
#include "platform/print/PrintPolicy.h"
#include "platform/print/tests/PdfInspect.h"
#include "platform/ui/Application.h"
#include "purchasing/prints/U_Relatorio_Recibo_Nota.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/SenhaBanco.h"
#include "shell/forms/U_Login_Confirmacao.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

// Prints the materials receipt of an invoice and reads it back from the print sink.
// ImprimeReciboNota opens its dialogs while it runs, so a test prepares the answers first: the
// login through Login, then the printer setup, which is expected only where the password is
// accepted. SetUp fills invoices 80 and 81 with orders, approval levels and buyers whose numbers
// overlap, so that a join lacking one condition brings a foreign name onto the receipt. The
// context passed in has no query, just the invoice's key.
class ReciboNota : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    uitest::Robot robot;
    print::ScopedHeadlessPrinting impressao;

    void SetUp() override {
        robot.SetNow(core::EncodeDateTime(2024, 3, 13, 10, 0, 0, 0));
        // The login form keeps its user field disabled, so the password has to be registered for
        // the very user the session runs as.
        t.Insert("KORVA.USUARIO_BANCO", {{"USERNAME", usuario()}, {"SENHA_HASH", forms::GeraHashSenha("recebe1", 1000)}});
        t.Insert("KORVA_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 9005}, {"RAZAO_SOCIAL", "SAL E CONDIMENTOS BRASIL S/A"}});
        // No invoice has this supplier; its name on the receipt would mean the register was joined
        // without its key.
        t.Insert("KORVA_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 9006}, {"RAZAO_SOCIAL", "OUTRO"}});
        // Spelling out the first element as a std::pair gives the list its type, so the others
        // need only braces.
        for (auto [seq, numero] : {std::pair{80, 10035}, {81, 10036}})
            t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", seq},
                                                {"CODIGO_EMPRESA", 1},
                                                {"NOTA_ENTRADA", numero},
                                                {"CODIGO_FORNECEDOR", 9005},
                                                {"DATA_ENTRADA", core::EncodeDate(2024, 3, 12)}});
        t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", 12}, {"NOME", "SAL GROSSO"}});
        t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", 13}, {"NOME", "CAIXA PAPELAO"}});
        // No item uses this material, for the same reason as the supplier above.
        t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", 14}, {"NOME", "FITA ADESIVA"}});
        struct {
            // Counted and invoiced quantity differ only in item 1, 1498.5 against 1500, which is
            // what tells the two columns apart. Item 3's 7 marks invoice 81.
            int item, nota, material;
            double qtde, conferida;
        } itens[] = {{1, 80, 12, 1500, 1498.5}, {2, 80, 13, 200, 200}, {3, 81, 12, 7, 7}};
        for (auto i : itens)
            t.Insert("KORVA_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", i.item},
                                                {"SEQUENCIAL_NOTA_ENTRADA", i.nota},
                                                {"CODIGO_MATERIAL", i.material},
                                                {"UNIDADE_ENTRADA", "KG"},
                                                {"QUANTIDADE_UND", i.qtde},
                                                {"QUANTIDADE_CONFERIDA", i.conferida}});
        // Invoice 80 delivers orders 7/2024 (special level 2) and 3/2024 (normal level 1);
        // order 9/2024 belongs to invoice 81.
        for (auto [seq, ano, numero] : {std::tuple{80, 2024, 7}, {80, 2024, 3}, {81, 2024, 9}})
            t.Insert("KORVA_MAT.ORDEM_COMPRA_ENTREGUE",
                     {{"SEQUENCIAL_NOTA_ENTRADA", seq}, {"ANO_ORDEM_COMPRA", ano}, {"NUMERO_ORDEM_COMPRA", numero}});
        // A level number means nothing without its kind: N is looked up in USUARIO_ALCADA and E in
        // USUARIO_ALCADA_ESPECIAL. For invoice 80, order 7 (E, 2) gives BETO and order 3 (N, 1)
        // gives ANA; ignoring the kind would add ZECA and CAIO.
        for (auto [numero, tipo, nivel] : {std::tuple{7, "E", 2}, {3, "N", 1}, {9, "N", 2}})
            t.Insert("KORVA_MAT.ORDEM_COMPRA_ALCADA", {{"ANO_ORDEM_COMPRA", 2024},
                                                       {"NUMERO_ORDEM_COMPRA", numero},
                                                       {"TIPO_ALCADA", tipo},
                                                       {"SEQUENCIAL_ALCADA", nivel}});
        // Level 1 normal: ANA; level 2 normal: ZECA (only order 9's); level 2 special: BETO;
        // level 1 special: CAIO (no order of invoice 80 is special at level 1).
        t.Insert("KORVA_MAT.USUARIO_ALCADA", {{"SEQUENCIAL_ALCADA", 1}, {"USUARIO", "ANA"}});
        t.Insert("KORVA_MAT.USUARIO_ALCADA", {{"SEQUENCIAL_ALCADA", 2}, {"USUARIO", "ZECA"}});
        t.Insert("KORVA_MAT.USUARIO_ALCADA_ESPECIAL", {{"SEQUENCIAL_ALCADA", 2}, {"USUARIO", "BETO"}});
        t.Insert("KORVA_MAT.USUARIO_ALCADA_ESPECIAL", {{"SEQUENCIAL_ALCADA", 1}, {"USUARIO", "CAIO"}});
        // Order 7/2023 is another year's: its buyer GIL is not this invoice's.
        for (auto [ano, numero, item, quem] : {std::tuple{2024, 7, 1, "DORA"}, {2024, 7, 2, "DORA"}, {2024, 3, 1, "EDU"},
                                               {2024, 9, 1, "FABI"}, {2023, 7, 1, "GIL"}})
            t.Insert("KORVA_MAT.ITEM_COMPRA", {{"ANO_ORDEM_COMPRA", ano},
                                               {"NUMERO_ORDEM_COMPRA", numero},
                                               {"SEQUENCIAL_ITEM_COMPRA", item},
                                               {"USUARIO", quem}});
    }
    // Asked of the database, so the tests do not depend on the name of the account they run under;
    // the receipt names the same user as receiver.
    std::string usuario() { return t.Scalar("SELECT USER FROM DUAL").Text(); }

    // The login confirmed with a password, or refused, or cancelled.
    void Login(const std::string& senha, bool cancela = false) {
        // The password and the flag are captured by value because the handler runs after Login has
        // returned, when its parameters are gone.
        robot.OnModal("TF_Login_Confirmacao", [this, senha, cancela](ui::Form& f) {
            auto& l = dynamic_cast<TF_Login_Confirmacao&>(f);
            EXPECT_FALSE(l.Usuario->Enabled());
            if (cancela) {
                robot.Click(*l.B_Cancela);
                return;
            }
            robot.Replace(*l.Senha, senha);
            // Any other password takes the refused path, and the message is announced before the
            // click that raises it.
            if (senha != "recebe1") {
                robot.ExpectMessage(ui::mtError, "Senha e usuário não combinam !");
                robot.Click(*l.B_OK);
                // A refused password leaves the form open, so it has to be cancelled for the print
                // call to return.
                robot.Click(*l.B_Cancela);
                return;
            }
            robot.Click(*l.B_OK);
        });
    }

    static std::string Texto(const std::string& pdf) {
        std::string s;
        for (const auto& p : print::testing::InspectPdf(pdf))
            for (const std::string& x : p.texts) s += x + "|";
        return s;
    }
};

// Three ways to give up, one after another: wrong password, cancelled login, and a good login with
// the printer dialog cancelled.
TEST_F(ReciboNota, ARefusedLoginOrACancelledPrinterDialogPrintsNothing) {
    TContextoImpressaoNotaEntrada c{nullptr, 80};
    Login("errada");
    ImprimeReciboNota(nullptr, c);
    Login("", true);
    ImprimeReciboNota(nullptr, c);
    Login("recebe1");
    // Only this pass gets as far as the printer dialog; the two before it end at the login.
    robot.ExpectPrintSetup(false);
    ImprimeReciboNota(nullptr, c);
    // Looked at once after all three passes, so a print from any of them would show here.
    EXPECT_TRUE(impressao.Sink().Pdfs().empty());
    EXPECT_TRUE(impressao.Sink().Documents().empty());
}

// The lists are sorted, free of repeats, and end each name with a semicolon: order 7 was inserted
// before order 3 but prints after it, and DORA, buyer of two items of order 7, appears once.
TEST_F(ReciboNota, TheReceiptListsOrdersApproversBuyersAndTheReceiver) {
    Login("recebe1");
    robot.ExpectPrintSetup(true);
    ImprimeReciboNota(nullptr, {nullptr, 80});
    ASSERT_EQ(impressao.Sink().Pdfs().size(), 1u);
    const std::string texto = Texto(impressao.Sink().Pdfs()[0]);
    // The entries are std::string because the receiver's line is built from the session user at
    // run time.
    for (const std::string& esperado :
         {std::string("Recibo Materiais"), std::string("Nota:|10035|Fornecedor:|9005|-|SAL E CONDIMENTOS BRASIL S/A"),
          std::string("Dt. Entrada:|12/03/2024"), std::string("O.C.:|3/2024; 7/2024; |"),
          std::string("Autorizante Compra:|ANA; BETO; |"), std::string("Executor Compra:|DORA; EDU; |"),
          "Receptor Compra:|" + usuario() + "|", std::string("Código|Material|Und.|Qtd. Nota|Qtd. Conferida"),
          // By material name.
          std::string("13|CAIXA PAPELAO|KG|200,00|200,00|12|SAL GROSSO|KG|1.500,00|1.498,50|")})
        EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
    // Each of these would slip in through one missing condition: FABI and 9/2024 through the other
    // invoice's order, GIL through an order number matched without its year.
    for (const char* ausente : {"ZECA", "CAIO", "FABI", "GIL", "9/2024", "|7,00|", "OUTRO", "FITA ADESIVA"})
        EXPECT_EQ(texto.find(ausente), std::string::npos) << ausente;
    // Each item once: a join without its condition repeats them.
    int linhas = 0;
    // Every item has the unit KG, so the number of these cells is the number of item lines.
    for (auto p = texto.find("|KG|"); p != std::string::npos; p = texto.find("|KG|", p + 1)) ++linhas;
    EXPECT_EQ(linhas, 2);
}

// Without purchase orders the three lists stay empty; the receiver is still named.
TEST_F(ReciboNota, AnInvoiceWithoutOrdersNamesOnlyTheReceiver) {
    // Only the delivery row goes. Order 9 keeps its approval and its buyer FABI, so the lists stay
    // empty only if they are reached through the deliveries.
    t.Exec("DELETE FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = 81");
    Login("recebe1");
    robot.ExpectPrintSetup(true);
    ImprimeReciboNota(nullptr, {nullptr, 81});
    ASSERT_EQ(impressao.Sink().Pdfs().size(), 1u);
    const std::string texto = Texto(impressao.Sink().Pdfs()[0]);
    // The labels follow one another directly, which shows that no order, approver or buyer stands
    // between them.
    EXPECT_NE(texto.find("O.C.:|Autorizante Compra:|Executor Compra:|Receptor Compra:|" + usuario()), std::string::npos)
        << texto;
}

}  // namespace
