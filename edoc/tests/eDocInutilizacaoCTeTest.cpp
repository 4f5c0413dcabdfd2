// The CT-e voiding dialog's issuer search (F3 or the button): the company's carriers that
// issue CT-e, the chosen one's code into the issuer box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edoc/window/U_Inutilizacao_CTe.h"
#include "platform/ui/Application.h"
#include "platform/ui/Grids.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

TEST(InutilizacaoCTeEmitente, TheSearchOffersTheCarriersThatIssueCTe) {
    testing_db::TestDatabase t;
    uitest::Robot robot;
    struct Transportadora {
        int id, codigo, gera;
        const char* nome;
    };
    for (const Transportadora& c : std::vector<Transportadora>{{30, 730, 1, "FRIGORIFICO SUL TRANSPORTES"},
                                                              {31, 731, 0, "FRETES TERCEIROS LTDA"},
                                                              {32, 732, 1, "AGROPECUARIA TRANSPORTES"}}) {
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", c.id}, {"CODIGO_ENTIDADE", c.codigo}, {"NOME", c.nome}});
        t.Insert("KORVA_VEN.TRANSPORTADORA",
                 {{"SEQUENCIAL_TRANSPORTADORA", c.id}, {"ID_ENTIDADE", c.id}, {"GERAR_CONHECIMENTO_TRANSPORTE", c.gera}});
    }
    auto* d = new TF_Inutilizacao_CTe(ui::Application);
    d->Show();
    std::vector<std::string> oferecidos;
    robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& p) {
        auto& grade = robot.Get<ui::DBGrid>(p, "DBGrid1");
        auto linhas = grade.ExportRows();
        for (size_t i = 1; i < linhas.size(); ++i) oferecidos.push_back(linhas[i].at(0));
        grade.GotoRow(1);
        robot.Click(robot.Get(p, "B_OK"));
    });
    robot.Click(*d->btnPesquisaEmitente);
    EXPECT_EQ(oferecidos, (std::vector<std::string>{"732", "730"}));
    EXPECT_EQ(d->edtEmitente->Text(), "730");
    delete d;
}

}  // namespace

namespace {

// A granted range is stored with its protocol and issuer; without a carrier of its own the
// company is not the range's owner (no company on the row).
TEST(InutilizacaoCTeRegistro, TheRangeIsStoredWithItsProtocolAndOwner) {
    testing_db::TestDatabase t;
    TF_Inutilizacao_CTe::RegistraInutilizacao("1", 1010, 1012, "Numeracao pulada na emissao", 7, "135240000001", 30);
    TF_Inutilizacao_CTe::RegistraInutilizacao("2", 5, 5, "Numeracao pulada na emissao", std::nullopt, "135240000002",
                                              31);
    EXPECT_EQ(t.Scalar("SELECT LISTAGG(SERIE || ':' || NUMERO_INICIAL || '-' || NUMERO_FINAL || ':' || "
                       "NVL(TO_CHAR(CODIGO_EMPRESA), '-') || ':' || NUMERO_PROTOCOLO || ':' || ID_ENTIDADE_EMIT, ' ') "
                       "WITHIN GROUP (ORDER BY SERIE) FROM KORVA_FIS.CTE_INUTILIZACAO")
                  .Text(),
              "1:1010-1012:7:135240000001:30 2:5-5:-:135240000002:31");
}

}  // namespace
