// Numbering and recording: which number a note prints and keeps, by numbering mode, state,
// preview and delivery; the body guard; the routing to the plants; two workstations
// drawing at once; a company without a sequence.
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <thread>

#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "layouts/nota_saida/Quarvio.h"
#include "layouts/tests/NotasFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Routines.h"
#include "platform/db/Transaction.h"
#include "platform/print/TextRenderer.h"

namespace layouts_testes {
namespace {

using layouts::quarvio::Forma;
using layouts::quarvio::Layout;

// Reads back what a run left in the database as short strings, so a test can compare a note's
// whole outcome with one literal. The fixture's sequence starts at 1234 for company 1, so the
// first number drawn is 1235.
class Numeracao : public NotasFixture {
protected:
    // Joins state, number and series with single blanks, as in "I 1235 1". A null series shows as
    // "-", so "G 1 -" tells an unrecorded note from a recorded one.
    std::string Estado(int nota) {
        return Texto("SELECT SITUACAO || ' ' || NOTA_SAIDA || ' ' || NVL(SERIE, '-') FROM KORVA_MAT.NOTA_SAIDA "
                     "WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
    }
    std::string Titulo() { return Texto("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1"); }
    // The table keeps the last number drawn, not the next one: at 1234 the next note gets 1235.
    std::string Sequencia(int empresa = 1) {
        return Texto("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = " + std::to_string(empresa));
    }
};

// Each row runs the same note from the same starting point. A printed note in state "G" is
// recorded, and its title and account entry take the number. A preview or a refused job leaves all
// of them as they were and the sequence back at 1234. A note already in state "I" is only printed
// again.
TEST_F(Numeracao, TheNumberByModeStatePreviewAndDelivery) {
    struct Caso {
        // Numbering mode. 0 draws from the sequence; 5000 uses the typed number and moves the
        // sequence to it; -1 uses the typed number but leaves the sequence at 1234.
        double controla;
        std::int64_t inicial;
        const char* situacao;
        bool preview, falha;
        // Can differ from the number kept: a note printed before under 900 shows 5000 when that
        // number is typed, yet stays "I 900 -".
        const char* impresso;  // the number on the form
        const char* estado;    // state, number and series kept
        const char* titulo, *sequencia;
        // In mode 0 it is the number just shown, 1235, even for a preview. In mode 5000 it moves
        // on to 5001 only after a real print of a "G" note. In mode -1 it stays at 77.
        std::int64_t proximo;  // the window's number afterwards
    } casos[] = {
        {0, 0, "G", false, false, "001235", "I 1235 1", "1235-1", "1235", 1235},
        {0, 0, "G", true, false, "001235", "G 1 -", "1-1", "1234", 1235},
        {0, 0, "G", false, true, "001235", "G 1 -", "1-1", "1234", 1235},
        {0, 0, "I", false, false, "000900", "I 900 -", "1-1", "1234", 900},
        {5000, 5000, "G", false, false, "005000", "I 5000 1", "5000-1", "5000", 5001},
        {5000, 5000, "G", true, false, "005000", "G 1 -", "1-1", "1234", 5000},
        {5000, 5000, "G", false, true, "005000", "G 1 -", "1-1", "1234", 5000},
        {5000, 5000, "I", false, false, "005000", "I 900 -", "1-1", "1234", 5000},
        {-1, 77, "G", false, false, "000077", "I 77 1", "77-1", "1234", 77},
    };
    // The note's account entry takes the number it is recorded with; another note's never.
    t.Insert("KORVA_VEN.CONTA_CORRENTE_ENTIDADE",
             {{"ID_CONTA_CORRENTE_ENTIDADE", 1}, {"SEQUENCIAL_NOTA_SAIDA", kNotaCompleta}, {"DOCUMENTO", "1"}});
    // This entry belongs to another note and starts at 55, so an update that is not limited to the
    // printed note would show.
    t.Insert("KORVA_VEN.CONTA_CORRENTE_ENTIDADE",
             {{"ID_CONTA_CORRENTE_ENTIDADE", 2}, {"SEQUENCIAL_NOTA_SAIDA", kNotaPessoa}, {"DOCUMENTO", "55"}});
    // The cases share one database, so the entry, note, title and sequence that a run may change
    // are reset first. Without that, the second case would start from sequence 1235 and a note
    // already in state "I".
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.controla) + " " + c.situacao + (c.preview ? " preview" : "") + (c.falha ? " falha" : ""));
        t.Exec("UPDATE KORVA_VEN.CONTA_CORRENTE_ENTIDADE SET DOCUMENTO = '1' WHERE ID_CONTA_CORRENTE_ENTIDADE = 1");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SERIE = NULL, SITUACAO = '" + std::string(c.situacao) + "', NOTA_SAIDA = " +
               (c.situacao[0] == 'I' ? "900" : "1") + " WHERE SEQUENCIAL_NOTA_SAIDA = 1");
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '1-1' WHERE SEQUENCIAL_TITULO_RECEBER = 1");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1234 WHERE CODIGO_EMPRESA = 1");
        Chave0({kNotaCompleta});
        // Decides whether the next print setup ends in a preview (true) or a delivery (false).
        impressao.Policy().AnswerNextSetup(c.preview);
        auto desligada = std::make_shared<Desligada>();
        job.SetSink(c.falha ? std::shared_ptr<print::PrintSink>(desligada) : nullptr);
        // Documents and previews pile up over the whole loop, so the check below compares with the
        // count before the run. The two are summed because a successful case adds one to either
        // list.
        const std::size_t antes = impressao.Sink().Documents().size() + impressao.Policy().Previewed().size();
        layouts::TResultadoRodada r;
        bool falhou = false;
        try {
            layouts::ImprimeNotas(Janela(kNotaCompleta, c.controla, c.inicial), Layout(Forma::Quarvio), r);
        } catch (const core::Exception& e) {
            // The flag catches a failing case that does not throw as well as a throw in a case
            // that should succeed; the text check ties the exception to the refusing printer.
            falhou = true;
            EXPECT_NE(std::string(e.what()).find("impressora desligada"), std::string::npos) << e.what();
        }
        EXPECT_EQ(falhou, c.falha);
        // The job still holds its document after a refused delivery, so the number on the form is
        // checked in the failing cases too.
        const print::PrintDocument& d = job.Documento();
        EXPECT_NE(print::RenderPlainText(d).find(c.impresso), std::string::npos);
        EXPECT_EQ(impressao.Sink().Documents().size() + impressao.Policy().Previewed().size(),
                  antes + (c.falha ? 0 : 1));
        EXPECT_EQ(Estado(kNotaCompleta), c.estado);
        EXPECT_EQ(Titulo(), c.titulo);
        EXPECT_EQ(Sequencia(), c.sequencia);
        // Recorded: the state's number with a series; otherwise the entry is as it was.
        const std::string estado = c.estado;
        // Only a recording writes the series, which the reset set to null. "I 1235 1" was
        // therefore recorded by this run, while "I 900 -" was merely reprinted.
        const bool gravada = estado[0] == 'I' && estado.substr(estado.rfind(' ') + 1) != "-";
        // Cuts the middle field out of the state: in "I 1235 1" the last blank is at 6, so
        // substr(2, 4) gives "1235".
        EXPECT_EQ(Texto("SELECT DOCUMENTO FROM KORVA_VEN.CONTA_CORRENTE_ENTIDADE WHERE ID_CONTA_CORRENTE_ENTIDADE = 1"),
                  gravada ? estado.substr(2, estado.rfind(' ') - 2) : "1");
        EXPECT_EQ(Texto("SELECT DOCUMENTO FROM KORVA_VEN.CONTA_CORRENTE_ENTIDADE WHERE ID_CONTA_CORRENTE_ENTIDADE = 2"), "55");
        // A refused job leaves the run by exception, so the window's next number is compared only
        // when the run came to its end.
        if (!c.falha) {
            EXPECT_EQ(r.numeroInicial, c.proximo);
        }
    }
}

