// The divergence report of the import window: the divergences of the company's XML imported
// on the day, each with the tax authority's text (a kind it does not list still prints),
// by invoice; other days and other companies left out; the user in the footer; and the
// hidden button that opens it on today's in the preview.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/db/Query.h"
#include "platform/print/tests/GoldenFile.h"
#include "platform/print/tests/PdfInspect.h"
#include "purchasing/prints/tests/PaginasRelatorio.h"
#include "platform/ui/Application.h"
#include "purchasing/xmlimport/RelatorioDivergenciaXml.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "shell/dialogs/U_Preview.h"
#include "shell/GlobalSessao.h"
#include "testing/supplier_xml/BaseImportacao.h"
#include "testing/ui/Robot.h"

namespace {

using compras_teste::Pagina;
using compras_teste::SemEmissao;

class RelatorioDivergenciaXml : public ::testing::Test, protected xmlimport_teste::BaseImportacao {
protected:
    uitest::Robot robot;

    void SetUp() override {
        Cadastros();
        t.Exec("UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = 'FRIGORIFICO PANTANAL LTDA' WHERE CODIGO_EMPRESA = 1");
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 2}, {"RAZAO_SOCIAL", "FILIAL DOURADOS"}, {"UF", "MS"}});
        t.Insert("KORVA_MAT.DIVERGENCIAS_SEFAZ", {{"CODIGO_DIVERGENCIA", 1}, {"DESCRICAO", "VALOR TOTAL DA NOTA DIFERE DO AUTORIZADO"}});
        t.Insert("KORVA_MAT.DIVERGENCIAS_SEFAZ", {{"CODIGO_DIVERGENCIA", 2}, {"DESCRICAO", "NOTA CANCELADA NA SEFAZ"}});
        // Three of company 1 on 18/03 (the second kind unknown to the list); yesterday's and the
        // branch's are left out.
        Divergencia(11, 1, core::EncodeDateTime(2024, 3, 18, 9, 30, 0, 0), 12345, 1, "R$ 1.954,20 NO XML, R$ 1.945,20 NA SEFAZ");
        Divergencia(12, 1, core::EncodeDateTime(2024, 3, 18, 14, 5, 0, 0), 9876, 9, "");
        Divergencia(13, 1, core::EncodeDateTime(2024, 3, 18, 16, 45, 0, 0), 12345, 2, "");
        Divergencia(14, 1, core::EncodeDateTime(2024, 3, 17, 23, 59, 0, 0), 555, 1, "ONTEM");
        Divergencia(15, 2, core::EncodeDateTime(2024, 3, 18, 10, 0, 0, 0), 777, 1, "FILIAL");
    }
    void Divergencia(int id, int empresa, core::TDateTime quando, int nota, int codigo, const std::string& observacao) {
        testing_db::Row r{{"ID_DIVERGENCIA_XML", id},
                          {"CODIGO_EMPRESA", empresa},
                          {"DATA_IMPORTACAO", quando},
                          {"CHAVE_ACESSO", "3524030271184500011055001" + std::string(10 - std::to_string(nota).size(), '0') +
                                               std::to_string(nota) + "187654321"},
                          {"NUMERO_NOTA", nota},
                          {"SERIE", "1"},
                          {"CNPJ_EMITENTE", "02711845000110"},
                          {"RAZAO_SOCIAL_EMITENTE", "EMBALAGENS SERRA AZUL LTDA"},
                          {"CODIGO_DIVERGENCIA", codigo}};
        if (!observacao.empty()) r.push_back({"OBSERVACAO", observacao});
        t.Insert("KORVA_MAT.DIVERGENCIA_XML", r);
    }
};

TEST_F(RelatorioDivergenciaXml, TheDaysDivergencesOfTheCompanyMatchTheirGoldenPage) {
    TRelatorioDivergenciaXml r;
    r.MostraLogotipo = false;
    ASSERT_TRUE(r.Abre(1, core::EncodeDate(2024, 3, 18)));
    EXPECT_EQ(r.Q_Divergencia->RecordCount(), 3);
    r.ppRDivergenciaBeforePrint();
    EXPECT_EQ(r.ppLabel2->Caption(), "Usuário: " + UsuarioAtual());
    const std::string pdf = r.Pdf();
    std::string paginas;
    int n = 0;
    for (const print::report::LaidOutPage& p : r.Relatorio().Prepare())
        paginas += "--- page " + std::to_string(++n) + "\n" + Pagina(p);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(print::testing::CompareWithGolden(KORVA_XMLIMPORT_GOLDEN_DIR, "divergencia.txt", paginas), "");
    std::string texto;
    for (const auto& pagina : print::testing::InspectPdf(pdf)) {
        texto += "--- page\n";
        for (const std::string& s : pagina.texts) texto += SemEmissao(s) + "\n";
    }
    EXPECT_EQ(print::testing::CompareWithGolden(KORVA_XMLIMPORT_GOLDEN_DIR, "divergencia.pdf.txt", texto), "");
    // By invoice: 9876 before 12345's two; yesterday's and the branch's are not there.
    EXPECT_LT(texto.find("9876"), texto.find("12345"));
    for (const char* fora : {"ONTEM", "FILIAL", "555", "777"}) EXPECT_EQ(texto.find(fora), std::string::npos) << fora;
    // Another day has none.
    EXPECT_FALSE(r.Abre(1, core::EncodeDate(2024, 3, 19)));
}

// "&Imprimir Divergencias" stays hidden; its handler shows today's divergences of the
// window's company in the preview.
TEST_F(RelatorioDivergenciaXml, TheHiddenButtonShowsTodaysInThePreview) {
    const core::ScopedClock relogio(core::EncodeDateTime(2024, 3, 18, 17, 0, 0, 0));
    auto f = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(ui::Application);
    f->CodigoEmpresa = 1;
    EXPECT_FALSE(f->B_Novo->Visible());
    EXPECT_EQ(f->B_Novo->Caption(), "&Imprimir Divergencias");
    int paginas = 0;
    std::string textos;
    robot.OnModal("TF_Preview", [&](ui::Form& w) {
        auto& p = static_cast<TF_Preview&>(w);
        paginas = p.PageCount();
        for (const ui::ReportDrawing& d : p.ppViewer1->Pages().at(0).items) textos += d.text + "|";
        w.Close();
    });
    f->B_Novo->OnClick(f->B_Novo);
    EXPECT_EQ(paginas, 1);
    // Strings, not pointers: the user's line is built here and must outlive the loop.
    for (const std::string& esperado : std::vector<std::string>{"FRIGORIFICO PANTANAL LTDA", "9876",
                                                                "VALOR TOTAL DA NOTA DIFERE DO", "NOTA CANCELADA NA SEFAZ",
                                                                "Usuário: " + UsuarioAtual()})
        EXPECT_NE(textos.find(esperado), std::string::npos) << esperado << "\n" << textos;
    EXPECT_EQ(textos.find("ONTEM"), std::string::npos);
}

}  // namespace
