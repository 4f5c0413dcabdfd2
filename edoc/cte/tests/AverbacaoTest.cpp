/*
 * Runs the cargo-insurance endorsement of CT-e against a test database and a fake insurer, then
 * checks what was sent and what was left in the tables. The fixture inserts one CT-e that
 * qualifies and builds the object under test with the fake's address and certificate. Its tests
 * change rows by SQL or set the fake's answer by access key, run the endorsement or the query for
 * pending ones, and read back the insurance row, the manifest rows, the log and the fake's calls.
 * Cases in a loop share one database, so each loop resets the columns its cases change. The last
 * two tests need no database: one reads answers directly, the other checks the endpoint setting.
 */
#include "edoc/cte/Averbacao.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_insurer/FakeInsurer.h"

namespace {

using V = db::Value;
using fake_insurer::Resposta;
using fake_insurer::Tipo;

// Holds the document number 812 as 000000812. The same constant is stored on the CT-e and passed
// to DefineResposta, because the fake picks its scripted answer by this key.
constexpr const char* kChave = "50261211222333000144570010000008121000008125";

// An authorised CT-e (id 1, number 812) whose cargo insurance the carrier contracted with
// an insurer that endorses through its service, carried by a manifest with one insurance
// row, made from a trip order insured with the same insurer.
class Averbacao : public ::testing::Test {
protected:
    Averbacao() {
        // The qualifying state of the insurer: the tests switch off its service, spoil its
        // password or stop its retries one at a time. NUMERO_DIA_ENVIO = 5 bounds the retries: a
        // CT-e issued 2 days ago is still picked, one of 6 days is not.
        db_.Insert("KORVA_FIS.SEGURADORA", {{"ID_SEGURADORA", V(3)},
                                            {"NOME", V("SEGURADORA ESTRADA SA")},
                                            {"UTILIZA_WEB_SERVICE", V(1)},
                                            {"CODIGO_ATM", V("12345678")},
                                            {"USUARIO_WEB_SERVICE", V("averba")},
                                            {"SENHA_WEB_SERVICE", V("S3nh@ç")},
                                            {"BO_ENVIAR_AVERBACAO_PENDENTE", V(1)},
                                            {"NUMERO_DIA_ENVIO", V(5)}});
        // Two documents are stored on the one CT-e because its state decides which is sent:
        // ARQUIVO_CTE while SITUACAO is A, XML_CANCELAMENTO once it is C.
        db_.Insert("KORVA_FIS.CTE", {{"ID_CTE", V(1)},
                                     {"SITUACAO", V("A")},
                                     {"TIPO_CTE", V(0)},
                                     {"NUMERO_DOCUMENTO", V(812)},
                                     {"CHAVE_ACESSO", V(kChave)},
                                     {"ID_CTE_VIAGEM_PEDIDO", V(40)},
                                     {"ARQUIVO_CTE", V(std::string("<cteProc><CTe><infCte Id=\"CTe") + kChave +
                                                       "\"/></CTe></cteProc>")},
                                     {"XML_CANCELAMENTO", V(std::string("<procEventoCTe><chCTe>") + kChave +
                                                            "</chCTe><tpEvento>110111</tpEvento></procEventoCTe>")}});
        // Set from the database clock, so the CT-e is two days old whenever the test runs; a fixed
        // date would drop out of the five-day retry period.
        db_.Exec("UPDATE KORVA_FIS.CTE SET DATA_EMISSAO = SYSDATE - 2");
        // RESPONSAVEL_SEGURO = 4 lets the CT-e be endorsed; with 0 it is passed over without a
        // call or a log line.
        db_.Insert("KORVA_FIS.CTE_SEGURO", {{"ID_CTE_SEGURO", V(9)},
                                            {"ID_CTE", V(1)},
                                            {"ID_SEGURADORA", V(3)},
                                            {"RESPONSAVEL_SEGURO", V(4)},
                                            {"VALOR_CARGA", V(412730.55)}});
        db_.Insert("KORVA_FIS.CTE_VIAGEM_PEDIDO",
                   {{"ID_CTE", V(1)}, {"SEQUENCIAL_NOTA_SAIDA", V(77)}, {"ID_CTE_VIAGEM_PEDIDO", V(40)}});
        // Both insurances hang on trip order 40 but belong to insurers 3 and 4. An update that
        // looked only at the order would put the number on row 2 as well, and the first test would
        // fail.
        db_.InsertRows("KORVA_FIS.CTE_VIAGEM_PEDIDO_SEGURO",
                       {{{"ID_CTE_VIAGEM_PEDIDO_SEGURO", V(1)}, {"ID_CTE_VIAGEM_PEDIDO", V(40)}, {"ID_SEGURADORA", V(3)}},
                        {{"ID_CTE_VIAGEM_PEDIDO_SEGURO", V(2)}, {"ID_CTE_VIAGEM_PEDIDO", V(40)}, {"ID_SEGURADORA", V(4)}}});
        // Manifest 7 reaches the CT-e through this document row; its insurance row 70 is the
        // parent under which the endorsement number is recorded.
        db_.Insert("KORVA_FIS.MDFE_DOCUMENTO", {{"ID_MDFE_DOCUMENTO", V(1)}, {"ID_MDFE", V(7)}, {"ID_CTE", V(1)}});
        db_.Insert("KORVA_FIS.MDFE_SEGURO", {{"ID_MDFE_SEGURO", V(70)}, {"ID_MDFE", V(7)}});
        net::OpcoesHttp opcoes;
        // The fake's own certificate is given as the authority file, so the client can verify its
        // connection to the fake.
        opcoes.arquivoAutoridades = seguradora_.ArquivoCertificado();
        averbacao_ = std::make_unique<edoc::cte::TAverbacaoSeguro>(
            edoc::cte::servicoAverbacao(seguradora_.Endereco()), opcoes);
        // Keeps each line with its colour, since green or red is what tells success from failure;
        // Logou needs both to match on the same line.
        averbacao_->log = [this](const std::string& t, ui::TColor c) { log_.push_back({t, c}); };
    }

