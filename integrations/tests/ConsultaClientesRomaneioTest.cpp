// The customer check of a load list before invoicing and before expedition: the lines of
// the table, what it writes (occurrence, block, order situation) for each answer, the
// orders each twin examines, and lookups that never reached an answer counted as not
// consulted. The real lookup runs against the loopback document-manager server.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "integrations/tests/TextoValor.h"
#include "integrations/ConsultaClientesRomaneio.h"
#include "integrations/U_ExpedicaoNovoConsultaClienteSefaz.h"
#include "integrations/U_FaturamentoConsultaClienteSefaz.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/db/Linhas.h"
#include "testing/fake_edoc/FakeEdoc.h"
#include "testing/ui/Robot.h"

namespace {

const char* const kEnabled = "<retConsCad><infCons><cStat>111</cStat><xMotivo>ok</xMotivo><infCad><cSit>1</cSit></infCad></infCons></retConsCad>";

// A lookup that answers each CNPJ as the test says, without a server.
class ConsultaDeTeste : public integrations::ConsultaCadastro {
public:
    struct Resposta {
        int codigo = 0;
        bool falhou = false;  // never reached an answer
        bool lanca = false;
        std::string xml = kEnabled;
    };
    std::map<std::string, Resposta> respostas;
    std::vector<std::string> pedidos;
    int ConsultaCNPJ(std::int64_t, const std::string& cnpj, const std::string&) override {
        pedidos.push_back(cnpj);
        const Resposta& r = respostas[cnpj];
        if (r.lanca) throw std::runtime_error("falhou");
        FalhaComunicacao = r.falhou;
        XMLCadastro = {};
        XMLCadastro.XML = r.xml;
        return r.codigo;
    }
};

class ConsultaClientes : public ::testing::Test {
protected:
    ConsultaClientes() {
        t.Database().Session().SetUser("ANA");
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"CONSULTA_SIT_CLIENTE_SEFAZ", 1}});
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 2}, {"CONSULTA_SIT_CLIENTE_SEFAZ", 0}});
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 10}});
    }
    void Cliente(int codigo, const std::string& cgc, const std::string& tipo = "J", const std::string& nome = "") {
        testing_db::Cliente(t, codigo, "SC",
                            {{"CGC", cgc}, {"TIPO_PESSOA", tipo}, {"NOME_FANTASIA", nome.empty() ? "CLIENTE " + cgc : nome}});
    }
    void Pedido(int seq, int cliente, int romaneio = 10, int categoria = 1, const char* local = nullptr) {
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", seq},
                                      {"CODIGO_EMPRESA", 1},
                                      {"CODIGO_CLIENTE", cliente},
                                      {"SEQUENCIAL_ROMANEIO", romaneio},
                                      {"SEQUENCIAL_CATEGORIA_PEDIDO", categoria},
                                      {"LOCAL_EXPEDICAO", local ? db::Value(local) : db::Value()}});
    }
    std::string Situacao(int pedido, const char* coluna = "SITUACAO_SEFAZ_FATURAMENTO") {
        return Texto(t.Scalar(std::string("SELECT NVL(") + coluna + ", '-') FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                        std::to_string(pedido)));
    }
    int Conta(const std::string& sql) { return std::stoi(Texto(t.Scalar(sql))); }

    // Runs the invoicing check of the load list with `consulta`, the window read as it
    // stands when the clerk closes it.
    template <class Janela>
    std::vector<ui::RichEdit::Line> Executa(Janela* f, std::unique_ptr<integrations::ConsultaCadastro> consulta,
                                            std::int64_t romaneio = 10) {
        f->DefineConsulta(std::move(consulta));
        std::vector<ui::RichEdit::Line> linhas;
        robot.OnModal(f->ClassName(), [&](ui::Form& j) {
            EXPECT_EQ(j.Caption(), "Consulta Cliente Sefaz");
            linhas = f->redtResultado->LogLines();
            j.Close();
        });
        f->gerenciaConsultaClienteSefaz(romaneio);
        return linhas;
    }

    testing_db::TestDatabase t;
    uitest::Robot robot;
};

const std::string kMoldura = "+--------+-------------------------------+-----------------+------------+";

TEST_F(ConsultaClientes, EachAnswerWritesItsLineAndRows) {
    struct Caso {
        const char* nome;
        ConsultaDeTeste::Resposta resposta;
        std::string tipo;  // TIPO_PESSOA
        std::string linha;
        ui::TColor cor;
        const char* situacao;
        int ocorrencias, bloqueios;
        const char* historico;
        bool bloqueado;
        double naoConsultados;
    };
    const std::vector<Caso> casos = {
        {"habilitado", {0}, "J", " HABILITADO      |     NÃO    |", ui::clGreen, "H", 1, 0, "Consulta Automática Sefaz", false, 0},
        {"nao habilitado", {1}, "J", " BLOQUEADO       |     SIM    |", ui::clRed, "B", 1, 1, "Consulta Automática Sefaz", true, 0},
        {"uf sem servico", {2}, "J", "UF sem Webservice|     NÃO    |", ui::clGreen, "H", 1, 0, "Consulta Automática Sefaz", false, 0},
        {"sem resposta de cadastro", {-1}, "J", " ISENTO          |     NÃO    |", ui::clGreen, "H", 1, 0,
         "Consulta Automática Sefaz", false, 0},
        {"sem conexao", {9}, "J", " NAO CONSULTADO  |     NÃO    |", ui::clBlack, "N", 1, 0, integrations::kHistoricoSemConexao,
         false, 1},
        {"falha de comunicacao", {-1, true}, "J", " NAO CONSULTADO  |     NÃO    |", ui::clBlack, "N", 1, 0,
         integrations::kHistoricoSemConexao, false, 1},
        {"codigo desconhecido", {5}, "J", " NAO CONSULTADO |     NÃO     |", ui::clBlack, "N", 1, 0,
         integrations::kHistoricoSemConexao, false, 1},
        {"a consulta lanca", {0, false, true}, "J", "***ERRO NA CONSULTA A SEFAZ***", ui::clRed, "N", 0, 0, "", false, 1},
        {"pessoa fisica", {1}, "F", " HABILITADO      |     NAO    |", ui::clGreen, "H", 0, 0, "", false, 0},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++n;
        const std::string cgc = "1122233300018" + std::to_string(n % 10);
        t.Exec("DELETE FROM KORVA_VEN.PEDIDO");
        t.Exec("DELETE FROM KORVA_VEN.CLIENTE");
        t.Exec("DELETE FROM KORVA_FIN.OCORRENCIA_CLIENTE");
        t.Exec("DELETE FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE");
        Cliente(70, cgc, c.tipo, "Açougue São João da Serra Alta");
        Pedido(501, 70);
        auto consulta = std::make_unique<ConsultaDeTeste>();
        consulta->respostas[cgc] = c.resposta;
        ConsultaDeTeste* pc = consulta.get();
        auto* f = ui::CreateForm<TF_FaturamentoConsultaClienteSefaz>(ui::Application, F_FaturamentoConsultaClienteSefaz);
        const auto linhas = Executa(f, std::move(consulta));
        ASSERT_EQ(linhas.size(), 5u);
        EXPECT_EQ(linhas[0].text, kMoldura);
        EXPECT_EQ(linhas[1].text, "| PEDIDO | CLIENTE                       | SITUAÇÃO SEFAZ  |  BLOQUEADO |");
        // The trade name cut to 22 characters, accents counted as one.
        EXPECT_EQ(linhas[3].text, "|     501|      70-Açougue São João da Se|" + c.linha);
        EXPECT_EQ(linhas[3].color, c.cor);
        EXPECT_EQ(linhas[4].text, kMoldura);
        EXPECT_EQ(pc->pedidos.size(), c.tipo == "J" ? 1u : 0u);
        EXPECT_EQ(Situacao(501), c.situacao);
        EXPECT_EQ(Situacao(501, "SITUACAO_SEFAZ_EXPEDICAO"), "-");
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 70 AND TIPO_CONSULTA = 'Z' "
                        "AND TIPO_OCORRENCIA = 0 AND USUARIO = 'ANA' AND DATA IS NOT NULL"),
                  c.ocorrencias);
        if (c.ocorrencias) {
            EXPECT_EQ(Texto(t.Scalar("SELECT HISTORICO FROM KORVA_FIN.OCORRENCIA_CLIENTE")), c.historico);
        }
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = 70 AND TIPO = 'B' "
                        "AND MOTIVO = 'NEGATIVADO - INATIVO NA SEFAZ' AND TIPO_MOTIVO = 7 AND USUARIO = 'ANA'"),
                  c.bloqueios);
        EXPECT_EQ(f->bloqueado, c.bloqueado);
        EXPECT_EQ(f->sMsg, c.bloqueado ? "70" : "");
        EXPECT_EQ(f->qtdeNaoConsultado, c.naoConsultados);
        ui::FreeAndNil(F_FaturamentoConsultaClienteSefaz);
    }
}

