// Login confirmations: passwords proved against salted hashes, the dialogs'
// retries, cancel and messages, and the rights read for the confirmed user.
#include <gtest/gtest.h>

#include <string>

#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/ui/Input.h"
#include "shell/forms/SenhaBanco.h"
#include "shell/forms/U_Login_Confirmacao.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

using namespace ui;

// Seeds one account and one employee row, then drives three login dialogs against them as a user
// would. A dialog blocks inside ShowModal, so each test first registers an OnModal callback that
// types and clicks while the dialog is open. The outcome is read from the form's fields after
// ShowModal returns and before Free destroys it. The fixture is built anew for each test, so no
// test sees rows or dialogs left by another.
struct LoginTest : ::testing::Test {
    testing_db::TestDatabase db;
    uitest::Robot robot;
    void SetUp() override {
        db.Insert("KORVA.USUARIO_BANCO",
                  {{"USERNAME", "MARIA"}, {"SENHA_HASH", forms::GeraHashSenha("segredo1", 1000)}});
        // The two dispatch rights hold different values on purpose: a dialog that reads the wrong
        // column gives the wrong answer instead of passing by luck.
        db.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 7},
                                           {"NOME", "MARIA"},
                                           {"USERNAME", "MARIA"},
                                           {"PERMITE_CLIENTE_DEV_ROMANEIO", 1},
                                           {"ENCERRAR_ITEM_EXPEDICAO", 1},
                                           {"LIBERAR_EXPEDICAO", 0}});
    }
};

TEST_F(LoginTest, HashesAreSaltedAndChecked) {
    const std::string a = forms::GeraHashSenha("segredo1", 1000), b = forms::GeraHashSenha("segredo1", 1000);
    EXPECT_NE(a, b) << "each hash has its own salt";
    EXPECT_EQ(a.find("segredo1"), std::string::npos);
    struct Case {
        std::string senha, hash;
        // A stored text that can't be parsed, or one with zero rounds, has to come back as a plain
        // false; an exception would fail the test.
        bool ok;
    } cases[] = {{"segredo1", a, true},
                 {"segredo2", a, false},
                 {"SEGREDO1", a, false},
                 {"segredo1", "texto", false},
                 {"segredo1", "pbkdf2-sha256$0$00$00", false},
                 // Rounds past the bound (or past an int) are refused, not run for minutes.
                 {"segredo1", "pbkdf2-sha256$2000000000$00$" + std::string(64, '0'), false},
                 {"segredo1", "pbkdf2-sha256$99999999999$00$" + std::string(64, '0'), false},
                 {"segredo1", "pbkdf2-sha256$-5$00$" + std::string(64, '0'), false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.senha + " " + c.hash);
        EXPECT_EQ(forms::ConfereHashSenha(c.senha, c.hash), c.ok);
    }
}

TEST_F(LoginTest, ConfirmationRetriesUntilTheRightPassword) {
    auto* f = CreateForm<TF_Login_Confirmacao>(Application);
    robot.OnModal("TF_Login_Confirmacao", [&](Form&) {
        robot.Replace(*f->Usuario, "maria");
        for (const char* errada : {"x", "y"}) {
            robot.Replace(*f->Senha, errada);
            // The message is announced before the click because the dialog shows it while the
            // click is still being handled.
            robot.ExpectMessage(mtError, "Senha e usuário não combinam !");
            robot.Click(*f->B_OK);
            // A wrong password leaves the dialog open with the focus back on the password, which
            // is what lets both wrong attempts run inside one ShowModal.
            EXPECT_EQ(f->ActiveControl(), f->Senha);
            EXPECT_FALSE(f->conectou);
        }
        robot.Replace(*f->Senha, "SEGREDO1");  // typed in capitals, sent in lower case
        robot.Press(VK_RETURN);
    });
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_TRUE(f->conectou);
    // The name was typed as "maria" but is reported in capitals, as the account row stores it.
    EXPECT_EQ(f->current_user, "MARIA");
    EXPECT_TRUE(f->permiteClienteDevRomaneio());
    Free(f);

    f = CreateForm<TF_Login_Confirmacao>(Application);
    robot.OnModal("TF_Login_Confirmacao", [&](Form&) {
        EXPECT_EQ(f->Usuario->Text(), db.Database().Session().User()) << "the current user is proposed";
        robot.Press(*f->Senha, VK_ESCAPE);
    });
    EXPECT_EQ(f->ShowModal(), mrCancel);
    EXPECT_FALSE(f->conectou);
    Free(f);
}

TEST_F(LoginTest, VerificaSenhaReadsOnlyTheAskedRight) {
    // With encerra true the answer matches ENCERRAR_ITEM_EXPEDICAO, seeded as 1; with false it
    // matches LIBERAR_EXPEDICAO, seeded as 0.
    struct Case {
        bool encerra;
        bool liberado;
    } cases[] = {{true, true}, {false, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.encerra);
        auto* f = CreateForm<TF_Verifica_Senha>(Application);
        // The flag has to be set before ShowModal, since the login inside it decides which right
        // is read.
        f->encerra_item = c.encerra;
        robot.OnModal("TF_Verifica_Senha", [&](Form&) {
            robot.Replace(*f->Usuario, "maria");
            robot.Press(VK_RETURN);
            EXPECT_EQ(f->ActiveControl(), f->Senha) << "Enter moves to the password";
            EXPECT_EQ(f->Usuario->Text(), "MARIA");
            robot.Type(*f->Senha, "segredo1");
            robot.Press(VK_RETURN);
        });
        EXPECT_EQ(f->ShowModal(), mrOk);
        EXPECT_TRUE(f->Conectou);
        EXPECT_EQ(f->Usuario_Liberado(), c.liberado);
        Free(f);
    }
}

TEST_F(LoginTest, ExpedicaoLoginClosesAfterAWrongPassword) {
    auto* f = CreateForm<TF_ExpedicaoLogin>(Application);
    robot.OnModal("TF_ExpedicaoLogin", [&](Form&) {
        EXPECT_EQ(f->ActiveControl(), f->Senha);
        robot.Replace(*f->Usuario, "maria");
        robot.Replace(*f->Senha, "errada");
        robot.ExpectMessage(mtError, "Senha e usuário não combinam !");
        // Unlike the confirmation dialog, one wrong password ends this one: the callback makes no
        // second attempt and nothing cancels, yet ShowModal returns.
        robot.Click(*f->B_OK);
    });
    f->ShowModal();
    EXPECT_FALSE(f->Conectou);
    EXPECT_EQ(f->Current_User, "");
    Free(f);

    f = CreateForm<TF_ExpedicaoLogin>(Application);
    robot.OnModal("TF_ExpedicaoLogin", [&](Form&) {
        robot.Replace(*f->Usuario, "maria");
        robot.Replace(*f->Senha, "segredo1");
        robot.Click(*f->B_OK);
    });
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_TRUE(f->Conectou);
    EXPECT_EQ(f->Current_User, db.Database().Session().User()) << "the session's user, not the typed one";
    Free(f);
}

}  // namespace
