// Renders the windows of the received documents as real windows (offscreen Qt), one PNG each
// into the folder given:
//   korva_received_screenshots DIR
// The manifestation dialog of an NF-e batch of two keys, the history of a key with two events,
// and the export dialog with two invoices, one ticked. Exits 1 when a window could not be shown or saved.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/ui/Application.h"
#include "platform/ui_qt/QtUi.h"
#include "platform/ui_qt/tests/QtTestSupport.h"
#include "purchasing/received/U_HistoricoManifesto.h"
#include "purchasing/received/U_Nota_Entrada_ExportarXml.h"
#include "purchasing/received/U_Notas_Destinadas_Mde.h"
#include "testing/supplier_xml/DocumentosTeste.h"
#include "testing/db/DatabaseFixture.h"

namespace {

// Fills a test database with two keys and renders three windows to PNG files, by default without a
// display. main sets up Qt, the renderer and the rows, then builds and fills the windows one after
// another and hands each to Salva. Salva shows the form and pumps events before capturing, as Qt
// paints from its event queue, and prints the path of the saved file. The first failure ends the
// run with 1, so later windows are not rendered.
bool Salva(ui::Form& f, const std::string& dir, const char* png) {
    f.Show();
    qt_test::Pump();
    const std::string path = (std::filesystem::path(dir) / png).string();
    if (!ui_qt::SaveScreenshot(f, path)) return false;
    std::printf("%s\n", path.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The last argument, 0, keeps a platform already set in the environment. The call has to come
    // before QApplication, which picks its platform when constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string dir = argc > 1 ? argv[1] : ".";
    std::filesystem::create_directories(dir);
    // Declared before the database and the forms, so it is destroyed after them.
    QApplication app(argc, argv);
    if (!ui_qt::Install()) {
        std::fprintf(stderr, "renderer not installed\n");
        return 1;
    }
    testing_db::TestDatabase t;
    const std::string ka = xmlimport_teste::ChaveNFe(xmlimport_teste::NFeDeItens(901, 1));
    const std::string kb = xmlimport_teste::ChaveNFe(xmlimport_teste::NFeDeItens(902, 1));
    t.Insert("KORVA_NFE.HISTORICO_MANIFESTO",
             {{"ID_HISTORICO_MANIFESTO", 1}, {"CHAVE_ACESSO", ka}, {"EVENTO", "2"}, {"DATA_EVENTO", "15/03/2024 10:00"},
              {"USUARIO", "FISCAL"}, {"WEBSERVICE_RETORNO", "AUTORIZADA|135|Evento registrado e vinculado a NF-e"}});
    t.Insert("KORVA_NFE.HISTORICO_MANIFESTO",
             {{"ID_HISTORICO_MANIFESTO", 2}, {"CHAVE_ACESSO", ka}, {"EVENTO", "1"}, {"DATA_EVENTO", "16/03/2024 09:00"},
              {"USUARIO", "FISCAL"}, {"WEBSERVICE_RETORNO", "AUTORIZADA|135|Evento registrado e vinculado a NF-e"}});
    {
        // Each form lives in its own block and is deleted at its end, also on the early return,
        // before the next one is built.
        std::unique_ptr<TF_Notas_Destinadas_Mde> f(new TF_Notas_Destinadas_Mde(ui::Application));
        f->Prepara({ka, kb}, "NFE", "-04:00");
        f->Memo2->SetText("Mercadoria recebida conforme pedido.");
        if (!Salva(*f, dir, "manifestacao-destinatario.png")) return 1;
    }
    {
        std::unique_ptr<TF_HistoricoManifesto> f(new TF_HistoricoManifesto(ui::Application));
        f->Abre(ka, true);
        if (!Salva(*f, dir, "historico-manifesto.png")) return 1;
    }
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"CGC", "03456789000188"}, {"RAZAO_SOCIAL", "FRIGORIFICO EXEMPLO LTDA"}});
    // The path is merely displayed: no export runs here, so the folder does not have to exist.
    t.Insert("KORVA_FIS.PARAMETRO_LIVROS", {{"CODIGO_EMPRESA", 1}, {"CAMINHO_BASE", "/srv/fiscal/xml"}});
    int n = 0;
    for (const std::string& k : {ka, kb}) {
        // Goes 1, 2 and gives the invoice numbers 901 and 902, the numbers the two keys were built
        // from.
        ++n;
        t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", n}, {"CODIGO_EMPRESA", 1}, {"NOTA_ENTRADA", 900 + n},
                                            {"DATA_ENTRADA", "05/03/2024"}, {"ORIGEM", "M"}, {"SITUACAO", "F"},
                                            {"CHAVE_ACESSO_NFE", k}});
        t.Insert("KORVA_FIS.MDE_XMLNFE", {{"ID_MDE_XMLNFE", n}, {"CHAVE", k}, {"ARQUIVO_XML", "<nfeProc/>"}});
    }
    {
        std::unique_ptr<TF_Nota_Entrada_ExportarXml> f(new TF_Nota_Entrada_ExportarXml(ui::Application));
        f->empresaLista = 1;
        f->DataInicialEd->SetDate(core::EncodeDate(2024, 3, 1));
        f->DataFinalEd->SetDate(core::EncodeDate(2024, 3, 31));
        f->AtualizaDados();
        f->RxNotas->First();
        // The tick is an ordinary field of the row, so it can be set only after AtualizaDados has
        // loaded the list, and between Edit and Post.
        f->RxNotas->Edit();
        f->RxNotas->FieldByName("CHECK_NOTA")->SetAsString("1");
        f->RxNotas->Post();
        if (!Salva(*f, dir, "exportar-xml.png")) return 1;
    }
    return 0;
}
