// The boleto generation: the runs of the invoice run, the document manager and the
// receivables windows over a small company (two invoices of one customer, three Bradesco
// titles), what is stored and queued, the observation text, the nosso número, the merge.
// Typed lines worked out apart from the code (boleto/tests/febraban.py): agency 1234,
// portfolio 09, account 67890, numbers 1 to 3.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Engine.h"
#include "platform/db/Transaction.h"
#include "platform/print/InteractivePolicy.h"
#include "platform/print/PrintPolicy.h"
#include "platform/print/tests/PdfInspect.h"
#include "platform/ui/Application.h"
#include "platform/ui/Services.h"
#include "receivables/U_eDocImpressaoBoleto.h"
#include "receivables/boleto/U_MensagemNossoNumero.h"
#include "receivables/boleto/tests/LeitorBarras.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Boleto.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalDigitos.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/db/Linhas.h"
#include "testing/ui/Robot.h"

namespace {

namespace fs = std::filesystem;
using testing_db::Row;

const char* const kLinha1 = "23791.23405 90000.000001 01006.789000 3 96840000022145";
const char* const kLinha2 = "23791.23405 90000.000001 02006.789008 9 97150000022145";
const char* const kLinha3 = "23791.23405 90000.000001 03006.789006 1 96840000031000";

std::string Texto(const std::string& pdf) {
    std::string texto;
    for (const auto& p : print::testing::InspectPdf(pdf))
        for (const std::string& s : p.texts) texto += s + "\n";
    return texto;
}

class Boletos : public ::testing::Test {
protected:
    explicit Boletos(testing_db::Storage banco = testing_db::Storage::Memory) : t(banco) {}
    testing_db::TestDatabase t;
    uitest::Robot robot;
    std::vector<std::string> log;

    void SetUp() override {
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM S/A"},
                                       {"CGC", "11.444.777/0001-61"}, {"ENDERECO", "ROD BR 163"}, {"NUMERO", "KM 5"},
                                       {"BAIRRO", "DISTRITO"}, {"CEP", "79000-000"}, {"CIDADE", "CAMPO GRANDE"},
                                       {"UF", "MS"}, {"EMAIL_FINANCEIRO", "financeiro@frigoum.com.br"}});
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"DESCONTO_ABATIMENTO_BOLETO", 1}});
        t.Insert("KORVA.PROCESSO_NOTIFICACAO",
                 {{"ID_PROCESSO_NOTIFICACAO", 1}, {"REMETENTE_DEFAULT", "cobranca@frigoum.com.br"}});
        t.Insert("KORVA.AUTO_TEXTO", {{"ID_AUTO_TEXTO", 3}, {"ASSUNTO", "Boleto da nota <TITULO_NUMERO_NOTA>"},
                                      {"MENSAGEM", "Segue <LISTA_ANEXO> para <CLIENTE_RAZAO_SOCIAL>."},
                                      {"ID_PROCESSO_NOTIFICACAO", 1}});
        t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"ENVIAR_EMAIL_BOLETO", 1}, {"ID_AUTO_TEXTO", 3}});
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 70}, {"NOME", "ACOUGUE BOA CARNE LTDA"}});
        testing_db::Cliente(t, 7, "MS", {{"RAZAO_SOCIAL", "ACOUGUE BOA CARNE LTDA"}, {"CGC", "04.252.011/0001-10"},
                                         {"TIPO_PESSOA", "J"}, {"ENDERECO", "RUA DAS FLORES"}, {"NUMERO", "10"},
                                         {"BAIRRO", "CENTRO"}, {"CEP", "79002-000"}, {"ID_ENTIDADE", 70}});
        Email(1, "FI", "contas@boacarne.com.br");
        Email(2, "CO", "compras@boacarne.com.br");
        Email(3, "FI", "financeiro@boacarne.com.br");
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 237}, {"NOME", "BRADESCO"}, {"SEQUENCIAL_CONTA_CORRENTE", 10},
                                     {"TIPO_NUMERACAO_BOLETO", "B"}, {"NUMERO_BOLETO", 0},
                                     {"LOCAL_PAGAMENTO", "PAGÁVEL PREFERENCIALMENTE NO BRADESCO"}});
        t.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", 1}, {"CODIGO_BANCO", 237}, {"CODIGO_AGENCIA", "1234"}});
        t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 10}, {"CODIGO_BANCO", 237},
                                              {"SEQUENCIAL_AGENCIA", 1}, {"NUMERO_CONTA", "67890"}, {"DIGITO", "0"},
                                              {"NOME", "COBRANCA BRADESCO"}, {"CODIGO_CEDENTE", "67890"}});
        t.Insert("KORVA_FIN.CARTEIRA", {{"CODIGO_CARTEIRA", 9}, {"CARTEIRA_IMPRESSAO", "09"}, {"ESPECIE_BOLETO", "DM"}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA",
                 {{"ID_ESPECIE_COBRANCA", 5}, {"TIPO", "CO"}, {"CODIGO_BANCO", 237}, {"CODIGO_CARTEIRA", 9}, {"MULTA", 2}});
        Nota(1, 100);
        Nota(2, 200);
        Titulo(101, 1, "100-1", 221.45, "12/04/2024");
        Titulo(102, 1, "100-2", 221.45, "13/05/2024");
        Titulo(201, 2, "200-1", 310, "12/04/2024");
        for (int n : {1, 2}) t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 9}, {"NUMERO", n}});
    }
    void TearDown() override { ui::FreeAndNil(F_eDocImpressaoBoleto); }

    void Email(int id, const char* tipo, const char* email) {
        t.Insert("KORVA_VEN.ENTIDADE_EMAIL", {{"ID_ENTIDADE_EMAIL", id}, {"ID_ENTIDADE", 70}, {"TIPO_MAIL", tipo},
                                              {"EMAIL", email}});
    }
    void Nota(int seq, int numero) {
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", seq}, {"NUMERO_PEDIDO", 5000 + seq}, {"CODIGO_EMPRESA", 1},
                                      {"CODIGO_CLIENTE", 7}, {"ID_ESPECIE_COBRANCA", 5}, {"CODIGO_REPRESENTANTE", 3}});
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", seq}, {"NOTA_SAIDA", numero}, {"CODIGO_EMPRESA", 1},
                                          {"SEQUENCIAL_PEDIDO", seq}, {"CODIGO_CLIENTE", 7}, {"SITUACAO", "I"}});
    }
    void Titulo(int seq, int nota, const char* numero, double valor, const char* vencimento) {
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", seq}, {"NUMERO_TITULO", numero},
                                              {"CODIGO_EMPRESA", 1}, {"CODIGO_EMPRESA_LOCAL", 1}, {"CODIGO_BANCO", 237},
                                              {"ID_ESPECIE_COBRANCA", 5}, {"CODIGO_CLIENTE", 7}, {"VALOR", valor},
                                              {"DATA_VENCIMENTO", vencimento}, {"DATA_EMISSAO", "13/03/2024"},
                                              {"CODIGO_REPRESENTANTE", 3}});
        t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                 {{"SEQUENCIAL_TITULO_RECEBER", seq}, {"SEQUENCIAL_PEDIDO", nota}, {"SEQUENCIAL_NOTA_SAIDA", nota}});
    }
    TF_eDocImpressaoBoleto& Janela(TContextoGerenciadorBoleto g = {}) {
        ui::FreeAndNil(F_eDocImpressaoBoleto);
        return *ui::CreateForm<TF_eDocImpressaoBoleto>(ui::Application, F_eDocImpressaoBoleto, std::move(g));
    }
    TContextoGerenciadorBoleto Gerenciador() {
        TContextoGerenciadorBoleto g;
        g.existe = g.exibindo = g.paginaNFe = true;
        g.log = [this](const std::string& s) { log.push_back(s); };
        return g;
    }
    // The invoice run's call: every title of the invoices gets its boleto.
    void Fatura() {
        TF_eDocImpressaoBoleto& f = Janela();
        f.Faturamento = 1;
        f.Empresa = 1;
        EXPECT_TRUE(f.GerenciarGeracaoBoleto(opVisualizar, false, false));
    }
    std::string S(const std::string& sql) {
        const db::Value v = t.Scalar(sql);
        if (v.IsText()) return v.Text();
        if (v.IsInteger()) return std::to_string(v.Integer());
        return v.IsNull() ? "(null)" : core::FloatToStr(v.Float());
    }
    int Conta(const std::string& sql) {
        const db::Value v = t.Scalar(sql);
        return v.IsInteger() ? int(v.Integer()) : v.IsNumber() ? int(v.Float()) : -1;
    }
    int Guardados(int titulo) {
        return Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = " +
                     std::to_string(titulo));
    }
    std::string Linha(int titulo) {
        db::Value v = t.Scalar("SELECT LINHA_DIGITAVEL_BOLETO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                               std::to_string(titulo));
        return v.IsText() ? v.Text() : "";
    }
    std::string Pdf(int titulo) {
        db::Value v = t.Scalar("SELECT BOLETO_IMPRESSO FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = " +
                               std::to_string(titulo) + " ORDER BY ID_TITULO_RECEBER_BOLETO DESC");
        const db::Blob b = v.IsNull() ? db::Blob{} : v.Bytes();
        return std::string(b.begin(), b.end());
    }
};

TEST_F(Boletos, TheInvoiceRunStoresOneCheckedBoletoPerTitleAndSendsNothing) {
    Fatura();
    EXPECT_EQ(Linha(101), kLinha1);
    EXPECT_EQ(Linha(102), kLinha2);
    EXPECT_EQ(Linha(201), kLinha3);
    for (int titulo : {101, 102, 201}) {
        SCOPED_TRACE(titulo);
        EXPECT_EQ(Guardados(titulo), 1);
        const std::string texto = Texto(Pdf(titulo));
        EXPECT_NE(texto.find(Linha(titulo)), std::string::npos) << texto;
        // Its bars read back as the bar code of that typed line.
        const std::string barras = boleto::testing::LeCodigoBarras(Pdf(titulo));
        EXPECT_TRUE(ValidaCodigoBarras(barras));
        EXPECT_EQ(barras.substr(0, 4) + barras.substr(19, 5), [&] {
            std::string d;
            for (char c : Linha(titulo))
                if (c >= '0' && c <= '9') d += c;
            return d.substr(0, 9);
        }());
        std::string digitos;
        for (char c : Linha(titulo))
            if (c >= '0' && c <= '9') digitos += c;
        EXPECT_TRUE(ValidaLinhaDigitavel(digitos));
    }
    EXPECT_EQ(S("SELECT ORIGEM || ' ' || VALOR_BOLETO || ' ' || USUARIO_CRIACAO FROM KORVA_FIN.TITULO_RECEBER_BOLETO "
                       "WHERE SEQUENCIAL_TITULO_RECEBER = 201").substr(0, 6),
              "A 310 ");
    // Numbered in the invoices' order, the bank's counter moved on.
    EXPECT_EQ(S("SELECT MIN(NUMERO_TITULO_BANCO) || MAX(NUMERO_TITULO_BANCO) FROM KORVA_FIN.TITULO_RECEBER"),
              "13");
    EXPECT_EQ(Conta("SELECT NUMERO_BOLETO FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 237"), 3);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA.NOTIFICACAO"), 0);
    EXPECT_TRUE(robot.ShellCalls().empty());  // nothing merged, opened or printed
    EXPECT_TRUE(robot.FormsShown().empty());
    // The key lists stay the caller's to empty.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 9"), 2);
}

TEST_F(Boletos, AResendTakesTheStoredBoletoToTheQueueWithBothFinancialAddresses) {
    Fatura();
    TF_eDocImpressaoBoleto& f = Janela(Gerenciador());
    f.SetEnviaBoletoApenasSeNaoExistir(1);
    EXPECT_TRUE(f.GerenciarGeracaoBoleto(opEnviar, true, false));
    for (int titulo : {101, 102, 201}) EXPECT_EQ(Guardados(titulo), 1);  // none made again
    EXPECT_TRUE(f.ArquivosListados.empty());
    EXPECT_TRUE(robot.ShellCalls().empty());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA.NOTIFICACAO"), 3);
    EXPECT_EQ(S("SELECT DESTINATARIO FROM KORVA.NOTIFICACAO WHERE CHAVE = '101'"),
              "contas@boacarne.com.br;financeiro@boacarne.com.br");
    EXPECT_EQ(S("SELECT REMETENTE || ' | ' || ASSUNTO || ' | ' || TABELA FROM KORVA.NOTIFICACAO WHERE CHAVE = '201'"),
              "cobranca@frigoum.com.br | Boleto da nota 200 | KORVA_FIN.TITULO_RECEBER");
    // The stored file goes along, under its stored name.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA.NOTIFICACAO_ANEXO A, KORVA.NOTIFICACAO N, "
                    "KORVA_FIN.TITULO_RECEBER_BOLETO B WHERE A.ID_NOTIFICACAO = N.ID_NOTIFICACAO "
                    "AND B.SEQUENCIAL_TITULO_RECEBER = 101 AND N.CHAVE = '101' AND A.NOME_ARQUIVO = B.NOME_ARQUIVO"),
              1);
    EXPECT_NE(t.Scalar("SELECT MENSAGEM FROM KORVA.NOTIFICACAO WHERE CHAVE = '101'").Text().find(".pdf para ACOUGUE"),
              std::string::npos);
    EXPECT_TRUE(log.empty());
}