TEST_F(Numeracao, ThreeNotesTakeConsecutiveNumbersAndAPreviewShowsTheSameOne) {
    Chave0({kNotaCompleta, kNotaPessoa, kNotaVencida});
    layouts::TResultadoRodada r;
    layouts::ImprimeNotas(Janela(kNotaCompleta), Layout(Forma::Quarvio), r);
    EXPECT_EQ(Estado(kNotaCompleta) + "," + Estado(kNotaPessoa) + "," + Estado(kNotaVencida), "I 1235 1,I 1236 1,I 1237 1");
    EXPECT_EQ(Sequencia(), "1237");
    // Back in state "G" the notes draw new numbers, although they still hold 1235 to 1237 from the
    // first run.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA IN (1, 2, 6)");
    // One answer is queued for each of the three notes, as every note opens its own print setup.
    for (int i = 0; i < 3; ++i) impressao.Policy().AnswerNextSetup(true);
    layouts::ImprimeNotas(Janela(kNotaCompleta), Layout(Forma::Quarvio), r);
    ASSERT_EQ(impressao.Policy().Previewed().size(), 3u);
    // Each preview gives its number back before the next note draws, so all three show 1238
    // instead of 1238, 1239 and 1240.
    for (const auto& d : impressao.Policy().Previewed())
        EXPECT_NE(print::RenderPlainText(d).find("001238"), std::string::npos);
    EXPECT_EQ(Sequencia(), "1237");
}

