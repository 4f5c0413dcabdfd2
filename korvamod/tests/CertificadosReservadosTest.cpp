// The full-page load certificates (the quarvio plants, rivalta, pelunda) printed from the
// certificate window through the host's part, cell by cell on the delivered job: each
// case is a (row, column, text) of the form (the fixture: CertificadosFixture.h).
#include "korvamod/tests/CertificadosFixture.h"
#include "loadlayouts/U_CertificadoInspecao.sql.h"
#include "loadlayouts/certificates/Quarvio.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

namespace {

using namespace certificados_testes;
using Reservados = CertificadosFixture;

const std::string kX(120, 'x');
// With the order's observation, 100 characters.
const std::string kMemo63(63, 'M');
const std::string kObs100 = kMemo63 + " " + kObsPedido;

constexpr char kQuarvio[] = "ex_impressao_certificado_sanitario_quarvio";

// The main plant's edible page (rows 16 to 33, the lower block from row 35) with a
// 100-character observation: one row kept at the foot.
TEST_F(Reservados, QuarvioEdiblePagesKeepTheObservationRowAndEachPageItsOwnTotals) {
    w->Memo1->SetText(kMemo63);
    struct Caso {
        int cortes;
        int paginas;
    } casos[] = {{15, 1}, {16, 2}, {33, 3}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cortes + 2);
        SemCortes();
        Cortes(c.cortes);
        const print::PrintDocument& d = Imprime(kQuarvio);
        ASSERT_EQ(static_cast<int>(d.pages.size()), c.paginas);
        if (c.cortes == 15) {
            // 17 products on rows 16 to 32, the observation on row 33, no fill line.
            EXPECT_EQ(Linhas(d, 1, 8, 16, 34), Intervalo(16, 33));
            EXPECT_EQ(Celula(d, 1, 16, 8), "AA CORTE 01");
            EXPECT_EQ(Celula(d, 1, 16, 80), "         10,125");
            EXPECT_EQ(Celula(d, 1, 16, 103), "      2,00");
            EXPECT_EQ(Celula(d, 1, 16, 122), "CAIXA");
            EXPECT_EQ(Celula(d, 1, 31, 8), "PICANHA BOVINA");
            EXPECT_EQ(Celula(d, 1, 32, 8), "SEBO BOVINO INDUSTRIAL");
            EXPECT_EQ(Celula(d, 1, 32, 80), "        150,500");
            EXPECT_EQ(Celula(d, 1, 33, 8), kObs100);
            EXPECT_EQ(Celula(d, 1, 35, 80), "        363,625");
            EXPECT_EQ(Celula(d, 1, 35, 103), "     34,00");
        } else if (c.cortes == 16) {
            // Page 1: 17 products and the observation on row 33; page 2: product 18, fill
            // lines on rows 17 to 32, the observation again.
            EXPECT_EQ(Linhas(d, 1, 8, 16, 34), Intervalo(16, 33));
            EXPECT_EQ(Celula(d, 1, 32, 8), "PICANHA BOVINA");
            EXPECT_EQ(Celula(d, 1, 33, 8), kObs100);
            EXPECT_EQ(Aparado(d, 1, 35, 80), "223,250");
            EXPECT_EQ(Aparado(d, 1, 35, 103), "35,00");
            EXPECT_EQ(Celula(d, 2, 16, 8), "SEBO BOVINO INDUSTRIAL");
            for (int l = 17; l <= 32; ++l) EXPECT_EQ(Celula(d, 2, l, 8), kX) << l;
            EXPECT_EQ(Celula(d, 2, 33, 8), kObs100);
            EXPECT_EQ(Aparado(d, 2, 35, 80), "150,500");
            EXPECT_EQ(Aparado(d, 2, 35, 103), "1,00");
        } else {
            // Page 2 full with products 18 to 35; a third page of fill lines, the
            // observation and zero totals.
            EXPECT_EQ(Celula(d, 1, 33, 8), kObs100);
            EXPECT_EQ(Aparado(d, 1, 35, 80), "172,125");
            EXPECT_EQ(Celula(d, 2, 16, 8), "AA CORTE 18");
            EXPECT_EQ(Celula(d, 2, 33, 8), "SEBO BOVINO INDUSTRIAL");
            EXPECT_EQ(Aparado(d, 2, 35, 80), "373,750");
            EXPECT_EQ(Aparado(d, 2, 35, 103), "36,00");
            for (int l = 16; l <= 32; ++l) EXPECT_EQ(Celula(d, 3, l, 8), kX) << l;
            EXPECT_EQ(Celula(d, 3, 33, 8), kObs100);
            EXPECT_EQ(Aparado(d, 3, 35, 80), "0,000");
            EXPECT_EQ(Aparado(d, 3, 35, 103), "0,00");
        }
        // Every page has its lower block.
        for (int p = 1; p <= c.paginas; ++p) EXPECT_EQ(Celula(d, p, 35, 30), "9001") << p;
    }
}