TEST_F(Boletos, ASendOnlyMakesAndListsTheTitlesWithoutABoleto) {
    Fatura();
    t.Exec("DELETE FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 201");
    TF_eDocImpressaoBoleto& f = Janela(Gerenciador());
    f.SetEnviaBoletoApenasSeNaoExistir(1);
    f.Imprimir = 0;
    EXPECT_TRUE(f.GerenciarGeracaoBoleto(opEnviar, true, false));
    EXPECT_EQ(Guardados(101), 1);
    EXPECT_EQ(Guardados(201), 1);
    ASSERT_EQ(f.ArquivosListados.size(), 1u);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA.NOTIFICACAO"), 3);
    // The last title had none: the merge of the one listed is opened.
    ASSERT_EQ(robot.ShellCalls().size(), 1u);
    EXPECT_EQ(robot.ShellCalls()[0].verb, "open");
    EXPECT_EQ(fs::path(robot.ShellCalls()[0].target).filename(), "Merge.pdf");
    EXPECT_EQ(print::testing::InspectPdfFile(robot.ShellCalls()[0].target).size(), 1u);
}

TEST_F(Boletos, AViewListsTheStoredBoletosMergesThemAndQueuesNothing) {
    Fatura();
    // Another user's way is not the session's.
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 2}, {"USERNAME", "OUTRO"}, {"MODO_EMISSAO_DOCUMENTO_EDOC", "V"}});
    TF_eDocImpressaoBoleto& f = Janela(Gerenciador());
    f.SetEnviaBoletoApenasSeNaoExistir(0);
    EXPECT_TRUE(f.GerenciarGeracaoBoleto(opVisualizar, true, false));
    EXPECT_EQ(f.ArquivosListados.size(), 3u);
    for (int titulo : {101, 102, 201}) EXPECT_EQ(Guardados(titulo), 1);
    ASSERT_EQ(robot.ShellCalls().size(), 1u);
    EXPECT_EQ(robot.ShellCalls()[0].verb, "print");
    const auto paginas = print::testing::InspectPdfFile(robot.ShellCalls()[0].target);
    ASSERT_EQ(paginas.size(), 3u);
    std::string texto;
    for (const std::string& s : paginas[2].texts) texto += s + "\n";
    EXPECT_NE(texto.find(kLinha3), std::string::npos);
    // A user who views his documents gets the merge opened even when printing was asked.
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1}, {"USERNAME", t.Scalar("SELECT USER FROM DUAL")},
                                      {"MODO_EMISSAO_DOCUMENTO_EDOC", "V"}});
    EXPECT_TRUE(Janela(Gerenciador()).GerenciarGeracaoBoleto(opVisualizar, true, false));
    ASSERT_EQ(robot.ShellCalls().size(), 2u);
    EXPECT_EQ(robot.ShellCalls()[1].verb, "open");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA.NOTIFICACAO"), 0);
}

TEST_F(Boletos, ASpeciesThatDoesNotIssueOnInvoicingIsStoredButNeitherListedNorMailed) {
    t.Exec("UPDATE KORVA_FIN.ESPECIE_COBRANCA SET NAO_EMITE_BOLETO_FATURAMENTO = 1");
    TF_eDocImpressaoBoleto& f = Janela();
    EXPECT_TRUE(f.GerarBoleto("A", "I", 0, core::EncodeDate(2024, 3, 13), "", false, true, false));
    EXPECT_EQ(Guardados(101), 1);
    EXPECT_TRUE(f.ArquivosListados.empty());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA.NOTIFICACAO"), 0);
    // Without the flag the same run mails each title.
    t.Exec("UPDATE KORVA_FIN.ESPECIE_COBRANCA SET NAO_EMITE_BOLETO_FATURAMENTO = 0");
    TF_eDocImpressaoBoleto& g = Janela();
    g.Faturamento = 1;
    EXPECT_TRUE(g.GerarBoleto("A", "I", 0, core::EncodeDate(2024, 3, 13), "", true, true, false));
    EXPECT_EQ(g.ArquivosListados.size(), 3u);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA.NOTIFICACAO"), 3);
}

TEST_F(Boletos, ACompanyThatDoesNotMailBoletosQueuesNothing) {
    t.Exec("UPDATE KORVA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 0");
    TF_eDocImpressaoBoleto& f = Janela();
    f.Faturamento = 1;
    EXPECT_TRUE(f.GerarBoleto("A", "I", 0, core::EncodeDate(2024, 3, 13), "", false, true, false));
    EXPECT_EQ(Guardados(201), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA.NOTIFICACAO"), 0);
}

TEST_F(Boletos, ACustomerWithoutFinancialAddressIsLoggedOncePerWindow) {
    t.Exec("DELETE FROM KORVA_VEN.ENTIDADE_EMAIL WHERE TIPO_MAIL = 'FI'");
    TF_eDocImpressaoBoleto& f = Janela(Gerenciador());
    f.Faturamento = 1;
    EXPECT_FALSE(f.GerarBoleto("A", "I", 0, core::EncodeDate(2024, 3, 13), "", false, true, false));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "É necessário informar o email do destinatário(Grupo Financeiro dos emails da Entidade) "
                      "para a NFe  série ");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA.NOTIFICACAO"), 0);
    for (int titulo : {101, 102, 201}) EXPECT_EQ(Guardados(titulo), 1);
    // Next window, one title: warned again; a second call of that window is silent and true.
    TF_eDocImpressaoBoleto& g = Janela(Gerenciador());
    EXPECT_FALSE(g.GerarNotificacaoEnvioBoleto(101, true));
    EXPECT_TRUE(g.GerarNotificacaoEnvioBoleto(102, true));
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(g.GerarNotificacaoEnvioBoleto(102, false));
}

TEST_F(Boletos, TheRunsRefusals) {
    const struct {
        const char* nome;
        const char* preparo;
        const char* origem;
        const char* mensagem;
    } casos[] = {
        {"nothing in key 9", "DELETE FROM KORVA.CLAUSULA_IN", "A", "Não há boletos a serem impressos!"},
        {"nothing in key 10", "", "M", "Não há boletos a serem impressos!"},
        {"first title without bank", "UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_BANCO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 101",
         "A", "O título referente a nota 100 não esta relacionado a nenhum banco!"},
        {"no account", "UPDATE KORVA_FIN.BANCO SET SEQUENCIAL_CONTA_CORRENTE = NULL", "A",
         "Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!"},
        {"not approved", "UPDATE KORVA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'P' WHERE SEQUENCIAL_TITULO_RECEBER = 102",
         "A", "Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de Notas de Saída não autorizada!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db::Transaction caso(t.Database());
        if (*c.preparo) t.Exec(c.preparo);
        TF_eDocImpressaoBoleto& f = Janela();
        f.Faturamento = 1;
        robot.ExpectMessage(ui::mtError, c.mensagem);
        EXPECT_THROW(f.GerarBoleto(c.origem, "I", 0, core::EncodeDate(2024, 3, 13), "", false, false, false),
                     core::EAbort);
        EXPECT_EQ(robot.PendingExpectations(), 0);
    }
    // Only its typed line wanted: a title not approved gets its boleto too.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'P' WHERE SEQUENCIAL_TITULO_RECEBER = 102");
    TF_eDocImpressaoBoleto& f = Janela();
    f.Faturamento = 1;
    EXPECT_TRUE(f.GerarBoleto("A", "I", 0, core::EncodeDate(2024, 3, 13), "", false, false, true));
    EXPECT_EQ(Guardados(102), 1);
}

TEST_F(Boletos, RegeneratingKeepsTheNumberAndTheNewerRowIsCurrent) {
    Fatura();
    const std::string antes = Pdf(101);
    t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 10}, {"NUMERO", 101}});
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR = 250 WHERE SEQUENCIAL_TITULO_RECEBER = 101");
    TF_eDocImpressaoBoleto& f = Janela();
    f.Imprimir = 0;
    EXPECT_TRUE(f.GerarBoleto("M", "I", 0, core::EncodeDate(2024, 3, 13), "NOVO VALOR", true, false, false));
    EXPECT_EQ(Guardados(101), 2);
    EXPECT_EQ(Guardados(102), 1);
    EXPECT_EQ(S("SELECT NUMERO_TITULO_BANCO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 101"),
              "1");
    EXPECT_EQ(Linha(101), "23791.23405 90000.000001 01006.789000 1 96840000025000");
    EXPECT_EQ(S("SELECT ORIGEM || ' ' || JUSTIFICATIVA FROM KORVA_FIN.TITULO_RECEBER_BOLETO "
                       "WHERE SEQUENCIAL_TITULO_RECEBER = 101 AND ORIGEM = 'M'"),
              "M NOVO VALOR");
    // The current boleto is the newer one, also when written back to disk.
    const std::string caminho = f.carregarBoleto(101);
    std::ifstream in(caminho, std::ios::binary);
    const std::string lido{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(Texto(lido).find("96840000025000"), std::string::npos);
    EXPECT_NE(lido, antes);
    EXPECT_TRUE(f.ImprimeBoletoGerado(true, 101));
    EXPECT_EQ(robot.ShellCalls().back().verb, "open");
    // Without regenerating, a title with a boleto keeps it.
    EXPECT_TRUE(Janela().GerarBoleto("M", "I", 0, core::EncodeDate(2024, 3, 13), "", false, false, false));
    EXPECT_EQ(Guardados(101), 2);
    EXPECT_FALSE(Janela().ImprimeBoletoGerado(true, 999));
}

TEST_F(Boletos, ASupplierPayTitleStopsTheRegenerationFromItOn) {
    Fatura();
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SUPPLIER_CODIGO_AUTORIZACAO = 'SP-1' WHERE SEQUENCIAL_TITULO_RECEBER = 102");
    TF_eDocImpressaoBoleto& f = Janela();
    f.Faturamento = 1;
    EXPECT_TRUE(f.GerarBoleto("A", "I", 0, core::EncodeDate(2024, 3, 13), "", true, false, false));
    EXPECT_EQ(Guardados(101), 2);
    EXPECT_EQ(Guardados(102), 1);
    EXPECT_EQ(Guardados(201), 1);
}

TEST_F(Boletos, ACreditBureauItemKeepsTheBoletoInsteadOfTheTitle) {
    t.Insert("KORVA_FIN.SERASA_PEFIN_ITEM", {{"ID_SERASA_PEFIN_ITEM", 4}, {"SEQUENCIAL_TITULO_RECEBER", 201}});
    t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 10}, {"NUMERO", 201}});
    TF_eDocImpressaoBoleto& f = Janela();
    f.ID_SERASA_PEFIN_ITEM = 4;
    f.Imprimir = 0;
    EXPECT_TRUE(f.GerarBoleto("M", "I", 0, core::EncodeDate(2024, 3, 13), "", false, false, false));
    EXPECT_EQ(Guardados(201), 0);
    EXPECT_EQ(Linha(201), "");
    EXPECT_EQ(S("SELECT LINHA_DIGITAVEL || ' ' || LOCAL_PAGAMENTO FROM KORVA_FIN.SERASA_PEFIN_ITEM"),
              "23791.23405 90000.000001 01006.789000 5 96840000031000 PAGÁVEL PREFERENCIALMENTE NO BRADESCO");
    EXPECT_FALSE(t.Scalar("SELECT BOLETO_IMPRESSO FROM KORVA_FIN.SERASA_PEFIN_ITEM").IsNull());
}

TEST_F(Boletos, TheObservationTextGoesOnTheSlipAndItsSentencesIntoTheStoredLines) {
    t.Exec("UPDATE KORVA_FIN.BANCO SET OBSERVACAO_BOLETO = 'NF <numero nota> pedido <numero pedido>. "
           "Multa de <valor multa> (<multa>%) apos o vencimento. Cliente <codigo cliente>/<codigo agente>'");
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET MULTA = 2");
    Fatura();
    EXPECT_EQ(S("SELECT LINHA_INSTRUCAO_1 || '|' || LINHA_INSTRUCAO_2 || '|' || NVL(LINHA_INSTRUCAO_3, '-') "
                       "FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 201"),
              "NF 200 pedido 5002.|Multa de 6,20 (2,00%) apos o vencimento.|-");
    const std::string texto = Texto(Pdf(201));
    EXPECT_NE(texto.find("NF 200 pedido 5002. Multa de 6,20 (2,00%) apos o vencimento. Cliente 7/3"),
              std::string::npos)
        << texto;
    // The account's own remark wins only when the account says so.
    t.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET OBSERVACAO_BOLETO = 'Conta propria.', UTILIZA_OBSERVACAO_BOLETO = 0");
    Fatura();
    EXPECT_EQ(S("SELECT LINHA_INSTRUCAO_1 FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 201 "
                       "ORDER BY ID_TITULO_RECEBER_BOLETO DESC"),
              "NF 200 pedido 5002.");
}

