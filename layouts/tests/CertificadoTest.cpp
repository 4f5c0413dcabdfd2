// The standalone certificates and transit guides on the certificate window: the compact
// forms' band (page breaks with their marks, page sums handed to the window, the separator
// and the joined remarks), the edible check, and the quarvio full-page forms against their
// goldens and at the limits of their reserved remark rows.
#include <array>
#include <map>
#include <memory>

#include "layouts/certificado/Compactos.h"
#include "layouts/certificado/Moldura.h"
#include "layouts/certificado/RodapeProprio.h"
#include "layouts/certificado/RodapePrivado.h"
#include "layouts/certificado/Parvela.h"
#include "layouts/certificado/PaginaInteira.h"
#include "edoc/window/U_Rel_Nota_Avulsa_Certificado_Inspecao.sql.h"
#include "layouts/tests/NotasFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/print/TextRenderer.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalTexto.h"

namespace layouts_testes {
namespace {

namespace cert = layouts::certificado;
using TJanela = TF_Rel_Nota_Avulsa_Certificado_Inspecao;
using LayoutCertificado = void (*)(TJanela*&);

// The weight and quantity of the fixture's i-th item group (1-based): kilos with three
// decimals, boxes by the unit.
double PesoItem(int i) { return 100 + i * 12.345; }
// Whole numbers make each page's quantity sum easy to check by hand: items 1 to 3 add up to 6. The
// group's quantity is stored as two rows of i / 2, so item 1 goes in as 0.5 and 0.5.
double QuantidadeItem(int i) { return i; }

// A remark of `n` characters, the alphabet over and over, so a cut shows where it falls.
std::string Obs(int n) {
    // The text for a smaller n is a prefix of the text for a larger one, and the tests lean on
    // that: Obs(200).substr(126) is exactly what should follow a first piece of 126 characters.
    // Obs(27) ends in 'A' again, and Obs(0) is empty, which stands for a note without remarks.
    std::string s;
    for (int i = 0; static_cast<int>(s.size()) < n; ++i) s += static_cast<char>('A' + i % 26);
    return s.substr(0, static_cast<std::size_t>(n));
}

// Base of the fixtures below. A test stores a note with Nota, opens a window on it with Janela,
// lets Imprime run a form, and then compares cells of the resulting document with sums from
// SomaPeso and SomaQuantidade. The derived fixtures change the geometry, the query or the window
// fields, and reuse the same notes and products.
class Certificados : public NotasFixture {
protected:
    // The base class has to set up first, because company 1 is updated here and not inserted, so
    // its row must already exist.
    void SetUp() override {
        NotasFixture::SetUp();
        // The origin ends in a blank on purpose for the comparisons: caruvel's certificate is
        // expected to show "FRIGORIFICO UM - S.I.F 77", with one blank before the dash.
        t.Exec("UPDATE KORVA_FIS.EMPRESA SET CIDADE = 'Campo Grande', UF = 'MS', ENDERECO = 'Rua das Carnes, 100', "
               "ESTABELECIMENTO_ORIGEM = 'FRIGORIFICO UM ' WHERE CODIGO_EMPRESA = 1");
        // Key 70 is the customer that Nota writes on each invoice, so this name and town are what
        // the forms show as consignee and destination. The street and number are stored apart from
        // the town.
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 70}, {"RAZAO_SOCIAL", "MERCADO BOM PRECO LTDA"},
                                       {"CIDADE", "Dourados"}, {"UF", "MS"}, {"ENDERECO", "Av. Brasil"}, {"NUMERO", "55"}});
        // Two families of forty products: C01 to C40 with COMESTIVEL 1, N01 to N40 with that
        // column left unset. A note of more than forty groups would name products that do not
        // exist here; the largest one used below has 34.
        for (int i = 1; i <= 40; ++i) {
            // Two digits keep the text order equal to the numeric order. Without the zero, "CORTE
            // BOVINO 10" would sort before "CORTE BOVINO 2", and the tests, which expect item i in
            // the i-th place, would read the wrong rows.
            const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
            t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 100 + i}, {"CODIGO_PRODUTO", "C" + n},
                                           {"DESCRICAO", "CORTE " + n}, {"DESCRICAO_CERTIFICADO", "CORTE BOVINO " + n + " RESFRIADO"},
                                           {"ESPECIE_VOLUME", "CAIXA"}, {"COMESTIVEL", 1}});
            // The sequence starts at 201 here and at 101 for the edible family, so the two ranges,
            // 101 to 140 and 201 to 240, cannot meet.
            t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 200 + i}, {"CODIGO_PRODUTO", "N" + n},
                                           {"DESCRICAO", "SEBO " + n}, {"DESCRICAO_CERTIFICADO", "SEBO BOVINO " + n + " INDUSTRIAL"},
                                           {"ESPECIE_VOLUME", "TAMBOR"}});
        }
    }

    // A printed standalone invoice (key = number - 9000) of `itens` groups, each of one
    // product weighed in two boxes (50 kg and the rest), edible ("C") or not ("N").
    int proximoItem_ = 5000;
    // Returns the key of the new note, which tests need when they add rows of their own. The
    // number must be unused, since the key is derived from it: 9201 becomes 201. With `itens` 0
    // only the header is stored. Item keys go on counting from one call to the next, so several
    // notes can live in one test.
    int Nota(int numero, int itens, const char* tipo = "C") {
        const int chave = numero - 9000;
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", chave}, {"NOTA_SAIDA", numero}, {"CODIGO_EMPRESA", 1},
                                          {"CODIGO_CLIENTE", 70}, {"SITUACAO", "I"}, {"ORIGEM", "M"},
                                          {"DATA_EMISSAO", core::EncodeDate(2024, 3, 12)}});
        for (int i = 1; i <= itens; ++i) {
            const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
            // The two rows of a group differ in weight but add up to PesoItem(i) and
            // QuantidadeItem(i). For item 1 that is 50 + 62.345 = 112.345 kg and 0.5 + 0.5 = 1
            // box. A form that shows 112.345 on one line has therefore worked on the grouped rows,
            // not on the single boxes.
            for (int caixa = 0; caixa < 2; ++caixa)
                t.Insert("KORVA_MAT.ITEM_NOTA_SERVICO",
                         {{"SEQUENCIAL_ITEM_NOTA_SERVICO", proximoItem_++}, {"SEQUENCIAL_NOTA_SAIDA", chave},
                          {"CODIGO_PRODUTO", std::string(tipo) + n}, {"DESCRICAO", "ITEM " + n},
                          {"QUANTIDADE", QuantidadeItem(i) / 2}, {"PESO", caixa == 0 ? 50.0 : PesoItem(i) - 50}, {"UNIDADE", "KG"}});
        }
        return chave;
    }

    // The window of note `numero`, its report open and its job at the full-page geometry.
    std::unique_ptr<TJanela> Janela(int numero, const std::string& memo = "", int linhas = 57, int colunas = 155,
                                    print::TTamanhoQteLPP lpp = print::TTamanhoQteLPP::Oito,
                                    print::TFonteTamanhoPadrao cpp = print::TFonteTamanhoPadrao::S20cpp) {
        // The context carries the company, the key and the number of the note. The key is the
        // number less 9000, the same rule Nota uses, so both must change together.
        auto w = std::make_unique<TJanela>(nullptr, TContextoCertificado{1, numero - 9000, static_cast<std::int64_t>(numero),
                                                                         "Campo Grande - MS", "FRIGORÍFICO UM S/A"});
        // The fields are typed after FormShow has run, so the values below stand whatever that
        // handler puts into them.
        w->FormShow(w.get());
        w->edMeioTransporte->SetText("CAMINHAO FRIGORIFICO");
        w->edNumeroLacre->SetText("LAC-0042");
        w->edHoraLacre->SetTime(core::EncodeTime(7, 45, 0, 0));
        w->edGrau1->SetText("-12");
        w->Memo1->SetText(memo);
        // The parameter has to be bound before Open. The report stays open on return, so a test
        // that wants another query must close it first.
        w->Q_Relatorio->ParamByName("NOTA_SAIDA")->SetAsInteger(numero - 9000);
        w->Q_Relatorio->Open();
        // All four geometry values are in place before Abrir opens the job. Forms that choose
        // their own page do so later, on the open job, as the tomazio and halvero tests check.
        w->RDprint1.SetTamanhoQteLinhas(linhas);
        w->RDprint1.SetTamanhoQteColunas(colunas);
        w->RDprint1.SetTamanhoQteLPP(lpp);
        w->RDprint1.SetFonteTamanhoPadrao(cpp);
        w->RDprint1.Abrir();
        return w;
    }
    // The form takes a reference to a pointer, so a named local is passed in place of w's address.
    // The document is copied out before Descarta drops the job; in the other order there would be
    // nothing left to compare. Derived fixtures declare their own Imprime, which hides this one,
    // so they call it with the class name.
    print::PrintDocument Imprime(TJanela& w, LayoutCertificado layout) {
        TJanela* p = &w;
        layout(p);
        print::PrintDocument d = w.RDprint1.Documento();
        w.RDprint1.Descarta();
        return d;
    }
    // Both ends count: items 1 to 3 give 374.07. An empty range such as 35 to 34 gives 0, but 0 to
    // 0 does not, because PesoItem(0) is 100. For that reason callers that write "no items" as
    // zero test for it first and pass 0 themselves.
    static double SomaPeso(int de, int ate) {
        double s = 0;
        for (int i = de; i <= ate; ++i) s += PesoItem(i);
        return s;
    }
    // The expected quantity for the same inclusive range, 6 for items 1 to 3. It is kept apart
    // from the weight since the footers print the two in columns of their own.
    static double SomaQuantidade(int de, int ate) {
        double s = 0;
        for (int i = de; i <= ate; ++i) s += QuantidadeItem(i);
        return s;
    }
};

// ---------------------------------------------------------------- the compact band

// A small member: three rows from row 5, shift 2; the footer prints the window's totals
// on row 20, so what a page shows is what the band handed over.
class Moldura : public Certificados {
protected:
    // Rows 5 to 7 hold the items. The shift of 2 is added to the columns, so the text starts at 3
    // and the mark for a break among the items, given as 100, lands on column 102.
    const cert::TFaixaCompacta faixa{5, 3, 2, {1, 40, 60, 75}, 100};
    // Offsets to which the shift of 2 is added: 70 stars at column 5, pieces of 126 characters at
    // column 7. The mark goes to column 65 when the separator itself does not fit, and to 92 or 93
    // when the first or second piece opens the new page.
    const cert::TSeparador separador{70, 3, 126, 5, 63, {90, 91, 92}};

    // The items go first, since the remarks start on the row the items leave free and may have to
    // open a page after them.
    print::PrintDocument Separador(TJanela& w) {
        cert::TMoldura m(w, faixa, Rodape(w));
        m.Itens();
        m.ObservacaoSeparador(separador);
        return Documento(w);
    }
    // Same order as in Separador, with lines of 20 characters at offset 5, that is column 7.
    // `guia` decides whether the break between the items and the remarks is marked.
    print::PrintDocument Junta(TJanela& w, bool guia) {
        cert::TMoldura m(w, faixa, Rodape(w));
        m.Itens();
        m.ObservacaoJunta(20, 5, guia);
        return Documento(w);
    }
    // The totals are read when the footer runs and not when the callback is made, so each page
    // shows what the window holds at that moment. The window is captured by reference and must
    // outlive the callback.
    static std::function<void()> Rodape(TJanela& w) {
        return [&w] {
            w.RDprint1.ImpF(20, 1, "RODAPE" + cert::Peso(w.Total_Peso) + cert::Quantidade(w.Total_Quantidade),
                            print::comp17);
        };
    }
    static print::PrintDocument Documento(TJanela& w) {
        print::PrintDocument d = w.RDprint1.Documento();
        w.RDprint1.Descarta();
        return d;
    }
    // Builds the expected footer with the same formatters as Rodape, so a difference points to the
    // sums or to the time they were handed over, not to the number format.
    static std::string Totais(int de, int ate) {
        return "RODAPE" + cert::Peso(SomaPeso(de, ate)) + cert::Quantidade(SomaQuantidade(de, ate));
    }
};

