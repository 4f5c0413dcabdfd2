// The guides on the window's second job (lotavia, astrelo, belmira's two plants) printed
// through the host's part, cell by cell on the delivered job (the fixture: GuiasFixture.h).
// Order 101 alone prints picanha (3 lots, 61,25 kg, 2 boxes of its package) and tallow (1,
// 150,5 kg) in the default report; its observation is appended to the memo while the guide
// prints; Cortes(n) puts n cuts of 10,125 kg before them.
#include <functional>

#include "korvamod/tests/GuiasFixture.h"
#include "loadlayouts/U_CertificadoInspecao.sql.h"
#include "loadlayouts/guias/Comum.h"
#include "loadlayouts/guias/Guias.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Routines.h"
#include "platform/ui/StdCtrls.h"

namespace segundo_job_testes {

using namespace guias_testes;

constexpr char kLotavia[] = "ex_impressao_guia_transito_lotavia";
constexpr char kAstrelo[] = "ex_impressao_guia_transito_astrelo";
constexpr char kBelmira[] = "ex_impressao_guia_transito_belmira";
constexpr char kBelmiraPara[] = "ex_impressao_guia_transito_belmira_para";
constexpr char kFuncaoFaturamento[] = "KORVA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO";

class SegundoJob : public GuiasFixture {
protected:
    void SetUp() override {
        GuiasFixture::SetUp();
        w->edSerie->SetText("A1");
        w->edGrau1->SetText("-12");
        w->edVias->SetValue(3);
        w->TervanDateTimeEdit3->SetTime(core::EncodeTime(7, 45, 0, 0));
        w->edtNLacre->SetText("LAC-77");
    }
    void TearDown() override {
        if (original_) db::RoutineRegistry::Default().Register(*original_);
        GuiasFixture::TearDown();
    }
    // The company's billing date as the function answers it, for this test only.
    void FaturamentoResponde(std::function<void(db::RoutineCall&)> corpo) {
        if (!original_) original_ = db::RoutineRegistry::Default().Find(kFuncaoFaturamento);
        db::Routine r = *original_;
        r.query.clear();
        r.body = std::move(corpo);
        db::RoutineRegistry::Default().Register(std::move(r));
    }
    void SemItens() {
        t.Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO_LOTE");
        t.Exec("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE");
        t.Exec("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 501");
    }
    struct Celulas {
        int pagina, linha, coluna;
        std::string texto;
    };
    static void Confere(const print::PrintDocument& d, std::initializer_list<Celulas> casos) {
        for (const Celulas& c : casos)
            EXPECT_EQ(Celula(d, c.pagina, c.linha, c.coluna), c.texto) << c.pagina << ":" << c.linha << "," << c.coluna;
    }

    std::shared_ptr<const db::Routine> original_;
};

// Lotavia sets the open job to 68 lines at 8 lpi and 17 cpi before its first line,
// astrelo and belmira only the pitch (the job opened at its design, 50 lines at 6 lpi and
// 10 cpi); the host's rows open those jobs so from the form's first line.
TEST_F(SegundoJob, TheGuidesSetTheirPageOnTheOpenJob) {
    using Procedimento = void (*)(TF_CertificadoInspecao*&);
    const struct {
        Procedimento guia;
        int linhas;
        print::TTamanhoQteLPP lpp;
    } casos[] = {{ImprimeGuiaTransitoLotavia, 68, print::TTamanhoQteLPP::Oito},
                 {ImprimeGuiaTransitoAstrelo, 50, print::TTamanhoQteLPP::Seis},
                 {ImprimeGuiaTransitoBelmira, 50, print::TTamanhoQteLPP::Seis},
                 {ImprimeGuiaTransitoBelmiraPara, 50, print::TTamanhoQteLPP::Seis}};
    Seleciona({101});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linhas);
        auto j = Janela(U_CertificadoInspecao_sql::Q_Relatorio);
        j->GeometriaProjeto(j->RDprint2);
        j->RDprint2.SetTamanhoQteColunas(136);
        j->RDprint2.OpcoesPreview().SetPreview(false);
        j->RDprint2.Abrir();
        TF_CertificadoInspecao* p = j.get();
        c.guia(p);
        ASSERT_TRUE(j->RDprint2.Fechar().Impresso());
        const print::PrintDocument& d = impressao.Sink().Documents().back();
        EXPECT_EQ(d.pages[0].lines, c.linhas);
        int textos = 0;
        for (const print::PrintOp& op : d.pages[0].ops) {
            if (op.kind != print::PrintOp::Kind::Text) continue;
            ++textos;
            EXPECT_EQ(op.pitch, print::TFonteTamanhoPadrao::S17cpp) << op.row << "," << op.col;
            EXPECT_EQ(op.lpp, c.lpp) << op.row << "," << op.col;
        }
        EXPECT_GT(textos, 10);
    }
    const print::PrintDocument& d = Guia(kLotavia);
    EXPECT_EQ(d.pages[0].lpp, print::TTamanhoQteLPP::Oito);
    EXPECT_EQ(d.pages[0].pitch, print::TFonteTamanhoPadrao::S17cpp);
    EXPECT_EQ(d.pages[0].lines, 68);
}

