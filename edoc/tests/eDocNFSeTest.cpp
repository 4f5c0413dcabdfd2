// The document manager's NFS-e tab, driven by the robot on the fixture database against
// the loopback fake of the document-manager server.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>
#include <functional>
#include <string>

#include "edoc/nfse/EnvioNFSe.h"
#include "edoc/window/U_eDoc.h"
#include "edoc/window/U_eDocSetaChaveNFSe.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_edoc/FakeEdoc.h"
#include "testing/ui/Robot.h"

namespace {

class AbaNFSe : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    uitest::Robot robot;
    fake_edoc::FakeEdoc fake;

    void SetUp() override {
        robot.SetNow(core::EncodeDateTime(2026, 12, 14, 10, 0, 0, 0));
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1},
                                       {"RAZAO_SOCIAL", "FRIGORIFICO SUL"},
                                       {"CGC", "12.345.678/0001-95"},
                                       {"UF", "MS"},
                                       {"CIDADE", "Campo Grande"},
                                       {"UTILIZA_NFE", 1}});
        t.Insert("KORVA_NFE.PARAMETROS", {{"CODIGO_EMPRESA", 1},
                                          {"EDOC_HOST", fake.Host()},
                                          {"EDOC_PORTA", fake.Porta()},
                                          {"EDOC_GRUPO", "G"},
                                          {"EDOC_USUARIO", "u"},
                                          {"EDOC_SENHA", "s"},
                                          {"EDOC_DELIMITADOR", "|"},
                                          {"CODIGO_MUNICIPIO", 5002704}});
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}});
        for (int id : {61, 62, 63}) {
            t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", id},
                                               {"SITUACAO", id == 63 ? "A" : "D"},
                                               {"CODIGO_EMPRESA", 1},
                                               {"NUMERO_DOCUMENTO", 700 + id},
                                               {"SERIE", "1"},
                                               {"ESPECIE", "NFSE"},
                                               {"TIPO_DOCUMENTO", 1},
                                               {"NOME_DEST", "PECUARIA BOA VISTA"},
                                               {"VALOR_TOTAL", 980.5},
                                               {"DATA_EMISSAO", core::EncodeDate(2026, 12, 14)}});
            t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", id},
                                              {"NOTA_SAIDA", 700 + id},
                                              {"CODIGO_EMPRESA", 1},
                                              {"ID_NOTA_FISCAL", id},
                                              {"CODIGO_ATIVIDADE_SERVICO", "0502"}});
            t.Insert("KORVA_MAT.ITEM_NOTA_SERVICO", {{"SEQUENCIAL_ITEM_NOTA_SERVICO", id},
                                                     {"SEQUENCIAL_NOTA_SAIDA", id},
                                                     {"DESCRICAO", "SERVICO DE ABATE"},
                                                     {"QUANTIDADE", 10},
                                                     {"VALOR_UNITARIO", 98.05},
                                                     {"VALOR_TOTAL", 980.5}});
            t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 20}, {"NUMERO", id}});
        }
    }

    void Janela(const std::function<void(TF_eDoc&)>& passos) {
        auto* f = ui::CreateForm<TF_eDoc>(nullptr, F_eDoc);
        robot.OnModal("TF_eDoc", [&](ui::Form& j) {
            passos(*f);
            j.Close();
        });
        f->gerenciarNFSe(20);
        ui::FreeAndNil(F_eDoc);
    }
    std::string Situacao(int id) {
        return t.Scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + std::to_string(id))
            .Text();
    }
};