TEST_F(Numeracao, TheGuardAllowsTwentyBodyLinesAndDropsTheTwentyFirst) {
    // 19 products and the load's seal: 20 body lines.
    NotaDeItens(kNotaCheia, 19);
    Chave0({kNotaCompleta, kNotaCheia});
    layouts::TResultadoRodada r;
    layouts::ImprimeNotas(Janela(kNotaCompleta), Layout(Forma::Quarvio), r);
    EXPECT_EQ(Estado(kNotaCheia), "I 1236 1");
    // 21 lines: the message, the job dropped undelivered, the number given back; the
    // note before it stays printed, the notes after it are not processed.
    NotaDeItens(kNotaCheia, 20);
    // Makes the first note printable again; it must draw 1237, since the run above used 1235 and
    // 1236.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G', NOTA_SAIDA = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    // A number of its own, 9, makes it visible below that the run never reached this note.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 9 WHERE SEQUENCIAL_NOTA_SAIDA = 2");
    Chave0({kNotaCompleta, kNotaCheia, kNotaPessoa});
    // The expectation is set before the run because the message comes up inside it.
    robot.ExpectMessage(ui::mtInformation, "A nota possui mais itens que o permitido!");
    const std::size_t antes = impressao.Sink().Documents().size();
    EXPECT_THROW(layouts::ImprimeNotas(Janela(kNotaCompleta), Layout(Forma::Quarvio), r), core::EAbort);
    EXPECT_EQ(impressao.Sink().Documents().size(), antes + 1);
    // The job's last result is that of the overlong note, dropped after the first note had been
    // delivered.
    EXPECT_EQ(job.Resultado().situacao, print::TResultadoImpressao::Situacao::Cancelado);
    EXPECT_EQ(Estado(kNotaCompleta), "I 1237 1");
    EXPECT_EQ(Estado(kNotaCheia), "G 7 -");
    EXPECT_EQ(Estado(kNotaPessoa), "G 9 -");
    // The overlong note had drawn 1238; giving it back leaves the sequence at 1237, the number the
    // first note keeps.
    EXPECT_EQ(Sequencia(), "1237");
}

