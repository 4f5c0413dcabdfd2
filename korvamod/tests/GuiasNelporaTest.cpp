// The guides on nelpora's form (nelpora, its northern plant, fendrix under both its
// names, fendrix's standalone guide) cell by cell on the delivered job (the fixture:
// GuiasFixture.h). Nelpora's own report and fendrix's list products by code: picanha
// ("0201", 3 units, 61,25 kg), tallow ("0900", 1, 150,5 kg), then the cuts of Cortes(n)
// ("101"..., 2 units and 10,125 kg each); order 102's invoice 9002 holds picanha (2, 40,4
// kg) and shank pieces (4, 80 kg).
#include <dlfcn.h>

#include <functional>
#include <string>

#include "korvamod/tests/GuiasFixture.h"
#include "loadlayouts/U_CertificadoInspecaoAvulsa.h"
#include "loadlayouts/guias/Comum.h"
#include "loadlayouts/guias/Guias.h"
#include "platform/core/DateTime.h"
#include "platform/db/Query.h"
#include "platform/print/TextRenderer.h"
#include "platform/ui/StdCtrls.h"
#include "shell/GlobalListas.h"

namespace nelpora_guias_testes {

using namespace guias_testes;

constexpr char kNelpora[] = "ex_impressao_guia_transito_nelpora";
constexpr char kNorte[] = "ex_impressao_guia_transito_nelporanorte";
constexpr char kFendrix[] = "ex_impressao_guia_transito_fendrixbeef";
constexpr char kFendrixRix[] = "ex_impressao_guia_transito_fendrixrix";

// Whether any text op of the page at that row and column is the text given (a later one
// may print over it).
bool Impresso(const print::PrintDocument& d, int pagina, int linha, int coluna, const std::string& texto) {
    for (const print::PrintOp& op : d.pages[static_cast<std::size_t>(pagina - 1)].ops)
        if (op.kind == print::PrintOp::Kind::Text && op.row == linha && op.col == coluna && op.text == texto)
            return true;
    return false;
}

const std::string kX126(126, 'X'), kAsteriscos126(126, '*'), kAsteriscos74(74, '*');

class GuiasNelpora : public GuiasFixture {
protected:
    void SetUp() override {
        GuiasFixture::SetUp();
        w->edSerie->SetText("A1");
        w->edGrau1->SetText("-12");
        w->edGrau2->SetText("GRAUS");
        w->edVias->SetValue(3);
        w->TervanDateTimeEdit3->SetTime(core::EncodeTime(7, 45, 0, 0));
        w->edtNLacre->SetText("LAC-77");  // the host's report's seal
    }
    struct Celulas {
        int pagina, linha, coluna;
        std::string texto;
    };
    static void Confere(const print::PrintDocument& d, std::initializer_list<Celulas> casos) {
        for (const Celulas& c : casos)
            EXPECT_EQ(Celula(d, c.pagina, c.linha, c.coluna), c.texto) << c.pagina << ":" << c.linha << "," << c.coluna;
    }
};

// Sixteen rows and an empty memo: fifteen items and their block, then the last item, the
// row of 74 "*" and a block with that item's own totals; the block's every field.
TEST_F(GuiasNelpora, NelporaSixteenRowsOnTwoPages) {
    Cortes(14);
    w->Memo1->SetText("");
    const print::PrintDocument& d = Guia(kNelpora);
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(Linhas(d, 1, 5, 1, 40), Intervalo(12, 26));
    Confere(d, {
                   {1, 12, 5, "PICANHA BOVINA"},
                   {1, 12, 76, "         61,250"},
                   {1, 12, 96, "     3,00"},
                   {1, 12, 115, "CAIXA"},
                   {1, 13, 5, "SEBO BOVINO INDUSTRIAL"},
                   {1, 26, 5, "AA CORTE 13"},
                   {1, 27, 18, "9001"},
                   {1, 27, 58, "A1"},
                   {1, 27, 76, "        343,375"},
                   {1, 27, 96, "    30,00"},
                   {1, 27, 122, "-12 GRAUS"},
                   {1, 29, 28, "Campo Grande - MS"},
                   {1, 29, 84, "FRIGORIFICO SUL LTDA"},
                   {1, 31, 28, "CARIMBO OFICIAL"},
                   {1, 31, 84, "MERCADO BOM PRECO LTDA"},
                   {1, 32, 35, "FRIGORIFICO SUL"},
                   {1, 32, 86, "FRIGORIFICO SUL LTDA"},
                   {1, 34, 33, "TRUCK BAU - ABC1D23 PLACA: ABC1D23"},
                   {1, 34, 84, "Dourados - MS"},
                   {1, 35, 35, "07:45:00"},
                   {1, 35, 84, "LAC-77 / S.I.F 1234"},
                   {1, 37, 74, "03"},
                   {1, 39, 72, "Campo Grande"},
                   {1, 39, 98, "13"},
                   {1, 39, 110, "Março"},
                   {1, 39, 128, "2024"},
                   {2, 12, 5, "AA CORTE 14"},
                   {2, 13, 5, kAsteriscos74},
                   {2, 14, 5, ""},
                   {2, 27, 76, "         10,125"},
                   {2, 27, 96, "     2,00"},
                   {2, 27, 18, "9001"},
               });
    EXPECT_EQ(Fonte(d, 2, 13, 5), print::normal);
    EXPECT_EQ(Fonte(d, 1, 39, 72), print::comp17);
    EXPECT_EQ(Fonte(d, 1, 39, 98), print::normal);
    // The window keeps the guide's report.
    EXPECT_NE(w->Q_Relatorio->FindField("NOTA_INI"), nullptr);
}

// A 50-character observation: 180 characters in two pieces. With thirteen items the two
// rows left at the page's foot take them ("*" and "Obs:" run on in "X"); a fourteenth item
// opens a new page, whose rows after it take the observation again and "X" down to row 26.
TEST_F(GuiasNelpora, NelporaObservationWhereItsRowsFit) {
    const std::string obs(50, 'O');
    w->Memo1->SetText(obs);
    Cortes(11);
    const print::PrintDocument& d = Guia(kNelpora);
    ASSERT_EQ(d.pages.size(), 1u);
    Confere(d,
            {{1, 24, 5, "AA CORTE 11"}, {1, 25, 5, kAsteriscos126}, {1, 26, 5, "Obs:" + obs + std::string(72, 'X')}});
    SemCortes();
    Cortes(12);
    const print::PrintDocument& m = Guia(kNelpora);
    ASSERT_EQ(m.pages.size(), 2u);
    Confere(m, {{1, 25, 5, kAsteriscos126},
                {1, 26, 5, "Obs:" + obs + std::string(72, 'X')},
                {2, 12, 5, "AA CORTE 12"},
                {2, 13, 5, kAsteriscos126},
                {2, 14, 5, "Obs:" + obs + std::string(72, 'X')},
                {2, 15, 5, kX126},
                {2, 26, 5, kX126},
                {2, 27, 76, "         10,125"}});
    // The memo's line breaks print as blanks.
    w->Memo1->SetText("LINHA UM\nLINHA DOIS");
    const print::PrintDocument& quebra = Guia(kNelpora);
    const std::string pedaco = "Obs:LINHA UM LINHA DOIS";
    EXPECT_EQ(Celula(quebra, 1, 26, 5), pedaco + std::string(126 - pedaco.size(), 'X'));
    // A one-character observation prints only at the page's foot.
    w->Memo1->SetText("A");
    const print::PrintDocument& um = Guia(kNelpora);
    Confere(um, {{1, 25, 5, kAsteriscos126}, {1, 26, 5, "Obs:A" + std::string(121, 'X')}, {2, 13, 5, ""}});
}

// The typed consignee, sender, shipper and date; with the transfer split ticked its edits
// on rows 29 and 32; "PIRELNA" as the report's sender ships as company 3; "DIVERSOS" two
// columns right on the destination; copies printed only above 0.
TEST_F(GuiasNelpora, NelporaClosingBlockSources) {
    w->edit_consignatario->SetText("CONSIGNATARIO DIGITADO");
    w->edit_remetente->SetText("REMETENTE DIGITADO");
    w->edit_embarcador->SetText("EMBARCADOR DIGITADO");
    w->edit_data_emissao->SetDate(core::EncodeDate(2024, 11, 5));
    w->edVias->SetValue(0);
    const print::PrintDocument& d = Guia(kNelpora);
    Confere(d, {{1, 31, 84, "CONSIGNATARIO DIGITADO"},
                {1, 29, 84, "REMETENTE DIGITADO"},
                {1, 32, 86, "EMBARCADOR DIGITADO"},
                {1, 37, 74, ""},
                {1, 39, 98, "05"},
                {1, 39, 110, "Novembro"}});

    w->CheckBox2->SetChecked(true);
    w->edtPontoEmbarque->SetText("PONTO");
    w->edtRemetente->SetText("");
    w->edtEstabelecimentoOrigem->SetText("ORIGEM");
    w->edtEmbarcador->SetText("EMBARCADOR DO DESDOBRAMENTO");
    const print::PrintDocument& s = Guia(kNelpora);
    Confere(s,
            {{1, 29, 28, "PONTO"}, {1, 29, 84, ""}, {1, 32, 35, "ORIGEM"}, {1, 32, 86, "EMBARCADOR DO DESDOBRAMENTO"}});

    w->CheckBox2->SetChecked(false);
    t.Exec(
        "UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = 'PIRELNA', ESTABELECIMENTO_ORIGEM = NULL WHERE CODIGO_EMPRESA = "
        "1");
    const print::PrintDocument& p = Guia(kNelpora);
    Confere(p, {{1, 29, 84, "CURTUME NORTE"}, {1, 32, 86, "FRIGORIFICO NELPORA LTDA"}, {1, 32, 35, "S.I.F 1234"}});

    DoisClientes();
    const print::PrintDocument& v = Guia(kNelpora);
    // The flag wins over a typed consignee.
    Confere(v, {{1, 31, 84, "DIVERSOS"}, {1, 34, 84, ""}, {1, 34, 86, "DIVERSOS"}});
}

// The northern plant on the host's report (a cut there is 1 package of one lot): twelve
// items fill the page and an empty memo
// draws no row of "*"; the pattern alone fills the memo, whose 8 lines open the next page,
// the first with "OBS:" under its line; the block dated today, its copies "00" for 0.
TEST_F(GuiasNelpora, NorthFullPageAndThePatternMemo) {
    Cortes(10);
    w->Memo1->SetText("");
    w->edVias->SetValue(0);
    w->edit_data_emissao->SetDate(core::EncodeDate(2024, 11, 5));
    const print::PrintDocument& d = Guia(kNorte);
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(Linhas(d, 1, 9, 1, 40), Intervalo(11, 22));
    Confere(d, {
                   {1, 11, 9, "AA CORTE 01"},
                   {1, 11, 76, "         10,125"},
                   {1, 11, 97, "     1,00"},
                   {1, 11, 110, "CAIXA"},
                   {1, 23, 9, ""},
                   {1, 24, 22, "9001"},
                   {1, 24, 52, "A1"},
                   {1, 24, 76, "        313,000"},
                   {1, 24, 96, "     14,00"},
                   {1, 24, 116, "-12 GRAUS"},
                   {1, 26, 86, "FRIGORIFICO SUL LTDA"},
                   {1, 27, 86, "MERCADO BOM PRECO LTDA"},
                   {1, 28, 30, "FRIGORIFICO SUL"},
                   {1, 28, 86, "FRIGORIFICO SUL LTDA"},
                   {1, 29, 28, "Rodoviario -  PLACA: ABC1D23"},
                   {1, 29, 86, "Dourados - MS"},
                   {1, 30, 30, "07:45:00"},
                   {1, 30, 86, "LAC-77 / S.I.F 1234"},
                   {1, 31, 61, "00"},
                   {1, 34, 78, "13"},
                   {1, 34, 88, "Março"},
                   {1, 34, 128, "24"},
                   {2, 24, 76, "          0,000"},
               });
    EXPECT_EQ(Linhas(d, 2, 9, 11, 23), Intervalo(11, 18));
    EXPECT_EQ(Celula(d, 2, 12, 9).substr(0, 6), " X  X ");
    EXPECT_EQ(core::Length(Celula(d, 2, 12, 9)), 75);
    EXPECT_TRUE(Impresso(d, 2, 11, 9, "OBS:"));
    EXPECT_FALSE(Impresso(d, 2, 12, 9, "OBS:"));
    EXPECT_EQ(Fonte(d, 2, 12, 9), print::normal);
    // The memo keeps the filled text cut to its 8 lines of " X" (the empty text's blank
    // first).
    const std::vector<std::string> memo = guias::LinhasDoMemo(*w->Memo1);
    ASSERT_EQ(memo.size(), 8u);
    EXPECT_EQ(memo[0].substr(0, 4), " X X");
}

// A short memo: the row of 74 "*" after the items, then its text justified to 74 and the
// pattern's lines, 8 in all.
TEST_F(GuiasNelpora, NorthMemoUnderTheAsteriskRow) {
    w->Memo1->SetText("OBSERVACAO");
    const print::PrintDocument& d = Guia(kNorte);
    ASSERT_EQ(d.pages.size(), 1u);
    Confere(d, {{1, 12, 9, "SEBO BOVINO INDUSTRIAL"}, {1, 13, 9, kAsteriscos74}, {1, 22, 9, ""}});
    EXPECT_TRUE(Impresso(d, 1, 14, 9, "OBS:"));
    EXPECT_EQ(Celula(d, 1, 14, 9).substr(0, 16), " OBSERVACAO  X  ");
    EXPECT_EQ(core::Length(Celula(d, 1, 14, 9)), 75);
    EXPECT_EQ(Linhas(d, 1, 9, 14, 22), Intervalo(14, 21));
}

// Fendrix: key 0 rebuilt from the grid's selection whatever it held; a page set per
// invoice, each closed with its invoice's number and totals.
TEST_F(GuiasNelpora, FendrixAPageSetPerInvoiceFromTheGridsOrders) {
    Pedidos({101, 102});
    w->Memo1->SetText("");
    const print::PrintDocument& d = Guia(kFendrix);
    ASSERT_EQ(d.pages.size(), 2u);
    Confere(d, {{1, 12, 5, "PICANHA BOVINA"},
                {1, 13, 5, "SEBO BOVINO INDUSTRIAL"},
                {1, 14, 5, ""},
                {1, 27, 18, "9001"},
                {1, 27, 76, "        211,750"},
                {1, 27, 96, "     4,00"},
                {1, 29, 28, "Campo Grande - MS"},
                {1, 31, 28, "CARIMBO OFICIAL"},
                {1, 37, 74, "03"},
                {1, 39, 72, ""},
                {1, 39, 128, "2024"},
                {2, 12, 5, "PICANHA BOVINA"},
                {2, 12, 76, "         40,400"},
                {2, 13, 5, "MOCOTO BOVINO"},
                {2, 14, 5, kAsteriscos74},
                {2, 27, 18, "9002"},
                {2, 27, 76, "        120,400"},
                {2, 27, 96, "     6,00"}});

    // Called as the host calls it, on a key list that holds another order.
    LimpaClausulaIn(0);
    InsereClausulaIn(0, Variant(std::int64_t{103}));
    Pedidos({102});
    w->RDprint2.OpcoesPreview().SetPreview(false);
    w->RDprint2.Abrir();
    TF_CertificadoInspecao* p = w.get();
    ImprimeGuiaTransitoFendrix(p);
    ASSERT_TRUE(w->RDprint2.Fechar().Impresso());
    const print::PrintDocument& so = impressao.Sink().Documents().back();
    ASSERT_EQ(so.pages.size(), 1u);
    EXPECT_EQ(Celula(so, 1, 27, 18), "9002");
    EXPECT_EQ(t.Scalar("SELECT TO_CHAR(COUNT(*)) || '/' || TO_CHAR(MIN(NUMERO)) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0")
                  .Text(),
              "1/102");
}

// An invoice of sixteen rows: fifteen and their block, the sixteenth under the same number;
// the other name configured prints the same pages.
TEST_F(GuiasNelpora, FendrixSixteenRowsUnderOneInvoiceAndBothNames) {
    Cortes(14);
    w->Memo1->SetText("OBSERVACAO");
    const print::PrintDocument& d = Guia(kFendrix);
    ASSERT_EQ(d.pages.size(), 2u);
    Confere(d, {{1, 26, 5, "AA CORTE 13"},
                {1, 27, 18, "9001"},
                {1, 27, 76, "        343,375"},
                {2, 12, 5, "AA CORTE 14"},
                {2, 13, 5, kAsteriscos74},
                {2, 14, 5, "OBS:"},
                {2, 27, 18, "9001"},
                {2, 27, 76, "         10,125"}});
    // The memo's whole text in pieces of 126 on rows its lines count, five at most.
    EXPECT_EQ(Celula(d, 2, 14, 9).substr(0, 14), "OBSERVACAO X X");
    EXPECT_EQ(Linhas(d, 2, 9, 14, 26), Intervalo(14, 18));
    const std::string paginas = print::RenderTextPages(d);
    w->Memo1->SetText("OBSERVACAO");
    EXPECT_EQ(print::RenderTextPages(Guia(kFendrixRix)), paginas);
}

// A report's sender "PIRELNA": nelpora and fendrix ship as company 3 by nelpora's legal
// name (the typed sender and shipper not read); the north guide prints the report's as is.
// Several customers: "DIVERSOS" for consignee and destination on every page's block.
TEST_F(GuiasNelpora, PirelnaAndDiversosOnEveryBlock) {
    t.Exec("UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = 'PIRELNA' WHERE CODIGO_EMPRESA = 1");
    w->edit_remetente->SetText("REMETENTE DIGITADO");
    w->edit_embarcador->SetText("EMBARCADOR DIGITADO");
    struct Caso {
        const char* ponto;
        int lr, cr, le, ce;
        const char *remetente, *embarcador;
    } casos[] = {{kNelpora, 29, 84, 32, 86, "CURTUME NORTE", "FRIGORIFICO NELPORA LTDA"},
                 {kFendrix, 29, 84, 32, 86, "CURTUME NORTE", "FRIGORIFICO NELPORA LTDA"},
                 {kNorte, 26, 86, 28, 86, "PIRELNA", "PIRELNA"}};
    for (const Caso& c : casos) {
        const print::PrintDocument& d = Guia(c.ponto);
        EXPECT_EQ(Celula(d, 1, c.lr, c.cr), c.remetente) << c.ponto;
        EXPECT_EQ(Celula(d, 1, c.le, c.ce), c.embarcador) << c.ponto;
    }

    // The window decides once, on the row its first item leads to against the host's first
    // row: each case a selection where those two differ.
    struct Diversos {
        const char* ponto;
        int paginas, lc, cc, ld, cd;
        std::function<void()> prepara;
    } diversos[] = {{kNelpora, 2, 31, 84, 34, 86,
                     [&] {
                         DoisClientes();
                         SemCortes();
                         Cortes(14);  // the first row is both customers' picanha
                     }},
                    // The pattern's 8 memo lines under four items go on over a second page.
                    {kNorte, 2, 27, 86, 29, 86, [&] { DoisClientes(); }},
                    // Both invoices' picanha is the host's first row.
                    {kFendrix, 2, 31, 84, 34, 86, [&] {
                         Pedidos({101, 102});
                     }}};
    for (const Diversos& c : diversos) {
        SemCortes();
        w->Memo1->SetText("");
        c.prepara();
        const print::PrintDocument& d = Guia(c.ponto);
        ASSERT_EQ(d.pages.size(), static_cast<std::size_t>(c.paginas)) << c.ponto;
        for (int pagina = 1; pagina <= c.paginas; ++pagina) {
            EXPECT_EQ(Celula(d, pagina, c.lc, c.cc), "DIVERSOS") << c.ponto << " " << pagina;
            EXPECT_EQ(Celula(d, pagina, c.ld, c.cd), "DIVERSOS") << c.ponto << " " << pagina;
        }
    }
}

// Nelpora's and fendrix's own reports: a product of two composition rows gives a line for
// each (its quantity times the row's, its weight by the row's percentage, the row's
// description); none of an invoice in another load list, of a cancelled one (9004) nor of
// an order on another key of the list.
TEST_F(GuiasNelpora, TheGuidesOwnReportsChooseTheirRows) {
    t.Insert("KORVA_VEN.COMPOSICAO_CERTIFICADO", {{"ID_COMPOSICAO_CERTIFICADO", 1},
                                                  {"SEQUENCIAL_PRODUTO", 1},
                                                  {"DESCRICAO", "PICANHA A"},
                                                  {"QUANTIDADE", 2},
                                                  {"PERCENTUAL", 60}});
    t.Insert(
        "KORVA_VEN.COMPOSICAO_CERTIFICADO",
        {{"ID_COMPOSICAO_CERTIFICADO", 2}, {"SEQUENCIAL_PRODUTO", 1}, {"DESCRICAO", "PICANHA B"}, {"PERCENTUAL", 40}});
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 505},
                                      {"NOTA_SAIDA", 9005},
                                      {"CODIGO_EMPRESA", 1},
                                      {"SEQUENCIAL_PEDIDO", 101},
                                      {"SEQUENCIAL_ROMANEIO", 51},
                                      {"CODIGO_CLIENTE", 7},
                                      {"SITUACAO", "G"},
                                      {"DATA_EMISSAO", core::EncodeDate(2024, 3, 13)}});
    t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", 5051},
                                              {"SEQUENCIAL_NOTA_SAIDA", 505},
                                              {"SEQUENCIAL_PRODUTO", 2},
                                              {"QUANTIDADE", 7},
                                              {"PESO", 700}});
    w->Memo1->SetText("");
    for (const char* ponto : {kNelpora, kFendrix}) {
        SCOPED_TRACE(ponto);
        // The host fills key 0; another key holds order 102.
        InsereClausulaIn(1, Variant(std::int64_t{102}));
        const print::PrintDocument& d = Guia(ponto);
        LimpaClausulaIn(1);
        ASSERT_EQ(d.pages.size(), 1u);
        // The product's two lines in either order: the report sorts by the product alone.
        const int a = Celula(d, 1, 12, 5) == "PICANHA A" ? 12 : 13, b = 25 - a;
        Confere(d, {{1, a, 5, "PICANHA A"},
                    {1, a, 76, "         36,750"},
                    {1, a, 96, "     6,00"},
                    {1, b, 5, "PICANHA B"},
                    {1, b, 76, "         24,500"},
                    {1, b, 96, "     3,00"},
                    {1, 14, 5, "SEBO BOVINO INDUSTRIAL"},
                    {1, 14, 76, "        150,500"},
                    {1, 15, 5, kAsteriscos74},
                    {1, 27, 18, "9001"},
                    {1, 27, 76, "        211,750"},
                    {1, 27, 96, "    10,00"}});
    }
}

