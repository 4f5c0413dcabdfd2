/*
 * Runs the Supplier Pay functions and the reclassification web hook against a test database. A
 * scenario seeds the credit analysis and the customers, a test adds its notes, and the call under
 * test gets callbacks that collect log lines and the ids of notes sent back. Expectations then
 * compare those lists, and in places the columns written to the database, with exact texts. Most
 * tables of cases build a fresh scenario per row, so one row leaves nothing behind for the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edoc/integrations/SupplierPay.h"
#include "testing/db/DatabaseFixture.h"

namespace {

namespace si = edoc::integracoes;

// Customer 5 is financed by Supplier Pay (analysis form 2), customer 6 is not. Each note
// has its own order (with a transaction code unless said) and one title of its invoice.
struct CenarioSupplierPay {
    // The analysis form hangs on a chain of three rows: customer code, entity, analysis type.
    // Customer 5 leads to entity 50, then type 1, whose form is 2; customer 6 leads to entity 60,
    // then type 2, whose form is 1. A test that repoints KORVA_FIN.CLIENTE therefore changes
    // whether the platform finances the customer without touching the note.
    CenarioSupplierPay() {
        t.InsertRows("KORVA_FIN.TIPO_ANALISE_CREDITO",
                     {{{"ID_TIPO_ANALISE_CREDITO", 1}, {"FORMA_ANALISE_CREDITO", 2}, {"SUPPLIER_ENVIO_NFE_FSDA", 0}},
                      {{"ID_TIPO_ANALISE_CREDITO", 2}, {"FORMA_ANALISE_CREDITO", 1}}});
        t.InsertRows("KORVA_VEN.CLIENTE", {{{"CODIGO_CLIENTE", 5}, {"ID_ENTIDADE", 50}},
                                           {{"CODIGO_CLIENTE", 6}, {"ID_ENTIDADE", 60}}});
        t.InsertRows("KORVA_FIN.CLIENTE", {{{"ID_ENTIDADE", 50}, {"ID_TIPO_ANALISE_CREDITO", 1}},
                                           {{"ID_ENTIDADE", 60}, {"ID_TIPO_ANALISE_CREDITO", 2}}});
    }
    // The same id keys the order, the invoice, the outgoing note and the title, so a test can name
    // any of them by one number. Nota(2, ...) gives order 2, document "NFE 9002" and title 2. A
    // null `transacao` stores a NULL transaction code, which the tests use as an order without
    // pre-authorisation. Two notes of one scenario need different ids.
    void Nota(int id, int cliente, const std::string& situacao, int forma = 1, const char* transacao = "SP-77") {
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", id},
                                      {"CODIGO_CLIENTE", cliente},
                                      {"SUPPLIER_CODIGO_TRANSACAO", transacao ? db::Value(transacao) : db::Value()}});
        t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", id},
                                           {"ESPECIE", "NFE"},
                                           {"NUMERO_DOCUMENTO", 9000 + id},
                                           {"SITUACAO", situacao},
                                           {"FORMA_EMISSAO", forma}});
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", id},
                                          {"ID_NOTA_FISCAL", id},
                                          {"SEQUENCIAL_PEDIDO", id},
                                          {"CODIGO_CLIENTE", cliente}});
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", id}, {"VALOR", 1530.25}});
        t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                 {{"SEQUENCIAL_TITULO_RECEBER", id}, {"SEQUENCIAL_NOTA_SAIDA", id}});
    }
    // NVL turns a missing authorisation into "-", so a title that was not authorised can be
    // compared as plain text.
    std::string Autorizacao(int titulo) {
        return t.Scalar("SELECT NVL(SUPPLIER_CODIGO_AUTORIZACAO, '-') FROM KORVA_FIN.TITULO_RECEBER"
                        " WHERE SEQUENCIAL_TITULO_RECEBER = " +
                        std::to_string(titulo))
            .Text();
    }
    // The two callbacks below hold this object's address. A copied scenario would still write to
    // the lists of the one it came from, so each test keeps its scenario as a local and passes the
    // callbacks from there.
    testing_db::TestDatabase t;
    std::vector<std::string> linhas, vermelhas;
    std::vector<std::int64_t> voltaram;
    // Red lines land in both lists: `linhas` keeps the whole log in order, `vermelhas` just the
    // refusals.
    si::Log log = [this](const std::string& s, ui::TColor c) {
        linhas.push_back(s);
        if (c == ui::clRed) vermelhas.push_back(s);
    };
    si::VoltarProcessamento voltar = [this](std::int64_t id) { voltaram.push_back(id); };
};

// Which notes the platform hears of: only its customers', and for the invoicing only
// those authorised, with FS-DA notes by the analysis' setting.
TEST(SupplierPay, WhichNotesTheInvoicingTakes) {
    // `todas` is the expectation for a call without the authorised filter, `autorizadas` for a
    // call with it. No row has the second without the first, as the filter can merely narrow the
    // selection.
    const struct {
        const char* caso;
        int cliente;
        const char* situacao;
        int forma;
        int fsdaAntes;
        bool todas, autorizadas;
    } casos[] = {
        {"an authorised note", 5, "A", 1, 0, true, true},
        {"a note in typing is only revalidated", 5, "D", 1, 0, true, false},
        {"a customer the platform does not finance", 6, "A", 1, 0, false, false},
        {"FS-DA in processing waits for its authorisation", 5, "P", 5, 0, true, false},
        {"FS-DA authorised", 5, "A", 5, 0, true, true},
        {"FS-DA in processing goes when the analysis says so", 5, "P", 5, 1, true, true},
        {"a normal note in processing never goes", 5, "P", 1, 1, true, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        CenarioSupplierPay c;
        // There is no WHERE, so both analysis types get the setting. It has to be written before
        // the selection runs, which is where it counts: the two rows with situation "P" and form 5
        // differ in nothing but this value, and their authorised result goes from false to true.
        c.t.Exec("UPDATE KORVA_FIN.TIPO_ANALISE_CREDITO SET SUPPLIER_ENVIO_NFE_FSDA = " + std::to_string(caso.fsdaAntes));
        c.Nota(1, caso.cliente, caso.situacao, caso.forma);
        EXPECT_EQ(si::NotasSupplierPay(c.t.Database(), {1}, false).size(), caso.todas ? 1u : 0u);
        const auto autorizadas = si::NotasSupplierPay(c.t.Database(), {1}, true);
        // ASSERT rather than EXPECT, because the next check reads element 0 and an empty result
        // must end the test before that.
        ASSERT_EQ(autorizadas.size(), caso.autorizadas ? 1u : 0u);
        if (caso.autorizadas) {
            EXPECT_EQ(autorizadas[0].documento, "NFE 9001");
        }
    }
}

// Notes 1 and 3 have a transaction code and note 2 has none. The call has to throw at note 2, so
// note 3 is not looked at although it would pass.
TEST(SupplierPay, ARefusedPreAuthorisationStopsTheSendWithThePackageMessage) {
    CenarioSupplierPay c;
    c.Nota(1, 5, "D");
    c.Nota(2, 5, "D", 1, nullptr);
    c.Nota(3, 5, "D");
    try {
        si::RevalidarPreAutorizacaoSupplierPay(c.t.Database(), {1, 2, 3}, c.log);
        ADD_FAILURE() << "the send went on";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "Supplier Pay: o pedido 2 não possui pré-autorização.");
    }
    // The log shows how far the run came: note 1 has its opening line, a blank one and its "Ok",
    // note 2 has just the opening line, and nothing mentions 9003. A check that went through all
    // notes before throwing would fail here.
    EXPECT_EQ(c.linhas, (std::vector<std::string>{"Supplier Pay - Validando Pré-Autorizações...NFE 9001", "",
                                                  "Supplier Pay - Pré-Autorizações - Ok",
                                                  "Supplier Pay - Validando Pré-Autorizações...NFE 9002"}));
}

// A refused invoicing puts its note back in processing and the next note still goes; a
// boleto request of a note whose invoicing did not go is refused in red.
TEST(SupplierPay, InvoicingAndBoletosNoteByNote) {
    // Order 1 has no transaction code, so its invoicing is refused, while note 2 goes through. The
    // refusal must reach `voltar` with id 1 and the log in red, and must not end the loop.
    CenarioSupplierPay c;
    c.Nota(1, 5, "A", 1, nullptr);
    c.Nota(2, 5, "A");
    si::EnviarFaturamentoSupplierPay(c.t.Database(), {1, 2}, c.voltar, c.log);
    EXPECT_EQ(c.voltaram, (std::vector<std::int64_t>{1}));
    EXPECT_EQ(c.vermelhas, (std::vector<std::string>{"Supplier Pay: o pedido 1 não possui pré-autorização."}));
    EXPECT_EQ(c.Autorizacao(1), "-");
    // The authorisation stored on title 2 is the transaction code of its order, "SP-77", the
    // default given by Nota.
    EXPECT_EQ(c.Autorizacao(2), "SP-77");
    // Cleared so that the last expectation sees the boleto request's refusals without the one from
    // the invoicing.
    c.vermelhas.clear();
    // With a transaction code now on order 1, the missing pre-authorisation can no longer be the
    // reason for a refusal. What remains is title 1 without an authorisation, and the expected
    // message names the invoicing that was not sent.
    c.t.Exec("UPDATE KORVA_VEN.PEDIDO SET SUPPLIER_CODIGO_TRANSACAO = 'SP-78' WHERE SEQUENCIAL_PEDIDO = 1");
    si::SolicitarBoletosSupplierPay(c.t.Database(), {1, 2}, c.log);
    EXPECT_EQ(c.vermelhas, (std::vector<std::string>{"Supplier Pay: faturamento da nota fiscal 1 não enviado."}));
}

// The platform takes a cancelled note's invoicing back once, only when it financed it.
TEST(SupplierPay, CancellationOfTheInvoicing) {
    // `preparo` is one statement that spoils a single condition of an otherwise valid
    // cancellation, so each false row shows that this condition alone is enough to stop the
    // request.
    const struct {
        const char* caso;
        const char* preparo;
        bool pede;
    } casos[] = {
        {"a cancelled financed note", "", true},
        {"a note not cancelled", "UPDATE KORVA_NFE.NOTA_FISCAL SET DATA_CANCELAMENTO = NULL", false},
        {"already taken back",
         "UPDATE KORVA_NFE.NOTA_FISCAL SET SUPPLIER_PAY_DATA_CANCELADA = TO_DATE('01/12/2026','DD/MM/YYYY')", false},
        {"an order without transaction", "UPDATE KORVA_VEN.PEDIDO SET SUPPLIER_CODIGO_TRANSACAO = NULL", false},
        {"a customer the platform does not finance", "UPDATE KORVA_FIN.CLIENTE SET ID_TIPO_ANALISE_CREDITO = 2",
         false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        CenarioSupplierPay c;
        c.Nota(1, 5, "C");
        c.t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET DATA_CANCELAMENTO = TO_DATE('14/12/2026','DD/MM/YYYY')");
        // Runs after the cancellation date is set, since one row takes that date away again. An
        // empty text means that the scenario stays as it is.
        if (*caso.preparo) c.t.Exec(caso.preparo);
        si::CancelarFaturamentoSupplierPay(c.t.Database(), 1, c.voltar, c.log);
        // A request leaves log lines and a skipped one leaves none, so an empty log is the proof
        // that nothing was asked.
        EXPECT_EQ(!c.linhas.empty(), caso.pede);
        if (caso.pede) {
            EXPECT_EQ(c.linhas.back(), "Supplier Pay - Cancelamento Ok");
            // The date stored here is what the "already taken back" row sets by hand: once filled,
            // a second call asks for nothing.
            EXPECT_FALSE(c.t.Scalar("SELECT SUPPLIER_PAY_DATA_CANCELADA FROM KORVA_NFE.NOTA_FISCAL").IsNull());
        }
    }
}

// Stands in for the web hook service: it answers with `resposta` and notes each call as load list
// number plus operation, so 40 and "D" become "40D".
class Webhook : public si::ServicoWebhook {
public:
    std::string PostReclassificacao(std::int64_t romaneio, const std::string& operacao) override {
        chamadas.push_back(std::to_string(static_cast<int>(romaneio)) + operacao);
        return resposta;
    }
    std::string resposta = "OK";
    std::vector<std::string> chamadas;
};

TEST(SupplierPay, ReclassificationWebHook) {
    // An empty `erro` means that no exception is expected, and an empty `chamadas` that the
    // service must not be reached at all.
    const struct {
        const char* caso;
        bool rastreavel, configurado;
        const char* resposta;
        std::vector<std::string> chamadas;
        const char* erro;
    } casos[] = {
        {"a load list with traceable items", true, true, "OK", {"40D"}, ""},
        {"nothing traceable", false, true, "OK", {}, ""},
        {"the resource not configured", true, false, "OK", {}, ""},
        {"the service refuses", true, true, "Romaneio bloqueado", {"40D"},
         "Erro ao comunicar com o WebHooks \rRomaneio bloqueado"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        testing_db::TestDatabase t;
        t.Insert("KORVA_MAT.INTEGRACAO_API", {{"ID_INTEGRACAO_API", 1}, {"NOME", "Integração WebHooks"}, {"URL", "https://h"}});
        // The API row is there in each case; leaving out just the resource row shows that the API
        // alone does not switch the notification on.
        if (caso.configurado)
            t.Insert("KORVA_MAT.INTEGRACAO_RECURSO",
                     {{"ID_INTEGRACAO_RECURSO", 1}, {"ID_INTEGRACAO_API", 1}, {"NOME_RECURSO", "Reclassificacao"}});
        Webhook w;
        w.resposta = caso.resposta;
        std::string erro;
        try {
            si::NotificarReclassificacaoWebhook(40, "D", caso.rastreavel, w);
        } catch (const std::exception& e) {
            erro = e.what();
        }
        // In the refused case the call is still recorded: the service was reached, and its answer,
        // not a check made beforehand, causes the exception.
        EXPECT_EQ(w.chamadas, caso.chamadas);
        EXPECT_EQ(erro, caso.erro);
    }
}

// The document manager's own service posts a load list's reclassification: a load list
// with nothing to reclassify is "OK" without a call, where any other kind is refused.
TEST(SupplierPay, TheDefaultServicePostsALoadListsReclassification) {
    testing_db::TestDatabase t(testing_db::Storage::File);  // the post reads on its own connection
    // The number is 2^53 + 1, beyond 32 bits and not exactly representable in a double, so the
    // parameter has to stay a 64-bit integer.
    EXPECT_EQ(si::ServicoWebhookPadrao()->PostReclassificacao(9007199254740993LL, "D"), "OK");
}

}  // namespace