TEST_F(ConsultaClientes, TheOccurrenceKeepsTheAnswerAsAFileOrNothing) {
    Cliente(70, "11222333000181");
    Cliente(71, "99888777000166");
    Pedido(501, 70);
    Pedido(502, 71);
    auto consulta = std::make_unique<ConsultaDeTeste>();
    consulta->respostas["99888777000166"].xml = "";
    auto* f = ui::CreateForm<TF_FaturamentoConsultaClienteSefaz>(ui::Application, F_FaturamentoConsultaClienteSefaz);
    Executa(f, std::move(consulta));
    const std::string hoje = Texto(t.Scalar("SELECT TO_CHAR(SYSDATE, 'DDMMYYYY') FROM DUAL"));
    EXPECT_EQ(Texto(t.Scalar("SELECT NOME_ARQUIVO FROM KORVA_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 70")),
              "11222333000181" + hoje + ".xml");
    EXPECT_EQ(Texto(t.Scalar("SELECT ARQUIVO FROM KORVA_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 70")), kEnabled);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 71 AND NOME_ARQUIVO IS NULL "
                    "AND ARQUIVO IS NULL"),
              1);
    ui::FreeAndNil(F_FaturamentoConsultaClienteSefaz);
}

// The latest block entry decides: by date, then by key; a blocked customer is not asked
// for again, and the second order of a customer the first one blocked is not either.
TEST_F(ConsultaClientes, ABlockedCustomerIsNotLookedUpAgain) {
    Cliente(70, "11222333000181");  // blocked last, released before
    Cliente(71, "22333444000172");  // blocked and released the same minute: the higher key holds
    Cliente(72, "33444555000163");  // released last
    Cliente(73, "44555666000154");  // not enabled: blocked by its first order
    auto bloqueio = [&](int id, int cliente, const char* data, const char* tipo) {
        t.Exec("INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) VALUES (" +
               std::to_string(id) + ", " + std::to_string(cliente) + ", TO_DATE('" + data + "', 'DD/MM/YYYY HH24:MI'), '" +
               tipo + "')");
    };
    bloqueio(1, 70, "01/03/2024 08:00", "L");
    bloqueio(2, 70, "03/03/2024 08:00", "B");  // the latest of all: each customer's own latest counts
    bloqueio(3, 71, "02/03/2024 08:00", "L");
    bloqueio(4, 71, "02/03/2024 08:00", "B");
    bloqueio(8, 72, "01/03/2024 08:00", "B");  // the higher key, but the older date
    bloqueio(7, 72, "02/03/2024 08:00", "L");
    for (int i = 0; i < 10; ++i) t.Exec("SELECT KORVA_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE.NEXTVAL FROM DUAL");
    Pedido(501, 70);
    Pedido(502, 71);
    Pedido(503, 72);
    Pedido(504, 73);
    Pedido(505, 73);
    auto consulta = std::make_unique<ConsultaDeTeste>();
    consulta->respostas["44555666000154"].codigo = 1;
    ConsultaDeTeste* pc = consulta.get();
    auto* f = new TF_ExpedicaoNovoConsultaClienteSefaz(ui::Application);
    const auto linhas = Executa(f, std::move(consulta));
    ASSERT_EQ(linhas.size(), 9u);
    EXPECT_EQ(linhas[3].text.substr(42), " NAO CONSULTADO  |     SIM    |");
    EXPECT_EQ(linhas[4].text.substr(42), " NAO CONSULTADO  |     SIM    |");
    EXPECT_EQ(linhas[5].text.substr(42), " HABILITADO      |     NÃO    |");
    EXPECT_EQ(linhas[6].text.substr(42), " BLOQUEADO       |     SIM    |");
    EXPECT_EQ(linhas[7].text.substr(42), " NAO CONSULTADO  |     SIM    |");
    EXPECT_EQ(pc->pedidos, (std::vector<std::string>{"33444555000163", "44555666000154"}));
    EXPECT_TRUE(f->bloqueado);
    EXPECT_EQ(f->sMsg, "70\r71\r73\r73");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 73"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = 73"), 1);
    // The blocked customers' orders keep their situation: nothing was looked up.
    EXPECT_EQ(Situacao(501, "SITUACAO_SEFAZ_EXPEDICAO"), "-");
    EXPECT_EQ(Situacao(504, "SITUACAO_SEFAZ_EXPEDICAO"), "B");
    EXPECT_EQ(Situacao(505, "SITUACAO_SEFAZ_EXPEDICAO"), "-");
    EXPECT_EQ(Situacao(504), "-");
    delete f;
}

