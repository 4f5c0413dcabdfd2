// The paper print of notes through their categories' layouts: the checks, the number
// confirmation, what reaches the printer (by text and page size) and which notes become
// printed when the run stops.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "edoc/reports/ImpressaoLayout.h"
#include "edoc/reports/NotaLayout.h"
#include "platform/print/PaperForms.h"
#include "platform/print/PrintPolicy.h"
#include "platform/print/tests/PdfInspect.h"
#include "platform/ui/Application.h"
#include "platform/ui/StdCtrls.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

// The printer: keeps what it was sent.
struct Impressora : print::PrintSink {
    // One report as it was delivered, with the title and printer name that came with it. Jobs stay
    // in delivery order, so trabalhos[1] is the second note printed.
    struct Trabalho {
        std::string pdf, titulo, impressora;
    };
    std::vector<Trabalho> trabalhos;
    void Deliver(const print::PrintDocument&, const Target&) override { ADD_FAILURE() << "not a report"; }
    void DeliverPdf(const std::string& pdf, const std::string& title, const Target& target) override {
        trabalhos.push_back({pdf, title, target.printer});
    }
};

// Fields without a pipeline of their own read the note, while the item fields name RBpp_ItemNota.
// The mask 000000 pads the number, so 1236 prints as 001236. The detail band has height 0 and adds
// no text, which leaves the order title, one line for each item, then the total.
const char* kModelo = R"(KORVA-MODELO 1
relatorio nome="FACTURA PY" pipeline=RBpp_NotaFiscal
pagina largura=180 altura=180 margens=5,5,5,5
banda titulo altura=12
  rotulo x=0 y=0 largura=40 altura=5 texto=FACTURA
  campo x=50 y=0 largura=30 altura=5 campo=NUMERO_DOCUMENTO formato=000000
  campo x=90 y=0 largura=60 altura=5 campo=NOME_DEST
banda detalhe altura=0
subdetalhe pipeline=RBpp_ItemNota
banda sub_detalhe altura=5
  campo x=0 y=0 largura=80 altura=5 pipeline=RBpp_ItemNota campo=DESCRICAO
  campo x=90 y=0 largura=30 altura=5 pipeline=RBpp_ItemNota campo=QUANTIDADE
banda sumario altura=6
  campo x=0 y=0 largura=40 altura=5 campo=VALOR_TOTAL_TEXTO
)";