// The tab lists the notes of the key list, the ones in entry ticked; "Envia" sends the
// ticked ones as one lot of RPS and each comes back authorised.
TEST_F(AbaNFSe, SendsTheTickedNotesAsOneLot) {
    Janela([&](TF_eDoc& f) {
        EXPECT_TRUE(f.AbaNFSeVisivel());
        db::DataSet* q = f.cxGridNFSe->DataSet();
        ASSERT_NE(q, nullptr);
        int linhas = 0, marcadas = 0;
        for (q->First(); !q->Eof(); q->Next()) {
            ++linhas;
            marcadas += q->FieldByName("SEL")->AsString() == "1";
        }
        EXPECT_EQ(linhas, 3);
        EXPECT_EQ(marcadas, 2) << "the authorised note is not ticked";
        robot.Click(*f.btnEnvia);
    });
    EXPECT_EQ(Situacao(61), "A");
    EXPECT_EQ(Situacao(62), "A");
    EXPECT_EQ(Situacao(63), "A");
    int lotes = 0;
    for (const auto& r : fake.Requisicoes())
        if (r.caminho == "/ManagerAPIWeb/nfse/envia") {
            ++lotes;
            const std::string texto = r.Campo("arquivo");
            EXPECT_NE(texto.find("IDINTEGRACAO=61"), std::string::npos);
            EXPECT_NE(texto.find("IDINTEGRACAO=62"), std::string::npos);
            EXPECT_EQ(texto.find("IDINTEGRACAO=63"), std::string::npos);
            EXPECT_NE(texto.find("nomecidade=Campo Grande"), std::string::npos);
        }
    EXPECT_EQ(lotes, 1);
    EXPECT_TRUE(fake.BuscaNFSe("61").has_value());
}

// A rejected RPS: the key dialog comes with that RPS's number, refuses a short key and
// writes a full one into the server's NFS-e database, on the rejected row only.
TEST_F(AbaNFSe, TheKeyDialogWritesTheTypedKeyForTheLinesRps) {
    const auto arquivo =
        std::filesystem::temp_directory_path() / ("edocnfse_janela_" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(arquivo);
    auto banco = edoc::nfse::abrirEdocNFSe(arquivo.string());
    auto exec = [&](const std::string& sql) {
        db::Query q(banco.get());
        q.SQL().Add(sql);
        q.ExecSQL();
    };
    exec("CREATE TABLE TspdNFSe (handle NUMBER(10), nprotocolo VARCHAR2(100), dtautorizacao VARCHAR2(20), "
         "nnota VARCHAR2(20), codverificacao VARCHAR2(20), situacao VARCHAR2(20), nrps VARCHAR2(20))");
    exec("INSERT INTO TspdNFSe (handle, situacao, nrps) VALUES (1, 'REJEITADA', '762')");
    exec("INSERT INTO TspdNFSe (handle, situacao, nrps) VALUES (2, 'REJEITADA', '761')");
    fake.DefineDesfechoNFSe("62", "REJEITADA");
    t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 61");
    std::vector<std::string> numeros;
    robot.OnModal("TF_eDocSetaChaveNFSe", [&](ui::Form& d) {
        auto& dialogo = static_cast<TF_eDocSetaChaveNFSe&>(d);
        numeros.push_back(dialogo.edNFSe->Text());
        dialogo.edChave->SetText("WXYZ-AB");
        robot.ExpectMessage(ui::mtWarning, "Informe a chave!");
        robot.Click(*dialogo.B_Sair);
        dialogo.edChave->SetText("WXYZ-ABCD");
        robot.ExpectMessage(ui::mtInformation, "Ok, chave aplicada!");
        robot.Click(*dialogo.B_Sair);
    });
    Janela([&](TF_eDoc& f) { robot.Click(*f.btnEnvia); });
    EXPECT_EQ(numeros, (std::vector<std::string>{"762"}));
    {
        db::Query q(banco.get());
        q.SQL().Add("SELECT handle, situacao, nprotocolo FROM TspdNFSe ORDER BY handle");
        q.Open();
        EXPECT_EQ(q.FieldByName("SITUACAO")->AsString(), "ENVIADA");
        EXPECT_EQ(q.FieldByName("NPROTOCOLO")->AsString().rfind("WXYZ-ABCD_", 0), 0u);
        q.Next();
        EXPECT_EQ(q.FieldByName("SITUACAO")->AsString(), "REJEITADA");
    }
    banco.reset();
    std::filesystem::remove(arquivo);
}

TEST_F(AbaNFSe, NoNoteWarns) {
    t.Exec("DELETE FROM KORVA.CLAUSULA_IN");
    robot.ExpectMessage(ui::mtWarning, "Nenhum documento eletrônico (Próprio) a ser gerenciado");
    auto* f = ui::CreateForm<TF_eDoc>(nullptr, F_eDoc);
    f->gerenciarNFSe(20);
    ui::FreeAndNil(F_eDoc);
}

}  // namespace