    // The argument is pasted into the SELECT, so it may be an expression as well as a column, such
    // as TO_CHAR or NVL over one. It reads insurance row 9 alone.
    std::string Seguro(const char* coluna) {
        return db_.Scalar(std::string("SELECT ") + coluna + " FROM KORVA_FIS.CTE_SEGURO WHERE ID_CTE_SEGURO = 9").Text();
    }
    std::int64_t Conta(const std::string& sql) { return db_.Scalar(sql).Integer(); }
    bool Logou(const std::string& parte, ui::TColor cor) {
        return std::any_of(log_.begin(), log_.end(),
                           [&](const auto& l) { return l.second == cor && l.first.find(parte) != std::string::npos; });
    }

    testing_db::TestDatabase db_;
    fake_insurer::FakeInsurer seguradora_;
    // Held by pointer because it can be built only in the constructor body, after the HTTP options
    // have been filled from the running fake.
    std::unique_ptr<edoc::cte::TAverbacaoSeguro> averbacao_;
    std::vector<std::pair<std::string, ui::TColor>> log_;
};

TEST_F(Averbacao, EndorsedOnceEverywhere) {
    averbacao_->processarAverbacaoSeguro({1});
    const auto chamadas = seguradora_.Chamadas();
    // Stops the test here if the count is wrong, because the next check reads element 0.
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_EQ(chamadas[0].xmlCTe.find("<cteProc>"), 0u);
    const std::string numero = Seguro("NUMERO_AVERBACAO");
    // The fake makes up the number, so only its length is fixed here; its value is then compared
    // across the tables and the log.
    EXPECT_EQ(numero.size(), 16u);
    EXPECT_EQ(Seguro("SITUACAO_AVERBACAO"), "A");
    EXPECT_EQ(Seguro("ORIGEM_AVERBACAO"), "A");
    // A constant time cannot come from the clock: the stored date has to be the one in the
    // insurer's answer.
    EXPECT_EQ(Seguro("TO_CHAR(DATA_AVERBACAO, 'DD/MM/YYYY HH24:MI:SS')"), "18/12/2026 04:10:05");
    EXPECT_NE(Seguro("XML_RETORNO_AVERBACAO").find("<AVERBADO>"), std::string::npos);
    EXPECT_TRUE(Logou("Averbação Seguro. CTe 812 Averbado com Sucesso! Protocolo Averbação: " + numero, ui::clGreen));
    // The trip order's insurance of the same insurer only.
    EXPECT_EQ(db_.Scalar("SELECT NUMERO_AVERBACAO FROM KORVA_FIS.CTE_VIAGEM_PEDIDO_SEGURO WHERE ID_CTE_VIAGEM_PEDIDO_SEGURO = 1")
                  .Text(),
              numero);
    EXPECT_TRUE(
        db_.Scalar("SELECT NUMERO_AVERBACAO FROM KORVA_FIS.CTE_VIAGEM_PEDIDO_SEGURO WHERE ID_CTE_VIAGEM_PEDIDO_SEGURO = 2")
            .IsNull());
    // Endorsed again ("already endorsed", same protocol): still one manifest row.
    seguradora_.DefineResposta(kChave, {Tipo::ErroComProtocolo});
    // An error answer that brings a protocol counts as success, so the row must stay at A. The
    // count of 1 then shows that repeating the same number adds no second manifest row.
    averbacao_->processarAverbacaoSeguro({1});
    EXPECT_EQ(Seguro("SITUACAO_AVERBACAO"), "A");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIS.MDFE_SEGURO_AVERBACAO WHERE ID_MDFE_SEGURO = 70 AND "
                    "NUMERO_AVERBACAO = '" + numero + "'"),
              1);
    // The account's password stays in the request.
    for (const auto& l : log_) EXPECT_EQ(l.first.find("S3nh"), std::string::npos);
    // Looks for the plain ASCII start of the password, so a change in how its last characters are
    // encoded could not hide it.
    EXPECT_EQ(Seguro("XML_RETORNO_AVERBACAO").find("S3nh"), std::string::npos);
}

