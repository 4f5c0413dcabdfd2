// The truck weighing of the invoice run: the tolerance, the difference written on the
// weighing's load lists, the verification window, and the release with its notice
// mailed to the superiors through a loopback SMTP server.
#include <sqlite3.h>

#include "invoicing/weighing/U_PesagemJustificativaDivergenciaCarregamento.h"
#include "invoicing/weighing/U_VerificaPeso.h"
#include "invoicing/tests/Fixture.h"
#include "platform/core/Format.h"
#include "platform/net/Mail.h"
#include "platform/net/tests/SmtpSink.h"
#include "shell/forms/SenhaBanco.h"
#include "shell/forms/U_Login_Confirmacao.h"
#include "testing/files/TempDir.h"

namespace fat {
namespace {

using smtp_test::Modo;
using smtp_test::SmtpSink;

// Weighing 500 carries load lists 10 (6,000 kg of boxes, 2 hooks of 100 kg) and 11
// (3,700 kg, 1 pallet of 100 kg): 10,000 kg loaded. The company tolerates 50 kg more
// and 30 kg less on the scale.
struct Pesagem : Bancada {
    // Directory given to the SMTP sinks. As a fixture member it outlives the sinks, which are
    // locals of the test bodies.
    testing_files::TempDir dir{"korva_pesagem"};

