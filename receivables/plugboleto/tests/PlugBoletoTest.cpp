// The boleto-registration client against the loopback service: two Bradesco titles of one
// customer on a "PM" account, registered, their PDFs fetched and stored, printed as a batch;
// the service's refusals and a service that answers late, hangs up or shows a certificate
// nobody trusts.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "integrations/Json.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"
#include "receivables/plugboleto/PlugBoleto.h"
#include "receivables/plugboleto/PlugBoleto.sql.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/db/Linhas.h"
#include "testing/fake_plugboleto/FakePlugBoleto.h"
#include "testing/ui/Robot.h"

namespace {

namespace json = integrations::json;
using plugboleto::ClientePlugBoleto;

// Drives the registration client against an in-memory record of its effects: a test database, a
// loopback service and three vectors for boxes, waits and opened files. SetUp writes two titles,
// 101 and 102, that share bank, account, order and invoice and sit in key list 10. Tests usually
// call Inclui first, so the titles hold their service ids, and only then open Solicita and ask for
// PDFs. Each Cliente call builds a new client, so what carries over between calls is the database,
// the service and the vectors, not client state.
class PlugBoleto : public ::testing::Test {
protected:
    // The database is written by both the tests and the client, so a test reads a result back with
    // S, Conta or a query of its own instead of asking the client.
    testing_db::TestDatabase t;
    fake_plugboleto::FakePlugBoleto servico;
    std::vector<std::string> caixas;  // every box the client showed, kind first
    // Milliseconds of each wait the client asked for. The callback only records them, so a five
    // second wait costs the tests no time.
    std::vector<int> esperas;
    // Verb and file path of each file the client handed to the shell. Nothing is really printed or
    // opened.
    std::vector<std::pair<std::string, std::string>> abertos;

    void SetUp() override {
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM S/A"},
                                       {"CGC", "11.444.777/0001-61"}, {"CEP", "79000-000"}, {"CIDADE", "CAMPO GRANDE"},
                                       {"UF", "MS"}, {"EMAIL_FINANCEIRO", "financeiro@frigoum.com.br"}});
        testing_db::Cliente(t, 7, "MS", {{"RAZAO_SOCIAL", "AÇOUGUE ÁGUA CLARA LTDA"}, {"CGC", "04.252.011/0001-10"},
                                         {"TIPO_PESSOA", "J"}, {"ENDERECO", "RUA DAS FLORES"}, {"NUMERO", "10"},
                                         {"BAIRRO", "CENTRO"}, {"CEP", "79002-000"}});
        // The bank points at account 10 as its own account, and the remark mixes the cases the
        // sentence rules need: a sentence with accents, one with a placeholder for the invoice
        // number, and a tail after the line break without a full stop.
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 237}, {"NOME", "BRADESCO"}, {"SEQUENCIAL_CONTA_CORRENTE", 10},
                                     {"LOCAL_PAGAMENTO", "PAGÁVEL EM QUALQUER BANCO"},
                                     {"OBSERVACAO_BOLETO", "Não receber após o vencimento. Nota <numero nota>.\r\nSem ponto"}});
        t.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", 1}, {"CODIGO_BANCO", 237}, {"CODIGO_AGENCIA", "1234"}});
        // Account 10 plays two parts: the titles name it as theirs, and bank 237 names it as its
        // account. Tests that tell the two apart move a title to another account and leave the
        // bank's reference alone.
        t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 10}, {"CODIGO_BANCO", 237},
                                              {"SEQUENCIAL_AGENCIA", 1}, {"NUMERO_CONTA", "67890"}, {"DIGITO", "0"},
                                              {"NOME", "COBRANCA BRADESCO"}, {"TIPO_REMESSA", "PM"},
                                              {"TIPO_IMPRESSAO_PLUGBOLETO", 4}, {"ACEITE_COBRANCA", "N"},
                                              {"CODIGO_EMPRESA", 1}});
        t.Insert("KORVA_FIN.CARTEIRA", {{"CODIGO_CARTEIRA", 9}, {"DIAS_PROTESTO", 5}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA",
                 {{"ID_ESPECIE_COBRANCA", 5}, {"TIPO", "CO"}, {"CODIGO_BANCO", 237}, {"CODIGO_CARTEIRA", 9}, {"MULTA", 2}});
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 1}, {"NUMERO_PEDIDO", 5001}, {"CODIGO_EMPRESA", 1},
                                      {"CODIGO_CLIENTE", 7}});
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 1}, {"NOTA_SAIDA", 100}, {"CODIGO_EMPRESA", 1},
                                          {"SEQUENCIAL_PEDIDO", 1}, {"CODIGO_CLIENTE", 7}, {"SITUACAO", "I"}});
        Titulo(101, "100-1", 1234.5, "512");
        Titulo(102, "100-2", 221.45, "513");
        // The title queries read their titles from this list under key 10, so a title without such
        // a row is not seen by the client. Tests use that to drop 102 by deleting its row, or to
        // add 103 under key 11 as one that must stay out.
        for (int s : {101, 102}) t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 10}, {"NUMERO", s}});
    }
    // Inserts a title that differs from the others in key, number, value and bank number only. All
    // are issued on 13/03/2024, due on 12/04/2024 and tied to order 1 and invoice 1, but the
    // caller must still add the title to a key list.
    void Titulo(int seq, const char* numero, double valor, const char* nn) {
        t.Insert("KORVA_FIN.TITULO_RECEBER",
                 {{"SEQUENCIAL_TITULO_RECEBER", seq}, {"NUMERO_TITULO", numero}, {"CODIGO_EMPRESA", 1},
                  {"CODIGO_BANCO", 237}, {"ID_ESPECIE_COBRANCA", 5}, {"CODIGO_CLIENTE", 7},
                  {"SEQUENCIAL_CONTA_CORRENTE", 10}, {"VALOR", valor}, {"DATA_VENCIMENTO", "12/04/2024"},
                  {"DATA_EMISSAO", "13/03/2024"}, {"NUMERO_TITULO_BANCO", nn}, {"MULTA", 2}});
        t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                 {{"SEQUENCIAL_TITULO_RECEBER", seq}, {"SEQUENCIAL_PEDIDO", 1}, {"SEQUENCIAL_NOTA_SAIDA", 1}});
    }
    plugboleto::Configuracao Cfg() {
        plugboleto::Configuracao c;
        c.servico = servico.EnderecoServico();
        c.download = servico.EnderecoDownload();
        c.cnpjSoftwareHouse = "11222333000181";
        c.token = "0123456789abcdef0123456789abcdef";
        // The client verifies TLS in every case, so the loopback service's own certificate has to
        // be named as the authority. A test that starts another service must replace this together
        // with the address, or the connection is refused as untrusted.
        c.arquivoAutoridades = servico.ArquivoCertificadoServico();
        // Far below the default of 120 seconds, so a test of a silent service ends quickly. Tests
        // that delay an answer lower it to 2.
        c.tempoLimiteSegundos = 3;
        return c;
    }
    // Replaces the five user interface callbacks with recorders. They capture the fixture, and the
    // client is given the fixture's database by reference, so a client must not outlive the test.
    // The prefix on each box keeps its kind in the same ordered list as its text.
    ClientePlugBoleto Cliente(plugboleto::Configuracao c) {
        plugboleto::Interface i;
        i.aviso = [this](const std::string& s) { caixas.push_back("aviso:" + s); };
        i.erro = [this](const std::string& s) { caixas.push_back("erro:" + s); };
        i.mensagem = [this](const std::string& s) { caixas.push_back("mensagem:" + s); };
        i.espera = [this](int ms) { esperas.push_back(ms); };
        i.abre = [this](const std::string& v, const std::string& a) { abertos.emplace_back(v, a); };
        return ClientePlugBoleto(t.Database(), std::move(c), std::move(i));
    }
    ClientePlugBoleto Cliente() { return Cliente(Cfg()); }
    // Opens the title query as the registration run reads it. OPCAO_VALOR 0 takes the title's own
    // value, and the base date is the issue date, before the titles fall due. The rows are those
    // at the time of opening, so later updates need a new call.
    std::unique_ptr<db::Query> Titulos() {
        auto q = std::make_unique<db::Query>(&t.Database());
        for (const std::string& l : PlugBoleto_sql::ParametrosPlugBoleto) q->SQL().Add(l);
        q->ParamByName("OPCAO_VALOR")->SetAsInteger(0);
        q->ParamByName("DATA_BASE")->SetAsDateTime(core::EncodeDate(2024, 3, 13));
        q->Open();
        return q;
    }
    // Returned unopened on purpose: the client sets the bank and account parameters from each
    // title row and reopens it, so opening it here would run it without them.
    std::unique_ptr<db::Query> Obs() {
        auto q = std::make_unique<db::Query>(&t.Database());
        for (const std::string& l : PlugBoleto_sql::ObsBanco) q->SQL().Add(l);
        return q;
    }
    // Opened here, so it must be called after Inclui when the test needs the titles as
    // registration left them.
    std::unique_ptr<db::Query> Solicita() {
        auto q = std::make_unique<db::Query>(&t.Database());
        for (const std::string& l : PlugBoleto_sql::SolicitaPlugBoleto) q->SQL().Add(l);
        q->Open();
        return q;
    }
    // Turns a single value into text for comparison. A null becomes "(null)" and any kind other
    // than text or integer "?", so an unexpected result shows up as a mismatch instead of an
    // exception.
    std::string S(const std::string& sql) {
        const db::Value v = t.Scalar(sql);
        if (v.IsText()) return v.Text();
        if (v.IsInteger()) return std::to_string(v.Integer());
        return v.IsNull() ? "(null)" : "?";
    }
    // A count can arrive as an integer or as another number, so both are accepted. Anything else,
    // null included, gives -1, which cannot be mistaken for a count of 0.
    int Conta(const std::string& sql) {
        const db::Value v = t.Scalar(sql);
        return v.IsInteger() ? int(v.Integer()) : v.IsNumber() ? int(v.Float()) : -1;
    }
    // Registers both titles with the standard settings. With comLog true, linhas must not be null,
    // because the callback writes through it. With comLog false an empty Log is passed, which
    // makes the client report through boxes instead.
    void Inclui(bool comLog, std::vector<std::pair<std::string, bool>>* linhas = nullptr) {
        auto q = Titulos();
        auto o = Obs();
        plugboleto::Log log;
        if (comLog) log = [linhas](const std::string& s, bool erro) { linhas->emplace_back(s, erro); };
        Cliente().IncluirBoletos(*q, o.get(), log);
    }
};

