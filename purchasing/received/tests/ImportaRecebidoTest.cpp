// "&Gerar Nota Entrada" of a supplier's NF-e 4.00 and a carrier's CT-e opens the import window
// with the document; closing it writes nothing.
#include <gtest/gtest.h>

#include "purchasing/received/ImportaRecebido.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "testing/supplier_xml/BaseImportacao.h"
#include "testing/supplier_xml/DocumentosTeste.h"
#include "testing/ui/Robot.h"

namespace {

using namespace recebidos;

// Feeds one received NF-e and one CT-e through the generation of an entry invoice and checks that
// the import window opens once for each with the right data. The fixture builds on the shared
// import rows, and Recebido stores a document as a header and its XML, tied by id and key. The
// window is closed without saving, so in the end neither invoices nor payables may exist.
class ImportaRecebido : public ::testing::Test, protected xmlimport_teste::BaseImportacao {
protected:
    void SetUp() override {
        Cadastros();
        t.Insert("KORVA_NFE.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"XML_HOST", "edoc"}, {"XML_PORTA", 8080}});
    }
    void Recebido(std::int64_t id, const std::string& xml, const char* especie) {
        // The key starts right after Id="NFe or Id="CTe, which is 7 characters, and is 44 long.
        // The XML must carry that attribute, and an especie other than NFE is searched as a CT-e.
        const auto i = xml.find(std::string("Id=\"") + (especie == std::string("NFE") ? "NFe" : "CTe")) + 7;
        const std::string chave = xml.substr(i, 44);
        // The issuer's CNPJ is cut out of the key: 14 characters from offset 6, after two for the
        // state and four for year and month.
        t.Insert("KORVA_FIS.MDE_CONSULTARETORNO",
                 {{"ID_MDE_CONSULTARETORNO", id}, {"CODIGO_EMPRESA", 1}, {"CHAVE", chave}, {"DHEMI", "15/03/2024"},
                  {"TIPO_CONSULTA", especie}, {"SITUACAO", "1"}, {"XML_DOWNLOAD", "S"}, {"XML_EXPORTADO", "S"},
                  {"CNPJ_EMITENTE", chave.substr(6, 14)}});
        t.Insert("KORVA_FIS.MDE_XMLNFE", {{"ID_MDE_XMLNFE", id}, {"ID_MDE_CONSULTARETORNO", id}, {"CHAVE", chave},
                                          {"ARQUIVO_XML", xml}});
    }
};

TEST_F(ImportaRecebido, ANFe400AndACTeReachTheImportWindow) {
    Recebido(1, xmlimport_teste::Fixture("nfe400_tres_itens.xml"), "NFE");
    Recebido(2, xmlimport_teste::Fixture("cte300_tres_componentes.xml"), "CTE");
    uitest::Robot robot;
    for (const char* especie : {"NFE", "CTE"}) {
        // Read again on each pass, so the second one also shows that opening and closing the
        // window took no document off the list.
        std::vector<DocumentoRecebido> docs =
            ListaDocumentosRecebidos(1, core::EncodeDate(2024, 3, 1), core::EncodeDate(2024, 3, 31), false);
        ASSERT_EQ(docs.size(), 2u);
        for (auto& d : docs) d.check = d.especie == especie ? 1 : 0;
        // Counts the openings, since the checks inside the handler would be skipped unnoticed if
        // the window never came up.
        int abertas = 0;
        robot.OnModal("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", [&](ui::Form& f) {
            auto& w = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(f);
            ++abertas;
            EXPECT_EQ(F_Nota_Entrada_DE_PARA_Produtos_V3_Novo, &w);
            EXPECT_EQ(w.nEspecie, especie);
            EXPECT_EQ(w.CodigoEmpresa, 1);
            EXPECT_EQ(w.UfEmpresa, "MS");
            EXPECT_EQ(w.Documento().chave.size(), 44u);
            EXPECT_EQ(w.nChaveAcesso, w.Documento().chave);
            if (especie == std::string("NFE")) {
                EXPECT_EQ(w.codigo_fornecedor, 10);
                EXPECT_EQ(w.CNPJEmitente, xmlimport_teste::kCnpjFornecedor);
            }
            robot.Click(*w.B_Sair);
        });
        LogRecebidos log;
        EXPECT_TRUE(GeraNotasEntrada(1, docs, log, AbreJanelaImportacao(nullptr))) << especie;
        EXPECT_EQ(abertas, 1) << especie;
        EXPECT_TRUE(log.Linhas().empty()) << (log.Linhas().empty() ? "" : log.Linhas()[0].texto);
        EXPECT_EQ(F_Nota_Entrada_DE_PARA_Produtos_V3_Novo, nullptr);
    }
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA").Integer(), 0);
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR").Integer(), 0);
}

}  // namespace