    void SetUp() override {
        Bancada::SetUp();
        // Hooks and pallets are stored on a load list as counts, and these averages turn them into
        // weight: 2 hooks become 200 kg and 1 pallet 100 kg. The base SetUp has to run first,
        // because the statements and helpers here work on the database it prepares.
        t.Exec(
            "UPDATE KORVA_VEN.PARAMETROS SET PESO_MAXIMO_BALANCAO = 50, PESO_MINIMO_BALANCAO = 30, "
            "PESO_MEDIO_GANCHO = 100, PESO_MEDIO_PALLET = 100 WHERE CODIGO_EMPRESA = 1");
        Romaneio(10, {{"ID_PESAGEM", 500}, {"QUANTIDADE_GANCHO", 2}});
        Romaneio(11, {{"ID_PESAGEM", 500}, {"QUANTIDADE_PALLET", 1}});
        Romaneio(12);  // another truck
        Carga(10, 6000);
        Carga(11, 3700);
        // Both users have a working password and differ in the release right, 1 against 0, so a
        // refusal of the second one can only come from the right.
        t.Insert("KORVA.USUARIO_BANCO",
                 {{"USERNAME", "JOANA"}, {"SENHA_HASH", forms::GeraHashSenha("balanca1", 1000)}});
        t.Insert("KORVA.USUARIO_BANCO",
                 {{"USERNAME", "PEDRO"}, {"SENHA_HASH", forms::GeraHashSenha("balanca2", 1000)}});
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1},
                                          {"NOME", "JOANA"},
                                          {"USERNAME", "JOANA"},
                                          {"LIBERA_CARREGAMENTO_DIVERGENTE", 1}});
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 2},
                                          {"NOME", "PEDRO"},
                                          {"USERNAME", "PEDRO"},
                                          {"LIBERA_CARREGAMENTO_DIVERGENTE", 0}});
        // Joana answers to two superiors; one of them has a personal and a financial address.
        int entidade = 70;
        // Superior 3 gets entity 70 and superior 4 entity 71, the ids that the Email calls below
        // attach addresses to.
        for (int chefe : {3, 4}) {
            t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", entidade}});
            t.Insert("KORVA_RH.FUNCIONARIO",
                     {{"CODIGO_FUNCIONARIO", chefe}, {"NOME", "CHEFE"}, {"ID_ENTIDADE", entidade}});
            t.Insert("KORVA_RH.FUNCIONARIO_SUBORDINADO",
                     {{"CODIGO_FUNCIONARIO", chefe}, {"CODIGO_FUNCIONARIO_SUBORDINADO", 1}});
            ++entidade;
        }
        Email(70, "PE", "gerente@frig.com.br");
        // A decoy for the recipient list: the mail test expects the two PE addresses and not this
        // one, although it belongs to the same superior.
        Email(70, "FI", "financeiro@frig.com.br");
        Email(71, "PE", "diretor@frig.com.br");
    }

    // Running key for the address rows. Each test gets a new fixture object, so it starts at 1
    // again.
    int email_ = 1;
    void Email(int entidade, const char* tipo, const std::string& endereco) {
        t.Insert(
            "KORVA_VEN.ENTIDADE_EMAIL",
            {{"ID_ENTIDADE_EMAIL", email_++}, {"ID_ENTIDADE", entidade}, {"TIPO_MAIL", tipo}, {"EMAIL", endereco}});
    }
    // Puts one order on the load list and overwrites its item weights. Net is kept 100 kg below
    // gross so that a sum over the wrong column shows: with both loads it would give 5,900 + 3,600
    // + 300 = 9,800 instead of 10,000.
    void Carga(int romaneio, double bruto) {
        int p = Pedido(romaneio);
        t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = " + std::to_string(bruto - 100) +
               ", QUANTIDADE_PESO_BRUTO = " + std::to_string(bruto) +
               " WHERE SEQUENCIAL_PEDIDO = " + std::to_string(p));
    }
    // The weighing with the given net weight (tare 12,000 kg).
    void Balanca(const std::string& liquido, const char* placa = "ABC-1D23", const char* parcial = nullptr) {
        // The net weight is spliced in as SQL text, so a caller can give grams exactly, as in
        // 10050.001, and the gross follows as 12000 plus net. The id is fixed at 500, the weighing
        // that load lists 10 and 11 point to. Without a partial weight the column is NULL and the
        // weighing counts as an ordinary one, not one at the loading dock.
        t.Exec(
            "INSERT INTO KORVA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, PLACA, DATA_CRIACAO, TARA, PESO_BRUTO, "
            "PESO_LIQUIDO, PESO_BRUTO_PARCIAL) VALUES (500, 1, '" +
            std::string(placa) + "', SYSDATE, 12000, 12000 + " + liquido + ", " + liquido + ", " +
            (parcial ? parcial : "NULL") + ")");
    }
    // Points the outgoing mail of company 1 at a sink on this machine. The port comes from the
    // sink, so the sink has to be constructed before this is called. Authentication is switched on
    // in both modes, which is what lets the test without TLS show that no login is attempted.
    void Correio(int ssl, int porta) {
        t.Exec("UPDATE KORVA_FIS.EMPRESA SET SMTP = '127.0.0.1', POP3 = 110, PORTA = " + std::to_string(porta) +
               ", MAIL_FATURAMENTO_SAIDA = 'faturamento@frig.com.br', SENHA_FATURAMENTO = 'n4o-mostrar', "
               "POSSUI_CONEXAO_SEGURA_SSL = " +
               std::to_string(ssl) + ", UTILIZA_AUTENTICACAO_SERVIDOR = 1 WHERE CODIGO_EMPRESA = 1");
    }
    // The stored differences of load lists 10, 11 and 12 in that order, "-" for NULL, for example
    // "50,001 50,001 -". List 12 is on another truck, so its place should stay "-".
    std::string Diferencas() {
        std::string out;
        for (int r : {10, 11, 12}) {
            db::Value v = t.Scalar("SELECT DIFERENCA_PESO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " +
                                   std::to_string(r));
            // SQLite may return a whole number as an integer and 50.001 as a float. Both are
            // brought to double, so they print with the same three decimals.
            out += (out.empty() ? "" : " ") +
                   (v.IsNull() ? std::string("-")
                               : core::FormatFloat("0.000", v.IsInteger() ? double(v.Integer()) : v.Float()));
        }
        return out;
    }
    // Logs in through the password dialog as `usuario`.
    void Entra(const std::string& usuario, const std::string& senha) {
        // This only registers the answer; nothing opens yet. It must be called before the click
        // that opens the dialog, since that click does not return until the dialog closes. The
        // strings are captured by copy because the handler runs after this method has returned.
        robot.OnModal("TF_Verifica_Senha", [=, this](ui::Form& f) {
            auto& d = static_cast<TF_Verifica_Senha&>(f);
            robot.Replace(*d.Usuario, usuario);
            robot.Replace(*d.Senha, senha);
            robot.Click(*d.B_OK);
        });
    }
};