TEST(BoletoObservacao, TheVariablesOfTheText) {
    int flag = 0;
    EXPECT_EQ(TF_eDocImpressaoBoleto::SubstituiValorAbatimento("A<valor abatimento>B", 1, 0, 0, flag), "AB");
    EXPECT_EQ(flag, 1);  // the variable was there, even with nothing to say
    flag = 0;
    EXPECT_EQ(TF_eDocImpressaoBoleto::SubstituiValorAbatimento("<valor abatimento>", 1, 0, 1234.5, flag),
              " Conceder Abatimento de R$1.234,50 sobre o Valor do Título");
    EXPECT_EQ(TF_eDocImpressaoBoleto::SubstituiValorAbatimento("<valor abatimento>", 1, 1, 1234.5, flag), "");
    EXPECT_EQ(TF_eDocImpressaoBoleto::SubstituiValorAbatimento("<valor abatimento>", 0, 1, 1234.5, flag), "1.234,50");
    flag = 0;
    EXPECT_EQ(TF_eDocImpressaoBoleto::SubstituiValorAbatimento("sem variável", 1, 0, 10, flag), "sem variável");
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(TF_eDocImpressaoBoleto::SubstituiDiasProtesto("<dias protesto>", 0, 0, flag), "0");
    EXPECT_EQ(TF_eDocImpressaoBoleto::SubstituiDiasProtesto("<dias protesto>", 1, 5, flag),
              "Sujeito a Protesto após 5 dias do Vencimento");
    EXPECT_EQ(TF_eDocImpressaoBoleto::SubstituiDiasProtesto("<dias protesto>", 1, 0, flag), "");
    EXPECT_EQ(TF_eDocImpressaoBoleto::SubstituiMulta("<valor multa> <multa> <percentual multa> <Multa>", 1234.5, 2),
              "1234,50 2,00 2,00 <Multa>");
    EXPECT_EQ(TF_eDocImpressaoBoleto::SubstituiMoraDiaria("<valor mora diaria>/<percentual mora diaria>", 0.7, 0.033),
              "0,70/0,03");
    EXPECT_EQ(TF_eDocImpressaoBoleto::SubstituiDesconto("<valor desconto>-<percentual desconto>", 4.43, 2), "4,43-2,00");
    EXPECT_EQ(TF_eDocImpressaoBoleto::SubstituiData("até <data desconto>", "<data desconto>", "05/04/2024"),
              "até 05/04/2024");
    EXPECT_EQ(TF_eDocImpressaoBoleto::SubstituiData("até <data desconto>", "<data desconto>", "não é data"),
              "até <data desconto>");
    EXPECT_EQ(TF_eDocImpressaoBoleto::SubstituiData("até <data desconto>", "<data desconto>", ""), "até ");
    EXPECT_EQ(TF_eDocImpressaoBoleto::FormataCNPJ14("04.252.011/0001-10"), "04252011000110");
    EXPECT_EQ(TF_eDocImpressaoBoleto::FormataCNPJ14("123"), "00000000000123");
    EXPECT_EQ(TF_eDocImpressaoBoleto::FormataCNPJ14("sem"), "000000000000000");
}

TEST_F(Boletos, TheNossoNumeroCommitsItsOwnWorkOnlyAndKeepsANumberGiven) {
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '.' WHERE SEQUENCIAL_TITULO_RECEBER = 102");
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '77' WHERE SEQUENCIAL_TITULO_RECEBER = 201");
    Fatura();
    EXPECT_EQ(S("SELECT NUMERO_TITULO_BANCO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 102"),
              "2");
    EXPECT_EQ(S("SELECT NUMERO_TITULO_BANCO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 201"),
              "77");
    EXPECT_EQ(Conta("SELECT NUMERO_BOLETO FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 237"), 2);
    // Inside a caller's transaction the number goes with the caller's work.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL");
    {
        db::Transaction chamador(t.Database());
        TF_eDocImpressaoBoleto& f = Janela();
        f.Faturamento = 1;
        EXPECT_TRUE(f.GerarBoleto("A", "I", 0, core::EncodeDate(2024, 3, 13), "", true, false, false));
    }
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO_BANCO IS NOT NULL"), 0);
}

// The run's numbers come as one block from the bank's counter, in the titles' order; a run
// that stops before its first boleto leaves no title numbered and gives the block back.
TEST_F(Boletos, TheNumbersComeAsOneBlockAndARunStoppedGivesBackWhatItDidNotUse) {
    t.Database().SetTracing(true);
    Fatura();
    int contadores = 0;
    for (const auto& e : t.Database().Trace())
        if (e.oracleText.find("UPDATE KORVA_FIN.BANCO") != std::string::npos) ++contadores;
    t.Database().SetTracing(false);
    EXPECT_EQ(contadores, 1);
    EXPECT_EQ(S("SELECT LISTAGG(SEQUENCIAL_TITULO_RECEBER || '=' || NUMERO_TITULO_BANCO, ' ') WITHIN GROUP (ORDER BY "
                "SEQUENCIAL_TITULO_RECEBER) FROM KORVA_FIN.TITULO_RECEBER"),
              "101=1 102=2 201=3");

    // The issuer's code is not a number: the first slip cannot be filled.
    t.Exec("DELETE FROM KORVA_FIN.TITULO_RECEBER_BOLETO");
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL, LINHA_DIGITAVEL_BOLETO = NULL");
    t.Exec("UPDATE KORVA_FIN.BANCO SET NUMERO_BOLETO = 40, CODIGO_EMPRESA_BANCO = 'X9'");
    TF_eDocImpressaoBoleto& f = Janela();
    f.Faturamento = 1;
    EXPECT_ANY_THROW(f.GerarBoleto("A", "I", 0, core::EncodeDate(2024, 3, 13), "", false, false, false));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO_BANCO IS NOT NULL"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO"), 0);
    EXPECT_EQ(Conta("SELECT NUMERO_BOLETO FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 237"), 40);
    // Another clerk's draw after the block (while the range warning is open) keeps the
    // block's numbers unused: a gap, never a number twice.
    t.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_INI = 1, NOSSO_NUMERO_FIM = 50, QUANTIDADE_RESTA_MSG = 20, "
           "FLAG_MENSAGEM = 1");
    robot.OnModal("TF_MensagemNossoNumero", [&](ui::Form& form) {
        t.Exec("UPDATE KORVA_FIN.BANCO SET NUMERO_BOLETO = NUMERO_BOLETO + 1 WHERE CODIGO_BANCO = 237");
        robot.Click(*static_cast<TF_MensagemNossoNumero&>(form).B_Sair);
    });
    TF_eDocImpressaoBoleto& g = Janela();
    g.Faturamento = 1;
    EXPECT_ANY_THROW(g.GerarBoleto("A", "I", 0, core::EncodeDate(2024, 3, 13), "", false, false, false));
    EXPECT_EQ(Conta("SELECT NUMERO_BOLETO FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 237"), 44);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO_BANCO IS NOT NULL"), 0);
}

// The range warning counts as if the numbers were drawn one a title (the counter once the
// title took its number: 1, 2, 3, so the next is 2, 3, 4). A title another clerk numbered
// while the run made its slip keeps that number and its slip is made again with it; the
// block's number meant for it stays unused.
TEST_F(Boletos, TheRangeWarningCountsPerTitleAndATitleNumberedMeanwhileKeepsItsNumber) {
    t.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_INI = 1, NOSSO_NUMERO_FIM = 10, QUANTIDADE_RESTA_MSG = 20, "
           "FLAG_MENSAGEM = 1");
    std::vector<std::string> proximos;
    const auto aviso = [&](ui::Form& form) {
        auto& m = static_cast<TF_MensagemNossoNumero&>(form);
        const std::string texto = m.lblMensagem->Caption();
        const std::size_t p = texto.find("Atual  -> ");
        proximos.push_back(p == std::string::npos ? texto : texto.substr(p + 10, texto.find('\r', p) - p - 10));
        // While the first title's warning is open, another clerk's run numbers it.
        if (proximos.size() == 1)
            t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '900' WHERE SEQUENCIAL_TITULO_RECEBER = 101");
        robot.Click(*m.B_Sair);
    };
    for (int i = 0; i < 3; ++i) robot.OnModal("TF_MensagemNossoNumero", aviso);
    Fatura();
    EXPECT_EQ(proximos, (std::vector<std::string>{"2", "3", "4"}));
    EXPECT_EQ(S("SELECT LISTAGG(SEQUENCIAL_TITULO_RECEBER || '=' || NUMERO_TITULO_BANCO, ' ') WITHIN GROUP (ORDER BY "
                "SEQUENCIAL_TITULO_RECEBER) FROM KORVA_FIN.TITULO_RECEBER"),
              "101=900 102=2 201=3");
    EXPECT_EQ(Conta("SELECT NUMERO_BOLETO FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 237"), 3);
    // Free field: agency, portfolio, the 11-digit nosso número, account, 0.
    EXPECT_EQ(boleto::testing::LeCodigoBarras(Pdf(101)).substr(25, 11), "00000000900");
    EXPECT_EQ(Guardados(101), 1);
}

// A statement that changes rows: its first word past blanks and comments.
bool Escreve(const std::string& sql) {
    std::size_t i = 0;
    for (;;) {
        while (i < sql.size() && (std::isspace(static_cast<unsigned char>(sql[i])) || sql[i] == '(')) ++i;
        if (sql.compare(i, 2, "/*") == 0 && sql.find("*/", i) != std::string::npos) {
            i = sql.find("*/", i) + 2;
        } else if (sql.compare(i, 2, "--") == 0 && sql.find('\n', i) != std::string::npos) {
            i = sql.find('\n', i) + 1;
        } else {
            break;
        }
    }
    std::string w;
    while (i < sql.size() && std::isalpha(static_cast<unsigned char>(sql[i])))
        w += static_cast<char>(std::toupper(static_cast<unsigned char>(sql[i++])));
    return w == "INSERT" || w == "UPDATE" || w == "DELETE" || w == "MERGE";
}

// The run on a database file, killed (SIGKILL: nothing rolled back, nothing flushed by the
// program) right after a write: a batch and five titles, so two batches; every point of the first title,
// around the first batch's end and the last ones, and some between.
class BoletosEmDisco : public Boletos {
protected:
    // Batches of 100 here: the shape of the run's writes is the same, its runs shorter.
    static constexpr int kLote = 100;
    static constexpr int kTitulos = kLote + 5;
    BoletosEmDisco() : Boletos(testing_db::Storage::File) {}
    fs::path pastas = fs::temp_directory_path() / ("boletos-morte-" + std::to_string(::getpid()));

    void SetUp() override {
        Boletos::SetUp();
        for (int i = 1; i <= kTitulos - 3; ++i)
            Titulo(1000 + i, 1 + i % 2, ("9-" + std::to_string(i)).c_str(), 100 + i, "12/04/2024");
        fs::create_directories(pastas);
    }
    void TearDown() override {
        Boletos::TearDown();
        std::error_code ec;
        fs::remove_all(pastas, ec);
    }
    // The run in a child process, killed after its write `ponto` (0: never); the writes it made.
    long Roda(long ponto) {
        int canal[2];
        if (::pipe(canal) != 0) return -1;
        const pid_t filho = ::fork();
        if (filho == 0) {
            ::close(canal[0]);
            // The child's private folder where the parent can remove it.
            ::setenv("XDG_RUNTIME_DIR", pastas.c_str(), 1);
            long escritas = 0;
            t.Database().SetOnTrace([&](const db::TraceEntry& e) {
                if (e.error.empty() && Escreve(e.oracleText) && ++escritas == ponto) ::raise(SIGKILL);
            });
            TF_eDocImpressaoBoleto& f = Janela();
            f.Faturamento = 1;
            f.TitulosPorLote = kLote;
            const bool ok = f.GerenciarGeracaoBoleto(opVisualizar, false, false);
            if (::write(canal[1], &escritas, sizeof escritas) != sizeof escritas) ::_exit(4);
            ::_exit(ok ? 0 : 3);
        }
        ::close(canal[1]);
        long escritas = -1;
        if (::read(canal[0], &escritas, sizeof escritas) != sizeof escritas) escritas = -1;
        ::close(canal[0]);
        int estado = 0;
        EXPECT_EQ(::waitpid(filho, &estado, 0), filho);
        if (ponto > 0) EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL) << "at write " << ponto;
        else EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
        return escritas;
    }
    // What no stop may leave: a number without its boleto and typed line (or a boleto
    // without the number), the counter behind a number given, a number twice.
    void Confere(const std::string& quando) {
        SCOPED_TRACE(quando);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER T WHERE (T.NUMERO_TITULO_BANCO IS NOT NULL) <> "
                        "(EXISTS (SELECT 1 FROM KORVA_FIN.TITULO_RECEBER_BOLETO B WHERE B.SEQUENCIAL_TITULO_RECEBER = "
                        "T.SEQUENCIAL_TITULO_RECEBER) AND T.LINHA_DIGITAVEL_BOLETO IS NOT NULL)"),
                  0);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO B WHERE B.BOLETO_IMPRESSO IS NULL"), 0);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.BANCO B WHERE B.CODIGO_BANCO = 237 AND NVL(B.NUMERO_BOLETO, 0) < "
                        "(SELECT NVL(MAX(TO_NUMBER(T.NUMERO_TITULO_BANCO)), 0) FROM KORVA_FIN.TITULO_RECEBER T)"),
                  0);
        EXPECT_EQ(Conta("SELECT COUNT(NUMERO_TITULO_BANCO) - COUNT(DISTINCT NUMERO_TITULO_BANCO) FROM "
                        "KORVA_FIN.TITULO_RECEBER"),
                  0);
    }
    void Desfaz() {
        t.Exec("DELETE FROM KORVA_FIN.TITULO_RECEBER_BOLETO");
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL, LINHA_DIGITAVEL_BOLETO = NULL");
        t.Exec("UPDATE KORVA_FIN.BANCO SET NUMERO_BOLETO = 0");
    }
};

TEST_F(BoletosEmDisco, ARunKilledAtAnyWriteLeavesNoNumberWithoutItsBoletoNorOneTwice) {
    // A forked child would share the parent's server connection, and the server would keep
    // the killed child's transaction open on it.
    if (const char* servidor = std::getenv("KORVA_TEST_DB"); servidor && *servidor)
        GTEST_SKIP() << "a process killed on a server connection it shares with its parent";
    const long total = Roda(0);
    ASSERT_GT(total, 100);
    Confere("whole run");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO"), kTitulos);
    // The writes of one title (number, boleto, typed line), from the block's draw on.
    const long porTitulo = 3, lote = 1 + kLote * porTitulo;
    std::vector<long> pontos;
    for (long k = 1; k <= 1 + 2 * porTitulo; ++k) pontos.push_back(k);
    for (long k = lote - 2; k <= lote + 2; ++k) pontos.push_back(k);
    for (long k = total - 2; k <= total; ++k) pontos.push_back(k);
    for (long k = 20; k < lote - 2; k += 37) pontos.push_back(k);
    for (const long ponto : pontos) {
        Desfaz();
        Roda(ponto);
        const int numerados = Conta("SELECT COUNT(NUMERO_TITULO_BANCO) FROM KORVA_FIN.TITULO_RECEBER");
        Confere("killed at write " + std::to_string(ponto));
        // Before the first batch's commit nothing of it stays; after it its titles do, the
        // second batch's only with its own commit. Once drawn, the block stays drawn.
        EXPECT_EQ(numerados, ponto <= lote ? 0 : kLote) << "killed at write " << ponto;
        EXPECT_EQ(Conta("SELECT NUMERO_BOLETO FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 237"), ponto == 1 ? 0 : kTitulos)
            << "killed at write " << ponto;
        // The next run makes what is missing, with numbers past every one drawn.
        Roda(0);
        Confere("the run after the kill at " + std::to_string(ponto));
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO"), kTitulos);
    }
}