// Lotavia's item lines (the volumes and the package of the report), the row of 78 "*",
// the memo's lines justified to 74 under "OBS:", and every field of its closing block,
// the firm's lines in 20 cpi.
TEST_F(SegundoJob, LotaviaItemsMemoAndClosingBlock) {
    w->Memo1->SetText("LINHA UM");
    w->edit_data_emissao->SetDate(core::EncodeDate(2024, 11, 5));
    const print::PrintDocument& d = Guia(kLotavia);
    ASSERT_EQ(d.pages.size(), 1u);
    Confere(d, {
                   {1, 19, 4, "PICANHA BOVINA RESFRIADA"},
                   {1, 19, 73, "         61,250"},
                   {1, 19, 95, "     2,00"},
                   {1, 19, 115, "CAIXA PAPELAO"},
                   {1, 20, 4, "SEBO BOVINO INDUSTRIAL"},
                   {1, 20, 73, "        150,500"},
                   {1, 20, 95, "     1,00"},
                   {1, 21, 2, std::string(78, '*')},
                   {1, 22, 4, "OBS:"},
                   // The memo's line and the order's observation joined by one blank, every
                   // gap widened once, the 23 blanks left before the last word.
                   {1, 22, 8, " LINHA  UM  MANTER  REFRIGERADO  ENTRE  0  E  4" + std::string(23, ' ') + "GRAUS"},
                   {1, 23, 8, ""},
                   {1, 39, 19, "9001"},
                   {1, 39, 56, "A1"},
                   {1, 39, 73, "        211,750"},
                   {1, 39, 95, "      3,00"},
                   {1, 42, 23, "Campo Grande - MS"},
                   {1, 42, 84, "FRIGORIFICO SUL LTDA"},
                   {1, 44, 23, "LOTAVIA"},
                   {1, 44, 88, "MERCADO BOM PRECO LTDA"},
                   {1, 46, 33, "S.I.F.: 7248"},
                   {1, 46, 88, "FRIGORIFICO SUL LTDA"},
                   {1, 48, 26, "Rodoviario -  PLACA: ABC1D23"},
                   {1, 48, 84, "Dourados - MS"},
                   {1, 50, 23, "07:45:00"},
                   {1, 50, 84, "LAC-77 / S.I.F 1234"},
                   {1, 51, 71, "03"},
                   {1, 54, 66, "Campo Grande"},
                   {1, 54, 97, "05"},
                   {1, 54, 107, "Novembro"},
                   {1, 54, 127, "2024"},
               });
    EXPECT_EQ(Fonte(d, 1, 21, 2), print::normal);
    EXPECT_EQ(Fonte(d, 1, 22, 8), print::comp17);
    for (const auto& [linha, coluna] :
         {std::pair{42, 23}, {42, 84}, {44, 23}, {44, 88}, {46, 33}, {46, 88}, {48, 26}, {48, 84}, {50, 23}, {50, 84}})
        EXPECT_EQ(Fonte(d, 1, linha, coluna), print::comp20) << linha << "," << coluna;
    EXPECT_EQ(Fonte(d, 1, 51, 71), print::comp17);
    EXPECT_EQ(Fonte(d, 1, 54, 97), print::comp17);
    EXPECT_EQ(w->Memo1->Text(), "LINHA UM");

    // No seal number, no seal time: neither prints.
    w->edtNLacre->SetText("");
    w->TervanDateTimeEdit3->SetTime(0);
    const print::PrintDocument& s = Guia(kLotavia);
    EXPECT_EQ(Celula(s, 1, 50, 84), "");
    EXPECT_EQ(Celula(s, 1, 50, 23), "");
}

