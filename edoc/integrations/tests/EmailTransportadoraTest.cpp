/*
 * Sends the carrier e-mail for a load list and checks the notifications that this writes to the
 * database. CenarioEmail seeds the company, the text template and two carriers. Its Romaneio
 * method adds a load list and returns the matching selection, Enviar passes that selection to
 * EnviarEmailTransportadora, and Mensagens reads the resulting rows back in order. The tests cover
 * how notes are split over messages, how the template is filled, what is logged and when nothing
 * is sent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edoc/integrations/Integracoes.h"
#include "platform/db/Query.h"
#include "testing/db/DatabaseFixture.h"

namespace {

using edoc::integracoes::NotaSelecionada;

// Entity 60 has two addresses of different kinds, so each text for carrier 1 becomes two
// notification rows. The names in angle brackets in template 5 are filled in on sending, and the
// tests compare the finished text.
struct CenarioEmail {
    CenarioEmail() {
        t.Insert("KORVA_FIS.EMPRESA",
                 {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "Frigorífico Serra"}, {"MAIL_FATURAMENTO_SAIDA", "fat@serra.com.br"}});
        t.InsertRows("KORVA_VEN.ENTIDADE", {{{"ID_ENTIDADE", 60}, {"NOME", "Rápido Sul"}},
                                            {{"ID_ENTIDADE", 61}, {"NOME", "Lento Norte"}}});
        t.InsertRows("KORVA_VEN.ENTIDADE_EMAIL",
                     {{{"ID_ENTIDADE_EMAIL", 1}, {"ID_ENTIDADE", 60}, {"TIPO_MAIL", "CO"}, {"EMAIL", "a@rapido.com.br"}},
                      {{"ID_ENTIDADE_EMAIL", 2}, {"ID_ENTIDADE", 60}, {"TIPO_MAIL", "FA"}, {"EMAIL", "b@rapido.com.br"}},
                      {{"ID_ENTIDADE_EMAIL", 3}, {"ID_ENTIDADE", 61}, {"TIPO_MAIL", "FA"}, {"EMAIL", "c@lento.com.br"}}});
        t.Insert("KORVA.PROCESSO_NOTIFICACAO", {{"ID_PROCESSO_NOTIFICACAO", 8}});
        t.Insert("KORVA.AUTO_TEXTO", {{"ID_AUTO_TEXTO", 5},
                                      {"ASSUNTO", "Carga <SEQUENCIAL_ROMANEIO> placa <placa_veiculo>"},
                                      {"MENSAGEM", "<razao_social_empresa> para <razao_social_transportadora>:\r\n"
                                                   "<lista_dados_notas>"},
                                      {"ID_PROCESSO_NOTIFICACAO", 8}});
        // Carrier 1 wants the e-mail, carrier 2 does not.
        t.InsertRows("KORVA_VEN.TRANSPORTADORA", {{{"SEQUENCIAL_TRANSPORTADORA", 1},
                                                   {"ID_ENTIDADE", 60},
                                                   {"RAZAO_SOCIAL", "Rápido Sul"},
                                                   {"ENVIAR_EMAIL_TRANSPORTADORA", 1},
                                                   {"ID_AUTO_TEXTO", 5}},
                                                  {{"SEQUENCIAL_TRANSPORTADORA", 2},
                                                   {"ID_ENTIDADE", 61},
                                                   {"RAZAO_SOCIAL", "Lento Norte"},
                                                   {"ENVIAR_EMAIL_TRANSPORTADORA", 0},
                                                   {"ID_AUTO_TEXTO", 5}}});
    }

    // A load list of `notas` notes (ids romaneio * 100 + n) carried by `transportadora`.
    std::vector<NotaSelecionada> Romaneio(int romaneio, int transportadora, int notas) {
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", romaneio},
                                        {"SEQUENCIAL_TRANSPORTADORA", transportadora},
                                        {"PLACA_VEICULO", "ABC1D23"}});
        std::vector<NotaSelecionada> lista;
        for (int n = 1; n <= notas; ++n) {
            // One id serves as order, fiscal note and outgoing note. Load list 500 gives 50001,
            // 50002 and so on. Beyond 100 notes the ids would run into those of load list 501.
            const int id = romaneio * 100 + n;
            t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", id}, {"NUMERO_PEDIDO", 7000 + n}});
            t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", id}, {"CHAVE_ACESSO", "4126" + std::to_string(id)}});
            // Number, weight and value all depend on n, so a message shows which note it took them
            // from. Note 1 weighs 1250.5 + 1, which the e-mail prints as "1251,5", and is worth
            // 18432.1 + 1, printed as "18433,1".
            t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", id},
                                              {"NOTA_SAIDA", 1000 + n},
                                              {"SEQUENCIAL_ROMANEIO", romaneio},
                                              {"ID_NOTA_FISCAL", id},
                                              {"SEQUENCIAL_PEDIDO", id},
                                              {"DATA_EMISSAO", "17/12/2026"},
                                              {"PESO_BRUTO", 1250.5 + n},
                                              {"VALOR_TOTAL", 18432.1 + n}});
            NotaSelecionada s;
            s.idNotaFiscal = id;
            s.codigoEmpresa = 1;
            // Notes start out authorised. A test that needs another status changes the returned
            // list before sending, which leaves the database rows as they are.
            s.situacao = "A";
            lista.push_back(s);
        }
        return lista;
    }

    // The first note is also passed on its own, so the list must not be empty. The log keeps the
    // text of the lines and drops their colour.
    void Enviar(const std::vector<NotaSelecionada>& notas) {
        edoc::integracoes::EnviarEmailTransportadora(t.Database(), notas, notas.front(),
                                                     [this](const std::string& s, ui::TColor) { log.push_back(s); });
    }

    // Returns "address: text" for each notification. Sorting by id gives the order in which they
    // were created, and the tests index into the result on that basis.
    std::vector<std::string> Mensagens() {
        db::Query q(&t.Database());
        q.SQL().Add("SELECT DESTINATARIO, MENSAGEM FROM KORVA.NOTIFICACAO ORDER BY ID_NOTIFICACAO");
        q.Open();
        std::vector<std::string> m;
        for (; !q.Eof(); q.Next())
            m.push_back(q.FieldByName("DESTINATARIO")->AsString() + ": " + q.FieldByName("MENSAGEM")->AsString());
        return m;
    }

    testing_db::TestDatabase t;
    std::vector<std::string> log;
};

int Conta(const std::string& texto, const std::string& trecho) {
    int n = 0;
    // The search goes on one character after the last hit, so overlapping hits count too: "aa"
    // occurs twice in "aaa".
    for (auto p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1)) ++n;
    return n;
}

TEST(EmailTransportadora, TenNotesToAnEmail) {
    CenarioEmail c;
    // 23 notes make groups of 10, 10 and 3. With two addresses for each group that gives the six
    // rows expected below.
    c.Enviar(c.Romaneio(500, 1, 23));
    const auto m = c.Mensagens();
    // Every address of the carrier's entity, whatever its kind.
    ASSERT_EQ(m.size(), 6u);
    const struct {
        int notas;
        bool continua;
    } grupos[] = {{10, true}, {10, true}, {3, false}};
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE(g);
        for (int a = 0; a < 2; ++a) {
            // Rows come group by group, with address a before address b. Group 1 and address 1
            // therefore give row 1 * 2 + 1 = 3.
            const std::string& e = m[static_cast<std::size_t>(g * 2 + a)];
            EXPECT_EQ(e.substr(0, 2), a == 0 ? "a@" : "b@");
            EXPECT_EQ(Conta(e, "     Nota: "), grupos[g].notas);
            // The marker appears once in a message that another one follows, and is missing from
            // the last group.
            EXPECT_EQ(Conta(e, "CONTINUE..."), grupos[g].continua ? 1 : 0);
        }
    }
    // Cutting at the second note's block leaves the address, the filled heading and the whole
    // first block, which must match to the character, line ends included. If the second block were
    // missing, find would return npos and the comparison would take in the whole message and fail.
    EXPECT_EQ(m[0].substr(0, m[0].find("     Pedido: 7002")),
              "a@rapido.com.br: Frigorífico Serra para Rápido Sul:\r\n"
              "     Pedido: 7001\r\n     Nota: 1001\r\n     Data: 17/12/2026\r\n     Chave de Acesso: 412650001\r\n"
              "     Peso Bruto: 1251,5 Kg \r\n     Valor Total: R$ 18433,1\r\n\r\n");
    // The borders of the split: note 10 is still in the first message, and note 21 is in the third
    // group, whose first row is m[4].
    EXPECT_NE(m[0].find("     Nota: 1010\r\n"), std::string::npos);
    EXPECT_NE(m[4].find("     Nota: 1021\r\n"), std::string::npos);
    // MIN brings the six subject rows down to the single value that Scalar reads.
    EXPECT_EQ(c.t.Scalar("SELECT MIN(ASSUNTO) FROM KORVA.NOTIFICACAO"), db::Value("Carga 500 placa ABC1D23"));
    // The log has one line for each group and not for each address: three lines for six rows,
    // between an opening and a closing line.
    EXPECT_EQ(c.log, (std::vector<std::string>{"Enviando e-mail para Transportadora ...",
                                               "E-mail do Romaneio (500) enviado para Transportadora (1).",
                                               "E-mail do Romaneio (500) enviado para Transportadora (1).",
                                               "E-mail do Romaneio (500) enviado para Transportadora (1).",
                                               "Envio de email para Transportadora finalizado."}));
}

TEST(EmailTransportadora, WhoGetsAnEmail) {
    const struct {
        const char* caso;
        int transportadora;
        int autorizadas;  // of three notes
        // Counts notification rows, so one text to the two addresses of carrier 1 is 2.
        int mensagens;
        int notasPorMensagem;
    } casos[] = {
        {"a load list with one authorised note lists all its notes", 1, 1, 2, 3},
        {"a carrier that wants no e-mail", 2, 3, 0, 0},
        {"no authorised note", 1, 0, 0, 0},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        // A fresh database for each case lets load list 500 be used again and starts the
        // notifications from none.
        CenarioEmail c;
        auto notas = c.Romaneio(500, caso.transportadora, 3);
        // Authorised notes come first. With one authorised, the notes at index 1 and 2 become "P"
        // and still have to be listed in the e-mail.
        for (int n = caso.autorizadas; n < 3; ++n) notas[static_cast<std::size_t>(n)].situacao = "P";
        c.Enviar(notas);
        const auto m = c.Mensagens();
        ASSERT_EQ(static_cast<int>(m.size()), caso.mensagens);
        for (const std::string& e : m) EXPECT_EQ(Conta(e, "     Nota: "), caso.notasPorMensagem);
        // When nothing is to be sent, the opening log line is left out as well.
        if (caso.mensagens == 0) {
            EXPECT_TRUE(c.log.empty());
        }
    }
}

}  // namespace
