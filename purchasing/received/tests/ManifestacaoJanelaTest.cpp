// The manifestation dialog and the history window through the robot.
#include <gtest/gtest.h>

#include "platform/ui/StdCtrls.h"
#include "purchasing/received/U_HistoricoManifesto.h"
#include "purchasing/received/U_Notas_Destinadas_Mde.h"
#include "purchasing/received/tests/BaseRecebidos.h"
#include "testing/ui/Robot.h"

namespace {

using namespace recebidos;
using recebidos_teste::DocumentosRecebidosBase;

// Drives the manifestation dialog and the history window as a user would and checks what reaches
// the log and the history table. Received documents are stored through the base fixture, read into
// a list and ticked; ManifestaDocumentos then opens the dialog on them, and a handler registered
// with the robot beforehand answers it. The species of the batch decides which events can be
// chosen. The history test inserts its rows directly and needs no list.
class ManifestacaoJanela : public DocumentosRecebidosBase {};

TEST_F(ManifestacaoJanela, NFeBatchOffersFourEventsAndSendsTheChosenOne) {
    const std::string ka = xmlimport_teste::ChaveNFe(xmlimport_teste::NFeDeItens(901, 1));
    Recebido(ka, "NFE", "1", "N");
    std::vector<DocumentoRecebido> docs = Lista();
    LogRecebidos log;
    uitest::Robot robot;
    // Nothing is ticked yet, so this call ends in a log line and needs no dialog handler.
    ManifestaDocumentos(nullptr, 1, docs, log);
    EXPECT_EQ(log.Linhas().back().texto, "Nenhuma nota foi selecionada para Manifestar!");
    MarcaTodosDocumentos(docs, 1);
    robot.OnModal("TF_Notas_Destinadas_Mde", [&](ui::Form& f) {
        auto& combo = robot.Get<ui::ComboBox>(f, "ComboBox1");
        EXPECT_TRUE(combo.Enabled());
        ASSERT_EQ(combo.Items().Count(), 4);
        EXPECT_EQ(combo.Items()[0], "Conhecimento da Operação");
        EXPECT_EQ(robot.Get<ui::Memo>(f, "Memo1").Lines()[0], ka);
        robot.Select(combo, "Desconhecimento da Operação");
        robot.Type(robot.Get<ui::Memo>(f, "Memo2"), "mercadoria nao pedida");
        // SpeedButton2 sends, while SpeedButton1, used in the CT-e test, cancels; the names do not
        // tell them apart.
        robot.Click(robot.Get<ui::Control>(f, "SpeedButton2"));
    });
    ManifestaDocumentos(nullptr, 1, docs, log);
    EXPECT_EQ(log.Linhas().back().texto, "Operação executada com sucesso!");
    // The chosen text is stored as event code 3 and the second memo as its justification, joined
    // here so that one scalar checks both.
    EXPECT_EQ(t.Scalar("SELECT EVENTO || '/' || JUSTIFICATIVA FROM KORVA_NFE.HISTORICO_MANIFESTO").Text(),
              "3/mercadoria nao pedida");
}

TEST_F(ManifestacaoJanela, CTeBatchOnlyDisagreesAndCancelSendsNothing) {
    const std::string kc = xmlimport_teste::Chave("50", xmlimport_teste::kCnpjTransportadora, "57", 1, 91);
    Recebido(kc, "CTE", "1", "N");
    std::vector<DocumentoRecebido> docs = Lista();
    MarcaTodosDocumentos(docs, 1);
    LogRecebidos log;
    uitest::Robot robot;
    robot.OnModal("TF_Notas_Destinadas_Mde", [&](ui::Form& f) {
        auto& combo = robot.Get<ui::ComboBox>(f, "ComboBox1");
        // A CT-e batch has the single event "Desacordo", so the box is locked on it instead of
        // offering the four of an NF-e.
        EXPECT_FALSE(combo.Enabled());
        EXPECT_EQ(combo.Text(), "Desacordo");
        robot.Click(robot.Get<ui::Control>(f, "SpeedButton1"));
    });
    ManifestaDocumentos(nullptr, 1, docs, log);
    // Cancelling is silent: unlike an empty selection, it leaves no log line.
    EXPECT_TRUE(log.Linhas().empty());
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_NFE.HISTORICO_MANIFESTO"), 0);
}

TEST_F(ManifestacaoJanela, HistoryNewestFirstAndSynchroniseOnlyFromTheInvoiceTab) {
    const std::string ka = xmlimport_teste::ChaveNFe(xmlimport_teste::NFeDeItens(902, 1));
    t.Insert("KORVA_NFE.HISTORICO_MANIFESTO", {{"ID_HISTORICO_MANIFESTO", 1}, {"CHAVE_ACESSO", ka}, {"EVENTO", "2"},
                                               {"DATA_EVENTO", "15/03/2024 10:00"}, {"WEBSERVICE_RETORNO", "AUTORIZADA|135"}});
    t.Insert("KORVA_NFE.HISTORICO_MANIFESTO", {{"ID_HISTORICO_MANIFESTO", 2}, {"CHAVE_ACESSO", ka}, {"EVENTO", "1"},
                                               {"DATA_EVENTO", "16/03/2024 09:00"}, {"USUARIO", "FISCAL"}});
    // A row of another key, which must not show; hence 2 records below and not 3.
    t.Insert("KORVA_NFE.HISTORICO_MANIFESTO", {{"ID_HISTORICO_MANIFESTO", 3}, {"CHAVE_ACESSO", "OUTRA"}, {"EVENTO", "1"}});
    uitest::Robot robot;
    for (bool daAbaNotas : {false, true}) {
        robot.OnModal("TF_HistoricoManifesto", [&](ui::Form& f) {
            auto& h = dynamic_cast<TF_HistoricoManifesto&>(f);
            EXPECT_EQ(h.B_Grava->Visible(), daAbaNotas);
            EXPECT_EQ(h.Q_Historico->RecordCount(), 2);
            // The rows inserted above hold just the code, here 1, and the window supplies the
            // text. Code 1 is the event of 16/03, so the newer one comes first.
            EXPECT_EQ(h.Q_Historico->FieldByName("DESCR_EVENTO")->AsString(), "Confirmação da Operação");
            h.Q_Historico->Next();
            EXPECT_EQ(h.Q_Historico->FieldByName("WEBSERVICE_RETORNO")->AsString(), "AUTORIZADA|135");
            if (daAbaNotas) {
                robot.Click(*h.B_Grava);
                // Synchronising must neither drop nor repeat an event.
                EXPECT_EQ(h.Q_Historico->RecordCount(), 2);
            }
            robot.Click(*h.B_Sair);
        });
        MostraHistoricoManifesto(nullptr, ka, daAbaNotas);
    }
}

}  // namespace
