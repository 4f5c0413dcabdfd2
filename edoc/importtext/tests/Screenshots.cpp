// Renders the run's window in the middle of a run and the missing-notes dialog (twenty
// notes, the hint closed and open) as real windows (offscreen Qt), one PNG each into the
// folder given:
//   korva_edoc_importtext_screenshots DIR
// Exits 1 when a window could not be shown or saved.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "edoc/importtext/U_NFe.h"
#include "edoc/importtext/U_NFe_Msg.h"
#include "platform/ui/Application.h"
#include "platform/ui_qt/QtUi.h"
#include "platform/ui_qt/tests/QtTestSupport.h"
#include "testing/db/DatabaseFixture.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string dir = argc > 1 ? argv[1] : ".";
    std::filesystem::create_directories(dir);
    QApplication app(argc, argv);
    if (!ui_qt::Install()) {
        std::fprintf(stderr, "renderer not installed\n");
        return 1;
    }
    int falhas = 0;
    testing_db::TestDatabase db;
    auto foto = [&](ui::Form* f, const std::string& nome) {
        f->Show();
        qt_test::Pump();
        const std::string path = (std::filesystem::path(dir) / (nome + ".png")).string();
        if (ui_qt::SaveScreenshot(*f, path)) std::printf("%s\n", path.c_str());
        else ++falhas;
    };

    auto* nfe = ui::CreateForm<TF_NFe>(nullptr, F_NFe);
    nfe->lblBuscandoNFs->SetCaption("Buscando dados das Notas Fiscais");
    nfe->lblBuscandoNFs->SetVisible(true);
    nfe->lblMontandoNFe->SetVisible(true);
    nfe->lblMontandoNFe->SetFontStyle(ui::fsBold);
    nfe->GaugeProgressao->SetMax(20);
    nfe->GaugeProgressao->SetPosition(13);
    foto(nfe, "01-TF_NFe");
    ui::FreeAndNil(F_NFe);

    auto* msg = ui::CreateForm<TF_NFe_Msg>(nullptr, F_NFe_Msg);
    TMnota notas;
    for (int i = 1; i <= 20; ++i) {
        char nota[16];
        std::snprintf(nota, sizeof nota, "%09d", 1500 + i);
        notas.push_back({std::to_string(i), std::string("Nota: ") + nota, "Série: 001",
                         "Destinatário: " + std::to_string(100 + i) + " - CASA DE CARNES SÃO JOÃO LTDA"});
    }
    msg->preencher_grid(notas, 20);
    foto(msg, "02-TF_NFe_Msg");
    msg->BitBtn_Dica->Click();
    foto(msg, "03-TF_NFe_Msg-dica");
    ui::FreeAndNil(F_NFe_Msg);
    return falhas ? 1 : 0;
}