// Another clerk beside the run, on an engine of his own on the same database (outside the
// connections the run's process shares): while any box of the run is up, his save must not
// wait on the run's open batch. He takes the write lock of the tables the run writes: on a
// database file that is the file's (his transaction's start), on a server those tables'.
class BoletosComOutroCaixa : public Boletos {
protected:
    BoletosComOutroCaixa() : Boletos(testing_db::Storage::File) {}
    void SetUp() override {
        Boletos::SetUp();
        outro = t.Database().Engine().OpenSibling();
    }
    void TearDown() override {
        outro.reset();
        Boletos::TearDown();
    }
    std::unique_ptr<db::Engine> outro;

    struct Visto {
        bool livre = true;
        int boletos = 0;
        int numerosSemBoleto = 0;
    };
    int ContaOutro(const std::string& sql) {
        db::Binds nada;
        db::ExecResult r = outro->Execute(sql, nada);
        return r.rows && r.rows->Next() ? int(r.rows->Get(0).IsInteger() ? r.rows->Get(0).Integer()
                                                                          : r.rows->Get(0).Float())
                                        : -1;
    }
    // Whether the other clerk could write now, the boletos he sees committed, and the titles
    // he sees with a committed number and no stored boleto.
    Visto OutroCaixa() {
        bool livre = true;
        try {
            outro->StartTransaction();
            for (const char* tabela : {"KORVA_FIN.TITULO_RECEBER", "KORVA_FIN.TITULO_RECEBER_BOLETO", "KORVA.NOTIFICACAO"}) {
                db::Binds nada;
                outro->Execute("LOCK TABLE " + std::string(tabela) + " IN EXCLUSIVE MODE NOWAIT", nada);
            }
        } catch (const std::exception&) {
            livre = false;
        }
        if (outro->InTransaction()) outro->Rollback();
        return {livre, ContaOutro("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO"),
                ContaOutro("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER T WHERE TRIM(T.NUMERO_TITULO_BANCO) IS NOT NULL "
                      "AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.TITULO_RECEBER_BOLETO B "
                      "WHERE B.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)")};
    }
};

// Stands before the robot's dialogs and looks at the other clerk as each box comes up.
class VigiaDasCaixas : public ui::DialogService {
public:
    explicit VigiaDasCaixas(std::function<void()> aoMostrar)
        : robo_(ui::Application->Dialogs()), aoMostrar_(std::move(aoMostrar)) {
        ui::Application->SetDialogs(this);
    }
    ~VigiaDasCaixas() override { ui::Application->SetDialogs(&robo_); }
    int Message(const ui::MessageRequest& r) override {
        aoMostrar_();
        return robo_.Message(r);
    }
    bool InputQuery(const std::string& c, const std::string& p, std::string& v) override {
        aoMostrar_();
        return robo_.InputQuery(c, p, v);
    }
    bool OpenFile(ui::FileRequest& r) override { return robo_.OpenFile(r); }
    bool SaveFile(ui::FileRequest& r) override { return robo_.SaveFile(r); }
    bool SelectFolder(const std::string& c, std::string& d) override { return robo_.SelectFolder(c, d); }
    bool PrintSetup(ui::PrintRequest& r) override { return robo_.PrintSetup(r); }

private:
    ui::DialogService& robo_;
    std::function<void()> aoMostrar_;
};

// Each kind of box the run shows, over the three titles (101, 102, 201 in that order): the
// range warning (before the title's slip), the e-mail queue's error (after the title's
// boleto), the run's refusal (title 102 not approved, after 101). At each box the other
// clerk can write, and sees committed exactly the titles done before the box: the box comes
// where it came, after what its title wrote and before the next title.
TEST_F(BoletosComOutroCaixa, NoBoxOfTheRunKeepsAnotherClerksSaveWaiting) {
    const struct {
        const char* nome;
        std::vector<std::string> prepara;
        std::vector<std::string> caixas;  // a text each box begins with; "" the range warning
        bool para;
        std::vector<int> vistos;  // the boletos the other clerk sees committed at each box
        const char* naTerceiraFaixa = "";  // what another clerk writes while the third warning is up
    } casos[] = {
        {"range warning",
         {"UPDATE KORVA_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_INI = 1, NOSSO_NUMERO_FIM = 10, "
          "QUANTIDADE_RESTA_MSG = 20, FLAG_MENSAGEM = 1"},
         {"", "", ""}, false, {0, 1, 2}},
        // Title 201 given meanwhile to a customer the register does not have: its e-mail
        // finds no company data (the set-up box, after its boleto).
        {"notification set-up",
         {"UPDATE KORVA_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_INI = 1, NOSSO_NUMERO_FIM = 10, "
          "QUANTIDADE_RESTA_MSG = 20, FLAG_MENSAGEM = 1"},
         {"", "", "", "ATENÇÃO! Esta empresa não está com parâmetros de Notificação configurados."}, false,
         {0, 1, 2, 3},
         "UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_CLIENTE = 999 WHERE SEQUENCIAL_TITULO_RECEBER = 201"},
        {"refusal",
         {"UPDATE KORVA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'P' WHERE SEQUENCIAL_TITULO_RECEBER = 102"},
         {"Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de Notas de Saída não autorizada!"},
         true, {1}},
        // The subject's company names overflow the queue's subject: each title's notification fails.
        {"notification error",
         {"UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = RPAD('FRIGORIFICO UM', 100, 'X') WHERE CODIGO_EMPRESA = 1",
          "UPDATE KORVA.AUTO_TEXTO SET ASSUNTO = RPAD('<EMPRESA_RAZAO_SOCIAL>', 198, '<EMPRESA_RAZAO_SOCIAL>')"},
         {"Erro ao gerar Notificação. Erro: ", "Erro ao gerar Notificação. Erro: ", "Erro ao gerar Notificação. Erro: "},
         false, {1, 2, 3}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec("DELETE FROM KORVA.NOTIFICACAO_ANEXO");
        t.Exec("DELETE FROM KORVA.NOTIFICACAO");
        t.Exec("DELETE FROM KORVA_FIN.TITULO_RECEBER_BOLETO");
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL, LINHA_DIGITAVEL_BOLETO = NULL, "
               "SITUACAO_APROVACAO = NULL");
        t.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_FIM = NULL");
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_CLIENTE = 7");
        for (const std::string& sql : c.prepara) t.Exec(sql);
        std::vector<bool> livres;
        std::vector<int> vistos, semBoleto;
        const auto olha = [&] {
            const Visto v = OutroCaixa();
            livres.push_back(v.livre);
            vistos.push_back(v.boletos);
            semBoleto.push_back(v.numerosSemBoleto);
        };
        VigiaDasCaixas vigia(olha);
        int faixas = 0;
        for (const std::string& texto : c.caixas) {
            if (texto.empty())
                robot.OnModal("TF_MensagemNossoNumero", [&](ui::Form& form) {
                    olha();
                    if (++faixas == 3 && *c.naTerceiraFaixa) t.Exec(c.naTerceiraFaixa);
                    robot.Click(*static_cast<TF_MensagemNossoNumero&>(form).B_Sair);
                });
            else
                robot.ExpectMessageContaining(texto);
        }
        TF_eDocImpressaoBoleto& f = Janela();
        f.Faturamento = 1;
        bool parou = false;
        try {
            f.GerarBoleto("A", "I", 0, core::EncodeDate(2024, 3, 13), "", false, true, false);
        } catch (const core::EAbort&) {
            parou = true;
        }
        EXPECT_EQ(parou, c.para);
        EXPECT_EQ(robot.PendingExpectations(), 0);
        EXPECT_EQ(livres, std::vector<bool>(c.caixas.size(), true));
        EXPECT_EQ(vistos, c.vistos);
        EXPECT_EQ(semBoleto, std::vector<int>(c.caixas.size(), 0));
        // What the run wrote is what it writes without boxes.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO"), int(c.para ? 1 : 3));
        robot.ForgetExpectations();
    }
}

// A title the run does not count ahead: it has its number and boleto when the run reads
// its titles, and another clerk cancels both while the first title's range warning is up
// (the handler of the first warning here), so the run has the database number it in the
// open batch. By hand: a first run numbers 1, 2, 3; 101 and 201 are put back, so the run
// draws 4..5 for them (counter 5); 101 = 4; 102 from the counter, 6; 201 = 5.
class BoletosNumeradosNoLote : public BoletosComOutroCaixa {
protected:
    std::vector<bool> livres;
    std::vector<int> vistos, semBoleto;
    int faixas = 0;

    void SetUp() override {
        BoletosComOutroCaixa::SetUp();
        Fatura();
        ASSERT_EQ(Guardados(102), 1);
        t.Exec("DELETE FROM KORVA.NOTIFICACAO_ANEXO");
        t.Exec("DELETE FROM KORVA.NOTIFICACAO");
        t.Exec("DELETE FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER <> 102");
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL, LINHA_DIGITAVEL_BOLETO = NULL "
               "WHERE SEQUENCIAL_TITULO_RECEBER <> 102");
        t.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_INI = 1, NOSSO_NUMERO_FIM = 10, "
               "QUANTIDADE_RESTA_MSG = 20, FLAG_MENSAGEM = 1");
    }
    // `n` range warnings expected; at each the other clerk looks.
    void EsperaAvisos(int n) {
        for (int i = 0; i < n; ++i)
            robot.OnModal("TF_MensagemNossoNumero", [&](ui::Form& form) {
                const Visto v = OutroCaixa();
                livres.push_back(v.livre);
                vistos.push_back(v.boletos);
                semBoleto.push_back(v.numerosSemBoleto);
                if (++faixas == 1) {
                    t.Exec("DELETE FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 102");
                    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL, "
                           "LINHA_DIGITAVEL_BOLETO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 102");
                }
                robot.Click(*static_cast<TF_MensagemNossoNumero&>(form).B_Sair);
            });
    }
    std::string Numeros() {
        return S("SELECT LISTAGG(SEQUENCIAL_TITULO_RECEBER || '=' || NUMERO_TITULO_BANCO, ' ') WITHIN GROUP (ORDER BY "
                 "SEQUENCIAL_TITULO_RECEBER) FROM KORVA_FIN.TITULO_RECEBER");
    }
    bool Roda() {
        TF_eDocImpressaoBoleto& f = Janela();
        f.Faturamento = 1;
        return f.GerarBoleto("A", "I", 0, core::EncodeDate(2024, 3, 13), "", false, false, false);
    }
};

// Until the title's boleto is stored no other clerk may see its number committed: its
// warning comes once its number and boleto are committed, before the next title, with no
// lock held.
TEST_F(BoletosNumeradosNoLote, TheTitlesWarningComesOnceItsBoletoIsCommitted) {
    EsperaAvisos(3);
    EXPECT_TRUE(Roda());
    EXPECT_EQ(faixas, 3);
    EXPECT_EQ(livres, (std::vector<bool>{true, true, true}));
    // 102's old boleto at the first warning; 101's and 102's at the second and third.
    EXPECT_EQ(vistos, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(semBoleto, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Numeros(), "101=4 102=6 201=5");
    EXPECT_EQ(Conta("SELECT NUMERO_BOLETO FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 237"), 6);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO"), 3);
    // Free field: agency, portfolio, the 11-digit nosso número, account, 0.
    EXPECT_EQ(boleto::testing::LeCodigoBarras(Pdf(102)).substr(25, 11), "00000000006");
}

// 102's slip cannot be written (the private folder gone once the database numbered it):
// the batch goes back with 102's number and 101's boleto, 102's held warning is never shown,
// and the unused tail 5 of the block goes back (101's 4 stays a gap). The next run numbers
// 5, 6, 7 and warns for each title again.
TEST_F(BoletosNumeradosNoLote, ATitleThatFailsAfterItsCheckTakesItsNumberAndWarningBack) {
    const fs::path pasta = print::PrivateFolder(), fora = pasta.string() + "-fora";
    bool numerado = false;
    t.Database().SetOnTrace([&](const db::TraceEntry& e) {
        if (!numerado && core::UpperCase(e.oracleText).find("GERANOSSONUMERO") != std::string::npos) {
            numerado = true;
            fs::rename(pasta, fora);
        }
    });
    EsperaAvisos(1);
    EXPECT_ANY_THROW(Roda());
    t.Database().SetOnTrace({});
    ASSERT_TRUE(numerado);
    fs::rename(fora, pasta);
    EXPECT_EQ(faixas, 1);
    EXPECT_EQ(robot.PendingExpectations(), 0);
    EXPECT_EQ(Conta("SELECT COUNT(NUMERO_TITULO_BANCO) FROM KORVA_FIN.TITULO_RECEBER"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO"), 0);
    EXPECT_EQ(Conta("SELECT NUMERO_BOLETO FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 237"), 4);
    faixas = 1;  // the next run's first warning cancels nothing
    vistos.clear();
    EsperaAvisos(3);
    EXPECT_TRUE(Roda());
    EXPECT_EQ(faixas, 4);
    EXPECT_EQ(vistos, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Numeros(), "101=5 102=6 201=7");
    EXPECT_EQ(Conta("SELECT NUMERO_BOLETO FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 237"), 7);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO"), 3);
}

// A bank that numbers per account draws the block from the account's counter and leaves
// its own as it was.
TEST_F(Boletos, ABankNumberingPerAccountDrawsFromTheAccountsCounter) {
    t.Exec("UPDATE KORVA_FIN.BANCO SET TIPO_NUMERACAO_BOLETO = 'C', NUMERO_BOLETO = 7 WHERE CODIGO_BANCO = 237");
    t.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = 500 WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
    // Another bank's account keeps its counter.
    t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 341}, {"NOME", "ITAU"}, {"SEQUENCIAL_CONTA_CORRENTE", 11},
                                 {"TIPO_NUMERACAO_BOLETO", "C"}, {"NUMERO_BOLETO", 300}});
    t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 11}, {"CODIGO_BANCO", 341},
                                          {"SEQUENCIAL_AGENCIA", 1}, {"NUMERO_CONTA", "11111"}, {"DIGITO", "1"},
                                          {"NOME", "COBRANCA ITAU"}, {"NUMERO_BOLETO", 900}});
    Fatura();
    EXPECT_EQ(S("SELECT LISTAGG(SEQUENCIAL_TITULO_RECEBER || '=' || NUMERO_TITULO_BANCO, ' ') WITHIN GROUP (ORDER BY "
                "SEQUENCIAL_TITULO_RECEBER) FROM KORVA_FIN.TITULO_RECEBER"),
              "101=501 102=502 201=503");
    EXPECT_EQ(Conta("SELECT NUMERO_BOLETO FROM KORVA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 10"), 503);
    EXPECT_EQ(Conta("SELECT NUMERO_BOLETO FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 237"), 7);
    EXPECT_EQ(Conta("SELECT NUMERO_BOLETO FROM KORVA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 11"), 900);
    EXPECT_EQ(Conta("SELECT NUMERO_BOLETO FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 341"), 300);
}