// Invoicing examines the load list and its children; expedition its own orders, and of a
// load list with places per order only those shipped from here.
TEST_F(ConsultaClientes, EachTwinExaminesItsOrders) {
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 11}, {"SEQUENCIAL_ROMANEIO_MESTRE", 10}});
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 12}, {"LOCAL_EXPEDICAO", "M"}});
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 13}});
    for (int c = 70; c <= 77; ++c) Cliente(c, "1122233300018" + std::to_string(c - 70));
    Pedido(501, 70, 10);
    Pedido(502, 71, 11);         // the child load list's
    Pedido(503, 72, 10, 2);      // a category that does not ask
    Pedido(504, 73, 12, 1, "L");
    Pedido(505, 74, 12, 1, "O");  // shipped from elsewhere
    Pedido(506, 75, 12);
    Pedido(507, 76, 13);         // another load list
    Pedido(508, 77, 13, 2);
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 14}});
    Pedido(509, 77, 14, 2);  // only orders whose category does not ask
    struct Caso {
        bool faturamento;
        std::int64_t romaneio;
        std::vector<std::string> consultados;
        bool mostra;
    } casos[] = {
        {true, 10, {"11222333000180", "11222333000181"}, true},
        {false, 10, {"11222333000180"}, true},
        {false, 12, {"11222333000183"}, true},
        {true, 12, {"11222333000183", "11222333000184", "11222333000185"}, true},
        {true, 99, {}, false},
        {true, 14, {}, false},
        {false, 14, {}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.faturamento) + " " + std::to_string(c.romaneio));
        auto consulta = std::make_unique<ConsultaDeTeste>();
        ConsultaDeTeste* pc = consulta.get();
        bool mostrou = false;
        if (c.mostra)
            robot.OnModal(c.faturamento ? "TF_FaturamentoConsultaClienteSefaz" : "TF_ExpedicaoNovoConsultaClienteSefaz",
                          [&](ui::Form& j) {
                              mostrou = true;
                              j.Close();
                          });
        if (c.faturamento) {
            auto* f = new TF_FaturamentoConsultaClienteSefaz(ui::Application);
            f->DefineConsulta(std::move(consulta));
            f->gerenciaConsultaClienteSefaz(c.romaneio);
            EXPECT_EQ(pc->pedidos, c.consultados);
            delete f;
        } else {
            auto* f = new TF_ExpedicaoNovoConsultaClienteSefaz(ui::Application);
            f->DefineConsulta(std::move(consulta));
            f->gerenciaConsultaClienteSefaz(c.romaneio);
            EXPECT_EQ(pc->pedidos, c.consultados);
            delete f;
        }
        EXPECT_EQ(mostrou, c.mostra);
    }
    // A master load list whose orders are all on its children still needs the check.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 11 WHERE SEQUENCIAL_ROMANEIO = 10");
    auto consulta = std::make_unique<ConsultaDeTeste>();
    ConsultaDeTeste* pc = consulta.get();
    auto* f = new TF_FaturamentoConsultaClienteSefaz(ui::Application);
    Executa(f, std::move(consulta));
    EXPECT_EQ(pc->pedidos, (std::vector<std::string>{"11222333000180", "11222333000181"}));
    delete f;
}