// GoogleTest builds this fixture anew for each test, so the expected messages, the collected jobs
// and the seeded layouts are not carried from one test to the next. Tests add their notes with
// Nota and usually print them through Imprime.
class ImpressaoLayout : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    uitest::Robot robot;
    Impressora impressora;

    void SetUp() override {
        // The paper forms are kept outside the fixture. One left by an earlier test in the same
        // process would spoil the check that a refused selection prepared no printer, so they are
        // cleared before and after each test.
        print::ClearPaperForms();
        t.Insert("KORVA_FIS.LAYOUT_NOTA_FISCAL", {{"ID_LAYOUT_NOTA_FISCAL", 1}, {"DESCRICAO", "FACTURA PY"}});
        GravaLayout(1, kModelo);
        // A layout the designer never saved.
        t.Insert("KORVA_FIS.LAYOUT_NOTA_FISCAL", {{"ID_LAYOUT_NOTA_FISCAL", 2}, {"DESCRICAO", "EM BRANCO"}});
        // The three categories give the three outcomes a note can meet: 10 has a layout with a
        // template, 20 has no layout, and 30 points to layout 2, which has no template.
        Categoria(10, "VENDA MERCADO INTERNO", 1);
        Categoria(20, "BONIFICACAO", 0);
        Categoria(30, "TRANSFERENCIA", 2);
    }
    void TearDown() override { print::ClearPaperForms(); }

    // A layout of 0 means none: the column is left out of the row instead of being stored as 0.
    void Categoria(int id, const std::string& descricao, int layout) {
        testing_db::Row r = {{"SEQUENCIAL_CATEGORIA_PEDIDO", id}, {"DESCRICAO", descricao}};
        if (layout) r.push_back({"ID_LAYOUT_NOTA_FISCAL", layout});
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", r);
    }

    // A note in entry of the category, with two items whose weight is not their count.
    void Nota(int id, int numero, int categoria, const std::string& situacao = "D") {
        // The note row holds no category. It is reached through NOTA_SAIDA, which joins the note
        // to its order, and the order carries the category. All three rows share the same id, so
        // each call needs an id not yet in use.
        t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", id},
                                           {"NUMERO_DOCUMENTO", numero},
                                           {"SITUACAO", situacao},
                                           {"TIPO_DOCUMENTO", 1},
                                           {"NOME_DEST", "SUPERMERCADO ASUNCION SA"},
                                           {"VALOR_TOTAL", 2345.67}});
        t.Insert("KORVA_VEN.PEDIDO",
                 {{"SEQUENCIAL_PEDIDO", id}, {"NUMERO_PEDIDO", 9000 + id}, {"SEQUENCIAL_CATEGORIA_PEDIDO", categoria}});
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", id}, {"ID_NOTA_FISCAL", id}, {"SEQUENCIAL_PEDIDO", id}});
        // Item keys come from the note's id: note 1 gets items 11 and 12, the keys the IVA checks
        // update. The two item totals, 2030.88 and 314.79, add up to the note's 2345.67.
        t.Insert("KORVA_NFE.ITEM_NOTA", {{"ID_ITEM_NOTA", id * 10 + 1},
                                         {"ID_NOTA_FISCAL", id},
                                         {"NUMERO_ITEM", 1},
                                         {"DESCRICAO", "COSTELA BOVINA"},
                                         {"UNIDADE_MEDIDA", "KG"},
                                         {"QUANTIDADE", 812.35},
                                         {"VALOR_UNITARIO", 2.5},
                                         {"VALOR_TOTAL", 2030.88}});
        t.Insert("KORVA_NFE.ITEM_NOTA", {{"ID_ITEM_NOTA", id * 10 + 2},
                                         {"ID_NOTA_FISCAL", id},
                                         {"NUMERO_ITEM", 2},
                                         {"DESCRICAO", "MIUDOS"},
                                         {"UNIDADE_MEDIDA", "KG"},
                                         {"QUANTIDADE", 125.9},
                                         {"VALOR_UNITARIO", 2.5},
                                         {"VALOR_TOTAL", 314.79}});
    }

    // Reads the status back from the database, because the TNotaImpressao entries passed to the
    // print hold the status from before the run.
    std::string Situacao(int id) {
        return t.Scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + std::to_string(id))
            .Text();
    }

    // Runs the print with the number typed in the confirmation.
    int Imprime(const std::vector<TNotaImpressao>& notas, const std::string& digitado,
                const std::string& preferida = {}) {
        // The handler has to be registered before the print starts, since the modal confirmation
        // holds up the call until it is closed. The typed number is captured by copy, so the
        // handler does not depend on the caller's string.
        robot.OnModal("TF_eDocValidaNumeroNota", [&, digitado](ui::Form& f) {
            robot.Replace(robot.Get<ui::Edit>(f, "Edit1"), digitado);
            robot.Click(robot.Get<ui::Control>(f, "SpeedButton2"));
            // A ModalResult still at mrNone means that the first button did not close the window.
            // Without this second click the modal call would go on waiting for an answer.
            if (f.ModalResult() == ui::mrNone) robot.Click(robot.Get<ui::Control>(f, "SpeedButton1"));
        });
        return ImprimeNotasPorLayout(ui::Application, notas, preferida, &impressora);
    }
};

