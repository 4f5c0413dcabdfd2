// Quarvio's guides (the main plant, dornela, parvela) and tomazio's printed through the
// host's part, cell by cell on the delivered job (the fixture: GuiasFixture.h). Order 101
// alone prints picanha (3 units, 61,25 kg) and tallow (1, 150,5 kg); Cortes(n) puts n cuts
// of 2 units and 10,125 kg before them. The order's observation is kObsPedido (36
// characters), joined to the memo with a blank.
#include "korvamod/tests/GuiasFixture.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"

namespace {

using namespace guias_testes;
using Reservadas = GuiasFixture;

constexpr char kQuarvio[] = "ex_impressao_guia_transito_quarvio";
constexpr char kDornela[] = "ex_impressao_guia_transito_quarvio_dornela";
constexpr char kParvela[] = "ex_ImpressaoGuiaTransitoQuarvioParvela";
constexpr char kTomazio[] = "ex_impressao_guia_transito_tomazio";

const std::string kX(120, 'x');
// With the order's observation, 300 characters: three rows of 120.
const std::string kMemo263(263, 'M');
const std::string kObs300 = kMemo263 + " " + kObsPedido;

// The edible main plant (rows 17 to 34, footer from 36) with a 300-character observation:
// a one-page guide crosses out its empty rows down to 31 and prints the observation on the
// three kept rows; one of more items prints it under the first page's items and at the
// foot of the last, each footer with its own page's totals.
TEST_F(Reservadas, QuarvioObservationInTheRowsKeptAtTheFoot) {
    w->Memo1->SetText(kMemo263);
    const print::PrintDocument& d = Guia(kQuarvio);
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(Celula(d, 1, 17, 8), "PICANHA BOVINA");
    EXPECT_EQ(Celula(d, 1, 17, 80), "         61,250");
    EXPECT_EQ(Celula(d, 1, 17, 103), "      3,00");
    EXPECT_EQ(Celula(d, 1, 17, 122), "CAIXA");
    EXPECT_EQ(Celula(d, 1, 18, 8), "SEBO BOVINO INDUSTRIAL");
    for (int l = 19; l <= 31; ++l) EXPECT_EQ(Celula(d, 1, l, 8), kX) << l;
    EXPECT_EQ(Celula(d, 1, 32, 8), kObs300.substr(0, 120));
    EXPECT_EQ(Celula(d, 1, 33, 8), kObs300.substr(120, 120));
    EXPECT_EQ(Celula(d, 1, 34, 8), kObs300.substr(240));
    EXPECT_EQ(Celula(d, 1, 35, 8), "");
    EXPECT_EQ(Aparado(d, 1, 36, 80), "211,750");
    EXPECT_EQ(Aparado(d, 1, 36, 103), "4,00");

    // 20 items: 15 above the kept rows, the observation, then five on page 2.
    Cortes(18);
    const print::PrintDocument& m = Guia(kQuarvio);
    ASSERT_EQ(m.pages.size(), 2u);
    EXPECT_EQ(Celula(m, 1, 31, 8), "AA CORTE 15");
    EXPECT_EQ(Celula(m, 1, 32, 8), kObs300.substr(0, 120));
    EXPECT_EQ(Celula(m, 1, 34, 8), kObs300.substr(240));
    EXPECT_EQ(Aparado(m, 1, 36, 80), "151,875");
    EXPECT_EQ(Aparado(m, 1, 36, 103), "30,00");
    EXPECT_EQ(Celula(m, 2, 17, 8), "AA CORTE 16");
    EXPECT_EQ(Celula(m, 2, 21, 8), "SEBO BOVINO INDUSTRIAL");
    for (int l = 22; l <= 31; ++l) EXPECT_EQ(Celula(m, 2, l, 8), kX) << l;
    EXPECT_EQ(Celula(m, 2, 32, 8), kObs300.substr(0, 120));
    EXPECT_EQ(Celula(m, 2, 34, 8), kObs300.substr(240));
    EXPECT_EQ(Aparado(m, 2, 36, 80), "242,125");
    EXPECT_EQ(Aparado(m, 2, 36, 103), "10,00");
}

// The rows kept by the observation's length on the inedible page (rows 17 to 33): none
// for an empty one, one for a character, eight for 960; over 960 none, its lines follow
// the last item.
TEST_F(Reservadas, QuarvioRowsKeptByTheObservationsLength) {
    Inedivel();
    ObservacaoPedido("");
    struct Caso {
        int tamanho;
        int primeiraObservacao;  // 34: none
    } casos[] = {{0, 34}, {1, 33}, {120, 33}, {121, 32}, {960, 26}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tamanho);
        w->Memo1->SetText(std::string(static_cast<std::size_t>(c.tamanho), 'A'));
        const print::PrintDocument& d = Guia(kQuarvio);
        ASSERT_EQ(d.pages.size(), 1u);
        for (int l = 19; l < c.primeiraObservacao; ++l) EXPECT_EQ(Celula(d, 1, l, 8), kX) << l;
        for (int l = c.primeiraObservacao; l <= 33; ++l) EXPECT_EQ(Celula(d, 1, l, 8).substr(0, 1), "A") << l;
        EXPECT_EQ(Celula(d, 1, 34, 8), "");
        EXPECT_EQ(Aparado(d, 1, 35, 80), "211,750");
    }

