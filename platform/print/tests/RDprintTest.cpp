#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/print/RDprint.h"
#include "platform/print/TextRenderer.h"

namespace print {
namespace {

struct Fixture {
    ScopedHeadlessPrinting env;
    TRDprint job;
    std::vector<std::string> errors;
    Fixture() {
        job.SetTamanhoQteLinhas(48);
        job.SetTamanhoQteColunas(20);
        job.OnErro = [this](TRDprint&, const std::string& m) { errors.push_back(m); };
    }
};

TEST(RDprint, PlacementRules) {
    struct Case {
        const char* name;
        std::function<void(TRDprint&)> run;
        std::vector<std::string> rows;  // expected non-empty rows as "row:text"
        std::vector<std::string> errors;
    };
    const std::vector<Case> cases = {
        {"plain placement", [](TRDprint& j) { j.Imp(2, 3, "AB"); }, {"2:  AB"}, {}},
        {"last line of the form", [](TRDprint& j) { j.Imp(48, 1, "X"); }, {"48:X"}, {}},
        // The paper moves on: a row past the form's last line prints on the next form.
        {"row past the form's last line goes to the next form",
         [](TRDprint& j) {
             j.Imp(49, 1, "X");
             j.Imp(10, 1, "Y");  // still the layout's page
         },
         {"10:Y", "2/1:X"},
         {}},
        {"rows at 8 lpi fit more on the form (48 lines at 6 lpi = 64 at 8)",
         [](TRDprint& j) {
             j.SetTamanhoQteLPP(TTamanhoQteLPP::Oito);
             j.Imp(1, 1, "A");
             j.Imp(64, 1, "Z");
             j.Imp(66, 1, "W");
         },
         {"1:A", "64:Z", "2/2:W"},
         {}},
        {"rows after a switch back to 6 lpi keep the form's height",
         [](TRDprint& j) {
             j.SetTamanhoQteLPP(TTamanhoQteLPP::Oito);
             j.Imp(1, 1, "A");  // rows 1-4 at 8 lpi: half an inch
             j.SetTamanhoQteLPP(TTamanhoQteLPP::Seis);
             j.Imp(5, 1, "B");
             j.Imp(49, 1, "C");  // 4 x 1/8 + 45 x 1/6 = 8 inches
             j.Imp(50, 1, "D");
         },
         {"1:A", "5:B", "49:C", "2/1:D"},
         {}},
        {"a form shortened while open takes fewer rows",
         [](TRDprint& j) {
             j.Imp(40, 1, "A");
             j.SetTamanhoQteLinhas(30);
             j.Imp(40, 1, "B");
         },
         {"40:A", "2/10:B"},
         {}},
        {"rows below a spacing change end where the new spacing takes them",
         [](TRDprint& j) {
             j.SetTamanhoQteLPP(TTamanhoQteLPP::Oito);
             j.Imp(1, 1, "A");
             j.Imp(60, 1, "B");  // 7.5 inches
             j.SetTamanhoQteLPP(TTamanhoQteLPP::Seis);
             j.Imp(20, 1, "C");
             j.Imp(60, 1, "D");  // 19 x 1/8 + 40 x 1/6: past the form from row 53
         },
         {"1:A", "20:C", "60:B", "2/8:D"},
         {}},
        {"a row two forms down", [](TRDprint& j) { j.Imp(97, 1, "Z"); }, {"3/1:Z"}, {}},
        {"the forms a row runs onto keep its 8 lpi",
         [](TRDprint& j) {
             j.SetTamanhoQteLPP(TTamanhoQteLPP::Oito);
             j.Imp(1, 1, "A");
             j.Imp(129, 1, "Z");  // 64 rows on this form, 64 on the next
         },
         {"1:A", "3/1:Z"},
         {}},
        {"a new page starts at the spacing in force",
         [](TRDprint& j) {
             j.SetTamanhoQteLPP(TTamanhoQteLPP::Oito);
             j.Imp(1, 1, "A");
             j.Novapagina();
             j.Imp(64, 1, "B");
             j.Imp(65, 1, "C");
         },
         {"1:A", "2/64:B", "3/1:C"},
         {}},
        {"the layout's next page starts after the forms its rows ran onto",
         [](TRDprint& j) {
             j.Imp(50, 1, "X");
             j.Novapagina();
             j.Imp(1, 1, "P");
         },
         {"2/2:X", "3/1:P"},
         {}},
        {"a text read back from the job is placed whole while its page grows",
         [](TRDprint& j) {
             j.Imp(1, 1, "AB");
             for (int r = 2; r <= 4; ++r) j.Imp(r, 1, j.Documento().pages[0].ops.back().text);
             j.SetTamanhoQteLPP(TTamanhoQteLPP::Oito);  // the change is recorded before the field
             j.Imp(5, 1, j.Documento().pages[0].ops.back().text);
         },
         {"1:AB", "2:AB", "3:AB", "4:AB", "5:AB"},
         {}},
        {"row 0 is refused",
         [](TRDprint& j) { j.Imp(0, 1, "X"); },
         {},
         {"Erro #09 - (POSIÇÃO INVÁLIDA) Linha 0, Coluna 1"}},
        {"row 1000 is refused",
         [](TRDprint& j) { j.Imp(1000, 1, "X"); },
         {},
         {"Erro #09 - (POSIÇÃO INVÁLIDA) Linha 1000, Coluna 1"}},
        {"column 0 is refused",
         [](TRDprint& j) { j.ImpF(3, 0, "X", comp17); },
         {},
         {"Erro #09 - (POSIÇÃO INVÁLIDA) Linha 3, Coluna 0"}},
        {"column past the count is refused",
         [](TRDprint& j) { j.Imp(3, 21, "X"); },
         {},
         {"Erro #09 - (POSIÇÃO INVÁLIDA) Linha 3, Coluna 21"}},
        {"last column takes text that runs past the edge",
         [](TRDprint& j) { j.Imp(1, 20, "ABCDE"); },
         {"1:                   ABCDE"},
         {}},
        {"later text overwrites earlier cells",
         [](TRDprint& j) {
             j.Imp(1, 1, "AAAAAA");
             j.Imp(1, 3, "bb");
         },
         {"1:AAbbAA"},
         {}},
        {"a blank over text erases it",
         [](TRDprint& j) {
             j.Imp(1, 1, "ABC");
             j.Imp(1, 2, " ");
         },
         {"1:A C"},
         {}},
        {"accented text takes one cell per letter",
         [](TRDprint& j) {
             j.Imp(1, 1, "AÇÃO");
             j.Imp(1, 5, "!");
         },
         {"1:AÇÃO!"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.job.Abrir();
        c.run(f.job);
        // Rows of the first page as "row:text", of the later ones as "page/row:text".
        std::vector<std::string> got;
        const auto& pages = f.job.Documento().pages;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            std::vector<std::string> rows = PageRows(pages[p]);
            for (std::size_t r = 0; r < rows.size(); ++r)
                if (!rows[r].empty())
                    got.push_back((p ? std::to_string(p + 1) + "/" : std::string()) + std::to_string(r + 1) + ":" +
                                  rows[r]);
        }
        EXPECT_EQ(got, c.rows);
        EXPECT_EQ(f.errors, c.errors);
    }
}

TEST(RDprint, ClosedJobPlacesNothing) {
    Fixture f;
    f.job.Imp(1, 1, "before open");
    f.job.Abrir();
    f.job.Imp(1, 1, "X");
    f.job.Fechar();
    f.job.ImpF(2, 1, "after close", negrito);
    EXPECT_EQ(f.errors, (std::vector<std::string>{"Erro #06 - (IMP/IMPF) Relatório não foi aberto...",
                                                  "Erro #06 - (IMP/IMPF) Relatório não foi aberto..."}));
    ASSERT_EQ(f.env.Sink().Documents().size(), 1u);
    EXPECT_EQ(PageRows(f.env.Sink().Documents()[0].pages[0])[0], "X");
}

TEST(RDprint, CancelledSetupDropsTheJobAndFiresOnCancel) {
    Fixture f;
    int cancels = 0;
    f.job.OnCancel = [&](TRDprint&) { ++cancels; };
    f.job.Abrir();
    f.job.Imp(1, 1, "X");
    f.env.Policy().CancelNextSetup();
    EXPECT_FALSE(f.job.Setup());
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(f.job.Aberto());
    f.job.Imp(2, 1, "Y");  // the layout carries on against a dropped job
    f.job.Fechar();
    EXPECT_TRUE(f.env.Sink().Documents().empty());
    EXPECT_EQ(f.errors.size(), 1u);
}

TEST(RDprint, CancelHandlerMayAbortSilently) {
    Fixture f;
    f.job.OnCancel = [](TRDprint&) { core::Abort(); };
    f.job.Abrir();
    f.env.Policy().CancelNextSetup();
    EXPECT_THROW(f.job.Setup(), core::EAbort);
    EXPECT_FALSE(f.job.Aberto());
}

TEST(RDprint, SetupAnswerSetsPreviewAndCopies) {
    Fixture f;
    f.job.SetCaptionSetup("Configuração");
    f.job.Abrir();
    f.env.Policy().AnswerNextSetup(/*preview=*/true, /*copies=*/2);
    EXPECT_TRUE(f.job.Setup());
    EXPECT_TRUE(f.job.OpcoesPreview().Preview());  // layouts read this back
    EXPECT_EQ(f.job.NumeroDeCopias(), 2);
    ASSERT_EQ(f.env.Policy().SetupsAsked().size(), 1u);
    EXPECT_EQ(f.env.Policy().SetupsAsked()[0].caption, "Configuração");
}

TEST(RDprint, TheSetupsPageRangeDecidesWhatReachesPaper) {
    Fixture f;
    f.job.Abrir();
    SetupAnswer answer;
    answer.confirmed = true;
    answer.fromPage = 2;
    answer.toPage = 3;
    f.env.Policy().AnswerNextSetup(answer);
    ASSERT_TRUE(f.job.Setup());
    for (const char* text : {"UM", "DOIS", "TRES", "QUATRO"}) {
        if (std::string(text) != "UM") f.job.Novapagina();
        f.job.Imp(1, 1, text);
    }
    f.job.Fechar();
    ASSERT_EQ(f.env.Sink().Documents().size(), 1u);
    const PrintDocument& printed = f.env.Sink().Documents()[0];
    ASSERT_EQ(printed.pages.size(), 2u);
    EXPECT_EQ(printed.pages[0].ops.back().text, "DOIS");
    EXPECT_EQ(printed.pages[1].ops.back().text, "TRES");
}

TEST(RDprint, PreviewWithInactiveButtonPrintsNothing) {
    Fixture f;
    f.env.Policy().SetPressPrintInPreview(true);
    struct Case {
        TBotaoImprimir button;
        std::size_t delivered;
    } cases[] = {{TBotaoImprimir::Ativo, 1}, {TBotaoImprimir::Inativo, 0}, {TBotaoImprimir::Invisivel, 0}};
    std::size_t before = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.button));
        f.job.OpcoesPreview().SetPreview(true);
        f.job.OpcoesPreview().SetBotaoImprimir(c.button);
        f.job.Abrir();
        f.job.Imp(1, 1, "NOTA");
        f.job.Fechar();
        EXPECT_EQ(f.env.Sink().Documents().size() - before, c.delivered);
        before = f.env.Sink().Documents().size();
        EXPECT_EQ(f.env.Policy().PreviewsShown().back().printButton, c.button);
    }
    EXPECT_EQ(f.env.Policy().Previewed().size(), 3u);
}

