// Selvora's standalone invoice as a printer file: its bytes and the pages they read back
// to, the body of 12 lines a page carried over, and the recording once the bytes were
// delivered.
#include <algorithm>
#include <memory>

#include "layouts/nota_avulsa/Selvora.h"
#include "layouts/tests/AvulsaFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/core/Format.h"
#include "platform/print/PdfRenderer.h"
#include "platform/print/PrintSession.h"
#include "platform/print/TextRenderer.h"
#include "shell/GlobalListas.h"
#include "shell/Variant.h"
#include "platform/print/tests/GoldenFile.h"
#include "platform/print/tests/PdfInspect.h"

namespace layouts_testes {
namespace {

// A printer that reads the invoice's situation while it takes the file.
class EspiaArquivo : public print::PrintSink {
public:
    explicit EspiaArquivo(std::function<void()> f) : f_(std::move(f)) {}
    void Deliver(const print::PrintDocument&, const Target&) override { f_(); }
    void DeliverPdf(const std::string&, const std::string&, const Target&) override { f_(); }

private:
    std::function<void()> f_;
};

class AvulsaSelvora : public FormaAvulsa {
protected:
    void SetUp() override {
        FormaAvulsa::SetUp();
        // Selvora reads the titles by their own invoice column.
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = 201 WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 2011 AND 2013");
    }
    // The pages the file read back to, and the file's bytes.
    const print::PrintDocument& Imprime(const std::vector<int>& notas) {
        Roda(&ImprimeNotaAvulsaSelvora, notas);
        return impressao.Sink().Documents().back();
    }
    const std::string& Bytes() { return impressao.Sink().PrinterFiles().back(); }
    static int Linhas(const std::string& bytes) {
        int n = 0;
        for (std::size_t i = bytes.find("\r\n"); i != std::string::npos; i = bytes.find("\r\n", i + 2)) n++;
        return n;
    }
};

TEST_F(AvulsaSelvora, TheFileIsThePrintersBytesAndReadsBackToItsCells) {
    // Two titles of one date and value print as one; one without a date "C/APRES"; the
    // discounts by their kind.
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 2014}, {"NUMERO_TITULO", "201-4"}, {"VALOR", 223.95},
                                          {"DATA_VENCIMENTO", "12/04/2024"}, {"SEQUENCIAL_NOTA_SAIDA", 201}});
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 2015}, {"NUMERO_TITULO", "201-5"}, {"VALOR", 10},
                                          {"SEQUENCIAL_NOTA_SAIDA", 201}});
    t.Insert("KORVA_MAT.NOTA_SAIDA_DESCONTO", {{"ID_NOTA_SAIDA_DESCONTO", 901}, {"SEQUENCIAL_NOTA_SAIDA", 201}, {"TIPO", "PR"},
                                               {"PERCENTUAL", 5}, {"VALOR", 26.09}});
    t.Insert("KORVA_MAT.NOTA_SAIDA_DESCONTO", {{"ID_NOTA_SAIDA_DESCONTO", 902}, {"SEQUENCIAL_NOTA_SAIDA", 201}, {"TIPO", "XX"},
                                               {"PERCENTUAL", 12.5}, {"VALOR", 1234.5}});
    const print::PrintDocument& d = Imprime({kAvulsaColvera, kAvulsaEstrangeira});
    ASSERT_EQ(impressao.Sink().PrinterFiles().size(), 1u);
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_FALSE(job.Aberto());
    EXPECT_TRUE(impressao.Policy().SetupsAsked().empty()) << "the print component is not used";
    const std::string& b = Bytes();
    const std::string pasta = KORVA_LAYOUTS_GOLDEN_DIR;
    EXPECT_EQ(print::testing::CompareWithGolden(pasta, "avulsa_selvora.escp", b), "");
    EXPECT_EQ(print::testing::CompareWithGolden(pasta, "avulsa_selvora.txt", print::RenderTextPages(d)), "");
    std::string pdf;
    for (const auto& p : print::testing::InspectPdf(print::RenderPdf(d)))
        for (const std::string& s : p.texts) pdf += s + "\n";
    EXPECT_EQ(print::testing::CompareWithGolden(pasta, "avulsa_selvora.pdf.txt", pdf), "");
    // The bytes: the codes of the page's first lines, CP1252, CR LF, 36 lines.
    EXPECT_EQ(b.substr(0, 12), "\x1b" "0\r\n\x1b" "2\r\n\x1bG\r\n");
    EXPECT_EQ(b.substr(12, 4), "\x1b\x12  ");
    EXPECT_NE(b.find("SERVI\xC7O DE DESOSSA"), std::string::npos) << "accents as stored, in CP1252";
    EXPECT_NE(b.find("MANH\xC3 PORTARIA"), std::string::npos);
    EXPECT_EQ(b.find("\xC3\x87"), std::string::npos) << "no UTF-8";
    EXPECT_EQ(Linhas(b), 36);
    EXPECT_EQ(b.substr(b.size() - 2), "\r\n");
    // The cells, columns counted without the codes.
    EXPECT_EQ(Em(d, 4, 70, 8), "    4101");
    EXPECT_EQ(Em(d, 8, 61, 10), "13/03/2024");
    EXPECT_EQ(Em(d, 11, 9, 44) + "|" + Em(d, 11, 57, 9), "AÇOUGUE BOA CARNE LTDA" + std::string(22, ' ') + "|79000-000");
    EXPECT_EQ(Em(d, 12, 9, 21) + "|" + Em(d, 12, 57, 6), "RUA DAS PALMEIRAS 120|CENTRO");
    EXPECT_EQ(Em(d, 13, 9, 12) + "|" + Em(d, 13, 57, 2), "CAMPO GRANDE|SP");
    EXPECT_EQ(Em(d, 14, 9, 23) + "|" + Em(d, 14, 56, 12), "11.222.333/0001-81     |110042490114");
    // By hand: 12,345 kg (12 by the mask) x 19,90 = 245,67, ending at the 70th character.
    EXPECT_EQ(core::TrimRight(Linha(d, 17)),
              "       12 PICANHA BOVINA RESFRIADA                 19,9000      245,67");
    EXPECT_EQ(Em(d, 18, 61, 10), "    276,17");
    EXPECT_EQ(Em(d, 19, 11, 38), "SERVIÇO DE DESOSSA, TOALETE E PORCIONA") << "its first 38";
    EXPECT_EQ(core::TrimRight(Linha(d, 20)),
              "  DESCONTO PROMOCIONAL (  5,00% )                                26,09");
    EXPECT_EQ(core::TrimRight(Linha(d, 21)), "   ( 12,50% )                                                 1.234,50")
        << "a kind without a name";
    EXPECT_EQ(core::TrimRight(Linha(d, 22)), "            VENCIMENTO(s):");
    EXPECT_EQ(core::TrimRight(Linha(d, 23)), "             12/04/2024  -        223,95");
    EXPECT_EQ(core::TrimRight(Linha(d, 24)), "             13/05/2024  -        223,95");
    EXPECT_EQ(core::TrimRight(Linha(d, 25)), "             12/06/2024  -        223,94");
    EXPECT_EQ(core::TrimRight(Linha(d, 26)), "             C/APRES  -         10,00");
    EXPECT_EQ(core::TrimRight(Linha(d, 27)), "") << "the 12/04 titles as one";
    EXPECT_EQ(core::TrimRight(Linha(d, 31)), " ENTREGAR PELA MANHÃ PORTARIA 2 - DOCA 4");
    EXPECT_EQ(core::TrimRight(Linha(d, 33)), std::string(57, ' ') + "      671,84") << "ending at the 69th";
    // Only the first invoice prints and is marked; with the form counter at 0 nothing else changes.
    EXPECT_EQ(Estado(kAvulsaColvera) + Estado(kAvulsaEstrangeira), "IG");
    EXPECT_EQ(Numero(kAvulsaColvera) + " " + Texto("SELECT SERIE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 201"),
              "4101 1");
}

