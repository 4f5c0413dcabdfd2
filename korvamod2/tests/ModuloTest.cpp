/*
 * Takes the module linked into the test program through its life, checking at each stage what its
 * module-wide objects hold and which calls it refuses. The fixture has already started the module
 * when a test body begins. Sincroniza then hands over the host's connection, which moves the state
 * from Carregado to Sincronizado and lets the entry points run; LibExit ends that until the
 * fixture resets the module. After the hand-over, host and Database1 share one session, so the
 * module reads the rows inserted through host. Windows and messages that open inside a call are
 * answered by robot expectations set before that call.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

#include "database/Schema.h"
#include "invoicing/workbench/U_Faturamento.h"
#include "korvamod2/HostEntryPoints.h"
#include "korvamod2/tests/ModuloFixture.h"
#include "korvamod2/tests/StandInLayouts.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/Routines.h"
#include "platform/ui/StdCtrls.h"
#include "shell/EntryPoints.h"
#include "shell/Traducao.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"
#include "shell/dialogs/C_PesquisaGlobal5Report.h"
#include "shell/forms/U_Erro.h"
#include "shell/forms/U_Notify.h"

using modulo::Estado;

namespace {

using Linha = testing_db::Row;

// Turns a refusal into text a test can compare. A call that returns normally gives the marker at
// the end rather than an empty string, so a missing exception cannot pass for an exception with an
// empty message.
std::string Mensagem(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(nothing raised)";
}

// SetUp has started the module but handed nothing over, so Database1 must still be closed and the
// language must be 1, the same value DBSync falls back to when it gets no usable one.
TEST_F(ModuloTeste, StartUpCreatesTheWindowsHiddenAndTouchesNoDatabase) {
    ASSERT_NE(F_Erro, nullptr);
    ASSERT_NE(DataModule_Library, nullptr);
    EXPECT_EQ(F_Erro->Caption(), "Mensagem");
    EXPECT_FALSE(F_Erro->Visible());
    EXPECT_FALSE(Database1().Connected());
    EXPECT_EQ(core::Settings().ShortDateFormat, "dd/mm/yyyy");
    EXPECT_EQ(siLangDispatcher_Main->ActiveLanguage(), 1);
    EXPECT_EQ(siLangDispatcher_Main->LangNames(3), "English");
    EXPECT_EQ(modulo::EstadoAtual(), Estado::Carregado);
}

// The four search dialogs are the module's own, made before the error window and
// kept, hidden, until LibExit.
TEST_F(ModuloTeste, TheSearchDialogsLiveFromStartUpToLibExit) {
    // Gives a component's place in the application's list, or -1 when the application does not own
    // it.
    auto posicao = [](const ui::Component* c) {
        for (int i = 0; i < ui::Application->ComponentCount(); ++i)
            if (ui::Application->Components(i) == c) return i;
        return -1;
    };
    // These copies are taken before the module does any work, so the comparison after the
    // workbench has run shows that the dialog is still the same object and not one made again.
    const ui::Form* dialogos[] = {F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobal5Report};
    const char* classes[] = {"TF_PesquisaGlobal", "TF_PesquisaGlobal2", "TF_PesquisaGlobal5",
                             "TF_PesquisaGlobal5Report"};
    // Starting at -1 makes the first comparison fail for a dialog that is missing from the list,
    // since posicao then also gives -1.
    int anterior = -1;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(classes[i]);
        ASSERT_NE(dialogos[i], nullptr);
        EXPECT_STREQ(dialogos[i]->ClassName(), classes[i]);
        EXPECT_FALSE(dialogos[i]->Visible());
        EXPECT_GT(posicao(dialogos[i]), anterior);  // created in this order, owned by the application
        anterior = posicao(dialogos[i]);
    }
    // The loop leaves the last dialog's place in anterior, so this puts the error window after all
    // four.
    EXPECT_LT(anterior, posicao(F_Erro));

    // Still there while the module works, and gone with it.
    Sincroniza();
    executa_faturamento(nullptr, false);
    // The modeless call leaves its window open, so the test frees it before the module ends.
    ui::FreeAndNil(F_Faturamento);
    EXPECT_EQ(F_PesquisaGlobal5Report, dialogos[3]);
    modulo::LibExit();
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    EXPECT_EQ(F_PesquisaGlobal2, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5Report, nullptr);
    // The null globals alone would not show that the windows were destroyed, so the application's
    // own list is searched too. The match is on the start of the class name, which the four
    // dialogs share.
    for (int i = 0; i < ui::Application->ComponentCount(); ++i) {
        const std::string nome = ui::Application->Components(i)->ClassName();
        EXPECT_EQ(nome.rfind("TF_PesquisaGlobal", 0), std::string::npos) << nome << " outlived LibExit";
    }
}

// Runs DBSync once per case on the same module, so a later case also shows that nothing stays from
// the one before. For example, "language 3" leaves 3 active, and the next case, whose value is
// "2,5", must bring it back to 1. Rows whose name starts with the marker are turned into Params in
// N_VALUE order and deleted; other rows are left alone. "*BDE*SERVER*BDE* NAME" loses both markers
// and becomes "SERVER NAME", and having no N_VALUE it comes after the row with 5.
TEST_F(ModuloTeste, DBSyncReplacesTheParamsWithTheHandOverRowsAndChoosesTheLanguage) {
    struct Caso {
        const char* nome;
        std::vector<Linha> linhas;
        std::string params;  // Database1's Params afterwards, lines joined by '|'
        int idioma;
        int sobram;  // rows left in the hand-over table
    } casos[] = {
        {"no rows", {}, "", 1, 0},
        {"language 3",
         {{{"NAME", "*BDE*LANGUAGE"}, {"C_VALUE", "3"}, {"N_VALUE", 1}},
          {{"NAME", "*BDE*USER NAME"}, {"C_VALUE", "joao"}, {"N_VALUE", 2}}},
         "LANGUAGE=3|USER NAME=joao",
         3,
         0},
        {"language not a whole number",
         {{{"NAME", "*BDE*LANGUAGE"}, {"C_VALUE", "2,5"}, {"N_VALUE", 1}}},
         "LANGUAGE=2,5",
         1,
         0},
        {"language not a number",
         {{{"NAME", "*BDE*LANGUAGE"}, {"C_VALUE", "Inglês"}, {"N_VALUE", 1}}},
         "LANGUAGE=Inglês",
         1,
         0},
        {"same name twice, in N_VALUE order",
         {{{"NAME", "*BDE*USER NAME"}, {"C_VALUE", "segundo"}, {"N_VALUE", 9}},
          {{"NAME", "*BDE*USER NAME"}, {"C_VALUE", "primeiro"}, {"N_VALUE", 3}}},
         "USER NAME=primeiro|USER NAME=segundo",
         1,
         0},
        {"marker not at the start",
         {{{"NAME", "X*BDE*LANGUAGE"}, {"C_VALUE", "3"}, {"N_VALUE", 1}},
          {{"NAME", "LANGUAGE"}, {"C_VALUE", "2"}, {"N_VALUE", 2}}},
         "",
         1,
         2},
        {"every marker removed, no N_VALUE last",
         {{{"NAME", "*BDE*SERVER*BDE* NAME"}, {"C_VALUE", "srv"}},
          {{"NAME", "*BDE*DEFAULT COMPANY"}, {"C_VALUE", "4"}, {"N_VALUE", 5}}},
         "DEFAULT COMPANY=4|SERVER NAME=srv",
         1,
         0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        host.Exec("DELETE FROM KORVA.KORVA_SESSION");
        if (!c.linhas.empty()) host.InsertRows("KORVA.KORVA_SESSION", c.linhas);
        // Three old entries are put in before each call. The case without rows expects an empty
        // list, so the hand-over replaces the Params even when it brings nothing.
        Database1().Params().SetText("SERVER NAME=ORCL\nDEFAULT COMPANY=1\nBATCH COUNT=200");
        Sincroniza();
        std::string params;
        // The bar goes before each entry but the first, so two entries read as "LANGUAGE=3|USER
        // NAME=joao" and their order is checked along with their text.
        for (int i = 0; i < Database1().Params().Count(); ++i) params += (i ? "|" : "") + Database1().Params()[i];
        EXPECT_EQ(params, c.params);
        EXPECT_EQ(siLangDispatcher_Main->ActiveLanguage(), c.idioma);
        EXPECT_EQ(host.Scalar("SELECT COUNT(*) FROM KORVA.KORVA_SESSION"), db::Value(c.sobram));
        EXPECT_TRUE(Database1().Connected());
        // Equal session pointers show that the module works on the host's own session and did not
        // open a second one.
        EXPECT_EQ(Database1().HandOver().session, Conexao().session);
    }
}

// Both rows become Params, as no duplicate is dropped. A lookup by name stops at the first, here
// the one with N_VALUE 1, and the language follows that lookup: 2, not 3.
TEST_F(ModuloTeste, DuplicateParamsAnswerTheFirst) {
    host.InsertRows("KORVA.KORVA_SESSION", {{{"NAME", "*BDE*LANGUAGE"}, {"C_VALUE", "2"}, {"N_VALUE", 1}},
                                            {{"NAME", "*BDE*LANGUAGE"}, {"C_VALUE", "3"}, {"N_VALUE", 2}}});
    Sincroniza();
    EXPECT_EQ(Database1().Params().Values("LANGUAGE"), "2");
    EXPECT_EQ(siLangDispatcher_Main->ActiveLanguage(), 2);
}

// The null check comes before any other step of DBSync: the Params are unchanged, no exception
// handler is installed and the state is still Carregado. Text() ends each line with a carriage
// return and line feed, hence the longer expected string.
TEST_F(ModuloTeste, ANullHandleIsRefusedBeforeAnythingChanges) {
    Database1().Params().SetText("SERVER NAME=ORCL");
    EXPECT_EQ(Mensagem([] { modulo::DBSync(nullptr, nullptr, nullptr); }),
              "korvamod2: DBSync recebeu um handle de banco de dados nulo.");
    EXPECT_EQ(Database1().Params().Text(), "SERVER NAME=ORCL\r\n");
    EXPECT_FALSE(ui::Application->OnException);
    EXPECT_EQ(modulo::EstadoAtual(), Estado::Carregado);
}

// Fixes how far DBSync gets when the read of the hand-over table fails. The handle is already
// adopted and the exception handler installed, but the old Params stay, because they are replaced
// after the rows have been read.
TEST_F(ModuloTeste, AMissingHandOverTableReachesTheHostWithTheHandleAdoptedAndParamsKept) {
    host.Exec("DROP TABLE KORVA.KORVA_SESSION");
    Database1().Params().SetText("SERVER NAME=ORCL");
    // The error number is looked for anywhere in the message, so the wording around it is free to
    // change.
    EXPECT_NE(Mensagem([this] { Sincroniza(); }).find("ORA-00942"), std::string::npos);
    EXPECT_EQ(Database1().HandOver().session, Conexao().session);
    EXPECT_EQ(Database1().Params().Values("SERVER NAME"), "ORCL");
    EXPECT_TRUE(ui::Application->OnException);
}

// The schema version is checked before the session rows are read. If the program is at version 7,
// the first case stores 8 and is told the database is newer; the second empties the table, which
// counts as version 0 and is told it is older. The order matters, because the UPDATE needs the row
// that the DELETE removes.
TEST_F(ModuloTeste, ADatabaseOfAnotherSchemaVersionIsRefusedNamingBoth) {
    const std::string mine = std::to_string(database::kSchemaVersion);
    const std::string later = std::to_string(database::kSchemaVersion + 1);
    struct Caso {
        std::string sql, message;
    } casos[] = {
        {"UPDATE KORVA.VERSAO_ESQUEMA SET VERSAO = " + later, "o banco de dados está na versão " + later +
                                                                  " do esquema e este programa usa a versão " + mine +
                                                                  ": o banco é mais novo que o programa"},
        {"DELETE FROM KORVA.VERSAO_ESQUEMA",
         "o banco de dados está na versão 0 do esquema e este programa usa a versão " + mine +
             ": o banco é mais antigo que o programa"},
    };
    Database1().Params().SetText("SERVER NAME=ORCL");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        host.Exec(c.sql);
        // Compares the start of the message up to the expected length, so text that follows it
        // does not matter.
        EXPECT_EQ(Mensagem([this] { Sincroniza(); }).substr(0, c.message.size()), c.message);
        // Nothing of the session was read, and the module works on no handle of that database.
        EXPECT_EQ(Database1().HandOver().session, nullptr);
        EXPECT_EQ(Database1().Params().Text(), "SERVER NAME=ORCL\r\n");
        EXPECT_EQ(modulo::EstadoAtual(), Estado::Carregado);
    }
    // A refusal is not final: once the right version is stored, the same module accepts the next
    // DBSync without being started again.
    host.Exec("INSERT INTO KORVA.VERSAO_ESQUEMA (VERSAO) VALUES (" + mine + ")");
    EXPECT_NO_THROW(Sincroniza());
    EXPECT_EQ(modulo::EstadoAtual(), Estado::Sincronizado);
}

// Covers both ends of the allowed period, for the workbench and for a print forwarder. The state
// is checked before the layout is reached, which is why a null note is enough here. The messages
// differ on the two sides, so a host can tell a call made too early from one made too late.
TEST_F(ModuloTeste, EntryPointsRefuseToRunBeforeDBSyncAndAfterLibExit) {
    EXPECT_EQ(Mensagem([] { korvamod2::executa_faturamento(nullptr, false); }),
              "korvamod2: executa_faturamento chamado antes de DBSync.");
    TF_Nota_Faturada* nota = nullptr;
    EXPECT_EQ(Mensagem([&] { entrypoints::DaFamilia<entrypoints::Familia::duplicata>("ex_teste_duplicata")(nota); }),
              "korvamod2: ex_teste_duplicata chamado antes de DBSync.");
    Sincroniza();
    modulo::LibExit();
    EXPECT_EQ(Mensagem([] { korvamod2::executa_faturamento(nullptr, true); }),
              "korvamod2: executa_faturamento chamado depois de LibExit.");
    // DBSync is refused as well, so a finished module cannot be brought back by handing it a
    // connection again.
    EXPECT_EQ(Mensagem([this] { Sincroniza(); }), "korvamod2: DBSync chamado depois de LibExit.");
    EXPECT_EQ(Mensagem([&] { entrypoints::DaFamilia<entrypoints::Familia::duplicata>("ex_teste_duplicata")(nota); }),
              "korvamod2: ex_teste_duplicata chamado depois de LibExit.");
    // A second LibExit does nothing and raises nothing, so a host may call it twice.
    EXPECT_NO_THROW(modulo::LibExit());
}

// Each global must be null after LibExit, so that later code finds no pointer to a destroyed
// object. The database also has to leave the name registry, or Find would still return it.
TEST_F(ModuloTeste, LibExitEmptiesEveryModuleWideReference) {
    Sincroniza();
    modulo::LibExit();
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    EXPECT_EQ(F_PesquisaGlobal2, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5Report, nullptr);
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_EQ(siLangDispatcher_Main, nullptr);
    EXPECT_EQ(cxLocalizer, nullptr);
    EXPECT_EQ(db::Database::Find("Data_Base"), nullptr);
    EXPECT_EQ(modulo::EstadoAtual(), Estado::Finalizado);
}

// The limit holds in both directions and includes its own value. Times count in days, so three
// hours are 3/24 = 0.125, a number that binary floating point holds exactly. The cases one minute
// to either side, 179/1440 = 0.1243 and 181/1440 = 0.1257, fall clearly inside and outside.
TEST_F(ModuloTeste, TheModalWorkbenchOpensOnlyWhenTheServerClockIsWithinThreeHours) {
    const core::TDateTime local = core::EncodeDateTime(2024, 3, 15, 12, 0, 0);
    const double minuto = 1.0 / 1440;
    struct Caso {
        const char* nome;
        double diferenca;  // server minus local
        bool abre;
    } casos[] = {
        {"2h59 ahead", 179 * minuto, true},  {"3h01 behind", -181 * minuto, false}, {"exactly 3h ahead", 0.125, true},
        {"exactly 3h behind", -0.125, true}, {"3h01 ahead", 181 * minuto, false},   {"same time", 0, true},
    };
    Sincroniza();
    // Holds the local clock still while the cases run. The server clock below is computed from the
    // same value, so the difference is exactly the one in the table.
    core::ScopedClock relogio(local);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Database1().Session().SetClock([&] { return local + c.diferenca; });
        bool aberta = false;
        // The expectation is set first because the modal call returns after its window has closed.
        // The handler has to set a modal result, which is what ends the window.
        if (c.abre)
            robot.OnModal("TF_Faturamento", [&](ui::Form& f) {
                aberta = true;
                EXPECT_EQ(f.Caption(), "Faturamento de Saída");
                f.SetModalResult(ui::mrCancel);
            });
        else robot.ExpectMessage(ui::mtWarning, "Data/hora do servidor é muito diferente do computador local.");
        executa_faturamento(nullptr, true);
        EXPECT_EQ(aberta, c.abre);
        // Holds in both outcomes: a modal workbench is released before the call returns, and a
        // refused one leaves nothing behind.
        EXPECT_EQ(F_Faturamento, nullptr);
        // Shows that the expected window or warning really came up. Without it, a refusal that
        // gave no warning would pass.
        EXPECT_EQ(robot.PendingExpectations(), 0);
    }
}

// With false the call returns while the window is open, and the global keeps pointing to it. The
// test must therefore free it, unlike after a modal call.
TEST_F(ModuloTeste, TheModelessWorkbenchStaysOpenAfterTheCall) {
    Sincroniza();
    executa_faturamento(nullptr, false);
    ASSERT_NE(F_Faturamento, nullptr);
    EXPECT_TRUE(F_Faturamento->Visible());
    EXPECT_FALSE(F_Faturamento->Modal());
    ui::FreeAndNil(F_Faturamento);
}

// Follows an error from a click to the error window. The handler's exception goes to the
// application's OnException, installed by DBSync, which opens TF_Erro as a modal window. The user
// sees the message without its error number and without the stack line, while sMensagemTecnica
// keeps the full original text.
TEST_F(ModuloTeste, AnErrorInAnEventHandlerIsShownTranslatedByTheErrorWindow) {
    host.InsertRows("KORVA.KORVA_SESSION", {{{"NAME", "*BDE*LANGUAGE"}, {"C_VALUE", "1"}, {"N_VALUE", 1}}});
    Sincroniza();
    auto* f = ui::CreateForm<ui::Form>(ui::Application);
    auto* b = new ui::Button(f);
    b->SetName("B_Faturar");
    b->SetParent(f);
    b->OnClick = [](ui::Component*) {
        throw core::Exception("ORA-20001: Romaneio já faturado.\nORA-06512: at line 1");
    };
    f->Show();
    std::string mostrada;
    // The memo is read while the window is open, and the button click then closes it so that the
    // robot's click on B_Faturar can return.
    robot.OnModal("TF_Erro", [&](ui::Form& e) {
        mostrada = robot.Get<ui::Memo>(e, "Memo1").Text();
        robot.Click(robot.Get(e, "SpeedButton1"));
    });
    robot.Click(*b);
    EXPECT_EQ(mostrada, "Romaneio já faturado.");
    EXPECT_EQ(F_Erro->sMensagemTecnica, "ORA-20001: Romaneio já faturado.\nORA-06512: at line 1");
    ui::Free(f);
}

TEST_F(ModuloTeste, EachForwarderHandsItsArgumentsUnchangedToItsLayout) {
    Sincroniza();
    using entrypoints::Familia;
    TF_Nota_Faturada* nota = nullptr;
    TF_Rel_Nota_Avulsa_Certificado_Inspecao* certificado = nullptr;
    db::Query* titulos = nullptr;
    print::TRDprint* rdprint = nullptr;
    ui::Component dono;
    auto* rd = reinterpret_cast<print::TRDprint*>(&rdprint);  // any address the layout must see as given

    entrypoints::DaFamilia<Familia::nota_saida>("ex_teste_nota_saida")(nota);
    EXPECT_EQ(ultimaChamada.layout, "TesteNotaSaida");
    EXPECT_EQ(ultimaChamada.primeiro, &nota);
    entrypoints::DaFamilia<Familia::nota_avulsa>("ex_TesteNotaAvulsa")(&dono, rd);
    EXPECT_EQ(ultimaChamada.layout, "TesteNotaAvulsa");
    EXPECT_EQ(ultimaChamada.primeiro, &dono);
    EXPECT_EQ(ultimaChamada.segundo, rd);
    entrypoints::DaFamilia<Familia::guia_transito>("ex_teste_guia_transito")(certificado);
    EXPECT_EQ(ultimaChamada.layout, "TesteGuiaTransito");
    EXPECT_EQ(ultimaChamada.primeiro, &certificado);
    entrypoints::DaFamilia<Familia::boleto>("ex_teste_boleto")(titulos, rdprint);
    EXPECT_EQ(ultimaChamada.layout, "TesteBoleto");
    EXPECT_EQ(ultimaChamada.primeiro, &titulos);
    EXPECT_EQ(ultimaChamada.segundo, &rdprint);
}

// Here Database1 opens its own file with no DBSync, so it prepares the session itself: it enables
// the role with the password from the environment and sets the company from DEFAULT COMPANY. "7"
// gives 7, while "x" and a missing entry both give 1.
TEST_F(ModuloTeste, AConnectionOfItsOwnPreparesTheSessionWithTheDefaultCompany) {
    std::string arquivo = ::testing::TempDir() + "korvamod2_proprio_" + std::to_string(getpid()) + ".db";
    // Clears what an interrupted run may have left. The process id in the name keeps test programs
    // that run at the same time on separate files.
    std::remove(arquivo.c_str());
    // The file and its journal go with the test, also when a check stops it early.
    struct Remove {
        db::Database& banco;
        const std::string& arquivo;
        ~Remove() {
            // The database is closed before its files are deleted, as an open connection could
            // still be using them.
            banco.Close();
            for (const char* fim : {"", "-wal", "-shm", "-journal"}) std::remove((arquivo + fim).c_str());
        }
    } limpa{Database1(), arquivo};
    struct Caso {
        const char* empresa;
        double esperada;
    } casos[] = {{"7", 7}, {"x", 1}, {nullptr, 1}};
    ::setenv("KORVA_SENHA_PAPEL", "SEGREDO29CARACTERESXYZ0123456", 1);
    Database1().SetTracing(true);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.empresa ? c.empresa : "missing");
        Database1().Close();
        // Replaces the whole list, so the DEFAULT COMPANY of the previous case is gone and the
        // last case really has none.
        Database1().Params().SetText("DATABASE NAME=" + arquivo);
        if (c.empresa) Database1().Params().Add(std::string("DEFAULT COMPANY=") + c.empresa);
        Database1().Open();
        const db::Value& v = Database1().Session().Company();
        ASSERT_TRUE(v.IsNumber());
        EXPECT_EQ(v.IsFloat() ? v.Float() : double(v.Integer()), c.esperada);
    }
    // An empty trace would make the loop below pass without checking a single statement.
    ASSERT_FALSE(Database1().Trace().empty());
    for (const auto& t : Database1().Trace()) {
        EXPECT_EQ(t.oracleText.find("SEGREDO"), std::string::npos) << t.oracleText;
        EXPECT_EQ(t.engineText.find("SEGREDO"), std::string::npos) << t.engineText;
    }
    Database1().Close();

    // Whatever the password holds but a double quote or a control character reaches the
    // role quoted, and is seen nowhere; those two are refused naming the setting.
    struct Senha {
        const char* senha;
        bool aceita;
    } senhas[] = {
        {"se'gr;edo--", true}, {"x'; DELETE FROM DUAL; --", true}, {"se\"gredo", false}, {"se\ngredo", false}};
    for (const Senha& c : senhas) {
        SCOPED_TRACE(c.senha);
        ::setenv("KORVA_SENHA_PAPEL", c.senha, 1);
        Database1().Close();
        Database1().Params().SetText("DATABASE NAME=" + arquivo);
        // Drops the statements of earlier openings, so that papel below can be set just by this
        // one.
        Database1().ClearTrace();
        const std::string erro = Mensagem([this] { Database1().Open(); });
        EXPECT_EQ(Database1().Connected(), c.aceita) << erro;
        if (!c.aceita) {
            EXPECT_EQ(erro.rfind("A senha do papel da aplicação (KORVA_SENHA_PAPEL) contém aspas duplas", 0), 0u)
                << erro;
        }
        // The password must not appear in the error either, not even when its own characters are
        // the reason for the refusal.
        EXPECT_EQ(erro.find(c.senha), std::string::npos) << erro;
        bool papel = false;
        for (const auto& t : Database1().Trace()) {
            EXPECT_EQ(t.oracleText.find(c.senha), std::string::npos) << t.oracleText;
            EXPECT_EQ(t.engineText.find(c.senha), std::string::npos) << t.engineText;
            // The role statement is traced with asterisks in place of the password. It must be
            // there for an accepted password and absent for a refused one, which shows that the
            // refusal comes before the statement is run.
            if (t.oracleText.rfind("SET ROLE KORVA_USER IDENTIFIED BY ***", 0) == 0) papel = true;
        }
        EXPECT_EQ(papel, c.aceita);
    }
    Database1().Close();

    // Without the setting the role cannot be enabled: the connection is refused.
    ::unsetenv("KORVA_SENHA_PAPEL");
    EXPECT_EQ(Mensagem([this] { Database1().Open(); }),
              "A senha do papel da aplicação não está configurada (KORVA_SENHA_PAPEL).");
    EXPECT_FALSE(Database1().Connected());
}

}  // namespace

namespace {

// Sends two searches of the notification window through the search dialog that the module created
// at start-up. The entity has two addresses, so the second search can show that a chosen address
// is added to the recipients and does not replace them.
TEST_F(ModuloTeste, TheNotificationWindowsSearchesRunThroughTheModulesSearchDialog) {
    Sincroniza();
    host.Insert("KORVA.PROCESSO_NOTIFICACAO",
                {{"ID_PROCESSO_NOTIFICACAO", 1}, {"REMETENTE_DEFAULT", "cobranca@korva.com.br"}});
    host.Insert("KORVA.AUTO_TEXTO", {{"ID_AUTO_TEXTO", 5},
                                     {"ASSUNTO", "Cobrança"},
                                     {"MENSAGEM", "Segue o boleto."},
                                     {"ID_PROCESSO_NOTIFICACAO", 1}});
    host.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 10}, {"CODIGO_ENTIDADE", 100}, {"NOME", "FRIGORIFICO SUL"}});
    host.InsertRows(
        "KORVA_VEN.ENTIDADE_EMAIL",
        {{{"ID_ENTIDADE_EMAIL", 101},
          {"ID_ENTIDADE", 10},
          {"TIPO_MAIL", "FI"},
          {"EMAIL", "financeiro@frigosul.com.br"}},
         {{"ID_ENTIDADE_EMAIL", 102}, {"ID_ENTIDADE", 10}, {"TIPO_MAIL", "CO"}, {"EMAIL", "vendas@frigosul.com.br"}}});
    // The list is keyed by the id as text, while the entry itself holds it as a number.
    TListaEntidades entidades;
    auto entidade = std::make_shared<TEntidade>();
    entidade->idEntidade = Variant(10);
    entidades.Add("10", entidade);
    auto* f = ui::CreateForm<TF_Notify>(ui::Application);
    f->gerenciarNotificacoes("KORVA_VEN.ENTIDADE", entidades, false, Variant(1), Variant(1));
    f->Show();

    // Each button opens the module's own TF_PesquisaGlobal5; a search that finds one row closes it.
    auto escolhe = [&](const char* texto) {
        // texto is captured by copy because the handler runs at the later click, when escolhe has
        // already returned and its parameter no longer exists.
        robot.OnModal("TF_PesquisaGlobal5", [&, texto](ui::Form& s) {
            robot.Type(robot.Get(s, "Word_Search"), texto);
            robot.Press(ui::VK_RETURN);
        });
    };
    escolhe("Cobr");
    robot.Click(*f->btnLocalizarAssunto);
    EXPECT_EQ(f->edtAssunto->Text(), "Cobrança");
    escolhe("vendas");
    robot.Click(*f->btnEmailDestinatario);
    // The search for "vendas" picks one address, so the other was in the field before it, and the
    // choice is joined to it with a semicolon.
    EXPECT_EQ(f->qryDestinatario->FieldByName("EMAIL")->AsString(),
              "financeiro@frigosul.com.br;vendas@frigosul.com.br");
    EXPECT_TRUE(robot.MessageTexts().empty());
    ui::Free(f);
}

}  // namespace

namespace {

// A configured name must match an entry point exactly and belong to the family asked for. The
// spaces around " ex_teste_nota_saida " are ignored, but upper and lower case count, so
// "ex_Teste_Duplicata" is unknown. "DBSync" exists but has the wrong family, and gets a message of
// its own.
TEST_F(ModuloTeste, AConfiguredPrintNameResolvesOnlyToAnEntryPointOfItsFamily) {
    Sincroniza();
    host.Insert("KORVA.CONFIG_KORVA", {{"IMPRIME_NOTA_SAIDA", " ex_teste_nota_saida "},
                                       {"IMPRIME_DUPLICATA", "ex_Teste_Duplicata"},
                                       {"IMPRIME_GUIA_TRANSITO", "DBSync"}});
    // The three banks give a valid name, a C library function that is not an entry point, and no
    // name at all. Bank 999 is left out on purpose, to reach the message for an unknown bank.
    host.InsertRows("KORVA_FIN.BANCO", {{{"CODIGO_BANCO", 237}, {"PROCEDURE_IMPRIME_BOLETO", "ex_teste_boleto"}},
                                        {{"CODIGO_BANCO", 1}, {"PROCEDURE_IMPRIME_BOLETO", "printf"}},
                                        {{"CODIGO_BANCO", 341}}});
    using entrypoints::Familia;
    EXPECT_STREQ(entrypoints::ExigeConfigurado("imprime_nota_saida", Familia::nota_saida).nome, "ex_teste_nota_saida");
    EXPECT_STREQ(entrypoints::ExigeBoletoDoBanco(237).nome, "ex_teste_boleto");
    const std::string p = "Não foi possível executar a impressão: ";
    struct Caso {
        std::function<void()> procura;
        std::string mensagem;
    } casos[] = {
        {[] { entrypoints::ExigeConfigurado("imprime_duplicata", Familia::duplicata); },
         p + "o ponto de entrada \"ex_Teste_Duplicata\" configurado em KORVA.CONFIG_KORVA.IMPRIME_DUPLICATA não "
             "existe neste módulo."},
        {[] { entrypoints::ExigeConfigurado("imprime_guia_transito", Familia::guia_transito); },
         p + "o ponto de entrada \"DBSync\" configurado em KORVA.CONFIG_KORVA.IMPRIME_GUIA_TRANSITO não é do tipo "
             "guia_transito."},
        {[] { entrypoints::ExigeConfigurado("imprime_certificado_inspecao", Familia::certificado_sanitario); },
         p + "nenhum ponto de entrada configurado em KORVA.CONFIG_KORVA.IMPRIME_CERTIFICADO_INSPECAO."},
        {[] { entrypoints::ExigeBoletoDoBanco(1); },
         p + "o ponto de entrada \"printf\" configurado em KORVA_FIN.BANCO.PROCEDURE_IMPRIME_BOLETO do banco 1 não "
             "existe neste módulo."},
        {[] { entrypoints::ExigeBoletoDoBanco(341); },
         p + "nenhum ponto de entrada configurado em KORVA_FIN.BANCO.PROCEDURE_IMPRIME_BOLETO do banco 341."},
        {[] { entrypoints::ExigeBoletoDoBanco(999); }, p + "o banco 999 não está cadastrado."},
    };
    // Compares the full text, since it must name the table, the column and, for a bank, its code.
    // A lookup that returns is recorded as a failure, and the remaining cases still run.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        try {
            c.procura();
            ADD_FAILURE() << "resolved";
        } catch (const core::Exception& e) {
            EXPECT_EQ(std::string(e.what()), c.mensagem);
        }
    }
}

}  // namespace
