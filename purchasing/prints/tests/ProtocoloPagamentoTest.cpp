// The payment protocol of a purchase invoice: its titles (not an advance's, through the
// due-date rows when the invoice has them) by due date, each with the supplier, the invoice
// and the favoured party's bank account where it has one; an invoice without such titles
// gets the warning instead of the preview.
#include <gtest/gtest.h>

#include <string>

#include "platform/print/PrintPolicy.h"
#include "platform/print/tests/GoldenFile.h"
#include "platform/print/tests/PdfInspect.h"
#include "purchasing/prints/tests/PaginasRelatorio.h"
#include "purchasing/prints/U_Relatorio_Protocolo_Pagamento.h"
#include "purchasing/tests/BaseCompras.h"

namespace {

using compras_teste::Pagina;
using compras_teste::SemEmissao;

using compras_teste::Dia;

class ProtocoloPagamento : public ::testing::Test, protected compras_teste::BaseCompras {
protected:
    ProtocoloPagamento() {
        t.Exec("UPDATE KORVA_VEN.ENTIDADE SET ENDERECO = 'RUA DOS FRIGORIFICOS', NUMERO = '120', CEP = '01234-000', "
               "BAIRRO = 'CENTRO', CIDADE = 'SAO PAULO' WHERE ID_ENTIDADE = 100");
        t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET NOME_FANTASIA = 'FRIGOSUL', CODIGO_BANCO = 341, CODIGO_AGENCIA = '0123', "
               "DIGITO_AGENCIA = '4', CONTA_CORRENTE = '56789', DIGITO_CONTA_CORRENTE = '0' WHERE CODIGO_FORNECEDOR = 10");
        // Supplier 11 is the favoured party of one title and has no bank.
        t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET CODIGO_BANCO = 0 WHERE CODIGO_FORNECEDOR = 11");
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 341}, {"NOME", "BANCO ITAU"}});
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 1}, {"NOME", "BANCO DO BRASIL"}});
        t.Insert("KORVA_FIN.ESPECIE_TITULO", {{"SEQUENCIAL_ESPECIE_TITULO", 1}, {"CODIGO_ESPECIE", "DP"}, {"DESCRICAO", "DUPLICATA"}});
        t.Insert("KORVA_FIN.ESPECIE_TITULO", {{"SEQUENCIAL_ESPECIE_TITULO", 2}, {"CODIGO_ESPECIE", "BL"}, {"DESCRICAO", "BOLETO"}});
        Nota(1, {{"VALOR_TOTAL", 1500.0}, {"ESPECIE", "NFE"}});
        Nota(2, {{"VALOR_TOTAL", 300.0}});
        Nota(3, {{"VALOR_TOTAL", 300.0}});
        // Invoice 1: three titles on banks 341 and 1, out of due-date order, one favouring
        // supplier 11; an advance's title and another invoice's are left out.
        Titulo(11, 1, "1001/3", 500.25, Dia(10, 5), 341, {});
        Titulo(12, 1, "1001/1", 499.75, Dia(10, 4), 1, {{"CODIGO_FAVORECIDO", 11}});
        Titulo(13, 1, "1001/2", 500.00, Dia(25, 4), 341, {{"OBSERVACAO", "PAGAR SOMENTE COM A NOTA"}});
        Titulo(14, 1, "ADIANT", 100.00, Dia(1, 4), 341, {{"ORIGEM", "A"}});
        Titulo(15, 2, "2001/1", 300.00, Dia(1, 4), 341, {});
        // Invoice 3 has only an advance's title.
        Titulo(16, 3, "ADIANT3", 300.00, Dia(1, 4), 341, {{"ORIGEM", "A"}});
    }
    void Titulo(int chave, int nota, const std::string& numero, double valor, core::TDateTime vencimento, int banco,
                const testing_db::Row& extra) {
        testing_db::Row r{{"SEQUENCIAL_TITULO_PAGAR", chave},
                          {"SEQUENCIAL_NOTA_ENTRADA", nota},
                          {"NUMERO_TITULO", numero},
                          {"VALOR", valor},
                          {"DATA_VENCIMENTO", vencimento},
                          {"DATA_EMISSAO", Dia(9, 3)},
                          {"CODIGO_EMPRESA", 1},
                          {"CODIGO_EMPRESA_LOCAL", 1},
                          {"CODIGO_BANCO", banco},
                          {"NUMERO_TITULO_BANCO", "NB" + std::to_string(chave)},
                          {"SEQUENCIAL_ESPECIE_TITULO", 1},
                          {"ORIGEM", "M"}};
        testing_db::Junta(r, extra);
        t.Insert("KORVA_FIN.TITULO_PAGAR", r);
    }
    static std::string Texto(const std::string& pdf) {
        std::string s;
        for (const auto& p : print::testing::InspectPdf(pdf))
            for (const std::string& x : p.texts) s += x + "|";
        return s;
    }
    static int Vezes(const std::string& texto, const std::string& x) {
        int n = 0;
        for (auto p = texto.find(x); p != std::string::npos; p = texto.find(x, p + 1)) ++n;
        return n;
    }
};