// Follows the build of the request from the opened title rows and the remark query to parsed JSON,
// without sending anything. Field order is checked against the mapping itself and the values by
// name.
TEST_F(PlugBoleto, TheTitleJsonCarriesTheFiftyEightFieldsInOrderAndTheRemarkAsSentences) {
    auto q = Titulos();
    auto o = Obs();
    const json::Valor lista = json::Le(Cliente().MontarJSONTitulos(*q, o.get()));
    ASSERT_EQ(lista.Elementos().size(), 2u);
    const json::Valor& a = lista.Elementos()[0];
    // The remark has two sentences that end in a full stop, so 58 mapped fields are followed by
    // TituloMensagem01 and 02. The message fields are added after the mapping and depend on the
    // remark, so the size differs from title to title.
    ASSERT_EQ(a.Membros().size(), 60u);  // 58 fields and two messages
    for (std::size_t i = 0; i < 58; ++i) EXPECT_EQ(a.Membros()[i].first, plugboleto::MapeamentoTitulos()[i].NomeColunaAPI);
    EXPECT_EQ(a.Membros()[0].first, "TituloLocalPagamento");
    EXPECT_EQ(a.Membros()[57].first, "TituloTipoCobranca");
    // Money goes out as text with a point for thousands, a decimal comma and two places: 1234.5
    // becomes "1.234,50".
    EXPECT_EQ(a.Membro("TituloValor")->ComoTexto(), "1.234,50");
    // A date without a value is sent as empty text. The type check on the next line matters
    // because a JSON null could also read back as an empty string.
    EXPECT_EQ(a.Membro("TituloDataDesconto")->ComoTexto(), "");
    EXPECT_EQ(a.Membro("TituloDataDesconto")->tipo(), json::Valor::Tipo::Texto);
    EXPECT_EQ(a.Membro("TituloDataVencimento")->ComoTexto(), "12/04/2024");
    EXPECT_EQ(a.Membro("TituloNossoNumero")->ComoTexto(), "512");
    // The customer's number is stored as 04.252.011/0001-10 and sent as its 14 digits alone.
    EXPECT_EQ(a.Membro("SacadoCPFCNPJ")->ComoTexto(), "04252011000110");
    // Only "Á" loses its accent in the fields; the sentences lose every accent.
    EXPECT_EQ(a.Membro("SacadoNome")->ComoTexto(), "AÇOUGUE AGUA CLARA LTDA");
    EXPECT_EQ(a.Membro("TituloLocalPagamento")->ComoTexto(), "PAGAVEL EM QUALQUER BANCO");
    EXPECT_EQ(a.Membro("SacadoEnderecoPais")->ComoTexto(), "Brasil");
    EXPECT_EQ(a.Membro("TituloPrazoProtesto")->ComoTexto(), "5");
    EXPECT_EQ(a.Membro("TituloMensagem01")->ComoTexto(), "Nao receber apos o vencimento.");
    EXPECT_EQ(a.Membro("TituloMensagem02")->ComoTexto(), "Nota 100.");  // "Sem ponto" has no full stop: dropped
    EXPECT_EQ(a.Membro("TituloMensagem03"), nullptr);
    EXPECT_EQ(lista.Elementos()[1].Membro("TituloValor")->ComoTexto(), "221,45");
}

