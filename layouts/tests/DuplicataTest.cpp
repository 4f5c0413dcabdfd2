// The trade bills from the invoiced-notes list's "&Duplicata": the printer files of fendrix,
// meroka and quintarel line by line, byte for byte, and the bills of lotavia and vastrel on
// the bill job by their cells; which titles each marks printed, and only once printed.
#include <iostream>
#include <memory>

#include "invoicing/invoiced_notes/ImpressaoNotas.h"
#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "layouts/duplicata/Duplicata.h"
#include "layouts/tests/NotasFixture.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Text.h"
#include "platform/print/Charset.h"
#include "platform/print/Extenso.h"
#include "platform/print/PrintSession.h"
#include "platform/print/tests/GoldenFile.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts_testes {
namespace {

// The file's CP1252 bytes as UTF-8 (the letters these bills hold are Latin-1's).
std::string DeCp1252(const std::string& bytes) {
    std::u32string u;
    for (unsigned char c : bytes) u.push_back(c);
    return print::EncodeUtf8(u);
}

class Duplicatas : public NotasFixture {
protected:
    TF_Nota_Faturada* lista = nullptr;

    void SetUp() override {
        NotasFixture::SetUp();
        t.Exec("UPDATE KORVA_VEN.CLIENTE SET BAIRRO_COBRANCA = 'VILA OPERARIA', ENDERECO_COBRANCA = 'RUA DA COBRANCA', "
               "NUMERO_COBRANCA = '9', CEP_COBRANCA = '79001-000', CIDADE_COBRANCA = 'DOURADOS', UF_COBRANCA = 'MS' "
               "WHERE CODIGO_CLIENTE = 11");
        // Load list 5: the company's customer's order in two instalments, a person's in one,
        // each invoiced by the run, which makes the titles and their bills ('G').
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1}, {"USERNAME", UsuarioAtual()}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 1}, {"DESCRICAO", "CARTEIRA"}, {"TIPO", "CA"}});
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 5}, {"CODIGO_EMPRESA", 1}, {"SITUACAO", "F"}});
        testing_db::Pedido(t, 50, {{"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", 10}, {"SEQUENCIAL_ROMANEIO", 5},
                                   {"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"QUANTIDADE_PARCELAS", 2},
                                   {"ID_ESPECIE_COBRANCA", 1}},
                           {{{"SEQUENCIAL_PRODUTO", 1}, {"TIPO_UNIDADE_MEDIDA", "P"}, {"QUANTIDADE_FATURAR", 2},
                             {"QUANTIDADE_PESO", 32}, {"VALOR_UNITARIO", 66.26}, {"DESCONTO", 10}},
                            {{"SEQUENCIAL_PRODUTO", 2}, {"TIPO_UNIDADE_MEDIDA", "P"}, {"QUANTIDADE_FATURAR", 1},
                             {"QUANTIDADE_PESO", 8.5}, {"VALOR_UNITARIO", 32.49}}});
        testing_db::Pedido(t, 51, {{"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", 11}, {"SEQUENCIAL_ROMANEIO", 5},
                                   {"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"QUANTIDADE_PARCELAS", 1},
                                   {"ID_ESPECIE_COBRANCA", 1}},
                           {{{"SEQUENCIAL_PRODUTO", 2}, {"TIPO_UNIDADE_MEDIDA", "P"}, {"QUANTIDADE_FATURAR", 1},
                             {"QUANTIDADE_PESO", 10}, {"VALOR_UNITARIO", 32.49}}});
        t.Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(5); END;");
    }
    void TearDown() override {
        ui::FreeAndNil(F_Nota_Faturada);
        NotasFixture::TearDown();
    }

    void Abre() {
        lista = ui::CreateForm<TF_Nota_Faturada>(ui::Application, F_Nota_Faturada,
                                                 TContextoNotaFaturada{[] {
                                                     TBancadaNotas b;
                                                     b.romaneio = 5;
                                                     b.empresa = 1;
                                                     return b;
                                                 }});
        lista->Show();
    }
    // What "&Duplicata" does on every note of the list, the layout called by its own name
    // (this program links no entry-point table; the scripted session goes by the setting).
    using Layout = void (*)(TF_Nota_Faturada*&);
    void Duplicata(Layout layout, bool frig = true) {
        if (!lista) Abre();
        std::vector<notas_faturadas::TLinhaNota> linhas;
        db::Query& q = *lista->Q_Nota_Fiscal;
        for (q.First(); !q.Eof(); q.Next()) {
            notas_faturadas::TLinhaNota l;
            l.sequencial = q.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger();
            l.frigSoap = frig;
            linhas.push_back(l);
        }
        q.First();
        lista->clausula_in = notas_faturadas::GravaSelecaoDuplicatas(linhas);
        lista->VerificouCondEspeciais = false;
        layout(F_Nota_Faturada);
    }
    std::vector<std::string> Linhas(const std::string& bytes) {
        std::vector<std::string> l;
        std::size_t i = 0;
        for (std::size_t j = bytes.find("\r\n"); j != std::string::npos; j = bytes.find("\r\n", i)) {
            l.push_back(DeCp1252(bytes.substr(i, j - i)));
            i = j + 2;
        }
        EXPECT_EQ(i, bytes.size()) << "every line ends in CR LF";
        return l;
    }
    std::string Situacoes() {
        return t.Scalar("SELECT LISTAGG(SITUACAO_DUPLICATA, '') WITHIN GROUP (ORDER BY SEQUENCIAL_TITULO_RECEBER) "
                        "FROM KORVA_FIN.TITULO_RECEBER")
            .Text();
    }
};