// Each case prints note 9100 afresh and checks the free rows, the footers and the marks. With 253
// characters and one item, row 5 has the item, row 6 the stars and row 7 characters 1 to 126. The
// second piece opens page 2 and the 253rd character stands alone below it. Of 500 characters the
// three pieces take 378 and the other 122 are not printed.
TEST_F(Moldura, TheSeparatorSchemeBreaksWithItsMarksAndEndsEveryPageWithThatPagesSums) {
    const std::string stars = std::string(70, '*');
    // One entry per page in `paginas` and `rodapes`. A row that `paginas` does not name must be
    // empty unless an item stands there, so an empty entry is a check too. `marcas` counts pages
    // from 0.
    struct Caso {
        const char* nome;
        int itens;
        std::string memo;
        // per page: row 5..9 text at the chunk/separator columns, the footer
        std::vector<std::vector<std::pair<int, std::string>>> paginas;  // (row, text at column 5 or 7)
        std::vector<std::string> rodapes;
        std::vector<std::array<int, 3>> marcas;  // page, row (the last item's), column of "CONTINUA..."
    } casos[] = {
        {"N items, no remarks: no separator, no mark", 3, "", {{}}, {Totais(1, 3)}, {}},
        {"N items and a remark: the mark, the remark alone on page 2 with page 1's totals", 3, "ABC",
         {{}, {{5, "ABC"}}}, {Totais(1, 3), Totais(1, 3)}, {{0, 7, 65}}},
        {"N + 1 items: the last opens page 2, its footer shows it alone", 4, "",
         {{}, {{6, stars}}}, {Totais(1, 3), Totais(4, 4)}, {{0, 7, 102}}},
        {"blank lines with room: a separator, no chunk", 2, "\r\n\r\n", {{{7, stars}}}, {Totais(1, 2)}, {}},
        {"blank lines with a full band: the break, an empty page", 3, "\r\n\r\n", {{}, {}},
         {Totais(1, 3), Totais(1, 3)}, {{0, 7, 65}}},
        {"253 characters: the third chunk is the last one alone, after a break", 1, Obs(253),
         {{{6, stars}, {7, Obs(126)}}, {{5, Obs(252).substr(126)}, {6, Obs(253).substr(252)}}},
         {Totais(1, 1), Totais(1, 1)}, {{0, 5, 93}}},
        {"500 characters: three chunks, the rest dropped", 1, Obs(500),
         {{{6, stars}, {7, Obs(126)}}, {{5, Obs(252).substr(126)}, {6, Obs(378).substr(252)}}},
         {Totais(1, 1), Totais(1, 1)}, {{0, 5, 93}}},
    };
    // ASSERT leaves the whole test function, so a case that fails there also stops the cases after
    // it and skips its own clean-up.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Nota(9100, c.itens);
        auto w = Janela(9100, c.memo);
        const print::PrintDocument d = Separador(*w);
        // The page count must match before the loop, because c.paginas and c.rodapes are indexed
        // with the document's page numbers.
        ASSERT_EQ(d.pages.size(), c.paginas.size());
        for (std::size_t p = 0; p < d.pages.size(); ++p) {
            const int pg = static_cast<int>(p);
            EXPECT_EQ(core::TrimRight(Linha(d, 20, pg)), c.rodapes[p]);
            for (int linha = 5; linha <= 9; ++linha) {
                std::string esperado;
                for (auto& [l, texto] : c.paginas[p])
                    if (l == linha) esperado = texto;
                // Tells item rows from free ones. Page 1 has items down to row 4 + min(itens, 3).
                // On page 2 the limit is 5 + itens - 3: with 4 items row 5 is an item, with 3 or
                // fewer no row is.
                const bool item = p == 0 ? linha < 5 + std::min(c.itens, 3) : linha < 5 + c.itens - 3;
                if (item) continue;
                // The separator is at S + 3, the chunks at S + 5.
                const std::string achado = core::Trim(Linha(d, linha, pg));
                EXPECT_EQ(achado, esperado) << "page " << p + 1 << " row " << linha;
            }
        }
        for (auto [p, l, coluna] : c.marcas) EXPECT_EQ(Em(d, l, coluna, 11, p), "CONTINUA...");
        // Counting the marks over both pages catches an extra one that the exact places above
        // would miss.
        int marcas = 0;
        for (std::size_t p = 0; p < d.pages.size(); ++p)
            for (int l = 1; l <= 20; ++l) marcas += Linha(d, l, static_cast<int>(p)).find("CONTINUA") != std::string::npos;
        EXPECT_EQ(marcas, static_cast<int>(c.marcas.size()));
        // What the window kept: the first consignee and the last page's sums.
        EXPECT_EQ(w->Consignatario_Ini, "MERCADO BOM PRECO LTDA");
        EXPECT_EQ(w->Destino_Ini, "Dourados - MS");
        // The band has read the report to its end, even where the last page holds nothing but
        // remarks.
        EXPECT_TRUE(w->Q_Relatorio->Eof());
        // Key 100 belongs to note 9100, which the next case stores again. Left in place, these
        // rows would be on the note beside the new ones.
        t.Exec("DELETE FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 100");
        t.Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 100");
    }
}

// The 200 characters make pieces of 126 and 74. Three items push the separator to page 2, two push
// the first piece, one pushes the second, so the mark is written from three different points of
// the remark code.
TEST_F(Moldura, TheSeparatorSchemeMarksEachBreakAtItsOwnColumn) {
    // Three items fill the band: the break before the separator marks at S + 63. With two
    // items the separator fits and the first chunk breaks at S + 90; with one, the second
    // chunk at S + 91. The mark always goes to the last item's row.
    struct Caso {
        // The columns are the separator's offsets plus the shift of 2: 63, 90 and 91 become 65, 92
        // and 93.
        int itens, coluna;
    } casos[] = {{3, 65}, {2, 92}, {1, 93}};
    for (auto c : casos) {
        SCOPED_TRACE(c.itens);
        Nota(9100, c.itens);
        auto w = Janela(9100, Obs(200));
        const print::PrintDocument d = Separador(*w);
        ASSERT_EQ(d.pages.size(), 2u);
        // The last item's row is 7, 6 or 5 here. The mark belongs there even when a separator or a
        // piece has already been printed under it.
        const int ultima = 5 + c.itens - 1;
        EXPECT_EQ(Em(d, ultima, c.coluna, 11), "CONTINUA...") << Linha(d, ultima);
        t.Exec("DELETE FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 100");
        t.Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 100");
    }
}

// Here the remark is one running text. "UM DOIS", a line break and "  TRES QUATRO CINCO" become
// "OBS: UM DOIS TRES QUATRO CINCO", 30 characters. The first 20 fit on row 7 after two items,
// "ATRO CINCO" opens page 2, and ten stars complete its line.
TEST_F(Moldura, TheJoinedSchemeFillsTheLastBandAndOnlyTheGuidesMarkTheBreakAfterTheItems) {
    const std::string filler(20, '*');
    struct Caso {
        const char* nome;
        int itens;
        std::string memo;
        bool guia;
        // Each page lists its three band rows. "I" stands for an item, whose exact text is left to
        // other tests; anything else must match all 20 characters, filler included.
        std::vector<std::vector<std::string>> linhas;  // rows 5..7 of each page, items as "I"
        bool marca;
    } casos[] = {
        {"N items, no remarks: no filler", 3, "", false, {{"I", "I", "I"}}, false},
        {"one character: OBS and the character, then filler", 1, "x", false,
         {{"I", "OBS: x**************", filler}}, false},
        {"a certificate breaks after full items without a mark", 3, "AB", false,
         {{"I", "I", "I"}, {"OBS: AB*************", filler, filler}}, false},
        {"a guide marks that break", 3, "AB", true, {{"I", "I", "I"}, {"OBS: AB*************", filler, filler}}, true},
        {"a guide with blank lines and a full band: a page of filler", 3, "\r\n", true,
         {{"I", "I", "I"}, {filler, filler, filler}}, true},
        {"lines joined and cut at the width, the rest on the next page", 2, "UM DOIS\r\n  TRES QUATRO CINCO", false,
         {{"I", "I", "OBS: UM DOIS TRES QU"}, {"ATRO CINCO**********", filler, filler}}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Nota(9100, c.itens);
        auto w = Janela(9100, c.memo);
        const print::PrintDocument d = Junta(*w, c.guia);
        ASSERT_EQ(d.pages.size(), c.linhas.size());
        for (std::size_t p = 0; p < d.pages.size(); ++p)
            for (int i = 0; i < 3; ++i) {
                const std::string esperado = c.linhas[p][static_cast<std::size_t>(i)];
                // An item row needs only to show something in the twelve columns from 3, where the
                // band starts.
                if (esperado == "I")
                    EXPECT_NE(Em(d, 5 + i, 3, 12, static_cast<int>(p)), "            ");
                else
                    EXPECT_EQ(Em(d, 5 + i, 7, 20, static_cast<int>(p)), esperado) << "page " << p + 1;
            }
        // The comparison is against a flag, so it fails both when the mark is absent and when it
        // appears where none belongs. Column 102 on row 7 is the place for all cases.
        EXPECT_EQ(Em(d, 7, 102, 11) == "CONTINUA...", c.marca);
        // A page that holds only remarks adds no item, so its footer repeats the sums of the items
        // printed before. That is why one range serves all pages of a case.
        for (std::size_t p = 0; p < d.pages.size(); ++p)
            EXPECT_EQ(core::TrimRight(Linha(d, 20, static_cast<int>(p))), Totais(1, std::min(c.itens, 3)));
        t.Exec("DELETE FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 100");
        t.Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 100");
    }
}

// ---------------------------------------------------------------- the edible check

TEST_F(Certificados, TheEdibleCheckRefusesANoteWithoutRegisteredProductsBeforeAnythingIsPrinted) {
    // With no groups the note is only a header. The single row added below has a description but
    // no product code, so there is no product from which to learn whether it is edible.
    const int chave = Nota(9200, 0);
    t.Insert("KORVA_MAT.ITEM_NOTA_SERVICO", {{"SEQUENCIAL_ITEM_NOTA_SERVICO", 4999}, {"SEQUENCIAL_NOTA_SAIDA", chave},
                                              {"DESCRICAO", "MIUDOS DIVERSOS"}, {"QUANTIDADE", 2}, {"PESO", 40.5}});
    // Three forms with different pages, so the refusal is checked in each of them and not just in
    // one.
    const LayoutCertificado layouts[] = {ImprimeCertificadoAvulsoQuarvio, ImprimeCertificadoAvulsoRivalta,
                              ImprimeGuiaTransitoAvulsoQuarvioParvela};
    for (LayoutCertificado l : layouts) {
        auto w = Janela(9200);
        // The report does have a row. This shows that the refusal comes from the product check and
        // not from an empty report.
        ASSERT_FALSE(w->Q_Relatorio->IsEmpty());
        // The expected message has to be announced before the form runs, since the dialog comes up
        // inside the call that ends in EAbort.
        robot.ExpectMessage(ui::mtError, "Não há produtos para imprimir!");
        TJanela* p = w.get();
        EXPECT_THROW(l(p), core::EAbort);
        // The job is open but still empty, so nothing was placed before the exception. It is then
        // discarded, because the abort left it open.
        EXPECT_TRUE(w->RDprint1.Documento().Empty());
        w->RDprint1.Descarta();
    }
    // A mix of kinds: one of the distinct answers decides; each tagged query still runs.
    Nota(9201, 2, "N");
    // Key 201 is note 9201. Its other products are of the N family, so this C01 row gives the note
    // both kinds. Item keys below 5000 stay clear of those Nota hands out.
    t.Insert("KORVA_MAT.ITEM_NOTA_SERVICO", {{"SEQUENCIAL_ITEM_NOTA_SERVICO", 4998}, {"SEQUENCIAL_NOTA_SAIDA", 201},
                                              {"CODIGO_PRODUTO", "C01"}, {"QUANTIDADE", 1}, {"PESO", 10}});
    auto w = Janela(9201);
    // Either answer is accepted, because the test does not rely on which of the two kinds is
    // returned first.
    const int v = cert::Comestivel(*w, "/*PRG#8156*/ ");
    EXPECT_TRUE(v == 0 || v == 1);
    w->RDprint1.Descarta();
}

// ---------------------------------------------------------------- the quarvio forms

TEST_F(Certificados, TheQuarvioFormsMatchTheirGoldens) {
    // One golden for each form and page kind. A case gives the note's size and kind, the remark
    // and the series typed in the window, the four things that change the printed page in these
    // forms.
    struct Caso {
        const char* golden;
        LayoutCertificado layout;
        int itens;
        const char* tipo;
        std::string memo;
        const char* serie;
    } casos[] = {
        {"certificado_quarvio", ImprimeCertificadoAvulsoQuarvio, 17, "C",
         "MANTER SOB REFRIGERACAO ENTRE 0 E 4 GRAUS\r\nTRANSPORTE EM CAMARA FRIA " + Obs(140), "1"},
        {"certificado_quarvio_nao_comestivel", ImprimeCertificadoAvulsoQuarvio, 5, "N", "", "1"},
        {"certificado_quarvio_dornela", ImprimeCertificadoAvulsoQuarvioDornela, 13, "C", "", "1"},
        {"certificado_quarvio_olvena", ImprimeCertificadoAvulsoQuarvioOlvena, 3, "C", "LOTE 12", "2"},
        {"certificado_quarvio_parvela", ImprimeCertificadoAvulsoQuarvioParvela, 2, "N", "", "1"},
        {"certificado_rivalta", ImprimeCertificadoAvulsoRivalta, 3, "C", "LOTE 12", "1"},
        {"certificado_rivalta_nao_comestivel", ImprimeCertificadoAvulsoRivalta, 3, "N", "", "1"},
        {"guia_quarvio", ImprimeGuiaTransitoAvulsoQuarvio, 17, "C", "MANTER SOB REFRIGERACAO\r\n" + Obs(150), "1"},
        {"guia_quarvio_nao_comestivel", ImprimeGuiaTransitoAvulsoQuarvio, 4, "N", "LOTE 12", "1"},
        {"guia_quarvio_dornela", ImprimeGuiaTransitoAvulsoQuarvioDornela, 13, "C", "", "1"},
        {"guia_quarvio_parvela", ImprimeGuiaTransitoAvulsoQuarvioParvela, 3, "C", "LOTE 12", "1"},
        {"guia_tomazio", ImprimeGuiaTransitoAvulsoTomazio, 13, "N", "MANTER SOB REFRIGERACAO\r\n" + Obs(175), "1"},
    };
    int numero = 9300;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.golden);
        // Each case stores a note with a number of its own, so nothing has to be deleted between
        // cases.
        Nota(++numero, c.itens, c.tipo);
        auto w = Janela(numero, c.memo);
        w->edSerie->SetText(c.serie);
        // This golden is printed without a seal time, for which the form puts X characters in the
        // field. The choice hangs on the golden's name, so a renamed golden would lose it.
        if (std::string(c.golden) == "certificado_quarvio_olvena") w->edHoraLacre->SetTime(0);
        Goldens(c.golden, Imprime(*w, c.layout));
    }
}