TEST_F(ConsultaClientes, ALoadListWithoutOrdersToCheckSaysSo) {
    Cliente(70, "11222333000181");
    Pedido(501, 70, 10, 2);
    t.Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 3 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 2");
    auto* f = ui::CreateForm<TF_FaturamentoConsultaClienteSefaz>(ui::Application, F_FaturamentoConsultaClienteSefaz);
    const auto linhas = Executa(f, std::make_unique<ConsultaDeTeste>());
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].text, "NÃO EXISTEM PEDIDOS PARA CONSULTAR");
    EXPECT_FALSE(f->bloqueado);
    EXPECT_EQ(f->qtdeNaoConsultado, 0);
    ui::FreeAndNil(F_FaturamentoConsultaClienteSefaz);
}

// The real lookup on the wire: an enabled and a disabled registration, a server error,
// a refused connection and missing settings; the three last are not consulted.
TEST_F(ConsultaClientes, TheRealLookupCountsTransportFailuresAsNotConsulted) {
    fake_edoc::Opcoes o;
    o.tls = true;
    o.pasta = std::filesystem::temp_directory_path();
    fake_edoc::FakeEdoc servidor(o);
    t.Database().Session().SetCompany(db::Value(1));
    testing_db::Empresa(t, 1, "FRIG", {{"CGC", "12345678000195"}});
    testing_db::ParametrosNFe(t, 1, {servidor.Host(), servidor.Porta(), "Sul", "admin", "segredo"});
    Cliente(70, "11222333000181");
    Pedido(501, 70);
    net::OpcoesHttp http;
    http.arquivoAutoridades = servidor.ArquivoCertificado();
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        std::string linha;
        double naoConsultados;
        bool bloqueado;
    };
    const std::vector<Caso> casos = {
        {"habilitado", [] {}, " HABILITADO      |     NÃO    |", 0, false},
        {"nao habilitado",
         [&] {
             servidor.Roteiro("/ManagerAPIWeb/nfe/conscad",
                              "<retConsCad><infCons><cStat>111</cStat><infCad><cSit>0</cSit></infCad></infCons></retConsCad>");
         },
         " BLOQUEADO       |     SIM    |", 0, true},
        // The authority refused the query: no exempt taxpayer, the customer not consulted.
        {"rejeicao 999",
         [&] {
             servidor.Roteiro("/ManagerAPIWeb/nfe/conscad",
                              "<retConsCad><infCons><cStat>999</cStat><xMotivo>Rejeicao: Erro nao catalogado</xMotivo>"
                              "</infCons></retConsCad>");
         },
         " NAO CONSULTADO  |     NÃO    |", 1, false},
        {"nao contribuinte",
         [&] {
             servidor.Roteiro("/ManagerAPIWeb/nfe/conscad",
                              "<retConsCad><infCons><cStat>259</cStat><xMotivo>Rejeicao: CNPJ da consulta nao cadastrado "
                              "como contribuinte na UF</xMotivo></infCons></retConsCad>");
         },
         " ISENTO          |     NÃO    |", 0, false},
        {"erro 500", [&] { servidor.Roteiro("/ManagerAPIWeb/nfe/conscad", "falhou", 500); },
         " NAO CONSULTADO  |     NÃO    |", 1, false},
        {"conexao recusada", [&] { t.Exec("UPDATE KORVA_NFE.PARAMETROS SET EDOC_PORTA = 1"); },
         " NAO CONSULTADO  |     NÃO    |", 1, false},
        {"sem parametros", [&] { t.Exec("DELETE FROM KORVA_NFE.PARAMETROS"); }, " NAO CONSULTADO  |     NÃO    |", 1, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec("DELETE FROM KORVA.CACHE_CADASTRO");
        t.Exec("DELETE FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE");
        c.prepara();
        auto* f = new TF_FaturamentoConsultaClienteSefaz(ui::Application, http);
        std::vector<ui::RichEdit::Line> linhas;
        robot.OnModal("TF_FaturamentoConsultaClienteSefaz", [&](ui::Form& j) {
            linhas = f->redtResultado->LogLines();
            j.Close();
        });
        f->gerenciaConsultaClienteSefaz(10);
        ASSERT_EQ(linhas.size(), 5u);
        EXPECT_EQ(linhas[3].text.substr(42), c.linha);
        EXPECT_EQ(f->qtdeNaoConsultado, c.naoConsultados);
        EXPECT_EQ(f->bloqueado, c.bloqueado);
        EXPECT_EQ(Situacao(501), c.naoConsultados > 0 ? "N" : c.bloqueado ? "B" : "H");
        // No answer stored holds the server's password.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.OCORRENCIA_CLIENTE WHERE ARQUIVO LIKE '%segredo%'"), 0);
        delete f;
    }
}

}  // namespace
