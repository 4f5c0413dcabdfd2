// The boleto window of one title by robot: its input rules (date base, justification, the
// value brought up to a date), the e-mail button by the company's setting, and the
// registration road of a "PM" account against the loopback service (registered, the
// service's PDF stored as a manual boleto with the justification, opened, registered again
// on the second click).
#include <gtest/gtest.h>

#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "receivables/U_eDocImpressaoBoleto.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/db/Linhas.h"
#include "testing/fake_plugboleto/FakePlugBoleto.h"
#include "testing/ui/Robot.h"

namespace {

// Company 1 (boleto e-mail per case); customer 7; Bradesco account 10 "PM". Title 101 of
// 1.234,50 due 12/04/2024 (later than today, 13/03/2024); title 102 overdue since 01/03/2024.
class BoletoTitulo : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    uitest::Robot robot;
    fake_plugboleto::FakePlugBoleto servico;
    int reaberturas = 0;
    std::vector<std::string> abertos;

    void SetUp() override {
        robot.SetNow(core::EncodeDate(2024, 3, 13) + core::EncodeTime(10, 0, 0));
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM S/A"},
                                       {"CGC", "11.444.777/0001-61"}});
        t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"ENVIAR_EMAIL_BOLETO", 1}});
        testing_db::Cliente(t, 7, "MS", {{"RAZAO_SOCIAL", "ACOUGUE BOA CARNE LTDA"}, {"CGC", "04.252.011/0001-10"}});
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 237}, {"NOME", "BRADESCO"}, {"SEQUENCIAL_CONTA_CORRENTE", 10}});
        t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 10}, {"CODIGO_BANCO", 237},
                                              {"NUMERO_CONTA", "67890"}, {"DIGITO", "0"}, {"TIPO_REMESSA", "PM"}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 5}, {"TIPO", "CO"}, {"CODIGO_BANCO", 237}});
        Titulo(101, 1234.5, "12/04/2024");
        Titulo(102, 300, "01/03/2024");
    }
    void TearDown() override { ui::FreeAndNil(F_Titulo_Receber_Novo_Detalhe_Boleto); }
    void Titulo(int seq, double valor, const char* vencimento) {
        t.Insert("KORVA_FIN.TITULO_RECEBER",
                 {{"SEQUENCIAL_TITULO_RECEBER", seq}, {"NUMERO_TITULO", std::to_string(seq) + "-1"}, {"CODIGO_EMPRESA", 1},
                  {"CODIGO_BANCO", 237}, {"ID_ESPECIE_COBRANCA", 5}, {"CODIGO_CLIENTE", 7},
                  {"SEQUENCIAL_CONTA_CORRENTE", 10}, {"VALOR", valor}, {"DATA_VENCIMENTO", vencimento},
                  {"DATA_VENCIMENTO_ORIGINAL", vencimento}, {"DATA_EMISSAO", "13/02/2024"},
                  {"NUMERO_TITULO_BANCO", std::to_string(seq + 400)}});
    }
    TF_Titulo_Receber_Novo_Detalhe_Boleto& Abre(std::int64_t titulo, bool abatimento = false) {
        TContextoBoletoTitulo c;
        c.reabreBoletos = [this] { ++reaberturas; };
        c.cliente = [this] {
            plugboleto::Configuracao cfg;
            cfg.servico = servico.EnderecoServico();
            cfg.download = servico.EnderecoDownload();
            cfg.cnpjSoftwareHouse = "11222333000181";
            cfg.token = "0123456789abcdef0123456789abcdef";
            cfg.arquivoAutoridades = servico.ArquivoCertificadoServico();
            plugboleto::Interface i;
            i.espera = [](int) {};
            i.abre = [this](const std::string& verbo, const std::string&) { abertos.push_back(verbo); };
            return plugboleto::ClientePlugBoleto(t.Database(), cfg, i);
        };
        ui::FreeAndNil(F_Titulo_Receber_Novo_Detalhe_Boleto);
        F_Titulo_Receber_Novo_Detalhe_Boleto = new TF_Titulo_Receber_Novo_Detalhe_Boleto(ui::Application, c);
        F_Titulo_Receber_Novo_Detalhe_Boleto->setSequencialTitulo(titulo);
        F_Titulo_Receber_Novo_Detalhe_Boleto->habilitaOpcaoValorDocumento(abatimento);
        F_Titulo_Receber_Novo_Detalhe_Boleto->Show();
        return *F_Titulo_Receber_Novo_Detalhe_Boleto;
    }
    long long Conta(const std::string& sql) { return t.Scalar(sql).Integer(); }
};