// Each worked-out column of the title row against a second title that differs in the one
// thing its rule looks at: 101 is numbered by its order, has a collection address, an
// account of another company with a postal code, a correspondent of another bank and three
// rebate instructions (one to add, one to take off, one the bank does not receive, one
// without complement); 102 keeps the defaults.
TEST_F(PlugBoleto, EveryColumnOfTheTitleRowFollowsItsRule) {
    // Account 10 now belongs to company 2, which has a postal code, so title 101 prints that
    // company's address, "01001-000 SAO PAULO SP", although the title itself is of company 1.
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 2}, {"CEP", "01001-000"}, {"CIDADE", "SAO PAULO"}, {"UF", "SP"}});
    t.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET CODIGO_EMPRESA = 2 WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
    // Account 11 names company 3, which has no row here. Title 102 moves to this account below and
    // must fall back to its own company's address, "79000-000 CAMPO GRANDE MS".
    t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 11}, {"CODIGO_BANCO", 237}, {"NUMERO_CONTA", "11111"},
                                          {"DIGITO", "1"}, {"CODIGO_EMPRESA", 3}});
    t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 756}, {"NOME", "SICOOB"}, {"LOCAL_PAGAMENTO", "NO SICOOB"}});
    t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 12}, {"CODIGO_BANCO", 756}, {"NUMERO_CONTA", "22222"}});
    // Account 12 is of bank 756, so the place of payment of 101 comes from that bank. The original
    // due date, 05/04/2024, must stay without effect until the collection species asks for it near
    // the end of the test.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQ_CONTA_CORRESPONDENTE = 12, DATA_VENCIMENTO_ORIGINAL = "
           "TO_DATE('05/04/2024', 'DD/MM/YYYY') WHERE SEQUENCIAL_TITULO_RECEBER = 101");
    // Title 102 shows account number 11111 from its own account, yet its print type is still 4.
    // Account 11 has none, so the value has to come from account 10, which the bank names.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = 11 WHERE SEQUENCIAL_TITULO_RECEBER = 102");
    t.Exec("UPDATE KORVA_FIN.BANCO SET NUMERO_DOCUMENTO_BOLETO = 'P' WHERE CODIGO_BANCO = 237");
    // Customer 8 has a main and a collection address that differ in every part. One part taken
    // from the wrong address is therefore visible on its own in the expected row.
    testing_db::Cliente(t, 8, "SP", {{"RAZAO_SOCIAL", "OUTRO"}, {"CGC", "1"}, {"ENDERECO", "RUA A"}, {"NUMERO", "1"},
                                     {"BAIRRO", "B1"}, {"CEP", "11111-111"}, {"ENDERECO_COBRANCA", "AV COBRANCA"},
                                     {"NUMERO_COBRANCA", "99"}, {"BAIRRO_COBRANCA", "BC"}, {"CEP_COBRANCA", "22222-222"}});
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_CLIENTE = 8 WHERE SEQUENCIAL_TITULO_RECEBER = 101");
    struct Instrucao {
        int codigo;
        const char* modificacao;
        const char* complemento;
        int naoEnviar;
    };
    // One running key for all instruction rows of this test, the later decoys included. Each
    // insert increments it first, so the loop uses 1 to 4 and the next two inserts 5 and 6.
    int chave = 0;
    // Only the first two should count: 10,50 is added and 3,25, marked "S", is taken off, which
    // gives the expected 7,25. The third is held back by the bank and the fourth has a blank
    // complement, which must read as nothing and not as a failed conversion.
    for (const Instrucao& i : {Instrucao{1, "", "10,50", 0}, Instrucao{2, "S", "3,25", 0}, Instrucao{3, "", "100", 1},
                               Instrucao{4, "", "  ", 0}}) {
        t.Insert("KORVA_FIN.INSTRUCAO_COBRANCA", {{"CODIGO_INSTRUCAO_COBRANCA", i.codigo}, {"CAMPO_MODIFICACAO", "A"},
                                                   {"TIPO_COMPLEMENTO", "N"}, {"TIPO_MODIFICACAO", i.modificacao}});
        if (i.naoEnviar)
            t.Insert("KORVA_FIN.INSTRUCAO_BANCO",
                     {{"CODIGO_BANCO", 237}, {"CODIGO_INSTRUCAO_COBRANCA", i.codigo}, {"NAO_ENVIAR", 1}});
        t.Insert("KORVA_FIN.INSTRUCAO_TITULO", {{"SEQUENCIAL_INSTRUCAO_RECEBER", ++chave}, {"SEQUENCIAL_TITULO_RECEBER", 101},
                                                {"CODIGO_INSTRUCAO_COBRANCA", i.codigo}, {"COMPLEMENTO", i.complemento}});
    }
    // Decoys: the bank's refusal of another bank, its "send" of an instruction, a text
    // complement, an instruction of another field; a second order, note, species, bank,
    // company and postal code, so a join that loses its condition shows in the rows.
    t.Insert("KORVA_FIN.INSTRUCAO_BANCO", {{"CODIGO_BANCO", 756}, {"CODIGO_INSTRUCAO_COBRANCA", 1}, {"NAO_ENVIAR", 1}});
    // The row exists but its flag is 0, so instruction 2 still counts. A rule that tested only for
    // the presence of a row would drop the 3,25.
    t.Insert("KORVA_FIN.INSTRUCAO_BANCO", {{"CODIGO_BANCO", 237}, {"CODIGO_INSTRUCAO_COBRANCA", 2}, {"NAO_ENVIAR", 0}});
    t.Insert("KORVA_FIN.INSTRUCAO_COBRANCA", {{"CODIGO_INSTRUCAO_COBRANCA", 6}, {"CAMPO_MODIFICACAO", "A"}, {"TIPO_COMPLEMENTO", "C"}});
    t.Insert("KORVA_FIN.INSTRUCAO_TITULO", {{"SEQUENCIAL_INSTRUCAO_RECEBER", ++chave}, {"SEQUENCIAL_TITULO_RECEBER", 101},
                                            {"CODIGO_INSTRUCAO_COBRANCA", 6}, {"COMPLEMENTO", "50"}});
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 2}, {"NUMERO_PEDIDO", 5002}, {"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", 7}});
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 2}, {"NOTA_SAIDA", 200}, {"CODIGO_EMPRESA", 1},
                                      {"SEQUENCIAL_PEDIDO", 2}, {"CODIGO_CLIENTE", 7}});
    // Species 9 shares its type and portfolio with species 5 and differs in bank and fine. The
    // expected fine stays 2; a join on the type alone would bring in the 7.
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 9}, {"TIPO", "CO"}, {"CODIGO_CARTEIRA", 9}, {"MULTA", 7}});
    // Postal codes as the register keeps them (the customers' own text): the billing one of
    // customer 8 is another town than its main one.
    for (auto [cep, cidade, nome, uf] : {std::tuple{"79002-000", 1, "CAMPO GRANDE", "MS"},
                                         std::tuple{"11111-111", 2, "SANTOS", "SP"},
                                         std::tuple{"22222-222", 3, "SAO VICENTE", "SP"}}) {
        t.Insert("KORVA_FIN.CEP", {{"CEP", cep}, {"CODIGO_CIDADE", cidade}});
        t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", cidade}, {"NOME", nome}, {"UF", uf}});
    }
    // Another portfolio, and a title of another key list.
    t.Insert("KORVA_FIN.CARTEIRA", {{"CODIGO_CARTEIRA", 8}, {"DIAS_PROTESTO", 30}});
    // Title 103 has the same bank, customer and invoice as the others and is only in list 11, so
    // the key of the list is the one condition that keeps it out.
    Titulo(103, "100-3", 50, "514");
    t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 11}, {"NUMERO", 103}});
    // An instruction of another field does not count.
    t.Insert("KORVA_FIN.INSTRUCAO_COBRANCA", {{"CODIGO_INSTRUCAO_COBRANCA", 5}, {"CAMPO_MODIFICACAO", "V"}, {"TIPO_COMPLEMENTO", "N"}});
    t.Insert("KORVA_FIN.INSTRUCAO_TITULO", {{"SEQUENCIAL_INSTRUCAO_RECEBER", ++chave}, {"SEQUENCIAL_TITULO_RECEBER", 101},
                                            {"CODIGO_INSTRUCAO_COBRANCA", 5}, {"COMPLEMENTO", "7"}});
    // A partial receipt must not change the value under option 0, which stays 1234,5. It matters
    // for the open and updated values compared further down.
    t.Insert("KORVA_FIN.RECEBIMENTO_TITULO_RECEBER",
             {{"ID_RECEBIMENTO_TITULO_RECEBER", 1}, {"SEQUENCIAL_TITULO_RECEBER", 101}, {"VALOR", 234.5}});
    // Runs the whole query again on each call, so the updates made between calls are seen. It
    // returns the first row of the title and would not notice a duplicate. The base date of
    // 20/04/2024 lies after the due date of 12/04/2024.
    auto linha = [&](int opcao, int titulo, const char* coluna) {
        db::Query q(&t.Database());
        for (const std::string& l : PlugBoleto_sql::ParametrosPlugBoleto) q.SQL().Add(l);
        q.ParamByName("OPCAO_VALOR")->SetAsInteger(opcao);
        q.ParamByName("DATA_BASE")->SetAsDateTime(core::EncodeDate(2024, 4, 20));
        q.Open();
        for (; !q.Eof(); q.Next())
            if (q.FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsInteger() == titulo) return q.FieldByName(coluna)->Text();
        return std::string("(sem linha)");
    };
    // Expected text of each column for both titles, under the given value option. DATA_VENCIMENTO
    // appears twice because option 2 replaces the due date 12/04/2024 by the base date 20/04/2024
    // along with updating the value.
    const struct {
        const char* coluna;
        int opcao;
        const char* de101;
        const char* de102;
    } casos[] = {
        {"NUMERO_TITULO", 0, "5001", "5001"},
        {"DATA_VENCIMENTO", 0, "12/04/2024", "12/04/2024"},
        {"DATA_VENCIMENTO", 2, "20/04/2024", "20/04/2024"},
        {"VALOR", 0, "1234,5", "221,45"},
        {"ENDERECO", 0, "AV COBRANCA 99", "RUA DAS FLORES 10"},
        {"BAIRRO", 0, "BC", "CENTRO"},
        {"CEP", 0, "22222222", "79002000"},
        {"CIDADE", 0, "SAO VICENTE", "CAMPO GRANDE"},
        {"UF", 0, "SP", "MS"},
        {"COMPLEMENTO_CEDENTE", 0, "01001-000 SAO PAULO SP", "79000-000 CAMPO GRANDE MS"},
        {"LOCAL_PAGAMENTO", 0, "NO SICOOB", "PAGÁVEL EM QUALQUER BANCO"},
        {"CONTA_CORRENTE_DEFAULT", 0, "67890", "11111"},
        {"TIPO_IMPRESSAO_PLUGBOLETO", 0, "4", "4"},
        {"DESCONTO_ABATIMENTO", 0, "7,25", "0"},
        {"DIAS_PROTESTO", 0, "5", "5"},
        {"MULTA", 0, "2", "2"},
        {"NUMERO_TITULO_BANCO", 0, "512", "513"},
    };
    {
        db::Query q(&t.Database());
        for (const std::string& l : PlugBoleto_sql::ParametrosPlugBoleto) q.SQL().Add(l);
        q.ParamByName("OPCAO_VALOR")->SetAsInteger(0);
        q.ParamByName("DATA_BASE")->SetAsDateTime(core::EncodeDate(2024, 4, 20));
        q.Open();
        // Counting the rows is what catches a join that multiplies titles, since linha stops at
        // the first match and would still return the right text.
        EXPECT_EQ(q.RecordCount(), 2);  // one row per title, whatever else the tables hold
    }
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + " " + std::to_string(c.opcao));
        EXPECT_EQ(linha(c.opcao, 101, c.coluna), c.de101);
        EXPECT_EQ(linha(c.opcao, 102, c.coluna), c.de102);
    }
    // The open value and the value brought up to the date base (fine and interest after the
    // due date), as the database's own functions give them.
    auto valor = [&](int opcao) {
        db::Query q(&t.Database());
        for (const std::string& l : PlugBoleto_sql::ParametrosPlugBoleto) q.SQL().Add(l);
        q.ParamByName("OPCAO_VALOR")->SetAsInteger(opcao);
        q.ParamByName("DATA_BASE")->SetAsDateTime(core::EncodeDate(2024, 4, 20));
        q.Open();
        return q.FieldByName("VALOR")->AsCurrency();
    };
    // At the base date the title is eight days past due, so a daily interest gives the updated
    // value something to add. It has to be set before the two reference values are read, or they
    // would describe another state than the query does.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET MORA_DIARIA = 1.5 WHERE SEQUENCIAL_TITULO_RECEBER = 101");
    const db::Value aberto = t.Scalar("SELECT KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(101) FROM DUAL");
    const db::Value atualizado = t.Scalar(
        "SELECT KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(101, TO_DATE('20/04/2024', 'DD/MM/YYYY')) FROM DUAL");
    // The database function may return a whole amount as an integer and a broken one as a number,
    // so the accessor is chosen by kind before the amount becomes a Currency.
    EXPECT_EQ(valor(1), core::Currency(aberto.IsInteger() ? double(aberto.Integer()) : aberto.Float()));
    EXPECT_EQ(valor(2), core::Currency(atualizado.IsInteger() ? double(atualizado.Integer()) : atualizado.Float()));
    EXPECT_NE(valor(2), valor(0));
    // The first due date when the species prints it; the invoice number by the bank's choice.
    t.Exec("UPDATE KORVA_FIN.ESPECIE_COBRANCA SET IMPRESSAO_VENCIMENTO_FAT = 'O'");
    // The bank decides which number is printed: "P" gave the order number 5001, "N" gives the
    // invoice number 100, and with null the title keeps its own, 100-1.
    t.Exec("UPDATE KORVA_FIN.BANCO SET NUMERO_DOCUMENTO_BOLETO = 'N' WHERE CODIGO_BANCO = 237");
    EXPECT_EQ(linha(0, 101, "DATA_VENCIMENTO"), "05/04/2024");
    EXPECT_EQ(linha(0, 101, "NUMERO_TITULO"), "100");
    t.Exec("UPDATE KORVA_FIN.BANCO SET NUMERO_DOCUMENTO_BOLETO = NULL WHERE CODIGO_BANCO = 237");
    EXPECT_EQ(linha(0, 101, "NUMERO_TITULO"), "100-1");
    // Only the titles of key list 10.
    t.Exec("DELETE FROM KORVA.CLAUSULA_IN WHERE NUMERO = 102");
    EXPECT_EQ(linha(0, 102, "NUMERO_TITULO"), "(sem linha)");
    // The remark: the account's own when it says so, else the bank's.
    auto obs = [&](int conta) {
        db::Query q(&t.Database());
        for (const std::string& l : PlugBoleto_sql::ObsBanco) q.SQL().Add(l);
        q.ParamByName("BANCO")->SetAsInteger(237);
        q.ParamByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsInteger(conta);
        q.Open();
        return q.IsEmpty() ? std::string("(sem linha)") : q.Fields(0)->AsString();
    };
    // Both accounts get a text but only account 10 gets the flag, so account 11 shows that a text
    // without the flag is ignored in favour of the bank's.
    t.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET OBSERVACAO_BOLETO = 'DA CONTA.' WHERE SEQUENCIAL_CONTA_CORRENTE IN (10, 11)");
    t.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET UTILIZA_OBSERVACAO_BOLETO = 1 WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
    EXPECT_EQ(obs(10), "DA CONTA.");
    // A search that starts at position 0 and returns 0 means the remark begins with this sentence.
    // The rest of the bank's text does not matter here.
    EXPECT_EQ(obs(11).rfind("Não receber após o vencimento.", 0), 0u);
    // Another bank's remark is its own.
    t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 1}, {"NOME", "BANCO DO BRASIL"}, {"OBSERVACAO_BOLETO", "DO BANCO UM."}});
    db::Query q(&t.Database());
    for (const std::string& l : PlugBoleto_sql::ObsBanco) q.SQL().Add(l);
    // Account 11 belongs to bank 237 while bank 1 is asked for. The remark must follow the bank
    // parameter, and exactly one row may come back.
    q.ParamByName("BANCO")->SetAsInteger(1);
    q.ParamByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsInteger(11);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.Fields(0)->AsString(), "DO BANCO UM.");
}