// The rows kept for the observation on a one-page certificate of two products (rows 16
// and 17): fill lines from row 18 down to the first kept row.
TEST_F(Reservados, TheObservationKeepsOneRowPerStartedHundredAndTwentyCharacters) {
    ObservacaoPedido("");
    struct Caso {
        int tamanho;
        int primeiraObservacao;  // 34: none
        std::string ultima;      // the text of row 33
    } casos[] = {
        {0, 34, kX}, {1, 33, "A"}, {120, 33, std::string(120, 'A')}, {121, 32, "A"}, {300, 31, std::string(60, 'A')},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tamanho);
        w->Memo1->SetText(std::string(static_cast<std::size_t>(c.tamanho), 'A'));
        const print::PrintDocument& d = Imprime(kQuarvio);
        ASSERT_EQ(d.pages.size(), 1u);
        for (int l = 18; l < c.primeiraObservacao; ++l) EXPECT_EQ(Celula(d, 1, l, 8), kX) << l;
        EXPECT_EQ(Celula(d, 1, 33, 8), c.ultima);
        if (c.tamanho > 120) {
            EXPECT_EQ(Celula(d, 1, c.primeiraObservacao, 8), std::string(120, 'A'));
        }
    }
}

// An observation longer than eight rows keeps none: its lines follow the last product
// and go on over further pages, each with its lower block, until all of it is printed.
TEST_F(Reservados, AnObservationOverNineHundredSixtyCharactersIsPrintedWholeAndEnds) {
    ObservacaoPedido("");
    std::string texto;
    for (char letra = 'A'; letra < 'A' + 25; ++letra) texto += std::string(40, letra);  // 1,000
    w->Memo1->SetText(texto);
    const print::PrintDocument& d = Imprime(kQuarvio);
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(Celula(d, 1, 17, 8), "SEBO BOVINO INDUSTRIAL");
    std::string impresso;
    for (int l = 18; l <= 33; ++l) impresso += Celula(d, 1, l, 8);
    EXPECT_EQ(impresso, texto);
    EXPECT_EQ(Celula(d, 1, 26, 8), texto.substr(960));

    // Two pages' worth after 17 products: the rest on a page of its own.
    Cortes(15);
    texto += texto;
    w->Memo1->SetText(texto);
    const print::PrintDocument& d2 = Imprime(kQuarvio);
    ASSERT_EQ(d2.pages.size(), 2u);
    EXPECT_EQ(Celula(d2, 1, 32, 8), "SEBO BOVINO INDUSTRIAL");
    impresso = Celula(d2, 1, 33, 8);
    for (int l = 16; l <= 33; ++l) impresso += Celula(d2, 2, l, 8);
    EXPECT_EQ(impresso, texto);
    EXPECT_EQ(Celula(d2, 2, 35, 30), "9001");
}

