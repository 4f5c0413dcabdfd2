// The bytes of the load transit guides: per guide a representative one and one that runs
// over further pages (or fills its one page), as text pages, ESC/P and the PDF's text
// against the goldens in loadlayouts/tests/golden/ (rewritten only with UPDATE_GOLDEN=1).
// The cells are checked in GuiasCompactasTest.cpp and GuiasReservadasTest.cpp; printed on
// 13/03/2024 on the fixture of GuiasFixture.h.
#include <functional>

#include "korvamod/tests/GuiasFixture.h"
#include "loadlayouts/U_CertificadoInspecaoAvulsa.h"
#include "loadlayouts/guias/Guias.h"
#include "platform/core/DateTime.h"
#include "platform/print/EscPRenderer.h"
#include "platform/print/PdfRenderer.h"
#include "platform/print/tests/GoldenFile.h"
#include "platform/print/tests/PdfInspect.h"

namespace {

using namespace guias_testes;

// Set at build time as a macro, so the comparison does not depend on the directory the tests run
// from.
const char* const kGolden = KORVA_LOADLAYOUTS_GOLDEN_DIR;

// Checks one finished job in three output forms. The load guides arrive through Guia, printed and
// delivered by the host; the standalone guide hands over the document of its own window. Both end
// in Confere, which needs a golden name of its own per case, since the name is the stem of three
// files.
class GuiasGoldens : public GuiasFixture {
protected:
    // Compares with EXPECT, not ASSERT, so a difference in the text pages still lets the ESC/P and
    // PDF comparisons run. An empty result from CompareWithGolden means a match.
    void Confere(const std::string& nome, const print::PrintDocument& doc) {
        // Many cases run inside one test, so a failure needs the golden's name to be told apart.
        SCOPED_TRACE(nome);
        EXPECT_EQ(print::testing::CompareWithGolden(kGolden, nome + ".txt", print::RenderTextPages(doc)), "");
        EXPECT_EQ(print::testing::CompareWithGolden(kGolden, nome + ".escp", print::RenderEscP(doc)), "");
        // The PDF is compared by the texts read back from it, not by its bytes.
        std::string texto;
        for (const auto& pagina : print::testing::InspectPdf(print::RenderPdf(doc))) {
            // The marker keeps page boundaries in the golden: a text that moves to the next page
            // changes the file even when the order of the texts stays the same.
            texto += "--- page\n";
            for (const std::string& s : pagina.texts) texto += s + "\n";
        }
        EXPECT_EQ(print::testing::CompareWithGolden(kGolden, nome + ".pdf.txt", texto), "");
    }
};

// Each case: its golden, the guide, the cuts added (in boxes for the report by plant) and
// what else it sets.
TEST_F(GuiasGoldens, LoadGuides) {
    // Captured by reference in three of the cases below, so it has to live until the loop has run.
    const std::string memo263(263, 'M');
    // The number in a golden's name is the count of item rows: the cuts plus the load's own two,
    // or plus three in the report by plant. So 8 cuts give guia_meroka_10 and 9 boxed cuts give
    // guia_zentara_12.
    struct Caso {
        const char* nome;
        const char* ponto;
        int cortes;
        bool caixas;
        // Runs inside the loop after the reset, not when the table is built, so what a case sets
        // lasts for its own print.
        std::function<void()> prepara;
    } casos[] = {
        {"guia_zentara_12", "ex_ImpressaoGuiaTransitoZentara", 9, true, [] {}},
        {"guia_zentara_12_memo", "ex_ImpressaoGuiaTransitoZentara", 9, true,
         [&] { w->Memo1->SetText("LINHA DO MEMO"); }},
        {"guia_ulvessa", "ex_impressao_guia_transito_zentara_ulvessa", 0, true, [&] { MetodoC(true); }},
        {"guia_ulvessa_14", "ex_impressao_guia_transito_zentara_ulvessa", 11, true, [] {}},
        {"guia_meroka", "ex_impressao_guia_transito_meroka", 0, false, [&] { w->Memo1->SetText("MEMO\nDUAS LINHAS"); }},
        {"guia_meroka_10", "ex_impressao_guia_transito_meroka", 8, false, [] {}},
        {"guia_parvela", "ex_impressao_guia_transito_parvela", 0, false, [] {}},
        {"guia_parvela_30", "ex_impressao_guia_transito_parvela", 28, false, [&] { w->Memo1->SetText("MEMO"); }},
        {"guia_cormeta", "ex_impressao_guia_transito_cormeta", 0, true,
         [&] { w->Memo1->SetText(std::string(200, 'C')); }},
        {"guia_cormeta_23", "ex_impressao_guia_transito_cormeta", 20, true, [] {}},
        {"guia_ordane_obs300", "ex_impressao_guia_transito_ordane", 0, false,
         [&] {
             Inedivel();
             w->Memo1->SetText(std::string(300, 'O'));
         }},
        {"guia_ordane_comestivel_13", "ex_impressao_guia_transito_ordane", 11, false, [] {}},
        {"guia_tavessa", "ex_impressao_guia_transito_tavessa", 0, false,
         [&] { w->edit_consignatario->SetText(std::string(40, 'T')); }},
        {"guia_tavessa_13", "ex_impressao_guia_transito_tavessa", 11, false, [] {}},
        {"guia_quarvio", "ex_impressao_guia_transito_quarvio", 0, false, [] {}},
        {"guia_quarvio_20_obs300", "ex_impressao_guia_transito_quarvio", 18, false,
         [&] { w->Memo1->SetText(memo263); }},
        {"guia_quarvio_inedivel", "ex_impressao_guia_transito_quarvio", 0, false, [&] { Inedivel(); }},
        {"guia_dornela_20", "ex_impressao_guia_transito_quarvio_dornela", 18, false,
         [&] {
             Inedivel();
             w->Memo1->SetText(memo263);
         }},
        {"guia_quarvio_parvela", "ex_ImpressaoGuiaTransitoQuarvioParvela", 0, false, [] {}},
        {"guia_quarvio_parvela_32", "ex_ImpressaoGuiaTransitoQuarvioParvela", 30, false,
         [&] { w->Memo1->SetText(memo263); }},
        {"guia_tomazio_3", "ex_impressao_guia_transito_tomazio", 1, false,
         [&] {
             // Leaves the 200 characters of the memo as the only observation this case sets.
             ObservacaoPedido("");
             w->Memo1->SetText(std::string(200, 'T'));
         }},
        {"guia_tomazio_13", "ex_impressao_guia_transito_tomazio", 11, false,
         [&] {
             ObservacaoPedido("");
             w->Memo1->SetText(std::string(131, 'T'));
         }},
        {"guia_tomazio_14", "ex_impressao_guia_transito_tomazio", 12, false, [&] { ObservacaoPedido(""); }},
        {"guia_kelvara_10", "ex_ImpressaoGuiaTransitoKelvara", 8, false,
         [&] { w->Memo1->SetText(std::string(128, 'K')); }},
        {"guia_kelvara_25", "ex_ImpressaoGuiaTransitoKelvara", 23, false, [] {}},
        {"guia_lotavia_19", "ex_impressao_guia_transito_lotavia", 17, false, [&] { ObservacaoPedido(""); }},
        {"guia_lotavia_19_memo", "ex_impressao_guia_transito_lotavia", 17, false,
         [&] { w->Memo1->SetText("PRIMEIRA LINHA DO MEMO\nSEGUNDA"); }},
        {"guia_astrelo", "ex_impressao_guia_transito_astrelo", 0, false, [] {}},
        {"guia_astrelo_10_memo", "ex_impressao_guia_transito_astrelo", 8, false,
         [&] { w->Memo1->SetText(std::string(150, 'A')); }},
        {"guia_belmira", "ex_impressao_guia_transito_belmira", 0, false, [] {}},
        {"guia_belmira_10_memo", "ex_impressao_guia_transito_belmira", 8, false,
         [&] { w->Memo1->SetText("PRIMEIRA LINHA DO MEMO\nSEGUNDA"); }},
        {"guia_belmira_para", "ex_impressao_guia_transito_belmira_para", 0, false, [] {}},
        {"guia_belmira_para_14_memo", "ex_impressao_guia_transito_belmira_para", 12, false,
         [&] { w->Memo1->SetText("PRIMEIRA LINHA DO MEMO\nSEGUNDA"); }},
        {"guia_nelpora_16_obs50", "ex_impressao_guia_transito_nelpora", 14, false,
         [&] { w->Memo1->SetText(std::string(50, 'N')); }},
        {"guia_nelpora", "ex_impressao_guia_transito_nelpora", 0, false, [] {}},
        {"guia_nelporanorte_12", "ex_impressao_guia_transito_nelporanorte", 10, false, [] {}},
        {"guia_nelporanorte_obs300", "ex_impressao_guia_transito_nelporanorte", 0, false,
         [&] { w->Memo1->SetText(std::string(150, 'N') + "\n" + std::string(150, 'M')); }},
        {"guia_fendrix_duas_notas", "ex_impressao_guia_transito_fendrixbeef", 1, false,
         [&] {
             // Replaces the single order the loop has just picked. Fendrix prints a page set per
             // invoice, here 9001 and 9002.
             Pedidos({101, 102});
             w->Memo1->SetText("OBSERVACAO DO CONFERENTE");
         }},
        {"guia_fendrix_16", "ex_impressao_guia_transito_fendrixbeef", 14, false, [] {}},
    };
    // Series, degrees and copies are set once for the whole table. The loop does not restore them,
    // so a case that changes one would alter the cases after it.
    w->edSerie->SetText("A1");
    w->edGrau1->SetText("-12");
    w->edVias->SetValue(3);
    // The cases share one window and one database, so each pass first undoes what an earlier case
    // may have left.
    for (const Caso& c : casos) {
        // Each case from the fixture's own products, observation and window.
        SemCortesEmCaixas();
        t.Exec("UPDATE KORVA_MAT.PRODUTO SET COMESTIVEL = 1 WHERE SEQUENCIAL_PRODUTO = 1");
        t.Exec("UPDATE KORVA_MAT.PRODUTO SET COMESTIVEL = 0 WHERE SEQUENCIAL_PRODUTO = 2");
        // Some cases empty this text: without the restore, guia_lotavia_19_memo would start with
        // the empty observation of guia_lotavia_19.
        ObservacaoPedido(kObsPedido);
        // guia_ulvessa turns the method on, and guia_ulvessa_14 right after it must run with the
        // setting back at NULL.
        MetodoC(false);
        // Needed even after a case that typed nothing: nelpora's northern guide leaves its filled
        // pattern text in the memo.
        w->Memo1->SetText("");
        w->edit_consignatario->SetText("");
        w->TervanDateTimeEdit3->SetTime(core::EncodeTime(7, 45, 0, 0));
        // CortesEmCaixas adds the cuts itself, so just one of the two branches may run.
        if (c.caixas) CortesEmCaixas(c.cortes);
        else Cortes(c.cortes);
        Pedidos({101});
        // Comes after every default, the order selection included, because a case may override any
        // of them.
        c.prepara();
        Confere(c.nome, Guia(c.ponto));
    }
}

// Fendrix's standalone guide from the typed window: 3, 12 and 15 items with an
// observation of 200 characters.
TEST_F(GuiasGoldens, StandaloneFendrixGuide) {
    // The typed items below carry only product numbers 101 to 115; their descriptions come from
    // the cuts created here, so this count must cover the largest case.
    Cortes(15);
    // Items start on row 12 and the last item row is 26. Three items leave room for the
    // observation below them; twelve end on row 23, with "*" on 24 and the observation's first
    // line on 25, the rest going to page two; fifteen fill the page and push the whole observation
    // to the next.
    for (int itens : {3, 12, 15}) {
        // The passes reuse the same product numbers, so the rows of the previous count must go
        // first.
        t.Exec("DELETE FROM KORVA_VEN.TEMP_CERTIFICADO_AVULSA");
        for (int i = 1; i <= itens; ++i)
            t.Insert("KORVA_VEN.TEMP_CERTIFICADO_AVULSA", {{"SEQUENCIAL_PRODUTO", 100 + i},
                                                           {"CODIGO_PRODUTO", std::to_string(100 + i)},
                                                           {"PESO", 10.125},
                                                           {"VOLUME", 2},
                                                           {"NATUREZA", "CAIXA"}});
        auto a = std::make_unique<TF_CertificadoInspecaoAvulsa>(nullptr);
        // Opened after the inserts, so that the query finds this pass's items.
        a->Q_Certificado_Avulsa->Open();
        a->Edit8->SetText("9001");
        a->Edit9->SetText("1");
        // Prints joined with the next edit in one cell, "-12 GRAUS".
        a->Edit10->SetText("-12");
        a->Edit11->SetText("GRAUS");
        a->Edit12->SetText("Campo Grande - MS");
        a->Edit13->SetText("FRIGORIFICO SUL LTDA");
        a->Edit2->SetText("MERCADO BOM PRECO LTDA");
        a->Edit15->SetText("FRIGORIFICO SUL LTDA");
        // Prints in two places: on row 32, and after the seal on row 35 as "LAC-77 / SIF 1234".
        a->Edit14->SetText("SIF 1234");
        a->Edit3->SetText("TRUCK BAU PLACA: ABC1D23");
        a->Edit4->SetText("Dourados - MS");
        a->Edit5->SetText("07:30");
        a->Edit6->SetText("LAC-77");
        a->Edit7->SetText("03");
        // 120 + 1 + 79 = 200 characters. With the "OBS:" in front they exceed the form's 126 per
        // line, so the observation needs a second line.
        a->Memo1->SetText(std::string(120, 'P') + " " + std::string(79, 'Q'));
        // The guide draws on a report that is already open; here the test opens it, as no host
        // does.
        a->RDprint1.Abrir();
        TF_CertificadoInspecaoAvulsa* janela = a.get();
        ImprimeGuiaTransitoAvulsoFendrix(janela);
        // Taken by value before the report is discarded; the job is compared without being
        // delivered.
        const print::PrintDocument d = a->RDprint1.Documento();
        a->RDprint1.Descarta();
        Confere("guia_avulsa_fendrix_" + std::to_string(itens), d);
    }
}

}  // namespace
