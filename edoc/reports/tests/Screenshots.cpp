// Renders the layout list with two layouts, the layout editor, the designer on a note
// layout and the note-number confirmation as real windows (offscreen Qt), one PNG each
// into the folder given:
//   korva_edoc_reports_screenshots DIR
// Exits 1 when a window could not be shown or saved.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "edoc/reports/NotaLayout.h"
#include "edoc/reports/U_GeradorRelatorios.h"
#include "edoc/reports/U_LayoutNotaFiscal.h"
#include "edoc/reports/U_LayoutNotaFiscalDetalhe.h"
#include "edoc/reports/U_ImprimeDocumento.h"
#include "edoc/reports/U_eDocValidaNumeroNota.h"
#include "edoc/reports/U_ReimpressaoCartaFrete.h"
#include "edoc/reports/U_eDocImpressaoDocumentos.h"
#include "edoc/reports/U_eDoc_Impressao_Comprovantes.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui_qt/QtUi.h"
#include "platform/ui_qt/tests/QtTestSupport.h"
#include "testing/db/DatabaseFixture.h"

namespace {

// Serves both as the saved template of layout 1 and as the text the designer opens with. The item
// columns sit in the sub-detail band and name RBpp_ItemNota on each field, while the detail band
// itself has height 0. The rightmost column ends at 135 + 35 = 170, which is the 180 mm page less
// its two 5 mm side margins.
const char* kModelo = R"(KORVA-MODELO 1
# Factura of the Paraguayan branch on its 180 x 180 mm pre-printed form.
relatorio nome="FACTURA PY" pipeline=RBpp_NotaFiscal
pagina largura=180 altura=180 margens=5,5,5,5
banda titulo altura=30
  rotulo x=0 y=0 largura=60 altura=6 texto=FACTURA tamanho=14 negrito=1
  campo x=120 y=0 largura=40 altura=6 campo=NUMERO_DOCUMENTO formato=000000 alinhamento=direita
  campo x=0 y=10 largura=120 altura=5 campo=NOME_DEST
  campo x=0 y=16 largura=120 altura=5 campo=ENDERECO_NUMERO_DEST
banda detalhe altura=0
subdetalhe pipeline=RBpp_ItemNota
banda sub_detalhe altura=5
  campo x=0 y=0 largura=90 altura=5 pipeline=RBpp_ItemNota campo=DESCRICAO
  campo x=100 y=0 largura=30 altura=5 pipeline=RBpp_ItemNota campo=QUANTIDADE alinhamento=direita
  campo x=135 y=0 largura=35 altura=5 pipeline=RBpp_ItemNota campo=TOTAL_ITEM alinhamento=direita
banda sumario altura=8
  rotulo x=100 y=0 largura=30 altura=5 texto=TOTAL negrito=1
  campo x=135 y=0 largura=35 altura=5 campo=VALOR_TOTAL_TEXTO alinhamento=direita negrito=1
)";

}  // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps a platform already set in the environment, so the windows can be
    // watched on a real display. It has to run before QApplication is constructed, which is when
    // Qt picks its platform.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string dir = argc > 1 ? argv[1] : ".";
    // Missing parent folders are created too, and an existing folder is no error. A folder that
    // cannot be created throws, which ends the program before a window is built.
    std::filesystem::create_directories(dir);
    QApplication app(argc, argv);
    if (!ui_qt::Install()) {
        std::fprintf(stderr, "renderer not installed\n");
        return 1;
    }
    int falhas = 0;
    testing_db::TestDatabase t;
    // Show does not block as a modal call would, so the picture can be taken from here. A failed
    // picture is counted and the run goes on, so one bad window does not cost the others.
    auto foto = [&](ui::Form* f, const std::string& nome) {
        f->Show();
        qt_test::Pump();
        const std::string path = (std::filesystem::path(dir) / (nome + ".png")).string();
        if (ui_qt::SaveScreenshot(*f, path)) std::printf("%s\n", path.c_str());
        else ++falhas;
    };
    // The rows go in before GravaLayout, which is given just an id and a text. Layout 2 stays
    // without a template, since the list picture needs no more than its name.
    t.Insert("KORVA_FIS.LAYOUT_NOTA_FISCAL", {{"ID_LAYOUT_NOTA_FISCAL", 1}, {"DESCRICAO", "FACTURA PY"}});
    t.Insert("KORVA_FIS.LAYOUT_NOTA_FISCAL", {{"ID_LAYOUT_NOTA_FISCAL", 2}, {"DESCRICAO", "NOTA BALCAO 3 VIAS"}});
    GravaLayout(1, kModelo);
    {
        auto* lista = new TF_LayoutNotaFiscal(ui::Application);
        foto(lista, "01-TF_LayoutNotaFiscal");
        lista->Hide();
        auto* ed = lista->Detalhe();
        // The editor works on the list's own table and so shows the row the list stands on. This
        // has to be set before the picture, and the list must live until the editor is done.
        ed->MainTable = lista->MainTable;
        foto(ed, "02-TF_LayoutNotaFiscalDetalhe");
        ed->Hide();
        delete lista;
    }
    {
        // The designer gets a pointer into dados, so dados is declared first and d is deleted
        // before the block ends. The last member of the context, the function that receives a
        // saved text, is left null because nothing is saved here.
        TDadosNotaLayout dados;
        dados.Abre(0);
        auto* d = new TF_GeradorRelatorios(ui::Application, {"FACTURA PY", kModelo, &dados.Pipelines(), nullptr});
        // The designer opens maximized; the normal state gives the picture the window's own size.
        d->SetWindowState(ui::TWindowState::wsNormal);
        // The field list is filled by hand with the item fields, to match the pipeline selected at
        // index 1.
        d->lstPipelines->SetItemIndex(1);
        d->lstCampos->Items().Clear();
        for (int f = 0; f < dados.ItemNota().FieldCount(); ++f)
            d->lstCampos->Items().Add(dados.ItemNota().Fields(f)->FieldName());
        foto(d, "03-TF_GeradorRelatorios");
        delete d;
    }
    {
        auto* d = new TF_eDocValidaNumeroNota(ui::Application);
        // The expected and the typed number agree, so the picture shows an entry that would be
        // accepted.
        d->v_numero_nota = 1235;
        d->Edit1->SetText("1235");
        foto(d, "04-TF_eDocValidaNumeroNota");
        delete d;
    }
    {
        // The model is reached through a chain: the session's user belongs to group 1, folder 1
        // belongs to that group, and model 1 lies in that folder.
        const std::string usuario = t.Scalar("SELECT TRIM(USER) FROM DUAL").Text();
        t.Insert("KORVA.GRUPO_DOCUMENTO_USUARIO", {{"ID_GRUPO_DOCUMENTO", 1}, {"USUARIO", usuario}});
        t.Insert("KORVA.GRUPO_DOCUMENTO_PASTA", {{"ID_GRUPO_DOCUMENTO_PASTA", 1}, {"ID_GRUPO_DOCUMENTO", 1}});
        t.Insert("KORVA.MODELO_DOCUMENTO", {{"ID_MODELO_DOCUMENTO", 1},
                                            {"DESCRICAO", "TERMO DE COMPROMISSO"},
                                            {"TIPO", "R"},
                                            {"ID_GRUPO_DOCUMENTO_PASTA", 1}});
        // One parameter of each of three types, text, date and list of values, so the picture
        // shows their different inputs in the order given by ORDEM.
        t.Insert("KORVA.MODELO_DOCUMENTO_PARAMETRO", {{"ID_MODELO_DOCUMENTO", 1}, {"NOME", "RESPONSAVEL"},
                                                      {"LABEL", "Responsável"}, {"TIPO", "Caracter"},
                                                      {"TAMANHO", 200}, {"ORDEM", 1}, {"VALOR_DEFAULT", "EXPEDICAO"}});
        t.Insert("KORVA.MODELO_DOCUMENTO_PARAMETRO", {{"ID_MODELO_DOCUMENTO", 1}, {"NOME", "DATA_SAIDA"},
                                                      {"LABEL", "Saída"}, {"TIPO", "Data"}, {"TAMANHO", 100},
                                                      {"ORDEM", 2}});
        t.Insert("KORVA.MODELO_DOCUMENTO_PARAMETRO", {{"ID_MODELO_DOCUMENTO", 1}, {"NOME", "SEQUENCIAL_ROMANEIO"},
                                                      {"LABEL", "Romaneios"}, {"TIPO", "Lista de Valores"},
                                                      {"TAMANHO", 120}, {"ORDEM", 3}});
        auto* d = new TF_ImprimeDocumento(ui::Application);
        d->Show();
        d->edtDocumento->SetText("1");
        // Setting the text from code does not move the focus, so the exit event is fired by hand,
        // as if the clerk had typed the number and left the field.
        d->edtDocumento->OnExit(d->edtDocumento);
        foto(d, "05-TF_ImprimeDocumento");
        delete d;
    }
    {
        auto* d = new TF_eDoc_Impressao_Comprovantes(ui::Application);
        foto(d, "06-TF_eDoc_Impressao_Comprovantes");
        delete d;
    }
    {
        // A CT-e with a freight letter and fuel orders, none of the models.
        t.Insert("KORVA_FIS.CTE", {{"ID_CTE", 1}, {"SITUACAO", "A"}, {"TIPO_CTE", 0}, {"NUMERO_DOCUMENTO", 1011}});
        t.Insert("KORVA_FIS.CTE_CARTA_FRETE", {{"SEQUENCIAL_CARTA_FRETE", 1}, {"ID_CTE", 1}});
        t.Insert("KORVA_FIS.CTE_VIAGEM_PEDIDO", {{"ID_CTE", 1}, {"SEQUENCIAL_NOTA_SAIDA", 1}, {"ID_CTE_VIAGEM", 1}});
        t.Insert("KORVA_FIS.CTE_VIAGEM_ABASTECIMENTO", {{"ID_CTE_VIAGEM_ABASTECIMENTO", 1}, {"ID_CTE_VIAGEM", 1}});
        // The window's own list argument is empty; this row carries the number of the CT-e
        // inserted above.
        t.Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (16, 1)");
        auto* d = new TF_eDocImpressaoDocumentos(ui::Application, {});
        foto(d, "07-TF_eDocImpressaoDocumentos");
        delete d;
    }
    {
        auto* d = TF_ReimpressaoCartaFrete::Exemplo(ui::Application);
        foto(d, "08-TF_ReimpressaoCartaFrete");
        delete d;
    }
    // The count is reduced to 0 or 1 because the system keeps just the low 8 bits of an exit
    // status: 256 failures would otherwise read as success.
    return falhas ? 1 : 0;
}