    // 2,000 characters: from row 19, over a second page that opens with an "x" line on row 17.
    std::string texto;
    for (int i = 0; i < 50; ++i) texto += std::string(40, static_cast<char>('A' + i % 26));
    w->Memo1->SetText(texto);
    const print::PrintDocument& d = Guia(kQuarvio);
    ASSERT_EQ(d.pages.size(), 2u);
    std::string impresso;
    for (int l = 19; l <= 33; ++l) impresso += Celula(d, 1, l, 8);
    EXPECT_EQ(Celula(d, 2, 17, 8), kX);
    for (int l = 18; l <= 33; ++l) impresso += Celula(d, 2, l, 8);
    EXPECT_EQ(impresso, texto);
    EXPECT_EQ(Aparado(d, 2, 35, 80), "0,000");
}

// A first row of an order without observation keeps no rows; the last row's observation
// still gets its own at the foot, and the guide ends.
TEST_F(Reservadas, TheLastRowsObservationFindsItsRowWhenTheFirstHadNone) {
    DoisClientes();
    const print::PrintDocument& d = Guia(kQuarvio);
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(Celula(d, 1, 17, 8), "A MOCOTO");
    EXPECT_EQ(Celula(d, 1, 33, 8), kX);
    EXPECT_EQ(Celula(d, 1, 34, 8), kObsPedido);
}

// Every item row's lots carry the guide, the second product's too; the other plant's box
// and the other company's stay as they were.
TEST_F(Reservadas, EveryItemRowsLotsAreStamped) {
    for (const char* ponto : {kQuarvio, kDornela, kParvela, kTomazio}) {
        SCOPED_TRACE(ponto);
        t.Exec("UPDATE KORVA_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL");
        Guia(ponto);
        EXPECT_EQ(Carimbos(), "111=G/4410 112=G/4410 114=G/4410");
    }
    t.Exec("UPDATE KORVA_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL");
    Pedidos({101, 102});
    Guia(kQuarvio);
    EXPECT_EQ(Carimbos(), "111=G/4410 112=G/4410 114=G/4410 115=G/4410");
}

// Without invoiced products: the message, the silent abort, nothing stamped or printed.
TEST_F(Reservadas, WithoutProductsNothingIsStampedOrPrinted) {
    t.Exec("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA IN (501, 504)");
    for (const char* ponto : {kQuarvio, kTomazio}) {
        SCOPED_TRACE(ponto);
        t.Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_GUIA_TRANSITO = '") + ponto + "'");
        robot.ExpectMessage(ui::mtError, "Não há produtos para imprimir!");
        EXPECT_THROW(korvamod::ImprimeCertificadoCarga(*w, false), core::EAbort);
    }
    EXPECT_EQ(Carimbos(), "");
    EXPECT_TRUE(impressao.Sink().Documents().empty());
}

