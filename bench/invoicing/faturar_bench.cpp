// The invoice run of one load list of 40 orders and 400 items on the large demo database
// (20,000 load lists): from the answer Yes to "Confirma a geração do Faturamento ?" to
// the re-opened list. Each iteration invoices a fresh load list of its own, made while
// the timer is paused, its keys above every key the database holds (the demo's own and
// those the runs before it added); the robot answers the dialogs and records when Yes was
// given. The database lives in a folder of its own in the temporary folder, removed at
// exit, also after a failed iteration (reported as the benchmark's error).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "database/demo/DemoDatabase.h"
#include "database/routines/Routines.h"
#include "invoicing/workbench/U_Faturamento.h"
#include "platform/core/DateTime.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "testing/robot/Driver.h"

namespace {

const core::TDateTime kHoje = 45364;  // 13/03/2024
using Relogio = std::chrono::steady_clock;

db::Database& Banco() {
    static std::unique_ptr<db::Database> banco = [] {
        database::RegisterRoutines();
        // A folder of its own: the demo writes its sample files beside the database.
        static const std::filesystem::path pasta =
            std::filesystem::temp_directory_path() / ("korva-faturar-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directory(pasta);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(pasta, ec);
        });
        const std::string arquivo = (pasta / "demo.db").string();
        // KORVA_BENCH_PG=NAME: a PostgreSQL database that holds the large demo instead.
        const char* servidor = std::getenv("KORVA_BENCH_PG");
        if (!servidor || !*servidor) demo::CreateDemoDatabase(arquivo, {demo::Size::Large, 1, kHoje});
        auto d = std::make_unique<db::Database>();
        d->SetName("Database1");
        d->SetDatabaseName("Data_Base");
        d->Params().Add("DATABASE NAME=" + (servidor && *servidor ? std::string(servidor) : arquivo));
        d->Open();
        d->Session().SetCompany(db::Value(demo::kEmpresaFrigorifico));
        return d;
    }();
    return *banco;
}

// Answers every dialog: Yes to the confirmation (noting the moment), OK to the rest.
class Atendente : public robot::Driver {
public:
    Relogio::time_point sim;
    int Message(const ui::MessageRequest& request) override {
        if (request.text == "Confirma a geração do Faturamento ?") {
            sim = Relogio::now();
            return ui::mrYes;
        }
        return ui::mrOk;
    }
};

void Exec(const std::string& sql) {
    db::Query q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add(sql);
    q.ExecSQL();
}

std::int64_t Maior(const std::string& tabela, const std::string& coluna) {
    db::Query q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT NVL(MAX(" + coluna + "),0) N FROM " + tabela);
    q.Open();
    return q.FieldByName("N")->AsInteger();
}

// A ready load list of company 1 for today as the weight import and the closing leave it:
// 40 orders of 10 items of meat sold by the kilo, 5 boxes of 123,5 kg each, in two
// instalments, without a weighing. Keys after the largest of each table.
std::int64_t NovoRomaneio() {
    const std::int64_t romaneio = Maior("KORVA_VEN.ROMANEIO", "SEQUENCIAL_ROMANEIO") + 1;
    std::int64_t pedido = Maior("KORVA_VEN.PEDIDO", "SEQUENCIAL_PEDIDO");
    std::int64_t item = Maior("KORVA_VEN.ITEM_PEDIDO", "SEQUENCIAL_ITEM_PEDIDO");
    const std::string r = std::to_string(romaneio);
    Banco().StartTransaction();
    Exec(
        "INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO, PLACA_VEICULO, "
        "UF_PLACA, NUMERO_LACRE, CODIGO_MODALIDADE_FRETE) VALUES (" +
        r + ", 1, TO_DATE('13/03/2024 08:00', 'DD/MM/YYYY HH24:MI'), 'A', 'BEN1C23', 'MS', 'L1', 0)");
    for (int p = 0; p < 40; ++p) {
        const std::string sp = std::to_string(++pedido);
        Exec(
            "INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
            "ID_ESPECIE_COBRANCA, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO, REENTREGA, EXPEDIDO, "
            "QUANTIDADE_PARCELAS) VALUES (" +
            sp + ", " + sp + ", 1, " + std::to_string(p % 40 + 1) + ", 1, 1, " + r + ", 'A', 0, 1, 2)");
        for (int i = 0; i < 10; ++i)
            Exec(
                "INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                "QUANTIDADE, QUANTIDADE_FATURAR, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, VALOR_UNITARIO, EXPEDIDO, "
                "MODO_EMBARQUE, TIPO_UNIDADE_MEDIDA) VALUES (" +
                std::to_string(++item) + ", " + sp + ", " + std::to_string(i % 10 + 1) +
                ", 123.5, 5, 5, 123.5, 19.87, 1, 'B', 'P')");
    }
    Banco().Commit();
    return romaneio;
}

void BM_FaturaRomaneio(benchmark::State& state) {
    Banco();
    core::ScopedClock clock{kHoje + 10.0 / 24};
    Atendente robo;
    auto* f = ui::CreateForm<TF_Faturamento>(ui::Application, F_Faturamento);
    f->Show();
    f->cbAptosFaturar->SetChecked(true);
    std::int64_t primeiro = 0;
    for (auto _ : state) {
        try {
            const std::int64_t romaneio = NovoRomaneio();
            if (!primeiro) primeiro = romaneio;
            f->B_Localiza->Click();
            auto* g = f->cxGrid1DBTableView1;
            for (int i = 0; i < g->RowCount(); ++i)
                if (g->CellText(i, f->Romaneio) == std::to_string(romaneio)) robo.ToggleCheck(*g, i, f->cxRomaneio);
            f->b_faturar->Click();
            // A run that failed inside the click was shown and answered: it must not count.
            if (Maior("KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = " + std::to_string(romaneio),
                      "SEQUENCIAL_NOTA_SAIDA") == 0)
                throw std::runtime_error("o romaneio " + std::to_string(romaneio) + " não foi faturado");
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        const auto fim = Relogio::now();
        state.SetIterationTime(std::chrono::duration<double>(fim - robo.sim).count());
    }
    db::Query q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT COUNT(*) N FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO >= " + std::to_string(primeiro));
    q.Open();
    state.counters["notas"] = q.FieldByName("N")->AsFloat();
    ui::FreeAndNil(F_Faturamento);
}
BENCHMARK(BM_FaturaRomaneio)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