TEST_F(Pesagem, ToleranceAtTheLimitPassesAndOneGramMoreIsWrittenOnEveryLoadListOfTheWeighing) {
    struct Caso {
        const char* liquido;
        const char* fleetMax;  // the vehicle's fleet type; null: none
        const char* fleetMin;
        const char* diferencas;
        // Whether the window is expected. The check's result is the opposite, because the handler
        // leaves the window without releasing.
        bool janela;
    } casos[] = {
        {"10050", nullptr, nullptr, "0,000 0,000 -", false},       // +50: at the maximum
        {"10050.001", nullptr, nullptr, "50,001 50,001 -", true},  // one gram above
        {"9970", nullptr, nullptr, "0,000 0,000 -", false},        // -30: at the minimum
        {"9969.999", nullptr, nullptr, "-30,001 -30,001 -", true},
        {"10080", "80", "10", "0,000 0,000 -", false},  // the fleet type's limits replace the company's
        {"9989.999", "80", "10", "-10,001 -10,001 -", true},
        {"10080", "80", "0", "80,000 80,000 -", true},  // one limit only: the company's stay
    };
    for (auto& c : casos) {
        SCOPED_TRACE(c.liquido);
        // The cases share one database. A fleet type left from the case before would replace the
        // company's limits, and an old difference could pass for a newly written one.
        t.Exec("DELETE FROM KORVA_PEC.PESAGEM");
        t.Exec("DELETE FROM KORVA_FRO.EQUIPAMENTO");
        t.Exec("DELETE FROM KORVA_FRO.TIPO_FROTA");
        t.Exec("UPDATE KORVA_VEN.ROMANEIO SET DIFERENCA_PESO = NULL");
        Balanca(c.liquido);
        if (c.fleetMax) {
            t.Exec(std::string("INSERT INTO KORVA_FRO.TIPO_FROTA (CODIGO_TIPO, PESO_MAXIMO_FROTA_BALANCAO, "
                               "PESO_MINIMO_FROTA_BALANCAO) VALUES (9, ") +
                   c.fleetMax + ", " + c.fleetMin + ")");
            // The plate is stored here without the hyphen that the weighing carries (ABC-1D23), so
            // the fleet limits are found only if the lookup disregards it.
            t.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", 1}, {"PLACA", "ABC1D23"}, {"CODIGO_TIPO", 9}});
        }
        auto* f = Abre();
        bool viu = false;
        // A handler is registered only where a window is due, and viu proves that it ran, so a
        // case cannot pass merely because the check returned the right value.
        if (c.janela)
            robot.OnModal("TF_VerificaPeso", [&](ui::Form& w) {
                viu = true;
                robot.Click(*static_cast<TF_VerificaPeso&>(w).B_Sair);
            });
        // Closing the window without a release ends the run.
        EXPECT_EQ(f->pesagem.ConfereDiferencaPeso(10), !c.janela);
        EXPECT_EQ(viu, c.janela);
        EXPECT_EQ(Diferencas(), c.diferencas);
        // Binds only in the cases with a window; where none opens, the state of the query is left
        // open.
        EXPECT_FALSE(f->pesagem.Q_Pesagem->Active() && c.janela) << "the window closes the weighing queries";
        // The next case opens a workbench of its own.
        ui::FreeAndNil(F_Faturamento);
    }
}

// At 10,100 kg the weighing is 100 over, twice the company's maximum, so a true result here comes
// from the recorded release and not from the tolerance. No window handler is registered.
TEST_F(Pesagem, AReleasedDivergenceIsKeptAndOpensNoWindow) {
    Balanca("10100");
    t.Exec(
        "UPDATE KORVA_VEN.ROMANEIO SET DIFERENCA_PESO = 100, DATA_LIBERACAO_PESO = SYSDATE, "
        "USUARIO_LIBERACAO_PESO = 'JOANA', JUSTIFICATIVA_LIBERACAO_PESO = 'balança com defeito' WHERE ID_PESAGEM = "
        "500");
    auto* f = Abre();
    EXPECT_TRUE(f->pesagem.ConfereDiferencaPeso(11));
    // The check writes to the load lists, so this makes sure it did not wipe the earlier release
    // while doing so.
    EXPECT_EQ(t.Scalar("SELECT USUARIO_LIBERACAO_PESO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 11"),
              db::Value("JOANA"));
}

