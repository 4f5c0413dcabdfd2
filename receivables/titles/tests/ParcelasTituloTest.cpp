// A title split into instalments: the counters from the title's own instalment, the due
// dates of each term, the copies' columns, the key list, and a duplicate number's stop.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/DateTime.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "receivables/titles/ParcelasTitulo.h"
#include "receivables/titles/U_GerarParcelasContasReceber.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

using titulos::DivideNumero;
using titulos::GeraParcelas;
using titulos::PedidoParcelas;

// Company 1 separates instalments with "-"; company 2 with "/". Title 100 "123/2" of
// company 1: 1000.00, bank number "98765", originally due 15/03/2024 (now 20/03), rebate
// 10.00 and 250.00 received; title 200 "5000" of company 2 without any separator.
class ParcelasTituloTest : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    const core::TDateTime original = core::EncodeDate(2024, 3, 15);

    void SetUp() override {
        t.Insert("KORVA.CONFIG_KORVA", {{"MOEDA_NACIONAL", 1}});
        t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"SEPARADOR_SUFIXO_PARCELA", "-"}});
        t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 2}, {"SEPARADOR_SUFIXO_PARCELA", "/"}});
        Titulo(100, "123/2", 1);
        Titulo(200, "5000", 2);
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '98765', ABATIMENTO = 10, "
               "VALOR_RECEBIDO = 250, DATA_VENCIMENTO = TO_DATE('20/03/2024', 'DD/MM/YYYY') "
               "WHERE SEQUENCIAL_TITULO_RECEBER = 100");
    }

    void Titulo(int chave, const char* numero, int empresa) {
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", chave},
                                              {"NUMERO_TITULO", numero},
                                              {"CODIGO_EMPRESA", empresa},
                                              {"CODIGO_EMPRESA_LOCAL", empresa},
                                              {"CODIGO_CLIENTE", 5},
                                              {"SEQUENCIAL_ESPECIE_TITULO", 4},
                                              {"ORIGEM", "D"},
                                              {"VALOR", 1000.0},
                                              {"DATA_EMISSAO", "01/03/2024"},
                                              {"DATA_VENCIMENTO", "15/03/2024"},
                                              {"DATA_VENCIMENTO_ORIGINAL", "15/03/2024"}});
    }

    // "number|due date|original due date " of each new title, by key.
    std::string Parcelas() {
        return t.Scalar("SELECT LISTAGG(NUMERO_TITULO || '|' || TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') || '|' || "
                        "TO_CHAR(DATA_VENCIMENTO_ORIGINAL, 'DD/MM/YYYY'), ' ') WITHIN GROUP (ORDER BY "
                        "SEQUENCIAL_TITULO_RECEBER) FROM KORVA_FIN.TITULO_RECEBER "
                        "WHERE SEQUENCIAL_TITULO_RECEBER NOT IN (100, 200, 300, 301)")
            .Text();
    }
};

TEST(DivideNumeroParcela, PrefixoParcelaEContador) {
    struct Caso {
        const char *numero, *separador, *prefixo, *parcela;
        int proximo;
    } casos[] = {
        {"123/2", "-", "123", "2", 3},       // "/" reads as the separator
        {"123-2", "-", "123", "2", 3},
        {"NF10-4-B", "-", "NF10", "4", 5},   // a suffix after the second separator
        {"5000", "/", "", "5000", 5001},     // no separator: the whole number is the instalment
        {"AB/X", "-", "AB", "X", 1},         // not a whole number: the counter starts at 1
        {"77/", "-", "77", "1", 2},          // an empty instalment is "1"
        {"9.1", ".", "9", "1", 2},           // the company's own separator
    };
    for (const Caso& c : casos) {
        const auto r = DivideNumero(c.numero, c.separador);
        EXPECT_EQ(r.prefixo, c.prefixo) << c.numero;
        EXPECT_EQ(r.parcela, c.parcela) << c.numero;
        EXPECT_EQ(r.proximo, c.proximo) << c.numero;
    }
}

TEST_F(ParcelasTituloTest, ProjecaoDiasContaDoVencimentoOriginal) {
    const auto r = GeraParcelas({100, 3, true, 30, original});
    ASSERT_FALSE(r.recusa);
    ASSERT_EQ(r.chaves.size(), 3u);
    // 15/03/2024 + 30 = 14/04, + 60 = 14/05, + 90 = 13/06; counters 3, 4, 5 after "123/2".
    EXPECT_EQ(Parcelas(), "123-3|14/04/2024|14/04/2024 123-4|14/05/2024|14/05/2024 123-5|13/06/2024|13/06/2024");
    // The new keys, and only they, are in key list 33.
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 33 AND NUMERO IN (" +
                       std::to_string(r.chaves[0]) + "," + std::to_string(r.chaves[1]) + "," +
                       std::to_string(r.chaves[2]) + ")")
                  .Integer(),
              3);
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 33").Integer(), 3);
}

TEST_F(ParcelasTituloTest, FixoTodasNaMesmaData) {
    const auto r = GeraParcelas({100, 3, false, 30, original});
    ASSERT_EQ(r.chaves.size(), 3u);
    EXPECT_EQ(Parcelas(), "123-3|15/03/2024|15/03/2024 123-4|15/03/2024|15/03/2024 123-5|15/03/2024|15/03/2024");
}