// The fullest certificate's edible page with a two-row remark (rows 32 and 33): where the
// items, the filler and the remarks go, and each page's footer sums (row 35).
TEST_F(Certificados, TheReservedRowsCarryTheRemarksToTheFirstAndTheLastPage) {
    // The line break becomes two blanks. The first row is then 14 + 2 + 104 = 120 characters and
    // the second holds the other 80 of the 184.
    const std::string memo = "PRIMEIRA LINHA\r\n" + Obs(184);  // 200 with the line break
    const std::string x(120, 'x');
    // The band runs from row 16 to row 33, eighteen rows. A two-row remark leaves sixteen for
    // items on the pages that carry it, while a page between the first and the last uses all
    // eighteen.
    struct Pagina {
        int de, ate;       // items on the page (0 for none)
        bool observacao;   // rows 32 and 33 hold the remarks
    };
    // Trace for 34 items: 16 go above the remark on page 1, the other 18 fill page 2 to the last
    // row, and since no row is left for the remark there, a third page repeats it without items
    // and with zero sums.
    struct Caso {
        int itens;
        std::vector<Pagina> paginas;
    } casos[] = {
        {16, {{1, 16, true}}},
        {17, {{1, 16, true}, {17, 17, true}}},
        {34, {{1, 16, true}, {17, 34, false}, {0, 0, true}}},
        {5, {{1, 5, true}}},
    };
    int numero = 9400;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        Nota(++numero, c.itens);
        auto w = Janela(numero, memo);
        const print::PrintDocument d = Imprime(*w, ImprimeCertificadoAvulsoQuarvio);
        ASSERT_EQ(d.pages.size(), c.paginas.size());
        for (std::size_t p = 0; p < c.paginas.size(); ++p) {
            const int pg = static_cast<int>(p);
            const Pagina& pagina = c.paginas[p];
            // Page entries without items use 0 for both ends, which the plain formula would count
            // as one item, so that case is taken out first.
            const int itens = pagina.de == 0 ? 0 : pagina.ate - pagina.de + 1;
            for (int i = 0; i < itens; ++i)
                EXPECT_EQ(core::Trim(Em(d, 16 + i, 8, 30, pg)),
                          "CORTE BOVINO " + std::string(pagina.de + i < 10 ? "0" : "") +
                              std::to_string(pagina.de + i) + " RESFRIADO");
            // Without items this is row 15, so the loop below expects filler from the first band
            // row. With eighteen items it is row 33 and the loop has nothing to check.
            const int ultimaItem = 16 + itens - 1;
            for (int l = ultimaItem + 1; l <= 33; ++l) {
                // Rows 32 and 33 are skipped here only on pages that carry the remark, where the
                // block after the loop compares them.
                if (pagina.observacao && l >= 32) continue;
                EXPECT_EQ(Em(d, l, 8, 120, pg), x) << "page " << p + 1 << " row " << l;
            }
            if (pagina.observacao) {
                EXPECT_EQ(core::TrimRight(Em(d, 32, 8, 120, pg)), "PRIMEIRA LINHA  " + Obs(104));
                EXPECT_EQ(core::TrimRight(Em(d, 33, 8, 120, pg)), Obs(184).substr(104));
            }
            // The zero is passed by hand, because SomaPeso(0, 0) would return 100.
            const double peso = itens ? SomaPeso(pagina.de, pagina.ate) : 0;
            const double quantidade = itens ? SomaQuantidade(pagina.de, pagina.ate) : 0;
            EXPECT_EQ(Em(d, 35, 80, 15, pg), cert::Peso(peso)) << "page " << p + 1;
            EXPECT_EQ(Em(d, 35, 103, 10, pg), cert::Quantidade(quantidade)) << "page " << p + 1;
        }
    }
}

// The size classes of the remark: the first reserved row by its length, a remark past
// eight lines cut so the print ends.
TEST_F(Certificados, TheRemarkReservesOneRowPer120CharactersUpToEight) {
    // The cases sit on both sides of each limit: 120 and 121 characters for one or two rows, 960
    // and 961 for a full or an overfull eighth row. The last case is far beyond it, to see that
    // the form still ends and prints one page.
    struct Caso {
        int tamanho, linhas;
    } casos[] = {{1, 1}, {120, 1}, {121, 2}, {960, 8}, {961, 8}, {5000, 8}};
    int numero = 9500;
    for (auto c : casos) {
        SCOPED_TRACE(c.tamanho);
        Nota(++numero, 3);
        auto w = Janela(numero, Obs(c.tamanho));
        const print::PrintDocument d = Imprime(*w, ImprimeCertificadoAvulsoQuarvio);
        ASSERT_EQ(d.pages.size(), 1u);
        // The remark ends on row 33 whatever its size. One line starts at 33 and eight start at
        // 26.
        const int primeira = 34 - c.linhas;
        // The row above must still be filler. This proves that no more rows were reserved than the
        // remark needs; three items end on row 18, well above it.
        EXPECT_EQ(Em(d, primeira - 1, 8, 120), std::string(120, 'x'));
        EXPECT_EQ(core::TrimRight(Em(d, primeira, 8, 120)), Obs(std::min(c.tamanho, 120)));
        // Characters expected on the last row: 121 leaves 121 - 120 = 1, and 961 is first cut to
        // 960, which leaves 960 - 840 = 120.
        const int resto = std::min(c.tamanho, 960) - (c.linhas - 1) * 120;
        // The cell is read 130 columns wide, ten more than a line holds, so a last row that ran
        // over would show up here.
        EXPECT_EQ(core::TrimRight(Em(d, 33, 8, 130)), Obs(std::min(c.tamanho, 960)).substr(
                                                          static_cast<std::size_t>((c.linhas - 1) * 120), resto));
    }
}

// The guides' bands: quarvio's edible page 18 rows from 17, its inedible page 17; the
// dornela guide 12 rows whatever the products; the series rule of each.
TEST_F(Certificados, TheGuidesBreakAtTheirCapacityAndPrintTheSeriesByTheirRule) {
    // Each case names the row and column of the footer's weight, because these differ by form: 36
    // on quarvio's edible page, 35 on its inedible one, 29 with column 85 on dornela's. `serie` is
    // what is typed and `impressa` what must be printed: quarvio and dornela turn "1" into "3" and
    // quarvio leaves "2" alone.
    struct Caso {
        const char* nome;
        LayoutCertificado layout;
        int itens;
        const char* tipo;
        int memo;
        std::vector<int> itensPorPagina;
        int rodape;  // row R1
        int colunaPeso;
        const char* serie;
        const char* impressa;
    } casos[] = {
        {"quarvio edible, two-row remark, 16 items", ImprimeGuiaTransitoAvulsoQuarvio, 16, "C", 200, {16}, 36, 80,
         "1", "3"},
        {"quarvio edible, 17 items", ImprimeGuiaTransitoAvulsoQuarvio, 17, "C", 200, {16, 1}, 36, 80, "2", "2"},
        {"quarvio edible, 34 items", ImprimeGuiaTransitoAvulsoQuarvio, 34, "C", 200, {16, 18, 0}, 36, 80, "1", "3"},
        {"quarvio inedible, no remark, 17 items", ImprimeGuiaTransitoAvulsoQuarvio, 17, "N", 0, {17}, 35, 80, "1",
         "3"},
        {"dornela, 12 items", ImprimeGuiaTransitoAvulsoQuarvioDornela, 12, "C", 0, {12}, 29, 85, "1", "3"},
        {"dornela, 13 items", ImprimeGuiaTransitoAvulsoQuarvioDornela, 13, "N", 0, {12, 1}, 29, 85, "1", "3"},
        {"parvela keeps the series", ImprimeGuiaTransitoAvulsoQuarvioParvela, 2, "C", 0, {2}, 35, 80, "1", "1"},
    };
    int numero = 9600;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Nota(++numero, c.itens, c.tipo);
        auto w = Janela(numero, Obs(c.memo));
        w->edSerie->SetText(c.serie);
        const print::PrintDocument d = Imprime(*w, c.layout);
        ASSERT_EQ(d.pages.size(), c.itensPorPagina.size());
        // First item of the current page, moved on by each page's count. For {16, 18, 0} the
        // ranges are 1 to 16, 17 to 34, and none.
        int primeiro = 1;
        for (std::size_t p = 0; p < d.pages.size(); ++p) {
            const int n = c.itensPorPagina[p];
            const int pg = static_cast<int>(p);
            // A page without items must print zero sums and not those of the page before, unlike
            // the compact band's footer.
            const double peso = n ? SomaPeso(primeiro, primeiro + n - 1) : 0;
            EXPECT_EQ(Em(d, c.rodape, c.colunaPeso, 15, pg), cert::Peso(peso)) << "page " << p + 1;
            EXPECT_EQ(Em(d, c.rodape, 60, 1, pg), c.impressa);
            primeiro += n;
        }
    }
}

// A seal time, an SIF typed or not, the transport by plate, degrees "0".
TEST_F(Certificados, TheFooterFieldsFallBackAsTheFormSays) {
    // One item is enough, as every check is on the footer. The first window has its optional
    // fields blank or zero, so each expected text shows what the form puts in their place.
    Nota(9700, 1);
    auto w = Janela(9700);
    w->edHoraLacre->SetTime(0);
    w->edMeioTransporte->SetText("");
    w->edPlaca->SetText("ABC1D23");
    w->edGrau1->SetText("0");
    // Blanks count as nothing typed, so the company's own number is expected on the form.
    w->EdtSif->SetText("   ");
    w->edVias->SetValue(3);
    const print::PrintDocument d = Imprime(*w, ImprimeCertificadoAvulsoQuarvio);
    EXPECT_EQ(core::Trim(Em(d, 35, 122, 20)), "");             // no temperature
    EXPECT_EQ(core::Trim(Em(d, 41, 49, 20)), "SIF - 1234");     // the company's SIF
    EXPECT_EQ(core::Trim(Em(d, 43, 36, 20)), "ROD: ABC1D23");
    EXPECT_EQ(core::Trim(Em(d, 45, 49, 20)), "");               // no seal time
    EXPECT_EQ(Em(d, 47, 99, 2), "03");
    EXPECT_EQ(core::Trim(Em(d, 50, 64, 30)), "Campo Grande - MS");
    // The month and year come from the date Nota gives the invoice, 12 March 2024, so this form's
    // date does not depend on the day the test runs.
    EXPECT_EQ(core::Trim(Em(d, 50, 115, 10)), "Março");
    EXPECT_EQ(Em(d, 50, 150, 4), "2024");

    // A second window on the same note starts with fresh fields, so nothing set on the first one
    // carries over.
    auto o = Janela(9700);
    o->edHoraLacre->SetTime(0);
    // A typed number replaces the company's: "SIF - 4321" is expected here, "SIF - 1234" in the
    // first half.
    o->EdtSif->SetText("4321");
    const print::PrintDocument e = Imprime(*o, ImprimeCertificadoAvulsoQuarvioOlvena);
    // Olvena fills the place of a seal time that was not typed with X characters, where the
    // certificate above leaves it empty.
    EXPECT_EQ(Em(e, 48, 49, 6), "XXXXXX");
    EXPECT_EQ(core::Trim(Em(e, 44, 40, 20)), "SIF - 4321");
    EXPECT_EQ(core::Trim(Em(e, 53, 150, 4)), "24");
}

// Tomazio's guide: 14 rows from 17, lines of 131, the page it sets itself (48 lines at 8
// lpi), the same page for edible and inedible products. Its place and date row, 49, lies
// past that page: the job prints it where the paper has moved on to, the next form's
// first row, and the guide's next page starts on the form after it.
TEST_F(Certificados, TomazioFillsItsBandWithLinesOf131AndSetsItsOwnPage) {
    const std::string x(131, 'x');
    // The band is rows 17 to 30. A remark of 200 characters needs two lines of 131, rows 29 and
    // 30, which leaves twelve rows for items. With 26 items the pages hold 12, then 14 without a
    // remark, then the remark alone.
    struct Caso {
        int itens;
        const char* tipo;
        int memo;
        std::vector<int> itensPorPagina;
        int primeiraObservacao;  // first remark row of each page with remarks, 31 for none
    } casos[] = {
        {5, "C", 0, {5}, 31},      {5, "N", 0, {5}, 31},         {5, "C", 200, {5}, 29},
        {12, "C", 200, {12}, 29},  {13, "N", 200, {12, 1}, 29},  {26, "C", 200, {12, 14, 0}, 29},
    };
    int numero = 9750;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.itens) + c.tipo + std::to_string(c.memo));
        Nota(++numero, c.itens, c.tipo);
        // The job is opened at 44 lines and 6 lpi, a page the form does not use, so the checks on
        // 48 lines and 8 lpi can only pass if the form sets them itself.
        auto w = Janela(numero, Obs(c.memo), 44, 136, print::TTamanhoQteLPP::Seis, print::TFonteTamanhoPadrao::S17cpp);
        const print::PrintDocument d = Imprime(*w, ImprimeGuiaTransitoAvulsoTomazio);
        // Each page of the guide takes two in the document: the form itself and the one its place
        // and date row runs on to.
        ASSERT_EQ(d.pages.size(), 2 * c.itensPorPagina.size());
        EXPECT_EQ(d.pages[0].lines, 48);
        EXPECT_EQ(w->RDprint1.TamanhoQteLPP(), print::TTamanhoQteLPP::Oito);
        int primeiro = 1;
        for (std::size_t p = 0; p < c.itensPorPagina.size(); ++p) {
            // Guide page p sits at the even index 2 * p, and the odd index after it holds the
            // run-on row.
            const int pg = static_cast<int>(2 * p);
            const int n = c.itensPorPagina[p];
            EXPECT_EQ(Em(d, 1, 53, 17, pg + 1), "Campo Grande - MS") << "page " << p + 1;
            EXPECT_EQ(core::TrimRight(Linha(d, 2, pg + 1)), "") << "only the place and date run on";
            const bool cheia = n == 14;
            // Checks the rows from under the last item to the end of the band. With 5 items and no
            // remark, rows 22 to 30 must be filler; the value 31 for the first remark row keeps
            // the remark branch out of such a case.
            for (int l = 17 + n; l <= 30 && !cheia; ++l) {
                if (l >= c.primeiraObservacao) {
                    // The piece for a row starts at its distance from the first remark row times
                    // 131. Of 200 characters, row 29 takes 131 and row 30 the other 69.
                    EXPECT_EQ(core::TrimRight(Em(d, l, 8, 131, pg)),
                              Obs(c.memo).substr(static_cast<std::size_t>((l - c.primeiraObservacao) * 131),
                                                 131)) << "page " << p + 1 << " row " << l;
                } else if (!(p == 0 && c.memo && n == 12)) {
                    EXPECT_EQ(Em(d, l, 8, 131, pg), x) << "page " << p + 1 << " row " << l;
                }
            }
            // The sums start again on each page, and the page that carries only the remark must
            // print zero.
            const double peso = n ? SomaPeso(primeiro, primeiro + n - 1) : 0;
            EXPECT_EQ(Em(d, 33, 75, 15, pg), cert::Peso(peso)) << "page " << p + 1;
            EXPECT_EQ(Em(d, 38, 29, 8, pg), "OSTRELIA");
            EXPECT_EQ(Em(d, 33, 48, 1, pg), "1");
            EXPECT_EQ(Em(d, 46, 88, 2, pg), "03");
            primeiro += n;
        }
    }
}