TEST_F(Pesagem, TheWindowShowsTheWeighingTheLoadListAndTheDifference) {
    Balanca("10100");
    auto* f = Abre();
    robot.OnModal("TF_VerificaPeso", [&](ui::Form& w) {
        auto& v = static_cast<TF_VerificaPeso&>(w);
        EXPECT_EQ(v.Caption(), "Verificação de Pesos");
        // 10,100 on the scale less 10,000 loaded; the sign is plus when the scale shows more.
        EXPECT_EQ(v.lbl_dif_peso_bruto->Caption(), "100,000");
        EXPECT_TRUE(v.gbDiferenca->Visible());
        EXPECT_FALSE(v.gbDiferencaLocalEmbarque->Visible());
        auto texto = [&](const char* nome) { return robot.Get<ui::DBText>(v, nome).Caption(); };
        // The window shows two scopes side by side. 6.200,000 is load list 10 alone, the one
        // passed to the check, as 6,000 of boxes plus 200 of hooks. 10.000,000 covers the whole
        // weighing, adding the 3,700 and the 100 kg pallet of list 11. The scale weight is shown
        // without decimals, the load-list weights with three.
        EXPECT_EQ(texto("edtPesoLiquidoPesagem"), "10.100");
        EXPECT_EQ(texto("edtPesoBrutoRomaneio"), "6.200,000");  // boxes and the two hooks
        EXPECT_EQ(texto("edtPesoGancho"), "200,000");
        EXPECT_EQ(texto("edtPesoBrutoRomaneios"), "10.000,000");
        EXPECT_EQ(texto("edtRomaneios"), "10, 11");
        robot.Click(*v.B_Sair);
    });
    EXPECT_FALSE(f->pesagem.ConfereDiferencaPeso(10));
}

// The partial weight splits the weighing in two. 21,850 less the tare of 12,000 is 9,850 against
// 9,800 of boxes and pallet, so +50. The remaining 150 against 200 of hooks gives -50. The two
// cancel out in the total, and the total is what decides whether the window opens.
TEST_F(Pesagem, AtTheLoadingDockBoxesAndCarcassesAreComparedApart) {
    // Boxes and pallet 9,800 kg against a partial weighing of 9,850 net; 200 kg of
    // hooks against 150 kg after it.
    Balanca("10000", "ABC-1D23", "21850");
    auto* f = Abre();
    // Registered before the first check but used by the second, as the first opens no window.
    robot.OnModal("TF_VerificaPeso", [&](ui::Form& w) {
        auto& v = static_cast<TF_VerificaPeso&>(w);
        EXPECT_FALSE(v.gbDiferenca->Visible());
        EXPECT_TRUE(v.gbDiferencaLocalEmbarque->Visible());
        EXPECT_EQ(robot.Get<ui::DBText>(v, "edtDiferencaCaixaria").Caption(), "50,000");
        EXPECT_EQ(robot.Get<ui::DBText>(v, "edtDiferencaTendal").Caption(), "-50,000");
        robot.Click(*v.B_Sair);
    });
    // In total nothing is missing: no window.
    EXPECT_TRUE(f->pesagem.ConfereDiferencaPeso(10));
    // Raises the total difference to 100 and brings the window up. Only the net weight changes:
    // the gross stays at 22,000, and 22,000 - 21,850 is still 150, so the carcass figure expected
    // above remains -50.
    t.Exec("UPDATE KORVA_PEC.PESAGEM SET PESO_LIQUIDO = 10100");
    EXPECT_FALSE(f->pesagem.ConfereDiferencaPeso(10));
}

TEST_F(Pesagem, AUserWithoutTheRightCannotReleaseEvenWithTheRightPassword) {
    Balanca("10100");
    auto* f = Abre();
    robot.OnModal("TF_VerificaPeso", [&](ui::Form& w) {
        auto& v = static_cast<TF_VerificaPeso&>(w);
        // The login answer and the expected warning are both set up before the click, because the
        // click runs through the login and the refusal before it returns. The verification window
        // is still open afterwards and has to be left through B_Sair.
        Entra("PEDRO", "balanca2");
        robot.ExpectMessage(ui::mtWarning, "Usuário sem permissão para Liberar Divergência de Peso!");
        robot.Click(*v.btnLiberarDivergencia);
        robot.Click(*v.B_Sair);
    });
    EXPECT_FALSE(f->pesagem.ConfereDiferencaPeso(10));
    // MAX skips nulls, so a null result means that no load list at all carries a releasing user.
    EXPECT_TRUE(t.Scalar("SELECT MAX(USUARIO_LIBERACAO_PESO) FROM KORVA_VEN.ROMANEIO").IsNull());
}