// The rows the PDF requests read: the titles of key list 10 only, each with the print type of
// its own bank's account and its own company's CNPJ.
TEST_F(PlugBoleto, ThePdfRequestsReadTheListsTitlesWithTheirBanksPrintTypeAndCompany) {
    // Company 2, and bank 1 with print type 7, belong to no title. A query that lost its join on
    // company or bank would return extra rows, a 7 or the other registration number.
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 2}, {"CGC", "33.000.167/0001-01"}});
    t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 1}, {"NOME", "BANCO DO BRASIL"}, {"SEQUENCIAL_CONTA_CORRENTE", 5}});
    t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 5}, {"CODIGO_BANCO", 1}, {"NUMERO_CONTA", "5"},
                                          {"TIPO_IMPRESSAO_PLUGBOLETO", 7}});
    Titulo(103, "100-3", 50, "514");
    t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 11}, {"NUMERO", 103}});
    auto s = Solicita();
    EXPECT_EQ(s->RecordCount(), 2);
    for (s->First(); !s->Eof(); s->Next()) {
        SCOPED_TRACE(s->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsString());
        EXPECT_NE(s->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsInteger(), 103);
        EXPECT_EQ(s->FieldByName("TIPO_IMPRESSAO_PLUGBOLETO")->AsInteger(), 4);
        // The company's number is kept with punctuation and must come out as digits only, the same
        // form the cnpj-cedente header carries.
        EXPECT_EQ(s->FieldByName("CNPJ_EMPRESA")->AsString(), "11444777000161");
    }
}

// Traces two limits of the remark rules, using the account's own text so that it can be changed
// between two builds.
TEST_F(PlugBoleto, RemarkSentencesAreCutAtSeventyAndABlankRemarkGivesNoMessageFields) {
    t.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET UTILIZA_OBSERVACAO_BOLETO = 1, OBSERVACAO_BOLETO = "
           "'Primeira frase. " + std::string(80, 'x') + ". Resto sem ponto' WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
    auto q = Titulos();
    auto o = Obs();
    const json::Valor lista = json::Le(Cliente().MontarJSONTitulos(*q, o.get()));
    const json::Valor& a = lista.Elementos()[0];
    EXPECT_EQ(a.Membro("TituloMensagem01")->ComoTexto(), "Primeira frase.");
    // The sentence is 80 letters plus its full stop. Cutting at 70 characters leaves letters only,
    // so the stop is lost as well. The tail without a full stop gives no third message.
    EXPECT_EQ(a.Membro("TituloMensagem02")->ComoTexto(), std::string(70, 'x'));
    EXPECT_EQ(a.Membro("TituloMensagem03"), nullptr);
    // The second title's account says nothing: no message fields at all.
    t.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET OBSERVACAO_BOLETO = '   ' WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
    // The title dataset is the one already walked above, so the build has to start again from its
    // first row. The remark query is reopened for each title, which is why the update just made is
    // seen.
    const json::Valor vazio = json::Le(Cliente().MontarJSONTitulos(*q, o.get()));
    EXPECT_EQ(vazio.Elementos()[1].Membros().size(), 58u);
}