TEST(RDprint, GeometryStaysOnTheComponentBetweenRuns) {
    Fixture f;
    f.job.SetTamanhoQteLinhas(32);
    f.job.SetTamanhoQteLPP(TTamanhoQteLPP::Oito);
    f.job.Abrir();
    f.job.Imp(1, 1, "A");
    f.job.Fechar();
    // The next layout sets only the columns and inherits the rest.
    f.job.SetTamanhoQteColunas(82);
    f.job.Abrir();
    f.job.Imp(1, 82, "B");
    f.job.Fechar();
    const PrintPage& page = f.env.Sink().Documents().at(1).pages.at(0);
    EXPECT_EQ(page.lines, 32);
    EXPECT_EQ(page.columns, 82);
    EXPECT_EQ(page.lpp, TTamanhoQteLPP::Oito);
    EXPECT_TRUE(f.errors.empty());
}

TEST(RDprint, ReopenAfterAbandonedJobStartsClean) {
    Fixture f;
    f.job.Abrir();
    f.job.Imp(1, 1, "lost");
    f.job.Novapagina();
    f.job.Abrir();
    f.job.Imp(1, 1, "kept");
    f.job.Fechar();
    ASSERT_EQ(f.env.Sink().Documents().size(), 1u);
    ASSERT_EQ(f.env.Sink().Documents()[0].pages.size(), 1u);
    EXPECT_EQ(PageRows(f.env.Sink().Documents()[0].pages[0])[0], "kept");
}