// ---------------------------------------------------------------- the parvela guide

// The window's parvela text (products named by code and plant) on 44 lines at 6 lpi.
class Parvela : public Certificados {
protected:
    // Hides the base Imprime, so the tests here give a note number and a remark and get the
    // document. Janela opens the report with the window's own query first; that query is then
    // replaced and opened again before the form runs.
    print::PrintDocument Imprime(int numero, const std::string& memo) {
        auto w = Janela(numero, memo, 44, 136, print::TTamanhoQteLPP::Seis, print::TFonteTamanhoPadrao::S20cpp);
        // The query is closed before its text is replaced, and the note's key is bound again
        // before it is reopened, because the new text brings its own parameter.
        w->Q_Relatorio->Close();
        w->Q_Relatorio->SQL().Clear();
        for (const std::string& l : U_Rel_Nota_Avulsa_Certificado_Inspecao_sql::Q_RelatorioZentara)
            w->Q_Relatorio->SQL().Add(l);
        w->Q_Relatorio->ParamByName("NOTA_SAIDA")->SetAsInteger(numero - 9000);
        w->Q_Relatorio->Open();
        return Certificados::Imprime(*w, ImprimeGuiaTransitoAvulsoParvela);
    }
};

TEST_F(Parvela, MatchesItsGoldens) {
    // Fourteen items pass the twelve rows of the edible page and eighteen pass the seventeen of
    // the inedible one, so both goldens include a page break.
    Nota(9951, 14);
    Goldens("guia_parvela", Imprime(9951, "MANTER SOB REFRIGERACAO\r\n" + Obs(130)));
    Nota(9952, 18, "N");
    Goldens("guia_parvela_nao_comestivel", Imprime(9952, "LOTE 12"));
}

// The edible page: items on rows 15 to 26 (the footer owns row 27), the remarks right under
// the last item, one filler line at column 7; each footer with its page's sums, the copies
// at 89.
TEST_F(Parvela, TheEdiblePageFollowsItsLastItemWithTheRemarksAndOneFillerLine) {
    // Expected layout of one page: the first and last item, and the rows where the remark and the
    // filler line start, with 0 for neither.
    struct Pagina {
        int de, ate;
        int observacao;  // first remark row, 0 for none
        int filler;      // the filler's row, 0 for none
    };
    // The remark of 150 characters takes two rows and is printed on each page. Three items end on
    // row 17, so it stands on 18 and 19 and the filler on 20. Eleven end on row 25, which puts it
    // on 26 and 27 and leaves no room for filler. Sixteen are split into eleven and five for the
    // same reason.
    struct Caso {
        int itens, memo;
        std::vector<Pagina> paginas;
    } casos[] = {
        {5, 0, {{1, 5, 0, 20}}},
        {12, 0, {{1, 12, 0, 0}}},
        {14, 0, {{1, 12, 0, 0}, {13, 14, 0, 17}}},
        {3, 150, {{1, 3, 18, 20}}},
        {11, 150, {{1, 11, 26, 0}}},
        {16, 150, {{1, 11, 26, 0}, {12, 16, 20, 22}}},
    };
    int numero = 9960;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.itens) + "/" + std::to_string(c.memo));
        Nota(++numero, c.itens);
        const print::PrintDocument d = Imprime(numero, Obs(c.memo));
        ASSERT_EQ(d.pages.size(), c.paginas.size());
        for (std::size_t p = 0; p < c.paginas.size(); ++p) {
            const int pg = static_cast<int>(p);
            const Pagina& g = c.paginas[p];
            const int n = g.ate - g.de + 1;
            // The code is followed by a slash and the plant, "C01/1234", which shows that the
            // replaced query and not the window's first one supplied the rows.
            EXPECT_EQ(Em(d, 15, 7, 8, pg), "C" + std::string(g.de < 10 ? "0" : "") + std::to_string(g.de) + "/1234");
            EXPECT_EQ(core::Trim(Em(d, 15 + n - 1, 20, 30, pg)),
                      "CORTE BOVINO " + std::string(g.ate < 10 ? "0" : "") + std::to_string(g.ate) + " RESFRIADO");
            if (g.observacao) {
                EXPECT_EQ(core::TrimRight(Em(d, g.observacao, 8, 120, pg)), Obs(120));
                // Row 27 is the footer's too: its invoice number prints over the remark from 26.
                EXPECT_EQ(Em(d, g.observacao + 1, 8, 18, pg), Obs(150).substr(120, 18));
            }
            // Counting over rows 15 to 27 shows that no second filler line was printed; the place
            // of the one expected is compared after that.
            int fillers = 0;
            for (int l = 15; l <= 27; ++l) fillers += Em(d, l, 7, 120, pg) == std::string(120, 'x');
            EXPECT_EQ(fillers, g.filler ? 1 : 0);
            if (g.filler) {
                EXPECT_EQ(Em(d, g.filler, 7, 120, pg), std::string(120, 'x'));
            }
            // Each page is summed by itself: for 14 items the second footer has items 13 and 14
            // only.
            EXPECT_EQ(Em(d, 27, 80, 15, pg), cert::Peso(SomaPeso(g.de, g.ate))) << "page " << p + 1;
            EXPECT_EQ(Em(d, 27, 53, 1, pg), "3");
            EXPECT_EQ(Em(d, 34, 89, 2, pg), "03");
        }
    }
}

// The inedible page: 17 rows from 15, filler at column 8 down to row 31 minus the remarks'
// rows; the copies at 89 when a page ends among the items, at 104 after them.
TEST_F(Parvela, TheInediblePageFillsItsBandAndMovesTheCopiesByWhereThePageEnds) {
    // Five items end on row 19 and the remark of one line takes row 31, the last of the band.
    // Filler is expected on rows 20 to 30 between them.
    Nota(9980, 5, "N");
    const print::PrintDocument d = Imprime(9980, Obs(10));
    ASSERT_EQ(d.pages.size(), 1u);
    // The footer's rows 27 to 31 lie in the band: its fields print over the filler there.
    for (int l = 20; l <= 26; ++l) EXPECT_EQ(Em(d, l, 8, 120), std::string(120, 'x')) << l;
    // Only the first 18 columns are read on these rows, since the footer's fields overwrite the
    // filler further right.
    for (int l = 27; l <= 30; ++l) EXPECT_EQ(Em(d, l, 8, 18), std::string(18, 'x')) << l;
    EXPECT_EQ(Em(d, 31, 8, 10), Obs(10));
    // The page ends after the items, so the copies stand at 104. In the 18-item note below, page 1
    // ends among the items and has them at 89, while page 2 has them at 104 again.
    EXPECT_EQ(Em(d, 34, 104, 2), "03");

    Nota(9981, 18, "N");
    const print::PrintDocument e = Imprime(9981, "");
    ASSERT_EQ(e.pages.size(), 2u);
    EXPECT_EQ(Em(e, 34, 89, 2, 0), "03");
    EXPECT_EQ(Em(e, 34, 104, 2, 1), "03");
    EXPECT_EQ(Em(e, 27, 80, 15, 1), cert::Peso(SomaPeso(18, 18)));
}

// Every footer dates the guide on row 40: the day, the month's name and the year, the year
// ending at the job's last column (136) so that it prints.
TEST_F(Parvela, EveryFooterDatesTheGuideWithItsYearInsideThePage) {
    // These guides print today's date, not the invoice's, so the expected texts are taken from the
    // clock.
    const std::string ano = core::FormatDateTime("yy", core::Date());
    ASSERT_EQ(ano.size(), 2u);
    // Both notes run to two pages, fourteen items against twelve rows and eighteen against
    // seventeen, so the footer printed at a break and the one printed at the end are both checked
    // on each kind of page.
    for (auto [numero, itens, comestivel] : {std::tuple{9990, 14, "C"}, {9991, 18, "N"}}) {
        Nota(numero, itens, comestivel);
        const print::PrintDocument d = Imprime(numero, "");
        ASSERT_EQ(d.pages.size(), 2u) << numero;
        for (int pg = 0; pg < 2; ++pg) {
            EXPECT_EQ(Em(d, 40, 99, 2, pg), core::FormatDateTime("dd", core::Date())) << numero << " page " << pg + 1;
            EXPECT_EQ(Em(d, 40, 135, 2, pg), ano) << numero << " page " << pg + 1;
        }
    }
}

// ---------------------------------------------------------------- the compact forms

const auto kSeis = print::TTamanhoQteLPP::Seis;
const auto kOito = print::TTamanhoQteLPP::Oito;
const auto k17 = print::TFonteTamanhoPadrao::S17cpp;

// A form together with the geometry its job is opened at. Tests compare the addresses of these
// constants to tell the forms apart, so they must be passed by pointer or reference and not copied
// where such a test follows.
struct Compacto {
    const char* golden;
    LayoutCertificado layout;
    int linhas, colunas;
    print::TTamanhoQteLPP lpp;
};
const Compacto kCormetaCertificado{"certificado_cormeta", ImprimeCertificadoAvulsoCormeta, 64, 160, kOito};
const Compacto kCormetaGuia{"guia_cormeta", ImprimeGuiaTransitoAvulsoCormeta, 64, 160, kOito};
const Compacto kMeroka{"certificado_meroka", ImprimeCertificadoAvulsoMeroka, 44, 142, kSeis};
const Compacto kAstrelo{"guia_astrelo", ImprimeGuiaTransitoAvulsoAstrelo, 51, 136, kSeis};
const Compacto kZentara{"guia_zentara", ImprimeGuiaTransitoAvulsoZentara, 44, 136, kSeis};
const Compacto kZentaraUlvessa{"guia_zentara_ulvessa", ImprimeGuiaTransitoAvulsoZentaraUlvessa, 48, 136, kSeis};

class Compactos : public Certificados {
protected:
    // `prepara` runs when the window, the report and the job are open and before the form prints,
    // so it can change typed fields and flags. Left out, it is an empty function and is skipped.
    // The font is 17 cpp for all forms printed through here.
    print::PrintDocument Imprime(const Compacto& c, int numero, const std::string& memo,
                                 const std::function<void(TJanela&)>& prepara = {}) {
        auto w = Janela(numero, memo, c.linhas, c.colunas, c.lpp, k17);
        if (prepara) prepara(*w);
        return Certificados::Imprime(*w, c.layout);
    }
};

// Each form on eleven groups and a remark of two lines that needs a second chunk; meroka
// and zentara also with "METODO_C", zentara ulvessa also with the company's data.
TEST_F(Compactos, EachFormMatchesItsGoldens) {
    // 23 characters, a line break and 150 more make 175, past the widest piece of these forms, so
    // a second row of remarks is certain.
    const std::string memo = "MANTER SOB REFRIGERACAO\r\n" + Obs(150);
    struct Caso {
        const Compacto* forma;
        const char* sufixo;
        const char* metodo;
        int dados;
    } casos[] = {
        {&kCormetaCertificado, "", "METODO_A", 0}, {&kCormetaGuia, "", "METODO_A", 0},
        {&kMeroka, "", "METODO_A", 0},             {&kMeroka, "_metodo_c", "METODO_C", 0},
        {&kAstrelo, "", "METODO_A", 0},            {&kZentara, "", "METODO_A", 0},
        {&kZentara, "_metodo_c", "METODO_C", 0},   {&kZentaraUlvessa, "", "METODO_A", 0},
        {&kZentaraUlvessa, "_dados", "METODO_A", 1},
    };
    int numero = 9800;
    for (const Caso& c : casos) {
        const std::string nome = std::string(c.forma->golden) + c.sufixo;
        SCOPED_TRACE(nome);
        // Both settings are written for each case, including those that use the plain values,
        // because the rows are shared and the case before may have changed them.
        t.Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = '") + c.metodo + "'");
        t.Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = " + std::to_string(c.dados) +
               " WHERE CODIGO_EMPRESA = 1");
        Nota(++numero, 11);
        Goldens(nome, Imprime(*c.forma, numero, memo, [](TJanela& w) { w.edPlaca->SetText("ABC1D23"); }));
    }
}

// Cormeta's 22 rows from row 15 at column 7 (S -5): filler to row 36 without remarks; with
// 22 items and a remark the certificate breaks without a mark, the guide with one at row
// 36, column 120.
TEST_F(Compactos, CormetaFillsItsBandAndOnlyTheGuideMarksTheBreakBeforeTheRemarks) {
    // Three items take rows 15 to 17, so the other nineteen rows of the band, 18 to 36, must be
    // filler over the full 150 columns. Row 37 is checked to be empty, which fixes the end of the
    // band.
    Nota(9900, 3);
    const print::PrintDocument vazio = Imprime(kCormetaCertificado, 9900, "");
    ASSERT_EQ(vazio.pages.size(), 1u);
    for (int l = 18; l <= 36; ++l) EXPECT_EQ(Em(vazio, l, 7, 150), std::string(150, '*')) << l;
    EXPECT_EQ(core::Trim(Em(vazio, 37, 1, 160)), "");

    // Both forms print the same note of 22 items, which fills rows 15 to 36 exactly and leaves the
    // remark no row on page 1.
    Nota(9901, 22);
    for (const Compacto* c : {&kCormetaCertificado, &kCormetaGuia}) {
        SCOPED_TRACE(c->golden);
        const print::PrintDocument d = Imprime(*c, 9901, "LOTE 12");
        ASSERT_EQ(d.pages.size(), 2u);
        EXPECT_EQ(Em(d, 36, 120, 11) == "CONTINUA...", c == &kCormetaGuia);
        // "OBS: LOTE 12" is twelve characters, so the thirteenth must already be filler.
        EXPECT_EQ(Em(d, 15, 7, 13, 1), "OBS: LOTE 12*");
        EXPECT_EQ(Em(d, 36, 7, 150, 1), std::string(150, '*'));
    }
}