TEST_F(BoletoTitulo, TheDateBaseAndJustificationAreCheckedBeforeAnythingIsAsked) {
    struct Caso {
        std::int64_t titulo;
        int valor;  // the value choice
        const char* dataBase;
        const char* justificativa;
        ui::TMsgDlgType tipo;
        const char* mensagem;
    };
    const Caso casos[] = {
        {101, 0, "", "justificado", ui::mtWarning, "ATENÇÃO: É necessário informar a Data Base. Por favor verifique."},
        {101, 0, "13/03/2024", "123456789", ui::mtWarning,
         "ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. Por favor verifique."},
        // Brought up to a date: not before the due date while it is ahead, not before today once overdue.
        {101, 2, "11/04/2024", "1234567890", ui::mtInformation, "A Data Base não pode ser menor que a data de vencimento!"},
        {102, 2, "12/03/2024", "1234567890", ui::mtInformation, "A Data Base não pode ser menor que a data corrente!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        auto& f = Abre(c.titulo);
        if (c.valor) robot.Select(*f.rdgValorDocumento, c.valor);
        f.edtDataBase->SetDate(*c.dataBase ? core::StrToDate(c.dataBase) : 0);
        robot.Replace(*f.mmJustificativa, c.justificativa);
        robot.ExpectMessage(c.tipo, c.mensagem);
        robot.Click(*f.B_Visualiza);
        EXPECT_TRUE(servico.Chamadas().empty());
        EXPECT_TRUE(f.rdgValorDocumento->Enabled());
    }
}

TEST_F(BoletoTitulo, UpdatedValueProposesTheDueDateOrTodayAndTheEmailButtonFollowsTheCompany) {
    auto& f = Abre(101);
    EXPECT_TRUE(f.B_Envia->Visible());
    EXPECT_EQ(core::DateOf(f.edtDataBase->Date()), core::EncodeDate(2024, 3, 13));
    robot.Select(*f.rdgValorDocumento, 2);
    EXPECT_EQ(core::DateOf(f.edtDataBase->Date()), core::EncodeDate(2024, 4, 12));
    auto& g = Abre(102);
    robot.Select(*g.rdgValorDocumento, 2);
    EXPECT_EQ(core::DateOf(g.edtDataBase->Date()), core::EncodeDate(2024, 3, 13));
    // E-mail with an empty date base is refused, whatever the date base's state.
    g.edtDataBase->SetDate(0);
    robot.Replace(*g.mmJustificativa, "cliente pediu por e-mail");
    robot.ExpectMessage(ui::mtWarning, "ATENÇÃO: É necessário informar a Data Base. Por favor verifique.");
    robot.Click(*g.B_Envia);
    // Abatements on: the original value only, the date base greyed but filled.
    auto& h = Abre(101, true);
    EXPECT_FALSE(h.rdgValorDocumento->Enabled());
    EXPECT_EQ(h.rdgValorDocumento->ItemIndex(), 0);
    EXPECT_EQ(h.edtDataBase->Color(), ui::clBtnFace);
    t.Exec("UPDATE KORVA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = NULL");
    auto& sem = Abre(101);
    EXPECT_FALSE(sem.B_Envia->Visible());
    EXPECT_FALSE(sem.B_Envia->Enabled());
}

TEST_F(BoletoTitulo, APmAccountRegistersStoresTheServicePdfAndOpensItOnEveryClick) {
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '.' WHERE SEQUENCIAL_TITULO_RECEBER = 101");
    auto& f = Abre(101);
    robot.Replace(*f.mmJustificativa, "segunda via pedida");
    robot.Click(*f.B_Visualiza);
    EXPECT_FALSE(f.rdgValorDocumento->Enabled());
    EXPECT_EQ(t.Scalar("SELECT ID_INTEGRACAO_PLUGBOLETO || ' ' || TIPO_REMESSA FROM KORVA_FIN.TITULO_RECEBER "
                       "WHERE SEQUENCIAL_TITULO_RECEBER = 101")
                  .Text(),
              "PB100001 PM");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 101 "
                    "AND ORIGEM = 'M' AND JUSTIFICATIVA = 'segunda via pedida'"),
              1);
    EXPECT_EQ(abertos, (std::vector<std::string>{"open"}));
    EXPECT_EQ(reaberturas, 1);
    // The title "." had no nosso número: it was asked of the database first (a Bradesco
    // numbering the fixture does not have leaves it as it was, and it is still registered).
    robot.Click(*f.B_Imprime);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 101"), 2);
    EXPECT_EQ(servico.Registrados().size(), 2u);  // registered again
    EXPECT_EQ(abertos, (std::vector<std::string>{"open", "print"}));
    EXPECT_FALSE(f.getNovoBoletoGerado());
}

// The title's own company decides the e-mail button and the title's own account the
// registration road: another company's setting or another title's account does not.
TEST_F(BoletoTitulo, TheTitlesOwnCompanyAndAccountDecide) {
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 2}, {"RAZAO_SOCIAL", "FRIGORIFICO DOIS"}, {"CGC", "33.000.167/0001-01"}});
    t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 2}, {"ENVIAR_EMAIL_BOLETO", 0}});
    t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 11}, {"CODIGO_BANCO", 237},
                                          {"NUMERO_CONTA", "11111"}, {"DIGITO", "1"}, {"TIPO_REMESSA", "PM"}});
    t.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET TIPO_REMESSA = 'CB' WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
    Titulo(103, 500, "12/04/2024");
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_EMPRESA = 2, SEQUENCIAL_CONTA_CORRENTE = 11 "
           "WHERE SEQUENCIAL_TITULO_RECEBER = 103");
    auto& f = Abre(103);
    EXPECT_FALSE(f.B_Envia->Visible());
    // Its own account registers through the service.
    robot.Replace(*f.mmJustificativa, "segunda via pedida");
    robot.Click(*f.B_Visualiza);
    EXPECT_EQ(servico.Registrados().size(), 1u);
    EXPECT_EQ(t.Scalar("SELECT TIPO_REMESSA FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 103").Text(), "PM");
}

TEST_F(BoletoTitulo, AServiceThatRefusesTheTitleShowsWhyAndStoresNothing) {
    servico.RecusaInclusao("501", 403);
    auto& f = Abre(101);
    robot.Replace(*f.mmJustificativa, "segunda via pedida");
    robot.ExpectMessage(ui::mtWarning, " Boleto 501 não Gerado, Número do Banco, Conta e/ou Dígito Verificador Inválidos. ");
    // Not registered, so nothing to render: the batch print finds no boleto and the service
    // answers the empty request with 404.
    robot.ExpectMessage(ui::mtWarning, "Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. ");
    robot.Click(*f.B_Visualiza);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO"), 0);
}

}  // namespace
