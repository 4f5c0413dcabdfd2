// The bank register through the robot: a new bank's defaults and its first remittance
// number, the name a known code brings, the lower-case and digit-only edits, a homologated
// bank's code and name held, a changed code stored as the row's new key, and a deletion.
#include <gtest/gtest.h>

#include <memory>

#include "payables/banks/U_Banco.h"
#include "payables/banks/U_Banco_Detalhe.h"
#include "payables/tests/Titulos.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

// GoogleTest builds a new fixture for each test, so the rows of SetUp are inserted afresh and a
// bank deleted or renamed in one test is back in the next.
class Banco : public ::testing::Test {
public:
    testing_db::TestDatabase t;
    uitest::Robot robot;

    void SetUp() override {
        // The page and the remittance path are here to be read back: the new-bank test expects the
        // page to be copied on typing 237, and the changed-code test expects the path to survive.
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 237},
                                     {"NOME", "BANCO BRADESCO S.A."},
                                     {"HOME_PAGE", "www.bradesco.com.br"},
                                     {"LEIAUTE_PAGFOR", "CNAB 240"},
                                     {"REMESSA_PAGAMENTO_ELETRONICO", "/korva/pagfor/remessa"}});
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 341}, {"NOME", "ITAU UNIBANCO S.A."}});
        // Itaú's boletos are homologated on an account of one of its agencies.
        t.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", 1}, {"CODIGO_BANCO", 341}, {"CODIGO_AGENCIA", "0415"}});
        t.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", 2}, {"CODIGO_BANCO", 237}, {"CODIGO_AGENCIA", "1234"}});
        // Account 10 makes Itaú a homologated bank through the row inserted last. Account 11 gives
        // Bradesco an account without homologation, which the correspondent test later points to.
        t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 10},
                                              {"CODIGO_BANCO", 341},
                                              {"SEQUENCIAL_AGENCIA", 1},
                                              {"NUMERO_CONTA", "12345"}});
        t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 11},
                                              {"CODIGO_BANCO", 237},
                                              {"SEQUENCIAL_AGENCIA", 2},
                                              {"NUMERO_CONTA", "98765"}});
        t.Insert("KORVA_FIN.HOMOLOGACAO_BOLETO",
                 {{"ID_ESPECIE_COBRANCA", 1}, {"SEQUENCIAL_CONTA_CORRENTE", 10}, {"HOMOLOGADO", 1}});
    }

    // Runs a script with the bank list open. The handler has to be registered before ShowModal,
    // which returns only once the window is closed; the click on B_Sair after the script does
    // that. Checks placed after Mostra thus read the database with the list already gone.
    void Mostra(const std::function<void(TF_Banco&)>& roteiro) {
        std::unique_ptr<TF_Banco> lista(new TF_Banco(ui::Application));
        robot.OnModal("TF_Banco", [&](ui::Form&) {
            roteiro(*lista);
            robot.Click(*lista->B_Sair);
        });
        lista->ShowModal();
    }
    std::string S(const std::string& sql) { return titulos_teste::TextoDe(t.Scalar(sql)); }
};

}  // namespace

