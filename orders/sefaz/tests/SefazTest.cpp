// The taxpayer lookup shown as a window, against a loopback document-manager server and a
// stand-in postal-code service: the state picked, the answer's name and addresses, the
// address confirmed, and the question after a failure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "orders/sefaz/U_SEFAZ.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_edoc/FakeEdoc.h"
#include "testing/ui/Robot.h"
#include "orders/tests/TelaQt.h"

namespace {

// Builds the authority's XML answer around two variable codes. In the cases below a csit of "1"
// ends as result 0 and "2" as result 1. The name carries an escaped ampersand and the postal code
// has no hyphen, so both conversions are exercised on the way to the labels.
std::string Resposta(const std::string& csit, const std::string& cstat = "111") {
    return "<retConsCad><infCons><cStat>" + cstat + "</cStat><xMotivo>Consulta cadastro com uma ocorrência</xMotivo>"
           "<infCad><IE>123</IE><UF>SC</UF><cSit>" + csit + "</cSit><xNome>Frigo &amp; Cia</xNome><ender>"
           "<xLgr>Rua A</xLgr><nro>10</nro><xBairro>Centro</xBairro><xMun>Chapecó</xMun><CEP>89801000</CEP>"
           "</ender></infCad></infCons></retConsCad>";
}

// The fake speaks TLS, which is why Janela has to hand its certificate file to the window.
fake_edoc::Opcoes OpcoesFake() {
    fake_edoc::Opcoes o;
    o.tls = true;
    o.pasta = std::filesystem::temp_directory_path();
    return o;
}

// Ties the window to the fake server through the database: the PARAMETROS row of company 1 holds
// the fake's host and port, and the tests pass that same company to ConsultaNovoCNPJ.
class JanelaSefaz : public ::testing::Test {
protected:
    JanelaSefaz() : f(OpcoesFake()) {
        t.Database().Session().SetCompany(db::Value(1));
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"CGC", "12345678000195"}});
        t.Insert("KORVA_NFE.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"EDOC_HOST", f.Host()}, {"EDOC_PORTA", f.Porta()},
                                          {"EDOC_GRUPO", "Sul"}, {"EDOC_USUARIO", "admin"}, {"EDOC_SENHA", "segredo"}});
    }

    // The window over the fake, with a postal-code service answering `cep` (none: no service).
    std::unique_ptr<TF_SEFAZ> Janela(std::optional<int> cep) {
        net::OpcoesHttp o;
        o.arquivoAutoridades = f.ArquivoCertificado();
        auto w = std::make_unique<TF_SEFAZ>(ui::Application, o);
        if (cep) {
            // Replaces whatever the constructor set from the installation's settings. The code r
            // is copied into the lambda because `cep` ends with this call, while `this` is
            // captured to record the codes, so the window must not be used after the fixture is
            // gone.
            w->consultaCep = [this, r = *cep](const std::string& codigo, TDadosCEP& dados) {
                cepsConsultados.push_back(codigo);
                if (r == 0) dados = {7, "4204202", codigo, "AV. GETULIO VARGAS", "SC", "CHAPECO", "PASSO DOS FORTES"};
                return r;
            };
        }
        return w;
    }

    testing_db::TestDatabase t;
    fake_edoc::FakeEdoc f;
    uitest::Robot robot;
    std::vector<std::string> cepsConsultados;
};