// The step alone: the title gets its bank's next number, committed; a title that has one keeps it
// and another title gets none.
TEST_F(Boletos, TheNumberingStepNumbersItsTitleOnly) {
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL");
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '77' WHERE SEQUENCIAL_TITULO_RECEBER = 201");
    TF_eDocImpressaoBoleto::NumeraTitulo(102);
    TF_eDocImpressaoBoleto::NumeraTitulo(201);
    EXPECT_EQ(S("SELECT LISTAGG(SEQUENCIAL_TITULO_RECEBER || '=' || NUMERO_TITULO_BANCO, ' ') WITHIN GROUP (ORDER BY "
                "SEQUENCIAL_TITULO_RECEBER) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO_BANCO IS NOT NULL"),
              "102=1 201=77");
    EXPECT_EQ(Conta("SELECT NUMERO_BOLETO FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 237"), 1);
}

// Blocks of several counters at once: each is drawn, read and given back on its own counter.
// Beside the fixture's Bradesco (account 10, its default), a second Bradesco account (11) and
// another bank (Itaú) whose counter another clerk's run has moved. A run stops at the first
// slip of an issuer code that is not a number ('X9'); what the titles before it finished is
// kept, the tail of each block goes back when nobody drew after it.
struct CasoBloco {
    const char* nome;
    std::vector<std::string> prepara;
    // What another clerk's run draws while the first title's range warning is open.
    const char* outraRetirada;
    bool para;
    const char* numeros;     // title=number, the titles numbered
    const char* contadores;  // B bank=counter, C account=counter
};

void PrintTo(const CasoBloco& c, std::ostream* os) { *os << c.nome; }

class BoletosBlocos : public Boletos, public ::testing::WithParamInterface<CasoBloco> {};

TEST_P(BoletosBlocos, EachBlockIsDrawnReadAndGivenBackOnItsOwnCounter) {
    const CasoBloco& c = GetParam();
    t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 11}, {"CODIGO_BANCO", 237},
                                          {"SEQUENCIAL_AGENCIA", 1}, {"NUMERO_CONTA", "11111"}, {"DIGITO", "1"},
                                          {"NOME", "COBRANCA BRADESCO 2"}, {"CODIGO_CEDENTE", "11111"}});
    t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 341}, {"NOME", "ITAU"}, {"TIPO_NUMERACAO_BOLETO", "B"}});
    for (const std::string& sql : c.prepara) t.Exec(sql);
    if (*c.outraRetirada) {
        t.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_INI = 1, NOSSO_NUMERO_FIM = 5000, "
               "QUANTIDADE_RESTA_MSG = 5000, FLAG_MENSAGEM = 1");
        robot.OnModal("TF_MensagemNossoNumero", [&](ui::Form& form) {
            t.Exec(c.outraRetirada);
            robot.Click(*static_cast<TF_MensagemNossoNumero&>(form).B_Sair);
        });
    }
    TF_eDocImpressaoBoleto& f = Janela();
    f.Faturamento = 1;
    bool parou = false;
    try {
        f.GerarBoleto("A", "I", 0, core::EncodeDate(2024, 3, 13), "", false, false, false);
    } catch (const std::exception&) {
        parou = true;
    }
    EXPECT_EQ(parou, c.para);
    EXPECT_EQ(S("SELECT NVL(LISTAGG(SEQUENCIAL_TITULO_RECEBER || '=' || NUMERO_TITULO_BANCO, ' ') WITHIN GROUP (ORDER "
                "BY SEQUENCIAL_TITULO_RECEBER), '-') FROM KORVA_FIN.TITULO_RECEBER "
                "WHERE NUMERO_TITULO_BANCO IS NOT NULL"),
              c.numeros);
    EXPECT_EQ(S("SELECT LISTAGG(K || '=' || NVL(N, 0), ' ') WITHIN GROUP (ORDER BY K) FROM ("
                "SELECT 'B' || CODIGO_BANCO K, NUMERO_BOLETO N FROM KORVA_FIN.BANCO UNION ALL "
                "SELECT 'C' || SEQUENCIAL_CONTA_CORRENTE, NUMERO_BOLETO FROM KORVA_FIN.CONTA_CORRENTE) X"),
              c.contadores);
}

const CasoBloco kBlocos[] = {
    // Itaú's counter stands where Bradesco's block ends: only Bradesco's goes back.
    {"banco",
     {"UPDATE KORVA_FIN.BANCO SET NUMERO_BOLETO = 40, CODIGO_EMPRESA_BANCO = 'X9' WHERE CODIGO_BANCO = 237",
      "UPDATE KORVA_FIN.BANCO SET NUMERO_BOLETO = 43 WHERE CODIGO_BANCO = 341"},
     "", true, "-", "B237=40 B341=43 C10=0 C11=0"},
    // Title 201 on the second account: two blocks, 501-502 and 901, each read from its own
    // counter (account 10's row comes first where the key is left out).
    {"duas_contas",
     {"UPDATE KORVA_FIN.BANCO SET TIPO_NUMERACAO_BOLETO = 'C', NUMERO_BOLETO = 7 WHERE CODIGO_BANCO = 237",
      "UPDATE KORVA_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = 500 WHERE SEQUENCIAL_CONTA_CORRENTE = 10",
      "UPDATE KORVA_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = 900 WHERE SEQUENCIAL_CONTA_CORRENTE = 11",
      "UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = 11 WHERE SEQUENCIAL_TITULO_RECEBER = 201"},
     "", false, "101=501 102=502 201=901", "B237=7 B341=0 C10=502 C11=901"},
    // Both blocks end at 901: 201 stops the run, its account goes back to 900 and account
    // 10, whose 900 and 901 its titles kept, stays at 901.
    {"segunda_conta_para",
     {"UPDATE KORVA_FIN.BANCO SET TIPO_NUMERACAO_BOLETO = 'C' WHERE CODIGO_BANCO = 237",
      "UPDATE KORVA_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = 899 WHERE SEQUENCIAL_CONTA_CORRENTE = 10",
      "UPDATE KORVA_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = 900, CODIGO_CEDENTE = 'X9' "
      "WHERE SEQUENCIAL_CONTA_CORRENTE = 11",
      "UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = 11 WHERE SEQUENCIAL_TITULO_RECEBER = 201"},
     "", true, "101=900 102=901", "B237=0 B341=0 C10=901 C11=900"},
    // Another clerk drew 44 from the account after the block 41-43: the block stays a gap.
    {"conta_retirada_depois",
     {"UPDATE KORVA_FIN.BANCO SET TIPO_NUMERACAO_BOLETO = 'C' WHERE CODIGO_BANCO = 237",
      "UPDATE KORVA_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = 40, CODIGO_CEDENTE = 'X9' "
      "WHERE SEQUENCIAL_CONTA_CORRENTE = 10"},
     "UPDATE KORVA_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = NUMERO_BOLETO + 1 WHERE SEQUENCIAL_CONTA_CORRENTE = 10", true,
     "-", "B237=0 B341=0 C10=44 C11=0"},
};

INSTANTIATE_TEST_SUITE_P(Contadores, BoletosBlocos, ::testing::ValuesIn(kBlocos),
                         [](const ::testing::TestParamInfo<CasoBloco>& i) { return std::string(i.param.nome); });

}  // namespace

namespace {

// A second company, customer (with a billing address), bank (Itaú, which prints the invoice
// number as the document), species and portfolio; titles the run must leave out.
class BoletosSelecao : public Boletos {
protected:
    void SetUp() override {
        Boletos::SetUp();
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 2}, {"RAZAO_SOCIAL", "FRIGORIFICO DOIS LTDA"},
                                       {"CGC", "11.222.333/0001-81"}});
        testing_db::Cliente(t, 8, "SP", {{"RAZAO_SOCIAL", "CASA DE CARNES OITO LTDA"}, {"CGC", "60.701.190/0001-04"},
                                         {"TIPO_PESSOA", "J"}, {"ENDERECO", "AV PRINCIPAL"}, {"NUMERO", "500"},
                                         {"BAIRRO", "VILA"}, {"CEP", "01000-000"}, {"ENDERECO_COBRANCA", "RUA COBRANCA"},
                                         {"NUMERO_COBRANCA", "99"}, {"BAIRRO_COBRANCA", "CENTRO"},
                                         {"CEP_COBRANCA", "01001-000"}});
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 341}, {"NOME", "ITAU"}, {"SEQUENCIAL_CONTA_CORRENTE", 20},
                                     {"TIPO_NUMERACAO_BOLETO", "B"}, {"NUMERO_BOLETO", 0}, {"NUMERO_DOCUMENTO_BOLETO", "N"},
                                     {"LOCAL_PAGAMENTO", "ATÉ O VENCIMENTO EM QUALQUER BANCO"}});
        t.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", 2}, {"CODIGO_BANCO", 341}, {"CODIGO_AGENCIA", "0057"}});
        t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 20}, {"CODIGO_BANCO", 341},
                                              {"SEQUENCIAL_AGENCIA", 2}, {"NUMERO_CONTA", "12345"}, {"DIGITO", "9"},
                                              {"NOME", "COBRANCA ITAU"}, {"IMPRIME_SACADOR_AVALISTA", 1},
                                              {"SACADOR_AVALISTA", "FIDC CARNES"}});
        t.Insert("KORVA_FIN.CARTEIRA", {{"CODIGO_CARTEIRA", 17}, {"CARTEIRA_IMPRESSAO", "109"}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 6}, {"TIPO", "CA"}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA",
                 {{"ID_ESPECIE_COBRANCA", 7}, {"TIPO", "CO"}, {"CODIGO_BANCO", 341}, {"CODIGO_CARTEIRA", 17}});
        Nota(3, 300);
        Titulo(103, 1, "100-3", 50, "12/06/2024");
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 6 WHERE SEQUENCIAL_TITULO_RECEBER = 103");
        Titulo(104, 1, "100-4", 60, "12/07/2024");
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = TO_DATE('13/03/2024', 'DD/MM/YYYY') "
               "WHERE SEQUENCIAL_TITULO_RECEBER = 104");
        Titulo(301, 3, "300-1", 70, "12/04/2024");
        Titulo(202, 2, "200-2", 500, "20/04/2024");
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_CLIENTE = 8, CODIGO_BANCO = 341, ID_ESPECIE_COBRANCA = 7 "
               "WHERE SEQUENCIAL_TITULO_RECEBER = 202");
        // Its species prints the original due date (the title's was moved on).
        t.Exec("UPDATE KORVA_FIN.ESPECIE_COBRANCA SET IMPRESSAO_VENCIMENTO_FAT = 'O' WHERE ID_ESPECIE_COBRANCA = 7");
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO_ORIGINAL = DATA_VENCIMENTO, "
               "DATA_VENCIMENTO = TO_DATE('30/04/2024', 'DD/MM/YYYY') WHERE SEQUENCIAL_TITULO_RECEBER = 202");
        // Related to the order only: its invoice is the order's.
        Titulo(203, 2, "200-3", 310, "20/03/2024");
        t.Exec("UPDATE KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = NULL "
               "WHERE SEQUENCIAL_TITULO_RECEBER = 203");
        // Related to an order whose invoice is not in the run.
        Titulo(302, 3, "300-2", 80, "12/04/2024");
        t.Exec("UPDATE KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = NULL "
               "WHERE SEQUENCIAL_TITULO_RECEBER = 302");
        // Collected through the Itaú account: its payment place and guarantor.
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQ_CONTA_CORRESPONDENTE = 20 WHERE SEQUENCIAL_TITULO_RECEBER = 201");
        // Other key lists hold the notes and titles left out.
        t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 8}, {"NUMERO", 3}});
        t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 11}, {"NUMERO", 101}});
    }
};