// The release step alone: every load list of the weighing gets the user and the text, the
// other truck's load list nothing.
TEST_F(Pesagem, TheReleaseStepWritesTheLoadListsOfItsWeighingOnly) {
    // Called directly, without window, login or mail, as the method is static and takes all it
    // needs as arguments.
    TF_PesagemJustificativaDivergenciaCarregamento::LiberaPesagem(500, "JOANA", "Balança calibrada ontem");
    for (int r : {10, 11, 12}) {
        SCOPED_TRACE(r);
        const std::string w = " FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + std::to_string(r);
        // Folds the three release columns into one text, so that a single comparison covers them
        // and a half-written release shows. The date depends on the clock and is therefore checked
        // only for presence.
        EXPECT_EQ(t.Scalar("SELECT NVL(USUARIO_LIBERACAO_PESO, '-') || '/' || NVL(JUSTIFICATIVA_LIBERACAO_PESO, '-') "
                           "|| '/' || CASE WHEN DATA_LIBERACAO_PESO IS NULL THEN '-' ELSE 'data' END" + w)
                      .Text(),
                  r == 12 ? "-/-/-" : "JOANA/Balança calibrada ontem/data");
    }
}

// A stored hash that asks for more rounds than any of ours (a tampered row, or one from
// elsewhere) is refused as a wrong password, never derived for minutes while the window
// waits; the user's right to release does not matter then.
TEST_F(Pesagem, AStoredHashAskingForRoundsPastTheCapIsAWrongPassword) {
    // The fields of the hash are parted by "$"; the second is the round count, here two thousand
    // million.
    t.Insert("KORVA.USUARIO_BANCO",
             {{"USERNAME", "MARCOS"},
              {"SENHA_HASH", "pbkdf2-sha256$2000000000$" + std::string(32, 'a') + "$" + std::string(64, '0')}});
    // This user does have the right, so if the login went through, the release would go on to the
    // justification window, for which this test has no handler.
    t.Insert(
        "KORVA_RH.FUNCIONARIO",
        {{"CODIGO_FUNCIONARIO", 9}, {"NOME", "MARCOS"}, {"USERNAME", "MARCOS"}, {"LIBERA_CARREGAMENTO_DIVERGENTE", 1}});
    Balanca("10100");
    auto* f = Abre();
    robot.OnModal("TF_VerificaPeso", [&](ui::Form& w) {
        auto& v = static_cast<TF_VerificaPeso&>(w);
        // Written out instead of using Entra, because a failed login leaves the dialog open and it
        // must be cancelled by hand.
        robot.OnModal("TF_Verifica_Senha", [&](ui::Form& s) {
            auto& d = static_cast<TF_Verifica_Senha&>(s);
            robot.Replace(*d.Usuario, "MARCOS");
            robot.Replace(*d.Senha, "qualquer");
            robot.ExpectMessage(ui::mtError, "Senha e usuário não combinam !");
            robot.Click(*d.B_OK);
            // With Conectou false the release handler returns right after the dialog, before it
            // looks up the employee.
            EXPECT_FALSE(d.Conectou);
            robot.Click(*d.B_Cancela);
        });
        robot.Click(*v.btnLiberarDivergencia);
        robot.Click(*v.B_Sair);
    });
    EXPECT_FALSE(f->pesagem.ConfereDiferencaPeso(10));
    EXPECT_TRUE(t.Scalar("SELECT MAX(USUARIO_LIBERACAO_PESO) FROM KORVA_VEN.ROMANEIO").IsNull());
}