// Follows registration from the request to what is written on each title and logged. The bank
// still names account 10, so a remittance type taken from there instead of from the title's own
// account would show "PM" for both.
TEST_F(PlugBoleto, ARegisteredTitleKeepsItsIdAndRemittanceTypeAndEveryRequestCarriesTheHeaders) {
    // The second title goes through another account of the bank, of another remittance type.
    t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 12}, {"CODIGO_BANCO", 237}, {"SEQUENCIAL_AGENCIA", 1},
                                          {"NUMERO_CONTA", "12121"}, {"DIGITO", "3"}, {"NOME", "OUTRA"}, {"TIPO_REMESSA", "CB"},
                                          {"TIPO_IMPRESSAO_PLUGBOLETO", 4}, {"CODIGO_EMPRESA", 1}});
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = 12 WHERE SEQUENCIAL_TITULO_RECEBER = 102");
    std::vector<std::pair<std::string, bool>> linhas;
    Inclui(true, &linhas);
    EXPECT_EQ(S("SELECT ID_INTEGRACAO_PLUGBOLETO || ' ' || TIPO_REMESSA FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 101"),
              "PB100001 PM");
    EXPECT_EQ(S("SELECT ID_INTEGRACAO_PLUGBOLETO || ' ' || TIPO_REMESSA FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 102"),
              "PB100002 CB");
    // The two successes arrive in one call of the log, joined by a line break, not one call per
    // title.
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_FALSE(linhas[0].second);
    EXPECT_EQ(linhas[0].first, "Boleto com título nosso número 512 foi incluído.\nBoleto com título nosso número 513 foi incluído.");
    const auto chamadas = servico.Chamadas();
    // Two titles make two requests, one each, so a refusal concerns a single title.
    ASSERT_EQ(chamadas.size(), 2u);
    for (const auto& c : chamadas) {
        EXPECT_EQ(c.cabecalhos.at("cnpj-sh"), "11222333000181");
        EXPECT_EQ(c.cabecalhos.at("cnpj-cedente"), "11444777000161");  // the title company's digits
        EXPECT_EQ(c.cabecalhos.at("authorization"), "Basic Og==");
        EXPECT_EQ(c.cabecalhos.at("content-type"), "application/json");
    }
    // Sent in the workstation's code page: "Ç" is one byte.
    EXPECT_NE(chamadas[0].corpo.find("A\xC7OUGUE"), std::string::npos);
}

TEST_F(PlugBoleto, RefusalsAtInclusionShowTheirBoxesOrLogLinesAndWriteNothing) {
    // One refusal as the service gives it, with the boxes and log lines expected from it. The same
    // status appears with and without a log because the log changes where the message goes.
    struct Caso {
        int status;
        bool log;
        std::vector<std::string> caixas;
        std::vector<std::string> linhas;
    };
    const std::string aviso400 = "aviso: Boleto 512 não Gerado, Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente Convenio Número. Campos Obrigatórios.";
    // Without a log, status 400 shows the raw answer in a message box and then the warning. With a
    // log the raw answer is left out, but the warning box stays beside the log line. For 403 the
    // log takes the place of the box entirely.
    const std::vector<Caso> casos = {
        {400, false, {"mensagem:{\"_status\":\"erro\",\"_mensagem\":\"Título recusado\",\"_dados\":\"título sem convênio\"}", aviso400}, {}},
        {403, false, {"aviso: Boleto 512 não Gerado, Número do Banco, Conta e/ou Dígito Verificador Inválidos. "}, {}},
        {400, true, {aviso400}, {"Boleto com o título nosso número 512 não foi incluído. \nVerifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente Convenio Número. Campos Obrigatórios. "}},
        {403, true, {}, {"Boleto com título nosso número 512 não foi incluído. \nNúmero do Banco, Conta e/ou Dígito Verificador Inválidos. "}},
        {200, true, {}, {"Ocorreu um erro:\"titulo\":\"CEP do sacado inválido\""}},
        {200, false, {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.status) + (c.log ? " com log" : " sem log"));
        // A new service per case keeps one case's refusal rule out of the next. It has its own
        // address and certificate, so both are put into the settings below.
        fake_plugboleto::FakePlugBoleto recusa;
        recusa.RecusaInclusao("512", c.status, c.status == 200 ? "CEP do sacado inválido" : "título sem convênio");
        // Leaves title 101 alone in the list, so each expected list describes one title. Repeating
        // the delete in later cases removes nothing more.
        t.Exec("DELETE FROM KORVA.CLAUSULA_IN WHERE NUMERO = 102");
        caixas.clear();
        std::vector<std::pair<std::string, bool>> linhas;
        plugboleto::Configuracao cfg = Cfg();
        cfg.servico = recusa.EnderecoServico();
        cfg.arquivoAutoridades = recusa.ArquivoCertificadoServico();
        auto q = Titulos();
        auto o = Obs();
        plugboleto::Log log;
        if (c.log) log = [&linhas](const std::string& s, bool erro) { linhas.emplace_back(s, erro); };
        Cliente(cfg).IncluirBoletos(*q, o.get(), log);
        EXPECT_EQ(caixas, c.caixas);
        std::vector<std::string> textos;
        for (const auto& [s, erro] : linhas) {
            // Refusals must be flagged as errors, including the one that came with status 200.
            EXPECT_TRUE(erro);
            textos.push_back(s);
        }
        EXPECT_EQ(textos, c.linhas);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE ID_INTEGRACAO_PLUGBOLETO IS NOT NULL"), 0);
    }
}

// A title sent again and answered with the id it already holds is still its own: registered,
// not refused as another title's.
TEST_F(PlugBoleto, ATitleSentAgainUnderItsOwnIdStaysRegistered) {
    t.Exec("DELETE FROM KORVA.CLAUSULA_IN WHERE NUMERO = 102");
    fake_plugboleto::FakePlugBoleto responde;
    // A fixed answer instead of the service's own numbering, so both runs return the id PB777.
    responde.DefineResposta("servico", "POST", "/api/v1/boletos/lote",
                            {200, R"({"_status":"sucesso","_dados":{"_sucesso":[{"idintegracao":"PB777"}],"_falha":[]}})"});
    plugboleto::Configuracao cfg = Cfg();
    cfg.servico = responde.EnderecoServico();
    cfg.arquivoAutoridades = responde.ArquivoCertificadoServico();
    // Nothing is reset between the rounds. In the second one title 101 already holds PB777, so the
    // check for an id in use must leave out the title being registered, or it would refuse the
    // title because of itself.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        std::vector<std::pair<std::string, bool>> linhas;
        auto q = Titulos();
        auto o = Obs();
        Cliente(cfg).IncluirBoletos(*q, o.get(), [&linhas](const std::string& s, bool erro) { linhas.emplace_back(s, erro); });
        EXPECT_EQ(linhas, (std::vector<std::pair<std::string, bool>>{{"Boleto com título nosso número 512 foi incluído.", false}}));
        EXPECT_EQ(S("SELECT ID_INTEGRACAO_PLUGBOLETO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 101"), "PB777");
    }
}

