// The bytes of the load certificates: per layout a representative certificate and one
// that runs over further pages, as text pages, ESC/P and the PDF's text against the goldens
// in loadlayouts/tests/golden/ (rewritten only with UPDATE_GOLDEN=1). The cells are
// checked in CertificadosReservadosTest.cpp and CertificadosNelporaTest.cpp; printed on
// 13/03/2024 on the fixture of CertificadosFixture.h.
#include <functional>

#include "korvamod/tests/CertificadosFixture.h"
#include "loadlayouts/U_CertificadoInspecaoAvulsa.h"
#include "loadlayouts/certificates/Nelpora.h"
#include "platform/core/DateTime.h"
#include "platform/print/EscPRenderer.h"
#include "platform/print/PdfRenderer.h"
#include "platform/print/TextRenderer.h"
#include "platform/print/tests/GoldenFile.h"
#include "platform/print/tests/PdfInspect.h"

namespace {

using namespace certificados_testes;

const char* const kGolden = KORVA_LOADLAYOUTS_GOLDEN_DIR;
const std::string kMemo63(63, 'M');

// Adds typed window values to the fixture's load and gives both tests one comparison routine, so a
// layout's three renderings are checked from the same document.
class Goldens : public CertificadosFixture {
protected:
    // The base SetUp creates the window `w`, so it has to run before the edits are filled.
    void SetUp() override {
        CertificadosFixture::SetUp();
        w->edSerie->SetText("A1");
        w->edGrau1->SetText("-12");
        w->edVias->SetValue(3);
        w->TervanDateTimeEdit3->SetTime(core::EncodeTime(7, 45, 0, 0));
    }
    // Moves customer 8 to Dourados and selects both orders. The loop in LoadCertificates resets
    // the order selection but not this city, so the cases after the first use still run with it.
    void UmDestino() {
        t.Exec("UPDATE KORVA_VEN.CLIENTE SET CIDADE = 'Dourados' WHERE CODIGO_CLIENTE = 8");
        Pedidos({101, 102});
    }
    // CompareWithGolden answers an empty string on a match. EXPECT rather than ASSERT lets all
    // three renderings be compared even when the first differs, and the trace names the case in
    // each failure.
    void Confere(const std::string& nome, const print::PrintDocument& doc) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(print::testing::CompareWithGolden(kGolden, nome + ".txt", print::RenderTextPages(doc)), "");
        EXPECT_EQ(print::testing::CompareWithGolden(kGolden, nome + ".escp", print::RenderEscP(doc)), "");
        std::string texto;
        // The PDF is compared by its extracted strings, not its bytes. The page marker makes a
        // text that moves to another page change the golden.
        for (const auto& pagina : print::testing::InspectPdf(print::RenderPdf(doc))) {
            texto += "--- page\n";
            for (const std::string& s : pagina.texts) texto += s + "\n";
        }
        EXPECT_EQ(print::testing::CompareWithGolden(kGolden, nome + ".pdf.txt", texto), "");
    }
};