// The guide's date: typed; without one (0 is none) the company's billing date, the company
// bound; today when the function fails or gives no date.
TEST_F(SegundoJob, LotaviaDateTypedElseTheBillingDate) {
    w->edit_data_emissao->SetDate(core::EncodeDate(2025, 5, 2));
    const print::PrintDocument& digitada = Guia(kLotavia);
    EXPECT_EQ(Celula(digitada, 1, 54, 97), "02");
    EXPECT_EQ(Celula(digitada, 1, 54, 107), "Maio");
    EXPECT_EQ(Celula(digitada, 1, 54, 127), "2025");

    w->edit_data_emissao->SetDate(0);
    std::int64_t empresa = 0;
    FaturamentoResponde([&](db::RoutineCall& c) {
        empresa = c.Arg(0).Integer();
        c.result = db::Value(core::EncodeDate(2024, 2, 5));
    });
    const print::PrintDocument& faturamento = Guia(kLotavia);
    EXPECT_EQ(empresa, 1);
    EXPECT_EQ(Celula(faturamento, 1, 54, 97), "05");
    EXPECT_EQ(Celula(faturamento, 1, 54, 107), "Fevereiro");

    w->Memo1->SetText("  COMO DIGITADO  ");
    FaturamentoResponde([](db::RoutineCall& c) { c.Raise(-20001, "Data de faturamento fechada"); });
    const print::PrintDocument& falha = Guia(kLotavia);
    EXPECT_EQ(Celula(falha, 1, 54, 97), "13");
    EXPECT_EQ(Celula(falha, 1, 54, 107), "Março");
    EXPECT_EQ(Celula(falha, 1, 22, 8).substr(0, 15), " COMO  DIGITADO");
    EXPECT_EQ(w->Memo1->Text(), "COMO DIGITADO");

    FaturamentoResponde([](db::RoutineCall&) {});
    const print::PrintDocument& nula = Guia(kLotavia);
    EXPECT_EQ(Celula(nula, 1, 54, 97), "13");
    EXPECT_EQ(Celula(nula, 1, 54, 127), "2024");
}

// Nineteen items fill lotavia's page: without memo lines the block follows at once; with
// one the page is closed, the line opens the next under "OBS:", and that page's block
// carries zero totals.
TEST_F(SegundoJob, LotaviaNineteenItems) {
    Cortes(17);
    ObservacaoPedido("");
    const print::PrintDocument& d = Guia(kLotavia);
    ASSERT_EQ(d.pages.size(), 1u);
    Confere(d, {{1, 19, 4, "AA CORTE 01"}, {1, 37, 4, "SEBO BOVINO INDUSTRIAL"}, {1, 38, 2, ""}, {1, 39, 19, "9001"}});

    w->Memo1->SetText("MEMO");
    const print::PrintDocument& m = Guia(kLotavia);
    ASSERT_EQ(m.pages.size(), 2u);
    Confere(m, {{1, 38, 2, ""},
                {1, 39, 73, "        383,875"},
                {2, 19, 2, ""},
                {2, 19, 4, "OBS:"},
                {2, 19, 8, " MEMO"},
                {2, 39, 73, "          0,000"},
                {2, 39, 95, "      0,00"},
                {2, 39, 19, "9001"}});
}