// Meroka with "METODO_C": the band from row 13 at the columns shifted by -10; astrelo's
// chunks of 119; zentara ulvessa's own footer over the origin's line with the company data.
TEST_F(Compactos, TheSeparatorFormsPlaceTheirBandAndChunksByTheirValues) {
    // Two items stand on rows 13 and 14 of meroka's form, and the separator follows on row 15, at
    // the same column 5 as the description.
    Nota(9910, 2);
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_C'");
    const print::PrintDocument m = Imprime(kMeroka, 9910, "");
    EXPECT_EQ(core::Trim(Em(m, 13, 5, 30)), "CORTE BOVINO 01 RESFRIADO");
    EXPECT_EQ(Em(m, 13, 66, 15), cert::Peso(PesoItem(1)));
    EXPECT_EQ(Em(m, 13, 87, 10), cert::Quantidade(QuantidadeItem(1)));
    EXPECT_EQ(Em(m, 13, 103, 5), "CAIXA");
    EXPECT_EQ(Em(m, 15, 5, 70), std::string(70, '*'));

    // The calculation method is set back first, since the update above would otherwise still hold
    // for the forms printed below.
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_A'");
    const print::PrintDocument a = Imprime(kAstrelo, 9910, Obs(300));
    // Astrelo has its separator of 74 stars on row 16. The 300 characters then make pieces of 119,
    // 119 and 62 on rows 17 to 19, and reading 130 columns shows that no piece runs over.
    EXPECT_EQ(Em(a, 16, 5, 74), std::string(74, '*'));
    EXPECT_EQ(core::TrimRight(Em(a, 17, 12, 130)), Obs(119));
    EXPECT_EQ(core::TrimRight(Em(a, 18, 12, 130)), Obs(238).substr(119));
    EXPECT_EQ(core::TrimRight(Em(a, 19, 12, 130)), Obs(300).substr(238));

    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 1 WHERE CODIGO_EMPRESA = 1");
    const print::PrintDocument u = Imprime(kZentaraUlvessa, 9910, "", [](TJanela& w) { w.edPlaca->SetText("ABC1D23"); });
    EXPECT_EQ(Em(u, 28, 22, 18), "FRIGORÍFICO UM S/A");  // over the origin and the town
    EXPECT_EQ(core::Trim(Em(u, 29, 21, 30)), "Rodoviário - ABC1D23");
    EXPECT_EQ(core::Trim(Em(u, 27, 20, 7)), "ZENTARA");
    // The weight is 112.345 + 124.69 = 237.035. Both sides are trimmed, so the test holds the
    // value to its place roughly and not to its exact alignment.
    EXPECT_EQ(core::Trim(Em(u, 24, 68, 15)), core::Trim(cert::Peso(SomaPeso(1, 2))));
}

// ---------------------------------------------------------------- their own footer

const Compacto kNelpora{"certificado_nelpora", ImprimeCertificadoAvulsoNelpora, 44, 142, kSeis};
const Compacto kFendrix{"certificado_fendrix", ImprimeCertificadoAvulsoFendrix, 44, 142, kSeis};
const Compacto kNelporaGuia{"guia_nelpora", ImprimeGuiaTransitoAvulsoNelpora, 44, 136, kSeis};

// All forms here are printed with a plate typed in, and Imprime adds it so that the tests need
// not. Tests that have to look at the window after printing open it with Janela and leave this
// Imprime out, and they then have no plate.
class RodapeProprio : public Compactos {
protected:
    print::PrintDocument Imprime(const Compacto& c, int numero, const std::string& memo) {
        return Compactos::Imprime(c, numero, memo, [](TJanela& w) { w.edPlaca->SetText("ABC1D23"); });
    }
    // Counts rows that hold a mark, at most one for each row, over the 44 lines that all forms of
    // this fixture have.
    static int Marcas(const print::PrintDocument& d) {
        int n = 0;
        for (int p = 0; p < static_cast<int>(d.pages.size()); ++p)
            for (int l = 1; l <= 44; ++l) n += Linha(d, l, p).find("CONTINUA") != std::string::npos;
        return n;
    }
};

TEST_F(RodapeProprio, EachFormMatchesItsGoldens) {
    const std::string memo = "MANTER SOB REFRIGERACAO\r\n" + Obs(150);
    int numero = 9700;
    for (const Compacto* c : {&kNelpora, &kFendrix, &kNelporaGuia}) {
        SCOPED_TRACE(c->golden);
        Nota(++numero, 11);
        Goldens(c->golden, Imprime(*c, numero, memo));
    }
}

// Nelpora's certificate: rows 11-22 from column 9, the separator of 73 at 9 and pieces of
// 126; every break marked at 124 on the last item's row; each footer with its page's sums.
TEST_F(RodapeProprio, NelporaBreaksItsRemarksAfterTheItemsWithThePagesOwnSums) {
    // The band is rows 11 to 22. With 10 items and 300 characters the separator takes row 21 and
    // the first 126 characters row 22. Pieces of 126 and 48 follow on page 2, and the mark goes
    // back to row 20, the last item's.
    const std::string stars(73, '*');
    // `somas` gives the first and last item behind each footer, with {0, 0} for a page of remarks
    // alone. `marca` is 0 where no break is expected.
    struct Caso {
        const char* nome;
        int itens;
        std::string memo;
        std::vector<std::vector<std::pair<int, std::string>>> paginas;  // (row, text from column 9)
        std::vector<std::pair<int, int>> somas;                          // items of each page's footer
        int marca;                                                       // row of "CONTINUA..." on page 1
    } casos[] = {
        {"12 items, no remarks", 12, "", {{}}, {{1, 12}}, 0},
        {"12 items and a remark", 12, "LOTE 12", {{}, {{11, "LOTE 12"}}}, {{1, 12}, {0, 0}}, 22},
        {"5 items, no remarks", 5, "", {{{16, stars}}}, {{1, 5}}, 0},
        {"5 items and 200 characters", 5, Obs(200), {{{16, stars}, {17, Obs(126)}, {18, Obs(200).substr(126)}}}, {{1, 5}}, 0},
        {"10 items and 300 characters", 10, Obs(300),
         {{{21, stars}, {22, Obs(126)}}, {{11, Obs(252).substr(126)}, {12, Obs(300).substr(252)}}}, {{1, 10}, {0, 0}}, 20},
        {"one character", 1, "  X  ", {{{12, stars}, {13, "X"}}}, {{1, 1}}, 0},
    };
    int numero = 9720;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Nota(++numero, c.itens);
        const print::PrintDocument d = Imprime(kNelpora, numero, c.memo);
        ASSERT_EQ(d.pages.size(), c.paginas.size());
        EXPECT_EQ(core::Trim(Em(d, 11, 9, 30)), "CORTE BOVINO 01 RESFRIADO");
        EXPECT_EQ(Em(d, 11, 76, 15), cert::Peso(PesoItem(1)));
        EXPECT_EQ(Em(d, 11, 97, 10), cert::Quantidade(QuantidadeItem(1)));
        EXPECT_EQ(Em(d, 11, 110, 5), "CAIXA");
        for (std::size_t p = 0; p < d.pages.size(); ++p) {
            const int pg = static_cast<int>(p);
            // First row without an item: under the items on page 1, the band's first row on later
            // pages, which in these cases hold no items. Twelve items give 23, so the loop checks
            // nothing on that page.
            const int primeiroLivre = 11 + (p == 0 ? std::min(c.itens, 12) : 0);
            for (int l = primeiroLivre; l <= 22; ++l) {
                std::string esperado;
                for (auto& [linha, texto] : c.paginas[p])
                    if (linha == l) esperado = texto;
                EXPECT_EQ(core::Trim(Em(d, l, 9, 130, pg)), esperado) << "page " << p + 1 << " row " << l;
            }
            // The test for zero keeps SomaPeso(0, 0), which is 100, out of the comparison; a page
            // without items must show 0.
            const auto [de, ate] = c.somas[p];
            EXPECT_EQ(Em(d, 24, 76, 15, pg), cert::Peso(de ? SomaPeso(de, ate) : 0)) << "page " << p + 1;
            EXPECT_EQ(Em(d, 24, 97, 10, pg), cert::Quantidade(de ? SomaQuantidade(de, ate) : 0)) << "page " << p + 1;
        }
        EXPECT_EQ(Marcas(d), c.marca ? 1 : 0);
        if (c.marca) {
            EXPECT_EQ(Em(d, c.marca, 124, 11), "CONTINUA...");
        }
    }
}

// The footer's places, both certificates; "PIRELNA" goes out as company 3, shipped by nelpora.
TEST_F(RodapeProprio, TheCertificatesFooterPrintsEveryFieldInItsPlace) {
    // Company 3 supplies the sender's full name when company 1 is called "PIRELNA". It must be
    // stored before the first print of that kind.
    testing_db::Empresa(t, 3, "FRIG", {{"RAZAO_SOCIAL", "PIRELNA ALIMENTOS S/A"}});
    Nota(9740, 2);
    const core::TDateTime hoje = core::Date();
    for (const Compacto* c : {&kNelpora, &kFendrix}) {
        for (const bool pirelna : {false, true}) {
            SCOPED_TRACE(std::string(c->golden) + (pirelna ? " PIRELNA" : ""));
            // The name is switched in both directions, as the second form starts again with the
            // ordinary one after the first has run with "PIRELNA".
            t.Exec(std::string("UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = '") +
                   (pirelna ? "PIRELNA" : "FRIGORÍFICO UM S/A") + "' WHERE CODIGO_EMPRESA = 1");
            const print::PrintDocument d = Imprime(*c, 9740, "");
            const std::string remetente = pirelna ? "PIRELNA ALIMENTOS S/A" : "FRIGORÍFICO UM S/A";
            const std::string embarcador = pirelna ? "FRIGORIFICO NELPORA LTDA" : "FRIGORÍFICO UM S/A";
            // Each cell is read from its column for the length of the expected text, so the table
            // fixes where a field starts and how it reads but not what follows it.
            const struct {
                int linha, coluna;
                std::string texto;
            } celulas[] = {
                {24, 22, "9740"},
                {24, 52, "1"},
                {24, 76, cert::Peso(SomaPeso(1, 2))},
                {24, 97, cert::Quantidade(SomaQuantidade(1, 2))},
                {24, 116, "-12 GRAUS"},
                {26, 86, remetente},
                {27, 86, "MERCADO BOM PRECO LTDA"},
                {28, 86, embarcador},
                {29, 29, "CAMINHAO FRIGORIFICO - ABC1D23"},
                {29, 86, "Dourados - MS"},
                {30, 30, "07:45:00"},
                {30, 86, "LAC-0042"},
                {31, 61, "03"},
                {34, 76, core::FormatDateTime("dd", hoje)},
                {34, 86, MesExtenso(DecodificaDataHora(hoje).Mes)},
                {34, 126, core::FormatDateTime("yy", hoje)},
            };
            for (const auto& e : celulas)
                EXPECT_EQ(Em(d, e.linha, e.coluna, core::Length(e.texto)), e.texto) << e.linha << "," << e.coluna;
        }
    }
}

// Fendrix: the remarks take the band's last K rows under the item that leaves them, on
// every page that gets there; the breaks mark row 23; the job is always shown first.
TEST_F(RodapeProprio, FendrixReservesTheLastRowsOfEachPageForTheRemarks) {
    // The stars and the remark line are both 126 characters: "Obs:ABC" is seven and 119 X
    // characters complete it. Rows of the reserved block below the text are filled with X as well.
    const std::string stars(126, '*'), xs(126, 'X');
    const std::string obs = "Obs:ABC" + std::string(119, 'X');
    // The remark needs two rows, stars and text, so each page takes ten items in its twelve rows:
    // 25 items give 10, 10 and 5. On the last page the five items end on row 15, the stars follow
    // on 16, the text on 17, and X lines fill up to row 22.
    struct Caso {
        const char* nome;
        int itens;
        std::string memo;
        // Only the rows named in the map are compared. An empty string is a check as well: the row
        // must hold nothing.
        std::vector<std::map<int, std::string>> paginas;  // rows after each page's items
        std::vector<int> itensPorPagina;
    } casos[] = {
        {"5 items, no remarks", 5, "", {{{16, stars}, {17, ""}}}, {5}},
        {"5 items and three characters", 5, "ABC",
         {{{16, stars}, {17, obs}, {18, xs}, {19, xs}, {20, xs}, {21, xs}, {22, xs}}}, {5}},
        {"10 items and three characters", 10, "ABC", {{{21, stars}, {22, obs}}}, {10}},
        {"25 items and three characters", 25, "ABC",
         {{{21, stars}, {22, obs}}, {{21, stars}, {22, obs}},
          {{16, stars}, {17, obs}, {18, xs}, {19, xs}, {20, xs}, {21, xs}, {22, xs}}},
         {10, 10, 5}},
    };
    int numero = 9750;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Nota(++numero, c.itens);
        auto w = Janela(numero, c.memo, 44, 142, kSeis, k17);
        // Switched off beforehand, so that finding it on after the call proves that the form
        // itself turns the preview on. The form is called directly because this option is read on
        // the window afterwards.
        w->RDprint1.OpcoesPreview().SetPreview(false);
        TJanela* p = w.get();
        ImprimeCertificadoAvulsoFendrix(p);
        EXPECT_TRUE(w->RDprint1.OpcoesPreview().Preview());
        const print::PrintDocument d = w->RDprint1.Documento();
        w->RDprint1.Descarta();
        ASSERT_EQ(d.pages.size(), c.paginas.size());
        // Number of items printed on the pages before, so the current page should begin with item
        // + 1.
        int item = 0;
        for (std::size_t pg = 0; pg < d.pages.size(); ++pg) {
            const int pi = static_cast<int>(pg);
            const int n = c.itensPorPagina[pg];
            EXPECT_EQ(core::Trim(Em(d, 11, 9, 30, pi)), "CORTE BOVINO " + std::string(item + 1 < 10 ? "0" : "") +
                                                            std::to_string(item + 1) + " RESFRIADO");
            for (const auto& [linha, texto] : c.paginas[pg])
                EXPECT_EQ(core::TrimRight(Em(d, linha, 9, 130, pi)), texto) << "page " << pg + 1 << " row " << linha;
            EXPECT_EQ(Em(d, 24, 76, 15, pi), cert::Peso(SomaPeso(item + 1, item + n))) << "page " << pg + 1;
            // Each page but the last must be marked. Row 23 lies under the band, so the mark
            // cannot cover the remark on row 22.
            const bool ultima = pg + 1 == d.pages.size();
            EXPECT_EQ(Em(d, 23, 124, 11, pi) == "CONTINUA...", !ultima) << "page " << pg + 1;
            item += n;
        }
    }
}