// The standalone window, its items typed: cases from the form's rows.
class AvulsoNelpora : public GuiasNelpora {
protected:
    print::PrintDocument Imprime(int itens, const std::string& memo) {
        t.Exec("DELETE FROM KORVA_VEN.TEMP_CERTIFICADO_AVULSA");
        for (int i = 1; i <= itens; ++i)
            t.Insert("KORVA_VEN.TEMP_CERTIFICADO_AVULSA", {{"SEQUENCIAL_PRODUTO", 100 + i},
                                                           {"CODIGO_PRODUTO", std::to_string(100 + i)},
                                                           {"PESO", 10.125},
                                                           {"VOLUME", 2},
                                                           {"NATUREZA", "CAIXA"}});
        auto a = std::make_unique<TF_CertificadoInspecaoAvulsa>(nullptr);
        a->Q_Certificado_Avulsa->Open();
        a->Edit8->SetText("9001");
        a->Edit9->SetText("1");
        a->Edit10->SetText("-12");
        a->Edit11->SetText("GRAUS");
        a->Edit12->SetText("Campo Grande - MS");
        a->Edit13->SetText("FRIGORIFICO SUL LTDA");
        a->Edit2->SetText("MERCADO BOM PRECO LTDA");
        a->Edit14->SetText("SIF 1234");
        a->Edit15->SetText("TRANSPORTADORA");
        a->Edit3->SetText("TRUCK BAU PLACA: ABC1D23");
        a->Edit4->SetText("Dourados - MS");
        a->Edit5->SetText("07:30");
        a->Edit6->SetText("LAC-77");
        a->Edit7->SetText("3");
        a->Memo1->SetText(memo);
        a->RDprint1.Abrir();
        TF_CertificadoInspecaoAvulsa* janela = a.get();
        ImprimeGuiaTransitoAvulsoFendrix(janela);
        print::PrintDocument d = a->RDprint1.Documento();
        a->RDprint1.Descarta();
        return d;
    }
};