// Each case spoils at most one condition of the qualifying state. A skipped CT-e must leave no
// call, no state and no log line; a CT-e that was sent must leave one call, A or P, and a line in
// the matching colour.
TEST_F(Averbacao, AnswersAndSkips) {
    struct Caso {
        const char* nome;
        std::vector<std::string> sql;
        Resposta resposta;
        int chamadas;
        std::string situacao;  // of the insurance row afterwards ("" none)
        std::string log;       // a line holding it, red for P
    };
    // An empty answer leaves the fake at its default. The wrong-password case relies on that:
    // error 002 comes from the fake's own check of the account, not from a scripted reply.
    const std::vector<Caso> casos = {
        {"a test answer is stored as an endorsement", {}, {Tipo::Teste}, 1, "A", "Averbado com Sucesso!"},
        {"an error leaves it pending", {}, {Tipo::Erro, "920", "Valor acima do limite"}, 1, "P",
         "Averbação Seguro. CTe 812. Erro: 920 | Valor acima do limite"},
        {"already endorsed with its protocol", {}, {Tipo::ErroComProtocolo}, 1, "A", "Averbado com Sucesso!"},
        {"a complement CT-e is not endorsed", {"UPDATE KORVA_FIS.CTE SET TIPO_CTE = 1"}, {}, 0, "", ""},
        {"insurance contracted by another party", {"UPDATE KORVA_FIS.CTE_SEGURO SET RESPONSAVEL_SEGURO = 0"}, {}, 0, "",
         ""},
        {"an insurer without the service", {"UPDATE KORVA_FIS.SEGURADORA SET UTILIZA_WEB_SERVICE = 0"}, {}, 0, "", ""},
        {"a wrong password is the insurer's error", {"UPDATE KORVA_FIS.SEGURADORA SET SENHA_WEB_SERVICE = 'x'"}, {}, 1,
         "P", "Erro: 002"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // These three updates must run before the case's own SQL, which overrides them; otherwise
        // the complement type set by one case would make the later ones skip too.
        db_.Exec("UPDATE KORVA_FIS.CTE SET TIPO_CTE = 0");
        db_.Exec("UPDATE KORVA_FIS.CTE_SEGURO SET RESPONSAVEL_SEGURO = 4, SITUACAO_AVERBACAO = NULL");
        db_.Exec("UPDATE KORVA_FIS.SEGURADORA SET UTILIZA_WEB_SERVICE = 1, SENHA_WEB_SERVICE = 'S3nh@ç'");
        for (const auto& s : c.sql) db_.Exec(s);
        log_.clear();
        seguradora_.DefineResposta(kChave, c.resposta);
        // The fake's list keeps growing through the loop, so calls are counted as a difference.
        // After the first three cases it holds 3, and the complement case must leave it at 3.
        const auto antes = seguradora_.Chamadas().size();
        averbacao_->averbarCTes({1});
        EXPECT_EQ(int(seguradora_.Chamadas().size() - antes), c.chamadas);
        // Oracle does not tell an empty string from NULL, so a missing state is read as one blank
        // and the expected "" is turned into the same blank.
        EXPECT_EQ(Seguro("NVL(SITUACAO_AVERBACAO, ' ')"), c.situacao.empty() ? " " : c.situacao);
        if (c.log.empty()) {
            EXPECT_TRUE(log_.empty());
        } else {
            EXPECT_TRUE(Logou(c.log, c.situacao == "P" ? ui::clRed : ui::clGreen));
        }
    }
}

// The endorsement has to be made first: its number and its manifest row are what the cancellation
// reports and removes. Checking for 1 row beforehand gives the later 0 its meaning.
TEST_F(Averbacao, CancelledCTeCancelsItsEndorsement) {
    averbacao_->averbarCTes({1});
    const std::string numero = Seguro("NUMERO_AVERBACAO");
    ASSERT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIS.MDFE_SEGURO_AVERBACAO"), 1);
    db_.Exec("UPDATE KORVA_FIS.CTE SET SITUACAO = 'C'");
    averbacao_->averbarCTes({1});
    EXPECT_NE(seguradora_.Chamadas().back().xmlCTe.find("<procEventoCTe>"), std::string::npos);
    EXPECT_EQ(Seguro("SITUACAO_AVERBACAO"), "C");
    // The insurer confirms a cancellation with the same AVERBADO element as an endorsement; the
    // answer goes to a column of its own, apart from XML_RETORNO_AVERBACAO.
    EXPECT_NE(Seguro("XML_RETORNO_CANCELAMENTO").find("<AVERBADO>"), std::string::npos);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIS.MDFE_SEGURO_AVERBACAO"), 0);
    EXPECT_TRUE(Logou("Cancelamento Averbação com Sucesso! Protocolo Averbação: " + numero, ui::clGreen));
    // A cancelled endorsement is never sent again.
    const auto antes = seguradora_.Chamadas().size();
    averbacao_->processarAverbacaoSeguro({1});
    EXPECT_EQ(seguradora_.Chamadas().size(), antes);
}

// Pending cancellations are retried while the insurer allows and the CT-e is young.
TEST_F(Averbacao, PendingCancellationsRetried) {
    struct Caso {
        const char* nome;
        std::string sql;
        bool retentado;
    };
    // The first case changes nothing and shows that the base row is picked. Each of the others
    // breaks one condition, which alone must be enough to leave the CT-e out.
    const std::vector<Caso> casos = {
        {"within the days", "", true},
        {"too old", "UPDATE KORVA_FIS.CTE SET DATA_EMISSAO = SYSDATE - 6", false},
        {"insurer does not retry", "UPDATE KORVA_FIS.SEGURADORA SET BO_ENVIAR_AVERBACAO_PENDENTE = 0", false},
        {"no answer stored", "UPDATE KORVA_FIS.CTE_SEGURO SET XML_RETORNO_AVERBACAO = NULL", false},
        {"not cancelled", "UPDATE KORVA_FIS.CTE SET SITUACAO = 'A'", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db_.Exec("UPDATE KORVA_FIS.CTE SET SITUACAO = 'C', DATA_EMISSAO = SYSDATE - 2");
        db_.Exec("UPDATE KORVA_FIS.SEGURADORA SET BO_ENVIAR_AVERBACAO_PENDENTE = 1");
        db_.Exec("UPDATE KORVA_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = 'P', XML_RETORNO_AVERBACAO = '<Retorno/>'");
        if (!c.sql.empty()) db_.Exec(c.sql);
        // Only the selection is tested: the function takes no arguments, reads the tables itself
        // and returns CT-e ids, and nothing is sent to the insurer here.
        EXPECT_EQ(edoc::cte::selecionarCTeAverbacaoPendente(), c.retentado ? std::vector<std::int64_t>{1}
                                                                          : std::vector<std::int64_t>{});
    }
}

// An answer that cannot be read is the CT-e's alone: the clerk reads which, in Portuguese
// and never the library's bare text; its row is left as it was, and the next CT-e of the
// selection is endorsed.
TEST_F(Averbacao, UnreadableAnswerNamesTheCTeAndTheRestGoesOn) {
    // No answer is scripted for this key, so the fake's default endorses CT-e 813 while 812 gets
    // the unreadable one.
    const std::string chave2 = "50261211222333000144570010000008131000008130";
    db_.Insert("KORVA_FIS.CTE", {{"ID_CTE", V(2)},
                                 {"SITUACAO", V("A")},
                                 {"TIPO_CTE", V(0)},
                                 {"NUMERO_DOCUMENTO", V(813)},
                                 {"CHAVE_ACESSO", V(chave2)},
                                 {"ARQUIVO_CTE", V("<cteProc><CTe><infCte Id=\"CTe" + chave2 + "\"/></CTe></cteProc>")}});
    db_.Insert("KORVA_FIS.CTE_SEGURO", {{"ID_CTE_SEGURO", V(10)},
                                        {"ID_CTE", V(2)},
                                        {"ID_SEGURADORA", V(3)},
                                        {"RESPONSAVEL_SEGURO", V(4)},
                                        {"VALOR_CARGA", V(1000.0)}});
    struct Caso {
        const char* nome;
        Resposta resposta;
        std::string motivo;  // what follows "não pôde ser lido"
    };
    const std::vector<Caso> casos = {
        {"a character reference without its number", {Tipo::EntidadeInvalida},
         ": A resposta traz uma referência de caractere inválida: \"&#;\""},
        {"an answer cut short", {Tipo::SemFechamento}, ": Atenção! O retorno da Averbação do Seguro veio incompleto"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Has no WHERE, so both insurance rows are cleared and the A of the second CT-e is earned
        // again in each case.
        db_.Exec("UPDATE KORVA_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = NULL, NUMERO_AVERBACAO = NULL");
        log_.clear();
        seguradora_.DefineResposta(kChave, c.resposta);
        // The CT-e with the bad answer comes first; in the other order the test could not show
        // that the run goes on after it.
        EXPECT_NO_THROW(averbacao_->processarAverbacaoSeguro({1, 2}));
        EXPECT_TRUE(Logou("Averbação Seguro. CTe 812. Erro: o retorno da seguradora não pôde ser lido" + c.motivo,
                          ui::clRed));
        // The standard conversions often report failure with their bare name, such as "stoi"; this
        // fragment would reveal such a text in a log line.
        for (const auto& l : log_) EXPECT_EQ(l.first.find("sto"), std::string::npos) << l.first;
        EXPECT_TRUE(db_.Scalar("SELECT SITUACAO_AVERBACAO FROM KORVA_FIS.CTE_SEGURO WHERE ID_CTE_SEGURO = 9").IsNull());
        EXPECT_EQ(db_.Scalar("SELECT SITUACAO_AVERBACAO FROM KORVA_FIS.CTE_SEGURO WHERE ID_CTE_SEGURO = 10").Text(), "A");
        EXPECT_TRUE(Logou("Averbação Seguro. CTe 813 Averbado com Sucesso!", ui::clGreen));
    }
}

// The first answer holds a complete AVERBADO but lacks the closing Retorno tag, and is refused as
// a whole. The second is closed, and its error fields are read from inside ERRODETALHE, while
// NUMDOC comes from the level above.
TEST(AverbacaoRetorno, CutShortAnswerIsAnError) {
    EXPECT_THROW(edoc::cte::lerRetornoAverbacao("<Retorno><AVERBADO><NUMDOC>1</NUMDOC></AVERBADO>"), core::Exception);
    const auto r = edoc::cte::lerRetornoAverbacao(
        "<?xml version=\"1.0\"?><Retorno><ERRO><NUMDOC>5</NUMDOC><ERRODETALHE><CODIGO>920</CODIGO>"
        "<VALORENVIADO>10</VALORENVIADO><VALORESPERADO>9</VALORESPERADO><LIMITE>9</LIMITE>"
        "<DESCCOMPLETA>Acima</DESCCOMPLETA></ERRODETALHE></ERRO></Retorno>");
    EXPECT_EQ(r.tipoRetorno, edoc::cte::TTipoRetorno::trErroAverbacao);
    EXPECT_EQ(r.NumDoc, "5");
    EXPECT_EQ(r.CodigoErro, "920");
    EXPECT_EQ(r.Limite, "9");
    EXPECT_EQ(r.DescCompletaErro, "Acima");
}

}  // namespace

// Without the installation's endpoint nothing is sent anywhere: the run stops with the
// message that names the setting.
TEST(AverbacaoEndereco, EmptyEndpointIsRefused) {
    // A setting made only of blanks counts as empty, because the address is trimmed; the last
    // check shows the trimming on a filled one.
    for (const char* endereco : {"", "   "}) {
        SCOPED_TRACE(endereco);
        try {
            edoc::cte::servicoAverbacao(endereco);
            ADD_FAILURE() << "an empty endpoint was accepted";
        } catch (const core::Exception& e) {
            EXPECT_STREQ(e.what(), edoc::cte::kSemEnderecoAverbacao);
        }
    }
    EXPECT_EQ(edoc::cte::servicoAverbacao(" https://seguradora.exemplo/soap ").endereco,
              "https://seguradora.exemplo/soap");
}