TEST(RDprint, SpacingChangedMidPageAppliesFromTheNextPlacement) {
    Fixture f;
    f.job.Abrir();
    f.job.Imp(39, 1, "six");
    f.job.SetTamanhoQteLPP(TTamanhoQteLPP::Oito);
    f.job.Imp(40, 1, "eight");
    f.job.SetTamanhoQteLPP(TTamanhoQteLPP::Seis);
    f.job.Imp(47, 1, "six again");
    const PrintPage& page = f.job.Documento().pages[0];
    EXPECT_EQ(page.SpacingAt(39), TTamanhoQteLPP::Seis);
    EXPECT_EQ(page.SpacingAt(46), TTamanhoQteLPP::Oito);
    EXPECT_EQ(page.SpacingAt(47), TTamanhoQteLPP::Seis);
}

// Where a row ends decides which form it lands on: the sum of the lines above, added one
// by one (at 6 lpi a product would differ in the last bits), on every row of a long page.
TEST(PrintPage, ARowEndsWhereItsLinesAddUp) {
    for (TTamanhoQteLPP lpp : {TTamanhoQteLPP::Seis, TTamanhoQteLPP::Oito}) {
        PrintPage page;
        page.lpp = lpp;
        double bottom = 0;
        for (int row = 0; row <= 1500; ++row) {
            if (row > 0) bottom += 1.0 / LinesPerInch(lpp);
            ASSERT_EQ(page.RowBottom(row), bottom) << "row " << row << " at " << LinesPerInch(lpp) << " lpi";
        }
    }
}