TEST_F(Banco, NovoBancoComSeusPadroes) {
    Mostra([&](TF_Banco& l) {
        EXPECT_EQ(l.Q_Banco->RecordCount(), 2);
        robot.OnModal("TF_Banco_Detalhe", [&](ui::Form&) {
            TF_Banco_Detalhe& d = *l.Editor();
            db::Query& q = *l.Q_Banco;
            EXPECT_EQ(q.State(), db::DataSetState::Insert);
            EXPECT_FALSE(d.edtCodigoBanco->ReadOnly());
            EXPECT_TRUE(d.chkBancoCorrespondente->Enabled());
            // A registered code brings its name and page; an unknown one empties them.
            robot.Replace(*d.edtCodigoBanco, "237");
            // The lookup runs when the code edit loses the focus, so the test moves on to another
            // edit before it reads the name.
            robot.Focus(*d.edtHomePage);
            EXPECT_EQ(q.FieldByName("NOME")->AsString(), "BANCO BRADESCO S.A.");
            EXPECT_EQ(q.FieldByName("HOME_PAGE")->AsString(), "www.bradesco.com.br");
            // 756 is not among the rows of SetUp, so the name and page brought by 237 must go
            // rather than stay under the wrong code.
            robot.Replace(*d.edtCodigoBanco, "756");
            robot.Focus(*d.edtNome);
            EXPECT_TRUE(q.FieldByName("NOME")->IsNull());
            EXPECT_TRUE(q.FieldByName("HOME_PAGE")->IsNull());
            robot.Type(*d.edtNome, "BANCO COOPERATIVO SICOOB S.A.");
            robot.Type(*d.edtGeraRemessa, "C:\\KORVA\\PAGFOR\\REM");
            // Letters and the hyphen are dropped, leaving the nine digits 020388456; the edit
            // keeps the first eight, 02038845.
            robot.Type(*d.edtCodigoIspb, "0a2b-03c8d8e4f5g6");
            EXPECT_EQ(d.edtCodigoIspb->Text(), "02038845");
            // Zero is typed on purpose: the saved row must hold 1.
            robot.Replace(*d.edtNumeroInicial, "0");
            robot.Click(*d.B_Grava);
        });
        // This click opens the editor, so the handler above has to be in place before it.
        robot.Click(*l.B_Novo);
    });
    const std::string b = "FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 756";
    EXPECT_EQ(S("SELECT NOME " + b), "BANCO COOPERATIVO SICOOB S.A.");
    // The path was typed in capitals and is stored in lower case.
    EXPECT_EQ(S("SELECT REMESSA_PAGAMENTO_ELETRONICO " + b), "c:\\korva\\pagfor\\rem");
    EXPECT_EQ(S("SELECT CODIGO_ISPB " + b), "02038845");
    EXPECT_EQ(S("SELECT NUMERO_INICIAL_REMESSA_PAGFOR " + b), "1");
    EXPECT_EQ(S("SELECT LEIAUTE_PAGFOR " + b), "CNAB 240");
    // These columns were not typed in, so they show the defaults of a new bank. The space after
    // PARA belongs to the stored text.
    EXPECT_EQ(S("SELECT ANO_QUANTIDADE_CASAS || '/' || DESCRICAO_VENCIMENTO || '/' || TIPO_NUMERACAO_BOLETO || '/' || "
                "NUMERO_DOCUMENTO_BOLETO || '/' || BANCO_CORRESPONDENTE " +
                b),
              "4/BOM PARA /B/T/0");
    // One sum covers four number columns. A NULL in one of them would make the whole sum NULL, so
    // the 0 also shows that they were filled.
    EXPECT_EQ(S("SELECT LINHA_VALOR + COLUNA_ANO_CHEQUE3 + QUANTIDADE_LINHAS + IMPRESSAO_OITAVOS " + b), "0");
    // The due date's position, by contrast, starts out null and not 0.
    EXPECT_EQ(S("SELECT COUNT(*) " + b + " AND LINHA_VENCIMENTO IS NULL AND COLUNA_VENCIMENTO IS NULL"), "1");
}

// The first remittance is at least 1, whatever the clerk leaves there.
TEST(BancoRegras, NumeroInicialRemessa) {
    testing_db::TestDatabase t;
    t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 1}, {"NOME", "BANCO DO BRASIL"}});
    db::Query q(&t.Database());
    q.SQL().SetText("SELECT CODIGO_BANCO, NUMERO_INICIAL_REMESSA_PAGFOR FROM KORVA_FIN.BANCO");
    q.Open();
    // Blank, zero and a negative number all become 1, 1 stays as the lower limit, and 27 shows
    // that a larger number is left alone.
    for (auto [antes, depois] :
         {std::pair{"", 1}, std::pair{"0", 1}, std::pair{"-3", 1}, std::pair{"1", 1}, std::pair{"27", 27}}) {
        q.Edit();
        // The empty string stands for a field left blank and is set as NULL through Clear.
        if (*antes) q.FieldByName("NUMERO_INICIAL_REMESSA_PAGFOR")->SetAsString(antes);
        else q.FieldByName("NUMERO_INICIAL_REMESSA_PAGFOR")->Clear();
        banco::NumeroInicialRemessa(q);
        EXPECT_EQ(q.FieldByName("NUMERO_INICIAL_REMESSA_PAGFOR")->AsInteger(), depois) << antes;
        // The row is never posted; cancelling drops the change, so the next pair starts from the
        // stored row again.
        q.Cancel();
    }
}