TEST_F(AvulsoNelpora, ThreeItemsWithAndWithoutObservation) {
    Cortes(15);
    const print::PrintDocument d = Imprime(3, "");
    ASSERT_EQ(d.pages.size(), 1u);
    Confere(d, {
                   {1, 12, 5, "AA CORTE 01"},
                   {1, 12, 76, "         10,125"},
                   {1, 12, 96, "     2,00"},
                   {1, 12, 115, "CAIXA"},
                   {1, 15, 5, kAsteriscos74},
                   {1, 16, 5, kX126},
                   {1, 25, 5, kX126},
                   {1, 26, 5, ""},
                   {1, 27, 18, "9001"},
                   {1, 27, 58, "1"},
                   {1, 27, 76, "         30,375"},
                   {1, 27, 96, "     6,00"},
                   {1, 27, 122, "-12 GRAUS"},
                   {1, 29, 28, "Campo Grande - MS"},
                   {1, 29, 84, "FRIGORIFICO SUL LTDA"},
                   {1, 31, 28, "CARIMBO OFICIAL"},
                   {1, 31, 84, "MERCADO BOM PRECO LTDA"},
                   {1, 32, 35, "SIF 1234"},
                   {1, 32, 86, "TRANSPORTADORA"},
                   {1, 34, 33, "TRUCK BAU PLACA: ABC1D23"},
                   {1, 34, 84, "Dourados - MS"},
                   {1, 35, 35, "07:30"},
                   {1, 35, 84, "LAC-77 / SIF 1234"},
                   {1, 37, 74, "3"},
                   {1, 39, 98, "13"},
                   {1, 39, 110, "Março"},
                   {1, 39, 128, "2024"},
               });
    const std::string obs(200, 'O');
    const print::PrintDocument o = Imprime(3, obs);
    Confere(o, {{1, 15, 5, kAsteriscos74},
                {1, 16, 5, "OBS:" + std::string(122, 'O')},
                {1, 17, 5, std::string(78, 'O') + std::string(48, 'X')},
                {1, 18, 5, kX126},
                {1, 25, 5, kX126},
                {1, 26, 5, ""}});
}