TEST_F(Numeracao, TheRunGoesToThePlantOfTheCurrentNoteWhateverTheSelection) {
    const auto l = Layout(Forma::Quarvio);
    ASSERT_EQ(l.rotas.size(), 2u);
    EXPECT_EQ(l.rotas[0].first, 4);
    EXPECT_EQ(l.rotas[0].second, &ImprimeNotaSaidaQuarvioColvera);
    EXPECT_EQ(l.rotas[1].first, 5);
    EXPECT_EQ(l.rotas[1].second, &ImprimeNotaSaidaQuarvioSenvara);
    // Static, so that the lambdas below can use it without a capture; a lambda with a capture does
    // not convert to the plain function pointer a route holds.
    static std::vector<std::string> chamadas;
    // A static outlives the test, so a repeated execution in the same process would otherwise find
    // the earlier calls.
    chamadas.clear();
    layouts::TLayoutNota rota = l;
    rota.rotas = {{4, [](TF_Nota_Faturada*&) { chamadas.push_back("colvera"); }},
                  {5, [](TF_Nota_Faturada*&) { chamadas.push_back("senvara"); }}};
    TF_Nota_Faturada* janela = nullptr;
    for (int atual : {kNotaColvera, kNotaSenvara}) {
        Chave0({kNotaCompleta, kNotaColvera, kNotaSenvara});
        layouts::TResultadoRodada r;
        // Even a successful routing ends in EAbort: the plant's function has taken over, and the
        // calling run must not go on to print.
        EXPECT_THROW(layouts::ImprimeNotas(Janela(atual), rota, r, &janela), core::EAbort);
    }
    EXPECT_EQ(chamadas, (std::vector<std::string>{"colvera", "senvara"}));
    EXPECT_TRUE(impressao.Sink().Documents().empty()) << "the routing layout prints nothing itself";
    // The current note of company 1 prints the whole selection here, on company 1's form.
    Chave0({kNotaCompleta, kNotaColvera});
    // Company 1 has no route, so the run stays here. The company 4 note in the selection is still
    // numbered from its own company's sequence, 500, and becomes 501.
    layouts::TResultadoRodada r;
    layouts::ImprimeNotas(Janela(kNotaCompleta), rota, r, &janela);
    EXPECT_EQ(impressao.Sink().Documents().size(), 2u);
    EXPECT_EQ(Estado(kNotaColvera), "I 501 1");
}

TEST_F(Numeracao, ACompanyWithoutSequenceStopsBeforeItsNote) {
    t.Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 5");
    Chave0({kNotaCompleta, kNotaSenvara});
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 0 WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    // The missing sequence is noticed only when the second note's turn comes, so the first note is
    // already delivered and recorded as 1235 and stays so.
    robot.ExpectMessage("Não há sequência de notas cadastrada para a empresa 5.");
    layouts::TResultadoRodada r;
    EXPECT_THROW(layouts::ImprimeNotas(Janela(kNotaCompleta), Layout(Forma::Quarvio), r), core::EAbort);
    EXPECT_EQ(Estado(kNotaCompleta), "I 1235 1");
    EXPECT_EQ(Estado(kNotaSenvara), "G 4 -");
    EXPECT_EQ(impressao.Sink().Documents().size(), 1u);
}

TEST_F(Numeracao, ATypedNumberAnotherNoteKeepsIsRefusedAtItsRecording) {
    // Number 7002 is printed already for company 1, series "1", kind "NF"; 7001 only under
    // another series, in another company, under another kind, and by a note generated but
    // not printed, none of which stops it.
    NotaDeItens(8, 1);
    NotaDeItens(9, 1);
    // Note 6 is the real clash on 7002. The other four hold 7001 but each differs from the typed
    // note in one respect: series "2", company 4 (note 3), kind "NFS", state "G".
    const struct {
        int nota;
        const char *situacao, *numero, *serie, *especie;
    } outras[] = {{6, "I", "7002", "1", "NF"}, {7, "I", "7001", "2", "NF"}, {3, "I", "7001", "1", "NF"},
                  {8, "I", "7001", "1", "NFS"}, {9, "G", "7001", "1", "NF"}};
    for (const auto& o : outras)
        t.Exec(std::string("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = '") + o.situacao + "', NOTA_SAIDA = " + o.numero +
               ", SERIE = '" + o.serie + "', ESPECIE = '" + o.especie + "' WHERE SEQUENCIAL_NOTA_SAIDA = " +
               std::to_string(o.nota));
    Chave0({kNotaCompleta, kNotaPessoa, kNotaSuframa});
    robot.ExpectMessage("Já existe uma Nota impressa com o número 7002 (empresa 1, série 1, espécie NF): a nota não foi "
                        "gravada.");
    layouts::TResultadoRodada r;
    // The first note takes the typed 7001 and the second 7002. The clash is found at recording,
    // which comes after delivery, hence two documents below.
    EXPECT_THROW(layouts::ImprimeNotas(Janela(kNotaCompleta, 1, 7001), Layout(Forma::Quarvio), r), core::EAbort);
    EXPECT_EQ(Estado(kNotaCompleta), "I 7001 1");
    // The second note printed, but nothing of it is kept; the third is never printed.
    EXPECT_EQ(Estado(kNotaPessoa), "G 2 -");
    EXPECT_EQ(Estado(kNotaSuframa), "G 5 -");
    // The one row is note 6, which held the number beforehand.
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 7002"), "1");
    // In this mode the sequence follows the numbers recorded, so it stops at 7001 and the refused
    // 7002 leaves no trace in it.
    EXPECT_EQ(Sequencia(), "7001");
    EXPECT_EQ(impressao.Sink().Documents().size(), 2u);
    // The result is filled in as the run proceeds: after the abort it already stands one past
    // 7001, the last number recorded.
    EXPECT_EQ(r.numeroInicial, 7002);
}