// A homologated bank keeps its code, name and correspondent flag; another bank's may change,
// and it is deleted after the question.
TEST_F(Banco, HomologadoTravaCodigoENome) {
    Mostra([&](TF_Banco& l) {
        db::Query& q = *l.Q_Banco;
        // A failed ASSERT returns from this lambda alone, so Mostra still clicks B_Sair and the
        // list closes.
        ASSERT_TRUE(q.Locate("CODIGO_BANCO", db::Value(341)));
        robot.OnModal("TF_Banco_Detalhe", [&](ui::Form&) {
            TF_Banco_Detalhe& d = *l.Editor();
            EXPECT_TRUE(d.edtCodigoBanco->ReadOnly());
            EXPECT_TRUE(d.edtNome->ReadOnly());
            EXPECT_FALSE(d.chkBancoCorrespondente->Enabled());
            // The lock covers single controls, not the editor: the page of a homologated bank can
            // still be changed.
            EXPECT_FALSE(d.edtHomePage->ReadOnly());
            robot.Click(*d.B_Sair);
        });
        // A double click on the grid opens the same editor as B_Altera, used further down.
        robot.DblClick(*l.GridBancos);
        ASSERT_TRUE(q.Locate("CODIGO_BANCO", db::Value(237)));
        robot.OnModal("TF_Banco_Detalhe", [&](ui::Form&) {
            TF_Banco_Detalhe& d = *l.Editor();
            // Bradesco's account 11 has no homologation row, so nothing is held.
            EXPECT_FALSE(d.edtCodigoBanco->ReadOnly());
            EXPECT_FALSE(d.edtNome->ReadOnly());
            EXPECT_TRUE(d.chkBancoCorrespondente->Enabled());
            robot.Click(*d.B_Sair);
        });
        robot.Click(*l.B_Altera);
        ASSERT_TRUE(q.Locate("CODIGO_BANCO", db::Value(237)));
        // The answer is set up before the click, because the question appears while the click is
        // being handled.
        robot.ExpectMessage("Deseja excluir registro?", ui::mrYes);
        robot.Click(*l.B_Exclui);
    });
    EXPECT_EQ(S("SELECT COUNT(*) FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 237"), "0");
    EXPECT_EQ(S("SELECT NOME FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 341"), "ITAU UNIBANCO S.A.");
}

// Changing the code keeps the row: the one bank is found by the code it had.
TEST_F(Banco, CodigoAlteradoEANovaChave) {
    Mostra([&](TF_Banco& l) {
        ASSERT_TRUE(l.Q_Banco->Locate("CODIGO_BANCO", db::Value(237)));
        robot.OnModal("TF_Banco_Detalhe", [&](ui::Form&) {
            TF_Banco_Detalhe& d = *l.Editor();
            robot.Replace(*d.edtCodigoBanco, "238");
            // Leaving the code edit can change the name, as the new-bank test shows, so the new
            // name is typed only after the focus has moved.
            robot.Focus(*d.edtHomePage);
            robot.Replace(*d.edtNome, "BANCO BRADESCO BBI");
            robot.Select(*d.cmbLeiaute, "CNAB 500");
            robot.Click(*d.B_Grava);
        });
        robot.Click(*l.B_Altera);
    });
    // Still two banks: the row was updated under its new code, and no second one was inserted.
    EXPECT_EQ(S("SELECT COUNT(*) FROM KORVA_FIN.BANCO"), "2");
    // The double slash is the separator followed by the first slash of the path, which was not
    // edited and so proves that the old row was kept.
    EXPECT_EQ(S("SELECT NOME || '/' || LEIAUTE_PAGFOR || '/' || REMESSA_PAGAMENTO_ELETRONICO FROM KORVA_FIN.BANCO "
                "WHERE CODIGO_BANCO = 238"),
              "BANCO BRADESCO BBI/CNAB 500//korva/pagfor/remessa");
}

// Bradesco collects for a homologated account of another bank as its correspondent: its
// account is that account's correspondent, so Bradesco's code and name are held too; an
// account of it that no homologated account names leaves it free.
TEST_F(Banco, HomologadoComoCorrespondente) {
    t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 756}, {"NOME", "SICOOB"}});
    t.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", 3}, {"CODIGO_BANCO", 756}, {"CODIGO_AGENCIA", "3001"}});
    // Account 12 of bank 756 names Bradesco's account 11 as its correspondent, but has no
    // homologation yet.
    t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 12}, {"CODIGO_BANCO", 756}, {"SEQUENCIAL_AGENCIA", 3},
                                          {"NUMERO_CONTA", "55555"}, {"SEQ_CONTA_CORRESPONDENTE", 11}});
    // Opens a new list and editor at every call and returns whether the code is locked, so a
    // homologation inserted between two calls is seen by the second.
    const auto travado = [&](int banco) {
        bool r = false;
        Mostra([&](TF_Banco& l) {
            ASSERT_TRUE(l.Q_Banco->Locate("CODIGO_BANCO", db::Value(banco)));
            robot.OnModal("TF_Banco_Detalhe", [&](ui::Form&) {
                r = l.Editor()->edtCodigoBanco->ReadOnly();
                robot.Click(*l.Editor()->B_Sair);
            });
            robot.Click(*l.B_Altera);
        });
        return r;
    };
    // The correspondent link alone does not lock the bank.
    EXPECT_FALSE(travado(237));
    t.Insert("KORVA_FIN.HOMOLOGACAO_BOLETO", {{"ID_ESPECIE_COBRANCA", 1}, {"SEQUENCIAL_CONTA_CORRENTE", 12}, {"HOMOLOGADO", 1}});
    // Now the chain is complete: account 12 is homologated and names account 11, which belongs to
    // 237.
    EXPECT_TRUE(travado(237));
    // Bank 756 is held directly, by its own account.
    EXPECT_TRUE(travado(756));
}