TEST_F(BoletosSelecao, TheInvoiceRunTakesEachOpenCollectionTitleOfItsInvoicesOnce) {
    // A Santander title: the bank numbers the slips, so its own code is the beneficiary's in
    // the free field, not the account's.
    t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 33}, {"NOME", "SANTANDER"}, {"SEQUENCIAL_CONTA_CORRENTE", 30},
                                 {"TIPO_NUMERACAO_BOLETO", "B"}, {"NUMERO_BOLETO", 0}, {"CODIGO_EMPRESA_BANCO", "1234567"}});
    t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 30}, {"CODIGO_BANCO", 33}, {"NUMERO_CONTA", "13000"},
                                          {"NOME", "COBRANCA SANTANDER"}, {"CODIGO_CEDENTE", "7654321"}});
    t.Insert("KORVA_FIN.CARTEIRA", {{"CODIGO_CARTEIRA", 18}, {"CARTEIRA_IMPRESSAO", "101"}});
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA",
             {{"ID_ESPECIE_COBRANCA", 8}, {"TIPO", "CO"}, {"CODIGO_BANCO", 33}, {"CODIGO_CARTEIRA", 18}});
    Titulo(204, 2, "200-4", 987.65, "12/04/2024");
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 33, ID_ESPECIE_COBRANCA = 8 WHERE SEQUENCIAL_TITULO_RECEBER = 204");
    Fatura();
    EXPECT_EQ(Linha(204), "03399.12347 56700.000005 00001.901016 5 96840000098765");
    for (int titulo : {101, 102, 201, 202, 203}) EXPECT_EQ(Guardados(titulo), 1) << titulo;
    for (int titulo : {103, 104, 301, 302}) EXPECT_EQ(Guardados(titulo), 0) << titulo;
    // In the invoices' order, each bank its own counter.
    EXPECT_EQ(S("SELECT NUMERO_TITULO_BANCO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 203"), "4");
    EXPECT_EQ(Linha(203), "23791.23405 90000.000001 04006.789004 4 96610000031000");
    EXPECT_EQ(Linha(202), "34191.09008 00000.160051 71234.570001 5 96920000050000");
    const std::string itau = Texto(Pdf(202));
    EXPECT_NE(itau.find("RUA COBRANCA 99 - CENTRO"), std::string::npos) << itau;
    EXPECT_NE(itau.find("01001000 - "), std::string::npos) << itau;
    EXPECT_NE(itau.find("\n200\n"), std::string::npos) << itau;  // the invoice's number
    EXPECT_NE(itau.find("CASA DE CARNES OITO LTDA"), std::string::npos);
    EXPECT_NE(itau.find("\n109\n"), std::string::npos);
    const std::string bradesco = Texto(Pdf(102));
    EXPECT_NE(bradesco.find("RUA DAS FLORES 10 - CENTRO"), std::string::npos) << bradesco;
    EXPECT_NE(bradesco.find("\n100-2\n"), std::string::npos);
    EXPECT_EQ(bradesco.find("Sacador/Avalista"), std::string::npos);
    const std::string correspondente = Texto(Pdf(201));
    EXPECT_NE(correspondente.find("ATÉ O VENCIMENTO EM QUALQUER BANCO"), std::string::npos) << correspondente;
    EXPECT_NE(correspondente.find("Sacador/Avalista: FIDC CARNES"), std::string::npos);
    EXPECT_NE(bradesco.find("PAGÁVEL PREFERENCIALMENTE NO BRADESCO"), std::string::npos);
}

TEST_F(BoletosSelecao, TheValueOptionsAndTheTitlesOfKeyList10) {
    // Received in part; an early-payment discount up to 20/03 makes the updated value lower.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = 21.45, DESCONTO = 2, "
           "DATA_DESCONTO = TO_DATE('20/03/2024', 'DD/MM/YYYY') WHERE SEQUENCIAL_TITULO_RECEBER = 102");
    t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 10}, {"NUMERO", 102}});
    const core::TDateTime base = core::EncodeDate(2024, 3, 13);
    auto gera = [&](int opcao) {
        TF_eDocImpressaoBoleto& f = Janela();
        f.Imprimir = 0;
        EXPECT_TRUE(f.GerarBoleto("M", "I", opcao, base, "", true, false, false));
        return S("SELECT VALOR_BOLETO FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 102 "
                 "ORDER BY ID_TITULO_RECEBER_BOLETO DESC");
    };
    EXPECT_EQ(gera(0), "221,45");
    EXPECT_EQ(Linha(102), "23791.23405 90000.000001 01006.789000 1 97150000022145");
    EXPECT_EQ(gera(1), "200");
    const std::string atualizado =
        S("SELECT KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(102, TO_DATE('13/03/2024', 'DD/MM/YYYY')) FROM DUAL");
    EXPECT_NE(atualizado, "200");
    EXPECT_EQ(gera(2), atualizado);
    // The updated value is due on the base day (factor 9654) and says so.
    EXPECT_NE(Linha(102).find(" 9654"), std::string::npos) << Linha(102);
    EXPECT_EQ(S("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 102 AND "
                "LINHA_INSTRUCAO_1 LIKE 'ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO%' AND "
                "LINHA_INSTRUCAO_2 = 'VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS.'"),
              "1");
    // Only the title of key list 10 was made again.
    EXPECT_EQ(Guardados(102), 3);
    for (int titulo : {101, 103, 201, 202}) EXPECT_EQ(Guardados(titulo), 0) << titulo;
}

TEST_F(BoletosSelecao, TheAbatementIsTheSumOfTheTitlesAbatementInstructions) {
    t.Insert("KORVA_FIN.INSTRUCAO_COBRANCA", {{"CODIGO_INSTRUCAO_COBRANCA", 1}, {"CAMPO_MODIFICACAO", "A"}, {"TIPO_COMPLEMENTO", "N"}});
    t.Insert("KORVA_FIN.INSTRUCAO_COBRANCA", {{"CODIGO_INSTRUCAO_COBRANCA", 2}, {"CAMPO_MODIFICACAO", "V"}, {"TIPO_COMPLEMENTO", "N"}});
    t.Insert("KORVA_FIN.INSTRUCAO_COBRANCA", {{"CODIGO_INSTRUCAO_COBRANCA", 3}, {"CAMPO_MODIFICACAO", "A"}, {"TIPO_COMPLEMENTO", "T"}});
    int seq = 1;
    for (auto [titulo, tipo, complemento] : {std::tuple{101, 1, "12.50"}, {101, 1, " "}, {101, 1, "1.25"}, {101, 2, "5"},
                                             {101, 3, "7"}, {102, 1, "99"}})
        t.Insert("KORVA_FIN.INSTRUCAO_TITULO", {{"SEQUENCIAL_INSTRUCAO_RECEBER", seq++}, {"SEQUENCIAL_TITULO_RECEBER", titulo},
                                                {"CODIGO_INSTRUCAO_COBRANCA", tipo}, {"COMPLEMENTO", complemento}});
    Fatura();
    const std::string texto = Texto(Pdf(101));
    EXPECT_NE(texto.find("(-) Desconto / Abatimento\n13,75\n"), std::string::npos) << texto;
    EXPECT_NE(Texto(Pdf(102)).find("(-) Desconto / Abatimento\n99,00\n"), std::string::npos);
    EXPECT_NE(Texto(Pdf(201)).find("(-) Desconto / Abatimento\n(+) Mora / Multa"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(BoletosSelecao, TheEmailFollowsTheTitlesCompanyAndCustomer) {
    // Company 2 mails its boletos with a text of its own; company 1 does not.
    t.Insert("KORVA.PROCESSO_NOTIFICACAO", {{"ID_PROCESSO_NOTIFICACAO", 2}, {"REMETENTE_DEFAULT", "cobranca@frigodois.com.br"}});
    t.Insert("KORVA.AUTO_TEXTO", {{"ID_AUTO_TEXTO", 4}, {"ASSUNTO", "Boleto <TITULO_NUMERO_NOTA>"},
                                  {"MENSAGEM", "Empresa <EMPRESA_RAZAO_SOCIAL>, cliente <CLIENTE_CNPJ>."},
                                  {"ID_PROCESSO_NOTIFICACAO", 2}});
    t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 2}, {"ENVIAR_EMAIL_BOLETO", 1}, {"ID_AUTO_TEXTO", 4}});
    t.Exec("UPDATE KORVA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 0 WHERE CODIGO_EMPRESA = 1");
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 80}, {"NOME", "CASA DE CARNES OITO LTDA"}});
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET ID_ENTIDADE = 80 WHERE CODIGO_CLIENTE = 8");
    t.Insert("KORVA_VEN.ENTIDADE_EMAIL", {{"ID_ENTIDADE_EMAIL", 9}, {"ID_ENTIDADE", 80}, {"TIPO_MAIL", "FI"},
                                          {"EMAIL", "contas@casaoito.com.br"}});
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_EMPRESA = 2 WHERE SEQUENCIAL_TITULO_RECEBER = 202");
    t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 10}, {"NUMERO", 101}});
    t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 10}, {"NUMERO", 202}});
    TF_eDocImpressaoBoleto& f = Janela();
    f.Imprimir = 0;
    EXPECT_TRUE(f.GerarBoleto("M", "I", 0, core::EncodeDate(2024, 3, 13), "", false, true, false));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA.NOTIFICACAO"), 1);
    EXPECT_EQ(S("SELECT CHAVE || ' | ' || REMETENTE || ' | ' || DESTINATARIO || ' | ' || ASSUNTO || ' | ' || MENSAGEM || "
                "' | ' || CODIGO_EMPRESA FROM KORVA.NOTIFICACAO"),
              "202 | cobranca@frigodois.com.br | contas@casaoito.com.br | Boleto 200 | "
              "Empresa FRIGORIFICO DOIS LTDA, cliente 60.701.190/0001-04. | 2");
    // Both companies sending: each title takes its own company's text.
    t.Exec("UPDATE KORVA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1");
    t.Exec("DELETE FROM KORVA.NOTIFICACAO_ANEXO");
    t.Exec("DELETE FROM KORVA.NOTIFICACAO");
    TF_eDocImpressaoBoleto& g = Janela();
    g.Imprimir = 0;
    EXPECT_TRUE(g.GerarBoleto("M", "N", 0, core::EncodeDate(2024, 3, 13), "", false, true, false));
    EXPECT_EQ(S("SELECT ASSUNTO FROM KORVA.NOTIFICACAO WHERE CHAVE = '202'"), "Boleto 200");
    EXPECT_EQ(S("SELECT ASSUNTO FROM KORVA.NOTIFICACAO WHERE CHAVE = '101'"), "Boleto da nota 100");
}

TEST_F(BoletosSelecao, TheManagersLogNamesTheAuthorisedNFeOfTheTitle) {
    t.Exec("DELETE FROM KORVA_VEN.ENTIDADE_EMAIL");
    t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 50}, {"SITUACAO", "C"}, {"NUMERO_DOCUMENTO", 900}, {"SERIE", "9"}});
    t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 51}, {"SITUACAO", "A"}, {"NUMERO_DOCUMENTO", 1234}, {"SERIE", "1"}});
    t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 52}, {"SITUACAO", "A"}, {"NUMERO_DOCUMENTO", 777}, {"SERIE", "2"}});
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 50 WHERE SEQUENCIAL_NOTA_SAIDA = 3");
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 51 WHERE SEQUENCIAL_NOTA_SAIDA = 2");
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 52, SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    TF_eDocImpressaoBoleto& f = Janela(Gerenciador());
    EXPECT_FALSE(f.GerarNotificacaoEnvioBoleto(201, true));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "É necessário informar o email do destinatário(Grupo Financeiro dos emails da Entidade) "
                      "para a NFe 1234 série 1");
    // An invoice that is not printed, or its NF-e not authorised, names none.
    EXPECT_FALSE(Janela(Gerenciador()).GerarNotificacaoEnvioBoleto(101, true));
    EXPECT_EQ(log.back(), "É necessário informar o email do destinatário(Grupo Financeiro dos emails da Entidade) "
                          "para a NFe  série ");
    t.Exec("UPDATE KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = 3 WHERE SEQUENCIAL_TITULO_RECEBER = 301");
    EXPECT_FALSE(Janela(Gerenciador()).GerarNotificacaoEnvioBoleto(301, true));
    EXPECT_EQ(log.back(), "É necessário informar o email do destinatário(Grupo Financeiro dos emails da Entidade) "
                          "para a NFe  série ");
}

// Without a remark the stored lines are the slip's: under METODO_E the species' fine (2 %),
// the payment order and the protest; the value alone (option 2) leaves the fine out.
TEST_F(Boletos, TheBillingMethodsLinesAreStoredAsTheSlipPrintsThem) {
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 3}, {"RAZAO_SOCIAL", "FRIGORIFICO TRES S/A"}});
    t.Insert("KORVA.CONFIG_KORVA", {{"CALCULO_FATURAMENTO", "METODO_E"}});
    // The method's lines, first on the slip (what the component adds after them is its own).
    const auto linhas = [&] {
        return S("SELECT LINHA_INSTRUCAO_1 || '|' || LINHA_INSTRUCAO_2 || '|' || LINHA_INSTRUCAO_3 "
                 "FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 101 "
                 "ORDER BY ID_TITULO_RECEBER_BOLETO DESC");
    };
    const std::string ordem = "***Ordem de pagamento nao quita o boleto***",
                      protesto = "Sujeito a protesto apos 03 dias do vencimento";
    for (const int opcao : {0, 2}) {
        SCOPED_TRACE(opcao);
        TF_eDocImpressaoBoleto& f = Janela();
        f.Faturamento = 1;
        EXPECT_TRUE(f.GerarBoleto("A", "I", opcao, core::EncodeDate(2024, 3, 13), "", true, false, false));
        if (opcao == 0)
            EXPECT_EQ(linhas(), "Apos o vencimento cobrar 2%|" + ordem + "|" + protesto);
        else
            EXPECT_EQ(linhas().substr(0, ordem.size() + protesto.size() + 2), ordem + "|" + protesto + "|");
    }
}

