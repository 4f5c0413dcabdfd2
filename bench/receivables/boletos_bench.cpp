// The boleto generation of an invoice run of 500 titles (one customer, two invoices): the
// titles' nosso números from the database, each slip filled and written as a PDF, the PDF
// stored with its typed line on the title. Nothing is mailed or merged (the invoice run's
// call). Boletos per second in the counter; and the same run on a database file side by
// side with plain libhpdf writing the same 500 pages to files.
#include <benchmark/benchmark.h>
#include <hpdf.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "receivables/U_eDocImpressaoBoleto.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/db/Linhas.h"
#include "testing/ui/Robot.h"

namespace {

// Fills the rows both benchmarks start from. The keys must agree across the tables: each title
// names bank 237, customer 7 and collection kind 5, and reaches its order and invoice through the
// relationship row.
void Prepara(testing_db::TestDatabase& t, int titulos) {
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM S/A"},
                                   {"CGC", "11.444.777/0001-61"}, {"CIDADE", "CAMPO GRANDE"}, {"UF", "MS"}});
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"DESCONTO_ABATIMENTO_BOLETO", 1}});
    t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 1}});
    testing_db::Cliente(t, 7, "MS", {{"RAZAO_SOCIAL", "ACOUGUE BOA CARNE LTDA"}, {"CGC", "04.252.011/0001-10"},
                                     {"ENDERECO", "RUA DAS FLORES"}, {"NUMERO", "10"}, {"CEP", "79002-000"}});
    t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 237}, {"NOME", "BRADESCO"}, {"SEQUENCIAL_CONTA_CORRENTE", 10},
                                 {"TIPO_NUMERACAO_BOLETO", "B"}, {"NUMERO_BOLETO", 0}});
    t.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", 1}, {"CODIGO_BANCO", 237}, {"CODIGO_AGENCIA", "1234"}});
    t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 10}, {"CODIGO_BANCO", 237},
                                          {"SEQUENCIAL_AGENCIA", 1}, {"NUMERO_CONTA", "67890"}, {"NOME", "COBRANCA"}});
    t.Insert("KORVA_FIN.CARTEIRA", {{"CODIGO_CARTEIRA", 9}, {"CARTEIRA_IMPRESSAO", "09"}, {"ESPECIE_BOLETO", "DM"}});
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 5}, {"TIPO", "CO"}, {"CODIGO_BANCO", 237},
                                            {"CODIGO_CARTEIRA", 9}});
    // Order and invoice share the key n, so one number serves for both in the relationship rows.
    // The invoices are numbered 100 and 200, and their keys are also listed in CLAUSULA_IN under
    // CHAVE 9.
    for (int n : {1, 2}) {
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", n}, {"NUMERO_PEDIDO", 5000 + n}, {"CODIGO_EMPRESA", 1},
                                      {"CODIGO_CLIENTE", 7}, {"ID_ESPECIE_COBRANCA", 5}});
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", n}, {"NOTA_SAIDA", 100 * n}, {"CODIGO_EMPRESA", 1},
                                          {"SEQUENCIAL_PEDIDO", n}, {"CODIGO_CLIENTE", 7}, {"SITUACAO", "I"}});
        t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 9}, {"NUMERO", n}});
    }
    for (int i = 1; i <= titulos; ++i) {
        // Odd titles go to invoice 2 and even ones to invoice 1: title 1 is numbered "200-1",
        // title 2 "100-2". With 500 titles each invoice gets 250.
        const int nota = i % 2 + 1;
        // Values run from 100.45 to 196.45 and due dates from 01/04/2024 to 30/05/2024, so the
        // slips differ from one another; title 1 is worth 101.45 and falls due on 02/04/2024.
        t.Insert("KORVA_FIN.TITULO_RECEBER",
                 {{"SEQUENCIAL_TITULO_RECEBER", i}, {"NUMERO_TITULO", std::to_string(100 * nota) + "-" + std::to_string(i)},
                  {"CODIGO_EMPRESA", 1}, {"CODIGO_EMPRESA_LOCAL", 1}, {"CODIGO_BANCO", 237}, {"ID_ESPECIE_COBRANCA", 5},
                  {"CODIGO_CLIENTE", 7}, {"VALOR", 100 + i % 97 + 0.45}, {"DATA_VENCIMENTO", core::EncodeDate(2024, 4, 1) + i % 60},
                  {"DATA_EMISSAO", "13/03/2024"}});
        t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                 {{"SEQUENCIAL_TITULO_RECEBER", i}, {"SEQUENCIAL_PEDIDO", nota}, {"SEQUENCIAL_NOTA_SAIDA", nota}});
    }
}

