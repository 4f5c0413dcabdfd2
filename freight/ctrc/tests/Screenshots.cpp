// The freight bills' windows over the test rows, saved as PNG files for a look:
//   korva_freight_screenshots DIR
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "freight/ctrc/U_Frete_CTRC_Nota.h"
#include "freight/ctrc/U_Fretes_CTRC.h"
#include "freight/ctrc/U_Fretes_CTRC_Detalhe.h"
#include "freight/ctrc/U_Fretes_CTRC_Titulo.h"
#include "freight/ctrc/U_GerarFrete.h"
#include "freight/ctrc/U_ManifestoCarga.h"
#include "freight/ctrc/U_ManifestoCargaDetalhe.h"
#include "freight/ctrc/U_Nota_Faturada_CTRC.h"
#include "freight/ctrc/tests/FreteDados.h"
#include "platform/ui/Application.h"
#include "platform/ui_qt/QtUi.h"
#include "platform/ui_qt/tests/QtTestSupport.h"

using namespace ui;

int main(int argc, char** argv) {
    // Set before QApplication is built, which reads it. The final 0 keeps a platform the caller
    // has already chosen.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string dir = argc > 1 ? argv[1] : ".";
    // Creates missing parent folders too, and an existing folder is no error.
    std::filesystem::create_directories(dir);
    QApplication app(argc, argv);
    if (!ui_qt::Install()) {
        std::fprintf(stderr, "renderer not installed\n");
        return 1;
    }
    testing_db::TestDatabase t;
    DadosFrete dados{t};
    dados.Carrega();
    // The total follows the base price: 2.5 tonnes at 80.00 plus the 12.50 toll.
    dados.Bill(1, 1, {{"NUMERO_CTRC", 123}, {"PESO_FRETE", 2500}, {"VALOR_TOTAL", 212.5}, {"SEQUENCIAL_NOTA_SAIDA", 500}});
    dados.Bill(2, 1, {{"NUMERO_CTRC", 124}, {"SITUACAO", "I"}, {"PESO_FRETE", 1000}, {"VALOR_TOTAL", 1120}});
    dados.Bill(3, 1, {{"NUMERO_CTRC", 125}, {"SITUACAO", "C"}, {"PESO_FRETE", 800}, {"VALOR_TOTAL", 96}});
    // Attaches invoice 1001 to bill 1, with the same 1,500.00 as the invoice row.
    t.Insert("KORVA_PEC.FRETE_CTRC_NOTA", {{"ID_FRETE_CTRC_NOTA", 1}, {"ID_FRETE_CTRC", 1}, {"MODELO_NF", "55"},
                                           {"NOTA_FISCAL_PROPRIA", 1}, {"NUMERO_DOCUMENTO", 1001}, {"SERIE", "1"},
                                           {"VALOR_PRODUTOS", 1500}, {"VALOR_TOTAL_NF", 1500}});
    int falhas = 0, n = 0;
    // Shows the form, runs the optional step on the visible window, lets pending events paint it,
    // then saves and hides it. Hiding lets the same form be photographed again, as the editor is
    // three times.
    auto foto = [&](Form* f, const std::function<void()>& depois = {}) {
        f->Show();
        if (depois) depois();
        qt_test::Pump();
        char nome[16];
        // The counter goes up before saving, so a failed picture still uses its number and later
        // files keep theirs. The prefix 01-, 02- sorts the files in the order taken.
        std::snprintf(nome, sizeof nome, "%02d-", ++n);
        const std::string path = (std::filesystem::path(dir) / (nome + std::string(f->ClassName()) + ".png")).string();
        if (ui_qt::SaveScreenshot(*f, path)) std::printf("%s\n", path.c_str());
        else {
            std::fprintf(stderr, "not saved: %s\n", path.c_str());
            ++falhas;
        }
        f->Hide();
    };
    // An exception reported here is printed and counted, and the run goes on to the other windows;
    // the exit code still tells of it.
    Application->OnException = [&](Component*, const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        ++falhas;
    };

    // 500 and 501 are the keys of load list 1's two invoices.
    auto* gerar = CreateForm<TF_GerarFrete>(Application, F_GerarFrete, TContextoCTRC{1, "E", {{500, 0, 1}, {501, 0, 1}}, 1});
    foto(gerar);
    foto(TF_Nota_Faturada_CTRC::Exemplo(Application));

    auto* lista = CreateForm<TF_Fretes_CTRC>(Application, F_Fretes_CTRC, TContextoFretes{});
    lista->Show();
    // The range must include 15/12/2026, the bills' default issue date, or the list comes out
    // empty.
    lista->DataInicial->SetDate(core::EncodeDate(2026, 12, 1));
    lista->DataFinal->SetDate(core::EncodeDate(2026, 12, 31));
    lista->cbImpressos->SetChecked(true);
    lista->cbCancelados->SetChecked(true);
    lista->FiltrarTipo();
    foto(lista);

    // The editor over the first bill, in edit.
    auto* editor = CreateForm<TF_Fretes_CTRC_Detalhe>(lista, F_Fretes_CTRC_Detalhe, lista);
    // The editor works on the list's current row, so the first bill is selected and put in edit
    // before the picture.
    lista->Q_Fretes->First();
    lista->Q_Fretes->Edit();
    foto(editor);
    foto(editor, [&] { editor->PageControl1->SetActivePage(editor->tsAdicionais); });
    foto(editor, [&] { editor->PageControl1->SetActivePage(editor->tsNota); });
    // Ends the edit without saving once the three tabs are done.
    lista->Q_Fretes->Cancel();

    foto(CreateForm<TF_Fretes_CTRC_Titulo>(
        Application, F_Fretes_CTRC_Titulo,
        TContextoTitulo{1, 1, {false, false, true}, core::EncodeDate(2026, 12, 20), core::EncodeDate(2026, 12, 22)}));

    auto* manifestos = CreateForm<TF_ManifestoCarga>(Application, F_ManifestoCarga, TContextoManifesto{1, 1, 123});
    manifestos->Atualizar();
    auto* manifesto = CreateForm<TF_ManifestoCargaDetalhe>(manifestos, F_ManifestoCargaDetalhe, manifestos);
    // A new, unsaved row gives the detail window something to show; the Cancel after the picture
    // drops it again.
    manifestos->Q_ManifestoCarga->Append();
    foto(manifesto);
    manifestos->Q_ManifestoCarga->Cancel();
    foto(TF_Frete_CTRC_Nota::Exemplo(Application));
    // The windows go before the database they read.
    for (Form* f : std::initializer_list<Form*>{F_Frete_CTRC_Nota, manifestos, F_Fretes_CTRC_Titulo, lista,
                                                F_Nota_Faturada_CTRC, gerar})
        Free(f);
    // Handles events left over from freeing the windows while the database and the application
    // still exist.
    qt_test::Pump();
    std::fflush(stdout);
    // One unsaved picture or one reported exception is enough to return 1.
    return falhas ? 1 : 0;
}