// Each case runs the whole path: lookup, choice of address, confirmation. The modal handler has to
// be registered before ConsultaNovoCNPJ, because that call returns only after the window closes.
TEST_F(JanelaSefaz, EscolheAUfConsultaEConfirmaOEndereco) {
    struct Caso {
        const char* nome;
        std::string resposta;
        std::optional<int> cep;
        bool enderecoDoCep;  // the user takes the postal-code service's address
        int resultado;
        // The last progress text expected. Without a postal-code service it is the lookup's own
        // message, which reaches the label through the Progresso callback.
        const char* progresso;
        // What XMLCadastro must hold after confirming; the number is blank where the postal-code
        // address was taken.
        std::string endereco, numero;
    };
    const std::vector<Caso> casos = {
        {"habilitado, endereço do CEP", Resposta("1"), 0, true, 0, "Escolha o endereço e clique em \"Confirmar\".",
         "AV. GETULIO VARGAS", ""},
        // A registration that is not enabled stays so, whatever its postal code.
        {"não habilitado, CEP encontrado", Resposta("2"), 0, false, 1, "Escolha o endereço e clique em \"Confirmar\".",
         "Rua A", "10"},
        {"CEP desconhecido", Resposta("1"), -1, false, 3, "CEP não encontrado!", "Rua A", "10"},
        {"sem serviço de CEP", Resposta("1"), std::nullopt, false, 0, "Retorno: 111 - Consulta cadastro com uma ocorrência",
         "Rua A", "10"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        f.Roteiro("/ManagerAPIWeb/nfe/conscad", c.resposta, 200);
        // All the cases ask for the same CNPJ, so a cached answer from the previous case would be
        // used in place of the one just scripted.
        t.Exec("DELETE FROM KORVA.CACHE_CADASTRO");
        auto w = Janela(c.cep);
        robot.OnModal("TF_SEFAZ", [&](ui::Form&) {
            EXPECT_EQ(w->edDocumento->Text(), "11222333000181");
            EXPECT_FALSE(w->Panel1->Visible());
            // The state is only picked from the list.
            robot.Press(*w->cmbUF, 'S');
            EXPECT_EQ(w->cmbUF->ItemIndex(), -1);
            robot.Select(*w->cmbUF, "SC");
            robot.Click(*w->cxButton1);
            EXPECT_TRUE(w->Panel1->Visible());
            EXPECT_EQ(w->L_nome->Caption(), "Frigo && Cia");  // the ampersand shown, no shortcut
            EXPECT_EQ(w->R_endereco1->Caption(), "Rua A 10 Centro Chapecó-SC");
            EXPECT_EQ(w->L_cep->Caption(), "89801-000");
            EXPECT_EQ(w->LProgresso->Caption(), c.progresso);
            // Comparing an empty optional with 0 gives false, so the case without a service also
            // expects the second address disabled.
            EXPECT_EQ(w->R_endereco2->Enabled(), c.cep == 0);
            if (c.cep == -1) {
                EXPECT_EQ(w->R_endereco2->Caption(), "CEP não encontrado!");
            }
            // Clicking the second address is what makes b_confirmarClick overwrite the fields; the
            // other cases confirm with the first one still checked.
            if (c.enderecoDoCep) {
                EXPECT_EQ(w->R_endereco2->Caption(), "AV. GETULIO VARGAS PASSO DOS FORTES CHAPECO-SC");
                robot.Click(*w->R_endereco2);
            }
            robot.Click(*w->b_confirmar);
        });
        EXPECT_EQ(w->ConsultaNovoCNPJ(1, "11222333000181"), c.resultado);
        EXPECT_EQ(w->XMLCadastro.Endereco, c.endereco);
        EXPECT_EQ(w->XMLCadastro.Numero, c.numero);
        // The last request must carry both the CNPJ and the state picked in the list.
        EXPECT_EQ(f.Requisicoes().back().consulta.find("CNPJConsCad=11222333000181&UF=SC") != std::string::npos, true);
    }
    EXPECT_EQ(cepsConsultados, (std::vector<std::string>{"89801-000", "89801-000", "89801-000"}));
}

// Covers the two outcomes that do not unfold the panel: 9 when the postal-code service fails and
// -1 when the server does. Each case answers the question first with Yes and then with No within
// the same window.
TEST_F(JanelaSefaz, DepoisDeUmaFalhaPerguntaSeConsultaDeNovo) {
    struct Caso {
        const char* nome;
        int status;
        std::optional<int> cep;
        int resultado;
        bool servicoDaInstalacao = false;  // no stand-in: the installation names the service's host
    } casos[] = {{"serviço de CEP falhou", 200, 9, 9},
                 {"serviço de CEP da instalação fora do ar", 200, std::nullopt, 9, true},
                 {"servidor falhou", 500, std::nullopt, -1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.status == 200) f.Roteiro("/ManagerAPIWeb/nfe/conscad", Resposta("1"), 200);
        else f.Falhar("/ManagerAPIWeb/nfe/conscad", fake_edoc::Falha::Erro500, 10);
        t.Exec("DELETE FROM KORVA.CACHE_CADASTRO");
        const std::string ini = (std::filesystem::temp_directory_path() / "sefaz-cep-settings.ini").string();
        // The settings must be in place before Janela runs, since the window's constructor reads
        // them.
        if (c.servicoDaInstalacao) {
            // A port nobody listens on: the window's own postal-code service is asked and fails.
            std::ofstream(ini) << "[CEP]\nHost=https://127.0.0.1:9\n";
            ::setenv("KORVA_SETTINGS", ini.c_str(), 1);
        }
        auto w = Janela(c.cep);
        if (c.servicoDaInstalacao) {
            // Read when the window is made: the rest of the run keeps the test's own settings.
            ::unsetenv("KORVA_SETTINGS");
            // The file can go already: the constructor copied the host into the lambda.
            std::filesystem::remove(ini);
            ASSERT_TRUE(w->consultaCep) << "the installation's service is the window's";
        } else if (!c.cep) {
            EXPECT_FALSE(w->consultaCep) << "no host, no postal-code service";
        }
        robot.OnModal("TF_SEFAZ", [&](ui::Form& janela) {
            robot.Select(*w->cmbUF, "SC");
            // Yes: the window stays for another state.
            robot.ExpectMessage(ui::mtConfirmation, "Deseja efetuar nova consulta?", ui::mrYes);
            robot.Click(*w->cxButton1);
            EXPECT_TRUE(janela.Visible());
            EXPECT_FALSE(w->Panel1->Visible());
            // No: it closes.
            robot.ExpectMessage(ui::mtConfirmation, "Deseja efetuar nova consulta?", ui::mrNo);
            // The state selected before the first click is still selected, so the second lookup
            // needs no new choice.
            robot.Click(*w->cxButton1);
            EXPECT_EQ(janela.ModalResult(), ui::mrCancel);
        });
        // Cancelling does not alter the result: the code of the last lookup is still returned.
        EXPECT_EQ(w->ConsultaNovoCNPJ(1, "11222333000181"), c.resultado);
    }
}

// Takes pictures of the window before and after the answer, using the robot of TelaQt instead of
// the fixture's.
TEST_F(JanelaSefaz, TelaDaConsultaComOsDoisEnderecos) {
    f.Roteiro("/ManagerAPIWeb/nfe/conscad", Resposta("1"), 200);
    // Declared before the window, so it is destroyed after it.
    pedidos_teste::TelaQt qt;
    auto w = Janela(0);
    // Set inside the handler, so the test fails if the window never appeared and none of the steps
    // ran.
    bool mostrada = false;
    qt.robo->OnModal("TF_SEFAZ", [&](ui::Form& janela) {
        mostrada = true;
        qt.Foto(janela, "sefaz-inicio.png");
        qt.robo->Select(*w->cmbUF, "SC");
        qt.robo->Click(*w->cxButton1);
        qt.Foto(janela, "sefaz-resposta.png");
        // Confirms with the first address, which cxButton1Click leaves checked.
        qt.robo->Click(*w->b_confirmar);
    });
    EXPECT_EQ(w->ConsultaNovoCNPJ(1, "11222333000181"), 0);
    EXPECT_TRUE(mostrada);
    EXPECT_TRUE(qt.robo->Failures().empty());
}

}  // namespace
