// The certificates on nelpora's form (products from row 11, twelve to a page, the lower
// block on rows 24 to 34) printed from the certificate window through the host's part on
// its second job, cell by cell (the fixture: CertificadosFixture.h).
#include "korvamod/tests/CertificadosFixture.h"
#include "loadlayouts/U_CertificadoInspecaoAvulsa.h"
#include "loadlayouts/certificates/Nelpora.h"
#include "platform/core/DateTime.h"

namespace {

using namespace certificados_testes;
using Nelpora = CertificadosFixture;

const std::string kEstrelas73(73, '*');

constexpr char kNelpora[] = "ex_impressao_certificado_sanitario_nelpora";

TEST_F(Nelpora, ProductsStarLineAndMemoAroundThePageBreak) {
    struct Caso {
        int produtos;
        bool memo;
        int paginas;
    } casos[] = {{11, false, 1}, {12, false, 1}, {12, true, 2}, {13, false, 2}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.produtos) + (c.memo ? " com memo" : ""));
        SemCortes();
        Cortes(c.produtos - 2);
        w->Memo1->SetText(c.memo ? "CARGA LACRADA" : "");
        const print::PrintDocument& d = Imprime(kNelpora);
        ASSERT_EQ(static_cast<int>(d.pages.size()), c.paginas);
        EXPECT_EQ(Celula(d, 1, 11, 9), "AA CORTE 01");
        EXPECT_EQ(Celula(d, 1, 11, 76), "         10,125");
        EXPECT_EQ(Celula(d, 1, 11, 97), "      1,00");
        EXPECT_EQ(Celula(d, 1, 11, 110), "CAIXA");
        if (c.produtos == 11) {
            EXPECT_EQ(Celula(d, 1, 21, 9), "SEBO BOVINO INDUSTRIAL");
            EXPECT_EQ(Celula(d, 1, 22, 9), kEstrelas73);
            EXPECT_EQ(Fonte(d, 1, 22, 9), print::normal);
        } else if (c.produtos == 12 && !c.memo) {
            EXPECT_EQ(Celula(d, 1, 22, 9), "SEBO BOVINO INDUSTRIAL");
            EXPECT_EQ(Celula(d, 1, 22, 124), "");
        } else if (c.memo) {
            // The page goes on: its block and the mark beside its last product; the memo
            // opens page 2 without a star line.
            EXPECT_EQ(Celula(d, 1, 22, 124), "CONTINUA...");
            EXPECT_EQ(Aparado(d, 1, 24, 76), "313,000");  // 10 x 10,125 + 61,25 + 150,5
            EXPECT_EQ(Celula(d, 2, 11, 9), "CARGA LACRADA");
            EXPECT_EQ(Aparado(d, 2, 24, 76), "0,000");
            EXPECT_EQ(Celula(d, 2, 22, 124), "");
        } else {
            EXPECT_EQ(Celula(d, 1, 22, 124), "CONTINUA...");
            EXPECT_EQ(Celula(d, 2, 11, 9), "SEBO BOVINO INDUSTRIAL");
            EXPECT_EQ(Celula(d, 2, 12, 9), kEstrelas73);
            EXPECT_EQ(Aparado(d, 2, 24, 76), "150,500");
            EXPECT_EQ(Aparado(d, 2, 24, 97), "1,00");
        }
    }
}

TEST_F(Nelpora, MemoChunksAndTheLowerBlock) {
    struct Caso {
        int tamanho;
        int linhas;
    } casos[] = {{300, 3}, {253, 3}, {252, 2}, {1, 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tamanho);
        std::string memo;
        for (int i = 0; i < c.tamanho; ++i) memo += static_cast<char>('A' + (i / 126));
        w->Memo1->SetText(memo);
        const print::PrintDocument& d = Imprime(kNelpora);
        EXPECT_EQ(Celula(d, 1, 13, 9), kEstrelas73);
        for (int l = 0; l < 3; ++l)
            EXPECT_EQ(Celula(d, 1, 14 + l, 9), l < c.linhas ? memo.substr(static_cast<std::size_t>(l) * 126, 126) : "")
                << l;
    }
    w->Memo1->SetText("");
    w->edSerie->SetText("A1");
    w->edtNLacre->SetText("LAC-9");
    const print::PrintDocument& d = Imprime(kNelpora);
    struct Celulas {
        int linha, coluna;
        std::string texto;
    } celulas[] = {
        {24, 22, "9001"},
        {24, 52, "A1"},
        {24, 76, "        211,750"},
        {24, 97, "      4,00"},
        {24, 116, "0 GRAUS"},
        {26, 86, "FRIGORIFICO SUL LTDA"},
        {27, 86, "MERCADO BOM PRECO LTDA"},
        {28, 86, "FRIGORIFICO SUL LTDA"},
        {29, 29, "Rodoviario -  PLACA: ABC1D23"},
        {29, 86, "Dourados - MS"},
        {30, 30, "00:00:00"},
        {30, 86, "LAC-9"},
        {31, 61, "00"},
        {34, 76, "13"},
        {34, 86, "Março"},
        {34, 126, "24"},
    };
    for (const Celulas& c : celulas) EXPECT_EQ(Celula(d, 1, c.linha, c.coluna), c.texto) << c.linha << "," << c.coluna;
    EXPECT_EQ(Fonte(d, 1, 34, 86), print::normal);
    EXPECT_EQ(Fonte(d, 1, 24, 22), print::comp17);
}