TEST_F(ImpressaoLayout, ChecksTheSelectionBeforeAnything) {
    // Both lists repeat a single entry, so the limit counts entries and not distinct notes: 50
    // copies pass and 51 are refused. No note is stored in this test, so the check works from the
    // list alone.
    std::vector<TNotaImpressao> cinquenta(50, TNotaImpressao{1, 1, "D"});
    std::vector<TNotaImpressao> cinquentaEUma(51, TNotaImpressao{1, 1, "D"});
    struct Caso {
        const char* nome;
        std::vector<TNotaImpressao> notas;
        const char* aviso;
    };
    // In the last case the first note is in entry and the second is not; one such note is enough
    // to refuse the whole selection.
    const std::vector<Caso> casos = {
        {"nenhuma", {}, "Atenção! Selecione uma nota para prosseguir! "},
        {"51", cinquentaEUma, "Atenção! Envio não permitido, selecione no máximo 50 Notas"},
        {"50", cinquenta, ""},
        {"uma impressa", {{1, 1, "D"}, {2, 2, "A"}}, "Atenção! Somente é permitido imprimir Notas em Digitação!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(VerificaImpressaoLayout(c.notas), c.aviso);
        // An empty warning marks the accepted case. It is checked but not printed, because the run
        // would go on to the confirmation window, for which this test registers no handler.
        if (*c.aviso) {
            robot.ExpectMessage(ui::mtWarning, c.aviso);
            EXPECT_EQ(ImprimeNotasPorLayout(ui::Application, c.notas, {}, &impressora), 0);
        }
    }
    EXPECT_TRUE(impressora.trabalhos.empty());
    // Stopped before the printer was prepared.
    EXPECT_TRUE(print::PaperForms("").empty());
}

// One confirmation with the first note's number, 1235, covers both notes. The printer name is
// given with spaces around it, and the job must carry it trimmed.
TEST_F(ImpressaoLayout, PrintsEachNoteOnItsFormAndMarksItPrinted) {
    Nota(1, 1235, 10);
    Nota(2, 1236, 10);
    EXPECT_EQ(Imprime({{1, 1235, "D"}, {2, 1236, "D"}}, "1235", "  Balcao  "), 2);
    EXPECT_EQ(Situacao(1), "A");
    EXPECT_EQ(Situacao(2), "A");
    ASSERT_EQ(impressora.trabalhos.size(), 2u);
    EXPECT_EQ(impressora.trabalhos[0].titulo, "FACTURA PY");
    EXPECT_EQ(impressora.trabalhos[0].impressora, "Balcao");
    // The second job is the one inspected, which also proves that the data was reopened for the
    // second note and not left at the first.
    const auto paginas = print::testing::InspectPdf(impressora.trabalhos[1].pdf);
    ASSERT_EQ(paginas.size(), 1u);
    // PDF sizes are in points, 72 to the inch, and the template is in millimetres: 180 / 25.4 * 72
    // is about 510.24.
    EXPECT_NEAR(paginas[0].width, 180 / 25.4 * 72, 0.01);
    EXPECT_NEAR(paginas[0].height, 180 / 25.4 * 72, 0.01);
    EXPECT_EQ(paginas[0].texts, (std::vector<std::string>{"FACTURA", "001236", "SUPERMERCADO ASUNCION SA",
                                                           "COSTELA BOVINA", "812,350", "MIUDOS", "125,900",
                                                           "2345,67"}));
    // The printer the clerk prefers got the 180 x 180 mm form.
    ASSERT_TRUE(print::ChosenPaperForm("Balcao"));
    EXPECT_EQ(print::ChosenPaperForm("Balcao")->MediaOption(), "Custom.180x180mm");
}

// The third note could be printed by itself, its category being 10. That it stays at "D" shows
// that the run ends at the failing note instead of skipping it.
TEST_F(ImpressaoLayout, StopsAtTheFirstNoteItCannotPrint) {
    struct Caso {
        const char* nome;
        int categoria;  // of the second note
        std::string mensagem;
    };
    const std::vector<Caso> casos = {
        {"categoria sem layout", 20, "Layout não cadastrado na Categoria BONIFICACAO! Por favor, verifique!"},
        {"layout sem modelo", 30,
         "O Layout EM BRANCO da Categoria TRANSFERENCIA não tem modelo salvo! Por favor, verifique no Gerador de "
         "Relatórios!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both cases share one database and insert notes 1 to 3 again, so the rows of the case
        // before must go first. Categories and layouts stay as SetUp made them.
        t.Exec("DELETE FROM KORVA_NFE.ITEM_NOTA");
        t.Exec("DELETE FROM KORVA_NFE.NOTA_FISCAL");
        t.Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA");
        t.Exec("DELETE FROM KORVA_VEN.PEDIDO");
        // Without this the second case would count the first case's job as well and find two.
        impressora.trabalhos.clear();
        Nota(1, 1235, 10);
        Nota(2, 1236, c.categoria);
        Nota(3, 1237, 10);
        robot.ExpectMessage(ui::mtError, c.mensagem);
        EXPECT_EQ(Imprime({{1, 1235, "D"}, {2, 1236, "D"}, {3, 1237, "D"}}, "1235"), 1);
        // The note printed before the stop keeps its new status: a later failure does not undo it.
        EXPECT_EQ(Situacao(1), "A");
        EXPECT_EQ(Situacao(2), "D");
        EXPECT_EQ(Situacao(3), "D");
        EXPECT_EQ(impressora.trabalhos.size(), 1u);
    }
}

TEST_F(ImpressaoLayout, ATemplateNotInOurFormatIsRefusedByName) {
    // Saving this text over layout 1 raises nothing here; the refusal comes at print time and
    // names the layout by its description.
    GravaLayout(1, "object ppReport1: TppReport\nend\n");
    Nota(1, 1235, 10);
    robot.ExpectMessageContaining("\"FACTURA PY\" não está no formato de modelos do KORVA");
    EXPECT_EQ(Imprime({{1, 1235, "D"}}, "1235"), 0);
    EXPECT_EQ(Situacao(1), "D");
    EXPECT_TRUE(impressora.trabalhos.empty());
}

// The note's texts for the form: the check digits of a recipient typed with digits only
// stand apart, a formatted one is kept; amounts with a decimal comma; the load-list footer.
TEST_F(ImpressaoLayout, TheNotePipelineWritesTheFormsTexts) {
    struct Caso {
        const char* documento;
        const char* esperado;
    };
    // A hyphen goes before the last digit of the unformatted number, while the one-digit document
    // gets none, having nothing to stand before it.
    const std::vector<Caso> casos = {{"12345678000195", "1234567800019-5"},
                                     {"12.345.678/0001-95", "12.345.678/0001-95"},
                                     {"7", "7"}};
    Nota(1, 1235, 10);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.documento);
        t.Exec(std::string("UPDATE KORVA_NFE.NOTA_FISCAL SET CPF_CNPJ_DEST = '") + c.documento + "'");
        TDadosNotaLayout dados;
        dados.Abre(1);
        EXPECT_EQ(dados.NotaFiscal().FieldByName("CNPJ_CPF_DEST_DV")->AsString(), c.esperado);
        EXPECT_EQ(dados.NotaFiscal().FieldByName("VALOR_TOTAL_TEXTO")->AsString(), "2345,67");
        EXPECT_EQ(dados.NotaFiscal().FieldByName("DESC_CATEGORIA")->AsString(), "VENDA MERCADO INTERNO");
        // The order number is 9000 plus the note's id, hence 9001. Nota stores no load list, so
        // nothing stands between "EMBARQUE No.:" and "Pedido:" but the two spaces.
        EXPECT_EQ(dados.NotaFiscal().FieldByName("RODAPE")->AsString(), "EMBARQUE No.:  Pedido: 9001 NF: 1235");
        EXPECT_EQ(dados.ItemNota().RecordCount(), 2);
    }
    // The IVA of the items at 5 and 10 per cent, and their sum; other rates stay out.
    t.Exec("UPDATE KORVA_NFE.ITEM_NOTA SET ALIQUOTA_ICMS = 10, VALOR_ICMS = 203.09 WHERE ID_ITEM_NOTA = 11");
    t.Exec("UPDATE KORVA_NFE.ITEM_NOTA SET ALIQUOTA_ICMS = 5, VALOR_ICMS = 15.74 WHERE ID_ITEM_NOTA = 12");
    TDadosNotaLayout dados;
    dados.Abre(1);
    // Each rate has its own field, and VALOR_IVA adds the two: 203.09 + 15.74 = 218.83.
    EXPECT_EQ(dados.NotaFiscal().FieldByName("VALOR_IVA_10")->AsString(), "203,09");
    EXPECT_EQ(dados.NotaFiscal().FieldByName("VALOR_IVA_5")->AsString(), "15,74");
    EXPECT_EQ(dados.NotaFiscal().FieldByName("VALOR_IVA")->AsString(), "218,83");
    // Item 12 keeps its tax value of 15.74 but moves to a rate of 12, so the sum falls back to
    // 203.09. The same object is opened again, so Abre has to read the rows afresh.
    t.Exec("UPDATE KORVA_NFE.ITEM_NOTA SET ALIQUOTA_ICMS = 12 WHERE ID_ITEM_NOTA = 12");
    dados.Abre(1);
    EXPECT_EQ(dados.NotaFiscal().FieldByName("VALOR_IVA")->AsString(), "203,09");
}

// The number typed differs from the note's by one. The refusal must come before anything is sent
// or marked, so the note stays at "D" and the count is 0.
TEST_F(ImpressaoLayout, AnotherNumberInTheConfirmationPrintsNothing) {
    Nota(1, 1235, 10);
    robot.ExpectMessageContaining("O Número de Documento informado (1234)");
    EXPECT_EQ(Imprime({{1, 1235, "D"}}, "1234"), 0);
    EXPECT_EQ(Situacao(1), "D");
    EXPECT_TRUE(impressora.trabalhos.empty());
}

}  // namespace