TEST_F(BoletosSelecao, AnAccountWithoutNameTakesTheIssuersRegister) {
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 3}, {"RAZAO_SOCIAL", "FRIGORIFICO TRES S/A"}});
    t.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET NOME = NULL WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
    Fatura();
    EXPECT_NE(Texto(Pdf(101)).find("\nFRIGORIFICO UM S/A\n"), std::string::npos);
    // Under METODO_E company 1 issues as company 3.
    t.Insert("KORVA.CONFIG_KORVA", {{"CALCULO_FATURAMENTO", "METODO_E"}});
    t.Exec("DELETE FROM KORVA_FIN.TITULO_RECEBER_BOLETO");
    Fatura();
    EXPECT_NE(Texto(Pdf(101)).find("\nFRIGORIFICO TRES S/A\n"), std::string::npos) << Texto(Pdf(101));
}

}  // namespace

namespace {

TEST_F(Boletos, AnAccountOnTheAutomationComponentPrintsThatTitleAndEndsTheRun) {
    print::ScopedHeadlessPrinting impressao;
    t.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET UTILIZA_COBREBEMX = 1");
    // The bank numbers the slips: its own code is the issuer's; the order's number the document.
    t.Exec("UPDATE KORVA_FIN.BANCO SET CODIGO_EMPRESA_BANCO = '4455', DIGITO_EMPRESA_BANCO = '6', "
           "NUMERO_DOCUMENTO_BOLETO = 'P' WHERE CODIGO_BANCO = 237");
    // Another bank's own receipt layout is not this title's.
    t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 999}, {"NOME", "OUTRO"}, {"HTML_BOLETO_COBREBEMX", "<html>outro</html>"}});
    // Another company's finance parameters, stored ahead, have a path: not this company's.
    t.Exec("DELETE FROM KORVA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = 1");
    t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 0}, {"CAMINHO_IMAGENS_COBREBEMX", "/outra/empresa"}});
    t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"ENVIAR_EMAIL_BOLETO", 1}, {"ID_AUTO_TEXTO", 3}});
    TF_eDocImpressaoBoleto& f = Janela();
    f.Faturamento = 1;
    robot.ExpectMessage(ui::mtError, "É necessário informar o caminho das imagens nos Parâmetros Financeiro! ");
    EXPECT_THROW(f.GerarBoleto("A", "I", 0, core::EncodeDate(2024, 3, 13), "", false, false, false), core::EAbort);
    EXPECT_TRUE(impressao.Sink().Pdfs().empty());
    t.Exec("UPDATE KORVA_FIN.PARAMETROS SET CAMINHO_IMAGENS_COBREBEMX = '/opt/cobrebemx'");
    TF_eDocImpressaoBoleto& g = Janela();
    g.Faturamento = 1;
    EXPECT_THROW(g.GerarBoleto("A", "I", 0, core::EncodeDate(2024, 3, 13), "", false, false, false), core::EAbort);
    ASSERT_EQ(impressao.Sink().Pdfs().size(), 1u);
    EXPECT_NE(Texto(impressao.Sink().Pdfs()[0]).find("CarnetReciboTopo"), std::string::npos);
    ASSERT_TRUE(g.CobreBemX);
    EXPECT_EQ(g.CobreBemX->PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto, "CarnetReciboTopo");
    EXPECT_EQ(g.CobreBemX->PadroesBoleto.PadroesBoletoImpresso.HTMLReciboPersonalizado, "");
    EXPECT_EQ(g.CobreBemX->PadroesBoleto.PadroesBoletoImpresso.ArquivoLogotipo, "/opt/cobrebemx\\BannerCBX.gif");
    EXPECT_EQ(g.CobreBemX->CodigoCedente, "44556");
    ASSERT_EQ(g.CobreBemX->DocumentosCobranca.size(), 1u);
    EXPECT_EQ(g.CobreBemX->DocumentosCobranca[0].NumeroDocumento, "5001");
    // Nothing stored; the later titles were not reached.
    for (int titulo : {101, 102, 201}) EXPECT_EQ(Guardados(titulo), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO_BANCO IS NOT NULL"), 1);  // the first, kept
}

}  // namespace

namespace {

TEST_F(BoletosSelecao, TheLaserAbatementLeavesOutWhatTheBankDoesNotTakeAndTakesOffTheSubtractingTypes) {
    auto tipo = [&](int codigo, const char* modificacao) {
        t.Insert("KORVA_FIN.INSTRUCAO_COBRANCA", {{"CODIGO_INSTRUCAO_COBRANCA", codigo}, {"CAMPO_MODIFICACAO", "A"},
                                                  {"TIPO_COMPLEMENTO", "N"}, {"TIPO_MODIFICACAO", modificacao}});
    };
    tipo(1, "A");
    tipo(4, "S");
    tipo(5, "A");
    // Bradesco does not take type 5 (and takes type 1); Itaú does not take type 4.
    for (auto [banco, instrucao, naoEnviar] : {std::tuple{237, 5, 1}, {237, 1, 0}, {341, 4, 1}})
        t.Insert("KORVA_FIN.INSTRUCAO_BANCO",
                 {{"CODIGO_BANCO", banco}, {"CODIGO_INSTRUCAO_COBRANCA", instrucao}, {"NAO_ENVIAR", naoEnviar}});
    int seq = 1;
    for (auto [titulo, instrucao, complemento] :
         {std::tuple{101, 1, "12.50"}, {101, 1, "1.25"}, {101, 4, "2.50"}, {101, 5, "3"}, {202, 4, "1"}, {202, 5, "4"}})
        t.Insert("KORVA_FIN.INSTRUCAO_TITULO", {{"SEQUENCIAL_INSTRUCAO_RECEBER", seq++}, {"SEQUENCIAL_TITULO_RECEBER", titulo},
                                                {"CODIGO_INSTRUCAO_COBRANCA", instrucao}, {"COMPLEMENTO", complemento}});
    // Another company's sales parameters, stored ahead, print no abatement: not this company's.
    t.Exec("DELETE FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1");
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 0}, {"DESCONTO_ABATIMENTO_BOLETO", 0}});
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"DESCONTO_ABATIMENTO_BOLETO", 1}});
    Fatura();
    // 12,50 + 1,25 - 2,50; the 3,00 Bradesco does not take is left out.
    EXPECT_NE(Texto(Pdf(101)).find("(-) Desconto / Abatimento\n11,25\n"), std::string::npos) << Texto(Pdf(101));
    EXPECT_NE(Texto(Pdf(202)).find("(-) Desconto / Abatimento\n4,00\n"), std::string::npos) << Texto(Pdf(202));
    // The manager's note pages read every instruction, whatever the bank takes.
    TF_eDocImpressaoBoleto& f = Janela(Gerenciador());
    f.Faturamento = 1;
    EXPECT_TRUE(f.GerarBoleto("A", "I", 0, core::EncodeDate(2024, 3, 13), "", true, false, false));
    EXPECT_NE(Texto(Pdf(101)).find("(-) Desconto / Abatimento\n14,25\n"), std::string::npos) << Texto(Pdf(101));
}

// Each title's remark is its own account's (when the account says so) or its own bank's:
// Itaú's remark and account do not reach a Bradesco title, nor Bradesco's an Itaú one.
TEST_F(BoletosSelecao, TheRemarkIsTheTitlesOwnAccountsOrBanks) {
    const auto linha = [&](int titulo) {
        return S("SELECT NVL(LINHA_INSTRUCAO_1, '-') FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = " +
                 std::to_string(titulo) + " ORDER BY ID_TITULO_RECEBER_BOLETO DESC");
    };
    // The customer in the remark is the title's own (202's is 8, the others' 7).
    t.Exec("UPDATE KORVA_FIN.BANCO SET OBSERVACAO_BOLETO = 'Banco Itau <codigo cliente>.' WHERE CODIGO_BANCO = 341");
    Fatura();
    EXPECT_EQ(linha(202), "Banco Itau 8.");
    EXPECT_EQ(linha(101).find("Banco Itau"), std::string::npos);
    t.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET OBSERVACAO_BOLETO = 'Conta Itau.', UTILIZA_OBSERVACAO_BOLETO = 1 "
           "WHERE SEQUENCIAL_CONTA_CORRENTE = 20");
    // The manager's pages make the slips again.
    TF_eDocImpressaoBoleto& f = Janela(Gerenciador());
    f.Faturamento = 1;
    EXPECT_TRUE(f.GerarBoleto("A", "I", 0, core::EncodeDate(2024, 3, 13), "", true, false, false));
    EXPECT_EQ(Guardados(202), 2);
    EXPECT_EQ(linha(202), "Conta Itau.");
    EXPECT_NE(linha(101), "Conta Itau.");
}

TEST_F(BoletosSelecao, TheDocumentNumberThePayersCityAndTheIssuerOfEachTitle) {
    // Bradesco prints the order's number; the customer with a billing address is in the town
    // of its billing postal code.
    t.Exec("UPDATE KORVA_FIN.BANCO SET NUMERO_DOCUMENTO_BOLETO = 'P' WHERE CODIGO_BANCO = 237");
    t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", 1}, {"NOME", "SAO PAULO"}, {"UF", "SP"}});
    t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", 2}, {"NOME", "OSASCO"}, {"UF", "SP"}});
    t.Insert("KORVA_FIN.CEP", {{"CEP", "01000-000"}, {"CODIGO_CIDADE", 1}});
    t.Insert("KORVA_FIN.CEP", {{"CEP", "01001-000"}, {"CODIGO_CIDADE", 2}});
    // Under METODO_E a title of local company 2 issues as company 4.
    t.Insert("KORVA.CONFIG_KORVA", {{"CALCULO_FATURAMENTO", "METODO_E"}});
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 4}, {"RAZAO_SOCIAL", "FRIGORIFICO QUATRO S/A"}});
    t.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET NOME = NULL WHERE SEQUENCIAL_CONTA_CORRENTE = 20");
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_EMPRESA_LOCAL = 2 WHERE CODIGO_BANCO = 341");
    t.Exec("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 9 AND NUMERO = 1");
    Fatura();
    const std::string bradesco = Texto(Pdf(201));
    EXPECT_NE(bradesco.find("\n5002\n"), std::string::npos) << bradesco;
    EXPECT_EQ(bradesco.find("\n200-1\n"), std::string::npos);
    const std::string itau = Texto(Pdf(202));
    EXPECT_NE(itau.find("OSASCO"), std::string::npos) << itau;
    EXPECT_EQ(itau.find("SAO PAULO"), std::string::npos);
    // The issuer is read for the run's first title.
    t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 10}, {"NUMERO", 202}});
    TF_eDocImpressaoBoleto& f = Janela();
    f.Imprimir = 0;
    EXPECT_TRUE(f.GerarBoleto("M", "I", 0, core::EncodeDate(2024, 3, 13), "", true, false, false));
    EXPECT_NE(Texto(Pdf(202)).find("\nFRIGORIFICO QUATRO S/A\n"), std::string::npos) << Texto(Pdf(202));
}

TEST_F(Boletos, SicoobPrintsEveryTitleAsTheFirstInstalment) {
    t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 756}, {"NOME", "SICOOB"}, {"SEQUENCIAL_CONTA_CORRENTE", 40},
                                 {"TIPO_NUMERACAO_BOLETO", "B"}, {"NUMERO_BOLETO", 0}, {"CODIGO_EMPRESA_BANCO", "1234567"}});
    t.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", 4}, {"CODIGO_BANCO", 756}, {"CODIGO_AGENCIA", "4133"}});
    t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 40}, {"CODIGO_BANCO", 756},
                                          {"SEQUENCIAL_AGENCIA", 4}, {"NUMERO_CONTA", "55555"}, {"NOME", "COBRANCA SICOOB"}});
    t.Insert("KORVA_FIN.CARTEIRA", {{"CODIGO_CARTEIRA", 1}, {"CARTEIRA_IMPRESSAO", "1"}});
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA",
             {{"ID_ESPECIE_COBRANCA", 9}, {"TIPO", "CO"}, {"CODIGO_BANCO", 756}, {"CODIGO_CARTEIRA", 1}});
    // The second instalment of invoice 100, number 21 at the bank, R$ 1.000,00 on 22/02/2025.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 756, ID_ESPECIE_COBRANCA = 9, VALOR = 1000, "
           "NUMERO_TITULO_BANCO = '21', DATA_VENCIMENTO = TO_DATE('22/02/2025', 'DD/MM/YYYY') "
           "WHERE SEQUENCIAL_TITULO_RECEBER = 102");
    Fatura();
    EXPECT_EQ(Linha(102), "75691.41331 01123.456707 00002.180016 9 10000000100000");
    EXPECT_NE(Texto(Pdf(102)).find("Parcela\n001\n"), std::string::npos) << Texto(Pdf(102));
    EXPECT_NE(Texto(Pdf(101)).find("Parcela\n1\n"), std::string::npos);
}

}  // namespace