// An answer is a registration only with an id of its own: the same id answered for a second
// title, an answer without an id, or one whose status is an error, leaves the title
// unregistered and says so, with or without the log; "foi incluído" only for the title stored
// under its id.
TEST_F(PlugBoleto, AnIdAlreadyUsedOrNoIdIsRefusedAndNeverLoggedIncluded) {
    // The service gives this same body to both titles. Title 101 takes PB777 first, and 102 must
    // then be refused because the id is found on another title.
    const std::string mesmoId = R"({"_status":"sucesso","_dados":{"_sucesso":[{"idintegracao":"PB777"}],"_falha":[]}})";
    // An id made only of blanks counts as no id. Stored as it is, it would make the title look
    // registered.
    const std::string semId = R"({"_status":"sucesso","_dados":{"_sucesso":[{"idintegracao":"  "}],"_falha":[]}})";
    const std::string semCampo = R"({"_status":"sucesso","_dados":{"_sucesso":[{"situacao":"SALVO"}],"_falha":[]}})";
    // A failure that carries an id all the same.
    const std::string comErro =
        R"({"_status":"erro","_mensagem":"Falha no banco","_dados":{"_sucesso":[{"idintegracao":"PB778"}],"_falha":[]}})";
    auto respondeuErro = [](const char* nn) {
        return std::string("Boleto com título nosso número ") + nn +
               " não foi incluído: o serviço de registro de boletos respondeu erro (Falha no banco). ";
    };
    const std::string repetido = "Boleto com título nosso número 513 não foi incluído: o identificador PB777 devolvido "
                                 "pelo serviço de registro de boletos já pertence a outro título. ";
    auto semIdentificador = [](const char* nn) {
        return std::string("Boleto com título nosso número ") + nn +
               " não foi incluído: o serviço de registro de boletos não devolveu o identificador do boleto. ";
    };
    struct Caso {
        const char* nome;
        std::string corpo;
        bool log;
        std::string ids;  // each title's stored id
        std::vector<std::pair<std::string, bool>> linhas;
        std::vector<std::string> caixas;
    };
    // With a log, the failures come in one call and the successes in another, failures first:
    // 513's refusal precedes 512's inclusion although 512 was sent first. Without a log each
    // failure has its own box and a success says nothing.
    const std::vector<Caso> casos = {
        {"mesmo id", mesmoId, true, "PB777 -", {{repetido, true}, {"Boleto com título nosso número 512 foi incluído.", false}}, {}},
        {"mesmo id sem log", mesmoId, false, "PB777 -", {}, {"aviso:" + repetido}},
        {"id em branco", semId, true, "- -", {{semIdentificador("512") + "\n" + semIdentificador("513"), true}}, {}},
        {"sem id", semCampo, false, "- -", {}, {"aviso:" + semIdentificador("512"), "aviso:" + semIdentificador("513")}},
        {"erro com id", comErro, true, "- -", {{respondeuErro("512") + "\n" + respondeuErro("513"), true}}, {}},
        {"erro com id sem log", comErro, false, "- -", {}, {"aviso:" + respondeuErro("512"), "aviso:" + respondeuErro("513")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both titles return to unregistered before each case. Otherwise the PB777 left on 101
        // would count as an id in use, and the stored ids would not show what this case did.
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL, TIPO_REMESSA = NULL");
        fake_plugboleto::FakePlugBoleto responde;
        responde.DefineResposta("servico", "POST", "/api/v1/boletos/lote", {200, c.corpo});
        plugboleto::Configuracao cfg = Cfg();
        cfg.servico = responde.EnderecoServico();
        cfg.arquivoAutoridades = responde.ArquivoCertificadoServico();
        caixas.clear();
        std::vector<std::pair<std::string, bool>> linhas;
        plugboleto::Log log;
        if (c.log) log = [&linhas](const std::string& s, bool erro) { linhas.emplace_back(s, erro); };
        auto q = Titulos();
        auto o = Obs();
        Cliente(cfg).IncluirBoletos(*q, o.get(), log);
        // Folds the two title rows into one text, with "-" for a title without an id. "PB777 -"
        // therefore means that 101 was registered and 102 was not.
        EXPECT_EQ(S("SELECT NVL(MAX(CASE WHEN SEQUENCIAL_TITULO_RECEBER = 101 THEN ID_INTEGRACAO_PLUGBOLETO END), '-') "
                    "|| ' ' || NVL(MAX(CASE WHEN SEQUENCIAL_TITULO_RECEBER = 102 THEN ID_INTEGRACAO_PLUGBOLETO END), '-') "
                    "FROM KORVA_FIN.TITULO_RECEBER"),
                  c.ids);
        EXPECT_EQ(linhas, c.linhas);
        EXPECT_EQ(caixas, c.caixas);
    }
}

// A transport failure ended the batch at its first title, the second never sent
// and the clerk not told.
TEST_F(PlugBoleto, ABatchTheServiceStopsAnsweringNamesEveryTitleLeftAndSendsNoMore) {
    using fake_plugboleto::Falha;
    // Different ways to get no usable answer. The cut one carries an id in its body and must still
    // not register anything, and the slow one takes 6 seconds against a limit of 2. The last is a
    // complete answer that is not JSON.
    const struct {
        const char* nome;
        fake_plugboleto::Resposta resposta;
    } casos[] = {
        {"closed", {200, "", Falha::Fecha}},
        {"closed in the header", {200, "", Falha::FechaNoCabecalho}},
        {"cut", {200, R"({"_dados":{"_sucesso":[{"idintegracao":"PB9"}]}})", Falha::Trunca}},
        {"slow", {200, "{}", Falha::Demora, 6}},
        {"unreadable", {200, "<html>manutenção</html>"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        fake_plugboleto::FakePlugBoleto falho;
        falho.DefineResposta("servico", "POST", "/api/v1/boletos/lote", c.resposta);
        plugboleto::Configuracao cfg = Cfg();
        cfg.servico = falho.EnderecoServico();
        cfg.arquivoAutoridades = falho.ArquivoCertificadoServico();
        cfg.tempoLimiteSegundos = 2;
        std::vector<std::pair<std::string, bool>> linhas;
        auto q = Titulos();
        auto o = Obs();
        Cliente(cfg).IncluirBoletos(*q, o.get(), [&](const std::string& l, bool erro) { linhas.emplace_back(l, erro); });
        int inclusoes = 0;
        for (const auto& ch : falho.Chamadas()) inclusoes += ch.alvo == "/api/v1/boletos/lote";
        EXPECT_LE(inclusoes, 1) << "none sent after the one that got no answer";
        // COUNT over the column skips nulls, so this is the number of titles that hold any id.
        EXPECT_EQ(Conta("SELECT COUNT(ID_INTEGRACAO_PLUGBOLETO) FROM KORVA_FIN.TITULO_RECEBER"), 0);
        ASSERT_EQ(linhas.size(), 1u);
        EXPECT_TRUE(linhas[0].second);
        const std::string& texto = linhas[0].first;
        // The text tells two states apart. Title 512 was sent and may exist at the service, so the
        // clerk is told to look it up before sending it again, while 513 was never sent and can
        // simply be repeated.
        EXPECT_EQ(texto.find("Boleto com título nosso número 512 não teve a inclusão confirmada"), 0u) << texto;
        EXPECT_NE(texto.find("consulte-o no serviço antes de enviá-lo de novo."), std::string::npos) << texto;
        EXPECT_NE(texto.find("\nBoleto com título nosso número 513 não foi enviado."), std::string::npos) << texto;
        EXPECT_EQ(texto.find(Cfg().token), std::string::npos);
    }
    // A service that refuses the connection, without a log: one box says it all.
    plugboleto::Configuracao cfg = Cfg();
    // Here the connection itself fails, before any request is made. The outcome must read the same
    // as a lost answer, with both titles in a single box instead of one box each.
    cfg.servico = "https://127.0.0.1:9";
    caixas.clear();
    auto q = Titulos();
    auto o = Obs();
    Cliente(cfg).IncluirBoletos(*q, o.get(), {});
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].find("aviso:Boleto com título nosso número 512 não teve a inclusão confirmada"), 0u) << caixas[0];
    EXPECT_NE(caixas[0].find("513 não foi enviado."), std::string::npos);
}

// Follows a PDF from the service into the table, first for the document manager and then for the
// receivables windows. The two origins differ in what they do with a title that already has a
// stored row.
TEST_F(PlugBoleto, QueryAndSaveStoresTheServicePdfByteForByteAndEdocSkipsAStoredOne) {
    Inclui(false);
    // Title 101 already has its boleto: the document manager's run leaves it and goes on.
    t.Insert("KORVA_FIN.TITULO_RECEBER_BOLETO", {{"ID_TITULO_RECEBER_BOLETO", 900}, {"SEQUENCIAL_TITULO_RECEBER", 101}});
    auto s = Solicita();
    Cliente().ConsultarSalvarBoletos(*s, "GESTAO_VENDAS", "E-DOC", "por faturamento");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 101"), 1);
    db::Query b(&t.Database());
    b.SQL().Add("SELECT BOLETO_IMPRESSO, NOME_ARQUIVO, ORIGEM, VALOR_BOLETO, JUSTIFICATIVA FROM KORVA_FIN.TITULO_RECEBER_BOLETO "
                "WHERE SEQUENCIAL_TITULO_RECEBER = 102");
    b.Open();
    ASSERT_FALSE(b.IsEmpty());
    const db::Blob pdf = b.FieldByName("BOLETO_IMPRESSO")->AsBytes();
    // The whole content is compared, zero bytes included, because the strings are built from the
    // byte range and not from a terminated text.
    EXPECT_EQ(std::string(pdf.begin(), pdf.end()), fake_plugboleto::FakePlugBoleto::Pdf({"PB100002"}));
    // The file name starts with "pb_" and ends with the service's id. The part between the two is
    // not fixed here.
    EXPECT_EQ(b.FieldByName("NOME_ARQUIVO")->AsString().substr(0, 3), "pb_");
    EXPECT_NE(b.FieldByName("NOME_ARQUIVO")->AsString().find("_PB100002.pdf"), std::string::npos);
    // This run is marked "A" and the one from the receivables module below "M", which lets the
    // last count pick out the rows of the second run.
    EXPECT_EQ(b.FieldByName("ORIGEM")->AsString(), "A");
    EXPECT_EQ(b.FieldByName("VALOR_BOLETO")->AsCurrency(), core::Currency(std::string_view("221,45")));
    EXPECT_EQ(b.FieldByName("JUSTIFICATIVA")->AsString(), "por faturamento");
    EXPECT_EQ(esperas, (std::vector<int>{5000, 5000}));
    // From the receivables windows every call stores one more.
    s = Solicita();
    Cliente().ConsultarSalvarBoletos(*s, "FINANCEIRO", "TITULOS_RECEBER", "segunda via pedida");
    // Both titles already had a row, yet each gets another one marked "M": a second copy is stored
    // as a new row and does not replace the first.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE ORIGEM = 'M'"), 2);
}

// A download answered 200 with random bytes or XML was stored as the boleto, and
// never replaced since the document window stores one only while the title has none: the
// title stays without one, for the next query to store.
TEST_F(PlugBoleto, ADownloadThatIsNoPdfIsNeitherStoredNorOpened) {
    Inclui(false);
    // The explicit length keeps the zero byte, which would otherwise end the text: 3 bytes, 9 for
    // " lixo bin", 2 for the accented letter in UTF-8 and 3 for "rio" make 17. The third body
    // begins like a PDF, so checking the opening marker alone would let it through.
    for (const std::string& corpo : {std::string("\x89\x13\x00 lixo binário", 17),
                                     std::string("<?xml version=\"1.0\"?><erro>fila cheia</erro>"),
                                     std::string("%PDF-1.4\nisto não é um PDF")}) {
        SCOPED_TRACE(corpo);
        servico.DefineResposta("download", "GET", "/api/v1/boletos/impressao/lote/", {200, corpo});
        caixas.clear();
        auto s = Solicita();
        Cliente().ConsultarSalvarBoletos(*s, "GESTAO_VENDAS", "E-DOC", "por faturamento");
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO"), 0);
        // One box per title: a bad download does not end the run, and the second title is still
        // tried.
        ASSERT_EQ(caixas.size(), 2u);
        EXPECT_NE(caixas[0].find("não é um PDF; o boleto não foi guardado"), std::string::npos) << caixas[0];
        // The batch print writes and opens nothing either.
        std::vector<std::pair<std::string, bool>> linhas;
        abertos.clear();
        s = Solicita();
        // An empty path is how the caller learns that nothing was written. The log is given here,
        // so the reason arrives there as a single error line.
        EXPECT_EQ(Cliente().ImprimirBoletosLote(*s, "Print",
                                                [&](const std::string& l, bool erro) { linhas.emplace_back(l, erro); }, ""),
                  "");
        EXPECT_TRUE(abertos.empty());
        EXPECT_EQ(linhas, (std::vector<std::pair<std::string, bool>>{
                              {"O arquivo baixado do serviço de registro de boletos não é um PDF; nada foi gravado.", true}}));
    }
}

// Two situations are contrasted. A failed boleto ends the whole run with an abort after its two
// boxes, while a rejected one is passed over and the run goes on to the next title.
TEST_F(PlugBoleto, AFailedBoletoShowsItsMotiveAndStopsTheRunAndARejectedOneIsNotAsked) {
    Inclui(false);
    // The situation is set after registration, so the title holds a valid id and the failure
    // appears only when the client asks how the boleto stands.
    servico.DefineSituacao("PB100001", "FALHA", "Carteira não cadastrada no banco");
    auto s = Solicita();
    EXPECT_THROW(Cliente().ConsultarSalvarBoletos(*s, "FINANCEIRO", "TITULOS_RECEBER", "x"), core::EAbort);
    EXPECT_EQ(caixas, (std::vector<std::string>{"aviso:Atenção! Boleto em situação de Falha, por favor, verifique os dados do título.",
                                                "erro:Carteira não cadastrada no banco"}));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO"), 0);  // title 102 never reached
    servico.DefineSituacao("PB100001", "REJEITADO");
    // The query is opened again because the aborted run left the first one standing at title 101.
    s = Solicita();
    Cliente().ConsultarSalvarBoletos(*s, "FINANCEIRO", "TITULOS_RECEBER", "x");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 101"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 102"), 1);
}