// The bill's amount in words as the component spells it, upper-cased in a to z only.
std::string Extenso(double valor) {
    print::TExtenso e;
    e.SetValue(valor);
    std::string s = e.Text();
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string B(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Fendrix: 36 lines a bill opened by ESC SI, the dispatch closed by ESC DC2; each bill's
// fields on their lines and columns; every title printed marked.
TEST_F(Duplicatas, FendrixWritesEveryBillOfTheDispatchInOnePrinterFile) {
    EXPECT_EQ(Situacoes(), "GGG");
    Duplicata(ImprimeDuplicataFendrix);
    ASSERT_EQ(impressao.Sink().PrinterFiles().size(), 1u);
    const std::vector<std::string> l = Linhas(impressao.Sink().PrinterFiles().back());
    ASSERT_EQ(l.size(), 3u * 36 + 1);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(l[static_cast<std::size_t>(c * 36)], "\x1b\x0f") << "bill " << c + 1;
    EXPECT_EQ(l.back(), "\x1b\x12");
    const std::string emissao = "13/03/2024";
    const struct {
        int linha;
        std::string texto;
    } celulas[] = {
        {6, B(90) + emissao},
        {10, B(38) + "000008" + B(17) + "1.092,23" + B(17) + "8-1" + B(9) + "12/04/2024"},
        {17, B(47) + "AÇOUGUE BOA CARNE LTDA"},
        {18, B(47) + "RUA DAS PALMEIRAS 120"},
        {19, B(47) + "CAMPO GRANDE" + B(54) + "SP"},
        {20, B(47) + "CAMPO GRANDE - SP" + B(43) + "79000-000"},
        {21, B(47) + "RUA DAS PALMEIRAS 120"},
        {22, B(47) + "11.222.333/0001-81" + B(43) + "110042490114"},
        // The accent keeps its case inside the upper-case line.
        {25, B(47) + "MIL E NOVENTA E DOIS REAIS E VINTE E TRêS CENTAVOS"},
        {26, B(47)},
        {27, B(47)},
        {36 + 10, B(38) + "000008" + B(17) + "1.092,23" + B(17) + "8-2" + B(9) + "12/05/2024"},
        {72 + 10, B(38) + "000009" + B(17) + "324,90" + B(17) + "9-1" + B(9) + "12/04/2024"},
        {72 + 22, B(47) + "123.456.789-09" + B(43) + "ISENTO"},
    };
    for (const auto& c : celulas) EXPECT_EQ(l[static_cast<std::size_t>(c.linha - 1)], c.texto) << "line " << c.linha;
    for (int n : {2, 3, 4, 5, 7, 8, 9, 11, 16, 23, 24, 28, 36}) EXPECT_EQ(l[static_cast<std::size_t>(n - 1)], "") << n;
    EXPECT_EQ(Extenso(1092.23), "MIL E NOVENTA E DOIS REAIS E VINTE E TRêS CENTAVOS");
    EXPECT_EQ(Situacoes(), "III");
    // The pages read back for whatever shows them: one page a bill.
    EXPECT_EQ(impressao.Sink().Documents().back().pages.size(), 3u);
}

// Marking: 'G' to 'I' once the bytes were delivered; a title already 'I' printed again and
// left 'I'; a refused delivery marks nothing; quintarel marks nothing.
TEST_F(Duplicatas, OnlyDeliveredBillsOfGeneratedTitlesAreMarked) {
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'I' WHERE NUMERO_TITULO = '8-2'");
    Duplicata(ImprimeDuplicataMeroka);
    EXPECT_EQ(Linhas(impressao.Sink().PrinterFiles().back()).size(), 3u * 36 + 1) << "the printed one too";
    EXPECT_EQ(Situacoes(), "III");

    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'G' WHERE SITUACAO_DUPLICATA IS NOT NULL");
    Duplicata(ImprimeDuplicataQuintarel);
    EXPECT_EQ(Situacoes(), "GGG");

    print::Session().SetSink(std::make_shared<Desligada>());
    EXPECT_ANY_THROW(Duplicata(ImprimeDuplicataFendrix));
    EXPECT_EQ(Situacoes(), "GGG");
}

// Meroka's lines; quintarel's by its own statement, the address completed to 66 before the
// district.
TEST_F(Duplicatas, MerokaAndQuintarelPlaceTheirFieldsOnTheirLines) {
    Duplicata(ImprimeDuplicataMeroka);
    std::vector<std::string> l = Linhas(impressao.Sink().PrinterFiles().back());
    EXPECT_EQ(l[7], B(90) + "13/03/2024");
    EXPECT_EQ(l[10], B(38) + "000008" + B(17) + "1.092,23" + B(17) + "8-1" + B(9) + "12/04/2024");
    EXPECT_EQ(l[15], B(47) + "AÇOUGUE BOA CARNE LTDA");
    EXPECT_EQ(l[17], B(47) + "CAMPO GRANDE" + B(11) + "SP" + B(8) + "79000-000");
    EXPECT_EQ(l[18], B(47) + "CAMPO GRANDE - SP");
    EXPECT_EQ(l[19], B(47) + "11.222.333/0001-81" + B(43) + "110042490114");
    EXPECT_EQ(l[21], B(47) + "MIL E NOVENTA E DOIS REAIS E VINTE E TRêS CENTAVOS");

    // Quintarel bills the titles its links tie to the note and its order; a note without
    // titles is billed by its payment condition, each instalment worth the note.
    t.Exec("UPDATE KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_PEDIDO = 50 "
           "WHERE SEQUENCIAL_NOTA_SAIDA = (SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 50)");
    t.Insert("KORVA_VEN.CONDICAO_PAGAMENTO", {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 1}, {"DESCRICAO", "30/60"}});
    t.Insert("KORVA_VEN.PARCELA_CONDICAO", {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 1}, {"PARCELA", 1}, {"DIAS", 30}});
    t.Insert("KORVA_VEN.PARCELA_CONDICAO", {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 1}, {"PARCELA", 2}, {"DIAS", 60}});
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_CONDICAO_PAGAMENTO = 1 WHERE SEQUENCIAL_PEDIDO = 51");
    t.Exec("DELETE FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = "
           "(SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '9-1')");
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET ENDERECO = '" + std::string(70, 'E') + "' WHERE CODIGO_CLIENTE = 11");
    Duplicata(ImprimeDuplicataQuintarel);
    l = Linhas(impressao.Sink().PrinterFiles().back());
    ASSERT_EQ(l.size(), 4u * 36 + 1);
    EXPECT_EQ(l[6], B(98) + "13/03/2024");
    EXPECT_EQ(l[10], B(35) + "000008" + B(17) + "1.092,23" + B(17) + "8-1" + B(13) + "12/04/2024");
    EXPECT_EQ(l[16], B(39) + core::Copy("RUA DAS PALMEIRAS 120" + B(66), 1, 66) + B(10) + "CENTRO");
    EXPECT_EQ(l[17], B(39) + core::Copy("CAMPO GRANDE" + B(62), 1, 62) + B(3) + "SP" + B(8) + "79000-000");
    EXPECT_EQ(l[18], B(39) + "CAMPO GRANDE - SP");
    EXPECT_EQ(l[19], B(39) + "11.222.333/0001-81" + B(44) + "110042490114");
    EXPECT_EQ(l[72 + 10], B(35) + "000009" + B(17) + "324,90" + B(17) + "9" + B(13) + "12/04/2024");
    EXPECT_EQ(l[108 + 10], B(35) + "000009" + B(17) + "324,90" + B(17) + "9" + B(13) + "12/05/2024");
    EXPECT_EQ(l[72 + 16], B(39) + std::string(66, 'E') + B(10) + "CENTRO") << "cut to 66 before the district";
}