// The whole release from login to mail: a justification that is too short is turned down, a valid
// one is saved on both load lists, the two windows close with OK and the notice reaches the sink.
TEST_F(Pesagem, TheReleaseIsWrittenOnAllLoadListsOfTheWeighingAndMailedToTheSuperiors) {
    SmtpSink sink(Modo::TlsDireto, dir.path);
    // Gives the mail client the sink's certificate for the TLS connection. The setting is not tied
    // to this fixture, so the test puts the defaults back at its end.
    net::DefineOpcoesSmtp({sink.ArquivoCertificado(), 10});
    Correio(1, sink.Porta());
    Balanca("10100");
    auto* f = Abre();
    robot.OnModal("TF_VerificaPeso", [&](ui::Form& w) {
        auto& v = static_cast<TF_VerificaPeso&>(w);
        // Typed in lower case while the stored user name is in capitals. The login must still
        // match, and the load lists are expected to carry the capitals.
        Entra("joana", "balanca1");
        robot.OnModal("TF_PesagemJustificativaDivergenciaCarregamento", [&](ui::Form& jf) {
            auto& j = static_cast<TF_PesagemJustificativaDivergenciaCarregamento&>(jf);
            EXPECT_EQ(j.Caption(), "Justificativa Diferença de Peso");
            EXPECT_EQ(j.pnlMensagemSuperior->Caption(), "\"Diferença de peso maior que o limite permitido\"");
            EXPECT_EQ(j.pnlCol01->Caption(), "Pesagem Caminhão");
            // The panels repeat the figures handed over by the verification window: scale weight,
            // loaded weight, their difference, then the upper and the lower limit. With no fleet
            // type set up, the limits are the company's 50 and 30.
            EXPECT_EQ(j.pnlLin01->Caption(), "10.100 Kg");
            EXPECT_EQ(j.pnlLin02->Caption(), "10.000,000 Kg");
            EXPECT_EQ(j.pnlLin03->Caption(), "100,000 Kg");
            EXPECT_EQ(j.pnlLin04->Caption(), "50 Kg");
            EXPECT_EQ(j.pnlLin05->Caption(), "30 Kg");
            // Five columns share the width; the last takes what is left.
            EXPECT_EQ(j.pnlLin05->Left() + j.pnlLin05->Width(), j.pnlValores->Width());
            // Thirteen characters with the blanks but nine without them: the minimum of 10 applies
            // to the trimmed text.
            robot.Replace(*j.memoJustificativa, "  123456789  ");
            robot.ExpectMessage(ui::mtWarning, "A justificativa deverá conter pelo menos 10 (Dez) caracteres!");
            robot.Click(*j.btnGravar);
            // The refused text has sent nothing, and the window is still open for the second
            // attempt below.
            EXPECT_TRUE(sink.Sessoes().empty());
            robot.Replace(*j.memoJustificativa, "Balança calibrada ontem");
            robot.Click(*j.btnGravar);
        });
        // No click on B_Sair follows: the OK of the justification window sets this window's result
        // to OK, and that closes it.
        robot.Click(*v.btnLiberarDivergencia);
    });
    EXPECT_TRUE(f->pesagem.ConfereDiferencaPeso(10));

    for (int r : {10, 11}) {
        std::string w = " FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + std::to_string(r);
        EXPECT_EQ(t.Scalar("SELECT USUARIO_LIBERACAO_PESO" + w), db::Value("JOANA"));
        EXPECT_EQ(t.Scalar("SELECT JUSTIFICATIVA_LIBERACAO_PESO" + w), db::Value("Balança calibrada ontem"));
        EXPECT_FALSE(t.Scalar("SELECT DATA_LIBERACAO_PESO" + w).IsNull());
    }
    EXPECT_TRUE(
        t.Scalar("SELECT USUARIO_LIBERACAO_PESO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 12").IsNull());

    auto s = sink.Sessoes(1);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_TRUE(s[0].tls);
    // One address for each superior, in this order. The FI address of the first superior must not
    // appear.
    EXPECT_EQ(s[0].para, (std::vector<std::string>{"<gerente@frig.com.br>", "<diretor@frig.com.br>"}));
    // A header with accented letters has to travel as an encoded word, here UTF-8 in Base64.
    EXPECT_NE(s[0].dados.find("Subject: =?UTF-8?B?" + std::string()), std::string::npos);
    // The subject, decoded by the test's own reading of the encoded word.
    EXPECT_NE(s[0].dados.find("TGliZXJhw6fDo28gUm9tYW5laW8gMTAsIDExIGNvbSBkaXZlcmfDqm5jaWEgZGUgcGVzbw=="),
              std::string::npos)
        << s[0].dados;
    // Unlike the subject, the body carries its accented text as plain UTF-8, so it can be searched
    // directly.
    EXPECT_NE(s[0].dados.find("Justificativa da liberação: Balança calibrada ontem\r\n"), std::string::npos)
        << s[0].dados;
    EXPECT_NE(s[0].dados.find("o romaneio 10, 11 que apresenta"), std::string::npos) << s[0].dados;
    // The mail formats numbers differently from the window: no thousands separator, so 10100
    // stands where the panel shows 10.100. Spacing and line ends are part of the comparison.
    EXPECT_NE(s[0].dados.find("no Balanção de     100,000 kg. \r\n\r\nPeso Balanção:       10100 kg \r\n"
                              "Peso Carregamento:   10000,000 kg \r\n"),
              std::string::npos)
        << s[0].dados;
    net::DefineOpcoesSmtp({});
}