TEST_F(ProtocoloPagamento, ThreeTitlesOfTwoBanksByDueDate) {
    TF_Relatorio_Protocolo_Pagamento r;
    ASSERT_TRUE(r.Abre(1));
    EXPECT_EQ(r.Q_Protocolo->RecordCount(), 3);
    const std::string texto = Texto(r.Pdf());
    for (const char* esperado :
         {"Protocolo de Pagamento", "Vencimento:|10/04/2024", "CNPJ:|11.222.333/0001-81",
          "Fornecedor:|10 - FRIGOSUL FORNECEDORA LTDA|FRIGOSUL|RUA DOS FRIGORIFICOS, 120|CEP 01234-000 - CENTRO - SAO "
          "PAULO - SP",
          "Número Boleto:|NB12", "Valor:|499,75", "Valor:|500,00", "Valor:|500,25", "Nota Entrada:|5001|NFE",
          "Data Entrada:|10/03/2024", "Categoria:|1 - COMPRA DE MERCADORIAS", "Valor Nota:|1.500,00",
          "PAGAR SOMENTE COM A NOTA", "341 - BANCO ITAU", "0123", "56789", "Autorização", "Conferência", "Recepção"})
        EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
    // By due date: 10/04 (1001/1), 25/04 (1001/2), 10/05 (1001/3).
    EXPECT_LT(texto.find("1001/1"), texto.find("1001/2"));
    EXPECT_LT(texto.find("1001/2"), texto.find("1001/3"));
    EXPECT_EQ(Vezes(texto, "ADIANT"), 0);
    EXPECT_EQ(Vezes(texto, "2001/1"), 0);
    // The title favouring supplier 11 (no bank) shows no account: two blocks carry one.
    EXPECT_EQ(Vezes(texto, "341 - BANCO ITAU"), 2);
    EXPECT_EQ(Vezes(texto, "Agência:"), 2);
    EXPECT_EQ(Vezes(texto, "Autorização"), 3);
    // Two to a page.
    EXPECT_EQ(print::testing::InspectPdf(r.Pdf()).size(), 2u);
}

TEST_F(ProtocoloPagamento, DueDateRowsChooseTheTitlesAndAnAdvanceAloneHasNoProtocol) {
    t.Insert("KORVA_MAT.VENCIMENTOS_NOTA", {{"SEQUENCIAL_NOTA_ENTRADA", 2}, {"SEQUENCIAL_TITULO_PAGAR", 13}});
    TF_Relatorio_Protocolo_Pagamento r;
    ASSERT_TRUE(r.Abre(2));
    EXPECT_EQ(r.Q_Protocolo->RecordCount(), 1);
    EXPECT_EQ(r.Q_Protocolo->FieldByName("CHAVE")->AsInteger(), 13);
    EXPECT_FALSE(r.Abre(3));
    robot.ExpectMessage(ui::mtWarning, kSemProtocolo);
    ImprimeProtocoloPagamento(3, 1058);
    EXPECT_EQ(robot.PendingExpectations(), 0);
    // An invoice with titles goes to the preview.
    bool previa = false;
    robot.OnModal("TF_Preview", [&](ui::Form& w) {
        previa = true;
        w.Close();
    });
    ImprimeProtocoloPagamento(1, 1058);
    EXPECT_TRUE(previa);
}

// The protocol of three titles on two banks as it is laid out and as its PDF reads, page by page.
TEST_F(ProtocoloPagamento, TheLayoutOfThreeTitlesMatchesItsGoldenPages) {
    TF_Relatorio_Protocolo_Pagamento r;
    r.MostraLogotipo = false;
    ASSERT_TRUE(r.Abre(1));
    const std::string pdf = r.Pdf();
    std::string paginas;
    int n = 0;
    for (const print::report::LaidOutPage& p : r.Relatorio().Prepare())
        paginas += "--- page " + std::to_string(++n) + "\n" + Pagina(p);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(print::testing::CompareWithGolden(KORVA_PURCHASING_PRINTS_GOLDEN_DIR, "protocolo.txt", paginas), "");
    std::string texto;
    for (const auto& pagina : print::testing::InspectPdf(pdf)) {
        texto += "--- page\n";
        for (const std::string& s : pagina.texts) texto += SemEmissao(s) + "\n";
    }
    EXPECT_EQ(print::testing::CompareWithGolden(KORVA_PURCHASING_PRINTS_GOLDEN_DIR, "protocolo.pdf.txt", texto), "");
}

// In Paraguay the invoice number follows the tax authority's mask.
TEST_F(ProtocoloPagamento, ParaguayMasksTheInvoiceNumber) {
    TF_Relatorio_Protocolo_Pagamento r(5860);
    ASSERT_TRUE(r.Abre(1));
    EXPECT_NE(Texto(r.Pdf()).find("Nota Entrada:|000-000-0005001|NFE"), std::string::npos);
    TF_Relatorio_Protocolo_Pagamento brasil;
    ASSERT_TRUE(brasil.Abre(1));
    EXPECT_NE(Texto(brasil.Pdf()).find("Nota Entrada:|5001|NFE"), std::string::npos);
}

}  // namespace