// The memo's lines wrap at the memo's width (68 characters for the window's box); a line
// longer than the form's width, on a wider memo, is cut: lotavia and belmira justify to 74
// and 72, astrelo takes the first 72.
TEST_F(SegundoJob, MemoLinesWrapAtTheMemoAndAreCutToTheFormsWidth) {
    ObservacaoPedido("");
    const std::string longa = std::string(40, 'A') + " " + std::string(50, 'B');  // 91 characters
    w->Memo1->SetText(longa);
    const print::PrintDocument& quebrada = Guia(kLotavia);
    EXPECT_EQ(Celula(quebrada, 1, 22, 8), " " + std::string(40, 'A'));
    EXPECT_EQ(Celula(quebrada, 1, 23, 8), " " + std::string(50, 'B'));

    w->Memo1->SetWidth(7 * 100);
    struct Caso {
        const char* ponto;
        int linha, coluna;
        std::string texto;
    } casos[] = {
        {kLotavia, 22, 8, " " + std::string(40, 'A') + " " + std::string(33, 'B')},
        {kAstrelo, 17, 12, " " + longa.substr(0, 72)},
        {kBelmira, 18, 12, " " + std::string(40, 'A') + " " + std::string(31, 'B')},
        {kBelmiraPara, 18, 10, " " + std::string(40, 'A') + " " + std::string(31, 'B')},
    };
    for (const Caso& c : casos) {
        const print::PrintDocument& d = Guia(c.ponto);
        EXPECT_EQ(Celula(d, 1, c.linha, c.coluna), c.texto) << c.ponto;
        EXPECT_EQ(Celula(d, 1, c.linha + 1, c.coluna), "") << c.ponto;
    }
}

// The wrap itself: after the last blank that fits (dropped), a longer word cut, every line
// of the text apart, an empty line kept.
TEST_F(SegundoJob, TheMemosShownLines) {
    ui::Memo& m = *w->Memo1;
    m.SetWidth(70);  // ten characters
    struct Caso {
        std::string texto;
        std::vector<std::string> linhas;
    } casos[] = {
        {"", {}},
        {"AAAA BBBB CCCC", {"AAAA BBBB", "CCCC"}},
        {"AAAAAAAAAA BB", {"AAAAAAAAAA", "BB"}},
        {"AAAAAAAAAAAA", {"AAAAAAAAAA", "AA"}},
        {"UM\n\nDOIS", {"UM", "", "DOIS"}},
        {"AÇÚCAR DE CANA", {"AÇÚCAR DE", "CANA"}},
    };
    for (const Caso& c : casos) {
        m.SetText(c.texto);
        EXPECT_EQ(guias::LinhasDoMemo(m), c.linhas) << c.texto;
    }
    m.SetText("AAAA BBBB CCCC DDDD\nEEEE");
    guias::MantemLinhasMemo(m, 2);
    EXPECT_EQ(guias::LinhasDoMemo(m), (std::vector<std::string>{"AAAA BBBB", "CCCC DDDD"}));
}