// One request covers the whole set, in contrast to registration with its request per title. The
// ids go out together and a single PDF comes back for them.
TEST_F(PlugBoleto, TheBatchPrintDownloadsOnePdfOfAllAndItsRefusalsShowOneBox) {
    Inclui(false);
    auto s = Solicita();
    const std::string arquivo = Cliente().ImprimirBoletosLote(*s, "Print", {}, "");
    std::ifstream f(arquivo, std::ios::binary);
    const std::string lido((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(lido, fake_plugboleto::FakePlugBoleto::Pdf({"PB100001", "PB100002"}));
    ASSERT_EQ(abertos.size(), 1u);
    // The caller passes "Print" and the shell receives "print", so the action is translated and
    // not handed on unchanged.
    EXPECT_EQ(abertos[0].first, "print");
    // A single wait of 6 seconds for the batch, whatever the number of titles, where the query run
    // asks for waits of 5 seconds.
    EXPECT_EQ(esperas, (std::vector<int>{6000}));
    const auto impressao = servico.Chamadas().back();
    // Each of these statuses must end the same way: one general warning and an abort, so the
    // caller cannot continue as if a file existed.
    for (int status : {400, 401, 403, 404}) {
        SCOPED_TRACE(status);
        fake_plugboleto::FakePlugBoleto falho;
        falho.DefineResposta("servico", "POST", "/api/v1/boletos/impressao", {status, "{}"});
        plugboleto::Configuracao cfg = Cfg();
        cfg.servico = falho.EnderecoServico();
        cfg.arquivoAutoridades = falho.ArquivoCertificadoServico();
        caixas.clear();
        EXPECT_THROW(Cliente(cfg).ImprimirBoletosLote(*s, "Open", {}, ""), core::EAbort);
        EXPECT_EQ(caixas, (std::vector<std::string>{"aviso:Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. "}));
    }
    // The print request names the account's print layout.
    (void)impressao;
    // Without this flag the test would pass if no print request had been made, since the
    // comparison inside the loop would never run.
    bool achou = false;
    for (const auto& c : servico.Chamadas())
        if (c.metodo == "POST" && c.alvo == "/api/v1/boletos/impressao/lote") {
            // Print type 4 comes from account 10. The ids keep the order of the title rows and are
            // text, while the type is a number.
            EXPECT_EQ(c.corpo, R"({"TipoImpressao":4,"Boletos":["PB100001","PB100002"]})");
            achou = true;
        }
    EXPECT_TRUE(achou);
}

TEST_F(PlugBoleto, AServiceThatIsLateHangsUpOrIsNotTrustedFailsInTimeWithNothingWrittenAndNoToken) {
    struct Caso {
        const char* nome;
        testing_tls::Falha falha;
        bool outroCertificado;
    };
    for (const Caso& c : {Caso{"demora", testing_tls::Falha::Demora, false}, Caso{"fecha", testing_tls::Falha::Fecha, false},
                          Caso{"certificado", testing_tls::Falha::Nenhuma, true}}) {
        SCOPED_TRACE(c.nome);
        // Both services make a certificate of their own. In the third case the client is told to
        // trust the second one's while talking to the first, so the check has to fail even though
        // the service answers normally.
        fake_plugboleto::FakePlugBoleto ruim, outro;
        // The delay of 4 seconds is twice the limit set below, so the client has to give up before
        // the answer arrives.
        ruim.DefineResposta("servico", "POST", "/api/v1/boletos/lote", {200, "{}", c.falha, 4});
        plugboleto::Configuracao cfg = Cfg();
        cfg.servico = ruim.EnderecoServico();
        cfg.arquivoAutoridades = c.outroCertificado ? outro.ArquivoCertificadoServico() : ruim.ArquivoCertificadoServico();
        cfg.tempoLimiteSegundos = 2;
        const auto inicio = std::chrono::steady_clock::now();
        std::string erro;
        try {
            auto q = Titulos();
            // Without a remark query the titles are sent with no remark, which a null pointer is
            // allowed to mean here.
            Cliente(cfg).IncluirBoletos(*q, nullptr, {});
        } catch (const core::Exception& e) {
            erro = e.what();
        }
        // The batch names the title it could not send in its box.
        for (const std::string& cx : caixas) erro += cx;
        // The limit is 2 seconds and the batch stops at its first unanswered title, so 8 leaves
        // room for a slow machine and still catches a client that waits without a limit.
        EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(8));
        EXPECT_NE(erro.find("serviço de registro de boletos (127.0.0.1)"), std::string::npos) << erro;
        EXPECT_EQ(erro.find(cfg.token), std::string::npos);
        for (const std::string& cx : caixas) EXPECT_EQ(cx.find(cfg.token), std::string::npos);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE ID_INTEGRACAO_PLUGBOLETO IS NOT NULL"), 0);
    }
    // Plain HTTP leaves the workstation only to its own loopback address.
    plugboleto::Configuracao cfg = Cfg();
    cfg.servico = "http://boletos.exemplo.com.br";
    auto q = Titulos();
    // A forbidden address is an error of the settings and is thrown, unlike a transport failure,
    // which is reported as text for the titles.
    EXPECT_THROW(Cliente(cfg).IncluirBoletos(*q, nullptr, {}), core::Exception);
    EXPECT_TRUE(servico.Chamadas().empty());
}

// Runs registration and storage over plain HTTP, which is allowed because the address is loopback,
// and then repeats the registration with a wrong token.
TEST_F(PlugBoleto, OnThePlainLoopbackLaneTheTitleIsRegisteredAndItsPdfStoredWhole) {
    fake_plugboleto::Opcoes o;
    o.tls = false;
    fake_plugboleto::FakePlugBoleto simples(o);
    ASSERT_EQ(simples.EnderecoServico().rfind("http://127.0.0.1:", 0), 0u);
    EXPECT_TRUE(simples.ArquivoCertificadoServico().empty());
    plugboleto::Configuracao cfg = Cfg();
    cfg.servico = simples.EnderecoServico();
    cfg.download = simples.EnderecoDownload();
    // There is no certificate to trust on this lane, so the setting inherited from the TLS service
    // is emptied.
    cfg.arquivoAutoridades.clear();
    auto q = Titulos();
    Cliente(cfg).IncluirBoletos(*q, nullptr, {});
    EXPECT_EQ(simples.Registrados().size(), 2u);
    auto s = Solicita();
    Cliente(cfg).ConsultarSalvarBoletos(*s, "FINANCEIRO", "TITULOS_RECEBER", "segunda via pedida");
    db::Query b(&t.Database());
    b.SQL().Add("SELECT BOLETO_IMPRESSO FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 101");
    b.Open();
    ASSERT_FALSE(b.IsEmpty());
    const db::Blob pdf = b.FieldByName("BOLETO_IMPRESSO")->AsBytes();
    EXPECT_EQ(std::string(pdf.begin(), pdf.end()), fake_plugboleto::FakePlugBoleto::Pdf({"PB100001"}));
    // The plain lane checks the headers as the TLS one does.
    cfg.token = "outro-token";
    // The ids are cleared so that the final count can show whether the refused run stored
    // anything.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL");
    caixas.clear();
    q = Titulos();
    bool recusado = false;
    try {
        Cliente(cfg).IncluirBoletos(*q, nullptr, {});
    } catch (const core::Exception&) {
        recusado = true;
    }
    // A refusal the service gives for no title field is said, never taken for an inclusion.
    EXPECT_FALSE(recusado);
    // Each title gets its own box, so a refusal does not stop the batch the way a missing answer
    // does. The service did answer, and the second title can still be sent.
    EXPECT_EQ(caixas, (std::vector<std::string>{
                          "aviso:Boleto com título nosso número 512 não foi incluído: o serviço de registro de boletos respondeu 401. ",
                          "aviso:Boleto com título nosso número 513 não foi incluído: o serviço de registro de boletos respondeu 401. "}));
    EXPECT_EQ(simples.Registrados().size(), 2u);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE ID_INTEGRACAO_PLUGBOLETO IS NOT NULL"), 0);
    EXPECT_TRUE(servico.Chamadas().empty());  // the TLS service never heard of it
}

// Uses the module's real wait instead of the fixture's recorder. The robot moves the clock from
// inside the modal window, as espera does not return until the window has closed.
TEST_F(PlugBoleto, TheWaitForThePdfRunsOnTheModulesClock) {
    uitest::Robot robot;
    const auto espera = plugboleto::InterfacePadrao().espera;
    int vistas = 0;
    robot.OnModal("TF_Aguarde_PlugBoleto", [&](ui::Form& f) {
        ++vistas;
        // The two steps add up to exactly 5000 ms, so the window must still be open at 4999 and
        // close on the next one.
        robot.Advance(4999);
        EXPECT_EQ(f.ModalResult(), ui::mrNone);  // not a millisecond early
        robot.Advance(1);
        EXPECT_EQ(f.ModalResult(), ui::mrOk);
    });
    const auto inicio = std::chrono::steady_clock::now();
    espera(5000);
    EXPECT_EQ(vistas, 1);
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(2));  // no real sleep
    espera(0);  // nothing to wait for: no window
    EXPECT_EQ(vistas, 1);
}

