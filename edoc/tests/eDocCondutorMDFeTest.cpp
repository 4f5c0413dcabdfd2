// "Inserir Condutor" on the MDF-e view of the document manager, driven by the robot against
// the loopback fake of the document-manager server: the employee search offers the drivers
// only, the chosen one goes to the server and into the manifest's drivers, and a manifest
// not authorised stops the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "edoc/window/U_eDoc.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Grids.h"
#include "shell/GlobalListas.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_edoc/FakeEdoc.h"
#include "testing/ui/Robot.h"

namespace {

std::string ChaveCondutor(int n) {
    return "5026121122233300014458001000000" + std::to_string(n) + "10000" + std::to_string(n) + "3";
}

// Closed manifests 1 and 2 authorised, 3 still in entry, handed by the workbench. Job 7 is
// the installation's drivers': employees 11 and 13 drive, 12 is a clerk.
class CondutorMDFe : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    uitest::Robot robot;
    fake_edoc::FakeEdoc fake;

    void SetUp() override {
        robot.SetNow(core::EncodeDateTime(2026, 12, 17, 10, 0, 0, 0));
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "TRANSPORTES PANTANAL"},
                                       {"CGC", "11.222.333/0001-44"}, {"UF", "MS"}, {"UTILIZA_NFE", 1}});
        t.Insert("KORVA_NFE.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"EDOC_HOST", fake.Host()}, {"EDOC_PORTA", fake.Porta()},
                                          {"EDOC_GRUPO", "G"}, {"EDOC_USUARIO", "u"}, {"EDOC_SENHA", "s"},
                                          {"EDOC_DELIMITADOR", "|"}});
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}});
        t.Exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_FUNCAO_MOTORISTA = 7");
        if (t.Scalar("SELECT COUNT(*) FROM KORVA.CONFIG_KORVA") == db::Value(0))
            t.Insert("KORVA.CONFIG_KORVA", {{"CODIGO_FUNCAO_MOTORISTA", 7}});
        struct Funcionario {
            int codigo, funcao, entidade;
            const char *nome, *cpf;
        };
        for (const Funcionario& f : std::vector<Funcionario>{{11, 7, 511, "JOAO PEREIRA", "12345678909"},
                                                             {12, 8, 512, "ANA SOUZA", "98765432100"},
                                                             {13, 7, 513, "CARLOS LIMA", "111.444.777-35"}}) {
            t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", f.entidade}, {"NOME", f.nome}, {"CPF_CNPJ", f.cpf}});
            t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", f.codigo}, {"NOME", f.nome},
                                              {"CODIGO_FUNCAO", f.funcao}, {"ID_ENTIDADE", f.entidade}});
        }
        for (int id = 1; id <= 3; ++id) {
            t.Insert("KORVA_FIS.MDFE", {{"ID_MDFE", id},
                                        {"CODIGO_EMPRESA", 1},
                                        {"SEQUENCIAL_ROMANEIO", 70},
                                        {"SITUACAO", id == 3 ? "D" : "A"},
                                        {"SITUACAO_FECHAMENTO", "F"},
                                        {"FORMA_EMISSAO", 1},
                                        {"CHAVE_ACESSO", ChaveCondutor(460 + id)},
                                        {"NUMERO_MDFE", 460 + id},
                                        {"SERIE", "1"},
                                        {"MODELO_CODIGO_DOCUMENTO", "58"},
                                        {"NUMERO_PROTOCOLO", "15026000000000" + std::to_string(id)},
                                        {"EMITENTE_CNPJ", "11222333000144"}});
            fake_edoc::Documento d;
            d.chave = ChaveCondutor(460 + id);
            d.situacao = id == 3 ? "RECEBIDA" : "AUTORIZADA";
            fake.DefineDocumento(d);
            InsereClausulaIn(16, Variant(id));
        }
    }

    // Opens the MDF-e view, ticks `ids`, clicks "Inserir Condutor" and, in the search,
    // notes the codes offered and picks `escolhido` (0: cancels the search).
    std::vector<std::string> Insere(const std::vector<int>& ids, int escolhido,
                                    const std::function<void()>& antes = {}) {
        std::vector<std::string> oferecidos;
        auto* f = ui::CreateForm<TF_eDoc>(nullptr, F_eDoc);
        robot.OnModal("TF_eDoc", [&](ui::Form& j) {
            EXPECT_TRUE(f->btnInserirCondutor->Visible());
            db::DataSet* q = f->grdMDFe->DataSet();
            for (q->First(); !q->Eof(); q->Next()) {
                const int id = int(q->FieldByName("ID_MDFE")->AsInteger());
                q->Edit();
                q->FieldByName("SEL")->SetAsInteger(std::find(ids.begin(), ids.end(), id) != ids.end() ? 1 : 0);
                q->Post();
            }
            robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& p) {
                auto& grade = robot.Get<ui::DBGrid>(p, "DBGrid1");
                auto linhas = grade.ExportRows();
                int escolha = -1;
                for (size_t i = 1; i < linhas.size(); ++i) {
                    oferecidos.push_back(linhas[i].at(0));
                    if (linhas[i].at(0) == std::to_string(escolhido)) escolha = int(i) - 1;
                }
                if (escolha < 0) return robot.Click(robot.Get(p, "B_Cancela"));
                grade.GotoRow(escolha);
                robot.Click(robot.Get(p, "B_OK"));
            });
            if (antes) antes();
            fake.LimpaRequisicoes();
            robot.Click(*f->btnInserirCondutor);
            j.Close();
        });
        f->gerenciarMDFe();
        ui::FreeAndNil(F_eDoc);
        return oferecidos;
    }

    std::string Motoristas() {
        std::string s;
        db::Query q(&t.Database());
        q.SQL().Add("SELECT ID_MDFE, ID_ENTIDADE, NOME, CPF FROM KORVA_FIS.MDFE_MOTORISTA ORDER BY ID_MDFE_MOTORISTA");
        for (q.Open(); !q.Eof(); q.Next())
            s += q.Fields(0)->AsString() + ":" + q.Fields(1)->AsString() + ":" + q.Fields(2)->AsString() + ":" +
                 q.Fields(3)->AsString() + " ";
        return s;
    }
    std::vector<std::string> Eventos() {
        std::vector<std::string> v;
        for (const auto& r : fake.Requisicoes())
            if (r.caminho == "/ManagerAPIWeb/mdfe/inccond")
                v.push_back(r.Campo("ChaveNota") + "|" + r.Campo("NomeCondutor") + "|" + r.Campo("CPFCondutor") + "|" +
                            r.Campo("SequenciaEvento") + "|" + r.Campo("Documento") + "|" + r.Campo("NumProtocolo"));
        return v;
    }
};