TEST_F(ParcelasTituloTest, CadaParcelaCopiaOTitulo) {
    const auto r = GeraParcelas({100, 2, true, 30, original});
    ASSERT_EQ(r.chaves.size(), 2u);
    for (std::int64_t chave : r.chaves) {
        // Columns as they are on the title: value (whole, not a share), bank number, rebate,
        // received, company, customer, origin, issue date.
        EXPECT_EQ(t.Scalar("SELECT TO_CHAR(VALOR) || '|' || NUMERO_TITULO_BANCO || '|' || TO_CHAR(ABATIMENTO) || '|' "
                           "|| TO_CHAR(VALOR_RECEBIDO) || '|' || CODIGO_EMPRESA || '|' || CODIGO_CLIENTE || '|' || "
                           "ORIGEM || '|' || TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY') FROM KORVA_FIN.TITULO_RECEBER "
                           "WHERE SEQUENCIAL_TITULO_RECEBER = " + std::to_string(chave))
                      .Text(),
                  "1000|98765|10|250|1|5|D|01/03/2024");
    }
    // The title itself is left as it was.
    EXPECT_EQ(t.Scalar("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 100").Text(),
              "123/2");
}

TEST_F(ParcelasTituloTest, NumeroSemSeparadorEContagemZero) {
    const auto r = GeraParcelas({200, 2, true, 10, original});
    ASSERT_EQ(r.chaves.size(), 2u);
    // Company 2's separator "/"; 5000 is the instalment, so the counter goes on from 5001.
    EXPECT_EQ(Parcelas(), "/5001|25/03/2024|25/03/2024 /5002|04/04/2024|04/04/2024");
    const auto nada = GeraParcelas({100, 0, true, 30, original});
    EXPECT_TRUE(nada.chaves.empty());
    EXPECT_FALSE(nada.recusa);
}

TEST_F(ParcelasTituloTest, NumeroRepetidoParaEMantemAsAnteriores) {
    // 123-4 already exists for the same company, species, issue date and customer; titles
    // numbered 123-3 of another customer, company, species or issue date do not count.
    Titulo(300, "123-4", 1);
    Titulo(301, "123-3", 1);
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_CLIENTE = 6 WHERE SEQUENCIAL_TITULO_RECEBER = 301");
    Titulo(302, "123-3", 2);
    Titulo(303, "123-3", 1);
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_ESPECIE_TITULO = 5 WHERE SEQUENCIAL_TITULO_RECEBER = 303");
    Titulo(304, "123-3", 1);
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_EMISSAO = TO_DATE('02/03/2024', 'DD/MM/YYYY') "
           "WHERE SEQUENCIAL_TITULO_RECEBER = 304");
    const auto r = GeraParcelas({100, 3, true, 30, original});
    ASSERT_TRUE(r.recusa);
    EXPECT_EQ(r.recusa->mensagem, "Operação não permitida! Já existe um título a receber com este mesmo número, cliente, "
                                  "data emissão, espécie e empresa!");
    ASSERT_EQ(r.chaves.size(), 1u);
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '123-3'").Integer(), 5);
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '123-5'").Integer(), 0);
}

}  // namespace

namespace {

// The dialog over title 100, as the title editor hands it over.
class JanelaParcelas : public ParcelasTituloTest {
protected:
    uitest::Robot robot;
    bool gravou = false;

    TF_GerarParcelasContasReceber* Abre(bool emEdicao) {
        auto* f = new TF_GerarParcelasContasReceber(
            ui::Application, {[] { return std::int64_t(100); }, [=] { return emEdicao; }, [this] { gravou = true; },
                              [this] { return original; }});
        f->Show();
        return f;
    }

    long long Novos() {
        return t.Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER NOT IN (100, 200)")
            .Integer();
    }
};

TEST_F(JanelaParcelas, OKPerguntaGravaOTituloEmEdicaoEDevolveAUltimaChave) {
    auto* f = Abre(true);
    robot.Replace(*f->Edit1, "2");
    robot.ExpectMessage(ui::mtConfirmation, "Confirma a criação das parcelas?", ui::mrNo);
    robot.Click(*f->B_OK);
    EXPECT_EQ(Novos(), 0);
    EXPECT_FALSE(gravou);
    robot.ExpectMessage(ui::mtConfirmation, "Confirma a criação das parcelas?", ui::mrYes);
    robot.ExpectMessage(ui::mtWarning, "Parcelas geradas com sucesso !");
    robot.Click(*f->B_OK);
    EXPECT_TRUE(gravou);  // the title being typed is saved first
    EXPECT_EQ(Novos(), 2);
    EXPECT_EQ(t.Scalar("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                       std::to_string(static_cast<std::int64_t>(f->v_new_sequencial)))
                  .Text(),
              "123-4");
}

TEST_F(JanelaParcelas, ContagemZeroAindaDizSucessoEFixoMostraAData) {
    auto* f = Abre(false);
    robot.Select(*f->RG_Prazo, 0);
    EXPECT_FALSE(f->Edit2->Visible());
    EXPECT_TRUE(f->Label3->Visible());
    robot.Replace(*f->Edit1, "0");
    robot.ExpectMessage(ui::mtConfirmation, "Confirma a criação das parcelas?", ui::mrYes);
    robot.ExpectMessage(ui::mtWarning, "Parcelas geradas com sucesso !");
    robot.Click(*f->B_OK);
    EXPECT_EQ(Novos(), 0);
    EXPECT_EQ(f->v_new_sequencial, 0);
    EXPECT_FALSE(gravou);
}

}  // namespace