// The edible footer's slots, then what the edits change: degrees "0" print nothing, empty
// ones a blank and the second; no typed date is today; a company that prints its data
// moves the last footer's year to column 148.
TEST_F(Reservadas, QuarvioFooterSlots) {
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET DATA_EMISSAO = TO_DATE('02/05/2024', 'DD/MM/YYYY')");
    w->edSerie->SetText("A1");
    w->edGrau1->SetText("-12");
    w->edVias->SetValue(3);
    w->TervanDateTimeEdit3->SetTime(core::EncodeTime(7, 45, 0, 0));
    struct Celulas {
        int linha, coluna;
        std::string texto;
    };
    auto confere = [&](const print::PrintDocument& d, const std::vector<Celulas>& celulas) {
        for (const Celulas& c : celulas)
            EXPECT_EQ(Celula(d, 1, c.linha, c.coluna), c.texto) << c.linha << "," << c.coluna;
    };
    confere(Guia(kQuarvio), {{36, 30, "9001"},
                             {36, 60, "A1"},
                             {36, 122, "-12 GRAUS"},
                             {38, 37, "Campo Grande - MS"},
                             {38, 107, "FRIGORIFICO SUL LTDA"},
                             {40, 37, "SUL"},
                             {40, 107, "MERCADO BOM PRECO LTDA"},
                             {42, 49, "FRIGORIFICO SUL"},
                             {42, 107, "FRIGORIFICO SUL LTDA"},
                             {44, 37, "ROD: ABC1D23/XYZ9K87/"},
                             {44, 107, "Dourados - MS"},
                             {47, 49, "07:45:00"},
                             {47, 107, "LAC-77"},
                             {49, 104, "03"},
                             {51, 64, "             Campo Grande - MS"},
                             {51, 101, "13"},
                             {51, 115, "Março"},
                             {51, 150, "2024"}});
    w->edGrau1->SetText("0");
    w->edVias->SetValue(0);
    w->TervanDateTimeEdit3->SetTime(0);
    w->edit_data_emissao->SetDate(core::EncodeDate(2024, 11, 5));
    t.Exec("UPDATE KORVA_FIS.EMPRESA SET ESTABELECIMENTO_ORIGEM = NULL");
    w->EdtSIF->SetText("4321");
    confere(
        Guia(kQuarvio),
        {{36, 122, ""}, {49, 104, ""}, {47, 49, ""}, {42, 49, "SIF - 4321"}, {51, 101, "05"}, {51, 115, "Novembro"}});
    w->edGrau1->SetText("");
    w->EdtSIF->SetText(" ");
    confere(Guia(kQuarvio), {{36, 122, " GRAUS"}, {42, 49, "SIF - 1234"}});

    // A typed consignee of blanks prints its blanks; two customers print DIVERSOS.
    w->edit_consignatario->SetText("  ");
    confere(Guia(kQuarvio), {{40, 107, "  "}});
    w->edit_consignatario->SetText("");
    DoisClientes();
    confere(Guia(kQuarvio), {{40, 107, "DIVERSOS"}, {44, 107, "DIVERSOS"}});

    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 1");
    confere(Guia(kQuarvio), {{51, 150, ""}, {51, 148, "2024"}});
}

// The footers that move a field: the year of an edible guide's last footer only; dornela's
// inedible plates at column 37 but on a page the observation goes on over; parvela's
// edible date row on row 51 on such a page.
TEST_F(Reservadas, FootersThatMoveAField) {
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 1");
    Cortes(16);  // 18 items: page 1 full, one more on page 2
    const print::PrintDocument& q = Guia(kQuarvio);
    ASSERT_EQ(q.pages.size(), 2u);
    EXPECT_EQ(Celula(q, 1, 51, 150), "2024");
    EXPECT_EQ(Celula(q, 2, 51, 148), "2024");

    // Dornela (12 rows from 17) with 18 items and a 300-character observation: the items
    // leave it no row, so it goes on over page 3.
    SemCortes();
    Cortes(10);
    Inedivel();
    w->Memo1->SetText(kMemo263);
    const print::PrintDocument& d = Guia(kDornela);
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(Celula(d, 1, 39, 37), "ROD: ABC1D23");  // a break among the items
    EXPECT_EQ(Celula(d, 1, 39, 34), "");
    EXPECT_EQ(Celula(d, 2, 39, 37), "ROD: ABC1D23");  // the last

    // 20 items: page 2's eleven leave one row under the "x" lines' end (25), so the
    // observation goes on over page 3, which crosses out down to 25 again.
    SemCortes();
    Cortes(18);
    Inedivel();
    const print::PrintDocument& o = Guia(kDornela);
    ASSERT_EQ(o.pages.size(), 3u);
    EXPECT_EQ(Celula(o, 2, 27, 8), "SEBO BOVINO INDUSTRIAL");
    EXPECT_EQ(Celula(o, 2, 28, 8), kObs300.substr(0, 120));
    EXPECT_EQ(Celula(o, 2, 39, 34), "ROD: ABC1D23");  // the observation goes on
    for (int l = 17; l <= 25; ++l) EXPECT_EQ(Celula(o, 3, l, 8), kX) << l;
    EXPECT_EQ(Celula(o, 3, 26, 8), kObs300.substr(120, 120));
    EXPECT_EQ(Celula(o, 3, 27, 8), kObs300.substr(240));
    EXPECT_EQ(Aparado(o, 3, 29, 85), "0,000");
    EXPECT_EQ(Celula(o, 3, 39, 37), "ROD: ABC1D23");

    // Parvela's edible page (18 rows from 16) the same way with 32 items: the page the
    // observation goes on over dates on row 51, the others on row 50.
    t.Exec("UPDATE KORVA_MAT.PRODUTO SET COMESTIVEL = 1");
    SemCortes();
    Cortes(30);
    const print::PrintDocument& p = Guia(kParvela);
    ASSERT_EQ(p.pages.size(), 3u);
    EXPECT_EQ(Celula(p, 1, 50, 101), "13");
    EXPECT_EQ(Celula(p, 2, 33, 8), kObs300.substr(0, 120));
    EXPECT_EQ(Celula(p, 2, 50, 101), "");
    EXPECT_EQ(Celula(p, 2, 51, 101), "13");
    EXPECT_EQ(Celula(p, 2, 51, 150), "2024");
    EXPECT_EQ(Celula(p, 3, 50, 101), "13");
    EXPECT_EQ(Celula(p, 3, 50, 148), "2024");
}

