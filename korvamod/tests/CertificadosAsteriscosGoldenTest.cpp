// The bytes of kelvara's, ordane's, tavessa's, belmira's, halvero's, cormeta's and
// meroka's load certificates: per layout a representative certificate and one that runs
// over further pages, as text pages, ESC/P and the PDF's text against the goldens in
// loadlayouts/tests/golden/ (rewritten only with UPDATE_GOLDEN=1). Their cells are checked
// in the layouts' own tests; printed on 13/03/2024 on the fixture of
// CertificadosAsteriscosFixture.h.
#include <functional>

#include "korvamod/tests/CertificadosAsteriscosFixture.h"
#include "platform/print/EscPRenderer.h"
#include "platform/print/PdfRenderer.h"
#include "platform/print/TextRenderer.h"
#include "platform/print/tests/GoldenFile.h"
#include "platform/print/tests/PdfInspect.h"

namespace {

using namespace certificados_testes;

const char* const kGolden = KORVA_LOADLAYOUTS_GOLDEN_DIR;

class GoldensAsteriscos : public AsteriscosFixture {
protected:
    void Metodo(const char* metodo) {
        t.Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = '") + metodo + "'");
    }
    void Confere(const std::string& nome, const print::PrintDocument& doc) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(print::testing::CompareWithGolden(kGolden, nome + ".txt", print::RenderTextPages(doc)), "");
        EXPECT_EQ(print::testing::CompareWithGolden(kGolden, nome + ".escp", print::RenderEscP(doc)), "");
        std::string texto;
        for (const auto& pagina : print::testing::InspectPdf(print::RenderPdf(doc))) {
            texto += "--- page\n";
            for (const std::string& s : pagina.texts) texto += s + "\n";
        }
        EXPECT_EQ(print::testing::CompareWithGolden(kGolden, nome + ".pdf.txt", texto), "");
    }
};

// Each case: its golden, the layout, the cuts added and what else it sets.
TEST_F(GoldensAsteriscos, LoadCertificates) {
    struct Caso {
        const char* nome;
        const char* ponto;
        int cortes;
        std::function<void()> prepara;
    } casos[] = {
        {"certificado_carga_kelvara_10", "ex_impressao_certificado_sanitario_kelvara", 8, [] {}},
        {"certificado_carga_kelvara_11", "ex_impressao_certificado_sanitario_kelvara", 9,
         [&] { w->Memo1->SetText(std::string(140, 'K')); }},
        {"certificado_carga_kelvara_12_inedivel", "ex_impressao_certificado_sanitario_kelvara", 10,
         [&] { Inedivel(); }},
        {"certificado_carga_ordane", "ex_impressao_certificado_sanitario_ordane", 0, [&] { Foco(101); }},
        {"certificado_carga_tavessa_12", "ex_impressao_certificado_sanitario_tavessa", 10,
         [&] { w->Memo1->SetText(std::string(253, 'T')); }},
        {"certificado_carga_meroka_5", "ex_impressao_certificado_sanitario_meroka", 3, [&] { w->Memo1->SetText("M"); }},
        {"certificado_carga_meroka_10_metodo_c", "ex_impressao_certificado_sanitario_meroka", 8,
         [&] {
             Metodo("METODO_C");
             w->Memo1->SetText(std::string(300, 'M'));
         }},
        {"certificado_carga_meroka_12", "ex_impressao_certificado_sanitario_meroka", 10, [] {}},
        {"certificado_carga_belmira_10", "ex_impressao_certificado_sanitario_belmira", 8, [] {}},
        {"certificado_carga_belmira_11_obs", "ex_impressao_certificado_sanitario_belmira", 9, [&] { Foco(101); }},
        {"certificado_carga_belmira_para_14", "ex_impressao_certificado_sanitario_belmira_para", 12,
         [&] { w->Memo1->SetText(std::string(400, 'B')); }},
        // Halvero on a typed date (the billing date follows the server's clock).
        {"certificado_carga_halvero_10", "ex_impressao_certificado_sanitario_halvero", 8, [&] {
             w->edit_data_emissao->SetDate(core::EncodeDate(2024, 3, 13));
             Foco(101);
         }},
        {"certificado_carga_halvero_11", "ex_impressao_certificado_sanitario_halvero", 9, [&] {
             w->edit_data_emissao->SetDate(core::EncodeDate(2024, 3, 13));
             w->Memo1->SetText(std::string(300, 'H'));
         }},
        // Cormeta reads the plants' report, which counts boxes: its cuts are boxed.
        {"certificado_carga_cormeta_22", "ex_impressao_certificado_sanitario_cormeta", 0, [&] { CortesComCaixas(19); }},
        {"certificado_carga_cormeta_23", "ex_impressao_certificado_sanitario_cormeta", 0, [&] {
             CortesComCaixas(20);
             w->Memo1->SetText(std::string(160, 'C'));
         }},
        {"certificado_carga_cormeta_validade", "ex_impressao_certificado_sanitario_cormeta", 0, [&] {
             CortesComCaixas(9);
             w->CheckBox1->SetChecked(true);
         }},
    };
    for (const Caso& c : casos) {
        // Each case from the fixture's own products, observation and window.
        SemCortesComCaixas();
        w->CheckBox1->SetChecked(false);
        w->edit_data_emissao->SetDate(0);
        t.Exec("UPDATE KORVA_MAT.PRODUTO SET COMESTIVEL = 1 WHERE SEQUENCIAL_PRODUTO = 1");
        t.Exec("UPDATE KORVA_MAT.PRODUTO SET COMESTIVEL = 0 WHERE SEQUENCIAL_PRODUTO = 2");
        w->Memo1->SetText("");
        Foco(102);
        Metodo("METODO_A");
        Cortes(c.cortes);
        c.prepara();
        Confere(c.nome, Imprime(c.ponto));
    }
}

}  // namespace