TEST_F(AvulsaSelvora, TwelveBodyLinesAPageThenTheAmountGoesOn) {
    struct Caso {
        int itens, titulos;
        int paginas;
        int linhaTransportar;  // on the first page (0: none)
        const char* deTransporte;  // the second page's line 17
        const char* linha18;
    } casos[] = {
        {12, 0, 2, 29, "", ""},  // the second page: the header, an empty body and the foot
        {13, 0, 2, 29, "       DE TRANSPORTE                                              120,00", "        1 PICANHA"},
        // The due-date heading takes the 12th line: the title after it is the page's 13th.
        {11, 2, 2, 30, "       DE TRANSPORTE                                              110,00", "             12/05/2024"},
        {9, 1, 1, 0, "", ""},
        // Past the 144 lines the pages reckoned ahead: every page still 36 lines.
        {144, 0, 14, 29, "       DE TRANSPORTE                                              120,00", "        1 PICANHA"},
    };
    int seq = 500;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.itens) + " + " + std::to_string(c.titulos));
        ++seq;
        Avulsa(seq, 4, 4000 + seq, c.itens);
        for (int k = 0; k < c.titulos; ++k)
            t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", seq * 10 + k}, {"VALOR", 5 + k},
                                                  {"DATA_VENCIMENTO", "12/0" + std::to_string(4 + k) + "/2024"},
                                                  {"SEQUENCIAL_NOTA_SAIDA", seq}});
        const print::PrintDocument& d = Imprime({seq});
        ASSERT_EQ(static_cast<int>(d.pages.size()), c.paginas);
        EXPECT_EQ(Linhas(Bytes()), 36 * c.paginas) << "every page 36 lines";
        if (c.linhaTransportar) {
            EXPECT_EQ(core::TrimRight(Linha(d, c.linhaTransportar, 0)),
                      "     A TRANSPORTAR                                              " +
                          std::string(c.itens == 11 ? "110,00" : "120,00"));
            EXPECT_EQ(core::TrimRight(Linha(d, 17, 1)), c.deTransporte);
            EXPECT_EQ(core::TrimRight(Linha(d, 18, 1)).substr(0, std::string(c.linha18).size()), c.linha18);
        }
        const int ultima = c.paginas - 1;
        EXPECT_EQ(core::Trim(Linha(d, 33, ultima)), core::FormatFloat("#,##0.00", 10.0 * c.itens));
        EXPECT_EQ(core::Trim(Linha(d, 4, ultima)), std::to_string(4000 + seq)) << "the header on every page";
    }
}