// A dispatch without any bill still sends its closing line.
TEST_F(Duplicatas, ADispatchWithoutBillsSendsTheClosingLine) {
    Duplicata(ImprimeDuplicataFendrix, false);
    ASSERT_EQ(impressao.Sink().PrinterFiles().size(), 1u);
    EXPECT_EQ(impressao.Sink().PrinterFiles().back(), "\x1b\x12\r\n");
}

// Lotavia: the conditions asked once per dispatch, the titles of the notes when no caller
// filled key 2, a bill per title on the bill job, marked once it printed.
TEST_F(Duplicatas, LotaviaAsksItsConditionsOncePrintsABillPerTitleAndMarksWhatPrinted) {
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = DATA_EMISSAO WHERE NUMERO_TITULO = '9-1'");
    robot.ExpectInput("", "7,5");
    impressao.Policy().CancelNextSetup();
    Duplicata(ImprimeDuplicataLotavia);
    ASSERT_EQ(impressao.Sink().Documents().size(), 2u) << "the bill whose set-up was cancelled is not printed";
    EXPECT_EQ(Situacoes(), "GII");
    EXPECT_EQ(lista->CondEspeciais, "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 7,5 AO MES");
    EXPECT_TRUE(lista->VerificouCondEspeciais);
    const print::PrintDocument& d = impressao.Sink().Documents()[0];
    const struct {
        int linha, coluna;
        std::string texto;
    } celulas[] = {
        {7, 56, "13 DE MARçO DE 2024"},
        {9, 7, "MARçO"},
        {9, 22, "2024"},
        {11, 29, "8-2"},
        {11, 38, "R$"},
        {11, 41, "  1.092,23"},
        {11, 62, "12/05/2024"},
        {14, 38, "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 7,5 AO MES"},
        {15, 39, "AÇOUGUE BOA CARNE LTDA"},
        {16, 39, "RUA DAS PALMEIRAS 120"},
        {17, 39, "CAMPO GRANDE"},
        {20, 39, "11.222.333/0001-81"},
        {22, 38, "MIL E NOVENTA E DOIS REAIS E VINTE E TRES C"},
        {23, 38, "ENTAVOS " + std::string(35, '*')},
        {24, 38, std::string(43, '*')},
        {33, 29, "REPRESENTANTE.:"},
    };
    for (const auto& c : celulas)
        EXPECT_EQ(Em(d, c.linha, c.coluna, core::Length(c.texto)), c.texto) << c.linha << "," << c.coluna;
    // The person's title due on its issue date, with its CPF and billing district.
    const print::PrintDocument& p = impressao.Sink().Documents()[1];
    EXPECT_EQ(Em(p, 11, 62, 10), "C/Apresen.");
    EXPECT_EQ(Em(p, 20, 39, 14), "123.456.789-09");
    EXPECT_EQ(Em(p, 19, 39, 13), "VILA OPERARIA");
    EXPECT_EQ(Em(p, 18, 39, 40), "RUA DA COBRANCA 9 - CEP.79001-000 - DOUR");

    // The same dispatch asks no more; a new one with an empty answer prints no sentence.
    ImprimeDuplicataLotavia(F_Nota_Faturada);
    robot.ExpectInput("", "  ");
    Duplicata(ImprimeDuplicataLotavia);
    EXPECT_EQ(lista->CondEspeciais, "");
    EXPECT_EQ(core::Trim(Em(impressao.Sink().Documents().back(), 14, 30, 60)), "");
}

