// Printing 200 orders of the large demo database as "Venda" to PDF, one order a page: the
// orders and each order's items read, the report laid out and drawn, the PDF handed to the
// print destination (kept in memory) and the orders marked printed, all in the timed loop.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "database/demo/DemoDatabase.h"
#include "database/routines/Routines.h"
#include "orders/impressao/U_DigitacaoPedidoParametroRelatorio.h"
#include "orders/lista/U_Janelas.h"
#include "platform/core/DateTime.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Routines.h"
#include "platform/print/PrintPolicy.h"
#include "platform/ui/Application.h"
#include "shell/GlobalSessao.h"

namespace {

const core::TDateTime kHoje = 45364;  // 13/03/2024

db::Database& Banco() {
    static std::unique_ptr<db::Database> banco = [] {
        database::RegisterRoutines();
        static const std::filesystem::path pasta =
            std::filesystem::temp_directory_path() / ("korva-impressao-bench-" + std::to_string(getpid()));
        static const std::string arquivo = (pasta / "demo.db").string();
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(pasta, ec);
        });
        if (const char* pronto = std::getenv("KORVA_BENCH_DB"))
            std::filesystem::copy_file(pronto, arquivo, std::filesystem::copy_options::overwrite_existing);
        else demo::CreateDemoDatabase(arquivo, {demo::Size::Large, 1, kHoje});
        auto d = std::make_unique<db::Database>();
        d->SetName("Database1");
        d->SetDatabaseName("Data_Base");
        d->Params().Add("DATABASE NAME=" + arquivo);
        d->Open();
        d->Session().SetCompany(db::Value(demo::kEmpresaFrigorifico));
        return d;
    }();
    return *banco;
}

// The frigorífico's 200 newest orders in key 2, as the list hands them over.
void Chave2() {
    NovaQuery({"DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2"})->ExecSQL();
    NovaQuery({"INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) SELECT 2, SEQUENCIAL_PEDIDO FROM (SELECT SEQUENCIAL_PEDIDO "
               "FROM KORVA_VEN.PEDIDO WHERE CODIGO_EMPRESA = " + std::to_string(demo::kEmpresaFrigorifico) +
               " ORDER BY SEQUENCIAL_PEDIDO DESC) WHERE ROWNUM <= 200"})
        ->ExecSQL();
}

void BM_ImprimeVenda(benchmark::State& state) {
    Banco();
    core::ScopedClock relogio(kHoje + 10.0 / 24);
    Chave2();
    print::ScopedHeadlessPrinting impressao;
    TContextoImpressaoPedidos c;
    c.empresa = demo::kEmpresaFrigorifico;
    c.razaoSocial = RazaoSocialEmpresa(c.empresa);
    std::unique_ptr<TF_DigitacaoPedidoParametroRelatorio> j(new TF_DigitacaoPedidoParametroRelatorio(ui::Application, c));
    SubstituiNoSQL(j->Q_Pedidos, "/*FILTRO*/", pedidos::kExisteNaChave2);
    j->RadioGroup2->SetItemIndex(1);  // one order a page
    int paginas = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        j->Imprime(false);
        paginas = j->UltimoRelatorio()->PageCount();
        bytes = impressao.Sink().Pdfs().back().size();
    }
    state.counters["paginas"] = paginas;
    state.counters["kb_pdf"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_ImprimeVenda)->Unit(benchmark::kMillisecond);

}  // namespace