TEST_F(AvulsaSelvora, TheFootPrintsTheRemarksFirst165AndTheNamesAndDescriptionsAreCut) {
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = RPAD('A', 55, 'A') || RPAD('B', 55, 'B') || "
           "RPAD('C', 55, 'C') || RPAD('D', 35, 'D') WHERE SEQUENCIAL_NOTA_SAIDA = 201");
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET RAZAO_SOCIAL = RPAD('N', 50, 'N') WHERE CODIGO_CLIENTE = 10");
    t.Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = RPAD('P', 50, 'P') WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 20101");
    const print::PrintDocument& d = Imprime({kAvulsaColvera});
    EXPECT_EQ(core::TrimRight(Linha(d, 31)), " " + std::string(55, 'A'));
    EXPECT_EQ(core::TrimRight(Linha(d, 32)), " " + std::string(55, 'B'));
    EXPECT_EQ(core::TrimRight(Linha(d, 33)), " " + std::string(55, 'C') + "       671,84") << "no D: 165 characters";
    EXPECT_EQ(Em(d, 11, 9, 48), std::string(44, 'N') + "    ") << "the name in 44";
    EXPECT_EQ(Em(d, 17, 11, 39), std::string(38, 'P') + " ") << "the description in 38";
}

TEST_F(AvulsaSelvora, TheInvoiceIsMarkedOnlyOnceTheFileWasDelivered) {
    // While the printer takes the file nothing is written yet.
    std::string naEntrega;
    auto antes = print::Session().SetSink(std::make_shared<EspiaArquivo>([&] { naEntrega = Estado(kAvulsaColvera); }));
    Roda(&ImprimeNotaAvulsaSelvora, {kAvulsaColvera});
    EXPECT_EQ(naEntrega + Estado(kAvulsaColvera), "GI");
    // A printer that refuses it: nothing written.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 201");
    print::Session().SetSink(std::make_shared<Desligada>());
    EXPECT_THROW(Roda(&ImprimeNotaAvulsaSelvora, {kAvulsaColvera}), core::Exception);
    EXPECT_EQ(Estado(kAvulsaColvera), "G");
    print::Session().SetSink(antes);
    // A reprint is written and marked again; with the form counter on, series 'U' and the
    // stored number.
    struct Caso {
        const char* controla;
        const char* situacao;
        const char* gravado;
    } casos[] = {{"0", "I", "I 4101 1"}, {"1", "G", "I 4101 U"}, {"NULL", "I", "I 4101 U"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.controla);
        t.Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_FORMULARIO = ") + c.controla);
        t.Exec(std::string("UPDATE KORVA_MAT.NOTA_SAIDA SET SERIE = '1', SITUACAO = '") + c.situacao +
               "' WHERE SEQUENCIAL_NOTA_SAIDA = 201");
        const std::size_t n = impressao.Sink().PrinterFiles().size();
        Imprime({kAvulsaColvera});
        EXPECT_EQ(impressao.Sink().PrinterFiles().size(), n + 1);
        EXPECT_EQ(Estado(kAvulsaColvera) + " " + Numero(kAvulsaColvera) + " " +
                      Texto("SELECT SERIE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 201"),
                  c.gravado);
        EXPECT_EQ(Em(impressao.Sink().Documents().back(), 4, 70, 8), "    4101");
    }
    // Key 0 alone, each invoice with its own customer: another key's lower invoice is not the first.
    InsereClausulaIn(1, Variant(std::int64_t(kAvulsaColvera)));
    const print::PrintDocument& s = Imprime({kAvulsaSenvara});
    EXPECT_EQ(Em(s, 4, 70, 8) + "|" + Em(s, 11, 9, 13), "    7101|JOÃO DA SILVA");
    EXPECT_EQ(Texto("SELECT SERIE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 202"), "1")
        << "the form counter's recording writes its invoice only";
    // Nothing selected: nothing sent.
    const std::size_t n = impressao.Sink().PrinterFiles().size();
    Roda(&ImprimeNotaAvulsaSelvora, {kAvulsaAutomatica});
    EXPECT_EQ(impressao.Sink().PrinterFiles().size(), n) << "not a standalone invoice";
}

}  // namespace
}  // namespace layouts_testes
