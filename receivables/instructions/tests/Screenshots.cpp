// Renders the collection instruction window as a real window (offscreen Qt) with the
// closed-folders search of two titles on a closed load list, and saves its PNG into the
// folder given, to be looked at:
//   korva_receivables_screenshots DIR
// Exits 1 when the window could not be shown or saved.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui_qt/QtUi.h"
#include "platform/ui_qt/tests/QtTestSupport.h"
#include "receivables/instructions/U_Instrucao_Titulo.h"
#include "testing/db/DatabaseFixture.h"

int main(int argc, char** argv) {
    // The final 0 keeps a platform already set in the environment, so the run can be sent to a
    // real display from outside. It has to come before QApplication is built, since Qt picks its
    // platform plugin there.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string dir = argc > 1 ? argv[1] : ".";
    std::filesystem::create_directories(dir);
    QApplication app(argc, argv);
    if (!ui_qt::Install()) {
        std::fprintf(stderr, "renderer not installed\n");
        return 1;
    }
    // Counts what went wrong along the whole run. The handler below holds it by reference, so an
    // error raised inside a window event still turns the exit code to 1, even when the PNG was
    // saved.
    int falhas = 0;
    ui::Application->OnException = [&](ui::Component*, const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        ++falhas;
    };
    // The clock stands still at 13 March 2024, 10:00: after the load was closed (10 March) and
    // before the titles fall due (15 March), so the picture does not change with the day it is
    // taken.
    core::SetClock([] { return core::EncodeDateTime(2024, 3, 13, 10, 0, 0); });
    try {
        testing_db::TestDatabase t;
        t.Database().Session().SetCompany(db::Value(1));
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM"}});
        t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 1}});
        t.Insert("KORVA_FIN.INSTRUCAO_COBRANCA",
                 {{"CODIGO_INSTRUCAO_COBRANCA", 4}, {"DESCRICAO", "PROTESTAR"}, {"COMPLEMENTO", 0}});
        t.Insert("KORVA_FIN.ESPECIE_TITULO", {{"SEQUENCIAL_ESPECIE_TITULO", 4},
                                              {"CODIGO_ESPECIE", "DM"},
                                              {"DESCRICAO", "DUPLICATA"},
                                              {"REMESSA_BANCARIA", 1}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 5}, {"DESCRICAO", "BOLETO"}, {"TIPO", "CO"}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 5}, {"RAZAO_SOCIAL", "ACOUGUE BOM CORTE LTDA"}});
        // DATA_BAIXA is what makes this load list a closed one. The titles reach it in steps:
        // relationship row, order 900, load list 50.
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 50}, {"DATA_BAIXA", "10/03/2024"}});
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 900}, {"SEQUENCIAL_ROMANEIO", 50}});
        int n = 0;
        for (double valor : {1250.40, 980.75}) {
            // The keys come out as 100 and 101, and the document numbers as NF00100-1 and
            // NF00101-1.
            const int chave = 100 + n++;
            t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", chave},
                                                  {"NUMERO_TITULO", "NF00" + std::to_string(chave) + "-1"},
                                                  {"CODIGO_EMPRESA", 1},
                                                  {"CODIGO_EMPRESA_LOCAL", 1},
                                                  {"CODIGO_CLIENTE", 5},
                                                  {"SEQUENCIAL_ESPECIE_TITULO", 4},
                                                  {"ID_ESPECIE_COBRANCA", 5},
                                                  {"ORIGEM", "F"},
                                                  {"VALOR", valor},
                                                  {"DATA_EMISSAO", "01/03/2024"},
                                                  {"DATA_VENCIMENTO", "15/03/2024"}});
            t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                     {{"SEQUENCIAL_TITULO_RECEBER", chave}, {"SEQUENCIAL_PEDIDO", 900}});
        }
        TF_Instrucao_Titulo f(ui::Application);
        f.Show();
        f.Edit_Instrucao->SetText("4");
        // SetText alone does not leave the field, so the exit handler is called by hand, as when
        // the user tabs out. The same goes for the title kind below.
        f.Edit_InstrucaoExit(f.Edit_Instrucao);
        f.CheckBox_PastasFechadas->SetChecked(true);
        f.CheckBox_EspecieTitulo->SetChecked(true);
        f.Edit_EspecieTitulo->SetText("DM");
        f.Edit_EspecieTituloExit(f.Edit_EspecieTitulo);
        f.B_PesquisaClick(f.B_Pesquisa);
        // Lets the pending Qt events run, so that the window is painted with the search result
        // before it is captured.
        qt_test::Pump();
        const std::string path = (std::filesystem::path(dir) / "01-instrucao-pastas-fechadas.png").string();
        if (ui_qt::SaveScreenshot(f, path)) std::printf("%s\n", path.c_str());
        else {
            std::fprintf(stderr, "not saved: %s\n", path.c_str());
            ++falhas;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        ++falhas;
    }
    return falhas == 0 ? 0 : 1;
}