// Each case: its golden, the layout, the cuts added and what else it sets.
TEST_F(Goldens, LoadCertificates) {
    // `cortes` counts only the added cuts. Order 101 brings two products of its own, so 15 cuts
    // give the 17 products in the golden's name, and 33 give 35.
    struct Caso {
        const char* nome;
        const char* ponto;
        int cortes;
        std::function<void()> prepara;
    } casos[] = {
        {"certificado_carga_quarvio_17", "ex_impressao_certificado_sanitario_quarvio", 15,
         [&] { w->Memo1->SetText(kMemo63); }},
        {"certificado_carga_quarvio_35", "ex_impressao_certificado_sanitario_quarvio", 33, [] {}},
        {"certificado_carga_quarvio_inedivel", "ex_impressao_certificado_sanitario_quarvio", 0, [&] { Inedivel(); }},
        {"certificado_carga_dornela_13", "ex_impressao_certificado_sanitario_quarvio_dornela", 11, [] {}},
        {"certificado_carga_olvena_17", "ex_impressao_certificado_sanitario_quarvio_olvena", 15,
         [&] { w->TervanDateTimeEdit3->SetTime(0); }},
        {"certificado_carga_parvela", "ex_ImpressaoCertificadoSanitarioQuarvioParvela", 0, [&] { Inedivel(); }},
        {"certificado_carga_rivalta_15", "ex_impressao_certificado_sanitario_rivalta", 13, [] {}},
        {"certificado_carga_rivalta_16", "ex_impressao_certificado_sanitario_rivalta", 14, [] {}},
        {"certificado_carga_pelunda_12_inedivel", "ex_impressao_certificado_sanitario_pelunda", 10,
         [&] {
             Inedivel();
             ObservacaoPedido("");
             // 300 characters in runs of three letters, so the golden shows where the text is cut
             // into lines.
             w->Memo1->SetText(std::string(120, 'P') + std::string(120, 'Q') + std::string(60, 'R'));
         }},
        {"certificado_carga_pelunda", "ex_impressao_certificado_sanitario_pelunda", 0, [] {}},
        {"certificado_carga_nelpora_11", "ex_impressao_certificado_sanitario_nelpora", 9, [] {}},
        {"certificado_carga_nelpora_13_memo", "ex_impressao_certificado_sanitario_nelpora", 11,
         [&] { w->Memo1->SetText(std::string(300, 'N')); }},
        // Two customers of one town: no DIVERSOS, whatever row the window's report starts on.
        {"certificado_carga_nelpora_norte", "ex_impressao_certificado_sanitario_nelporanorte", 0, [&] { UmDestino(); }},
        {"certificado_carga_fendrix", "ex_impressao_certificado_sanitario_fendrix", 0, [&] { UmDestino(); }},
        {"certificado_carga_fendrix_longo", "ex_impressao_certificado_sanitario_fendrix", 0,
         [&] { w->Memo1->SetText(std::string(1300, 'M')); }},
    };
    for (const Caso& c : casos) {
        // Each case from the fixture's own products, observation and window.
        SemCortes();
        // Inedivel sets COMESTIVEL to 0 on the whole product table, so the edible product 1 and
        // the inedible product 2 are put back before the next case.
        t.Exec("UPDATE KORVA_MAT.PRODUTO SET COMESTIVEL = 1 WHERE SEQUENCIAL_PRODUTO = 1");
        t.Exec("UPDATE KORVA_MAT.PRODUTO SET COMESTIVEL = 0 WHERE SEQUENCIAL_PRODUTO = 2");
        ObservacaoPedido(kObsPedido);
        w->Memo1->SetText("");
        // The olvena case sets this time to 0; without the reset the later cases would print
        // without 07:45.
        w->TervanDateTimeEdit3->SetTime(core::EncodeTime(7, 45, 0, 0));
        Pedidos({101});
        // Cortes numbers its rows from the same ids each time (products 101 on), so the previous
        // case's cuts must already be deleted.
        Cortes(c.cortes);
        // Runs after Cortes because the cuts are inserted as edible: an Inedivel called earlier
        // would miss them.
        c.prepara();
        Confere(c.nome, Imprime(c.ponto));
    }
}

// Prints the standalone window's certificate from rows in a temporary table. The 12 cuts are added
// first so that products 101 to 112 exist for those rows to refer to.
TEST_F(Goldens, StandaloneFendrix) {
    Cortes(12);
    for (int itens : {3, 12}) {
        // Without this the second pass would add its 12 rows to the 3 of the first, repeating
        // products 101 to 103.
        t.Exec("DELETE FROM KORVA_VEN.TEMP_CERTIFICADO_AVULSA");
        for (int i = 1; i <= itens; ++i)
            t.Insert("KORVA_VEN.TEMP_CERTIFICADO_AVULSA", {{"SEQUENCIAL_PRODUTO", 100 + i},
                                                          {"CODIGO_PRODUTO", std::to_string(100 + i)},
                                                          {"PESO", 10.125},
                                                          {"VOLUME", 2},
                                                          {"NATUREZA", "CAIXA"}});
        auto a = std::make_unique<TF_CertificadoInspecaoAvulsa>(nullptr);
        // Opened once the rows are inserted, with a new window in each pass, so the query reads
        // the current items.
        a->Q_Certificado_Avulsa->Open();
        a->Edit8->SetText("9001");
        a->Edit9->SetText("1");
        a->Edit10->SetText("-12");
        a->Edit11->SetText("GRAUS");
        a->Edit13->SetText("FRIGORIFICO SUL LTDA");
        a->Edit2->SetText("MERCADO BOM PRECO LTDA");
        a->Edit15->SetText("FRIGORIFICO SUL LTDA");
        a->Edit14->SetText("SIF 1234");
        a->Edit3->SetText("TRUCK BAU PLACA: ABC1D23");
        a->Edit4->SetText("Dourados - MS");
        a->Edit5->SetText("07:30");
        a->Edit6->SetText("LAC-77");
        a->Edit7->SetText("03");
        a->Memo1->SetText("PRODUTO CONGELADO 20");
        // The test opens the job itself, lets the layout draw into it, then takes the document by
        // value before discarding the job, so nothing has to be delivered to the fixture's sink.
        a->RDprint1.Abrir();
        TF_CertificadoInspecaoAvulsa* janela = a.get();
        ImprimeCertificadoSanitarioAvulsoFendrix(janela);
        const print::PrintDocument d = a->RDprint1.Documento();
        a->RDprint1.Descarta();
        Confere("certificado_avulso_fendrix_" + std::to_string(itens), d);
    }
}

}  // namespace