// "PIRELNA" as the first row's sender: company 3's legal name and nelpora's own as
// shipper, unless the transfer split is ticked.
TEST_F(Nelpora, PirelnaAsSender) {
    t.Exec("UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = 'PIRELNA' WHERE CODIGO_EMPRESA = 1");
    const print::PrintDocument& d = Imprime(kNelpora);
    EXPECT_EQ(Celula(d, 1, 26, 86), "CURTUME NORTE");
    EXPECT_EQ(Celula(d, 1, 28, 86), "FRIGORIFICO NELPORA LTDA");
    w->CheckBox2->SetChecked(true);
    w->edtRemetente->SetText("REMETENTE TRANSF");
    const print::PrintDocument& t2 = Imprime(kNelpora);
    EXPECT_EQ(Celula(t2, 1, 26, 86), "REMETENTE TRANSF");
    EXPECT_EQ(Celula(t2, 1, 28, 86), "");
}

// Three invoices (9001 of order 101; 9002 and 9005 of order 102, 9005 issued by company 3):
// three certificates, each with its own totals and notes; an invoice's block is its own
// last row's. Both customers are in Dourados: never DIVERSOS.
class NelporaNorte : public Nelpora {
protected:
    void SetUp() override {
        Nelpora::SetUp();
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 505}, {"NOTA_SAIDA", 9005},
                                          {"CODIGO_EMPRESA", 3}, {"SEQUENCIAL_PEDIDO", 102},
                                          {"SEQUENCIAL_ROMANEIO", 50}, {"CODIGO_CLIENTE", 8},
                                          {"SITUACAO", "I"}, {"DATA_EMISSAO", core::EncodeDate(2024, 3, 13)}});
        t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", 5051}, {"SEQUENCIAL_NOTA_SAIDA", 505},
                                                  {"SEQUENCIAL_PRODUTO", 2}, {"QUANTIDADE", 2}, {"PESO", 300.125}});
        t.Exec("UPDATE KORVA_VEN.CLIENTE SET CIDADE = 'Dourados' WHERE CODIGO_CLIENTE = 8");
        Pedidos({101, 102});
    }
};

TEST_F(NelporaNorte, OneCertificatePerInvoice) {
    // The tallow's certificate composition counts it twice; an invoice of order 101 made on
    // another load list is not this load's.
    t.Insert("KORVA_VEN.COMPOSICAO_CERTIFICADO", {{"ID_COMPOSICAO_CERTIFICADO", 1}, {"SEQUENCIAL_PRODUTO", 2},
                                                  {"DESCRICAO", "SEBO CERTIFICADO"}, {"QUANTIDADE", 2}});
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 506}, {"NOTA_SAIDA", 9006}, {"CODIGO_EMPRESA", 1},
                                      {"SEQUENCIAL_PEDIDO", 101}, {"SEQUENCIAL_ROMANEIO", 51}, {"CODIGO_CLIENTE", 7},
                                      {"SITUACAO", "I"}, {"DATA_EMISSAO", core::EncodeDate(2024, 3, 13)}});
    t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", 5061}, {"SEQUENCIAL_NOTA_SAIDA", 506},
                                              {"SEQUENCIAL_PRODUTO", 1}, {"QUANTIDADE", 1}, {"PESO", 5}});
    const print::PrintDocument& d = Imprime("ex_impressao_certificado_sanitario_nelporanorte");
    ASSERT_EQ(d.pages.size(), 3u);
    // 9001: picanha (0201) and tallow (0900) by product code.
    EXPECT_EQ(Celula(d, 1, 11, 9), "PICANHA BOVINA");
    EXPECT_EQ(Celula(d, 1, 12, 9), "SEBO CERTIFICADO");
    EXPECT_EQ(Aparado(d, 1, 12, 97), "2,00");
    EXPECT_EQ(Celula(d, 1, 13, 9), "");  // the star line ends the call, not an invoice
    EXPECT_EQ(Celula(d, 1, 24, 22), "9001");
    EXPECT_EQ(Aparado(d, 1, 24, 76), "211,750");
    EXPECT_EQ(Aparado(d, 1, 24, 96), "5,00");
    EXPECT_EQ(Celula(d, 1, 29, 86), "Dourados - MS");
    EXPECT_EQ(Celula(d, 1, 26, 86), "FRIGORIFICO SUL LTDA");
    EXPECT_EQ(Celula(d, 1, 28, 86), "FRIGORIFICO SUL LTDA");  // the window's company
    EXPECT_EQ(Celula(d, 1, 29, 29), "TRUCK BAU - ABC1D23 PLACA: ABC1D23");
    // 9002: picanha and shank pieces; 9005: tallow.
    EXPECT_EQ(Celula(d, 2, 11, 9), "PICANHA BOVINA");
    EXPECT_EQ(Celula(d, 2, 12, 9), "MOCOTO BOVINO");
    EXPECT_EQ(Celula(d, 2, 24, 22), "9002");
    EXPECT_EQ(Aparado(d, 2, 24, 76), "120,400");
    EXPECT_EQ(Aparado(d, 2, 24, 96), "6,00");
    // 9002's block closes on 9005's first row: its sender is still its own company's.
    EXPECT_EQ(Celula(d, 2, 26, 86), "FRIGORIFICO SUL LTDA");
    EXPECT_EQ(Celula(d, 3, 11, 9), "SEBO CERTIFICADO");
    EXPECT_EQ(Celula(d, 3, 12, 9), kEstrelas73);
    EXPECT_EQ(Celula(d, 3, 24, 22), "9005");
    EXPECT_EQ(Aparado(d, 3, 24, 76), "300,125");
    EXPECT_EQ(Aparado(d, 3, 24, 96), "4,00");
    EXPECT_EQ(Celula(d, 3, 26, 86), "CURTUME NORTE");
    // Key 0 is the grid's selection.
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0").Integer(), 2);
}