// Every slot of the main plant's edible lower block, then the typed and transfer values
// that replace them.
TEST_F(Reservados, QuarvioLowerBlockSlots) {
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
        for (const Celulas& c : celulas) EXPECT_EQ(Celula(d, 1, c.linha, c.coluna), c.texto) << c.linha << "," << c.coluna;
    };
    confere(Imprime(kQuarvio), {
                                   {35, 30, "9001"},
                                   {35, 60, "A1"},
                                   {35, 122, "-12 GRAUS"},
                                   {37, 37, "Campo Grande - MS"},
                                   {37, 106, "FRIGORIFICO SUL LTDA"},
                                   {39, 37, "SUL"},
                                   {39, 106, "MERCADO BOM PRECO LTDA"},
                                   {41, 49, "FRIGORIFICO SUL"},
                                   {41, 106, "FRIGORIFICO SUL LTDA"},
                                   {43, 36, "ROD: ABC1D23/XYZ9K87/"},
                                   {43, 106, "Dourados - MS"},
                                   {45, 49, "07:45:00"},
                                   {45, 106, "LAC-77"},
                                   {47, 99, "03"},
                                   {50, 64, "             Campo Grande - MS"},
                                   {50, 101, "02"},
                                   {50, 115, "Maio"},
                                   {50, 150, "2024"},
                               });

    // Nothing for degrees "0", no copies, no seal time; the typed notes, issue date and
    // inspection number (the company has no origin establishment).
    w->edGrau1->SetText("0");
    w->edVias->SetValue(0);
    w->TervanDateTimeEdit3->SetTime(0);
    w->edit_notas->SetText("NF 77");
    w->edit_data_emissao->SetDate(core::EncodeDate(2024, 11, 5));
    w->EdtSIF->SetText("4321");
    t.Exec("UPDATE KORVA_FIS.EMPRESA SET ESTABELECIMENTO_ORIGEM = NULL");
    confere(Imprime(kQuarvio), {{35, 122, ""},
                                {47, 99, ""},
                                {45, 49, ""},
                                {35, 30, "NF 77"},
                                {41, 49, "SIF - 4321"},
                                {50, 101, "05"},
                                {50, 115, "Novembro"}});
    w->EdtSIF->SetText("  ");
    confere(Imprime(kQuarvio), {{41, 49, "SIF - 1234"}});

    // Two customers: DIVERSOS, unless a consignee or destination is typed.
    DoisClientes();
    confere(Imprime(kQuarvio), {{39, 106, "DIVERSOS"}, {43, 106, "DIVERSOS"}});
    w->edit_consignatario->SetText("CLIENTE DIGITADO");
    w->edit_destino->SetText("Ponta Pora - MS");
    confere(Imprime(kQuarvio), {{39, 106, "CLIENTE DIGITADO"}, {43, 106, "Ponta Pora - MS"}});

    // The transfer split takes its five edits, even empty; the shipper and sender typed
    // on the first page no longer count.
    w->edit_remetente->SetText("REMETENTE DIGITADO");
    confere(Imprime(kQuarvio), {{37, 106, "REMETENTE DIGITADO"}});
    w->CheckBox2->SetChecked(true);
    w->edtMarca->SetText("MARCA TRANSF");
    confere(Imprime(kQuarvio),
            {{37, 37, ""}, {37, 106, ""}, {39, 37, "MARCA TRANSF"}, {41, 49, ""}, {41, 106, ""}});
}

// The inedible page of the main plant (rows 19 to 32, its block from row 34) and of the
// plants whose two kinds share a form.
TEST_F(Reservados, InediblePagesAndThePlantsForms) {
    Inedivel();
    w->edSerie->SetText("A1");
    const print::PrintDocument& q = Imprime(kQuarvio);
    EXPECT_EQ(Celula(q, 1, 19, 8), "PICANHA BOVINA");
    EXPECT_EQ(Aparado(q, 1, 19, 78), "61,250");
    EXPECT_EQ(Aparado(q, 1, 19, 100), "3,00");
    EXPECT_EQ(Celula(q, 1, 19, 119), "CAIXA");
    EXPECT_EQ(Celula(q, 1, 32, 8), kObsPedido);
    EXPECT_EQ(Celula(q, 1, 31, 8), kX);
    EXPECT_EQ(Celula(q, 1, 34, 60), "A1");
    EXPECT_EQ(Aparado(q, 1, 34, 78), "211,750");
    EXPECT_EQ(Aparado(q, 1, 49, 62), "Campo Grande - MS");
    EXPECT_EQ(Celula(q, 1, 49, 101), "13");

    // Dornela: the vehicle's plate, today's date, the place two columns left on the
    // inedible page.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET DATA_EMISSAO = TO_DATE('02/05/2024', 'DD/MM/YYYY')");
    const print::PrintDocument& dornela = Imprime("ex_impressao_certificado_sanitario_quarvio_dornela");
    EXPECT_EQ(Celula(dornela, 1, 17, 8), "PICANHA BOVINA");
    EXPECT_EQ(Aparado(dornela, 1, 17, 85), "61,250");
    EXPECT_EQ(Celula(dornela, 1, 28, 8), kObsPedido);
    EXPECT_EQ(Celula(dornela, 1, 39, 34), "ROD: ABC1D23");
    EXPECT_EQ(Aparado(dornela, 1, 47, 62), "Campo Grande - MS");
    EXPECT_EQ(Celula(dornela, 1, 47, 117), "Março");
    EXPECT_EQ(Celula(dornela, 1, 47, 150), "2024");

    // Parvela: the main plant's edible page for inedible products too.
    const print::PrintDocument& parvela = Imprime("ex_ImpressaoCertificadoSanitarioQuarvioParvela");
    EXPECT_EQ(Celula(parvela, 1, 16, 8), "PICANHA BOVINA");
    EXPECT_EQ(Celula(parvela, 1, 33, 8), kObsPedido);
    EXPECT_EQ(Aparado(parvela, 1, 50, 64), "Campo Grande - MS");
    EXPECT_EQ(Celula(parvela, 1, 50, 115), "Março");
}