TEST_F(Pesagem, RecipientsStopAtTheLastWholeAddressWithin255Characters) {
    SmtpSink sink(Modo::TlsDireto, dir.path);
    net::DefineOpcoesSmtp({sink.ArquivoCertificado(), 10});
    Correio(1, sink.Porta());
    // Clears the addresses from SetUp so that the count starts from nothing. Only entity 70 gets
    // new ones, so the second superior contributes none.
    t.Exec("DELETE FROM KORVA_VEN.ENTIDADE_EMAIL");
    // Seven addresses of 40 characters: six with their ";" take 246, the seventh would cross 255.
    std::vector<std::string> esperados;
    for (int i = 0; i < 7; ++i) {
        // 8 letters, 1 digit, 22 fillers and 9 characters of domain make 40; the digit keeps the
        // addresses distinct and their order visible.
        std::string e = "superior" + std::to_string(i) + std::string(22, 'x') + "@frig.com";
        ASSERT_EQ(e.size(), 40u);
        Email(70, "PE", e);
        if (i < 6) esperados.push_back("<" + e + ">");
    }
    Balanca("10100");
    auto* f = Abre();
    robot.OnModal("TF_VerificaPeso", [&](ui::Form& w) {
        Entra("JOANA", "balanca1");
        robot.OnModal("TF_PesagemJustificativaDivergenciaCarregamento", [&](ui::Form& jf) {
            auto& j = static_cast<TF_PesagemJustificativaDivergenciaCarregamento&>(jf);
            robot.Replace(*j.memoJustificativa, "Balança calibrada ontem");
            robot.Click(*j.btnGravar);
        });
        robot.Click(*static_cast<TF_VerificaPeso&>(w).btnLiberarDivergencia);
    });
    EXPECT_TRUE(f->pesagem.ConfereDiferencaPeso(10));
    auto s = sink.Sessoes(1);
    ASSERT_EQ(s.size(), 1u);
    // Compares the whole list, so neither the seventh address nor a cut-off piece of it may turn
    // up as a recipient.
    EXPECT_EQ(s[0].para, esperados);
    net::DefineOpcoesSmtp({});
}

TEST_F(Pesagem, AFailedUpdateShowsItsErrorKeepsTheWindowOpenAndMailsNobody) {
    SmtpSink sink(Modo::TlsDireto, dir.path);
    net::DefineOpcoesSmtp({sink.ArquivoCertificado(), 10});
    Correio(1, sink.Porta());
    Balanca("10100");
    auto* f = Abre();
    // A TEMP trigger exists only on the connection that creates it, so it is installed through the
    // raw SQLite session behind the test database. The quoted name with the dot is a single table
    // name. The WHEN clause blocks only updates that store a justification, so the check can still
    // write the difference and open the window.
    ASSERT_EQ(sqlite3_exec(static_cast<sqlite3*>(t.Database().HandOver().session),
                           "CREATE TEMP TRIGGER bloqueia BEFORE UPDATE OF JUSTIFICATIVA_LIBERACAO_PESO ON "
                           "\"KORVA_VEN.ROMANEIO\" WHEN NEW.JUSTIFICATIVA_LIBERACAO_PESO IS NOT NULL BEGIN SELECT "
                           "RAISE(ABORT, 'romaneio bloqueado'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    robot.OnModal("TF_VerificaPeso", [&](ui::Form& w) {
        auto& v = static_cast<TF_VerificaPeso&>(w);
        Entra("JOANA", "balanca1");
        robot.OnModal("TF_PesagemJustificativaDivergenciaCarregamento", [&](ui::Form& jf) {
            auto& j = static_cast<TF_PesagemJustificativaDivergenciaCarregamento&>(jf);
            robot.Replace(*j.memoJustificativa, "Balança calibrada ontem");
            // Only the fixed start of the message is compared; the database's own error text may
            // follow the carriage return.
            robot.ExpectMessageContaining("Operação Cancelada! Erro ao gravar justificativa. \r");
            robot.Click(*j.btnGravar);
            // A result of mrNone keeps the window open after the failure, with the text still
            // there for another try. Both windows then have to be left through B_Sair, and the
            // check returns false.
            EXPECT_EQ(j.ModalResult(), ui::mrNone);
            robot.Click(*j.B_Sair);
        });
        robot.Click(*v.btnLiberarDivergencia);
        robot.Click(*v.B_Sair);
    });
    EXPECT_FALSE(f->pesagem.ConfereDiferencaPeso(10));
    EXPECT_TRUE(t.Scalar("SELECT MAX(USUARIO_LIBERACAO_PESO) FROM KORVA_VEN.ROMANEIO").IsNull());
    // The mail comes after a successful save, so a failed one must not even open a session.
    EXPECT_TRUE(sink.Sessoes().empty());
    net::DefineOpcoesSmtp({});
}