// Vastrel: each title's value in its index on the note's date; a title without an index
// prints 0,00.
TEST_F(Duplicatas, VastrelPrintsEachTitleInItsIndex) {
    t.Insert("KORVA_FIN.INDICE", {{"CODIGO_INDICE", 1}, {"DESCRICAO", "DOLAR"}});
    t.Insert("KORVA_FIN.COTACAO_INDICE", {{"CODIGO_INDICE", 1}, {"DATA", core::EncodeDate(2024, 3, 1)}, {"VALOR", 5.0}});
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 1, MORA_DIARIA = 1.5 WHERE NUMERO_TITULO LIKE '8-%'");
    t.Exec("UPDATE KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_PEDIDO = 50 "
           "WHERE SEQUENCIAL_NOTA_SAIDA = (SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 50)");
    Duplicata(ImprimeDuplicataVastrel);
    ASSERT_EQ(impressao.Sink().Documents().size(), 3u);
    const print::PrintDocument& d = impressao.Sink().Documents()[0];
    EXPECT_EQ(Em(d, 7, 39, 19), "13 DE MARçO DE 2024");
    EXPECT_EQ(Em(d, 12, 5, 10), "  2.184,46");
    EXPECT_EQ(Em(d, 12, 30, 10), "  5.461,15") << "1.092,23 x 5";
    EXPECT_EQ(Em(d, 12, 41, 3), "8-1");
    EXPECT_EQ(Em(d, 19, 27, 21), "RUA DAS PALMEIRAS 120");
    EXPECT_EQ(Em(d, 22, 27, 18), "11.222.333/0001-81");
    EXPECT_EQ(Em(d, 30, 27, 5), " 1,50");
    EXPECT_EQ(Em(d, 32, 23, 16), "13    03    2024");
    EXPECT_EQ(Em(impressao.Sink().Documents()[2], 12, 30, 10), "      0,00") << "no index";
    EXPECT_EQ(Em(impressao.Sink().Documents()[2], 20, 27, 8), "DOURADOS");
    EXPECT_EQ(Situacoes(), "GGG") << "vastrel marks nothing";
}

