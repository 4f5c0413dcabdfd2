// The host's part of the load certificate window on the fixture load: the window picks
// load list 50 and its orders; Imprime and Visualiza fill key 0 and the working fields,
// open the report and the job, call the configured stand-in layout by family, and keep
// what it stamped only when the job printed.
#include <gtest/gtest.h>

#include "korvamod/CertificadoCarga.h"
#include "korvamod/tests/StandInLayouts.h"
#include "loadlayouts/U_CertificadoInspecao.h"
#include "loadlayouts/tests/CertificadoCargaFixture.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "shell/EntryPoints.h"

namespace {

class CertificadoCarga : public CargaFixture {
protected:
    std::unique_ptr<TF_CertificadoInspecao> w;

    void SetUp() override {
        CargaFixture::SetUp();
        // The window is the test's own, not the module's: an earlier test's LibExit in this
        // program must not stop its layouts.
        entrypoints::SetVerificaModulo(nullptr);
        chamadasCarga.clear();
        w = std::make_unique<TF_CertificadoInspecao>(nullptr, TContextoCertificadoCarga{1, {}});
        w->FormShow(w.get());
        // Today is 13/03/2024: both load lists; the first, 50, shows its two orders.
        w->SpeedButton1Click(w->SpeedButton1);
        EXPECT_EQ(w->Q_Romaneio->RecordCount(), 2);
        EXPECT_EQ(w->Q_Pedidos->RecordCount(), 2);
        w->b_selecionaClick(w->b_seleciona);
        w->edCertificado->SetValue(4410);
    }

    void Configura(const char* certificado, const char* guia = "") {
        t.Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_CERTIFICADO_INSPECAO = '") + certificado +
               "', IMPRIME_GUIA_TRANSITO = '" + guia + "'");
    }
    int Carimbados() {
        return static_cast<int>(
            t.Scalar("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO IS NOT NULL").Integer());
    }
};

TEST_F(CertificadoCarga, PrintingCallsTheConfiguredLayoutOnTheOpenJobAndKeepsItsStamps) {
    Configura("ex_teste_certificado_carga", "ex_teste_guia_carga");
    // An earlier document left its traces: the next one starts afresh.
    w->ChecouDiversos = true;
    w->Col = 7;
    w->RDprint1.SetTamanhoQteLinhas(66);
    korvamod::ImprimeCertificadoCarga(*w, false);
    ASSERT_EQ(chamadasCarga.size(), 1u);
    const ChamadaCarga& c = chamadasCarga[0];
    EXPECT_EQ(c.layout, "TesteCertificadoCarga");
    EXPECT_EQ(c.chave0, (std::vector<std::int64_t>{101, 102}));
    EXPECT_EQ(c.contagem, 2);
    EXPECT_EQ(c.comestivel, 1);
    EXPECT_EQ(c.col, 0);
    EXPECT_EQ(c.numero, 4410);
    EXPECT_FALSE(c.checou);
    EXPECT_TRUE(c.jobAberto);
    EXPECT_EQ(c.linhasJob, 44);
    EXPECT_EQ(c.colunasJob, 136);
    // The default text: picanha of each order (their observations differ) and the tallow.
    EXPECT_EQ(c.linhasRelatorio, 3);
    EXPECT_FALSE(c.consignatarioIni.empty());
    // Printed: one document delivered, the company's lots stamped "C" with the number.
    EXPECT_EQ(impressao.Sink().Documents().size(), 1u);
    EXPECT_TRUE(w->RDprint1.Resultado().Impresso());
    EXPECT_EQ(Carimbados(), 4);
    EXPECT_EQ(Carimbo(111), "C/4410");
    EXPECT_EQ(Carimbo(113), "/");
    // Two customers, two destinations, two orders: the footers would print DIVERSOS.
    EXPECT_TRUE(w->ChecouDiversos);
    EXPECT_TRUE(w->ImprimeDiversos);

    // The guide: its own setting and family, the letter "G".
    w->TervanRadioGroup1->SetItemIndex(0);
    w->edCertificado->SetValue(4411);
    korvamod::ImprimeCertificadoCarga(*w, false);
    ASSERT_EQ(chamadasCarga.size(), 2u);
    EXPECT_EQ(chamadasCarga[1].layout, "TesteGuiaCarga");
    EXPECT_EQ(Carimbo(111), "G/4411");
    EXPECT_EQ(impressao.Sink().Documents().size(), 2u);
}