namespace {

// What the slip does not draw still reaches the component: the account's own address, the
// bank's assignor digit, the correspondent account's agency and the greater agency post.
TEST_F(BoletosSelecao, TheComponentTakesTheAccountsAddressDigitCorrespondentAgencyAndPost) {
    t.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET IMPRIME_ENDERECO_CEDENTE = 1, ENDERECO = 'AV AFONSO PENA', "
           "NUMERO = '1500', BAIRRO = 'CENTRO', CIDADE = 'CAMPO GRANDE', UF = 'MS', CEP = '79002-000', "
           "DIGITO_CEDENTE = '9' WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
    t.Exec("UPDATE KORVA_FIN.BANCO SET DIGITO_EMPRESA_BANCO = '6' WHERE CODIGO_BANCO = 237");
    t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 10}, {"NUMERO", 201}});
    struct Caso {
        const char* conta;
        const char* correspondente;
        const char* posto;
    };
    for (const Caso& c : {Caso{"05", "12", "12"}, {nullptr, "07", "07"}, {"12", "05", "12"}, {"05", nullptr, "05"}}) {
        SCOPED_TRACE(std::string(c.conta ? c.conta : "-") + " " + (c.correspondente ? c.correspondente : "-"));
        auto texto = [](const char* v) { return v ? "'" + std::string(v) + "'" : std::string("NULL"); };
        t.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET POSTO_AGENCIA = " + texto(c.conta) +
               " WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
        t.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET POSTO_AGENCIA = " + texto(c.correspondente) +
               " WHERE SEQUENCIAL_CONTA_CORRENTE = 20");
        TF_eDocImpressaoBoleto& f = Janela();
        f.Imprimir = 0;
        EXPECT_TRUE(f.GerarBoleto("M", "I", 0, core::EncodeDate(2024, 3, 13), "", true, false, false));
        const boleto::TCedente& cedente = f.gbBoleto.Cedente;
        EXPECT_EQ(cedente.ContaBancaria.PostoAgencia, c.posto);
        EXPECT_EQ(cedente.EnderecoCedente, "AV AFONSO PENA,1500 - CENTRO - CAMPO GRANDE - MS - CEP: 79002-000");
        EXPECT_EQ(cedente.DigitoCodigoCedente, "6");
        EXPECT_EQ(cedente.ContaBancaria.CodigoAgenciaCorrespondente, "0057");
    }
}

TEST_F(Boletos, TheAutomationComponentTakesTheInvoiceNumberAsTheDocumentWhenTheBankSaysSo) {
    print::ScopedHeadlessPrinting impressao;
    t.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET UTILIZA_COBREBEMX = 1");
    t.Exec("UPDATE KORVA_FIN.PARAMETROS SET CAMINHO_IMAGENS_COBREBEMX = '/opt/cobrebemx'");
    t.Exec("UPDATE KORVA_FIN.BANCO SET NUMERO_DOCUMENTO_BOLETO = 'N' WHERE CODIGO_BANCO = 237");
    TF_eDocImpressaoBoleto& f = Janela();
    f.Faturamento = 1;
    EXPECT_THROW(f.GerarBoleto("A", "I", 0, core::EncodeDate(2024, 3, 13), "", false, false, false), core::EAbort);
    ASSERT_TRUE(f.CobreBemX);
    ASSERT_EQ(f.CobreBemX->DocumentosCobranca.size(), 1u);
    EXPECT_EQ(f.CobreBemX->DocumentosCobranca[0].NumeroDocumento, "100");
}

}  // namespace

namespace {

// The "Serasa/PEFIN" tab of a title's editor over the credit bureau's remittance 15: its
// boleto item 4 groups titles 101 and 102 (442,90 due 12/04/2024, base date 13/03/2024);
// item 5 of another kind of communication also names 101; item 6 groups title 201 alone.
class BoletoSerasa : public Boletos {
protected:
    ui::Form dono{nullptr};
    ui::PageControl* paginas = nullptr;
    std::unique_ptr<db::Query> titulo;
    std::unique_ptr<TAbaBoletoTitulo> aba;

    void SetUp() override {
        Boletos::SetUp();
        robot.SetNow(core::EncodeDate(2024, 3, 13) + core::EncodeTime(10, 0, 0));
        paginas = new ui::PageControl(&dono);
        paginas->SetParent(&dono);
        t.Insert("KORVA_FIN.SERASA_PEFIN", {{"ID_SERASA_PEFIN", 1}, {"CODIGO_EMPRESA", 1}, {"NUMERO_REMESSA", 15},
                                            {"DATA_FECHAMENTO", "12/03/2024"}, {"USUARIO_FECHAMENTO", "COBRANCA"}});
        // Another remittance, open: an item is read with its own.
        t.Insert("KORVA_FIN.SERASA_PEFIN", {{"ID_SERASA_PEFIN", 2}, {"CODIGO_EMPRESA", 1}, {"NUMERO_REMESSA", 17}});
        // The titles' index and species, each beside another.
        for (auto [indice, descricao] : {std::pair{1, "REAL"}, std::pair{2, "DOLAR"}})
            t.Insert("KORVA_FIN.INDICE", {{"CODIGO_INDICE", indice}, {"DESCRICAO", descricao}});
        for (auto [especie, codigo] : {std::pair{3, "NP"}, std::pair{4, "DM"}})
            t.Insert("KORVA_FIN.ESPECIE_TITULO", {{"SEQUENCIAL_ESPECIE_TITULO", especie}, {"CODIGO_ESPECIE", codigo}});
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 2, SEQUENCIAL_ESPECIE_TITULO = 4");
        Item(4, "B", {101, 102});
        Item(5, "A", {101});
        Item(6, "B", {201});
    }
    void TearDown() override {
        aba.reset();
        Boletos::TearDown();
    }
    void Item(int id, const char* tipo, std::initializer_list<int> titulos) {
        t.Insert("KORVA_FIN.SERASA_PEFIN_ITEM",
                 {{"ID_SERASA_PEFIN_ITEM", id}, {"ID_SERASA_PEFIN", 1}, {"INDICADOR_TIPO_COMUNICADO", tipo},
                  {"CODIGO_EMPRESA", 1}, {"NUMERO_TITULO", "PEFIN-" + std::to_string(id)},
                  {"NUMERO_TITULO_BANCO", std::to_string(700 + id)}, {"DATA_EMISSAO", "13/03/2024"},
                  {"DATA_VENCIMENTO", "12/04/2024"}, {"DATA_BASE", "13/03/2024"}, {"VALOR_BOLETO", 442.90},
                  {"ID_ESPECIE_COBRANCA", 5}});
        for (int titulo : titulos)
            t.Insert("KORVA_FIN.SERASA_PEFIN_ITEM_TITULO",
                     {{"ID_SERASA_PEFIN_ITEM", id}, {"SEQUENCIAL_TITULO_RECEBER", titulo}});
    }
    // The tab on one title, shown.
    TAbaBoletoTitulo& Aba(int chave) {
        titulo = NovaQuery({"SELECT SEQUENCIAL_TITULO_RECEBER CHAVE, CODIGO_EMPRESA FROM KORVA_FIN.TITULO_RECEBER "
                            "WHERE SEQUENCIAL_TITULO_RECEBER = " + std::to_string(chave)});
        titulo->Open();
        if (!aba) {
            TContextoAbaBoleto c;
            c.titulos = [this] { return titulo.get(); };
            aba = std::make_unique<TAbaBoletoTitulo>(&dono, paginas, std::move(c));
        }
        aba->ts_SerasaPefinShow(aba->ts_SerasaPefin);
        return *aba;
    }
    std::vector<std::string> Origens() {
        std::vector<std::string> r;
        for (aba->Q_OrigemSerasa->First(); !aba->Q_OrigemSerasa->Eof(); aba->Q_OrigemSerasa->Next())
            r.push_back(aba->Q_OrigemSerasa->FieldByName("CHAVE")->AsString() + " " +
                        aba->Q_OrigemSerasa->FieldByName("NUMERO_TITULO")->AsString() + " " +
                        aba->Q_OrigemSerasa->FieldByName("DESCRICAO_INDICE")->AsString() + " " +
                        aba->Q_OrigemSerasa->FieldByName("CODIGO_ESPECIE")->AsString());
        return r;
    }
    int Titulos() {
        return Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER") +
               Conta("SELECT COUNT(*) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER");
    }
};

TEST_F(BoletoSerasa, TheTabShowsTheBoletoItemOfTheTitleAndTheTitlesGroupedIntoIt) {
    struct Caso {
        int titulo;
        std::string item;
        std::vector<std::string> origens;
    };
    for (const Caso& c : std::vector<Caso>{{101, "4", {"101 100-1 DOLAR DM", "102 100-2 DOLAR DM"}},
                                           {102, "4", {"101 100-1 DOLAR DM", "102 100-2 DOLAR DM"}},
                                           {201, "6", {"201 200-1 DOLAR DM"}}}) {
        SCOPED_TRACE(c.titulo);
        TAbaBoletoTitulo& a = Aba(c.titulo);
        ASSERT_EQ(a.Q_BoletoSerasa->RecordCount(), 1);
        EXPECT_EQ(a.Q_BoletoSerasa->FieldByName("ID_SERASA_PEFIN_ITEM")->AsString(), c.item);
        EXPECT_EQ(a.Q_BoletoSerasa->FieldByName("VALOR_BOLETO")->DisplayText(), "442,90");
        EXPECT_EQ(a.Q_BoletoSerasa->FieldByName("NUMERO_REMESSA")->AsString(), "15");
        EXPECT_EQ(Origens(), c.origens);
        EXPECT_TRUE(a.btnVisualizaBoletoSerasa->Enabled());
    }
    // A title in no boleto item has nothing to show.
    t.Exec("DELETE FROM KORVA_FIN.SERASA_PEFIN_ITEM_TITULO WHERE ID_SERASA_PEFIN_ITEM = 6");
    TAbaBoletoTitulo& a = Aba(201);
    EXPECT_TRUE(a.Q_BoletoSerasa->IsEmpty());
    EXPECT_TRUE(Origens().empty());
    EXPECT_FALSE(a.btnVisualizaBoletoSerasa->Enabled());
}

TEST_F(BoletoSerasa, VisualizaStoresTheItemsBoletoAndRemovesItsTemporaryTitle) {
    const int titulos = Titulos();
    Aba(102).btnVisualizaBoletoSerasaClick(nullptr);
    // The slip was made for the item's bank number, value and due date, and opened
    // (febraban.py: bradesco("1234", 9, 704, "67890"), 12/04/2024, 44290 cents).
    EXPECT_EQ(S("SELECT LINHA_DIGITAVEL FROM KORVA_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = 4"),
              "23791.23405 90000.000076 04006.789004 1 96840000044290");
    const db::Value pdf = t.Scalar("SELECT BOLETO_IMPRESSO FROM KORVA_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = 4");
    ASSERT_FALSE(pdf.IsNull());
    const std::string texto = Texto(std::string(pdf.Bytes().begin(), pdf.Bytes().end()));
    EXPECT_NE(texto.find("442,90"), std::string::npos);
    EXPECT_NE(texto.find("PEFIN-4"), std::string::npos);
    EXPECT_EQ(robot.ShellCalls().back().verb, "open");
    // Nothing of the temporary title stays: no title, no boleto row, the item free again.
    EXPECT_EQ(Titulos(), titulos);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO"), 0);
    EXPECT_EQ(S("SELECT SEQUENCIAL_TITULO_GERADO FROM KORVA_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = 4"),
              "(null)");
    EXPECT_FALSE(aba->Q_BoletoSerasa->UpdatesPending());
    // Only that item got a boleto; the titles themselves keep none.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.SERASA_PEFIN_ITEM WHERE BOLETO_IMPRESSO IS NOT NULL"), 1);
    EXPECT_EQ(Linha(101) + Linha(102), "");
}

TEST_F(BoletoSerasa, AnOpenRemittanceOrAFailureLeavesNothingWritten) {
    const int titulos = Titulos();
    // Open: neither a closing date nor a closing user; either one is enough to go on.
    t.Exec("UPDATE KORVA_FIN.SERASA_PEFIN SET DATA_FECHAMENTO = NULL, USUARIO_FECHAMENTO = NULL");
    robot.ExpectMessage(ui::mtError, "Atenção! Não é possivel visualizar o boleto pois a remessa 15 ainda não foi "
                                     "fechada. Por favor, verifique!");
    EXPECT_THROW(Aba(101).btnVisualizaBoletoSerasaClick(nullptr), core::EAbort);
    EXPECT_EQ(Titulos(), titulos);
    t.Exec("UPDATE KORVA_FIN.SERASA_PEFIN SET USUARIO_FECHAMENTO = 'COBRANCA'");
    // A bank the slip cannot be made for stops the run after the temporary title was made:
    // it goes with the rest.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 999 WHERE SEQUENCIAL_TITULO_RECEBER = 101");
    robot.ExpectMessage(ui::mtError, "Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!");
    EXPECT_THROW(Aba(101).btnVisualizaBoletoSerasaClick(nullptr), core::EAbort);
    EXPECT_EQ(Titulos(), titulos);
    EXPECT_EQ(S("SELECT NVL(TO_CHAR(SEQUENCIAL_TITULO_GERADO), '-') || NVL(LINHA_DIGITAVEL, '-') "
                "FROM KORVA_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = 4"),
              "--");
    EXPECT_FALSE(aba->Q_BoletoSerasa->UpdatesPending());
    EXPECT_FALSE(t.Database().InTransaction());
    // With the closing date alone it goes on.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 237");
    t.Exec("UPDATE KORVA_FIN.SERASA_PEFIN SET DATA_FECHAMENTO = TO_DATE('12/03/2024', 'DD/MM/YYYY'), USUARIO_FECHAMENTO = NULL");
    Aba(101).btnVisualizaBoletoSerasaClick(nullptr);
    EXPECT_NE(S("SELECT LINHA_DIGITAVEL FROM KORVA_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = 4"), "(null)");
    EXPECT_EQ(Titulos(), titulos);
}

}  // namespace
