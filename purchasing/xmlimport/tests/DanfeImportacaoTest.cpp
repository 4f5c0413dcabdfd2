// The DANFE of an imported NF-e from the document manager's loopback fake: fetched into the
// run's folder as "<key>.pdf" only from the manager's own host; any other answer is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "edoc/manager/ManagerEdoc.h"
#include "purchasing/xmlimport/DanfeImportacao.h"
#include "purchasing/xmlimport/DocumentoFornecedor.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_edoc/FakeEdoc.h"

namespace {

// Asks BaixaDanfe for a key's PDF through a manager connected to a loopback server, then checks
// the saved file or the text of the refusal. SetUp configures the manager with the fake's host and
// port and registers one document under this key. Tests then script the server's answer to the
// print request, and Recusa turns the outcome into text they can compare.
const std::string kChave = "35240302711845000110550010000123451876543210";

class DanfeImportacao : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    fake_edoc::FakeEdoc fake;
    edoc::TManagerEdoc manager;

    void SetUp() override {
        edoc::ParametrosManager p;
        p.edoc_host = fake.Host();
        p.edoc_porta = std::to_string(fake.Porta());
        p.edoc_grupo = "G";
        p.edoc_usuario = "u";
        p.edoc_senha = "s";
        p.edoc_delimitador = "|";
        p.cnpj = "03456789000188";
        p.cidade = "Campo Grande";
        manager.configurarConexaoManager(p);
        fake_edoc::Documento d;
        d.chave = kChave;
        fake.DefineDocumento(d);
    }
    // Gives "baixado" when nothing is thrown, so an address accepted by mistake shows up as a
    // readable mismatch.
    std::string Recusa(const std::string& chave) {
        try {
            xmlimport::BaixaDanfe(manager, chave);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "baixado";
    }
};

TEST_F(DanfeImportacao, ThePdfOfTheKeyFromTheManagersHost) {
    const std::string caminho = xmlimport::BaixaDanfe(manager, kChave);
    EXPECT_EQ(std::filesystem::path(caminho).filename(), kChave + ".pdf");
    std::ifstream f(caminho, std::ios::binary);
    // Sized beforehand because read writes into existing characters; a shorter file leaves zeros
    // and fails the comparison.
    std::string inicio(5, '\0');
    f.read(inicio.data(), 5);
    EXPECT_EQ(inicio, "%PDF-");
    ASSERT_FALSE(fake.Requisicoes().empty());
    EXPECT_EQ(fake.Requisicoes()[0].caminho, "/ManagerAPIWeb/nfe/imprime");
    EXPECT_NE(fake.Requisicoes()[0].consulta.find("ChaveNota=" + kChave), std::string::npos);
}

TEST_F(DanfeImportacao, AnswersElsewhereAreNotFetched) {
    const std::string porta = std::to_string(fake.Porta());
    // Four ways to differ from the manager's own address: another host, a file scheme, a user name
    // before the right host, and an ftp scheme.
    for (const std::string& endereco :
         {std::string("http://192.0.2.7:") + porta + "/pdf/" + kChave + ".pdf", std::string("file:///etc/passwd"),
          "http://u@127.0.0.1:" + porta + "/pdf/" + kChave + ".pdf", std::string("ftp://127.0.0.1/danfe.pdf")}) {
        SCOPED_TRACE(endereco);
        fake.Roteiro("/ManagerAPIWeb/nfe/imprime", endereco);
        EXPECT_EQ(Recusa(kChave), "O endereço do DANFE informado pelo servidor (" + endereco +
                                      ") não pertence ao servidor de documentos e não foi baixado.");
    }
    // A key that is not one never reaches the server.
    fake.LimpaRequisicoes();
    EXPECT_EQ(Recusa("3524&Url=0"), "Chave de Acesso inválida para o DANFE: \"3524&Url=0\".");
    // The list was emptied first, since the four refusals above had each left a print request in
    // it.
    EXPECT_TRUE(fake.Requisicoes().empty());
    // The manager's own refusal comes through.
    EXPECT_NE(Recusa("35240302711845000110550010000999991876543214").find("Nota não encontrada"), std::string::npos);
}

}  // namespace