// Astrelo's block: the firm's line fixed, the transfer split's edits only when ticked and
// not empty, the company's city right-justified to 30, the copies as the edit shows them.
TEST_F(SegundoJob, AstreloClosingBlockAndItsOverrides) {
    const print::PrintDocument& d = Guia(kAstrelo);
    ASSERT_EQ(d.pages.size(), 1u);
    Confere(d, {
                   {1, 14, 6, "PICANHA BOVINA RESFRIADA"},
                   {1, 14, 70, "         61,250"},
                   {1, 14, 90, "     3,00"},
                   {1, 14, 110, "CAIXA"},
                   {1, 16, 6, std::string(74, '*')},
                   {1, 17, 6, "OBS:"},
                   {1, 17, 12, " " + kObsPedido},
                   {1, 24, 25, "9001"},
                   {1, 24, 52, "A1"},
                   {1, 24, 70, "        211,750"},
                   {1, 24, 90, "     4,00"},
                   {1, 24, 110, "Temp.: -12 GRAUS"},
                   {1, 27, 31, "Campo Grande - MS"},
                   {1, 27, 90, "FRIGORIFICO SUL LTDA"},
                   {1, 28, 25, "ASTRELO - S.I.F.: 6157"},
                   {1, 28, 90, "MERCADO BOM PRECO LTDA"},
                   {1, 29, 35, "FRIGORIFICO SUL"},
                   {1, 29, 90, "FRIGORIFICO SUL LTDA"},
                   {1, 30, 50, "ABC1D23"},
                   {1, 30, 90, "Dourados - MS"},
                   {1, 31, 39, "07:45:00"},
                   {1, 31, 90, "LAC-77 / S.I.F 1234"},
                   {1, 32, 80, "3"},
                   {1, 35, 33, "             Campo Grande - MS"},
                   {1, 35, 88, "13"},
                   {1, 35, 99, "Março"},
                   {1, 35, 126, "24"},
               });
    EXPECT_EQ(Fonte(d, 1, 35, 33), print::normal);
    EXPECT_EQ(Fonte(d, 1, 28, 25), print::comp17);

    struct Caso {
        bool marcado;
        std::string texto;
        const char* esperado[5];  // boarding point, sender, brand, origin, shipper
    } casos[] = {
        {true,
         "",
         {"Campo Grande - MS", "FRIGORIFICO SUL LTDA", "ASTRELO - S.I.F.: 6157", "FRIGORIFICO SUL",
          "FRIGORIFICO SUL LTDA"}},
        {false,
         "DIGITADO PELO CONFERENTE",
         {"Campo Grande - MS", "FRIGORIFICO SUL LTDA", "ASTRELO - S.I.F.: 6157", "FRIGORIFICO SUL",
          "FRIGORIFICO SUL LTDA"}},
        {true,
         "DIGITADO PELO CONFERENTE",
         {"DIGITADO PELO CONFERE", "DIGITADO PELO CONFERENTE", "DIGITADO PELO CONFERENTE", "DIGITADO PELO CONFERENTE",
          "DIGITADO PELO CONFERENTE"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.marcado ? c.texto + " marcado" : c.texto);
        w->CheckBox2->SetChecked(c.marcado);
        for (ui::Edit* e :
             {w->edtPontoEmbarque, w->edtRemetente, w->edtMarca, w->edtEstabelecimentoOrigem, w->edtEmbarcador})
            e->SetText(c.texto);
        const print::PrintDocument& o = Guia(kAstrelo);
        Confere(o, {{1, 27, 31, c.esperado[0]},
                    {1, 27, 90, c.esperado[1]},
                    {1, 28, 25, c.esperado[2]},
                    {1, 29, 35, c.esperado[3]},
                    {1, 29, 90, c.esperado[4]}});
    }
}

// Astrelo's date: the first invoice's issue date when the company's billing date answers,
// today when it fails.
TEST_F(SegundoJob, AstreloDateTheInvoicesWhenTheBillingDateAnswers) {
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET DATA_EMISSAO = DATE '2024-02-05'");
    const print::PrintDocument& d = Guia(kAstrelo);
    EXPECT_EQ(Celula(d, 1, 35, 88), "05");
    EXPECT_EQ(Celula(d, 1, 35, 99), "Fevereiro");
    FaturamentoResponde([](db::RoutineCall& c) { c.Raise(-20001, "Data de faturamento fechada"); });
    const print::PrintDocument& falha = Guia(kAstrelo);
    EXPECT_EQ(Celula(falha, 1, 35, 88), "13");
    EXPECT_EQ(Celula(falha, 1, 35, 99), "Março");
}

// Belmira's blocks: the firm's lines from the report's company in front of the sender and
// shipper; with the split ticked its edits as typed, empty too; the typed issue date, else
// the first invoice's.
TEST_F(SegundoJob, BelmiraClosingBlocks) {
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET DATA_EMISSAO = DATE '2024-02-05'");
    const print::PrintDocument& d = Guia(kBelmira);
    ASSERT_EQ(d.pages.size(), 1u);
    Confere(d, {
                   {1, 15, 6, "PICANHA BOVINA RESFRIADA"},
                   {1, 15, 70, "         61,250"},
                   {1, 15, 90, "     3,00"},
                   {1, 15, 110, "CAIXA"},
                   {1, 17, 6, std::string(74, '*')},
                   {1, 18, 6, "OBS:"},
                   {1, 25, 22, "9001"},
                   {1, 25, 52, "A1"},
                   {1, 25, 70, "        211,750"},
                   {1, 25, 90, "     4,00"},
                   {1, 25, 110, "Temp.: -12 GRAUS"},
                   {1, 27, 90, "1234 - FRIGORIFICO SUL LTDA"},
                   {1, 28, 25, "SUL - S.I.F.: 1234"},
                   {1, 28, 90, "MERCADO BOM PRECO LTDA"},
                   {1, 29, 35, "FRIGORIFICO SUL"},
                   {1, 29, 90, "1234 - FRIGORIFICO SUL LTDA"},
                   {1, 30, 50, "ABC1D23"},
                   {1, 30, 90, "Dourados - MS"},
                   {1, 31, 35, "07:45:00"},
                   {1, 31, 90, "LAC-77 / S.I.F 1234"},
                   {1, 35, 54, "Campo Grande - MS"},
                   {1, 35, 91, "05"},
                   {1, 35, 103, "Fevereiro"},
                   {1, 35, 132, "24"},
               });
    EXPECT_EQ(Fonte(d, 1, 35, 54), print::normal);
    EXPECT_EQ(Fonte(d, 1, 18, 12), print::comp17);

    const print::PrintDocument& p = Guia(kBelmiraPara);
    Confere(p, {
                   {1, 15, 4, "PICANHA BOVINA RESFRIADA"},
                   {1, 15, 66, "         61,250"},
                   {1, 15, 85, "     3,00"},
                   {1, 15, 108, "CAIXA"},
                   {1, 17, 4, std::string(74, '*')},
                   {1, 18, 4, "OBS:"},
                   {1, 30, 23, "9001"},
                   {1, 30, 53, "A1"},
                   {1, 30, 66, "        211,750"},
                   {1, 30, 85, "      4,00"},
                   {1, 30, 108, "Temp.: -12 GRAUS"},
                   {1, 32, 88, "1234 - FRIGORIFICO SUL LTDA"},
                   {1, 33, 88, "MERCADO BOM PRECO LTDA"},
                   {1, 34, 90, "1234 - FRIGORIFICO SUL LTDA"},
                   {1, 35, 50, "ABC1D23"},
                   {1, 35, 88, "Dourados - MS"},
                   {1, 36, 35, "07:45:00"},
                   {1, 36, 88, "LAC-77 / S.I.F 1234"},
                   {1, 40, 75, "05"},
                   {1, 40, 98, "Fevereiro"},
                   {1, 40, 125, "2024"},
               });
    EXPECT_EQ(Fonte(p, 1, 18, 4), print::normal);
    EXPECT_EQ(Fonte(p, 1, 18, 10), print::normal);

    // A typed consignee and date; the sender's override empty and the split not ticked.
    w->edit_consignatario->SetText("CLIENTE DIGITADO");
    w->edtRemetente->SetText("");
    w->edit_data_emissao->SetDate(core::EncodeDate(2024, 11, 5));
    const print::PrintDocument& digitado = Guia(kBelmira);
    Confere(digitado, {{1, 28, 90, "CLIENTE DIGITADO"},
                       {1, 27, 90, "1234 - FRIGORIFICO SUL LTDA"},
                       {1, 35, 91, "05"},
                       {1, 35, 103, "Novembro"}});

    // The split ticked with its edits empty: those fields print nothing.
    w->CheckBox2->SetChecked(true);
    const print::PrintDocument& vazio = Guia(kBelmira);
    Confere(vazio, {{1, 27, 90, ""}, {1, 28, 25, ""}, {1, 29, 35, ""}, {1, 29, 90, ""}, {1, 35, 54, ""}});
    const print::PrintDocument& vazioPara = Guia(kBelmiraPara);
    Confere(vazioPara, {{1, 32, 88, ""}, {1, 34, 90, ""}});
    w->edtMarca->SetText("MARCA DIGITADA");
    w->edtPontoEmbarque->SetText("PONTO DE EMBARQUE DIGITADO");
    const print::PrintDocument& marca = Guia(kBelmira);
    Confere(marca, {{1, 28, 25, "MARCA DIGITADA"}, {1, 35, 54, "PONTO DE EMBARQUE DIG"}});
}

// A full last page of items and memo lines: the block, a new page with the memo's lines
// from the first row under "OBS:", and a block of zero totals; without memo lines one
// page. The second plant's block closing a page among the memo's lines moves its notes to
// column 27 and its series to 50.
TEST_F(SegundoJob, FullLastPageOfItemsAndTheMemo) {
    struct Caso {
        const char* ponto;
        int cortes, primeira, colunaObs, linhaTotais, colunaPeso;
        std::string peso;
    } casos[] = {{kAstrelo, 8, 14, 6, 24, 70, "        292,750"},
                 {kBelmira, 8, 15, 6, 25, 70, "        292,750"},
                 {kBelmiraPara, 12, 15, 4, 30, 66, "        333,250"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ponto);
        SemCortes();
        Cortes(c.cortes);
        ObservacaoPedido("");
        w->Memo1->SetText("");
        const print::PrintDocument& d = Guia(c.ponto);
        ASSERT_EQ(d.pages.size(), 1u);
        EXPECT_EQ(Celula(d, 1, c.linhaTotais, c.colunaPeso), c.peso);
        w->Memo1->SetText("MEMO");
        const print::PrintDocument& m = Guia(c.ponto);
        ASSERT_EQ(m.pages.size(), 2u);
        EXPECT_EQ(Celula(m, 1, c.linhaTotais, c.colunaPeso), c.peso);
        EXPECT_EQ(Celula(m, 2, c.primeira, c.colunaObs), "OBS:");
        EXPECT_EQ(Celula(m, 2, c.linhaTotais, c.colunaPeso), "          0,000");
    }
    SemCortes();
    Cortes(8);  // ten items: the row of "*" on 25, the memo's lines from 26
    w->Memo1->SetText("UM\nDOIS\nTRES\nQUATRO\nCINCO");
    const print::PrintDocument& p = Guia(kBelmiraPara);
    ASSERT_EQ(p.pages.size(), 2u);
    Confere(p, {{1, 25, 4, std::string(74, '*')},
                {1, 26, 4, "OBS:"},
                {1, 28, 10, " TRES"},
                {1, 30, 27, "9001"},
                {1, 30, 50, "A1"},
                {1, 30, 23, ""},
                {2, 15, 4, "OBS:"},
                {2, 15, 10, " QUATRO"},
                {2, 16, 10, " CINCO"},
                {2, 30, 23, "9001"},
                {2, 30, 53, "A1"}});
}

// Several customers: every block prints "DIVERSOS" for consignee and destination. Lotavia
// clears the window's flags at its end; astrelo and belmira leave them.
TEST_F(SegundoJob, DiversosInEveryBlock) {
    DoisClientes();
    struct Caso {
        const char* ponto;
        int lc, cc, ld, cd;
        bool limpa;
    } casos[] = {{kLotavia, 44, 88, 48, 84, true},
                 {kAstrelo, 28, 90, 30, 90, false},
                 {kBelmira, 28, 90, 30, 90, false},
                 {kBelmiraPara, 33, 88, 35, 88, false}};
    for (const Caso& c : casos) {
        const print::PrintDocument& d = Guia(c.ponto);
        EXPECT_EQ(Celula(d, 1, c.lc, c.cc), "DIVERSOS") << c.ponto;
        EXPECT_EQ(Celula(d, 1, c.ld, c.cd), "DIVERSOS") << c.ponto;
        EXPECT_EQ(w->ImprimeDiversos, !c.limpa) << c.ponto;
        EXPECT_EQ(w->ChecouDiversos, !c.limpa) << c.ponto;
    }
}

// An empty report: no item line, no row of "*", the memo's lines from the first row, a
// block of zero totals and empty report fields.
TEST_F(SegundoJob, EmptyReport) {
    SemItens();
    w->Memo1->SetText("MEMO");
    struct Caso {
        const char* ponto;
        int primeira, colunaObs, colunaLinha, linhaTotais, colunaPeso, colunaQtde, colunaNotas;
        std::string quantidade;
    } casos[] = {{kLotavia, 19, 4, 8, 39, 73, 95, 19, "      0,00"},
                 {kAstrelo, 14, 6, 12, 24, 70, 90, 25, "     0,00"},
                 {kBelmira, 15, 6, 12, 25, 70, 90, 22, "     0,00"},
                 {kBelmiraPara, 15, 4, 10, 30, 66, 85, 23, "      0,00"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ponto);
        const print::PrintDocument& d = Guia(c.ponto);
        ASSERT_EQ(d.pages.size(), 1u);
        EXPECT_EQ(Celula(d, 1, c.primeira, c.colunaObs), "OBS:");
        EXPECT_EQ(Celula(d, 1, c.primeira, c.colunaLinha), " MEMO");
        EXPECT_EQ(Celula(d, 1, c.primeira + 1, c.colunaLinha), "");
        EXPECT_EQ(Celula(d, 1, c.linhaTotais, c.colunaPeso), "          0,000");
        EXPECT_EQ(Celula(d, 1, c.linhaTotais, c.colunaQtde), c.quantidade);
        EXPECT_EQ(Celula(d, 1, c.linhaTotais, c.colunaNotas), "");
    }
}

// These guides write nothing: no lot of the selection is stamped.
TEST_F(SegundoJob, NoLotIsStamped) {
    for (const char* ponto : {kLotavia, kAstrelo, kBelmira, kBelmiraPara, "ex_impressao_guia_transito_nelpora",
                              "ex_impressao_guia_transito_nelporanorte", "ex_impressao_guia_transito_fendrixbeef"}) {
        Guia(ponto);
        EXPECT_EQ(Carimbos(), "") << ponto;
    }
}

// The clerk's memo is as typed after any print: a normal one, and one a database error
// stops after the order's observation was appended (a report without the item's columns).
TEST_F(SegundoJob, TheMemoIsAsTypedAfterAnyPrint) {
    using Procedimento = void (*)(TF_CertificadoInspecao*&);
    const struct {
        Procedimento guia;
        const char* ponto;
        std::string depois;  // lotavia and the second plant give it back trimmed
    } casos[] = {{ImprimeGuiaTransitoLotavia, kLotavia, "COMO DIGITADO"},
                 {ImprimeGuiaTransitoAstrelo, kAstrelo, " COMO DIGITADO "},
                 {ImprimeGuiaTransitoBelmira, kBelmira, " COMO DIGITADO "},
                 {ImprimeGuiaTransitoBelmiraPara, kBelmiraPara, "COMO DIGITADO"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ponto);
        w->Memo1->SetText(" COMO DIGITADO ");
        Guia(c.ponto);
        EXPECT_EQ(w->Memo1->Text(), c.depois);

        auto j = Janela(U_CertificadoInspecao_sql::Q_Relatorio);
        RelatorioFixo(*j,
                      "SELECT 'OBSERVACAO DO PEDIDO' OBSERVACAO_CERTIFICADO, 1 CODIGO_EMPRESA, 'C' CONSIGNATARIO, "
                      "'R' REMETENTE, 'E' EMBARCADOR, 'D' DESTINO, DATE '2024-03-13' DATA_EMISSAO FROM DUAL");
        j->Memo1->SetText(" COMO DIGITADO ");
        j->RDprint2.Abrir();
        TF_CertificadoInspecao* p = j.get();
        EXPECT_THROW(c.guia(p), core::Exception);
        j->RDprint2.Descarta();
        EXPECT_EQ(j->Memo1->Text(), c.depois);
    }
}

}  // namespace segundo_job_testes