void BM_Boletos500(benchmark::State& state) {
    const int titulos = 500;
    for (auto _ : state) {
        // Each iteration needs titles that have no boleto yet, so the database is made anew, with
        // the clock stopped while it is filled.
        state.PauseTiming();
        testing_db::TestDatabase t;
        uitest::Robot robot;
        Prepara(t, titulos);
        state.ResumeTiming();
        auto* f = ui::CreateForm<TF_eDocImpressaoBoleto>(ui::Application, F_eDocImpressaoBoleto);
        // Set before the generation call, which takes no argument for it.
        f->Faturamento = 1;
        f->GerenciarGeracaoBoleto(opVisualizar, false, false);
        ui::FreeAndNil(F_eDocImpressaoBoleto);
        state.PauseTiming();
        // One stored boleto per title is the condition for the rate to mean anything: a run that
        // skipped titles would look faster than it is.
        if (t.Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO").Integer() != titulos)
            state.SkipWithError("os boletos não foram todos gravados");
        state.ResumeTiming();
    }
    // The library multiplies the 500 by the iterations and divides by the elapsed time, so one
    // iteration of 2 s would show 250.
    state.counters["boletos_por_segundo"] = benchmark::Counter(titulos, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Boletos500)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- side by side with plain libhpdf, on a database file ----------------------------------

double CpuMs() {
    timespec ts{};
    // Counts only the calling thread's processor time: waits for the disk and work done on other
    // threads stay out. The value means something only as a difference between two calls.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// The monotonic clock is not moved by changes to the system date, so the difference of two
// readings is real elapsed time, disk waits included.
double WallMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Takes a copy because it sorts, leaving the caller's samples in order. An odd count gives the
// middle value, an even one the mean of the middle two: {4, 1, 3, 2} gives 2.5. Empty input gives
// 0.
double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// One drawing operator of a page as our writer put it, in PDF's own coordinates.
struct Operacao {
    // The names are the PDF operators themselves, so the reader can match them by text. A new one
    // needs an entry here, in the reader's table and in the drawing switch.
    enum class Tipo { BT, ET, Tf, Tz, g, Td, Tj, w, m, l, S, re, f } tipo = Tipo::BT;
    // Operands in the order they were written; those an operator lacks stay 0. For re they are x,
    // y, width and height.
    double a = 0, b = 0, c = 0, d = 0;
    // Index into kFontes. The reader copies the current font into each operation, but only Tf uses
    // it when drawing.
    int fonte = 0;
    std::string texto;  // WinAnsi bytes of Tj
};

// The page's operators read back from the PDF: its one content stream inflated and split
// into operands and operators (our writer's own small set).
std::vector<Operacao> LePagina(const std::string& pdf) {
    // Relies on the first "/Length " of the file belonging to the page's content and on its value
    // being written there as a plain number.
    const std::size_t tamanho = pdf.find("/Length ");
    // The 7 steps over "stream" and its line feed, to the first compressed byte.
    const std::size_t inicio = pdf.find("stream\n", tamanho) + 7;
    // The 8 is the length of "/Length "; stoul stops by itself at the first character that is not
    // a digit.
    const std::size_t n = std::stoul(pdf.substr(tamanho + 8));
    std::string conteudo;
    z_stream z{};
    // The zeroed structure makes zlib use its default allocators and start with no input; the
    // input is attached just after.
    inflateInit(&z);
    // The cast only satisfies zlib's non-const pointer: inflate reads the input and does not write
    // to it.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pdf.data() + inicio));
    z.avail_in = static_cast<uInt>(n);
    char bloco[16384];
    int r = Z_OK;
    // Unpacks 16 KiB at a time, appending only the bytes produced. Cut-off data cannot loop for
    // ever: once inflate can make no progress it returns something other than Z_OK, and the check
    // after the loop aborts.
    while (r == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(bloco);
        z.avail_out = sizeof bloco;
        r = inflate(&z, Z_NO_FLUSH);
        conteudo.append(bloco, sizeof bloco - z.avail_out);
    }
    inflateEnd(&z);
    if (r != Z_STREAM_END) std::abort();
    std::vector<Operacao> ops;
    // PDF puts operands before their operator, so numbers wait here until an operator takes them
    // and empties the list.
    std::vector<double> numeros;
    int fonte = 0;
    std::string texto;
    for (std::size_t i = 0; i < conteudo.size();) {
        const char ch = conteudo[i];
        if (std::isspace(static_cast<unsigned char>(ch))) {
            ++i;
        } else if (ch == '/') {
            std::size_t j = i + 2;  // "/F<n>"
            while (j < conteudo.size() && std::isdigit(static_cast<unsigned char>(conteudo[j]))) ++j;
            // The font number stays current until the next name, so in "/F5 10 Tf" the 5 ends in
            // fonte and the 10 in the first operand.
            fonte = std::stoi(conteudo.substr(i + 2, j - i - 2));
            i = j;
        } else if (ch == '(') {
            texto.clear();
            // Ends at the first unescaped parenthesis, so parentheses within the text must come
            // escaped.
            for (++i; conteudo[i] != ')'; ++i) {
                if (conteudo[i] != '\\') {
                    texto += conteudo[i];
                } else if (std::isdigit(static_cast<unsigned char>(conteudo[i + 1]))) {
                    // An octal escape is taken as exactly three digits: \351 gives 3*64 + 5*8 + 1
                    // = 233, which is é in WinAnsi.
                    texto += static_cast<char>((conteudo[i + 1] - '0') * 64 + (conteudo[i + 2] - '0') * 8 + (conteudo[i + 3] - '0'));
                    i += 3;
                } else {
                    // Any other escaped character stands for itself, which covers parentheses and
                    // the backslash.
                    texto += conteudo[++i];
                }
            }
            ++i;
        } else if (std::isdigit(static_cast<unsigned char>(ch)) || ch == '-' || ch == '.') {
            // A number runs up to the next white space, so the writer must leave some between an
            // operand and what follows.
            std::size_t j = i;
            while (j < conteudo.size() && !std::isspace(static_cast<unsigned char>(conteudo[j]))) ++j;
            numeros.push_back(std::stod(conteudo.substr(i, j - i)));
            i = j;
        } else {
            // A character that starts no known token gives an empty name here, which matches
            // nothing in the table and aborts, so the scan cannot stand still.
            std::size_t j = i;
            while (j < conteudo.size() && std::isalpha(static_cast<unsigned char>(conteudo[j]))) ++j;
            const std::string op = conteudo.substr(i, j - i);
            i = j;
            static const std::pair<const char*, Operacao::Tipo> tipos[] = {
                {"BT", Operacao::Tipo::BT}, {"ET", Operacao::Tipo::ET}, {"Tf", Operacao::Tipo::Tf},
                {"Tz", Operacao::Tipo::Tz}, {"g", Operacao::Tipo::g},   {"Td", Operacao::Tipo::Td},
                {"Tj", Operacao::Tipo::Tj}, {"w", Operacao::Tipo::w},   {"m", Operacao::Tipo::m},
                {"l", Operacao::Tipo::l},   {"S", Operacao::Tipo::S},   {"re", Operacao::Tipo::re},
                {"f", Operacao::Tipo::f}};
            Operacao o;
            bool achou = false;
            for (const auto& [nome, tipo] : tipos)
                if (op == nome) o.tipo = tipo, achou = true;
            if (!achou) std::abort();  // an operator this reader does not know: the comparison is void
            double* campos[] = {&o.a, &o.b, &o.c, &o.d};
            // "50 700 Td" becomes a = 50 and b = 700; operands past the fourth are dropped.
            for (std::size_t k = 0; k < numeros.size() && k < 4; ++k) *campos[k] = numeros[k];
            o.fonte = fonte;
            // The last string read is still in texto for later operators, so only Tj takes it.
            if (o.tipo == Operacao::Tipo::Tj) o.texto = texto;
            numeros.clear();
            ops.push_back(std::move(o));
        }
    }
    return ops;
}

// The position is the number in the writer's "/F<n>", so the order must follow the writer's: /F5
// is Helvetica-Bold. Numbers must stay from 0 to 11, since nothing checks them before the arrays
// are indexed.
const char* kFontes[12] = {"Courier",     "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique",
                           "Helvetica",   "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
                           "Times-Roman", "Times-Bold",     "Times-Italic",      "Times-BoldItalic"};

// The same page drawn by plain libhpdf and saved to its file.
void GravaComLibharu(const std::vector<Operacao>& ops, const std::string& caminho) {
    HPDF_Doc doc = HPDF_New(nullptr, nullptr);
    // Compresses the page content too, as the boletos' own streams are compressed, so both sides
    // pay for deflating.
    HPDF_SetCompressionMode(doc, HPDF_COMP_ALL);
    HPDF_Page page = HPDF_AddPage(doc);
    // A4 in points; the operands are passed on with no conversion, from the same bottom-left
    // origin.
    HPDF_Page_SetWidth(page, 595);
    HPDF_Page_SetHeight(page, 842);
    // Handles are fetched on first use and belong to this document, so they cannot be kept from
    // one file to the next.
    HPDF_Font fontes[12] = {};
    using T = Operacao::Tipo;
    // The order must be kept: libhpdf tracks the page's mode and refuses, for example, text shown
    // outside BeginText and EndText.
    for (const Operacao& o : ops) {
        const auto r = [](double v) { return static_cast<HPDF_REAL>(v); };
        switch (o.tipo) {
            case T::BT: HPDF_Page_BeginText(page); break;
            case T::ET: HPDF_Page_EndText(page); break;
            case T::Tf:
                if (!fontes[o.fonte]) fontes[o.fonte] = HPDF_GetFont(doc, kFontes[o.fonte], "WinAnsiEncoding");
                HPDF_Page_SetFontAndSize(page, fontes[o.fonte], r(o.a));
                break;
            case T::Tz: HPDF_Page_SetHorizontalScalling(page, r(o.a)); break;
            case T::g: HPDF_Page_SetGrayFill(page, r(o.a)); break;
            case T::Td: HPDF_Page_MoveTextPos(page, r(o.a), r(o.b)); break;
            case T::Tj: HPDF_Page_ShowText(page, o.texto.c_str()); break;
            case T::w: HPDF_Page_SetLineWidth(page, r(o.a)); break;
            case T::m: HPDF_Page_MoveTo(page, r(o.a), r(o.b)); break;
            case T::l: HPDF_Page_LineTo(page, r(o.a), r(o.b)); break;
            case T::S: HPDF_Page_Stroke(page); break;
            case T::re: HPDF_Page_Rectangle(page, r(o.a), r(o.b), r(o.c), r(o.d)); break;
            case T::f: HPDF_Page_Fill(page); break;
        }
    }
    // A failed save stops the program, since a file not written would count as a fast one.
    if (HPDF_SaveToFile(doc, caminho.c_str()) != HPDF_OK) std::abort();
    HPDF_Free(doc);
}

// A database file with the 500 titles, ready for a run.
std::unique_ptr<testing_db::TestDatabase> BancoEmDisco(int titulos) {
    // Kept in a file rather than in memory, so that a run pays for the database's disk writes.
    auto t = std::make_unique<testing_db::TestDatabase>(testing_db::Storage::File);
    // Loads all the rows under one transaction, committed before the database is handed over, so
    // none of the loading is left to the measured run.
    db::Transaction carga(t->Database());
    Prepara(*t, titulos);
    carga.Commit();
    return t;
}

// Each iteration: the window's run over the 500 titles on a fresh database file (its CPU on
// this thread and its wall time, the database's syncs included), and plain libhpdf drawing
// the same 500 pages (read back from the boletos the first run stored) and saving each to
// a file of its own; the first of the two alternates. Counters: each side's median, their
// ratio (ours / libharu) and the ratios' spread.
void BM_Boletos500VsLibharu(benchmark::State& state) {
    const int titulos = 500;
    uitest::Robot robot;
    // Read once, before the loop, so parsing PDFs costs neither side anything in the measurements.
    std::vector<std::vector<Operacao>> paginas;
    {
        // This database lives only in this block; each iteration makes its own.
        auto t = BancoEmDisco(titulos);
        auto* f = ui::CreateForm<TF_eDocImpressaoBoleto>(ui::Application, F_eDocImpressaoBoleto);
        f->Faturamento = 1;
        f->GerenciarGeracaoBoleto(opVisualizar, false, false);
        ui::FreeAndNil(F_eDocImpressaoBoleto);
        db::Database& q = t->Database();
        db::Binds nada;
        db::ExecResult r = q.Execute(
            "SELECT BOLETO_IMPRESSO FROM KORVA_FIN.TITULO_RECEBER_BOLETO ORDER BY ID_TITULO_RECEBER_BOLETO", nada);
        while (r.rows && r.rows->Next()) {
            const db::Blob b = r.rows->Get(0).Bytes();
            paginas.push_back(LePagina(std::string(b.begin(), b.end())));
        }
    }
    // Both sides must handle 500 pages, or the ratio would compare different amounts of work.
    if (static_cast<int>(paginas.size()) != titulos) {
        state.SkipWithError("os boletos não foram todos gravados");
        return;
    }
    // The process id keeps two benchmarks running at once from writing to, or removing, each
    // other's files.
    const std::filesystem::path pasta =
        std::filesystem::temp_directory_path() / ("boletos-libharu-" + std::to_string(::getpid()));
    std::vector<double> nossoCpu, nossoWall, haruCpu, haruWall, razaoCpu, razaoWall;
    bool nossoPrimeiro = true;
    for (auto _ : state) {
        // The library's clock stays stopped for nearly the whole body, so its time column says
        // little here; the results are in the counters, measured with CpuMs and WallMs.
        state.PauseTiming();
        auto t = BancoEmDisco(titulos);
        std::filesystem::create_directories(pasta);
        double nc = 0, nw = 0, hc = 0, hw = 0;
        for (int lado = 0; lado < 2; ++lado) {
            const double c0 = CpuMs(), w0 = WallMs();
            // When ours goes first, side 0 is ours and side 1 libhpdf; when the flag is false the
            // comparison turns both round. Each side runs exactly once per iteration.
            if ((lado == 0) == nossoPrimeiro) {
                // Making and freeing the window fall within our measured time, as do the database
                // writes of the run.
                auto* f = ui::CreateForm<TF_eDocImpressaoBoleto>(ui::Application, F_eDocImpressaoBoleto);
                f->Faturamento = 1;
                f->GerenciarGeracaoBoleto(opVisualizar, false, false);
                ui::FreeAndNil(F_eDocImpressaoBoleto);
                nc = CpuMs() - c0, nw = WallMs() - w0;
            } else {
                for (std::size_t i = 0; i < paginas.size(); ++i)
                    GravaComLibharu(paginas[i], (pasta / ("Tit" + std::to_string(i + 1) + ".pdf")).string());
                hc = CpuMs() - c0, hw = WallMs() - w0;
            }
        }
        // Swapping the order spreads the effect of warm caches over both sides; in nine iterations
        // ours goes first five times.
        nossoPrimeiro = !nossoPrimeiro;
        if (t->Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO").Integer() != titulos)
            state.SkipWithError("os boletos não foram todos gravados");
        std::filesystem::remove_all(pasta);
        // Dropped before the clock resumes, so closing the database is not timed.
        t.reset();
        state.ResumeTiming();
        nossoCpu.push_back(nc), nossoWall.push_back(nw), haruCpu.push_back(hc), haruWall.push_back(hw);
        // The ratio is taken within each iteration, where both sides ran under like conditions:
        // 300 ms against 200 ms gives 1.5. Its median need not equal the ratio of the two medians.
        razaoCpu.push_back(nc / hc), razaoWall.push_back(nw / hw);
    }
    state.counters["nosso_cpu_ms"] = Mediana(nossoCpu);
    state.counters["haru_cpu_ms"] = Mediana(haruCpu);
    state.counters["razao_cpu"] = Mediana(razaoCpu);
    // Dereferencing needs at least one sample; the fixed iteration count provides it, as the loop
    // body has no early exit.
    state.counters["razao_cpu_min"] = *std::min_element(razaoCpu.begin(), razaoCpu.end());
    state.counters["razao_cpu_max"] = *std::max_element(razaoCpu.begin(), razaoCpu.end());
    state.counters["nosso_wall_ms"] = Mediana(nossoWall);
    state.counters["haru_wall_ms"] = Mediana(haruWall);
    state.counters["razao_wall"] = Mediana(razaoWall);
    state.counters["razao_wall_min"] = *std::min_element(razaoWall.begin(), razaoWall.end());
    state.counters["razao_wall_max"] = *std::max_element(razaoWall.begin(), razaoWall.end());
}
// Nine is odd, so each median is a value really measured, the fifth in order.
BENCHMARK(BM_Boletos500VsLibharu)->Unit(benchmark::kMillisecond)->Iterations(9)->UseRealTime();

}  // namespace
