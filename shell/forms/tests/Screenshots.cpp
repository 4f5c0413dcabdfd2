// Renders a small descendant of every base window as a real window (offscreen Qt)
// and saves one PNG each into the folder given, so they can be looked at:
//   korva_shell_forms_screenshots DIR
// Exits 1 when a window could not be shown or saved.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui_qt/QtUi.h"
#include "platform/ui_qt/tests/QtTestSupport.h"
#include "shell/forms/C_Consult_Form.h"
#include "shell/forms/C_Consult_Form5.h"
#include "shell/forms/C_DetailGrid2.h"
#include "shell/forms/C_DetailGrid5.h"
#include "shell/forms/C_DetailGrid7.h"
#include "shell/forms/C_EntryGrid2.h"
#include "shell/forms/C_EntryGrid5.h"
#include "shell/forms/C_Filter.h"
#include "shell/forms/C_Filter5.h"
#include "shell/forms/C_Global_Form.h"
#include "shell/forms/C_Global_Form5.h"
#include "shell/forms/C_Global_Form7.h"
#include "shell/forms/NumEdit.h"
#include "shell/forms/U_Login_Confirmacao.h"
#include "shell/forms/U_Notify.h"
#include "testing/db/DatabaseFixture.h"

namespace {

using namespace ui;

using qt_test::Pump;

using qt_test::Add;

// A query of a few employees for the grids.
struct Dados {
    // The source below is built from this query's address, so the query must be declared first;
    // members are destroyed in reverse, so the source goes before it.
    db::Query q;
    db::DataSource ds{&q};
    // Opens the query at once, so the test database must already exist and hold its rows when a
    // Dados is built. ORDER BY 1 sorts on CODIGO_FUNCIONARIO.
    Dados() {
        q.SetDatabaseName("Data_Base");
        q.SQL().SetText("SELECT CODIGO_FUNCIONARIO, NOME, USUARIO FROM KORVA_RH.FUNCIONARIO ORDER BY 1");
        q.SetCachedUpdates(true);
        q.SetUpdateTableName("KORVA_RH.FUNCIONARIO");
        q.Open();
    }
};

// What a typical descendant puts under the tool bar: a few fields and a grid.
void Conteudo(Form* f, db::DataSource* ds, bool grade = true) {
    // The 10 by 10 size is only a starting value: alClient stretches the panel over whatever room
    // the base form's own controls leave.
    auto* p = Add<Panel>(f, f, "pnlConteudo", 0, 0, 10, 10);
    p->SetAlign(TAlign::alClient);
    p->SetBevelOuter(Panel::TBevelCut::bvNone);
    Add<Label>(f, p, "lblCodigo", 12, 12, 60, 16)->SetCaption("Código");
    Add<Edit>(f, p, "edtCodigo", 80, 10, 80, 21)->SetText("1042");
    Add<Label>(f, p, "lblNome", 12, 40, 60, 16)->SetCaption("Nome");
    Add<Edit>(f, p, "edtNome", 80, 38, 300, 21)->SetText("FRIGORIFICO SUL LTDA");
    Add<Label>(f, p, "lblValor", 12, 68, 60, 16)->SetCaption("Valor");
    auto* n = Add<TNumEdit>(f, p, "edtValor", 80, 66, 120, 21);
    n->SetValue(1234567.5);
    // The grid is left out when the caller passes false, as for the two filter windows, or has no
    // data source.
    if (grade && ds) {
        auto* g = Add<DBGrid>(f, p, "Grid", 12, 100, 560, 160);
        g->SetDataSource(ds);
        g->AddColumn("CODIGO_FUNCIONARIO", "Código")->SetWidth(70);
        g->AddColumn("NOME", "Nome")->SetWidth(260);
        g->AddColumn("USUARIO", "Usuário")->SetWidth(120);
    }
}

// Points the base's MainTable at a query of its own, which is already open, and hands the base the
// grid it shows.
class TF_AmostraEntry2 : public TF_EntryGrid2 {
public:
    explicit TF_AmostraEntry2(Component* o) : TF_EntryGrid2(o) {
        SetCaption("Funcionários (TF_EntryGrid2)");
        MainTable = &dados.q;
        auto* g = Add<DBGrid>(this, this, "Grid", 0, 0, 10, 10);
        g->SetAlign(TAlign::alClient);
        g->SetDataSource(&dados.ds);
        g->AddColumn("CODIGO_FUNCIONARIO", "Código");
        g->AddColumn("NOME", "Nome")->SetWidth(260);
        Grid = g;
    }
    // Built after the base class but before the constructor body, so its address is valid and its
    // query open when the body links them.
    Dados dados;
};

// Unlike the sample above, it creates no query: it fills in the MainTable the base already has and
// ties the grid to the base's DS_MainTable.
class TF_AmostraEntry5 : public TF_EntryGrid5 {
public:
    explicit TF_AmostraEntry5(Component* o) : TF_EntryGrid5(o) {
        SetCaption("Funcionários (TF_EntryGrid5)");
        MainTable->SQL().SetText("SELECT CODIGO_FUNCIONARIO, NOME, USUARIO FROM KORVA_RH.FUNCIONARIO ORDER BY 1");
        MainTable->SetUpdateTableName("KORVA_RH.FUNCIONARIO");
        auto* g = Add<DBGrid>(this, this, "Grid", 0, 0, 10, 10);
        g->SetAlign(TAlign::alClient);
        g->SetDataSource(DS_MainTable);
        g->AddColumn("CODIGO_FUNCIONARIO", "Código");
        g->AddColumn("NOME", "Nome")->SetWidth(260);
        Grid = g;
    }
};

}  // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a platform the caller has already set, so the windows can be sent to a
    // real display. It must come before QApplication, which reads the variable when constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string dir = argc > 1 ? argv[1] : ".";
    std::filesystem::create_directories(dir);
    QApplication app(argc, argv);
    if (!ui_qt::Install()) {
        std::fprintf(stderr, "renderer not installed\n");
        return 1;
    }
    // falhas counts both reported exceptions and unsaved pictures; n numbers the pictures.
    int falhas = 0, n = 0;
    {
        // Declared first in this block, so it outlives the queries declared below; the whole block
        // ends before the renderer is uninstalled.
        testing_db::TestDatabase db;
        db.InsertRows(
            "KORVA_RH.FUNCIONARIO",
            {{{"CODIGO_FUNCIONARIO", 1}, {"NOME", "ANA PAULA"}, {"USUARIO", "ANA"}, {"CODIGO_EMPRESA", 1}},
             {{"CODIGO_FUNCIONARIO", 2}, {"NOME", "BRUNO COSTA"}, {"USUARIO", "BRUNO"}, {"CODIGO_EMPRESA", 1}},
             {{"CODIGO_FUNCIONARIO", 3}, {"NOME", "CARLA DIAS"}, {"USUARIO", "CARLA"}, {"CODIGO_EMPRESA", 1}}});
        db.Insert("KORVA.PROCESSO_NOTIFICACAO",
                  {{"ID_PROCESSO_NOTIFICACAO", 1}, {"REMETENTE_DEFAULT", "cobranca@korva.com.br"}});
        db.InsertRows("KORVA_VEN.ENTIDADE",
                      {{{"ID_ENTIDADE", 10}, {"CODIGO_ENTIDADE", 100}, {"NOME", "FRIGORIFICO SUL LTDA"}},
                       {{"ID_ENTIDADE", 20}, {"CODIGO_ENTIDADE", 200}, {"NOME", "CASA DE CARNES NORTE"}}});
        // Only entity 10 gets an address; entity 20 has none, so the notification window is given
        // one entity of each kind.
        db.Insert("KORVA_VEN.ENTIDADE_EMAIL", {{"ID_ENTIDADE_EMAIL", 1},
                                               {"ID_ENTIDADE", 10},
                                               {"TIPO_MAIL", "FI"},
                                               {"EMAIL", "financeiro@frigosul.com.br"}});
        // An exception that reaches the application is counted and the run goes on, so one bad
        // window does not stop the later pictures but still makes the exit code 1.
        Application->OnException = [&](Component*, const std::exception& e) {
            std::fprintf(stderr, "error: %s\n", e.what());
            ++falhas;
        };
        Dados dados;

        // Shows, saves and frees one form. The caller must not use the pointer afterwards.
        auto foto = [&](Form* f) {
            f->Show();
            // Lets Qt handle the pending show and paint events; without this the picture could be
            // taken before the window is drawn.
            Pump();
            char nome[16];
            // The counter rises before saving, so a failed window leaves a gap in the numbering.
            // The first form gives the prefix "01-", the tenth "10-", which keeps the files in
            // call order and their names distinct even if two classes report the same ClassName.
            std::snprintf(nome, sizeof nome, "%02d-", ++n);
            const std::string path =
                (std::filesystem::path(dir) / (nome + std::string(f->ClassName()) + ".png")).string();
            if (ui_qt::SaveScreenshot(*f, path)) {
                std::printf("%s\n", path.c_str());
            } else {
                std::fprintf(stderr, "not saved: %s\n", path.c_str());
                ++falhas;
            }
            Free(f);
            Pump();
        };
        // Returns the same form so that the call can sit inside foto. Every grid made this way
        // shares the one dados.ds, which belongs to this block and not to the forms.
        auto comConteudo = [&](Form* f, const char* caption, bool grade = true) {
            f->SetCaption(caption);
            Conteudo(f, &dados.ds, grade);
            return f;
        };

        foto(comConteudo(CreateForm<TF_Global_Form>(Application), "Amostra de TF_Global_Form"));
        foto(comConteudo(CreateForm<TF_Single_Form>(Application), "Amostra de TF_Single_Form"));
        foto(comConteudo(CreateForm<TF_Consult_Form>(Application), "Amostra de TF_Consult_Form"));
        foto(comConteudo(CreateForm<TF_Global_Form5>(Application), "Amostra de TF_Global_Form5"));
        foto(comConteudo(CreateForm<TF_Single_Form5>(Application), "Amostra de TF_Single_Form5"));
        foto(comConteudo(CreateForm<TF_Consult_Form5>(Application), "Amostra de TF_Consult_Form5"));
        foto(comConteudo(CreateForm<TFilter>(Application), "Amostra de TFilter", false));
        foto(comConteudo(CreateForm<TFilter5>(Application), "Amostra de TFilter5", false));
        foto(comConteudo(CreateForm<TCF_Global_Form7>(Application), "Amostra de TCF_Global_Form7"));
        // The two entry samples build their own caption and grid, so they skip comConteudo.
        foto(CreateForm<TF_AmostraEntry2>(Application));
        foto(CreateForm<TF_AmostraEntry5>(Application));
        foto(comConteudo(CreateForm<TF_DetailGrid2>(Application), "Amostra de TF_DetailGrid2"));
        foto(comConteudo(CreateForm<TF_DetailGrid5>(Application), "Amostra de TF_DetailGrid5"));
        foto(comConteudo(CreateForm<TCF_DetailGrid7>(Application), "Amostra de TCF_DetailGrid7"));
        foto(CreateForm<TF_Login_Confirmacao>(Application));
        foto(CreateForm<TF_Verifica_Senha>(Application));
        foto(CreateForm<TF_ExpedicaoLogin>(Application));

        TListaEntidades entidades;
        // The ids match the ENTIDADE rows inserted above, and each entity is keyed by its id as
        // text, "10" and "20".
        for (int id : {10, 20}) {
            auto e = std::make_shared<TEntidade>();
            e->idEntidade = id;
            entidades.Add(std::to_string(id), e);
        }
        auto* notify = CreateForm<TF_Notify>(Application);
        notify->gerenciarNotificacoes("KORVA_VEN.ENTIDADE", entidades, true, Variant(1), Variant(1));
        // Set after gerenciarNotificacoes, so these texts replace anything that call may have put
        // in the two fields.
        notify->edtAssunto->SetText("Boleto de cobrança");
        notify->meMensagens->SetText("Prezado cliente,\nsegue o boleto em anexo.");
        // The attachment is described by text alone: no file is created at this path, and the size
        // is a given string, not a measured one.
        TAnexo anexo;
        anexo.nomeArquivo = "boleto-1042.pdf";
        anexo.caminhoArquivo = "/tmp/boleto-1042.pdf";
        anexo.tamanhoArquivo = "48,2 Kb";
        notify->adicionarAnexo(anexo, Variant(0));
        foto(notify);

        // The handler holds references to locals of main, so it is removed before they go out of
        // scope.
        Application->OnException = nullptr;
    }
    // Runs once the forms, queries and database are gone, while the QApplication is still alive.
    ui_qt::Uninstall();
    // The count itself is not returned: an exit status keeps only eight bits on Linux, so 256
    // failures would read as 0.
    return falhas == 0 ? 0 : 1;
}