// No order selected in the grid: key 0 emptied, no rows, only a lower block.
TEST_F(NelporaNorte, WithoutSelectionOnlyALowerBlock) {
    Pedidos({});
    Seleciona({101});
    w->Q_Empresa->Locate("CODIGO_EMPRESA", db::Value(1));
    w->RDprint2.SetTamanhoQteColunas(136);
    w->RDprint2.Abrir();
    TF_CertificadoInspecao* janela = w.get();
    ImprimeCertificadoSanitarioNelporaNorte(janela);
    const print::PrintDocument d = w->RDprint2.Documento();
    w->RDprint2.Descarta();
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0").Integer(), 0);
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(Celula(d, 1, 11, 9), "");
    EXPECT_EQ(Aparado(d, 1, 24, 76), "0,000");
    EXPECT_EQ(Celula(d, 1, 34, 126), "24");
}

// Fendrix: one certificate per invoice with its observation block ("*" line, "Obs:" and
// the text padded with "X", "X" lines to row 22) after the invoice's last row.
TEST_F(NelporaNorte, FendrixObservationBlockPerInvoice) {
    Pedidos({101, 102});
    const print::PrintDocument& d = Imprime("ex_impressao_certificado_sanitario_fendrix");
    ASSERT_EQ(d.pages.size(), 3u);
    EXPECT_EQ(Celula(d, 1, 11, 9), "PICANHA BOVINA");
    EXPECT_EQ(Celula(d, 1, 12, 9), "SEBO BOVINO INDUSTRIAL");
    EXPECT_EQ(Celula(d, 1, 13, 9), std::string(126, '*'));
    const std::string obs = "Obs:" + kObsPedido;
    EXPECT_EQ(Celula(d, 1, 14, 9), obs + std::string(126 - obs.size(), 'X'));
    for (int l = 15; l <= 22; ++l) EXPECT_EQ(Celula(d, 1, l, 9), std::string(126, 'X')) << l;
    EXPECT_EQ(Celula(d, 1, 24, 22), "9001");
    EXPECT_EQ(Aparado(d, 1, 24, 76), "211,750");
    EXPECT_EQ(Celula(d, 1, 26, 86), "FRIGORIFICO SUL LTDA");
    EXPECT_EQ(Celula(d, 2, 24, 22), "9002");
    EXPECT_EQ(Aparado(d, 2, 24, 76), "120,400");
    EXPECT_EQ(Celula(d, 2, 13, 9), std::string(126, '*'));
    EXPECT_EQ(Celula(d, 3, 24, 22), "9005");
    EXPECT_EQ(Celula(d, 3, 34, 76), "13");
    // A typed issue date.
    w->edit_data_emissao->SetDate(core::EncodeDate(2024, 5, 2));
    const print::PrintDocument& e = Imprime("ex_impressao_certificado_sanitario_fendrix");
    EXPECT_EQ(Celula(e, 1, 34, 76), "02");
    EXPECT_EQ(Celula(e, 1, 34, 86), "Maio");
}