// Olvena: the consignee cut to 36 characters but not "DIVERSOS", "XXXXXX" for a seal
// without time, a two-digit year, and the slots its last blocks move to column 115.
TEST_F(Reservados, OlvenaCutsTheConsigneeMarksTheSealAndMovesSlotsOnItsLastBlock) {
    constexpr char kOlvena[] = "ex_impressao_certificado_sanitario_quarvio_olvena";
    const std::string longo = "DISTRIBUIDORA DE CARNES DO PANTANAL LTDA ME";
    w->edit_consignatario->SetText(longo);
    const print::PrintDocument& d = Imprime(kOlvena);
    EXPECT_EQ(Celula(d, 1, 20, 8), "PICANHA BOVINA");
    EXPECT_EQ(Celula(d, 1, 35, 8), kObsPedido);
    EXPECT_EQ(Celula(d, 1, 42, 112), longo.substr(0, 36));
    EXPECT_EQ(Celula(d, 1, 48, 49), "XXXXXX");
    EXPECT_EQ(Celula(d, 1, 53, 150), "24");
    EXPECT_EQ(Celula(d, 1, 38, 132), "");  // degrees "0"
    // The edible page's last block: destination and seal number at 115.
    EXPECT_EQ(Celula(d, 1, 46, 115), "Dourados - MS");
    EXPECT_EQ(Celula(d, 1, 48, 115), "LAC-77");
    EXPECT_EQ(Celula(d, 1, 48, 112), "");

    // Several customers: DIVERSOS whole; on the inedible page's last block the consignee
    // moves to 115, a typed destination stays.
    w->edit_consignatario->SetText("");
    w->edit_destino->SetText("Ponta Pora - MS");
    DoisClientes();
    Inedivel();
    w->edGrau1->SetText("5");
    const print::PrintDocument& i = Imprime(kOlvena);
    EXPECT_EQ(Celula(i, 1, 42, 115), "DIVERSOS");
    EXPECT_EQ(Celula(i, 1, 46, 112), "Ponta Pora - MS");
    EXPECT_EQ(Celula(i, 1, 48, 112), "LAC-77");
    EXPECT_EQ(Celula(i, 1, 38, 130), "5 GRAUS");
    EXPECT_EQ(Aparado(i, 1, 53, 62), "Campo Grande - MS");

    // A break among the inedible products moves only the seal number; the last block
    // moves the consignee.
    Pedidos({101});
    SemCortes();
    Cortes(16);
    Inedivel();
    const print::PrintDocument& q = Imprime(kOlvena);
    ASSERT_EQ(q.pages.size(), 2u);
    EXPECT_EQ(Celula(q, 1, 48, 115), "LAC-77");
    EXPECT_EQ(Celula(q, 1, 42, 112), "MERCADO BOM PRECO LTDA");
    EXPECT_EQ(Celula(q, 2, 42, 115), "MERCADO BOM PRECO LTDA");
    EXPECT_EQ(Celula(q, 2, 48, 112), "LAC-77");
}