// Tomazio: 14 rows from 17, 131-character lines at column 1, its own page of 48 lines at 8
// lpi, the date of the first row's invoice without a typed one, on row 49 past the page
// (where the paper has moved on to the next form).
TEST_F(Reservadas, TomazioRowsAndDate) {
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET DATA_EMISSAO = TO_DATE('02/05/2024', 'DD/MM/YYYY')");
    ObservacaoPedido("");
    struct Caso {
        int cortes, memo;
        int primeiroX, ultimoX;  // 0: none
        int primeiraObservacao;
    } casos[] = {{1, 200, 20, 28, 29}, {12, 0, 0, 0, 0}, {11, 131, 0, 0, 30}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cortes + 2);
        SemCortes();
        Cortes(c.cortes);
        w->Memo1->SetText(std::string(static_cast<std::size_t>(c.memo), 'T'));
        const print::PrintDocument& d = Guia(kTomazio);
        ASSERT_EQ(d.pages.size(), 2u);
        EXPECT_EQ(d.pages[0].lines, 48);
        EXPECT_EQ(d.pages[0].lpp, print::TTamanhoQteLPP::Oito);
        const int itens = c.cortes + 2;
        EXPECT_EQ(Celula(d, 1, 17, 1), "AA CORTE 01");
        EXPECT_EQ(Celula(d, 1, 17, 68), "         10,125");
        EXPECT_EQ(Celula(d, 1, 17, 86), "      2,00");
        EXPECT_EQ(Celula(d, 1, 17, 108), "CAIXA");
        EXPECT_EQ(Celula(d, 1, 16 + itens, 1), "SEBO BOVINO INDUSTRIAL");
        for (int l = 17 + itens; l <= 30; ++l) {
            const std::string celula = Celula(d, 1, l, 1);
            if (c.primeiroX && l <= c.ultimoX) {
                EXPECT_EQ(celula, std::string(131, 'x')) << l;
            } else {
                EXPECT_EQ(celula.substr(0, 1), "T") << l;
            }
        }
        if (c.primeiraObservacao) {
            EXPECT_EQ(Celula(d, 1, c.primeiraObservacao, 1), std::string(131, 'T'));
        }
        EXPECT_EQ(Celula(d, 1, 31, 1), "");
        EXPECT_EQ(Celula(d, 1, 33, 18), "9001");
        EXPECT_EQ(Aparado(d, 1, 33, 68), core::FormatFloat(",0.000", c.cortes * 10.125 + 211.75));
        EXPECT_EQ(Celula(d, 1, 42, 25), "ROD: ABC1D23/XYZ9K87/");
        EXPECT_EQ(Celula(d, 1, 44, 83), "LAC-77");
        // Row 49 is the next form's first.
        EXPECT_EQ(Celula(d, 2, 1, 73), "02");
        EXPECT_EQ(Celula(d, 2, 1, 83), "Maio");
        EXPECT_EQ(Celula(d, 2, 1, 123), "2024");
    }
}

}  // namespace
