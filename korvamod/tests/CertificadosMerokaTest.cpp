// Meroka's load certificate printed from the certificate window through the host's part,
// cell by cell (row, column, text): ten product rows from row 12, the "*" line and the
// memo, "FINALIZADO   " and "CONTINUA...", the window's footer with each page's totals
// (fixture: CertificadosAsteriscosFixture.h).
#include "korvamod/tests/CertificadosAsteriscosFixture.h"

namespace {

using namespace certificados_testes;

class Meroka : public AsteriscosFixture {
protected:
    const print::PrintDocument& ImprimeMeroka(const char* metodo = "METODO_A") {
        t.Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = '") + metodo + "'");
        return Imprime("ex_impressao_certificado_sanitario_meroka");
    }
};

const std::string kLinha89(89, '*');

// 5, 10 and 12 products with and without a memo: where the products, the "*" line, the
// marks and the memo go, and each page's totals in the footer (row 23 out of "METODO_C").
TEST_F(Meroka, ProductsMarksAndTheStarLineByCount) {
    // 5 products: rows 12 to 16, the "*" line on row 17, no mark.
    Cortes(3);
    const print::PrintDocument& cinco = ImprimeMeroka();
    ASSERT_EQ(cinco.pages.size(), 1u);
    EXPECT_EQ(Linhas(cinco, 1, 20, 10, 21), Intervalo(12, 16));
    EXPECT_EQ(Celula(cinco, 1, 12, 20), "AA CORTE 01");
    EXPECT_EQ(Celula(cinco, 1, 12, 98), "         10,125");
    EXPECT_EQ(Celula(cinco, 1, 12, 117), "        2,00");
    EXPECT_EQ(Celula(cinco, 1, 12, 137), "CAIXA");
    EXPECT_EQ(Celula(cinco, 1, 17, 15), kLinha89);
    EXPECT_EQ(Fonte(cinco, 1, 17, 15), print::normal);
    EXPECT_EQ(Linhas(cinco, 1, 140, 10, 21), std::vector<int>{});
    EXPECT_EQ(Celula(cinco, 1, 23, 77), "        242,125");
    EXPECT_EQ(Celula(cinco, 1, 23, 97), "     10,00");

    // 10 products, no memo: one page, "FINALIZADO   " on row 21, no "*" line.
    SemCortes();
    Cortes(8);
    const print::PrintDocument& dez = ImprimeMeroka();
    ASSERT_EQ(dez.pages.size(), 1u);
    EXPECT_EQ(Celula(dez, 1, 21, 140), "FINALIZADO   ");
    EXPECT_EQ(Linhas(dez, 1, 15, 12, 21), std::vector<int>{});
    EXPECT_EQ(Celula(dez, 1, 23, 77), "        292,750");

    // 10 products and a memo of one character: the page goes on ("CONTINUA..." over the
    // mark) and page 2 starts with the memo, no "*" line, its footer with zero totals.
    w->Memo1->SetText("X");
    const print::PrintDocument& memo = ImprimeMeroka();
    ASSERT_EQ(memo.pages.size(), 2u);
    EXPECT_EQ(Celula(memo, 1, 21, 140), "CONTINUA...");
    EXPECT_EQ(Celula(memo, 1, 23, 77), "        292,750");
    EXPECT_EQ(Celula(memo, 2, 12, 15), "X");
    EXPECT_EQ(Celula(memo, 2, 13, 15), "");
    EXPECT_EQ(Celula(memo, 2, 23, 77), "          0,000");
    EXPECT_EQ(Celula(memo, 2, 23, 97), "      0,00");

    // 12 products: 10 and "CONTINUA..."; page 2 two products, the mark on row 13, the "*"
    // line on row 14.
    w->Memo1->SetText("");
    SemCortes();
    Cortes(10);
    const print::PrintDocument& doze = ImprimeMeroka();
    ASSERT_EQ(doze.pages.size(), 2u);
    EXPECT_EQ(Celula(doze, 1, 21, 140), "CONTINUA...");
    EXPECT_EQ(Celula(doze, 1, 23, 77), "        101,250");
    EXPECT_EQ(Celula(doze, 1, 23, 97), "     20,00");
    EXPECT_EQ(Celula(doze, 2, 12, 20), "PICANHA BOVINA");
    EXPECT_EQ(Celula(doze, 2, 13, 20), "SEBO BOVINO INDUSTRIAL");
    EXPECT_EQ(Celula(doze, 2, 13, 140), "FINALIZADO   ");
    EXPECT_EQ(Celula(doze, 2, 14, 15), kLinha89);
    EXPECT_EQ(Celula(doze, 2, 23, 77), "        211,750");
    EXPECT_EQ(Celula(doze, 2, 23, 97), "      4,00");
}

// Under "METODO_C" every column of the layout is 10 less and the footer opens on row 22
// with "Totais" and the page's own totals, which the layout keeps on the window.
TEST_F(Meroka, MetodoCShiftsTheColumnsAndTheFooterPrintsEachPagesTotals) {
    Cortes(10);
    w->Memo1->SetText("MEMO");
    const print::PrintDocument& d = ImprimeMeroka("METODO_C");
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(Celula(d, 1, 12, 10), "AA CORTE 01");
    EXPECT_EQ(Celula(d, 1, 12, 88), "         10,125");
    EXPECT_EQ(Celula(d, 1, 12, 107), "        2,00");
    EXPECT_EQ(Celula(d, 1, 12, 127), "CAIXA");
    EXPECT_EQ(Celula(d, 1, 21, 130), "CONTINUA...");
    EXPECT_EQ(Celula(d, 2, 13, 130), "FINALIZADO   ");
    EXPECT_EQ(Celula(d, 2, 14, 5), kLinha89);
    EXPECT_EQ(Celula(d, 2, 15, 5), "MEMO");
    EXPECT_EQ(Celula(d, 1, 22, 80), "Totais");
    EXPECT_EQ(Celula(d, 1, 22, 88), "        101,250");
    EXPECT_EQ(Celula(d, 1, 22, 107), "       20,00");
    EXPECT_EQ(Celula(d, 2, 22, 88), "        211,750");
    EXPECT_EQ(Celula(d, 2, 22, 107), "        4,00");
    EXPECT_EQ(w->Total_Formulario_Peso, 211.75);
    EXPECT_EQ(w->Total_Formulario_Qtde, 4);
}

// The memo in up to three lines of 126 characters cut as typed, each trimmed and its line
// breaks made blanks; characters past the 378th are not printed.
TEST_F(Meroka, MemoLines) {
    std::string abc;
    for (char letra : {'A', 'B', 'C', 'D'}) abc += std::string(126, letra);
    struct Caso {
        std::string memo;
        std::vector<std::string> linhas;  // rows 15 on, after 2 products and the "*" line
    } casos[] = {
        {"1", {"1"}},
        {abc.substr(0, 253), {std::string(126, 'A'), std::string(126, 'B'), "C"}},
        {abc.substr(0, 300), {std::string(126, 'A'), std::string(126, 'B'), std::string(48, 'C')}},
        {abc.substr(0, 400), {std::string(126, 'A'), std::string(126, 'B'), std::string(126, 'C')}},
        {"LINHA UM\r\nLINHA DOIS", {"LINHA UM  LINHA DOIS"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.memo.size());
        w->Memo1->SetText(c.memo);
        const print::PrintDocument& d = ImprimeMeroka();
        ASSERT_EQ(d.pages.size(), 1u);
        EXPECT_EQ(Celula(d, 1, 14, 15), kLinha89);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(Celula(d, 1, 15 + static_cast<int>(i), 15), i < c.linhas.size() ? c.linhas[i] : "") << i;
    }
}

// The lots of the selection stamped once with the certificate's number.
TEST_F(Meroka, StampsTheSelectionsLots) {
    Pedidos({101, 102});
    ImprimeMeroka();
    for (int lote : {111, 112, 114, 115}) EXPECT_EQ(Carimbo(lote), "C/4410") << lote;
    EXPECT_EQ(Carimbo(113), "/");
}

}  // namespace