// Each member on the fixture's bills: the printer files byte for byte (".prn") and the pages
// they read back to; the job's bills as text, ESC/P and PDF text.
TEST_F(Duplicatas, EachMemberMatchesItsGoldens) {
    const std::string pasta = KORVA_LAYOUTS_GOLDEN_DIR;
    const struct {
        const char* nome;
        Layout layout;
        bool arquivo;
    } membros[] = {
        {"duplicata_fendrix", ImprimeDuplicataFendrix, true},
        {"duplicata_meroka", ImprimeDuplicataMeroka, true},
        {"duplicata_quintarel", ImprimeDuplicataQuintarel, true},
        {"duplicata_lotavia", ImprimeDuplicataLotavia, false},
        {"duplicata_vastrel", ImprimeDuplicataVastrel, false},
    };
    for (const auto& m : membros) {
        SCOPED_TRACE(m.nome);
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'G' WHERE SITUACAO_DUPLICATA IS NOT NULL");
        const std::size_t documentos = impressao.Sink().Documents().size();
        if (m.layout == ImprimeDuplicataLotavia) robot.ExpectInput("", "5,00%");
        Duplicata(m.layout);
        if (m.arquivo) {
            EXPECT_EQ(print::testing::CompareWithGolden(pasta, std::string(m.nome) + ".prn",
                                                        impressao.Sink().PrinterFiles().back()),
                      "");
            Goldens(m.nome, impressao.Sink().Documents().back());
        } else {
            // The job's bills one after the other, as one document for the goldens.
            print::PrintDocument todos;
            for (std::size_t i = documentos; i < impressao.Sink().Documents().size(); ++i)
                for (const print::PrintPage& p : impressao.Sink().Documents()[i].pages) todos.pages.push_back(p);
            ASSERT_FALSE(todos.pages.empty());
            Goldens(m.nome, todos);
        }
    }
}

}  // namespace
}  // namespace layouts_testes