class DuasEstacoes : public NotasFixture {
protected:
    // Storage in a file lets a second connection open the same database, which the tests with
    // another station rely on.
    DuasEstacoes() : NotasFixture(testing_db::Storage::File) {}
};

TEST_F(DuasEstacoes, OneStationPausedBetweenDrawingAndRecordingNeverSharesItsNumber) {
    db::Database outra;
    // A sibling engine is a separate connection to the same data and so plays the second
    // workstation; its session needs its company set as well.
    outra.AttachEngine(t.Database().Engine().OpenSibling());
    outra.Session().SetCompany(db::Value(1));
    // The first station draws and is held before recording; the second draws, prints and
    // records; then the first records.
    const std::int64_t primeiro = layouts::ReservaNumero(t.Database(), 1);
    // Gets 1236 although 1235 is not on any note yet: drawing alone already moves the sequence.
    const std::int64_t segundo = layouts::ReservaNumero(outra, 1);
    layouts::GravaNota(outra, {kNotaPessoa, 1, kNotaPessoa, segundo, "1", "NF"});
    layouts::GravaNota(t.Database(), {kNotaCompleta, 1, kNotaCompleta, primeiro, "1", "NF"});
    EXPECT_EQ(primeiro, 1235);
    EXPECT_EQ(segundo, 1236);
    EXPECT_EQ(Texto("SELECT COUNT(DISTINCT NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA WHERE SITUACAO = 'I'"), "2");
    // The first station's late recording does not move the sequence back under the
    // second's number; a number goes back only while it is the sequence's own.
    const std::string sequencia = "SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1";
    EXPECT_EQ(Texto(sequencia), "1236");
    const std::int64_t terceiro = layouts::ReservaNumero(outra, 1);
    EXPECT_EQ(terceiro, 1237);
    const std::int64_t quarto = layouts::ReservaNumero(t.Database(), 1);
    EXPECT_EQ(quarto, 1238);
    // 1237 is no longer the sequence's current number, since 1238 was drawn after it, so giving it
    // back changes nothing.
    layouts::DevolveNumero(outra, 1, terceiro);
    EXPECT_EQ(Texto(sequencia), "1238");
    // 1238 is the current number, so this time the sequence steps back by one.
    layouts::DevolveNumero(t.Database(), 1, quarto);
    EXPECT_EQ(Texto(sequencia), "1237");
}