TEST_F(AvulsoNelpora, PagesByItemsAndObservation) {
    Cortes(15);
    const std::string longa(300, 'L');
    // Twelve items: "*" on 24, the observation's first line on 25, the rest from row 12.
    const print::PrintDocument doze = Imprime(12, longa);
    ASSERT_EQ(doze.pages.size(), 2u);
    Confere(doze, {{1, 24, 5, kAsteriscos74},
                   {1, 25, 5, "OBS:" + std::string(122, 'L')},
                   {1, 27, 76, "        121,500"},
                   {2, 12, 5, std::string(126, 'L')},
                   {2, 13, 5, std::string(52, 'L') + std::string(74, 'X')},
                   {2, 25, 5, kX126},
                   {2, 27, 76, "          0,000"}});
    // Thirteen: the row of "*" fills the observation's rows; nothing of it prints.
    const print::PrintDocument treze = Imprime(13, longa);
    ASSERT_EQ(treze.pages.size(), 1u);
    Confere(treze, {{1, 25, 5, kAsteriscos74}, {1, 26, 5, ""}});
    // Fifteen: the page closes, the observation from row 12 of the next, no "*".
    const print::PrintDocument quinze = Imprime(15, "CURTA");
    ASSERT_EQ(quinze.pages.size(), 2u);
    Confere(quinze, {{1, 26, 5, "AA CORTE 15"}, {2, 12, 5, "OBS:CURTA" + std::string(117, 'X')}, {2, 13, 5, kX126}});
    // Fifteen and an empty memo: one page.
    EXPECT_EQ(Imprime(15, "").pages.size(), 1u);
}