// A change of note inside the report starts a page without a mark, whose predecessor's
// footer names the note that ended as a plain number.
TEST_F(RodapeProprio, FendrixStartsAPageForEachNote) {
    // The stored note serves to open a window. Its own rows are not printed, since the query is
    // replaced by three fixed ones.
    Nota(9760, 1);
    auto w = Janela(9760, "", 44, 142, kSeis, k17);
    // The new text has no parameter, so it is opened straight away. Rows A and B belong to note
    // 9760 and row C to 9761. Three rows are far from filling the band, so the only reason for a
    // second page is the change of note.
    w->Q_Relatorio->Close();
    w->Q_Relatorio->SQL().Clear();
    w->Q_Relatorio->SQL().Add(
        "SELECT 'A' DESCRICAO, 1 PESO, 1 QUANTIDADE, 'CX' NATUREZA_VOLUME, '9760' NOTAS, 'C' CONSIGNATARIO, "
        "'D' DESTINO, 'R' REMETENTE, 'E' EMBARCADOR FROM DUAL UNION ALL "
        "SELECT 'B', 2, 2, 'CX', '9760', 'C', 'D', 'R', 'E' FROM DUAL UNION ALL "
        "SELECT 'C', 4, 4, 'CX', '9761', 'C', 'D', 'R', 'E' FROM DUAL");
    w->Q_Relatorio->Open();
    TJanela* p = w.get();
    ImprimeCertificadoAvulsoFendrix(p);
    const print::PrintDocument d = w->RDprint1.Documento();
    w->RDprint1.Descarta();
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(core::Trim(Em(d, 24, 22, 10)), "9760");
    // 1 + 2 = 3 for the note that ended and 4 for the next, so the sums start again with the note.
    EXPECT_EQ(Em(d, 24, 76, 15), cert::Peso(3));
    EXPECT_EQ(core::Trim(Em(d, 11, 9, 5, 1)), "C");
    EXPECT_EQ(core::Trim(Em(d, 24, 22, 10, 1)), "9761");
    EXPECT_EQ(Em(d, 24, 76, 15, 1), cert::Peso(4));
    EXPECT_EQ(Marcas(d), 0);
}

// Nelpora's guide: 15 rows from row 12 in product order, no mark, the remarks under the
// items as fendrix's; its footer's places.
TEST_F(RodapeProprio, NelporasGuideKeepsProductOrderAndReservesItsLastRows) {
    // The band is rows 12 to 26. Stars and text take two of its fifteen rows, which leaves
    // thirteen for items: 30 items give 13, 13 and 4. Without a remark all fifteen are used, and a
    // sixteenth item stands alone on page 2 with stars on row 13 and nothing on row 14.
    const std::string stars(126, '*'), xs(126, 'X');
    const std::string obs = "Obs:ABC" + std::string(119, 'X');
    struct Caso {
        const char* nome;
        int itens;
        std::string memo;
        std::vector<std::map<int, std::string>> paginas;
        std::vector<int> itensPorPagina;
    } casos[] = {
        {"15 items, no remarks", 15, "", {{}}, {15}},
        {"16 items, no remarks", 16, "", {{}, {{13, stars}, {14, ""}}}, {15, 1}},
        {"5 items and three characters", 5, "ABC",
         {{{17, stars}, {18, obs}, {19, xs}, {26, xs}}}, {5}},
        {"13 items and three characters", 13, "ABC", {{{25, stars}, {26, obs}}}, {13}},
        {"30 items and three characters", 30, "ABC",
         {{{25, stars}, {26, obs}}, {{25, stars}, {26, obs}}, {{16, stars}, {17, obs}, {18, xs}, {26, xs}}},
         {13, 13, 4}},
    };
    int numero = 9770;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Nota(++numero, c.itens);
        const print::PrintDocument d = Imprime(kNelporaGuia, numero, c.memo);
        ASSERT_EQ(d.pages.size(), c.paginas.size());
        int item = 0;
        for (std::size_t pg = 0; pg < d.pages.size(); ++pg) {
            const int pi = static_cast<int>(pg);
            const int n = c.itensPorPagina[pg];
            for (const auto& [linha, texto] : c.paginas[pg])
                EXPECT_EQ(core::TrimRight(Em(d, linha, 5, 130, pi)), texto) << "page " << pg + 1 << " row " << linha;
            EXPECT_EQ(Em(d, 27, 76, 15, pi), cert::Peso(SomaPeso(item + 1, item + n))) << "page " << pg + 1;
            // This guide shows quantities with two decimals in nine columns, so the expected text
            // is built here and not with cert::Quantidade.
            EXPECT_EQ(Em(d, 27, 96, 9, pi), AlinhaDireita(core::FormatFloat(",0.00", SomaQuantidade(item + 1, item + n)), 9));
            item += n;
        }
        EXPECT_EQ(Marcas(d), 0);
    }

    // By product code, although the window orders by description; the text stays.
    t.Exec("UPDATE KORVA_MAT.PRODUTO SET DESCRICAO_CERTIFICADO = 'ZEBU 01' WHERE CODIGO_PRODUTO = 'C01'");
    // With no establishment stored for the company, the table below expects "CARIMBO OFICIAL" at
    // row 31.
    t.Exec("UPDATE KORVA_FIS.EMPRESA SET ESTABELECIMENTO_ORIGEM = NULL WHERE CODIGO_EMPRESA = 1");
    Nota(9790, 3);
    // The window is kept in the test because the query text is read from it after printing. No
    // plate is typed here.
    auto w = Janela(9790, "", 44, 136, kSeis, k17);
    const print::PrintDocument d = Certificados::Imprime(*w, ImprimeGuiaTransitoAvulsoNelpora);
    // The renamed product would come last by description, after both "CORTE" items. Finding it on
    // the first row shows that the product code decides the order.
    EXPECT_EQ(core::Trim(Em(d, 12, 5, 30)), "ZEBU 01");
    EXPECT_EQ(core::Trim(Em(d, 14, 5, 30)), "CORTE BOVINO 03 RESFRIADO");
    // The form wraps the window's query and adds the order outside the closing bracket, and the
    // changed text is still on the query after the print.
    EXPECT_NE(w->Q_Relatorio->SQL().Text().find(") ORDER BY PRODUTO"), std::string::npos);
    const core::TDateTime hoje = core::Date();
    const struct {
        int linha, coluna;
        std::string texto;
    } celulas[] = {
        {27, 18, "9790"},
        {27, 58, "1"},
        {27, 122, "-12 GRAUS"},
        {29, 28, "Campo Grande - MS"},
        {29, 84, "FRIGORÍFICO UM S/A"},
        {31, 28, "CARIMBO OFICIAL"},
        {31, 84, "MERCADO BOM PRECO LTDA"},
        {32, 35, "S.I.F 1234"},
        {32, 86, "FRIGORÍFICO UM S/A"},
        {34, 33, "CAMINHAO FRIGORIFICO"},
        {34, 84, "Dourados - MS"},
        {35, 35, "07:45:00"},
        {35, 84, "LAC-0042 / S.I.F 1234"},
        {37, 74, "03"},
        {39, 72, "Campo Grande"},
        {39, 98, core::FormatDateTime("dd", hoje)},
        {39, 110, MesExtenso(DecodificaDataHora(hoje).Mes)},
        {39, 128, core::FormatDateTime("yyyy", hoje)},
    };
    for (const auto& e : celulas)
        EXPECT_EQ(Em(d, e.linha, e.coluna, core::Length(e.texto)), e.texto) << e.linha << "," << e.coluna;
}

const Compacto kNelporaNorte{"certificado_nelpora_norte", ImprimeCertificadoAvulsoNelporaNorte, 44, 142, kSeis};
const Compacto kBelmira{"certificado_belmira", ImprimeCertificadoAvulsoBelmira, 44, 142, kSeis};
const Compacto kHalvero{"certificado_halvero", ImprimeCertificadoAvulsoHalvero, 44, 142, kSeis};

// The same remark and the same eleven items as for the forms with totals. Eleven items fit nelpora
// north's twelve rows, but not the ten of belmira and halvero, so these goldens include a break
// among the items.
TEST_F(RodapeProprio, TheFormsWithoutTotalsMatchTheirGoldens) {
    const std::string memo = "MANTER SOB REFRIGERACAO\r\n" + Obs(150);
    int numero = 9600;
    for (const Compacto* c : {&kNelporaNorte, &kBelmira, &kHalvero}) {
        SCOPED_TRACE(c->golden);
        Nota(++numero, 11);
        Goldens(c->golden, Imprime(*c, numero, memo));
    }
}

// Nelpora north (rows 11-22 at 9), belmira (14-23 at 6) and halvero (12-21 at 4, its own
// 94-column page in the default font): the separator, the pieces and the breaks' marks.
TEST_F(RodapeProprio, TheFormsWithoutTotalsBreakTheirRemarksAtTheirOwnPlaces) {
    // Halvero's separator is 90 stars, while its pieces have 86 characters at most. That
    // difference in length is what the loop below uses to tell the two apart.
    const std::string s73(73, '*'), s90(90, '*');
    // Traces: north with 11 items has room for the separator on row 22 only, so all three pieces
    // go to page 2 and the mark to row 21. Halvero with 8 items breaks after the first piece, and
    // its mark at row 20, column 4, overwrites stars 2 to 12 of the separator. Halvero's 300
    // characters give three pieces of 86, and the last 42 are not printed.
    struct Caso {
        const char* nome;
        const Compacto* forma;
        int itens;
        std::string memo;
        std::vector<std::map<int, std::string>> paginas;  // rows after each page's items, from the form's column
        std::array<int, 2> marca;                         // row and column of "CONTINUA..." on page 1, or 0
    } casos[] = {
        {"north, 12 items", &kNelporaNorte, 12, "", {{}}, {0, 0}},
        {"north, 13 items", &kNelporaNorte, 13, "", {{}, {{12, s73}, {13, ""}}}, {22, 124}},
        {"north, 5 items and 200", &kNelporaNorte, 5, Obs(200), {{{16, s73}, {17, Obs(126)}, {18, Obs(200).substr(126)}}}, {0, 0}},
        {"north, 11 items and 300", &kNelporaNorte, 11, Obs(300),
         {{{22, s73}}, {{11, Obs(126)}, {12, Obs(252).substr(126)}, {13, Obs(300).substr(252)}}}, {21, 124}},
        {"north, a full band and blank remarks", &kNelporaNorte, 12, "  \r\n  ", {{}, {{11, ""}}}, {22, 124}},
        {"belmira, 10 items and 50", &kBelmira, 10, Obs(50), {{}, {{14, Obs(50)}, {15, ""}}}, {23, 124}},
        {"belmira, 4 items", &kBelmira, 4, "", {{{18, s73}, {19, ""}}}, {0, 0}},
        {"halvero, 10 items", &kHalvero, 10, "", {{}}, {0, 0}},
        {"halvero, 11 items", &kHalvero, 11, "", {{}, {{13, s90}}}, {22, 4}},
        {"halvero, 5 items and 100", &kHalvero, 5, Obs(100), {{{17, s90}, {18, Obs(86)}, {19, Obs(100).substr(86)}}}, {0, 0}},
        {"halvero, 10 items and 50", &kHalvero, 10, Obs(50), {{}, {{12, Obs(50)}}}, {22, 4}},
        {"halvero, 8 items and 200", &kHalvero, 8, Obs(200),
         {{{20, "*CONTINUA..." + std::string(78, '*')}, {21, Obs(86)}}, {{12, Obs(172).substr(86)}, {13, Obs(200).substr(172)}}},
         {20, 4}},
        {"halvero, 300 characters", &kHalvero, 1, Obs(300),
         {{{13, s90}, {14, Obs(86)}, {15, Obs(172).substr(86)}, {16, Obs(258).substr(172)}, {17, ""}}}, {0, 0}},
    };
    int numero = 9620;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Nota(++numero, c.itens);
        const print::PrintDocument d = Imprime(*c.forma, numero, c.memo);
        ASSERT_EQ(d.pages.size(), c.paginas.size());
        // The column where each form starts its remarks: 6 for belmira, 4 for halvero, 9 for
        // nelpora north.
        const int coluna = c.forma == &kBelmira ? 6 : c.forma == &kHalvero ? 4 : 9;
        for (std::size_t pg = 0; pg < d.pages.size(); ++pg)
            for (const auto& [linha, texto] : c.paginas[pg]) {
                // The separator stands a column left of the pieces on halvero's form.
                const int col = c.forma == &kHalvero && texto.size() == 90 ? 3 : coluna;
                EXPECT_EQ(core::Trim(Em(d, linha, col, 130, static_cast<int>(pg))), texto)
                    << "page " << pg + 1 << " row " << linha;
            }
        // Every case has at most one break, so one mark or none is expected over the whole
        // document.
        EXPECT_EQ(Marcas(d), c.marca[0] ? 1 : 0);
        if (c.marca[0]) {
            EXPECT_EQ(Em(d, c.marca[0], c.marca[1], 11), "CONTINUA...");
        }
    }
}