TEST(RDprint, NewPageEventRunsForEveryPage) {
    Fixture f;
    std::vector<int> pages;
    f.job.OnNewPage = [&](TRDprint& sender, int page) {
        pages.push_back(page);
        sender.Imp(1, 1, "HEADER");
    };
    f.job.Abrir();
    f.job.Novapagina();
    f.job.Fechar();
    EXPECT_EQ(pages, (std::vector<int>{1, 2}));
    EXPECT_EQ(PageRows(f.env.Sink().Documents()[0].pages[1])[0], "HEADER");
}

TEST(RDprint, EmptyJobIsNotSentToThePrinter) {
    Fixture f;
    f.job.Abrir();
    EXPECT_TRUE(f.job.Setup());
    f.job.Fechar();
    EXPECT_TRUE(f.env.Sink().Documents().empty());
}

TEST(RDprint, NoConfiguredPrinterIsAnError) {
    TRDprint job;
    job.Abrir();
    job.Imp(1, 1, "X");
    EXPECT_THROW(job.Fechar(), core::Exception);
    EXPECT_EQ(job.Resultado().situacao, TResultadoImpressao::Situacao::Falhou);
    EXPECT_EQ(job.Resultado().erro, "Nenhuma impressora configurada.");
}

// The layout learns what became of the job, so it marks a document printed only
// when its pages reached the destination.
TEST(RDprint, TheJobSaysWhetherItPrinted) {
    using Situacao = TResultadoImpressao::Situacao;
    struct Case {
        const char* name;
        std::function<void(Fixture&)> setUp;
        bool setup;  // the layout asks for the set-up dialog
        Situacao situacao;
        int paginas;
    } cases[] = {
        {"printed", [](Fixture&) {}, false, Situacao::Impresso, 2},
        {"printed from the preview",
         [](Fixture& f) {
             f.job.OpcoesPreview().SetPreview(true);
             f.env.Policy().SetPressPrintInPreview(true);
         },
         false, Situacao::Impresso, 2},
        {"preview closed", [](Fixture& f) { f.job.OpcoesPreview().SetPreview(true); }, false, Situacao::Cancelado, 0},
        {"set-up cancelled", [](Fixture& f) { f.env.Policy().CancelNextSetup(); }, true, Situacao::Cancelado, 0},
        {"one page of the range",
         [](Fixture& f) {
             f.env.Policy().AnswerNextSetup({true, false, 1, {}, 2, 2});
         },
         true, Situacao::Impresso, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        c.setUp(f);
        f.job.Abrir();
        if (c.setup) f.job.Setup();
        f.job.Imp(1, 1, "UM");
        f.job.Novapagina();
        f.job.Imp(1, 1, "DOIS");
        const TResultadoImpressao r = f.job.Fechar();
        EXPECT_EQ(r.situacao, c.situacao);
        EXPECT_EQ(r.Impresso(), c.situacao == Situacao::Impresso);
        EXPECT_EQ(r.paginas, c.paginas);
        EXPECT_EQ(f.job.Resultado().situacao, c.situacao);
        EXPECT_EQ(f.env.Sink().Documents().size(), c.situacao == Situacao::Impresso ? 1u : 0u);
    }
    // Nothing placed: nothing sent, nothing printed.
    Fixture f;
    f.job.Abrir();
    EXPECT_FALSE(f.job.Fechar().Impresso());
}

// A layout that stops half-way drops its job: no preview, no delivery, and the
// result no longer says the previous job printed.
TEST(RDprint, ADroppedJobNeverReachesTheForm) {
    Fixture f;
    f.job.Abrir();
    f.job.Imp(1, 1, "PRIMEIRA");
    ASSERT_TRUE(f.job.Fechar().Impresso());
    f.job.OpcoesPreview().SetPreview(true);
    f.env.Policy().SetPressPrintInPreview(true);
    f.job.Abrir();
    f.job.Imp(1, 1, "PARCIAL");
    f.job.Descarta();
    EXPECT_FALSE(f.job.Aberto());
    EXPECT_EQ(f.job.Resultado().situacao, TResultadoImpressao::Situacao::Cancelado);
    EXPECT_EQ(f.env.Sink().Documents().size(), 1u);
    EXPECT_FALSE(f.job.Fechar().Impresso());  // closing afterwards delivers nothing either
    EXPECT_EQ(f.env.Sink().Documents().size(), 1u);
    f.job.Imp(1, 1, "DEPOIS");
    EXPECT_EQ(f.errors, std::vector<std::string>{"Erro #06 - (IMP/IMPF) Relatório não foi aberto..."});
    f.job.Descarta();  // nothing open: nothing happens
    EXPECT_FALSE(f.job.Aberto());
}

}  // namespace
}  // namespace print
