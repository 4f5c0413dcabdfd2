// The one run on documents of its own: jobs per document or one for the run, the set-up
// and the print dialog, each number source, the port of a document's job, the guard, and
// what is recorded and when.
#include "layouts/kit/Blocos.h"
#include "layouts/kit/Execucao.h"
#include "layouts/kit/Rodada.h"
#include "layouts/tests/NotasFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/print/TextRenderer.h"
#include "shell/GlobalSessao.h"

namespace layouts_testes {
namespace {

using layouts::TJobs;
using layouts::TNumeracao;
using layouts::TSetup;

class Rodada : public NotasFixture {
protected:
    // Three documents of company 1, the second already printed under 900 (it keeps its
    // number and is not recorded where `segundaImpressa`); `guarda`: the document whose body
    // is too long (-1: none).
    layouts::TRodadaImpressao Plano(TJobs jobs, TNumeracao::Origem origem, bool segundaImpressa = false,
                                    int guarda = -1) {
        layouts::TRodadaImpressao r;
        r.jobs = jobs;
        r.setup = TSetup::Nenhum;
        r.numeracao.origem = origem;
        r.numeracao.inicial = 500;
        r.documentos = [] { return 3; };
        r.documento = [segundaImpressa](int i, bool mostrado) {
            const bool impressa = segundaImpressa && i == 1;
            return layouts::TDocumento{1, 900 + i, !impressa, !mostrado && !impressa};
        };
        r.imprime = [this, guarda](int i, std::int64_t numero) {
            job.Imp(1, 1, "DOC " + std::to_string(i) + " " + std::to_string(numero));
            if (i == guarda) throw layouts::EGuardaCorpo{};
        };
        r.grava = [this](db::Database&, int i, std::int64_t numero) {
            gravados += (gravados.empty() ? "" : ",") + std::to_string(i) + ":" + std::to_string(numero);
        };
        return r;
    }
    std::string Sequencia() {
        return Texto("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1");
    }
    std::string gravados;
};

TEST_F(Rodada, TheJobsAndTheNumberSourcesAsThePartsVaryThem) {
    using O = TNumeracao::Origem;
    struct Caso {
        const char* nome;
        TJobs jobs;
        O origem;
        bool segundaImpressa;
        const char* impresso;  // row 1 of each page, the jobs' pages joined
        std::size_t jobsEntregues;
        const char* gravados;
        std::int64_t janela;
        const char* sequencia;
    } casos[] = {
        {"sequência, um job por nota", TJobs::PorDocumento, O::Sequencia, false, "DOC 0 1235|DOC 1 1236|DOC 2 1237", 3,
         "0:1235,1:1236,2:1237", 1237, "1237"},
        {"sequência, a impressa guarda o seu", TJobs::Unico, O::Sequencia, true, "DOC 0 1235|DOC 1 901|DOC 2 1236", 1,
         "0:1235,2:1236", 1236, "1236"},
        {"digitado, movido por nota gravada", TJobs::Unico, O::Digitado, true, "DOC 0 500|DOC 1 501|DOC 2 501", 1,
         "0:500,2:501", 502, "1234"},
        {"digitado, um job por nota", TJobs::PorDocumento, O::Digitado, false, "DOC 0 500|DOC 1 501|DOC 2 502", 3,
         "0:500,1:501,2:502", 503, "1234"},
        {"fixo", TJobs::Unico, O::Fixo, false, "DOC 0 500|DOC 1 500|DOC 2 500", 1, "0:500,1:500,2:500", 500, "1234"},
        {"contado, também a impressa", TJobs::Unico, O::Contado, true, "DOC 0 500|DOC 1 501|DOC 2 502", 1,
         "0:500,2:502", 502, "1234"},
        {"o número guardado", TJobs::PorDocumento, O::Proprio, false, "DOC 0 900|DOC 1 901|DOC 2 902", 3,
         "0:900,1:901,2:902", 902, "1234"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1234 WHERE CODIGO_EMPRESA = 1");
        gravados.clear();
        const std::size_t antes = impressao.Sink().Documents().size();
        layouts::TFimRodada fim;
        layouts::ExecutaRodada(job, Plano(c.jobs, c.origem, c.segundaImpressa), fim);
        EXPECT_EQ(impressao.Sink().Documents().size() - antes, c.jobsEntregues);
        std::string impresso;
        for (std::size_t k = antes; k < impressao.Sink().Documents().size(); ++k) {
            const print::PrintDocument& d = impressao.Sink().Documents()[k];
            for (std::size_t p = 0; p < d.pages.size(); ++p)
                impresso += (impresso.empty() ? "" : "|") + core::Trim(Linha(d, 1, static_cast<int>(p)));
        }
        EXPECT_EQ(impresso, c.impresso);
        EXPECT_TRUE(fim.impresso);
        EXPECT_EQ(gravados, c.gravados);
        EXPECT_EQ(fim.numeroJanela, c.janela);
        EXPECT_EQ(Sequencia(), c.sequencia);
    }
}

TEST_F(Rodada, WhatAsksTheClerkAndWhatIsRecordedWhenTheJobDoesNotPrint) {
    using O = TNumeracao::Origem;
    // The print dialog unconfirmed: nothing opens.
    layouts::TRodadaImpressao r = Plano(TJobs::Unico, O::Sequencia);
    r.dialogoImpressao = [] { return false; };
    layouts::TFimRodada fim;
    layouts::ExecutaRodada(job, r, fim);
    EXPECT_TRUE(impressao.Policy().SetupsAsked().empty());
    EXPECT_TRUE(impressao.Sink().Documents().empty() && impressao.Policy().Previewed().empty());
    EXPECT_EQ(fim.numeroJanela, 500);
    // The set-up after Abrir, cancelled: the silent abort before any document.
    r = Plano(TJobs::PorDocumento, O::Sequencia);
    r.setup = TSetup::Abertura;
    impressao.Policy().CancelNextSetup();
    EXPECT_THROW(layouts::ExecutaRodada(job, r, fim), core::EAbort);
    // The set-up once composed, cancelled: the numbers drawn go back, nothing recorded.
    r = Plano(TJobs::Unico, O::Sequencia);
    r.setup = TSetup::AoFim;
    impressao.Policy().CancelNextSetup();
    layouts::ExecutaRodada(job, r, fim);
    EXPECT_FALSE(fim.impresso);
    // A job only shown: the sequence read ahead one after the other, nothing recorded.
    r = Plano(TJobs::Unico, O::Sequencia);
    r.setup = TSetup::Abertura;
    impressao.Policy().AnswerNextSetup(true);
    layouts::ExecutaRodada(job, r, fim);
    ASSERT_EQ(impressao.Policy().Previewed().size(), 1u);
    EXPECT_EQ(core::Trim(Linha(impressao.Policy().Previewed().back(), 1, 2)), "DOC 2 1237");
    EXPECT_EQ(fim.numeroJanela, 1237);
    job.OpcoesPreview().SetPreview(false);
    // A refused delivery: the numbers back, the typed number where it was.
    r = Plano(TJobs::Unico, O::Digitado);
    auto desligada = std::make_shared<Desligada>();
    job.SetSink(desligada);
    EXPECT_THROW(layouts::ExecutaRodada(job, r, fim), core::Exception);
    EXPECT_EQ(fim.numeroJanela, 500);
    job.SetSink(nullptr);
    EXPECT_EQ(gravados, "");
    EXPECT_EQ(Sequencia(), "1234");
    EXPECT_TRUE(impressao.Sink().Documents().empty());
}

TEST_F(Rodada, TheGuardDropsItsJobAndTheJobsBeforeItStayRecorded) {
    using O = TNumeracao::Origem;
    for (TJobs jobs : {TJobs::Unico, TJobs::PorDocumento}) {
        const bool unico = jobs == TJobs::Unico;
        SCOPED_TRACE(unico ? "um job" : "um job por nota");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1234 WHERE CODIGO_EMPRESA = 1");
        gravados.clear();
        const std::size_t antes = impressao.Sink().Documents().size();
        robot.ExpectMessage("A nota possui mais itens que o permitido!");
        layouts::TFimRodada fim;
        EXPECT_THROW(layouts::ExecutaRodada(job, Plano(jobs, O::Sequencia, false, 2), fim), core::EAbort);
        EXPECT_EQ(job.Resultado().situacao, print::TResultadoImpressao::Situacao::Cancelado);
        EXPECT_EQ(impressao.Sink().Documents().size() - antes, unico ? 0u : 2u);
        EXPECT_EQ(gravados, unico ? "" : "0:1235,1:1236");
        EXPECT_EQ(Sequencia(), unico ? "1234" : "1236");
    }
}

TEST_F(Rodada, EachDocumentsJobGoesToThePortItsHookNames) {
    layouts::TRodadaImpressao r = Plano(TJobs::PorDocumento, TNumeracao::Origem::Proprio);
    r.porta = [](int i) { return "LPT" + std::to_string(i + 1); };
    layouts::TFimRodada fim;
    layouts::ExecutaRodada(job, r, fim);
    ASSERT_EQ(impressao.Sink().Targets().size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(impressao.Sink().Targets()[static_cast<std::size_t>(i)].port, "LPT" + std::to_string(i + 1));
}

TEST_F(Rodada, ARunsStatementIsMadeOnceAndBoundAfreshForEachDocument) {
    // The number of each of the three notes, through one statement of the run.
    static std::vector<std::string> numero = {
        "SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :nota"};
    const std::vector<std::string> original = numero;
    layouts::TRodadaImpressao r = Plano(TJobs::PorDocumento, TNumeracao::Origem::Proprio);
    std::vector<const db::Query*> feitas;
    std::string lidos;
    r.imprime = [&](int i, std::int64_t) {
        {
            layouts::TComando q(numero);
            feitas.push_back(&*q);
            // While the run's own is in use, another of the same text is one of its own.
            layouts::TComando outra(numero);
            EXPECT_NE(&*outra, &*q);
        }
        // A value bound for the note before is not bound any more.
        if (i == 1) {
            layouts::TComando semValor(numero);
            EXPECT_THROW(semValor->Open(), core::Exception);
        }
        // The text changed where it lies is run as it now reads.
        if (i == 2)
            numero = {"SELECT NOTA_SAIDA + 1000 NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA",
                      " WHERE SEQUENCIAL_NOTA_SAIDA = :nota"};
        for (const layouts::TLinha& l : layouts::Consulta(numero, {{"nota", db::Value(std::int64_t(i + 1))}}))
            lidos += (lidos.empty() ? "" : ",") + l.Texto("NOTA_SAIDA");
        job.Imp(1, 1, "DOC");
    };
    layouts::TFimRodada fim;
    layouts::ExecutaRodada(job, r, fim);
    numero = original;
    ASSERT_EQ(feitas.size(), 3u);
    EXPECT_EQ(feitas[0], feitas[1]);
    EXPECT_EQ(feitas[1], feitas[2]);
    const std::string esperados =
        Texto("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1") + "," +
        Texto("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 2") + "," +
        Texto("SELECT NOTA_SAIDA + 1000 FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 3");
    EXPECT_EQ(lidos, esperados);
    // The run's statements end with it, also when it stops.
    EXPECT_EQ(layouts::TComandosDaRodada::Atual(), nullptr);
    r.imprime = [](int, std::int64_t) { throw core::Exception("falhou"); };
    EXPECT_THROW(layouts::ExecutaRodada(job, r, fim), core::Exception);
    EXPECT_EQ(layouts::TComandosDaRodada::Atual(), nullptr);
}

TEST_F(Rodada, ARowAnswersByColumnNameAndRefusesAColumnItLacks) {
    auto q = NovaQuery({"SELECT 1 A, 'x' B, 2 A FROM DUAL"});
    q->Open();
    const std::vector<layouts::TLinha> linhas = layouts::Linhas(*q);
    ASSERT_EQ(linhas.size(), 1u);
    // Of two columns of one name the last answers.
    EXPECT_EQ(linhas[0].Texto("A"), "2");
    EXPECT_EQ(linhas[0].Texto("B"), "x");
    EXPECT_EQ(linhas[0].Colunas(), (std::vector<std::string>{"A", "B"}));
    try {
        linhas[0].Texto("C");
        ADD_FAILURE() << "a column the query lacks was read";
    } catch (const core::Exception& e) {
        EXPECT_STREQ(e.what(), "A consulta da impressão não traz a coluna C.");
    }
    // The empty row answers empty.
    EXPECT_EQ(layouts::TLinha().Texto("C"), "");
}

}  // namespace
}  // namespace layouts_testes
