// The five footers against golden pages (text, ESC/P and the PDF's text). Each footer
// prints four pages on one job: "METODO_C" with three inspection numbers and an
// observation of 100 characters; another method, the same numbers, an observation of 170
// and Col at 3; "METODO_C" again with no inspection number, a consignee typed as blanks,
// the transfer data typed and DIVERSOS; another method with no number, a typed destination,
// the seal time and the company's data. Printed on 13/03/2024.
#include <gtest/gtest.h>

#include "loadlayouts/U_CertificadoInspecao.sql.h"
#include "loadlayouts/tests/CertificadoCargaFixture.h"
#include "platform/core/DateTime.h"
#include "platform/db/Query.h"
#include "platform/print/EscPRenderer.h"
#include "platform/print/PdfRenderer.h"
#include "platform/print/TextRenderer.h"
#include "platform/print/tests/GoldenFile.h"
#include "platform/print/tests/PdfInspect.h"

namespace {

// The directory comes from a macro that the build defines, so the test finds its golden files
// whatever folder it is run from.
const char* const kGolden = KORVA_LOADLAYOUTS_GOLDEN_DIR;

// 100 and 170 characters: 82 on the first row, the rest (18; 82, and 6 never printed) on
// the second.
const std::string kObs100 = std::string(80, 'A') + "\r\nB" + std::string(16, 'C') + "D";
// One letter for each stretch: E fills characters 1 to 82, F 83 to 164 and G 165 to 170, so a G on
// a golden page would mean that the second row ran past its 82 characters.
const std::string kObs170 = std::string(82, 'E') + std::string(82, 'F') + "GGGGGG";

// The tests of the five footers differ only in the method they pass and the golden name;
// everything that shapes a page is set in Imprime, so a change there touches all fifteen golden
// files.
class Rodapes : public CargaFixture {
protected:
    // Calls the footer through a member pointer on one window and one print job, once for each
    // record of paginas, then renders the finished job in three forms. Since the window is shared,
    // a setting that one page makes stays for the next unless it is set again.
    void Imprime(const char* nome, void (TF_CertificadoInspecao::*rodape)()) {
        Seleciona({101, 102});
        auto w = Janela(U_CertificadoInspecao_sql::Q_Relatorio);
        w->RDprint1.SetTamanhoQteColunas(160);
        w->RDprint1.Abrir();
        w->edSerie->SetText("A1");
        w->edGrau1->SetText("-12");
        w->edVias->SetValue(3);
        w->edit_notas->SetText("");
        w->edObsGeral->SetText("PRODUTO CONGELADO");
        w->Consignatario_Ini = "MERCADO BOM PRECO LTDA";
        struct Pagina {
            const char* metodo;
            bool sifs;
            const std::string* obs;
            int col;
            bool transferencia, diversos, dados;
            const char* consignatario;
            const char* destino;
            int horaLacre;
        } paginas[] = {
            {"METODO_C", true, &kObs100, 0, false, false, false, "", "", 0},
            {"METODO_A", true, &kObs170, 3, false, false, false, "", "", 0},
            {"METODO_C", false, &kObs170, 0, true, true, false, "   ", "", 0},
            {"METODO_A", false, &kObs100, 0, false, true, true, "", "RIO BRANCO - AC", 7},
        };
        // Four pages need three page breaks: a Novapagina before the first record would put an
        // empty page at the front of the job.
        bool primeira = true;
        for (const Pagina& p : paginas) {
            if (!primeira) w->RDprint1.Novapagina();
            primeira = false;
            t.Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = '") + p.metodo + "'");
            t.Exec(std::string("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = ") + (p.dados ? "1" : "0"));
            // An open query keeps the row it fetched, so it is reopened after the update;
            // otherwise page 4 would still see the 0 written for page 3.
            w->Q_Verifica_Imprime_Dados->Close();
            w->Q_Verifica_Imprime_Dados->Open();
            // The report's row is replaced by constants and only the observation varies. Its text
            // is pasted between apostrophes, so the observations used here must contain none.
            RelatorioFixo(*w, "SELECT '9001 a 9002' NOTAS, 'Campo Grande - MS' PONTO_EMBARQUE, "
                              "'FRIGORIFICO SUL LTDA' REMETENTE, 'FRIGORIFICO SUL LTDA' EMBARCADOR, 'SUL' MARCA, "
                              "' ' ESTABELECIMENTO_ORIGEM, '1234' SIF, 'TRUCK BAU - ABC1D23 PLACA: ABC1D23' "
                              "MEIO_TRANSPORTE, 'LAC-77' NUMERO_LACRE, '07:30' HORA_LACRE, 'Dourados - MS' DESTINO, "
                              "'MERCADO BOM PRECO LTDA' CONSIGNATARIO, 'Campo Grande' CIDADE, "
                              "TO_DATE('12/03/2024', 'DD/MM/YYYY') DATA_EMISSAO, '" +
                                  *p.obs + "' OBSERVACAO_CERTIFICADO FROM DUAL");
            // Closed before its text changes. The variant with 1 = 0 still has the SIF column but
            // returns no row, which is how a page without inspection numbers is made.
            w->Q_SIF->Close();
            w->Q_SIF->SQL().Clear();
            w->Q_SIF->SQL().Add(p.sifs ? "SELECT '1234' SIF FROM DUAL UNION ALL SELECT '5678' FROM DUAL UNION ALL "
                                         "SELECT '9012' FROM DUAL ORDER BY 1"
                                       : "SELECT '1234' SIF FROM DUAL WHERE 1 = 0");
            w->Col = p.col;
            w->CheckBox2->SetChecked(p.transferencia);
            // Written on every page, also as empty text, or what page 3 types would still be in
            // the fields on page 4.
            w->edtPontoEmbarque->SetText(p.transferencia ? "TRES LAGOAS - MS" : "");
            w->edtMarca->SetText(p.transferencia ? "SUL FILIAL" : "");
            w->edtEstabelecimentoOrigem->SetText(p.transferencia ? "ENTREPOSTO SUL" : "");
            w->edtRemetente->SetText(p.transferencia ? "SUL ENTREPOSTO LTDA" : "");
            w->edtEmbarcador->SetText(p.transferencia ? "SUL ENTREPOSTO LTDA" : "");
            w->edit_consignatario->SetText(p.consignatario);
            w->edit_destino->SetText(p.destino);
            // Hour 7 becomes 07:45, unlike the 07:30 of the report's row, so the golden page shows
            // which of the two was printed; 0 leaves the field without a time.
            w->TervanDateTimeEdit3->SetTime(p.horaLacre ? core::EncodeTime(p.horaLacre, 45, 0, 0) : 0);
            w->ImprimeDiversos = p.diversos;
            // The host's totals and the page's own: "METODO_C" prints the page's.
            w->Total_Quantidade = 20;
            // Set again for each page because a footer under "METODO_C" overwrites these fields:
            // without this, page 2 would start from the 7 and 123.456 left by page 1.
            w->Total_Peso = 1905.875;
            w->Total_Formulario_Qtde = 7;
            w->Total_Formulario_Peso = 123.456;
            (w.get()->*rodape)();
            // The footer may move Col while it prints but must give it back, here 3 on the second
            // page and 0 on the others.
            EXPECT_EQ(w->Col, p.col) << p.metodo;
        }
        // Taken before Descarta drops the job; the three renderings below work from this one
        // document.
        const print::PrintDocument doc = w->RDprint1.Documento();
        w->RDprint1.Descarta();
        // The comparison gives back an empty text when the pages agree and the difference
        // otherwise. EXPECT and not ASSERT, so one run reports all three forms.
        EXPECT_EQ(print::testing::CompareWithGolden(kGolden, std::string(nome) + ".txt", print::RenderTextPages(doc)), "");
        EXPECT_EQ(print::testing::CompareWithGolden(kGolden, std::string(nome) + ".escp", print::RenderEscP(doc)), "");
        std::string texto;
        for (const auto& pagina : print::testing::InspectPdf(print::RenderPdf(doc))) {
            // The marker keeps the page limits in the joined text, so a line that slips to the
            // next page also shows as a difference.
            texto += "--- page\n";
            for (const std::string& s : pagina.texts) texto += s + "\n";
        }
        EXPECT_EQ(print::testing::CompareWithGolden(kGolden, std::string(nome) + ".pdf.txt", texto), "");
    }
};

TEST_F(Rodapes, TotaisGuiaTransitoZentara) {
    Imprime("totais_guia_transito_zentara", &TF_CertificadoInspecao::ImprimeTotaisGuiaTransitoZentara);
}
TEST_F(Rodapes, TotaisGuiaTransitoMeroka) {
    Imprime("totais_guia_transito_meroka", &TF_CertificadoInspecao::ImprimeTotaisGuiaTransitoMeroka);
}
TEST_F(Rodapes, RodapeGuiaTransitoMeroka) {
    Imprime("rodape_guia_transito_meroka", &TF_CertificadoInspecao::ImprimeRodapeGuiaTransitoMeroka);
}
TEST_F(Rodapes, RodapeGuiaTransitoParvela) {
    Imprime("rodape_guia_transito_parvela", &TF_CertificadoInspecao::ImprimeRodapeGuiaTransitoParvela);
}
TEST_F(Rodapes, TotaisCertificadoSanitarioMeroka) {
    Imprime("totais_certificado_sanitario_meroka", &TF_CertificadoInspecao::ImprimeTotaisCertificadoSanitarioMeroka);
}

// Under "METODO_C" the footer takes the page's totals into the host's fields; under any
// other method it leaves them as the host set them.
TEST_F(Rodapes, OnlyMetodoCTakesThePagesTotals) {
    // The empty string stands for a method that is set to nothing, and must act like any other
    // name that is not "METODO_C".
    for (const char* metodo : {"METODO_C", "METODO_A", ""}) {
        SCOPED_TRACE(metodo);
        t.Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = '") + metodo + "'");
        Seleciona({101});
        auto w = Janela(U_CertificadoInspecao_sql::Q_Relatorio);
        w->RDprint1.SetTamanhoQteColunas(160);
        w->RDprint1.Abrir();
        w->Total_Quantidade = 20;
        w->Total_Peso = 1905.875;
        w->Total_Formulario_Qtde = 7;
        w->Total_Formulario_Peso = 123.456;
        w->ImprimeTotaisGuiaTransitoZentara();
        const bool c = std::string(metodo) == "METODO_C";
        // Compared exactly: the page's 7 has to replace the host's 20, not be added to it.
        EXPECT_EQ(w->Total_Quantidade, c ? 7 : 20);
        EXPECT_EQ(w->Total_Peso, c ? 123.456 : 1905.875);
        // A second footer on the same window must leave the same figure: still 7 under "METODO_C",
        // still 20 under the others.
        w->ImprimeRodapeGuiaTransitoParvela();
        EXPECT_EQ(w->Total_Quantidade, c ? 7 : 20);
        w->RDprint1.Descarta();
    }
}

}  // namespace