TEST_F(Pesagem, AServerWithoutTlsGetsNoPasswordAndTheUserIsToldTheReleaseStands) {
    // This sink offers no TLS and the company's SSL flag is 0, so there is no certificate to hand
    // over and no mail option to reset.
    SmtpSink sink(Modo::SemTls, dir.path);
    Correio(0, sink.Porta());
    Balanca("10100");
    auto* f = Abre();
    robot.OnModal("TF_VerificaPeso", [&](ui::Form& w) {
        auto& v = static_cast<TF_VerificaPeso&>(w);
        Entra("JOANA", "balanca1");
        robot.OnModal("TF_PesagemJustificativaDivergenciaCarregamento", [&](ui::Form& jf) {
            auto& j = static_cast<TF_PesagemJustificativaDivergenciaCarregamento&>(jf);
            robot.Replace(*j.memoJustificativa, "Balança calibrada ontem");
            // The release is already saved when the mail fails. The error is reported, yet the
            // window still ends with OK, which is why the check below returns true and the load
            // lists keep the user.
            robot.ExpectMessage(ui::mtError,
                                "O servidor de e-mail não oferece conexão segura (TLS). A mensagem não foi enviada.");
            robot.Click(*j.btnGravar);
        });
        robot.Click(*v.btnLiberarDivergencia);
    });
    EXPECT_TRUE(f->pesagem.ConfereDiferencaPeso(10));
    EXPECT_EQ(t.Scalar("SELECT USUARIO_LIBERACAO_PESO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 11"),
              db::Value("JOANA"));
    // A session is recorded because the client did connect. It has to leave without any AUTH
    // command, although the company's settings ask for authentication.
    auto s = sink.Sessoes(1);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_FALSE(s[0].autenticou);
    for (auto& c : s[0].comandos) EXPECT_EQ(c.find("AUTH"), std::string::npos) << c;
}

TEST_F(Pesagem, WithoutMailSettingsOrSuperiorsTheReleaseStandsAndNoMailIsTried) {
    SmtpSink sink(Modo::TlsDireto, dir.path);
    net::DefineOpcoesSmtp({sink.ArquivoCertificado(), 10});
    Correio(1, sink.Porta());
    // The mail settings stay complete and the sink is listening, so what keeps the notice from
    // going out here is that the releasing user has no superior.
    t.Exec("DELETE FROM KORVA_RH.FUNCIONARIO_SUBORDINADO");
    Balanca("10100");
    auto* f = Abre();
    robot.OnModal("TF_VerificaPeso", [&](ui::Form& w) {
        Entra("JOANA", "balanca1");
        // No message is expected after the save: having nobody to notify is not reported as an
        // error.
        robot.OnModal("TF_PesagemJustificativaDivergenciaCarregamento", [&](ui::Form& jf) {
            auto& j = static_cast<TF_PesagemJustificativaDivergenciaCarregamento&>(jf);
            robot.Replace(*j.memoJustificativa, "Balança calibrada ontem");
            robot.Click(*j.btnGravar);
        });
        robot.Click(*static_cast<TF_VerificaPeso&>(w).btnLiberarDivergencia);
    });
    EXPECT_TRUE(f->pesagem.ConfereDiferencaPeso(10));
    // Not merely no mail but no connection: the recipients are found to be missing before the
    // server is contacted.
    EXPECT_TRUE(sink.Sessoes().empty());
    net::DefineOpcoesSmtp({});
}

}  // namespace
}  // namespace fat