// A layout that raises, one that refuses after its message and a preview closed without
// printing: the lots they stamped are as before, nothing is delivered, the job is closed.
TEST_F(CertificadoCarga, ARefusalAFailureOrACancelledJobLeavesNoStampAndNoDelivery) {
    struct Caso {
        const char* nome;
        const char* layout;
        bool visualiza;
    } casos[] = {
        {"erro", "ex_teste_certificado_erro", false},
        {"recusa", "ex_teste_certificado_recusa", false},
        {"pré-visualização fechada", "ex_teste_certificado_carga", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Configura(c.layout);
        chamadasCarga.clear();
        impressao.Policy().SetPressPrintInPreview(false);
        if (std::string(c.nome) == "erro") {
            try {
                korvamod::ImprimeCertificadoCarga(*w, c.visualiza);
                ADD_FAILURE() << "sem erro";
            } catch (const core::EAbort&) {
                ADD_FAILURE() << "abort";
            } catch (const core::Exception& e) {
                EXPECT_STREQ(e.what(), "Falha do layout no meio da impressão.");
            }
        } else if (std::string(c.nome) == "recusa") {
            robot.ExpectMessage(ui::mtError, "Layout recusou a impressão.");
            EXPECT_THROW(korvamod::ImprimeCertificadoCarga(*w, c.visualiza), core::EAbort);
        } else {
            korvamod::ImprimeCertificadoCarga(*w, c.visualiza);
            EXPECT_EQ(impressao.Policy().Previewed().size(), 1u);
        }
        EXPECT_EQ(chamadasCarga.size(), 1u);
        EXPECT_EQ(Carimbados(), 0);
        EXPECT_TRUE(impressao.Sink().Documents().empty());
        EXPECT_FALSE(w->RDprint1.Aberto());
        EXPECT_FALSE(w->RDprint1.Resultado().Impresso());
        // Key 0 went back with the rest.
        EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0").Integer(), 0);
    }
}

TEST_F(CertificadoCarga, ANameNotInTheTableOrOfTheOtherFamilyIsRefusedByName) {
    struct Caso {
        const char* certificado;
        const char* mensagem;
    } casos[] = {
        {"ex_impressao_certificado_sanitario_desconhecido",
         "Não foi possível executar a impressão: o ponto de entrada "
         "\"ex_impressao_certificado_sanitario_desconhecido\" "
         "configurado em KORVA.CONFIG_KORVA.IMPRIME_CERTIFICADO_INSPECAO não existe neste módulo."},
        {"ex_teste_guia_carga",
         "Não foi possível executar a impressão: o ponto de entrada \"ex_teste_guia_carga\" configurado em "
         "KORVA.CONFIG_KORVA.IMPRIME_CERTIFICADO_INSPECAO não é do tipo certificado_carga."},
        {"executa_certificado",
         "Não foi possível executar a impressão: o ponto de entrada \"executa_certificado\" configurado em "
         "KORVA.CONFIG_KORVA.IMPRIME_CERTIFICADO_INSPECAO não é do tipo certificado_carga."},
        {"",
         "Não foi possível executar a impressão: nenhum ponto de entrada configurado em "
         "KORVA.CONFIG_KORVA.IMPRIME_CERTIFICADO_INSPECAO."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.certificado);
        Configura(c.certificado);
        try {
            korvamod::ImprimeCertificadoCarga(*w, false);
            ADD_FAILURE() << "sem recusa";
        } catch (const core::Exception& e) {
            EXPECT_EQ(std::string(e.what()), c.mensagem);
        }
        EXPECT_TRUE(chamadasCarga.empty());
        EXPECT_FALSE(w->RDprint1.Aberto());
        EXPECT_TRUE(impressao.Sink().Documents().empty());
    }
}

TEST_F(CertificadoCarga, WithoutACompanyOrAnOrderNothingIsCalled) {
    Configura("ex_teste_certificado_carga");
    for (db::Bookmark b : w->DBGrid2->DisplayRows()) w->DBGrid2->SelectRow(b, false);
    robot.ExpectMessage(ui::mtInformation, "Selecione o(s) pedido(s) do romaneio para imprimir!");
    korvamod::ImprimeCertificadoCarga(*w, false);
    // One order alone: its customer, no DIVERSOS whatever the rows say.
    w->Q_Pedidos->First();
    w->DBGrid2->SelectRow(w->Q_Pedidos->GetBookmark(), true);
    korvamod::ImprimeCertificadoCarga(*w, false);
    ASSERT_EQ(chamadasCarga.size(), 1u);
    EXPECT_EQ(chamadasCarga[0].chave0, (std::vector<std::int64_t>{101}));
    EXPECT_EQ(chamadasCarga[0].contagem, 1);
    EXPECT_FALSE(w->ImprimeDiversos);
    w->DBLookupComboBox1->SetKeyValue(db::Value());
    robot.ExpectMessage(ui::mtInformation, "Informe a empresa!");
    korvamod::ImprimeCertificadoCarga(*w, false);
    EXPECT_EQ(chamadasCarga.size(), 1u);
}

}  // namespace
