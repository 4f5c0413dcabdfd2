// Report templates: reading and writing the text format, refusing what is not
// ours, binding to named pipelines and the PDF the bound report makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/MemoryTable.h"
#include "platform/print/report/Template.h"
#include "platform/print/tests/PdfInspect.h"

namespace print::report {
namespace {

// Takes one sample template through parsing, writing, binding and PDF output, and feeds short bad
// texts to the parser and the loader to fix what their errors say. The pipeline and field names in
// kNota must match the ones Dados registers, or the print test fails at binding. Its first campo
// names no pipeline and so relies on the one in the relatorio line. The sumario band stands before
// the sub_detalhe band here, which lets the print test show that output order does not follow text
// order.
const char* kNota = R"(KORVA-MODELO 1
# a note on a 180 x 180 mm form
relatorio nome="NOTA PY" pipeline=RBpp_NotaFiscal
pagina largura=180 altura=180 margens=5,5,5,5
impressora nome="Epson LX-300"
banda titulo altura=20
  rotulo x=10 y=2 largura=80 altura=6 texto="FACTURA \"A\"" fonte=helvetica tamanho=12 negrito=1
  campo x=120 y=2 largura=40 altura=6 campo=NUMERO_DOCUMENTO formato=000000 alinhamento=direita
banda detalhe altura=0
banda sumario altura=10
  campo x=10 y=0 largura=60 altura=5 pipeline=RBpp_NotaFiscal campo=VALOR_TOTAL_TEXTO
subdetalhe pipeline=RBpp_ItemNota
banda sub_detalhe altura=5
  campo x=10 y=0 largura=80 altura=5 pipeline=RBpp_ItemNota campo=DESCRICAO
  campo x=100 y=0 largura=30 altura=5 pipeline=RBpp_ItemNota campo=PESO
)";

// Tables are handed to pipelines by address, so a Dados has to outlive each report bound to it;
// the tests declare it first for that reason. Record values follow the order of the AddFieldDef
// calls.
struct Dados {
    db::MemoryTable nota, itens;
    Pipelines pipelines;
    Dados() {
        nota.AddFieldDef("NUMERO_DOCUMENTO", db::FieldType::Integer);
        nota.AddFieldDef("VALOR_TOTAL_TEXTO", db::FieldType::String, 40);
        nota.Open();
        nota.AppendRecord({1235, "1.234,56"});
        itens.AddFieldDef("DESCRICAO", db::FieldType::String, 60);
        itens.AddFieldDef("PESO", db::FieldType::String, 20);
        itens.Open();
        // Two item records make the sub_detalhe band print twice in the PDF test.
        itens.AppendRecord({"CARNE BOVINA DESOSSADA", "812,35"});
        itens.AppendRecord({"MIUDOS", "40,10"});
        pipelines.Add("RBpp_NotaFiscal", &nota);
        pipelines.Add("RBpp_ItemNota", &itens);
    }
};

// The first half checks parsed values, the second that writing is stable: text written from t,
// parsed and written again, must come out identical. The comparison is between two written texts,
// not with kNota, whose comment line and spacing need not survive.
TEST(Template, ReadsWhatItWritesAndWritesWhatItRead) {
    Template t = ParseTemplate(kNota, "NOTA PY");
    EXPECT_EQ(t.name, "NOTA PY");
    EXPECT_EQ(t.pipeline, "RBpp_NotaFiscal");
    EXPECT_EQ(t.printer, "Epson LX-300");
    EXPECT_DOUBLE_EQ(t.page.width, 180);
    EXPECT_DOUBLE_EQ(t.page.marginBottom, 5);
    // An ASSERT, because bands[0] and bands[3] are indexed below and a shorter list must stop the
    // test here.
    ASSERT_EQ(t.bands.size(), 4u);
    EXPECT_EQ(t.bands[0].elements[0].Get("texto"), "FACTURA \"A\"");
    EXPECT_EQ(t.bands[3].owner, 0);
    // A pipeline is listed once, in order of first mention: RBpp_NotaFiscal appears in the header
    // and again in the sumario field, yet gives one entry.
    EXPECT_EQ(t.Pipelines(), (std::vector<std::string>{"RBpp_NotaFiscal", "RBpp_ItemNota"}));

    const std::string written = WriteTemplate(t);
    Template again = ParseTemplate(written, "NOTA PY");
    EXPECT_EQ(WriteTemplate(again), written);
    // Quotes inside a value are the risky part of a round trip: the writer has to escape them
    // again for the second parse to return the same text.
    EXPECT_EQ(again.bands[0].elements[0].Get("texto"), "FACTURA \"A\"");
    EXPECT_EQ(again.bands[3].kind, "sub_detalhe");
}

TEST(Template, RefusesWhatIsNotItsFormatNamingTheTemplate) {
    struct Caso {
        const char* texto;
        const char* trecho;  // part of the message
    };
    // The first four texts fail on the header itself, the next four on its version. The two long
    // versions fit neither 32 bits nor, for the last, 64 bits, and the message must still quote
    // the digits as written rather than a wrapped number. The remaining cases have a good header
    // and a bad body; where a "linha" is expected, counting starts at 1 with the header, so the
    // line right after it is 2.
    const std::vector<Caso> casos = {
        {"object ppReport1: TppReport\n  Template.Format = ftASCII\nend\n", "não está no formato de modelos do KORVA"},
        {"", "não está no formato de modelos do KORVA"},
        {"KORVA-MODELO\n", "não está no formato de modelos do KORVA"},
        {"KORVA-MODELOS 1\n", "não está no formato de modelos do KORVA"},
        {"KORVA-MODELO 2\n", "versão 2 do formato"},
        {"KORVA-MODELO 0\n", "versão 0 do formato"},
        {"KORVA-MODELO 14294967296\n", "versão 14294967296 do formato"},
        {"KORVA-MODELO 99999999999999999999999999\n", "versão 99999999999999999999999999 do formato"},
        {"KORVA-MODELO 1\nbanda rodape altura=5\n", "linha 2: tipo de banda desconhecido rodape"},
        {"KORVA-MODELO 1\nrotulo texto=x\n", "linha 2: rotulo fora de uma banda"},
        {"KORVA-MODELO 1\nbanda titulo altura=5\n  rotulo texto=\"aberto\n", "linha 3: aspas sem fechamento"},
        {"KORVA-MODELO 1\nbanda titulo altura=5\n  rotulo x=1,5\n", "linha 3: valor numérico inválido em x"},
        {"KORVA-MODELO 1\nbanda titulo altura=5\n  rotulo cor=azul\n", "linha 3: atributo desconhecido cor"},
        {"KORVA-MODELO 1\nbanda titulo altura=5\nbanda titulo altura=6\n", "linha 3: banda titulo repetida"},
        {"KORVA-MODELO 1\nbanda grupo_cabecalho altura=5\n", "banda de grupo antes de um grupo"},
        {"KORVA-MODELO 1\nbanda titulo altura=5\n  campo campo=X\n", "campo sem pipeline"},
        // A second header would leave the field read under the first one's pipeline without it.
        {"KORVA-MODELO 1\nrelatorio pipeline=P\nbanda titulo altura=5\n  campo campo=X\nrelatorio nome=B\n",
         "linha 5: relatorio repetido"},
        {"KORVA-MODELO 1\npagina margens=1,2,3\n", "margens são quatro números"},
        {"KORVA-MODELO 1\ntabela x=1\n", "palavra desconhecida tabela"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        try {
            ParseTemplate(c.texto, "LAYOUT ANTIGO");
            // Reached only when the bad text was accepted. It does not stop the loop, so the
            // remaining cases still run, and SCOPED_TRACE shows which text was at fault.
            ADD_FAILURE() << "aceito";
        } catch (const TemplateError& e) {
            const std::string m = e.what();
            // Each refusal must also carry the template's name in double quotes, whatever the
            // reason.
            EXPECT_NE(m.find("\"LAYOUT ANTIGO\""), std::string::npos) << m;
            EXPECT_NE(m.find(c.trecho), std::string::npos) << m;
        }
    }
    // A UTF-8 byte order mark, blank lines and indentation before the header are tolerated, but
    // the version must be a whole number: "1a" is not read as 1.
    EXPECT_TRUE(IsTemplateText("\xEF\xBB\xBF\n  KORVA-MODELO 1\n"));
    EXPECT_FALSE(IsTemplateText("KORVA-MODELO 1a\n"));
}

// These texts are well formed, so the error has to come from matching names against d.pipelines.
// The third case has a subdetalhe with no bands or fields, which shows that its pipeline is
// checked even when nothing prints from it.
TEST(Template, BindingNamesTheMissingPipelineOrField) {
    Dados d;
    struct Caso {
        std::string texto;
        std::string trecho;
    };
    const std::vector<Caso> casos = {
        {"KORVA-MODELO 1\nrelatorio pipeline=RBpp_Outro\n", "pipeline \"RBpp_Outro\""},
        {"KORVA-MODELO 1\nrelatorio pipeline=RBpp_NotaFiscal\nbanda titulo altura=5\n  campo campo=NAO_HA\n",
         "campo \"NAO_HA\", que o pipeline \"RBpp_NotaFiscal\""},
        {"KORVA-MODELO 1\nsubdetalhe pipeline=RBpp_Imprime_Comprovante_Retencao\n",
         "pipeline \"RBpp_Imprime_Comprovante_Retencao\""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        try {
            LoadReport(c.texto, "X", d.pipelines);
            ADD_FAILURE() << "aceito";
        } catch (const TemplateError& e) {
            EXPECT_NE(std::string(e.what()).find(c.trecho), std::string::npos) << e.what();
        }
    }
    // Pipeline names are matched without regard to case, as the designer shows them.
    EXPECT_NO_THROW(LoadReport("KORVA-MODELO 1\nrelatorio pipeline=rbpp_notafiscal\n", "X", d.pipelines));
}

// Covers the whole path from text to PDF. The number 1235 under formato=000000 prints as 001235,
// each item gives its description and then its weight, and the total comes last because the
// sumario band follows the items.
TEST(Template, BoundReportPrintsTheNoteAndItsItemsOnItsPage) {
    Dados d;
    auto report = LoadReport(kNota, "NOTA PY", d.pipelines);
    const auto pages = print::testing::InspectPdf(report->ToPdf());
    // Must be an ASSERT, since pages[0] is read next. The expected size is 180 / 25.4 * 72, about
    // 510.24 points.
    ASSERT_EQ(pages.size(), 1u);
    // 180 mm in points.
    EXPECT_NEAR(pages[0].width, 180 / 25.4 * 72, 0.01);
    EXPECT_NEAR(pages[0].height, 180 / 25.4 * 72, 0.01);
    EXPECT_EQ(pages[0].texts, (std::vector<std::string>{"FACTURA \"A\"", "001235", "CARNE BOVINA DESOSSADA",
                                                          "812,35", "MIUDOS", "40,10", "1.234,56"}));
}

// A fresh template has to pass the same header check and binding as a finished one, and preparing
// it still gives one entry rather than none.
TEST(Template, NewTemplateIsReadableAndEmpty) {
    Dados d;
    Template t = NewTemplate("NOVO", "RBpp_NotaFiscal", 180, 180);
    const std::string text = WriteTemplate(t);
    EXPECT_TRUE(IsTemplateText(text));
    auto report = LoadReport(text, "NOVO", d.pipelines);
    EXPECT_EQ(report->Prepare().size(), 1u);
}

}  // namespace
}  // namespace print::report