// Their footers, every field at its place; no totals. Nelpora north's sender is always
// quintarel; belmira's brand on every page; halvero's consignee and destination go to the
// window, a seal time never typed leaves its row empty and long texts are cut.
TEST_F(RodapeProprio, TheFootersWithoutTotalsPrintEveryFieldInItsPlace) {
    // The day, month and year of these footers are today's, so the expected texts are worked out
    // once here and shared by the three tables.
    const core::TDateTime hoje = core::Date();
    const std::string dia = core::FormatDateTime("dd", hoje), mes = MesExtenso(DecodificaDataHora(hoje).Mes),
                      ano = core::FormatDateTime("yy", hoje);
    struct Celula {
        int linha, coluna;
        std::string texto;
    };
    // Thirteen items are more than any of the three bands holds, so each form prints two pages and
    // the whole footer is compared on both.
    Nota(9680, 13);
    // The brand is stored on the note before any form is printed. Only belmira's table looks for
    // it.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET MARCA = 'BOI FORTE' WHERE NOTA_SAIDA = 9680");
    const std::vector<std::pair<const Compacto*, std::vector<Celula>>> formas = {
        {&kNelporaNorte,
         {{24, 22, "9680"}, {24, 52, "1"}, {24, 116, "-12 GRAUS"}, {26, 86, "QUINTAREL DISTRIBUIDORA LTDA"},
          {27, 86, "MERCADO BOM PRECO LTDA"}, {28, 86, "FRIGORÍFICO UM S/A"}, {29, 29, "CAMINHAO FRIGORIFICO - ABC1D23"},
          {29, 86, "Dourados - MS"}, {30, 30, "07:45:00"}, {30, 86, "LAC-0042"}, {31, 61, "03"},
          {34, 76, dia}, {34, 86, mes}, {34, 126, ano}}},
        {&kBelmira,
         {{24, 22, "9680"}, {24, 52, "1"}, {24, 110, "Temp.: -12 GRAUS"}, {26, 90, "FRIGORÍFICO UM S/A"},
          {27, 35, "BOI FORTE"}, {27, 90, "MERCADO BOM PRECO LTDA"}, {28, 90, "FRIGORÍFICO UM S/A"},
          {29, 50, "ABC1D23"}, {29, 90, "Dourados - MS"}, {30, 35, "07:45:00"}, {30, 90, "LAC-0042"},
          {34, 55, "Campo Grande,"}, {34, 88, dia}, {34, 102, mes}, {34, 129, ano}}},
        {&kHalvero,
         {{24, 12, "9680"}, {24, 45, "1"}, {24, 75, "-12 GRAUS"}, {26, 18, "FRIGORÍFICO UM S/A"},
          {26, 56, "MERCADO BOM PRECO LTDA"}, {27, 17, "HALVERO - SIF 1234"}, {28, 23, "HALVERO"},
          {28, 56, "FRIGORÍFICO UM S/A"}, {29, 18, "ABC1D23"}, {29, 53, "Dourados - MS"}, {30, 24, "07:45:00"},
          {31, 13, "LAC-0042"}, {32, 55, "3"}, {34, 47, "Campo Grande - MS"}, {34, 66, dia}, {34, 71, mes},
          {34, 89, ano}}},
    };
    for (const auto& [forma, celulas] : formas) {
        SCOPED_TRACE(forma->golden);
        const print::PrintDocument d = Imprime(*forma, 9680, "");
        ASSERT_EQ(d.pages.size(), 2u);
        for (int pg = 0; pg < 2; ++pg)
            for (const Celula& e : celulas)
                EXPECT_EQ(Em(d, e.linha, e.coluna, core::Length(e.texto), pg), e.texto)
                    << "page " << pg + 1 << " " << e.linha << "," << e.coluna;
        // No weight or quantity anywhere in the footer's first row but where the fields are.
        if (forma != &kHalvero) {
            // Columns 60 to 109 take in the places where nelpora's other certificate prints weight
            // and quantity. Halvero is left out because its temperature starts at column 75.
            EXPECT_EQ(core::Trim(Em(d, 24, 60, 50)), "");
        }
    }

    // Halvero: its page on the open job; cuts; no seal time; the hand-over.
    t.Exec("UPDATE KORVA_FIS.EMPRESA SET CIDADE = 'Sao Gabriel do Oeste' WHERE CODIGO_EMPRESA = 1");
    // The description is made longer than its column: 60 characters are stored and 50 are
    // expected, with a blank in the 51st place.
    t.Exec("UPDATE KORVA_MAT.PRODUTO SET DESCRICAO_CERTIFICADO = '" + Obs(60) + "' WHERE CODIGO_PRODUTO = 'C01'");
    Nota(9681, 1);
    // The job is opened 142 columns wide at 17 cpp, so the 94 columns and the 10 cpp found
    // afterwards must come from the form.
    auto w = Janela(9681, "", 44, 142, kSeis, k17);
    w->edHoraLacre->SetTime(0);
    const print::PrintDocument d = Certificados::Imprime(*w, ImprimeCertificadoAvulsoHalvero);
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(d.pages[0].columns, 94);
    EXPECT_EQ(d.pages[0].lines, 44);
    EXPECT_EQ(w->RDprint1.FonteTamanhoPadrao(), print::TFonteTamanhoPadrao::S10cpp);
    EXPECT_EQ(Em(d, 12, 4, 51), Obs(50) + " ");
    // The job took the page from its first placement: every text at 10 cpi, the place of
    // shipment cut at 21 (the day at 66 prints over its end).
    std::string embarque;
    // The operations are read in place of the printed row, because the place of shipment covers
    // columns 47 to 67 and the day at 66 prints over its last two. The text as placed is the
    // town's 20 characters and one blank, so the state has been cut off.
    for (const print::PrintOp& op : d.pages[0].ops) {
        EXPECT_EQ(op.pitch, print::TFonteTamanhoPadrao::S10cpp) << op.text;
        if (op.row == 34 && op.col == 47) embarque = op.text;
    }
    EXPECT_EQ(embarque, "Sao Gabriel do Oeste ");
    // Without a seal time the whole row stays empty, its other columns included.
    EXPECT_EQ(core::Trim(Linha(d, 30)), "");
    EXPECT_EQ(w->Consignatario_Ini, "MERCADO BOM PRECO LTDA");
    EXPECT_EQ(w->Destino_Ini, "Dourados - MS");
}

// ---------------------------------------------------------------- a footer routine of their own

const auto k20 = print::TFonteTamanhoPadrao::S20cpp;
const Compacto kKelvara{"certificado_kelvara", ImprimeCertificadoAvulsoKelvara, 48, 133, kSeis};
const Compacto kCaruvel{"certificado_caruvel", ImprimeCertificadoAvulsoCaruvel, 64, 133, kOito};
const Compacto kOrdane{"certificado_ordane", ImprimeCertificadoAvulsoOrdane, 44, 136, kSeis};
const Compacto kTavessa{"certificado_tavessa", ImprimeCertificadoAvulsoTavessa, 48, 136, kSeis};
const Compacto kGuiaKelvara{"guia_kelvara", ImprimeGuiaTransitoAvulsoKelvara, 48, 133, kSeis};
const Compacto kGuiaCaruvel{"guia_caruvel", ImprimeGuiaTransitoAvulsoCaruvel, 64, 133, kOito};
const Compacto kGuiaOrdane{"guia_ordane", ImprimeGuiaTransitoAvulsoOrdane, 44, 136, kSeis};
// Same form as the constant above, with another geometry. RodapePrivado::Imprime recognises this
// one by its 63 lines and sets the window's edible flag for it, so the number must not change in
// one place alone.
const Compacto kGuiaOrdaneComestivel{"guia_ordane_comestivel", ImprimeGuiaTransitoAvulsoOrdane, 63, 140, kOito};
const Compacto kGuiaTavessa{"guia_tavessa", ImprimeGuiaTransitoAvulsoTavessa, 44, 136, kSeis};

// Like RodapeProprio, types a plate for each print, and in addition sets the window's edible flag,
// from which ordane's guide takes its page.
class RodapePrivado : public Compactos {
protected:
    // The caller's `prepara` runs last, so it can replace the plate or the flag set here. The
    // inner function refers to the arguments without copying them, which holds because it is used
    // and finished within this call.
    print::PrintDocument Imprime(const Compacto& c, int numero, const std::string& memo, int comestivel = 0,
                                 const std::function<void(TJanela&)>& prepara = {}) {
        return Compactos::Imprime(c, numero, memo, [&](TJanela& w) {
            w.edPlaca->SetText("ABC1D23");
            // The guide with 63 lines gets flag 1 whatever is passed; all others get the argument,
            // 0 by default.
            w.layout_comestivel = c.layout == ImprimeGuiaTransitoAvulsoOrdane && c.linhas == 63 ? 1 : comestivel;
            if (prepara) prepara(w);
        });
    }
    // Looks at 64 rows, the height of the tallest forms in this group.
    static int Marcas(const print::PrintDocument& d) {
        int n = 0;
        for (int p = 0; p < static_cast<int>(d.pages.size()); ++p)
            for (int l = 1; l <= 64; ++l) n += Linha(d, l, p).find("CONTINUA") != std::string::npos;
        return n;
    }
};

TEST_F(RodapePrivado, EachFormMatchesItsGoldens) {
    const std::string memo = "MANTER SOB REFRIGERACAO\r\n" + Obs(150);
    // Kelvara appears twice, since it chooses its page by the products, and ordane's guide twice,
    // since it chooses by the window's flag and so has a constant for each page.
    struct Caso {
        const Compacto* forma;
        const char* sufixo;
        const char* tipo;
    } casos[] = {
        {&kKelvara, "_comestivel", "C"}, {&kKelvara, "_nao_comestivel", "N"}, {&kCaruvel, "", "C"},
        {&kOrdane, "", "C"},        {&kTavessa, "", "C"},       {&kGuiaKelvara, "", "C"},
        {&kGuiaCaruvel, "", "C"},   {&kGuiaOrdane, "", "N"},    {&kGuiaOrdaneComestivel, "", "C"},
        {&kGuiaTavessa, "", "N"},
    };
    int numero = 9500;
    for (const Caso& c : casos) {
        const std::string nome = std::string(c.forma->golden) + c.sufixo;
        SCOPED_TRACE(nome);
        Nota(++numero, 11, c.tipo);
        Goldens(nome, Imprime(*c.forma, numero, memo));
    }
}

// Each form's band, its marks and the totals of each footer: a break among the items marks
// the last item's row; a full band before the remarks marks the row the certificate's
// footer routine leaves, and the guide's last item row; inside the remarks the guides never
// mark. The certificates but kelvara's print their page's own sums, zero under remarks alone.
TEST_F(RodapePrivado, EachFormBreaksItsBandAndRemarksWithItsOwnMarksAndTotals) {
    // One row for each form: `r0` and `n` are the band's first row and its size, `colunaPeca` and
    // `peca` the column and width of a remark line. `somasProprias` tells whether a page of
    // remarks alone prints zero or repeats the sums of the items before it.
    struct Forma {
        const Compacto* forma;
        const char* tipo;
        int r0, n, colunaPeca, peca;
        int linhaTotais, colunaPeso, colunaQuantidade;
        int colunaMarca;                       // at a break among the items, on the last item row
        int linhaMarcaObs, colunaMarcaObs;     // N items and a remark
        bool somasProprias, guia;
    } formas[] = {
        {&kKelvara, "C", 15, 10, 4, 132, 25, 72, 92, 124, 25, 124, false, false},
        {&kKelvara, "N", 12, 12, 4, 132, 25, 76, 96, 124, 25, 124, false, false},
        {&kCaruvel, "C", 14, 16, 5, 132, 31, 76, 97, 125, 33, 125, true, false},
        {&kOrdane, "C", 14, 10, 5, 132, 24, 78, 95, 125, 25, 125, true, false},
        {&kTavessa, "C", 12, 11, 7, 130, 24, 75, 95, 125, 25, 125, true, false},
        {&kGuiaKelvara, "C", 15, 10, 4, 133, 26, 76, 96, 124, 24, 139, false, true},
        {&kGuiaCaruvel, "C", 14, 16, 5, 132, 31, 76, 97, 125, 29, 125, false, true},
        {&kGuiaOrdane, "N", 15, 9, 8, 128, 25, 70, 90, 125, 23, 125, false, true},
        {&kGuiaOrdaneComestivel, "C", 16, 12, 8, 128, 29, 70, 90, 125, 27, 125, false, true},
        {&kGuiaTavessa, "C", 12, 12, 13, 125, 24, 75, 95, 125, 23, 125, false, true},
    };
    int numero = 9300;
    for (const Forma& f : formas) {
        SCOPED_TRACE(std::string(f.forma->golden) + " " + f.tipo);
        // The guides use the common quantity format, ten columns wide; the certificates show three
        // decimals in nine columns. The width read in `totais` follows the same choice.
        const auto quantidade = [&](double q) {
            return f.guia ? cert::Quantidade(q) : AlinhaDireita(core::FormatFloat(",0.000", q), 9);
        };
        const auto totais = [&](const print::PrintDocument& d, int pg, double peso, double qtd) {
            EXPECT_EQ(Em(d, f.linhaTotais, f.colunaPeso, 15, pg), cert::Peso(peso)) << "page " << pg + 1;
            EXPECT_EQ(Em(d, f.linhaTotais, f.colunaQuantidade, f.guia ? 10 : 9, pg), quantidade(qtd)) << "page " << pg + 1;
        };
        const std::string estrelas(static_cast<std::size_t>(f.peca), '*');
        // Last row of the band, such as 15 + 10 - 1 = 24 on kelvara's edible page.
        const int ultimaLinha = f.r0 + f.n - 1;

        // N items, no remarks: one page, no mark, no filler.
        Nota(++numero, f.n, f.tipo);
        // The exactly full band is the edge case: a break made one row too early would show as a
        // second page or as a mark.
        print::PrintDocument d = Imprime(*f.forma, numero, "");
        ASSERT_EQ(d.pages.size(), 1u);
        EXPECT_EQ(Marcas(d), 0);
        const std::string n2 = (f.n < 10 ? "0" : "") + std::to_string(f.n);
        EXPECT_EQ(core::Trim(Em(d, ultimaLinha, f.colunaPeca, 30)),
                  std::string(f.tipo) == "C" ? "CORTE BOVINO " + n2 + " RESFRIADO" : "SEBO BOVINO " + n2 + " INDUSTRIAL");
        totais(d, 0, SomaPeso(1, f.n), SomaQuantidade(1, f.n));

        // N items and a remark: the remark opens page 2 at the band's first row.
        d = Imprime(*f.forma, numero, "LOTE 7");
        ASSERT_EQ(d.pages.size(), 2u);
        // Kelvara's guide marks it at 139, past its 133 columns: the job refuses that place.
        EXPECT_EQ(Marcas(d), f.colunaMarcaObs <= f.forma->colunas ? 1 : 0);
        if (f.colunaMarcaObs <= f.forma->colunas) {
            EXPECT_EQ(Em(d, f.linhaMarcaObs, f.colunaMarcaObs, 11), "CONTINUA...");
        }
        // "OBS: LOTE 7" has eleven characters, and stars complete the line to the form's width.
        EXPECT_EQ(Em(d, f.r0, f.colunaPeca, f.peca, 1), "OBS: LOTE 7" + std::string(static_cast<std::size_t>(f.peca) - 11, '*'));
        EXPECT_EQ(Em(d, ultimaLinha, f.colunaPeca, f.peca, 1), estrelas);
        // The page holds no item. Forms that sum each page print zero, the others still show items
        // 1 to n.
        if (f.somasProprias)
            totais(d, 1, 0, 0);
        else
            totais(d, 1, SomaPeso(1, f.n), SomaQuantidade(1, f.n));

        // N + 1 items: the mark on page 1's last item row, page 2 one item and filler lines.
        Nota(++numero, f.n + 1, f.tipo);
        d = Imprime(*f.forma, numero, "");
        ASSERT_EQ(d.pages.size(), 2u);
        EXPECT_EQ(Marcas(d), 1);
        // Every form marks this break, guides included, and on the last item's row, though some
        // mark a break before the remarks on another row or column.
        EXPECT_EQ(Em(d, ultimaLinha, f.colunaMarca, 11), "CONTINUA...");
        EXPECT_EQ(Em(d, f.r0 + 1, f.colunaPeca, f.peca, 1), estrelas);
        EXPECT_EQ(Em(d, ultimaLinha, f.colunaPeca, f.peca, 1), estrelas);
        totais(d, 0, SomaPeso(1, f.n), SomaQuantidade(1, f.n));
        // Page 2 counts just the item that ran over, in all forms, whatever they print under
        // remarks alone.
        totais(d, 1, PesoItem(f.n + 1), QuantidadeItem(f.n + 1));

        // A remark of more rows than are left: inside the remarks only the certificates mark.
        Nota(++numero, f.n - 1, f.tipo);
        // One row is left after n - 1 items, while "OBS: " and two widths of text need three rows.
        // So the first row stays on page 1 and two go to page 2, which puts the break inside the
        // remark.
        d = Imprime(*f.forma, numero, Obs(f.peca * 2));
        ASSERT_EQ(d.pages.size(), 2u);
        EXPECT_EQ(Marcas(d), f.guia ? 0 : 1);
        EXPECT_EQ(Em(d, ultimaLinha, f.colunaPeca, 5), "OBS: ");
        // The label takes five characters of the first row, so the second starts that much earlier
        // in the text: with a width of 132 it begins after character 127.
        EXPECT_EQ(Em(d, f.r0, f.colunaPeca, f.peca, 1), Obs(f.peca * 2 + 5).substr(static_cast<std::size_t>(f.peca) - 5, static_cast<std::size_t>(f.peca)));
    }
}