// A certificate whose first row's order has no observation keeps no rows for it; the last
// row's order observation still gets its row at the foot, and the certificate ends.
TEST_F(Reservados, TheLastRowsObservationFindsItsRowWhenTheFirstHadNone) {
    DoisClientes();
    const print::PrintDocument& d = Imprime(kQuarvio);
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(Celula(d, 1, 16, 8), "A MOCOTO");
    EXPECT_EQ(Celula(d, 1, 20, 8), "SEBO BOVINO INDUSTRIAL");
    for (int l = 21; l <= 32; ++l) EXPECT_EQ(Celula(d, 1, l, 8), kX) << l;
    EXPECT_EQ(Celula(d, 1, 33, 8), kObsPedido);
}

// The stamp: the letter of the document kind on the lots of the company's SIF behind each
// printed row; without products, the message, no stamp, nothing printed.
TEST_F(Reservados, StampsOnlyTheCompanysLotsOfACertificateThatPrinted) {
    w->TervanRadioGroup1->SetItemIndex(2);
    Imprime(kQuarvio);
    EXPECT_EQ(Carimbo(111), "C/4410");
    EXPECT_EQ(Carimbo(112), "C/4410");
    EXPECT_EQ(Carimbo(114), "C/4410");
    EXPECT_EQ(Carimbo(113), "/");  // the other plant's
    EXPECT_EQ(Carimbo(118), "/");  // not invoiced, another SIF
    EXPECT_EQ(Carimbo(115), "/");  // order 102, not selected

    t.Exec("UPDATE KORVA_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL");
    t.Exec("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 501");
    for (const char* ponto : {kQuarvio, "ex_impressao_certificado_sanitario_pelunda"}) {
        SCOPED_TRACE(ponto);
        t.Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_CERTIFICADO_INSPECAO = '") + ponto + "'");
        robot.ExpectMessage(ui::mtError, "Não há produtos para imprimir!");
        EXPECT_THROW(korvamod::ImprimeCertificadoCarga(*w, false), core::EAbort);
        EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO IS NOT NULL").Integer(), 0);
    }
    // Pelunda refused before setting its geometry: the job's design stands.
    EXPECT_EQ(w->RDprint1.TamanhoQteLinhas(), 44);
    EXPECT_EQ(w->RDprint1.TamanhoQteColunas(), 136);
    EXPECT_TRUE(impressao.Sink().Documents().size() == 1u);
}

constexpr char kRivalta[] = "ex_impressao_certificado_sanitario_rivalta";
constexpr char kPelunda[] = "ex_impressao_certificado_sanitario_pelunda";

// Rivalta's edible page (rows 18 to 33) with 15 and 16 products, and its inedible page.
TEST_F(Reservados, RivaltaPagesAndItsShippers) {
    w->Memo1->SetText(kMemo63);
    Cortes(14);
    const print::PrintDocument& dois = Imprime(kRivalta);
    ASSERT_EQ(dois.pages.size(), 2u);
    // Page 1: 15 products on rows 18 to 32 and the observation; page 2: product 16 on
    // row 18, fill lines on rows 19 to 32, the observation again.
    EXPECT_EQ(Linhas(dois, 1, 12, 18, 34), Intervalo(18, 33));
    EXPECT_EQ(Celula(dois, 1, 18, 12), "AA CORTE 01");
    EXPECT_EQ(Aparado(dois, 1, 18, 84), "10,125");
    EXPECT_EQ(Aparado(dois, 1, 18, 107), "2,00");
    EXPECT_EQ(Celula(dois, 1, 18, 126), "CAIXA");
    EXPECT_EQ(Celula(dois, 1, 32, 12), "PICANHA BOVINA");
    EXPECT_EQ(Celula(dois, 1, 33, 12), kObs100);
    EXPECT_EQ(Celula(dois, 2, 18, 12), "SEBO BOVINO INDUSTRIAL");
    for (int l = 19; l <= 32; ++l) EXPECT_EQ(Celula(dois, 2, l, 12), kX) << l;
    EXPECT_EQ(Celula(dois, 2, 33, 12), kObs100);
    EXPECT_EQ(Celula(dois, 1, 35, 34), "9001");
    EXPECT_EQ(Aparado(dois, 1, 35, 84), "203,000");  // 14 x 10,125 + 61,25
    EXPECT_EQ(Aparado(dois, 2, 35, 84), "150,500");
    EXPECT_EQ(Celula(dois, 1, 41, 110), "FRIGORIFICO SUL LTDA");
    EXPECT_EQ(Aparado(dois, 1, 49, 57), "Campo Grande - MS");

    // The inedible page of companies 2 and 6 names their shipper over a typed one; the
    // transfer split's edit still wins. An empty observation: fill lines to row 31.
    t.Exec("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO > 6000");
    w->Memo1->SetText("");
    ObservacaoPedido("");
    Inedivel();
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 2}, {"RAZAO_SOCIAL", "BRISA"}, {"CIDADE", "Lages"}, {"UF", "SC"},
                                   {"SIF", "1234"}});
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 6}, {"RAZAO_SOCIAL", "SORENA"}, {"CIDADE", "Lages"}, {"UF", "SC"},
                                   {"SIF", "1234"}});
    w->edit_embarcador->SetText("EMBARCADOR DIGITADO");
    struct Caso {
        int empresa;
        bool transferencia;
        const char* embarcador;
    } casos[] = {{2, false, "FRIGORIFICO BRISA SERRANA S/A"},
                 {6, false, "IND. COM. ALIM. VILA SORENA LTDA"},
                 {1, false, "EMBARCADOR DIGITADO"},
                 {2, true, "EMBARCADOR TRANSF"}};
    w->edtEmbarcador->SetText("EMBARCADOR TRANSF");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.empresa);
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = " + std::to_string(c.empresa));
        w->CheckBox2->SetChecked(c.transferencia);
        const print::PrintDocument& d = Imprime(kRivalta);
        ASSERT_EQ(d.pages.size(), 1u);
        EXPECT_EQ(Celula(d, 1, 18, 12), "PICANHA BOVINA");
        for (int l = 20; l <= 31; ++l) EXPECT_EQ(Celula(d, 1, l, 12), kX) << l;
        EXPECT_EQ(Celula(d, 1, 32, 12), "");
        EXPECT_EQ(Celula(d, 1, 40, 110), c.embarcador);
        EXPECT_EQ(Aparado(d, 1, 34, 82), "211,750");
    }
}

