// Renders the invoicing's small windows as real windows (offscreen Qt) and saves one PNG
// each into the folder given, so they can be looked at:
//   korva_invoicing_screenshots DIR
// Exits 1 when a window could not be shown or saved.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "invoicing/U_DocumentosInconsistentes.h"
#include "invoicing/U_MensagemNossoNumero.h"
#include "platform/ui/Application.h"
#include "platform/ui_qt/QtUi.h"
#include "platform/ui_qt/tests/QtTestSupport.h"
#include "shell/GlobalSessao.h"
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
    int falhas = 0, n = 0;
    {
        testing_db::TestDatabase db;
        db.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 10}, {"CODIGO_EMPRESA", 1}, {"DATA", "13/03/2024"}});
        db.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 1}, {"SEQUENCIAL_ROMANEIO", 10}, {"REENTREGA", 0}});
        for (int i = 1; i <= 3; ++i) {
            db.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", i}, {"SITUACAO", "P"}, {"FORMA_EMISSAO", 2}});
            db.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", i},
                                               {"NOTA_SAIDA", 1040 + i},
                                               {"SERIE", "1"},
                                               {"CODIGO_EMPRESA", 1},
                                               {"SEQUENCIAL_ROMANEIO", 10},
                                               {"SEQUENCIAL_PEDIDO", 1},
                                               {"ID_NOTA_FISCAL", i},
                                               {"ORIGEM", "A"},
                                               {"DATA_SAIDA", "13/03/2024"}});
        }
        auto foto = [&](ui::Form* f) {
            f->Show();
            qt_test::Pump();
            char nome[8];
            std::snprintf(nome, sizeof nome, "%02d-", ++n);
            const std::string path =
                (std::filesystem::path(dir) / (nome + std::string(f->ClassName()) + ".png")).string();
            if (ui_qt::SaveScreenshot(*f, path)) {
                std::printf("%s\n", path.c_str());
            } else {
                std::fprintf(stderr, "not saved: %s\n", path.c_str());
                ++falhas;
            }
            ui::Free(f);
            qt_test::Pump();
        };
        auto* m = ui::CreateForm<TF_MensagemNossoNumero>(ui::Application);
        m->lblMensagem->SetCaption(
            "A faixa de nosso-número da conta corrente 12345-6(COBRANCA) acabou!\rNosso-Número: \r Atual  -> 101\r "
            "Limite -> 100\r\rEntre em contato com o Banco BANCO DO SUL, para obter uma nova faixa.");
        foto(m);
        auto* d = ui::CreateForm<TF_DocumentosInconsistentes>(nullptr);
        // As the dashboard's "Contingências" leaves it.
        AtivaBlocosSQL(d->Q_DocumentosInconsistentes,
                       {"CRITERIO-CONTINGENCIA-ANTERIORES", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-FATURADO",
                        "CRITERIO-AUTORIZADO", "CRITERIO-DIGITACAO", "CRITERIO-DENEGADO", "CRITERIO-CANCELADA"},
                       false);
        d->Q_DocumentosInconsistentes->ParamByName("codigo_empresa")->SetAsInteger(1);
        d->Q_DocumentosInconsistentes->ParamByName("data_faturamento")->SetAsDate(core::EncodeDate(2024, 3, 13));
        d->Q_DocumentosInconsistentes->Open();
        foto(d);
    }
    ui_qt::Uninstall();
    return falhas == 0 ? 0 : 1;
}