TEST_F(PlugBoleto, TheHexUtilitiesBehaveAsTheServiceClientsExpect) {
    using U = plugboleto::TFMXUtils;
    // The accented letter counts as one byte of the Latin code page: "A" gives 41 and "é" gives
    // E9, not the two bytes of UTF-8.
    EXPECT_EQ(U::StringToHex("Aé"), "41E9");
    // The pairs are 00 and e1. Keeping the result from its second character on drops the zero byte
    // and leaves "á", which is why the four digits of an escape can be passed whole.
    EXPECT_EQ(U::HexToString("00e1"), "á");
    EXPECT_EQ(U::ReplaceHexToString("S\\u00e3o Jo\\u00e3o"), "São João");
    EXPECT_EQ(U::ReplaceCommaText("\"a\",\"b\""), "a,b");
    // A sign with no plain counterpart becomes a single "?", not one for each of its UTF-8 bytes.
    EXPECT_EQ(U::RemoveAcento("Ação № 1"), "Acao ? 1");
    // Dots, the slash, the blank and the semicolon are removed, so an id taken from the service
    // cannot lead a file name into another folder.
    EXPECT_EQ(plugboleto::IdSeguro("../x y;z"), "xyz");
    EXPECT_EQ(plugboleto::MapeamentoTitulos().size(), 58u);
}

}  // namespace
