// The postal-code lookup against the loopback postal-code service: the code sent as its
// eight digits, the address copied into the city and postal-code tables (a known city
// reused, a new one numbered from its sequence, a known code left as it is), not found,
// the service down, and the search window.
#include <gtest/gtest.h>

#include "integrations/tests/TextoValor.h"
#include "integrations/U_CEP.h"
#include "platform/ui/Application.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_cep/FakeCep.h"
#include "testing/ui/Robot.h"

namespace {

class Cep : public ::testing::Test {
protected:
    Cep() : servidor(Opcoes()) {}
    static fake_cep::Opcoes Opcoes() {
        fake_cep::Opcoes o;
        o.enderecos = fake_cep::EnderecosExemplo();
        return o;
    }
    integrations::TConfiguracaoCEP Configuracao(const std::string& hash = "hash-da-instalacao") const {
        integrations::TConfiguracaoCEP c;
        c.host = servidor.Host();
        c.hashAut = hash;
        c.info = "info-da-instalacao";
        c.http.arquivoAutoridades = servidor.ArquivoCertificado();
        return c;
    }
    TF_CEP* Janela(integrations::TConfiguracaoCEP c) { return new TF_CEP(ui::Application, std::move(c)); }

    testing_db::TestDatabase t;
    uitest::Robot robot;
    fake_cep::FakeCep servidor;
};

TEST_F(Cep, ACodeIsLookedUpAndCopiedIntoTheLocalTables) {
    // Chapecó is known; Dourados is not, and its key comes from the sequence.
    t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", 12}, {"NOME", "CHAPECO"}, {"UF", "SC"}, {"CODIGO_MUNICIPIO_IBGE", 4204202}});
    for (int i = 0; i < 40; ++i) t.Exec("SELECT KORVA_FIN.SQ_CIDADE.NEXTVAL FROM DUAL");
    std::unique_ptr<TF_CEP> f(Janela(Configuracao()));
    EXPECT_EQ(f->Consulta("89801-000"), 0);
    EXPECT_EQ(servidor.Chamadas().back().cep, "89801000");
    EXPECT_EQ(f->Dados.CEP, "89801-000");
    EXPECT_EQ(f->Dados.Endereco, "AVENIDA GETULIO VARGAS");
    EXPECT_EQ(f->Dados.Bairro, "CENTRO");
    EXPECT_EQ(f->Dados.Municipio, "CHAPECO");
    EXPECT_EQ(f->Dados.UF, "SC");
    EXPECT_EQ(f->Dados.CodigoMunicipio, "4204202");
    EXPECT_EQ(f->Dados.IDCidade, 12);
    EXPECT_EQ(Texto(t.Scalar("SELECT LOGRADOURO || '/' || BAIRRO || '/' || TO_CHAR(CODIGO_CIDADE) FROM KORVA_FIN.CEP "
                             "WHERE CEP = '89801-000'")),
              "AVENIDA GETULIO VARGAS/CENTRO/12");

    EXPECT_EQ(f->Consulta("79800-001"), 0);
    EXPECT_EQ(f->Dados.IDCidade, 41);
    EXPECT_EQ(Texto(t.Scalar("SELECT NOME || '/' || UF || '/' || TO_CHAR(CODIGO_MUNICIPIO_IBGE) FROM KORVA_FIN.CIDADE "
                             "WHERE CODIGO_CIDADE = 41")),
              "DOURADOS/MS/5003702");
    // The same city's second code reuses it; a code already kept is not written again,
    // even when the service's street differs.
    t.Exec("INSERT INTO KORVA_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE) VALUES ('79824-010', 'RUA ANTIGA', 41)");
    EXPECT_EQ(f->Consulta("79824-010"), 0);
    EXPECT_EQ(f->Dados.IDCidade, 41);
    EXPECT_EQ(Texto(t.Scalar("SELECT COUNT(*) FROM KORVA_FIN.CIDADE")), "2");
    EXPECT_EQ(Texto(t.Scalar("SELECT LOGRADOURO FROM KORVA_FIN.CEP WHERE CEP = '79824-010'")), "RUA ANTIGA");
}

TEST_F(Cep, NotFoundAndServiceDown) {
    std::unique_ptr<TF_CEP> f(Janela(Configuracao()));
    struct Caso {
        const char* cep;
        int resultado;
        bool chama;
    } casos[] = {
        {"89801000", -1, false},   // without its hyphen: not sent
        {"8980-1000", -1, false},  // the hyphen elsewhere
        {"89801-00", -1, false},
        {"11111-111", -1, true},   // unknown to the service
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cep);
        const size_t antes = servidor.Chamadas().size();
        EXPECT_EQ(f->Consulta(c.cep), c.resultado);
        EXPECT_EQ(servidor.Chamadas().size(), antes + (c.chama ? 1 : 0));
    }
    EXPECT_EQ(Texto(t.Scalar("SELECT COUNT(*) FROM KORVA_FIN.CEP")), "0");
    f.reset();
    // The service refuses another installation's values, fails, or cannot be reached: 9.
    auto consulta = [&](integrations::TConfiguracaoCEP c) { return std::unique_ptr<TF_CEP>(Janela(std::move(c)))->Consulta("89801-000"); };
    EXPECT_EQ(consulta(Configuracao("outro-hash")), 9);
    EXPECT_EQ(servidor.Chamadas().back().recusa, "autenticação");
    servidor.DefineFalha(fake_cep::Falha::Http500);
    EXPECT_EQ(consulta(Configuracao()), 9);
    servidor.DefineFalha(fake_cep::Falha::Nenhuma);
    integrations::TConfiguracaoCEP longe = Configuracao();
    longe.host = "https://127.0.0.1:1";
    EXPECT_EQ(consulta(longe), 9);
    integrations::TConfiguracaoCEP semHost = Configuracao();
    semHost.host = " ";
    EXPECT_EQ(consulta(semHost), 9);
    EXPECT_EQ(Texto(t.Scalar("SELECT COUNT(*) FROM KORVA_FIN.CIDADE")), "0");
}

TEST_F(Cep, TheSearchWindowListsAddressesAndTakesTheChosenOne) {
    std::unique_ptr<TF_CEP> f(Janela(Configuracao()));
    robot.OnModal("TF_CEP", [&](ui::Form& j) {
        EXPECT_EQ(j.Caption(), "Pesquisa CEP");
        robot.Type(*f->edtMunic, "dourados");
        EXPECT_EQ(f->edtMunic->Text(), "DOURADOS");
        robot.Replace(*f->edtUf, "ms");
        robot.Click(*f->B_Localiza);
        EXPECT_EQ(f->CDS->RecordCount(), 2);
        EXPECT_EQ(f->CDS->FieldByName("Cep")->AsString(), "79800-001");
        f->CDS->Next();
        robot.Click(*f->B_OK);
    });
    EXPECT_EQ(f->Pesquisa(), 0);
    EXPECT_EQ(f->Dados.CEP, "79824-010");
    EXPECT_EQ(f->Dados.Bairro, "JARDIM CLIMAX");
    robot.OnModal("TF_CEP", [&](ui::Form&) { robot.Click(*f->B_Cancela); });
    EXPECT_EQ(f->Pesquisa(), -2);
}

}  // namespace