// Every transit guide name of the installations' table is an export of libkorvamod.so.
TEST(GuiasExportadas, EveryGuideNameIsExported) {
    void* so = dlopen(KORVAMOD_SO, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(so, nullptr) << dlerror();
    for (const char* nome : {"ex_ImpressaoGuiaTransitoZentara",           "ex_impressao_guia_transito_zentara_ulvessa",
                             "ex_impressao_guia_transito_parvela",        "ex_impressao_guia_transito_cormeta",
                             "ex_impressao_guia_transito_meroka",         "ex_impressao_guia_transito_ordane",
                             "ex_impressao_guia_transito_tavessa",        "ex_ImpressaoGuiaTransitoKelvara",
                             "ex_impressao_guia_transito_quarvio",        "ex_impressao_guia_transito_quarvio_dornela",
                             "ex_ImpressaoGuiaTransitoQuarvioParvela",    "ex_impressao_guia_transito_tomazio",
                             "ex_impressao_guia_transito_nelpora",        "ex_impressao_guia_transito_nelporanorte",
                             "ex_impressao_guia_transito_fendrixbeef",    "ex_impressao_guia_transito_fendrixrix",
                             "ex_impressao_guia_transito_avulso_fendrix", "ex_impressao_guia_transito_lotavia",
                             "ex_impressao_guia_transito_astrelo",        "ex_impressao_guia_transito_belmira",
                             "ex_impressao_guia_transito_belmira_para"})
        EXPECT_NE(dlsym(so, nome), nullptr) << nome;
    dlclose(so);
}

}  // namespace nelpora_guias_testes