// A full band and a memo of blank lines: the guides still break, and their second page holds
// filler alone; the certificates, which skip that step, print one page.
TEST_F(RodapePrivado, OnlyTheGuidesBreakAFullBandForBlankRemarks) {
    // Ten items fill the edible band of both forms exactly, so a break can be caused only by the
    // remark, which holds nothing but blanks and a line break.
    Nota(9400, 10);
    for (const Compacto* c : {&kKelvara, &kGuiaKelvara}) {
        SCOPED_TRACE(c->golden);
        const print::PrintDocument d = Imprime(*c, 9400, "  \r\n  ");
        ASSERT_EQ(d.pages.size(), c == &kGuiaKelvara ? 2u : 1u);
        if (c == &kGuiaKelvara) {
            EXPECT_EQ(Em(d, 15, 4, 133, 1), std::string(133, '*'));
            // The page without items repeats the sums of all ten, as kelvara's guide does under a
            // written remark.
            EXPECT_EQ(Em(d, 26, 76, 15, 1), cert::Peso(SomaPeso(1, 10)));
        }
    }
}

// Kelvara's two pages: the edible band from 15, the inedible from 12, the footer's common
// fields on the same rows; a flag neither 0 nor 1 takes the inedible band with its footer a
// row higher.
TEST_F(RodapePrivado, KelvaraChoosesItsPageByTheEdibleFlag) {
    // Equal notes but for the kind of product, so what differs between the two pages comes from
    // the edible check.
    Nota(9410, 2, "C");
    Nota(9411, 2, "N");
    const print::PrintDocument ed = Imprime(kKelvara, 9410, "");
    const print::PrintDocument in = Imprime(kKelvara, 9411, "");
    EXPECT_EQ(core::Trim(Em(ed, 15, 4, 30)), "CORTE BOVINO 01 RESFRIADO");
    EXPECT_EQ(core::Trim(Em(in, 12, 4, 30)), "SEBO BOVINO 01 INDUSTRIAL");
    EXPECT_EQ(Em(ed, 25, 22, 4), "9410");
    EXPECT_EQ(Em(in, 25, 22, 4), "9411");
    // These three cells are read from both pages with one set of coordinates; the bands start
    // three rows apart, but this part of the footer does not move.
    for (const auto* d : {&ed, &in}) {
        EXPECT_EQ(Em(*d, 27, 89, 18), "FRIGORÍFICO UM S/A");
        EXPECT_EQ(Em(*d, 28, 89, 22), "MERCADO BOM PRECO LTDA");
        EXPECT_EQ(Em(*d, 31, 89, 8), "LAC-0042");
    }
    EXPECT_EQ(Em(ed, 28, 33, 8), "SIF 4706");
    EXPECT_EQ(Em(ed, 35, 62, 30), AlinhaDireita("Campo Grande,", 30));
    EXPECT_EQ(Em(ed, 33, 71, 2), "03");
    // The inedible page has no shipping point, mark, origin, transport, copies or town.
    for (int l : {27, 28, 29, 30}) EXPECT_EQ(core::Trim(Em(in, l, 20, 60)), "") << l;
    EXPECT_EQ(core::Trim(Em(in, 33, 60, 20)), "");
    EXPECT_EQ(Em(in, 35, 75, 2), core::FormatDateTime("dd", core::Date()));

    // Both kinds on one note: the edible page, whichever row the engine returns first.
    Nota(9412, 2, "N");
    // The note has two N items and now one C05. That product on row 15, the edible band's first
    // row, shows both that the edible page was chosen and that the item comes first by
    // description.
    t.Insert("KORVA_MAT.ITEM_NOTA_SERVICO", {{"SEQUENCIAL_ITEM_NOTA_SERVICO", 9999}, {"SEQUENCIAL_NOTA_SAIDA", 9412 - 9000},
                                            {"CODIGO_PRODUTO", "C05"}, {"DESCRICAO", "ITEM 05"}, {"QUANTIDADE", 1},
                                            {"PESO", 10.0}, {"UNIDADE", "KG"}});
    EXPECT_EQ(core::Trim(Em(Imprime(kKelvara, 9412, ""), 15, 4, 30)), "CORTE BOVINO 05 RESFRIADO");

    // The value 2 is given to all C products, so note 9410 no longer has a product with 1 or 0.
    // Its items move to row 12 and the footer goes from rows 25 and 27 to 24 and 26.
    t.Exec("UPDATE KORVA_MAT.PRODUTO SET COMESTIVEL = 2 WHERE CODIGO_PRODUTO LIKE 'C%'");
    const print::PrintDocument dois = Imprime(kKelvara, 9410, "");
    EXPECT_EQ(core::Trim(Em(dois, 12, 4, 30)), "CORTE BOVINO 01 RESFRIADO");
    EXPECT_EQ(Em(dois, 24, 22, 4), "9410");
    EXPECT_EQ(Em(dois, 26, 89, 18), "FRIGORÍFICO UM S/A");
}

// The fields the forms build: a blank brand, the company's data, the transport line, a seal
// time never typed, tavessa's consignee of 34 characters.
TEST_F(RodapePrivado, TheFootersBuildTheirFieldsAsTheFormsSay) {
    // The note is stored without a brand, which the first table needs; the brand is added only
    // after those checks.
    Nota(9420, 1);
    // Brand: kelvara's and caruvel's own texts when blank; ordane and tavessa print it.
    struct Marca {
        const Compacto* forma;
        int linha, coluna;
        const char* vazia;
    } marcas[] = {{&kKelvara, 28, 33, "SIF 4706"}, {&kCaruvel, 35, 34, "SIF 5381"}, {&kOrdane, 27, 24, ""},
                  {&kTavessa, 27, 23, ""},        {&kGuiaKelvara, 29, 33, "SIF 4706"}, {&kGuiaCaruvel, 35, 34, "SIF 5381"}};
    for (const Marca& m : marcas) {
        SCOPED_TRACE(m.forma->golden);
        EXPECT_EQ(core::Trim(Em(Imprime(*m.forma, 9420, ""), m.linha, m.coluna, 10)), m.vazia);
    }
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET MARCA = 'BOI FORTE' WHERE NOTA_SAIDA = 9420");
    EXPECT_EQ(Em(Imprime(kCaruvel, 9420, ""), 35, 34, 9), "BOI FORTE");

    // Origin and transport on caruvel's certificate (origin 36/34, transport 38/34).
    struct Transporte {
        int dados;
        const char* meio;
        const char* placa;
        std::string origem, linha;
    } casos[] = {
        {1, "", "", "BOI FORTE - S.I.F 1234", "RODOVIARIO"},
        {1, "CAMINHAO", "ABC1D23", "BOI FORTE - S.I.F 1234", "RODOVIARIO - CAMINHAO - ABC1D23"},
        {0, "", "", "FRIGORIFICO UM - S.I.F 77", ""},
        {0, "", "ABC1D23", "FRIGORIFICO UM - S.I.F 77", "RODOVIARIO - ABC1D23"},
        {0, "CAMINHAO", "ABC1D23", "FRIGORIFICO UM - S.I.F 77", "CAMINHAO - ABC1D23"},
        {0, "CAMINHAO", " ", "FRIGORIFICO UM - S.I.F 77", "CAMINHAO"},
    };
    for (const Transporte& c : casos) {
        SCOPED_TRACE(std::to_string(c.dados) + " '" + c.meio + "' '" + c.placa + "'");
        t.Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = " + std::to_string(c.dados) +
               " WHERE CODIGO_EMPRESA = 1");
        // The settings query is closed and reopened so that it reads the value just stored. The
        // plate is set again because the fixture has already typed one, and this function runs
        // after it.
        const print::PrintDocument d = Imprime(kCaruvel, 9420, "", 0, [&](TJanela& w) {
            w.Q_Verifica_Imprime_Dados->Close();
            w.Q_Verifica_Imprime_Dados->Open();
            w.edMeioTransporte->SetText(c.meio);
            w.edPlaca->SetText(c.placa);
            w.EdtSif->SetText("77");
        });
        EXPECT_EQ(core::Trim(Em(d, 36, 34, 40)), c.origem);
        EXPECT_EQ(core::Trim(Em(d, 38, 34, 40)), c.linha);
    }

    // No seal time: nothing at its place.
    const print::PrintDocument semHora = Imprime(kOrdane, 9420, "", 0, [](TJanela& w) { w.edHoraLacre->SetTime(0); });
    EXPECT_EQ(core::Trim(Em(semHora, 30, 29, 20)), "");
    // The same cell with the time left as Janela typed it, which shows that the empty place above
    // is due to the missing time and not to a wrong position.
    EXPECT_EQ(Em(Imprime(kOrdane, 9420, ""), 30, 29, 8), "07:45:00");

    // Tavessa's consignee: its first 34 characters, on the form and in the window.
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET RAZAO_SOCIAL = 'SUPERMERCADOS REUNIDOS DO CENTRO OESTE LTDA' "
           "WHERE CODIGO_CLIENTE = 70");
    for (const Compacto* c : {&kTavessa, &kGuiaTavessa}) {
        SCOPED_TRACE(c->golden);
        // The window is kept in the test, because the consignee handed to it is read after the
        // print. The cut name must reach the window as well as the paper.
        auto w = Janela(9420, "", c->linhas, c->colunas, c->lpp, k17);
        const print::PrintDocument d = Certificados::Imprime(*w, c->layout);
        const std::string corte = "SUPERMERCADOS REUNIDOS DO CENTRO O";
        EXPECT_EQ(w->Consignatario_Ini, corte);
        const int linha = c == &kTavessa ? 27 : 26, coluna = c == &kTavessa ? 89 : 104;
        EXPECT_EQ(core::TrimRight(Em(d, linha, coluna, 40)), corte);
    }
}

// The ordane guide's two pages by the window's flag; tavessa's two print alike.
TEST_F(RodapePrivado, OrdaneAndTavessaGuidesTakeTheirPageFromTheWindow) {
    // The products are edible in both prints, so the inedible page in the first one shows that
    // ordane's guide follows the window's flag and not the products.
    Nota(9430, 2);
    const print::PrintDocument in = Imprime(kGuiaOrdane, 9430, "");
    const print::PrintDocument ed = Imprime(kGuiaOrdaneComestivel, 9430, "");
    EXPECT_EQ(core::Trim(Em(in, 15, 8, 30)), "CORTE BOVINO 01 RESFRIADO");
    EXPECT_EQ(core::Trim(Em(ed, 16, 8, 30)), "CORTE BOVINO 01 RESFRIADO");
    EXPECT_EQ(Em(in, 25, 25, 4), "9430");
    EXPECT_EQ(Em(ed, 29, 32, 4), "9430");
    EXPECT_EQ(Em(in, 36, 50, 25), AlinhaDireita("Campo Grande", 24) + ",");
    EXPECT_EQ(Em(ed, 49, 50, 25), AlinhaDireita("Campo Grande", 24) + ",");
    // Two items start at row 15, so filler runs to row 23, the last of the nine band rows, and row
    // 24 must be empty.
    EXPECT_EQ(Em(in, 23, 8, 128), std::string(128, '*'));
    EXPECT_EQ(core::Trim(Em(in, 24, 8, 128)), "");
    // The whole text of both prints is compared, so any trace of the flag in tavessa's guide would
    // show.
    EXPECT_EQ(print::RenderTextPages(Imprime(kGuiaTavessa, 9430, "", 0)),
              print::RenderTextPages(Imprime(kGuiaTavessa, 9430, "", 1)));
}

}  // namespace
}  // namespace layouts_testes
