// Renders the purchase-invoice list's "Importação XML" tab as a real window (offscreen Qt),
// into the folder given:
//   korva_list_screenshots DIR
// Company 1's received documents in each legend colour, two NF-e ticked and the log of a
// refused CT-e tick. Exits 1 when the window could not be shown or saved.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/db/Field.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "platform/ui_qt/QtUi.h"
#include "platform/ui_qt/tests/QtTestSupport.h"
#include "purchasing/list/U_Nota_Entrada_Novo.h"
#include "testing/db/DatabaseFixture.h"

// Seeds a test database, drives the real form through its own handlers and saves one image per
// tab, printing the path of each image saved. Order matters: the rows must be stored before the
// search handler runs, and the window must be shown and its events pumped before a picture is
// taken.
int main(int argc, char** argv) {
    // The last argument, 0, keeps a platform already set in the environment, so the program can
    // also run on a real display. This has to come before QApplication, which picks its platform
    // plugin when constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string dir = argc > 1 ? argv[1] : ".";
    // A folder that already exists is accepted; one that cannot be created throws here, before the
    // database is touched.
    std::filesystem::create_directories(dir);
    QApplication app(argc, argv);
    if (!ui_qt::Install()) {
        std::fprintf(stderr, "renderer not installed\n");
        return 1;
    }
    testing_db::TestDatabase t;
    t.Database().Session().SetCompany(db::Value(1));
    // The connected database user is linked to company 1 below, whatever account the test logs in
    // with.
    const std::string usuario = t.Scalar("SELECT USER FROM DUAL").Text();
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO KORVA LTDA"},
                                   {"CGC", "12045078000101"}, {"UF", "MS"}, {"CODIGO_PAIS", 1058}});
    t.Insert("KORVA.USUARIO_EMPRESA", {{"USERNAME", usuario}, {"CODIGO_EMPRESA", 1}});
    t.Insert("KORVA.CONFIG_KORVA", {{"CODIGO_PAIS_EMPRESA", 1058}, {"CALCULO_FATURAMENTO", 1}});
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"UTILIZA_NFE", 1}, {"IDENTIFICACAO_AMBIENTE_NFE", 2}});
    t.Insert("KORVA_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 10}, {"RAZAO_SOCIAL", "FRIGOSUL FORNECEDORA LTDA"},
                                      {"CGC", "11222333000181"}});
    const core::TDateTime hoje = core::DateOf(core::Now());
    struct Linha {
        const char* especie;
        const char* situacao;
        const char* download;
        const char* evento;
        const char* confirmada;
        const char* emitente;
    };
    // A null evento marks a document with no manifest event, and here it goes with confirmada "N".
    // The second and fifth rows differ in the download flag alone.
    const Linha linhas[] = {{"NFE", "1", "N", nullptr, "N", "FRIGOSUL FORNECEDORA LTDA"},
                            {"NFE", "1", "N", "2", "S", "FRIGOSUL FORNECEDORA LTDA"},
                            {"NFE", "1", "N", "1", "S", "EMBALAGENS PANTANAL LTDA"},
                            {"NFE", "1", "N", "3", "S", "SAL GROSSO DO SUL LTDA"},
                            {"NFE", "1", "S", "2", "S", "FRIGOSUL FORNECEDORA LTDA"},
                            {"NFE", "3", "S", "2", "S", "EMBALAGENS PANTANAL LTDA"},
                            {"CTE", "1", "N", nullptr, "N", "TRANSPORTES CERRADO LTDA"}};
    int id = 0;
    for (const Linha& l : linhas) {
        ++id;
        // The number keeps the keys distinct: id 1 gives 4101 and id 7, the CT-e, gives 4107, and
        // it goes into the key twice.
        const std::string n = std::to_string(4100 + id);
        const std::string chave = std::string("5024031122233300018") + (l.especie[0] == 'C' ? "57" : "55") + "001" +
                                  "00000" + n + "1" + "0000" + n;
        t.Insert("KORVA_FIS.MDE_CONSULTARETORNO",
                 {{"ID_MDE_CONSULTARETORNO", id}, {"CODIGO_EMPRESA", 1}, {"CHAVE", chave}, {"NNF", 4100 + id},
                  {"SERIE", "1"}, {"CNPJ_EMITENTE", "11222333000181"}, {"NOME_EMITENTE", l.emitente},
                  {"DHEMI", hoje}, {"TIPO_CONSULTA", l.especie}, {"SITUACAO", l.situacao},
                  {"VALOR_TOTAL", 1500.25 * id}, {"XML_DOWNLOAD", l.download}, {"XML_EXPORTADO", l.download},
                  {"CIENCIAOPERACAO_CONFIRMADA", l.confirmada}});
        // The history row is tied to its document by the same access key; a document with a null
        // evento gets none.
        if (l.evento)
            t.Insert("KORVA_NFE.HISTORICO_MANIFESTO",
                     {{"ID_HISTORICO_MANIFESTO", id}, {"CHAVE_ACESSO", chave}, {"EVENTO", l.evento},
                      {"DATA_EVENTO", hoje}, {"WEBSERVICE_RETORNO", "AUTORIZADA|135|Evento registrado"}});
    }
    auto* f = ui::CreateForm<TF_Nota_Entrada_Novo>(ui::Application, F_Nota_Entrada_Novo);
    // Called by hand because the window itself is shown further down, once the tick and the log
    // lines are in place.
    f->FormShow(f);
    f->pgPrincipal->SetActivePage(f->tsImportacaoXML);
    f->btnLocalizaClick(f->btnLocaliza);
    // First plus two Next calls land on the third row in the order the search returned, so a
    // change of sort order moves the tick to another document.
    f->Q_ImportaXML->First();
    for (int i = 0; i < 2; ++i) f->Q_ImportaXML->Next();
    f->Q_ImportaXML->Edit();
    f->Q_ImportaXML->FieldByName("CHECK_DOC")->SetAsInteger(1);
    f->Q_ImportaXML->Post();
    // Both log lines are written directly: these calls neither refuse a tick nor contact a server.
    f->Log().Registra("Não é permitido selecionar NF-e e CTe simultaneamente!", recebidos::Cor::Vermelho);
    f->Log().Registra("Conectado no e-Doc (http://edoc.exemplo.com.br:8080). CNPJ: 12045078000101", recebidos::Cor::Preto);
    f->Show();
    qt_test::Pump();
    // The tab is selected again after Show, so the picture has the right page even if showing the
    // form changed it; the second pump lets that switch be drawn.
    f->pgPrincipal->SetActivePage(f->tsImportacaoXML);
    qt_test::Pump();
    const std::string path = (std::filesystem::path(dir) / "nota-entrada-importacao-xml.png").string();
    bool ok = ui_qt::SaveScreenshot(*f, path);
    if (ok) std::printf("%s\n", path.c_str());

    // The "Multi CTe" tab: a load list's CT-e refused with its reason, a complementary one.
    t.Insert("KORVA_VEN.ITEM_MULTICTE",
             {{"ID_ITEM_MULTICTE", 1}, {"SEQUENCIAL_ROMANEIO", 40}, {"PROTOCOLO_INTEGRACAO", 901}, {"CTE_NUMERO", 4570},
              {"CTE_SERIE", 1}, {"CTE_CHAVE_ACESSO", "50240301543298000149570010000045701246813576"},
              {"CTE_DATA_EMISSAO", hoje}, {"CTE_SITUACAO", "A"},
              {"CTE_LOG_ERROS", "Erro ao importar XML: Versão de XML não suportada! Apenas permitida versão 4.00 do "
                                "layout da NFe! - Chave de Acesso: 50240301543298000149570010000045701246813576"}});
    t.Insert("KORVA_VEN.ITEM_MULTICTE",
             {{"ID_ITEM_MULTICTE", 2}, {"SEQUENCIAL_ROMANEIO", 40}, {"PROTOCOLO_INTEGRACAO", 902}, {"CTE_NUMERO", 4571},
              {"CTE_SERIE", 1}, {"CTE_CHAVE_ACESSO", "50240301543298000149570010000045711246813573"},
              {"CTE_DATA_EMISSAO", hoje}, {"CTE_SITUACAO", "A"}});
    // This key equals that of the complementary CT-e inserted next, so that document is also among
    // the received ones.
    t.Insert("KORVA_FIS.MDE_CONSULTARETORNO", {{"ID_MDE_CONSULTARETORNO", 50}, {"CODIGO_EMPRESA", 1},
                                               {"CHAVE", "50240301543298000149570010000045721246813570"}});
    t.Insert("KORVA_VEN.MULTICTE_COMPLEMENTAR",
             {{"ID_MULTICTE_COMPLEMENTAR", 3}, {"PROTOCOLO_INTEGRACAO", 903}, {"CTE_NUMERO", 4572}, {"CTE_SERIE", 1},
              {"CTE_CHAVE_ACESSO", "50240301543298000149570010000045721246813570"}, {"CTE_DATA_EMISSAO", hoje},
              {"CTE_SITUACAO", "A"}});
    f->tsMultiCte->SetTabVisible(true);
    f->pgPrincipal->SetActivePage(f->tsMultiCte);
    // The search runs again because the Multi CTe rows were inserted after the first one.
    f->btnLocalizaClick(f->btnLocaliza);
    qt_test::Pump();
    const std::string multi = (std::filesystem::path(dir) / "nota-entrada-multi-cte.png").string();
    // When the first image failed, the second is not attempted and the exit code stays 1.
    ok = ok && ui_qt::SaveScreenshot(*f, multi);
    if (ok) std::printf("%s\n", multi.c_str());
    // Freed while the test database and QApplication, both locals of main, still exist.
    ui::FreeAndNil(F_Nota_Entrada_Novo);
    return ok ? 0 : 1;
}