// On a server the numbering's and the recording's transactions take no lock by themselves:
// another station's draw or recording not yet committed is not seen. The sequence table's lock
// makes the run wait for it, then number past it, or refuse the number it recorded in words.
class EstacaoSegura : public DuasEstacoes {
protected:
    // A skip raised in SetUp keeps the test body from running. An empty KORVA_TEST_DB counts the
    // same as an unset one.
    void SetUp() override {
        DuasEstacoes::SetUp();
        const char* servidor = std::getenv("KORVA_TEST_DB");
        if (!servidor || !*servidor)
            GTEST_SKIP() << "on the embedded engine the transaction itself holds the write lock";
    }
    std::string Estado(int nota) {
        return Texto("SELECT SITUACAO || ' ' || NOTA_SAIDA || ' ' || NVL(SERIE, '-') FROM KORVA_MAT.NOTA_SAIDA "
                     "WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
    }
    std::string Sequencia() {
        return Texto("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1");
    }
    // The other station does `passo` in a transaction it holds until this one's run waits on a
    // lock, then commits.
    void Segura(const std::function<void(db::Database&)>& passo, const std::function<void()>& rodada) {
        db::Database outra;
        outra.AttachEngine(t.Database().Engine().OpenSibling());
        outra.Session().SetCompany(db::Value(1));
        // Signals that the step is done and its lock held. If the run started earlier, it could
        // get to the lock first and would not have to wait.
        std::promise<void> segurando;
        // Written by the station's thread and read by this one only after join(), which orders the
        // two accesses without an atomic.
        bool esperou = false;
        std::string falha;
        std::thread estacao([&] {
            try {
                db::Transaction tr(outra);
                passo(outra);
                segurando.set_value();
                // At most 500 rounds with 10 ms pauses, roughly five seconds plus query time: a
                // run that never blocks makes the test fail instead of hanging it.
                for (int i = 0; i < 500 && !esperou; ++i) {
                    // In PostgreSQL's pg_locks a request not yet granted is a session waiting,
                    // which is how the blocked run shows itself. The query goes through the
                    // station's own connection, as the other one is busy with the run.
                    auto q = NovaQuery({"SELECT COUNT(*) QUANTIDADE FROM pg_locks WHERE NOT granted"});
                    q->SetDatabase(&outra);
                    q->Open();
                    esperou = q->FieldByName("QUANTIDADE")->AsInteger() > 0;
                    q->Close();
                    if (!esperou) std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                // Committing releases the lock, and the waiting run goes on with the station's
                // changes now visible.
                tr.Commit();
            } catch (const std::exception& e) {
                // An exception that leaves a std::thread ends the process, so its text is kept and
                // checked after the join.
                falha = e.what();
                try {
                    // Wakes the main thread if the step failed before signalling. If the signal
                    // had already been given, the second set_value throws future_error, which is
                    // ignored.
                    segurando.set_value();
                } catch (const std::future_error&) {
                }
            }
        });
        segurando.get_future().wait();
        try {
            rodada();
        } catch (...) {
            // The thread must be joined before the exception goes on: destroying a joinable
            // std::thread terminates the process, and the thread still uses this function's
            // locals.
            estacao.join();
            throw;
        }
        estacao.join();
        EXPECT_EQ(falha, "");
        EXPECT_TRUE(esperou) << "the run did not wait for the other station";
    }
};

TEST_F(EstacaoSegura, TheRunWaitsForAnotherStationsDrawAndNumbersPastIt) {
    Chave0({kNotaCompleta});
    std::int64_t daOutra = 0;
    // The station's draw of 1235 stays uncommitted while the run starts; a run that did not wait
    // would still read 1234 and draw 1235 as well.
    Segura([&](db::Database& outra) { daOutra = layouts::ReservaNumero(outra, 1); },
           [&] {
               layouts::TResultadoRodada r;
               layouts::ImprimeNotas(Janela(kNotaCompleta), Layout(Forma::Quarvio), r);
           });
    EXPECT_EQ(daOutra, 1235);
    EXPECT_EQ(Estado(kNotaCompleta), "I 1236 1");
    EXPECT_EQ(Sequencia(), "1236");
}

TEST_F(EstacaoSegura, TheRunWaitsForAnotherStationsRecordingAndRefusesItsTypedNumber) {
    Chave0({kNotaCompleta});
    // The station records 4000 without committing, so a run that checked for the number without
    // waiting would find it free and record it twice.
    Segura([&](db::Database& outra) { layouts::GravaNota(outra, {kNotaPessoa, 1, kNotaPessoa, 4000, "1", "NF"}); },
           [&] {
               robot.ExpectMessage("Já existe uma Nota impressa com o número 4000 (empresa 1, série 1, espécie NF): a "
                                   "nota não foi gravada.");
               layouts::TResultadoRodada r;
               EXPECT_THROW(layouts::ImprimeNotas(Janela(kNotaCompleta, 1, 4000), Layout(Forma::Quarvio), r),
                            core::EAbort);
           });
    EXPECT_EQ(Estado(kNotaPessoa), "I 4000 1");
    EXPECT_NE(Estado(kNotaCompleta), "I 4000 1");
}

}  // namespace
}  // namespace layouts_testes
