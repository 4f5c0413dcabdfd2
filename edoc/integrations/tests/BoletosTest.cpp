/*
 * Checks which titles a send collects by boleto and which of two roads they take. With remittance
 * type SM, the notes and invoices are handed over as key lists in KORVA.CLAUSULA_IN and one
 * generation call follows; with PM, the titles are numbered and their ids are passed on to be
 * registered and printed. A double of the service records what it was handed, reading the key
 * lists during the call, because they are empty again once the run ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edoc/integrations/Boletos.h"
#include "platform/db/Query.h"
#include "testing/db/DatabaseFixture.h"

namespace {

using edoc::integracoes::NotaSelecionada;
using edoc::integracoes::OperacaoBoleto;

// The boleto window and the registration client, recording what they were handed.
class ServicoDuplo : public edoc::integracoes::ServicoBoletos {
public:
    explicit ServicoDuplo(testing_db::TestDatabase& t) : t_(t) {}
    // Writes each call as one line, such as "1 envio notas 101,102 invoices 11": company,
    // operation, then the lists under keys 7 and 9. The lists have to be read here, inside the
    // call, since the tests expect none of their rows afterwards. The last parameter is not
    // recorded.
    bool GerenciarGeracaoBoleto(std::int64_t empresa, OperacaoBoleto operacao, bool enviar, bool) override {
        geracoes.push_back(std::to_string(empresa) + (operacao == OperacaoBoleto::Reenviar ? " reenvio" : " envio") +
                           (enviar ? "" : " sem envio") + " notas " + Chave(7) + " invoices " + Chave(9));
        return true;
    }
    void IncluirBoletos(const std::vector<std::int64_t>& titulos, const edoc::integracoes::Log&) override {
        incluidos = titulos;
    }
    void ConsultarSalvarBoletos(const std::vector<std::int64_t>& titulos) override { consultados = titulos; }
    void ImprimirBoletosLote(const std::vector<std::int64_t>& titulos) override { impressos = titulos; }

    std::vector<std::string> geracoes;
    std::vector<std::int64_t> incluidos, consultados, impressos;

private:
    // Sorting by number keeps the expected text independent of the order in which the list was
    // filled.
    std::string Chave(int chave) {
        db::Query q(&t_.Database());
        q.SQL().Add("SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = " + std::to_string(chave) + " ORDER BY NUMERO");
        std::string s;
        for (q.Open(); !q.Eof(); q.Next()) s += (s.empty() ? "" : ",") + q.Fields(0)->AsString();
        return s;
    }
    // A reference, so the database has to outlive the double: CenarioBoletos declares its database
    // before servico, and members are destroyed in reverse order.
    testing_db::TestDatabase& t_;
};

// Load list 40: order 1 collected by boleto (species 3, 'CO'), order 2 by card (species 4,
// 'CA'); notes 101 and 102, invoices 11 and 12, a title each, collected by account 5
// (remittance type given), homologated for boletos.
struct CenarioBoletos {
    // The loop ties the ids together by offset: p = 1 gives order 1, species 3, invoice 11, note
    // 101 and title 21; p = 2 gives order 2, species 4, invoice 12, note 102 and title 22. The
    // titles start open and without a bank number, which the registration tests rely on.
    explicit CenarioBoletos(const std::string& remessa) {
        t.InsertRows("KORVA_FIN.ESPECIE_COBRANCA",
                     {{{"ID_ESPECIE_COBRANCA", 3}, {"TIPO", "CO"}}, {{"ID_ESPECIE_COBRANCA", 4}, {"TIPO", "CA"}}});
        t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 5},
                                              {"CODIGO_BANCO", 237},
                                              {"NUMERO_CONTA", "1234"},
                                              {"DIGITO", "5"},
                                              {"TIPO_REMESSA", remessa},
                                              {"NUMERO_BOLETO", 700}});
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 237}, {"SEQUENCIAL_CONTA_CORRENTE", 5}, {"TIPO_NUMERACAO_BOLETO", "C"}});
        t.InsertRows("KORVA_FIN.HOMOLOGACAO_BOLETO", {{{"ID_ESPECIE_COBRANCA", 3}, {"SEQUENCIAL_CONTA_CORRENTE", 5}},
                                                      {{"ID_ESPECIE_COBRANCA", 4}, {"SEQUENCIAL_CONTA_CORRENTE", 5}}});
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 40}});
        for (int p = 1; p <= 2; ++p) {
            t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", p}, {"SEQUENCIAL_ROMANEIO", 40}, {"ID_ESPECIE_COBRANCA", 2 + p}});
            t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 10 + p},
                                              {"SEQUENCIAL_ROMANEIO", 40},
                                              {"SEQUENCIAL_PEDIDO", p},
                                              {"ID_NOTA_FISCAL", 100 + p}});
            t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 20 + p},
                                                  {"CODIGO_BANCO", 237},
                                                  {"SEQUENCIAL_CONTA_CORRENTE", 5},
                                                  {"ID_ESPECIE_COBRANCA", 2 + p},
                                                  {"VALOR", 1520.35}});
            // The title itself names no invoice; this row links it to one, and through the invoice
            // to the note and the load list.
            t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                     {{"SEQUENCIAL_TITULO_RECEBER", 20 + p}, {"SEQUENCIAL_NOTA_SAIDA", 10 + p}});
        }
    }

    std::vector<NotaSelecionada> Notas(const std::string& s1, const std::string& s2) {
        NotaSelecionada a, b;
        a.idNotaFiscal = 101;
        a.codigoEmpresa = b.codigoEmpresa = 1;
        a.situacao = s1;
        b.idNotaFiscal = 102;
        b.situacao = s2;
        return {a, b};
    }

    void Tratar(const std::vector<NotaSelecionada>& notas, const std::vector<std::int64_t>& romaneios) {
        edoc::integracoes::TratarBoletosEnvio(t.Database(), notas, romaneios, servico,
                                              [this](const std::string& s, ui::TColor c) {
                                                  log.push_back((c == ui::clRed ? "red " : c == ui::clGreen ? "green " : "") + s);
                                              });
    }

    testing_db::TestDatabase t;
    ServicoDuplo servico{t};
    std::vector<std::string> log;
};

// The order paid by card drops out of the invoice list but its note stays in the note list, hence
// notes 101,102 beside invoice 11. When the boleto note is not authorised no invoice is left, and
// no generation call may be made. The stray 99 put in list 9 beforehand would appear as 11,99 if
// the list were not emptied first.
TEST(Boletos, ReceivablesRoadTakesTheAuthorisedNotesNotCollectedByCard) {
    const struct {
        const char* caso;
        std::string s1, s2;
        std::vector<std::string> geracoes;
        bool pelaDecisao;  // through the send's decision, else the e-mail re-send's direct call
    } casos[] = {
        {"both authorised: the card order's invoice is left out", "A", "A", {"1 envio notas 101,102 invoices 11"}, true},
        {"the re-send's call", "A", "A", {"1 reenvio notas 101,102 invoices 11"}, false},
        {"the boleto note not authorised", "P", "A", {}, true},
        {"only the card note authorised", "D", "A", {}, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        CenarioBoletos c("SM");
        // What a run that stopped early left in the key lists is not this run's.
        c.t.Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (9, 99)");
        if (caso.pelaDecisao)
            c.Tratar(c.Notas(caso.s1, caso.s2), {});
        else
            edoc::integracoes::GerarBoletosNotas(c.t.Database(), c.Notas(caso.s1, caso.s2), OperacaoBoleto::Reenviar,
                                                 c.servico, [](const std::string&, ui::TColor) {});
        EXPECT_EQ(c.servico.geracoes, caso.geracoes);
        EXPECT_TRUE(c.servico.incluidos.empty());
        // Both lists must be empty at the end of each case, including those where no generation
        // took place.
        EXPECT_EQ(c.t.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE IN (7, 9)"), db::Value(0));
    }
}

TEST(Boletos, RegistrationRoadNumbersEveryTitleWhenTheFirstHasNoBankNumber) {
    CenarioBoletos c("PM");
    // Makes the card species a boleto one too, so that both titles qualify and the numbering has
    // to go past the first: from the account's 700, title 21 gets 701 and title 22 gets 702.
    c.t.Exec("UPDATE KORVA_FIN.ESPECIE_COBRANCA SET TIPO = 'CO'");
    c.Tratar(c.Notas("A", "A"), {40});
    EXPECT_TRUE(c.servico.geracoes.empty());
    EXPECT_EQ(c.servico.incluidos, (std::vector<std::int64_t>{21, 22}));
    EXPECT_EQ(c.servico.impressos, (std::vector<std::int64_t>{21, 22}));
    EXPECT_EQ(c.t.Scalar("SELECT NUMERO_TITULO_BANCO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 21"),
              db::Value("701"));
    EXPECT_EQ(c.t.Scalar("SELECT NUMERO_TITULO_BANCO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 22"),
              db::Value("702"));
}

// Only open titles of a boleto species are registered: of invoice 11, title 21 (open, 'CO')
// goes and title 23 (written off, 'CO') stays; invoice 12's title 22 is collected by card.
TEST(Boletos, RegistrationTakesOnlyOpenBoletoTitles) {
    CenarioBoletos c("PM");
    // Title 23 has the account and species of title 21 and hangs on the same invoice, so the
    // write-off date is what keeps it out.
    c.t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 23},
                                            {"CODIGO_BANCO", 237},
                                            {"SEQUENCIAL_CONTA_CORRENTE", 5},
                                            {"ID_ESPECIE_COBRANCA", 3},
                                            {"VALOR", 610.2},
                                            {"DATA_BAIXA", "10/12/2026"}});
    c.t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 23}, {"SEQUENCIAL_NOTA_SAIDA", 11}});
    // Asked before the send, since the send gives title 21 its bank number. The load list alone,
    // with the other list empty, is enough to find the title.
    EXPECT_EQ(edoc::integracoes::TitulosParaRegistrar(c.t.Database(), {}, {40}), (std::vector<std::int64_t>{21}));
    c.Tratar(c.Notas("A", "A"), {40});
    EXPECT_EQ(c.servico.incluidos, (std::vector<std::int64_t>{21}));
    EXPECT_EQ(c.servico.impressos, (std::vector<std::int64_t>{21}));
    EXPECT_TRUE(c.t.Scalar("SELECT NUMERO_TITULO_BANCO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 23")
                    .IsNull());
}

TEST(Boletos, WithoutTheNeighboursTheLogSaysSo) {
    CenarioBoletos c("PA");
    auto servico = edoc::integracoes::ServicoBoletosIndisponivel();
    // Called directly because Tratar would pass the double. PA leads to registration as PM does,
    // and the unavailable service must end in one red line for the whole run, not in an exception
    // or a line for each note.
    edoc::integracoes::TratarBoletosEnvio(c.t.Database(), c.Notas("A", "A"), {40}, *servico,
                                          [&](const std::string& s, ui::TColor cor) {
                                              if (cor == ui::clRed) c.log.push_back(s);
                                          });
    EXPECT_EQ(c.log, (std::vector<std::string>{"O registro de boletos não está disponível nesta instalação."}));
}

}  // namespace