// The date slots of rivalta and pelunda follow IMPRIME_DADOS_CERTIFICADO: the day's date
// at 0, the typed date or the invoice's at 1. Today is 13/03/2024.
TEST_F(Reservados, TheDateSlotsFollowTheCompanysSetting) {
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET DATA_EMISSAO = TO_DATE('02/05/2024', 'DD/MM/YYYY')");
    struct Caso {
        int dados;
        bool digitada;
        const char *dia, *mes;
    } casos[] = {{0, true, "13", "Março"}, {1, true, "05", "Novembro"}, {1, false, "02", "Maio"}, {0, false, "13", "Março"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.dados) + (c.digitada ? " digitada" : ""));
        t.Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = " + std::to_string(c.dados));
        w->edit_data_emissao->SetDate(c.digitada ? core::EncodeDate(2024, 11, 5) : 0);
        const print::PrintDocument& r = Imprime(kRivalta);
        EXPECT_EQ(Celula(r, 1, 49, 96), c.dia);
        EXPECT_EQ(Celula(r, 1, 49, 112), c.mes);
        EXPECT_EQ(Celula(r, 1, 49, 146), "2024");
        const print::PrintDocument& p = Imprime(kPelunda);
        EXPECT_EQ(Celula(p, 1, 53, 101), c.dia);
        EXPECT_EQ(Celula(p, 1, 53, 115), c.mes);
        EXPECT_EQ(Celula(p, 1, 53, 150), "2024");
    }
}