// The search offers the drivers' job only; the chosen driver goes to the server for each
// ticked authorised manifest and is recorded with its entity, name and CPF (its digits,
// though the register punctuates it).
TEST_F(CondutorMDFe, TheChosenDriverJoinsEachTickedAuthorisedManifest) {
    const auto oferecidos = Insere({1, 2}, 13);
    EXPECT_EQ(oferecidos, (std::vector<std::string>{"11", "13"}));
    EXPECT_EQ(Eventos(),
              (std::vector<std::string>{ChaveCondutor(461) + "|CARLOS LIMA|11144477735|1|ICO|150260000000001",
                                        ChaveCondutor(462) + "|CARLOS LIMA|11144477735|1|ICO|150260000000002"}));
    EXPECT_EQ(Motoristas(), "1:513:CARLOS LIMA:11144477735 2:513:CARLOS LIMA:11144477735 ");
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_FIS.MDFE WHERE SITUACAO = 'A'"), db::Value(2));
}

// A manifest still in entry stops the run where it stands: the authorised one before it
// takes the driver, nothing is sent for it. A search left without a choice does nothing.
TEST_F(CondutorMDFe, AManifestNotAuthorisedOrNoChoiceStops) {
    Insere({1, 3}, 11, [&] {
        robot.ExpectMessage(ui::mtWarning,
                            "Atenção! Somente é permitido inserir um novo condutor para uma MDFe na situação "
                            "\"Autorizada\"!");
    });
    EXPECT_EQ(Eventos(),
              (std::vector<std::string>{ChaveCondutor(461) + "|JOAO PEREIRA|12345678909|1|ICO|150260000000001"}));
    EXPECT_EQ(Motoristas(), "1:511:JOAO PEREIRA:12345678909 ");
    Insere({2}, 0);
    EXPECT_TRUE(Eventos().empty());
    EXPECT_EQ(Motoristas(), "1:511:JOAO PEREIRA:12345678909 ");
}

}  // namespace
