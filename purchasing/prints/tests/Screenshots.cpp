// Renders the single purchase-invoice report's parameter form and the print dialog over an
// invoice of the fixture database, the write-off's justification dialog and the divergence detail
// with a description opened in its pop-up, as real windows (offscreen Qt), one PNG each into the folder given:
//   korva_purchasing_screenshots DIR
// Exits 1 when the window could not be shown or saved.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui_qt/GridView.h"
#include "platform/ui_qt/QtRenderer.h"
#include "platform/ui_qt/QtUi.h"
#include "platform/ui_qt/tests/QtTestSupport.h"
#include "purchasing/invoice/editors/U_Consulta_Divergencia_Baixar.h"
#include "purchasing/invoice/editors/U_Consulta_Divergencia_Detalhe_Novo.h"
#include "purchasing/prints/U_Nota_Entrada_Impressao.h"
#include "purchasing/prints/U_Rel_Nota_Entrada_Unica.h"
#include "shell/GlobalSessao.h"
#include "testing/db/DatabaseFixture.h"

// Draws four windows over a small fixture database and saves each as a PNG, printing its path.
// Each section follows the same course: add the rows the window needs, build and show the form,
// let Qt work off its events with Pump, then save. Rows are added as the run goes on, so order
// matters: the invoice gets its client, property and carrier before the print dialog's query
// opens, and the divergences are inserted before Carrega. The first window that fails ends the run
// with 1, and the pictures already saved stay.
int main(int argc, char** argv) {
    // The last argument 0 keeps a platform the caller has already set. It must come before the
    // QApplication, which chooses its platform when constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string dir = argc > 1 ? argv[1] : ".";
    // Creates missing parent folders too and accepts a folder that is already there.
    std::filesystem::create_directories(dir);
    QApplication app(argc, argv);
    // Comes after the QApplication, which Qt needs before any widget, and before the first form is
    // shown.
    if (!ui_qt::Install()) {
        std::fprintf(stderr, "renderer not installed\n");
        return 1;
    }
    testing_db::TestDatabase t;
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO KORVA LTDA"}});
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 4}, {"RAZAO_SOCIAL", "KORVA DISTRIBUIDORA DE CARNES LTDA"}});
    t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 70}, {"CODIGO_EMPRESA", 1}, {"NOTA_ENTRADA", 10077}});
    // With a single invoice in the table the query needs no order: its first row is 70, the key
    // handed to the form below.
    auto nota = NovaQuery({"SELECT N.*, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA FROM KORVA_MAT.NOTA_ENTRADA N, "
                           "KORVA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = N.CODIGO_EMPRESA"});
    nota->Open();
    std::unique_ptr<TF_Rel_Nota_Entrada_Unica> f(new TF_Rel_Nota_Entrada_Unica(ui::Application, {nota.get(), 70}));
    f->Show();
    f->EmpresaDestinoID->SetText("4");
    // Leaving the field is what looks the company up, so the handler is called by hand; otherwise
    // the picture could lack the name of company 4.
    f->EmpresaDestinoIDExit(f->EmpresaDestinoID);
    qt_test::Pump();
    const std::string path = (std::filesystem::path(dir) / "rel-nota-entrada-unica.png").string();
    if (!ui_qt::SaveScreenshot(*f, path)) return 1;
    std::printf("%s\n", path.c_str());

    // The print dialog of the cooperative: client, property by its address, carrier.
    t.Insert("KORVA.CONFIG_KORVA", {{"CALCULO_FATURAMENTO", "METODO_A"}});
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 10}, {"RAZAO_SOCIAL", "MERCADO DEZ LTDA"}});
    t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 30}, {"RAZAO_SOCIAL", "TRANSPORTES RAPIDO LTDA"}});
    t.Insert("KORVA_AGR.PROPRIEDADE_RURAL",
             {{"ID_PROPRIEDADE_RURAL", 7}, {"NOME", "SITIO BOA VISTA"}, {"ENDERECO", "ESTRADA DO BURITI KM 4"}});
    // The left join keeps the invoice in the result even when it has no client.
    auto impressao = NovaQuery({"SELECT N.*, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.CGC CGC_CLIENTE, "
                                "N.CODIGO_FORNECEDOR CGC_FORNECEDOR FROM KORVA_MAT.NOTA_ENTRADA N "
                                "LEFT JOIN KORVA_VEN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE"});
    // Without a WHERE it changes every invoice, here just number 70. It runs before the query
    // opens so that the row read already carries the three codes.
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET CODIGO_CLIENTE = 10, ID_PROPRIEDADE_RURAL = 7, SEQUENCIAL_TRANSPORTADORA = 30");
    impressao->Open();
    std::unique_ptr<TF_Nota_Entrada_Impressao> d(new TF_Nota_Entrada_Impressao(ui::Application, {impressao.get(), 70}));
    d->Show();
    qt_test::Pump();
    const std::string caminho = (std::filesystem::path(dir) / "nota-entrada-impressao.png").string();
    if (!ui_qt::SaveScreenshot(*d, caminho)) return 1;
    std::printf("%s\n", caminho.c_str());
    // The dialog is closed before the query behind it is cancelled, so it is no longer on screen
    // when its row changes.
    d->Close();
    impressao->Cancel();

    // The reason a write-off of divergences is asked with.
    std::unique_ptr<TF_Consulta_Divergencia_Baixar> j(new TF_Consulta_Divergencia_Baixar(ui::Application));
    j->Show();
    // The text is there for the picture; no button is clicked, so the dialog is never confirmed.
    j->Memo1->SetText("CFOP conferido com o fornecedor por telefone.");
    qt_test::Pump();
    const std::string justificativa = (std::filesystem::path(dir) / "consulta-divergencia-baixar.png").string();
    if (!ui_qt::SaveScreenshot(*j, justificativa)) return 1;
    std::printf("%s\n", justificativa.c_str());

    // The divergence detail with the long description of its mandatory row opened in its pop-up.
    t.Insert("KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA",
             {{"ID_NOTA_ENTRADA_DIVERGENCIA", 9101},
              {"SEQUENCIAL_NOTA_ENTRADA", 70},
              {"TIPO", "O"},
              {"SITUACAO", "P"},
              {"DESCRICAO",
               "ITEM 1 - CONTRAFILE BOVINO RESFRIADO: QUANTIDADE DA NOTA (1.250,000 KG) MAIOR QUE A DA "
               "ORDEM DE COMPRA 4471 (1.200,000 KG)\r\nCONFERIR COM O FORNECEDOR ANTES DE FECHAR A NOTA"},
              {"VALOR_A", 1250},
              {"VALOR_B", 1200}});
    // A second row of another type, which the search for the pop-up's row has to pass over.
    t.Insert("KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA", {{"ID_NOTA_ENTRADA_DIVERGENCIA", 9102},
                                                    {"SEQUENCIAL_NOTA_ENTRADA", 70},
                                                    {"TIPO", "A"},
                                                    {"SITUACAO", "P"},
                                                    {"DESCRICAO", "ITEM 2 SEM CFOP"},
                                                    {"VALOR_A", 0},
                                                    {"VALOR_B", 0}});
    std::unique_ptr<TF_Consulta_Divergencia_Detalhe_Novo> dv(new TF_Consulta_Divergencia_Detalhe_Novo(ui::Application));
    dv->Carrega(70);
    dv->Show();
    qt_test::Pump();
    // The cast gives null when the view has no widget or one of another class, and the run then
    // ends with 1.
    auto* grade = dynamic_cast<ui_qt::GridWidget*>(ui_qt::Current()->WidgetFor(*dv->grdDivergenciasDBTableView1));
    if (!grade) return 1;
    grade->Flush();
    // The row is found by the type in its first cell, not by a fixed position, so the grid's order
    // does not matter. The size is tested first because a line without cells has no cell 0 to
    // read.
    for (int linha = 0; linha < int(grade->Lines().size()); ++linha)
        if (grade->Cells(linha).cells.size() > 0 && grade->Cells(linha).cells[0] == QStringLiteral("O"))
            grade->OpenPopup(linha, 1);
    qt_test::Pump();
    // No pop-up means that no line of type O was found or that it did not open; stopping here
    // avoids saving a picture without the description it is meant to show.
    if (!grade->Popup()) return 1;
    const std::string detalhe = (std::filesystem::path(dir) / "consulta-divergencia-detalhe-ocorrencia.png").string();
    if (!ui_qt::SaveScreenshot(*dv, detalhe)) return 1;
    std::printf("%s\n", detalhe.c_str());
    return 0;
}