// Pelunda sets its job to 57 lines of 155 columns at 8 lpi and 20 cpi; its inedible page
// holds 11 rows from row 24. Twelve products and 300 characters of observation (three
// rows): 8 products and the observation on page 1, products 9 to 12, fill lines and the
// observation again on page 2.
TEST_F(Reservados, PelundaSetsItsGeometryAndKeepsThreeRowsOnItsInediblePage) {
    ObservacaoPedido("");
    const std::string obs = std::string(120, 'P') + std::string(120, 'Q') + std::string(60, 'R');
    w->Memo1->SetText(obs);
    Cortes(10);
    Inedivel();
    const print::PrintDocument& d = Imprime(kPelunda);
    EXPECT_EQ(w->RDprint1.TamanhoQteLinhas(), 57);
    EXPECT_EQ(w->RDprint1.TamanhoQteColunas(), 155);
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(d.pages[0].lines, 57);
    EXPECT_EQ(d.pages[0].columns, 155);
    // Set on the open job before the first line: every line at 8 lpi, in the 20 cpi grid.
    EXPECT_EQ(d.pages[0].SpacingAt(24), print::TTamanhoQteLPP::Oito);
    for (const print::PrintPage& pagina : d.pages) {
        for (const print::PrintOp& op : pagina.ops) {
            if (op.kind == print::PrintOp::Kind::Text) {
                EXPECT_EQ(op.pitch, print::TFonteTamanhoPadrao::S20cpp);
            }
        }
    }
    EXPECT_EQ(Celula(d, 1, 24, 8), "AA CORTE 01");
    EXPECT_EQ(Aparado(d, 1, 24, 78), "10,125");
    EXPECT_EQ(Aparado(d, 1, 24, 100), "2,00");
    EXPECT_EQ(Celula(d, 1, 24, 119), "CAIXA");
    EXPECT_EQ(Celula(d, 1, 31, 8), "AA CORTE 08");
    EXPECT_EQ(Celula(d, 1, 32, 8), std::string(120, 'P'));
    EXPECT_EQ(Celula(d, 1, 33, 8), std::string(120, 'Q'));
    EXPECT_EQ(Celula(d, 1, 34, 8), std::string(60, 'R'));
    EXPECT_EQ(Aparado(d, 1, 36, 78), "81,000");
    EXPECT_EQ(Celula(d, 2, 24, 8), "AA CORTE 09");
    EXPECT_EQ(Celula(d, 2, 27, 8), "SEBO BOVINO INDUSTRIAL");
    for (int l = 28; l <= 31; ++l) EXPECT_EQ(Celula(d, 2, l, 8), kX) << l;
    EXPECT_EQ(Celula(d, 2, 32, 8), std::string(120, 'P'));
    EXPECT_EQ(Celula(d, 2, 34, 8), std::string(60, 'R'));
    EXPECT_EQ(Aparado(d, 2, 36, 78), "232,000");  // 2 x 10,125 + 61,25 + 150,5
    // Its own sender, the company's SIF (never the typed one), the vehicle's plate.
    w->EdtSIF->SetText("4321");
    t.Exec("UPDATE KORVA_FIS.EMPRESA SET ESTABELECIMENTO_ORIGEM = NULL");
    w->edit_remetente->SetText("REMETENTE DIGITADO");
    const print::PrintDocument& b = Imprime(kPelunda);
    EXPECT_EQ(Celula(b, 1, 39, 106), "FRIGORIFICO PELUNDA LTDA");
    EXPECT_EQ(Celula(b, 1, 43, 49), "SIF - 1234");
    EXPECT_EQ(Celula(b, 1, 45, 36), "ROD: ABC1D23");
    w->CheckBox2->SetChecked(true);
    const print::PrintDocument& c = Imprime(kPelunda);
    EXPECT_EQ(Celula(c, 1, 39, 106), "");
    EXPECT_EQ(Celula(c, 1, 43, 49), "");
}

// Called on a window whose document kind is the transit guide, the stamp writes "G" on
// every printed row's lots; the memo's line breaks print as blanks.
TEST_F(Reservados, TheStampLetterFollowsTheRadioGroupAndLineBreaksPrintAsBlanks) {
    Seleciona({101});
    auto j = Janela(U_CertificadoInspecao_sql::Q_RelatorioFrig);
    j->TervanRadioGroup1->SetItemIndex(0);
    j->NumeroDocumento = 77;
    j->Memo1->SetText("LINHA UM\r\nLINHA DOIS");
    j->RDprint1.SetTamanhoQteLinhas(66);
    j->RDprint1.SetTamanhoQteColunas(160);
    j->RDprint1.Abrir();
    TF_CertificadoInspecao* janela = j.get();
    ImprimeCertificadoSanitarioQuarvio(janela);
    const print::PrintDocument d = j->RDprint1.Documento();
    j->RDprint1.Descarta();
    EXPECT_EQ(Carimbo(111), "G/77");
    EXPECT_EQ(Carimbo(114), "G/77");
    EXPECT_EQ(Carimbo(113), "/");
    EXPECT_EQ(Celula(d, 1, 33, 8), "LINHA UM  LINHA DOIS " + kObsPedido);
}

}  // namespace