// Without memo and order observation no block: a line of 126 "*" after the last product.
TEST_F(Nelpora, FendrixWithoutObservation) {
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = NULL");
    const print::PrintDocument& d = Imprime("ex_impressao_certificado_sanitario_fendrix");
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(Celula(d, 1, 12, 9), "SEBO BOVINO INDUSTRIAL");
    EXPECT_EQ(Celula(d, 1, 13, 9), std::string(126, '*'));
    EXPECT_EQ(Celula(d, 1, 14, 9), "");
}

// A block of twelve rows (a memo of 1,300 characters) never meets its start row; it
// starts when the invoice's two lines end, on row 13, and what does not fit above the
// lower block goes on on a new page after the block and the mark.
TEST_F(Nelpora, FendrixBlockThatWouldRunIntoTheLowerBlockGoesOnANewPage) {
    w->Memo1->SetText(std::string(1300, 'M'));
    const print::PrintDocument& d = Imprime("ex_impressao_certificado_sanitario_fendrix");
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(Celula(d, 1, 12, 9), "SEBO BOVINO INDUSTRIAL");
    EXPECT_EQ(Celula(d, 1, 13, 9), std::string(126, '*'));
    EXPECT_EQ(Celula(d, 1, 14, 9), "Obs:" + std::string(122, 'M'));
    EXPECT_EQ(Celula(d, 1, 22, 9), std::string(126, 'M'));
    EXPECT_EQ(Celula(d, 1, 23, 124), "CONTINUA...");
    EXPECT_EQ(Celula(d, 1, 23, 9), "");
    EXPECT_EQ(Aparado(d, 1, 24, 76), "211,750");
    EXPECT_EQ(Celula(d, 2, 11, 9), std::string(126, 'M'));
    const std::string fim = std::string(44, 'M') + " " + kObsPedido;
    EXPECT_EQ(Celula(d, 2, 12, 9), fim + std::string(126 - fim.size(), 'X'));
    for (int l = 13; l <= 22; ++l) EXPECT_EQ(Celula(d, 2, l, 9), std::string(126, 'X')) << l;
    EXPECT_EQ(Aparado(d, 2, 24, 76), "0,000");
    EXPECT_EQ(Celula(d, 2, 24, 22), "9001");
}

// The standalone window: twelve typed items and a memo of 20 characters.
TEST_F(Nelpora, StandaloneFendrixTwelveItemsAndAMemo) {
    Cortes(12);
    for (int i = 1; i <= 12; ++i)
        t.Insert("KORVA_VEN.TEMP_CERTIFICADO_AVULSA", {{"SEQUENCIAL_PRODUTO", 100 + i},
                                                      {"CODIGO_PRODUTO", std::to_string(100 + i)},
                                                      {"PESO", 10.125},
                                                      {"VOLUME", 2},
                                                      {"NATUREZA", "CAIXA"}});
    auto a = std::make_unique<TF_CertificadoInspecaoAvulsa>(nullptr);
    a->Q_Certificado_Avulsa->Open();
    a->Edit8->SetText("9001");
    a->Edit14->SetText("SIF 1234");
    a->Edit6->SetText("LAC-77");
    a->Edit2->SetText("MERCADO BOM PRECO LTDA");
    a->Memo1->SetText("PRODUTO CONGELADO 20");
    a->RDprint1.Abrir();
    TF_CertificadoInspecaoAvulsa* janela = a.get();
    ImprimeCertificadoSanitarioAvulsoFendrix(janela);
    const print::PrintDocument d = a->RDprint1.Documento();
    a->RDprint1.Descarta();
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(Celula(d, 1, 11, 9), "AA CORTE 01");
    EXPECT_EQ(Celula(d, 1, 22, 9), "AA CORTE 12");
    EXPECT_EQ(Celula(d, 1, 22, 124), "CONTINUA...");
    EXPECT_EQ(Aparado(d, 1, 24, 76), "121,500");
    EXPECT_EQ(Aparado(d, 1, 24, 97), "24,00");
    EXPECT_EQ(Celula(d, 1, 24, 22), "9001");
    EXPECT_EQ(Celula(d, 1, 28, 36), "SIF 1234");
    EXPECT_EQ(Celula(d, 1, 30, 86), "LAC-77 / SIF 1234");
    EXPECT_EQ(Celula(d, 1, 27, 86), "MERCADO BOM PRECO LTDA");
    EXPECT_EQ(Celula(d, 2, 11, 9), "PRODUTO CONGELADO 20" + std::string(106, 'X'));
    for (int l = 12; l <= 22; ++l) EXPECT_EQ(Celula(d, 2, l, 9), std::string(126, 'X')) << l;
    EXPECT_EQ(Aparado(d, 2, 24, 76), "0,000");
    EXPECT_EQ(Celula(d, 2, 34, 126), "24");
}

}  // namespace
